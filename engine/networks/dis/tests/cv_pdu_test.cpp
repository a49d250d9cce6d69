// Runtime DIS PDUs: the Entity State PDUs a PDU sends on loopback UDP as tshark decodes them
// (the test writes what it receives into a pcap file with IPv4 and UDP headers), hand-written
// Entity States checked by tshark reaching receive and the scenario, the datagrams the DIS
// manager drops, and the PDU's life in the network (disabled definitions, focus, events,
// snapshots).
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/geodesy.h"
#include "core/log_file.h"
#include "core/type_codes.h"
#include "core/wcoord.h"
#include "database/entity.h"
#include "engine/kernel/engine_clock.h"
#include "engine/kernel/runtime_routes.h"
#include "engine/kernel/snapshot_stream.h"
#include "engine/models/dyn_linear.h"
#include "engine/networks/cv_network.h"
#include "engine/networks/dis/cv_pdu.h"
#include "engine/tests/support/dis_capture.h"
#include "engine/tests/support/fixture_world.h"
#include "engine/tests/support/motion_fixture.h"
#include "engine/tests/support/test_pdus.h"

namespace {

using Fields = DisFields;

// Returns the path of a file that the caller deletes with std::remove once tshark has read it. The
// port passed here has to be passed to tsharkDecode too.
std::string writePcap(const std::vector<std::vector<uint8_t>>& datagrams, int port) {
  return writeDisPcap(datagrams, port);
}
std::vector<Fields> tsharkDecode(const std::string& pcap, int port) { return tsharkDecodeDis(pcap, port); }
double num(const Fields& f, const char* key) { return disFieldNumber(f, key); }

// Holds back the engine's stdout for the life of the object and prints it only when the test has
// failed by then. gtest allows one stdout capture at a time, so a test declares one Quiet, as its
// first statement, and the text of everything destroyed after it is still caught.
class Quiet {
 public:
  Quiet() { testing::internal::CaptureStdout(); }
  ~Quiet() {
    std::string text = testing::internal::GetCapturedStdout();
    if (testing::Test::HasFailure()) std::fputs(text.c_str(), stdout);
  }
};

// Points the global logFile at a temporary file and puts the former one back when destroyed.
// Captures may nest as long as they end in reverse order, which scopes guarantee: the inner one
// restores the outer one's file.
class LogCapture {
 public:
  LogCapture() : saved_(logFile), file_(std::tmpfile()) { logFile = file_; }
  ~LogCapture() {
    logFile = saved_;
    std::fclose(file_);
  }
  // Returns the whole log since construction, not just what is new; a caller that wants the new
  // part cuts off the length it has already seen. The final seek puts the position back at the
  // end, so later log lines append, and it is also the positioning call C requires between reading
  // a stream and writing it again.
  std::string text() {
    std::fflush(file_);
    std::rewind(file_);
    std::string t;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, file_)) > 0) t.append(buf, n);
    std::fseek(file_, 0, SEEK_END);
    return t;
  }

 private:
  FILE* saved_;
  FILE* file_;
};

// One engine step as the controller makes it: the network, the scenario (move, given), then
// the DIS PDUs.
template <class Move>
void step(Cv_Network* net, double time, Move move) {
  // The clock is set first so that whatever runs in the step sees the new time. The move sits
  // between the two network calls, so afterScenario finds the entity where it is at this time;
  // moving it later would send a location one step older than its stamp. The cycle number is not
  // advanced here: callers increment engineClock.cycle before each step.
  engineClock.currentTime = time;
  net->update(time);
  move();
  net->afterScenario(time);
}
void step(Cv_Network* net, double time) {
  step(net, time, [] {});
}

// The name must equal the socket name given last in a PDU definition, and the port is the one the
// test's LoopbackUdp listens on.
SocketSpec sender(int port) {
  SocketSpec s;
  s.name = "dis_out";
  s.protocol = 1;
  s.role = 0;
  s.port = port;
  return s;
}

