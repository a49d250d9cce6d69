/*
 * Checks how a piece of user code is stored, wrapped in marker lines, searched, written and read
 * back, first for a single CodeItem, then for the five parts of CodeParts and the sim/gui pair of
 * DisplayCode. The usual path is setText and setOwner, then write through captureWrite, a
 * comparison with bytes built by block(), and a read from streamOf for a chosen file version.
 * Three globals steer the results: the engine flag, omitCode and codeMarkers. Several tests switch
 * them midway and later statements rely on that, so the order inside a test matters.
 */
#include "dbobj/code_item.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "core/kernel_flavour.h"
#include "core/log_file.h"
#include "dbobj/tests/support/test_objects.h"

namespace {

// The fixture is there for its TearDown, which gtest runs even when a failed ASSERT leaves the
// test body early. Without it a test ending in engine mode, such as SearchAndReplace, would hand
// that mode to the next test run in the same process.
class CodeItemTest : public ::testing::Test {
 protected:
  void TearDown() override {
    kernelSetEngine(0);
    omitCode = 0;
    codeMarkers = 0;
  }
};

// A code item block as CodeItem::write gives it for a version of 557 or later.
std::string block(const std::string& stored, const char* name = "***",
                  const char* owner = "0\t0\t0\n***\n") {
  // The count covers the stored text only, and nothing separates the text from the name, so a
  // reader must take exactly that many bytes. block("abc") starts with 3, a newline and abc***.
  // Callers pass line ends inside the text as the byte 0xBC, the form that write gives them.
  return std::to_string(stored.size()) + "\n" + stored + name + "\n" + owner;
}

// Turns the outcome into one string, so a failed read and an item without text stay
// distinguishable in a single comparison. The text is copied into the result before the item is
// destroyed.
std::string readText(const std::string& bytes, int version) {
  CodeItem item;
  FILE* f = streamOf(bytes);
  int ok = item.read(f, version);
  fclose(f);
  if (!ok) return "<failed>";
  return item.text ? item.text : "<null>";
}

TEST_F(CodeItemTest, SetTextKeepsNothingShortOrEqualToTheDefault) {
  CodeItem item;
  // The texts are writable arrays, not literals, because setText edits the buffer it is given. A
  // single character is not kept even when there is no default to compare it with.
  char one[] = "x";
  item.setText(one, nullptr);
  EXPECT_EQ(item.text, nullptr);
  char def[] = "default";
  item.setText(def, "default");
  EXPECT_EQ(item.text, nullptr);
  char crlf[] = "a\r\nb";
  item.setText(crlf, "default");
  EXPECT_STREQ(item.text, "a\nb");
  EXPECT_STREQ(crlf, "a\nb");   // the caller's text is normalised in place
  // A null text clears the item, and getText then answers an empty string instead of null.
  item.setText(nullptr, nullptr);
  EXPECT_EQ(item.text, nullptr);
  EXPECT_STREQ(item.getText(), "");
}

TEST_F(CodeItemTest, LinesBlanksAndDifferences) {
  struct Case {
    const char* text;
    int lines;
    int longest;
  };
  // The line count is the number of LFs plus one, so "a\nbcde\n" has 3 lines, the last one empty;
  // only a null text counts 0. The longest length leaves the LF out, which gives 4 for bcde.
  const Case cases[] = {
      {nullptr, 0, 0},
      {"ab", 1, 0},           // a last line without LF is not measured
      {"abc\nde", 2, 3},
      {"a\nbcde\n", 3, 4},
  };
  for (const auto& c : cases) {
    CodeItem item;
    // An item owns a text that is not marked shared, so it gets a heap copy here and not the
    // literal itself.
    if (c.text) item.text = strdup(c.text);
    EXPECT_EQ(item.countLines(), c.lines) << (c.text ? c.text : "null");
    EXPECT_EQ(item.maxLineLength(), c.longest) << (c.text ? c.text : "null");
  }
  CodeItem empty;
  // Assigned directly because setText keeps nothing this short. An empty text still counts as one
  // line, unlike a null one.
  empty.text = strdup("");
  EXPECT_EQ(empty.countLines(), 1);

  CodeItem item;
  EXPECT_EQ(item.isBlank(), 1);
  EXPECT_EQ(item.differs("x"), 1);
  // Blank means nothing but comments and white space, in both comment styles. One statement after
  // a comment, as in the next text, is enough to end it.
  char comment[] = "// only a comment\n  /* and a block */\n\t\n";
  item.setText(comment, nullptr);
  EXPECT_EQ(item.isBlank(), 1);
  char code[] = "// note\nint x;\n";
  item.setText(code, nullptr);
  EXPECT_EQ(item.isBlank(), 0);
  EXPECT_EQ(item.differs("// NOTE\nINT X;\n"), 0);   // equality ignores case
  EXPECT_EQ(item.differs("int y;"), 1);
  EXPECT_EQ(item.differs(nullptr), 1);
}

TEST_F(CodeItemTest, SearchAndReplace) {
  CodeItem item;
  char text[] = "foo(1); FOO(2); foo(3);";
  item.setText(text, nullptr);
  // The last argument chooses between counting (0) and replacing (1). Both answer the number of
  // exact matches, here 2 because FOO differs in case, and the second call finds the same 2 since
  // the first changed nothing.
  EXPECT_EQ(item.searchReplace("foo", "bar", 0), 2);
  EXPECT_EQ(item.searchReplace("foo", "bar", 1), 2);
  EXPECT_STREQ(item.text, "bar(1); FOO(2); bar(3);");
  EXPECT_EQ(item.searchReplace("zzz", "y", 1), 0);
  // A case-insensitive match makes replaceText answer 1 even though only exact
  // occurrences are replaced.
  EXPECT_EQ(item.replaceText("foo", "qux"), 1);
  EXPECT_STREQ(item.text, "bar(1); FOO(2); bar(3);");
  EXPECT_EQ(item.replaceText("bar", "q"), 1);
  EXPECT_STREQ(item.text, "q(1); FOO(2); q(3);");
  EXPECT_EQ(item.replaceText("none", "q"), 0);
  // In engine mode the search answers 0 and leaves the text alone, although q still occurs twice.
  kernelSetEngine(1);
  EXPECT_EQ(item.searchReplace("q", "z", 1), 0);
  EXPECT_STREQ(item.text, "q(1); FOO(2); q(3);");
}

TEST_F(CodeItemTest, MarkersWrapTheTextOnceAndNeedAnOwner) {
  CodeItem item;
  char text[] = "int a;";
  item.setText(text, nullptr);
  // The arguments are owner type, owner id, tag, name and kind. The BEGIN line shows type, id and
  // tag in that order (5 12 3), whereas a written block puts the id first (12, 5, 3).
  item.setOwner(5, 12, 3, "T.source", 0);
  EXPECT_STREQ(item.getText(), "int a;");   // markers off
  codeMarkers = 1;
  const std::string begin = "//@@ BEGIN 5 12 3 (T.source) ----------- Do not remove!\n";
  // The END line gives the type as a word, Task for 5. It brings its own leading LF, so the marker
  // starts a line even when the text has no final newline.
  const std::string end = "\n//@@ END Task (T.source) ----------- Do not remove!\n";
  EXPECT_EQ(item.getText(), begin + "int a;" + end);

  struct Case {
    const char* text;
    std::string expected;
  };
  // Each marker is tested separately: a text that already has one gets only the other, and a text
  // with both comes back unchanged.
  const Case cases[] = {
      {"x;\n//@@ END", begin + "x;\n//@@ END"},
      {"//@@ begin\nx;", "//@@ begin\nx;" + end},   // the test ignores case
      {"//@@ BEGIN\nx;\n//@@ END", "//@@ BEGIN\nx;\n//@@ END"},
  };
  for (const auto& c : cases) {
    std::string buffer = c.text;
    item.setText(&buffer[0], nullptr);
    EXPECT_EQ(item.getText(), c.expected) << c.text;
  }

  CodeItem unowned;
  char other[] = "y;";
  unowned.setText(other, nullptr);
  unowned.setOwner(5, 0, 3, nullptr, 0);
  EXPECT_STREQ(unowned.getText(), "y;");   // owner id 0: the bare text
  // An owner id of 4 is enough for the wrapping although the name is missing; the markers then
  // show NULL in its place.
  unowned.setOwner(5, 4, 3, nullptr, 0);
  EXPECT_EQ(std::string(unowned.getText()),
            "//@@ BEGIN 5 4 3 (NULL) ----------- Do not remove!\ny;"
            "\n//@@ END Task (NULL) ----------- Do not remove!\n");
  kernelSetEngine(1);
  EXPECT_STREQ(unowned.getText(), "y;");   // the engine never wraps
}

TEST_F(CodeItemTest, SetOwnerLogsAMissingId) {
  FILE* log = tmpfile();
  // The log is swapped for a temporary file so that the message can be read back. TearDown does
  // not restore logFile, so this test has to do it before it closes the file.
  FILE* saved = logFile;
  logFile = log;
  CodeItem item;
  // The answer 0 reports the missing id, but the fields are stored all the same, as the next three
  // checks show.
  EXPECT_EQ(item.setOwner(5, -1, 2, "T.init", 7), 0);
  EXPECT_EQ(item.ownerId, -1);
  EXPECT_EQ(item.kind, 7);
  EXPECT_STREQ(item.ownerName, "T.init");
  omitCode = 1;
  EXPECT_EQ(item.setOwner(5, -1, 2, "T.init", 0), 1);   // quiet while exporting
  omitCode = 0;
  BaseItem obj(6, "act");
  obj.id = 8;
  // attachTo takes type and id from the object and joins its name and the given part with a dot;
  // without a part the object's name stands alone.
  EXPECT_EQ(item.attachTo(&obj, 3, "cond", 1), 1);
  EXPECT_STREQ(item.ownerName, "act.cond");
  EXPECT_EQ(item.ownerType, 6);
  EXPECT_EQ(item.attachTo(&obj, 3, nullptr, 1), 1);
  EXPECT_STREQ(item.ownerName, "act");
  logFile = saved;
  rewind(log);
  char line[128] = {0};
  ASSERT_NE(fgets(line, sizeof line, log), nullptr);
  EXPECT_STREQ(line, "CodeItem type: 5 (Task) tag 2 id == -1!\n");
  // Four calls set an owner while this log was in place, and only the first wrote to it: the
  // second ran with omitCode set, the two attachTo calls had the valid id 8.
  EXPECT_EQ(fgets(line, sizeof line, log), nullptr);   // one line only
  fclose(log);

  kernelSetEngine(1);
  // omitCode is 0 again here, so the answer 1 for id -1 comes from the engine flag alone.
  CodeItem engineItem;
  EXPECT_EQ(engineItem.setOwner(5, -1, 2, "T.init", 0), 1);
  EXPECT_EQ(engineItem.ownerName, nullptr);   // nothing stored in an engine
}

TEST_F(CodeItemTest, BlockRoundTripAndOldForms) {
  CodeItem item;
  char text[] = "if (a) {\n  b();\n}\n";
  item.setText(text, nullptr);
  item.name = strdup("my code");
  item.setOwner(5, 12, 3, "T.source", 0);
  std::string bytes = captureWrite([&](FILE* f) { item.write(f); });
  // Each LF becomes one byte 0xBC, so the count equals the length of the text, 18 here. The space
  // in the name is written as @ and turned back on reading.
  EXPECT_EQ(bytes, block("if (a) {\xbc  b();\xbc}\xbc", "my@code", "12\t5\t3\nT.source\n"));
  CodeItem back;
  FILE* f = streamOf(bytes);
  ASSERT_EQ(back.read(f, 610), 1);
  fclose(f);
  EXPECT_STREQ(back.text, text);
  EXPECT_STREQ(back.name, "my code");
  EXPECT_EQ(back.ownerId, 12);
  EXPECT_EQ(back.ownerType, 5);
  EXPECT_EQ(back.tag, 3);
  EXPECT_STREQ(back.ownerName, "T.source");
  EXPECT_EQ(captureWrite([&](FILE* out) { back.write(out); }), bytes);

  // Version 546: owner fields without a name line; before 546: the block alone.
  CodeItem mid;
  // The count 3 ends the text after abc, so the 4 right behind it already belongs to the owner
  // line: id 4, type 5, tag 6.
  f = streamOf("3\nabc4\t5\t6\nown\n");
  ASSERT_EQ(mid.read(f, 546), 1);
  fclose(f);
  EXPECT_EQ(mid.name, nullptr);
  EXPECT_EQ(mid.ownerId, 4);
  EXPECT_STREQ(mid.ownerName, "own");
  CodeItem old;
  f = streamOf("3\nabc");
  ASSERT_EQ(old.read(f, 545), 1);
  fclose(f);
  EXPECT_STREQ(old.text, "abc");
  EXPECT_EQ(old.ownerName, nullptr);

  // An empty block reads as no text.
  CodeItem none;
  // A count of 0 is a valid block and not a failure: read answers 1 and the text is null, not
  // empty.
  f = streamOf(block(""));
  ASSERT_EQ(none.read(f, 610), 1);
  fclose(f);
  EXPECT_EQ(none.text, nullptr);
}

TEST_F(CodeItemTest, CutShortBlocksFailAndKeepTheItem) {
  // The inputs break off at four points: before the count, inside the 20 bytes announced, after
  // the text where version 610 expects a name, and inside the owner fields.
  const char* inputs[] = {"", "20\nshort", "3\nabc", "3\nabc***\n4\t5"};
  for (const char* in : inputs) {
    CodeItem item;
    char text[] = "kept";
    item.setText(text, nullptr);
    testing::internal::CaptureStdout();
    FILE* f = streamOf(in);
    EXPECT_EQ(item.read(f, 610), 0) << in;
    fclose(f);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("cannot read code"), std::string::npos);
    // In the last two inputs the new text abc was complete, and still the old one must survive: a
    // read that fails late may not have replaced anything.
    EXPECT_STREQ(item.text, "kept") << in;
  }
}

