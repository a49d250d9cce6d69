// The trajectory follower.
#include "engine/models/motion_follow.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/log_file.h"
#include "core/strings.h"
#include "core/type_codes.h"
#include "core/units.h"
#include "dbobj/interface_set.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_scenario.h"
#include "engine/models/dyn_basic.h"
#include "engine/models/dyn_ctrl.h"
#include "engine/models/dyn_status.h"
#include "engine/kernel/engine_clock.h"
#include "engine/models/motion_common.h"
#include "mapfeatures/map_features.h"

namespace {
// Steers an entity from point to point along a trajectory, one step per tic. Step -1 picks the
// point to join, step 0 commands the leg's speed and climb, and step 1 steers until the point is
// reached; then the next point sends it back to step 0, or the trajectory's end mode stops,
// restarts or turns the run through steps 3 and 4. Steering aims at target, which is curPoint
// moved sideways by offset, while climb and altitude use curPoint itself. The direction, 1 or -1,
// decides which neighbour is next and which end is last.
constexpr double kPi = 3.14159265358979323846;
constexpr float kToDegrees = 57.29578f;


// The crossing of the lines (a1, a2) and (b1, b2) in x, y; false when they are parallel.
bool crossing(double ax1, double ay1, double ax2, double ay2, double bx1, double by1, double bx2,
              double by2, double* x, double* y) {
  const double dax = ax2 - ax1, day = ay2 - ay1, dbx = bx2 - bx1, dby = by2 - by1;
  const double den = dax * dby - day * dbx;
  const double scale = std::sqrt((dax * dax + day * day) * (dbx * dbx + dby * dby));
  // den is scale times the sine of the angle between the lines, so the limit is on the angle and
  // does not depend on the leg lengths. A line of zero length gives scale 0 and is refused as
  // well.
  if (scale == 0 || std::fabs(den) <= 1e-12 * scale) return false;
  // The fraction along the first line; it may lie outside 0 to 1, as the lines are taken as
  // endless.
  const double s = ((bx1 - ax1) * dby - (by1 - ay1) * dbx) / den;
  *x = ax1 + s * dax;
  *y = ay1 + s * day;
  return true;
}
}  // namespace

// Brings the start state along at once; the constructor with an id sets only the defaults and
// leaves initState() to the INIT phase.
MotionFollow::MotionFollow() : MotionFollow(0) { initState(); }

MotionFollow::MotionFollow(int componentId) : MotionBase(componentId, "MotionFollow") {
  status = 2;
  target.set(0, 0, 0);
  setDefault();
}

MotionFollow::~MotionFollow() {
  // The turn point and the name are owned here; the trajectory and its points are not and stay
  // untouched.
  delete turnPoint;
  forgetNames();
}

void MotionFollow::setDefault() {
  MotionBase::setDefault();
  join = 0;
  offset = 0;
  cruise_mode = 0;
  slow_down_at = 4;
}

void MotionFollow::initState() {
  Cv_CycleRate::reset(15, 0, 1);
  direction = 1;
  lastPoint = nullptr;
  status = 0;
  auto_run = 0;
  climbTimer = 0;
  stop();
}

void MotionFollow::forgetNames() {
  std::free(tjname);
  tjname = nullptr;
}

int MotionFollow::react(int type, MData* data) {
  // The climb angle depends on where the entity is, so it is worked out again when its position is
  // updated.
  if (type == EVENT && data && static_cast<Event*>(data)->isName("_EntUpdatePos")) computeClimb();
  return 1;
}

void MotionFollow::stop() {
  MotionBase::stop();
  // lastPoint is kept, so isNearLastPoint() still answers after the run has ended.
  curPoint = nullptr;
  delete turnPoint;
  turnPoint = nullptr;
  speed = 0;
}

