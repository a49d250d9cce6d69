// `LandDyn`: the dynamics of ground platforms. A linear dynamics whose altitude is the terrain
// height under the vehicle plus its height above terrain, whose pitch and roll can follow the
// slope of the ground under its body, whose commanded speed is limited to its speed range,
// that brakes faster than it accelerates, and that dives into the ground when its status
// becomes critical. Keeps (never owns) the entity's platform body.
#pragma once

#include <cstdint>

#include "core/wcoord.h"
#include "engine/models/dyn_linear.h"

class PtfBody;

class LandDyn : public LinearDyn {
 public:
  LandDyn();
  explicit LandDyn(int id);
  ~LandDyn() override;

  int init(int phase, MData* data) override;
  int tic() override;
  void setUserData(UsrInterface* u) override;
  void update(const char* text = nullptr) override;
  void setDefault() override;

  void setSpeed(double x) override;
  void addSpeed(double x) override;
  double getAltitude() override { return position ? position->z : 0.0; }
  double getTargetAltitude() override { return position ? position->z : 0.0; }
  // The move over the time since the previous tic, and the ground clamp.
  virtual void moveOnGround();

  int32_t grounded = 0;
  int32_t clp_mode = 0;   // 0 "Normal", 1 "Adaptive", 2 "Gravity Center"
  float upd_res = 4.0f;
  float terrainPitch = 0.0f;
  float terrainRoll = 0.0f;
  float lastDist2 = 0.0f;
  float speedCommand = 0.0f;
  int16_t clampCounter = 0;
  int16_t sampleCounter = 0;
  WCoord lastClampPos;
  WCoord lastSamplePos;
  WCoord frontPoint;
  WCoord sidePoint;
  PtfBody* body = nullptr;

 private:
  void sampleGround();
  float groundAt(const WCoord& p);
  float distance2From(const WCoord& p) const;
  double limited(double x) const;
};
