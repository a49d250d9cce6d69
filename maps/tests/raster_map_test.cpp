// Picture layer: a picture file placed on the map (corners, refusals, a file found nowhere) and
// drawn, culling by screen size, the ".map" file (saved, read and saved again identical; an
// older settings line; the extension rule), copies west of the date line, nesting levels and
// picking.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <GL/gl.h>

#include "core/log_file.h"
#include "core/paths.h"
#include "database/db_parts.h"
#include "draw/opengl_lib.h"
#include "draw/tests/support/offscreen_gl.h"
#include "maps/earth_map.h"
#include "maps/map_layers.h"
#include "maps/map_text.h"
#include "maps/raster_draw.h"
#include "maps/terrain_rep.h"
#include "maps/tests/support/maps_test_env.h"

namespace {

// The corners run clockwise from the lower left: lower left, upper left, upper right, lower right.
// Corners 0 and 2 are therefore opposite, which the checks on bounds and positions below use. The
// picture has a name but no file or texture.
MapPictureRecord box(const char* name, double x0, double y0, double x1, double y1) {
  MapPictureRecord p;
  p.name = name;
  p.corner[0] = WCoord(x0, y0, 0);
  p.corner[1] = WCoord(x0, y1, 0);
  p.corner[2] = WCoord(x1, y1, 0);
  p.corner[3] = WCoord(x1, y0, 0);
  return p;
}

// A picture is placed with its lower-left corner at the given point and one metre to a pixel, so
// 400 by 300 pixels from (1000, 2000) reach to (1400, 2300).
TEST(RasterMap, PictureFilePlacedDrawnAndRefusals) {
  REQUIRE_OFFSCREEN_GL();
  OptionsScope flat;
  TerrainRep t;
  placeFlat(&t, 900, 1900, 1500, 2400, kTestSurfaceSize, kTestSurfaceSize);
  OpenGlLib context("picture test");
  context.viewport[2] = context.viewport[3] = kTestSurfaceSize;
  t.bindLayers(&context);
  RasterMap& m = t.picture;
  const std::string file = fixturePath("web/red_400x300.png");
  MapPictureRecord* p = m.addPicture(file.c_str(), WCoord(1000, 2000, 0));
  ASSERT_TRUE(p);
  const double want[4][2] = {{1000, 2000}, {1000, 2300}, {1400, 2300}, {1400, 2000}};
  for (int i = 0; i < 4; i++) {
    EXPECT_DOUBLE_EQ(p->corner[i].x, want[i][0]) << i;
    EXPECT_DOUBLE_EQ(p->corner[i].y, want[i][1]) << i;
  }
  // The name is the file's name without folder and extension. It must be unique in the layer: a
  // second picture of that name is refused even at another place.
  EXPECT_EQ(p->name, "red_400x300");
  EXPECT_EQ(m.addPicture(file.c_str(), WCoord(0, 0, 0)), nullptr) << "a name already held";
  EXPECT_EQ(m.addPicture("world.map", WCoord(0, 0, 0)), nullptr);
  FILE* previous = logFile;
  // The log goes to a temporary file for this one call, so that the message can be compared as a
  // whole. The former log is put back afterwards.
  logFile = tmpfile();
  EXPECT_EQ(m.addPicture("/no/such/picture.png", WCoord(0, 0, 0)), nullptr);
  std::rewind(logFile);
  char line[200] = "";
  ASSERT_TRUE(std::fgets(line, sizeof line, logFile));
  EXPECT_STREQ(line, "Cannot find texture: /no/such/picture.png\n");
  std::fclose(logFile);
  logFile = previous;
  EXPECT_EQ(m.pictures.size(), 1u);

  // A negative limit switches off culling by screen size, so the drawing does not depend on how
  // large the picture comes out.
  m.minDiagonal = -1;
  // Works out the screen corners, the diagonal and the culled mark from the map area's present
  // view. It has to run after the view or the pictures change and before drawing or picking.
  m.project(1.0f, 1116);
  resetPixelView();
  EXPECT_EQ(rasterDraw(&context, &m, 0), 1);
  const Coord3D c = t.toScreen(1200, 2150, 0);
  const Rgba px = readPixel(int(c.x), int(c.y));
  EXPECT_EQ(px.r, 255);
  EXPECT_EQ(px.g, 0);
  EXPECT_EQ(px.b, 0);
  // A point inside the view but 50 m outside the picture on both axes. It must stay black, or a
  // picture stretched over the whole surface would pass too.
  const Coord3D out = t.toScreen(950, 1950, 0);
  const Rgba none = readPixel(int(out.x), int(out.y));
  EXPECT_EQ(none.r + none.g + none.b, 0);
}

// A picture whose file is there but cannot be read is reported once, not at every frame; a
// copy of it tries (and reports) once again.
TEST(RasterMap, AnUnreadablePictureIsReportedOnceNotAtEveryFrame) {
  REQUIRE_OFFSCREEN_GL();
  OptionsScope flat;
  ScratchFolder dir;
  const std::string broken = dir.file("broken.png");
  FILE* f = std::fopen(broken.c_str(), "wb");
  ASSERT_TRUE(f);
  std::fputs("not a picture", f);
  std::fclose(f);
  TerrainRep t, t2;
  placeFlat(&t, 900, 1900, 1500, 2400, kTestSurfaceSize, kTestSurfaceSize);
  placeFlat(&t2, 900, 1900, 1500, 2400, kTestSurfaceSize, kTestSurfaceSize);
  OpenGlLib context("unreadable picture");
  context.viewport[2] = context.viewport[3] = kTestSurfaceSize;
  t.bindLayers(&context);
  t2.bindLayers(&context);
  QuietLog log;
  // Counts the complete log line with this file's path, so other messages do not disturb the
  // count.
  const auto reports = [&] { return log.count("Cannot find texture: " + broken + "\n"); };
  MapPictureRecord* p = t.picture.addPicture(broken.c_str(), WCoord(1000, 2000, 0));
  // The picture is accepted because its file exists; the content is not a reason to refuse it
  // here. A file that is not found at all is refused, as in the test above.
  ASSERT_TRUE(p);
  t.picture.minDiagonal = -1;
  t.picture.project(1.0f, 1116);
  // Three frames, so that a new attempt in each frame would show as three reports. The texture
  // staying 0 must not be the sole sign that loading is still to be tried.
  for (int frame = 0; frame < 3; frame++) rasterDraw(&context, &t.picture, 0);
  EXPECT_EQ(p->texture, 0);
  EXPECT_EQ(reports(), 1) << "one report for the picture, whatever the frames";
  // The copy does not take over the note that loading failed. It tries once more for itself, which
  // raises the count from 1 to 2 over its three frames.
  t.picture.copyTo(&t2.picture);
  t2.picture.minDiagonal = -1;
  t2.picture.project(1.0f, 1116);
  for (int frame = 0; frame < 3; frame++) rasterDraw(&context, &t2.picture, 0);
  EXPECT_EQ(reports(), 2) << "the copy tried once of its own";
}

// Two separate reasons to cull a picture: a screen diagonal below minDiagonal, and no corner
// within a given box. No drawing context is needed for either.
TEST(RasterMap, CullingBySizeAndByTheViewBox) {
  OptionsScope flat;
  TerrainRep t;
  placeFlat(&t, 0, 0, 1000, 1000, 200, 200);
  t.bindLayers(nullptr);
  RasterMap& m = t.picture;
  m.pictures.push_back(box("a", 100, 100, 400, 400));
  m.project(1.0f, 1116);
  // The size is read back instead of being assumed, so that the cases sit exactly on the limit and
  // one above it.
  const int d = m.pictures[0].diagonal;
  ASSERT_GT(d, 10);
  struct Case {
    int minDiagonal, culled;
  };
  // The comparison is strict: a picture whose diagonal equals the limit is still shown. Limits of
  // 0 and -1 cull nothing.
  const Case cases[] = {{d + 1, 1}, {d, 0}, {-1, 0}, {0, 0}};
  for (const Case& c : cases) {
    m.minDiagonal = c.minDiagonal;
    m.project(1.0f, 1116);
    EXPECT_EQ(m.pictures[0].culled, c.culled) << c.minDiagonal;
  }
  m.minDiagonal = -1;
  struct Box {
    WCoord lo, hi;
    int culled;
  };
  // A picture is kept when one of its corners lies in the box; overlap alone is not enough. The
  // last box lies completely within the picture, touches none of its corners, and so culls it.
  const Box boxes[] = {{WCoord(50, 50, 0), WCoord(150, 150, 0), 0},   // lower-left corner inside
                       {WCoord(350, 50, 0), WCoord(450, 150, 0), 0},  // lower-right corner
                       {WCoord(500, 500, 0), WCoord(600, 600, 0), 1},
                       {WCoord(200, 200, 0), WCoord(300, 300, 0), 1}};  // inside the picture
  for (const Box& b : boxes) {
    // project() sets the culled mark afresh, so the result for one box does not carry over to the
    // next.
    m.project(1.0f, 1116);
    m.cullToBox(b.lo, b.hi);
    EXPECT_EQ(m.pictures[0].culled, b.culled) << b.lo.x;
  }
}

TEST(RasterMap, MapFileRoundTripOlderSettingsAndExtension) {
  ScratchFolder dir;
  RasterMap m;
  m.name = "valley";
  m.option2 = 3;
  m.pictureFactor = 0.5f;
  m.pictures.push_back(box("north", 0, 0, 10, 10));
  m.pictures.push_back(box("south", 0, -10, 10, 0));
  m.pictures[1].level = 1;
  m.updateBounds();
  // The extension test minds upper and lower case: ".MAP" does not count, and ".map" is added
  // after it.
  ASSERT_EQ(m.saveFile(dir.file("world.MAP").c_str()), 1);
  EXPECT_TRUE(fileExists(dir.file("world.MAP.map").c_str()));
  const std::string first = wholeFile(dir.file("world.MAP.map"));
  RasterMap n;
  ASSERT_EQ(n.loadFile(dir.file("world.MAP.map").c_str()), 1);
  EXPECT_EQ(n.pictures.size(), 2u);
  // The factor is stored once for the layer and given to the pictures when they are read.
  EXPECT_FLOAT_EQ(n.pictures[0].factor, 0.5f);
  // Reading puts the corners at height -100, although they were saved at 0. They are set back to 0
  // below, since the second file could not equal the first otherwise.
  EXPECT_DOUBLE_EQ(n.pictures[0].corner[0].z, -100.0);
  for (MapPictureRecord& p : n.pictures)
    for (WCoord& c : p.corner) c.z = 0;
  ASSERT_EQ(n.saveFile(dir.file("again.map").c_str()), 1);
  EXPECT_EQ(wholeFile(dir.file("again.map")), first);

  // Makes an older file out of the new one: the version in the first three characters is replaced,
  // and then the whole third line with its settings.
  std::string v104 = first;
  v104.replace(0, 3, "104");
  const size_t line3 = v104.find('\n', v104.find('\n') + 1) + 1;
  const size_t end3 = v104.find('\n', line3);
  // The shorter settings line of the older version. Its third value is the size limit 200, which
  // is checked further down; option2 and the picture factor are missing from it.
  v104.replace(line3, end3 - line3, "1\t0\t200\t45");
  putWholeFile(dir.file("old.map"), v104);
  RasterMap o;
  ASSERT_EQ(o.loadFile(dir.file("old.map").c_str()), 1);
  // A new layer keeps its starting values for what the file does not give: 0 and 1.
  EXPECT_EQ(o.option2, 0);
  EXPECT_FLOAT_EQ(o.pictureFactor, 1.0f);
  EXPECT_EQ(o.pictures.size(), 2u);
  // A layer that held other values keeps those the older record does not carry.
  RasterMap held;
  held.option2 = 7;
  held.pictureFactor = 0.25f;
  ASSERT_EQ(held.load(dir.file("old.map").c_str()), 1);
  EXPECT_EQ(held.option2, 7);
  EXPECT_FLOAT_EQ(held.pictureFactor, 0.25f);
  EXPECT_FLOAT_EQ(held.pictures[0].factor, 0.25f);
  EXPECT_EQ(held.minDiagonal, 200) << "what the record carries is taken";

  // Half of the file ends within the record. The layer still holds the two pictures from the load
  // before, so a failed read must not empty it first.
  putWholeFile(dir.file("short.map"), first.substr(0, first.size() / 2));
  EXPECT_EQ(o.loadFile(dir.file("short.map").c_str()), 0);
  EXPECT_EQ(o.pictures.size(), 2u) << "a record cut short changes nothing";
}

// Three things that depend on where pictures lie to each other: the copy made one circumference
// away, the nesting level, and which of several overlapping pictures a pick selects.
TEST(RasterMap, CopiesWestLevelsAndPicking) {
  OptionsScope flat;
  const double deg = WC_MAP_CIRCUMFERENCE / 360;
  RasterMap w;
  w.pictures.push_back(box("across", -10 * deg, 0, 10 * deg, 5 * deg));
  w.pictures.push_back(box("east", 20 * deg, 0, 30 * deg, 5 * deg));
  // The picture that reaches to negative x gets a copy shifted by the map's full circumference to
  // the east. The one from 20 to 30 degrees lies on the positive side and gets none, so three
  // pictures are left.
  w.duplicateWest();
  ASSERT_EQ(w.pictures.size(), 3u);
  EXPECT_DOUBLE_EQ(w.pictures[2].corner[0].x, -10 * deg + 40075016.6856);
  EXPECT_DOUBLE_EQ(w.pictures[2].corner[2].x, 10 * deg + 40075016.6856);

  TerrainRep t;
  placeFlat(&t, 0, 0, 1000, 1000, 200, 200);
  t.bindLayers(nullptr);
  RasterMap& m = t.picture;
  m.minDiagonal = -1;
  // Added out of order on purpose, since assignLevels() also has to sort them.
  m.pictures.push_back(box("small", 400, 400, 500, 500));
  m.pictures.push_back(box("large", 0, 0, 1000, 1000));
  m.pictures.push_back(box("middle", 200, 200, 800, 800));
  m.project(1.0f, 1116);
  // Returns the deepest level. The pictures now stand from the outermost to the innermost: large
  // 0, middle 1, small 2. An index or pointer taken before the call may mean another picture
  // afterwards.
  EXPECT_EQ(m.assignLevels(), 2);
  ASSERT_EQ(m.pictures[0].name, "large");
  EXPECT_EQ(m.pictures[0].level, 0);
  EXPECT_EQ(m.pictures[1].level, 1);
  EXPECT_EQ(m.pictures[2].level, 2);

  // This point lies in all three pictures, and pickAt() takes it in screen coordinates. The first
  // in the list answers, which after the sorting is the large one.
  const Coord3D in = t.toScreen(450, 450, 0);
  EXPECT_EQ(m.pickAt(in.x, in.y), 0) << "picking off";
  m.picking = 1;
  EXPECT_EQ(m.pickAt(in.x, in.y), 1);
  EXPECT_EQ(m.pictures[0].selected, 1) << "the first picture holding the point";
  // A pick that hits nothing returns 0 and also clears the earlier selection.
  EXPECT_EQ(m.pickAt(-50, -50), 0);
  EXPECT_EQ(m.pictures[0].selected, 0);
}

// The editing operations: small pictures culled for the 3D views, pictures kept in a box,
// the layer moved, and the pictures of one nesting level.
TEST(RasterMap, MarkSmallKeepInBoxMoveToAndLevels) {
  OptionsScope flat;
  TerrainRep t;
  placeFlat(&t, 0, 0, 1000, 1000, 200, 200);
  t.bindLayers(nullptr);
  RasterMap& m = t.picture;
  m.minDiagonal = -1;
  m.pictures.push_back(box("large", 0, 0, 1000, 1000));
  m.pictures.push_back(box("small", 400, 400, 600, 600));
  m.pictures.push_back(box("edge", 100, 100, 350, 350));
  m.project(1.0f, 1116);
  ASSERT_GT(m.pictures[0].diagonal, 70);
  // Set by hand after project(), which would work them out again. 69 and 70 lie on the two sides
  // of the limit of 70.
  m.pictures[1].diagonal = 69;  // the screen sizes at the rule's edge
  m.pictures[2].diagonal = 70;
  m.pictures[1].level = 1;
  m.pictures[2].level = 2;
  // Marked as culled beforehand, to show that markSmall() also takes the mark off a large picture
  // and does not just add marks.
  m.pictures[0].culled = 1;
  m.markSmall();
  EXPECT_EQ(m.pictures[0].culled, 0) << "uncovered again";
  EXPECT_EQ(m.pictures[1].culled, 1);
  EXPECT_EQ(m.pictures[2].culled, 0) << "70 is not below 70";
  EXPECT_EQ(m.maxLevel, 2);

  const auto& one = m.picturesOfLevel(1);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0]->name, "small");
  // A level that no picture has gives an empty list and is not an error.
  EXPECT_TRUE(m.picturesOfLevel(5).empty());
  EXPECT_EQ(m.picturesOfLevel(0).size(), 1u);

  // moveTo() puts the lower-left of the bounds at the given point, so the bounds must be up to
  // date. They start at (0, 0) here, which makes the shift 100 and 50: the small picture's upper
  // corner goes from (600, 600) to (700, 650).
  m.updateBounds();
  m.moveTo(WCoord(100, 50, 0));
  EXPECT_DOUBLE_EQ(m.minBound.x, 100);
  EXPECT_DOUBLE_EQ(m.minBound.y, 50);
  EXPECT_DOUBLE_EQ(m.maxBound.x, 1100);
  EXPECT_DOUBLE_EQ(m.pictures[1].corner[2].x, 700);
  EXPECT_DOUBLE_EQ(m.pictures[1].corner[2].y, 650);

  // A picture placed by latitude and longitude moves by the same ground offset.
  RasterMap g;
  // With WC_LLA the x of a corner is the latitude and y the longitude, so this picture starts at
  // latitude 1 and longitude 2. On the flat map the axes are the other way round.
  MapPictureRecord geo = box("geo", 1, 2, 1.5, 2.5);
  for (WCoord& c : geo.corner) c.ctype = WC_LLA;
  g.pictures = {box("flat", 0, 0, 10, 10), geo};
  g.updateBounds();
  const double metresPerDegree = WC_MAP_CIRCUMFERENCE / 360;
  // One degree to the east and two to the north. Latitude goes from 1 to 3 and longitude from 2 to
  // 3; mixing up the axes would give 2 and 4.
  g.moveTo(WCoord(metresPerDegree, 2 * metresPerDegree, 0));
  EXPECT_DOUBLE_EQ(g.pictures[0].corner[2].x, 10 + metresPerDegree);
  EXPECT_NEAR(g.pictures[1].corner[0].x, 3, 1e-9) << "latitude + 2 degrees";
  EXPECT_NEAR(g.pictures[1].corner[0].y, 3, 1e-9) << "longitude + 1 degree";

  // Kept: a corner strictly inside the box; the hidden and the outside pictures go.
  m.pictures[2].hidden = 1;
  // Returns the number of pictures removed. After the move the small one has a corner at (500,
  // 450), inside the box. The large one runs from (100, 50) to (1100, 1050) and covers the box
  // without a corner in it, so it goes too.
  EXPECT_EQ(m.keepInBox(WCoord(450, 400, 0), WCoord(800, 800, 0)), 2);
  ASSERT_EQ(m.pictures.size(), 1u);
  EXPECT_EQ(m.pictures[0].name, "small");
  // The bounds shrink to the one picture that is left.
  EXPECT_DOUBLE_EQ(m.minBound.x, 500);
  EXPECT_DOUBLE_EQ(m.maxBound.y, 650);
  EXPECT_EQ(m.keepInBox(WCoord(0, 0, 0), WCoord(10, 10, 0)), 1);
  EXPECT_TRUE(m.pictures.empty());
}

