// Runtime entity pool: free-slot search, binding, size kept by the creator, corrupt counters.
#include "link/entity_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "link/tests/support/link_test_support.h"

namespace {

// Checks the runtime entity pool against a zeroed update block, in two ways. Some tests bind the
// pool to a plain vector, which lets them look at the slots directly; others attach it to a shared
// block under test keys, where a second pool object meets what the first one left. The fixture
// releases the link and removes the keys after each test, so no block carries over to the next.
constexpr int kKeys = 20;

class EntityPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    releaseLink();
    setLinkKeys(kKeys);
    upd_.reset(new UpdSharedMem());
    std::memset(upd_.get(), 0, sizeof(UpdSharedMem));
  }
  void TearDown() override {
    releaseLink();
    removeLinkKeys(kKeys);
  }
  std::unique_ptr<UpdSharedMem> upd_;
};

TEST_F(EntityPoolTest, FindFreeSearchesFromTheStartAndWraps) {
  std::vector<EntityExport> block(8);
  EntityPool pool;
  ASSERT_EQ(pool.bind(upd_.get(), block.data(), 8 * sizeof(EntityExport), 8, true), 1);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(block[static_cast<size_t>(i)].free, 1);
  struct Case { std::vector<int> busy; int start; int slot; int nextStart; };
  const Case cases[] = {
      {{0, 1, 2, 3, 4}, 3, 5, 6},   // the documented case
      {{}, 0, 0, 1},
      {{6, 7}, 6, 0, 1},            // wraps to the beginning
      {{}, 8, 0, 1},                // start at the end
      {{}, 55, 0, 1},               // a start no pool has: from 0
      {{}, -3, 0, 1},
  };
  for (const Case& c : cases) {
    pool.resetAll();
    for (int b : c.busy) pool.bindSlot(b, 100 + b);
    upd_->pool_start = c.start;
    // In the first case slots 3 and 4 are busy, so the search from 3 stops at 5 and the next one
    // starts at 6. With 6 and 7 busy it passes the end and finds 0.
    EXPECT_EQ(pool.findFree(), c.slot) << c.start;
    EXPECT_EQ(upd_->pool_start, c.nextStart);
  }
}

TEST_F(EntityPoolTest, BindAndFreeStampTheRecord) {
  std::vector<EntityExport> block(4);
  EntityPool pool;
  ASSERT_EQ(pool.bind(upd_.get(), block.data(), 4 * sizeof(EntityExport), 4, true), 1);
  EntityExport* r = pool.bindSlot(2, 4711);
  ASSERT_EQ(r, &block[2]);
  EXPECT_EQ(r->id, 4711);
  EXPECT_EQ(r->slot, 2);
  EXPECT_EQ(r->free, 0);
  EXPECT_EQ(pool.freeSlot(2), 1);
  EXPECT_EQ(block[2].free, 1);
  // Four slots are numbered 0 to 3, so 4 is the first number past the end.
  EXPECT_EQ(pool.bindSlot(4, 1), nullptr);
  EXPECT_EQ(pool.bindSlot(-1, 1), nullptr);
  EXPECT_EQ(pool.freeSlot(99), 0);
}

TEST_F(EntityPoolTest, FullPoolAnswersMinusOneAndLogsOncePerProcess) {
  ChildProcess fresh;  // the once-only line is per process: count it in a new one
  ASSERT_TRUE(fresh.start([this](ChildProcess&) {
    LogCapture log;
    std::vector<EntityExport> block(3);
    EntityPool pool;
    if (!pool.bind(upd_.get(), block.data(), 3 * sizeof(EntityExport), 3, true)) return 1;
    for (int i = 0; i < 3; ++i) pool.bindSlot(i, i);
    // Two failed searches, yet the log may hold one line only. The return codes 1 to 3 tell which
    // step failed in the child.
    if (pool.findFree() != -1 || pool.findFree() != -1) return 2;
    return log.count("Increase Runtime Entity Pool!!\n") == 1 ? 0 : 3;
  }));
  EXPECT_EQ(fresh.join(), 0);
}

