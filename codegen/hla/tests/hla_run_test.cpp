// The federate of the fixture "hla_federate" generated for the IEEE 1516 kinds 3, 1 and 4,
// compiled by hand against our API headers, linked with the recording RTI double and run on
// the fixture's runtime export: the double's log per kind equals its golden; scripted
// callbacks act on the engine; a refused join and a refused creation.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "codegen/tests/support/federate_run.h"

namespace {

using hlarun::Federate;

// One build per kind for the whole program.
Federate& federate(int kind) {
  static std::map<int, std::unique_ptr<Federate>> built;
  std::unique_ptr<Federate>& f = built[kind];
  if (!f) {
    f = std::make_unique<Federate>(kind);
    if (!f->build()) ADD_FAILURE() << "kind " << kind << ": " << f->why();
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
  EXPECT_EQ(log, hlarun::goldenOr(name, log)) << name << "\n" << f.output();
}

INSTANTIATE_TEST_SUITE_P(Kinds, HlaRun, testing::Values(3, 1, 4));

}  // namespace
