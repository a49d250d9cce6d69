/*
 * Checks the grid conversion at two levels. The fixture tests work in this process: they set the
 * global projection and the grid step, convert points through WCoord, and call shapeToGeoMain with
 * temporary streams to look at its status and messages. GridState puts both globals back, so one
 * test's grid does not reach the next. The comparison test makes shapefiles with ogr2ogr, runs the
 * built program on them, reads the layer files back through ArcInfoMap and holds the vertices
 * against ogrinfo's coordinates as converted by gdaltransform, a second implementation of the
 * projection.
 */
#include "tools/shape_to_geo/shape_to_geo.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "core/geodesy.h"
#include "core/wcoord.h"
#include "maps/arcinfo_map.h"
#include "tools/tool_common/tool_options.h"

#include "tools/tool_common/tests/support/tool_test_files.h"

namespace {

bool haveGdal() {
  return std::system("command -v ogr2ogr ogrinfo gdaltransform >/dev/null 2>&1") == 0;
}
// This has to be a macro: ASSERT_TRUE returns from the function it stands in, so inside a helper
// it would end the helper and let the test go on. Missing programs fail the test instead of
// skipping it.
#define REQUIRE_GDAL()                                                                     \
  ASSERT_TRUE(haveGdal()) << "GDAL's programs (gdal-bin: ogr2ogr, ogrinfo, gdaltransform) " \
                             "are missing: scripts/install-deps installs them"

// The global projection and the grid step as every test finds them, and left so.
class GridState : public ::testing::Test {
 protected:
  // The copy is taken by value, so later writes through tmGlobal() do not reach it.
  void SetUp() override { saved_ = tmGlobal(); }
  void TearDown() override {
    tmGlobal() = saved_;
    // A null step selects the kernel's own conversion, the state each fixture test starts from.
    setTmToLlaStep(nullptr);
  }
  TmProjection saved_;
};

// The program's run in this process: status, standard output and standard error.
struct RunResult {
  // The program's statuses are 0, 1 and 2, so -1 marks a run that has not reported one.
  int status = -1;
  std::string out, err;
};

// Calls shapeToGeoMain as a shell would, with the program name first. words is taken by value
// because argv points into its strings; the name is inserted before the pointers are collected,
// since the insertion moves the strings.
RunResult runInProcess(std::vector<std::string> words) {
  words.insert(words.begin(), "shape_to_geo");
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(&w[0]);
  FILE* out = std::tmpfile();
  FILE* err = std::tmpfile();
  RunResult r;
  r.status = shapeToGeoMain(static_cast<int>(argv.size()), argv.data(), out, err);
  for (auto [f, text] : {std::make_pair(out, &r.out), std::make_pair(err, &r.err)}) {
    // The program left the position at the end of what it wrote; reading starts from the beginning
    // only after the rewind, which also allows the switch from writing to reading.
    std::rewind(f);
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text->append(buf, n);
    // Closing a tmpfile stream also deletes its file.
    std::fclose(f);
  }
  return r;
}

// A grid position through WCoord's conversion out of WC_TM.
void gridToLatLon(double e, double n, double& lat, double& lon) {
  // The height 5 is there to show that the conversion changes the horizontal position and leaves z
  // alone.
  WCoord c(e, n, 5, WC_TM);
  c.convertTo(WC_LLA);
  EXPECT_EQ(c.ctype, WC_LLA);
  EXPECT_EQ(c.z, 5);
  lat = c.lat;
  lon = c.lon;
}

// The options as the program reads them, and the grid points the program then converts.
TEST_F(GridState, OptionsSetTheGridAndItsStepConvertsOnASphere) {
  struct Case {
    const char* name;
    std::vector<std::string> words;
    double fe, fn, meridian, origin;
    double e, n, lat, lon;
  };
  // Each row gives the words, the four values expected in the projection, then one grid point and
  // its latitude and longitude. In "a degree north", 711319.4908 - 600000 = 111319.4908 m, which
  // is 6378137 * pi / 180, so the latitude is 1 + 38 = 39. In "other words skipped alone",
  // "/Easting" is no option because case counts, and the stray "1" after it is passed over too,
  // leaving 200000 from "/easting".
  const std::vector<Case> cases = {
      {"starting values", {}, 500000, 0, 15, 0, 500000, 0, 0, 15},
      {"the four options",
       {"/meridian", "127", "/origin", "38", "/easting", "200000", "/northing", "600000"},
       200000, 600000, 127, 38, 200000, 600000, 38, 127},
      // A quarter of the sphere's circumference spans 90 degrees.
      {"a degree north",
       {"/northing", "600000", "/origin", "38", "/easting", "200000", "/meridian", "127"},
       200000, 600000, 127, 38, 200000, 711319.4908, 39.0000, 127},
      {"other words skipped alone",
       {"extra", "/meridian", "127", "38", "/origin", "38", "/Easting", "1", "/easting", "200000",
        "/northing", "600000"},
       200000, 600000, 127, 38, 200000, 600000, 38, 127},
      {"not a number sets 0", {"/meridian", "east", "/easting", "x", "/origin", "abc"}, 0, 0, 0, 0,
       0, 0, 0, 0},
      {"the later one wins", {"/meridian", "9", "/meridian", "-3"}, 500000, 0, -3, 0, 500000, 0,
       0, -3},
  };
  // applyGridOptions sets only the four values; the step is installed by hand here, as
  // shapeToGeoMain does with its guard.
  setTmToLlaStep(shapeGridToLatLon);
  for (const Case& c : cases) {
    // An option not given keeps the value in place, so without this reset a case would inherit the
    // grid of the one before it.
    tmGlobal() = saved_;
    std::vector<std::string> words = c.words;
    words.insert(words.begin(), "shape_to_geo");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(&w[0]);
    ToolArgs args;
    // Each option is declared with one value, as in the program's own table; the help texts play
    // no part in the scan's result.
    ASSERT_TRUE(args.scan(static_cast<int>(argv.size()), argv.data(), {
        {"/input", 1, "", ""}, {"/output", 1, "", ""}, {"/easting", 1, "", ""},
        {"/northing", 1, "", ""}, {"/meridian", 1, "", ""}, {"/origin", 1, "", ""}}))
        << c.name;
    applyGridOptions(args);
    // Exact comparison holds because the option's text and the literal in the table name the same
    // double.
    EXPECT_EQ(tmGlobal().falseEasting, c.fe) << c.name;
    EXPECT_EQ(tmGlobal().falseNorthing, c.fn) << c.name;
    EXPECT_EQ(tmGlobal().lon0, c.meridian) << c.name;
    EXPECT_EQ(tmGlobal().latOrigin, c.origin) << c.name;
    double lat = 0, lon = 0;
    gridToLatLon(c.e, c.n, lat, lon);
    // 1e-7 degrees is about 1 cm on the ground, wide enough for a northing given to four decimals.
    EXPECT_NEAR(lat, c.lat, 1e-7) << c.name;
    EXPECT_NEAR(lon, c.lon, 1e-7) << c.name;
  }
}

// The kernel's step stays in any program that installs none: the arc to the grid point is
// measured from the equator (the origin is added after), where a degree of the kernel's
// ellipsoid is shorter than one of the sphere, so the same point lies further north.
TEST_F(GridState, TheKernelStepUnlessTheProgramInstallsItsOwn) {
  TmProjection& tm = tmGlobal();
  tm.lon0 = 127;
  tm.latOrigin = 38;
  tm.falseEasting = 200000;
  tm.falseNorthing = 600000;
  double lat = 0, lon = 0;
  // The kernel's figures below mean something only if no step is left over from elsewhere.
  ASSERT_EQ(tmToLlaStep(), nullptr);
  gridToLatLon(200000, 711319.4908, lat, lon);
  // The same 111319.4908 m must come out as 1.006 to 1.008 degrees on the kernel's ellipsoid,
  // added to the origin 38; on the sphere it is 1.
  EXPECT_GT(lat, 39.006);
  EXPECT_LT(lat, 39.008);
  EXPECT_NEAR(lon, 127, 1e-9);
  // The setter returns the step it replaced: null here, and shapeGridToLatLon when the test takes
  // it out again.
  EXPECT_EQ(setTmToLlaStep(shapeGridToLatLon), nullptr);
  gridToLatLon(200000, 711319.4908, lat, lon);
  EXPECT_NEAR(lat, 39.0, 1e-7);
  // The other conversions out of WC_TM go through the installed step: flat map metres.
  WCoord flat(200000, 711319.4908, 0, WC_TM);
  flat.convertTo(WC_XYZ);
  // Flat map metres are proportional to degrees: 360 degrees make WC_MAP_CIRCUMFERENCE, in y as
  // well as in x.
  EXPECT_NEAR(flat.y, 39.0 * WC_MAP_CIRCUMFERENCE / 360, 0.01);
  EXPECT_NEAR(flat.x, 127.0 * WC_MAP_CIRCUMFERENCE / 360, 0.01);
  // Conversions into WC_TM stay the kernel's, with the same four values.
  WCoord back(38, 127, 0, WC_LLA);
  // The point is the grid's own origin, so the expected position is simply the false easting and
  // northing.
  back.convertTo(WC_TM);
  EXPECT_NEAR(back.x, 200000, 1e-6);
  EXPECT_NEAR(back.y, 600000, 1e-6);
  EXPECT_EQ(setTmToLlaStep(nullptr), shapeGridToLatLon);
  // A whole run leaves the kernel's step in place when it ends.
  Scratch s;
  // The input does not exist, so this run ends on the failure path; the step must be taken out
  // there as well.
  const RunResult r = runInProcess({"/input", s.file("none.shp"), "/output", s.file("none")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(tmToLlaStep(), nullptr);
}

// --- shapefiles made by ogr2ogr ----------------------------------------------------------------

// Features in grid metres, with the styling columns the layer reads.
const char* kPoints = R"json({"type":"FeatureCollection","features":[
{"type":"Feature","properties":{"GM_TYPE":"Mast","POINT_SYMB":"Circle","NAME":"a"},"geometry":{"type":"Point","coordinates":[203456.25,612345.5]}},
{"type":"Feature","properties":{"GM_TYPE":"Buoy","POINT_SYMB":"Square","NAME":"b"},"geometry":{"type":"Point","coordinates":[150000,590000]}}]})json";

