// The slide motion along a path or a trajectory.
#include "engine/models/motion_slide.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "core/log_file.h"
#include "core/strings.h"
#include "core/type_codes.h"
#include "core/units.h"
#include "dbobj/interface_set.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_scenario.h"
#include "engine/models/dyn_basic.h"
#include "engine/models/dyn_linear.h"
#include "engine/models/dyn_status.h"
#include "engine/kernel/engine_clock.h"
#include "engine/models/motion_common.h"
#include "mapfeatures/map_features.h"

namespace {
// Runs the slide as a state machine on `step`, one state per tic: start (-1) picks the point to
// join, approach (0) brings the entity to it, nextLeg (1) prepares the leg to the point at
// pointIndex, a path or trajectory leg (2) moves the entity along it, and end (3) raises the
// closing events and applies the line's end mode. A new step takes effect on the next tic. Legs
// alternate between 1 and 2 until pointIndex passes the last point. Path legs hold the dynamics
// and trajectory slides freeze them, so an ending slide has to go through stop, which releases
// both.
constexpr double kPi = 3.14159265358979323846;

}  // namespace

MotionSlide::MotionSlide() : MotionSlide(0) { initState(); }

MotionSlide::MotionSlide(int componentId) : MotionBase(componentId, "MotionSlide") { setDefault(); }

MotionSlide::~MotionSlide() { forgetNames(); }

void MotionSlide::setDefault() {
  MotionBase::setDefault();
  do_bank = 0;
  auto_run = 0;
  force_hdg = 0;
}

void MotionSlide::initState() {
  forgetNames();
  bankCtrl.setParams(1, 16.0, 0.03490658503988659);
  stop();
  // Starts far above real distances, so the first range measured in approach cannot look like
  // moving away from the point.
  bestRange = 1e9f;
  curPoint = nullptr;
  curPathPoint = nullptr;
  status = 0;
  speedTimer = 0;
}

// The pointers are nulled after the free because initState and the destructor both come here.
void MotionSlide::forgetNames() {
  std::free(pt_name);
  std::free(tj_name);
  pt_name = tj_name = nullptr;
}

int MotionSlide::react(int type, MData* data) {
  // An outside change of position during a leg sends the slide back to nextLeg, which works out
  // the leg's duration again from the new place while pointIndex stays the same.
  if (type == EVENT && data && step == 2 && static_cast<Event*>(data)->isName("_EntUpdatePos")) step = 1;
  return 1;
}

// ---- commands -------------------------------------------------------------------------------

void MotionSlide::move() {
  // With no current point, start joins the line at its first point instead of the one reached
  // earlier.
  curPathPoint = nullptr;
  curPoint = nullptr;
  MotionBase::move();
}

void MotionSlide::move(double v) {
  deprecatedSpeed(v, "Deprecated: MotionSlide::move(...)!\nUse move() and setSpeed()");
  curPathPoint = nullptr;
  curPoint = nullptr;
  move();
}

void MotionSlide::move2D(double v) {
  move(v);
  move2D();
}

void MotionSlide::resume() {
  init(RESET, nullptr);
  running = 1;
  // Done last, so that the point chosen here is the one start finds and keeps; without it the
  // slide would begin again at the first point.
  closestPoint();
}

void MotionSlide::resume2D() {
  init(RESET, nullptr);
  running = 1;
  // Mode 0 skips both height branches of the steps: neither the line's height (1) nor the forced
  // altitude (2) is followed.
  alt_mode = 0;
  closestPoint();
}

void MotionSlide::resume(double v) {
  deprecatedSpeed(v, "Deprecated: MotionSlide::resume(...)!\nUse resume() and setSpeed()");
  resume();
}

void MotionSlide::resume2D(double v) {
  deprecatedSpeed(v, "Deprecated: MotionSlide::resume2D(...)!\nUse resume() and setSpeed()");
  resume2D();
}

void MotionSlide::stop() {
  MotionBase::stop();
  // initState also comes here, possibly before there is an entity, hence the null test.
  BasicDyn* d = entity ? entity->getDyn() : nullptr;
  if (d) d->hold = 0;
  if (d && carrying) d->unfreeze();
  carrying = 0;
}

