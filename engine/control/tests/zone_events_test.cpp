// Special zones in the engine: a shape's mouse notifications reach the running scenario as
// events, and the zone events of an engine process are taken by the design side of another
// process (and the other way round) through the named event rings.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <csignal>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/kernel_flavour.h"
#include "core/shared_memory.h"
#include "database/database.h"
#include "database/scenario.h"
#include "engine/features/cv_features.h"
#include "engine/kernel/engine_clock.h"
#include "engine/control/zone_events.h"
#include "link/link_attach.h"
#include "link/ring_records.h"
#include "link/rt_events.h"
#include "mapfeatures/feature_zone.h"
#include "mapfeatures/tests/support/feature_event.h"
#include "engine/tests/support/entity_run.h"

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

// ---- zone events between an engine process and the design side of another ----

// Waits for the child (a minute at most, then it is killed); its exit code, or -1.
int waitChild(pid_t pid) {
  for (int i = 0; i < 600; i++) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (r < 0) return -1;
    usleep(100 * 1000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

// Runs body in a child process attached to the run's blocks as an engine; its exit code.
template <class Body>
int inEngineProcess(Body body) {
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    kernelSetEngine(1);
    if (!engineAttachBlocks() || !engineAttachRings(EngineLinkSetup{})) _exit(90);
    const int rc = body();
    std::fflush(stdout);
    _exit(rc);
  }
  return waitChild(pid);
}

FeaturePayload zonePayload(int itemId, int shape, int code, const char* zone, const char* text) {
  const EvtData data = featurePayload(FT_SZone, FT_SZone, code, itemId, zone, text, 0, 0, 0, shape);
  FeaturePayload p;
  std::memcpy(&p, &data, sizeof p);
  return p;
}

// This process holds the update block and the two event rings as the runtime GUI does, so
// that they live on between the engine processes it starts.
class ZoneEventsAcrossProcesses : public ::testing::Test {
 protected:
  void SetUp() override {
    upd = static_cast<UpdSharedMem*>(SharedMemMgr::connect(run.key(1), sizeof(UpdSharedMem)));
    ASSERT_NE(upd, nullptr);
    ASSERT_EQ(sim.attach(upd, "sim", 50), 1);
    ASSERT_EQ(gui.attach(upd, "gui", 10), 1);
  }
  void TearDown() override {
    kernelSetEngine(0);
    sim.detach();
    gui.detach();
    SharedMemMgr::release(upd);
  }
  EngineRun run;   // the blocks' keys of this test, removed at the end
  UpdSharedMem* upd = nullptr;
  RtEvents sim, gui;
};

TEST_F(ZoneEventsAcrossProcesses, EngineZonesAreBuiltAgainOnTheDesignSide) {
  // The engine: a circle while stopped (nothing posted), the same circle while running, a
  // polygon of three points, the circle removed, then stopped again.
  const int engineRc = inEngineProcess([] {
    Database db;
    ScnRep* scenario = new ScnRep(&db);
    db.addScenario(scenario);
    ZoneMgr zones(&db, nullptr);
    zones.bind(&db, scenario, &simEvents);
    int ok = zones.setCircle("Z", "C", WCoord(10, 20, 30), 5, 200, 100);
    zones.start();
    ok &= zones.setCircle("Z", "C", WCoord(10, 20, 30), 5, 200, 100);
    const double xs[3] = {0, 30, 0}, ys[3] = {0, 0, 30};
    for (int i = 0; i < 3; i++)
      ok &= zones.addPolygonPoint("Z", "P", WCoord(xs[i], ys[i], 0), 0, 0);
    ok &= zones.removeShape("Z", "C");
    zones.stop();
    ok &= zones.setCircle("Z", "Late", WCoord(1, 1, 0), 1, 0, 0);
    return ok ? 0 : 1;
  });
  ASSERT_EQ(engineRc, 0);

  // This process reads the engine's "sim" ring as the runtime GUI does.
  sim.recount();
  struct Posted {
    std::string name;
    FeaturePayload p;
  };
  std::vector<Posted> posted;
  while (const EvtRecord* e = sim.pop()) {
    Posted one;
    one.name = std::string(e->name, strnlen(e->name, sizeof e->name));
    std::memcpy(&one.p, &e->evt_dt, sizeof one.p);
    posted.push_back(one);
  }
  struct Expected {
    const char* name;
    int code;
  };
  const Expected expected[] = {{"_UpdateFea", FU_Change}, {"_UpdateFea", FU_Create},
                               {"_UpdateFea", FU_Change}, {"_UpdateFea", FU_Change},
                               {"_UpdateFea", FU_Change}, {"_RemoveFea", ZU_RemoveShape}};
  ASSERT_EQ(posted.size(), sizeof expected / sizeof expected[0]);
  for (size_t i = 0; i < posted.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(posted[i].name, expected[i].name);
    EXPECT_EQ(posted[i].p.code, expected[i].code);
  }
  // The circle's payload, bytes 0 to 240: id, kind, shape type, manager kind, code, zone
  // name, text, x, y, z.
  unsigned char circleBytes[240] = {};
  const int32_t words[5] = {0, FT_SZone, SR_Circle, FT_SZone, FU_Change};
  std::memcpy(circleBytes, words, sizeof words);
  std::strcpy(reinterpret_cast<char*>(circleBytes) + 20, "Z");
  std::strcpy(reinterpret_cast<char*>(circleBytes) + 100, "200.000\t100.000\t5.000\tC");
  const float xyz[3] = {10, 20, 30};
  std::memcpy(circleBytes + 228, xyz, sizeof xyz);
  EXPECT_EQ(std::memcmp(&posted[0].p, circleBytes, sizeof circleBytes), 0);

  // The design side's zone manager applies them in order.
  kernelSetEngine(0);
  Database db;
  ScnRep* scenario = new ScnRep(&db);
  db.addScenario(scenario);
  ZoneMgr design(&db, nullptr);
  design.bind(&db, scenario, nullptr);
  ASSERT_EQ(design.applyNamedUpdate(posted[0].name.c_str(), posted[0].p), 1);
  ZoneRep* z = design.findZone("Z");
  ASSERT_NE(z, nullptr);
  ASSERT_EQ(z->shapeCount(), 1);
  EXPECT_EQ(z->shape(0)->type, SR_Circle);
  EXPECT_EQ(z->shape(0)->radius, 5);
  EXPECT_EQ(z->shape(0)->volume, 1);
  EXPECT_EQ(z->shape(0)->base.z, 30);
  for (size_t i = 1; i < posted.size(); i++)
    EXPECT_EQ(design.applyNamedUpdate(posted[i].name.c_str(), posted[i].p), 1) << i;
  ASSERT_EQ(z->shapeCount(), 1) << "the circle went";
  ShapeRep* poly = z->shape(0);
  ASSERT_EQ(poly->type, SR_Polygon);
  ASSERT_EQ(poly->count, 3);
  const double xs[3] = {0, 30, 0}, ys[3] = {0, 0, 30};
  for (int i = 0; i < 3; i++) {
    EXPECT_NEAR(poly->vertices[(size_t)i].x, xs[i], 1e-3) << i;
    EXPECT_NEAR(poly->vertices[(size_t)i].y, ys[i], 1e-3) << i;
  }
  EXPECT_NEAR(poly->base.x, 10, 1e-3);
  EXPECT_NEAR(poly->base.y, 10, 1e-3);
}

TEST_F(ZoneEventsAcrossProcesses, DesignSideEventsAreAppliedByTheEngine) {
  // A polygon of capacity 10 in a zone the engine does not know, three vertices by code 2,
  // all moved by code 6 with -99, a removal beyond the list, a ground circle.
  const FeaturePayload events[] = {
      zonePayload(0, SR_Polygon, FU_Create, "W", "10\t0.0\t0.0\tpoly"),
      zonePayload(0, SR_Polygon, ZU_SetVertex, "W", "0\t0\t0\t0"),
      zonePayload(0, SR_Polygon, ZU_SetVertex, "W", "1\t30\t0\t0"),
      zonePayload(0, SR_Polygon, ZU_SetVertex, "W", "2\t0\t30\t0"),
      zonePayload(0, SR_Polygon, FU_Change, "W", "-99\t20\t10\t0"),
      zonePayload(9, SR_Polygon, ZU_RemoveShape, "W", ""),
      zonePayload(1, SR_Circle, FU_Create, "W", "100.0\t100.0\t3.0\tring"),
  };
  for (const FeaturePayload& p : events) {
    EvtData data;
    std::memcpy(&data, &p, sizeof data);
    const char* name = p.code == ZU_RemoveShape ? "_RemoveFea" : "_UpdateFea";
    ASSERT_EQ(gui.push(name, "", &data, kFeatureEventPayload, 0), 1);
  }

  // The engine process takes them through its runtime feature set while running and
  // reports what its zone manager holds, then whether the zone went at stop.
  const std::string report = run.folder() + "/zones.txt";
  const int engineRc = inEngineProcess([&report] {
    ScnFeatures set;
    Cv_Features features;
    features.attach(&set, &simEvents);
    features.activate(nullptr, nullptr);
    features.startAll();
    int taken = 0;
    while (const EvtRecord* e = guiEvents.pop()) taken += features.dispatch(*e);
    ZoneMgr* zones = dynamic_cast<ZoneMgr*>(features.manager(FT_SZone));
    FILE* f = std::fopen(report.c_str(), "w");
    if (!zones || !f) return 2;
    std::fprintf(f, "taken %d\n", taken);
    if (ZoneRep* w = zones->findZone("W")) {
      std::fprintf(f, "shapes %d\n", w->shapeCount());
      for (ShapeRep* s : w->shapes) {
        std::fprintf(f, "type %d count %d base %.1f %.1f", s->type, s->count, s->base.x,
                     s->base.y);
        for (int i = 0; i < s->count; i++)
          std::fprintf(f, " (%.1f %.1f)", s->vertices[(size_t)i].x, s->vertices[(size_t)i].y);
        if (s->type == SR_Circle) std::fprintf(f, " radius %.1f volume %d", s->radius, s->volume);
        std::fprintf(f, "\n");
      }
    }
    features.stopAll();
    std::fprintf(f, "after stop %s\n", zones->findZone("W") ? "kept" : "gone");
    std::fclose(f);
    set.clear();
    return 0;
  });
  ASSERT_EQ(engineRc, 0);
  EXPECT_EQ(readWholeFile(report),
            "taken 7\n"
            "shapes 2\n"
            "type 2 count 3 base 20.0 10.0 (10.0 0.0) (40.0 0.0) (10.0 30.0)\n"
            "type 0 count 0 base 0.0 0.0 radius 3.0 volume 0\n"
            "after stop gone\n");
}

}  // namespace
