// Units and plans of a running test engine, driven from another process through the rings
// (shm_probe) as the GUI drives them: "_UnitCtrl" made, joined, refused and left with what
// comes back on "sim" and in the pool records; a plan Wait(2 s) then Goto with "_RoutineDone",
// a "_PlanInsert" at the running point, and "_FreezePlan"/"_ReleasePlan" of the whole plan.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "link/link_blocks.h"
#include "link/shared_word.h"
#include "platform/clock.h"
#include "engine/tests/support/engine_run.h"
#include "engine/tests/support/sim_reader.h"

namespace {

// One "sim" event as `shm_probe pop-words` prints it.
struct Words {
  std::string name, name2;
  int code = 0;
  int w[8] = {0};
};

bool parseWords(std::string line, Words* e) {
  std::istringstream in(line);
  std::getline(in, e->name, '\t');
  std::getline(in, e->name2, '\t');
  in >> e->code;
  for (int& v : e->w) in >> v;
  return !e->name.empty();
}

class Gui : public SimReader<Words> {
 public:
  explicit Gui(EngineRun& run) : SimReader<Words>(run, "pop-words", parseWords) {}
};

struct UnitLine {
  int slot, id, isUnit, side, memberOf;
  double x, y;
};

std::vector<UnitLine> unitsOf(EngineRun& run) {
  std::string out;
  EXPECT_EQ(run.probe({"units"}, &out), 0);
  std::vector<UnitLine> lines;
  std::istringstream in(out);
  UnitLine u{};
  while (in >> u.slot >> u.id >> u.isUnit >> u.side >> u.memberOf >> u.x >> u.y) lines.push_back(u);
  return lines;
}

const UnitLine* atX(const std::vector<UnitLine>& lines, double x) {
  for (const auto& l : lines)
    if (l.x == x) return &l;
  return nullptr;
}

int occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
  return n;
}

}  // namespace

TEST(EntityPlanEngine, UnitControlFromAnotherProcess) {
  EngineRun run;
  ExportScenario basic{"Basic", {}, {}, true};
  basic.entities = {{"Alpha", 10, 20, true}, {"Bravo", 30, 40, true}};
  run.writeScenarios({basic});
  ASSERT_TRUE(startRunning(run));
  Gui gui(run);
  auto lines = unitsOf(run);
  ASSERT_NE(atX(lines, 10), nullptr);
  ASSERT_NE(atX(lines, 30), nullptr);
  const int alpha = atX(lines, 10)->id, bravo = atX(lines, 30)->id;

  ASSERT_TRUE(gui.command({"_UnitCtrl", "entity=Alpha", "code=11", "unit=2"}));
  Words made;
  ASSERT_TRUE(gui.next("_MakeUnit", &made)) << run.output();
  EXPECT_EQ(made.w[0], alpha);
  EXPECT_EQ(made.w[1], 2);
  ASSERT_TRUE(gui.command({"_UnitCtrl", "entity=Bravo", "code=14", "unit=" + std::to_string(alpha)}));
  Words joined;
  ASSERT_TRUE(gui.next("_JoinUnit", &joined)) << run.output();
  EXPECT_EQ(joined.w[0], bravo);
  EXPECT_EQ(joined.w[1], alpha);
  lines = unitsOf(run);
  EXPECT_EQ(atX(lines, 30)->memberOf, alpha) << "the member's pool record holds the unit";

  // Alpha joining its own member is refused; a unit id that names no entity is ignored. The
  // leave that follows comes back first.
  ASSERT_TRUE(gui.command({"_UnitCtrl", "entity=Bravo", "code=12", "unit=2"}));
  ASSERT_TRUE(gui.command({"_UnitCtrl", "entity=Alpha", "code=14", "unit=" + std::to_string(bravo)}));
  ASSERT_TRUE(gui.command({"_UnitCtrl", "entity=Alpha", "code=14", "unit=987654"}));
  ASSERT_TRUE(gui.command({"_UnitCtrl", "entity=Bravo", "code=15"}));
  Words left;
  ASSERT_TRUE(gui.next("_LeaveUnit", &left)) << run.output();
  EXPECT_EQ(left.w[0], bravo);
  EXPECT_EQ(gui.count("_JoinUnit"), 1) << "no join came back for the cyclic one";
  EXPECT_EQ(atX(unitsOf(run), 30)->memberOf, 0);
  EXPECT_EQ(atX(unitsOf(run), 10)->memberOf, 0);

  wordStore(&run.control()->sim_mode, RTC_Terminated);
  EXPECT_EQ(run.waitExit(), 0) << run.output();
}

TEST(EntityPlanEngine, PlanRoutinesReportAndFollowThePlanCommands) {
  EngineRun run;
  ExportScenario basic{"Basic", {}, {}, true};
  ExportEntity alpha{"Alpha", 10, 20, true};
  alpha.plan = {{"Wait", 100, 0, true, "seconds", "2"}, {"Goto", 200, 0, true, "", ""}};
  basic.entities = {alpha};
  run.writeScenarios({basic});
  ASSERT_TRUE(startRunning(run));
  Gui gui(run);
  const int alphaId = unitsOf(run).at(0).id;

  Words done;
  ASSERT_TRUE(gui.next("_RoutineDone", &done)) << run.output();
  EXPECT_GE(run.simTime(), 2.0f) << "the point's own two seconds";
  EXPECT_EQ(done.name2, "Alpha");
  EXPECT_EQ(done.w[0], 0);
  EXPECT_EQ(done.w[3], alphaId);
  EXPECT_EQ(done.w[4], 1);
  ASSERT_TRUE(run.waitForOutput("routine Goto 1 tic 1")) << run.output();

  // A point inserted at the running point's place runs at once ("Next" is done at its first
  // tic), then the Goto runs again as point 2.
  ASSERT_TRUE(gui.commandTo("Alpha", {"_PlanInsert", "id=1", "code=1", "routine=88", "px=50"}));
  ASSERT_TRUE(gui.next("_RoutineDone", &done)) << run.output();
  EXPECT_EQ(done.w[0], 1);
  ASSERT_TRUE(run.waitForOutput("routine Next 1 tic 1")) << run.output();
  ASSERT_TRUE(run.waitForOutput("routine Goto 2 tic 1")) << run.output();

  // Frozen, the plan's routine does not tick; released, it goes on.
  ASSERT_TRUE(gui.commandTo("Alpha", {"_FreezePlan", "id=-1"}));
  // The engine takes the GUI's events at every step: half a second later it has taken it.
  const float frozenAt = run.simTime();
  ASSERT_TRUE(run.waitForTimeAbove(frozenAt + 0.5f)) << run.output();
  const int ticks = occurrences(run.output(), "routine Goto 2 tic");
  ASSERT_TRUE(run.waitForTimeAbove(frozenAt + 2.0f)) << run.output();
  EXPECT_EQ(occurrences(run.output(), "routine Goto 2 tic"), ticks) << "no tic while frozen";
  ASSERT_TRUE(gui.commandTo("Alpha", {"_ReleasePlan", "id=-1"}));
  ASSERT_TRUE(run.waitForOutput("routine Goto 2 tic " + std::to_string(ticks + 2))) << run.output();

  wordStore(&run.control()->sim_mode, RTC_Terminated);
  EXPECT_EQ(run.waitExit(), 0) << run.output();
}
