// The shipped second sample "test_path_slide": it holds the objects its generated engine knows
// by id, kind and name (typed here from what the engine's classes are, not read from the
// database), loads, saves back to the same files, passes the database checks, and is what the
// builder writes (which refuses to write over it unless asked).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "behaviour/routine.h"
#include "behaviour/user_class.h"
#include "core/id_counter.h"
#include "core/kernel_flavour.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/features.h"
#include "database/preferences.h"
#include "database/scenario.h"
#include "database/tests/support/db_test_env.h"
#include "dbobj/interface_class.h"
#include "dbobj/interface_set.h"
#include "mapfeatures/map_features.h"
#include "models/graph.h"
#include "models/model.h"
#include "models/model_list.h"
#include "platform/fs.h"
#include "tools/sample_db/sample_db.h"
#include "tools/sample_db/tests/sample_suite.h"

namespace {

using namespace test_path_slide;

// The tests check one sample from three sides: a loaded copy, that copy saved again, and a fresh
// build. The shipped folder is only read; everything written goes to a scratch folder that the
// fixture makes before each test and removes after it. The file lists from filesIn drive both the
// copying and the comparing, and expectKnownObjects applies the same checks to the loaded copy and
// to the builder's output. The id counter and id mode live outside the fixture, so it swaps them
// in SetUp and puts them back in TearDown.
std::vector<std::string> filesIn(const std::string& dir) {
  std::vector<FsEntry> entries;
  fsListDir(dir.c_str(), entries);
  std::vector<std::string> names;
  for (const FsEntry& e : entries)
    if (!e.isDir) names.push_back(e.name);
  // Sorted so that the lists of two folders compare equal whatever order the listing gives.
  std::sort(names.begin(), names.end());
  return names;
}

// GoogleTest makes a new fixture object for each test, so counter starts at 0 each time and no id
// state passes through the members.
class SlideSample : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_NO_FATAL_FAILURE(setUpSampleSuite()); }
  void SetUp() override {
    const char* samples = std::getenv("CRV_SAMPLES");
    ASSERT_NE(samples, nullptr);
    shipped = std::string(samples) + "/test_path_slide";
    const char* tmp = std::getenv("TMPDIR");
    // The process id keeps test processes running side by side apart: with TMPDIR unset or empty,
    // process 4711 works in /tmp/slide_sample_4711. Tests within one process share the name, hence
    // the removal before the folder is made.
    scratch = std::string(tmp && *tmp ? tmp : "/tmp") + "/slide_sample_" + std::to_string(getpid());
    fsRemoveTree(scratch.c_str());
    fsMakeDirs(scratch.c_str());
    kernelSetEngine(0);
    // From here ids are counted in the fixture's own member; the earlier pointer is kept for
    // TearDown.
    previousCounter = setIdFileCounter(&counter);
    previousMode = getIdMode();
    setIdMode(1);
  }
  void TearDown() override {
    kernelSetEngine(0);
    setIdMode(previousMode);
    // The counter dies with the fixture, so the earlier pointer has to be back before the object
    // is destroyed.
    setIdFileCounter(previousCounter);
    clearIdFile();
    fsRemoveTree(scratch.c_str());
  }
  // A copy is loaded, so that the shipped folder's id file is never written.
  void loadCopy(Database& db) {
    // load takes the parent folder and the database name apart, so the copy needs a folder of that
    // name below "loaded".
    const std::string to = scratch + "/loaded/test_path_slide";
    fsMakeDirs(to.c_str());
    for (const std::string& f : filesIn(shipped)) writeWholeFile(to + "/" + f, readWholeFile(shipped + "/" + f));
    ASSERT_EQ(db.load((scratch + "/loaded").c_str(), "test_path_slide"), 1)
        << (db.messages ? db.messages : "(no message)");
  }
  void expectSameFiles(const std::string& other) {
    const std::vector<std::string> names = filesIn(shipped);
    // Without this floor, two empty listings would count as a match.
    ASSERT_GE(names.size(), 6u);
    EXPECT_EQ(names, filesIn(other));
    // Going through the shipped names is enough, as the list comparison above already reports a
    // file found on one side only. Contents are compared inside EXPECT_TRUE so that a failure
    // prints the file's name, not two whole files.
    for (const std::string& f : names)
      EXPECT_TRUE(readWholeFile(shipped + "/" + f) == readWholeFile(other + "/" + f)) << f << " differs";
  }

  std::string shipped, scratch;
  int32_t counter = 0;
  int32_t* previousCounter = nullptr;
  int previousMode = 0;
};