// An entity with a linear dynamics: name, id, flat position and attitude (radians), speed.
struct MovingEntity {
  MovingEntity(const char* name, int id, double x, double y, double z, double heading,
               double pitch, double roll, double speed)
      : record(new EntRep(nullptr, TT_Entity, name)) {
    e.db = record.get();
    e.id = id;
    bindDynamics(dyn, e);
    e.pos.set(x, y, z);
    dyn.presetHeading(heading);
    dyn.presetPitch(pitch);
    dyn.presetRoll(roll);
    dyn.presetSpeed(speed);
  }
  // Members die in reverse order of declaration, so dyn goes before e. Clearing the pointer first
  // keeps the entity's own destruction from meeting a dynamics object that no longer exists.
  ~MovingEntity() { e.dyn = nullptr; }
  // Declared first so that it outlives e, whose db points to it.
  std::unique_ptr<EntRep> record;   // the entity's design record, which the entity does not own
  MotionEntity e;
  LinearDyn dyn;
};

// ---- tshark as the oracle -----------------------------------------------------------------------

TEST(DisWire, TsharkReadsTheEntityStatesPdusSendOnLoopback) {
  Quiet quiet;
  // An assertion and not a skip: without tshark the test fails, since no other decoder checks the
  // bytes.
  ASSERT_EQ(std::system("which tshark >/dev/null 2>&1"), 0) << "tshark is needed (scripts/install-deps)";
  LoopbackUdp rx;
  PduWorld world({sender(rx.port())}, {{"east", "", 0, 1, "dis_out"}, {"far", "", 0, 2, "dis_out"}});
  world.sockets.definitions.lan.words[4] = 77;   // the LAN's source id: the application
  std::unique_ptr<Cv_Network> net(world.makeNetwork());
  // At latitude and longitude 0 heading east, level: the body axes are +Y, -Z and -X of the
  // geocentric frame, so psi 90 deg, theta 0, phi -90 deg, and the velocity is along +Y.
  MovingEntity east("Eastbound", 42, 0, 0, 0, M_PI / 2, 0, 0, 50);
  MovingEntity far("Falcon Seven Long", 43, 1000000, 5000000, 300, 0.3, 0.1, -0.2, 80);
  TestPdu* a = world.pdu(net.get(), "east");
  TestPdu* b = world.pdu(net.get(), "far");
  ASSERT_TRUE(a && b);
  // The definitions name no entity, so activation leaves the PDUs without one and the test assigns
  // the entities by hand afterwards. Exercise and site are changed only on b, which leaves a to
  // show the defaults.
  net->activate(nullptr, nullptr);
  a->entity = &east.e;
  b->entity = &far.e;
  b->exercise = 5;
  b->site = 9;
  std::vector<std::vector<uint8_t>> got;
  // Runs until six datagrams have come in, at most 400 steps. The 1 ms pause gives the sockets
  // real time to connect and deliver. The steps pass no move, so both entities stay where they
  // were put, and the velocities sent are those of their dynamics and not of any displacement.
  for (int i = 0; i < 400 && got.size() < 6; i++) {
    engineClock.cycle++;
    step(net.get(), i * 0.01);
    usleep(1000);
    rx.drain(got);
  }
  ASSERT_GE(got.size(), 6u);
  EXPECT_GT(a->sent, b->sent);   // b runs every second step
  std::string pcap = writePcap(got, rx.port());
  std::vector<Fields> packets = tsharkDecode(pcap, rx.port());
  std::remove(pcap.c_str());
  ASSERT_EQ(packets.size(), got.size());

  // The expected location goes through the same flat-to-geodetic conversion as the entity's
  // position. geodeticToEcef takes the height in kilometres (0.3 for 300 m) and leaves kilometres
  // in the global geoEcef, hence the factor 1000; the values are copied at once because the next
  // call overwrites them.
  WCoord lla(1000000, 5000000, 300);
  lla.convertXYZtoLLA();
  geodeticToEcef(lla.lat, lla.lon, 0.3);
  const double farEcef[3] = {geoEcef.X * 1000, geoEcef.Y * 1000, geoEcef.Z * 1000};
  int seenEast = 0, seenFar = 0;
  for (const Fields& f : packets) {
    EXPECT_EQ(f.at("dis.proto_ver"), "7");
    EXPECT_EQ(f.at("dis.pdu_type"), "1");
    EXPECT_EQ(f.at("dis.proto_fam"), "1");
    EXPECT_EQ(f.at("dis.pdu_length"), "144");
    // Neither PDU sets its application, which stays 0 and therefore falls back to the LAN's source
    // id set above.
    EXPECT_EQ(f.at("dis.entity_id_application"), "77");
    EXPECT_EQ(f.at("dead_reckoning"), "2");
    EXPECT_EQ(f.at("dis.num_articulation_params"), "0");
    if (f.at("dis.entity_id_entity") == "42") {
      seenEast++;
      EXPECT_EQ(f.at("dis.exer_id"), "1");
      EXPECT_EQ(f.at("dis.entity_id_site"), "1");
      // At latitude, longitude and height 0 the geocentric position is the earth's equatorial
      // radius along X, with Y and Z 0.
      EXPECT_NEAR(num(f, "dis.entity_location.x"), 6378137.0, 0.001);
      EXPECT_NEAR(num(f, "dis.entity_location.y"), 0.0, 0.001);
      EXPECT_NEAR(num(f, "dis.entity_location.z"), 0.0, 0.001);
      EXPECT_NEAR(num(f, "dis.entity_orientation.psi"), M_PI / 2, 1e-5);
      EXPECT_NEAR(num(f, "dis.entity_orientation.theta"), 0.0, 1e-5);
      EXPECT_NEAR(num(f, "dis.entity_orientation.phi"), -M_PI / 2, 1e-5);
      EXPECT_NEAR(num(f, "dis.entity_linear_velocity.x"), 0.0, 1e-4);
      EXPECT_NEAR(num(f, "dis.entity_linear_velocity.y"), 50.0, 1e-4);
      EXPECT_NEAR(num(f, "dis.entity_linear_velocity.z"), 0.0, 1e-4);
      EXPECT_EQ(f.at("dis.entity_marking"), "Eastbound");
    } else {
      seenFar++;
      EXPECT_EQ(f.at("dis.entity_id_entity"), "43");
      EXPECT_EQ(f.at("dis.exer_id"), "5");
      EXPECT_EQ(f.at("dis.entity_id_site"), "9");
      EXPECT_NEAR(num(f, "dis.entity_location.x"), farEcef[0], 0.001);
      EXPECT_NEAR(num(f, "dis.entity_location.y"), farEcef[1], 0.001);
      EXPECT_NEAR(num(f, "dis.entity_location.z"), farEcef[2], 0.001);
      // The speed is the velocity's length, and the marking is the name (spaces made
      // underscores by the design entity) cut to 11.
      const double v = std::hypot(num(f, "dis.entity_linear_velocity.x"),
                                  num(f, "dis.entity_linear_velocity.y"),
                                  num(f, "dis.entity_linear_velocity.z"));
      EXPECT_NEAR(v, 80.0, 1e-3);
      EXPECT_EQ(f.at("dis.entity_marking"), "Falcon_Seve");
    }
  }
  // Without these two counts the loop would also pass if only one of the PDUs had ever sent.
  EXPECT_GT(seenEast, 0);
  EXPECT_GT(seenFar, 0);
}

