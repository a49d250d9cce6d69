// Transition records of the old forms: how old kinds map onto the trigger, and the texts that
// moved between the code parts.
#include "behaviour/transition.h"

#include <gtest/gtest.h>

#include <string>

#include "behaviour/tests/support/behaviour_env.h"

namespace {

// The parts of a transition record after the trigger, in the form of a file of that version.
std::string tail(int version, const char* source) {
  std::string geometry = "A\n5\nB\n5\n6\t2\t0\t0\t0\t0\t0\t0\n";
  for (int i = 0; i < 7; i++) geometry += "0\t0\n";
  // A code block is the text's length on its own line, then the text: "x > 1" gives 5 and then the
  // text, an empty text just 0.
  std::string code = std::string(source) == "" ? "0\n" :
                     std::to_string(std::string(source).size()) + "\n" + source;
  std::string obj = "NULL\nT\n20\t8\t0\t0\n0\n0\n0\n0\n0\n0\n" + code;
  std::string label = version >= 68 ? "6\t0\n***\n0\n***\n" : "6\n***\n0\n***\n";
  return geometry + obj + "0\t6.000000\n0\t0\n???\n-1\t0\t0\t0\n0\n" + label;
}

// Reads the text through a temporary file into a fresh link. The caller deletes the result; a
// refused record gives null, with the link already deleted here.
LinkRep* readRecord(const std::string& text, int version) {
  FILE* f = tmpfile();
  fputs(text.c_str(), f);
  rewind(f);
  LinkRep* t = new LinkRep(nullptr, -1, nullptr, -1, "x");
  int ok = t->read(f, version);
  fclose(f);
  if (!ok) {
    delete t;
    return nullptr;
  }
  return t;
}

}  // namespace

TEST(TransitionVersions, OldKindsMapOntoTheTrigger) {
  ScratchInstall install;
  struct Case {
    int version, oldKind, oldSwitch;
    int kind, eventMode, conditionMode;
  };
  // The constructor sets conditionMode to 15, so the rows that expect 0 there also show that the
  // trigger read from the record replaces the constructor's.
  const Case cases[] = {
      {60, 15, 0, 0, 0, 15},    // the event filter
      {60, 12, 0, 12, 0, 0},    // at start
      {60, 16, 0, 0, 16, 0},    // on facts
      {60, 7, 0, 0, 0, 0},      // nothing to map
      {71, 13, 0, 17, 0, 0},    // "at a time" without its switch is "between"
      {71, 13, 1, 13, 0, 0},
      {71, 14, 0, 0, 14, 0},
  };
  for (const Case& c : cases) {
    std::string text;
    // Before version 71 the record itself carries time, keywords and a code block; version 71 has
    // the switch and one unused number in the label line, then a full trigger record.
    if (c.version < 71) {
      text = "150\t130\t" + std::to_string(c.oldKind) + "\t2\n01@00@00\nfire,@@go\n0\n";
    } else {
      text = "150\t130\t" + std::to_string(c.oldKind) + "\t" + std::to_string(c.oldSwitch) +
             "\t9\n0\t0\t0\n00:00:00\n00:00:00\n00:00:00\n***\n***\n0\n0\n";
    }
    text += tail(c.version, "");
    LinkRep* t = readRecord(text, c.version);
    ASSERT_NE(t, nullptr) << c.version << " kind " << c.oldKind;
    EXPECT_EQ(t->trigger.kind, c.kind) << c.version << " kind " << c.oldKind;
    EXPECT_EQ(t->trigger.eventMode, c.eventMode) << c.version << " kind " << c.oldKind;
    EXPECT_EQ(t->trigger.conditionMode, c.conditionMode) << c.version << " kind " << c.oldKind;
    EXPECT_EQ(t->labelX, 150);
    EXPECT_EQ(t->geom.fromName != nullptr ? std::string(t->geom.fromName) : "", "A");
    if (c.version < 71) {
      EXPECT_STREQ(t->trigger.time3, "01_00_00");
      EXPECT_STREQ(t->trigger.keywords, "fire,go");
      EXPECT_EQ(t->trigger.timeReference, 2);
    }
    delete t;
  }
}

TEST(TransitionVersions, Version65To70MovesTheConditionOutOfTheSource) {
  ScratchInstall install;
  // The block of length 10 is the source here, the text in the object part is the condition, and
  // the last line names the trigger. read() has to put "x > 1" into the trigger and "return go;"
  // into the link.
  std::string text = "10\t20\t15\t0\n00:00:00\n***\n10\nreturn go;" + tail(66, "x > 1") +
                     "Check\n";
  LinkRep* t = readRecord(text, 66);
  ASSERT_NE(t, nullptr);
  EXPECT_STREQ(t->trigger.name, "Check");
  EXPECT_STREQ(t->trigger.condition.text, "x > 1");
  EXPECT_STREQ(t->source.text, "return go;");
  delete t;
}

TEST(TransitionVersions, ACutShortRecordIsRefused) {
  ScratchInstall install;
  std::string text = "150\t130\t15\t0\n00:00:00\n***\n0\n" + tail(60, "");
  // The cuts fall in different parts: 5 characters leave "150" and "1" of the label line, and
  // dropping the last 6 takes the closing "0" and "***" lines of the scope label.
  for (size_t cut : {size_t(5), text.size() / 2, text.size() - 6}) {
    Diagnostics diagnostics;
    EXPECT_EQ(readRecord(text.substr(0, cut), 60), nullptr) << cut;
    EXPECT_NE(diagnostics.text().find("cannot read transition"), std::string::npos) << cut;
  }
}
