// The runtime network: build, activation, the step, event dispatch, wait lists, snapshots.
#include "engine/networks/cv_network.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/log_file.h"
#include "core/type_codes.h"
#include "engine/kernel/engine_clock.h"
#include "engine/kernel/engine_services.h"
#include "engine/kernel/generated_entry.h"
#include "engine/kernel/rtc.h"
#include "engine/kernel/snapshot_stream.h"
#include "engine/networks/hla/cv_feditems.h"
#include "networks/networks.h"

// Drives the network objects of one engine through a run by passing each call on to the managers
// of federation items, sockets, DIS PDUs, CIGI packets and DDS topics, and to the STANAG 4586
// link. build() fills the managers and activate() resets and starts them; update() and
// afterScenario() then do the two halves of a step, with disabled, halt and stopFlag deciding what
// they return. Between steps, objects are put on wait lists chosen by their type code, and
// dispatchEvent() brings them events by name. Managers held by pointer can be null, so their uses
// are guarded. The free functions at the end reach the controller's network and do nothing when
// there is none.
void startActivatedOnCycle(Array<Cv_Base>& activation, Array<Cv_Base>& cycleWait) {
  // The size is read again on each turn, so an object that INIT code adds to this list is started
  // in the same pass.
  while (activation.nbElem()) {
    Cv_Base* o = activation.take(0);
    // A disabled object has already been taken off the list here, so it is dropped rather than
    // kept until it is enabled.
    if (!o || o->disabled) continue;
    o->init(INIT, nullptr);
    o->traceIt(1);
    // INIT code may already have put the object on the cycle list; a second entry would have it
    // visited twice in each pass.
    if (!cycleWait.hasElem(o)) cycleWait.addElem(o);
  }
}

// ---- the network ---------------------------------------------------------------------------------

Cv_Network::Cv_Network(int newId) : Cv_Base(newId, TT_Network) { chrono.mode = MDELETE; }

// The objects are deleted here and with the members: each runs its CLEAN code in its own
// destructor (see init), the PDUs while their sockets still live.
Cv_Network::~Cv_Network() {
  // Each pointer is nulled right after its delete, so a later destructor that calls back into the
  // network meets the null guards instead of a deleted manager. The members sockets and feditems
  // are destroyed after this body, sockets first.
  delete dis;
  dis = nullptr;
  delete cigi;
  cigi = nullptr;
  delete dds;   // its participant with it
  dds = nullptr;
  delete stanag;
  stanag = nullptr;
  chrono.clean();
}

BaseItem* Cv_Network::getDb() { return db ? &db->anchor : nullptr; }

// db is stored first because getDb() answers from it. The DIS manager is made here when missing,
// while the CIGI manager is built only if it was set beforehand; the DDS and STANAG parts exist
// only when the generated entry has a factory for them.
int Cv_Network::build(Networks* definitions) {
  db = definitions;
  feditems.build(this, definitions);
  if (!dis) dis = new Cv_DisMgr;
  sockets.build(this, definitions);
  dis->build(this, definitions);
  if (cigi) cigi->build(this, definitions);
  const GeneratedEngine& gen = cvGenerated();
  if (!dds && gen.createDdsMgr) dds = gen.createDdsMgr();
  if (dds) dds->build(this, definitions);
  if (!stanag && gen.createStanag) {
    stanag = gen.createStanag();
    if (stanag) {
      stanag->build();
      // A failed join is only logged: the link stays in place, is counted and is still stepped.
      if (!stanag->join()) logText("STANAG 4586: the VSM could not join its group\n");
    }
  }
  return count();
}

// Absent managers count as 0. For example, 2 federation items, 3 sockets, 4 PDUs and the STANAG
// link, without CIGI or DDS, give 10.
int Cv_Network::count() {
  return (cigi ? cigi->count() : 0) + (dis ? dis->count() : 0) + sockets.all.nbElem() +
         feditems.count() + (dds ? dds->count() : 0) + (stanag ? 1 : 0);
}

const SocketTbl* Cv_Network::getSocketTbl() {
  const GeneratedEngine& gen = cvGenerated();
  return gen.getSocketTbl ? gen.getSocketTbl() : nullptr;
}

