// The runtime CIGI packets and the CIGI manager: the packets' life, the manager's build, start,
// step, wait lists, flush, statistics, snapshots and dump.
#include "engine/networks/cigi/cv_cigi.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/log_file.h"
#include "core/strings.h"
#include "core/time_texts.h"
#include "dbobj/point_rep.h"
#include "engine/entity/entity_hooks.h"
#include "engine/kernel/engine_clock.h"
#include "engine/kernel/engine_services.h"
#include "engine/kernel/generated_entry.h"
#include "engine/kernel/rtc.h"
#include "engine/kernel/snapshot_stream.h"
#include "engine/networks/cv_network.h"
#include "link/link_attach.h"
#include "link/rt_monitor.h"
#include "networks/networks.h"
#include "platform/process.h"

// Runs a CIGI packet diagram step by step by moving packets and points between wait lists.
// Activated packets queue in `activation`; the next `update` starts them in arrival order, and
// those with a cyclic rate move to `cycleWait`, where `tic` runs until its result is not AGAIN and
// `deactivate` passes control to the successor and the exit point. Points wait for an event, a
// fact, a condition or a time and leave their list before they fire. The lists hold plain
// pointers, so they are emptied before the points are destroyed. Restoring a snapshot takes two
// calls: `restore` reads ids, then `rebuild` turns them back into list entries.
CigiPointHooks cigiPointHooks;

namespace {

constexpr int kOnEventTicks = 473364000;   // the "On Event" period: no random first count
constexpr int kFlushPasses = 100;
constexpr int kPacketNoEnd = 5;            // a result that skips the end actions

// True while the object must still sit out the current cycle. The fact, condition and cycle passes
// use it so that an object is not tested before the cycle it was told to wait for.
bool waitsLater(const Cv_Base* o) { return o->skipUntil > engineClock.cycle; }
bool isPoint(const Cv_Base* o) { return o->type == TT_EPoint || o->type == TT_XPoint; }

// Limits instead of wrapping: 40000 bytes become 32767 in the record, where a bare cast would give
// -25536.
int16_t clamp16(int64_t v) {
  return static_cast<int16_t>(std::max<int64_t>(INT16_MIN, std::min<int64_t>(INT16_MAX, v)));
}

// The sum is formed in 64 bits because `b` is, so it is limited before it is narrowed. A counter
// that nobody resets, as when statistics are off, stops at INT32_MAX rather than turning negative.
int32_t addSaturated(int32_t a, int64_t b) {
  return static_cast<int32_t>(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, a + b)));
}

// A comma list holds the name (case-insensitive fields; "*" takes any name).
bool listHasName(const char* list, const char* name) {
  if (!list || !name) return false;
  const size_t n = std::strlen(name);
  const char* p = list;
  while (*p) {
    const char* end = std::strchr(p, ',');
    const size_t len = end ? static_cast<size_t>(end - p) : std::strlen(p);
    if ((len == n && strCompareNoCase(p, name, n) == 0) || (len == 1 && *p == '*')) return true;
    if (!end) break;
    p = end + 1;
  }
  return false;
}

// Writes the count, then the ids in list order; `getIds` reads the same layout.
int putIds(SnapshotStream* s, Array<Cv_Base>& list) {
  if (!s->putInt32(list.nbElem())) return 0;
  for (int i = 0; i < list.nbElem(); i++)
    if (!s->putInt32(list[i]->id)) return 0;
  return 1;
}

int getIds(SnapshotStream* s, std::vector<int32_t>* ids) {
  int32_t n = 0;
  // The count comes from the stream, so it is bounded before the loop trusts it to size the
  // vector.
  if (!s->getInt32(&n) || n < 0 || n > 1000000) return 0;
  for (int32_t i = 0; i < n; i++) {
    int32_t id = 0;
    if (!s->getInt32(&id)) return 0;
    ids->push_back(id);
  }
  return 1;
}

}  // namespace

// ---- the packet ----------------------------------------------------------------------------------

template class Cv_NetItem<Packet>;

Cv_CigiPkt::Cv_CigiPkt(int newId) : Cv_NetItem<Packet>(newId, TT_CigiPkt, {1046, TT_CigiPkt, 26}) {}

Cv_CigiPkt::~Cv_CigiPkt() = default;

