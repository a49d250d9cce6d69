// The entity's behaviour pages with real attachments: groups made from a selection with their
// notes, the shown group and its parent, removal of a shown group and the notes it leaves,
// inserting attachments (names made unique, groups with their members), dropping the
// attachments of a target, look-ups, and selection and picking over the pages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "behaviour/attachment.h"
#include "behaviour/logic_manager.h"
#include "behaviour/tests/support/behaviour_env.h"
#include "behaviour/tests/support/store_env.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/object_seams.h"
#include "dbobj/arrow.h"
#include "dbobj/event_lists.h"
#include "dbobj/interface_class.h"
#include "dbobj/interface_set.h"
#include "dbobj/point_rep.h"
#include "dbobj/text_note.h"
#include "dbobj/trigger.h"
#include "platform/fs.h"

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
  EXPECT_EQ(e->logics.findByName("Watch"), nullptr) << "a deleted group takes its members";
  EXPECT_EQ(e->logics.count(), 3);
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

namespace {

// The models' answer for a component's parent chain: "Vehicle" is the parent of "Engine".
class ParentChain : public AttachmentHooks {
 public:
  ParentChain() : next(attachmentHooks()) { setAttachmentHooks(this); }
  ~ParentChain() override { setAttachmentHooks(next); }
  int hasParentNamed(Base* t, const char* n) override {
    return strcmp(t->name, "Engine") == 0 && strcmp(n, "Vehicle") == 0;
  }
  AttachmentHooks* next;
};

}  // namespace

TEST(EntityPages, TypeNameGroupAndParameterTests) {
  ScratchInstall install;
  Database db;
  EntRep* e = addScout(db);
  LogkRep* patrol = databaseLogicMgr()->create("Patrol");
  BaseBhv* a = attachTo(e, patrol, 0, 0, 0);
  BaseBhv* loose = makeAttachment(TT_EntLogk, e);
  BaseBhv* duties = named(e, TT_EntLogk, "Duties");
  e->insertAttachment(loose);
  e->makeGroupOf(duties);
  duties->add(a);
  struct TypeCase {
    BaseBhv* who;
    int type;
    bool of;
    bool notOf;
  } types[] = {
      {a, TT_EntLogk, true, false},  {a, TT_Logic, true, false},
      {a, TT_EntKnow, false, true},  {loose, TT_EntLogk, true, false},
      {loose, TT_Logic, false, true},
  };
  for (const TypeCase& c : types) {
    EXPECT_EQ(c.who->isOfType(c.type) != 0, c.of) << c.type;
    EXPECT_EQ(c.who->isNotOfType(c.type) != 0, c.notOf) << c.type;
  }
  struct MatchCase {
    int type;
    const char* name;
    const char* group;
    bool expected;
  } matchCases[] = {
      {TT_Logic, "Patrol", nullptr, true},    {TT_EntLogk, "Patrol", "DUTIES", true},
      {TT_EntLogk, "Patrol", "", false},      {TT_EntLogk, "patrol", nullptr, false},
      {TT_EntKnow, "Patrol", nullptr, false}, {TT_EntLogk, nullptr, nullptr, false},
      {TT_EntLogk, "Duties", "", false},     {TT_EntLogk, "Duties", "duties", true},
  };
  for (const MatchCase& c : matchCases) {
    BaseBhv* who = c.name != nullptr && strcmp(c.name, "Duties") == 0 ? duties : a;
    EXPECT_EQ(who->matches(c.type, c.name, c.group) != 0, c.expected)
        << c.type << " " << (c.name ? c.name : "null") << " " << (c.group ? c.group : "null");
  }
  // A group's base-class name is its own path, so it matches its own name as group name.
  // Shown: the top level first, then the group's members only.
  EXPECT_FALSE(a->isShownInEntity());
  EXPECT_TRUE(duties->isShownInEntity());
  e->showGroup(duties);
  EXPECT_TRUE(a->isShownInEntity());
  EXPECT_FALSE(duties->isShownInEntity());
  // Parameters by interface and index or name.
  CInterface* set = new CInterface("Patrol");
  set->addVariable("speed", "3");
  set->addVariable("range", "10");
  a->params->add(set);
  EXPECT_TRUE(a->hasParamIndex("Patrol", 1));
  EXPECT_FALSE(a->hasParamIndex("Patrol", 2));
  EXPECT_FALSE(a->hasParamIndex("Patrol", -1));
  EXPECT_FALSE(a->hasParamIndex("Other", 0));
  EXPECT_TRUE(a->hasParamVariable("Patrol", "range"));
  EXPECT_FALSE(a->hasParamVariable("Patrol", "heading"));
  EXPECT_FALSE(a->hasParamVariable(nullptr, "range"));
  // Inheritance only for model attachments with a target.
  ParentChain chain;
  LogkRep* vehicleLogic = databaseLogicMgr()->create("Vehicle");
  BaseBhv* logicOfVehicle = attachTo(e, vehicleLogic, 0, 0, 0);
  EXPECT_FALSE(logicOfVehicle->targetInheritsFrom("Vehicle"));
  BaseBhv* model = makeAttachment(TT_EntModl, e);
  EXPECT_FALSE(model->targetInheritsFrom("Engine"));
  Info engine(0, 0);
  engine.changeName("Engine");
  model->target = &engine;
  EXPECT_TRUE(model->targetInheritsFrom("Engine"));
  EXPECT_TRUE(model->targetInheritsFrom("Vehicle"));
  EXPECT_FALSE(model->targetInheritsFrom("vehicle"));
  model->target = nullptr;
  delete model;
}

