// The logic manager: unique names, the list record inline and with one file per logic,
// read-only and unreadable logic files, and the database's logic member (old stand-in records,
// single-file and folder saves, damaged lists).
#include "behaviour/logic_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "behaviour/tests/support/behaviour_env.h"
#include "database/database.h"
#include "database/preferences.h"
#include "dbobj/code_item.h"
#include "platform/fs.h"

namespace {

// Fills a database's logic manager with two logics: Guard (a task in a group, a transition)
// and Patrol (one task).
void fill(LogicMgr* m) {
  // Guard ends up with two tasks, one on each level: Start is made with no group open, Inside
  // while G is open, which makes it a member of G.
  LogkRep* guard = m->create("Guard");
  Base* a = guard->createElement(TT_Task, 100, 60, "Start");
  GroupRep* g = guard->groups.create(guard, 100, 200, "G");
  guard->openGroup(g);
  guard->createElement(TT_Task, 80, 60, "Inside");
  // Closes G again so that Go is added with no group open, like both of its ends, Start and G.
  guard->closeGroups(1);
  guard->addTransition(TT_Link, a, 6, g, 2, "Go");
  LogkRep* patrol = m->create("Patrol");
  patrol->createElement(TT_Task, 100, 60, "Walk");
}

// A summary of a manager's logics: names, element counts and transition ends.
std::string summary(LogicMgr* m) {
  // Logics are listed in the manager's index order, so two summaries match only when the order of
  // the logics matches too.
  std::string out;
  for (int i = 0; i < m->count(); i++) {
    LogkRep* l = m->logic(i);
    // The counts cover all levels of the diagram: Guard gives "2t1g" although one of its tasks
    // sits inside G.
    out += std::string(l->name) + ":" + std::to_string(l->tasks.count()) + "t" +
           std::to_string(l->groups.count()) + "g";
    for (int j = 0; j < l->transitions.count(); j++) {
      LinkRep* t = static_cast<LinkRep*>(l->transitions.at(j));
      // A transition end without an element prints "-", so a link whose end was lost in a load
      // shows up as a difference and is not followed as a null pointer.
      out += std::string(" ") + t->name + "(" + (t->geom.from ? t->geom.from->name : "-") +
             ">" + (t->geom.to ? t->geom.to->name : "-") + ")";
    }
    // Only a group with the path "G" is looked at. Its member count shows whether membership came
    // back, which the task count alone would not tell.
    GroupRep* g = l->groups.findByPath("G");
    if (g != nullptr) out += " G#" + std::to_string(g->members.count());
    out += ";";
  }
  return out;
}

// Sets the global save preference for one scope. The destructor puts the old value back even when
// an ASSERT returns early from the test, so later saves do not inherit the mode.
struct SaveMode {
  explicit SaveMode(int withoutFolder) : previous(preferences()->saveWithoutFolder) {
    preferences()->saveWithoutFolder = withoutFolder;
  }
  ~SaveMode() { preferences()->saveWithoutFolder = previous; }
  int previous;
};

}  // namespace

// All rows go into one manager, so each result depends on the rows before it. With Move, Move2,
// Move3 and Move5 taken, a second Move5 counts its own number up and becomes Move6.
TEST(LogicManagerNaming, UniqueNamesAsATable) {
  ScratchInstall install;
  struct Step {
    const char* name;
    int id;   // -1: a new id
    const char* expected;
  };
  const Step steps[] = {
      {"Move", -1, "Move"}, {"Move", -1, "Move2"}, {"Move", -1, "Move3"},
      {"Move5", -1, "Move5"}, {"Move5", -1, "Move6"},
      {"", -1, ""},          // a first empty name stays empty
      {"", 7, "Logk_7"},     // a second one takes the id
  };
  LogicMgr m;
  for (const Step& s : steps) {
    LogkRep* l = new LogkRep(&m, s.name);
    l->changeName(s.name);
    // The id must be set before the add, because the add settles the final name and may build it
    // from the id: an empty name with id 7 becomes "Logk_7".
    l->id = s.id;
    m.add(l);
    EXPECT_STREQ(l->name, s.expected) << s.name << " id " << s.id;
  }
  // A rename to a taken name returns 0 and leaves Move2 as it was; the next rename depends on
  // that, since it looks up Move2 again.
  EXPECT_EQ(m.renameLogic("Move2", "Move3"), 0);
  EXPECT_EQ(m.renameLogic("Move2", "Run"), 1);
  EXPECT_NE(m.find("Run"), nullptr);
}

