#include "tools/terrain_snr/terrain_snr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <osg/Geode>
#include <osg/Geometry>
#include <osg/MatrixTransform>
#include <osgDB/WriteFile>
#include <sys/wait.h>

#include "tools/tool_common/tests/support/tool_test_files.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Where the program places the tiles' local origin (UTM 24 N).
const osg::Vec3d kOrigin(400056.22, 4379849, 0);
const SnrPoint kA{39.66253, -40.00378, 37.3};
const SnrPoint kB{39.64049, -40.03504, 235.7};

TEST(SnrModel, HandComputedNumbers) {
  EXPECT_NEAR(snrStepHeight(100), 9.1364, 1e-4);
  EXPECT_NEAR(snrStepHeight(10), 83.469, 1e-3);
  const struct {
    double band;
    float step;
  } bands[] = {{0, 100}, {49, 11.836735f}, {60, 9.827273f}, {600, 0.5}, {2000, 0.5}};
  for (const auto& b : bands) EXPECT_NEAR(snrStepHeight(b.band), b.step, 1e-4) << b.band;

  const SnrObstruction o = snrObstruction(10, 1000, 0.5f, 100, 40);
  EXPECT_NEAR(o.k, 0.4545, 1e-4);
  EXPECT_NEAR(o.theta, 2.5194, 1e-4);
  EXPECT_NEAR(o.j, 0.97901, 1e-5);
  EXPECT_NEAR(o.step, 4.568, 1e-3);
  // J is held within 0.25 and 1; the restart at least 0.5 m up.
  EXPECT_NEAR(snrObstruction(1e6f, 1, 1, 100, 40).j, 0.25f, 1e-6);
  EXPECT_FLOAT_EQ(snrObstruction(0, 1000, 0.5f, 100, 40).j, 1.0f);
  EXPECT_FLOAT_EQ(snrObstruction(0, 1000, 0.01f, 100, 40).step, 0.5f);

  EXPECT_NEAR(snrLevel0(1), 32.14, 5e-3);
  // No terrain: the path is clear and the level 0.
  TerrainSnr bare;
  const SnrStation e{kA.a * kPi / 180, kA.b * kPi / 180, 30, 100, 1};
  const SnrStation r{kB.a * kPi / 180, kB.b * kPi / 180, 200, 0, 0};
  EXPECT_DOUBLE_EQ(snrSignalLevel(bare, e, r), 0.0);
}

TEST(SnrModel, GreatCircleDistance) {
  EXPECT_NEAR(greatCircleDistance(0, 0, 0, 1), 6371000 * kPi / 180, 1e-6);
  // The law of cosines loses its precision at short range (a tenth of a metre).
  EXPECT_NEAR(greatCircleDistance(10, 20, 10, 20), 0, 0.2);
  EXPECT_NEAR(greatCircleDistance(10, 20, 10.001, 20), 6371000 * kPi / 180 * 0.001, 0.2);
  EXPECT_NEAR(greatCircleDistance(90, 0, -90, 0), 6371000 * kPi, 1e-3);
}

TEST(SnrModel, TileNamesInLexicalOrder) {
  const std::vector<std::string>& names = snrTileNames();
  ASSERT_EQ(names.size(), 130u);
  EXPECT_EQ(names.front(), "0_0x0_0_0x0.osg");
  EXPECT_EQ(names[1], "0_0x1_0_0x0.osg");
  EXPECT_EQ(names[10], "0_10x0_0_0x0.osg");
  EXPECT_EQ(names[40], "0_1x0_0_0x0.osg");
  EXPECT_EQ(names.back(), "0_9x9_0_0x0.osg");
  for (const std::string& n : names) EXPECT_LT(n.size(), 20u) << n;
}

