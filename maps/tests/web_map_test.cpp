// Online tile layer: the tile system as a table, tiles fetched from a loopback server (the
// request line, the no-tile answer, what is cached and where, a cached tile never asked for
// again, answers that are refused), the tree growing around the map area, the cache clearing,
// the settings record by body version and in ".wmap" files, and the drawing read back from an
// offscreen surface (tiles north up, and each tile's texture deleted only in its own context).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/paths.h"
#include "core/temp_strings.h"
#include "draw/opengl_lib.h"
#include "draw/tests/support/offscreen_gl.h"
#include "maps/map_text.h"
#include "maps/terrain_rep.h"
#include "maps/tests/support/maps_test_env.h"
#include "maps/web_map.h"
#include "maps/web_map_draw.h"
#include "platform/environment.h"
#include "platform/gl_surface.h"
#include "core/tcp_client.h"

#include <GL/gl.h>

namespace {

TEST(TileSystem, PixelsTilesAndKeys) {
  struct Case {
    double lat, lon;
    int level, px, py;
  };
  // The map at a level is a square of 256 x 2^level pixels: 512 at level 1 and 2048 at level 3, so
  // the last pixels are 511 and 2047. Pixel y grows to the south, which puts latitude -90 at 2047.
  // Input beyond the limits is brought to the edge and not wrapped round.
  const Case cases[] = {
      {0, 0, 1, 256, 256},
      {90, 0, 1, 256, 0},        // latitude 90 is taken as 85.05112878
      {85.05112878, 0, 1, 256, 0},
      {0, 200, 1, 511, 256},     // longitude 200 is taken as 180 (last pixel)
      {0, 180, 1, 511, 256},
      {-90, -180, 3, 0, 2047},
  };
  for (const Case& c : cases) {
    int px = -1, py = -1;
    latLongToPixelXY(c.lat, c.lon, c.level, &px, &py);
    EXPECT_EQ(px, c.px) << c.lat << ", " << c.lon;
    EXPECT_EQ(py, c.py) << c.lat << ", " << c.lon;
  }
  double lat = 0, lon = 0;
  // Pixel (0, 0) is the north-west corner of the map, so the way back gives the latitude limit and
  // not 90.
  pixelXYToLatLong(0, 0, 1, &lat, &lon);
  EXPECT_NEAR(lat, TILE_MAX_LATITUDE, 1e-6);
  EXPECT_NEAR(lon, -180, 1e-9);

  struct Key {
    int tx, ty, level;
    const char* key;
  };
  // Each digit is the x bit plus twice the y bit, highest level first. Tile x = 3 (011), y = 5
  // (101) at level 3 gives 0 + 2, 1 + 0, 1 + 2, that is "213". Leading zeros count, since the
  // length of the key is the level.
  const Key keys[] = {{1, 1, 1, "3"}, {3, 5, 3, "213"}, {0, 0, 2, "00"}, {1, 0, 1, "1"}};
  for (const Key& k : keys) {
    EXPECT_EQ(tileXYToQuadKey(k.tx, k.ty, k.level), k.key);
    int tx = -1, ty = -1, level = -1;
    ASSERT_TRUE(quadKeyToTileXY(k.key, &tx, &ty, &level)) << k.key;
    EXPECT_EQ(tx, k.tx);
    EXPECT_EQ(ty, k.ty);
    EXPECT_EQ(level, k.level);
  }
  int tx = 0, ty = 0, level = 0;
  // In turn: a digit above 3, an empty key, a letter, the character just before '0', and more
  // digits than the deepest level, 23.
  for (const char* bad : {"214", "", "x", "/3", "000000000000000000000000"})
    EXPECT_FALSE(quadKeyToTileXY(bad, &tx, &ty, &level)) << bad;
}

TEST(TileSystem, LevelsForSizesAndResolution) {
  struct Case {
    double metres;
    int level;
  };
  // The answer is the deepest level whose tile is still at least as wide as the size. A level-9
  // tile is 40075016 / 512 = 78271.5 m wide at the equator, so 78271 fits and 78272 needs level 8.
  // Sizes beyond either end stop at levels 1 and 23.
  const Case cases[] = {{50000, 9}, {78271, 9}, {78272, 8}, {39135, 10}, {1e9, 1}, {1, 23}};
  for (const Case& c : cases) EXPECT_EQ(levelForSize(c.metres), c.level) << c.metres;
  EXPECT_NEAR(tileGroundResolution(0, 1), 78271.517, 1e-3);
  EXPECT_NEAR(tileGroundResolution(0, 2), 39135.7585, 1e-4);
  EXPECT_NEAR(tileGroundResolution(0, 23), 0.0187, 1e-4);
  // A pixel covers less ground away from the equator, by the cosine of the latitude; cos 60 = 0.5
  // halves it.
  EXPECT_NEAR(tileGroundResolution(60, 1), 78271.517 / 2, 1e-3);
}

// --- a tile server on the loopback ------------------------------------------------------------

std::string answer(int status, const std::string& type, const std::string& body) {
  std::string a = "HTTP/1.0 " + std::to_string(status) + " X\r\n";
  if (!type.empty()) a += "Content-Type: " + type + "\r\n";
  return a + "\r\n" + body;
}

// The first bytes are those of a PNG signature and the rest is filler, so the body passes for a
// picture by its opening alone and has exactly the size asked for.
std::string pictureBody(size_t size) {
  std::string b = "\x89PNG";
  b.resize(size, 'p');
  return b;
}

// The installation folder, the tile host and the token for the life of the object.
class TileSettings {
 public:
  // The old host and token are copied in the initialiser list, before the body replaces them.
  TileSettings(const std::string& dir, int port) : host_(webMapHost()), token_(webMapToken()) {
    const char* previous = std::getenv("CORVANE_DIR");
    // Copied into a string, because the pointer from getenv may stop being valid once the variable
    // is changed. The separate flag tells a variable that was not set from one that was empty.
    dir_ = previous ? previous : "";
    hadDir_ = previous != nullptr;
    envSet("CORVANE_DIR", dir.c_str());
    utilCleanup();  // the installation folder is read again
    // Port 0 stands for no server: the host is set to an empty text.
    setWebMapHost(port ? ("127.0.0.1:" + std::to_string(port)).c_str() : "");
    setWebMapToken("tok42");
  }
  ~TileSettings() {
    // A variable that did not exist before is removed again and not left behind empty, so later
    // tests see the environment they would have seen without this object.
    if (hadDir_) envSet("CORVANE_DIR", dir_.c_str());
    else envUnset("CORVANE_DIR");
    utilCleanup();
    setWebMapHost(host_.c_str());
    setWebMapToken(token_.c_str());
  }