TEST(EarthMap, PolesRowsAndRecordByVersion) {
  EarthMap g;
  EXPECT_EQ(g.kindCode, 144);
  g.updatePoles(1);
  // Without a map area there is nothing to do the conversion, so the poles keep their zero values
  // and the call does no harm.
  EXPECT_EQ(g.northPole.z, 0.0f) << "no map area: no poles";
  TerrainRep t;
  g.terrain = &t;
  g.updatePoles(1);
  EXPECT_NEAR(g.northPole.x, 0, 1e-3);
  EXPECT_NEAR(g.northPole.y, 0, 1e-3);
  EXPECT_NEAR(g.northPole.z, 6356.752, 1e-2) << "the polar radius in kilometres";
  EXPECT_NEAR(g.southPole.z, -6356.752, 1e-2);

  // Three rows of two, three and one pictures, out of order.
  const double tops[] = {50, 90, 10, 50, 90, 50};
  // The second y is the upper edge by which the rows are told apart. Sorted from the north the
  // edges are 90, 90, 50, 50, 50, 10, so the top row ends at index 1 and the bottom row starts at
  // 5.
  for (double top : tops) g.pictures.push_back(box("p", 0, top - 40, 10, top));
  ASSERT_EQ(g.sortRows(), 1);
  EXPECT_EQ(g.topRowEnd, 1) << "the last picture of the northern row";
  EXPECT_EQ(g.bottomRowStart, 5) << "the first picture of the southern row";

  ScratchFolder dir;
  const std::string p = dir.file("globe.txt");
  FILE* f = std::fopen(p.c_str(), "w");
  g.globeOptionA = 3;
  g.globeOptionB = 4;
  g.writeGlobeRecord(f);
  // A marker straight after the record. If the reader took a line too many or too few, the next
  // line read would not be this one.
  std::fprintf(f, "END\n");
  std::fclose(f);
  struct Case {
    int version, a, b;
    const char* rest;
  };
  // The same file is read as two versions. For 423 the second option is not taken over and stays
  // 0, but its line must be consumed all the same.
  const Case cases[] = {{423, 3, 0, "END\n"}, {424, 3, 4, "END\n"}};  // one line either way
  for (const Case& c : cases) {
    f = std::fopen(p.c_str(), "r");
    EarthMap r;
    MapIn in(f, "globe");
    ASSERT_EQ(r.readGlobeRecord(in, c.version), 1);
    EXPECT_EQ(r.pictures.size(), 6u);
    EXPECT_EQ(r.globeOptionA, c.a);
    EXPECT_EQ(r.globeOptionB, c.b);
    char rest[16] = "";
    EXPECT_TRUE(std::fgets(rest, sizeof rest, f));
    EXPECT_STREQ(rest, c.rest) << c.version;
    std::fclose(f);
  }
}

