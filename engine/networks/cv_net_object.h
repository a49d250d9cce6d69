// `Cv_NetObject`: what every scheduled object of the runtime network shares, whatever its
// protocol: the federation item, the socket, the DIS PDU, the CIGI packet and the DDS topic.
// Each one is held by the network (`Cv_Base::network`), bound to one design definition,
// activated with the network onto its kind's activation list, deactivated off every wait
// list, run at its cycle rate and traced to the monitor under its definition's name; its
// snapshot record is the base part, the timer and the rate, then what the kind adds.
// `Cv_NetItem<Def>` adds the typed definition pointer that the kind and its generated classes
// read; each kind's source instantiates it for its definition class (the kind's header
// declares that instantiation, so that other sources need not see the definition). Each
// protocol keeps only what differs: its activation's own steps (`activated`), its
// trace record's route, its extra snapshot fields. `Cv_NetObjectMgr` holds the objects of
// one kind with the activation, cycle and event lists through which the network drives them.
#pragma once

#include "core/array.h"
#include "engine/kernel/cv_base.h"

class SnapshotStream;
class Cv_Network;

// Where an object's trace goes: the monitor's code while it watches this kind, then the
// record's object kind and domain.
struct NetTraceRoute {
  int focusKind;
  int objectKind;
  int domain;
};

class Cv_NetObject : public Cv_Base {
 public:
  Cv_NetObject(int id, int type, NetTraceRoute route);
  ~Cv_NetObject() override;

  // Nothing while the definition is off (0); otherwise enabled, the event held, the kind's
  // own steps (`activated`), then onto the network's activation list of the kind (1).
  int activate(Event* event, Cv_Base* caller) override;
  // Trace -1 (when the object traces), off every wait list, the event released; the reason.
  int deactivate(int reason) override;
  // While the monitor watches the kind, a record under the definition's name (once per level
  // and time, see traceLevelDue).
  void traceIt(int value) override;
  int cond() override { return 0; }
  // The base part, the timer and the rate, the kind's fields, then init with SNAPSHOT
  // (whatever the stream took) or RESTORE (when all was read).
  int snapshot(SnapshotStream* stream) override;
  int restore(SnapshotStream* stream) override;
  int rebuild() override { return init(REBUILD, nullptr); }

  // An entity left the scenario (the generated class lets go of it).
  virtual void remove(Cv_Entity* leaving) = 0;
  // The definition's name; "" without one.
  virtual const char* getName();
  // The rate gate of the cycle pass: enabled and due (the run is counted by the pass).
  virtual int isDue();
  // The definition is there and switched off.
  virtual int definitionOff() = 0;

  Cv_Timer timer{this};
  Cv_CycleRate rate;

 protected:
  // The kind's part of an activation, after the event is held: trace 1 (when the object
  // traces) and the reset here.
  virtual void activated(Cv_Base* caller);
  // Whether the object sends its traces (a kind with a trace switch answers it).
  virtual int tracing() { return 1; }
  // Trace -1 when tracing, and off every wait list of the network.
  void leaveWaitLists();
  // The kind's snapshot fields after the rate (nothing here: 1).
  virtual int snapshotFields(SnapshotStream* stream);
  virtual int restoreFields(SnapshotStream* stream);

  const NetTraceRoute route_;
};

// The phase to every object of a manager's list that is not disabled.
template <class T>
void initEnabled(Array<T>& list, int phase, MData* data) {
  for (int i = 0; i < list.nbElem(); i++)
    if (!list[i]->disabled) list[i]->init(phase, data);
}

// The activation with the event to every object of a manager's list that is not disabled.
template <class T>
void activateEnabled(Array<T>& list, Event* event, Cv_Base* caller) {
  for (int i = 0; i < list.nbElem(); i++)
    if (!list[i]->disabled) list[i]->activate(event, caller);
}

template <class Def>
class Cv_NetItem : public Cv_NetObject {
 public:
  using Cv_NetObject::Cv_NetObject;

  BaseItem* getDb() override;
  int definitionOff() override;
  // The definition and the network; disabled when the definition is off.
  void takeDefinition(Def* definition, Cv_Network* net);

  Def* def = nullptr;
};

template <class Def>
BaseItem* Cv_NetItem<Def>::getDb() {
  return def;
}

template <class Def>
int Cv_NetItem<Def>::definitionOff() {
  return def && def->isOff() ? 1 : 0;
}

template <class Def>
void Cv_NetItem<Def>::takeDefinition(Def* definition, Cv_Network* net) {
  def = definition;
  network = net;
  if (definitionOff()) disabled = 1;
}

// The lists of one kind of network object as the network drives them: every object (owned),
// and the cycle, event and activation wait lists.
class Cv_NetObjectMgr {
 public:
  Cv_NetObjectMgr();
  virtual ~Cv_NetObjectMgr();
  Cv_NetObjectMgr(const Cv_NetObjectMgr&) = delete;
  Cv_NetObjectMgr& operator=(const Cv_NetObjectMgr&) = delete;

  int count() const { return items.nbElem(); }
  void init(int phase, MData* data);
  void activate(Event* event, Cv_Base* caller);
  void reset();
  // Runs the activation list, then the due objects of the cycle list; a result other than
  // AGAIN ends the object's cycle (2 sets the network's stop flag).
  void update(Cv_Network* net);
  void stop();
  void removeFromWaitLists(Cv_Base* object);
  // Every object lets go of the entity; none keeps it as its own.
  void entityRemoved(Cv_Entity* leaving);
  // An int32 count, then each object's record in list order.
  int snapshot(SnapshotStream* stream);
  int restore(SnapshotStream* stream);
  void rebuild();
  void focusPass(int phase, Cv_Entity* entity);
  Cv_Base* find(const char* name);

  Array<Cv_Base> items;
  Array<Cv_Base> cycleWait;
  Array<Cv_Base> eventWait;
  Array<Cv_Base> activation;
};
