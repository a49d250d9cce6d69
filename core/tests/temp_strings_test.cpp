/*
 * Exercises the ring of temporary strings behind strGetNew: reuse order, locks, growth and reset,
 * then the split table and the registered cleanups. The ring is state shared by the tests, so the
 * fixture resets it before and after each one, and a test's first strGetNew takes slot 0. Several
 * tests then make STR_RING_SLOTS - 1 further calls, so that the next call comes back to that first
 * slot.
 */
#include "core/temp_strings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

class TempStringsTest : public ::testing::Test {
 protected:
  void SetUp() override { strGetReset(); }
  void TearDown() override {
    strUnlockAll();
    strGetReset();
  }
};

TEST_F(TempStringsTest, ZeroLengthGivesEmptyString) {
  char* s = strGetNew(0);
  ASSERT_NE(s, nullptr);
  EXPECT_STREQ(s, "");
  char* t = strGetNew(-3);  // a negative length counts as 0
  ASSERT_NE(t, nullptr);
  EXPECT_STREQ(t, "");
}

TEST_F(TempStringsTest, RingOf1024DistinctBuffersThenWraps) {
  std::set<char*> seen;
  char* first = nullptr;
  for (int i = 0; i < STR_RING_SLOTS; i++) {
    char* s = strGetNew(8);
    // A request for 8 characters has room for the terminator too, hence the size of 9.
    std::snprintf(s, 9, "%d", i);
    if (i == 0) first = s;
    seen.insert(s);
  }
  EXPECT_EQ(seen.size(), (size_t)STR_RING_SLOTS);
  EXPECT_STREQ(first, "0");  // still intact after 1023 more
  char* again = strGetNew(8);
  EXPECT_EQ(again, first);  // reused in place
  // The slot held "0" until now, so this shows that a reused buffer is handed out emptied.
  EXPECT_STREQ(again, "");
}

TEST_F(TempStringsTest, LockedSlotIsSkippedUntilUnlocked) {
  char* kept = strGetNew(10);
  std::strcpy(kept, "keep me");
  strLock(kept);
  strLock(kept);  // two locks, one unlock undoes both
  for (int i = 0; i < 3 * STR_RING_SLOTS; i++) {
    char* s = strGetNew(10);
    // ASSERT leaves the test before the strcpy below could overwrite kept.
    ASSERT_NE(s, kept);
    std::strcpy(s, "x");
  }
  EXPECT_STREQ(kept, "keep me");
  strUnlock(kept);
  bool handedOutAgain = false;
  // One lap reaches the slot wherever the index stands after the loop above.
  for (int i = 0; i < STR_RING_SLOTS && !handedOutAgain; i++) handedOutAgain = strGetNew(10) == kept;
  EXPECT_TRUE(handedOutAgain);
}

TEST_F(TempStringsTest, UnlockAllFreesEverySlot) {
  char* a = strGetNew(4);
  strLock(a);
  strUnlockAll();
  bool reused = false;
  for (int i = 0; i < STR_RING_SLOTS && !reused; i++) reused = strGetNew(4) == a;
  EXPECT_TRUE(reused);
}

TEST_F(TempStringsTest, LockOfForeignOrInnerPointerDoesNothing) {
  char foreign[8] = "abc";
  char* first = strGetNew(8);
  std::strcpy(first, "abcdef");
  strLock(foreign);
  strLock(first + 2);  // the middle of a temporary does not match
  strLock(nullptr);
  // first took slot 0 and these 1023 calls take the others, so the next call returns first only if
  // none of the three locks held its slot.
  for (int i = 0; i < STR_RING_SLOTS - 1; i++) strGetNew(8);
  EXPECT_EQ(strGetNew(8), first);
}

TEST_F(TempStringsTest, LargerRequestReplacesBuffer) {
  char* small = strGetNew(4);
  for (int i = 0; i < STR_RING_SLOTS - 1; i++) strGetNew(4);
  char* big = strGetNew(5000);  // same slot, buffer too small: a new one
  std::memset(big, 'a', 5000);
  big[5000] = '\0';
  EXPECT_EQ(std::strlen(big), 5000u);
  (void)small;
  // Requests above 32767 characters are served in full.
  for (int i = 0; i < STR_RING_SLOTS - 1; i++) strGetNew(4);
  char* huge = strGetNew(40000);
  std::memset(huge, 'b', 40000);
  huge[40000] = '\0';
  for (int i = 0; i < STR_RING_SLOTS - 1; i++) strGetNew(4);
  // Lands on the slot that last served huge: a smaller request following a larger one.
  char* next = strGetNew(30000);
  std::memset(next, 'c', 30000);
  next[30000] = '\0';
  EXPECT_EQ(std::strlen(next), 30000u);
}

TEST_F(TempStringsTest, AllLockedPrintsOnceAndStillServes) {
  std::set<char*> locked;
  for (int i = 0; i < STR_RING_SLOTS; i++) {
    char* s = strGetNew(6);
    std::strcpy(s, "lock");
    strLock(s);
    locked.insert(s);
  }
  testing::internal::CaptureStdout();
  char* extra = strGetNew(6);
  std::string out = testing::internal::GetCapturedStdout();
  // The comparison is exact, so a message printed twice would fail.
  EXPECT_EQ(out, "strGetNew() too many strings locked!\n");
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(locked.count(extra), 0u);
  std::strcpy(extra, "fresh");
  // Writing to extra must not have changed a locked string.
  for (char* s : locked) ASSERT_STREQ(s, "lock");
  // Released by the reset with the rest (the sanitizer run checks for leaks).
}

TEST_F(TempStringsTest, ResetStartsAgainWithFreshBuffers) {
  char* s = strGetNew(4);
  // If this lock outlived the reset, only 1023 slots would rotate and the last call below would
  // land one past t.
  strLock(s);
  strGetReset();
  char* t = strGetNew(4);
  ASSERT_NE(t, nullptr);
  EXPECT_STREQ(t, "");
  // The index is back at slot 0: the ring wraps after 1024 calls from here.
  for (int i = 0; i < STR_RING_SLOTS - 1; i++) strGetNew(4);
  EXPECT_EQ(strGetNew(4), t);
}

TEST_F(TempStringsTest, SplitTableMadeOnDemandAndReleasedByReset) {
  EXPECT_EQ(strSplitTableIfMade(), nullptr);
  char** table = strSplitTable();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(strSplitTable(), table);
  EXPECT_STREQ(table[STR_SPLIT_FIELDS - 1], "");
  strGetReset();
  EXPECT_EQ(strSplitTableIfMade(), nullptr);
}

int cleanupRuns = 0;
void countCleanup() { cleanupRuns++; }

TEST_F(TempStringsTest, UtilCleanupResetsRingAndRunsRegisteredCleanups) {
  EXPECT_EQ(utilAddCleanup(countCleanup), 1);
  // The result is 1 for a repeat as well; the count of one run below shows that it was not added
  // twice.
  EXPECT_EQ(utilAddCleanup(countCleanup), 1);  // registered once
  EXPECT_EQ(utilAddCleanup(nullptr), 0);
  char* s = strGetNew(4);
  strLock(s);
  cleanupRuns = 0;
  utilCleanup();
  EXPECT_EQ(cleanupRuns, 1);
  char* t = strGetNew(4);
  for (int i = 0; i < STR_RING_SLOTS - 1; i++) strGetNew(4);
  EXPECT_EQ(strGetNew(4), t);  // the lock did not survive
}

}  // namespace
