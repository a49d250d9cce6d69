#include "database/database.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/id_counter.h"
#include "core/rates.h"
#include "core/type_codes.h"
#include "database/preferences.h"
#include "database/scenario.h"
#include "draw/opengl_lib.h"
#include "platform/fs.h"
#include "database/tests/support/database_folder_test.h"
#include "maps/terrain_rep.h"
#include "database/tests/support/db_test_env.h"
#include "database/tests/support/object_test_env.h"
#include "database/tests/support/test_map_area.h"

namespace {

class DatabaseTest : public DatabaseFolderTest {
 protected:
  // Lines of a text file.
  static std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0, end;
    while ((end = text.find('\n', start)) != std::string::npos) {
      out.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    return out;
  }
  // The main file without its line 2 (which holds the database id, drawn for each new database).
  static std::string withoutIdLine(const std::string& text) {
    std::vector<std::string> l = lines(text);
    std::string out;
    for (size_t i = 0; i < l.size(); i++)
      if (i != 1) out += l[i] + "\n";
    return out;
  }
  void copyFixtureDb(const std::string& version) {
    std::string name = "v" + version;
    fsMakeDirs((parent + "/" + name).c_str());
    writeWholeFile(dbFile(name, ".db"), readWholeFile(fixture("old_dbs/" + name + "/" + name + ".db")));
  }
  // The text with the cycle rates a new database's networks hold at 30 Hz (the HLA list's
  // period 2, the STANAG settings' period 1) counted in 60 Hz, as a load under 60 Hz options
  // gives them.
  static std::string ratesAt60(std::string text) {
    const std::pair<std::string, std::string> rates[] = {
        {"\t2.000000\t1\t30\n", "\t4.000000\t1\t60\n"},
        {"\t1.000000\t0\t30\n", "\t2.000000\t0\t60\n"}};
    for (const auto& r : rates) {
      const size_t at = text.find(r.first);
      if (at != std::string::npos) text.replace(at, r.first.size(), r.second);
    }
    return text;
  }
  // A database with settings in every record this build keeps.
  void fill(Database& db) {
    db.applySettingsDefaults();
    db.options.baseFrequency = 60;
    db.options.setTargetName("drone");
    db.options.setBatchEpilogue("echo done");
    db.setStartScenario("Main");
    strcpy(db.plugins.slot(PLG_ScenDraw).libName, "scen.lib");
  }
};

}  // namespace

TEST_F(DatabaseTest, NewDatabaseSavesItsFolderAndReloadsToTheSameBytes) {
  {
    Database db;
    fill(db);
    ASSERT_EQ(db.save(parent.c_str(), "D"), 1) << (db.messages ? db.messages : "");
    EXPECT_EQ(db.messages, nullptr);
  }
  std::vector<FsEntry> entries;
  ASSERT_TRUE(fsListDir((parent + "/D").c_str(), entries));
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name);
  std::sort(names.begin(), names.end());
  std::vector<std::string> expected = {"D.bdr", "D.db", "D.opt", "D.plg", "D.vld", "last_id.txt"};
  EXPECT_EQ(names, expected);

  std::string first = readWholeFile(dbFile("D", ".db"));
  std::vector<std::string> l = lines(first);
  ASSERT_GE(l.size(), 3u);
  EXPECT_EQ(l[0], "610");
  EXPECT_EQ(l[1].compare(0, 2, "1\t"), 0);
  EXPECT_EQ(l[2], "Main");
  EXPECT_EQ(first.find('\r'), std::string::npos);
  std::string sides[] = {".opt", ".plg", ".vld", ".bdr"};
  std::string firstSide[4];
  for (int i = 0; i < 4; i++) firstSide[i] = readWholeFile(dbFile("D", sides[i]));
  // A new database names no list files (lines 20 and 21 of the options); reading options
  // of this version adds the five default names first, so from the first reload on they are
  // written. Its cycle rates were stated at 30 Hz before the options went to 60 Hz; the first
  // reload counts them in 60 Hz, so from then on they are written so.
  std::vector<std::string> opt = lines(firstSide[0]);
  ASSERT_GE(opt.size(), 21u);
  EXPECT_EQ(opt[19], "0");
  EXPECT_EQ(opt[20], "0");
  EXPECT_NE(first.find("\t2.000000\t1\t30\n"), std::string::npos);
  {
    Database reloaded;
    ASSERT_EQ(reloaded.load(parent.c_str(), "D"), 1);
    EXPECT_EQ(reloaded.options.list_dml.nbElem(), 2);
    EXPECT_EQ(reloaded.options.list_cmp.nbElem(), 3);
    ASSERT_EQ(reloaded.save(parent.c_str(), "D"), 1);
    firstSide[0] = readWholeFile(dbFile("D", ".opt"));
    first = readWholeFile(dbFile("D", ".db"));
    EXPECT_NE(first.find("\t4.000000\t1\t60\n"), std::string::npos);
    EXPECT_EQ(first.find("\t30\n"), std::string::npos);
    reloaded.clear();
    EXPECT_EQ(reloaded.options.list_dml.nbElem(), 0);
    EXPECT_EQ(reloaded.options.list_cmp.nbElem(), 0);
  }

  std::string firstIds = readWholeFile(parent + "/D/last_id.txt");

  Database again;
  ASSERT_EQ(again.load(parent.c_str(), "D"), 1);
  EXPECT_STREQ(again.startScenario, "Main");
  EXPECT_EQ(again.options.baseFrequency, 60);
  EXPECT_STREQ(again.folder, (parent + "/D").c_str());
  EXPECT_STREQ(again.name, "D");
  ASSERT_EQ(again.save(parent.c_str(), "D"), 1);
  EXPECT_EQ(withoutIdLine(readWholeFile(dbFile("D", ".db"))), withoutIdLine(first));
  for (int i = 0; i < 4; i++) EXPECT_EQ(readWholeFile(dbFile("D", sides[i])), firstSide[i]) << sides[i];
  EXPECT_EQ(readWholeFile(parent + "/D/last_id.txt"), firstIds);
}

