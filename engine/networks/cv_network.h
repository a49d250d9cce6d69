// `Cv_Network`: the runtime network, the one engine object (type 52) that holds every network
// object of a running engine: the federation items, the sockets, the DIS PDUs and the CIGI
// packets. The controller creates it once through the generated entry's `createNetwork`,
// builds it from the generated tables and the database's network definitions, steps it every
// running step before the scenario (the DIS PDUs after it), routes events to it and stops and
// closes it with the run.
// It is also the registry of the wait lists through which network objects ask to be run on a
// cycle, on an event, at activation or (sockets) when data arrives.
//
// The federation, DIS and CIGI managers here hold the lists the network drives. The
// federation manager holds the items of the generated table (cv_feditems.h), the DIS manager
// the PDUs (cv_pdu.h), the CIGI manager (cv_cigi.h, the generated `CigiMgr` that the
// generated entry's `createNetwork` sets) the CIGI packets.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/array.h"
#include "engine/kernel/chrono.h"
#include "engine/kernel/cv_base.h"
#include "engine/kernel/engine_clock.h"
#include "engine/networks/cigi/cv_cigi.h"
#include "engine/networks/lan/cv_socket.h"

class Networks;
class RtInterface;
struct IfcMessage;

// A row of the generated federation item table, ended by a row with valid 0.
struct FedTbl {
  int valid;
  int id;
  char name[80];
};

class Cv_FedItem;
// The federation items (cv_feditems.cpp): built from the generated table, started at the next
// step after their activation, the publishing ones run on their cycle; the object instances
// the generated federate code reports reach the items holding their class handle, or wait
// while the engine is not running.
class Cv_FedMgr : public Cv_NetObjectMgr {
 public:
  // A discovery or publication that waits for the engine to run.
  struct Pending {
    int32_t classHandle;
    int32_t instanceHandle;
    char name[80];   // cut to 79 characters
  };

  // An item for every valid row of the generated table (none when federation is off).
  int build(Cv_Network* net, Networks* definitions);
  // The phase to every item not disabled; but for CLEAN, then the pending discoveries and
  // publications are applied when the engine runs (each once; applied ones leave the lists).
  void init(int phase, MData* data);
  // Every item not disabled: reset, its users posted again, its reset words cleared.
  void reset();
  // The activation list (each item started), then the due items of the cycle list.
  void update(Cv_Network* net);
  void stop();
  void entityRemoved(Cv_Entity* entity);
  // An entity destroyed: no item keeps it among its users or as its entity.
  void forget(Cv_Entity* entity);
  Cv_FedItem* findById(int id);
  Cv_FedItem* find(const char* name);
  // The items of that direction (one list, refilled by every call).
  Array<Cv_FedItem>* itemsOf(int direction);
  // A network event name (kinds 0, 8, 10): every item not disabled whose definition lists it
  // reacts (entered in the timeline). How many reacted.
  int dispatch(Event* event, const char* name);

  // ---- called by generated federate code ----
  // An instance this federate registered: every publishing object item holding the class
  // handle takes the reference (pending while the engine does not run).
  void publish(int classHandle, int instanceHandle, const char* name);
  // An instance the federation reported ("HLAobjectRoot." taken out of its name): the first
  // subscribing object item holding the class handle takes the reference (pending likewise).
  void discover(int classHandle, int instanceHandle, const char* name);
  void remove(int instanceHandle);
  // Forwarded to the item of that id; 0 (nothing called) when no item has it.
  int subscribe(int itemId, int entry, void* value);
  int focusOn(int itemId, int entry, void* object);
  void start();

  // ---- the GUI ----
  // The GUI's update of a federation item (code 53); 1 when a named item took it.
  int guiUpdate(const IfcMessage* first, RtInterface* ring);
  // "_SelectFedItem": the item's users posted, then its references traced; 1 when found.
  int select(const char* name);

  std::vector<Pending> pendingPublications;
  std::vector<Pending> pendingDiscoveries;

