// The shipped sample database "viredored": it loads, saves back to the same files, holds the
// objects the generated classes of target_and_drone know by id, kind and name (typed here from
// what those classes are, not read from the database), exports its runtime for the engine,
// passes the database checks, binds its drawing entries to the default drawing plug-in, and is
// what the builder writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "behaviour/attachment.h"
#include "behaviour/logic.h"
#include "behaviour/logic_manager.h"
#include "behaviour/routine.h"
#include "behaviour/user_class.h"
#include "core/id_counter.h"
#include "core/kernel_flavour.h"
#include "core/log_file.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/features.h"
#include "database/plugin_table.h"
#include "database/preferences.h"
#include "database/scenario.h"
#include "dbobj/interface_class.h"
#include "hmi/hmi_member.h"
#include "hmi/hmi_rep.h"
#include "hmi/sprite.h"
#include "hmi/sprite_mgr.h"
#include "dbobj/interface_set.h"
#include "dbobj/node.h"
#include "dbobj/point_rep.h"
#include "dbobj/plan_point.h"
#include "engine/control/database_world.h"
#include "models/graph.h"
#include "engine/models/motion_slide.h"
#include "engine/models/motion_follow.h"
#include "engine/models/dyn_status.h"
#include "engine/models/dyn_linear.h"
#include "models/model.h"
#include "models/model_list.h"
#include "mapfeatures/map_features.h"
#include "platform/dynlib.h"
#include "platform/fs.h"
#include "database/tests/support/db_test_env.h"
#include "tools/sample_db/sample_db.h"
#include "tools/sample_db/tests/sample_suite.h"

namespace {

// The names of the files of a folder, sorted.
std::vector<std::string> filesOf(const std::string& dir) {
  std::vector<FsEntry> entries;
  fsListDir(dir.c_str(), entries);
  std::vector<std::string> names;
  for (const FsEntry& e : entries)
    if (!e.isDir) names.push_back(e.name);
  std::sort(names.begin(), names.end());
  return names;
}

void copyFolder(const std::string& from, const std::string& to) {
  fsMakeDirs(to.c_str());
  for (const std::string& f : filesOf(from)) writeWholeFile(to + "/" + f, readWholeFile(from + "/" + f));
}

void expectSameFiles(const std::string& a, const std::string& b) {
  const std::vector<std::string> names = filesOf(a);
  ASSERT_GE(names.size(), 6u);
  EXPECT_EQ(names, filesOf(b));
  for (const std::string& f : names)
    EXPECT_TRUE(readWholeFile(a + "/" + f) == readWholeFile(b + "/" + f)) << f << " differs";
}

class SampleDb : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_NO_FATAL_FAILURE(setUpSampleSuite()); }
  void SetUp() override {
    const char* samples = std::getenv("CRV_SAMPLES");
    ASSERT_NE(samples, nullptr);
    shipped = samples;
    const char* tmp = std::getenv("TMPDIR");
    scratch = std::string(tmp && *tmp ? tmp : "/tmp") + "/sample_db_" + std::to_string(getpid());
    fsRemoveTree(scratch.c_str());
    fsMakeDirs(scratch.c_str());
    kernelSetEngine(0);
    previousCounter = setIdFileCounter(&counter);
    previousMode = getIdMode();
    setIdMode(1);
  }
  void TearDown() override {
    kernelSetEngine(0);
    setIdMode(previousMode);
    setIdFileCounter(previousCounter);
    clearIdFile();
    fsRemoveTree(scratch.c_str());
  }
  // Loads a copy (loads bind the folder's id file, which the shipped folder must not get
  // written to) and fails with the loader's messages.
  void loadCopy(Database& db, const char* copyName = "loaded") {
    copyFolder(shipped + "/viredored", scratch + "/" + copyName + "/viredored");
    ASSERT_EQ(db.load((scratch + "/" + copyName).c_str(), "viredored"), 1)
        << (db.messages ? db.messages : "(no message)");
  }

  std::string shipped, scratch;
  int32_t counter = 0;
  int32_t* previousCounter = nullptr;
  int previousMode = 0;
};

