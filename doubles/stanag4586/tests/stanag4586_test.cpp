// The STANAG 4586 library stand-in: the buffer's byte layout in network byte order, and the
// in-process exchange of the message handler (groups, replies to the sender, bad datagrams).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <4586/ed3/message_handler.h>

using Bytes = std::vector<unsigned char>;

TEST(StanagBuffer, EveryPushWritesBigEndianBytesAndReadsThemBack) {
  Buffer b;
  b.push_byte('A');
  b.push_int8(static_cast<unsigned char>(0xF1));
  b.push_int16(static_cast<short>(-2));
  b.push_int24(0x123456);
  // A negative value fills its whole width with sign bits: four bytes of FF here, and -3 in six
  // bytes becomes five of FF and one of FD.
  b.push_int32(-1);
  b.push_int40(static_cast<int64_t>(0x0102030405));
  b.push_int48(static_cast<int64_t>(-3));
  b.push_int56(static_cast<int64_t>(0x01020304050607));
  b.push_int64(static_cast<int64_t>(0x0102030405060708));
  b.push_float(1.0f);
  b.push_double(-2.0);
  // The zero in the middle shows that push_string copies the array's full size and does not stop
  // at a terminator.
  char text[4] = {'a', 'b', 0, 'z'};
  b.push_string(text);
  // 53 bytes in push order, without padding or type marks between the fields.
  const Bytes expected = {'A',  0xF1, 0xFF, 0xFE, 0x12, 0x34, 0x56, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x02,
                          0x03, 0x04, 0x05, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFD, 0x01, 0x02, 0x03, 0x04,
                          0x05, 0x06, 0x07, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x3F, 0x80,
                          0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 'a',  'b',  0,
                          'z'};
  EXPECT_EQ(b.bytes(), expected);

  char c = 0;
  unsigned char u8 = 0;
  short s16 = 0;
  int i24 = 0, i32 = 0;
  int64_t i40 = 0, i48 = 0, i56 = 0, i64 = 0;
  float f = 0;
  double d = 0;
  char back[4] = {};
  // The reads must repeat the order and widths of the pushes, since the buffer records neither.
  // The chain stops at the first read that fails.
  ASSERT_TRUE(b.read_byte(c) && b.read_int8(u8) && b.read_int16(s16) && b.read_int24(i24) && b.read_int32(i32) &&
              b.read_int40(i40) && b.read_int48(i48) && b.read_int56(i56) && b.read_int64(i64) &&
              b.read_float(f) && b.read_double(d) && b.read_string(back));
  EXPECT_EQ(c, 'A');
  EXPECT_EQ(u8, 0xF1);
  EXPECT_EQ(s16, -2);
  EXPECT_EQ(i24, 0x123456);
  EXPECT_EQ(i32, -1);
  EXPECT_EQ(i40, 0x0102030405);
  EXPECT_EQ(i48, -3);
  EXPECT_EQ(i56, 0x01020304050607);
  EXPECT_EQ(i64, 0x0102030405060708);
  EXPECT_EQ(f, 1.0f);
  EXPECT_EQ(d, -2.0);
  EXPECT_EQ(Bytes(back, back + 4), Bytes(text, text + 4));
  EXPECT_EQ(b.remaining(), 0u);
}

// The same three bytes are read into a signed and an unsigned 64-bit variable. For 80 00 00 bit 23
// is set, so the signed read fills bits 24 and up with ones and gives -0x800000, while the
// unsigned read keeps 0x800000. 7F FF FF has bit 23 clear and reads the same both ways.
TEST(StanagBuffer, SignFollowsTheTypeReadInto) {
  struct Case {
    Bytes bytes;
    int64_t asSigned;
    uint64_t asUnsigned;
  };
  const Case cases[] = {{{0x80, 0x00, 0x00}, -0x800000, 0x800000},
                        {{0x7F, 0xFF, 0xFF}, 0x7FFFFF, 0x7FFFFF},
                        {{0xFF, 0xFF, 0xFF}, -1, 0xFFFFFF}};
  for (const Case& k : cases) {
    Buffer a(k.bytes), b(k.bytes);
    int64_t s = 0;
    uint64_t u = 0;
    ASSERT_TRUE(a.read_int24(s) && b.read_int24(u));
    EXPECT_EQ(s, k.asSigned);
    EXPECT_EQ(u, k.asUnsigned);
  }
}

TEST(StanagBuffer, AShortBufferFailsTheReadAndKeepsItsPlace) {
  Buffer b(Bytes{1, 2, 3});
  // A value the buffer cannot produce by chance, so the check below shows that a failed read
  // leaves its target alone.
  int v = 7;
  EXPECT_FALSE(b.read_int32(v));
  EXPECT_EQ(v, 7);
  EXPECT_EQ(b.remaining(), 3u);
  char s[4];
  EXPECT_FALSE(b.read_string(s));
  short x = 0;
  // Reading 1 and 2 as 0x0102 proves that both failed reads left the position at the first byte.
  EXPECT_TRUE(b.read_int16(x));
  EXPECT_EQ(x, 0x0102);
}

namespace {

// Parallel lists: the same index in each belongs to one signalled message.
struct Received {
  std::vector<QSharedPointer<Message>> messages;
  std::vector<unsigned short> ports;
  std::vector<QString> addresses;
};

}  // namespace

