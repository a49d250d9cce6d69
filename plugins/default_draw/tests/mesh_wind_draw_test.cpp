// "MeshDraw" and "WindDraw" of the default drawing plug-in, drawing a scenario's meshes and
// wind zones offscreen under Xvfb through the map area of this build; pixels are read back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/id_counter.h"
#include "database/database.h"
#include "database/gui_state.h"
#include "database/preferences.h"
#include "database/scenario.h"
#include "draw/opengl_lib.h"
#include "draw/tests/support/offscreen_gl.h"
#include "maps/terrain_rep.h"
#include "maps/tests/support/maps_test_env.h"
#include "navigation/mesh_mgr.h"
#include "navigation/mesh_wind_parts.h"
#include "navigation/wind_mgr.h"
#include "database/tests/support/db_test_env.h"

namespace {

// Draws one scenario's meshes and wind zones into an offscreen surface and checks the pixels read
// back. The fixture sets up global state first (install folder, preferences, id mode), then builds
// the scenario on a flat map of 200 by 200 units and makes it the current one. Each test adds a
// mesh, and the first also a wind area, through the scenario's managers, then clears the view,
// draws and samples pixels. The plug-in folder must be set before a test binds an entry.
class MeshWindDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::getenv("CRV_LIB_DIR"), nullptr);
    useInstallFolder(dir.path());
    prefs = new Preferences;
    setPreferences(prefs);
    std::strncpy(prefs->pluginFolder, std::getenv("CRV_LIB_DIR"), sizeof prefs->pluginFolder - 1);
    // Saved so TearDown can put it back: the id mode outlives the fixture.
    previousIds = getIdMode();
    setIdMode(1);
    scn = new ScnRep(&db);
    ASSERT_NE(scn->mapArea, nullptr);
    placeFlat(scn->mapArea, 0, 0, 200, 200, kTestSurfaceSize, kTestSurfaceSize);
    guiState.currentScenario = scn;
  }
  void TearDown() override {
    // Cleared before the delete so the global never points at a freed scenario; the scenario in
    // turn goes before the database member it was built on.
    guiState.currentScenario = nullptr;
    delete scn;
    setIdMode(previousIds);
    setPreferences(nullptr);
    delete prefs;
    clearInstallFolder();
  }
  Coord3D screen(double x, double y) { return scn->mapArea->toScreen(x, y, 0); }

  OptionsScope options;
  ScratchDir dir;
  // The null defaults matter because gtest runs TearDown even after a failed ASSERT in SetUp, and
  // deleting null does nothing.
  Preferences* prefs = nullptr;
  int previousIds = 0;
  Database db;
  ScnRep* scn = nullptr;
  OpenGlLib gl{"mesh_wind_draw"};
};

}  // namespace

TEST_F(MeshWindDrawTest, MeshBoxBlockedNodesAndWindArrows) {
  REQUIRE_OFFSCREEN_GL();
  ASSERT_EQ(db.plugins.slot(PLG_MeshDraw).bind("default_draw.dll"), 1);
  ASSERT_EQ(db.plugins.slot(PLG_WindDraw).bind("default_draw.dll"), 1);
  MeshMgr* meshes = scenarioMeshes(scn);
  WindMgr* winds = scenarioWinds(scn);
  ASSERT_NE(meshes, nullptr);
  ASSERT_NE(winds, nullptr);
  MeshRep* m = new MeshRep(WCoord(20, 90, 0), WCoord(90, 20, 0), meshes);
  m->cellSize = 10;
  ASSERT_EQ(m->build(1), 1);
  meshes->addMesh(m);
  m->resetStatus(0);
  // Marked after resetStatus, so that the reset cannot overwrite it.
  TagNode* blocked = static_cast<TagNode*>(m->getCell(3, 3, 1));
  blocked->status = MS_BLOCKED;
  WindArea* a = winds->createArea(WCoord(120, 120, 0), 60, 60);
  // A 60-unit cell in a 60 by 60 area leaves a single cell, read below as at(0, 0).
  a->cellSize = 60;
  a->refSpeed = 20;                      // 20 pixels
  a->refDirection = (float)(M_PI / 2);   // east
  // Success is 0 here, whereas the mesh's build returns 1.
  ASSERT_EQ(a->buildGrid(), 0);
  guiState.selectedObject = nullptr;

  resetPixelView();
  scn->draw(&gl);
  // The top edge of the mesh box, in the material colour (green).
  const Coord3D top = screen(55, 90);
  Rgba edge = readPixel((int)std::lround(top.x), (int)std::lround(top.y));
  int lit = litPixels((int)top.x - 1, (int)top.y - 1, (int)top.x + 2, (int)top.y + 2);
  ASSERT_GT(lit, 0);
  bool green = false;
  // Rounding can put the thin line one pixel row off, so the rows above and below count too.
  for (int dy = -1; dy <= 1 && !green; dy++) {
    edge = readPixel((int)std::lround(top.x), (int)std::lround(top.y) + dy);
    green = edge.g > 200 && edge.r < 50 && edge.b < 50;
  }
  EXPECT_TRUE(green);
  // The blocked node: a red square at its centre.
  const Coord3D b = screen(blocked->x, blocked->y);
  const Rgba red = readPixel((int)std::lround(b.x), (int)std::lround(b.y));
  EXPECT_GT(red.r, 200);
  EXPECT_LT(red.g, 50);
  // The wind arrow of the area's cell, yellow, from the cell eastward.
  const WindPoint& cell = *a->layers[0]->at(0, 0);
  EXPECT_NEAR(cell.arrowEnd[0] - cell.screenPos[0], 20, 0.5);
  // Ten pixels along a 20-pixel arrow is its middle, clear of both ends.
  const int ax = (int)std::lround(cell.screenPos[0] + 10), ay = (int)std::lround(cell.screenPos[1]);
  bool yellow = false;
  for (int dy = -1; dy <= 1 && !yellow; dy++) {
    const Rgba p = readPixel(ax, ay + dy);
    yellow = p.r > 200 && p.g > 200 && p.b < 50;
  }
  EXPECT_TRUE(yellow);
  // Nothing far from both.
  const Coord3D empty = screen(150, 40);
  EXPECT_EQ(litPixels((int)empty.x - 5, (int)empty.y - 5, (int)empty.x + 5, (int)empty.y + 5), 0);
}

// The mesh is built and added as usual but no entry is bound, so the whole surface must stay
// unlit.
TEST_F(MeshWindDrawTest, UnboundEntriesDrawNothing) {
  REQUIRE_OFFSCREEN_GL();
  MeshMgr* meshes = scenarioMeshes(scn);
  MeshRep* m = new MeshRep(WCoord(20, 90, 0), WCoord(90, 20, 0), meshes);
  ASSERT_EQ(m->build(1), 1);
  meshes->addMesh(m);
  resetPixelView();
  scn->draw(&gl);
  EXPECT_EQ(litPixels(0, 0, kTestSurfaceSize, kTestSurfaceSize), 0);
}
