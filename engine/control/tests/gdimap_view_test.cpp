// A GdiMap area of the HMI window in a running engine: the controller's HMI window shows the
// running scenario's zones inside the area (pixels read back from the window's frame), and a
// press on a shape there, routed by the display manager to the area's runtime sprite, reaches
// the scenario as "<shape>:Down" (a release as ":Up").
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/control/database_world.h"
#include "engine/entity/cv_scenario.h"
#include "engine/hmi/tests/hmi_test_env.h"
#include "engine/kernel/rtc.h"
#include "engine/tests/support/engine_run.h"
#include "engine/tests/support/fixture_world.h"
#include "link/shared_word.h"
#include "maps/terrain_rep.h"
#include "mapfeatures/feature_zone.h"
#include "platform/environment.h"

namespace {

HmiSprites* g_root = nullptr;
std::vector<std::string> g_seen;

class HmiWorld : public DatabaseWorld {
 public:
  HmiSprites* hmiRoot() override { return g_root; }
};
RuntimeWorld* makeWorld() { return new HmiWorld; }
const char* runtimePath() { return std::getenv("CORVANE_RT_DIR"); }
void setup(Cv_RTC* rtc) { rtc->options.asynchronous = 1; }

class MapScenario : public FixtureScenario {
 public:
  explicit MapScenario(int id) : FixtureScenario(id) {}
  int react(Event* event) override {
    const std::string name = event->name;
    if (name.find(':') != std::string::npos) g_seen.push_back(name);
    return FixtureScenario::react(event);
  }
};
Cv_Scenario* mapScenario(int id) { return new MapScenario(id); }

// The runtime sprite of the GdiMap area, as the generated "%s_Spt" class derives it.
class MapSpt : public Cv_GdiMapSprite {
 public:
  explicit MapSpt(int id) : Cv_GdiMapSprite(id) {}
  int tic() override { return 0; }
};
Cv_Sprite* makeSprite(const SpriteTbl& def, Sprite*) { return new MapSpt(def.id); }

// The generated frame: the display manager's frame, the whole window read back before the
// buffers are swapped.
constexpr int kWidth = 320, kHeight = 240;
std::vector<unsigned char> g_pixels;
int g_frames = 0;
void frame() {
  g_frames++;
  cv_rtc->hmi->frame();
  glFinish();
  g_pixels.assign(size_t(kWidth) * kHeight * 4, 0);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, g_pixels.data());
}
// Pixels of [x0, x1) x [y0, y1) (y up) with a channel above 127.
int lit(int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; y++)
    for (int x = x0; x < x1; x++) {
      const unsigned char* p = &g_pixels[(size_t(y) * kWidth + size_t(x)) * 4];
      n += p[0] > 127 || p[1] > 127 || p[2] > 127;
    }
  return n;
}

class GdiMapView : public testing::Test {
 protected:
  void SetUp() override {
    testing::internal::CaptureStdout();
    envSet("CORVANE_DIR", engine.installDir().c_str());
    envSet("CORVANE_RT_DIR", engine.runtimeDir().c_str());
    engine.writeScenarios({ExportScenario{"Basic", {{"Alpha", 10, 20, true}}, {}, true}});
    design.root->posX = design.root->posY = 0;
    design.root->designWidth = kWidth;
    design.root->designHeight = kHeight;
    design.root->color = 0x000000;
    // The area: 160 x 80 design units at (60, 100), black as the GdiMap widget fills it.
    BoxSprite* map = design.add(SP_GdiMap, "Map", 60, 100, 0x000000);
    map->w = 160;
    map->h = 80;
    g_root = design.root.get();
    g_seen.clear();
    g_frames = 0;
    gen.entry.createWorld = makeWorld;
    gen.entry.runtimeSetup = setup;
    gen.entry.getRuntimePath = runtimePath;
    gen.entry.scenarioTable = fixtureScenarioTable;
    gen.entry.createScenario = mapScenario;
    gen.entry.createSprite = makeSprite;
    gen.entry.hmiDisplay = frame;
  }
  void TearDown() override {
    endInProcessEngine(rtc);
    g_root = nullptr;
    out = testing::internal::GetCapturedStdout();
    if (HasFailure()) std::fputs(out.c_str(), stdout);
  }

