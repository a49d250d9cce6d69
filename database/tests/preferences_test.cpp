/*
 * Checks that Preferences survives a trip through its settings file, that older or shortened files
 * are read with defaults for what they lack, and that the recent list, globe picture, compiler
 * check and theme follow their rules. Constructing a Preferences already reads its file from the
 * install folder, so the tests write a file first and then construct an object to load it. The
 * fixture gives each test a scratch install folder of its own. The install folder and
 * prefsProcessValues are process-wide, unlike the settings held in each object.
 */
#include "database/preferences.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "database/tests/support/db_test_env.h"

namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override { useInstallFolder(dir.path()); }
  void TearDown() override { clearInstallFolder(); }
  ScratchDir dir;
};

// Gives the settings values that differ from one another and from the defaults checked below, so
// that a field which is lost, or swapped with another, shows up after a save and a load.
void fillDistinct(Preferences& p) {
  int* ints[] = {&p.spareSetting1, &p.spareSetting3, &p.spareSetting4, &p.spareSetting5,
                 &p.spareSetting6, &p.spareSetting7, &p.spareSetting8, &p.spareSetting9,
                 &p.rtEntPoolSize, &p.simEvtPoolSize, &p.guiEvtPoolSize, &p.spareSetting10,
                 &p.spareSetting11, &p.saveWithoutFolder, &p.spareSetting12, &p.spareSetting13,
                 &p.spareSetting14, &p.spareSetting15, &p.spareSetting16, &p.spareSetting17,
                 &p.highlightFrames, &p.host64, &p.win64, &p.spareSetting18,
                 &p.globeSwitches[0], &p.globeSwitches[1], &p.spareSetting19,
                 &p.spareSetting20, &p.spareSetting21, &p.spareSetting22, &p.spareSetting23,
                 &p.spareSetting24, &p.spareSetting25, &p.spareSetting26, &p.spareSetting27,
                 &p.spareSetting28, &p.spareSetting29, &p.spareSetting30, &p.spareSetting31,
                 &p.spareSetting32, &p.spareSetting33, &p.spareSetting35, &p.spareSetting36,
                 &p.defaultCompiler};
  int v = 200;
  // The values run from 200 for spareSetting1 to 243 for defaultCompiler; rtEntPoolSize, ninth in
  // the list, gets 208 where its default is 100.
  for (int* i : ints) *i = v++;
  // Kept out of the numbering because reading limits its range: 3 comes back as it is, while 7 is
  // read as 0.
  p.spareSetting2 = 3;
  p.theme.dark = 1;
  strcpy(p.theme.name, "Dark Theme");
  for (int i = 0; i < 4; i++) p.shortValues[i] = (int16_t)(40 + i);
  // This setting is a pointer, not a character array like the names below, so it is given a heap
  // string of its own.
  p.spareSetting34 = strdup("kept text");
  strcpy(p.language, "deutsch");
  strcpy(p.repositoryName, "myrep");
  strcpy(p.defaultDbName, "/db/drone");
  const char* folders[] = {"/f/db", "/f/rep", "/f/gen", "/f/plug", "/f/sprite", "/f/lib",
                           "/f/val", "/f/imp", "/f/rt", "/f/model", "/f/snap"};
  char* fields[] = {p.dbFolder, p.repFolder, p.genFolder, p.pluginFolder, p.spriteFolder,
                    p.libFolder, p.validationFolder, p.importFolder, p.runtimeFolder,
                    p.modelFolder, p.snapFolder};
  // folders and fields are parallel arrays of 11 entries; a folder added to one needs its partner
  // at the same place in the other, and a new bound here.
  for (int i = 0; i < 11; i++) strcpy(fields[i], folders[i]);
  strcpy(p.compilerFolder, "/opt/Visual Studio 11.0");
  strcpy(p.compilerTools, "/opt/tools");
  // The setter stores the path in lower case, so it reads back as "/pics/world map.map".
  p.setGlobePicture("/pics/World Map.MAP");
}

}  // namespace

TEST_F(PreferencesTest, MissingSettingsFileKeepsDefaultsAndSetsTheFlag) {
  Preferences p;
  // The scratch folder is empty, so the constructor finds no default.db and sets the flag; the
  // values below are the built-in defaults.
  EXPECT_EQ(p.settingsMissing, 1);
  EXPECT_EQ(p.rtEntPoolSize, 100);
  EXPECT_EQ(p.simEvtPoolSize, 50);
  EXPECT_EQ(p.guiEvtPoolSize, 10);
  EXPECT_EQ(p.highlightFrames, 6);
  EXPECT_EQ(p.saveWithoutFolder, 1);
  EXPECT_STREQ(p.pluginFolder, (dir.path() + "/Plugins").c_str());
  EXPECT_STREQ(p.dbFolder, (dir.path() + "/Data/Db").c_str());
  EXPECT_STREQ(p.language, "english");
  EXPECT_STREQ(p.globePicture(), "Map/Globe/earth.map");
  EXPECT_STREQ(p.settingsPath(), (dir.path() + "/default.db").c_str());
}

