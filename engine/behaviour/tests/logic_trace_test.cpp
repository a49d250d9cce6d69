// Monitor traces of a logic and its elements, under a controller whose monitor ring another
// process (the probe tool) reads as the GUI does: levels 1 and -1 as elements start and end,
// level 2 at most once a simulated second while the logic is focused, a watcher's lamp with
// its display text, and nothing while monitoring is not allowed or another object is focused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_scenario.h"
#include "engine/control/database_world.h"
#include "engine/kernel/engine_clock.h"
#include "engine/kernel/generated_entry.h"
#include "behaviour/attachment.h"
#include "engine/behaviour/btree.h"
#include "engine/behaviour/logic.h"
#include "engine/behaviour/logic_flow.h"
#include "engine/kernel/rtc.h"
#include "engine/models/behavior.h"
#include "link/link_attach.h"
#include "link/shared_word.h"
#include "platform/environment.h"
#include "engine/tests/support/engine_run.h"
#include "engine/tests/support/fixture_world.h"
#include "engine/tests/support/logic_fixture.h"

namespace {

void setup(Cv_RTC* rtc) {
  rtc->options.asynchronous = 1;
  rtc->options.monitorSwitch = 1;
}

// One trace as the probe prints it: type, level, object and last text.
struct Trace {
  int type;
  int level;
  std::string object;
  std::string last;
  bool operator==(const Trace& o) const {
    return type == o.type && level == o.level && object == o.object && last == o.last;
  }
};

std::ostream& operator<<(std::ostream& os, const Trace& t) {
  return os << "{" << t.type << ", " << t.level << ", " << t.object << ", " << t.last << "}";
}

class LogicTrace : public ::testing::Test {
 protected:
  void SetUp() override {
    envSet("CORVANE_DIR", run.installDir().c_str());
    envSet("CORVANE_RT_DIR", run.runtimeDir().c_str());
    ExportScenario basic{"Basic", {}, {}, true};
    basic.entities = {{"Alpha", 10, 20, true}, {"Bravo", 30, 40, true}};
    run.writeScenarios({basic});
    useFixtureWorld(generated, fixtureDatabaseWorld, setup);
    cvSetGenerated(&generated);
    rtc = new Cv_RTC;
    rtc->checkMonitor();
    wordStore(&rtc->rtc_shm->sim_mode, RTC_Starting);
    ASSERT_EQ(rtc->tic(), RTC_Starting);
    ASSERT_NE(cvCurrentScenario, nullptr);
    alpha = cvCurrentScenario->entities.findByName("Alpha");
    bravo = cvCurrentScenario->entities.findByName("Bravo");
    ASSERT_NE(alpha, nullptr);
    ASSERT_TRUE(rtMonitor.isBound());
  }
  void TearDown() override {
    endInProcessEngine(rtc);
    engineClock.timeScale = 1.0;
  }
  // Every trace in the ring, read by the probe tool in its own process.
  std::vector<Trace> traces(const char* ownerKind = "3") {
    std::string out;
    run.probe({"monitor"}, &out);
    std::vector<Trace> list;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
      std::vector<std::string> f;
      std::istringstream fields(line);
      std::string field;
      while (std::getline(fields, field, '\t')) f.push_back(field);
      f.resize(9);
      EXPECT_EQ(f[1], ownerKind) << "owner kind";
      EXPECT_EQ(f[3], "Basic");
      EXPECT_EQ(f[4], "Alpha");
      list.push_back({std::atoi(f[0].c_str()), std::atoi(f[2].c_str()), f[7], f[8]});
    }
    return list;
  }
  void send(Cv_Logic* lg, const char* name) {
    Event* e = new Event(name, T_None, nullptr, nullptr);
    lg->dispatchEvent(e, 3, nullptr);
    e->release();
  }

  EngineRun run;
  GeneratedEngine generated;
  Cv_RTC* rtc = nullptr;
  Cv_Entity* alpha = nullptr;
  Cv_Entity* bravo = nullptr;
  LogicFixture f;
};

