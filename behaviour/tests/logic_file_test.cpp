// Logic records and ".lgk" files: export, import and export again keep the diagram (ids
// renewed), the file name rules, refused and damaged files, and records of older versions.
#include "behaviour/logic.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "behaviour/logic_manager.h"
#include "behaviour/tests/support/behaviour_env.h"
#include "core/folders.h"
#include "database/database.h"
#include "dbobj/arrow.h"
#include "dbobj/interface_set.h"
#include "dbobj/text_note.h"

namespace {

// A logic with tasks, transitions into and out of nested groups, a reentrant group and a note.
void buildSample(LogkRep& logic) {
  TaskRep* a = static_cast<TaskRep*>(logic.createElement(TT_Task, 100, 60, "Start"));
  // The whole rate is assigned here, so cyclic has to be set after this line or the assignment
  // would overwrite it. The period of 10 is compared again after the import.
  a->rate = RateDef(10.0f);
  a->rate.cyclic = 1;
  a->setting = 4;
  GroupRep* g = logic.groups.create(&logic, 100, 200, "Patrol");
  // The open group decides where createElement and addTransition put their results: Walk and
  // Inner, made from here on, are later found under the path "Patrol", while Start, made before,
  // sits at the top level.
  logic.openGroup(g);
  Base* in = logic.createElement(TT_Task, 80, 60, "Walk");
  GroupRep* h = static_cast<GroupRep*>(logic.createElement(TT_Group, 80, 200, "Inner"));
  h->setReentrant(1);
  logic.openGroup(h);
  logic.createElement(TT_Task, 80, 60, "Look");
  // Closes one level, Inner, so that the next transition lands in Patrol beside its two ends.
  // Without this step WalkToInner would belong to Inner and the later lookup under "Patrol" would
  // miss it.
  logic.closeGroups(1);
  logic.addTransition(TT_Link, in, 6, h, 2, "WalkToInner");
  // Back at the top level: Go and Back join Start and Patrol there, and Go is looked up with a
  // null group path.
  logic.closeGroups(1);
  LinkRep* t = logic.addTransition(TT_Link, a, 6, g, 2, "Go");
  t->trigger.setKeywords("alarm");
  t->trigger.eventMode = 14;
  t->labelX = 150;
  t->labelY = 130;
  logic.addTransition(TT_Link, g, 6, a, 8, "Back");
  Info* note = static_cast<Info*>(logic.createElement(TT_Text, 300, 40, nullptr));
  note->setText("watch the gate");
  std::string code = "return 1;";
  // &code[0] gives a writable pointer into a local string that ends with this function. The
  // callers export the logic afterwards, so they depend on source holding a text of its own by
  // then.
  logic.source.setText(&code[0], logic.defaultSource());
}

// Uses EXPECT because a gtest ASSERT needs a function returning void. After a failed export the
// test therefore goes on with whatever the path holds.
std::string exportText(LogkRep& logic, const std::string& path) {
  EXPECT_EQ(logic.exportFile(path.c_str()), 1);
  return readWholeFile(path);
}

}  // namespace

