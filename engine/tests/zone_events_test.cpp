// Special zones in the engine: a shape's mouse notifications reach the running scenario as
// events, and the zone events of an engine process are taken by the design side of another
// process (and the other way round) through the named event rings.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/kernel_flavour.h"
#include "database/database.h"
#include "database/scenario.h"
#include "engine/cv_features.h"
#include "engine/engine_clock.h"
#include "engine/zone_events.h"
#include "link/link_attach.h"
#include "link/ring_records.h"
#include "navigation/feature_zone.h"
#include "support/entity_run.h"

namespace {

// What the scenario's react saw of the events it was given.
struct SeenEvent {
  std::string name;
  int tag;
  const void* data;
  float stamp;
};
std::vector<SeenEvent> scenarioSaw;

class ShapeEventScenario : public FixtureScenario {
 public:
  explicit ShapeEventScenario(int id) : FixtureScenario(id) {}
  int react(Event* event) override {
    scenarioSaw.push_back({event->name, event->tag, event->data, event->stamp});
    return FixtureScenario::react(event);
  }
};

Cv_Scenario* shapeEventScenario(int id) { return new ShapeEventScenario(id); }

class ShapeMouseEvents : public EntityRunTest {
 protected:
  void SetUp() override {
    EntityRunTest::SetUp();
    generated.createScenario = shapeEventScenario;
    scenarioSaw.clear();
    savedHook = shapeMouseHook();
    setShapeMouseHook(nullptr);
  }
  void TearDown() override {
    EntityRunTest::TearDown();
    setShapeMouseHook(savedHook);
  }
  ShapeMouseHook savedHook = nullptr;
};

TEST_F(ShapeMouseEvents, ReachTheRunningScenarioWithTheShapeAndTarget7) {
  startWith({});
  ASSERT_NE(shapeMouseHook(), nullptr) << "the engine installs the hook at start-up";
  steps(3);
  ZoneMgr* zones = dynamic_cast<ZoneMgr*>(cvCurrentScenario->features.manager(FT_SZone));
  ASSERT_NE(zones, nullptr);
  ASSERT_EQ(zones->setCircle("Area", "Gate", WCoord(0, 0, 0), 10, 0, 0), 1);
  ZoneRep* area = zones->findZone("Area");
  ASSERT_NE(area, nullptr);
  ShapeRep* gate = area->findShapeByName("Gate");
  ASSERT_NE(gate, nullptr);

  // The zone does not send mouse events: nothing is raised.
  scenarioSaw.clear();
  EXPECT_EQ(gate->onMouseDown(Coord2D{1, 2}), 0);
  EXPECT_TRUE(scenarioSaw.empty());

  area->sendMouseEvents = 1;
  struct Case {
    const char* name;
    int (*send)(ShapeRep*);
  };
  const Case cases[] = {
      {"Gate:Down", [](ShapeRep* s) { return s->onMouseDown(Coord2D{1, 2}); }},
      {"Gate:Move", [](ShapeRep* s) { return s->onMouseMove(Coord2D{3, 4}); }},
      {"Gate:Up", [](ShapeRep* s) { return s->onMouseUp(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scenarioSaw.clear();
    const int before = linesWith(std::string("entity Alpha: react ") + c.name);
    EXPECT_EQ(c.send(gate), 1);
    ASSERT_EQ(scenarioSaw.size(), 1u);
    EXPECT_EQ(scenarioSaw[0].name, c.name);
    EXPECT_EQ(scenarioSaw[0].tag, T_Pointer);
    EXPECT_EQ(scenarioSaw[0].data, gate);
    EXPECT_FLOAT_EQ(scenarioSaw[0].stamp, static_cast<float>(engineClock.currentTime));
    // Target 7 is the scenario's own chain: it ends at the entities.
    EXPECT_EQ(linesWith(std::string("entity Alpha: react ") + c.name), before + 1);
  }
}

TEST_F(ShapeMouseEvents, GoNowhereWithoutARunningScenario) {
  installZoneHooks();
  Database db;
  ZoneMgr zones(&db, nullptr);
  ZoneRep* z = new ZoneRep(&zones, "Z");
  zones.addZone(z);
  z->sendMouseEvents = 1;
  ShapeRep* s = z->addShape(WCoord(0, 0, 0), "S");
  Cv_Scenario* saved = cvCurrentScenario;
  cvCurrentScenario = nullptr;
  EXPECT_EQ(raiseShapeEvent(s, "S:Down"), 0);
  EXPECT_EQ(s->onMouseUp(), 1);   // handed to the hook, which finds no scenario
  cvCurrentScenario = saved;
  EXPECT_TRUE(scenarioSaw.empty());
}

}  // namespace
