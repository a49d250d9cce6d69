// Run-time settings of the engine program: pool sizes, folders read once, the timing set-up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/control/snap_file.h"
#include "target_and_drone_hdr.h"

// The generated settings, factories and tables the program's table carries.
Cv_PlanPoint* createPlanPoint(int id, Cv_Entity* owner);
int sgEvtPoolSize(const char* mode);
int rtEntPoolSize();
const char* getRuntimePath();
const char* getSnapshotPath();
const char* getDatabasePath();
void globalInit(int phase, MData* data);
void autorun();
BOOL WINAPI myCtrlHandler(DWORD dwCtrlType);
Cv_Logic* createLogic(int id);
Cv_Model* createModel(int id);
extern ScenarioTableRow scenario_tbl[];

namespace {

// The folders compiled into the program: those of this build (its programs' folder, its
// snapshot folder) and the shipped sample.
std::string fromEnvironment(const char* variable) {
  const char* value = std::getenv(variable);
  return value ? value : "";
}
std::string samplesFolder() { return fromEnvironment("CRV_SAMPLES"); }
std::string runtimeFolder() { return fromEnvironment("CRV_BIN_DIR"); }
std::string snapshotFolder() {
  const std::string bin = runtimeFolder();
  return bin.substr(0, bin.find_last_of('/')) + "/Data/Snap";
}

TEST(Settings, EventPoolSizesByRingName) {
  struct Case {
    const char* ring;
    int size;
  };
  const Case cases[] = {{"sim", 50}, {"gui", 10}, {"SIM", 0}, {"Gui", 0},
                        {"", 0},     {"sim ", 0}, {"simx", 0}, {nullptr, 0}};
  for (const Case& c : cases) EXPECT_EQ(sgEvtPoolSize(c.ring), c.size) << (c.ring ? c.ring : "(null)");
  EXPECT_EQ(rtEntPoolSize(), 100);
}

TEST(Settings, TheTableGivesTheEngineTheDatabaseAndItsSettings) {
  const GeneratedEngine* g = generatedEngine();
  ASSERT_NE(g, nullptr);
  EXPECT_STREQ(g->databaseName, "target_and_drone");
  EXPECT_EQ(g->sgEvtPoolSize, &sgEvtPoolSize);
  EXPECT_EQ(g->rtEntPoolSize, &rtEntPoolSize);
  ASSERT_NE(g->getRuntimePath, nullptr);
  EXPECT_STREQ(g->getRuntimePath(), getRuntimePath());
  EXPECT_EQ(g->getSnapshotPath, &getSnapshotPath);
  EXPECT_EQ(g->runtimeSetup, &runtimeSetup);
  EXPECT_EQ(g->globalInit, &globalInit);
  EXPECT_EQ(g->autorun, &autorun);
  EXPECT_EQ(g->createLogic, &createLogic);
  EXPECT_EQ(g->createModel, &createModel);
  EXPECT_EQ(g->createPlanPoint, &createPlanPoint);
  EXPECT_NE(g->createScenario, nullptr);
  EXPECT_EQ(g->scenarioTable, scenario_tbl);
  // The logic and model tables (file-local in the generated code) lead with the sample's first
  // rows.
  ASSERT_NE(g->logicTable, nullptr);
  EXPECT_EQ(g->logicTable[0].valid, 1);
  ASSERT_NE(g->modelTable, nullptr);
  EXPECT_STREQ(g->modelTable[0].name, "Dynamic");
  EXPECT_NE(g->createWorld, nullptr);
  // The database folder of the machine that generated the code: the shipped sample's.
  EXPECT_EQ(std::string(getDatabasePath()), samplesFolder() + "/viredored/viredored");
}

// The folders are read on the first call; each case runs in a fresh process so that the
// first call is the case's own.
void expectFolder(const char* (*getter)(), const char* variable, const char* value,
                  const char* later, const std::string& expected) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        if (value) setenv(variable, value, 1);
        else unsetenv(variable);
        const std::string first = getter();
        if (later) setenv(variable, later, 1);
        else unsetenv(variable);
        const std::string second = getter();
        std::exit(first == expected && second == expected ? 0 : 1);
      },
      testing::ExitedWithCode(0), "")
      << variable << "=" << (value ? value : "(unset)");
}

TEST(Settings, RuntimeAndSnapshotFoldersAreReadOnce) {
  const char* (*runtimePath)() = getRuntimePath;   // the overload without a file
  expectFolder(runtimePath, "CORVANE_RT_DIR", nullptr, "/elsewhere", runtimeFolder());
  // A variable that is set but empty is taken as it is.
  expectFolder(runtimePath, "CORVANE_RT_DIR", "", "/elsewhere", "");
  expectFolder(runtimePath, "CORVANE_RT_DIR", "/srv/rt", "/elsewhere", "/srv/rt");
  expectFolder(runtimePath, "CORVANE_RT_DIR", "/srv/rt", nullptr, "/srv/rt");
  expectFolder(getSnapshotPath, "CORVANE_SNAP_DIR", nullptr, "/elsewhere", snapshotFolder());
  expectFolder(getSnapshotPath, "CORVANE_SNAP_DIR", "/srv/snap", "/elsewhere", "/srv/snap");
}

TEST(Settings, TheEngineWritesSnapshotsWhereTheProgramSays) {
  // The engine's snapshot files take the program's folder: CORVANE_SNAP_DIR, else the folder
  // compiled in; the install folder's "snapshots" only when the program's is empty.
  struct Case {
    const char* snapDir;
    std::string expected;
  } cases[] = {{"/srv/snap", "/srv/snap"},
               {nullptr, snapshotFolder()},
               // The program's folder is then empty: the engine takes the install's.
               {"", "/srv/install/snapshots"}};
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const Case& c : cases) {
    EXPECT_EXIT(
        {
          setenv("CORVANE_DIR", "/srv/install", 1);
          if (c.snapDir) setenv("CORVANE_SNAP_DIR", c.snapDir, 1);
          else unsetenv("CORVANE_SNAP_DIR");
          cvSetGenerated(generatedEngine());
          SnapFile files(nullptr);
          std::exit(files.fileName("s", "srf") == c.expected + "/s.srf" ? 0 : 1);
        },
        testing::ExitedWithCode(0), "")
        << "CORVANE_SNAP_DIR=" << (c.snapDir ? c.snapDir : "(unset)");
  }
}

TEST(Settings, ConsoleHandlerAnswersHandledForEveryConsoleEvent) {
  for (DWORD event : {CTRL_C_EVENT, CTRL_BREAK_EVENT, CTRL_CLOSE_EVENT, CTRL_LOGOFF_EVENT,
                      CTRL_SHUTDOWN_EVENT})
    EXPECT_TRUE(myCtrlHandler(event));
}

}  // namespace