TEST(SnrUtm, BothWaysAgainstGdal) {
  ASSERT_EQ(std::system("command -v gdaltransform >/dev/null 2>&1"), 0)
      << "gdaltransform (gdal-bin) is missing: scripts/install-deps installs it";
  const struct {
    double lat, lon;
    int zone;
  } cases[] = {{39.66253, -40.00378, 24}, {60, 5, 32},   {72.5, 8.5, 31}, {75, 20, 33},
               {80, 30, 35},              {83.5, 41, 37}, {-33.9, 18.4, 34}, {57, 2.5, 31}};
  for (const auto& c : cases) {
    double e = 0, n = 0;
    EXPECT_EQ(utmForward(c.lat, c.lon, &e, &n), c.zone) << c.lat << " " << c.lon;
    const std::string epsg = std::to_string(c.lat < 0 ? 32700 + c.zone : 32600 + c.zone);
    char in[128];
    std::snprintf(in, sizeof in, "%.12f %.12f", c.lon, c.lat);
    std::istringstream fwd(commandOutput("echo '" + std::string(in) +
                                         "' | gdaltransform -output_xy -s_srs '+proj=longlat "
                                         "+datum=WGS84' -t_srs EPSG:" + epsg));
    double ge = 0, gn = 0;
    ASSERT_TRUE(fwd >> ge >> gn) << epsg;
    EXPECT_NEAR(e, ge, 1e-3) << c.lat << " " << c.lon;
    EXPECT_NEAR(n, gn, 1e-3) << c.lat << " " << c.lon;
    // Back from GDAL's easting and northing, compared on the ground (metres).
    double lat = 0, lon = 0;
    utmInverse(c.zone, c.lat < 0 ? 'S' : 'N', ge, gn, &lat, &lon);
    const double dn = (lat - c.lat) * 111320.0;
    const double de = (lon - c.lon) * 111320.0 * std::cos(c.lat * kPi / 180);
    EXPECT_LT(std::hypot(dn, de), 1e-3) << c.lat << " " << c.lon;
  }
}

// A quad of four local corners, counter-clockwise.
osg::ref_ptr<osg::Geometry> quad(const osg::Vec3& a, const osg::Vec3& b, const osg::Vec3& c,
                                 const osg::Vec3& d) {
  osg::ref_ptr<osg::Geometry> g = new osg::Geometry;
  osg::ref_ptr<osg::Vec3Array> v = new osg::Vec3Array;
  v->push_back(a);
  v->push_back(b);
  v->push_back(c);
  v->push_back(d);
  g->setVertexArray(v.get());
  g->addPrimitiveSet(new osg::DrawArrays(GL_QUADS, 0, 4));
  return g;
}

// The path's ends in the tiles' local frame.
struct Path {
  osg::Vec3 a, b, u, v;  // ends, unit along, unit across
  Path() {
    double e = 0, n = 0;
    utmForward(kA.a, kA.b, &e, &n);
    a = osg::Vec3(e - kOrigin.x(), n - kOrigin.y(), kA.alt);
    utmForward(kB.a, kB.b, &e, &n);
    b = osg::Vec3(e - kOrigin.x(), n - kOrigin.y(), kB.alt);
    u = osg::Vec3(b.x() - a.x(), b.y() - a.y(), 0);
    u.normalize();
    v = osg::Vec3(-u.y(), u.x(), 0);
  }
  // The ground point at fraction f of the way, lifted to z.
  osg::Vec3 at(double f, float z) const {
    osg::Vec3 p = a + (b - a) * f;
    p.z() = z;
    return p;
  }
};

osg::ref_ptr<osg::Geode> ground(const Path& p, float z) {
  osg::ref_ptr<osg::Geode> g = new osg::Geode;
  const osg::Vec3 c = p.at(0.5, z);
  const float s = 5000;
  g->addDrawable(quad(c + osg::Vec3(-s, -s, 0), c + osg::Vec3(s, -s, 0), c + osg::Vec3(s, s, 0),
                      c + osg::Vec3(-s, s, 0)));
  return g;
}

