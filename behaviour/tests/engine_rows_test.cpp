// What the engine flavour does differently with knowledge, routines, user classes and the
// managers' folder saves; each case beside the design side's answer.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "behaviour/attachment.h"
#include "behaviour/behaviour_tree.h"
#include "behaviour/btree_manager.h"
#include "behaviour/choice.h"
#include "behaviour/context.h"
#include "behaviour/knowledge.h"
#include "behaviour/knowledge_manager.h"
#include "behaviour/logic.h"
#include "behaviour/logic_manager.h"
#include "behaviour/routine.h"
#include "behaviour/rule.h"
#include "behaviour/synchro.h"
#include "behaviour/user_class.h"
#include "core/kernel_flavour.h"
#include "core/paths.h"
#include "core/type_codes.h"
#include "database/entity.h"
#include "dbobj/plan_point.h"
#include "dbobj/text_note.h"
#include "platform/fs.h"
#include "behaviour/tests/support/behaviour_env.h"
#include "behaviour/tests/support/store_env.h"

namespace {

// The process flavour for a scope; the design side again when it ends.
struct Flavour {
  explicit Flavour(int engine) { kernelSetEngine(engine); }
  ~Flavour() { kernelSetEngine(0); }
};

}  // namespace

// A manager's file that cannot be written is skipped without a message in an engine.
TEST(EngineRows, FolderSavesSkipUnwritableFilesSilently) {
  ScratchInstall install;
  const std::string folder = install.file("db");
  for (int engine : {1, 0}) {
    SCOPED_TRACE(engine);
    fsRemoveTree(folder.c_str());
    fsMakeDirs(folder.c_str());
    for (const char* blocked : {"/Locked.lgk", "/Locked.knw", "/Locked.bvt"})
      fsMakeDirs((folder + blocked).c_str());
    LogicMgr logics;
    logics.create("Good");
    logics.create("Locked");
    KnowledgeMgr knowledge;
    knowledge.create("Good");
    knowledge.create("Locked");
    BTreeMgr trees;
    trees.newTree("Good");
    trees.newTree("Locked");
    Flavour flavour(engine);
    Diagnostics quiet;
    std::string messages;
    FILE* f = tmpfile();
    EXPECT_EQ(logics.save(f, folder.c_str(), &messages), 0);
    EXPECT_EQ(knowledge.save(f, folder.c_str(), &messages), 0);
    EXPECT_EQ(trees.save(f, folder.c_str(), &messages), 0);
    fclose(f);
    for (const char* written : {"/Good.lgk", "/Good.knw", "/Good.bvt"})
      EXPECT_TRUE(fileExists((folder + written).c_str())) << written;
    EXPECT_EQ(messages, engine ? ""
                               : "Logic <Locked> is read-only!\nKnowledge <Locked> is read-only!"
                                 "\nBhvTreeRep <Locked> is read-only!");
  }
}

// An unwritable "classes.db": the design side reports it, an engine does not; the rest of the
// database is saved either way.
TEST(EngineRows, UnwritableClassFileIsSkippedSilently) {
  ScratchInstall install;
  const std::string parent = install.file("dbs");
  fsMakeDirs((parent + "/D/classes.db").c_str());
  for (int engine : {1, 0}) {
    SCOPED_TRACE(engine);
    Database db;
    databaseUserClasses()->addEntityClass(new UserClass(TT_EntCode, "Tank"));
    SaveMode mode(0);
    Diagnostics quiet;
    Flavour flavour(engine);
    db.save(parent.c_str(), "D");
    const std::string messages = db.messages != nullptr ? db.messages : "";
    EXPECT_EQ(messages.find("Classes (sources) are read-only!") != std::string::npos, engine == 0);
    EXPECT_TRUE(fileExists((parent + "/D/D.opt").c_str()));
  }
}

