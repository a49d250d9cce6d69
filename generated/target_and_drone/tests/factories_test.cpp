// The generated factories and tables, as a table of ids and results; and their ids and names
// against the sample database the classes were generated from.
#include <gtest/gtest.h>

#include <cstring>

#include <functional>
#include <memory>
#include <unistd.h>
#include <string>
#include <typeinfo>

#include "behaviour/logic.h"
#include "behaviour/element_list.h"
#include "behaviour/logic_manager.h"
#include "dbobj/node.h"
#include "dbobj/point_rep.h"
#include "core/id_counter.h"
#include "core/kernel_flavour.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/scenario.h"
#include "models/graph.h"
#include "models/model.h"
#include "models/model_list.h"
#include "platform/fs.h"
#include "generated/target_and_drone/tests/support/sample_export.h"
#include "engine/control/engine_main.h"
#include "engine/kernel/generated_entry.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_scenario.h"
#include "engine/behaviour/logic.h"
#include "engine/models/model_runtime.h"
#include "engine/control/cv_graphs.h"
#include "engine/control/cv_patterns.h"
#include "hmi/hmi_member.h"
#include "hmi/viewers_part.h"
#include "mapfeatures/map_features.h"

// The generated global factories the program's table does not carry.
Cv_DataModel* createDataModel(int id);
// The caller owns the manager this gives back: the test below deletes each one it gets.
MapFeatureMgr* createFeature(const char* name);

