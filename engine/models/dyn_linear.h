// `LinearDyn`: the point-mass dynamics of the model library. Five linear followers hold the
// entity's altitude, speed, heading, pitch and roll; every tic they step and the entity's
// position advances along the heading (and the pitch in three dimensions) by speed x elapsed
// time. A grounded entity stays at the terrain height plus its height above terrain.
#pragma once

#include "engine/models/dyn_basic.h"
#include "engine/models/dyn_ctrl.h"

class LinearDyn : public BasicDyn {
 public:
  explicit LinearDyn(int id = 0);
  ~LinearDyn() override;

  int init(int phase, MData* data) override;
  int tic() override;
  void setUserData(UsrInterface* u) override;
  void update(const char* text = nullptr) override;
  void setDefault() override;

  void clampToGround() override;
  double timeToReach(const WCoord& p) override;
  double timeToReach2D(const WCoord& p) override;
  void setSpeed(double x) override { speed.setTarget(x); }
  void setHeading(double x) override { heading.setTarget(wrapAngle(x)); }
  void setAltitude(double x) override;
  void setPitch(double x) override { elevation.setTarget(x); }
  void setRoll(double x) override { rotation.setTarget(x); }
  void presetSpeed(double x) override { speed.preset(x); }
  void presetHeading(double x) override { heading.preset(x); }
  void presetAltitude(double x) override { altitude.preset(x); }
  void presetPitch(double x) override { elevation.preset(x); }
  void presetRoll(double x) override { rotation.preset(x); }
  void enforceAltitude(double x) override;
  void enforceHeading(double x) override { heading.enforce(x); }
  void enforceSpeed(double x) override { speed.enforce(x); }
  void enforcePitch(double x) override { elevation.enforce(x); }
  void enforceRoll(double x) override { rotation.enforce(x); }
  bool isSpeedReached(float tolerance, int unit) override;
  bool isHeadingReached(float tolerance, int unit) override;
  bool isAltitudeReached(float tolerance, int unit) override;
  void addSpeed(double x) override { speed.setTarget(speed.target + x); }
  void addHeading(double x) override { heading.setTarget(heading.target + x); }
  void addAltitude(double x) override;
  void addPitch(double x) override { elevation.setTarget(elevation.target + x); }
  void addRoll(double x) override { rotation.setTarget(rotation.target + x); }
  double getSpeed() override { return speed.value; }
  double getAzim() override { return heading.value; }
  double getAltitude() override { return altitude.value; }
  double getElev() override { return elevation.value; }
  double getRoll() override { return rotation.value; }
  double getTargetSpeed() override { return speed.target; }
  double getTargetAzim() override { return heading.target; }
  double getTargetAltitude() override { return altitude.target; }
  double getTargetElev() override { return elevation.target; }
  double getTargetRoll() override { return rotation.target; }

  LinearCtrl altitude;
  LinearCtrl speed;
  LinearCtrl heading;
  LinearCtrl elevation;
  LinearCtrl rotation;
  double min_spd = -10.0;
  double max_spd = 500.0;
  double min_alt = 0.0;
  double max_alt = 15000.0;
  int32_t dim = 3;
  int32_t cog = 1;
  int32_t clampCountdown = 0;

 protected:
  // The horizontal move over dt (nothing when frozen); pitchFactor: cos(pitch) in 3D.
  void moveHorizontally(double dt, bool threeD);
  double lastTicTime() const { return timeBase; }
};

// Moves a coordinate along a bearing (elevation 0) or along both angles over a range.
void advanceFlat(WCoord& c, double bearing, double range);
void advance(WCoord& c, double bearing, double elevation, double range);
