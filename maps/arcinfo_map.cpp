// The shapefile layer: shapelib readers, styling columns, flat conversion, thinning, the ".geo"
// file, projection, picking and selections (see arcinfo_map.h).
#include "maps/arcinfo_map.h"

#include <shapefil.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/folders.h"
#include "core/headings.h"
#include "core/intersect.h"
#include "core/log_file.h"
#include "core/paths.h"
#include "core/strings.h"
#include "core/text_io.h"
#include "link/link_state.h"
#include "link/ring_records.h"
#include "maps/map_engine.h"
#include "maps/layer_file.h"
#include "maps/map_text.h"
#include "maps/shape_styles.h"
#include "maps/terrain_rep.h"
#include "core/whole_file.h"

bool arcIsPoint(int k) { return k == AIK_Point || k == AIK_PointZ; }
bool arcIsArc(int k) { return k == AIK_Arc || k == AIK_ArcZ; }
bool arcIsPolygon(int k) { return k == AIK_Polygon || k == AIK_PolygonZ; }
bool arcIsMultiPoint(int k) {
  return k == AIK_MultiPoint || k == AIK_MultiPointZ || k == AIK_MultiPointM;
}
// The kinds whose vertices all lie in the shape's one list. A multipatch is left out because its
// vertices are split between list and strips.
bool arcIsLineKind(int k) { return arcIsArc(k) || arcIsPolygon(k) || arcIsMultiPoint(k); }

// Drops the measure from point, arc and polygon kinds so that the tests above know them. A
// measured multipoint needs no mapping, since arcIsMultiPoint accepts it as it is.
int plainKind(int k) {
  switch (k) {
    case SHPT_POINTM: return AIK_Point;
    case SHPT_ARCM: return AIK_Arc;
    case SHPT_POLYGONM: return AIK_Polygon;
    default: return k;
  }
}

