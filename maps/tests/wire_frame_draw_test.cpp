// Wireframe drawing, rendered offscreen under Xvfb and read back: the lines of a regular grid
// and of a quadtree's leaves where they lie, nothing where no grid is, a picture over the mesh,
// cells culled out of the view and disabled grids left out, the textures each grid and node
// owns.
#include <gtest/gtest.h>

#include <string>

#include <GL/gl.h>

#include "draw/opengl_lib.h"
#include "draw/tests/support/offscreen_gl.h"
#include "maps/terrain_rep.h"
#include "maps/tests/support/maps_test_env.h"
#include "maps/wire_frame.h"
#include "maps/wire_frame_draw.h"

namespace {

// A flat regular grid of rows x cols cells over (x0, y0)-(x2, y2), placed as the layer places
// cells (cell [i][j] at x0 + (x2 - x0) j / cols, y0 + (y2 - y0) i / rows).
WireGrid* addFlat(WireFrameMap* m, const char* name, double x0, double y0, double x2, double y2,
                  int rows, int cols) {
  WireGrid* g = m->addGrid(name);
  g->setCorners(WCoord(x0, y0, 0), WCoord(x2, y2, 0));
  g->allocCells(rows, cols);
  for (int i = 0; i < rows; i++)
    for (int j = 0; j < cols; j++) {
      WireCell& c = g->at(i, j);
      c.x = x0 + (x2 - x0) * j / cols;
      c.y = y0 + (y2 - y0) * i / rows;
      c.u = float(j) / float(cols);
      c.v = float(i) / float(rows);
    }
  g->updateMinMax();
  return g;
}

class WireFrameDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_OFFSCREEN_GL();
    placeFlat(&t, 0, 0, 1000, 1000, kTestSurfaceSize, kTestSurfaceSize);
    context.viewport[2] = context.viewport[3] = kTestSurfaceSize;
    t.bindLayers(&context);
  }
  // Lit pixels in a 5 x 5 box around a world point.
  int litAround(double x, double y) {
    const Coord3D s = t.toScreen(x, y, 0);
    return litPixels(int(s.x) - 2, int(s.y) - 2, int(s.x) + 2, int(s.y) + 2);
  }
  int draw() {
    m.updateBounds();
    m.project(1.0f, 1116);
    resetPixelView();
    return wireFrameDraw(&context, &m, 0);
  }

  OptionsScope flat;
  TerrainRep t;
  WireFrameMap& m = t.wireFrame;
  OpenGlLib context{"wireframe test"};
};

TEST_F(WireFrameDrawTest, RegularGridLinesWhereTheCellsAreAndNowhereElse) {
  addFlat(&m, "cells", 100, 100, 700, 700, 3, 3);  // cells at 100, 300, 500 each way
  EXPECT_EQ(draw(), 1);
  struct Spot {
    const char* what;
    double x, y;
    bool lit;
  };
  const Spot spots[] = {
      {"row line", 200, 300, true},      {"column line", 500, 400, true},
      {"cell corner", 100, 100, true},   {"inside a cell", 200, 200, false},
      {"past the last cell", 600, 600, false}, {"no grid", 900, 900, false},
  };
  for (const Spot& s : spots) EXPECT_EQ(litAround(s.x, s.y) > 0, s.lit) << s.what;
  const Coord3D on = t.toScreen(300, 200, 0);
  int white = 0;
  for (int dx = -1; dx <= 1; dx++) {
    const Rgba p = readPixel(int(on.x) + dx, int(on.y));
    if (p.r == 255 && p.g == 255 && p.b == 255) white++;
  }
  EXPECT_GT(white, 0) << "the line colour";
}