// --- what the generated classes know ------------------------------------------------------

struct Known {
  int type;
  int id;
  const char* name;   // null: the generated code names no object
};

// Logics, models with their components and data models, and routines, by the ids the
// generated factories switch on and the names the generated classes are made from.
const Known kDesignObjects[] = {
    {TT_Logic, 188, "drone_Lgk"},       {TT_Logic, 186, "target_Lgk"},
    {TT_Model, 43, "Dynamic"},          {TT_Model, 52, "Others"},
    {TT_Model, 60, "Sensors"},          {TT_Model, 65, "State"},
    {TT_Model, 70, "Weapons"},          {TT_Model, 238, "droneMdl"},
    {TT_Model, 267, "targetMdl"},       {TT_Component, 239, "DRI"},
    {TT_Component, 268, "LOStoDrone"},  {TT_DataModel, 69, "PtfStatus"},
    {TT_DataModel, 316, "hidingCandidates"},
    {TT_Component, 46, nullptr},        {TT_Component, 47, nullptr},
    {TT_Component, 57, nullptr},        {TT_Component, 66, nullptr},
};

struct KnownRoutine {
  int id;
  const char* name;
  const char* defaults;   // "key=value;..." as the generated reset sets them
};

const KnownRoutine kRoutines[] = {
    {86, "Wait", "seconds=1"},
    {87, "SensorOn", "type=Radar"},
    {88, "SensorOff", "type=Radar"},
    {89, "Goto", "speed=5;time_to=2;when_reached=Continue"},
    {90, "StartTrajectory", "speed=10"},
    {91, "EndTrajectory", "speed=0"},
};

// Which model holds which member.
const struct {
  int model, member, kind;
} kModelMembers[] = {
    {43, 46, TT_Component}, {43, 47, TT_Component}, {52, 57, TT_Component},
    {65, 66, TT_Component}, {65, 69, TT_DataModel}, {238, 239, TT_Component},
    {267, 268, TT_Component}, {267, 316, TT_DataModel},
};

// Logic elements: (logic, kind, id, entry point id or 0, task name or null).
const struct {
  int logic, kind, id, point;
  const char* task;
} kElements[] = {
    {188, TT_Action, 202, 205, nullptr},
    {188, TT_Action, 210, 0, nullptr},
    {188, TT_Action, 357, 360, nullptr},
    {188, TT_Action, 362, 0, nullptr},
    {188, TT_Action, 371, 0, nullptr},
    {188, TT_Action, 450, 0, nullptr},
    {188, TT_Choice, 481, 0, nullptr},
    {188, TT_Task, 439, 442, "finish_path_move"},
    {188, TT_Task, 347, 350, "update_target_movement_state"},
    {188, TT_Task, 352, 355, "update_restricted_distance_status"},
    {186, TT_Action, 271, 274, nullptr},
    {186, TT_Action, 279, 0, nullptr},
    {186, TT_Action, 307, 0, nullptr},
    {186, TT_Delay, 319, 0, nullptr},
    {186, TT_Delay, 310, 0, nullptr},
};

// Scenarios, players and entities with the logic rows of the generated entity types.
const struct {
  int scenario;
  const char* scenarioName;
  int player;
  int entities[3];
} kScenarios[] = {
    {34, "Basic", 35, {36, 118, 125}},
    {599, "Basic1", 600, {601, 608, 0}},
};

const struct {
  int entity;
  const char* name;
  int entryPoint;
  const char* logic;
  int attachment;
} kLogicRows[] = {
    {118, "drone", 194, "drone_Lgk", 190},
    {125, "target", 200, "target_Lgk", 196},
};

std::string valueOf(UsrInterface* set, const char* key) {
  CInterface* c = set != nullptr ? set->get(nullptr) : nullptr;
  const char* v = c != nullptr && c->findVariable(key) != nullptr ? c->getValue(key) : nullptr;
  return v != nullptr ? v : "<none>";
}

