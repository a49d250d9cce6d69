// The map area: construction, binding, copies, transform and geometry (see terrain_rep.h).
#include "maps/terrain_rep.h"

#include <cmath>

#include "core/random.h"
#include "database/database.h"
#include "database/db_options.h"
#include "database/entity.h"
#include "database/scenario.h"
#include "draw/opengl_lib.h"
#include "maps/earth_map.h"

namespace {

constexpr double kDegToRad = 0.017453292519943295;
constexpr double kWrap = 40075016.0;  // one circumference added to negative x

}  // namespace

DbOptions* mapOptions() { return currentOptions(); }
// Null options give 0, the same as flat mode. Callers that treat a missing options object as
// geodetic therefore test for null separately, as boundsFromExtent and updateRange do.
int optGeodetic(const DbOptions* o) { return o && o->worldCoordType != WC_XYZ; }

// --- construction and binding ---------------------------------------------------------------

TerrainRep::TerrainRep() {
  picture.clear();
  webMap.clear();
  // With the default extents of 100 m the bounds lie 50 m to each side of the origin, so they are
  // set before any data is loaded.
  boundsFromExtent();
  takeProjectionSettings();
  updateCentre();
  // The drawing pointer is still null here, so this call only sets the layers' back-pointers and
  // returns before any context is bound.
  bindLayers(drawing);
}

TerrainRep::~TerrainRep() { clearLayers(); }

// The table follows the order in which the layers are embedded. An index outside 0 to LAYER_COUNT
// - 1 gives null; the loops in this class stay inside that range and use the result unchecked.
MapLayer* TerrainRep::layer(int i) {
  MapLayer* all[LAYER_COUNT] = {&elevation, &coast, &picture, &svg, &arcInfo,
                                &openFlt, &navChart, &wireFrame, &webMap};
  return i >= 0 && i < LAYER_COUNT ? all[i] : nullptr;
}

// The cast lets both overloads share one table. The non-const version only takes addresses, so a
// const map area is not modified by the lookup itself.
const MapLayer* TerrainRep::layer(int i) const { return const_cast<TerrainRep*>(this)->layer(i); }

MapLayer* TerrainRep::layerOfKind(int kind) {
  // The request kind is an alias for the elevation layer, so it is resolved before the scan over
  // the layers' own kind codes. An unknown kind gives null.
  if (kind == MLK_ElevationRequest) return &elevation;
  for (int i = 0; i < LAYER_COUNT; i++)
    if (layer(i)->kindCode == kind) return layer(i);
  return nullptr;
}

void TerrainRep::bindLayers(OpenGlLib* context) {
  // Back-pointers are set even without a context. A null context leaves the previous drawing
  // pointer and the layers' option pointers as they were; it does not unbind them.
  for (int i = 0; i < LAYER_COUNT; i++) layer(i)->terrain = this;
  if (!context) return;
  drawing = context;
  // The first context to arrive supplies the current options if there are none yet. The projection
  // settings are then taken again, because setReferencePosition returns without effect while no
  // options exist.
  if (!mapOptions() && context->dbOptions) {
    setCurrentOptions(static_cast<DbOptions*>(context->dbOptions));
    takeProjectionSettings();
  }
  for (int i = 0; i < LAYER_COUNT; i++) layer(i)->options = context;
}

void TerrainRep::takeProjectionSettings() { setReferencePosition(origin); }

void TerrainRep::setReferencePosition(const WCoord& c) {
  DbOptions* o = mapOptions();
  if (!o) return;
  wrapLongitude = o->mapAreaOption;
  // The geographic copy of the origin is refreshed only when one of these two options needs it.
  // updateLatFactor reads originLla, so the conversion has to come first.
  if (o->keepGeoCentre || o->latitudeScaling) {
    originLla = c;
    originLla.convertToLLA();
    updateLatFactor();
  }
}

