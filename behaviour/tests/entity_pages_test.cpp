// The entity's behaviour pages with real attachments: groups made from a selection with their
// notes, the shown group and its parent, removal of a shown group and the notes it leaves,
// inserting attachments (names made unique, groups with their members), dropping the
// attachments of a target, look-ups, and selection and picking over the pages.
#include <gtest/gtest.h>

#include <string>

#include "behaviour/attachment.h"
#include "behaviour/logic_manager.h"
#include "behaviour/tests/support/behaviour_env.h"
#include "behaviour/tests/support/store_env.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/entity.h"
#include "dbobj/text_note.h"

namespace {

BaseBhv* named(EntRep* e, int kind, const char* n) {
  BaseBhv* a = makeAttachment(kind, e);
  a->changeName(n);
  return a;
}

}  // namespace

TEST(EntityPages, GroupOfTheSelectionWithItsNotesShownAndRemoved) {
  ScratchInstall install;
  Database db;
  EntRep* e = addScout(db);
  LogkRep* patrol = databaseLogicMgr()->create("Patrol");
  LogkRep* guard = databaseLogicMgr()->create("Guard");
  BaseBhv* a = attachTo(e, patrol, 0, 0, 0);
  BaseBhv* b = attachTo(e, guard, 0, 200, 0);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  Info* loose = e->newNote(10, 10, TT_EntLogk);
  Info* picked = e->newNote(50, 50, TT_EntLogk);
  EXPECT_EQ(loose->owner, e) << "no group shown: the entity owns the note";
  // Grouping the selection: the selected attachment and note go into the new group.
  a->select(1);
  picked->select(1);
  BaseBhv* duties = named(e, TT_EntLogk, "Duties");
  ASSERT_EQ(e->makeGroupOf(duties), duties);
  EXPECT_EQ(e->logics.count(), 3);
  EXPECT_EQ(a->group, duties);
  EXPECT_EQ(b->group, nullptr);
  EXPECT_EQ(picked->owner, duties);
  EXPECT_EQ(loose->owner, e);
  EXPECT_EQ(e->groupPath(a), "::Duties::Patrol");
  EXPECT_EQ(e->groupPath(b), "::Guard");
  // Shown: new notes and attachments of that page join it; other pages are not affected.
  e->showGroup(duties);
  EXPECT_TRUE(e->isShownGroup(TT_EntLogk, duties));
  EXPECT_EQ(e->shownGroup(ALL), duties);
  EXPECT_EQ(e->shownGroup(TT_EntKnow), nullptr);
  Info* inside = e->newNote(70, 70, TT_EntLogk);
  EXPECT_EQ(inside->owner, duties);
  BaseBhv* c = attachTo(e, databaseLogicMgr()->create("Watch"), 0, 0, 0);
  EXPECT_EQ(c->group, duties);
  // Back to the top level: every page deselected, the group left selected.
  b->select(1);
  e->showParentGroup(TT_EntLogk);
  EXPECT_EQ(e->shownGroup(TT_EntLogk), nullptr);
  EXPECT_EQ(b->selCount, 0);
  EXPECT_GT(duties->selCount, 0);
  EXPECT_EQ(e->countSelected(ALL), 1);
  e->deselectPages();
  EXPECT_EQ(e->countSelected(ALL), 0);
  // A nested group removed while shown: the page shows its parent; its notes pass up.
  BaseBhv* inner = named(e, TT_EntLogk, "Inner");
  c->select(1);
  e->showGroup(duties);
  ASSERT_EQ(e->makeGroupOf(inner), inner);
  EXPECT_EQ(inner->group, duties) << "made while the parent was shown";
  EXPECT_EQ(c->group, inner);
  e->showGroup(inner);
  Info* innerNote = e->newNote(90, 90, TT_EntLogk);
  EXPECT_EQ(innerNote->owner, inner);
  e->removeAttachment(inner, 1);
  EXPECT_EQ(e->shownGroup(TT_EntLogk), duties);
  EXPECT_EQ(innerNote->owner, duties);
  EXPECT_EQ(e->logics.findByName("Inner"), nullptr);
  EXPECT_EQ(c->group, nullptr) << "a deleted group lets its members go";
  // The top group dissolved: its notes pass to the entity.
  e->setShownGroup(TT_EntLogk, nullptr);
  duties->ungroup();
  EXPECT_EQ(picked->owner, e);
  EXPECT_EQ(inside->owner, e);
  // Notes leave the page they are on; a note held nowhere is refused.
  EXPECT_EQ(e->removeNote(inside), 1);
  EXPECT_EQ(e->logicNotes.count(), 3);
  Info stray(0, 0);
  EXPECT_EQ(e->removeNote(&stray), 0);
}

