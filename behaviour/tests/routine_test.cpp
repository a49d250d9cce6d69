// Routines and routine lists: adding and naming, texts and rates, the interface flag of the
// record, old records, ".rtn" files, and removal dropping the plan points that run a routine.
#include "behaviour/routine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "behaviour/tests/support/behaviour_env.h"
#include "behaviour/tests/support/store_env.h"
#include "behaviour/user_class.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/scenario.h"
#include "dbobj/interface_services.h"
#include "dbobj/interface_set.h"
#include "dbobj/plan_point.h"
#include "core/text_io.h"

TEST(Routines, AddingNamingTextsAndRates) {
  ScratchInstall install;
  UserClass owner(TT_EntCode, "Tank");
  RoutineList list(&owner, "Tank");
  EXPECT_EQ(list.x, 260);
  EXPECT_EQ(list.y, 110);
  RoutineRep* walk = list.addRoutine("Walk");
  ASSERT_NE(walk, nullptr);
  EXPECT_EQ(list.current, walk);
  EXPECT_EQ(list.addRoutine("Walk"), nullptr) << "a taken name changes nothing";
  EXPECT_EQ(list.current, walk);
  EXPECT_EQ(list.count(), 1);
  EXPECT_FLOAT_EQ(walk->rate.period, 30.0f);
  EXPECT_EQ(walk->rate.cyclic, 1);
  EXPECT_EQ(walk->checkRate(), nullptr);
  list.setRate("Walk", 1, -1.0f);
  EXPECT_STREQ(walk->checkRate(), "Proc::Walk\nChoose a Frequency!");
  // The default text leaves the block empty; another text is kept.
  list.setTexts("Walk", walk->defaultCode(), "   int steps;\n", "Walks");
  EXPECT_EQ(walk->code.text, nullptr);
  EXPECT_NE(walk->variables.text, nullptr);
  EXPECT_STREQ(walk->description.text, "Walks");
  // Renaming without an interface changes only the name; moving and sorting.
  list.addRoutine("Aim");
  EXPECT_EQ(list.renameRoutine("Walk", "Stroll"), 1);
  EXPECT_STREQ(walk->name, "Stroll");
  list.sortRoutines();
  EXPECT_STREQ(list.routine(0)->name, "Aim");
  list.moveRoutineUp(walk);
  EXPECT_EQ(list.routine(0), walk);
  EXPECT_EQ(list.removeRoutine("Nope"), 0);
  EXPECT_EQ(list.removeRoutine("Aim"), 1);
  EXPECT_EQ(list.count(), 1);
}

TEST(Routines, TheRecordWritesTheInterfaceOnlyWhenDeclared) {
  ScratchInstall install;
  UserClass owner(TT_EntCode, "Tank");
  RoutineList list(&owner, "Tank");
  RoutineRep* plain = list.addRoutine("Plain");
  list.setTexts("Plain", "return DONE;\n", "   int count;\n", nullptr);
  RoutineRep* fast = list.addRoutine("Fast");   // the default section declares speed
  struct Case {
    RoutineRep* routine;
    int flag;
  } cases[] = {{plain, 0}, {fast, 1}};
  for (const Case& c : cases) {
    FILE* f = tmpfile();
    ASSERT_EQ(c.routine->write(f), 1);
    std::string text = fileText(f);
    // Item record, rate, three blocks, then the flag line.
    rewind(f);
    RoutineRep back(nullptr, &list);
    ASSERT_EQ(back.read(f, 610), 1) << c.routine->name;
    EXPECT_TRUE(dbAtEnd(f));
    fclose(f);
    EXPECT_EQ(back.interface != nullptr ? 1 : 0, c.flag) << c.routine->name;
    EXPECT_EQ(c.routine->interface != nullptr ? 1 : 0, c.flag);
    EXPECT_STREQ(back.name, c.routine->name);
    EXPECT_EQ(back.id, c.routine->id);
    if (c.flag) {
      EXPECT_NE(back.interface->get("Fast"), nullptr);
      EXPECT_NE(back.interface->get("Fast")->findVariable("speed"), nullptr);
    } else {
      EXPECT_NE(text.find("\n0\n", text.size() - 3), std::string::npos) << text;
    }
  }
  // The routines' data sections reach the interface sets through the installed services.
  EXPECT_STREQ(interfaceServices()->routineDataText(plain), "   int count;\n");
  EXPECT_EQ(interfaceServices()->routineDataText(fast), nullptr);
  EXPECT_NE(std::string(interfaceServices()->routineDefaultDataText()).find("float speed;"),
            std::string::npos);
}