// The factory gets this network along with the id. Without a factory in the generated entry the
// result is null, so callers must check it.
Cv_Socket* Cv_Network::createSocket(int socketId) {
  const GeneratedEngine& gen = cvGenerated();
  return gen.createSocket ? gen.createSocket(socketId, this) : nullptr;
}

const FedTbl* Cv_Network::getFederateTbl() {
  const GeneratedEngine& gen = cvGenerated();
  return gen.getFederateTbl ? gen.getFederateTbl() : nullptr;
}

Cv_FedItem* Cv_Network::createFederate(int itemId) {
  const GeneratedEngine& gen = cvGenerated();
  return gen.createFederate ? gen.createFederate(itemId, this) : nullptr;
}

int Cv_Network::init(int phase, MData* data) {
  // A network object runs its CLEAN code once, from its own destructor (the generated classes'
  // `init(CLEAN, NULL)`) when the network deletes it; the generated `Net` passes CLEAN here from
  // its destructor, and passed on to the objects it would run their CLEAN code twice.
  if (phase == CLEAN) return 1;
  feditems.init(phase, data);
  sockets.init(phase, data);
  if (dis) dis->init(phase, data);
  if (cigi) cigi->init(phase, data);
  if (dds) dds->init(phase, data);
  return 1;
}

// Without a stream the text goes to the log file, and with neither nothing is written. A network
// without definitions is printed with an empty name.
void Cv_Network::dump(FILE* stream) {
  FILE* out = stream ? stream : logFile;
  if (!out) return;
  BaseItem* d = getDb();
  std::fprintf(out, "    +++ Network %s is %s\n", d && d->name ? d->name : "",
               disabled ? "disabled" : "enabled");
  sockets.dump(out);
  if (cigi && cigi->count()) cigi->dump(out);
}

void Cv_Network::resetAll() {
  // first limits INIT to the first reset; later resets go straight to the managers' reset.
  if (first) {
    init(INIT, gEvent());
    first = 0;
  }
  feditems.reset();
  sockets.reset();
  if (dis) dis->reset();
  if (cigi) cigi->reset();
  if (dds) dds->reset();
  // The old marks are wiped before the reset is marked. activate() therefore sets its own marks
  // after calling this method, or they would be lost.
  chrono.clean();
  chrono.mark(ChronoMarks::kReset);
  Cv_Base::reset(gEvent());
}

void Cv_Network::start() { resetAll(); }

// The flags are cleared and the event is set before resetAll(), which hands gEvent() on to INIT
// and to the base reset. halt is cleared last, so update() and afterScenario() return 0 until all
// managers have been activated.
int Cv_Network::activate(Event* event, Cv_Base* caller) {
  (void)caller;
  disabled = 0;
  stopFlag = 0;
  setEvent(event);
  resetAll();
  feditems.activate(event, this);
  sockets.activate(event, this);
  if (dis) dis->activate(event, this);
  if (cigi) cigi->start(event, this);
  if (dds) dds->activate(event, this);
  chrono.mark(ChronoMarks::kActivate);
  chrono.mark(ChronoMarks::kStart);
  halt = 0;
  return 1;
}

int Cv_Network::deactivate(int reason) {
  // A second call changes nothing, so STOP code does not run twice for one activation.
  if (disabled) return reason;
  // STOP goes out while the managers still run and the event is still set; disabled and
  // clearEvent() follow once everything has stopped.
  init(STOP, nullptr);
  sockets.stop();
  feditems.stop();
  if (cigi) cigi->stop();
  if (dis) dis->stop();
  if (dds) dds->stop();
  disabled = 1;
  chrono.mark(ChronoMarks::kDeactivate);
  chrono.remove(ChronoMarks::kStart);
  clearEvent();
  return reason;
}

int Cv_Network::update(double time) {
  // halt is tested before disabled, so a halted network reports 0 even when it is disabled as
  // well.
  if (halt) return 0;
  if (disabled) return 2;
  if (feditems.count()) feditems.update(this);
  if (sockets.all.nbElem()) sockets.update();
  if (cigi && cigi->count()) cigi->update(time);
  if (dds && dds->count()) dds->step(this);
  if (stanag) stanag->tic();
  tic();
  // The flag is not cleared here: once set, it gives 2 at every further step until something such
  // as activate() zeroes it.
  return stopFlag ? 2 : 0;
}

