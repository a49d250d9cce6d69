#include "database/database.h"

#include "core/kernel_flavour.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "core/folders.h"
#include "core/id_counter.h"
#include "core/random.h"
#include "core/paths.h"
#include "core/rates.h"
#include "core/text_io.h"
#include "core/time_texts.h"
#include "core/type_codes.h"
#include "database/batches_db_part.h"
#include "database/features.h"
#include "database/hmi_db_part.h"
#include "database/navigation_db_part.h"
#include "database/networks_db_part.h"
#include "database/viewers_db_part.h"
#include "database/file_commit.h"
#include "database/gui_state.h"
#include "database/kernel_setup.h"
#include "database/object_seams.h"
#include "database/plan_validation.h"
#include "database/validation_set.h"
#include "database/preferences.h"
#include "database/scenario.h"
#include "database/text_fields.h"
#include "dbobj/base_obj.h"
#include "dbobj/code_item.h"
#include "dbobj/interface_services.h"
#include "dbobj/plan_point.h"
#include "database/object_seams.h"
#include "dbobj/services.h"
#include "draw/opengl_lib.h"
#include "platform/fs.h"
#include "core/whole_file.h"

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

std::string lastComponent(const char* path) {
  std::string s = path ? path : "";
  while (!s.empty() && (s.back() == '/' || s.back() == '\\')) s.pop_back();
  size_t p = s.find_last_of("/\\");
  return p == std::string::npos ? s : s.substr(p + 1);
}

std::string joinPath(const std::string& a, const std::string& b) {
  std::string s = a;
  while (s.size() > 1 && (s.back() == '/' || s.back() == '\\')) s.pop_back();
  if (s.empty()) return b;
  return s + "/" + b;
}

bool dirExistsAt(const std::string& path) {
  FsInfo info;
  return !path.empty() && fsStat(path.c_str(), &info) && info.isDir;
}

bool fileExistsAt(const std::string& path) {
  FILE* f = fileOpen(path.c_str(), "r");
  if (!f) return false;
  fclose(f);
  return true;
}

// The ID file of the folder holds a number.
bool idFileHasLine(const std::string& folder) {
  FILE* f = fileOpen(joinPath(folder, "last_id.txt").c_str(), "r");
  if (!f) return false;
  int value = 0;
  bool ok = fscanf(f, "%d", &value) == 1;
  fclose(f);
  return ok;
}

// A save killed before its end: a committed one is finished, the temporary files of one that
// was not are removed, so that the load reads the old or the new database whole.
void recoverInterruptedSave(const std::string& dir) {
  const WholeFileRecovery done = wholeFileRecover(dir.c_str());
  if (done.marker && done.badMarker)
    kernelReport("database load: %s/%s is no commit marker; removed\n", dir.c_str(),
                 kWholeFileMarker);
  if (done.renamed)
    kernelReport("database load: the interrupted save of %s finished (%d files renamed)\n",
                 dir.c_str(), done.renamed);
  if (done.removed)
    kernelReport("database load: %d temporary files of an interrupted save removed from %s\n",
                 done.removed, dir.c_str());
  if (!done.error.empty())
    kernelReport("database load: cannot finish the interrupted save of %s: %s\n", dir.c_str(),
                 done.error.c_str());
}

int readCount(FILE* f, int* out) {
  if (textAtEnd(f)) return 0;
  return fscanf(f, "%d", out) == 1;
}

template <class T>
void swapArrays(Array<T>& a, Array<T>& b) {
  Array<T> tmp;
  tmp.moveFrom(a);
  a.moveFrom(b);
  b.moveFrom(tmp);
  std::swap(a.mode, b.mode);
}

}  // namespace

Database* currentDatabase() { return g_current; }

