// A scenario's feature sets: a manager per bound feature kind, their files, their runtime
// records and events, their selection; the database's save and load of them, and the reader of
// the features' section of the runtime export.
#include "database/features.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "database/database.h"
#include "database/empty_parts.h"
#include "database/scenario.h"
#include "link/link_state.h"

// --- scenario feature sets ----------------------------------------------------------------------

ScnFeatures::ScnFeatures() : selection("selection"), managers("managers") {
  // Neither list deletes what it holds: selected features belong to their managers, and clear()
  // frees the managers one by one, as some need their library's own clean-up.
  selection.mode = MKEEP;
  managers.mode = MKEEP;
}

ScnFeatures::~ScnFeatures() {
  clear();
  selection.clear();
  managers.clear();
}

// The three values are stored first because managerFor passes them to managers made later.
// Relinking waits until every manager has the new database and owner.
void ScnFeatures::bind(Database* db, ScnRep* owner, void* sink) {
  database = db;
  scenario = owner;
  eventSink = sink;
  for (int i = 0; i < managers.nbElem(); i++) managers.get(i)->bind(db, owner, sink);
  relinkAll();
}

// Finds the manager by the library's name or makes it, so repeated calls give the same one. Null
// comes back for a null library, one without a factory, or a factory that yields nothing.
FeatureMgr* ScnFeatures::managerFor(FeatureLib* lib) {
  if (!lib) return nullptr;
  if (FeatureMgr* m = findMgr(lib->name)) return m;
  if (!lib->dataFactory) return nullptr;
  FeatureMgr* m = lib->dataFactory(lib->name, database, eventSink);
  if (!m) return nullptr;
  m->drawFn = lib->draw;
  m->bind(database, scenario, eventSink);
  managers.addElem(m);
  return m;
}

// Can be repeated: libraries that already have a manager here keep it, with its features.
void ScnFeatures::build() {
  FeatureLibs* libs = featureLibs();
  if (!libs) return;
  for (int i = 0; i < libs->count(); i++) managerFor(libs->get(i));
}

void ScnFeatures::clear() {
  FeatureLibs* libs = featureLibs();
  for (int i = 0; i < managers.nbElem(); i++) {
    FeatureMgr* m = managers.get(i);
    // Each manager is reset while it is still alive, then freed by its library's dataClean if the
    // library is still registered and has one.
    m->reset();
    FeatureLib* lib = libs ? libs->find(m->name) : nullptr;
    if (lib && lib->dataClean)
      lib->dataClean(m);
    else
      delete m;   // its library is gone: the manager is this set's to delete
  }
  // The pointers are dangling by now. Clearing the list just drops them, since its mode is MKEEP.
  managers.clear();
  selection.clear();
}

// Goes by the configured catalogue, not by the managers, so a disabled or unlisted feature is
// neither written nor has its file removed. The result is the number of failed saves; 0 is
// success.
int ScnFeatures::save(const char* scenarioName, const char* folder, const char* dbName) {
  Array<FeatureDef>& catalogue = FeatureConfig::load();
  int failures = 0;
  for (int i = 0; i < catalogue.nbElem(); i++) {
    const FeatureDef* d = catalogue.get(i);
    FeatureMgr* m = d->enabled ? findMgr(d->name) : nullptr;
    if (!m) continue;
    if (m->count() > 0) {
      if (!m->save(scenarioName, folder, dbName)) failures++;
    } else {
      // An empty set removes its file, or the features deleted since the last save would come back
      // with the next load.
      m->removeFile(scenarioName, folder, dbName);
    }
  }
  return failures;
}

int ScnFeatures::load(ScnRep* owner, const char* folder, const char* dbName) {
  // All managers are emptied, including those of disabled features, which then stay empty because
  // the loop below passes over them.
  resetAll();
  Array<FeatureDef>& catalogue = FeatureConfig::load();
  int failures = 0;
  for (int i = 0; i < catalogue.nbElem(); i++) {
    const FeatureDef* d = catalogue.get(i);
    FeatureMgr* m = d->enabled ? findMgr(d->name) : nullptr;
    if (m && !m->load(owner, folder, dbName)) failures++;
  }
  return failures;
}

