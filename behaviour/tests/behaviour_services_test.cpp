// What the behaviour subsystem answers the layers below it: the framework's questions about
// logics, the logic manager's folders, the repository's logic kinds (the group store above
// all), and the drawing of a diagram.
#include "behaviour/behaviour_services.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>

#include "behaviour/knowledge.h"
#include "behaviour/logic_draw.h"
#include "behaviour/tests/support/behaviour_env.h"
#include "database/database.h"
#include "dbobj/arrow.h"
#include "dbobj/repository.h"
#include "dbobj/service_link.h"
#include "draw/opengl_lib.h"
#include "link/ring_records.h"
#include "platform/fs.h"

TEST(BehaviourServices, FrameworkQuestionsAboutALogic) {
  ScratchInstall install;
  BehaviourServices* s = behaviourServices();
  ASSERT_NE(logicBehaviourServices(), nullptr);   // reached through the chain of installs
  LogkRep logic(nullptr, "L");
  TaskRep* a = static_cast<TaskRep*>(logic.createElement(TT_Task, 100, 100, "A"));
  GroupRep* g = logic.groups.create(&logic, 300, 100, "G");
  logic.openGroup(g);
  Base* inner = logic.createElement(TT_Task, 50, 50, "B");
  EXPECT_STREQ(s->openGroup(&logic), "G");
  EXPECT_EQ(s->openGroupMembers(&logic, TT_Task)->count(), 1);
  EXPECT_EQ(s->groupContent(&logic, 0)->count(), 1) << "the open group's view";
  EXPECT_EQ(a->isDetached(), 1) << "a top-level task is outside the open group's view";
  EXPECT_EQ(static_cast<BaseObj*>(inner)->isDetached(), 0);
  // A rename inside the group is checked against the group's members only.
  EXPECT_EQ(static_cast<BaseObj*>(inner)->checkRename("A"), 1);
  logic.closeGroups(1);
  EXPECT_EQ(s->openGroup(&logic), nullptr);
  EXPECT_EQ(a->checkRename("G"), 1);
  EXPECT_EQ(s->findElement(&logic, TT_Task, "B", "G"), inner);
  EXPECT_EQ(s->findElement(&logic, TT_Task, "B", nullptr), nullptr);
  EXPECT_EQ(s->logicListOf(&logic, TT_Group, 0)->count(), 1);
  a->setArrowTarget(g);
  EXPECT_EQ(s->arrowTarget(a), g);
  LinkRep* t = logic.addTransition(TT_Link, a, 4, g, 8, "T");
  EXPECT_EQ(s->transitionSource(t), a);
  EXPECT_EQ(s->transitionTarget(t), g);
  // The framework's input list of an element sees the transition and the arrow.
  EXPECT_TRUE(g->inputList()->hasElem(t));
  EXPECT_TRUE(g->inputList()->hasElem(a));
}

TEST(BehaviourServices, LogicFoldersAreFoundThroughTheDatabaseManager) {
  ScratchInstall install;
  Database db;
  LogicMgr* m = databaseLogicMgr();
  LogkRep* l = m->create("Guard");
  Folder* folder = m->folders.newFolder(nullptr);
  folder->rename("Mine", 0);
  folder->add(l);
  EXPECT_EQ(folderOwners()->find(TT_LogicMgr, TT_Logic, "Guard"), l);
  EXPECT_EQ(folderOwners()->find(TT_LogicMgr, 61, "Mine"), folder);
  EXPECT_EQ(folderOwners()->find(85, TT_Logic, "Guard"), nullptr) << "another manager's tree";
  // A folder tree written and read back finds its logic again by name.
  FILE* f = tmpfile();
  ASSERT_EQ(m->save(f, nullptr), 1);
  rewind(f);
  LogicsPart& part = *dynamic_cast<LogicsPart*>(db.logics);
  ASSERT_EQ(part.read(f, DB_FILE_VERSION, nullptr), 1);
  fclose(f);
  part.relink();
  Folder* back = m->folders.findFolder("Mine");
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->members.hasElem(m->find("Guard")));
}

