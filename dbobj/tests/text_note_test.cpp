// Text notes: the text split at line ends (tabs, empty lines, leading spaces and long lines
// kept), the size that follows the text, picks and moves, copies with their own lines, the
// owner found again by id, and the text form before and after version 415.
#include "dbobj/text_note.h"

#include <gtest/gtest.h>

#include "core/kernel_flavour.h"

#include <cstring>
#include <string>

#include "dbobj/tests/support/coded_fakes.h"
#include "dbobj/tests/support/diagram_fakes.h"
#include "dbobj/tests/support/test_objects.h"

TEST(TextNoteText, MeasuredByItsLongestLineAndLineCount) {
  Info note(10, 20);
  EXPECT_EQ(note.type, 71);
  EXPECT_STREQ(note.name, "Info");
  EXPECT_STREQ(note.fontName, "MS Sans Serif");
  EXPECT_EQ(note.fontSize, 8);
  EXPECT_EQ(note.wordA, 1);
  note.setText("ab\ncdef");
  ASSERT_EQ(note.lines.count(), 2);
  EXPECT_EQ(note.longest, 4);
  EXPECT_EQ(note.bufferSize, 12);
  EXPECT_EQ(note.x2 - note.x1, 25);   // 4 x 6.4 truncated
  EXPECT_EQ(note.y2 - note.y1, 28);   // 2 x 14.4 truncated
  EXPECT_STREQ(note.getText(), "ab\ncdef\n");

  note.setText(nullptr);
  EXPECT_EQ(note.lines.count(), 0);
  EXPECT_EQ(note.x2, note.x1);
  EXPECT_EQ(note.y2, note.y1);
  EXPECT_EQ(note.bufferSize, 0);
  EXPECT_STREQ(note.getText(), "");
}

TEST(TextNoteText, SplitAtLineEndsOnly) {
  struct Case {
    const char* text;
    int lines;
    int longest;
    const char* back;   // getText
  };
  const std::string longLine(600, 'x');
  const std::string longText = "a\n" + longLine + "\nb";
  const Case cases[] = {
      {"col1\tcol2\n", 1, 9, "col1\tcol2\n"},          // a tab stays in its line
      {"a\n\nb", 3, 1, "a\n\nb\n"},                    // an empty line is kept
      {"  indented\n    more", 2, 10, "  indented\n    more\n"},
      {"crlf\r\nend", 2, 4, "crlf\nend\n"},            // CR LF is a line end too
      {"\n", 1, 0, "\n"},
      {longText.c_str(), 3, 600, nullptr},
  };
  for (const Case& c : cases) {
    Info note(0, 0);
    note.setText(c.text);
    EXPECT_EQ(note.lines.count(), c.lines) << c.text;
    EXPECT_EQ(note.longest, c.longest) << c.text;
    EXPECT_STREQ(note.getText(), c.back != nullptr ? c.back : (longText + "\n").c_str());
  }
}

TEST(TextNoteText, RoundTripKeepsEveryLine) {
  FakeDbServices db;
  Info note(10, 20);
  note.fontSize = 12;
  note.fontWord3 = 2;
  strcpy(note.fontName, "DejaVu Sans");
  const std::string text = "  leading\n\ttab\tinside\n\nafter an empty line\n" +
                           std::string(700, 'y') + "\nlast";
  note.setText(text.c_str());
  CodedBox owner(14, "Owner");
  owner.id = 12;
  note.setOwner(&owner);
  EXPECT_STREQ(note.baseClass, "Owner");
  EXPECT_EQ(note.hasBaseClass(), 1);
  std::string form = captureWrite([&](FILE* f) { EXPECT_EQ(note.write(f), 1); });
  EXPECT_NE(form.find("10\t20\t1\t0\n12\t0\t2\t0\nDejaVu@Sans\n"), std::string::npos);
  EXPECT_EQ(form.substr(form.size() - 6), "12\t14\n");

  Info back(0, 0);
  FILE* f = streamOf(form);
  ASSERT_EQ(back.read(f, DB_FILE_VERSION), 1);
  EXPECT_TRUE(dbAtEnd(f));
  fclose(f);
  EXPECT_EQ(std::string(back.getText()), text + "\n");
  EXPECT_EQ(back.lines.count(), 6);
  EXPECT_EQ(back.longest, 700);
  EXPECT_EQ(back.fontSize, 12);
  EXPECT_EQ(back.fontWord3, 2);
  EXPECT_STREQ(back.fontName, "DejaVu Sans");
  EXPECT_EQ(back.x1, 10);
  EXPECT_EQ(back.ownerId, 12);
  EXPECT_EQ(back.ownerType, 14);
  EXPECT_EQ(back.owner, nullptr);

  // Written again before any relink, the note keeps its owner reference.
  std::string again = captureWrite([&](FILE* out) { back.write(out); });
  EXPECT_EQ(again.substr(again.size() - 6), "12\t14\n");
}

TEST(TextNoteText, OwnerLineFromVersion415) {
  struct Case {
    const char* file;
    int ownerId, ownerType;
  };
  const Case cases[] = {{"note_v414.txt", 0, 0}, {"note_v415.txt", 12, 5}};
  for (const Case& c : cases) {
    Info note(0, 0);
    note.ownerId = 99;
    ASSERT_EQ(readObjectFile(diagramData(c.file).c_str(), &note), 1) << c.file;
    EXPECT_EQ(note.ownerId, c.ownerId) << c.file;
    EXPECT_EQ(note.ownerType, c.ownerType);
    EXPECT_EQ(note.id, 3);
    EXPECT_EQ(note.x1, 10);
    EXPECT_EQ(note.y1, 20);
    EXPECT_STREQ(note.fontName, "MS Sans Serif");
    EXPECT_STREQ(note.getText(), "ab\ncdef\n");
    EXPECT_EQ(note.x2, 35);
    EXPECT_EQ(note.y2, 48);
  }
  // Cut short: refused, the note keeps its text.
  Info note(0, 0);
  note.setText("keep");
  FILE* f = streamOf("NULL\nInfo\n3\t71\n0\t0\n0\n-1\n0\n0\n0\n0\n0\n16777215\n10\t20\t1\t0\n");
  EXPECT_EQ(note.read(f, 414), 0);
  fclose(f);
  EXPECT_STREQ(note.getText(), "keep\n");
  EXPECT_EQ(note.x1, 0);
}