// The base class takes the definition first, since `def` is read right after. A nonzero direction
// sets `noCycle`, which keeps `start` from putting the packet on the cycle list.
void Cv_CigiPkt::takeDefinition(Packet* definition, Cv_Network* net, int traceSwitch) {
  Cv_NetItem<Packet>::takeDefinition(definition, net);
  trace = traceSwitch;
  if (def) noCycle = def->direction != 0 ? 1 : 0;
}

// Looks the links up again from the definition's ids, clearing the old ones first so that a failed
// look-up leaves null and not a stale pointer. It has to run after the manager has made its
// points; `Cv_CigiMgr::start` calls it at that moment.
void Cv_CigiPkt::relink() {
  // The entry and exit links are the packet's points; the next link is the packet the
  // definition's arrow leads to.
  Cv_CigiMgr* mgr = network ? network->cigi : nullptr;
  entryPoint = nullptr;
  exitSuccessor = nullptr;
  successor = nullptr;
  if (!mgr || !def) return;
  if (def->entryPoint) entryPoint = mgr->findObject(def->entryPoint->id);
  if (def->exitPoint) exitSuccessor = mgr->findObject(def->exitPoint->id);
  if (Base* next = def->getArrowTarget()) successor = mgr->findByDefinition(next);
}

int Cv_CigiPkt::activate(Event* newEvent, Cv_Base* caller) {
  first = 0;
  return Cv_NetItem<Packet>::activate(newEvent, caller);
}

// Defaults and user data are set before the base class's activation, so that code sees the packet
// already filled.
void Cv_CigiPkt::activated(Cv_Base* caller) {
  setDefault();
  setUserData(def ? def->iface : nullptr);
  Cv_NetItem<Packet>::activated(caller);
  // The entry point arms again, unless it is what fired this activation: an entry point
  // that fires at every cycle would otherwise activate the packet anew at every step.
  if (entryPoint && caller != entryPoint) entryPoint->activate(gEvent(), this);
}

void Cv_CigiPkt::start(Cv_CigiMgr* manager) {
  if (!noCycle) {
    // Without a definition the packet gets a period of 1, and a period of zero or less is raised
    // to 1 as well.
    const int ticks = def ? static_cast<int>(def->rate.period) : 1;
    rate.reset(ticks > 0 ? ticks : 1, def ? def->rate.mode : 0, 1);
    // The random first count spreads packets that share a period over different steps, so they do
    // not all fall due together.
    if (rate.rate < kOnEventTicks) rate.counter = static_cast<int32_t>(randomBetween(0, rate.rate));
    if (rate.cyclic && manager) manager->addToCycleList(this);
  }
  if (trace) traceIt(2);
}

int Cv_CigiPkt::isDue() { return rate.due(); }

// Ends a run and hands control on. With `endMode` 2 and no successor, an ordinary result turns
// into QUIT; the exit point is then taken off the wait lists instead of being activated, and the
// caller sees QUIT in the return value. A result of `kPacketNoEnd` skips the end action and the
// successor, and also disarms the exit point.
int Cv_CigiPkt::deactivate(int result) {
  // Leaving the lists comes first, so that an activation that leads back to this packet further
  // down is not wiped out.
  leaveWaitLists();
  Event* ev = gEvent();
  if (result != kPacketNoEnd) {
    raiseDefined(&endAction, T_None, nullptr);
    if (result != QUIT && successor) {
      successor->activate(ev, this);
    } else if (endMode == 2) {
      result = QUIT;
    }
  }
  // An exit point that is disabled or has no design is left as it is, neither activated nor
  // disarmed.
  if (exitSuccessor && !exitSuccessor->disabled && exitSuccessor->getDb()) {
    if (result == kPacketNoEnd || result == QUIT) {
      if (network) network->removeFromWaitLists(exitSuccessor);
    } else {
      exitSuccessor->activate(ev, this);
    }
  }
  // Cleared last, because `ev` is the packet's own event and has just been passed to the successor
  // and the exit point.
  clearEvent();
  return result;
}

// ---- the manager: build, start, look-ups ----------------------------------------------------------

Cv_CigiMgr::Cv_CigiMgr() : db(&settings_) { points.mode = MDELETE; }

