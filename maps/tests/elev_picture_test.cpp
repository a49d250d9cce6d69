// Elevation pictures: when the layer picture is rendered again (zoom and pan thresholds), its
// size under a reduction, the no-data switch, hill shading of a ridge, the bitmap export
// (sizes, padding, no-data white, corner text, the lock, a grid name that would leave the
// folder) and the layer drawing read back from an offscreen surface, the layer picture and,
// while the bitmaps are exported, each grid's bitmap as its own texture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <GL/gl.h>

#include "core/paths.h"
#include "platform/environment.h"
#include "draw/opengl_lib.h"
#include "draw/tests/support/offscreen_gl.h"
#include "maps/elev_draw.h"
#include "maps/elev_map.h"
#include "maps/terrain_rep.h"
#include "maps/tests/support/maps_test_env.h"

namespace {

uint32_t le32At(const std::string& s, size_t at) {
  return uint32_t(uint8_t(s[at])) | uint32_t(uint8_t(s[at + 1])) << 8 |
         uint32_t(uint8_t(s[at + 2])) << 16 | uint32_t(uint8_t(s[at + 3])) << 24;
}

TEST(ElevPicture, RenderedAgainOnlyPastTheZoomAndPanThresholds) {
  OptionsScope flat;
  TerrainRep t;
  placeFlat(&t, 0, 0, 8000, 6000, 800, 600);
  addTestGrid(&t.elevation, 0, 0, 8000, 6000, 80, 60, 150);
  struct Step {
    float zoom, pan;
    long renders;  // total so far
  };
  const Step steps[] = {
      {1.0f, 0, 1},     // first projection
      {1.005f, 0, 1},   // half a percent
      {1.02f, 0, 2},    // two percent
      {1.02f, 1, 2},    // the origin 1 px away
      {1.02f, 1, 3},    // 2 px from where it was rendered
  };
  for (const Step& s : steps) {
    t.panX += s.pan;
    t.elevation.project(s.zoom, VIEW_CHANGED);
    EXPECT_EQ(t.elevation.renders, s.renders) << s.zoom << " pan " << t.panX;
  }
  EXPECT_EQ(t.elevation.picture.nx, 800);
  t.elevation.reduction = 2;
  t.elevation.project(1.0f, VIEW_CHANGED);
  EXPECT_EQ(t.elevation.picture.nx, 400);
  EXPECT_EQ(t.elevation.picture.ny, 300);
  EXPECT_EQ(t.elevation.picture.at(200, 150).blank, 0);
  EXPECT_EQ(t.elevation.picture.at(200, 150).g, 255);
}

TEST(ElevPicture, NoDataSwitchTakesItsValueOnlyWhenItChanges) {
  OptionsScope flat;
  TerrainRep t;
  placeFlat(&t, 0, 0, 800, 600, 80, 60);
  addTestGrid(&t.elevation, 0, 0, 800, 600, 8, 6, 150);
  t.elevation.project(1.0f, VIEW_CHANGED);
  ElevMap& m = t.elevation;
  m.noDataOn = 1;
  m.noDataValue = 5;
  m.setNoData(1, 150);
  EXPECT_EQ(m.noDataValue, 5) << "switch already on: the old value stays";
  EXPECT_EQ(m.picture.at(40, 30).blank, 0);
  m.setNoData(0, 7);
  m.setNoData(1, 150);
  EXPECT_EQ(m.noDataValue, 150);
  EXPECT_EQ(m.picture.at(40, 30).blank, 1) << "the grid's height is now the hole";
  EXPECT_EQ(m.picture.at(40, 30).height, 0);
  m.pictureLocked = 1;
  m.setNoData(0, 1);
  EXPECT_EQ(m.noDataOn, 1) << "nothing changes while the picture is locked";
}

// The shade of cell (t, i) by the angle rule: the angle between the light's direction from P1
// and the upward normal of the plane P1 P2 P3, 0 degrees (facing the light) giving 255 and
// 180 degrees giving 0.
int angleShade(const ElevGrid& g, int t, int i, const float light[3]) {
  auto X = [&](int k) {
    return double(g.screen[0][0]) + k * (double(g.screen[1][0]) - g.screen[0][0]) / g.rows;
  };
  auto Y = [&](int k) {
    return double(g.screen[0][1]) + k * (double(g.screen[1][1]) - g.screen[0][1]) / g.cols;
  };
  const double p1[3] = {X(t), Y(i), double(g.at(t, i).height)};
  const double p2[3] = {X(t + 1), Y(i), double(g.at(t + 1, i).height)};
  const double p3[3] = {X(t + 1), Y(i + 1), double(g.at(t + 1, i + 1).height)};
  const double a[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
  const double b[3] = {p3[0] - p1[0], p3[1] - p1[1], p3[2] - p1[2]};
  double n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  if (n[2] < 0)
    for (double& k : n) k = -k;
  const double l[3] = {light[0] - p1[0], light[1] - p1[1], light[2] - p1[2]};
  const double c = (n[0] * l[0] + n[1] * l[1] + n[2] * l[2]) /
                   (std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]) *
                    std::sqrt(l[0] * l[0] + l[1] * l[1] + l[2] * l[2]));
  return static_cast<int>((180.0 - std::acos(c) * 180.0 / M_PI) * 255.0 / 180.0);
}

