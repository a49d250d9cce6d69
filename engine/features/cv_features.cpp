/*
 * Wraps the map managers of a scenario's feature set in runtime objects that can be activated,
 * reset, saved and restored, and serves look-ups, creations, removals and GUI events on the
 * features. The set is handed in by attach(), which has to come first: without it most calls do
 * nothing. activate() then adds missing managers and makes the wrappers, while startAll() and
 * stopAll() bracket a run. A restore works in two stages: each wrapper reads its record aside, and
 * the items are swapped in once all the records have been read.
 */
#include "engine/features/cv_features.h"

#include <cstring>

#include "core/log_file.h"
#include "core/type_codes.h"
#include "database/text_fields.h"
#include "dbobj/services.h"
#include "engine/kernel/snapshot_stream.h"
#include "link/link_state.h"
#include "link/ring_records.h"
#include "mapfeatures/feature_zone.h"
#include "mapfeatures/search_ptn.h"

namespace {

// One hook for the whole process, shared by all Cv_Features objects. While it is null, createItem
// reports through kernelReport instead.
Cv_Features::InformFn g_inform = nullptr;
void* g_informUser = nullptr;

// The kinds every engine scenario holds a manager of, found or not in the export.
const char* const kEngineKinds[] = {"Points", "Paths", "Trajectories", "Special_Zones",
                                    "Search_Patterns"};

// Null for a manager that is not a map manager, and for a null one; callers use this to pass over
// them.
MapFeatureMgr* asMap(FeatureMgr* m) { return dynamic_cast<MapFeatureMgr*>(m); }

// The name of a payload, terminated whatever the sender put in its 80 bytes.
void payloadName(const FeaturePayload& p, char out[80]) {
  copyFieldText(out, 80, p.name, (int)sizeof p.name);
}

void restoreLog(const char* manager, const char* what) {
  if (!logFile) return;
  std::fprintf(logFile, "Restore: the features of %s are refused (%s)\n", manager, what);
  std::fflush(logFile);
}

}  // namespace

// ---- Cv_FeatureItems ---------------------------------------------------------------------------

Cv_FeatureItems::Cv_FeatureItems(MapFeatureMgr* m) : Cv_Base(m ? m->kindId : 0, TT_Feature), manager(m) {
  // What a restore has read belongs to this list until applyRestored hands it to the manager.
  pending.mode = MDELETE;
}

int Cv_FeatureItems::init(int, MData*) { return 0; }

// Puts four things on the stream, in the order restore reads them: manager name, the items as one
// text block, the item count, and one run mark per item. The text goes through a temporary file
// because writeBody writes to a FILE.
int Cv_FeatureItems::snapshot(SnapshotStream* stream) {
  if (!stream || !manager) return 0;
  // The records as the runtime export holds them, after the kind and database versions.
  FILE* f = std::tmpfile();
  if (!f) return 0;
  std::fprintf(f, "%d\n%d\n%d\n%d\n", kFeatureFormatVersion, kFeatureDbVersion,
               manager->flagsWord(), manager->items.nbElem());
  int ok = 1;
  for (int i = 0; ok && i < manager->items.nbElem(); i++) ok = manager->item(i)->writeBody(f);
  std::string block;
  const long size = std::ftell(f);
  // ftell answers -1 on failure, and ferror catches a failed write of the header or an item.
  ok = ok && size >= 0 && !std::ferror(f);
  if (ok) {
    block.assign(static_cast<size_t>(size), '\0');
    std::rewind(f);
    ok = size == 0 || std::fread(&block[0], 1, block.size(), f) == block.size();
  }
  std::fclose(f);
  ok = ok && stream->putString(manager->name) && stream->putBlock(block) &&
       stream->putInt32(manager->items.nbElem());
  for (int i = 0; ok && i < manager->items.nbElem(); i++) ok = stream->putInt32(manager->item(i)->runMark());
  // The hook runs only after everything is on the stream.
  if (ok) init(SNAPSHOT, nullptr);
  return ok;
}

