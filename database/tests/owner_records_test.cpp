// The records that databases of every version hold for members without objects (what they were
// saved with before their owners existed), read by the installed owners: each record reads
// whole and leaves the member empty (the user classes keep their four roots), and a record of
// the current version is written back as it was read, with the settings it carries. A list
// kept in a file of its own is read from the database folder.
#include <gtest/gtest.h>

#include <string>

#include "database/database.h"
#include "database/preferences.h"
#include "database/tests/support/db_test_env.h"
#include "database/tests/support/record_text.h"
#include "platform/fs.h"

namespace {

struct Case {
  const char* member;
  DbPart* Database::*part;
  int version;
  std::string record;    // the record in the main file
  const char* listFile;  // the list file it names in the database folder, or null
  std::string listText;  // that file's text
  int objects = 0;       // what the member holds afterwards (the user classes: their roots)
};

const Case kCases[] = {
    // Logics: the count, then the folder tree from version 529 on.
    {"logics", &Database::logics, 610, "0\n0\n", nullptr, ""},
    {"logics", &Database::logics, 528, "0\n", nullptr, ""},
    {"knowledge", &Database::knowledge, 610, "0\n", nullptr, ""},
    {"knowledge", &Database::knowledge, 15, "0\n", nullptr, ""},
    {"behaviour trees", &Database::behaviourTrees, 610, "0\n", nullptr, ""},
    {"behaviour trees", &Database::behaviourTrees, 465, "0\n", nullptr, ""},
    // Models: the count, then the model manager's settings: library and m-file folder from
    // version 181, build state from 184, MATLAB and compiler paths from 308, release from 521.
    {"models", &Database::models, 610, "0\nmatlab\n/opt/m\n/usr/matlab\n/usr/cc\n1\nR2019\n",
     nullptr, ""},
    {"models", &Database::models, 520, "0\nmatlab\n/opt/m\n/usr/matlab\n/usr/cc\n1\n", nullptr,
     ""},
    {"models", &Database::models, 307, "0\nmatlab\n/opt/m\n0\n", nullptr, ""},
    {"models", &Database::models, 183, "0\nmatlab\n/opt/m\n", nullptr, ""},
    {"models", &Database::models, 180, "0\n", nullptr, ""},
    {"graphs", &Database::graphs, 610, "0\n", nullptr, ""},
    {"graphs", &Database::graphs, 26, "0\n", nullptr, ""},
    // User classes: the list flag (from version 73), then the counts of the four families (three
    // before version 45); with a folder, in classes.db. The families keep their four roots,
    // which a save writes out.
    {"user classes", &Database::userClasses, 610, "0\n0\n0\n0\n0\n", nullptr, "", 4},
    {"user classes", &Database::userClasses, 72, "0\n0\n0\n0\n", nullptr, "", 4},
    {"user classes", &Database::userClasses, 44, "0\n0\n0\n", nullptr, "", 4},
    {"user classes", &Database::userClasses, 610, "classes.db\n", "classes.db",
     "0\t610\n0\n0\n0\n0\n0\n", 4},
    // Viewers: the list flag, the list setting, the count; with a folder, in viewers.db.
    {"viewers", &Database::viewers, 610, "0\n3\n0\n", nullptr, ""},
    {"viewers", &Database::viewers, 72, "3\n0\n", nullptr, ""},
    {"viewers", &Database::viewers, 610, "viewers.db\n", "viewers.db", "65\t610\n0\n3\n0\n"},
    // Batches: the list flag, the count; with a folder, in batchs.db.
    {"batches", &Database::batches, 610, "0\n0\n", nullptr, ""},
    {"batches", &Database::batches, 104, "0\n0\n", nullptr, ""},
    {"batches", &Database::batches, 610, "batchs.db\n", "batchs.db", "81\t610\n0\n0\n"},
    {"patterns", &Database::patterns, 610, "0\n", nullptr, ""},
    {"patterns", &Database::patterns, 153, "0\n", nullptr, ""},
    // SQL schemas: host, user and password slot from version 178 (no password is written),
    // the SQL-off switch from 393, the count.
    {"SQL schemas", &Database::sqlSchemas, 610, "dbhost\ndbuser\n***\n1\n0\n", nullptr, ""},
    {"SQL schemas", &Database::sqlSchemas, 392, "dbhost\ndbuser\n***\n0\n", nullptr, ""},
    {"SQL schemas", &Database::sqlSchemas, 177, "0\n", nullptr, ""},
};

}  // namespace

TEST(OwnerRecords, EmptyRecordsOfEveryVersionReadAndTheCurrentOnesWriteBackUnchanged) {
  TestInstall install;
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.member) + " of version " + std::to_string(c.version) +
                 (c.listFile ? std::string(" in ") + c.listFile : std::string(" inline")));
    const std::string folder = install.dir.file(std::string("db") + std::to_string(c.version));
    if (c.listFile) {
      ASSERT_TRUE(fsMakeDirs(folder.c_str()));
      writeWholeFile(folder + "/" + c.listFile, c.listText);
    }
    const char* dir = c.listFile ? folder.c_str() : nullptr;
    Database db;
    DbPart* part = db.*c.part;
    ASSERT_EQ(missingOwnerOf(part), nullptr) << "no owner installed";
    std::string rest;
    ASSERT_EQ(readRecordText(part, c.record + "end\n", c.version, dir, &rest), 1);
    EXPECT_EQ(afterSpace(rest), "end\n");
    EXPECT_EQ(part->countObjects(), c.objects);
    // A member left holding nothing writes the current record back as it was read.
    if (c.version != 610 || c.objects) continue;
    if (c.listFile) writeWholeFile(folder + "/" + c.listFile, "");
    int written = 0;
    EXPECT_EQ(recordText(part, dir, &written), c.record);
    EXPECT_EQ(written, 1);
    if (c.listFile) {
      EXPECT_EQ(readWholeFile(folder + "/" + c.listFile), c.listText);
    }
  }
}