TEST_F(CodeItemTest, OldCodeIsUpgradedOnceTokenWise) {
  struct Case {
    const char* stored;
    int version;
    const char* expected;
  };
  // Each replacement has a last version it applies to, tested on both sides: N_Loop changes at 128
  // but not at 129. since is changed in two separate ranges, so 482 and 504 convert it while 483
  // and 509 do not.
  const Case cases[] = {
      {"N_Loop;", 128, "TN_Loop;"},
      {"TN_Loop; N_Loop", 128, "TN_Loop; TN_Loop"},   // never "TTN_Loop"
      {"N_Loop;", 129, "N_Loop;"},
      {"x=N_Stop+N_Continue;", 100, "x=TN_Stop+TN_Continue;"},
      {"MyN_Loop N_Loop2", 100, "MyN_Loop N_Loop2"},   // other identifiers stay
      {"drawCone(1);", 126, "drawPie(1);"},
      {"drawCone(1);", 127, "drawCone(1);"},
      {"getBaseFreq()", 427, "getClockFreq()"},
      {"t.since(0)", 482, "t.time(0)"},
      {"t.since(0)", 483, "t.since(0)"},
      {"t.since(0)", 504, "t.time(0)"},
      {"t.since(0)", 509, "t.since(0)"},
      {"FlightManage* m; FlightManager* n;", 550, "FlightManager* m; FlightManager* n;"},
      {"FlightManage* m;", 551, "FlightManage* m;"},
      {"dyn->forceSpeed(3); Dyn()->forceAltitude(1);", 572,
       "dyn->speed.enforce(3); Dyn()->altitude.enforce(1);"},
      {"// no break, RESET\n", 580, "break; // \n"},
      {"// no break, RESET\n", 581, "// no break, RESET\n"},
  };
  for (const auto& c : cases) {
    std::string text = c.stored;
    // The swap is byte for byte, so the size taken afterwards is the right count for the block.
    for (char& ch : text)
      if (ch == '\n') ch = '\xbc';
    std::string bytes = std::to_string(text.size()) + "\n" + text;
    // The tail of a block depends on the version: text alone before 546, owner lines from 546, and
    // a name line ahead of them from 557. The cases at 550 and 551 therefore carry an owner but no
    // name.
    if (c.version >= 557) bytes += "***\n";
    if (c.version >= 546) bytes += "0\t0\t0\n***\n";
    EXPECT_EQ(readText(bytes, c.version), c.expected) << c.stored << " @" << c.version;
  }
  // The engine stores the text as read.
  kernelSetEngine(1);
  EXPECT_EQ(readText("7\nN_Loop;", 128), "N_Loop;");
}