 private:
  int apply(int publishing, const Pending& record);
  Cv_FedItem* cached(int itemId);
  Cv_FedItem* cachedItem_ = nullptr;
  int cachedId_ = -1;
  Array<Cv_FedItem> direction_;
};
// A row of the generated DIS PDU table, ended by a row with valid 0.
struct PduTbl {
  int valid;
  int id;
  char name[80];
};

// A row of the generated DDS topic table, ended by a row with valid 0.
struct DdsTopicTbl {
  int valid;
  int id;
  char name[80];
};

class Cv_DisPdu;
// The DIS PDUs (cv_pdu.cpp): built from the generated table, run through the activation and
// cycle passes of each network step, and handed every datagram a receiving socket's code
// delivers once it passed the framing checks.
class Cv_DisMgr : public Cv_NetObjectMgr {
 public:
  // The settings words, then a PDU for every row of the generated table with its definition.
  int build(Cv_Network* net, Networks* definitions);
  // After the scenario's step at that time: the activation pass (INIT, trace 1, onto the
  // cycle list), every PDU following its entity's motion, then the due PDUs' tic; a result
  // other than AGAIN ends the PDU's cycle (2 sets the network's stop flag).
  void update(Cv_Network* net, double time);
  // A network event (kinds 0, 8, 27): every PDU not disabled takes it as its current event and
  // runs one tic.
  virtual void eventPass(Event* event);
  Cv_DisPdu* findById(int id);
  // A datagram from the wire: dropped with one log line a second (with the count of the
  // others) when shorter than the header, its length unlike the header's, its version outside
  // 5 to 7, or an Entity State not 144 + 16 bytes per variable parameter long; otherwise
  // handed to every PDU not disabled. The number of PDUs that took it.
  int deliver(const void* data, int size);

  int32_t settings[2] = {0, 0};

 private:
  void refuse(int reason, const char* what, int size);
  struct Refusal {
    int64_t second = -1;
    int count = 0;
  };
  Refusal refusals_[4];
};

// The DDS topics' place in the network. Their manager lives in a library of its own that only
// engines with topics link (engine/networks/dds/): generated code creates it through the
// generated entry's `createDdsMgr`, and the network drives it through these operations.
class Cv_TopicMgrBase : public Cv_NetObjectMgr {
 public:
  // A topic for every row of the generated topic table, with its definition; the count.
  virtual int build(Cv_Network* net, Networks* definitions) = 0;
  // The activation pass, then the due topics' tic (one network step).
  virtual void step(Cv_Network* net) = 0;
  // A network event: every topic not disabled takes it.
  virtual void eventPass(Event* event) = 0;
};

// The database's STANAG 4586 VSM (the generated `Stanag4586`, through cv_stanag.h's adapter):
// generated code creates it through the generated entry's `createStanag`; the network builds
// and joins it with its own build, steps it (the messages that arrived) each step, ready or
// running, and quits it at the end of the program.
class Cv_StanagLink {
 public:
  virtual ~Cv_StanagLink() = default;
  virtual void build() = 0;
  virtual int join() = 0;
  virtual int tic() = 0;
  virtual int quit() = 0;
};

class Cv_Network : public Cv_Base {
 public:
  explicit Cv_Network(int id = 0);
  ~Cv_Network() override;

  // ---- the sixteen operations ----
  // The phase to every federation item, socket and DIS PDU not disabled, and the CIGI manager;
  // but CLEAN to none: each object runs its CLEAN code once, from its own destructor, as the
  // network deletes it.
  int init(int phase, MData* data) override;
  void dump(FILE* stream) override;
  int activate(Event* event, Cv_Base* caller) override;
  int deactivate(int reason) override;
  int tic() override { return AGAIN; }
  BaseItem* getDb() override;
  int snapshot(SnapshotStream* stream) override;
  int restore(SnapshotStream* stream) override;
  // The CIGI manager's lists by ids, then REBUILD to every object.
  int rebuild() override;