int Cv_Network::afterScenario(double time) {
  if (halt) return 0;
  if (disabled) return 2;
  // The PDUs are left out of update() and run only here, after the scenario has moved their
  // entities.
  if (dis && dis->count()) dis->update(this, time);
  return stopFlag ? 2 : 0;
}

// Neither halt nor stopFlag is looked at, and federation items, sockets, PDUs and topics are not
// stepped; only CIGI standby and the STANAG link go on.
int Cv_Network::idle() {
  if (disabled) return 2;
  if (cigi && cigi->count()) cigi->standby();
  if (stanag) stanag->tic();
  return 0;
}

void Cv_Network::onEngineState(int state) {
  if (state == 8) {
    // Closing at a stop needs definitions whose LAN settings ask for it, whereas state 9 closes
    // the sockets unconditionally.
    if (db && db->lan.closeOnStop() == 1) sockets.closeAll();
    if (cigi) cigi->flush();
  } else if (state == 9) {
    sockets.closeAll();
    if (stanag) stanag->quit();
  }
}

// The kind selects the receivers: 0 and 8 reach all managers, 9 only sockets, 10 only federation
// items, 26 only CIGI and 27 only DIS. An event without a name, or a disabled network, gives 0.
int Cv_Network::dispatchEvent(Event* event, int kind) {
  if (!event || !event->name[0] || disabled) return 0;
  if (kind != 0 && kind != 8 && kind != 9 && kind != 10 && (kind < 26 || kind > 28)) return 0;
  // The names are copied: a receiver may split names of its own.
  std::vector<std::string> names;
  int n = 0;
  char** split = event->splitNames(&n);
  for (int i = 0; i < n; i++) names.emplace_back(split[i] ? split[i] : "");
  Timeline* timeline = cv_rtc ? cv_rtc->timeline : nullptr;
  int reached = 0;
  // The hold keeps the event in use while receivers run their code, so each path past this point
  // must reach the matching release().
  event->hold();
  // With the names "A" and "B", B is served first. A socket that listens to both reacts twice,
  // once per name.
  for (int i = static_cast<int>(names.size()) - 1; i >= 0; i--) {
    const char* name = names[static_cast<size_t>(i)].c_str();
    if (kind == 0 || kind == 8 || kind == 10) reached += feditems.dispatch(event, name);
    if (kind == 0 || kind == 8 || kind == 9) {
      // The listeners are collected before the first one reacts, so a reaction that changes
      // sockets.all cannot shift the index and make the loop skip or repeat a socket.
      std::vector<Cv_Socket*> listening;
      for (int k = 0; k < sockets.all.nbElem(); k++) {
        Cv_Socket* s = sockets.all[k];
        if (!s->disabled && s->listensTo(name)) listening.push_back(s);
      }
      for (Cv_Socket* s : listening) {
        if (timeline) timeline->addNetworkEvent(event, s);
        s->react(event);
        reached++;
      }
    }
    // The CIGI manager is told 26 whatever the incoming kind, and its deliveries do not add to
    // reached.
    if ((kind == 0 || kind == 8 || kind == 26) && cigi) cigi->eventPass(name, event, 26);
  }
  // A PDU takes the event once, whatever the number of its names.
  if ((kind == 0 || kind == 8 || kind == 27) && dis && dis->count()) {
    dis->eventPass(event);
    reached++;
  }
  if ((kind == 0 || kind == 8) && dds && dds->count()) {
    dds->eventPass(event);
    reached++;
  }
  event->release();
  // The number of reactions is reduced to yes or no, so 3 reactions return 1.
  return reached ? 1 : 0;
}

int Cv_Network::interfaceMessage(const IfcMessage* first, RtInterface* ring) {
  return feditems.guiUpdate(first, ring);
}

// ---- wait lists ----------------------------------------------------------------------------------

namespace {

// The cast is unchecked: callers must have matched the object's type code to the list's element
// type. A 0 means the object was already listed.
template <class T>
int addOnce(Array<T>& list, Cv_Base* object) {
  T* o = static_cast<T*>(object);
  if (list.hasElem(o)) return 0;
  list.addElem(o);
  return 1;
}

}  // namespace

