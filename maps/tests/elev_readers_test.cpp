// Readers of public elevation formats: DTED tiles (height words, tile names, heights at the
// corners and the centre, counts beyond the file), SRTM tiles (placement, corners, voids),
// ESRI ASCII grids (no-data, northern first line, UTM corners, absurd sizes) and USGS DEM
// files (Fortran numbers, the report, the result codes). The fixtures are written here from
// the formats' layouts; GDAL's gdallocationinfo reads the same DTED tile as an outside check
// (its absence fails that test).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "link/tests/support/link_test_support.h"
#include "maps/elev_map.h"
#include "maps/elev_readers.h"
#include "maps/tests/support/maps_test_env.h"

namespace {

// --- DTED ----------------------------------------------------------------------------------

uint16_t signMagnitude(int h) { return h < 0 ? uint16_t(0x8000 | -h) : uint16_t(h); }

// A DTED tile: origin given as DDDMMSSH texts, rows profiles of cols posts, 30" spacing;
// post (i, j) has height f(i, j).
std::string dtedTile(const char* lon, const char* lat, int rows, int cols, int (*f)(int, int),
                     int dropBytes = 0) {
  std::string s(3428, ' ');
  s.replace(0, 4, "UHL1");
  s.replace(80, 3, "DSI");
  s.replace(728, 3, "ACC");
  s.replace(4, 8, lon);
  s.replace(12, 8, lat);
  s.replace(20, 4, "0300");
  s.replace(24, 4, "0300");
  char n[8];
  std::snprintf(n, sizeof n, "%04d", cols);
  s.replace(361, 4, n);
  std::snprintf(n, sizeof n, "%04d", rows);
  s.replace(365, 4, n);
  for (int i = 0; i < rows; i++) {
    s += std::string("\xaa\x00\x00\x00\x00\x00\x00\x00", 8);
    for (int j = 0; j < cols; j++) {
      const uint16_t w = signMagnitude(f(i, j));
      s.push_back(char(w >> 8));
      s.push_back(char(w & 0xFF));
    }
    s += std::string(4, '\0');
  }
  s.resize(s.size() - size_t(dropBytes));
  return s;
}

int slope(int i, int j) { return 100 + 10 * i + j; }

TEST(Dted, HeightWordsAreSignMagnitudeExceptTheLowTwosComplementOnes) {
  struct Case {
    uint16_t word;
    int height;
  };
  const Case cases[] = {{0x8001, -1}, {0xFFFF, -32767}, {0xC1A0, -15968}, {0x3E80, 16000},
                        {0x0000, 0},  {0xFFFE, -2},     {0x8000, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(dtedHeight(uint8_t(c.word >> 8), uint8_t(c.word)), c.height) << std::hex << c.word;
}

// Post (column c east, row r north) of the GDAL-made tile n45_e6.dt0.
int gdalTile(int c, int r) { return 100 + 10 * c + r; }

TEST(Dted, TileGivesItsNameAndItsHeightsAtCornersAndCentre) {
  OptionsScope flat;
  ScratchFolder dir;
  const std::string n45 = fixturePath("elev/n45_e6.dt0");
  const std::string s34 = dir.file("south.dt1");
  putWholeFile(s34, dtedTile("0590000W", "0340000S", 3, 3, slope));
  ElevMap m;
  ASSERT_EQ(m.load(n45.c_str()), 1);
  ASSERT_EQ(m.load(s34.c_str()), 1);
  ASSERT_EQ(m.grids.size(), 2u);
  EXPECT_EQ(m.grids[0]->name, "n45_e6.dt0");
  EXPECT_EQ(m.grids[0]->rows, 121);
  EXPECT_EQ(m.grids[1]->name, "s-34_w-59.dt1");
  EXPECT_EQ(m.load(n45.c_str()), 0) << "a tile of that name is held already";
  struct Case {
    double lat, lon;
    int height;
  };
  const Case cases[] = {{45, 6, gdalTile(0, 0)},
                        {46, 7, gdalTile(120, 120)},
                        {45.504, 6.504, gdalTile(60, 60)},
                        {45, 7, gdalTile(120, 0)},
                        {46, 6, gdalTile(0, 120)}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(m.getAlt(WCoord(c.lat, c.lon, 0, WC_LLA)), c.height) << c.lat << " " << c.lon;
    EXPECT_EQ(m.missed, 0);
  }
  m.getAlt(WCoord(47, 6.5, 0, WC_LLA));
  EXPECT_EQ(m.missed, 1);
}

TEST(Dted, HeightsAgreeWithGdal) {
  ASSERT_EQ(std::system("command -v gdallocationinfo >/dev/null 2>&1"), 0)
      << "gdallocationinfo (gdal-bin) is missing: scripts/install-deps installs it";
  OptionsScope flat;
  const std::string n45 = fixturePath("elev/n45_e6.dt0");
  ElevMap m;
  ASSERT_EQ(m.load(n45.c_str()), 1);
  // A quarter of a post spacing north-east of posts: our lookup truncates to the post below,
  // GDAL takes the nearest; both then name the same post.
  const double posts[][2] = {{45, 6}, {45.25, 6.75}, {45.9, 6.1}, {45.5, 6.5}, {45.99, 6.99}};
  for (const auto& post : posts) {
    const double p[2] = {post[0] + 1.0 / 480, post[1] + 1.0 / 480};
    const std::string cmd = "gdallocationinfo -valonly -wgs84 " + n45 + " " +
                            std::to_string(p[1]) + " " + std::to_string(p[0]);
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    int v = -99999;
    const int got = std::fscanf(pipe, "%d", &v);
    pclose(pipe);
    EXPECT_EQ(got, 1) << cmd;
    EXPECT_FLOAT_EQ(m.getAlt(WCoord(p[0], p[1], 0, WC_LLA)), v) << cmd;
  }
}

TEST(Dted, CountsBeyondTheFileOrAShortHeaderGiveNoGrid) {
  OptionsScope flat;
  ScratchFolder dir;
  LogCapture log;
  const std::string cut = dir.file("cut.dt1");
  putWholeFile(cut, dtedTile("0060000E", "0450000N", 4, 4, slope, 3));
  const std::string tiny = dir.file("tiny.dt1");
  putWholeFile(tiny, "UHL1");
  ElevMap m;
  EXPECT_EQ(m.load(cut.c_str()), 0);
  EXPECT_EQ(log.count("exceed the file"), 1) << log.text();
  EXPECT_EQ(log.count("cut.dt1"), 1);
  EXPECT_EQ(m.load(tiny.c_str()), 0);
  EXPECT_EQ(m.load(dir.file("missing.dt1").c_str()), 0);
  EXPECT_TRUE(m.grids.empty());
}

// --- SRTM ----------------------------------------------------------------------------------

std::string hgtTile(int side, int firstValue) {
  std::string s(size_t(side) * side * 2, '\0');
  s[0] = char(firstValue >> 8);
  s[1] = char(firstValue & 0xFF);
  s[2] = '\x80';  // file row 0, value 1: a void
  return s;
}

TEST(Srtm, TileSamplesLandRotatedAndItsNameGivesTheCorner) {
  OptionsScope flat;
  ScratchFolder dir;
  const std::string n45 = dir.file("N45E006.hgt");
  putWholeFile(n45, hgtTile(1201, 1234));
  const std::string s12 = dir.file("S12W077.hgt");
  putWholeFile(s12, hgtTile(3, 5));
  ElevMap m;
  ASSERT_EQ(m.load(n45.c_str()), 1);
  ASSERT_EQ(m.load(s12.c_str()), 1);
  const ElevGrid& g = *m.grids[0];
  EXPECT_EQ(g.rows, 1201);
  EXPECT_EQ(g.latInterval, 1201);
  EXPECT_EQ(g.at(0, 1200).height, 1234) << "file row 0, value 0";
  EXPECT_EQ(g.at(1, 1200).height, 0) << "-32768 reads 0";
  EXPECT_EQ(g.name, "N45E006");
  struct Case {
    size_t grid;
    double lat, lon;
  };
  const Case cases[] = {{0, 45, 6}, {1, -12, -77}};
  for (const Case& c : cases) {
    WCoord sw(m.grids[c.grid]->corner[0]);
    sw.convertToLLA();
    EXPECT_NEAR(sw.lat, c.lat, 1e-9);
    EXPECT_NEAR(sw.lon, c.lon, 1e-9);
    WCoord ne(m.grids[c.grid]->corner[1]);
    ne.convertToLLA();
    EXPECT_NEAR(ne.lat, c.lat + 1, 1e-9);
  }
  // The first file row is the northern edge: (46 N, 6 E) answers it.
  EXPECT_FLOAT_EQ(m.getAlt(WCoord(46, 6, 0, WC_LLA)), 1234);
}

// --- ESRI ASCII grid -----------------------------------------------------------------------

TEST(AscGrid, NoDataReadsZeroTheFirstLineIsNorthAndCornersAreUtm) {
  OptionsScope flat;
  ElevMap m;
  ASSERT_EQ(m.load(fixturePath("elev/grid24.asc").c_str()), 1);
  const ElevGrid& g = *m.grids[0];
  ASSERT_EQ(g.rows, 4);
  ASSERT_EQ(g.cols, 3);
  EXPECT_EQ(g.name, "grid24");
  // [column][row], row 2 the northern (first) line; its third value is the no-data value.
  const int expected[4][3] = {{11, 21, 31}, {12, 22, 32}, {13, 23, 0}, {14, 24, 34}};
  for (int j = 0; j < 4; j++)
    for (int n = 0; n < 3; n++) EXPECT_EQ(g.at(j, n).height, expected[j][n]) << j << n;
  struct Case {
    int corner;
    double e, n;
  };
  const Case cases[] = {{0, 500000, 4000000}, {1, 500120, 4000090}, {2, 500120, 4000000},
                        {3, 500000, 4000090}};
  for (const Case& c : cases) {
    WCoord k(g.corner[c.corner]);
    k.convertToLLA();
    WCoord u(0, 0, 0, WC_UTM);
    u.setUtm(c.e, c.n, 24, 'N');
    u.convertToLLA();
    EXPECT_NEAR(k.lat, u.lat, 1e-7) << c.corner;
    EXPECT_NEAR(k.lon, u.lon, 1e-7) << c.corner;
  }
}

TEST(AscGrid, AbsurdSizesAreRefusedNamingTheFileAndTheField) {
  OptionsScope flat;
  ScratchFolder dir;
  LogCapture log;
  const std::string file = dir.file("absurd.asc");
  putWholeFile(file,
               "ncols 2000000000\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 30\n"
               "NODATA_value -9999\n1 2\n");
  ElevMap m;
  EXPECT_EQ(m.load(file.c_str()), 0);
  EXPECT_TRUE(m.grids.empty());
  EXPECT_EQ(log.count("absurd.asc: ncols out of range"), 1) << log.text();
  // A no-data value no int holds.
  putWholeFile(file,
               "ncols 2\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 30\n"
               "NODATA_value -9.2e10\n1 2\n");
  EXPECT_EQ(m.load(file.c_str()), 0);
  EXPECT_TRUE(m.grids.empty());
  EXPECT_EQ(log.count("absurd.asc: NODATA_value out of range"), 1) << log.text();
  // 5000 x 5000 values announced by a file holding two, or by one that ends on its header's
  // last line (nothing left for values): refused before 100 MB of heights are allocated.
  int refused = 0;
  for (const char* rest : {"\n1 2\n", ""}) {
    SCOPED_TRACE(rest);
    putWholeFile(file, std::string("ncols 5000\nnrows 5000\nxllcorner 0\nyllcorner 0\n"
                                   "cellsize 30\nNODATA_value -9999") + rest);
    EXPECT_EQ(m.load(file.c_str()), 0);
    EXPECT_TRUE(m.grids.empty());
    EXPECT_EQ(log.count("absurd.asc: 5000 x 5000 values are more than the file holds"), ++refused)
        << log.text();
  }
}

TEST(AscGrid, FewerDataLinesThanRowsLeaveTheMissingRowsAtZero) {
  OptionsScope flat;
  ScratchFolder dir;
  const std::string file = dir.file("short.asc");
  const std::string header =
      "ncols 3\nnrows 4\nxllcorner 500000\nyllcorner 4000000\ncellsize 30\n"
      "NODATA_value -9999\n";
  struct Case {
    const char* data;  // the data lines after the header
    int lines;         // how many northern rows they fill
  };
  const Case cases[] = {{"7 8 9\n4 5 6\n", 2}, {"7 8 9\n", 1}, {"", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    putWholeFile(file, header + c.data);
    ElevMap m;
    ASSERT_EQ(m.load(file.c_str()), 1);
    ASSERT_EQ(m.grids.size(), 1u);
    const ElevGrid& g = *m.grids[0];
    ASSERT_EQ(g.rows, 3);
    ASSERT_EQ(g.cols, 4);
    // The first line is the northern row (3), the second the row below it.
    const int north[2][3] = {{7, 8, 9}, {4, 5, 6}};
    for (int n = 0; n < 4; n++)
      for (int j = 0; j < 3; j++) {
        const int line = 3 - n;  // the data line that holds row n
        const int expected = line < c.lines ? north[line][j] : 0;
        EXPECT_EQ(g.at(j, n).height, expected) << "column " << j << ", row " << n;
      }
  }
}

// --- USGS DEM ------------------------------------------------------------------------------

// A number in Fortran form: printed with fmt, its "E+" written "D+".
std::string fortran(double v, const char* fmt) {
  char s[40];
  std::snprintf(s, sizeof s, fmt, v);
  std::string t(s);
  const size_t e = t.find("E+");
  if (e != std::string::npos) t[e] = 'D';
  return t;
}

std::string num24(double v) { return fortran(v, "%24.15E"); }
std::string res12(double v) { return fortran(v, "%12.6E"); }

std::string int6(int v) {
  char s[16];
  std::snprintf(s, sizeof s, "%6d", v);
  return s;
}

// A DEM of 3 profiles of 3 elevations: south-west corner (x0, y0), resolution r; the second
// profile carries column id secondId; profiles cut away when withProfiles is false.
std::string demFile(double x0, double y0, double r, int planimetric, int secondId,
                    bool withProfiles = true) {
  std::string s = std::string("TEST DEM") + std::string(136, ' ');
  s += int6(1) + int6(1) + int6(planimetric) + int6(planimetric == 1 ? 32 : 0);
  for (int k = 0; k < 15; k++) s += num24(0);
  s += int6(planimetric == 0 ? 3 : 2) + int6(2) + int6(4);
  const double x1 = x0 + 2 * r, y1 = y0 + 2 * r;
  const double c[4][2] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
  for (const auto& k : c) s += num24(k[0]) + num24(k[1]);
  s += num24(100) + num24(900) + num24(0);
  std::string rest = "0" + res12(r) + res12(r) + res12(1) + int6(1) + int6(3);
  s += rest + std::string(58 - rest.size(), ' ');
  s += std::string(160, ' ');
  if (!withProfiles) return s;
  for (int p = 1; p <= 3; p++) {
    s += int6(1) + int6(p == 2 ? secondId : p) + int6(3) + int6(1);
    s += num24(x0 + (p - 1) * r) + num24(y0) + num24(0) + num24(100) + num24(900);
    for (int e = 0; e < 3; e++) s += int6(100 * p + e);
    s += "\n";
  }
  return s;
}

TEST(Dem, FortranNumbersReadWithTheirExponentLetter) {
  EXPECT_DOUBLE_EQ(demNumber("   0.250000000000000D+04"), 2500);
  EXPECT_DOUBLE_EQ(demNumber("  -1.500000000000000D+01"), -15);
  EXPECT_DOUBLE_EQ(demNumber("   2.500000000000000E-01"), 0.25);
  // A negative exponent in the Fortran letter (read as 0.5 and 8.33 before).
  EXPECT_DOUBLE_EQ(demNumber("   0.500000000000000D-01"), 0.05);
  EXPECT_DOUBLE_EQ(demNumber("   0.833333333333333D-03"), 0.000833333333333333);
}

TEST(Dem, ArcSecondDemReportsItsExtentAndLandsOnItsCorners) {
  OptionsScope flat;
  ScratchFolder dir;
  const std::string file = dir.file("geo.dem");
  putWholeFile(file, demFile(21600, 162000, 3, 0, 2));  // 6 E, 45 N, 3" posts
  ElevMap m;
  ASSERT_EQ(m.load(file.c_str()), 1);
  const std::string report = wholeFile(dir.file("geo.log"));
  EXPECT_NE(report.find("[15] map size is 1 x 3"), std::string::npos) << report;
  EXPECT_NE(report.find(" eastMostSample   6.001667,  westMostSample   6.000000"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("northMostSample  45.001667, southMostSample  45.000000"),
            std::string::npos);
  EXPECT_NE(report.find("Column 3 has 3 rows"), std::string::npos);
  EXPECT_NE(report.find("  9 lines were written to the file."), std::string::npos);
  const ElevGrid& g = *m.grids[0];
  EXPECT_EQ(g.name, "geo");
  WCoord sw(g.corner[0]);
  sw.convertToLLA();
  EXPECT_NEAR(sw.lat, 45, 1e-9);
  EXPECT_NEAR(sw.lon, 6, 1e-9);
  // Profile p (west to east) holds 100 p + e from south to north.
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) EXPECT_EQ(g.at(i, j).height, 100 * (i + 1) + j) << i << j;
}

TEST(Dem, GdalDemPlacesItsProfilesInUtm) {
  OptionsScope flat;
  ScratchFolder dir;
  const std::string file = dir.file("small.dem");
  putWholeFile(file, wholeFile(fixturePath("elev/small.dem")));  // its report goes beside it
  ElevMap m;
  ASSERT_EQ(m.load(file.c_str()), 1);
  const ElevGrid& g = *m.grids[0];
  ASSERT_EQ(g.rows, 4);
  ASSERT_EQ(g.cols, 3);
  // GDAL wrote its no-data post as the USGS void -32767: a void reads 0.
  const int expected[4][3] = {{11, 21, 31}, {12, 22, 32}, {13, 23, 0}, {14, 24, 34}};
  for (int i = 0; i < 4; i++)
    for (int j = 0; j < 3; j++) EXPECT_EQ(g.at(i, j).height, expected[i][j]) << i << j;
  WCoord sw(g.corner[0]);
  sw.convertToLLA();
  WCoord u(0, 0, 0, WC_UTM);
  u.setUtm(500015, 4000015, 24, 'N');  // the first post, a half cell in
  u.convertToLLA();
  EXPECT_NEAR(sw.lat, u.lat, 1e-7);
  EXPECT_NEAR(sw.lon, u.lon, 1e-7);
  const std::string report = wholeFile(dir.file("small.log"));
  EXPECT_NE(report.find("Min:        11.00000, Max:        34.00000"), std::string::npos)
      << report;
  EXPECT_NE(report.find("number of rows 3, number of columns 4"), std::string::npos);
}

TEST(Dem, MetreDemWritesNoExtentLinesAndBadFilesGiveTheirCodes) {
  OptionsScope flat;
  ScratchFolder dir;
  LogCapture log;
  const std::string utm = dir.file("utm.dem");
  putWholeFile(utm, demFile(500010, 4000020, 30, 1, 2));
  ElevMap m;
  ASSERT_EQ(m.load(utm.c_str()), 1);
  const std::string report = wholeFile(dir.file("utm.log"));
  EXPECT_NE(report.find("[ 4] planimetric ground system: 1"), std::string::npos);
  EXPECT_EQ(report.find("eastMostSample"), std::string::npos);
  WCoord sw(m.grids[0]->corner[0]);
  sw.convertToLLA();
  WCoord u(0, 0, 0, WC_UTM);
  u.setUtm(500010, 4000020, 32, 'N');
  u.convertToLLA();
  EXPECT_NEAR(sw.lat, u.lat, 1e-7);
  EXPECT_NEAR(sw.lon, u.lon, 1e-7);

  struct Case {
    const char* name;
    std::string text;
    int code;
  };
  const Case cases[] = {
      {"garbage.dem", std::string(200, 'x'), ELEV_BAD_HEADER},
      {"short.dem", demFile(500010, 4000020, 30, 1, 2, false), ELEV_SHORT_PROFILE},
      {"jump.dem", demFile(500010, 4000020, 30, 1, 3), ELEV_OUT_OF_SEQUENCE},
      // Corners beyond any map: refused before the sample grid is placed.
      {"far.dem", demFile(1.7e10, 4000020, 30, 1, 2), ELEV_BAD_HEADER},
      {"far_south.dem", demFile(500010, -3e12, 30, 1, 2), ELEV_BAD_HEADER},
      {"coarse.dem", demFile(500010, 4000020, 3e11, 1, 2), ELEV_BAD_HEADER}};
  for (const Case& c : cases) {
    const std::string file = dir.file(c.name);
    putWholeFile(file, c.text);
    ElevMap e;
    EXPECT_EQ(e.load(file.c_str()), c.code) << c.name;
    EXPECT_TRUE(e.grids.empty()) << c.name;
  }
  EXPECT_EQ(log.count("out of sequence"), 1) << "logged, and this process goes on";
  ElevMap e;
  EXPECT_EQ(e.load(dir.file("absent.dem").c_str()), ELEV_NO_FILE);
}

}  // namespace