TEST_F(DatabaseTest, FolderModeKeepsListsInTheirOwnFilesAndReloads) {
  prefs->saveWithoutFolder = 0;
  {
    Database db;
    fill(db);
    ASSERT_EQ(db.save(parent.c_str(), "F"), 1);
    // Saved again once the folder numbers the ids: the standard types that a relink gives the
    // networks (as every load does) are in the file with their ids.
    db.relinkAll();
    ASSERT_EQ(db.save(parent.c_str(), "F"), 1);
  }
  std::string first = readWholeFile(dbFile("F", ".db"));
  EXPECT_EQ(lines(first)[1].compare(0, 2, "0\t"), 0);
  EXPECT_NE(first.find("classes.db\n"), std::string::npos);
  // The user classes' list file holds the four roots of a new database.
  const std::string classes = readWholeFile(parent + "/F/classes.db");
  EXPECT_EQ(classes.compare(0, 10, "0\t610\n0\n1\n"), 0) << classes;
  EXPECT_EQ(readWholeFile(parent + "/F/viewers.db"), "65\t610\n0\n0\n0\n");
  EXPECT_EQ(readWholeFile(parent + "/F/batchs.db"), "81\t610\n0\n0\n");
  Database again;
  ASSERT_EQ(again.load(parent.c_str(), "F"), 1);
  ASSERT_EQ(again.save(parent.c_str(), "F"), 1);
  EXPECT_EQ(withoutIdLine(readWholeFile(dbFile("F", ".db"))), withoutIdLine(first));
  EXPECT_EQ(readWholeFile(parent + "/F/classes.db"), classes);
}

TEST_F(DatabaseTest, BadMainFilesLoadNothingAndLeaveTheDatabaseAsItWas) {
  {
    Database db;
    fill(db);
    ASSERT_EQ(db.save(parent.c_str(), "Good"), 1);
  }
  std::string good = readWholeFile(dbFile("Good", ".db"));
  std::vector<std::string> l = lines(good);

  struct Case { const char* what; std::string text; };
  std::vector<Case> cases;
  for (size_t keep : {1u, 2u, 5u, 9u, 12u, 20u})
    if (keep < l.size()) {
      std::string cut;
      for (size_t i = 0; i < keep; i++) cut += l[i] + "\n";
      cases.push_back({"cut short", cut});
    }
  cases.push_back({"cut in the last record", good.substr(0, good.size() - 2)});
  cases.push_back({"type code in front of the version", "17\t610\n" + good.substr(4)});
  cases.push_back({"newer version", "611\n" + good.substr(4)});
  cases.push_back({"empty file", ""});
  std::string withScenario = good;
  size_t counts = withScenario.find("\n0\t", withScenario.find("***\n"));
  ASSERT_NE(counts, std::string::npos);
  withScenario.replace(counts, 3, "\n2\t");
  cases.push_back({"scenarios this build cannot read", withScenario});
  cases.push_back({"text after the last record", good + "5\n"});

  Database db;
  ASSERT_EQ(db.load(parent.c_str(), "Good"), 1);
  db.options.baseFrequency = 45;  // a change in memory that a failed load must keep
  int rateBefore = rateOptionsBaseHz();
  for (const auto& c : cases) {
    fsMakeDirs((parent + "/Bad").c_str());
    writeWholeFile(dbFile("Bad", ".db"), c.text);
    writeWholeFile(dbFile("Bad", ".opt"), "610\n/other\n");
    EXPECT_EQ(db.load(parent.c_str(), "Bad"), 0) << c.what;
    EXPECT_STREQ(db.name, "Good") << c.what;
    EXPECT_STREQ(db.startScenario, "Main") << c.what;
    EXPECT_EQ(db.options.baseFrequency, 45) << c.what;
    EXPECT_STREQ(db.options.compilerFolder, "") << c.what;
    EXPECT_EQ(rateOptionsBaseHz(), rateBefore) << c.what;
  }
  EXPECT_EQ(db.load(parent.c_str(), "Missing"), 0);
  EXPECT_STREQ(db.name, "Good");
}

// A folder without its options file loads with the default options, and says so.
TEST_F(DatabaseTest, AMissingOptionsFileIsReported) {
  {
    Database db;
    fill(db);
    db.options.baseFrequency = 45;
    ASSERT_EQ(db.save(parent.c_str(), "NoOpt"), 1);
  }
  ASSERT_EQ(std::remove(dbFile("NoOpt", ".opt").c_str()), 0);
  Database db;
  testing::internal::CaptureStdout();
  const int loaded = db.load(parent.c_str(), "NoOpt");
  const std::string said = testing::internal::GetCapturedStdout();
  EXPECT_EQ(loaded, 1);
  EXPECT_NE(said.find("cannot open the options file " + parent + "/NoOpt/NoOpt.opt; the "
                      "database keeps the default options"),
            std::string::npos)
      << said;
  EXPECT_EQ(db.options.baseFrequency, DbOptions().baseFrequency);
}

