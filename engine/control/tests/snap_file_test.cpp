// Snapshot files: values written then read back, the reference index, the list taken with
// findNearest and deleteAfter, and the refusal of bad names and of files cut short, foreign or
// of another version.
#include "engine/control/snap_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/fs.h"
#include "engine/tests/support/engine_run.h"

namespace {

// Runs the checks on a SnapFile whose folder is made before each test and removed after it. A
// snapshot is a pair of files, .srf for the values and .ptr for the reference index; open with
// mode 1 writes it and mode 2 reads it back, with a close in between. Written names are listed
// with their stamps, which findNearest and deleteAfter then work from. The last test damages such
// pairs by hand to see them refused.
class SnapFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side from removing each other's folder
    // in TearDown.
    dir = ::testing::TempDir() + "snapfile_" + std::to_string(::getpid());
    fsMakeDirs(dir.c_str());
    snaps = new SnapFile(dir.c_str());
  }
  void TearDown() override {
    delete snaps;
    fsRemoveTree(dir.c_str());
  }
  bool exists(const std::string& name, const char* ext) {
    std::FILE* f = std::fopen((dir + "/" + name + "." + ext).c_str(), "rb");
    if (f) std::fclose(f);
    return f != nullptr;
  }
  // Writes a snapshot holding one int32 and one string.
  void writeOne(const char* name, int stamp, int32_t value) {
    // A failed ASSERT returns from this helper only; the calling test goes on without the
    // snapshot.
    ASSERT_EQ(snaps->open(name, 1, stamp), 1);
    snaps->stream()->putInt32(value);
    snaps->writeString("text");
    snaps->close();
  }
  std::string dir;
  SnapFile* snaps = nullptr;
};

}  // namespace

TEST_F(SnapFileTest, ValuesWrittenComeBackEmptyStringsIncluded) {
  ASSERT_EQ(snaps->open("values", 1, 3), 1);
  SnapshotStream* s = snaps->stream();
  s->putInt32(-7);
  s->putDouble(2.5);
  s->putInt16(12);
  const char block[5] = {1, 2, 3, 4, 5};
  snaps->writeBytes(block, 5);
  snaps->writeString("");
  // A null string is stored as an empty one, so the reader cannot tell the two apart.
  snaps->writeString(nullptr);
  snaps->writeString("alpha");
  snaps->close();
  EXPECT_EQ(snaps->mode(), 0);

  ASSERT_EQ(snaps->open("values", 2, 0), 1);
  s = snaps->stream();
  int32_t i = 0;
  double d = 0;
  int16_t h = 0;
  char got[5] = {0};
  // t1 and t2 start as "x" so that an empty result proves the read wrote to them; t3 starts empty
  // for the opposite reason.
  char t1[8] = "x", t2[8] = "x", t3[8] = "";
  EXPECT_TRUE(s->getInt32(&i) && s->getDouble(&d) && s->getInt16(&h));
  EXPECT_EQ(snaps->readBytes(got, 5), 1);
  EXPECT_TRUE(snaps->readString(t1, sizeof t1) && snaps->readString(t2, sizeof t2) &&
              snaps->readString(t3, sizeof t3));
  EXPECT_EQ(i, -7);
  EXPECT_EQ(d, 2.5);
  EXPECT_EQ(h, 12);
  EXPECT_EQ(std::string(got, 5), std::string(block, 5));
  EXPECT_STREQ(t1, "");
  EXPECT_STREQ(t2, "");
  EXPECT_STREQ(t3, "alpha");
  snaps->close();
}

TEST_F(SnapFileTest, ReferencesAreWrittenOnceAndIndexedBySequence) {
  int a = 0, b = 0;
  ASSERT_EQ(snaps->open("refs", 1, 0), 1);
  // The result tells the cases apart: 0 for null, 1 for an address seen for the first time, -1 for
  // a repeat.
  EXPECT_EQ(snaps->writeRef(nullptr, 4), 0);
  EXPECT_EQ(snaps->writeRef(&a, 16), 1);
  EXPECT_EQ(snaps->writeRef(&a, 16), -1);
  EXPECT_EQ(snaps->writeRef(&b, 8), 1);
  snaps->close();
  // The index: count, then (sequence, 0, 1, uses, size); never an address.
  ASSERT_EQ(snaps->open("refs", 2, 0), 1);
  ASSERT_EQ(snaps->refs().size(), 2u);
  const SnapRef& first = snaps->refs()[0];
  EXPECT_EQ(first.reference, 1);
  EXPECT_EQ(first.zero, 0);
  EXPECT_EQ(first.one, 1);
  // The repeated write of a adds no entry but raises its use count to 2. Neither it nor the null
  // takes a sequence number, so b gets 2.
  EXPECT_EQ(first.uses, 2);
  EXPECT_EQ(first.size, 16);
  EXPECT_EQ(snaps->refs()[1].reference, 2);
  // Each writeRef call left one int32 in the value stream: 1 for a new address, 0 for null and for
  // a repeat. The four calls null, a, a, b give 0, 1, 0, 1.
  int32_t marks[4] = {-1, -1, -1, -1};
  for (int32_t& m : marks) snaps->stream()->getInt32(&m);
  EXPECT_EQ(std::vector<int32_t>(marks, marks + 4), (std::vector<int32_t>{0, 1, 0, 1}));
  snaps->close();

  writeOne("norefs", 0, 1);
  EXPECT_EQ(readWholeFile(dir + "/norefs.ptr"), std::string(4, '\0')) << "the count 0 alone";
}