TEST(EarthMap, MadeThroughTheMapAreaSeamFromItsFile) {
  ScratchFolder dir;
  EarthMap source;
  source.pictures.push_back(box("south", 0, -10, 10, 0));
  source.pictures.push_back(box("north", 0, 0, 10, 10));
  ASSERT_EQ(source.saveFile(dir.file("earth.map").c_str()), 1);
  TerrainRep t;
  // The globe is reached through the seam's functions and belongs to the caller, who gives it back
  // with destroyGlobe().
  EarthMap* g = mapAreaSeam()->createGlobe(&t, dir.file("earth.map").c_str());
  ASSERT_TRUE(g);
  ASSERT_EQ(g->pictures.size(), 2u);
  EXPECT_EQ(g->pictures[0].name, "north") << "rows sorted from north to south";
  EXPECT_EQ(g->terrain, &t);
  mapAreaSeam()->setGlobeSwitches(g, 1, 2);
  EXPECT_EQ(g->globeOptionA, 1);
  EXPECT_EQ(g->globeOptionB, 2);
  mapAreaSeam()->updateGlobePoles(g, 1.0f);
  EXPECT_NEAR(g->northPole.z, 6356.752, 1e-2);
  // A refresh places the pictures on the map area's screen again.
  OptionsScope flat;
  placeFlat(&t, -20, -20, 20, 20, 400, 400);
  const Coord3D want = t.toScreen(0, 0, 0);
  // Values the projection cannot give for this corner, so the comparison after the refresh shows
  // that it was really worked out again.
  g->pictures[0].screen[0] = Coord3D{-1, -1, 0};
  mapAreaSeam()->refreshGlobe(g);
  EXPECT_FLOAT_EQ(g->pictures[0].screen[0].x, want.x);
  EXPECT_FLOAT_EQ(g->pictures[0].screen[0].y, want.y);
  // Without a globe the call does nothing; the test just needs it to return.
  mapAreaSeam()->refreshGlobe(nullptr);
  // It follows another map area, and none.
  TerrainRep other;
  mapAreaSeam()->setGlobeArea(g, &other);
  EXPECT_EQ(g->terrain, &other);
  mapAreaSeam()->setGlobeArea(g, nullptr);
  EXPECT_EQ(g->terrain, nullptr);
  mapAreaSeam()->destroyGlobe(g);
  // Earth-centred display positions come only in the globe view (view kind 2).
  OpenGlLib view("globe view");
  other.drawing = &view;
  // Marks the output. When the call returns 0 the array must be left as it was, which the check
  // for -1 shows.
  double km[3] = {-1, -1, -1};
  view.viewMode = VIEW_2D;
  EXPECT_EQ(mapAreaSeam()->toGlobeDisplay(&other, 10, 20, 30, km), 0);
  EXPECT_EQ(km[0], -1);
  view.viewMode = VIEW_FREE;
  ASSERT_EQ(mapAreaSeam()->toGlobeDisplay(&other, 10, 20, 30, km), 1);
  double ecef[3];
  other.toEcefKm(WCoord(10, 20, 30), ecef);
  for (int i = 0; i < 3; i++) EXPECT_DOUBLE_EQ(km[i], ecef[i]) << i;
  EXPECT_EQ(mapAreaSeam()->toGlobeDisplay(nullptr, 10, 20, 30, km), 0);
  // The drawing object was declared after the map area and is destroyed before it, so the area
  // lets go of the pointer first.
  other.drawing = nullptr;
  EarthMap* none = mapAreaSeam()->createGlobe(&t, dir.file("missing.map").c_str());
  ASSERT_TRUE(none) << "a globe without a picture file is still made";
  EXPECT_TRUE(none->pictures.empty());
  mapAreaSeam()->destroyGlobe(none);
}