  // ---- the controller's operations ----
  // Keeps the definitions and builds the federation items, the sockets, the DIS and the
  // CIGI managers and the STANAG 4586 VSM; the number of objects (the VSM counts as one).
  int build(Networks* definitions);
  int count();
  // One running step, before the scenario's: 2 when an object asked for a stop (or the
  // network is disabled).
  int update(double time);
  // The same step after the scenario's: the DIS PDUs follow their entities and send what the
  // step made of them, so that a PDU's location is the one its time stamp names. 2 when an
  // object asked for a stop (or the network is disabled).
  int afterScenario(double time);
  // A step while the engine is ready: 2 when disabled.
  int idle();
  // The start of a run (the reset of the network's objects).
  void start();
  // Reset: INIT at the first time, then every object's reset, the marks.
  void resetAll();
  // 8 (stop): the sockets closed when the LAN settings ask for it, the CIGI queue flushed;
  // 9 (end): the sockets closed.
  void onEngineState(int state);
  // Kinds 0, 8, 9, 10, 26, 27 and 28; the names of the event from the last to the first.
  int dispatchEvent(Event* event, int kind);
  // The GUI's federation-item update (code 53): 1 when taken.
  int interfaceMessage(const IfcMessage* first, RtInterface* ring);

  // ---- wait lists, by the object's type code (53, 54, 55, 127, 146) ----
  int addToCycleList(Cv_Base* object);
  int addToEventList(Cv_Base* object);
  int addToActivationList(Cv_Base* object);
  int addToListenList(Cv_Base* object);
  void removeFromWaitLists(Cv_Base* object);
  void entityRemoved(Cv_Entity* entity);
  void setScenario(Cv_Scenario* scenario);
  // ENTITY_FOCUS (121) or ENTITY_UNFOCUS (141) with the entity to every object.
  void focusPass(int phase, Cv_Entity* entity);

  // ---- look-ups (generated code) ----
  // 53 federation item, 54 socket, 55 DIS PDU, 127 CIGI packet, 146 DDS topic, by exact
  // definition name.
  Cv_Base* find(int type, const char* name);
  Cv_Socket* findSocket(const char* name);
  int disableObject(int type, const char* name);
  int enableObject(int type, const char* name);
  int deactivateObject(int type, const char* name);
  // The generated socket table and factory (through the generated entry); null without.
  const SocketTbl* getSocketTbl();
  Cv_Socket* createSocket(int id);
  // The generated federation item table and factory; null without.
  const FedTbl* getFederateTbl();
  Cv_FedItem* createFederate(int id);

  // ---- fields, in order ----
  int32_t stopFlag = 0;
  Cv_FedMgr feditems;
  Cv_SocketMgr sockets;
  Cv_DisMgr* dis = nullptr;     // owned
  Cv_CigiMgr* cigi = nullptr;   // owned
  Cv_TopicMgrBase* dds = nullptr;   // owned; null in an engine without DDS topics
  Cv_StanagLink* stanag = nullptr;  // owned; null in an engine without STANAG 4586 messages
  Chrono chrono;
  Networks* db = nullptr;
  int32_t reserved = 0;
  int32_t halt = 0;
};

// The activation list taken whole: each object not disabled is started (INIT), traced and put
// on the cycle list.
void startActivatedOnCycle(Array<Cv_Base>& activation, Array<Cv_Base>& cycleWait);

// The due objects of a cycle list each run once (T has `isDue` and a rate part): a result
// other than AGAIN ends the object's cycle, QUIT also the network's run.
template <class T>
void runDueCycle(Array<Cv_Base>& cycleWait, Cv_Network* net) {
  for (int i = 0; i < cycleWait.nbElem();) {
    T* o = static_cast<T*>(cycleWait[i]);
    if (o->disabled || !o->isDue()) {
      i++;
      continue;
    }
    o->rate.runs++;
    o->rate.timeBase = getCurrentTime();
    const int result = o->tic();
    if (result != AGAIN) {
      o->deactivate(result);
      if (result == QUIT && net) net->stopFlag = 1;
      cycleWait.delItem(o, MKEEP);
      continue;
    }
    i++;
  }
}