TEST(ElevPicture, HillShadingGivesTheTwoSlopesOfARidgeTheirAngleShades) {
  OptionsScope flat;
  TerrainRep t;
  placeFlat(&t, 0, 0, 2000, 2000, 200, 200);
  ElevGrid* g = addTestGrid(&t.elevation, 0, 0, 2000, 400, 21, 5, 0);
  for (int r = 0; r < 21; r++)
    for (int c = 0; c < 5; c++) g->at(r, c).height = static_cast<int16_t>(50 * (10 - std::abs(r - 10)));
  g->updateMinMax();
  t.elevation.updateBounds();
  t.elevation.project(1.0f, VIEW_CHANGED);
  t.elevation.setShading(1);
  const Coord3D lo = t.toScreen(0, 0, 0), hi = t.toScreen(2000, 400, 0);
  const float light[3] = {lo.x, hi.y, 2000.0f};  // light position 0: the north-west corner
  struct Case {
    int row, col;
  };
  const Case cases[] = {{3, 1}, {7, 2}, {12, 2}, {17, 3}};
  for (const Case& c : cases)
    EXPECT_EQ(g->at(c.row, c.col).shade, angleShade(*g, c.row, c.col, light)) << c.row;
  // The light stands west of the ridge: its western slope faces it and is the brighter.
  EXPECT_GT(g->at(3, 1).shade, g->at(17, 3).shade);
  EXPECT_GT(g->at(7, 2).shade, g->at(12, 2).shade);
  EXPECT_EQ(g->at(20, 2).shade, 255) << "the last row keeps its shade";
  // Shading off: every shaded cell takes 255 x factor.
  t.elevation.setShadeFactor(0.5f);
  t.elevation.setShading(0);
  EXPECT_EQ(g->at(7, 2).shade, 127);
}

