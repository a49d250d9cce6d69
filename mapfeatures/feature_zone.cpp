// Special zones: the shapes and their geometry, the zones, the zone manager and the feature
// events of zones and shapes.
#include "mapfeatures/feature_zone.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "core/headings.h"
#include "core/id_counter.h"
#include "core/intersect.h"
#include "core/kernel_flavour.h"
#include "core/paths.h"
#include "core/random.h"
#include "core/strings.h"
#include "database/db_parts.h"
#include "database/scenario.h"
#include "database/text_fields.h"
#include "dbobj/services.h"
#include "draw/opengl_lib.h"
#include "draw/pictures.h"

namespace {

double frac15() { return rand15() / 32767.0; }

// The crossing nearest to a start point among those offered.
struct NearestHit {
  float x0, y0;
  Coord2D* out;
  int found = 0;
  double best = 0;
  void offer(const Coord2D& p) {
    const double d = (p.x - x0) * (double)(p.x - x0) + (p.y - y0) * (double)(p.y - y0);
    if (!found || d < best) {
      best = d;
      *out = p;
      found = 1;
    }
  }
};

WCoord flat(WCoord p) {
  if (p.ctype != WC_XYZ) p.convertTo(WC_XYZ);
  return p;
}

// The payload text as a terminated string.
std::string payloadText(const FeaturePayload& p) {
  char text[sizeof p.text + 1];
  std::memcpy(text, p.text, sizeof p.text);
  text[sizeof p.text] = 0;
  return text;
}

std::string payloadName(const FeaturePayload& p) {
  char text[sizeof p.name + 1];
  std::memcpy(text, p.name, sizeof p.name);
  text[sizeof p.name] = 0;
  return text;
}

void rectCorners(const ShapeRep& s, double cx, double cy, Coord2D c[4]) {
  const double hw = s.width / 2, hh = s.height / 2;
  const double xs[4] = {-hw, hw, hw, -hw}, ys[4] = {-hh, -hh, hh, hh};
  for (int i = 0; i < 4; i++) {
    const Coord2D r = rotatePoint(0, 0, s.angle, xs[i], ys[i]);
    c[i] = Coord2D{(float)(r.x + cx), (float)(r.y + cy)};
  }
}

}  // namespace

double headingToAngle(double a) {
  constexpr double kPi = 3.14159265358979323846;
  double r = a + kPi / 2;
  if (r > kPi) r -= 2 * kPi;
  if (r < -kPi) r += 2 * kPi;
  return r;
}

// --- shapes --------------------------------------------------------------------------------------

ShapeRep::ShapeRep(ZoneRep* owner, FeatureMgr* mgr, const char* shapeName)
    : MapFeature(FT_Shape, shapeName, mgr), zone(owner) {
  base = WCoord(0, 0, 0, WC_XYZ);
  rotCentre = base;
}

ShapeRep::~ShapeRep() = default;

const char* ShapeRep::getClassName() const {
  switch (type) {
    case SR_Circle: return "Circle";
    case SR_Rectangle: return "Rectangle";
    case SR_Polygon: return "Polygon";
    case SR_Segment: return "Segment";
    default: return "ShapeRep";
  }
}

int ShapeRep::isInside(WCoord pos) const {
  switch (type) {
    case SR_Circle:
      if (volume == 0) return pos.groundDistanceTo(base) < radius;
      if (volume == 1) return pos.groundDistanceTo(base) < radius && bottom <= pos.z && pos.z <= top;
      if (volume == 2) return pos.rangeTo(base) < radius;
      return 0;
    case SR_Rectangle:
      if (volume != 0 && volume != 1) return 0;
      if (angle != 0) pos.rotateAbout(base.x, base.y, -angle);
      if (!(std::fabs(pos.x - base.x) < width / 2 && std::fabs(pos.y - base.y) < height / 2))
        return 0;
      return volume == 0 || (bottom <= pos.z && pos.z <= top);
    case SR_Polygon: {
      if (volume != 0 && volume != 1) return 0;
      if (volume == 1 && !(bottom <= pos.z && pos.z <= top)) return 0;
      if (count < 3) return 0;
      std::vector<double> xy((size_t)count * 2);
      for (int i = 0; i < count; i++) {
        xy[(size_t)i * 2] = vertices[(size_t)i].x;
        xy[(size_t)i * 2 + 1] = vertices[(size_t)i].y;
      }
      const double p[2] = {pos.x, pos.y};
      return isPointInPolygon(count, xy.data(), p);
    }
    default: return 0;
  }
}

double ShapeRep::distanceTo(const WCoord& pos) const {
  if (isInside(pos)) return 0;
  double d = 1e9;
  const double p[2] = {pos.x, pos.y};
  auto edge = [&](double ax, double ay, double bx, double by) {
    const double a[2] = {ax, ay}, b[2] = {bx, by};
    d = std::min(d, distPointSegmentD(p, a, b));
  };
  switch (type) {
    case SR_Circle:
      if (volume == 0) {
        d = WCoord::clearanceXY(pos, base.x, base.y, radius);
      } else if (volume == 2) {
        d = WCoord::clearance(pos, base, radius);
      } else if (volume == 1) {
        WCoord lo = base, hi = base;
        lo.z = bottom;
        hi.z = top;
        d = WCoord::clearanceToColumn(pos, lo, hi, radius);
      }
      break;
    case SR_Rectangle: {
      Coord2D c[4];
      rectCorners(*this, base.x, base.y, c);
      for (int i = 0; i < 4; i++) edge(c[i].x, c[i].y, c[(i + 1) % 4].x, c[(i + 1) % 4].y);
      break;
    }
    case SR_Polygon:
      for (int i = 0; i < count; i++) {
        const WCoord &a = vertices[(size_t)i], &b = vertices[(size_t)((i + 1) % count)];
        edge(a.x, a.y, b.x, b.y);
      }
      break;
    case SR_Segment:
      if (hasEnds) edge(from.x, from.y, to.x, to.y);
      break;
    default: break;
  }
  return d;
}

double ShapeRep::centerDistance(const WCoord& pos) const {
  WCoord c = getCenter();
  if (pos.ctype != WC_XYZ) {
    c.convertTo(WC_LLA);
    c.z = pos.z;
    return pos.distanceTo(c);
  }
  return std::hypot(pos.x - c.x, pos.y - c.y);
}

WCoord ShapeRep::getCenter() const {
  if (type == SR_Polygon && count > 0) {
    double x = 0, y = 0, z = 0;
    for (int i = 0; i < count; i++) {
      x += vertices[(size_t)i].x;
      y += vertices[(size_t)i].y;
      z += vertices[(size_t)i].z;
    }
    return WCoord(x / count, y / count, z / count, WC_XYZ);
  }
  if (type == SR_Segment && hasEnds) {
    WCoord m = from;
    m.setMiddle(from, to);
    return m;
  }
  return base;
}

