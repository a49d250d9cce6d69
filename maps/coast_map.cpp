// The coastline layer (see coast_map.h).
#include "maps/coast_map.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>

#include "core/colours.h"
#include "core/headings.h"
#include "core/paths.h"
#include "core/kernel_flavour.h"
#include "core/text_io.h"
#include "database/database.h"
#include "database/db_options.h"
#include "draw/opengl_lib.h"
#include "maps/layer_file.h"
#include "maps/map_text.h"
#include "maps/terrain_rep.h"
#include "core/whole_file.h"

namespace {

// A box stored as one line (files before version 102): min x, min y, max x, max y, type 2.
int readOldBox(MapIn& in, const char* what, WCoord* lo, WCoord* hi) {
  double a, b, c, d;
  // The numbers go to locals first, so a line that cannot be read leaves both corners as they
  // were.
  if (!in.line(what, 4, "%lf %lf %lf %lf", &a, &b, &c, &d)) return 0;
  *lo = WCoord(a, b, 0, WC_LLA);
  *hi = WCoord(c, d, 0, WC_LLA);
  return 1;
}

// A longitude of a file as the layer holds it. The save's conversion from flat metres takes
// off one turn at most, so a longitude up to a turn and a half out (an unwrapped polygon, 190
// for -170) is saved within -180 .. 180 the first time; one further out moved by another turn
// with every save. Such a one is taken back to -180 .. 180 by whole turns as it is read.
double heldLongitude(double lon) {
  // With 550 the nearest whole number of turns is two, which gives -170, while 190 and 540 pass
  // unchanged. Infinite and NaN values are returned as they came.
  return std::isfinite(lon) && std::fabs(lon) > 540.0 ? std::remainder(lon, 360.0) : lon;
}

// From version 102 each corner carries its own coordinate type, so the longitude is folded only
// for a corner that says it is in degrees; taking whole turns of 360 off flat metres would move
// the box.
int readBox(MapIn& in, int version, const char* what, WCoord* lo, WCoord* hi) {
  const int ok = version >= 102 ? in.coord(what, lo) && in.coord(what, hi)
                                : readOldBox(in, what, lo, hi);
  for (WCoord* c : {lo, hi})
    if (ok && c->ctype == WC_LLA) c->lon = heldLongitude(c->lon);
  return ok;
}

// Must run between glBegin(GL_LINES) and glEnd. Both ends are sent for each segment, so a shared
// point is sent twice.
void segment(const CoastPoint& a, const CoastPoint& b) {
  glVertex2f(a.screenX, a.screenY);
  glVertex2f(b.screenX, b.screenY);
}

}  // namespace

// --- polygons -------------------------------------------------------------------------------

int32_t coastDefaultColour() {
  if (kernelIsEngine()) return COAST_DEFAULT_COLOUR;
  const Database* db = currentDatabase();
  return db ? db->options.displayRecord.colour : COAST_DEFAULT_COLOUR;
}

// The colour found here is only a start value for a polygon that is loaded: read() sets another
// one for every file version.
CoastPolygon::CoastPolygon() { setColour(coastDefaultColour()); }

// colour is what write() saves and rgb is what draw() uses, so a change of colour has to go
// through here to keep the two in step.
void CoastPolygon::setColour(int32_t value) {
  colour = value;
  convToRGB(value, rgb[0], rgb[1], rgb[2]);
}

// The points are written in whatever coordinates they hold, but read() takes them as latitude and
// longitude. The polygon therefore has to be converted to degrees first, as saveStep() does.
void CoastPolygon::write(FILE* f, int step, int version) const {
  if (step < 1) step = 1;
  const int n = static_cast<int>(points.size());
  int count = n / step, stride = step;
  // Ten points with a step of 4 would leave two, so three are written with a stride of 3: points
  // 0, 3 and 9. Since n is above 2 here, the stride is at least 1.
  if (count < 3 && n > 2) {
    count = 3;
    stride = n / 3;
  } else if (n <= 2) {
    count = n;  // a polygon of one or two points keeps them
    stride = 1;
  }
  if (version >= 1) std::fprintf(f, "%d\t%d\t%d\n", lineWidth, colour, style3);
  std::fprintf(f, "%d\n", count);
  for (int i = 0; i < count; i++) {
    // The last slot takes the real end point instead of its multiple of the stride: 100 points
    // with a step of 7 give 14 lines, points 0, 7 and so on to 84, then 99 rather than 91. The
    // other indices stay below n because count times stride never exceeds n.
    const CoastPoint& p = points[i + 1 == count ? n - 1 : i * stride];
    std::fprintf(f, "%f\t%f\n", p.x, p.y);
  }
  boundsMin.write(f);
  boundsMax.write(f);
}

