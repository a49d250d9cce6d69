// The run recorder under a controller in this process, over the fixture world's scenario:
// switching to recording with and without a restart, what entity changes note, and the
// entity's chart look-up that finds nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/temp_strings.h"
#include "engine/control/database_world.h"
#include "engine/control/run_logger.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_scenario.h"
#include "engine/kernel/event.h"
#include "engine/kernel/generated_entry.h"
#include "engine/kernel/rtc.h"
#include "engine/control/shm_probe_ops.h"
#include "engine/tests/support/engine_run.h"
#include "engine/tests/support/fixture_world.h"
#include "link/shared_word.h"
#include "platform/environment.h"

namespace {


class LoggerInEngine : public testing::Test {
 protected:
  void SetUp() override {
    utilCleanup();
    envSet("CORVANE_DIR", run.installDir().c_str());
    envSet("CORVANE_RT_DIR", run.runtimeDir().c_str());
    ExportScenario basic{"Basic", {}, {"Truck"}, true};
    basic.entities = {{"Alpha", 10, 20, true}, {"Bravo", 30, 40, true}};
    run.writeScenarios({basic});
    useFixtureWorld(generated);
    cvSetGenerated(&generated);
    fixtureLog.clear();
    fixtureSettings = FixtureSettings();
    rtc = new Cv_RTC;
    block = rtc->rtc_shm;
    logger = dynamic_cast<RunLogger*>(rtc->logger);
  }
  void TearDown() override { endInProcessEngine(rtc); }
  void startRun() {
    wordStore(&block->sim_mode, RTC_Starting);
    ASSERT_EQ(rtc->tic(), RTC_Starting);
    ASSERT_NE(cvCurrentScenario, nullptr);
  }
  // Kind and name of every entity record noted, with the event's name for 129.
  std::vector<std::string> noted() {
    std::vector<std::string> out;
    for (const auto& r : logger->entities) {
      std::string line = std::to_string(r->file.kind) + " " + r->file.name;
      if (r->file.kind == LOG_RESTORED) line += std::string(" ") + reinterpret_cast<const char*>(r->file.event);
      if (r->file.kind == LOG_RENAMED) line = std::to_string(r->file.kind) + " " + r->file.base + ">" + r->file.name;
      out.push_back(line);
    }
    return out;
  }

  EngineRun run;
  GeneratedEngine generated;
  Cv_RTC* rtc = nullptr;
  RtcSharedMem* block = nullptr;
  RunLogger* logger = nullptr;
};

}  // namespace

TEST_F(LoggerInEngine, RecordModeWithARestartNotesEveryEntityWithAFreshInit) {
  ASSERT_NE(logger, nullptr) << "the controller makes its own logger";
  startRun();
  struct Case {
    int restart;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {0, {}},                                    // the mode alone: nothing is begun
      {1, {"129 Alpha INIT", "129 Bravo INIT"}},  // begun again: every entity, "INIT"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.restart);
    wordStore(&block->logger_mode, 0);
    EXPECT_EQ(rtc->setRecordMode(c.restart), 1);
    EXPECT_EQ(wordLoad(&block->logger_mode), RTC_LoggerRecording);
    EXPECT_EQ(noted(), c.expected);
  }
  // While recording, a rename and a removal are noted.
  Cv_Entity* alpha = cvCurrentScenario->findEntity("Alpha");
  ASSERT_NE(alpha, nullptr);
  ASSERT_EQ(alpha->rename("Ace"), 1);
  alpha->remove();
  const std::vector<std::string> all = noted();
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[2], "142 Alpha>Ace");
  EXPECT_EQ(all[3], "128 Ace");
  // Replaying, the switch to recording is refused.
  wordStore(&block->logger_mode, RTC_LoggerReplaying);
  EXPECT_EQ(rtc->setRecordMode(1), 0);
}

TEST_F(LoggerInEngine, AChartThatIsNotThereIsReportedWithTheEntitysName) {
  startRun();
  Cv_Entity* bravo = cvCurrentScenario->findEntity("Bravo");
  ASSERT_NE(bravo, nullptr);
  bravo->setChartData("speed", 1.0f, 2, 3);
  EvtRecord e;
  bool found = false;
  while (!found && probePopSimEvent(rtc->upd, &e)) found = std::strcmp(e.name, "RTC") == 0;
  ASSERT_TRUE(found);
  EXPECT_STREQ(e.name2, "Entity Bravo");
  EXPECT_STREQ(reinterpret_cast<const char*>(e.evt_dt.raw),
               "Cannot find Chart: speed\nMake sure Entity <Bravo>\nis registered into the Chart");
  EXPECT_EQ(bravo->chart, nullptr);
}