// The second feature has two lines, of two and three vertices, so part boundaries inside one shape
// are tested. The column names keep to the ten characters a .dbf field name can hold.
const char* kLines = R"json({"type":"FeatureCollection","features":[
{"type":"Feature","properties":{"GM_TYPE":"Road","LINE_STYLE":"Dash","LINE_COLOR":"RGB(255,128,0)","LINE_WIDTH":3},"geometry":{"type":"LineString","coordinates":[[200000,600000],[205000,603000],[212345.678,608765.432]]}},
{"type":"Feature","properties":{"GM_TYPE":"Rail","LINE_STYLE":"Solid","LINE_COLOR":"RGB(0,0,0)","LINE_WIDTH":1},"geometry":{"type":"MultiLineString","coordinates":[[[190000,590000],[191000,591000]],[[195000,595000],[196000,594000],[197000,596000]]]}}]})json";

// One polygon with a hole and one feature of two separate polygons: both become a single shape
// with two parts. Expected vertices are taken from the finished shapefile and not from this text,
// because ogr2ogr may turn the rings round when it writes them.
const char* kPolygons = R"json({"type":"FeatureCollection","features":[
{"type":"Feature","properties":{"GM_TYPE":"Lake","BORDER_STY":"Solid","BORDER_COL":"RGB(10,20,30)","BORDER_WID":2,"FILL_STYLE":"Solid","FILL_COLOR":"RGB(0,0,255)","NAME":"holed"},"geometry":{"type":"Polygon","coordinates":[[[200000,600000],[210000,600000],[210000,610000],[200000,610000],[200000,600000]],[[202000,602000],[202000,604000],[204000,604000],[204000,602000],[202000,602000]]]}},
{"type":"Feature","properties":{"GM_TYPE":"Isles","FILL_STYLE":"No Fill","NAME":"multi"},"geometry":{"type":"MultiPolygon","coordinates":[[[[220000,620000],[221000,620000],[221000,621000],[220000,620000]]],[[[230000,630000],[231500,630000],[231500,631500],[230000,630000]]]]}}]})json";

