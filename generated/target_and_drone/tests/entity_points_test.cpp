// The sample's entities in a controller of this process, started as simengine_drone starts
// them: each entity's own entry point (its generated point table) is built with the design
// point of its logic attachment, linked to the attachment's instance, and started the
// attachment's logic; stopping the instance re-arms the point, which starts the logic again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/type_codes.h"
#include "engine/behaviour/logic.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_scenario.h"
#include "engine/kernel/generated_entry.h"
#include "engine/kernel/rtc.h"
#include "engine/models/behavior.h"
#include "engine/tests/support/engine_run.h"
#include "engine/tests/support/fixture_world.h"
#include "generated/target_and_drone/tests/support/sample_export.h"
#include "link/shared_word.h"
#include "platform/environment.h"
#include "target_and_drone_hdr.h"

namespace {

std::string runtimeFolder;
const char* runtimeAt() { return runtimeFolder.c_str(); }

class SampleEntityPoints : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    ASSERT_EQ(writeSampleExport(run.folder() + "/scratch", run.runtimeDir(), &why), 1) << why;
    runtimeFolder = run.runtimeDir();
    envSet("CORVANE_DIR", run.installDir().c_str());
    generated = *generatedEngine();
    generated.getRuntimePath = runtimeAt;
    cvSetGenerated(&generated);
    rtc = new Cv_RTC;
    wordStore(&rtc->rtc_shm->sim_mode, RTC_Starting);
    ASSERT_EQ(rtc->tic(), RTC_Starting);
    ASSERT_NE(cvCurrentScenario, nullptr);
  }
  void TearDown() override { endInProcessEngine(rtc); }

  EngineRun run;
  GeneratedEngine generated;
  Cv_RTC* rtc = nullptr;
};

}  // namespace

TEST_F(SampleEntityPoints, TheEntryPointOfALogicAttachmentStartsItsLogic) {
  const struct {
    const char* entity;
    int point, attachment;
    const char* logic;
  } cases[] = {{"drone", 194, 190, "drone_Lgk"}, {"target", 200, 196, "target_Lgk"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entity);
    Cv_Entity* e = cvCurrentScenario->entities.findByName(c.entity);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->points.nbElem(), 1);
    auto* p = dynamic_cast<Cv_Point*>(e->points.get(0));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->id, c.point);
    ASSERT_NE(p->db, nullptr) << "the design point of the attachment";
    Cv_Behavior* b = BehaviorList::findByKindId(e->behaviors, TT_EntLogk, c.attachment);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(p->parentElement, b);
    EXPECT_EQ(b->entryLink, p);
    EXPECT_EQ(b->running, 1) << "started through its entry point";
    Cv_Logic* logic = LogicList::findByName(e->logics, c.logic, nullptr);
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->disabled, 0);

    // The instance ends: its entry point is armed again and starts it at the next step.
    b->deactivate(DONE);
    EXPECT_EQ(b->running, 0);
    EXPECT_TRUE(e->cycleWait.hasElem(p)) << "the point waits for the next step";
  }
  ASSERT_EQ(rtc->tic(), RTC_Started);
  for (const auto& c : cases) {
    Cv_Entity* e = cvCurrentScenario->entities.findByName(c.entity);
    EXPECT_EQ(BehaviorList::findByKindId(e->behaviors, TT_EntLogk, c.attachment)->running, 1) << c.entity;
  }
}
