// Logic diagrams in memory: element naming within kinds and groups, group views, groups that
// take and give back their members, renames that carry the members' paths, copies, checks.
#include "behaviour/logic.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "behaviour/tests/support/behaviour_env.h"
#include "dbobj/arrow.h"
#include "dbobj/interface_set.h"
#include "dbobj/text_note.h"

namespace {

// The path of the groups around an element. At the top level baseClass may be null, which must not
// be passed to std::string, so both null and empty give "".
std::string baseOf(Base* e) {
  const char* b = static_cast<BaseObj*>(e)->baseClass;
  return b ? b : "";
}

// Group G at (x, y) holding task "In" and group H, which holds task "Deep".
GroupRep* nestedGroups(LogkRep& logic, int x, int y) {
  GroupRep* g = logic.groups.create(&logic, x, y, "G");
  logic.openGroup(g);
  logic.createElement(TT_Task, 50, 50, "In");
  logic.createElement(TT_Group, 50, 150, "H");
  // The name is looked up relative to the open group, so this opens G::H and Deep gets that path.
  logic.openGroup("H");
  logic.createElement(TT_Task, 50, 50, "Deep");
  // Undoes both openings, so elements the caller creates afterwards do not land inside H.
  logic.closeGroups(2);
  return g;
}

}  // namespace

// Names need to be unique only among elements of a kind within the same group. The first unnamed
// task is plain Tsk, the next ones Tsk2 and Tsk3, and inside G the count starts afresh at Tsk.
TEST(LogicNaming, UnnamedTasksCountUpAndAGroupIsANameSpaceOfItsOwn) {
  ScratchInstall install;
  LogkRep logic(nullptr, "L");
  Base* t1 = logic.createElement(TT_Task, 100, 100, nullptr);
  Base* t2 = logic.createElement(TT_Task, 200, 100, "");
  Base* t3 = logic.createElement(TT_Task, 300, 100, nullptr);
  EXPECT_STREQ(t1->name, "Tsk");
  EXPECT_STREQ(t2->name, "Tsk2");
  EXPECT_STREQ(t3->name, "Tsk3");
  GroupRep* g = static_cast<GroupRep*>(logic.createElement(TT_Group, 100, 300, "G"));
  logic.openGroup(g);
  Base* t4 = logic.createElement(TT_Task, 100, 100, nullptr);
  EXPECT_STREQ(t4->name, "Tsk");
  EXPECT_EQ(baseOf(t4), "G");
  EXPECT_TRUE(g->members.hasElem(t4));
  // A name taken only in another group stays as it is.
  TaskRep* t5 = new TaskRep(0, 0, "Tsk2");
  t5->setLogic(&logic);
  // G is still open, so the task joins G. There only Tsk is taken; the Tsk2 at the top level does
  // not count, and the name stays.
  logic.addElement(t5);
  EXPECT_STREQ(t5->name, "Tsk2");
  EXPECT_EQ(logic.tasks.renameElement("Tsk", "G", "Tsk2"), 0) << "taken in the same group";
  EXPECT_STREQ(t4->name, "Tsk");
  EXPECT_EQ(logic.tasks.renameElement("Tsk", "G", "Run"), 1);
  EXPECT_STREQ(t4->name, "Run");
  logic.closeGroups(1);
  // With no group open the path is null, not an empty string.
  EXPECT_EQ(logic.openPath(), nullptr);
  EXPECT_EQ(logic.getListOf(TT_Task, 0)->count(), 3) << "the top-level view lists three tasks";
  // ALL ignores the levels: three tasks at the top and two in G make five.
  EXPECT_EQ(logic.getListOf(TT_Task, ALL)->count(), 5);
}

