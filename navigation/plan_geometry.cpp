// Flight-plan geometry and schedule: terminator fixes, turn angles, leg lengths, tracks and
// estimated times, screen points and the time to go. Map coordinates (flat metres).
#include <cmath>
#include <cstring>

#include "core/kernel_flavour.h"
#include "core/units.h"
#include "database/gui_state.h"
#include "database/scenario.h"
#include "maps/terrain_rep.h"
#include "navigation/flight_plan.h"

namespace {

constexpr double kDmeFactor = 1.2;
constexpr double kSecondsPerMinute = 60;
constexpr double kHoldLegs = 4;
constexpr double kFoot = 0.3048;
constexpr double kClimbFeetPerMinute = 3000;
constexpr double kClimbSpeed = 128.611;
// 15 degrees in radians.
constexpr double kClimbElevation = 0.2617993877991494;
constexpr double kDegPerRad = 57.29577951308232;
constexpr double kPi = 3.14159265358979323846;

// A point at exactly x 0, y 0 counts as not set, whatever its altitude.
bool isSet(const WCoord& c) { return c.x != 0 || c.y != 0; }

// The leg types whose end computeLegs works out as a fix apart from the point's position.
bool atFix(int code) {
  return code == LEG_FC || code == LEG_FD || code == LEG_CR || code == LEG_VR;
}

bool isHolding(int code) { return code == LEG_HA || code == LEG_HF || code == LEG_HM; }

// The reference position of a point: its fix for legs that end at one, else its position.
const WCoord& posRef(const FlightPoint* p) { return atFix(p->term.type) ? p->term.fix : p->pos; }

// A flat point at z 0, type 0.
WCoord flat(double x, double y) { return WCoord(x, y, 0, WC_XYZ); }

// b with a's altitude (its x and y kept): the horizontal distance from a.
double horizontal(const WCoord& a, const WCoord& b) {
  WCoord level(b);
  level.z = a.z;
  return a.distanceTo(level);
}

// The intersection of the line through t and w with the circle (centre c, radius r) nearer
// to t (the first on a tie); false when they do not meet.
bool lineCircle(const WCoord& t, const WCoord& w, const WCoord& c, double r, WCoord* out) {
  // Puts t + s * (w - t) into the circle's equation and solves the quadratic for s. With t (0,0),
  // w (10,0), c (10,0) and r 4, s is 0.6 or 1.4; the smaller gives (6,0).
  double dx = w.x - t.x, dy = w.y - t.y;
  double fx = t.x - c.x, fy = t.y - c.y;
  double a = dx * dx + dy * dy;
  // With t and w at one place there is no direction, and the division below would be by zero.
  if (a == 0) return false;
  double b = 2 * (fx * dx + fy * dy);
  double cc = fx * fx + fy * fy - r * r;
  double disc = b * b - 4 * a * cc;
  if (disc < 0) return false;
  double root = std::sqrt(disc);
  double t1 = (-b - root) / (2 * a), t2 = (-b + root) / (2 * a);
  // s is not limited to 0..1: the meeting point may lie behind t or beyond w.
  double s = std::fabs(t1) <= std::fabs(t2) ? t1 : t2;
  *out = flat(t.x + s * dx, t.y + s * dy);
  return true;
}

// The crossing of the segments a1-a2 and b1-b2 in single precision; false when none.
bool segmentCrossing(const WCoord& a1, const WCoord& a2, const WCoord& b1, const WCoord& b2,
                     WCoord* out) {
  // The differences are formed in double and only then narrowed, which keeps the digits that large
  // map coordinates would lose in single precision.
  float rx = (float)(a2.x - a1.x), ry = (float)(a2.y - a1.y);
  float sx = (float)(b2.x - b1.x), sy = (float)(b2.y - b1.y);
  float den = rx * sy - ry * sx;
  // den is the cross product of the two directions and goes to 0 as they become parallel.
  if (std::fabs(den) < 1e-7f) return false;
  float qx = (float)(b1.x - a1.x), qy = (float)(b1.y - a1.y);
  float t = (qx * sy - qy * sx) / den;
  float u = (qx * ry - qy * rx) / den;
  // t and u are the shares along each segment; both ends count as part of it, so segments that
  // just touch do cross.
  if (t < 0 || t > 1 || u < 0 || u > 1) return false;
  *out = flat(a1.x + t * rx, a1.y + t * ry);
  return true;
}

void project(TerrainRep* area, const WCoord& c, float out[3]) {
  WCoord m;
  // Works on a converted copy, so the point keeps its coordinate type.
  c.convertedCopy(m, WC_XYZ);
  Coord3D p = area->toScreen(m.x, m.y, m.z);
  out[0] = (float)p.x, out[1] = (float)p.y, out[2] = (float)p.z;
}

}  // namespace

