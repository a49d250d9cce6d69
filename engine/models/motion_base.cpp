// What the follow and slide motions share.
#include "engine/models/motion_base.h"

#include "core/strings.h"
#include "dbobj/interface_set.h"
#include "engine/entity/cv_entity.h"
#include "engine/models/dyn_basic.h"

// Keeps the run state and the speed and altitude modes that the motions share, and passes commands
// on to the entity's dynamics. The phases drive it: INIT and CLEAN hand over to the kind through
// initState() and forgetNames(), and PAUSE holds the dynamics without touching the run state. A
// report is made by openUpdate(), the value calls and closeUpdate(), in that order.
int MotionBase::init(int phase, MData*) {
  switch (phase) {
    case INIT:
      initState();
      break;
    case CLEAN:
      status = 0;
      forgetNames();
      break;
    case PAUSE:
      if (BasicDyn* d = entity ? entity->getDyn() : nullptr) d->holdCurrent();
      break;
    case STOP:
      stop();
      break;
    default:
      break;
  }
  return 0;
}

void MotionBase::setDefault() {
  force_speed = 0;
  force_alt = 0;
  speed_mode = 2;
  alt_mode = 1;
}

void MotionBase::move() {
  running = 1;
  status = 1;
}

void MotionBase::move2D() {
  move();
  alt_mode = 0;
}

void MotionBase::stop() {
  status = 2;
  // Step -1 makes the next run begin with its start step again.
  step = -1;
  running = 0;
  auto_run = 0;
}

void MotionBase::setSpeed(double v) {
  motionSetSpeed(entity, v);
  // Manual mode makes the follower read the dynamics' speed back instead of overriding it.
  speed_mode = 0;
}

void MotionBase::setAltitude(double h) {
  motionSetAltitude(entity, h);
  alt_mode = 0;
}

int MotionBase::forcedSpeed(double v, bool quiet, const char* message, double* target) {
  return motionForceSpeed(entity, v, quiet, message, settings(), target);
}

void MotionBase::deprecatedSpeed(double v, const char* message) {
  entityMessage(entity, message);
  // Quiet, because the caller's own message has just gone out.
  forceSpeed(v, true);
}

CInterface* MotionBase::settingsOf(UsrInterface* u) { return u ? memberInterface(u, kind_) : nullptr; }

void MotionBase::openUpdate(const char* text) {
  if (text) push(83, text);
  startUpdate(kind_);
}

void MotionBase::updateForced() {
  Cv_Component::update("force_speed", trimFloat(force_speed));
  Cv_Component::update("force_alt", trimFloat(force_alt));
}

void MotionBase::updateSpeedMode() {
  // A mode number without a name is left out of the report.
  if (const char* m = motionModeName(speed_mode)) Cv_Component::update("speed_mode", m);
}

void MotionBase::closeUpdate() {
  if (const char* m = motionModeName(alt_mode)) Cv_Component::update("alt_mode", m);
  Cv_Component::update("auto_run", auto_run ? "Yes" : "No");
  endUpdate();
}
