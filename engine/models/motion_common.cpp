// Shared helpers of the motion components.
#include "engine/models/motion_common.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/log_file.h"
#include "core/strings.h"
#include "core/type_codes.h"
#include "dbobj/interface_set.h"
#include "dbobj/placed_object.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_scenario.h"
#include "engine/models/dyn_basic.h"
#include "engine/models/dyn_ctrl.h"
#include "engine/kernel/rtc.h"
#include "link/link_attach.h"
#include "link/link_state.h"
#include "link/rt_events.h"
#include "mapfeatures/map_features.h"

namespace {
// Holds the conversions, lookups and dynamics commands that the motion components call, as free
// functions with no state of their own. Settings come in as a MotionSettings of references, so
// writing to it changes the calling component directly. Most calls that take an entity accept null
// and then do nothing or return a neutral value; motionModeSpeed() instead needs valid dynamics.
constexpr double kPi = 3.14159265358979323846;
// The index is the mode number, and both the parser and the name lookup use it, so the order must
// stay.
const char* const kModes[] = {"Manual", "Constrained", "Forced"};
}  // namespace

EventDefinition featureDefinition(const PlacedObject& event) {
  EventDefinition d;
  // Without a type or a label text the definition stays as constructed.
  if (event.type == 0 || event.label.text[0] == '\0') return d;
  d.kind = event.type;
  d.text = event.label.text;
  d.target.kind = event.label.scope;
  d.target.name = event.label.longText;
  d.duration = event.label.value;
  d.sender = const_cast<PlacedObject*>(&event);
  return d;
}

int raiseFeatureDefinition(Cv_Base* member, const PlacedObject& event, const void* object) {
  const EventDefinition d = featureDefinition(event);
  return member->raiseDefined(&d, object ? T_Pointer : T_None, object);
}

double reachValue(const PointValues& v, bool* timeUnit) {
  double r = v.reach;
  *timeUnit = v.reachUnit >= 3;
  if (v.reachUnit == 1) r *= 1000.0;
  if (v.reachUnit == 2) r *= 1609.344;
  if (v.reachUnit == 4) r *= 60.0;
  return r;
}

double motionBearing(const WCoord& a, const WCoord& b) {
  if (a.ctype == WC_XYZ) {
    // The type of a alone selects the planar case, so b is converted in a copy and the caller's
    // point keeps its type.
    WCoord flat(b);
    flat.convertToXYZ();
    return a.headingToXY(flat.x, flat.y);
  }
  return a.headingTo(b);
}

double motionGroundDistance(const WCoord& a, const WCoord& b) { return a.groundDistanceTo(b); }

int motionModeFromText(const char* text) {
  if (!text) return -1;
  for (int i = 0; i < 3; i++)
    if (strEqual(text, kModes[i])) return i;
  return -1;
}

const char* motionModeName(int mode) { return mode >= 0 && mode < 3 ? kModes[mode] : nullptr; }

double entityHeading(Cv_Entity* e) {
  BasicDyn* d = e ? e->getDyn() : nullptr;
  return d ? d->getAzim() : 0.0;
}

void entityMessage(Cv_Entity* e, const char* text) {
  if (!e || !cv_rtc) return;
  EvtData payload;
  // Cleared first, so that bytes not written below go out as zero.
  std::memset(&payload, 0, sizeof payload);
  putFieldText(payload.message.value, sizeof payload.message.value, text ? text : "");
  const int32_t kind[2] = {TT_Entity, 0};
  std::memcpy(payload.raw + 256, kind, sizeof kind);
  const char* scenarioName = e->scenario ? e->scenario->getName() : "";
  simEvents.push(scenarioName, e->getName(), &payload, EVT_INFO_CODE, 0);
}