// A failure part way leaves the polygon half filled, so the caller has to throw it away;
// CoastMap::load() does this by reading into a separate list.
int CoastPolygon::read(MapIn& in, int version) {
  coordType = WC_LLA;
  points.clear();
  if (version >= 1) {
    int width = 1, value = 0, third = 0;
    if (!in.line("coast polygon style", 3, "%d %d %d", &width, &value, &third)) return 0;
    lineWidth = width;
    style3 = third;
    setColour(value);
  } else {
    lineWidth = 1;
    // Version 0 stores no style, and the constructor may have taken the database's colour, so the
    // grey is set explicitly.
    setColour(COAST_DEFAULT_COLOUR);
  }
  int n = 0;
  // The count is checked before the resize, so that a damaged number cannot ask for a huge block
  // of memory.
  if (!in.line("coast point count", 1, "%d", &n) || !layerCountFits(in, "coast point count", n))
    return 0;
  points.resize(n);
  for (CoastPoint& p : points) {
    if (!in.line("coast point", 2, "%lf %lf", &p.x, &p.y)) return 0;
    p.y = heldLongitude(p.y);
  }
  return readBox(in, version, "coast polygon box", &boundsMin, &boundsMax);
}

// Without a terrain the screen positions keep their last values, which are zero for new points.
void CoastPolygon::project() {
  if (!terrain) return;
  for (CoastPoint& p : points) {
    const Coord3D s = terrain->toScreen(p.x, p.y, 0);
    p.screenX = s.x;
    p.screenY = s.y;
  }
}

// The box corners must already be in the polygon's coordinate type; CoastMap::crop() converts them
// first.
void CoastPolygon::crop(const WCoord& lo, const WCoord& hi) {
  std::vector<CoastPoint> kept;
  for (const CoastPoint& p : points)
    if (WCoord(p.x, p.y, 0, coordType).isInRect(lo, hi)) kept.push_back(p);
  points.swap(kept);
  // The jump test below measures in pixels, so the positions have to match the present terrain
  // before it runs.
  project();
  if (terrain) {
    // Jumps across the map (such as at the antimeridian) are cut.
    const double limit = terrain->extentX * terrain->scale * terrain->pixelsPerMetre / 2.0;
    size_t j = 0;
    // After a removal j stays, so the next point is measured from the same kept point. With a
    // limit of 500 and screen x of 0, 900 and 100, the 900 goes and 100 is then compared with 0
    // and stays.
    while (j + 1 < points.size()) {
      const double dx = points[j + 1].screenX - points[j].screenX;
      const double dy = points[j + 1].screenY - points[j].screenY;
      if (std::sqrt(dx * dx + dy * dy) > limit)
        points.erase(points.begin() + static_cast<long>(j) + 1);
      else
        j++;
    }
  }
  // An emptied polygon keeps its old box; the layer's crop drops such a polygon from its list.
  if (points.empty()) return;
  double x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (const CoastPoint& p : points) {
    x0 = std::fmin(x0, p.x);
    x1 = std::fmax(x1, p.x);
    y0 = std::fmin(y0, p.y);
    y1 = std::fmax(y1, p.y);
  }
  boundsMin = WCoord(x0, y0, 0, WC_XYZ);
  boundsMax = WCoord(x1, y1, 0, WC_XYZ);
}

// A point exactly on the edge counts as inside.
int CoastPolygon::isOutside(double x, double y) const {
  return x < boundsMin.x || x > boundsMax.x || y < boundsMin.y || y > boundsMax.y;
}