// The trajectory slide moves the position itself: the dynamics keep ticking their followers
// (the attitude shown follows the commands) but must not move the entity a second time.
// Dynamics frozen by someone else stay frozen when the slide stops.
void MotionSlide::carry(BasicDyn* dyn) {
  // Called on each tic of a trajectory slide, so only the first call freezes. If the dynamics were
  // already frozen, carrying stays 0 and stop will not unfreeze them.
  if (carrying || dyn->frozen) return;
  dyn->freeze();
  carrying = 1;
}

void MotionSlide::setPath(PathRep* p) {
  // The old slide is stopped while its path is still set; auto_run then makes the last line start
  // the new one.
  if (running) {
    stop();
    auto_run = 1;
  }
  path = p;
  step = -1;
  status = 0;
  if (auto_run) running = 1;
}

void MotionSlide::setPath(const char* name) {
  PathRep* p = dynamic_cast<PathRep*>(motionFeature(this, FT_Path, name));
  std::free(pt_name);
  // The name is kept even when the lookup gives no path, so update still reports what was asked
  // for.
  pt_name = strAlloc(name);
  setPath(p);
}

// Unlike setPath, this leaves `running` as it is; step -1 makes the next active tic begin with
// start.
void MotionSlide::setTrajectory(TrajRep* t) {
  trajectory = t;
  step = -1;
  status = 0;
}

void MotionSlide::setTrajectory(const char* name) {
  TrajRep* t = dynamic_cast<TrajRep*>(motionFeature(this, FT_Trajectory, name));
  std::free(tj_name);
  tj_name = strAlloc(name);
  setTrajectory(t);
}

void MotionSlide::forceSpeed(double v, bool quiet) {
  double forced = 0;
  if (forcedSpeed(v, quiet, "Deprecated: MotionSlide::forceSpeed()!\nUse setSpeed() and setSpeedMode()", &forced))
    speed = static_cast<float>(forced);
}

// ---- the line and its points ----------------------------------------------------------------

LineRep* MotionSlide::line() const {
  // A path wins when both lines are set. current, setCurrent and nextLeg make the same test and
  // must agree with this one, since setCurrent casts the point to the matching type.
  if (path) return path;
  return trajectory;
}

LinePoint* MotionSlide::current() const {
  if (path) return curPathPoint;
  return curPoint;
}

int MotionSlide::pointCount() const { return line() ? line()->count() : 0; }

LinePoint* MotionSlide::pointAt(int i) const {
  // An index outside the line gives null, which start and nextLeg use to notice that there is no
  // point left.
  return i >= 0 && i < pointCount() ? line()->linePoint(i) : nullptr;
}

void MotionSlide::setCurrent(LinePoint* p) {
  if (path)
    curPathPoint = static_cast<PathPoint*>(p);
  else
    curPoint = static_cast<TrajPoint*>(p);
}

void MotionSlide::closestPoint() {
  curPoint = nullptr;
  curPathPoint = nullptr;
  if (!entity) return;
  double best = 1e9;
  for (int i = 0; i < pointCount(); i++) {
    LinePoint* p = pointAt(i);
    const double d = motionGroundDistance(p->v.pos, entity->pos);
    // The strict comparison keeps the first of several equally near points.
    if (d < best) {
      best = d;
      setCurrent(p);
      // pointIndex is the target of the leg after the joined point: if the point at index 2 is
      // closest, the slide approaches it and then heads for index 3.
      pointIndex = i + 1;
    }
  }
}

// ---- commands to the dynamics ---------------------------------------------------------------

void MotionSlide::applySpeed(BasicDyn* dyn) {
  LinePoint* cur = current();
  // The current point's values and the 3D range to it feed the speed modes, so the current point
  // must be set before this is called.
  speed = static_cast<float>(motionModeSpeed(dyn, speed_mode, force_speed, cur ? &cur->v : nullptr,
                                             cur ? entity->pos.rangeTo(cur->v.pos) : 0.0));
  dyn->setSpeed(speed);
  speedTimer = 0;
}

