// Scenario and entity records in the database folder (folder mode and single-file mode, with
// and without a shared catalog), the ".scn" exchange file, and what a bad file does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/id_counter.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/preferences.h"
#include "database/scenario.h"
#include "platform/fs.h"
#include "database/tests/support/db_test_env.h"
#include "database/tests/support/object_test_env.h"
#include "database/tests/support/record_text.h"
#include "database/tests/support/test_map_area.h"

namespace {

class ScenarioFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent = dir.file("dbs");
    fsMakeDirs(parent.c_str());
  }
  std::string file(const std::string& db, const std::string& name) {
    return parent + "/" + db + "/" + name;
  }
  static std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }
  // The file without its second line (the main file's database id, drawn for each new database).
  static std::string withoutLine2(const std::string& text) {
    size_t a = text.find('\n');
    size_t b = text.find('\n', a + 1);
    return text.substr(0, a + 1) + text.substr(b + 1);
  }

  ScnRep* addScenario(Database& db, const char* name, double originX) {
    ScnRep* s = new ScnRep(&db);
    s->setName(name, 1);
    db.addScenario(s);
    if (s->mapArea && !db.mapShared) TestMapAreaSeam::of(s->mapArea)->originX = originX;
    return s;
  }
  EntRep* addEntity(ScnRep* s, const char* name, double x, double y) {
    EntRep* e = new EntRep(s, TT_Entity, name);
    s->addEntity(e, 1);
    e->placeAt(x, y, 5);
    return e;
  }
  // Two scenarios; Alpha holds a unit of two members, a catalog entry "Truck" (own catalog)
  // and a description; Bravo one entity.
  void fill(Database& db) {
    ScnRep* a = addScenario(db, "Alpha", 500);
    ScnRep* b = addScenario(db, "Bravo", 700);
    EntRep* unit = addEntity(a, "Squad", 100, 200);
    unit->makeUnit(1);
    EntRep* m1 = addEntity(a, "Rifle", 110, 200);
    EntRep* m2 = addEntity(a, "Medic", 100, 190);
    unit->addMember(m1);
    unit->addMember(m2);
    unit->setPicture(nullptr, 0);
    a->addCatalogCopy(m1, "Truck");
    char text[] = "Harbour patrol";
    a->description.setText(text, nullptr);
    addEntity(b, "Boat", -40.5, 12.25);
    a->startDate.year = 2024;
    a->startDate.month = 5;
    a->startDate.day = 17;
    a->startDate.set = 1;
    // As a load leaves it (icon positions, code owners), so that a reload saves the same.
    db.relinkAll();
  }
  void checkFilled(Database& db) {
    ASSERT_EQ(db.scenarios.nbElem(), 2);
    ScnRep* a = db.findScenario("Alpha");
    ScnRep* b = db.findScenario("Bravo");
    ASSERT_TRUE(a && b);
    checkFilledScenario(db, a);
    if (!db.mapShared) {
      EXPECT_DOUBLE_EQ(TestMapAreaSeam::of(a->mapArea)->originX, 500);
      EXPECT_DOUBLE_EQ(TestMapAreaSeam::of(b->mapArea)->originX, 700);
    }
    EntRep* boat = b->findDesignEntity("Boat");
    ASSERT_NE(boat, nullptr);
    EXPECT_DOUBLE_EQ(boat->posX(), -40.5);
    EXPECT_DOUBLE_EQ(boat->posY(), 12.25);
  }
  // What fill gives scenario Alpha.
  void checkFilledScenario(Database& db, ScnRep* a) {
    ASSERT_EQ(a->entityCount(), 3);
    EntRep* unit = a->findDesignEntity("Squad");
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(unit->isUnit());
    ASSERT_EQ(unit->members.nbElem(), 2);
    EntRep* rifle = a->findDesignEntity("Rifle");
    ASSERT_NE(rifle, nullptr);
    EXPECT_EQ(rifle->unit, unit);
    EXPECT_EQ(rifle->memberOfId(), unit->id);
    EXPECT_DOUBLE_EQ(rifle->posX(), 110);
    EXPECT_DOUBLE_EQ(rifle->posY(), 200);
    EXPECT_FLOAT_EQ(rifle->altitude(), 5);
    EXPECT_EQ(a->catalogCount(), db.catalogShared ? db.catalog.nbElem() : 1);
    EXPECT_NE(a->findCatalog("Truck"), nullptr);
    EXPECT_STREQ(a->description.text, "Harbour patrol");
    EXPECT_EQ(a->startDate.year, 2024);
    EXPECT_EQ(a->startDate.set, 1);
    ASSERT_NE(a->mapArea, nullptr);
    if (!db.mapShared) {
      EXPECT_DOUBLE_EQ(TestMapAreaSeam::of(a->mapArea)->originX, 500);
    }
  }

  TestInstall install;
  ScratchDir& dir = install.dir;
  Preferences*& prefs = install.prefs;
  std::string parent;
  TestMapAreaScope maps;
};

}  // namespace