double ShapeRep::getExtent() const {
  switch (type) {
    case SR_Circle: return radius;
    case SR_Rectangle: return std::max(width, height);
    case SR_Polygon: {
      double e = 0;
      for (int i = 0; i < count; i++) e = std::max(e, featureDistance(base, vertices[(size_t)i]));
      return e;
    }
    case SR_Segment: return hasEnds ? from.rangeTo(to) / 2 : 0;
    default: return 0;
  }
}

int ShapeRep::getBounds(double mn[2], double mx[2]) const {
  mn[0] = mx[0] = base.x;
  mn[1] = mx[1] = base.y;
  auto take = [&](double x, double y, int first) {
    if (first) {
      mn[0] = mx[0] = x;
      mn[1] = mx[1] = y;
      return;
    }
    mn[0] = std::min(mn[0], x);
    mx[0] = std::max(mx[0], x);
    mn[1] = std::min(mn[1], y);
    mx[1] = std::max(mx[1], y);
  };
  if (type == SR_Circle) {
    take(base.x - radius, base.y - radius, 1);
    take(base.x + radius, base.y + radius, 0);
  } else if (type == SR_Rectangle) {
    Coord2D c[4];
    rectCorners(*this, base.x, base.y, c);
    for (int i = 0; i < 4; i++) take(c[i].x, c[i].y, i == 0);
  } else if (type == SR_Polygon) {
    for (int i = 0; i < count; i++) take(vertices[(size_t)i].x, vertices[(size_t)i].y, i == 0);
  } else if (type == SR_Segment && hasEnds) {
    take(from.x, from.y, 1);
    take(to.x, to.y, 0);
  }
  return 1;
}

WCoord ShapeRep::randomPoint() const {
  if (type == SR_Segment) {
    if (!hasEnds) return base;
    return from.interpolate(to, frac15());
  }
  double mn[2], mx[2];
  getBounds(mn, mx);
  for (int i = 0; i < 50; i++) {
    const double r1 = frac15(), r2 = frac15();
    const WCoord p(mn[0] + r1 * (mx[0] - mn[0]), mn[1] + r2 * (mx[1] - mn[1]), 0, WC_XYZ);
    if (isInside(p)) return p;
  }
  return getCenter();
}

int ShapeRep::nearestCrossing(float x0, float y0, float x1, float y1, Coord2D* out) const {
  const Coord2D a{x0, y0}, b{x1, y1};
  NearestHit hit{x0, y0, out};
  auto consider = [&](const Coord2D& p) { hit.offer(p); };
  auto edges = [&](const Coord2D* c, int n, int closed) {
    for (int i = 0; i < n - 1 + closed; i++) {
      Coord2D cross{0, 0};
      if (segmentIntersect2F(a, b, c[i], c[(i + 1) % n], cross)) consider(cross);
    }
  };
  if (type == SR_Circle) {
    const Coord2D c{(float)base.x, (float)base.y};
    Coord2D p1{0, 0}, p2{0, 0};
    if (!isNearSegment(a, b, c, radius)) return 0;
    const int n = lineCircleIntersect(x0, y0, x1, y1, c.x, c.y, radius, p1, p2);
    if (n >= 1) consider(p1);
    if (n == 2) consider(p2);
  } else if (type == SR_Rectangle) {
    Coord2D c[4];
    rectCorners(*this, base.x, base.y, c);
    edges(c, 4, 1);
  } else if (type == SR_Polygon && count >= 2) {
    std::vector<Coord2D> c((size_t)count);
    for (int i = 0; i < count; i++)
      c[(size_t)i] = Coord2D{(float)vertices[(size_t)i].x, (float)vertices[(size_t)i].y};
    edges(c.data(), count, 1);
  }
  return hit.found;
}

int ShapeRep::crosses(float x0, float y0, float x1, float y1) const {
  if (type == SR_Circle) {
    return isNearSegment(Coord2D{x0, y0}, Coord2D{x1, y1},
                         Coord2D{(float)base.x, (float)base.y}, radius);
  }
  if (type != SR_Rectangle && type != SR_Polygon) return 0;
  Coord2D hit{0, 0};
  return nearestCrossing(x0, y0, x1, y1, &hit);
}

double ShapeRep::pixelScale() const {
  TerrainRep* area = mapArea();
  MapAreaSeam* maps = mapAreaSeam();
  const float k = maps && area ? maps->getScale(area) : 1.0f;
  return k > 0 ? k : 1.0;
}

int ShapeRep::hitTest(const Coord2D& p) const {
  const int cx = (int)screen[0], cy = (int)screen[1];
  const double k = pixelScale();
  switch (type) {
    case SR_Circle:
      return (int)std::hypot(p.x - cx, p.y - cy) < (int)(k * radius);
    case SR_Rectangle: {
      const int hw = (int)(k * width / 2), hh = (int)(k * height / 2);
      const Coord2D q = rotatePoint(cx, cy, -angle, p.x, p.y);
      return cx - hw < q.x && q.x < cx + hw && cy - hh < q.y && q.y < cy + hh;
    }
    case SR_Polygon:
      if (screenPts.size() < 3) return 0;
      return isPointInPolygonByRay(screenPts.data(), (int)screenPts.size(), p, screenBounds);
    case SR_Segment: {
      if (!hasEnds) return 0;
      float ax = 0, ay = 0, bx = 0, by = 0;
      if (!featureToScreen(mapArea(), from, &ax, &ay) || !featureToScreen(mapArea(), to, &bx, &by))
        return 0;
      return distPointSegment(p.x, p.y, (int)ax, (int)ay, (int)bx, (int)by) < 5.0;
    }
    default: return 0;
  }
}

ShapeRep* ShapeRep::pickAt(const Coord2D& p) {
  pick = 0;
  return hitTest(p) ? this : nullptr;
}

void ShapeRep::moveBy(double dx, double dy, double dz) {
  base.x += dx, base.y += dy, base.z += dz;
  rotCentre.x += dx, rotCentre.y += dy, rotCentre.z += dz;
  if (type == SR_Polygon) {
    for (int i = 0; i < count; i++) {
      vertices[(size_t)i].x += dx;
      vertices[(size_t)i].y += dy;
      vertices[(size_t)i].z += dz;
    }
    base = getCenter();
    changedVertex = -99;
  } else if (type == SR_Segment && hasEnds) {
    from.x += dx, from.y += dy, from.z += dz;
    to.x += dx, to.y += dy, to.z += dz;
  }
  updateScreen();
}