// Outlines appear while picking is on: one colour for ordinary pictures, another for the selected
// one, and none for a hidden one. The pictures have no file, so the outline is all there is to
// draw.
TEST(RasterMap, OutlinesForEditorsInTheOutlineAndSelectionColours) {
  REQUIRE_OFFSCREEN_GL();
  OptionsScope flat;
  TerrainRep t;
  placeFlat(&t, -100, -100, 100, 100, kTestSurfaceSize, kTestSurfaceSize);
  OpenGlLib context("outline test");
  context.viewport[2] = context.viewport[3] = kTestSurfaceSize;
  // Colours are held with red in the lowest byte, so 0xff0000 is blue and not red.
  context.outlineColour = 0x00ff00;    // green
  context.selectionColour = 0xff0000;  // blue
  t.bindLayers(&context);
  RasterMap& m = t.picture;
  m.minDiagonal = -1;
  m.pictures.push_back(box("plain", -80, -80, -20, -20));
  m.pictures.push_back(box("chosen", 20, 20, 80, 80));
  m.pictures.push_back(box("hidden", -80, 20, -20, 80));
  m.pictures[2].hidden = 1;
  m.project(1.0f, 1116);
  m.picking = 1;
  // Five pixels up and to the right of the lower-left corner is safely within the picture, so this
  // selects "chosen" before the drawing.
  ASSERT_EQ(m.pickAt(m.pictures[1].screen[0].x + 5, m.pictures[1].screen[0].y + 5), 1);
  resetPixelView();
  EXPECT_EQ(rasterDraw(&context, &m, 0), 0) << "no picture has a texture";
  struct Case {
    int picture;
    Rgba want;
  };
  const Case cases[] = {{0, {0, 255, 0, 255}}, {1, {0, 0, 255, 255}}, {2, {0, 0, 0, 255}}};
  for (const Case& c : cases) {
    const Coord3D* s = m.pictures[size_t(c.picture)].screen;
    // The middle of the left edge, and the inside of the picture, which stays dark.
    const int y = int((s[0].y + s[1].y) / 2);
    // A line on the picture's edge may fall on the pixel column next to it because of rounding.
    // The search starts one column to the left and goes on to one column to the right until a lit
    // pixel is found.
    Rgba edge = readPixel(int(s[0].x) - 1, y);
    for (int x = int(s[0].x); x <= int(s[0].x) + 1 && edge.r + edge.g + edge.b == 0; x++)
      edge = readPixel(x, y);
    EXPECT_EQ(edge.r, c.want.r) << c.picture;
    EXPECT_EQ(edge.g, c.want.g) << c.picture;
    EXPECT_EQ(edge.b, c.want.b) << c.picture;
    const Rgba inside = readPixel(int((s[0].x + s[2].x) / 2), int((s[0].y + s[2].y) / 2));
    EXPECT_EQ(inside.r + inside.g + inside.b, 0) << c.picture;
  }
  // The same pictures without picking: the whole surface must stay dark, the selected picture
  // included.
  m.picking = 0;
  resetPixelView();
  rasterDraw(&context, &m, 0);
  const Coord3D* s0 = m.pictures[0].screen;
  EXPECT_EQ(litPixels(0, 0, kTestSurfaceSize, kTestSurfaceSize), 0)
      << "outside editing no outline is drawn " << s0[0].x;
}

