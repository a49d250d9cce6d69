/*
 * Builds UsrInterface sets from declaration text, model objects or stored files and checks how
 * their classes are found, refreshed, copied and saved. A set holds classes, a class holds
 * variables, and a coordinate variable holds a nested set of its own; owner links lead back up,
 * and paths, full names and change tracking rely on them. Reading takes the format version from
 * the caller, so one fixture can stand for several versions and show which upgrades apply. Tests
 * that add from objects or consult the repository create a FakeIfaceServices first, and models and
 * folders are registered with it before the call that needs them.
 */
#include "dbobj/interface_set.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/log_file.h"
#include "core/paths.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "dbobj/tests/support/interface_fakes.h"
#include "dbobj/tests/support/test_objects.h"

namespace {

// Lists the classes in stored order, which the tests compare too because base classes have to come
// before derived ones.
std::vector<std::string> classNames(UsrInterface& set) {
  std::vector<std::string> out;
  for (int i = 0; i < set.classes.nbElem(); i++) out.push_back(set.classes[i]->name);
  return out;
}

std::string writtenSet(UsrInterface& set) {
  return captureWrite([&](FILE* f) { set.write(f); });
}

// Returns -1 when the fixture cannot be opened, which keeps a missing file apart from the 0 of a
// failed read. The version is the caller's choice and is not taken from the file.
int readFixture(UsrInterface& set, const char* name, int version) {
  FILE* f = fileOpen(testDataPath(name).c_str(), "r");
  if (f == nullptr) return -1;
  int ok = set.read(f, version);
  fclose(f);
  return ok;
}

// A null or empty name stands for the first class, and on an empty set that gives null. The second
// rename returns 0 because no class is called B any more.
TEST(InterfaceSetTest, GetFirstByNameAndLast) {
  UsrInterface set(nullptr, "S");
  EXPECT_EQ(set.get(nullptr), nullptr);
  EXPECT_EQ(set.get(""), nullptr);
  EXPECT_EQ(set.last(), nullptr);
  CInterface* a = addParsedClass(set, "A", "int x; //&&\n");
  CInterface* b = addParsedClass(set, "B", "int y; //&&\n");
  EXPECT_EQ(set.get(nullptr), a);
  EXPECT_EQ(set.get(""), a);
  EXPECT_EQ(set.get("B"), b);
  EXPECT_EQ(set.get("b"), nullptr);  // byte comparison
  EXPECT_EQ(set.last(), b);
  EXPECT_EQ(set.renameInterface("B", "Bee"), 1);
  EXPECT_EQ(set.renameInterface("B", "X"), 0);
  EXPECT_STREQ(b->name, "Bee");
}

TEST(InterfaceSetTest, RoundTripIsByteIdentical) {
  UsrInterface set(nullptr, "Drone Set");
  addParsedClass(set, "Pilot",
                 "float gain; //&& DEF[1.5]\nbool armed; //&& DEF[no]\nCoord3D home; //&&\n");
  // Bool input is normalised when it is set: "on" is stored, written and read back as "true".
  set.get("Pilot")->setValue("armed", "on");
  set.get("Pilot")->findVariable("home")->firstNested()->setValue("z", "120");
  addParsedClass(set, "Radio", "char channel[8]; //&& DEF[A 1]\n");
  std::string bytes = writtenSet(set);

  // Starts without a name, so the name and the classes checked below come from the stream.
  UsrInterface back(nullptr, nullptr);
  FILE* f = streamOf(bytes);
  ASSERT_EQ(back.read(f, DB_FILE_VERSION), 1);
  fclose(f);
  EXPECT_EQ(back.fileVersion, DB_FILE_VERSION);
  EXPECT_STREQ(back.name, "Drone Set");
  EXPECT_EQ(classNames(back), (std::vector<std::string>{"Pilot", "Radio"}));
  EXPECT_STREQ(back.get("Pilot")->getValue("armed"), "true");
  EXPECT_EQ(back.get("Pilot")->owner, &back);
  // The parts are set, class, variable and nested variable; the class inside the nested set is not
  // named.
  Variable* z = back.findPath("Drone Set:Pilot:home:z");
  ASSERT_NE(z, nullptr);
  EXPECT_STREQ(z->value, "120");
  EXPECT_EQ(writtenSet(back), bytes);
}

// One fixture is read under four versions. The set and class rename applies below 551, the
// variable rename from "clamped" to "grounded" below 575. So 550 gets both, 551 and 574 get the
// second, and 575 keeps the stored names.
TEST(InterfaceSetTest, OldVersionUpgradesAreAppliedOnceAndOnlyBelowTheirVersions) {
  struct Case {
    int version;
    const char* setName;
    const char* firstClass;
    const char* wheelVariable;
  };
  const Case cases[] = {
      {550, "FlightManager", "FlightManager", "grounded"},
      {551, "FlightManage", "FlightManage", "grounded"},
      {574, "FlightManage", "FlightManage", "grounded"},
      {575, "FlightManage", "FlightManage", "clamped"},
  };
  for (const Case& c : cases) {
    UsrInterface set(nullptr, nullptr);
    ASSERT_EQ(readFixture(set, "interface_set_v550_upgrades.txt", c.version), 1);
    EXPECT_STREQ(set.name, c.setName) << c.version;
    EXPECT_STREQ(set.classes[0]->name, c.firstClass) << c.version;
    EXPECT_STREQ(set.classes[1]->variables[0]->name, c.wheelVariable) << c.version;
    EXPECT_STREQ(set.get("LinearCtrl")->findVariable("agl")->value, "") << c.version;
    EXPECT_STREQ(set.classes[0]->getValue("mode"), "auto");  // 550 keeps a value = default
  }
  // Written and read again, the upgraded names stay as they are (no second upgrade).
  UsrInterface set(nullptr, nullptr);
  ASSERT_EQ(readFixture(set, "interface_set_v550_upgrades.txt", 550), 1);
  std::string bytes = writtenSet(set);
  // Reading the upgraded text as 550 runs the upgrades again, and they must leave a name that is
  // already new alone: "FlightManager" may not gain another letter.
  for (int version : {550, DB_FILE_VERSION}) {
    UsrInterface again(nullptr, nullptr);
    FILE* f = streamOf(bytes);
    ASSERT_EQ(again.read(f, version), 1);
    fclose(f);
    EXPECT_STREQ(again.name, "FlightManager");
    EXPECT_STREQ(again.classes[0]->name, "FlightManager");
    EXPECT_STREQ(again.classes[1]->variables[0]->name, "grounded");
    EXPECT_EQ(writtenSet(again), bytes);
  }
}

// Two limits next to each other: below 545 the agl variable of LinearCtrl is converted, and below
// 546 a value equal to its default is read as empty. At 545 kp is therefore still empty, while agl
// keeps its "0".
TEST(InterfaceSetTest, ValuesEqualToTheirDefaultsReadEmptyBefore546) {
  struct Case {
    int version;
    const char* agl;        // LinearCtrl agl with a default (value "0")
    const char* kp;         // value equal to its default
    const char* aglNoDef;   // LinearCtrl agl without a default
  };
  const Case cases[] = {
      {544, "", "", "true"},  // below 545: agl loses its value, or becomes "true"
      {545, "0", "", ""},
      {546, "0", "2.5", ""},
  };
  for (const Case& c : cases) {
    UsrInterface set(nullptr, nullptr);
    ASSERT_EQ(readFixture(set, "interface_set_v544.txt", c.version), 1);
    ASSERT_EQ(set.classes.nbElem(), 2);
    CInterface* first = set.classes[0];
    EXPECT_STREQ(first->findVariable("agl")->value, c.agl) << c.version;
    EXPECT_STREQ(first->findVariable("kp")->value, c.kp) << c.version;
    // The stored value may be empty, but the effective one is the same in all three versions
    // because the default takes over.
    EXPECT_STREQ(first->getValue("kp"), "2.5") << c.version;
    EXPECT_STREQ(set.classes[1]->findVariable("agl")->value, c.aglNoDef) << c.version;
  }
}

// The nested set is read with the version of the outer one, gets its own name, and is linked to
// the variable that holds it.
TEST(InterfaceSetTest, Version530NestedSetAndTwoFieldFlags) {
  UsrInterface set(nullptr, nullptr);
  ASSERT_EQ(readFixture(set, "interface_set_v530_nested.txt", 530), 1);
  CInterface* drone = set.get("Drone");
  ASSERT_NE(drone, nullptr);
  Variable* home = drone->findVariable("home");
  ASSERT_NE(home->nested, nullptr);
  EXPECT_STREQ(home->nested->name, "Home");
  EXPECT_EQ(home->nested->owningVariable, home);
  EXPECT_EQ(home->nested->fileVersion, 530);
  EXPECT_STREQ(home->firstNested()->getValue("x"), "10");
  EXPECT_STREQ(home->firstNested()->findVariable("y")->value, "");
  EXPECT_STREQ(drone->findVariable("speed")->value, "");
  // A path begins with the set's name and a full name does not: here both set and class are called
  // Drone, so the path has it twice and the full name once.
  EXPECT_EQ(set.findPath("Drone:Drone:home:x"), home->firstNested()->findVariable("x"));
  // The name of a nested set ends with the separator, so the class and then the variable are
  // simply appended to it. A set without a holder has an empty full name, which is why the chain
  // starts at the class.
  EXPECT_STREQ(home->nested->getFullName(), "Drone::home::");
  EXPECT_STREQ(home->firstNested()->getFullName(), "Drone::home::Coord2D");
  EXPECT_STREQ(home->firstNested()->findVariable("x")->getFullName(), "Drone::home::Coord2D::x");
  EXPECT_STREQ(set.getFullName(), "");
}

TEST(InterfaceSetTest, RemoveDuplicatesKeepsTheFirstAndKeepOnly) {
  UsrInterface set(nullptr, nullptr);
  ASSERT_EQ(readFixture(set, "interface_set_duplicates.txt", DB_FILE_VERSION), 1);
  ASSERT_EQ(set.classes.nbElem(), 2);
  // The result is the number of classes removed. The first of two equal names stays, and its gain
  // is 3.
  EXPECT_EQ(set.removeDuplicates(), 1);
  EXPECT_STREQ(set.get("Pilot")->getValue("gain"), "3");

  UsrInterface other(nullptr, "O");
  addParsedClass(other, "A", "");
  addParsedClass(other, "Mine", "");
  addParsedClass(other, "B", "");
  // Also returns how many were removed: A and B here, then the last one when the name is null,
  // which keeps nothing.
  EXPECT_EQ(other.keepOnly("Mine"), 2);
  EXPECT_EQ(classNames(other), (std::vector<std::string>{"Mine"}));
  EXPECT_EQ(other.keepOnly(nullptr), 1);
  EXPECT_EQ(other.classes.nbElem(), 0);
}

TEST(InterfaceSetTest, ApplyDefaultsToEveryClassAndLogTheOthers) {
  UsrInterface set(nullptr, "S");
  CInterface* a = addParsedClass(set, "A", "int speed; //&& DEF[1]\nchar mode[8]; //&&\n");
  CInterface* b = addParsedClass(set, "B", "int speed; //&& DEF[1]\n");
  FILE* saved = logFile;
  logFile = tmpfile();
  // Each name(value) entry goes to every class of the set, with blanks around the value cut off. A
  // has both variables; B lacks mode, which gives the log line expected below.
  set.applyDefaults("speed(10), mode( fast ),junk");
  fflush(logFile);
  rewind(logFile);
  char line[200] = "";
  char* got = fgets(line, sizeof(line), logFile);
  fclose(logFile);
  // Restored ahead of the checks, because a failing ASSERT_NE leaves the test at once.
  logFile = saved;
  EXPECT_STREQ(a->getValue("speed"), "10");
  EXPECT_STREQ(b->getValue("speed"), "10");
  EXPECT_STREQ(a->getValue("mode"), "fast");
  ASSERT_NE(got, nullptr);
  EXPECT_STREQ(line, "Cannot find variable <mode> in Interface <B>\n");
}

// A lone variable name is searched through all classes, so b is found in the second one. Two parts
// mean set and variable, and a wrong set name gives null even if the variable exists.
TEST(InterfaceSetTest, FindPathBySetNameAndVariable) {
  UsrInterface set(nullptr, "Set");
  addParsedClass(set, "A", "int a; //&&\n");
  CInterface* b = addParsedClass(set, "B", "int b; //&&\nCoord2D p; //&&\n");
  EXPECT_EQ(set.findPath("Set:b"), b->findVariable("b"));
  EXPECT_EQ(set.findPath("b"), b->findVariable("b"));
  EXPECT_EQ(set.findPath("Other:b"), nullptr);
  EXPECT_EQ(set.findPath("Set:B:p:x"), b->findVariable("p")->firstNested()->findVariable("x"));
  EXPECT_EQ(set.findPath("Set:zz"), nullptr);
  EXPECT_EQ(set.findPath(nullptr), nullptr);
}

TEST(InterfaceSetTest, CopyIsDeepAndKeepsOwnerLinks) {
  TestObj owner(TT_Logic, "L");
  UsrInterface set(&owner, "L");
  addParsedClass(set, "L", "int a; //&& DEF[1]\nCoord2D p; //&&\n");
  set.changeCount = 3;
  // Non-zero on purpose: the copy must start with 0 in both counters.
  set.mark = 5;
  UsrInterface* copy = set.duplicate();
  // The owning object is shared and not copied; the classes, variables and nested sets are new.
  EXPECT_EQ(copy->ownerObject, &owner);
  EXPECT_STREQ(copy->name, "L");
  EXPECT_EQ(copy->changeCount, 0);
  EXPECT_EQ(copy->mark, 0);
  ASSERT_EQ(copy->classes.nbElem(), 1);
  CInterface* c = copy->classes[0];
  EXPECT_NE(c, set.classes[0]);
  EXPECT_EQ(c->owner, copy);
  Variable* p = c->findVariable("p");
  // The nested set has to point at the copied variable. With a link to the original, climbing to
  // the owner would leave the copy.
  EXPECT_EQ(p->nested->owningVariable, p);
  EXPECT_EQ(copy->isOwnerType(TT_Logic), 1);
  EXPECT_EQ(p->nested->isOwnerType(TT_Logic), 1);  // through the holder's class and set
  EXPECT_EQ(p->nested->isOwnerType(TT_Entity), 0);
  c->setValue("a", "9");
  EXPECT_STREQ(set.get("L")->getValue("a"), "1");

  // Through the virtual slot of the root: the target's own classes are replaced.
  UsrInterface target(nullptr, "T");
  addParsedClass(target, "Old", "");
  // Called through the base type, the copy depends on what the target is: a set gets its classes
  // and name replaced, while a plain root takes only the common part, where the mark becomes 0 and
  // not the source's 5.
  ItemRoot* root = &set;
  EXPECT_EQ(root->copyTo(&target), &target);
  EXPECT_EQ(classNames(target), (std::vector<std::string>{"L"}));
  EXPECT_STREQ(target.name, "L");
  ItemRoot plain;
  plain.mark = 4;
  EXPECT_EQ(root->copyTo(&plain), &plain);
  EXPECT_EQ(plain.mark, 0);
  delete copy;
}

// The kind of object decides where the declarations come from and how many classes result. Adding
// the same object again refreshes the class with the same name, so the set does not grow.
TEST(InterfaceSetTest, AddFromObjectOfEachKind) {
  FakeIfaceServices services;
  IfaceObj logic(TT_Logic, "Patrol", "int legs; //&& DEF[4]\n");
  logic.iface.addFromObject(&logic);
  EXPECT_EQ(classNames(logic.iface), (std::vector<std::string>{"Patrol"}));
  EXPECT_STREQ(logic.iface.get("Patrol")->getValue("legs"), "4");
  // Differs from the default 4, so a 6 after the refresh proves that the value survived.
  logic.iface.get("Patrol")->setValue("legs", "6");
  logic.iface.addFromObject(&logic);  // refreshed, values kept
  EXPECT_EQ(logic.iface.classes.nbElem(), 1);
  EXPECT_STREQ(logic.iface.get("Patrol")->getValue("legs"), "6");

  IfaceObj routine(TT_Routine, "Climb", "int ignored; //&&\n");
  routine.iface.addFromObject(&routine);  // no data code: the default data text
  CInterface* r = routine.iface.get("Climb");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->variables.nbElem(), 1);
  EXPECT_STREQ(r->findVariable("speed")->unit, "m/s");
  routine.hasRoutineData = true;
  routine.routineData = "float rate; //&& DEF[2]\n";
  routine.iface.addFromObject(&routine);
  // r is still the same class object after the refresh, which parses the new text into it: rate
  // appears and speed from the default text is gone.
  EXPECT_STREQ(r->getValue("rate"), "2");
  EXPECT_EQ(r->findVariable("speed"), nullptr);