TEST(Routines, OldRecordsAndCutShortOnes) {
  ScratchInstall install;
  UserClass owner(TT_EntCode, "Tank");
  RoutineList list(&owner, "Tank");
  RoutineRep* r = list.addRoutine("Walk");
  list.setTexts("Walk", "return DONE;\n", "   int n;\n", "About");
  FILE* f = tmpfile();
  ASSERT_EQ(r->write(f), 1);
  std::string text = fileText(f);
  fclose(f);
  // Version 304: the item line without stamp, the old rate line, the code and variables as
  // bare blocks (no name or owner lines yet), no description block, the flag.
  auto bare = [](const char* t) {
    FILE* b = tmpfile();
    std::string copy = t;
    fileWriteText(b, &copy[0]);
    std::string out = fileText(b);
    fclose(b);
    return out;
  };
  std::string v304 = "Walk\n" + std::to_string(r->id) + "\t92\n" + "1\t30.000000\n" +
                     bare("return DONE;\n") + bare("   int n;\n") + "0\n7\n";
  {
    FILE* h = tmpfile();
    fputs(v304.c_str(), h);
    rewind(h);
    RoutineRep back(nullptr, &list);
    ASSERT_EQ(back.read(h, 304), 1);
    int next = 0;
    EXPECT_EQ(fscanf(h, "%d", &next), 1);
    EXPECT_EQ(next, 7) << "the record read too much or too little";
    fclose(h);
    EXPECT_STREQ(back.name, "Walk");
    EXPECT_STREQ(back.code.text, "return DONE;\n");
    EXPECT_STREQ(back.variables.text, "   int n;\n");
    EXPECT_EQ(back.description.text, nullptr);
  }
  // A cut-short record is refused and leaves the routine as it was.
  for (size_t cut : {(size_t)3, text.size() / 2, text.size() - 3}) {
    FILE* h = tmpfile();
    fwrite(text.data(), 1, cut, h);
    rewind(h);
    RoutineRep back("Untouched", &list);
    Diagnostics quiet;
    EXPECT_EQ(back.read(h, 610), 0) << cut;
    EXPECT_STREQ(back.name, "Untouched");
    fclose(h);
  }
}

TEST(Routines, FilesRoundTripAndImportsTakeFreeNames) {
  ScratchInstall install;
  UserClass owner(TT_EntCode, "Tank");
  RoutineList list(&owner, "Tank");
  RoutineRep* walk = list.addRoutine("Walk");
  list.setTexts("Walk", "return DONE;\n", "   int n;  //&& DEF[3]\n", "Walks");
  ASSERT_EQ(list.exportFile(walk, "Walk"), 1);
  std::string file = readWholeFile(install.data("shared/Walk.rtn"));
  EXPECT_EQ(file.rfind("92\t610\n", 0), 0u);
  list.addRoutine("Walk_1");
  int oldId = walk->id;
  ASSERT_EQ(list.importFile("Walk"), 1);
  ASSERT_EQ(list.count(), 3);
  RoutineRep* imported = list.routine(2);
  EXPECT_STREQ(imported->name, "Walk_2");
  EXPECT_NE(walk->id, oldId) << "the list and its routines take new ids";
  EXPECT_STREQ(imported->code.text, "return DONE;\n");
  EXPECT_STREQ(imported->description.text, "Walks");
  ASSERT_NE(imported->interface, nullptr);
  // Exported again under its first name: the same file but for ids.
  imported->rename("Walk", 0);
  ASSERT_EQ(list.exportFile(imported, install.file("again.rtn").c_str()), 1);
  EXPECT_EQ(withoutIds(readWholeFile(install.file("again.rtn"))), withoutIds(file));
  // Another type is refused.
  writeWholeFile(install.data("shared/Other.rtn"), "28\t610\n");
  Diagnostics quiet;
  EXPECT_EQ(list.importFile("Other"), 0);
  EXPECT_EQ(list.count(), 3);
  EXPECT_EQ(list.exportFile(nullptr, "x"), 0);
}

TEST(Routines, RemovingARoutineDropsThePlanPointsThatRunIt) {
  ScratchInstall install;
  Database db;
  EntRep* e = addScout(db);
  UserClassSet* classes = databaseUserClasses();
  ASSERT_NE(classes, nullptr);
  UserClass* tank = classes->addEntityClass(new UserClass(TT_EntCode, "Tank"));
  RoutineRep* walk = tank->ensureRoutines()->addRoutine("Walk");
  RoutineRep* aim = tank->routines->addRoutine("Aim");
  e->plans = new PlanList(e);
  const char* names[] = {"P1", "P2", "P3"};
  RoutineRep* runs[] = {walk, aim, walk};
  for (int i = 0; i < 3; i++) {
    PlanPoint* p = new PlanPoint(names[i]);
    p->routine = runs[i];
    p->routineId = runs[i]->id;
    e->plans->add(p);
  }
  // Plan points find their routine by id through the installed plan services.
  EXPECT_EQ(planServices()->findUserClass(walk->id), walk);
  EXPECT_EQ(planServices()->findUserClass(tank->id), nullptr) << "a class runs no plan";
  EXPECT_EQ(tank->routines->removeRoutine("Walk"), 1);
  ASSERT_EQ(e->plans->points.count(), 1);
  EXPECT_EQ(e->plans->points.get(0)->routine, aim);
  delete e->plans;
  e->plans = nullptr;
}
