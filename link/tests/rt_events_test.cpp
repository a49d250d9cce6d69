// Event rings: capacity kept by the creator, texts, payload, corrupt headers, two processes.
#include "link/rt_events.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "link/tests/support/link_test_support.h"

namespace {

// Checks RtEvents first alone, then between two processes. Most tests keep the ring's header in a
// zeroed update block in process memory, where a zero capacity lets the first attach() set the
// size, and pop what they pushed on the same object; two tests hand bind() a vector and a damaged
// header or slot instead. The last test starts the engine in a child, which attaches first and
// then feeds events through its stack while the GUI side pops them.
constexpr int kKeys = 10;  // test key slots 10..13 (and IFC + 50)

class RtEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    releaseLink();
    setLinkKeys(kKeys);
    std::memset(&upd_, 0, sizeof upd_);
  }
  void TearDown() override {
    releaseLink();
    removeLinkKeys(kKeys);
  }
  UpdSharedMem upd_;  // the headers live in the update block; process memory is enough here
};

TEST_F(RtEventsTest, CapacityIsTheCreatorsAndNeverGrows) {
  LogCapture log;
  RtEvents first;
  ASSERT_EQ(first.attach(&upd_, "gui", 10), 1);
  EXPECT_EQ(upd_.gui_events.capacity, 10);
  EXPECT_EQ(log.count("using CRV_IFC_SHMKEY 0x"), 1);

  RtEvents later;  // another process asking for more
  // Asking for 50 is no failure: the attach returns 1, logs the two lines and works with the 10
  // that the header holds.
  ASSERT_EQ(later.attach(&upd_, "gui", 50), 1);
  EXPECT_EQ(later.capacity(), 10);
  EXPECT_EQ(log.count("Cannot increase Event Pool!\nRestart Corvane with the current database!\n"),
            1);

  const SharedMemEntry* named = nullptr;
  for (int i = 0; i < SharedMemList::nbElem(); ++i) {
    const SharedMemEntry* e = SharedMemList::get(i);
    // The key is summed unsigned, so a large one wraps instead of overflowing, then cast back to
    // the key's type.
    if (e->key == static_cast<int32_t>(static_cast<uint32_t>(testKey(kKeys + 2)) + 50)) named = e;
  }
  ASSERT_NE(named, nullptr);  // the "gui" ring lives at CRV_IFC_SHMKEY + 50
  EXPECT_STREQ(named->name, "gui");
}

TEST_F(RtEventsTest, PushCutsTextsAndCopiesThePayload) {
  RtEvents ring;
  ASSERT_EQ(ring.attach(&upd_, "sim", 50), 1);
  EvtData payload;
  std::memset(&payload, 0, sizeof payload);
  payload.new_ent.slot = 7;
  std::strcpy(payload.new_ent.catg, "drone");
  payload.new_ent.x = 1.5f;
  int pending = -1;
  const std::string longName(40, 'n');
  EXPECT_EQ(ring.push(longName.c_str(), nullptr, &payload, 1001, 3, &pending), 1);
  EXPECT_EQ(pending, 1);
  EXPECT_EQ(ring.push("_GuiReady", "second", nullptr, 2, 0), 1);

  const EvtRecord* e = ring.pop();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(std::string(e->name), std::string(31, 'n'));
  EXPECT_STREQ(e->name2, "");
  EXPECT_EQ(e->code, 1001);
  EXPECT_EQ(e->value, 3);
  EXPECT_EQ(e->evt_dt.new_ent.slot, 7);
  EXPECT_STREQ(e->evt_dt.new_ent.catg, "drone");
  EXPECT_FLOAT_EQ(e->evt_dt.new_ent.x, 1.5f);
  e = ring.pop();
  ASSERT_NE(e, nullptr);
  EXPECT_STREQ(e->name, "_GuiReady");
  EXPECT_STREQ(e->name2, "second");
  // A push without payload sends zero bytes, not what an earlier event left.
  for (unsigned char b : e->evt_dt.raw) ASSERT_EQ(b, 0);
  EXPECT_EQ(ring.pop(), nullptr);
}