  IfaceObj base(TT_DataModel, "Vehicle", "float mass; //&& DEF[1000]\n");
  IfaceObj car(TT_Component, "Car", "int doors; //&& DEF[4]\n");
  // A component brings its base model along, with the base class placed first.
  car.baseModel = &base;
  car.iface.addFromObject(&car);
  EXPECT_EQ(classNames(car.iface), (std::vector<std::string>{"Vehicle", "Car"}));
  EXPECT_STREQ(car.iface.get("Vehicle")->getValue("mass"), "1000");
  EXPECT_EQ(car.iface.changeCount, 0);

  IfaceObj loop(TT_DataModel, "Loop", "int a; //&&\n");
  loop.baseModel = &loop;  // a chain that loops ends
  loop.iface.addFromObject(&loop);
  EXPECT_EQ(classNames(loop.iface), (std::vector<std::string>{"Loop"}));

  // An entity supplies no class of its own, so nothing is added even though it carries
  // declarations.
  IfaceObj entity(TT_Entity, "E", "int a; //&&\n");
  entity.iface.addFromObject(&entity);
  EXPECT_EQ(entity.iface.classes.nbElem(), 0);
}

// A class keeps its name cut to 79 characters. An object with a longer name must still find
// its own class: refreshed from the object, renamed after it and kept by syncNames, the set
// holds one class per level with its values (compared whole, each refresh added a class of
// defaults and syncNames dropped the data model's own).
TEST(InterfaceSetTest, ObjectsWithLongNamesKeepTheirOneClass) {
  FakeIfaceServices services;
  struct Case { int type; size_t length; };
  // 79 is the longest name stored whole and 80 the first that is cut; the others go well beyond,
  // one for each kind of object that adds classes here.
  const Case cases[] = {
      {TT_Logic, 79}, {TT_Logic, 80}, {TT_Routine, 150}, {TT_DataModel, 80}, {TT_Component, 200},
  };
  for (const Case& c : cases) {
    const std::string name = "N" + std::string(c.length - 1, 'x');
    // The base name has 90 characters, so it is cut as well and the component case tests a long
    // name on both levels.
    IfaceObj base(TT_DataModel, (std::string(90, 'B')).c_str(), "float mass; //&& DEF[1]\n");
    IfaceObj object(c.type, name.c_str(), "int legs; //&& DEF[4]\n");
    object.hasRoutineData = true;
    object.routineData = "int legs; //&& DEF[4]\n";
    if (c.type == TT_Component) object.baseModel = &base;
    // A component holds its base class and its own, the other kinds just one.
    const int levels = c.type == TT_Component ? 2 : 1;
    object.iface.addFromObject(&object);
    // The lookup gets the uncut name and must still match the stored 79 characters.
    ASSERT_NE(object.iface.get(name.c_str()), nullptr) << c.type << " " << c.length;
    object.iface.get(name.c_str())->setValue("legs", "6");
    // Refresh, sync, refresh: if any step failed to recognise the class, either the count would
    // grow or legs would fall back from 6 to the default 4.
    object.iface.addFromObject(&object);
    object.iface.syncNames(&object);
    object.iface.addFromObject(&object);
    EXPECT_EQ(object.iface.classes.nbElem(), levels) << c.type << " " << c.length;
    ASSERT_NE(object.iface.get(name.c_str()), nullptr) << c.type << " " << c.length;
    EXPECT_STREQ(object.iface.get(name.c_str())->getValue("legs"), "6") << c.type << " " << c.length;
    EXPECT_EQ(object.iface.renameInterface(name.c_str(), "Short"), 1) << c.length;
    EXPECT_NE(object.iface.get("Short"), nullptr);
  }
}

