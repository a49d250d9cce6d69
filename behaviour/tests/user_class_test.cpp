// User classes: the four families and their roots, naming, removal and renaming, the base
// links, "classes.db" (folder saves, old versions, read-only and damaged files, stand-in
// records) and the database's checks that meet the real class set.
#include "behaviour/user_class.h"

#include "core/kernel_flavour.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "behaviour/tests/support/behaviour_env.h"
#include "behaviour/tests/support/store_env.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/preferences.h"
#include "database/record_io.h"
#include "database/scenario.h"
#include "platform/fs.h"

namespace {

// "family: name<base name> ..." for every family.
std::string summary(UserClassSet* s) {
  std::string out;
  for (int t : {TT_GblCode, TT_ScnCode, TT_EntCode, TT_PlyCode}) {
    out += std::to_string(t) + ":";
    for (int i = 0; i < s->family(t)->count(); i++) {
      UserClass* c = s->family(t)->get(i);
      out += std::string(" ") + c->name + "<" + (c->base ? c->base->name : "") + ">";
      // A list that exists but is empty shows as "+0r", so the summary tells it from a class
      // without a list.
      if (c->routines != nullptr) out += "+" + std::to_string(c->routines->count()) + "r";
    }
    out += ";";
  }
  return out;
}

}  // namespace

TEST(UserClasses, ANewDatabaseHoldsTheFourRoots) {
  ScratchInstall install;
  Database db;
  UserClassSet* s = databaseUserClasses();
  ASSERT_NE(s, nullptr);
  // The numbers are the type codes in the order of the loop in summary(); the empty brackets show
  // that a root has no base.
  EXPECT_EQ(summary(s), "33: Global<>;31: Scenario<>;32: Entity<>;64: Player<>;");
  for (int t : {TT_GblCode, TT_ScnCode, TT_EntCode, TT_PlyCode}) {
    EXPECT_EQ(s->root(t)->predefined, 1);
    EXPECT_EQ(s->root(t)->type, t);
  }
  EXPECT_EQ(s->root(TT_PlyCode)->y, 400);
  EXPECT_EQ(s->root(TT_EntCode)->y, 150);
  // The family default texts.
  EXPECT_STREQ(s->root(TT_GblCode)->code.source.text,
               "// Declare here all your defined class methods and data\n\n");
  EXPECT_STREQ(s->root(TT_EntCode)->code.source.text,
               "// Declare here all your Entity methods\n// Do not forget to write "
               "Entity|Ent::method(...\n\n");
  EXPECT_STREQ(s->root(TT_PlyCode)->code.inlineCode.text,
               "// Declare here all your Player inlines\n// Do not forget to write inline "
               "Player|Ply::method(...\n\n");
}

TEST(UserClasses, NamingRemovalRenameAndDepth) {
  ScratchInstall install;
  Database db;
  UserClassSet* s = databaseUserClasses();
  // An empty name and a null name are treated alike: both classes get a generated name that starts
  // with "Class", and the two must differ.
  UserClass* a = s->addEntityClass(new UserClass(TT_EntCode, ""));
  UserClass* b = s->addEntityClass(new UserClass(TT_EntCode, nullptr));
  EXPECT_EQ(strncmp(a->name, "Class", 5), 0);
  EXPECT_EQ(strncmp(b->name, "Class", 5), 0);
  EXPECT_STRNE(a->name, b->name);
  // No base was set, so a class that is added hangs under the root of its family.
  EXPECT_EQ(a->base, s->root(TT_EntCode));
  EXPECT_EQ(db.modified, 1);
  UserClass* tank = s->addEntityClass(new UserClass(TT_EntCode, "Tank"));
  UserClass* twin = s->addEntityClass(new UserClass(TT_EntCode, "Tank"));
  EXPECT_EQ(strncmp(twin->name, "Tank", 4), 0);
  EXPECT_GT(strlen(twin->name), 4u) << "a taken name gets the next id appended";
  // A chain Entity <- Tank <- Heavy <- Super.
  UserClass* heavy = s->addEntityClass(new UserClass(TT_EntCode, "Heavy"));
  heavy->setBase(tank);
  UserClass* super = s->addEntityClass(new UserClass(TT_EntCode, "Super"));
  super->setBase(heavy);
  // The depth counts the base links up to the root: Super to Heavy, Heavy to Tank, Tank to Entity
  // makes 3.
  EXPECT_EQ(super->depth(0), 3);
  EXPECT_EQ(s->isDerivedFrom(TT_EntCode, "Super", "Tank"), 1);
  // Derivation runs one way: the first name is the derived class, the second the base.
  EXPECT_EQ(s->isDerivedFrom(TT_EntCode, "Tank", "Super"), 0);
  // TT_Entity is the type of an entity record, while the class families go by the code types such
  // as TT_EntCode; any other type answers 0 even for names that exist.
  EXPECT_EQ(s->isDerivedFrom(TT_Entity, "Super", "Tank"), 0) << "not a class family";
  s->orderByDepth();
  Array<UserClass>* entities = s->family(TT_EntCode);
  // Starting at 2 compares index 1 with index 2 first, so the root at index 0 takes no part. Equal
  // depths are allowed, as several classes hang directly under Entity.
  for (int i = 2; i < entities->count(); i++)
    EXPECT_LE(entities->get(i - 1)->depth(0), entities->get(i)->depth(0));
  // Removing Heavy re-parents Super to Tank; a root stays.
  s->remove(heavy);
  // Super moves up by one link instead of losing its base, so it still derives from Tank.
  EXPECT_EQ(super->base, tank);
  s->remove(s->root(TT_EntCode));
  EXPECT_STREQ(s->root(TT_EntCode)->name, "Entity");
  // Renaming rewrites the name after a blank and before "::", and checks for clashes.
  setCodeText(&tank->code.source, "void Tank::fire() { Tank x; MyTank y; }\n");
  // A refused rename returns 0; the next call starts from the old name "Tank".
  EXPECT_EQ(tank->rename("Super", 1), 0) << "taken";
  EXPECT_EQ(tank->rename("Panzer", 1), 1);
  // "MyTank" stays because its "Tank" follows a letter, while the other two places follow a blank.
  EXPECT_STREQ(tank->code.source.text, "void Panzer::fire() { Panzer x; MyTank y; }\n");
  s->sortByName();
  // The root keeps index 0 although the generated "Class" names sort before "Entity", so the order
  // by name is checked from index 1 on. The comparison is strict because names within a family are
  // unique.
  EXPECT_STREQ(entities->get(0)->name, "Entity");
  for (int i = 2; i < entities->count(); i++)
    EXPECT_LT(strcmp(entities->get(i - 1)->name, entities->get(i)->name), 0);
}