// Goes through the legs from front to back, each pass settling the end of the leg from p to q. The
// order matters: posRef(p) may be the fix that the pass before worked out. A leg whose geometry
// has no solution gets legError 1 and keeps its old fix.
void FlightPlan::computeLegs() {
  if (points.size() < 2) return;
  const bool engine = kernelIsEngine();
  for (size_t i = 0; i + 1 < points.size(); i++) {
    FlightPoint* p = points[i];
    FlightPoint* q = points[i + 1];
    FlightPoint* r = i + 2 < points.size() ? points[i + 2] : nullptr;
    PathTerminator& t = q->term;
    // The first point ends no leg, so the loop would leave its fix alone. The fix of an RF leg is
    // its arc centre and is kept.
    if (i == 0 && p->term.type != LEG_RF) p->term.fix = p->pos;
    q->legError = 0;
    switch (t.type) {
      case LEG_FD: {
        const WCoord& from = posRef(p);
        double d = from.distanceTo(q->pos);
        // d only places a second point on the course line; lineCircle treats it as endless, so its
        // length does not limit the result.
        WCoord w = from.offsetBy(q->track, 0, d);
        WCoord hit;
        if (lineCircle(from, w, q->pos, kDmeFactor * t.distance, &hit))
          t.fix = hit;
        else
          q->legError = 1;
        break;
      }
      case LEG_FC:
        t.fix = q->pos.offsetBy(q->track, 0, t.distance);
        t.fix.z = 0;
        t.fix.ctype = WC_XYZ;
        break;
      case LEG_CR:
      case LEG_VR: {
        const WCoord& from = posRef(p);
        double d = from.distanceTo(q->pos);
        // Here d does limit the result: both lines are segments of that length, and a crossing
        // farther out than the distance between the two points is not found.
        WCoord w1 = from.offsetBy(q->track, 0, d);
        WCoord w2 = q->pos.offsetBy(t.bearing, 0, d);
        WCoord hit;
        if (segmentCrossing(from, w1, q->pos, w2, &hit))
          t.fix = hit;
        else
          q->legError = 1;
        break;
      }
      case LEG_RF:
        // An engine keeps the arc's length as the plan holds it.
        if (r && !engine) t.distance = (float)t.fix.arcLength(posRef(q), posRef(r));
        break;
      case LEG_HA:
      case LEG_HF:
      case LEG_HM: {
        WCoord fix = q->pos;
        // A holding tied to a record takes its shape from there; otherwise it is built from the
        // point's own bearing, radius and leg length.
        if (q->refKind == NRK_Holding && q->navRef) {
          auto* h = static_cast<GeoRefHolding*>(q->navRef);
          t.way = h->turn == 'L' ? -1 : 1;
          t.fix = h->nav.pos;
          fix = t.fix;
          t.holdHalfWidth = (float)(fix.distanceTo(h->abeam) / 2);
          t.holdCorner1 = h->abeam;
          t.holdCorner2 = h->outboundEnd;
          t.holdCorner3 = h->inboundEnd;
        } else {
          // Without a length the leg is one minute of flight: at 100 m/s, 6000 m.
          double leg = t.distance != 0 ? t.distance : q->speed * kSecondsPerMinute;
          t.holdHalfWidth = t.radius;
          // With bearing 0, way 1, radius 1000 and leg 6000, corner 1 lies 2000 m from the point
          // at 90 degrees, and corners 2 and 3 lie 6000 m from corner 1 and from the point at 180
          // degrees. Way -1 mirrors the pattern.
          t.holdCorner1 = q->pos.offsetByLLA(t.way * kPi / 2 + t.bearing, 0, 2.0 * t.radius);
          t.holdCorner2 = t.holdCorner1.offsetByLLA(t.bearing + kPi, 0, leg);
          t.holdCorner3 = q->pos.offsetByLLA(t.bearing + kPi, 0, leg);
        }
        // The centres of the two half circles, each midway between the ends of the straight sides.
        t.holdCentre1.setMiddle(fix, t.holdCorner1);
        t.holdCentre2.setMiddle(t.holdCorner2, t.holdCorner3);
        break;
      }
      default:
        t.fix = q->pos;
        break;
    }
  }
  update();
}