 private:
  std::string host_, token_, dir_;
  bool hadDir_ = false;
};

TEST(TileDownload, RequestLineAndWhatIsCached) {
  struct Case {
    const char* what;
    std::string reply;
    bool cached;
  };
  // The answer without a tile is known by its exact length of 1033 bytes, so its neighbours 1032
  // and 1034 are both kept. When no type is given, the opening bytes of the body decide whether it
  // is a picture.
  const Case cases[] = {
      {"1033 bytes: the server has no tile", answer(200, "image/jpeg", pictureBody(1033)), false},
      {"1034 bytes under 200", answer(200, "image/jpeg", pictureBody(1034)), true},
      {"1032 bytes, no type, a picture", answer(200, "", pictureBody(1032)), true},
      {"status 404", answer(404, "image/jpeg", pictureBody(1034)), false},
      {"a page, not a picture", answer(200, "text/html", std::string(2000, 'h')), false},
      {"no type and no picture", answer(200, "", std::string(2000, 'h')), false},
      {"no blank line after the header", "HTTP/1.0 200 OK\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder dir;
    const std::string reply = c.reply;
    // The server is made before the settings, because they need its port.
    LoopbackServer server([reply](const std::string&) { return reply; }, 4);
    ASSERT_NE(server.port(), 0);
    TileSettings settings(dir.path(), server.port());
    WebMap layer;
    TileTree tree(&layer);
    const std::string path = tree.tilePath("213", 3);
    // The cache path is built from the server's name, the letter of the style, the level and the
    // key.
    const std::string where = dir.path() + "/Data/Map/Servers/Bing/a/3/213.jpeg";
    EXPECT_EQ(path, c.cached ? where : "");
    EXPECT_EQ(fileExists(where.c_str()), c.cached);
    // No partial file may stay behind, whether the answer was kept or refused.
    EXPECT_FALSE(fileExists((where + ".part").c_str()));
    // Level 23 was not asked for, yet its folder is there: the folders are made ahead of the
    // tiles.
    EXPECT_TRUE(dirExists((dir.path() + "/Data/Map/Servers/Bing/a/23").c_str()));
    const auto requests = server.requests();
    // One request even for the refused answers: a failure is not tried again within the call.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], "GET /tiles/a213.jpeg?g=637&token=tok42 HTTP/1.0\r\nHost: 127.0.0.1:" +
                               std::to_string(server.port()) + "\r\n\r\n");
    if (c.cached) {
      // The stored file is the body alone. Its size is that of the reply less everything up to the
      // blank line and the 4 bytes of that mark.
      EXPECT_EQ(fileSize(where.c_str()), static_cast<long long>(c.reply.size() - c.reply.find("\r\n\r\n") - 4));
      EXPECT_EQ(tree.tilePath("213", 3), where);
      EXPECT_EQ(server.requests().size(), 1u) << "a cached tile is never asked for again";
    }
  }
}

TEST(TileDownload, NoHostCustomServerOrUnwritableCacheGiveNoTile) {
  ScratchFolder dir;
  LoopbackServer server([](const std::string&) { return answer(200, "image/png", pictureBody(1034)); }, 4);
  {
    TileSettings settings(dir.path(), 0);  // no host set
    WebMap layer;
    TileTree tree(&layer);
    TileNode tile;
    // With no host the tile fails and takes the floor picture in place of its own, so there is
    // still something to show for it.
    tree.setupTile(&tile, WCoord(0, 0, 0), 1);
    EXPECT_EQ(tile.failed, 1);
    EXPECT_EQ(tile.picture.name, "root");
    EXPECT_EQ(tile.picture.path, dir.path() + "/Data/Map/Servers/Bing/a_floor.png");
  }
  {
    TileSettings settings(dir.path(), server.port());
    WebMap layer;
    // Style 3 is stored under the letter r, where the untouched style of the other blocks uses a.
    layer.customServer = 1;
    layer.style = 3;
    TileTree tree(&layer);
    EXPECT_EQ(tree.tilePath("0", 1), "");
    EXPECT_EQ(tree.floorPicture(), dir.path() + "/Data/Map/Servers//r_floor.png");
  }
  {
    TileSettings settings(dir.path(), server.port());
    WebMap layer;
    TileTree tree(&layer);
    // The key becomes part of a file path and of the request, so anything but the four digits is
    // turned down before either is made.
    EXPECT_EQ(tree.tilePath("0/../../x", 2), "") << "only digits 0 to 3 make a key";
    // A folder that already has the name of the temporary file makes its creation fail, without
    // any change to access rights.
    ASSERT_TRUE(dirCreate((dir.path() + "/Data/Map/Servers/Bing/a/1/1.jpeg.tmp~").c_str()));
    EXPECT_EQ(tree.tilePath("1", 1), "") << "a file that cannot be created gives no tile";
    EXPECT_FALSE(fileExists((dir.path() + "/Data/Map/Servers/Bing/a/1/1.jpeg").c_str()));
  }
  // The single request is the one for tile "1", whose answer arrived but could not be stored.
  EXPECT_EQ(server.requests().size(), 1u) << "no request without a host or for a custom server";
}

TEST(TileDownload, ClientTakesLongAnswersAndRefusesOversizedOnes) {
  // Declared before the server, whose handler refers to it, so it lives longer than the server
  // does.
  const std::string big(100000, 'b');
  LoopbackServer server([&big](const std::string&) { return big; }, 2);
  std::string got, error;
  TcpLimits limits;
  ASSERT_EQ(tcpExchange("127.0.0.1", server.port(), "GET / HTTP/1.0\r\n\r\n", &got, limits, &error), 1)
      << error;
  // The whole body must arrive although it is far longer than one network packet holds.
  EXPECT_EQ(got, big);
  // The same answer of 100000 bytes is now twice the limit, and the exchange fails as a whole.
  limits.maxBytes = 50000;
  EXPECT_EQ(tcpExchange("127.0.0.1", server.port(), "GET / HTTP/1.0\r\n\r\n", &got, limits, &error), 0);
  EXPECT_EQ(error, "answer larger than the limit");
  // An empty host is reported by its own message and not as a failed connection.
  EXPECT_EQ(tcpExchange("", 80, "x", &got, limits, &error), 0);
  EXPECT_EQ(error, "no host");
}

TEST(TileDownload, SilentServerTimesOut) {
  LoopbackServer server(
      [](const std::string&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        return std::string("late");
      },
      1);
  TcpLimits limits;
  // The server waits 1500 ms, well beyond the 200 ms allowed, so a slow test machine does not
  // change the outcome.
  limits.receiveMs = 200;
  std::string got, error;
  EXPECT_EQ(tcpExchange("127.0.0.1", server.port(), "GET / HTTP/1.0\r\n\r\n", &got, limits, &error), 0);
  EXPECT_EQ(error, "receive timed out");
}

// --- the tree ---------------------------------------------------------------------------------

WCoord flat(double lat, double lon) {
  WCoord c(lat, lon, 0, WC_LLA);
  c.convertTo(WC_XYZ);
  return c;
}

TEST(TileTree, GrowsAroundTheMapAreaOrTakesTheWorld) {
  OptionsScope options;
  ScratchFolder dir;
  TileSettings settings(dir.path(), 0);  // no server: every tile fails, the shapes stay
  // The level-9 tile around (45.2, 6.0), and a box 40 km wide about its centre.
  int px = 0, py = 0;
  // Integer division rounds a pixel down to the corner of its tile: 67720 / 256 * 256 = 67584.
  // Adding 256 gives the opposite corner.
  latLongToPixelXY(45.2, 6.0, 9, &px, &py);
  double north = 0, west = 0, south = 0, east = 0;
  pixelXYToLatLong(px / 256 * 256, py / 256 * 256, 9, &north, &west);
  pixelXYToLatLong(px / 256 * 256 + 256, py / 256 * 256 + 256, 9, &south, &east);
  const double midLat = (north + south) / 2, midLon = (west + east) / 2;
  struct Case {
    const char* what;
    double lat0, lon0, lat1, lon1;
    int rootLevel;
    bool grown;
  };
  // A level-9 tile spans 360 / 512 = 0.70 degrees of longitude, so a box 0.36 wide about its
  // centre fits inside. The second box, 0.4 wide, would fit by size but lies across a tile corner
  // and needs four tiles. The third spans 240 degrees, more than the 180 of a level-1 tile, so the
  // root becomes the world.
  const Case cases[] = {
      {"inside one level-9 tile", midLat - 0.1, midLon - 0.18, midLat + 0.1, midLon + 0.18, 9, false},
      {"astride the equator and the meridian", -0.2, -0.2, 0.2, 0.2, 9, true},
      {"a continent needs level 1: the world", -60, -120, 60, 120, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TerrainRep t;
    t.setBounds(flat(c.lat0, c.lon0), flat(c.lat1, c.lon1));
    t.setSize(800, 600);
    t.updateCentre();
    t.bindLayers(nullptr);
    // The tree is built here from the bounds and size, so they have to be set before.
    t.webMap.show();
    ASSERT_TRUE(t.webMap.tree && t.webMap.tree->root);
    const TileNode* r = t.webMap.tree->root.get();
    EXPECT_EQ(r->level, c.rootLevel);
    EXPECT_EQ(r->hasChildren(), c.grown || c.rootLevel == 0);
    if (c.rootLevel == 0) {
      // The corners are numbered south-west, north-west, north-east, south-east. The world's
      // north-east corner is taken at 89, 179 and not at the pole.
      EXPECT_NEAR(r->corner[2].y, flat(89, 179).y, 1e-6);
      for (const auto& child : r->child) EXPECT_EQ(child->level, 1);
      continue;
    }
    // The root must enclose the area on all four sides, compared at its south-west and north-east
    // corners.
    EXPECT_LT(r->corner[0].x, t.minBound.x);
    EXPECT_LT(r->corner[0].y, t.minBound.y);
    EXPECT_GT(r->corner[2].x, t.maxBound.x);
    EXPECT_GT(r->corner[2].y, t.maxBound.y);
    if (c.grown) {
      // Four distinct level-9 tiles meeting at the origin's corner.
      EXPECT_NEAR(r->child[0]->corner[3].x, r->child[3]->corner[1].x, 1e-6);
      // The south-east corner of the north-west child is the north-west corner of the south-east
      // child, the one point where all four meet.
      EXPECT_NEAR(r->child[0]->corner[3].y, r->child[3]->corner[1].y, 1e-6);
      // The north-east and south-west children must start at different x, which fails if one tile
      // were used twice.
      EXPECT_NE(r->child[1]->corner[0].x, r->child[2]->corner[0].x);
    }
  }
}

TEST(TileTree, SplitRefusedAtTheDeepestLevelAndForFailedTiles) {
  ScratchFolder dir;
  LoopbackServer server([](const std::string&) { return answer(200, "image/png", pictureBody(1034)); }, 16);
  TileSettings settings(dir.path(), server.port());
  WebMap layer;
  TileTree tree(&layer);
  TileNode deep;
  // Level 23 is the deepest, so this tile loads but cannot be split.
  tree.setupTile(&deep, flat(10, 10), 23);
  EXPECT_EQ(deep.failed, 0);
  EXPECT_EQ(tree.split(&deep), 0);
  TileNode tile;
  // The same position one level higher. The requests add up to 5: one for the deep tile, one for
  // this tile and three for its children, since the fourth child is already in the cache.
  tree.setupTile(&tile, flat(10, 10), 22);
  ASSERT_EQ(tree.split(&tile), 1);
  for (const auto& c : tile.child) EXPECT_EQ(c->level, 23);
  // The children are the four quarters: north-west, north-east, south-west, south-east.
  EXPECT_NEAR(tile.child[0]->corner[1].x, tile.corner[1].x, 1e-3);
  EXPECT_NEAR(tile.child[1]->corner[2].y, tile.corner[2].y, 1e-3);
  EXPECT_NEAR(tile.child[3]->corner[3].x, tile.corner[3].x, 1e-3);
  // Marked as failed by hand and not set up, so it makes no request. Splitting it would ask for
  // four more tiles below one that the server does not have.
  TileNode failed;
  failed.failed = 1;
  EXPECT_EQ(tree.split(&failed), 0);
  // The deep tile and the child that holds its position are one tile: fetched once.
  EXPECT_EQ(server.requests().size(), 5u);
}

TEST(TileCache, ClearingRemovesOnlyThisServersStyle) {
  OptionsScope options;
  ScratchFolder dir;
  TileSettings settings(dir.path(), 0);
  const std::string servers = dir.path() + "/Data/Map/Servers/";
  // The first file belongs to the layer's own server and style; the second differs in the style
  // and the third in the server.
  for (const char* f : {"Bing/a/3/213.jpeg", "Bing/r/3/213.jpeg", "Other/a/1/0.jpeg"}) {
    const std::string p = servers + f;
    dirCreate(p.substr(0, p.rfind('/')).c_str());
    putWholeFile(p, "x");
  }
  TerrainRep t;
  t.bindLayers(nullptr);
  EXPECT_EQ(t.webMap.clearCache(), 1);
  EXPECT_FALSE(fileExists((servers + "Bing/a/3/213.jpeg").c_str()));
  // The files go but the folder stays.
  EXPECT_TRUE(dirExists((servers + "Bing/a").c_str()));
  EXPECT_TRUE(fileExists((servers + "Bing/r/3/213.jpeg").c_str()));
  EXPECT_TRUE(fileExists((servers + "Other/a/1/0.jpeg").c_str()));
}

// --- the settings record ----------------------------------------------------------------------

TEST(WebMapRecord, LinesByBodyVersion) {
  // shown 0, option3 7, minTile 300; server 1 style 2; heights 1 alpha 0.5; token; prune 1 world 1.
  const std::string all =
      "12\n0\t7\t300\t142\n1\t2\n1\t0.500000\nabc\n1\t1\n1.0\t2.0\t0.0\n0\t24\t78\n0.0\n"
      "3.0\t4.0\t0.0\n0\t24\t78\n0.0\nEND\n";
  struct Case {
    int version;
    int customServer, style, terrainAlt, prune, world;
    const char* text;
  };
  // Later versions add lines to the record. 462 brings the server and style; 464 the heights with
  // their alpha, the token and the prune flag; 565 puts the world flag on the prune line. A
  // version without a field must leave it at 0, and 564 still reads as 464 does.
  const Case cases[] = {
      {461, 0, 0, 0, 0, 0, "12\n0\t7\t300\t142\n1.0\t2.0\t0.0\n0\t24\t78\n0.0\n3.0\t4.0\t0.0\n0\t24\t78\n0.0\nEND\n"},
      {462, 1, 2, 0, 0, 0, "12\n0\t7\t300\t142\n1\t2\n1.0\t2.0\t0.0\n0\t24\t78\n0.0\n3.0\t4.0\t0.0\n0\t24\t78\n0.0\nEND\n"},
      {464, 1, 2, 1, 1, 0, "12\n0\t7\t300\t142\n1\t2\n1\t0.5\nabc\n1\n1.0\t2.0\t0.0\n0\t24\t78\n0.0\n3.0\t4.0\t0.0\n0\t24\t78\n0.0\nEND\n"},
      {564, 1, 2, 1, 1, 0, "12\n0\t7\t300\t142\n1\t2\n1\t0.5\nabc\n1\n1.0\t2.0\t0.0\n0\t24\t78\n0.0\n3.0\t4.0\t0.0\n0\t24\t78\n0.0\nEND\n"},
      {565, 1, 2, 1, 1, 1, all.c_str()},
  };
  // Records from version 464 on carry a token, and the token is global. It is kept here and put
  // back after the loop.
  const std::string token = webMapToken();
  ScratchFolder dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    const std::string p = dir.file("r.txt");
    putWholeFile(p, c.text);
    FILE* f = std::fopen(p.c_str(), "r");
    ASSERT_TRUE(f);
    WebMap m;
    MapIn in(f, "test");
    ASSERT_EQ(m.readRecord(in, c.version), 1);
    EXPECT_EQ(m.customServer, c.customServer);
    EXPECT_EQ(m.style, c.style);
    EXPECT_EQ(m.terrainAlt, c.terrainAlt);
    EXPECT_EQ(m.prune, c.prune);
    EXPECT_EQ(m.world, c.world);
    EXPECT_EQ(m.minTile, 300);
    // The upper bound is the last block of the record, so a line skipped or read twice on the way
    // would show here.
    EXPECT_DOUBLE_EQ(m.maxBound.y, 4.0);
    // The next line of the file must be END. Reading one line too few or too many would put
    // everything that follows the record in a larger file out of step.
    char rest[16] = "";
    EXPECT_TRUE(std::fgets(rest, sizeof rest, f));
    EXPECT_STREQ(rest, "END\n") << "the record ends where it should";
    std::fclose(f);
  }
  setWebMapToken(token.c_str());
}

TEST(WebMapRecord, WmapFileSavedReadAndSavedAgainIdentical) {
  ScratchFolder dir;
  WebMap m;
  m.minTile = 256;
  m.style = 1;
  m.prune = 1;
  m.alpha = 0.25f;
  m.minBound = WCoord(10, 20, 0);
  m.maxBound = WCoord(30, 40, 0);
  // The name is given without its ending, and saving adds ".wmap". The later save with the ending
  // already there must not add it twice.
  ASSERT_EQ(m.save(dir.file("tiles").c_str()), 1);
  const std::string first = wholeFile(dir.file("tiles.wmap"));
  EXPECT_EQ(first.find("tok"), std::string::npos) << "a token not read from a file stays out";
  WebMap n;
  ASSERT_EQ(n.load(dir.file("tiles.wmap").c_str()), 1);
  EXPECT_EQ(n.minTile, 256);
  EXPECT_EQ(n.style, 1);
  EXPECT_FLOAT_EQ(n.alpha, 0.25f);
  ASSERT_EQ(n.save(dir.file("again.wmap").c_str()), 1);
  // Comparing the whole text also covers fields that the test does not look at one by one:
  // whatever is lost or rounded in loading would change the second file.
  EXPECT_EQ(wholeFile(dir.file("again.wmap")), first);
  EXPECT_EQ(n.load(dir.file("missing.wmap").c_str()), 0);
  putWholeFile(dir.file("short.wmap"), "12\n1\t0\n");
  // A value that the file does not hold, set beforehand, so a record applied line by line and then
  // given up would be noticed.
  n.minTile = 99;
  EXPECT_EQ(n.load(dir.file("short.wmap").c_str()), 0);
  EXPECT_EQ(n.minTile, 99) << "a record cut short changes nothing";
  EXPECT_EQ(m.save((dir.path() + "/no/such/folder/x").c_str()), 0);
}

// --- drawing ----------------------------------------------------------------------------------

// A map area of w x h pixels over the flat box around (lat, lon) at 100 m a pixel, with a
// drawing context whose window has the same size, and the tile layer shown.
struct TileView {
  TerrainRep t;
  OpenGlLib context{"tile test"};
  TileView(double lat, double lon, int w, int h) {
    const WCoord c = flat(lat, lon);
    // 50 m for each pixel on both sides of the centre: a window 800 wide gets a box 80000 m wide.
    // A larger window therefore sees more ground at the same zoom.
    placeFlat(&t, c.x - 50.0 * w, c.y - 50.0 * h, c.x + 50.0 * w, c.y + 50.0 * h, w, h);
    context.viewport[2] = w;
    context.viewport[3] = h;
    context.window.setDimensions(w, h);
    context.window.zoom = -1;
    // Binding comes before showing, so the tree is built and projected with the context already in
    // place.
    t.bindLayers(&context);
    t.webMap.show();
  }
};

TEST(WebMapDraw, ServedTileShowsItsColourAndOnlyVisibleTilesAreDrawn) {
  REQUIRE_OFFSCREEN_GL();
  OptionsScope options;
  ScratchFolder dir;
  // The server answers with the JPEG it is asked for; the cached file must read as one.
  const std::string red = wholeFile(fixturePath("web/red_tile.jpeg"));
  ASSERT_GT(red.size(), 8u);
  LoopbackServer server([&red](const std::string&) { return answer(200, "image/jpeg", red); }, 400);
  TileSettings settings(dir.path(), server.port());
  TileView v(45.2, 6.3, kTestSurfaceSize, kTestSurfaceSize);
  ASSERT_TRUE(v.t.webMap.tree);
  // Counted from the tree before drawing. The draw call must then report the same number: no
  // marked tile left out and no unmarked one drawn.
  const int marked = TileTree::countDrawn(v.t.webMap.tree->root.get());
  EXPECT_GT(marked, 0);
  resetPixelView();
  EXPECT_EQ(webMapDraw(&v.context, &v.t.webMap, 0), marked);
  const Rgba c = readPixel(kTestSurfaceSize / 2, kTestSurfaceSize / 2);
  // JPEG is lossy, so the red channel is given a little room.
  EXPECT_GE(c.r, 250);
  EXPECT_EQ(c.g, 0);
  EXPECT_EQ(c.b, 0);
  EXPECT_EQ(webMapDraw(&v.context, &v.t.webMap, 21), 0) << "a forget call draws nothing";
  // Hiding by the flag stops the drawing but keeps the tree, while hide() below also frees it.
  v.t.webMap.hidden = 1;
  EXPECT_EQ(webMapDraw(&v.context, &v.t.webMap, 0), 0);
  v.t.webMap.hide();
  EXPECT_FALSE(v.t.webMap.tree);
}

// The first tile marked for drawing whose screen box lies wholly in the window.
const TileNode* wholeTileOnScreen(const TileNode* tile, int size) {
  if (!tile) return nullptr;
  if (tile->draw) {
    const float x0 = tile->screen[0].x, y0 = tile->screen[0].y;
    const float x1 = tile->screen[2].x, y1 = tile->screen[2].y;
    // Corner 0 is the lower left and corner 2 the upper right on screen. Tiles of 8 pixels or less
    // are passed over, since samples taken inside them would lie too near the edges.
    if (x0 >= 0 && y0 >= 0 && x1 < size && y1 < size && x1 - x0 > 8 && y1 - y0 > 8) return tile;
  }
  for (const auto& c : tile->child)
    if (const TileNode* found = wholeTileOnScreen(c.get(), size)) return found;
  return nullptr;
}

TEST(WebMapDraw, ATileStandsNorthUp) {
  REQUIRE_OFFSCREEN_GL();
  OptionsScope options;
  ScratchFolder dir;
  const std::string halves = upperRedBmp();
  LoopbackServer server([&halves](const std::string&) { return answer(200, "image/bmp", halves); },
                        400);
  TileSettings settings(dir.path(), server.port());
  TileView v(45.2, 6.3, kTestSurfaceSize, kTestSurfaceSize);
  ASSERT_TRUE(v.t.webMap.tree);
  // The tree was already projected when it was shown, so the new tile size has no effect until the
  // projection is run again on the next line.
  v.t.webMap.minTile = 60;  // tiles smaller than the window
  v.t.webMap.project(v.t.scale, 1116);
  resetPixelView();
  ASSERT_GT(webMapDraw(&v.context, &v.t.webMap, 0), 0);
  const TileNode* tile = wholeTileOnScreen(v.t.webMap.tree->root.get(), kTestSurfaceSize);
  ASSERT_TRUE(tile) << "no drawn tile lies wholly in the window";
  const float x = (tile->screen[0].x + tile->screen[2].x) / 2;
  // One sample at a fifth and one at four fifths of the height keep clear of the line between the
  // colours. For a tile from y = 100 to 200 they are read at 120 and 180.
  const float south = tile->screen[0].y + (tile->screen[1].y - tile->screen[0].y) * 0.2f;
  const float north = tile->screen[0].y + (tile->screen[1].y - tile->screen[0].y) * 0.8f;
  const Rgba n = readPixel(int(x), int(north)), s = readPixel(int(x), int(south));
  // The bitmap is not compressed with loss, so the colours must match exactly. As vectors, a
  // failure prints all three channels.
  EXPECT_EQ((std::vector<int>{n.r, n.g, n.b}), (std::vector<int>{255, 0, 0})) << "the picture's top";
  EXPECT_EQ((std::vector<int>{s.r, s.g, s.b}), (std::vector<int>{0, 0, 255}))
      << "the picture's bottom";
}

// A tile's texture goes with its tile, and only from the context that made it: freeing the
// tree while another context is current leaves that context's textures alone.
TEST(WebMapDraw, FreedTilesDeleteTheirTexturesOnlyInTheirOwnContext) {
  REQUIRE_OFFSCREEN_GL();
  OptionsScope options;
  ScratchFolder dir;
  const std::string halves = upperRedBmp();
  LoopbackServer server([&halves](const std::string&) { return answer(200, "image/bmp", halves); },
                        400);
  TileSettings settings(dir.path(), server.port());
  std::vector<GLuint> made;
  {
    TileView v(45.2, 6.3, kTestSurfaceSize, kTestSurfaceSize);
    ASSERT_TRUE(v.t.webMap.tree);
    resetPixelView();
    ASSERT_GT(webMapDraw(&v.context, &v.t.webMap, 0), 0);
    // Walks the tree with its own stack and gathers the names of the textures; 0 means that the
    // tile has none, as for tiles that were not drawn.
    std::vector<const TileNode*> stack{v.t.webMap.tree->root.get()};
    while (!stack.empty()) {
      const TileNode* n = stack.back();
      stack.pop_back();
      if (n->picture.texture) made.push_back(GLuint(int32_t(n->picture.texture)));
      for (const auto& c : n->child)
        if (c) stack.push_back(c.get());
    }
    ASSERT_FALSE(made.empty());
    for (GLuint id : made) EXPECT_TRUE(glIsTexture(id));

    // Another context, holding textures under the same names, is current when the tree goes.
    GlContext* other = surfaceCreateContext(offscreenSurface());
    ASSERT_TRUE(other);
    ASSERT_EQ(surfaceMakeCurrent(offscreenSurface(), other), 1);
    // Names are counted separately in each context and are usually given out from 1 upwards.
    // Making as many as the highest name should cover every name in use by the tiles.
    const GLuint highest = *std::max_element(made.begin(), made.end());
    std::vector<GLuint> theirs(highest);
    glGenTextures(GLsizei(highest), theirs.data());
    // A generated name becomes a texture at its first binding; without this, glIsTexture would
    // answer false for all of them.
    for (GLuint id : theirs) glBindTexture(GL_TEXTURE_2D, id);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Frees the tiles while the other context is current. A plain delete by name here would hit
    // that context's textures.
    v.t.webMap.hide();
    for (GLuint id : made) EXPECT_TRUE(glIsTexture(id)) << "the other context's texture " << id;
    surfaceDeleteContext(other);
    std::string why;
    // Makes the first context current again. The names must still be textures there, which shows
    // that no delete was carried over.
    ASSERT_TRUE(useOffscreenGl(&why)) << why;
    for (GLuint id : made) EXPECT_TRUE(glIsTexture(id)) << "not deleted from elsewhere";
    // Shown again in its own context: the new tiles' textures go with the layer.
    v.t.webMap.show();
    resetPixelView();
    ASSERT_GT(webMapDraw(&v.context, &v.t.webMap, 0), 0);
    // The old names belong to tiles that are gone and whose textures were left in place, so they
    // must not be mixed with the new ones.
    made.clear();
    stack.assign(1, v.t.webMap.tree->root.get());
    while (!stack.empty()) {
      const TileNode* n = stack.back();
      stack.pop_back();
      if (n->picture.texture) made.push_back(GLuint(int32_t(n->picture.texture)));
      for (const auto& c : n->child)
        if (c) stack.push_back(c.get());
    }
    ASSERT_FALSE(made.empty());
  }
  // The view went out of scope with its own context current, the one condition under which the
  // textures are deleted.
  for (GLuint id : made) EXPECT_FALSE(glIsTexture(id)) << "deleted with its map area";
}

// Counts come from the tree alone and nothing is drawn, so this test needs no offscreen surface.
TEST(WebMapDraw, TilesDrawnGrowWithTheWindowAtOneZoom) {
  OptionsScope options;
  ScratchFolder dir;
  LoopbackServer server([](const std::string&) { return answer(200, "image/png", pictureBody(1100)); }, 2000);
  TileSettings settings(dir.path(), server.port());
  int drawn[2] = {0, 0}, held[2] = {0, 0};
  float zoom[2] = {0, 0};
  // The second window is twice as wide and twice as high, four times the area.
  const int sizes[2][2] = {{800, 600}, {1600, 1200}};
  for (int i = 0; i < 2; i++) {
    TileView v(45.2, 6.3, sizes[i][0], sizes[i][1]);
    ASSERT_TRUE(v.t.webMap.tree);
    zoom[i] = v.t.pixelsPerMetreAt(v.t.origin);
    drawn[i] = TileTree::countDrawn(v.t.webMap.tree->root.get());
    held[i] = TileTree::countTiles(v.t.webMap.tree->root.get());
  }
  // The counts can be compared only if both views have one zoom; otherwise the tiles would also
  // differ in level.
  EXPECT_NEAR(zoom[1], zoom[0], 1e-6) << "one zoom for both windows";
  RecordProperty("tiles_drawn_800x600", drawn[0]);
  RecordProperty("tiles_drawn_1600x1200", drawn[1]);
  std::printf("tiles drawn: 800x600 %d (of %d held), 1600x1200 %d (of %d held)\n", drawn[0],
              held[0], drawn[1], held[1]);
  EXPECT_GT(drawn[0], 0);
  EXPECT_GT(drawn[1], drawn[0]);
  // Four times the area allows four times the tiles, and the 8 extra leave room for tiles cut by
  // the window's edges.
  EXPECT_LE(drawn[1], 4 * drawn[0] + 8) << "proportional to the window's area";
}

}  // namespace