Cv_CigiMgr::~Cv_CigiMgr() {
  // The lists go first because their entries point at the points and packets deleted below.
  emptyLists();
  delete restoredIds_;
  points.clean(MDELETE);
  // The packets go before the manager's fields, which their CLEAN code may still read.
  items.clean(MDELETE);
}

void Cv_CigiMgr::init(int phase, MData* data) { Cv_NetObjectMgr::init(phase, data); }

// Settings are copied even when CIGI is disabled, but then no packet is made. A table row whose
// name has no definition still yields a packet; it has a network but no `def`, so `relink` gives
// it no links.
int Cv_CigiMgr::build(Cv_Network* net, Networks* definitions) {
  network = net;
  int traceSwitch = 0;
  if (definitions) {
    const CigiSettings& s = definitions->cigi.settings;
    settings_.synchrone = s.synchronous;
    settings_.statistics = s.igTrace;
    traceSwitch = s.trace;
    if (definitions->cigi.disabled) return items.nbElem();
  }
  const GeneratedEngine& gen = cvGenerated();
  const CigiPktTbl* table = gen.getCigiPktTbl ? gen.getCigiPktTbl() : nullptr;
  for (int i = 0; table && gen.createCigiPkt && table[i].valid; i++) {
    Cv_CigiPkt* pkt = gen.createCigiPkt(table[i].id, net);
    if (!pkt) break;
    pkt->id = table[i].id;
    Packet* d = definitions ? dynamic_cast<Packet*>(definitions->findByName(TT_CigiPkt, table[i].name))
                            : nullptr;
    if (d) {
      pkt->takeDefinition(d, net, traceSwitch);
      pkt->init(INIT, nullptr);
      if (d->disabled) pkt->disabled = 1;
    } else {
      pkt->network = net;
    }
    if (!items.hasElem(pkt)) items.addElem(pkt);
  }
  return items.nbElem();
}

Cv_CigiPkt* Cv_CigiMgr::get(int index) {
  return index >= 0 && index < items.nbElem() ? static_cast<Cv_CigiPkt*>(items[index]) : nullptr;
}

Cv_CigiPkt* Cv_CigiMgr::find(const char* name) {
  // The cast relies on `items` holding nothing but packets, which `build` ensures.
  return static_cast<Cv_CigiPkt*>(Cv_NetObjectMgr::find(name));
}

Cv_CigiPkt* Cv_CigiMgr::findByDefinition(const BaseItem* definition) {
  if (!definition) return nullptr;
  for (int i = 0; i < items.nbElem(); i++)
    if (items[i]->getDb() == definition) return static_cast<Cv_CigiPkt*>(items[i]);
  return nullptr;
}

// Points are searched before packets, so if a point and a packet share an id, the point is
// returned.
Cv_Base* Cv_CigiMgr::findObject(int objectId) {
  for (int i = 0; i < points.nbElem(); i++)
    if (points[i]->id == objectId) return points[i];
  for (int i = 0; i < items.nbElem(); i++)
    if (items[i]->id == objectId) return items[i];
  return nullptr;
}

void Cv_CigiMgr::start(Event* event, Cv_Base* caller) {
  // Guards against building the points twice; `stop` clears the flag so that a later activation
  // can build them again.
  if (started) return;
  const PointTbl* table = getPointTbl();
  for (int i = 0; table && table[i].valid; i++) {
    const PointTbl& row = table[i];
    Cv_Base* point = createPoint(static_cast<MainType>(row.type), row.id,
                                 static_cast<MainType>(row.leadsToType), row.leadsToId);
    if (!point) continue;
    if (points.hasElem(point)) continue;
    // The owner is searched among the packets and the points made so far, so a point that leads to
    // another point finds it only if that row came earlier in the table.
    Cv_Base* owner = findObject(row.leadsToId);
    // The point's design is the owning packet's entry or exit point of that id.
    BaseItem* design = nullptr;
    if (owner && owner->type == TT_CigiPkt) {
      Packet* d = static_cast<Cv_CigiPkt*>(owner)->def;
      if (d && d->entryPoint && d->entryPoint->id == row.id) design = d->entryPoint;
      if (d && d->exitPoint && d->exitPoint->id == row.id) design = d->exitPoint;
    }
    point->network = network;
    point->scenario = network ? network->scenario : nullptr;
    if (cigiPointHooks.bind) cigiPointHooks.bind(point, design, owner, network);
    points.addElem(point);
  }
  // The order matters here: points exist, then packets link to them, and only then are entry
  // points activated, since an activation may run through those links.
  for (int i = 0; i < items.nbElem(); i++) items[i]->relink();
  lastUpdate = getCurrentTime();
  listSecond = 0;
  bytesSent = 0;
  for (int i = 0; i < points.nbElem(); i++)
    if (points[i]->type == TT_EPoint) points[i]->activate(event, caller);
  started = 1;
}

