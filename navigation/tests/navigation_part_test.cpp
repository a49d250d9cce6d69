// The database's navigation part: what databases saved so far hold reads and writes back in
// the current form; the navigation section of old map-area bodies; the layer requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "database/database.h"
#include "database/db_parts.h"
#include "maps/terrain_rep.h"
#include "navigation/navigation_part.h"
#include "platform/fs.h"
#include "database/tests/support/database_folder_test.h"
#include "database/tests/support/db_test_env.h"
#include "database/tests/support/record_text.h"
#include "navigation/tests/support/navigation_record_text.h"

namespace {

class NavigationPartTest : public testing::Test {
 protected:
  void SetUp() override { installNavigation(); }
  void TearDown() override { uninstallNavigation(); }
  std::unique_ptr<DbPart> part() { return std::unique_ptr<DbPart>(makeDbPart(DBP_Navigation, nullptr)); }
};

// The display settings of a new database (version 130).
std::string newSettings() {
  const std::string empty = navigationEmpty();
  const size_t from = std::string("***\n***\n").size();
  return empty.substr(from, empty.find("0\n20\t1\t1\t0\n") - from);
}

// The navigation record of a database of version dv without navigation objects, with sizes
// and scales other than the defaults.
std::string partText(int dv) {
  std::string settings = newSettings();
  if (dv < 510) settings = replaced(settings, "\n0\t0\t0\t1\t1\t0\n", "\n0\t0\t0\t1\n");
  std::string s = "Nav\n***\n" + settings + "1\n";
  if (dv > 245) s += dv > 300 ? "24\t0\t3\t5\n" : "24\t0\t3\n";
  if (dv > 560) s += "2.000000\t30.000000\t25\t2\n";
  if (dv >= 248) s += std::string(dv > 327 ? "130\n" : "") + "1\n0\n0\n0\n0\n0\n0\n2\t3\t1\n0\n";
  s += "0\n";
  if (dv >= 73) s += "1\n";
  if (dv >= 383) s += "0\n1\nStations\n/tle/stations.txt\n";
  return s;
}

// What the part writes after reading partText(dv): the current form, what the version lacks
// at its default (no name without a reference file; the fourth toggle pair of the third line
// as it was).
std::string writtenText(int dv) {
  const int general2 = dv > 245 ? 3 : 1;
  std::string s = "***\n***\n" + newSettings() + "1\n";
  s += dv > 245 ? "24\t0\t3\t" + std::to_string(dv > 300 ? 5 : 0) + "\n" : "20\t1\t1\t0\n";
  s += dv > 560 ? "2.000000\t30.000000\t25\t2\n" : "1.000000\t20.000000\t20\t1\n";
  s += "130\n";
  s += dv >= 248 ? "1\n0\n0\n0\n0\n0\n0\n2\t3\t1\n0\n"
                 : "0\n0\n0\n0\n1\t" + std::to_string(general2) + "\t1\n0\n";
  s += "0\n1\n";
  s += dv >= 383 ? "0\n1\nStations\n/tle/stations.txt\n" : "0\n0\n***\n***\n";
  return s;
}

}  // namespace

TEST_F(NavigationPartTest, RecordsOfEveryDatabaseVersionReadAndWriteBackInTheCurrentForm) {
  for (int dv :
       {73, 244, 245, 246, 247, 248, 300, 301, 327, 328, 382, 383, 509, 510, 560, 561, 610}) {
    SCOPED_TRACE(dv);
    std::string text = partText(dv);
    std::unique_ptr<DbPart> p = part();
    ASSERT_NE(partNavigation(p.get()), nullptr);
    std::string rest;
    ASSERT_EQ(readRecordText(p.get(), text + "next\n", dv, nullptr, &rest), 1);
    EXPECT_EQ(afterSpace(rest), "next\n");
    EXPECT_EQ(recordText(p.get()), writtenText(dv));
    RNav* nav = partNavigation(p.get());
    EXPECT_EQ(nav->hidden, 1);
    EXPECT_EQ(nav->symbolSize, dv > 245 ? 24 : 20);
    EXPECT_EQ(nav->general2, dv > 245 ? 3 : 1);
    EXPECT_EQ(nav->createCount, dv > 300 ? 5 : 0);
    EXPECT_EQ(nav->sizeA, dv > 560 ? 25 : 20);
    EXPECT_EQ(nav->general1, dv >= 248 ? 2 : 1);  // the user data, from 248
    EXPECT_EQ(nav->geo != nullptr, dv >= 248);
  }
  // The empty record of a new database, byte for byte, reads back to the same bytes.
  std::unique_ptr<DbPart> p = part();
  EXPECT_EQ(recordText(p.get()), navigationEmpty());
  std::string rest;
  std::unique_ptr<DbPart> again = part();
  ASSERT_EQ(readRecordText(again.get(), navigationEmpty() + "next\n", 610, nullptr, &rest), 1);
  EXPECT_EQ(afterSpace(rest), "next\n");
  EXPECT_EQ(recordText(again.get()), navigationEmpty());
}