// One feature as ogrinfo prints it: its parts (rings, lines, the point), each a list of x y.
struct OgrFeature {
  std::vector<std::vector<std::pair<double, double>>> parts;
};

struct OgrLayer {
  // Stays -1 when ogrinfo prints no count, which the caller's check for more than 0 catches.
  int count = -1;
  double extent[4] = {0, 0, 0, 0};  // xmin ymin xmax ymax
  std::vector<OgrFeature> features;
};

// The parts of a WKT geometry: every innermost parenthesised list of coordinates.
OgrFeature wktParts(const std::string& wkt) {
  // For "MULTILINESTRING ((1 2,3 4),(5 6,7 8))" the first parenthesis is followed by another, so
  // it opens no part; the two inner ones give a part of two points each. "POINT (1 2)" gives one
  // part with one point.
  OgrFeature f;
  const char* p = wkt.c_str();
  while (*p) {
    if (*p != '(') {
      p++;
      continue;
    }
    const char* q = p + 1;
    while (*q == ' ') q++;
    if (*q != '(') {
      std::vector<std::pair<double, double>> part;
      while (*q && *q != ')') {
        char* end = nullptr;
        const double x = std::strtod(q, &end);
        // The second number is read from where the first one stopped; end then marks the place
        // after the pair, where the comma or the closing parenthesis follows.
        const double y = std::strtod(end, &end);
        part.emplace_back(x, y);
        q = end;
        while (*q == ' ' || *q == ',') q++;
      }
      f.parts.push_back(part);
      p = q;
    } else {
      // q stands on the inner parenthesis, which the next pass examines in turn, so nesting of any
      // depth needs no recursion.
      p = q;
    }
  }
  return f;
}