int MotionFollow::setTrajectory(TrajRep* t, double offsetMetres) {
  if (running) {
    stop();
    // Must follow stop(), which clears auto_run. It restarts the run on the new trajectory below;
    // with a null trajectory the run stays off, but the flag remains and the next trajectory given
    // starts it.
    auto_run = 1;
  }
  trajectory = t;
  step = -1;
  status = 0;
  offset = offsetMetres;
  if (t && auto_run) running = 1;
  return t ? 1 : 0;
}

int MotionFollow::setTrajectory(const char* name, double offsetMetres) {
  TrajRep* t = dynamic_cast<TrajRep*>(motionFeature(this, FT_Trajectory, name));
  std::free(tjname);
  // The name is kept even when no trajectory was found, so update() still reports what was asked
  // for.
  tjname = strAlloc(name);
  return setTrajectory(t, offsetMetres);
}

void MotionFollow::setStartPoint(TrajPoint* point) {
  curPoint = point;
  lastPoint = nullptr;
  join = 0;
  // Step 0 skips the join step, which would otherwise replace the given point by one of its own
  // choice. Running is not set here.
  step = 0;
  retargetCount = 0;
  status = 1;
  if (point) target = point->v.pos;
}

void MotionFollow::setDirection(int d) {
  direction = d;
  // Keeps join at the end where the direction starts: forwards from the first point, backwards
  // from the last. A join of 2 (Closest) stays.
  if (d == 1 && join == 1) join = 0;
  if (d == -1 && join == 0) join = 1;
}

void MotionFollow::rebuildTrajectory(const WCoord* coords, int n) {
  if (!trajectory || n < 0 || (n > 0 && !coords)) return;
  // The current point is remembered by its id, used as an index, because its pointer may not
  // outlive the rebuild.
  const int remembered = curPoint ? curPoint->id : 0;
  TrajMgr* mgr = dynamic_cast<TrajMgr*>(trajectory->manager);
  for (int i = 0; i < n; i++) {
    WCoord flat(coords[i]);
    flat.convertToXYZ();
    if (mgr && trajectory->name) {
      mgr->setPoint(trajectory->name, i, flat, 0.0f, 0, 0, 10.0f);
    } else {
      // Points already there are reused in place; only those beyond the present count are added.
      TrajPoint* p = i < trajectory->points.nbElem() ? trajectory->point(i) : trajectory->addPoint(flat);
      p->v.pos = flat;
      p->v.setValues(0, 0, 0, 10);
    }
  }
  // Surplus points go from the end, so the indexes of the others hold. lastPoint is dropped before
  // its point is removed, or it would be left dangling.
  while (trajectory->points.nbElem() > n) {
    TrajPoint* last = trajectory->point(trajectory->points.nbElem() - 1);
    if (last == lastPoint) lastPoint = nullptr;
    if (mgr && trajectory->name)
      mgr->removePointAt(trajectory->name, trajectory->points.nbElem() - 1);
    else
      trajectory->removePoint(last, 0);
  }
  const int count = trajectory->points.nbElem();
  curPoint = remembered >= 0 && remembered < count ? trajectory->point(remembered) : nullptr;
}

int MotionFollow::isNearLastPoint(const WCoord& position, double radius) {
  if (!lastPoint) return 0;
  return motionGroundDistance(lastPoint->v.pos, position) <= radius ? 1 : 0;
}

void MotionFollow::forceSpeed(double v, bool quiet) {
  double forced = 0;
  // Only a v of 0 with dynamics present gives a speed back; otherwise speed waits for
  // applySpeed().
  if (forcedSpeed(v, quiet, "Deprecated: MotionGoto::forceSpeed()!\nUse setSpeed() and setSpeedMode()", &forced))
    speed = forced;
}

void MotionFollow::move(double v) {
  deprecatedSpeed(v, "Deprecated: MotionFollow::move(...)!\nUse move() and setSpeed()");
  move();
}

void MotionFollow::move2D(double v) {
  deprecatedSpeed(v, "Deprecated: MotionFollow::move2D(...)!\nUse move2D() and setSpeed()");
  move2D();
}

// ---- neighbours and geometry ----------------------------------------------------------------

