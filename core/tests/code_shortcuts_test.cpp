#include "core/code_shortcuts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CodeShortcutsTest : public ::testing::Test {
 protected:
  void TearDown() override { setShortcutExpansionSwitch(nullptr); }
};

std::string expand(const char* text) {
  std::string copy = text;
  char* out = expandCodeShortcuts(&copy[0]);
  return out ? out : "<null>";
}

TEST_F(CodeShortcutsTest, ExpandsEveryShorthandTokenWise) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"P:pos.x = E:pos.x;", "ply()->pos.x = ent()->pos.x;\n"},
      {"C:x", "ctx()->x\n"},
      {"S:stop();", "scen()->stop();\n"},
      {"L:a", "logk()->a\n"},
      {"K:a", "know()->a\n"},
      {"G:a", "group()->a\n"},
      {"R:a", "cv_rtc->a\n"},
      {"A:a", "cv_amb->a\n"},
      {"H:a", "cv_rtc->hmi->a\n"},
      {"T:a", "scen()->terrain.db->a\n"},
      {"M:a", "scen()->meshes.db->a\n"},
      {"W:a", "scen()->winds.db->a\n"},
      {"V:a", "scen()->roads.db->a\n"},
      {"N:a", "cv_rtc->networks->a\n"},
      {"D:a", "cv_rtc->getDatabase()->a\n"},
      {"NET:send();", "cv_rtc->networks->send();\n"},     // not touched by the earlier "T:"
      {"CGI:a", "((CigiMgr*)cv_rtc->networks->cigi)->a\n"},
      {"DDS:publish();", "((DdsMgr*)cv_rtc->networks->dds)->publish();\n"},
      {"P(Pilot):speed = 1;", "((Pilot*)ply())->speed = 1;\n"},
      {"E(Car):v;", "((Car*)ent())->v;\n"},
      {"x = MyP:y;", "x = MyP:y;\n"},                      // after a letter: left alone
      {"if (a) S:stop();", "if (a) scen()->stop();\n"},    // after a blank: expanded
      {"A::init(); f(\"C:\\\\x\");", "A::init(); f(\"C:\\\\x\");\n"},  // scope, drive letter
      {"s = \"P:x\";", "s = \"P:x\";\n"},                  // after a quote: left alone
      {"2P:x", "2P:x\n"},                                  // after a digit: left alone
      {"P:a;\nE:b;\n", "ply()->a;\nent()->b;\n"},
      {"NET::Queue q;", "NET::Queue q;\n"},              // a scope named like a long shorthand
  };
  for (const auto& c : cases) EXPECT_EQ(expand(c.in), c.out) << c.in;
}

TEST_F(CodeShortcutsTest, AddsOneLineFeedAndReturnsTheTextItselfWhenNothingChanges) {
  char plain[] = "x = 1;";
  EXPECT_STREQ(expandCodeShortcuts(plain), "x = 1;\n");
  char ended[] = "x = 1;\n";
  EXPECT_EQ(expandCodeShortcuts(ended), ended);
  char empty[] = "";
  EXPECT_EQ(expandCodeShortcuts(empty), empty);
  EXPECT_EQ(expandCodeShortcuts(nullptr), nullptr);
}

TEST_F(CodeShortcutsTest, FollowsTheDatabaseSwitch) {
  int option = 0;
  setShortcutExpansionSwitch(&option);
  char text[] = "P:pos.x = 1;";
  EXPECT_EQ(expandCodeShortcuts(text), text);
  EXPECT_STREQ(text, "P:pos.x = 1;");  // no line feed added either
  option = 1;                           // read at every call
  EXPECT_STREQ(expandCodeShortcuts(text), "ply()->pos.x = 1;\n");
  setShortcutExpansionSwitch(nullptr);  // no database open: on
  EXPECT_STREQ(expandCodeShortcuts(text), "ply()->pos.x = 1;\n");
}

TEST_F(CodeShortcutsTest, KindWordsBothWays) {
  struct Case {
    int code;
    const char* word;
  };
  const Case table[] = {{1, "Context"},    {2, "Group"},      {3, "Logic"},   {4, "Knowledge"},
                        {5, "Model"},      {6, "Entity"},     {7, "Scenario"}, {8, "Network"},
                        {9, "Socket"},     {10, "FedItem"},   {11, "Player"}, {12, "Component"},
                        {13, "Master"},    {14, "Members"},   {15, "Batch"},  {16, "PDU"},
                        {18, "Formation"}, {19, "FlightPlan"}, {20, "HMI"},   {24, "Packet"},
                        {29, "Topic"}};
  for (const auto& c : table) {
    EXPECT_EQ(parseKindWord(c.word), c.code) << c.word;
    EXPECT_STREQ(kindWordName(c.code), c.word) << c.code;
  }
  EXPECT_EQ(parseKindWord("Unit"), 13);
  EXPECT_EQ(parseKindWord("context"), 0);  // case matters
  EXPECT_EQ(parseKindWord(nullptr), 0);
  EXPECT_STREQ(kindWordName(17), "???");
  EXPECT_STREQ(kindWordName(0), "???");
}

}  // namespace
