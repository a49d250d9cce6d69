// Run logs: the list of recorded runs of a log folder, titles and durations, deletion and the
// control block's logger mode.
#include "database/run_logs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "core/time_texts.h"
#include "database/database.h"
#include "database/preferences.h"
#include "link/link_state.h"
#include "platform/fs.h"
#include "database/tests/support/db_test_env.h"

namespace {

// Gives each test a database named mydb over a scratch install and a zeroed control block of its
// own. Tests put run files in the log folder by hand, then call scan and look at the resulting
// list.
class RunLogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log = dir.path() + "/Data/Log";
    fsMakeDirs(log.c_str());
    db = new Database;
    // Folder and name are filled in directly, with no load. The name matters because scan keeps
    // just the runs whose file names start with it.
    snprintf(db->folder, sizeof db->folder, "%s/dbs/mydb", dir.path().c_str());
    snprintf(db->name, sizeof db->name, "mydb");
    logs = static_cast<RunLogs*>(db->runLogs);
    // The block has no initializer, so it is zeroed before rtc_shm points at it.
    std::memset(&block, 0, sizeof block);
    previousBlock = rtc_shm;
    rtc_shm = &block;
  }
  void TearDown() override {
    // The block dies with the fixture, so the global pointer must go back or it would dangle into
    // the next test.
    rtc_shm = previousBlock;
    delete db;
  }
  // A log file whose title length field holds n, followed by the given bytes.
  void writeLog(const std::string& name, int32_t n, const std::string& bytes) {
    // The length is written as raw bytes in host order and need not match what follows, which lets
    // a test forge bad lengths.
    std::string text(reinterpret_cast<const char*>(&n), sizeof n);
    writeWholeFile(log + "/" + name + ".log", text + bytes);
  }
  void writeRun(const std::string& name, const std::string& title, float duration) {
    // The trailing text shows whether the title stops at its length: "First trial" gives 11, and
    // nothing after those bytes may appear.
    writeLog(name, (int32_t)title.size(), title + "rest of the log");
    writeWholeFile(log + "/" + name + ".evt",
                   std::string(reinterpret_cast<const char*>(&duration), sizeof duration));
    for (const char* ext : {".ent", ".rec", ".usr"}) writeWholeFile(log + "/" + name + ext, "x");
  }

  // Must stay ahead of dir and prefs, which are references into it and are bound in declaration
  // order.
  TestInstall install;
  ScratchDir& dir = install.dir;
  Preferences*& prefs = install.prefs;
  std::string log;
  Database* db = nullptr;
  RunLogs* logs = nullptr;
  RtcSharedMem block;
  RtcSharedMem* previousBlock = nullptr;
};

}  // namespace

TEST_F(RunLogsTest, ScanListsTheDatabaseRunsWithTitlesAndDurations) {
  writeRun("mydb_86400", "First trial", 12.5f);
  writeRun("otherdb_86400", "Not ours", 30.0f);
  // Half a second is too short to be listed, so of these three runs one remains.
  writeRun("mydb_90000", "Too short", 0.5f);
  ASSERT_EQ(std::string(logs->folder), log);
  logs->scan(0);
  ASSERT_EQ(logs->count(), 1);
  const RunRecord& r = logs->runs[0];
  EXPECT_STREQ(r.title, "First trial");
  EXPECT_EQ(r.startTime, 86400);
  EXPECT_EQ(r.evtFile, "mydb_86400.evt");
  EXPECT_EQ(r.usrFile, "mydb_86400.usr");
  std::string expected = std::string(RunLogs::timeText(86400)) + " - duration: " +
                         secondsToDuration(12.5f);
  EXPECT_EQ(std::string(r.description), expected);
  EXPECT_EQ(std::string(r.description).compare(0, 3, "At "), 0);
  EXPECT_EQ(logs->currentRun, -1);
  // With 1 the scan also selects the last run of the list; with 0 it left the selection at -1.
  logs->scan(1);
  EXPECT_EQ(logs->currentRun, 0);
  EXPECT_DOUBLE_EQ(logs->currentDuration(), 12.5);
}

// A title is read only for 0 <= n < 80 with all its bytes there.
TEST_F(RunLogsTest, BadTitleLengthsGiveAnEmptyTitle) {
  struct Case {
    int32_t n;
    std::string bytes;
    const char* title;
  } cases[] = {
      {5, "Alpha and more", "Alpha"},
      {0, "", ""},
      {-1, "Negative", ""},
      {-2147483647, "Huge", ""},
      {80, std::string(100, 'x'), ""},
      {79, std::string(79, 'y'), nullptr},
      {20, "cut", ""},
  };
  float duration = 5;
  int i = 0;
  for (const Case& c : cases) {
    // Names run from mydb_1000 to mydb_1006, so the list order matches the case order and runs[k]
    // belongs to cases[k].
    std::string name = "mydb_" + std::to_string(1000 + i++);
    writeLog(name, c.n, c.bytes);
    writeWholeFile(log + "/" + name + ".evt",
                   std::string(reinterpret_cast<const char*>(&duration), sizeof duration));
  }
  logs->scan(0);
  // A bad length costs a run its title, not its place in the list.
  ASSERT_EQ(logs->count(), (int)(sizeof cases / sizeof cases[0]));
  for (size_t k = 0; k < sizeof cases / sizeof cases[0]; k++) {
    SCOPED_TRACE(cases[k].n);
    std::string want = cases[k].title ? cases[k].title : std::string(79, 'y');
    EXPECT_EQ(std::string(logs->runs[k].title), want);
  }
}

