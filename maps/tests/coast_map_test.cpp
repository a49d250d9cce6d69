// Coastline layer: the ".cst" file in its three generations, the decimated save, the automatic
// step, cropping, unwrapping, picking and the layer's own drawing (offscreen under Xvfb).
#include "maps/coast_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "database/database.h"
#include "database/db_options.h"
#include "draw/opengl_lib.h"
#include "draw/tests/support/offscreen_gl.h"
#include "maps/terrain_rep.h"
#include "maps/tests/support/maps_test_env.h"
#include "platform/fs.h"

namespace {

// The tests share one fixture: a flat map area of 200 by 200 metres drawn at one pixel per metre,
// so the same numbers serve as metres, as pick positions and as pixels read back. Polygons come
// either from a fixture file or from flatPolygon, which fills in only the polygon. A test then
// calls updateBounds when the layer's box matters and bindTerrain when the step, cropping, picking
// or drawing needs the view. File tests write into a scratch folder and compare the bytes, or load
// the result into a second, unbound layer.
constexpr double kDeg = WC_MAP_CIRCUMFERENCE / 360.0;  // flat metres of one degree

// A flat polygon of the given points in a layer bound to t.
CoastPolygon* flatPolygon(CoastMap* layer, const std::vector<std::pair<double, double>>& pts) {
  CoastPolygon* p = layer->addPolygon();
  // The points are pushed in directly as metres, so the type has to be set with them. A polygon
  // left as addPolygon makes it holds latitude in x and longitude in y, as the unwrap test shows.
  p->coordType = WC_XYZ;
  // The box starts from the first point, so pts must not be empty.
  double x0 = pts[0].first, x1 = x0, y0 = pts[0].second, y1 = y0;
  for (const auto& q : pts) {
    p->points.push_back(CoastPoint{q.first, q.second});
    x0 = std::min(x0, q.first);
    x1 = std::max(x1, q.first);
    y0 = std::min(y0, q.second);
    y1 = std::max(y1, q.second);
  }
  // Only the polygon's own box is set here; the layer's box stays as it was until updateBounds is
  // called.
  p->boundsMin = WCoord(x0, y0, 0);
  p->boundsMax = WCoord(x1, y1, 0);
  return p;
}

class CoastTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One pixel per metre: world (x, y) at pixel (x, y).
    placeFlat(&t, 0, 0, 200, 200, 200, 200);
    t.pixelsPerMetre = 1.0f;
    // A point with unequal coordinates shows that the axes are neither swapped nor flipped. A
    // failed ASSERT in SetUp keeps the test body from running on a wrong scale.
    const Coord3D s = t.toScreen(50, 60, 0);
    ASSERT_FLOAT_EQ(s.x, 50.0f);
    ASSERT_FLOAT_EQ(s.y, 60.0f);
  }
  // Members are built in this order and destroyed in reverse: the options scope is in place before
  // the map area exists and outlasts it, and coast can refer to the layer inside t.
  OptionsScope flat;
  QuietLog log;
  ScratchFolder dir;
  TerrainRep t;
  CoastMap& coast = t.coast;
};

TEST_F(CoastTest, OldFilesReadByGeneration) {
  ASSERT_EQ(coast.load(fixturePath("coast/v0.cst").c_str()), 1);
  ASSERT_EQ(coast.polygons.size(), 1u);
  const CoastPolygon& grey = coast.polygons[0];
  EXPECT_EQ(grey.colour, 0x888888);
  EXPECT_EQ(grey.lineWidth, 1);
  ASSERT_EQ(grey.points.size(), 3u);
  // Flat once loaded: x east from the longitude, y north from the latitude.
  EXPECT_EQ(grey.coordType, WC_XYZ);
  EXPECT_NEAR(grey.points[0].x, -5.0 * kDeg, 1e-6);
  EXPECT_NEAR(grey.points[0].y, 45.0 * kDeg, 1e-6);
  EXPECT_NEAR(grey.boundsMin.x, -5.5 * kDeg, 1e-6);
  EXPECT_NEAR(grey.boundsMax.y, 47.0 * kDeg, 1e-6);
  EXPECT_EQ(coast.coordType, WC_XYZ);
  EXPECT_NEAR(coast.boundsMax.x, -4.0 * kDeg, 1e-6);
  EXPECT_EQ(coast.path, fixturePath("coast/v0.cst"));

  ASSERT_EQ(coast.load(fixturePath("coast/v1.cst").c_str()), 1);
  ASSERT_EQ(coast.polygons.size(), 1u) << "a load replaces the polygons";
  const CoastPolygon& styled = coast.polygons[0];
  EXPECT_EQ(styled.colour, 255);
  // Red is the low byte: 255 is 0x0000ff, so the first component is 255 / 255 = 1.
  EXPECT_FLOAT_EQ(styled.rgb[0], 1.0f);
  EXPECT_EQ(styled.lineWidth, 2);
  EXPECT_EQ(styled.style3, 7);
  EXPECT_NEAR(styled.points[1].x, 21.0 * kDeg, 1e-6);
}

