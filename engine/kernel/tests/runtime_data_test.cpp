// MData and NamedValue: tags decide what is owned, copied or borrowed.
#include "engine/kernel/runtime_data.h"

#include <gtest/gtest.h>

#include <cstring>

// Pins down how a tagged value treats what it is given: text is duplicated, a float is kept by
// value and an entity pointer is only borrowed. The numeric phase and tag codes are compared with
// literal numbers, so renumbering one of them fails here. A named value's copy must hold its own
// text while carrying the words across.
TEST(RuntimeDataMData, TagsOwnCopyOrBorrow) {
  char text[] = "owned";
  MData m(T_Text, text);
  ASSERT_NE(m.data, static_cast<void*>(text));
  text[0] = 'X';
  EXPECT_STREQ(static_cast<char*>(m.data), "owned");

  float f = 1.25f;
  m.set(T_Float, &f);
  // A float leaves data null and is read through asFloat(), so the tag has to be known before data
  // is used.
  EXPECT_EQ(m.data, nullptr);
  EXPECT_FLOAT_EQ(m.asFloat(), 1.25f);

  int borrowed = 0;
  m.set(T_Entity, &borrowed);
  EXPECT_EQ(m.data, &borrowed);
  // borrowed is a local variable, so release() must drop the pointer without deleting it.
  m.release();
  EXPECT_EQ(m.tag, T_None);
  EXPECT_EQ(m.data, nullptr);
}

TEST(RuntimeDataMData, PhaseAndTagCodesAreTheContract) {
  const int phases[][2] = {{INIT, 111},     {CLEAN, 113},        {RESET, 114},    {EXIT, 115},
                           {ENABLE, 116},   {DISABLE, 117},      {SNAPSHOT, 118}, {RESTORE, 119},
                           {REBUILD, 120},  {ENTITY_FOCUS, 121}, {START, 122},    {PAUSE, 123},
                           {STOP, 124},     {RECORD, 125},       {REPLAY, 126},   {ADD_ENTITY, 127},
                           {DEL_ENTITY, 128}, {TIME_JUMP, 132},  {UPDATE, 133},   {RESUME, 135},
                           {RESIZE, 138},   {EVENT, 140},        {ENTITY_UNFOCUS, 141},
                           {ENTITY_REPOS, 143}};
  for (const auto& p : phases) EXPECT_EQ(p[0], p[1]);
  const int tags[][2] = {{T_Text, 1001},     {T_Pointer, 1002}, {T_Float, 1003}, {T_Entity, 1004},
                         {T_Keyboard, 1005}, {T_Message, 1006}, {T_Mouse, 1007}, {T_File, 1008}};
  for (const auto& t : tags) EXPECT_EQ(t[0], t[1]);
  // The codes left to us must not meet any other.
  for (const auto& p : phases) EXPECT_NE(p[0], _INIT);
  for (const auto& t : tags) EXPECT_NE(t[0], T_Init);
}

TEST(RuntimeDataNamedValue, CopyDuplicatesTextAndWords) {
  NamedValue a("range", T_Text, "far");
  a.words[0] = 5;
  a.words[3] = 9;
  NamedValue b;
  b.copyFrom(a);
  EXPECT_STREQ(b.name, "range");
  EXPECT_NE(b.data, a.data);
  EXPECT_STREQ(static_cast<char*>(b.data), "far");
  EXPECT_EQ(b.words[0], 5);
  EXPECT_EQ(b.words[3], 9);
  const std::string longName(120, 'q');
  a.setName(longName.c_str());
  // An overlong name is cut, not refused: of 120 characters, 79 remain before the terminator.
  EXPECT_EQ(std::strlen(a.name), 79u);
}