// What the generated classes of test_path_slide know, by id, kind and name.
void expectKnownObjects(Database& db) {
  EXPECT_STREQ(db.options.targetName, "test_path_slide");
  EXPECT_STREQ(db.options.buildFolder, "$(CORVANE_DIR)/bin");
  const struct {
    int type, id;
    const char* name;
  } objects[] = {
      {TT_Model, kDynamic, "Dynamic"},       {TT_Model, kOthers, "Others"},
      {TT_Model, kSensors, "Sensors"},       {TT_Model, kState, "State"},
      {TT_Model, kWeapons, "Weapons"},       {TT_Component, kDynamics, "LinearDyn"},
      {TT_Component, kSlide, "MotionSlide"}, {TT_Component, kExport, "Export"},
      {TT_DataModel, kStatus, "PtfStatus"},
  };
  for (const auto& o : objects) {
    Base* found = db.findObject(o.type, o.id);
    ASSERT_NE(found, nullptr) << o.name;
    EXPECT_STREQ(found->name, o.name);
  }
  ModelList* models = dynamic_cast<ModelList*>(db.models);
  ASSERT_NE(models, nullptr);
  // Matches the five TT_Model rows above, so an additional model fails as well as a missing one.
  EXPECT_EQ(models->modelCount(), 5);
  // The table above proves that the objects exist; this one proves which model holds each of them.
  const struct {
    int model, member, kind;
  } members[] = {{kDynamic, kDynamics, TT_Component}, {kOthers, kSlide, TT_Component},
                 {kState, kExport, TT_Component}, {kState, kStatus, TT_DataModel}};
  for (const auto& m : members) {
    ModelRep* model = models->findById(m.model);
    ASSERT_NE(model, nullptr) << m.model;
    EXPECT_NE(model->findByTypeId(m.kind, m.member), nullptr) << m.model << "/" << m.member;
  }
  for (int empty : {kSensors, kWeapons}) {
    EXPECT_EQ(models->findById(empty)->findByTypeId(TT_Component, ALL), nullptr) << empty;
    EXPECT_EQ(models->findById(empty)->findByTypeId(TT_DataModel, ALL), nullptr) << empty;
  }
  // The routines, under the ids 94 to 99.
  UserClassSet* classes = dynamic_cast<UserClassSet*>(db.userClasses);
  ASSERT_NE(classes, nullptr);
  RoutineList* routines = classes->root(TT_EntCode)->ensureRoutines();
  const char* const routineNames[] = {"Wait", "SensorOn", "SensorOff", "Goto", "StartTrajectory", "EndTrajectory"};
  // The order of the names is the order of the ids: "Goto" at index 3 must have id 94 + 3 = 97. A
  // name moved within the array fails even though the routine exists.
  for (int i = 0; i < 6; i++) {
    RoutineRep* r = routines->findRoutine(routineNames[i]);
    ASSERT_NE(r, nullptr) << routineNames[i];
    EXPECT_EQ(r->id, kFirstRoutine + i) << routineNames[i];
  }
  // One scenario with its player and two entities on the slide, and the path they slide along.
  ASSERT_EQ(db.scenarios.nbElem(), 1);
  ScnRep* s = db.findScenarioById(kScenario);
  ASSERT_NE(s, nullptr);
  EXPECT_STREQ(s->name, kScenarioName);
  EXPECT_EQ(s->player.id, kPlayer);
  EXPECT_EQ(s->player.type, TT_Player);
  // Must stop the function here, since building a std::string from a null pointer is undefined.
  ASSERT_NE(s->player.initCode.text, nullptr);
  EXPECT_NE(std::string(s->player.initCode.text).find("player reset"), std::string::npos);
  EXPECT_EQ(s->entityCount(), 2);
  for (int id : {kSlider, kFollower}) {
    EntRep* e = s->findDesignEntityById(id);
    ASSERT_NE(e, nullptr) << id;
    EXPECT_EQ(e->logics.count(), 0) << id;   // no logic: the point tables stay empty
    for (const char* member : {"LinearDyn", "MotionSlide", "Export", "PtfStatus"})
      EXPECT_TRUE(e->hasModelNamed(member)) << id << " " << member;
  }
  ASSERT_NE(s->features, nullptr);
  PathMgr* paths = dynamic_cast<PathMgr*>(s->features->findMgr("Paths"));
  ASSERT_NE(paths, nullptr);
  // Null when the path is missing and also when the object found is of another class.
  PathRep* path = dynamic_cast<PathRep*>(paths->findByName(kPath));
  ASSERT_NE(path, nullptr);
  EXPECT_GE(path->count(), 2);
  // The graph with the curve sets 86 and 88.
  GraphList* graphs = dynamic_cast<GraphList*>(db.graphs);
  ASSERT_NE(graphs, nullptr);
  ASSERT_EQ(graphs->count(), 1);
  GraphRep* graph = graphs->findById(kGraph);
  ASSERT_NE(graph, nullptr);
  // With the count fixed at two, finding both ids below leaves no room for another curve set.
  EXPECT_EQ(graph->curveSets.count(), 2);
  for (int id : {kCurvesSensorRange, kCurvesClimbRate}) EXPECT_NE(graph->findByTypeId(TT_Curves, id), nullptr) << id;
}

