// The joystick of the pilot component: the Linux joystick device ("/dev/input/js<n>", or the
// path set for that device number) read without waiting, presented as the pilot expects a PC
// joystick: six axes X, Y, Z, R, U, V from 0 to 65535 (centre 32767), a point-of-view hat in
// hundredths of degrees (65535 when centred) and a bit mask of the buttons. No device is the
// normal case: every call then answers an error and fills nothing.
// Axes follow the device's axis map when it has one (X, Y, Z or throttle, R: Rz or rudder,
// U: Rx, V: Ry, hat 0); a device without a map (or a plain file standing for one) takes axes
// 0 to 5 in that order and 6, 7 as the hat. Events for axis or button numbers outside the
// record are ignored. Single-threaded.
#pragma once

#include <cstdint>

constexpr int JOY_OK = 0;
constexpr int JOY_UNPLUGGED = 167;     // no device, or it went away
constexpr int JOY_BAD_DEVICE = 165;    // a device number outside 0..15
constexpr uint32_t JOY_HAS_Z = 0x1;    // capability bit: the stick has a Z axis
constexpr uint32_t JOY_RETURN_ALL = 0xFF;
constexpr uint32_t JOY_POV_CENTRED = 65535;

// The position record (52 bytes): size, flags, the six axes, buttons, button number, hat.
struct JoyPosition {
  uint32_t size;
  uint32_t flags;
  uint32_t x, y, z, r, u, v;
  uint32_t buttons;
  uint32_t buttonNumber;
  uint32_t pov;
  uint32_t reserved1, reserved2;
};
static_assert(sizeof(JoyPosition) == 52, "the joystick position record is 52 bytes");

struct JoyCaps {
  uint32_t caps;        // JOY_HAS_Z ...
  int32_t axes;
  int32_t buttons;
  char name[128];
};

// The capabilities of device n (opened on first use). JOY_OK or an error.
int joyGetCaps(int device, JoyCaps* out);
// Takes the device's pending events and fills the record. JOY_OK or an error (the record is
// then left as it was).
int joyGetPosition(int device, JoyPosition* out);
// The path read for device n from now on (null: the default "/dev/input/js<n>"); the device is
// closed and opened again on the next call.
void joySetDevicePath(int device, const char* path);