void FlightPlan::computeSchedule(int start, const State* state) {
  int n = (int)points.size();
  if (n < 2 || start >= n || start < 0) return;
  // The last speed and altitude that were not 0. A point without its own is reckoned with those of
  // the points before it; trueSpeed reads their current values at each call.
  double speed = 0, alt = 0;
  auto trueSpeed = [&]() { return bandedScale(speed, alt / kFoot); };
  bool initialised = false;
  for (int i = start; i < n; i++) {
    FlightPoint* prev = i > 0 ? points[(size_t)(i - 1)] : nullptr;
    FlightPoint* c = points[(size_t)i];
    FlightPoint* next = i + 1 < n ? points[(size_t)(i + 1)] : nullptr;
    // The first point has no leg leading to it and only gets missing values filled in. With start
    // 0 the reckoning thus begins at point 1, just as with start 1.
    if (!prev) {
      if (next && isSet(c->pos) && isSet(next->pos)) {
        if (c->track == 0) c->track = (float)c->pos.headingTo(next->pos);
        if (c->distance == 0) c->distance = (float)horizontal(c->pos, next->pos);
      }
      continue;
    }
    c->legError = 0;
    if (!initialised) {
      initialised = true;
      if (state) {
        prev->distance = (float)state->pos.distanceTo(prev->term.fix);
        prev->track = (float)state->pos.headingTo(prev->term.fix);
        speed = state->speed, alt = state->altitude;
        double tv = trueSpeed();
        prev->eta = prev->distance < 0 || state->speed < 1 ? -1.0f
                                                           : (float)(-(prev->distance / tv));
      } else {
        if (prev->speed != 0) speed = prev->speed;
        if (prev->altitude != 0) alt = prev->altitude;
        prev->distance = 0, prev->track = 0;
        // Times count from 0 at the first point used; -1 stands for unknown.
        prev->eta = speed < 1 ? -1.0f : 0.0f;
      }
    }
    if (next && isSet(c->pos)) {
      if (isSet(next->pos)) {
        if (c->track == 0) c->track = (float)c->pos.headingTo(next->pos);
        if (c->distance == 0) c->distance = (float)horizontal(c->pos, next->pos);
      } else if (c->track == 0) {
        c->track = prev->track;
      }
    }
    PathTerminator& t = c->term;
    switch (t.type) {
      case LEG_DF:
        if (next) t.altitude = next->altitude;
        break;
      case LEG_FC:
      case LEG_FD:
        c->distance = (float)posRef(prev).distanceTo(t.fix);
        c->track = (float)posRef(prev).headingTo(t.fix);
        break;
      case LEG_CR:
      case LEG_VR:
        c->distance = (float)posRef(prev).distanceTo(t.fix);
        break;
      case LEG_HA:
      case LEG_HF:
      case LEG_HM:
        // The way to the holding point plus four leg lengths: 10000 m and legs of 6000 m make
        // 34000 m.
        c->distance = (float)(prev->pos.distanceTo(c->pos) + kHoldLegs * t.distance);
        break;
      case LEG_CA:
        c->track = prev->track;
        c->speed = prev->speed;
        // The time to climb the altitude difference, times the speed: 914.4 m is 3000 feet, hence
        // one minute, and without a speed 60 * 128.611 or about 7717 m.
        c->distance = (float)(std::fabs(c->altitude - prev->altitude) / kFoot /
                              kClimbFeetPerMinute * kSecondsPerMinute *
                              (prev->speed != 0 ? prev->speed : kClimbSpeed));
        break;
      default:
        if (isSet(prev->pos))
          c->distance = (float)prev->pos.distanceTo(c->pos);
        else if (i >= 2)
          c->distance = (float)points[(size_t)(i - 2)]->pos.distanceTo(c->pos);
        else
          c->distance = prev->distance, c->track = prev->track;
        c->track = (float)prev->pos.headingTo(c->pos);
        break;
    }
    if (c->speed != 0) speed = c->speed;
    if (c->altitude != 0) alt = c->altitude;
    double tv = trueSpeed();
    // An unknown time passes on to the points after it, as a sum cannot be formed from it.
    // Otherwise 12000 m at 120 m/s puts c 100 s after prev.
    if (prev->eta == -1 || c->distance < 0 || speed < 1 || tv <= 0)
      c->eta = -1;
    else
      c->eta = (float)(prev->eta + c->distance / tv);
    // The arc is kept in the point where it begins, as in computeLegs, so it can be measured only
    // once the next point is at hand.
    if (prev->term.type == LEG_RF) {
      PathTerminator& pt = prev->term;
      pt.radius = (float)horizontal(pt.fix, prev->pos);
      pt.distance = (float)pt.fix.arcLength(c->pos, prev->pos);
      pt.bearing = (float)std::fabs(pt.fix.angleBetween(c->pos, prev->pos));
      c->distance = pt.distance;
    }
  }
  computeScreen(nullptr);
}