// An entity without dynamics that the scenario's step moves (as its own code or a plan would),
// at a constant velocity, then standing still. tshark reads every PDU: its location is the one
// of its time stamp's step, its velocity the motion's, so that a peer's dead reckoning from one
// PDU lands on the next within a decimetre, and its body axis points along the velocity. Once
// the entity stands still the velocity is 0 and the heading and pitch are kept.
TEST(DisWire, AnEntityWithoutDynamicsIsSentWithTheVelocityAndHeadingOfItsMotion) {
  Quiet quiet;
  ASSERT_EQ(std::system("which tshark >/dev/null 2>&1"), 0) << "tshark is needed (scripts/install-deps)";
  struct Case {
    const char* what;
    double x, y, z;      // flat metres at time 0
    double vx, vy, vz;   // flat metres a second
  };
  // The flat frame has about 111.3 km to a degree, so y = 4452000 is 40 degrees north and y =
  // -6679000 is 60 degrees south. The cases vary latitude, direction and climb, because the turn
  // from local to geocentric axes depends on all of them.
  const Case cases[] = {
      {"east near the equator", 1000, 2000, 0, 20, 0, 0},
      {"north-west and climbing at 40 degrees north", 1000000, 4452000, 300, -30, 40, 5},
      {"south at 60 degrees south", -2000000, -6679000, 1000, 0, -80, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoopbackUdp rx;
    PduWorld world({sender(rx.port())}, {{"own", "", 0, 3, "dis_out"}});
    std::unique_ptr<Cv_Network> net(world.makeNetwork());
    std::unique_ptr<EntRep> record(new EntRep(nullptr, TT_Entity, "Walker"));
    MotionEntity walker;   // no dynamics
    walker.db = record.get();
    walker.id = 12;
    walker.pos.set(c.x, c.y, c.z);
    TestPdu* pdu = world.pdu(net.get(), "own");
    ASSERT_NE(pdu, nullptr);
    net->activate(nullptr, nullptr);
    pdu->entity = &walker;
    // The entity moves for 90 steps, 3 s, and then stands for the other 60 of the 150. Clamping
    // the time in flatAt freezes the position from stopAt on.
    const double dt = 1.0 / 30, stopAt = 90 * dt;
    auto flatAt = [&](double t) {
      const double k = std::min(t, stopAt);
      return WCoord(c.x + c.vx * k, c.y + c.vy * k, c.z + c.vz * k);
    };
    std::vector<std::vector<uint8_t>> got;
    for (int i = 1; i <= 150; i++) {
      engineClock.cycle++;
      // Simulation time starts at 100 s and flatAt counts from 0, hence the subtraction. The whole
      // run stays within the first hour, so the time stamp, which counts from the hour, never
      // wraps.
      const double t = 100 + i * dt;
      step(net.get(), t, [&] { walker.pos = flatAt(t - 100); });
      rx.drain(got);
    }
    // Up to 100 ms more for datagrams still on their way. A PDU every third step makes 50 in 150
    // steps; asking for 45 allows for the first few steps, when the socket may not be connected
    // yet.
    for (int i = 0; i < 50; i++, usleep(2000)) rx.drain(got);
    ASSERT_GE(got.size(), 45u);
    const std::string pcap = writePcap(got, rx.port());
    const std::vector<Fields> packets = tsharkDecode(pcap, rx.port());
    std::remove(pcap.c_str());
    // The lambdas below take the stamp from got[i] and the fields from packets[i], so the two
    // lists must match one to one.
    ASSERT_EQ(packets.size(), got.size());
    auto stamp = [&](size_t i) {
      // The stamp is big-endian in bytes 4 to 7. Its low bit is a flag and not time, so it is
      // shifted out, and the rest counts 2^31 units to the hour. One unit is about 1.7
      // microseconds, in which an entity at 80 m/s moves some 0.13 mm, far below the 0.01 m
      // allowed for the location.
      const uint32_t raw = (uint32_t(got[i][4]) << 24) | (uint32_t(got[i][5]) << 16) | (uint32_t(got[i][6]) << 8) | got[i][7];
      return (raw >> 1) * 3600.0 / 2147483648.0;
    };
    auto vec = [&](size_t i, const char* what) {
      const std::string k = std::string("dis.entity_") + what;
      return std::vector<double>{num(packets[i], (k + ".x").c_str()), num(packets[i], (k + ".y").c_str()),
                                 num(packets[i], (k + ".z").c_str())};
    };
    int moving = 0, still = 0;
    double lastPsi = NAN, lastTheta = NAN;
    // The first PDU is left out, and the last one too, since each moving PDU is compared with the
    // one after it.
    for (size_t i = 1; i + 1 < packets.size(); i++) {
      SCOPED_TRACE(i);
      const double t = stamp(i) - 100;
      // The location of the time stamp's step.
      WCoord lla = flatAt(t);
      lla.convertXYZtoLLA();
      geodeticToEcef(lla.lat, lla.lon, lla.alt * 0.001);
      const std::vector<double> loc = vec(i, "location"), vel = vec(i, "linear_velocity");
      EXPECT_NEAR(loc[0], geoEcef.X * 1000, 0.01);
      EXPECT_NEAR(loc[1], geoEcef.Y * 1000, 0.01);
      EXPECT_NEAR(loc[2], geoEcef.Z * 1000, 0.01);
      const double psi = num(packets[i], "dis.entity_orientation.psi");
      const double theta = num(packets[i], "dis.entity_orientation.theta");
      const double speed = std::hypot(vel[0], vel[1], vel[2]);
      // Two positions are needed before there is a velocity, and the next PDU, three steps on,
      // must still belong to the motion, or dead reckoning would run past the stop. PDUs around
      // the stop fall into neither branch: at step 90 the last two positions still differ, and
      // from step 91 on they are equal.
      if (t > 2 * dt && t + 3 * dt < stopAt) {
        moving++;
        // Dead reckoning (algorithm 2) to the next PDU's time lands on its location.
        const std::vector<double> next = vec(i + 1, "location");
        const double ahead = stamp(i + 1) - stamp(i);
        double miss = 0;
        for (int k = 0; k < 3; k++) miss += std::pow(loc[k] + vel[k] * ahead - next[k], 2);
        EXPECT_LT(std::sqrt(miss), 0.1) << "ahead " << ahead;
        // A flat metre eastwards shrinks with the cosine of the latitude. In the second case 30
        // m/s west becomes about 23 m/s at 40 degrees, which with 40 north and 5 up gives some 46
        // m/s; half of that is required, enough to rule out a velocity of 0.
        EXPECT_GT(speed, 0.5 * std::hypot(c.vx * std::cos(lla.lat * M_PI / 180), c.vy, c.vz));
        // The body's x axis (psi about the geocentric z, then theta) lies along the velocity.
        const double axis[3] = {std::cos(theta) * std::cos(psi), std::cos(theta) * std::sin(psi), -std::sin(theta)};
        // The cosine of the angle between body axis and velocity; 1 - 1e-8 allows about 0.00014
        // rad.
        EXPECT_GT((axis[0] * vel[0] + axis[1] * vel[1] + axis[2] * vel[2]) / speed, 1 - 1e-8);
        lastPsi = psi;
        lastTheta = theta;
      } else if (t > stopAt + 2 * dt) {
        still++;
        EXPECT_NEAR(speed, 0.0, 1e-6);
        // lastPsi and lastTheta start as NaN, so this fails if no moving PDU came first. The
        // tolerance covers the small turn of the local frame between the last moving PDU and the
        // stop: 16 m of travel is about 2.5e-6 rad of arc.
        EXPECT_NEAR(psi, lastPsi, 2e-5);
        EXPECT_NEAR(theta, lastTheta, 2e-5);
      }
    }
    EXPECT_GE(moving, 20);
    EXPECT_GE(still, 10);
  }
}

// The scenario's intake of the test: the names and values of the events raised there.
std::vector<std::pair<std::string, int>> scenarioEvents;
// Stands in for the route that delivers events. It notes only those addressed to the scenario and
// answers 1 for every receiver.
int recordScenario(Cv_Base*, int receiver, Event* event, int, Cv_Base*, const char*) {
  if (receiver == RR_Scenario) scenarioEvents.push_back({event->name, event->value.i});
  return 1;
}

TEST(DisWire, HandWrittenEntityStatesCheckedByTsharkReachReceiveAndTheScenario) {
  Quiet quiet;
  ASSERT_EQ(std::system("which tshark >/dev/null 2>&1"), 0) << "tshark is needed (scripts/install-deps)";
  const DisEntityState sample = sampleEntityState();
  std::vector<uint8_t> bytes(DIS_ENTITY_STATE_SIZE);
  disEncodeEntityState(sample, bytes.data());
  // Nothing is sent here: the port only goes into the capture's UDP header and tells tshark what
  // to decode.
  std::string pcap = writePcap({bytes}, 3000);
  std::vector<Fields> packets = tsharkDecode(pcap, 3000);
  std::remove(pcap.c_str());
  ASSERT_EQ(packets.size(), 1u);
  const Fields& f = packets[0];
  EXPECT_EQ(f.at("dis.exer_id"), "3");
  EXPECT_EQ(f.at("dis.entity_id_site"), "17");
  EXPECT_EQ(f.at("dis.entity_id_application"), "4242");
  EXPECT_EQ(f.at("dis.entity_id_entity"), "9");
  EXPECT_EQ(f.at("dis.entity_location.x"), "4198944.123");
  // 1.25 and -3.25 are exact in binary floating point, so the printed text can be compared as a
  // string.
  EXPECT_EQ(f.at("dis.entity_orientation.psi"), "1.25");
  EXPECT_EQ(f.at("dis.entity_linear_velocity.y"), "-3.25");
  EXPECT_EQ(f.at("dis.entity_marking"), "Falcon 7");

  PduWorld world({}, {{"watch", "", 0, 1, ""}, {"other", "", 0, 1, ""}});
  std::unique_ptr<Cv_Network> net(world.makeNetwork());
  FixtureScenario scen(34);
  net->setScenario(&scen);
  RuntimeRoutes saved = runtimeRoutes;
  runtimeRoutes.deliverEvent = recordScenario;
  scenarioEvents.clear();
  TestPdu* watch = world.pdu(net.get(), "watch");
  TestPdu* other = world.pdu(net.get(), "other");
  watch->exercise = 3;
  other->exercise = 4;   // another exercise: ignored quietly
  EXPECT_EQ(net->dis->deliver(bytes.data(), static_cast<int>(bytes.size())), 1);
  // Restored right after the delivery, before any assertion that could leave the test early and
  // hand the recorder on to later tests.
  runtimeRoutes = saved;
  const DisEntityState* kept = watch->lastState(sample.id);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->location[2], sample.location[2]);
  EXPECT_EQ(kept->orientation[1], sample.orientation[1]);
  EXPECT_STREQ(kept->marking, "Falcon 7");
  EXPECT_EQ(other->lastState(sample.id), nullptr);
  ASSERT_EQ(scenarioEvents.size(), 1u);
  EXPECT_EQ(scenarioEvents[0].first, "watch");
  EXPECT_EQ(scenarioEvents[0].second, 9);
}

