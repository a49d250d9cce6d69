// Drawing records: typed pushes and their payload offsets, attributes, polylines, updates.
#include "link/rt_graphics.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "link/tests/support/link_test_support.h"

namespace {

// Checks the drawing records by pushing them through one RtGraphics and popping them from a second
// on the same zeroed update block, as two processes would. Payloads are compared at fixed byte
// offsets, not by member, so the tests pin the record layout that both ends depend on. The
// producer runs on the engine side, where a push also looks at rtc_shm when that is set: it then
// stamps the time, feeds the logger and queues nothing in free run. Records come out in push
// order, so each test takes them in the order it created them.
float floatAt(const GphItem* r, int offset) {
  float v;
  std::memcpy(&v, reinterpret_cast<const unsigned char*>(r) + offset, sizeof v);
  return v;
}
int32_t intAt(const GphItem* r, int offset) {
  int32_t v;
  std::memcpy(&v, reinterpret_cast<const unsigned char*>(r) + offset, sizeof v);
  return v;
}
const char* textAt(const GphItem* r, int offset) {
  return reinterpret_cast<const char*>(r) + offset;
}

class RtGraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    upd_.reset(new UpdSharedMem());
    std::memset(upd_.get(), 0, sizeof(UpdSharedMem));
    producer_.setSide(LINK_ENGINE);
    producer_.attach(upd_.get(), true);
    consumer_.attach(upd_.get(), false);
  }
  // Null once the ring is empty, which the tests use to show that nothing extra was pushed.
  const GphItem* take() { return consumer_.pop(); }
  std::unique_ptr<UpdSharedMem> upd_;
  RtGraphics producer_;
  RtGraphics consumer_;
};

TEST_F(RtGraphicsTest, CreatesFillTheirKindsPayload) {
  const GphPos p(1, 2, 3), q(4, 5, 6);
  struct Expect { int offset; float value; };
  struct Case {
    int kind;
    std::vector<Expect> floats;
    int mode;  // int32 at 212, -1 when the kind has none
  };
  // Each create below, with the floats expected at their record offsets.
  producer_.createKind2("e", p, 7.5f, 11, 2.0f);
  producer_.createKind3("e", p, 7.5f, 8.5f, 11, 2.0f);
  producer_.createKind4("e", p, 1.25f, 2.25f, 3.25f, 11, 2.0f);
  producer_.createKind5("e", "f", p, q, 11, 2.0f);
  // The last argument goes to the front: 4.5 lands at 200, before the three given ahead of it.
  producer_.createKind6("e", p, 1.5f, 2.5f, 3.5f, 11, 2.0f, 4.5f);
  producer_.createKind7("e", p, 1, 2, 3, 4, 5, 11, 2.0f);
  producer_.createKind8("e", p, 1, 2, 3, 4, 11, 2.0f, 9);
  // This form fills the second position at 200 and leaves the first two floats at 216 and 220
  // zero; its mode becomes 3. The form above zeroes the second position and takes the mode from
  // its last argument, 9.
  producer_.createKind8("e", p, "f", q, 1, 2, 11, 2.0f);
  producer_.createKind11("e", p, "f", q, 6.5f, 42, 11, 2.0f);
  const Case cases[] = {
      {2, {{188, 1}, {192, 2}, {196, 3}, {200, 7.5f}}, -1},
      {3, {{200, 7.5f}, {204, 8.5f}}, -1},
      {4, {{208, 1.25f}, {200, 2.25f}, {204, 3.25f}}, -1},
      {5, {{188, 1}, {200, 4}, {204, 5}, {208, 6}}, -1},
      {6, {{204, 1.5f}, {208, 2.5f}, {212, 3.5f}, {200, 4.5f}}, -1},
      {7, {{200, 1}, {204, 2}, {208, 3}, {212, 4}, {216, 5}}, -1},
      {8, {{200, 0}, {204, 0}, {208, 0}, {216, 1}, {220, 2}, {224, 3}, {228, 4}}, 9},
      {8, {{200, 4}, {216, 0}, {220, 0}, {224, 1}, {228, 2}}, 3},
      {11, {{200, 4}, {212, 6.5f}}, -1},
  };
  // The first create is given id 2 and each later one the next number.
  int16_t lastId = 1;
  for (const Case& c : cases) {
    const GphItem* r = take();
    ASSERT_NE(r, nullptr) << c.kind;
    EXPECT_EQ(r->kind, c.kind);
    EXPECT_EQ(r->op, GPH_CREATE);
    EXPECT_EQ(r->id, lastId + 1);
    lastId = r->id;
    EXPECT_STREQ(r->att1, "e");
    EXPECT_EQ(r->create_value, 11);
    EXPECT_FLOAT_EQ(r->duration, 2.0f);
    for (const Expect& e : c.floats) EXPECT_FLOAT_EQ(floatAt(r, e.offset), e.value) << e.offset;
    if (c.kind == 5 || c.kind == 11) {
      EXPECT_STREQ(r->att2, "f");
    }
    if (c.kind == 11) {
      EXPECT_EQ(intAt(r, 216), 42);
    }
    // Kinds 6, 7 and 11 keep a float at 212, so their rows carry -1 and skip this read.
    if (c.mode >= 0) {
      EXPECT_EQ(intAt(r, 212), c.mode);
    }
  }
  EXPECT_EQ(take(), nullptr);
}

