// `BasePilot`: the pilot component of the model library. It lets an operator drive an entity
// with the joystick of device 0: each cycle while engaged it reads the stick, scales the axes
// to about -1..1, publishes them as component values, and it switches the entity's dynamics
// between automatic (`AP_Auto`) and joystick (`AP_Joystick`) control. Without a joystick the
// values stay as they were.
#pragma once

#include <cstdint>

#include "engine/models/model_member.h"
#include "platform/joystick.h"

class BasePilot : public PlainMember<Cv_Component> {
 public:
  BasePilot();
  explicit BasePilot(int id);
  ~BasePilot() override;

  int init(int phase, MData* data) override;
  // 7 (idle) while disengaged; engaged: the stick is read, 0.
  int tic() override;
  void setUserData(UsrInterface* u) override;
  void update(const char* text = nullptr) override;

  virtual void engage();
  virtual void disengage();
  virtual void openJoystick();
  virtual void readJoystick();

  float ax = 0, ay = 0, au = 0, az = 0, ar = 0, av = 0;
  float pov = 0;
  int32_t but = 0;
  int32_t engaged = 0;
  float stickX = 0, stickY = 0, stickU = 0, stickR = 0;
  float arNegative = 0, arPositive = 0;
  JoyCaps caps{};
  JoyPosition position{};

 private:
  void setControlMode(int mode);
};