// waitNextCycle() runs before the duplicate check, so an object already on the list gets that call
// too although the result is 0. CIGI packets are passed on whole, and their manager decides.
int Cv_Network::addToCycleList(Cv_Base* o) {
  if (!o) return 0;
  switch (o->type) {
    case TT_FedItem: o->waitNextCycle(); return addOnce(feditems.cycleWait, o);
    case TT_Socket: o->waitNextCycle(); return addOnce(sockets.cycleWait, o);
    case TT_DisPdu: o->waitNextCycle(); return dis ? addOnce(dis->cycleWait, o) : 0;
    case TT_CigiPkt: return cigi ? cigi->addToCycleList(o) : 0;
    case TT_Topic: o->waitNextCycle(); return dds ? addOnce(dds->cycleWait, o) : 0;
    default: return 0;
  }
}

int Cv_Network::addToEventList(Cv_Base* o) {
  if (!o) return 0;
  switch (o->type) {
    case TT_FedItem: o->waitNextCycle(); return addOnce(feditems.eventWait, o);
    case TT_Socket: o->waitNextCycle(); return addOnce(sockets.eventWait, o);
    case TT_DisPdu: o->waitNextCycle(); return dis ? addOnce(dis->eventWait, o) : 0;
    case TT_CigiPkt: return cigi ? cigi->addToEventList(o) : 0;
    case TT_Topic: o->waitNextCycle(); return dds ? addOnce(dds->eventWait, o) : 0;
    default: return 0;
  }
}

// Sockets go to connectList instead of an activation list, and waitNextCycle() is not called for
// any type here.
int Cv_Network::addToActivationList(Cv_Base* o) {
  if (!o) return 0;
  switch (o->type) {
    case TT_FedItem: return addOnce(feditems.activation, o);
    case TT_Socket: return addOnce(sockets.connectList, o);
    case TT_DisPdu: return dis ? addOnce(dis->activation, o) : 0;
    case TT_CigiPkt: return cigi ? cigi->addToActivationList(o) : 0;
    case TT_Topic: return dds ? addOnce(dds->activation, o) : 0;
    default: return 0;
  }
}

int Cv_Network::addToListenList(Cv_Base* o) {
  if (!o || o->type != TT_Socket) return 0;
  return addOnce(sockets.listenList, o);
}

// The object need not be on a list. Apart from the socket lists, the managers are asked whatever
// the object's type.
void Cv_Network::removeFromWaitLists(Cv_Base* o) {
  if (!o) return;
  feditems.removeFromWaitLists(o);
  if (o->type == TT_Socket) sockets.removeFromWaitLists(o);
  if (cigi) cigi->removeFromWaitLists(o);
  if (dis) dis->removeFromWaitLists(o);
  if (dds) dds->removeFromWaitLists(o);
}

void Cv_Network::entityRemoved(Cv_Entity* entity) {
  feditems.entityRemoved(entity);
  sockets.entityRemoved(entity);
  if (dis) dis->entityRemoved(entity);
  if (cigi) cigi->entityRemoved(entity);
  if (dds) dds->entityRemoved(entity);
}

// Only objects that exist now receive the pointer; one added later must be given the scenario
// separately.
void Cv_Network::setScenario(Cv_Scenario* scen) {
  scenario = scen;
  sockets.setScenario(scen);
  for (int i = 0; i < feditems.items.nbElem(); i++) feditems.items[i]->scenario = scen;
  if (dis)
    for (int i = 0; i < dis->items.nbElem(); i++) dis->items[i]->scenario = scen;
  if (cigi)
    for (int i = 0; i < cigi->items.nbElem(); i++) cigi->items[i]->scenario = scen;
  if (dds)
    for (int i = 0; i < dds->items.nbElem(); i++) dds->items[i]->scenario = scen;
}

void Cv_Network::focusPass(int phase, Cv_Entity* entity) {
  feditems.focusPass(phase, entity);
  sockets.focusPass(phase, entity);
  if (dis) dis->focusPass(phase, entity);
  if (cigi) cigi->focusPass(phase, entity);
  if (dds) dds->focusPass(phase, entity);
}

// ---- look-ups ------------------------------------------------------------------------------------

Cv_Base* Cv_Network::find(int kind, const char* name) {
  switch (kind) {
    case TT_FedItem: return feditems.find(name);
    case TT_Socket: return sockets.findByName(name);
    case TT_DisPdu: return dis ? dis->find(name) : nullptr;
    case TT_CigiPkt: return cigi ? cigi->find(name) : nullptr;
    case TT_Topic: return dds ? dds->find(name) : nullptr;
    default: return nullptr;
  }
}

