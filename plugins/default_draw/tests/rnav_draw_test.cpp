// "RNavDraw" of the default drawing plug-in, loaded through the database's plug-in table and
// drawing offscreen under Xvfb: the projected records in their lists' colours.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "database/database.h"
#include "database/gui_state.h"
#include "database/preferences.h"
#include "database/scenario.h"
#include "draw/opengl_lib.h"
#include "draw/tests/support/offscreen_gl.h"
#include "navigation/navigation_part.h"
#include "database/tests/support/db_test_env.h"
#include "database/tests/support/test_map_area.h"

namespace {

// The navigation part of this library for the databases built while it lives.
struct NavigationInstalled {
  NavigationInstalled() { installNavigation(); }
  ~NavigationInstalled() { uninstallNavigation(); }
};

class RNavDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::getenv("CRV_LIB_DIR"), nullptr);
    useInstallFolder(dir.path());
    prefs = new Preferences;
    setPreferences(prefs);
    std::strncpy(prefs->pluginFolder, std::getenv("CRV_LIB_DIR"), sizeof prefs->pluginFolder - 1);
    guiState.currentScenario = &scn;
    nav = databaseNavigation(&db);
    ASSERT_NE(nav, nullptr);
    GeoRefNavaid* n = nav->createNavaid("N1", "LF");
    n->latitude = 45, n->longitude = 6;
    nav->createWaypoint("W1", "LF");
    nav->link();
    nav->settings.symbols[NavSymNavaids].colour = 0x0000ff;    // red
    nav->settings.symbols[NavSymWaypoints].colour = 0x00ff00;  // green
    nav->symbolSize = 10;
    // The screen points as the projection leaves them.
    nav->geo->navaids[0]->nav.screen[0] = 60, nav->geo->navaids[0]->nav.screen[1] = 60;
    nav->geo->waypoints[0]->nav.screen[0] = 150, nav->geo->waypoints[0]->nav.screen[1] = 150;
  }
  void TearDown() override {
    guiState = GuiState();
    setPreferences(nullptr);
    delete prefs;
    clearInstallFolder();
  }

  ScratchDir dir;
  Preferences* prefs = nullptr;
  NavigationInstalled installed;
  TestMapAreaScope map;
  Database db;
  ScnRep scn{&db};
  OpenGlLib gl{"rnav_draw"};
  RNav* nav = nullptr;
};

// Pixels of [x0, x1) x [y0, y1) mostly red (0) or mostly green (1).
int pixelsOf(int channel, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; y++)
    for (int x = x0; x < x1; x++) {
      Rgba p = readPixel(x, y);
      int main = channel == 0 ? p.r : p.g, other = channel == 0 ? p.g : p.r;
      if (main > 200 && other < 50 && p.b < 50) n++;
    }
  return n;
}

}  // namespace

TEST_F(RNavDrawTest, NavaidsAndWaypointsInTheirListsColours) {
  REQUIRE_OFFSCREEN_GL();
  ASSERT_EQ(db.plugins.slot(PLG_RNavDraw).bind("default_draw.dll"), 1);
  EXPECT_EQ(nav->pluginQuery(&gl), 1);
  resetPixelView();
  EXPECT_EQ(nav->pluginDraw(&gl), 1);
  // The navaid's square outline (half-size 5) in red, the waypoint's triangle in green.
  EXPECT_GT(pixelsOf(0, 53, 53, 68, 68), 10);
  EXPECT_EQ(pixelsOf(1, 53, 53, 68, 68), 0);
  EXPECT_EQ(litPixels(57, 57, 64, 64), 0);  // an outline: the centre stays dark
  EXPECT_GT(pixelsOf(1, 143, 143, 158, 158), 10);
  EXPECT_EQ(pixelsOf(0, 143, 143, 158, 158), 0);
  EXPECT_EQ(litPixels(90, 90, 120, 120), 0);

  // Hidden data is not drawn.
  nav->hidden = 1;
  resetPixelView();
  EXPECT_EQ(nav->pluginDraw(&gl), 0);
  EXPECT_EQ(litPixels(0, 0, kTestSurfaceSize, kTestSurfaceSize), 0);
  // Nor a list switched off.
  nav->hidden = 0;
  nav->settings.toggles[0] = 0;
  resetPixelView();
  EXPECT_EQ(nav->pluginDraw(&gl), 1);
  EXPECT_EQ(litPixels(50, 50, 71, 71), 0);
  EXPECT_GT(litPixels(140, 140, 161, 161), 0);
}