// The object of the type and id itself: the database's look-up searches the scenarios first,
// where an entity's attachment answers for the id of the logic, knowledge or model it binds.
Base* designObject(Database& db, int type, int id) {
  for (DbPart* p : {db.logics, db.knowledge, db.behaviourTrees, db.models, db.graphs,
                    db.patterns, db.sqlSchemas, db.viewers, db.batches, db.networks,
                    db.navigation})
    if (Base* hit = p != nullptr ? p->findObject(type, id) : nullptr) return hit;
  return db.findObject(type, id);
}

// Every object of the tables in db, of its kind and name, where the generated code puts it.
void expectKnownObjects(Database& db, bool designSide = true) {
  for (const Known& k : kDesignObjects) {
    Base* o = designObject(db, k.type, k.id);
    ASSERT_NE(o, nullptr) << "type " << k.type << " id " << k.id;
    EXPECT_EQ(o->type, k.type) << k.id;
    if (k.name) {
      EXPECT_STREQ(o->name, k.name) << k.id;
    }
  }
  ModelList* models = dynamic_cast<ModelList*>(db.models);
  ASSERT_NE(models, nullptr);
  for (const auto& m : kModelMembers) {
    ModelRep* model = models->findById(m.model);
    ASSERT_NE(model, nullptr) << m.model;
    Base* member = model->findByTypeId(m.kind, m.member);
    ASSERT_NE(member, nullptr) << m.model << "/" << m.member;
  }
  // Sensors and Weapons hold no component.
  for (int empty : {60, 70}) {
    ASSERT_NE(models->findById(empty), nullptr);
    EXPECT_EQ(models->findById(empty)->findByTypeId(TT_Component, ALL), nullptr);
  }

  UserClassSet* classes = dynamic_cast<UserClassSet*>(db.userClasses);
  ASSERT_NE(classes, nullptr);
  RoutineList* routines = classes->root(TT_EntCode)->ensureRoutines();
  for (const KnownRoutine& r : kRoutines) {
    RoutineRep* routine = routines->findRoutine(r.name);
    ASSERT_NE(routine, nullptr) << r.name;
    EXPECT_EQ(routine->id, r.id) << r.name;
    // The engine reads routines without their data sections: the defaults are the design's.
    std::string defaults = designSide ? r.defaults : "";
    size_t at = 0;
    while (at < defaults.size()) {
      size_t end = defaults.find(';', at);
      if (end == std::string::npos) end = defaults.size();
      std::string item = defaults.substr(at, end - at);
      size_t eq = item.find('=');
      EXPECT_EQ(valueOf(routine->getInterface(), item.substr(0, eq).c_str()),
                item.substr(eq + 1))
          << r.name << " " << item;
      at = end + 1;
    }
  }

  LogicMgr* logics = dynamic_cast<LogicMgr*>(&static_cast<LogicsPart*>(db.logics)->manager);
  ASSERT_NE(logics, nullptr);
  for (const auto& e : kElements) {
    LogkRep* logic = nullptr;
    for (int i = 0; i < logics->count(); i++)
      if (logics->logic(i)->id == e.logic) logic = logics->logic(i);
    ASSERT_NE(logic, nullptr) << e.logic;
    Base* element = logic->findByTypeId(e.kind, e.id);
    ASSERT_NE(element, nullptr) << "element " << e.id << " of logic " << e.logic;
    if (e.task) {
      EXPECT_STREQ(element->name, e.task);
    }
    NodeObj* node = dynamic_cast<NodeObj*>(element);
    ASSERT_NE(node, nullptr);
    if (e.point) {
      ASSERT_NE(node->entryPoint, nullptr) << e.id;
      EXPECT_EQ(node->entryPoint->id, e.point) << e.id;
      EXPECT_EQ(node->entryPoint->type, TT_EPoint);
    } else {
      EXPECT_EQ(node->entryPoint, nullptr) << e.id;
    }
  }
  // The logics' element lists hold nothing else of the kinds the generated factories make
  // points and tasks for.
  for (int i = 0; i < logics->count(); i++)
    EXPECT_EQ(logics->logic(i)->countElements(TT_Task), logics->logic(i)->id == 188 ? 3 : 0);

  ASSERT_EQ(db.scenarios.nbElem(), 2);
  for (const auto& s : kScenarios) {
    ScnRep* scenario = db.findScenarioById(s.scenario);
    ASSERT_NE(scenario, nullptr) << s.scenario;
    EXPECT_STREQ(scenario->name, s.scenarioName);
    EXPECT_EQ(scenario->player.id, s.player);
    EXPECT_EQ(scenario->player.type, TT_Player);
    int count = 0;
    for (int id : s.entities) {
      if (id == 0) continue;
      count++;
      EntRep* e = scenario->findDesignEntityById(id);
      ASSERT_NE(e, nullptr) << s.scenarioName << " " << id;
      EXPECT_EQ(e->type, TT_Entity);
    }
    EXPECT_EQ(scenario->entityCount(), count) << s.scenarioName;
  }
  ScnRep* basic = db.findScenario("Basic");
  ASSERT_NE(basic, nullptr);
  for (const auto& row : kLogicRows) {
    EntRep* e = basic->findDesignEntityById(row.entity);
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->name, row.name);
    ASSERT_EQ(e->logics.count(), 1) << row.name;
    BaseBhv* a = dynamic_cast<BaseBhv*>(e->logics.get(0));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->id, row.attachment);
    EXPECT_EQ(a->type, TT_EntLogk);
    EXPECT_STREQ(a->targetName(), row.logic);
    ASSERT_NE(a->targetObject(), nullptr) << row.name;
    EXPECT_STREQ(a->targetObject()->name, row.logic);
    Base* entry = a->getPoint(TT_EPoint);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->id, row.entryPoint);
    EXPECT_EQ(static_cast<PointRep*>(entry)->target, a) << row.name;
    // The catalog entry the operator creates more of them from.
    EXPECT_NE(basic->findCatalog(row.name), nullptr) << row.name;
  }
  // Entities without a logic row hold no logic.
  for (int id : {36, 601, 608}) {
    EntRep* e = nullptr;
    for (int i = 0; i < db.scenarios.nbElem() && e == nullptr; i++)
      e = db.scenarios.get(i)->findDesignEntityById(id);
    ASSERT_NE(e, nullptr) << id;
    EXPECT_EQ(e->logics.count(), 0) << id;
  }
  // The path the target starts on (action 279 of target_Lgk).
  ASSERT_NE(basic->features, nullptr);
  PathMgr* paths = dynamic_cast<PathMgr*>(basic->features->findMgr("Paths"));
  ASSERT_NE(paths, nullptr);
  PathRep* path = dynamic_cast<PathRep*>(paths->findByName(kTargetPath));
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->count(), 3);
  EntRep* drone = basic->findDesignEntityById(118);
  for (const char* member : {"BasicDyn", "MotionSlide", "PtfStatus", "DRI"})
    EXPECT_TRUE(drone->hasModelNamed(member)) << member;
  EntRep* target = basic->findDesignEntityById(125);
  for (const char* member : {"BasicDyn", "MotionSlide", "PtfStatus", "LOStoDrone",
                             "hidingCandidates"})
    EXPECT_TRUE(target->hasModelNamed(member)) << member;
  // The graph of the drone's performance with its two curve sets (rule, curves at z, points).
  GraphList* graphs = dynamic_cast<GraphList*>(db.graphs);
  ASSERT_NE(graphs, nullptr);
  ASSERT_EQ(graphs->count(), 1);
  GraphRep* graph = graphs->findById(77);
  ASSERT_NE(graph, nullptr);
  EXPECT_STREQ(graph->name, "drone_performance");
  EXPECT_EQ(graph->curveSets.count(), 2);
  EXPECT_EQ(graph->charts.count(), 0);
  const struct {
    int id;
    const char* name;
    int rule;
    std::vector<float> z;
    size_t points;
  } sets[] = {{78, "sensor_range", 1, {0}, 3}, {80, "climb_rate", 0, {0, 1000}, 2}};
  for (const auto& c : sets) {
    auto* set = dynamic_cast<CurvesRep*>(graph->findByTypeId(TT_Curves, c.id));
    ASSERT_NE(set, nullptr) << c.id;
    EXPECT_STREQ(set->name, c.name);
    EXPECT_EQ(set->outsideMode, c.rule) << c.name;
    ASSERT_EQ(set->curves.size(), c.z.size()) << c.name;
    for (size_t i = 0; i < c.z.size(); i++) {
      EXPECT_EQ(set->curves[i]->z, c.z[i]) << c.name;
      ASSERT_EQ(set->curves[i]->points.size(), c.points) << c.name;
      for (size_t k = 1; k < c.points; k++)
        EXPECT_LT(set->curves[i]->points[k - 1].x, set->curves[i]->points[k].x) << c.name;
    }
  }
}

