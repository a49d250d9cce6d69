// The land dynamics.
#include "engine/models/dyn_land.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/log_file.h"
#include "core/random.h"
#include "core/strings.h"
#include "dbobj/interface_set.h"
#include "engine/entity/cv_entity.h"
#include "engine/models/dyn_body.h"
#include "engine/models/dyn_status.h"
#include "engine/kernel/engine_clock.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
// Indexed by clp_mode, so the order must match the numbers that setUserData assigns.
const char* const kClampModes[] = {"Normal", "Adaptive", "Gravity Center"};
}  // namespace

LandDyn::LandDyn() : LinearDyn(0) {
  setDefault();
  init(INIT, nullptr);
}

// Unlike the default constructor, this one runs neither setDefault nor init, so the followers keep
// their plain LinearCtrl settings until setDefault is called.
LandDyn::LandDyn(int componentId) : LinearDyn(componentId) {}

LandDyn::~LandDyn() = default;

void LandDyn::setDefault() {
  LinearDyn::setDefault();
  // These replace the values the base has just set, so the base call must come first. Angular
  // bounds are in radians here: 0.0349 is 2 degrees and 0.0873 is 5 degrees.
  speed.setParams(0, 20.0, 1.0);
  heading.setParams(1, 10.0, 0.03490658503988659);
  elevation.setParams(1, 2.0, 0.08726646259971647);
  rotation.setParams(1, 2.0, 0.08726646259971647);
  min_spd = -13.88888888888889;
  max_spd = 69.44444444444444;
  grounded = 0;
  upd_res = 4.0f;
}

float LandDyn::groundAt(const WCoord& p) { return static_cast<float>(terrainElevation(this, &p) + hat); }

int LandDyn::init(int phase, MData* data) {
  // The base runs first because it fetches position from the entity, which the ground lookup below
  // needs.
  LinearDyn::init(phase, data);
  if (phase != INIT && phase != RESET) return 0;
  if (entity) {
    body = entity->getBody();
    if (position) altitude.enforce(groundAt(*position));
  }
  terrainPitch = terrainRoll = 0;
  // Random starts from 0 to 60 spread the forced terrain lookups of vehicles created together: a
  // standing one reaches the limit of 150 after 91 to 151 counts.
  clampCounter = static_cast<int16_t>(rand15() % 61);
  sampleCounter = static_cast<int16_t>(rand15() % 61);
  for (WCoord* c : {&lastClampPos, &lastSamplePos}) {
    c->x = c->y = 0;
    c->ctype = WC_XYZ;
  }
  return 0;
}

double LandDyn::limited(double x) const {
  if (x < min_spd) return min_spd;
  if (x > max_spd) return max_spd;
  return x;
}

void LandDyn::setSpeed(double x) {
  speedCommand = static_cast<float>(limited(x));
  speed.setTarget(speedCommand);
}

// Adds to the last limited command, not to the current speed. With the default range, 60 plus 20
// gives 69.44, and taking 20 off again gives 49.44.
void LandDyn::addSpeed(double x) {
  speedCommand = static_cast<float>(limited(speedCommand + x));
  speed.setTarget(speedCommand);
}

// Returns the squared ground distance, so callers compare it with upd_res squared. Height plays no
// part for two XYZ points.
float LandDyn::distance2From(const WCoord& p) const {
  if (!position) return 0;
  if (p.ctype == WC_XYZ && position->ctype == WC_XYZ) {
    const float dx = static_cast<float>(position->x - p.x), dy = static_cast<float>(position->y - p.y);
    return dx * dx + dy * dy;
  }
  const float d = static_cast<float>(p.groundDistanceTo(*position));
  return d * d;
}

// Needs a position, which tic checks before the call. Between samples the previous slope angles
// stay in force.
void LandDyn::sampleGround() {
  sampleCounter++;
  lastDist2 = distance2From(lastSamplePos);
  // With upd_res 4 a new sample is taken once the vehicle is more than 4 m (16 squared) from the
  // last one, or after 150 counts without one.
  if (!(lastDist2 > upd_res * upd_res || sampleCounter > 150)) return;
  // A body without a length or a width (as a new one is) takes the default half sizes.
  const float length = body ? body->getLength() : 0.0f;
  const float width = body ? body->getWidth() : 0.0f;
  const float halfLength = length > 0 ? length / 2 : 3.0f;
  const float halfWidth = width > 0 ? width / 2 : 2.0f;
  frontPoint = position->offsetBy(heading.value, 0, halfLength);
  sidePoint = position->offsetBy(heading.value + kPi / 2, 0, halfWidth);
  const float zF = groundAt(frontPoint), zS = groundAt(sidePoint), zC = groundAt(*position);
  // The height above terrain is in all three heights and cancels out. A front point 1 m higher at
  // a half length of 3 m gives atan(1/3), about 18 degrees nose up.
  terrainPitch = std::atan((zF - zC) / halfLength);
  // The side point lies to the right of the heading, so ground rising on the right gives a
  // negative roll.
  terrainRoll = -std::atan((zS - zC) / halfWidth);
  lastSamplePos = *position;
  sampleCounter = 0;
}

