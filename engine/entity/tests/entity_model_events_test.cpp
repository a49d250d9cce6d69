// Events an entity is given for its models (target 5) or its components (target 12), with the
// engine's own model and logic hooks: they reach the models' dispatch, that is every reacting
// component and data model of each model, and no logic; an event for the entity itself
// reaches both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/type_codes.h"
#include "engine/behaviour/logic.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/entity_hooks.h"
#include "engine/kernel/engine_clock.h"
#include "engine/kernel/runtime_routes.h"
#include "engine/models/model_runtime.h"
#include "engine/tests/support/fixture_world.h"
#include "engine/tests/support/logic_fixture.h"

namespace {

std::vector<std::string> reacted;   // "<member>:<event>", in order

class Member : public Cv_Component {
 public:
  Member(int id, const char* name, int reacts) : Cv_Component(id), label(name), reacts(reacts) {}
  int init(int, MData*) override { return 0; }
  int tic() override { return AGAIN; }
  void setUserCode() override {}
  int react(int type, MData* data) override {
    if (type == EVENT) reacted.push_back(label + ":" + static_cast<Event*>(data)->name);
    return reacts;
  }
  std::string label;
  int reacts;
};

class Data : public Cv_DataModel {
 public:
  int init(int, MData*) override { return 0; }
  void setUserCode() override {}
  int react(int type, MData* data) override {
    if (type == EVENT) reacted.push_back(std::string("data:") + static_cast<Event*>(data)->name);
    return 1;
  }
};

const ModelTableRow componentRows[] = {{1, 5, "Listens"}, {1, 6, "Deaf"}, {0, 0, ""}};
const ModelTableRow dataRows[] = {{1, 9, "Data"}, {0, 0, ""}};

// A model with a component that reacts to events, one that does not, and a data model.
class Sensors : public Cv_Model {
 public:
  Sensors() : Cv_Model(1) {}
  const ModelTableRow* getComponentTbl() override { return componentRows; }
  const ModelTableRow* getDataModelTbl() override { return dataRows; }
  Cv_Component* createComponent(int id) override {
    return id == 5 ? new Member(id, "listens", 1) : new Member(id, "deaf", 0);
  }
  Cv_DataModel* createDataModel(int) override { return new Data; }
};

class EntityModelEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    engineClockReset();
    reacted.clear();
    savedBuilders = entityBuilders;
    savedHooks = behaviourHooks;
    savedRoutes = runtimeRoutes;
    installModelHooks();
    installLogicHooks();
    entity.entity = &entity;
    auto* model = new Sensors;
    model->entity = &entity;
    ASSERT_NE(model->createMember("Listens", TT_Component), nullptr);
    ASSERT_NE(model->createMember("Deaf", TT_Component), nullptr);
    ASSERT_NE(model->createDataModelNamed("Data"), nullptr);
    model->activate(nullptr, nullptr);
    entity.models.addElem(model);
    // A logic of the entity whose state waits for the same event.
    StateRep* heard = f.state("Heard");
    PointRep* in = f.point(heard, TT_EPoint);
    in->trigger.eventMode = 14;
    in->trigger.setKeywords("Alarm");
    logic = f.make(77, &entity);
    ASSERT_NE(logic, nullptr);
    entity.logics.addElem(logic);
    logic->activate(nullptr, nullptr);
    engineClock.cycle++;
    f.calls.clear();
    reacted.clear();
  }
  void TearDown() override {
    entityBuilders = savedBuilders;
    behaviourHooks = savedHooks;
    runtimeRoutes = savedRoutes;
    engineClockReset();
  }

  EntityBuilders savedBuilders;
  BehaviourHooks savedHooks;
  RuntimeRoutes savedRoutes;
  LogicFixture f;   // the logic's design outlives the entity that deletes the logic
  FixtureEntity entity{TT_Entity, 7};
  Cv_Logic* logic = nullptr;
};

TEST_F(EntityModelEvents, EventsForModelsOrComponentsReachTheirMembersAndNoLogic) {
  for (int target : {TK_Model, TK_Component}) {
    SCOPED_TRACE(target);
    reacted.clear();
    entity.raiseEvent("Alarm", T_None, nullptr, target);
    EXPECT_EQ(reacted, (std::vector<std::string>{"listens:Alarm", "data:Alarm"}))
        << "every reacting component, then the data models";
    EXPECT_EQ(f.calls, std::vector<std::string>{}) << "the logic's state is not entered";
    EXPECT_EQ(logic->eventWait.nbElem(), 1) << "its point still waits";
  }
  // The same event for the entity reaches the models and the logic.
  reacted.clear();
  entity.raiseEvent("Alarm", T_None, nullptr, TK_Entity);
  EXPECT_EQ(reacted, (std::vector<std::string>{"listens:Alarm", "data:Alarm"}));
  EXPECT_EQ(f.calls, std::vector<std::string>{"do Heard"});
}

}  // namespace
