// Runtime charts: the data file's path and lines, the sampling rule, the "_PopupChart" event
// of the first sample, the closing levels, INIT deleting a previous run's file, names that
// could leave the database folder, and the look-ups by owner and qualified name.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "core/type_codes.h"
#include "engine/control/cv_graphs.h"
#include "engine/kernel/generated_entry.h"
#include "engine/tests/support/engine_run.h"
#include "link/link_attach.h"
#include "models/graph.h"
#include "platform/fs.h"

namespace {

std::string databasePath;
const char* givenDatabasePath() { return databasePath.c_str(); }

std::vector<float> writtenX(const std::string& path) {
  std::vector<float> xs;
  std::istringstream in(readWholeFile(path));
  std::string line;
  while (std::getline(in, line)) xs.push_back(std::stof(line.substr(0, line.find('\t'))));
  return xs;
}

class ChartTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing::TempDir() + "/charts_" + std::to_string(std::time(nullptr)) + "_" +
              std::to_string(++count_);
    fsMakeDirs(folder_.c_str());
    // The compiled path, as the generator writes it: the folder, a backslash, the name.
    databasePath = folder_ + "\\db";
    generated_.getDatabasePath = givenDatabasePath;
    cvSetGenerated(&generated_);
    static unsigned char slots[8 * sizeof(EvtRecord)];
    header_ = EvtRingHeader{};
    ASSERT_EQ(simEvents.bind(&header_, slots, sizeof slots, 8, true), 1);
  }
  void TearDown() override {
    simEvents.detach();
    cvSetGenerated(nullptr);
  }
  // A chart of entity 7 in scenario "Basic" over the definition.
  static void bind(Cv_Chart& c, ChartRep& def) {
    c.def = &def;
    c.scenarioName = "Basic";
  }
  std::string fileOf(const char* chart) { return folder_ + "/db_Basic_7_" + chart + ".cht"; }

  std::string folder_;
  static int count_;
  GeneratedEngine generated_;
  EvtRingHeader header_{};
};
int ChartTest::count_ = 0;

TEST_F(ChartTest, TheFirstSampleOpensTheFileAndPopsTheChartUp) {
  ChartRep def(0, 0, "speed");
  def.id = 81;
  Cv_Chart chart(7, 81);
  bind(chart, def);
  EXPECT_EQ(chart.path(), fileOf("speed"));
  chart.setData(1.5f, 2.0f, -3.0f);
  EXPECT_EQ(readWholeFile(fileOf("speed")), "1.500000\t2.000000\t-3.000000\n");
  const EvtRecord* popup = simEvents.pop();
  ASSERT_NE(popup, nullptr);
  EXPECT_STREQ(popup->name, "_PopupChart");
  int32_t id = 0;
  std::memcpy(&id, popup->evt_dt.raw, sizeof id);
  EXPECT_EQ(id, 81);
  EXPECT_STREQ(reinterpret_cast<const char*>(popup->evt_dt.raw + 88), "speed");
  chart.setData(2.5f, 0, 0);
  EXPECT_EQ(simEvents.pop(), nullptr) << "one popup, at the opening";
}

TEST_F(ChartTest, SamplesAreWrittenByTheEverySampleFlagOrAThirdOfTheInterval) {
  struct Case {
    int everySample;
    size_t lines;   // of the 21 samples 0, 0.05 ... 1.0
  };
  for (const Case& c : {Case{1, 21}, Case{0, 0}}) {
    SCOPED_TRACE(c.everySample);
    ChartRep def(0, 0, c.everySample ? "all" : "third");
    def.everySample = c.everySample;
    def.axisX.step = 0.3f;
    Cv_Chart chart(7, 1);
    bind(chart, def);
    for (int k = 0; k <= 20; k++) chart.setData(static_cast<float>(k * 0.05), 1, 1);
    const std::vector<float> xs = writtenX(fileOf(def.name));
    if (c.lines) {
      EXPECT_EQ(xs.size(), c.lines);
      continue;
    }
    // The first sample, then one each time x moved 0.1 s (a third of 0.3 s) or more.
    ASSERT_GE(xs.size(), 7u);
    EXPECT_EQ(xs[0], 0.0f);
    for (size_t i = 1; i < xs.size(); i++) {
      EXPECT_GE(xs[i] - xs[i - 1], 0.1f - 1e-5f) << i;
      EXPECT_LE(xs[i] - xs[i - 1], 0.15f + 1e-5f) << i;
    }
  }
}