TEST_F(SlideSample, LoadsWithTheIdsKindsAndNamesOfItsEngine) {
  Database db;
  loadCopy(db);
  expectKnownObjects(db);
}

TEST_F(SlideSample, SavesTheSameFilesAndPassesTheChecks) {
  Database db;
  loadCopy(db);
  // Null means that the check found nothing; otherwise the text returned becomes the failure
  // message.
  const char* check = db.checkAll();
  EXPECT_EQ(check, nullptr) << check;
  const char* data = db.checkDataAll();
  EXPECT_EQ(data, nullptr) << data;
  std::string why;
  // Saved to a folder of its own, as the overwrite flag is 0 and an existing sample would be
  // refused.
  ASSERT_EQ(saveSample(db, (scratch + "/again").c_str(), "test_path_slide", 0, &why), 1) << why;
  expectSameFiles(scratch + "/again/test_path_slide");
}

// The builder's folder holds the shipped content (the files differ only in the edit stamps of
// their objects), and is not written over unless asked.
TEST_F(SlideSample, TheBuilderWritesItAndRefusesToOverwriteIt) {
  std::string why;
  {
    // The scope ends this database before the saved folder is loaded into another one.
    Database db;
    ASSERT_EQ(buildTestPathSlide(db, &why), 1) << why;
    ASSERT_EQ(saveSample(db, scratch.c_str(), "test_path_slide", 0, &why), 1) << why;
  }
  EXPECT_EQ(filesIn(scratch + "/test_path_slide"), filesIn(shipped));
  // Only files without edit stamps can be compared byte for byte; the others are covered by the
  // name list above and by the reload below.
  for (const char* f : {"test_path_slide.opt", "test_path_slide.plg", "test_path_slide.vld",
                        "test_path_slide.bdr", "Slide.rds", "Slide.msh", "Slide.wnd", "last_id.txt"})
    EXPECT_EQ(readWholeFile(scratch + "/test_path_slide/" + f), readWholeFile(shipped + "/" + f)) << f;
  {
    Database db;
    ASSERT_EQ(db.load(scratch.c_str(), "test_path_slide"), 1) << (db.messages ? db.messages : "");
    expectKnownObjects(db);
  }
  // A text the builder would not write, so that an untouched file can be told from a rewritten
  // one.
  writeWholeFile(scratch + "/test_path_slide/test_path_slide.opt", "edited by hand\n");
  Database db;
  ASSERT_EQ(buildTestPathSlide(db, &why), 1) << why;
  // Emptied so that the "exists" looked for below can only come from the refused save.
  why.clear();
  EXPECT_EQ(saveSample(db, scratch.c_str(), "test_path_slide", 0, &why), 0);
  EXPECT_NE(why.find("exists"), std::string::npos) << why;
  // A refusal must also leave the file as it was, not just return 0.
  EXPECT_EQ(readWholeFile(scratch + "/test_path_slide/test_path_slide.opt"), "edited by hand\n");
  // With the flag at 1 the same save goes through, and the hand edit is replaced by the shipped
  // text.
  ASSERT_EQ(saveSample(db, scratch.c_str(), "test_path_slide", 1, &why), 1) << why;
  EXPECT_EQ(readWholeFile(scratch + "/test_path_slide/test_path_slide.opt"), readWholeFile(shipped + "/test_path_slide.opt"));
}

}  // namespace
