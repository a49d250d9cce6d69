// The joystick over a fake device: a plain file of joystick events standing for the device.
#include "platform/joystick.h"

#include <gtest/gtest.h>
#include <linux/joystick.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Points stick 0 at a temporary file for the length of one test. Events appended with send are
// picked up by the next joyGetCaps or joyGetPosition call, so a test first calls plugIn, then
// sends, then reads. A plain file answers no joystick ioctl, which leaves the opening events as
// the source of the axis and button counts.
class FakeJoystick : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/joystick_test_XXXXXX";
    const int fd = mkstemp(pattern);
    ASSERT_GE(fd, 0);
    close(fd);
    path_ = pattern;
    joySetDevicePath(0, path_.c_str());
  }
  void TearDown() override {
    // The stick is taken off the file before the file is removed.
    joySetDevicePath(0, nullptr);
    std::remove(path_.c_str());
  }
  // Appends events to the device file.
  void send(const std::vector<js_event>& events) {
    FILE* f = std::fopen(path_.c_str(), "ab");
    ASSERT_NE(f, nullptr);
    // Whole js_event records in the machine's own layout, as the kernel's device delivers them.
    // Appending keeps the earlier events in place for a reader that is partway through the file.
    std::fwrite(events.data(), sizeof(js_event), events.size(), f);
    std::fclose(f);
  }
  // What the driver sends when the device is opened: every axis at rest, every button up.
  void plugIn(int axes, int buttons) {
    std::vector<js_event> init;
    for (int i = 0; i < axes; i++)
      init.push_back({0, 0, JS_EVENT_AXIS | JS_EVENT_INIT, static_cast<uint8_t>(i)});
    for (int i = 0; i < buttons; i++)
      init.push_back({0, 0, JS_EVENT_BUTTON | JS_EVENT_INIT, static_cast<uint8_t>(i)});
    send(init);
  }
  // The js_event fields are time, value, type and number, in that order; the time is left at 0.
  static js_event axis(int n, int value) { return {0, static_cast<int16_t>(value), JS_EVENT_AXIS, static_cast<uint8_t>(n)}; }
  static js_event button(int n, int down) { return {0, static_cast<int16_t>(down), JS_EVENT_BUTTON, static_cast<uint8_t>(n)}; }
  std::string path_;
};

TEST_F(FakeJoystick, AxesHatAndButtonsFillThePositionRecord) {
  plugIn(8, 4);
  JoyCaps caps;
  ASSERT_EQ(joyGetCaps(0, &caps), JOY_OK);
  EXPECT_EQ(caps.axes, 8);
  EXPECT_EQ(caps.buttons, 4);
  EXPECT_TRUE(caps.caps & JOY_HAS_Z);

  // Axis values are moved up by 32767 and kept from going below 0: -32767 gives 0, 16384 gives
  // 49151, 100 gives 32867, and -32768 would give -1 and so becomes 0.
  send({axis(0, -32767), axis(1, 32767), axis(2, 0), axis(3, 16384), axis(4, -32768), axis(5, 100),
        button(0, 1), button(2, 1), button(2, 0), button(3, 1)});
  JoyPosition p{};
  ASSERT_EQ(joyGetPosition(0, &p), JOY_OK);
  EXPECT_EQ(p.x, 0u);
  EXPECT_EQ(p.y, 65534u);
  EXPECT_EQ(p.z, 32767u) << "the centre";
  EXPECT_EQ(p.r, 49151u);
  EXPECT_EQ(p.u, 0u) << "below the range: clamped";
  EXPECT_EQ(p.v, 32867u);
  // Button 2 went down and up again within the batch, which leaves buttons 0 and 3: 1 + 8 = 9, and
  // two held.
  EXPECT_EQ(p.buttons, 0x9u);
  EXPECT_EQ(p.buttonNumber, 2u);
  EXPECT_EQ(p.pov, JOY_POV_CENTRED);

  // Axes 6 and 7 are the hat. Its angle is in hundredths of a degree clockwise from up, and
  // negative y is up: (1, 0) is 9000 and (1, 1) is 13500.
  struct Hat {
    int x, y;
    uint32_t pov;
  } hats[] = {{0, -1, 0},         {1, -1, 4500},      {1, 0, 9000},  {1, 1, 13500}, {0, 1, 18000},
              {-1, 1, 22500},     {-1, 0, 27000},     {-1, -1, 31500}, {0, 0, JOY_POV_CENTRED}};
  for (const Hat& h : hats) {
    // Both axes are sent each time, so nothing of the previous direction remains.
    send({axis(6, h.x * 32767), axis(7, h.y * 32767)});
    ASSERT_EQ(joyGetPosition(0, &p), JOY_OK);
    EXPECT_EQ(p.pov, h.pov) << h.x << "," << h.y;
  }
}

TEST_F(FakeJoystick, EventsOutsideTheRecordAreIgnored) {
  plugIn(6, 2);
  // Six axes end at 5 and two buttons at 1, so only the last event, for axis 0, counts. Axis 6
  // would be the hat on a stick with eight.
  send({axis(6, 32767), axis(40, 32767), axis(200, -32767), button(2, 1), button(31, 1), button(40, 1),
        axis(0, 32767)});
  JoyPosition p{};
  ASSERT_EQ(joyGetPosition(0, &p), JOY_OK);
  EXPECT_EQ(p.x, 65534u) << "the events after them are still read";
  EXPECT_EQ(p.pov, JOY_POV_CENTRED) << "no hat on a six-axis stick";
  EXPECT_EQ(p.buttons, 0u) << "buttons beyond those the device has";
  EXPECT_EQ(p.y, 32767u);
}

TEST_F(FakeJoystick, NoDeviceIsTheNormalCase) {
  joySetDevicePath(0, "/nonexistent/js0");
  JoyPosition p{};
  p.x = 1234;
  EXPECT_EQ(joyGetPosition(0, &p), JOY_UNPLUGGED);
  EXPECT_EQ(p.x, 1234u) << "the record is left as it was";
  JoyCaps caps{};
  EXPECT_EQ(joyGetCaps(0, &caps), JOY_UNPLUGGED);
  // A number outside the range is told apart from a stick that is not there: -1 and 16 are bad,
  // while 0 is merely unplugged.
  EXPECT_EQ(joyGetPosition(-1, &p), JOY_BAD_DEVICE);
  EXPECT_EQ(joyGetPosition(16, &p), JOY_BAD_DEVICE);
}

}  // namespace
