// Double-byte code pages: lead bytes and conversion to Unicode.
#include "platform/code_page.h"

#include <gtest/gtest.h>

TEST(CodePage, Cp936IsTheDefault) {
  EXPECT_STREQ(codePageName(), "CP936");
  EXPECT_TRUE(codePageIsLeadByte(0xB0));
  EXPECT_TRUE(codePageIsLeadByte(0x81));
  EXPECT_FALSE(codePageIsLeadByte(0x80));
  EXPECT_FALSE(codePageIsLeadByte('A'));
  EXPECT_EQ(codePageToUnicode('A'), uint32_t('A'));
  // The lead byte stands in the high eight bits and the trail byte in the low ones: 0xB0 followed
  // by 0xA1 is passed as 0xB0A1.
  EXPECT_EQ(codePageToUnicode(0xB0A1), 0x554Au);  // the first GB2312 hanzi
  EXPECT_EQ(codePageToUnicode(0xD6D0), 0x4E2Du);
  EXPECT_EQ(codePageToUnicode(0xB000), 0u) << "a trail byte 0 is no character";
}

TEST(CodePage, OtherPagesAndUnknownNames) {
  // A refused name leaves the page in force as it was.
  EXPECT_EQ(codePageSet("NO-SUCH-PAGE"), 0);
  EXPECT_STREQ(codePageName(), "CP936");
  ASSERT_EQ(codePageSet("cp1252"), 1);
  EXPECT_STREQ(codePageName(), "CP1252");
  EXPECT_FALSE(codePageIsLeadByte(0xB0));
  EXPECT_EQ(codePageToUnicode(0xE9), 0xE9u);
  // The page is shared by the whole process, so it is set back for tests that run later.
  ASSERT_EQ(codePageSet("CP936"), 1);
  EXPECT_EQ(codePageToUnicode(0xB0A1), 0x554Au);
}
