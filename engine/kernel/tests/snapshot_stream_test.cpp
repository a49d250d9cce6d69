// The snapshot value stream: byte order and bounds.
#include "engine/kernel/snapshot_stream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

TEST(SnapshotStream, LittleEndianValuesAndCountedStrings) {
  FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  SnapshotStream s(file);
  ASSERT_TRUE(s.putInt32(0x01020304));
  ASSERT_TRUE(s.putInt16(-2));
  ASSERT_TRUE(s.putDouble(0.5));
  ASSERT_TRUE(s.putString("abc"));
  ASSERT_TRUE(s.putString(nullptr));
  std::rewind(file);
  unsigned char raw[4];
  ASSERT_EQ(std::fread(raw, 1, 4, file), 4u);
  EXPECT_EQ(raw[0], 0x04);
  EXPECT_EQ(raw[3], 0x01);
  std::rewind(file);
  int32_t i;
  int16_t h;
  double d;
  char text[2];  // shorter than the stored string: cut, the rest skipped
  char empty[8];
  ASSERT_TRUE(s.getInt32(&i) && s.getInt16(&h) && s.getDouble(&d) &&
              s.getString(text, sizeof text) && s.getString(empty, sizeof empty));
  EXPECT_EQ(i, 0x01020304);
  EXPECT_EQ(h, -2);
  EXPECT_EQ(d, 0.5);
  EXPECT_STREQ(text, "a");
  EXPECT_STREQ(empty, "");
  EXPECT_FALSE(s.getInt32(&i));  // end of file
  EXPECT_TRUE(s.failed());
  std::fclose(file);
}

TEST(SnapshotStream, BadLengthsFailTheStream) {
  FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  SnapshotStream s(file);
  s.putInt32(-1);
  std::rewind(file);
  char out[16];
  EXPECT_FALSE(s.getString(out, sizeof out));
  EXPECT_TRUE(s.failed());
  EXPECT_FALSE(s.putInt32(1));  // a failed stream stays failed
  std::fclose(file);
  SnapshotStream none;
  EXPECT_FALSE(none.putInt32(1));
}

// A block's count is checked against the bytes the file still holds before it sizes
// anything: a count beyond them, a negative one or one above the limit fails the stream.
TEST(SnapshotStream, BlocksComeBackWholeAndBadCountsAreRefused) {
  struct Case {
    const char* what;
    int32_t count;     // the count written in place of the block's own (-2: keep it)
    bool whole;
  };
  const Case cases[] = {
      {"the block as written", -2, true},
      {"an empty block", 0, true},
      {"one byte more than the file holds", 6, false},
      {"a negative count", -1, false},
      {"a count above the limit", SNAPSHOT_MAX_BLOCK + 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    SnapshotStream s(file);
    ASSERT_TRUE(s.putBlock(std::string("ab\0cd", 5)));
    if (c.count != -2) {
      std::rewind(file);
      ASSERT_TRUE(s.putInt32(c.count));
    }
    std::rewind(file);
    std::string back = "left";
    EXPECT_EQ(s.getBlock(&back), c.whole ? 1 : 0);
    EXPECT_EQ(s.failed(), !c.whole);
    const std::string want = !c.whole || c.count == 0 ? std::string() : std::string("ab\0cd", 5);
    EXPECT_EQ(back, want) << "nothing is kept of a refused block";
    std::fclose(file);
  }
}
