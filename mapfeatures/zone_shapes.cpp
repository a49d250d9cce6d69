// The shapes of a special zone (circle, rectangle, polygon): their geometry (inside, distance,
// bounds, crossings), their placing and editing, their picking and mouse events.
#include "mapfeatures/feature_zone.h"
#include "mapfeatures/feature_zone_internal.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "core/headings.h"
#include "core/intersect.h"
#include "core/random.h"
#include "database/db_parts.h"

using namespace zone_internal;

namespace {

double frac15() { return rand15() / 32767.0; }

// Works the corners out around the origin, turns them by the angle and adds the centre last, so
// the rectangle turns about its own middle. Their order walks the outline, so corners i and (i +
// 1) % 4 bound one side, which the distance and crossing loops rely on. A 10 by 4 rectangle at
// angle 0 has the offsets (-5,-2), (5,-2), (5,2) and (-5,2).
void rectCorners(const ShapeRep& s, double cx, double cy, Coord2D c[4]) {
  const double hw = s.width / 2, hh = s.height / 2;
  const double xs[4] = {-hw, hw, hw, -hw}, ys[4] = {-hh, -hh, hh, hh};
  for (int i = 0; i < 4; i++) {
    const Coord2D r = rotatePoint(0, 0, s.angle, xs[i], ys[i]);
    c[i] = Coord2D{(float)(r.x + cx), (float)(r.y + cy)};
  }
}

}  // namespace

// Adds a quarter turn, then brings the result back by at most one full turn, so it lands between
// -pi and pi for input from -3.5 pi to 2.5 pi. An input of pi gives 1.5 pi, which becomes -pi / 2.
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

// The volume field picks the height rule: 0 ignores height, 1 wants a height from bottom to top
// with both ends included, and 2, known to circles alone, compares the range to base with the
// radius. The ground limits are strict, so a point exactly on the rim of a circle or rectangle is
// outside. A segment has no inside.
int ShapeRep::isInside(WCoord pos) const {
  switch (type) {
    case SR_Circle:
      if (volume == 0) return pos.groundDistanceTo(base) < radius;
      if (volume == 1) return pos.groundDistanceTo(base) < radius && bottom <= pos.z && pos.z <= top;
      if (volume == 2) return pos.rangeTo(base) < radius;
      return 0;
    case SR_Rectangle:
      if (volume != 0 && volume != 1) return 0;
      // Turning the point back by the angle lets the rectangle be tested as if it were not turned.
      // Only this by-value copy changes, not the caller's position. With width 10 and base.x 100,
      // an x of 104.9 is inside and 105 is not.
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
  // Stays at 1e9 when there is nothing to measure to: a polygon without vertices, or a segment
  // whose ends are not set. Callers that look for the nearest shape can compare it like a real
  // distance.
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
        // The column is given as two copies of the centre, one at the bottom height and one at the
        // top.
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
    // A position in another coordinate type is compared in latitude and longitude, and the centre
    // takes the height of that position so that a difference in height adds nothing. Flat
    // positions reach the plain ground distance below.
    c.convertTo(WC_LLA);
    c.z = pos.z;
    return pos.distanceTo(c);
  }
  return std::hypot(pos.x - c.x, pos.y - c.y);
}

// For a polygon this is the mean of its vertices, not the centroid of its area: a square from
// (0,0) to (10,10) gives (5,5), and one more vertex at (5,0) pulls that to (5,4). The test on
// count also keeps the division from meeting zero.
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
    // The longer side is more than the half diagonal, so a circle of this size around base holds
    // the rectangle at any angle: 10 by 4 gives 10, where the corners lie about 5.4 away.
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
    // The first point replaces the box instead of widening it, so base does not count as part of
    // the outline. Base remains as a box of no size when a polygon has no vertices or a segment
    // has no ends.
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
  // Draws points in the bounding box until one lies inside the shape, which spreads them evenly
  // over it. A circle fills about 79 % of its box, so few tries are needed; after 50 misses the
  // centre is returned as it is.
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
    // A chain of n points has n - 1 edges, and closed adds the one from the last point back to the
    // first: four corners with closed 1 give 4 - 1 + 1 = 4 edges.
    for (int i = 0; i < n - 1 + closed; i++) {
      Coord2D cross{0, 0};
      if (segmentIntersect2F(a, b, c[i], c[(i + 1) % n], cross)) consider(cross);
    }
  };
  if (type == SR_Circle) {
    const Coord2D c{(float)base.x, (float)base.y};
    Coord2D p1{0, 0}, p2{0, 0};
    // This is the test that crosses() uses for a circle, so a circle reported here as crossed is
    // reported there too.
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

// A circle is answered by isNearSegment alone, without working out a crossing point. Rectangles
// and polygons go through nearestCrossing, whose point is dropped. The other kinds cross nothing.
int ShapeRep::crosses(float x0, float y0, float x1, float y1) const {
  if (type == SR_Circle) {
    return isNearSegment(Coord2D{x0, y0}, Coord2D{x1, y1},
                         Coord2D{(float)base.x, (float)base.y}, radius);
  }
  if (type != SR_Rectangle && type != SR_Polygon) return 0;
  Coord2D hit{0, 0};
  return nearestCrossing(x0, y0, x1, y1, &hit);
}

// Falls back to 1 without a map area or with a scale that is not positive, so callers can multiply
// by it without a check of their own.
double ShapeRep::pixelScale() const {
  TerrainRep* area = mapArea();
  MapAreaSeam* maps = mapAreaSeam();
  const float k = maps && area ? maps->getScale(area) : 1.0f;
  return k > 0 ? k : 1.0;
}

// Works in screen pixels from the positions that updateScreen and updatePolygonScreen left behind,
// so these must have run since the shape last changed. Sizes and distances are cut to whole
// pixels: with radius 20 and scale 0.5 the limit is 10, so a point 9.9 pixels away hits and one
// 10.2 away does not.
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
    // The base of a polygon is derived from its vertices, so it is worked out again from their
    // moved positions.
    base = getCenter();
    // Marks that the whole polygon moved. It differs from kNoVertexChange, so endEdit still
    // reports it.
    changedVertex = -99;
  } else if (type == SR_Segment && hasEnds) {
    from.x += dx, from.y += dy, from.z += dz;
    to.x += dx, to.y += dy, to.z += dz;
  }
  updateScreen();
}