TEST_F(CodeItemTest, MarkerLinesAreDroppedOnlyAtLineStart) {
  TestObj task(5, nullptr);
  ASSERT_EQ(dbLoadItem(testDataPath("code_v128.txt").c_str(), &task), 1);
  EXPECT_STREQ(task.description.text, "if (x) return TN_Loop;\nreturn TN_Stop; // TN_Continue\n");

  std::string inside = "x; // see //@@ END here\xbc";
  EXPECT_EQ(readText(block(inside), 610), "x; // see //@@ END here\n");

  kernelSetEngine(1);
  // In engine mode the marker line stays in the text even though it stands at a line start.
  std::string marked = "//@@ BEGIN 1 2 3 (x)\xbcy;\xbc";
  EXPECT_EQ(readText(block(marked), 610), "//@@ BEGIN 1 2 3 (x)\ny;\n");
}

TEST_F(CodeItemTest, CopyingTextsRespectsABorrowedTarget) {
  CodeItem src;
  char text[] = "source text";
  src.setText(text, nullptr);
  src.name = strdup("n");
  src.ownerId = 5;
  CodeItem target;
  static char borrowed[] = "belongs elsewhere";
  // shared set to 1 marks a text the item does not own. This one is a static array, which must
  // never be passed to free, so copyTo has to replace the pointer without releasing it and reset
  // the flag for its own copy.
  target.text = borrowed;
  target.shared = 1;
  src.copyTo(&target);   // must not free the borrowed text
  EXPECT_STREQ(target.text, "source text");
  EXPECT_NE(target.text, src.text);
  EXPECT_EQ(target.shared, 0);
  EXPECT_STREQ(target.name, "n");
  EXPECT_EQ(target.ownerId, 0);   // owner fields are not copied
  EXPECT_STREQ(borrowed, "belongs elsewhere");

  CodeItem alias;
  alias.text = borrowed;
  alias.shared = 1;
  // For a shared text freeText only drops the pointer; the array itself is not released.
  alias.freeText();
  EXPECT_EQ(alias.text, nullptr);
}