// The page look-ups, lists and removes on an entity read back from its database folder.
TEST(EntityPages, LookupsListsAndRemovesWorkOnALoadedEntity) {
  ScratchInstall install;
  const std::string parent = install.file("dbs");
  fsMakeDirs(parent.c_str());
  {
    SaveMode mode(0);
    Database db;
    EntRep* e = addScout(db);
    BaseBhv* a = attachTo(e, databaseLogicMgr()->create("Patrol"), 0, 0, 0);
    BaseBhv* b = attachTo(e, databaseLogicMgr()->create("Guard"), 1, 200, 0);
    ASSERT_TRUE(a && b && a->arrow && a->entryPoint && b->entryPoint);
    a->arrow->setTo(b, 1);
    a->entryPoint->trigger.eventMode = TRG_ON_EVENTS;
    a->entryPoint->trigger.setKeywords("Alarm,Contact");
    b->entryPoint->trigger.eventMode = TRG_ON_EVENTS;
    b->entryPoint->trigger.setKeywords("Contact,Reset");
    BaseBhv* c = attachTo(e, databaseLogicMgr()->create("Watch"), 0, 400, 0);
    c->select(1);
    ASSERT_NE(e->makeGroupOf(named(e, TT_EntLogk, "Duties")), nullptr);
    e->deselectPages();
    e->events.addEvent("Contact_Lost", "");
    e->facts.setFact("Spotted", 0, 0, 0);
    e->orders.add(new Order("Hold_Fire"));
    ASSERT_EQ(db.save(parent.c_str(), "D"), 1) << (db.messages ? db.messages : "");
  }
  Database db;
  ASSERT_EQ(db.load(parent.c_str(), "D"), 1);
  EntRep* e = db.findScenario("S")->entity(0);
  BaseBhv* a = dynamic_cast<BaseBhv*>(e->logics.findByName("Patrol"));
  BaseBhv* b = dynamic_cast<BaseBhv*>(e->logics.findByName("Guard"));
  BaseBhv* duties = dynamic_cast<BaseBhv*>(e->logics.findByName("Duties"));
  BaseBhv* c = dynamic_cast<BaseBhv*>(e->logics.findByName("Watch"));
  ASSERT_TRUE(a && b && c && duties);
  ASSERT_EQ(c->group, duties);
  LogkRep* patrol = databaseLogicMgr()->find("Patrol");

  EXPECT_TRUE(e->isArrowTarget(b));
  EXPECT_FALSE(e->isArrowTarget(a));
  EXPECT_TRUE(e->usesLogic(patrol));
  EXPECT_FALSE(e->usesKnowledge(patrol));
  GfxObjList users("users");
  e->collectUsers(TT_Logic, patrol, &users);
  e->collectUsers(TT_Logic, patrol, &users);   // once
  ASSERT_EQ(users.nbElem(), 1);
  EXPECT_EQ(users.get(0), a);
  e->collectUsers(TT_Component, patrol, &users);
  EXPECT_EQ(users.nbElem(), 1);
  GfxObjList* behaviours = db.getBehaviorsUsing(TT_Logic, patrol);
  EXPECT_EQ(behaviours->nbElem(), 1);
  delete behaviours;

  // Watched names, each once.
  Array<char>* watched = e->collectWatchLists(0);
  std::vector<std::string> names;
  for (int i = 0; i < watched->nbElem(); i++) names.push_back(watched->get(i));
  delete watched;
  EXPECT_EQ(names, (std::vector<std::string>{"Alarm", "Contact", "Reset"}));
  watched = e->collectWatchLists(TT_EntKnow);
  EXPECT_EQ(watched->nbElem(), 0);
  delete watched;

  // Highlight lists.
  a->highlight = 3;
  GfxObjList* lit = e->listHighlighted(0);
  GfxObjList* dark = e->listNotHighlighted(TT_EntLogk);
  EXPECT_EQ(lit->nbElem(), 1);
  EXPECT_TRUE(lit->hasElem(a));
  EXPECT_EQ(dark->nbElem(), 3);
  EXPECT_FALSE(dark->hasElem(a));
  delete lit;
  delete dark;

  // Positions: all, then the selected ones (none: outputs unchanged).
  int x = -1, y = -1;
  EXPECT_EQ(e->averagePosition(ALL, &x, &y), 4);
  EXPECT_EQ(x, (a->x + b->x + c->x + duties->x) / 4);
  x = y = -7;
  EXPECT_EQ(e->averagePosition(1111, &x, &y), 0);
  EXPECT_EQ(x, -7);
  b->select(1);
  EXPECT_EQ(e->averagePosition(1111, &x, &y), 1);
  EXPECT_EQ(x, b->x);
  e->deselectPages();

  // The top level shows the group.
  GfxObjList* shown = e->shownGroups(TT_EntLogk);
  ASSERT_EQ(shown->nbElem(), 1);
  EXPECT_EQ(shown->get(0), duties);
  e->showGroup(duties);
  EXPECT_EQ(e->shownGroups(TT_EntLogk)->nbElem(), 0);
  e->setShownGroup(TT_EntLogk, nullptr);

  // The fact, event and order lists are searched with the pages.
  for (const char* name : {"Contact_Lost", "Spotted", "Hold_Fire"}) {
    GfxObjList hits("hits");
    EXPECT_GT(e->searchReplace(name, nullptr, 0, 1, &hits), 0) << name;
    EXPECT_TRUE(hits.hasElem(e)) << name;
  }

  // Removes of another page's kind leave the attachment alone.
  e->removeKnowledge(a, 1);
  EXPECT_TRUE(e->logics.hasElem(a));
  e->removeLogic(a, 1);
  EXPECT_EQ(e->logics.findByName("Patrol"), nullptr);
  EXPECT_FALSE(e->usesLogic(patrol));
}
