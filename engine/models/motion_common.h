// What the motion components of the model library share: the event definitions that path and
// trajectory features carry, reach values in metres or seconds, bearings and ground distances
// by coordinate type, the speed and altitude mode names, messages from an entity to the GUI,
// and the placing of an entity on a point (forwards or backwards, with or without its height)
// used by motions that slide an entity along a path.
#pragma once

#include <cstdint>

#include "core/wcoord.h"
#include "engine/kernel/event.h"

class BasicDyn;
class CInterface;
class Cv_Base;
class Cv_Entity;
class Feature;
class PlacedObject;
class UsrInterface;
struct PointValues;

// The definition a feature's event object stands for: its type code (34 an event, another
// non-zero code a fact, 0 nothing), its label's text, scope (the target kind), long text (the
// target's name) and value (the fact's duration).
EventDefinition featureDefinition(const PlacedObject& event);
// Raises the feature's definition from member, with the object as pointer value when given
// (type 1002), else with no value. 1 when something was raised.
int raiseFeatureDefinition(Cv_Base* member, const PlacedObject& event, const void* object);

// A reach value in metres (units 0 metres, 1 kilometres, 2 miles) or seconds (3 seconds,
// 4 minutes); timeUnit tells which.
double reachValue(const PointValues& v, bool* timeUnit);

// Bearing from a to b: planar when a is flat (type 0), else great-circle.
double motionBearing(const WCoord& a, const WCoord& b);
// Ground distance from a to b: planar when a is flat, else great-circle at a's height.
double motionGroundDistance(const WCoord& a, const WCoord& b);

// "Manual" 0, "Constrained" 1, "Forced" 2 (any case); -1 for another text.
int motionModeFromText(const char* text);
// The name of a mode, or null for another value.
const char* motionModeName(int mode);

// The entity's heading from its dynamics (0 without).
double entityHeading(Cv_Entity* e);
// A message from the entity to the GUI (code 1000, cut to 127 characters): the scenario's
// name as event name, the entity's name as second name, source kind 14 at byte 256.
void entityMessage(Cv_Entity* e, const char* text);
// Places the entity at p in flat metres: heading towards p (backwards: away from it), made to
// jump when enforce is set; with withHeight the pitch towards p and p's height, else its own
// height (enforced on the dynamics in both cases).
void entityPlaceAt(Cv_Entity* e, const WCoord& p, bool backwards, bool withHeight, bool enforce);

// One line on the engine log with a text (the empty text for null).
void motionLog(const char* format, const char* text);
// The entity's dynamics, or null after the line "Error <cls>::Entity(<name>) without Dynamic!"
// on the engine log.
BasicDyn* motionDynamics(Cv_Entity* e, const char* cls);
// The feature of that kind and name among the scenario's features of the member's entity (or
// of the member's scenario); null when there is none.
Feature* motionFeature(Cv_Base* member, int kind, const char* name);
// The speed a motion commands in its speed mode: Manual (0) the dynamics' target speed; Forced
// (2) forceSpeed; Constrained (1) by the point's values (none: as kind 0): kind 1 its third
// value, kind 2 the distance to it over its second value (10 for a second value of 0 or
// below), another kind the dynamics' target speed.
double motionModeSpeed(BasicDyn* dyn, int speedMode, float forceSpeed, const PointValues* v,
                       double distance);
// The entity's speed (m/s) or altitude (m) commanded to its dynamics; nothing without.
void motionSetSpeed(Cv_Entity* e, double v);
void motionSetAltitude(Cv_Entity* e, double h);

// The settings the motion components share, as references into the component.
struct MotionSettings {
  float& forceSpeed;
  float& forceAlt;
  int32_t& speedMode;
  int32_t& altMode;
  int32_t& autoRun;
  int32_t& running;
};
// The deprecated forced speed: force = v; with an entity, the message unless quiet, then v -1
// gives the Constrained mode (force 0), v 0 the Manual mode and 1 with the dynamics' target
// speed in *targetSpeed (0 without dynamics), another v the Forced mode.
int motionForceSpeed(Cv_Entity* e, double v, bool quiet, const char* message, MotionSettings m,
                     double* targetSpeed);
// "force_speed", "force_alt" (non-empty numbers), "speed_mode", "alt_mode" (mode names; other
// texts leave them) and "auto_run" (a true text sets it, a false one clears it; set: running).
void readMotionSettings(CInterface* c, MotionSettings m);
