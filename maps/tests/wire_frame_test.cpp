// Wireframe layer: the ".wrf" file (saved, read and saved again identical; an old file without
// kind lines; counts larger than the file), texture paths kept in the layer's folder, the
// quadtree's size, heights at the edges, bounds of flat grids, heights taken from the
// elevation layer and answered through the map area, culling marks.
#include <gtest/gtest.h>

#include <string>

#include "maps/elev_map.h"
#include "maps/terrain_rep.h"
#include "maps/tests/support/maps_test_env.h"
#include "maps/wire_frame.h"

namespace {

// A regular grid of rows x cols over (x0, y0)-(x2, y2), heights z0 + row.
WireGrid* addRegular(WireFrameMap* m, const char* name, double x0, double y0, double x2, double y2,
                     int rows, int cols, double z0) {
  // Order matters here: the cells must exist before they are filled, and the minimum and maximum
  // are taken from the filled cells before the layer's bounds are taken from its grids.
  WireGrid* g = m->addGrid(name);
  g->setCorners(WCoord(x0, y0, 0), WCoord(x2, y2, 0));
  g->allocCells(rows, cols);
  // Each cell holds its lower-left point, so the last row and column stop one cell short of the
  // far corner: 4 rows over 0 to 400 lie at y 0, 100, 200 and 300.
  for (int i = 0; i < rows; i++)
    for (int j = 0; j < cols; j++) g->at(i, j) = WireCell{x0 + (x2 - x0) * j / cols, y0 + (y2 - y0) * i / rows, z0 + i};
  g->updateMinMax();
  m->updateBounds();
  return g;
}

TEST(WireFrameFile, SavedReadAndSavedAgainIdentical) {
  ScratchFolder dir;
  WireFrameMap m;
  WireGrid* r = addRegular(&m, "hills", 0, 0, 300, 400, 4, 3, 10);
  r->setTexture("tex\\ground.bmp");
  EXPECT_EQ(r->texturePath, "./ground.bmp");
  WireGrid* q = m.addGrid("tree");
  q->buildTree(WCoord(0, 0, 0), WCoord(1000, 1000, 0), 400);
  // The root's diagonal is 1414 m and its children's 707 m, both over 400. Splitting the children
  // would give 354 m, so the tree stops at the root plus four leaves.
  EXPECT_EQ(q->nodeCount, 5) << "children's diagonals 707 m, grandchildren's 354 m";
  // Only the path is set, not the name; the name "rock" expected after loading has to come from
  // the path.
  q->root->child[2]->texturePath = "./rock.png";
  m.updateBounds();
  // The extension given is replaced by ".wrf", or added when there is none, as with "again" below.
  // The result is the number of grids written.
  ASSERT_EQ(m.save(dir.file("terrain.txt").c_str()), 2);
  const std::string first = wholeFile(dir.file("terrain.wrf"));
  WireFrameMap n;
  ASSERT_EQ(n.load(dir.file("terrain.wrf").c_str()), 2);
  ASSERT_EQ(n.grids.size(), 2u);
  EXPECT_EQ(n.grids[0]->rows, 4);
  EXPECT_EQ(n.grids[0]->texturePath, "./ground.bmp");
  EXPECT_EQ(n.grids[1]->nodeCount, 5);
  EXPECT_EQ(n.grids[1]->root->child[2]->textureName, "rock");
  ASSERT_EQ(n.save(dir.file("again").c_str()), 2);
  EXPECT_EQ(wholeFile(dir.file("again.wrf")), first);
  // A file that can't be opened gives 0 and leaves the grids already loaded in place.
  EXPECT_EQ(n.load(dir.file("none.wrf").c_str()), 0);
  EXPECT_EQ(n.grids.size(), 2u);
}

TEST(WireFrameFile, OldFileAndTexturePathsAndCountsBeyondTheFile) {
  ScratchFolder dir;
  const std::string bounds = "0\t0\t0\n0\t24\t78\n0\n10\t10\t0\n0\t24\t78\n0\n";
  auto regular = [](const std::string& texture, int rows, int cols) {
    std::string s = "0\t" + std::to_string(rows) + "\t" + std::to_string(cols) + "\ngrid\n" +
                    texture + "\n0\t0\t0\n0\t24\t78\n0\n10\t10\t0\n0\t24\t78\n0\n";
    // Four cell lines are written whatever rows and cols say. That is exact for 2 x 2, but too few
    // for the 3 x 3 and 1000 x 1000 cases below.
    for (int i = 0; i < 4; i++) s += "0\t0\t7\n";
    return s;
  };
  // The header holds the grid count, then 99. The cases below with 100 put a kind line before the
  // grid; here there is none and the grids must load as regular.
  putWholeFile(dir.file("old.wrf"), "2\t99\n" + bounds + regular("tex\\ground.bmp", 2, 2) +
                                        regular("../../../etc/x.bmp", 2, 2));
  WireFrameMap m;
  ASSERT_EQ(m.load(dir.file("old.wrf").c_str()), 2);
  ASSERT_EQ(m.grids.size(), 2u);
  EXPECT_EQ(m.grids[0]->kind, WG_REGULAR);
  EXPECT_EQ(m.grids[0]->texturePath, "./ground.bmp");
  EXPECT_EQ(m.grids[1]->texturePath, "./x.bmp") << "texture paths stay in the layer's folder";
  EXPECT_FLOAT_EQ(m.getAlt(WCoord(5, 5, 0)), 7);
  struct Bad {
    const char* what;
    std::string text;
  };
  const Bad bad[] = {
      {"rows x cols beyond the file", "1\t100\n" + bounds + "1\n" + regular("***", 1000, 1000)},
      {"grid count beyond the file", "100000\t100\n" + bounds},
      {"cells cut short", "1\t100\n" + bounds + "1\n" + regular("***", 3, 3)},
      {"unknown kind", "1\t100\n" + bounds + "7\n"},
  };
  // The same layer, still holding the two old grids, takes every bad file, so a load that dropped
  // them before failing would show.
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.what);
    putWholeFile(dir.file("bad.wrf"), b.text);
    EXPECT_EQ(m.load(dir.file("bad.wrf").c_str()), 0);
    EXPECT_EQ(m.grids.size(), 2u) << "the layer stays as it was";
  }
}