// Each picture owns its texture: a copy of the layer loads its own, and a picture that leaves
// its layer (cleared, read over from a ".map" file, kept out of a box) takes its texture along.
TEST(RasterMap, EachPictureOwnsItsTexture) {
  REQUIRE_OFFSCREEN_GL();
  OptionsScope flat;
  ScratchFolder dir;
  TerrainRep t, t2;
  placeFlat(&t, 900, 1900, 1500, 2400, kTestSurfaceSize, kTestSurfaceSize);
  OpenGlLib context("texture test");
  t.bindLayers(&context);
  t2.bindLayers(&context);
  const std::string file = fixturePath("web/red_400x300.png");
  MapPictureRecord* p = t.picture.addPicture(file.c_str(), WCoord(1000, 2000, 0));
  ASSERT_TRUE(p);
  // The number is kept by itself because the picture record goes away in clear(). The texture
  // exists right after addPicture(), with no drawing before it.
  const GLuint first = GLuint(p->texture);
  ASSERT_NE(first, 0u);
  EXPECT_EQ(glIsTexture(first), GL_TRUE);

  t.picture.copyTo(&t2.picture);
  ASSERT_EQ(t2.picture.pictures.size(), 1u);
  MapPictureRecord& copy = t2.picture.pictures[0];
  // If the copy took over the number, both records would own one texture, and clearing either
  // would delete it for the other.
  EXPECT_EQ(copy.texture, 0) << "the copy loads its own texture";
  t2.picture.loadTexture(&copy);
  const GLuint second = GLuint(copy.texture);
  ASSERT_NE(second, 0u);
  EXPECT_NE(second, first);

  {
    // The clone is destroyed at the end of this block. Its end must not delete the source's
    // texture, which is checked right after.
    std::unique_ptr<TerrainRep> clone(t.clone());
    ASSERT_EQ(clone->picture.pictures.size(), 1u);
    EXPECT_EQ(clone->picture.pictures[0].texture, 0) << "a cloned map area loads its own";
  }
  EXPECT_EQ(glIsTexture(first), GL_TRUE) << "the clone took nothing of the source";
  t.picture.clear();
  EXPECT_EQ(glIsTexture(first), GL_FALSE) << "cleared with its picture";
  EXPECT_EQ(glIsTexture(second), GL_TRUE) << "the copy's texture stays";

  const std::string saved = dir.file("copy.map");
  ASSERT_EQ(t2.picture.saveFile(saved.c_str()), 1);
  // Reads the file over the layer it was saved from. The old pictures are replaced, and their
  // textures have to be deleted with them; the new record starts without one.
  ASSERT_EQ(t2.picture.loadFile(saved.c_str()), 1);
  EXPECT_EQ(glIsTexture(second), GL_FALSE) << "a file read over the pictures";
  ASSERT_EQ(t2.picture.pictures.size(), 1u);
  EXPECT_EQ(t2.picture.pictures[0].texture, 0);

  t2.picture.loadTexture(&t2.picture.pictures[0]);
  const GLuint third = GLuint(t2.picture.pictures[0].texture);
  ASSERT_NE(third, 0u);
  // The box lies far from the picture, so the one picture is removed and counted.
  EXPECT_EQ(t2.picture.keepInBox(WCoord(-20, -20, 0), WCoord(-10, -10, 0)), 1);
  EXPECT_EQ(glIsTexture(third), GL_FALSE) << "kept out of the box";

  GLuint last = 0;
  {
    // Made in an inner block so that its destructor runs while the drawing context still exists,
    // since deleting a texture needs one.
    TerrainRep gone;
    gone.bindLayers(&context);
    MapPictureRecord* q = gone.picture.addPicture(file.c_str(), WCoord(0, 0, 0));
    ASSERT_TRUE(q);
    last = GLuint(q->texture);
    ASSERT_NE(last, 0u);
  }
  EXPECT_EQ(glIsTexture(last), GL_FALSE) << "deleted with its map area";
}

