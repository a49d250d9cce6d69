// The spline, the platform body and its outline record, the pilot on a fake joystick, the land
// dynamics on a ramp of the map area and the runtime terrain, in process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/log_file.h"
#include "dbobj/interface_set.h"
#include "engine/models/dyn_body.h"
#include "engine/models/dyn_land.h"
#include "engine/models/dyn_pilot.h"
#include "engine/models/dyn_status.h"
#include "engine/models/spline.h"
#include "engine/features/terrain.h"
#include "link/link_attach.h"
#include "maps/terrain_rep.h"
#include "engine/tests/support/fixture_world.h"
#include "engine/tests/support/motion_fixture.h"

namespace {

// Drives the parts of a moving entity one at a time: a path curve, a platform body with its
// graphics record, a pilot fed from a file, land dynamics on an artificial slope, terrain queries
// and collisions. Small fixtures wire entity, dynamics, body and terrain together, and a test then
// sets a few fields, runs a counted number of tics and checks the result. User data passes through
// setUserData as named interfaces, as it does for a loaded entity. The log, the graphics link and
// the joystick path are process-wide, so the fixtures and tests that redirect them also put them
// back. The order of binding and init matters, because init reads what has been bound before it.
constexpr double kDeg = M_PI / 180;

// The engine log captured in a temporary file while it lives.
struct LogCapture {
  // The member initialiser runs before the constructor body, so this holds the old stream when
  // logFile is replaced.
  FILE* saved = logFile;
  LogCapture() { logFile = std::tmpfile(); }
  ~LogCapture() {
    std::fclose(logFile);
    logFile = saved;
  }
  // Reads from the start of the file to its end, so the stream is left at the end and lines logged
  // afterwards are appended. A second call returns the whole text again.
  std::string text() {
    std::fflush(logFile);
    std::rewind(logFile);
    std::string all;
    char buf[256];
    while (std::fgets(buf, sizeof buf, logFile)) all += buf;
    return all;
  }
};

// ---- spline -----------------------------------------------------------------------------------

TEST(PathSpline, PassesThroughTheControlPointsAtTheKnots) {
  // The parameter is split evenly by the number of points: four points give segments of 0.25, so u
  // = 0.25 * i lands on point i and the last point is already met at 0.75.
  PathSpline s;
  const PathSpline::Point pts[] = {{0, 0, 0}, {10, 0, 1}, {10, 10, 2}, {0, 10, 3}};
  for (const auto& p : pts) s.add(p);
  EXPECT_DOUBLE_EQ(s.segmentLength, 0.25);
  struct Case {
    double u;
    double x, y, z;
  } cases[] = {{0, 0, 0, 0}, {0.25, 10, 0, 1}, {0.5, 10, 10, 2}, {0.75, 0, 10, 3}};
  for (const Case& k : cases) {
    const PathSpline::Point p = s.at(k.u);
    EXPECT_NEAR(p.x, k.x, 1e-12) << k.u;
    EXPECT_NEAR(p.y, k.y, 1e-12) << k.u;
    EXPECT_NEAR(p.z, k.z, 1e-12) << k.u;
  }
  // The last segment starts at the last point and has no successor, so its end index clamps to
  // that same point and the curve returns to it towards 1.
  const PathSpline::Point nearEnd = s.at(0.999999);
  EXPECT_NEAR(nearEnd.x, 0, 1e-4);
  EXPECT_NEAR(nearEnd.y, 10, 1e-4) << "just below 1 approaches the last point";

  // At t = 0.5 the four neighbours weigh -1/16, 9/16, 9/16 and -1/16. Segment 0 takes (0,0),
  // (0,0), (10,0) and (10,10), which gives x = 5.625 - 0.625 = 5 and y = -0.625. Segment 3 at t =
  // 1 clamps its next index to the last point.
  struct Seg {
    int i;
    double t;
    double x, y;
  } segs[] = {{0, 0, 0, 0}, {0, 1, 10, 0}, {1, 1, 10, 10}, {3, 1, 0, 10},
              // segment 0 uses the first point twice (index -1 clamps to 0)
              {0, 0.5, 0.5625 * 10 - 0.0625 * 10, -0.0625 * 10}};
  for (const Seg& k : segs) {
    const WCoord* p = s.segmentAt(k.i, k.t);
    EXPECT_NEAR(p->x, k.x, 1e-12) << k.i << " " << k.t;
    EXPECT_NEAR(p->y, k.y, 1e-12) << k.i << " " << k.t;
    EXPECT_EQ(p->ctype, WC_XYZ);
  }
  // segmentAt returns a pointer to a coordinate that the next call overwrites, so a caller that
  // needs two points has to copy the first. Segment 1 starts at (10, 0), which is what both
  // pointers then show.
  const WCoord* first = s.segmentAt(0, 0);
  const WCoord* second = s.segmentAt(1, 0);
  EXPECT_EQ(first, second) << "one shared coordinate";
  EXPECT_EQ(first->x, 10) << "overwritten by the later call";

  PathSpline copy(s);
  EXPECT_DOUBLE_EQ(copy.segmentLength, 0.25);
  copy.add({5, 5, 5});
  EXPECT_DOUBLE_EQ(copy.segmentLength, 0.2);
  EXPECT_DOUBLE_EQ(s.segmentLength, 0.25) << "the source keeps its points";

  PathSpline empty;
  EXPECT_EQ(empty.at(0.5).x, 0) << "no points: the origin, no read outside the list";
  EXPECT_EQ(empty.segmentAt(3, 0.5)->y, 0);
}

// ---- platform body ----------------------------------------------------------------------------

class BodyRing : public ::testing::Test {
 protected:
  // Both ends of the link are attached to one zeroed block in this process: rtGraphics writes as
  // the engine and gui_ reads what it wrote.
  void SetUp() override {
    upd_.reset(new UpdSharedMem());
    std::memset(upd_.get(), 0, sizeof(UpdSharedMem));
    rtGraphics.setSide(LINK_ENGINE);
    rtGraphics.attach(upd_.get(), true);
    gui_.attach(upd_.get(), false);
  }
  // rtGraphics outlives the fixture, so it has to let go of the block before upd_ frees it.
  void TearDown() override { rtGraphics.detach(); }
  // Declared before gui_, so it is destroyed after it and gui_ does not outlast the memory it is
  // attached to.
  std::unique_ptr<UpdSharedMem> upd_;
  RtGraphics gui_;
};

// The offset counts bytes from the start of the record. Copying the bytes avoids reading a float
// through a pointer of another type or alignment.
float floatAt(const GphItem* r, int offset) {
  float v;
  std::memcpy(&v, reinterpret_cast<const unsigned char*>(r) + offset, sizeof v);
  return v;
}

TEST_F(BodyRing, OutlineReachesTheGuiSideOncePerReset) {
  MotionWorld world;
  FixtureEntity e(TT_Entity, 9);
  EntityExport record{};
  record.heading = 1.25f;
  e.exportRec = &record;
  PtfBody body;
  body.entity = &e;
  std::unique_ptr<UsrInterface> set(userData("PtfBody", {{"width", "2.5"}, {"length", "6"}, {"show_body", "yes"}}));
  body.setUserData(set.get());
  // The start sends the outline and the body remembers that it did, which is why the queue is
  // empty after one pop despite two starts.
  body.init(START, nullptr);
  body.init(START, nullptr);   // a second start without a reset sends nothing more
  const GphItem* r = gui_.pop();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(gphKindOf(*r), GPH_KIND_OUTLINE);
  EXPECT_EQ(r->op, GPH_CREATE);
  EXPECT_STREQ(r->att1, e.getName());
  EXPECT_EQ(r->attC, 0);
  EXPECT_EQ(r->attD, 0);
  EXPECT_EQ(r->attE, 50) << "the fraction 0.5 as a percentage";
  EXPECT_EQ(floatAt(r, 188), 0);
  EXPECT_EQ(floatAt(r, 200), 6) << "length";
  EXPECT_EQ(floatAt(r, 204), 1.25f) << "heading from the export record";
  EXPECT_EQ(floatAt(r, 208), 2.5f) << "width";
  EXPECT_EQ(floatAt(r, 216), -1.0f);
  EXPECT_EQ(gui_.pop(), nullptr);
  body.setDefault();
  // show_body is set by hand because setDefault has put the settings back, and the set with
  // "show_body" is not read again.
  body.show_body = 1;
  body.init(112, nullptr);
  ASSERT_NE(gui_.pop(), nullptr) << "after a reset the outline goes again";

  // A narrow kind-4 record is not mistaken for the outline.
  rtGraphics.createKind4("x", GphPos(1, 2, 3), 1, 2, 3, 0, 0);
  r = gui_.pop();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(gphKindOf(*r), 4);
}

// Signs are normalised on reading: the rear axle offset becomes negative, the front one positive
// and the steering limit positive, whichever way the user data gives them. Later geometry relies
// on this.
TEST(PtfBody, SettingsSignsAndGeometry) {
  MotionWorld world;
  MotionEntity e;
  LinearDyn dyn(47);
  bindDynamics(dyn, e);
  dyn.enforceHeading(90 * kDeg);
  // Position and heading are in place before the user data is read, since the axle points are
  // checked with no tic in between.
  e.pos.set(100, 50, 0);
  PtfBody body;
  body.entity = &e;
  std::unique_ptr<UsrInterface> set(userData("PtfBody", {{"r_axle_ofst", "3"}, {"max_steer", "-30"}, {"f_axle_ofst", "-1.5"},
                                                         {"width", "2"}, {"length", "5"}, {"height", "1.5"}, {"weight", ""}}));
  body.setUserData(set.get());
  EXPECT_EQ(body.r_axle_ofst, -3);
  EXPECT_EQ(body.max_steer, 30);
  EXPECT_EQ(body.f_axle_ofst, 1.5f);
  EXPECT_EQ(body.getSize(), 5);
  // The axles are 1.5 + 3 = 4.5 m apart, and dividing by sin(30 degrees) = 0.5 gives a radius of 9
  // m.
  EXPECT_NEAR(body.getTurnRadius(), 4.5 / 0.5, 1e-5);
  EXPECT_NEAR(body.frontAxle.x, 101.5, 1e-9) << "axles taken along the heading (east)";
  EXPECT_NEAR(body.rearAxle.x, 97, 1e-9);
  // Nose and tail lie half the length from the position: 100 + 2.5 + 1 = 103.5 and 100 - 2.5 - 1 =
  // 96.5. The two axle variants count from the axles at 101.5 and 97 instead.
  EXPECT_NEAR(body.aheadOfNose(1).x, 103.5, 1e-9);
  EXPECT_NEAR(body.behindTail(1).x, 96.5, 1e-9);
  EXPECT_NEAR(body.behindRearAxle(1).x, 96, 1e-9);
  EXPECT_NEAR(body.aheadOfFrontAxle(1).x, 102.5, 1e-9);
  // Without any steering the radius is infinite, so code that uses it has to cope with infinity.
  body.max_steer = 0;
  EXPECT_TRUE(std::isinf(body.getTurnRadius()));

  LogCapture log;
  std::unique_ptr<UsrInterface> wrong(userData("Other", {{"width", "9"}}));
  body.setUserData(wrong.get());
  EXPECT_EQ(body.width, 2) << "a missing interface keeps the values";
  EXPECT_NE(log.text().find("Error PtfBody::setUserData(set)!"), std::string::npos);
}

// ---- pilot --------------------------------------------------------------------------------------

struct PilotRun {
  MotionWorld world;
  MotionEntity e;
  LinearDyn dyn{47};
  BasePilot pilot{20};
  // The pilot reaches the dynamics through its entity, so both are bound before its init runs.
  PilotRun() {
    bindDynamics(dyn, e);
    pilot.entity = &e;
    pilot.init(INIT, nullptr);
  }
};

// A joystick event as the device delivers it.
struct DeviceEvent {
  // The fields follow the Linux joystick event, eight bytes without padding. send writes them raw,
  // so neither order nor widths may change.
  uint32_t time;
  int16_t value;
  uint8_t type;    // 1 button, 2 axis, 0x80 the state at opening
  uint8_t number;
};

class FakeStick : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/pilot_stick_XXXXXX";
    const int fd = mkstemp(pattern);
    ASSERT_GE(fd, 0);
    // Only the name is needed: send opens the file by its path each time.
    close(fd);
    path_ = pattern;
    // The path has to be set before a PilotRun is built, so that its pilot finds this file instead
    // of a real device.
    joySetDevicePath(0, path_.c_str());
    std::vector<DeviceEvent> init;
    // Type 0x82 is an axis and 0x81 a button, each with the 0x80 flag. On opening, the Linux
    // driver reports the present state of every control in this way; here eight of each, all at 0.
    for (uint8_t i = 0; i < 8; i++) init.push_back({0, 0, 0x82, i});
    for (uint8_t i = 0; i < 8; i++) init.push_back({0, 0, 0x81, i});
    send(init);
  }
  void TearDown() override {
    // The path is cleared before the file goes, so a later test does not look for a removed file.
    joySetDevicePath(0, nullptr);
    std::remove(path_.c_str());
  }
  // Appending keeps the events already read in place, so a reader that holds its position in the
  // file sees just the new ones.
  void send(const std::vector<DeviceEvent>& events) {
    FILE* f = std::fopen(path_.c_str(), "ab");
    ASSERT_NE(f, nullptr);
    std::fwrite(events.data(), sizeof(DeviceEvent), events.size(), f);
    std::fclose(f);
  }
  std::string path_;
};

