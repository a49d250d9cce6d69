// The mesh grid: building, lookups, diagonals, costs, weights, proximity and steep terrain.
#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>

#include <cmath>
#include <utility>
#include <vector>

#include "database/gui_state.h"
#include "maps/terrain_rep.h"
#include "navigation/mesh_grid.h"
#include "navigation/mesh_mgr.h"
#include "navigation/tests/support/mesh_wind_env.h"

namespace {

// A material mesh over the flat box (x0, y1 north) to (x1, y0 south), built without screen.
std::unique_ptr<MeshRep> flatMesh(double w, double h, float cell = 0) {
  auto m = std::make_unique<MeshRep>(WCoord(0, h, 0), WCoord(w, 0, 0), nullptr);
  if (cell > 0) m->cellSize = cell;
  EXPECT_EQ(m->build(0), 1);
  return m;
}

TagNode* node(MeshRep& m, int c, int r) { return static_cast<TagNode*>(m.getCell(c, r, 1)); }

}  // namespace

TEST(MeshGrid, BuildSizes) {
  IdScope ids;
  struct Case {
    double w, h;
    float cell;  // 0: the constructor's
    float cellAfter;
    int cols, rows;
  };
  const Case cases[] = {
      {100, 30, 0, 5, 20, 6},     // max side / 20
      {10, 10, 0, 1, 10, 10},     // 0.5 raised to 1
      {25, 10, 10, 10, 3, 1},     // 2.5 columns round up
      {24.9, 10, 10, 10, 2, 1},   // 2.49 round down
      {0, 0, 0, 1, 1, 1},         // zero extent: one node
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    auto m = flatMesh(c.w, c.h, c.cell);
    EXPECT_FLOAT_EQ(m->cellSize, c.cellAfter);
    EXPECT_EQ(m->cols, c.cols);
    EXPECT_EQ(m->rows, c.rows);
    EXPECT_EQ(m->firstNode(), m->getCell(0, 0, 1));
    EXPECT_EQ(m->lastNode(), m->getCell(c.cols - 1, c.rows - 1, 1));
  }
}

TEST(MeshGrid, LatLonBoxMeasuredOnTheSphere) {
  IdScope ids;
  // x latitude, y longitude; top-left north-west.
  const WCoord tl(45.2, 6.0, 0, WC_LLA), br(45.0, 6.3, 0, WC_LLA);
  MeshRep m(tl, br, nullptr);
  const GeographicLib::Geodesic sphere(6371000.0, 0.0);
  double width = 0, height = 0;
  sphere.Inverse(45.2, 6.0, 45.2, 6.3, width);
  sphere.Inverse(45.2, 6.0, 45.0, 6.0, height);
  EXPECT_FLOAT_EQ(m.width, (float)width);
  EXPECT_FLOAT_EQ(m.height, (float)height);
  EXPECT_EQ(m.topLeft.ctype, WC_XYZ);
  EXPECT_EQ(m.bottomRight.ctype, WC_XYZ);
  EXPECT_LT(m.topLeft.x, m.bottomRight.x);
  EXPECT_GT(m.topLeft.y, m.bottomRight.y);
}

TEST(MeshGrid, PositionToNode) {
  IdScope ids;
  auto m = flatMesh(100, 30);  // 20 x 6 nodes of 5 m; top-left (0, 30)
  struct Case {
    double x, y;
    int exact;
    int col, row;  // -1: no node
  };
  const Case cases[] = {
      {0, 30, 1, 0, 0},        // west border: column 0
      {2.4, 27.6, 1, 0, 0},
      {5, 25, 1, 1, 1},        // half a pitch past the centre: next node
      {99.9, 0.1, 1, 19, 5},
      {100, 15, 1, 19, 3},     // east border: the last column
      {100, 15, 0, 19, 3},     //   also without exact
      {50, 0, 1, 10, 5},       // south border: the last row
      {100, 0, 1, 19, 5},      // south-east corner: the last node
      {-10, 40, 1, -1, -1},    // outside, exact
      {-10, 40, 0, 0, 0},      // outside west above: the first node
      {-10, 12, 0, 0, 3},      // west, walked down to the row of y
      {120, -5, 0, 19, 5},     // east below: the last node
      {42, 50, 0, 7, 0},       // north: walked east while beyond the next centre
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " exact " << c.exact);
    void* n = m->cellAt(c.x, c.y, c.exact);
    EXPECT_EQ(n, c.col < 0 ? nullptr : m->getCell(c.col, c.row, 1));
  }
  EXPECT_EQ(m->getCell(20, 0, 1), nullptr);
  EXPECT_EQ(m->getCell(-1, 0, 1), nullptr);
  // Another coordinate type is converted first.
  WCoord lla(2.4, 27.6, 0, WC_XYZ);
  lla.convertToLLA();
  EXPECT_EQ(m->cellAtCoord(lla, 1), m->getCell(0, 0, 1));
}