TEST(LogicNaming, SecondGroupOfANameTakesTheNextNumber) {
  ScratchInstall install;
  LogkRep logic(nullptr, "L");
  logic.createElement(TT_Group, 0, 0, "G");
  EXPECT_STREQ(logic.createElement(TT_Group, 0, 0, "G")->name, "G2");
  logic.openGroup("G");
  // With G open, the new group's path is G::G, which does not clash with the outer G, so no number
  // is added.
  GroupRep* inner = static_cast<GroupRep*>(logic.createElement(TT_Group, 0, 0, "G"));
  EXPECT_STREQ(inner->name, "G") << "free inside G";
  EXPECT_EQ(baseOf(inner), "G");
  EXPECT_TRUE(static_cast<GroupRep*>(logic.groups.findByPath("G"))->members.hasElem(inner));
}

// Elements store the full path of their group, so a rename has to rewrite it at every depth: B,
// two levels down, goes from G::H to K::H, while its own name and that of H stay.
TEST(LogicGroups, RenamingAGroupMovesItsMembersAndTheMembersOfItsGroups) {
  ScratchInstall install;
  LogkRep logic(nullptr, "L");
  GroupRep* g = logic.groups.create(&logic, 100, 100, "G");
  logic.openGroup(g);
  Base* a = logic.createElement(TT_Task, 50, 50, "A");
  GroupRep* h = static_cast<GroupRep*>(logic.createElement(TT_Group, 50, 150, "H"));
  logic.openGroup(h);
  Base* b = logic.createElement(TT_Task, 50, 50, "B");
  logic.closeGroups(2);
  EXPECT_EQ(baseOf(b), "G::H");
  g->rename("K", 0);
  EXPECT_EQ(baseOf(a), "K");
  EXPECT_EQ(baseOf(h), "K");
  EXPECT_EQ(baseOf(b), "K::H");
  // The lookup by the new path must return the same object: the rename changes the group in place.
  EXPECT_EQ(logic.groups.findByPath("K::H"), h);
  EXPECT_EQ(logic.findElement(TT_Task, "B", "K::H"), b);
  // closeGroups with more levels than are open closes them all.
  logic.openGroup("K");
  logic.openGroup("H");
  EXPECT_STREQ(logic.openPath(), "K::H");
  EXPECT_EQ(logic.getOpenGroup(), h);
  logic.closeGroups(5);
  EXPECT_EQ(logic.openPath(), nullptr);
}

// Grouping and ungrouping change only the stored path and the membership; the task objects stay
// the same, so the pointers a and b remain usable throughout.
TEST(LogicGroups, TakeSelectionAndUngroupMoveMembersBetweenLevels) {
  ScratchInstall install;
  LogkRep logic(nullptr, "L");
  Base* a = logic.createElement(TT_Task, 50, 50, "A");
  Base* b = logic.createElement(TT_Task, 150, 50, "B");
  logic.createElement(TT_Task, 250, 50, "C");
  a->select(1);
  b->select(1);
  GroupRep* g = logic.groups.create(&logic, 100, 200, "G");
  // Takes the selected A and B but not C. The selection passes from the members to the group
  // itself.
  g->takeSelection();
  EXPECT_EQ(g->members.count(), 2);
  EXPECT_EQ(baseOf(a), "G");
  EXPECT_EQ(baseOf(b), "G");
  EXPECT_EQ(a->selCount, 0);
  EXPECT_GT(g->selCount, 0);
  // A top-level element named like a member: the member that comes up takes a new name.
  logic.createElement(TT_Task, 350, 50, "A");
  g->ungroup();
  // Ungrouping removes the group but none of its tasks: A, B, C and the later A make the four
  // counted below.
  EXPECT_EQ(logic.groups.count(), 0);
  EXPECT_EQ(baseOf(a), "");
  // "<name>-<next id>" made an identifier, as every element name is.
  EXPECT_EQ(std::string(a->name).rfind("A_", 0), 0u) << a->name;
  // B meets no other B at the top level, so it keeps its name; only a clash causes a rename.
  EXPECT_STREQ(b->name, "B");
  EXPECT_EQ(logic.tasks.count(), 4);
}