// Names, toggles, a symbol definition with its picture, the sizes, a user container, the
// general flags, file names and the satellite catalogue are written back as read. Emptying the
// database drops the reference name, the containers, the display texts and the file names;
// the bound file, the display values, the general flags and the catalogue stay.
TEST_F(NavigationPartTest, SettingsAreKeptAsReadAndEmptyingKeepsTheDisplayValues) {
  std::string text = navigationEmpty();
  text = replaced(text, "***\n***\n130\n", "World_Nav\n/nav/world.rnav\n130\n");
  text = replaced(text, "1\t1\t1\t0\n1\t0", "0\t1\t1\t1\n1\t0");  // toggles
  // The navaid display: a picture, a name, display mode 3, another colour.
  text = replaced(text,
                  "0\t0\t-911\t0\t0\t0\t1.000000\n***\n***\n***\n1\t10\t1.000000\t0.200000\t"
                  "20.000000\t1.000000\t0\t0\n0\t0\t0\n2236962",
                  "4\t5\t-911\t0\t6\t7\t2.000000\nPNG\nNavaid\n/pics/ndb.png\n1\t10\t3.000000\t"
                  "0.200000\t20.000000\t1.000000\t0\t0\n0\t3\t0\n255");
  text = replaced(text, "0\n20\t1\t1\t0\n1.000000\t20.000000\t20\t1\n",
                  "1\n24\t0\t1\t12\n2.000000\t30.000000\t25\t2\n");
  text = replaced(text, "0\n0\n0\n0\n1\t1\t1\n0\n",
                  "1\n0\n0\n0\n0\n0\n0\n1\t1\t0\n2\nA.rnav\nB.rnav\n");
  text = replaced(text, "0\n0\n***\n***\n", "0\n1\nStations\n/tle/stations.txt\n");
  std::unique_ptr<DbPart> p = part();
  testing::internal::CaptureStdout();  // the reference file is not there
  ASSERT_EQ(readRecordText(p.get(), text, 610), 1);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("/nav/world.rnav"), std::string::npos);
  EXPECT_EQ(recordText(p.get()), text);

  p->clear();
  const std::string cleared = recordText(p.get());
  EXPECT_EQ(cleared.compare(0, 20, "***\n/nav/world.rnav\n"), 0) << cleared;
  EXPECT_EQ(cleared.find("Navaid"), std::string::npos);
  EXPECT_NE(cleared.find("\n0\t3\t0\n255\t"), std::string::npos);
  EXPECT_NE(cleared.find("130\n0\n0\n0\n0\n1\t1\t0\n0\n0\n0\n0\n1\nStations\n"),
            std::string::npos);
}