// Copies the view and the plain fields but no layer. assignFrom and takeFrom each add the layers
// in their own way and then rebind them. A field added to the class has to be added here to be
// carried by either.
void TerrainRep::copyFieldsFrom(const TerrainRep& o) {
  static_cast<GfxArea&>(*this) = static_cast<const GfxArea&>(o);
  range = o.range;
  origin = o.origin;
  threeD = o.threeD;
  scale = o.scale;
  altScale = o.altScale;
  typeCode = o.typeCode;
  option1 = o.option1;
  wrapLongitude = o.wrapLongitude;
  earthCurvature = o.earthCurvature;
  refRange = o.refRange;
  latFactor = o.latFactor;
  pixelsPerMetre = o.pixelsPerMetre;
  losStep = o.losStep;
  extentX = o.extentX;
  extentY = o.extentY;
  originLla = o.originLla;
  minBound = o.minBound;
  maxBound = o.maxBound;
  scenario = o.scenario;
  database = o.database;
  drawing = o.drawing;
}

TerrainRep* TerrainRep::clone() const {
  TerrainRep* c = new TerrainRep;
  // The view comes along (window size, zoom, pan), so the copy shows what this one shows.
  static_cast<GfxArea&>(*c) = static_cast<const GfxArea&>(*this);
  c->range = range;
  c->origin = origin;
  c->minBound = minBound;
  c->maxBound = maxBound;
  c->scale = scale;
  c->altScale = altScale;
  c->typeCode = typeCode;
  c->refRange = refRange;
  c->latFactor = latFactor;
  c->pixelsPerMetre = pixelsPerMetre;
  c->losStep = losStep;
  c->scenario = scenario;
  c->database = database;
  c->drawing = drawing;
  c->threeD = threeD;
  // The layers are copied with what they hold, not loaded again from their paths: a layer
  // filled without a file (or whose file changed since) keeps its content in the copy.
  c->elevation = elevation;
  c->coast = coast;
  c->picture = picture;
  c->svg = svg;
  c->arcInfo = arcInfo;
  c->openFlt = openFlt;
  c->navChart = navChart;
  c->wireFrame = wireFrame;
  c->webMap = webMap;
  // Binding comes after the layer assignments, so that each layer's terrain pointer names the copy
  // whatever the assignment left in it. Projection follows because it needs bound layers.
  c->bindLayers(drawing);
  for (int i = 0; i < LAYER_COUNT; i++) c->layer(i)->project(1.0f, VIEW_CHANGED);
  return c;
}

void TerrainRep::assignFrom(const TerrainRep& other) {
  // Assigning a map area to itself would copy each layer onto itself, so it ends here.
  if (&other == this) return;
  copyFieldsFrom(other);
  // Layers go through their own copyTo here, where takeFrom uses plain assignment. In both cases
  // bindLayers must run afterwards to point the layers at this object.
  for (int i = 0; i < LAYER_COUNT; i++) other.layer(i)->copyTo(layer(i));
  bindLayers(drawing);
}

void TerrainRep::takeFrom(const TerrainRep& other) {
  if (&other == this) return;
  copyFieldsFrom(other);
  elevation = other.elevation;
  coast = other.coast;
  picture = other.picture;
  svg = other.svg;
  arcInfo = other.arcInfo;
  openFlt = other.openFlt;
  navChart = other.navChart;
  wireFrame = other.wireFrame;
  webMap = other.webMap;
  // Without this the layers could still refer to the source map area, which may be a scratch
  // object about to disappear.
  bindLayers(drawing);
}

// --- transform ------------------------------------------------------------------------------

namespace {

struct ViewTerms {
  float k, cx, cy;
};

// Gathers the terms shared by the transforms: k is screen pixels per metre at the current zoom, cx
// and cy the pixel where the origin lands. A scale of 2 with 0.5 pixels per metre gives k = 1.
// toScreen, toScreenX, toScreenY and screenToWorld must all keep using these terms to agree with
// each other.
ViewTerms viewTerms(const TerrainRep& t) {
  ViewTerms v;
  v.k = t.scale * t.pixelsPerMetre;
  v.cx = t.centreX + t.panX + t.shiftX;
  v.cy = t.centreY + t.panY + t.shiftY;
  return v;
}

}  // namespace