namespace {

// Leaves height out and takes x and y as lengths, so both positions must be in flat metres for the
// result to be metres.
double planar(const WCoord& a, const WCoord& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

// A shapefile position (X easting or longitude, Y northing or latitude) in a coordinate type:
// latitude first for type 2, else x = X and y = Y.
WCoord positionOf(double X, double Y, double Z, int type, const WCoord& origin) {
  WCoord c = type == WC_LLA ? WCoord(Y, X, Z, WC_LLA) : WCoord(X, Y, Z, type);
  if (type == WC_UTM) {
    // The numbers in the file are bare eastings and northings; without the zone and letter of the
    // origin they could not be placed on the globe.
    c.zone = origin.zone;
    c.letter = origin.letter;
  }
  return c;
}

void setRgb(float out[3], int r, int g, int b) {
  out[0] = r / 255.0f;
  out[1] = g / 255.0f;
  out[2] = b / 255.0f;
}

// The vertex lists whose vertices are positions of the shape.
std::vector<ArcInfoVertexList*> listsOf(ArcInfoShape& s) {
  if (arcIsLineKind(s.kind)) return {&s.list};
  if (s.kind == AIK_MultiPatch) return {&s.list, &s.strips};
  // A point keeps its position in its own vertex and a null record has none, so loops over these
  // lists pass both by. Code that moves or converts positions must handle the point separately.
  return {};
}

void flatten(WCoord& c) { c.convertTo(WC_XYZ); }

void writeVertex(FILE* f, const ArcInfoVertex& v) {
  std::fprintf(f, "%f\t%f\n%d\t%d\n", v.position.x, v.position.y, v.partStart, v.partType);
}

void writeList(FILE* f, const ArcInfoVertexList& l) {
  std::fprintf(f, "%d\n", static_cast<int>(l.vertices.size()));
  for (const ArcInfoVertex& v : l.vertices) writeVertex(f, v);
}

// The centre and radius of a shape in flat metres and the segment before each vertex, from its
// vertices (as loading works them out, and again once thinning has dropped some).
void measureShape(ArcInfoShape& s) {
  if (arcIsPoint(s.kind)) {
    s.centre = s.point.position;
    s.radius = 0;
  } else if (!s.list.vertices.empty()) {
    double x = 0, y = 0;
    for (const ArcInfoVertex& v : s.list.vertices) {
      x += v.position.x;
      y += v.position.y;
    }
    // The centre is the mean of the vertices, and the radius reaches the farthest of them, so the
    // circle holds the whole list. A shape with an empty list keeps the centre and radius it had.
    const double n = static_cast<double>(s.list.vertices.size());
    s.centre = WCoord(x / n, y / n, 0, WC_XYZ);
    double r = 0;
    for (const ArcInfoVertex& v : s.list.vertices) r = std::max(r, planar(s.centre, v.position));
    s.radius = static_cast<float>(r);
  }
  for (ArcInfoVertexList* l : listsOf(s)) {
    const bool multi = arcIsMultiPoint(s.kind);
    for (size_t i = 0; i < l->vertices.size(); i++) {
      ArcInfoVertex& v = l->vertices[i];
      // A vertex that opens a part has no segment before it, so the gap between two parts does not
      // count as length. The vertices (0,0), (3,4) and (3,10) of one part get 0, 5 and 6. The
      // points of a multipoint are measured through without regard to parts.
      v.segment = i == 0 || (!multi && v.partStart)
                      ? 0.0f
                      : static_cast<float>(planar(l->vertices[i - 1].position, v.position));
    }
  }
}

int readVertex(MapIn& in, ArcInfoVertex* v, int type) {
  double x = 0, y = 0;
  if (!in.line("vertex", 2, "%lf %lf", &x, &y) ||
      !in.line("vertex part", 2, "%d %d", &v->partStart, &v->partType))
    return 0;
  v->position = WCoord(x, y, 0, type);
  // The file does not hold segment lengths; measureShape fills them in once finishLoad has made
  // the positions flat.
  v->segment = 0;
  return 1;
}

int readList(MapIn& in, ArcInfoVertexList* l, int type) {
  int n = 0;
  // The count is checked before the resize, so one that layerCountFits refuses allocates nothing.
  if (!in.line("vertex count", 1, "%d", &n) || !layerCountFits(in, "shape vertex count", n)) return 0;
  l->vertices.resize(static_cast<size_t>(n));
  for (ArcInfoVertex& v : l->vertices)
    if (!readVertex(in, &v, type)) return 0;
  return 1;
}

int readRgb(MapIn& in, const char* what, float c[3]) {
  return in.line(what, 3, "%f %f %f", &c[0], &c[1], &c[2]);
}

}  // namespace

// --- one shapefile --------------------------------------------------------------------------

ArcInfoFile::ArcInfoFile(ArcInfoMap* owner, int i)
    : index(i), terrain(owner ? owner->terrain : nullptr), layer(owner) {}

// Makes a deep copy bound to the new owner and, through the constructor, to its terrain. No shape
// is shared, so either layer can change or drop its own.
std::unique_ptr<ArcInfoFile> ArcInfoFile::copyFor(ArcInfoMap* owner) const {
  std::unique_ptr<ArcInfoFile> c(new ArcInfoFile(owner, index));
  c->runFlag = runFlag;
  c->hidden = hidden;
  c->labelColumn = labelColumn;
  c->display1 = display1;
  c->display2 = display2;
  c->display3 = display3;
  c->display4 = display4;
  c->header = header;
  c->boundsMin = boundsMin;
  c->boundsMax = boundsMax;
  c->fileColour = fileColour;
  c->step = step;
  c->name = name;
  c->coordType = coordType;
  for (const auto& s : shapes) {
    c->shapes.emplace_back(new ArcInfoShape(*s));
    // Selection lists hold pointers to the shapes of the source layer, and the copy is in none of
    // them, so its marks start cleared.
    c->shapes.back()->selected = 0;
  }
  return c;
}

namespace {

// The index (".shx") of a shapefile announces its length in 16-bit words at byte 24 of its
// header, and the library sizes its table of records from it: a length beyond the file is
// refused before the library allocates anything. 1 when it fits or there is no index to read
// (the library then refuses the shapefile itself).
int indexLengthFits(const std::string& shp) {
  // Cuts off the last four characters, so the path must already be known to end in .shp, which
  // readShp checks before the call.
  const std::string shx = shp.substr(0, shp.size() - 4) + ".shx";
  FILE* f = std::fopen(shx.c_str(), "rb");
  if (!f) return 1;
  unsigned char h[28];
  int fits = 1;
  if (std::fread(h, 1, sizeof h, f) == sizeof h && std::fseek(f, 0, SEEK_END) == 0) {
    const long bytes = std::ftell(f);
    // The length is stored high byte first and is put together byte by byte, whatever the byte
    // order of the machine. Bytes 0, 0, 0, 54 give 54 words, or 108 bytes, which the file must at
    // least have.
    const long long words = (static_cast<long long>(h[24]) << 24) | (h[25] << 16) |
                            (h[26] << 8) | h[27];
    if (words * 2 > bytes) {
      layerLog("shapefile layer: %s announces %lld bytes, more than its %ld; %s not added\n",
               shx.c_str(), words * 2, bytes, shp.c_str());
      fits = 0;
    }
  }
  std::fclose(f);
  return fits;
}

}  // namespace

// Returns 1 when read, 0 when the file cannot be opened, and -1 when it was refused with a log
// line already written; addShapefile logs only the 0. The shapes held so far are replaced only on
// success.
int ArcInfoFile::readShp(const char* path, const WCoord& origin) {
  if (pathCheckExt(path, "shp") && !indexLengthFits(path)) return -1;
  SHPHandle h = SHPOpen(path, "rb");
  if (!h) return 0;
  int count = 0, type = 0;
  double mn[4] = {0, 0, 0, 0}, mx[4] = {0, 0, 0, 0};
  SHPGetInfo(h, &count, &type, mn, mx);
  // The origin's coordinate type says how to read the numbers. Type 99 leaves it to the file's
  // box: one from (-5, 40) to (10, 55) fits degrees and is taken as latitude and longitude, while
  // one reaching 500000 is taken as flat metres. Any other type also means flat.
  const int ot = origin.ctype;
  if (ot == WC_LLA || ot == WC_UTM || ot == WC_TM)
    coordType = ot;
  else if (ot == 99)
    coordType = std::fabs(mn[1]) <= 90 && std::fabs(mn[0]) <= 180 && std::fabs(mx[1]) <= 90 &&
                        std::fabs(mx[0]) <= 180
                    ? WC_LLA
                    : WC_XYZ;
  else
    coordType = WC_XYZ;
  boundsMin = positionOf(mn[0], mn[1], mn[2], coordType, origin);
  boundsMax = positionOf(mx[0], mx[1], mx[2], coordType, origin);
  std::vector<std::unique_ptr<ArcInfoShape>> read;
  for (int i = 0; i < count; i++) {
    SHPObject* o = SHPReadObject(h, i);
    if (!o) {
      layerLog("shapefile layer: %s: shape %d cannot be read; the file is not added\n", path, i);
      SHPClose(h);
      return -1;
    }
    // Every shape of a shapefile is of the file's kind or null: a record of any other kind is
    // no shape (shapelib hands it back without geometry), and the file is damaged.
    if (o->nSHPType != SHPT_NULL && plainKind(o->nSHPType) != plainKind(type)) {
      layerLog("shapefile layer: %s: shape %d is of kind %d, not of the file's kind %d (a "
               "damaged record); the file is not added\n", path, i, o->nSHPType, type);
      SHPDestroyObject(o);
      SHPClose(h);
      return -1;
    }
    std::unique_ptr<ArcInfoShape> s(new ArcInfoShape);
    // A measured variant is kept as its plain kind (the measures are not kept); a null record
    // stays a shape of kind 0 without geometry, so that shapes and attribute rows keep their
    // order.
    s->kind = o->nSHPType == SHPT_NULL ? SHPT_NULL : plainKind(type);
    s->vertexCount = o->nVertices;
    s->partCount = o->nParts;
    s->boundsMin = positionOf(o->dfXMin, o->dfYMin, o->dfZMin, coordType, origin);
    s->boundsMax = positionOf(o->dfXMax, o->dfYMax, o->dfZMax, coordType, origin);
    int part = 0;
    for (int v = 0; v < o->nVertices; v++) {
      ArcInfoVertex vx;
      vx.position = positionOf(o->padfX[v], o->padfY[v], o->padfZ ? o->padfZ[v] : 0, coordType,
                               origin);
      // A part begins at the first vertex and wherever the index meets the start of the next part.
      // With parts starting at 0 and 5, vertices 0 and 5 are marked and the part number goes from
      // 0 to 1. A record without parts still gets its first vertex marked.
      if (v == 0 || (part + 1 < o->nParts && v == o->panPartStart[part + 1])) {
        if (v > 0) part++;
        vx.partStart = 1;
        vx.partType = o->nParts > 0 && o->panPartType ? o->panPartType[part] : 0;
      }
      if (arcIsPoint(s->kind)) {
        s->point = vx;
      } else if (arcIsLineKind(s->kind)) {
        s->list.vertices.push_back(vx);
      } else if (s->kind == AIK_MultiPatch) {
        // Triangle strips and fans go to a list of their own, because their vertices form
        // triangles and not an outline.
        const int pt = o->nParts > 0 && o->panPartType ? o->panPartType[part] : 0;
        (pt == SHPP_TRISTRIP || pt == SHPP_TRIFAN ? s->strips : s->list).vertices.push_back(vx);
      }
    }
    // Projected boxes are brought to latitude and longitude first, so that the centre is taken in
    // the type it is labelled with.
    if (coordType != WC_XYZ) {
      s->boundsMin.convertTo(WC_LLA);
      s->boundsMax.convertTo(WC_LLA);
    }
    // A first centre and radius from the box. They last only for shapes without vertices in the
    // main list, such as null records; measureShape replaces the others.
    s->centre = WCoord((s->boundsMin.x + s->boundsMax.x) / 2, (s->boundsMin.y + s->boundsMax.y) / 2,
                       0, coordType != WC_XYZ ? WC_LLA : WC_XYZ);
    s->radius = static_cast<float>(s->boundsMin.distanceTo(s->boundsMax) / 2);
    read.push_back(std::move(s));
    SHPDestroyObject(o);
  }
  SHPClose(h);
  shapes = std::move(read);
  return 1;
}

// Must run after readShp, since it fills in shapes that already exist. It gives 0 when the table
// cannot be opened or has no fields.
int ArcInfoFile::readDbf(const char* path) {
  DBFHandle h = DBFOpen(path, "rb");
  if (!h) return 0;
  const int fields = DBFGetFieldCount(h);
  if (fields <= 0) {
    DBFClose(h);
    return 0;
  }
  std::vector<std::string> names(static_cast<size_t>(fields));
  std::vector<DBFFieldType> types(static_cast<size_t>(fields));
  header.clear();
  for (int i = 0; i < fields; i++) {
    char fieldName[16] = "";
    int width = 0, decimals = 0;
    types[static_cast<size_t>(i)] = DBFGetFieldInfo(h, i, fieldName, &width, &decimals);
    names[static_cast<size_t>(i)] = fieldName;
    header += fieldName;
    header += ',';
  }
  while (!header.empty() && header.back() == ',') header.pop_back();
  int r = 0, g = 0, b = 0;  // the last colour read in this load
  // The numbers outlive the call, so a text that is not in the RGB form yields the last colour
  // read, or black when there was none yet.
  auto colour = [&](const char* text, float out[3]) {
    std::sscanf(text, "RGB(%d,%d,%d)", &r, &g, &b);
    setRgb(out, r, g, b);
  };
  // Rows and shapes are matched by their order alone, which is why readShp keeps null records.
  // With 10 shapes and 8 rows, the last two shapes keep empty attributes and their default styles.
  const int records = std::min(DBFGetRecordCount(h), static_cast<int>(shapes.size()));
  for (int rec = 0; rec < records; rec++) {
    ArcInfoShape& s = *shapes[static_cast<size_t>(rec)];
    std::string text;
    for (int i = 0; i < fields; i++) {
      if (DBFIsAttributeNULL(h, rec, i)) continue;
      const DBFFieldType t = types[static_cast<size_t>(i)];
      char number[64];
      if (t == FTString) {
        const char* v = DBFReadStringAttribute(h, rec, i);
        text += v ? v : "";
      } else if (t == FTInteger) {
        std::snprintf(number, sizeof number, "%d", DBFReadIntegerAttribute(h, rec, i));
        text += number;
      } else if (t == FTDouble) {
        std::snprintf(number, sizeof number, "%lf", DBFReadDoubleAttribute(h, rec, i));
        text += number;
      } else {
        continue;
      }
      text += ',';
      const char* field = names[static_cast<size_t>(i)].c_str();
      // Style columns are compared as text whatever type the column has, so the value is read a
      // second time as a string.
      const char* sv = DBFReadStringAttribute(h, rec, i);
      const std::string value = sv ? sv : "";
      if (strEqualNoCase(field, "GM_TYPE")) {
        s.gmType = mapCut(value, 152);
      } else if (arcIsPoint(s.kind)) {
        if (strEqualNoCase(field, "POINT_SYMB")) s.pointSymbol = mapCut(value, 100);
      } else if (arcIsArc(s.kind)) {
        if (strEqualNoCase(field, "LINE_STYLE")) s.lineStyle = mapCut(value, 52);
        if (strEqualNoCase(field, "LINE_COLOR")) colour(value.c_str(), s.lineColour);
        if (strEqualNoCase(field, "LINE_WIDTH")) s.lineWidth = DBFReadIntegerAttribute(h, rec, i);
      } else if (arcIsPolygon(s.kind)) {
        // A dBase field name has at most ten characters, which is why this name and others here
        // are cut short. The comparison needs the cut form.
        if (strEqualNoCase(field, "BORDER_STY")) s.borderStyle = mapCut(value, 52);
        if (strEqualNoCase(field, "BORDER_COL")) colour(value.c_str(), s.borderColour);
        if (strEqualNoCase(field, "BORDER_WID"))
          s.borderWidth = DBFReadIntegerAttribute(h, rec, i);
        if (strEqualNoCase(field, "FILL_STYLE")) {
          s.fillStyle = mapCut(value, 80);
          s.filled = strEqualNoCase(value.c_str(), "No Fill") ? 0 : 1;
        }
        if (strEqualNoCase(field, "FILL_COLOR")) {
          colour(value.c_str(), s.colour);
          s.filled = 1;
        }
      }
    }
    while (!text.empty() && text.back() == ',') text.pop_back();
    s.attributes = text;
  }
  DBFClose(h);
  return 1;
}

// Style names this build does not draw are said once per file, column and name; such shapes
// are drawn in the default style.
void ArcInfoFile::checkStyles() const {
  // Remembers column and value together, such as "LINE_STYLE=Dotted", so the same name in two
  // columns is logged for each.
  std::vector<std::string> said;
  auto check = [&](const char* column, const std::string& value, bool known) {
    if (known) return;
    const std::string key = std::string(column) + "=" + value;
    for (const std::string& k : said)
      if (k == key) return;
    said.push_back(key);
    layerLog("shapefile layer: %s: %s \"%s\" is not a style this build draws; drawn in the "
             "default style\n",
             name.c_str(), column, value.c_str());
  };
  for (const auto& s : shapes) {
    bool known = true;
    if (arcIsPoint(s->kind)) {
      shapeSymbol(s->pointSymbol, &known);
      check("POINT_SYMB", s->pointSymbol, known);
    } else if (arcIsArc(s->kind)) {
      shapeLinePattern(s->lineStyle, &known);
      check("LINE_STYLE", s->lineStyle, known);
    } else if (arcIsPolygon(s->kind)) {
      shapeLinePattern(s->borderStyle, &known);
      check("BORDER_STY", s->borderStyle, known);
      shapeFill(s->fillStyle, &known);
      check("FILL_STYLE", s->fillStyle, known);
    }
  }
}

// Both ways of loading, shapefile with table and .geo block, end here. Whatever coordinate type
// they read, the positions used for drawing and picking are flat metres from here on.
void ArcInfoFile::finishLoad() {
  checkStyles();
  // The label is taken from the attributes again at each load, so one read from a .geo file is
  // replaced, or emptied when no label column is set.
  for (auto& s : shapes)
    s->label = labelColumn > 0 ? mapCut(strGetField(s->attributes.c_str(), labelColumn, ','), 80)
                               : std::string();
  flatten(boundsMin);
  flatten(boundsMax);
  for (auto& s : shapes) {
    flatten(s->centre);
    flatten(s->point.position);
    for (ArcInfoVertexList* l : listsOf(*s))
      for (ArcInfoVertex& v : l->vertices) flatten(v.position);
  }
  coordType = WC_XYZ;
  // Must come after the flattening: measured on degrees, one degree of latitude would count as a
  // length of 1 instead of some 111 km.
  for (auto& s : shapes) measureShape(*s);
  // No thinning distance is kept from before. ArcInfoMap::setLevelOfDetail has to run after a load
  // to set it again.
  step = 0;
}

void ArcInfoFile::setColour(int colour) {
  // Setting the same colour again returns here, so colours that shapes got from their own
  // FILL_COLOR column are not painted over.
  if (colour == fileColour) return;
  fileColour = colour;
  // Red is in the lowest byte: 0x0080FF gives red 255, green 128 and blue 0, stored as 1.0, about
  // 0.502 and 0.
  for (auto& s : shapes) setRgb(s->colour, colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// Walks along the line and keeps a vertex once the length since the last kept one reaches step.
// Ten vertices of one part, 4 apart, with step 10 keep 0, 1, 4, 7, 8 and 9: lengths 4 and 8 are
// dropped, 12 is kept and starts again at 0. A step of 0 or less keeps everything.
std::vector<size_t> thinningKeeps(const std::vector<ArcInfoVertex>& in, float step) {
  std::vector<size_t> kept;
  float acc = 0;
  for (size_t i = 0; i < in.size(); i++) {
    if (in[i].partStart) {
      // Starting with a full step makes the vertex after a part start stay as well, so a part
      // keeps its first segment.
      acc = step;
    } else if (step > 0) {
      acc += in[i].segment;
      // The last two vertices, and the one before each new part, stay whatever their distance, so
      // that lines and rings still end where they did.
      const bool lastTwo = i + 2 >= in.size();
      const bool beforePart = i + 1 < in.size() && in[i + 1].partStart;
      if (acc < step && !lastTwo && !beforePart) continue;
      acc = 0;
    }
    kept.push_back(i);
  }
  return kept;
}

// Removes vertices for good; only a new load brings them back. For a multipatch just the main list
// is thinned, as losing a vertex of a strip would change its triangles.
void ArcInfoFile::thin() {
  if (step <= 0) return;
  for (auto& s : shapes) {
    if (!arcIsArc(s->kind) && !arcIsPolygon(s->kind) && s->kind != AIK_MultiPatch) continue;
    std::vector<ArcInfoVertex>& in = s->list.vertices;
    std::vector<ArcInfoVertex> kept;
    for (size_t i : thinningKeeps(in, step)) kept.push_back(in[i]);
    in.swap(kept);
    // What is written of the shape, and what a load of it works out, fits what is left.
    measureShape(*s);
  }
}

void ArcInfoFile::project() {
  terrain = layer ? layer->terrain : nullptr;  // the layer's binding holds (copies rebind it)
  if (!terrain) return;
  const double w = layer->viewMax.x - layer->viewMin.x, h = layer->viewMax.y - layer->viewMin.y;
  for (auto& s : shapes) {
    // Uses the circle from measureShape, so one test settles a shape of any size. Hidden shapes
    // are still projected below, and their screen positions stay current.
    s->hidden = !circleMeetsRect(s->centre, s->radius, layer->viewCentre, w, h);
    auto toScreen = [&](ArcInfoVertex& v) {
      v.screenX = terrain->toScreenX(v.position.x);
      v.screenY = terrain->toScreenY(v.position.y);
    };
    if (arcIsPoint(s->kind)) {
      toScreen(s->point);
      continue;
    }
    float sx = 0, sy = 0;
    size_t n = 0;
    for (ArcInfoVertexList* l : listsOf(*s))
      for (ArcInfoVertex& v : l->vertices) {
        toScreen(v);
        sx += v.screenX;
        sy += v.screenY;
        n++;
      }
    // Both lists of a multipatch share one screen centre, the mean over all their vertices.
    // Without vertices the old value stays, which also avoids a division by zero.
    if (n > 0) {
      s->list.screenX = s->strips.screenX = sx / static_cast<float>(n);
      s->list.screenY = s->strips.screenY = sy / static_cast<float>(n);
    }
  }
}

namespace {

// Even-odd test of the point against the list taken as a closed ring (3 vertices or more).
bool insideRing(const std::vector<ArcInfoVertex>& l, const WCoord& p) {
  if (l.size() < 3) return false;
  std::vector<double> xy;
  xy.reserve(l.size() * 2);
  for (const ArcInfoVertex& v : l) {
    xy.push_back(v.position.x);
    xy.push_back(v.position.y);
  }
  const double at[2] = {p.x, p.y};
  return isPointInPolygon(static_cast<int>(l.size()), xy.data(), at);
}

int segmentHits(const std::vector<ArcInfoVertex>& l, const WCoord& p, float radius) {
  int hits = 0;
  // Starts at the second vertex and adds no closing edge: the rings of a shapefile repeat their
  // first vertex at the end, and an arc is open.
  for (size_t i = 1; i < l.size(); i++)
    if (distPointSegment(p.x, p.y, l[i - 1].position.x, l[i - 1].position.y, l[i].position.x,
                         l[i].position.y) < radius)
      hits++;
  return hits;
}

int vertexHits(const std::vector<ArcInfoVertex>& l, const WCoord& p, float radius) {
  int hits = 0;
  for (const ArcInfoVertex& v : l)
    if (planar(v.position, p) < radius) hits++;
  return hits;
}

}  // namespace

// Takes the point in flat metres, which the layer's select methods convert to first. The result
// counts hits, not shapes: a point near two sides of a polygon and inside it counts 3. Marks are
// only set here, and clearSelection takes them away.
int ArcInfoFile::pick(const WCoord& p, float radius, ShapeSelection* record) {
  // Minimum and maximum are sorted out at each call because scale() with a negative factor puts
  // boundsMax below boundsMin.
  if (p.x < std::min(boundsMin.x, boundsMax.x) || p.x > std::max(boundsMin.x, boundsMax.x) ||
      p.y < std::min(boundsMin.y, boundsMax.y) || p.y > std::max(boundsMin.y, boundsMax.y))
    return 0;
  int total = 0;
  for (auto& s : shapes) {
    int hits = 0;
    if (arcIsPoint(s->kind)) {
      hits = planar(s->point.position, p) < radius ? 1 : 0;
    } else if (arcIsArc(s->kind) || arcIsPolygon(s->kind)) {
      hits = segmentHits(s->list.vertices, p, radius) + (insideRing(s->list.vertices, p) ? 1 : 0);
    } else if (arcIsMultiPoint(s->kind)) {
      hits = vertexHits(s->list.vertices, p, radius);
    } else if (s->kind == AIK_MultiPatch) {
      hits = vertexHits(s->list.vertices, p, radius);
      // The strips are looked at only when the point is not inside the ring of the main list.
      if (!s->list.vertices.empty() && insideRing(s->list.vertices, p)) {
        hits++;
      } else if (!s->strips.vertices.empty()) {
        hits += segmentHits(s->strips.vertices, p, radius) +
                (insideRing(s->strips.vertices, p) ? 1 : 0);
      }
    }
    if (hits > 0) {
      // The record gets each shape once, however many hits it has. It holds plain pointers, which
      // are good only as long as the file keeps the shape.
      s->selected = 1;
      if (record && std::find(record->shapes.begin(), record->shapes.end(), s.get()) ==
                        record->shapes.end())
        record->shapes.push_back(s.get());
    }
    total += hits;
  }
  return total;
}

void ArcInfoFile::selectAll(int on) {
  for (auto& s : shapes) s->selected = on ? 1 : 0;
}

void ArcInfoFile::moveBy(double dx, double dy) {
  auto move = [&](WCoord& c) {
    c.x += dx;
    c.y += dy;
  };
  move(boundsMin);
  move(boundsMax);
  for (auto& s : shapes) {
    move(s->point.position);
    for (ArcInfoVertexList* l : listsOf(*s))
      for (ArcInfoVertex& v : l->vertices) move(v.position);
  }
}

void ArcInfoFile::scale(double sx, double sy) {
  auto scaled = [&](WCoord& c) {
    // The lower corner of the box is the fixed point of the scaling. With boundsMin.x at 100 and a
    // factor of 2, an x of 130 becomes 160, and 100 stays 100.
    c.x = (c.x - boundsMin.x) * sx + boundsMin.x;
    c.y = (c.y - boundsMin.y) * sy + boundsMin.y;
  };
  for (auto& s : shapes) {
    scaled(s->point.position);
    for (ArcInfoVertexList* l : listsOf(*s))
      for (ArcInfoVertex& v : l->vertices) scaled(v.position);
  }
  scaled(boundsMax);
}

// --- the ".geo" block of one file -----------------------------------------------------------

void ArcInfoFile::write(FILE* f) const {
  std::fprintf(f, "%d\t%d\t%d\t%d\t%d\t%d\n", hidden, labelColumn, display1, display3, display4,
               fileColour);
  std::fprintf(f, "%f\t%f\t%f\t%f\n", boundsMin.x, boundsMin.y, boundsMax.x, boundsMax.y);
  mapWriteToken(f, header);
  mapWriteToken(f, name);
  std::fprintf(f, "%d\t%d\n", coordType, display2);
  std::fprintf(f, "%d\n", static_cast<int>(shapes.size()));
  for (const auto& sp : shapes) {
    const ArcInfoShape& s = *sp;
    std::fprintf(f, "%d\t%d\t%d\n", s.kind, s.vertexCount, s.partCount);
    std::fprintf(f, "%f\t%f\t%f\t%f\n", s.boundsMin.x, s.boundsMin.y, s.boundsMax.x,
                 s.boundsMax.y);
    std::fprintf(f, "%f\t%f\t%f\n", s.colour[0], s.colour[1], s.colour[2]);
    if (arcIsPoint(s.kind)) {
      mapWriteToken(f, s.pointSymbol);
    } else if (arcIsArc(s.kind)) {
      mapWriteToken(f, s.lineStyle);
      std::fprintf(f, "%f\t%f\t%f\n%d\n", s.lineColour[0], s.lineColour[1], s.lineColour[2],
                   s.lineWidth);
    } else if (arcIsPolygon(s.kind)) {
      std::fprintf(f, "%d\n", s.filled);
      mapWriteToken(f, s.fillStyle);
      mapWriteToken(f, s.borderStyle);
      std::fprintf(f, "%f\t%f\t%f\n%d\n", s.borderColour[0], s.borderColour[1], s.borderColour[2],
                   s.borderWidth);
    }
    mapWriteToken(f, s.gmType);
    s.centre.write(f);
    std::fprintf(f, "%f\n%d\n", s.radius, s.hidden);
    mapWriteToken(f, s.label);
    mapWriteToken(f, s.attributes);
    // The geometry comes last and its form depends on the kind: one vertex, one list, or two lists
    // for a multipatch. A null record writes nothing here. Each list carries its own count, and
    // this is the one that readList goes by.
    if (arcIsPoint(s.kind)) {
      writeVertex(f, s.point);
    } else if (arcIsLineKind(s.kind)) {
      std::fprintf(f, "%f\t%f\n", s.list.screenX, s.list.screenY);
      writeList(f, s.list);
    } else if (s.kind == AIK_MultiPatch) {
      std::fprintf(f, "%f\t%f\n", s.list.screenX, s.list.screenY);
      writeList(f, s.list);
      writeList(f, s.strips);
    }
  }
}

// Each version test stands for a value that older files do not have; such a value keeps its
// default. A result of 0 can leave this object half filled, and readGeo then drops it.
int ArcInfoFile::read(MapIn& in, int version) {
  shapes.clear();
  double b[4] = {0, 0, 0, 0};
  if (!in.line("file settings", 6, "%d %d %d %d %d %d", &hidden, &labelColumn, &display1,
               &display3, &display4, &fileColour) ||
      !in.line("file box", 4, "%lf %lf %lf %lf", &b[0], &b[1], &b[2], &b[3]) ||
      !in.token("file header", &header) || !in.token("file name", &name))
    return 0;
  name = mapCut(name, 80);
  coordType = WC_LLA;
  int t = WC_LLA;
  if (version >= 112) {
    if (version > 115 ? !in.line("file coordinates", 2, "%d %d", &t, &display2)
                      : !in.line("file coordinates", 1, "%d", &t))
      return 0;
  }
  // From version 120 on the stored type is taken at its word. Before that it is only a hint, and
  // the box decides.
  if (version >= 120) {
    coordType = t;
  } else {
    if (version >= 112 && t >= 0 && t <= 3) coordType = t;
    // The first and third numbers are latitudes in a degree box, hence 90 for them and 180 for the
    // others. A box with 4500 in it cannot be degrees and makes the file flat.
    if (std::fabs(b[0]) > 90 || std::fabs(b[2]) > 90 || std::fabs(b[1]) > 180 ||
        std::fabs(b[3]) > 180)
      coordType = WC_XYZ;
  }
  boundsMin = WCoord(b[0], b[1], 0, coordType);
  boundsMax = WCoord(b[2], b[3], 0, coordType);
  int n = 0;
  if (!in.line("shape count", 1, "%d", &n) || !layerCountFits(in, "shape count", n)) return 0;
  for (int i = 0; i < n; i++) {
    std::unique_ptr<ArcInfoShape> s(new ArcInfoShape);
    double sb[4] = {0, 0, 0, 0};
    if (!in.line("shape", 3, "%d %d %d", &s->kind, &s->vertexCount, &s->partCount) ||
        !in.line("shape box", 4, "%lf %lf %lf %lf", &sb[0], &sb[1], &sb[2], &sb[3]))
      return 0;
    s->boundsMin = WCoord(sb[0], sb[1], 0, coordType);
    s->boundsMax = WCoord(sb[2], sb[3], 0, coordType);
    if (version > 110 && !readRgb(in, "shape colour", s->colour)) return 0;
    // Must mirror the branches in write(): a kind tested differently here would take the next
    // shape's lines for its own.
    if (version > 114) {
      if (arcIsPoint(s->kind)) {
        if (!in.token("point symbol", &s->pointSymbol)) return 0;
      } else if (arcIsArc(s->kind)) {
        if (!in.token("line style", &s->lineStyle) || !readRgb(in, "line colour", s->lineColour) ||
            !in.line("line width", 1, "%d", &s->lineWidth))
          return 0;
      } else if (arcIsPolygon(s->kind)) {
        if (!in.line("fill", 1, "%d", &s->filled) || !in.token("fill style", &s->fillStyle) ||
            !in.token("border style", &s->borderStyle) ||
            !readRgb(in, "border colour", s->borderColour) ||
            !in.line("border width", 1, "%d", &s->borderWidth))
          return 0;
      }
      if (!in.token("shape type", &s->gmType) || !in.coord("shape centre", &s->centre) ||
          !in.line("shape radius", 1, "%f", &s->radius) ||
          !in.line("shape hidden", 1, "%d", &s->hidden))
        return 0;
    }
    if (!in.token("label", &s->label) || !in.token("attributes", &s->attributes)) return 0;
    s->label = mapCut(s->label, 80);
    s->selected = 0;
    if (arcIsPoint(s->kind)) {
      if (!readVertex(in, &s->point, coordType)) return 0;
    } else if (arcIsLineKind(s->kind) || s->kind == AIK_MultiPatch) {
      // A multipatch has a single screen centre in front of its two lists.
      if (!in.line("screen centre", 2, "%f %f", &s->list.screenX, &s->list.screenY) ||
          !readList(in, &s->list, coordType))
        return 0;
      if (s->kind == AIK_MultiPatch && !readList(in, &s->strips, coordType)) return 0;
    }
    shapes.push_back(std::move(s));
  }
  finishLoad();
  return 1;
}

// --- the layer -------------------------------------------------------------------------------

ArcInfoMap::ArcInfoMap() : MapLayer(MLK_ArcInfo, "arcinfo", "ArcInfo", "shapefile") {}

ArcInfoMap::~ArcInfoMap() { reset(); }

// The files are copied one by one and bound to this layer; a plain copy of them would leave their
// back pointers on the other layer.
ArcInfoMap::ArcInfoMap(const ArcInfoMap& other) : MapLayer(other) { copyContentsFrom(other); }

ArcInfoMap& ArcInfoMap::operator=(const ArcInfoMap& other) {
  if (this == &other) return *this;
  MapLayer::operator=(other);
  copyContentsFrom(other);
  return *this;
}

void ArcInfoMap::copyContentsFrom(const ArcInfoMap& o) {
  // The selections point into the shapes that the next line destroys. The other layer's selections
  // are not taken over, for they point into its shapes.
  clearSelection();
  files.clear();
  for (const auto& f : o.files) files.push_back(f->copyFor(this));
  boundsMin = o.boundsMin;
  boundsMax = o.boundsMax;
  viewMin = o.viewMin;
  viewMax = o.viewMax;
  viewCentre = o.viewCentre;
  levelOfDetail = o.levelOfDetail;
  autoLevel = o.autoLevel;
  picking = o.picking;
  originSet = o.originSet;
  origin = o.origin;
}

void ArcInfoMap::reset() {
  clearSelection();
  files.clear();
  path.clear();
  // Three states are used: -1 after a reset, 0 for an origin of type 99, and 1 for a real one
  // given to setOrigin.
  originSet = -1;
}

// A .shp file is added to the files already here, while a .geo file replaces them. The steps after
// reading run even when it failed, on whatever files the layer then has. The detail must be set
// after the load, because finishLoad puts the thinning step of each file back to 0.
int ArcInfoMap::load(const char* fileName) {
  if (!fileName || !*fileName) return 0;
  const std::string given = fileName;  // may be this layer's own path, which loading changes
  const char* file = given.c_str();
  const int result = pathCheckExt(file, "shp") ? addShapefile(file, origin) : readGeo(file);
  updateBounds();
  bindTerrain(terrain);
  setLevelOfDetail(levelOfDetail);
  markConcave();
  if (result > 0 && mapRunUnderWay()) notifyGui(file);
  return result;
}

int ArcInfoMap::notifyGui(const char* file) {
  LayerUpdate u;
  // Clears the whole record, so anything not filled in below goes out as zero.
  std::memset(&u, 0, sizeof u);
  u.kind = MLK_ArcInfo;
  u.valid = 1;
  u.flag = originSet == 1 ? 1 : 0;
  u.ctype = origin.ctype;
  u.pos = origin.y;
  u.z = static_cast<float>(origin.z);
  u.zone = origin.zone;
  u.letter = static_cast<uint8_t>(origin.letter);
  return mapPushLayerUpdate(file, u);
}

// Builds the new file apart from the layer and adds it only when shapes and table were both read,
// so a failure leaves the layer's files as they were.
int ArcInfoMap::addShapefile(const char* file, const WCoord& at) {
  std::unique_ptr<ArcInfoFile> f(new ArcInfoFile(this, static_cast<int>(files.size())));
  f->name = mapCut(pathGetName(file), 80);
  const std::string base = std::string(pathHasDir(file) ? pathGetDir(file) : "") +
                           pathGetBase(file);
  const std::string shp = base + ".shp", dbf = base + ".dbf";
  const int read = f->readShp(shp.c_str(), at);
  if (read <= 0) {
    if (read == 0) layerLog("shapefile layer: cannot read %s; the layer keeps its files\n", shp.c_str());
    return 0;
  }
  if (!f->readDbf(dbf.c_str())) {
    layerLog("shapefile layer: %s missing, unreadable or without fields; %s not added\n",
            dbf.c_str(), shp.c_str());
    return 0;
  }
  f->finishLoad();
  // A shapefile without shapes counts as read and returns 1, but no file is added for it.
  if (!f->shapes.empty()) {
    // Marks files that came in during a live run, so that dropRunFiles can take them out again.
    if (linkRunIsLive()) f->runFlag = 1;
    files.push_back(std::move(f));
  }
  updateBounds();
  return 1;
}

// Looks for the file where it was given, then in the ArcInfo folder of the data directory, then by
// bare name in the working directory.
int ArcInfoMap::readGeo(const char* file) {
  if (!file || !*file) return 0;
  FILE* f = fileOpen(file, "r");
  const bool direct = f != nullptr;
  const char* data = getCorvaneData();
  if (!f && data && *data)
    f = fileOpen((std::string(data) + "/ArcInfo/" + pathGetName(file)).c_str(), "r");
  if (!f) f = fileOpen((std::string("./") + pathGetName(file)).c_str(), "r");
  if (!f) return 0;
  MapIn in(f, "shapefile layer file");
  int first = 0, version = 0, lod = levelOfDetail, n = 0;
  double b[4] = {0, 0, 0, 0};
  int16_t pick = picking;
  bool ok = std::fscanf(f, "%d", &first) == 1;
  // Levels of detail end at 100, so a first number from 101 up must be a version. "120 5" is
  // version 120 with level 5, while "35" is a file without version at level 35, read as version 0.
  if (ok && first >= 101) {
    version = first;
    ok = std::fscanf(f, "%d", &lod) == 1;
  } else {
    lod = first;
  }
  ok = ok && std::fscanf(f, "%lf %lf %lf %lf", &b[0], &b[1], &b[2], &b[3]) == 4;
  if (!ok) in.fail("header");
  if (version > 112) in.line("picking", 1, "%hd", &pick);
  int ignored = 0;
  if (version >= 114 && version <= 116) in.line("old setting", 1, "%d", &ignored);
  in.line("file count", 1, "%d", &n);
  if (in.ok()) layerCountFits(in, "shapefile count", n);
  // The files are gathered here and moved into the layer only after the last one was read, so a
  // damaged file does not cost the layer what it holds.
  std::vector<std::unique_ptr<ArcInfoFile>> read;
  for (int i = 0; i < n && in.ok(); i++) {
    std::unique_ptr<ArcInfoFile> one(new ArcInfoFile(this, i));
    if (linkRunIsLive()) one->runFlag = 1;
    if (one->read(in, version)) read.push_back(std::move(one));
  }
  std::fclose(f);
  if (!in.ok()) return 0;
  // Must come before the files are replaced, as the selections point into the old shapes.
  clearSelection();
  files = std::move(read);
  levelOfDetail = lod;
  picking = pick;
  boundsMin = WCoord(b[0], b[1], 0);
  boundsMax = WCoord(b[2], b[3], 0);
  // Only a file found at the given place becomes the layer's path; one found in a fallback folder
  // leaves the path unchanged.
  if (direct) path = mapCut(file, 256);
  return 1;
}

int ArcInfoMap::saveGeo(const char* file) {
  if (!file || !*file) return 0;
  // Saving above level 1 thins the layer in memory too, not just the written file. The steps are
  // set afresh first, because they depend on the current boxes.
  if (levelOfDetail > 1) {
    setLevelOfDetail(levelOfDetail);
    thin();
  }
  std::string name = file;
  if (name.find(".geo") == std::string::npos) name += ".geo";
  FILE* f = wholeFileCreate(name.c_str());
  if (!f) return 0;
  path = mapCut(file, 256);
  // readGeo takes this first number for a version only from 101 up, so GEO_VERSION must not go
  // below that.
  std::fprintf(f, "%d\t%d\n", GEO_VERSION, levelOfDetail);
  std::fprintf(f, "%f\t%f\t%f\t%f\n", boundsMin.x, boundsMin.y, boundsMax.x, boundsMax.y);
  std::fprintf(f, "%d\n", picking);
  std::fprintf(f, "%d\n", static_cast<int>(files.size()));
  for (const auto& one : files) one->write(f);
  // A file left short (a full disk) holds less than the layer: it is no saved layer.
  const bool written = std::ferror(f) == 0;
  // The result of the writes is passed on, and a file that could not be finished makes the save
  // fail with 0.
  if (!wholeFileFinish(f, written)) {
    layerLog("shapefile layer: %s could not be written whole\n", name.c_str());
    return 0;
  }
  return 1;
}

void ArcInfoMap::setOrigin(const WCoord& c) {
  origin = c;
  // Type 99 names no coordinate system, so the origin counts as not given, and readShp then judges
  // by the numbers.
  originSet = c.ctype == 99 ? 0 : 1;
}

void ArcInfoMap::bindTerrain(TerrainRep* t) {
  terrain = t;
  for (auto& f : files) {
    f->terrain = t;
    f->layer = this;
  }
}

void ArcInfoMap::updateBounds() {
  // Without files the old box stays in place; contentBounds therefore checks for files itself
  // before it hands the box out.
  if (files.empty()) return;
  boundsMin = files[0]->boundsMin;
  boundsMax = files[0]->boundsMax;
  for (size_t i = 1; i < files.size(); i++) {
    boundsMin.x = std::min(boundsMin.x, files[i]->boundsMin.x);
    boundsMin.y = std::min(boundsMin.y, files[i]->boundsMin.y);
    boundsMax.x = std::max(boundsMax.x, files[i]->boundsMax.x);
    boundsMax.y = std::max(boundsMax.y, files[i]->boundsMax.y);
  }
}

int ArcInfoMap::contentBounds(WCoord* lo, WCoord* hi) const {
  if (files.empty()) return 0;
  *lo = boundsMin;
  *hi = boundsMax;
  return 1;
}

// Sets how far apart kept vertices should be but drops none; that is left to thin(). The step
// grows from 0 at level 1 to a fiftieth of the file's diagonal at level 100. A diagonal of 4950 m
// at level 11 gives 99 * 10 / 99 = 10 m.
void ArcInfoMap::setLevelOfDetail(int n) {
  levelOfDetail = std::max(1, std::min(100, n));
  for (auto& f : files) {
    const double d = f->boundsMin.ctype == WC_XYZ && f->boundsMax.ctype == WC_XYZ
                         ? planar(f->boundsMin, f->boundsMax)
                         : f->boundsMin.distanceTo(f->boundsMax);
    f->step = static_cast<float>((d / 50.0) * (levelOfDetail - 1) / 99.0);
  }
}

void ArcInfoMap::thin() {
  for (auto& f : files) f->thin();
}

void ArcInfoMap::projectAt(float zoom) {
  if (!terrain) return;
  // The view must be set before the files are projected, since they decide from it which shapes
  // are hidden.
  viewMin = terrain->screenToWorld(0, 0);
  viewMax = terrain->screenToWorld(terrain->width, terrain->height);
  viewCentre = terrain->screenToWorld(terrain->width / 2, terrain->height / 2);
  if (autoLevel) {
    const double z = zoom;
    // The two formulas meet at zoom 1 with level 20. Zoom 0.5 gives 59.8 / 0.99, cut to 60, and
    // zoom 5 gives 304 / 19 = 16, so a closer view has finer detail. From zoom 20 on the level is
    // 1, as setLevelOfDetail clamps anything lower.
    const int n = z < 1 ? static_cast<int>((100.0 - (z * 80.0 + 0.2)) / 0.99)
                        : static_cast<int>((400.0 - (z * 19.0 + 1.0)) / 19.0);
    setLevelOfDetail(n);
  }
  for (auto& f : files) f->project();
}

int ArcInfoMap::selectAt(const WCoord& at, float radius) {
  clearSelection();
  WCoord p(at);
  p.convertTo(WC_XYZ);
  selection.point = p;
  // With picking off the old selection is cleared and the point still recorded, but nothing is
  // selected.
  if (!picking) return 0;
  for (auto& f : files)
    if (!f->hidden) f->pick(p, radius, &selection);
  // Gives the number of shapes, not the hits that pick() counts.
  return static_cast<int>(selection.shapes.size());
}

const std::vector<ShapeSelection>& ArcInfoMap::selectAround(const WCoord& at, float radius) {
  selections.clear();
  WCoord p(at);
  p.convertTo(WC_XYZ);
  if (radius < 1) return selections;
  // The entry is added before the search, so a valid radius yields one entry even when no shape is
  // near. A radius below 1 yields an empty list.
  selections.push_back(ShapeSelection{p, {}});
  for (auto& f : files)
    if (!f->hidden) f->pick(p, radius, &selections.back());
  return selections;
}

const std::vector<ShapeSelection>& ArcInfoMap::selectAlong(const WCoord& from, const WCoord& to,
                                                           float step, int* count) {
  selections.clear();
  WCoord a(from), b(to);
  a.convertTo(WC_XYZ);
  b.convertTo(WC_XYZ);
  int n = 0;
  // A step below 1 gives no points, which also rules out a division by zero. The quotient is cut:
  // 100 m with step 30 gives 3 points, at 0, 30 and 60 m.
  if (step >= 1) n = static_cast<int>(planar(a, b) / step);
  if (count) *count = n;
  const double bearing = a.headingToXY(b.x, b.y);
  for (int g = 0; g < n; g++) {
    // Each point is measured from the start and not from the one before, so rounding does not add
    // up along the line.
    const WCoord p = g == 0 ? a : WCoord(a.offsetBy(bearing, 0, g * static_cast<double>(step)));
    selections.push_back(ShapeSelection{p, {}});
    for (auto& f : files)
      if (!f->hidden) f->pick(p, step, &selections.back());
  }
  return selections;
}

// Clears the marks and the pointer lists together. It must run before any shape is destroyed, or
// the selections would point to freed memory; the methods here that drop files or shapes call it
// first.
void ArcInfoMap::clearSelection() {
  for (auto& f : files) f->selectAll(0);
  selection.shapes.clear();
  selections.clear();
}

// Sets only the marks on the shapes; the selection list is not filled.
void ArcInfoMap::selectAll() {
  for (auto& f : files) f->selectAll(1);
}

// A shape stays whole as soon as one of its vertices lies in the rectangle. One that merely passes
// through without a vertex inside is removed, and so are null records. Attributes live in the
// shape and go with it.
void ArcInfoMap::crop(const WCoord& lo, const WCoord& hi) {
  clearSelection();
  for (auto& f : files) {
    auto inside = [&](const WCoord& c) { return c.isInRect(lo, hi); };
    f->shapes.erase(
        std::remove_if(f->shapes.begin(), f->shapes.end(),
                       [&](const std::unique_ptr<ArcInfoShape>& s) {
                         if (arcIsPoint(s->kind)) return !inside(s->point.position);
                         for (ArcInfoVertexList* l : listsOf(*s))
                           for (const ArcInfoVertex& v : l->vertices)
                             if (inside(v.position)) return false;
                         return true;
                       }),
        f->shapes.end());
  }
  updateBounds();
}

int ArcInfoMap::removeFile(int i) {
  if (i < 0 || i >= static_cast<int>(files.size())) return 0;
  clearSelection();
  files.erase(files.begin() + i);
  return 1;
}

// Removes the files marked when they were loaded during a live run and keeps those loaded
// otherwise.
void ArcInfoMap::dropRunFiles() {
  clearSelection();
  files.erase(std::remove_if(files.begin(), files.end(),
                             [](const std::unique_ptr<ArcInfoFile>& f) { return f->runFlag != 0; }),
              files.end());
}

void ArcInfoMap::markConcave() {
  for (auto& f : files)
    for (auto& s : f->shapes) {
      s->concave = 0;
      const std::vector<ArcInfoVertex>* l = arcIsPolygon(s->kind)          ? &s->list.vertices
                                            : s->kind == AIK_MultiPatch ? &s->strips.vertices
                                                                        : nullptr;
      if (!l || l->size() <= 2) continue;
      const size_t n = l->size();
      bool neg = false, pos = false;
      for (size_t i = 0; i < n; i++) {
        const WCoord& c = (*l)[i].position;
        // Adding n before subtracting keeps the unsigned index from running below zero: with n = 4
        // and i = 0 the two vertices before are 3 and 2.
        const WCoord& b = (*l)[(i + n - 1) % n].position;
        const WCoord& a = (*l)[(i + n - 2) % n].position;
        // The sign tells which way the outline turns at b. The square (0,0), (4,0), (4,4), (0,4)
        // gives 16 at each corner, so it is convex; a notch adds a turn the other way, and both
        // signs together mean concave. Straight runs give 0 and count for neither.
        const double cross = (c.y - b.y) * (b.x - a.x) - (b.y - a.y) * (c.x - b.x);
        if (cross < 0) neg = true;
        if (cross > 0) pos = true;
      }
      s->concave = neg && pos ? 1 : 0;
    }
}

// --- the layer's section of the map-area body -----------------------------------------------

void ArcInfoMap::writeSection(FILE* f) const {
  std::fprintf(f, "%d\n", originSet);
  origin.write(f);
  writeNames(f);
  std::fprintf(f, "%d\n", hidden);
  std::fprintf(f, "%d\t%d\t%d\n", levelOfDetail, autoLevel, picking);
}

// Values that a section of version v is too old to hold keep what the layer has now. The file is
// only named here and not loaded.
int ArcInfoMap::readSection(MapIn& in, int v) {
  if (v >= 607 && (!in.line("shapefile origin flag", 1, "%hd", &originSet) ||
                   !in.coord("shapefile origin", &origin)))
    return 0;
  std::string file;
  if (!readNames(in, &file)) return 0;
  setPath(file.c_str());
  if (v > 42 && !in.line("shapefile hidden", 1, "%d", &hidden)) return 0;
  if (v > 245 &&
      !in.line("shapefile detail", 3, "%d %hd %hd", &levelOfDetail, &autoLevel, &picking))
    return 0;
  // Brings a level read from the file into the range 1 to 100 and gives the files already loaded
  // their matching step.
  setLevelOfDetail(levelOfDetail);
  return 1;
}
