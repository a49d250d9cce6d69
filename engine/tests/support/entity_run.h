// Test helper: a controller in this process over a runtime export written by the design side
// with the scenario "Basic" (the entity "Alpha" with the plan given, "Bravo" and "Charlie"),
// running the fixture classes and routines; GUI commands handed to an entity as the
// controller hands them; the "sim" events popped by name.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/type_codes.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_scenario.h"
#include "engine/control/database_world.h"
#include "engine/entity/entity_hooks.h"
#include "engine/entity/entity_plan.h"
#include "engine/kernel/generated_entry.h"
#include "engine/kernel/rtc.h"
#include "engine/control/shm_probe_ops.h"
#include "link/link_attach.h"
#include "link/shared_word.h"
#include "platform/environment.h"
#include "engine_run.h"
#include "fixture_plan.h"
#include "fixture_world.h"

inline int linesWith(const std::string& prefix) {
  int n = 0;
  for (const auto& l : fixtureLog) n += l.compare(0, prefix.size(), prefix) == 0;
  return n;
}

// One plan command as the GUI sends it to an entity (the payload of the ring record).
struct PlanCommand {
  int32_t pointId = 0, hasPosition = 1, routineId = 0;
  float x = 0, y = 0, z = 0;
};

class EntityRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The run installs the engine's hooks; the tests after this one find them as they were.
    savedBuilders = entityBuilders;
    savedHooks = behaviourHooks;
    savedRoutes = runtimeRoutes;
    envSet("CORVANE_DIR", run.installDir().c_str());
    envSet("CORVANE_RT_DIR", run.runtimeDir().c_str());
    useFixtureWorld(generated);
    generated.createPlanPoint = fixtureCreatePlanPoint;
    generated.modelTable = fixtureModelTable;
    generated.createModel = fixtureCreateModel;
    cvSetGenerated(&generated);
    fixtureLog.clear();
    fixtureSettings = FixtureSettings();
  }
  void TearDown() override {
    endInProcessEngine(rtc);
    entityBuilders = savedBuilders;
    behaviourHooks = savedHooks;
    runtimeRoutes = savedRoutes;
  }
  // The entity "Alpha" with that plan (and "Bravo" without one), started.
  void startWith(const std::vector<ExportPlanPoint>& plan, bool loop = false) {
    ExportScenario basic{"Basic", {}, {}, true};
    ExportEntity alpha{"Alpha", 10, 20, true};
    alpha.plan = plan;
    alpha.loopPlan = loop;
    basic.entities = {alpha, {"Bravo", 30, 40, true}, {"Charlie", 50, 60, true}};
    for (ExportEntity& e : basic.entities) {
      for (const std::string& n : withDynamics) e.dynamics = e.dynamics || e.name == n;
    }
    run.writeScenarios({basic});
    rtc = new Cv_RTC;
    wordStore(&rtc->rtc_shm->sim_mode, RTC_Starting);
    ASSERT_EQ(rtc->tic(), RTC_Starting);
    ASSERT_NE(cvCurrentScenario, nullptr);
  }
  void steps(int n) {
    for (int i = 0; i < n; i++) ASSERT_EQ(rtc->tic(), RTC_Started);
  }
  Cv_Entity* named(const char* name) { return cvCurrentScenario->entities.findByName(name); }
  Cv_EntityPlan* plan() { return named("Alpha")->plan; }
  // The command to Alpha, as the controller hands a "gui" event with Alpha's name to it.
  void command(const char* name, const PlanCommand& c, Cv_Entity* to = nullptr) {
    EvtData payload;
    std::memset(&payload, 0, sizeof payload);
    std::memcpy(payload.raw + 0, &c.pointId, 4);
    std::memcpy(payload.raw + 4, &c.hasPosition, 4);
    std::memcpy(payload.raw + 20, &c.routineId, 4);
    const float xyz[3] = {c.x, c.y, c.z};
    std::memcpy(payload.raw + 24, xyz, sizeof xyz);
    Event* e = new Event(name, T_None, nullptr, nullptr);
    e->takeCopyOf(&payload, EVT_DATA_SIZE);
    (to ? to : named("Alpha"))->dispatchEvent(e, TK_Entity);
    e->release();
  }
  // The "sim" events of that name waiting now.
  std::vector<EvtRecord> popAll(const char* name) {
    std::vector<EvtRecord> found;
    EvtRecord e;
    while (probePopSimEvent(rtc->upd, &e)) {
      if (std::strcmp(e.name, name) == 0) found.push_back(e);
    }
    return found;
  }
  static int32_t wordAt(const EvtRecord& e, int at) {
    int32_t v;
    std::memcpy(&v, e.evt_dt.raw + at, sizeof v);
    return v;
  }

  EngineRun run;
  GeneratedEngine generated;
  EntityBuilders savedBuilders;
  BehaviourHooks savedHooks;
  RuntimeRoutes savedRoutes;
  // The entities that get the model "Dynamic" (linear dynamics, export, status).
  std::vector<std::string> withDynamics;
  Cv_RTC* rtc = nullptr;
};