TEST_F(FakeStick, AxesHatAndButtonsMapOntoThePilotsValues) {
  PilotRun run;
  BasePilot& pilot = run.pilot;
  LinearDyn& dyn = run.dyn;
  EXPECT_EQ(pilot.engaged, 0);
  EXPECT_EQ(dyn.control_mode, 0);
  pilot.engage();
  EXPECT_EQ(dyn.control_mode, 1) << "engaging sets the joystick mode";

  // X right, Y pushed forward (device y negative), Z throttle at the bottom, R, U, V.
  send({{0, 32767, 2, 0}, {0, -32767, 2, 1}, {0, -32767, 2, 2}, {0, 32767, 2, 3}, {0, -16384, 2, 4},
        {0, 16384, 2, 5}, {0, 32767, 2, 6}, {0, 1, 1, 0}, {0, 1, 1, 3}, {0, 1, 2, 40}, {0, 1, 1, 50}});
  // tic returns 0 while the pilot is engaged and 7 when it is not.
  EXPECT_EQ(pilot.tic(), 0);
  EXPECT_NEAR(pilot.ax, 32767.0 / 32767, 1e-6);
  EXPECT_NEAR(pilot.ay, 32767.0 / 32767, 1e-6) << "Y inverted";
  EXPECT_NEAR(pilot.ar, 1, 1e-6) << "Z at 0 gives ar 1";
  EXPECT_EQ(pilot.arPositive, pilot.ar);
  EXPECT_EQ(pilot.arNegative, 0);
  EXPECT_NEAR(pilot.az, -32767.0 / 32767, 1e-6) << "az comes from R, inverted";
  // A device value is stored with 32767 added and converted back by (stored - 32767) / 32767. For
  // U, -16384 is stored as 16383 and gives about -0.5; for V, 16384 is stored as 49151 and gives
  // about 0.5.
  EXPECT_NEAR(pilot.au, (16383.0 - 32767) / 32767, 1e-6);
  EXPECT_NEAR(pilot.av, (49151.0 - 32767) / 32767, 1e-6);
  EXPECT_EQ(pilot.stickX, pilot.ax);
  EXPECT_EQ(pilot.stickR, pilot.az);
  EXPECT_EQ(pilot.pov, 90) << "hat right: 9000";
  // Button n sets bit n, so buttons 0 and 3 make 1 + 8 = 9.
  EXPECT_EQ(pilot.but, 0x9) << "buttons 0 and 3; out-of-range numbers ignored";

  send({{0, 0, 2, 6}});
  pilot.tic();
  // 65535 marks a centred hat and must not be converted like an angle in hundredths of a degree,
  // hence the -1.
  EXPECT_EQ(pilot.pov, -1) << "hat centred: 65535";

  pilot.disengage();
  EXPECT_EQ(dyn.control_mode, 0);
  EXPECT_EQ(pilot.tic(), 7) << "disengaged: idle";
}