// ---- the step ------------------------------------------------------------------------------------

void Cv_CigiMgr::startActivated() {
  // The loop tests the list afresh each time round, so a packet added while another starts is
  // started in the same call. Disabled packets are taken off and dropped.
  while (activation.nbElem()) {
    Cv_CigiPkt* pkt = static_cast<Cv_CigiPkt*>(activation.take(0));
    if (pkt && !pkt->disabled) pkt->start(this);
  }
}

// One step: read the link, queue the header, start the activated packets, run the wait lists,
// send. What the lists activate stays in `activation` until the next step, as the start pass comes
// before them. In synchronous mode the header and the sending are left to `syncSend`. While
// suspended nothing is read or sent.
int Cv_CigiMgr::update(double time) {
  if (suspended) return 1;
  const int r = tic();
  if (prevFrame != ig_frame) prevFrame = ig_frame;
  if (!db->synchrone) setHeader(1);
  startActivated();
  lastUpdate = time;
  const int second = static_cast<int>(time);
  // SKIP passes over the lists but not the sending. `listSecond` is left unchanged too, so the
  // once-a-second passes are made at the next step that is not skipped.
  if (r != SKIP) {
    // Time and fact waits are looked at when the whole second changes: steps at 4.2 and 4.7 share
    // one pass, and 5.1 brings the next. A wake time of 4.5 is therefore served at 5.1.
    if (second != listSecond) {
      listSecond = second;
      if (timeWait.nbElem()) runTimeList(time);
      if (factWait.nbElem()) runFactList();
    }
    if (conditionWait.nbElem()) runConditionList();
    if (cycleWait.nbElem()) runCycleList();
  }
  if (!db->synchrone) {
    // `nb_pkt` describes the message being built, so it is added before `sendBuffer` is called.
    sentPackets = addSaturated(sentPackets, nb_pkt);
    bytesSent = addSaturated(bytesSent, sendBuffer());
  }
  // `statSecond` begins at -1, so the first step posts a record when statistics are on.
  if (db->statistics && second != statSecond) {
    statSecond = second;
    postStatistics(time);
  }
  return r;
}

int Cv_CigiMgr::syncSend() {
  if (!db->synchrone) return 0;
  sentPackets = addSaturated(sentPackets, nb_pkt);
  const int bytes = sendBuffer();
  bytesSent = addSaturated(bytesSent, bytes);
  // Queues the header that opens the next message, since `update` does not do so in synchronous
  // mode.
  setHeader(1);
  return bytes;
}

// The two arrays are copied one after the other, 8 bytes and then 10, to make exactly 18. Copying
// a struct of these fields whole could take in padding, as its size is commonly rounded up to 20.
void cigiStatisticsRecord(const Cv_CigiMgr& mgr, uint8_t out[18]) {
  const int32_t words[2] = {mgr.statWord, mgr.ig_frame};
  const int16_t shorts[5] = {mgr.ig_mode, mgr.counter1, clamp16(mgr.bytesSent),
                             clamp16(mgr.sentPackets), mgr.counter2};
  std::memcpy(out, words, sizeof words);
  std::memcpy(out + sizeof words, shorts, sizeof shorts);
}

void Cv_CigiMgr::postStatistics(double time) {
  EvtData payload;
  std::memset(&payload, 0, sizeof payload);
  cigiStatisticsRecord(*this, payload.raw);
  const char* when = secondsToDuration(static_cast<float>(static_cast<int>(time)));
  simEvents.push(when, "", &payload, 1009, 0);
  // The record covers the time since the previous one, so the counts restart here, after they have
  // been copied into the payload.
  bytesSent = 0;
  sentPackets = 0;
  counter1 = 0;
  counter2 = 0;
}

