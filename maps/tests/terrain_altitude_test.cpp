// Ground altitude: the layers asked in order with the highest answer winning, the "Editor3D"
// plug-in first (a stub library answering through the GUI's shared pick record), and the line
// of sight over a ridge that a layer hook answers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "database/database.h"
#include "database/gui_state.h"
#include "database/preferences.h"
#include "maps/terrain_rep.h"
#include "maps/tests/support/maps_test_env.h"

namespace {

float answer100(const WCoord*, int) { return 100; }
float answer150(const WCoord*, int) { return 150; }
float answer50(const WCoord*, int) { return 50; }
float noAnswer(const WCoord*, int) { return NO_ALTITUDE; }
// A ridge 200 m high across the map at 4000 <= x <= 4100, flat ground at 0 elsewhere.
float ridge(const WCoord* p, int) { return p->x >= 4000 && p->x <= 4100 ? 200.0f : 0.0f; }

void holdWith(MapLayer* layer, LayerAltitudeHook hook) {
  layer->items = 1;  // as if its loader had taken a grid
  layer->altitudeHook = hook;
}

TEST(TerrainAltitude, HighestLayerAnswerWinsElseTheDefaultAltitude) {
  struct Case {
    LayerAltitudeHook elevation, wireFrame, openFlt, navChart;
    float expected;
  };
  const Case cases[] = {
      {answer100, answer150, nullptr, nullptr, 150},
      {answer150, answer100, nullptr, nullptr, 150},
      {answer100, nullptr, nullptr, answer50, 100},
      {noAnswer, nullptr, nullptr, answer50, 50},     // a miss counts for nothing
      {nullptr, nullptr, answer100, nullptr, 100},
      {noAnswer, nullptr, nullptr, nullptr, 17},      // nobody answers: origin.z
      {nullptr, nullptr, nullptr, nullptr, 17},       // no layer holds data
  };
  for (const Case& c : cases) {
    TerrainRep t;
    t.threeD.altitudeFromPlugin = 0;
    t.origin.z = 17;
    if (c.elevation) holdWith(&t.elevation, c.elevation);
    if (c.wireFrame) holdWith(&t.wireFrame, c.wireFrame);
    if (c.openFlt) holdWith(&t.openFlt, c.openFlt);
    if (c.navChart) holdWith(&t.navChart, c.navChart);
    EXPECT_FLOAT_EQ(t.getAltXY(10, 20), c.expected);
  }
  // A layer not used for altitude, or holding nothing, is not asked.
  TerrainRep t;
  t.origin.z = 17;
  holdWith(&t.wireFrame, answer150);
  t.wireFrame.useForAltitude = 0;
  EXPECT_FLOAT_EQ(t.getAltXY(0, 0), 17);
  t.wireFrame.useForAltitude = 1;
  t.wireFrame.items = 0;
  EXPECT_FLOAT_EQ(t.getAltXY(0, 0), 17);
  // Without a hook the layer's own query (nothing loaded) misses.
  t.elevation.items = 1;
  EXPECT_FLOAT_EQ(t.getAltXY(0, 0), 17);
  EXPECT_EQ(t.elevation.missed, 1);
}

class Editor3DAltitude : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* lib = getenv("CRV_LIB_DIR");
    ASSERT_NE(lib, nullptr);
    std::strcpy(prefs.pluginFolder, lib);
    setPreferences(&prefs);
    guiState = GuiState();
  }
  void TearDown() override {
    db.plugins.unbindAll();
    setPreferences(nullptr);
    guiState = GuiState();
  }
  Preferences prefs;
  Database db;
};