// Negative x moves one circumference east while the map wraps, with a bound drawing context
// whose view mode is not the free camera.
static double wrapped(const TerrainRep& t, double x) {
  // An x of -1000000 becomes 39075016. Without a drawing context the value passes through
  // unchanged.
  if (t.wrapLongitude && x < 0 && t.drawing && t.drawing->viewMode != VIEW_FREE) x += kWrap;
  return x;
}

Coord3D TerrainRep::toScreen(double x, double y, double alt) const {
  const ViewTerms v = viewTerms(*this);
  Coord3D s;
  // The origin is subtracted in double and only the difference is narrowed to float, which keeps
  // precision for coordinates of millions of metres. With origin.x 5000000, x 5000100, k 0.5 and
  // cx 400 the result is 450.
  s.x = static_cast<float>(wrapped(*this, x) - origin.x) * v.k + v.cx;
  // The latitude factor stretches y only; x and altitude are left out of it, and altitude has its
  // own altScale.
  s.y = static_cast<float>(y - origin.y) * v.k * latFactor + v.cy;
  s.z = v.k * static_cast<float>(alt) * altScale;
  return s;
}

float TerrainRep::toScreenX(double x) const {
  const ViewTerms v = viewTerms(*this);
  return static_cast<float>(wrapped(*this, x) - origin.x) * v.k + v.cx;
}

float TerrainRep::toScreenY(double y) const {
  const ViewTerms v = viewTerms(*this);
  return static_cast<float>(y - origin.y) * v.k * latFactor + v.cy;
}

Coord2D TerrainRep::toScreen2D(const Coord2D& p) const {
  return Coord2D{toScreenX(p.x), toScreenY(p.y)};
}

WCoord TerrainRep::screenToWorld(int px, int py) const {
  const ViewTerms v = viewTerms(*this);
  // Inverse of toScreenX: pixel 450 with cx 400 and 0.5 pixels per metre lies 100 m east of the
  // origin. The divisors must not be zero, which the lower limit in setScale ensures for scale.
  const float fx = (static_cast<float>(px) - v.cx) / (pixelsPerMetre * scale);
  const float fy = (static_cast<float>(py) - v.cy) / (pixelsPerMetre * scale * latFactor);
  WCoord w(origin.x + fx, origin.y + fy, 0.0, WC_XYZ);
  w.zone = 24;
  w.letter = 'N';
  return w;
}

WCoord TerrainRep::screenToWorldF(float px, float py) const {
  return screenToWorld(static_cast<int>(px), static_cast<int>(py));
}

int TerrainRep::isOnScreen(float x, float y) const {
  // Casting truncates toward zero, so a position at -0.9 pixels counts as pixel 0 and is on
  // screen. The right and top edges are included too.
  const int sx = static_cast<int>(toScreenX(x));
  const int sy = static_cast<int>(toScreenY(y));
  return sx >= 0 && sx <= width && sy >= 0 && sy <= height;
}

void TerrainRep::boundsToScreen(Coord2D* lo, Coord2D* hi) const {
  *lo = toScreen2D(Coord2D{static_cast<float>(minBound.x), static_cast<float>(minBound.y)});
  *hi = toScreen2D(Coord2D{static_cast<float>(maxBound.x), static_cast<float>(maxBound.y)});
}

void TerrainRep::boundsToScreen3D(Coord3D* lo, Coord3D* hi) const {
  // Both corners get the altitude of the origin, scaled as in toScreen, so the box is a flat
  // rectangle at that height.
  const float z = scale * pixelsPerMetre * static_cast<float>(origin.z) * altScale;
  Coord2D a, b;
  boundsToScreen(&a, &b);
  *lo = Coord3D{a.x, a.y, z};
  *hi = Coord3D{b.x, b.y, z};
}

Coord3D TerrainRep::screenCentre() const {
  return Coord3D{width * 0.5f, height * 0.5f, 0.0f};
}

float TerrainRep::pixelsPerMetreAt(const WCoord& position) const {
  const float k = scale * pixelsPerMetre;
  const DbOptions* o = mapOptions();
  // Only options that say flat mode return the plain factor; with no options the position is
  // treated as geodetic.
  if (o && !optGeodetic(o)) return k;
  WCoord p(position);
  p.convertToLLA();
  // A flat map metre covers less ground away from the equator, so a ground metre takes more
  // pixels: at latitude 60 the cosine is 0.5 and the factor doubles.
  return static_cast<float>(k / std::cos(p.lat * kDegToRad));
}

