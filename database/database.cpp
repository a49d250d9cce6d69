// The database: the object framework's links to the current one, the database in use while one
// loads, its construction, clearing and parts, its shared map area, and its relink and ids.
#include "database/database.h"
#include "database/database_internal.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "core/id_counter.h"
#include "core/random.h"
#include "database/batches_db_part.h"
#include "database/features.h"
#include "database/hmi_db_part.h"
#include "database/navigation_db_part.h"
#include "database/networks_db_part.h"
#include "database/viewers_db_part.h"
#include "database/gui_state.h"
#include "database/kernel_setup.h"
#include "database/validation_set.h"
#include "database/preferences.h"
#include "database/scenario.h"
#include "database/text_fields.h"
#include "dbobj/base_obj.h"
#include "dbobj/interface_services.h"
#include "dbobj/plan_point.h"
#include "database/object_seams.h"
#include "dbobj/services.h"
#include "draw/opengl_lib.h"

using namespace database_internal;

int dbReservedValue = 113;

namespace {

Database* g_current = nullptr;
MapAreaSeam* g_mapAreaSeam = nullptr;   // installed by the maps library (not owned)

// The object framework's view of the current database.
class DatabaseLink : public DatabaseServices {
 public:
  int scenarioCount() override { return g_current ? g_current->scenarios.nbElem() : 0; }
  int sharesCatalog() override { return g_current ? g_current->catalogShared : 0; }
  int sharedCatalogCount() override {
    return g_current && g_current->catalogShared ? g_current->catalog.nbElem() : 0;
  }
  BaseItem* sharedCatalogEntry(int index) override {
    if (index < 0 || index >= sharedCatalogCount()) return nullptr;
    return g_current->catalog.get(index);
  }
  BaseItem* scenarioPlayer(int scenario) override {
    ScnRep* s = at(scenario);
    return s ? &s->player : nullptr;
  }
  int entityCount(int scenario) override {
    ScnRep* s = at(scenario);
    return s ? s->entityCount() : 0;
  }
  BaseItem* entity(int scenario, int index) override {
    ScnRep* s = at(scenario);
    return s && index >= 0 && index < s->entityCount() ? s->entity(index) : nullptr;
  }
  int catalogCount(int scenario) override {
    ScnRep* s = at(scenario);
    // Only a scenario's own catalog: the shared one is reached through sharedCatalog*.
    return s && s->catalog && s->catalog != &g_current->catalog ? s->catalog->nbElem() : 0;
  }
  BaseItem* catalogEntry(int scenario, int index) override {
    ScnRep* s = at(scenario);
    return s && index >= 0 && index < catalogCount(scenario) ? s->catalog->get(index) : nullptr;
  }
  void addFeatureUsers(int scenario, Array<BaseItem>* list, int type, int id) override {
    ScnRep* s = at(scenario);
    if (s && s->features) s->features->getUsers(list, type, id);
  }
  BaseItem* entityFindObject(BaseItem* entity, int type, int id) override {
    EntRep* e = dynamic_cast<EntRep*>(entity);
    return e ? e->findObject(type, id) : nullptr;
  }
  DiagramGrid* diagramGrid() override { return g_current ? &g_current->grid : nullptr; }
  // The settings' highlight frames, as the 16-bit count the objects keep.
  int highlightLength() override {
    Preferences* p = g_current ? preferences() : nullptr;
    return p ? (int16_t)p->highlightFrames : 0;
  }