namespace {
Database* g_loading = nullptr;

// While a database reads its files its own options are current, so that what is read against
// the current options goes by the options being loaded (cycle rates stated in another base
// frequency are rescaled to theirs, map areas take their projection settings). The options
// current before (given, as a fresh database may have made itself current) and the base
// frequency the rates counted in come back as they were when the read ends, whether it
// succeeded or not; a load that succeeds then makes the loaded options current.
struct OptionsInUse {
  DbOptions* options = currentOptions();
  int baseHz = rateOptionsBaseHz();
};

class ReadUnderOwnOptions {
 public:
  ReadUnderOwnOptions(DbOptions* reading, const OptionsInUse& before)
      : previous_(before.options), previousBaseHz_(before.baseHz) {
    setCurrentOptions(reading);
  }
  ~ReadUnderOwnOptions() { end(); }
  ReadUnderOwnOptions(const ReadUnderOwnOptions&) = delete;
  ReadUnderOwnOptions& operator=(const ReadUnderOwnOptions&) = delete;
  void end() {
    if (ended_) return;
    ended_ = true;
    setCurrentOptions(previous_);
    rateSetOptionsBaseHz(previousBaseHz_);
  }

 private:
  DbOptions* previous_;
  int previousBaseHz_;
  bool ended_ = false;
};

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

const char* Database::templateFolder(const char* tname, char* out, size_t size) {
  const char* data = getCorvaneData();
  // A template is a folder of the template folder: a name that would lead elsewhere (a name
  // read from a database file, for instance) has none.
  if (!data || !isPlainName(tname)) {
    textCopy(out, "", size);
    return out;
  }
  textCopy(out, (std::string(data) + "/Template/" + tname).c_str(), size);
  return out;
}

int Database::hasTemplateList(int type) const {
  if (!templateName[0]) return 0;
  char dir[512];
  if (!*templateFolder(templateName, dir, sizeof dir)) return 0;
  if (type == TT_Entity) return fileExistsAt(joinPath(dir, "entity.lst"));
  if (type == TT_Scenario) return fileExistsAt(joinPath(dir, "scenario.lst"));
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

// --- the main file ------------------------------------------------------------------------

int Database::refuseMissingOwner(const char* what, const char* owner) {
  kernelReport("%s: no owner of %s is installed (installDesignKernel() was not called); nothing "
               "written, the files on disk are unchanged\n", what, owner);
  addMessage(("No owner of " + std::string(owner) + " is installed: nothing saved!").c_str());
  return 1;
}

int Database::reportUnwritableContent(const char* what) {
  if (kernelNotSetUp(this, what, "nothing written, the files on disk are unchanged")) return 1;
  // A member or a scenario manager whose owner is not installed cannot write its record.
  for (int i = 0; i < DBP_COUNT; i++)
    if (const char* owner = missingOwnerOf(part((DbPartId)i)))
      return refuseMissingOwner(what, owner);
  for (int i = 0; i < scenarios.nbElem(); i++)
    if (const char* owner = missingOwnerOf(scenarios.get(i)->roads))
      return refuseMissingOwner(what, owner);
  int count = 0;
  for (int i = 0; i < scenarios.nbElem(); i++)
    if (!scenarios.get(i)->canWrite()) count++;
  if (catalogShared)
    for (int i = 0; i < catalog.nbElem(); i++) {
      EntRep* e = catalog.get(i);
      if (e->canWrite()) continue;
      count++;
      addMessage(("Entity <" + std::string(e->name ? e->name : "") +
                  "> holds behaviour attachments that cannot be saved by this build!").c_str());
    }
  if (count)
    kernelReport("%s: entities hold behaviour attachments whose records this build does not "
                 "write; nothing written, the files on disk are unchanged\n", what);
  return count;
}

int Database::writeBody(FILE* f, const char* dir) {
  if (reportUnwritableContent("database file")) return 0;
  int ok = 1;
  fprintf(f, "%d\n", 610);
  fprintf(f, "%d\t%d\n", dir ? 0 : 1, id);
  fileWriteString(f, startScenario ? startScenario : "NULL");
  if (catalogShared) {
    fprintf(f, "%d\n", catalog.nbElem());
    for (int i = 0; i < catalog.nbElem(); i++)
      if (!catalog.get(i)->write(f)) ok = 0;
  } else {
    fprintf(f, "%d\n", -1);
  }
  MapAreaSeam* maps = mapAreaSeam();
  if (maps && mapShared && mapArea) {
    fprintf(f, "%d\n", 1);
    if (!maps->writeBody(mapArea, f)) ok = 0;
  } else {
    fprintf(f, "%d\n", -1);
  }
  fileWriteString(f, templateName);
  fprintf(f, "%d\t%d\n", scenarios.nbElem(), getIdCounter());
  for (int i = 0; i < scenarios.nbElem(); i++)
    if (!scenarios.get(i)->saveToDb(f, dir)) ok = 0;
  fprintf(f, "%d\n", dbReservedValue);
  for (DbPart* p : {logics, knowledge, behaviourTrees, models, graphs, networks, userClasses,
                    viewers}) {
    if (!p->write(f, dir)) ok = 0;
  }
  stub->write(f);
  for (DbPart* p : {batches, patterns, sqlSchemas, runLogs, navigation, hmi})
    if (!p->write(f, dir)) ok = 0;
  return ok;
}

// The shared catalog (from version 276) and the shared map area (from version 500) of a main
// or template file. what names the file in diagnostics.
int Database::readSharedParts(FILE* f, int v, const char* what) {
  int n = 0;
  catalogShared = 0;
  if (v > 275) {
    if (!readCount(f, &n)) return 0;
    if (n >= 0) catalogShared = 1;
    if (n > 1000000) {
      kernelReport("%s: shared catalog count %d is not a count\n", what, n);
      return 0;
    }
    for (int i = 0; i < n; i++) {
      EntRep* e = new EntRep(nullptr, TT_Catalog);
      e->diagX = 100;
      e->diagY = (int16_t)(80 + 50 * i);
      if (!e->read(f, v)) {
        delete e;
        kernelReport("%s: shared catalog entry %d cut short or malformed\n", what, i + 1);
        return 0;
      }
      catalog.addElem(e);
    }
  }
  mapShared = 0;
  if (v > 499) {
    if (!readCount(f, &n)) return 0;
    if (n != -1) {
      MapAreaSeam* maps = mapAreaSeam();
      TerrainRep* area = maps ? maps->create(this, nullptr) : nullptr;
      if (!area) {
        kernelReport("%s: its shared map area cannot be read by this build\n", what);
        return 0;
      }
      mapArea = area;
      mapShared = 1;
      if (!maps->readBody(area, f, v)) return 0;
    }
  }
  return 1;
}

int Database::readBody(FILE* f, const char* dir) { return readBodyParts(f, dir, 1); }

int Database::readBodyParts(FILE* f, const char* dir, int atEnd) {
  // Line 1: the version alone. A first line with a type code in front of the version is
  // another kind of file.
  char line[256];
  if (!fgets(line, sizeof line, f)) {
    kernelReport("database file: no version line (the file is empty or ends before it)\n");
    return 0;
  }
  int v = 0, second = 0;
  int fields = sscanf(line, "%d %d", &v, &second);
  if (fields != 1) {
    if (fields == 2)
      kernelReport("database file: type code %d in its first line; not a database file\n", v);
    else
      kernelReport("database file: no version in its first line\n");
    return 0;
  }
  if (v <= 0 || v > 610) {
    kernelReport("database file: version %d is not one this build reads\n", v);
    return 0;
  }
  version = (int16_t)v;
  int inlineFlag = 1;
  int n = 0;
  if (v > 73) {
    if (!readCount(f, &inlineFlag)) return 0;
    if (v >= 546) {
      int dbId = 0;
      if (!readCount(f, &dbId)) return 0;
      id = (int16_t)dbId;
    }
  }
  if (inlineFlag) dir = nullptr;
  if (v < 541) {
    if (!readCount(f, &n)) return 0;
  } else {
    char text[512];
    if (!textReadToken(f, text, sizeof text)) return 0;
    setStartScenario(strcmp(text, "NULL") == 0 ? nullptr : text);
  }
  if (!readSharedParts(f, v, "database file")) return 0;
  if (v > 25) {
    char text[512];
    if (!textReadToken(f, text, sizeof text)) return 0;
    textCopy(templateName, text, sizeof templateName);
    char dirT[512];
    // An engine keeps the name as read: it never looks for the template folder.
    if (templateName[0] && !kernelIsEngine() &&
        !dirExistsAt(templateFolder(templateName, dirT, sizeof dirT)))
      templateName[0] = 0;
  }
  int idCounter = 0;
  if (!readCount(f, &n) || !readCount(f, &idCounter)) return 0;
  savedIdCounter = idCounter;
  if (n < 0 || n > 1000000) {
    kernelReport("database file: scenario count %d is not a count\n", n);
    return 0;
  }
  for (int i = 0; i < n; i++) {
    ScnRep* s = new ScnRep(this, 100, 100 + 50 * i);
    if (!s->loadFromDb(f, v, dir)) {
      delete s;
      kernelReport("database file: scenario %d of %d cut short or malformed\n", i + 1, n);
      return 0;
    }
    scenarios.addElem(s);
  }
  if (v > 536 && !readCount(f, &dbReservedValue)) return 0;
  if (!logics->read(f, v, dir)) return 0;
  if (v > 14 && !knowledge->read(f, v, dir)) return 0;
  if (((v > 464 && v < 485) || v > 499) && !behaviourTrees->read(f, v, dir)) return 0;
  if (v > 19 && !models->read(f, v, dir)) return 0;
  if (v > 25 && (!graphs->read(f, v, dir) || !networks->read(f, v, dir))) return 0;
  if (!userClasses->read(f, v, dir)) return 0;
  if (v > 45 && !viewers->read(f, v, dir)) return 0;
  if (v > 80 && !stub->read(f, v)) return 0;
  if (v > 103 && !batches->read(f, v, dir)) return 0;
  if (v > 152 && !patterns->read(f, v, dir)) return 0;
  if (v > 171 && !sqlSchemas->read(f, v, dir)) return 0;
  if (v > 204 && !runLogs->read(f, v, dir)) return 0;
  if (v > 288 && !navigation->read(f, v, dir)) return 0;
  if (v > 306 && !hmi->read(f, v, dir)) return 0;
  if (atEnd && !textAtEnd(f)) {
    kernelReport("database file: unexpected text after its last record\n");
    return 0;
  }
  return 1;
}

// --- save ---------------------------------------------------------------------------------

int Database::save(const char* parent, const char* dbName) {
  if (readOnly) return 0;
  free(messages);
  messages = nullptr;
  // The database id stays what construction drew or the main file gave: a load and a save
  // write the same id.
  omitCode = 0;
  const std::string previousFolder = folder;
  std::string dir = joinPath(parent ? parent : "", dbName ? dbName : "");
  std::string stem = lastComponent(dbName);
  if (stem.empty()) {
    kernelReport("database save: no database name\n");
    return 0;
  }
  if (reportUnwritableContent(("database save of " + dir).c_str())) return 0;
  textCopy(folder, dir.c_str(), sizeof folder);
  textCopy(name, stem.c_str(), sizeof name);
  if (!dirExistsAt(dir) && !fsMakeDirs(dir.c_str())) {
    kernelReport("database save: cannot create the folder %s\n", dir.c_str());
    addMessage("Database folder cannot be created!");
    return 0;
  }
  // Every file of the folder is renamed into place at the end, all of them or none.
  recoverInterruptedSave(dir);
  WholeFileBatch batch(dir.c_str());
  int ok = 1;
  std::string base = joinPath(dir, stem);
  if (!options.save((base + ".opt").c_str())) {
    addMessage("Options are read-only!");
    ok = 0;
  }
  if (!plugins.save((base + ".plg").c_str())) {
    addMessage("Plugins are read-only!");
    ok = 0;
  }
  if (!validation->save((base + ".vld").c_str())) {
    addMessage("Validation is read-only!");
    ok = 0;
  }
  if (!saveBindings((base + ".bdr").c_str())) {
    addMessage("Bindings are read-only!");
    ok = 0;
  }
  setIdFile(dir.c_str());
  if (!idFileHasLine(dir)) continueIds(previousFolder);
  // The map layers' own files first: a layer's save may settle the path the body names.
  if (!saveMapLayerFiles()) ok = 0;

  FileCommit out;
  FILE* f = out.open((base + ".db").c_str());
  if (!f) {
    kernelReport("database save: cannot write %s.db: %s\n", base.c_str(), out.error());
    addMessage("Database file is read-only!");
    return 0;
  }
  if (!writeBody(f, preferences()->saveWithoutFolder ? nullptr : dir.c_str())) ok = 0;
  if (!out.commit()) {
    kernelReport("database save: cannot write %s.db: %s\n", base.c_str(), out.error());
    addMessage("Database file is read-only!");
    return 0;
  }
  if (!saveFeatures(dir.c_str(), stem.c_str())) ok = 0;
  if (!saveScnManagers(dir.c_str())) ok = 0;
  if (!saveScnPartFiles(this, dir.c_str())) ok = 0;
  std::string why;
  if (!batch.commit(&why)) {
    kernelReport("database save: %s not saved, its files are unchanged: %s\n", dir.c_str(),
                 why.c_str());
    addMessage("Database file is read-only!");
    return 0;
  }
  modified = 0;
  return ok;
}

int Database::saveMapLayerFiles() {
  int ok = 1;
  MapAreaSeam* maps = mapAreaSeam();
  auto save = [&](TerrainRep* area, const char* owner) {
    if (!maps || !area || maps->saveLayerFiles(area)) return;
    ok = 0;
    kernelReport("database save: map layer files of %s cannot all be written\n", owner);
    addMessage(("Map layers of <" + std::string(owner) + "> are read-only!").c_str());
  };
  if (mapShared) save(mapArea, "the shared map area");
  for (int i = 0; i < scenarios.nbElem(); i++) {
    ScnRep* s = scenarios.get(i);
    if (!(mapShared && s->mapArea == mapArea)) save(s->mapArea, s->name ? s->name : "");
  }
  return ok;
}

int Database::saveBindings(const char* path) {
  return commitFile(path, "bindings file", [this](FILE* f) { return bindings.write(f); });
}

// --- load ---------------------------------------------------------------------------------

int Database::load(const char* parent, const char* dbName) {
  const std::string what = "database load of " + joinPath(parent ? parent : "", dbName ? dbName : "");
  if (kernelNotSetUp(this, what.c_str(), "database unchanged")) return 0;
  return loadFresh([&](Database& fresh) { return fresh.loadFiles(parent, dbName); });
}

int Database::loadFresh(const std::function<int(Database&)>& read) {
  std::string previousFolder = folder;
  const OptionsInUse before;
  Database fresh;
  ReadUnderOwnOptions readScope(&fresh.options, before);
  const int ok = read(fresh);
  readScope.end();
  if (!ok) {
    // Back to this database's own ID file and options.
    if (!previousFolder.empty())
      setIdFile(previousFolder.c_str());
    else
      clearIdFile();
    setLatLonDecimal(options.latLonDecimal);
    return 0;
  }
  takeOver(fresh, TakeAll);
  return 1;
}

int Database::loadRuntime(const char* dir, const char* runtimeName) {
  const std::string what = "runtime export " + std::string(dir ? dir : "") + "/" +
                           (runtimeName ? runtimeName : "") + ".rt";
  if (kernelNotSetUp(this, what.c_str(), "database unchanged")) return 0;
  return loadFresh([&](Database& fresh) { return fresh.loadRuntimeFile(dir, runtimeName); });
}

int Database::loadFiles(const char* parent, const char* dbName) {
  DatabaseLoadScope scope(this);
  clear();
  readOnly = relinked = 0;
  std::string dir = joinPath(parent ? parent : "", dbName ? dbName : "");
  std::string stem = lastComponent(dbName);
  textCopy(folder, dir.c_str(), sizeof folder);
  textCopy(name, stem.c_str(), sizeof name);
  std::string base = joinPath(dir, stem);
  if (!stem.empty()) recoverInterruptedSave(dir);
  FILE* f = stem.empty() ? nullptr : fileOpen((base + ".db").c_str(), "r");
  if (!f) {
    kernelReport("cannot open database file %s.db; database unchanged\n", base.c_str());
    return 0;
  }
  setIdFile(dir.c_str());
  if (!options.load((base + ".opt").c_str()))
    kernelReport("cannot open the options file %s.opt; the database keeps the default options\n",
                 base.c_str());
  readSymbolLists();
  plugins.load((base + ".plg").c_str());
  validation->load((base + ".vld").c_str());
  bindings.read((base + ".bdr").c_str());
  Preferences* p = preferences();
  if (!options.compilerFolder[0])
    textCopy(options.compilerFolder, p->compilerFolder, sizeof options.compilerFolder);
  if (!options.compilerTools[0])
    textCopy(options.compilerTools, p->compilerTools, sizeof options.compilerTools);
  if (!options.buildFolder[0]) options.setBuildPath(p->runtimeFolder);
  if (!options.targetName[0]) options.setTargetName(lastComponent(p->defaultDbName).c_str());
  loading = 1;
  int ok = readBody(f, dir.c_str());
  long stoppedAt = ftell(f);
  fclose(f);
  loading = 0;
  if (!ok) {
    kernelReport("cannot read database file %s.db (cut short or malformed before byte %ld); "
                 "database unchanged\n", base.c_str(), stoppedAt);
    return 0;
  }
  loadFeatures(dir.c_str(), stem.c_str());
  loadScnManagers(dir.c_str());
  loadScnPartFiles(this, dir.c_str());
  relinkAll();
  afterLoadAll();
  if (version < 73)
    renewIds();
  else if (!idFileHasLine(dir))
    continueIds("");
  return 1;
}

void Database::continueIds(const std::string& previousFolder) {
  // The counter of the folder the database came from, else the one its main file carried.
  int carried = -1;
  if (!previousFolder.empty() && idFileHasLine(previousFolder)) {
    FILE* f = fileOpen(joinPath(previousFolder, "last_id.txt").c_str(), "r");
    if (f) {
      if (fscanf(f, "%d", &carried) != 1) carried = -1;
      fclose(f);
    }
  }
  if (carried < 0 && savedIdCounter > 0) carried = savedIdCounter;
  if (carried >= 0)
    setIdCounter(carried);
  else
    renewIds();
}

void Database::takeOver(Database& other, TakeOver what) {
  options.swapWith(other.options);
  plugins.swapWith(other.plugins);
  std::swap(validation, other.validation);
  // Each validation table answers to the database that now holds it.
  if (ValidationSet* v = validationSetOf(this)) v->database = this;
  if (ValidationSet* v = validationSetOf(&other)) v->database = &other;
  bindings.swapWith(other.bindings);
  if (what == TakeSideFiles) {
    if (g_current == this) setCurrentOptions(&options);
    setLatLonDecimal(options.latLonDecimal);
    RateDef::refreshLabels();
    return;
  }
  if (what == TakeAll) {
    std::swap(readOnly, other.readOnly);
    std::swap(relinked, other.relinked);
    std::swap(loading, other.loading);
    std::swap(id, other.id);
    std::swap(folder, other.folder);
    std::swap(name, other.name);
    swapArrays(scenarios, other.scenarios);
    std::swap(savedIdCounter, other.savedIdCounter);
    std::swap(version, other.version);
    std::swap(modified, other.modified);
    std::swap(valuesSaved, other.valuesSaved);
    std::swap(startScenario, other.startScenario);
    std::swap(messages, other.messages);
    swapArrays(generatedNames, other.generatedNames);
    swapArrays(symbols, other.symbols);
    swapArrays(symbols2, other.symbols2);
    // The globe and the clock scenario belong to the map areas and scenarios they were made
    // for: they leave with them (the loaded database has none, as after a clear).
    std::swap(globe, other.globe);
    std::swap(clockScenario, other.clockScenario);
  }
  std::swap(catalogShared, other.catalogShared);
  std::swap(mapShared, other.mapShared);
  swapArrays(catalog, other.catalog);
  // Every member record; a template has no HMI record, so a template keeps the HMI.
  for (int i = 0; i < DBP_COUNT; i++)
    if (i != DBP_Hmi || what == TakeAll) std::swap(part((DbPartId)i), other.part((DbPartId)i));
  std::swap(mapArea, other.mapArea);
  std::swap(stub, other.stub);
  std::swap(templateName, other.templateName);
  MapAreaSeam* maps = mapAreaSeam();
  for (Database* db : {this, &other}) {
    for (int i = 0; i < DBP_COUNT; i++) db->part((DbPartId)i)->setDatabase(db);
    // Scenarios point at their database and, when shared, at its catalog.
    Database* previous = db == this ? &other : this;
    for (int i = 0; i < db->scenarios.nbElem(); i++) {
      ScnRep* sc = db->scenarios.get(i);
      sc->database = db;
      sc->bindFeatures();
      if (sc->catalog == &previous->catalog) sc->catalog = &db->catalog;
      // An own map area belongs to its scenario in this database.
      if (maps && sc->mapArea && !(db->mapShared && sc->mapArea == db->mapArea))
        maps->setOwners(sc->mapArea, db, sc);
    }
    if (maps && db->mapArea && db->mapShared) maps->setOwners(db->mapArea, db, nullptr);
  }
  if (g_current == this) setCurrentOptions(&options);
  setLatLonDecimal(options.latLonDecimal);
  RateDef::refreshLabels();
}

// --- templates ----------------------------------------------------------------------------

int Database::saveTemplate(const char* tname) {
  if (!tname || !*tname) return 0;
  if (reportUnwritableContent(("template " + std::string(tname)).c_str())) return 0;
  char dirBuf[512];
  std::string dir = templateFolder(tname, dirBuf, sizeof dirBuf);
  if (dir.empty()) {
    kernelReport("template <%s>: no template folder (CORVANE_DATA / CORVANE_DIR unset, or a "
                 "name with folder parts)\n", tname);
    return 0;
  }
  if (!dirExistsAt(dir) && !fsMakeDirs(dir.c_str())) {
    kernelReport("template %s: cannot create %s\n", tname, dir.c_str());
    return 0;
  }
  std::string base = joinPath(dir, tname);
  int ok = options.save((base + ".opt").c_str());
  ok &= plugins.save((base + ".plg").c_str());
  ok &= validation->save((base + ".vld").c_str());
  ok &= saveBindings((base + ".bdr").c_str());
  FileCommit out;
  FILE* f = out.open((base + ".db").c_str());
  if (f) {
    fprintf(f, "%d\n", 610);
    fprintf(f, "%d\n", catalogShared ? catalog.nbElem() : -1);
    for (int i = 0; catalogShared && i < catalog.nbElem(); i++) ok &= catalog.get(i)->write(f);
    MapAreaSeam* maps = mapAreaSeam();
    if (maps && mapShared && mapArea) {
      fprintf(f, "%d\n", 1);
      if (!maps->writeBody(mapArea, f)) ok = 0;
    } else {
      fprintf(f, "%d\n", -1);
    }
    for (DbPart* p : {logics, knowledge, behaviourTrees, models, graphs, userClasses, networks,
                      viewers})
      ok &= p->write(f, nullptr);
    stub->write(f);
    for (DbPart* p : {batches, patterns, sqlSchemas, runLogs, navigation})
      ok &= p->write(f, nullptr);
    ok &= out.commit();
  } else {
    ok = 0;
  }
  if (strcmp(templateName, tname) != 0) {
    textCopy(templateName, tname, sizeof templateName);
    modified = 1;
  }
  // One scenario template file per scenario ("Scn_<scenario>.db"), with its entities.
  for (int i = 0; i < scenarios.nbElem(); i++) {
    ScnRep* s = scenarios.get(i);
    if (!s->saveTemplate(s->name, 1)) ok = 0;
  }
  return ok;
}

int Database::readTemplateBody(FILE* f) {
  int v = 0;
  if (!readCount(f, &v) || v <= 0 || v > 610) {
    kernelReport("template file: no version this build reads\n");
    return 0;
  }
  if (!readSharedParts(f, v, "template file")) return 0;
  if (v > 207 && (!logics->read(f, v, nullptr) || !knowledge->read(f, v, nullptr))) return 0;
  if (v > 207 && ((v > 464 && v < 485) || v > 499) && !behaviourTrees->read(f, v, nullptr))
    return 0;
  if (!models->read(f, v, nullptr) || !graphs->read(f, v, nullptr)) return 0;
  if (!userClasses->read(f, v, nullptr) || !networks->read(f, v, nullptr)) return 0;
  if (v > 45 && !viewers->read(f, v, nullptr)) return 0;
  if (v > 80 && !stub->read(f, v)) return 0;
  if (v > 103 && !batches->read(f, v, nullptr)) return 0;
  if (v > 152 && !patterns->read(f, v, nullptr)) return 0;
  if (v > 171 && !sqlSchemas->read(f, v, nullptr)) return 0;
  if (v > 204 && !runLogs->read(f, v, nullptr)) return 0;
  if (v > 288 && !navigation->read(f, v, nullptr)) return 0;
  return 1;
}

int Database::loadTemplate(const char* requested) {
  const char* tname = requested && strcmp(requested, "No_Template!") == 0 ? "Blank" : requested;
  if (!tname || !*tname) return 0;
  char dirBuf[512];
  std::string dir = templateFolder(tname, dirBuf, sizeof dirBuf);
  if (dir.empty()) {
    kernelReport("template <%s>: no template folder (CORVANE_DATA / CORVANE_DIR unset, or a "
                 "name with folder parts)\n", tname);
    return 0;
  }
  std::string base = joinPath(dir, tname);
  if (kernelNotSetUp(this, ("template " + std::string(tname)).c_str(), "database unchanged")) return 0;
  const OptionsInUse before;
  Database fresh;
  DatabaseLoadScope scope(&fresh);
  ReadUnderOwnOptions readScope(&fresh.options, before);
  fresh.options.load((base + ".opt").c_str());
  fresh.plugins.load((base + ".plg").c_str());
  fresh.validation->load((base + ".vld").c_str());
  fresh.bindings.read((base + ".bdr").c_str());
  FILE* f = fileOpen((base + ".db").c_str(), "r");
  if (f) {
    fresh.loading = 1;
    int ok = fresh.readTemplateBody(f);
    fclose(f);
    if (!ok) {
      kernelReport("cannot read template file %s.db; database unchanged\n", base.c_str());
      setLatLonDecimal(options.latLonDecimal);
      return 0;
    }
    fresh.relinkAll();
    fresh.afterLoadAll();
  }
  readScope.end();
  if (!f) {
    takeOver(fresh, TakeSideFiles);
    return 1;
  }
  fresh.templateName[0] = 0;
  if (strcmp(tname, "Blank") != 0) textCopy(fresh.templateName, tname, sizeof fresh.templateName);
  takeOver(fresh, TakeTemplate);
  return 1;
}
