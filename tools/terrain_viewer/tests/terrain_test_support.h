// Helpers of the terrain tools' tests: the fixture terrain, windows that skip only without a
// display, pixels read back after a frame, and GDAL-made elevation tiles.
//
// The fixture "four_colours.osgt" covers x -500..2500 and y -500..1500 with four unlit quads
// split at x = 1000 and y = 500: red (lower left, z = 10.5 + x / 100), green (lower right,
// z = 20), blue (upper left, z = 30), yellow (upper right, z = 40).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "tools/tool_common/tests/support/tool_test_files.h"

#include <osg/Camera>
#include <osg/Image>
#include <osgViewer/Viewer>

inline std::string terrainFixture(const char* name) {
  const char* dir = std::getenv("CRV_TERRAIN_DATA");
  return std::string(dir ? dir : ".") + "/" + name;
}

// The colour the fixture shows at (x, y): 'r', 'g', 'b' or 'y'.
inline char fixtureColourAt(double x, double y) {
  if (y < 500) return x < 1000 ? 'r' : 'g';
  return x < 1000 ? 'b' : 'y';
}

// The colour letter of a pixel: 'r', 'g', 'b', 'y' for a clear primary mix, else '?'.
inline char colourLetter(int r, int g, int b) {
  const bool R = r > 160, G = g > 160, B = b > 160;
  const bool r0 = r < 90, g0 = g < 90, b0 = b < 90;
  if (R && g0 && b0) return 'r';
  if (r0 && G && b0) return 'g';
  if (r0 && g0 && B) return 'b';
  if (R && G && b0) return 'y';
  return '?';
}

inline bool displayNamed() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

#define REQUIRE_DISPLAY()                                                       \
  do {                                                                          \
    if (!displayNamed()) FAIL() << "no DISPLAY: window tests need one";         \
  } while (0)

// Reads the window back after each drawn frame into its image.
struct ReadBack : osg::Camera::DrawCallback {
  osg::ref_ptr<osg::Image> image = new osg::Image;
  void operator()(osg::RenderInfo& info) const override {
    const osg::GraphicsContext::Traits* t = info.getState()->getGraphicsContext()->getTraits();
    image->readPixels(0, 0, t->width, t->height, GL_RGB, GL_UNSIGNED_BYTE, 1);
  }
};

inline void putWholeFile(const std::string& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// A word for /bin/sh that stays one word whatever it holds.
inline std::string shellQuote(const std::string& word) {
  std::string q = "'";
  for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// One whole run of a tool: its arguments (shell words), then its status and its console.
struct ToolRun {
  ToolRun(std::string n, std::string a) : name(std::move(n)), args(std::move(a)) {}
  std::string name, args;
  int status = -1;
  std::string log;
};

// Starts every run at once in the scratch folder (each waits its seconds) and collects
// status and console of each.
inline void runAll(const Scratch& s, const std::string& program, std::vector<ToolRun>& runs) {
  std::string cmd;
  for (const ToolRun& r : runs)
    cmd += "(cd '" + s.dir + "' && " + "'" + program + "' " + r.args +
           " > '" + s.file(r.name + ".log") + "' 2>&1; echo $? > '" + s.file(r.name + ".rc") +
           "') & sleep 0.2; ";  // not all at once on the display
  cmd += "wait";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  for (ToolRun& r : runs) {
    r.status = std::atoi(readFile(s.file(r.name + ".rc")).c_str());
    r.log = readFile(s.file(r.name + ".log"));
  }
}

// A 1 x 1 degree elevation tile with its south-west post at (lon0, lat0), side posts a side,
// post (c east, r north) of height heightOf(c, r), made by gdal_translate in the given format
// ("DTED" or "SRTMHGT"). Fails the test when GDAL's programs are missing.
template <class F>
void makeGdalTile(const std::string& path, const char* format, int lon0, int lat0, int side,
                  F heightOf) {
  ASSERT_EQ(std::system("command -v gdal_translate >/dev/null 2>&1"), 0)
      << "gdal_translate (gdal-bin) is missing: scripts/install-deps installs it";
  const std::string asc = path + ".asc";
  FILE* f = std::fopen(asc.c_str(), "w");
  ASSERT_NE(f, nullptr) << asc;
  const double cell = 1.0 / (side - 1);
  std::fprintf(f, "ncols %d\nnrows %d\nxllcorner %.12f\nyllcorner %.12f\ncellsize %.12f\n", side,
               side, lon0 - cell / 2, lat0 - cell / 2, cell);
  for (int row = side - 1; row >= 0; row--) {
    for (int c = 0; c < side; c++) std::fprintf(f, "%d ", static_cast<int>(heightOf(c, row)));
    std::fputc('\n', f);
  }
  std::fclose(f);
  int status = -1;
  const std::string out = commandOutput("gdal_translate -q -a_srs EPSG:4326 -ot Int16 -of " +
                                            std::string(format) + " '" + asc + "' '" + path +
                                            "' 2>&1",
                                        &status);
  ASSERT_EQ(status, 0) << out;
  std::remove(asc.c_str());
}