TEST_F(LogicTrace, AFocusedLogicTracesItsElementsAndTheProbeReadsThem) {
  StateRep* a = f.state("A");
  StateRep* b = f.state("B");
  PointRep* in = f.point(a, TT_EPoint);
  in->trigger.eventMode = 14;
  in->trigger.setKeywords("begin");
  LinkRep* go = f.link("go", a, b);
  go->trigger.eventMode = 14;
  go->trigger.setKeywords("go");
  f.watcher("Lamp", 0, 1);
  f.results["lamp Lamp"] = 7;
  Cv_Logic* lg = f.make(77, alpha);
  ASSERT_NE(lg, nullptr);
  alpha->logics.addElem(lg);   // the entity owns it from here
  rtc->focus(alpha, 1, "Fix");
  ASSERT_EQ(rtc->focusObject, lg);
  traces();   // whatever the start left

  lg->activate(nullptr, nullptr);
  EXPECT_EQ(traces(), (std::vector<Trace>{{1, 1, "Fix", ""}}));
  stepAt(lg, 1.0);
  send(lg, "begin");
  // Over two simulated seconds of 30 steps each: the lamp and the state at most once a second.
  for (int i = 1; i < 60; i++) stepAt(lg, 1.0 + i / 30.0);
  std::vector<Trace> got = traces();
  int lampOn = 0, stateRunning = 0;
  for (const Trace& t : got) {
    if (t == Trace{73, 2, "Lamp", "7"}) lampOn++;
    if (t == Trace{70, 2, "A", "Fix"}) stateRunning++;
  }
  EXPECT_EQ(lampOn, 2) << "the lamp with its display text, once in each of seconds 1 and 2";
  EXPECT_EQ(stateRunning, 1) << "the running state at the second's first step (second 2)";
  ASSERT_FALSE(got.empty()) << "no trace read by the probe";
  EXPECT_EQ(got.front(), (Trace{73, 2, "Lamp", "7"}));
  EXPECT_NE(std::find(got.begin(), got.end(), Trace{70, 1, "A", "Fix"}), got.end());

  engineClock.cycle++;
  send(lg, "go");
  EXPECT_EQ(traces(), (std::vector<Trace>{{8, 1, "go", "Fix"}, {70, -1, "A", "Fix"},
                                          {70, 1, "B", "Fix"}, {8, -1, "go", "Fix"}}));

  // The lamp goes off: a level -1 record on every evaluation (the display text kept); the
  // running state B at the first step of second 3.
  f.results["lamp Lamp"] = 0;
  stepAt(lg, 3.0);
  stepAt(lg, 3.1);
  EXPECT_EQ(traces(), (std::vector<Trace>{{70, 2, "B", "Fix"}, {73, -1, "Lamp", "7"},
                                          {73, -1, "Lamp", "7"}}));

  // Not while monitoring is not allowed, nor while another entity has the focus.
  f.results["lamp Lamp"] = 1;
  engineClock.timeScale = 0.01;
  ASSERT_EQ(rtc->canMonitor(), 0);
  stepAt(lg, 4.0);
  engineClock.timeScale = 1.0;
  rtc->focus(bravo, 14, "");
  stepAt(lg, 5.0);
  EXPECT_EQ(traces(), (std::vector<Trace>{}));
}

// An action whose own delay runs shows at level 9 in place of the delay.
TEST_F(LogicTrace, AnActionShowsLevelNineWhileItsOwnDelayRuns) {
  ActnRep* a = f.action("Act", 1);
  StateRep* next = f.state("Next");
  a->setArrowTarget(next);
  a->delay->trigger.kind = 13;
  Trigger::setTimeText(a->delay->trigger.time3, "00:00:10");
  a->delay->trigger.timeReference = 0;
  PointRep* in = f.point(a, TT_EPoint);
  in->trigger.eventMode = 14;
  in->trigger.setKeywords("begin");
  Cv_Logic* lg = f.make(77, alpha);
  ASSERT_NE(lg, nullptr);
  alpha->logics.addElem(lg);
  rtc->focus(alpha, 1, "Fix");
  lg->activate(nullptr, nullptr);
  stepAt(lg, 1.0);
  send(lg, "begin");
  traces();
  stepAt(lg, 1.1);   // the code runs, the delay starts
  EXPECT_EQ(traces(), (std::vector<Trace>{{6, 9, "Act", "Fix"}}));
  for (double now = 2.0; now < 11.0; now += 0.5) stepAt(lg, now);
  std::vector<Trace> waiting = traces();
  EXPECT_FALSE(waiting.empty());
  for (const Trace& t : waiting) EXPECT_EQ(t, (Trace{6, 9, "Act", "Fix"}));
  for (double now = 11.0; now < 11.2; now += 1.0 / 30.0) stepAt(lg, now);
  std::vector<Trace> after = traces();
  EXPECT_NE(std::find(after.begin(), after.end(), Trace{6, -1, "Act", "Fix"}), after.end());
  EXPECT_NE(std::find(after.begin(), after.end(), Trace{70, 1, "Next", "Fix"}), after.end());
}

// A behaviour tree traces under the focus kind the focus code sets for trees (137).
class TraceTree : public Cv_BehaveTree {
 public:
  explicit TraceTree(int id) : Cv_BehaveTree(id, nullptr) {}
  int tick(int) override {
    traceIt(2);
    return 0;
  }
};
const BhvTreeTableRow kTraceTrees[] = {{1, 400, "Scout"}, {0, 0, ""}};
Cv_BhvNode* makeTraceTree(int id) { return id == 400 ? new TraceTree(id) : nullptr; }

