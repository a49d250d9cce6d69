// The ring protocol: full test, overflow stack, flush order, stale counts, corrupt headers.
#include "link/ring_channel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "link/tests/support/link_test_support.h"

namespace {

// A ring of int32 records over process memory; producer and consumer are two channels on the
// same header, as the two processes have.
struct RingPair {
  explicit RingPair(int size, RingKind kind = RING_EVENTS)
      : slots(static_cast<size_t>(size), 0), producer(kind), consumer(kind) {
    header[0] = header[1] = header[2] = 0;
    producer.bind(&header[0], &header[1], &header[2], slots.data(), 4, 4, size, true);
    consumer.bind(&header[0], &header[1], &header[2], slots.data(), 4, 4, size, false);
  }
  int push(int32_t v) { return producer.push(&v, false); }
  bool pop(int32_t* v, bool wait = false) { return consumer.pop(v, wait); }
  int32_t header[3];
  std::vector<int32_t> slots;
  RingChannel producer;
  RingChannel consumer;
};

TEST(RingChannelFull, TableOfIndexes) {
  struct Case { int write, read; bool full; const char* why; };
  const Case cases[] = {
      {0, 0, false, "empty"},
      {98, 0, false, "98 records: one more fits"},
      {99, 0, true, "last slot and read 0: one slot stays empty"},
      {98, 99, true, "write + 1 = read"},
      {50, 51, true, "wrapped ring full"},
      {51, 50, false, "wrapped ring with room"},
      {100, 0, true, "write index beyond the ring"},
      {-1, 0, true, "negative write index"},
  };
  for (const Case& c : cases) {
    RingPair ring(100);
    ring.header[0] = c.write;
    ring.header[1] = c.read;
    EXPECT_EQ(ring.producer.full(), c.full) << c.why;
  }
}

TEST(RingChannelPush, HundredSlotsHoldNinetyNineThenStackInOrder) {
  LogCapture log;
  RingPair ring(100);
  for (int i = 0; i < 99; ++i) ASSERT_EQ(ring.push(i), RING_STORED) << i;
  EXPECT_EQ(ring.producer.writeIndex(), 99);
  EXPECT_EQ(ring.producer.pending(), 99);
  EXPECT_EQ(ring.push(99), RING_STACKED);
  EXPECT_EQ(ring.push(100), RING_STACKED);
  EXPECT_EQ(log.count("Overfilled Stack used for RtEvents (1)\n"), 1);
  EXPECT_EQ(log.count("Overfilled Stack used for RtEvents (2)\n"), 1);

  int32_t v = -1;
  ASSERT_TRUE(ring.pop(&v));
  EXPECT_EQ(v, 0);
  // The next push first moves the stacked records in, so order is kept.
  EXPECT_EQ(ring.push(101), RING_STACKED);
  EXPECT_EQ(log.count("RtEvents Stack Minus (1)\n"), 1);
  for (int expected = 1; expected <= 101; ++expected) {
    if (!ring.pop(&v)) {
      ring.producer.flushStack();
      ASSERT_TRUE(ring.pop(&v)) << expected;
    }
    ASSERT_EQ(v, expected);
  }
  EXPECT_FALSE(ring.pop(&v));
}

TEST(RingChannelPush, StackKeepsAThousandThenDropsSilently) {
  LogCapture log;
  RingPair ring(10);
  for (int i = 0; i < 9 + 1000; ++i) ring.push(i);
  EXPECT_EQ(ring.producer.stackSize(), 1000);
  EXPECT_EQ(ring.push(5000), RING_DROPPED);
  EXPECT_EQ(ring.producer.stackSize(), 1000);
  EXPECT_EQ(log.count("Overfilled Stack used"), 1000);
  EXPECT_EQ(log.count("(1001)"), 0);
}

TEST(RingChannelPush, ExpendableRecordsAreDroppedWhenFull) {
  RingPair ring(4, RING_GRAPHICS);
  for (int i = 0; i < 3; ++i) ring.push(i);
  int32_t v = 9;
  EXPECT_EQ(ring.producer.push(&v, true), RING_DROPPED);
  EXPECT_EQ(ring.producer.stackSize(), 0);
}

TEST(RingChannelPush, GraphicsFlushLogsItsTwoLines) {
  LogCapture log;
  RingPair ring(4, RING_GRAPHICS);
  for (int i = 0; i < 4; ++i) ring.push(i);  // the fourth is stacked
  int32_t v;
  ASSERT_TRUE(ring.pop(&v));
  ring.producer.flushStack();
  EXPECT_EQ(log.count("RtGraphics Stack reduced (0), pop to 3\n"), 1);
  EXPECT_EQ(log.count("RtGraphics pile size (3) [1..0[\n"), 1);
}

// A stale count is never slept on: the pop that slept on one took eleven sleeps of 50 ms
// (550 ms). Its re-reads yield the processor, which on a loaded machine (or under the
// sanitizers) can take a few milliseconds each, so the bound sits well between the two.
constexpr auto kNoSleep = std::chrono::milliseconds(400);

TEST(RingChannelPop, EmptyCountReturnsAtOnceStaleCountIsReadAgainNotSleptOn) {
  RingPair ring(100);
  int32_t v;
  auto t0 = std::chrono::steady_clock::now();
  EXPECT_FALSE(ring.pop(&v, true));
  EXPECT_LT(std::chrono::steady_clock::now() - t0, kNoSleep);

  ring.header[2] = 1;  // pending 1 but read == write, and nobody pushes
  t0 = std::chrono::steady_clock::now();
  EXPECT_FALSE(ring.pop(&v, true));
  EXPECT_LT(std::chrono::steady_clock::now() - t0, kNoSleep);
  EXPECT_EQ(ring.header[2], 0);  // recounted

  ring.header[2] = 1;  // the engine's pop neither waits nor recounts
  t0 = std::chrono::steady_clock::now();
  EXPECT_FALSE(ring.pop(&v, false));
  EXPECT_LT(std::chrono::steady_clock::now() - t0, kNoSleep);
  EXPECT_EQ(ring.header[2], 1);
}

TEST(RingChannelPop, AStaleCountIsSetRightFromTheIndexesWithoutSleeping) {
  // The producer's count, computed from the read index a pop was about to move, published
  // after that pop's decrement, counts records the GUI has already taken; a count above
  // that is a writer's between its write index and its count. Neither is slept on.
  struct Case { int pushed, taken, staleCount; const char* why; };
  const Case cases[] = {
      {1, 1, 1, "the one record just taken"},
      {3, 3, 2, "the last two taken"},
      {3, 3, 3, "all three taken"},
      {1, 1, 2, "one more than was taken: a writer ahead of its index"},
      {0, 0, 5, "nothing ever taken"},
      {0, 0, -3, "a negative count"},
  };
  for (const Case& c : cases) {
    RingPair ring(10);
    int32_t v;
    for (int i = 0; i < c.pushed; ++i) ring.push(i);
    for (int i = 0; i < c.taken; ++i) ASSERT_TRUE(ring.pop(&v, true)) << c.why;
    ring.header[2] = c.staleCount;
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_FALSE(ring.pop(&v, true)) << c.why;
    EXPECT_LT(std::chrono::steady_clock::now() - t0, kNoSleep) << c.why;
    EXPECT_EQ(ring.header[2], 0) << c.why;
    // The ring goes on as before.
    ring.push(7);
    ASSERT_TRUE(ring.pop(&v, true)) << c.why;
    EXPECT_EQ(v, 7) << c.why;
  }
}

TEST(RingChannelBind, AttachKeepsQueuedRecordsButRepairsIndexesOutOfRange) {
  LogCapture log;
  RingPair ring(8);
  ring.push(41);
  ring.push(42);
  RingChannel restarted(RING_EVENTS);  // a GUI that attaches again
  restarted.bind(&ring.header[0], &ring.header[1], &ring.header[2], ring.slots.data(), 4, 4, 8,
                 false);
  int32_t v;
  ASSERT_TRUE(restarted.pop(&v, false));
  EXPECT_EQ(v, 41);

  ring.header[0] = 77;  // a write index no ring of 8 has
  restarted.bind(&ring.header[0], &ring.header[1], &ring.header[2], ring.slots.data(), 4, 4, 8,
                 false);
  EXPECT_EQ(ring.header[0], 0);
  EXPECT_EQ(ring.header[1], 0);
  EXPECT_EQ(log.count("ring header out of range (write 77, read 1, size 8): indexes reset"), 1);
}

TEST(RingChannelPop, CorruptIndexesAreNeverUsed) {
  LogCapture log;
  struct Case {
    int32_t write, read, pending;
    int pushed;  // what a push does on that header
  };
  const Case cases[] = {
      {5, 1000000, 3, RING_STORED},      // the write index is sound: slot 5 takes the record
      {-7, 0, 2, RING_STACKED},          // no slot has that index: the record waits
      {1 << 30, 2, 1, RING_STACKED},
      {3, -1, 4, RING_STORED},
  };
  for (const Case& c : cases) {
    RingPair ring(8);
    ring.header[0] = c.write;
    ring.header[1] = c.read;
    ring.header[2] = c.pending;
    int32_t v;
    EXPECT_FALSE(ring.pop(&v, true)) << c.write << " " << c.read;

    // The producer never writes outside its slots either: its ring of 8 sits in the middle of
    // a buffer of 24 whose other slots must stay 0.
    std::vector<int32_t> buffer(24, 0);
    int32_t header[3] = {c.write, c.read, c.pending};
    RingChannel producer(RING_EVENTS);
    producer.bind(&header[0], &header[1], &header[2], buffer.data() + 8, 4, 4, 8, true);
    header[0] = c.write;  // as the bind may have reset them
    header[1] = c.read;
    EXPECT_EQ(producer.push(&c.pending, false), c.pushed) << c.write << " " << c.read;
    for (int i = 0; i < 24; ++i) {
      const bool written = c.pushed == RING_STORED && i == 8 + c.write;
      EXPECT_EQ(buffer[static_cast<size_t>(i)], written ? c.pending : 0)
          << "slot " << i - 8 << " of the ring, header " << c.write << " " << c.read;
    }
  }
  EXPECT_GE(log.count("nothing read"), 4);
}

}  // namespace