// Two handlers in one process, each with its own port from the constructor. Neither joins the
// group here; a test that needs it does so itself.
class StanagExchange : public ::testing::Test {
 protected:
  void SetUp() override {
    // Connected without a receiver object, the lambda runs directly inside datagram_arrived, so
    // the tests need no event loop and can check got right after the call.
    QObject::connect(&vsm, &MessageHandler::message_arrived,
                     [this](QSharedPointer<Message> m, QHostAddress a, unsigned short p) {
                       got.messages.push_back(m);
                       got.addresses.push_back(a.toString());
                       got.ports.push_back(p);
                     });
  }
  QHostAddress group{QString("238.255.60.20")};
  unsigned short groupPort = 45125;
  MessageHandler vsm, cucs;
  Received got;
};

TEST_F(StanagExchange, AMessageToTheGroupReachesTheJoinedHandlerWithItsSender) {
  ASSERT_TRUE(vsm.join_group(group, groupPort));
  QSharedPointer<Probe> probe(new Probe);
  probe->speed = -12;
  // Needs 37 bits, so it would not survive a 32-bit field but fits the five bytes Probe writes.
  probe->distance = 123456789012;
  ASSERT_TRUE(cucs.send_msg(probe, group, groupPort, 4, 9));
  EXPECT_EQ(got.messages.size(), 0u);   // nothing before the handler's turn
  vsm.datagram_arrived();
  ASSERT_EQ(got.messages.size(), 1u);
  auto back = qSharedPointerDynamicCast<Probe>(got.messages[0]);
  ASSERT_FALSE(back.isNull());
  EXPECT_EQ(back->type(), 1);
  EXPECT_EQ(back->speed, -12);
  EXPECT_EQ(back->distance, 123456789012);
  EXPECT_EQ(got.addresses[0], "127.0.0.1");
  EXPECT_EQ(got.ports[0], cucs.local_port());
  EXPECT_EQ(vsm.last_vsm_id(), 4);
  EXPECT_EQ(vsm.last_cucs_id(), 9);

  // The answer to the sender's address reaches the sender only, as the library's own message.
  QSharedPointer<VSMAuthorisationResponse> answer(new VSMAuthorisationResponse);
  // Type 21 is not in the test's MessageBuilder, so this answer can only be rebuilt through the
  // fallback in crvStanagBuild.
  answer->access_authorized = AccessAuthorized::RELINQUISH_HANDOVER;
  QSharedPointer<Message> taken;
  QObject::connect(&cucs, &MessageHandler::message_arrived,
                   [&taken](QSharedPointer<Message> m, QHostAddress, unsigned short) { taken = m; });
  ASSERT_TRUE(vsm.send_msg(answer, QHostAddress(QHostAddress::LocalHost), cucs.local_port(), 4, 9));
  // The vsm handler is given its turn as well, so the unchanged count below shows that the answer
  // did not come back to it.
  vsm.datagram_arrived();
  cucs.datagram_arrived();
  EXPECT_EQ(got.messages.size(), 1u);
  auto response = qSharedPointerDynamicCast<VSMAuthorisationResponse>(taken);
  ASSERT_FALSE(response.isNull());
  EXPECT_EQ(response->access_authorized, AccessAuthorized::RELINQUISH_HANDOVER);
}

TEST_F(StanagExchange, AfterLeavingTheGroupNothingArrives) {
  ASSERT_TRUE(vsm.join_group(group, groupPort));
  EXPECT_TRUE(vsm.leave_group(group));
  cucs.send_msg(QSharedPointer<Message>(new Probe), group, groupPort, 0, 0);
  // Checked without calling datagram_arrived: deliver finds no taker, so nothing is even queued.
  EXPECT_EQ(vsm.pending(), 0);
  EXPECT_FALSE(vsm.join_group(QHostAddress(), 5));
  EXPECT_FALSE(cucs.send_msg(QSharedPointer<Message>(), group, groupPort, 0, 0));
}

TEST_F(StanagExchange, BadDatagramsAreDroppedWithALineAndTheNextOneArrives) {
  ASSERT_TRUE(vsm.join_group(group, groupPort));
  Probe probe;
  // 24 bytes: the 17 of the header and Probe's 2 for speed and 5 for distance. The cases below
  // each spoil a copy of it.
  Bytes good = MessageHandler::wrap(probe, 1, 2);
  // Ends after the first byte of the VSM id.
  Bytes shortHead(good.begin(), good.begin() + 10);
  Bytes lyingLength = good;
  // Byte 16 is the low byte of the length, so the header now claims 8 bytes where 7 follow.
  lyingLength[16] += 1;
  Bytes cut = good;
  cut.pop_back();
  // With 6 claimed and 6 present the length check passes; speed takes 2 and the five-byte distance
  // finds only 4, so decode is what fails.
  cut[16] -= 1;   // the length matches, the message does not
  Bytes unknown = good;
  // Byte 8 is the low byte of the type, which changes from 1 to 99.
  unknown[8] = 99;   // message 99 is not in the set
  const QHostAddress from(QHostAddress::LocalHost);
  // The good datagram goes last, so its arrival shows that a dropped one does not end the loop in
  // datagram_arrived. The sender port 7 is made up and only has to appear in the diagnostics.
  for (const Bytes& d : {shortHead, lyingLength, cut, unknown, good})
    MessageHandler::deliver(d, from, 7, group, groupPort);
  // Capturing can start after deliver because the four lines come from take, which runs inside
  // datagram_arrived.
  testing::internal::CaptureStderr();
  vsm.datagram_arrived();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("shorter than its header"), std::string::npos) << err;
  EXPECT_NE(err.find("says 8 bytes and holds 7"), std::string::npos) << err;
  EXPECT_NE(err.find("does not decode"), std::string::npos) << err;
  EXPECT_NE(err.find("message 99 from 127.0.0.1:7 is not in the message set"), std::string::npos) << err;
  EXPECT_EQ(got.messages.size(), 1u);
}