TEST_F(RtGraphicsTest, TextKindsKeepTheirTextsInside) {
  const std::string longText(300, 'T');
  producer_.createKind0("e", GphPos(1, 2, 3), 4, 5, longText.c_str(), 6, 7, 8.0f);
  producer_.createKind12(longText.c_str(), GphPos(9, 10, 11), 1.5f, 2.5f, 3.0f);
  const GphItem* r = take();
  ASSERT_NE(r, nullptr);
  // 300 letters are cut to 63 plus a terminator, 64 bytes from 188 on, so the position starts at
  // 252.
  EXPECT_EQ(std::strlen(textAt(r, 188)), 63u);
  EXPECT_FLOAT_EQ(floatAt(r, 252), 1);
  EXPECT_FLOAT_EQ(floatAt(r, 264), 4);
  EXPECT_FLOAT_EQ(floatAt(r, 268), 5);
  EXPECT_EQ(intAt(r, 276), 6);
  r = take();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->kind, 12);
  EXPECT_EQ(r->attA, 1);
  EXPECT_EQ(r->create_value, 0);
  EXPECT_STREQ(r->att1, "");
  // Here the text takes 256 bytes, which moves the numbers behind it to 444. The two floats sit in
  // the opposite order of the arguments: 2.5 at 456, 1.5 at 460.
  EXPECT_EQ(std::strlen(textAt(r, 188)), 255u);
  EXPECT_FLOAT_EQ(floatAt(r, 444), 0);
  EXPECT_FLOAT_EQ(floatAt(r, 456), 2.5f);
  EXPECT_FLOAT_EQ(floatAt(r, 460), 1.5f);
  EXPECT_FLOAT_EQ(floatAt(r, 464), 9);
  EXPECT_FLOAT_EQ(floatAt(r, 472), 11);
}

TEST_F(RtGraphicsTest, OneShotAttributesFallBackAfterAPush) {
  producer_.attB = 3;
  producer_.attC = 5;
  producer_.attD = 2;
  producer_.attE = 0.257f;
  producer_.attA = 9;
  producer_.createKind2("e", GphPos(), 1, 0, 0);
  producer_.createKind2("e", GphPos(), 1, 0, 0);
  producer_.createKind1("e", GphPos(), 4, 0, 0);
  const GphItem* r = take();
  EXPECT_EQ(r->attA, 9);
  EXPECT_EQ(r->attB, 3);
  EXPECT_EQ(r->attC, 5);
  EXPECT_EQ(r->attD, 2);
  EXPECT_EQ(r->attE, 25);  // x 100, truncated
  r = take();
  // After one push A is back at 1 and C and E at 0, while B and D keep their values.
  EXPECT_EQ(r->attA, 1);
  EXPECT_EQ(r->attB, 3);
  EXPECT_EQ(r->attC, 0);
  EXPECT_EQ(r->attD, 2);
  EXPECT_EQ(r->attE, 0);
  r = take();
  EXPECT_EQ(r->attA, 4);  // kind 1 takes A from its argument
}