void entityPlaceAt(Cv_Entity* e, const WCoord& p, bool backwards, bool withHeight, bool enforce) {
  if (!e) return;
  BasicDyn* d = e->getDyn();
  const WCoord& from = e->pos;
  if (d) {
    if (enforce) {
      // The heading and pitch are worked out before the position changes; once the entity stands
      // on p there is no direction towards it left.
      const double b = motionBearing(from, p);
      d->enforceHeading(backwards ? b + kPi : b);
    } else if (backwards) {
      d->setHeadingAway(p);
    } else {
      d->setHeadingTo(p);
    }
    if (withHeight) d->setPitchTo(p);
  }
  // Read before pos is overwritten, since without withHeight the entity keeps this height.
  const double z = withHeight ? p.z : e->pos.z;
  e->pos.set(p.x, p.y, z);
  e->pos.ctype = WC_XYZ;
  if (d) d->enforceAltitude(z);
}

void motionLog(const char* format, const char* text) {
  if (!logFile) return;
  std::fprintf(logFile, format, text ? text : "");
  std::fflush(logFile);
}

BasicDyn* motionDynamics(Cv_Entity* e, const char* cls) {
  BasicDyn* d = e ? e->getDyn() : nullptr;
  if (!d && logFile) {
    const char* name = e ? e->getName() : nullptr;
    std::fprintf(logFile, "Error %s::Entity(%s) without Dynamic!\n", cls, name ? name : "");
    std::fflush(logFile);
  }
  return d;
}

Feature* motionFeature(Cv_Base* member, int kind, const char* name) {
  // The entity's scenario comes first; the member's own is used only when the entity or its
  // scenario is null.
  Cv_Scenario* s = member->entity && member->entity->scenario ? member->entity->scenario : member->scenario;
  return s && name ? s->features.findItem(kind, name) : nullptr;
}

double motionModeSpeed(BasicDyn* dyn, int speedMode, float forceSpeed, const PointValues* v,
                       double distance) {
  if (speedMode == 0) return dyn->getTargetSpeed();
  if (speedMode != 1) return forceSpeed;
  const int kind = v ? v->first : 0;
  if (kind == 1) return v->third;
  // With 500 m to go and a second value of 25 the speed is 20 m/s; the test also keeps the
  // division away from zero.
  if (kind == 2) return v->second > 0 ? distance / v->second : 10;
  return dyn->getTargetSpeed();
}

void motionSetSpeed(Cv_Entity* e, double v) {
  if (BasicDyn* d = e ? e->getDyn() : nullptr) d->setSpeed(v);
}

void motionSetAltitude(Cv_Entity* e, double h) {
  if (BasicDyn* d = e ? e->getDyn() : nullptr) d->setAltitude(h);
}

int motionForceSpeed(Cv_Entity* e, double v, bool quiet, const char* message, MotionSettings m,
                     double* targetSpeed) {
  // Stored even without an entity, because m refers to the component's own field.
  m.forceSpeed = static_cast<float>(v);
  if (!e) return 0;
  if (!quiet) entityMessage(e, message);
  // -1 and 0 are exact markers, not speeds: -1 hands the speed over to the points, 0 to the
  // dynamics. Only the 0 case with dynamics writes *targetSpeed, so callers must test the result
  // before using it.
  if (v == -1) {
    m.speedMode = 1;
    m.forceSpeed = 0;
  } else if (v == 0) {
    m.speedMode = 0;
    BasicDyn* d = e->getDyn();
    if (!d) return 0;
    *targetSpeed = d->getTargetSpeed();
    return 1;
  } else {
    m.speedMode = 2;
  }
  return 0;
}

void readMotionSettings(CInterface* c, MotionSettings m) {
  // A missing or empty value leaves the setting as it was, so a partial set of values changes only
  // what it names.
  const char* v = c->getValue("force_speed");
  if (v && *v) m.forceSpeed = static_cast<float>(std::atof(v));
  if ((v = c->getValue("force_alt")) && *v) m.forceAlt = static_cast<float>(std::atof(v));
  int mode = motionModeFromText(c->getValue("speed_mode"));
  if (mode >= 0) m.speedMode = mode;
  mode = motionModeFromText(c->getValue("alt_mode"));
  if (mode >= 0) m.altMode = mode;
  v = c->getValue("auto_run");
  if (v && strMeansTrue(v)) m.autoRun = 1;
  if (v && strMeansFalse(v)) m.autoRun = 0;
  // Tests the resulting flag, so an auto_run set earlier also starts the run; a false text clears
  // the flag but does not stop a run under way.
  if (m.autoRun) m.running = 1;
}