 private:
  static ScnRep* at(int scenario) {
    if (!g_current || scenario < 0 || scenario >= g_current->scenarios.nbElem()) return nullptr;
    return g_current->scenarios.get(scenario);
  }
};
DatabaseLink g_link;

// What plan points ask of their entity.
class EntityPlanLink : public PlanServices {
 public:
  const char* entityName(EntRep* entity) override { return entity ? entity->name : nullptr; }
  Base* entityScenario(EntRep* entity) override { return entity ? entity->scenario : nullptr; }
  PlanList* entityPlan(EntRep* entity) override { return entity ? entity->plans : nullptr; }
  int entityPosition(EntRep* entity, WCoord* out) override {
    if (!entity || !out) return 0;
    out->x = entity->posX();
    out->y = entity->posY();
    out->z = entity->altitude();
    return 1;
  }
  // The scenario's features.
  Feature* findFeature(Base* scenario, int kind, int featureId) override {
    ScnRep* s = dynamic_cast<ScnRep*>(scenario);
    return s ? s->findFeature(kind, featureId) : nullptr;
  }
  int featureKind(Feature* feature) override { return feature ? feature->kindId : 0; }
  int featureId(Feature* feature) override { return feature ? feature->id : -1; }
  // The ground of the scenario's map area.
  float elevation(Base* scenario, double x, double y) override {
    ScnRep* s = dynamic_cast<ScnRep*>(scenario);
    MapAreaSeam* maps = mapAreaSeam();
    return maps && s && s->mapArea ? maps->getAltXY(s->mapArea, x, y) : 0.0f;
  }
  // A point that goes leaves the validation table first, whichever list deletes it.
  void unbindPlan(PlanPoint* point) override { planValidation()->unregisterPlan(point); }
  // The routine of that id in the user-class member of the database in use (the one a load
  // builds, else the current one): routines are the coded members of the user classes.
  BaseObj* findUserClass(int id) override {
    Database* db = databaseInUse();
    return db ? dynamic_cast<BaseObj*>(db->userClasses->findObject(ALL, id)) : nullptr;
  }
};
EntityPlanLink g_planLink;

// What the interface variables ask of the loaded database, its current scenario and entities.
class EntityInterfaceLink : public InterfaceServices {
 public:
  const char* databaseFolder() override {
    // While a database loads, its own folder (its files name others beside them).
    Database* db = databaseInUse();
    if (db && db->folder[0]) return db->folder;
    return nullptr;
  }
  int hasCurrentScenario() override { return g_current && guiState.currentScenario ? 1 : 0; }
  int scenarioEntityCount(int runtime) override {
    ScnRep* s = hasCurrentScenario() ? guiState.currentScenario : nullptr;
    if (!s) return 0;
    return runtime ? s->runtimeEntities.nbElem() : s->entityCount();
  }
  BaseItem* scenarioEntity(int runtime, int index) override {
    if (index < 0 || index >= scenarioEntityCount(runtime)) return nullptr;
    ScnRep* s = guiState.currentScenario;
    return runtime ? s->runtimeEntities.get(index) : s->entity(index);
  }
  int attachmentCount(BaseItem* entity) override {
    EntRep* e = dynamic_cast<EntRep*>(entity);
    int n = 0;
    if (e)
      for (GfxObjList* l : lists(e)) n += l->nbElem();
    return n;
  }
  BaseObj* attachment(BaseItem* entity, int index) override {
    EntRep* e = dynamic_cast<EntRep*>(entity);
    if (!e || index < 0) return nullptr;
    for (GfxObjList* l : lists(e)) {
      if (index < l->nbElem()) return dynamic_cast<BaseObj*>(l->get(index));
      index -= l->nbElem();
    }
    return nullptr;
  }
  const char* attachmentDefinitionName(BaseObj* attachment) override {
    return attachment ? attachmentHooks()->targetName(attachment) : nullptr;
  }
  int entityRuntimeState(BaseItem* entity, EntityRuntimeState* out) override {
    EntRep* e = dynamic_cast<EntRep*>(entity);
    if (!e || !out || !e->exportRec) return 0;
    out->x = e->exportRec->x;
    out->y = e->exportRec->y;
    out->z = e->exportRec->z;
    out->speed = e->exportRec->speed;
    out->heading = e->exportRec->heading;
    return 1;
  }

 private:
  static std::array<GfxObjList*, 4> lists(EntRep* e) {
    return {&e->logics, &e->knowledges, &e->models, &e->btrees};
  }
};
EntityInterfaceLink g_interfaceLink;

// The database's links sit at the bottom of each service chain: they are installed when this
// library loads, before any later library or program installs answers of its own above them
// (each of those passes on what it does not answer), and they answer from the current
// database, or nothing while there is none.
struct DatabaseLinksInstaller {
  DatabaseLinksInstaller() {
    setDatabaseServices(&g_link);
    setPlanServices(&g_planLink);
    setInterfaceServices(&g_interfaceLink);
  }
} g_linksInstaller;

}  // namespace

