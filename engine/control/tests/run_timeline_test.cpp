// The timeline: its repetition rules for events, facts and named entries, removal, the frozen
// state, the lines of "timeline.log" and the 88-byte recording record.
#include "engine/control/run_timeline.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/folders.h"
#include "engine/control/cv_graphs.h"
#include "engine/kernel/engine_clock.h"
#include "engine/kernel/event.h"
#include "engine/tests/support/engine_run.h"
#include "models/graph.h"
#include "platform/environment.h"
#include "platform/fs.h"
#include "platform/process.h"

namespace {

class RunTimelineTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!getCorvaneDir()) {
      // An install folder of this test process's own, so that no other test process writes
      // the same timeline file at the same time.
      const std::string dir =
          testing::TempDir() + "/timeline_install_" + std::to_string(procSelfId());
      fsMakeDirs(dir.c_str());
      envSet("CORVANE_DIR", dir.c_str());
    }
    engineClock.currentTime = 0.0;
  }
  void TearDown() override { engineClock.currentTime = 0.0; }
  static void at(double t) { engineClock.currentTime = t; }
  static std::vector<std::string> names(const RunTimeline& t) {
    std::vector<std::string> out;
    for (const TimelineEntry& e : t.entries) out.push_back(e.name + "/" + std::to_string(e.kind));
    return out;
  }
  // A runtime object standing for a logic (no entity: entity reference -1).
  Cv_Graph logic{5};
};

TEST_F(RunTimelineTest, RepeatedEntriesFollowTheRulesOfTheirKind) {
  struct Step {
    char what;   // 'e' event, 'f' fact, 'a' add (kind 7), 'n' event without a logic, 'w' network
    const char* name;
    double time;
  };
  struct Case {
    const char* about;
    std::vector<Step> steps;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"an event twice, far apart", {{'e', "alpha", 1}, {'e', "alpha", 50}}, {"alpha/34"}},
      {"event, fact, event", {{'e', "alpha", 1}, {'f', "alpha", 1}, {'e', "alpha", 1}},
       {"alpha/34", "alpha/35", "alpha/34"}},
      {"an event without a logic", {{'n', "alpha", 1}}, {}},
      {"add at 10.2 and 11.1", {{'a', "x", 10.2}, {'a', "x", 11.1}}, {"x/7"}},
      {"add at 10.2 and 11.2", {{'a', "x", 10.2}, {'a', "X", 11.2}}, {"x/7", "X/7"}},
      {"names compared without case", {{'a', "x", 10.2}, {'a', "X", 10.5}}, {"x/7"}},
      {"an event the network dispatched to an object", {{'w', "go", 1}, {'w', "go", 5}, {'e', "go", 6}},
       {"go/34"}},
  };
  RunTimeline t;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.about);
    t.clear();
    for (const Step& s : c.steps) {
      at(s.time);
      Event ev(s.name, T_None, nullptr, nullptr);
      switch (s.what) {
        case 'e': t.addEvent(&ev, &logic); break;
        case 'n': t.addEvent(&ev, nullptr); break;
        case 'f': t.addFact(&ev, &logic); break;
        case 'w': t.addNetworkEvent(&ev, &logic); break;
        default: t.add(s.name, 7, nullptr); break;
      }
    }
    EXPECT_EQ(names(t), c.expected);
  }
  // addAt: the same rule with its own time; latest does not move.
  t.clear();
  t.addAt("y", 9, 10.2f, 3);
  t.addAt("y", 9, 11.1f, 3);
  t.addAt("y", 9, 11.2f, 3);
  EXPECT_EQ(names(t), (std::vector<std::string>{"y/9", "y/9"}));
  EXPECT_EQ(t.entries[0].entityRef, 3);
  EXPECT_EQ(t.latest, 1.0f);
}

TEST_F(RunTimelineTest, RemovalAndTheFrozenState) {
  RunTimeline t;
  for (const char* n : {"a", "b", "a", "c", "A"}) {
    at(engineClock.currentTime + 2);
    t.add(n, 7, nullptr);
  }
  t.remove("a", false);
  EXPECT_EQ(names(t), (std::vector<std::string>{"a/7", "b/7", "a/7", "c/7"})) << "the last one only";
  t.frozen = 1;
  at(100);
  t.add("d", 7, nullptr);
  t.remove("a", true);
  EXPECT_EQ(t.entries.size(), 4u) << "frozen: nothing added or removed";
  t.frozen = 0;
  t.remove("a", true);
  EXPECT_EQ(names(t), (std::vector<std::string>{"b/7", "c/7"}));
  EXPECT_FLOAT_EQ(t.latest, 10.0f);
  t.touch();
  EXPECT_FLOAT_EQ(t.latest, 100.0f);
  t.clear();
  EXPECT_TRUE(t.entries.empty());
  EXPECT_EQ(t.latest, 1.0f);
  EXPECT_EQ(t.counter, 0);
}

TEST_F(RunTimelineTest, NamedEntriesAreLoggedAndRecordedIn88Bytes) {
  const std::string name100(100, 'n');
  {
    RunTimeline t;
    at(10.25);
    t.add("launch", 7, nullptr);
    at(12.0);
    GraphRep design("Radar");
    logic.db = &design;
    t.add(name100.c_str(), 8, &logic);
    logic.db = nullptr;
    ASSERT_EQ(t.entries.size(), 2u);
    EXPECT_EQ(t.entries[1].name, name100) << "the entry keeps the whole name";
    const TimelineRecord r = RunTimeline::recordOf(t.entries[1]);
    EXPECT_EQ(std::string(r.name), name100.substr(0, 79));
    EXPECT_EQ(r.name[79], 0);
    EXPECT_EQ(r.kind, 8);
    EXPECT_EQ(r.entityRef, -1);
    EXPECT_EQ(r.type, 41);
    EXPECT_EQ(r.id, 5);
    const TimelineRecord none = RunTimeline::recordOf(t.entries[0]);
    EXPECT_EQ(none.type, -1);
    EXPECT_EQ(none.id, -1);
  }
  // The log file, emptied by the first timeline, flushed line by line.
  const std::string log = readWholeFile(RunTimeline::logPath());
  EXPECT_EQ(log, "10.2, -1, 7, Unknown, launch\n12.0, -1, 8, Radar, " + name100 + "\n");
}

}  // namespace