// Folder mode: one file per scenario with the "17\t610" header, one per entity; a reload keeps
// positions, units, map areas and catalogs; saving again gives the same files.
TEST_F(ScenarioFilesTest, FolderModeRoundTripKeepsEverythingAndRewritesTheSameFiles) {
  prefs->saveWithoutFolder = 0;
  {
    Database db;
    fill(db);
    ASSERT_EQ(db.save(parent.c_str(), "F"), 1) << (db.messages ? db.messages : "");
    // Saved again once the folder numbers the ids: the standard types that a relink gives the
    // networks (as every load does) are in the file with their ids.
    db.relinkAll();
    ASSERT_EQ(db.save(parent.c_str(), "F"), 1);
  }
  std::vector<std::string> names = {"Alpha.db", "Bravo.db", "Alpha_Squad.db", "Alpha_Rifle.db",
                                     "Alpha_Medic.db", "Bravo_Boat.db"};
  std::vector<std::string> first;
  for (const std::string& n : names) first.push_back(readWholeFile(file("F", n)));
  EXPECT_EQ(firstLine(first[0]), "17\t610");
  EXPECT_EQ(firstLine(first[1]), "17\t610");
  EXPECT_EQ(firstLine(first[2]), "17\t610");
  std::string main = readWholeFile(file("F", "F.db"));
  EXPECT_NE(main.find("\nAlpha.db\nBravo.db\n"), std::string::npos);

  Database db;
  ASSERT_EQ(db.load(parent.c_str(), "F"), 1);
  checkFilled(db);
  ASSERT_EQ(db.save(parent.c_str(), "F"), 1);
  for (size_t i = 0; i < names.size(); i++)
    EXPECT_EQ(readWholeFile(file("F", names[i])), first[i]) << names[i];
  EXPECT_EQ(withoutLine2(readWholeFile(file("F", "F.db"))), withoutLine2(main));

  // A missing entity file leaves that entity out; the rest loads. A cut one fails the load.
  std::remove(file("F", "Bravo_Boat.db").c_str());
  Database partial;
  ASSERT_EQ(partial.load(parent.c_str(), "F"), 1);
  EXPECT_EQ(partial.findScenario("Bravo")->entityCount(), 0);
  EXPECT_EQ(partial.findScenario("Alpha")->entityCount(), 3);
  writeWholeFile(file("F", "Alpha_Rifle.db"), first[3].substr(0, first[3].size() / 2));
  EXPECT_EQ(partial.load(parent.c_str(), "F"), 0);
  EXPECT_EQ(partial.findScenario("Alpha")->entityCount(), 3);
}