// An engine reads a knowledge's notes and keeps none, and checks its exit definition only.
TEST(EngineRows, KnowledgeDropsItsNotesAndChecksItsDefinitionOnly) {
  KnowRep source("Rules");
  CntxtRep* context = static_cast<CntxtRep*>(source.createElement(TT_Context, 10, 10, "Ctx"));
  ASSERT_NE(context, nullptr);
  for (int i = 0; i < 3; i++) source.addText(new Info(5 * i, 5));
  ASSERT_EQ(source.texts.count(), 3);
  FILE* f = tmpfile();
  ASSERT_EQ(source.write(f), 1);
  for (int engine : {1, 0}) {
    SCOPED_TRACE(engine);
    Flavour flavour(engine);
    rewind(f);
    KnowRep back("X");
    ASSERT_EQ(back.read(f, 610), 1);
    EXPECT_EQ(back.texts.count(), engine ? 0 : 3);
    EXPECT_EQ(back.contexts.count(), 1);
    // A context whose scope label is invalid: only the design side looks at it.
    CntxtRep* c = back.contexts.at(0);
    std::snprintf(c->scope.label.text, sizeof c->scope.label.text, "%s", "when");
    c->scope.label.scope = 0;
    const char* message = back.check();
    if (engine)
      EXPECT_EQ(message, nullptr);
    else
      EXPECT_STREQ(message, "Invalid Scope!");
    // The knowledge's own definition is checked by both.
    std::snprintf(back.scope.label.text, sizeof back.scope.label.text, "%s", "exit");
    back.scope.label.scope = 0;
    c->scope.label.scope = 6;
    EXPECT_STREQ(back.check(), "Invalid Scope!");
  }
  fclose(f);
}

// Routine code parts set by name: an engine gives the description no default text.
TEST(EngineRows, RoutineDescriptionsHaveNoDefaultInAnEngine) {
  for (int engine : {1, 0}) {
    SCOPED_TRACE(engine);
    Flavour flavour(engine);
    RoutineList list(nullptr, "Routines");
    ASSERT_NE(list.addRoutine("Patrol"), nullptr);
    list.setTexts("Patrol", nullptr, nullptr, "No Description");
    RoutineRep* r = list.findRoutine("Patrol");
    if (engine) {
      ASSERT_NE(r->description.text, nullptr);
      EXPECT_STREQ(r->description.text, "No Description");
      EXPECT_EQ(r->defaultDescription(), nullptr);
    } else {
      EXPECT_EQ(r->description.text, nullptr);   // the default text is not stored
      EXPECT_STREQ(r->defaultDescription(), "No Description");
    }
  }
}

// Deleting a routine list in an engine still drops the plan points that run its routines, so
// that none keeps a deleted routine.
TEST(EngineRows, DeletedRoutinesLeaveNoPlanPointBehind) {
  ScratchInstall install;
  Database db;
  EntRep* e = addScout(db);
  Flavour flavour(1);
  RoutineList* list = new RoutineList(nullptr, "Routines");
  RoutineRep* walk = list->addRoutine("Walk");
  e->plans = new PlanList(e);
  PlanPoint* p = new PlanPoint("P1");
  p->routine = walk;
  p->routineId = walk->id;
  e->plans->add(p);
  delete list;
  EXPECT_EQ(e->plans->points.count(), 0);
  delete e->plans;
  e->plans = nullptr;
}

// An engine renames a user class without testing the name and without touching its code.
TEST(EngineRows, UserClassRenamesTouchNothingElse) {
  char source[] = "void Tank::fire() {}\n";
  for (int engine : {1, 0}) {
    SCOPED_TRACE(engine);
    UserClassSet set;
    UserClass* tank = set.addEntityClass(new UserClass(TT_EntCode, "Tank"));
    set.addEntityClass(new UserClass(TT_EntCode, "Heavy"));
    tank->code.source.setText(source, nullptr);
    Flavour flavour(engine);
    EXPECT_EQ(tank->rename("Heavy", 1), engine ? 1 : 0);   // taken: only the design refuses
    ASSERT_EQ(tank->rename("Battle", 1), 1);
    EXPECT_STREQ(tank->name, "Battle");
    EXPECT_EQ(tank->textWidth, 24);
    EXPECT_STREQ(tank->code.source.text,
                 engine ? "void Tank::fire() {}\n" : "void Battle::fire() {}\n");
  }
}