void ShapeRep::shift(double dx, double dy) {
  if (!lock) {
    base.x += dx;
    base.y += dy;
    if (type == SR_Polygon) {
      for (int i = 0; i < count; i++) {
        vertices[(size_t)i].x += dx;
        vertices[(size_t)i].y += dy;
      }
      changedVertex = -99;
      updatePolygonScreen();
    }
  }
  updateScreen();
}

void ShapeRep::moveTo(WCoord pos) {
  pos = flat(pos);
  if (type == SR_Polygon && count > 0) {
    const WCoord c = getCenter();
    for (int i = 0; i < count; i++) {
      vertices[(size_t)i].x += pos.x - c.x;
      vertices[(size_t)i].y += pos.y - c.y;
    }
    changedVertex = -99;
  }
  base.x = pos.x, base.y = pos.y, base.z = pos.z;
  if (type == SR_Polygon) updatePolygonScreen();
  updateScreen();
}

void ShapeRep::setType(int t) {
  if (t == type || type == SR_Polygon) return;
  if (type == SR_Segment) hasEnds = 0;
  type = t;
  TerrainRep* area = mapArea();
  double mw = 0, mh = 0;
  if (MapAreaSeam* maps = mapAreaSeam(); maps && area) maps->getExtents(area, &mw, &mh);
  if (t == SR_Segment) {
    from = featureToWorld(area, screen[0] - 10, screen[1] + 10);
    to = featureToWorld(area, screen[0] + 10, screen[1] - 10);
    hasEnds = 1;
  } else if (t == SR_Circle) {
    radius = (float)(mw / 20);
  } else if (t == SR_Rectangle) {
    width = (float)(mw / 20);
    height = (float)(mh / 20);
  }
}

void ShapeRep::setSize(float a, float b) {
  if (type == SR_Circle) radius = std::max(a, b);
  if (type == SR_Rectangle) {
    width = a;
    height = b;
  }
}

void ShapeRep::initPolygon(int cap) {
  count = 0;
  capacity = cap;
  vertices.assign((size_t)cap, WCoord(0, 0, 0, WC_XYZ));
  screenPts.clear();
  screenValid = 0;
  currentVertex = 0;
}

void ShapeRep::addVertex(const WCoord& pos) {
  if (count >= kZoneMaxVertices) return;
  count++;
  if (count > capacity) {
    capacity = count + 9;
    vertices.resize((size_t)capacity, WCoord(0, 0, 0, WC_XYZ));
  }
  vertices[(size_t)count - 1] = WCoord(pos.x, pos.y, pos.z, WC_XYZ);
  currentVertex = count;
  changedVertex = count - 1;
  base = getCenter();
  updateScreen();
  setShapeSelected(1);
}

int ShapeRep::removeVertex(int i) {
  if (type != SR_Polygon || count <= 1) return 0;
  if (i < 0 || i >= count) return 1;
  vertices.erase(vertices.begin() + i);
  vertices.push_back(WCoord(0, 0, 0, WC_XYZ));
  count--;
  updatePolygonScreen();
  return 1;
}

int ShapeRep::setVertex(int i, const WCoord& pos) {
  if (i < 0 || i >= count) return 0;
  changedVertex = i;
  currentVertex = i + 1;
  vertices[(size_t)i] = WCoord(pos.x, pos.y, pos.z, WC_XYZ);
  base = getCenter();
  updateScreen();
  setShapeSelected(1);
  return 1;
}

void ShapeRep::updatePolygonScreen() {
  if (type != SR_Polygon) return;
  TerrainRep* area = mapArea();
  if (!area) return;
  screenPts.clear();
  for (int k = 0; k < 4; k++) screenBounds[k] = worldBounds[k] = (k % 2 ? -1e9f : 1e9f);
  for (int i = 0; i < count; i++) {
    const WCoord& v = vertices[(size_t)i];
    float sx = 0, sy = 0;
    featureToScreen(area, v, &sx, &sy);
    screenPts.push_back(Coord2D{sx, sy});
    screenBounds[0] = std::min(screenBounds[0], sx);
    screenBounds[1] = std::max(screenBounds[1], sx);
    screenBounds[2] = std::min(screenBounds[2], sy);
    screenBounds[3] = std::max(screenBounds[3], sy);
    worldBounds[0] = std::min(worldBounds[0], (float)v.x);
    worldBounds[1] = std::max(worldBounds[1], (float)v.x);
    worldBounds[2] = std::min(worldBounds[2], (float)v.y);
    worldBounds[3] = std::max(worldBounds[3], (float)v.y);
  }
  concave = count > 2 && isPolygonConcave(count, screenPts.data());
  screenValid = 1;
}

void ShapeRep::updateScreen() {
  TerrainRep* area = mapArea();
  if (area) {
    const double k = pixelScale();
    float sx = 0, sy = 0;
    if (featureToScreen(area, base, &sx, &sy)) {
      screen[0] = sx, screen[1] = sy, screen[2] = (float)(k * base.z);
    }
    if (featureToScreen(area, rotCentre, &sx, &sy)) {
      screenRot[0] = sx, screenRot[1] = sy, screenRot[2] = (float)(k * rotCentre.z);
    }
    updatePolygonScreen();
  }
  if (rotMode != 2) rotCentre = getCenter();
}

void ShapeRep::copyFieldsTo(ShapeRep* o) const {
  copyFeatureTo(o);
  o->kindId = FT_Shape;
  o->type = type;
  o->base = base;
  o->rotCentre = rotCentre;
  o->rotMode = rotMode;
  o->rotDistance = rotDistance;
  o->top = top, o->bottom = bottom, o->angle = angle;
  std::memcpy(o->screen, screen, sizeof screen);
  std::memcpy(o->screenRot, screenRot, sizeof screenRot);
  o->volume = volume;
  o->radius = radius, o->width = width, o->height = height;
  o->hasEnds = hasEnds, o->from = from, o->to = to;
  o->count = count, o->capacity = capacity, o->vertices = vertices;
  o->currentVertex = currentVertex, o->concave = concave;
  o->changedVertex = changedVertex;
  o->updatePolygonScreen();
}

ShapeRep* ShapeRep::cloneAt(ZoneRep* owner, double dx, double dy) const {
  ShapeRep* s = new ShapeRep(owner, manager, name);
  copyFieldsTo(s);
  s->zone = owner;
  double wx = 0, wy = 0;
  if (TerrainRep* area = mapArea()) {
    const WCoord o = featureToWorld(area, 0, 0), d = featureToWorld(area, (float)dx, (float)dy);
    wx = d.x - o.x;
    wy = d.y - o.y;
  }
  s->moveTo(WCoord(base.x + wx, base.y + wy, 0, WC_XYZ));
  return s;
}