TEST_F(EntityPoolTest, AnExistingSmallerPoolIsKept) {
  LogCapture log;
  EntityPool creator;
  ASSERT_EQ(creator.attach(upd_.get(), 5), 1);
  EXPECT_EQ(upd_->pool_size, 5);
  EXPECT_EQ(log.count("using CRV_ENT_SHMKEY 0x"), 1);
  EntityPool later;
  // Asking for 100 slots still succeeds, but the pool stays at the creator's 5 and the refusal is
  // logged.
  ASSERT_EQ(later.attach(upd_.get(), 100), 1);
  EXPECT_EQ(later.size(), 5);
  EXPECT_EQ(log.count("Cannot increase Entity Pool!\nRestart Corvane with the current database!\n"),
            1);
}

TEST_F(EntityPoolTest, SizeFromTheSettingsIsBoundedByWhatARecordsSlotNumberHolds) {
  struct Case {
    int slots;
    int attached;
    const char* logged;
  };
  const Case cases[] = {
      {ENTITY_POOL_MOST_SLOTS, 1, nullptr},
      {ENTITY_POOL_MOST_SLOTS + 1, 0, "a record's slot number goes to 32767"},
      {0x7fffffff, 0, "a block holds at most"},
      {0, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slots);
    releaseLink();
    // An existing pool keeps its size, so each case needs its block gone before it can create one
    // of its own size.
    removeLinkKeys(kKeys);
    setLinkKeys(kKeys);
    LogCapture log;
    EntityPool pool;
    ASSERT_EQ(pool.attach(upd_.get(), c.slots), c.attached);
    if (c.logged) {
      EXPECT_EQ(log.count(c.logged), 1);
    }
    if (!c.attached) continue;
    EXPECT_EQ(pool.size(), c.slots);
    // The last slot is named by its record.
    EntityExport* last = pool.bindSlot(c.slots - 1, 7);
    ASSERT_NE(last, nullptr);
    // The highest slot is where a number too large for the field would show, so it is read back
    // and used to find the record again.
    EXPECT_EQ(last->slot, c.slots - 1);
    EXPECT_EQ(pool.record(last->slot), last);
  }
}

TEST_F(EntityPoolTest, SizeFromAHostileUpdateBlockIsBoundedByThePoolBlock) {
  LogCapture log;
  std::vector<EntityExport> block(6);
  const int32_t sizes[] = {1000000, 0, -5};
  for (int32_t stored : sizes) {
    upd_->pool_size = stored;
    EntityPool pool;
    // Bound as a later process, not the creator, so the size is read from the update block: too
    // large, zero, then negative. Each is replaced by the 6 slots the block really has.
    ASSERT_EQ(pool.bind(upd_.get(), block.data(), 6 * sizeof(EntityExport), 6, false), 1);
    EXPECT_EQ(pool.size(), 6) << stored;
    EXPECT_EQ(upd_->pool_size, 6);
    // A start far outside the pool must still lead to a slot inside the block.
    upd_->pool_start = 2000000000;
    EXPECT_GE(pool.findFree(), 0);
  }
  // One line for each of the three stored sizes.
  EXPECT_EQ(log.count("Runtime entity pool: the update block gives"), 3);
}

TEST_F(EntityPoolTest, KeepSlotsLeavesALiveRunsBindingsAlone) {
  EntityPool engine;
  ASSERT_EQ(engine.attach(upd_.get(), 4), 1);
  engine.bindSlot(1, 77);
  EntityPool gui;
  // The third argument keeps the slots: slot 1 stays bound to id 77. The later attach with false
  // stands for a new run and marks the same slot free.
  ASSERT_EQ(gui.attach(upd_.get(), 4, true), 1);
  EXPECT_EQ(gui.record(1)->free, 0);
  EXPECT_EQ(gui.record(1)->id, 77);
  EntityPool restarted;
  ASSERT_EQ(restarted.attach(upd_.get(), 4, false), 1);
  EXPECT_EQ(restarted.record(1)->free, 1);
}

}  // namespace