// ---- what the DIS manager drops -----------------------------------------------------------------

std::vector<uint8_t> entityState(int params = 0) {
  // Builds a datagram that is consistent in itself: 144 bytes plus 16 zero bytes per parameter,
  // the total in the big-endian length at bytes 8 and 9, the count in byte 19. With params 2 that
  // is 176 bytes. The cases below then break one rule at a time.
  std::vector<uint8_t> b(static_cast<size_t>(DIS_ENTITY_STATE_SIZE + 16 * params));
  disEncodeEntityState(sampleEntityState(), b.data());
  b[8] = static_cast<uint8_t>(b.size() >> 8);
  b[9] = static_cast<uint8_t>(b.size());
  b[19] = static_cast<uint8_t>(params);
  return b;
}

TEST(DisMgr, DropsBadDatagramsWithOneLogLineASecondAndItsCount) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* line;
  };
  Quiet quiet;
  std::vector<uint8_t> lying = entityState();
  lying[9] = 140;
  std::vector<uint8_t> v4 = entityState();
  v4[0] = 4;
  std::vector<uint8_t> v8 = entityState();
  v8[0] = 8;
  // The header's length is cut to 140 along with the datagram, so the two agree and only the size
  // rule can reject it.
  std::vector<uint8_t> shortState = entityState();
  shortState.resize(140);
  shortState[9] = 140;
  // 160 bytes announcing two parameters should be 176, and announcing none should be 144, so both
  // counts contradict the size.
  std::vector<uint8_t> countLies = entityState(1);
  countLies[19] = 2;
  std::vector<uint8_t> noCount = entityState(1);
  noCount[19] = 0;
  const std::vector<Case> cases = {
      {"shorter than the header", std::vector<uint8_t>(11, 7), "shorter than the 12-byte header"},
      {"header length lies", lying, "the header's length is not the datagram's"},
      {"version 4", v4, "a version outside 5 to 7"},
      {"version 8", v8, "a version outside 5 to 7"},
      {"entity state of 140", shortState, "144 + 16 per parameter"},
      {"parameter count too high", countLies, "144 + 16 per parameter"},
      {"parameter count zero with 160 bytes", noCount, "144 + 16 per parameter"},
  };
  // The worlds are declared before the networks made from them, so the networks are destroyed
  // first.
  std::vector<std::unique_ptr<PduWorld>> worlds;
  std::vector<std::unique_ptr<Cv_Network>> nets;
  LogCapture log;
  for (size_t i = 0; i < cases.size(); i++) {
    // One manager per case, each with its own count.
    worlds.emplace_back(new PduWorld({}, {{"watch", "", 0, 1, ""}}));
    nets.emplace_back(worlds.back()->makeNetwork());
  }
  std::string before;
  for (size_t i = 0; i < cases.size(); i++) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    TestPdu* watch = worlds[i]->pdu(nets[i].get(), "watch");
    watch->exercise = 3;
    // The first delivery writes the log line; the second and third are only counted, which gives
    // the 2 looked for after the pause.
    for (int k = 0; k < 3; k++)
      EXPECT_EQ(nets[i]->dis->deliver(c.bytes.data(), static_cast<int>(c.bytes.size())), 0);
    EXPECT_EQ(watch->received, 0);
    std::string text = log.text().substr(before.size());
    before = log.text();
    EXPECT_NE(text.find(c.line), std::string::npos) << text;
    // The repeats within the second are counted, not written.
    EXPECT_EQ(text.find("DIS:", text.find("DIS:") + 1), std::string::npos) << text;
  }
  // Real time has to pass, as the limit of one line a second does not follow engineClock, which
  // this test never advances.
  usleep(1000000);
  for (size_t i = 0; i < cases.size(); i++) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(nets[i]->dis->deliver(cases[i].bytes.data(), static_cast<int>(cases[i].bytes.size())), 0);
    std::string text = log.text().substr(before.size());
    before = log.text();
    EXPECT_NE(text.find("(2 more since the last line)"), std::string::npos) << text;
  }
  nets.clear();
  // Versions 5 and 6 and variable parameters announced rightly are taken.
  for (int version : {5, 6}) {
    PduWorld world({}, {{"watch", "", 0, 1, ""}});
    std::unique_ptr<Cv_Network> net(world.makeNetwork());
    world.pdu(net.get(), "watch")->exercise = 3;
    // 176 bytes with both parameters announced, so the version is the only thing that differs from
    // one pass to the next.
    std::vector<uint8_t> ok = entityState(2);
    ok[0] = static_cast<uint8_t>(version);
    LogCapture log;
    EXPECT_EQ(net->dis->deliver(ok.data(), static_cast<int>(ok.size())), 1);
    EXPECT_EQ(log.text(), "");
  }
}