// --- tests --------------------------------------------------------------------------------

TEST_F(SampleDb, LoadsWithTheGeneratedClassesIdsKindsAndNames) {
  Database db;
  loadCopy(db);
  expectKnownObjects(db);
  EXPECT_STREQ(db.options.targetName, "target_and_drone");
  EXPECT_STREQ(db.options.buildFolder, "$(CORVANE_DIR)/bin");
  EXPECT_EQ(db.options.entityPoolFlag, 1);
  ASSERT_NE(db.startScenario, nullptr);
  EXPECT_STREQ(db.startScenario, "Basic");
  // The path lies in the scenario's feature file.
  EXPECT_NE(readWholeFile(shipped + "/viredored/Paths_Basic.fea").find(kTargetPath), std::string::npos);
}

// The instrument panel: the first panel "Cockpit" holds the horizon (its picture beside the
// database, found there wherever the folder is copied) and the label, both with runtime code
// that reads the drone; only the kinds in use are generated, and the runtime export carries
// both sprites with the picture's file as the engine opens it.
TEST_F(SampleDb, TheCockpitPanelHoldsTheHorizonAndTheLabel) {
  Database db;
  loadCopy(db);
  HmiSprites* root = hmiOf(&db);
  ASSERT_NE(root, nullptr);
  ASSERT_FALSE(root->panels.empty());
  HmiPanel* cockpit = root->panels[0].get();
  EXPECT_EQ(cockpit->name, "Cockpit");
  ASSERT_EQ(cockpit->sprites.nbElem(), 2);
  const struct {
    const char* name;
    const char* kind;
  } sprites[] = {{"Attitude", "Horizon"}, {"Readout", "Label"}};
  for (int i = 0; i < 2; i++) {
    Sprite* s = cockpit->sprites.get(i);
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s->name, sprites[i].name);
    EXPECT_STREQ(s->kindName(), sprites[i].kind);
    EXPECT_EQ(s->visible, 1) << s->name;
    const char* code = s->runtime.getText();
    ASSERT_NE(code, nullptr);
    EXPECT_NE(std::string(code).find("findEntity(\"drone\")"), std::string::npos) << code;
  }
  EXPECT_EQ(db.options.usedSpritesOnly, 1);
  EXPECT_GT(db.hmiDrawMode(), 0);
  // The picture: a 256 x 256 true-colour TGA beside the database.
  const std::string picture = readWholeFile(shipped + "/viredored/viredored_horizon.tga");
  ASSERT_EQ(picture.size(), 18u + 256 * 256 * 3);
  EXPECT_EQ(picture[2], 2);
  EXPECT_EQ(static_cast<unsigned char>(picture[16]), 24);

  const std::string build = scratch + "/bin";
  fsMakeDirs(build.c_str());
  ASSERT_EQ(db.writeRuntime(build.c_str(), db.options.targetName), 1) << (db.messages ? db.messages : "");
  const std::string exported = readWholeFile(build + "/target_and_drone.rt");
  for (const char* text : {"\nHorizon\n", "\nLabel\n", "\nAttitude\n", "\nReadout\n"})
    EXPECT_NE(exported.find(text), std::string::npos) << text;
  EXPECT_NE(exported.find("\n" + scratch + "/loaded/viredored/viredored_horizon.tga\n"), std::string::npos);
}

