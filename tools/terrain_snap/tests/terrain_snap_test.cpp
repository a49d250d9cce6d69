/*
 * Checks the picture pyramid tool at two depths. The first tests drive SnapApp in memory: options,
 * tile counts and order, folder names and the screen frame. The last test starts the built program
 * on a display, once per command line, and compares status, log, JPEGs and layer files with a
 * terrain whose four colours meet at (1000, 500). A pixel's expected colour is worked out from the
 * corners stored in the layer, so a wrong corner and a wrong picture both show up.
 */
#include "tools/terrain_snap/terrain_snap.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include <osg/Geode>
#include <osgDB/ReadFile>
#include <osgDB/WriteFile>

#include "core/paths.h"
#include "tools/terrain_viewer/tests/terrain_test_support.h"

namespace {

// The map uses the same metres per degree for longitude as for latitude, without a cosine, so one
// factor serves both axes.
constexpr double kMetresPerDegree = WC_MAP_CIRCUMFERENCE / 360.0;

// CRV_BIN_DIR must be set, as the string is built straight from what getenv returns.
std::string program() { return std::string(std::getenv("CRV_BIN_DIR")) + "/terrain_snap"; }

// Runs readOptions on a list of words, the first standing for the program name. Both streams are
// closed once the constructor is done, so tests may read app's fields but must not make it print.
struct Options {
  SnapApp app;
  int status;
  std::string out, err;
  // Taken by value because argv needs writable characters that live until readOptions returns.
  explicit Options(std::vector<std::string> words) {
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(&w[0]);
    char* o = nullptr;
    char* e = nullptr;
    size_t os = 0, es = 0;
    app.out = open_memstream(&o, &os);
    app.err = open_memstream(&e, &es);
    status = app.readOptions(static_cast<int>(argv.size()), argv.data());
    // open_memstream settles its buffer and size at a flush or close, so closing comes before the
    // copies. The buffers then belong to this code, hence the frees.
    std::fclose(app.out);
    std::fclose(app.err);
    out.assign(o, os);
    err.assign(e, es);
    free(o);
    free(e);
  }
};

TEST(SnapOptions, RequiredValuesRangesAndDefaults) {
  const std::vector<std::string> base = {"ts", "/osg", "t.osgt", "/o", "out.map"};
  struct Case {
    std::vector<std::string> more;
    int status;
    const char* said;
  };
  // /focal excludes both 0 and 90, while /alt accepts 1 and refuses 0.9. An area is empty when one
  // side has no length or runs backwards (5 to 1 in x), even if the other side is good.
  const std::vector<Case> cases = {
      {{"/focal", "45", "/wait", "1"}, -1, ""},
      {{"/wait", "1"}, kToolUsage, "/focal must be given"},
      {{"/focal", "0", "/wait", "1"}, kToolUsage, "/focal must lie"},
      {{"/focal", "90", "/wait", "1"}, kToolUsage, "/focal must lie"},
      {{"/focal", "45"}, kToolUsage, "/wait must be at least"},
      {{"/focal", "45", "/wait", "0"}, kToolUsage, "/wait must be at least"},
      {{"/focal", "45", "/wait", "1", "/pxl", "0"}, kToolUsage, "/pxl"},
      {{"/focal", "45", "/wait", "1", "/alt", "1"}, -1, ""},
      {{"/focal", "45", "/wait", "1", "/alt", "0"}, kToolUsage, "/alt must be at least 1 metre"},
      {{"/focal", "45", "/wait", "1", "/alt", "-100"}, kToolUsage, "/alt must be at least 1 metre"},
      {{"/focal", "45", "/wait", "1", "/alt", "0.9"}, kToolUsage, "/alt must be at least 1 metre"},
      {{"/focal", "45", "/wait", "1", "/full", "0", "/ll", "0", "0"}, kToolUsage, "/full 0 needs"},
      {{"/focal", "45", "/wait", "1", "/full", "0", "/ll", "0", "0", "/ur", "100", "0"}, kToolUsage, "empty"},
      {{"/focal", "45", "/wait", "1", "/full", "0", "/ll", "5", "5", "/ur", "1", "9"}, kToolUsage, "empty"},
      {{"/focal", "45", "/wait", "1", "/alt"}, kToolUsage, "/alt needs 1 value"},
      {{"/focal", "45", "/wait", "1", "--help"}, kToolDone, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words = base;
    words.insert(words.end(), c.more.begin(), c.more.end());
    Options o(words);
    EXPECT_EQ(o.status, c.status) << c.said;
    // An empty said is found in any text, so such rows ask nothing of the error stream.
    EXPECT_NE(o.err.find(c.said), std::string::npos) << o.err;
    // A status of 0 or more ends the program with the usage text: on the output stream after
    // --help, on the error stream after a mistake.
    if (c.status >= 0) {
      const std::string& usage = c.status == kToolDone ? o.out : o.err;
      EXPECT_NE(usage.find("usage: terrain_snap"), std::string::npos) << c.said;
    }
  }
  Options noOut({"ts", "/osg", "t", "/focal", "45", "/wait", "1"});
  EXPECT_EQ(noOut.status, kToolUsage);
  EXPECT_NE(noOut.err.find("/o must"), std::string::npos);
  // No /osg is given and the status is not looked at: this case reads the stored values alone.
  // 120.7 becomes 120, cut to whole metres.
  Options d({"ts", "/o", "x", "/focal", "30", "/wait", "2", "/zoom", "4", "/alt", "120.7"});
  EXPECT_EQ(d.app.pixels, 200);
  EXPECT_EQ(d.app.fullArea, 1);
  EXPECT_EQ(d.app.zoom, 4);
  EXPECT_DOUBLE_EQ(d.app.altitude, 120);
  EXPECT_FLOAT_EQ(d.app.focal, 30);
}

// The pyramid ends for every area and altitude the command line lets through: the level
// counter never overflows and a pyramid that would not end in reasonable time is refused.
TEST(SnapPyramid, LevelsAndPicturesAreCountedAndARunawayPyramidIsRefused) {
  const double nan = std::nan("");
  struct Case {
    double x0, y0, x1, y1;
    float focal;
    double altitude;
    long pictures;  // -1: refused
    int lod;        // the level counter of the first level
  };
  // At 45 degrees the first height is half the longer side. For 2000 x 1000 and altitude 300 the
  // levels lie at 1000 and 500 m; 250 is no longer above 300, so 2 + 8 = 10 tiles. In the 1500 x
  // 1000 row the tiles do not fit evenly: 1000 / 750 = 1.33 counts as one row, 1000 / 375 = 2.67
  // as three. A huge or infinite height holds the counter at 2^30, the limit of 31 levels.
  const Case cases[] = {
      {0, 0, 2000, 1000, 45, 300, 10, 2},         // 2 + 4 x 2 tiles
      {0, 0, 1500, 1000, 45, 300, 14, 2},         // 2 x 1, then 4 x 3 tiles
      {0, 0, 2000, 1000, 45, 5000, 2, 1},         // the first level is shot below the altitude
      {0, 0, 2000, 1000, 45, 1, 699050, 512},     // ten levels of 2 x 4^j tiles
      {0, 0, 4000, 2000, 45, 1, -1, 1024},        // eleven levels: 2 796 202 tiles
      {0, 0, 1e30, 1e30, 45, 300, -1, 1 << 30},   // a first height beyond 2^31 m
      {0, 0, 3e38, 3e38, 1, 1, -1, 1 << 30},      // an infinite first height
      {nan, 0, 2000, 1000, 45, 300, -1, 1},       // no height at all
  };
  for (const Case& c : cases) {
    SnapApp app;
    app.areaLow = WCoord(c.x0, c.y0, 0);
    app.areaHigh = WCoord(c.x1, c.y1, 0);
    app.focal = c.focal;
    app.altitude = c.altitude;
    EXPECT_EQ(app.pyramidPictures(), c.pictures) << c.x1 << " " << c.altitude;
    EXPECT_EQ(app.firstLevelCount(), c.lod) << c.x1 << " " << c.altitude;
  }
  // The tiles of the first two levels of 2000 x 1000, in shooting order, by their centres.
  SnapApp app;
  app.areaLow = WCoord(0, 0, 0);
  app.areaHigh = WCoord(2000, 1000, 0);
  app.focal = 45;
  app.altitude = 300;
  std::vector<SnapApp::Tile> tiles;
  EXPECT_TRUE(app.walkTiles([&tiles](const SnapApp::Tile& t) {
    tiles.push_back(t);
    return true;
  }));
  ASSERT_EQ(tiles.size(), 10u);
  struct Want {
    size_t k;
    double x, y;
    float h, s;
    int level;
  };
  // Tiles go row by row from the lower left, x running first: 2 and 3 are neighbours in x, and 9
  // is the upper right tile.
  const Want want[] = {{0, 500, 500, 1000, 1000, 0},
                       {1, 1500, 500, 1000, 1000, 0},
                       {2, 250, 250, 500, 500, 1},
                       {3, 750, 250, 500, 500, 1},
                       {9, 1750, 750, 500, 500, 1}};
  for (const Want& w : want) {
    EXPECT_DOUBLE_EQ(tiles[w.k].x, w.x) << w.k;
    EXPECT_DOUBLE_EQ(tiles[w.k].y, w.y) << w.k;
    EXPECT_FLOAT_EQ(tiles[w.k].h, w.h) << w.k;
    EXPECT_FLOAT_EQ(tiles[w.k].s, w.s) << w.k;
    EXPECT_EQ(tiles[w.k].level, w.level) << w.k;
  }
  int visited = 0;
  // The third call, on the first tile of the second level, returns false. The walk must stop at
  // once, with the count at 3, and pass the false on.
  EXPECT_FALSE(app.walkTiles([&visited](const SnapApp::Tile&) { return ++visited < 3; }));
  EXPECT_EQ(visited, 3);
}

TEST(SnapPictures, FolderNamedAfterTheLayersBaseName) {
  const std::string longName(300, 'n');
  // Just the extension of the last path part goes: the dot in the folder x.y stays, and a name
  // without an extension comes back unchanged.
  const char* cases[][2] = {{"/maps/isle.map", "/maps/isle"},
                            {"/maps/isle", "/maps/isle"},
                            {"isle.map", "isle"},
                            {"a b/c'd;e.map", "a b/c'd;e"},
                            {"x.y/z", "x.y/z"}};
  for (const auto& c : cases) EXPECT_EQ(SnapApp::pictureFolderOf(c[0]), c[1]) << c[0];
  EXPECT_EQ(SnapApp::pictureFolderOf("/d/" + longName + ".map"), "/d/" + longName);
}

TEST(SnapPictures, ScreenCornersOnTheFiveHundredPixelFrame) {
  RasterMap layer;
  layer.minBound = WCoord(0, 0, 0);
  layer.maxBound = WCoord(2000, 1000, 0);
  struct Case {
    double x0, y0, x1, y1;
    float scale;
    float sx0, sy0, sx2, sy2;
    int diagonal;
  };
  // Each axis is stretched by its own extent: x gets 500 / 2000 pixels per metre and y 500 / 1000,
  // times scale, plus a margin of 10 that is not scaled. So x = 1500 gives 1500 x 0.25 + 10 = 385.
  // The diagonal is cut, not rounded: sqrt(125^2 + 250^2) = 279.5 is expected as 279.
  const Case cases[] = {{0, 0, 1000, 1000, 1, 10, 10, 260, 510, 559},
                        {1500, 500, 2000, 1000, 1, 385, 260, 510, 510, 279},
                        {0, 0, 2000, 1000, 0.5f, 10, 10, 260, 260, 353}};
  for (const Case& c : cases) {
    MapPictureRecord p;
    // Corner order in a record: lower left, upper left, upper right, lower right, so 0 and 2 are
    // opposite ends.
    p.corner[0] = WCoord(c.x0, c.y0, 0);
    p.corner[1] = WCoord(c.x0, c.y1, 0);
    p.corner[2] = WCoord(c.x1, c.y1, 0);
    p.corner[3] = WCoord(c.x1, c.y0, 0);
    EXPECT_EQ(SnapApp::projectPicture(p, layer, c.scale), c.diagonal) << c.x0 << " " << c.y0;
    EXPECT_FLOAT_EQ(p.screen[0].x, c.sx0);
    EXPECT_FLOAT_EQ(p.screen[0].y, c.sy0);
    EXPECT_FLOAT_EQ(p.screen[2].x, c.sx2);
    EXPECT_FLOAT_EQ(p.screen[2].y, c.sy2);
    EXPECT_EQ(p.diagonal, c.diagonal);
  }
}

// The colour letters of a JPEG at pixel (column, row from the top), read by GDAL.
std::vector<char> jpegColours(const std::string& file, const std::vector<std::pair<int, int>>& px) {
  std::string points;
  for (const auto& p : px) points += std::to_string(p.first) + " " + std::to_string(p.second) + "\n";
  putWholeFile(file + ".points", points);
  int status = -1;
  // The command goes through a shell, and one run's path has blanks, a quote and a semicolon.
  const std::string answer = commandOutput(
      "gdallocationinfo -valonly " + shellQuote(file) + " < " + shellQuote(file + ".points"), &status);
  EXPECT_EQ(status, 0) << "gdallocationinfo (gdal-bin) is missing or failed: " << answer;
  // Three band values make one letter. If the tool prints too little, the list comes out shorter
  // and the caller's size check catches it.
  std::istringstream in(answer);
  std::vector<char> letters;
  int r, g, b;
  while (in >> r >> g >> b) letters.push_back(colourLetter(r, g, b));
  return letters;
}

// Every picture of the layer shows, at pixels away from the quadrant borders, the colour of
// the ground its corners say it covers (+x right, +y up in the picture).
void expectPicturesShowTheirGround(const RasterMap& layer, int size, const std::string& runDir) {
  for (const MapPictureRecord& p : layer.pictures) {
    const std::string file = p.file[0] == '/' ? p.file : runDir + "/" + p.file;
    const double x0 = p.corner[0].x, y0 = p.corner[0].y;
    const double w = p.corner[2].x - x0, h = p.corner[2].y - y0;
    std::vector<std::pair<int, int>> px;
    std::vector<char> want;
    for (int i = 1; i < 8; i++)
      for (int j = 1; j < 8; j++) {
        const int col = i * size / 8, row = j * size / 8;
        // Half a pixel is added to reach the pixel's middle, and rows count down from the top
        // while y grows upwards. With 200 pixels over 0 to 1000 on both axes, pixel (25, 25) is
        // the ground point (127.5, 872.5).
        const double gx = x0 + (col + 0.5) * w / size, gy = y0 + h - (row + 0.5) * h / size;
        // Points within a twelfth of the side of a colour border, about 16 pixels of 200, are left
        // out: smoothing and JPEG compression may mix colours there.
        if (std::abs(gx - 1000) < w / 12 || std::abs(gy - 500) < h / 12) continue;
        px.emplace_back(col, row);
        want.push_back(fixtureColourAt(gx, gy));
      }
    const std::vector<char> got = jpegColours(file, px);
    ASSERT_EQ(got.size(), want.size()) << file;
    for (size_t k = 0; k < want.size(); k++)
      EXPECT_EQ(got[k], want[k]) << p.file << " pixel " << px[k].first << "," << px[k].second;
  }
}

// Writes the header origin (latitude, longitude) into an OpenFlight file, big-endian.
void setFltOrigin(const std::string& file, double lat, double lon) {
  std::string bytes = readFile(file);
  // The two doubles take bytes 220 to 235. A failed ASSERT leaves just this helper, not the
  // calling test.
  ASSERT_GT(bytes.size(), 236u);
  for (const auto& [offset, value] : {std::pair<size_t, double>{220, lat}, {228, lon}}) {
    uint64_t v;
    // Takes the bit pattern of the double; the shifts then write its highest byte first whatever
    // the machine's own order. 45.5 is 0x4046C00000000000, so the first bytes become 40, 46, C0.
    std::memcpy(&v, &value, 8);
    for (int k = 0; k < 8; k++) bytes[offset + k] = static_cast<char>(v >> (56 - 8 * k));
  }
  putWholeFile(file, bytes);
}

TEST(TerrainSnapRun, TilesOfTheFourColoursInBothThreadingModelsCellsAndRefusals) {
  REQUIRE_DISPLAY();
  Scratch s;
  const std::string fixture = terrainFixture("four_colours.osgt");
  // Gives a pyramid of two levels: 2 tiles from 1000 m and 8 from 500 m.
  const std::string example = "/full 0 /ll 0 0 /ur 2000 1000 /focal 45 /alt 300 /pxl 200 /wait 1";
  // A layer path with blanks, a quote and ';', in folders of long names made by mkdir.
  const std::string odd = "odd 'dir;x/" + std::string(120, 'l') + "/" + std::string(120, 'm');
  osg::ref_ptr<osg::Node> colours = osgDB::readNodeFile(fixture);
  ASSERT_TRUE(colours.valid());
  ASSERT_EQ(mkdir(s.file("cells").c_str(), 0755), 0);
  ASSERT_EQ(mkdir(s.file("cells/sub").c_str(), 0755), 0);
  ASSERT_TRUE(osgDB::writeNodeFile(*colours, s.file("cells/a.flt")));
  osg::ref_ptr<osg::Geode> far = new osg::Geode;
  far->addDrawable(colours->asGeode()->getDrawable(0));
  ASSERT_TRUE(osgDB::writeNodeFile(*far, s.file("cells/sub/b.flt")));
  // 64 zero bytes beside a cell: the run counts this file among its three cells and must still end
  // with status 0.
  putWholeFile(s.file("cells/a.flt.attr"), std::string(64, '\0'));
  ASSERT_TRUE(osgDB::writeNodeFile(*colours, s.file("origin.flt")));
  setFltOrigin(s.file("origin.flt"), 45.5, 6.25);
  const std::string text = readFile(fixture);
  putWholeFile(s.file("cut.osgt"), text.substr(0, text.size() / 3));
  putWholeFile(s.file("garbage.flt"), std::string(3000, '\x5a'));
  putWholeFile(s.file("plain.txt"), "a file, not a folder\n");
  ASSERT_EQ(mkdir(s.file("dirlayer.map").c_str(), 0755), 0);    // the layer file is a folder
  ASSERT_EQ(mkdir(s.file("stuck").c_str(), 0755), 0);
  ASSERT_EQ(mkdir(s.file("stuck/image_1.jpg").c_str(), 0755), 0);  // the first tile cannot be written
  osg::ref_ptr<osg::Group> empty = new osg::Group;
  ASSERT_TRUE(osgDB::writeNodeFile(*empty, s.file("empty.osgt")));

  // The checks below pick runs by index, so a new run belongs at the end.
  std::vector<ToolRun> runs = {
      {"example", "/osg '" + fixture + "' " + example + " /o \"" + odd + "/isle.map\""},
      {"single", "/osg '" + fixture + "' " + example + " /o single"},
      {"cells", "/osg cells " + example + " /o cells_out.map"},
      {"origin", "/osg origin.flt /repos 1 " + example + " /o origin"},
      {"cut", "/osg cut.osgt " + example + " /o cut"},
      {"garbage", "/osg garbage.flt " + example + " /o garbage"},
      {"noosg", example + " /o noosg"},
      {"nofolder", "/osg '" + fixture + "' " + example + " /o plain.txt/x.map"},
      {"nolayer", "/osg '" + fixture + "' " + example + " /o dirlayer.map"},
      {"stuck", "/osg '" + fixture + "' " + example + " /o stuck.map"},
      {"noextent", "/osg empty.osgt /focal 45 /wait 1 /o noextent"},
      {"wide", "/osg '" + fixture + "' " + example + " /pxl 100000 /o wide"},
      {"alt0", "/osg '" + fixture + "' /full 0 /ll 0 0 /ur 2000 1000 /focal 30 /wait 1 /alt 0 /o alt0"},
      {"deep", "/osg '" + fixture + "' /full 0 /ll 0 0 /ur 4000 2000 /focal 45 /wait 1 /alt 1 /o deep"},
  };
  // With this variable the post-draw hook runs in the main thread, so the same picture checks
  // cover both ways of drawing.
  runs[1].args = "env OSG_THREADING=SingleThreaded '" + program() + "' " + runs[1].args;
  runAll(s, program(), runs);

  for (const char* name : {"example", "single"}) {
    const ToolRun& r = name[0] == 'e' ? runs[0] : runs[1];
    ASSERT_EQ(r.status, 0) << name << "\n" << r.log;
    EXPECT_NE(r.log.find("Lod(3)"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("Lod(2)"), std::string::npos);
    EXPECT_LT(r.log.find("Lod(3)"), r.log.find("Lod(2)"));
    EXPECT_NE(r.log.find("Altitude at center is: 40 m\n"), std::string::npos) << r.log;
    const std::string layerFile = name[0] == 'e' ? s.file(odd + "/isle.map") : s.file("single.map");
    const std::string folder = name[0] == 'e' ? s.file(odd + "/isle") : s.file("single");
    // image_0 is the overview and 1 to 10 are the 2 + 8 tiles; image_11 must not exist.
    for (int k = 0; k <= 10; k++) {
      osg::ref_ptr<osg::Image> image = osgDB::readImageFile(folder + "/image_" + std::to_string(k) + ".jpg");
      ASSERT_TRUE(image.valid()) << name << " image_" << k;
      EXPECT_EQ(image->s(), 200);
      EXPECT_EQ(image->t(), 200);
    }
    EXPECT_FALSE(fileExists((folder + "/image_11.jpg").c_str()));
    RasterMap layer;
    ASSERT_EQ(layer.loadFile(layerFile.c_str()), 1) << layerFile;
    // Ten, not eleven: the overview is written as a file but not entered into the layer.
    ASSERT_EQ(layer.pictures.size(), 10u);
    for (size_t k = 0; k < 10; k++) {
      const MapPictureRecord& p = layer.pictures[k];
      const int level = k < 2 ? 0 : 1;
      const double half = level == 0 ? 500 : 250;
      EXPECT_EQ(p.level, level) << k;
      const WCoord c = p.centre();
      // A centre lies half a tile plus a whole number of tiles from 0: on the second level 750 -
      // 250 = 500, with no remainder by 500.
      EXPECT_NEAR(std::fmod(c.x - half, 2 * half), 0, 1e-6) << k;
      EXPECT_NEAR(std::fmod(c.y - half, 2 * half), 0, 1e-6) << k;
      const double corners[4][2] = {{-half, -half}, {-half, half}, {half, half}, {half, -half}};
      for (int q = 0; q < 4; q++) {
        EXPECT_NEAR(p.corner[q].x, c.x + corners[q][0], 1e-6) << k << " " << q;
        EXPECT_NEAR(p.corner[q].y, c.y + corners[q][1], 1e-6) << k << " " << q;
      }
    }
    expectPicturesShowTheirGround(layer, 200, s.dir);
    // The overview: the middle two thirds of the area.
    RasterMap overview;
    MapPictureRecord o;
    o.file = folder + "/image_0.jpg";
    // x runs from 333.3 to 1666.7 and y from 166.7 to 833.3, so a pixel covers twice as much
    // ground in x as in y. Corners 1 and 3 stay unset because the check reads 0 and 2 alone.
    o.corner[0] = WCoord(1000 - 1000 / 1.5, 500 - 500 / 1.5, 0);
    o.corner[2] = WCoord(1000 + 1000 / 1.5, 500 + 500 / 1.5, 0);
    overview.pictures.push_back(o);
    expectPicturesShowTheirGround(overview, 200, s.dir);
  }

  const ToolRun& cells = runs[2];
  ASSERT_EQ(cells.status, 0) << cells.log;
  // The newline after a name keeps a.flt from matching inside a.flt.attr.
  for (const char* cell : {"a.flt\n", "a.flt.attr\n", "sub/b.flt\n"})
    EXPECT_NE(cells.log.find(cell), std::string::npos) << cell << "\n" << cells.log;
  EXPECT_NE(cells.log.find("loading cell 3/3: "), std::string::npos);
  {
    RasterMap layer;
    ASSERT_EQ(layer.loadFile(s.file("cells_out.map").c_str()), 1);
    EXPECT_EQ(layer.pictures.size(), 10u);
  }

  const ToolRun& origin = runs[3];
  ASSERT_EQ(origin.status, 0) << origin.log;
  {
    RasterMap layer;
    ASSERT_EQ(layer.loadFile(s.file("origin.map").c_str()), 1);
    EXPECT_NEAR(layer.minBound.x, 6.25 * kMetresPerDegree, 1.0);
    EXPECT_NEAR(layer.minBound.y, 45.5 * kMetresPerDegree, 1.0);
    EXPECT_NEAR(layer.maxBound.x - layer.minBound.x, 2000, 1.0);
  }

  struct Bad {
    size_t run;
    int status;
    const char* said;
    const char* layer;
  };
  // The last column is a file that must not exist after the run. dirlayer.map is a folder made
  // above and does exist, so a path inside it is named instead.
  const Bad bad[] = {{4, 255, "cut.osgt", "cut.map"},
                     {5, 255, "garbage.flt", "garbage.map"},
                     {6, 255, "/osg", "noosg.map"},
                     {7, 1, "plain.txt/x", "plain.txt/x.map"},
                     {8, 1, "dirlayer.map cannot be written", "dirlayer.map/x"},
                     {9, 1, "stuck/image_1.jpg could not be taken in 3 shots", "stuck.map"},
                     {10, 1, "no extent", "noextent.map"},
                     {11, 2, "/pxl 100000 does not fit", "wide.map"},
                     {12, 2, "/alt must be at least 1 metre", "alt0.map"},
                     {13, 1, "would take more than 1000000 pictures", "deep.map"}};
  for (const Bad& b : bad) {
    const ToolRun& r = runs[b.run];
    EXPECT_EQ(r.status, b.status) << r.name << "\n" << r.log;
    EXPECT_NE(r.log.find(b.said), std::string::npos) << r.name << "\n" << r.log;
    EXPECT_FALSE(fileExists(s.file(b.layer).c_str())) << b.layer;
  }
  // Three shots of one tile have two retries between them.
  size_t retries = 0;
  for (size_t at = runs[9].log.find("Let's retry..."); at != std::string::npos;
       at = runs[9].log.find("Let's retry...", at + 1))
    retries++;
  EXPECT_EQ(retries, 2u) << "one tile, shot three times\n" << runs[9].log;
  // These refusals must come before the picture folder is made, so a refused run leaves no empty
  // folder behind.
  EXPECT_FALSE(dirExists(s.file("wide").c_str()));
  for (const char* refused : {"alt0", "deep"})
    EXPECT_FALSE(dirExists(s.file(refused).c_str())) << "no picture folder for " << refused;
}

}  // namespace