TEST_F(ScenarioFilesTest, SingleFileModeAndSharedCatalogRoundTrip) {
  for (int shared : {0, 1}) {
    SCOPED_TRACE(shared);
    std::string name = shared ? "Shared" : "Single";
    {
      Database db;
      fill(db);
      if (shared) {
        ASSERT_EQ(db.setCatalogShared(1), 1);
        ASSERT_EQ(db.setMapShared(1), 1);
      }
      // Saved, then relinked and saved again once the folder numbers the ids: the other
      // scenarios take the shared map area, the networks the standard types every load gives
      // them, in the file with their ids.
      ASSERT_EQ(db.save(parent.c_str(), name.c_str()), 1);
      db.relinkAll();
      ASSERT_EQ(db.save(parent.c_str(), name.c_str()), 1);
    }
    FsInfo info;
    EXPECT_FALSE(fsStat(file(name, "Alpha.db").c_str(), &info));
    std::string main = readWholeFile(file(name, name + ".db"));
    EXPECT_EQ(main.substr(main.find('\n') + 1, 2), "1\t");
    Database db;
    ASSERT_EQ(db.load(parent.c_str(), name.c_str()), 1);
    EXPECT_EQ(db.catalogShared, shared);
    EXPECT_EQ(db.mapShared, shared);
    checkFilled(db);
    if (shared) {
      EXPECT_EQ(db.findScenario("Alpha")->catalog, &db.catalog);
      EXPECT_EQ(db.findScenario("Bravo")->mapArea, db.mapArea);
    }
    ASSERT_EQ(db.save(parent.c_str(), name.c_str()), 1);
    EXPECT_EQ(withoutLine2(readWholeFile(file(name, name + ".db"))), withoutLine2(main));
  }
}

// A per-entity file that cannot be written is named in the messages; the rest is written and
// the save reports the failure.
TEST_F(ScenarioFilesTest, UnwritableEntityFileIsNamedAndTheOtherFilesAreWritten) {
  prefs->saveWithoutFolder = 0;
  Database db;
  fill(db);
  fsMakeDirs(file("R", "Alpha_Medic.db").c_str());   // a folder where the file goes
  EXPECT_EQ(db.save(parent.c_str(), "R"), 0);
  ASSERT_NE(db.messages, nullptr);
  EXPECT_STREQ(db.messages, "Entity <Medic> is read-only!") << db.messages;
  EXPECT_EQ(firstLine(readWholeFile(file("R", "Alpha.db"))), "17\t610");
  EXPECT_EQ(firstLine(readWholeFile(file("R", "Alpha_Rifle.db"))), "17\t610");
  EXPECT_NE(readWholeFile(file("R", "R.db")).find("Alpha.db"), std::string::npos);
  // A scenario file that cannot be written likewise.
  std::remove(file("R", "Bravo.db").c_str());
  fsMakeDirs(file("R", "Bravo.db").c_str());
  EXPECT_EQ(db.save(parent.c_str(), "R"), 0);
  EXPECT_STREQ(db.messages, "Entity <Medic> is read-only!\nScenario <Bravo> is read-only!");
}

// A scenario file the user made read-only is left as it is and named in the messages (the
// save does not replace it by a rename).
TEST_F(ScenarioFilesTest, ReadOnlyScenarioFileIsKeptAndNamed) {
  prefs->saveWithoutFolder = 0;
  Database db;
  fill(db);
  ASSERT_EQ(db.save(parent.c_str(), "R"), 1);
  const std::string bravo = file("R", "Bravo.db");
  const std::string before = readWholeFile(bravo);
  std::filesystem::permissions(bravo, std::filesystem::perms::owner_read |
                                          std::filesystem::perms::group_read |
                                          std::filesystem::perms::others_read);
  db.findScenario("Bravo")->iconX = 333;
  EXPECT_EQ(db.save(parent.c_str(), "R"), 0);
  ASSERT_NE(db.messages, nullptr);
  EXPECT_STREQ(db.messages, "Scenario <Bravo> is read-only!");
  EXPECT_EQ(readWholeFile(bravo), before);
  std::filesystem::permissions(bravo, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
}

// A file cut short, or with a count larger than what follows, loads nothing and leaves the
// database as it was.
TEST_F(ScenarioFilesTest, CutShortFileLoadsNothing) {
  {
    Database db;
    fill(db);
    ASSERT_EQ(db.save(parent.c_str(), "C"), 1);
  }
  std::string main = readWholeFile(file("C", "C.db"));
  Database db;
  ASSERT_EQ(db.load(parent.c_str(), "C"), 1);
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"cut in the first scenario", main.substr(0, main.find("Squad") + 40)},
      {"cut in the second scenario", main.substr(0, main.find("Boat") + 20)},
      {"entity count too large", ""},
  };
  // The third case: Bravo's entity count raised above what follows.
  size_t bravo = main.find("Bravo\n");
  size_t boat = main.find("Boat\n", bravo);
  size_t countLine = main.rfind("\n1\n", boat);
  ASSERT_NE(countLine, std::string::npos);
  cases[2].text = main.substr(0, countLine) + "\n3\n" + main.substr(countLine + 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeWholeFile(file("C", "C.db"), c.text);
    EXPECT_EQ(db.load(parent.c_str(), "C"), 0);
    checkFilled(db);
  }
}