TEST_F(SampleDb, PlansUseTheRoutinesWithTheirOwnValues) {
  Database db;
  loadCopy(db);
  EntRep* observer = db.findScenario("Basic")->findDesignEntityById(36);
  ASSERT_NE(observer, nullptr);
  ASSERT_NE(observer->plans, nullptr);
  ASSERT_EQ(observer->plans->points.count(), 3);
  const int routineIds[] = {89, 86, 87};
  for (int i = 0; i < 3; i++) {
    PlanPoint* p = observer->plans->points.get(i);
    ASSERT_NE(p->routine, nullptr) << i;
    EXPECT_EQ(p->routine->id, routineIds[i]);
  }
  EXPECT_EQ(valueOf(observer->plans->points.get(0)->params, "when_reached"), "Stop");
  EXPECT_EQ(valueOf(observer->plans->points.get(1)->params, "seconds"), "3");
  EntRep* mover = db.findScenario("Basic1")->findDesignEntityById(601);
  ASSERT_NE(mover, nullptr);
  ASSERT_NE(mover->plans, nullptr);
  EXPECT_EQ(mover->plans->points.get(0)->routine->id, 90);
  EXPECT_EQ(mover->plans->points.get(1)->routine->id, 91);
}

TEST_F(SampleDb, ChecksReportNothing) {
  Database db;
  loadCopy(db);
  const char* check = db.checkAll();
  EXPECT_EQ(check, nullptr) << check;
  const char* data = db.checkDataAll();
  EXPECT_EQ(data, nullptr) << data;
}