TEST_F(LogicTrace, AFocusedBehaviourTreeReachesTheMonitorRing) {
  generated.btreeTable = kTraceTrees;
  generated.createBhvNode = makeTraceTree;
  BaseItem design(TT_BehaveTree, "Scout");
  Cv_BehaveTree* t = BehaveTreeSet::create(alpha->btrees, nullptr, "Scout", &design, alpha);
  ASSERT_NE(t, nullptr);
  rtc->focus(alpha, TT_BehaveTree, "Scout");
  ASSERT_EQ(rtc->focusObject, t);
  traces("25");
  t->activate(nullptr, alpha);
  for (double now = 1.0; now < 2.5; now += 0.25) {
    setClock(now, engineClock.cycle + 1);
    BehaveTreeSet::step(alpha->btrees, static_cast<int>(now));
  }
  EXPECT_EQ(traces("25"), (std::vector<Trace>{{TT_BehaveTree, 1, "Scout", ""},
                                              {TT_BehaveTree, 2, "Scout", ""},
                                              {TT_BehaveTree, 2, "Scout", ""}}))
      << "level 1, then 2 once in each of seconds 1 and 2";
  rtc->focus(bravo, 14, "");
  BehaveTreeSet::step(alpha->btrees, 3);
  EXPECT_EQ(traces("25"), (std::vector<Trace>{}));
}

// An entity watched for its behaviour instances traces each attachment once a second: a
// running one at its trace level, a stopped one at -1, a group not at all. The entity's dump
// and relink reach every instance.
class CountingInstance : public Cv_Behavior {
 public:
  CountingInstance(int kind, int id) : Cv_Behavior(kind, id) {}
  void dump(FILE*) override { dumps++; }
  void relink() override { relinks++; }
  int dumps = 0;
  int relinks = 0;
};

TEST_F(LogicTrace, AWatchedEntityTracesItsAttachmentsRunningOrStopped) {
  LogkBhv runningDesign(nullptr), stoppedDesign(nullptr), groupDesign(nullptr);
  runningDesign.setName("Patrol", 0);
  stoppedDesign.setName("Escort", 0);
  groupDesign.setName("Both", 0);
  BaseItem target(TT_Logic, "Target");
  auto* running = new CountingInstance(TT_EntLogk, 1);
  auto* stopped = new CountingInstance(TT_EntLogk, 2);
  auto* group = new CountingInstance(TT_EntLogk, 3);
  for (Cv_Behavior* b : {static_cast<Cv_Behavior*>(running), static_cast<Cv_Behavior*>(stopped),
                         static_cast<Cv_Behavior*>(group)}) {
    b->entity = alpha;
    b->scenario = alpha->scenario;
    alpha->behaviors.addElem(b);   // the entity owns them from here
  }
  running->db = &runningDesign;
  stopped->db = &stoppedDesign;
  group->db = &groupDesign;
  running->target = stopped->target = nullptr;
  group->members.addElem(running);
  group->members.addElem(stopped);
  running->running = 1;
  running->traceLevel = 3;
  stopped->running = 0;

  rtc->focus(alpha, TT_Behavior, "");
  traces("6");
  for (double now = 5.0; now < 7.0; now += 0.25) {
    setClock(now, engineClock.cycle + 1);
    alpha->step(static_cast<int>(now));
  }
  EXPECT_EQ(traces("6"), (std::vector<Trace>{{TT_EntLogk, 3, "Patrol", ""},
                                             {TT_EntLogk, -1, "Escort", ""},
                                             {TT_EntLogk, 3, "Patrol", ""},
                                             {TT_EntLogk, -1, "Escort", ""}}))
      << "once in each of seconds 5 and 6, the group not at all";

  // Watching another kind, the instances are quiet.
  rtc->focus(alpha, TT_Entity, "");
  traces("6");
  setClock(8.0, engineClock.cycle + 1);
  alpha->step(8);
  for (const Trace& t : traces("6")) EXPECT_NE(t.type, TT_EntLogk);

  alpha->behaviors.delItem(group, MKEEP);   // kept apart: the members' dumps alone
  std::FILE* sink = std::tmpfile();
  ASSERT_NE(sink, nullptr);
  alpha->dump(sink);
  std::fclose(sink);
  alpha->relink();
  EXPECT_EQ(running->dumps, 1);
  EXPECT_EQ(stopped->dumps, 1);
  EXPECT_EQ(running->relinks, 1);
  EXPECT_EQ(stopped->relinks, 1);
  EXPECT_EQ(group->dumps, 0);
  // The designs go with the test; the instances go before them.
  alpha->behaviors.delItem(running, MKEEP);
  alpha->behaviors.delItem(stopped, MKEEP);
  delete running;
  delete stopped;
  delete group;
}

}  // namespace