TEST(WireFrameHeights, EdgesBoundsAndTheElevationLayer) {
  OptionsScope flat;
  WireFrameMap m;
  // Rows are 10 m high and row i has height i, so y 55 falls in row 5. At y 100 the division gives
  // row 10, which must be held to row 9.
  addRegular(&m, "a", 0, 0, 100, 100, 10, 10, 0);
  struct Case {
    double x, y;
    float z;
    // Tells a real height of 0, as at (100, 0), from the 0 returned outside every grid.
    int missed;
  };
  const Case cases[] = {
      {50, 100, 9, 0},   // upper edge: the last row
      {100, 0, 0, 0},    // right edge: the last column of the first row
      {50, 55, 5, 0},
      {101, 50, 0, 1},   // outside every grid
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(m.getAlt(WCoord(c.x, c.y, 0)), c.z) << c.x << ", " << c.y;
    EXPECT_EQ(m.missed, c.missed);
  }
  WireFrameMap flatPair;
  addRegular(&flatPair, "one", 0, 0, 10, 10, 2, 2, 0);
  // The helper gave row 1 a height of 1; clearing it makes the grid flat, and updateMinMax must
  // run again because cells were written directly.
  flatPair.grids[0]->at(1, 0).z = flatPair.grids[0]->at(1, 1).z = 0;
  flatPair.grids[0]->updateMinMax();
  addRegular(&flatPair, "two", 20, 0, 30, 10, 1, 1, 0);
  flatPair.updateBounds();
  // With every height 0, the bounds still keep a thickness of 0.5.
  EXPECT_DOUBLE_EQ(flatPair.boundsMax.z - flatPair.boundsMin.z, 0.5);
  // This comes from the second grid's corner, as its only cell lies at x 20.
  EXPECT_DOUBLE_EQ(flatPair.boundsMax.x, 30);

  TerrainRep t;
  placeFlat(&t, 0, 0, 1000, 1000, 100, 100);
  addTestGrid(&t.elevation, 0, 0, 1000, 1000, 11, 11, 100);
  WireGrid* w = addRegular(&t.wireFrame, "follow", 200, 200, 400, 400, 4, 4, 0);
  w->followTerrain(&t.elevation);
  EXPECT_FLOAT_EQ(w->minHeight, 100);
  // Both layers give 100 here, so only the raised cells below show which one answers.
  EXPECT_FLOAT_EQ(t.getAlt(WCoord(300, 300, 0)), 100);
  for (WireCell& c : w->cells) c.z = 150;
  EXPECT_FLOAT_EQ(t.getAlt(WCoord(300, 300, 0)), 150) << "the higher layer answers";
  // Outside the wire grid's 200 to 400 square, the elevation layer answers.
  EXPECT_FLOAT_EQ(t.getAlt(WCoord(700, 700, 0)), 100);
}

TEST(WireFrameCull, MarksOnAViewBox) {
  WireFrameMap m;
  WireGrid* q = m.addGrid("tree");
  q->buildTree(WCoord(0, 0, 0), WCoord(1000, 1000, 0), 400);
  q->root->child[0]->texturePath = "./a.png";
  WireGrid* r = addRegular(&m, "cells", 0, 0, 1000, 1000, 2, 2, 0);
  struct Case {
    const char* what;
    WCoord lo, hi;
    // Children run lower-left, upper-left, upper-right, lower-right, while cells run row by row
    // from the lower left. A cell is judged by its own point: those at y 500 are outside a view
    // starting at y 600, though they reach up to 1000.
    int rootCulled, culled[4], rootMark, outside[4];
  };
  const Case cases[] = {
      {"lower-left corner only", WCoord(-10, -10, 0), WCoord(400, 400, 0), 0, {0, 1, 1, 1}, 1, {0, 1, 1, 1}},
      {"upper half", WCoord(-10, 600, 0), WCoord(1010, 1010, 0), 0, {1, 0, 0, 1}, 0, {1, 1, 1, 1}},
      {"apart", WCoord(2000, 2000, 0), WCoord(3000, 3000, 0), 1, {1, 0, 0, 1}, 0, {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m.cull(c.lo, c.hi);
    EXPECT_EQ(q->root->culled, c.rootCulled);
    // Below a culled root the children's marks are not compared.
    if (!c.rootCulled) {
      for (int i = 0; i < 4; i++) EXPECT_EQ(q->root->child[i]->culled, c.culled[i]) << i;
    }
    // The root has no picture itself; its mark follows child 0, the one node with a picture, and
    // drops to 0 when that child is out of view.
    EXPECT_EQ(q->root->textureMark, c.rootMark);
    for (int i = 0; i < 4; i++) EXPECT_EQ(r->cells[i].outside, c.outside[i]) << i;
  }
  // The last case culled the root, so this also shows that the marks below a culled root are
  // cleared.
  m.uncull();
  EXPECT_EQ(q->root->culled, 0);
  for (int i = 0; i < 4; i++) EXPECT_EQ(q->root->child[i]->culled, 0);
  EXPECT_EQ(q->root->textureMark, 1);
  for (const WireCell& c : r->cells) EXPECT_EQ(c.outside, 0);
}

}  // namespace
