// The pilot component.
#include "engine/models/dyn_pilot.h"

#include <cstdio>
#include <cstring>

#include "core/log_file.h"
#include "core/strings.h"
#include "dbobj/interface_set.h"
#include "engine/entity/cv_entity.h"
#include "engine/models/dyn_basic.h"

namespace {
// The device index passed to both joystick calls below, so one BasePilot reads one fixed device.
constexpr int kDevice = 0;
}  // namespace

BasePilot::BasePilot() : PlainMember(0) {
  engaged = 0;
  openJoystick();
  // The dynamics are tested first because setControlMode logs a message when the entity has none.
  if (entity && entity->getDyn()) disengage();
}

// Does not touch the device; the joystick is opened by init(INIT).
BasePilot::BasePilot(int componentId) : PlainMember(componentId) {}

BasePilot::~BasePilot() = default;

int BasePilot::init(int phase, MData*) {
  if (phase == INIT) {
    engaged = 0;
    openJoystick();
  }
  // INIT has just cleared engaged, so it disengages; RESET applies the flag that setUserData may
  // have set from autorun.
  if ((phase == INIT || phase == RESET) && entity && entity->getDyn()) {
    if (engaged)
      engage();
    else
      disengage();
  }
  return 0;
}

int BasePilot::tic() {
  if (!engaged) return 7;
  readJoystick();
  return 0;
}

void BasePilot::setControlMode(int mode) {
  if (!entity) return;
  if (BasicDyn* d = entity->getDyn()) {
    d->control_mode = mode;
  } else if (logFile) {
    std::fprintf(logFile, "Define BasicDyn* getDyn(); in Entity Class!\n");
    std::fflush(logFile);
  }
}

void BasePilot::engage() {
  engaged = 1;
  setControlMode(1);
}

void BasePilot::disengage() {
  engaged = 0;
  setControlMode(0);
}

void BasePilot::openJoystick() {
  std::memset(&position, 0, sizeof position);
  position.size = sizeof position;
  joyGetPosition(kDevice, &position);
  if (joyGetCaps(kDevice, &caps) == JOY_OK && (caps.caps & JOY_HAS_Z)) readJoystick();
}

void BasePilot::readJoystick() {
  position.flags = JOY_RETURN_ALL;
  joyGetPosition(kDevice, &position);   // a failed read converts the previous record again
  // Maps 0 to -1, 32767 to 0 and 65535 to 32768/32767, so the top end passes 1 by a hair.
  const auto centred = [](uint32_t v) { return static_cast<float>(static_cast<int32_t>(v) - 32767) / 32767.0f; };
  const auto inverted = [](uint32_t v) { return static_cast<float>(32767 - static_cast<int32_t>(v)) / 32767.0f; };
  stickX = ax = centred(position.x);
  stickY = ay = inverted(position.y);
  stickU = au = centred(position.u);
  // The R axis feeds az and the Z axis feeds ar, both inverted.
  stickR = az = inverted(position.r);
  ar = inverted(position.z);
  av = centred(position.v);
  // The hat angle comes in hundredths of a degree and the integer division drops the fraction:
  // 4550 gives 45. Centred is reported as -1.
  pov = position.pov == JOY_POV_CENTRED ? -1.0f : static_cast<float>(static_cast<int32_t>(position.pov) / 100);
  but = static_cast<int32_t>(position.buttons);
  arNegative = ar < 0 ? ar : 0;
  arPositive = ar >= 0 ? ar : 0;
}

void BasePilot::setUserData(UsrInterface* u) {
  if (!u) return;
  CInterface* c = memberInterface(u, "BasePilot");
  if (!c) return;
  const char* v = c->getValue("autorun");
  // Text that means neither true nor false leaves engaged as it was.
  if (v && strMeansTrue(v)) engaged = 1;
  if (v && strMeansFalse(v)) engaged = 0;
  // Before a start mark exists only the flag changes; the control mode follows at the next RESET.
  if (chrono.find("start")) {
    if (engaged)
      engage();
    else
      disengage();
  }
}

void BasePilot::update(const char* text) {
  if (text) push(83, text);
  startUpdate("BasePilot");
  struct Named {
    const char* name;
    float value;
  };
  // The calls name Cv_Component because the update declared here hides the base's name and value
  // overload.
  for (const Named& n : {Named{"ax", ax}, Named{"ay", ay}, Named{"au", au}, Named{"az", az},
                         Named{"ar", ar}, Named{"av", av}, Named{"pov", pov}})
    Cv_Component::update(n.name, trimFloat(n.value));
  Cv_Component::update("but", trimInt(but));
  endUpdate();
}