TEST(UserClasses, AFolderSaveWritesClassesDbAndReadsItBack) {
  ScratchInstall install;
  std::string parent = install.file("dbs");
  fsMakeDirs(parent.c_str());
  std::string expected;
  {
    Database db;
    UserClassSet* s = databaseUserClasses();
    UserClass* tank = s->addEntityClass(new UserClass(TT_EntCode, "Tank"));
    UserClass* heavy = s->addEntityClass(new UserClass(TT_EntCode, "Heavy"));
    heavy->setBase(tank);
    // One routine is enough to show as "+1r" for Tank after the file is read back.
    tank->ensureRoutines()->addRoutine("Walk");
    s->addPlayerClass(new UserClass(TT_PlyCode, "Pilot"));
    UserClass* empty = s->addEntityClass(new UserClass(TT_EntCode, "Bare"));
    empty->ensureRoutines();   // an empty routine list is not written
    expected = summary(s);
    // Mode 0 saves to a folder of files; classes.db exists as a file of its own only in that form.
    SaveMode mode(0);
    ASSERT_EQ(db.save(parent.c_str(), "D"), 1);
  }
  std::string file = readWholeFile(parent + "/D/classes.db");
  // With start position 0, rfind can match only at the very beginning, so this tests the header
  // line. Its second number is the file's version.
  EXPECT_EQ(file.rfind("0\t610\n", 0), 0u);
  EXPECT_NE(readWholeFile(parent + "/D/D.db").find("classes.db\n"), std::string::npos);
  {
    Database db;
    SaveMode mode(0);
    ASSERT_EQ(db.load(parent.c_str(), "D"), 1);
    std::string back = summary(databaseUserClasses());
    // Heavy comes back with Tank as its base, so base links survive the file. Bare has no "+0r"
    // here, since its empty routine list was left out of the file.
    EXPECT_EQ(back, "33: Global<>;31: Scenario<>;32: Entity<> Tank<Entity>+1r Heavy<Tank> "
                    "Bare<Entity>;64: Player<> Pilot<Player>;");
    ASSERT_EQ(db.save(parent.c_str(), "D"), 1);
    // Comparing the whole file covers more than summary() shows, such as the ids and positions of
    // the classes: loading and saving must not change them.
    EXPECT_EQ(readWholeFile(parent + "/D/classes.db"), file) << "saved again unchanged";
  }
  EXPECT_NE(expected, "");
}

