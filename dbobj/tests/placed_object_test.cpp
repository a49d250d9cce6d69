/*
 * Checks how a placed object and its label text behave when edited, picked, copied, written and
 * read. The label reports to the object it sits in, so several tests change the label and then
 * look at the object's type. File tests write through captureWrite or take literal bytes through
 * streamOf, then read with a version number, because the version decides which fields are expected
 * in the stream. Presets that differ from the expected result show whether a read replaced a field
 * or left it.
 */
#include "dbobj/placed_object.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "dbobj/obj_list.h"
#include "dbobj/tests/support/test_objects.h"

namespace {

TEST(PlacedObjectLabel, TextIsNormalisedAndCut) {
  struct Case {
    const char* in;
    const char* out;
  };
  // In the first row the outer blanks go, the semicolon becomes a comma and the blank after a
  // separator is dropped. The row of forty digits keeps its first 31 characters.
  const Case cases[] = {
      {"  fire; go, now  ", "fire,go,now"},
      {"a  b", "a b"},
      {"a    b", "a  b"},   // one pass: a run of four becomes two
      {"\tx;y\t", "x,y"},
      {"1234567890123456789012345678901234567890", "1234567890123456789012345678901"},
      {"", ""},
  };
  for (const auto& c : cases) {
    LabelText label(c.in);
    EXPECT_STREQ(label.text, c.out) << c.in;
  }
  const char* constant = "a; b";   // the caller's text is not written to
  LabelText label(constant);
  EXPECT_STREQ(constant, "a; b");
  // Null counts as empty text. The three values after it are the state a cleared label must have.
  label.setText(nullptr);
  EXPECT_STREQ(label.text, "");
  EXPECT_EQ(label.scope, 6);
  EXPECT_EQ(label.flags, 0);
  EXPECT_EQ(label.value, 0);
  label.setLongText(2, "long words");
  EXPECT_STREQ(label.longText, "long words");
  // An empty long text is held as a null pointer rather than as "", yet the scope passed with it
  // still takes effect.
  label.setLongText(3, "");
  EXPECT_EQ(label.longText, nullptr);
  EXPECT_EQ(label.scope, 3);
}

TEST(PlacedObjectLabel, BlockFormsByVersion) {
  LabelText label("evt");
  label.flags = 9;
  label.setLongText(4, "the long text");
  std::string written = captureWrite([&](FILE* f) { label.write(f); });
  // The first line holds the scope, the length of the long text (13 characters) and the flags.
  // Blanks in the long text are written as @.
  EXPECT_EQ(written, "4\t13\t9\nthe@long@text\nevt\n");

  struct Case {
    const char* bytes;
    int version;
    int scope, flags;
    const char* longText;
    const char* text;
  };
  // The loop presets flags 5 and long text "old", so either value in the expected columns means
  // that version's form does not carry the field. In the 537 row the length 0 is in the file and
  // clears the long text.
  const Case cases[] = {
      {"4\t13\t9\nthe@long@text\nevt\n", 610, 4, 9, "the long text", "evt"},
      {"2\t0\nx\n", 537, 2, 5, nullptr, "x"},   // flags not in the file: kept
      {"1\nx\n", 64, 1, 5, "old", "x"},        // scope 1 kept, no long text line
      {"2\nx\n", 64, 3, 5, "old", "x"},        // scope 2 moves up to 3
      {"2\nx\n", 67, 2, 5, "old", "x"},
  };
  for (const auto& c : cases) {
    LabelText l;
    l.flags = 5;
    l.setLongText(0, "old");
    FILE* f = streamOf(c.bytes);
    ASSERT_EQ(l.read(f, c.version), 1) << c.bytes;
    fclose(f);
    EXPECT_EQ(l.scope, c.scope) << c.bytes;
    EXPECT_EQ(l.flags, c.flags) << c.bytes;
    if (c.longText) EXPECT_STREQ(l.longText, c.longText); else EXPECT_EQ(l.longText, nullptr);
    EXPECT_STREQ(l.text, c.text);
  }
  LabelText cut("keep");
  // The stream announces 13 characters of long text and then ends. The scope 4 was already parsed
  // by then, so the unchanged 6 shows that a failed read leaves the label as it was.
  FILE* f = streamOf("4\t13\t9\n");
  EXPECT_EQ(cut.read(f, 610), 0);
  fclose(f);
  EXPECT_STREQ(cut.text, "keep");
  EXPECT_EQ(cut.scope, 6);
}

TEST(PlacedObjectPick, WithinFourScaledPixelsAndNeverForTypeZero) {
  PlacedObject p(7, "evt");
  p.moveTo(100, 50);
  struct Case {
    float scale;
    int mx, my;
    bool hit;
  };
  const Case cases[] = {
      {1.0f, 104, 46, true},   // exactly 4 pixels away on both axes
      {1.0f, 105, 50, false},
      {2.0f, 208, 100, true},  // 4 unscaled pixels at scale 2
      {2.0f, 210, 100, false},
  };
  for (const auto& c : cases) {
    p.scale = c.scale;
    // The mouse position is in scaled pixels. At scale 2 the object lies at (200, 100), so 208 is
    // 8 screen pixels or 4 unscaled ones, a hit, while 210 is 5 unscaled ones, a miss.
    EXPECT_EQ(p.pick(c.mx, c.my, 0) == &p, c.hit) << c.mx << "," << c.my << " at " << c.scale;
  }
  PlacedObject none(0, "evt");
  EXPECT_EQ(none.pick(0, 0, 0), nullptr);
  EXPECT_EQ(none.select(3), 0);
  EXPECT_EQ(none.selCount, 0);
  EXPECT_EQ(p.select(2), 2);
  EXPECT_EQ(p.selCount, 2);

  EXPECT_EQ(p.isInside(99, 49, 101, 51), 1);
  EXPECT_EQ(p.isInside(100, 49, 101, 51), 0) << "an edge is outside";
  int pos[2];
  p.getPos(0, pos);
  EXPECT_EQ(pos[0], 100);
  p.moveBy(-10, 5);
  EXPECT_EQ(p.x, 90);
  EXPECT_EQ(p.y, 55);
}

TEST(PlacedObjectLabelChange, ClearingTheLabelClearsTheTypeForGood) {
  PlacedObject p(7, "evt");
  p.label.flags = 3;
  p.label.setText("");
  EXPECT_EQ(p.type, 0);
  EXPECT_EQ(p.label.flags, 0);
  // New text does not bring back the type that clearing removed; the 7 is lost.
  p.label.setText("again");
  EXPECT_STREQ(p.label.text, "again");
  EXPECT_EQ(p.type, 0);

  PlacedObject q(7, "x");
  q.label.scope = 0;
  EXPECT_STREQ(q.check(), "Invalid Scope!");
  q.label.setText("");
  EXPECT_EQ(q.check(), nullptr);
  EXPECT_EQ(q.getCode(), nullptr);
}

TEST(PlacedObjectCopy, CopiesLabelAndPositionWithoutId) {
  TestObj owner(5, "arrow");
  PlacedObject p(7, "evt");
  p.id = 40;
  p.moveTo(3, 4);
  p.label.value = 12;
  p.label.flags = 2;
  p.label.setLongText(5, "more");
  p.holder = &owner;
  PlacedObject* copy = static_cast<PlacedObject*>(p.duplicate());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->id, -1);
  EXPECT_EQ(copy->type, 7);
  EXPECT_EQ(copy->x, 3);
  EXPECT_EQ(copy->y, 4);
  EXPECT_STREQ(copy->label.text, "evt");
  EXPECT_EQ(copy->label.value, 12);
  EXPECT_EQ(copy->label.flags, 2);
  EXPECT_EQ(copy->label.scope, 5);
  EXPECT_STREQ(copy->label.longText, "more");
  // The copy needs its own buffer, as it is deleted below while p lives on.
  EXPECT_NE(copy->label.longText, p.label.longText);
  EXPECT_EQ(copy->holder, nullptr);
  EXPECT_EQ(p.holder, &owner);
  // The copy's label still reports its changes to the copy.
  copy->label.setText("");
  EXPECT_EQ(copy->type, 0);
  EXPECT_EQ(p.type, 7);
  delete copy;