TEST_F(RtEventsTest, UnboundRingTakesAndGivesNothing) {
  RtEvents ring;
  int pending = 5;
  EXPECT_EQ(ring.push("x", nullptr, nullptr, 1, 0, &pending), 0);
  EXPECT_EQ(pending, 0);
  EXPECT_EQ(ring.pop(), nullptr);
}

TEST_F(RtEventsTest, TextsFromAHostilePeerAreTerminatedInTheCopy) {
  std::vector<EvtRecord> block(4);
  EvtRingHeader header = {0, 0, 0, 0};
  RtEvents ring;
  ASSERT_EQ(ring.bind(&header, block.data(), 4 * sizeof(EvtRecord), 4, true), 1);
  ASSERT_EQ(ring.push("_NewEnt", "x", nullptr, 1, 0), 1);
  // The peer overwrites the slot with unterminated texts.
  std::memset(block[0].name, 'A', sizeof block[0].name);
  // Eight bytes are the seven letters of _NewEnt and a terminator, so the record still carries
  // that name while its other texts run on without an end. The lengths of 79 and 31 below show
  // where the copy cuts them off.
  std::memcpy(block[0].name, "_NewEnt", 8);
  std::memset(block[0].name2, 'B', sizeof block[0].name2);
  std::memset(block[0].evt_dt.raw, 'C', sizeof block[0].evt_dt.raw);
  const EvtRecord* e = ring.pop();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(std::strlen(e->name2), 79u);
  EXPECT_EQ(std::strlen(e->evt_dt.new_ent.name), 79u);
  EXPECT_EQ(std::strlen(e->evt_dt.new_ent.catg), 31u);
  EXPECT_EQ(std::strlen(e->evt_dt.new_ent.base), 31u);
}

TEST_F(RtEventsTest, CorruptHeaderCapacityIsBoundedByTheBlock) {
  LogCapture log;
  std::vector<EvtRecord> block(10);
  struct Case { int32_t stored; int32_t write; };
  // 100000 exceeds the block, 0 and -4 are no sizes, and 1 could hold nothing because a ring keeps
  // one slot empty. Each falls back to the block's 10 events with the write index at 0.
  const Case cases[] = {{100000, 3}, {0, 0}, {-4, 2}, {1, 0}};
  for (const Case& c : cases) {
    EvtRingHeader header = {c.stored, c.write, 0, 0};
    RtEvents ring;
    ASSERT_EQ(ring.bind(&header, block.data(), 10 * sizeof(EvtRecord), 10, false), 1);
    EXPECT_EQ(ring.capacity(), 10) << c.stored;
    EXPECT_EQ(header.capacity, 10);
    EXPECT_EQ(header.write, 0);
    for (int i = 0; i < 30; ++i) ring.push("fill", nullptr, nullptr, 0, i);  // stays inside
  }
  EXPECT_EQ(log.count("does not fit its block of 10 events: ring reset"), 4);
}

TEST_F(RtEventsTest, EngineQueuesNothingInFreeRunOrAutostart) {
  RtcSharedMem rtc;
  std::memset(&rtc, 0, sizeof rtc);
  // The push looks at the run state through this pointer; it is cleared at the end because rtc
  // lives on this test's stack.
  rtc_shm = &rtc;
  RtEvents ring;
  ring.setSide(LINK_ENGINE);
  ASSERT_EQ(ring.attach(&upd_, "sim", 50), 1);
  rtc.max_speed = 1;
  // Returns 1 as if stored, so the caller cannot tell; only pending() shows that nothing was
  // queued.
  EXPECT_EQ(ring.push("a", nullptr, nullptr, 1, 0), 1);
  EXPECT_EQ(ring.pending(), 0);
  rtc.max_speed = 0;
  engineAutostart = 1;
  EXPECT_EQ(ring.push("b", nullptr, nullptr, 1, 0), 1);
  EXPECT_EQ(ring.pending(), 0);
  engineAutostart = 0;
  EXPECT_EQ(ring.push("c", nullptr, nullptr, 1, 0), 1);
  EXPECT_EQ(ring.pending(), 1);
  rtc_shm = nullptr;
}

