// The sample's graph in the engine: the runtime export of the shipped database read as the
// engine reads it, the graph manager built from the generated graph table and factories, and
// the curve sets evaluated against values worked out by hand from the design points.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "core/id_counter.h"
#include "core/kernel_flavour.h"
#include "core/type_codes.h"
#include "hmi/hmi_member.h"
#include "hmi/viewers_part.h"
#include "platform/fs.h"
#include "generated/target_and_drone/tests/support/sample_export.h"
#include "target_and_drone_hdr.h"

namespace {

class SampleGraphs : public testing::Test {
 protected:
  void SetUp() override {
    const char* tmp = std::getenv("TMPDIR");
    scratch = std::string(tmp && *tmp ? tmp : "/tmp") + "/tad_graphs_" + std::to_string(getpid());
    fsRemoveTree(scratch.c_str());
    std::string why;
    ASSERT_EQ(writeSampleExport(scratch + "/design", scratch + "/rt", &why), 1) << why;
    world = new DatabaseWorld;
    ASSERT_EQ(world->readRuntime((scratch + "/rt/target_and_drone.rt").c_str()), 1);
    cvSetGenerated(generatedEngine());
  }
  void TearDown() override {
    cvSetGenerated(nullptr);
    delete world;
    kernelSetEngine(0);
    // The design's HMI member and viewer definitions again (the world installed the engine's).
    installHmi();
    installViewers();
    fsRemoveTree(scratch.c_str());
  }
  std::string scratch;
  DatabaseWorld* world = nullptr;
};

TEST_F(SampleGraphs, TheEngineFindsAndEvaluatesTheSamplesCurveSets) {
  Cv_GraphManager graphs;
  ASSERT_EQ(graphs.build(world), 1);
  Cv_Graph* g = graphs.find("drone_performance");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->id, 77);
  ASSERT_NE(g->db, nullptr) << "the design graph of the export";
  ASSERT_EQ(g->curves.nbElem(), 2) << "every design curve set has its generated set";

  auto* range = static_cast<Cv_Curves*>(graphs.findItem(TT_Curves, "drone_performance:sensor_range"));
  auto* climb = static_cast<Cv_Curves*>(graphs.findItem(TT_Curves, "climb_rate"));
  ASSERT_NE(range, nullptr);
  ASSERT_NE(climb, nullptr);
  EXPECT_EQ(range->id, 78);
  EXPECT_EQ(climb->id, 80);
  EXPECT_EQ(graphs.findElement("drone_performance", "climb_rate"), climb);
  EXPECT_EQ(graphs.findItem(TT_Graph, "drone_performance"), g);

  // sensor_range: (0, 200) (100, 500) (300, 700), held at both ends. climb_rate: at altitude
  // 0 (0, 5) (20, 3), at 1000 (0, 2) (20, 0), the end segments extended.
  const struct {
    Cv_Curves* set;
    float x, z, want;
  } cases[] = {
      {range, 50, 0, 350},    {range, 200, 0, 600},   {range, 300, 0, 700},
      {range, 400, 0, 700},   {range, -50, 0, 200},
      {climb, 10, 0, 4},      {climb, 10, 1000, 1},   {climb, 10, 250, 4 - 3 * 0.25f},
      {climb, 30, 0, 2},      {climb, -10, 0, 6},     {climb, 10, 2000, 1},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(c.set->getValue(c.x, c.z), c.want) << c.set->id << " at " << c.x << ", " << c.z;
  EXPECT_FLOAT_EQ(climb->getMax(500), (5 + 2) / 2.0f);
  EXPECT_FLOAT_EQ(climb->getMin(0), 3);
  EXPECT_FLOAT_EQ(range->getMean(0), (200 + 500 + 700) / 3.0f);

  // The sample holds no chart: kind-80 look-ups answer null even for names the curve sets
  // answer.
  for (const char* name : {"drone_performance:climb_rate", "climb_rate", "sensor_range", "drone_performance"})
    EXPECT_EQ(graphs.findItem(TT_Chart, name), nullptr) << name;
  EXPECT_EQ(g->findOwnerChart(TT_Chart, nullptr, "climb_rate"), nullptr);
}

TEST_F(SampleGraphs, TheGeneratedFactoriesKnowExactlyTheSamplesCurveSets) {
  // createGraph makes a graph for any id, of the one graph class that knows the database's
  // curve sets (the engine asks a graph only for the curve sets of its design).
  struct Case {
    int graph, curves;
    bool made;
  };
  const Case cases[] = {{77, 78, true}, {77, 80, true}, {77, 79, false}, {77, 77, false},
                        {77, 0, false}, {5, 78, true}, {5, 80, true}, {5, 79, false}};
  for (const Case& c : cases) {
    Cv_Graph* g = generatedEngine()->createGraph(c.graph);
    ASSERT_NE(g, nullptr) << c.graph;
    EXPECT_EQ(g->id, c.graph);
    Cv_Curves* set = g->createCurves(c.curves);
    EXPECT_EQ(set != nullptr, c.made) << c.graph << " " << c.curves;
    if (set) {
      EXPECT_EQ(set->id, c.curves);
    }
    delete set;
    delete g;
  }
  const GraphTableRow* rows = generatedEngine()->getGraphTbl();
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(rows[0].valid, 1);
  EXPECT_EQ(rows[0].id, 77);
  EXPECT_STREQ(rows[0].name, "drone_performance");
  EXPECT_EQ(rows[1].valid, 0);
}

}  // namespace