TEST(BasePilot, WithoutJoystickKeepsItsValuesAndAppliesAutorun) {
  joySetDevicePath(0, "/nonexistent/js0");
  PilotRun run;
  BasePilot& pilot = run.pilot;
  LinearDyn& dyn = run.dyn;
  MotionEntity& e = run.e;
  // The record is filled by hand because no device delivers one; the tic then has just this to
  // convert.
  pilot.position.z = 65535;
  pilot.position.x = 0;
  pilot.position.pov = 9000;
  pilot.engaged = 1;
  pilot.tic();
  // The axis is inverted, so 65535 gives (32767 - 65535) / 32767, slightly below -1. Code that
  // uses ar cannot take -1 as a strict lower limit.
  EXPECT_NEAR(pilot.ar, -32768.0 / 32767, 1e-7) << "the previous record converted again";
  EXPECT_EQ(pilot.arNegative, pilot.ar);
  EXPECT_NEAR(pilot.ax, -1, 1e-6);
  EXPECT_EQ(pilot.pov, 90);
  const float before = pilot.ax;
  pilot.tic();
  EXPECT_EQ(pilot.ax, before) << "no joystick: the values stay";

  // "autorun" before the start engages at the next RESET; after the start at once.
  pilot.disengage();
  std::unique_ptr<UsrInterface> set(userData("BasePilot", {{"autorun", "yes"}}));
  pilot.setUserData(set.get());
  EXPECT_EQ(pilot.engaged, 1);
  EXPECT_EQ(dyn.control_mode, 0) << "not started: nothing applied yet";
  pilot.init(RESET, nullptr);
  EXPECT_EQ(dyn.control_mode, 1);
  std::unique_ptr<UsrInterface> off(userData("BasePilot", {{"autorun", "off"}}));
  // The "start" mark makes the pilot count as started, so the same setUserData call now acts on
  // the dynamics at once instead of waiting for RESET.
  pilot.chrono.mark("start");
  pilot.setUserData(off.get());
  EXPECT_EQ(dyn.control_mode, 0) << "started: applied at once";

  LogCapture log;
  // With no dynamics on the entity, engage logs an error and still sets its flag.
  e.dyn = nullptr;
  pilot.engage();
  EXPECT_EQ(pilot.engaged, 1) << "the flag changes without dynamics";
  EXPECT_NE(log.text().find("Define BasicDyn* getDyn(); in Entity Class!"), std::string::npos);
  joySetDevicePath(0, nullptr);
}