// Fires a point through the behaviour hook. A QUIT answer raises the network's stop flag; without
// a hook the answer is 0 and nothing happens.
int Cv_CigiMgr::trigger(Cv_Base* point, Event* event) {
  const int r = behaviourHooks.trigger ? behaviourHooks.trigger(point, event) : 0;
  if (r == QUIT && network) network->stopFlag = 1;
  return r;
}

void Cv_CigiMgr::runTimeList(double now) {
  while (timeWait.nbElem()) {
    Cv_Timer* t = timeWait[0];
    // The list is sorted by wake time, so the first record still in the future ends the pass.
    if (t->wakeTime > now) break;
    timeWait.delItem(t, MKEEP);
    // The owner is read before the record may be deleted. Records that did not come from `rebuild`
    // are not deleted here, because the manager does not own them.
    Cv_Base* owner = t->owner;
    auto it = std::find(restoredTimers_.begin(), restoredTimers_.end(), t);
    if (it != restoredTimers_.end()) {
      restoredTimers_.erase(it);
      delete t;
    }
    if (owner && !owner->disabled && isPoint(owner)) trigger(owner, nullptr);
  }
}

void Cv_CigiMgr::runFactList() {
  // The pass walks a copy because firing a point can change the list. The `indexOf` test then
  // skips objects that an earlier firing in the same pass has removed.
  std::vector<Cv_Base*> copy(factWait.items, factWait.items + factWait.nbElem());
  for (Cv_Base* o : copy) {
    if (factWait.indexOf(o) < 0 || o->disabled || waitsLater(o) || !isPoint(o)) continue;
    const char* names = behaviourHooks.factNames ? behaviourHooks.factNames(o) : nullptr;
    if (!names || !*names || !o->hasFact(names)) continue;
    // Removed before it fires, so that a point which arms itself again while firing keeps its new
    // entry; `addOnce` would refuse it while the old one was still listed.
    factWait.delItem(o, MKEEP);
    trigger(o, nullptr);
  }
  factWait.changes = 0;
}

void Cv_CigiMgr::runConditionList() {
  std::vector<Cv_Base*> copy(conditionWait.items, conditionWait.items + conditionWait.nbElem());
  for (Cv_Base* o : copy) {
    if (conditionWait.indexOf(o) < 0 || o->disabled || waitsLater(o) || !isPoint(o)) continue;
    Cv_CycleRate* r = behaviourHooks.cycleRate ? behaviourHooks.cycleRate(o) : nullptr;
    if (!r || !r->cyclic) continue;
    // Mode 0 counts steps: with a rate of 3 the counter goes 1, 2, 3, and the condition is
    // evaluated on the third step, after which counting restarts at 0. Other modes ask `canCycle`.
    if (r->mode == 0) {
      if (r->counter < INT32_MAX) r->counter++;
      if (r->counter < r->rate) continue;
      r->counter = 0;
    } else if (!r->canCycle()) {
      continue;
    }
    const int met = o->cond();
    if (behaviourHooks.cycled) behaviourHooks.cycled(o);
    // An unmet condition leaves the point on the list, to be evaluated again when its rate next
    // allows.
    if (!met) continue;
    conditionWait.delItem(o, MKEEP);
    trigger(o, nullptr);
  }
}

// Runs the packets whose rate is due and fires waiting entry points. An entry point leaves the
// list as it fires; a packet stays as long as `tic` answers AGAIN.
void Cv_CigiMgr::runCycleList() {
  std::vector<Cv_Base*> copy(cycleWait.items, cycleWait.items + cycleWait.nbElem());
  for (Cv_Base* o : copy) {
    if (cycleWait.indexOf(o) < 0 || o->disabled || waitsLater(o)) continue;
    if (o->type == TT_EPoint) {
      cycleWait.delItem(o, MKEEP);
      trigger(o, nullptr);
      continue;
    }
    if (o->type != TT_CigiPkt) continue;
    Cv_CigiPkt* pkt = static_cast<Cv_CigiPkt*>(o);
    // The rate is asked before `everyStep` is looked at, so it keeps counting even for a packet
    // that runs regardless.
    const bool due = pkt->isDue() != 0;
    if (!due && !pkt->everyStep) continue;
    const int result = pkt->tic();
    if (pkt->trace) pkt->traceIt(2);
    pkt->rate.runs++;
    pkt->rate.timeBase = getCurrentTime();
    if (result != AGAIN) {
      // The end may turn the result into 2 (end mode 2 with nothing next).
      const int ended = pkt->deactivate(result);
      if ((result == QUIT || ended == QUIT) && network) network->stopFlag = 1;
      cycleWait.delItem(pkt, MKEEP);
    }
  }
}