// Files that are not what their names say: nothing crashes, the main file is refused and the
// database keeps what it held.
TEST_F(DatabaseTest, GarbageInEveryFileIsRefusedWithoutHarm) {
  {
    Database db;
    fill(db);
    ASSERT_EQ(db.save(parent.c_str(), "G"), 1);
  }
  std::string noise;
  for (int i = 0; i < 3000; i++) noise += (char)(1 + (i * 7919) % 254);
  const char* exts[] = {".db", ".opt", ".plg", ".vld", ".bdr"};
  Database db;
  ASSERT_EQ(db.load(parent.c_str(), "G"), 1);
  for (const std::string& text : {noise, std::string("610\n") + noise, std::string("99999999\n"),
                                  std::string("610\n-5\n2147483647\n")}) {
    for (const char* ext : exts) writeWholeFile(dbFile("G", ext), text);
    EXPECT_EQ(db.load(parent.c_str(), "G"), 0);
    EXPECT_STREQ(db.startScenario, "Main");
    EXPECT_EQ(db.options.baseFrequency, 60);
    writeWholeFile(dir.file("default.db"), text);
    Preferences settings;
    EXPECT_EQ(settings.settingsMissing, 0);
    EXPECT_EQ(settings.rtEntPoolSize, 100);   // no line of the file was a settings line
  }
}

TEST_F(DatabaseTest, ReaderAcceptsCarriageReturnLineEnds) {
  {
    Database db;
    fill(db);
    ASSERT_EQ(db.save(parent.c_str(), "W"), 1);
  }
  for (const char* ext : {".db", ".opt", ".plg", ".vld", ".bdr"}) {
    std::string text = readWholeFile(dbFile("W", ext)), crlf;
    for (char c : text) {
      if (c == '\n') crlf += '\r';
      crlf += c;
    }
    writeWholeFile(dbFile("W", ext), crlf);
  }
  Database db;
  ASSERT_EQ(db.load(parent.c_str(), "W"), 1);
  EXPECT_STREQ(db.startScenario, "Main");
  EXPECT_STREQ(db.options.batchEpilogue, "echo done");
  EXPECT_STREQ(db.plugins.slot(PLG_ScenDraw).libName, "scen.lib");
}

TEST_F(DatabaseTest, OldMainFilesFollowTheirVersionThresholds) {
  for (const char* v : {"73", "540", "545", "546"}) copyFixtureDb(v);
  Database db;
  ASSERT_EQ(db.load(parent.c_str(), "v73"), 1);
  EXPECT_EQ(db.version, 73);
  EXPECT_EQ(db.savedIdCounter, 41);
  EXPECT_STREQ(db.templateName, "");  // its template folder does not exist
  EXPECT_EQ(db.catalogShared, 0);

  ASSERT_EQ(db.load(parent.c_str(), "v540"), 1);
  EXPECT_EQ(db.startScenario, nullptr);  // a number stood in its place
  EXPECT_EQ(dbReservedValue, 113);

  ASSERT_EQ(db.load(parent.c_str(), "v545"), 1);
  EXPECT_STREQ(db.startScenario, "Main");  // line 2 holds the inline flag alone, no id
  EXPECT_EQ(dbReservedValue, 200);
  EXPECT_EQ(db.catalogShared, 0);

  ASSERT_EQ(db.load(parent.c_str(), "v546"), 1);
  EXPECT_EQ(db.id, 4321);
  EXPECT_EQ(db.catalogShared, 1);  // count 0 is a shared, empty catalog; -1 is none
  dbReservedValue = 113;

  // The kept settings of these records come back out when saved.
  ASSERT_EQ(db.save(parent.c_str(), "v546"), 1);
  std::string saved = readWholeFile(dbFile("v546", ".db"));
  EXPECT_NE(saved.find("\nrel5\n"), std::string::npos);
  EXPECT_NE(saved.find("\ndbhost\ndbuser\n***\n1\n0\n"), std::string::npos);
  EXPECT_NE(saved.find("\n10\t0\n/data/Log\n0\t1\t0\n"), std::string::npos);
}

