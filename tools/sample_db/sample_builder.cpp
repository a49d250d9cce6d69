// The steps both sample databases are built with: the texts of an object, routines, model
// members, entities and their attachments and plans, scenarios, options and the viewer; and
// the kinds and feature libraries a sample's build needs.
#include "tools/sample_db/sample_builder.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "behaviour/attachment.h"
#include "behaviour/logic_manager.h"
#include "behaviour/user_class.h"
#include "database/database.h"
#include "database/run_logs.h"
#include "dbobj/interface_set.h"
#include "dbobj/plan_point.h"
#include "hmi/sprite_mgr.h"
#include "hmi/viewer.h"
#include "hmi/viewer_def.h"
#include "hmi/viewers_part.h"
#include "install/install.h"
#include "mapfeatures/map_features.h"
#include "maps/terrain_rep.h"

namespace sample_build {

void setSourceText(BaseObj* object, const std::string& text) {
  std::string copy = text;
  object->setSource(&copy[0]);
}

void setVariablesText(BaseObj* object, const std::string& text) {
  std::string copy = text;
  object->setVariables(&copy[0]);
}

void setInitText(BaseObj* object, const std::string& text) {
  std::string copy = text;
  object->setInit(&copy[0]);
}

void setCodeText(CodeItem& item, const char* text) {
  std::string copy = text;
  item.setText(&copy[0], "");
}

// --- routines ----------------------------------------------------------------------------

void addRoutines(Builder& b, const RoutineSpec (&routines)[6], int idShift) {
  UserClassSet* classes = databaseUserClasses();
  UserClass* entityClass = classes != nullptr ? classes->root(TT_EntCode) : nullptr;
  RoutineList* list = entityClass != nullptr ? entityClass->ensureRoutines() : nullptr;
  if (list == nullptr) {
    b.fail("the entity class has no routine list");
    return;
  }
  // With ids of their own, the class and its list keep their routines' ids when relinked.
  if (entityClass->id < 0) entityClass->id = nextId();
  if (list->id < 0) list->id = nextId();
  for (const RoutineSpec& spec : routines) {
    RoutineRep* r = b.fix(list->addRoutine(spec.name), spec.id + idShift, spec.name);
    if (r == nullptr) return;
    list->setTexts(spec.name, spec.code, spec.variables,
                   (std::string("Routine ") + spec.name + " of the drone sample").c_str());
    r->refreshInterface();
    if (r->getInterface() == nullptr) b.fail(std::string("routine ") + spec.name + " has no data");
  }
}

RoutineRep* routineNamed(const char* name) {
  UserClassSet* classes = databaseUserClasses();
  UserClass* entityClass = classes != nullptr ? classes->root(TT_EntCode) : nullptr;
  RoutineList* list = entityClass != nullptr ? entityClass->ensureRoutines() : nullptr;
  return list != nullptr ? list->findRoutine(name) : nullptr;
}

// --- models -------------------------------------------------------------------------------

BaseObj* modelMember(const char* name) {
  ModelList* models = currentModelList();
  if (models == nullptr) return nullptr;
  for (int kind : {TT_Component, TT_DataModel})
    if (BaseObj* o = dynamic_cast<BaseObj*>(models->findObject(kind, name))) return o;
  return nullptr;
}

// --- scenarios, entities, attachments and plans -------------------------------------------

EntRep* addEntity(Builder& b, ScnRep* s, int id, const char* name, double x, double y) {
  EntRep* e = new EntRep(s, TT_Entity, name);
  if (!s->addEntityWithId(e, id, name, 0)) {
    delete e;
    b.fail(std::string("cannot add the entity ") + name);
    return nullptr;
  }
  e->placeAt(x, y, 0);
  return e;
}

// The logic attachment with its entry point, under the ids of the generated logic tables.
void attachLogic(Builder& b, EntRep* e, const char* logicName, int attachmentId, int entryId) {
  LogicMgr* logics = databaseLogicMgr();
  LogkRep* logic = logics != nullptr ? logics->find(logicName) : nullptr;
  BaseBhv* a = logic != nullptr ? attachTo(e, logic, 1, 0, 0) : nullptr;
  if (b.fix(a, attachmentId, logicName) == nullptr) return;
  b.fix(a->getPoint(TT_EPoint), entryId, "logic entry point");
}

void attachModels(Builder& b, EntRep* e, std::initializer_list<const char*> names) {
  int dy = 0;
  for (const char* name : names) {
    BaseObj* member = modelMember(name);
    if (member == nullptr || attachTo(e, member, 0, 120, dy) == nullptr)
      b.fail(std::string("cannot attach ") + name + " to " + e->name + (member ? " (attach)" : " (no member)"));
    dy += 60;
  }
}

void addPlan(Builder& b, EntRep* e, std::initializer_list<PlanSpec> points) {
  for (const PlanSpec& spec : points) {
    RoutineRep* r = routineNamed(spec.routine);
    if (r == nullptr) {
      b.fail(std::string("no routine ") + spec.routine);
      return;
    }
    PlanPoint* p = new PlanPoint(spec.routine);
    p->routine = r;
    p->routineId = r->id;
    p->position.x = spec.x;
    p->position.y = spec.y;
    p->position.z = 0;
    p->followTerrain = 0;
    if (e->addPlan(p) == nullptr) {
      delete p;
      b.fail(std::string("cannot plan ") + spec.routine);
      return;
    }
    p->afterLoad();
    if (spec.key != nullptr) {
      CInterface* c = p->params != nullptr ? p->params->get(nullptr) : nullptr;
      if (c == nullptr || c->setValue(spec.key, spec.value) < 0)
        b.fail(std::string("cannot set ") + spec.key + " of " + spec.routine);
    }
  }
}

ScnRep* addScenario(Builder& b, int id, const char* name, int playerId) {
  ScnRep* s = new ScnRep(&b.db);
  s->setName(name, 1);
  b.fix(s, id, name);
  b.db.addScenario(s);
  s->player.id = playerId;
  return s;
}

// --- options and plug-ins -----------------------------------------------------------------

void setOptions(Builder& b, const char* targetName) {
  DbOptions& o = b.db.options;
  o.setTargetName(targetName);
  o.setBuildPath("$(CORVANE_DIR)/bin");
  // No symbol files of the machine that builds the sample: the defaults apply where it runs.
  o.symbolFile[0] = '\0';
  o.symbol2525File[0] = '\0';
  o.entityPoolFlag = 1;
  // The model manager's list files, as a read of the options gives them.
  o.restoreDefaultLists(TT_DataModel);
  o.restoreDefaultLists(TT_Component);
  // Every drawing entry the default drawing plug-in exports is bound to it; the plug-in
  // table keeps the library's name even where this process cannot load it.
  static const PluginId kDrawing[] = {
      PLG_EntDraw, PLG_PlanDraw, PLG_ScenDraw, PLG_ElevDraw, PLG_CoastDraw, PLG_SvgMapDraw,
      PLG_ArcInfoDraw, PLG_OpenFltDraw, PLG_NavChartDraw, PLG_RasterDraw, PLG_WebMapDraw,
      PLG_WireFrameDraw, PLG_RNavDraw, PLG_RoadDraw, PLG_MeshDraw, PLG_WindDraw,
      PLG_FlightPlanDraw};
  for (PluginId id : kDrawing) b.db.plugins.slot(id).bind("default_draw.dll");
}

// The console sample's viewer: the Console viewer, enabled. Its front end is the engine
// library's own main loop here, so it names no runtime source of the machine that builds it.
constexpr int kConsoleViewer = 990;
void addViewers(Builder& b) {
  ViewerList* list = viewerListOf(&b.db);
  if (list == nullptr) return b.fail("the database has no viewer list");
  auto* console = new Viewer(40, 40, VK_Console);
  console->id = kConsoleViewer;
  list->add(console);
  console->enabled = 1;
  console->definition->sourceFile[0] = '\0';
  b.fix(console, kConsoleViewer, "Console");
}

int finishSample(Builder& b) {
  if (RunLogs* logs = dynamic_cast<RunLogs*>(b.db.runLogs)) logs->folder[0] = '\0';
  if (b.ok) b.db.relinkAll();
  if (ModelList* models = currentModelList()) models->setMfileFolder("");
  for (int i = 0; b.ok && i < b.db.scenarios.nbElem(); i++)
    if (TerrainRep* map = b.db.scenarios.get(i)->mapArea) map->updateRange();
  return b.ok;
}

// --- saving -------------------------------------------------------------------------------

// The system's reason for the call that just failed (errno cleared before it); empty when the
// call set none.
std::string systemError() { return errno != 0 ? std::strerror(errno) : ""; }

// ": <the system's reason>", or nothing when there is none.
std::string withSystemError() {
  const std::string error = systemError();
  return error.empty() ? error : ": " + error;
}

}  // namespace sample_build

void installSampleKinds() {
  installDesignKernel();
  SpriteConfig::loadCatalogueUntilExit();
}

int bindSampleFeatures(std::string* why) {
  static FeatureLibs* libs = nullptr;
  if (libs == nullptr) {
    libs = new FeatureLibs;   // the process's table, kept to the end
    setFeatureLibs(libs);
  }
  Array<FeatureDef>& catalogue = FeatureConfig::load();
  char message[256] = "";
  for (int i = 0; i < catalogue.nbElem(); i++) {
    const FeatureDef* d = catalogue.get(i);
    if (!d->enabled) continue;
    if (libs->find(d->name) == nullptr) libs->add(*d);
    libs->bind(d->name, message, sizeof message);
  }
  FeatureLib* paths = libs->find("Paths");
  if (paths == nullptr || paths->dataFactory == nullptr) {
    if (why)
      *why = std::string("the feature kind \"Paths\" is not bound from <install>/Feature "
                         "(CORVANE_DIR): ") + message;
    return 0;
  }
  return 1;
}
