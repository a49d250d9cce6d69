// Hidden points, paths and trajectories drawn offscreen on the test map area (world
// (850, 1900) is screen (100, 100), 2 pixels a metre): a context in display mode 2 shows them,
// and the name of a point whose label is hidden.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/kernel_flavour.h"
#include "database/database.h"
#include "database/scenario.h"
#include "draw/opengl_lib.h"
#include "draw/tests/support/offscreen_gl.h"
#include "mapfeatures/map_features.h"
#include "database/tests/support/db_test_env.h"
#include "database/tests/support/object_test_env.h"
#include "database/tests/support/test_map_area.h"

namespace {

// Holds one point, one three-point path and one three-point trajectory, all green and in style 3,
// in managers the fixture owns itself and binds to the scenario, so a test can reach each one as
// item 0 of its manager.
class HiddenFeatures : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_OFFSCREEN_GL();
    kernelSetEngine(1);
    scenario = new ScnRep(&db);
    db.addScenario(scenario);
    points.bind(&db, scenario, nullptr);
    paths.bind(&db, scenario, nullptr);
    trajs.bind(&db, scenario, nullptr);
    ASSERT_EQ(points.addPoint("Tower", WCoord(850, 1900, 0), ""), 1);
    for (int i = 0; i < 3; i++) {
      // World x 840, 850 and 860 land on screen x 80, 100 and 120 at y 100, so the path and the
      // trajectory are centred on the point's own spot.
      const WCoord at(840 + 10 * i, 1900, 0);
      ASSERT_EQ(paths.setPathPoint("Road", i, at, 0, 0, 0, 10), 1);
      ASSERT_EQ(trajs.setPoint("Leg", i, at, 0, 0, 0, 10), 1);
    }
    // The casts give the braced list a single element type; with three different pointer types the
    // loop would not compile.
    for (MapFeatureMgr* m : {(MapFeatureMgr*)&points, (MapFeatureMgr*)&paths,
                             (MapFeatureMgr*)&trajs}) {
      m->item(0)->setColour(0x00ff00);
      m->item(0)->setStyle(3);
    }
  }
  void TearDown() override {
    // Runs while gl and the managers still exist, since members are destroyed only after TearDown.
    OpenGlLib::clearHeaps();
    kernelSetEngine(0);
  }

  MemoryIds ids{100};
  TestMapAreaScope map;
  // Declared before the managers, which take its address: they are built after it and destroyed
  // before it.
  Database db;
  ScnRep* scenario = nullptr;
  LocPointMgr points{&db, nullptr};
  PathMgr paths{&db, nullptr};
  TrajMgr trajs{&db, nullptr};
  OpenGlLib gl{"features"};
};

TEST_F(HiddenFeatures, DisplayModeTwoDrawsHiddenItems) {
  struct Case {
    const char* what;
    MapFeatureMgr* mgr;
  };
  for (const Case& c : {Case{"point", &points}, Case{"path", &paths}, Case{"trajectory", &trajs}}) {
    for (int mode : {0, 2}) {
      for (int visible : {1, 0}) {
        SCOPED_TRACE(std::string(c.what) + " mode " + std::to_string(mode) + " visible " +
                     std::to_string(visible));
        resetPixelView();
        gl.displayMode = mode;
        MapFeature* item = c.mgr->item(0);
        item->setVisible(visible);
        item->draw(&gl);
        glFinish();
        // The box spans x 60 to 140 and y 80 to 120, around all three items. Of the four
        // combinations only mode 0 with visible 0 must stay dark.
        EXPECT_EQ(litPixels(60, 80, 141, 121) > 0, visible || mode == 2);
      }
    }
  }
}

TEST_F(HiddenFeatures, DisplayModeTwoDrawsTheNameOfAPointWhoseLabelIsHidden) {
  LocPoint* tower = static_cast<LocPoint*>(points.item(0));
  tower->display2 = 1;   // label hidden
  // Captures by reference, so each call redraws with the label flag and display mode set just
  // before it.
  std::function<int()> labelPixels = [&] {
    resetPixelView();
    tower->draw(&gl);
    glFinish();
    return litPixels(112, 85, 200, 116);   // right of the symbol, where the name goes
  };
  gl.displayMode = 0;
  // The baseline for both comparisons below, which therefore hold even if something other than the
  // name lights pixels in the box.
  const int hidden = labelPixels();
  gl.displayMode = 2;
  EXPECT_GT(labelPixels(), hidden);
  // The ordinary case as a control: with the label shown, mode 0 must also light more of the box
  // than the baseline.
  tower->display2 = 0;
  gl.displayMode = 0;
  EXPECT_GT(labelPixels(), hidden);
}

}  // namespace