TEST_F(ChartTest, FilesCloseFromTheirLevelAndInitDeletesThePreviousRun) {
  struct Case {
    int level, closedAt;
    bool closed;
  };
  const Case cases[] = {{8, 8, true}, {8, 7, false}, {8, 9, true}, {10, 8, false}, {10, 9, false}, {10, 10, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " at " + std::to_string(c.closedAt));
    ChartRep def(0, 0, "lvl");
    def.level = c.level;
    Cv_Chart chart(7, 1);
    bind(chart, def);
    chart.setData(0, 0, 0);
    ASSERT_TRUE(chart.isOpen());
    chart.closeFile(c.closedAt);
    EXPECT_EQ(chart.isOpen(), !c.closed);
    EXPECT_EQ(chart.lastX, c.closed ? 1e9f : 0.0f);
    chart.closeFile(99);
  }
  // A new run: INIT removes the old file; the next sample starts a new one.
  ChartRep def(0, 0, "again");
  Cv_Chart first(7, 1);
  bind(first, def);
  first.setData(1, 1, 1);
  first.closeFile(99);
  Cv_Chart second(7, 1);
  bind(second, def);
  second.init(INIT, nullptr);
  FsInfo info;
  EXPECT_FALSE(fsStat(fileOf("again").c_str(), &info));
  second.setData(2, 2, 2);
  EXPECT_EQ(writtenX(fileOf("again")), std::vector<float>{2.0f});
  second.closeAndDelete();
  EXPECT_FALSE(second.isOpen());
  EXPECT_TRUE(readWholeFile(fileOf("again")).empty());
}

TEST_F(ChartTest, NamesThatCouldLeaveTheFolderMakeNoFile) {
  for (const char* name : {"../up", "a/b", "c\\d"}) {
    SCOPED_TRACE(name);
    ChartRep def(0, 0, "plain");
    char* kept = def.name;
    def.name = const_cast<char*>(name);   // as a read database may hold it
    Cv_Chart chart(7, 1);
    bind(chart, def);
    EXPECT_EQ(chart.path(), "");
    chart.setData(0, 0, 0);
    EXPECT_FALSE(chart.isOpen());
    def.name = kept;
  }
  ChartRep def(0, 0, "fine");
  Cv_Chart chart(7, 1);
  bind(chart, def);
  chart.scenarioName = "../Basic";
  EXPECT_EQ(chart.path(), "");
}

TEST_F(ChartTest, GraphsFindChartsByOwnerAndQualifiedName) {
  ChartRep speed(0, 0, "speed"), height(0, 0, "height");
  Cv_Graph g(3);
  for (auto [owner, def] : {std::pair<int, ChartRep*>{7, &speed}, {8, &speed}, {7, &height}}) {
    auto* c = new Cv_Chart(owner, 1);
    c->def = def;
    g.charts.addElem(c);
  }
  EXPECT_EQ(g.findChartOf(8, "speed")->owner, 8);
  EXPECT_EQ(g.findChartOf(7, "graph: height")->def, &height) << "the text after \": \"";
  EXPECT_EQ(g.findChartOf(9, "speed"), nullptr);
  EXPECT_EQ(g.findChart("height")->owner, 7);
  Cv_Graph owner(7);   // any runtime object: only its id counts
  EXPECT_EQ(g.findOwnerChart(TT_Chart, &owner, "speed"), g.findChartOf(7, "speed"));
  EXPECT_EQ(g.findOwnerChart(TT_Curves, &owner, "speed"), nullptr);
}

}  // namespace