Database* currentDatabase() { return g_current; }

namespace {
Database* g_loading = nullptr;

}  // namespace

DatabaseLoadScope::DatabaseLoadScope(Database* db) : previous_(g_loading) { g_loading = db; }
DatabaseLoadScope::~DatabaseLoadScope() { g_loading = previous_; }

Database* databaseInUse() { return g_loading ? g_loading : g_current; }

// --- construction -------------------------------------------------------------------------

Database::Database()
    : scenarios("scenarios"),
      catalog("catalog"),
      symbols("symbols"),
      symbols2("symbols2"),
      generatedNames("generatedNames") {
  symbols.mode = MDELETE;
  symbols2.mode = MDELETE;
  retainFeatureLibs();
  readOnly = 0;
  relinked = 1;
  loading = 0;
  catalogShared = mapShared = 0;
  folder[0] = name[0] = 0;
  scenarios.mode = MDELETE;
  catalog.mode = MDELETE;
  generatedNames.mode = MFREE;
  userClasses = makeDbPart(DBP_UserClasses, this);
  logics = makeDbPart(DBP_Logics, this);
  knowledge = makeDbPart(DBP_Knowledge, this);
  models = makeDbPart(DBP_Models, this);
  graphs = makeDbPart(DBP_Graphs, this);
  behaviourTrees = makeDbPart(DBP_BehaviourTrees, this);
  patterns = makeDbPart(DBP_Patterns, this);
  sqlSchemas = makeDbPart(DBP_SqlSchemas, this);
  viewers = makeDbPart(DBP_Viewers, this);
  batches = makeDbPart(DBP_Batches, this);
  validation = makeDbFilePart(DBF_Validation, this);
  runLogs = makeDbPart(DBP_RunLogs, this);
  navigation = makeDbPart(DBP_Navigation, this);
  hmi = makeDbPart(DBP_Hmi, this);
  networks = makeDbPart(DBP_Networks, this);
  mapArea = nullptr;
  globe = nullptr;
  stub = new DbStub;
  savedIdCounter = 0;
  version = 610;
  modified = 0;
  closing = 0;
  valuesSaved = 0;
  templateName[0] = 0;
  startScenario = nullptr;
  messages = nullptr;
  id = (int16_t)rand15();
  grid.visible = 1;
  grid.snapOn = 0;
  grid.step = 12;
  clear();
  if (!g_current) {
    g_current = this;
    setCurrentOptions(&options);
  }
  kernelWarnOnce();
}

Database::~Database() {
  closing = 1;
  plugins.call(PLG_Editor3D, &ogl_drw, nullptr, 17);
  clear();
  symbols.clean(MDELETE);
  symbols2.clean(MDELETE);
  generatedNames.clean(MFREE);
  delete stub;
  stub = nullptr;
  releaseFeatureLibs();   // after the scenarios: their managers go back to the libraries
  closing = 0;
  for (DbPart** p : {&userClasses, &logics, &knowledge, &models, &graphs, &behaviourTrees,
                     &patterns, &sqlSchemas, &viewers, &batches, &runLogs, &navigation, &hmi,
                     &networks}) {
    delete *p;
    *p = nullptr;
  }
  delete validation;
  free(messages);
  if (g_current == this) {
    g_current = nullptr;
    setCurrentOptions(nullptr);
  }
}

void Database::resignCurrent() {
  if (g_current != this) return;
  g_current = nullptr;
  setCurrentOptions(nullptr);
}

DbPart*& Database::part(DbPartId pid) {
  switch (pid) {
    case DBP_Logics: return logics;
    case DBP_Knowledge: return knowledge;
    case DBP_BehaviourTrees: return behaviourTrees;
    case DBP_Models: return models;
    case DBP_Graphs: return graphs;
    case DBP_Networks: return networks;
    case DBP_UserClasses: return userClasses;
    case DBP_Viewers: return viewers;
    case DBP_Batches: return batches;
    case DBP_Patterns: return patterns;
    case DBP_SqlSchemas: return sqlSchemas;
    case DBP_RunLogs: return runLogs;
    case DBP_Navigation: return navigation;
    case DBP_Hmi:
    default: return hmi;
  }
}