// Round trip: the sample is written, read into a second logic and written again. The checks in
// between follow names, membership and links; the final comparison of the two texts covers the
// fields they leave out.
TEST(LogicFile, ExportImportExportKeepsTheDiagram) {
  ScratchInstall install;
  LogkRep logic(nullptr, "Guard");
  buildSample(logic);
  std::string first = exportText(logic, install.file("guard.lgk"));
  // rfind with position 0 can match at the start alone, so this is a prefix test on the first
  // line, the type code and the record version.
  EXPECT_EQ(first.rfind("1\t610\n", 0), 0u);

  // Starts under a different name, so finding "Guard" afterwards proves that the name came from
  // the file.
  LogkRep back(nullptr, "x");
  ASSERT_EQ(back.importFile(install.file("guard.lgk").c_str()), 1);
  EXPECT_STREQ(back.name, "Guard");
  // The lists of a logic are flat: Start, Walk and Look count together although they sit at three
  // different depths, and so do the transitions WalkToInner, Go and Back.
  EXPECT_EQ(back.tasks.count(), 3);
  EXPECT_EQ(back.groups.count(), 2);
  EXPECT_EQ(back.transitions.count(), 3);
  EXPECT_EQ(back.texts.count(), 1);
  TaskRep* start = static_cast<TaskRep*>(back.findElement(TT_Task, "Start", nullptr));
  ASSERT_NE(start, nullptr);
  TaskRep* original = static_cast<TaskRep*>(logic.findElement(TT_Task, "Start", nullptr));
  EXPECT_EQ(start->x, original->x);
  EXPECT_EQ(start->y, original->y);
  EXPECT_EQ(start->setting, 4);
  EXPECT_FLOAT_EQ(start->rate.period, 10.0f);
  EXPECT_NE(start->id, original->id) << "ids are renewed";
  GroupRep* patrol = back.groups.findByPath("Patrol");
  GroupRep* inner = back.groups.findByPath("Patrol::Inner");
  ASSERT_NE(patrol, nullptr);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(patrol->members.count(), 3);   // Walk, Inner and the transition between them
  EXPECT_EQ(inner->members.count(), 1);
  EXPECT_EQ(inner->reentrant, 1);
  LinkRep* go = static_cast<LinkRep*>(back.transitions.find("Go", nullptr));
  ASSERT_NE(go, nullptr);
  // Pointers are compared, not names: a link must end at the elements of the imported logic. As
  // ids are renewed on import, the ends have to be resolved to the new objects.
  EXPECT_EQ(go->geom.from, start);
  EXPECT_EQ(go->geom.to, patrol);
  EXPECT_STREQ(go->trigger.keywords, "alarm");
  EXPECT_EQ(go->labelX, 150);
  LinkRep* wi = static_cast<LinkRep*>(back.transitions.find("WalkToInner", "Patrol"));
  ASSERT_NE(wi, nullptr);
  EXPECT_EQ(wi->geom.from, back.findElement(TT_Task, "Walk", "Patrol"));
  EXPECT_EQ(wi->geom.to, inner);
  EXPECT_STREQ(back.source.text, "return 1;");

  std::string second = exportText(back, install.file("again.lgk"));
  // The ids differ by design, so they are stripped from both texts before the comparison.
  EXPECT_EQ(withoutIds(second), withoutIds(first));
}

TEST(LogicFile, FileNameRules) {
  ScratchInstall install;
  const std::string shared = install.data("shared/");
  struct Case {
    std::string in, out;
  };
  // A bare name goes to the shared data folder and any extension gives way to ".lgk". A name with
  // a folder keeps that folder, even a relative one, and its backslash becomes a slash.
  const Case cases[] = {
      {"Guard", shared + "Guard.lgk"},
      {"Guard.txt", shared + "Guard.lgk"},
      {install.file("sub/Guard.knw"), install.file("sub/Guard.lgk")},
      {"dir\\Guard", "dir/Guard.lgk"},
  };
  for (const Case& c : cases) EXPECT_EQ(LogkRep::singleFilePath(c.in.c_str()), c.out) << c.in;

  LogkRep logic(nullptr, "Guard");
  buildSample(logic);
  ASSERT_EQ(logic.exportFile("Guard"), 1);
  EXPECT_FALSE(readWholeFile(shared + "Guard.lgk").empty());
  LogkRep back(nullptr, "x");
  // The extension is replaced before the file is opened, so "Guard.other" leads to the Guard.lgk
  // exported above.
  EXPECT_EQ(back.importFile("Guard.other"), 1);
  EXPECT_EQ(back.tasks.count(), 3);
}