// ---- the PDU in the network ---------------------------------------------------------------------

TEST(DisPdus, DisabledDefinitionsStayOffTheListsAndFocusReachesEveryPdu) {
  Quiet quiet;
  PduWorld world({}, {{"on", "", 0, 1, ""}, {"off", "Nobody", 1, 1, ""}});
  std::unique_ptr<Cv_Network> net(world.makeNetwork());
  TestPdu* on = world.pdu(net.get(), "on");
  TestPdu* off = world.pdu(net.get(), "off");
  ASSERT_TRUE(on && off);
  EXPECT_EQ(net->count(), 2);
  net->activate(nullptr, nullptr);
  EXPECT_TRUE(off->disabled);
  EXPECT_FALSE(net->dis->activation.hasElem(off));
  EXPECT_TRUE(net->dis->activation.hasElem(on));
  EXPECT_EQ(on->entity, nullptr);   // no entity named
  const auto inits = [](TestPdu* p) { return std::count(p->phases.begin(), p->phases.end(), INIT); };
  // Counted after the activation, so the comparison below shows only what the step adds.
  const auto onBefore = inits(on), offBefore = inits(off);
  engineClock.cycle++;
  step(net.get(), 0);
  EXPECT_TRUE(net->dis->cycleWait.hasElem(on));
  EXPECT_FALSE(net->dis->cycleWait.hasElem(off));
  EXPECT_EQ(net->dis->activation.nbElem(), 0);
  EXPECT_EQ(inits(on), onBefore + 1);   // the activation pass
  EXPECT_EQ(inits(off), offBefore);
  MotionEntity e;
  // The focus and the removal of an entity reach the disabled PDU as well, although it is on
  // neither the activation list nor cycleWait.
  net->focusPass(ENTITY_FOCUS, &e);
  ASSERT_EQ(on->focusData.size(), 1u);
  ASSERT_EQ(off->focusData.size(), 1u);
  EXPECT_EQ(off->focusData[0], &e);
  net->entityRemoved(&e);
  EXPECT_EQ(on->removes, 1);
  EXPECT_EQ(off->removes, 1);
  net->deactivate(1);
  EXPECT_EQ(net->dis->cycleWait.nbElem(), 0);
}