TEST_F(WireFrameDrawTest, CulledCellsAndDisabledGridsAreLeftOut) {
  addFlat(&m, "west", 100, 100, 400, 400, 3, 3);   // cells at 100, 200, 300
  addFlat(&m, "east", 600, 100, 900, 400, 3, 3);   // cells at 600, 700, 800
  WireGrid* off = addFlat(&m, "off", 100, 600, 400, 900, 3, 3);
  off->disabled = 1;
  // The view holds the west grid only.
  m.cull(WCoord(0, 0, 0), WCoord(450, 450, 0));
  EXPECT_EQ(draw(), 2) << "the disabled grid is not drawn";
  EXPECT_GT(litAround(150, 200), 0);
  EXPECT_EQ(litAround(650, 200), 0) << "every cell of the east grid is outside";
  EXPECT_EQ(litAround(150, 700), 0) << "disabled";
  m.uncull();
  EXPECT_EQ(draw(), 2);
  EXPECT_GT(litAround(650, 200), 0);
  m.hidden = 1;
  resetPixelView();
  EXPECT_EQ(wireFrameDraw(&context, &m, 0), 0);
  EXPECT_EQ(litAround(150, 200), 0);
  EXPECT_EQ(wireFrameDraw(nullptr, &m, 0), 0);
  EXPECT_EQ(wireFrameDraw(&context, nullptr, 0), 0);
}

TEST_F(WireFrameDrawTest, QuadtreeLeavesOutlinedAndCulledLeavesLeftOut) {
  WireGrid* q = m.addGrid("tree");
  q->buildTree(WCoord(0, 0, 0), WCoord(800, 800, 0), 500);  // root and four leaves of 400
  ASSERT_TRUE(q->root && q->root->hasChildren());
  EXPECT_EQ(draw(), 1);
  EXPECT_GT(litAround(400, 200), 0) << "the edge between two leaves";
  EXPECT_GT(litAround(200, 400), 0);
  EXPECT_EQ(litAround(200, 200), 0) << "inside a leaf";
  // Only the lower-left leaf has a corner in the view: the others are culled and not drawn.
  m.cull(WCoord(-10, -10, 0), WCoord(300, 300, 0));
  EXPECT_EQ(draw(), 1);
  EXPECT_GT(litAround(0, 200), 0);
  EXPECT_EQ(litAround(800, 600), 0) << "the upper-right leaf's outer edge";
}

TEST_F(WireFrameDrawTest, PictureDrawnOverTheMeshAndLoadedOnce) {
  const std::string folder = testTempDir();
  putWholeFile(folder + "/ground.png", wholeFile(fixturePath("web/red_400x300.png")));
  m.path = folder + "/layer.wrf";
  WireGrid* g = addFlat(&m, "cells", 100, 100, 900, 900, 4, 4);  // mesh 100..700
  g->setTexture("ground.png");
  EXPECT_EQ(draw(), 1);
  EXPECT_TRUE(g->textureLoaded);
  const Coord3D in = t.toScreen(400, 400, 0);
  const Rgba c = readPixel(int(in.x), int(in.y));
  EXPECT_EQ(c.r, 255);
  EXPECT_EQ(c.g, 0);
  EXPECT_EQ(c.b, 0);
  EXPECT_EQ(litAround(800, 800), 0) << "past the last cell";
  // A quadtree with the picture on its root draws it over its leaves.
  g->disabled = 1;
  WireGrid* q = m.addGrid("tree");
  q->buildTree(WCoord(0, 0, 0), WCoord(400, 400, 0), 300);
  q->setTexture("ground.png");
  EXPECT_EQ(draw(), 1);
  EXPECT_TRUE(q->textureLoaded);
  const Coord3D tin = t.toScreen(300, 100, 0);
  EXPECT_EQ(readPixel(int(tin.x), int(tin.y)).r, 255);
  // A picture that is missing is tried once, and the grid is drawn as lines.
  q->setTexture("missing.png");
  EXPECT_EQ(draw(), 1);
  EXPECT_FALSE(q->textureLoaded);
  EXPECT_TRUE(q->textureTried);
  EXPECT_FALSE(q->hasPicturePath());
  EXPECT_GT(litAround(200, 0), 0);
}

TEST_F(WireFrameDrawTest, LowerNodesDrawTheirOwnPictures) {
  const std::string folder = testTempDir();
  putWholeFile(folder + "/patch.png", wholeFile(fixturePath("web/red_400x300.png")));
  m.path = folder + "/layer.wrf";
  WireGrid* q = m.addGrid("tree");
  q->buildTree(WCoord(0, 0, 0), WCoord(800, 800, 0), 500);  // root and four leaves of 400
  ASSERT_TRUE(q->root && q->root->hasChildren());
  QuadNode* upperRight = q->root->child[2].get();
  upperRight->texturePath = "patch.png";
  upperRight->textureName = "patch";
  EXPECT_EQ(draw(), 1);
  EXPECT_EQ(readPixel(int(t.toScreen(600, 600, 0).x), int(t.toScreen(600, 600, 0).y)).r, 255)
      << "the upper-right leaf shows its own picture";
  EXPECT_EQ(litAround(200, 200), 0) << "a leaf without a picture is outlined only";
  EXPECT_TRUE(upperRight->textureTried);
  EXPECT_NE(upperRight->texture, 0);
}

