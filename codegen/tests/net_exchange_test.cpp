// The engine the build makes from the network fixture (codegen/tests/data/net_exchange) on
// loopback: every socket pair delivers its probes field by field (UDP unicast, multicast,
// broadcast, TCP), the PDU "EsOut" sends the sliding rover's Entity State at 5 Hz (captured
// into a pcap and decoded by tshark), Entity States the test sends reach the PDUs and their
// markings are printed, hostile datagrams leave log lines and the engine running, the DDS
// topics exchange keyed samples with a participant of the test in a child process, and at the
// end every network object's CLEAN code runs once.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "codegen/tests/support/gen_test_env.h"
#include "engine/network/cv_pdu.h"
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
// TCP client connects to the server and delivers too.
TEST_F(NetExchange, EverySocketPairDeliversItsProbes) {
  startRun();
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

}  // namespace