TEST_F(DatabaseTest, SaveReportsFilesItCouldNotWriteAndKeepsOldFiles) {
  Database db;
  fill(db);
  db.readOnly = 1;
  EXPECT_EQ(db.save(parent.c_str(), "R"), 0);
  FsInfo info;
  EXPECT_FALSE(fsStat((parent + "/R").c_str(), &info));
  db.readOnly = 0;
  ASSERT_EQ(db.save(parent.c_str(), "R"), 1);
  std::string oldMain = readWholeFile(dbFile("R", ".db"));
  // A folder where the plug-in file goes: that file fails, the others are written.
  remove(dbFile("R", ".plg").c_str());
  fsMakeDirs(dbFile("R", ".plg").c_str());
  EXPECT_EQ(db.save(parent.c_str(), "R"), 0);
  ASSERT_NE(db.messages, nullptr);
  EXPECT_NE(std::string(db.messages).find("Plugins are read-only!"), std::string::npos);
  EXPECT_TRUE(fsStat(dbFile("R", ".db").c_str(), &info));
  // The main file's temporary cannot be made: save fails, the old main file stays whole, and
  // so do the files written before it (the save is all or nothing).
  fsRemoveTree(dbFile("R", ".plg").c_str());
  ASSERT_EQ(db.save(parent.c_str(), "R"), 1);
  oldMain = readWholeFile(dbFile("R", ".db"));
  const std::string oldOptions = readWholeFile(dbFile("R", ".opt"));
  fsMakeDirs((dbFile("R", ".db") + ".tmp~").c_str());
  db.setStartScenario("Other");
  db.options.setTargetName("other_engine");
  EXPECT_EQ(db.save(parent.c_str(), "R"), 0);
  EXPECT_EQ(withoutIdLine(readWholeFile(dbFile("R", ".db"))), withoutIdLine(oldMain));
  EXPECT_EQ(readWholeFile(dbFile("R", ".opt")), oldOptions);
  EXPECT_FALSE(fsStat((dbFile("R", ".opt") + ".tmp~").c_str(), &info));
  EXPECT_FALSE(fsStat((parent + "/R/save.commit~").c_str(), &info));
}

// What a killed save left: a load finishes the renames its commit marker names, or removes the
// temporary files of a save that never wrote one, and says so in the log.
TEST_F(DatabaseTest, ALoadFinishesACommittedSaveAndDropsAnUnfinishedOne) {
  Database db;
  fill(db);
  ASSERT_EQ(db.save(parent.c_str(), "R"), 1);
  const std::string oldMain = readWholeFile(dbFile("R", ".db"));
  const std::string oldOptions = readWholeFile(dbFile("R", ".opt"));
  db.options.setTargetName("committed_engine");
  ASSERT_EQ(db.save(parent.c_str(), "S"), 1);
  const std::string newOptions = readWholeFile(dbFile("S", ".opt"));
  ASSERT_NE(newOptions, oldOptions);

  // Committed: the marker is there, the options still under their temporary name.
  writeWholeFile(dbFile("R", ".opt") + ".tmp~", newOptions);
  writeWholeFile(dbFile("R", ".db") + ".tmp~", "a cut main file, not in the marker");
  writeWholeFile(parent + "/R/save.commit~", "corvane save commit 1\n1\nrename R.opt\nend\n");
  {
    LogCapture log;
    Database back;
    ASSERT_EQ(back.load(parent.c_str(), "R"), 1);
    EXPECT_STREQ(back.options.targetName, "committed_engine");
    EXPECT_NE(log.text().find("finished (1 files renamed)"), std::string::npos) << log.text();
    EXPECT_NE(log.text().find("1 temporary files of an interrupted save removed"),
              std::string::npos) << log.text();
  }
  EXPECT_EQ(readWholeFile(dbFile("R", ".opt")), newOptions);
  EXPECT_EQ(readWholeFile(dbFile("R", ".db")), oldMain);
  FsInfo info;
  EXPECT_FALSE(fsStat((parent + "/R/save.commit~").c_str(), &info));
  EXPECT_FALSE(fsStat((dbFile("R", ".db") + ".tmp~").c_str(), &info));

  // Not committed: no marker, the temporary files go and the database loads as it was.
  writeWholeFile(dbFile("R", ".opt") + ".tmp~", oldOptions);
  writeWholeFile(dbFile("R", ".db") + ".tmp~", "610\n");
  {
    Database back;
    ASSERT_EQ(back.load(parent.c_str(), "R"), 1);
    EXPECT_STREQ(back.options.targetName, "committed_engine");
  }
  EXPECT_EQ(readWholeFile(dbFile("R", ".opt")), newOptions);
  EXPECT_FALSE(fsStat((dbFile("R", ".opt") + ".tmp~").c_str(), &info));
  EXPECT_FALSE(fsStat((dbFile("R", ".db") + ".tmp~").c_str(), &info));
}

// Behaviour attachments are not written by this build until their kinds are registered: a
// save that would drop them fails, names each entity that holds some and leaves the folder
// alone; without attachments scenarios and shared catalog entries are written.
TEST_F(DatabaseTest, SaveOfAttachmentsThisBuildCannotWriteFailsAndWritesNothing) {
  Database db;
  fill(db);
  ASSERT_EQ(db.save(parent.c_str(), "K"), 1);
  const char* exts[] = {".db", ".opt", ".plg", ".vld", ".bdr"};
  std::string before[5];
  for (int i = 0; i < 5; i++) before[i] = readWholeFile(dbFile("K", exts[i]));

  ScnRep* s = new ScnRep(&db);
  s->setName("Harbour", 1);
  db.addScenario(s);
  EntRep* boat = new EntRep(s, TT_Entity, "Boat");
  s->addEntity(boat, 1);
  boat->logics.addElem(new TestObject(TT_Behavior, "Patrol"));
  db.options.baseFrequency = 10;   // a change that must not reach the disk either
  EXPECT_EQ(db.save(parent.c_str(), "K"), 0);
  ASSERT_NE(db.messages, nullptr);
  EXPECT_STREQ(db.messages,
               "Entity <Boat> holds behaviour attachments that cannot be saved by this build!");
  for (int i = 0; i < 5; i++) EXPECT_EQ(readWholeFile(dbFile("K", exts[i])), before[i]) << exts[i];
  EXPECT_EQ(db.save(parent.c_str(), "New"), 0);
  FsInfo info;
  EXPECT_FALSE(fsStat((parent + "/New").c_str(), &info));
  FILE* f = tmpfile();
  EXPECT_EQ(db.writeBody(f, nullptr), 0);
  EXPECT_EQ(ftell(f), 0);
  fclose(f);

  // A shared catalog entry holding attachments is refused the same way, also by a template.
  db.removeScenario(s);
  db.setCatalogShared(1);
  EntRep* truck = new EntRep(nullptr, TT_Catalog, "Truck");
  truck->models.addElem(new TestObject(TT_Behavior, "Engine"));
  db.catalog.addElem(truck);
  EXPECT_EQ(db.save(parent.c_str(), "K"), 0);
  EXPECT_STREQ(db.messages,
               "Entity <Truck> holds behaviour attachments that cannot be saved by this build!");
  EXPECT_EQ(db.saveTemplate("T"), 0);
  EXPECT_FALSE(fsStat((dir.path() + "/Data/Template/T").c_str(), &info));
  truck->clear();
  EXPECT_EQ(db.save(parent.c_str(), "K"), 1);
  Database again;
  ASSERT_EQ(again.load(parent.c_str(), "K"), 1);
  EXPECT_EQ(again.catalogShared, 1);
  ASSERT_EQ(again.catalog.nbElem(), 1);
  EXPECT_STREQ(again.catalog.get(0)->name, "Truck");
  EXPECT_EQ(again.options.baseFrequency, 10);
}