// After a load an engine resolves no base name, gives no new id and leaves the routine list
// as read; the base names are written back as they were read, and the class chain is still
// followed (by name) for depths and the entities' base-class questions.
TEST(EngineRows, UserClassesKeepTheirBaseNamesAfterAnEngineLoad) {
  ScratchInstall install;
  std::string source;
  {
    UserClassSet s;
    UserClass* vehicle = s.addEntityClass(new UserClass(TT_EntCode, "Vehicle"));
    UserClass* tank = s.addEntityClass(new UserClass(TT_EntCode, "Tank"));
    UserClass* heavy = s.addEntityClass(new UserClass(TT_EntCode, "Heavy"));
    tank->setBase(vehicle);
    heavy->setBase(tank);
    heavy->id = -1;
    FILE* f = tmpfile();
    ASSERT_EQ(s.writeSet(f), 1);
    source = fileText(f);
    fclose(f);
  }
  for (int engine : {1, 0}) {
    SCOPED_TRACE(engine);
    Database db;
    UserClassSet* set = databaseUserClasses();
    ASSERT_NE(set, nullptr);
    Flavour flavour(engine);
    FILE* f = tmpfile();
    fputs(source.c_str(), f);
    rewind(f);
    ASSERT_EQ(set->readSet(f, 610), 1);
    fclose(f);
    auto named = [&](const char* n) {
      return dynamic_cast<UserClass*>(set->findByName(TT_EntCode, n));
    };
    UserClass* vehicle = named("Vehicle");
    UserClass* tank = named("Tank");
    UserClass* heavy = named("Heavy");
    ASSERT_TRUE(vehicle && tank && heavy);
    tank->select(1);
    tank->textWidth = 0;
    heavy->ensureRoutines();   // an empty routine list: the design relink drops it
    set->relinkAll();
    EXPECT_EQ(tank->selCount, engine ? 0 : 1);   // only an engine clears it here
    EXPECT_EQ(tank->textWidth, 16);
    EXPECT_EQ(heavy->id < 0, engine == 1);
    EXPECT_EQ(heavy->routines != nullptr, engine == 1);
    EXPECT_EQ(tank->base, engine ? nullptr : vehicle);
    EXPECT_EQ(tank->parentClass(), vehicle);
    EXPECT_EQ(heavy->isDerivedFrom("Vehicle"), 1);
    EXPECT_EQ(heavy->isDerivedFrom("Entity"), 1);
    EXPECT_EQ(vehicle->isDerivedFrom("Tank"), 0);
    EXPECT_EQ(heavy->depth(0), 3);
    EntRep e;
    e.setBaseClass("Tank");
    EXPECT_EQ(e.isBaseClass("Heavy"), 1);
    EXPECT_EQ(e.isBaseClass("Vehicle"), 0);
    if (engine) {
      // Nothing lost: the engine writes the set as it read it.
      FILE* out = tmpfile();
      ASSERT_EQ(set->writeSet(out), 1);
      EXPECT_EQ(fileText(out), source);
      fclose(out);
      UserClass copy(heavy);
      EXPECT_STREQ(copy.pendingBase, "Tank");
    }
  }
}

// A behaviour tree in an engine: new nodes are unsized, and a tree read keeps every node's
// position and box from its file.
TEST(EngineRows, TreeNodesKeepTheirFileGeometry) {
  BhvTreeRep source("T");
  ASSERT_EQ(source.root->addSequence(300, 260, "Seq"), 1);
  BhvTreeNodeRep* seq = source.root->child(0);
  seq->width = 37;
  seq->height = 21;
  FILE* f = tmpfile();
  ASSERT_EQ(source.write(f), 1);
  for (int engine : {1, 0}) {
    SCOPED_TRACE(engine);
    Flavour flavour(engine);
    BhvTreeNodeRep fresh(TT_BtLeaf, 10, 20, nullptr);
    EXPECT_EQ(fresh.x, 10);
    EXPECT_EQ(fresh.width, engine ? 0 : 100);
    EXPECT_EQ(fresh.height, engine ? 0 : 50);
    rewind(f);
    BhvTreeRep back("X");
    ASSERT_EQ(back.read(f, 610), 1);
    ASSERT_EQ(back.root->childCount(), 1);
    BhvTreeNodeRep* read = back.root->child(0);
    EXPECT_EQ(read->x, 300);
    EXPECT_EQ(read->y, 260);
    EXPECT_EQ(read->width, 37);
    read->fitSize();
    EXPECT_EQ(read->width, engine ? 37 : 100);
    EXPECT_EQ(read->height, engine ? 21 : 50);
  }
  fclose(f);
}

