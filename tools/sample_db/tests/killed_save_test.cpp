// A save of the sample database killed at every write(2), rename(2) and marker removal it makes,
// in turn: a child process loads the sample, changes it (its options, a scenario's place, the
// horizon's place on its panel, a wind area) and saves it into its own folder, and is killed at
// the Nth step; after each kill the folder loads and holds, byte for byte, either the old
// database or the new one.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/id_counter.h"
#include "core/kernel_flavour.h"
#include "core/random.h"
#include "core/temp_strings.h"
#include "core/wcoord.h"
#include "database/database.h"
#include "database/preferences.h"
#include "database/scenario.h"
#include "hmi/hmi_member.h"
#include "hmi/hmi_rep.h"
#include "hmi/sprite.h"
#include "hmi/sprite_mgr.h"
#include "navigation/mesh_wind_parts.h"
#include "navigation/wind_mgr.h"
#include "platform/fs.h"
#include "core/whole_file.h"
#include "database/tests/support/db_test_env.h"
#include "tools/sample_db/sample_db.h"
#include "tools/sample_db/tests/sample_suite.h"

namespace {

using Files = std::map<std::string, std::string>;

// Every file under dir (subfolders included) with its bytes.
void collect(const std::string& dir, const std::string& prefix, Files* out) {
  std::vector<FsEntry> entries;
  fsListDir(dir.c_str(), entries);
  for (const FsEntry& e : entries) {
    if (e.isDir)
      collect(dir + "/" + e.name, prefix + e.name + "/", out);
    else
      (*out)[prefix + e.name] = readWholeFile(dir + "/" + e.name);
  }
}

Files filesUnder(const std::string& dir) {
  Files out;
  collect(dir, "", &out);
  return out;
}

void writeFiles(const std::string& dir, const Files& files) {
  fsRemoveTree(dir.c_str());
  fsMakeDirs(dir.c_str());
  for (const auto& f : files) writeWholeFile(dir + "/" + f.first, f.second);
}

// The names of the files whose bytes differ between a and b (or that only one holds).
std::vector<std::string> differing(const Files& a, const Files& b) {
  std::vector<std::string> out;
  for (const auto& f : a) {
    auto it = b.find(f.first);
    if (it == b.end() || it->second != f.second) out.push_back(f.first);
  }
  for (const auto& f : b)
    if (!a.count(f.first)) out.push_back(f.first);
  return out;
}

int g_steps = 0;
int g_killAt = 0;
void countOrKill(WholeFileStep, const char*) {
  if (++g_steps == g_killAt) kill(getpid(), SIGKILL);
}

class KilledSave : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_NO_FATAL_FAILURE(setUpSampleSuite()); }
  void SetUp() override {
    const char* samples = std::getenv("CRV_SAMPLES");
    ASSERT_NE(samples, nullptr);
    shipped = std::string(samples) + "/viredored";
    const char* tmp = std::getenv("TMPDIR");
    scratch = std::string(tmp && *tmp ? tmp : "/tmp") + "/killed_save_" + std::to_string(getpid());
    fsRemoveTree(scratch.c_str());
    fsMakeDirs(scratch.c_str());
    // The data folder of the saves is the scratch's: the elevation grid the sample's map area
    // names (a file outside the database folder, which every save writes again) is a copy of
    // the shipped one.
    elevation = scratch + "/Data/Elev/viredored_Basic.elev";
    const std::string grid = readWholeFile(std::string(samples) + "/../../Elev/viredored_Basic.elev");
    ASSERT_FALSE(grid.empty()) << "the sample's elevation grid is shipped in data/Elev";
    fsMakeDirs((scratch + "/Data/Elev").c_str());
    writeWholeFile(elevation, grid);
    setenv("CORVANE_DATA", (scratch + "/Data").c_str(), 1);
    utilCleanup();  // the folders are read again from the environment
    kernelSetEngine(0);
    previousCounter = setIdFileCounter(&counter);
    previousMode = getIdMode();
    setIdMode(1);  // ids in memory: the folder's id file is not written by the changes
  }
  void TearDown() override {
    unsetenv("CORVANE_DATA");
    utilCleanup();
    setWholeFileHook(nullptr);
    setIdMode(previousMode);
    setIdFileCounter(previousCounter);
    clearIdFile();
    fsRemoveTree(scratch.c_str());
  }

  // In a child process: loads parent/viredored, changes it and saves it there, killed at step
  // killAt (0: never). The number of steps of a save that was not killed comes back through a
  // file beside the folder; *status is the child's wait status.
  int saveChanged(const std::string& parent, int killAt, int* status) {
    const std::string countFile = scratch + "/steps.txt";
    std::remove(countFile.c_str());
    fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return 0;
    if (child == 0) {
      // Every child starts from the same ids and random numbers, so that each save is the same.
      counter = 0;
      srand15(1);
      Database db;
      if (!db.load(parent.c_str(), "viredored")) _exit(4);
      change(db);
      g_steps = 0;
      g_killAt = killAt;
      setWholeFileHook(countOrKill);
      const int ok = db.save(parent.c_str(), "viredored");
      setWholeFileHook(nullptr);
      FILE* f = std::fopen(countFile.c_str(), "w");
      if (f) std::fprintf(f, "%d\n", g_steps), std::fclose(f);
      _exit(ok ? 0 : 5);
    }
    if (waitpid(child, status, 0) != child) return 0;
    int steps = 0;
    if (FILE* f = std::fopen(countFile.c_str(), "r")) {
      if (std::fscanf(f, "%d", &steps) != 1) steps = 0;
      std::fclose(f);
    }
    return steps;
  }

  // The changes of the new database, in four of its files.
  static void change(Database& db) {
    db.options.setTargetName("killed_save");
    ScnRep* basic = db.findScenario("Basic");
    if (!basic) _exit(6);
    basic->moveBy(16, 8);
    HmiSprites* hmi = hmiOf(&db);
    SpriteMgr* horizon = hmi ? hmi->findMgrByName("Horizon") : nullptr;
    if (!horizon || horizon->sprites.count() == 0) _exit(7);
    horizon->sprites.get(0)->moveBy(25, 0);
    WindMgr* winds = scenarioWinds(basic);
    WCoord at;
    WCoord(45.0, 6.0, 0, WC_LLA).convertedCopy(at, WC_XYZ);
    WindArea* area = winds ? winds->createArea(at, 2000, 1000) : nullptr;
    if (!area) _exit(8);
    area->stamp = 1700000000;  // the same in every child, made in whatever second
  }

  std::string shipped, scratch, elevation;
  int32_t counter = 0;
  int32_t* previousCounter = nullptr;
  int previousMode = 0;
};

}  // namespace