TEST_F(DatabaseTest, MissingIdFileIsRenumberedFromASmallRandomStart) {
  Database db;
  ASSERT_EQ(db.save(parent.c_str(), "I"), 1);
  std::string idText = readWholeFile(parent + "/I/last_id.txt");
  int value = atoi(idText.c_str());
  EXPECT_GE(value, 0);
  EXPECT_LE(value, 50);
  EXPECT_EQ(idText, std::to_string(value) + "\n");
  // The main file carries the counter on its scenario-count line.
  std::vector<std::string> l = lines(readWholeFile(dbFile("I", ".db")));
  EXPECT_EQ(l[6], "0\t" + std::to_string(value));
}

TEST_F(DatabaseTest, TemplatesSaveAndLoadTheirSideFilesAndRecords) {
  {
    Database db;
    db.options.baseFrequency = 50;
    strcpy(db.plugins.slot(PLG_GridDraw).libName, "grid.lib");
    ASSERT_EQ(db.saveTemplate("T"), 1);
    EXPECT_STREQ(db.templateName, "T");
    EXPECT_EQ(db.modified, 1);
  }
  std::string tdir = dir.path() + "/Data/Template/T";
  std::string tdb = readWholeFile(tdir + "/T.db");
  EXPECT_EQ(tdb.compare(0, 10, "610\n-1\n-1\n"), 0);
  Database db;
  EXPECT_EQ(db.hasTemplateList(TT_Entity), 0);  // no template yet
  ASSERT_EQ(db.loadTemplate("T"), 1);
  EXPECT_STREQ(db.templateName, "T");
  EXPECT_EQ(db.options.baseFrequency, 50);
  EXPECT_STREQ(db.plugins.slot(PLG_GridDraw).libName, "grid.lib");
  EXPECT_EQ(db.hasTemplateList(TT_Entity), 0);
  EXPECT_EQ(db.hasTemplateList(TT_Logic), 1);
  writeWholeFile(tdir + "/entity.lst", "x\n");
  EXPECT_EQ(db.hasTemplateList(TT_Entity), 1);
  EXPECT_EQ(db.hasTemplateList(TT_Scenario), 0);

  // The saved database names its template; a template folder that is gone reads as none.
  ASSERT_EQ(db.save(parent.c_str(), "WithT"), 1);
  Database other;
  ASSERT_EQ(other.load(parent.c_str(), "WithT"), 1);
  EXPECT_STREQ(other.templateName, "T");
  fsRemoveTree(tdir.c_str());
  ASSERT_EQ(other.load(parent.c_str(), "WithT"), 1);
  EXPECT_STREQ(other.templateName, "");
}

TEST_F(DatabaseTest, TemplateNamesWithFolderPartsNameNoFolder) {
  fsMakeDirs((dir.path() + "/Data/Template").c_str());
  fsMakeDirs((dir.path() + "/Data/Outside").c_str());
  Database db;
  for (const char* bad : {"../Outside", "A/B", "..", "C:\\T"}) {
    EXPECT_EQ(db.saveTemplate(bad), 0) << bad;
    EXPECT_EQ(db.loadTemplate(bad), 0) << bad;
  }
  FsInfo info;
  EXPECT_FALSE(fsStat((dir.path() + "/Data/Outside/Outside.opt").c_str(), &info));
  // A main file naming such a template reads as made from none.
  ASSERT_EQ(db.save(parent.c_str(), "P"), 1);
  std::string text = readWholeFile(dbFile("P", ".db"));
  size_t at = text.find("\n***\n0\t");   // the empty template name before the counts
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 5, "\n../Outside\n");
  writeWholeFile(dbFile("P", ".db"), text);
  ASSERT_EQ(db.load(parent.c_str(), "P"), 1);
  EXPECT_STREQ(db.templateName, "");
  strcpy(db.templateName, "../Outside");
  EXPECT_EQ(db.hasTemplateList(TT_Logic), 0);
}

