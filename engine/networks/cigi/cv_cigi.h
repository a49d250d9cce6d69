// The runtime CIGI packets and the CIGI manager. `Cv_CigiPkt` is one packet of the database's
// CIGI packet diagram at run time (type 127), a scheduled object whose generated class fills
// and queues one CIGI packet in `tic`; `Cv_CigiMgr` owns the packets and the diagram's entry
// and exit points, runs the diagram through its six wait lists (activation, cycle, event,
// fact, condition, time) and brackets every engine step with the image generator's control
// header and the sending of the queued message. The protocol itself (the host session, the
// packet classes, the link to the image generator) is the generated manager's: it supplies
// `tic`, `setHeader`, `sendBuffer`, `standby`, `init`, `createPoint` and `getPointTbl`, and
// the engine side here only schedules and counts.
//
// The diagram's points are the logic engine's entry and exit points made by the generated
// manager's `createPoint`; their owner kind is the CIGI packets' target kind (26), so that
// they wait in this manager's lists. What the manager needs of a point (its trigger, names,
// filter, rate) goes through the entity's behaviour hooks; binding a point to its design and
// asking whether it repeats goes through `cigiPointHooks`, which the logic engine fills.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/array.h"
#include "core/type_codes.h"
#include "engine/entity/cv_entity.h"
#include "engine/kernel/cv_base.h"
#include "engine/networks/cv_net_object.h"

class Cv_CigiMgr;
class Cv_Network;
class Networks;
class Packet;
class SnapshotStream;
class UsrInterface;

// A row of the generated packet table, ended by a row with valid 0.
struct CigiPktTbl {
  int valid;
  int id;
  char name[80];
};
// A row of the generated point table of the diagram (the layout of an entity's point rows:
// valid, type 2 or 3, id, two names, the owner's type and id).
using PointTbl = PointRow;

// What the manager needs of a diagram point beyond the behaviour hooks; the logic engine
// fills it when the engine library is loaded.
struct CigiPointHooks {
  // Takes the point's design (a point definition, may be null), its owner (a packet or a
  // point), the network and the CIGI packets' target kind.
  void (*bind)(Cv_Base* point, BaseItem* design, Cv_Base* owner, Cv_Network* net) = nullptr;
  // 1 when the point stays on the event list after it fired (it waits for every event of
  // its names, not for the first).
  int (*repeats)(Cv_Base* point) = nullptr;
};
extern CigiPointHooks cigiPointHooks;

// The database's CIGI settings as the run uses them (generated code reads and sets
// `synchrone` through the manager's `db`).
struct CigiRunSettings {
  int synchrone = 0;    // the generated code sends in its own time (synchronous link)
  int statistics = 0;   // the statistics record (event 1009) once a second
};

extern template class Cv_NetItem<Packet>;

// Traced (object kind 127, domain 26) while the monitor watches CIGI packets (1046), when
// the CIGI settings' trace switch is on.
class Cv_CigiPkt : public Cv_NetItem<Packet> {
 public:
  explicit Cv_CigiPkt(int id = 0);
  ~Cv_CigiPkt() override;

  // The packet's first flag cleared, then the network object's activation.
  int activate(Event* event, Cv_Base* caller) override;
  // Off the wait lists; the end action, then the next packet or the exit point.
  int deactivate(int result) override;
  void relink() override;
  // The generated class's reaction to an event, the manager it works for; the user data and
  // defaults.
  virtual void react(Event* event) = 0;
  virtual void setManager(Cv_CigiMgr* manager) = 0;
  virtual void setUserData(UsrInterface* ifc) { (void)ifc; }
  virtual void setDefault() {}

  // ---- the manager's side ----
  // The definition's settings and the network; disabled when the definition is.
  void takeDefinition(Packet* definition, Cv_Network* net, int traceSwitch);
  // Leaves the activation list: the cycle rate from the definition (a random first count
  // below the "On Event" period) and the cycle list unless the packet gets no cycle.
  void start(Cv_CigiMgr* manager);
  // The rate gate of the cycle pass (mode 0 counts steps to the period, others canCycle),
  // disabled or not.
  int isDue() override;

  int32_t trace = 0;
  // A packet received from the image generator gets no cycle; one that runs at every update
  // is run whether its rate is due or not (user code may set it).
  int16_t noCycle = 0;
  int16_t everyStep = 0;
  // The end action: an event (kind 34) or fact to raise, and the end mode (2: a flow that
  // leads nowhere ends with 2). The next link is the packet the definition's arrow leads to.
  EventDefinition endAction;
  int32_t endMode = 0;

 protected:
  // The defaults and the user data, trace 1 and the reset, then the entry point armed again.
  void activated(Cv_Base* caller) override;
  int tracing() override { return trace; }
};

// The packets (`items`, owned) with the activation, cycle and event lists of every kind of
// network object, and the diagram's own fact, condition and time lists.
class Cv_CigiMgr : public Cv_NetObjectMgr {
 public:
  Cv_CigiMgr();
  ~Cv_CigiMgr() override;