// ---------------------------------------------------------------------------------------------
// CodeParts

TEST_F(CodeItemTest, CodePartsVirtualSlotOrder) {
  // The position in this list is the slot expected, from clear at 0 to defaultInline at 11.
  // Inserting or moving a virtual method among them shifts the slots behind it and fails here.
  const long slots[] = {
      vtableSlot(&CodeParts::clear),           vtableSlot(&CodeParts::copyTo),
      vtableSlot(&CodeParts::getInclude),      vtableSlot(&CodeParts::getInit),
      vtableSlot(&CodeParts::getSource),       vtableSlot(&CodeParts::getVariables),
      vtableSlot(&CodeParts::getInline),       vtableSlot(&CodeParts::defaultInclude),
      vtableSlot(&CodeParts::defaultInit),     vtableSlot(&CodeParts::defaultSource),
      vtableSlot(&CodeParts::defaultVariables), vtableSlot(&CodeParts::defaultInline),
  };
  for (long i = 0; i < 12; i++) EXPECT_EQ(slots[i], i);
}

TEST_F(CodeItemTest, DefaultTextsAndSetters) {
  CodeParts parts;
  // callbackKind selects the default text of the init part: -1 gives the general callback, 33 the
  // same with EXIT in place of CLEAN, and 32 a text of its own for instances.
  EXPECT_EQ(parts.callbackKind, -1);
  EXPECT_STREQ(parts.getInclude(), "// Declare here #include, #define and typedef\n\n");
  EXPECT_STREQ(parts.getSource(), "// Implement here all your global methods\n\n");
  EXPECT_STREQ(parts.getVariables(), "// Declare here your global classes\n\n");
  EXPECT_STREQ(parts.getInline(), "// Declare here all global inline functions\n\n");
  const std::string callback =
      "// Callback part\n// function udata() (returning void*) can be used.\n\nswitch (_phase) "
      "{\n\n  case INIT: {\n  } break;\n\n  case RESET: {\n  } break;\n\n  case CLEAN: {\n  } "
      "break;\n\n  case SNAPSHOT: {\n  } break;\n\n  case RESTORE: {\n  } break;\n\n  case "
      "REBUILD: {\n  } break;\n\n  case ADD_ENTITY: {\n   Entity* ent = _udata(Entity);\n   (void) ent;\n  } "
      "break;\n\n  case DEL_ENTITY: {\n   Entity* ent = _udata(Entity);\n   (void) ent;\n  } break;\n\n  case "
      "ENTITY_FOCUS: {\n   Entity* ent = _udata(Entity);\n   (void) ent;\n  } break;\n\n  case ENTITY_UNFOCUS: "
      "{\n     Entity* ent = _udata(Entity);\n     (void) ent;\n  } break;\n}\n";
  EXPECT_EQ(parts.getInit(), callback);
  parts.callbackKind = 33;
  std::string exitForm = callback;
  // 10 is the length of "case CLEAN", which occurs once in the text.
  exitForm.replace(exitForm.find("case CLEAN"), 10, "case EXIT");
  EXPECT_EQ(parts.getInit(), exitForm);
  parts.callbackKind = 32;
  const std::string instance =
      "// Instance Entity/Player callback part\n// function udata() (returning void*) can be "
      "used.\n\nswitch (_phase) {\n\n  case INIT: {\n  } break;\n\n  case RESET: {\n  } "
      "break;\n\n  case START: {  // when SIM start\n  } break;\n\n  case PAUSE: {  // when SIM "
      "pause\n  } break;\n\n  case RESUME: { // when SIM resume\n  } break;\n\n  case STOP: {   "
      "// when SIM stop\n  } break;\n\n  case ENABLE: {\n  } break;\n\n  case DISABLE: {\n  } "
      "break;\n\n  case ENTITY_FOCUS: {\n   Entity* ent = _udata(Entity);\n   (void) ent;\n  } break;\n\n  case "
      "ENTITY_UNFOCUS: {\n     Entity* ent = _udata(Entity);\n     (void) ent;\n  } break;\n\n  case CLEAN: { // "
      "at exit\n  } break;\n\n  case SNAPSHOT: {\n  } break;\n\n  case RESTORE: {\n  } "
      "break;\n\n  case REBUILD: {\n  } break;\n}\n";
  EXPECT_EQ(parts.getInit(), instance);
  EXPECT_LT(instance.size(), 800u);

  // Setting a part to its default leaves it empty, so the default is answered again.
  std::string def = instance;
  // callbackKind is still 32, so instance is the default that setInit compares with.
  parts.setInit(&def[0]);
  EXPECT_EQ(parts.init.text, nullptr);
  char mine[] = "my init";
  parts.setInit(mine);
  EXPECT_STREQ(parts.getInit(), "my init");
  char inc[] = "#include <x>";
  parts.setInclude(inc);
  EXPECT_STREQ(parts.getInclude(), "#include <x>");

  kernelSetEngine(1);   // the engine only empties a part that is set
  char other[] = "other include";
  parts.setInclude(other);
  EXPECT_EQ(parts.include.text, nullptr);
  EXPECT_STREQ(parts.getInclude(), "// Declare here #include, #define and typedef\n\n");
}