// Logic and knowledge elements made in an engine get no editor box, no label place and no
// choice corners; read from a file they keep its geometry through the relink (the design side
// sizes a synchro by its inputs again).
TEST(EngineRows, DiagramElementsAreUnsizedAndKeepTheirFileGeometry) {
  ScratchInstall install;
  const struct {
    int kind, width, height;
  } cases[] = {{TT_Synchro, 20, 10}, {TT_Splitter, 5, 10}, {TT_Action, 80, 40},
               {TT_State, 80, 40},   {TT_Task, 80, 40},    {TT_Delay, 0, 0},
               {TT_Choice, 0, 0}};
  for (const auto& c : cases)
    for (int engine : {1, 0}) {
      SCOPED_TRACE(std::to_string(c.kind) + (engine ? " engine" : " design"));
      Flavour flavour(engine);
      LogkRep logic(nullptr, "L");
      NodeObj* e = dynamic_cast<NodeObj*>(logic.createElement(c.kind, 300, 200, "E"));
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->width, engine ? 0 : c.width);
      EXPECT_EQ(e->height, engine ? 0 : c.height);
      if (engine) {
        e->fitSize();   // nor fitted later
        EXPECT_EQ(e->width + e->height, 0);
      }
      if (c.kind == TT_Synchro) {
        EXPECT_EQ(static_cast<SyncRep*>(e)->anchorX, engine ? 305 : 312);
      } else if (c.kind == TT_Choice) {
        EXPECT_EQ(static_cast<ChoiceRep*>(e)->apexY, engine ? 0 : 191);
      }
    }
  for (int engine : {1, 0}) {
    Flavour flavour(engine);
    KnowRep knowledge("K");
    CntxtRep* context =
        static_cast<CntxtRep*>(knowledge.createElement(TT_Context, 300, 200, "C"));
    ASSERT_NE(context, nullptr);
    if (engine) context->fitSize();
    EXPECT_EQ(context->width, engine ? 0 : 60);
    EXPECT_EQ(context->height, engine ? 0 : 80);
  }

  LogkRep source(nullptr, "L");
  SyncRep* sync = static_cast<SyncRep*>(source.createElement(TT_Synchro, 300, 200, "S"));
  ASSERT_NE(sync, nullptr);
  sync->width = 55;
  sync->anchorX = 999;
  FILE* f = tmpfile();
  ASSERT_EQ(source.write(f), 1);
  for (int engine : {1, 0}) {
    SCOPED_TRACE(engine);
    Flavour flavour(engine);
    rewind(f);
    LogkRep back(nullptr, "X");
    ASSERT_EQ(back.read(f, 610), 1);
    back.relink();
    SyncRep* read = dynamic_cast<SyncRep*>(back.findElement(TT_Synchro, "S", nullptr));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->width, engine ? 55 : 20);
    EXPECT_EQ(read->anchorX, engine ? 999 : read->x + 12);
  }
  fclose(f);
}

// A rule's blocks go out as they stand in an engine; the design side tags them first.
TEST(EngineRows, RulesWriteTheirBlocksAsStored) {
  for (int engine : {1, 0}) {
    SCOPED_TRACE(engine);
    Flavour flavour(engine);
    Rule rule(static_cast<CntxtRep*>(nullptr));
    rule.id = 5;
    char condition[] = "speed > 10\n";
    rule.condition.setText(condition, nullptr);
    FILE* f = tmpfile();
    ASSERT_EQ(rule.write(f), 1);
    const std::string text = fileText(f);
    fclose(f);
    EXPECT_EQ(text.find("5\t30\t10\ncondition\n") != std::string::npos, engine == 0) << text;
    EXPECT_NE(text.find("speed > 10"), std::string::npos);
  }
}

// An attachment whose entity has no scenario binds, in an engine, against the first scenario
// of the loaded database; the design side leaves it unbound.
TEST(EngineRows, AttachmentsWithoutScenarioBindInTheLoadedDatabase) {
  ScratchInstall install;
  Database db;
  addScout(db);
  LogkRep* guard = databaseLogicMgr()->create("Guard");
  ASSERT_NE(guard, nullptr);
  EntRep loose;
  for (int engine : {1, 0}) {
    SCOPED_TRACE(engine);
    Flavour flavour(engine);
    std::unique_ptr<BaseBhv> a(makeAttachment(TT_EntLogk, &loose));
    ASSERT_NE(a, nullptr);
    a->pendingTarget = "Guard";
    a->targetPending = true;
    a->link(&loose);
    EXPECT_EQ(a->targetObject(), engine ? guard : nullptr);
  }
}

// New attachments are unsized in an engine; the design side gives each kind its box.
TEST(EngineRows, NewAttachmentsAreUnsized) {
  const struct {
    int kind, width, height;
  } cases[] = {{TT_EntLogk, 50, 20}, {TT_EntKnow, 80, 36}, {TT_EntBhvT, 80, 36},
               {TT_EntModl, 100, 60}};
  for (const auto& c : cases)
    for (int engine : {1, 0}) {
      SCOPED_TRACE(engine);
      Flavour flavour(engine);
      std::unique_ptr<BaseBhv> a(makeAttachment(c.kind, nullptr));
      ASSERT_NE(a, nullptr);
      EXPECT_EQ(a->width, engine ? 0 : c.width) << c.kind;
      EXPECT_EQ(a->height, engine ? 0 : c.height) << c.kind;
    }
}