// The box rejects most clicks in map coordinates before the segments are measured in pixels. The
// segments use the stored screen positions, so project() must have run since the view last
// changed.
int CoastPolygon::pick(float sx, float sy) const {
  if (!terrain || points.size() < 2) return 0;
  WCoord w = terrain->screenToWorldF(sx, sy);
  if (coordType == WC_LLA) w.convertToLLA();
  if (isOutside(w.x, w.y)) return 0;
  for (size_t i = 0; i + 1 < points.size(); i++) {
    const CoastPoint& a = points[i];
    const CoastPoint& b = points[i + 1];
    if (distPointSegment(sx, sy, a.screenX, a.screenY, b.screenX, b.screenY) < COAST_PICK_PIXELS)
      return 1;
  }
  return 0;
}

void CoastPolygon::convertTo(int type) {
  // Returning early makes repeated conversions free and keeps the points from collecting rounding
  // errors.
  if (coordType == type) return;
  for (CoastPoint& p : points) {
    WCoord c(p.x, p.y, 0, coordType);
    c.convertTo(type);
    p.x = c.x;
    p.y = c.y;
  }
  boundsMin.convertTo(type);
  boundsMax.convertTo(type);
  coordType = type;
}

// The copy keeps the layer and terrain pointers of the original and is not added to any list.
CoastPolygon CoastPolygon::duplicate() const {
  CoastPolygon copy = *this;
  copy.number = number + 1;
  copy.selected = 0;
  return copy;
}

// Ten points with a step of 4 give the segments 0-4 and 4-8, then the closing piece 8-9. When the
// step is larger than the polygon the loop does not run, end stays 0 and one segment joins the
// first and last points.
void CoastPolygon::draw(int step) const {
  if (step < 1) step = 1;
  const int n = static_cast<int>(points.size());
  glLineWidth(static_cast<float>(lineWidth));
  glColor3f(rgb[0], rgb[1], rgb[2]);
  glBegin(GL_LINES);
  int end = 0;
  for (int i = 0; i + step < n; i += step) {
    segment(points[i], points[i + step]);
    end = i + step;
  }
  if (step > 1 && end < n - 1) segment(points[end], points[n - 1]);
  glEnd();
}

// --- the layer ------------------------------------------------------------------------------

CoastMap::CoastMap() : MapLayer(MLK_Coast, "coast", "Coast", "coastline") {}

// Going through the assignment makes adopt() run, without which the copied polygons would still
// point to the other layer.
CoastMap::CoastMap(const CoastMap& other) : MapLayer(other) { *this = other; }

CoastMap& CoastMap::operator=(const CoastMap& other) {
  if (&other == this) return *this;
  MapLayer::operator=(other);
  polygons = other.polygons;
  boundsMin = other.boundsMin;
  boundsMax = other.boundsMax;
  coordType = other.coordType;
  step = other.step;
  autoStep = other.autoStep;
  picking = other.picking;
  adopt();
  return *this;
}

void CoastMap::adopt() {
  for (CoastPolygon& p : polygons) p.layer = this;
}

// The box, step and flags stay as they are; contentBounds() reports nothing while the list is
// empty, so the old box is not handed out.
void CoastMap::reset() {
  polygons.clear();
  path.clear();
}

// The returned pointer is good only until the list grows or is replaced, because the polygons are
// stored by value in a vector.
CoastPolygon* CoastMap::addPolygon() {
  polygons.emplace_back();
  CoastPolygon& p = polygons.back();
  p.number = static_cast<int32_t>(polygons.size());
  p.terrain = terrain;
  adopt();
  return &polygons.back();
}