TEST_F(PreferencesTest, SaveThenLoadGivesBackEverySettingButTheProcessValues) {
  Preferences a;
  fillDistinct(a);
  // Set to non-zero values before the save, so that the zeros seen after loading must have come
  // from the file.
  prefsProcessValues[0] = 7;
  prefsProcessValues[1] = 8;
  ASSERT_EQ(a.save(), 1);
  std::string first = readWholeFile(dir.file("default.db"));
  EXPECT_EQ(first.compare(0, 4, "610\n"), 0);
  Preferences b;
  ASSERT_EQ(b.settingsMissing, 0);
  EXPECT_EQ(prefsProcessValues[0], 0);  // written as zeros
  EXPECT_EQ(prefsProcessValues[1], 0);
  ASSERT_EQ(b.save(), 1);
  // Saving the loaded object must give the same text, which covers every saved setting, including
  // those not compared one by one below.
  EXPECT_EQ(readWholeFile(dir.file("default.db")), first);
  EXPECT_EQ(b.spareSetting26, a.spareSetting26);
  EXPECT_EQ(b.win64, a.win64);
  EXPECT_EQ(b.theme.dark, 1);
  EXPECT_EQ(b.theme.colours[1], 0x393431);  // the theme is applied after reading
  // The text holds the colour's bytes in reverse order, lowest first: 0x393431 becomes "313439".
  EXPECT_STREQ(b.theme.colourTexts[1], "313439");
  EXPECT_STREQ(b.spareSetting34, "kept text");
  EXPECT_STREQ(b.globePicture(), "/pics/world map.map");
  // The version is derived from the compiler folder, here "/opt/Visual Studio 11.0".
  EXPECT_EQ(b.compilerVersion(), 6);
  EXPECT_STREQ(b.compilerVersionName(), "VC++ 11.0 (2012)");
}

TEST_F(PreferencesTest, OldAndUnusualSettingsFilesAreUpgraded) {
  Preferences a;
  fillDistinct(a);
  a.spareSetting25 = 77;
  ASSERT_EQ(a.save(), 1);
  std::string text = readWholeFile(dir.file("default.db"));
  // Version 500 up to line 46: lines 47 and later absent.
  size_t pos = 0;
  for (int line = 0; line < 46; line++) pos = text.find('\n', pos) + 1;
  // Only the three digits "610" are exchanged for "500"; the newline after them and the lines up
  // to 46 are kept.
  std::string v500 = "500" + text.substr(3, pos - 3);
  // spareSetting2 of 7 reads as 0; a model folder ending in a component folder reads Model.
  size_t sp2 = v500.find("\t3\t");
  ASSERT_NE(sp2, std::string::npos);
  v500.replace(sp2, 3, "\t7\t");
  size_t model = v500.find("/f/model");
  v500.replace(model, 8, "/f/component");
  writeWholeFile(dir.file("old.db"), v500);
  Preferences b("old.db");
  ASSERT_EQ(b.settingsMissing, 0);
  EXPECT_EQ(b.spareSetting26, a.spareSetting26);
  EXPECT_EQ(b.spareSetting25, 77);
  EXPECT_EQ(b.spareSetting27, 1);  // line 47 absent: default kept
  // The saved file held 238 here and 222 for win64; both were on the lines cut off, so the
  // defaults 1 and 0 remain.
  EXPECT_EQ(b.spareSetting31, 1);
  EXPECT_EQ(b.win64, 0);
  EXPECT_EQ(b.spareSetting2, 0);
  EXPECT_STREQ(b.modelFolder, "/f/Model");

  // Version 499: the first value of line 46 is skipped and spareSetting26 ends at 0.
  std::string v499 = "499" + v500.substr(3);
  writeWholeFile(dir.file("old499.db"), v499);
  Preferences c("old499.db");
  EXPECT_EQ(c.spareSetting26, 0);
  EXPECT_EQ(c.spareSetting25, 1);

  // A file cut after line 20 keeps the defaults of the lines it lacks.
  pos = 0;
  for (int line = 0; line < 20; line++) pos = text.find('\n', pos) + 1;
  writeWholeFile(dir.file("short.db"), text.substr(0, pos));
  Preferences d("short.db");
  // A shortened file still counts as present. rtEntPoolSize lies within the first 20 lines and
  // comes back as 208, while the next two settings lie beyond them and keep their defaults.
  EXPECT_EQ(d.settingsMissing, 0);
  EXPECT_EQ(d.rtEntPoolSize, a.rtEntPoolSize);
  EXPECT_EQ(d.saveWithoutFolder, 1);
  EXPECT_EQ(d.highlightFrames, 6);
}