void MotionSlide::headingCommand(BasicDyn* dyn, const WCoord& p) {
  // Without speed the last heading command is left standing.
  if (speed == 0) return;
  double h = motionBearing(entity->pos, p);
  // Moving backwards turns the nose away from the point. With the point due north and a speed of
  // -5, the heading is south, and advancing by the negative distance still carries the entity
  // north.
  if (speed < 0) h = wrapAngle(h + kPi);
  heading = static_cast<float>(h);
  if (force_hdg)
    dyn->enforceHeading(heading);
  else
    dyn->setHeading(heading);
}

void MotionSlide::bankStep(BasicDyn* dyn) {
  if (!curPathPoint) return;
  float e = static_cast<float>(motionBearing(entity->pos, curPathPoint->v.pos) - dyn->getAzim());
  // Wrapped first, so that a bearing of 10 degrees against a heading of 350 counts as 20 and not
  // as -340. The error in degrees then serves as the bank angle, limited to 45 either way: a point
  // 60 degrees to the right asks for 45.
  e = static_cast<float>(wrapAngle(e)) * 57.29578f;
  if (e > 45) e = 45;
  if (e < -45) e = -45;
  bankCtrl.setTarget(e * 0.017453292519943295);
  bankCtrl.step();
  dyn->setRoll(bankCtrl.value);
}

// ---- the tic --------------------------------------------------------------------------------

int MotionSlide::tic() {
  if (!running || (!path && !trajectory)) return 7;
  BasicDyn* dyn = dynamics();
  if (!dyn) return 1;
  if (!line()->live) return 7;
  const bool isPath = path != nullptr;
  const double dt = getCurrentTime() - timeBase;
  switch (step) {
    case -1:
      start(dyn, isPath);
      break;
    case 0:
      approach(dyn, isPath, dt);
      break;
    case 1:
      nextLeg(dyn);
      break;
    case 2:
      if (isPath)
        slidePathLeg(dyn, dt);
      else
        slideTrajectoryLeg(dyn, dt);
      break;
    case 3:
      end(dyn, isPath, dt);
      break;
    default:
      break;
  }
  speedTimer += static_cast<float>(dt);
  // A slide that has just ended commands no speed any more.
  if (speedTimer > 2.0f && running) applySpeed(dyn);
  return 0;
}

int MotionSlide::start(BasicDyn* dyn, bool isPath) {
  if (!isPath) {
    PtfStatus* st = entity->getStatus();
    if (st && (st->categ == 0 || st->categ == 2)) move2D();
  }
  // A point chosen by closestPoint is kept together with its pointIndex; otherwise the slide joins
  // at index 0 and its first leg leads to index 1.
  if (!current()) {
    setCurrent(pointAt(0));
    pointIndex = 1;
  }
  if (!current()) {
    // A line without points: nothing to slide along.
    motionLog("MotionSlide::Entity(%s) has no point to slide to!\n", entity->getName());
    stop();
    return 0;
  }
  status = 1;
  roll = 0;
  step = 0;
  bestRange = 1e9f;
  // A path point is joined within a fixed metre, a trajectory point within its own reach, which is
  // read here once for the approach.
  if (isPath)
    legProgress = 0;
  else
    reach = current()->v.reach;
  dyn->setRoll(0);
  return 0;
}