// ---- land dynamics on a ramp ------------------------------------------------------------------

float rampAltitude(const WCoord* p, int) { return static_cast<float>(0.1 * p->y); }

// An entity with land dynamics on a slope that rises 0.1 m for each metre of y. The area is bound
// to the scenario and the scenario to the entity before init, because INIT already takes the
// terrain height under the entity.
struct LandRun {
  MotionWorld world;
  FixtureScenario scenario{34};
  TerrainRep area;
  MotionEntity entity;
  LandDyn dyn{46};

  LandRun() {
    area.threeD.altitudeFromPlugin = 0;
    area.elevation.altitudeHook = rampAltitude;
    area.elevation.items = 1;
    scenario.terrain.bind(&area);
    entity.scenario = &scenario;
    dyn.entity = &entity;
    entity.dyn = &dyn;
    dyn.setDefault();
    dyn.init(INIT, nullptr);
    // Cleared after init so that the counts in the tests are exact: a clamp or sample due on tic
    // 151 must not come early because of a counter left at another value.
    dyn.hold = 0;
    dyn.timeBase = 0;
    dyn.clampCounter = dyn.sampleCounter = 0;
  }
  void tics(int n) {
    for (int i = 0; i < n; i++) world.tick({&dyn});
  }
};

TEST(LandDyn, GroundClampFollowsTheRampAtItsThresholds) {
  {
    LandRun r;
    EXPECT_NEAR(r.dyn.altitude.value, 0, 1e-9) << "INIT: terrain plus hat at the start";
  }
  // The distance is measured from lastClampPos in either direction: 3 m leaves the height alone,
  // while 4.1 m clamps. The clamped height is the terrain plus hat, so y = 4.1 gives 0.41 + 1.5 =
  // 1.91 and y = -4.1 gives 1.09.
  struct Case {
    double y;
    bool clamped;
  } cases[] = {{3, false}, {4.1, true}, {-4.1, true}, {0, false}};
  for (const Case& k : cases) {
    LandRun r;
    r.dyn.grounded = 1;
    r.dyn.hat = 1.5f;
    r.dyn.lastClampPos.set(0, 0, 0);
    r.entity.pos.set(0, k.y, 0);
    r.tics(1);
    const double want = k.clamped ? 0.1 * k.y + 1.5 : 0;
    EXPECT_NEAR(r.entity.pos.z, want, 1e-5) << "moved " << k.y << " m";
    EXPECT_NEAR(r.dyn.getAltitude(), r.entity.pos.z, 1e-9);
  }
  LandRun still;
  still.dyn.grounded = 1;
  // The last clamp position equals the present one, so the distance cannot trigger a clamp and the
  // tic counter alone does. The height then drops from 100 to the ramp's 0.1 * 20 = 2.
  still.dyn.lastClampPos.set(0, 20, 0);
  still.entity.pos.set(0, 20, 100);
  still.tics(150);
  EXPECT_EQ(still.entity.pos.z, 100) << "150 tics standing still";
  still.tics(1);
  EXPECT_NEAR(still.entity.pos.z, 2, 1e-5) << "clamped again on the 151st";
}