TEST(TextNotePlace, PickMoveAndRectangle) {
  Info note(10, 20);
  note.setText("ab\ncdef");   // (10, 20)-(35, 48)
  EXPECT_EQ(note.pick(11, 21, 0), &note);
  EXPECT_EQ(note.pickPart, 0);
  EXPECT_EQ(note.pick(10, 30, 0), nullptr);   // on the edge
  EXPECT_EQ(note.pickPart, -1);
  int centre[2] = {0, 0};
  note.getPos(0, centre);
  EXPECT_EQ(centre[0], 22);
  EXPECT_EQ(centre[1], 34);
  int untouched[2] = {-1, -1};
  note.getPos(1, untouched);
  EXPECT_EQ(untouched[0], -1);

  note.moveTo(100, 100);   // centred on the mouse, size kept
  EXPECT_EQ(note.x1, 100 - 12);
  EXPECT_EQ(note.y1, 100 - 14);
  EXPECT_EQ(note.x2 - note.x1, 25);
  note.scale = 2.0f;
  note.moveTo(100, 100);
  EXPECT_EQ(note.x1, 50 - 12);
  note.moveBy(2, 3);
  EXPECT_EQ(note.x1, 40);
  EXPECT_EQ(note.y2, 67);

  note.scale = 1.0f;
  EXPECT_EQ(note.isInside(39, 38, 66, 68), 1);
  EXPECT_EQ(note.selCount, 1);
  EXPECT_EQ(note.isInside(40, 38, 66, 68), 0);

  // A note of a logic outside the open group is detached, unless it sits in a container.
  FakeBehaviour behaviour;
  DiagLogic logic;
  note.setLogic(&logic);
  note.setBaseClass("G");
  EXPECT_EQ(note.isDetached(), 1);
  EXPECT_EQ(note.pick(45, 40, 0), nullptr);
  note.container = &logic;
  EXPECT_EQ(note.isDetached(), 0);
  EXPECT_EQ(note.pick(45, 40, 0), &note);
}

TEST(TextNoteCopy, CopiesOwnTheirLines) {
  Info note(10, 20);
  note.setText("one\ntwo");
  note.wordB = 4;
  Info* copy = static_cast<Info*>(note.duplicate());
  EXPECT_STREQ(copy->getText(), "one\ntwo\n");
  EXPECT_EQ(copy->wordB, 4);
  EXPECT_EQ(copy->x2, note.x2);
  copy->setText("changed");
  EXPECT_STREQ(note.getText(), "one\ntwo\n");
  delete copy;
}

TEST(TextNoteCopy, RelinkFindsTheOwnerById) {
  DiagDatabase db;
  CodedBox owner(14, "Entity");
  owner.id = 12;
  db.objects.addElem(&owner);
  Info note(0, 0);
  note.ownerId = 12;
  note.ownerType = 14;
  note.relink();
  EXPECT_EQ(note.owner, &owner);
  EXPECT_EQ(note.hasOwner(), 1);
  note.ownerType = 5;   // no longer in the database
  note.relink();
  EXPECT_EQ(note.owner, nullptr);
  note.ownerId = 0;
  note.relink();
  EXPECT_EQ(note.owner, nullptr);
  note.setOwner(nullptr);
  EXPECT_EQ(note.baseClass, nullptr);
}

// In an engine a note keeps its place, font and owner but no lines; it writes an empty text
// block. The font name is cut to 79 characters in both flavours.
TEST(TextNoteText, AnEngineKeepsNoLines) {
  FakeDbServices db;
  Info note(10, 20);
  note.fontSize = 12;
  strcpy(note.fontName, "DejaVu Sans");
  const std::string longFace(120, 'F');
  note.setText("first\nsecond");
  std::string form = captureWrite([&](FILE* f) { EXPECT_EQ(note.write(f), 1); });
  const std::string face = "DejaVu@Sans";
  size_t at = form.find(face);
  ASSERT_NE(at, std::string::npos) << form;
  form.replace(at, face.size(), longFace);
  kernelSetEngine(1);
  Info back(0, 0);
  FILE* f = streamOf(form);
  const int read = back.read(f, DB_FILE_VERSION);
  fclose(f);
  std::string again = captureWrite([&](FILE* out) { back.write(out); });
  kernelSetEngine(0);
  ASSERT_EQ(read, 1);
  EXPECT_EQ(back.lines.count(), 0);
  EXPECT_EQ(back.x1, 10);
  EXPECT_EQ(back.fontSize, 12);
  EXPECT_EQ(std::string(back.fontName), std::string(79, 'F'));
  EXPECT_EQ(again.find("first"), std::string::npos) << again;
  Info empty(10, 20);
  empty.fontSize = 12;
  strcpy(empty.fontName, "DejaVu Sans");
  std::string emptyForm = captureWrite([&](FILE* out) { empty.write(out); });
  // The same text as a note without lines (the face aside).
  EXPECT_EQ(again.substr(again.find(std::string(79, 'F')) + 79),
            emptyForm.substr(emptyForm.find(face) + face.size()));
}
