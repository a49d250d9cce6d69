// Runtime curve sets and graphs: evaluation with the three out-of-range rules, families over z,
// statistics, degenerate sets, and the manager's build and look-ups from a generated table.
#include "engine/control/cv_graphs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/log_file.h"
#include "core/type_codes.h"
#include "engine/control/database_world.h"
#include "engine/kernel/generated_entry.h"
#include "models/graph.h"

namespace {

// A set with curves (z, points) and a rule.
CurvesRep* makeSet(const std::vector<std::pair<float, std::vector<std::pair<float, float>>>>& curves,
                   int rule, float constant = 0) {
  auto* set = new CurvesRep(0, 0, "set");
  for (const auto& c : curves) {
    set->addCurve(c.first);
    CurveRec* rec = set->findCurve(c.first);
    for (const auto& p : c.second) {
      CurvePoint point;
      point.x = p.first;
      point.y = p.second;
      rec->points.push_back(point);
    }
  }
  set->outsideMode = rule;
  set->outsideValue = constant;
  return set;
}

struct SetUnderTest {
  explicit SetUnderTest(CurvesRep* design) : rep(design), curves(1) {
    curves.db = rep;
    curves.init(INIT, nullptr);
  }
  ~SetUnderTest() {
    curves.db = nullptr;
    delete rep;
  }
  CurvesRep* rep;
  Cv_Curves curves;
};

// y = 2x + 1 at x 0, 1, 3 (slope 2 then 2), and y = 10 - x at x 0, 10.
const std::vector<std::pair<float, float>> kLine = {{0, 1}, {1, 3}, {3, 7}};

}  // namespace

TEST(Curves, OneCurveWithEachOutOfRangeRule) {
  const struct {
    int rule;
    float x;
    float want;
  } cases[] = {
      {0, -1, -1},  {0, 0, 1},  {0, 2, 5},   {0, 3, 7},  {0, 5, 11},  // extrapolate
      {1, -1, 1},   {1, 0, 1},  {1, 2, 5},   {1, 5, 7},  {1, 3, 7},   // hold
      {2, -1, 42},  {2, 0, 42}, {2, 0.5f, 2}, {2, 3, 42}, {2, 9, 42}, // constant, at the ends too
  };
  for (const auto& c : cases) {
    SetUnderTest t(makeSet({{0, kLine}}, c.rule, 42));
    EXPECT_FLOAT_EQ(t.curves.getValue(c.x, 0), c.want) << "rule " << c.rule << " x " << c.x;
  }
}

TEST(Curves, FamilyInterpolatesOverZAndHoldsTheEndCurves) {
  // z 0: y = 2x + 1; z 10: y = 10 - x.
  SetUnderTest t(makeSet({{0, kLine}, {10, {{0, 10}, {10, 0}}}}, 1));
  const float x = 2;   // 5 on the first, 8 on the second
  EXPECT_FLOAT_EQ(t.curves.getValue(x, 2.5f), 0.75f * 5 + 0.25f * 8);
  EXPECT_FLOAT_EQ(t.curves.getValue(x, 20), 8);
  EXPECT_FLOAT_EQ(t.curves.getValue(x, -3), 5);
  EXPECT_FLOAT_EQ(t.curves.getValue(x, 10), 8);
  // Statistics: first min 1 max 7 mean 11/3; second min 0 max 10 mean 5.
  EXPECT_FLOAT_EQ(t.curves.getMin(2.5f), 0.75f * 1 + 0.25f * 0);
  EXPECT_FLOAT_EQ(t.curves.getMax(2.5f), 0.75f * 7 + 0.25f * 10);
  EXPECT_FLOAT_EQ(t.curves.getMean(2.5f), 0.75f * (11.0f / 3) + 0.25f * 5);
  EXPECT_FLOAT_EQ(t.curves.getMin(20), 0);
  EXPECT_FLOAT_EQ(t.curves.getMax(-1), 7);
}

TEST(Curves, DegenerateSetsAnswerWithoutDividingByZero) {
  {
    SetUnderTest none(makeSet({}, 0));
    EXPECT_EQ(none.curves.getValue(1, 1), 0.0f);
    EXPECT_EQ(none.curves.getMean(1), 0.0f);
  }
  {
    SetUnderTest onePoint(makeSet({{0, {{1, 5}}}}, 0));
    EXPECT_EQ(onePoint.curves.getValue(1, 0), 0.0f) << "a curve under two points";
  }
  {
    SetUnderTest sameX(makeSet({{0, {{1, 5}, {1, 9}}}}, 0));
    EXPECT_EQ(sameX.curves.getValue(0, 0), 5.0f);
    EXPECT_EQ(sameX.curves.getValue(3, 0), 5.0f);
  }
  {
    // Two curves at the same z (not kept apart by the design side).
    CurvesRep* rep = makeSet({{0, kLine}}, 1);
    rep->curves.push_back(new CurveRec(*rep->curves[0]));
    rep->curves.push_back(new CurveRec(*rep->curves[0]));
    rep->curves[2]->z = 5;
    SetUnderTest t(rep);
    const float v = t.curves.getValue(2, 0);
    EXPECT_TRUE(v == 5.0f) << v;
    EXPECT_FLOAT_EQ(t.curves.getValue(2, 3), 5.0f);
  }
  Cv_Curves noDesign(1);
  EXPECT_EQ(noDesign.getValue(1, 1), 0.0f);
  EXPECT_EQ(noDesign.getMax(1), 0.0f);
}

