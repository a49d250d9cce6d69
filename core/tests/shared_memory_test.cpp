// Shared-memory blocks: header, create/connect/release, registry, two processes.
#include "core/shared_memory.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/tests/support/child_process.h"

namespace {

// Steps back from the address a caller gets to the header in front of it. Only addresses handed
// out by SharedMemMgr fit here, since the bytes before any other pointer are no header.
const SharedMemHeader* headerOf(const void* address) {
  return reinterpret_cast<const SharedMemHeader*>(static_cast<const char*>(address) -
                                                  SHM_HEADER_SIZE);
}

class SharedMemTest : public ::testing::Test {
 protected:
  // Starts from an empty registry, because count() and entryAddress() are shared by the whole
  // process and would carry blocks over from an earlier test.
  void SetUp() override { SharedMemMgr::releaseAll(); }
  void TearDown() override {
    SharedMemMgr::releaseAll();
    // This process lets go of its blocks first, then the keys are removed, so a test that stopped
    // at a failed ASSERT leaves no segment for the next one. The loop covers key(0) to key(7); a
    // test that uses key(8) needs a higher bound.
    for (int n = 0; n < 8; ++n) shmRemoveKey(key(n));
  }
  static int32_t key(int n) { return testKey(100 + n); }
};

TEST_F(SharedMemTest, ConnectCreatesZeroFilledBlockWithHeaderThenAttaches) {
  int how = 0;
  char* a = static_cast<char*>(SharedMemMgr::connect(key(0), 156, &how));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(how, SHM_HOW_CREATED);
  EXPECT_EQ(headerOf(a)->magic, 652344);
  EXPECT_EQ(headerOf(a)->length, 156);
  for (int i = 0; i < 156; ++i) ASSERT_EQ(a[i], 0) << i;
  // Written through the first pointer and read back below through the second. The text is compared
  // and not the addresses, as two attachments need not be mapped at the same place.
  std::strcpy(a + 48, "alpha");

  char* b = static_cast<char*>(SharedMemMgr::connect(key(0), 156, &how));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(how, SHM_HOW_ATTACHED);
  EXPECT_STREQ(b + 48, "alpha");

  ShmKeyInfo info;
  shmQueryKey(key(0), &info);
  EXPECT_EQ(info.mode, 0600);
  // The segment holds the header as well as the requested bytes: 156 + 12 = 168.
  EXPECT_EQ(info.size, 156u + 12u);
}

TEST_F(SharedMemTest, AttachWithALargerLengthKeepsTheCreatorsLength) {
  ASSERT_NE(SharedMemMgr::connect(key(1), 10 * 484), nullptr);
  int how = 0;
  // Asks for 24200 bytes where the creator made 4840. The call still succeeds, so a caller must
  // take its limit from usableLength() and not from the length it asked for.
  void* bigger = SharedMemMgr::connect(key(1), 50 * 484, &how);
  ASSERT_NE(bigger, nullptr);
  EXPECT_EQ(how, SHM_HOW_ATTACHED);
  EXPECT_EQ(headerOf(bigger)->length, 10 * 484);
  EXPECT_EQ(SharedMemMgr::usableLength(bigger), 10 * 484);
}

TEST_F(SharedMemTest, CreateFlagsDecideCreateOrAttach) {
  ASSERT_NE(SharedMemMgr::create(64, SHM_CREATE, key(2)), nullptr);
  EXPECT_EQ(SharedMemMgr::create(64, SHM_CREATE, key(2)), nullptr);  // live key
  EXPECT_NE(SharedMemMgr::create(64, SHM_READWRITE, key(2)), nullptr);
  EXPECT_NE(SharedMemMgr::create(64, SHM_READONLY, key(2)), nullptr);
  // Without a flag nothing is created or attached, neither for a live key nor for key 0.
  EXPECT_EQ(SharedMemMgr::create(64, 0, key(2)), nullptr);
  EXPECT_EQ(SharedMemMgr::create(64, 0, 0), nullptr);

  // Attaching an unknown key fails and leaves no block, so connect then creates afresh.
  EXPECT_EQ(SharedMemMgr::create(64, SHM_READWRITE, key(3)), nullptr);
  ShmKeyInfo info;
  shmQueryKey(key(3), &info);
  EXPECT_FALSE(info.exists);
  int how = 0;
  EXPECT_NE(SharedMemMgr::connect(key(3), 64, &how), nullptr);
  EXPECT_EQ(how, SHM_HOW_CREATED);
}

TEST_F(SharedMemTest, KeyZeroGivesPrivateBlocksThatAnotherProcessDoesNotSee) {
  int how = 0;
  int32_t* p = static_cast<int32_t*>(SharedMemMgr::connect(0, 16, &how));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(how, SHM_HOW_ATTACHED);  // the attaching attempt serves a private block
  EXPECT_EQ(headerOf(p)->magic, SHM_MAGIC);
  EXPECT_EQ(headerOf(p)->handle, 0);
  EXPECT_EQ(headerOf(p)->length, 16);
  EXPECT_EQ(p[0], 0);

  ChildProcess child;
  ASSERT_TRUE(child.start([p](ChildProcess&) {
    p[0] = 99;  // its own copy
    return 0;
  }));
  // The join comes before the check, so the child's write of 99 has surely happened when the
  // parent still reads 0.
  ASSERT_EQ(child.join(), 0);
  EXPECT_EQ(p[0], 0);

  const char* ro = static_cast<const char*>(SharedMemMgr::create(8, SHM_READONLY, 0));
  ASSERT_NE(ro, nullptr);
  EXPECT_EQ(headerOf(ro)->length, 8);
  EXPECT_EQ(ro[0], 0);
}

TEST_F(SharedMemTest, TwoProcessesShareTheBytesAndTheBlockEndsWithThem) {
  int32_t k = key(4);
  int how = 0;
  int32_t* words = static_cast<int32_t*>(SharedMemMgr::connect(k, 64, &how));
  ASSERT_NE(words, nullptr);
  ASSERT_EQ(how, SHM_HOW_CREATED);
  words[0] = 1234;

  ChildProcess child;
  // The two sides take turns. The child signals once 5678 is written, then keeps its attachment
  // until the parent has read it, and its exit code 1 reports a failed attach or a missing 1234.
  ASSERT_TRUE(child.start([k](ChildProcess& self) {
    int childHow = 0;
    int32_t* mine = static_cast<int32_t*>(SharedMemMgr::connect(k, 64, &childHow));
    if (!mine || childHow != SHM_HOW_ATTACHED || mine[0] != 1234) return 1;
    mine[1] = 5678;
    self.signal();
    self.wait();
    SharedMemMgr::releaseAll();
    return 0;
  }));
  ASSERT_TRUE(child.wait());
  EXPECT_EQ(words[1], 5678);
  child.signal();
  // The child must be gone before the release below, otherwise the key would still have a holder
  // and the check that it vanished would fail.
  ASSERT_EQ(child.join(), 0);

  EXPECT_EQ(SharedMemMgr::release(words), 0);
  ShmKeyInfo info;
  shmQueryKey(k, &info);
  EXPECT_FALSE(info.exists);  // both holders gone
  words = static_cast<int32_t*>(SharedMemMgr::connect(k, 64, &how));
  ASSERT_NE(words, nullptr);
  EXPECT_EQ(how, SHM_HOW_CREATED);
  // The old block held 1234 here, so a zero shows that the same key now names a new block.
  EXPECT_EQ(words[0], 0);
}

TEST_F(SharedMemTest, BlockOfADeadCreatorIsRecreatedNotTrusted) {
  int32_t k = key(5);
  ChildProcess child;
  ASSERT_TRUE(child.start([k](ChildProcess& self) {
    int32_t* w = static_cast<int32_t*>(SharedMemMgr::connect(k, 64));
    if (!w) return 1;
    w[0] = 777;
    // Signals only after the block is complete and holds 777. The kill then leaves a finished
    // block whose owner had no chance to call releaseAll().
    self.signal();
    self.wait();  // killed here
    return 0;
  }));
  ASSERT_TRUE(child.wait());
  child.killNow();

  int how = 0;
  int32_t* w = static_cast<int32_t*>(SharedMemMgr::connect(k, 64, &how));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(how, SHM_HOW_CREATED);
  EXPECT_EQ(w[0], 0);
}

TEST_F(SharedMemTest, BlockWithoutOurHeaderIsRefusedWhileItsHolderLives) {
  int32_t k = key(6);
  ShmMapping foreign;  // a segment that some other program made and still holds
  ASSERT_EQ(shmCreateExclusive(k, 64, &foreign), SHM_OK);
  std::memset(foreign.base, 0x7F, 64);
  // 52 + 12 = 64 bytes fit the segment exactly, so the size is no ground for the refusal; the 0x7F
  // bytes in place of a header are.
  EXPECT_EQ(SharedMemMgr::connect(k, 52), nullptr);
  EXPECT_EQ(SharedMemMgr::count(), 0);

  // A header whose length overruns the segment is refused as well.
  SharedMemHeader* h = static_cast<SharedMemHeader*>(foreign.base);
  h->handle = 0;
  // The magic is right this time, but 1048576 bytes are claimed where only 52 follow the header.
  h->length = 1 << 20;
  h->magic = SHM_MAGIC;
  EXPECT_EQ(SharedMemMgr::create(52, SHM_READWRITE, k), nullptr);
  // This mapping was made below the registry, so releaseAll() does not know it and it is detached
  // by hand.
  shmDetach(&foreign);
}

TEST_F(SharedMemTest, AttacherWaitsForACreatorStillWritingTheHeader) {
  int32_t k = key(6);
  ChildProcess child;
  ASSERT_TRUE(child.start([k](ChildProcess& self) {
    ShmMapping m;  // mapped, header not yet written
    if (shmCreateExclusive(k, 12 + 32, &m) != SHM_OK) return 1;
    self.signal();
    // Keeps the header unfinished for 50 ms while the parent, already signalled, tries to connect.
    usleep(50 * 1000);
    SharedMemHeader* h = static_cast<SharedMemHeader*>(m.base);
    h->handle = m.id;
    h->length = 32;
    // The magic goes last, with release order, so a process that reads it with acquire order also
    // sees the handle and the length. Written earlier, it could announce a header with a stale
    // length.
    __atomic_store_n(&h->magic, SHM_MAGIC, __ATOMIC_RELEASE);
    self.wait();
    shmDetach(&m);
    return 0;
  }));
  ASSERT_TRUE(child.wait());
  int how = 0;
  void* p = SharedMemMgr::connect(k, 32, &how);
  // EXPECT and not ASSERT, so that after a failure the parent still reaches signal() and join()
  // and the child does not stay behind.
  EXPECT_NE(p, nullptr);
  EXPECT_EQ(how, SHM_HOW_ATTACHED);
  child.signal();
  EXPECT_EQ(child.join(), 0);
}

// Processes that connect to a new key at the same moment all end up in one block: exactly
// one creates it, the others attach it; nobody is refused and nobody makes a second block.
TEST_F(SharedMemTest, ProcessesConnectingAtOnceShareOneBlock) {
  const int kChildren = 6;
  for (int round = 0; round < 8; ++round) {
    // Each round has its own key, 120 to 127, outside the range TearDown cleans; hence the removal
    // at the end of the round.
    const int32_t k = testKey(120 + round);
    // One "go" for all: the children wait on one pipe and start together when it closes.
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    ChildProcess children[kChildren];
    for (ChildProcess& child : children) {
      ASSERT_TRUE(child.start([k, go](ChildProcess& self) {
        // The child inherits the write end too. The pipe hangs up only when every copy is closed,
        // so without this line poll would run into its 20 second limit.
        close(go[1]);
        struct pollfd p = {go[0], POLLIN, 0};
        if (poll(&p, 1, 20000) != 1) return 1;
        int how = 0;
        int32_t* w = static_cast<int32_t*>(SharedMemMgr::connect(k, 64, &how));
        if (!w) return 2;
        // The counters rely on a zero-filled block. Were there two blocks, the holders would be
        // split between them and w[0] would stay below six.
        __atomic_fetch_add(&w[0], 1, __ATOMIC_SEQ_CST);       // holders
        __atomic_fetch_add(&w[1 + how], 1, __ATOMIC_SEQ_CST);  // w[2] created, w[5] attached
        self.signal();
        return self.wait() ? 0 : 3;  // holds the block until the parent has looked
      }));
    }
    close(go[1]);
    close(go[0]);
    for (ChildProcess& child : children) ASSERT_TRUE(child.wait()) << "round " << round;
    int how = 0;
    // The parent is a seventh holder but adds to no counter, so six holders, one creator and five
    // attachers are expected.
    int32_t* w = static_cast<int32_t*>(SharedMemMgr::connect(k, 64, &how));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(how, SHM_HOW_ATTACHED) << "round " << round;
    EXPECT_EQ(__atomic_load_n(&w[0], __ATOMIC_SEQ_CST), kChildren) << "round " << round;
    EXPECT_EQ(w[1 + SHM_HOW_CREATED], 1) << "round " << round;
    EXPECT_EQ(w[1 + SHM_HOW_ATTACHED], kChildren - 1) << "round " << round;
    for (ChildProcess& child : children) child.signal();
    for (ChildProcess& child : children) EXPECT_EQ(child.join(), 0) << "round " << round;
    SharedMemMgr::releaseAll();
    shmRemoveKey(k);
  }
}

TEST_F(SharedMemTest, RegistryHoldsTenAndReusesAFreedEntry) {
  void* blocks[SHM_MAX_BLOCKS];
  for (int i = 0; i < SHM_MAX_BLOCKS; ++i) {
    blocks[i] = SharedMemMgr::create(32, SHM_CREATE, 0);
    ASSERT_NE(blocks[i], nullptr) << i;
  }
  EXPECT_EQ(SharedMemMgr::count(), 10);
  EXPECT_EQ(SharedMemMgr::create(32, SHM_CREATE, 0), nullptr);  // eleventh

  // Frees an entry in the middle. Nine blocks are live now, yet count() stays 10, because it
  // reaches up to the last used entry; the next create fills the gap at index 4.
  ASSERT_EQ(SharedMemMgr::release(blocks[4]), 0);
  EXPECT_EQ(SharedMemMgr::entryAddress(4), nullptr);
  EXPECT_EQ(SharedMemMgr::count(), 10);
  void* next = SharedMemMgr::create(32, SHM_CREATE, 0);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(SharedMemMgr::entryAddress(4), next);

  ASSERT_EQ(SharedMemMgr::release(blocks[9]), 0);
  EXPECT_EQ(SharedMemMgr::count(), 9);  // a free entry at the end leaves the count
  EXPECT_EQ(SharedMemMgr::release(nullptr), 0);
  int local = 0;
  EXPECT_EQ(SharedMemMgr::release(&local), -1);  // not a block of the registry
}

TEST_F(SharedMemTest, ReleaseAllReleasesEachRemainingBlockOnce) {
  void* named1 = SharedMemMgr::connect(key(7), 40);
  void* priv1 = SharedMemMgr::create(40, SHM_CREATE, 0);
  void* named2 = SharedMemMgr::connect(key(7), 40);  // the same block attached twice
  void* priv2 = SharedMemMgr::create(40, SHM_CREATE, 0);
  ASSERT_TRUE(named1 && priv1 && named2 && priv2);
  // Leaves a gap at the second entry, which releaseAll() has to pass over to reach the later
  // blocks. Both attachments of key(7) must go, or the key would still exist below.
  ASSERT_EQ(SharedMemMgr::release(priv1), 0);
  SharedMemMgr::releaseAll();
  EXPECT_EQ(SharedMemMgr::count(), 0);
  ShmKeyInfo info;
  shmQueryKey(key(7), &info);
  EXPECT_FALSE(info.exists);
}

TEST(SharedMemListTest, AddKeepsKeyAddressAndACutName) {
  // The list has no reset here, so positions are taken relative to what it already holds.
  const int before = SharedMemList::nbElem();
  int marker = 0;
  EXPECT_EQ(SharedMemList::add(0x10100000, "rtc", &marker), 1);
  EXPECT_EQ(SharedMemList::add(7, "a_name_of_more_than_twenty_chars", nullptr), 1);
  ASSERT_EQ(SharedMemList::nbElem(), before + 2);
  const SharedMemEntry* e = SharedMemList::get(before);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->key, 0x10100000);
  EXPECT_EQ(e->address, &marker);
  EXPECT_STREQ(e->name, "rtc");
  EXPECT_STREQ(SharedMemList::get(before + 1)->name, "a_name_of_more_than");  // 19 kept
  EXPECT_EQ(SharedMemList::get(before + 2), nullptr);
}

}  // namespace