TEST(ElevExport, BitmapsWithTheirCornerTextAndTheLock) {
  OptionsScope flat;
  ScratchFolder dir;
  TerrainRep t;
  placeFlat(&t, 0, 0, 800, 600, 80, 60);
  ElevMap& m = t.elevation;
  WCoord sw(45, 6, 0, WC_LLA), ne(46, 7, 0, WC_LLA);
  sw.convertTo(WC_XYZ);
  ne.convertTo(WC_XYZ);
  ElevGrid* big = addTestGrid(&m, sw.x, sw.y, ne.x, ne.y, 1201, 1201, 150, "big");
  big->at(0, 0).height = 77;
  WCoord sw2(47, 6, 0, WC_LLA), ne2(48, 7, 0, WC_LLA);  // apart: the export asks the layer
  sw2.convertTo(WC_XYZ);
  ne2.convertTo(WC_XYZ);
  ElevGrid* odd = addTestGrid(&m, sw2.x, sw2.y, ne2.x, ne2.y, 6, 10, 150, "../odd");
  m.noDataOn = 1;
  m.noDataValue = 77;
  m.path = dir.file("alps.elev");
  m.project(1.0f, VIEW_CHANGED);
  ASSERT_FALSE(m.picture.empty());

  ASSERT_EQ(m.exportBitmaps(4, 1.0f), 1);
  EXPECT_TRUE(dirExists(dir.file("alps").c_str()));
  const std::string bmp = wholeFile(dir.file("alps/big.bmp"));
  ASSERT_EQ(bmp.size(), 54u + 300u * 900u);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(le32At(bmp, 2), bmp.size());
  EXPECT_EQ(le32At(bmp, 10), 54u);
  EXPECT_EQ(le32At(bmp, 18), 300u);
  EXPECT_EQ(le32At(bmp, 22), 300u);
  EXPECT_EQ(uint8_t(bmp[28]), 24);
  EXPECT_EQ(bmp.substr(54, 3), "\xff\xff\xff") << "the no-data post, south-west: white";
  EXPECT_EQ(bmp.substr(57, 3), std::string("\x9e\xff\x00", 3)) << "band 200 as blue, green, red";
  const std::string text = wholeFile(dir.file("alps/big.txt"));
  EXPECT_NE(text.find("lower-left:   45.000000, 6.000000\n"), std::string::npos) << text;
  EXPECT_NE(text.find("upper-right:  46.000000, 7.000000\n"), std::string::npos);
  EXPECT_NE(text.find("image width:  300\nimage height: 300\nreduction:    4\n"),
            std::string::npos);

  // A width whose rows need padding: the size field counts it. The grid's name cannot take
  // the file out of the export folder.
  const std::string padded = wholeFile(dir.file("alps/_.._odd.bmp"));
  ASSERT_EQ(padded.size(), 54u + 2u * 4u) << "10 / 4 = 2 wide (8 bytes a row), 6 / 4 = 1 high";
  EXPECT_EQ(le32At(padded, 2), padded.size());
  EXPECT_FALSE(fileExists(dir.file("odd.bmp").c_str()));
  ASSERT_EQ(odd->exportBitmap(1, 1.0f), 1);
  const std::string wide = wholeFile(dir.file("alps/_.._odd.bmp"));
  EXPECT_EQ(wide.size(), 54u + 6u * 32u);
  EXPECT_EQ(le32At(wide, 2), 54u + 6u * 32u);

  EXPECT_EQ(m.pictureLocked, 1);
  EXPECT_TRUE(m.picture.empty());
  const long renders = m.renders;
  m.project(2.0f, VIEW_CHANGED);
  EXPECT_EQ(m.renders, renders) << "a locked picture is not rendered";
  m.removeBitmaps();
  EXPECT_EQ(m.pictureLocked, 0);
  EXPECT_FALSE(fileExists(dir.file("alps/big.bmp").c_str()));
  m.project(2.0f, VIEW_CHANGED);
  EXPECT_EQ(m.renders, renders + 1);
}

TEST(ElevExport, AGridsBitmapShowsItsOwnHeightsWhereALaterGridLiesOverIt) {
  OptionsScope flat;
  ScratchFolder dir;
  TerrainRep t;
  placeFlat(&t, 0, 0, 800, 600, 80, 60);
  ElevMap& m = t.elevation;
  addTestGrid(&m, 0, 0, 800, 600, 8, 8, 150, "under");
  addTestGrid(&m, 400, 0, 800, 600, 8, 8, -50, "over");  // later: covers the eastern half
  m.path = dir.file("pair.elev");
  ASSERT_EQ(m.exportBitmaps(1, 1.0f), 1);
  const std::string under = wholeFile(dir.file("pair/under.bmp"));
  ASSERT_EQ(under.size(), 54u + 8u * 24u);
  for (size_t px = 0; px < 64; px++)
    EXPECT_EQ(under.substr(54 + 3 * px, 3), std::string("\x9e\xff\x00", 3)) << "pixel " << px;
  const std::string over = wholeFile(dir.file("pair/over.bmp"));
  ASSERT_EQ(over.size(), 54u + 8u * 24u);
  EXPECT_NE(over.substr(54, 3), std::string("\x9e\xff\x00", 3));
}

