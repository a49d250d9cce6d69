// Events and facts: parsing, reference counts, copies, snapshots.
#include "engine/kernel/event.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "engine/kernel/engine_clock.h"
#include "engine/kernel/snapshot_stream.h"

namespace {

// One text and what parsing must make of it. The expected value is taken from the first field that
// applies: textValue, then decimal, then a nonzero integer. A row with none of them checks only
// name, tag and multi.
struct ParseCase {
  const char* text;
  const char* name;
  int tag;            // expected tag
  const char* textValue;  // for T_Text
  double number;      // for numbers (decimal)
  int integer;        // for numbers (int)
  bool decimal;
  int multi;
};

}  // namespace

TEST(EventParse, NamesValuesAndLists) {
  // The name ends at the first blank. A number behind it goes into the value and leaves the tag
  // alone; other text becomes data with the tag T_Text. A comma anywhere sets multi: "go  \t 7,b"
  // gives the name "go", the value 7 and multi 1.
  const ParseCase cases[] = {
      {"speed 12.5", "speed", T_None, nullptr, 12.5, 0, true, 0},
      {"count 3", "count", T_None, nullptr, 0, 3, false, 0},
      {"label hello world", "label", T_Text, "hello world", 0, 0, false, 0},  // up to a comma
      {"target truck_1", "target", T_Text, "truck_1", 0, 0, false, 0},
      {"a,b", "a,b", T_None, nullptr, 0, 0, false, 1},
      {"go  \t 7,b", "go", T_None, nullptr, 0, 7, false, 1},  // leading blanks dropped
      {"plain", "plain", T_None, nullptr, 0, 0, false, 0},
      {"x -4", "x", T_None, nullptr, 0, -4, false, 0},
  };
  for (const auto& c : cases) {
    Event* e = new Event(c.text, T_None, nullptr, nullptr);
    EXPECT_STREQ(e->name, c.name) << c.text;
    EXPECT_EQ(e->tag, c.tag) << c.text;
    EXPECT_EQ(e->multi, c.multi) << c.text;
    EXPECT_EQ(e->refs, 1);
    if (c.textValue) {
      ASSERT_NE(e->data, nullptr) << c.text;
      EXPECT_STREQ(static_cast<char*>(e->data), c.textValue) << c.text;
    } else if (c.decimal) {
      EXPECT_DOUBLE_EQ(e->asDouble(), c.number) << c.text;
    } else if (c.integer) {
      EXPECT_EQ(e->asInt(), c.integer) << c.text;
    }
    // release returns the references left, so 0 means the event is gone and e may not be used
    // again.
    EXPECT_EQ(e->release(), 0);
  }
}

TEST(EventParse, LongNamesAreCutNeverOverrun) {
  const std::string longName(100, 'n');
  Event* e = new Event(longName.c_str(), T_None, nullptr, nullptr);
  // 31 characters plus the terminator; the rest of the 100 is dropped.
  EXPECT_EQ(std::strlen(e->name), 31u);
  e->release();
}

// Only text behind the name changes the tag, to T_Text. A number replaces the value but leaves
// T_Float as it was passed in.
TEST(EventParse, NumberKeepsTheTagGivenAtConstruction) {
  float f = 2.5f;
  Event* e = new Event("speed 12", T_Float, &f, nullptr);
  EXPECT_EQ(e->tag, T_Float);
  EXPECT_EQ(e->asInt(), 12);  // the parsed number replaces the copied float
  e->release();
}

TEST(EventRefs, LivesWhileHeldAndCopiesOwnTheirText) {
  engineClock.currentTime = 42.0;
  Event* e = new Event("note some text", T_None, nullptr, nullptr);
  // The time stamp is taken from the engine clock at construction, so the clock is set first.
  EXPECT_FLOAT_EQ(e->stamp, 42.0f);
  e->hold();
  EXPECT_EQ(e->release(), 1);  // still held
  Event* copy = new Event(*e);
  EXPECT_EQ(copy->tag, T_Text);
  EXPECT_NE(copy->data, e->data);  // duplicated, not shared
  EXPECT_STREQ(static_cast<char*>(copy->data), "some text");
  EXPECT_EQ(e->release(), 0);
  // Reading this after the original has been freed is the point: the copy must not refer to its
  // buffer.
  EXPECT_STREQ(static_cast<char*>(copy->data), "some text");
  copy->release();
  // These tests have no fixture, so the clock is put back by hand.
  engineClockReset();
}

