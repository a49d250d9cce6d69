// Named segments and private memory of the platform layer.
#include "platform/shared_memory.h"

#include <gtest/gtest.h>
#include <sys/shm.h>

#include <cstring>

#include "core/tests/support/child_process.h"

namespace {

class ShmSegmentTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (int n = 0; n < 4; ++n) shmRemoveKey(testKey(200 + n));
  }
  int32_t key(int n) const { return testKey(200 + n); }
};

TEST_F(ShmSegmentTest, CreateIsExclusiveOwnerOnlyAndZeroFilled) {
  ShmMapping a;
  ASSERT_EQ(shmCreateExclusive(key(0), 4096, &a), SHM_OK);
  const unsigned char* bytes = static_cast<const unsigned char*>(a.base);
  for (size_t i = 0; i < a.size; ++i) ASSERT_EQ(bytes[i], 0) << i;

  ShmKeyInfo info;
  ASSERT_EQ(shmQueryKey(key(0), &info), 0);
  EXPECT_TRUE(info.exists);
  EXPECT_EQ(info.mode, 0600);
  EXPECT_TRUE(info.ownedByUs);
  EXPECT_EQ(info.attached, 1);

  ShmMapping b;
  EXPECT_EQ(shmCreateExclusive(key(0), 4096, &b), SHM_EXISTS);
  EXPECT_EQ(shmDetach(&a), 0);
}

TEST_F(ShmSegmentTest, AttachMapsTheRealSizeAndLastDetachRemoves) {
  ShmMapping creator;
  ASSERT_EQ(shmCreateExclusive(key(1), 1000, &creator), SHM_OK);
  std::memcpy(creator.base, "shared", 7);

  ShmMapping other;
  ASSERT_EQ(shmAttachExisting(key(1), false, &other), SHM_OK);
  EXPECT_EQ(other.size, 1000u);  // whatever the attacher expected
  EXPECT_STREQ(static_cast<const char*>(other.base), "shared");
  EXPECT_EQ(shmAttachCount(other), 2);

  ASSERT_EQ(shmDetach(&creator), 0);
  ShmKeyInfo info;
  shmQueryKey(key(1), &info);
  EXPECT_TRUE(info.exists);  // still held
  ASSERT_EQ(shmDetach(&other), 0);
  shmQueryKey(key(1), &info);
  EXPECT_FALSE(info.exists);
}

TEST_F(ShmSegmentTest, AttachOfAnUnknownKeyLeavesNothingBehind) {
  ShmMapping m;
  EXPECT_EQ(shmAttachExisting(key(2), false, &m), SHM_MISSING);
  ShmKeyInfo info;
  shmQueryKey(key(2), &info);
  EXPECT_FALSE(info.exists);
}

TEST_F(ShmSegmentTest, SegmentOfACrashedHolderIsStaleAndReplaced) {
  ChildProcess child;
  const int32_t k = key(3);
  ASSERT_TRUE(child.start([k](ChildProcess& self) {
    ShmMapping m;
    if (shmCreateExclusive(k, 512, &m) != SHM_OK) return 1;
    std::memcpy(m.base, "left behind", 12);
    self.signal();
    self.wait();  // killed here, without detaching
    return 0;
  }));
  ASSERT_TRUE(child.wait());
  child.killNow();

  ShmKeyInfo info;
  shmQueryKey(k, &info);
  ASSERT_TRUE(info.exists);
  EXPECT_EQ(info.attached, 0);

  ShmMapping m;
  EXPECT_EQ(shmAttachExisting(k, false, &m), SHM_MISSING);  // not trusted
  ASSERT_EQ(shmCreateExclusive(k, 512, &m), SHM_OK);
  EXPECT_EQ(static_cast<const char*>(m.base)[0], 0);  // a fresh segment
  shmDetach(&m);
}