TEST_F(Editor3DAltitude, PluginAnswersFirstWhenTheThreeDRecordAsks) {
  ASSERT_EQ(db.plugins.slot(PLG_Editor3D).bind("editor3d_stub.dll"), 1);
  TerrainRep t;
  t.database = &db;
  t.origin.z = 17;
  holdWith(&t.elevation, answer150);
  EXPECT_FLOAT_EQ(t.getAltXY(3000, 0), 45) << "42 + x / 1000 from the plug-in";
  t.threeD.altitudeFromPlugin = 0;
  EXPECT_FLOAT_EQ(t.getAltXY(3000, 0), 150) << "the record does not ask the plug-in";
  t.threeD.altitudeFromPlugin = 1;
  EXPECT_FLOAT_EQ(t.getAltXY(-42000, 0), 150) << "an answer of 0 counts for nothing";
  db.plugins.slot(PLG_Editor3D).unload();
  EXPECT_FLOAT_EQ(t.getAltXY(3000, 0), 150) << "unbound entry: not called";
}

TEST(TerrainLineOfSight, RidgeBlocksWithTheOutPointOnIt) {
  OptionsScope flat;
  TerrainRep t;
  t.threeD.altitudeFromPlugin = 0;
  holdWith(&t.elevation, ridge);
  WCoord out;
  // Low over the ridge: blocked, first point found on the ridge.
  EXPECT_EQ(t.lineOfSight(WCoord(0, 0, 10), WCoord(8000, 0, 10), &out, 20), 0);
  EXPECT_GE(out.x, 4000);
  EXPECT_LE(out.x, 4100);
  EXPECT_NEAR(out.y, 0, 1e-6);
  EXPECT_EQ(out.ctype, WC_XYZ);
  // High above it: clear, out of type 99.
  EXPECT_EQ(t.lineOfSight(WCoord(0, 0, 500), WCoord(8000, 0, 500), &out, 20), 1);
  EXPECT_EQ(out.ctype, 99);
  // Along the ridge line but short of it: clear.
  EXPECT_EQ(t.lineOfSight(WCoord(0, 0, 10), WCoord(3900, 0, 10), &out, 20), 1);
  // Step 0 takes the map area's step.
  placeFlat(&t, 0, -1000, 10000, 1000, 1000, 1000);
  ASSERT_FLOAT_EQ(t.losStep, 110);
  EXPECT_EQ(t.lineOfSight(WCoord(0, 0, 10), WCoord(8000, 0, 10), &out, 0), 0);
  EXPECT_GE(out.x, 4000);
  EXPECT_LE(out.x, 4100);
}

TEST(TerrainLineOfSight, PointsUnderAMetreApartAreClear) {
  TerrainRep t;
  t.threeD.altitudeFromPlugin = 0;
  holdWith(&t.elevation, answer100);  // ground above both points
  WCoord out(5, 5, 5);
  EXPECT_EQ(t.lineOfSight(WCoord(0, 0, 0), WCoord(0.5, 0.5, 0), &out, 10), 1);
  EXPECT_EQ(out.ctype, 99);
  EXPECT_DOUBLE_EQ(out.x, 0);
  // A new map area (no range yet) still tests: only its own ends.
  EXPECT_EQ(t.lineOfSight(WCoord(0, 0, 0), WCoord(50, 0, 0), &out, 0), 1);
}

TEST(TerrainLineOfSight, CurvatureHidesATargetBeyondTheHorizon) {
  TerrainRep t;
  t.threeD.altitudeFromPlugin = 0;
  t.earthCurvature = 1;
  WCoord out;
  // 10 m up sees about 11 km; a low target 100 km away is hidden.
  EXPECT_EQ(t.lineOfSight(WCoord(0.0, 0.0, 10, WC_LLA), WCoord(0.0, 0.9, 10, WC_LLA), &out, 5000),
            0);
  EXPECT_NEAR(out.lon, 0.1, 0.01);
  EXPECT_EQ(t.lineOfSight(WCoord(0.0, 0.0, 10, WC_LLA), WCoord(0.0, 0.05, 10, WC_LLA), &out, 500),
            1);
  EXPECT_NEAR(t.horizonDistance(WCoord(0, 0, 10)), 11294.9, 1.0);
}

}  // namespace