  EngineRun engine;
  EngineHmi design;
  GeneratedHmi gen{{{1, 1, SP_GdiMap, 0, -1, "Map"}}};
  Cv_RTC* rtc = nullptr;
  std::string out;
};

TEST_F(GdiMapView, TheAreaShowsTheScenariosZoneAndAPressOnItReachesTheScenario) {
  rtc = new Cv_RTC;
  ASSERT_NE(rtc->hmi, nullptr);
  ASSERT_GT(rtc->hmi->win, 0) << "the HMI window is open on the display";
  ASSERT_EQ(rtc->hmi->areaHeight, kHeight);
  wordStore(&rtc->rtc_shm->sim_mode, RTC_Starting);
  rtc->tic();
  ASSERT_NE(cvCurrentScenario, nullptr);
  TerrainRep* mapArea = static_cast<TerrainRep*>(cvCurrentScenario->terrain.db);
  ASSERT_NE(mapArea, nullptr);
  mapArea->origin = WCoord(0, 0, 0, WC_XYZ);
  mapArea->extentX = 1000;
  mapArea->extentY = 1000;
  ZoneMgr* zones = dynamic_cast<ZoneMgr*>(cvCurrentScenario->features.manager(FT_SZone));
  ASSERT_NE(zones, nullptr);
  // "Gate" at the map's centre, "East" 400 m east of it: 400 x 80 / 1100 pixels away once the
  // map is fitted to the area's height.
  ASSERT_EQ(zones->setCircle("Area", "Gate", WCoord(0, 0, 0, WC_XYZ), 100, 0, 0), 1);
  ASSERT_EQ(zones->setCircle("Area", "East", WCoord(400, 0, 0, WC_XYZ), 60, 0, 0), 1);
  ASSERT_EQ(zones->setZoneFill("Area", 1, 0x0000ff, 0), 1);
  zones->findZone("Area")->sendMouseEvents = 1;
  for (int i = 0; i < 3; i++) rtc->tic();
  ASSERT_GE(g_frames, 2);
  ASSERT_EQ(g_pixels.size(), size_t(kWidth) * kHeight * 4);

  const HmiArea area = rtc->sprites->find("Map")->area();
  const int cx = (int)((area.left + area.right) / 2), cy = (int)((area.bottom + area.top) / 2);
  const int east = cx + (int)(400.0f * 80.0f / 1100.0f);
  const unsigned char* centre = &g_pixels[(size_t(cy) * kWidth + size_t(cx)) * 4];
  EXPECT_GT(centre[0], 200) << "the zone's red fill at the area's centre";
  EXPECT_LT(centre[1], 64);
  EXPECT_GT(lit(east - 2, cy - 2, east + 3, cy + 3), 0) << "the second shape east of it";
  EXPECT_EQ(lit(cx + 12, cy - 3, east - 6, cy + 4), 0) << "nothing between them";
  EXPECT_EQ(lit(0, 0, kWidth, (int)area.bottom - 1), 0) << "nothing below the area";
  EXPECT_EQ(lit(0, (int)area.top + 2, kWidth, kHeight), 0) << "nothing above the area";

  // The pointer as the window gives it (rows from the top): a press on "East", a release.
  rtc->hmi->mouseDown(0, 0, east, kHeight - cy);
  EXPECT_EQ(g_seen, std::vector<std::string>{"East:Down"});
  rtc->hmi->mouseDown(0, 1, east, kHeight - cy);
  EXPECT_EQ(g_seen, (std::vector<std::string>{"East:Down", "East:Up"}));
  // A press in the area away from every shape reaches none.
  g_seen.clear();
  rtc->hmi->mouseDown(0, 0, cx - 40, kHeight - cy);
  rtc->hmi->mouseDown(0, 1, cx - 40, kHeight - cy);
  EXPECT_TRUE(g_seen.empty());
}

}  // namespace