TEST(ElevExport, ExportToTheDataFolderKeepsOnlyTheFileName) {
  OptionsScope flat;
  ScratchFolder dir;
  const char* previous = std::getenv("CORVANE_DIR");
  const std::string kept = previous ? previous : "";
  TerrainRep t;
  placeFlat(&t, 0, 0, 800, 600, 80, 60);
  addTestGrid(&t.elevation, 0, 0, 800, 600, 8, 8, 150, "tile");
  envUnset("CORVANE_DIR");
  EXPECT_EQ(t.elevation.exportBitmapsToData("alps.elev", 1, 1.0f), 0) << "no installation";
  envSet("CORVANE_DIR", dir.path().c_str());
  EXPECT_EQ(t.elevation.exportBitmapsToData("../../elsewhere/alps.elev", 2, 1.0f), 1);
  EXPECT_TRUE(fileExists(dir.file("Data/Elev/alps/tile.bmp").c_str()));
  EXPECT_EQ(t.elevation.path, dir.path() + "/Data/Elev/alps.elev");
  EXPECT_EQ(t.elevation.pictureLocked, 1);
  if (previous) envSet("CORVANE_DIR", kept.c_str());
  else envUnset("CORVANE_DIR");
}

TEST(ElevExport, NoLayerFileNoExport) {
  OptionsScope flat;
  ElevMap m;
  addTestGrid(&m, 0, 0, 100, 100, 4, 4, 1);
  EXPECT_EQ(m.exportBitmaps(1, 1.0f), 0);
  EXPECT_EQ(m.pictureLocked, 0);
}

TEST(ElevDraw, OneBandGridShowsThatBandWhereItLies) {
  REQUIRE_OFFSCREEN_GL();
  OptionsScope flat;
  TerrainRep t;
  placeFlat(&t, 0, 0, 2000, 2000, kTestSurfaceSize, kTestSurfaceSize);
  addTestGrid(&t.elevation, 500, 500, 1500, 1500, 10, 10, 150);
  t.elevation.project(1.0f, VIEW_CHANGED);
  OpenGlLib context("elevation test");
  context.viewport[2] = context.viewport[3] = kTestSurfaceSize;
  resetPixelView();
  ASSERT_EQ(elevDraw(&context, &t.elevation, 0), 1);
  const Coord3D in = t.toScreen(1000, 1000, 0);
  const Coord3D out = t.toScreen(200, 200, 0);
  const Rgba c = readPixel(int(in.x), int(in.y));
  EXPECT_EQ(c.r, 0);
  EXPECT_EQ(c.g, 255);
  EXPECT_EQ(c.b, 158);
  const Rgba o = readPixel(int(out.x), int(out.y));
  EXPECT_EQ(o.r + o.g + o.b, 0) << "no grid there: nothing drawn";
  // The lit area is the grid's box on screen (10 x 10 world metres a pixel here).
  const Coord3D a = t.toScreen(500, 500, 0), b = t.toScreen(1500, 1500, 0);
  const int lit = litPixels(0, 0, kTestSurfaceSize, kTestSurfaceSize);
  EXPECT_NEAR(lit, (b.x - a.x) * (b.y - a.y), 2 * (b.x - a.x) + 2 * (b.y - a.y));
  t.elevation.hidden = 1;
  EXPECT_EQ(elevDraw(&context, &t.elevation, 0), 0);
}