TrajPoint* MotionFollow::nextOf(TrajPoint* p) const {
  return trajectory && p ? trajectory->nextPoint(p, direction) : nullptr;
}

TrajPoint* MotionFollow::previousOf(TrajPoint* p) const {
  return trajectory && p ? trajectory->previousPoint(p, direction) : nullptr;
}

void MotionFollow::computeTarget(TrajPoint* before, TrajPoint* point, TrajPoint* after) {
  if (!point) return;
  const WCoord& p = point->v.pos;
  if (!before && !after) {
    target = p;
  } else if (!before) {
    // The bearing back along the leg less a quarter turn points to the right of travel: heading
    // north, back is 180 degrees, less 90 is east, so a positive offset lies to the right.
    const double b = wrapAngle(motionBearing(after->v.pos, p) - kPi / 2);
    target = p.offsetBy(b, 0, offset);
  } else if (!after) {
    const double b = wrapAngle(motionBearing(p, before->v.pos) - kPi / 2);
    target = p.offsetBy(b, 0, offset);
  } else if (offset == 0) {
    target = p;
  } else {
    // At a corner both legs are shifted sideways and their crossing is the target. With legs (0,0)
    // to (0,100) to (100,100) and offset 10 the shifted lines are x = 10 and y = 90, so the target
    // is (10,90) and the entity stays 10 m inside the turn.
    WCoord B(before->v.pos), P(p), A(after->v.pos);
    B.convertToXYZ();
    P.convertToXYZ();
    A.convertToXYZ();
    // Right of a leg from u to v: (dy, -dx) normalised.
    auto shift = [this](const WCoord& u, const WCoord& v, double* sx, double* sy) {
      const double dx = v.x - u.x, dy = v.y - u.y, len = std::sqrt(dx * dx + dy * dy);
      *sx = len > 0 ? dy / len * offset : 0;
      *sy = len > 0 ? -dx / len * offset : 0;
    };
    double s1x, s1y, s2x, s2y, x, y;
    shift(B, P, &s1x, &s1y);
    shift(P, A, &s2x, &s2y);
    if (crossing(B.x + s1x, B.y + s1y, P.x + s1x, P.y + s1y, P.x + s2x, P.y + s2y, A.x + s2x,
                 A.y + s2y, &x, &y)) {
      target.x = x;
      target.y = y;
      target.ctype = WC_XYZ;
    } else {
      target = p;
    }
  }
}

// The reach value and *d come in the same unit, seconds or metres, so the caller can compare them
// directly. The point that gives the reach need not be at p: the first half of the U-turn uses the
// last point's reach for the turn point.
double MotionFollow::reachTo(BasicDyn* dyn, TrajPoint* reachOf, const WCoord& p, double* d) {
  bool timeUnit = false;
  const double r = reachValue(reachOf->v, &timeUnit);
  *d = timeUnit ? dyn->timeToReach(p) : motionGroundDistance(entity->pos, p);
  return r;
}

void MotionFollow::applySpeed(BasicDyn* dyn) {
  speed = motionModeSpeed(dyn, speed_mode, force_speed, curPoint ? &curPoint->v : nullptr,
                          motionGroundDistance(entity->pos, target));
  // In Manual mode the speed was only read from the dynamics, so nothing is commanded.
  if (speed_mode != 0) dyn->setSpeed(speed);
}

void MotionFollow::computeClimb() {
  // Zero unless a Constrained altitude gives a height to climb to. A point 100 m higher at 1000 m
  // ground distance gives atan(0.1), about 5.7 degrees.
  climbAngle = 0;
  if (!curPoint || alt_mode != 1 || !entity) return;
  const float d = static_cast<float>(motionGroundDistance(entity->pos, curPoint->v.pos));
  // Straight above or below the point: no climb angle rather than a division by zero.
  if (d <= 0) return;
  climbAngle = std::atan((curPoint->v.pos.z - entity->pos.z) / d);
}