TEST(DisPdus, ANetworkEventGivesEachEnabledPduItAndOneTic) {
  Quiet quiet;
  LoopbackUdp rx;
  // A period of a million steps keeps a's own schedule from producing a second tic during the
  // test, so a PDU sent after the event is the event's doing.
  PduWorld world({sender(rx.port())}, {{"a", "", 0, 1000000, "dis_out"}, {"b", "", 1, 1, "dis_out"}});
  std::unique_ptr<Cv_Network> net(world.makeNetwork());
  MovingEntity m("Mover", 7, 0, 0, 0, 0, 0, 0, 1);
  net->activate(nullptr, nullptr);
  for (int i = 0; i < 40 && !(world.pdu(net.get(), "a")->socket &&
                              world.pdu(net.get(), "a")->socket->connected); i++) {
    engineClock.cycle++;
    step(net.get(), 0);
  }
  TestPdu* a = world.pdu(net.get(), "a");
  // Assigned only once the socket is connected; until then the tics have no entity to send.
  a->entity = &m.e;
  const int before = a->sent;
  Event* ev = new Event("Go,Now", T_None, nullptr, nullptr);
  net->dispatchEvent(ev, 27);
  // Compared before the release, after which the test no longer holds a reference to the event.
  EXPECT_EQ(a->gEvent(), ev);
  ev->release();
  EXPECT_EQ(a->sent, before + 1);   // one tic for two names
  EXPECT_EQ(world.pdu(net.get(), "b")->gEvent(), nullptr);
}

