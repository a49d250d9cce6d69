// The CIGI subset: the packets' layouts and round trips, the outgoing message, the incoming
// messages in both byte orders with their faults, and the UDP link on loopback.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <cstring>
#include <algorithm>
#include <thread>
#include <vector>

#include "doubles/cigi/cigi_subset.h"
#include "platform/net_socket.h"

namespace {

// Reads a field in host order at a byte offset, the counterpart of put in the implementation.
// Offsets are not checked against the vector, so the tests assert the packet's size before they
// use it.
template <typename T>
T at(const std::vector<uint8_t>& b, int offset) {
  T v;
  std::memcpy(&v, b.data() + offset, sizeof v);
  return v;
}

// Sizes the buffer from the packet itself and packs through the base class, so one helper serves
// all packet types.
std::vector<uint8_t> packed(const CigiBasePacket& p) {
  std::vector<uint8_t> b(static_cast<size_t>(p.GetPacketSize()));
  p.Pack(b.data());
  return b;
}

// Runs the same checks for both minor versions, first on the raw bytes and then through Unpack.
// Checking the bytes separately matters, because a layout mistake made alike in Pack and Unpack
// would survive a round trip.
TEST(CigiPackets, IgControlLayoutAndRoundTrip) {
  for (int minor : {2, 3}) {
    SCOPED_TRACE(minor);
    CigiIGCtrlV3_2 v32;
    CigiIGCtrlV3_3 v33;
    // The cast on one arm gives both arms the base type, so c refers to the original object and no
    // copy is made.
    CigiBaseIGCtrl& c = minor == 2 ? static_cast<CigiBaseIGCtrl&>(v32) : v33;
    c.SetDatabaseID(7);
    c.SetIGMode(CigiBaseIGCtrl::Operate);
    c.SetTimeStampValid(true);
    c.SetSmoothingEn(false);
    c.SetFrameCntr(1234567);
    c.SetTimeStamp(99);
    c.SetLastRcvdIGFrame(4242);
    const std::vector<uint8_t> b = packed(c);
    ASSERT_EQ(b.size(), 24u);
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(b[1], 24);
    EXPECT_EQ(b[2], 3);
    EXPECT_EQ(b[3], 7);
    // Expects 37 for minor 2 and 53 for minor 3: mode 1, stamp flag 4, and the minor version times
    // 16.
    EXPECT_EQ(b[4], 1 | 4 | (minor << 4));
    EXPECT_EQ(at<uint16_t>(b, 6), 0x8000);
    EXPECT_EQ(at<uint32_t>(b, 8), 1234567u);
    EXPECT_EQ(at<uint32_t>(b, 12), 99u);
    EXPECT_EQ(at<uint32_t>(b, 16), 4242u);
    // Starts out with minor 3, so the pass for minor 2 shows that Unpack takes the version from
    // the packet.
    CigiIGCtrlV3_3 back;
    back.Unpack(b.data(), false);
    EXPECT_EQ(back.GetDatabaseID(), 7);
    EXPECT_EQ(back.GetIGMode(), CigiBaseIGCtrl::Operate);
    EXPECT_TRUE(back.GetTimeStampValid());
    EXPECT_FALSE(back.GetSmoothingEn());
    EXPECT_EQ(back.GetMinorVersion(), minor);
    EXPECT_EQ(back.GetFrameCntr(), 1234567u);
    EXPECT_EQ(back.GetLastRcvdIGFrame(), 4242u);
  }
}

TEST(CigiPackets, EntityControlLayoutAndRoundTrip) {
  CigiEntityCtrlV3_3 e;
  // 513 is 0x0201, whose two bytes differ; read in the wrong order it would be 258.
  e.SetEntityID(513);
  e.SetEntityState(1);
  e.SetEntityType(77);
  // This and the coordinates below have exact binary forms, so plain equality is right after the
  // round trip.
  e.SetYaw(90.5f);
  e.SetLat(43.25);
  e.SetLon(1.5);
  e.SetAlt(1200.0);
  const std::vector<uint8_t> b = packed(e);
  ASSERT_EQ(b.size(), 48u);
  EXPECT_EQ(b[0], 2);
  EXPECT_EQ(b[1], 48);
  EXPECT_EQ(at<uint16_t>(b, 2), 513);
  EXPECT_EQ(b[4] & 3, 1);
  EXPECT_EQ(at<uint16_t>(b, 8), 77);
  EXPECT_EQ(at<float>(b, 20), 90.5f);
  EXPECT_EQ(at<double>(b, 24), 43.25);
  EXPECT_EQ(at<double>(b, 32), 1.5);
  EXPECT_EQ(at<double>(b, 40), 1200.0);
  CigiEntityCtrlV3_3 back;
  back.Unpack(b.data(), false);
  EXPECT_EQ(back.GetEntityID(), 513);
  EXPECT_EQ(back.GetEntityState(), 1);
  EXPECT_EQ(back.GetEntityType(), 77);
  EXPECT_EQ(back.GetYaw(), 90.5f);
  EXPECT_EQ(back.GetLat(), 43.25);
  EXPECT_EQ(back.GetAlt(), 1200.0);
}

TEST(CigiMessages, OutgoingBeginsWithTheIgControl) {
  CigiOutgoingMsg out;
  unsigned char* buffer = nullptr;
  int size = 0;
  CigiEntityCtrlV3_3 e;
  out.BeginMsg();
  out << e;
  // The first byte is the Entity Control's opcode 2, which PackageMsg refuses.
  EXPECT_THROW(out.PackageMsg(&buffer, size), CigiException);
  CigiIGCtrlV3_3 c;
  // The refused packet is still in the buffer after the throw; without this call it would stay at
  // the front and the second attempt would throw too.
  out.BeginMsg();
  out << c << e;
  out.PackageMsg(&buffer, size);
  ASSERT_EQ(size, 72);
  EXPECT_EQ(buffer[0], 1);
  // The second packet follows directly at byte 24, with no padding between them.
  EXPECT_EQ(buffer[24], 2);
  out.FreeMsg();
}

// Records what it receives.
struct Recorder : CigiBaseEventProcessor {
  // Copies plain values out of the packet, since ProcessIncomingMsg destroys it after the
  // callback. The casts pick the fields by type, so one Recorder can be registered for several
  // opcodes.
  void OnPacketReceived(CigiBasePacket* p) override {
    opcodes.push_back(p->GetPacketID());
    if (auto* sof = dynamic_cast<CigiSOFV3_2*>(p)) frames.push_back(sof->GetFrameCntr()), modes.push_back(sof->GetIGMode());
    if (auto* e = dynamic_cast<CigiEntityCtrlV3_3*>(p)) lats.push_back(e->GetLat());
  }
  std::vector<int> opcodes, modes;
  std::vector<uint32_t> frames;
  std::vector<double> lats;
};

// A complete message of one 24-byte packet, which also serves as the valid start for the faulty
// messages below.
std::vector<uint8_t> sofMessage(uint32_t frame, int mode) {
  CigiSOFV3_2 s;
  s.SetFrameCntr(frame);
  s.SetIGMode(mode);
  s.SetDatabaseID(3);
  return packed(s);
}

// The message with every multi-byte field reversed, as a sender of the other byte order
// writes it.
std::vector<uint8_t> swapped(std::vector<uint8_t> b) {
  // Walks the packets by their size byte, so the input has to be well formed. Opcode and size are
  // single bytes and read the same in both orders.
  for (int i = 0; i < static_cast<int>(b.size());) {
    const int op = b[i], len = b[i + 1];
    auto rev = [&](int off, int n) { std::reverse(b.begin() + i + off, b.begin() + i + off + n); };
    // Reverses the magic number and the three 32-bit counters; database, status and mode are
    // single bytes and stay.
    if (op == 101) rev(6, 2), rev(8, 4), rev(12, 4), rev(16, 4);
    if (op == 2) {
      rev(2, 2), rev(8, 2), rev(10, 2);
      // Covers the angles at 12, 16 and 20; the next loop covers the doubles at 24, 32 and 40.
      for (int f = 12; f < 24; f += 4) rev(f, 4);
      for (int d = 24; d < 48; d += 8) rev(d, 8);
    }
    i += len;
  }
  return b;
}

TEST(CigiMessages, IncomingPacketsReachTheirProcessorsInEitherByteOrder) {
  // 70000 is 0x00011170 and needs more than 16 bits, so a swap of the wrong width would show.
  std::vector<uint8_t> m = sofMessage(70000, 1);
  CigiEntityCtrlV3_3 e;
  e.SetLat(-12.75);
  const std::vector<uint8_t> eb = packed(e);
  m.insert(m.end(), eb.begin(), eb.end());
  // The swapped pass stands in for a sender of the other byte order, with the same expected
  // values.
  for (bool swap : {false, true}) {
    SCOPED_TRACE(swap);
    CigiIncomingMsg in;
    Recorder sof, ent;
    in.RegisterEventProcessor(CIGI_SOF_PACKET_ID_V3, &sof);
    in.RegisterEventProcessor(CIGI_ENTITY_CTRL_PACKET_ID_V3, &ent);
    const std::vector<uint8_t> msg = swap ? swapped(m) : m;
    EXPECT_EQ(in.ProcessIncomingMsg(msg.data(), static_cast<int>(msg.size())), 2);
    EXPECT_EQ(sof.frames, std::vector<uint32_t>{70000});
    EXPECT_EQ(sof.modes, std::vector<int>{1});
    EXPECT_EQ(ent.lats, std::vector<double>{-12.75});
  }
}

TEST(CigiMessages, MalformedMessagesLogOneLineAndDropTheRest) {
  const std::vector<uint8_t> sof = sofMessage(5, 1);
  // Copies the valid message before adding the tail, so the cases do not affect one another.
  auto with = [&](std::vector<uint8_t> tail) {
    std::vector<uint8_t> m = sof;
    m.insert(m.end(), tail.begin(), tail.end());
    return m;
  };
  std::vector<uint8_t> badMagic = sof;
  // Read in either order this gives 0x1234 or 0x3412, neither of which is the magic number or its
  // swapped form.
  badMagic[6] = 0x12, badMagic[7] = 0x34;
  std::vector<uint8_t> unknown(8, 0);
  unknown[0] = 200, unknown[1] = 8;
  struct Case {
    const char* what;
    std::vector<uint8_t> message;
    int delivered;   // SOF packets delivered
    bool logged;
  };
  const std::vector<Case> cases = {
      {"shorter than a packet header", {101}, 0, true},
      {"first packet no SOF", {2, 48, 0, 0}, 0, true},
      {"wrong magic number", badMagic, 0, true},
      {"packet size 0", with({2, 0, 1, 1}), 1, true},
      {"packet past the end", with({2, 48, 1, 1}), 1, true},
      {"one byte after the last packet", with({2}), 1, true},
      {"unknown opcode skipped by its size", with([&] {
         // The message is 24 + 8 + 24 bytes, and the second Start of Frame at byte 32 is reached
         // just when the unknown packet is skipped by exactly its size.
         std::vector<uint8_t> t = unknown;
         t.insert(t.end(), sof.begin(), sof.end());
         return t;
       }()), 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CigiIncomingMsg in;
    Recorder r;
    in.RegisterEventProcessor(CIGI_SOF_PACKET_ID_V3, &r);
    // Capture starts right before the call and ends right after it, so the text belongs to this
    // case alone.
    testing::internal::CaptureStderr();
    const int n = in.ProcessIncomingMsg(c.message.data(), static_cast<int>(c.message.size()));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(n, c.delivered);
    EXPECT_EQ(static_cast<int>(r.frames.size()), c.delivered);
    // Counting newlines checks both sides: one line for a fault, none for an unknown opcode.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.logged ? 1 : 0) << err;
  }
}

// One UDP datagram to port in a pcap file of raw IPv4 packets (link type 101).
void writePcap(const std::string& path, const unsigned char* data, int size, int port) {
  // 28 is the 20-byte IPv4 header plus the 8-byte UDP header; the payload starts behind them.
  std::vector<uint8_t> ip(28 + static_cast<size_t>(size), 0);
  ip[0] = 0x45;
  // Network fields are big-endian, so the high byte goes first. A 72-byte message gives a total of
  // 100, stored as 0 and 100.
  ip[2] = static_cast<uint8_t>(ip.size() >> 8), ip[3] = static_cast<uint8_t>(ip.size());
  ip[8] = 64, ip[9] = 17;   // TTL, UDP
  const uint8_t loop[4] = {127, 0, 0, 1};
  std::memcpy(&ip[12], loop, 4);
  std::memcpy(&ip[16], loop, 4);
  // The UDP length counts its own header: 80 for 72 bytes of data. The UDP checksum stays 0, which
  // in IPv4 means that none was computed.
  const int udpLength = 8 + size;
  ip[20] = 0x9c, ip[21] = 0x40;   // source port 40000
  ip[22] = static_cast<uint8_t>(port >> 8), ip[23] = static_cast<uint8_t>(port);
  ip[24] = static_cast<uint8_t>(udpLength >> 8), ip[25] = static_cast<uint8_t>(udpLength);
  std::memcpy(&ip[28], data, static_cast<size_t>(size));
  std::ofstream out(path, std::ios::binary);
  // The pcap header is written in host order, and its first word lets the reader detect that
  // order.
  const uint32_t global[6] = {0xa1b2c3d4, 0x00040002, 0, 0, 65535, 101};
  out.write(reinterpret_cast<const char*>(global), sizeof global);
  // A zero time stamp in two words, then the captured and the original length, equal because
  // nothing is cut off.
  const uint32_t record[4] = {0, 0, static_cast<uint32_t>(ip.size()), static_cast<uint32_t>(ip.size())};
  out.write(reinterpret_cast<const char*>(record), sizeof record);
  out.write(reinterpret_cast<const char*>(ip.data()), static_cast<std::streamsize>(ip.size()));
}

// Collects standard output in pieces of up to 511 characters; the result is empty when the command
// cannot be started.
std::string run(const std::string& command) {
  std::string text;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return text;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, p)) text += buffer;
  pclose(p);
  return text;
}

