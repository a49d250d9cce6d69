// Patterns with formations and search paths: old records, member slots, naming, reference
// files and the pattern files of a database.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/id_counter.h"
#include "core/kernel_flavour.h"
#include "core/paths.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/preferences.h"
#include "dbobj/repository.h"
#include "models/graph.h"
#include "models/pattern.h"
#include "models/sql_schema.h"
#include "platform/fs.h"
#include "models/tests/support/model_test_env.h"

namespace {

class PatternTest : public ::testing::Test {
 protected:
  void SetUp() override {
    installGraphs();
    installPatterns();
    // The preference is process-wide and some tests switch it, so the value found is kept for
    // TearDown, which also runs when an ASSERT leaves a test early.
    withoutFolder = preferences()->saveWithoutFolder;
  }
  void TearDown() override { preferences()->saveWithoutFolder = withoutFolder; }

  // Reads the text with the object's reader; rest gets what the reader left.
  template <class Obj>
  int readText(Obj* obj, const std::string& text, int version, std::string* rest = nullptr) {
    install.write("rec.txt", text);
    FILE* f = fopen(install.path("rec.txt").c_str(), "r");
    int ok = obj->read(f, version);
    // Takes the next word the reader left. A reader that consumed exactly its record leaves END; a
    // different word or an empty text shows that it stopped early or read too far. The width 255
    // leaves room for the terminator.
    if (rest != nullptr) {
      char buf[256] = "";
      *rest = fscanf(f, "%255s", buf) == 1 ? buf : "";
    }
    fclose(f);
    return ok;
  }
  template <class Obj>
  std::string writeText(Obj* obj) {
    FILE* f = fopen(install.path("out.txt").c_str(), "w");
    obj->write(f);
    // Closing the file flushes it, so it must happen before the text is read back.
    fclose(f);
    return install.read("out.txt");
  }
  // A database whose folder is "<root>/db" (made), with its pattern list.
  PatternList* folderDatabase(Database& db) {
    // As a load leaves it: the database folder is its parent followed by its name.
    std::snprintf(db.folder, sizeof db.folder, "%s", install.path("db").c_str());
    std::snprintf(db.name, sizeof db.name, "db");
    fsMakeDirs(install.path("db").c_str());
    return dynamic_cast<PatternList*>(db.patterns);
  }