TEST_F(CodeItemTest, PartsAreWrittenIncludeVariablesInlineInitSource) {
  CodeParts parts;
  parts.callbackKind = 32;
  char a[] = "inc", b[] = "ini", c[] = "src", d[] = "var", e[] = "inl";
  parts.setInclude(a);
  parts.setInit(b);
  parts.setSource(c);
  parts.setVariables(d);
  parts.setInline(e);
  // setTags numbers include, init, source, variables and inline from 1 to 5 and puts the owner's
  // name before each part name. The file order differs, so the tags appear there as 1, 4, 5, 2, 3.
  parts.setTags(5, 12, "T");
  EXPECT_STREQ(parts.init.ownerName, "T.init");
  EXPECT_EQ(parts.inlineCode.tag, 5);
  std::string bytes = captureWrite([&](FILE* f) { parts.write(f); });
  // callbackKind comes first, on a line of its own, ahead of the five blocks.
  EXPECT_EQ(bytes, "32\n" + block("inc", "***", "12\t5\t1\nT.include\n") +
                       block("var", "***", "12\t5\t4\nT.variables\n") +
                       block("inl", "***", "12\t5\t5\nT.inline\n") +
                       block("ini", "***", "12\t5\t2\nT.init\n") +
                       block("src", "***", "12\t5\t3\nT.source\n"));
  CodeParts back;
  FILE* f = streamOf(bytes);
  ASSERT_EQ(back.read(f, 610), 1);
  fclose(f);
  EXPECT_EQ(back.callbackKind, 32);
  EXPECT_STREQ(back.inlineCode.text, "inl");
  EXPECT_STREQ(back.source.text, "src");
  EXPECT_EQ(captureWrite([&](FILE* out) { back.write(out); }), bytes);

  // A version-19 file has no inline part: four blocks.
  CodeParts old;
  // The leading -1 is callbackKind. Reading an inline block here would take ini for it and shift
  // the parts that follow, so the version has to decide how many blocks are read.
  f = streamOf("-1\n3\ninc3\nvar3\nini3\nsrc");
  ASSERT_EQ(old.read(f, 19), 1);
  fclose(f);
  EXPECT_STREQ(old.include.text, "inc");
  EXPECT_STREQ(old.variables.text, "var");
  EXPECT_EQ(old.inlineCode.text, nullptr);
  EXPECT_STREQ(old.init.text, "ini");
  EXPECT_STREQ(old.source.text, "src");

  // Cut short: nothing changes.
  testing::internal::CaptureStdout();
  // The stream ends after the second of four blocks. back must keep the parts from the full read
  // above, including source, which this input never reaches.
  f = streamOf("-1\n3\ninc3\nvar");
  EXPECT_EQ(back.read(f, 19), 0);
  fclose(f);
  testing::internal::GetCapturedStdout();
  EXPECT_STREQ(back.include.text, "inc");
  EXPECT_STREQ(back.source.text, "src");

  // Without an owner name the part name stands alone, with no leading dot.
  parts.setTags(5, 12, nullptr);
  EXPECT_STREQ(parts.variables.ownerName, "variables");
  BaseItem obj(6, "act");
  obj.id = 3;
  // The extra text follows the object's name after a comma, and the part name comes last after a
  // dot.
  parts.tagOwner(&obj, "x");
  EXPECT_STREQ(parts.source.ownerName, "act,x.source");
  parts.tagOwner(&obj, nullptr);
  EXPECT_STREQ(parts.source.ownerName, "act.source");
}