// ---- graphs and the manager ----------------------------------------------------------------------

namespace {

// The generated side: graphs "g" (id 7) and "h" (id 8), a "ghost" graph (9) without design
// record; curve sets known by id except the one named "unknown".
std::vector<int> unknownIds;

class TestGraph : public Cv_Graph {
 public:
  using Cv_Graph::Cv_Graph;
  Cv_Curves* createCurves(int curvesId) override {
    for (int id : unknownIds) {
      if (id == curvesId) return nullptr;
    }
    return new Cv_Curves(curvesId);
  }
};

const GraphTableRow kTable[] = {{1, 7, "g"}, {1, 8, "h"}, {1, 9, "ghost"}, {0, 0, ""}};
const GraphTableRow* table() { return kTable; }
Cv_Graph* makeGraph(int id) { return new TestGraph(id); }

class GraphManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    generated.getGraphTbl = table;
    generated.createGraph = makeGraph;
    cvSetGenerated(&generated);
    logPath = ::testing::TempDir() + "graphs_log.txt";
    logFile = std::fopen(logPath.c_str(), "w");
    GraphRep* g = list.create("g");
    GraphRep* h = list.create("h");
    int next = 100;
    g->createMember(TT_Curves, 0, 0, "c")->id = next++;
    g->createMember(TT_Curves, 0, 0, "only_g")->id = next++;
    h->createMember(TT_Curves, 0, 0, "c")->id = next++;
    h->createMember(TT_Curves, 0, 0, "unknown")->id = next;
    unknownIds = {next};
  }
  void TearDown() override {
    cvSetGenerated(nullptr);
    std::fclose(logFile);
    logFile = nullptr;
    std::remove(logPath.c_str());
  }
  std::string log() {
    std::fflush(logFile);
    std::FILE* f = std::fopen(logPath.c_str(), "r");
    std::string text;
    char buf[256];
    while (f && std::fgets(buf, sizeof buf, f)) text += buf;
    if (f) std::fclose(f);
    return text;
  }
  GeneratedEngine generated;
  GraphList list;
  std::string logPath;
};

}  // namespace

TEST_F(GraphManagerTest, SetsWithoutIdsAreEachBuilt) {
  // Sets made where no id counter answers all have the id -1: each is still a set of its graph.
  auto* g = dynamic_cast<GraphRep*>(list.find("g", nullptr));
  ASSERT_NE(g, nullptr);
  for (int i = 0; i < g->curveSets.count(); i++) g->curveSets.at(i)->id = -1;
  Cv_GraphManager mgr;
  mgr.buildFrom(&list);
  ASSERT_NE(mgr.find("g"), nullptr);
  EXPECT_EQ(mgr.find("g")->curves.nbElem(), 2);
  EXPECT_NE(mgr.find("g")->findCurves("only_g"), nullptr);
}

TEST_F(GraphManagerTest, BuildsTheTableAndFindsSetsByQualifiedNames) {
  Cv_GraphManager mgr;
  EXPECT_EQ(mgr.buildFrom(&list), 3);
  EXPECT_NE(log().find("Fix the database in the GUI and save\n"), std::string::npos);
  Cv_Graph* g = mgr.find("g");
  Cv_Graph* h = mgr.find("h");
  ASSERT_TRUE(g && h);
  EXPECT_EQ(g->curves.nbElem(), 2);
  EXPECT_EQ(h->curves.nbElem(), 1) << "the unknown set is skipped";
  EXPECT_EQ(mgr.find("ghost"), nullptr) << "no design record: no name";
  EXPECT_EQ(mgr.get(2)->db, nullptr);

  const struct {
    const char* name;
    Cv_Graph* in;   // null: not found
  } cases[] = {{"c", g}, {"g:c", g}, {"h:c", h}, {"h:only_g", nullptr}, {"only_g", g},
               {"x:c", nullptr}, {"g:x:c", g}, {"nothing", nullptr}};
  for (const auto& c : cases) {
    auto* found = static_cast<Cv_Curves*>(mgr.findItem(TT_Curves, c.name));
    if (!c.in) {
      EXPECT_EQ(found, nullptr) << c.name;
      continue;
    }
    ASSERT_NE(found, nullptr) << c.name;
    EXPECT_EQ(found->graph, c.in) << c.name;
  }
  EXPECT_EQ(mgr.findItem(TT_Graph, "h"), h);
  EXPECT_EQ(mgr.findItem(TT_Chart, "c"), nullptr);
  EXPECT_EQ(mgr.findElement("h", "c"), h->findCurves("c"));
  EXPECT_EQ(g->findCurves("only_g")->graph, g);

  // Charts at the start of a run: the built graphs are reused, the one without record named.
  mgr.buildCharts(&list);
  EXPECT_EQ(mgr.count(), 3) << "reused, not duplicated";
  EXPECT_NE(log().find("Cannot initiate Graph (ghost)!\n"), std::string::npos);
}