  ModelInstall install;
  int withoutFolder = 1;
};

// Records after version 153 have one more number before the extent. The axis values differ from
// what the extent of 50 would give, so a test can tell axes that were read from axes that were
// derived.
std::string formationText(int v, const std::string& name, const std::string& members) {
  std::string s = oldNodeText(v, TT_Formation, name);
  s += v > 153 ? "0\t1\t50.000000\n" : "0\t50.000000\n";
  s += members;
  s += "-5.000000\t5.000000\t1.000000\nkm\n-6.000000\t6.000000\t2.000000\nft\n";
  return s;
}

std::string searchPathText(int v, const std::string& name, const std::string& ref) {
  // An object record followed by the reference line and the position, 7 and 8.
  return oldObjectText(v, TT_SearchPath, name, "", 0xFFFFFF) + ref + "\n7\t8\n";
}

// --- records of older versions --------------------------------------------------------------

TEST_F(PatternTest, PatternRecordsBeforeAndAfterSearchPaths) {
  // Version 302 has no search path count. If the reader asked for one there, it would run into
  // END; if it missed the one in 303, the rest would be 1 and not END.
  struct Case {
    int version;
    std::string tail;      // after the formations
    int searchPaths;
    const char* rest;      // what the reader leaves
  } cases[] = {
      {302, "END\n", 0, "END"},
      {303, "1\n" + searchPathText(303, "S1", "area.spn") + "END\n", 1, "END"},
  };
  for (const Case& c : cases) {
    std::string text = "4\n30\t40\n" + oldObjectText(c.version, TT_Pattern, "P", "", 0) + "1\n" +
                       formationText(c.version, "F", "0\n") + c.tail;
    PatternRep p("");
    std::string rest;
    ASSERT_EQ(1, readText(&p, text, c.version, &rest)) << c.version;
    EXPECT_EQ(c.rest, rest) << c.version;
    EXPECT_STREQ("P", p.name);
    EXPECT_EQ(4, p.headWord);
    EXPECT_EQ(30, p.x);
    EXPECT_EQ(40, p.y);
    EXPECT_EQ(1, p.formations.count());
    ASSERT_EQ(c.searchPaths, p.searchPaths.count()) << c.version;
    if (c.searchPaths) {
      SearchPathRep* s = static_cast<SearchPathRep*>(p.searchPaths.at(0));
      EXPECT_STREQ("area.spn", s->reference);
      EXPECT_EQ(7, s->x);
      EXPECT_EQ(8, s->y);
    }
  }
}

TEST_F(PatternTest, FormationRecordsRenumberTheirMembers) {
  // The stored numbers are 5, 9 and 2 and the leader flag is on the second slot. Reading discards
  // both: slots are numbered by position, and the first is the leader.
  const std::string members =
      "3\n5\t0\n0.000000\t0.000000\t0.000000\n9\t1\n10.000000\t0.000000\t0.000000\n"
      "2\t0\n0.000000\t3.000000\t4.000000\n";
  for (int version : {153, 154}) {
    FormationRep f(0, 0, "");
    std::string rest;
    ASSERT_EQ(1, readText(&f, formationText(version, "Wedge", members) + "END\n", version, &rest))
        << version;
    EXPECT_EQ("END", rest) << version;
    EXPECT_STREQ("Wedge", f.name);
    EXPECT_FLOAT_EQ(50.0f, f.extent);
    ASSERT_EQ(3, f.memberCount());
    for (int i = 0; i < 3; i++) {
      EXPECT_EQ(i + 1, f.members[i]->number) << version;
      EXPECT_EQ(i == 0 ? 1 : 0, f.members[i]->isLeader) << version;
    }
    EXPECT_FLOAT_EQ(10.0f, f.members[1]->range);
    // Offsets 0, 3, 4 give the range 5. The record does not hold ranges, so they are computed
    // during reading.
    EXPECT_FLOAT_EQ(5.0f, f.members[2]->range);
    // The axes read last until the next recompute derives them from the extent.
    EXPECT_FLOAT_EQ(-5.0f, f.axisX.minimum);
    EXPECT_STREQ("ft", f.axisY.unit);
    // relink replaces the axes by values from the extent of 50: a minimum of -50, a step of a
    // tenth (5) and the unit m.
    f.relink();
    EXPECT_FLOAT_EQ(-50.0f, f.axisX.minimum);
    EXPECT_FLOAT_EQ(5.0f, f.axisY.step);
    EXPECT_STREQ("m", f.axisY.unit);
  }
}

TEST_F(PatternTest, MemberOffsetsGiveBearingElevationAndRange) {
  struct Case {
    float x, y, z;
    double bearing, elevation, range;
  } cases[] = {
      {10, 0, 0, M_PI / 2, 0, 10},
      {0, 10, 0, 0, 0, 10},
      {0, -4, 3, M_PI, std::atan(3.0 / 4.0), 5},
  };
  for (const Case& c : cases) {
    FormationRep f(0, 0, "F");
    // The first slot is the leader and the reference point; the offsets under test belong to the
    // second.
    f.addMember();
    FormationMember* m = f.addMember();
    m->x = c.x;
    m->y = c.y;
    m->z = c.z;
    f.recompute();
    // Straight back can come out as pi or -pi, which is one direction, hence the absolute value.
    // The bearing is measured from y towards x: 10, 0 gives pi/2.
    EXPECT_NEAR(c.bearing, std::fabs(m->bearing), 1e-5) << c.x << "," << c.y;
    EXPECT_NEAR(c.elevation, m->elevation, 1e-5);
    EXPECT_NEAR(c.range, m->range, 1e-5);
    EXPECT_EQ(0.0f, f.members[0]->range);
  }
}

TEST_F(PatternTest, NewFormationRoundTripAndMemberEdits) {
  FormationRep f(20, 30, "Line");
  EXPECT_EQ(60, f.width);
  EXPECT_EQ(60, f.height);
  std::string text = writeText(&f);
  FormationRep back(0, 0, "");
  ASSERT_EQ(1, readText(&back, text, 610));
  for (const FormationAxis* a : {&back.axisX, &back.axisY}) {
    EXPECT_FLOAT_EQ(-100.0f, a->minimum);
    EXPECT_FLOAT_EQ(100.0f, a->maximum);
    EXPECT_FLOAT_EQ(10.0f, a->step);
    EXPECT_STREQ("m", a->unit);
  }
  EXPECT_EQ(20, back.x);
  EXPECT_EQ(30, back.y);
  // An empty formation is reported with its pattern.
  PatternRep p("Group");
  // The pattern link is set by hand, because the message names the pattern the formation belongs
  // to.
  back.pattern = &p;
  ASSERT_NE(nullptr, back.check());
  EXPECT_STREQ("Formation Line of Group is empty!", back.check());
  // Removing the leader makes the next slot the leader.
  FormationMember* a = back.addMember();
  back.addMember()->selected = 1;
  back.addMember();
  EXPECT_EQ(nullptr, back.check());
  // The slot marked as selected moves up to be leader and number 1. It is then deleted, and the
  // slot left over becomes number 1 in turn.
  back.removeMember(a);
  ASSERT_EQ(2, back.memberCount());
  EXPECT_EQ(1, back.members[0]->isLeader);
  EXPECT_EQ(1, back.members[0]->number);
  EXPECT_EQ(2, back.members[1]->number);
  EXPECT_EQ(1, back.deleteSelectedMembers());
  EXPECT_EQ(1, back.members[0]->number);
}

TEST_F(PatternTest, FormationBoxAndEditMode) {
  FormationRep f(100, 100, "F");
  // A corner resizes with the opposite corner fixed, never below 5.
  ASSERT_EQ(&f, f.pick(160, 160, 0));
  // The picked corner follows the pointer: 130 - 100 gives the width 30 and 120 - 100 the height
  // 20. At 50, 50 both would be negative and are held at 5.
  f.moveTo(130, 120);
  EXPECT_EQ(30, f.width);
  EXPECT_EQ(20, f.height);
  f.moveTo(50, 50);
  EXPECT_EQ(5, f.width);
  EXPECT_EQ(5, f.height);
  f.update();
  f.fitSize();
  EXPECT_EQ(60, f.width);
  // The body follows the pointer.
  ASSERT_EQ(&f, f.pick(130, 130, 0));
  // The grip point is kept: the body was picked 30 from its origin, so a pointer at 200 puts the
  // origin at 170.
  f.moveTo(200, 200);
  EXPECT_EQ(170, f.x);
  // In edit mode the view moves and a rectangle around the view origin selects every slot.
  f.editing = 1;
  f.addMember();
  FormationMember* m = f.addMember();
  m->x = 8;
  m->y = 6;
  m->z = 2;
  f.moveBy(-40, -50);
  EXPECT_EQ(-40, f.viewX);
  EXPECT_EQ(170, f.x);
  // The view was moved by 40 and 50, which lies outside the rectangle up to 30 and inside the one
  // up to 60. The result is the number of slots selected.
  EXPECT_EQ(0, f.isInside(0, 0, 30, 30));
  EXPECT_EQ(2, f.isInside(0, 0, 60, 60));
  EXPECT_EQ(&f, f.getSelected());
  // The first selected slot goes to the grid's origin, its height kept.
  f.members[0]->selected = 0;
  f.moveTo(0, 0);
  EXPECT_EQ(0.0f, m->x);
  EXPECT_EQ(2.0f, m->z);
  EXPECT_FLOAT_EQ(2.0f, m->range);
  f.close();
  EXPECT_EQ(0, f.countSelectedMembers());
  EXPECT_EQ(0, f.editing);
}

// --- names ------------------------------------------------------------------------------------

TEST_F(PatternTest, RenamesAreCheckedWithinTheirPattern) {
  // Names must be free among elements of the same kind in the same pattern. A may become C, which
  // is in Q, and S1 may become B, which is a formation, but A may not become B.
  PatternRep p("P"), q("Q");
  BaseObj* a = p.createElement(TT_Formation, 0, 0, "A");
  p.createElement(TT_Formation, 0, 0, "B");
  q.createElement(TT_Formation, 0, 0, "C");
  BaseObj* s1 = p.createElement(TT_SearchPath, 0, 0, "S1");
  p.createElement(TT_SearchPath, 0, 0, "S2");
  q.createElement(TT_SearchPath, 0, 0, "S3");
  struct Case {
    BaseObj* obj;
    const char* name;
    int result;
  } cases[] = {
      {a, "B", 0},  {a, "C", 1},   {a, "A2", 1},  {s1, "S2", 0},
      {s1, "S3", 1}, {s1, "B", 1}, {s1, "S1", 1},
  };
  // The cases run in order and build on each other: the name left by one is the starting name of
  // the next, until s1 is back at S1.
  for (const Case& c : cases) {
    std::string before = c.obj->name;
    EXPECT_EQ(c.result, c.obj->rename(c.name, 1)) << before << " -> " << c.name;
    EXPECT_STREQ(c.result ? c.name : before.c_str(), c.obj->name);
  }
  // Members joining a list take free names.
  EXPECT_STREQ("S3", p.createElement(TT_SearchPath, 0, 0, "S2")->name);
  // An empty name is replaced by the tag, without a number while the tag itself is free.
  EXPECT_STREQ("Fmt", p.createElement(TT_Formation, 0, 0, "")->name);
  EXPECT_EQ(nullptr, p.createElement(TT_Pattern, 0, 0, "X"));
}

TEST_F(PatternTest, FindByTypeNameSeparatesTheKinds) {
  Database db;
  PatternList* list = dynamic_cast<PatternList*>(db.patterns);
  ASSERT_NE(nullptr, list);
  PatternRep* p = list->newPattern("P");
  BaseObj* f = p->createElement(TT_Formation, 0, 0, "X");
  BaseObj* s = p->createElement(TT_SearchPath, 0, 0, "Y");
  p->createElement(TT_SearchPath, 0, 0, "X");
  // ALL covers patterns and formations but not search paths, so Y is found by its own type alone.
  // A pattern, in turn, is found through ALL and not through TT_Pattern.
  struct Case {
    int type;
    const char* name;
    Base* found;
  } cases[] = {
      {ALL, "X", f},           {ALL, "Y", nullptr},   {TT_SearchPath, "Y", s},
      {TT_Formation, "Y", nullptr}, {TT_Formation, "X", f}, {ALL, "P", p},
      {TT_Pattern, "P", nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.found, list->findByTypeName(c.type, c.name)) << c.type << " " << c.name;
  // X names both a formation and a search path here; the type decides between them.
  EXPECT_EQ(TT_SearchPath, list->findByTypeName(TT_SearchPath, "X")->type);
}

TEST_F(PatternTest, PatternPlacementAndDuplicate) {
  Database db;
  PatternList* list = dynamic_cast<PatternList*>(db.patterns);
  PatternRep* first = list->newPattern("");
  EXPECT_EQ(150, first->y);
  EXPECT_STREQ("Ptn", first->name);
  // The second pattern is placed 100 below the first, and the taken tag gets the number 2.
  EXPECT_EQ(250, list->newPattern("Ptn")->y);
  EXPECT_STREQ("Ptn2", list->at(1)->name);

  first->createElement(TT_Formation, 5, 6, "F")->select(1);
  first->createElement(TT_SearchPath, 200, 300, "S");
  int x = 0, y = 0;
  EXPECT_EQ(1, first->elementsCentre(ALL_SELECTED, &x, &y));
  EXPECT_EQ(5, x);
  EXPECT_EQ(2, first->elementsCentre(ALL, &x, &y));
  // Integer division: (5 + 200) / 2 gives 102.
  EXPECT_EQ(102, x);
  first->nextElementPosition(&x, &y);
  EXPECT_EQ(5, x);
  // The next element goes 100 below the lowest one, 300 + 100.
  EXPECT_EQ(400, y);

  PatternRep* copy = static_cast<PatternRep*>(first->duplicate());
  EXPECT_EQ(first->x + 10, copy->x);
  EXPECT_EQ(first->y + 10, copy->y);
  // The copy has no id until it joins a list, and the caller owns it. Its elements must point to
  // the copy as their pattern, or they would refer to the source.
  EXPECT_EQ(-1, copy->id);
  ASSERT_EQ(1, copy->formations.count());
  EXPECT_EQ(copy, copy->formations.at(0)->pattern);
  EXPECT_EQ(copy, copy->searchPaths.at(0)->pattern);
  EXPECT_NE(first->formations.at(0), copy->formations.at(0));
  delete copy;
}

// --- search paths -------------------------------------------------------------------------------

TEST_F(PatternTest, SetReferenceKeepsAFileNameWithItsExtension) {
  // Folder parts go, whether written with a slash, a backslash or a drive letter, and the
  // extension becomes .spn. A text with no file name left, such as .., is stored as empty.
  struct Case {
    const char* given;
    const char* stored;
  } cases[] = {
      {"area", "area.spn"},          {"area.txt", "area.spn"},   {"", ""},
      {"area.spn", "area.spn"},      {"../x.spn", "x.spn"},     {"/tmp/x", "x.spn"},
      {"..\\..\\x.spn", "x.spn"},    {"C:x", "x.spn"},          {"..", ""},
  };
  for (const Case& c : cases) {
    SearchPathRep s(0, 0, "S");
    s.setReference(c.given);
    EXPECT_STREQ(c.stored, s.reference) << '"' << c.given << '"';
  }
}

TEST_F(PatternTest, DuplicateCopiesTheReferenceFile) {
  Database db;
  PatternList* list = folderDatabase(db);
  PatternRep* p = list->newPattern("P");
  SearchPathRep* s = static_cast<SearchPathRep*>(p->createElement(TT_SearchPath, 3, 4, "S1"));
  s->setReference("area");
  install.write("db/area.spn", "search data\n");
  EXPECT_EQ(nullptr, s->check());

  // Makes the file names predictable: the copies below take the next numbers and end in 41, 42, 43
  // and 44. A further draw from the counter in between would shift them.
  setIdCounter(40);
  SearchPathRep* copy = static_cast<SearchPathRep*>(s->duplicate());
  EXPECT_EQ(41, copy->id);
  EXPECT_STREQ("P_S1_41.spn", copy->reference);
  EXPECT_EQ(install.path("db/P_S1_41.spn"), copy->referencePath());
  EXPECT_EQ("search data\n", install.read("db/P_S1_41.spn"));
  EXPECT_EQ(nullptr, copy->check());
  delete copy;

  // An existing file of the new name is kept; a link at the new name is not written through.
  install.write("db/P_S1_42.spn", "older\n");
  SearchPathRep* second = static_cast<SearchPathRep*>(s->duplicate());
  EXPECT_STREQ("P_S1_42.spn", second->reference);
  EXPECT_EQ("older\n", install.read("db/P_S1_42.spn"));
  delete second;
  // The link points to a file that does not exist, so writing through it would create outside.spn;
  // the check after the copy shows that this did not happen.
  ASSERT_EQ(0, symlink(install.path("outside.spn").c_str(), install.path("db/P_S1_43.spn").c_str()));
  delete s->duplicate();
  EXPECT_FALSE(fileExists(install.path("outside.spn").c_str()));

  // A reference that is a symbolic link is not copied.
  install.write("secret.spn", "secret\n");
  fsRemoveTree(install.path("db/area.spn").c_str());
  ASSERT_EQ(0, symlink(install.path("secret.spn").c_str(), install.path("db/area.spn").c_str()));
  // The link leads to an existing file, yet no copy is made, and check reports the new reference
  // as not found.
  SearchPathRep* viaLink = static_cast<SearchPathRep*>(s->duplicate());
  EXPECT_FALSE(fileExists(install.path("db/P_S1_44.spn").c_str()));
  EXPECT_NE(nullptr, viaLink->check());
  delete viaLink;

  // A whole pattern's copy gives its search paths new files too.
  fsRemoveTree(install.path("db/area.spn").c_str());
  install.write("db/area.spn", "search data\n");
  PatternRep* pc = static_cast<PatternRep*>(p->duplicate());
  SearchPathRep* sc = static_cast<SearchPathRep*>(pc->searchPaths.at(0));
  // Two search paths sharing one file would change together, so a pattern's copy must also renew
  // the references below it.
  EXPECT_STRNE("area.spn", sc->reference);
  EXPECT_EQ("search data\n", readFile(sc->referencePath()));
  delete pc;
}

TEST_F(PatternTest, ReferenceCheckRecordAndFolderPart) {
  Database db;
  PatternList* list = folderDatabase(db);
  PatternRep* p = list->newPattern("P");
  SearchPathRep* s = static_cast<SearchPathRep*>(p->createElement(TT_SearchPath, 11, 12, "S1"));
  ASSERT_NE(nullptr, s->check());
  EXPECT_STREQ("SearchPath S1::P:\nCannot find reference: ", s->check());
  // The pattern passes on the message of its element unchanged.
  EXPECT_STREQ("SearchPath S1::P:\nCannot find reference: ", p->check());

  s->width = 90;
  std::string text = writeText(s);
  SearchPathRep back(0, 0, "");
  back.pattern = p;
  ASSERT_EQ(1, readText(&back, text, 610));
  EXPECT_EQ(11, back.x);
  EXPECT_EQ(12, back.y);
  // A size changed by hand does not last: relink sets 60 by 60 again.
  back.width = 90;
  back.relink();
  EXPECT_EQ(60, back.width);
  EXPECT_EQ(60, back.height);

  // A stored reference keeps its file name only: nothing outside the folder is looked at.
  install.write("x.spn", "outside\n");
  // x.spn lies one folder above the database. The record's reference is cut to its file name, so
  // the file is looked for in db, where it is missing, and check must report it.
  for (const char* stored : {"../x.spn", "/tmp/x.spn", "..\\x.spn"}) {
    std::string rec = oldObjectText(610, TT_SearchPath, "S9", "", 0xFFFFFF) + stored + "\n1\t2\n";
    SearchPathRep r(0, 0, "");
    r.pattern = p;
    LogText log;
    ASSERT_EQ(1, readText(&r, rec, 610)) << stored;
    EXPECT_STREQ("x.spn", r.reference);
    EXPECT_EQ(install.path("db/x.spn"), r.referencePath());
    EXPECT_NE(nullptr, r.check());
  }
}

// --- the pattern list in a database ---------------------------------------------------------------

PatternList* fillPatterns(Database& db) {
  PatternList* list = dynamic_cast<PatternList*>(db.patterns);
  // Alpha has one formation of two slots and one search path; Beta stays empty. The file box.spn
  // is not made, and saving and loading do not need it.
  PatternRep* p = list->newPattern("Alpha");
  FormationRep* f = static_cast<FormationRep*>(p->createElement(TT_Formation, 5, 6, "Vee"));
  f->addMember();
  f->addMember()->x = 10;
  SearchPathRep* s = static_cast<SearchPathRep*>(p->createElement(TT_SearchPath, 7, 8, "Box"));
  s->setReference("box");
  list->newPattern("Beta");
  return list;
}

TEST_F(PatternTest, DatabaseFilesRoundTrip) {
  // 1 keeps the patterns inside pt.db and 0 writes a .ptn file for each.
  for (int inlineMode : {1, 0}) {
    preferences()->saveWithoutFolder = inlineMode;
    Database db;
    fillPatterns(db);
    ASSERT_EQ(1, db.save(install.root().c_str(), "pt"));
    // Relinked as a load relinks and saved again once the folder numbers the ids (the
    // networks' standard types are in the file with their ids).
    db.relinkAll();
    ASSERT_EQ(1, db.save(install.root().c_str(), "pt"));
    const std::string main = install.read("pt/pt.db");
    const std::string alpha = inlineMode ? "" : install.read("pt/Alpha.ptn");
    if (!inlineMode) {
      EXPECT_EQ(0u, alpha.find("98\t610\n"));
      EXPECT_TRUE(fileExists(install.path("pt/Beta.ptn").c_str()));
    }
    Database again;
    ASSERT_EQ(1, again.load(install.root().c_str(), "pt"));
    PatternList* back = dynamic_cast<PatternList*>(again.patterns);
    ASSERT_EQ(2, back->count());
    FormationRep* f = dynamic_cast<FormationRep*>(back->findByTypeName(TT_Formation, "Vee"));
    ASSERT_NE(nullptr, f);
    EXPECT_FLOAT_EQ(10.0f, f->members[1]->range);
    EXPECT_EQ(back->findByName("Alpha"), f->pattern);
    ASSERT_EQ(1, again.save(install.root().c_str(), "pt"));
    // Drops the first two lines, which are not compared; from there on a load and a save must
    // reproduce the file exactly.
    auto tail = [](const std::string& s) { return s.substr(s.find('\n', s.find('\n') + 1)); };
    EXPECT_EQ(tail(main), tail(install.read("pt/pt.db"))) << inlineMode;
    if (!inlineMode) {
      EXPECT_EQ(alpha, install.read("pt/Alpha.ptn"));
    }
    fsRemoveTree(install.path("pt").c_str());
  }
}

TEST_F(PatternTest, MissingUnwritableAndCutPatternFiles) {
  preferences()->saveWithoutFolder = 0;
  Database db;
  PatternList* list = fillPatterns(db);
  list->newPattern("Gamma");
  fsMakeDirs(install.path("db/Beta.ptn/blocked").c_str());   // cannot be replaced by a file
  // The failure makes the whole save report 0 but does not stop it: Gamma, which comes after Beta,
  // is still written.
  EXPECT_EQ(0, db.save(install.root().c_str(), "db"));
  ASSERT_NE(nullptr, db.messages);
  EXPECT_NE(std::string::npos, std::string(db.messages).find("Pattern <Beta> is read-only!"));
  EXPECT_TRUE(fileExists(install.path("db/Alpha.ptn").c_str()));
  EXPECT_TRUE(fileExists(install.path("db/Gamma.ptn").c_str()));
  fsRemoveTree(install.path("db/Beta.ptn").c_str());
  fsRemoveTree(install.path("db/Alpha.ptn").c_str());
  fsRemoveTree(install.path("db/Gamma.ptn").c_str());
  {
    // Patterns whose files are missing stay, empty, stacked 50 apart.
    Database again;
    LogText log;
    ASSERT_EQ(1, again.load(install.root().c_str(), "db"));
    PatternList* back = dynamic_cast<PatternList*>(again.patterns);
    ASSERT_EQ(3, back->count());
    for (int i = 0; i < 3; i++) {
      EXPECT_EQ(100, back->at(i)->x);
      EXPECT_EQ(100 + 50 * i, back->at(i)->y);
      EXPECT_EQ(0, back->at(i)->elementCount());
    }
    EXPECT_STREQ("Alpha", back->at(0)->name);
  }
  ASSERT_EQ(1, db.save(install.root().c_str(), "db"));
  {
    // A pattern file cut short fails the load; the database keeps what it held.
    std::string alpha = install.read("db/Alpha.ptn");
    install.write("db/Alpha.ptn", alpha.substr(0, alpha.size() - 30));
    LogText log;
    EXPECT_EQ(0, db.load(install.root().c_str(), "db"));
    EXPECT_NE(nullptr, list->findByTypeName(TT_Formation, "Vee"));
    EXPECT_EQ(3, list->count());
  }
  {
    // A count beyond the end of the file fails too.
    std::string alpha = install.read("db/Alpha.ptn");
    size_t at = alpha.find("\n2\n");   // the member count of "Vee"
    ASSERT_NE(std::string::npos, at);
    // The marker is three characters long, so at + 3 continues right behind the old count and its
    // line end.
    install.write("db/Alpha.ptn", alpha.substr(0, at) + "\n2000000000\n" + alpha.substr(at + 3));
    LogText log;
    EXPECT_EQ(0, db.load(install.root().c_str(), "db"));
    EXPECT_EQ(3, list->count());
  }
}

// An old database kept SQL schemas in ".ptn" files: a schema and a pattern of one name both
// survive, and a ".ptn" that holds a schema is not read as a pattern.
TEST_F(PatternTest, SchemaAndPatternOfOneName) {
  preferences()->saveWithoutFolder = 0;
  {
    Database db;
    dynamic_cast<PatternList*>(db.patterns)->newPattern("X")->createElement(TT_Formation, 0, 0,
                                                                           "F");
    dynamic_cast<SqlDbList*>(db.sqlSchemas)->create("X");
    ASSERT_EQ(1, db.save(install.root().c_str(), "db"));
  }
  {
    Database again;
    ASSERT_EQ(1, again.load(install.root().c_str(), "db"));
    PatternList* back = dynamic_cast<PatternList*>(again.patterns);
    ASSERT_NE(nullptr, back->findByName("X"));
    EXPECT_EQ(1, back->findByName("X")->formations.count());
    EXPECT_NE(nullptr, dynamic_cast<SqlDbList*>(again.sqlSchemas)->find("X", nullptr));
  }
  // The pattern file replaced by an old schema file.
  std::string schema = install.read("db/X.sql");
  // The type number in the first line tells the kinds apart: 102 for a schema, 98 for a pattern.
  // The file name alone does not decide.
  ASSERT_EQ(0u, schema.find("102\t610\n"));
  install.write("db/X.ptn", schema);
  Database old;
  LogText log;
  ASSERT_EQ(1, old.load(install.root().c_str(), "db"));
  PatternRep* p = dynamic_cast<PatternList*>(old.patterns)->findByName("X");
  ASSERT_NE(nullptr, p);
  EXPECT_EQ(0, p->elementCount());
  std::string text = log.text();
  size_t first = text.find("X.ptn");
  ASSERT_NE(std::string::npos, first);
  // The file is named in the log exactly once, although the load succeeds and the pattern stays,
  // empty.
  EXPECT_EQ(std::string::npos, text.find("X.ptn", first + 1));
}

TEST_F(PatternTest, EngineAddsWithoutRenamingAndAnswersNoQuery) {
  // The engine mode is process-wide, so it is set back to 0 below, after the list made under it is
  // gone.
  kernelSetEngine(1);
  {
    PatternList list;
    PatternRep* a = new PatternRep("Same");
    PatternRep* b = new PatternRep("Same");
    list.add(a);
    list.add(b);
    EXPECT_STREQ("Same", b->name);
    EXPECT_NE(-1, b->id);
    // In engine mode the query for patterns gives no list, while the one for formations gives an
    // empty list that the caller still has to delete.
    EXPECT_EQ(nullptr, list.getAll(TT_Pattern));
    GfxObjList* none = list.getAll(TT_Formation);
    ASSERT_NE(nullptr, none);
    EXPECT_EQ(0, none->count());
    delete none;
  }
  kernelSetEngine(0);
  PatternList list;
  list.add(new PatternRep("Same"));
  list.add(new PatternRep("Same"));
  EXPECT_STREQ("Same2", list.at(1)->name);
  GfxObjList* all = list.getAll(TT_Pattern);
  EXPECT_EQ(2, all->count());
  delete all;
}

TEST_F(PatternTest, EngineSavesWithoutReadOnlyMessage) {
  Database db;
  PatternList* list = folderDatabase(db);
  list->newPattern("Beta");
  fsMakeDirs(install.path("db/Beta.ptn/blocked").c_str());
  // The engine pass has to come first: both passes share db, the test does not clear its messages
  // in between, and the engine pass must find none.
  for (int engine : {1, 0}) {
    kernelSetEngine(engine);
    FILE* f = fopen(install.path("main.txt").c_str(), "w");
    EXPECT_EQ(0, list->save(f, install.path("db").c_str()));
    fclose(f);
    kernelSetEngine(0);
    EXPECT_EQ(engine ? 0 : 1, db.messages != nullptr) << engine;
  }
}

// Patterns and formations stored in a repository come back from its kind files.
TEST_F(PatternTest, RepositoryKeepsPatternsAndFormations) {
  const std::string folder = install.path("rep");
  fsMakeDirs(folder.c_str());
  PatternRep source("Wing");
  FormationRep* f = static_cast<FormationRep*>(source.createElement(TT_Formation, 0, 0, "Echelon"));
  f->addMember();
  f->addMember()->y = 20;
  {
    Repository repo;
    ASSERT_EQ(1, repo.save(folder.c_str(), "lib"));
    // The source and its formation stay owned by the test, so the repository has to keep copies of
    // its own.
    ASSERT_NE(nullptr, repo.add(&source));
    ASSERT_NE(nullptr, repo.add(f));
    ASSERT_EQ(1, repo.save(folder.c_str(), "lib"));
  }
  // The holders are shared between repositories. Emptying them makes sure that what is found below
  // was read from the files.
  repositoryServices()->clearHolders();
  Repository repo;
  ASSERT_EQ(1, repo.load(folder.c_str(), "lib"));
  for (int kind : {TT_Pattern, TT_Formation}) ASSERT_EQ(1, repo.loadKind(kind)) << kind;
  PatternRep* p = dynamic_cast<PatternRep*>(repo.find(TT_Pattern, "Wing"));
  ASSERT_NE(nullptr, p);
  ASSERT_EQ(1, p->formations.count());
  EXPECT_EQ(p, p->formations.at(0)->pattern);
  FormationRep* stored = dynamic_cast<FormationRep*>(repo.find(TT_Formation, "Echelon"));
  ASSERT_NE(nullptr, stored);
  ASSERT_EQ(2, stored->memberCount());
  EXPECT_FLOAT_EQ(20.0f, stored->members[1]->range);
  repo.remove(TT_Formation, "Echelon");
  EXPECT_EQ(nullptr, repositoryServices()->find(TT_Formation, "Echelon"));
  // Leaves the shared holders empty for the tests that follow.
  repositoryServices()->clearHolders();
}

}  // namespace