TEST(LogicFile, AFileOfAnotherTypeOrADamagedOneChangesNothing) {
  ScratchInstall install;
  LogkRep logic(nullptr, "Guard");
  buildSample(logic);
  std::string good = exportText(logic, install.file("good.lgk"));
  // Swaps the first line alone: the body remains a valid logic record, so the refusal must come
  // from type code 28, the one knowledge files start with.
  writeWholeFile(install.file("knowledge.lgk"), "28\t610\n" + good.substr(good.find('\n') + 1));
  std::string cut = good.substr(0, good.size() / 2);
  writeWholeFile(install.file("cut.lgk"), cut);
  std::string damaged = good;
  // The task count (after the logic's colour line) raised to one no record can satisfy.
  size_t tasks = damaged.find("16777215\n3\n1\t");
  // Stops the test if the layout has changed; with npos the offset below would point at an
  // unrelated place.
  ASSERT_NE(tasks, std::string::npos);
  // "16777215" takes offsets 0 to 7 and its line break offset 8, so offset 9 is the digit 3, the
  // task count. It becomes 99999 while three task records follow.
  damaged.replace(tasks + 9, 1, "99999");
  writeWholeFile(install.file("damaged.lgk"), damaged);

  // The last name is not written by this test, so a file that cannot be opened has to behave like
  // the damaged ones.
  for (const char* name : {"knowledge.lgk", "cut.lgk", "damaged.lgk", "missing.lgk"}) {
    LogkRep target(nullptr, "Keep");
    // The target has content of its own, so an import that cleared or half filled it before
    // failing would show in the name or the task count.
    target.createElement(TT_Task, 0, 0, "Mine");
    Diagnostics diagnostics;
    EXPECT_EQ(target.importFile(install.file(name).c_str()), 0) << name;
    EXPECT_STREQ(target.name, "Keep") << name;
    EXPECT_EQ(target.tasks.count(), 1) << name;
    EXPECT_NE(diagnostics.text().find("cannot import logic file"), std::string::npos) << name;
  }
}

TEST(LogicFile, AnImportedNameTakenInTheDatabaseIsMadeUnique) {
  ScratchInstall install;
  Database db;
  LogicMgr* manager = databaseLogicMgr();
  ASSERT_NE(manager, nullptr);
  // Takes the name in the database's manager. The importing logic is not created through that
  // manager, yet its name is still checked against it and gets the number 2.
  manager->create("Guard");
  LogkRep logic(nullptr, "Guard");
  buildSample(logic);
  ASSERT_EQ(logic.exportFile(install.file("g.lgk").c_str()), 1);
  LogkRep back(nullptr, "x");
  ASSERT_EQ(back.importFile(install.file("g.lgk").c_str()), 1);
  EXPECT_STREQ(back.name, "Guard2");
}