TEST(LogicGroups, RemovingAGroupRemovesItsSubDiagram) {
  ScratchInstall install;
  LogkRep logic(nullptr, "L");
  Base* top = logic.createElement(TT_Task, 50, 50, "Top");
  GroupRep* g = nestedGroups(logic, 100, 100);
  Base* inner = logic.findElement(TT_Task, "In", "G");
  LinkRep* link = logic.addTransition(TT_Link, top, 6, g, 2, nullptr);
  // Removal goes down through all levels: In, H and Deep go with G, leaving Top as the only task.
  logic.removeElement(g);
  EXPECT_EQ(logic.groups.count(), 0);
  EXPECT_EQ(logic.tasks.count(), 1);
  // Compares the address only. The task has been removed, so inner must not be dereferenced from
  // here on.
  EXPECT_FALSE(logic.tasks.elements.hasElem(inner));
  // The transition itself survives with a loose end; a pointer kept to the removed group would
  // lead nowhere.
  EXPECT_EQ(link->geom.to, nullptr) << "the transition forgets the removed group";
}

TEST(LogicCopy, CopyKeepsGroupsMembersAndLinks) {
  ScratchInstall install;
  LogkRep logic(nullptr, "L");
  Base* a = logic.createElement(TT_Task, 50, 50, "A");
  GroupRep* g = nestedGroups(logic, 200, 200);
  // One link leaves the group and one enters it, so the copy has to find a new element for a group
  // at either end.
  logic.addTransition(TT_Link, a, 6, g, 2, "AG");
  logic.addTransition(TT_Link, g, 6, a, 2, "GA");
  LogkRep copy(&logic);
  EXPECT_EQ(copy.tasks.count(), 3);
  EXPECT_EQ(copy.groups.count(), 2);
  EXPECT_EQ(copy.transitions.count(), 2);
  // The copy is placed 10 to the right of the original.
  EXPECT_EQ(copy.x, logic.x + 10);
  GroupRep* cg = copy.groups.findByPath("G");
  ASSERT_NE(cg, nullptr);
  EXPECT_NE(cg, g);
  EXPECT_EQ(cg->members.count(), 2);
  GroupRep* ch = copy.groups.findByPath("G::H");
  ASSERT_NE(ch, nullptr);
  // Members are held per level: G has two, the task In and the group H, and Deep is counted only
  // in H.
  EXPECT_EQ(ch->members.count(), 1);
  EXPECT_TRUE(ch->members.hasElem(copy.findElement(TT_Task, "Deep", "G::H")));
  LinkRep* ag = static_cast<LinkRep*>(copy.transitions.find("AG", nullptr));
  ASSERT_NE(ag, nullptr);
  // Both ends must be the copy's own elements. Ends still pointing into the original would tie the
  // copy to another diagram and its lifetime.
  EXPECT_EQ(ag->geom.from, copy.findElement(TT_Task, "A", nullptr));
  EXPECT_EQ(ag->geom.to, cg);
  // Each copied task must name the copy as its logic, not the one it was copied from.
  for (int i = 0; i < copy.tasks.count(); i++) EXPECT_EQ(copy.tasks.at(i)->logic, &copy);
}