TEST_F(CoastTest, SaveLoadSaveGivesIdenticalBytesAndLeavesTheLayerFlat) {
  ASSERT_EQ(coast.load(fixturePath("coast/v1.cst").c_str()), 1);
  flatPolygon(&coast, {{100, 100}, {150, 120}})->setColour(0x123456);
  coast.updateBounds();
  const double x = coast.polygons[1].points[1].x;
  // The name is given without an extension, and the save adds ".cst".
  ASSERT_EQ(coast.save(dir.file("first").c_str()), 1);
  EXPECT_EQ(coast.path, dir.file("first.cst")) << "the file written, ready to be loaded";
  EXPECT_EQ(coast.coordType, WC_XYZ);
  EXPECT_EQ(coast.polygons[1].coordType, WC_XYZ);
  EXPECT_NEAR(coast.polygons[1].points[1].x, x, 1e-6);
  const std::string first = wholeFile(dir.file("first.cst"));
  // rfind from position 0 can match only at the start, so this is a "begins with" test. After the
  // two opening lines come the polygon count 2, then width 2, colour 255 and style 7, the point
  // count, and the first point with its latitude before its longitude.
  EXPECT_EQ(first.rfind("-1\n102\n2\n2\t255\t7\n2\n10.000000\t20.000000\n", 0), 0u) << first;

  CoastMap again;
  ASSERT_EQ(again.load(dir.file("first.cst").c_str()), 1);
  ASSERT_EQ(again.save(dir.file("second.cst").c_str()), 1);
  EXPECT_EQ(wholeFile(dir.file("second.cst")), first);
}

// A longitude of a file more than a turn and a half out moved by another turn with every save
// (the save's conversion from flat metres takes off one turn at most); it is now taken back by
// whole turns as it is read, so that the first save is the one that stays. Longitudes up to a
// turn and a half out keep being held as they are (an unwrapped polygon) and saved within
// -180 .. 180 by the conversion.
TEST_F(CoastTest, LongitudesFarOutAreSavedTheSameFromTheFirstSaveOn) {
  struct Case {
    double lon;
    double saved;
  };
  // 2101 - 6 x 360 = -59, -700 + 2 x 360 = 20 and 600 - 2 x 360 = -120 lie beyond 540 and are
  // reduced on reading. 190 is held as it is and becomes -170 in the save; 45 passes through both
  // unchanged.
  const Case cases[] = {{2101, -59}, {-700, 20}, {600, -120}, {190, -170}, {45, 45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lon);
    char lon[64], saved[64];
    std::snprintf(lon, sizeof lon, "%f", c.lon);
    // The latitude in front and the line end behind make the search match a whole point line, not
    // part of a longer number.
    std::snprintf(saved, sizeof saved, "45.000000\t%f\n", c.saved);
    const std::string corner = std::string("45.000000\t") + lon + "\t0.000000\n2\t24\t78\n0.000000\n";
    putWholeFile(dir.file("far.cst"), std::string("-1\n102\n1\n1\t255\t0\n2\n45.000000\t") + lon +
                                       "\n45.000000\t" + lon + "\n" + corner + corner + corner +
                                       corner);
    CoastMap first;
    ASSERT_EQ(first.load(dir.file("far.cst").c_str()), 1);
    ASSERT_EQ(first.save(dir.file("first.cst").c_str()), 1);
    const std::string written = wholeFile(dir.file("first.cst"));
    EXPECT_NE(written.find(saved), std::string::npos) << written;
    CoastMap again;
    ASSERT_EQ(again.load(dir.file("first.cst").c_str()), 1);
    ASSERT_EQ(again.save(dir.file("second.cst").c_str()), 1);
    EXPECT_EQ(wholeFile(dir.file("second.cst")), written);
  }
}