TEST_F(SnapFileTest, NearestAndDeleteAfterFollowTheStamps) {
  EXPECT_EQ(snaps->findNearest(5), nullptr) << "none taken";
  writeOne("s10", 10, 10);
  writeOne("s20", 20, 20);
  writeOne("s30", 30, 30);
  // Distance decides, in either direction: 24 is 4 from s20 and 6 from s30. At 25 both are 5 away
  // and the earlier one wins; -5 lies before all three stamps and still gives s10.
  const struct {
    int stamp;
    const char* name;
  } cases[] = {{24, "s20"}, {25, "s20"}, {40, "s30"}, {20, "s20"}, {-5, "s10"}};
  for (const auto& c : cases) {
    const char* got = snaps->findNearest(c.stamp);
    ASSERT_NE(got, nullptr) << c.stamp;
    EXPECT_STREQ(got, c.name) << c.stamp;
  }
  // Stamps 20 and 30 lie after 15, so both entries leave the list and both files of each pair go.
  snaps->deleteAfter(15);
  ASSERT_EQ(snaps->takenCount(), 1);
  EXPECT_STREQ(snaps->takenName(0), "s10");
  EXPECT_EQ(snaps->takenName(1), nullptr);
  EXPECT_TRUE(exists("s10", "srf") && exists("s10", "ptr"));
  for (const char* gone : {"s20", "s30"}) {
    EXPECT_FALSE(exists(gone, "srf")) << gone;
    EXPECT_FALSE(exists(gone, "ptr")) << gone;
  }
  snaps->deleteAll();
  EXPECT_FALSE(exists("s10", "srf"));
  EXPECT_EQ(snaps->takenCount(), 1) << "deleteAll keeps the list";

  // A late entry whose name an earlier, kept entry bears leaves the files to that entry.
  writeOne("twice", 40, 40);
  writeOne("twice", 60, 60);
  writeOne("late", 70, 70);
  // Stamps 60 and 70 go, leaving s10 and the "twice" of stamp 40. Deleting by name for stamp 60
  // would take away the files that the kept entry still needs.
  snaps->deleteAfter(50);
  ASSERT_EQ(snaps->takenCount(), 2);
  EXPECT_STREQ(snaps->takenName(1), "twice");
  EXPECT_TRUE(exists("twice", "srf") && exists("twice", "ptr")) << "still listed";
  EXPECT_FALSE(exists("late", "srf"));
}

TEST_F(SnapFileTest, ANameTakenTwiceIsListedTwiceAndOverwritten) {
  writeOne("same", 1, 111);
  writeOne("same", 2, 222);
  ASSERT_EQ(snaps->takenCount(), 2);
  EXPECT_STREQ(snaps->takenName(0), "same");
  EXPECT_STREQ(snaps->takenName(1), "same");
  // Both list entries lead to one pair of files, so only the second value, 222, can be read.
  ASSERT_EQ(snaps->open("same", 2, 0), 1);
  int32_t v = 0;
  snaps->stream()->getInt32(&v);
  EXPECT_EQ(v, 222);
  snaps->close();
}

TEST_F(SnapFileTest, BadNamesAreRefusedAndNothingIsWritten) {
  // The last name is 80 characters long, refused for its length alone since digits are otherwise
  // harmless in a name.
  const char* names[] = {"../x", "/tmp/x", "a\\b", "", "a.b", "a b",
                         "0123456789012345678901234567890123456789012345678901234567890123456789"
                         "0123456789"};
  for (const char* name : names) {
    EXPECT_EQ(snaps->open(name, 1, 0), 0) << name;
    EXPECT_EQ(snaps->open(name, 2, 0), 0) << name;
  }
  EXPECT_EQ(snaps->open(nullptr, 1, 0), 0);
  EXPECT_EQ(snaps->takenCount(), 0) << "a refused name is not listed";
  std::vector<FsEntry> entries;
  // The listing itself must succeed, or an empty vector would prove nothing.
  ASSERT_TRUE(fsListDir(dir.c_str(), entries));
  EXPECT_TRUE(entries.empty());
}

TEST_F(SnapFileTest, CutShortForeignOrOtherVersionFilesAreRefused) {
  writeOne("good", 1, 42);
  const std::string good = readWholeFile(dir + "/good.srf");
  // Guards the edits below, which change byte 8 and cut the file by length.
  ASSERT_GT(good.size(), 20u);
  auto writeFile = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
  };
  std::string otherVersion = good;
  otherVersion[8] = 9;
  // Each case spoils one file of the pair and leaves the other sound, so the refusal has a single
  // cause. Four zero bytes are a valid index of no references; "badindex" announces entries that
  // do not follow, and "longer" shows that surplus bytes are refused as well.
  const struct {
    const char* name;
    std::string srf;
    std::string ptr;
  } cases[] = {
      {"cut", good.substr(0, good.size() - 3), std::string(4, '\0')},
      {"foreign", std::string("not a snapshot at all"), std::string(4, '\0')},
      {"version", otherVersion, std::string(4, '\0')},
      {"tiny", good.substr(0, 6), std::string(4, '\0')},
      {"longer", good + "xx", std::string(4, '\0')},
      {"badindex", good, std::string("\x05\0\0\0", 4)},
      {"cutindex", good, std::string(2, '\0')},
  };
  for (const auto& c : cases) {
    writeFile(std::string(c.name) + ".srf", c.srf);
    writeFile(std::string(c.name) + ".ptr", c.ptr);
    EXPECT_EQ(snaps->open(c.name, 2, 0), 0) << c.name;
    // A refused open leaves the object closed, with no stream, so the next case can reuse it.
    EXPECT_EQ(snaps->mode(), 0) << c.name;
    EXPECT_EQ(snaps->stream(), nullptr) << c.name;
  }
  EXPECT_EQ(snaps->open("missing", 2, 0), 0);
  ASSERT_EQ(snaps->open("good", 2, 0), 1) << "a sound file still reads";
  snaps->close();
}