TEST(LogicChecks, BrokenDiagramsGiveTheirTexts) {
  ScratchInstall install;
  // One diagram and the text check() gives for it. The lambdas capture nothing, which lets them
  // convert to the plain function pointer in build.
  struct Case {
    const char* what;
    void (*build)(LogkRep&);
    const char* expected;   // null: sound
  };
  const Case cases[] = {
      {"sound", [](LogkRep& l) {
         Base* a = l.createElement(TT_Task, 0, 0, "A");
         Base* b = l.createElement(TT_Task, 200, 0, "B");
         l.addTransition(TT_Link, a, 6, b, 2, "T");
       }, nullptr},
      {"open transition", [](LogkRep& l) {
         Base* a = l.createElement(TT_Task, 0, 0, "A");
         // A null element with port -1 makes a loose end, which is what this case is about.
         l.addTransition(TT_Link, a, 6, nullptr, -1, "T");
       }, "T: Close all Transitions!"},
      {"reentrant source", [](LogkRep& l) {
         GroupRep* g = l.groups.create(&l, 0, 0, "G");
         // The link below is otherwise sound, closed at both ends, so the reentrant flag alone
         // brings the message.
         g->setReentrant(1);
         Base* b = l.createElement(TT_Task, 200, 0, "B");
         l.addTransition(TT_Link, g, 6, b, 2, "T");
       }, "G: Reentrant Groups cannot have Links!"},
      {"task without frequency", [](LogkRep& l) {
         TaskRep* t = static_cast<TaskRep*>(l.createElement(TT_Task, 0, 0, "A"));
         // A new task has a valid period of 2 and a cyclic rate, so making the period negative is
         // enough to fail the check.
         t->rate.period = -1;
       }, "L::A\nChoose a Frequency!"},
      {"task rate not cyclic", [](LogkRep& l) {
         TaskRep* t = static_cast<TaskRep*>(l.createElement(TT_Task, 0, 0, "A"));
         t->rate.period = -1;
         // The same negative period is accepted once the rate is not cyclic, since no frequency is
         // needed then.
         t->rate.cyclic = 0;
       }, nullptr},
      {"transition without frequency", [](LogkRep& l) {
         Base* a = l.createElement(TT_Task, 0, 0, "A");
         Base* b = l.createElement(TT_Task, 200, 0, "B");
         LinkRep* t = l.addTransition(TT_Link, a, 6, b, 2, "T");
         // Transitions start with a rate that is not cyclic, so it has to be switched on before
         // the missing period matters.
         t->rate.cyclic = 1;
         t->rate.period = -1;
       }, "L::T\nChoose a Frequency!"},
      {"scope without size", [](LogkRep& l) {
         l.scope.labelChanged("zone");
         l.scope.label.scope = 0;
       }, "Invalid Scope!"},
  };
  for (const Case& c : cases) {
    // Every case gets a logic of its own, so the fault built by one cannot show up in the next.
    LogkRep logic(nullptr, "L");
    c.build(logic);
    // Null means sound. The texts for a rate carry the logic's name in front, as in "L::A".
    const char* got = logic.check();
    if (c.expected == nullptr)
      EXPECT_EQ(got, nullptr) << c.what << ": " << (got ? got : "");
    else
      EXPECT_STREQ(got ? got : "(none)", c.expected) << c.what;
  }
}

// A transition's label follows a task only when no other element holds the other end: Loop has
// both ends on A and Loose has only one end, but Closed also hangs on B and stays.
TEST(LogicEditing, MovingATaskDragsItsLoopAndLooseTransitions) {
  ScratchInstall install;
  LogkRep logic(nullptr, "L");
  TaskRep* t = static_cast<TaskRep*>(logic.createElement(TT_Task, 100, 100, "A"));
  Base* b = logic.createElement(TT_Task, 300, 100, "B");
  LinkRep* loop = logic.addTransition(TT_Link, t, 4, t, 8, "Loop");
  LinkRep* loose = logic.addTransition(TT_Link, t, 6, nullptr, -1, "Loose");
  LinkRep* closed = logic.addTransition(TT_Link, t, 4, b, 8, "Closed");
  // The labels are noted before the move, since the checks compare distances and not fixed
  // positions.
  int loopLabel = loop->labelX, looseLabel = loose->labelX, closedLabel = closed->labelX;
  t->pickPart = 0;
  // With part 0 picked, moveTo takes the new centre of the box: the present centre plus 30 in x
  // shifts the whole task 30 to the right and leaves y alone.
  t->moveTo(t->x + t->width / 2 + 30, t->y + t->height / 2);
  EXPECT_EQ(loop->labelX, loopLabel + 30);
  EXPECT_EQ(loose->labelX, looseLabel + 30);
  EXPECT_EQ(closed->labelX, closedLabel);
  // The bottom-right corner dragged above the top-left one leaves a 5 x 5 box.
  t->pickPart = 5;
  // The corner's target lies 50 left of and above the top-left corner, which would make the size
  // negative; width and height stop at 5 instead.
  t->moveTo(t->x - 50, t->y - 50);
  EXPECT_EQ(t->width, 5);
  EXPECT_EQ(t->height, 5);
}

