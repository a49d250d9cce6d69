// The runtime federation items and their manager: the build from the generated table, the
// items' users and object references, the start and cycle of publishing items, the instances
// the generated federate code reports, and what the GUI sends for an item.
#include "engine/networks/hla/cv_feditems.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/strings.h"
#include "core/type_codes.h"
#include "dbobj/interface_set.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_scenario.h"
#include "engine/kernel/engine_clock.h"
#include "engine/kernel/engine_services.h"
#include "engine/kernel/rtc.h"
#include "engine/kernel/snapshot_stream.h"
#include "engine/networks/cv_network.h"
#include "link/link_attach.h"
#include "link/link_state.h"
#include "link/ring_records.h"
#include "link/shared_word.h"
#include "networks/networks.h"

namespace {

constexpr int kWatchFedItems = 1025;   // the monitor's code while it watches federation items
constexpr int kTraceKind = 10;
constexpr int kTraceDomain = 8;
constexpr char kObjectRoot[] = "HLAobjectRoot.";

// An item with no scenario of its own falls back to the current one. The result can still be null,
// so the callers test it before they look up entities.
Cv_Scenario* scenarioOf(const Cv_Base* o) { return o->scenario ? o->scenario : cvCurrentScenario; }

// The engine is starting, running or paused: what the federation reports applies at once.
bool engineRuns() {
  // Without a control block the engine counts as not running, so reports from the federation are
  // put on the pending lists instead of being applied.
  if (!rtc_shm) return false;
  const int32_t state = wordLoad(&rtc_shm->sim_mode);
  return state == RTC_Starting || state == RTC_Started || state == RTC_Paused;
}

// A name from generated code as a record keeps it (at most 79 characters).
Cv_FedMgr::Pending pendingRecord(int classHandle, int instanceHandle, const char* name) {
  Cv_FedMgr::Pending r{};
  r.classHandle = classHandle;
  r.instanceHandle = instanceHandle;
  // snprintf cuts a long name and still ends it with a zero. A null name is stored as empty text.
  std::snprintf(r.name, sizeof r.name, "%s", name ? name : "");
  return r;
}

// Whether a comma-separated list holds the name (fields compared without regard to case).
bool listsName(const std::string& list, const char* name) {
  if (!name || !*name) return false;
  const size_t n = std::strlen(name);
  size_t start = 0;
  // The bound includes list.size(), so the last field, even an empty one after a closing comma, is
  // still visited. For "Fire,other" and "fire" the first field runs from 0 to 4, has the wanted
  // length 4 and matches. "fired" has length 5 and does not. Blanks around a comma are not trimmed
  // and count towards the length.
  while (start <= list.size()) {
    size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    if (end - start == n && strCompareNoCase(list.c_str() + start, name, n) == 0) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

// ---- the item ------------------------------------------------------------------------------------

template class Cv_NetItem<FedItem>;

Cv_FedItem::Cv_FedItem(int newId)
    : Cv_NetItem<FedItem>(newId, TT_FedItem, {kWatchFedItems, kTraceKind, kTraceDomain}) {}

Cv_FedItem::~Cv_FedItem() { users.clear(); }

int Cv_FedItem::isName(const char* text) { return text && std::strcmp(getName(), text) == 0 ? 1 : 0; }

void Cv_FedItem::activated(Cv_Base* caller) {
  (void)caller;
  if (firstActivation) {
    traceIt(1);
    firstActivation = 0;
  }
}

void Cv_FedItem::traceRef(const char* name, int value, int handle) {
  // References change whether or not anybody watches them; without a runtime, or while it cannot
  // monitor, no trace record is made.
  if (!cv_rtc || !cv_rtc->canMonitor()) return;
  char number[16];
  std::snprintf(number, sizeof number, "%d", handle);
  rtMonitor.push(static_cast<float>(getCurrentTime()), kTraceKind, kTraceDomain, "",
                 name ? name : "", "", "", getName(), value, number);
}

// ---- users ---------------------------------------------------------------------------------------

void Cv_FedItem::postUser(Cv_Entity* user, int delta) {
  // Layout the GUI side reads: bytes 0 to 3 zero, 4 to 7 the delta, 8 to 87 the entity's name, 88
  // to 167 the item's name. The payload is cleared first so that the bytes behind short names are
  // zero and not leftovers of the stack.
  EvtData payload;
  std::memset(&payload, 0, sizeof payload);
  const int32_t words[2] = {0, delta};
  std::memcpy(payload.raw, words, sizeof words);
  const char* who = user->getName();
  std::snprintf(reinterpret_cast<char*>(payload.raw) + 8, 80, "%s", who ? who : "");
  std::snprintf(reinterpret_cast<char*>(payload.raw) + 88, 80, "%s", getName());
  simEvents.push("_FedUsedBy", "", &payload, 0, 0);
}

void Cv_FedItem::add(Cv_Entity* user) {
  if (!user) {
    char title[100];
    std::snprintf(title, sizeof title, "FedItem %s", getName());
    rtcInform(title, "Cv_FedItem::add(null)!");
    return;
  }
  // UNIQ keeps a single entry per entity, but the post below goes out regardless: adding the same
  // entity twice leaves one user and sends +1 twice.
  users.addElem(user, UNIQ);
  postUser(user, 1);
}

void Cv_FedItem::del(Cv_Entity* user) {
  if (!user) {
    char title[100];
    std::snprintf(title, sizeof title, "FedItem %s", getName());
    rtcInform(title, "Cv_FedItem::del(null)!");
    return;
  }
  // MKEEP takes the entry out of the list and leaves the entity itself alone, since the item does
  // not own its users. The -1 is posted even when the entity was not listed.
  users.delItem(user, MKEEP);
  postUser(user, -1);
}

void Cv_FedItem::postUsedBy() {
  // The list is rebuilt from the definition, so a user added at run time that the definition does
  // not pair drops out here, and no -1 is posted for it. Without a definition or scenario the list
  // stays empty.
  users.clear();
  Cv_Scenario* scen = scenarioOf(this);
  if (!def || !scen) return;
  for (const FedItem::PairedObject& p : def->pairedObjects) {
    // A pair whose state is 0 is not in use. With pairs (5,1), (6,0) and (77,1) and no entity 77
    // in the scenario, just entity 5 is added.
    if (!p.state) continue;
    if (Cv_Entity* e = scen->entities.findById(p.id)) add(e);
  }
}

Cv_Entity* Cv_FedItem::findExternal(const char* name) {
  if (!name || !*name) return nullptr;
  // The item's own users come first and need no pairing in the database, so an entity that was
  // added at run time is found by name too.
  for (int i = 0; i < users.nbElem(); i++) {
    const char* n = users[i]->getName();
    if (n && std::strcmp(n, name) == 0) return users[i];
  }
  Cv_Scenario* scen = scenarioOf(this);
  // An entity known to the scenario alone is not enough: the loop below must also find its id
  // among the pairs of some item. The pair's state is not looked at there, so an entity paired but
  // not in use is still returned.
  Cv_Entity* e = scen ? scen->entities.findByName(name) : nullptr;
  Networks* all = network ? network->db : nullptr;
  if (!e || !all) return nullptr;
  // Marked for federation: a federation item of the database pairs it.
  for (int i = 0; i < all->hla.items.nbElem(); i++)
    for (const FedItem::PairedObject& p : all->hla.item(i)->pairedObjects)
      if (p.id == e->id) return e;
  return nullptr;
}

// ---- object references and class handles --------------------------------------------------------

void Cv_FedItem::setRef(int handle, const char* name) {
  if (def) def->setRefName(handle, name);
  // The trace is sent even when the item has no definition to store the reference in.
  traceRef(name, 1, handle);
}

int Cv_FedItem::remove(int handle) {
  FedItem::ObjectRef* r = def ? def->findRef(handle) : nullptr;
  if (!r) return 0;
  // The name is copied because r points into the definition's references, and removeRef() ends the
  // entry it points to before the trace needs the text.
  const std::string name = r->name;
  def->removeRef(handle);
  traceRef(name.c_str(), -1, handle);
  return 1;
}

void Cv_FedItem::traceRefs() {
  if (!def) return;
  for (const FedItem::ObjectRef& r : def->refs) traceRef(r.name.c_str(), 1, r.id);
}

void Cv_FedItem::addHdl(int classHandle) {
  if (classHandle && !hasHdl(classHandle)) handles.push_back(classHandle);
}

int Cv_FedItem::hasHdl(int classHandle) const {
  return std::find(handles.begin(), handles.end(), classHandle) != handles.end() ? 1 : 0;
}

// ---- the manager: build and passes --------------------------------------------------------------

int Cv_FedMgr::build(Cv_Network* net, Networks* definitions) {
  // With federation switched off in the database the generated table is not even read. The return
  // value is the number of items the manager already holds.
  if (definitions && definitions->hla.hlaOff) return items.nbElem();
  const FedTbl* table = net ? net->getFederateTbl() : nullptr;
  // The table has no length: it ends at the first row whose valid field is 0. A null table gives
  // no pass at all.
  for (int i = 0; table && table[i].valid; i++) {
    Cv_FedItem* item = net->createFederate(table[i].id);
    if (!item) continue;
    item->id = table[i].id;
    char name[81];
    // The copy is bounded by the size of the row's field, because a name may fill that field
    // without a closing zero.
    copyFieldText(name, sizeof name, table[i].name, sizeof table[i].name);
    FedItem* d = definitions ? static_cast<FedItem*>(definitions->findByName(TT_FedItem, name)) : nullptr;
    if (d) {
      item->takeDefinition(d, net);
    } else {
      // An item without a definition stays in the list with def null, which is why the other
      // methods test def before using it. takeDefinition() is not called on this path, so the
      // network is set by hand.
      item->network = net;
      char text[128];
      std::snprintf(text, sizeof text, "Cannot build Federate (%s)!\n", name);
      rtcInform("HLA", text);
    }
    // The test keeps an item single in the list if it is already there when the row is finished.
    if (!items.hasElem(item)) items.addElem(item);
  }
  return items.nbElem();
}

void Cv_FedMgr::init(int phase, MData* data) {
  Cv_NetObjectMgr::init(phase, data);
  // The pending records are replayed after the items have had their own pass. A CLEAN pass, or one
  // in a state that does not run, leaves them waiting for a later pass.
  if (phase == CLEAN || !engineRuns()) return;
  // Each record once: an applied record leaves its list, the others stay as they were. The
  // lists are taken first, so nothing applied now can add to them.
  for (int publishing = 0; publishing < 2; publishing++) {
    std::vector<Pending>& list = publishing ? pendingPublications : pendingDiscoveries;
    std::vector<Pending> waiting;
    waiting.swap(list);
    std::vector<Pending> kept;
    for (const Pending& r : waiting)
      if (!apply(publishing, r)) kept.push_back(r);
    // Records that reached nobody go ahead of whatever arrived in the list meanwhile, so the order
    // of arrival is kept for the next replay.
    kept.insert(kept.end(), list.begin(), list.end());
    list.swap(kept);
  }
}

void Cv_FedMgr::reset() {
  for (int i = 0; i < items.nbElem(); i++) {
    Cv_FedItem* item = static_cast<Cv_FedItem*>(items[i]);
    if (item->disabled) continue;
    item->reset(item->gEvent());
    // The users are posted after the item's own reset, so the GUI gets the list as the definition
    // gives it for the new run.
    item->postUsedBy();
    item->ent_idx = item->hdl_idx = 0;
  }
}

void Cv_FedMgr::update(Cv_Network* net) {
  // Items are taken from the front until the list is empty, so one that is put on it by an init()
  // below is still handled in this same update.
  while (activation.nbElem()) {
    Cv_FedItem* item = static_cast<Cv_FedItem*>(activation.take(0));
    if (!item || item->disabled) continue;
    // Direction 0 is a publishing item, and it alone is placed on the event and cycle lists here.
    // An item of another direction just gets its init() below.
    if (item->def && item->def->direction == 0) {
      if (!item->def->eventName.empty() && !eventWait.hasElem(item)) eventWait.addElem(item);
      const float period = item->def->rate.period;
      // A negative period means no cycle. Otherwise it is rounded to whole ticks and raised to at
      // least one: 0.2 rounds to 0 and becomes 1, 2.5 becomes 3.
      const int ticks = period < 0 ? RATE_NOT_CYCLIC : std::max(1, static_cast<int>(std::lround(period)));
      item->rate.reset(ticks, item->def->rate.mode, 1);
      item->rate.counter = 0;
      if (item->rate.cyclic && !cycleWait.hasElem(item)) cycleWait.addElem(item);
    }
    item->init(INIT, nullptr);
  }
  // The cycle runs after the activations, so an item activated in this update can already have its
  // first turn in it.
  runDueCycle<Cv_FedItem>(cycleWait, net);
}

void Cv_FedMgr::stop() {
  // The STOP pass comes first, while the lists are still filled; they are emptied afterwards so
  // that no item is scheduled into the next run.
  init(STOP, nullptr);
  cycleWait.clear();
  eventWait.clear();
  activation.clear();
}

void Cv_FedMgr::entityRemoved(Cv_Entity* entity) {
  Cv_NetObjectMgr::entityRemoved(entity);
  // The generated code posts what it takes out; what it left would point at a gone entity.
  forget(entity);
}

void Cv_FedMgr::forget(Cv_Entity* entity) {
  for (int i = 0; i < items.nbElem(); i++) {
    Cv_FedItem* item = static_cast<Cv_FedItem*>(items[i]);
    // Nothing is posted here, unlike in del(): this drops the pointers and tells the GUI nothing.
    item->users.delItem(entity, MKEEP);
    if (item->entity == entity) item->entity = nullptr;
  }
}

Cv_FedItem* Cv_FedMgr::findById(int itemId) {
  for (int i = 0; i < items.nbElem(); i++)
    if (items[i]->id == itemId) return static_cast<Cv_FedItem*>(items[i]);
  return nullptr;
}

Cv_FedItem* Cv_FedMgr::find(const char* name) {
  return static_cast<Cv_FedItem*>(Cv_NetObjectMgr::find(name));
}

Array<Cv_FedItem>* Cv_FedMgr::itemsOf(int direction) {
  // The result is a member list that each call refills, so a caller must finish with one direction
  // before asking for another. Disabled items are included.
  direction_.clear();
  for (int i = 0; i < items.nbElem(); i++) {
    Cv_FedItem* item = static_cast<Cv_FedItem*>(items[i]);
    if (item->def && item->def->direction == direction) direction_.addElem(item);
  }
  return &direction_;
}

int Cv_FedMgr::dispatch(Event* event, const char* name) {
  Timeline* timeline = cv_rtc ? cv_rtc->timeline : nullptr;
  // The listeners are collected before the first one reacts, so a reaction that changes the item
  // list or an event name cannot disturb this search.
  std::vector<Cv_FedItem*> listening;
  for (int i = 0; i < items.nbElem(); i++) {
    Cv_FedItem* item = static_cast<Cv_FedItem*>(items[i]);
    if (!item->disabled && item->def && listsName(item->def->eventName, name)) listening.push_back(item);
  }
  for (Cv_FedItem* item : listening) {
    if (timeline) timeline->addNetworkEvent(event, item);
    item->react(event);
  }
  return static_cast<int>(listening.size());
}

// ---- the manager: what generated federate code reports -----------------------------------------

int Cv_FedMgr::apply(int publishing, const Pending& r) {
  int reached = 0;
  for (int i = 0; i < items.nbElem(); i++) {
    Cv_FedItem* item = static_cast<Cv_FedItem*>(items[i]);
    const FedItem* d = item->def;
    // Reports concern items of kind 0 that answer for the class: publishers (direction 0) for a
    // publication, subscribers (direction 1) for a discovery.
    if (!d || d->kind != 0 || d->direction != (publishing ? 0 : 1) || !item->hasHdl(r.classHandle))
      continue;
    item->setRef(r.instanceHandle, r.name);
    reached++;
    // A discovered instance belongs to the first matching subscriber, while a publication goes on
    // to each matching publisher. A result of 0 tells init() to keep the record pending.
    if (!publishing) break;
  }
  return reached;
}

void Cv_FedMgr::publish(int classHandle, int instanceHandle, const char* name) {
  const Pending r = pendingRecord(classHandle, instanceHandle, name);
  // While the engine runs, the result of apply() is not used, so a report that no item answers for
  // is dropped and not queued.
  if (engineRuns())
    apply(1, r);
  else
    pendingPublications.push_back(r);
}

void Cv_FedMgr::discover(int classHandle, int instanceHandle, const char* name) {
  std::string bare = name ? name : "";
  const size_t at = bare.find(kObjectRoot);
  // sizeof counts the closing zero, hence the -1: 14 characters go, and "HLAobjectRoot.Tank.T1"
  // becomes "Tank.T1". One occurrence is removed, wherever it stands in the name.
  if (at != std::string::npos) bare.erase(at, sizeof kObjectRoot - 1);
  // The record is made after the root is taken out, so the root does not use up any of the 79
  // characters.
  const Pending r = pendingRecord(classHandle, instanceHandle, bare.c_str());
  if (engineRuns())
    apply(0, r);
  else
    pendingDiscoveries.push_back(r);
}

void Cv_FedMgr::remove(int instanceHandle) {
  // There is no early exit, because a published instance may be referenced by several items.
  for (int i = 0; i < items.nbElem(); i++) static_cast<Cv_FedItem*>(items[i])->remove(instanceHandle);
}

Cv_FedItem* Cv_FedMgr::cached(int itemId) {
  if (itemId == cachedId_) return cachedItem_;
  cachedItem_ = findById(itemId);
  // A failed search stores -1 and not the id asked for, so the same id is searched again next time
  // and is found once such an item exists.
  cachedId_ = cachedItem_ ? itemId : -1;
  return cachedItem_;
}

int Cv_FedMgr::subscribe(int itemId, int entry, void* value) {
  Cv_FedItem* item = cached(itemId);
  return item ? item->subscribe(entry, value) : 0;
}

int Cv_FedMgr::focusOn(int itemId, int entry, void* object) {
  Cv_FedItem* item = cached(itemId);
  return item ? item->focusOn(entry, object) : 0;
}

void Cv_FedMgr::start() {
  for (int i = 0; i < items.nbElem(); i++)
    if (!items[i]->disabled) static_cast<Cv_FedItem*>(items[i])->start();
}

// ---- the manager: the GUI ------------------------------------------------------------------------

int Cv_FedMgr::guiUpdate(const IfcMessage* first, RtInterface* ring) {
  if (!first || !ring) return 0;
  char name[81];
  copyFieldText(name, sizeof name, first->name, sizeof first->name);
  Cv_FedItem* item = find(name);
  // Returning before the first pop leaves the rest of the message in the ring for the caller.
  if (!item) return 0;
  // The set lives for this call alone and is deleted after setUserData(), so an item that needs
  // the values later must copy them.
  UsrInterface* set = new UsrInterface(item->def, item->getName());
  // The message ends at a record of code 0, or when the ring has run empty.
  while (const IfcMessage* m = ring->pop()) {
    if (m->code == 0) break;
    char text[81], value[81], group[81];
    copyFieldText(text, sizeof text, m->name, sizeof m->name);
    copyFieldText(value, sizeof value, m->value, sizeof m->value);
    copyFieldText(group, sizeof group, m->extra, sizeof m->extra);
    if (m->code == 82) {
      Cv_Scenario* scen = scenarioOf(item);
      // An unknown name, or no scenario, sets the item's entity to null and does not keep the
      // previous one.
      item->entity = scen ? scen->entities.findByName(text) : nullptr;
    } else if (m->code == 84) {
      CInterface* cls = set->get(group);
      // The group found is used only if its name is exactly the one sent; otherwise a new group is
      // added to the set.
      if (!cls || std::strcmp(cls->name, group) != 0) {
        cls = new CInterface(group);
        set->add(cls);
      }
      // The record's value field carries the variable's name and its name field the value: ("12",
      // "speed", "Track") becomes speed = 12 in group Track.
      cls->addVariable(value, text);
    }
  }
  item->setUserData(set);
  delete set;
  return 1;
}

int Cv_FedMgr::select(const char* name) {
  Cv_FedItem* item = find(name);
  if (!item) return 0;
  item->postUsedBy();
  item->traceRefs();
  return 1;
}

// ---- the GUI's command, for the scenario's command handler ---------------------------------------

int rtcNetworkSelectFedItem(const char* name) {
  return cv_rtc && cv_rtc->networks ? cv_rtc->networks->feditems.select(name) : 0;
}