int FlightPlan::computeScreen(TerrainRep* area) {
  // A null area means the map of the current scenario; without one nothing is projected and the
  // result is 0.
  if (!area && guiState.currentScenario) area = guiState.currentScenario->mapArea;
  if (!area) return 0;
  for (size_t i = 0; i < points.size(); i++) {
    FlightPoint* p = points[i];
    project(area, p->pos, p->screenPos);
    project(area, p->term.fix, p->term.screenFix);
    // A climb leg ends at an altitude, not at a place. Its screen point is reckoned from the
    // previous point along track and climb angle, and replaces the projection made above.
    if (p->term.type == LEG_CA && i > 0) {
      const FlightPoint* prev = points[i - 1];
      project(area, prev->pos.offsetByLLA(p->track, kClimbElevation, p->distance), p->screenPos);
    }
    if (isHolding(p->term.type)) {
      project(area, p->term.holdCorner1, p->term.holdScreen[0]);
      project(area, p->term.holdCorner2, p->term.holdScreen[1]);
      project(area, p->term.holdCorner3, p->term.holdScreen[2]);
    }
  }
  return (int)points.size();
}

void FlightPlan::computeTurns() {
  if (nav) {
    // Binding comes first because computeLegs takes holding shapes from the bound records, and the
    // schedule in turn needs the fixes from computeLegs.
    for (FlightPoint* p : points) p->bindNavRef(nav, false);
  }
  computeLegs();
  computeSchedule(0, nullptr);
  int n = (int)points.size();
  auto angleAt = [&](int s, int r, int p) {
    // The angle between the directions to the two neighbours, cut to whole degrees: 180 is
    // straight on, 90 a right-angled turn.
    return (int16_t)(points[(size_t)s]->pos.angleBetween(points[(size_t)r]->pos,
                                                         points[(size_t)p]->pos) *
                     kDegPerRad);
  };
  for (int s = 0; s < n; s++) {
    int r = s - 1, p = s + 1;
    FlightPoint* c = points[(size_t)s];
    if (r < 0 || p >= n) {
      c->turn = 180;
      continue;
    }
    c->turn = angleAt(s, r, p);
    // 0 is either a full reversal or a neighbour on the same spot. A neighbour closer than 1 m is
    // passed over for the one beyond it; if there is none, the 0 stays.
    if (c->turn != 0) continue;
    if (c->pos.distanceTo(points[(size_t)r]->pos) < 1) r = r > 0 ? r - 1 : -1;
    if (c->pos.distanceTo(points[(size_t)p]->pos) < 1) p = p + 1 < n ? p + 1 : -1;
    if (r >= 0 && p >= 0) c->turn = angleAt(s, r, p);
  }
}

int FlightPlan::legHeading(int i, double* out) const {
  if (i < 0 || i + 1 >= (int)points.size() || !out) return 0;
  *out = points[(size_t)i]->pos.headingTo(points[(size_t)(i + 1)]->pos);
  return 1;
}

// Seconds from the first point of that name, or from the start when the name is null, to the end
// of the plan, cut to a whole number: 4500 m at 100 m/s gives 45. Altitude differences do not
// count.
int FlightPlan::timeToGo(float speed, const char* pointName) const {
  size_t from = 0;
  if (pointName) {
    from = points.size();
    for (size_t i = 0; i < points.size(); i++)
      if (points[i]->name && strcmp(points[i]->name, pointName) == 0) {
        from = i;
        break;
      }
    // Tested before the speed, so an unknown name gives -2 even at speed 0.
    if (from == points.size()) return -2;
  }
  // Stands for "not reached" and avoids the division by zero below.
  if (speed == 0) return 999999999;
  double sum = 0;
  for (size_t i = from; i + 1 < points.size(); i++) {
    const WCoord& a = points[i]->pos;
    const WCoord& b = points[i + 1]->pos;
    if (a.ctype != WC_XYZ)
      sum += a.distanceTo(WCoord(b.x, b.y, a.z, a.ctype));
    else
      sum += std::hypot(b.x - a.x, b.y - a.y);
  }
  return (int)(sum / speed);
}

// Tries whole numbers c below 10 * a. Each gives a circle of radius sqrt(c * c + a * a) and its
// arc over a chord of 2 * a; the c whose arc is closest to b is returned. For a = 1, c = 1 gives
// 2.221, so b = 2.2 yields 1. When 10 * a is 1 or less nothing is tried and the result is 0.
int FlightPlan::arcRadiusFor(double a, double b) {
  int best = 0;
  double bestError = 0;
  for (int c = 1; 10 * a > c; c++) {
    double r = std::sqrt((double)c * c + a * a);
    double angle = 2 * std::atan(a / c) * kDegPerRad;
    double error = std::fabs(2 * kPi * r * angle / 360 - b);
    // On equal errors the smaller c stays; best == 0 marks that nothing has been tried yet.
    if (best == 0 || error < bestError) best = c, bestError = error;
  }
  return best;
}
