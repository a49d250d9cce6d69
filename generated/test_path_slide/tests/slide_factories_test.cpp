// The factories that corvane_gen wrote for test_path_slide, as one table of ids and what each
// makes (by the class's name, as the program's runtime makes them); and the player's init part,
// which speaks only for player 43 of scenario 33.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "core/type_codes.h"
#include "engine/control/cv_graphs.h"
#include "engine/control/engine_main.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_scenario.h"
#include "engine/entity/entity_plan.h"
#include "engine/kernel/generated_entry.h"
#include "engine/kernel/runtime_data.h"
#include "engine/models/dyn_export.h"
#include "engine/models/dyn_linear.h"
#include "engine/models/dyn_status.h"
#include "engine/models/model_runtime.h"
#include "engine/models/motion_slide.h"
#include "tools/sample_db/sample_db.h"

// The generated global factory of data models (the table of the program does not carry it).
Cv_DataModel* createDataModel(int id);

namespace {

using namespace test_path_slide;

// The class name of an object made ("null" for none); generated classes are compared by the
// end of their name, which is all a class of the global namespace adds to it.
template <class T>
std::string made(T* object) {
  return object ? typeid(*object).name() : "null";
}
bool names(const std::string& madeName, const std::string& expected) {
  if (expected == "null") return madeName == "null";
  return madeName.size() >= expected.size() &&
         madeName.compare(madeName.size() - expected.size(), expected.size(), expected) == 0;
}

TEST(SlideFactories, EachIdMakesItsClassAndOthersNothing) {
  const GeneratedEngine* g = generatedEngine();
  ASSERT_NE(g, nullptr);
  ASSERT_NE(g->createScenario, nullptr);
  ASSERT_NE(g->createModel, nullptr);
  ASSERT_NE(g->createPlanPoint, nullptr);
  ASSERT_NE(g->createGraph, nullptr);
  struct Case {
    const char* what;
    int id;
    const char* expected;   // the end of the class's name, "null" for nothing
    std::function<std::string(int)> make;
  };
  auto player = [g](int id) {
    std::unique_ptr<Cv_Scenario> s(g->createScenario(kScenario));
    std::unique_ptr<Cv_Entity> p(s->createPlayer(id));
    if (p && (p->id != kPlayer || p->type != TT_Player)) return std::string("a player of another id or type");
    return made(p.get());
  };
  auto dataModel = [](int id) {
    std::unique_ptr<Cv_DataModel> d(createDataModel(id));
    return made(d.get());
  };
  auto planPoint = [g](int id) {
    std::unique_ptr<Cv_Scenario> s(g->createScenario(kScenario));
    std::unique_ptr<Cv_Entity> owner(s->createEntity("Entity", TT_Entity, kSlider));
    if (!owner) return std::string("no owner entity");
    std::unique_ptr<Cv_PlanPoint> p(g->createPlanPoint(id, owner.get()));
    if (p && (p->id != id || p->entity != owner.get())) return std::string("a routine not bound to its id and owner");
    return made(p.get());
  };
  auto model = [g](int id) {
    std::unique_ptr<Cv_Model> m(g->createModel(id));
    if (m && m->id != id) return std::string("a model of another id");
    return made(m.get());
  };
  // The component of each model: the one it makes, and none for an id of another model.
  auto component = [g](int modelId) {
    return [g, modelId](int id) {
      std::unique_ptr<Cv_Model> m(g->createModel(modelId));
      std::unique_ptr<Cv_Component> c(m ? m->createComponent(id) : nullptr);
      if (c && c->id != id) return std::string("a component of another id");
      return made(c.get());
    };
  };
  auto curves = [g](int id) {
    std::unique_ptr<Cv_Graph> graph(g->createGraph(kGraph));
    std::unique_ptr<Cv_Curves> c(graph ? graph->createCurves(id) : nullptr);
    if (c && c->id != id) return std::string("a curve set of another id");
    return made(c.get());
  };
  const std::string linear = typeid(LinearDyn).name(), slide = typeid(MotionSlide).name(),
                    exporter = typeid(Export).name(), status = typeid(PtfStatus).name(),
                    curveSet = typeid(Cv_Curves).name();
  const Case cases[] = {
      {"createPlayer", kScenario, "Player", player},
      {"createPlayer", 34, "null", player},   // the drone sample's scenario id
      {"createDataModel", kStatus, status.c_str(), dataModel},
      {"createDataModel", 69, "null", dataModel},
      {"createPlanPoint", 94, "Wait_Rtn", planPoint},
      {"createPlanPoint", 95, "SensorOn_Rtn", planPoint},
      {"createPlanPoint", 96, "SensorOff_Rtn", planPoint},
      {"createPlanPoint", 97, "Goto_Rtn", planPoint},
      {"createPlanPoint", 98, "StartTrajectory_Rtn", planPoint},
      {"createPlanPoint", 99, "EndTrajectory_Rtn", planPoint},
      {"createPlanPoint", 100, "null", planPoint},
      {"createModel", kDynamic, "Dynamic_Mdl", model},
      {"createModel", kOthers, "Others_Mdl", model},
      {"createModel", kSensors, "Sensors_Mdl", model},
      {"createModel", kState, "State_Mdl", model},
      {"createModel", kWeapons, "Weapons_Mdl", model},
      {"createModel", kDynamics, "null", model},
      {"createModel", 43, "null", model},
      {"Dynamic_Mdl::createComponent", kDynamics, linear.c_str(), component(kDynamic)},
      {"Dynamic_Mdl::createComponent", kSlide, "null", component(kDynamic)},
      {"Others_Mdl::createComponent", kSlide, slide.c_str(), component(kOthers)},
      {"Others_Mdl::createComponent", kDynamics, "null", component(kOthers)},
      {"State_Mdl::createComponent", kExport, exporter.c_str(), component(kState)},
      {"State_Mdl::createComponent", kStatus, "null", component(kState)},
      {"Sensors_Mdl::createComponent", kDynamics, "null", component(kSensors)},
      {"Weapons_Mdl::createComponent", kExport, "null", component(kWeapons)},
      {"createCurves", kCurvesSensorRange, curveSet.c_str(), curves},
      {"createCurves", kCurvesClimbRate, curveSet.c_str(), curves},
      {"createCurves", 87, "null", curves},
      {"createCurves", 78, "null", curves},   // the drone sample's curve set
  };
  for (const Case& c : cases) {
    const std::string result = c.make(c.id);
    EXPECT_TRUE(names(result, c.expected)) << c.what << "(" << c.id << ") made " << result << ", not "
                                           << c.expected;
  }
  std::unique_ptr<Cv_Scenario> any(g->createScenario(599));
  ASSERT_NE(any, nullptr);
  EXPECT_EQ(any->id, 599);   // any id makes the generated scenario
}

// The player's init part prints "player init" at INIT and "player reset" at RESET, and only as
// player 43 of scenario 33.
TEST(SlideFactories, ThePlayerSpeaksOnlyAsPlayer43OfScenario33) {
  const GeneratedEngine* g = generatedEngine();
  std::unique_ptr<Cv_Scenario> slide(g->createScenario(kScenario));
  std::unique_ptr<Cv_Scenario> other(g->createScenario(34));
  struct Case {
    const char* what;
    Cv_Scenario* scenario;
    int playerId;
    std::string said;
  };
  const Case cases[] = {{"player 43 of scenario 33", slide.get(), kPlayer, "player init\nplayer reset\n"},
                        {"another player of scenario 33", slide.get(), 44, ""},
                        {"player 43 of another scenario", other.get(), kPlayer, ""}};
  for (const Case& c : cases) {
    std::unique_ptr<Cv_Entity> p(slide->createPlayer(kScenario));
    ASSERT_NE(p, nullptr);
    p->scenario = c.scenario;
    p->id = c.playerId;
    testing::internal::CaptureStdout();
    p->init(INIT, nullptr);
    p->init(RESET, nullptr);
    p->init(START, nullptr);
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.said) << c.what;
    p->scenario = nullptr;
  }
}

}  // namespace