TEST_F(SampleDb, SavingIntoAnotherFolderWritesTheSameFiles) {
  Database db;
  loadCopy(db);
  std::string why;
  ASSERT_EQ(saveSample(db, (scratch + "/again").c_str(), "viredored", 0, &why), 1) << why;
  expectSameFiles(shipped + "/viredored", scratch + "/again/viredored");
}

// The builder's folder holds the same content as the shipped one (the files differ only in
// the edit stamps of their objects), and is not written over unless asked.
TEST_F(SampleDb, TheBuilderWritesTheSampleAndRefusesToOverwriteIt) {
  std::string why;
  {
    Database db;
    ASSERT_EQ(buildViredored(db, &why), 1) << why;
    ASSERT_EQ(saveSample(db, scratch.c_str(), "viredored", 0, &why), 1) << why;
  }
  EXPECT_EQ(filesOf(scratch + "/viredored"), filesOf(shipped + "/viredored"));
  for (const char* f : {"viredored.opt", "viredored.plg", "viredored.vld", "viredored.bdr",
                        "Basic.rds", "Basic1.rds", "Basic.msh", "Basic.wnd"})
    EXPECT_EQ(readWholeFile(scratch + "/viredored/" + f), readWholeFile(shipped + "/viredored/" + f)) << f;
  {
    Database db;
    ASSERT_EQ(db.load(scratch.c_str(), "viredored"), 1) << (db.messages ? db.messages : "");
    expectKnownObjects(db);
    EXPECT_EQ(db.checkAll(), nullptr);
  }

  writeWholeFile(scratch + "/viredored/viredored.opt", "edited by hand\n");
  Database db;
  ASSERT_EQ(buildViredored(db, &why), 1) << why;
  why.clear();
  EXPECT_EQ(saveSample(db, scratch.c_str(), "viredored", 0, &why), 0);
  EXPECT_NE(why.find("exists"), std::string::npos) << why;
  EXPECT_EQ(readWholeFile(scratch + "/viredored/viredored.opt"), "edited by hand\n");
  ASSERT_EQ(saveSample(db, scratch.c_str(), "viredored", 1, &why), 1) << why;
  EXPECT_EQ(readWholeFile(scratch + "/viredored/viredored.opt"), readWholeFile(shipped + "/viredored/viredored.opt"));
}