OgrLayer ogrinfo(const std::string& shp) {
  OgrLayer layer;
  std::istringstream lines(commandOutput("ogrinfo -ro -al '" + shp + "' 2>/dev/null"));
  std::string line;
  while (std::getline(lines, line)) {
    // "Feature Count: " is 15 characters long, so the number starts at offset 15.
    if (line.rfind("Feature Count: ", 0) == 0) layer.count = std::atoi(line.c_str() + 15);
    if (line.rfind("Extent: ", 0) == 0)
      std::sscanf(line.c_str(), "Extent: (%lf, %lf) - (%lf, %lf)", &layer.extent[0],
                  &layer.extent[1], &layer.extent[2], &layer.extent[3]);
    // The two leading spaces anchor the match at the start of the line, so "  LINESTRING " does
    // not also match a MULTILINESTRING line and a geometry is added once.
    for (const char* kind : {"  POINT ", "  LINESTRING ", "  MULTILINESTRING ", "  POLYGON ",
                             "  MULTIPOLYGON "})
      if (line.rfind(kind, 0) == 0) layer.features.push_back(wktParts(line));
  }
  return layer;
}

// Grid positions to (longitude, latitude) by gdaltransform on the sphere of the program, the
// origin latitude added.
std::vector<std::pair<double, double>> gdalDegrees(const Scratch& s,
                                                   const std::vector<std::pair<double, double>>& xy,
                                                   double meridian, double origin, double fe,
                                                   double fn) {
  std::string text;
  char line[128];
  for (const auto& p : xy) {
    // One position goes on each line, so the results come back in input order and can be matched
    // by index.
    std::snprintf(line, sizeof line, "%.6f %.6f\n", p.first, p.second);
    text += line;
  }
  writeFile(s.file("points.txt"), text);
  char srs[256];
  // lat_0 stays 0 and the origin is added to the result below, the same order as in
  // shapeGridToLatLon. Giving the origin as lat_0 would shift the northing before the inverse and
  // yield other positions off the central meridian.
  std::snprintf(srs, sizeof srs, "+proj=tmerc +R=6378137 +k=1 +lat_0=0 +lon_0=%.10g +x_0=%.10g +y_0=%.10g",
                meridian, fe, fn);
  std::istringstream out(commandOutput(std::string("gdaltransform -s_srs '") + srs +
                                       "' -t_srs '+proj=longlat +R=6378137' < '" +
                                       s.file("points.txt") + "'"));
  std::vector<std::pair<double, double>> ll;
  // gdaltransform prints a height as third number; it is read and dropped to keep the pairs in
  // step.
  double lon, lat, z;
  while (out >> lon >> lat >> z) ll.emplace_back(lon, lat + origin);
  return ll;
}