// First stage: the manager's items are left alone and the result waits in pending, marks and
// pendingFlags. Any refusal returns 0 with nothing pending.
int Cv_FeatureItems::restore(SnapshotStream* stream) {
  dropRestored();
  if (!stream || !manager) return 0;
  char stored[80];
  std::string block;
  int32_t n = 0;
  if (!stream->getString(stored, sizeof stored) || !stream->getBlock(&block) || !stream->getInt32(&n)) {
    restoreLog(manager->name, "record cut short");
    return 0;
  }
  // Wrappers read their records by position in the stream, so a differing name means that the
  // managers stand in another order than at the snapshot.
  if (std::strcmp(stored, manager->name) != 0) {
    restoreLog(manager->name, "the record is another manager's");
    return 0;
  }
  // Checked before the loop, which a damaged count would otherwise drive.
  if (n < 0 || n > kFeatureMaxRecords) {
    restoreLog(manager->name, "item count out of range");
    return 0;
  }
  std::vector<int32_t> readMarks;
  for (int32_t i = 0; i < n; i++) {
    int32_t mark = 0;
    if (!stream->getInt32(&mark)) {
      restoreLog(manager->name, "run marks cut short");
      return 0;
    }
    readMarks.push_back(mark);
  }
  FILE* f = std::tmpfile();
  if (!f) return 0;
  int ok = block.empty() || std::fwrite(block.data(), 1, block.size(), f) == block.size();
  std::rewind(f);
  int K = 0, D = 0;
  // Only the two version lines are read here; readRecords needs them as arguments and goes on from
  // the line after them.
  ok = ok && textScanLine(f, 1, "%d", &K) == 1 && textScanLine(f, 1, "%d", &D) == 1;
  // readRecords sets the manager's flags word when it reads the whole record: keep the
  // present one until the record is taken.
  const int32_t flagsBefore = manager->flags;
  ok = ok && manager->readRecords(f, K, D, 1, pending, "Restore");
  std::fclose(f);
  pendingFlags = manager->flags;
  manager->flags = flagsBefore;
  // Marks and items are paired by index in applyRestored, so their counts have to agree.
  if (!ok || pending.nbElem() != n) {
    restoreLog(manager->name, ok ? "the run marks do not match the items" : "records malformed");
    dropRestored();
    return 0;
  }
  marks = readMarks;
  hasPending = true;
  init(RESTORE, nullptr);
  return 1;
}

// Second stage, called once every wrapper has read its record. Does nothing when no record is
// pending.
void Cv_FeatureItems::applyRestored() {
  if (!hasPending || !manager) return;
  // The present items stay alive aside: plans and the GUI's current feature may point at them.
  while (manager->items.nbElem() > 0) {
    MapFeature* old = manager->item(0);
    old->live = 0;
    manager->takenOut.addElem(manager->items.take(0));
  }
  for (int i = 0; i < pending.nbElem(); i++) {
    Feature* item = pending.get(i);
    manager->add(item);
    // Only the low 16 bits come from the mark: flags 0x30001 with mark 0x0005 become 0x30005.
    // Written after add(), so that the mark has the last word on them.
    item->flags = (item->flags & ~0xffff) | (marks[static_cast<size_t>(i)] & 0xffff);
  }
  // The manager holds these items now, so pending must let go of them without deleting them.
  pending.clear();
  manager->flags = pendingFlags;
  marks.clear();
  hasPending = false;
}

void Cv_FeatureItems::dropRestored() {
  pending.clean(MDELETE);
  marks.clear();
  hasPending = false;
}

// Relinks before calling the hook, so that the hook meets linked items.
int Cv_FeatureItems::rebuild() {
  if (manager) manager->relinkItems();
  init(REBUILD, nullptr);
  return 1;
}

// ---- Cv_Features -------------------------------------------------------------------------------