// What a failed save removes: the outermost folder the save made, never one that was there.
TEST_F(SampleDb, TheFirstMissingFolderIsWhatMakingThePathCreates) {
  fsMakeDirs((scratch + "/a").c_str());
  writeWholeFile(scratch + "/f", "x");
  const std::string nowhere = "sample_db_nowhere_" + std::to_string(getpid());
  const struct {
    std::string path, missing;
  } cases[] = {
      {scratch, ""},
      {scratch + "/a", ""},
      {scratch + "/f", ""},                        // a file is there too
      {scratch + "/a/b/c", scratch + "/a/b"},
      {scratch + "/n/b/", scratch + "/n"},         // a trailing slash
      {scratch + "/a//x", scratch + "/a//x"},
      {nowhere + "/x", nowhere},                   // relative to the working folder
  };
  for (const auto& c : cases) EXPECT_EQ(firstMissingFolder(c.path), c.missing) << c.path;
}

TEST_F(SampleDb, AHandEditedSampleThatNoLongerLoadsFailsWithTheLoadersMessage) {
  copyFolder(shipped + "/viredored", scratch + "/cut/viredored");
  const std::string main = readWholeFile(shipped + "/viredored/viredored.db");
  writeWholeFile(scratch + "/cut/viredored/viredored.db", main.substr(0, main.size() / 2));
  Database db;
  testing::internal::CaptureStdout();
  EXPECT_EQ(db.load((scratch + "/cut").c_str(), "viredored"), 0);
  const std::string said = testing::internal::GetCapturedStdout();
  EXPECT_NE(said.find("cannot read database file"), std::string::npos) << said;
  EXPECT_EQ(db.scenarios.nbElem(), 0);
}

TEST_F(SampleDb, EveryDrawingEntryOfTheDefaultPluginIsBound) {
  Database db;
  loadCopy(db);
  const char* libDir = std::getenv("CRV_LIB_DIR");
  ASSERT_NE(libDir, nullptr);
  char path[512];
  ASSERT_EQ(dynlibFindFile(libDir, "default_draw.dll", path, sizeof path), 1);
  void* lib = dynlibOpen(path);
  ASSERT_NE(lib, nullptr) << dynlibErrorText();
  int exported = 0;
  for (int i = 0; i < PLG_COUNT; i++) {
    PluginId id = static_cast<PluginId>(i);
    if (dynlibSymbol(lib, pluginEntryName(id)) == nullptr) continue;
    exported++;
    EXPECT_STREQ(db.plugins.slot(id).dllName, "default_draw.dll") << pluginEntryName(id);
  }
  dynlibClose(lib);
  for (const char* entry : {"EntDraw", "PlanDraw", "ScenDraw"}) {
    PluginSlot* slot = db.plugins.find(entry);
    ASSERT_NE(slot, nullptr) << entry;
    EXPECT_STREQ(slot->dllName, "default_draw.dll") << entry;
  }
  EXPECT_GE(exported, 3);
}

TEST_F(SampleDb, TheRuntimeExportOfBasicLoadsInTheEngine) {
  const std::string build = scratch + "/bin";
  fsMakeDirs(build.c_str());
  {
    Database db;
    loadCopy(db);
    db.setStartScenario("Basic");
    ASSERT_EQ(db.writeRuntime(build.c_str(), db.options.targetName), 1)
        << (db.messages ? db.messages : "");
  }
  const std::string exported = readWholeFile(build + "/target_and_drone.rt");
  ASSERT_FALSE(exported.empty());
  EXPECT_NE(exported.find(kTargetPath), std::string::npos);

  // An engine has no feature libraries: its kinds are compiled in.
  struct NoFeatureLibs {
    FeatureLibs* kept = featureLibs();
    NoFeatureLibs() { setFeatureLibs(nullptr); }
    ~NoFeatureLibs() { setFeatureLibs(kept); }
  } noLibs;
  DatabaseWorld world;   // the engine flavour from here on
  ASSERT_EQ(kernelIsEngine(), 1);
  ASSERT_EQ(world.readRuntime((build + "/target_and_drone.rt").c_str()), 1);
  EXPECT_STREQ(world.databaseName(), "target_and_drone");
  EXPECT_EQ(world.buildScenarios("Basic"), 1);
  EXPECT_STREQ(world.runningScenarioName(), "Basic");
  expectKnownObjects(*world.database(), false);
}

