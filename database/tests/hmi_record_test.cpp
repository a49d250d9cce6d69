#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "database/database.h"
#include "database/standin_records.h"
#include "database/tests/support/db_test_env.h"
#include "database/tests/support/record_text.h"
#include "database/tests/support/standin_texts.h"

TEST(HmiRecordTest, EmptyRecordIsTheHmiRootWithItsFirstPanel) {
  std::unique_ptr<DbPart> part(makeHmiStandIn());
  EXPECT_EQ(recordText(part.get()), hmiEmpty());
  std::unique_ptr<DbPart> again(makeHmiStandIn());
  std::string rest;
  // The extra "next" line shows where reading stops: it must still be in rest, so the reader may
  // take neither too little nor too much.
  ASSERT_EQ(readRecordText(again.get(), hmiEmpty() + "\nnext\n", 610, nullptr, &rest), 1);
  EXPECT_EQ(afterSpace(rest), "next\n");
  EXPECT_EQ(recordText(again.get()), hmiEmpty());
}

TEST(HmiRecordTest, SettingsPanelsAndCodeAreKeptAsRead) {
  std::string text = hmiEmpty();
  text = replaced(text, "1000\t1000\n600\t400\n50\t50\n", "800\t700\n640\t480\n10\t20\n");
  text = replaced(text, "HMI@Panel\n1\t0\t1\n0\t1\t0\t0\n1\t3\t0.100000\n16777215\t1\n",
                  "Cockpit\n0\t1\t0\n1\t0\t1\t1\n0\t4\t0.050000\n255\t0\n");
  // The length counts the closing byte too: 23 characters of code plus \xBC make 24.
  text = replaced(text, kWinSelector, "24\nselectWinPanel(1); // 1\xBC");
  // The panel count goes from 1 to 2 because a second panel block is appended to the text below.
  text = replaced(text, "1\nPanel1\n***\n", "2\nMain\nMain@view\n");
  text += "Second\n***\n65280\n" + std::string("18\nint counter = 0;\xBC") +
          "***\n1\t154\t10\npanel.def\n" + kPanelCallback +
          "***\n1\t154\t11\npanel.code\n1\t0\n0\t";
  std::unique_ptr<DbPart> part(makeHmiStandIn());
  ASSERT_EQ(readRecordText(part.get(), text, 610), 1);
  EXPECT_EQ(recordText(part.get()), text);
  // Emptying the database leaves the HMI as it is (only its sprites would be detached).
  part->clear();
  EXPECT_EQ(recordText(part.get()), text);
}

// Code blocks of 3 and 0 bytes are both replaced while loading, so the saved text equals
// hmiEmpty() and not the input.
TEST(HmiRecordTest, ShortPanelCodeGetsItsDefaultText) {
  std::string text = replaced(hmiEmpty(), kPanelDefinitions, "3\n//\xBC");
  text = replaced(text, kPanelCallback, "0\n");
  std::unique_ptr<DbPart> part(makeHmiStandIn());
  ASSERT_EQ(readRecordText(part.get(), text, 610), 1);
  EXPECT_EQ(recordText(part.get()), hmiEmpty());
}

TEST(HmiRecordTest, OlderVersionsReadTheirOwnForms) {
  // One old-form input, with the edits that turn hmiEmpty() into the text expected after saving.
  struct Case {
    int version;
    std::string text;
    std::vector<std::pair<std::string, std::string>> edits;  // of the empty record
  };
  const Case cases[] = {
      // Below 344 no selectors or panels: the selectors keep their defaults and the HMI gets
      // "Panel1"; 314 to 563 carry no colour.
      {320,
       "900\t800\n500\t300\n12\t13\n1\t2\nOld@HMI\n0\t1\t0\n0\t1\t0\t1\n1\t2\t0.200000\n",
       {{"1000\t1000\n600\t400\n50\t50\n100\t100\nHMI@Panel\n1\t0\t1\n0\t1\t0\t0\n1\t3\t0.100000\n",
         "900\t800\n500\t300\n12\t13\n1\t2\nOld@HMI\n0\t1\t0\n0\t1\t0\t1\n1\t2\t0.200000\n"}}},
      // Up to 282 the positions are float pairs (cut to whole numbers); no frame line yet.
      {281,
       "900\t800\n500\t300\n12.7\t13.2\n1.5\t2.5\nOld@HMI\n0\t1\t0\n0\t1\t0\t1\n",
       {{"1000\t1000\n600\t400\n50\t50\n100\t100\nHMI@Panel\n1\t0\t1\n0\t1\t0\t0\n",
         "900\t800\n500\t300\n12\t13\n1\t2\nOld@HMI\n0\t1\t0\n0\t1\t0\t1\n"}}},
      // Version 240: no positions, the old title line, the four settings, four dropped numbers, no panels.
      {240,
       "900\t800\n500\t300\n1.0\t2.0\t3.0\t4.0\t1\n0\t1\t1\t0\n9.0\t9.0\t9.0\t9.0\n",
       {{"1000\t1000\n600\t400\n", "900\t800\n500\t300\n"}, {"\n0\t1\t0\t0\n", "\n0\t1\t1\t0\n"}}},
      // Version 373: panels with no colour and no code blocks, a window count.
      {373,
       "1000\t1000\n600\t400\n50\t50\n100\t100\nHMI@Panel\n1\t0\t1\n0\t1\t0\t0\n1\t3\t0.100000\n" +
           kWinSelector + kHudSelector + "2\nA\n***\n0\t0\n0\t" +
           "B\n***\n1\t0\n0\t",
       {{"1\nPanel1\n***\n16777215\n", "2\nA\n***\n16777215\n"}}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<DbPart> part(makeHmiStandIn());
    std::string rest;
    ASSERT_EQ(readRecordText(part.get(), c.text + "\nnext\n", c.version, nullptr, &rest), 1)
        << c.version;
    // Fields that are read and then dropped must still be consumed: at version 240 the four 9.0
    // values would otherwise be left in front of "next".
    EXPECT_EQ(afterSpace(rest), "next\n") << c.version;
    std::string expected = hmiEmpty();
    // Edits apply in order, each to the result of the one before. At version 281 the saved
    // position is 12 and 13 from 12.7 and 13.2, so rounding to the nearest number would fail here.
    for (const auto& e : c.edits) expected = replaced(expected, e.first, e.second);
    // The edits only rewrite the baseline's single panel, so the second panel of this case is
    // appended.
    if (c.version == 373) expected += emptyPanel("B", 1);
    EXPECT_EQ(recordText(part.get()), expected) << "version " << c.version;
  }
}

TEST(HmiRecordTest, PanelsHoldingSpritesOrWindowsAreRefused) {
  // Both edits change the end of the panel block: a 1 as the second number announces one sprite
  // row, and a 1 as the last number announces one window.
  const std::pair<const char*, const char*> cases[] = {
      {"0\t0\n0\t", "0\t1\n16\t0\tHorizon\n0\t"},  // a sprite reference
      {"0\t0\n0\t", "0\t0\n1\tWin1\n***\n"},         // a window
  };
  for (const auto& c : cases) {
    std::unique_ptr<DbPart> part(makeHmiStandIn());
    EXPECT_EQ(readRecordText(part.get(), replaced(hmiEmpty(), c.first, c.second), 610), 0)
        << c.second;
  }
  std::unique_ptr<DbPart> part(makeHmiStandIn());
  // A record that ends early must be refused as well, here with its last ten characters cut off.
  std::string text = hmiEmpty();
  EXPECT_EQ(readRecordText(part.get(), text.substr(0, text.size() - 10), 610), 0);
}