TEST_F(ShmSegmentTest, CreateClearsAStaleSegment) {
  ChildProcess child;
  const int32_t k = key(3);
  ASSERT_TRUE(child.start([k](ChildProcess&) {
    ShmMapping m;
    if (shmCreateExclusive(k, 64, &m) != SHM_OK) return 1;
    std::memset(m.base, 0x55, 64);
    _exit(0);  // ends without detaching
  }));
  ASSERT_EQ(child.join(), 0);
  ShmMapping m;
  ASSERT_EQ(shmCreateExclusive(k, 128, &m), SHM_OK);
  EXPECT_EQ(m.size, 128u);
  EXPECT_EQ(static_cast<const unsigned char*>(m.base)[0], 0);
  shmDetach(&m);
}

// A creator between making its segment and mapping it: the segment has no holder yet but is
// not stale. Taking it for stale would remove it under the creator, and the two processes
// would end up with two different blocks under one key.
TEST_F(ShmSegmentTest, SegmentMadeButNotYetMappedByARunningCreatorIsNotStale) {
  ChildProcess child;
  const int32_t k = key(2);
  ASSERT_TRUE(child.start([k](ChildProcess& self) {
    int id = shmget(static_cast<key_t>(k), 64, IPC_CREAT | IPC_EXCL | 0600);
    if (id < 0) return 1;
    self.signal();
    if (!self.wait()) return 2;  // made, not mapped, until the parent has looked
    void* base = shmat(id, nullptr, 0);
    if (base == reinterpret_cast<void*>(-1)) return 3;
    static_cast<char*>(base)[0] = 'c';
    shmdt(base);
    return 0;
  }));
  ASSERT_TRUE(child.wait());

  ShmMapping mine;
  EXPECT_EQ(shmCreateExclusive(k, 64, &mine), SHM_EXISTS);
  ShmMapping other;
  ASSERT_EQ(shmAttachExisting(k, false, &other), SHM_OK);
  EXPECT_EQ(shmCreatorRuns(other), 1);
  child.signal();
  ASSERT_EQ(child.join(), 0);  // the creator could still map its segment
  EXPECT_EQ(static_cast<const char*>(other.base)[0], 'c');
  EXPECT_EQ(shmCreatorRuns(other), 0);
  EXPECT_EQ(shmDetach(&other), 0);
}

TEST_F(ShmSegmentTest, ReadOnlyAttachReadsButRefusesWrites) {
  ShmMapping creator;
  ASSERT_EQ(shmCreateExclusive(key(0), 64, &creator), SHM_OK);
  static_cast<char*>(creator.base)[0] = 'x';
  ShmMapping reader;
  ASSERT_EQ(shmAttachExisting(key(0), true, &reader), SHM_OK);
  EXPECT_TRUE(reader.readOnly);
  EXPECT_EQ(static_cast<const char*>(reader.base)[0], 'x');
  shmDetach(&reader);

  // A process that attached for reading and writes anyway is stopped by the fault, and the
  // block keeps its byte. (Under the sanitizers the fault is reported and ends the child with
  // a failure status: any end but a normal "0" shows the write was refused.)
  ChildProcess child;
  const int32_t k = key(0);
  ASSERT_TRUE(child.start([k](ChildProcess&) {
    ShmMapping m;
    if (shmAttachExisting(k, true, &m) != SHM_OK) return 2;
    static_cast<volatile char*>(m.base)[0] = 'w';
    return 0;  // the write went through
  }));
  const int status = child.join();
  EXPECT_NE(status, 0) << "a read-only attachment took a write";
  EXPECT_NE(status, 2) << "the child could not attach";
  EXPECT_EQ(static_cast<const char*>(creator.base)[0], 'x');
  shmDetach(&creator);
}

TEST(ShmPrivateTest, PrivateMemoryIsZeroFilledAndCanBeMadeReadOnly) {
  ShmMapping m;
  ASSERT_EQ(privateMap(100, &m), 0);
  EXPECT_FALSE(m.named);
  const unsigned char* bytes = static_cast<const unsigned char*>(m.base);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(bytes[i], 0);
  EXPECT_EQ(privateProtectReadOnly(m), 0);
  EXPECT_EQ(privateUnmap(&m), 0);
  EXPECT_EQ(m.base, nullptr);
}

}  // namespace