// Between clamps the height comes from moving along the sampled pitch. The slope of 0.1 gives
// atan(0.1), about 5.7 degrees, and the tangent of that pitch turns each 10 m driven back into 1 m
// of height.
TEST(LandDyn, ClimbsTheSampledSlopeBetweenClamps) {
  LandRun r;
  r.dyn.grounded = 1;
  r.dyn.clp_mode = 1;
  r.dyn.upd_res = 1000;
  r.dyn.sampleCounter = 151;   // samples on the first tic
  r.dyn.enforceSpeed(10);
  // LandDyn keeps a speedCommand beside the follower's value, so the command is given as well as
  // the enforced speed.
  r.dyn.setSpeed(10);
  r.tics(30);
  EXPECT_NEAR(r.dyn.terrainPitch, std::atan(0.1), 1e-5);
  EXPECT_NEAR(r.dyn.terrainRoll, 0, 1e-6) << "no slope across";
  const double driven = r.entity.pos.y;
  EXPECT_GT(driven, 9.5);
  EXPECT_NEAR(r.entity.pos.z / driven, 0.1, 0.005) << "about 1 m up per 10 m driven";

  // A body without size takes the default half sizes: no division by zero.
  LandRun b;
  PtfBody body;
  b.entity.body = &body;
  // init runs again once the body is attached, so the dynamics sees the body before the first
  // sample.
  b.dyn.init(RESET, nullptr);
  b.dyn.grounded = 1;
  b.dyn.clp_mode = 1;
  b.dyn.sampleCounter = 151;
  b.tics(1);
  EXPECT_FALSE(std::isnan(b.dyn.terrainPitch));
  EXPECT_NEAR(b.dyn.terrainPitch, std::atan(0.1), 1e-5);
}

