// The network objects' shared life: activation, deactivation, trace and snapshot records.
#include "engine/networks/cv_net_object.h"

#include "engine/kernel/engine_clock.h"
#include "engine/kernel/rtc.h"
#include "engine/kernel/snapshot_stream.h"
#include "engine/networks/cv_network.h"
#include "link/link_attach.h"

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