TEST(DisPdus, TheSnapshotRestoresRateAndTimer) {
  Quiet quiet;
  PduWorld world({}, {{"p", "", 0, 3, ""}});
  std::unique_ptr<Cv_Network> net(world.makeNetwork());
  net->activate(nullptr, nullptr);
  TestPdu* p = world.pdu(net.get(), "p");
  for (int i = 0; i < 5; i++) {
    engineClock.cycle++;
    step(net.get(), 0);
  }
  const int32_t counter = p->rate.counter, runs = p->rate.runs;
  FILE* f = std::tmpfile();
  SnapshotStream out(f);
  ASSERT_TRUE(p->snapshot(&out));
  // Both values are spoiled after the snapshot, so the checks pass only if restore really writes
  // them back.
  p->rate.counter = 99;
  p->rate.runs = 0;
  // The same file is written and then read; the rewind flushes what was written and allows the
  // switch to reading.
  std::rewind(f);
  SnapshotStream in(f);
  ASSERT_TRUE(p->restore(&in));
  std::fclose(f);
  EXPECT_EQ(p->rate.counter, counter);
  EXPECT_EQ(p->rate.runs, runs);
  EXPECT_EQ(std::count(p->phases.begin(), p->phases.end(), SNAPSHOT), 1);
  EXPECT_EQ(std::count(p->phases.begin(), p->phases.end(), RESTORE), 1);
}

}  // namespace