MapAreaSeam* mapAreaSeam() { return g_mapAreaSeam; }
void setMapAreaSeam(MapAreaSeam* seam) { g_mapAreaSeam = seam; }

// A member is its owner's typed member when the owner made it; the checked cast answers null
// for any other member in that slot.
HmiDbPart* Database::hmiPart() { return dynamic_cast<HmiDbPart*>(hmi); }
ViewersDbPart* Database::viewersPart() { return dynamic_cast<ViewersDbPart*>(viewers); }
BatchesDbPart* Database::batchesPart() { return dynamic_cast<BatchesDbPart*>(batches); }
NetworksDbPart* Database::networksPart() { return dynamic_cast<NetworksDbPart*>(networks); }
NavigationDbPart* Database::navigationPart() {
  return dynamic_cast<NavigationDbPart*>(navigation);
}

void Database::clear() {
  stub->clear();
  // Shared catalog entries may name a scenario as theirs: they outlive it here.
  for (int i = 0; i < catalog.nbElem(); i++)
    if (catalog.get(i)) catalog.get(i)->setScenario(nullptr);
  for (int i = 0; i < scenarios.nbElem(); i++) {
    ScnRep* s = scenarios.get(i);
    if (!s) continue;
    s->clear();
    if (!mapShared && s->mapArea == mapArea) mapArea = nullptr;
  }
  scenarios.clean(MDELETE);
  clockScenario = nullptr;
  for (int i = 0; i < catalog.nbElem(); i++)
    if (catalog.get(i)) catalog.get(i)->clear();
  catalog.clean(MDELETE);
  // The resolved bindings point into the entities just deleted; the declarations stay.
  bindings.resolved.clean(MDELETE);
  stringTables.clear();
  options.reset();
  // The validation libraries are unloaded; the catalogue stays for the next load.
  if (ValidationSet* v = validationSetOf(this))
    v->unloadAll();
  else
    validation->clear();
  for (DbPart* p : {logics, knowledge, behaviourTrees, models, graphs, patterns, sqlSchemas,
                    viewers, batches, networks, navigation, runLogs, userClasses})
    p->clear();
  if (!closing) hmi->clear();
  templateName[0] = 0;
  modified = 0;
  if (globe) plugins.call(PLG_GlobeDraw, &ogl_drw, globe, 16);
  // A map area and a globe were made by the installed seam.
  MapAreaSeam* maps = mapAreaSeam();
  if (maps && mapShared && mapArea) {
    maps->clearLayers(mapArea);
    maps->destroy(mapArea);
  }
  mapArea = nullptr;
  if (globe) {
    if (maps) maps->destroyGlobe(globe);
    globe = nullptr;
  }
  // The plug-in table last: the members and the globe above tell their drawing plug-ins
  // (the navigation's "RNavDraw", "GlobeDraw", code 16) while the entries are still bound.
  plugins.setDefaultNames();
  catalogShared = mapShared = 0;
  free(startScenario);
  startScenario = nullptr;
}

void Database::addMessage(const char* text) {
  if (!text || !*text) return;
  std::string s = messages ? std::string(messages) + "\n" + text : std::string(text);
  free(messages);
  messages = strdup(s.c_str());
}

void Database::newRandomId() { id = (int16_t)rand15(); }

void Database::setStartScenario(const char* scenarioName) {
  free(startScenario);
  startScenario = scenarioName && *scenarioName ? strdup(scenarioName) : nullptr;
}

int Database::readSymbolLists() {
  int ok = readSymbolList(options.symbolFile, &symbols);
  return readSymbolList(options.symbol2525File, &symbols2) && ok;
}

int Database::writeSymbolLists() {
  int ok = writeSymbolList(options.symbolFile, &symbols);
  return writeSymbolList(options.symbol2525File, &symbols2) && ok;
}