TEST(LandDyn, SpeedLimitsBrakingAndCrashDive) {
  LandRun r;
  // Commands are clamped to about -13.89 to 69.44 m/s, so reversing is limited more tightly than
  // driving forward; 30 lies inside and passes unchanged.
  struct Case {
    double set;
    float want;
  } cases[] = {{100, 69.44444444444444f}, {-20, -13.88888888888889f}, {30, 30}};
  for (const Case& k : cases) {
    r.dyn.setSpeed(k.set);
    EXPECT_EQ(r.dyn.speedCommand, k.want) << k.set;
    EXPECT_EQ(r.dyn.getTargetSpeed(), k.want) << k.set;
  }
  // Starting from 30, ten additions of 10 would reach 130; the command stops at the upper limit
  // instead.
  for (int i = 0; i < 10; i++) r.dyn.addSpeed(10);
  EXPECT_EQ(r.dyn.speedCommand, 69.44444444444444f);

  r.dyn.enforceSpeed(60);
  r.dyn.setSpeed(0);
  r.tics(1);
  // While braking, the follower's scale grows with the speed: (2 * 60 + 69.44) / 69.44 is about
  // 2.73. Speeding up from 5 to 10 below returns it to 1.
  EXPECT_NEAR(r.dyn.speed.scale, (120 + 69.44444444444444) / 69.44444444444444, 1e-4);
  r.dyn.enforceSpeed(5);
  r.dyn.setSpeed(10);
  r.tics(1);
  EXPECT_EQ(r.dyn.speed.scale, 1) << "not braking";

  PtfStatus status;
  // Damage level 2 is what starts the dive. It sets a pitch target of -5 degrees and a target
  // speed of 0, and the crash itself waits until the pitch has followed.
  status.damage = 2;
  r.entity.status = &status;
  r.dyn.dim = 3;
  r.tics(1);
  EXPECT_EQ(r.dyn.crashState, 1) << "critical: the dive starts, no crash in the same tic";
  EXPECT_EQ(r.dyn.elevation.target, -5 * kDeg);
  EXPECT_EQ(r.dyn.getTargetSpeed(), 0);
  // The count ends the loop after 600 tics, so a dive that does not finish fails the test instead
  // of hanging it.
  int t = 0;
  while (r.dyn.crashState == 1 && t++ < 600) r.tics(1);
  EXPECT_EQ(r.dyn.crashState, 2) << "crashed once the pitch is within the follower's limit";
  EXPECT_NEAR(r.dyn.getElev(), -5 * kDeg, r.dyn.elevation.limit + 1e-9);
  // Further tics after the crash would show a repeated "_Crashed" event in the count below.
  r.tics(5);
  int crashed = 0;
  for (const auto& n : raisedNames()) crashed += n == "_Crashed";
  EXPECT_EQ(crashed, 1);
}

TEST(LandDyn, UserDataOfOldAndNewDatabases) {
  LandRun r;
  // The cases share one dynamics, so the third row starts with clp_mode 2 from the second and the
  // unknown mode "Sideways" leaves it at 2. In the second row "clamped" set to yes grounds the
  // entity although "grounded" says no.
  struct Case {
    const char* key;
    const char* mode;
    int grounded, clp;
  } cases[] = {{"grounded", "Adaptative", 1, 1}, {"clamped", "Gravity Center", 1, 2}, {"grounded", "Sideways", 1, 2}};
  for (const Case& k : cases) {
    std::unique_ptr<UsrInterface> set(new UsrInterface(nullptr, "set"));
    // Empty interfaces for BasicDyn and LinearDyn accompany the LandDyn one, so look-ups by those
    // names find an entry.
    set->add(new CInterface("BasicDyn"));
    set->add(new CInterface("LinearDyn"));
    CInterface* c = new CInterface("LandDyn");
    if (std::strcmp(k.key, "clamped") == 0) c->addVariable("grounded", "no");
    c->addVariable(k.key, "yes");
    c->addVariable("clp_mode", k.mode);
    c->addVariable("upd_res", "7");
    set->add(c);
    r.dyn.setUserData(set.get());
    EXPECT_EQ(r.dyn.grounded, k.grounded) << k.key;
    EXPECT_EQ(r.dyn.clp_mode, k.clp) << k.mode;
    EXPECT_EQ(r.dyn.upd_res, 7);
  }
}

