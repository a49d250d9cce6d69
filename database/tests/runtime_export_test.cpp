// The runtime export and the run hooks of the database.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/id_counter.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/features.h"
#include "database/preferences.h"
#include "database/scenario.h"
#include "dbobj/base_obj.h"
#include "link/rt_events.h"
#include "platform/fs.h"
#include "database/tests/support/db_test_env.h"
#include "database/tests/support/object_test_env.h"
#include "database/tests/support/test_map_area.h"

namespace {

class RuntimeExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    build = dir.file("Runtime");
    fsMakeDirs(build.c_str());
  }
  ScnRep* addScenario(Database& db, const char* name) {
    ScnRep* s = new ScnRep(&db);
    s->setName(name, 1);
    db.addScenario(s);
    return s;
  }
  std::string exportText(Database& db) {
    EXPECT_EQ(db.writeRuntime(build.c_str(), "drone"), 1);
    return readWholeFile(build + "/drone.rt");
  }
  // The text after the main-file part (the per-scenario parts and the HMI part).
  static std::string tail(const std::string& text, const std::string& lastName) {
    size_t p = text.rfind(lastName);
    return text.substr(p + lastName.size());
  }

  TestInstall install;
  ScratchDir& dir = install.dir;
  MemoryIds ids;
  Preferences*& prefs = install.prefs;
  std::string build;
  TestMapAreaScope maps;
};

// The roads of a new scenario: cost modes 1 and 1, cost 150, the node settings 1 0 500, the empty
// cost code, no roads and no nodes.
const char kRoads[] = "610\n1\t1\t150.000000\n1\t0\t500\n0\n***\n0\t0\t0\n***\n0\n0\n";

}  // namespace

// The event ring handed to the database (an engine's "sim" ring) reaches every scenario's
// feature set and its managers, and the scenarios of a later runtime load as well.
TEST_F(RuntimeExportTest, TheEventRingReachesTheFeatureSetsOfEveryLoad) {
  {
    Database design;
    addScenario(design, "Alpha");
    addScenario(design, "Bravo");
    ASSERT_EQ(design.writeRuntime(build.c_str(), "drone"), 1);
  }
  RtEvents ring;
  Database db;
  ScnRep* before = addScenario(db, "Before");
  ASSERT_NE(before->features, nullptr);
  FeatureMgr points(7, "Points", &db, nullptr);
  before->features->managers.addElem(&points);
  db.setEventRing(&ring);
  EXPECT_EQ(before->features->eventSink, &ring);
  EXPECT_EQ(points.eventSink, &ring);
  before->features->managers.delItem(&points, MKEEP);

  ASSERT_EQ(db.readRuntime(build.c_str(), "drone"), 1);
  ASSERT_EQ(db.scenarios.nbElem(), 2);
  for (int i = 0; i < db.scenarios.nbElem(); i++) {
    ASSERT_NE(db.scenarios.get(i)->features, nullptr);
    EXPECT_EQ(db.scenarios.get(i)->features->eventSink, &ring) << i;
  }
  EXPECT_EQ(db.eventRing, &ring);
}

// No scenario: options, database body, then the HMI part only.
TEST_F(RuntimeExportTest, EmptyDatabaseGivesOptionsBodyAndHmi) {
  Database db;
  std::string text = exportText(db);
  std::string opt;
  {
    FILE* f = tmpfile();
    db.options.write(f);
    long n = ftell(f);
    rewind(f);
    opt.resize((size_t)n);
    ASSERT_EQ(fread(&opt[0], 1, (size_t)n, f), (size_t)n);
    fclose(f);
  }
  ASSERT_EQ(text.compare(0, opt.size(), opt), 0);
  std::string body = text.substr(opt.size());
  EXPECT_EQ(body.substr(0, 6), "610\n1\t");   // the body inline
  // The HMI part closes the file: the HMI record's last line, then "0".
  EXPECT_EQ(text.substr(text.size() - 2), "0\n");
  Database back;
  ASSERT_EQ(back.loadRuntime(build.c_str(), "drone"), 1);
  EXPECT_EQ(back.scenarios.nbElem(), 0);
}

