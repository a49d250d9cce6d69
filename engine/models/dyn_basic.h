// `BasicDyn`: the dynamics interface of the model library, through which entities, pilots,
// motions, the export component and user code command and read an entity's motion. It keeps
// the state every dynamics shares (modes, state, crash state, velocity, height above terrain,
// default speed), provides what can be written with the other operations (pointing at
// positions, future position, crash and wreck) and leaves the rest to the concrete dynamics.
// SI units: metres, metres per second, radians; headings clockwise from north (+y).
#pragma once

#include <cstdint>

#include "core/wcoord.h"
#include "engine/models/model_member.h"

class BasicDyn : public PlainMember<Cv_Component> {
 public:
  explicit BasicDyn(int id = 0);
  ~BasicDyn() override;

  int init(int, MData*) override { return 0; }
  int tic() override;
  void setUserData(UsrInterface* u) override;
  void update(const char* text = nullptr) override;
  void setDefault() override;

  virtual void clampToGround() = 0;
  virtual double userHook(void*) { return 0.0; }
  virtual double timeToReach(const WCoord& p) = 0;
  virtual double timeToReach2D(const WCoord& p) = 0;
  virtual WCoord* getFuturePos(float seconds);
  virtual void startCrash() { crashState = 1; }
  virtual bool isCrashed() { return crashState >= 2 || state >= 2; }
  virtual bool isWreck() { return crashState == 3 || state == 3; }
  virtual void holdCurrent();
  virtual void freeze() { frozen = 1; }
  virtual void unfreeze() { frozen = 0; }
  virtual void setAltitudeMode(int mode, float pitch, int unit);
  virtual void setAltitudeMode(int mode) { setAltitudeMode(mode, 0.0f, 1); }
  virtual void setSpeed(double x) = 0;
  virtual void setHeadingTo(const WCoord& p);
  virtual void setHeading(double x) = 0;
  virtual void setAltitudeOf(const WCoord& p) { setAltitude(p.z); }
  virtual void setAltitude(double x) = 0;
  virtual void setPitchTo(const WCoord& p);
  virtual void setPitch(double x) = 0;
  virtual void setRoll(double x) = 0;
  virtual void setHeadingAway(const WCoord& p);
  virtual void presetSpeed(double x) = 0;
  virtual void presetHeading(double x) = 0;
  virtual void presetAltitude(double x) = 0;
  virtual void presetPitch(double x) = 0;
  virtual void presetRoll(double x) = 0;
  virtual void enforceAltitude(double x) = 0;
  virtual void enforceHeadingTo(const WCoord& p);
  virtual void enforceHeading(double x) = 0;
  virtual void enforceSpeed(double x) = 0;
  virtual void enforcePitchTo(const WCoord& p);
  virtual void enforcePitch(double) {}
  virtual void enforceRoll(double) {}
  virtual bool isSpeedReached(float tolerance, int unit) = 0;
  virtual bool isHeadingReached(float tolerance, int unit) = 0;
  virtual bool isAltitudeReached(float tolerance, int unit) = 0;
  virtual void enforceHeadingAway(const WCoord& p);
  virtual void addSpeed(double x) = 0;
  virtual void addHeading(double x) = 0;
  virtual double bearingOffset(const WCoord& p);
  virtual double elevationOffset(const WCoord& p);
  virtual void addAltitude(double x) = 0;
  virtual void addPitch(double x) = 0;
  virtual void addRoll(double x) = 0;
  virtual void setDefaultSpeed(double x) { def_spd = static_cast<float>(x); }
  virtual float getDefaultSpeed() { return def_spd; }
  virtual double getVerticalSpeed();
  virtual double getGroundSpeed();
  virtual double userHook2(void*, void*) { return 0.0; }
  virtual void setVerticalSpeed(float value, int unit);
  virtual void clearVerticalSpeed() { vsCommand = 0.0f; }
  virtual float getVerticalSpeedCmd() { return vsCommand; }
  virtual double getSpeed() = 0;
  virtual double getAzim() = 0;
  virtual double getAltitude() = 0;
  virtual double getElev() = 0;
  virtual double getRoll() = 0;
  virtual double getTargetSpeed() = 0;
  virtual double getTargetAzim() = 0;
  virtual double getTargetAltitude() = 0;
  virtual double getTargetElev() = 0;
  virtual double getTargetRoll() = 0;
  virtual void computeVelocity();
  virtual double reservedQuery(void*) { return 0.0; }
  virtual void crash();
  virtual void wreck();

  void setState(int s);
  const char* getStateName() const;
  const char* getPhaseName() const;
  void setVelocity(float heading, float pitch, float speed);
  void switchAutoPilot(bool on) { control_mode = on ? 0 : 1; }
  // The grounded byte of the entity's export record (0 without one).
  int groundedByte() const;

  int32_t altitude_mode = 0;
  int32_t control_mode = 0;
  float def_spd = 0.0f;
  float vsCommand = 0.0f;
  int32_t state = 0;
  int16_t use_gc = 0;
  int16_t comp_vel = 0;
  int32_t frozen = 0;
  float velocity[3] = {0.0f, 0.0f, 0.0f};
  float hat = 0.0f;
  int32_t crashState = 0;
  WCoord* position = nullptr;
  int32_t flightPhase = 0;

 private:
  void endCrash(const char* eventName, int level);
  // The bearing and the elevation angle of p seen from the position, each wrapped once: on the
  // plane (a flat position without great-circle use) the bearing is the plane's, which is
  // the way the dynamics moves there; elsewhere, and for great-circle use, the geodetic one.
  double bearingTo(const WCoord& p) const;
  double elevationAngleTo(const WCoord& p) const;
};

// The terrain elevation under a position in an entity's scenario: the installed callback, else
// the scenario's map area; 0 for a null position.
extern float (*dynElevationCallback)(const WCoord* position, int flags);
double terrainElevation(Cv_Base* member, const WCoord* position);
