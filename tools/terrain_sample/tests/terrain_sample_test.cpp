/*
 * Checks the sampler at three depths. Options drives readOptions alone and captures its messages;
 * the grid tests call resolveArea, createGrid and sampleGrid directly, without a window; the last
 * test runs the built program in a scratch folder and loads the layers it wrote. Expected heights
 * come from the fixture's known slope, and for the generated tiles from GDAL's own answers, so
 * that the sampler is compared with an independent reader.
 */
#include "tools/terrain_sample/terrain_sample.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <osg/Geode>
#include <osg/ShapeDrawable>
#include <osgDB/WriteFile>

#include "core/paths.h"
#include "tools/terrain_viewer/tests/terrain_test_support.h"

namespace {

// Flat metres in one degree, used for both axes: it turns a tile's degrees into /ll and /ur
// values, and samples back into degrees.
constexpr double kMetresPerDegree = WC_MAP_CIRCUMFERENCE / 360.0;

std::string program() { return std::string(std::getenv("CRV_BIN_DIR")) + "/terrain_sample"; }

// One parse of a command line, done wholly in the constructor: the status, both output texts and
// the filled app remain for the checks.
struct Options {
  SampleApp app;
  int status;
  std::string out, err;
  // The words are taken by value because argv needs writable characters; the pointers in it end
  // with the constructor.
  explicit Options(std::vector<std::string> words) {
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(&w[0]);
    char* o = nullptr;
    char* e = nullptr;
    size_t os = 0, es = 0;
    FILE* fo = open_memstream(&o, &os);
    FILE* fe = open_memstream(&e, &es);
    status = app.readOptions(static_cast<int>(argv.size()), argv.data(), fo, fe);
    // A memory stream's buffer and size are settled by the close, so the texts are copied after
    // it, and the buffers, which belong to the caller, are freed last.
    std::fclose(fo);
    std::fclose(fe);
    out.assign(o, os);
    err.assign(e, es);
    free(o);
    free(e);
  }
};

// Each refusal must return the usage status, name its cause and print the usage. The spacing is
// checked before the area, so the cases about areas all carry a valid /spl.
TEST(SampleOptions, ValuesDefaultsAndRefusals) {
  struct Case {
    std::vector<std::string> words;
    int status;  // -1: the run goes on
    const char* said;
  };
  const std::vector<Case> cases = {
      {{"ts", "/osg", "t.osgt", "/spl", "2.9"}, -1, ""},
      {{"ts", "/osg", "t.osgt"}, kToolUsage, "/spl"},
      {{"ts", "/spl", "0.9"}, kToolUsage, "/spl"},
      {{"ts", "/spl", "-5"}, kToolUsage, "/spl"},
      {{"ts", "/spl", "10", "/full", "0", "/ll", "0", "0"}, kToolUsage, "/full 0 needs /ll and /ur"},
      {{"ts", "/spl", "10", "/full", "0", "/ll", "0", "0", "/ur", "5", "100"}, kToolUsage, "smaller than"},
      {{"ts", "/spl", "1", "/full", "0", "/ll", "0", "0", "/ur", "1e6", "1e6"}, kToolUsage, "beyond"},
      {{"ts", "/spl", "1", "/full", "0", "/ll", "0", "0", "/ur", "70000", "2"}, kToolUsage, "beyond"},
      {{"ts", "/spl", "10", "/o"}, kToolUsage, "/o needs 1 value"},
      // The corners the wrong way round, in x, in y or both; an area of no width.
      {{"ts", "/spl", "10", "/full", "0", "/ll", "1000", "500", "/ur", "0", "0"}, kToolUsage, "is empty"},
      {{"ts", "/spl", "10", "/full", "0", "/ll", "1000", "0", "/ur", "0", "500"}, kToolUsage, "is empty"},
      {{"ts", "/spl", "10", "/full", "0", "/ll", "0", "500", "/ur", "1000", "0"}, kToolUsage, "is empty"},
      {{"ts", "/spl", "10", "/full", "0", "/ll", "0", "0", "/ur", "0", "500"}, kToolUsage, "is empty"},
      {{"ts", "/spl", "10", "/full", "0", "/ll", "-2000", "-900", "/ur", "-1000", "-400"}, -1, ""},
      {{"ts", "/spl", "10", "/ll", "1000", "500", "/ur", "0", "0"}, -1, ""},  // the whole extent
      {{"ts", "/spl", "10", "--help"}, kToolDone, ""},
  };
  for (const Case& c : cases) {
    Options o(c.words);
    EXPECT_EQ(o.status, c.status) << c.words.back();
    EXPECT_NE(o.err.find(c.said), std::string::npos) << o.err;
    // Asked-for help goes to the output stream, while the usage after a mistake goes to the error
    // stream.
    const std::string& usage = c.status == kToolDone ? o.out : o.err;
    if (c.status >= 0) {
      EXPECT_NE(usage.find("usage: terrain_sample"), std::string::npos) << o.err;
    }
  }
  // The spacing loses its fraction, a file name with a blank stays one value, and fullArea and
  // wait keep their defaults when not given.
  Options spl({"ts", "/spl", "2.9", "/osg", "a b.osgt", "/o", "x"});
  EXPECT_EQ(spl.app.spacing, 2);
  EXPECT_EQ(spl.app.fullArea, 1);
  EXPECT_EQ(spl.app.wait, 5);
  EXPECT_EQ(spl.app.dbPath, "a b.osgt");
}

TEST(SampleHeight, TruncatesButKeepsWholeMetresThatCameBackAsAHair) {
  // -3.5 to -3 tells truncation from rounding down, 10.9999 and 100.004 approach a whole metre
  // from both sides, and the last two pass the 16-bit ends.
  const double cases[][2] = {{10.7, 10},     {10.9999, 11}, {-3.5, -3},      {-2.9999, -3},
                             {100.004, 100}, {0.5, 0},      {40000, 32767},  {-40000, -32768}};
  for (const auto& c : cases) EXPECT_EQ(sampleHeight(c[0]), c[1]) << c[0];
}

// The fixture's red quadrant rises 1 m every 100 m from 10.5 m at x = 0.
struct GridCase {
  // The corners as given, not sorted: urX may be less than llX.
  float llX, llY, urX, urY;
  int spacing, lines, points;
  std::vector<int> lineHeights;  // the same on every point of a line
};

TEST(SampleGrid, LinesAlongXPointsAlongYAtTheGridsOwnStep) {
  osg::ref_ptr<osg::Node> terrain = readTerrainFile(terrainFixture("four_colours.osgt"));
  ASSERT_TRUE(terrain.valid());
  // Heights follow 10.5 + x / 100, cut to whole metres: at x = 333.3 that is 13.83, stored as 13,
  // and at 666.7 it is 17.17, stored as 17. Stepping by the 300 m spacing instead would give 16 on
  // the last line.
  const std::vector<GridCase> cases = {
      {0, 0, 1000, 500, 100, 10, 5, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
      {0, -450, 1000, 450, 300, 3, 3, {10, 13, 17}},   // x at 0, 333.3 and 666.7 m
      {1000, 0, 0, 500, 100, 10, 5, {20, 19, 18, 17, 16, 15, 14, 13, 12, 11}},  // right to left
  };
  FILE* null = std::fopen("/dev/null", "w");
  for (const GridCase& c : cases) {
    SampleApp app;
    app.fullArea = 0;
    app.llX = c.llX, app.llY = c.llY, app.urX = c.urX, app.urY = c.urY;
    app.spacing = c.spacing;
    // With fullArea 0 the area comes from the four corner values, so an empty box is enough.
    app.resolveArea(MeasuredBox(), null);
    ElevMap layer;
    ASSERT_TRUE(app.createGrid(layer, null));
    ASSERT_EQ(layer.grids.size(), 1u);
    // The app's pointer must be the very grid the layer owns, since sampleGrid writes through it.
    ASSERT_EQ(app.grid, layer.grids[0].get());
    EXPECT_EQ(app.grid->rows, c.lines);
    EXPECT_EQ(app.grid->cols, c.points);
    app.sampleGrid(layer, terrain.get(), null);
    for (int d = 0; d < c.lines; d++)
      for (int i = 0; i < c.points; i++)
        EXPECT_EQ(app.grid->at(d, i).height, c.lineHeights[size_t(d)]) << c.spacing << " " << d << " " << i;
  }
  std::fclose(null);
}

// Sets the area directly, without readOptions, so that createGrid's own check is what refuses. A
// refused grid must leave both the layer and the app's pointer empty.
TEST(SampleGrid, AGridBeyondTheLimitsIsRefusedBeforeAllocating) {
  SampleApp app;
  app.spacing = 1;
  app.areaLow = WCoord(0, 0, 0);
  app.areaHigh = WCoord(70000, 70000, 0);
  ElevMap layer;
  FILE* null = std::fopen("/dev/null", "w");
  EXPECT_FALSE(app.createGrid(layer, null));
  // A width of 0.5 m at a spacing of 1 m truncates to 0 lines.
  app.areaHigh = WCoord(0.5, 10, 0);  // no line
  EXPECT_FALSE(app.createGrid(layer, null));
  std::fclose(null);
  EXPECT_TRUE(layer.grids.empty());
  EXPECT_EQ(app.grid, nullptr);
}

// --- whole runs -------------------------------------------------------------------------------

// Plugin post (c, r) of a tile made by makeGdalTile and the heights of its posts.
int tileHeight(int c, int r) { return 100 + (c * 7) % 50 + 3 * r; }

// A tile to generate and how to sample it. The format also serves as the name of the run and of
// its layer.
struct TileRun {
  const char* format;
  const char* file;
  int side;
  const char* spacing;  // whole metres just below a post spacing
};

// Prepares the input files, starts the program on them through runAll, then checks the logs,
// statuses and layers. Files must be complete before runAll, as the runs read them.
TEST(TerrainSampleRun, GridsOfTheFixtureAndOfGdalTilesAndTheRefusals) {
  REQUIRE_DISPLAY();
  Scratch s;
  const std::string fixture = terrainFixture("four_colours.osgt");
  const TileRun tiles[] = {{"DTED", "n45.dt0", 121, "927"}, {"SRTMHGT", "N45E006.hgt", 1201, "92"}};
  // Later checks pick runs by position: 0 is the fixture, 1 to 6 are refusals, 7 and 8 the tiles,
  // 9 the run without a name and 10 the swapped corners. A new run belongs at the end, or those
  // numbers must change too.
  std::vector<ToolRun> runs = {
      {"fixture", "/osg '" + fixture + "' /full 0 /ll 0 0 /ur 1000 500 /spl 100 /wait 1 /o 'fix ture'"},
      {"cut", "/osg cut.osgt /spl 10 /o cut"},
      {"garbage", "/osg garbage.flt /spl 10 /o garbage"},
      {"cutdted", "/osg cut.dt0 /spl 10 /o cutdted"},
      {"noosg", "/spl 10 /o noosg"},
      {"unwritable", "/osg '" + fixture + "' /full 0 /ll 0 0 /ur 100 100 /spl 50 /wait 0 /o plain.txt/x"},
      {"noextent", "/osg empty.osgt /spl 10 /wait 0 /o noextent"},
  };
  // Areas of 12 x 12 posts from the south-west post as osgDB places the tile.
  std::vector<osg::ref_ptr<const osg::HeightField>> fields;
  for (const TileRun& t : tiles) {
    makeGdalTile(s.file(t.file), t.format, 6, 45, t.side, tileHeight);
    osg::ref_ptr<osg::Node> node = readTerrainFile(s.file(t.file));
    ASSERT_TRUE(node.valid()) << t.file;
    const auto* d = dynamic_cast<osg::ShapeDrawable*>(node->asGeode()->getDrawable(0));
    ASSERT_NE(d, nullptr);
    // The reference keeps the height field alive after node is released at the end of this pass;
    // its origin and intervals are needed again when the samples are checked.
    fields.push_back(dynamic_cast<const osg::HeightField*>(d->getShape()));
    const osg::Vec3 o = fields.back()->getOrigin();
    const double step = fields.back()->getXInterval();
    char area[256];
    // The area spans exactly 12 post intervals. A spacing just below the interval makes the
    // division truncate to 12 lines, and the sampler's step, side / 12, is then the interval
    // itself, which puts the samples on posts.
    std::snprintf(area, sizeof area, "/ll %.3f %.3f /ur %.3f %.3f", o.x() * kMetresPerDegree,
                  o.y() * kMetresPerDegree, (o.x() + 12 * step) * kMetresPerDegree,
                  (o.y() + 12 * step) * kMetresPerDegree);
    runs.push_back({t.format, std::string("/osg ") + t.file + " /coords 2 0 X /full 0 " + area +
                                  " /spl " + t.spacing + " /wait 0 /o " + t.format});
  }
  runs.push_back({"noname", "/osg '" + fixture + "' /full 0 /ll 0 0 /ur 100 100 /spl 50 /wait 0"});
  runs.push_back({"swapped", "/osg '" + fixture + "' /full 0 /ll 1000 500 /ur 0 0 /spl 100 /wait 0 /o swapped"});
  {
    const std::string text = readFile(fixture);
    // The first third of a valid scene, so the reader meets a file that starts well and breaks
    // off.
    putWholeFile(s.file("cut.osgt"), text.substr(0, text.size() / 3));
    putWholeFile(s.file("garbage.flt"), std::string(3000, '\x5a'));
    const std::string dted = readFile(s.file("n45.dt0"));
    putWholeFile(s.file("cut.dt0"), dted.substr(0, dted.size() * 2 / 3));
    putWholeFile(s.file("plain.txt"), "a file, not a folder\n");
    osg::ref_ptr<osg::Group> empty = new osg::Group;
    // A group without children can be read but has no bound, which leads to the refusal for a
    // terrain without extent rather than the one for an unreadable file.
    ASSERT_TRUE(osgDB::writeNodeFile(*empty, s.file("empty.osgt")));
  }
  runAll(s, program(), runs);

  // The fixture: ten lines of five points, 100 m apart, on the red slope.
  const ToolRun& fix = runs[0];
  ASSERT_EQ(fix.status, 0) << fix.log;
  EXPECT_NE(fix.log.find("User-defined Area\n(0.0,0.0,0.0)-(1000.0,500.0,0.0)\n"), std::string::npos) << fix.log;
  // Lines are counted from 0 in the log, so the last of ten is 9.
  EXPECT_NE(fix.log.find("Processing line 9 of 10...\n"), std::string::npos);
  // The last stop of the flight: index 1 along x with a step of 500 m, centred at 500 + 250 = 750.
  EXPECT_NE(fix.log.find("x=1/2; y=0/1 - App(45) Pos(750.0,250.0,500.0)..."), std::string::npos);
  {
    ElevMap layer;
    ASSERT_EQ(layer.load(s.file("fix ture.elev").c_str()), 1);
    ASSERT_EQ(layer.grids.size(), 1u);
    const ElevGrid& g = *layer.grids[0];
    EXPECT_EQ(g.name, "generated");
    EXPECT_EQ(g.latInterval, 300);
    EXPECT_EQ(g.lonInterval, 300);
    EXPECT_EQ(g.runtimeFlag, 0);
    ASSERT_EQ(g.rows, 10);
    ASSERT_EQ(g.cols, 5);
    // In the grid's order: lower-left, upper-right, lower-right, upper-left.
    const double corners[4][2] = {{0, 0}, {1000, 500}, {1000, 0}, {0, 500}};
    for (int k = 0; k < 4; k++) {
      EXPECT_EQ(g.corner[k].ctype, WC_XYZ);
      EXPECT_NEAR(g.corner[k].x, corners[k][0], 1e-6) << k;
      EXPECT_NEAR(g.corner[k].y, corners[k][1], 1e-6) << k;
    }
    for (int d = 0; d < 10; d++)
      for (int i = 0; i < 5; i++) EXPECT_EQ(g.at(d, i).height, 10 + d) << d << " " << i;
  }

  // Bad input: a message naming what failed, the status, nothing written.
  struct Bad {
    // The position in runs of the run that must fail.
    size_t run;
    int status;
    const char* said;
    const char* layer;
  };
  // 255 stands for no terrain, 1 for a failure after the terrain was read, 2 for a wrong command
  // line.
  const Bad bad[] = {{1, 255, "cut.osgt", "cut.elev"},
                     {2, 255, "garbage.flt", "garbage.elev"},
                     {3, 255, "cut.dt0", "cutdted.elev"},
                     {4, 255, "/osg", "noosg.elev"},
                     {5, 1, "plain.txt/x", "plain.txt/x.elev"},
                     {6, 1, "no extent", "noextent.elev"},
                     {10, 2, "the area of /ll and /ur is empty", "swapped.elev"}};
  for (const Bad& b : bad) {
    const ToolRun& r = runs[b.run];
    EXPECT_EQ(r.status, b.status) << r.name << "\n" << r.log;
    EXPECT_NE(r.log.find(b.said), std::string::npos) << r.name << "\n" << r.log;
    EXPECT_FALSE(fileExists(s.file(b.layer).c_str())) << b.layer;
  }

  // Without /o the layer is ".elev" in the folder the run started in (loaded under a name
  // with the extension, as the layer reads by extension).
  {
    const ToolRun& r = runs[9];
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.log.find("cannot be written"), std::string::npos) << r.log;
    ASSERT_TRUE(fileExists(s.file(".elev").c_str())) << r.log;
    putWholeFile(s.file("noname.elev"), readFile(s.file(".elev")));
    ElevMap layer;
    ASSERT_EQ(layer.load(s.file("noname.elev").c_str()), 1) << r.log;
    // A side of 100 m at a spacing of 50 m gives 2 lines, at 0 and 50 m.
    EXPECT_EQ(layer.grids[0]->rows, 2);
    EXPECT_EQ(layer.grids[0]->cols, 2);
  }

  // GDAL-made tiles: every sample lies on a post and holds the height GDAL gives there.
  for (size_t t = 0; t < 2; t++) {
    // The tile runs were added in the order of tiles, so run 7 + t, tiles[t] and fields[t] belong
    // together.
    const ToolRun& r = runs[7 + t];
    ASSERT_EQ(r.status, 0) << r.name << "\n" << r.log;
    ElevMap layer;
    ASSERT_EQ(layer.load(s.file(std::string(r.name) + ".elev").c_str()), 1) << r.name;
    const ElevGrid& g = *layer.grids[0];
    ASSERT_EQ(g.rows, 12) << r.name;
    ASSERT_EQ(g.cols, 12) << r.name;
    const osg::HeightField& f = *fields[t];
    // Posts lie on both edges of the tile, so 121 of them leave 120 intervals in the degree.
    const double cell = 1.0 / (tiles[t].side - 1);
    std::string queries;
    std::vector<int> held;
    for (int d = 0; d < g.rows; d++)
      for (int i = 0; i < g.cols; i++) {
        // The sample's flat metres back to degrees, then to the post it lies on (the area
        // options are single-precision metres: a post is met within a hundredth of a cell).
        const double lon = (g.corner[0].x + (g.corner[1].x - g.corner[0].x) * d / g.rows) / kMetresPerDegree;
        const double lat = (g.corner[0].y + (g.corner[1].y - g.corner[0].y) * i / g.cols) / kMetresPerDegree;
        // The sample's place counted in posts from the origin osgDB gave the tile; whole numbers
        // are posts.
        const double u = (lon - f.getOrigin().x()) / f.getXInterval();
        const double v = (lat - f.getOrigin().y()) / f.getYInterval();
        ASSERT_NEAR(u, std::round(u), 0.01) << r.name << " " << d << " " << i;
        ASSERT_NEAR(v, std::round(v), 0.01) << r.name << " " << d << " " << i;
        char q[64];
        // The post's number is laid on GDAL's own grid from 6 east, 45 north, so osgDB's origin
        // plays no part in the question. On the DTED tile, post (3, 2) is asked as 6.025
        // 45.016666667.
        std::snprintf(q, sizeof q, "%.9f %.9f\n", 6 + std::round(u) * cell, 45 + std::round(v) * cell);
        queries += q;
        // Heights are kept in the order of the queries, because the answers come back as bare
        // values matched by position.
        held.push_back(g.at(d, i).height);
      }
    putWholeFile(s.file("queries.txt"), queries);
    int status = -1;
    const std::string answers = commandOutput(
        "gdallocationinfo -valonly -geoloc '" + s.file(tiles[t].file) + "' < '" + s.file("queries.txt") + "'",
        &status);
    ASSERT_EQ(status, 0) << "gdallocationinfo (gdal-bin) is missing or failed: " << answers;
    std::istringstream in(answers);
    for (size_t k = 0; k < held.size(); k++) {
      int gdal = -99999;
      // Stops at the first missing or unreadable answer, since a gap would pair the rest with the
      // wrong samples.
      ASSERT_TRUE(in >> gdal) << r.name << " answer " << k;
      EXPECT_EQ(held[k], gdal) << r.name << " sample " << k;
    }
  }
}

}  // namespace