// Each member that runs as a class of the engine's model library finds the interface named
// after its class (and after the classes it derives from) in both sets it is handed: its own
// and that of every attachment naming it; applying them leaves the class's defaults where the
// sample sets nothing. Checked on the design folder and on the engine's read of the export.
TEST_F(SampleDb, LibraryMembersFindTheInterfacesOfTheirClasses) {
  struct Case {
    const char* member;
    std::function<std::string(UsrInterface*)> apply;   // what the class logs, and its defaults
  };
  auto logged = [](const std::function<void()>& step) {
    FILE* log = tmpfile();
    FILE* saved = logFile;
    logFile = log;
    step();
    logFile = saved;
    std::string text;
    rewind(log);
    for (int ch; (ch = std::fgetc(log)) != EOF;) text += static_cast<char>(ch);
    std::fclose(log);
    return text;
  };
  const Case cases[] = {
      {"BasicDyn",
       [&](UsrInterface* set) {
         LinearDyn dyn(46), fresh(46);
         dyn.setDefault();
         fresh.setDefault();
         std::string said = logged([&] { dyn.setUserData(set); });
         if (dyn.getDefaultSpeed() != fresh.getDefaultSpeed() || dyn.dim != fresh.dim)
           said += "defaults changed";
         return said;
       }},
      {"MotionSlide", [&](UsrInterface* set) {
         MotionSlide slide(47);
         return logged([&] { slide.setUserData(set); });
       }},
      {"MotionFollow", [&](UsrInterface* set) {
         MotionFollow follow(57);
         return logged([&] { follow.setUserData(set); });
       }},
      {"PtfStatus", [&](UsrInterface* set) {
         PtfStatus status;
         status.setDefault();
         std::string said = logged([&] { status.setUserData(set); });
         if (status.type != 1 || status.lid != 1 || status.getForce() != 0) said += "defaults changed";
         return said;
       }},
  };
  auto check = [&](Database& d, const char* where) {
    ModelList* models = dynamic_cast<ModelList*>(d.models);
    ASSERT_NE(models, nullptr) << where;
    ScnRep* basic = d.findScenario("Basic");
    ASSERT_NE(basic, nullptr) << where;
    for (const Case& c : cases) {
      BaseObj* member = nullptr;
      for (int kind : {TT_Component, TT_DataModel})
        if (!member) member = dynamic_cast<BaseObj*>(models->findObject(kind, c.member));
      ASSERT_NE(member, nullptr) << where << " " << c.member;
      EXPECT_EQ(c.apply(member->getInterface()), "") << where << " " << c.member << " (its own set)";
      for (int id : {36, 118, 125}) {
        EntRep* e = basic->findDesignEntityById(id);
        ASSERT_NE(e, nullptr) << where << " " << id;
        Base* a = e->findModelAttachment(member);
        if (a == nullptr) continue;
        EXPECT_EQ(c.apply(dynamic_cast<BaseObj*>(a)->getInterface()), "")
            << where << " " << c.member << " (attachment of " << e->name << ")";
      }
    }
  };
  const std::string build = scratch + "/bin";
  fsMakeDirs(build.c_str());
  {
    Database db;
    loadCopy(db);
    check(db, "design");
    ASSERT_EQ(db.writeRuntime(build.c_str(), db.options.targetName), 1);
  }
  struct NoFeatureLibs {
    FeatureLibs* kept = featureLibs();
    NoFeatureLibs() { setFeatureLibs(nullptr); }
    ~NoFeatureLibs() { setFeatureLibs(kept); }
  } noLibs;
  DatabaseWorld world;
  ASSERT_EQ(world.readRuntime((build + "/target_and_drone.rt").c_str()), 1);
  check(*world.database(), "engine");
}

}  // namespace