void MotionFollow::steer(BasicDyn* dyn) {
  // A negative speed means moving backwards, so the entity faces away from the target; at speed 0
  // the heading is left alone.
  if (speed > 0) dyn->setHeadingTo(target);
  if (speed < 0) dyn->setHeadingAway(target);
}

// ---- the tic --------------------------------------------------------------------------------

int MotionFollow::tic() {
  if (!running || !trajectory || !trajectory->live) return 7;
  BasicDyn* dyn = dynamics();
  if (!dyn) return 1;
  switch (step) {
    case -1:
      return startStep(dyn);
    case 0:
      computeClimb();
      applySpeed(dyn);
      step = 1;
      return 0;
    case 1:
      return followStep(dyn);
    case 3:
      return uturnFirst(dyn);
    case 4:
      return uturnSecond(dyn);
    default:
      return 0;
  }
}

TrajPoint* MotionFollow::joinPoint(BasicDyn* dyn, TrajPoint** neighbour) {
  const int n = trajectory->points.nbElem();
  TrajPoint* p = nullptr;
  if (join == 0) {
    p = n > 0 ? trajectory->point(0) : nullptr;
    *neighbour = nextOf(p);
    return p;
  }
  if (join == 1) {
    p = n > 0 ? trajectory->point(n - 1) : nullptr;
    *neighbour = previousOf(p);
    return p;
  }
  // Stays the choice when no point scores below 1e9.
  p = curPoint;
  double best = 1e9;
  const double heading = dyn->getAzim();
  for (int i = 0; i < n; i++) {
    TrajPoint* q = trajectory->point(i);
    const double d = motionGroundDistance(entity->pos, q->v.pos);
    const double angle = std::fabs(wrapAngle(motionBearing(entity->pos, q->v.pos) - heading)) * kToDegrees;
    // Points within 60 degrees of the heading count by distance alone, others by distance times
    // the angle in degrees. One 100 m away at 90 degrees scores 9000 and loses to one 5000 m
    // straight ahead.
    const double score = angle <= 60 ? d : angle * d;
    if (score < best) {
      best = score;
      p = q;
    }
  }
  *neighbour = previousOf(p);
  return p;
}

int MotionFollow::startStep(BasicDyn* dyn) {
  PtfStatus* st = entity->getStatus();
  // move2D() sets the altitude mode to Manual, so followStep() commands no altitude or pitch for
  // these categories.
  if (st && (st->categ == 0 || st->categ == 2)) move2D();
  TrajPoint* neighbour = nullptr;
  curPoint = joinPoint(dyn, &neighbour);
  if (!curPoint) {
    // Nothing to join (no points, or no point found): the follow is over before it began.
    motionLog("MotionFollow::Entity(%s) found no point to join!\n", entity->getName());
    stop();
    return 0;
  }
  computeTarget(nullptr, curPoint, neighbour);
  step = 0;
  retargetCount = 0;
  status = 1;
  // So large that the first tic of the leg cannot look like moving away from the point.
  bestRange = 1e9f;
  bestBearing = 0;
  return 0;
}