TEST(MeshGrid, NodeLinksAndCentres) {
  IdScope ids;
  auto m = flatMesh(30, 30, 10);
  TagNode* mid = node(*m, 1, 1);
  EXPECT_EQ(mid->up, node(*m, 1, 0));
  EXPECT_EQ(mid->downLeft, node(*m, 0, 2));
  EXPECT_EQ(mid->upRight, node(*m, 2, 0));
  EXPECT_DOUBLE_EQ(mid->x, 15);
  EXPECT_DOUBLE_EQ(mid->y, 15);
  EXPECT_EQ(node(*m, 0, 0)->up, nullptr);
  EXPECT_EQ(node(*m, 0, 0)->upLeft, nullptr);
  // Headings, 0 north and clockwise.
  struct Case {
    double heading;
    TagNode* expected;
  };
  const Case cases[] = {{0, mid->up},          {M_PI / 4, mid->upRight}, {M_PI / 2, mid->right},
                        {-M_PI / 2, mid->left}, {M_PI, mid->down},        {-M_PI, mid->down},
                        {-3 * M_PI / 4, mid->downLeft}};
  for (const Case& c : cases) EXPECT_EQ(MeshRep::neighbourToward(mid, c.heading), c.expected);
}

TEST(MeshGrid, BlockedNodeCutsOnlyTheDiagonalsAroundIt) {
  IdScope ids;
  auto m = flatMesh(50, 50, 10);  // 5 x 5
  node(*m, 2, 2)->status = MS_BLOCKED;
  m->cutDiagonals();
  TagNode* up = node(*m, 2, 1);
  TagNode* right = node(*m, 3, 2);
  TagNode* down = node(*m, 2, 3);
  TagNode* left = node(*m, 1, 2);
  EXPECT_EQ(up->downLeft, nullptr);
  EXPECT_EQ(up->downRight, nullptr);
  EXPECT_EQ(right->upLeft, nullptr);
  EXPECT_EQ(right->downLeft, nullptr);
  EXPECT_EQ(down->upRight, nullptr);
  EXPECT_EQ(down->upLeft, nullptr);
  EXPECT_EQ(left->upRight, nullptr);
  EXPECT_EQ(left->downRight, nullptr);
  // The outward diagonals of the side neighbours stay, and every other node keeps all.
  EXPECT_NE(up->upLeft, nullptr);
  EXPECT_NE(left->downLeft, nullptr);
  for (int c = 0; c < 5; c++)
    for (int r = 0; r < 5; r++) {
      if (std::abs(c - 2) + std::abs(r - 2) <= 1) continue;
      TagNode* n = node(*m, c, r);
      const int expected = (c > 0 && r > 0) + (c > 0 && r < 4) + (c < 4 && r > 0) + (c < 4 && r < 4);
      const int have = (n->upLeft != nullptr) + (n->downLeft != nullptr) +
                       (n->upRight != nullptr) + (n->downRight != nullptr);
      EXPECT_EQ(have, expected) << c << "," << r;
    }
}

TEST(MeshGrid, NeighbourhoodCostAndWeights) {
  IdScope ids;
  auto m = flatMesh(50, 50, 10);
  TagNode* mid = node(*m, 2, 2);
  m->resetStatus(0);  // every node free
  EXPECT_DOUBLE_EQ(MeshRep::neighbourhoodCost(mid, 0, 1), 10);
  EXPECT_DOUBLE_EQ(MeshRep::neighbourhoodCost(mid, 1, 1), 10);
  EXPECT_DOUBLE_EQ(MeshRep::neighbourhoodCost(nullptr, 1, 1), 0);
  node(*m, 2, 1)->status = MS_BLOCKED;
  EXPECT_NEAR(MeshRep::neighbourhoodCost(mid, 1, 1), (10 + 7 * 10 + 1000 / 1.5) / 9, 1e-9);
  EXPECT_NEAR(MeshRep::neighbourhoodCost(mid, 1, 1), 82.96, 0.01);

  m->computeWeights();
  EXPECT_EQ(m->weightsDone, 1);
  for (int c = 0; c < 5; c++)
    for (int r = 0; r < 5; r++) {
      const int w = node(*m, c, r)->weight;
      EXPECT_GE(w, 10);
      EXPECT_LE(w, 100);
    }
  EXPECT_EQ(node(*m, 2, 1)->weight, 10);   // blocked: not a free node
  EXPECT_GT(node(*m, 2, 2)->weight, 10);   // beside it
  m->resetStatus(ALL);
  EXPECT_EQ(m->weightsDone, 0);
  EXPECT_EQ(node(*m, 2, 2)->weight, 10);
  EXPECT_EQ(node(*m, 2, 1)->status, MS_FREE);
}