Cv_Features::Cv_Features() { objects.mode = MDELETE; }

Cv_Features::~Cv_Features() { clear(); }

void Cv_Features::setInform(InformFn fn, void* user) {
  g_inform = fn;
  g_informUser = user;
}

// Managers already in the set get the ring here; those that build() adds later get it when they
// are made.
void Cv_Features::attach(ScnFeatures* set, RtEvents* ring) {
  db = set;
  events = ring;
  if (!db) return;
  db->eventSink = ring;
  for (int i = 0; i < db->managers.nbElem(); i++) db->managers.get(i)->eventSink = ring;
}

void Cv_Features::build() {
  if (!db) return;
  for (const char* kind : kEngineKinds) {
    if (db->findMgr(kind)) continue;
    MapFeatureMgr* m = createFeature(kind, db->database, events);
    m->bind(db->database, db->scenario, events);
    db->managers.addElem(m);
  }
}

// May be called again: a manager that already has a wrapper is skipped, since a second one would
// put its items in the snapshot twice. The last loop activates old and new wrappers alike.
void Cv_Features::activate(Event* ev, Cv_Scenario* scen) {
  build();
  if (db) {
    for (int i = 0; i < db->managers.nbElem(); i++) {
      MapFeatureMgr* m = asMap(db->managers.get(i));
      if (!m) continue;
      bool held = false;
      for (int k = 0; k < objects.nbElem() && !held; k++)
        held = static_cast<Cv_FeatureItems*>(objects.get(k))->manager == m;
      if (held) continue;
      Cv_FeatureItems* o = new Cv_FeatureItems(m);
      o->scenario = scen;
      objects.addElem(o);
    }
  }
  for (int i = 0; i < objects.nbElem(); i++) objects.get(i)->activate(ev, nullptr);
}

void Cv_Features::restartAll() {
  for (int i = 0; i < objects.nbElem(); i++) objects.get(i)->reset(nullptr);
}

// The count leads the stream, and the wrappers follow in list order; restore relies on both.
int Cv_Features::snapshot(SnapshotStream* stream) {
  if (!stream || !stream->putInt32(objects.nbElem())) return 0;
  for (int i = 0; i < objects.nbElem(); i++)
    if (!objects.get(i)->snapshot(stream)) return 0;
  return 1;
}

int Cv_Features::restore(SnapshotStream* stream) {
  int32_t n = 0;
  if (!stream || !stream->getInt32(&n)) return 0;
  if (n != objects.nbElem()) {
    restoreLog("the scenario", "another number of feature managers");
    return 0;
  }
  int ok = 1;
  for (int i = 0; ok && i < n; i++) ok = objects.get(i)->restore(stream);
  // All or nothing: if the third of five records fails, the two already read are dropped too, and
  // no manager changes its items.
  for (int i = 0; i < n; i++) {
    Cv_FeatureItems* o = static_cast<Cv_FeatureItems*>(objects.get(i));
    if (ok) o->applyRestored(); else o->dropRestored();
  }
  if (!ok) return 0;
  // The look-ups' pointers follow the items read.
  lastItem = nullptr;
  if (current) {
    Feature* was = current;
    // The old item is still alive in its manager's takenOut, so its name can be read. The
    // selection moves to the restored item of that name, or to none.
    current = was->manager && was->name ? findItem(was->manager->kindId, was->name) : nullptr;
  }
  return 1;
}

void Cv_Features::rebuild() {
  for (int i = 0; i < objects.nbElem(); i++) objects.get(i)->rebuild();
}

void Cv_Features::clear() { objects.clean(MDELETE); }

// The first match wins, in manager order and then item order.
BaseItem* Cv_Features::askAll(int value) {
  if (!db) return nullptr;
  for (int i = 0; i < db->managers.nbElem(); i++) {
    FeatureMgr* m = db->managers.get(i);
    for (int k = 0; k < m->items.nbElem(); k++)
      if (BaseItem* hit = m->items.get(k)->matchOnlyId(value)) return hit;
  }
  return nullptr;
}

