// `MotionBase`: what the trajectory follower (MotionFollow) and the slide motion (MotionSlide)
// share: the running state, the trajectory and its current point, the speed and altitude
// settings and their commands, the phases of the run, and the opening and closing of the
// settings read from the GUI and reported to it. Each kind keeps its own line geometry, steps
// and speed variable. Keeps (never owns) the trajectory and its points.
// SI units: metres, metres per second, radians clockwise from north, seconds.
#pragma once

#include <cstdint>

#include "engine/models/model_member.h"
#include "engine/models/motion_common.h"

class BasicDyn;
class CInterface;
class TrajPoint;
class TrajRep;

class MotionBase : public Cv_Component {
 public:
  // kind: the class name the settings, reports and log lines go under.
  MotionBase(int id, const char* kind) : Cv_Component(id), kind_(kind) {}

  // INIT sets the start state, CLEAN forgets the run (status 0) and the feature names, PAUSE
  // holds the dynamics, STOP stops; other phases change nothing.
  int init(int phase, MData* data) override;
  void setUserCode() override {}
  // No forced speed or altitude, the speed mode Forced, the altitude mode Constrained.
  void setDefault() override;

  // Running, status 1.
  virtual void move();
  // move(), then the altitude mode Manual.
  virtual void move2D();
  // Not running (status 2, step -1, auto_run cleared).
  virtual void stop();
  // The dynamics' target speed (m/s), the speed mode Manual.
  void setSpeed(double v);
  // The dynamics' target altitude (m), the altitude mode Manual.
  void setAltitude(double h);
  void setSpeedMode(int mode) { speed_mode = mode; }
  // The deprecated forced speed (motionForceSpeed); the kind keeps the speed it gives.
  virtual void forceSpeed(double v, bool quiet = false) = 0;

  TrajPoint* curPoint = nullptr;
  TrajRep* trajectory = nullptr;
  int32_t running = 0;
  int32_t step = -1;
  int32_t status = 0;
  int32_t speed_mode = 2;
  float force_speed = 0.0f;
  int32_t alt_mode = 1;
  float force_alt = 0.0f;
  int32_t auto_run = 0;
  float bestRange = 1e9f;

 protected:
  MotionSettings settings() { return {force_speed, force_alt, speed_mode, alt_mode, auto_run, running}; }
  // The start state of INIT, and the feature names CLEAN forgets.
  virtual void initState() = 0;
  virtual void forgetNames() = 0;
  // motionForceSpeed with the message; 1 with the dynamics' target speed in *target.
  int forcedSpeed(double v, bool quiet, const char* message, double* target);
  // A deprecated command with a speed: the message to the GUI, then the forced speed (quiet).
  void deprecatedSpeed(double v, const char* message);
  // The entity's dynamics, or null after the engine log's line.
  BasicDyn* dynamics() { return motionDynamics(entity, kind_); }

  // The settings from the GUI: the kind's interface in the set, or null.
  CInterface* settingsOf(UsrInterface* u);
  // The report of the settings, in its order: open (the text first when given), then the
  // forced speed and altitude, the speed mode, and to close the altitude mode and auto_run.
  void openUpdate(const char* text);
  void updateForced();
  void updateSpeedMode();
  void closeUpdate();

 private:
  const char* kind_;
};
