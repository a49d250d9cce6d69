// The shapefile layer: shapefiles written here with shapelib's own writers and read back
// (coordinates, attribute columns, kinds), level of detail and thinning, the ".geo" file with
// its older versions, concave flags, picking and selections, run additions from the engine's
// "_Update" message, bad input, and the drawing entry read back in pixels.
#include "maps/arcinfo_map.h"

#include <gtest/gtest.h>
#include <shapefil.h>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/temp_strings.h"
#include "draw/opengl_lib.h"
#include "draw/tests/support/offscreen_gl.h"
#include "link/rt_events.h"
#include "link/tests/support/link_test_support.h"
#include "maps/layer_draw.h"
#include "maps/terrain_rep.h"
#include "maps/tests/support/maps_test_env.h"

namespace {

// One degree is about 111319.49 m, used for longitude and latitude alike, so 45 degrees north lies
// at y = 5009377 m whatever the longitude.
constexpr double kFlat = 40075016.6856 / 360.0;  // flat metres a degree
// The last argument is the coordinate type. Passing 99 leaves originSet at 0, and the loader then
// tells degrees from metres by the coordinates themselves. That differs from never calling
// setOrigin: the point (5, 6) in the multipoint test keeps its 5 and 6.
const WCoord kNoOrigin(0, 0, 0, 99);

// The defaults describe one ring that starts at vertex 0. partStarts and partTypes must have equal
// lengths, because the part count passed to shapelib comes from partStarts alone and is used for
// both arrays. Points and multipoints clear both. z is either empty or holds one value per vertex.
struct Shape {
  std::vector<double> x, y, z;
  std::vector<int> partStarts = {0};
  std::vector<int> partTypes = {SHPP_RING};
};

// A dBASE column name holds ten characters, hence the cut names BORDER_COL, BORDER_WID, BORDER_STY
// and POINT_SYMB in the tests. The loader has to match those short forms.
struct Field {
  const char* name;
  DBFFieldType type;
};

// Writes base.shp/.shx and, with fields, base.dbf: one record per shape, null texts are
// NULL attributes.
void writeShapefile(const std::string& base, int type, const std::vector<Shape>& shapes,
                    const std::vector<Field>& fields = {},
                    const std::vector<std::vector<const char*>>& records = {}) {
  // Closing matters as much as writing: shapelib completes the headers of the ".shp" and ".shx" in
  // SHPClose, so a test may load the file only after this helper has returned.
  SHPHandle shp = SHPCreate(base.c_str(), type);
  // A fatal assertion in a helper leaves the helper, not the test that called it. The test then
  // runs on and fails at its own load.
  ASSERT_NE(shp, nullptr);
  for (const Shape& s : shapes) {
    // shapelib copies the arrays into the object and works out its bounds there, so the Shape
    // stays untouched and the object has to be destroyed for each record. Without z the heights
    // are zero.
    SHPObject* o = SHPCreateObject(type, -1, static_cast<int>(s.partStarts.size()),
                                   s.partStarts.data(), s.partTypes.data(),
                                   static_cast<int>(s.x.size()), s.x.data(), s.y.data(),
                                   s.z.empty() ? nullptr : s.z.data(), nullptr);
    // The shape number -1 appends, so record k of the file is shapes[k], which is what pairs it
    // with row k of the table.
    ASSERT_GE(SHPWriteObject(shp, -1, o), 0);
    SHPDestroyObject(o);
  }
  SHPClose(shp);
  // Leaving out the fields gives a shapefile with no table at all. The bad input test needs that,
  // and the long value test uses it to write a wider table of its own.
  if (fields.empty()) return;
  DBFHandle dbf = DBFCreate(base.c_str());
  ASSERT_NE(dbf, nullptr);
  // DBFAddField returns the index of the new column, so 0 is success for the first one and -1 is
  // the failure. Doubles get three decimals in twelve characters, and strings are cut at 40.
  for (const Field& f : fields)
    // Numeric fields narrower than 10 characters read back as integers.
    ASSERT_GE(DBFAddField(dbf, f.name, f.type, f.type == FTString ? 40 : f.type == FTInteger ? 9 : 12,
                          f.type == FTDouble ? 3 : 0),
              0);
  // Rows have to be written in ascending order: writing to the row just past the end appends it, a
  // row further on is refused. Each record must hold as many texts as there are fields, since the
  // inner loop indexes it by field.
  for (size_t r = 0; r < records.size(); r++) {
    const int row = static_cast<int>(r);
    for (size_t i = 0; i < fields.size(); i++) {
      const int col = static_cast<int>(i);
      const char* v = records[r][i];
      // A NULL attribute is not the same as an empty text: the loader leaves it out of the
      // attribute string together with its comma, and later values move one place forward.
      if (!v) DBFWriteNULLAttribute(dbf, row, col);
      else if (fields[i].type == FTInteger) DBFWriteIntegerAttribute(dbf, row, col, std::atoi(v));
      else if (fields[i].type == FTDouble) DBFWriteDoubleAttribute(dbf, row, col, std::atof(v));
      else DBFWriteStringAttribute(dbf, row, col, v);
    }
  }
  DBFClose(dbf);
}

// Five vertices, clockwise from the lower left corner, with the first repeated to close the ring;
// clockwise is the direction of an outer ring in a shapefile. Tests rely on this order: vertex 0
// is the minimum corner of the box and vertex 2 the opposite one.
Shape square(double x0, double y0, double side) {
  Shape s;
  s.x = {x0, x0, x0 + side, x0 + side, x0};
  s.y = {y0, y0 + side, y0 + side, y0, y0};
  return s;
}

// The loader refuses a shapefile whose table is absent or has no columns, so tests that do not
// look at attributes still need one plain column.
const std::vector<Field> kNameField = {{"NAME", FTString}};

// The same numbers can land in different places depending on the origin. Easting 500000 is the
// central meridian of a UTM zone, and for zone 32 that is 32 * 6 - 183 = 9 degrees east, so the
// last case expects x = 9 * 111319.49 = 1001875 m instead of 500000.
TEST(ShapefileRead, CoordinatesByTheOriginAndTheBounds) {
  OptionsScope flat;
  ScratchFolder dir;
  writeShapefile(dir.file("deg"), SHPT_POLYGON, {square(10, 45, 1)}, kNameField, {{"a"}});
  writeShapefile(dir.file("metres"), SHPT_POLYGON, {square(500000, 5000000, 1000)}, kNameField,
                 {{"b"}});
  WCoord utm;
  utm.setUtm(0, 0, 32, 'N');
  struct Case {
    const char* file;
    WCoord origin;
    double x, y, tolerance;  // the first vertex in flat metres
  };
  const Case cases[] = {
      {"deg.shp", kNoOrigin, 10 * kFlat, 45 * kFlat, 1e-3},        // read as latitude/longitude
      {"metres.shp", kNoOrigin, 500000, 5000000, 1e-9},            // stays metres
      {"metres.shp", WCoord(0, 0, 0, WC_XYZ), 500000, 5000000, 1e-9},
      // UTM 32 N: 9 E, 45.153477 N (GeographicLib's UTMUPS::Reverse)
      {"metres.shp", utm, 9.0 * kFlat, 45.153477 * kFlat, 0.0001 * kFlat},
  };
  for (const Case& c : cases) {
    // A fresh layer for each case, because loading a ".shp" adds to the files already there and
    // files[0] would stay the first case's. The origin has to be set before load, since the
    // coordinates are already converted when load returns.
    ArcInfoMap layer;
    layer.setOrigin(c.origin);
    ASSERT_EQ(layer.load(dir.file(c.file).c_str()), 1) << c.file;
    ASSERT_EQ(layer.files.size(), 1u);
    const ArcInfoFile& f = *layer.files[0];
    EXPECT_EQ(f.coordType, WC_XYZ);
    ASSERT_EQ(f.shapes.size(), 1u);
    const ArcInfoVertex& v = f.shapes[0]->list.vertices[0];
    EXPECT_EQ(v.position.ctype, WC_XYZ);
    EXPECT_NEAR(v.position.x, c.x, c.tolerance) << c.file << " origin type " << c.origin.ctype;
    EXPECT_NEAR(v.position.y, c.y, c.tolerance) << c.file << " origin type " << c.origin.ctype;
    // The first vertex is the lower left corner, so its x is also the box minimum. This catches a
    // loader that converts the vertices but keeps the box in the units of the file.
    EXPECT_NEAR(f.boundsMin.x, c.x, c.tolerance) << "the file box is flat too";
  }
  ArcInfoMap layer;
  layer.setOrigin(kNoOrigin);
  EXPECT_EQ(layer.originSet, 0);
  layer.setOrigin(utm);
  EXPECT_EQ(layer.originSet, 1);
}

// Columns are applied in table order, so their positions matter. In "alpha" the style "No Fill"
// comes first and FILL_COLOR after it turns filling on again; the "order" file below has the two
// swapped and ends unfilled.
TEST(ShapefileRead, AttributeColumnsByTable) {
  OptionsScope flat;
  ScratchFolder dir;
  // Polygons: a NULL in the middle of three values; "No Fill" before and after FILL_COLOR.
  writeShapefile(dir.file("blocks"), SHPT_POLYGON,
                 {square(0, 0, 10), square(20, 0, 10), square(40, 0, 10)},
                 {{"NAME", FTString}, {"CODE", FTInteger}, {"FILL_STYLE", FTString},
                  {"FILL_COLOR", FTString}, {"BORDER_COL", FTString}, {"AREA", FTDouble}},
                 {{"alpha", nullptr, "No Fill", "RGB(0,51,255)", "RGB(10,20,30)", "2.5"},
                  {"beta", "7", "Solid", "RGB(255,255,0)", "red", nullptr},
                  {"gamma", "8", nullptr, nullptr, nullptr, nullptr}});
  ArcInfoMap layer;
  ASSERT_EQ(layer.load(dir.file("blocks.shp").c_str()), 1);
  const ArcInfoFile& f = *layer.files[0];
  EXPECT_EQ(f.header, "NAME,CODE,FILL_STYLE,FILL_COLOR,BORDER_COL,AREA");
  struct Case {
    const char* attributes;
    int filled;
    float colour[3], border[3];
  };
  // Colour components are divided by 255, so RGB(0,51,255) becomes 0, 0.2, 1. The NULL code of
  // "alpha" leaves no gap between the commas, and 2.5 is printed with six decimals. "gamma" has no
  // style values, so it stays black and unfilled.
  const Case cases[] = {
      {"alpha,No Fill,RGB(0,51,255),RGB(10,20,30),2.500000", 1, {0, 0.2f, 1}, {10 / 255.f, 20 / 255.f, 30 / 255.f}},
      // "red" is no colour: the components of the last colour read stay.
      {"beta,7,Solid,RGB(255,255,0),red", 1, {1, 1, 0}, {1, 1, 0}},
      {"gamma,8", 0, {0, 0, 0}, {0, 0, 0}},
  };
  for (size_t i = 0; i < 3; i++) {
    const ArcInfoShape& s = *f.shapes[i];
    const Case& c = cases[i];
    EXPECT_EQ(s.attributes, c.attributes);
    EXPECT_EQ(s.filled, c.filled) << c.attributes;
    for (int k = 0; k < 3; k++) {
      EXPECT_NEAR(s.colour[k], c.colour[k], 1e-6) << c.attributes;
      EXPECT_NEAR(s.borderColour[k], c.border[k], 1e-6) << c.attributes;
    }
  }
  // Labels by column number: a NULL in the second of three fields leaves two values.
  writeShapefile(dir.file("labels"), SHPT_POLYGON, {square(0, 0, 10)},
                 {{"NAME", FTString}, {"CODE", FTInteger}, {"KIND", FTString}},
                 {{"north", nullptr, "park"}});
  struct Label {
    int column;
    const char* label;
  };
  // Label columns count from 1 over the values present, not over the table's fields. CODE is NULL,
  // so column 2 gives "park" although KIND is the third field. Column 0 means no label, and column
  // 3 is past the end and gives an empty one.
  for (const Label& c : {Label{0, ""}, Label{1, "north"}, Label{2, "park"}, Label{3, ""}}) {
    ArcInfoMap labels;
    ASSERT_EQ(labels.load(dir.file("labels.shp").c_str()), 1);
    labels.files[0]->labelColumn = c.column;
    // finishLoad takes the label out of the attribute string, so a change of labelColumn shows
    // only after it has run.
    labels.files[0]->finishLoad();
    EXPECT_EQ(labels.files[0]->shapes[0]->attributes, "north,park");
    EXPECT_EQ(labels.files[0]->shapes[0]->label, c.label) << "column " << c.column;
  }

  // FILL_COLOR before FILL_STYLE "No Fill": unfilled. Arcs take the line columns.
  writeShapefile(dir.file("order"), SHPT_POLYGON, {square(0, 0, 10)},
                 {{"FILL_COLOR", FTString}, {"FILL_STYLE", FTString}},
                 {{"RGB(1,2,3)", "no fill"}});
  Shape arc;
  arc.x = {0, 10};
  arc.y = {0, 0};
  writeShapefile(dir.file("line"), SHPT_ARC, {arc},
                 {{"LINE_COLOR", FTString}, {"LINE_WIDTH", FTInteger}, {"FILL_COLOR", FTString},
                  {"GM_TYPE", FTString}},
                 {{"RGB(255,0,0)", "3", "RGB(0,255,0)", "road"}});
  ArcInfoMap more;
  ASSERT_EQ(more.load(dir.file("order.shp").c_str()), 1);
  ASSERT_EQ(more.load(dir.file("line.shp").c_str()), 1);
  ASSERT_EQ(more.files.size(), 2u) << "a .shp adds to the files there";
  EXPECT_EQ(more.files[0]->shapes[0]->filled, 0);
  // Style columns are kept in the attribute string as well as being applied. The green FILL_COLOR
  // would set colour[1] to 1 on a polygon; on an arc it stays 0 and the value appears only as
  // text.
  const ArcInfoShape& l = *more.files[1]->shapes[0];
  EXPECT_FLOAT_EQ(l.lineColour[0], 1);
  EXPECT_FLOAT_EQ(l.lineColour[1], 0);
  EXPECT_FLOAT_EQ(l.lineColour[2], 0);
  EXPECT_EQ(l.lineWidth, 3);
  EXPECT_FLOAT_EQ(l.colour[1], 0) << "FILL_COLOR does not style arcs";
  EXPECT_EQ(l.gmType, "road");
  EXPECT_EQ(l.attributes, "RGB(255,0,0),3,RGB(0,255,0),road");
}

// Six values of 240 characters and five commas make 6 * 240 + 5 = 1445 characters, so neither a
// single value nor the joined record may be cut by a fixed buffer.
TEST(ShapefileRead, LongValuesAreKeptWhole) {
  OptionsScope flat;
  ScratchFolder dir;
  const std::string longText(240, 'v');  // one value above 200 characters
  const char* names[] = {"F1", "F2", "F3", "F4", "F5", "F6"};
  writeShapefile(dir.file("long"), SHPT_POLYGON, {square(0, 0, 1)}, {}, {});
  // The table is written by hand because writeShapefile makes string columns 40 wide, which would
  // shorten the values before the loader saw them.
  DBFHandle dbf = DBFCreate(dir.file("long").c_str());
  for (const char* n : names) DBFAddField(dbf, n, FTString, 250, 0);
  for (int i = 0; i < 6; i++) DBFWriteStringAttribute(dbf, 0, i, longText.c_str());
  DBFClose(dbf);
  ArcInfoMap layer;
  ASSERT_EQ(layer.load(dir.file("long.shp").c_str()), 1);
  const std::string& a = layer.files[0]->shapes[0]->attributes;
  EXPECT_EQ(a.size(), 6 * 240u + 5u) << "a record of 1445 characters";
  EXPECT_EQ(a.substr(0, 241), longText + ",");
}

// Each geometry keeps its vertices in a different place: a point in its own member, multipoints
// and rings in the vertex list, and the triangle strips of a multipatch in a separate strip list.
// The four files share one layer, so the index in files follows the load order.
TEST(ShapefileRead, PointsMultipointsPolygonZAndMultipatch) {
  OptionsScope flat;
  ScratchFolder dir;
  Shape point;
  point.x = {5};
  point.y = {6};
  point.partStarts.clear();
  point.partTypes.clear();
  writeShapefile(dir.file("points"), SHPT_POINT, {point}, kNameField, {{"p"}});
  Shape multi;
  multi.x = {0, 3, 3};
  multi.y = {0, 4, 0};
  multi.partStarts.clear();
  multi.partTypes.clear();
  writeShapefile(dir.file("multi"), SHPT_MULTIPOINT, {multi}, kNameField, {{"m"}});
  Shape z = square(0, 0, 10);
  z.z = {1, 2, 3, 4, 1};
  writeShapefile(dir.file("polyz"), SHPT_POLYGONZ, {z}, {{"FILL_COLOR", FTString}},
                 {{"RGB(0,0,255)"}});
  // A multipatch: a strip of four vertices, then a ring of five.
  Shape patch;
  patch.x = {0, 0, 10, 10, 20, 20, 30, 30, 20};
  patch.y = {0, 10, 0, 10, 0, 10, 10, 0, 0};
  patch.z = std::vector<double>(9, 0);
  // Part 0 covers vertices 0 to 3 and part 1 vertices 4 to 8. The loader splits them by part type,
  // so the ring's first vertex becomes number 0 of the list, with partStart set, although it was
  // number 4 in the file.
  patch.partStarts = {0, 4};
  patch.partTypes = {SHPP_TRISTRIP, SHPP_OUTERRING};
  writeShapefile(dir.file("patch"), SHPT_MULTIPATCH, {patch}, kNameField, {{"x"}});

  ArcInfoMap layer;
  for (const char* f : {"points.shp", "multi.shp", "polyz.shp", "patch.shp"})
    ASSERT_EQ(layer.load(dir.file(f).c_str()), 1) << f;
  ASSERT_EQ(layer.files.size(), 4u);
  const ArcInfoShape& p = *layer.files[0]->shapes[0];
  EXPECT_EQ(p.kind, AIK_Point);
  EXPECT_DOUBLE_EQ(p.point.position.x, 5);
  EXPECT_DOUBLE_EQ(p.centre.y, 6);
  EXPECT_FLOAT_EQ(p.radius, 0);
  const ArcInfoShape& m = *layer.files[1]->shapes[0];
  ASSERT_EQ(m.list.vertices.size(), 3u);
  EXPECT_FLOAT_EQ(m.list.vertices[0].segment, 0);
  // The segment is the distance from the vertex before: from (0, 0) to (3, 4) is 5. A multipoint
  // has no parts, so just its first vertex gets 0.
  EXPECT_FLOAT_EQ(m.list.vertices[1].segment, 5) << "multipoints: 0 only for the first vertex";
  const ArcInfoShape& pz = *layer.files[2]->shapes[0];
  EXPECT_EQ(pz.kind, AIK_PolygonZ);
  EXPECT_EQ(pz.filled, 1) << "PolygonZ styles like a polygon";
  EXPECT_FLOAT_EQ(pz.colour[2], 1);
  EXPECT_DOUBLE_EQ(pz.list.vertices[2].position.z, 3);
  const ArcInfoShape& mp = *layer.files[3]->shapes[0];
  EXPECT_EQ(mp.kind, AIK_MultiPatch);
  ASSERT_EQ(mp.strips.vertices.size(), 4u);
  ASSERT_EQ(mp.list.vertices.size(), 5u);
  EXPECT_EQ(mp.strips.vertices[0].partType, SHPP_TRISTRIP);
  EXPECT_EQ(mp.list.vertices[0].partStart, 1);
  EXPECT_EQ(mp.list.vertices[0].partType, SHPP_OUTERRING);
  // The centre is the mean of the vertices with the closing one counted again: (20 + 20 + 30 + 30
  // + 20) / 5 = 24, not the 25 of the box's middle. The strip's vertices do not enter it.
  EXPECT_DOUBLE_EQ(mp.centre.x, 24) << "the centre of the ring list";
  EXPECT_EQ(mp.vertexCount, 9);
  EXPECT_EQ(mp.partCount, 2);
}

// The variants with measures are expected to get the kinds of the plain types, so code that
// switches on kind needs no cases of its own for them. Each shape then goes through a ".geo" file,
// where a kind that was read but not saved would lose its vertices.
TEST(ShapefileRead, MeasuredVariantsKeepTheirGeometryAndNullRecordsTheirPlace) {
  OptionsScope flat;
  ScratchFolder dir;
  Shape point;
  point.x = {5};
  point.y = {6};
  point.partStarts.clear();
  point.partTypes.clear();
  Shape line;
  line.x = {0, 10, 20};
  line.y = {0, 5, 0};
  struct Case {
    const char* name;
    int fileType, kind;
    Shape shape;
    size_t vertices;
  };
  // A point has 0 vertices because its position is kept outside the list; the checks below branch
  // on that, as indexing the empty list would be out of range.
  const Case cases[] = {{"pointm", SHPT_POINTM, AIK_Point, point, 0},
                        {"arcm", SHPT_ARCM, AIK_Arc, line, 3},
                        {"polygonm", SHPT_POLYGONM, AIK_Polygon, square(0, 0, 10), 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeShapefile(dir.file(c.name), c.fileType, {c.shape}, kNameField, {{"m"}});
    ArcInfoMap layer;
    ASSERT_EQ(layer.load(dir.file(std::string(c.name) + ".shp").c_str()), 1);
    const ArcInfoShape& sh = *layer.files[0]->shapes[0];
    EXPECT_EQ(sh.kind, c.kind);
    EXPECT_EQ(sh.list.vertices.size(), c.vertices);
    if (c.kind == AIK_Point) {
      EXPECT_DOUBLE_EQ(sh.point.position.y, 6);
    } else {
      EXPECT_DOUBLE_EQ(sh.list.vertices[1].position.x, c.shape.x[1]);
      EXPECT_DOUBLE_EQ(sh.list.vertices[1].position.y, c.shape.y[1]);
    }
    // Kept through the layer's own file.
    ASSERT_EQ(layer.saveGeo(dir.file(std::string(c.name) + ".geo").c_str()), 1);
    ArcInfoMap back;
    ASSERT_EQ(back.load(dir.file(std::string(c.name) + ".geo").c_str()), 1);
    EXPECT_EQ(back.files[0]->shapes[0]->list.vertices.size(), c.vertices);
  }

  // A polygon file whose second record is null: three shapes, the null one of kind 0 without
  // geometry, and each attribute row still with its own shape.
  SHPHandle shp = SHPCreate(dir.file("holes").c_str(), SHPT_POLYGON);
  ASSERT_NE(shp, nullptr);
  // Written without the helper, which gives each record the file's own type. The squares sit at x
  // = 0 and 40 with the null record between them, so shapes[2] must start at 40. A loader that
  // dropped the null record would hand row "b" to the square that belongs to "c".
  for (int k = 0; k < 3; k++) {
    const Shape sq = square(20 * k, 0, 10);
    SHPObject* o = k == 1 ? SHPCreateSimpleObject(SHPT_NULL, 0, nullptr, nullptr, nullptr)
                          : SHPCreateSimpleObject(SHPT_POLYGON, 5, sq.x.data(), sq.y.data(), nullptr);
    ASSERT_GE(SHPWriteObject(shp, -1, o), 0);
    SHPDestroyObject(o);
  }
  SHPClose(shp);
  DBFHandle dbf = DBFCreate(dir.file("holes").c_str());
  ASSERT_GE(DBFAddField(dbf, "NAME", FTString, 10, 0), 0);
  for (int k = 0; k < 3; k++) DBFWriteStringAttribute(dbf, k, 0, k == 0 ? "a" : k == 1 ? "b" : "c");
  DBFClose(dbf);
  ArcInfoMap layer;
  ASSERT_EQ(layer.load(dir.file("holes.shp").c_str()), 1);
  const auto& shapes = layer.files[0]->shapes;
  ASSERT_EQ(shapes.size(), 3u);
  EXPECT_EQ(shapes[1]->kind, 0);
  EXPECT_TRUE(shapes[1]->list.vertices.empty());
  EXPECT_EQ(shapes[1]->attributes, "b");
  EXPECT_EQ(shapes[2]->kind, AIK_Polygon);
  EXPECT_EQ(shapes[2]->attributes, "c");
  EXPECT_DOUBLE_EQ(shapes[2]->list.vertices[0].position.x, 40);
}

// --- level of detail and thinning -----------------------------------------------------------

std::vector<ArcInfoVertex> pathOf(int count, const std::vector<int>& starts) {
  // Positions stay at their defaults: the thinning test steers by segment lengths and part starts
  // alone. Each vertex is 1 from the one before, except that a part start has segment 0, as in a
  // loaded shape.
  std::vector<ArcInfoVertex> l(static_cast<size_t>(count));
  for (int i = 0; i < count; i++) {
    l[static_cast<size_t>(i)].segment = 1;
    for (int s : starts)
      if (s == i) {
        l[static_cast<size_t>(i)].partStart = 1;
        l[static_cast<size_t>(i)].segment = 0;
      }
  }
  return l;
}

TEST(ShapefileDetail, ThinningKeepsPartEndsAndTheLastTwo) {
  struct Case {
    int count;
    std::vector<int> starts;
    float step;
    std::vector<size_t> kept;
  };
  const Case cases[] = {
      {10, {0, 6}, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {12, {0, 5}, 3.5f, {0, 1, 4, 5, 6, 10, 11}},
      {16, {0, 5}, 3.5f, {0, 1, 4, 5, 6, 10, 14, 15}},
      {16, {0, 5}, 100, {0, 1, 4, 5, 6, 14, 15}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(thinningKeeps(pathOf(c.count, c.starts), c.step), c.kept)
        << c.count << " vertices, step " << c.step;
}

// The level of detail runs from 1, which thins nothing, to 100, where the step is a fiftieth of
// the file's diagonal. Higher levels are coarser, and with autoLevel on the zoom sets the level.
TEST(ShapefileDetail, StepsFromTheLevelAndTheZoom) {
  OptionsScope flat;
  ScratchFolder dir;
  Shape arc;
  for (int i = 0; i <= 300; i++) {
    arc.x.push_back(i * 10);
    arc.y.push_back(i % 2 ? 4000 : 0);
  }
  arc.y[1] = 4000;
  // The finished path climbs 4000 m on its first leg and then runs flat in steps of about 10 m.
  // Its box is 3000 by 4001 m, which gives the diagonal of 5000.8 m expected below and a step of
  // 100.016 m.
  for (int i = 2; i <= 300; i++) arc.y[static_cast<size_t>(i)] = 4000 + (i % 2);
  writeShapefile(dir.file("zigzag"), SHPT_ARC, {arc}, kNameField, {{"z"}});
  TerrainRep area;
  placeFlat(&area, 0, 0, 3000, 4000, 300, 400);
  ASSERT_EQ(area.arcInfo.load(dir.file("zigzag.shp").c_str()), 1);
  ArcInfoMap& layer = area.arcInfo;
  layer.setLevelOfDetail(1);
  EXPECT_FLOAT_EQ(layer.files[0]->step, 0);
  layer.setLevelOfDetail(100);
  EXPECT_NEAR(layer.files[0]->step, 5000.8 / 50, 1e-3) << "a fiftieth of the diagonal";
  layer.setLevelOfDetail(250);
  // 250 is above the range and is held at 100.
  EXPECT_EQ(layer.levelOfDetail, 100);
  struct Zoom {
    float zoom;
    int level;
  };
  // Zooming in lowers the level, so more vertices remain the closer the view is; at zoom 25 it has
  // reached 1, the full detail.
  for (const Zoom& z : {Zoom{0.5f, 60}, Zoom{1, 20}, Zoom{10, 11}, Zoom{25, 1}}) {
    layer.projectAt(z.zoom);
    EXPECT_EQ(layer.levelOfDetail, z.level) << "zoom " << z.zoom;
  }
  layer.autoLevel = 0;
  layer.projectAt(0.5f);
  EXPECT_EQ(layer.levelOfDetail, 1) << "without autoLevel the zoom does not set it";

  // Saving above level 1 thins in memory first.
  layer.levelOfDetail = 100;
  const size_t before = layer.files[0]->shapes[0]->list.vertices.size();
  // The name has no extension: path keeps it as given, while the file on disk is "thin.geo", as
  // the load further down shows.
  ASSERT_EQ(layer.saveGeo(dir.file("thin").c_str()), 1);
  EXPECT_EQ(layer.path, dir.file("thin"));
  const size_t after = layer.files[0]->shapes[0]->list.vertices.size();
  EXPECT_EQ(before, 301u);
  // With about 10 m between vertices and a step of 100 m, roughly every tenth one stays, some
  // thirty in all. The limit is 301 / 5 = 60 in whole numbers, so it allows for the ends that are
  // kept regardless of the step.
  EXPECT_LT(after, before / 5) << "segments of about 10 m against a step of 100 m";
  EXPECT_DOUBLE_EQ(layer.files[0]->shapes[0]->list.vertices[1].position.y, 4000)
      << "the vertex after the part start stays";
  // The thinned shape is measured again (it kept the centre, radius and 10 m segments of all
  // 301 vertices): each segment the distance from the vertex before, the centre and radius
  // those a load of the saved file works out.
  const ArcInfoShape& kept = *layer.files[0]->shapes[0];
  // Starts at 1 because the first vertex of a part has no vertex before it. The tolerance of a
  // centimetre covers segments held as float.
  for (size_t i = 1; i < kept.list.vertices.size(); i++) {
    const WCoord& a = kept.list.vertices[i - 1].position;
    const WCoord& b = kept.list.vertices[i].position;
    EXPECT_NEAR(kept.list.vertices[i].segment, std::hypot(b.x - a.x, b.y - a.y), 1e-2) << i;
  }
  ArcInfoMap back;
  ASSERT_EQ(back.load(dir.file("thin.geo").c_str()), 1);
  const ArcInfoShape& read = *back.files[0]->shapes[0];
  EXPECT_NEAR(read.centre.x, kept.centre.x, 1e-3);
  EXPECT_NEAR(read.centre.y, kept.centre.y, 1e-3);
  EXPECT_NEAR(read.radius, kept.radius, 1e-2);
}

// --- the ".geo" file --------------------------------------------------------------------------

TEST(ShapefileGeo, SaveReadSaveGivesTheSameBytes) {
  OptionsScope flat;
  ScratchFolder dir;
  writeShapefile(dir.file("blocks"), SHPT_POLYGON, {square(100, 200, 50), square(300, 200, 25)},
                 {{"NAME", FTString}, {"FILL_COLOR", FTString}, {"BORDER_WID", FTInteger}},
                 {{"first block", "RGB(0,0,255)", "2"}, {"second", nullptr, "1"}});
  Shape arc;
  arc.x = {0, 100, 200, 0, 50};
  arc.y = {0, 50, 0, 300, 300};
  // Two parts, vertices 0 to 2 and 3 to 4. The check of vertices[3].partStart after reading shows
  // that the break survives; without it the two roads would be joined by a line.
  arc.partStarts = {0, 3};
  arc.partTypes = {SHPP_RING, SHPP_RING};
  writeShapefile(dir.file("roads"), SHPT_ARC, {arc}, {{"LINE_STYLE", FTString}}, {{"dashed"}});
  Shape point;
  point.x = {7};
  point.y = {8};
  point.partStarts.clear();
  point.partTypes.clear();
  writeShapefile(dir.file("wells"), SHPT_POINT, {point}, {{"POINT_SYMB", FTString}}, {{"well"}});
  ArcInfoMap layer;
  layer.picking = 1;
  for (const char* f : {"blocks.shp", "roads.shp", "wells.shp"})
    ASSERT_EQ(layer.load(dir.file(f).c_str()), 1);
  // The label column is set before the first save, so the label "first block" in the layer read
  // back proves that the column went through the file.
  layer.files[0]->labelColumn = 1;
  layer.files[0]->finishLoad();
  ASSERT_EQ(layer.saveGeo(dir.file("first.geo").c_str()), 1);
  ArcInfoMap back;
  ASSERT_EQ(back.load(dir.file("first.geo").c_str()), 1);
  EXPECT_EQ(back.path, dir.file("first.geo"));
  ASSERT_EQ(back.files.size(), 3u);
  EXPECT_EQ(back.picking, 1);
  EXPECT_EQ(back.files[0]->shapes[0]->label, "first block");
  EXPECT_EQ(back.files[1]->shapes[0]->list.vertices[3].partStart, 1);
  EXPECT_EQ(back.files[2]->shapes[0]->pointSymbol, "well");
  ASSERT_EQ(back.saveGeo(dir.file("second.geo").c_str()), 1);
  // Comparing the bytes of two saves covers each value the format writes without naming it: one
  // that was read wrongly, rounded or left at its default would differ in the second file.
  EXPECT_EQ(wholeFile(dir.file("first.geo")), wholeFile(dir.file("second.geo")));
  // The file opens with its version number, here 120. Files without a version start with the level
  // of detail, which is at most 100, so a version must stay above that for the reader to tell them
  // apart.
  EXPECT_EQ(wholeFile(dir.file("first.geo")).substr(0, 6), "120\t1\n");
}

// A file that takes nothing (a full disk) is no saved layer: the save says so.
TEST(ShapefileGeo, SaveToAFullDiskFails) {
  OptionsScope flat;
  ScratchFolder dir;
  LogCapture log;
  Shape point;
  point.x = {7};
  point.y = {8};
  point.partStarts.clear();
  point.partTypes.clear();
  writeShapefile(dir.file("wells"), SHPT_POINT, {point}, {{"POINT_SYMB", FTString}}, {{"well"}});
  ArcInfoMap layer;
  ASSERT_EQ(layer.load(dir.file("wells.shp").c_str()), 1);
  const std::string full = dir.file("full.geo");
  // Linux's /dev/full opens normally and fails each write for want of space. Output this small can
  // sit in the stdio buffer, so the failure may show only on flushing or closing, and saveGeo has
  // to look there too. The link gives the device a ".geo" name that the log line can be checked
  // for.
  ASSERT_EQ(symlink("/dev/full", full.c_str()), 0);
  EXPECT_EQ(layer.saveGeo(full.c_str()), 0);
  EXPECT_EQ(log.count("full.geo could not be written whole"), 1) << log.text();
  EXPECT_EQ(layer.saveGeo(dir.file("room.geo").c_str()), 1) << "a disk with room still takes it";
}

// Three generations of the format, each with its own rules: no version number at all, 112 without
// a picking line, and 115 with style names and a coordinate type. The fixtures are files kept on
// disk, because saveGeo writes the current version.
TEST(ShapefileGeo, OlderVersionsRead) {
  OptionsScope flat;
  ArcInfoMap v0;
  ASSERT_EQ(v0.load(fixturePath("geo/unversioned_50.geo").c_str()), 1);
  EXPECT_EQ(v0.levelOfDetail, 50) << "a first number below 101 is the level of detail";
  ASSERT_EQ(v0.files.size(), 1u);
  const ArcInfoShape& road = *v0.files[0]->shapes[0];
  EXPECT_EQ(road.kind, AIK_Arc);
  EXPECT_EQ(road.label, "road one") << "label column 1 of the attributes";
  EXPECT_DOUBLE_EQ(road.list.vertices[2].position.x, 100) << "a box beyond degrees: metres";
  EXPECT_FLOAT_EQ(road.list.vertices[1].segment, static_cast<float>(std::sqrt(5000.0)));

  ArcInfoMap v112;
  ASSERT_EQ(v112.load(fixturePath("geo/v112.geo").c_str()), 1);
  EXPECT_EQ(v112.levelOfDetail, 5);
  EXPECT_EQ(v112.picking, 0) << "no picking line before 113";
  const ArcInfoShape& river = *v112.files[0]->shapes[0];
  EXPECT_FLOAT_EQ(river.colour[0], 1);
  // In this file latitude comes before longitude, so the pair has to be swapped as well as scaled:
  // 11 degrees east becomes x = 1224514 m and 46 degrees north y = 5120697 m. Without the swap the
  // two would change places.
  EXPECT_NEAR(river.list.vertices[1].position.x, 11 * kFlat, 1e-3) << "latitude first, then flat";
  EXPECT_NEAR(river.list.vertices[1].position.y, 46 * kFlat, 1e-3);

  ArcInfoMap v115;
  ASSERT_EQ(v115.load(fixturePath("geo/v115.geo").c_str()), 1);
  EXPECT_EQ(v115.picking, 1);
  const ArcInfoFile& f = *v115.files[0];
  EXPECT_EQ(f.fileColour, 255);
  EXPECT_EQ(f.coordType, WC_XYZ);
  const ArcInfoShape& block = *f.shapes[0];
  EXPECT_EQ(block.filled, 1);
  EXPECT_EQ(block.fillStyle, "Solid");
  EXPECT_EQ(block.borderStyle, "Dash");
  EXPECT_EQ(block.borderWidth, 2);
  EXPECT_EQ(block.gmType, "block");
  EXPECT_EQ(block.attributes, "b1,Solid");
  EXPECT_DOUBLE_EQ(block.list.vertices[2].position.y, 100);
}

TEST(ShapefileGeo, CountsBeyondTheFileAndCutFilesChangeNothing) {
  OptionsScope flat;
  ScratchFolder dir;
  ArcInfoMap layer;
  ASSERT_EQ(layer.load(fixturePath("geo/v115.geo").c_str()), 1);
  const std::string good = wholeFile(fixturePath("geo/v115.geo"));
  struct Case {
    const char* what;
    std::string from, to;
  };
  // Each search text takes in the neighbouring lines, since a bare "1" or "5" would match
  // elsewhere in the file. The counts are replaced by numbers far beyond what the file holds, so a
  // reader that reserves memory by the count, before comparing it with the file, would ask for
  // gigabytes. The last case cuts off the final 30 characters.
  const Case cases[] = {
      {"file count", "\n0\n1\n0\t0", "\n0\n77777777\n0\t0"},
      {"shape count", "\n0\n1\n5\t5", "\n0\n1999999999\n5\t5"},
      {"vertex count", "\n5\n0.000000\t0.000000\n1\t5", "\n500000000\n0.000000\t0.000000\n1\t5"},
      {"cut short", good.substr(good.size() - 30), ""},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(putReplaced(dir.file("bad.geo"), good, c.from, c.to)) << c.what;
    LogCapture log;
    EXPECT_EQ(layer.load(dir.file("bad.geo").c_str()), 0) << c.what;
    // The layer still has what the good file gave it, down to the path, so a load may replace the
    // layer's contents only once the whole file has been read.
    ASSERT_EQ(layer.files.size(), 1u) << c.what;
    EXPECT_EQ(layer.files[0]->shapes.size(), 1u) << c.what;
    EXPECT_EQ(layer.path, fixturePath("geo/v115.geo")) << c.what;
    EXPECT_GE(log.count("shapefile layer file"), 1) << c.what;
  }
}

// --- concave flags, picking, selections ------------------------------------------------------

TEST(ShapefilePick, ConcaveFlagsPickingAndSelections) {
  OptionsScope flat;
  ScratchFolder dir;
  // The arm ends at the inner corner (10, 10), so the square from (10, 10) to (20, 20) is inside
  // the box of the shape but outside the shape. The point (15, 15) tells a true inside test from a
  // box test.
  Shape l;  // an L, clockwise
  l.x = {0, 0, 10, 10, 20, 20, 0};
  l.y = {0, 20, 20, 10, 10, 0, 0};
  writeShapefile(dir.file("shapes"), SHPT_POLYGON, {l, square(100, 0, 10)}, kNameField,
                 {{"L"}, {"square"}});
  writeShapefile(dir.file("far"), SHPT_POLYGON, {square(1000, 0, 10)}, kNameField, {{"far"}});
  ArcInfoMap layer;
  ASSERT_EQ(layer.load(dir.file("shapes.shp").c_str()), 1);
  ASSERT_EQ(layer.load(dir.file("far.shp").c_str()), 1);
  EXPECT_EQ(layer.files[0]->shapes[0]->concave, 1);
  EXPECT_EQ(layer.files[0]->shapes[1]->concave, 0);

  EXPECT_EQ(layer.selectAt(WCoord(5, 5, 0), 1), 0) << "picking is off";
  layer.picking = 1;
  // The rest of the test needs picking on. Each selectAt starts by clearing the last selection, so
  // a miss also leaves the shapes unselected.
  EXPECT_EQ(layer.selectAt(WCoord(5, 5, 0), 1), 1) << "inside the L";
  EXPECT_EQ(layer.files[0]->shapes[0]->selected, 1);
  EXPECT_EQ(layer.selectAt(WCoord(15, 15, 0), 1), 0) << "in the L's notch";
  EXPECT_EQ(layer.files[0]->shapes[0]->selected, 0) << "a new selection clears the old";
  // Outside the first file's box (x 0..110): nothing there, whatever the radius.
  EXPECT_EQ(layer.selectAt(WCoord(115, 5, 0), 50), 0);
  EXPECT_EQ(layer.selectAt(WCoord(1005, 5, 0), 1), 1);
  layer.files[1]->hidden = 1;
  EXPECT_EQ(layer.selectAt(WCoord(1005, 5, 0), 1), 0) << "a hidden file is never picked";
  layer.files[1]->hidden = 0;

  int count = -1;
  // Points are set every 100 m from the start and the end point is left out: x = 0, 100 and so on
  // up to 900, ten in all. The 100 is also the search radius, which is why the L, whose edge is at
  // x = 20, is found from x = 100.
  const auto& along = layer.selectAlong(WCoord(0, 5, 0), WCoord(1000, 5, 0), 100, &count);
  EXPECT_EQ(count, 10);
  ASSERT_EQ(along.size(), 10u);
  EXPECT_DOUBLE_EQ(along[3].point.x, 300);
  EXPECT_EQ(along[0].shapes.size(), 1u) << "the L at the start";
  EXPECT_EQ(along[1].shapes.size(), 2u) << "at 100: the square, and the L 80 m away";
  EXPECT_TRUE(along[5].shapes.empty());
  layer.selectAlong(WCoord(0, 5, 0), WCoord(1000, 5, 0), 0.5f, &count);
  EXPECT_EQ(count, 0) << "a step below 1";
  EXPECT_TRUE(layer.selectAround(WCoord(5, 5, 0), 0.5f).empty());
  ASSERT_EQ(layer.selectAround(WCoord(5, 5, 0), 2).size(), 1u);
  layer.clearSelection();
  EXPECT_EQ(layer.files[0]->shapes[0]->selected, 0);
}

// --- bad input --------------------------------------------------------------------------------

TEST(ShapefileBadInput, FileNotAddedLayerKeptOneLogLine) {
  // Five ways for a load to fail, each tried on the same layer that already holds a good file.
  // That file must survive, and each failure must leave exactly one line in the log, so an error
  // may not be reported again on the way up.
  OptionsScope flat;
  ScratchFolder dir;
  writeShapefile(dir.file("good"), SHPT_POLYGON, {square(0, 0, 1)}, kNameField, {{"g"}});
  writeShapefile(dir.file("nodbf"), SHPT_POLYGON, {square(0, 0, 1)});
  writeShapefile(dir.file("nofields"), SHPT_POLYGON, {square(0, 0, 1)});
  // Creating and closing a table without adding columns leaves a valid ".dbf" with zero fields, a
  // case apart from having no table.
  DBFClose(DBFCreate(dir.file("nofields").c_str()));
  writeShapefile(dir.file("broken"), SHPT_POLYGON, {square(0, 0, 1), square(5, 5, 1)}, kNameField,
                 {{"a"}, {"b"}});
  // The second record of the ".shp" claims far more content than it holds.
  std::string shp = wholeFile(dir.file("broken.shp"));
  // Record one is an 8 byte header, then type 4, box 32, part count 4, point count 4, one part
  // start 4 and five points of 16 bytes. With the 100 byte file header that makes 236, where the
  // second record begins.
  const size_t second = 100 + 8 + 4 + 32 + 4 + 4 + 4 + 5 * 16;  // header, then record one
  ASSERT_GT(shp.size(), second + 8);
  shp[second + 4] = 0x7f;  // content length (big-endian words)
  putWholeFile(dir.file("broken.shp"), shp);
  std::string shx = wholeFile(dir.file("broken.shx"));
  // The index repeats the content length of each record. Entry two begins at byte 108 with the
  // offset, and its length follows at 112. It is raised together with the ".shp" so that the two
  // files agree and the size itself has to be checked.
  shx[100 + 8 + 4] = 0x7f;
  putWholeFile(dir.file("broken.shx"), shx);

  // The index announces 16 MB in its header (the library's table of records was sized from
  // it before anything was checked).
  writeShapefile(dir.file("longshx"), SHPT_POLYGON, {square(0, 0, 1)}, kNameField, {{"l"}});
  shx = wholeFile(dir.file("longshx.shx"));
  // Bytes 24 to 27 hold the file length in 16 bit words, high byte first. 0x7f in byte 25 adds
  // 0x7f0000 words, about 16.6 million bytes, to an index that really has 108.
  shx[25] = 0x7f;
  putWholeFile(dir.file("longshx.shx"), shx);

  ArcInfoMap layer;
  ASSERT_EQ(layer.load(dir.file("good.shp").c_str()), 1);
  for (const char* f : {"nodbf.shp", "nofields.shp", "broken.shp", "absent.shp", "longshx.shp"}) {
    LogCapture log;
    EXPECT_EQ(layer.load(dir.file(f).c_str()), 0) << f;
    EXPECT_EQ(layer.files.size(), 1u) << f;
    EXPECT_EQ(log.count("shapefile layer:"), 1) << f;
  }
}

// --- run additions from the engine ------------------------------------------------------------

constexpr int kKeys = 44;

// Two processes take turns through signal and wait: the engine attaches first, the test attaches
// and sets the running mode, the engine pushes the message, the test reads it. Each wait guards
// the step after it, so moving one lets a side read a link or an event that is not there yet.
TEST(ShapefileRun, UpdateFromTheEngineAddsARunFileThatDropRunDataRemoves) {
  OptionsScope flat;
  ScratchFolder dir;
  writeShapefile(dir.file("run"), SHPT_POLYGON, {square(500000, 5000000, 100)}, kNameField,
                 {{"r"}});
  writeShapefile(dir.file("design"), SHPT_POLYGON, {square(0, 0, 10)}, kNameField, {{"d"}});
  releaseLink();
  setLinkKeys(kKeys);
  const std::string path = dir.file("run.shp");
  ChildProcess engine;
  ASSERT_TRUE(engine.start([&path](ChildProcess& self) {
    // Assertions in the child would not reach the parent, so each failing step returns its own
    // number and join at the end shows which one it was; 0 means it got through.
    if (!engineAttachBlocks()) return 1;
    EngineLinkSetup setup;
    if (!engineAttachRings(setup)) return 2;
    self.signal();
    if (!self.wait()) return 3;
    EvtData d;
    // Zeroing the record first also ends the path: strncpy copies at most one byte less than the
    // array, and the last byte stays 0 even for a path that fills it.
    std::memset(&d, 0, sizeof d);
    std::strncpy(d.layer_update.path, path.c_str(), sizeof d.layer_update.path - 1);
    d.layer_update.kind = 66;
    d.layer_update.valid = 1;
    d.layer_update.ctype = WC_UTM;
    d.layer_update.zone = 32;
    d.layer_update.letter = 'N';
    if (simEvents.push("_Update", "engine", &d, 1010, 0) != 1) return 4;
    self.signal();
    if (!self.wait()) return 5;
    releaseLink();
    return 0;
  }));
  ASSERT_TRUE(engine.wait());
  GuiLinkSetup setup;
  ASSERT_EQ(attachLink(setup), 1);
  TerrainRep area;
  ASSERT_EQ(area.arcInfo.load(dir.file("design.shp").c_str()), 1);
  EXPECT_EQ(area.arcInfo.files[0]->runFlag, 0);
  // design.shp was loaded before the simulation runs and has runFlag 0, while the file named by
  // the message gets 1. That flag decides what dropRunData removes.
  rtc_shm->sim_mode = 4;  // running
  engine.signal();
  ASSERT_TRUE(engine.wait());
  const EvtRecord* e = simEvents.pop();
  ASSERT_NE(e, nullptr);
  EvtRecord copy = *e;
  area.onUpdateMessage(&copy);
  // The message brings its own coordinate system, and it has to become the layer's origin before
  // the file is read, or the easting of 500000 would stay plain metres instead of about 9 degrees
  // east.
  EXPECT_EQ(area.arcInfo.origin.ctype, WC_UTM);
  EXPECT_EQ(area.arcInfo.origin.zone, 32);
  ASSERT_EQ(area.arcInfo.files.size(), 2u);
  const ArcInfoFile& added = *area.arcInfo.files[1];
  // This reference dies with dropRunData, which removes the file it points to, so the checks on it
  // come before that call.
  EXPECT_EQ(added.runFlag, 1);
  EXPECT_NEAR(added.boundsMin.x, 9.0 * kFlat, 0.0005 * kFlat) << "UTM zone 32: about 9 E";
  area.dropRunData();
  ASSERT_EQ(area.arcInfo.files.size(), 1u);
  EXPECT_EQ(area.arcInfo.files[0]->name, "design.shp");
  // The last signal lets the child out of its final wait. It has to come before join, which would
  // otherwise wait for a child that is itself waiting, and the keys are removed after both sides
  // have let go of the link.
  engine.signal();
  EXPECT_EQ(engine.join(), 0);
  releaseLink();
  removeLinkKeys(kKeys);
}

// --- the drawing entry ------------------------------------------------------------------------

TEST(ArcInfoDraw, FilledPolygonShowsItsFillColour) {
  REQUIRE_OFFSCREEN_GL();
  OptionsScope flat;
  ScratchFolder dir;
  writeShapefile(dir.file("fill"), SHPT_POLYGON, {square(50, 50, 100)},
                 {{"FILL_COLOR", FTString}}, {{"RGB(255,128,0)"}});
  TerrainRep area;
  placeFlat(&area, 0, 0, 200, 200, kTestSurfaceSize, kTestSurfaceSize);
  ASSERT_EQ(area.arcInfo.load(dir.file("fill.shp").c_str()), 1);
  // updateView projects the shapes to the screen and marks those out of view, so it has to follow
  // each load, pan or change of scale before drawing.
  area.updateView(VIEW_CHANGED);
  OpenGlLib ogl{"shapes"};
  resetPixelView();
  EXPECT_EQ(arcInfoDraw(&ogl, &area.arcInfo, LAYER_FORGET), 0);
  // The return value says whether something was drawn, not how many shapes: it is 1 here, 1 again
  // for the two lines of the unknown style test, and 0 once the only shape is hidden. LAYER_FORGET
  // draws nothing and gives 0.
  EXPECT_EQ(arcInfoDraw(&ogl, &area.arcInfo, LAYER_DRAW), 1);
  const Rgba inside = readPixel(100, 100);
  EXPECT_EQ(inside.r, 255);
  EXPECT_NEAR(inside.g, 128, 1);
  EXPECT_EQ(inside.b, 0);
  EXPECT_EQ(readPixel(20, 20).r, 0) << "nothing outside the polygon";
  // The outline of a shape: blue, 2 pixels, along its edges only.
  resetPixelView();
  area.arcInfo.files[0]->drawOutline(*area.arcInfo.files[0]->shapes[0]);
  const Coord2D corner{area.toScreenX(50), area.toScreenY(100)};  // on the left edge
  EXPECT_EQ(readPixel(static_cast<int>(corner.x), static_cast<int>(corner.y)).b, 255);
  EXPECT_EQ(readPixel(100, 100).b, 0) << "not filled";
  // A shape whose circle misses the window is hidden and not drawn.
  area.setScale(50, nullptr);
  area.panX = 20000;
  area.updateView(VIEW_CHANGED);
  EXPECT_EQ(area.arcInfo.files[0]->shapes[0]->hidden, 1);
  resetPixelView();
  EXPECT_EQ(arcInfoDraw(&ogl, &area.arcInfo, LAYER_DRAW), 0);
  EXPECT_EQ(litPixels(0, 0, kTestSurfaceSize, kTestSurfaceSize), 0);
}

// One shape in a shapefile of its own, loaded into a map area of 200 x 200 m on the surface.
struct StyledShape {
  // A constructor cannot hold gtest's fatal assertions, so the outcome of the load is kept in
  // loaded, which a test must assert before it calls shape() or draw().
  StyledShape(const ScratchFolder& dir, const char* name, int type, const Shape& shape,
              const std::vector<Field>& fields, const std::vector<const char*>& values) {
    writeShapefile(dir.file(name), type, {shape}, fields, {values});
    placeFlat(&area, 0, 0, 200, 200, kTestSurfaceSize, kTestSurfaceSize);
    loaded = area.arcInfo.load(dir.file(std::string(name) + ".shp").c_str()) == 1;
    area.updateView(VIEW_CHANGED);
  }
  int draw() {
    resetPixelView();
    return arcInfoDraw(&ogl, &area.arcInfo, LAYER_DRAW);
  }
  // Valid only after a successful load, as it indexes the first file and shape without a check.
  ArcInfoShape& shape() { return *area.arcInfo.files[0]->shapes[0]; }
  TerrainRep area;
  OpenGlLib ogl{"styles"};
  bool loaded = false;
};

TEST(ArcInfoDraw, LineAndBorderStylesDrawTheirPatterns) {
  REQUIRE_OFFSCREEN_GL();
  OptionsScope flat;
  ScratchFolder dir;
  Shape line;
  line.x = {10, 190};
  line.y = {100, 100};
  struct Case {
    const char* style;
    double least, most;  // share of the line's pixels lit
  };
  // Shares are wide ranges because the pattern's start and the trimmed ends shift the count by a
  // few pixels. An empty style name means solid, the case of the letters does not matter
  // ("dotted"), and "Null" must light nothing.
  const Case cases[] = {{"Solid", 0.95, 1.0},  {"", 0.95, 1.0},    {"Dash", 0.35, 0.65},
                        {"dotted", 0.35, 0.65}, {"Dash-Dot", 0.5, 0.85}, {"Null", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    // The same file name is used for each case; creating a shapefile truncates the earlier one, so
    // each style is read from a new file.
    StyledShape s(dir, "line", SHPT_ARC, line, {{"LINE_STYLE", FTString}, {"LINE_COLOR", FTString}},
                  {c.style, "RGB(255,255,255)"});
    ASSERT_TRUE(s.loaded);
    s.draw();
    const int y = int(s.area.toScreenY(100));
    const int x0 = int(s.area.toScreenX(10)) + 2, x1 = int(s.area.toScreenX(190)) - 2;
    int lit = 0;
    // Adds up three rows, since rounding may put the line one pixel above or below y. The sum is
    // divided by the length of one row, so a line two pixels thick would come out near 2 and fail
    // the upper limit.
    for (int yy = y - 1; yy <= y + 1; yy++) lit += litPixels(x0, yy, x1, yy + 1);
    const double share = double(lit) / (x1 - x0);
    EXPECT_GE(share, c.least);
    EXPECT_LE(share, c.most);
  }
  // A border takes its style too: a dashed border lights about half of its edge.
  StyledShape b(dir, "bordered", SHPT_POLYGON, square(50, 50, 100),
                {{"FILL_STYLE", FTString}, {"BORDER_STY", FTString}, {"BORDER_COL", FTString}},
                {"No Fill", "Dash", "RGB(0,255,0)"});
  ASSERT_TRUE(b.loaded);
  b.draw();
  const int y = int(b.area.toScreenY(50));
  // Three pixels are trimmed at each end to keep the two vertical edges of the border out of the
  // count.
  const int x0 = int(b.area.toScreenX(50)) + 3, x1 = int(b.area.toScreenX(150)) - 3;
  int lit = 0;
  for (int yy = y - 1; yy <= y + 1; yy++) lit += litPixels(x0, yy, x1, yy + 1);
  EXPECT_NEAR(double(lit) / (x1 - x0), 0.5, 0.2);
}

TEST(ArcInfoDraw, FillStylesHatchAndSymbolsAndLabelsShow) {
  REQUIRE_OFFSCREEN_GL();
  OptionsScope flat;
  ScratchFolder dir;
  struct Case {
    const char* fill;
    double least, most;  // share of the inside lit
  };
  // Hatches light the fill colour on their lines alone, so the share gives the density of the
  // pattern: two sets of lines cover about twice as much as one. The sample runs from 60 to 140 m
  // in a square from 40 to 160 m, clear of the edges.
  const Case cases[] = {{"Solid Fill", 0.99, 1.0},
                        {"Horizontal Hatch", 0.08, 0.2},
                        {"Cross Hatch", 0.15, 0.35},
                        {"Diagonal Cross Hatch", 0.15, 0.35}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fill);
    StyledShape s(dir, "area", SHPT_POLYGON, square(40, 40, 120),
                  {{"FILL_STYLE", FTString}, {"FILL_COLOR", FTString}}, {c.fill, "RGB(255,0,0)"});
    ASSERT_TRUE(s.loaded);
    s.draw();
    const int x0 = int(s.area.toScreenX(60)), x1 = int(s.area.toScreenX(140));
    const int y0 = int(s.area.toScreenY(60)), y1 = int(s.area.toScreenY(140));
    const double share = double(litPixels(x0, y0, x1, y1)) / ((x1 - x0) * (y1 - y0));
    EXPECT_GE(share, c.least);
    EXPECT_LE(share, c.most);
  }

  Shape point;
  point.x = {100};
  point.y = {100};
  point.partStarts.clear();
  point.partTypes.clear();
  struct Symbol {
    const char* name;
    bool centreLit, ringLit;
  };
  // The two sampled blocks tell the symbols apart: the 3 by 3 pixels around the centre, and the 3
  // by 3 block that starts three pixels to the right. A square fills the first, a hollow circle
  // reaches just the second, and a cross has pixels in both.
  for (const Symbol& c : {Symbol{"Square", true, false}, Symbol{"Circle", false, true},
                          Symbol{"Cross", true, true}}) {
    SCOPED_TRACE(c.name);
    StyledShape s(dir, "spot", SHPT_POINT, point, {{"POINT_SYMB", FTString}}, {c.name});
    ASSERT_TRUE(s.loaded);
    // The table has no colour column, and a shape without one stays black, which would not count
    // as lit on the black background.
    s.shape().colour[0] = s.shape().colour[1] = s.shape().colour[2] = 1.0f;
    s.draw();
    const int x = int(s.area.toScreenX(100)), y = int(s.area.toScreenY(100));
    EXPECT_EQ(litPixels(x - 1, y - 1, x + 2, y + 2) > 0, c.centreLit);
    // Three to four pixels east: the circle's ring and the cross's arm, past the square.
    EXPECT_EQ(litPixels(x + 3, y - 1, x + 6, y + 2) > 0, c.ringLit);
  }

  // A label beside its point; none without one.
  StyledShape s(dir, "named", SHPT_POINT, point, {{"NAME", FTString}}, {"Harbour"});
  ASSERT_TRUE(s.loaded);
  s.shape().colour[0] = s.shape().colour[1] = s.shape().colour[2] = 1.0f;
  const int x = int(s.area.toScreenX(100)), y = int(s.area.toScreenY(100));
  s.draw();
  // The label goes to the upper right of its point, so this box starts 4 pixels off to leave out
  // the symbol. It must be empty until a label column is chosen; otherwise the count after
  // finishLoad would prove nothing.
  EXPECT_EQ(litPixels(x + 4, y + 4, x + 80, y + 20), 0);
  s.area.arcInfo.files[0]->labelColumn = 1;
  s.area.arcInfo.files[0]->finishLoad();
  EXPECT_EQ(s.shape().label, "Harbour");
  s.draw();
  EXPECT_GT(litPixels(x + 4, y + 4, x + 80, y + 20), 10) << "the label's letters";
}

TEST(ArcInfoDraw, UnknownStyleNamesAreSaidOnceAndDrawnInTheDefaultStyle) {
  REQUIRE_OFFSCREEN_GL();
  OptionsScope flat;
  ScratchFolder dir;
  Shape a, b;
  a.x = {10, 190};
  a.y = {100, 100};
  b.x = {10, 190};
  b.y = {150, 150};
  LogCapture log;
  // Both records carry the same unknown name, so a warning for each shape would give two lines.
  // One line per name and file keeps a large shapefile from flooding the log.
  writeShapefile(dir.file("wavy"), SHPT_ARC, {a, b}, {{"LINE_STYLE", FTString}, {"LINE_COLOR", FTString}},
                 {{"Wavy", "RGB(255,255,255)"}, {"Wavy", "RGB(255,255,255)"}});
  TerrainRep area;
  placeFlat(&area, 0, 0, 200, 200, kTestSurfaceSize, kTestSurfaceSize);
  ASSERT_EQ(area.arcInfo.load(dir.file("wavy.shp").c_str()), 1) << "the file is taken whole";
  EXPECT_EQ(log.count("LINE_STYLE \"Wavy\" is not a style this build draws"), 1) << log.text();
  EXPECT_EQ(log.count("wavy.shp"), 1);
  area.updateView(VIEW_CHANGED);
  OpenGlLib ogl{"wavy"};
  resetPixelView();
  ASSERT_EQ(arcInfoDraw(&ogl, &area.arcInfo, LAYER_DRAW), 1);
  const int y = int(area.toScreenY(100));
  const int x0 = int(area.toScreenX(10)) + 2, x1 = int(area.toScreenX(190)) - 2;
  int lit = 0;
  for (int yy = y - 1; yy <= y + 1; yy++) lit += litPixels(x0, yy, x1, yy + 1);
  // The unknown style falls back to solid, so at least 95 percent of the row must be lit; a dash
  // pattern would give about half.
  EXPECT_GE(lit, (x1 - x0) * 95 / 100) << "solid";
}

}  // namespace

namespace {

// The section stores the path and settings, and reading it loads the shapefile again. The origin
// therefore has to be restored before the load, and the level after it, since the step depends on
// the box of the file just read.
TEST(ShapefileBody, SectionCarriesOriginAndDetailAndLoadsThePath) {
  OptionsScope flat;
  ScratchFolder dir;
  writeShapefile(dir.file("roads"), SHPT_POLYGON, {square(0, 0, 1000)}, kNameField, {{"r"}});
  TerrainRep area;
  area.arcInfo.setOrigin(WCoord(0, 0, 0, WC_XYZ));
  area.arcInfo.setPath(dir.file("roads.shp").c_str());
  ASSERT_EQ(area.arcInfo.files.size(), 1u);
  EXPECT_EQ(area.arcInfo.displayName, "roads.shp");
  area.arcInfo.levelOfDetail = 100;
  // With autoLevel on, a later projection would take the level from the zoom and overwrite the 100
  // set here.
  area.arcInfo.autoLevel = 0;
  area.arcInfo.picking = 1;
  FILE* f = std::tmpfile();
  area.writeBody(f);
  // C requires a reposition between writing and reading the same stream; here it also takes the
  // reader back to the start of the section.
  std::rewind(f);
  TerrainRep back;
  ASSERT_EQ(back.readBody(f, 610), 1);
  std::fclose(f);
  const ArcInfoMap& l = back.arcInfo;
  EXPECT_EQ(l.originSet, 1);
  EXPECT_EQ(l.origin.ctype, WC_XYZ);
  ASSERT_EQ(l.files.size(), 1u) << "the path was loaded";
  // A file points back to the layer that holds it. If files are copied or moved between layers,
  // that pointer must be set anew, or it would refer to the layer they came from.
  EXPECT_EQ(l.files[0]->layer, &back.arcInfo) << "copied files are bound to their layer";
  EXPECT_EQ(l.levelOfDetail, 100);
  EXPECT_EQ(l.autoLevel, 0);
  EXPECT_EQ(l.picking, 1);
  // The box is 1000 by 1000 m, so the diagonal is 1414.2 m and a fiftieth of it 28.28 m. A level
  // set before the files were loaded would have found no box to work from.
  EXPECT_NEAR(l.files[0]->step, std::sqrt(2.0) * 1000 / 50, 1e-3) << "level set after reading";
  placeFlat(&back, 0, 0, 1000, 1000, 100, 100);
  back.updateView(VIEW_CHANGED);
  EXPECT_EQ(l.files[0]->terrain, &back) << "projected through the map area that holds it";
  EXPECT_EQ(l.files[0]->shapes[0]->hidden, 0);
}

}  // namespace