TEST(LogicFileVersions, OlderRecordsReadTheFieldsOfTheirVersion) {
  ScratchInstall install;
  {
    LogkRep l(nullptr, "x");
    ASSERT_EQ(l.importFile(fixture("logic_v14.lgk").c_str()), 1);
    EXPECT_STREQ(l.name, "Old");
    EXPECT_EQ(l.headWord, 3);
    EXPECT_EQ(l.scope.label.scope, 4);
    EXPECT_STREQ(l.scope.label.text, "zone");
    EXPECT_EQ(l.off, 0) << "no off flag before version 26";
    EXPECT_EQ(l.x, 100);
    EXPECT_EQ(l.tasks.count(), 0);
  }
  {
    LogkRep l(nullptr, "x");
    // 40 differs from the default of 100 seen in the version 14 case, so the check below can tell
    // a kept position from a reset one.
    l.x = 40;
    ASSERT_EQ(l.importFile(fixture("logic_v30.lgk").c_str()), 1);
    EXPECT_STREQ(l.name, "Mid");
    EXPECT_EQ(l.off, 1);
    EXPECT_EQ(l.headWord, 2);
    EXPECT_EQ(l.x, 40) << "no icon line before version 38: the icon stays";
  }
  {
    LogkRep l(nullptr, "x");
    ASSERT_EQ(l.importFile(fixture("logic_v60.lgk").c_str()), 1);
    EXPECT_STREQ(l.name, "Guard");
    EXPECT_EQ(l.x, 250);
    EXPECT_EQ(l.y, 300);
    ASSERT_EQ(l.tasks.count(), 1);
    TaskRep* go = static_cast<TaskRep*>(l.findElement(TT_Task, "Go", "G"));
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->setting, 1) << "no setting line before version 207";
    EXPECT_FLOAT_EQ(go->rate.period, 2.0f);
    GroupRep* g = l.groups.findByPath("G");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->reentrant, 1);
    EXPECT_TRUE(g->members.hasElem(go));
    LinkRep* loop = static_cast<LinkRep*>(l.transitions.find("Loop", "G"));
    ASSERT_NE(loop, nullptr);
    // A transition from a task to itself: both ends must resolve to the same object.
    EXPECT_EQ(loop->geom.from, go);
    EXPECT_EQ(loop->geom.to, go);
    EXPECT_EQ(loop->trigger.kind, 0) << "old kind 15 is the event filter";
    EXPECT_EQ(loop->trigger.conditionMode, 15);
    EXPECT_EQ(loop->labelX, 150);
    // Counts are not negative, so a sum of 0 means that the three lists are empty. The lists
    // behind the interface begin with version 64, and a version 60 record ends before them.
    EXPECT_EQ(l.states.count() + l.texts.count() + l.watchers.count(), 0);
    // Written now, the record has the states after the interface and the watchers last.
    ASSERT_EQ(l.exportFile(install.file("now.lgk").c_str()), 1);
    // Reads the upgraded record back, which shows that data taken from an old layout survives
    // being written in the current one.
    LogkRep again(nullptr, "y");
    ASSERT_EQ(again.importFile(install.file("now.lgk").c_str()), 1);
    EXPECT_EQ(again.tasks.count(), 1);
    EXPECT_EQ(again.groups.findByPath("G")->reentrant, 1);
  }
}

TEST(LogicFileVersions, GroupRecordsBeforeVersion42HaveNoReentrantLine) {
  ScratchInstall install;
  std::string text = readWholeFile(fixture("logic_v60.lgk"));
  // The same record as version 41: the group's reentrant line goes.
  text.replace(0, 5, "1\t41\n");
  // The pattern has 9 characters and its last two, "1" and the line break, are the reentrant line.
  // The replacement keeps the first 7, so the group and its member entry stay as they were.
  size_t at = text.find("1\n5\tGo\n1\n");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 9, "1\n5\tGo\n");
  writeWholeFile(install.file("v41.lgk"), text);
  LogkRep l(nullptr, "x");
  ASSERT_EQ(l.importFile(install.file("v41.lgk").c_str()), 1);
  // The same group reads as 1 from the version 60 file, so 0 here shows that the missing line
  // leaves the flag unset instead of taking the next value for it.
  EXPECT_EQ(l.groups.findByPath("G")->reentrant, 0);
}

namespace {

// An empty logic record ("E", icon at 10, 20) in the form of a file of that version, followed
// by the word 7 that the next record of a list would start with.
std::string emptyRecord(int version, const std::string& afterInterface = "") {
  // The scope label: before version 26 its type code alone, then a position and a name.
  std::string placed = std::string(version >= 26 ? "0\t0\n???\n-1\t0\t0\t0\n0\n" : "0\n") +
                       (version >= 68 ? "6\t0\n" : "6\n") + "***\n0\n***\n";
  // Three forms of the head: from version 26 the head word is followed by the off flag, from 15 to
  // 25 it stands alone before the label, and before 15 the scope code shares its line and the text
  // follows.
  std::string first = version >= 26 ? "4\t1\n" + placed : version >= 15 ? "4\n" + placed
                                                                         : "4\t2\nzone\n";
  // Base-class line, old name form, description, callback kind, the code parts (no inline
  // part before version 20).
  std::string obj = "NULL\nE\n5\t1\t0\t0\n0\n0\n";
  for (int i = 0; i < (version >= 20 ? 5 : 4); i++) obj += "0\n";
  std::string text = first + (version >= 38 ? "10\t20\n" : "") + obj + "0\n0\n0\n0\n0\n0\n0\n0\n";
  if (version >= 58) text += "E\n0\n";
  // The default tail is one 0 for each list the version has. A caller's own text replaces the
  // whole tail, so it must hold the counts of the earlier lists too.
  if (afterInterface.empty()) {
    if (version >= 64) text += "0\n";
    if (version >= 66) text += "0\n";
    if (version >= 76) text += "0\n";
  } else {
    text += afterInterface;
  }
  return text + "7\n";
}

}  // namespace