TEST_F(WireFrameDrawTest, EachGridAndNodeOwnsItsTexture) {
  const std::string folder = testTempDir();
  putWholeFile(folder + "/ground.png", wholeFile(fixturePath("web/red_400x300.png")));
  m.path = folder + "/layer.wrf";
  WireGrid* g = addFlat(&m, "cells", 100, 100, 900, 900, 4, 4);
  g->setTexture("ground.png");
  ASSERT_EQ(draw(), 1);
  const GLuint first = GLuint(int32_t(g->texture));
  ASSERT_NE(first, 0u);
  EXPECT_TRUE(glIsTexture(first));
  g->setTexture("ground.png");  // the picture set again: the old texture goes
  EXPECT_FALSE(glIsTexture(first));
  ASSERT_EQ(draw(), 1);
  const GLuint second = GLuint(int32_t(g->texture));
  ASSERT_NE(second, 0u);
  EXPECT_EQ(int32_t(m.grids[0]->clone(&m)->texture), 0) << "a copy loads its own";

  WireGrid* q = m.addGrid("tree");
  q->buildTree(WCoord(0, 0, 0), WCoord(800, 800, 0), 500);
  ASSERT_TRUE(q->root && q->root->hasChildren());
  q->root->child[2]->texturePath = "ground.png";
  q->root->child[2]->textureName = "ground";
  ASSERT_EQ(draw(), 2);  // both grids
  const GLuint node = GLuint(int32_t(q->root->child[2]->texture));
  ASSERT_NE(node, 0u);
  EXPECT_TRUE(glIsTexture(node));
  q->refine(100);  // the tree grows; the node keeps its texture
  EXPECT_TRUE(glIsTexture(node));
  m.clear();  // every grid deleted, with its textures and its nodes' textures
  EXPECT_FALSE(glIsTexture(second));
  EXPECT_FALSE(glIsTexture(node));
}

TEST_F(WireFrameDrawTest, DisplaySettingsSetDetailLineWidthAndSpacing) {
  WireGrid* q = m.addGrid("tree");
  q->buildTree(WCoord(0, 0, 0), WCoord(800, 800, 0), 500);  // root of about 205 px
  struct Case {
    int minDiagonal;
    bool leavesDrawn;
  };
  for (const Case& c : {Case{200, true}, Case{300, false}}) {
    m.displaySetting1 = c.minDiagonal;
    draw();
    EXPECT_EQ(litAround(400, 200) > 0, c.leavesDrawn) << "the edge between two leaves, "
                                                      << c.minDiagonal;
    EXPECT_GT(litAround(0, 200), 0) << "the root's outline";
  }
  m.displaySetting1 = 200;
  // Line width: the lit pixels across the leaves' common edge.
  const Coord3D edge = t.toScreen(400, 200, 0);
  auto across = [&] { return litPixels(int(edge.x) - 4, int(edge.y), int(edge.x) + 5, int(edge.y) + 1); };
  draw();
  const int thin = across();
  m.displaySetting2 = 3;
  draw();
  EXPECT_GE(thin, 1);
  EXPECT_GE(across(), thin + 2) << "three pixels wide";
  m.displaySetting2 = 1;
  m.removeGrid("tree");

  // Cells of 40 m are about 7 px: with a spacing of 10 px every second line is drawn.
  addFlat(&m, "fine", 100, 100, 700, 700, 15, 15);
  const Coord3D col = t.toScreen(140, 120, 0);
  auto columnLit = [&] { return litPixels(int(col.x) - 1, int(col.y), int(col.x) + 2, int(col.y) + 1) > 0; };
  m.displaySetting3 = 5;
  draw();
  EXPECT_TRUE(columnLit()) << "every column";
  m.displaySetting3 = 10;
  draw();
  EXPECT_FALSE(columnLit()) << "the second column is skipped";
  EXPECT_GT(litAround(180, 120), 0) << "the third is drawn";
  EXPECT_GT(litAround(660, 400), 0) << "the last column is always drawn";
}

}  // namespace
