// The linear dynamics.
#include "engine/models/dyn_linear.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/strings.h"
#include "core/units.h"
#include "database/entity.h"
#include "dbobj/interface_set.h"
#include "engine/entity/cv_entity.h"
#include "engine/kernel/engine_clock.h"
#include "models/component.h"

namespace {
constexpr double kDeg = 0.017453292519943295;
// The answer of the time estimates when there is no position or the speed is 0.
constexpr double kNever = 999999999.0;
}  // namespace

void advanceFlat(WCoord& c, double bearing, double range) { c = c.offsetBy(bearing, 0.0, range); }

void advance(WCoord& c, double bearing, double elevation, double range) {
  c = c.offsetBy(bearing, elevation, range);
}

LinearDyn::LinearDyn(int componentId) : BasicDyn(componentId) {}

LinearDyn::~LinearDyn() = default;

void LinearDyn::setDefault() {
  BasicDyn::setDefault();
  // Resets each follower to plain linear settings; the setParams calls below must follow, as they
  // make the three angles angular with a bound of 1 degree.
  for (LinearCtrl* c : {&altitude, &speed, &elevation, &rotation, &heading}) c->setDefault();
  min_spd = -10;
  max_spd = 500;
  min_alt = 0;
  max_alt = 15000;
  altitude.setParams(0, 3.0, 1.0);
  speed.setParams(0, 3.0, 1.0);
  elevation.setParams(1, 3.0, kDeg);
  rotation.setParams(1, 3.0, kDeg);
  heading.setParams(1, 3.0, kDeg);
  dim = 3;
  cog = 1;
}

int LinearDyn::init(int phase, MData* data) {
  switch (phase) {
    case INIT:
      position = nullptr;
      crashState = 0;
      [[fallthrough]];
    case RESET: {
      if (db) {
        const double f = static_cast<CompRep*>(db)->rate.period;
        // The component's period becomes the followers' factor, so bounds scale with the tic
        // length: at a period of 0.1, a bound of 1 allows 0.1 per tic before scale.
        for (LinearCtrl* c : {&altitude, &speed, &heading, &elevation, &rotation}) c->factor = f;
      }
      if (entity) {
        position = entity->getPos();
        const EntityExport& initial = entity->localExport;
        // Altitude, heading and speed start settled on the entity's initial values, so nothing
        // drifts at the start. Pitch and roll are not touched here.
        altitude.enforce(initial.z);
        heading.enforce(initial.heading);
        speed.enforce(initial.speed);
        // Zero makes a grounded entity clamp on its first tic.
        clampCountdown = 0;
        if (entity->db && entity->db->exportRec && entity->db->exportRec->grounded) clampToGround();
        position->z = altitude.value;
      }
      break;
    }
    case RECORD:
    case REPLAY:
      // The followers write and read one after the other in the same stream, so this order is part
      // of the recording's layout and serves both directions.
      for (LinearCtrl* c : {&altitude, &heading, &speed, &elevation, &rotation}) c->init(phase, data);
      break;
    default:
      break;
  }
  return 0;
}

void LinearDyn::setUserData(UsrInterface* u) {
  if (!u) return;
  BasicDyn::setUserData(u);
  CInterface* c = memberInterface(u, "LinearDyn");
  if (!c) return;
  struct Named {
    const char* name;
    LinearCtrl* ctrl;
  };
  for (const Named& n : {Named{"altitude", &altitude}, Named{"heading", &heading}, Named{"speed", &speed},
                         Named{"elevation", &elevation}, Named{"rotation", &rotation}}) {
    // Each follower reads its own nested node; one that is absent keeps its settings.
    if (UsrInterface* nested = c->getUsrInterface(n.name)) n.ctrl->setUserData(nested);
  }
  struct Limit {
    const char* name;
    double* field;
  };
  for (const Limit& l : {Limit{"min_spd", &min_spd}, Limit{"max_spd", &max_spd}, Limit{"min_alt", &min_alt},
                         Limit{"max_alt", &max_alt}}) {
    const char* v = c->getValue(l.name);
    if (v && *v) *l.field = std::atof(v);
  }
  const char* v = c->getValue("mode");
  if (v && strMeansFalse(v)) dim = 2;
  if (v && strMeansTrue(v)) dim = 3;
  // Read after "mode", so "dim" decides when both are given.
  v = c->getValue("dim");
  if (v && strEqual(v, "2D")) dim = 2;
  if (v && strEqual(v, "3D")) dim = 3;
  v = c->getValue("cog");
  if (v && strMeansFalse(v)) cog = 0;
  if (v && strMeansTrue(v)) cog = 1;
}