TEST(LogicFileVersions, EachVersionReadsExactlyItsFields) {
  ScratchInstall install;
  // Mostly neighbours on both sides of a layout change, such as 25 and 26 for the off flag or 37
  // and 38 for the icon line. The changes at 20 and 68 fall between listed versions, and 137
  // stands for a later record.
  for (int version : {14, 15, 25, 26, 37, 38, 57, 58, 63, 64, 65, 66, 75, 76, 137}) {
    FILE* f = tmpfile();
    fputs(emptyRecord(version).c_str(), f);
    // A stream opened for update must be repositioned between writing and reading. The text has no
    // type and version line because read takes the version as an argument.
    rewind(f);
    LogkRep l(nullptr, "x");
    ASSERT_EQ(l.read(f, version), 1) << version;
    int next = 0;
    // %d skips white space, so a line break left unread before the 7 does not fail the check, but
    // a leftover 0 does.
    EXPECT_EQ(fscanf(f, "%d", &next), 1) << version;
    EXPECT_EQ(next, 7) << version << ": the record read too much or too little";
    fclose(f);
    EXPECT_STREQ(l.name, "E") << version;
    EXPECT_EQ(l.headWord, 4) << version;
    EXPECT_EQ(l.off, version >= 26 ? 1 : 0) << version;
    EXPECT_EQ(l.x, version >= 38 ? 10 : 100) << version;
    EXPECT_STREQ(l.interface->name, "E") << version;
  }
}

TEST(LogicFileVersions, ADamagedElementRecordLeavesTheLogicEmpty) {
  ScratchInstall install;
  // A watcher in the list of a version-76 record whose record is no watcher record.
  FILE* f = tmpfile();
  // Two empty lists come first, then a watcher count of 1 and a line that is no record, hence
  // "element 1 of 1" in the message.
  fputs(emptyRecord(76, "0\n0\n1\nWatcher record\n").c_str(), f);
  rewind(f);
  LogkRep l(nullptr, "x");
  Diagnostics diagnostics;
  EXPECT_EQ(l.read(f, 76), 0);
  fclose(f);
  EXPECT_NE(diagnostics.text().find("WatchList of a logic: element 1 of 1 cut short"),
            std::string::npos)
      << diagnostics.text();
  EXPECT_EQ(l.tasks.count(), 0);
}

TEST(LogicFile, ANameWithFolderPartsIsMadeAnIdentifier) {
  ScratchInstall install;
  LogkRep logic(nullptr, "Guard");
  buildSample(logic);
  std::string text = exportText(logic, install.file("g.lgk"));
  // The logic's own name line (after the icon line and the "NULL" base-class line).
  size_t at = text.find("100\t100\nNULL\nGuard\n");
  // The icon and "NULL" lines in the pattern tie the match to the logic's own name line. The
  // pattern is 19 characters long, the length replaced below.
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 19, "100\t100\nNULL\n../../Guard\n");
  writeWholeFile(install.file("evil.lgk"), text);
  LogkRep back(nullptr, "x");
  Diagnostics diagnostics;
  // Unlike a damaged record, such a name does not refuse the import: the logic is read, its name
  // is changed and a message reports it.
  ASSERT_EQ(back.importFile(install.file("evil.lgk").c_str()), 1);
  EXPECT_EQ(std::string(back.name).find('/'), std::string::npos) << back.name;
  EXPECT_EQ(std::string(back.name).find(".."), std::string::npos) << back.name;
  EXPECT_NE(diagnostics.text().find("holds folder parts"), std::string::npos);
}
