// Named time marks against the engine clock.
#include "engine/kernel/chrono.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/kernel/engine_clock.h"
#include "engine/kernel/snapshot_stream.h"

class ChronoTest : public ::testing::Test {
 protected:
  void SetUp() override { engineClockReset(); }
  void TearDown() override { engineClockReset(); }
  void at(double t) { engineClock.currentTime = t; }
};

TEST_F(ChronoTest, AbsentMarksAnswerMinusOneOrZero) {
  Chrono c;
  at(5);
  EXPECT_FLOAT_EQ(c.time("start"), -1.0f);
  EXPECT_FLOAT_EQ(c.since("start"), 0.0f);
  EXPECT_FALSE(c.isOlder("start", 0));
  EXPECT_FALSE(c.isYounger("start", 100));
}

TEST_F(ChronoTest, MarkRestampsWithoutOffsetSetAppliesIt) {
  Chrono c;
  at(10);
  c.mark("Start", 3);  // new: now + offset
  at(20);
  EXPECT_FLOAT_EQ(c.time("start"), 7.0f);  // names compared without case
  c.mark("start", 3);  // existing: restamped to now, offset ignored
  EXPECT_FLOAT_EQ(c.time("START"), 0.0f);
  c.set("start", -2);
  EXPECT_FLOAT_EQ(c.time("start"), 2.0f);
  EXPECT_EQ(c.nbElem(), 1);
  c.mark("pause");
  EXPECT_STREQ(c.get(0)->name, "pause");  // new marks go in front
  EXPECT_TRUE(c.remove("start"));
  EXPECT_FALSE(c.remove("start"));
  EXPECT_EQ(c.nbElem(), 1);
}

TEST_F(ChronoTest, ElapsedFiresEveryPeriodAfterCreatingTheMark) {
  Chrono c;
  int fired = 0;
  for (int cycle = 0; cycle <= 30 * 10; cycle++) {  // 10 s at 30 Hz
    at(cycle / 30.0);
    fired += c.elapsed("tick", 2.0f);
  }
  EXPECT_EQ(fired, 5);
}

TEST_F(ChronoTest, OlderAndYounger) {
  Chrono c;
  at(1);
  c.mark("activate");
  at(4);
  EXPECT_TRUE(c.isOlder("activate", 2.5f));
  EXPECT_FALSE(c.isOlder("activate", 3.0f));
  EXPECT_TRUE(c.isYounger("activate", 3.5f));
  EXPECT_FALSE(c.isYounger("activate", 3.0f));
}

TEST_F(ChronoTest, LongNamesAreCutAndStillFound) {
  Chrono c;
  const std::string name(200, 'm');
  c.mark(name.c_str());
  ASSERT_EQ(c.nbElem(), 1);
  EXPECT_EQ(std::string(c.get(0)->name).size(), 79u);
  EXPECT_NE(c.find(name.c_str()), nullptr);
}

TEST_F(ChronoTest, SnapshotRestoreReplacesTheMarks) {
  FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  SnapshotStream stream(file);
  Chrono a;
  at(3);
  a.mark("start");
  a.mark("reset", 1);
  ASSERT_EQ(a.snapshot(&stream), 1);
  EXPECT_EQ(std::ftell(file), 4 + 2 * 84);
  std::rewind(file);
  Chrono b;
  b.mark("stale");
  ASSERT_EQ(b.restore(&stream), 1);
  ASSERT_EQ(b.nbElem(), 2);
  EXPECT_EQ(b.find("stale"), nullptr);
  EXPECT_FLOAT_EQ(b.find("reset")->time, 4.0f);
  // A count that no snapshot of ours holds is refused.
  std::rewind(file);
  stream.setFile(file);
  stream.putInt32(-3);
  std::rewind(file);
  EXPECT_EQ(b.restore(&stream), 0);
  EXPECT_EQ(b.nbElem(), 0);
  std::fclose(file);
}

TEST_F(ChronoTest, MarksMadeAgainAfterRemoveOrCleanHoldOnlyTheirNewNameAndTime) {
  // A mark that is dropped is used again for the next new one: nothing of its old name or
  // time may show, in the lookups or in the 84 bytes a snapshot writes.
  Chrono c;
  at(1);
  c.mark("deactivate");
  c.mark(std::string(120, 'x').c_str());
  EXPECT_TRUE(c.remove("deactivate"));
  c.clean(MDELETE);
  EXPECT_EQ(c.nbElem(), 0);
  EXPECT_EQ(c.find("deactivate"), nullptr);
  struct Case { const char* name; double now; float offset; };
  const Case cases[] = {{"start", 2, 0}, {"A", 3, 1.5f}, {"activate", 4, 0}};
  for (const Case& k : cases) {
    at(k.now);
    c.mark(k.name, k.offset);
  }
  ASSERT_EQ(c.nbElem(), 3);
  for (const Case& k : cases) {
    const ChronoMark* m = c.find(k.name);
    ASSERT_NE(m, nullptr) << k.name;
    EXPECT_FLOAT_EQ(m->time, static_cast<float>(k.now + k.offset)) << k.name;
    char expected[80] = {0};
    std::snprintf(expected, sizeof expected, "%s", k.name);
    EXPECT_EQ(std::memcmp(m->name, expected, sizeof expected), 0) << k.name;
  }
  EXPECT_EQ(c.find("startivate"), nullptr);
  EXPECT_EQ(c.find("x"), nullptr);
  // Removing and marking over and over keeps one mark of the name.
  for (int i = 0; i < 50; i++) {
    c.remove("start");
    c.mark("start");
  }
  EXPECT_EQ(c.nbElem(), 3);
}