// tshark's CIGI dissector reads the host's message as the interface control document lays it
// out.
TEST(CigiMessages, TsharkDecodesTheHostsIgControlAndEntityControl) {
  CigiIGCtrlV3_3 c;
  c.SetDatabaseID(7);
  c.SetIGMode(CigiBaseIGCtrl::Operate);
  c.SetFrameCntr(1234567);
  c.SetLastRcvdIGFrame(4242);
  CigiEntityCtrlV3_3 e;
  e.SetEntityID(513);
  e.SetEntityState(1);
  e.SetLat(43.25);
  e.SetLon(1.5);
  e.SetAlt(1200.0);
  CigiOutgoingMsg out;
  out.BeginMsg();
  out << c << e;
  unsigned char* buffer = nullptr;
  int size = 0;
  out.PackageMsg(&buffer, size);
  const std::string path = testing::TempDir() + "cigi_host.pcap";
  // The port has to match the one in the -d option below, which makes tshark decode it as CIGI.
  writePcap(path, buffer, size, 8004);
  const std::string fields = run(
      "tshark -r " + path + " -d udp.port==8004,cigi -T fields -E separator=, -e cigi.ig_control.db_number "
      "-e cigi.ig_control.ig_mode -e cigi.ig_control.minor_version -e cigi.ig_control.host_frame_number "
      "-e cigi.ig_control.last_ig_frame_number -e cigi.entity_control.entity_id -e cigi.entity_control.entity_state "
      "-e cigi.entity_control.lat_xoff -e cigi.entity_control.lon_yoff -e cigi.entity_control.alt_zoff 2>/dev/null");
  // One output line for the one datagram, with the fields in the order of the -e options.
  EXPECT_EQ(fields, "7,1,3,1234567,4242,513,1,43.25,1.5,1200\n");
  std::remove(path.c_str());
}