void Cv_Features::startAll() {
  // Lets the missing-manager message of createItem appear once more in each run.
  warned = 0;
  if (!db) return;
  for (int i = 0; i < db->managers.nbElem(); i++) {
    if (MapFeatureMgr* m = asMap(db->managers.get(i))) {
      m->relinkItems();
      m->start();
    }
  }
}

void Cv_Features::stopAll() {
  if (!db) return;
  for (int i = 0; i < db->managers.nbElem(); i++)
    if (MapFeatureMgr* m = asMap(db->managers.get(i))) m->stop();
  // The current feature may have been an item of the run, deleted by the stop: compared by
  // address only.
  if (current && !holds(current)) current = nullptr;
  lastItem = nullptr;
}

bool Cv_Features::holds(const Feature* item) const {
  if (!db) return false;
  for (int i = 0; i < db->managers.nbElem(); i++)
    if (db->managers.get(i)->items.hasElem(item)) return true;
  return false;
}

void Cv_Features::relinkItems() {
  if (!db) return;
  for (int i = 0; i < db->managers.nbElem(); i++)
    if (MapFeatureMgr* m = asMap(db->managers.get(i))) m->relinkItems();
}

// Each known type has its own update call, hence the casts; an item of another type is passed
// over.
void Cv_Features::notify(int kind) {
  MapFeatureMgr* m = manager(kind);
  if (!m) return;
  for (int i = 0; i < m->items.nbElem(); i++) {
    MapFeature* f = m->item(i);
    if (LocPoint* p = dynamic_cast<LocPoint*>(f)) p->notify(FU_Display);
    else if (PathRep* path = dynamic_cast<PathRep*>(f)) path->notify(FU_Display);
    else if (TrajRep* t = dynamic_cast<TrajRep*>(f)) t->notify(FU_Display);
    else if (SearchPtn* ptn = dynamic_cast<SearchPtn*>(f)) ptn->sendUpdate(FU_Display);
  }
}

void Cv_Features::notifyAll() {
  if (!db) return;
  for (int i = 0; i < db->managers.nbElem(); i++) notify(db->managers.get(i)->kindId);
}

void Cv_Features::draw(OpenGlLib* context) {
  if (!db || !context) return;
  // Managers are drawn from last to first, so the first one's items come last, over the others
  // where drawing order decides.
  for (int i = db->managers.nbElem() - 1; i >= 0; i--) {
    MapFeatureMgr* m = asMap(db->managers.get(i));
    if (!m || !m->shown) continue;
    for (int k = 0; k < m->items.nbElem(); k++) m->items.get(k)->draw(context);
  }
}

MapFeatureMgr* Cv_Features::manager(int kind) {
  return db ? asMap(db->findById(kind)) : nullptr;
}

// Does not check whether the name is taken; dispatch looks for the item before it calls this. The
// name is set before add(), so the manager receives a named item.
Feature* Cv_Features::createItem(int kind, const char* itemName) {
  MapFeatureMgr* m = manager(kind);
  if (!m) {
    if (!warned) {
      warned = 1;
      const char* text = "Feature Manager Unknown.\nUncheck DbOptions::CodeGen::FeatureOptimize";
      if (g_inform)
        g_inform(g_informUser, "Feature Error", text);
      else
        kernelReport("Feature Error: %s\n", text);
    }
    return nullptr;
  }
  MapFeature* item = m->newItem();
  item->setFeatureName(itemName);
  m->add(item);
  lastItem = item;
  return item;
}

Feature* Cv_Features::removeItem(int kind, Feature* item) {
  MapFeatureMgr* m = manager(kind);
  if (!m) return nullptr;
  // Let go before the removal, so that the selection never points at a removed item.
  if (current == item) current = nullptr;
  m->remove(item);
  return item;
}