void Database::applySettingsDefaults() {
  Preferences* p = preferences();
  options.setBuildPath(p->runtimeFolder);
  textCopy(options.compilerFolder, p->compilerFolder, sizeof options.compilerFolder);
  textCopy(options.compilerTools, p->compilerTools, sizeof options.compilerTools);
  options.setTargetName(lastComponent(p->defaultDbName).c_str());
}

int Database::setMapShared(int on) {
  if ((on != 0) == (mapShared != 0)) return 0;
  MapAreaSeam* maps = mapAreaSeam();
  if (on) {
    TerrainRep* area = maps ? maps->create(this, nullptr) : nullptr;
    if (!area) {
      kernelReport("database %s: no map area can be made by this build\n", name);
      return 0;
    }
    if (scenarios.nbElem() > 0) {
      ScnRep* first = scenarios.get(0);
      if (first->mapArea) {
        maps->copy(first->mapArea, area);
        maps->destroy(first->mapArea);
      }
      first->mapArea = area;
    }
    mapArea = area;
    mapShared = 1;
    // The first scenario's map area is gone: a globe on it follows the shared one.
    if (globe) maps->setGlobeArea(globe, mapArea);
    return 1;
  }
  // Every scenario gets a copy of the shared map area; the active one's becomes current.
  TerrainRep* shared = mapArea;
  ScnRep* active = nullptr;
  for (int i = 0; i < scenarios.nbElem(); i++) {
    ScnRep* s = scenarios.get(i);
    TerrainRep* own = maps ? maps->create(this, s) : nullptr;
    if (own && shared) maps->copy(shared, own);
    s->mapArea = own;
    if (s == guiState.currentScenario) active = s;
  }
  if (maps && shared) {
    maps->clearLayers(shared);
    maps->destroy(shared);
  }
  mapShared = 0;
  if (!active && scenarios.nbElem() > 0) active = scenarios.get(0);
  mapArea = active ? active->mapArea : nullptr;
  if (maps && mapArea) maps->setOwners(mapArea, this, active);
  if (maps && globe) maps->setGlobeArea(globe, mapArea);
  return 1;
}

// --- relinking and ids ----------------------------------------------------------------------

void Database::relinkAll() {
  // The built-in component kinds bring their validation libraries along.
  if (ValidationSet* v = validationSetOf(this)) v->addBuiltins();
  MapAreaSeam* maps = mapAreaSeam();
  for (int i = 0; i < scenarios.nbElem(); i++) {
    ScnRep* s = scenarios.get(i);
    s->database = this;
    if (mapShared && s->mapArea != mapArea) {
      if (maps && s->mapArea) maps->destroy(s->mapArea);
      s->mapArea = mapArea;
    }
    s->relink();
  }
  if (catalogShared)
    for (int i = 0; i < catalog.nbElem(); i++) catalog.get(i)->relink();
  for (DbPart* p : {logics, knowledge, behaviourTrees, models, graphs, patterns, sqlSchemas,
                    networks, navigation, runLogs, userClasses, viewers, batches, hmi})
    p->relink();
  stub->refresh();
  sortScenarios();
  layoutScenarioIcons();
  grid.resetOffsets();
  if (maps && globe) maps->refreshGlobe(globe);
  if (maps && mapArea) maps->bindLayers(mapArea);
  relinked = 1;
}

void Database::afterLoadAll() {
  for (int i = 0; i < scenarios.nbElem(); i++) scenarios.get(i)->afterLoad();
  if (catalogShared)
    for (int i = 0; i < catalog.nbElem(); i++) catalog.get(i)->afterLoad();
  for (DbPart* p : {logics, knowledge, behaviourTrees, models}) p->afterLoad();
}

void Database::renewIds() {
  setIdMode(1);
  setIdCounter(rand15() % 51);
  for (int i = 0; i < scenarios.nbElem(); i++) scenarios.get(i)->newId();
  for (int i = 0; i < catalog.nbElem(); i++) catalog.get(i)->newId();
  for (DbPart* p : {logics, knowledge, behaviourTrees, models, graphs, patterns, sqlSchemas,
                    networks, navigation, viewers, batches, userClasses})
    p->renewIds();
  int value = getIdCounter();
  setIdMode(0);
  setIdCounter(value);
}