// Binds a default endpoint, reads back the port the socket got, and closes it so that openSocket
// can bind that number.
int freePort() {
  const SOCKET s = netOpen(1);
  netBind(s, NetEndpoint{});
  const int port = netLocalPort(s);
  netClose(s);
  return port;
}

TEST(CigiNetworkLink, HostAndImageGeneratorExchangeOnLoopback) {
  const int hostPort = freePort(), igPort = freePort();
  ASSERT_GT(hostPort, 0);
  ASSERT_GT(igPort, 0);
  CigiNetwork host, ig;
  // The ports are crossed: each side sends to the port on which the other one listens.
  ASSERT_TRUE(host.openSocket("127.0.0.1", igPort, hostPort));
  ASSERT_TRUE(ig.openSocket("127.0.0.1", hostPort, igPort));
  unsigned char buffer[512];
  EXPECT_EQ(host.recv(buffer, sizeof buffer), 0);   // nothing waiting
  const std::vector<uint8_t> sof = sofMessage(9, 1);
  ASSERT_EQ(ig.send(sof.data(), static_cast<int>(sof.size())), 24);
  int n = 0;
  // The socket does not block, so arrival is polled, up to 100 times 10 ms or about a second, and
  // the loop ends early once bytes or an error come back.
  for (int i = 0; i < 100 && n == 0; i++) {
    n = host.recv(buffer, sizeof buffer);
    if (n == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(n, 24);
  EXPECT_EQ(std::memcmp(buffer, sof.data(), 24), 0);
  host.closeSocket();
  // A closed link answers -1 before any network call.
  EXPECT_EQ(host.send(sof.data(), 24), -1);
  CigiNetwork bad;
  testing::internal::CaptureStderr();
  // The address is parsed before a socket is opened, so this fails without binding anything.
  EXPECT_FALSE(bad.openSocket("not an address", igPort, 0));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("no IPv4 address"), std::string::npos);
}

}  // namespace
