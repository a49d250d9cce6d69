// `Cv_Base`: the base of every object of a running engine (logics and their elements,
// knowledge, entities, scenarios, models, components, plan points, network objects, sprites),
// with its owner links, type code, typed user value, current event, disabled flag and the
// sixteen virtual operations through which the controller and the owners drive it. Its
// mix-ins `Cv_Timer` (a wake-up time) and `Cv_CycleRate` (a rate in base ticks) follow the
// base part in periodic objects. Also the routing of raised events and facts to their
// receivers and the lookup of facts along the owner chain. Times are simulation seconds.
#pragma once

#include <cstdint>
#include <cstdio>

#include "dbobj/base_item.h"
#include "engine/kernel/engine_clock.h"
#include "engine/kernel/event.h"
#include "engine/kernel/runtime_data.h"
#include "engine/kernel/runtime_routes.h"

class Cv_Scenario;
class Cv_Entity;
class Cv_Knowledge;
class Cv_Model;
class Cv_Logic;
class Cv_Network;
class SnapshotStream;

class Cv_Base {
 public:
  Cv_Base(int id, int type);
  Cv_Base(const Cv_Base&) = delete;
  Cv_Base& operator=(const Cv_Base&) = delete;

  // ---- virtual operations, slots 0 to 15 in this order ----
  virtual int init(int phase, MData* data) = 0;                 // 0
  virtual int reset(MData* data);                               // 1: init(RESET, data)
  virtual void clearEvent() {                                   // 2
    if (!event) return;
    Event* held = event;
    event = nullptr;
    held->release();
  }
  virtual void dump(FILE* stream);                              // 3: one status line
  virtual int activate(Event* event, Cv_Base* caller);          // 4: reset, then hold event
  virtual int deactivate(int reason);                           // 5: returns the reason
  virtual void addOutLinks(int n);                              // 6
  virtual void traceIt(int level);                              // 7
  virtual void exit();                                          // 8
  virtual void relink();                                        // 9
  virtual int cond();                                           // 10: 0
  virtual int tic() = 0;                                        // 11
  virtual BaseItem* getDb() = 0;                                // 12: the design object
  virtual int snapshot(SnapshotStream* stream);                 // 13: the base part
  virtual int restore(SnapshotStream* stream);                  // 14: the base part
  virtual int rebuild() = 0;                                    // 15
  // Destruction: clearEvent, dead = 1, the MData released.
  virtual ~Cv_Base();

  // ---- current event ----
  Event* gEvent() const { return event; }
  // Holds event (one more reference) in place of the current one; nothing when the same.
  // Only the event is swapped: an object's own clearEvent may release far more (an entity's
  // drops its behaviour objects).
  void setEvent(Event* newEvent) {
    if (newEvent == event) return;
    Cv_Base::clearEvent();
    event = newEvent;
    if (event) event->hold();
  }
  // Delays the object to the next engine cycle.
  void waitNextCycle() { skipUntil = engineClock.cycle + 1; }
  int isNamed(const char* text);
  int isInside(const Cv_Base* other) const;
  // Target kind of events aimed at this object's own receiver, by its type code.
  int defaultTarget() const;

  // ---- events ----
  void raiseEvent(const char* names, int tag, const void* data, const TargetSpec* target,
                  BaseItem* sender);
  void raiseEvent(const char* name, int value, int kind, BaseItem* sender);
  void raiseEvent(const char* name, double value, int kind, BaseItem* sender);
  // Raised to the networks (target kind 8), with no sender.
  void raiseNetworkEvent(const char* name, int tag, const void* data);
  // Delivers at this object, by its type code.
  void raiseTo(Event* event);
  // Routes by the target's kind (this object raises it). 1 when a receiver took it.
  int sendEvent(Event* event, const TargetSpec* spec);

  // ---- facts ----
  void raiseFact(const char* text, int duration, int kind, BaseItem* sender);
  void raiseFact(const char* text, int tag, const void* data, int duration, int kind,
                 BaseItem* sender);
  void raiseFact(const char* text, int value, int duration, int kind, BaseItem* sender);
  void raiseFact(const char* text, double value, int duration, int kind, BaseItem* sender);
  // Hands the fact to the receiver of kind, which owns it then (deleted when none takes it).
  int sendFact(Fact* fact, int kind);
  // 0 for a definition of kind 0, else raises it (34 an event, otherwise a fact) and 1.
  int raiseDefined(const EventDefinition* definition, int tag, const void* data) {
    if (!definition || definition->kind == 0) return 0;
    return raiseDefinition(definition, tag, data);
  }
  int raiseDefinedFor(const EventDefinition* definition, Cv_Base* object);