TEST_F(CoastTest, SaveDecimatesByStepAndKeepsTheLastPoint) {
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < 25; i++) pts.push_back({i * kDeg, 0.0});
  flatPolygon(&coast, pts);
  flatPolygon(&coast, {{0, 0}, {kDeg, kDeg}});  // two points
  flatPolygon(&coast, {{2 * kDeg, 0}});         // one point
  coast.updateBounds();
  struct Case {
    int step;
    std::string points;  // longitudes written for the 25-point polygon
  };
  // The results amount to 25 / step points, the last of them replaced by point 24: step 5 writes
  // five, so 24 stands where 20 would. Step 10 acts as 8 and still leaves three points, and step 0
  // acts as 1.
  const Case cases[] = {
      {10, "0 8 24"},
      {1, "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24"},
      {5, "0 5 10 15 24"},
      {0, "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(coast.saveStep(dir.file("steps.cst").c_str(), c.step), 1);
    CoastMap back;
    ASSERT_EQ(back.load(dir.file("steps.cst").c_str()), 1) << c.step;
    ASSERT_EQ(back.polygons.size(), 3u);
    std::string got;
    // Adding 0.5 before the cut rounds to the nearest degree; a longitude read back as 7.9999999
    // would otherwise print as 7. This suits only the non-negative longitudes used here.
    for (const CoastPoint& p : back.polygons[0].points)
      got += (got.empty() ? "" : " ") + std::to_string(static_cast<int>(p.x / kDeg + 0.5));
    EXPECT_EQ(got, c.points) << "step " << c.step;
    EXPECT_EQ(back.polygons[1].points.size(), 2u) << "a short polygon keeps its points";
    EXPECT_EQ(back.polygons[2].points.size(), 1u);
  }
}

TEST_F(CoastTest, RefusedFilesLeaveTheLayerUnchanged) {
  ASSERT_EQ(coast.load(fixturePath("coast/v1.cst").c_str()), 1);
  const std::string cut = dir.file("cut.cst");
  // The polygon announces three points, but the file ends after one.
  putWholeFile(cut, "-1\n102\n1\n1\t0\t0\n3\n1.0\t2.0\n");
  const std::string bad[] = {fixturePath("coast/huge_count.cst"), cut, dir.file("absent.cst")};
  for (const std::string& file : bad) {
    EXPECT_EQ(coast.load(file.c_str()), 0) << file;
    // Checked after each refusal, so a load that cleared or partly filled the layer before failing
    // would show up with the file that caused it.
    ASSERT_EQ(coast.polygons.size(), 1u) << file;
    EXPECT_EQ(coast.polygons[0].colour, 255);
    EXPECT_EQ(coast.path, fixturePath("coast/v1.cst"));
  }
  EXPECT_NE(log.text().find("coast polygon count"), std::string::npos) << log.text();
  EXPECT_EQ(coast.save("/nonexistent-folder/x.cst"), 0);
}

TEST_F(CoastTest, LoadFindsTheFileInTheDataFolder) {
  DataFolderScope data(dir.path());
  fsMakeDirs((data.data() + "/Coast").c_str());
  putWholeFile(data.data() + "/Coast/isle.cst", wholeFile(fixturePath("coast/v1.cst")));
  // The folder in the path does not exist; only the name isle.cst is found again, under Coast in
  // the data folder.
  EXPECT_EQ(coast.load("/elsewhere/isle.cst"), 1);
  EXPECT_EQ(coast.polygons.size(), 1u);
}

TEST_F(CoastTest, AutomaticStepFollowsTheZoom) {
  // Below zoom 1 the values fit 100 - 90 x zoom, cut to a whole number: 0.99 gives 10.9, so 10. At
  // zoom 1 the step jumps back up to 20, then falls again and stays at 1 instead of reaching 0.
  const std::pair<float, int> cases[] = {{0.0f, 100}, {0.5f, 55}, {0.99f, 10}, {1.0f, 20},
                                         {2.0f, 10},  {3.0f, 1},   {10.0f, 1}};
  for (const auto& c : cases) EXPECT_EQ(CoastMap::stepForZoom(c.first), c.second) << c.first;
  coast.autoStep = 1;
  coast.project(0.5f);
  EXPECT_EQ(coast.step, 55);
  coast.bindTerrain(&t);
  // Binding alone recomputes the step: the fixture's one pixel per metre counts as zoom 1, hence
  // 20.
  EXPECT_EQ(coast.step, 20);
  coast.autoStep = 0;
  coast.project(0.5f);
  EXPECT_EQ(coast.step, 20) << "a fixed step stays";
}