// ---- events, flush, reset, stop ------------------------------------------------------------------

void Cv_CigiMgr::eventPass(const char* name, Event* source, int kind) {
  (void)kind;
  if (!name || !*name || !eventWait.nbElem()) return;
  // The waiting points receive a copy under the given name, so the source event keeps its own name
  // and stamp.
  Event* ev = source ? new Event(*source) : new Event();
  std::snprintf(ev->name, sizeof ev->name, "%s", name);
  ev->multi = 0;
  if (source) ev->value = source->value;
  ev->stamp = static_cast<float>(getCurrentTime());
  Timeline* timeline = cv_rtc ? cv_rtc->timeline : nullptr;
  std::vector<Cv_Base*> copy(eventWait.items, eventWait.items + eventWait.nbElem());
  for (Cv_Base* o : copy) {
    if (eventWait.indexOf(o) < 0 || o->disabled || !isPoint(o)) continue;
    const char* list = behaviourHooks.eventNames ? behaviourHooks.eventNames(o) : nullptr;
    // A point must pass both tests, the name list and then its own filter, before it is given the
    // event; one that fails either stays on the list.
    if (!listHasName(list, name)) continue;
    if (behaviourHooks.accepts && !behaviourHooks.accepts(o, ev)) continue;
    if (timeline) timeline->addNetworkEvent(ev, o);
    o->setEvent(ev);
    // Asked before firing: a repeating point keeps its place for the next event, while another is
    // removed first so that it can arm itself again from within the trigger.
    const bool repeats = cigiPointHooks.repeats && cigiPointHooks.repeats(o);
    if (!repeats) eventWait.delItem(o, MKEEP);
    trigger(o, ev);
  }
  ev->release();
}

// Does nothing when no packet is waiting to start. Otherwise the passes end when the activation
// list is empty, when `ig_mode` drops to 0 or at the pass limit, so engine stop cannot hang here.
void Cv_CigiMgr::flush() {
  if (!activation.nbElem()) return;
  std::printf("Closing CIGI connection - Flushing messages\n");
  for (int pass = 0; pass < kFlushPasses && ig_mode != 0; pass++) {
    setHeader(1);
    startActivated();
    sendBuffer();
    lastUpdate = getCurrentTime();
    procYield();
    if (!activation.nbElem()) break;
  }
}

void Cv_CigiMgr::reset() {
  for (int i = 0; i < items.nbElem(); i++) {
    Cv_CigiPkt* pkt = static_cast<Cv_CigiPkt*>(items[i]);
    if (pkt->disabled) continue;
    pkt->setDefault();
    pkt->setUserData(pkt->def ? pkt->def->iface : nullptr);
    if (pkt->trace) pkt->traceIt(1);
    pkt->reset(pkt->gEvent());
  }
}

void Cv_CigiMgr::dropTimers() {
  for (Cv_Timer* t : restoredTimers_) delete t;
  restoredTimers_.clear();
}

// Clears the six lists, then deletes the timers that `rebuild` made. Those timers are in
// `timeWait`, so the list has to be emptied before they go.
void Cv_CigiMgr::emptyLists() {
  activation.clear();
  cycleWait.clear();
  eventWait.clear();
  factWait.clear();
  conditionWait.clear();
  timeWait.clear();
  dropTimers();
}

// The STOP phase runs while points and lists still stand; the lists are then emptied before the
// points they refer to are deleted.
void Cv_CigiMgr::stop() {
  init(STOP, nullptr);
  emptyLists();
  points.clean(MDELETE);
  lastUpdate = getCurrentTime();
  listSecond = 0;
  started = 0;
}