TEST(UserClasses, OldClassFiles) {
  ScratchInstall install;
  std::string parent = install.file("dbs");
  fsMakeDirs(parent.c_str());
  {
    // This save only makes a valid database folder; its classes.db is then overwritten by hand
    // with the old forms.
    Database db;
    SaveMode mode(0);
    ASSERT_EQ(db.save(parent.c_str(), "D"), 1);
  }
  // Version 40: no list flag, three families (the player family comes with version 45).
  writeWholeFile(parent + "/D/classes.db", "0\t40\n0\n0\n0\n");
  {
    Database db;
    ASSERT_EQ(db.load(parent.c_str(), "D"), 1);
    // With no class in the file the roots must still be there, the player root included, for which
    // this version has no family at all.
    EXPECT_EQ(summary(databaseUserClasses()),
              "33: Global<>;31: Scenario<>;32: Entity<>;64: Player<>;");
    EXPECT_EQ(databaseUserClasses()->root(TT_PlyCode)->y, 400);
  }
  // Version 160: item lines without stamps, code blocks without names or owners; a box at
  // x 300 is read at 200, 400.
  auto record = [](const char* name, int id, int x, int y, const char* base) {
    // The 32 after the id is the entity family's type code. The base is given by name, with "NULL"
    // for a root, and the position stands in the line just before it.
    return std::string(name) + "\n" + std::to_string(id) + "\t32\n0\t0\n0\n" +
           "-1\n0\n0\n0\n0\n0\n" + std::to_string(x) + "\t" + std::to_string(y) + "\n" + base +
           "\n0\n";
  };
  // After the header come the list flag, the zero counts of the two families before the entities,
  // the count 2 with its records, and 0 for the players.
  writeWholeFile(parent + "/D/classes.db",
                 "0\t160\n0\n0\n0\n2\n" + record("Entity", 5, 200, 150, "NULL") +
                     record("Tank", 6, 300, 150, "Entity") + "0\n");
  {
    Database db;
    ASSERT_EQ(db.load(parent.c_str(), "D"), 1);
    UserClassSet* s = databaseUserClasses();
    EXPECT_EQ(summary(s), "33: Global<>;31: Scenario<>;32: Entity<> Tank<Entity>;64: Player<>;");
    // Index 0 is the root, so Tank is at 1.
    UserClass* tank = s->family(TT_EntCode)->get(1);
    EXPECT_EQ(tank->x, 200);
    EXPECT_EQ(tank->y, 400);
    // The id is the one in the file, not a new one from the counter that ScratchInstall sets to
    // 100.
    EXPECT_EQ(tank->id, 6);
  }
}

TEST(UserClasses, ReadOnlyDamagedAndMissingClassFiles) {
  ScratchInstall install;
  std::string parent = install.file("dbs");
  fsMakeDirs(parent.c_str());
  {
    Database db;
    // Tank makes the saved set differ from a fresh one, so the checks below can tell classes that
    // were read from the plain roots.
    databaseUserClasses()->addEntityClass(new UserClass(TT_EntCode, "Tank"));
    SaveMode mode(0);
    ASSERT_EQ(db.save(parent.c_str(), "D"), 1);
  }
  std::string good = readWholeFile(parent + "/D/classes.db");
  // Damaged: the four roots stand, and a later save keeps the file as it is.
  std::string cut = good.substr(0, good.size() / 2);
  writeWholeFile(parent + "/D/classes.db", cut);
  {
    Database db;
    // It has to exist before the load, because only what is logged during its life can be found in
    // its text.
    Diagnostics diagnostics;
    // A damaged class file does not fail the load; the database opens, and the damage is reported
    // in the log.
    ASSERT_EQ(db.load(parent.c_str(), "D"), 1);
    // Tank must not show up: a set that was read in part is not kept.
    EXPECT_EQ(summary(databaseUserClasses()),
              "33: Global<>;31: Scenario<>;32: Entity<>;64: Player<>;");
    EXPECT_NE(diagnostics.text().find("classes.db is damaged"), std::string::npos);
    SaveMode mode(0);
    db.save(parent.c_str(), "D");
    // Writing the set now in memory would replace the user's classes with four bare roots. The
    // bytes must therefore be exactly those of the cut file, and the message tells the user that
    // the classes were not saved.
    EXPECT_EQ(readWholeFile(parent + "/D/classes.db"), cut);
    // messages can be null, and a std::string must not be built from a null pointer.
    EXPECT_NE(std::string(db.messages ? db.messages : "").find("Classes (sources) are read-only!"),
              std::string::npos);
  }
  // Missing: the four roots.
  fsRemoveTree((parent + "/D/classes.db").c_str());
  {
    Database db;
    ASSERT_EQ(db.load(parent.c_str(), "D"), 1);
    // Four objects are one root for each family.
    EXPECT_EQ(databaseUserClasses()->countObjects(), 4);
  }
  // Unwritable: a folder stands where the file would be; the message is added and the rest of
  // the database is saved.
  fsMakeDirs((parent + "/D/classes.db").c_str());
  {
    Database db;
    databaseUserClasses()->addEntityClass(new UserClass(TT_EntCode, "Tank"));
    SaveMode mode(0);
    Diagnostics quiet;
    db.save(parent.c_str(), "D");
    EXPECT_NE(std::string(db.messages ? db.messages : "").find("Classes (sources) are read-only!"),
              std::string::npos);
    // Text in D.opt shows that the save went on after the classes could not be written.
    EXPECT_FALSE(readWholeFile(parent + "/D/D.opt").empty());
    // The main file still names classes.db, so the reference is kept although that file was not
    // written.
    EXPECT_NE(readWholeFile(parent + "/D/D.db").find("classes.db"), std::string::npos);
  }
}