// Guards against a picture drawn upside down, which a picture of one colour cannot show.
TEST(RasterMap, APictureStandsUprightItsTopRowAlongItsUpperCorners) {
  REQUIRE_OFFSCREEN_GL();
  OptionsScope flat;
  ScratchFolder dir;
  TerrainRep t;
  placeFlat(&t, 900, 1900, 1500, 2400, kTestSurfaceSize, kTestSurfaceSize);
  OpenGlLib context("picture test");
  context.viewport[2] = context.viewport[3] = kTestSurfaceSize;
  t.bindLayers(&context);
  RasterMap& m = t.picture;
  m.pictures.push_back(box("halves", 1000, 2000, 1400, 2300));
  // The record is made by hand with a file but no texture, so the corners do not depend on the
  // picture's size in pixels. The texture gets loaded on the way to drawing.
  m.pictures.back().file = dir.file("halves.bmp");
  putWholeFile(m.pictures.back().file, upperRedBmp());
  m.minDiagonal = -1;
  m.project(1.0f, 1116);
  resetPixelView();
  ASSERT_EQ(rasterDraw(&context, &m, 0), 1);
  // The picture runs from 2000 to 2300 with its middle at 2150. The two points lie 90 m above and
  // below that, well away from the border between the halves.
  const Coord3D upper = t.toScreen(1200, 2240, 0), lower = t.toScreen(1200, 2060, 0);
  const Rgba u = readPixel(int(upper.x), int(upper.y)), l = readPixel(int(lower.x), int(lower.y));
  EXPECT_EQ((std::vector<int>{u.r, u.g, u.b}), (std::vector<int>{255, 0, 0})) << "the upper half";
  EXPECT_EQ((std::vector<int>{l.r, l.g, l.b}), (std::vector<int>{0, 0, 255})) << "the lower half";
}

}  // namespace