// A horizontal plate at height z across the path from fraction f0 to f1.
osg::ref_ptr<osg::Geode> plate(const Path& p, double f0, double f1, float z) {
  osg::ref_ptr<osg::Geode> g = new osg::Geode;
  const osg::Vec3 w = p.v * 300;
  g->addDrawable(quad(p.at(f0, z) - w, p.at(f1, z) - w, p.at(f1, z) + w, p.at(f0, z) + w));
  return g;
}

// A ridge across the path: its crest at fraction 0.5, height top, feet at 0.3 and 0.7.
osg::ref_ptr<osg::Geode> ridge(const Path& p, float top) {
  osg::ref_ptr<osg::Geode> g = new osg::Geode;
  const osg::Vec3 w = p.v * 300;
  g->addDrawable(quad(p.at(0.3, 0) - w, p.at(0.5, top) - w, p.at(0.5, top) + w, p.at(0.3, 0) + w));
  g->addDrawable(quad(p.at(0.5, top) - w, p.at(0.7, 0) - w, p.at(0.7, 0) + w, p.at(0.5, top) + w));
  return g;
}

TerrainSnr placedModel(const std::vector<osg::ref_ptr<osg::Geode>>& tiles) {
  TerrainSnr m;
  osg::ref_ptr<osg::MatrixTransform> t = new osg::MatrixTransform;
  for (const auto& tile : tiles) t->addChild(tile.get());
  t->setMatrix(osg::Matrixd::translate(kOrigin));
  m.root = new osg::Group;
  m.root->addChild(t.get());
  return m;
}

// The slab's factor by hand: the path from A to B meets the plate at height z where its
// altitude reaches z; below lies the ground at 0.
double slabFactor(const Path& p, float z) {
  const double f = (z - kA.alt) / (kB.alt - kA.alt);
  const osg::Vec3 h = p.at(f, z);
  double lat = 0, lon = 0;
  utmInverse(24, 'N', h.x() + kOrigin.x(), h.y() + kOrigin.y(), &lat, &lon);
  const double d1 = greatCircleDistance(kA.a, kA.b, lat, lon);
  const double r = std::sqrt(d1) / std::sqrt(greatCircleDistance(kA.a, kA.b, kB.a, kB.b));
  const double k = (0.9 * 40 + 9) / 99;
  const double theta = std::atan(z / (k * r) / d1) * 180 / kPi;
  return (90 - 0.75 * theta) / 90;
}

TEST(SnrAttenuation, FlatRidgeAndSlab) {
  const Path p;
  // Flat ground under the path: clear, factor 1.
  std::vector<SnrHit> trace;
  EXPECT_DOUBLE_EQ(placedModel({ground(p, 0)}).attenuation(kA, kA, kB, 100, 40, 1, &trace), 1.0);
  EXPECT_TRUE(trace.empty());

  // A ridge: each hit lies on the surface the vertical probe finds, so the factor stays and
  // the path restarts at least 0.5 m above the hit until it clears the crest.
  const TerrainSnr ridged = placedModel({ridge(p, 180)});
  EXPECT_NEAR(ridged.attenuation(kA, kA, kB, 100, 40, 1, &trace), 1.0, 1e-5);
  ASSERT_GE(trace.size(), 2u);
  for (const SnrHit& h : trace) {
    EXPECT_LT(h.dz, 1e-2);
    EXPECT_GE(h.restartAlt, h.hit.z() + 0.5 - 1e-2);
  }

  // A plate at 90 m over the ground, crossed once: its factor by hand.
  trace.clear();
  const double f = placedModel({ground(p, 0), plate(p, 0.2, 0.35, 90)})
                       .attenuation(kA, kA, kB, 100, 40, 1, &trace);
  ASSERT_EQ(trace.size(), 1u);
  EXPECT_NEAR(trace[0].hit.z(), 90, 1e-3);
  EXPECT_NEAR(trace[0].ground.z(), 0, 1e-3);
  EXPECT_NEAR(f, slabFactor(p, 90), 1e-4);
  EXPECT_LT(f, 0.95);
}