MapFeature* ShapeRep::duplicateAt(double dx, double dy) {
  if (!zone) return nullptr;
  ShapeRep* s = cloneAt(zone, dx, dy);
  s->setName(zone->makeShapeName(name).c_str(), 0);
  zone->shapes.push_back(s);
  zone->newId();
  return s;
}

void ShapeRep::setShapeSelected(int a) {
  selected = a;
  if (a) return;
  if (zone && !zone->editing) zone->selected = 0;
  if (type == SR_Polygon && !editing) currentVertex = 0;
}

void ShapeRep::endEdit() {
  updatePolygonScreen();
  if (!zone || !zone->editing) {
    // "No change" is -1, so that a change of vertex 0 is reported as well; the current vertex
    // is 1-based, so vertex i makes it i + 1 (-99, the whole polygon moved, makes it 0).
    currentVertex = changedVertex >= 0 ? changedVertex + 1 : 0;
    if (changedVertex != kNoVertexChange) sendUpdate(FU_Change);
  }
  changedVertex = kNoVertexChange;
}

namespace {
ShapeMouseHook mouseHook = nullptr;
}  // namespace

void setShapeMouseHook(ShapeMouseHook hook) { mouseHook = hook; }
ShapeMouseHook shapeMouseHook() { return mouseHook; }

namespace {
// "<shape name><suffix>" to the hook when the zone sends mouse events; 1 when sent.
int mouseEvent(ShapeRep* s, const char* suffix) {
  if (!mouseHook || !s->zone || !s->zone->sendMouseEvents) return 0;
  const std::string event = std::string(s->name ? s->name : "") + suffix;
  mouseHook(s, event.c_str());
  return 1;
}
}  // namespace

int ShapeRep::onMouseDown(const Coord2D& p) {
  (void)p;
  return mouseEvent(this, ":Down");
}

int ShapeRep::onMouseMove(const Coord2D& p) {
  (void)p;
  return mouseEvent(this, ":Move");
}

int ShapeRep::onMouseUp() { return mouseEvent(this, ":Up"); }

ShapeState* ShapeRep::getState() const {
  ShapeState* st = new ShapeState;
  st->type = type;
  st->base = base, st->rotCentre = rotCentre;
  st->rotMode = rotMode, st->rotDistance = rotDistance;
  st->top = top, st->bottom = bottom, st->angle = angle;
  st->volume = volume;
  st->radius = radius, st->width = width, st->height = height;
  st->hasEnds = hasEnds, st->from = from, st->to = to;
  st->count = count, st->capacity = capacity, st->vertices = vertices;
  st->currentVertex = currentVertex, st->changedVertex = changedVertex;
  return st;
}

void ShapeRep::setState(const ShapeState* st) {
  if (!st) return;
  type = st->type;
  base = st->base, rotCentre = st->rotCentre;
  rotMode = st->rotMode, rotDistance = st->rotDistance;
  top = st->top, bottom = st->bottom, angle = st->angle;
  volume = st->volume;
  radius = st->radius, width = st->width, height = st->height;
  hasEnds = st->hasEnds, from = st->from, to = st->to;
  // The table keeps its stated capacity (zero-filled), whatever the state held.
  count = std::max(0, std::min(st->count, kZoneMaxVertices));
  capacity = std::max(count, std::min(st->capacity, kZoneMaxVertices));
  vertices.assign((size_t)capacity, WCoord(0, 0, 0, WC_XYZ));
  std::copy_n(st->vertices.begin(), std::min((size_t)count, st->vertices.size()),
              vertices.begin());
  currentVertex = st->currentVertex, changedVertex = st->changedVertex;
  screenValid = 0;
  screenPts.clear();
  updateScreen();
}

void ShapeRep::relink() {
  if (rotMode == 2) angle = 0;
  updatePolygonScreen();
  updateScreen();
}

// --- shape events --------------------------------------------------------------------------------

void ShapeRep::sendUpdate(int code) {
  if (!running() || !zone) return;
  char text[256] = "";
  const char* n = name ? name : "";
  switch (type) {
    case SR_Circle:
      std::snprintf(text, sizeof text, "%.3f\t%.3f\t%.3f\t%s", top, bottom, radius, n);
      break;
    case SR_Rectangle:
      std::snprintf(text, sizeof text, "%.3f\t%.3f\t%.3f\t%.3f\t%.3f\t%s", top, bottom, angle,
                    width, height, n);
      break;
    case SR_Segment:
      std::snprintf(text, sizeof text, "%.3f\t%.3f\t%.3f\t%.3f\t%.3f\t%.3f\t%s", from.x, from.y,
                    from.z, to.x, to.y, to.z, n);
      break;
    case SR_Polygon:
      if (code == FU_Change && changedVertex == -99) {
        std::snprintf(text, sizeof text, "%d\t%.3f\t%.3f\t%.3f", -99, base.x, base.y, base.z);
      } else if (code == FU_Change) {
        const int i = currentVertex - 1;
        if (i < 0 || i >= count) return;
        const WCoord& v = vertices[(size_t)i];
        std::snprintf(text, sizeof text, "%d\t%.3f\t%.3f\t%.3f", i, v.x, v.y, v.z);
      } else {
        std::snprintf(text, sizeof text, "%d\t%f\t%f\t%s", capacity, top, bottom, n);
      }
      break;
    default: return;
  }
  post("_UpdateFea", code, id, FT_SZone, zone->name, text, base.x, base.y, base.z, type);
}