int MotionFollow::followStep(BasicDyn* dyn) {
  if (!curPoint) {
    stop();
    return 0;
  }
  double d = 0;
  const double r = reachTo(dyn, curPoint, target, &d);
  bool reached = r >= d;
  if (!reached && closestApproach) {
    const float b = static_cast<float>(std::fabs(dyn->bearingOffset(target)));
    // Catches a point that is being passed outside its reach. bestRange and bestBearing hold the
    // values of the tic before, so both distance and bearing must have just grown. With a reach of
    // 50 m this counts only inside 150 m, so a wide turn far off does not skip the point.
    if (3 * r > d && d > bestRange && b > bestBearing) {
      reached = true;
    } else {
      bestRange = static_cast<float>(d);
      bestBearing = b;
    }
  }
  float f = 1.0f;
  if (cruise_mode) {
    const double t = dyn->timeToReach(curPoint->v.pos);
    if (slow_down_at > t) {
      if (TrajPoint* next = nextOf(curPoint)) {
        const WCoord& c = curPoint->v.pos;
        // The angle at the point between the way back to the entity and the next leg. Straight on
        // is 180 degrees and gives factor 1, a right-angled corner 0.5, a full reversal 0; with no
        // next point the factor stays 1.
        const double a = wrapAngle(motionBearing(c, entity->pos) - motionBearing(c, next->v.pos));
        f = static_cast<float>(std::fabs(a) * kToDegrees / 180.0f);
      }
    } else {
      // Further out the factor falls with the angle off the heading: 45 degrees off gives 0.75.
      f = (180.0f - static_cast<float>(std::fabs(dyn->bearingOffset(curPoint->v.pos))) * kToDegrees) / 180.0f;
    }
  }
  // The factor goes only into the command and not into speed, so it does not build up from tic to
  // tic.
  if (speed_mode == 0)
    speed = dyn->getTargetSpeed();
  else
    dyn->setSpeed(speed * f);

  if (reached) {
    if (curPoint != trajectory->endPoint(direction)) {
      // The event is raised while curPoint is still the point just reached; after the advance it
      // would be the next point's event.
      lastPoint = curPoint;
      bestRange = 1e9f;
      bestBearing = 0;
      raiseFeatureDefinition(this, curPoint->v.event, nullptr);
      curPoint = nextOf(curPoint);
      computeTarget(previousOf(curPoint), curPoint, nextOf(curPoint));
      steer(dyn);
      computeClimb();
      // The next tic applies the new point's speed before following goes on.
      step = 0;
      return 0;
    }
    return endOfTrajectory(dyn);
  }

  // The target is worked out again now and then, so a changed offset or a moved point takes effect
  // within the leg. At a rate of 10 the limit is 3, so it happens on every fourth tic.
  const int every = 30 / (rate > 0 ? rate : 1);
  if (++retargetCount > every) {
    retargetCount = 0;
    computeTarget(previousOf(curPoint), curPoint, nextOf(curPoint));
  }
  steer(dyn);
  // With a Manual altitude the height, pitch and climb are left to whoever commands the dynamics.
  if (alt_mode == 0) return 0;
  climbTimer += static_cast<float>(period());
  // Climb and speed are refreshed only once more than 2 seconds have added up.
  if (climbTimer > 2.0f) {
    computeClimb();
    applySpeed(dyn);
    climbTimer = 0;
  }
  dyn->setAltitude(alt_mode == 1 ? curPoint->v.pos.z : force_alt);
  // In Forced altitude mode computeClimb() leaves the angle at 0, so the pitch commanded is level.
  dyn->setPitch(climbAngle);
  dyn->setAltitudeMode(2, static_cast<float>(climbAngle), 2);
  return 0;
}

int MotionFollow::endOfTrajectory(BasicDyn* dyn) {
  lastPoint = curPoint;
  bestRange = 1e9f;
  bestBearing = 0;
  // The events come before the end mode is handled, because stop() clears curPoint. The last
  // point's event carries the point, unlike those along the way.
  raiseFeatureDefinition(this, curPoint->v.event, curPoint);
  // "_Done_Follow" stands in only when the trajectory's own event raised nothing.
  if (!raiseFeatureDefinition(this, trajectory->event, trajectory))
    entity->raiseEvent("_Done_Follow", T_Pointer, trajectory, TK_Entity);
  switch (trajectory->endMode) {
    case 1:
      dyn->setSpeed(0);
      if (alt_mode != 0) dyn->setPitch(0);
      stop();
      break;
    case 2:
      step = -1;
      // The next lap joins at the end where the direction starts, so a Closest join holds for the
      // first lap only.
      join = direction == 1 ? 0 : 1;
      break;
    case 3:
      step = 3;
      break;
    default:
      // No speed is commanded here, so the entity keeps moving as its dynamics stand.
      stop();
      break;
  }
  return 0;
}