Feature* Cv_Features::findItem(int kind, const char* itemName) {
  MapFeatureMgr* m = manager(kind);
  return m ? m->findByName(itemName) : nullptr;
}

Feature* Cv_Features::findById(int kind, int wanted) {
  if (!db) return nullptr;
  // When a map manager has this kind its answer is final, even null. Otherwise every manager is
  // asked with the same kind.
  if (MapFeatureMgr* m = manager(kind)) return m->findPart(kind, wanted);
  for (int i = 0; i < db->managers.nbElem(); i++) {
    FeatureMgr* m = db->managers.get(i);
    Feature* hit = asMap(m) ? asMap(m)->findPart(kind, wanted) : m->findById(kind, wanted);
    if (hit) return hit;
  }
  return nullptr;
}

Feature* Cv_Features::findByName(const char* itemName) {
  if (!db) return nullptr;
  for (int i = 0; i < db->managers.nbElem(); i++) {
    FeatureMgr* m = db->managers.get(i);
    for (int k = 0; k < m->items.nbElem(); k++)
      if (Feature* hit = m->items.get(k)->matchName(itemName)) return hit;
  }
  return nullptr;
}

// Asks the set directly, so managers that are not map managers answer too. The result is the live
// list, not a copy.
Array<Feature>* Cv_Features::items(int kind) {
  FeatureMgr* m = db ? db->findById(kind) : nullptr;
  return m ? &m->items : nullptr;
}

// Returns 1 for an event name it knows, even when no item matched, and 0 for a null or unknown
// name. Zone managers give their own answer.
int Cv_Features::dispatch(const char* eventName, const FeaturePayload& p) {
  if (!eventName) return 0;
  char itemName[80];
  payloadName(p, itemName);
  // Special zones route their events themselves (shapes are addressed by their position).
  if (std::strcmp(eventName, "_SelectFea") != 0)
    if (ZoneMgr* zones = dynamic_cast<ZoneMgr*>(manager(p.mgrKind)))
      return zones->applyNamedUpdate(eventName, p);
  // Creates the item when the name is new; an empty name that matches nothing is ignored.
  if (std::strcmp(eventName, "_UpdateFea") == 0) {
    MapFeature* item = static_cast<MapFeature*>(findItem(p.mgrKind, itemName));
    if (!item && *itemName) item = static_cast<MapFeature*>(createItem(p.mgrKind, itemName));
    if (item) item->applyUpdate(p);
    return 1;
  }
  // Passes the payload to an existing item and never creates one; taking an item out of its
  // manager is left to "_DeleteFea".
  if (std::strcmp(eventName, "_RemoveFea") == 0) {
    if (MapFeature* item = static_cast<MapFeature*>(findItem(p.mgrKind, itemName)))
      item->applyUpdate(p);
    return 1;
  }
  if (std::strcmp(eventName, "_DeleteFea") == 0) {
    if (MapFeatureMgr* m = manager(p.mgrKind)) {
      if (current && current->name && std::strcmp(current->name, itemName) == 0) current = nullptr;
      m->removeNamed(itemName);
    }
    return 1;
  }
  // The name is looked up under mgrKind, then the id under kind. If both fail, the present
  // selection stays.
  if (std::strcmp(eventName, "_SelectFea") == 0) {
    Feature* item = findItem(p.mgrKind, itemName);
    if (!item) item = findById(p.kind, p.itemId);
    if (item) current = item;
    return 1;
  }
  return 0;
}

int Cv_Features::dispatch(const EvtRecord& event) {
  char eventName[33];
  copyFieldText(eventName, sizeof eventName, event.name, sizeof event.name);
  FeaturePayload p;
  // Copied bytewise, which needs no alignment of evt_dt but requires FeaturePayload to be
  // trivially copyable and no larger than evt_dt.
  std::memcpy(&p, &event.evt_dt, sizeof p);
  return dispatch(eventName, p);
}