void ShapeRep::applyUpdate(const FeaturePayload& p) {
  const std::string text = payloadText(p);
  char shapeName[129] = "";
  if (type == SR_Circle || type == SR_Rectangle) {
    if (type == SR_Circle)
      std::sscanf(text.c_str(), "%f\t%f\t%f\t%128s", &top, &bottom, &radius, shapeName);
    else
      std::sscanf(text.c_str(), "%f\t%f\t%f\t%f\t%f\t%128s", &top, &bottom, &angle, &width,
                  &height, shapeName);
    if (*shapeName && zone && (!name || std::strcmp(name, shapeName) != 0))
      setName(zone->makeShapeName(shapeName).c_str(), 0);
    volume = top == bottom ? 0 : 1;
    base = WCoord(p.x, p.y, p.z, WC_XYZ);
  } else if (type == SR_Segment) {
    if (!hasEnds) {
      from = to = WCoord(0, 0, 0, WC_XYZ);
      hasEnds = 1;
    }
    std::sscanf(text.c_str(), "%lf\t%lf\t%lf\t%lf\t%lf\t%lf\t%128s", &from.x, &from.y, &from.z,
                &to.x, &to.y, &to.z, shapeName);
    if (*shapeName && zone && (!name || std::strcmp(name, shapeName) != 0))
      setName(zone->makeShapeName(shapeName).c_str(), 0);
    base.setMiddle(from, to);
  } else if (type == SR_Polygon) {
    if (p.code == ZU_RemoveVertex) {
      int i = -1;
      if (std::sscanf(text.c_str(), "%d", &i) == 1) removeVertex(i);
    } else if (!vertices.empty() && p.code != FU_Create) {
      int i = -1;
      WCoord pt(0, 0, 0, WC_XYZ);
      if (std::sscanf(text.c_str(), "%d\t%lf\t%lf\t%lf", &i, &pt.x, &pt.y, &pt.z) == 4) {
        kernelReport("2: %s (%s)\n", text.c_str(), name ? name : "");
        if (p.code == FU_Change && i == -99) {
          moveBy(pt.x - base.x, pt.y - base.y, pt.z - base.z);
        } else if (i >= 0 && i < capacity && i <= count && (p.code == ZU_SetVertex ||
                                                          p.code == FU_Change)) {
          // An index past the end would leave unset vertices between: refused.
          vertices[(size_t)i] = pt;
          if (i + 1 > count) count = i + 1;
          if (p.code == FU_Change) changedVertex = i;
        }
        base = getCenter();
        updatePolygonScreen();
      }
    } else {
      int cap = 0;
      float t = 0, b = 0;
      if (std::sscanf(text.c_str(), "%d\t%f\t%f", &cap, &t, &b) == 3 && cap > 0 &&
          cap <= kZoneMaxVertices) {
        top = t, bottom = b;
        initPolygon(cap);
        volume = top != bottom;
      }
    }
  }
  updateScreen();
}

// --- zones ---------------------------------------------------------------------------------------

ZoneRep::ZoneRep(FeatureMgr* mgr, const char* zoneName) : MapFeature(FT_SZone, zoneName, mgr) {}

ZoneRep::~ZoneRep() {
  releaseShapes();
  for (ShapeRep* s : takenShapes) delete s;
}

void ZoneRep::releaseShapes() {
  for (ShapeRep* s : shapes) delete s;
  shapes.clear();
  lastInserted = nullptr;
}

int ZoneRep::newId() {
  for (int i = 0; i < shapeCount(); i++) shape(i)->id = i;
  if (id < 0) id = nextId();
  return id;
}

Feature* ZoneRep::matchPart(int kind, int wanted) {
  if (kind == FT_SZone) return id == wanted ? this : nullptr;
  if (kind == FT_Shape)
    for (ShapeRep* s : shapes)
      if (s->id == wanted) return s;
  return nullptr;
}

void ZoneRep::relink() {
  for (ShapeRep* s : shapes) {
    s->manager = manager;
    s->zone = this;
    s->relink();
  }
  newId();
}

void ZoneRep::releaseItem() {
  post("_DeleteFea", FU_Delete, 0, FT_SZone, name, "", 0, 0, 0);
  releaseShapes();
  clearTextures();
}

std::string ZoneRep::makeShapeName(const char* wanted) const {
  const std::string n = wanted ? wanted : "";
  if (!findShapeByName(n.c_str())) return n;
  char *stemPart = nullptr, *numberPart = nullptr;
  strExtractNameNumber(n.c_str(), &stemPart, &numberPart);
  if (!stemPart || !*stemPart) return n;
  const std::string stem = stemPart;
  long number = numberPart && *numberPart ? std::atol(numberPart) : 1;
  for (int i = 0; i <= shapeCount(); i++) {
    number++;
    const std::string tried = stem + std::to_string(number);
    if (!findShapeByName(tried.c_str())) return tried;
  }
  return n;
}

ShapeRep* ZoneRep::findShapeByName(const char* wanted) const {
  if (!wanted) return nullptr;
  for (ShapeRep* s : shapes)
    if (s->name && std::strcmp(s->name, wanted) == 0) return s;
  return nullptr;
}

ShapeRep* ZoneRep::addShape(const WCoord& pos, const char* shapeName) {
  std::string n;
  const char* zn = name ? name : "";
  if (shapeName && *shapeName)
    n = makeShapeName(shapeName);
  else
    n = shapes.empty() ? std::string(zn) : zn + std::to_string(shapes.size());
  ShapeRep* s = new ShapeRep(this, manager, n.c_str());
  s->base = WCoord(pos.x, pos.y, 0, WC_XYZ);
  s->rotCentre = s->base;
  s->setShapeSelected(1);
  shapes.push_back(s);
  newId();
  return s;
}

ShapeRep* ZoneRep::addShapeAt(float sx, float sy, const char* shapeName) {
  return addShape(featureToWorld(mapArea(), sx, sy), shapeName);
}

ShapeRep* ZoneRep::insertShape(const WCoord& pos, const char* shapeName) {
  ShapeRep* s = new ShapeRep(this, manager, makeShapeName(shapeName && *shapeName ? shapeName : "???").c_str());
  s->base = WCoord(pos.x, pos.y, 0, WC_XYZ);
  s->rotCentre = s->base;
  s->setShapeSelected(1);
  auto at = std::find(shapes.begin(), shapes.end(), lastInserted);
  if (lastInserted && at != shapes.end())
    shapes.insert(at + 1, s);
  else
    shapes.push_back(s);
  lastInserted = s;
  return s;
}

ShapeRep* ZoneRep::insertShapeAt(float sx, float sy, const char* shapeName) {
  return insertShape(featureToWorld(mapArea(), sx, sy), shapeName);
}

int ZoneRep::removeShape(ShapeRep* s) {
  auto at = std::find(shapes.begin(), shapes.end(), s);
  if (at == shapes.end()) return 0;
  if (s->type == SR_Polygon && s->currentVertex > 0) {
    const int index = s->currentVertex - 1;
    char text[16];
    std::snprintf(text, sizeof text, "%d", index);
    s->removeVertex(index);
    s->post("_RemoveFea", ZU_RemoveVertex, s->id, FT_SZone, name, text, s->base.x, s->base.y,
            s->base.z, s->type);
    return 1;
  }
  s->post("_RemoveFea", ZU_RemoveShape, s->id, FT_SZone, name, "", s->base.x, s->base.y,
          s->base.z, s->type);
  if (lastInserted == s) lastInserted = nullptr;
  shapes.erase(at);
  delete s;
  newId();
  return 1;
}

