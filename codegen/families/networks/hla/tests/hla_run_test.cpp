// The federate of the fixture "hla_federate" generated for the IEEE 1516 kinds 3, 1 and 4,
// compiled by hand against our API headers, linked with the recording RTI double and run on
// the fixture's runtime export: the double's log per kind equals its golden; scripted
// callbacks act on the engine; a refused join and a refused creation.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "codegen/families/networks/hla/tests/hla_fixture.h"
#include "codegen/tests/support/golden.h"
#include "codegen/tests/support/federate_run.h"

namespace {

using hlarun::Federate;

// One build per kind for the whole program. Kind 3 is built in the standard RTI dialect: the
// double has the standard's API (a unique_ptr ambassador, the 2010 callbacks), which the
// vendor's text of the other dialect does not compile against, as on a real RTI.
Federate& federate(int kind) {
  static std::map<int, std::unique_ptr<Federate>> built;
  std::unique_ptr<Federate>& f = built[kind];
  if (!f) {
    // Kinds 1 and 4 have no encoding classes: their values are big-endian bytes by hand.
    f = std::make_unique<Federate>(kind, "hla_federate",
                                   kind == 3 ? hlarun::Edit() : [](Database& db) { hlatest::valuesByHand(db, false); });
    const std::vector<std::string> dialect = kind == 3 ? std::vector<std::string>{"--standard-rti"} : std::vector<std::string>{};
    if (!f->build(dialect)) ADD_FAILURE() << "kind " << kind << ": " << f->why();
  }
  return *f;
}

// Another federate announces itself (a "_slave_" point) once the master has joined: the master,
// counting itself and it, waits for no more.
const char* const kSlave = "after registerFederationSynchronizationPoint announce _slave_1\n";

class HlaRun : public testing::TestWithParam<int> {};

// A plain run: connect, the destroy attempt, create, join, handles, publication and
// subscription, the entity's instance, time regulation and constraint at reset, per cycle
// updates and callbacks, resignation and destruction at the end.
TEST_P(HlaRun, DoubleLogEqualsItsGolden) {
  Federate& f = federate(GetParam());
  ASSERT_FALSE(f.program().empty()) << f.why();
  ASSERT_TRUE(f.start(kSlave)) << f.why();
  ASSERT_TRUE(f.wholeRun(3.0f)) << f.why();
  const std::string out = f.output();
  EXPECT_NE(out.find("Federate _slave_1 has joined\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("The other federates did not join"), std::string::npos) << out;
  // The time advances by the lookahead (0.5 s) from 0: kind 3's integer time in microseconds.
  const std::vector<std::string> requests = hlarun::linesOf(f.log(), "timeAdvanceRequest(");
  ASSERT_GE(requests.size(), 4u) << f.log();
  const std::string half = GetParam() == 3 ? "500000" : "0.5", one = GetParam() == 3 ? "1000000" : "1";
  EXPECT_EQ(requests[0], "timeAdvanceRequest(" + half + ")");
  EXPECT_EQ(requests[1], "timeAdvanceRequest(" + one + ")");
  EXPECT_EQ(hlarun::linesOf(f.log(), "  -> timeAdvanceGrant(" + half + ")").size(), 1u) << f.log();
  const std::string log = hlarun::byCycle(f.log());
  const std::string name = "hla_run_kind" + std::to_string(GetParam()) + ".log";
  EXPECT_TRUE(gentest::matchesGolden(name, log)) << name << "\n" << f.output();
}

INSTANTIATE_TEST_SUITE_P(Kinds, HlaRun, testing::Values(3, 1, 4));

}  // namespace

namespace {

// Kind 3 with scripted callbacks: a discovery before the start is pooled and registered at the
// start, the discovered Aircraft becomes an engine entity from the catalog, its reflected speed
// reaches the subscriber's code, a received Fire.Event runs the subscriber's code once, the
// removal removes the entity; the first name reservation is refused, the next granted.
TEST(HlaRunScripted, CallbacksActOnTheEngine) {
  Federate& f = federate(3);
  ASSERT_FALSE(f.program().empty()) << f.why();
  ASSERT_TRUE(f.start(std::string(kSlave) +
                      "refuse-reservations 1\n"
                      "after enableTimeRegulation discover HLAobjectRoot.Aircraft Intruder-1\n"
                      "after timeAdvanceRequest#2 reflect Intruder-1 speed=float64be:42.5\n"
                      "after timeAdvanceRequest#3 receive HLAinteractionRoot.Fire.Event foo=float64be:7.5\n"
                      "after timeAdvanceRequest#5 remove Intruder-1\n"))
      << f.why();
  ASSERT_TRUE(f.wholeRun(4.0f)) << f.why();
  const std::string out = f.output(), log = f.log();
  EXPECT_NE(out.find("Early discover pooled: Intruder-1"), std::string::npos) << out;
  EXPECT_NE(out.find("Having discovered: Intruder-1"), std::string::npos) << out;
  EXPECT_EQ(hlarun::linesOf(out, "Watch Intruder_1 speed=42.5").size(), 1u) << out;
  EXPECT_EQ(hlarun::linesOf(out, "Fire.Event foo=7.5").size(), 1u) << out;
  EXPECT_NE(out.find("Having removed: "), std::string::npos) << out;
  EXPECT_EQ(hlarun::linesOf(log, "reserveObjectInstanceName(").size(), 2u) << log;
  EXPECT_EQ(hlarun::linesOf(log, "  -> objectInstanceNameReservationFailed(").size(), 1u) << log;
  EXPECT_EQ(hlarun::linesOf(log, "  -> objectInstanceNameReservationSucceeded(").size(), 1u) << log;
  EXPECT_EQ(hlarun::linesOf(log, "registerObjectInstance(").size(), 1u) << log;
}

struct Refusal {
  const char* what;
  const char* script;
  const char* absent;  // a call the double must not see
};

// The double refuses the join or the creation: "Cannot join!", the engine runs on without a
// federate, and nothing is resigned.
TEST(HlaRunRefused, EngineRunsOnWithoutAFederate) {
  Federate& f = federate(3);
  ASSERT_FALSE(f.program().empty()) << f.why();
  for (const Refusal& r : {Refusal{"join", "fail joinFederationExecution RTIinternalError\n", "resignFederationExecution("},
                           Refusal{"creation", "fail createFederationExecution RTIinternalError\n",
                                   "joinFederationExecution("}}) {
    SCOPED_TRACE(r.what);
    ASSERT_TRUE(f.start(r.script)) << f.why();
    ASSERT_TRUE(f.wholeRun(1.0f)) << f.why();
    const std::string out = f.output(), log = f.log();
    EXPECT_NE(out.find("Cannot join!\n"), std::string::npos) << out;
    EXPECT_EQ(log.find(r.absent), std::string::npos) << log;
    EXPECT_EQ(log.find("resignFederationExecution("), std::string::npos) << log;
    EXPECT_EQ(log.find("updateAttributeValues("), std::string::npos) << log;
  }
}

}  // namespace
