#include "tools/terrain_info/terrain_info.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <osg/Geode>
#include <osg/Geometry>
#include <osgDB/WriteFile>

#include "tools/terrain_viewer/tests/terrain_test_support.h"

namespace {

bool fileExists(const std::string& path) { return std::ifstream(path).good(); }

// The number after "key": in a JSON text without blanks; NaN when absent.
double jsonNumber(const std::string& json, const std::string& key, int index = 0) {
  size_t at = json.find("\"" + key + "\":");
  if (at == std::string::npos) return std::nan("");
  at += key.size() + 3;
  if (json[at] == '[') at++;
  for (int i = 0; i < index; i++) at = json.find(',', at) + 1;
  return std::strtod(json.c_str() + at, nullptr);
}

// A post's height on the DTED tile of the runs: two heights, so that the box's height is 1 m
// against its 1 x 1 degree.
int tilePost(int c, int r) { return 120 + (c + r) % 2; }

// A flat quad at height 10 from (70, 160) to (130, 240): its bounding sphere has the centre
// (100, 200, 10) and the radius 50.
osg::ref_ptr<osg::Geode> scene() {
  osg::ref_ptr<osg::Geode> g = new osg::Geode;
  osg::ref_ptr<osg::Geometry> q = new osg::Geometry;
  osg::ref_ptr<osg::Vec3Array> v = new osg::Vec3Array;
  v->push_back(osg::Vec3(70, 160, 10));
  v->push_back(osg::Vec3(130, 160, 10));
  v->push_back(osg::Vec3(130, 240, 10));
  v->push_back(osg::Vec3(70, 240, 10));
  q->setVertexArray(v.get());
  q->addPrimitiveSet(new osg::DrawArrays(GL_QUADS, 0, 4));
  g->addDrawable(q.get());
  return g;
}

const char* kExtent =
    "Bottom-Left: 50.000000\t150.000000\t-40.000000\n"
    "Center:      100.000000\t200.000000\t10.000000\n"
    "Top-Right:   150.000000\t250.000000\t60.000000\n";

TEST(TerrainInfo, ExtentLines) {
  MeasuredBox box;
  const osg::BoundingSphere sphere(osg::Vec3(100, 200, 10), 50);
  box.widen(sphere);
  EXPECT_EQ(terrainInfoText(box, sphere), kExtent);
  // An empty scene leaves the box empty.
  MeasuredBox empty;
  empty.widen(osg::BoundingSphere());
  EXPECT_EQ(terrainInfoText(empty, osg::BoundingSphere()).substr(0, 13), "Bottom-Left: ");
  EXPECT_NE(terrainInfoText(empty, osg::BoundingSphere()).find("340282346638528859811704183484516925440.000000"),
            std::string::npos);
}

// Whole runs, all at once, each in an install folder of its own.
TEST(TerrainInfo, Runs) {
  if (!std::getenv("DISPLAY")) GTEST_FAIL() << "no DISPLAY: the program needs a window";
  char tmpl[] = "/tmp/terrain_info_XXXXXX";
  const std::string dir = mkdtemp(tmpl);
  const std::string terrain = dir + "/scene.osgt";
  ASSERT_TRUE(osgDB::writeNodeFile(*scene(), terrain));
  ASSERT_EQ(std::system(("mkdir -p '" + dir + "/nimbrel/Data/Terrains/Island'").c_str()), 0);
  ASSERT_TRUE(osgDB::writeNodeFile(*scene(), dir + "/nimbrel/Data/Terrains/Island/master.ive"));
  std::ofstream(dir + "/broken.osgt") << "not a scene";
  const std::string dted = dir + "/n45.dt0";
  makeGdalTile(dted, "DTED", 6, 45, 121, tilePost);
  const std::string bin = std::string(std::getenv("CRV_BIN_DIR")) + "/terrain_info";
  struct Run {
    const char* name;
    std::string env, args;
    int status;
    const char* said;
    bool written;
  };
  const std::vector<Run> runs = {
      {"plain", "", "/osg '" + terrain + "'", 0, "Wait for 10 seconds...\n", true},
      {"dted", "", "/osg '" + dted + "'", 0, "Wait for 10 seconds...\n", true},
      {"twice", "", "/osg '" + dir + "/none.osgt' /osg '" + terrain + "'", 0, "Loading the database...\n", true},
      {"nimbrel", "NIMBREL_DIR='" + dir + "/nimbrel'", "", 0, "Loading the database...\n", true},
      {"no nimbrel", "env -u NIMBREL_DIR", "", 255, "NIMBREL_DIR is not set", false},
      {"unreadable", "", "/osg '" + dir + "/broken.osgt'", 255, "cannot read the terrain", false},
      {"no value", "", "/osg", 2, "usage: terrain_info", false},
      // A display that no server answers (with none named, X would try :0, which may be up).
      {"no window", "env DISPLAY=:4095", "/osg '" + terrain + "'", 1, "Error: unable to create graphics window.", false},
      {"no Tools", "", "/osg '" + terrain + "'", 1, "cannot create", false},
      {"no install", "env -u CORVANE_DIR", "/osg '" + terrain + "'", 2, "CORVANE_DIR is not set", false},
  };
  std::string cmd;
  for (size_t i = 0; i < runs.size(); i++) {
    const std::string home = dir + "/install" + std::to_string(i);
    const std::string tools = std::string(runs[i].name) == "no Tools" ? "" : " && mkdir -p '" + home + "/Tools'";
    cmd += "(mkdir -p '" + home + "'" + tools + " && CORVANE_DIR='" + home + "' " + runs[i].env +
           " '" + bin + "' " + runs[i].args + " > '" + home + ".log' 2>&1; echo $? > '" + home +
           ".rc') & sleep 0.2; ";  // not all at once on the display
  }
  cmd += "wait";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  for (size_t i = 0; i < runs.size(); i++) {
    const std::string home = dir + "/install" + std::to_string(i);
    const std::string log = readFile(home + ".log");
    EXPECT_EQ(std::atoi(readFile(home + ".rc").c_str()), runs[i].status) << runs[i].name << "\n" << log;
    EXPECT_NE(log.find(runs[i].said), std::string::npos) << runs[i].name << "\n" << log;
    const std::string file = home + "/Tools/osginfos.txt";
    // The count goes on to the second that ends the wait, the pass that measures included:
    // rising seconds up to 11 at least (a second is skipped when a frame takes longer, as on a
    // loaded machine).
    if (runs[i].status == 0) {
      std::vector<int> counts;
      std::istringstream lines(log.substr(log.find("Wait for 10 seconds...\n")));
      for (std::string line; std::getline(lines, line);)
        if (line.size() > 3 && line.compare(line.size() - 3, 3, "...") == 0 && isdigit((unsigned char)line[0]))
          counts.push_back(std::atoi(line.c_str()));
      ASSERT_FALSE(counts.empty()) << runs[i].name << "\n" << log;
      EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end())) << runs[i].name << "\n" << log;
      EXPECT_GE(counts.back(), 11) << runs[i].name << "\n" << log;
    }
    if (runs[i].written && std::string(runs[i].name) != "dted") {
      EXPECT_EQ(readFile(file), kExtent) << runs[i].name;
    } else if (!runs[i].written) {
      EXPECT_FALSE(fileExists(file)) << runs[i].name;
    }
  }

  // The DTED tile as osgDB reads it (the scene in degrees east and north, heights in metres):
  // the centre is that of gdalinfo's corner coordinates, at the height midway between GDAL's
  // lowest and highest post, and each half side the half diagonal of that box, within a post.
  std::string json = commandOutput("gdalinfo -json -mm '" + dted + "'");
  json.erase(std::remove_if(json.begin(), json.end(), [](unsigned char c) { return std::isspace(c); }),
             json.end());
  const double post = 1.0 / 120;
  const double west = jsonNumber(json, "lowerLeft", 0), south = jsonNumber(json, "lowerLeft", 1);
  const double east = jsonNumber(json, "upperRight", 0), north = jsonNumber(json, "upperRight", 1);
  const double low = jsonNumber(json, "computedMin"), high = jsonNumber(json, "computedMax");
  ASSERT_FALSE(std::isnan(west + south + east + north + low + high)) << json;
  EXPECT_EQ(low, 120);
  EXPECT_EQ(high, 121);
  const double centre[3] = {jsonNumber(json, "center", 0), jsonNumber(json, "center", 1),
                            (low + high) / 2};
  const double halfDiagonal =
      std::sqrt((east - west) * (east - west) + (north - south) * (north - south) +
                (high - low) * (high - low)) / 2;
  const std::string home = dir + "/install1";
  double lo[3], mid[3], hi[3];
  ASSERT_EQ(std::sscanf(readFile(home + "/Tools/osginfos.txt").c_str(),
                        "Bottom-Left: %lf %lf %lf Center: %lf %lf %lf Top-Right: %lf %lf %lf",
                        &lo[0], &lo[1], &lo[2], &mid[0], &mid[1], &mid[2], &hi[0], &hi[1], &hi[2]),
            9)
      << readFile(home + "/Tools/osginfos.txt");
  for (int a = 0; a < 3; a++) {
    EXPECT_NEAR(mid[a], centre[a], post) << "axis " << a;
    EXPECT_NEAR((hi[a] - lo[a]) / 2, halfDiagonal, post) << "axis " << a;
    EXPECT_NEAR((hi[a] + lo[a]) / 2, mid[a], 1e-5) << "axis " << a;
  }
  std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