TEST_F(CodeItemTest, PartsCopySearchAndOwner) {
  CodeParts parts;
  TestObj owner(5, "own");
  parts.owner = &owner;
  parts.callbackKind = 33;
  parts.root.mark = 4;
  char a[] = "call x();", b[] = "x = 1; x++;";
  parts.setSource(a);
  parts.setVariables(b);
  EXPECT_STREQ(parts.getOwnerName(), "own");
  // The copy points to the same owner, but its texts are duplicates.
  CodeParts copy(&parts);
  EXPECT_EQ(copy.owner, &owner);
  EXPECT_EQ(copy.callbackKind, 33);
  EXPECT_STREQ(copy.source.text, "call x();");
  EXPECT_NE(copy.source.text, parts.source.text);
  // x occurs once in the source part and twice in the variables. The replacement may be null
  // because the last argument 0 only counts.
  EXPECT_EQ(parts.searchReplace("x", nullptr, 0), 3);
  // The answer adds up one per changed part, not per occurrence, so three replacements in two
  // parts give 2.
  EXPECT_EQ(parts.replaceText("x", "y"), 2);
  EXPECT_STREQ(parts.variables.text, "y = 1; y++;");
  CodeParts none;
  EXPECT_STREQ(none.getOwnerName(), "");

  kernelSetEngine(1);   // engine copies leave the target's texts empty
  CodeParts engineCopy;
  char c[] = "old text";
  engineCopy.source.setText(c, nullptr);
  parts.copyTo(&engineCopy);
  EXPECT_EQ(engineCopy.callbackKind, 33);
  EXPECT_EQ(engineCopy.source.text, nullptr);
  EXPECT_EQ(parts.searchReplace("y", nullptr, 0), 0);
}