TEST(EventRefs, PayloadCopyOutlivesItsSource) {
  unsigned char slot[356];
  std::memset(slot, 'a', sizeof slot);
  Event* e = new Event("_NewEnt", T_None, nullptr, nullptr);
  // Takes over all 356 bytes and sets the tag to T_Pointer. The first and the last byte are
  // checked below to show that the whole block was copied.
  e->takeCopyOf(slot, sizeof slot);
  std::memset(slot, 'b', sizeof slot);  // the ring slot is reused
  ASSERT_EQ(e->tag, T_Pointer);
  EXPECT_EQ(static_cast<unsigned char*>(e->data)[0], 'a');
  EXPECT_EQ(static_cast<unsigned char*>(e->data)[355], 'a');
  Event* copy = new Event(*e);
  e->release();
  // The original is already released, so the copied event must have a block of its own.
  EXPECT_EQ(static_cast<unsigned char*>(copy->data)[100], 'a');
  copy->release();
}

TEST(EventNames, SplitAtCommasOnlyWhenMulti) {
  Event* multi = new Event("a,b,c", T_None, nullptr, nullptr);
  int count = 0;
  // The test frees neither the array nor the names, and reads them while the event is still alive.
  char** names = multi->splitNames(&count);
  ASSERT_EQ(count, 3);
  EXPECT_STREQ(names[0], "a");
  EXPECT_STREQ(names[2], "c");
  multi->release();
  Event* single = new Event("alone", T_None, nullptr, nullptr);
  names = single->splitNames(&count);
  ASSERT_EQ(count, 1);
  EXPECT_STREQ(names[0], "alone");
  EXPECT_TRUE(single->isName("alone"));
  EXPECT_FALSE(single->isName("Alone"));  // case counts
  single->release();
}

TEST(EventTargets, KindTexts) {
  EXPECT_EQ(targetKindFromText("Logic"), TK_Logic);
  // "Unit" and "Master" give the same kind, so a text cannot always be recovered from its kind.
  EXPECT_EQ(targetKindFromText("Unit"), TK_Master);
  EXPECT_EQ(targetKindFromText("Master"), TK_Master);
  EXPECT_EQ(targetKindFromText("PDU"), TK_Pdu);
  EXPECT_EQ(targetKindFromText("Topic"), TK_Topic);
  EXPECT_EQ(targetKindFromText(""), TK_Default);
  // Unknown text gives -1 and not TK_Default, which is reserved for empty text. A caller can tell
  // a misspelled target from an absent one.
  EXPECT_EQ(targetKindFromText("Nowhere"), -1);
  EXPECT_STREQ(targetKindText(TK_Members), "Members");
  EXPECT_STREQ(targetKindText(TK_BehaveTree), "");
}

TEST(FactValues, SetReparsesAndTakesTheDuration) {
  Fact* f = new Fact("alarm 3", 10, nullptr);
  EXPECT_EQ(f->duration, 10);
  EXPECT_EQ(f->asInt(), 3);
  // The fact is parsed afresh in place: the number 3 gives way to the text "red", and the duration
  // is replaced even by 0. Adding to a fact database differs, as there a 0 keeps the old duration.
  f->set("alarm red", nullptr, 0);
  EXPECT_EQ(f->duration, 0);
  EXPECT_EQ(f->tag, T_Text);
  EXPECT_STREQ(static_cast<char*>(f->data), "red");
  Fact* copy = new Fact(*f);
  EXPECT_EQ(copy->duration, 0);
  EXPECT_STREQ(copy->name, "alarm");
  f->release();
  copy->release();
}

TEST(EventSnapshot, RecordRoundTripsWithoutTakingPointers) {
  FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  SnapshotStream stream(file);
  engineClock.currentTime = 7.5;
  // The address of the stream serves only as some non-null pointer to be left out of the record.
  Event* e = new Event("a,b 4", T_Pointer, &stream, nullptr);
  ASSERT_EQ(e->snapshot(&stream), 1);
  std::rewind(file);
  Event* back = new Event();
  ASSERT_EQ(back->restore(&stream), 1);
  EXPECT_STREQ(back->name, "a,b");
  EXPECT_FLOAT_EQ(back->stamp, 7.5f);
  EXPECT_EQ(back->multi, 1);
  // The tag survives while data is null, so after a restore T_Pointer alone does not promise a
  // payload.
  EXPECT_EQ(back->tag, T_Pointer);
  EXPECT_EQ(back->data, nullptr);  // a stored pointer is meaningless here
  // A record cut short fails without changing the event.
  std::rewind(file);
  ASSERT_EQ(std::fflush(file), 0);
  SnapshotStream shortStream(std::tmpfile());
  // A single string is all this stream holds, so the restore runs out of input after it. The
  // untouched "keep" shows that nothing is assigned until the whole record has been read.
  shortStream.putString("abc");
  std::rewind(shortStream.file());
  Event* cut = new Event("keep", T_None, nullptr, nullptr);
  EXPECT_EQ(cut->restore(&shortStream), 0);
  EXPECT_STREQ(cut->name, "keep");
  std::fclose(shortStream.file());
  cut->release();
  e->release();
  back->release();
  std::fclose(file);
  engineClockReset();
}