// "Lowest" means the largest y. The first logic is put at y 150; once A is moved to 400, B follows
// 100 below it at 500.
TEST(LogicManagerNaming, CreatePlacesNewLogicsBelowTheLowest) {
  ScratchInstall install;
  LogicMgr m;
  LogkRep* a = m.create("A");
  EXPECT_EQ(a->y, 150);
  a->y = 400;
  EXPECT_EQ(m.create("B")->y, 500);
  // Arranging discards positions set by hand: A returns from y 400 to the first place (20, 120),
  // and B stands 80 to its right at x 100.
  m.arrangeIcons();
  EXPECT_EQ(m.find("A")->x, 20);
  EXPECT_EQ(m.find("A")->y, 120);
  EXPECT_EQ(m.find("B")->x, 100);
}

TEST(LogicManagerFiles, FolderSaveWritesOneFilePerLogicAndReportsReadOnlyOnes) {
  ScratchInstall install;
  LogicMgr m;
  fill(&m);
  m.create("Locked")->createElement(TT_Task, 0, 0, "T");
  std::string folder = install.file("db");
  fsMakeDirs(folder.c_str());
  // A logic file that cannot be written (a folder stands in its place).
  fsMakeDirs((folder + "/Locked.lgk").c_str());
  std::string messages;
  FILE* f = tmpfile();
  // One file that cannot be written turns the result to 0 but does not stop the save: Patrol,
  // listed after Locked, still gets its file.
  EXPECT_EQ(m.save(f, folder.c_str(), &messages), 0) << "not everything was written";
  EXPECT_EQ(messages, "Logic <Locked> is read-only!");
  // Searching backwards from position 0 can match only at the very start, so this is a prefix test
  // for the header line.
  EXPECT_EQ(readWholeFile(folder + "/Guard.lgk").rfind("1\t610\n", 0), 0u);
  EXPECT_EQ(readWholeFile(folder + "/Patrol.lgk").rfind("1\t610\n", 0), 0u);
  // The list names every logic, the read-only one too, then the folder tree.
  rewind(f);
  std::string list;
  char buf[256];
  while (fgets(buf, sizeof buf, f)) list += buf;
  fclose(f);
  // The first line is the count, then come the names in alphabetical order: Locked was created
  // last but stands second. The closing 0 is an empty folder tree.
  EXPECT_EQ(list, "3\nGuard\nLocked\nPatrol\n0\n");
}

TEST(LogicManagerFiles, AnUnreadableLogicFileIsReportedAndKept) {
  ScratchInstall install;
  LogicMgr m;
  fill(&m);
  std::string folder = install.file("db");
  fsMakeDirs(folder.c_str());
  FILE* f = tmpfile();
  ASSERT_EQ(m.save(f, folder.c_str()), 1);
  std::string damaged = "1\t610\n0\t0\n";   // cut short after its first line
  writeWholeFile(folder + "/Guard.lgk", damaged);
  LogicMgr back;
  rewind(f);
  // Has to exist before the load so that the messages of the load are collected in it.
  Diagnostics diagnostics;
  // The list itself is intact, so the load succeeds; the damaged file costs only the contents of
  // Guard, which stays in the manager as an empty logic.
  ASSERT_EQ(back.load(f, DB_FILE_VERSION, folder.c_str()), 1);
  EXPECT_NE(diagnostics.text().find("cannot read logic file " + folder + "/Guard.lgk"),
            std::string::npos);
  ASSERT_EQ(back.count(), 2);
  EXPECT_EQ(back.find("Guard")->tasks.count(), 0);
  EXPECT_EQ(back.find("Patrol")->tasks.count(), 1) << "the load goes on";
  // Saving again keeps the listed name and leaves the unreadable file as it was found.
  FILE* g = tmpfile();
  EXPECT_EQ(back.save(g, folder.c_str()), 1);
  fclose(g);
  fclose(f);
  // Writing the empty Guard over its file would destroy what is still left in it, so the save must
  // skip that file and yet return 1.
  EXPECT_EQ(readWholeFile(folder + "/Guard.lgk"), damaged);
}

