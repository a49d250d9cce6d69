// The dynamics interface: shared state and the operations written with the others.
#include "engine/models/dyn_basic.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/strings.h"
#include "core/units.h"
#include "database/entity.h"
#include "database/scenario.h"
#include "dbobj/interface_set.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_scenario.h"
#include "engine/models/dyn_ctrl.h"
#include "engine/models/dyn_status.h"
#include "maps/terrain_rep.h"

// Implements the part of the dynamics that can be expressed through the concrete class's own
// speed, angle and altitude operations. Commands aimed at a position are turned into a bearing or
// elevation angle and handed to the virtual setters; readings such as vertical speed are derived
// from the virtual getters. Settings are read from and written back to user data by name, through
// tables whose order gives the numeric codes. State changes are mirrored in the entity's export
// records, where other code can see whether it is grounded.
float (*dynElevationCallback)(const WCoord* position, int flags) = nullptr;

namespace {

constexpr double kPi = 3.14159265358979323846;
// A name's position is its stored code, so reordering changes the meaning of altitude_mode; the
// same holds for the state and phase tables below. Their lengths are repeated as literals in the
// range checks and must change with them.
const char* const kAltitudeModes[] = {"AP_Altitude", "AP_Slope", "AP_Alt_Slope",
                                      "AP_VS",       "AP_Alt_VS", "AP_Pitch"};
const char* const kStates[] = {"Normal", "Grounded", "Crashed", "Wreck"};
const char* const kPhases[] = {"Park",    "Taxi",     "Take-Off", "Climb", "Cruise",
                               "Descent", "Approach", "Final",    "Landed"};

// Returns -1 for null or unknown text, which callers take as "keep the current value".
int indexIn(const char* const* names, int n, const char* text) {
  if (!text) return -1;
  for (int i = 0; i < n; i++)
    if (strEqual(names[i], text)) return i;
  return -1;
}

}  // namespace

double terrainElevation(Cv_Base* member, const WCoord* position) {
  if (!position) return 0.0;
  if (dynElevationCallback) return dynElevationCallback(position, 0);
  // The entity's scenario takes precedence over the member's own. With no scenario or no terrain
  // the ground is at 0.
  Cv_Scenario* s = member->entity ? member->entity->scenario : member->scenario;
  TerrainRep* terrain = s ? static_cast<TerrainRep*>(s->terrain.db) : nullptr;
  return terrain ? terrain->getAlt(*position) : 0.0;
}

BasicDyn::BasicDyn(int componentId) : PlainMember(componentId) {}

BasicDyn::~BasicDyn() = default;

int BasicDyn::tic() {
  if (comp_vel) computeVelocity();
  return 0;
}

void BasicDyn::setDefault() {
  // Reaches the pure virtual setPitch(), so setDefault() can't be called from this class's
  // constructor.
  setAltitudeMode(0);
  control_mode = 0;
  if (state != 0) {
    state = 0;
    if (entity && entity->exportRec) entity->exportRec->grounded = 0;
  }
  setDefaultSpeed(10.0);
  use_gc = 0;
  comp_vel = 0;
}

void BasicDyn::setUserData(UsrInterface* u) {
  if (!u) return;
  CInterface* c = memberInterface(u, "BasicDyn");
  if (!c) return;
  const char* v = c->getValue("hat");
  // An empty or absent value keeps the current setting; the same test guards the other numbers and
  // switches.
  if (v && *v) hat = static_cast<float>(std::atof(v));
  const int mode = indexIn(kAltitudeModes, 6, c->getValue("altitude_mode"));
  if (mode >= 0) setAltitudeMode(mode);
  const int s = indexIn(kStates, 4, c->getValue("state"));
  if (s >= 0) state = s;
  v = c->getValue("use_gc");
  if (v && *v) use_gc = strMeansTrue(v) ? 1 : 0;
  v = c->getValue("comp_vel");
  if (v && *v) comp_vel = strMeansTrue(v) ? 1 : 0;
  v = c->getValue("control_mode");
  if (v && strEqual(v, "AP_Auto")) control_mode = 0;
  if (v && strEqual(v, "AP_Joystick")) control_mode = 1;
  v = c->getValue("def_spd");
  if (v && *v) setDefaultSpeed(std::atof(v));
  if (comp_vel) comp_vel = 1;
}

void BasicDyn::update(const char* text) {
  if (text) push(83, text);
  startUpdate("BasicDyn");
  Cv_Component::update("hat", trimFloat(hat));
  Cv_Component::update("def_spd", trimFloat(def_spd));
  if (altitude_mode >= 0 && altitude_mode < 6) Cv_Component::update("altitude_mode", kAltitudeModes[altitude_mode]);
  if (state >= 0 && state < 4) Cv_Component::update("state", kStates[state]);
  Cv_Component::update("use_gc", trimBool(use_gc));
  Cv_Component::update("comp_vel", trimBool(comp_vel));
  Cv_Component::update("control_mode", control_mode == 0 ? "AP_Auto" : "AP_Joystick");
  endUpdate();
}

WCoord* BasicDyn::getFuturePos(float seconds) {
  // One static result is shared by all instances: the next call, for any entity, overwrites it, so
  // copy it if it must last. At 50 m/s and 4 seconds the point lies 200 m along the current
  // direction.
  static WCoord future;
  const double d = static_cast<float>(getSpeed() * seconds);
  future = position ? position->offsetBy(getAzim(), getElev(), d) : WCoord();
  return &future;
}

void BasicDyn::holdCurrent() {
  // Pitch and roll are commanded level, while speed, heading and altitude are commanded to their
  // present readings.
  setPitch(0);
  setRoll(0);
  setSpeed(getSpeed());
  setHeading(getAzim());
  setAltitude(getAltitude());
}

