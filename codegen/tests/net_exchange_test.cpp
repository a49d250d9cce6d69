// The engine the build makes from the network fixture (codegen/tests/data/net_exchange) on
// loopback: every socket pair delivers its probes field by field (UDP unicast, multicast,
// broadcast, TCP), the PDU "EsOut" sends the sliding rover's Entity State at 5 Hz (captured
// into a pcap and decoded by tshark), Entity States the test sends reach the PDUs and their
// markings are printed, hostile datagrams leave log lines and the engine running, the DDS
// topics exchange keyed samples with a participant of the test in a child process, and at the
// end every network object's CLEAN code runs once. Without an image generator the engine goes
// on without CIGI; a copy built by hand with free CIGI ports talks to the test playing the
// image generator, both directions decoded by tshark.
#include <GeographicLib/Constants.hpp>
#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/Geodesic.hpp>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "codegen/driver/gen_program.h"
#include "codegen/tests/support/gen_test_env.h"
#include "database/database.h"
#include "database/tests/support/design_side.h"
#include "networks/networks.h"
#include "engine/networks/dis/cv_pdu.h"
#include "engine/tests/support/dis_capture.h"
#include "engine/tests/support/engine_run.h"
#include "link/shared_word.h"
#include "platform/fs.h"
#include "platform/process.h"