// A scenario record that asks for the shared catalog, read into a database that keeps none,
// gets an empty catalog of its own: the other scenarios keep theirs and the next save writes
// them.
TEST_F(ScenarioFilesTest, SharedCatalogRequestDoesNotDropOtherCatalogs) {
  Database db;
  fill(db);
  ScnRep* a = db.findScenario("Alpha");
  ASSERT_EQ(db.catalogShared, 0);
  // The ".scn" of a scenario from a shared-catalog database.
  std::string scn = dir.file("shared.scn");
  {
    Database other;
    ScnRep* s = addScenario(other, "Carol", 0);
    other.setCatalogShared(1);
    ASSERT_EQ(s->exportFile(scn.c_str()), 1);
  }
  ScnRep* c = new ScnRep(&db);
  db.addScenario(c);
  ASSERT_EQ(c->importFile(scn.c_str()), 1);
  EXPECT_EQ(db.catalogShared, 0);
  EXPECT_NE(c->catalog, &db.catalog);
  EXPECT_EQ(a->catalogCount(), 1);
  ASSERT_EQ(db.save(parent.c_str(), "S"), 1);
  Database again;
  ASSERT_EQ(again.load(parent.c_str(), "S"), 1);
  EXPECT_NE(again.findScenario("Alpha")->findCatalog("Truck"), nullptr);
}

