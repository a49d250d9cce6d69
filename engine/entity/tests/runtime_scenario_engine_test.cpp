// The runtime scenario of the test engine driven from this process through the shared blocks,
// as the GUI drives it, and read back with shm_probe: the entity pool at START and STOP, the
// statistics, the GUI's focus requests, keyboard events, and the drawing hooks of the
// controller's blocking loop.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "link/link_blocks.h"
#include "link/shared_word.h"
#include "platform/clock.h"
#include "engine/tests/support/engine_run.h"

namespace {

// Two enabled entities and one catalog template named "Truck". With showEntities false the same
// scenario runs without its entities being drawn, which the blocking-loop test tells apart by the
// count of hook 1.
ExportScenario basicScenario(bool showEntities = true) {
  ExportScenario s{"Basic", {}, {"Truck"}, showEntities};
  s.entities = {{"Alpha", 10, 20, true}, {"Bravo", 30, 40, true}};
  return s;
}

// Only stores the wanted mode in the shared control block. The engine runs in another process and
// acts on the word in its own time, so a caller has to wait for the resulting state before it
// reads anything that depends on it.
void request(EngineRun& run, int mode) { wordStore(&run.control()->sim_mode, mode); }

// The two numbers after "<what> " and before " draws ", then the two around "/".
bool drawCounts(const std::string& text, const std::string& what, int* steps, int* before,
                int* after) {
  // The log holds every report since the engine started, so the last matching line is taken as the
  // current one.
  const auto lines = linesWith(text, "scenario Basic: " + what + " ");
  if (lines.empty()) return false;
  const std::string& line = lines.back();
  const size_t at = line.find(what + " ");
  // The offset skips the word and the blank after it: from "pause 12 draws 12/0" the scan starts
  // at "12 draws" and yields steps 12, before 12, after 0. Fewer than three converted numbers
  // count as no report.
  return std::sscanf(line.c_str() + at + what.size() + 1, "%d draws %d/%d", steps, before, after) == 3;
}

}  // namespace

TEST(RuntimeScenarioEngine, StartFillsThePoolFocusAndKeysWorkAndStopReports) {
  EngineRun run;
  run.writeScenarios({basicScenario()});
  ASSERT_TRUE(run.start({"--monitor"}));
  ASSERT_TRUE(run.waitForState(RTC_Idle)) << run.output();
  request(run, RTC_Starting);
  ASSERT_TRUE(run.waitForState(RTC_Started)) << run.output();
  EXPECT_TRUE(run.waitForOutput("scenario Basic: player 34 made")) << run.output();

  const auto pool = poolOf(run);
  ASSERT_EQ(pool.size(), 2u) << "two entities; the catalog template takes no slot";
  // Sets drop duplicates, so two elements at the end prove that no two entities share a slot or an
  // id. The places are compared as a set because the order in the pool does not matter here.
  std::set<int> slots, ids;
  std::set<std::pair<double, double>> places;
  for (const auto& p : pool) {
    slots.insert(p.slot);
    ids.insert(p.id);
    places.insert({p.x, p.y});
    EXPECT_EQ(p.enabled, 1);
    EXPECT_EQ(p.runtime, 0);
    EXPECT_GT(p.id, 0);
  }
  EXPECT_EQ(slots.size(), 2u);
  EXPECT_EQ(ids.size(), 2u);
  EXPECT_EQ(places, (std::set<std::pair<double, double>>{{10, 20}, {30, 40}}));

  // A focus request from this process is taken at the next once-a-second report.
  ASSERT_EQ(run.probe({"focus", "Bravo"}), 0);
  EXPECT_TRUE(run.waitForOutput("entity Bravo: focus")) << run.output();
  std::string word;
  // Polls for at least two seconds (100 sleeps of 20 ms) and leaves early on a match. The log line
  // and the shared word are written by the other process, so seeing the one does not prove that
  // the other is already there.
  for (int i = 0; i < 100 && word != "0 Bravo\n"; i++) {
    run.probe({"focus-word"}, &word);
    clockSleepMs(20);
  }
  EXPECT_EQ(word, "0 Bravo\n") << "the request cleared, the name kept";
  ASSERT_EQ(run.probe({"focus", "Nobody"}), 0);
  EXPECT_TRUE(run.waitForOutput("entity Bravo: unfocus")) << run.output();
  // word still holds "0 Bravo\n" from the loop above, so this loop probes at least once before it
  // can end.
  for (int i = 0; i < 100 && word != "-1 \n"; i++) {
    run.probe({"focus-word"}, &word);
    clockSleepMs(20);
  }
  EXPECT_EQ(word, "-1 \n") << "no entity of that name: the focus is removed";

  // Both modifier flags are set, and the log names them in the fixed order CTRL, then SHIFT.
  ASSERT_EQ(run.probe({"key", "a", "1", "1"}), 0);
  EXPECT_TRUE(run.waitForOutput("Keyboard: <CTRL-SHIFT-a>")) << run.output();
  EXPECT_TRUE(run.waitForOutput("scenario Basic: react CTRL-SHIFT-a")) << run.output();

  ASSERT_TRUE(run.waitForOutput("Effective: "));
  request(run, RTC_Stopping);
  ASSERT_TRUE(run.waitForState(RTC_Idle));
  ASSERT_TRUE(run.waitForOutput("Mean frequency")) << run.output();
  const std::string out = run.output();
  // Three are counted for two entities: the player is created and deleted with them. The text is
  // matched as one block, so the order of the lines is checked too.
  const size_t stats = out.find("---- STATS ----\n 3 entities created\n 3 entities deleted\n"
                                "---------------\nMean frequency ");
  EXPECT_NE(stats, std::string::npos) << out;
  // find gives npos when the text is missing, and npos is never less than another position, so a
  // missing "Simulation stopped!" fails here as well.
  EXPECT_LT(out.find("Simulation stopped!"), stats);
  double mean = 0;
  const auto means = linesWith(out, "Mean frequency ");
  ASSERT_FALSE(means.empty());
  ASSERT_EQ(std::sscanf(means.back().c_str(), "Mean frequency %lf Hz", &mean), 1);
  EXPECT_GT(mean, 0.0);
  EXPECT_LE(mean, 40.0);
  const std::string log = readWholeFile(run.installDir() + "/sim_out.txt");
  EXPECT_NE(log.find("---- STATS ----"), std::string::npos);
  EXPECT_TRUE(poolOf(run).empty()) << "the pool is reset at the stop";

  request(run, RTC_Terminated);
  EXPECT_EQ(run.waitExit(), 0) << run.output();
}

