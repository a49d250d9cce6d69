// The joystick over the Linux joystick interface.
#include "platform/joystick.h"

#include <fcntl.h>
#include <linux/input.h>
#include <linux/joystick.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Turns the event stream of Linux joystick devices into a stored state per device and reports it
// in the pilot's ranges. A device is opened on its first query, which also sets up the mapping
// from axis numbers to slots and reads the events already waiting. Later position queries drain
// new events into the same state before converting it. A read error closes the device, and the
// next query tries to open it again. The device table is shared by all calls without a lock.
constexpr int kDevices = 16;
constexpr int kSlots = 8;   // X, Y, Z, R, U, V, hat x, hat y
enum Slot { S_X, S_Y, S_Z, S_R, S_U, S_V, S_HATX, S_HATY, S_NONE = -1 };

struct Device {
  std::string path;        // empty: the default path
  // Below 0 means closed; openDevice uses this to decide whether to open.
  int fd = -1;
  int axes = 0, buttons = 0;
  int slotOfAxis[ABS_CNT];
  int16_t value[kSlots] = {0};
  // Bit n is button n, which limits the record to buttons 0 to 31.
  uint32_t pressed = 0;
  char name[128] = {0};
};

Device devices[kDevices];

// ABS_Z and ABS_THROTTLE share a slot, as do ABS_RZ and ABS_RUDDER; on a device with both, the
// latest event wins.
int slotOfCode(int code) {
  switch (code) {
    case ABS_X: return S_X;
    case ABS_Y: return S_Y;
    case ABS_Z: case ABS_THROTTLE: return S_Z;
    case ABS_RZ: case ABS_RUDDER: return S_R;
    case ABS_RX: return S_U;
    case ABS_RY: return S_V;
    case ABS_HAT0X: return S_HATX;
    case ABS_HAT0Y: return S_HATY;
    default: return S_NONE;
  }
}

// Clears the state so a reopened device does not start with old positions or held buttons. The
// path is kept for that reopening.
void closeDevice(Device& d) {
  if (d.fd >= 0) close(d.fd);
  d.fd = -1;
  d.axes = d.buttons = 0;
  d.pressed = 0;
  std::memset(d.value, 0, sizeof d.value);
}

// Reads every pending event; false when the device went away.
bool drain(Device& d) {
  js_event e;
  for (;;) {
    const ssize_t n = read(d.fd, &e, sizeof e);
    if (n == static_cast<ssize_t>(sizeof e)) {
      // The driver marks the events that report the initial state with JS_EVENT_INIT. Masking the
      // flag sends them through the same branches as live ones.
      const int type = e.type & ~JS_EVENT_INIT;
      if (type == JS_EVENT_AXIS) {
        if (e.number < d.axes || (e.type & JS_EVENT_INIT)) {
          // Initial events can raise the count when the device gave none: with axes at 0, one for
          // axis 3 makes it 4. A live event beyond the count is dropped.
          if (e.number >= d.axes && e.number < ABS_CNT) d.axes = e.number + 1;
          const int slot = e.number < ABS_CNT ? d.slotOfAxis[e.number] : S_NONE;
          if (slot != S_NONE) d.value[slot] = e.value;
        }
      } else if (type == JS_EVENT_BUTTON) {
        if (e.type & JS_EVENT_INIT && e.number >= d.buttons && e.number < 32) d.buttons = e.number + 1;
        if (e.number < 32 && e.number < d.buttons) {
          if (e.value)
            d.pressed |= 1u << e.number;
          else
            d.pressed &= ~(1u << e.number);
        }
      }
      continue;
    }
    if (n == 0) return true;   // a plain file standing for a device: everything read
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    if (n < 0 && errno == EINTR) continue;
    return n > 0;               // a part record: ignored; an error: the device went away
  }
}

