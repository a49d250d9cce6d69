/*
 * Tests how DbOptions is saved to its text file, read back from current and older versions, and
 * consulted by other code as the current options. The round-trip tests fill an object with
 * distinct values, save it, load it into a fresh one and compare fields and bytes. The version
 * tests load fixture files and check what a reader fills in or converts for layouts that lacked a
 * field. The later tests edit an object directly, or make it current with setCurrentOptions and
 * watch the rate, shorthand and plan code follow it. Tests that do so put the earlier pointer
 * back, since the current options outlive a single test.
 */
#include "database/db_options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/code_shortcuts.h"
#include "core/paths.h"
#include "core/kernel_flavour.h"
#include "core/rates.h"
#include "core/time_texts.h"
#include "database/preferences.h"
#include "platform/fs.h"
#include "dbobj/interface_set.h"
#include "dbobj/plan_point.h"
#include "database/tests/support/db_test_env.h"

namespace {

// Each test gets its own scratch folder, which is also set as the install folder while the test
// runs. Code that builds paths from the install folder therefore gives results under dir. TearDown
// runs before dir is destroyed, so the install folder setting is cleared before its folder object
// goes away.
class DbOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override { useInstallFolder(dir.path()); }
  void TearDown() override { clearInstallFolder(); }
  ScratchDir dir;
};

// Every field away from its default, so that a writer or reader that drops or swaps one shows.
void fillDistinct(DbOptions& o) {
  // The order counts: expectSameOptions compares the lists index by index, and a loaded object has
  // the defaults in front of the names of its file. Adding mine_dm.lst before these calls would
  // give the same names in another order and fail the comparison.
  o.restoreDefaultLists(40);  // a reader adds the default list files first
  o.restoreDefaultLists(18);
  strcpy(o.compilerFolder, "/opt/Microsoft Visual Studio 10.0/VC");
  strcpy(o.compilerTools, "/opt/tools bin");
  o.setBuildPath("$(BUILD_ROOT)/bin");
  strcpy(o.defines, "A=1,B");
  strcpy(o.linkOptions, "/STACK:1000");
  o.setTargetName("drone");
  strcpy(o.sources, "x.cpp,y.cpp");
  strcpy(o.includeFolders, "inc1,inc2");
  o.setLibraries("m.lib n.lib");
  strcpy(o.ignoredLibraries, "libc.lib");
  strcpy(o.libraryFolders, "/lib/a");
  o.generalOption1 = 11; o.sendPlanChanges = 0; o.generalOption2 = 12; o.generalOption3 = 13;
  o.autoStart = 2; o.quietRuntimeMsgs = 0; o.generalOption4 = 14; o.geodesicRoads = 1;
  o.generalOption5 = 15; o.runtimeLibrary = 0; o.targetKind = 1; o.entityPoolFlag = 0;
  o.generalOption6 = 16; o.latLonDecimal = 1; o.generalOption7 = 17; o.generalOption8 = 18;
  // The line feed inside the prologue checks that a text of several lines survives in a file that
  // is otherwise read line by line.
  o.setBatchPrologue("set A=1\nset B=2");
  o.setBatchEpilogue("echo end");
  // Base and clock differ (60 and 50), so a reader that copies one into the other shows.
  // asynchronous has to be 0: with it on, save replaces both frequencies in the saved object with
  // 1000 / asyncStepMs while the file keeps the older ones, and the comparison after a load would
  // fail.
  o.baseFrequency = 60; o.clockFrequency = 50; o.asyncStepMs = 7; o.asynchronous = 0;
  o.worldCoordType = 2; o.mapBackground = 0x123456; o.watchersEnabled = 0;
  o.addDataModelList("mine_dm.lst");
  o.addComponentList("mine_cp.lst");
  o.generalOption9 = 19; o.displayRecord.value1 = 3; o.displayRecord.value2 = 4;
  // These reals, like 4.25 and 8.5 below, are exact in binary and short in decimal, so they can go
  // through text and still compare with plain equality. A value such as 0.1 could come back
  // slightly different if written with few digits.
  o.displayRecord.reals[0] = 1.5f; o.displayRecord.reals[1] = 2.5f; o.displayRecord.reals[2] = 3.5f;
  o.displayRecord.colour = 0x445566;
  o.generalOption10 = 20; o.expandShortcuts = 0; o.debugBuild = 1; o.linkDebugInfo = 1;
  o.setStartPage("http://example.invalid/start.html");
  o.optimisation = 1; o.wholeProgramOpt = 1; o.usedModelsOnly = 0; o.usedFeaturesOnly = 0;
  o.usedSpritesOnly = 0; o.generalOption11 = 21; o.reals[0] = 4.25f; o.reals[1] = 8.5f;
  o.latitudeScaling = 1; o.keepGeoCentre = 0; o.mapAreaOption = 3; o.largeAddressAware = 1;
  o.setSymbolFile("/sym/a.def");
  o.setSymbol2525File("/sym/b.def");
}

