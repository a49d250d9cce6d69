// "FlightPlanDraw" of the default drawing plug-in, loaded through the database's plug-in table
// and drawing offscreen under Xvfb: each plan's legs in the plan's colour.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "database/database.h"
#include "database/gui_state.h"
#include "database/preferences.h"
#include "database/scenario.h"
#include "draw/opengl_lib.h"
#include "draw/tests/support/offscreen_gl.h"
#include "navigation/navigation.h"
#include "navigation/navigation_part.h"
#include "database/tests/support/db_test_env.h"
#include "database/tests/support/test_map_area.h"

namespace {

struct NavigationInstalled {
  NavigationInstalled() { installNavigation(); }
  ~NavigationInstalled() { uninstallNavigation(); }
};

}  // namespace

TEST(FlightPlanDrawTest, LegsInThePlansColour) {
  REQUIRE_OFFSCREEN_GL();
  ASSERT_NE(std::getenv("CRV_LIB_DIR"), nullptr);
  ScratchDir dir;
  useInstallFolder(dir.path());
  auto* prefs = new Preferences;
  setPreferences(prefs);
  std::strncpy(prefs->pluginFolder, std::getenv("CRV_LIB_DIR"), sizeof prefs->pluginFolder - 1);
  {
    NavigationInstalled installed;
    TestMapAreaScope map;
    Database db;
    ScnRep scn{&db};
    guiState.currentScenario = &scn;
    OpenGlLib gl{"flight_plan_draw"};
    Navigation* nav = databaseContainer(&db);
    ASSERT_NE(nav, nullptr);
    FlightPlan* plan = nav->fplans.create(0, 0, "P1");
    plan->colour = 0x0000ff;  // red
    float screen[3][2] = {{40, 60}, {160, 60}, {160, 180}};
    for (auto& s : screen) {
      auto* p = new FlightPoint(plan);
      p->screenPos[0] = s[0], p->screenPos[1] = s[1];
      plan->addPoint(p);
    }
    ASSERT_EQ(db.plugins.slot(PLG_FlightPlanDraw).bind("default_draw.dll"), 1);
    resetPixelView();
    EXPECT_EQ(nav->fplans.pluginDraw(&gl), 1);
    // The middle of each leg shows the plan's colour; away from the legs nothing is drawn.
    auto red = [](int x0, int y0) {
      int n = 0;
      for (int y = y0 - 2; y <= y0 + 2; y++)
        for (int x = x0 - 2; x <= x0 + 2; x++) {
          Rgba px = readPixel(x, y);
          if (px.r > 200 && px.g < 50 && px.b < 50) n++;
        }
      return n;
    };
    EXPECT_GT(red(100, 60), 0);
    EXPECT_GT(red(160, 120), 0);
    EXPECT_EQ(litPixels(60, 100, 120, 160), 0);
    // A hidden plan is not drawn.
    plan->Show = 0;
    resetPixelView();
    EXPECT_EQ(nav->fplans.pluginDraw(&gl), 0);
    EXPECT_EQ(litPixels(0, 0, kTestSurfaceSize, kTestSurfaceSize), 0);
    guiState = GuiState();
  }
  setPreferences(nullptr);
  delete prefs;
  clearInstallFolder();
}