float TerrainRep::pixelsPerMetreAtScreen(float sx, float sy) const {
  return pixelsPerMetreAt(screenToWorldF(sx, sy));
}

namespace {

// The placement offset of the database's globe picture; null without one.
const WCoord* globeOffset(const Database* db) {
  return db && db->globe ? &db->globe->offset : nullptr;
}

}  // namespace

void TerrainRep::toEcefKm(const WCoord& position, double out[3], int withOffset) const {
  WCoord p(position);
  // The offset is added before the conversion to earth-centred coordinates. If the flag is 0, or
  // there is no database or globe, the pointer is null and the position is converted unmoved.
  if (const WCoord* off = withOffset ? globeOffset(database) : nullptr) {
    // The offset as it is for a latitude/longitude position, else in flat metres.
    WCoord o(*off);
    if (p.ctype != WC_LLA) o.convertTo(WC_XYZ);
    p.x += o.x;
    p.y += o.y;
    p.z += o.z;
  }
  p.convertTo(WC_ECEF);
  out[0] = p.x / 1000.0;
  out[1] = p.y / 1000.0;
  out[2] = p.z / 1000.0;
}

WCoord TerrainRep::fromEcefKm(const double v[3], int withOffset) const {
  WCoord p(v[0] * 1000.0, v[1] * 1000.0, v[2] * 1000.0, WC_ECEF);
  p.convertTo(WC_XYZ);
  // The offset is removed after the conversion to flat metres, in the reverse order of toEcefKm,
  // and the result is always a flat position.
  if (const WCoord* off = withOffset ? globeOffset(database) : nullptr) {
    WCoord o(*off);
    o.convertTo(WC_XYZ);
    p.x -= o.x;
    p.y -= o.y;
    p.z -= o.z;
  }
  return p;
}

float TerrainRep::getScale() const {
  // Outside the 2D view the context's own factor is reported, which can differ from scale when
  // setScale was called without a context.
  if (drawing && drawing->viewMode != VIEW_2D) return drawing->scaleFactor;
  return scale;
}

void TerrainRep::setScale(float v, OpenGlLib* context) {
  // The lower limit also catches zero and negative values, which would break the divisions in
  // screenToWorld and the scroll methods. Calling addScale(-1) at scale 0.5 ends at 0.01.
  scale = v < 0.01f ? 0.01f : v;
  if (context) context->scaleFactor = scale;
}

void TerrainRep::addScale(float dv, OpenGlLib* context) { setScale(scale + dv, context); }

int TerrainRep::setSize(int w, int h) {
  GfxArea::setSize(w, h);
  // Has to follow the base class call, since the zoom is derived from maxSide.
  refreshZoom();
  return maxSide;
}

void TerrainRep::refreshZoom() {
  // A longest side of 800 pixels over a reference range of 1600 m gives 0.5 pixels per metre. A
  // range of 0, the initial value, keeps the current factor and avoids a division by zero.
  if (refRange != 0.0f) pixelsPerMetre = static_cast<float>(maxSide) / refRange;
}

void TerrainRep::scrollY(float v) {
  const float a = scale;
  const float lo = (static_cast<float>(minBound.y) - static_cast<float>(origin.y)) / a;
  const float hi = (static_cast<float>(maxBound.y) - static_cast<float>(origin.y)) / a;
  // The expression runs linearly from lo at v = -100 through the midpoint at 0 to hi at 100. With
  // bounds 1000 m either side of the origin, v = 50 and 0.5 pixels per metre, panY is 250. The
  // scale divided out above is multiplied back here, so the pan does not depend on it.
  panY = ((hi - lo) * v + 100.0f * hi + 100.0f * lo) / 200.0f * (pixelsPerMetre * a);
}