void LandDyn::moveOnGround() {
  if (!position) return;
  if (frozen) {
    lastDist2 = distance2From(lastClampPos);
    if (lastDist2 > upd_res * upd_res) lastClampPos = *position;
    return;
  }
  const double dt = getCurrentTime() - lastTicTime();
  moveHorizontally(dt, true);
  if (grounded) {
    clampCounter++;
    lastDist2 = distance2From(lastClampPos);
    // The exact terrain height is looked up only after enough distance or tics; in between, z is
    // carried along the sampled slope.
    if (lastDist2 > upd_res * upd_res || clampCounter > 150) {
      position->z = groundAt(*position);
      lastClampPos = *position;
      clampCounter = 0;
    } else if (std::fabs(speed.value) > 0.5) {
      // At 10 m/s, a slope of 0.1 rad and 0.1 s, z rises by about 0.1 m. At 0.5 m/s or slower it
      // holds until the next clamp.
      position->z += std::sin(terrainPitch) * speed.value * dt;
    }
  }
  // The altitude follower never steps here; it only mirrors the height of the position.
  altitude.enforce(position->z);
}

int LandDyn::tic() {
  // A dive started in this tic has not moved the nose yet: it ends in a crash at the earliest
  // on the next tic.
  const bool diving = crashState == 1;
  elevation.step();
  rotation.step();
  heading.step();
  if (crashState != 0) {
    speed.scale = 6.0;
    speed.setTarget(0);
  } else {
    PtfStatus* st = entity ? entity->getStatus() : nullptr;
    if (st && st->damage >= 2) startCrash();
    if (speed.value > speed.target) {
      // Braking grows with the speed to lose and is kept between 1 and 3. With max_spd 69.44,
      // slowing from 20 to 10 gives 1.29, and from 69.44 to 0 gives 3.
      const double r = (2 * std::fabs(speed.target - speed.value) + max_spd) / max_spd;
      speed.scale = r < 1 ? 1 : (r > 3 ? 3 : r);
    } else {
      speed.scale = 1;
    }
  }
  speed.step();
  moveOnGround();
  if (crashState == 0 && dim == 3) {
    // Only mode 1 samples the slope. In the other modes the angles stay at the 0 set by init and
    // the vehicle is levelled.
    if (grounded && clp_mode == 1 && position) sampleGround();
    // The followers have already stepped, so these targets take effect on the next tic.
    elevation.setTarget(terrainPitch);
    rotation.setTarget(terrainRoll);
  }
  if (crashState == 1) {
    speed.setTarget(0);
    // Set after the terrain targets, so the dive wins: 5 degrees nose down and 10 degrees of roll.
    elevation.setTarget(-0.08726646259971647);
    rotation.setTarget(-0.17453292519943295);
    if (diving && elevation.isReached(elevation.limit)) crash();
  }
  if (comp_vel) computeVelocity();
  return 0;
}

void LandDyn::setUserData(UsrInterface* u) {
  if (!u) return;
  LinearDyn::setUserData(u);
  CInterface* c = memberInterface(u, "LandDyn");
  if (!c) return;
  // "clamped" takes precedence over "grounded" when both are present.
  grounded = strMeansTrue(c->getValue(c->findVariable("clamped") ? "clamped" : "grounded")) ? 1 : 0;
  const char* v = c->getValue("clp_mode");
  if (v && strEqual(v, "Normal")) clp_mode = 0;
  // Both spellings are read, but update writes "Adaptive". Unknown text keeps the current mode.
  if (v && (strEqual(v, "Adaptive") || strEqual(v, "Adaptative"))) clp_mode = 1;
  if (v && strEqual(v, "Gravity Center")) clp_mode = 2;
  v = c->getValue("upd_res");
  if (v && *v) upd_res = static_cast<float>(std::atof(v));
}

void LandDyn::update(const char* text) {
  LinearDyn::update(nullptr);
  if (text) push(83, text);
  startUpdate("LandDyn");
  Cv_Component::update("upd_res", trimFloat(upd_res));
  Cv_Component::update("grounded", trimBool(grounded));
  // An out-of-range mode is left out of the report, since it would index past the name table.
  if (clp_mode >= 0 && clp_mode < 3) Cv_Component::update("clp_mode", kClampModes[clp_mode]);
  endUpdate();
}