  GfxObjList hits;
  EXPECT_EQ(p.searchCode("evt", nullptr, 0, 0, &hits), 1);
  EXPECT_EQ(hits.count(), 0) << "only Base::searchCode adds to the list";
  EXPECT_EQ(p.searchCode("ev", nullptr, 0, 0, &hits), 0);
}

TEST(PlacedObjectFile, RoundTripAndOldForms) {
  PlacedObject p(7, "go_home");
  p.id = 8;
  p.moveTo(-5, 12);
  p.label.value = 3;
  p.label.flags = 1;
  p.label.setLongText(2, "a note");
  std::string bytes = captureWrite([&](FILE* f) { p.write(f); });
  EXPECT_EQ(bytes.substr(0, 6), "-5\t12\n");
  // The label block sits inside the object's form: scope 2, length 6 for "a note", flags 1, both
  // texts, then the value 3.
  EXPECT_NE(bytes.find("2\t6\t1\na@note\ngo_home\n3\ngo_home\n"), std::string::npos);

  PlacedObject back;
  FILE* f = streamOf(bytes);
  ASSERT_EQ(back.read(f, 610), 1);
  fclose(f);
  EXPECT_EQ(back.x, -5);
  EXPECT_EQ(back.y, 12);
  EXPECT_EQ(back.id, 8);
  EXPECT_EQ(back.type, 7);
  EXPECT_STREQ(back.label.text, "go_home");
  EXPECT_EQ(back.label.value, 3);
  EXPECT_EQ(back.label.flags, 1);
  EXPECT_STREQ(back.label.longText, "a note");

  // Before version 26: the type code alone, no Base part, flags 0.
  PlacedObject old;
  old.label.flags = 6;
  std::string oldName = old.name;
  f = fopen(testDataPath("placed_v25.txt").c_str(), "r");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(old.read(f, 25), 1);
  fclose(f);
  EXPECT_EQ(old.type, 7);
  EXPECT_EQ(old.name, oldName);
  // The preset 6 must become 0 here, unlike the label's own read of version 537, which keeps the
  // flags it had.
  EXPECT_EQ(old.label.flags, 0);
  EXPECT_EQ(old.label.scope, 3);
  EXPECT_STREQ(old.label.text, "evt_a");
  EXPECT_EQ(old.label.value, 4);

  PlacedObject v64;
  f = fopen(testDataPath("placed_v64.txt").c_str(), "r");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(v64.read(f, 64), 1);
  fclose(f);
  EXPECT_EQ(v64.x, 10);
  EXPECT_EQ(v64.y, 20);
  EXPECT_STREQ(v64.name, "lbl");
  EXPECT_EQ(v64.id, 5);
  EXPECT_EQ(v64.type, 7);
  EXPECT_EQ(v64.label.scope, 3);
  EXPECT_STREQ(v64.label.text, "go");

  // Cut short after the Base part: nothing changes.
  PlacedObject keep(7, "keep");
  keep.moveTo(1, 1);
  // The position and Base part are complete in these bytes and the label's long text is missing.
  // The x of 1 instead of -5 shows that nothing is taken over until the whole form has been read.
  f = streamOf(bytes.substr(0, bytes.find("a@note")));
  EXPECT_EQ(keep.read(f, 610), 0);
  fclose(f);
  EXPECT_EQ(keep.x, 1);
  EXPECT_STREQ(keep.label.text, "keep");
}

}  // namespace