TEST(RingChannelDiscard, TheConsumerTakesOffWhatIsQueuedAndTheNextRecordReadsFirst) {
  LogCapture log;
  struct Case {
    int32_t write, read;
    int taken;        // what the discard takes off
    int32_t readAfter;
    const char* why;
  };
  const Case cases[] = {
      {0, 0, 0, 0, "empty"},
      {5, 2, 3, 5, "three queued"},
      {1, 6, 3, 1, "wrapped: slots 6, 7 and 0"},
      {7, 0, 7, 7, "full"},
      {9, 2, 0, 2, "write index beyond the ring: nothing moved"},
      {3, -4, 0, -4, "negative read index: nothing moved"},
  };
  for (const Case& c : cases) {
    RingPair ring(8);
    ring.header[0] = c.write;
    ring.header[1] = c.read;
    ring.header[2] = 5;
    EXPECT_EQ(ring.consumer.discardQueued(), c.taken) << c.why;
    EXPECT_EQ(ring.header[1], c.readAfter) << c.why;
    EXPECT_EQ(ring.header[0], c.write) << c.why;   // the producer's index is not the consumer's
    if (c.taken > 0 || (c.write == 0 && c.read == 0)) {
      EXPECT_EQ(ring.consumer.pending(), 0) << c.why;
      // The producer's next record is the first the consumer reads.
      ASSERT_EQ(ring.push(42), RING_STORED) << c.why;
      int32_t v = 0;
      ASSERT_TRUE(ring.pop(&v)) << c.why;
      EXPECT_EQ(v, 42) << c.why;
      EXPECT_FALSE(ring.pop(&v)) << c.why;
    }
  }
  RingChannel unbound(RING_EVENTS);
  EXPECT_EQ(unbound.discardQueued(), 0);
}
