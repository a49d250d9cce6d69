// The links the behaviour subsystem installs answer for their own objects only: every other
// question reaches the link installed before them (the database's, or one a test puts there).
#include <gtest/gtest.h>

#include <cstring>

#include "behaviour/attachment.h"
#include "behaviour/knowledge_services.h"
#include "behaviour/logic_manager.h"
#include "behaviour/tests/support/behaviour_env.h"
#include "behaviour/tests/support/store_env.h"
#include "behaviour/user_class.h"
#include "core/type_codes.h"
#include "database/forwarding_seams.h"
#include "dbobj/forwarding_interface_services.h"
#include "dbobj/forwarding_plan_services.h"

namespace {

// Hooks below the behaviour attachments' that answer for every object.
class HooksBelow : public AttachmentHooks {
 public:
  HooksBelow() {
    uninstallAttachments();
    previous_ = attachmentHooks();
    setAttachmentHooks(this);
    installAttachments();
  }
  ~HooksBelow() override {
    uninstallAttachments();
    setAttachmentHooks(previous_);
    installAttachments();
  }
  const char* targetName(Base*) override { return "below"; }
  int isGroup(Base*) override { return 1; }
  int canWriteAttachment(Base*) override { return 1; }
  // The entity itself stands for what these hooks read.
  Base* readAttachment(int, EntRep* entity, FILE*, int) override { return entity; }

 private:
  AttachmentHooks* previous_;
};

// A class look-up below the knowledge links' that knows an entity class "Tank" derived from
// "Vehicle", and none of the roots.
class ClassesBelow : public UserClassLookup {
 public:
  ClassesBelow() {
    uninstallKnowledge();
    previous_ = userClassLookup();
    setUserClassLookup(this);
    installKnowledge();
  }
  ~ClassesBelow() override {
    uninstallKnowledge();
    setUserClassLookup(previous_);
    installKnowledge();
  }
  int hasClass(int type, const char* name) override {
    return type == TT_EntCode && strcmp(name, "Tank") == 0;
  }
  int isDerivedFrom(int type, const char* name, const char* base) override {
    return hasClass(type, name) && strcmp(base, "Vehicle") == 0;
  }

 private:
  UserClassLookup* previous_;
};

}  // namespace

// The entity "Scout" of a new scenario with its attachment a of the logic "Patrol".
class ServiceChains : public ::testing::Test {
 protected:
  void SetUp() override {
    a = attachTo(addScout(db), databaseLogicMgr()->create("Patrol"), 0, 0, 0);
    ASSERT_NE(a, nullptr);
    e = a->entity;
  }
  ScratchInstall install;
  Database db;
  BaseBhv* a = nullptr;
  EntRep* e = nullptr;
};

TEST_F(ServiceChains, EntityQuestionsPassTheKnowledgeLinksToTheDatabase) {
  PlanServices* plans = planServices();
  ASSERT_NE(dynamic_cast<ForwardingPlanServices*>(plans), nullptr) << "a link is on top";
  EXPECT_STREQ(plans->entityName(e), "Scout");
  EXPECT_EQ(plans->entityScenario(e), e->scenario);
  InterfaceServices* iface = interfaceServices();
  ASSERT_NE(dynamic_cast<ForwardingInterfaceServices*>(iface), nullptr) << "a link is on top";
  EXPECT_EQ(iface->attachmentCount(e), 1);
  EXPECT_EQ(iface->attachment(e, 0), a);
  EXPECT_STREQ(iface->attachmentDefinitionName(a), "Patrol");
}

TEST_F(ServiceChains, ObjectsThatAreNoAttachmentsGoToTheHooksBelow) {
  HooksBelow below;
  AttachmentHooks* hooks = attachmentHooks();
  ASSERT_NE(hooks, &below);
  EXPECT_STREQ(hooks->targetName(a), "Patrol");
  EXPECT_STREQ(hooks->targetName(e), "below");
  EXPECT_EQ(hooks->isGroup(a), 0);
  EXPECT_EQ(hooks->isGroup(e), 1);
  EXPECT_EQ(hooks->canWriteAttachment(e), 1);
  EXPECT_EQ(hooks->readAttachment(99, e, nullptr, 0), e) << "no attachment kind";
}

TEST(UserClassChain, WithoutAClassSetTheLookUpBelowAnswers) {
  ScratchInstall install;
  ClassesBelow below;
  UserClassLookup* lookup = userClassLookup();
  ASSERT_NE(dynamic_cast<ForwardingUserClassLookup*>(lookup), nullptr) << "a link is on top";
  struct Case {
    const char* name;
    const char* base;
    int known, derived;
  } cases[] = {{"Tank", "Vehicle", 1, 1}, {"Tank", "Entity", 1, 0}, {"Entity", "Vehicle", 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(lookup->hasClass(TT_EntCode, c.name), c.known) << c.name;
    EXPECT_EQ(lookup->isDerivedFrom(TT_EntCode, c.name, c.base), c.derived) << c.name;
  }
  // A database in use has its own set: the roots, and no Tank.
  Database db;
  EXPECT_EQ(lookup->hasClass(TT_EntCode, "Entity"), 1);
  EXPECT_EQ(lookup->hasClass(TT_EntCode, "Tank"), 0);
}