namespace {

// The generated classes are compared by name: a class of the global namespace is named by its
// length and its name.
template <class T>
std::string className(T* object) {
  // typeid on the dereferenced pointer gives the class the object was really made as, not the
  // declared T, so a Cv_Logic* from a factory names its generated class. The null check has to
  // come first: typeid on a dereferenced null pointer of a polymorphic type throws
  // std::bad_typeid.
  return object ? typeid(*object).name() : "null";
}
// Builds the form typeid(...).name() has under the Itanium C++ ABI used by GCC and Clang: "DRI"
// gives "3DRI", "Entity" gives "6Entity". It fits only classes of the global namespace, since a
// nested name is encoded differently.
std::string mangled(const char* name) { return std::to_string(std::strlen(name)) + name; }

// The program's table of generated factories and tables.
const GeneratedEngine* g() { return generatedEngine(); }
// These five wrappers go through the program's table, so the tests exercise the function pointers
// the engine is given and not just the functions behind them. Each result is a raw pointer that
// the caller must take ownership of.
Cv_Logic* createLogic(int id) { return g()->createLogic(id); }
Cv_Model* createModel(int id) { return g()->createModel(id); }
Cv_Scenario* createScenario(int id) { return g()->createScenario(id); }
Cv_Graph* createGraph(int id) { return g()->createGraph(id); }
Cv_Pattern* createPattern(int id) { return g()->createPattern(id); }

TEST(Factories, GlobalFactoriesByIdAndName) {
  struct Case {
    const char* what;
    int id;
    std::string made;   // the class made, "null" for none
    std::function<std::string(int)> make;
  };
  // The name is taken while the unique_ptr still holds the object. The string returned is a copy,
  // so it stays good after the object is destroyed at the end of the call.
  auto logic = [](int id) {
    std::unique_ptr<Cv_Logic> o(createLogic(id));
    return className(o.get());
  };
  auto model = [](int id) {
    std::unique_ptr<Cv_Model> o(createModel(id));
    return className(o.get());
  };
  auto dataModel = [](int id) {
    std::unique_ptr<Cv_DataModel> o(createDataModel(id));
    return className(o.get());
  };
  // The refused ids are mostly neighbours or ids of another kind. 187 lies between the two logics;
  // 69 is a data model and gives no model; 70 is a model and gives no data model; 239 is a
  // component. A factory that mixed up kinds or accepted a range of ids would fail here.
  const Case cases[] = {
      {"createLogic", 188, mangled("drone_Lgk_Lgk"), logic},
      {"createLogic", 186, mangled("target_Lgk_Lgk"), logic},
      {"createLogic", 187, "null", logic},
      {"createLogic", 0, "null", logic},
      {"createModel", 43, mangled("Dynamic_Mdl"), model},
      {"createModel", 52, mangled("Others_Mdl"), model},
      {"createModel", 60, mangled("Sensors_Mdl"), model},
      {"createModel", 65, mangled("State_Mdl"), model},
      {"createModel", 70, mangled("Weapons_Mdl"), model},
      {"createModel", 238, mangled("droneMdl_Mdl"), model},
      {"createModel", 267, mangled("targetMdl_Mdl"), model},
      {"createModel", 69, "null", model},
      {"createModel", -1, "null", model},
      {"createDataModel", 69, mangled("PtfStatus"), dataModel},
      {"createDataModel", 316, mangled("hidingCandidates"), dataModel},
      {"createDataModel", 70, "null", dataModel},
      {"createDataModel", 239, "null", dataModel},
  };
  for (const Case& c : cases) EXPECT_EQ(c.make(c.id), c.made) << c.what << "(" << c.id << ")";

  // Ids of the objects made are the design's.
  std::unique_ptr<Cv_Logic> drone(createLogic(188));
  // The class name alone would not show a wrong id: the id is set in the object, separately from
  // the choice of its class.
  EXPECT_EQ(drone->id, 188);
  std::unique_ptr<Cv_Model> weapons(createModel(70));
  EXPECT_EQ(weapons->id, 70);
  // (A data model takes its id from the model's table when the runtime makes it.)
  std::unique_ptr<Cv_Scenario> scenario(createScenario(34));
  EXPECT_EQ(className(scenario.get()), mangled("Scenario"));
  EXPECT_EQ(scenario->id, 34);

  // Feature managers by name (the zones and search patterns included); any other name gives
  // null.
  for (const char* name : {"Points", "Paths", "Trajectories", "Special_Zones", "Search_Patterns"}) {
    MapFeatureMgr* m = createFeature(name);
    EXPECT_NE(m, nullptr) << name;
    delete m;
  }
  // "paths" differs from the accepted "Paths" only in its first letter, so the match must be
  // case-sensitive.
  for (const char* name : {"paths", "", "Roads"})
    EXPECT_EQ(createFeature(name), nullptr) << name;
  // A graph and a pattern for any id.
  std::unique_ptr<Cv_Graph> graph(createGraph(78));
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(graph->id, 78);
  std::unique_ptr<Cv_Pattern> pattern(createPattern(1));
  ASSERT_NE(pattern, nullptr);
  EXPECT_EQ(pattern->id, 1);
}

TEST(Factories, ModelComponentFactories) {
  struct Case {
    int model;
    int id;
    std::string made;
  };
  // Ids are asked of the wrong model as well as the right one: 239 makes DRI in model 238 but
  // nothing in 43, 65 or 267, and 46 makes LinearDyn in 43 but nothing in 52 or 70. A model must
  // answer only for its own components.
  const Case cases[] = {
      {43, 46, mangled("LinearDyn")}, {43, 47, mangled("MotionSlide")}, {43, 239, "null"},
      {52, 57, mangled("MotionFollow")}, {52, 46, "null"},         {65, 66, "null"},
      {238, 239, mangled("DRI")},     {238, 268, "null"},          {267, 268, mangled("LOStoDrone")},
      {267, 239, "null"},            {60, 1, "null"},             {70, 46, "null"},
      {65, 239, "null"},
  };
  for (const Case& c : cases) {
    // Declared before the component made from it, so the component is destroyed first and the
    // model is still there at that moment.
    std::unique_ptr<Cv_Model> m(createModel(c.model));
    ASSERT_NE(m, nullptr) << c.model;
    std::unique_ptr<Cv_Component> made(m->createComponent(c.id));
    EXPECT_EQ(className(made.get()), c.made) << c.model << "/" << c.id;
    // A refused id leaves made null, and className has already compared it as "null"; only a real
    // component has an id to check.
    if (made) {
      EXPECT_EQ(made->id, c.id);
    }
  }
  // Data models: only the state and target models hold one.
  std::unique_ptr<Cv_Model> state(createModel(65));
  std::unique_ptr<Cv_DataModel> s(state->createDataModel(69));
  EXPECT_EQ(className(s.get()), mangled("PtfStatus"));
  std::unique_ptr<Cv_Model> drone(createModel(238));
  EXPECT_EQ(drone->createDataModel(69), nullptr);
}

TEST(Factories, LogicElementFactories) {
  std::unique_ptr<Cv_Logic> drone(createLogic(188));
  struct TaskCase {
    int id;
    std::string made;
  };
  // 350 is an entry point of this same logic, as the list of points below shows, so the task
  // factory must not take it for a task.
  const TaskCase tasks[] = {{439, mangled("drone_Lgk_Tsk_finish_path_move")},
                            {352, mangled("drone_Lgk_Tsk_update_restricted_distance_status")},
                            {347, mangled("drone_Lgk_Tsk_update_target_movement_state")},
                            {350, "null"},
                            {0, "null"}};
  for (const TaskCase& c : tasks) {
    std::unique_ptr<Cv_Task> t(drone->createTask(c.id));
    EXPECT_EQ(className(t.get()), c.made) << c.id;
  }
  // The last two arguments, the kind and id of the element led to, are the same for every point
  // here, so the point id alone decides what is made.
  for (int id : {205, 350, 355, 360, 442}) {
    std::unique_ptr<Cv_Point> p(drone->createPoint(TT_EPoint, id, TT_Task, 1));
    ASSERT_NE(p, nullptr) << id;
    EXPECT_EQ(p->id, id);
  }
  // Both non-zero ids are real points elsewhere: 274 belongs to the target's logic, and 194 is the
  // drone entity's entry point, found in the entity's own table and not in its logic's.
  for (int id : {274, 194, 0}) EXPECT_EQ(drone->createPoint(TT_EPoint, id, TT_Task, 1), nullptr) << id;
  std::unique_ptr<Cv_Logic> target(createLogic(186));
  // The two logics are kept apart in both directions: the target's refuses task 439 and point 205,
  // which the drone's accepts, and makes point 274, which the drone's refuses.
  EXPECT_EQ(target->createTask(439), nullptr);
  std::unique_ptr<Cv_Point> p(target->createPoint(TT_EPoint, 274, TT_Action, 271));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(target->createPoint(TT_EPoint, 205, TT_Action, 202), nullptr);
  // One element class per kind carries the id it was made with.
  std::unique_ptr<Cv_State> st(drone->createState(77));
  EXPECT_EQ(className(st.get()), mangled("drone_Lgk_SteDef"));
  EXPECT_EQ(st->id, 77);
  std::unique_ptr<Cv_Link> ln(target->createLink(78));
  EXPECT_EQ(className(ln.get()), mangled("target_Lgk_LnkDef"));
  EXPECT_EQ(ln->id, 78);
}

TEST(Factories, ScenarioMakesPlayersAndEntitiesOfItsClasses) {
  struct Case {
    int scenario;
    int player;   // 0: none
  };
  // Scenario 34 gives player 35 and 599 gives 600. For 35, a player's id, and for 1, the scenario
  // object is still expected, since it is used at once, but its player factory must give null.
  for (const Case& c : {Case{34, 35}, Case{599, 600}, Case{35, 0}, Case{1, 0}}) {
    // The player factory is asked with the scenario's id.
    std::unique_ptr<Cv_Scenario> s(createScenario(c.scenario));
    std::unique_ptr<Cv_Entity> p(s->createPlayer(c.scenario));
    if (!c.player) {
      EXPECT_EQ(p, nullptr) << c.scenario;
      continue;
    }
    ASSERT_NE(p, nullptr) << c.scenario;
    EXPECT_EQ(className(p.get()), mangled("Player"));
    EXPECT_EQ(p->id, c.player);
    EXPECT_EQ(p->type, 60);
  }
  std::unique_ptr<Cv_Scenario> s(createScenario(34));
  std::unique_ptr<Cv_Entity> e(s->createEntity("Entity", TT_Entity, 118));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(className(e.get()), mangled("Entity"));
  EXPECT_EQ(e->id, 118);
  // The cast is needed for the list to compile: string literals are deduced as const char*, but a
  // bare nullptr would be deduced as its own type and the two would conflict.
  for (const char* cls : {"Truck", "entity", "", static_cast<const char*>(nullptr)})
    EXPECT_EQ(s->createEntity(cls, TT_Entity, 5), nullptr) << (cls ? cls : "(null)");
  WCoord at(1000, 2000, 0);
  EXPECT_EQ(s->createEntity("Truck", "drone", at, "x"), nullptr);
  // The cast selects the overload that takes an entity as its second argument; the line above uses
  // the one that takes a catalog name. Either must give null, for an unknown class or for no
  // entity.
  EXPECT_EQ(s->createEntity("Entity", static_cast<Cv_Entity*>(nullptr), at, "x"), nullptr);
}

TEST(Factories, EntityLogicTables) {
  struct Case {
    int id;
    int entry;          // 0: empty table
    const char* logic;
    int attachment;
  };
  const Case cases[] = {{118, 194, "drone_Lgk", 190}, {125, 200, "target_Lgk", 196},
                        {36, 0, nullptr, 0},          {601, 0, nullptr, 0},
                        {608, 0, nullptr, 0}};
  std::unique_ptr<Cv_Scenario> s(createScenario(34));
  for (const Case& c : cases) {
    std::unique_ptr<Cv_Entity> e(s->createEntity("Entity", TT_Entity, c.id));
    // A table ends with a row whose valid is 0. An entity without a logic therefore has a table of
    // just that end row, not a null pointer, and code that walks it needs no null check.
    const PointRow* row = e->getPointTbl();
    ASSERT_NE(row, nullptr);
    if (!c.entry) {
      EXPECT_EQ(row->valid, 0) << c.id;
      continue;
    }
    EXPECT_EQ(row->valid, 1);
    EXPECT_EQ(row->type, 2);
    EXPECT_EQ(row->id, c.entry);
    EXPECT_STREQ(row->name, c.logic);
    EXPECT_EQ(row->leadsToType, 15);
    EXPECT_EQ(row->leadsToId, c.attachment);
    // The row after the first is the end row, so the entity has exactly one entry point.
    EXPECT_EQ(row[1].valid, 0);
  }
  for (int player : {35, 600}) {
    // A player is made through its own scenario, so the id is mapped back first: 35 to scenario
    // 34, and 600 to 599.
    std::unique_ptr<Cv_Scenario> sc(createScenario(player == 35 ? 34 : 599));
    std::unique_ptr<Cv_Entity> p(sc->createPlayer(sc->id));
    EXPECT_EQ(p->getPointTbl()->valid, 0);
  }
}

// --- against the sample database -------------------------------------------------------------

class SampleComparison : public testing::Test {
 protected:
  void SetUp() override {
    const char* tmp = std::getenv("TMPDIR");
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder. An unset or empty TMPDIR falls back to /tmp.
    scratch = std::string(tmp && *tmp ? tmp : "/tmp") + "/tad_factories_" + std::to_string(getpid());
    // Process ids are reused, so a run that ended without its TearDown may have left a folder of
    // the same name.
    fsRemoveTree(scratch.c_str());
    kernelSetEngine(0);
    // The design's HMI member and viewer definitions (an engine's world installs its own).
    installHmi();
    installViewers();
    // The id mode and the counter are global to the process. Their former values are kept here so
    // that TearDown can put them back for the tests that follow.
    previousMode = getIdMode();
    setIdMode(1);
    previousCounter = setIdFileCounter(&counter);
  }
  void TearDown() override {
    // The global pointer must leave this fixture's counter before the fixture is destroyed, or
    // later id requests would go through a dangling pointer.
    setIdFileCounter(previousCounter);
    clearIdFile();
    setIdMode(previousMode);
    fsRemoveTree(scratch.c_str());
  }
  std::string scratch;
  int previousMode = 0;
  int32_t counter = 0;
  int32_t* previousCounter = nullptr;
};

// A linear search by id. It gives null both for an unknown id and when the manager is not a
// LogicMgr. The logic found stays with the database, so the caller must not delete it.
LogkRep* logicById(Database& db, int id) {
  LogicMgr* logics = dynamic_cast<LogicMgr*>(&static_cast<LogicsPart*>(db.logics)->manager);
  if (!logics) return nullptr;
  for (int i = 0; i < logics->count(); i++)
    if (logics->logic(i)->id == id) return logics->logic(i);
  return nullptr;
}

TEST_F(SampleComparison, GeneratedIdsAndNamesAreTheSamples) {
  sampleSetUp();  // the kernel is installed before the first database is made
  Database db;
  std::string why;
  ASSERT_EQ(loadSampleCopy(db, scratch, &why), 1) << why;

  for (const LogicTableRow* r = g()->logicTable; r->valid; r++) {
    LogkRep* logic = logicById(db, r->id);
    ASSERT_NE(logic, nullptr) << r->name;
    EXPECT_STREQ(logic->name, r->name);
    std::unique_ptr<Cv_Logic> made(createLogic(r->id));
    ASSERT_NE(made, nullptr) << r->name;
    // Every element row names an element of the design logic with that id.
    struct Table {
      int kind;
      const LogicElementRow* rows;
    };
    for (const Table& t : {Table{TT_Task, made->getTaskTbl()}, Table{TT_State, made->getStateTbl()},
                           Table{TT_Link, made->getLinkTbl()}, Table{TT_Watcher, made->getWatcherTbl()},
                           Table{TT_Action, made->getActionTbl()}, Table{TT_Delay, made->getDelayTbl()},
                           Table{TT_Choice, made->getChoiceTbl()}}) {
      // Stops at a null table as well as at the end row, so a logic without elements of some kind
      // is passed over.
      for (const LogicElementRow* e = t.rows; e && e->valid; e++) {
        Base* element = logic->findByTypeId(t.kind, e->id);
        ASSERT_NE(element, nullptr) << r->name << " kind " << t.kind << " id " << e->id;
        EXPECT_STREQ(element->name, e->name);
      }
    }
    // And every element of the design logic has its row.
    for (const Table& t : {Table{TT_Task, made->getTaskTbl()}, Table{TT_State, made->getStateTbl()},
                           Table{TT_Link, made->getLinkTbl()}, Table{TT_Watcher, made->getWatcherTbl()},
                           Table{TT_Action, made->getActionTbl()}, Table{TT_Delay, made->getDelayTbl()},
                           Table{TT_Choice, made->getChoiceTbl()}, Table{TT_Splitter, made->getSplitterTbl()},
                           Table{TT_Synchro, made->getSynchroTbl()}}) {
      // A kind may have no list in the design logic. That counts as no elements, and nothing is
      // then required of the table.
      ElementList* list = logic->listOf(t.kind);
      GfxObjList* elements = list ? list->getList() : nullptr;
      for (int i = 0; elements && i < elements->nbElem(); i++) {
        bool listed = false;
        // A row counts only when id and name both match the same element; a right id under an old
        // name is reported as missing. The check is an EXPECT, so one run lists every missing row.
        for (const LogicElementRow* e = t.rows; e && e->valid; e++)
          listed = listed || (e->id == elements->get(i)->id && std::string(e->name) == elements->get(i)->name);
        EXPECT_TRUE(listed) << r->name << " kind " << t.kind << " has no row for " << elements->get(i)->id
                            << " " << elements->get(i)->name;
      }
    }
    for (const LogicPointRow* p = made->getPointTbl(); p && p->valid; p++) {
      Base* element = logic->findByTypeId(p->leadsToType, p->leadsToId);
      ASSERT_NE(element, nullptr) << r->name << " point " << p->id;
      // A point row carries the name of the element it leads to, not one of its own, while its id
      // is that of the element's entry point, compared below.
      EXPECT_STREQ(element->name, p->name);
      NodeObj* node = dynamic_cast<NodeObj*>(element);
      ASSERT_NE(node, nullptr);
      ASSERT_NE(node->entryPoint, nullptr);
      EXPECT_EQ(node->entryPoint->id, p->id);
    }
  }
  for (const ScenarioTableRow* r = g()->scenarioTable; r->valid; r++) {
    ScnRep* s = db.findScenarioById(r->id);
    ASSERT_NE(s, nullptr) << r->name;
    EXPECT_STREQ(s->name, r->name);
    std::unique_ptr<Cv_Scenario> made(createScenario(r->id));
    std::unique_ptr<Cv_Entity> player(made->createPlayer(r->id));
    ASSERT_NE(player, nullptr);
    // The generated player id must be the one the design scenario holds, which ties the fixed
    // pairs 34/35 and 599/600 to the database.
    EXPECT_EQ(player->id, s->player.id);
  }
  ModelList* models = dynamic_cast<ModelList*>(db.models);
  ASSERT_NE(models, nullptr);
  for (const ModelTableRow* r = g()->modelTable; r->valid; r++) {
    ModelRep* m = models->findById(r->id);
    ASSERT_NE(m, nullptr) << r->name;
    EXPECT_STREQ(m->name, r->name);
    std::unique_ptr<Cv_Model> made(createModel(r->id));
    // Components and data models share one row type, so a single loop serves both; the kind paired
    // with each table makes the lookup search among the right members.
    for (const auto& [kind, rows] : {std::make_pair(TT_Component, made->getComponentTbl()),
                                     std::make_pair(TT_DataModel, made->getDataModelTbl())}) {
      for (const ModelTableRow* c = rows; c && c->valid; c++) {
        Base* member = m->findByTypeId(kind, c->id);
        ASSERT_NE(member, nullptr) << r->name << "/" << c->name;
        EXPECT_STREQ(member->name, c->name);
      }
    }
  }
  // Every graph row names a design graph by id and name; the graph it makes creates exactly
  // the design graph's curve sets.
  GraphList* graphs = dynamic_cast<GraphList*>(db.graphs);
  ASSERT_NE(graphs, nullptr);
  int rows = 0;
  for (const GraphTableRow* r = g()->getGraphTbl(); r->valid; r++, rows++) {
    GraphRep* design = graphs->findById(r->id);
    ASSERT_NE(design, nullptr) << r->name;
    EXPECT_STREQ(design->name, r->name);
    std::unique_ptr<Cv_Graph> made(createGraph(r->id));
    for (int i = 0; i < design->curveSets.count(); i++) {
      std::unique_ptr<Cv_Curves> set(made->createCurves(design->curveSets.at(i)->id));
      EXPECT_NE(set, nullptr) << design->curveSets.at(i)->name;
    }
    // The reverse check: any id that makes a curve set must be a curve set of this design graph.
    // Only ids 0 to 999 are tried, so a database with larger ids needs a higher bound.
    for (int id = 0; id < 1000; id++) {
      std::unique_ptr<Cv_Curves> set(made->createCurves(id));
      if (set) {
        EXPECT_NE(design->findByTypeId(TT_Curves, id), nullptr) << id;
      }
    }
  }
  // Each row was found in the design above, so equal counts mean that no design graph lacks a row,
  // provided no row is listed twice.
  EXPECT_EQ(rows, graphs->count());
  // The logic rows of the entities: entry point and attachment of the design entity.
  ScnRep* basic = db.findScenario("Basic");
  ASSERT_NE(basic, nullptr);
  std::unique_ptr<Cv_Scenario> scenario(createScenario(34));
  for (int id : {36, 118, 125}) {
    EntRep* design = basic->findDesignEntityById(id);
    ASSERT_NE(design, nullptr) << id;
    std::unique_ptr<Cv_Entity> e(scenario->createEntity("Entity", TT_Entity, id));
    const PointRow* row = e->getPointTbl();
    // The generated table holds at most one row here, so a design entity must have one logic
    // attachment or none. 118 and 125 have one, 36 has none and is left at the next line.
    EXPECT_EQ(design->logics.count(), row->valid ? 1 : 0) << id;
    if (!row->valid) continue;
    Base* attachment = design->logics.get(0);
    EXPECT_EQ(attachment->id, row->leadsToId);
    EXPECT_EQ(attachment->type, row->leadsToType);
    // The row's own id is that of the attachment's entry point, while leadsToId is the attachment
    // itself: for the drone, 194 leads to 190.
    EXPECT_EQ(static_cast<BaseObj*>(attachment)->getPoint(TT_EPoint)->id, row->id);
  }
}

}  // namespace