  // ---- written by the generated manager ----
  // Reads what the image generator sent (AGAIN, or SKIP to skip the wait lists of the step).
  virtual int tic() = 0;
  // Queues the IG control packet once per message.
  virtual int setHeader(int mode = 1) = 0;
  // Packages and sends the queued message; the bytes sent.
  virtual int sendBuffer() = 0;
  // While the engine is ready but not running: read, queue the header in Operate, send.
  virtual int standby() = 0;
  // The generated body calls this one first: the phase to every packet not disabled.
  virtual void init(int phase, MData* data) = 0;
  virtual Cv_Base* createPoint(MainType type, int id, MainType ptype, int pid) = 0;
  virtual PointTbl* getPointTbl() = 0;

  // ---- the network's side ----
  // The settings, then a packet for every row of the generated table (stopping at the first
  // row the factory does not make) when CIGI is not disabled; the number of packets.
  int build(Cv_Network* net, Networks* definitions);
  // The first activation of the network: the point list, the packets relinked, the entry
  // points activated.
  void start(Event* event, Cv_Base* caller);
  // One running step (see the algorithm in cv_cigi.cpp): 1 while suspended, else tic's answer.
  int update(double time);
  // Engine stop: the packets still to start are sent, at most 100 passes while the link is up.
  void flush();
  void reset();
  // Network deactivation: STOP, the points destroyed, the six lists emptied.
  void stop();
  // The network's event for one of its names (kind 26): a copy under that name reaches the
  // points of the event list waiting for it.
  void eventPass(const char* name, Event* source, int kind);
  void removeFromWaitLists(Cv_Base* object);
  int snapshot(SnapshotStream* stream);
  int restore(SnapshotStream* stream);
  // The lists restored by ids: their objects from the point list and the packets.
  void rebuild();
  // Synchronous mode: the message counted and sent, then the next header queued.
  int syncSend();
  void dump(FILE* stream);

  // ---- look-ups ----
  int nb() const { return items.nbElem(); }
  Cv_CigiPkt* get(int index);
  // By the exact name of the definition.
  Cv_CigiPkt* find(const char* name);
  Cv_CigiPkt* findByDefinition(const BaseItem* definition);
  // A packet or point of that id.
  Cv_Base* findObject(int id);

  // ---- wait lists (the points call them when they arm) ----
  int addToCycleList(Cv_Base* object);
  int addToEventList(Cv_Base* object);
  int addToFactList(Cv_Base* object);
  int addToConditionList(Cv_Base* object);
  int addToTimeList(Cv_Timer* record);
  int addToActivationList(Cv_Base* object);

  // ---- fields ----
  CigiRunSettings* db = nullptr;   // the manager's own copy of the settings
  Array<Cv_Base> points;           // owned: the diagram's entry and exit points
  int32_t statWord = 0;
  int ig_frame = 0;                // the frame word
  int prevFrame = 0;
  int16_t nb_pkt = 0;              // packets queued in the current message
  int16_t ig_mode = 0;             // the link's state: the flush runs while not 0
  int16_t counter1 = 0, counter2 = 0;
  int32_t sentPackets = 0;         // since the last statistics record (clamped in it)
  int16_t suspended = 0;
  Array<Cv_Base> factWait;
  Array<Cv_Base> conditionWait;
  Array<Cv_Timer> timeWait;        // sorted by wake time
  double lastUpdate = 0.0;
  int32_t statSecond = -1;
  int32_t listSecond = 0;
  // Sum of sendBuffer's answers since the last statistics record, in 32 bits (clamped into
  // the record's 16-bit word).
  int32_t bytesSent = 0;
  int16_t started = 0;
  // Fields of the generated code.
  int ig_db = 0;
  double ig_time = 0.0;
  float sof_freq = 0.0f;
  int host_frame = 0;
  int hdr_set = 0;
  int rcvd_pkts = 0;
  float cstime = 0.0f;
  int error = 0;                   // set by the generated init when the link cannot be set up
  Cv_Network* network = nullptr;

 private:
  void startActivated();
  int trigger(Cv_Base* point, Event* event);
  void runTimeList(double now);
  void runFactList();
  void runConditionList();
  void runCycleList();
  void postStatistics(double time);
  void emptyLists();
  void dropTimers();

  CigiRunSettings settings_;
  // Timer records made by a restore, owned until they leave the time list.
  std::vector<Cv_Timer*> restoredTimers_;
  struct RestoredIds {
    std::vector<int32_t> lists[4];   // event, fact, condition, cycle
    std::vector<std::pair<int32_t, Cv_Timer>> timed;
  };
  RestoredIds* restoredIds_ = nullptr;
};

// The statistics record of event 1009 (18 bytes): two int32 then five int16.
struct CigiStatistics {
  int32_t statWord;
  int32_t frame;
  int16_t igMode;
  int16_t counter1;
  int16_t bytesSent;
  int16_t sentPackets;
  int16_t counter2;
};
// The record of the manager now (counts clamped into their 16 bits), as bytes.
void cigiStatisticsRecord(const Cv_CigiMgr& mgr, uint8_t out[18]);