TEST_F(DatabaseTest, NoTemplateLoadsBlankAndKeepsTheNameEmpty) {
  {
    Database blank;
    blank.options.baseFrequency = 20;
    ASSERT_EQ(blank.saveTemplate("Blank"), 1);
  }
  Database db;
  ASSERT_EQ(db.loadTemplate("No_Template!"), 1);
  EXPECT_EQ(db.options.baseFrequency, 20);
  EXPECT_STREQ(db.templateName, "");
  // A template whose ".db" is broken changes nothing.
  writeWholeFile(dir.path() + "/Data/Template/Blank/Blank.db", "610\n-1\n");
  db.options.baseFrequency = 33;
  EXPECT_EQ(db.loadTemplate("Blank"), 0);
  EXPECT_EQ(db.options.baseFrequency, 33);
}

TEST_F(DatabaseTest, SettingsFillEmptyBuildFieldsOnLoad) {
  strcpy(prefs->compilerFolder, "/opt/cc");
  strcpy(prefs->runtimeFolder, "/opt/rt");
  strcpy(prefs->defaultDbName, "/db/sample");
  {
    Database db;
    ASSERT_EQ(db.save(parent.c_str(), "S"), 1);
  }
  Database db;
  ASSERT_EQ(db.load(parent.c_str(), "S"), 1);
  EXPECT_STREQ(db.options.compilerFolder, "/opt/cc");
  EXPECT_STREQ(db.options.buildFolder, "/opt/rt");
  EXPECT_STREQ(db.options.targetName, "sample");
  strcpy(db.options.buildFolder, "/mine");
  db.applySettingsDefaults();
  EXPECT_STREQ(db.options.buildFolder, "/opt/rt");
}

TEST_F(DatabaseTest, LoadReadsTheSymbolListsTheOptionsName) {
  std::string first = dir.file("ent_symbol.def"), second = dir.file("ent_2525b.def");
  writeWholeFile(first, "// code name kind size format path\n4\tTank\t1\t2.5\tPNG\ttank.png\n");
  writeWholeFile(second, "7\tFrigate\t2\t1\t\t\n9\tSub\t2\t1\t\t\n");
  {
    Database db;
    db.options.setSymbolFile(first.c_str());
    db.options.setSymbol2525File(second.c_str());
    ASSERT_EQ(db.save(parent.c_str(), "Y"), 1);
  }
  Database db;
  ASSERT_EQ(db.load(parent.c_str(), "Y"), 1);
  ASSERT_EQ(db.symbols.nbElem(), 1);
  EXPECT_EQ(db.symbols.get(0)->code, 4);
  EXPECT_STREQ(db.symbols.get(0)->name, "Tank");
  ASSERT_EQ(db.symbols2.nbElem(), 2);
  EXPECT_STREQ(db.symbols2.get(1)->name, "Sub");
  // A load that fails keeps the lists of the database as it was.
  writeWholeFile(dbFile("Y", ".db"), "610\n");
  EXPECT_EQ(db.load(parent.c_str(), "Y"), 0);
  EXPECT_EQ(db.symbols.nbElem(), 1);
  // Written back to the files the options name.
  remove(second.c_str());
  EXPECT_EQ(db.writeSymbolLists(), 1);
  Database other;
  other.options.setSymbol2525File(second.c_str());
  EXPECT_EQ(other.readSymbolLists(), 0);   // its first file is not there
  EXPECT_EQ(other.symbols2.nbElem(), 2);
}

namespace {
struct PluginCall {
  OpenGlLib* context;
  void* subject;
  int code;
};
std::vector<PluginCall> g_pluginCalls;
int recordPluginCall(OpenGlLib* context, void* subject, int code) {
  g_pluginCalls.push_back({context, subject, code});
  return 0;
}
}  // namespace

TEST_F(DatabaseTest, DestroyingTheDatabaseTellsThe3DEditorWithTheDrawingContext) {
  g_pluginCalls.clear();
  {
    Database db;
    db.plugins.slot(PLG_Editor3D).entry = recordPluginCall;
  }
  ASSERT_EQ(g_pluginCalls.size(), 1u);
  EXPECT_EQ(g_pluginCalls[0].context, &ogl_drw);
  EXPECT_EQ(g_pluginCalls[0].subject, nullptr);
  EXPECT_EQ(g_pluginCalls[0].code, 17);
}

TEST_F(DatabaseTest, MapSharingNeedsTheMapAreaSubsystem) {
  MapAreaSeam* installed = mapAreaSeam();
  setMapAreaSeam(nullptr);  // as in a program that does not link the maps library
  Database db;
  EXPECT_EQ(db.setMapShared(0), 0);  // already off
  EXPECT_EQ(db.setMapShared(1), 0);  // no map area can be made by this build
  EXPECT_EQ(db.mapShared, 0);
  // Without the seam a scenario has no map area, no globe is made, and the view steps and a
  // relink have nothing to do on the map.
  ScnRep* s = new ScnRep(&db);
  db.addScenario(s);
  db.setActiveScenario(s);
  EXPECT_EQ(s->mapArea, nullptr);
  db.createGlobe();
  EXPECT_EQ(db.globe, nullptr);
  db.resizeView(640, 480);
  db.placeMapLabels();
  db.relinkAll();
  EXPECT_EQ(db.mapArea, nullptr);
  EXPECT_EQ(db.saveMapLayerFiles(), 1);
  setMapAreaSeam(installed);
}