// ---- runtime terrain --------------------------------------------------------------------------

int terrainAsked = 0;
// A wall 50 m high for x strictly between 95 and 105, whatever y is, on flat ground at 0. The
// counter shows whether the map area was asked at all.
float ridge(const WCoord* p, int) {
  terrainAsked++;
  return std::fabs(p->x - 100) < 5 ? 50.0f : 0.0f;
}
int userAsked = 0;
float userGround(WCoord& p, float) {
  userAsked++;
  return static_cast<float>(p.z + 1);   // exactly a metre above every sample: never blocks
}

TEST(CvTerrain, LineOfSightOverARidgeAndWithAUserAltitude) {
  TerrainRep area;
  area.threeD.altitudeFromPlugin = 0;
  area.elevation.altitudeHook = ridge;
  area.elevation.items = 1;
  Cv_Terrain t;
  t.bind(&area);
  EXPECT_EQ(t.layers[3], area.layerOfKind(45));
  // A null position yields altitude 0, without a look-up at an address that does not exist.
  EXPECT_EQ(t.getAlt(nullptr), 0);
  WCoord top(100, 0, 0);
  EXPECT_EQ(t.getAlt(&top), 50);

  // The sight line has three outcomes. Blocked returns 0 and puts the blocking point in out; clear
  // returns 1 and marks out with ctype 99; points less than a metre apart are clear at once, even
  // inside the ridge, and out is not written.
  struct Case {
    const char* what;
    WCoord a, b;
    int clear;
  } cases[] = {
      {"over the ridge", WCoord(0, 0, 10), WCoord(200, 0, 10), 0},
      {"above the ridge", WCoord(0, 0, 60), WCoord(200, 0, 60), 1},
      {"less than a metre apart, inside the ridge", WCoord(100, 0, 0), WCoord(100.5, 0, 0), 1},
      {"beside the ridge", WCoord(0, 50, 10), WCoord(90, 50, 10), 1},
  };
  for (const Case& k : cases) {
    // Filled with 7 so that an untouched result can be told from a written one.
    WCoord out(7, 7, 7);
    EXPECT_EQ(t.lineOfSight(k.a, k.b, &out, 0), k.clear) << k.what;
    if (!k.clear) {
      EXPECT_NEAR(out.x, 100, 5) << k.what << ": the blocking point";
    } else if (std::string(k.what).find("less") == 0) {
      EXPECT_EQ(out.x, 7) << "left alone";
    } else {
      EXPECT_EQ(out.ctype, 99) << k.what;
    }
  }

  // Cleared because the cases above have already asked the map area.
  terrainAsked = userAsked = 0;
  t.changeGetAltWith(userGround);
  WCoord out;
  EXPECT_EQ(t.lineOfSight(WCoord(0, 0, 10), WCoord(200, 0, 10), &out, 0), 1) << "a metre above does not block";
  // 200 m in steps of 10 m makes 20 steps with 19 points between the ends; the two end points are
  // not sampled.
  EXPECT_EQ(userAsked, 19) << "step 0 over 200 m: 10 m steps";
  EXPECT_EQ(terrainAsked, 0) << "the map area is not asked";
  t.changeGetAltWith(nullptr);
  EXPECT_EQ(t.lineOfSight(WCoord(0, 0, 10), WCoord(200, 0, 10), &out, 0), 0) << "the map area is back";
  EXPECT_GT(terrainAsked, 0);

  area.origin.set(10, 20, 5);
  area.extentX = 100;
  area.extentY = 50;
  const PlaneEq p = t.groundPlane();
  EXPECT_NEAR(std::fabs(p.c), 1, 1e-6) << "a level plane";
  EXPECT_NEAR(p.a, 0, 1e-6);
  // For a*x + b*y + c*z + d = 0 with a and b at 0, the height is -d / c, here 5. Dividing this way
  // holds for a normal that points up or down, which is also why c is compared by its absolute
  // value.
  EXPECT_NEAR(p.d / -p.c, 5, 1e-4) << "at the origin's height";

  std::unique_ptr<Cv_Terrain> copy(t.clone());
  ASSERT_NE(copy->db, nullptr);
  EXPECT_NE(copy->db, &area);
  // The copy's layers have to point into its own map area; pointers kept from the source would
  // refer to the area it was cloned from.
  EXPECT_EQ(copy->layers[0], copy->db->layerOfKind(50));
}

}  // namespace