TEST_F(RtGraphicsTest, PolylineOfTwentyFivePointsIsOneCreateAndTwoAppends) {
  std::vector<GphPos> points;
  // x is the point's index and y that index plus 100, so a value tells which point was sent.
  for (int i = 0; i < 25; ++i) points.emplace_back(i, 100 + i, 0);
  const int id = producer_.createPolyline(20, 25, points.data(), 3, 1.0f);
  struct Expect { int op, count, first, firstPoint; };
  const Expect expected[] = {{GPH_CREATE, 10, 0, 0}, {GPH_UPDATE, 10, -1, 10},
                             {GPH_UPDATE, 5, -1, 20}};
  for (const Expect& e : expected) {
    const GphItem* r = take();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->id, id);
    EXPECT_EQ(r->kind, 20);
    EXPECT_EQ(r->op, e.op);
    EXPECT_EQ(intAt(r, 188), e.count);
    EXPECT_EQ(intAt(r, 192), e.first);
    EXPECT_FLOAT_EQ(floatAt(r, 196), static_cast<float>(e.firstPoint));
    // Checks y of the record's last point, with 12 bytes per point. The third record holds 5
    // points from 20 on: offset 196 + 48 + 4 = 248, value 124.
    EXPECT_FLOAT_EQ(floatAt(r, 196 + 12 * (e.count - 1) + 4),
                    static_cast<float>(100 + e.firstPoint + e.count - 1));
  }
  EXPECT_EQ(take(), nullptr);

  Array<WCoord> coords;
  for (int i = 0; i < 3; ++i) coords.addElem(new WCoord(i, i, i), MULTIPLE);
  producer_.createPolyline(21, coords, 0, 0);
  const GphItem* r = take();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(intAt(r, 188), 3);
  // x of the third point, two points of 12 bytes further on.
  EXPECT_FLOAT_EQ(floatAt(r, 196 + 24), 2);
  coords.clean(MDELETE);
}

TEST_F(RtGraphicsTest, UpdatesAreExpendableRemovesAreNot) {
  // Fills the ring to its limit, so what follows can only be dropped or stacked.
  for (int i = 0; i < 99; ++i) producer_.createKind2("e", GphPos(), 1, 0, 0);
  GphItem* record = producer_.prepare(GPH_NEXT_ID);
  EXPECT_EQ(record->op, GPH_UPDATE);
  EXPECT_EQ(record->attB, 7);
  std::strcpy(record->att1, "gone");
  EXPECT_EQ(producer_.updatePosition(record, GphPos(1, 1, 1), 2.0f), 0) << "dropped, and says so";
  EXPECT_EQ(producer_.stackSize(), 0);  // dropped: the ring is full
  EXPECT_STREQ(record->att1, "");       // the update clears the names
  EXPECT_EQ(producer_.remove(5, "a", "b"), 1);
  EXPECT_EQ(producer_.stackSize(), 1);  // a remove is kept
  while (producer_.stackSize() < RING_STACK_LIMIT) producer_.remove(5, "a", "b");
  EXPECT_EQ(producer_.remove(5, "a", "b"), 0) << "the stack is full too: dropped";
  EXPECT_EQ(producer_.createOutline("o", GphPos(), 1, 1, 0, 0, 0), -1) << "no id for a dropped outline";
}