TEST_F(RtEventsTest, ResetEmptiesRingAndStack) {
  RtEvents ring;
  ASSERT_EQ(ring.attach(&upd_, "gui", 10), 1);
  // Nine events fit into 10 slots, so six of the 15 wait on the stack.
  for (int i = 0; i < 15; ++i) ring.push("e", nullptr, nullptr, 0, i);
  EXPECT_EQ(ring.stackSize(), 6);
  ring.reset();
  EXPECT_EQ(ring.stackSize(), 0);
  EXPECT_EQ(ring.pending(), 0);
  EXPECT_EQ(ring.pop(), nullptr);
}

// One process pushes 300 events into a ring of 50 while the other sleeps; the other then
// takes all 300 in push order (49 from the ring, the rest through the producer's stack).
TEST_F(RtEventsTest, ThreeHundredEventsThroughARingOfFiftyBetweenTwoProcesses) {
  ChildProcess engine;
  ASSERT_TRUE(engine.start([](ChildProcess& self) {
    LogCapture log;
    if (!engineAttachBlocks()) return 1;
    EngineLinkSetup setup;
    setup.simEventPool = 50;
    if (!engineAttachRings(setup)) return 2;
    self.signal();          // blocks are there
    if (!self.wait()) return 3;  // the GUI has attached
    for (int i = 0; i < 300; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "evt%03d", i);
      EvtData payload;
      std::memset(&payload, 0, sizeof payload);
      std::snprintf(payload.message.value, sizeof payload.message.value, "payload %d", i);
      if (simEvents.push(name, "engine", &payload, EVT_INFO_CODE, i) != 1) return 4;
    }
    // The ring of 50 holds 49, and each of the other 251 logs one line.
    if (log.count("Overfilled Stack used for RtEvents (") != 251) return 5;
    self.signal();  // all pushed
    // Keep feeding the ring from the stack until the GUI has everything.
    for (int round = 0; round < 20000 && simEvents.stackSize() > 0; ++round) {
      simEvents.flushStack();
      usleep(1000);
    }
    if (simEvents.stackSize() != 0) return 6;
    if (!self.wait()) return 7;
    releaseLink();
    return 0;
  }));
  ASSERT_TRUE(engine.wait());
  GuiLinkSetup setup;
  ASSERT_EQ(attachLink(setup), 1);
  EXPECT_EQ(simEvents.capacity(), 50);
  engine.signal();
  ASSERT_TRUE(engine.wait());  // the engine has pushed all 300 while we slept
  EXPECT_EQ(simEvents.pending(), 49);

  std::vector<int> values;
  // Bounds the loop if the engine dies or stalls, since an empty ring looks the same as a slow
  // producer.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (values.size() < 300 && std::chrono::steady_clock::now() < deadline) {
    const EvtRecord* e = simEvents.pop();
    if (!e) {  // the engine is moving its stack into the ring: give it the processor
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      continue;
    }
    char expected[32];
    // The next name follows from how many were taken, so a lost, doubled or reordered event fails
    // at once.
    std::snprintf(expected, sizeof expected, "evt%03d", static_cast<int>(values.size()));
    ASSERT_STREQ(e->name, expected);
    ASSERT_STREQ(e->name2, "engine");
    values.push_back(e->value);
  }
  engine.signal();
  EXPECT_EQ(engine.join(), 0);
  // Comes before the loop, which would read past the end if the deadline cut the list short.
  ASSERT_EQ(values.size(), 300u);
  for (int i = 0; i < 300; ++i) ASSERT_EQ(values[static_cast<size_t>(i)], i);
}

}  // namespace