// Compares field by field, and each failure message carries the field's name through #f. A field
// new to DbOptions must be added here and in fillDistinct, or its loss goes unseen by this
// comparison. The engine link's two switches are left out because they are not saved. For texts,
// null equals only null: a null that comes back as an empty string is a failure.
void expectSameOptions(const DbOptions& a, const DbOptions& b) {
#define SAME_INT(f) EXPECT_EQ(a.f, b.f) << #f
#define SAME_STR(f) EXPECT_STREQ(a.f, b.f) << #f
  SAME_STR(compilerFolder); SAME_STR(compilerTools); SAME_STR(buildFolder); SAME_STR(defines);
  SAME_STR(linkOptions); SAME_STR(targetName); SAME_STR(sources); SAME_STR(includeFolders);
  SAME_STR(libraries); SAME_STR(ignoredLibraries); SAME_STR(libraryFolders);
  SAME_INT(generalOption1); SAME_INT(sendPlanChanges); SAME_INT(generalOption2);
  SAME_INT(generalOption3); SAME_INT(autoStart); SAME_INT(quietRuntimeMsgs);
  SAME_INT(generalOption4); SAME_INT(geodesicRoads); SAME_INT(generalOption5);
  SAME_INT(runtimeLibrary); SAME_INT(targetKind); SAME_INT(entityPoolFlag);
  SAME_INT(generalOption6); SAME_INT(latLonDecimal); SAME_INT(generalOption7);
  SAME_INT(generalOption8); SAME_STR(batchPrologue); SAME_STR(batchEpilogue);
  SAME_INT(baseFrequency); SAME_INT(clockFrequency); SAME_INT(asyncStepMs);
  SAME_INT(asynchronous); SAME_INT(worldCoordType); SAME_INT(mapBackground);
  SAME_INT(watchersEnabled); SAME_INT(generalOption9); SAME_INT(displayRecord.value1);
  SAME_INT(displayRecord.value2); SAME_INT(displayRecord.reals[0]);
  SAME_INT(displayRecord.reals[1]); SAME_INT(displayRecord.reals[2]);
  SAME_INT(displayRecord.colour); SAME_INT(generalOption10); SAME_INT(expandShortcuts);
  SAME_INT(debugBuild); SAME_INT(linkDebugInfo); SAME_STR(startPage); SAME_INT(optimisation);
  SAME_INT(wholeProgramOpt); SAME_INT(usedModelsOnly); SAME_INT(usedFeaturesOnly);
  SAME_INT(usedSpritesOnly); SAME_INT(generalOption11); SAME_INT(reals[0]);
  SAME_INT(reals[1]); SAME_INT(latitudeScaling); SAME_INT(keepGeoCentre);
  SAME_INT(mapAreaOption); SAME_INT(largeAddressAware); SAME_STR(symbolFile);
  SAME_STR(symbol2525File);
#undef SAME_INT
#undef SAME_STR
  // The counts must match before the loop indexes both lists. A failed ASSERT returns from this
  // helper only, so the calling test goes on with its next statement.
  ASSERT_EQ(a.list_dml.nbElem(), b.list_dml.nbElem());
  for (int i = 0; i < a.list_dml.nbElem(); i++) EXPECT_STREQ(a.list_dml[i], b.list_dml[i]);
  ASSERT_EQ(a.list_cmp.nbElem(), b.list_cmp.nbElem());
  for (int i = 0; i < a.list_cmp.nbElem(); i++) EXPECT_STREQ(a.list_cmp[i], b.list_cmp[i]);
}

}  // namespace