namespace {

// A navigation record of a later subsystem: one token line with a text it keeps.
class FakeNavigation : public DbPart {
 public:
  std::string text = "empty";
  int write(FILE* f, const char*) override { return fprintf(f, "nav:%s\n", text.c_str()) > 0; }
  int read(FILE* f, int, const char*) override {
    char buf[64];
    if (fscanf(f, " nav:%63s", buf) != 1) return 0;
    text = buf;
    return 1;
  }
};

DbPart* makeFakeNavigation(Database*) { return new FakeNavigation; }

}  // namespace

TEST_F(DatabaseTest, RegisteredSubsystemRecordsTakeTheirPlaceInTheChain) {
  KeptMakers kept;
  setDbPartMaker(DBP_Navigation, makeFakeNavigation);
  {
    Database db;
    ASSERT_NE(dynamic_cast<FakeNavigation*>(db.navigation), nullptr);
    static_cast<FakeNavigation*>(db.navigation)->text = "routes";
    ASSERT_EQ(db.save(parent.c_str(), "N"), 1);
  }
  std::vector<std::string> l = lines(readWholeFile(dbFile("N", ".db")));
  auto navLine = std::find(l.begin(), l.end(), "nav:routes");
  ASSERT_NE(navLine, l.end());
  ASSERT_NE(navLine + 1, l.end());
  EXPECT_EQ(navLine[1], "1000\t1000");  // navigation stands just before the HMI record
  Database db;
  ASSERT_EQ(db.load(parent.c_str(), "N"), 1);
  auto* nav = dynamic_cast<FakeNavigation*>(db.navigation);
  ASSERT_NE(nav, nullptr);
  EXPECT_EQ(nav->text, "routes");
  EXPECT_EQ(nav->database, &db);  // moved over from the database the load was built in
  setDbPartMaker(DBP_Navigation, nullptr);
  // Without the subsystem, its record is refused and nothing is loaded.
  Database plain;
  EXPECT_EQ(plain.load(parent.c_str(), "N"), 0);
}

namespace {

// Every member record replaced by one marker line "m:<member>", so that a main file of any
// version can be written by hand and the test sees which records its reader asked for.
const char* kMarkerNames[DBP_COUNT] = {"logics", "knowledge", "btrees", "models", "graphs",
                                       "networks", "classes", "viewers", "batches", "patterns",
                                       "sql", "runlogs", "navigation", "hmi"};
std::vector<std::string> g_markersRead;

class MarkerPart : public DbPart {
 public:
  explicit MarkerPart(int which) : marker(std::string("m:") + kMarkerNames[which]) {}
  int write(FILE* f, const char*) override { return fprintf(f, "%s\n", marker.c_str()) > 0; }
  int read(FILE* f, int, const char*) override {
    char buf[64] = "";
    if (fscanf(f, " %63s", buf) != 1 || marker != buf) return 0;
    g_markersRead.push_back(buf + 2);
    return 1;
  }
  std::string marker;
};

template <int N>
DbPart* makeMarker(Database*) {
  return new MarkerPart(N);
}

// Registers the markers for every member while it lives (the makers before it come back after).
struct MarkerParts {
  MarkerParts() { install<0>(); }
  KeptMakers kept;

  template <int N>
  void install() {
    if constexpr (N < DBP_COUNT) {
      setDbPartMaker((DbPartId)N, makeMarker<N>);
      install<N + 1>();
    }
  }
};

}  // namespace

// The behaviour-tree record stands in files of versions 465 to 484 and from 500 on only; the
// shared map area line from 500 on, the reserved value from 537 on.
TEST_F(DatabaseTest, BehaviourTreeRecordFollowsItsVersionRanges) {
  MarkerParts markers;
  const std::string head = "1\n0\n-1\n";  // inline flag, start scenario number, no shared catalog
  const std::string before = "m:logics\nm:knowledge\n";
  const std::string after =
      "m:models\nm:graphs\nm:networks\nm:classes\nm:viewers\n0\n0\n0\nm:batches\nm:patterns\n"
      "m:sql\nm:runlogs\nm:navigation\nm:hmi\n";
  struct Case {
    const char* what;
    std::string text;
    int loads;
    bool trees;
  };
  const Case cases[] = {
      {"470 with trees", "470\n" + head + "***\n0\t7\n" + before + "m:btrees\n" + after, 1, true},
      {"484 with trees", "484\n" + head + "***\n0\t7\n" + before + "m:btrees\n" + after, 1, true},
      {"490 without", "490\n" + head + "***\n0\t7\n" + before + after, 1, false},
      {"490 with trees", "490\n" + head + "***\n0\t7\n" + before + "m:btrees\n" + after, 0, false},
      {"500 with trees and map line",
       "500\n" + head + "-1\n***\n0\t7\n" + before + "m:btrees\n" + after, 1, true},
      {"537 with reserved value",
       "537\n" + head + "-1\n***\n0\t7\n300\n" + before + "m:btrees\n" + after, 1, true},
  };
  for (const Case& c : cases) {
    fsMakeDirs((parent + "/M").c_str());
    writeWholeFile(dbFile("M", ".db"), c.text);
    g_markersRead.clear();
    Database db;
    EXPECT_EQ(db.load(parent.c_str(), "M"), c.loads) << c.what;
    if (!c.loads) continue;
    EXPECT_EQ(db.savedIdCounter, 7) << c.what;
    bool trees = std::find(g_markersRead.begin(), g_markersRead.end(), "btrees") !=
                 g_markersRead.end();
    EXPECT_EQ(trees, c.trees) << c.what;
    EXPECT_EQ(g_markersRead.size(), c.trees ? 14u : 13u) << c.what;
  }
  EXPECT_EQ(dbReservedValue, 300);
  dbReservedValue = 113;
}

