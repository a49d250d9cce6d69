// Run-time settings of the engine program: pool sizes, folders read once, the timing set-up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/control/snap_file.h"
#include "target_and_drone_hdr.h"

namespace {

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
  const GeneratedEngine* g = target_and_drone_engine();
  ASSERT_NE(g, nullptr);
  EXPECT_STREQ(g->databaseName, "target_and_drone");
  EXPECT_EQ(g->sgEvtPoolSize, &sgEvtPoolSize);
  EXPECT_EQ(g->rtEntPoolSize, &rtEntPoolSize);
  EXPECT_EQ(g->getRuntimePath, &getRuntimePath);
  EXPECT_EQ(g->getSnapshotPath, &getSnapshotPath);
  EXPECT_EQ(g->runtimeSetup, &runtimeSetup);
  EXPECT_EQ(g->globalInit, &globalInit);
  EXPECT_EQ(g->autorun, &autorun);
  EXPECT_EQ(g->createLogic, &createLogic);
  EXPECT_EQ(g->createModel, &createModel);
  EXPECT_EQ(g->createScenario, &createScenario);
  EXPECT_EQ(g->scenarioTable, ScenarioTbl);
  EXPECT_EQ(g->logicTable, logic_tbl);
  EXPECT_EQ(g->modelTable, ModelTbl);
  EXPECT_NE(g->createWorld, nullptr);
  EXPECT_STREQ(getDatabasePath(), DB_PATH);
}

// The folders are read on the first call; each case runs in a fresh process so that the
// first call is the case's own.
void expectFolder(const char* (*getter)(), const char* variable, const char* value,
                  const char* later, const char* expected) {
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
  expectFolder(getRuntimePath, "CORVANE_RT_DIR", nullptr, "/elsewhere", DB_RUNTIME_PATH);
  expectFolder(getRuntimePath, "CORVANE_RT_DIR", "", "/elsewhere", DB_RUNTIME_PATH);
  expectFolder(getRuntimePath, "CORVANE_RT_DIR", "/srv/rt", "/elsewhere", "/srv/rt");
  expectFolder(getRuntimePath, "CORVANE_RT_DIR", "/srv/rt", nullptr, "/srv/rt");
  expectFolder(getSnapshotPath, "CORVANE_SNAP_DIR", nullptr, "/elsewhere", DB_SNAPSHOT_PATH);
  expectFolder(getSnapshotPath, "CORVANE_SNAP_DIR", "/srv/snap", "/elsewhere", "/srv/snap");
}

TEST(Settings, TheEngineWritesSnapshotsWhereTheProgramSays) {
  // The engine's snapshot files take the program's folder: CORVANE_SNAP_DIR, else the folder
  // compiled in (never the install folder's "snapshots").
  struct Case {
    const char* snapDir;
    const char* expected;
  } cases[] = {{"/srv/snap", "/srv/snap"}, {nullptr, DB_SNAPSHOT_PATH}, {"", DB_SNAPSHOT_PATH}};
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const Case& c : cases) {
    EXPECT_EXIT(
        {
          setenv("CORVANE_DIR", "/srv/install", 1);
          if (c.snapDir) setenv("CORVANE_SNAP_DIR", c.snapDir, 1);
          else unsetenv("CORVANE_SNAP_DIR");
          cvSetGenerated(target_and_drone_engine());
          SnapFile files(nullptr);
          std::exit(files.fileName("s", "srf") == std::string(c.expected) + "/s.srf" ? 0 : 1);
        },
        testing::ExitedWithCode(0), "")
        << "CORVANE_SNAP_DIR=" << (c.snapDir ? c.snapDir : "(unset)");
  }
}

TEST(Settings, ConsoleHandlerAnswersHandledForEveryConsoleEvent) {
  for (DWORD event : {CTRL_C_EVENT, CTRL_BREAK_EVENT, CTRL_CLOSE_EVENT, CTRL_LOGOFF_EVENT,
                      CTRL_SHUTDOWN_EVENT})
    EXPECT_EQ(myCtrlHandler(event), TRUE);
}

}  // namespace