TEST(EntityPages, InsertedAttachmentsTakeFreeNamesAndBringTheirMembers) {
  ScratchInstall install;
  Database db;
  EntRep* e = addScout(db);
  LogkRep* patrol = databaseLogicMgr()->create("Patrol");
  attachTo(e, patrol, 0, 0, 0);
  struct Case {
    const char* name;
    const char* expected;
    bool bound;   // the target found again by the attachment's name
  } cases[] = {
      {"Patrol", "Patrol2", true},
      {"Patrol", "Patrol3", true},
      {"Patrol_7", "Patrol_7", true},
      {"Nobody", "Nobody", false},
  };
  for (const Case& c : cases) {
    BaseBhv* a = makeAttachment(TT_EntLogk, nullptr);
    a->changeName(c.name);
    ASSERT_EQ(e->insertAttachment(a), a) << c.name;
    EXPECT_STREQ(a->name, c.expected);
    EXPECT_EQ(a->entity, e);
    EXPECT_NE(a->id, -1);
    EXPECT_EQ(a->targetObject() == patrol, c.bound) << c.name;
  }
  EXPECT_EQ(e->logics.count(), 5);
  // A group with a member not yet on the page brings it along.
  BaseBhv* group = makeAttachment(TT_EntLogk, nullptr);
  group->changeName("Duties");
  group->makeGroup();
  BaseBhv* member = makeAttachment(TT_EntLogk, nullptr);
  member->changeName("Patrol");
  group->add(member);
  e->insertAttachment(group);
  EXPECT_EQ(e->logics.count(), 7);
  EXPECT_EQ(member->entity, e);
  EXPECT_STREQ(member->name, "Patrol4");
  EXPECT_EQ(member->group, group);
  // Anything that is no attachment of the four kinds is refused.
  Info note(0, 0);
  EXPECT_EQ(e->insertAttachment(&note), nullptr);
  EXPECT_EQ(e->insertAttachment(nullptr), nullptr);
}

TEST(EntityPages, DroppingATargetDeletesOrUnbindsItsAttachments) {
  for (int deleteIt : {1, 0}) {
    ScratchInstall install;
    Database db;
    EntRep* e = addScout(db);
    LogkRep* patrol = databaseLogicMgr()->create("Patrol");
    LogkRep* guard = databaseLogicMgr()->create("Guard");
    BaseBhv* first = attachTo(e, patrol, 0, 0, 0);
    attachTo(e, patrol, 0, 0, 0);
    BaseBhv* other = attachTo(e, guard, 0, 0, 0);
    e->showGroup(first);
    EXPECT_TRUE(EntRep::listHasTarget(&e->logics, patrol));
    EXPECT_TRUE(e->hasLogicNamed("Patrol2"));
    EXPECT_FALSE(e->hasKnowledgeNamed("Patrol2"));
    e->dropLogicTarget(patrol, deleteIt);
    EXPECT_FALSE(EntRep::listHasTarget(&e->logics, patrol)) << deleteIt;
    EXPECT_EQ(e->logics.count(), deleteIt ? 1 : 3) << deleteIt;
    EXPECT_EQ(other->targetObject(), guard);
    EXPECT_EQ(e->shownGroup(TT_EntLogk), deleteIt ? nullptr : first) << deleteIt;
    // Removal of an attachment that is not on the page changes nothing.
    BaseBhv* elsewhere = makeAttachment(TT_EntLogk, nullptr);
    e->removeAttachment(elsewhere, 1);
    EXPECT_EQ(e->logics.count(), deleteIt ? 1 : 3);
    delete elsewhere;
  }
}

TEST(EntityPages, PickingAndSelectionGoOverAttachmentsThenNotes) {
  ScratchInstall install;
  Database db;
  EntRep* e = addScout(db);
  BaseBhv* a = attachTo(e, databaseLogicMgr()->create("Patrol"), 0, 0, 0);
  Info* note = e->newNote(400, 400, TT_EntKnow);
  note->setText("remember");
  int at[2];
  note->getPos(0, at);
  EXPECT_EQ(e->pickOnPages(at[0], at[1], TT_Text, 0), note);
  EXPECT_EQ(e->pickOnPages(at[0], at[1], TT_EntLogk, 0), nullptr);
  int centre[2];
  a->getPos(0, centre);
  EXPECT_EQ(e->pickOnPages(centre[0], centre[1], TT_EntLogk, 0), a);
  EXPECT_EQ(e->pickExcept(at[0], at[1], 0, note), nullptr);
  note->select(1);
  EXPECT_EQ(e->getSelected2(ALL), note);
  a->select(1);
  EXPECT_EQ(e->getSelected2(ALL), a);
  EXPECT_EQ(e->countSelected(TT_Text), 1);
  EXPECT_EQ(e->countSelected(ALL), 2);
  e->deselectPages();
  EXPECT_EQ(e->getSelected2(ALL), nullptr);
}