TEST(RasterMap, SortBySizePutsTheLongestScreenDiagonalFirstAndKeepsTiesInOrder) {
  struct Pic {
    const char* name;
    float x0, y0, x2, y2;  // lower-left and upper-right screen corners
  };
  // The diagonals follow from 3-4-5 triangles: 30 by 40 gives 50, 300 by 400 gives 500 and 60 by
  // 80 gives 100. "flipped" has its corners exchanged, so its differences are -60 and -80, and
  // must also give 100.
  const Pic pics[] = {{"small", 0, 0, 30, 40},  {"large", 10, 10, 310, 410}, {"tie1", 0, 0, 60, 80},
                      {"tie2", 5, 5, 65, 85},   {"flipped", 100, 100, 40, 20}, {"middle", 0, 0, 0, 200}};
  RasterMap m;
  for (const Pic& p : pics) {
    MapPictureRecord r;
    r.name = p.name;
    // Corners 0 and 2 are enough, since the size is the distance between these two.
    r.screen[0] = Coord3D{p.x0, p.y0, 0};
    r.screen[2] = Coord3D{p.x2, p.y2, 0};
    r.diagonal = 1;  // stale: recomputed
    m.pictures.push_back(r);
  }
  m.sortBySize();
  // The three pictures of size 100 keep the order in which they were added, so the sort has to be
  // stable.
  const char* order[] = {"large", "middle", "tie1", "tie2", "flipped", "small"};
  const int16_t diagonals[] = {500, 200, 100, 100, 100, 50};
  ASSERT_EQ(m.pictures.size(), 6u);
  for (size_t i = 0; i < 6; i++) {
    EXPECT_EQ(m.pictures[i].name, order[i]) << i;
    EXPECT_EQ(m.pictures[i].diagonal, diagonals[i]) << i;
  }
}