// Collisions between two bodies (4 wide, 10 long, 2 high, size 10) as a table: the height
// test first, then the ground distance against both sizes (all that mode 1116 asks), then
// the footprints turned by each heading.
TEST(EntityCollision, HeightsSizesAndFootprints) {
  MotionWorld world;
  MotionEntity a, b;
  LinearDyn da, db;
  bindDynamics(da, a);
  bindDynamics(db, b);
  PtfBody ba, bb;
  for (PtfBody* body : {&ba, &bb}) {
    body->width = 4;
    body->length = 10;
    body->height = 2;
  }
  // Heights: at 2 m each, a difference of 4 is out of reach and 1 overlaps. Sizes: 10 + 10 = 20,
  // so 25 m is too far and 15 m is within. Mode 1116 stops there and reports a hit at 15 m, while
  // mode 0 goes on to the footprints and finds none.
  struct Case {
    const char* what;
    double bx, by, bz;
    double headingA, headingB;
    int mode;
    int expected;
  };
  const double quarter = M_PI / 2;
  // Footprints are 2 m to each side and 5 m to each end. With equal headings, 3.5 m across is
  // below 2 + 2 and 5 m is not, and 9 m along is below 5 + 5. With one body turned by 90 degrees
  // the reach across is 2 + 5 = 7, so 6 m touches and 10 m does not.
  const Case cases[] = {
      {"one above the other out of reach", 0, 0, 4, 0, 0, 0, 0},
      {"heights overlap, same place", 0, 0, 1, 0, 0, 0, 1},
      {"beyond both sizes", 25, 0, 0, 0, 0, 1116, 0},
      {"sphere test only: inside both sizes", 15, 0, 0, 0, 0, 1116, 1},
      {"side by side, footprints apart", 15, 0, 0, 0, 0, 0, 0},
      {"nose to tail along the heading", 0, 9, 0, 0, 0, 0, 1},
      {"beside, 3 m apart across the width", 3.5, 0, 0, 0, 0, 0, 1},
      {"beside, 5 m apart across the width", 5, 0, 0, 0, 0, 0, 0},
      {"turned across: a corner reaches in", 6, 0, 0, 0, quarter, 0, 1},
      {"turned across, further out", 10, 0, 0, 0, quarter, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    a.pos = WCoord(0, 0, 0);
    b.pos = WCoord(c.bx, c.by, c.bz);
    da.presetHeading(c.headingA);
    db.presetHeading(c.headingB);
    a.body = &ba;
    b.body = &bb;
    EXPECT_EQ(a.collides(&b, c.mode), c.expected);
    EXPECT_EQ(b.collides(&a, c.mode), c.expected) << "the test is symmetric";
  }
  // Without a body on either side nothing collides.
  a.pos = b.pos = WCoord(0, 0, 0);
  // A missing body or a null partner has to give 0 in the size-only mode too, as that mode also
  // reads both bodies.
  b.body = nullptr;
  EXPECT_EQ(a.collides(&b, 0), 0);
  EXPECT_EQ(b.collides(&a, 1116), 0);
  EXPECT_EQ(a.collides(nullptr, 0), 0);
}

TEST(EntityCollision, HeightAboveTheTerrainsReference) {
  MotionEntity e;
  e.pos = WCoord(0, 0, 120);
  EXPECT_FLOAT_EQ(e.heightAboveReference(), 120.0f) << "no scenario: reference 0";
  // In a scenario the reference is the altitude of its map area's origin, taken when the
  // terrain is bound.
  struct Case {
    // The result is the entity's z minus the origin's: 120 - 250 = -130 and 120 + 30 = 150. It can
    // be negative.
    double originZ;
    float want;
  } cases[] = {{250, -130.0f}, {-30, 150.0f}, {0, 120.0f}};
  for (const Case& k : cases) {
    TerrainRep area;
    // Set before bind, since a later change of the origin would not reach a reference that is
    // taken while binding.
    area.origin = WCoord(0, 0, k.originZ);
    FixtureScenario s(3);
    s.terrain.bind(&area);
    e.scenario = &s;
    EXPECT_FLOAT_EQ(e.heightAboveReference(), k.want) << k.originZ;
    // The entity outlives the scenario and area of each round, so the pointer is cleared before
    // they go out of scope.
    e.scenario = nullptr;
    s.terrain.bind(nullptr);
  }
}