TEST(InterfaceSetTest, AddFromObjectThroughAClassHeader) {
  FakeIfaceServices services;
  std::string folder = tempPath("db");
  dirRemove(folder.c_str());
  dirCreate((folder + "/include").c_str());
  writeWholeFile(folder + "/include/radar.h", "int range; //&& DEF[40000]\n");
  services.dbFolder = folder;
  IfaceObj radar(TT_GlStudio, "Radar");
  // With this setting the declarations are read from the header file named next, in the include
  // folder of the database.
  radar.declarationSource = 1;
  radar.headerFile = "radar.h";
  radar.iface.addFromObject(&radar);
  EXPECT_STREQ(radar.iface.get("Radar")->getValue("range"), "40000");
  // The header is not found and the result is 0, yet the class Extra stays in the set, as the list
  // below shows.
  EXPECT_EQ(radar.iface.addClassHeader("missing", "Extra"), 0);
  EXPECT_EQ(radar.iface.addClassHeader("radar", "Radar2"), 1);
  EXPECT_EQ(classNames(radar.iface), (std::vector<std::string>{"Radar", "Extra", "Radar2"}));
  EXPECT_EQ(radar.iface.get("Radar2")->owner, &radar.iface);
  dirRemove(folder.c_str());
}

TEST(InterfaceSetTest, SyncNamesByOwnerKind) {
  FakeIfaceServices services;
  IfaceObj logic(TT_Logic, "NewName");
  UsrInterface set(&logic, "s");
  CInterface* c = addParsedClass(set, "OldName", "int a; //&&\n");
  // Emptied by hand, so that the label checked later must have been filled in again from the
  // variable's name.
  c->findVariable("a")->label[0] = '\0';
  set.syncNames(&logic);
  EXPECT_STREQ(c->name, "NewName");
  EXPECT_STREQ(c->getLabel("a"), "a");

  IfaceObj base(TT_DataModel, "Base");
  IfaceObj model(TT_DataModel, "Model");
  model.baseModel = &base;
  UsrInterface mset(&model, "m");
  addParsedClass(mset, "Base", "");
  addParsedClass(mset, "Stray", "");
  addParsedClass(mset, "Model", "");
  // For a data model the set is matched against the chain of base models: Base and Model belong to
  // it and stay in order, Stray does not and is removed. The null object that follows changes
  // nothing.
  mset.syncNames(&model);
  EXPECT_EQ(classNames(mset), (std::vector<std::string>{"Base", "Model"}));
  mset.syncNames(nullptr);
  EXPECT_EQ(mset.classes.nbElem(), 2);
}