// Everything is read into a separate list and swapped in at the end, which is what leaves the
// layer unchanged after a failure.
int CoastMap::load(const char* file) {
  if (!file || !*file) return 0;
  FILE* f = nullptr;
  for (const std::string& t : layerFileTries(file, folder)) {
    if ((f = fileOpen(t.c_str(), "r"))) break;
  }
  if (!f) {
    layerLog("coastline file: cannot open %s\n", file);
    return 0;
  }
  MapIn in(f, "coastline file");
  std::vector<CoastPolygon> read;
  WCoord lo, hi;
  int first = 0, version = 0, count = 0;
  int ok = in.line("coast header", 1, "%d", &first);
  // A first line of -1 announces a version and then the count. Any other number is itself the
  // count of a version-0 file, so "3" means three polygons without style lines.
  if (ok && first == -1)
    ok = in.line("coast version", 1, "%d", &version) && in.line("coast count", 1, "%d", &count);
  else
    count = first;
  ok = ok && layerCountFits(in, "coast polygon count", count);
  for (int i = 0; ok && i < count; i++) {
    read.emplace_back();
    read.back().number = i + 1;
    ok = read.back().read(in, version);
  }
  ok = ok && readBox(in, version, "coast layer box", &lo, &hi);
  std::fclose(f);
  if (!ok) {
    layerLog("coastline file %s not taken; the layer is unchanged\n", file);
    return 0;
  }
  path = mapCut(file, 256);
  polygons.swap(read);
  adopt();
  boundsMin = lo;
  boundsMax = hi;
  coordType = WC_LLA;
  // The polygons just read have no terrain yet, so the one the layer already had is handed to
  // them.
  bindTerrain(terrain);
  step = 1;
  // The points have to become flat before the final project(), whose positions replace those
  // bindTerrain() made from degrees. With autoStep on, that call also turns the step of 1 into 20.
  updateBounds();
  project(1.0f);
  return 1;
}

int CoastMap::saveStep(const char* file, int saveEvery) {
  if (!file || !*file) return 0;
  std::string name = file;
  if (name.find(".cst") == std::string::npos) name += ".cst";
  FILE* f = wholeFileCreate(name.c_str());
  if (!f) {
    layerLog("coastline file: cannot create %s\n", name.c_str());
    return 0;
  }
  // The path names the file written, so that the layer can be loaded from it again.
  path = mapCut(name, 256);
  // The layer itself is converted rather than a copy, so it must be brought back to flat before
  // returning, also when writing failed.
  toLLA();
  std::fprintf(f, "-1\n%d\n", COAST_VERSION);
  std::fprintf(f, "%d\n", static_cast<int>(polygons.size()));
  for (const CoastPolygon& p : polygons) p.write(f, saveEvery, COAST_VERSION);
  boundsMin.write(f);
  boundsMax.write(f);
  toFlat();
  const bool ok = std::ferror(f) == 0;
  return wholeFileFinish(f, ok);
}

int CoastMap::contentBounds(WCoord* lo, WCoord* hi) const {
  if (polygons.empty()) return 0;
  *lo = boundsMin;
  *hi = boundsMax;
  return 1;
}

// A null area unbinds the layer, and the projection then does nothing. The 20 equals what
// stepForZoom() gives at zoom 1.
void CoastMap::bindTerrain(TerrainRep* area) {
  terrain = area;
  for (CoastPolygon& p : polygons) p.terrain = area;
  if (autoStep) step = 20;
  for (CoastPolygon& p : polygons) p.project();
}

// A zoom of 0.5 gives 55, 1 gives 20 and 2 gives 10. The clamp keeps the step at 1 for strong
// zooms, where the formula falls to zero or below.
int CoastMap::stepForZoom(float zoom) {
  const double z = zoom;
  int s = z < 1.0 ? static_cast<int>((100.0 - (z * 90.0 + 0.1)) / 0.99)
                  : static_cast<int>((60.0 - (z * 19.0 + 1.0)) * 0.5);
  return s < 1 ? 1 : s > 100 ? 100 : s;
}

void CoastMap::project(float zoom, int mode) {
  (void)mode;
  if (autoStep) step = stepForZoom(zoom);
  for (CoastPolygon& p : polygons) p.project();
}

void CoastMap::resetStep() {
  step = 1;
  updateBounds();
  project(1.0f);
}

// The conversion comes before the empty check, so even a layer without polygons ends up flat. Such
// a layer keeps its former box.
void CoastMap::updateBounds() {
  toFlat();
  if (polygons.empty()) return;
  boundsMin = polygons[0].boundsMin;
  boundsMax = polygons[0].boundsMax;
  int n = 1;
  for (CoastPolygon& p : polygons) {
    p.number = n++;
    boundsMin.x = std::fmin(boundsMin.x, p.boundsMin.x);
    boundsMin.y = std::fmin(boundsMin.y, p.boundsMin.y);
    boundsMax.x = std::fmax(boundsMax.x, p.boundsMax.x);
    boundsMax.y = std::fmax(boundsMax.y, p.boundsMax.y);
  }
  coordType = boundsMin.ctype;
}

