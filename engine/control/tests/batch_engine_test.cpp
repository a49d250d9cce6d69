// A batch run of the test engine started from this process as the GUI starts it (the control
// block's batch word set, then a start request): the batch "twice" of two iterations runs the
// scenario three times, and its kind-15 traces, read from the monitor ring as the GUI reads
// them and routed through the GUI's scenario, reach the GUI's batch list.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/id_counter.h"
#include "core/kernel_flavour.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/scenario.h"
#include "link/link_blocks.h"
#include "link/rt_monitor.h"
#include "link/shared_word.h"
#include "models/batch.h"
#include "models/pattern.h"
#include "platform/clock.h"
#include "engine/tests/support/engine_run.h"
#include "engine/tests/test_engine/test_batches.h"

namespace {

// The GUI side: a design database with the batch "twice" in its batch list and the scenario
// that routes the engine's traces.
struct GuiSide {
  GuiSide() {
    installPatterns();
    kernelSetEngine(0);
    previousCounter = setIdFileCounter(&counter);
    previousMode = getIdMode();
    setIdMode(1);
    db = new Database;
    scenario = new ScnRep(db);
    scenario->setName("Basic", 1);
    db->addScenario(scenario);
    list = dynamic_cast<BatchList*>(db->batches);
    if (list) {
      twice = list->create(100, 100, nullptr);
      list->renameBatch(twice->name, "twice");
    }
  }
  ~GuiSide() {
    delete db;
    setIdMode(previousMode);
    setIdFileCounter(previousCounter);
  }
  // One record as the GUI's pump routes it.
  void route(MonRecord record) {
    if (record.value < 0) {
      scenario->routeRuntimeMsg(&record);
    } else {
      scenario->routeRuntimeMsg2(&record);
    }
  }

  int32_t counter = 0;
  int32_t* previousCounter = nullptr;
  int previousMode = 0;
  Database* db = nullptr;
  ScnRep* scenario = nullptr;
  BatchList* list = nullptr;
  BatchRep* twice = nullptr;
};

struct Trace {
  int value;
  std::string iteration;
  int guiIteration;   // the batch list's iteration once the record was routed
};

}  // namespace

TEST(BatchEngine, TwoIterationsRunThreeTimesAndTheGuiBatchListGetsTheTraces) {
  GuiSide gui;
  ASSERT_NE(gui.twice, nullptr) << "no batch list on the GUI side";
  EngineRun run;
  ExportScenario s{"Basic", {{"Still", 0, 0, true}}, {}, true};
  run.writeScenarios({s}, {ExportBatch{kTestBatchId, "twice", 2, true}});
  ASSERT_TRUE(run.start({"--monitor"}));
  ASSERT_TRUE(run.waitForState(RTC_Idle)) << run.output();
  RtMonitor monitor;
  monitor.attach(run.update(), false);
  ASSERT_TRUE(monitor.isBound());

  wordStore(&run.control()->batch, 1);
  wordStore(&run.control()->sim_mode, RTC_Starting);

  // Every kind-15 trace until the batch has said it is over (level -1), routed to the GUI.
  std::vector<Trace> traces;
  const int64_t end = clockNowNs() + 90LL * 1000000000LL;
  bool over = false;
  while (!over && clockNowNs() < end) {
    const MonRecord* m = monitor.pop();
    if (!m) {
      clockSleepMs(20);
      continue;
    }
    const MonRecord record = *m;
    gui.route(record);
    if (record.domain != 15) continue;
    EXPECT_EQ(record.type, 15);
    EXPECT_STREQ(record.object, "twice");
    traces.push_back(Trace{record.value, record.text2, gui.twice->iteration});
    over = record.value == -1;
  }
  ASSERT_TRUE(over) << run.output();
  ASSERT_TRUE(run.waitForState(RTC_Idle)) << run.output();

  // Without the traces each second of a run (level 2 with the iteration unchanged): per run
  // its start (level 1, the iteration so far) and its end (level 2, the iteration counted);
  // at the end of the third run the batch is over.
  std::vector<std::pair<int, std::string>> steps;
  std::string lastIteration = "0";
  for (const Trace& t : traces) {
    if (t.value == 2 && t.iteration == lastIteration) continue;
    steps.emplace_back(t.value, t.iteration);
    lastIteration = t.iteration;
  }
  const std::vector<std::pair<int, std::string>> want = {{1, "0"}, {2, "1"}, {1, "1"}, {2, "2"},
                                                          {1, "2"}, {2, "3"}, {-1, "3"}};
  EXPECT_EQ(steps, want) << run.output();
  // The batch list followed: each typed record set the iteration it carries; the end record
  // leaves it and clears the state.
  for (const Trace& t : traces) {
    if (t.value >= 0) {
      EXPECT_EQ(std::to_string(t.guiIteration), t.iteration);
    }
  }
  EXPECT_EQ(gui.twice->iteration, 3);
  EXPECT_EQ(gui.twice->state, 0);

  const std::string out = run.output();
  EXPECT_EQ(linesWith(out, "Simulation started!").size(), 3u) << out;
  EXPECT_EQ(linesWith(out, "batch twice iteration").size(), 3u) << out;
  EXPECT_EQ(linesWith(out, "Batch Run Counter").size(), 2u) << out;
  EXPECT_EQ(wordLoad(&run.control()->sim_mode), RTC_Idle);

  wordStore(&run.control()->batch, 0);
  wordStore(&run.control()->sim_mode, RTC_Terminated);
  EXPECT_EQ(run.waitExit(), 0) << run.output();
}