TEST_F(CoastTest, CropKeepsPointsInTheBoxAndCutsJumps) {
  flatPolygon(&coast, {{10, 10}, {20, 20}, {150, 150}, {30, 30}});
  flatPolygon(&coast, {{180, 180}, {190, 190}});  // no point in the box
  coast.updateBounds();
  coast.bindTerrain(&t);
  coast.crop(WCoord(0, 0, 0), WCoord(100, 100, 0));
  ASSERT_EQ(coast.polygons.size(), 1u) << "a polygon left without points is deleted";
  ASSERT_EQ(coast.polygons[0].points.size(), 3u);
  // The box is computed anew from the points left; with (150, 150) gone, the largest x is 30.
  EXPECT_DOUBLE_EQ(coast.polygons[0].boundsMax.x, 30);
  EXPECT_DOUBLE_EQ(coast.boundsMax.y, 30);

  // A jump wider than half the map's width (100 px here) is removed, the walk going on from
  // the point before it.
  coast.reset();
  // From 40 to 190 is 150 pixels, so 190 goes. 195 is again measured from 40, not from the removed
  // 190, and goes too. 60 is 20 away from 40 and stays.
  flatPolygon(&coast, {{10, 50}, {40, 50}, {190, 50}, {195, 60}, {60, 50}});
  coast.updateBounds();
  coast.bindTerrain(&t);
  coast.crop(WCoord(0, 0, 0), WCoord(200, 200, 0));
  ASSERT_EQ(coast.polygons.size(), 1u);
  std::string xs;
  for (const CoastPoint& p : coast.polygons[0].points) xs += std::to_string(int(p.x)) + " ";
  EXPECT_EQ(xs, "10 40 60 ");
  EXPECT_EQ(coast.polygons[0].number, 1);
}

TEST_F(CoastTest, UnwrapMovesWesternPolygonsOneTurnEast) {
  // One point west of zero moves the whole polygon, so its eastern point goes from 5 to 365
  // degrees and the shape stays in one piece.
  CoastPolygon* west = flatPolygon(&coast, {{-10 * kDeg, 0}, {5 * kDeg, 0}});
  CoastPolygon* east = flatPolygon(&coast, {{10 * kDeg, 0}, {20 * kDeg, 0}});
  // The type is left as addPolygon sets it, so here the longitude is y: -170 becomes 190, and 170
  // becomes 530 along with it.
  CoastPolygon* lla = coast.addPolygon();
  lla->points = {CoastPoint{40, -170}, CoastPoint{41, 170}};
  (void)west;
  (void)east;
  coast.unwrap();
  EXPECT_NEAR(coast.polygons[0].points[0].x, 350 * kDeg, 1e-3);
  EXPECT_NEAR(coast.polygons[0].points[1].x, 365 * kDeg, 1e-3);
  EXPECT_DOUBLE_EQ(coast.polygons[0].points[0].y, 0) << "the latitude stays";
  EXPECT_NEAR(coast.polygons[1].points[0].x, 10 * kDeg, 1e-6) << "an eastern polygon stays";
  EXPECT_DOUBLE_EQ(coast.polygons[2].points[0].y, 190);
  EXPECT_DOUBLE_EQ(coast.polygons[2].points[1].y, 530);
  EXPECT_DOUBLE_EQ(coast.polygons[2].points[0].x, 40);
}