// Display settings of version 124 in older databases: four toggles on the third line, two
// values on symbol line 6, no symbol line 8, no finals list; the data version is the
// settings' below 328. Binary toggle blocks (before version 120) are refused.
TEST_F(NavigationPartTest, OlderDisplaySettingsReadTheirOwnForms) {
  std::string old124 = "124\n1\t1\t1\t0\n1\t0\t0\t0\t0\t1\t1\n0\t0\t0\t1\n1\t1\t0\t0\t0\t0\t0\t0\n"
                       "0\t0\t0\t0\t0\n0\t0\t0\t0\n";
  const std::string sym124 =
      "0\t0\t-911\t0\t0\t0\t1.000000\n***\n***\n***\n0\t10\t1.000000\t0.200000\t20.000000\t"
      "1.000000\t0\t0\n0\t0\n2236962\t4\t0\t1.000000\t0.080000\n";
  for (int i = 0; i < 11; i++) old124 += sym124;
  struct Case {
    int version;
    std::string text;
    std::vector<std::pair<std::string, std::string>> edits;  // of the empty record
  };
  const Case cases[] = {
      // No create count below 301, no scale line below 561, no orbits below 383.
      {300,
       "***\n***\n" + old124 + "0\n22\t1\t1\n0\n0\n0\n0\n1\t1\t1\n0\n0\n0\n",
       {{"20\t1\t1\t0\n", "22\t1\t1\t0\n"}}},
      // Below version 248 nothing follows the size line but the flight plans.
      {247, "***\n***\n" + old124 + "0\n20\t1\t1\n0\n0\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    std::unique_ptr<DbPart> p = part();
    std::string rest;
    ASSERT_EQ(readRecordText(p.get(), c.text + "next\n", c.version, nullptr, &rest), 1);
    EXPECT_EQ(afterSpace(rest), "next\n");
    // Navaids and waypoints as read: no picture, picture flag 0.
    std::string expected = navigationEmpty();
    for (int i = 0; i < 2; i++)
      expected = replaced(expected, "***\n***\n***\n1\t10\t", "***\n***\n***\n0\t10\t");
    for (const auto& e : c.edits) expected = replaced(expected, e.first, e.second);
    EXPECT_EQ(recordText(p.get()), expected);
  }
  std::unique_ptr<DbPart> p = part();
  testing::internal::CaptureStdout();
  EXPECT_EQ(readRecordText(p.get(), "***\n***\n110\n", 400), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("version 110"), std::string::npos);
}

TEST_F(NavigationPartTest, BadRecordsFailTheLoad) {
  std::string text = partText(610);
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"plans", replaced(text, "0\n1\n0\n1\nStations", "2\n1\n0\n1\nStations")},
      {"orbits", replaced(text, "0\n1\nStations", "3\n1\nStations")},
      {"count beyond the end", replaced(text, "1\n0\n0\n0\n0\n0\n0\n2\t3\t1", "1\n99999\n")},
      {"cut short", text.substr(0, text.size() / 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<DbPart> part(makeDbPart(DBP_Navigation, nullptr));
    testing::internal::CaptureStdout();
    EXPECT_EQ(readRecordText(part.get(), c.text, 610), 0);
    EXPECT_FALSE(testing::internal::GetCapturedStdout().empty());
  }
}

TEST_F(NavigationPartTest, OldMapAreaBodyLoadsItsNavigationSectionIntoTheDatabase) {
  TestInstall install;
  Database db;
  RNav* nav = databaseNavigation(&db);
  ASSERT_NE(nav, nullptr);
  TerrainRep area;
  area.database = &db;
  FILE* f = fopen(fixture("body_v260.txt").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(area.readBody(f, 260), 1);
  fclose(f);
  ASSERT_EQ(nav->countNavaids(), 1);
  EXPECT_STREQ(nav->geo->navaids[0]->ident, "BNA");
  EXPECT_EQ(nav->geo->navaids[0]->origin, 1);
  EXPECT_EQ(nav->countWaypoints(), 1);
  EXPECT_EQ(nav->symbolSize, 20);
}

TEST_F(NavigationPartTest, LayerRequestsOfCode115BindAndLoadOrEmptyTheData) {
  TestInstall install;
  Database db;
  RNav* nav = databaseNavigation(&db);
  ASSERT_NE(nav, nullptr);
  EXPECT_EQ(navigationLoadLayer(nav, fixture("full_v130.rnav").c_str()), 1);
  EXPECT_EQ(nav->path, fixture("full_v130.rnav"));
  EXPECT_EQ(nav->name, "full_v130");
  EXPECT_EQ(nav->countNavaids(), 2);
  EXPECT_EQ(nav->state, 1);
  EXPECT_EQ(navigationCleanLayer(nav), 1);
  EXPECT_EQ(nav->countOrigin(0), 0);
  EXPECT_TRUE(nav->name.empty());
  testing::internal::CaptureStdout();
  EXPECT_EQ(navigationLoadLayer(nav, "/nowhere/absent.rnav"), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("absent.rnav"), std::string::npos);
  EXPECT_EQ(navigationLoadLayer(nullptr, "x"), 0);
}

// A scenario's run-time requests of code 115 reach the database's navigation data through the
// map-area seam.
TEST_F(NavigationPartTest, ScenarioLayerRequestsOfCode115ReachTheNavigationData) {
  TestInstall install;
  Database db;
  RNav* nav = databaseNavigation(&db);
  ASSERT_NE(nav, nullptr);
  MapAreaSeam* seam = mapAreaSeam();
  EXPECT_EQ(seam->layerRequest(nullptr, &db, 115, 1, fixture("full_v130.rnav").c_str()), 1);
  EXPECT_EQ(nav->countNavaids(), 2);
  EXPECT_EQ(seam->layerRequest(nullptr, &db, 115, 0, ""), 1);
  EXPECT_EQ(nav->countOrigin(0), 0);
  uninstallNavigation();
  EXPECT_EQ(seam->layerRequest(nullptr, &db, 115, 1, fixture("full_v130.rnav").c_str()), 0)
      << "nothing takes them without the navigation library";
  EXPECT_EQ(nav->countNavaids(), 0);
  installNavigation();
}

namespace {

// The test program installs the whole design kernel (the navigation member with it).
class SavedDatabases : public DatabaseFolderTest {};

// The navigation record inside the text of a main file: from the two lines before its display
// settings to the end of its user data, its plans, orbits and catalogue (a few lines on).
std::string navigationRecordOf(const std::string& text) {
  size_t first = text.find("\t-911\t");
  size_t last = text.rfind("\t-911\t");
  if (first == std::string::npos) return "";
  size_t from = first;
  for (int i = 0; i < 10 && from > 0; i++) from = text.rfind('\n', from - 1);
  size_t to = last;
  for (int i = 0; i < 24 && to != std::string::npos; i++) to = text.find('\n', to + 1);
  return text.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// Loads the database of that fixture folder and saves it under a new name: the text of the
// main file.
std::string loadAndSave(const std::string& parent, const std::string& name,
                        const std::string& as) {
  Database db;
  if (db.load(parent.c_str(), name.c_str()) != 1) return "load failed";
  if (db.save(parent.c_str(), as.c_str()) != 1) return "save failed";
  return readWholeFile(parent + "/" + as + "/" + as + ".db");
}

// The main file without its line 2 (the database id, drawn for each new database).
std::string withoutIdLine(const std::string& s) {
  size_t a = s.find('\n'), b = s.find('\n', a + 1);
  return s.substr(0, a) + s.substr(b);
}

}  // namespace

// The navigation record of each stored database version, saved again, is the one pinned for
// it (from its name and file before the display settings to the satellite catalogue); v545
// and v546 write the record of v540.
TEST_F(SavedDatabases, DatabasesSavedSoFarWriteBackTheirNavigationRecord) {
  const std::pair<const char*, const char*> cases[] = {
      {"v73", "saved_v73_navigation.txt"},
      {"v540", "saved_v540_navigation.txt"},
      {"v545", "saved_v540_navigation.txt"},
      {"v546", "saved_v540_navigation.txt"},
  };
  for (const auto& c : cases) {
    const char* v = c.first;
    SCOPED_TRACE(v);
    fsMakeDirs((parent + "/" + v).c_str());
    writeWholeFile(parent + "/" + v + "/" + v + ".db",
                   readWholeFile(fixture(std::string("../../../database/tests/data/old_dbs/") + v +
                                         "/" + v + ".db")));
    std::string saved = loadAndSave(parent, v, std::string(v) + "n");
    ASSERT_NE(saved.find('\n'), std::string::npos) << saved;
    const std::string pinned = fixture(c.second);
    EXPECT_NE(navigationRecordOf(saved).find("-911"), std::string::npos);
    EXPECT_EQ(navigationRecordOf(saved), readWholeFile(pinned));
  }
}

// A navigation record with a setting of its own, saved with the database, loaded and saved
// again byte for byte; a main file whose navigation record does not read (a flight-plan count
// above the plans that follow) loads nothing and the database keeps what it had.
TEST_F(SavedDatabases, SaveLoadSaveKeepsTheRecordAndARefusedOneKeepsTheDatabase) {
  const std::string record = replaced(navigationEmpty(), "0\n20\t1\t1\t0\n", "1\n20\t1\t1\t7\n");
  const std::string mainFile = dbFile("V", ".db");
  std::string first;
  {
    Database db;
    ASSERT_EQ(readRecordText(db.navigation, record, 610), 1);
    // Saved, relinked as a load relinks and saved again once the folder numbers the ids (the
    // networks' standard types are in the file with their ids).
    ASSERT_EQ(db.save(parent.c_str(), "V"), 1);
    db.relinkAll();
    ASSERT_EQ(db.save(parent.c_str(), "V"), 1);
    first = readWholeFile(mainFile);
  }
  EXPECT_NE(first.find(record), std::string::npos);
  Database db;
  ASSERT_EQ(db.load(parent.c_str(), "V"), 1);
  ASSERT_EQ(db.save(parent.c_str(), "V"), 1);
  const std::string second = readWholeFile(mainFile);
  EXPECT_EQ(withoutIdLine(second), withoutIdLine(first));

  writeWholeFile(mainFile, replaced(second, "1\t1\t1\n0\n0\n0\n", "1\t1\t1\n0\n1\n0\n"));
  db.setStartScenario("Kept");
  testing::internal::CaptureStdout();
  EXPECT_EQ(db.load(parent.c_str(), "V"), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("flight plan"), std::string::npos);
  EXPECT_STREQ(db.startScenario, "Kept");
  EXPECT_EQ(databaseNavigation(&db)->createCount, 7);
}
