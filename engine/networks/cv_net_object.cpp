// The network objects' shared life (activation, deactivation, trace and snapshot records) and
// the lists of one kind of them.
#include "engine/networks/cv_net_object.h"

#include <cstring>

#include "engine/kernel/engine_clock.h"
#include "engine/kernel/rtc.h"
#include "engine/kernel/snapshot_stream.h"
#include "engine/networks/cv_network.h"
#include "link/link_attach.h"

// Gives network objects one life cycle and runs the objects of one kind from their lists. An
// activated object takes its event, is reset and is queued through the network; update starts what
// is queued with INIT, then runs the cycle list, where an object stays until its tic answers
// something other than AGAIN. The items list owns the objects and the wait lists only point to
// them.
Cv_NetObject::Cv_NetObject(int newId, int newType, NetTraceRoute route)
    : Cv_Base(newId, newType), route_(route) {}

Cv_NetObject::~Cv_NetObject() = default;

const char* Cv_NetObject::getName() {
  BaseItem* d = getDb();
  return d && d->name ? d->name : "";
}

int Cv_NetObject::activate(Event* newEvent, Cv_Base* caller) {
  if (definitionOff()) return 0;
  disabled = 0;
  // The event is set before the call to activated, because the reset in there reads it back
  // through gEvent; queueing comes last.
  setEvent(newEvent);
  activated(caller);
  if (network) network->addToActivationList(this);
  return 1;
}

void Cv_NetObject::activated(Cv_Base* caller) {
  (void)caller;
  if (tracing()) traceIt(1);
  reset(gEvent());
}

void Cv_NetObject::leaveWaitLists() {
  if (tracing()) traceIt(-1);
  if (network) network->removeFromWaitLists(this);
}

int Cv_NetObject::deactivate(int reason) {
  leaveWaitLists();
  clearEvent();
  return reason;
}

void Cv_NetObject::traceIt(int value) {
  if (!cv_rtc || !cv_rtc->canMonitor() || cv_rtc->focusKind != route_.focusKind) return;
  if (!traceLevelDue(this, value)) return;
  rtMonitor.push(static_cast<float>(getCurrentTime()), route_.objectKind, route_.domain, "", "", "",
                 "", getName(), value, "");
}

int Cv_NetObject::isDue() { return !disabled && rate.due(); }

int Cv_NetObject::snapshotFields(SnapshotStream* stream) {
  (void)stream;
  return 1;
}

int Cv_NetObject::restoreFields(SnapshotStream* stream) {
  (void)stream;
  return 1;
}

int Cv_NetObject::snapshot(SnapshotStream* stream) {
  // The chain stops at the first part that fails, and restore reads the parts in this same order,
  // so the two must be changed together.
  int ok = Cv_Base::snapshot(stream) && timer.snapshot(stream) && rate.snapshot(stream) &&
           snapshotFields(stream);
  init(SNAPSHOT, nullptr);
  return ok;
}

int Cv_NetObject::restore(SnapshotStream* stream) {
  int ok = Cv_Base::restore(stream) && timer.restore(stream) && rate.restore(stream) &&
           restoreFields(stream);
  if (ok) init(RESTORE, nullptr);
  return ok;
}

// ---- the object lists of one kind ----------------------------------------------------------------

Cv_NetObjectMgr::Cv_NetObjectMgr() { items.mode = MDELETE; }

Cv_NetObjectMgr::~Cv_NetObjectMgr() {
  // The wait lists point to objects that the last line deletes, so they are emptied first.
  cycleWait.clear();
  eventWait.clear();
  activation.clear();
  items.clean(MDELETE);
}

void Cv_NetObjectMgr::init(int phase, MData* data) { initEnabled(items, phase, data); }

void Cv_NetObjectMgr::activate(Event* event, Cv_Base* caller) { activateEnabled(items, event, caller); }

void Cv_NetObjectMgr::reset() {
  for (int i = 0; i < items.nbElem(); i++)
    if (!items[i]->disabled) items[i]->reset(items[i]->gEvent());
}

void Cv_NetObjectMgr::update(Cv_Network* net) {
  // An object that an init adds to this list during the loop is started in the same pass; a
  // disabled one is dropped from the list.
  while (activation.nbElem()) {
    Cv_Base* o = activation.take(0);
    if (o && !o->disabled) o->init(INIT, nullptr);
  }
  for (int i = 0; i < cycleWait.nbElem();) {
    Cv_Base* o = cycleWait[i];
    // With skipUntil 5 an object keeps its place through cycle 4 and runs again in cycle 5.
    if (o->disabled || o->skipUntil > engineClock.cycle) {
      i++;
      continue;
    }
    int result = o->tic();
    if (result != AGAIN) {
      o->deactivate(result);
      if (result == QUIT && net) net->stopFlag = 1;
      // The removal moves the next object into slot i, so i is not advanced: when B ends in A, B,
      // C, the next read at index 1 gives C.
      cycleWait.delItem(o, MKEEP);
      continue;
    }
    i++;
  }
}

void Cv_NetObjectMgr::stop() {
  // STOP goes out while the lists are still filled; disabled objects do not get it.
  init(STOP, nullptr);
  cycleWait.clear();
  eventWait.clear();
  activation.clear();
}

void Cv_NetObjectMgr::entityRemoved(Cv_Entity* leaving) {
  for (int i = 0; i < items.nbElem(); i++) {
    Cv_NetObject* o = static_cast<Cv_NetObject*>(items[i]);
    o->remove(leaving);
    if (o->entity == leaving) o->entity = nullptr;
  }
}

void Cv_NetObjectMgr::removeFromWaitLists(Cv_Base* object) {
  cycleWait.delItem(object, MKEEP);
  eventWait.delItem(object, MKEEP);
  activation.delItem(object, MKEEP);
}

int Cv_NetObjectMgr::snapshot(SnapshotStream* stream) {
  if (!stream->putInt32(items.nbElem())) return 0;
  for (int i = 0; i < items.nbElem(); i++)
    if (!items[i]->snapshot(stream)) return 0;
  return 1;
}

int Cv_NetObjectMgr::restore(SnapshotStream* stream) {
  int32_t n = 0;
  // The records fit only the same objects in the same order. Objects read before a failure keep
  // their restored state.
  if (!stream->getInt32(&n) || n != items.nbElem()) return 0;
  for (int i = 0; i < items.nbElem(); i++)
    if (!items[i]->restore(stream)) return 0;
  return 1;
}

void Cv_NetObjectMgr::rebuild() {
  for (int i = 0; i < items.nbElem(); i++) items[i]->rebuild();
}

void Cv_NetObjectMgr::focusPass(int phase, Cv_Entity* entity) {
  MData data(T_Entity, entity);
  // Disabled objects get the phase too, unlike in init.
  for (int i = 0; i < items.nbElem(); i++) items[i]->init(phase, &data);
  data.release();
}

Cv_Base* Cv_NetObjectMgr::find(const char* name) {
  if (!name) return nullptr;
  for (int i = 0; i < items.nbElem(); i++) {
    BaseItem* d = items[i]->getDb();
    if (d && d->name && std::strcmp(d->name, name) == 0) return items[i];
  }
  return nullptr;
}
