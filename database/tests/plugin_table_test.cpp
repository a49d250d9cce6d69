/*
 * Writes small ".plg" files into a scratch folder, loads them through PluginTable and checks what
 * the slots hold afterwards: names, status, entry pointer, and the lines sent to the log. The
 * fixture swaps two process-wide values, the current preferences and the log file, so the tests
 * depend on its order of setup and teardown. Libraries are looked up in the folder named by the
 * CRV_LIB_DIR environment variable, where libplugin_stub.so must stand. A file is a version line
 * followed by records of three lines, and the save tests compare that text exactly.
 */
#include "database/plugin_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/log_file.h"
#include "database/preferences.h"
#include "database/tests/support/db_test_env.h"

namespace {

// Points the settings' plug-in folder at the build's lib folder (where libplugin_stub.so is)
// and catches the process log.
class PluginTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The install folder is set before the Preferences object is made, because its constructor
    // derives its folder paths from it.
    useInstallFolder(dir.path());
    prefs = new Preferences;
    setPreferences(prefs);
    // The log is swapped before CRV_LIB_DIR is checked: GoogleTest runs TearDown even after a
    // fatal failure in SetUp, and TearDown closes logFile, which must be the temporary file by
    // then.
    savedLog = logFile;
    logFile = tmpfile();
    const char* lib = getenv("CRV_LIB_DIR");
    ASSERT_NE(lib, nullptr) << "CRV_LIB_DIR names the folder of libplugin_stub.so";
    strcpy(prefs->pluginFolder, lib);
  }
  void TearDown() override {
    fclose(logFile);
    logFile = savedLog;
    // The global pointer is cleared before the object is deleted, so that it never points at freed
    // preferences.
    setPreferences(nullptr);
    delete prefs;
    clearInstallFolder();
  }
  // Gives the whole log since SetUp, not just the new lines: it flushes pending writes, goes back
  // to the start and reads to the end, where later lines are then added.
  std::string logText() {
    fflush(logFile);
    rewind(logFile);
    std::string s;
    char buf[512];
    while (fgets(buf, sizeof buf, logFile)) s += buf;
    return s;
  }
  // A ".plg" of that version whose records up to `records` carry the given slot names.
  std::string plg(int version, const std::string& body) {
    return std::to_string(version) + "\n" + body;
  }
  ScratchDir dir;
  Preferences* prefs = nullptr;
  FILE* savedLog = nullptr;
};

// "***" is the file's form of an empty name: record("GridDraw", "***", "***") describes a slot
// without a library.
std::string record(const char* entry, const char* dll, const char* lib) {
  return std::string(entry) + "\n" + dll + "\n" + lib + "\n";
}

}  // namespace

TEST_F(PluginTableTest, BindsTheStubLibraryAndCallsItsEntryPoint) {
  std::string body = record("GridDraw", "***", "***") + record("ElevDraw", "***", "***") +
                     record("RasterDraw", "***", "***") +
                     record("ScenDraw", "plugin_stub.dll", "plugin_stub.lib");
  writeWholeFile(dir.file("t.plg"), plg(610, body));
  PluginTable t;
  ASSERT_EQ(t.load(dir.file("t.plg").c_str()), 1);
  const PluginSlot& s = t.slot(PLG_ScenDraw);
  EXPECT_STREQ(s.dllName, "plugin_stub.dll");
  EXPECT_STREQ(s.libName, "plugin_stub.lib");
  ASSERT_NE(s.entry, nullptr);
  EXPECT_EQ(s.status, PLS_OK);
  int subject = 5;
  // The stub answers 1000 plus the code, so 1014 for code 14 shows that the call went through the
  // bound entry into the library.
  EXPECT_EQ(t.call(PLG_ScenDraw, nullptr, &subject, 14), 1014);
  EXPECT_EQ(t.call(PLG_EntDraw, nullptr, &subject, 14), 0);  // unbound slots answer 0
  EXPECT_EQ(t.errorSum(), 0);
  // The file ended after record 4: the later slots are named and unbound.
  EXPECT_STREQ(t.slot(PLG_GlobeDraw).entryName, "GlobeDraw");
  EXPECT_EQ(t.slot(PLG_GlobeDraw).entry, nullptr);
}