void BasicDyn::setAltitudeMode(int mode, float pitch, int unit) {
  altitude_mode = mode;
  // Choosing a mode also commands a pitch; the one-argument form passes 0 and so levels it.
  setPitch(convUnit(pitch, unit, 2));
}

// Dereferences position unchecked, so callers test it first.
double BasicDyn::bearingTo(const WCoord& p) const {
  if (!use_gc && position->ctype == WC_XYZ) {
    // Converted on a copy, as p belongs to the caller and may be in another coordinate type.
    WCoord flat = p;
    flat.convertToXYZ();
    return wrapAngle(position->headingToXY(flat.x, flat.y));
  }
  return wrapAngle(position->headingTo(p));
}

double BasicDyn::elevationAngleTo(const WCoord& p) const {
  return wrapAngle(use_gc ? position->elevationToLLA(p) : position->elevationTo(p));
}

void BasicDyn::setHeadingTo(const WCoord& p) {
  if (position) setHeading(bearingTo(p));
}

void BasicDyn::setHeadingAway(const WCoord& p) {
  // Half a turn is added before wrapping: a point due east, at pi/2, gives 3pi/2, due west.
  if (position) setHeading(wrapAngle(bearingTo(p) + kPi));
}

void BasicDyn::enforceHeadingTo(const WCoord& p) {
  if (position) enforceHeading(bearingTo(p));
}

void BasicDyn::enforceHeadingAway(const WCoord& p) {
  if (position) enforceHeading(wrapAngle(bearingTo(p) + kPi));
}

void BasicDyn::setPitchTo(const WCoord& p) {
  if (position) setPitch(elevationAngleTo(p));
}

void BasicDyn::enforcePitchTo(const WCoord& p) {
  if (position) enforcePitch(elevationAngleTo(p));
}

double BasicDyn::bearingOffset(const WCoord& p) {
  // The raw difference can be almost a full turn: bearing 0.1 on heading 6.2 gives -6.1, the same
  // direction as about 0.18, hence the wrap.
  return position ? wrapAngle(bearingTo(p) - getAzim()) : 0.0;
}

double BasicDyn::elevationOffset(const WCoord& p) {
  return position ? wrapAngle(elevationAngleTo(p) - getElev()) : 0.0;
}

double BasicDyn::getVerticalSpeed() {
  const double v = comp_vel ? std::sqrt(velocity[0] * velocity[0] + velocity[1] * velocity[1] +
                                        velocity[2] * velocity[2])
                            : getSpeed();
  return std::sin(getElev()) * v;
}

double BasicDyn::getGroundSpeed() {
  const double v = comp_vel ? std::sqrt(velocity[0] * velocity[0] + velocity[1] * velocity[1] +
                                        velocity[2] * velocity[2])
                            : getSpeed();
  return std::cos(getElev()) * v;
}

void BasicDyn::setVerticalSpeed(float value, int unit) {
  (void)unit;
  // Stored as given: the unit is ignored and nothing is converted.
  vsCommand = value;
}

void BasicDyn::computeVelocity() {
  const double c = std::cos(getElev()) * getSpeed();
  // Headings run clockwise from north (+y), so sine gives x and cosine gives y: level flight at 10
  // m/s on heading pi/2 yields x = 10, y = 0.
  velocity[0] = static_cast<float>(std::sin(getAzim()) * c);
  velocity[1] = static_cast<float>(std::cos(getAzim()) * c);
  velocity[2] = static_cast<float>(getVerticalSpeed());
}

void BasicDyn::setVelocity(float heading, float pitch, float speed) {
  velocity[0] = std::cos(pitch) * speed * std::sin(heading);
  velocity[1] = std::cos(pitch) * speed * std::cos(heading);
  velocity[2] = std::sin(pitch) * speed;
}

void BasicDyn::endCrash(const char* eventName, int level) {
  if (entity) {
    // The event is raised only when the level changes, so a repeated crash() raises nothing,
    // though the damage is set again. crashState is updated after the event, and both fields are
    // set even without an entity.
    if (crashState != level) {
      TargetSpec spec;
      spec.kind = 6;
      entity->raiseEvent(eventName, T_None, nullptr, &spec, nullptr);
    }
    if (PtfStatus* s = entity->getStatus()) s->setDamage(3, -1);
  }
  crashState = level;
  state = level;
}

void BasicDyn::crash() { endCrash("_Crashed", 2); }
void BasicDyn::wreck() { endCrash("_Wrecked", 3); }

void BasicDyn::setState(int s) {
  if (s == state) return;
  state = s;
  // Crashed and wrecked states leave the grounded byte as it was; only 0 and 1 write it, to the
  // entity's own record and its design record.
  if (s != 0 && s != 1) return;
  if (entity && entity->exportRec) entity->exportRec->grounded = s == 1 ? 1 : 0;
  if (entity && entity->db && entity->db->exportRec) entity->db->exportRec->grounded = s == 1 ? 1 : 0;
}

int BasicDyn::groundedByte() const {
  if (!entity) return 0;
  // The entity's own record wins; the design record is read only when that is absent.
  if (entity->exportRec) return entity->exportRec->grounded;
  return entity->db && entity->db->exportRec ? entity->db->exportRec->grounded : 0;
}

const char* BasicDyn::getStateName() const { return state >= 0 && state < 4 ? kStates[state] : "Unknown"; }

const char* BasicDyn::getPhaseName() const {
  return flightPhase >= 0 && flightPhase < 9 ? kPhases[flightPhase] : "Unknown";
}
