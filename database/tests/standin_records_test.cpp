// The stand-in records of the HMI, the navigation data and the network definitions inside a
// whole database: saved, loaded and saved again byte for byte, and a main file whose record
// holds objects refused without touching what the database holds.
#include "database/standin_records.h"

#include <gtest/gtest.h>

#include <string>

#include "core/id_counter.h"
#include "database/database.h"
#include "database/preferences.h"
#include "database/tests/support/db_test_env.h"
#include "database/tests/support/record_text.h"
#include "database/tests/support/standin_texts.h"

namespace {

// A database in a scratch install folder with preferences of its own; TearDown puts the
// process-wide settings back even when a test stops at a failed assertion.
class StandInRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    useInstallFolder(dir.path());
    setPreferences(&prefs);
  }
  void TearDown() override {
    setPreferences(nullptr);
    clearIdFile();
    clearInstallFolder();
  }
  ScratchDir dir;
  Preferences prefs;
};

struct Case {
  const char* db;               // database name
  DbPart* Database::*member;
  std::string record;           // what the member reads: the empty record with one setting
  std::string setting;          // that setting as written
  bool closesTheMainFile;       // the record is the last of the main file
  std::string noObjects;        // a text of the saved main file...
  std::string withAnObject;     // ...and what it becomes when the record holds an object
};

// The main file without its line 2 (the database id, drawn for each new database).
std::string withoutIdLine(const std::string& s) {
  size_t a = s.find('\n'), b = s.find('\n', a + 1);
  return s.substr(0, a) + s.substr(b);
}

}  // namespace

TEST_F(StandInRecordsTest, DatabaseSaveLoadSaveKeepsTheRecordAndRefusesObjects) {
  const Case cases[] = {
      {"H", &Database::hmi, replaced(hmiEmpty(), "HMI@Panel\n", "Cockpit\n"), "Cockpit\n", true,
       "panel.code\n0\t0\n0\t", "panel.code\n0\t0\n1\tWin1\n"},
      {"V", &Database::navigation,
       replaced(navigationEmpty(), "0\n20\t1\t1\t0\n", "1\n20\t1\t1\t7\n"), "1\n20\t1\t1\t7\n",
       false, "1\t1\t1\n0\n0\n0\n", "1\t1\t1\n0\n1\n0\n"},
      {"N", &Database::networks,
       replaced(networksEmpty(4, 5), "8004\t8005\t0\t33\n", "9004\t9005\t1\t32\n"),
       "9004\t9005\t1\t32\n", false, "declare\n1\t0\n0\t0\t0\n0\n",
       "declare\n1\t0\n0\t0\t0\n1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.db);
    const std::string mainFile = dir.file(std::string(c.db) + "/" + c.db + ".db");
    std::string first;
    {
      Database db;
      ASSERT_EQ(readRecordText(db.*c.member, c.record, 610), 1);
      ASSERT_EQ(db.save(dir.path().c_str(), c.db), 1);
      first = readWholeFile(mainFile);
    }
    if (c.closesTheMainFile) {
      ASSERT_GE(first.size(), c.record.size());
      EXPECT_EQ(first.substr(first.size() - c.record.size()), c.record);
    } else {
      EXPECT_NE(first.find(c.record), std::string::npos);
    }
    Database db;
    ASSERT_EQ(db.load(dir.path().c_str(), c.db), 1);
    ASSERT_EQ(db.save(dir.path().c_str(), c.db), 1);
    const std::string second = readWholeFile(mainFile);
    EXPECT_EQ(withoutIdLine(second), withoutIdLine(first));

    // A main file whose record holds an object loads nothing: the database keeps what it had.
    writeWholeFile(mainFile, replaced(second, c.noObjects, c.withAnObject));
    db.setStartScenario("Kept");
    EXPECT_EQ(db.load(dir.path().c_str(), c.db), 0);
    EXPECT_STREQ(db.startScenario, "Kept");
    EXPECT_NE(recordText(db.*c.member).find(c.setting), std::string::npos);
  }
}