void ZoneRep::takeOut(ShapeRep* s) {
  auto at = std::find(shapes.begin(), shapes.end(), s);
  if (at == shapes.end()) return;
  shapes.erase(at);
  if (lastInserted == s) lastInserted = nullptr;
  s->live = 0;
  takenShapes.push_back(s);
  newId();
}

void ZoneRep::setAngle(float a) {
  for (ShapeRep* s : shapes) s->angle = a;
}

ShapeRep* ZoneRep::findShapeAt(const WCoord& pos) const {
  for (ShapeRep* s : shapes)
    if (s->isInside(pos)) return s;
  return nullptr;
}

ShapeRep* ZoneRep::findShapeToward(const WCoord& pos, double step) const {
  for (ShapeRep* s : shapes)
    if (s->isInside(pos.moveTowards(s->getCenter(), step))) return s;
  return nullptr;
}

ShapeRep* ZoneRep::nearestShape(const WCoord& pos) const {
  ShapeRep* best = nullptr;
  double d = 1e9;
  for (ShapeRep* s : shapes) {
    const double e = s->distanceTo(pos);
    if (e < d) {
      d = e;
      best = s;
    }
  }
  return best;
}

WCoord ZoneRep::getCenter() const {
  // A zone without shapes has its centre at the origin.
  if (shapes.empty()) return WCoord(0, 0, 0, WC_XYZ);
  double x = 0, y = 0, z = 0;
  for (ShapeRep* s : shapes) {
    const WCoord c = s->getCenter();
    x += c.x, y += c.y, z += c.z;
  }
  const double n = (double)shapes.size();
  return WCoord(x / n, y / n, z / n, WC_XYZ);
}

double ZoneRep::getExtent() const {
  const WCoord c = getCenter();
  double e = 0;
  for (ShapeRep* s : shapes) {
    const double dx = s->base.x - c.x, dy = s->base.y - c.y, dz = s->base.z - c.z;
    e = std::max(e, std::sqrt(dx * dx + dy * dy + dz * dz) + s->getExtent());
  }
  return e;
}

double ZoneRep::distanceTo(const WCoord& pos) const {
  if (findShapeAt(pos)) return 0;
  double d = 1e9;
  for (ShapeRep* s : shapes) d = std::min(d, s->distanceTo(pos));
  return d;
}

WCoord ZoneRep::randomPoint() const {
  if (shapes.empty()) return WCoord(0, 0, 0, WC_XYZ);
  return shapes[(size_t)(rand15() % (int)shapes.size())]->randomPoint();
}

int ZoneRep::nearestCrossing(float x0, float y0, float x1, float y1, Coord2D* out) const {
  NearestHit hit{x0, y0, out};
  for (ShapeRep* s : shapes) {
    Coord2D p{0, 0};
    if (s->nearestCrossing(x0, y0, x1, y1, &p)) hit.offer(p);
  }
  return hit.found;
}

int ZoneRep::crosses(float x0, float y0, float x1, float y1) const {
  for (ShapeRep* s : shapes)
    if (s->crosses(x0, y0, x1, y1)) return 1;
  return 0;
}

void ZoneRep::moveTo(WCoord pos) {
  if (shapes.empty()) return;
  pos = flat(pos);
  const WCoord c = getCenter();
  for (ShapeRep* s : shapes) s->moveBy(pos.x - c.x, pos.y - c.y, pos.z - c.z);
}

void ZoneRep::moveToXY(WCoord pos) {
  if (shapes.empty()) return;
  pos = flat(pos);
  const WCoord c = getCenter();
  for (ShapeRep* s : shapes) s->moveBy(pos.x - c.x, pos.y - c.y, 0);
}

void ZoneRep::moveToAlt(WCoord pos, double alt) {
  if (shapes.empty()) return;
  pos = flat(pos);
  const WCoord c = getCenter();
  for (ShapeRep* s : shapes) s->moveBy(pos.x - c.x, pos.y - c.y, alt - c.z);
}

void ZoneRep::updateScreen() {
  for (ShapeRep* s : shapes) s->updateScreen();
}

void ZoneRep::copyFieldsTo(ZoneRep* o) const {
  copyFeatureTo(o);
  o->kindId = FT_SZone;
  const_cast<PlacedObject&>(firstObject).copyTo(&o->firstObject);
  const_cast<PlacedObject&>(secondObject).copyTo(&o->secondObject);
  o->textured = textured, o->sendMouseEvents = sendMouseEvents, o->fillMode = fillMode;
  o->fillColour = fillColour, o->transparency = transparency, o->fitToTexture = fitToTexture;
  o->currentTexture = currentTexture;
  o->releaseShapes();
  const MapFeatureMgr* m = mapManager();
  for (ShapeRep* s : shapes) {
    ShapeRep* c = s->cloneAt(o, 0, 0);
    if (!m || !m->startPhase) c->setName(makeShapeName(s->name).c_str(), 0);
    o->shapes.push_back(c);
  }
  o->textures = textures;
  for (ZoneTexture& t : o->textures) t.textureId = 0;
  o->lastInserted = nullptr;
  o->newId();
}

MapFeature* ZoneRep::duplicateAt(double dx, double dy) {
  (void)dx;
  (void)dy;
  ZoneRep* z = new ZoneRep(manager, name);
  copyFieldsTo(z);
  return z;
}

// --- textures ------------------------------------------------------------------------------------

int ZoneRep::addTexture(const char* path) {
  if (!path || !*path || findTexture(path)) return 0;
  if ((int)textures.size() >= kZoneMaxTextures) return 0;
  ZoneTexture t;
  const char* fileName = pathGetName(path);
  t.name = fileName ? fileName : path;
  t.path = path;
  const std::string ext = featureExtension(path);
  int ok = 0;
  if (ext == "tga") {
    TgaPicture pic;
    ok = pic.readHeader(path) == 0;
    t.width = pic.width, t.height = pic.height;
  } else if (ext == "jpg" || ext == "jpeg") {
    JpegPicture pic;
    ok = pic.readSize(path);
    t.width = pic.width, t.height = pic.height;
  } else if (ext == "png") {
    PngPicture pic;
    ok = pic.readSize(path);
    t.width = pic.width, t.height = pic.height;
  } else if (ext == "gif") {
    GifPicture pic;
    ok = pic.readSize(path);
    t.width = pic.width, t.height = pic.height;
  } else {
    return 0;
  }
  (void)ok;   // a picture whose header cannot be read keeps the size 0
  textures.push_back(t);
  return (int)textures.size() - 1;
}

int ZoneRep::removeTexture(int index) {
  if (index < 0 || index >= (int)textures.size()) return index;
  textures.erase(textures.begin() + index);
  return (int)textures.size();
}