int ScnFeatures::writeRuntime(FILE* f, int usedOnly) {
  // The count must equal the number of sections that follow. usedCount() and the skip in the loop
  // therefore use the same test: with five managers, two of them holding features, usedOnly writes
  // 2 and then two sections.
  std::fprintf(f, "%d\n", usedOnly ? usedCount() : managers.nbElem());
  int ok = 1;
  for (int i = 0; i < managers.nbElem(); i++) {
    FeatureMgr* m = managers.get(i);
    if (usedOnly && m->count() == 0) continue;
    if (!m->writeRuntime(f)) ok = 0;
  }
  return ok;
}

// Runs from last to first, so the first manager is drawn last.
void ScnFeatures::draw(OpenGlLib* context) {
  for (int i = managers.nbElem() - 1; i >= 0; i--) managers.get(i)->draw(context);
}

// The event is offered to every manager, even after one has taken it.
int ScnFeatures::takeEngineEvent(const EvtRecord* event) {
  int taken = 0;
  for (int i = 0; i < managers.nbElem(); i++)
    if (managers.get(i)->takeEngineEvent(event)) taken = 1;
  return taken;
}

void ScnFeatures::relinkAll() {
  for (int i = 0; i < managers.nbElem(); i++) managers.get(i)->relinkAll();
}

void ScnFeatures::saveAll() {
  for (int i = 0; i < managers.nbElem(); i++) managers.get(i)->saveItems();
}

void ScnFeatures::restoreAll() {
  for (int i = 0; i < managers.nbElem(); i++) managers.get(i)->restoreItems();
}

void ScnFeatures::resetAll() {
  for (int i = 0; i < managers.nbElem(); i++) managers.get(i)->reset();
}

// An unknown name is ignored. The value is narrowed to 16 bits.
void ScnFeatures::setState(const char* wanted, int value) {
  if (FeatureMgr* m = findMgr(wanted)) m->state = (int16_t)value;
}

void ScnFeatures::setStateAll(int value) {
  for (int i = 0; i < managers.nbElem(); i++) managers.get(i)->state = (int16_t)value;
}

void ScnFeatures::setStateById(int kind, int value) {
  if (FeatureMgr* m = findById(kind)) m->state = (int16_t)value;
}

void ScnFeatures::countLinks() {
  for (int i = 0; i < managers.nbElem(); i++) managers.get(i)->countLinks();
}

BaseItem* ScnFeatures::firstError(int value) {
  for (int i = 0; i < managers.nbElem(); i++)
    if (BaseItem* hit = managers.get(i)->firstError(value)) return hit;
  return nullptr;
}

int ScnFeatures::hitTest1(int a, int b) {
  for (int i = 0; i < managers.nbElem(); i++)
    if (managers.get(i)->hitTest1(a, b)) return 1;
  return 0;
}

int ScnFeatures::hitTest2(int a, int b) {
  for (int i = 0; i < managers.nbElem(); i++)
    if (managers.get(i)->hitTest2(a, b)) return 1;
  return 0;
}

int ScnFeatures::hitTest3(int a) {
  for (int i = 0; i < managers.nbElem(); i++)
    if (managers.get(i)->hitTest3(a)) return 1;
  return 0;
}

// Managers without features are not counted as a use of their library.
void ScnFeatures::countUse() {
  FeatureLibs* libs = featureLibs();
  if (!libs) return;
  for (int i = 0; i < managers.nbElem(); i++)
    if (managers.get(i)->count() > 0) libs->addUse(managers.get(i)->name);
}

int ScnFeatures::featureCount() const {
  int n = 0;
  for (int i = 0; i < managers.nbElem(); i++) n += managers.get(i)->count();
  return n;
}

int ScnFeatures::usedCount() const {
  int n = 0;
  for (int i = 0; i < managers.nbElem(); i++)
    if (managers.get(i)->count() > 0) n++;
  return n;
}

FeatureMgr* ScnFeatures::findById(int kind) {
  for (int i = 0; i < managers.nbElem(); i++)
    if (managers.get(i)->kindId == kind) return managers.get(i);
  return nullptr;
}