TEST(LogicManagerFiles, ListsOfVersion528HaveNoFolderTree) {
  ScratchInstall install;
  for (int version : {528, 529}) {
    FILE* f = tmpfile();
    // The 7 stands for whatever follows the list. At 528 the only 0 is the logic count; at 529 a
    // second 0 gives the empty folder tree. Reading a tree at 528 would swallow the 7.
    fputs(version == 528 ? "0\n7\n" : "0\n0\n7\n", f);
    rewind(f);
    LogicMgr m;
    ASSERT_EQ(m.load(f, version, nullptr), 1) << version;
    int next = 0;
    EXPECT_EQ(fscanf(f, "%d", &next), 1);
    EXPECT_EQ(next, 7) << version;
    fclose(f);
  }
}

TEST(LogicManagerFiles, DamagedCountsAreRefused) {
  ScratchInstall install;
  // In turn: a negative count, a count far too large, a count of two with no records behind it,
  // and no count at all.
  for (const char* text : {"-3\n", "2000000\n", "2\n", ""}) {
    FILE* f = tmpfile();
    fputs(text, f);
    rewind(f);
    LogicMgr m;
    Diagnostics diagnostics;
    EXPECT_EQ(m.load(f, DB_FILE_VERSION, nullptr), 0) << text;
    EXPECT_NE(diagnostics.text().find("cannot read the logic"), std::string::npos) << text;
    fclose(f);
  }
}

TEST(LogicDatabase, SingleFileAndFolderSavesGiveTheSameLogics) {
  ScratchInstall install;
  std::string parent = install.file("dbs");
  fsMakeDirs(parent.c_str());
  std::string expected;
  {
    // This database goes out of scope before the loads below, so the logics they compare can come
    // only from the saved files.
    Database db;
    fill(databaseLogicMgr());
    expected = summary(databaseLogicMgr());
    {
      SaveMode mode(0);
      ASSERT_EQ(db.save(parent.c_str(), "Folder"), 1);
    }
    {
      SaveMode mode(1);
      ASSERT_EQ(db.save(parent.c_str(), "Single"), 1);
    }
  }
  EXPECT_EQ(expected, "Guard:2t1g Go(Start>G) G#1;Patrol:1t0g;");
  EXPECT_FALSE(readWholeFile(parent + "/Folder/Guard.lgk").empty());
  // The single-file save keeps the logics in the main file, so no text is found under the name of
  // a logic file.
  EXPECT_TRUE(readWholeFile(parent + "/Single/Guard.lgk").empty());
  for (const char* name : {"Folder", "Single"}) {
    Database db;
    ASSERT_EQ(db.load(parent.c_str(), name), 1) << name;
    EXPECT_EQ(summary(databaseLogicMgr()), expected) << name;
  }
}

TEST(LogicDatabase, ACutShortInlineListLeavesTheDatabaseAsItWas) {
  ScratchInstall install;
  std::string parent = install.file("dbs");
  fsMakeDirs(parent.c_str());
  {
    Database db;
    fill(databaseLogicMgr());
    // The inline mode is needed here because the test cuts the Guard record inside the main file.
    SaveMode mode(1);
    ASSERT_EQ(db.save(parent.c_str(), "Single"), 1);
  }
  std::string main = readWholeFile(parent + "/Single/Single.db");
  size_t at = main.find("Guard");
  ASSERT_NE(at, std::string::npos);
  // The Guard record loses its tail and the rest of the main file.
  writeWholeFile(parent + "/Single/Single.db", main.substr(0, at + 400));
  Database db;
  LogkRep* kept = databaseLogicMgr()->create("Kept");
  Diagnostics diagnostics;
  EXPECT_EQ(db.load(parent.c_str(), "Single"), 0);
  EXPECT_EQ(databaseLogicMgr()->count(), 1);
  // Comparing the pointer shows that the very same logic object is still there, not one rebuilt
  // under the same name.
  EXPECT_EQ(databaseLogicMgr()->logic(0), kept);
  EXPECT_NE(diagnostics.text().find("cannot read"), std::string::npos);
}