// Whole runs of the program on tile sets laid under scratch install folders.
TEST(SnrProgram, TileSetsUnderTheInstall) {
  if (!std::getenv("DISPLAY")) GTEST_FAIL() << "no DISPLAY: the program needs a window";
  char tmpl[] = "/tmp/terrain_snr_XXXXXX";
  const std::string dir = mkdtemp(tmpl);
  const Path p;
  const auto lay = [&](const std::string& name,
                       const std::vector<std::pair<const char*, osg::ref_ptr<osg::Geode>>>& t) {
    const std::string folder = dir + "/" + name + "/Runtime/OSG/Terrains/tiraval/Tiles";
    EXPECT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
    for (const auto& tile : t)
      EXPECT_TRUE(osgDB::writeNodeFile(*tile.second, folder + "/" + tile.first)) << tile.first;
  };
  lay("flat", {{"0_0x0_0_0x0.osg", ground(p, 0)}});
  lay("slab", {{"0_0x0_0_0x0.osg", ground(p, 0)}, {"0_12x9_0_0x0.osg", plate(p, 0.2, 0.35, 90)}});
  lay("empty", {});
  const std::string bin = std::string(std::getenv("CRV_BIN_DIR")) + "/terrain_snr";
  std::string cmd;
  for (const char* run : {"flat", "slab", "empty"})
    cmd += "(CORVANE_DIR='" + dir + "/" + run + "' '" + bin + "' > '" + dir + "/" + run +
           ".log' 2>&1; echo $? > '" + dir + "/" + run + ".rc') & sleep 0.2; ";  // not all at once on the display
  cmd += "(env -u CORVANE_DIR '" + bin + "' > '" + dir + "/unset.log' 2>&1; echo $? > '" + dir +
         "/unset.rc') & sleep 0.2; ";
  // No window: a display that no server answers (with none named, X would try :0).
  cmd += "(env DISPLAY=:4095 CORVANE_DIR='" + dir + "/flat' '" + bin + "' > '" + dir +
         "/nowin.log' 2>&1; echo $? > '" + dir + "/nowin.rc') & wait";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const auto rc = [&](const char* run) { return std::atoi(readFile(dir + "/" + run + ".rc").c_str()); };
  const auto log = [&](const char* run) { return readFile(dir + "/" + run + ".log"); };

  EXPECT_EQ(rc("flat"), 0) << log("flat");
  EXPECT_NE(log("flat").find("snr1 1.000000 should = 0.99915!\n"), std::string::npos) << log("flat");
  for (const char* said : {"Loading the database...\n", "/Runtime/OSG/Terrains/tiraval/Tiles/0_0x0_0_0x0.osg\n",
                           "/Tiles/0_9x9_0_0x0.osg\n", "Terrain is ", "Wait for 10 seconds...\n",
                           "10 ...\n", "\nCleaning memory..."})
    EXPECT_NE(log("flat").find(said), std::string::npos) << said;

  EXPECT_EQ(rc("slab"), 0) << log("slab");
  const std::string slab = log("slab");
  const size_t at = slab.find("snr1 ");
  ASSERT_NE(at, std::string::npos) << slab;
  EXPECT_NEAR(std::atof(slab.c_str() + at + 5), slabFactor(p, 90), 1e-4) << slab;

  EXPECT_EQ(rc("empty"), 1) << log("empty");
  EXPECT_NE(log("empty").find("no terrain tile could be read in " + dir +
                              "/empty/Runtime/OSG/Terrains/tiraval/Tiles"),
            std::string::npos)
      << log("empty");
  EXPECT_EQ(log("empty").find("snr1"), std::string::npos);
  EXPECT_EQ(rc("unset"), 2) << log("unset");
  EXPECT_NE(log("unset").find("CORVANE_DIR is not set"), std::string::npos);
  EXPECT_EQ(rc("nowin"), 1) << log("nowin");
  EXPECT_NE(log("nowin").find("Error: unable to create graphics window."), std::string::npos)
      << log("nowin");
  EXPECT_EQ(log("nowin").find("Loading"), std::string::npos);
  std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