TEST(RuntimeScenarioEngine, BlockingLoopDrawsAroundEachStepAndOncePerPausedPass) {
  // Each value gets an engine process of its own, so the draw counts start from zero both times.
  for (const bool shown : {true, false}) {
    EngineRun run;
    run.writeScenarios({basicScenario(shown)});
    ASSERT_TRUE(run.start({"--blocking"}));
    ASSERT_TRUE(run.waitForState(RTC_Idle)) << run.output();
    request(run, RTC_Starting);
    ASSERT_TRUE(run.waitForState(RTC_Started)) << run.output();
    // Half a second of simulated time makes sure that some steps were run before the pause;
    // otherwise equal counts of zero would prove nothing.
    ASSERT_TRUE(run.waitForTimeAbove(0.5f));
    request(run, RTC_Pausing);
    ASSERT_TRUE(run.waitForState(RTC_Paused));
    ASSERT_TRUE(run.waitForOutput("scenario Basic: pause "));
    clockSleepMs(600);  // several paused passes of 100 ms
    request(run, RTC_Stopping);
    ASSERT_TRUE(run.waitForState(RTC_Idle));
    ASSERT_TRUE(run.waitForOutput("scenario Basic: stop "));
    const std::string out = run.output();
    int steps = 0, before = 0, after = 0;
    ASSERT_TRUE(drawCounts(out, "pause", &steps, &before, &after)) << out;
    EXPECT_GT(steps, 0);
    EXPECT_EQ(before, steps) << "hook 0 before each running step";
    EXPECT_EQ(after, shown ? steps : 0) << "hook 1 after each, unless the scenario draws no entities";
    // The stop report has its own variables because it is compared with the pause report: the
    // difference between the two is what was drawn while paused.
    int stopSteps = 0, stopBefore = 0, stopAfter = 0;
    ASSERT_TRUE(drawCounts(out, "stop", &stopSteps, &stopBefore, &stopAfter)) << out;
    EXPECT_EQ(stopSteps, steps) << "no step while paused";
    // About six passes fit into the 600 ms; asking for only two leaves room for a slow machine.
    EXPECT_GE(stopBefore - steps, 2) << "one draw per paused pass";
    EXPECT_EQ(stopAfter, shown ? stopBefore : 0);
    request(run, RTC_Terminated);
    EXPECT_EQ(run.waitExit(), 0) << run.output();
  }
}
