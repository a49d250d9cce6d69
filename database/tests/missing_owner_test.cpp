// A database whose members have no owner installed: a load of a database folder and a save are
// refused with one line naming the member and its missing owner, and the database keeps what
// it held; the files on disk stay as they were.
#include <gtest/gtest.h>

#include <string>

#include "database/database.h"
#include "database/db_parts.h"
#include "database/tests/support/database_folder_test.h"
#include "database/tests/support/object_test_env.h"

namespace {

class MissingOwnerTest : public DatabaseFolderTest {
 protected:
  // The sample folder v546 (a main file holding every member's record) under parent.
  void copySample() {
    fsMakeDirs((parent + "/v546").c_str());
    writeWholeFile(dbFile("v546", ".db"), readWholeFile(fixture("old_dbs/v546/v546.db")));
  }
};

struct Case {
  DbPartId id;
  DbPart* Database::*part;
  const char* record;
  const char* owner;
};

const Case kCases[] = {
    {DBP_Logics, &Database::logics, "logics", "the logics"},
    {DBP_Knowledge, &Database::knowledge, "knowledge", "the knowledge objects"},
    {DBP_BehaviourTrees, &Database::behaviourTrees, "behaviour trees", "the behaviour trees"},
    {DBP_Models, &Database::models, "models", "the models"},
    {DBP_Graphs, &Database::graphs, "graphs", "the graphs"},
    {DBP_Networks, &Database::networks, "networks", "the network definitions"},
    {DBP_UserClasses, &Database::userClasses, "user classes", "the user classes"},
    {DBP_Viewers, &Database::viewers, "viewers", "the viewers"},
    {DBP_Batches, &Database::batches, "batches", "the batches"},
    {DBP_Patterns, &Database::patterns, "patterns", "the patterns"},
    {DBP_SqlSchemas, &Database::sqlSchemas, "SQL schemas", "the SQL schemas"},
    {DBP_Navigation, &Database::navigation, "navigation", "the navigation data"},
    {DBP_Hmi, &Database::hmi, "HMI", "the HMI"},
};

}  // namespace

TEST_F(MissingOwnerTest, NothingInstalledRefusesTheLoadAndTheSaveNamingTheFirstMember) {
  copySample();
  KeptMakers kept;
  for (int i = 0; i < DBP_COUNT; i++) setDbPartMaker((DbPartId)i, nullptr);
  Database db;
  db.setStartScenario("Held");
  {
    LogCapture log;
    EXPECT_EQ(db.load(parent.c_str(), "v546"), 0);
    EXPECT_NE(log.text().find("cannot read the logics record of database v546: no owner of the "
                              "logics is installed (installDesignKernel() was not called); "
                              "database unchanged\n"),
              std::string::npos)
        << log.text();
  }
  EXPECT_STREQ(db.startScenario, "Held");
  LogCapture log;
  EXPECT_EQ(db.save(parent.c_str(), "S"), 0);
  EXPECT_NE(log.text().find("database save of " + parent + "/S: no owner of the logics is "
                            "installed (installDesignKernel() was not called); nothing written, "
                            "the files on disk are unchanged\n"),
            std::string::npos)
      << log.text();
  FsInfo info;
  EXPECT_FALSE(fsStat((parent + "/S").c_str(), &info)) << "nothing written";
  ASSERT_NE(db.messages, nullptr);
  EXPECT_NE(std::string(db.messages).find("No owner of the logics is installed"),
            std::string::npos);
}

// One owner missing among the installed ones: its member is the one named, whatever its place
// in the main file; the database loaded before and the folder saved before stay as they were.
TEST_F(MissingOwnerTest, EachMissingOwnerIsNamedAndNothingHeldOrSavedChanges) {
  copySample();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.record);
    const std::string saved = dbFile("S", ".db");
    {
      Database whole;
      ASSERT_EQ(whole.load(parent.c_str(), "v546"), 1);
      ASSERT_EQ(whole.save(parent.c_str(), "S"), 1);
    }
    const std::string before = readWholeFile(saved);
    KeptMakers kept;
    setDbPartMaker(c.id, nullptr);
    Database db;
    ASSERT_NE(missingOwnerOf(db.*c.part), nullptr);
    db.setStartScenario("Held");
    LogCapture log;
    EXPECT_EQ(db.load(parent.c_str(), "v546"), 0);
    EXPECT_STREQ(db.startScenario, "Held");
    EXPECT_EQ(db.save(parent.c_str(), "S"), 0);
    EXPECT_EQ(readWholeFile(saved), before);
    const std::string text = log.text();
    EXPECT_NE(text.find(std::string("cannot read the ") + c.record + " record of database v546: " +
                        "no owner of " + c.owner + " is installed"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(std::string("/S: no owner of ") + c.owner + " is installed"),
              std::string::npos)
        << text;
  }
}