FeatureMgr* ScnFeatures::findMgr(const char* wanted) {
  if (!wanted) return nullptr;
  for (int i = 0; i < managers.nbElem(); i++)
    if (std::strcmp(managers.get(i)->name, wanted) == 0) return managers.get(i);
  return nullptr;
}

Feature* ScnFeatures::findFeature(int kind, int wanted) {
  for (int i = 0; i < managers.nbElem(); i++)
    if (Feature* hit = managers.get(i)->findById(kind, wanted)) return hit;
  return nullptr;
}

// Returns the manager that knows the object, not the object itself.
FeatureMgr* ScnFeatures::hitTest(int type, int wanted) {
  for (int i = 0; i < managers.nbElem(); i++)
    if (managers.get(i)->findObject(type, wanted)) return managers.get(i);
  return nullptr;
}

BaseItem* ScnFeatures::findAt(int a, int b, int c) {
  for (int i = 0; i < managers.nbElem(); i++)
    if (BaseItem* hit = managers.get(i)->lookup3(a, b, c)) return hit;
  return nullptr;
}

// Later managers are asked first, so where features overlap, the one of the last manager wins.
BaseItem* ScnFeatures::pick(float x, float y) {
  for (int i = managers.nbElem() - 1; i >= 0; i--)
    if (BaseItem* hit = managers.get(i)->pick(x, y)) return hit;
  return nullptr;
}

// Appends to the list without emptying it, so the caller can gather over several calls and must
// clear it to start afresh.
void ScnFeatures::getUsers(Array<BaseItem>* list, int type, int wanted) {
  if (!list) return;
  for (int i = 0; i < managers.nbElem(); i++) {
    FeatureMgr* m = managers.get(i);
    for (int k = 0; k < m->items.nbElem(); k++)
      if (m->items.get(k)->matchObject(type, wanted)) list->addElem(m->items.get(k));
  }
}

void ScnFeatures::applyToAll(BaseItem* object) {
  for (int i = 0; i < managers.nbElem(); i++) managers.get(i)->applyTo(object);
}

// Finds the object a runtime message names and passes it to all managers through applyToAll. The
// result is 1 when an object was found, and 0 for a null message, an empty name or no match.
int ScnFeatures::applyRuntimeMsg(const MonRecord* msg) {
  if (!msg) return 0;
  // One byte longer than the message field, so a name that fills the whole field still has room
  // for its terminator.
  char wanted[sizeof msg->object + 1];
  copyFieldText(wanted, sizeof wanted, msg->object, sizeof msg->object);
  if (!wanted[0]) return 0;
  for (int i = 0; i < managers.nbElem(); i++) {
    FeatureMgr* m = managers.get(i);
    for (int k = 0; k < m->items.nbElem(); k++) {
      Feature* f = m->items.get(k);
      // The name alone is not enough: the feature's kind must equal the message type. The first
      // feature that matches ends the search.
      if (f->kindId != msg->type) continue;
      if (BaseItem* object = f->matchObjectName(wanted)) {
        applyToAll(object);
        return 1;
      }
    }
  }
  return 0;
}

// The feature's own flag and the selection list must agree, so both are set together here and
// undone together in unselect. UNIQ keeps a feature selected twice from being listed twice.
void ScnFeatures::select(Feature* feature) {
  if (!feature) return;
  feature->setSelected(1);
  selection.addElem(feature, UNIQ);
}

void ScnFeatures::unselect(Feature* feature) {
  if (!feature) return;
  feature->setSelected(0);
  if (selection.indexOf(feature) >= 0) selection.delElem(selection.indexOf(feature), MKEEP);
}

// The managers are asked too, as emptying the list does not reset the flags on the features.
void ScnFeatures::unselectAll() {
  selection.clear();
  for (int i = 0; i < managers.nbElem(); i++) managers.get(i)->unselectAll();
}

void ScnFeatures::forgetObject(BaseItem* object) {
  if (!object) return;
  for (int i = 0; i < managers.nbElem(); i++) managers.get(i)->forgetObject(object);
  // A forgotten feature is no longer held by the selection.
  if (object->type == TT_FeatureItem) {
    // The cast relies on the type code checked just above. The pointer is taken out of the list
    // without deleting the feature.
    const int at = selection.indexOf(static_cast<Feature*>(object));
    if (at >= 0) selection.delElem(at, MKEEP);
  }
}