int MotionSlide::approach(BasicDyn* dyn, bool isPath, double dt) {
  LinePoint* cur = current();
  if (!cur) {
    stop();
    return 0;
  }
  applySpeed(dyn);
  headingCommand(dyn, cur->v.pos);
  if (alt_mode == 1) {
    elevation = static_cast<float>(entity->pos.elevationTo(cur->v.pos));
    dyn->setPitch(elevation);
    if (elevation != 0) dyn->setState(0);
  } else if (alt_mode == 2) {
    dyn->setAltitude(force_alt);
  }
  if (isPath && do_bank) bankStep(dyn);
  const double d = motionGroundDistance(entity->pos, cur->v.pos);
  // The second test catches a point that was missed: the range has grown since the last tic and is
  // less than one second of travel. At 50 m/s, going from 12 m to 15 m counts as arrived, while
  // going from 60 m to 65 m does not.
  const bool arrived = (isPath ? d < 1.0 : reach > d) || (d > bestRange && dyn->getSpeed() > d);
  if (arrived) {
    step = 1;
    legProgress = 0;
    return 0;
  }
  bestRange = static_cast<float>(d);
  // Towards a path the dynamics still move the entity and only a forced altitude is written here;
  // towards a trajectory the position is moved below.
  if (isPath) {
    if (alt_mode == 2) {
      dyn->setAltitude(force_alt);
      entity->pos.z = dyn->getAltitude();
    }
    return 0;
  }
  carry(dyn);
  if (alt_mode == 1)
    advance(entity->pos, heading, elevation, speed * dt);
  else
    advanceFlat(entity->pos, heading, speed * dt);
  // The carried dynamics do not place the height: the forced altitude is taken from them.
  if (alt_mode == 2) entity->pos.z = dyn->getAltitude();
  return 0;
}

int MotionSlide::nextLeg(BasicDyn* dyn) {
  LinePoint* cur = pointAt(pointIndex);
  if (!cur) {
    // The line ends here (fewer than two points, or points taken out meanwhile).
    step = 3;
    return 0;
  }
  setCurrent(cur);
  // pointIndex names the leg's target, so the event raised belongs to the point just reached, one
  // before it.
  if (LinePoint* before = pointAt(pointIndex - 1)) raiseFeatureDefinition(this, before->v.event, before);
  applySpeed(dyn);
  if (alt_mode == 1 && cur->v.pos.z != 0) dyn->setState(0);
  // 500 m at 25 m/s gives 20 s. At zero speed the duration is infinite: a path leg makes no
  // progress and a trajectory leg can end only by reach.
  legDuration = speed != 0 ? static_cast<float>(entity->pos.rangeTo(cur->v.pos) / std::fabs(speed))
                           : std::numeric_limits<float>::infinity();
  if (path) {
    // Rebuilt for each leg, so points moved meanwhile are taken up. Every point is added, as the
    // curve also needs the neighbours of the leg's two ends; the conversion to flat metres works
    // on a copy and leaves the feature's points alone.
    spline.clear();
    for (int i = 0; i < pointCount(); i++) {
      WCoord p(pointAt(i)->v.pos);
      p.convertToXYZ();
      spline.add(PathSpline::Point{p.x, p.y, p.z});
    }
  }
  step = 2;
  legProgress = 0;
  return 0;
}

int MotionSlide::slideTrajectoryLeg(BasicDyn* dyn, double dt) {
  LinePoint* cur = current();
  if (!cur) {
    stop();
    return 0;
  }
  // Counts seconds here, whereas a path leg counts the fraction done.
  legProgress += static_cast<float>(dt);
  pointRange = motionGroundDistance(entity->pos, cur->v.pos);
  headingCommand(dyn, cur->v.pos);
  carry(dyn);
  if (alt_mode == 1) {
    elevation = static_cast<float>(entity->pos.elevationTo(cur->v.pos));
    dyn->setPitch(elevation);
    advance(entity->pos, heading, elevation, speed * dt);
  } else {
    advanceFlat(entity->pos, heading, speed * dt);
  }
  if (alt_mode == 2) {
    dyn->setAltitude(force_alt);
    entity->pos.z = dyn->getAltitude();
  }
  // The time limit ends the leg even if the entity never comes within reach of the point.
  // pointRange was taken before this tic's move.
  if (legProgress >= legDuration || cur->v.reach > pointRange) {
    pointIndex++;
    // With three points the targets are 1 and 2; once pointIndex becomes 3 the slide goes to end.
    step = pointIndex >= pointCount() ? 3 : 1;
  }
  return 0;
}

