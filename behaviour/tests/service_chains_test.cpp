// What the behaviour subsystem installs answers for its own objects: entity questions reach the
// database, and an object that is no behaviour object gets the answers of a plain object.
#include <gtest/gtest.h>

#include <cstring>

#include "behaviour/attachment.h"
#include "behaviour/knowledge_services.h"
#include "behaviour/logic_manager.h"
#include "behaviour/tests/support/behaviour_env.h"
#include "behaviour/tests/support/store_env.h"
#include "behaviour/user_class.h"
#include "core/type_codes.h"
#include "database/object_seams.h"
#include "dbobj/forwarding_interface_services.h"
#include "dbobj/plan_point.h"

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
  EXPECT_STREQ(plans->entityName(e), "Scout");
  EXPECT_EQ(plans->entityScenario(e), e->scenario);
  InterfaceServices* iface = interfaceServices();
  ASSERT_NE(dynamic_cast<ForwardingInterfaceServices*>(iface), nullptr) << "a link is on top";
  EXPECT_EQ(iface->attachmentCount(e), 1);
  EXPECT_EQ(iface->attachment(e, 0), a);
  EXPECT_STREQ(iface->attachmentDefinitionName(a), "Patrol");
}

TEST_F(ServiceChains, ObjectsThatAreNoAttachmentsGetThePlainAnswers) {
  AttachmentHooks* hooks = attachmentHooks();
  ASSERT_TRUE(attachmentHooksInstalled());
  EXPECT_STREQ(hooks->targetName(a), "Patrol");
  EXPECT_EQ(hooks->targetName(e), nullptr);
  EXPECT_EQ(hooks->target(e), nullptr);
  EXPECT_EQ(hooks->isGroup(e), 0);
  EXPECT_EQ(hooks->canWriteAttachment(a), 1);
  EXPECT_EQ(hooks->canWriteAttachment(e), 0) << "an entity is no attachment record";
  EXPECT_EQ(hooks->readAttachment(99, e, nullptr, 0), nullptr) << "no attachment kind";
  Base* copy = hooks->duplicateFor(e, ALL);
  ASSERT_NE(copy, nullptr) << "a plain object is copied as itself";
  EXPECT_STREQ(copy->name, e->name);
  delete copy;
}

// Without a class set in use, the look-up knows the four roots and no derivation; a database
// in use answers from its own set.
TEST(UserClassLookupInstalled, WithoutAClassSetTheRootsAnswer) {
  ScratchInstall install;
  UserClassLookup* lookup = userClassLookup();
  struct Case {
    int type;
    const char* name;
    int known;
  } cases[] = {{TT_EntCode, "Entity", 1}, {TT_EntCode, "Tank", 0}, {TT_EntCode, "Scenario", 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(lookup->hasClass(c.type, c.name), c.known) << c.name;
    EXPECT_EQ(lookup->isDerivedFrom(c.type, c.name, "Entity"), 0) << c.name;
  }
  Database db;
  UserClassSet* set = databaseUserClasses();
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(lookup->hasClass(TT_EntCode, "Entity"), 1);
  EXPECT_EQ(lookup->hasClass(TT_EntCode, "Tank"), 0);
}