ZoneTexture* ZoneRep::findTexture(const char* path) {
  for (ZoneTexture& t : textures)
    if (path && t.path == path) return &t;
  return nullptr;
}

ZoneTexture* ZoneRep::currentTextureRecord() {
  if (currentTexture < 0 || currentTexture >= (int)textures.size()) return nullptr;
  return &textures[(size_t)currentTexture];
}

// --- zone events ---------------------------------------------------------------------------------

int ZoneRep::zoneAttributes(char* text, size_t size) const {
  const int shownFlag = shown();
  return std::snprintf(text, size, "%d\t%d\t%d\t%d\t%d\t%d", shownFlag ? 1 : 0, style(),
                       colour(), fillMode, fillColour, transparency);
}

void ZoneRep::sendUpdate(int code) {
  if (code != FU_Display) {
    for (ShapeRep* s : shapes) s->sendUpdate(code);
    return;
  }
  char text[128];
  zoneAttributes(text, sizeof text);
  post("_UpdateFea", FU_Display, id, FT_SZone, name, text, 0, 0, 0, -1);
}

void ZoneRep::applyUpdate(const FeaturePayload& p) {
  if (p.code == FU_Display) {
    const std::string text = payloadText(p);
    short vis = display1;
    int st = style(), col = colour();
    std::sscanf(text.c_str(), "%hd\t%d\t%d\t%d\t%d\t%d", &vis, &st, &col, &fillMode, &fillColour,
                &transparency);
    display1 = vis;
    setStyle(st);
    setColour(col);
    return;
  }
  ShapeRep* s = static_cast<ShapeRep*>(matchPart(FT_Shape, p.itemId));
  // The payload names the zone: a shape made without a name bears it too. A creation whose
  // id matches no shape makes a new one instead of taking that shape over.
  if (!s && p.code != FU_Create) s = findShapeByName(payloadName(p).c_str());
  if (!s) {
    if (p.code == ZU_RemoveShape) return;
    s = addShape(WCoord(p.x, p.y, 0, WC_XYZ), nullptr);
    s->flags |= 1;
    s->id = p.itemId;
    s->type = p.shape;
  }
  if (p.code == ZU_RemoveShape) {
    takeOut(s);
    return;
  }
  s->applyUpdate(p);
}

// --- the manager ---------------------------------------------------------------------------------

ZoneMgr::ZoneMgr(Database* db, void* events) : MapFeatureMgr(FT_SZone, "Special_Zones", db, events) {}

ZoneMgr::~ZoneMgr() = default;

const char* ZoneMgr::prepareNew(const char* zoneName, int value) {
  if (!zoneName || !*zoneName) return "Name the Special-Zone!";
  if (findByName(zoneName)) return "Already exist with this name!";
  ZoneRep* z = new ZoneRep(this, zoneName);
  for (int i = 0; i < items.nbElem(); i++) item(i)->setSelected(0);
  z->setSelected(1);
  z->editing = 1;
  pending = 1;
  z->prepared = value;
  addZone(z);
  return nullptr;
}

MapFeature* ZoneRep::pickAt(const Coord2D& p) {
  pick = 0;
  for (ShapeRep* s : shapes)
    if (MapFeature* hit = s->pickAt(p)) return hit;
  return nullptr;
}

int ZoneRep::isSelected() const {
  if (selected) return 1;
  for (const ShapeRep* s : shapes)
    if (s->selected) return 1;
  return 0;
}

void ZoneRep::select(int flag) {
  selected = flag;
  if (!flag)
    for (ShapeRep* s : shapes) s->setShapeSelected(0);
}

void ZoneRep::deselect() {
  for (ShapeRep* s : shapes) s->deselect();
  select(0);
}

void ZoneMgr::add(Feature* f) {
  if (!f || f->kindId != FT_SZone || items.indexOf(f) >= 0) return;
  // Unlike the other kinds, the run mark is not set here: only zones made by the other
  // side's events while running carry it. A copy from another manager belongs to this one.
  f->manager = this;
  items.addElem(f);
  f->id = items.nbElem();
}

void ZoneMgr::remove(Feature* f) {
  if (!f) return;
  if (f->kindId == FT_Shape) {
    ShapeRep* s = static_cast<ShapeRep*>(f);
    if (s->zone) s->zone->removeShape(s);
    return;
  }
  MapFeatureMgr::remove(f);
}

ZoneRep* ZoneMgr::zoneFor(const char* zoneName) {
  ZoneRep* z = findZone(zoneName);
  if (!z && zoneName && *zoneName) {
    z = new ZoneRep(this, zoneName);
    addZone(z);
  }
  return z;
}

int ZoneMgr::applyNamedUpdate(const char* event, const FeaturePayload& p) {
  if (!event) return 0;
  const std::string zoneName = payloadName(p);
  if (p.mgrKind != FT_SZone) {
    for (int i = 0; i < items.nbElem(); i++)
      if (item(i)->kindId == p.kind && zone(i)->name && zoneName == zone(i)->name)
        zone(i)->applyUpdate(p);
    return 1;
  }
  ZoneRep* z = findZone(zoneName.c_str());
  if (std::strcmp(event, "_UpdateFea") == 0) {
    if (!z) {
      if (zoneName.empty()) return 1;
      z = new ZoneRep(this, zoneName.c_str());
      z->flags |= 1;
      addZone(z);
    }
    z->applyUpdate(p);
    z->setSelected(0);
    for (ShapeRep* s : z->shapes) s->setShapeSelected(0);
    return 1;
  }
  if (std::strcmp(event, "_RemoveFea") == 0) {
    if (z && p.itemId >= 0 && p.itemId < z->shapeCount()) {
      ShapeRep* s = z->shape(p.itemId);
      if (p.code == ZU_RemoveVertex && s->type == SR_Polygon)
        s->applyUpdate(p);
      else
        z->removeShape(s);
    }
    return 1;
  }
  if (std::strcmp(event, "_DeleteFea") == 0) {
    if (z) remove(z);
    return 1;
  }
  return 0;
}

ShapeRep* ZoneMgr::findShape(const char* zoneName, const char* shapeName) {
  ZoneRep* z = findZone(zoneName);
  return z ? z->findShapeByName(shapeName) : nullptr;
}

ShapeRep* ZoneMgr::findShapeAt(const WCoord& pos) {
  for (int i = 0; i < items.nbElem(); i++)
    if (ShapeRep* s = zone(i)->findShapeAt(pos)) return s;
  return nullptr;
}

ShapeRep* ZoneMgr::findShapeToward(const WCoord& pos, double step) {
  for (int i = 0; i < items.nbElem(); i++)
    if (ShapeRep* s = zone(i)->findShapeToward(pos, step)) return s;
  return nullptr;
}