// The stack holds the open blocks, and a DEF goes to the innermost one. speed is set in A and mode
// in B; once B is closed, x goes to A again. The DEF inside MBR is passed over, so mode stays
// "fast", and after A is closed no class receives speed 9.
TEST(InterfaceSetTest, ClassTagsWalkNestedBlocks) {
  UsrInterface set(nullptr, "S");
  CInterface* a = addParsedClass(set, "A", "int speed; //&&\nint x; //&&\n");
  CInterface* b = addParsedClass(set, "B", "char mode[8]; //&&\n");
  Array<CInterface> stack;
  const char* text =
      "CLASS[A] DEF[speed, 5] CLASS[B] DEF[mode, fast ] MBR[DEF[mode,skipped]] CLASS[/B] "
      "DEF[x,1] CLASS[/A] DEF[speed,9]";  // outside every block: no class to take it
  const char* end = set.parseClassTags(0, text, &stack);
  ASSERT_NE(end, nullptr);
  // Success returns the position behind the last character read and leaves the stack empty; an
  // unknown class name gives null instead.
  EXPECT_EQ(end, text + strlen(text));
  EXPECT_EQ(stack.nbElem(), 0);
  EXPECT_STREQ(a->getValue("speed"), "5");
  EXPECT_STREQ(a->getValue("x"), "1");
  EXPECT_STREQ(b->getValue("mode"), "fast");
  EXPECT_EQ(set.parseClassTags(0, "CLASS[Nope] DEF[a,1]", &stack), nullptr);
}