TEST(ElevDraw, ExportedBitmapsShowInPlaceOfTheLockedPictureEachAsItsGridsTexture) {
  REQUIRE_OFFSCREEN_GL();
  OptionsScope flat;
  ScratchFolder dir;
  TerrainRep t;
  placeFlat(&t, 0, 0, 2000, 2000, kTestSurfaceSize, kTestSurfaceSize);
  ElevMap& m = t.elevation;
  ElevGrid* g = addTestGrid(&m, 500, 500, 1500, 1500, 10, 10, 150, "ridge");
  ASSERT_NE(g, nullptr);
  for (double x = 520; x < 1500; x += 40)  // the northern half below the sea
    for (double y = 1020; y < 1500; y += 40) g->findCell(WCoord(x, y, 0))->height = -50;
  m.path = dir.file("ridge.elev");
  m.project(1.0f, VIEW_CHANGED);
  OpenGlLib context("elevation test");
  context.viewport[2] = context.viewport[3] = kTestSurfaceSize;
  const Coord3D south = t.toScreen(1000, 700, 0), north = t.toScreen(1000, 1300, 0);
  const Coord3D outside = t.toScreen(200, 200, 0);
  resetPixelView();
  ASSERT_EQ(elevDraw(&context, &m, 0), 1);
  const Rgba s0 = readPixel(int(south.x), int(south.y)), n0 = readPixel(int(north.x), int(north.y));
  ASSERT_NE(s0.r * 65536 + s0.g * 256 + s0.b, n0.r * 65536 + n0.g * 256 + n0.b);

  ASSERT_EQ(m.exportBitmaps(1, 1.0f), 1);
  ASSERT_EQ(m.pictureLocked, 1);
  m.project(1.0f, VIEW_CHANGED);
  resetPixelView();
  ASSERT_EQ(elevDraw(&context, &m, 0), 1) << "the bitmaps stand for the locked picture";
  const Rgba s1 = readPixel(int(south.x), int(south.y)), n1 = readPixel(int(north.x), int(north.y));
  EXPECT_EQ((std::vector<int>{s1.r, s1.g, s1.b}), (std::vector<int>{s0.r, s0.g, s0.b}));
  EXPECT_EQ((std::vector<int>{n1.r, n1.g, n1.b}), (std::vector<int>{n0.r, n0.g, n0.b}))
      << "the bitmap's north lies north";
  const Rgba o = readPixel(int(outside.x), int(outside.y));
  EXPECT_EQ(o.r + o.g + o.b, 0);
  const GLuint made = GLuint(int32_t(g->texture));
  ASSERT_NE(made, 0u);
  EXPECT_EQ(glIsTexture(made), GL_TRUE);
  ASSERT_EQ(elevDraw(&context, &m, 0), 1);
  EXPECT_EQ(GLuint(int32_t(g->texture)), made) << "loaded once, kept while the bitmap stays";

  // A copied grid starts without the texture; a new export drops the one made from the old
  // bitmap; removing the bitmaps deletes the texture with them.
  const ElevGrid copy(*g);
  EXPECT_EQ(int32_t(copy.texture), 0);
  ASSERT_EQ(g->exportBitmap(1, 0.5f), 1);
  EXPECT_EQ(int32_t(g->texture), 0);
  EXPECT_EQ(glIsTexture(made), GL_FALSE);
  resetPixelView();
  ASSERT_EQ(elevDraw(&context, &m, 0), 1);
  const Rgba dim = readPixel(int(south.x), int(south.y));
  EXPECT_NEAR(dim.g, s0.g / 2, 1) << "the new bitmap's colours";
  const GLuint second = GLuint(int32_t(g->texture));
  m.removeBitmaps();
  EXPECT_EQ(int32_t(g->texture), 0);
  EXPECT_EQ(glIsTexture(second), GL_FALSE);
  EXPECT_FALSE(fileExists(dir.file("ridge/ridge.bmp").c_str()));
  g->loadTexture(&context);
  EXPECT_EQ(int32_t(g->texture), 0) << "no bitmap, no texture";

  // A bitmap that cannot be read is reported once, not at every frame (each frame of a locked
  // picture asks for the texture); a new export tries again.
  FILE* f = std::fopen(g->bitmapPath().c_str(), "wb");
  ASSERT_TRUE(f);
  std::fputs("not a bitmap", f);
  std::fclose(f);
  QuietLog log;
  const auto reports = [&] { return log.count("Cannot find texture: "); };
  for (int frame = 0; frame < 3; frame++) g->loadTexture(&context);
  EXPECT_EQ(int32_t(g->texture), 0);
  EXPECT_EQ(reports(), 1) << "one report, whatever the frames";
  ASSERT_EQ(g->exportBitmap(1, 1.0f), 1);
  g->loadTexture(&context);
  EXPECT_NE(int32_t(g->texture), 0) << "the new export is loaded";
  EXPECT_EQ(reports(), 1);
}

}  // namespace