  int hasFact(const char* names);
  int hasFactAt(const char* name, int kind);
  Fact* findFact(const char* name);
  Fact* findFactAt(const char* name, int kind);
  int addFact(Fact* fact);
  int copyFact(const Fact* fact);
  int setFact(const char* text, int duration, BaseItem* sender);
  int setFactAt(const char* text, int duration, int kind, BaseItem* sender);
  int setFactAt(const char* text, int tag, const void* data, int duration, int kind,
                BaseItem* sender);
  int removeFact(const char* name);
  int removeFactAt(const char* name, int kind);
  int clearFacts(int kind);

  // Posts text (cut to 127 characters) and number to the GUI (type 1002) under the current
  // simulation time as its name.
  void sendToGui(const char* text, int number);

  // ---- fields, in order ----
  int32_t dead = 0;
  Cv_Scenario* scenario = nullptr;
  Cv_Entity* entity = nullptr;
  Cv_Knowledge* knowledge = nullptr;
  Cv_Model* model = nullptr;
  void* spareOwner = nullptr;         // left null by the kernel
  Cv_Logic* logic = nullptr;          // a logic points to itself
  Cv_Base* parent = nullptr;          // enclosing group or context
  Cv_Network* network = nullptr;      // the controller's network at construction
  int32_t first = 1;                  // 1 until the first activation ran INIT
  int32_t lastTrace = 0;              // second of the last level-2 monitor trace
  int32_t type = 0;
  MData mdata;
  Cv_Base* entryPoint = nullptr;      // logic elements: own entry point
  Cv_Base* successor = nullptr;       // logic elements: target of the outgoing link
  Cv_Base* exitSuccessor = nullptr;   // logic elements: exit successor
  Event* event = nullptr;
  int32_t skipUntil = 0;
  int32_t disabled = 0;
  int32_t id = 0;
  // The kinds of wait list of its logic the object may be in (a bit a list, set when it
  // enters one and cleared when it is taken out): an object without the bit is in no list of
  // that kind, so taking it out costs no search.
  uint32_t waitKinds = 0;

 private:
  int raiseDefinition(const EventDefinition* definition, int tag, const void* data);
  FactStore* storeAt(int kind);
  FactStore* storeFor(int owner);
};

// Level-2 monitor traces show once a simulation second: false for a level-2 trace in the
// second of the object's last one; otherwise true, and a level-2 trace notes its second.
bool traceLevelDue(Cv_Base* object, int level);

// The wake-up time of an element that waits for a time. Its word and time belong to the
// waiting logic.
class Cv_Timer {
 public:
  explicit Cv_Timer(Cv_Base* self = nullptr) : owner(self) {}
  int snapshot(SnapshotStream* stream) const;
  int restore(SnapshotStream* stream);

  Cv_Base* owner;
  int32_t word = 0;
  float wakeTime = 0.0f;
  int32_t spare = 0;
};

constexpr int RATE_NOT_CYCLIC = -1;
constexpr int RATE_ON_EVENT_TICKS = 999999999;

// A cycle rate in base ticks. Rates -1 and 999999999 are not cyclic.
class Cv_CycleRate {
 public:
  Cv_CycleRate();
  // Generated code: "Cv_CycleRate::reset(1, 0, true); // 1hz, local, cycle".
  void reset(int newRate, int newMode, int isCyclic) {
    rate = newRate;
    mode = newMode;
    counter = newRate;
    timeBase = getCurrentTime();
    runs = 1;
    cyclic = (newRate == RATE_NOT_CYCLIC || newRate == RATE_ON_EVENT_TICKS) ? 0 : isCyclic;
  }
  // Counts one engine cycle of the owner; 1 when the rate fires now.
  int canCycle();
  // The test of the network objects' cycle: 0 when not cyclic; mode 0 counts engine cycles up
  // to the rate in ticks, any other mode goes through `canCycle`. 1 when due now.
  int due();
  // The rate in seconds (rate over the base frequency).
  double period() const;
  int snapshot(SnapshotStream* stream) const;
  int restore(SnapshotStream* stream);

  int32_t cyclic = 0;
  int32_t runs = 1;
  double timeBase = 0.0;
  int32_t counter = 0;
  int32_t rate = 0;
  int32_t mode = 0;
};


// a + (r - 1)(b - a) / 32766 with r drawn in 1..32767: both bounds reachable.
double randomBetween(double a, double b);
// True when the engine cycle counter is a multiple of the base frequency.
int everySecond();
// The element of a runtime graph or pattern (by the design names), or null.
Cv_Base* findGraphElement(const char* graph, const char* element);
Cv_Base* findPatternElement(const char* pattern, const char* element);
