// The snapshot value stream: byte order and bounds.
#include "engine/kernel/snapshot_stream.h"

#include <gtest/gtest.h>

#include <cstdio>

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