Cv_Socket* Cv_Network::findSocket(const char* name) { return sockets.findByName(name); }

// Only the flag changes: no STOP code runs and no wait list is touched, so enableObject() can undo
// it by clearing the flag. deactivateObject() instead runs the object's own deactivation with
// reason 1.
int Cv_Network::disableObject(int kind, const char* name) {
  if (kind != TT_FedItem && kind != TT_Socket) return 0;
  Cv_Base* o = find(kind, name);
  if (!o) return 0;
  o->disabled = 1;
  return 1;
}

int Cv_Network::enableObject(int kind, const char* name) {
  if (kind != TT_FedItem && kind != TT_Socket) return 0;
  Cv_Base* o = find(kind, name);
  if (!o) return 0;
  o->disabled = 0;
  return 1;
}

int Cv_Network::deactivateObject(int kind, const char* name) {
  if (kind != TT_FedItem && kind != TT_Socket) return 0;
  Cv_Base* o = find(kind, name);
  if (!o) return 0;
  o->deactivate(1);
  return 1;
}

// ---- snapshots -----------------------------------------------------------------------------------

int Cv_Network::rebuild() {
  if (cigi) cigi->rebuild();
  return init(REBUILD, nullptr);
}

// The chain stops at the first failed write. A missing DIS or CIGI manager is recorded as one zero
// word to keep the later fields in place; DDS comes last and writes nothing when absent. restore()
// must read in exactly this order.
int Cv_Network::snapshot(SnapshotStream* stream) {
  int ok = stream && feditems.snapshot(stream) && sockets.snapshot(stream) &&
           (dis ? dis->snapshot(stream) : stream->putInt32(0)) &&
           (cigi ? cigi->snapshot(stream) : stream->putInt32(0)) && chrono.snapshot(stream) &&
           stream->putInt32(stopFlag) && stream->putInt32(reserved) && stream->putInt32(halt) &&
           (!dds || dds->snapshot(stream));
  // The SNAPSHOT phase follows the writing and runs whether or not it succeeded.
  init(SNAPSHOT, nullptr);
  return ok;
}

int Cv_Network::restore(SnapshotStream* stream) {
  if (!stream) return 0;
  int32_t none = 0;
  int ok = feditems.restore(stream) && sockets.restore(stream) &&
           (dis ? dis->restore(stream) : stream->getInt32(&none) && none == 0) &&
           (cigi ? cigi->restore(stream) : stream->getInt32(&none) && none == 0) &&
           chrono.restore(stream);
  // The three words go through temporaries, so a record that breaks off leaves stopFlag, reserved
  // and halt as they were.
  int32_t words[3] = {0, 0, 0};
  ok = ok && stream->getInt32(&words[0]) && stream->getInt32(&words[1]) && stream->getInt32(&words[2]) &&
       (!dds || dds->restore(stream));
  if (!ok) {
    logText("Restore: the network's record is cut short or holds other objects\n");
    return 0;
  }
  stopFlag = words[0];
  reserved = words[1];
  halt = words[2];
  init(RESTORE, nullptr);
  return 1;
}

// ---- the controller's network for the units before this one --------------------------------------

int rtcNetworkInit(int phase, MData* data) {
  // Without a controller or a network the answer is 0, so callers need no test of their own.
  return cv_rtc && cv_rtc->networks ? cv_rtc->networks->init(phase, data) : 0;
}

int rtcNetworkDispatch(Event* event, int kind) {
  return cv_rtc && cv_rtc->networks ? cv_rtc->networks->dispatchEvent(event, kind) : 0;
}

void rtcNetworkEntityRemoved(Cv_Entity* entity) {
  if (cv_rtc && cv_rtc->networks) cv_rtc->networks->entityRemoved(entity);
}

// Unlike entityRemoved(), this runs no pass through the managers: it clears the sockets' pointers
// to the entity and makes the federation items forget it, so that they do not point at a destroyed
// object.
void rtcNetworkEntityGone(Cv_Entity* entity) {
  if (!cv_rtc || !cv_rtc->networks) return;
  Array<Cv_Socket>& all = cv_rtc->networks->sockets.all;
  for (int i = 0; i < all.nbElem(); i++)
    if (all[i]->entity == entity) all[i]->entity = nullptr;
  cv_rtc->networks->feditems.forget(entity);
}