void TerrainRep::scrollX(float v) {
  const float a = scale;
  const float lo = (static_cast<float>(minBound.x) - static_cast<float>(origin.x)) / a;
  const float hi = (static_cast<float>(maxBound.x) - static_cast<float>(origin.x)) / a;
  // Same interpolation as scrollY but negated: moving the bar right shifts the map left, so the
  // example there gives -250.
  panX = -(((hi - lo) * v + 100.0f * hi + 100.0f * lo) / 200.0f * (pixelsPerMetre * a));
}

float TerrainRep::zoomFactorForRect(int x1, int y1, int x2, int y2) const {
  const float wx1 = static_cast<float>(screenToWorld(x1, y1).x);
  const float wx2 = static_cast<float>(screenToWorld(x2, y2).x);
  const float wy1 = static_cast<float>(screenToWorld(x1, y1).y);
  const float wy2 = static_cast<float>(screenToWorld(x2, y2).y);
  // The tiny term keeps the divisor from being zero when both corners fall on the same x. For an
  // extent of 1000 by 1000 m and a rectangle of 500 by 250 m the ratios are 2 and 4, and 4 is
  // returned.
  const float fx = extentX / std::fabs(wx1 - wx2 + 1e-7f);
  const float fy = extentY / std::fabs(wy1 - wy2 + 1e-7f);
  return fx > fy ? fx : fy;
}

// --- geometry -------------------------------------------------------------------------------

void TerrainRep::setOrigin(const WCoord& c) {
  WCoord p(c);
  // A latitude/longitude position is made flat first, because only the three numbers are copied
  // and origin keeps its own coordinate type.
  if (p.ctype == WC_LLA) p.convertToXYZ();
  origin.x = p.x;
  origin.y = p.y;
  origin.z = p.z;
  // The extents stay, so the bounds move with the origin. The reference latitude is taken
  // afterwards from the new origin.
  boundsFromExtent();
  takeProjectionSettings();
}

void TerrainRep::setExtent(float w, float h) {
  extentX = w;
  extentY = h;
  // Only the bounds follow a new extent here; refRange and the zoom derived from it are left to
  // updateRange.
  boundsFromExtent();
}

void TerrainRep::boundsFromExtent() {
  const float hx = extentX * 0.5f, hy = extentY * 0.5f;
  const DbOptions* o = mapOptions();
  // In geodetic mode, or with no options, the corners are found by moving half an extent over the
  // globe; in flat mode by plain addition.
  if (!o || optGeodetic(o)) {
    maxBound = origin.translatedLLA(hx, hy);
    minBound = origin.translatedLLA(-hx, -hy);
  } else {
    maxBound = WCoord(origin.x + hx, origin.y + hy, origin.z, origin.ctype);
    minBound = WCoord(origin.x - hx, origin.y - hy, origin.z, origin.ctype);
  }
  // Bounds end up flat in both cases, so the transforms can use them without converting.
  minBound.convertTo(WC_XYZ);
  maxBound.convertTo(WC_XYZ);
}

void TerrainRep::setBounds(WCoord lo, WCoord hi) {
  // Each axis is ordered separately, so any two opposite corners will do. The parameters are
  // copies, and the caller's points stay as given.
  if (lo.y > hi.y) std::swap(lo.y, hi.y);
  if (lo.x > hi.x) std::swap(lo.x, hi.x);
  if (lo.ctype == WC_LLA && hi.ctype == WC_LLA) {
    // For two geographic corners the centre is interpolated on the globe and then flattened; other
    // types use the plain mean of the coordinates.
    origin = lo.interpolateGeo(hi, 0.5);
    origin.convertTo(WC_XYZ);
    minBound = lo;
    maxBound = hi;
    minBound.convertTo(WC_XYZ);
    maxBound.convertTo(WC_XYZ);
  } else {
    minBound = lo;
    maxBound = hi;
    origin.x = (lo.x + hi.x) / 2.0;
    origin.y = (lo.y + hi.y) / 2.0;
    origin.z = (lo.z + hi.z) / 2.0;
  }
  updateRange();
}