TEST_F(PluginTableTest, MissingLibraryIsLoggedAndItsNameKeptThroughASave) {
  writeWholeFile(dir.file("t.plg"),
                 plg(610, record("GridDraw", "no_such_plugin.dll", "no_such_plugin.lib")));
  PluginTable t;
  ASSERT_EQ(t.load(dir.file("t.plg").c_str()), 1);
  const PluginSlot& s = t.slot(PLG_GridDraw);
  EXPECT_EQ(s.status, PLS_NOT_FOUND);
  EXPECT_EQ(s.entry, nullptr);
  EXPECT_STREQ(s.dllName, "no_such_plugin.dll");
  EXPECT_STREQ(s.libName, "no_such_plugin.lib");
  std::string expected =
      "Cannot find plugin: " + std::string(prefs->pluginFolder) + "/libno_such_plugin.so\n";
  // The whole log is compared, so the slots that name no library must have logged nothing.
  EXPECT_EQ(logText(), expected);
  EXPECT_EQ(t.errorSum(), 1);
  ASSERT_EQ(t.save(dir.file("out.plg").c_str()), 1);
  std::string out = readWholeFile(dir.file("out.plg"));
  // The length adds up the four lines with their newlines: "610" 4, "GridDraw" 9, and 19 for each
  // of the two library names. The records after the first are not compared.
  EXPECT_EQ(out.compare(0, 4 + 9 + 19 + 19, "610\nGridDraw\nno_such_plugin.dll\nno_such_plugin.lib\n"),
            0) << out;
}

TEST_F(PluginTableTest, LibraryWithoutTheEntryPointStaysLoadedWithStatusThree) {
  // The stub library exists but exports no GridDraw, so loading succeeds and only the lookup of
  // the entry fails: module is set while entry stays null.
  writeWholeFile(dir.file("t.plg"), plg(610, record("GridDraw", "plugin_stub.dll", "***")));
  PluginTable t;
  ASSERT_EQ(t.load(dir.file("t.plg").c_str()), 1);
  const PluginSlot& s = t.slot(PLG_GridDraw);
  EXPECT_EQ(s.status, PLS_NO_ENTRY);
  EXPECT_NE(s.module, nullptr);
  EXPECT_EQ(s.entry, nullptr);
  EXPECT_STREQ(s.dllName, "plugin_stub.dll");
  EXPECT_NE(logText().find("Cannot find call<GridDraw> in Plugin: "), std::string::npos);
}

TEST_F(PluginTableTest, NamesWithFoldersKeepTheirFileNameAndLoadFromThePluginFolder) {
  // Whatever folders the stored name carries, the library of that file name in the plug-in
  // folder is bound, and the file name alone is saved.
  const char* names[] = {"sub/plugin_stub.dll", "..\\plugin_stub.dll", "../../plugin_stub.dll",
                         "C:\\x\\plugin_stub.dll", "/elsewhere/plugin_stub.dll"};
  // Three records without a library come first, so that ScenDraw stands in its own place, the
  // fourth record.
  const std::string head = record("GridDraw", "***", "***") + record("ElevDraw", "***", "***") +
                           record("RasterDraw", "***", "***");
  for (const char* n : names) {
    writeWholeFile(dir.file("t.plg"), plg(610, head + record("ScenDraw", n, "sub/stub.lib")));
    PluginTable t;
    ASSERT_EQ(t.load(dir.file("t.plg").c_str()), 1) << n;
    const PluginSlot& s = t.slot(PLG_ScenDraw);
    EXPECT_EQ(s.status, PLS_OK) << n;
    EXPECT_NE(s.entry, nullptr) << n;
    EXPECT_STREQ(s.dllName, "plugin_stub.dll") << n;
    EXPECT_STREQ(s.libName, "stub.lib") << n;
    ASSERT_EQ(t.save(dir.file("out.plg").c_str()), 1);
    EXPECT_NE(readWholeFile(dir.file("out.plg")).find("\nScenDraw\nplugin_stub.dll\nstub.lib\n"),
              std::string::npos)
        << n;
  }
  // A name whose file is not in the plug-in folder is looked up there only, and not bound.
  writeWholeFile(dir.file("t.plg"), plg(610, record("GridDraw", "sub/absent.dll", "***")));
  PluginTable t;
  ASSERT_EQ(t.load(dir.file("t.plg").c_str()), 1);
  EXPECT_EQ(t.slot(PLG_GridDraw).status, PLS_NOT_FOUND);
  // The log has gathered lines since SetUp, so this exact match also requires that none of the
  // five loads above logged anything.
  EXPECT_EQ(logText(),
            "Cannot find plugin: " + std::string(prefs->pluginFolder) + "/libabsent.so\n");
  // A program that binds a path with folders: only its file name is looked up.
  PluginSlot s;
  // bind() is given only the library's name; the entry to look for comes from entryName, which
  // must therefore be set first.
  strcpy(s.entryName, "ScenDraw");
  EXPECT_EQ(s.bind("/elsewhere/plugin_stub.dll"), 1);
  EXPECT_STREQ(s.dllName, "plugin_stub.dll");
  // This slot belongs to no table, so the test releases it itself.
  s.release();
}