namespace {

using gentest::writeFixtureExport;

double now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

// A port no socket of this machine holds now (taken by binding port 0, then released).
int freePort(int type) {
  const int fd = socket(AF_INET, type, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  close(fd);
  return ntohs(a.sin_port);
}

bool writeText(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  std::fputs(text.c_str(), f);
  return std::fclose(f) == 0;
}

// The probe lines a receiver printed.
std::vector<std::string> probeLines(const std::string& output, const std::string& receiver) {
  return linesWith(output, receiver + " got seq=");
}

// The fixture's scenario stores no map area: its origin is latitude and longitude 0, where a
// flat metre east is a metre along the WGS 84 equator (GeographicLib's geodesic, which along
// the equator is the equator), and 360 degrees of latitude are the same circumference.
double eastDegrees(double metres) {
  double lat2 = 0, lon2 = 0;
  GeographicLib::Geodesic::WGS84().Direct(0, 0, 90, metres, lat2, lon2);
  return lon2;
}
double northDegrees(double metres) { return metres * 180 / (M_PI * GeographicLib::Constants::WGS84_a()); }

// The geocentric position (metres) of the rover sliding east from x = 1000 at 20 m/s, 2000 m
// north of the origin, at a simulation time.
std::vector<double> roverEcefAt(double seconds) {
  double x = 0, y = 0, z = 0;
  GeographicLib::Geocentric::WGS84().Forward(northDegrees(2000), eastDegrees(1000 + 20 * seconds), 0, x, y, z);
  return {x, y, z};
}

// The first big-endian 32-bit word at offset.
uint32_t be32(const std::vector<uint8_t>& d, size_t at) {
  return (uint32_t(d[at]) << 24) | (uint32_t(d[at + 1]) << 16) | (uint32_t(d[at + 2]) << 8) | d[at + 3];
}

class NetExchange : public testing::Test {
 protected:
  void SetUp() override {
    gentest::setUpProcess();
    ASSERT_EQ(std::system("which tshark >/dev/null 2>&1"), 0) << "tshark is needed (scripts/install-deps)";
    const char* bin = std::getenv("CRV_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    // The program is copied into a folder of the run, beside the socket list files.
    const std::string dir = run.folder() + "/bin";
    ASSERT_TRUE(fsMakeDirs(dir.c_str()));
    program = dir + "/net_exchange_engine";
    ASSERT_TRUE(copyProgram(std::string(bin) + "/net_exchange_engine", program));
    run.setProgram(program);
    run.setEnv("CORVANE_MCAST_IF=127.0.0.1");
    // DDS: on the loopback interface, finding peers by unicast; this run's topics only.
    run.setEnv(ddsConfig);
    run.setEnv("FX_DDS_TAG=" + ddsTag);
    ASSERT_EQ(writeFixtureExport(run.folder() + "/scratch", run.runtimeDir(), "net_exchange"), 1);
    const int uni = freePort(SOCK_DGRAM), mc = freePort(SOCK_DGRAM), bc = freePort(SOCK_DGRAM),
              tcp = freePort(SOCK_STREAM);
    disIn = freePort(SOCK_DGRAM);
    struct List {
      const char* socket;
      std::string line;
    };
    const List lists[] = {
        {"UniOut", "127.0.0.1, " + std::to_string(uni) + ", Unicast"},
        {"UniIn", "127.0.0.1, " + std::to_string(uni) + ", Unicast"},
        {"McOut", "239.255.77.87, " + std::to_string(mc) + ", Multicast"},
        {"McIn", "239.255.77.87, " + std::to_string(mc) + ", Multicast"},
        {"BcOut", "127.255.255.255, " + std::to_string(bc) + ", Broadcast"},
        {"BcIn", "127.255.255.255, " + std::to_string(bc) + ", Broadcast"},
        {"TcpOut", "127.0.0.1, " + std::to_string(tcp) + ", Unicast"},
        {"TcpIn", "127.0.0.1, " + std::to_string(tcp) + ", Unicast"},
        {"DisOut", "127.0.0.1, " + std::to_string(capture.port()) + ", Unicast"},
        {"DisIn", "127.0.0.1, " + std::to_string(disIn) + ", Unicast"},
    };
    for (const List& l : lists)
      ASSERT_TRUE(writeText(dir + "/" + l.socket + ".lst", "# the test's free port\n" + l.line + "\n"));
    uniPort = uni;
  }

  // Started and running (state 4).
  void startRun() {
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.waitForOutput("Simulation Engine is ready")) << run.output();
    ASSERT_TRUE(run.waitForState(2)) << run.output();
    wordStore(&run.control()->sim_mode, 3);
    ASSERT_TRUE(run.waitForState(4)) << run.output();
  }

  // Both DDS participants (the engine's and the test's) on the loopback interface.
  const std::string ddsConfig =
      "CYCLONEDDS_URI=<CycloneDDS><Domain id=\"any\"><General><Interfaces>"
      "<NetworkInterface address=\"127.0.0.1\"/></Interfaces><AllowMulticast>false</AllowMulticast>"
      "</General><Discovery><ParticipantIndex>auto</ParticipantIndex>"
      "<MaxAutoParticipantIndex>100</MaxAutoParticipantIndex><Peers><Peer address=\"127.0.0.1\"/>"
      "</Peers></Discovery></Domain></CycloneDDS>";
  const std::string ddsTag = "_" + std::to_string(procSelfId());
  EngineRun run;
  LoopbackUdp capture;   // where DisOut sends
  std::string program;
  int disIn = 0, uniPort = 0;
};

// Every receiver gets its sender's probes, field by field, from the engine's source id; the
// TCP client connects to the server and delivers too. No image generator answers on the
// fixture's CIGI ports: the engine went on after the start-up wait, without CIGI.
TEST_F(NetExchange, EverySocketPairDeliversItsProbes) {
  startRun();
  EXPECT_NE(run.output().find("No image generator answered: going on without CIGI\n"), std::string::npos)
      << run.output();
  for (const char* in : {"UniIn", "McIn", "BcIn", "TcpIn"})
    ASSERT_TRUE(run.waitForOutput(std::string(in) + " got seq=3 ", 30000)) << in << "\n" << run.output();
  const std::string out = run.output();
  struct Pair {
    const char* in;
    const char* tag;
  };
  for (const Pair& p : {Pair{"UniIn", "uni"}, Pair{"McIn", "mc"}, Pair{"BcIn", "bc"}, Pair{"TcpIn", "tcp"}}) {
    SCOPED_TRACE(p.in);
    const std::vector<std::string> lines = probeLines(out, p.in);
    ASSERT_GE(lines.size(), 3u);
    for (const std::string& line : lines) {
      int seq = 0, source = 0;
      double value = 0;
      char text[32] = {0};
      ASSERT_EQ(std::sscanf(line.c_str() + line.find("seq="), "seq=%d value=%lf text=%31s source=%d", &seq, &value, text, &source), 4)
          << line;
      EXPECT_DOUBLE_EQ(value, seq * 1.5) << line;
      EXPECT_EQ(std::string(text), std::string(p.tag) + "-" + std::to_string(seq)) << line;
      EXPECT_EQ(source, 5) << line;
    }
    // The TCP stream keeps every probe in order from the first.
    if (std::string(p.in) == "TcpIn") {
      for (size_t i = 0; i < lines.size(); i++)
        EXPECT_NE(lines[i].find("seq=" + std::to_string(i + 1) + " "), std::string::npos) << lines[i];
    }
  }
}

// The Entity State PDUs of the rover: 20 in 4 s of the simulation (give or take one, counted
// by their time stamps, so that a loaded machine slowing the engine down changes nothing),
// each decoded by tshark, the location moving as the rover slides (20 m/s east).
TEST_F(NetExchange, TheRoversEntityStatesAtFiveHertz) {
  startRun();
  std::vector<std::vector<uint8_t>> got;
  std::vector<double> times;
  const double start = now();
  while (now() < start + 6.0) {
    capture.drain(got, &times);
    usleep(2000);
  }
  ASSERT_GE(got.size(), 10u) << run.output();
  // Relative time stamps: units of 3600 / 2^31 s past the hour, the low bit the kind of time.
  auto stamp = [&](size_t i) { return (be32(got[i], 4) >> 1) * 3600.0 / 2147483648.0; };
  const double from = stamp(0) + 0.5;
  ASSERT_GT(stamp(got.size() - 1), from + 4.0) << "the engine ran less than 4.5 s of simulation in 6 s";
  int inWindow = 0;
  for (size_t i = 0; i < got.size(); i++)
    if (stamp(i) >= from && stamp(i) < from + 4.0) inWindow++;
  EXPECT_GE(inWindow, 19);
  EXPECT_LE(inWindow, 21);
  const std::string pcap = writeDisPcap(got, capture.port(), &times);
  const std::vector<DisFields> packets = tsharkDecodeDis(pcap, capture.port());
  std::remove(pcap.c_str());
  ASSERT_EQ(packets.size(), got.size());
  for (const DisFields& f : packets) {
    EXPECT_EQ(f.at("dis.proto_ver"), "7");
    EXPECT_EQ(f.at("dis.pdu_type"), "1");
    EXPECT_EQ(f.at("dis.pdu_length"), "144");
    EXPECT_EQ(f.at("dis.entity_id_application"), "5");   // the LAN's source id
    EXPECT_EQ(f.at("dis.entity_marking"), "rover");
  }
  // Each PDU's location is the rover's at its time stamp; its velocity is the rover's motion
  // (it has no dynamics: its own code moves it), so that dead reckoning from one PDU lands
  // within a metre of the next; its body points east (psi 90 degrees, roll -90 at latitude and
  // longitude 0).
  for (size_t i = 0; i < packets.size(); i++) {
    SCOPED_TRACE(std::to_string(i) + " at " + std::to_string(stamp(i)));
    const std::vector<double> expected = roverEcefAt(stamp(i));
    EXPECT_NEAR(disFieldNumber(packets[i], "dis.entity_location.x"), expected[0], 0.05);
    EXPECT_NEAR(disFieldNumber(packets[i], "dis.entity_location.y"), expected[1], 0.05);
    EXPECT_NEAR(disFieldNumber(packets[i], "dis.entity_location.z"), expected[2], 0.05);
    if (stamp(i) < stamp(0) + 0.01) continue;   // the run's first step: no motion seen yet
    EXPECT_NEAR(disFieldNumber(packets[i], "dis.entity_orientation.psi"), M_PI / 2, 1e-3);
    EXPECT_NEAR(disFieldNumber(packets[i], "dis.entity_orientation.theta"), 0, 1e-3);
    EXPECT_NEAR(disFieldNumber(packets[i], "dis.entity_orientation.phi"), -M_PI / 2, 1e-3);
    if (i + 1 == packets.size()) continue;
    double miss = 0;
    for (const char* axis : {"x", "y", "z"}) {
      const double loc = disFieldNumber(packets[i], (std::string("dis.entity_location.") + axis).c_str());
      const double vel = disFieldNumber(packets[i], (std::string("dis.entity_linear_velocity.") + axis).c_str());
      const double next = disFieldNumber(packets[i + 1], (std::string("dis.entity_location.") + axis).c_str());
      miss += std::pow(loc + vel * (stamp(i + 1) - stamp(i)) - next, 2);
    }
    EXPECT_LT(std::sqrt(miss), 1.0);
  }
  // Two PDUs five apart (a second of the simulation): their locations differ by the rover's
  // 20 m a second, over the time between their time stamps.
  for (size_t i = 0; i + 5 < packets.size(); i += 5) {
    double d2 = 0;
    for (const char* axis : {"dis.entity_location.x", "dis.entity_location.y", "dis.entity_location.z"}) {
      const double a = disFieldNumber(packets[i], axis), b = disFieldNumber(packets[i + 5], axis);
      d2 += (b - a) * (b - a);
    }
    const double dt = stamp(i + 5) - stamp(i);
    ASSERT_GT(dt, 0.5);
    EXPECT_NEAR(std::sqrt(d2) / dt, 20.0, 0.5) << i;
  }
}

// Entity States the test sends reach the PDUs through DisIn's code and the engine prints
// their markings; hostile datagrams give log lines and leave the engine running.
TEST_F(NetExchange, ReceivedEntityStatesAndHostileDatagrams) {
  startRun();
  ASSERT_TRUE(run.waitForOutput("UniIn got seq=1 ", 30000)) << run.output();
  LoopbackUdp peer;
  // An Entity State of another sender, sent until the engine prints its marking (DisIn is
  // then reading).
  auto entityState = [&](const char* marking, uint16_t entity) {
    DisEntityState s;
    s.exercise = 1;
    s.id.site = 3;
    s.id.application = 44;
    s.id.entity = entity;
    std::snprintf(s.marking, sizeof s.marking, "%s", marking);
    std::vector<uint8_t> bytes(DIS_ENTITY_STATE_SIZE);
    disEncodeEntityState(s, bytes.data());
    return bytes;
  };
  auto sendUntilPrinted = [&](const std::vector<uint8_t>& bytes, const std::string& line) {
    for (int i = 0; i < 100; i++) {
      peer.sendTo(disIn, bytes.data(), bytes.size());
      if (run.waitForOutput(line, 200)) return true;
    }
    return false;
  };
  const std::vector<uint8_t> intruder = entityState("Intruder", 17);
  EXPECT_TRUE(sendUntilPrinted(intruder, "DisIn marking=Intruder entity=17")) << run.output();
  // Hostile input: short and lying datagrams to a probe receiver, and to DisIn a wrong DIS
  // version and a datagram shorter than the header.
  const uint8_t shortOne[4] = {0, 0, 7, 0};
  peer.sendTo(uniPort, shortOne, sizeof shortOne);
  uint8_t lying[20] = {0};
  lying[2] = 7;
  const int32_t claimed = 4000;
  std::memcpy(lying + 4, &claimed, 4);
  peer.sendTo(uniPort, lying, sizeof lying);
  std::vector<uint8_t> wrongVersion = intruder;
  wrongVersion[0] = 9;
  peer.sendTo(disIn, wrongVersion.data(), wrongVersion.size());
  peer.sendTo(disIn, intruder.data(), 5);
  // The engine goes on: another Entity State is printed, and the probes still arrive.
  EXPECT_TRUE(sendUntilPrinted(entityState("Second", 18), "DisIn marking=Second entity=18")) << run.output();
  const size_t before = probeLines(run.output(), "UniIn").size();
  ASSERT_TRUE(run.waitForOutput("UniIn got seq=" + std::to_string(before + 2) + " ", 30000)) << run.output();
  // One engine-log line for each refusal.
  const char* reasons[] = {"DIS: a datagram of 144 bytes dropped: a version outside 5 to 7",
                           "DIS: a datagram of 5 bytes dropped: shorter than the 12-byte header", "Socket UniIn: "};
  std::string log;
  for (int i = 0; i < 50; i++) {
    log = readWholeFile(run.installDir() + "/sim_out.txt");
    bool all = true;
    for (const char* why : reasons) all = all && !linesWith(log, why).empty();
    if (all) break;
    usleep(100000);
  }
  for (const char* why : reasons) EXPECT_FALSE(linesWith(log, why).empty()) << why << "\n" << log;
  EXPECT_EQ(linesWith(log, "Socket UniIn: ").size(), 2u) << log;
}

// A burst of Entity States from 100 senders at once: the receiving socket's code reads every
// datagram waiting at each step (not one a step, which would take over 3 s), so that all 100
// are kept, and their markings printed, within a second.
TEST_F(NetExchange, EveryWaitingDatagramIsTakenInTheStep) {
  startRun();
  ASSERT_TRUE(run.waitForOutput("UniIn got seq=1 ", 30000)) << run.output();
  LoopbackUdp peer;
  auto entityState = [](const std::string& marking, uint16_t entity) {
    DisEntityState s;
    s.id.site = 4;
    s.id.application = 9;
    s.id.entity = entity;
    std::snprintf(s.marking, sizeof s.marking, "%s", marking.c_str());
    std::vector<uint8_t> bytes(DIS_ENTITY_STATE_SIZE);
    disEncodeEntityState(s, bytes.data());
    return bytes;
  };
  // DisIn is reading once a first state is printed.
  const std::vector<uint8_t> first = entityState("First", 199);
  bool reading = false;
  for (int i = 0; i < 100 && !reading; i++) {
    peer.sendTo(disIn, first.data(), first.size());
    reading = run.waitForOutput("DisIn marking=First entity=199", 200);
  }
  ASSERT_TRUE(reading) << run.output();
  std::vector<std::vector<uint8_t>> burst;
  for (int k = 0; k < 100; k++) burst.push_back(entityState("Burst" + std::to_string(k), static_cast<uint16_t>(200 + k)));
  const double sent = now();
  for (const std::vector<uint8_t>& b : burst) peer.sendTo(disIn, b.data(), b.size());
  size_t kept = 0;
  while (now() < sent + 1.0) {
    kept = linesWith(run.output(), "DisIn marking=Burst").size();
    if (kept == burst.size()) break;
    usleep(10000);
  }
  EXPECT_EQ(kept, burst.size()) << "kept within a second of the burst";
  for (int k = 0; k < 100; k += 33)
    EXPECT_TRUE(run.waitForOutput("DisIn marking=Burst" + std::to_string(k) + " entity=" + std::to_string(200 + k), 5000));
}

// ---- a third-party DIS implementation as the peer -----------------------------------------------

// The JavaScript DIS library open-dis (npm, installed by scripts/install-deps into the folder
// CRV_NODE_MODULES names) run by Node.js on the peer script beside the tests.
class OpenDisPeer {
 public:
  // "" when the peer can run, else why not.
  std::string missing() const {
    if (node_.empty()) return "Node.js is needed (scripts/install-deps): no node on PATH";
    if (modules_.empty()) return "CRV_NODE_MODULES is not set";
    const std::string package = readWholeFile(modules_ + "/open-dis/package.json");
    if (package.find("\"version\": \"1.3.6\"") == std::string::npos)
      return "open-dis 1.3.6 is needed in " + modules_ + " (scripts/install-deps)";
    if (access(script_.c_str(), R_OK) != 0) return "no peer script " + script_;
    return "";
  }
  // Runs the script with the arguments to its end (at most the timeout): its exit code (-1 when it
  // did not end), its output in *out.
  int run(const std::vector<std::string>& args, const std::string& outPath, int timeoutMs, std::string* out) {
    std::vector<const char*> argv = {node_.c_str(), script_.c_str()};
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    const std::string path = "NODE_PATH=" + modules_;
    const char* env[] = {path.c_str(), nullptr};
    ProcSpawnOptions options;
    options.outputPath = outPath.c_str();
    options.setEnv = env;
    int pid = 0, status = -1;
    if (!procSpawn(node_.c_str(), argv.data(), &options, &pid)) return -1;
    const int ended = procWait(pid, timeoutMs, &status);
    if (ended != PROC_EXITED) procKillAndReap(pid);
    *out = readWholeFile(outPath);
    return ended == PROC_EXITED ? status : -1;
  }

 private:
  static std::string onPath(const char* name) {
    const char* path = std::getenv("PATH");
    std::string all = path ? path : "";
    for (size_t at = 0; at <= all.size();) {
      size_t end = all.find(':', at);
      if (end == std::string::npos) end = all.size();
      const std::string candidate = all.substr(at, end - at) + "/" + name;
      if (end > at && access(candidate.c_str(), X_OK) == 0) return candidate;
      at = end + 1;
    }
    return "";
  }
  const std::string node_ = onPath("node").empty() ? onPath("nodejs") : onPath("node");
  const std::string modules_ = std::getenv("CRV_NODE_MODULES") ? std::getenv("CRV_NODE_MODULES") : "";
  const std::string script_ = std::string(std::getenv("CRV_SOURCE_DIR") ? std::getenv("CRV_SOURCE_DIR") : ".") +
                              "/codegen/tests/support/open_dis_peer.js";
};

// The number after "key": in a JSON line (NAN when absent), or the index-th of its array.
double jsonNumber(const std::string& line, const std::string& key, int index = -1) {
  size_t at = line.find("\"" + key + "\":");
  if (at == std::string::npos) return NAN;
  at += key.size() + 3;
  if (index >= 0) {
    if (line[at] != '[') return NAN;
    at++;
    for (int i = 0; i < index; i++) {
      at = line.find(',', at);
      if (at == std::string::npos) return NAN;
      at++;
    }
  }
  return std::strtod(line.c_str() + at, nullptr);
}
std::string jsonText(const std::string& line, const std::string& key) {
  size_t at = line.find("\"" + key + "\":\"");
  if (at == std::string::npos) return "<none>";
  at += key.size() + 4;
  return line.substr(at, line.find('"', at) - at);
}

// open-dis decodes the rover's Entity State PDUs: the engine's identity (site 1, the LAN's
// source id 5 as application, the rover's id 104 in the fixture, its name as marking), its location at each
// PDU's time stamp (GeographicLib), the velocity of its 20 m/s east and a body pointing east.
TEST_F(NetExchange, OpenDisDecodesTheRoversEntityStates) {
  OpenDisPeer peer;
  ASSERT_EQ(peer.missing(), "");
  startRun();
  std::vector<std::vector<uint8_t>> got;
  const double start = now();
  while (now() < start + 3.0 || got.size() < 5) {
    capture.drain(got);
    usleep(2000);
    ASSERT_LT(now(), start + 30.0) << run.output();
  }
  const std::string file = run.folder() + "/datagrams.bin";
  {
    std::string bytes;
    for (const std::vector<uint8_t>& d : got) {
      const uint32_t n = htonl(static_cast<uint32_t>(d.size()));
      bytes.append(reinterpret_cast<const char*>(&n), 4);
      bytes.append(reinterpret_cast<const char*>(d.data()), d.size());
    }
    FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    const bool whole = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ASSERT_TRUE(std::fclose(f) == 0 && whole);
  }
  std::string out;
  ASSERT_EQ(peer.run({"decode", file}, run.folder() + "/decoded.txt", 30000, &out), 0) << out;
  const std::vector<std::string> lines = linesWith(out, "{\"version\":");
  ASSERT_EQ(lines.size(), got.size()) << out;
  const double first = (static_cast<uint32_t>(jsonNumber(lines[0], "timestamp")) >> 1) * 3600.0 / 2147483648.0;
  for (size_t i = 0; i < lines.size(); i++) {
    const std::string& l = lines[i];
    SCOPED_TRACE(l);
    EXPECT_EQ(jsonNumber(l, "version"), 7);
    EXPECT_EQ(jsonNumber(l, "type"), 1);
    EXPECT_EQ(jsonNumber(l, "length"), 144);
    EXPECT_EQ(jsonNumber(l, "exercise"), 1);
    EXPECT_EQ(jsonNumber(l, "site"), 1);
    EXPECT_EQ(jsonNumber(l, "application"), 5);
    EXPECT_EQ(jsonNumber(l, "entity"), 104);
    EXPECT_EQ(jsonText(l, "marking"), "rover");
    EXPECT_EQ(jsonNumber(l, "deadReckoning"), 2);
    const double stamp = (static_cast<uint32_t>(jsonNumber(l, "timestamp")) >> 1) * 3600.0 / 2147483648.0;
    const std::vector<double> expected = roverEcefAt(stamp);
    for (int k = 0; k < 3; k++) EXPECT_NEAR(jsonNumber(l, "location", k), expected[k], 0.05) << k;
    if (stamp < first + 0.01) continue;   // the run's first step: no motion seen yet
    // At latitude and longitude 0 east is the geocentric +Y.
    EXPECT_NEAR(jsonNumber(l, "velocity", 0), 0.0, 0.05);
    EXPECT_NEAR(jsonNumber(l, "velocity", 1), 20.0, 0.05);
    EXPECT_NEAR(jsonNumber(l, "velocity", 2), 0.0, 0.05);
    EXPECT_NEAR(jsonNumber(l, "orientation", 0), M_PI / 2, 1e-3);
    EXPECT_NEAR(jsonNumber(l, "orientation", 1), 0.0, 1e-3);
    EXPECT_NEAR(jsonNumber(l, "orientation", 2), -M_PI / 2, 1e-3);
  }
}

// open-dis sends two Entity States, a Fire and a Detonation: the engine keeps each Entity State
// with every field as sent (what the PDU EsIn keeps is printed), takes the Fire and the
// Detonation as PDUs that no PDU keeps, and logs no refusal.
TEST_F(NetExchange, OpenDisSendsEntityStatesAFireAndADetonation) {
  OpenDisPeer peer;
  ASSERT_EQ(peer.missing(), "");
  startRun();
  ASSERT_TRUE(run.waitForOutput("UniIn got seq=1 ", 30000)) << run.output();
  std::string out;
  ASSERT_EQ(peer.run({"send", std::to_string(disIn), "3"}, run.folder() + "/sent.txt", 30000, &out), 0) << out;
  const char* expected[] = {
      "DisIn marking=OpenDis One entity=1 site=31 application=7 location=6378137.500,1000.250,-2000.125 "
      "velocity=1.500,-2.500,3.250 orientation=0.5000,-0.2500,0.1250\n",
      "DisIn marking=Peer2 entity=2 site=31 application=7 location=4000000.000,3000000.000,3896000.000 "
      "velocity=-10.000,20.000,0.000 orientation=-1.0000,0.7500,1.5000\n",
      "DisIn pdu type=2 length=96 exercise=1\n",
      "DisIn pdu type=3 length=104 exercise=1\n",
  };
  for (const char* line : expected) EXPECT_TRUE(run.waitForOutput(line, 5000)) << line << run.output();
  // Each sender's Entity State is printed once (the first), however often it came.
  EXPECT_EQ(linesWith(run.output(), "DisIn marking=OpenDis One ").size(), 1u);
  const std::string log = readWholeFile(run.installDir() + "/sim_out.txt");
  EXPECT_TRUE(linesWith(log, "DIS: ").empty()) << log;
  EXPECT_TRUE(linesWith(log, "DisIn: ").empty()) << log;
}

// The test's own participant, in a child process, reads the track the engine's writing topic
// writes (key, numbers, string, sequence) and writes one that the engine's reading topic
// prints.
TEST_F(NetExchange, TheDdsTopicsExchangeTracksWithAParticipant) {
  startRun();
  const std::string peer = std::string(std::getenv("CRV_BIN_DIR")) + "/dds_peer";
  const std::string readTopic = "EngineTrack" + ddsTag, writeTopic = "PeerTrack" + ddsTag;
  const char* argv[] = {peer.c_str(), readTopic.c_str(), writeTopic.c_str(), "30", nullptr};
  const char* env[] = {ddsConfig.c_str(), nullptr};
  const std::string peerOut = run.folder() + "/peer.txt";
  ProcSpawnOptions options;
  options.outputPath = peerOut.c_str();
  options.setEnv = env;
  int pid = 0;
  ASSERT_TRUE(procSpawn(peer.c_str(), argv, &options, &pid)) << "dds_peer could not be started";
  int status = -1;
  const int ended = procWait(pid, 45000, &status);
  if (ended != PROC_EXITED) procKillAndReap(pid);
  const std::string text = readWholeFile(peerOut);
  ASSERT_EQ(ended, PROC_EXITED) << text;
  ASSERT_EQ(status, 0) << text;
  const size_t at = text.find("got id=7 x=1.500 count=");
  ASSERT_NE(at, std::string::npos) << text;
  EXPECT_NE(text.find(" name=rover path=1,2,3\n", at), std::string::npos) << text;
  EXPECT_TRUE(run.waitForOutput("tracks_in got id=99 x=-2.250 count=7 name=peer path=5,6\n")) << run.output();
}

// At the end of the engine the CLEAN code of a socket, a PDU and a DDS topic runs once each
// (the network, its managers and the objects' own destructors all end them).
TEST_F(NetExchange, EveryObjectIsCleanedOnceAtTheEnd) {
  startRun();
  ASSERT_TRUE(run.waitForOutput("UniIn got seq=1 ", 30000)) << run.output();
  wordStore(&run.control()->sim_mode, 9);
  ASSERT_EQ(run.waitExit(), 0) << run.output();
  const std::string out = run.output();
  for (const char* object : {"UniOut", "EsIn", "tracks_in"})
    EXPECT_EQ(linesWith(out, std::string(object) + " clean").size(), 1u) << object << "\n" << out;
}

// ---- CIGI on the wire ---------------------------------------------------------------------------

// A datagram of the link, as the test saw it.
struct CigiDatagram {
  std::vector<uint8_t> bytes;
  bool toIg = false;   // from the engine to the image generator
  double time = 0.0;
};

template <typename T>
T hostField(const std::vector<uint8_t>& d, size_t at) {
  T v{};
  if (at + sizeof v <= d.size()) std::memcpy(&v, d.data() + at, sizeof v);
  return v;
}

// The test plays the image generator on loopback: every 20 ms it reads what the engine sent
// and answers with one Start of Frame it writes by hand (CIGI 3.3 layout, host byte order with
// the magic number): its frame counter rising by one, its mode the last IG Control's mode
// (Operate or Standby; only Operate while it keeps operating) and its database the last
// non-zero database number asked for.
class ImageGenerator {
 public:
  explicit ImageGenerator(int hostPort) : hostPort_(hostPort) {
    thread_ = std::thread([this] { loop(); });
  }
  ~ImageGenerator() {
    stop_ = true;
    thread_.join();
  }
  int port() const { return socket_.port(); }
  void keepOperating() { keepOperating_ = true; }
  std::vector<CigiDatagram> seen() {
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
  }
  // The mode and database of each frame number sent.
  std::map<uint32_t, std::pair<int, int>> frames() {
    std::lock_guard<std::mutex> lock(mutex_);
    return frames_;
  }

 private:
  void loop() {
    while (!stop_) {
      answer();
      usleep(20000);
    }
  }

  void answer() {
    std::vector<std::vector<uint8_t>> got;
    std::vector<double> times;
    socket_.drain(got, &times);
    std::lock_guard<std::mutex> lock(mutex_);
    for (size_t i = 0; i < got.size(); i++) {
      const std::vector<uint8_t>& d = got[i];
      seen_.push_back({d, true, times[i]});
      if (d.size() >= 24 && d[0] == 1 && d[1] == 24) {
        if (!keepOperating_ || (d[4] & 3) != 0) mode_ = d[4] & 3;
        if (static_cast<int8_t>(d[3]) > 0) db_ = static_cast<int8_t>(d[3]);
        lastHost_ = hostField<uint32_t>(d, 8);
      }
    }
    std::vector<uint8_t> sof(24, 0);
    sof[0] = 101;
    sof[1] = 24;
    sof[2] = 3;
    sof[3] = static_cast<uint8_t>(db_);
    sof[5] = static_cast<uint8_t>(mode_ | (3 << 4));   // minor version 3
    const uint16_t magic = 0x8000;
    const uint32_t frame = ++frame_;
    std::memcpy(&sof[6], &magic, 2);
    std::memcpy(&sof[8], &frame, 4);
    std::memcpy(&sof[16], &lastHost_, 4);
    frames_[frame] = {mode_, db_};
    socket_.sendTo(hostPort_, sof.data(), sof.size());
    seen_.push_back({sof, false, now()});
  }

  LoopbackUdp socket_;
  const int hostPort_;
  std::atomic<bool> stop_{false}, keepOperating_{false};
  std::mutex mutex_;
  std::vector<CigiDatagram> seen_;
  std::map<uint32_t, std::pair<int, int>> frames_;
  int mode_ = 0, db_ = 0;
  uint32_t frame_ = 0, lastHost_ = 0;
  std::thread thread_;
};

// The fixture built by hand from a copy whose CIGI manager talks to the test's image generator:
// the generated CMake file links the CIGI subset of the install. Its program replaces the
// build's in the run's folder.
class NetExchangeCigi : public NetExchange {
 protected:
  void SetUp() override {
    NetExchange::SetUp();
    if (HasFatalFailure()) return;
    hostPort = freePort(SOCK_DGRAM);
    ig = std::make_unique<ImageGenerator>(hostPort);
    const std::string scratch = run.folder() + "/hand";
    const std::string copy = scratch + "/db/net_exchange";
    ASSERT_TRUE(gentest::copyFiles(gentest::dataDir() + "/net_exchange", copy));
    const int igPort = ig->port(), local = hostPort;
    ASSERT_EQ(asDesignSide([&] {
                Database db;
                std::string why;
                if (!genLoadDatabase(db, copy.c_str(), &why)) return 0;
                Networks* nets = databaseNetworks(&db);
                if (!nets) return 0;
                nets->cigi.settings.hostPort = igPort;
                nets->cigi.settings.igPort = local;
                nets->cigi.settings.startupWait = 5;
                return db.save((scratch + "/db").c_str(), "net_exchange") == 1 ? 1 : 0;
              }),
              1);
    std::string why;
    const std::string build = gentest::buildByHand(scratch, copy, scratch + "/out", &why);
    ASSERT_FALSE(build.empty()) << why;
    ASSERT_TRUE(copyProgram(build + "/net_exchange", program));
  }

  int hostPort = 0;
  std::unique_ptr<ImageGenerator> ig;
};

// The engine waits for the image generator's frames, brings it to Operate with its database,
// keeps it there while idle, sends the rover's Entity Control while running, follows the
// Start-of-Frame fields, and at the stop asks for Standby until the image generator reports it,
// for 5 s at most (this one stays in Operate), then closes its socket. tshark decodes both
// directions.
TEST_F(NetExchangeCigi, CigiOnTheWire) {
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.waitForOutput("Simulation Engine is ready", 60000)) << run.output();
  ASSERT_TRUE(run.waitForState(2)) << run.output();
  EXPECT_EQ(run.output().find("No image generator answered"), std::string::npos) << run.output();
  EXPECT_NE(run.output().find("Operate IG (Asynchronous) with database 7\n"), std::string::npos) << run.output();
  // Idle: the link is kept in Operate.
  const size_t idleFrom = ig->seen().size();
  usleep(600000);
  int idleControls = 0;
  {
    const std::vector<CigiDatagram> seen = ig->seen();
    for (size_t i = idleFrom; i < seen.size(); i++)
      if (seen[i].toIg && seen[i].bytes[0] == 1) idleControls++;
  }
  EXPECT_GE(idleControls, 5) << "standby sends the IG Control while the engine is idle";

  wordStore(&run.control()->sim_mode, 3);
  ASSERT_TRUE(run.waitForState(4)) << run.output();
  ASSERT_TRUE(run.waitForOutput("CIGI ig_mode=1 ig_db=7 ", 30000)) << run.output();
  usleep(1500000);
  // The image generator stays in Operate: the stop asks for Standby during its 5 s (counted in
  // 33 ms sleeps), then closes the socket all the same.
  ig->keepOperating();
  wordStore(&run.control()->sim_mode, 8);
  ASSERT_TRUE(run.waitForOutput("Having closed CIGI sockets\n", 20000)) << run.output();
  ASSERT_TRUE(run.waitForState(2)) << run.output();
  usleep(500000);
  wordStore(&run.control()->sim_mode, 9);
  EXPECT_EQ(run.waitExit(), 0) << run.output();
  const std::vector<CigiDatagram> seen = ig->seen();
  const std::map<uint32_t, std::pair<int, int>> frames = ig->frames();
  const int igPort = ig->port();
  ig.reset();

  // The engine's ig_mode, ig_db and ig_frame are those of a Start of Frame it was sent.
  const std::vector<std::string> printed = linesWith(run.output(), "CIGI ig_mode=");
  ASSERT_GE(printed.size(), 3u) << run.output();
  for (const std::string& line : printed) {
    int mode = -9, db = -9, frame = -9;
    ASSERT_EQ(std::sscanf(line.c_str() + line.find("CIGI "), "CIGI ig_mode=%d ig_db=%d ig_frame=%d", &mode, &db, &frame), 3)
        << line;
    auto sent = frames.find(static_cast<uint32_t>(frame));
    ASSERT_NE(sent, frames.end()) << line;
    EXPECT_EQ(mode, sent->second.first) << line;
    EXPECT_EQ(db, sent->second.second) << line;
  }

  // Both directions into one capture, decoded by tshark with the image generator's port as CIGI.
  std::vector<PcapDatagram> all;
  for (const CigiDatagram& d : seen) {
    PcapDatagram p;
    p.bytes = d.bytes;
    p.from = d.toIg ? hostPort : igPort;
    p.to = d.toIg ? igPort : hostPort;
    p.time = d.time;
    all.push_back(p);
  }
  const std::string pcap = writeUdpPcap(all);
  ASSERT_FALSE(pcap.empty());
  const std::vector<DisFields> decoded = tsharkDecode(
      pcap, igPort, "cigi",
      {"cigi.packet_id", "cigi.version", "cigi.ig_control.db_number", "cigi.ig_control.ig_mode",
       "cigi.ig_control.minor_version", "cigi.ig_control.host_frame_number", "cigi.ig_control.last_ig_frame_number",
       "cigi.entity_control.entity_id", "cigi.entity_control.entity_state", "cigi.entity_control.lat_xoff",
       "cigi.entity_control.lon_yoff", "cigi.entity_control.alt_zoff", "cigi.sof.db_number", "cigi.sof.ig_mode",
       "cigi.sof.ig_frame_number", "cigi.sof.minor_version"});
  std::remove(pcap.c_str());
  ASSERT_EQ(decoded.size(), seen.size());
  int controls = 0, operate = 0, standby = 0, withDb = 0, entities = 0, sofs = 0;
  double lastLon = -1, firstLon = -1;
  size_t lastStandby = 0, lastToIg = 0;
  for (size_t i = 0; i < decoded.size(); i++) {
    const DisFields& f = decoded[i];
    SCOPED_TRACE(i);
    if (seen[i].toIg) {
      lastToIg = i;
      ASSERT_EQ(f.count("cigi.ig_control.ig_mode"), 1u) << "every message begins with the IG Control";
      controls++;
      EXPECT_EQ(f.at("cigi.version"), "3");
      EXPECT_EQ(f.at("cigi.ig_control.minor_version"), "3");
      // The engine sends the image generator's frame as both of its frame counters.
      EXPECT_EQ(f.at("cigi.ig_control.host_frame_number"), f.at("cigi.ig_control.last_ig_frame_number"));
      EXPECT_LE(std::stoul(f.at("cigi.ig_control.host_frame_number")), frames.size());
      const std::string mode = f.at("cigi.ig_control.ig_mode");
      if (mode == "1") operate++;
      if (mode == "0") standby++, lastStandby = i;
      if (f.at("cigi.ig_control.db_number") == "7") withDb++;
      if (f.count("cigi.entity_control.entity_id")) {
        entities++;
        EXPECT_EQ(f.at("cigi.entity_control.entity_id"), "3");
        EXPECT_EQ(f.at("cigi.entity_control.entity_state"), "1");
        // Geodetic degrees: the rover 2000 m north of the origin, sliding east from 1000 m.
        const double lon = disFieldNumber(f, "cigi.entity_control.lon_yoff");
        EXPECT_NEAR(disFieldNumber(f, "cigi.entity_control.lat_xoff"), northDegrees(2000), 1e-9);
        EXPECT_NEAR(disFieldNumber(f, "cigi.entity_control.alt_zoff"), 0.0, 1e-6);
        EXPECT_GE(lon, eastDegrees(1000) - 1e-9);
        EXPECT_LT(lon, eastDegrees(1000 + 20 * 120));
        EXPECT_GE(lon, lastLon) << "the rover slides east";
        if (firstLon < 0) firstLon = lon;
        lastLon = lon;
      }
    } else {
      sofs++;
      EXPECT_EQ(f.at("cigi.sof.minor_version"), "3");
      const auto sent = frames.find(hostField<uint32_t>(seen[i].bytes, 8));
      ASSERT_NE(sent, frames.end());
      EXPECT_EQ(f.at("cigi.sof.ig_frame_number"), std::to_string(sent->first));
      EXPECT_EQ(f.at("cigi.sof.ig_mode"), std::to_string(sent->second.first));
      EXPECT_EQ(f.at("cigi.sof.db_number"), std::to_string(sent->second.second));
    }
  }
  EXPECT_GE(controls, 30);
  EXPECT_GE(withDb, 1) << "the database is asked for until the image generator has it";
  EXPECT_GE(operate, 20);
  EXPECT_GE(standby, 1);
  EXPECT_GE(entities, 10);
  EXPECT_GE(sofs, 30);
  EXPECT_GT(lastLon, firstLon + eastDegrees(10.0)) << "the rover moved 20 m/s while running";
  // At the stop: only Standby, then nothing more from the engine (its socket closed).
  EXPECT_EQ(lastToIg, lastStandby);
  double standbyFrom = 0;
  for (size_t i = 0; i < decoded.size(); i++)
    if (seen[i].toIg && decoded[i].at("cigi.ig_control.ig_mode") == "0") {
      standbyFrom = seen[i].time;
      break;
    }
  EXPECT_GE(seen[lastToIg].time - standbyFrom, 4.0) << "Standby is asked for during the stop's 5 s";
  EXPECT_LE(seen[lastToIg].time - standbyFrom, 8.0) << "then the socket is closed";
}

}  // namespace