int ZoneMgr::nearestCrossing(float x0, float y0, float x1, float y1, Coord2D* out) {
  NearestHit hit{x0, y0, out};
  for (int i = 0; i < items.nbElem(); i++) {
    Coord2D p{0, 0};
    if (zone(i)->nearestCrossing(x0, y0, x1, y1, &p)) hit.offer(p);
  }
  return hit.found;
}

int ZoneMgr::crosses(float x0, float y0, float x1, float y1) {
  for (int i = 0; i < items.nbElem(); i++)
    if (zone(i)->crosses(x0, y0, x1, y1)) return 1;
  return 0;
}

ShapeRep* ZoneMgr::placeShape(const char* zoneName, const char* shapeName, const WCoord& pos,
                              int type, int* code) {
  ZoneRep* z = zoneFor(zoneName);
  if (!z) return nullptr;
  ShapeRep* s = z->findShapeByName(shapeName);
  const WCoord p = flat(pos);
  *code = FU_Change;
  if (s) {
    s->base = p;
  } else {
    s = z->addShape(p, shapeName);
    s->setType(type);
    *code = FU_Create;
  }
  return s;
}

int ZoneMgr::setCircle(const char* zoneName, const char* shapeName, const WCoord& pos,
                       float r, float t, float b) {
  int code = 0;
  ShapeRep* s = placeShape(zoneName, shapeName, pos, SR_Circle, &code);
  if (!s) return 0;
  s->radius = r, s->top = t, s->bottom = b;
  s->zone->updateScreen();
  s->zone->sendUpdate(code);
  return 1;
}

int ZoneMgr::updateCircle(const char* zoneName, const char* shapeName, const WCoord& pos,
                          float r, float t, float b) {
  ShapeRep* s = findShape(zoneName, shapeName);
  if (!s) return 0;
  return setCircle(zoneName, shapeName, pos, r == -1 ? s->radius : r, t == -1 ? s->top : t,
                   b == -1 ? s->bottom : b);
}

int ZoneMgr::setRectangle(const char* zoneName, const char* shapeName, const WCoord& pos,
                          float w, float h, float a, float t, float b) {
  int code = 0;
  ShapeRep* s = placeShape(zoneName, shapeName, pos, SR_Rectangle, &code);
  if (!s) return 0;
  s->width = w, s->height = h, s->angle = a, s->top = t, s->bottom = b;
  s->zone->updateScreen();
  s->zone->sendUpdate(code);
  return 1;
}

int ZoneMgr::updateRectangle(const char* zoneName, const char* shapeName, const WCoord& pos,
                             float w, float h, float a, float t, float b) {
  ShapeRep* s = findShape(zoneName, shapeName);
  if (!s) return 0;
  return setRectangle(zoneName, shapeName, pos, w == -1 ? s->width : w,
                      h == -1 ? s->height : h, a == -1 ? s->angle : a, t == -1 ? s->top : t,
                      b == -1 ? s->bottom : b);
}

int ZoneMgr::setSegment(const char* zoneName, const char* shapeName, const WCoord& a,
                        const WCoord& b) {
  ZoneRep* z = zoneFor(zoneName);
  if (!z) return 0;
  ShapeRep* s = z->findShapeByName(shapeName);
  int code = FU_Change;
  if (!s) {
    s = z->addShape(featureToWorld(z->mapArea(), 0, 0), shapeName);
    s->type = SR_Segment;
    code = FU_Create;
  }
  s->from = a;
  s->to = b;
  s->hasEnds = 1;
  z->updateScreen();
  z->sendUpdate(code);
  return 1;
}

int ZoneMgr::updateSegment(const char* zoneName, const char* shapeName, const WCoord& a,
                           const WCoord& b) {
  if (!findShape(zoneName, shapeName)) return 0;
  return setSegment(zoneName, shapeName, a, b);
}

int ZoneMgr::addPolygonPoint(const char* zoneName, const char* shapeName, const WCoord& pos,
                             float t, float b) {
  ZoneRep* z = zoneFor(zoneName);
  if (!z) return 0;
  ShapeRep* s = z->findShapeByName(shapeName);
  if (!s) {
    s = z->addShape(featureToWorld(z->mapArea(), 0, 0), shapeName);
    s->type = SR_Polygon;
    s->top = t, s->bottom = b;
    s->initPolygon(10);
    s->sendUpdate(FU_Create);
  }
  if (s->type != SR_Polygon) return 0;
  s->addVertex(flat(pos));
  if (!quiet) s->sendUpdate(FU_Change);
  return 1;
}

int ZoneMgr::updatePolygon(const char* zoneName, const char* shapeName, const WCoord& pos,
                           float t, float b) {
  ShapeRep* s = findShape(zoneName, shapeName);
  if (!s) return 0;
  if (t != -1) s->top = t;
  if (b != -1) s->bottom = b;
  s->moveTo(pos);
  if (!quiet) s->sendUpdate(FU_Change);
  return 1;
}

int ZoneMgr::setPolygonPoint(const char* zoneName, const char* shapeName, int index,
                             const WCoord& pos) {
  ShapeRep* s = findShape(zoneName, shapeName);
  if (!s) return 0;
  s->setVertex(index, flat(pos));
  if (!quiet) s->sendUpdate(FU_Change);
  return 1;
}

int ZoneMgr::setZoneStyle(const char* zoneName, int w, int c) {
  ZoneRep* z = findZone(zoneName);
  if (!z) return 0;
  z->setStyle(w);
  z->setColour(c);
  if (!quiet) z->sendUpdate(FU_Display);
  return 1;
}

int ZoneMgr::setZoneFill(const char* zoneName, int mode, int c, int t) {
  ZoneRep* z = findZone(zoneName);
  if (!z) return 0;
  z->fillMode = mode, z->fillColour = c, z->transparency = t;
  if (!quiet) z->sendUpdate(FU_Display);
  return 1;
}

int ZoneMgr::setZoneVisible(const char* zoneName, int flag) {
  ZoneRep* z = findZone(zoneName);
  if (!z) return 0;
  z->setVisible(flag);
  if (!quiet) z->sendUpdate(FU_Display);
  return 1;
}

int ZoneMgr::removeShape(const char* zoneName, const char* shapeName) {
  ZoneRep* z = findZone(zoneName);
  ShapeRep* s = z ? z->findShapeByName(shapeName) : nullptr;
  return s ? z->removeShape(s) : 0;
}

int ZoneMgr::removeZone(const char* zoneName) {
  ZoneRep* z = findZone(zoneName);
  if (!z) return 0;
  remove(z);
  return 1;
}