void TerrainRep::updateRange() {
  double w, h;
  const DbOptions* o = mapOptions();
  if (!o || optGeodetic(o)) {
    WCoord sw = minBound, ne = maxBound;
    WCoord se(maxBound.x, minBound.y, minBound.z, minBound.ctype);
    WCoord nw(minBound.x, maxBound.y, minBound.z, minBound.ctype);
    // The south and north edges of a geographic box differ in length, so the width is their
    // average. The height is measured along the west edge.
    w = (sw.distanceTo(se) + nw.distanceTo(ne)) / 2.0;
    h = sw.distanceTo(nw);
  } else if (minBound.ctype == WC_XYZ) {
    w = std::fabs(maxBound.x - minBound.x);
    h = std::fabs(maxBound.y - minBound.y);
  } else {
    WCoord sw(minBound.x, minBound.y, 0, WC_LLA);
    w = sw.distanceTo(WCoord(maxBound.x, minBound.y, 0, WC_LLA));
    h = sw.distanceTo(WCoord(minBound.x, maxBound.y, 0, WC_LLA));
  }
  extentX = static_cast<float>(w);
  extentY = static_cast<float>(h);
  // The margin of 10 percent keeps the longer extent inside the window. A box of 1000 by 600 m
  // gives a reference range of 1100 m and a line-of-sight step of 11 m; refreshZoom then has to
  // run to apply the new range.
  refRange = 1.1f * (extentX > extentY ? extentX : extentY);
  losStep = refRange / 100.0f;
  refreshZoom();
}

void TerrainRep::computeBounds(int withEntities) {
  // The start values lie far outside the range of degrees, so the first point replaces all four.
  double latMin = 999999999, lonMin = 999999999, latMax = -999999999, lonMax = -999999999;
  bool any = false;
  // Takes its point by value, so converting it to degrees does not touch the layer's or entity's
  // data.
  auto widen = [&](WCoord c) {
    c.convertToLLA();
    latMin = std::min(latMin, c.lat);
    lonMin = std::min(lonMin, c.lon);
    latMax = std::max(latMax, c.lat);
    lonMax = std::max(lonMax, c.lon);
    any = true;
  };
  const MapLayer* order[] = {&picture, &webMap, &svg, &elevation, &coast,
                             &arcInfo, &openFlt, &navChart, &wireFrame};
  for (const MapLayer* l : order) {
    WCoord lo, hi;
    if (l->holdsData() && l->contentBounds(&lo, &hi)) {
      widen(lo);
      widen(hi);
    }
  }
  if (withEntities && scenario) {
    for (int i = 0; i < scenario->entities.nbElem(); i++) {
      const EntityExport* r = scenario->entity(i)->exportRec;
      widen(WCoord(r->x, r->y, r->z));
    }
  }
  // Leaving here keeps the start values from reaching setBounds when no layer or entity
  // contributed a point.
  if (!any) return;
  setBounds(WCoord(latMin, lonMin, 0, WC_LLA), WCoord(latMax, lonMax, 0, WC_LLA));
}

WCoord TerrainRep::getOrigin(int type) const {
  // The getters convert a copy, so asking for another coordinate type never changes the stored
  // value.
  WCoord c(origin);
  c.convertTo(type);
  return c;
}

WCoord TerrainRep::getMinBound(int type) const {
  WCoord c(minBound);
  c.convertTo(type);
  return c;
}

WCoord TerrainRep::getMaxBound(int type) const {
  WCoord c(maxBound);
  c.convertTo(type);
  return c;
}

void TerrainRep::getCorners(WCoord out[4]) const {
  out[0] = WCoord(minBound.x, minBound.y, origin.z, minBound.ctype);
  out[1] = WCoord(maxBound.x, maxBound.y, origin.z, maxBound.ctype);
  out[2] = WCoord(minBound.x, maxBound.y, origin.z, minBound.ctype);
  out[3] = WCoord(maxBound.x, minBound.y, origin.z, minBound.ctype);
}

int TerrainRep::isInBounds(const WCoord& c) const {
  WCoord p(c);
  // The comparison needs one coordinate type, so a copy of the point takes that of the bounds. The
  // tests are strict: a point exactly on an edge is outside.
  if (p.ctype != minBound.ctype) p.convertTo(minBound.ctype);
  return minBound.x < p.x && p.x < maxBound.x && minBound.y < p.y && p.y < maxBound.y;
}