TEST_F(PluginTableTest, OldNamesAreUpgraded) {
  // Version 40: records 1 to 8 with the old coast names in record 8.
  std::string body;
  for (const char* e : {"GridDraw", "ElevDraw", "MapDraw", "ScenDraw", "EntDraw", "UsrScenDraw"})
    body += record(e, "***", "***");
  body += record("***", "***", "***");
  // The old names sit in all three lines of the record: TopoDraw must become CoastDraw and
  // def_topo must become def_coast. The library need not exist, as the log line of the failed
  // lookup shows which name was tried.
  body += record("TopoDraw", "def_topo.dll", "def_topo.lib");
  writeWholeFile(dir.file("old.plg"), plg(40, body));
  PluginTable t;
  ASSERT_EQ(t.load(dir.file("old.plg").c_str()), 1);
  EXPECT_STREQ(t.slot(PLG_CoastDraw).entryName, "CoastDraw");
  EXPECT_STREQ(t.slot(PLG_CoastDraw).libName, "def_coast.lib");
  EXPECT_NE(logText().find("/libdef_coast.so"), std::string::npos);  // looked up renamed
  // Record 3 said MapDraw and must end up as RasterDraw.
  EXPECT_STREQ(t.slot(PLG_RasterDraw).entryName, "RasterDraw");
  EXPECT_STREQ(t.slot(PLG_ExtraDraw).entryName, "ExtraDraw");
}

TEST_F(PluginTableTest, SaveAndReloadKeepNamesAndTheSecondOverlayRecord) {
  PluginTable t;
  t.setDefaultNames();
  for (int i = 0; i < PLG_COUNT; i++) {
    // Each slot gets a library name made from its own entry name, such as lib_GridDraw.lib, so a
    // record saved to or read from the wrong slot changes the text.
    std::string lib = std::string("lib_") + pluginEntryName((PluginId)i) + ".lib";
    t.slots[i].setLib(lib.c_str());
  }
  // The name is copied in without bind(), so nothing is loaded in this table; the library is bound
  // only when the saved file is loaded into another one.
  strcpy(t.slot(PLG_ScenDraw).dllName, "plugin_stub.dll");
  ASSERT_EQ(t.save(dir.file("a.plg").c_str()), 1);
  std::string a = readWholeFile(dir.file("a.plg"));
  // 1 version line and 29 records of three lines.
  EXPECT_EQ(std::count(a.begin(), a.end(), '\n'), 1 + 29 * 3);
  // The second "OvrlyDraw" record wins on reading.
  std::string edited = a;
  size_t first = edited.find("OvrlyDraw\n***\nlib_OvrlyDraw.lib\n");
  // The search starts one character after the first match to find the next one. Had the first
  // search failed, npos + 1 would wrap to 0 and this search would fail as well, so the one
  // assertion below covers both.
  size_t second = edited.find("OvrlyDraw\n***\nlib_OvrlyDraw.lib\n", first + 1);
  ASSERT_NE(second, std::string::npos);
  // The 32 characters replaced are exactly one record: 10 for "OvrlyDraw", 4 for "***" and 18 for
  // "lib_OvrlyDraw.lib", newlines included.
  edited.replace(second, 32, "OvrlyDraw\n***\nsecond.lib\n");
  writeWholeFile(dir.file("b.plg"), edited);
  PluginTable u;
  ASSERT_EQ(u.load(dir.file("a.plg").c_str()), 1);
  ASSERT_EQ(u.save(dir.file("c.plg").c_str()), 1);
  // Loading and saving again must give the same bytes, both OvrlyDraw records included.
  EXPECT_EQ(readWholeFile(dir.file("c.plg")), a);
  EXPECT_NE(u.slot(PLG_ScenDraw).entry, nullptr);
  PluginTable v;
  ASSERT_EQ(v.load(dir.file("b.plg").c_str()), 1);
  EXPECT_STREQ(v.slot(PLG_OvrlyDraw).libName, "second.lib");
}

// load() answers 0 when the file cannot be found, yet the table remains usable: a caller still
// finds the default entry name in each slot.
TEST_F(PluginTableTest, MissingFileLeavesEverySlotNamedAndUnbound) {
  PluginTable t;
  EXPECT_EQ(t.load(dir.file("none.plg").c_str()), 0);
  for (int i = 0; i < PLG_COUNT; i++) {
    EXPECT_STREQ(t.slots[i].entryName, pluginEntryName((PluginId)i));
    EXPECT_EQ(t.slots[i].entry, nullptr);
  }
}

TEST_F(PluginTableTest, AFileWithoutItsVersionLineIsSaidAndTheDefaultsKept) {
  // Three ways to lack a version: an empty file, text lines whose first is no number, and control
  // bytes without a newline. Each gets a fresh table, so the names checked cannot come from an
  // earlier load.
  for (const char* text : {"", "garbage\nmore\n", "\x01\x02\x03"}) {
    writeWholeFile(dir.file("bad.plg"), text);
    PluginTable t;
    EXPECT_EQ(t.load(dir.file("bad.plg").c_str()), 0) << text;
    for (int i = 0; i < PLG_COUNT; i++) {
      EXPECT_STREQ(t.slots[i].entryName, pluginEntryName((PluginId)i)) << text;
      EXPECT_EQ(t.slots[i].entry, nullptr);
    }
    EXPECT_NE(logText().find("bad.plg has no version line (damaged or not a plug-in table): the "
                             "default plug-ins are kept\n"),
              std::string::npos)
        << text;
  }
}