TEST(InterfaceSetTest, CheckValuesNamesTheClass) {
  UsrInterface set(nullptr, "S");
  addParsedClass(set, "A", "int a; //&& MMX[0,5] DEF[1]\n");
  CInterface* b = addParsedClass(set, "B", "int b; //&& MMX[0,5] DEF[1]\n");
  EXPECT_EQ(set.checkValues(), nullptr);
  b->setValue("b", "6");
  // The class name is put in front of the message from the class; A passes, so the first failure
  // is in B.
  EXPECT_STREQ(set.checkValues(), "B: B(6) is outbound [0,5]");
}

TEST(InterfaceSetTest, ValuesSavedRestoredClearedAndCopied) {
  UsrInterface set(nullptr, "S");
  CInterface* a = addParsedClass(set, "A", "int a; //&&\nCoord2D p; //&&\n");
  a->setValue("a", "1");
  a->findVariable("p")->firstNested()->setValue("x", "2");
  // Takes in nested values too: x goes back from 6 to 2 together with a.
  set.saveValues();
  a->setValue("a", "5");
  a->findVariable("p")->firstNested()->setValue("x", "6");
  set.restoreValues();
  EXPECT_STREQ(a->getValue("a"), "1");
  EXPECT_STREQ(a->findVariable("p")->firstNested()->getValue("x"), "2");

  UsrInterface other(nullptr, "O");
  CInterface* o = addParsedClass(other, "A", "int a; //&&\nCoord2D p; //&&\n");
  other.copyValuesFrom(&set);
  EXPECT_STREQ(o->getValue("a"), "1");
  EXPECT_STREQ(o->findVariable("p")->firstNested()->getValue("x"), "2");

  // The change is reported up through the class to the set, which remembers the variable.
  // clearChanged has to undo all of it: the count, the remembered variable and the variable's own
  // flag.
  a->findVariable("a")->touch();
  EXPECT_EQ(set.lastChanged, a->findVariable("a"));
  set.clearChanged();
  EXPECT_EQ(set.changeCount, 0);
  EXPECT_EQ(set.lastChanged, nullptr);
  EXPECT_EQ(a->findVariable("a")->changed, 0);
  set.clearValues(1);
  EXPECT_STREQ(a->findVariable("p")->firstNested()->findVariable("x")->value, "");
}