TEST_F(RtGraphicsTest, GeometryUpdatesWriteTheirOffsetsAndResendAsUpdates) {
  struct Expect { int offset; float value; };
  struct Case {
    const char* what;
    std::function<int(RtGraphics&, GphItem*)> update;
    std::vector<Expect> floats;
    bool keepsSecondName;
  };
  const GphPos p(1, 2, 3), q(4, 5, 6);
  const Case cases[] = {
      {"two positions", [&](RtGraphics& g, GphItem* r) { return g.updateTwoPositions(r, p, q); },
       {{188, 1}, {192, 2}, {196, 3}, {200, 4}, {204, 5}, {208, 6}}, false},
      {"position f1", [&](RtGraphics& g, GphItem* r) { return g.updatePosition(r, p, 7); },
       {{188, 1}, {196, 3}, {200, 7}, {204, 0}}, false},
      {"position f1 f2", [&](RtGraphics& g, GphItem* r) { return g.updatePosition(r, p, 7, 8); },
       {{188, 1}, {200, 7}, {204, 8}, {208, 0}}, false},
      {"position f1 f2 f3",
       [&](RtGraphics& g, GphItem* r) { return g.updatePosition(r, p, 7, 8, 9); },
       {{188, 1}, {200, 7}, {204, 8}, {208, 9}}, false},
      {"text and position",
       [&](RtGraphics& g, GphItem* r) { return g.updateTextPosition(r, "label", q); },
       {{252, 4}, {256, 5}, {260, 6}}, true},
  };
  for (const Case& c : cases) {
    GphItem record;
    // Zeroed, so an offset expected to be 0 shows that the update left it alone, such as 204 after
    // the form with one float.
    std::memset(&record, 0, sizeof record);
    record.id = 33;
    record.op = GPH_CREATE;
    std::strcpy(record.att1, "entity");
    std::strcpy(record.att2, "other");
    ASSERT_EQ(c.update(producer_, &record), 1) << c.what;
    const GphItem* r = take();
    ASSERT_NE(r, nullptr) << c.what;
    EXPECT_EQ(r->id, 33) << c.what;
    EXPECT_EQ(r->op, GPH_UPDATE) << c.what;
    EXPECT_STREQ(r->att1, "") << c.what;
    EXPECT_STREQ(r->att2, c.keepsSecondName ? "other" : "") << c.what;
    for (const Expect& e : c.floats) {
      EXPECT_FLOAT_EQ(floatAt(r, e.offset), e.value) << c.what << " at " << e.offset;
    }
    if (c.keepsSecondName) {
      EXPECT_STREQ(textAt(r, 188), "label");
    }
  }
  EXPECT_EQ(take(), nullptr);
}

TEST_F(RtGraphicsTest, UnboundRingAndPrintState) {
  RtGraphics unbound;
  EXPECT_EQ(unbound.createKind2("e", GphPos(), 1, 0, 0), -1);
  producer_.createKind2("e", GphPos(), 1, 0, 0);
  producer_.createKind2("e", GphPos(), 1, 0, 0);
  take();
  FILE* f = std::tmpfile();
  consumer_.printState(f);
  consumer_.printState(nullptr);
  // The stream was written to, so C asks for a reposition before reading. Two pushed and one taken
  // leave read 1, write 2 and one record: [1..2[ rest: 1.
  std::rewind(f);
  char line[64] = {0};
  ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
  EXPECT_STREQ(line, "SimGraphics: [1..2[ rest: 1\n");
  std::fclose(f);
}

TEST_F(RtGraphicsTest, EngineStampsTimeAndHandsACopyToTheRecordingLogger) {
  // Static, so the lambda can count without a capture; set to 0 again because the initialiser runs
  // once per process, not once per repeated run.
  static int logged = 0;
  logged = 0;
  RtcSharedMem rtc;
  std::memset(&rtc, 0, sizeof rtc);
  rtc.current_time = 12.5f;
  rtc.logger_mode = RTC_LoggerRecording;
  rtc_shm = &rtc;
  producer_.loggerSink = [](const GphItem*) { ++logged; };
  producer_.createKind2("e", GphPos(), 1, 0, 0);
  EXPECT_EQ(logged, 1);
  EXPECT_FLOAT_EQ(take()->ctime, 12.5f);
  rtc.max_speed = 1;  // free run: nothing queued
  // The caller still gets an id, not -1, although nothing reaches the ring.
  EXPECT_NE(producer_.createKind2("e", GphPos(), 1, 0, 0), -1);
  EXPECT_EQ(take(), nullptr);
  // rtc goes out of scope here, and later pushes would read through the old pointer.
  rtc_shm = nullptr;
}

}  // namespace