TEST(LogicDatabase, OldDatabasesRebuildGroupMembersFromPaths) {
  ScratchInstall install;
  // An inline list of version 60 whose group record lists no member.
  std::string record = readWholeFile(fixture("logic_v60.lgk"));
  // Drops the first line of the logic file, since an inline record begins after it.
  record.erase(0, record.find('\n') + 1);
  size_t at = record.find("1\n5\tGo\n1\n");
  ASSERT_NE(at, std::string::npos);
  // Replaces nine characters: the member count 1 with its entry Go becomes a count of 0, and the 1
  // after it stays.
  record.replace(at, 9, "0\n1\n");
  FILE* f = tmpfile();
  fputs(("1\n" + record).c_str(), f);
  rewind(f);
  LogicsPart part;
  ASSERT_EQ(part.read(f, 60, nullptr), 1);
  fclose(f);
  part.relink();
  LogkRep* l = part.manager.find("Guard");
  ASSERT_NE(l, nullptr);
  GroupRep* g = l->groups.findByPath("G");
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->members.hasElem(l->findElement(TT_Task, "Go", "G")));
  // Loop was not in the removed entry either, so its membership has to come from its path, as that
  // of Go does.
  EXPECT_TRUE(g->members.hasElem(l->transitions.find("Loop", "G")));
}

TEST(LogicDatabase, TheRuntimeExportWritesLogicsInlineWithoutCode) {
  ScratchInstall install;
  LogicsPart part;
  LogkRep* l = part.manager.create("Guard");
  std::string code = "return secret_code;";
  l->source.setText(&code[0], l->defaultSource());
  l->createElement(TT_Task, 0, 0, "T");
  FILE* f = tmpfile();
  // The flag is global. It is cleared right after the write and before the assertion, which could
  // otherwise leave the test with the flag still set.
  omitCode = 1;
  int ok = part.write(f, nullptr);
  omitCode = 0;
  ASSERT_EQ(ok, 1);
  std::string text;
  rewind(f);
  char buf[512];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  fclose(f);
  EXPECT_EQ(text.rfind("1\n", 0), 0u) << "one logic, inline";
  EXPECT_NE(text.find("\nGuard\n"), std::string::npos);
  EXPECT_EQ(text.find("secret_code"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 4), "0\n0\n") << "no watchers, no folders";
}

TEST(LogicManagerFiles, ListedNamesWithFolderPartsReadNothingOutsideTheFolder) {
  ScratchInstall install;
  std::string folder = install.file("db");
  fsMakeDirs(folder.c_str());
  LogkRep outside(nullptr, "Outside");
  outside.createElement(TT_Task, 0, 0, "T");
  // Puts a real, readable file where "../Outside" leads, so a task count of 0 below cannot be
  // explained by a file that is not there.
  ASSERT_EQ(outside.exportFile(install.file("Outside.lgk").c_str()), 1);
  for (const char* name : {"../Outside", "..\\Outside", "sub/Outside"}) {
    FILE* f = tmpfile();
    fprintf(f, "1\n%s\n0\n", name);
    rewind(f);
    LogicMgr m;
    Diagnostics diagnostics;
    // A refused name does not fail the load: the logic stays in the list, empty, and a message
    // reports it.
    ASSERT_EQ(m.load(f, DB_FILE_VERSION, folder.c_str()), 1) << name;
    fclose(f);
    ASSERT_EQ(m.count(), 1);
    EXPECT_EQ(m.logic(0)->tasks.count(), 0) << name << ": the file outside was read";
    EXPECT_NE(diagnostics.text().find("names no file of the database folder"), std::string::npos);
    // Nothing is written for it either.
    FILE* g = tmpfile();
    EXPECT_EQ(m.save(g, folder.c_str()), 1);
    fclose(g);
  }
  EXPECT_EQ(readWholeFile(install.file("Outside.lgk")).find("1\t610\n"), 0u);
}