TEST(InterfaceSetTest, SyncWithOtherSetAndRepository) {
  FakeIfaceServices services;
  UsrInterface set(nullptr, "S");
  CInterface* a = addParsedClass(set, "A", "int a; //&& DEF[1]\n");
  UsrInterface other(nullptr, "O");
  CInterface* oa = addParsedClass(other, "A", "int a; //&& DEF[1]\n");
  oa->setValue("a", "8");
  set.syncWith(&other);
  // The other set's effective value, 8, becomes the default here and not the value, although both
  // texts say DEF[1].
  EXPECT_STREQ(a->findVariable("a")->defaultValue, "8");

  IfaceObj repo(TT_DataModel, "A");
  CInterface* ra = addParsedClass(repo.iface, "A", "int a; //&& DEF[3]\n");
  (void)ra;
  services.models.push_back(&repo);
  // Now the registered model is the source, and its default 3 replaces the 8 taken over before.
  set.syncWithClasses();
  EXPECT_STREQ(a->findVariable("a")->defaultValue, "3");
}

TEST(InterfaceSetTest, CutShortSetKeepsTheClassesRead) {
  // The stream announces two classes. A is complete with no variables; B promises one variable and
  // ends there, so B is dropped and A is kept.
  FILE* f = streamOf("S\n2\nA\n0\nB\n1\n");
  UsrInterface set(nullptr, nullptr);
  testing::internal::CaptureStdout();
  EXPECT_EQ(set.read(f, DB_FILE_VERSION), 0);
  std::string out = testing::internal::GetCapturedStdout();
  fclose(f);
  EXPECT_NE(out.find("class 2 of 2 cut short"), std::string::npos);
  EXPECT_EQ(classNames(set), (std::vector<std::string>{"A"}));
}

}  // namespace
