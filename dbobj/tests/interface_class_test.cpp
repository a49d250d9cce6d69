/*
 * Feeds declaration text to CInterface and checks the variables, values and files that come out. A
 * parse turns marked lines into indexed variables and applies tags such as DEF and LBL; later
 * calls look those variables up, change, copy or write them, and a second parse has to keep what
 * still matches. getValue falls back to the default when no value is stored, so tests that need
 * the stored text look at value directly. The log pointer, captured stdout and CORVANE_DIR belong
 * to the whole process, so each test that redirects one puts it back. Header tests write their
 * files before they load anything.
 */
#include "dbobj/interface_class.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/log_file.h"
#include "core/paths.h"
#include "core/temp_strings.h"
#include "core/type_codes.h"
#include "dbobj/code_item.h"
#include "dbobj/interface_set.h"
#include "dbobj/tests/support/interface_fakes.h"
#include "dbobj/tests/support/test_objects.h"

namespace {

// Keeps list order, so comparing the result checks the sequence of the variables as well as their
// names.
std::vector<std::string> namesOf(CInterface& c) {
  std::vector<std::string> out;
  for (int i = 0; i < c.variables.nbElem(); i++) out.push_back(c.variables[i]->name);
  return out;
}

// Returns the index stored in each variable, which can differ from its list position: a skipped
// declaration may still use up a number.
std::vector<int> indexesOf(CInterface& c) {
  std::vector<int> out;
  for (int i = 0; i < c.variables.nbElem(); i++) out.push_back(c.variables[i]->index);
  return out;
}

// Captures what the class writes to the process log while fn runs.
template <class Fn> std::string logOf(Fn fn) {
  // The global pointer is swapped for a temporary file and put back after fn, which therefore has
  // to return normally.
  FILE* saved = logFile;
  logFile = tmpfile();
  fn();
  fflush(logFile);
  // Writing leaves the position at the end of the file, so ftell gives the number of bytes logged;
  // it must come before rewind.
  long size = ftell(logFile);
  rewind(logFile);
  std::string out((size_t)size, '\0');
  // A short read yields an empty string, so a test comparing the log text fails instead of
  // matching part of it.
  if (size > 0 && fread(&out[0], 1, (size_t)size, logFile) != (size_t)size) out.clear();
  fclose(logFile);
  logFile = saved;
  return out;
}

// Variables are matched by name across parses. The commented-out "gone" takes no index, hence 1,
// 2, 3. In the second text "mode" is missing and dropped, while "name" moves from 3 to 1 and
// "speed" from 1 to 2, both with their values.
TEST(InterfaceClassTest, ReparseDropsVanishedVariablesAndRenumbersKeepingValues) {
  CInterface c("Pilot");
  c.parseDeclarations(
      "float speed; //&& DEF[1]\n"
      "int mode;    //&& DEF[2]\n"
      "/* float gone; //&& */\n"
      "char name[16]; //&& DEF[x]\n");
  EXPECT_EQ(namesOf(c), (std::vector<std::string>{"speed", "mode", "name"}));
  EXPECT_EQ(indexesOf(c), (std::vector<int>{1, 2, 3}));
  c.setValue("speed", "5");
  c.setValue("mode", "7");
  c.setValue("name", "bob");
  // Set by hand to a non-zero number, so the 0 expected below shows that parsing resets the
  // counter.
  c.changeCount = 4;

  c.parseDeclarations(
      "char name[16]; //&& DEF[y]\n"
      "float speed; //&& DEF[1] LBL[Velocity]\n");
  EXPECT_EQ(namesOf(c), (std::vector<std::string>{"name", "speed"}));
  EXPECT_EQ(indexesOf(c), (std::vector<int>{1, 2}));
  EXPECT_STREQ(c.getValue("speed"), "5");
  EXPECT_STREQ(c.getValue("name"), "bob");
  EXPECT_STREQ(c.getLabel("speed"), "Velocity");
  EXPECT_STREQ(c.findVariable("name")->defaultValue, "y");  // the default comes again
  EXPECT_EQ(c.changeCount, 0);
  for (int i = 0; i < c.variables.nbElem(); i++) EXPECT_EQ(c.variables[i]->owner, &c);
}

// The index counts accepted lines, not variables: a is 1, the commented b uses up 2, c is 3 and d
// is 4. The "old" line uses up no number.
TEST(InterfaceClassTest, CommentLinesAndTheTwoMarkers) {
  CInterface c("C");
  c.parseDeclarations(
      "int a; //&& LBL[A]\n"
      "// int old; [!# LBL[Old]\n"     // a comment line with the alternative marker: skipped
      "// int b; //&& LBL[B]\n"        // taken (counts as a line), but declares nothing
      "int c; [!# LBL[C]\n"
      "int d; [!# x //&& LBL[D]\n");   // both markers: one line
  EXPECT_EQ(namesOf(c), (std::vector<std::string>{"a", "c", "d"}));
  EXPECT_EQ(indexesOf(c), (std::vector<int>{1, 3, 4}));
  EXPECT_STREQ(c.getLabel("c"), "C");
}

TEST(InterfaceClassTest, ClassTagSetsADefaultOfAnotherClassOfTheSet) {
  UsrInterface set(nullptr, "S");
  CInterface* main = new CInterface("Main");
  CInterface* other = new CInterface("Other");
  // The CLASS tag names a sibling, which is looked up in the set that both classes belong to, so
  // owner and membership are in place before main is parsed.
  main->owner = other->owner = &set;
  set.add(main);
  set.add(other);
  // speed starts with the default 1, so reading 5 later can only come from the tag in main.
  other->parseDeclarations("int speed; //&& DEF[1]\nCoord2D pos; //&&\n");
  // Blanks around the names in CLASS are ignored. A tag for a class that the set lacks has no
  // effect, and the empty DEF at the end leaves speed at 5. For a coordinate variable the DEF text
  // is a list of name(value) pairs that fills the nested x and y.
  main->parseDeclarations(
      "int own; //&&\n"
      "//&& CLASS[ Other , speed ] DEF[5]\n"
      "//&& CLASS[Other,pos] DEF[x(3), y(4)]\n"
      "//&& CLASS[Missing,speed] DEF[9]\n"
      "//&& CLASS[Other,speed] DEF[]\n");
  EXPECT_EQ(namesOf(*main), (std::vector<std::string>{"own"}));
  EXPECT_STREQ(other->getValue("speed"), "5");
  CInterface* pos = other->findVariable("pos")->firstNested();
  EXPECT_STREQ(pos->getValue("x"), "3");
  EXPECT_STREQ(pos->getValue("y"), "4");
}

// Two numberings meet here: getValue(int) takes the index that starts at 1, so 2 gives b, while
// getVariable takes the list position that starts at 0, so 0 gives a and 3 is past the end. A
// missing name gives -1 from the setters and valueEquals, and an empty string from the getters.
TEST(InterfaceClassTest, ValuesByNameAndByIndex) {
  CInterface c("C");
  c.parseDeclarations("int a; //&& DEF[1]\nint b; //&& DEF[2]\nCoord2D p; //&&\n");
  c.setValue("b", "20");
  EXPECT_STREQ(c.getValue("a"), "1");
  EXPECT_STREQ(c.getValue("b"), "20");
  EXPECT_STREQ(c.getValue("zz"), "");
  EXPECT_STREQ(c.getValue(2), "20");
  EXPECT_STREQ(c.getValue(1), "1");
  EXPECT_STREQ(c.getValue(9), "");
  EXPECT_EQ(c.valueEquals("b", "20"), 1);
  EXPECT_EQ(c.valueEquals("a", "2"), 0);
  EXPECT_EQ(c.valueEquals("zz", "2"), -1);
  EXPECT_EQ(c.setValue("zz", "2"), -1);
  // The value is the same as before and the result is still 1: it tells that the variable was
  // found, not that something changed.
  EXPECT_EQ(c.setValue("a", "1"), 1);
  EXPECT_EQ(c.setEnabled("a", 0), 1);
  EXPECT_EQ(c.findVariable("a")->enabled, 0);
  EXPECT_EQ(c.setReadOnly("zz", 1), -1);
  EXPECT_STREQ(c.getLabel("zz"), "");
  EXPECT_EQ(c.getUsrInterface("p"), c.findVariable("p")->nested);
  EXPECT_EQ(c.getUsrInterface("a"), nullptr);
  EXPECT_EQ(c.getVariable(0), c.findVariable("a"));
  EXPECT_EQ(c.getVariable(3), nullptr);
  EXPECT_EQ(c.getVariable(-1), nullptr);
  EXPECT_EQ(c.findPath("C:p:x"), c.findVariable("p")->firstNested()->findVariable("x"));
  EXPECT_EQ(c.findPath("y"), nullptr);    // nested variables need their holder's name
  EXPECT_EQ(c.findPath("p:y"), nullptr);  // with ':' the first part names the class
  EXPECT_EQ(c.findPath("D:a"), nullptr);
  EXPECT_EQ(c.addVariable("a", "x"), c.findVariable("a"));
  EXPECT_STREQ(c.addVariable("n", "v")->value, "v");
}

TEST(InterfaceClassTest, SetDefaultOfAMissingVariableIsLogged) {
  CInterface c("Pilot");
  c.addVariable("gain", nullptr);
  // Starts at a number that neither outcome returns, so the 0 below must come from the call.
  int result = -2;
  std::string log = logOf([&] { result = c.setDefault("lost", "1"); });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(log, "Cannot find variable <lost> in Interface <Pilot>\n");
  // Blanks and tabs around the default are cut off. The variable has no value of its own, so
  // getValue shows the new default.
  EXPECT_EQ(c.setDefault("gain", "  3\t"), 1);
  EXPECT_STREQ(c.getValue("gain"), "3");
}

// x exists beforehand with the value 5; the call renames the class, adds the missing y and z with
// "0" and leaves x alone. An unknown type name returns 0 and changes nothing, not even the class
// name.
TEST(InterfaceClassTest, PredefinedCoordinatesKeepValues) {
  CInterface c("whatever");
  c.addVariable("x", "5");
  EXPECT_EQ(c.makePredefined("Coord3D"), 1);
  EXPECT_STREQ(c.name, "Coord3D");
  EXPECT_EQ(namesOf(c), (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_STREQ(c.getValue("x"), "5");
  EXPECT_STREQ(c.getValue("z"), "0");
  EXPECT_STREQ(c.getLabel("y"), "Y");
  EXPECT_EQ(c.findVariable("z")->noSetter, 1);
  EXPECT_STREQ(c.getValue(3), "0");
  EXPECT_EQ(c.makePredefined("Coord4D"), 0);
  EXPECT_STREQ(c.name, "Coord3D");
}

// A variable needs a display tag and some value to appear: "hidden" lacks the tag and "blank"
// lacks the value. Bool text is normalised, so yes shows as true and 0 as false.
TEST(InterfaceClassTest, ValuesTextShowsDisplayedVariables) {
  CInterface c("C");
  c.parseDeclarations(
      "int a; //&& DSPL DEF[1]\n"
      "int hidden; //&& DEF[2]\n"
      "bool on; //&& DISPLAY DEF[yes]\n"
      "int blank; //&& DSPL\n");
  EXPECT_STREQ(c.getValuesText(), "[1, true]");
  c.setValue("on", "0");
  EXPECT_STREQ(c.getValuesText(), "[1, false]");
  c.setValue("a", std::string(60, '7').c_str());
  const char* text = c.getValuesText();
  // The long text is cut to 45 characters, opening bracket included, and the four characters
  // "...]" bring it to 49.
  EXPECT_EQ(strlen(text), 49u);
  EXPECT_EQ(std::string(text).substr(45), "...]");
  CInterface none("N");
  EXPECT_STREQ(none.getValuesText(), "");
}

// Variables are checked in list order and the first failure is reported. b has no value, so its
// default 9 is tested and hides the 8 in d until b is set to 1. A variable with neither value nor
// default passes, as a does.
TEST(InterfaceClassTest, CheckValuesReportsTheFirstInvalidValue) {
  CInterface c("C");
  c.parseDeclarations("int a; //&& MMX[0,5]\nint b; //&& MMX[0,5] DEF[9]\nint d; //&& MMX[0,5]\n");
  c.setValue("d", "8");
  EXPECT_STREQ(c.checkValues(), "B(9) is outbound [0,5]");
  c.setValue("b", "1");
  EXPECT_STREQ(c.checkValues(), "D(8) is outbound [0,5]");
  c.setValue("d", "");
  EXPECT_EQ(c.checkValues(), nullptr);
}

TEST(InterfaceClassTest, CopyIsDeepAndOwnedByTheCopy) {
  CInterface c("C");
  c.parseDeclarations("int a; //&& DEF[1]\nCoord2D p; //&&\n");
  c.setValue("a", "3");
  c.changeCount = 5;
  CInterface* copy = c.duplicate();
  EXPECT_STREQ(copy->name, "C");
  EXPECT_EQ(copy->changeCount, 0);
  EXPECT_EQ(copy->nbElem(), 0);  // the value store stays empty
  ASSERT_EQ(copy->variables.nbElem(), 2);
  EXPECT_NE(copy->variables[0], c.variables[0]);
  EXPECT_EQ(copy->variables[0]->owner, copy);
  // The index is not carried over: a has 1 in the source and -1 in the copy, so values are read by
  // name here.
  EXPECT_EQ(copy->variables[0]->index, -1);
  EXPECT_STREQ(copy->getValue("a"), "3");
  copy->setValue("a", "4");
  EXPECT_STREQ(c.getValue("a"), "3");
  CInterface target("T");
  target.addVariable("old", "1");
  // Copying replaces the target's variables instead of merging them, so "old" is gone afterwards.
  c.copyTo(&target);
  EXPECT_EQ(namesOf(target), (std::vector<std::string>{"a", "p"}));
  delete copy;
}

TEST(InterfaceClassTest, ClearValuesDeepAndCopyValuesFrom) {
  CInterface c("C");
  c.parseDeclarations("int a; //&&\nCoord2D p; //&&\n");
  c.setValue("a", "3");
  c.findVariable("p")->firstNested()->setValue("x", "9");
  CInterface other("C");
  // "extra" has no counterpart in the source; variables are paired by name, and the nested x is
  // reached through p.
  other.parseDeclarations("int a; //&&\nCoord2D p; //&&\nint extra; //&&\n");
  other.copyValuesFrom(&c);
  EXPECT_STREQ(other.getValue("a"), "3");
  EXPECT_STREQ(other.findVariable("p")->firstNested()->getValue("x"), "9");
  // The argument decides the depth: 0 clears the class's own values and leaves the nested x at 9,
  // 1 clears the nested ones too.
  c.clearValues(0);
  EXPECT_STREQ(c.findVariable("a")->value, "");
  EXPECT_STREQ(c.findVariable("p")->firstNested()->findVariable("x")->value, "9");
  c.clearValues(1);
  EXPECT_STREQ(c.findVariable("p")->firstNested()->findVariable("x")->value, "");
}

TEST(InterfaceClassTest, WriteAndReadBack) {
  CInterface c("Nav Unit");
  c.parseDeclarations("int a; //&& DEF[1]\nchar label[20]; //&& DEF[two words]\n");
  c.setValue("a", "3");
  std::string bytes = captureWrite([&](FILE* f) { c.write(f); });
  // After the class name and the variable count, each variable takes four lines: name, value,
  // default and tab-separated flags. Blanks inside a text become @, and an empty value is written
  // as *** so that its line is not blank.
  EXPECT_EQ(bytes, "Nav@Unit\n2\na\n3\n1\n0\t0\t0\t0\nlabel\n***\ntwo@words\n0\t0\t0\t0\n");
  CInterface back;
  FILE* f = streamOf(bytes);
  ASSERT_EQ(back.read(f, DB_FILE_VERSION), 1);
  fclose(f);
  EXPECT_STREQ(back.name, "Nav Unit");
  EXPECT_STREQ(back.getValue("label"), "two words");
  EXPECT_EQ(back.findVariable("a")->owner, &back);
  EXPECT_EQ(captureWrite([&](FILE* out) { back.write(out); }), bytes);

  // A count of zero is a valid class, so the read succeeds with no variables.
  CInterface empty;
  FILE* g = streamOf("E\n0\n");
  EXPECT_EQ(empty.read(g, DB_FILE_VERSION), 1);
  fclose(g);
  CInterface cut;
  // The header promises two variables and the stream holds one, so read returns 0 after storing
  // the first.
  FILE* h = streamOf("E\n2\na\n1\n1\n0\t0\t0\t0\n");
  testing::internal::CaptureStdout();
  EXPECT_EQ(cut.read(h, DB_FILE_VERSION), 0);
  std::string out = testing::internal::GetCapturedStdout();
  fclose(h);
  EXPECT_NE(out.find("variable 2 of 2 cut short"), std::string::npos);
  EXPECT_EQ(cut.variables.nbElem(), 1);  // what was read is kept
}

TEST(InterfaceClassTest, LibraryClassesAreNotUserDefined) {
  struct Case {
    const char* name;
    int userDefined;
  };
  const Case cases[] = {{"LinearDyn", 0}, {"LinearCtrl", 0}, {"lineardyn", 0}, {"LinearDyn2", 1},
                        {"Pilot", 1}};
  for (const Case& k : cases) {
    CInterface c(k.name);
    // A number that write never leaves behind, which shows that write itself works out the flag.
    // The name is compared whole and without regard to case: "lineardyn" counts as a library
    // class, "LinearDyn2" does not.
    c.userDefined = 7;
    captureWrite([&](FILE* f) { c.write(f); });
    EXPECT_EQ(c.userDefined, k.userDefined) << k.name;
  }
}

// Builds a private database folder and install folder for each test and points CORVANE_DIR at the
// second one.
class InterfaceClassHeaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = tempPath("root");
    // Clears what an interrupted run may have left, since a stale header would be found by the
    // searches.
    dirRemove(root.c_str());
    dbFolder = root + "/db";
    install = root + "/install";
    dirCreate((dbFolder + "/include").c_str());
    dirCreate((install + "/include").c_str());
    const char* old = getenv("CORVANE_DIR");
    hadInstall = old != nullptr;
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    if (old) oldInstall = old;
    setenv("CORVANE_DIR", install.c_str(), 1);
    utilCleanup();
  }
  void TearDown() override {
    if (hadInstall)
      setenv("CORVANE_DIR", oldInstall.c_str(), 1);
    else
      unsetenv("CORVANE_DIR");
    utilCleanup();
    dirRemove(root.c_str());
  }
  std::string root, dbFolder, install, oldInstall;
  // Separates a variable that was unset from one set to an empty string, so TearDown restores the
  // exact state.
  bool hadInstall = false;
};

TEST_F(InterfaceClassHeaderTest, DatabaseIncludeFolderThenTheInstallFolder) {
  FakeIfaceServices services;
  services.dbFolder = dbFolder;
  // Both folders hold an Engine.h with different defaults, so the value read tells which file was
  // used: 900 for the database, 1 for the install folder.
  writeWholeFile(dbFolder + "/include/Engine.h", "struct Engine {\n  int rpm; //&& DEF[900]\n};\n");
  writeWholeFile(install + "/include/Engine.h", "int rpm; //&& DEF[1]\n");
  writeWholeFile(install + "/include/Wheel.h", "float radius; //&& DEF[0.3]\n");
  writeWholeFile(dbFolder + "/include/eng_v2.h", "int torque; //&& DEF[40]\n");

  CInterface a("Engine");
  EXPECT_EQ(a.loadClassHeader("Engine"), 1);
  EXPECT_STREQ(a.getValue("rpm"), "900");
  CInterface b("Wheel");
  EXPECT_EQ(b.loadClassHeader("Wheel.h"), 1);  // not in the database: the install folder
  EXPECT_STREQ(b.getValue("radius"), "0.3");

  // A component of the model list names its own header file.
  IfaceObj component(TT_Component, "Gearbox");
  // Neither folder has a Gearbox.h, so the 40 can only be read through this file name.
  component.headerFile = "eng_v2.h";
  services.classObjects.push_back(&component);
  CInterface g("Gearbox");
  EXPECT_EQ(g.loadClassHeader("Gearbox"), 1);
  EXPECT_STREQ(g.getValue("torque"), "40");

  // A load that finds no header returns 0 and must leave the existing variables in place.
  CInterface missing("Nothing");
  missing.addVariable("kept", "1");
  EXPECT_EQ(missing.loadClassHeader("Nothing"), 0);
  EXPECT_EQ(namesOf(missing), (std::vector<std::string>{"kept"}));

  // Without a database folder only the install folder is searched.
  services.dbFolder.clear();
  CInterface c("Engine");
  EXPECT_EQ(c.loadClassHeader("Engine"), 1);
  EXPECT_STREQ(c.getValue("rpm"), "1");
}

TEST_F(InterfaceClassHeaderTest, HeaderNamesThatLeaveTheIncludeFolderAreRefused) {
  FakeIfaceServices services;
  services.dbFolder = dbFolder;
  // The file really exists one level above include, so a result of 0 comes from the check on the
  // name and not from a missing file.
  writeWholeFile(dbFolder + "/secret.h", "int pin; //&& DEF[1234]\n");
  writeWholeFile(dbFolder + "/include/ok.h", "int pin; //&& DEF[1]\n");
  const char* names[] = {"../secret", "../secret.h", "sub/ok", "..\\secret", "/etc/passwd",
                         "C:secret", "", nullptr};
  for (const char* name : names) {
    CInterface c("X");
    testing::internal::CaptureStdout();
    EXPECT_EQ(c.loadClassHeader(name), 0) << (name ? name : "(null)");
    std::string out = testing::internal::GetCapturedStdout();
    // The message tells a refused name from a header that was merely not found, as both return 0.
    EXPECT_NE(out.find("refused"), std::string::npos) << (name ? name : "(null)");
    EXPECT_EQ(c.variables.nbElem(), 0);
  }
  // A header file name given by a model object is checked the same way.
  IfaceObj component(TT_Component, "Thief");
  component.headerFile = "../secret.h";
  services.classObjects.push_back(&component);
  CInterface t("Thief");
  testing::internal::CaptureStdout();
  EXPECT_EQ(t.loadClassHeader("Thief"), 0);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("refused"), std::string::npos);
  EXPECT_EQ(t.variables.nbElem(), 0);
}