void Cv_CigiMgr::removeFromWaitLists(Cv_Base* object) {
  if (!object) return;
  for (Array<Cv_Base>* list : {&activation, &cycleWait, &eventWait, &factWait, &conditionWait})
    list->delItem(object, MKEEP);
  // Walks backwards, so that removing a record does not shift the ones still to be visited. One
  // owner may have several records.
  for (int i = timeWait.nbElem() - 1; i >= 0; i--) {
    Cv_Timer* t = timeWait[i];
    if (t->owner != object) continue;
    timeWait.delItem(t, MKEEP);
    auto it = std::find(restoredTimers_.begin(), restoredTimers_.end(), t);
    if (it != restoredTimers_.end()) {
      restoredTimers_.erase(it);
      delete t;
    }
  }
}

// ---- wait lists ----------------------------------------------------------------------------------

namespace {

// Keeps an object at most once in a list; returns 0 for null or for one already there. The passes
// rely on this, as they remove a single entry before firing.
int addOnce(Array<Cv_Base>& list, Cv_Base* object) {
  if (!object || list.hasElem(object)) return 0;
  return list.addElem(object);
}

}  // namespace

int Cv_CigiMgr::addToCycleList(Cv_Base* o) {
  // The delay is renewed even if the object is already listed, so arming again also postpones it.
  if (o) o->waitNextCycle();
  return addOnce(cycleWait, o);
}

int Cv_CigiMgr::addToEventList(Cv_Base* o) {
  if (o) o->waitNextCycle();
  return addOnce(eventWait, o);
}

int Cv_CigiMgr::addToFactList(Cv_Base* o) {
  if (o) o->waitNextCycle();
  return addOnce(factWait, o);
}

int Cv_CigiMgr::addToConditionList(Cv_Base* o) {
  if (o) o->waitNextCycle();
  return addOnce(conditionWait, o);
}

int Cv_CigiMgr::addToActivationList(Cv_Base* o) { return addOnce(activation, o); }

int Cv_CigiMgr::addToTimeList(Cv_Timer* record) {
  if (!record) return 0;
  if (record->owner) record->owner->waitNextCycle();
  // A record already listed may have had its wake time changed, so the list is sorted again rather
  // than the record added twice. The stable sort keeps records with equal times in their order.
  if (timeWait.hasElem(record)) {
    std::stable_sort(timeWait.items, timeWait.items + timeWait.nbElem(),
                     [](const Cv_Timer* a, const Cv_Timer* b) { return a->wakeTime < b->wakeTime; });
    return 0;
  }
  for (int i = 0; i < timeWait.nbElem(); i++) {
    // Goes in before the first later record, so equal times keep arrival order: with 5, 8, 8 in
    // the list, a 6 goes in at index 1 and another 8 at the end.
    if (timeWait[i]->wakeTime > record->wakeTime) return timeWait.insertAt(i, record);
  }
  return timeWait.addElem(record);
}

// ---- snapshots -----------------------------------------------------------------------------------

int Cv_CigiMgr::snapshot(SnapshotStream* s) {
  if (!s || !s->putInt32(points.nbElem())) return 0;
  for (int i = 0; i < points.nbElem(); i++)
    if (!s->putInt32(points[i]->id) || !points[i]->snapshot(s)) return 0;
  if (!s->putInt32(items.nbElem())) return 0;
  for (int i = 0; i < items.nbElem(); i++)
    if (!items[i]->snapshot(s)) return 0;
  // The order event, fact, condition, cycle is shared with `RestoredIds::lists` and `rebuild`;
  // changing it in one place means changing it in all three. The activation list is not written.
  for (Array<Cv_Base>* list : {&eventWait, &factWait, &conditionWait, &cycleWait})
    if (!putIds(s, *list)) return 0;
  // Each time record with the id of the point it wakes, so that restore can make it again.
  if (!s->putInt32(timeWait.nbElem())) return 0;
  for (int i = 0; i < timeWait.nbElem(); i++) {
    Cv_Timer* t = timeWait[i];
    if (!s->putInt32(t->owner ? t->owner->id : 0) || !t->snapshot(s)) return 0;
  }
  return s->putDouble(lastUpdate) && s->putInt16(static_cast<int16_t>(listSecond));
}