TEST(BehaviourRepository, GroupsAreStoredFoundAndLoadedIntoAnotherLogic) {
  ScratchInstall install;
  std::string folder = install.file("repo");
  LogkRep source(nullptr, "Src");
  GroupRep* g = source.groups.create(&source, 100, 100, "Patrol");
  source.openGroup(g);
  Base* walk = source.createElement(TT_Task, 50, 50, "Walk");
  GroupRep* h = static_cast<GroupRep*>(source.createElement(TT_Group, 50, 150, "Look"));
  source.openGroup(h);
  source.createElement(TT_Task, 50, 50, "Scan");
  source.closeGroups(1);
  source.addTransition(TT_Link, walk, 6, h, 2, "WL");
  source.closeGroups(1);
  fsMakeDirs(folder.c_str());
  {
    Repository repo;
    ASSERT_EQ(repo.save(folder.c_str(), "lib"), 1);
    EXPECT_EQ(repo.add(g), g);
    EXPECT_NE(repo.find(TT_Group, "Patrol"), nullptr);
    EXPECT_NE(repo.find(TT_Group, "Patrol"), g) << "the store keeps a copy";
    ASSERT_EQ(repo.save(folder.c_str(), "lib"), 1);
  }
  // The stored group is one logic record named "_tmp".
  std::string kind = readWholeFile(folder + "/lib/Group.db");
  EXPECT_NE(kind.find("\n_tmp\n"), std::string::npos);
  logicRepository()->clearHolders();
  Repository repo;
  ASSERT_EQ(repo.load(folder.c_str(), "lib"), 1);
  ASSERT_EQ(repo.loadKind(TT_Group), 1);
  GroupRep* stored = static_cast<GroupRep*>(repo.find(TT_Group, "Patrol"));
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->members.count(), 3);
  // Loaded back into another logic: the group, its nested group and their members.
  LogkRep target(nullptr, "Dst");
  GroupRep* copy = new GroupRep(stored);
  copy->setLogicDeep(&target, ALL);
  target.addElement(copy);
  copy->adoptMembers();
  EXPECT_EQ(target.groups.count(), 2);
  EXPECT_EQ(target.tasks.count(), 2);
  EXPECT_EQ(target.transitions.count(), 1);
  EXPECT_NE(target.findElement(TT_Task, "Scan", "Patrol::Look"), nullptr);
  target.transitions.elements.relinkAll();
  LinkRep* wl = static_cast<LinkRep*>(target.transitions.at(0));
  EXPECT_EQ(wl->geom.from, target.findElement(TT_Task, "Walk", "Patrol"));
  EXPECT_EQ(wl->geom.to, target.groups.findByPath("Patrol::Look"));
  repo.remove(TT_Group, "Patrol");
  EXPECT_EQ(logicRepository()->groups.count(), 0);
}

TEST(BehaviourRepository, OtherKindsGoToTheServicesInstalledBefore) {
  ScratchInstall install;
  LogicRepository* mine = logicRepository();
  ASSERT_NE(mine, nullptr);
  // The holders installed after the logic holders (the knowledge's, the models') sit above
  // them in the chain.
  auto* link = dynamic_cast<ServiceLink<RepositoryServices>*>(repositoryServices());
  ASSERT_NE(link, nullptr);
  while (link && link->next != mine)
    link = dynamic_cast<ServiceLink<RepositoryServices>*>(link->next);
  EXPECT_NE(link, nullptr) << "the logic holders are below the first link";
  EXPECT_TRUE(LogicRepository::isLogicKind(TT_Task));
  EXPECT_FALSE(LogicRepository::isLogicKind(38)) << "models are not the logic holders'";
  EXPECT_EQ(mine->store(38, nullptr), 0);
  EXPECT_EQ(mine->find(38, "Engine"), nullptr);
}

TEST(LogicDraw, TaskTransitionAndGroupAreDrawn) {
  ScratchInstall install;
  REQUIRE_OFFSCREEN_GL();
  OpenGlLib gl("logic draw test");
  beginSurfaceDrawing(gl);
  LogkRep logic(nullptr, "L");
  TaskRep* a = static_cast<TaskRep*>(logic.createElement(TT_Task, 50, 40, "A"));
  GroupRep* g = logic.groups.create(&logic, 150, 150, "G");
  g->colour = 0x00C000;
  LinkRep* t = logic.addTransition(TT_Link, a, 4, g, 2, "T");
  t->geom.setStraight();
  logic.openGroup(g);
  logic.createElement(TT_Task, 20, 100, "Hidden");   // inside G: not in the top-level view
  logic.closeGroups(1);
  drawLogic(&gl, &logic);
  // The task's fill (13882218 = 0xD3D46A) at its centre.
  Pixel task = surfacePixel(50, 40);
  EXPECT_NEAR(task.r, 0xD3, 8);
  EXPECT_NEAR(task.g, 0xD4, 8);
  EXPECT_NEAR(task.b, 0x6A, 8);
  Pixel group = surfacePixel(150, 150);
  EXPECT_LT(group.r, 40);
  EXPECT_GT(group.g, 150);
  // The transition runs from the task's right middle to the group's top middle: a dark pixel
  // near the middle of that line.
  int fx = a->x + a->width, fy = a->y + a->height / 2;
  int tx = g->x + g->width / 2, ty = g->y;
  int mx = (fx + tx) / 2, my = (fy + ty) / 2;
  int dark = 0;
  for (int dx = -2; dx <= 2; dx++)
    for (int dy = -2; dy <= 2; dy++) {
      Pixel p = surfacePixel(mx + dx, my + dy);
      if (p.r < 90 && p.g < 90 && p.b < 90) dark++;
    }
  EXPECT_GT(dark, 0) << "no line at (" << mx << ", " << my << ")";
  // Nothing of the hidden member at (20, 100): white there.
  Pixel hidden = surfacePixel(20, 100);
  EXPECT_GT(hidden.r, 230);
  EXPECT_GT(hidden.b, 230);
}