TEST_F(CoastTest, PickWithinFivePixelsOfASegment) {
  // An L: the pick spots lie inside its box, near its upper edge (y 150).
  flatPolygon(&coast, {{50, 50}, {50, 150}, {150, 150}});
  flatPolygon(&coast, {{100, 100}});  // one point: never hit, no division
  coast.bindTerrain(&t);
  coast.picking = 1;
  struct Case {
    float x, y;
    int hit;
  };
  // The limit itself is a miss: 145.1 is 4.9 pixels from the upper segment and hits, 145.0 is
  // exactly 5 away and does not. (170, 150) lies on the line of that segment but 20 pixels past
  // its end, so the distance is to the segment, not to the endless line.
  const Case cases[] = {{100, 145.1f, 1}, {100, 145.0f, 0}, {54.9f, 100, 1}, {55, 100, 0},
                        {100, 100, 0},    {170, 150, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(coast.pick(c.x, c.y), c.hit) << c.x << "," << c.y;
    // The flag follows the latest pick, so a miss also clears an earlier selection.
    EXPECT_EQ(coast.polygons[0].selected, c.hit);
  }
  coast.polygons[0].hidden = 1;
  // The spot is one pixel from the upper segment, so only the hidden flag can turn this into a
  // miss; the same spot serves for picking switched off.
  EXPECT_EQ(coast.pick(100, 149), 0) << "a hidden polygon is never picked";
  coast.polygons[0].hidden = 0;
  coast.picking = 0;
  EXPECT_EQ(coast.pick(100, 149), 0) << "picking off";
  EXPECT_EQ(coast.polygons[0].selected, 0);
}

TEST_F(CoastTest, DrawsEachPolygonInItsColourWithoutClosingIt) {
  REQUIRE_OFFSCREEN_GL();
  CoastPolygon* p = flatPolygon(&coast, {{20, 20}, {180, 20}, {180, 180}});
  p->setColour(0x0000ff);  // red
  p->lineWidth = 3;
  CoastPolygon* hidden = flatPolygon(&coast, {{20, 100}, {100, 100}});
  hidden->hidden = 1;
  coast.bindTerrain(&t);
  OpenGlLib context("coast test");
  t.bindLayers(&context);
  resetPixelView();
  EXPECT_EQ(coastDraw(&context, &coast, 0), 1);
  const Rgba on = readPixel(100, 20);
  EXPECT_EQ(on.r, 255);
  EXPECT_EQ(on.g + on.b, 0);
  EXPECT_GT(litPixels(178, 98, 182, 102), 0) << "the second segment";
  // A closing line from (180, 180) to (20, 20) would run through (100, 100). The hidden polygon
  // also ends there, so this window must stay dark for both reasons.
  EXPECT_EQ(litPixels(98, 98, 102, 102), 0) << "not closed back to the first point";
  EXPECT_EQ(litPixels(60, 98, 64, 102), 0) << "the hidden polygon";
  // A step of 2 joins point 0 to point 2 and draws nothing more.
  coast.step = 2;
  resetPixelView();
  coastDraw(&context, &coast, 0);
  EXPECT_GT(litPixels(98, 98, 102, 102), 0) << "the diagonal of the step";
  // Point 1 is skipped, so the side at x = 180 is no longer drawn. The check also needs the first
  // picture to be gone, since that one lit these same pixels.
  EXPECT_EQ(litPixels(178, 98, 182, 102), 0);
}

}  // namespace

namespace {

TEST_F(CoastTest, NewPolygonsTakeTheColourOfTheLoadedDatabase) {
  // A database left current by another test would hand its colour to the new polygon and spoil the
  // grey check below.
  ASSERT_EQ(currentDatabase(), nullptr) << "another database of this program is current";
  EXPECT_EQ(coast.addPolygon()->colour, COAST_DEFAULT_COLOUR) << "no database: grey";
  {
    // The database is current only within this block; after it new polygons are grey again, which
    // the last check confirms.
    Database db;
    ASSERT_EQ(currentDatabase(), &db);
    db.options.displayRecord.colour = 0x3366cc;
    // This pointer is used only before the load below, which replaces the layer's polygons.
    const CoastPolygon* p = coast.addPolygon();
    EXPECT_EQ(p->colour, 0x3366cc);
    EXPECT_FLOAT_EQ(p->rgb[0], 0xcc / 255.0f) << "red is the low byte";
    // 0x3366cc splits into 0xcc red, 0x66 green and 0x33 blue, so blue is the third component.
    EXPECT_FLOAT_EQ(p->rgb[2], 0x33 / 255.0f);
    // A version-0 file keeps its grey: its polygons carry no colour.
    ASSERT_EQ(coast.load(fixturePath("coast/v0.cst").c_str()), 1);
    EXPECT_EQ(coast.polygons[0].colour, COAST_DEFAULT_COLOUR);
  }
  EXPECT_EQ(coast.addPolygon()->colour, COAST_DEFAULT_COLOUR);
}

}  // namespace