// Layer positions are flat map metres; this undoes the scaling so that they compare with
// gdaltransform's degrees.
double degrees(double flatMetres) { return flatMetres * 360.0 / WC_MAP_CIRCUMFERENCE; }

// The grid is held twice, as option words for the program and as numbers for gdaltransform; the
// two must agree, and with no options the numbers are the defaults.
struct GridRun {
  const char* name;
  const char* features;
  std::vector<std::string> grid;  // the options
  double meridian, origin, fe, fn;
};

TEST(ShapeToGeoRun, OgrShapefilesReadBackAsOgrinfoAndGdaltransformSay) {
  REQUIRE_GDAL();
  Scratch s;
  // The "lines" run uses negative degrees, which must be taken as values and not as options, and a
  // different option order. The "polygons" run uses the default grid, where northing 600000 lies
  // near latitude 5.4 and easting 200000 about 300 km west of the meridian 15.
  const std::vector<GridRun> runs = {
      {"points", kPoints, {"/meridian", "127", "/origin", "38", "/easting", "200000", "/northing", "600000"}, 127, 38, 200000, 600000},
      {"lines", kLines, {"/origin", "-12.5", "/meridian", "-71", "/northing", "580000", "/easting", "210000"}, -71, -12.5, 210000, 580000},
      {"polygons", kPolygons, {}, 15, 0, 500000, 0},
  };
  // CRV_BIN_DIR must be set to the folder that holds the built program.
  const std::string bin = std::string(std::getenv("CRV_BIN_DIR")) + "/shape_to_geo";
  for (const GridRun& r : runs) {
    SCOPED_TRACE(r.name);
    const std::string shp = s.file(std::string(r.name) + ".shp");
    writeFile(s.file(std::string(r.name) + ".geojson"), r.features);
    int status = -1;
    const std::string made = commandOutput("ogr2ogr -f 'ESRI Shapefile' '" + shp + "' '" +
                                               s.file(std::string(r.name) + ".geojson") + "' 2>&1",
                                           &status);
    ASSERT_EQ(status, 0) << made;
    // The output name is given without its extension, and the file is read back as ".geo" below,
    // so the added extension is tested too.
    std::string cmd = "'" + bin + "' /input '" + shp + "' /output '" + s.file(r.name) + "'";
    for (const std::string& w : r.grid) cmd += " " + w;
    const std::string said = commandOutput(cmd + " 2>&1", &status);
    ASSERT_EQ(status, 0) << said;
    EXPECT_NE(said.find("\nCleaning memory..."), std::string::npos) << said;

    const OgrLayer ogr = ogrinfo(shp);
    // Without this check, a shapefile with no features would pass the vertex loops without
    // comparing anything.
    ASSERT_GT(ogr.count, 0);
    ASSERT_EQ(ogr.features.size(), static_cast<size_t>(ogr.count));
    ArcInfoMap layer;
    ASSERT_EQ(layer.readGeo(s.file(std::string(r.name) + ".geo").c_str()), 1);
    ASSERT_EQ(layer.files.size(), 1u);
    const ArcInfoFile& file = *layer.files[0];
    ASSERT_EQ(file.shapes.size(), static_cast<size_t>(ogr.count));

    // Every vertex, and the bounds, where gdaltransform puts them.
    std::vector<std::pair<double, double>> grid = {{ogr.extent[0], ogr.extent[1]},
                                                   {ogr.extent[2], ogr.extent[3]}};
    // The two corners of the extent come first, so their results are ll[0] and ll[1] and the
    // vertices start at index 2.
    for (const OgrFeature& f : ogr.features)
      for (const auto& part : f.parts) grid.insert(grid.end(), part.begin(), part.end());
    const auto ll = gdalDegrees(s, grid, r.meridian, r.origin, r.fe, r.fn);
    ASSERT_EQ(ll.size(), grid.size());
    // The layer's bounds are expected to be the converted corners of the grid box. They need not
    // be the least and greatest of the converted vertices, since grid lines are not lines of
    // latitude and longitude.
    EXPECT_NEAR(degrees(layer.boundsMin.x), ll[0].first, 1e-6);
    EXPECT_NEAR(degrees(layer.boundsMin.y), ll[0].second, 1e-6);
    EXPECT_NEAR(degrees(layer.boundsMax.x), ll[1].first, 1e-6);
    EXPECT_NEAR(degrees(layer.boundsMax.y), ll[1].second, 1e-6);
    // k runs on through all shapes of the file, while v below restarts with each shape.
    size_t k = 2;
    for (size_t i = 0; i < file.shapes.size(); i++) {
      const ArcInfoShape& shape = *file.shapes[i];
      // A point keeps its single position in shape.point, the other kinds in list.vertices; one
      // vector lets the same loop check both.
      std::vector<ArcInfoVertex> vertices =
          arcIsPoint(shape.kind) ? std::vector<ArcInfoVertex>{shape.point} : shape.list.vertices;
      size_t v = 0;
      for (const auto& part : ogr.features[i].parts) {
        for (size_t j = 0; j < part.size(); j++, v++, k++) {
          ASSERT_LT(v, vertices.size()) << "shape " << i;
          // Only the first vertex of a part carries the mark. The holed polygon has two rings of
          // five vertices, so it is set at vertices 0 and 5.
          EXPECT_EQ(vertices[v].partStart, j == 0 ? 1 : 0) << "shape " << i << " vertex " << v;
          EXPECT_NEAR(degrees(vertices[v].position.x), ll[k].first, 1e-6) << "shape " << i << " vertex " << v;
          EXPECT_NEAR(degrees(vertices[v].position.y), ll[k].second, 1e-6) << "shape " << i << " vertex " << v;
        }
      }
      // The assertion in the loop catches missing vertices; this one catches surplus ones.
      EXPECT_EQ(v, vertices.size()) << "shape " << i;
      // A point counts 0 parts in the layer although ogrinfo's text yields one for it.
      EXPECT_EQ(shape.partCount, arcIsPoint(shape.kind) ? 0 : static_cast<int>(ogr.features[i].parts.size()));
    }
  }

  // The styling columns, read back from the layer files.
  ArcInfoMap points, lines, polygons;
  ASSERT_EQ(points.readGeo(s.file("points.geo").c_str()), 1);
  ASSERT_EQ(lines.readGeo(s.file("lines.geo").c_str()), 1);
  ASSERT_EQ(polygons.readGeo(s.file("polygons.geo").c_str()), 1);
  const ArcInfoShape& mast = *points.files[0]->shapes[0];
  EXPECT_EQ(mast.kind, AIK_Point);
  EXPECT_EQ(mast.gmType, "Mast");
  EXPECT_EQ(mast.pointSymbol, "Circle");
  const ArcInfoShape& road = *lines.files[0]->shapes[0];
  EXPECT_EQ(road.kind, AIK_Arc);
  EXPECT_EQ(road.lineStyle, "Dash");
  // Index 1 is the green of "RGB(255,128,0)", scaled from 0..255 to 0..1: 128 / 255 is about
  // 0.502.
  EXPECT_NEAR(road.lineColour[1], 128 / 255.0, 1e-6);
  EXPECT_EQ(road.lineWidth, 3);
  EXPECT_EQ(lines.files[0]->shapes[1]->gmType, "Rail");
  const ArcInfoShape& lake = *polygons.files[0]->shapes[0];
  EXPECT_EQ(lake.kind, AIK_Polygon);
  EXPECT_EQ(lake.borderStyle, "Solid");
  EXPECT_NEAR(lake.borderColour[2], 30 / 255.0, 1e-6);
  EXPECT_EQ(lake.borderWidth, 2);
  // FILL_STYLE "Solid" reads back as 1, and "No Fill" on the second shape as 0.
  EXPECT_EQ(lake.filled, 1);
  EXPECT_FLOAT_EQ(lake.colour[2], 1.0f);
  const ArcInfoShape& isles = *polygons.files[0]->shapes[1];
  EXPECT_EQ(isles.gmType, "Isles");
  EXPECT_EQ(isles.filled, 0);
  EXPECT_EQ(isles.partCount, 2);
}