TEST_F(DbOptionsTest, SaveThenLoadGivesBackEveryFieldAndTheSameBytes) {
  DbOptions a;
  fillDistinct(a);
  ASSERT_EQ(a.save(dir.file("a.opt").c_str()), 1);
  DbOptions b;
  ASSERT_EQ(b.load(dir.file("a.opt").c_str()), 1);
  expectSameOptions(a, b);
  // Saving the loaded object again catches what the field comparison cannot, such as a value
  // formatted differently after a load or something written that no compared field holds.
  ASSERT_EQ(b.save(dir.file("b.opt").c_str()), 1);
  EXPECT_EQ(readWholeFile(dir.file("a.opt")), readWholeFile(dir.file("b.opt")));
  std::string text = readWholeFile(dir.file("a.opt"));
  // The version number stands alone on the first line, where a reader finds it before it has to
  // choose a layout.
  EXPECT_EQ(text.compare(0, 4, "610\n"), 0);
  EXPECT_EQ(text.find('\r'), std::string::npos);
}

// A path longer than its field is neither read nor written: cut, it would name another file.
TEST_F(DbOptionsTest, APathLongerThanItsFieldIsRefused) {
  // The path is split into folder names of 120 and 130 characters because common file systems
  // limit a single name to 255 bytes. The parts after the scratch folder already give 120 + 131 +
  // 6 = 257 characters, so the length check below holds however short the scratch path is. The
  // folders really exist, so a refusal cannot come from a missing folder.
  std::string folder = dir.file(std::string(120, 'a'));
  ASSERT_TRUE(fsMakeDirs(folder.c_str()));
  folder += "/" + std::string(130, 'b');
  ASSERT_TRUE(fsMakeDirs(folder.c_str()));
  const std::string path = folder + "/x.opt";
  ASSERT_GE(path.size(), 256u);
  DbOptions a;
  a.baseFrequency = 45;
  // Both refusals are reported on standard output, so the capture must span the save and the load,
  // and end before the texts are searched.
  testing::internal::CaptureStdout();
  EXPECT_EQ(a.save(path.c_str()), 0);
  EXPECT_EQ(a.load(path.c_str()), 0);
  const std::string said = testing::internal::GetCapturedStdout();
  EXPECT_FALSE(fileExists(path.c_str()));
  EXPECT_NE(said.find("is longer than 255: not written"), std::string::npos) << said;
  EXPECT_NE(said.find("is longer than 255: not read"), std::string::npos) << said;
}

// The engine link's switches live in memory only: on in new options of both flavours, never
// written (the file of options with them off is the file of options with them on), and left as
// they are by a load.
TEST_F(DbOptionsTest, LinkSwitchesAreOnInMemoryAndNeverInTheFile) {
  // The flavour is global state: it is kept here and set again after the loop, so that later tests
  // run with the one they expect.
  const int flavour = kernelIsEngine();
  for (int engine : {0, 1}) {
    SCOPED_TRACE(engine);
    kernelSetEngine(engine);
    DbOptions on;
    EXPECT_EQ(on.monitorSwitch, 1);
    EXPECT_EQ(on.interfaceSwitch, 1);
    ASSERT_EQ(on.save(dir.file("on.opt").c_str()), 1);
    DbOptions off;
    off.monitorSwitch = 0;
    off.interfaceSwitch = 0;
    ASSERT_EQ(off.save(dir.file("off.opt").c_str()), 1);
    EXPECT_EQ(readWholeFile(dir.file("on.opt")), readWholeFile(dir.file("off.opt")));
    // The file comes from options with the switches on, yet the object with them off keeps its
    // zeros. The load below crosses the other way, so neither result can come from the file.
    ASSERT_EQ(off.load(dir.file("on.opt").c_str()), 1);
    EXPECT_EQ(off.monitorSwitch, 0);
    EXPECT_EQ(off.interfaceSwitch, 0);
    DbOptions loaded;
    ASSERT_EQ(loaded.load(dir.file("off.opt").c_str()), 1);
    EXPECT_EQ(loaded.monitorSwitch, 1);
    EXPECT_EQ(loaded.interfaceSwitch, 1);
  }
  kernelSetEngine(flavour);
}