void ShapeRep::shift(double dx, double dy) {
  // A locked shape stays where it is, unlike in moveBy, which does not look at the lock; its
  // screen position is refreshed all the same.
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
    // The centre is taken once, before the loop, because getCenter reads the very vertices that
    // are being moved. With the centre at x 5 and a target at x 20, each vertex moves by 15;
    // vertex heights stay.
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

// Gives the new kind a visible starting size: a twentieth of the map area's extents, or for a
// segment a diagonal 20 pixels wide and high around the screen position. Extents of 10000 by 6000
// make a radius of 500 or a rectangle of 500 by 300. A polygon keeps its type for good.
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
  // A circle takes the larger of the two values, so 30 and 40 give a radius of 40.
  if (type == SR_Circle) radius = std::max(a, b);
  if (type == SR_Rectangle) {
    width = a;
    height = b;
  }
}

// The table holds capacity entries from the start, all zero, while count says how many are real.
// Loops over the outline must therefore stop at count and not at vertices.size().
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
    // Grows with nine spare entries so that the next additions need no resize: a fifth vertex in a
    // full table of four makes the capacity 14.
    capacity = count + 9;
    vertices.resize((size_t)capacity, WCoord(0, 0, 0, WC_XYZ));
  }
  vertices[(size_t)count - 1] = WCoord(pos.x, pos.y, pos.z, WC_XYZ);
  currentVertex = count;
  changedVertex = count - 1;
  // Base must follow the vertices before updateScreen runs, since that projects base as well.
  base = getCenter();
  updateScreen();
  setShapeSelected(1);
}

// The last remaining vertex cannot be removed. An index outside the real vertices changes nothing
// and still gives 1; 0 means that the shape is no polygon or is down to one vertex.
int ShapeRep::removeVertex(int i) {
  if (type != SR_Polygon || count <= 1) return 0;
  if (i < 0 || i >= count) return 1;
  vertices.erase(vertices.begin() + i);
  // A zero entry at the end makes up for the erased one, so the table keeps its size in step with
  // capacity.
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
  // The boxes are ordered min x, max x, min y, max y, so the even entries start high and the odd
  // ones low, and the first vertex replaces them all.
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
  // With rotMode 2 the shape turns about a point of its own, which must not be overwritten; in the
  // other modes the rotation centre follows the shape's centre.
  if (rotMode != 2) rotCentre = getCenter();
}

// Leaves the target's zone alone, which is for the caller to set. The projected outline is not
// copied but rebuilt at the end from the copied vertices.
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

// The offset is in screen pixels. Projecting both (0,0) and the offset and subtracting cancels the
// position of the map area and leaves a pure shift in world units. The new shape belongs to the
// caller, who must hand it to a zone as duplicateAt does.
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
  // The name is asked for before the copy joins the zone's list, so the copy is not itself among
  // the shapes there.
  s->setName(zone->makeShapeName(name).c_str(), 0);
  zone->shapes.push_back(s);
  zone->newId();
  return s;
}

// Deselecting also clears the zone's own selection and the current vertex, but not while the zone
// or the shape, respectively, is being edited.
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
  // Cleared after the update is sent, so sendUpdate still runs with the changed vertex in place.
  // While the zone itself is edited nothing is sent, and the pending change is dropped here too.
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

// The caller owns the returned state. It holds geometry and vertex marks but no name, zone or
// screen positions; setState rebuilds the last of these.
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
  // Copies no more than the state really holds: a count of 5 with three stored vertices fills
  // three and leaves two at zero.
  std::copy_n(st->vertices.begin(), std::min((size_t)count, st->vertices.size()),
              vertices.begin());
  currentVertex = st->currentVertex, changedVertex = st->changedVertex;
  screenValid = 0;
  // The old outline belongs to the former vertices. Without a map area it is not rebuilt, and an
  // empty one makes hitTest miss a polygon instead of testing stale points.
  screenPts.clear();
  updateScreen();
}

void ShapeRep::relink() {
  // An angle is not carried over in rotMode 2; the other modes keep theirs.
  if (rotMode == 2) angle = 0;
  updatePolygonScreen();
  updateScreen();
}