TEST(LogicRuntime, MessagesHighlightTheNamedElementAndItsGroups) {
  ScratchInstall install;
  // The settings' highlight length (6 by default), as the current database answers it.
  Database db;
  const int length = 6;
  ASSERT_EQ(databaseServices()->highlightLength(), length);
  LogkRep logic(nullptr, "L");
  GroupRep* g = logic.groups.create(&logic, 100, 100, "G");
  logic.openGroup(g);
  TaskRep* t = static_cast<TaskRep*>(logic.createElement(TT_Task, 50, 50, "T"));
  logic.closeGroups(1);
  MonRecord msg{};
  msg.domain = 3;
  msg.type = TT_Task;
  msg.value = 2;
  snprintf(msg.text, sizeof msg.text, "G");
  snprintf(msg.object, sizeof msg.object, "T");
  EXPECT_EQ(logic.onRuntimeMsgTyped(&msg), 2);
  EXPECT_EQ(logic.highlight, length);
  EXPECT_EQ(g->highlight, length);
  EXPECT_EQ(t->highlight, length);
  EXPECT_EQ(logic.onRuntimeMsg(&msg), 2);
  EXPECT_EQ(t->highlight, length - 1);
  msg.domain = 2;
  EXPECT_EQ(logic.onRuntimeMsgTyped(&msg), 0) << "only messages of kind 3 reach a logic";
  msg.domain = 3;
  snprintf(msg.text, sizeof msg.text, "H");
  t->highlight = 0;
  EXPECT_EQ(logic.onRuntimeMsgTyped(&msg), 0) << "another group path";
  EXPECT_EQ(t->highlight, 0);
  logic.decHighlight();
  EXPECT_EQ(logic.highlight, length - 1);
}

// The repository keeps knowledge objects in its own knowledge manager and contexts in its
// knowledge template: stored, written to their kind files, read back by another repository,
// found and removed; the index names them with their ids.
TEST(BehaviourRepository, KnowledgeAndContextsAreStoredAndLoadedAgain) {
  ScratchInstall install;
  std::string folder = install.file("repo");
  fsMakeDirs(folder.c_str());
  KnowRep source("Tactics");
  CntxtRep* ctx = source.contexts.create(&source, 100, 100, "Alert");
  ASSERT_NE(ctx, nullptr);
  {
    Repository repo;
    ASSERT_EQ(repo.save(folder.c_str(), "lib"), 1);
    EXPECT_EQ(repo.add(&source), &source);
    EXPECT_EQ(repo.add(ctx), ctx);
    Base* stored = repo.find(TT_Knowledge, "Tactics");
    ASSERT_NE(stored, nullptr);
    EXPECT_NE(stored, &source) << "the store keeps a copy";
    EXPECT_NE(repo.find(TT_Context, "Alert"), nullptr);
    EXPECT_EQ(repo.add(&source), &source);   // a second copy of the name is refused
    EXPECT_EQ(repo.findKind(TT_Knowledge)->items.count(), 1);
    ASSERT_EQ(repo.save(folder.c_str(), "lib"), 1);
  }
  EXPECT_NE(readWholeFile(folder + "/lib/Knowledge.db").find("\nTactics\n"), std::string::npos);
  EXPECT_NE(readWholeFile(folder + "/lib.rep").find("\n28\t1\nTactics\t"), std::string::npos);
  repositoryServices()->clearHolders();
  Repository repo;
  ASSERT_EQ(repo.load(folder.c_str(), "lib"), 1);
  EXPECT_EQ(repo.find(TT_Knowledge, "Tactics"), nullptr) << "kind files are read when needed";
  ASSERT_EQ(repo.loadKind(TT_Knowledge), 1);
  ASSERT_EQ(repo.loadKind(TT_Context), 1);
  KnowRep* back = dynamic_cast<KnowRep*>(repo.find(TT_Knowledge, "Tactics"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->contexts.count(), 1);
  EXPECT_EQ(repo.findKind(TT_Knowledge)->items.get(0)->object, back);
  Base* alert = repo.find(TT_Context, "Alert");
  ASSERT_NE(alert, nullptr);
  repo.setCurrent(alert);
  EXPECT_NE(static_cast<BaseObj*>(alert)->knowledge, nullptr);
  repo.remove(TT_Knowledge, "Tactics");
  repo.remove(TT_Context, "Alert");
  EXPECT_EQ(repo.find(TT_Knowledge, "Tactics"), nullptr);
  EXPECT_EQ(repo.find(TT_Context, "Alert"), nullptr);
  EXPECT_EQ(repo.findKind(TT_Knowledge)->items.count(), 0);
}