TEST(MeshGrid, Proximity) {
  IdScope ids;
  auto count = [](MeshRep& m, int status) {
    int n = 0;
    meshWalk(m.firstTag(), [&](TagNode* t) { n += t->status == status; });
    return n;
  };
  // Without spreading: a free node between a blocked vertical and a blocked side neighbour.
  {
    auto m = flatMesh(50, 50, 10);
    m->resetStatus(0);
    node(*m, 2, 1)->status = MS_BLOCKED;  // up of (2, 2)
    node(*m, 1, 2)->status = MS_BLOCKED;  // left of (2, 2)
    node(*m, 4, 4)->status = MS_NEAR;     // reset by the pass
    m->applyProximity(0);
    EXPECT_EQ(node(*m, 2, 2)->status, MS_NEAR);
    EXPECT_EQ(node(*m, 1, 1)->status, MS_NEAR);  // down (1, 2) and right (2, 1) blocked
    EXPECT_EQ(count(*m, MS_NEAR), 2);
  }
  // Spreading reaches as far as proxDistance allows, one pitch per ring; kept nodes stop it.
  struct Case {
    float distance;
    int nearCount;
  };
  const Case cases[] = {{5, 0}, {15, 8}, {25, 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    auto m = flatMesh(90, 90, 10);  // 9 x 9
    m->resetStatus(0);
    node(*m, 4, 4)->status = MS_BLOCKED;
    m->proxDistance = c.distance;
    m->applyProximity(1);
    EXPECT_EQ(count(*m, MS_NEAR), c.nearCount);
  }
  // A wide spread visits each node once: 25 rings around the centre of a 61 x 61 mesh.
  {
    auto wide = flatMesh(610, 610, 10);
    wide->resetStatus(0);
    node(*wide, 30, 30)->status = MS_BLOCKED;
    wide->proxDistance = 255;
    wide->applyProximity(1);
    EXPECT_EQ(count(*wide, MS_NEAR), 51 * 51 - 1);
    EXPECT_EQ(node(*wide, 5, 30)->status, MS_NEAR);
    EXPECT_NE(node(*wide, 4, 30)->status, MS_NEAR);
  }
  auto m = flatMesh(90, 90, 10);
  m->resetStatus(0);
  node(*m, 4, 4)->status = MS_BLOCKED;
  node(*m, 4, 3)->status = MS_KEPT;
  m->proxDistance = 15;
  m->applyProximity(1);
  EXPECT_EQ(node(*m, 4, 3)->status, MS_KEPT);
  EXPECT_EQ(count(*m, MS_NEAR), 7);
}

TEST(MeshGrid, SteepStepBlocksTheHigherNode) {
  FlatScene scene;
  ASSERT_NE(scene.scenario->mapArea, nullptr);
  TerrainRep* area = scene.scenario->mapArea;
  area->threeD.altitudeFromPlugin = 0;
  // Ground at 0 m west of x = 50 and at 6 m east of it (posts every metre).
  ElevGrid* g = addTestGrid(&area->elevation, 0, 0, 100, 100, 100, 100, 0);
  ASSERT_NE(g, nullptr);
  for (int i = 50; i < 100; i++)  // the first index runs along x
    for (int j = 0; j < 100; j++) g->at(i, j).height = 6;
  g->updateMinMax();
  area->elevation.updateBounds();
  ASSERT_NEAR(area->getAltXY(75, 50) - area->getAltXY(25, 50), 6, 1e-3);
  MeshMgr mgr;
  mgr.scenario = scene.scenario.get();
  struct Case {
    float maxStep;
    int blocked;
  };
  for (const Case& c : {Case{5, 1}, Case{7, 0}}) {
    SCOPED_TRACE(c.maxStep);
    MeshRep m(WCoord(0, 100, 0), WCoord(100, 0, 0), &mgr);
    m.cellSize = 50;  // 2 x 2: centres at x 25 and 75
    ASSERT_EQ(m.build(0), 1);
    m.resetStatus(0);
    m.maxStep = c.maxStep;
    m.markSteep();
    EXPECT_EQ(node(m, 0, 0)->status, MS_FREE);
    EXPECT_EQ(node(m, 1, 0)->status, c.blocked ? MS_BLOCKED : MS_FREE);
    EXPECT_EQ(node(m, 1, 1)->status, c.blocked ? MS_BLOCKED : MS_FREE);
    EXPECT_TRUE(area->openFlt.setAside.empty());
  }
}

// The manager's creation makes a mesh ready for the path search from the map area's terrain.
TEST(MeshGrid, CreatedMeshIsBlockedOnSteepGroundAndWeighted) {
  FlatScene scene;
  TerrainRep* area = scene.scenario->mapArea;
  ASSERT_NE(area, nullptr);
  area->threeD.altitudeFromPlugin = 0;
  // Ground at 0 m west of x = 50 and at 6 m east of it.
  ElevGrid* g = addTestGrid(&area->elevation, 0, 0, 100, 100, 100, 100, 0);
  ASSERT_NE(g, nullptr);
  for (int i = 50; i < 100; i++)
    for (int j = 0; j < 100; j++) g->at(i, j).height = 6;
  g->updateMinMax();
  area->elevation.updateBounds();
  MeshMgr mgr;
  mgr.scenario = scene.scenario.get();
  MeshRep* m = mgr.createMesh(WCoord(0, 100, 0), WCoord(100, 0, 0), 25, 0);
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(mgr.materialMeshes.nbElem(), 1);
  EXPECT_EQ(mgr.materialMeshes[0], m);
  EXPECT_EQ(guiState.editedMesh, m);
  ASSERT_EQ(m->cols, 4);
  ASSERT_EQ(m->rows, 4);
  EXPECT_EQ(m->weightsDone, 1);
  for (int c = 0; c < 4; c++)
    for (int r = 0; r < 4; r++) {
      SCOPED_TRACE(testing::Message() << c << "," << r);
      // The step lies between the columns at x 37.5 and 62.5: the higher one is blocked.
      EXPECT_EQ(node(*m, c, r)->status, c == 2 ? MS_BLOCKED : MS_FREE);
      EXPECT_GE(node(*m, c, r)->weight, 10);
      EXPECT_LE(node(*m, c, r)->weight, 100);
    }
  EXPECT_GT(node(*m, 1, 1)->weight, 10);   // beside the blocked column
  guiState.editedMesh = nullptr;
}

TEST(MeshGrid, ScreenHandlesAndPick) {
  FlatScene scene;
  MeshMgr mgr;
  mgr.scenario = scene.scenario.get();
  MeshRep m(WCoord(100, 400, 0), WCoord(300, 200, 0), &mgr);
  ASSERT_EQ(m.build(1), 1);
  const float l = m.handles[0][0], t = m.handles[0][1], r = m.handles[4][0], b = m.handles[4][1];
  ASSERT_LT(l, r);
  ASSERT_GT(t, b);
  EXPECT_FLOAT_EQ(m.handles[1][0], l + (r - l) / 2);
  EXPECT_FLOAT_EQ(m.handles[7][1], t - (t - b) / 2);
  // Whole pixels at 10 (inside the band) and 11 or more (outside) from the top-left handle.
  const int in = (int)std::floor(l) + 10, out = (int)std::floor(l) + 12;
  const int below = (int)std::ceil(t) - 10, lefter = (int)std::ceil(l) - 11;
  struct Case {
    int x, y;
    bool hit;
    int part;
  };
  const Case cases[] = {
      {in, below, true, 1},
      {out, below, true, 0},
      {(int)r, (int)b, true, 5},
      {lefter, (int)t, false, 0},
      {(int)((l + r) / 2), (int)((t + b) / 2), true, 0},
      {(int)r + 20, (int)b, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x - l << "," << c.y - t);
    Base* hit = m.pick(c.x, c.y, ALL);
    EXPECT_EQ(hit != nullptr, c.hit);
    if (hit) {
      EXPECT_EQ(m.pickPart, c.part);
    }
  }
  const float before = m.handles[0][0];
  m.moveByWorld(50, 0);
  EXPECT_GT(m.handles[0][0], before);
  EXPECT_DOUBLE_EQ(m.topLeft.x, 150);
}

TEST(MeshGrid, CopyKeepsNodesAndCutsDiagonals) {
  IdScope ids;
  auto m = flatMesh(50, 50, 10);
  m->resetStatus(0);
  node(*m, 2, 2)->status = MS_BLOCKED;
  node(*m, 0, 0)->weight = 77;
  {
    char code[] = "return 3;";  // setText copies it
    m->costCode.setText(code, nullptr);
  }
  std::unique_ptr<MeshRep> copy(static_cast<MeshRep*>(m->duplicate()));
  EXPECT_EQ(copy->id, -1);
  EXPECT_EQ(copy->mgr, nullptr);
  EXPECT_EQ(copy->cols, 5);
  EXPECT_NE(copy->firstNode(), m->firstNode());
  EXPECT_EQ(node(*copy, 2, 2)->status, MS_BLOCKED);
  EXPECT_EQ(node(*copy, 0, 0)->weight, 77);
  EXPECT_EQ(node(*copy, 2, 1)->downLeft, nullptr);
  EXPECT_STREQ(copy->costCode.getText(), "return 3;");
}

TEST(MeshGrid, KindsAndCellSizesWithoutGrid) {
  IdScope ids;
  for (int kind : {0, 3, 5}) {
    MeshRep m(WCoord(0, 10, 0), WCoord(10, 0, 0), nullptr);
    m.kind = kind;
    EXPECT_EQ(m.build(1), 0);
    EXPECT_FALSE(m.hasGrid());
    EXPECT_EQ(m.cellAt(5, 5, 0), nullptr);
    m.resetStatus(ALL);  // nothing to walk
    m.computeWeights();
  }
  MeshRep m(WCoord(0, 10, 0), WCoord(10, 0, 0), nullptr);
  m.cellSize = 0;
  EXPECT_EQ(m.build(1), 0);
  m.cellSize = -1;
  EXPECT_EQ(m.build(1), 0);
  EXPECT_EQ(m.setStatusAt(WCoord(5, 5, 0), MS_BLOCKED), nullptr);
  // Proximity and user grids are built and walked too.
  for (int kind : {MESH_PROXIMITY, MESH_USER}) {
    MeshRep k(WCoord(0, 10, 0), WCoord(10, 0, 0), nullptr);
    k.kind = kind;
    EXPECT_EQ(k.build(0), 1);
    EXPECT_NE(k.cellAt(5, 5, 1), nullptr);
    EXPECT_EQ(k.tagAt(5, 5, 1), nullptr);
    k.clearRunData(2);
  }
}

TEST(MeshGrid, LineWalkStepsTowardTheTargetAlongTheSegment) {
  IdScope ids;
  auto m = flatMesh(50, 50, 10);  // 5 x 5 nodes, centres 5, 15, ... 45
  auto centre = [&](int c, int r) {
    TagNode* n = node(*m, c, r);
    return WCoord(n->x, n->y, 0);
  };
  std::vector<std::pair<int, int>> walked;
  auto record = [&](TagNode* n) {
    walked.push_back({(int)std::lround((n->x - 5) / 10), (int)std::lround((45 - n->y) / 10)});
    return false;
  };
  // To the target and no further: nothing stopped the walk.
  EXPECT_EQ(m->lineWalk(centre(0, 0), centre(4, 2), record), nullptr);
  EXPECT_EQ(walked, (std::vector<std::pair<int, int>>{{1, 0}, {1, 1}, {2, 1}, {3, 1}, {3, 2},
                                                      {4, 2}}));
  // The first node the visitor stops at is the answer; a position outside the grid starts
  // at the nearest node.
  node(*m, 2, 1)->status = MS_BLOCKED;
  auto blocked = [](TagNode* n) { return n->status == MS_BLOCKED; };
  EXPECT_EQ(m->lineWalk(centre(0, 0), centre(4, 2), blocked), node(*m, 2, 1));
  EXPECT_EQ(m->lineWalk(WCoord(-100, 45, 0), centre(4, 1), blocked), node(*m, 2, 1));
  EXPECT_EQ(m->lineWalk(centre(0, 4), centre(4, 4), blocked), nullptr);
  walked.clear();
  EXPECT_EQ(m->lineWalk(centre(3, 3), centre(3, 3), record), nullptr);  // already there
  EXPECT_TRUE(walked.empty());
  // Only material grids are walked.
  MeshRep user(WCoord(0, 50, 0), WCoord(50, 0, 0), nullptr);
  user.kind = MESH_USER;
  user.cellSize = 10;
  ASSERT_EQ(user.build(0), 1);
  EXPECT_EQ(user.lineWalk(centre(0, 0), centre(4, 2), blocked), nullptr);
}