TEST(LogicEditing, ADroppedEndAttachesToTheElementUnderIt) {
  ScratchInstall install;
  LogkRep logic(nullptr, "L");
  TaskRep* a = static_cast<TaskRep*>(logic.createElement(TT_Task, 100, 100, "A"));
  TaskRep* b = static_cast<TaskRep*>(logic.createElement(TT_Task, 300, 100, "B"));
  LinkRep* t = logic.addTransition(TT_Link, a, 6, nullptr, -1, "T");
  t->geom.toPoint.x = b->x + b->width / 2;
  t->geom.toPoint.y = b->y;   // the top middle spot
  // Setting the point only moves the loose end; it is update() that looks for an element under it
  // and attaches the end.
  t->update();
  EXPECT_EQ(t->geom.to, b);
  // The port is chosen from the drop position: the top middle of B is spot 2.
  EXPECT_EQ(t->geom.toPort, 2);
  EXPECT_TRUE(t->isClosed());
  LinkRep* u = logic.addTransition(TT_Link, a, 6, nullptr, -1, "U");
  // Far away from both tasks, so the search finds nothing and port -1 goes on marking a loose end.
  u->geom.toPoint.x = 700;
  u->geom.toPoint.y = 700;
  u->update();
  EXPECT_EQ(u->geom.to, nullptr) << "a drop on empty space leaves the end loose";
  EXPECT_EQ(u->geom.toPort, -1);
}

TEST(LogicTasks, ANewTaskRunsEveryTwoTicksWithADanglingArrow) {
  ScratchInstall install;
  LogkRep logic(nullptr, "L");
  TaskRep* t = static_cast<TaskRep*>(logic.createElement(TT_Task, 100, 100, nullptr));
  EXPECT_EQ(t->height, 40);
  EXPECT_GE(t->width, 80);
  EXPECT_EQ(t->colour, 13882218);
  EXPECT_FLOAT_EQ(t->rate.period, 2.0f);
  EXPECT_EQ(t->rate.cyclic, 1);
  EXPECT_EQ(t->setting, 1);
  ASSERT_NE(t->arrow, nullptr);
  EXPECT_EQ(t->arrow->dangling, 1);
  EXPECT_EQ(t->arrow->immediate, 0);
  EXPECT_EQ(t->arrow->exitPort, 6);
  EXPECT_EQ(t->hasEnd(), 1);
  // A task that was given no text of its own answers with the default source.
  EXPECT_STREQ(t->getSource(), TASK_DEFAULT_SOURCE);
  // A transition is made with a 6-tick rate that needs no choice.
  LinkRep* link = logic.addTransition(TT_Link, t, 6, nullptr, -1, nullptr);
  EXPECT_STREQ(link->name, "Lnk");
  EXPECT_FLOAT_EQ(link->rate.period, 6.0f);
  EXPECT_EQ(link->rate.cyclic, 0);
  EXPECT_EQ(link->trigger.conditionMode, 15);
  // TT_Task is not a kind of transition, so nothing is made and null comes back.
  EXPECT_EQ(logic.addTransition(TT_Task, t, 6, nullptr, -1, nullptr), nullptr);
}