TEST_F(KilledSave, EveryKillLeavesTheOldDatabaseOrTheNewOneWhole) {
  const Files old = filesUnder(shipped);
  ASSERT_GE(old.size(), 10u);
  const std::string grid = readWholeFile(elevation);

  // The new database and the number of steps of its save, from a save that is not killed.
  const std::string parent = scratch + "/db";
  writeFiles(parent + "/viredored", old);
  int status = 0;
  const int steps = saveChanged(parent, 0, &status);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  const Files fresh = filesUnder(parent + "/viredored");
  const std::vector<std::string> changed = differing(old, fresh);
  EXPECT_GE(changed.size(), 4u);  // the options, the main file, the panel and the winds
  for (const char* name : {"viredored.opt", "viredored.db", "Horizon.spt", "Basic.wnd"})
    EXPECT_NE(old.at(name), fresh.at(name)) << name;
  ASSERT_GT(steps, static_cast<int>(old.size()));  // at least a write and a rename a file
  ASSERT_EQ(readWholeFile(elevation), grid);        // written again, the same

  int leftOld = 0, leftNew = 0;
  std::vector<int> mixed;
  for (int n = 1; n <= steps; n++) {
    SCOPED_TRACE("killed at step " + std::to_string(n) + " of " + std::to_string(steps));
    writeFiles(parent + "/viredored", old);
    status = 0;
    saveChanged(parent, n, &status);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    {
      Database db;
      ASSERT_EQ(db.load(parent.c_str(), "viredored"), 1) << (db.messages ? db.messages : "");
    }
    const Files now = filesUnder(parent + "/viredored");
    EXPECT_EQ(readWholeFile(elevation), grid) << "the elevation grid is cut";
    if (now == old) {
      leftOld++;
    } else if (now == fresh) {
      leftNew++;
    } else {
      mixed.push_back(n);
      std::string report;
      for (const std::string& name : differing(now, old)) report += " " + name;
      report += "; from the new:";
      for (const std::string& name : differing(now, fresh)) report += " " + name;
      ADD_FAILURE() << "a mix; files that differ from the old:" << report;
    }
  }
  std::printf("killed save of the sample: %d kill points, %d left the old database, %d the new, "
              "%d a mix\n", steps, leftOld, leftNew, static_cast<int>(mixed.size()));
  EXPECT_TRUE(mixed.empty());
  EXPECT_GT(leftOld, 0);
  EXPECT_GT(leftNew, 0);
  EXPECT_EQ(leftOld + leftNew, steps);
}