void LinearDyn::update(const char* text) {
  // The base gets no text, so the caller's text is pushed once, here, ahead of this class's own
  // node.
  BasicDyn::update(nullptr);
  if (text) push(83, text);
  startUpdate("LinearDyn");
  // The name each follower receives is pushed before its node, matching the nested names that
  // setUserData looks up.
  altitude.update("altitude");
  heading.update("heading");
  speed.update("speed");
  elevation.update("elevation");
  rotation.update("rotation");
  Cv_Component::update("min_spd", trimFloat(static_cast<float>(min_spd)));
  Cv_Component::update("max_spd", trimFloat(static_cast<float>(max_spd)));
  Cv_Component::update("min_alt", trimFloat(static_cast<float>(min_alt)));
  Cv_Component::update("max_alt", trimFloat(static_cast<float>(max_alt)));
  if (dim == 2 || dim == 3) Cv_Component::update("dim", dim == 2 ? "2D" : "3D");
  Cv_Component::update("cog", cog ? "Yes" : "No");
  endUpdate();
}

// enforce moves the follower's target too, so the altitude jumps to the ground and does not climb
// back towards an earlier command.
void LinearDyn::clampToGround() {
  const double ground = terrainElevation(this, position);
  altitude.enforce(ground + hat);
  if (position) position->z = altitude.value;
}

// Uses the current speed, not the commanded one, and ignores the heading: 100 m at 20 m/s gives 5
// s, and so does -20 m/s.
double LinearDyn::timeToReach(const WCoord& p) {
  if (getSpeed() == 0 || !position) return kNever;
  double d;
  if (use_gc || p.ctype != WC_XYZ) {
    d = p.distanceTo(*position);
  } else {
    d = std::sqrt(p.distance2To(position->x, position->y, position->z));
  }
  return std::fabs(d / getSpeed());
}

double LinearDyn::timeToReach2D(const WCoord& p) {
  if (getSpeed() == 0 || !position) return kNever;
  double d;
  if (use_gc) {
    // The copy takes the height of p, so the height difference drops out of the distance.
    WCoord level = *position;
    level.z = p.z;
    d = level.distanceTo(p);
  } else if (p.ctype == WC_XYZ) {
    const double dx = p.x - position->x, dy = p.y - position->y;
    d = std::sqrt(dx * dx + dy * dy);
  } else {
    WCoord level(position->x, position->y, p.z, WC_LLA);
    d = level.distanceTo(p);
  }
  return std::fabs(d / getSpeed());
}

void LinearDyn::setAltitude(double x) {
  // The pitch has to return to 0 first: while it is nonzero, tic derives the height from the climb
  // and overwrites the altitude follower.
  setPitch(0);
  altitude.setTarget(x);
}

void LinearDyn::addAltitude(double x) {
  setPitch(0);
  // Adds to the target, not the current value, so repeated calls build up: from a target of 100,
  // two calls with 50 give 200.
  altitude.setTarget(altitude.target + x);
}

void LinearDyn::enforceAltitude(double x) {
  altitude.enforce(x);
  // Written at once, so the position does not wait for the next tic.
  if (position) position->z = x;
}

bool LinearDyn::isSpeedReached(float tolerance, int unit) {
  // The tolerance is converted first because the follower compares in its own unit.
  return speed.isReached(convUnit(tolerance, unit, 9));
}

bool LinearDyn::isHeadingReached(float tolerance, int unit) {
  return heading.isReached(convUnit(tolerance, unit, 2));
}

bool LinearDyn::isAltitudeReached(float tolerance, int unit) {
  return altitude.isReached(convUnit(tolerance, unit, 15));
}

void LinearDyn::moveHorizontally(double dt, bool threeD) {
  if (frozen || !position) return;
  double d = dt * speed.value;
  // Only the horizontal share of the move counts: 10 m along a pitch of 60 degrees covers 5 m of
  // ground.
  if (threeD && elevation.value != 0) d *= std::cos(elevation.value);
  if (d == 0) return;
  if (use_gc) {
    position->moveBy(heading.value, 0, d);
  } else {
    // Headings run clockwise from the y axis: 0 moves along +y and pi/2 along +x.
    position->x += d * std::sin(heading.value);
    position->y += d * std::cos(heading.value);
  }
}

int LinearDyn::tic() {
  // Once a crash state is set, the followers and the position no longer advance here.
  if (crashState != 0) {
    crash();
    return 0;
  }
  const double dt = getCurrentTime() - lastTicTime();
  elevation.step();
  rotation.step();
  speed.step();
  heading.step();
  // In two dimensions the altitude follower is not stepped, so the height stays until it is preset
  // or enforced.
  if (dim == 2) {
    moveHorizontally(dt, false);
    if (position && !frozen) position->z = altitude.value;
    return 0;
  }
  if (groundedByte()) {
    // The test sees the count before it is lowered, so after a reset to 15 the next clamp comes 16
    // tics later. Terrain is not looked up in between.
    if (clampCountdown-- == 0) {
      clampToGround();
      clampCountdown = 15;
    }
  } else {
    altitude.step();
  }
  moveHorizontally(dt, true);
  if (position && !frozen) {
    if (elevation.value != 0) {
      position->z += std::sin(elevation.value) * speed.value * dt;
      // While pitched, the height comes from the climb, and both follower stages are set to it,
      // discarding this tic's altitude step. Once the pitch is exactly 0, the follower resumes
      // from this height towards its unchanged target.
      altitude.inner = altitude.value = position->z;
    } else {
      position->z = altitude.value;
    }
  }
  return 0;
}