// Two limits apply: each group name is cut to 79 characters, and the whole path to 255. Neither
// makes opening a group fail.
TEST(LogicGroups, OpenGroupNamesAreCutToTheirField) {
  ScratchInstall install;
  LogkRep logic(nullptr, "L");
  std::string longName(120, 'g');
  logic.openGroup(longName.c_str());
  ASSERT_NE(logic.openPath(), nullptr);
  EXPECT_EQ(std::string(logic.openPath()), std::string(79, 'g'));
  // Six levels are now open. In full the path would take 6 * 79 characters and 5 * 2 for the
  // separators, 484 in all.
  for (int i = 0; i < 5; i++) logic.openGroup(longName.c_str());
  EXPECT_EQ(strlen(logic.openPath()), 255u) << "a deeper path is cut";
  // The cut path spells out only three whole names and 12 characters of a fourth, yet closing five
  // of the six levels must still leave exactly the first, complete name.
  logic.closeGroups(5);   // one level left
  // A blank in a group name becomes an underscore, so the path is made of identifiers.
  logic.openGroup("with blank");
  EXPECT_STREQ(logic.openPath(), std::string(std::string(79, 'g') + "::with_blank").c_str());
}

TEST(LogicEditing, SelectionConnectionFollowsEachKindsRule) {
  ScratchInstall install;
  LogkRep logic(nullptr, "L");
  TaskRep* a = static_cast<TaskRep*>(logic.createElement(TT_Task, 100, 100, "A"));
  TaskRep* b = static_cast<TaskRep*>(logic.createElement(TT_Task, 300, 100, "B"));
  // An empty selection counts as linked, so callers get 1 when there is nothing to object to.
  EXPECT_EQ(logic.selectionIsLinked(), 1) << "nothing selected";
  b->arrow->dangling = 0;   // no entry point, no input, an arrow that ends nowhere
  b->select(1);
  EXPECT_EQ(logic.tasks.isSelectionConnected(), 0);
  // The transition itself is not selected; that it ends at the selected B is enough.
  LinkRep* t = logic.addTransition(TT_Link, a, 4, b, 8, "T");
  EXPECT_EQ(logic.tasks.isSelectionConnected(), 1) << "a transition leads into it";
  t->select(1);
  // Clears the end directly, which leaves T selected but open. For a transition the rule asks
  // about its own ends, not about what leads into it.
  t->geom.to = nullptr;
  EXPECT_EQ(logic.transitions.isSelectionConnected(), 0) << "an open transition";
}

TEST(LogicEditing, RenamingALogicRenamesItsInterface) {
  ScratchInstall install;
  LogkRep logic(nullptr, "Old");
  // The blank is replaced first and the interface takes the resulting name, so both end up as
  // "New_name".
  logic.rename("New name", 0);
  EXPECT_STREQ(logic.name, "New_name");
  EXPECT_STREQ(logic.interface->name, "New_name");
}

TEST(LogicTasks, TaskRecordsHaveASettingLineFromVersion207) {
  ScratchInstall install;
  // Rate, no arrow, box, no points, the coded part (name, id and type, flags, description,
  // callback kind, five code parts), then the setting from 207, then the next record's 7.
  const std::string body = "1\t3.000000\nNULL\n60\t80\t90\t40\nNULL\nNULL\nNULL\nT\n9\t5\n0\t0\n0\n"
                           "0\n0\n0\n0\n0\n0\n";
  for (int version : {206, 207}) {
    FILE* f = tmpfile();
    // At 207 a setting of 4 stands before the 7. At 206 the 7 follows the body at once, and
    // reading a setting there would swallow it.
    fputs((body + (version >= 207 ? "4\n" : "") + "7\n").c_str(), f);
    rewind(f);
    TaskRep t(0, 0, nullptr);
    ASSERT_EQ(t.read(f, version), 1) << version;
    int next = 0;
    EXPECT_EQ(fscanf(f, "%d", &next), 1);
    EXPECT_EQ(next, 7) << version;
    fclose(f);
    EXPECT_STREQ(t.name, "T");
    // The third number of the box line is the width itself, not a right edge: 60, 80, 90, 40 gives
    // 90.
    EXPECT_EQ(t.width, 90);
    EXPECT_FLOAT_EQ(t.rate.period, 3.0f);
    // A record of 206 says nothing about the setting, so the task keeps the 1 it was made with.
    EXPECT_EQ(t.setting, version >= 207 ? 4 : 1) << version;
    EXPECT_EQ(t.arrow, nullptr);
  }
}