TEST(InterfaceClassTest, ParsingAlignsWithTheRepositoryClass) {
  FakeIfaceServices services;
  IfaceObj repository(TT_DataModel, "Pilot");
  CInterface* repoClass = new CInterface("Pilot");
  repoClass->owner = &repository.iface;
  repository.iface.add(repoClass);
  // Parsed before the repository is registered below, so these defaults come from the text alone.
  repoClass->parseDeclarations("int gain; //&& DEF[9]\nint other; //&& DEF[4]\n");
  repoClass->setValue("other", "6");
  services.models.push_back(&repository);

  UsrInterface set(nullptr, "EntityAttachment");
  CInterface* mine = new CInterface("Pilot");
  mine->owner = &set;
  set.add(mine);
  // Where the repository class has the same variable, what it currently reads replaces the default
  // in the text: gain gets the default 9, other gets the value 6 rather than the default 4. own is
  // unknown there and keeps 2. The variables' own values stay empty.
  mine->parseDeclarations("int gain; //&& DEF[1]\nint other; //&& DEF[1]\nint own; //&& DEF[2]\n");
  EXPECT_STREQ(mine->findVariable("gain")->defaultValue, "9");
  EXPECT_STREQ(mine->findVariable("other")->defaultValue, "6");
  EXPECT_STREQ(mine->findVariable("own")->defaultValue, "2");
  EXPECT_STREQ(mine->findVariable("gain")->value, "");
}

}  // namespace
