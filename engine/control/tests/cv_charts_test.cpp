// Runtime charts: the data file's path and lines, the sampling rule, the "_PopupChart" event
// of the first sample, the closing levels, INIT deleting a previous run's file, names that
// could leave the database folder, the look-ups by owner and qualified name, and the charts'
// state in the graph manager's snapshot.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/type_codes.h"
#include "engine/control/cv_graphs.h"
#include "engine/kernel/generated_entry.h"
#include "engine/kernel/snapshot_stream.h"
#include "engine/tests/support/engine_run.h"
#include "link/link_attach.h"
#include "models/graph.h"
#include "platform/fs.h"

namespace {

// getDatabasePath is a plain function pointer without context, so the path lives at file scope,
// where the pointer from c_str() stays valid until the next SetUp assigns it.
std::string databasePath;
const char* givenDatabasePath() { return databasePath.c_str(); }

// Reads the x column back: the text before the first tab of each line, so a line of 1.500000,
// 2.000000 and -3.000000 gives 1.5.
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
    // The slots are static and reused from test to test; the cleared header makes the ring start
    // empty, so an event left by one test is not popped in the next.
    static unsigned char slots[8 * sizeof(EvtRecord)];
    header_ = EvtRingHeader{};
    ASSERT_EQ(simEvents.bind(&header_, slots, sizeof slots, 8, true), 1);
  }
  // simEvents and the registered pointer outlive the fixture, while header_ and generated_ do not,
  // so both are let go here.
  void TearDown() override {
    simEvents.detach();
    cvSetGenerated(nullptr);
    fsRemoveTree(folder_.c_str());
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
  // The chart is still open here, so the line must reach the file with the sample and not at
  // closing.
  EXPECT_EQ(readWholeFile(fileOf("speed")), "1.500000\t2.000000\t-3.000000\n");
  const EvtRecord* popup = simEvents.pop();
  ASSERT_NE(popup, nullptr);
  EXPECT_STREQ(popup->name, "_PopupChart");
  int32_t id = 0;
  // The event's data is raw bytes: the chart's id in the first four, its name from byte 88.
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
    // Each case has its own chart name and so its own file; the second would otherwise read the
    // lines of the first.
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
    // Samples lie 0.05 apart, so a move of 0.1 takes two steps, or three where rounding leaves two
    // just short. With three steps throughout, the samples are 0, 0.15 ... 0.9, the seven required
    // above.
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
  // A file closes when the level asked for is at least its own: 8 closes at 8 and 9 but not at 7,
  // and 10 stays open until 10.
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
    // Closing puts lastX to 1e9; a file left open keeps the x of its last sample, here 0.
    EXPECT_EQ(chart.lastX, c.closed ? 1e9f : 0.0f);
    // The cases share one file name, so a file still open is closed before the next case's chart
    // opens it.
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
  // second has the same owner, scenario and name as first and so the same path; INIT deletes the
  // file though second never opened it.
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
    // Puts the definition's own string back before def is destroyed, so that its destructor does
    // not meet the literal.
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
  // Two charts share a name, two share an owner and all have chart id 1, so only owner and name
  // together single one out.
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

TEST_F(ChartTest, TheGraphManagersSnapshotGivesTheChartsTheirStateBack) {
  ChartRep speed(0, 0, "speed"), height(0, 0, "height");
  struct Made {
    int graph, owner, chart;
    ChartRep* def;
    float lastX;
  };
  const Made made[] = {{3, 7, 81, &speed, 1.5f}, {3, 8, 81, &speed, 2.25f}, {4, 7, 82, &height, 1e9f}};
  Cv_GraphManager manager;
  manager.graphs.addElem(new Cv_Graph(3));
  manager.graphs.addElem(new Cv_Graph(4));
  std::vector<Cv_Chart*> charts;
  for (const Made& m : made) {
    auto* c = new Cv_Chart(m.owner, m.chart);
    c->def = m.def;
    c->lastX = m.lastX;
    manager.graphs.get(m.graph - 3)->charts.addElem(c);
    charts.push_back(c);
  }
  auto snapshotBytes = [&manager]() {
    FILE* f = std::tmpfile();
    SnapshotStream s(f);
    EXPECT_EQ(manager.snapshot(&s), 1);
    std::string bytes(static_cast<size_t>(std::ftell(f)), '\0');
    std::rewind(f);
    EXPECT_EQ(std::fread(&bytes[0], 1, bytes.size(), f), bytes.size());
    std::fclose(f);
    return bytes;
  };
  auto restoreFrom = [&manager](const std::string& bytes) {
    FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    // C requires a repositioning between writing and reading on one stream; this one also sends
    // the reader to the start.
    std::rewind(f);
    SnapshotStream s(f);
    const int ok = manager.restore(&s);
    std::fclose(f);
    return ok;
  };
  auto lastXs = [&charts]() {
    std::vector<float> xs;
    for (Cv_Chart* c : charts) xs.push_back(c->lastX);
    return xs;
  };
  const std::string taken = snapshotBytes();
  // Two graphs: a count, then per graph its id, its chart count and 12 bytes per chart.
  EXPECT_EQ(taken.size(), 4 + (4 + 4 + 2 * 12) + (4 + 4 + 12u));
  // Differs from each saved lastX, so a value applied from a refused record would show.
  const std::vector<float> moved{5, 6, 7};
  struct Case {
    const char* what;
    std::string bytes;
    int answer;
    std::vector<float> after;
  };
  // The record is 56 bytes: the count in 0-3, the first graph in 4-35, the second in 36-55.
  // Cutting 6 leaves half of the last chart's 12 bytes; the first graph is whole by then, yet its
  // charts must keep their values, so nothing may be applied before the entire record is read.
  // Cutting at 14 ends two bytes into the first chart, and bytes 8-11 are the first graph's chart
  // count, here -1.
  const Case cases[] = {
      {"the record taken", taken, 1, {1.5f, 2.25f, 1e9f}},
      {"cut in the second graph", taken.substr(0, taken.size() - 6), 0, moved},
      {"cut in the first graph's charts", taken.substr(0, 14), 0, moved},
      {"a negative chart count", taken.substr(0, 8) + std::string("\xff\xff\xff\xff", 4), 0, moved},
      {"nothing", "", 0, moved},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (size_t i = 0; i < charts.size(); i++) charts[i]->lastX = moved[i];
    EXPECT_EQ(restoreFrom(c.bytes), c.answer);
    EXPECT_EQ(lastXs(), c.after);
  }
  // A record of another run: a graph that is not here and a chart of an owner that is not;
  // the charts it does not name keep their state.
  for (size_t i = 0; i < charts.size(); i++) charts[i]->lastX = moved[i];
  Cv_GraphManager other;
  other.graphs.addElem(new Cv_Graph(3));
  other.graphs.addElem(new Cv_Graph(9));
  // The first number is an index in other: 0 is graph 3, 1 is graph 9. Of these only owner 7 in
  // graph 3 exists in manager, so 0.5 lands; 0.25 must not reach owner 7 in graph 4, whose graph
  // id differs.
  for (auto [graph, owner, x] : {std::tuple<int, int, float>{0, 7, 0.5f}, {0, 11, 0.75f}, {1, 7, 0.25f}}) {
    auto* c = new Cv_Chart(owner, 81);
    c->lastX = x;
    other.graphs.get(graph)->charts.addElem(c);
  }
  FILE* f = std::tmpfile();
  SnapshotStream out(f);
  ASSERT_EQ(other.snapshot(&out), 1);
  std::rewind(f);
  SnapshotStream in(f);
  EXPECT_EQ(manager.restore(&in), 1);
  std::fclose(f);
  EXPECT_EQ(lastXs(), (std::vector<float>{0.5f, 6, 7}));
}

}  // namespace