// Two scenarios: features A, B, meshes A, B, winds A, B, roads A, B, then the HMI; no code
// text or description in the export, while a normal save keeps them; the export loads back.
TEST_F(RuntimeExportTest, TwoScenariosGivePartsInOrderWithoutCode) {
  Database db;
  ScnRep* a = addScenario(db, "Alpha");
  addScenario(db, "Bravo");
  char description[] = "Secret description";
  a->description.setText(description, nullptr);
  char code[] = "int hiddenInitCode = 1;";
  a->initCode.setText(code, nullptr);
  db.relinkAll();
  std::string text = exportText(db);
  EXPECT_EQ(text.find("Secret description"), std::string::npos);
  EXPECT_EQ(text.find("hiddenInitCode"), std::string::npos);
  std::string rest = text.substr(text.rfind("\n1.000000\n") + 10);   // after Bravo's view scale
  // The main file's records after the scenarios run up to the HMI record; the runtime parts
  // follow it.
  std::string parts = "0\n0\n" "610\n0\n0\n0\n610\n0\n0\n0\n" "610\n0\n0\n610\n0\n0\n" +
                      std::string(kRoads) + kRoads + "0\n";
  ASSERT_GE(rest.size(), parts.size());
  EXPECT_EQ(rest.substr(rest.size() - parts.size()), parts);

  ASSERT_EQ(db.save(dir.file("dbs").c_str(), "D"), 1);
  std::string saved = readWholeFile(dir.file("dbs/D/D.db"));
  EXPECT_NE(saved.find("Secret description"), std::string::npos);
  EXPECT_NE(saved.find("hiddenInitCode"), std::string::npos);

  // START's export: the options' build folder and target name.
  db.options.setBuildPath(build.c_str());
  db.options.setTargetName("engine1");
  ASSERT_EQ(db.writeRuntime(), 1);
  std::string started = readWholeFile(build + "/engine1.rt");
  EXPECT_TRUE(started.find("\nengine1\n") != std::string::npos);
  // Its parts are those of the export above (the save named the roads' cost code).
  const std::string now = exportText(db);
  EXPECT_EQ(started.substr(started.rfind("\n1.000000\n")), now.substr(now.rfind("\n1.000000\n")));

  Database back;
  ASSERT_EQ(back.loadRuntime(build.c_str(), "drone"), 1);
  ASSERT_EQ(back.scenarios.nbElem(), 2);
  EXPECT_NE(back.findScenario("Bravo"), nullptr);
  EXPECT_STREQ(back.name, "drone");
}

// A part that cannot be written leaves the previous export whole and returns 0; a missing or
// cut export loads nothing.
TEST_F(RuntimeExportTest, FailedWriteKeepsThePreviousExport) {
  Database db;
  addScenario(db, "Alpha");
  std::string before = exportText(db);
  // The second scenario's entity holds an attachment that cannot be written.
  ScnRep* b = addScenario(db, "Bravo");
  EntRep* e = new EntRep(b, TT_Entity, "Boat");
  b->addEntity(e, 1);
  e->logics.addElem(new TestObject(TT_Behavior, "Patrol"));
  EXPECT_EQ(db.writeRuntime(build.c_str(), "drone"), 0);
  EXPECT_EQ(readWholeFile(build + "/drone.rt"), before);
  // A temporary file that cannot be made.
  e->clear();
  fsMakeDirs((build + "/drone.rt.tmp~").c_str());
  EXPECT_EQ(db.writeRuntime(build.c_str(), "drone"), 0);
  EXPECT_EQ(readWholeFile(build + "/drone.rt"), before);
  EXPECT_EQ(db.writeRuntime(dir.file("no/such").c_str(), "drone"), 0);

  Database back;
  addScenario(back, "Kept");
  EXPECT_EQ(back.loadRuntime(build.c_str(), "missing"), 0);
  writeWholeFile(build + "/cut.rt", before.substr(0, before.size() - 20));
  EXPECT_EQ(back.loadRuntime(build.c_str(), "cut"), 0);
  ASSERT_EQ(back.scenarios.nbElem(), 1);
  EXPECT_STREQ(back.scenarios.get(0)->name, "Kept");
}

// restoreValues(0) without saveValues changes nothing; values changed during a run come back
// after restoreValues.
TEST_F(RuntimeExportTest, RunValuesComeBackAfterTheRun) {
  Database db;
  ScnRep* s = addScenario(db, "Alpha");
  s->startDate.year = 2020;
  s->startDate.set = 1;
  db.restoreValues(0);
  EXPECT_EQ(db.valuesSaved, 0);
  s->startDate.year = 2031;   // no values kept: nothing comes back
  db.restoreValues(0);
  EXPECT_EQ(s->startDate.year, 2031);

  s->startDate.year = 2020;
  // The reset refreshes the runtime entities and the player: their countdowns go down.
  EntRep* clone = new EntRep(s, TT_Entity, "Clone");
  s->runtimeEntities.addElem(clone);
  clone->highlight = 3;
  s->player.highlight = 2;
  db.resetRuntime();
  EXPECT_EQ(clone->highlight, 2);
  EXPECT_EQ(s->player.highlight, 1);
  db.saveValues();
  EXPECT_EQ(db.valuesSaved, 1);
  s->startDate.year = 2045;   // the engine's reference time moved the date
  db.restoreValues(0);
  EXPECT_EQ(db.valuesSaved, 0);
  EXPECT_EQ(s->startDate.year, 2020);
  EXPECT_EQ(s->savedDate, nullptr);
  // force restores even without saved values (nothing kept: the date stays).
  s->startDate.year = 2050;
  db.restoreValues(1);
  EXPECT_EQ(s->startDate.year, 2050);
}