TEST_F(DbOptionsTest, ReaderAcceptsCrLfLineEnds) {
  DbOptions a;
  fillDistinct(a);
  // These texts are dropped before the save, so the test covers the line ends of the file's own
  // layout and not carriage returns within a batch text or start page.
  a.setBatchPrologue(nullptr);
  a.setBatchEpilogue(nullptr);
  a.setStartPage(nullptr);
  ASSERT_EQ(a.save(dir.file("a.opt").c_str()), 1);
  std::string text = readWholeFile(dir.file("a.opt")), crlf;
  // The saved file has bare line feeds, so putting one carriage return before each gives exactly
  // one CR LF pair per line.
  for (char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  writeWholeFile(dir.file("crlf.opt"), crlf);
  DbOptions b;
  ASSERT_EQ(b.load(dir.file("crlf.opt").c_str()), 1);
  expectSameOptions(a, b);
}

TEST_F(DbOptionsTest, Version75FileTakesClockFromBaseAndTurnsWatchersOn) {
  DbOptions o;
  ASSERT_EQ(o.load(fixture("options_v75.opt").c_str()), 1);
  // After a load, version holds the number read from the file, not the 610 that a save writes.
  EXPECT_EQ(o.version, 75);
  EXPECT_EQ(o.baseFrequency, 20);
  EXPECT_EQ(o.clockFrequency, 20);
  EXPECT_EQ(o.watchersEnabled, 1);
  EXPECT_EQ(o.worldCoordType, 2);
  EXPECT_EQ(o.generalOption5, 2);           // files up to 144 copy the coordinate type
  EXPECT_EQ(o.mapBackground, 0xEEEEEE);     // old white background
  EXPECT_EQ(o.runtimeLibrary, 1);           // files up to 217 use the shared run-time
  EXPECT_EQ(o.targetKind, 1);
  EXPECT_EQ(o.quietRuntimeMsgs, 1);
  EXPECT_STREQ(o.targetName, "engine");
  EXPECT_STREQ(o.libraries, "a.lib b.lib");
  EXPECT_STREQ(o.compilerFolder, "/opt/vc98");
  // A file this old gets no default lists, whereas the version 200 file in the next test starts
  // with them.
  EXPECT_EQ(o.list_dml.nbElem(), 0);
  EXPECT_EQ(o.list_cmp.nbElem(), 0);
}

TEST_F(DbOptionsTest, Version200FileReadsItsShortFormsAndDefaultLists) {
  DbOptions o;
  ASSERT_EQ(o.load(fixture("options_v200.opt").c_str()), 1);
  EXPECT_EQ(o.runtimeLibrary, 1);
  EXPECT_EQ(o.targetKind, 2);
  EXPECT_EQ(o.sendPlanChanges, 0);
  EXPECT_EQ(o.geodesicRoads, 1);
  EXPECT_EQ(o.generalOption5, 3);
  EXPECT_EQ(o.debugBuild, 1);
  EXPECT_EQ(o.linkDebugInfo, 0);
  EXPECT_EQ(o.displayRecord.value1, 3);
  EXPECT_FLOAT_EQ(o.displayRecord.reals[0], 1.5f);
  EXPECT_FLOAT_EQ(o.displayRecord.reals[1], 2.5f);
  EXPECT_FLOAT_EQ(o.displayRecord.reals[2], 100.0f);
  EXPECT_EQ(o.displayRecord.colour, 4473924);
  EXPECT_EQ(o.generalOption10, 7);
  EXPECT_EQ(o.expandShortcuts, 0);
  EXPECT_EQ(o.baseFrequency, 25);
  EXPECT_EQ(o.clockFrequency, 25);
  EXPECT_EQ(o.watchersEnabled, 0);
  // An absent text is a null pointer, not an empty string, so code that uses the batch texts or
  // the start page must allow for null.
  EXPECT_EQ(o.batchPrologue, nullptr);
  EXPECT_STREQ(o.batchEpilogue, "echo done");
  EXPECT_EQ(o.startPage, nullptr);
  // The expected names are in list order, defaults first.
  const char* dm[] = {"default_dm.lst", "user_dm.lst"};
  const char* cp[] = {"default_cp.lst", "military_cp.lst", "user_cp.lst"};
  ASSERT_EQ(o.list_dml.nbElem(), 2);
  for (int i = 0; i < 2; i++) EXPECT_STREQ(o.list_dml[i], dm[i]);
  ASSERT_EQ(o.list_cmp.nbElem(), 3);
  for (int i = 0; i < 3; i++) EXPECT_STREQ(o.list_cmp[i], cp[i]);
  // The default user list in capitals is already there.
  EXPECT_EQ(o.addDataModelList("USER_DM.LST"), 0);
  EXPECT_EQ(o.list_dml.nbElem(), 2);
}

// One white fixture lies on each side of the limit. At 470 each colour channel drops from 0xFF to
// 0xEE; at 500 the white is taken as the user's choice and kept.
TEST_F(DbOptionsTest, WhiteBackgroundBecomesGreyOnlyBeforeVersion479) {
  DbOptions o470, o500;
  ASSERT_EQ(o470.load(fixture("options_v470_white.opt").c_str()), 1);
  ASSERT_EQ(o500.load(fixture("options_v500_white.opt").c_str()), 1);
  EXPECT_EQ(o470.mapBackground, 0xEEEEEE);
  EXPECT_EQ(o500.mapBackground, 0xFFFFFF);
  // The rest of the 470 layout: list names after the defaults, the symbol folder swap.
  EXPECT_EQ(o470.autoStart, 2);
  // The two default names take places 0 and 1, so the file's own name is found at 2.
  ASSERT_EQ(o470.list_dml.nbElem(), 3);
  EXPECT_STREQ(o470.list_dml[2], "extra_dm.lst");
  EXPECT_STREQ(o470.symbol2525File, "/data/7/Resource/ent_2525b.def");
  EXPECT_EQ(o470.mapAreaOption, 0);
  EXPECT_EQ(o470.keepGeoCentre, 1);
}

TEST_F(DbOptionsTest, ShortFileKeepsTheFieldsItLacks) {
  // The file stops after four lines, and the load still succeeds. The *** line fills a place of
  // its own: without it, "out" would be read one field too early and not reach buildFolder.
  writeWholeFile(dir.file("short.opt"), "610\n/opt/c\n***\nout\n");
  DbOptions o;
  o.mapBackground = 0x111111;  // kept through reset, and the file does not set it
  ASSERT_EQ(o.load(dir.file("short.opt").c_str()), 1);
  EXPECT_STREQ(o.compilerFolder, "/opt/c");
  EXPECT_STREQ(o.buildFolder, "out");
  EXPECT_STREQ(o.defines, "");
  EXPECT_EQ(o.baseFrequency, 30);
  EXPECT_EQ(o.mapBackground, 0x111111);
  EXPECT_EQ(o.load(dir.file("missing.opt").c_str()), 0);
}

TEST_F(DbOptionsTest, StartPageNamingAReleaseFolderReadsAsTheBlankPage) {
  DbOptions a;
  a.setStartPage("file:///C:/Build/RELEASE/index.html");
  ASSERT_EQ(a.save(dir.file("p.opt").c_str()), 1);
  DbOptions b;
  ASSERT_EQ(b.load(dir.file("p.opt").c_str()), 1);
  std::string expected = "file:///" + dir.path().substr(1) + "/Data/Resource/blank_page.html";
  EXPECT_STREQ(b.startPage, expected.c_str());
}

// With a step of 40 ms the save derives 1000 / 40 = 25 for both frequencies and leaves that in the
// saved object. The file gets the values from before, here the default 30, and a load does not
// derive them again, so b ends with 30 where a has 25.
TEST_F(DbOptionsTest, AsynchronousSaveWritesOldFrequenciesAndKeepsDerivedOnes) {
  DbOptions a;
  a.asynchronous = 1;
  a.asyncStepMs = 40;
  ASSERT_EQ(a.save(dir.file("async.opt").c_str()), 1);
  EXPECT_EQ(a.baseFrequency, 25);
  EXPECT_EQ(a.clockFrequency, 25);
  DbOptions b;
  ASSERT_EQ(b.load(dir.file("async.opt").c_str()), 1);
  EXPECT_EQ(b.baseFrequency, 30);
  EXPECT_EQ(b.clockFrequency, 30);
}

TEST_F(DbOptionsTest, BuildPathExpandsItsVariableOrStaysAsWritten) {
  DbOptions o;
  o.setBuildPath("$(BUILD_ROOT_T)/bin");
  // Cleared before the first expansion, so that a value from the environment the tests run in
  // cannot turn up in the result.
  unsetenv("BUILD_ROOT_T");
  EXPECT_STREQ(o.getBuildPath(), "$(BUILD_ROOT_T)/bin");
  setenv("BUILD_ROOT_T", "/srv/out", 1);
  o.setBuildPath("$(BUILD_ROOT_T)/bin2");  // a new folder text drops the cached expansion
  EXPECT_STREQ(o.getBuildPath(), "/srv/out/bin2");
  unsetenv("BUILD_ROOT_T");
  EXPECT_STREQ(o.getBuildPath(), "/srv/out/bin2");  // cached until the folder changes
}

TEST_F(DbOptionsTest, VersionFolderSwapAndTargetAndListEdits) {
  struct Case { const char* in; const char* out; };
  const Case cases[] = {
      {"C:\\crv\\6\\build", "C:\\crv\\7\\build"},
      {"C:\\crv\\5\\build", "C:\\crv\\7\\build"},
      {"/crv/5/build", "/crv/7/build"},
      {"/crv/15/build", "/crv/15/build"},
  };
  DbOptions o;
  // A folder named 5 or 6 becomes 7 with either kind of slash, but only as a whole path part: in
  // /crv/15/build the 5 follows a 1, so the path is left alone.
  for (const auto& c : cases) {
    o.setBuildPath(c.in);
    EXPECT_STREQ(o.buildFolder, c.out) << c.in;
  }
  // Only one .exe ending is taken off, so a doubled one leaves my.exe.
  o.setTargetName("my.exe.exe");
  EXPECT_STREQ(o.targetName, "my.exe");
  o.addSource("a.cpp");
  o.addSource("b.cpp");
  EXPECT_STREQ(o.sources, "a.cpp,b.cpp");
  o.removeSource("b.cpp");
  EXPECT_STREQ(o.sources, "a.cpp,");
  // The result is not a plain "changed" flag. Setting a new text gives 1 and repeating it gives 0,
  // but clearing it also gives 0 although the field goes from "x" to null.
  EXPECT_EQ(o.setBatchPrologue("x"), 1);
  EXPECT_EQ(o.setBatchPrologue("x"), 0);
  EXPECT_EQ(o.setBatchPrologue(""), 0);
  EXPECT_EQ(o.batchPrologue, nullptr);
  o.targetKind = 2;
  EXPECT_STREQ(o.targetExtension(), "dll");
  // A kind without an extension yields a placeholder text, not null, so the result can be used as
  // a string.
  o.targetKind = 5;
  EXPECT_STREQ(o.targetExtension(), "???");
}

// Only the text of the folder counts, in capitals or small letters; the folder need not exist. One
// object serves all cases and its field is overwritten directly, so the answer has to be worked
// out from the present text at each call. Code 4 stands for both a recognised 9.0 folder and the
// fallback, so it does not tell which of them applied.
TEST_F(DbOptionsTest, CompilerDetectionFromTheFolderText) {
  struct Case { const char* folder; int code; const char* name; };
  const Case cases[] = {
      {"C:\\Program Files\\Microsoft Visual Studio 14.0\\VC", 7, "VC++ 14.0 (2015)"},
      {"C:\\tools\\vc98", 1, "Unsupported"},
      {"/opt/visual studio 9.0", 4, "VC++ 9.0 (2008)"},
      {"/opt/none", 4, "VC++ 9.0 (2008)"},  // the settings' default compiler
  };
  DbOptions o;
  for (const auto& c : cases) {
    strcpy(o.compilerFolder, c.folder);
    EXPECT_EQ(o.compilerVersion(), c.code) << c.folder;
    EXPECT_STREQ(o.compilerVersionName(), c.name) << c.folder;
  }
}

TEST_F(DbOptionsTest, CurrentOptionsSetTheBaseRateAndTheLatLonMode) {
  // o is a local object: without the restore at the end, the current options would point at a
  // destroyed one.
  DbOptions* before = currentOptions();
  DbOptions o;
  o.baseFrequency = 60;
  o.latLonDecimal = 1;
  ASSERT_EQ(o.save(dir.file("rate.opt").c_str()), 1);
  setCurrentOptions(&o);
  EXPECT_EQ(rateOptionsBaseHz(), 60);
  DbOptions other;
  other.baseFrequency = 20;
  ASSERT_EQ(other.save(dir.file("rate20.opt").c_str()), 1);
  // Loading into the object that is already current moves the base rate from 60 to 20 without
  // another setCurrentOptions call.
  ASSERT_EQ(o.load(dir.file("rate20.opt").c_str()), 1);
  EXPECT_EQ(rateOptionsBaseHz(), 20);
  setCurrentOptions(before);
}

TEST_F(DbOptionsTest, CurrentOptionsSwitchTheUserCodeShorthands) {
  DbOptions* before = currentOptions();
  DbOptions o;
  o.expandShortcuts = 0;
  setCurrentOptions(&o);
  char code[] = "P:x = 1;";
  // This compares addresses, not texts: with the option off the caller gets its own buffer back.
  // With it on, "P:" becomes "ply()->" and a line feed is added at the end.
  EXPECT_EQ(expandCodeShortcuts(code), code);
  o.expandShortcuts = 1;  // the option as it stands at each call
  EXPECT_STREQ(expandCodeShortcuts(code), "ply()->x = 1;\n");
  setCurrentOptions(before);
}

TEST_F(DbOptionsTest, CurrentOptionsDecideWhetherPlanParametersAreSent) {
  DbOptions* before = currentOptions();
  DbOptions o;
  setCurrentOptions(&o);
  PlanPoint point("Wp");
  point.params = new UsrInterface(&point, "Wp");
  CInterface* c = new CInterface("Survey");
  point.params->add(c);
  Variable* v = c->addVariable("speed", "3");
  // The change is marked once and then meets sendPlan twice. Switching the option off only holds
  // it back: the mark stays at 1 and the same change is handled as soon as the option is on, with
  // no second touch.
  v->touch();
  o.sendPlanChanges = 0;
  point.sendPlan();
  EXPECT_EQ(v->changed, 1);  // option off: the changes wait
  o.sendPlanChanges = 1;
  point.sendPlan();
  EXPECT_EQ(v->changed, 0);  // option on: handled (nothing to send to without a live run)
  setCurrentOptions(before);
}

// Needs no install folder, so it is a plain TEST working on memory streams.
TEST(DbStubRecord, WritesThreeZerosAndSkipsItsOldContent) {
  char buf[256];
  FILE* f = fmemopen(buf, sizeof buf, "w+");
  DbStub stub;
  stub.write(f);
  // The text must leave the stream's buffer before it is read back; after the close, exactly the
  // first six bytes of buf are compared, since the rest of the array was never initialised.
  fflush(f);
  rewind(f);
  EXPECT_EQ(stub.read(f, 610), 1);
  fclose(f);
  EXPECT_EQ(std::string(buf, 6), "0\n0\n0\n");
  // Here the 2 is followed by two names. The read has to go past them and the 9 and stop there, so
  // that whatever follows the record in the file, here NEXT, is read from its start.
  const char old[] = "5\n2\nfirst\nsecond\n9\nNEXT\n";
  f = fmemopen(const_cast<char*>(old), strlen(old), "r");
  EXPECT_EQ(stub.read(f, 82), 1);
  char rest[16];
  ASSERT_EQ(fscanf(f, "%15s", rest), 1);
  EXPECT_STREQ(rest, "NEXT");
  fclose(f);
}
