// The models of the test engine driven from this process as the GUI drives it: an entity whose
// linear dynamics, export component and status are attached through model attachments moves
// along its heading, and its pool record, read by the probe tool, follows it.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "core/shared_memory.h"
#include "engine/models/dyn_linear.h"
#include "link/link_attach.h"
#include "link/link_blocks.h"
#include "link/shared_word.h"
#include "engine/tests/support/engine_run.h"

namespace {

struct Motion {
  int slot = -1;
  double x = 0, y = 0, speed = 0, heading = 0;
  int cmdSpeed = 0, cmdHeading = 0, health = 0, force = 0;
};

std::vector<Motion> motionOf(EngineRun& run) {
  std::string out;
  EXPECT_EQ(run.probe({"motion"}, &out), 0);
  std::vector<Motion> lines;
  std::istringstream in(out);
  Motion m;
  while (in >> m.slot >> m.x >> m.y >> m.speed >> m.heading >> m.cmdSpeed >> m.cmdHeading >> m.health >>
         m.force)
    lines.push_back(m);
  return lines;
}

void request(EngineRun& run, int mode) { wordStore(&run.control()->sim_mode, mode); }

}  // namespace

TEST(ModelEngine, LinearDynamicsMoveThePoolRecordAlongTheHeading) {
  EngineRun run;
  ExportScenario s{"Basic", {}, {}, true};
  ExportEntity mover{"Mover", 100, 200, true};
  mover.dynamics = true;
  mover.speed = 10;
  mover.heading = static_cast<float>(M_PI / 2);
  s.entities = {mover, {"Still", 0, 0, true}};
  run.writeScenarios({s});
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.waitForState(RTC_Idle)) << run.output();
  request(run, RTC_Starting);
  ASSERT_TRUE(run.waitForState(RTC_Started)) << run.output();
  ASSERT_TRUE(run.waitForTimeAbove(1.0f)) << run.output();

  // Paused, the time and the record stand still while they are read.
  request(run, RTC_Pausing);
  ASSERT_TRUE(run.waitForState(RTC_Paused));
  const float t0 = run.simTime();
  std::vector<Motion> before = motionOf(run);
  ASSERT_EQ(before.size(), 2u);
  request(run, RTC_Resuming);
  ASSERT_TRUE(run.waitForState(RTC_Started));
  ASSERT_TRUE(run.waitForTimeAbove(t0 + 10.0f, 40000)) << run.output();
  request(run, RTC_Pausing);
  ASSERT_TRUE(run.waitForState(RTC_Paused));
  const float t1 = run.simTime();
  std::vector<Motion> after = motionOf(run);
  ASSERT_EQ(after.size(), 2u);

  const Motion* m0 = nullptr;
  const Motion* m1 = nullptr;
  for (size_t i = 0; i < before.size(); i++)
    if (before[i].y == 200) m0 = &before[i];
  for (size_t i = 0; i < after.size(); i++)
    if (after[i].y == 200) m1 = &after[i];
  ASSERT_TRUE(m0 && m1) << "the mover keeps its y";
  EXPECT_GT(m0->x, 100.0) << "it moved during the first second";
  EXPECT_NEAR(m1->x - m0->x, 10.0 * (t1 - t0), 1.5) << "10 m/s east over " << (t1 - t0) << " s";
  EXPECT_GE(t1 - t0, 10.0f);
  EXPECT_NEAR(m1->heading, M_PI / 2, 1e-4);
  EXPECT_NEAR(m1->speed, 10.0, 1e-3);
  // The commanded heading in tenths of a degree, truncated (the design file keeps the start
  // heading to six decimals, so pi/2 arrives a hair below 900).
  EXPECT_EQ(m1->cmdHeading, static_cast<int>(m1->heading * 57.29577951308232 * 10));
  EXPECT_NEAR(m1->cmdHeading, 900, 1);
  EXPECT_EQ(m1->cmdSpeed, 100);
  EXPECT_EQ(m1->health, 100) << "the status is copied into the record";
  for (const Motion& m : after) {
    if (m.y != 200) {
      EXPECT_EQ(m.x, 0.0) << "an entity without dynamics stays";
    }
  }

  request(run, RTC_Stopping);
  ASSERT_TRUE(run.waitForState(RTC_Idle));
  request(run, RTC_Terminated);
  EXPECT_EQ(run.waitExit(), 0) << run.output();
}

TEST(ModelEngine, CoordinateReportsArriveAsRecordSequencesInAnotherProcess) {
  EngineRun run;
  void* block = SharedMemMgr::create(static_cast<int>(sizeof(UpdSharedMem)), SHM_CREATE, run.key(1));
  ASSERT_NE(block, nullptr);
  simInterface.attach(static_cast<UpdSharedMem*>(block), "sim", true);
  LinearDyn member(47);
  member.updateCoord("where", WCoord(1.5, -2, 30.25, WC_LLA));
  member.updateCoord(nullptr, WCoord(0, 0, 0));
  Coord3D c{1, 2, 3};
  member.updateCoord("point", c);
  std::string out;
  ASSERT_EQ(run.probe({"ifc"}, &out), 0);
  EXPECT_EQ(out,
            "83 ||where\n14 ||\n69 ||\n82 ||WCoord\n84 x||1.5\n84 y||-2\n84 z||30.25\n84 ctype||2\n0 ||\n"
            "83 ||point\n14 ||\n69 ||\n82 ||Coord3D\n84 x||1\n84 y||2\n84 z||3\n0 ||\n");
  simInterface.detach();
  SharedMemMgr::release(block);
}