Device* openDevice(int n) {
  if (n < 0 || n >= kDevices) return nullptr;
  Device& d = devices[n];
  if (d.fd >= 0) return &d;
  const std::string path = d.path.empty() ? "/dev/input/js" + std::to_string(n) : d.path;
  d.fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (d.fd < 0) return nullptr;
  // The default mapping sends axes 0 to 7 straight to the slots and stays in force if the axis map
  // cannot be read.
  for (int i = 0; i < ABS_CNT; i++) d.slotOfAxis[i] = i < kSlots ? i : S_NONE;
  uint8_t axes = 0, buttons = 0;
  if (ioctl(d.fd, JSIOCGAXES, &axes) == 0) d.axes = axes;
  if (ioctl(d.fd, JSIOCGBUTTONS, &buttons) == 0) d.buttons = buttons < 32 ? buttons : 32;
  uint8_t map[ABS_CNT];
  if (d.axes > 0 && ioctl(d.fd, JSIOCGAXMAP, map) >= 0) {
    for (int i = 0; i < ABS_CNT; i++) d.slotOfAxis[i] = i < d.axes ? slotOfCode(map[i]) : S_NONE;
  }
  if (ioctl(d.fd, JSIOCGNAME(sizeof d.name), d.name) < 0) d.name[0] = 0;
  d.name[sizeof d.name - 1] = 0;
  // Draining at once takes in the initial events, so the first answer already shows the stick's
  // real position.
  if (!drain(d)) {
    closeDevice(d);
    return nullptr;
  }
  return &d;
}

// Shifts the signed range so that the centre 0 becomes 32767; 32767 becomes 65534, and -32768
// would give -1 and is clamped to 0.
uint32_t axisValue(int16_t v) {
  const int32_t w = static_cast<int32_t>(v) + 32767;
  return static_cast<uint32_t>(w < 0 ? 0 : (w > 65535 ? 65535 : w));
}

// Reduces each hat axis to its sign and looks up the angle: hx = 1 with hy = -1 is up and right,
// row 0 and column 2, giving 4500.
uint32_t hatValue(int16_t hx, int16_t hy) {
  const int x = hx > 0 ? 1 : (hx < 0 ? -1 : 0);
  const int y = hy > 0 ? 1 : (hy < 0 ? -1 : 0);   // the device's y grows downwards
  static const uint32_t table[3][3] = {
      // x = -1      0       1
      {31500, 0, 4500},              // up
      {27000, JOY_POV_CENTRED, 9000},  // level
      {22500, 18000, 13500},         // down
  };
  return table[y + 1][x + 1];
}

}  // namespace

int joyGetCaps(int device, JoyCaps* out) {
  if (device < 0 || device >= kDevices) return JOY_BAD_DEVICE;
  Device* d = openDevice(device);
  if (!d) return JOY_UNPLUGGED;
  // A null record still reports whether the device can be opened.
  if (!out) return JOY_OK;
  std::memset(out, 0, sizeof *out);
  out->axes = d->axes;
  out->buttons = d->buttons;
  bool hasZ = false;
  for (int i = 0; i < d->axes && i < ABS_CNT; i++) hasZ = hasZ || d->slotOfAxis[i] == S_Z;
  if (hasZ) out->caps |= JOY_HAS_Z;
  std::memcpy(out->name, d->name, sizeof out->name);
  return JOY_OK;
}

// Pending events are consumed even when out is null. The size, flags and reserved fields keep the
// caller's values.
int joyGetPosition(int device, JoyPosition* out) {
  if (device < 0 || device >= kDevices) return JOY_BAD_DEVICE;
  Device* d = openDevice(device);
  if (!d) return JOY_UNPLUGGED;
  if (!drain(*d)) {
    closeDevice(*d);
    return JOY_UNPLUGGED;
  }
  if (!out) return JOY_OK;
  out->x = axisValue(d->value[S_X]);
  out->y = axisValue(d->value[S_Y]);
  out->z = axisValue(d->value[S_Z]);
  out->r = axisValue(d->value[S_R]);
  out->u = axisValue(d->value[S_U]);
  out->v = axisValue(d->value[S_V]);
  out->buttons = d->pressed;
  uint32_t count = 0;
  // Each pass clears the lowest set bit, so buttons 0 and 2 held (binary 101) take two passes and
  // give 2.
  for (uint32_t b = d->pressed; b; b &= b - 1) count++;
  out->buttonNumber = count;
  out->pov = hatValue(d->value[S_HATX], d->value[S_HATY]);
  return JOY_OK;
}

void joySetDevicePath(int device, const char* path) {
  if (device < 0 || device >= kDevices) return;
  // Closing first makes the next query open the new path instead of reusing the old descriptor.
  closeDevice(devices[device]);
  devices[device].path = path ? path : "";
}