// Needs the points and packets to exist already, in the same number, and the points with the same
// ids in the same order as when saved. They take their state as the stream is read; the wait lists
// and clocks are replaced only after the whole stream has been read.
int Cv_CigiMgr::restore(SnapshotStream* s) {
  if (!s) return 0;
  int32_t n = 0;
  if (!s->getInt32(&n) || n != points.nbElem()) return 0;
  for (int i = 0; i < points.nbElem(); i++) {
    int32_t pointId = 0;
    if (!s->getInt32(&pointId) || pointId != points[i]->id || !points[i]->restore(s)) return 0;
  }
  if (!s->getInt32(&n) || n != items.nbElem()) return 0;
  for (int i = 0; i < items.nbElem(); i++)
    if (!items[i]->restore(s)) return 0;
  RestoredIds* ids = new RestoredIds;
  int ok = 1;
  // The chain on `ok` stops reading at the first failure, and the single exit below then frees the
  // ids.
  for (std::vector<int32_t>& list : ids->lists) ok = ok && getIds(s, &list);
  int32_t timed = 0;
  ok = ok && s->getInt32(&timed) && timed >= 0 && timed <= 1000000;
  for (int32_t i = 0; ok && i < timed; i++) {
    int32_t ownerId = 0;
    Cv_Timer t;
    ok = s->getInt32(&ownerId) && t.restore(s);
    if (ok) ids->timed.emplace_back(ownerId, t);
  }
  double last = 0.0;
  int16_t second = 0;
  ok = ok && s->getDouble(&last) && s->getInt16(&second);
  if (!ok) {
    delete ids;
    return 0;
  }
  lastUpdate = last;
  listSecond = second;
  // The old entries are dropped here, and the lists stay empty until `rebuild` fills them from the
  // ids.
  emptyLists();
  delete restoredIds_;
  restoredIds_ = ids;
  return 1;
}

// Does nothing unless a `restore` has succeeded since the last call, and uses its ids up.
void Cv_CigiMgr::rebuild() {
  if (!restoredIds_) return;
  Array<Cv_Base>* lists[4] = {&eventWait, &factWait, &conditionWait, &cycleWait};
  for (int k = 0; k < 4; k++) {
    for (int32_t objectId : restoredIds_->lists[k]) {
      // An id that names no point or packet leaves no entry.
      if (Cv_Base* o = findObject(objectId)) addOnce(*lists[k], o);
    }
  }
  for (const auto& entry : restoredIds_->timed) {
    Cv_Base* owner = findObject(entry.first);
    if (!owner) continue;
    Cv_Timer* t = new Cv_Timer(owner);
    t->word = entry.second.word;
    t->wakeTime = entry.second.wakeTime;
    // Registered as the manager's own, so that it is deleted once it fires, is removed or the
    // lists are emptied. Appending is enough to keep the time order, because the records were
    // saved in that order.
    restoredTimers_.push_back(t);
    timeWait.addElem(t);
  }
  delete restoredIds_;
  restoredIds_ = nullptr;
}

// ---- dump ----------------------------------------------------------------------------------------

void Cv_CigiMgr::dump(FILE* stream) {
  FILE* out = stream ? stream : logFile;
  if (!out) return;
  std::fprintf(out, "*** CIGI Manager (Packet=%d)\n", items.nbElem());
  struct List {
    const char* head;
    const char* none;
    Array<Cv_Base>* objects;
  };
  const List lists[] = {{"  Event Wait List (%d)\n", "  No Event List\n", &eventWait},
                        {"  Fact Wait List (%d)\n", "  No Fact List\n", &factWait},
                        {"  Time Wait List (%d)\n", "  No Time List\n", nullptr},
                        {"  Condition Wait List (%d)\n", "  No Condition List\n", &conditionWait},
                        {"  Cycle Wait List (%d)\n", "  No Cycle List\n", &cycleWait}};
  for (const List& l : lists) {
    // A null `objects` marks the time list, which holds timer records and not objects; for it the
    // owner of each record is dumped.
    const int n = l.objects ? l.objects->nbElem() : timeWait.nbElem();
    if (!n) {
      std::fputs(l.none, out);
      continue;
    }
    std::fprintf(out, l.head, n);
    for (int i = 0; i < n; i++) {
      Cv_Base* o = l.objects ? (*l.objects)[i] : timeWait[i]->owner;
      if (o) o->dump(out);
    }
  }
}