TEST_F(RunLogsTest, DeletingAnEarlierRunKeepsTheCurrentRunSelected) {
  writeRun("mydb_1000", "A", 2);
  writeRun("mydb_2000", "B", 2);
  writeRun("mydb_3000", "C", 2);
  logs->scan(1);
  ASSERT_EQ(logs->count(), 3);
  EXPECT_EQ(logs->currentRun, 2);
  // Removing index 0 shifts C from 2 to 1, and the selection must shift with it.
  logs->deleteRun(0);
  ASSERT_EQ(logs->count(), 2);
  EXPECT_EQ(logs->currentRun, 1);
  EXPECT_STREQ(logs->runs[logs->currentRun].title, "C");
  FsInfo info;
  for (const char* ext : {".log", ".ent", ".evt", ".rec", ".usr"})
    EXPECT_FALSE(fsStat((log + "/mydb_1000" + ext).c_str(), &info)) << ext;
  logs->deleteRun(5);   // outside the list: nothing
  EXPECT_EQ(logs->count(), 2);
  logs->deleteRun(1);   // the current run
  EXPECT_EQ(logs->currentRun, -1);
  EXPECT_EQ(logs->count(), 1);
  // A fresh scan reads the folder again, proving that the deletions reached the disk: B alone is
  // left.
  logs->scan(0);
  EXPECT_EQ(logs->count(), 1);
}

TEST_F(RunLogsTest, PeriodTableAndLoggerMode) {
  struct {
    int index, ticks;
  } set[] = {{0, 1}, {4, 10}, {12, 900}, {13, 30}, {-1, 30}};
  // Indexes 13 and -1 lie outside the table and fall back to 30 ticks.
  for (auto c : set) {
    logs->setPeriodIndex(c.index);
    EXPECT_EQ(logs->recordPeriod, c.ticks) << c.index;
  }
  struct {
    int ticks, index;
  } get[] = {{10, 4}, {20, 5}, {900, 12}, {0, -1}, {901, -1}, {1, 0}};
  for (auto c : get) {
    // Set directly, past setPeriodIndex, so that periods absent from the table, such as 0 and 901,
    // can be tried; they give -1.
    logs->recordPeriod = c.ticks;
    EXPECT_EQ(logs->periodIndex(), c.index) << c.ticks;
  }

  writeRun("mydb_86400", "Run", 3);
  // Replay needs a selected run: its start time, 86400, is what goes into replay_record.
  logs->scan(1);
  logs->setLoggerMode(RunLogs::kReplay);
  EXPECT_EQ(block.logger_mode, 126);
  EXPECT_EQ(block.replay_record, 86400);
  EXPECT_TRUE(logs->isLoggerMode(126));
  logs->setLoggerMode(RunLogs::kRecord);
  EXPECT_EQ(block.logger_mode, 125);
  EXPECT_EQ(block.replay_record, 0);
  // A database load resets the logger mode and lists the runs.
  db->relinkAll();
  EXPECT_EQ(block.logger_mode, 0);
  EXPECT_EQ(logs->count(), 1);
}

// The settings round trip through the main file; a missing log folder lists nothing.
TEST_F(RunLogsTest, SettingsRoundTripAndMissingFolder) {
  logs->recordPeriod = 30;
  logs->logOptA = 1;
  logs->logOptC = 2;
  ASSERT_EQ(db->save(dir.file("dbs").c_str(), "mydb"), 1);
  // The period comes before the folder and the options after it; the middle option is not set here
  // and keeps its value of 1.
  EXPECT_NE(readWholeFile(dir.file("dbs/mydb/mydb.db")).find("\n30\t0\n" + log + "\n1\t1\t2\n"),
            std::string::npos);
  Database back;
  ASSERT_EQ(back.load(dir.file("dbs").c_str(), "mydb"), 1);
  RunLogs* r = static_cast<RunLogs*>(back.runLogs);
  EXPECT_EQ(r->recordPeriod, 30);
  EXPECT_EQ(r->logOptC, 2);
  fsRemoveTree(log.c_str());
  // Asking for the last run of an empty list leaves none selected.
  r->scan(1);
  EXPECT_EQ(r->count(), 0);
  EXPECT_EQ(r->currentRun, -1);
}