// What the program refuses, and the shapefile without shapes.
TEST_F(GridState, BadInputNamesWhatFailedAndWritesNothing) {
  REQUIRE_GDAL();
  Scratch s;
  writeFile(s.file("poly.geojson"), kPolygons);
  int status = -1;
  // No feature is named 'none', so the second command gives a complete shapefile with no shapes.
  // The && makes the status cover both commands.
  const std::string made = commandOutput(
      "cd '" + s.dir + "' && ogr2ogr -f 'ESRI Shapefile' poly.shp poly.geojson 2>&1 && "
      "ogr2ogr -f 'ESRI Shapefile' empty.shp poly.geojson -where \"NAME='none'\" 2>&1",
      &status);
  ASSERT_EQ(status, 0) << made;
  const std::string shp = readFile(s.file("poly.shp"));
  const std::string shx = readFile(s.file("poly.shx"));
  const std::string dbf = readFile(s.file("poly.dbf"));
  // A cut shapefile, with its index and table whole.
  writeFile(s.file("cut.shp"), shp.substr(0, shp.size() * 2 / 3));
  // Whole companions leave the .shp as the only damaged file, so the refusal can be put down to
  // it.
  writeFile(s.file("cut.shx"), shx);
  writeFile(s.file("cut.dbf"), dbf);
  // An index announcing more than it holds.
  std::string lying = shx;
  // Byte 24 is the high byte of the header's big-endian file length, counted in 16-bit words; 0x7f
  // there announces more than two thousand million words.
  lying[24] = '\x7f';
  writeFile(s.file("lying.shp"), shp);
  writeFile(s.file("lying.shx"), lying);
  writeFile(s.file("lying.dbf"), dbf);
  // Garbage in every record (their headers kept), with the index and table whole.
  std::string garbage = shp;
  // Index entries follow the 100-byte header, 8 bytes each: the record's offset, then its content
  // length, both big-endian in 16-bit words.
  for (size_t r = 100; r + 4 < shx.size(); r += 8) {
    auto word = [&](size_t at) {
      // The cast through uint8_t keeps bytes of 0x80 and above from being sign-extended where char
      // is signed.
      return (size_t(uint8_t(shx[at])) << 24) | (size_t(uint8_t(shx[at + 1])) << 16) |
             (size_t(uint8_t(shx[at + 2])) << 8) | size_t(uint8_t(shx[at + 3]));
    };
    // Doubling turns words into bytes and 8 skips the record's header: an offset of 50 words gives
    // 50 * 2 + 8 = 108.
    const size_t start = word(r) * 2 + 8, length = word(r + 4) * 2;
    // The bytes written lie between 0x50 and 0x5f, so the kind at the start of each record matches
    // no shape kind.
    for (size_t i = start; i < start + length && i < garbage.size(); i++)
      garbage[i] = char(0x5A ^ (i & 0x0F));
  }
  writeFile(s.file("garbage.shp"), garbage);
  writeFile(s.file("garbage.shx"), shx);
  writeFile(s.file("garbage.dbf"), dbf);
  // No table.
  writeFile(s.file("nodbf.shp"), shp);
  writeFile(s.file("nodbf.shx"), shx);
  // 5 + 251 = 256 characters, one more than the program accepts.
  const std::string longPath = "/tmp/" + std::string(251, 'x');

  struct Case {
    const char* name;
    std::vector<std::string> words;
    int status;
    const char* said;
    std::string geo;  // the layer file looked for
    bool written;
  };
  // Status 1 rows have a usable command line and fail on the files; status 2 rows are refused
  // before any file is opened. "not creatable" names a folder that does not exist, so the
  // shapefile is read and only the writing fails.
  const std::vector<Case> cases = {
      {"cut", {"/input", s.file("cut.shp"), "/output", s.file("cut")}, 1, "cut.shp", s.file("cut.geo"), false},
      {"lying index", {"/input", s.file("lying.shp"), "/output", s.file("lying")}, 1, "lying.shx", s.file("lying.geo"), false},
      {"garbage records", {"/input", s.file("garbage.shp"), "/output", s.file("garbage")}, 1,
       "garbage.shp: shape 0 is of kind", s.file("garbage.geo"), false},
      {"no table", {"/input", s.file("nodbf.shp"), "/output", s.file("nodbf")}, 1, "nodbf.dbf", s.file("nodbf.geo"), false},
      {"no shapefile", {"/input", s.file("none.shp"), "/output", s.file("none")}, 1, "none.shp", s.file("none.geo"), false},
      {"no input", {"/output", s.file("noin")}, 2, "no /input", s.file("noin.geo"), false},
      {"no output", {"/input", s.file("poly.shp")}, 2, "no /output", s.file("poly.geo"), false},
      {"no value", {"/input", s.file("poly.shp"), "/output"}, 2, "/output", s.file("poly.geo"), false},
      {"long path", {"/input", s.file("poly.shp"), "/output", longPath}, 2, "longer than 255", longPath + ".geo", false},
      {"not creatable", {"/input", s.file("poly.shp"), "/output", s.file("no/folder/out")}, 1, "no/folder/out", s.file("no/folder/out.geo"), false},
      {"no shapes", {"/input", s.file("empty.shp"), "/output", s.file("empty")}, 0, "holds no shape", s.file("empty.geo"), true},
      {"named .geo", {"/input", s.file("poly.shp"), "/output", s.file("named.geo")}, 0, "", s.file("named.geo"), true},
  };
  for (const Case& c : cases) {
    const RunResult r = runInProcess(c.words);
    EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << c.name << "\n" << r.err;
    // The layer file's absence is checked as well as the status, so a failed run that left a
    // partial file would be caught.
    EXPECT_EQ(fileExists(c.geo), c.written) << c.name;
    // Only a wrong command line prints the usage text.
    if (c.status == 2) {
      EXPECT_NE(r.err.find("usage: shape_to_geo"), std::string::npos) << c.name;
    }
  }
  // The shapefile without shapes gives a layer file without shapefiles.
  ArcInfoMap empty;
  // A layer file with no shapefile in it is still valid: readGeo returns 1 and files is empty.
  ASSERT_EQ(empty.readGeo(s.file("empty.geo").c_str()), 1);
  EXPECT_TRUE(empty.files.empty());
  ArcInfoMap named;
  ASSERT_EQ(named.readGeo(s.file("named.geo").c_str()), 1);
  EXPECT_EQ(named.files.size(), 1u);
  // A name that already ends in ".geo" must not get a second one.
  EXPECT_FALSE(fileExists(s.file("named.geo.geo")));
}

}  // namespace
