// The federate of the fixture "hla_federate" generated for the HLA 1.3 kinds 2, 7 and 5,
// compiled by hand against our HLA 1.3 headers, linked with the recording RTI double and run on
// the fixture's runtime export: the double's log per kind equals its golden; scripted callbacks,
// delivered only inside tick, act on the engine; a refused join or creation leaves the engine running.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "codegen/families/networks/hla/tests/hla_fixture.h"
#include "codegen/tests/support/golden.h"
#include "codegen/tests/support/federate_run.h"
#include "database/database.h"
#include "networks/networks.h"

namespace {

using hlarun::Federate;

// The fixture's value code is written with the IEEE 1516-2010 encoding classes; an HLA 1.3
// federate adds the speed's big-endian bytes to its attribute set and reads them by hand.
void hla13Code(Database& db) { hlatest::valuesByHand(db, true); }

// One build per kind for the whole program.
Federate& federate(int kind) {
  static std::map<int, std::unique_ptr<Federate>> built;
  std::unique_ptr<Federate>& f = built[kind];
  if (!f) {
    f = std::make_unique<Federate>(kind, "hla_federate", hla13Code);
    if (!f->build()) ADD_FAILURE() << "kind " << kind << ": " << f->why();
  }
  return *f;
}

// The federate's name ends with the last digits of the clock at its start.
std::string withoutClock(const std::string& log) {
  return std::regex_replace(log, std::regex("\"hla_federate-[0-9]+\""), "\"hla_federate-#\"");
}

// The per-cycle tick at the HLA settings' minimum and maximum callback waits.
const char* const kCycleTick = "tick(0.001, 0.01)";

// The log as far as the machine's speed leaves it alone: the federate's name without its clock
// digits, no per-cycle ticks (how many fall between two calls depends on the machine), no time
// advance past 2.5 s nor what follows it before the stop (the stop comes at some cycle after
// 3 s), a line repeated at once kept once.
std::string stableLog(const std::string& log) {
  std::string out, last;
  const std::regex advance("(timeAdvanceRequest|  -> timeAdvanceGrant)\\(([0-9.]+)\\)");
  bool late = false;
  for (const std::string& line : hlarun::linesOf(withoutClock(log), "")) {
    std::smatch m;
    late = late || (std::regex_match(line, m, advance) && std::stod(m[2]) > 2.5);
    if (late && line.compare(0, 7, "disable") == 0) late = false;
    if (late || line == kCycleTick || line == last) continue;
    out += line + "\n";
    last = line;
  }
  return out;
}

// The fixture's federate is the master of its synchronisation point: a second federate
// announces itself once the master regulates time.
const char* const kSecondFederate = "after enableTimeRegulation announce _slave_2\n";

class Hla13Run : public testing::TestWithParam<int> {};

// A plain run: create, join, handles by dotted name, publication and subscription, the
// synchronisation point, time regulation, the entity's instance, time constraint, per cycle the
// speed's update with its bytes, ticks at the HLA rate and time advances granted, then the
// time switches off, the instance deleted, resignation and destruction at the end.
TEST_P(Hla13Run, DoubleLogEqualsItsGolden) {
  Federate& f = federate(GetParam());
  ASSERT_FALSE(f.program().empty()) << f.why();
  ASSERT_TRUE(f.start(kSecondFederate)) << f.why();
  ASSERT_TRUE(f.wholeRun(3.0f)) << f.why();
  const std::string log = stableLog(f.log());
  const std::string name = "hla13_run_kind" + std::to_string(GetParam()) + ".log";
  EXPECT_TRUE(gentest::matchesGolden(name, log)) << name << "\n" << f.log();
  // The callbacks are asked for at every cycle of the 3 s run.
  EXPECT_GE(hlarun::linesOf(f.log(), kCycleTick).size(), 20u) << f.log();
  EXPECT_NE(f.output().find("Federate _slave_2 has joined\n"), std::string::npos) << f.output();
  // The rover's speed, 20 m/s, big-endian as the object model declares HLAfloat64BE.
  EXPECT_FALSE(hlarun::linesOf(f.log(), "updateAttributeValues(rover, {Aircraft.speed=4034000000000000}").empty())
      << f.log();
}

// Scripted callbacks while running: an Aircraft discovered becomes an engine entity, its
// reflected speed reaches the subscriber's code, an interaction runs the subscriber's code
// once, and the removal removes the entity.
TEST_P(Hla13Run, ScriptedCallbacksActOnTheEngine) {
  Federate& f = federate(GetParam());
  ASSERT_FALSE(f.program().empty()) << f.why();
  ASSERT_TRUE(f.start(std::string(kSecondFederate) +
                      "after timeAdvanceRequest#1 discover Aircraft jet\n"
                      "after timeAdvanceRequest#2 reflect jet speed=float64be:42.5\n"
                      "after timeAdvanceRequest#2 receive Fire.Event foo=float64be:7\n"
                      "after timeAdvanceRequest#4 remove jet\n"))
      << f.why();
  ASSERT_TRUE(f.waitIdle() && f.startSimulation()) << f.why();
  // The engine entities made at run time: the jet, from the catalog's entry. It is looked for
  // between the discovery and the removal (a slow machine grants the times later).
  auto madeAtRunTime = [&] {
    int n = 0;
    for (const PoolLine& p : poolOf(f.run())) n += p.runtime && p.copiedFrom != 0;
    return n;
  };
  int made = 0;
  for (float t = 0.7f; t < 1.95f && made == 0; t += 0.1f) {
    ASSERT_TRUE(f.runUntil(t)) << f.why();
    made = madeAtRunTime();
  }
  EXPECT_EQ(made, 1) << f.output();
  ASSERT_TRUE(f.runUntil(3.0f)) << f.why();
  EXPECT_EQ(madeAtRunTime(), 0) << f.output();
  ASSERT_TRUE(f.stopSimulation() && f.quit()) << f.why();
  const std::string out = f.output(), log = f.log();
  EXPECT_EQ(hlarun::linesOf(log, "  -> discoverObjectInstance(Aircraft, jet)").size(), 1u) << log;
  EXPECT_EQ(hlarun::linesOf(out, " is bounded with Entity <jet>").size(), 1u) << out;
  EXPECT_EQ(hlarun::linesOf(out, "Watch jet speed=42.5").size(), 1u) << out;
  EXPECT_EQ(hlarun::linesOf(out, "Fire.Event foo=7.0").size(), 1u) << out;
  EXPECT_EQ(hlarun::linesOf(log, "  -> removeObjectInstance(jet)").size(), 1u) << log;
}

struct Refusal {
  const char* call;     // the call the double refuses
  const char* thrown;   // with the exception an HLA 1.3 RTI raises from it
  size_t tries;         // the joins tried
  std::vector<const char*> said;  // the engine's lines, in this order
};

// The double refuses the join (every try) or the creation: the RTI's reason printed at each
// refusal, a join given up after five tries, the federate left and deleted ("Federation left!")
// and "Cannot join!"; the engine runs on without a federate to its normal end (exit 0), nothing
// published, registered, updated or resigned.
TEST_P(Hla13Run, RefusalLeavesTheEngineRunningWithoutAFederate) {
  Federate& f = federate(GetParam());
  ASSERT_FALSE(f.program().empty()) << f.why();
  const std::vector<const char*> joinRefused = {
      "Joining Federation...\n", "Create Federation Execution: Corvane\n", "Join Federation Execution \n",
      "thrown by the RTI double\n", "Giving up.\n", "Leaving Federation...\n", "Federation left!\n", "Cannot join!\n"};
  const Refusal refusals[] = {
      {"joinFederationExecution", "FederateAlreadyExecutionMember", 5, joinRefused},
      {"joinFederationExecution", "FederationExecutionDoesNotExist", 5, joinRefused},
      {"createFederationExecution", "RTIinternalError", 0,
       {"Joining Federation...\n", "Create Federation Execution: Corvane\n", "thrown by the RTI double\n",
        "Leaving Federation...\n", "Federation left!\n", "Cannot join!\n"}},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(std::string(r.call) + " " + r.thrown);
    ASSERT_TRUE(f.start(std::string("fail ") + r.call + " " + r.thrown + "\n")) << f.why();
    ASSERT_TRUE(f.wholeRun(1.0f)) << f.why();
    const std::string out = f.output(), log = f.log();
    size_t at = 0;
    for (const char* said : r.said) {
      at = out.find(said, at);
      ASSERT_NE(at, std::string::npos) << said << " (in order)\n" << out;
    }
    const size_t refused = r.tries ? r.tries : 1;
    EXPECT_EQ(hlarun::linesOf(out, "thrown by the RTI double").size(), refused) << out;
    EXPECT_EQ(hlarun::linesOf(log, std::string("  throws ") + r.thrown).size(), refused) << log;
    EXPECT_EQ(hlarun::linesOf(log, "joinFederationExecution(\"hla_federate-#\", \"Corvane\")").size(), r.tries) << log;
    EXPECT_EQ(out.find("Joined Federation"), std::string::npos) << out;
    for (const char* absent : {"resignFederationExecution(", "publishObjectClass(", "subscribeObjectClassAttributes(",
                               "registerObjectInstance(", "updateAttributeValues(", "timeAdvanceRequest(", "tick("})
      EXPECT_EQ(log.find(absent), std::string::npos) << absent << "\n" << log;
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, Hla13Run, testing::Values(2, 7, 5));

}  // namespace