TEST_F(PreferencesTest, GlobePictureSetterDropsTheDataFolderAndTheDefault) {
  Preferences p;
  p.setGlobePicture((dir.path() + "/Data/Map/Globe/earth.map").c_str());
  // The default picture is held as a null path, and globePicture() then answers the default name.
  EXPECT_EQ(p.globePicturePath, nullptr);
  EXPECT_STREQ(p.globePicture(), "Map/Globe/earth.map");
  p.setGlobePicture((dir.path() + "/Data/Map/Mine.map").c_str());
  EXPECT_STREQ(p.globePicture(), "map/mine.map");
  // With argument 1 the default is answered even though another picture is set.
  EXPECT_STREQ(p.globePicture(1), "Map/Globe/earth.map");
  p.setGlobePicture("");
  EXPECT_EQ(p.globePicturePath, nullptr);
}

TEST_F(PreferencesTest, RecentListMovesEntriesFirstAndKeepsElevenInItsFile) {
  Preferences p;
  for (int i = 0; i < 14; i++) p.addRecent(("/db/d" + std::to_string(i)).c_str());
  p.addRecent("/db/d11");  // third from the front
  // Adding an entry already in the list moves it and adds no second copy. The list in memory may
  // grow past the limit of 11, which shows only after the save and load.
  ASSERT_EQ(p.recent.nbElem(), 14);
  EXPECT_STREQ(p.recent[0], "/db/d11");
  EXPECT_STREQ(p.recent[1], "/db/d13");
  EXPECT_STREQ(p.recent[2], "/db/d12");
  ASSERT_EQ(p.saveRecent(), 1);
  writeWholeFile(dir.file("lastdb.lst"), readWholeFile(dir.file("lastdb.lst")) + "\r\n\n");
  Preferences q;
  ASSERT_EQ(q.loadRecent(), 1);
  ASSERT_EQ(q.recent.nbElem(), Preferences::kRecentLimit);
  EXPECT_STREQ(q.recent[0], "/db/d11");
  // The order is d11, d13, d12, then d10 downwards, so the eleventh and last entry kept is d3; d2,
  // d1 and d0 are dropped.
  EXPECT_STREQ(q.recent[10], "/db/d3");
  // The list is emptied first, so that the two entries counted below come from the new file alone.
  q.recent.clean(MFREE);
  writeWholeFile(dir.file("lastdb.lst"), "/a\r\n\r\n/b\r\n");
  ASSERT_EQ(q.loadRecent(), 1);
  ASSERT_EQ(q.recent.nbElem(), 2);
  EXPECT_STREQ(q.recent[1], "/b");
}

TEST_F(PreferencesTest, CompilerCheckAndThemeDefaults) {
  Preferences p;
  strcpy(p.compilerFolder, dir.path().c_str());
  strcpy(p.compilerTools, "/nonexistent/tools");
  // The compiler folder exists here and the tools folder does not, which gives -2; with both
  // present the answer is 0, and with both names empty it is -3.
  EXPECT_EQ(p.checkCompiler(), -2);
  strcpy(p.compilerTools, dir.path().c_str());
  EXPECT_EQ(p.checkCompiler(), 0);
  p.compilerFolder[0] = 0;
  p.compilerTools[0] = 0;
  EXPECT_EQ(p.checkCompiler(), -3);

  Theme t;
  t.apply();
  EXPECT_TRUE(t.isDefaultColour(2, 0x393431));
  EXPECT_TRUE(t.isDefaultColour(2, 0xFFFFFF));
  EXPECT_FALSE(t.isDefaultColour(2, 0x123456));
  EXPECT_FALSE(t.isDarkDefault(1, 0xFFFFFF));  // light theme
  t.dark = 1;
  // Changing the flag is followed by apply(), which fills in the colours of the chosen theme.
  t.apply();
  EXPECT_EQ(t.colours[3], 0xE0E02C);
  EXPECT_TRUE(t.isDarkDefault(1, 0xEFEFEF));
}

// Does not use the fixture, which would set an install folder. Without one the relative name
// default.db has no folder to belong to, so both loading and saving are refused.
TEST(PreferencesWithoutInstall, RelativeSettingsFileIsRefusedNotLookedUpAtTheRoot) {
  clearInstallFolder();
  Preferences p;
  EXPECT_EQ(p.settingsMissing, 1);
  EXPECT_STREQ(p.pluginFolder, "");
  EXPECT_EQ(p.save(), 0);
}