// ".scn": a bare name goes to the data folder's "shared" folder; an import renames against the
// other scenarios; a file of another type, or cut short, is refused and changes nothing.
TEST_F(ScenarioFilesTest, ScnExportAndImport) {
  MemoryIds ids;
  Database db;
  fill(db);
  ScnRep* a = db.findScenario("Alpha");
  ASSERT_EQ(a->exportFile("Base"), 1);
  std::string path = dir.path() + "/Data/shared/Base.scn";
  std::string text = readWholeFile(path);
  EXPECT_EQ(firstLine(text), "17\t610");

  ScnRep* copy = new ScnRep(&db);
  copy->setName("Fresh", 1);
  db.addScenario(copy);
  ASSERT_EQ(copy->importFile("Base"), 1);
  EXPECT_STRNE(copy->name, "Alpha");
  EXPECT_STREQ(a->name, "Alpha");
  EXPECT_EQ(copy->entityCount(), 3);
  EXPECT_NE(copy->findDesignEntity("Squad"), nullptr);
  EXPECT_NE(copy->findDesignEntity("Squad")->id, a->findDesignEntity("Squad")->id);

  ScnRep* b = db.findScenario("Bravo");
  writeWholeFile(dir.file("entity.scn"), "14\t610\n" + text.substr(text.find('\n') + 1));
  writeWholeFile(dir.file("cut.scn"), text.substr(0, text.size() / 2));
  for (const char* bad : {"entity", "cut", "missing"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(b->importFile((dir.path() + "/" + bad).c_str()), 0);
    EXPECT_STREQ(b->name, "Bravo");
    EXPECT_EQ(b->entityCount(), 1);
  }
}

// Catalog entries resolve their units against the database being loaded, also while the
// process's current database holds another catalog.
TEST_F(ScenarioFilesTest, SharedCatalogUnitsResolveAgainstTheLoadedDatabase) {
  Database current;   // the process's current database, with a catalog of its own
  current.setCatalogShared(1);
  EntRep* foreign = new EntRep(nullptr, TT_Catalog, "Convoy");
  current.catalog.addElem(foreign);
  {
    Database db;
    db.setCatalogShared(1);
    EntRep* convoy = new EntRep(nullptr, TT_Catalog, "Convoy");
    EntRep* lorry = new EntRep(nullptr, TT_Catalog, "Lorry");
    convoy->newId();
    lorry->newId();
    db.catalog.addElem(convoy);
    db.catalog.addElem(lorry);
    convoy->makeUnit(1);
    convoy->addMember(lorry);
    ASSERT_EQ(db.save(parent.c_str(), "U"), 1);
  }
  Database db;
  ASSERT_EQ(db.load(parent.c_str(), "U"), 1);
  EntRep* convoy = db.findCatalogEntry("Convoy");
  EntRep* lorry = db.findCatalogEntry("Lorry");
  ASSERT_TRUE(convoy && lorry);
  ASSERT_EQ(convoy->members.nbElem(), 1);
  EXPECT_EQ(convoy->members.get(0), lorry);
  EXPECT_EQ(lorry->unit, convoy);
  EXPECT_EQ(foreign->members.nbElem(), 0);
}

// The settings line by version: switch 4 is written ninth and read back into its own place;
// older forms leave the switches they lack as they were. The icon line likewise.
TEST_F(ScenarioFilesTest, SettingsAndIconLinesFollowTheirVersions) {
  Database db;
  struct Case {
    int version;
    const char* line;
    int16_t want[10];
  } cases[] = {
      {610, "0\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\n", {1, 2, 3, 4, 9, 5, 6, 7, 8, 10}},
      {300, "0\t1\t2\t3\t4\t5\t6\t7\t8\n", {1, 2, 3, 4, 77, 5, 6, 7, 8, 77}},
      {100, "0\t1\t2\t3\t4\t5\t6\n", {1, 2, 3, 4, 77, 5, 6, 77, 77, 77}},
      {30, "0\t1\t3\t4\t5\t6\n", {1, 77, 3, 4, 77, 5, 6, 77, 77, 77}},
      {20, "0\t1\t3\t4\n", {1, 77, 3, 4, 77, 77, 77, 77, 77, 77}},
      {10, "1\t3\tword\n", {1, 77, 3, 77, 77, 77, 77, 77, 77, 77}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    ScnRep s(&db);
    for (int16_t& v : s.displayFlags) v = 77;
    FILE* f = tmpfile();
    fputs(c.line, f);
    rewind(f);
    ASSERT_EQ(s.readSettings(f, c.version), 1);
    fclose(f);
    for (int i = 0; i < 10; i++) EXPECT_EQ(s.displayFlags[i], c.want[i]) << i;
  }
  struct Icon {
    int version;
    const char* line;
    int keep, standalone, value5;
  } icons[] = {
      {610, "1\t2\t3\t4\t5\n", 3, 4, 5},
      {425, "1\t2\t3\t5\n", 3, 0, 0},
      {215, "1\t2\t3\n", 3, 0, 0},
  };
  for (const Icon& c : icons) {
    SCOPED_TRACE(c.version);
    ScnRep s(&db);
    FILE* f = tmpfile();
    fputs(c.line, f);
    rewind(f);
    ASSERT_EQ(s.readIconLine(f, c.version), 1);
    fclose(f);
    EXPECT_EQ(s.iconY, 2);
    EXPECT_EQ(s.keepEngine, c.keep);
    EXPECT_EQ(s.standalone, c.standalone);
    EXPECT_EQ(s.value5, c.value5);
  }
  // A record written now carries the switches in that order.
  ScnRep s(&db);
  for (int i = 0; i < 10; i++) s.displayFlags[i] = (int16_t)(i + 1);
  FILE* f = tmpfile();
  s.write(f);
  rewind(f);
  ScnRep back(&db);
  ASSERT_EQ(back.read(f, 610), 1);
  fclose(f);
  for (int i = 0; i < 10; i++) EXPECT_EQ(back.displayFlags[i], i + 1) << i;
}

// --- records of versions 163 to 499 and scenario template files -----------------------------

namespace {

// A scenario record of the versions 465 to 499 (the test map area's body, then its 3D record
// apart from it): one entity, an own empty catalog, a player and a start date.
std::string oldScenario(int version, bool cutAtThreeD = false) {
  const bool trees = version >= 465 && version <= 484;
  const std::string trailing = version <= 485 ? "0.000000\n" : "0.0\t0.0\t0.0\n";
  auto entity = [&](const char* name, const char* idType) {
    return std::string(name) + "\n" + idType + "\n0\t0\n0\n"
           "10.000000\t20.000000\t3.000000\t0.500000\t0.000000\n"
           "1\t1.000000\t2.000000\t0.000000\n"
           "1\t1\t0\t1\n0\t0\t0\t255\n0\n"
           "0\n0\n20\t1.047198\n"
           "0\n0\t1\n"
           "0\t1\t2\t0\t1.500000\t0\t0\t0\n100\t80\n"
           "0\n0\n0\n0\n0\n"
           "0\n0\n0\n0\n"
           "Entity\n0\nNULL\n"
           "0\t1.000000\t0.000000\t0.000000\t0.000000\nNULL\n" + trailing +
           "0\t1.000000\t0.000000\t0.000000\t0.000000\nNULL\n" + trailing +
           "***\ndefault\n0\n0\n0\n0\n" + (trees ? "0\n0\n" : "");
  };
  std::string text = "Harbour\n5\t17\n0\t0\n0\n0\n"              // Base part, list flags
                     "0\t1\t0\t1\t0\t0\t0\t0\t0\t1\t0\n"          // settings
                     "120\t240\t1\t0\t0\n0\t0\t1.000000\n"        // icon and run, list words
                     "0\n0\n0\n0\n0\n"                            // events, code, display
                     "1\n" + entity("Tank", "7\t14") +            // entities
                     "0\n0\n"                                     // catalog, facts
                     "1500.000000\t2500.000000\t3.000000\n";      // map-area body
  if (cutAtThreeD) return text;
  text += "models/old.ive\n" + entity("ScnPlayer", "8\t60") +     // 3D record, player
          "0\n"                                                   // orders
          "2001\t2\t3\t4\t5\n0.000000\t0\t0.000000\n0\t0\t0\t1\n" // start date
          "10.000000\t20.000000\t0.000000\n0\t0\t0\n0.000000\n1.000000\n";
  return text;
}

// A scenario record of version 290 with an old flight-plan list of that many plans (none
// written: the count alone, then the lock line).
std::string scenario290(int plans) {
  return scenario290Text(std::to_string(plans) + "\n0\n");
}

int readScenarioText(ScnRep* s, const std::string& text, int version) {
  FILE* f = tmpfile();
  fwrite(text.data(), 1, text.size(), f);
  rewind(f);
  int ok = s->read(f, version);
  fclose(f);
  return ok;
}

}  // namespace

// Records of the versions 163 to 499 keep the map area's 3D record after the body; a record
// cut before it is refused. An import checks the whole file before it touches anything, also
// the database's shared map area.
TEST_F(ScenarioFilesTest, OldRecordsCarryTheThreeDRecordApartFromTheBody) {
  Database db;
  for (int version : {480, 490, 499}) {
    SCOPED_TRACE(version);
    ScnRep s(&db);
    ASSERT_EQ(readScenarioText(&s, oldScenario(version), version), 1);
    EXPECT_STREQ(s.name, "Harbour");
    EXPECT_EQ(s.iconY, 240);
    EXPECT_EQ(s.displayFlags[4], version >= 465 ? 1 : 0);
    ASSERT_NE(s.mapArea, nullptr);
    EXPECT_DOUBLE_EQ(TestMapAreaSeam::of(s.mapArea)->originX, 1500);
    EXPECT_EQ(TestMapAreaSeam::of(s.mapArea)->threeD, "models/old.ive");
    ASSERT_EQ(s.entityCount(), 1);
    EXPECT_DOUBLE_EQ(s.entity(0)->posX(), 10);
    EXPECT_STREQ(s.player.name, "ScnPlayer");
    EXPECT_EQ(s.startDate.year, 2001);
    EXPECT_EQ(s.startDate.set, 1);
    EXPECT_EQ(s.viewSet, 1);
    ScnRep cut(&db);
    EXPECT_EQ(readScenarioText(&cut, oldScenario(version, true), version), 0);
  }

  // Version 290: the HMI record and an empty old flight-plan list; plans are refused.
  {
    ScnRep s(&db);
    ASSERT_EQ(readScenarioText(&s, scenario290(0), 290), 1);
    EXPECT_EQ(TestMapAreaSeam::of(s.mapArea)->threeD, "models/old.ive");
    EXPECT_STREQ(s.player.name, "ScnPlayer");
    EXPECT_EQ(s.startDate.year, 0);
    EXPECT_EQ(s.viewSet, 1);
    ScnRep withPlans(&db);
    EXPECT_EQ(readScenarioText(&withPlans, scenario290(1), 290), 0);
  }

  // Importing into a database that shares its map area: the file cut after the 3D record is
  // refused before the shared map area takes the record.
  ASSERT_EQ(db.setMapShared(1), 1);
  TestMapAreaSeam::of(db.mapArea)->threeD = "models/mine.ive";
  ScnRep* s = new ScnRep(&db);
  s->setName("Target", 1);
  db.addScenario(s);
  const std::string full = oldScenario(490);
  const std::string cut = full.substr(0, full.find("ScnPlayer") + 4);
  writeWholeFile(dir.file("cut.scn"), "17\t490\n" + cut);
  EXPECT_EQ(s->importFile(dir.file("cut").c_str()), 0);
  EXPECT_EQ(TestMapAreaSeam::of(db.mapArea)->threeD, "models/mine.ive");
  EXPECT_STREQ(s->name, "Target");
  writeWholeFile(dir.file("old.scn"), "17\t490\n" + full);
  ASSERT_EQ(s->importFile(dir.file("old").c_str()), 1);
  EXPECT_EQ(s->mapArea, db.mapArea);
  EXPECT_EQ(TestMapAreaSeam::of(db.mapArea)->threeD, "models/old.ive");
}

namespace {

// Lines 13 and 14 of a template file: the repeated version, then the empty winds and meshes
// records and the roads of a new scenario (their default cost settings, no roads).
const char kEmptyLine14[] =
    "\n610\n"
    "610\n0\n0\n"
    "610\n0\n0\n0\n"
    "610\n1\t1\t150.000000\n1\t0\t500\n0\n***\n0\t0\t0\n***\n0\n0\n";

}  // namespace

// A template written with its entities reads back into another scenario (which takes the
// template's scenario name), and that scenario writes the same file again; line 14 holds the
// empty forms; without entities the last line is "0".
TEST_F(ScenarioFilesTest, TemplateRoundTrip) {
  const std::string folder = dir.path() + "/Data/Template/Coast";
  fsMakeDirs(folder.c_str());
  const std::string path = folder + "/Scn_Alpha.db";
  std::string first;
  {
    MemoryIds ids;
    Database db;
    fill(db);
    ScnRep* a = db.findScenario("Alpha");
    EXPECT_EQ(a->saveTemplate("Alpha", 1), 0) << "no template";
    EXPECT_EQ(readWholeFile(path), "");
    snprintf(db.templateName, sizeof db.templateName, "Coast");
    EXPECT_EQ(a->saveTemplate("../Alpha", 1), 0);
    TestMapAreaSeam::of(a->mapArea)->threeD = "models/coast.ive";
    ASSERT_EQ(a->saveTemplate("Alpha", 1), 1);
    first = readWholeFile(path);
  }
  EXPECT_EQ(firstLine(first), "610");
  const size_t line14 = first.find(kEmptyLine14);
  ASSERT_NE(line14, std::string::npos);
  EXPECT_EQ(first.substr(line14 + strlen(kEmptyLine14), 17), "models/coast.ive\n");
  EXPECT_NE(first.find("Alpha.methods"), std::string::npos);

  MemoryIds ids;
  Database db;
  snprintf(db.templateName, sizeof db.templateName, "Coast");
  ScnRep* other = addScenario(db, "Other", 0);
  ScnRep* fresh = addScenario(db, "Fresh", 0);
  ASSERT_EQ(fresh->loadTemplate("Alpha"), 1);
  EXPECT_STREQ(fresh->name, "Alpha");
  EXPECT_STREQ(other->name, "Other");
  EXPECT_EQ(TestMapAreaSeam::of(fresh->mapArea)->threeD, "models/coast.ive");
  // The database gives the rest of what a load gives.
  db.relinkAll();
  checkFilledScenario(db, fresh);
  ASSERT_EQ(fresh->saveTemplate("Alpha", 1), 1);
  EXPECT_EQ(readWholeFile(path), first);

  ASSERT_EQ(fresh->saveTemplate("Alpha", 0), 1);
  const std::string bare = readWholeFile(path);
  EXPECT_EQ(bare.substr(bare.size() - 20), "\nmodels/coast.ive\n0\n");
}

// The raw start date follows the order list's count line: years whose low byte is a blank
// or a line end (9 to 13, 32) come back whole.
TEST_F(ScenarioFilesTest, RawStartDateKeepsYearsThatLookLikeBlanks) {
  const std::string folder = dir.path() + "/Data/Template/Coast";
  fsMakeDirs(folder.c_str());
  for (int year : {2056, 2057, 2058, 2059, 2060, 2061, 2080, 2062}) {
    SCOPED_TRACE(year);
    MemoryIds ids;
    Database db;
    snprintf(db.templateName, sizeof db.templateName, "Coast");
    ScnRep* a = addScenario(db, "Alpha", 0);
    a->startDate.year = (int16_t)year;
    a->startDate.month = 7;
    a->startDate.day = 9;
    ASSERT_EQ(a->saveTemplate("Alpha", 0), 1);
    ScnRep* fresh = addScenario(db, "Fresh", 0);
    ASSERT_EQ(fresh->loadTemplate("Alpha"), 1);
    EXPECT_EQ(fresh->startDate.year, year);
    EXPECT_EQ(fresh->startDate.month, 7);
    EXPECT_EQ(fresh->startDate.day, 9);
  }
}

// A template that is missing, cut short or holds winds this build cannot read changes
// nothing; a second scenario of the template's name makes the loaded one take another name.
TEST_F(ScenarioFilesTest, BadTemplateChangesNothing) {
  MemoryIds ids;
  Database db;
  fill(db);
  snprintf(db.templateName, sizeof db.templateName, "Coast");
  const std::string folder = dir.path() + "/Data/Template/Coast";
  fsMakeDirs(folder.c_str());
  ScnRep* a = db.findScenario("Alpha");
  ASSERT_EQ(a->saveTemplate("Alpha", 1), 1);
  const std::string text = readWholeFile(folder + "/Scn_Alpha.db");
  std::string winds = text;
  winds.replace(winds.find(kEmptyLine14), 12, "\n610\n610\n1\n");
  writeWholeFile(folder + "/Scn_Cut.db", text.substr(0, text.size() * 2 / 3));
  writeWholeFile(folder + "/Scn_Winds.db", winds);
  ScnRep* b = db.findScenario("Bravo");
  for (const char* bad : {"Cut", "Winds", "Missing", "../Alpha"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(b->loadTemplate(bad), 0);
    EXPECT_STREQ(b->name, "Bravo");
    EXPECT_EQ(b->entityCount(), 1);
    EXPECT_DOUBLE_EQ(TestMapAreaSeam::of(b->mapArea)->originX, 700);
  }
  ScnRep* c = addScenario(db, "Charlie", 0);
  ASSERT_EQ(c->loadTemplate("Alpha"), 1);
  EXPECT_STREQ(c->name, "Alpha1");   // the template's own name, numbered
  EXPECT_STREQ(a->name, "Alpha");
  // A template whose stored name no other scenario bears leaves the loaded scenario that
  // name when the asked one is taken.
  ScnRep* tmp = addScenario(db, "Tmp", 0);
  ASSERT_EQ(tmp->saveTemplate("Alpha", 0), 1);
  db.removeScenario(tmp);
  ScnRep* d = addScenario(db, "Delta", 0);
  ASSERT_EQ(d->loadTemplate("Alpha"), 1);
  EXPECT_STREQ(d->name, "Tmp");
}

// The scenario record's display code names its owner, as the entity record's does.
TEST_F(ScenarioFilesTest, ScenarioRecordGivesItsDisplayCodeAnOwner) {
  MemoryIds ids;
  Database db;
  ScnRep* a = addScenario(db, "Alpha", 0);
  a->newId();
  FILE* f = tmpfile();
  ASSERT_EQ(a->write(f), 1);
  std::string text((size_t)ftell(f), '\0');
  rewind(f);
  ASSERT_EQ(fread(&text[0], 1, text.size(), f), text.size());
  fclose(f);
  const std::string owner = std::to_string(a->id) + "\t" + std::to_string(TT_DsplCode);
  EXPECT_NE(text.find("\n" + owner + "\t10\nAlpha.display.sim\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n" + owner + "\t11\nAlpha.display.gui\n"), std::string::npos) << text;
}
