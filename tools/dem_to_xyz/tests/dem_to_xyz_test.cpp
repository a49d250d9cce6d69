/*
 * Checks the conversion against GDAL: makeDem lets gdal_translate write a small elevation file
 * from a height formula, and results are compared with that formula, with fixed texts and with
 * what gdallocationinfo reads back. Some tests go through convert(), which feeds the answers from
 * memory and collects the streams as strings. Others run the program itself through a shell, where
 * links, default names and exit statuses matter. Damaged inputs are made by cutting or overwriting
 * bytes at fixed offsets of a good file. The tests need GDAL's programs, and those that run the
 * program need CRV_BIN_DIR.
 */
#include "tools/dem_to_xyz/dem_to_xyz.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "tools/tool_common/tests/support/tool_test_files.h"

namespace {

bool haveGdal() { return std::system("command -v gdal_translate gdallocationinfo >/dev/null 2>&1") == 0; }
// A macro because ASSERT_TRUE returns from the function it stands in: inside a helper it would
// leave the helper and the test would go on. Without GDAL a test fails, it is not skipped.
#define REQUIRE_GDAL() \
  ASSERT_TRUE(haveGdal()) << "GDAL's programs (gdal-bin) are missing: scripts/install-deps installs them"

// A USGS DEM made by gdal_translate from an ASCII grid of cols x rows posts whose south-west
// post lies at (x0, y0), posts cell apart, height heightOf(column, row from the south).
void makeDem(const std::string& path, const char* srs, double x0, double y0, double cell,
             int cols, int rows, const std::function<int(int, int)>& heightOf) {
  const std::string asc = path + ".asc";
  FILE* f = std::fopen(asc.c_str(), "w");
  ASSERT_NE(f, nullptr) << asc;
  // The header of the ASCII grid names the outer corner of the south-west cell, half a cell off
  // its post: a post at 500015 with cells of 30 puts the corner at 500000.
  std::fprintf(f, "ncols %d\nnrows %d\nxllcorner %.12f\nyllcorner %.12f\ncellsize %.12f\n", cols,
               rows, x0 - cell / 2, y0 - cell / 2, cell);
  // The ASCII grid starts with the northernmost row, while heightOf counts rows from the south.
  for (int r = rows - 1; r >= 0; r--) {
    for (int c = 0; c < cols; c++) std::fprintf(f, "%d ", heightOf(c, r));
    std::fputc('\n', f);
  }
  std::fclose(f);
  int status = -1;
  const std::string out = commandOutput(std::string("gdal_translate -q -ot Int16 -a_srs ") + srs +
                                            " -of USGSDEM '" + asc + "' '" + path + "' 2>&1",
                                        &status);
  // A failed assertion ends this helper but not the calling test, which goes on without the file.
  ASSERT_EQ(status, 0) << out;
}

// What one run left behind. The class of the same name in the converter is in an unnamed namespace
// of its own, so the two do not clash. A status of -1 means the DEM could not be opened here.
struct Conversion {
  int status = -1;
  std::string report, console, output;
  long lines = 0;
};

// One conversion through the library call, answers given as text; the lines go to a memory
// stream, or to the file outputName names when it is given.
Conversion convert(const std::string& dem, const std::string& answers,
                   const std::string& outputName = "") {
  Conversion r;
  FILE* in = std::fopen(dem.c_str(), "r");
  // convert returns a value, so ASSERT_NE cannot be used here; the check is followed by an early
  // return instead.
  EXPECT_NE(in, nullptr) << dem;
  if (!in) return r;
  char *rep = nullptr, *con = nullptr, *out = nullptr;
  size_t repSize = 0, conSize = 0, outSize = 0;
  DemXyzStreams io;
  io.input = in;
  io.inputName = dem;
  // The size counts the closing zero, so even empty answers give a buffer that is not empty. The
  // stream is opened for reading, so nothing is written through the const_cast.
  io.answers = fmemopen(const_cast<char*>(answers.data()), answers.size() + 1, "r");
  io.report = open_memstream(&rep, &repSize);
  io.console = open_memstream(&con, &conSize);
  // One of the two is set: a stream keeps the lines in memory, a name takes the path through
  // openOutput() and the commit.
  if (outputName.empty())
    io.output = open_memstream(&out, &outSize);
  else
    io.outputName = outputName;
  const DemXyzResult result = demToXyz(io);
  r.status = result.status;
  r.lines = result.lines;
  // The memory streams must be closed before their buffers are read: pointer and size are valid
  // after a flush or close.
  std::fclose(in);
  std::fclose(io.answers);
  std::fclose(io.report);
  std::fclose(io.console);
  if (io.output) std::fclose(io.output);
  r.report.assign(rep, repSize);
  r.console.assign(con, conSize);
  if (out) r.output.assign(out, outSize);
  // open_memstream allocates the buffers with malloc and leaves them to the caller; out is still
  // null when the lines went to a named file, which free accepts.
  free(rep);
  free(con);
  free(out);
  return r;
}

struct Line {
  double x, y;
  int z;
};

// Reading stops at the first text that is not three numbers, so a malformed line shows as a count
// that is too low.
std::vector<Line> linesOf(const std::string& text) {
  std::vector<Line> lines;
  std::istringstream s(text);
  Line l;
  while (s >> l.x >> l.y >> l.z) lines.push_back(l);
  return lines;
}

// Each line's z against gdallocationinfo at its x, y.
void expectGdalHeights(const std::string& dem, const std::vector<Line>& lines, const Scratch& s) {
  std::string coords;
  // to_string gives six decimals, as many as the converter prints, so the lookup uses the printed
  // position.
  for (const Line& l : lines) coords += std::to_string(l.x) + " " + std::to_string(l.y) + "\n";
  writeFile(s.file("coords.txt"), coords);
  int status = -1;
  // -geoloc takes positions in the coordinates of the file and -valonly prints the bare value, so
  // the answers pair up with the lines in order.
  const std::string out = commandOutput("gdallocationinfo -valonly -geoloc '" + dem + "' < '" +
                                            s.file("coords.txt") + "' 2>&1",
                                        &status);
  ASSERT_EQ(status, 0) << out;
  std::istringstream values(out);
  for (const Line& l : lines) {
    int z = 0;
    ASSERT_TRUE(values >> z) << out;
    EXPECT_EQ(l.z, z) << "at " << l.x << " " << l.y;
  }
}

// The bytes of a file with its text at offset replaced.
std::string patched(std::string bytes, size_t offset, const std::string& text) {
  // Replaces as many characters as text has, so the file keeps its length and later offsets stay
  // right; text must be as wide as the field.
  bytes.replace(offset, text.size(), text);
  return bytes;
}

// Row and column both enter the height, so a swap of the two shows. On 4 columns and 3 rows it
// runs from -5 to -5 + 20 + 3 = 18, which covers negative elevations.
int heightUtm(int c, int r) { return -5 + 10 * r + c; }
int height3s(int c, int r) { return 100 + 10 * r + c; }

TEST(DemToXyz, UtmFileMatchesGdalAndReportsItsHeader) {
  REQUIRE_GDAL();
  Scratch s;
  const std::string dem = s.file("utm.dem");
  // 500015 and 4000015 are not multiples of 30, so the grid edges are cut to 500010 and 3999990,
  // while the printed positions must stay those of the profiles.
  makeDem(dem, "EPSG:32632", 500015, 4000015, 30, 4, 3, heightUtm);
  const Conversion r = convert(dem, "0\n1\n");
  ASSERT_EQ(r.status, 0) << r.console;
  const std::vector<Line> lines = linesOf(r.output);
  ASSERT_EQ(lines.size(), 12u) << r.output;
  EXPECT_EQ(r.lines, 12);
  // The first line is the south-west post, as profiles run west to east and each from the south
  // up.
  EXPECT_EQ(r.output.substr(0, r.output.find('\n') + 1), "500015.000000  4000015.000000  -5\n");
  expectGdalHeights(dem, lines, s);
  // The header states 1 row, whereas the 3 rows of the grid come from the corners.
  for (const char* said : {"[ 2] DEMlevel:  1\n", "[ 4] planimetric reference system: 1\n",
                           "[ 5] ground Zone: 32\n", "[ 7] plane Unit Of Measure: 2\n",
                           "[ 9] polygon Sides: 4\n",
                           "     NW (  500015.00000,  4000075.00000)  NE (  500105.00000,  "
                           "4000075.00000)\n",
                           "     SW (  500015.00000,  4000015.00000)  SE (  500105.00000,  "
                           "4000015.00000)\n",
                           "Min:        -5.00000, Max:        18.00000, Accuracy code: 0\n",
                           "Spatial Resolution:        30.00000,        30.00000,         1.00000 \n",
                           "[15] map size is 1 x 4\n", "number of rows 3, number of columns 4\n"})
    EXPECT_NE(r.report.find(said), std::string::npos) << said << "\n" << r.report;
  // This line belongs to grids of 3 arc-seconds and must be missing here.
  EXPECT_EQ(r.report.find("eastMostSample"), std::string::npos);
  EXPECT_NE(r.console.find("DEM to x,y,z ascii file, version 6"), std::string::npos);
  EXPECT_NE(r.console.find("\n  12 lines were written to the file. \n"), std::string::npos);
}

TEST(DemToXyz, ThreeArcSecondFileInDegreesMatchesGdal) {
  REQUIRE_GDAL();
  Scratch s;
  const std::string dem = s.file("geo.dem");
  const double cell = 3.0 / 3600;
  makeDem(dem, "EPSG:4326", 5, 45, cell, 5, 5, height3s);
  const Conversion r = convert(dem, "0\n1\n");
  ASSERT_EQ(r.status, 0) << r.console;
  // West and south are rounded up to a multiple of 3 arc-seconds before the grid is laid, so
  // the computed grid is narrower than the header's and the first sample sits at row -1.
  for (const char* said : {" eastMostSample   5.002500,  westMostSample   5.000833\n",
                           "northMostSample  45.002500, southMostSample  45.000833\n",
                           "       CALCULATED column Count 3 != HEADER 5, will use SMALLER "
                           "column Count\n",
                           "number of rows 3, number of columns 3\n"})
    EXPECT_NE(r.report.find(said), std::string::npos) << said << "\n" << r.report;
  const std::vector<Line> lines = linesOf(r.output);
  // 3 columns of 5 elevations: the column count is reduced, but each profile is written in full,
  // rows -1 to 3, which fit the slack of 2 on both sides.
  ASSERT_EQ(lines.size(), 15u) << r.output;
  // Positions come from the profiles and not from the rounded edges, so the first line is still at
  // 5 and 45 degrees.
  EXPECT_NEAR(lines[0].x, 5.0, 1e-6);
  EXPECT_NEAR(lines[0].y, 45.0, 1e-6);
  EXPECT_NEAR(lines[1].y - lines[0].y, cell, 1e-6);
  expectGdalHeights(dem, lines, s);
}

TEST(DemToXyz, VerticalFactorTruncatesTowardZero) {
  REQUIRE_GDAL();
  Scratch s;
  const std::string dem = s.file("f.dem");
  makeDem(dem, "EPSG:32632", 500015, 4000015, 30, 2, 2,
          [](int, int r) { return r == 0 ? 1234 : -3; });
  // -3 * 1.5 = -4.5 must give -4, where rounding down would give -5; with 0.5, -1.5 gives -1. The
  // answer x is no number and keeps the factor 1.
  const struct {
    const char* factor;
    int low, high;
  } cases[] = {{"1.5", 1851, -4}, {"0.5", 617, -1}, {"-1", -1234, 3}, {"x", 1234, -3}};
  for (const auto& c : cases) {
    const Conversion r = convert(dem, std::string("0\n") + c.factor + "\n");
    ASSERT_EQ(r.status, 0) << c.factor << r.console;
    const std::vector<Line> lines = linesOf(r.output);
    ASSERT_EQ(lines.size(), 4u) << c.factor;
    EXPECT_EQ(lines[0].z, c.low) << c.factor;
    EXPECT_EQ(lines[1].z, c.high) << c.factor;
  }
}

TEST(DemToXyz, SampleAndSubsetModesPickColumnsAndRows) {
  REQUIRE_GDAL();
  Scratch s;
  const std::string dem = s.file("m.dem");
  makeDem(dem, "EPSG:32632", 500015, 4000015, 30, 5, 7, [](int c, int r) { return 100 * c + r; });
  // Answers follow the order of the questions: mode 1 takes column interval, row interval and
  // factor; mode 2 takes start and end column, start and end row, then factor. An interval of 2
  // picks columns 2 and 4, here heights from 100 and from 300, while rows begin with the first
  // one.
  const struct {
    const char* answers;
    std::vector<int> heights;  // 100 x column index + row index, column counted from 0
    double firstY, stepY;
  } cases[] = {
      // Every 2nd column, every 3rd row; y advances three row spacings a line.
      {"1\n2\n3\n1\n", {100, 103, 106, 300, 303, 306}, 4000015, 90},
      // Columns 2 to 3, rows 2 to 4 counted from the bottom from 1.
      {"2\n2\n3\n2\n4\n1\n", {101, 102, 103, 201, 202, 203}, 4000045, 30},
      {"7\n1\n", {}, 0, 0},  // any other mode means all
  };
  for (const auto& c : cases) {
    const Conversion r = convert(dem, c.answers);
    ASSERT_EQ(r.status, 0) << c.answers << r.console;
    const std::vector<Line> lines = linesOf(r.output);
    if (c.heights.empty()) {
      // 5 columns of 7 rows.
      EXPECT_EQ(lines.size(), 35u);
      continue;
    }
    ASSERT_EQ(lines.size(), c.heights.size()) << c.answers << r.output;
    for (size_t i = 0; i < lines.size(); i++) EXPECT_EQ(lines[i].z, c.heights[i]) << c.answers;
    EXPECT_DOUBLE_EQ(lines[0].y, c.firstY) << c.answers;
    EXPECT_DOUBLE_EQ(lines[1].y - lines[0].y, c.stepY) << c.answers;
    // The whole part of height / 100 is the column index: 100 lies at 500015 + 30 = 500045.
    EXPECT_EQ(lines[0].x, 500015 + 30 * (c.heights[0] / 100)) << c.answers;
    expectGdalHeights(dem, lines, s);
  }
}

TEST(DemToXyz, RefusesBadFilesAndAnswers) {
  REQUIRE_GDAL();
  Scratch s;
  const std::string good = s.file("good.dem");
  makeDem(good, "EPSG:32632", 500015, 4000015, 30, 4, 3, heightUtm);
  const std::string bytes = readFile(good);
  const size_t b1 = 1024;  // record B of column 1; each profile here fills one 1024-byte block
  // Offsets follow the fixed widths. In record A the x of the NE corner is at 642, the x
  // resolution at 816 and the column count at 858; in a profile the column number is at 6, the
  // elevation count at 12, y at 48 and the first elevation at 144. A cut at 152 therefore falls
  // into the second elevation. Faults in the third profile leave 2 columns of 3 lines, hence 6.
  const struct {
    const char* name;
    std::string file;
    const char* answers;
    int status;
    const char* said;
    long lines;
  } cases[] = {
      {"cut record A", bytes.substr(0, 700), "0\n1\n", 1, "record A is cut short in the corner", 0},
      {"cut skip", bytes.substr(0, 900), "0\n1\n", 1, "its last 160 characters", 0},
      {"cut head", bytes.substr(0, b1 + 2048 + 10), "0\n1\n", 1, ": short read of 1 on column 3\n", 6},
      {"missing columns", bytes.substr(0, b1 + 2048), "0\n1\n", 1, ": short read of -1 on column 3\n", 6},
      {"cut profile", bytes.substr(0, b1 + 152), "0\n1\n", 1, "profile of column 1 is cut short after 1 of 3", 0},
      {"cut reals", bytes.substr(0, b1 + 130), "0\n1\n", 1, "the profile of column 1 is cut short\n", 0},
      {"first column 2", patched(bytes, b1 + 6, "     2"), "0\n1\n", 1, "column 2 out of sequence (after column 0)", 0},
      {"third column 4", patched(bytes, b1 + 2048 + 6, "     4"), "0\n1\n", 1, "column 4 out of sequence (after column 2)", 6},
      {"resolution 0.5", patched(bytes, 816, "5.000000D-01"), "0\n1\n", 1, "resolution 0.5 x 30", 0},
      {"header columns", patched(bytes, 858, " 99999"), "0\n1\n", 1, "the header states 99999 columns", 0},
      {"huge grid", patched(bytes, 642, "   9.000000000000000D+07"), "0\n1\n", 1, "both must be 1 to 65536", 0},
      {"infinite corner", patched(bytes, 642, "                     inf"), "0\n1\n", 1, "corner coordinates beyond", 0},
      {"corner and resolution huge",
       patched(patched(bytes, 816, "9.000000D+11"), 642, "   9.000000000000000D+25"), "0\n1\n", 1,
       "corner coordinates beyond", 0},
      {"row off the grid", patched(bytes, b1 + 48, "   9.000000000000000D+06"), "0\n1\n", 1, "lie off the grid", 0},
      {"rows above the grid", patched(bytes, b1 + 12, "    30"), "0\n1\n", 1, "rows 0 to 29 lie off the grid", 0},
      {"negative count", patched(bytes, b1 + 12, "    -3"), "0\n1\n", 1, "-3 elevations", 0},
      {"column interval 0", bytes, "1\n0\n1\n1\n", 2, "sample intervals 0 and 1", 0},
      {"row interval -2", bytes, "1\n1\n-2\n1\n", 2, "sample intervals 1 and -2", 0},
      {"subset row 0", bytes, "2\n1\n4\n0\n2\n1\n", 2, "subset rows 0 to 2 lie off the grid", 0},
      {"subset row 9", bytes, "2\n1\n4\n1\n9\n1\n", 2, "subset rows 1 to 9 lie off the grid", 0},
      {"subset no end", bytes, "2\n1\nx\n", 2, "subset columns 1 to 0", 0},
      {"factor nan", bytes, "0\nnan\n", 2, "vertical scaling factor nan", 0},
      {"factor huge", bytes, "0\n1e6\n", 2, "vertical scaling factor 1e+06", 0},
  };
  for (const auto& c : cases) {
    const std::string path = s.file(std::string(c.name) + ".dem");
    writeFile(path, c.file);
    const Conversion r = convert(path, c.answers);
    EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.console;
    EXPECT_NE(r.console.find(c.said), std::string::npos) << c.name << "\n" << r.console;
    // A refused answer has no input name in its message, so this prefix is looked for in file
    // faults.
    if (c.status == 1) {  // the tool's prefix, then the file
      EXPECT_NE(r.console.find("dem_to_xyz: " + path + ": "), std::string::npos)
          << c.name << "\n" << r.console;
    }
    EXPECT_EQ(r.lines, c.lines) << c.name;
    EXPECT_EQ(static_cast<long>(linesOf(r.output).size()), c.lines) << c.name;
    // A run that fails after some lines still prints its closing count.
    if (c.lines > 0 || r.lines > 0) {
      EXPECT_NE(r.console.find("\n  " + std::to_string(c.lines) + " lines were written"),
                std::string::npos)
          << c.name;
    }
  }
  // The short read shows the head as it stands.
  writeFile(s.file("short.dem"), bytes.substr(0, b1 + 2048 + 10));
  // Ten bytes of the third head hold just its first number, 1; the other three are left over from
  // column 2.
  EXPECT_NE(convert(s.file("short.dem"), "0\n1\n").report.find(
                "id1=     1 id2=     2 size1=     3 size2=     1\n"),
            std::string::npos);
}

// A run refused or cut before its first line leaves an existing output as it was (and creates
// none); a run that fails later keeps the lines written, as a complete one replaces the file.
TEST(DemToXyz, OutputIsNotEmptiedBeforeItsFirstLine) {
  REQUIRE_GDAL();
  Scratch s;
  const std::string good = s.file("good.dem");
  makeDem(good, "EPSG:32632", 500015, 4000015, 30, 4, 3, heightUtm);
  const std::string bytes = readFile(good);
  const size_t b1 = 1024;
  // The complete result serves as reference: a partial output must equal its first lines byte for
  // byte.
  const Conversion whole = convert(good, "0\n1\n");
  ASSERT_EQ(whole.status, 0) << whole.console;
  const std::string kept = "precious\n";
  // Answers are refused before a profile is read, and a profile is read to its end before its
  // lines are written, so a cut in the first one still precedes the first line. With an interval
  // of 10 and 4 columns no line is due, yet the run is complete and empties the file.
  const struct {
    const char* name;
    std::string file;
    const char* answers;
    int status;
    bool existing;  // the output holds kept before the run
    long lines;     // the first lines of the whole conversion it holds after; -1: as it was
  } cases[] = {
      {"factor refused", bytes, "0\n99999\n", 2, true, -1},
      {"interval refused", bytes, "1\n0\n1\n1\n", 2, true, -1},
      {"subset refused", bytes, "2\n1\n4\n0\n2\n1\n", 2, true, -1},
      {"cut record A", bytes.substr(0, 700), "0\n1\n", 1, true, -1},
      {"cut first profile", bytes.substr(0, b1 + 152), "0\n1\n", 1, true, -1},
      {"first column 2", patched(bytes, b1 + 6, "     2"), "0\n1\n", 1, true, -1},
      {"none before, factor refused", bytes, "0\n99999\n", 2, false, -1},
      {"none before, cut first profile", bytes.substr(0, b1 + 152), "0\n1\n", 1, false, -1},
      {"cut third profile", bytes.substr(0, b1 + 2048 + 10), "0\n1\n", 1, true, 6},
      {"complete, no column picked", bytes, "1\n10\n1\n1\n", 0, true, 0},
      {"complete", bytes, "0\n1\n", 0, true, 12},
      {"none before, complete", bytes, "0\n1\n", 0, false, 12},
  };
  for (const auto& c : cases) {
    const std::string dem = s.file(std::string(c.name) + ".dem");
    const std::string out = s.file(std::string(c.name) + ".xyz");
    writeFile(dem, c.file);
    if (c.existing) writeFile(out, kept);
    const Conversion r = convert(dem, c.answers, out);
    EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.console;
    if (c.lines < 0 && c.existing) {
      EXPECT_EQ(readFile(out), kept) << c.name;
    } else if (c.lines < 0) {
      EXPECT_FALSE(fileExists(out)) << c.name;
    } else {
      ASSERT_TRUE(fileExists(out)) << c.name;
      size_t end = 0;
      // end moves behind one line end per turn; with 0 lines it stays 0 and the file must be
      // empty.
      for (long i = 0; i < c.lines; i++) end = whole.output.find('\n', end) + 1;
      EXPECT_EQ(readFile(out), whole.output.substr(0, end)) << c.name;
    }
  }
}

// An output that reaches the DEM itself, by any spelling or link, is refused before a byte is
// read or written; a copy of the DEM is an ordinary output.
TEST(DemToXyz, OutputThatIsTheInputIsRefused) {
  REQUIRE_GDAL();
  Scratch s;
  // CRV_BIN_DIR must be set, as the string is built from it directly.
  const std::string bin = std::string(std::getenv("CRV_BIN_DIR")) + "/dem_to_xyz";
  const std::string dem = s.file("same.dem");
  makeDem(dem, "EPSG:32632", 500015, 4000015, 30, 4, 3, heightUtm);
  const std::string bytes = readFile(dem);
  // The hard link and the symbolic link reach the DEM itself. The copy output.txt is a separate
  // file that serves as a lone INPUT, whose default output is then its own name.
  ASSERT_EQ(std::system(("mkdir '" + s.file("sub") + "' && cd '" + s.dir +
                         "' && ln same.dem hard.dem && ln -s same.dem link.dem && cp same.dem "
                         "output.txt")
                            .c_str()),
            0);
  const struct {
    const char* args;
    int status;
    const char* said;
  } cases[] = {
      {"same.dem same.dem", 2, "dem_to_xyz: output file same.dem is the input file same.dem"},
      {"same.dem ./same.dem", 2, "is the input file same.dem"},
      {"same.dem sub/../same.dem", 2, "is the input file same.dem"},
      {"same.dem hard.dem", 2, "is the input file same.dem"},
      {"same.dem link.dem", 2, "is the input file same.dem"},
      {"link.dem same.dem", 2, "is the input file link.dem"},
      {"output.txt", 2, "output file output.txt is the input file output.txt"},  // the default
  };
  for (const auto& c : cases) {
    int status = -1;
    // The shell changes into the folder first, so the names are relative and appear in the message
    // as they were typed.
    const std::string said = commandOutput("cd '" + s.dir + "' && printf '0\\n1\\n' | '" + bin +
                                               "' " + c.args + " 2>&1",
                                           &status);
    EXPECT_EQ(status, c.status) << c.args << "\n" << said;
    EXPECT_NE(said.find(c.said), std::string::npos) << c.args << "\n" << said;
    // "Map label" opens the header report, so its absence shows that the refusal came before the
    // reading.
    EXPECT_EQ(said.find("Map label"), std::string::npos) << c.args << ": nothing read\n" << said;
    EXPECT_EQ(readFile(dem), bytes) << c.args;
    EXPECT_EQ(readFile(s.file("output.txt")), bytes) << c.args;
  }
  // A copy is another file: it becomes the x y z lines, the DEM untouched.
  int status = -1;
  const std::string said = commandOutput(
      "cd '" + s.dir + "' && cp same.dem copy.dem && printf '0\\n1\\n' | '" + bin +
          "' same.dem copy.dem 2>&1",
      &status);
  EXPECT_EQ(status, 0) << said;
  EXPECT_EQ(linesOf(readFile(s.file("copy.dem"))).size(), 12u);
  EXPECT_EQ(readFile(dem), bytes);
}

// An output that refuses the bytes (a full device) ends the run with status 1 and a line that
// says the file is incomplete, never the count of a run whose lines arrived; a failure met in
// the middle stops the reading there.
TEST(DemToXyz, WriteFailureIsReportedInsteadOfTheCount) {
  REQUIRE_GDAL();
  ASSERT_TRUE(fileExists("/dev/full")) << "the test needs the full device /dev/full";
  Scratch s;
  const std::string small = s.file("small.dem"), large = s.file("large.dem");
  makeDem(small, "EPSG:32632", 500015, 4000015, 30, 4, 3, heightUtm);
  // 1600 lines are more than a usual output buffer holds, so the device refuses bytes while
  // columns are still being read; the 12 lines of the small file can stay buffered until the final
  // flush.
  makeDem(large, "EPSG:32632", 500015, 4000015, 30, 40, 40, heightUtm);
  // Two whole columns and 10 bytes of the third: the run fails on the input first, and finish()
  // then reports the write failure in place of the count.
  writeFile(s.file("cut.dem"), readFile(small).substr(0, 1024 + 2048 + 10));
  const struct {
    const char* name;
    std::string dem;
    bool stopsEarly;  // the failure shows before the last column is read
  } cases[] = {
      {"small, found at the end", small, false},
      {"cut in column 3", s.file("cut.dem"), false},
      {"large, found in the middle", large, true},
  };
  for (const auto& c : cases) {
    const Conversion r = convert(c.dem, "0\n1\n", "/dev/full");
    EXPECT_EQ(r.status, 1) << c.name << "\n" << r.console;
    EXPECT_NE(r.console.find("dem_to_xyz: can't write output file /dev/full: the write failed by "
                             "line "),
              std::string::npos)
        << c.name << "\n" << r.console;
    EXPECT_EQ(r.console.find("lines were written to the file"), std::string::npos)
        << c.name << "\n" << r.console;
    if (c.stopsEarly) {
      EXPECT_LT(r.lines, 1600) << c.name;
      // A progress line for the last column would mean that reading went on to the end.
      EXPECT_EQ(r.report.find("Column 40 has"), std::string::npos) << c.name;
    }
  }
}

TEST(DemToXyz, ProgramDefaultsOutputAndStatuses) {
  REQUIRE_GDAL();
  Scratch s;
  const std::string bin = std::string(std::getenv("CRV_BIN_DIR")) + "/dem_to_xyz";
  const std::string folder = s.file("Tools/Data/Dem");
  ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
  const std::string dem = folder + "/E020N40.dem";
  makeDem(dem, "EPSG:32632", 500015, 4000015, 30, 4, 3, heightUtm);
  // env stands after the pipe, right before the program, so an assignment or env -u applies to the
  // program and not to printf.
  const auto run = [&](const std::string& env, const std::string& args, int* status) {
    return commandOutput("cd '" + s.dir + "' && printf '0\\n1\\n' | " + env + " '" + bin + "' " +
                             args + " 2>&1",
                         status);
  };
  int status = -1;
  // No argument: the header of the install folder's DEM, nothing written, status 2.
  std::string said = run("CORVANE_DIR='" + s.dir + "'", "", &status);
  EXPECT_EQ(status, 2) << said;
  EXPECT_NE(said.find("[15] map size is 1 x 4"), std::string::npos) << said;
  EXPECT_NE(said.find("no output file named"), std::string::npos) << said;
  EXPECT_FALSE(fileExists(folder + "/output.txt"));
  said = run("env -u CORVANE_DIR", "", &status);
  EXPECT_EQ(status, 2) << said;
  EXPECT_NE(said.find("CORVANE_DIR is not set"), std::string::npos) << said;
  // INPUT alone: output.txt beside it.
  said = run("", "'" + dem + "'", &status);
  EXPECT_EQ(status, 0) << said;
  EXPECT_EQ(linesOf(readFile(folder + "/output.txt")).size(), 12u);
  said = run("", "'" + dem + "' '" + s.file("out.xyz") + "'", &status);
  EXPECT_EQ(status, 0) << said;
  EXPECT_EQ(readFile(s.file("out.xyz")), readFile(folder + "/output.txt"));
  // The folder does not exist, so the output cannot be created; this shows when the first line is
  // due and gives status 1.
  said = run("", "'" + dem + "' '" + s.file("no/such/out.xyz") + "'", &status);
  EXPECT_EQ(status, 1) << said;
  EXPECT_NE(said.find("can't open output file " + s.file("no/such/out.xyz")), std::string::npos);
  said = run("", "'" + s.file("none.dem") + "' x", &status);
  EXPECT_EQ(status, 1) << said;
  EXPECT_NE(said.find(s.file("none.dem") + ": No such file or directory"), std::string::npos);
  // Three names are refused before one of them is opened, so they need not exist.
  said = run("", "a b c", &status);
  EXPECT_EQ(status, 2) << said;
  said = run("", "--help", &status);
  EXPECT_EQ(status, 0) << said;
  EXPECT_NE(said.find("usage: dem_to_xyz [INPUT [OUTPUT]]"), std::string::npos) << said;
}

}  // namespace