int MotionFollow::uturnFirst(BasicDyn* dyn) {
  if (!lastPoint) {
    stop();
    return 0;
  }
  const double v = dyn->getSpeed(), h = dyn->getAzim();
  const float radius = (static_cast<float>(v * trajectory->turn) - static_cast<float>(kPi)) * 0.5f;
  // Placed once, 40 degrees clockwise of the heading, and kept over the tics so the entity has a
  // fixed point to head for.
  if (!turnPoint) turnPoint = new WCoord(entity->pos.offsetBy(h + 0.6981317007977318, 0, radius));
  dyn->setHeadingTo(*turnPoint);
  double d = 0;
  const double r = reachTo(dyn, lastPoint, *turnPoint, &d);
  if (r > d) {
    step = 4;
    // Dropped so that the second half places a turn point of its own.
    delete turnPoint;
    turnPoint = nullptr;
  }
  return 0;
}

int MotionFollow::uturnSecond(BasicDyn* dyn) {
  if (!lastPoint) {
    stop();
    return 0;
  }
  const double v = dyn->getSpeed(), h = dyn->getAzim();
  const float radius = (static_cast<float>(v * trajectory->turn) - static_cast<float>(kPi)) * 0.5f;
  if (!turnPoint) turnPoint = new WCoord(entity->pos.offsetBy(h - 2.0943951023931953, 0, radius * 0.5f));
  // Circles the turn point counter-clockwise, turned 4 degrees inwards from the tangent: due east
  // of it the bearing is 90 degrees and the heading -4, just west of north.
  dyn->setHeading(motionBearing(*turnPoint, entity->pos) - 1.6406094968746698);
  // The turn ends once the last point lies within 4 degrees of the heading.
  if (std::fabs(dyn->bearingOffset(lastPoint->v.pos)) < 0.06981317007977318) {
    lastPoint = nullptr;
    step = 0;
    delete turnPoint;
    turnPoint = nullptr;
    // curPoint is still the end point. With the direction reversed it no longer counts as the end,
    // so reaching it leads on to the points on the way back.
    direction = -direction;
  }
  return 0;
}

// ---- settings and report --------------------------------------------------------------------

void MotionFollow::setUserData(UsrInterface* u) {
  CInterface* c = settingsOf(u);
  if (!c) return;
  const char* v = c->getValue("tjname");
  // Must come before the offset is read, since setTrajectory() sets the offset to 0 here.
  if (v && *v) setTrajectory(v, 0);
  if ((v = c->getValue("offset")) && *v) offset = static_cast<float>(std::atof(v));
  if ((v = c->getValue("slow_down_at")) && *v) slow_down_at = std::atoi(v);
  v = c->getValue("cruise_mode");
  if (v && strMeansFalse(v)) cruise_mode = 0;
  if (v && strMeansTrue(v)) cruise_mode = 1;
  v = c->getValue("join");
  if (v && strEqual(v, "First")) {
    // Each join text sets the direction with it, so an earlier direction does not survive.
    join = 0;
    direction = 1;
  } else if (v && strEqual(v, "Last")) {
    join = 1;
    direction = -1;
  } else if (v && strEqual(v, "Closest")) {
    join = 2;
    direction = 1;
  }
  // Read last, so that an auto_run among the values starts the run with the trajectory and join
  // already in place.
  readMotionSettings(c, settings());
}

void MotionFollow::update(const char* text) {
  // Indexed by join, with the same words setUserData() reads, so a report can be read back as
  // settings.
  static const char* const kJoins[] = {"First", "Last", "Closest"};
  openUpdate(text);
  Cv_Component::update("tjname", tjname ? tjname : "");
  Cv_Component::update("offset", trimFloat(static_cast<float>(offset)));
  updateForced();
  Cv_Component::update("slow_down_at", trimInt(slow_down_at));
  updateSpeedMode();
  if (join >= 0 && join < 3) Cv_Component::update("join", kJoins[join]);
  closeUpdate();
}