// The selection lets go first, because the owner may free the feature in removeObject. A feature
// that no manager holds is just dropped from the selection.
void ScnFeatures::removeFeature(Feature* feature) {
  if (!feature) return;
  if (selection.indexOf(feature) >= 0) selection.delElem(selection.indexOf(feature), MKEEP);
  FeatureMgr* owner = nullptr;
  for (int i = 0; i < managers.nbElem() && !owner; i++)
    if (managers.get(i)->items.indexOf(feature) >= 0) owner = managers.get(i);
  if (owner) owner->removeObject(feature);
}

// The result is the sum of what searchCode reports for each feature; hits is handed through to it.
int ScnFeatures::collect(const char* pattern, const char* text, int mode, int namesOnly,
                         Array<BaseItem>* hits) {
  int n = 0;
  for (int i = 0; i < managers.nbElem(); i++) {
    FeatureMgr* m = managers.get(i);
    for (int k = 0; k < m->items.nbElem(); k++)
      n += m->items.get(k)->searchCode(pattern, text, mode, namesOnly, hits);
  }
  return n;
}

// The list is static and shared by all callers: the next call refills it, so copy what has to last
// and do not delete it. An unknown kind gives an empty list, not null.
Array<Feature>* ScnFeatures::itemsOf(int kind) {
  static Array<Feature> list("ScnFeatures::itemsOf");
  list.mode = MKEEP;
  list.clear();
  if (FeatureMgr* m = findById(kind))
    for (int i = 0; i < m->items.nbElem(); i++) list.addElem(m->items.get(i));
  return &list;
}

// Gives other the same bindings and the same kinds of manager, but no features: its managers come
// new from the factories. The bindings are copied before managerFor, which hands them on, and a
// library no longer registered is passed over.
void ScnFeatures::copyTo(ScnFeatures* other) {
  if (!other || other == this) return;
  other->clear();
  other->database = database;
  other->scenario = scenario;
  other->eventSink = eventSink;
  FeatureLibs* libs = featureLibs();
  if (!libs) return;
  for (int i = 0; i < managers.nbElem(); i++)
    other->managerFor(libs->find(managers.get(i)->name));
}

// --- the database's part ------------------------------------------------------------------------

int Database::saveFeatures(const char* dir, const char* dbName) {
  int ok = 1;
  for (int i = 0; i < scenarios.nbElem(); i++) {
    ScnRep* s = scenarios.get(i);
    // save() returns a number of failures, so above 0 is the bad case. It is reported by scenario
    // name and the remaining scenarios are still saved.
    if (s->features && s->features->save(s->name, dir, dbName) > 0) {
      addMessage((std::string("Features of <") + (s->name ? s->name : "") + "> are read-only!").c_str());
      ok = 0;
    }
  }
  return ok;
}

void Database::loadFeatures(const char* dir, const char* dbName) {
  for (int i = 0; i < scenarios.nbElem(); i++) {
    ScnRep* s = scenarios.get(i);
    if (s->features) s->features->load(s, dir, dbName);
  }
}

// --- the feature section of the runtime export --------------------------------------------------

namespace {
// One reader for the whole process. While it is null, readRuntime passes the section to
// readEmptyFeatures.
FeatureSectionReader g_sectionReader = nullptr;
}  // namespace

void setFeatureSectionReader(FeatureSectionReader reader) { g_sectionReader = reader; }
FeatureSectionReader featureSectionReader() { return g_sectionReader; }

int ScnFeatures::readRuntime(FILE* f, const char* what) {
  if (!g_sectionReader) return readEmptyFeatures(f, what);
  return g_sectionReader(this, f, what);
}

// A scenario without a feature set still has the section read from the file, through
// readEmptyFeatures.
int readScenarioFeatures(ScnRep* scenario, FILE* f, const char* what) {
  if (!scenario || !scenario->features) return readEmptyFeatures(f, what);
  return scenario->features->readRuntime(f, what);
}
