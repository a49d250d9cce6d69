// The sprite base: its text form in the data versions, copies, names and descriptions, and
// the edit frame's resizing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "hmi/sprite.h"
#include "database/record_io.h"
#include "hmi/tests/sprite_test_env.h"

namespace {

// Checks Sprite and SpriteFrame against literal expected values. Sprite text goes in through a
// FILE made by streamOf and comes back out through captured, so each data version can be spelled
// out as a string. The frame is driven as a mouse would drive it: place it, transform, pick a
// handle, start the drag, move the pointer. The one process-wide setting touched, omitCode, is put
// back after use.
const std::string kEmptyCode = "0\n***\n0\t0\t0\n***\n";

class SpriteTest : public ::testing::Test {
 protected:
  MemoryIds ids{100};
};

TEST_F(SpriteTest, ReadsEveryDataVersion) {
  const std::string rate = "0\t1.000000\t0\t30\n";
  struct Case {
    int v;
    std::string text;
    int visible, layer, option;
    std::string variable;
  };
  // The line that starts with visible grows with the version: 14 adds the layer (4) and 20 the
  // option (2). Where a number is absent the sprite must end with layer -1 and option 1. The block
  // right after the rate line is there in all four cases; the text of the next one lands in
  // variable. For "int;" that block opens with the length 4 in place of the 0 that substr(2) cuts
  // off.
  const Case cases[] = {
      // Before 13 a plain name line and "id kind tag colour"; no code blocks.
      {12, "Old\n5\t3\t7\t255\n1\n" + rate + kEmptyCode, 1, -1, 1, ""},
      // From 13 the item header and "kind tag colour", and the three code blocks.
      {13, "Old\n5\t107\t0\n3\t7\t255\n1\n" + rate + kEmptyCode + "4\nint;" + kEmptyCode.substr(2) +
               kEmptyCode + kEmptyCode,
       1, -1, 1, "int;"},
      {14, "Old\n5\t107\t0\n3\t7\t255\n1\t4\n" + rate + kEmptyCode + kEmptyCode + kEmptyCode +
               kEmptyCode,
       1, 4, 1, ""},
      {20, "Old\n5\t107\t0\n3\t7\t255\n1\t4\t2\n" + rate + kEmptyCode + kEmptyCode + kEmptyCode +
               kEmptyCode,
       1, 4, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("data version " + std::to_string(c.v));
    Sprite s(SP_Void, "x", nullptr, nullptr);
    // The extra word shows that read stops exactly where the sprite ends: if it took one block too
    // few or too many for the version, the next word would not be "next".
    FILE* f = streamOf(c.text + "next\n");
    ASSERT_EQ(s.read(f, c.v, 610), 1);
    char rest[16] = "";
    EXPECT_EQ(fscanf(f, "%15s", rest), 1);
    EXPECT_STREQ(rest, "next");
    fclose(f);
    EXPECT_STREQ(s.name, "Old");
    EXPECT_EQ(s.id, 5);
    EXPECT_EQ(s.kind, 3);
    EXPECT_EQ(s.tag, 7);
    EXPECT_EQ(s.color, 255);
    EXPECT_EQ(s.visible, c.visible);
    EXPECT_EQ(s.layer, c.layer);
    EXPECT_EQ(s.option, c.option);
    // The text may be null when the block is empty, and a std::string must not be built from null.
    EXPECT_EQ(std::string(s.variable.text ? s.variable.text : ""), c.variable);
  }
}

TEST_F(SpriteTest, WrittenSpriteReadsBackWholeEvenWithCodeOmitted) {
  for (int omit : {0, 1}) {
    SCOPED_TRACE(omit);
    Sprite s(SP_Knob, "Knob1", nullptr, nullptr);
    s.id = 3;
    s.tag = 9;
    s.color = 0x123456;
    s.visible = 1;
    s.layer = 6;
    s.option = 4;
    s.rate.setPeriod(5);
    s.setDescription("A knob");
    setCodeText(&s.variable, "int turns;");
    setCodeText(&s.init, "turns = 0;");
    setCodeText(&s.runtime, "turns++;");
    // omitCode is global, so its old value is kept and put back straight after the write;
    // otherwise the setting would leak into later tests.
    const int saved = omitCode;
    omitCode = omit;
    const std::string text = captured([&](FILE* f) { s.write(f); });
    omitCode = saved;
    Sprite back(SP_Void, "", nullptr, nullptr);
    FILE* f = streamOf(text);
    ASSERT_EQ(back.read(f, 56, 610), 1);
    fclose(f);
    EXPECT_EQ(back.kind, SP_Knob);
    EXPECT_EQ(back.tag, 9);
    EXPECT_EQ(back.color, 0x123456);
    EXPECT_EQ(back.visible, 1);
    EXPECT_EQ(back.layer, 6);
    EXPECT_EQ(back.option, 4);
    EXPECT_FLOAT_EQ(back.rate.period, s.rate.period);
    EXPECT_STREQ(back.description.text, "A knob");
    EXPECT_STREQ(back.variable.text, "int turns;");
    EXPECT_STREQ(back.init.text, "turns = 0;");
    EXPECT_STREQ(back.runtime.text, "turns++;");
    // This second write runs under the restored omitCode. If that is 0, the pass with omit 1 also
    // shows that the setting leaves a sprite's text unchanged.
    EXPECT_EQ(captured([&](FILE* out) { back.write(out); }), text);
  }
}

TEST_F(SpriteTest, NamesDescriptionsAndCopies) {
  Sprite s(SP_Lamp, "", nullptr, nullptr);
  EXPECT_STREQ(s.name, "Spt");
  s.setName("Main Lamp");
  EXPECT_STREQ(s.name, "Main_Lamp");
  // This exact text counts as having no description, so text must stay null.
  s.setDescription("No Description");
  EXPECT_EQ(s.description.text, nullptr);
  s.setDescription("Red when low");
  EXPECT_STREQ(s.description.text, "Red when low");

  struct MatchCase {
    int kind;
    const char* name;
    bool hit;
  };
  for (const MatchCase& c : {MatchCase{SP_Lamp, "Main_Lamp", true},
                             MatchCase{SP_Lamp, "main_lamp", false},
                             MatchCase{SP_Knob, "Main_Lamp", false}})
    EXPECT_EQ(s.matchName(c.kind, c.name) != nullptr, c.hit) << c.name;

  s.id = 4;
  s.tag = 5;
  s.aux = 6;
  // Three bytes with no terminator: the copy has to go by the size, and the check below uses
  // memcmp, not a string compare.
  s.values.data = (unsigned char*)std::malloc(3);
  std::memcpy(s.values.data, "abc", 3);
  s.values.size = s.values.used = 3;
  Sprite copy(SP_Void, "", nullptr, nullptr);
  EXPECT_EQ(s.copyTo(&copy), 0);
  // Identity stays behind: id 4 becomes -1, tag 5 and aux 6 become 0, while name, kind,
  // description and values are carried over.
  EXPECT_EQ(copy.id, -1);
  EXPECT_STREQ(copy.name, "Main_Lamp");
  EXPECT_EQ(copy.kind, SP_Lamp);
  EXPECT_EQ(copy.tag, 0);
  EXPECT_EQ(copy.aux, 0);
  EXPECT_STREQ(copy.description.text, "Red when low");
  ASSERT_NE(copy.values.data, nullptr);
  // The copy needs a buffer of its own, or a change to one sprite's values would show in the
  // other.
  EXPECT_NE(copy.values.data, s.values.data);
  EXPECT_EQ(std::memcmp(copy.values.data, "abc", 3), 0);
}

TEST_F(SpriteTest, FrameResizesButNeverToWidthOneOrBelow) {
  struct Case {
    int handle;
    float px, py;  // pointer (screen = design here)
    float w, h, x, y;
  };
  // A 100 x 100 frame at (200, 200): left edge 150, right 250, top 250, bottom 150.
  const Case cases[] = {
      {3, 270, 200, 120, 100, 210, 200},   // right edge 20 further right
      {1, 140, 200, 110, 100, 195, 200},   // left edge 10 further left
      {2, 200, 260, 100, 110, 200, 205},   // top edge 10 higher
      {4, 200, 130, 100, 120, 200, 190},   // bottom edge 20 lower
      {8, 270, 150, 120, 120, 200, 200},   // corner: height + 20, the ratio kept
      {3, 151, 200, 100, 100, 200, 200},   // the width would drop to 1: kept
      {1, 250, 200, 100, 100, 200, 200},   // to 0: kept
      {9, 300, 310, 100, 100, 300, 310},   // the centre follows the pointer
  };
  // Dragging an edge leaves the opposite one fixed: with the right edge at 270 and the left still
  // at 150, the width is 120 and the centre 210. The corner keeps the centre instead. For the
  // refused drags, 151 - 150 = 1 and 250 - 250 = 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handle);
    SpriteFrame frame;
    frame.x = frame.y = 200;
    frame.update(1);
    frame.transform(nullptr, 1);
    SpriteMouse m;
    // The mouse is put exactly on the handle's screen position, which is read after transform, so
    // the pick cannot land on a neighbour.
    m.x = frame.screenHandles[c.handle][0];
    m.y = frame.screenHandles[c.handle][1];
    ASSERT_EQ(frame.pickHandle(&m), c.handle);
    frame.startDrag(&m);
    EXPECT_EQ(frame.dragHandle(nullptr, c.px, c.py), c.handle);
    EXPECT_FLOAT_EQ(frame.w, c.w);
    EXPECT_FLOAT_EQ(frame.h, c.h);
    EXPECT_FLOAT_EQ(frame.x, c.x);
    EXPECT_FLOAT_EQ(frame.y, c.y);
  }
  SpriteFrame locked;
  locked.locked = 1;
  locked.transform(nullptr, 1);
  SpriteMouse m{locked.screenHandles[3][0], locked.screenHandles[3][1], 0};
  // A locked frame still reports the handle under the mouse; it is the drag that answers 0 and
  // leaves the width alone.
  ASSERT_EQ(locked.pickHandle(&m), 3);
  EXPECT_EQ(locked.dragHandle(nullptr, m.x + 30, m.y), 0);
  EXPECT_FLOAT_EQ(locked.w, 100);
}

}  // namespace