int TerrainRep::overlapsBox(const WCoord& lo, const WCoord& hi) const {
  // No conversion takes place: both corners must already have the coordinate type of the bounds,
  // with lo below hi. Boxes that merely touch do not overlap.
  return maxBound.x > lo.x && maxBound.y > lo.y && hi.x > minBound.x && hi.y > minBound.y;
}

WCoord TerrainRep::randomPosition() const {
  // The two draws are separate statements so that x always takes the first number and y the
  // second, which keeps a repeated random sequence giving the same positions.
  const int r1 = rand15();
  const int r2 = rand15();
  // The remainder runs from 0 to 32000, so the fraction covers 0 to 1 with both ends included. A
  // draw of 16000 with an extent of 100 m gives offset 0, the origin itself.
  const float fx = static_cast<float>(r1 % 32001) / 32000.0f * extentX - extentX * 0.5f;
  const float fy = static_cast<float>(r2 % 32001) / 32000.0f * extentY - extentY * 0.5f;
  return WCoord(origin.x + fx, origin.y + fy, origin.z, WC_XYZ);
}

// --- view upkeep ----------------------------------------------------------------------------

void TerrainRep::updateLatFactor() {
  const DbOptions* o = mapOptions();
  if (o && o->latitudeScaling && optGeodetic(o)) {
    float lat = static_cast<float>(originLla.x);
    // The limit of 70 degrees keeps the factor finite near the poles: it is 2 at latitude 60 and
    // stops at about 2.92.
    if (lat < -70.0f) lat = -70.0f;
    if (lat > 70.0f) lat = 70.0f;
    latFactor = static_cast<float>(1.0 / std::cos(lat * kDegToRad));
  } else {
    latFactor = 1.0f;
  }
}

void TerrainRep::updateView(int mode) {
  // The factor is renewed before the layers are projected, because toScreen and its relatives
  // multiply y by it.
  updateLatFactor();
  if (mode == VIEW_RESIZED) updateCentre();
  MapLayer* order[] = {&elevation, &coast, &picture, &webMap, &svg,
                       &arcInfo, &openFlt, &navChart, &wireFrame};
  for (MapLayer* l : order) {
    // A hidden layer is not projected, so after it is shown again updateView has to run for it to
    // match the current view.
    if (l->hidden) continue;
    if (l == &webMap && !webMap.shown) continue;
    l->project(scale, mode);
  }
}

void TerrainRep::cullToView(OpenGlLib* context) {
  if (!context) return;
  // In the orbit and free views the window does not correspond to a flat map rectangle, so no box
  // is computed; the camera is updated before the layers mark their small items.
  if (context->viewMode == VIEW_ORBIT || context->viewMode == VIEW_FREE) {
    context->updateCamera();
    picture.markSmall();
    wireFrame.markSmall();
    return;
  }
  const int* vp = context->viewport;
  // The viewport holds x, y, width and height, so {0, 0, 800, 600} gives the box between pixels
  // (0, 0) and (800, 600). With y pointing up the first corner is the lower left one.
  cullToBox(screenToWorldF(static_cast<float>(vp[0]), static_cast<float>(vp[1])),
            screenToWorldF(static_cast<float>(vp[0] + vp[2]), static_cast<float>(vp[1] + vp[3])));
}

void TerrainRep::cullToBox(const WCoord& lo, const WCoord& hi) {
  picture.cullToBox(lo, hi);
  elevation.cullToBox(lo, hi);
  wireFrame.cullToBox(lo, hi);
}

void TerrainRep::prepareLayers() {
  elevation.prepareRun();
  arcInfo.prepareRun();
}

void TerrainRep::dropRunData() {
  elevation.dropRunData();
  arcInfo.dropRunData();
  openFlt.dropRunData();
}

int TerrainRep::hasLayerData() const {
  for (int i = 0; i < LAYER_COUNT; i++)
    if (layer(i)->holdsData()) return 1;
  return 0;
}