int MotionSlide::slidePathLeg(BasicDyn* dyn, double dt) {
  dyn->hold = 1;
  // With a 20 s leg, a tic of 0.1 s adds 0.005.
  if (legDuration > 0)
    legProgress += static_cast<float>(dt / legDuration);
  else
    legProgress = 1;   // a leg of no length is done at once
  if (do_bank) bankStep(dyn);
  // Placed on the curve only: past the end of the leg the curve would run beyond its point.
  const double t = legProgress < 1.0f ? legProgress : 1.0;
  // The leg runs from control point pointIndex - 1 to pointIndex. The result is copied at once
  // because segmentAt returns a coordinate shared by all splines.
  const WCoord p = *spline.segmentAt(pointIndex - 1, t);
  entityPlaceAt(entity, p, speed < 0, alt_mode == 1, force_hdg != 0);
  if (alt_mode == 2) {
    dyn->setAltitude(force_alt);
    entity->pos.z = dyn->getAltitude();
  }
  if (legProgress >= 1.0f) {
    pointIndex++;
    step = pointIndex >= pointCount() ? 3 : 1;
  }
  return 0;
}

int MotionSlide::end(BasicDyn* dyn, bool isPath, double dt) {
  LineRep* l = line();
  if (LinePoint* last = pointAt(pointCount() - 1)) raiseFeatureDefinition(this, last->v.event, last);
  // "_Done_Slide" is raised only when the line's own event definition reports nothing raised.
  if (!raiseFeatureDefinition(this, l->event, l))
    entity->raiseEvent("_Done_Slide", T_Pointer, l, TK_Entity);
  int action = l->endMode;
  // Looping over fewer than two points would raise the end events on every tic.
  if (action == 2 && pointCount() < 2) action = 1;
  if (action == 1) {
    if (isPath) {
      running = 0;
      dyn->setSpeed(0);
    }
    stop();
    return 0;
  }
  if (action == 2) {
    // The hold is lifted because the dynamics must bring the entity back to the first point during
    // the new approach.
    if (isPath) dyn->hold = 0;
    step = -1;
    // Without a current point, start chooses index 0 again; `running` stays set, so the loop
    // begins on the next tic.
    setCurrent(nullptr);
    return 0;
  }
  // Any other end mode moves the entity one more tic along its present attitude, then stops the
  // slide without commanding zero speed.
  const double range = dyn->getSpeed() * dt;
  if (alt_mode == 1) {
    advance(entity->pos, dyn->getAzim(), dyn->getElev(), range);
    LinePoint* cur = current();
    if (cur && cur->v.pos.z < 1e-7) dyn->setState(1);
  } else {
    advanceFlat(entity->pos, dyn->getAzim(), range);
  }
  if (alt_mode == 2) {
    dyn->setAltitude(force_alt);
    if (isPath) entity->pos.z = dyn->getAltitude();
  }
  if (isPath && do_bank) dyn->setRoll(0);
  stop();
  return 0;
}

// ---- settings and report --------------------------------------------------------------------

void MotionSlide::setUserData(UsrInterface* u) {
  CInterface* c = settingsOf(u);
  if (!c) return;
  const char* v = c->getValue("pt_name");
  if (v && *v) setPath(v);
  if ((v = c->getValue("tj_name")) && *v) setTrajectory(v);
  if ((v = c->getValue("force_hdg")) && *v) force_hdg = strMeansTrue(v) ? 1 : 0;
  v = c->getValue("do_bank");
  // Text that means neither true nor false leaves do_bank unchanged, whereas for force_hdg any
  // non-empty text not meaning true switches it off.
  if (v && strMeansFalse(v)) do_bank = 0;
  if (v && strMeansTrue(v)) do_bank = 1;
  readMotionSettings(c, settings());
}

void MotionSlide::update(const char* text) {
  openUpdate(text);
  Cv_Component::update("pt_name", pt_name ? pt_name : "");
  Cv_Component::update("tj_name", tj_name ? tj_name : "");
  updateForced();
  Cv_Component::update("force_hdg", trimBool(force_hdg));
  updateSpeedMode();
  Cv_Component::update("do_bank", do_bank ? "Yes" : "No");
  closeUpdate();
}