TEST(UserClasses, EntityChecksMeetTheClassSet) {
  ScratchInstall install;
  Database db;
  EntRep* e = addScout(db);
  // The entity refers to its class by name, so the name can be set before such a class exists;
  // check() is what notices the gap.
  e->setBaseClass("Tank");
  EXPECT_STREQ(e->check(), "Base class Tank not found for Scout\n");
  UserClass* tank = databaseUserClasses()->addEntityClass(new UserClass(TT_EntCode, "Tank"));
  // Null means that there is no complaint. Adding the class was enough, with no change to the
  // entity.
  EXPECT_EQ(e->check(), nullptr);
  // A player class of that name does not serve an entity.
  e->setBaseClass("Pilot");
  databaseUserClasses()->addPlayerClass(new UserClass(TT_PlyCode, "Pilot"));
  EXPECT_STREQ(e->check(), "Base class Pilot not found for Scout\n");
  // Renaming the class renames the entities' references.
  e->setBaseClass("Tank");
  ASSERT_EQ(tank->rename("Panzer", 1), 1);
  // The entity was not touched directly: rename() on the class reached it through the database.
  // Without that, check() would report Tank as not found.
  EXPECT_STREQ(e->baseClassName(), "Panzer");
  EXPECT_EQ(e->check(), nullptr);
}

TEST(UserClasses, SearchFindsClassesByCodeNameAndRoutine) {
  ScratchInstall install;
  Database db;
  UserClassSet* s = databaseUserClasses();
  UserClass* tank = s->addEntityClass(new UserClass(TT_EntCode, "Tank"));
  setCodeText(&tank->code.init, "armour = 3;\n");
  RoutineList* routines = tank->ensureRoutines();
  routines->addRoutine("Patrol");
  routines->setTexts("Patrol", "armour_check();\n", nullptr, nullptr);
  GfxObjList hits;
  // One hit is in Tank's init text and one in the text of its routine Patrol, and each object
  // found is put into the list.
  EXPECT_EQ(s->search("armour", nullptr, 0, 0, &hits), 2);
  EXPECT_TRUE(hits.hasElem(tank));
  EXPECT_TRUE(hits.hasElem(routines->routine(0)));
  // Replacing rewrites the texts.
  GfxObjList replaced;
  // The third argument, 1, turns on replacing; the count is again that of the places found, here
  // both of them rewritten.
  EXPECT_EQ(s->search("armour", "plating", 1, 0, &replaced), 2);
  EXPECT_STREQ(tank->code.init.text, "plating = 3;\n");
  // By name only: the classes and routines whose names start with the pattern.
  GfxObjList named;
  // The result counts matching names while the list collects objects, so the single match "Patrol"
  // returns 1 but lists the routine together with Tank.
  EXPECT_EQ(s->search("Pat", nullptr, 0, 1, &named), 1);
  EXPECT_EQ(named.count(), 2) << "the routine and its class";
}

// A class read in the engine keeps its code texts and the owner tags they were written with,
// as the design side does.
TEST(UserClasses, AnEngineReadKeepsTheCodeAndItsTags) {
  ScratchInstall install;
  UserClass tank(TT_EntCode, "Tank");
  // The id is set before writing because the code texts are written with their owner's id; 42 is
  // the value expected back in the tag.
  tank.id = 42;
  char source[] = "void Tank::fire() {}\n";
  tank.code.source.setText(source, nullptr);
  FILE* f = tmpfile();
  ASSERT_EQ(tank.write(f), 1);
  std::string written;
  for (int flavour : {0, 1}) {
    // Adds the flavour to a failure message, which otherwise would not tell which pass failed.
    SCOPED_TRACE(flavour);
    kernelSetEngine(flavour);
    // Both passes read the same bytes, so the file goes back to its start each time.
    rewind(f);
    // The name "X" differs from the written one, so "Tank" below can only come from the record.
    UserClass back(TT_EntCode, "X");
    ASSERT_EQ(back.read(f, 610), 1);
    kernelSetEngine(0);
    EXPECT_STREQ(back.name, "Tank");
    ASSERT_NE(back.code.source.text, nullptr);
    EXPECT_STREQ(back.code.source.text, source);
    EXPECT_EQ(back.code.source.ownerId, 42);
    EXPECT_STREQ(back.code.source.ownerName, "class.source");
  }
  fclose(f);
}