// ---------------------------------------------------------------------------------------------
// DisplayCode

const char* simText() { return "sim default"; }

TEST_F(CodeItemTest, DisplayCodePair) {
  DisplayCode code;
  char s[] = "sim();", g[] = "gui();";
  code.sim.setText(s, nullptr);
  code.gui.setText(g, nullptr);
  // The pair keeps the function, not its text: copyTo passes the pointer on and clear resets it to
  // null.
  code.setDefaults(simText, nullptr);
  // Only id and name are passed in; setOwner itself supplies type 151 and the tags 10 for sim and
  // 11 for gui.
  code.setOwner(9, "Scn");
  EXPECT_EQ(code.sim.ownerType, 151);
  EXPECT_EQ(code.sim.tag, 10);
  EXPECT_EQ(code.gui.tag, 11);
  EXPECT_STREQ(code.gui.ownerName, "Scn.gui");
  std::string bytes = captureWrite([&](FILE* f) { code.write(f); });
  EXPECT_EQ(bytes, block("sim();", "***", "9\t151\t10\nScn.sim\n") +
                       block("gui();", "***", "9\t151\t11\nScn.gui\n"));
  DisplayCode back;
  FILE* f = streamOf(bytes);
  ASSERT_EQ(back.read(f, 610), 1);
  fclose(f);
  EXPECT_STREQ(back.gui.text, "gui();");

  DisplayCode copy;
  code.copyTo(&copy);
  EXPECT_EQ(copy.simDefault, &simText);
  EXPECT_STREQ(copy.sim.text, "sim();");
  // One match in sim and one in gui, added up.
  EXPECT_EQ(code.searchReplace("()", nullptr, 0), 2);

  // A version-24 file holds the sim block only.
  DisplayCode old;
  // A second block does follow in the stream, so gui stays null because of the version and not
  // because the data ran out.
  f = streamOf("4\nsim;4\ngui;");
  ASSERT_EQ(old.read(f, 24), 1);
  EXPECT_STREQ(old.sim.text, "sim;");
  EXPECT_EQ(old.gui.text, nullptr);
  fclose(f);

  code.setOwner(9, nullptr);
  EXPECT_STREQ(code.sim.ownerName, "sim");
  code.clear();
  EXPECT_EQ(code.sim.text, nullptr);
  EXPECT_EQ(code.simDefault, nullptr);
}

}  // namespace