void CoastMap::toLLA() {
  for (CoastPolygon& p : polygons) p.convertTo(WC_LLA);
  boundsMin.convertTo(WC_LLA);
  boundsMax.convertTo(WC_LLA);
  coordType = WC_LLA;
}

void CoastMap::toFlat() {
  for (CoastPolygon& p : polygons) p.convertTo(WC_XYZ);
  boundsMin.convertTo(WC_XYZ);
  boundsMax.convertTo(WC_XYZ);
  coordType = WC_XYZ;
}

// The corners are taken by value because they are converted to the layer's coordinates here. The
// last call renumbers the polygons that are left.
void CoastMap::crop(WCoord lo, WCoord hi) {
  lo.convertTo(coordType);
  hi.convertTo(coordType);
  std::vector<CoastPolygon> kept;
  for (CoastPolygon& p : polygons) {
    p.crop(lo, hi);
    if (!p.points.empty()) kept.push_back(p);
  }
  polygons.swap(kept);
  adopt();
  updateBounds();
}

// With picking off the selection stays; with it on, a miss clears it. Where polygons overlap, the
// one earlier in the list wins.
int CoastMap::pick(float sx, float sy) {
  if (!picking) return 0;
  clearSelection();
  for (CoastPolygon& p : polygons) {
    if (p.hidden || !p.pick(sx, sy)) continue;
    p.selected = 1;
    return 1;
  }
  return 0;
}

void CoastMap::clearSelection() {
  for (CoastPolygon& p : polygons) p.selected = 0;
}

// The longitude is y in latitude/longitude and x in flat coordinates (where a full turn is
// twice the flat x of longitude 180).
void CoastMap::unwrap() {
  for (CoastPolygon& p : polygons) {
    const bool lla = p.coordType == WC_LLA;
    const double turn = lla ? 360.0 : WC_MAP_CIRCUMFERENCE;
    bool west = false;
    // One point west of zero moves the whole polygon, which keeps its shape: longitudes -20 and 10
    // become 340 and 370. A polygon with no negative longitude is left alone.
    for (const CoastPoint& q : p.points) west = west || (lla ? q.y : q.x) < 0;
    if (!west) continue;
    for (CoastPoint& q : p.points) (lla ? q.y : q.x) += turn;
  }
}

void CoastMap::draw() const {
  for (const CoastPolygon& p : polygons)
    if (!p.hidden) p.draw(step);
}

// The other layer must be a CoastMap, since the cast is not checked.
void CoastMap::copySettingsTo(MapLayer* other) const {
  CoastMap* o = static_cast<CoastMap*>(other);
  o->step = step;
  o->bindTerrain(nullptr);
}

// --- the layer's section of the map-area body -----------------------------------------------

void CoastMap::writeSection(FILE* f) const {
  writeNames(f);
  std::fprintf(f, "%d\t%d\t%d\t%d\n", hidden, step, autoStep, picking);
}

int CoastMap::readSection(MapIn& in, int v) {
  std::string file;
  if (!readNames(in, &file)) return 0;
  setPath(file.c_str());
  // Up to version 42 only the names are stored, up to 202 also hidden, up to 246 also the step and
  // autoStep, and after that picking too. Values a version lacks keep what the layer held.
  if (v <= 42) return 1;
  if (v <= 202) return in.line("coastline flags", 1, "%d", &hidden);
  if (v <= 246) return in.line("coastline flags", 3, "%d %d %d", &hidden, &step, &autoStep);
  return in.line("coastline flags", 4, "%d %d %d %d", &hidden, &step, &autoStep, &picking);
}

int coastDraw(OpenGlLib* context, void* subject, int code) {
  (void)context;
  const CoastMap* layer = static_cast<const CoastMap*>(subject);
  if (code != 0 || !layer || layer->hidden) return 0;
  // The line width and current colour are saved because every polygon drawn sets its own.
  glPushAttrib(GL_LINE_BIT | GL_CURRENT_BIT);
  layer->draw();
  glPopAttrib();
  return layer->polygons.empty() ? 0 : 1;
}