// A database template carries one scenario template per scenario, entities included.
TEST_F(DatabaseTest, TemplateSaveWritesEveryScenarioTemplate) {
  MemoryIds ids;
  TestMapAreaScope maps;
  {
    Database db;
    for (const char* n : {"Alpha", "Bravo"}) {
      ScnRep* s = new ScnRep(&db);
      s->setName(n, 1);
      db.addScenario(s);
      EntRep* e = new EntRep(s, TT_Entity, "Scout");
      s->addEntity(e, 1);
    }
    ASSERT_EQ(db.saveTemplate("T"), 1);
  }
  const std::string tdir = dir.path() + "/Data/Template/T";
  for (const char* n : {"Alpha", "Bravo"}) {
    SCOPED_TRACE(n);
    const std::string text = readWholeFile(tdir + "/Scn_" + n + ".db");
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.compare(0, 4, "610\n"), 0);
  }
  Database db;
  ASSERT_EQ(db.loadTemplate("T"), 1);
  ScnRep* s = new ScnRep(&db);
  s->setName("Fresh", 1);
  db.addScenario(s);
  ASSERT_EQ(s->loadTemplate("Bravo"), 1);
  EXPECT_STREQ(s->name, "Bravo");
  ASSERT_EQ(s->entityCount(), 1);
  EXPECT_STREQ(s->entity(0)->name, "Scout");
}

// A load and a save keep the database id and the id counter: in the same folder, after a
// load that found no ID file (the main file's counter goes on), and when saved to a new
// folder (the counter goes along; the objects keep their ids).
TEST_F(DatabaseTest, LoadAndSaveKeepTheDatabaseIdAndTheIdCounter) {
  {
    Database db;
    fill(db);
    ScnRep* s = new ScnRep(&db);
    s->setName("Main", 1);
    db.addScenario(s);
    s->addEntity(new EntRep(s, TT_Entity, "Scout"), 1);
    if (s->mapArea) s->mapArea->updateRange();  // the map range a load computes
    ASSERT_EQ(db.save(parent.c_str(), "A"), 1);
    // Saved again once the folder numbers the ids: the standard types that a relink gives the
    // networks (as every load does) are in the file with their ids.
    db.relinkAll();
    ASSERT_EQ(db.save(parent.c_str(), "A"), 1);
  }
  const std::string made = readWholeFile(dbFile("A", ".db"));
  const std::string counter = readWholeFile(parent + "/A/last_id.txt");
  {
    Database db;
    ASSERT_EQ(db.load(parent.c_str(), "A"), 1);
    ASSERT_EQ(db.save(parent.c_str(), "A"), 1);
  }
  // The first load counts the rates made at 30 Hz in the options' 60 Hz; the rest is the same.
  const std::string first = readWholeFile(dbFile("A", ".db"));
  EXPECT_NE(made.find("\t30\n"), std::string::npos);
  EXPECT_EQ(first, ratesAt60(made));
  EXPECT_EQ(readWholeFile(parent + "/A/last_id.txt"), counter);
  std::remove((parent + "/A/last_id.txt").c_str());
  {
    Database db;
    ASSERT_EQ(db.load(parent.c_str(), "A"), 1);
    ASSERT_EQ(db.save(parent.c_str(), "A"), 1);
  }
  EXPECT_EQ(readWholeFile(dbFile("A", ".db")), first);
  EXPECT_EQ(readWholeFile(parent + "/A/last_id.txt"), counter);
  {
    Database db;
    ASSERT_EQ(db.load(parent.c_str(), "A"), 1);
    ASSERT_EQ(db.save(parent.c_str(), "B"), 1);
  }
  EXPECT_EQ(readWholeFile(dbFile("B", ".db")), first);
  EXPECT_EQ(readWholeFile(parent + "/B/last_id.txt"), counter);
}

TEST_F(DatabaseTest, ClearingTheDatabaseEmptiesItsStringTables) {
  Database db;
  StringListPair* type = new StringListPair;
  type->name = strdup("Colour");
  type->first.addElem(strdup("Red"));
  type->second.addElem(strdup("1"));
  db.stringTables.addElem(type);
  for (Array<StringList>* list : {&db.stringTables.second, &db.stringTables.third}) {
    StringList* l = new StringList;
    l->name = strdup("names");
    l->strings.addElem(strdup("a"));
    list->addElem(l);
  }
  ASSERT_EQ(findByLeadingName<StringListPair>(&db.stringTables, "Colour"), type);
  db.clear();
  EXPECT_EQ(db.stringTables.nbElem(), 0);
  EXPECT_EQ(db.stringTables.second.nbElem(), 0);
  EXPECT_EQ(db.stringTables.third.nbElem(), 0);
  EXPECT_EQ(findByLeadingName<StringListPair>(&db.stringTables, "Colour"), nullptr);
  // Tables filled again after a clear go with the database (the sanitizer build sees a leak).
  StringListPair* again = new StringListPair;
  again->name = strdup("Mode");
  db.stringTables.addElem(again);
}
