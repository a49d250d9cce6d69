/*
 * Checks what BaseObj adds to a database item: base-class names, owner links, code texts, the text
 * form, picking, selection and runtime messages. The tests work on CodedBox objects, and where an
 * operation asks its surroundings for siblings, groups or a highlight value, a fake declared in
 * the test answers, so it has to exist before the call. Several operations behave differently in
 * an engine, and the flavour is a process-wide switch that goes back to design after each test.
 * Slot numbers and template texts are compared exactly and act as a fixed contract.
 */
#include "dbobj/base_obj.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "core/kernel_flavour.h"
#include "core/type_codes.h"
#include "dbobj/obj_list.h"
#include "link/ring_records.h"
#include "dbobj/tests/support/coded_fakes.h"
#include "dbobj/tests/support/test_objects.h"

namespace {

class BaseObjTest : public ::testing::Test {
 protected:
  // The flavour and the two code switches are globals, so a value set in one test would otherwise
  // carry over into the next.
  void TearDown() override {
    kernelSetEngine(0);
    omitCode = 0;
    codeMarkers = 0;
  }
};

// Generated code and the classes built on coded objects rely on the slot order; the
// destructor takes two table entries (slot 2), so slot n >= 3 is table index n.
TEST_F(BaseObjTest, VirtualOperationsKeepTheirSlotOrder) {
  struct Slot {
    long index;
    long expected;
    const char* name;
  };
  // An operation inserted in the middle moves those behind it: one placed before getPoint would
  // push getPoint from 47 to 48 and shift the rest of the table. New operations therefore belong
  // after hasBaseClass. The cast on copyTo names its signature, which selects the overload to
  // measure.
  const Slot slots[] = {
      // Replaced operations keep the slot of Base.
      {vtableSlot(&BaseObj::clear), 4, "clear"},
      {vtableSlot(&BaseObj::write), 7, "write"},
      {vtableSlot(&BaseObj::read), 8, "read"},
      {vtableSlot(&BaseObj::rename), 9, "rename"},
      {vtableSlot(&BaseObj::select), 25, "select"},
      {vtableSlot(&BaseObj::relink), 28, "relink"},
      {vtableSlot(&BaseObj::resetOwners), 29, "resetOwners"},
      {vtableSlot(&BaseObj::toggleLock), 31, "toggleLock"},
      {vtableSlot(&BaseObj::unlink), 33, "unlink"},
      {vtableSlot(&BaseObj::getCode), 37, "getCode"},
      // Appended, in order.
      {vtableSlot(&BaseObj::runtimeRefresh), 40, "runtimeRefresh"},
      {vtableSlot(&BaseObj::pickTypeExcept), 41, "pickTypeExcept"},
      {vtableSlot(&BaseObj::pickType), 42, "pickType"},
      {vtableSlot(&BaseObj::pickExcept), 43, "pickExcept"},
      {vtableSlot(&BaseObj::getPointLink), 44, "getPointLink"},
      {vtableSlot(&BaseObj::hitSide), 45, "hitSide"},
      {vtableSlot(&BaseObj::generate), 46, "generate"},
      {vtableSlot(&BaseObj::getPoint), 47, "getPoint"},
      {vtableSlot(&BaseObj::setPoint), 48, "setPoint"},
      {vtableSlot(&BaseObj::isPointFree), 49, "isPointFree"},
      {vtableSlot(&BaseObj::deletePoint), 50, "deletePoint"},
      {vtableSlot(&BaseObj::getInterface), 51, "getInterface"},
      {vtableSlot(&BaseObj::searchCode), 52, "searchCode"},
      {vtableSlot(&BaseObj::setBaseClass), 53, "setBaseClass"},
      {vtableSlot(&BaseObj::getFullName), 54, "getFullName"},
      {vtableSlot(&BaseObj::saveValues), 55, "saveValues"},
      {vtableSlot(&BaseObj::restoreValues), 56, "restoreValues"},
      {vtableSlot(&BaseObj::unselect), 57, "unselect"},
      {vtableSlot(&BaseObj::decHighlight), 58, "decHighlight"},
      {vtableSlot(&BaseObj::onRuntimeMsg), 59, "onRuntimeMsg"},
      {vtableSlot(&BaseObj::onRuntimeMsgTyped), 60, "onRuntimeMsgTyped"},
      {vtableSlot(static_cast<void (BaseObj::*)(BaseObj*)>(&BaseObj::copyTo)), 61, "copyTo"},
      {vtableSlot(&BaseObj::connectArrow), 62, "connectArrow"},
      {vtableSlot(&BaseObj::fitSize), 63, "fitSize"},
      {vtableSlot(&BaseObj::isOn), 64, "isOn"},
      {vtableSlot(&BaseObj::isOff), 65, "isOff"},
      {vtableSlot(&BaseObj::setLogic), 66, "setLogic"},
      {vtableSlot(&BaseObj::setKnowledge), 67, "setKnowledge"},
      {vtableSlot(&BaseObj::setBehaviorTree), 68, "setBehaviorTree"},
      {vtableSlot(&BaseObj::setModel), 69, "setModel"},
      {vtableSlot(&BaseObj::setGraph), 70, "setGraph"},
      {vtableSlot(&BaseObj::setOwnerLink7), 71, "setOwnerLink7"},
      {vtableSlot(&BaseObj::setOwnerLink8), 72, "setOwnerLink8"},
      {vtableSlot(&BaseObj::setPattern), 73, "setPattern"},
      {vtableSlot(&BaseObj::findById), 74, "findById"},
      {vtableSlot(&BaseObj::findByTypeName), 75, "findByTypeName"},
      {vtableSlot(&BaseObj::findByTypeId), 76, "findByTypeId"},
      {vtableSlot(&BaseObj::isDetached), 77, "isDetached"},
      {vtableSlot(&BaseObj::hasBaseClass), 78, "hasBaseClass"},
  };
  for (const auto& s : slots) EXPECT_EQ(s.index, s.expected) << s.name;
  // The code-part defaults live in the second base: a derived class appends from slot 79.
  struct Next : CodedBox {
    Next() : CodedBox(5, "n") {}
    virtual int appended() { return 0; }
  };
  // BaseObj ends at slot 78, so 79 also shows that CodedBox adds no virtual operation of its own
  // in between.
  EXPECT_EQ(vtableSlot(&Next::appended), 79);
  // A result of -1 stands for a function that is not virtual. These two must stay so, since making
  // one virtual would change the table.
  EXPECT_EQ(vtableSlot(&BaseObj::hasBaseClassName), -1);
  EXPECT_EQ(vtableSlot(&BaseObj::copyFrom), -1);
}

TEST_F(BaseObjTest, NewObjectAndCodeDefaults) {
  CodedBox task(5, "t");
  EXPECT_EQ(task.colour, 0xFFFFFF);
  EXPECT_TRUE(task.hasDefaultColour());
  EXPECT_EQ(task.baseClass, nullptr);
  EXPECT_EQ(task.sourceId, 0);
  EXPECT_STREQ(task.getSource(), "// The function must return true or false\n\nreturn false;\n");
  EXPECT_STREQ(task.getVariables(), "// Declare here your local data\n\n");
  // The callback template of every type code but the entity and player codes.
  EXPECT_STREQ(task.getInit(),
               "// Callback part\n// function udata() (returning void*) can be used.\n"
               "// Use edata() to get the Event data\n// Use ename() to get the Event name\n\n"
               "switch (_phase) {\n\n"
               "  case INIT: {\n  } break;\n\n"
               "  case RESET: {\n  } break;\n\n"
               "  case START: {  // when SIM start\n  } break;\n\n"
               "  case PAUSE: {  // when SIM pause\n  } break;\n\n"
               "  case RESUME: { // when SIM resume\n  } break;\n\n"
               "  case STOP: {   // when SIM stop\n  } break;\n\n"
               "  case CLEAN: {  // at exit\n  } break;\n\n"
               "  case EXIT: {\n  } break;\n\n"
               "  case SNAPSHOT: {\n  } break;\n\n"
               "  case RESTORE: {\n  } break;\n\n"
               "  case REBUILD: {\n  } break;\n\n"
               "  case TIME_JUMP: {\n    int new_time = *_udata(int); // in seconds\n    (void) new_time;\n  } break;\n\n"
               "  case ADD_ENTITY: {\n   Entity* ent = _udata(Entity);\n   (void) ent;\n  } break;\n\n"
               "  case DEL_ENTITY: {\n   Entity* ent = _udata(Entity);\n   (void) ent;\n  } break;\n\n"
               "  case ENTITY_FOCUS: {\n   Entity* ent = _udata(Entity);\n   (void) ent;\n  } break;\n\n"
               "  case ENTITY_UNFOCUS: {\n     Entity* ent = _udata(Entity);\n     (void) ent;\n  } break;\n"
               "}\n");
  // The instance template of the entity (32) and player (64) codes, RESIZE last.
  const char* const instanceTemplate =
      "// Instance Entity/Player callback part\n"
      "// function udata() (returning void*) can be used.\n\n"
      "switch (_phase) {\n\n"
      "  case INIT: {\n  } break;\n\n"
      "  case RESET: {\n  } break;\n\n"
      "  case START: {  // when SIM start\n  } break;\n\n"
      "  case PAUSE: {  // when SIM pause\n  } break;\n\n"
      "  case RESUME: { // when SIM resume\n  } break;\n\n"
      "  case STOP: {   // when SIM stop\n  } break;\n\n"
      "  case ENABLE: {\n  } break;\n\n"
      "  case DISABLE: {\n  } break;\n\n"
      "  case ENTITY_FOCUS: {\n   Entity* ent = _udata(Entity);\n   (void) ent;\n  } break;\n\n"
      "  case ENTITY_UNFOCUS: {\n     Entity* ent = _udata(Entity);\n     (void) ent;\n  } break;\n\n"
      "  case CLEAN: {  // at exit\n  } break;\n\n"
      "  case SNAPSHOT: {\n  } break;\n\n"
      "  case RESTORE: {\n  } break;\n\n"
      "  case REBUILD: {\n  } break;\n\n"
      "  case RESIZE: {  // called at cv_rtc->scenario->resize()\n  } break;\n"
      "}\n";
  // Both codes share one text. Compared with the callback template it has no EXIT, TIME_JUMP,
  // ADD_ENTITY or DEL_ENTITY case, and it gains ENABLE, DISABLE and RESIZE.
  for (int type : {32, 64}) {
    CodedBox instanceCode(type, "e");
    EXPECT_STREQ(instanceCode.getInit(), instanceTemplate) << type;
  }
  // A default text is not stored.
  std::string same = task.getSource();
  task.setSource(&same[0]);
  // Storing a text equal to the template leaves the pointer null, and getCode then returns null as
  // well. This is how an untouched template is told apart from code that somebody wrote.
  EXPECT_EQ(task.source.text, nullptr);
  EXPECT_EQ(task.getCode(), nullptr);
  std::string code = "// checks\nreturn speed > 3; // fast\n";
  task.setSource(&code[0]);
  // The comment line at the top is skipped, while the comment behind the statement stays because
  // it shares a line with code.
  EXPECT_STREQ(task.getCode(), "return speed > 3; // fast\n");
}

// Base-class names are cleaned like item names, and an empty string is stored as null. Null and ""
// therefore both match an object without a base class, but "" does not match one that has a name.
TEST_F(BaseObjTest, BaseClassNamesAndScopes) {
  CodedBox e(5, "e");
  e.setBaseClass("my group");
  EXPECT_STREQ(e.baseClass, "my_group");
  EXPECT_TRUE(e.hasBaseClass());
  EXPECT_TRUE(e.hasBaseClassName("my_group"));
  EXPECT_FALSE(e.hasBaseClassName(""));
  e.setBaseClass("");
  EXPECT_EQ(e.baseClass, nullptr);
  EXPECT_TRUE(e.hasBaseClassName(nullptr));
  EXPECT_TRUE(e.hasBaseClassName(""));

  struct Scope {
    const char* base;
    const char* scope;
  };
  // The scope is what stands before the last "::", so "A::B::C" gives "A::B". With no separator,
  // nothing in front of it or no base class at all, the result is an empty string and not null.
  const Scope scopes[] = {{"A::B::C", "A::B"}, {"A", ""}, {"::C", ""}, {nullptr, ""},
                          {"Top::Sub", "Top"}};
  for (const auto& s : scopes) {
    e.setBaseClass(s.base);
    EXPECT_STREQ(e.getBaseClassScope(), s.scope) << (s.base ? s.base : "null");
  }

  struct Part {
    const char* base;
    const char* part;
    int has;
  };
  // Parts are compared as whole names between separators: "B" is found in "A::B::C" but not in
  // "A::BB::C" or "AB::C". A null or empty part matches an object without a base class, and a null
  // part does not match one that has a base class.
  const Part parts[] = {{"A::B::C", "B", 1}, {"A::B::C", "A", 1}, {"A::B::C", "C", 1},
                        {"A::BB::C", "B", 0}, {"AB::C", "B", 0},   {nullptr, nullptr, 1},
                        {nullptr, "", 1},     {nullptr, "A", 0},   {"A", nullptr, 0}};
  for (const auto& p : parts) {
    e.setBaseClass(p.base);
    EXPECT_EQ(e.baseClassHasPart(p.part), p.has)
        << (p.base ? p.base : "null") << " / " << (p.part ? p.part : "null");
  }
}

TEST_F(BaseObjTest, TextFormRoundTripWithBaseClassAndColour) {
  CodedBox a(5, "task1");
  a.id = 12;
  a.setBaseClass("a b");
  a.colour = 0x00FF00;
  std::string code = "x = 2;\n";
  a.setSource(&code[0]);
  std::string path = tempPath("obj.txt");
  ASSERT_EQ(dbSaveItem(path.c_str(), &a), 1);
  std::string written = readWholeFile(path);
  // The header "5\t610\n" takes six characters and the base class follows it directly, before the
  // name. The same offset of six is used further down to find the NULL that stands for no base
  // class.
  EXPECT_EQ(written.substr(0, 10), "5\t610\na_b\n");
  // The colour is written in decimal on a line of its own: 0x00FF00 is 65280.
  EXPECT_NE(written.find("\n65280\n"), std::string::npos);
  // The code parts are tagged with the object's identity when written.
  EXPECT_EQ(a.source.ownerId, 12);
  EXPECT_EQ(a.source.ownerType, 5);

  CodedBox b(5, "other");
  // Filled with 99 to show that a load clears it. This field records the original that an object
  // was copied from, and an object read from a file starts without one.
  b.sourceId = 99;
  ASSERT_EQ(dbLoadItem(path.c_str(), &b), 1);
  EXPECT_STREQ(b.name, "task1");
  EXPECT_EQ(b.id, 12);
  EXPECT_STREQ(b.baseClass, "a_b");
  EXPECT_EQ(b.colour, 0x00FF00);
  EXPECT_EQ(b.sourceId, 0);
  EXPECT_STREQ(b.source.text, "x = 2;\n");

  CodedBox none(5, "n");
  none.id = 3;
  ASSERT_EQ(dbSaveItem(path.c_str(), &none), 1);
  EXPECT_EQ(readWholeFile(path).substr(6, 5), "NULL\n");
  // b still has the base class "a_b" from the first load, so the null below proves that the reader
  // removes an old name when the file holds NULL.
  ASSERT_EQ(dbLoadItem(path.c_str(), &b), 1);
  EXPECT_EQ(b.baseClass, nullptr);
}

// The reader chooses by the version in the header: below 410 it expects no colour line and the
// object ends with the default colour, from 410 on it reads the value.
TEST_F(BaseObjTest, OldFilesBeforeVersion410HaveNoColourLine) {
  CodedBox v409(5, "x");
  ASSERT_EQ(dbLoadItem(testDataPath("base_obj_v409.txt").c_str(), &v409), 1);
  EXPECT_STREQ(v409.name, "task1");
  EXPECT_EQ(v409.id, 7);
  EXPECT_STREQ(v409.baseClass, "Group_A");
  EXPECT_EQ(v409.colour, 0xFFFFFF);
  EXPECT_STREQ(v409.source.text, "x = 1;");

  CodedBox v410(5, "x");
  ASSERT_EQ(dbLoadItem(testDataPath("base_obj_v410.txt").c_str(), &v410), 1);
  EXPECT_EQ(v410.baseClass, nullptr);   // "NULL" reads as none
  EXPECT_EQ(v410.colour, 255);
}

TEST_F(BaseObjTest, CutShortFileLeavesTheObjectAsItWas) {
  CodedBox obj(5, "keep");
  obj.setBaseClass("G");
  obj.colour = 42;
  std::string code = "kept();\n";
  obj.setSource(&code[0]);
  // The base class, the colour and the code are checked as well as the name, because a reader that
  // assigned fields one by one would leave a mix of old and new values.
  EXPECT_EQ(dbLoadItem(testDataPath("base_obj_cut_short.txt").c_str(), &obj), 0);
  EXPECT_STREQ(obj.name, "keep");
  EXPECT_STREQ(obj.baseClass, "G");
  EXPECT_EQ(obj.colour, 42);
  EXPECT_STREQ(obj.source.text, "kept();\n");

  // A base-class word longer than its 511 characters is refused, not overflowed.
  std::string longWord(600, 'g');
  FILE* f = streamOf(longWord + "\ntask1\n7\t5\n0\t0\n0\n");
  // Version 409 is passed by hand because the stream has no header, and it also means that no
  // colour line is expected.
  EXPECT_EQ(obj.read(f, 409), 0);
  fclose(f);
  EXPECT_STREQ(obj.baseClass, "G");
}

// The owners are added from the lowest rank to the highest, so each new one must replace the
// prefix of the one before: ownerLink7, context, knowledge, logic. A single owner is shown, giving
// "L::E" and not a chain such as "L::K::E".
TEST_F(BaseObjTest, FullNameUsesTheFirstOwner) {
  CodedBox logic(1, "L"), knowledge(12, "K"), context(29, "C"), spare(1, "S");
  CodedBox e(5, "E");
  EXPECT_STREQ(e.getFullName(), "E");
  e.setOwnerLink7(&spare);
  EXPECT_STREQ(e.getFullName(), "S::E");
  e.setContext(&context);
  EXPECT_STREQ(e.getFullName(), "C::E");
  e.setKnowledge(&knowledge);
  EXPECT_STREQ(e.getFullName(), "K::E");
  e.setLogic(&logic);
  EXPECT_STREQ(e.getFullName(), "L::E");

  // unlink forgets every link to the object; resetOwners clears scenario, logic, knowledge
  // and behaviour tree.
  e.setModel(&logic);
  // Logic, model and pattern now hold the same pointer. unlink compares each link with its
  // argument, so all three become null while the knowledge, a different object, stays.
  e.setPattern(&logic);
  e.unlink(&logic);
  EXPECT_EQ(e.logic, nullptr);
  EXPECT_EQ(e.model, nullptr);
  EXPECT_EQ(e.pattern, nullptr);
  EXPECT_EQ(e.knowledge, &knowledge);
  e.setScenario(&context);
  e.resetOwners();
  EXPECT_EQ(e.knowledge, nullptr);
  EXPECT_EQ(e.scenario, nullptr);
  // resetOwners is narrower than its name: this link survives it.
  EXPECT_EQ(e.ownerLink7, &spare);
}

TEST_F(BaseObjTest, PickFindAndSelectOperations) {
  CodedBox box(5, "b", 0, 0, 20, 20);
  Base* other = &box;
  EXPECT_EQ(box.pickType(5, 5, 0, 5), &box);
  EXPECT_EQ(box.pickType(5, 5, 0, ALL), nullptr);   // ALL is not accepted
  // The object under the point is the excluded one, so there is nothing left to pick. With null as
  // the exception, as in the next check, the box is found.
  EXPECT_EQ(box.pickTypeExcept(5, 5, 0, 5, other), nullptr);
  EXPECT_EQ(box.pickExcept(5, 5, 0, nullptr), &box);
  EXPECT_EQ(box.getPointLink(2, 0, 0), -1);
  box.id = 4;
  EXPECT_EQ(box.findById(4), &box);
  EXPECT_EQ(box.findByTypeId(5, 4), &box);
  EXPECT_EQ(box.findByTypeId(6, 4), nullptr);
  EXPECT_EQ(box.findByTypeName(5, "b"), &box);
  // Names are compared with case.
  EXPECT_EQ(box.findByTypeName(5, "B"), nullptr);

  // select() stores the given number both as the count and as the mark, and unselect() sets both
  // back to 0.
  EXPECT_EQ(box.select(2), 2);
  EXPECT_EQ(box.selCount, 2);
  EXPECT_EQ(box.selectMark, 2);
  EXPECT_TRUE(box.isMarked());
  box.unselect();
  EXPECT_EQ(box.selCount, 0);
  EXPECT_EQ(box.selectMark, 0);
  EXPECT_FALSE(box.isMarked());

  // The highlight counts down by one a call and stops at 0: 2, 1, 0, 0. Going below would leave a
  // negative highlight.
  box.highlight = 2;
  EXPECT_EQ(box.decHighlight(), 1);
  EXPECT_EQ(box.decHighlight(), 0);
  EXPECT_EQ(box.decHighlight(), 0);
}

TEST_F(BaseObjTest, AnEngineKeepsSelectMarksAndComputesNoArrowHead) {
  CodedBox box(5, "b");
  // Selected while still in the design flavour, so there is a mark for the engine to keep. There
  // unselect() clears the count and leaves the mark at 2.
  box.select(2);
  kernelSetEngine(1);
  box.unselect();
  // The sevens are a fill value that shows whether the array was written. The same arguments give
  // a real arrow head in the design flavour, as the first row of the corner table shows.
  int out[6] = {7, 7, 7, 7, 7, 7};
  const int head = BaseObj::arrowHead(0, 0, 10, 0, out, 1.0f, 4, 0);
  // The results are kept in locals and the flavour is switched back first, so the checks run in
  // the design flavour.
  kernelSetEngine(0);
  EXPECT_EQ(box.selCount, 0);
  EXPECT_EQ(box.selectMark, 2);
  EXPECT_EQ(head, 0);
  for (int i = 0; i < 6; i++) EXPECT_EQ(out[i], 7) << "corner word " << i;
}

TEST_F(BaseObjTest, SelectionMarksAreZeroWhileARunIsLive) {
  CodedBox box(5, "b");
  // States 4 and 6 count as live, and state 2 below does not. The run object lasts for one pass of
  // the loop, so its state ends before the next one is set.
  for (int state : {4, 6}) {
    LiveRun run(state);
    box.setSelectMark(1);
    EXPECT_EQ(box.selectMark, 0) << state;
    // The selection itself still works and returns its count; it is the mark that is forced to 0,
    // and isMarked follows the mark.
    EXPECT_EQ(box.select(1), 1);
    EXPECT_EQ(box.selectMark, 0);
    EXPECT_EQ(box.isMarked(), 0);
    // Clears the count so that the next state starts from an unselected box.
    box.select(0);
  }
  LiveRun stopped(2);
  box.setSelectMark(1);
  EXPECT_EQ(box.selectMark, 1);
}

TEST_F(BaseObjTest, RuntimeMessagesHighlightTheNamedObject) {
  FakeDbServices db;
  db.highlight = 9;
  CodedBox e(5, "E");
  e.setBaseClass("G1");
  MonRecord msg;
  // Zeroing the record also terminates its text fields, so the names copied in next are complete
  // strings.
  memset(&msg, 0, sizeof msg);
  strcpy(msg.text, "G1");
  strcpy(msg.object, "E");
  msg.value = 7;
  msg.type = 5;
  // A message matches when its text equals the base class and its object equals the name, and the
  // result is then the value it carries, here 7. A message for another object gives 0, so the
  // return value also tells whether it was handled.
  EXPECT_EQ(e.onRuntimeMsg(&msg), 7);   // highlight 0 stays 0
  EXPECT_EQ(e.highlight, 0);
  e.highlight = 3;
  EXPECT_EQ(e.onRuntimeMsg(&msg), 7);
  // The plain handler lowers a running highlight by one, from 3 to 2, while the typed one below
  // restarts it at the 9 that the database service supplies.
  EXPECT_EQ(e.highlight, 2);
  EXPECT_EQ(e.onRuntimeMsgTyped(&msg), 7);
  EXPECT_EQ(e.highlight, 9);

  // Every refused message starts as a copy of the matching one and differs in a single field, so a
  // failure points to the comparison that is wrong. Case matters in the object name.
  MonRecord wrong = msg;
  wrong.type = 6;
  EXPECT_EQ(e.onRuntimeMsgTyped(&wrong), 0);
  wrong = msg;
  strcpy(wrong.text, "G2");
  EXPECT_EQ(e.onRuntimeMsg(&wrong), 0);
  wrong = msg;
  strcpy(wrong.object, "e");
  EXPECT_EQ(e.onRuntimeMsg(&wrong), 0);
  // An unterminated text from shared memory is read within its field.
  wrong = msg;
  // Fills the field to its last byte and leaves no terminator. A plain string comparison could run
  // on into the next field or past the record.
  memset(wrong.object, 'E', sizeof wrong.object);
  EXPECT_EQ(e.onRuntimeMsg(&wrong), 0);
}

TEST_F(BaseObjTest, CopiesStartWithoutBaseClassOrFileAndKeepTheFirstOriginal) {
  CodedBox a(5, "A");
  a.id = 21;
  a.setBaseClass("G");
  a.path = strdup("/tmp/a.tsk");
  a.colour = 5;
  CodedBox logic(1, "L");
  a.setLogic(&logic);
  std::string code = "a();\n";
  a.setSource(&code[0]);

  CodedBox b(5, "B"), c(5, "C");
  a.copyTo(&b);
  // The copy starts without the base class and the path, and the source must still have both, so
  // the copy may not take them away from it.
  EXPECT_EQ(b.baseClass, nullptr);
  EXPECT_EQ(b.path, nullptr);
  EXPECT_EQ(b.id, -1);
  EXPECT_EQ(b.sourceId, 21);
  EXPECT_EQ(b.colour, 5);
  // Owner links are copied as pointers: both tasks refer to the same logic, while the code text is
  // duplicated.
  EXPECT_EQ(b.logic, &logic);
  EXPECT_STREQ(b.name, "A");
  EXPECT_STREQ(b.source.text, "a();\n");
  EXPECT_NE(b.source.text, a.source.text);
  EXPECT_STREQ(a.baseClass, "G");   // the source keeps both
  EXPECT_STREQ(a.path, "/tmp/a.tsk");
  // Given an id of its own so that the next copy can tell the two apart: a copy of the copy
  // records 21, the first original, and not 22.
  b.id = 22;
  b.copyTo(&c);
  EXPECT_EQ(c.sourceId, 21);

  // copyFrom keeps own copies of the strings.
  CodedBox d(5, "D");
  // Unlike copyTo, this direction carries the base class and the path over. The addresses must
  // differ, or a change to one object would reach the other.
  d.copyFrom(&a);
  EXPECT_STREQ(d.baseClass, "G");
  EXPECT_NE(d.baseClass, a.baseClass);
  EXPECT_NE(d.path, a.path);
}

// checkRename returns 1 when the name is free and 0 when a sibling has it. Which siblings are
// asked depends on the owner: the logic's list for the type or the open group, the members of a
// knowledge, the other models, or the curves of a graph.
TEST_F(BaseObjTest, RenameChecksTheSiblingsOfEachOwnerKind) {
  FakeBehaviour behaviour;
  FakeModels models;
  CodedBox logic(1, "L"), knowledge(12, "K"), graph(41, "G");
  CodedBox sibling(5, "taken"), groupMate(5, "mate"), context(29, "ctx"), curve(42, "c1");
  GfxObjList tasks;
  tasks.addElem(&sibling);
  // The lists are indexed by type code, so this one answers for tasks, code 5.
  behaviour.lists[5] = &tasks;
  behaviour.groupMembers.addElem(&groupMate);
  behaviour.knowledgeMembers.addElem(&context);
  models.curves.addElem(&curve);

  CodedBox task(5, "t");
  task.setLogic(&logic);
  EXPECT_EQ(task.checkRename("taken"), 0);
  // The name is in use within a group, but no group is open yet, so it counts as free.
  EXPECT_EQ(task.checkRename("mate"), 1);
  EXPECT_EQ(task.rename("taken", 1), 0);
  EXPECT_STREQ(task.name, "t");
  EXPECT_EQ(task.rename("free name", 1), 1);
  EXPECT_STREQ(task.name, "free_name");
  EXPECT_EQ(task.rename("", 1), 0);
  EXPECT_EQ(task.rename("taken", 0), 1);   // no check
  behaviour.open = "G1";                    // a group is open: its members count
  EXPECT_EQ(task.checkRename("mate"), 0);
  EXPECT_EQ(task.checkRename("taken2"), 1);
  EXPECT_EQ(task.checkRename("taken"), 1);   // the logic's own list is not asked then

  CodedBox rule(29, "r");
  rule.setKnowledge(&knowledge);
  EXPECT_EQ(rule.checkRename("ctx"), 0);

  CodedBox ownModel(38, "M1"), otherModel(38, "M2");
  CodedBox component(18, "comp"), foreign(40, "dm");
  ownModel.members.push_back(&component);
  otherModel.members.push_back(&foreign);
  models.models = {&ownModel, &otherModel};
  component.setModel(&ownModel);
  // The object holding "dm" has type 40 and the component has type 18, so names are compared
  // across types between models.
  EXPECT_EQ(component.checkRename("dm"), 0);     // taken in another model
  EXPECT_EQ(component.checkRename("comp"), 1);   // its own model is skipped

  CodedBox newCurve(42, "n");
  newCurve.setGraph(&graph);
  EXPECT_EQ(newCurve.checkRename("c1"), 0);
  EXPECT_EQ(newCurve.checkRename("c2"), 1);

  LogToString log;
  CodedBox loose(2, "p");
  // Without an owner there are no siblings to compare with, so the name is accepted and a line is
  // logged.
  EXPECT_EQ(loose.checkRename("x"), 1);
  EXPECT_EQ(log.text(), "BaseObj::checkRename void with type: EPoint\n");

  // An engine checks the siblings in a logic or a knowledge only, and says nothing else.
  kernelSetEngine(1);
  // The group is still open here, so "mate" is found through its members. The names "dm" and "c1"
  // are the ones refused above, which shows that the engine skips models and graphs.
  const int inLogic = task.checkRename("mate"), inKnowledge = rule.checkRename("ctx");
  const int inModels = component.checkRename("dm"), inGraph = newCurve.checkRename("c1");
  const int elsewhere = loose.checkRename("y");
  kernelSetEngine(0);
  EXPECT_EQ(inLogic, 0);
  EXPECT_EQ(inKnowledge, 0);
  EXPECT_EQ(inModels, 1);
  EXPECT_EQ(inGraph, 1);
  EXPECT_EQ(elsewhere, 1);
  // Still the single line from before: the ownerless check in the engine logged nothing.
  EXPECT_EQ(log.text(), "BaseObj::checkRename void with type: EPoint\n");
}

// An element is detached when its base class does not fit the view being shown. With no group open
// the element of G1 is outside the view and the one without a base class is in it; opening G1
// swaps the two answers. Without a logic the answer is 0.
TEST_F(BaseObjTest, DetachedFromTheLogicsGroupView) {
  FakeBehaviour behaviour;
  CodedBox logic(1, "L");
  CodedBox inGroup(5, "a"), outside(5, "b"), attachment(15, "att");
  inGroup.setBaseClass("G1");
  for (CodedBox* o : {&inGroup, &outside, &attachment}) o->setLogic(&logic);
  // A base class that matches neither view, so the 0 expected later comes from the type and not
  // from the name.
  attachment.setBaseClass("X");
  EXPECT_EQ(inGroup.isDetached(), 1);
  EXPECT_EQ(outside.isDetached(), 0);
  behaviour.open = "G1";
  EXPECT_EQ(inGroup.isDetached(), 0);
  EXPECT_EQ(outside.isDetached(), 1);
  EXPECT_EQ(attachment.isDetached(), 0);   // attachments are never detached
  CodedBox noLogic(5, "n");
  EXPECT_EQ(noLogic.isDetached(), 0);
}

TEST_F(BaseObjTest, InputAndOutputListsOfTheGroupView) {
  FakeBehaviour behaviour;
  CodedBox logic(1, "L");
  CodedBox target(70, "s"), task(5, "t"), choice(9, "c"), link(8, "l"), out(8, "o"),
      other(5, "u");
  target.setLogic(&logic);
  // The lists are built by walking this view, so their order follows the order in which the
  // elements are added here.
  for (CodedBox* e : {&task, &choice, &link, &out, &other}) behaviour.view.addElem(e);
  behaviour.arrows[&task] = &target;
  behaviour.arrows[&other] = &task;
  behaviour.anchorLinks[&choice] = &target;
  behaviour.transitions[&link] = {&task, &target};
  behaviour.transitions[&out] = {&target, &task};

  GfxObjList* in = target.inputList();
  // Three kinds of link lead to the target: the arrow of task, the anchor link of choice and the
  // transition link that ends at it. The arrow of other goes to task, and out starts at the
  // target, so neither is an input.
  ASSERT_EQ(in->count(), 3);
  EXPECT_EQ(in->get(0), &task);
  EXPECT_EQ(in->get(1), &choice);
  EXPECT_EQ(in->get(2), &link);
  // The same list object is returned again and emptied first, which keeps the count at 3 instead
  // of 6. A caller has to use the result before asking again.
  EXPECT_EQ(target.inputList(), in);   // shared list, refilled
  EXPECT_EQ(in->count(), 3);
  GfxObjList* outList = target.outputList();
  ASSERT_EQ(outList->count(), 1);
  EXPECT_EQ(outList->get(0), &out);
  CodedBox alone(5, "x");
  EXPECT_EQ(alone.inputList()->count(), 0);
  // Eight boxes are declared in this test, from logic to alone, so a count below eight would mean
  // that a list deleted one of its elements.
  EXPECT_EQ(CodedBox::live, 8);        // the lists never delete
}

TEST_F(BaseObjTest, SearchCodeCountsCodeAndDescription) {
  CodedBox e(5, "speedy");
  std::string code = "speed = speed + 1;\n";
  e.setSource(&code[0]);
  std::string desc = "about speed";
  e.description.setText(&desc[0], nullptr);
  GfxObjList hits;
  // Two matches in the code and one in the description make 3. The object name "speedy" also
  // contains the word but is not counted in this mode. The object enters the hit list once,
  // however many matches it has.
  EXPECT_EQ(e.searchCode("speed", nullptr, 0, 0, &hits), 3);
  EXPECT_EQ(hits.count(), 1);
  // With a replacement and the flag set, the matches are still counted as before the change, and
  // the list does not take the same object a second time.
  EXPECT_EQ(e.searchCode("speed", "rate", 1, 0, &hits), 3);
  EXPECT_STREQ(e.source.text, "rate = rate + 1;\n");
  EXPECT_EQ(hits.count(), 1);
  // The last argument limits the search to the name, and a part of it is enough: "spe" is found in
  // "speedy".
  EXPECT_EQ(e.searchCode("spe", nullptr, 0, 1, &hits), 1);   // name only
}

TEST_F(BaseObjTest, OpenFileBuildsThePathAndRefusesTooLongOnes) {
  CodedBox e(5, "task1");
  std::string dir = tempFolder();
  // Without a folder no path can be built, so nothing is opened.
  EXPECT_EQ(e.openFile("w", nullptr, "tsk", nullptr), nullptr);
  // With no name given, the object's own name becomes the file name and the third argument its
  // extension.
  FILE* f = e.openFile("w", dir.c_str(), "tsk", nullptr);
  ASSERT_NE(f, nullptr);
  fclose(f);
  EXPECT_EQ(std::string(e.path), dir + "/task1.tsk");
  EXPECT_EQ(e.locked, 0);
  EXPECT_EQ(e.toggleLock(), 0);   // the lock layer answers unlocked
  e.releaseFile();
  // Opening for reading fails because no such file was made in the folder. The path still moves to
  // the requested one.
  f = e.openFile("r", dir.c_str(), "tsk", "other");
  EXPECT_EQ(f, nullptr);
  EXPECT_EQ(std::string(e.path), dir + "/other.tsk");   // kept when the open fails
  std::string longName(300, 'n');
  // Here no usable path exists at all, so the stored one is cleared, unlike after a failed open.
  EXPECT_EQ(e.openFile("w", dir.c_str(), "tsk", longName.c_str()), nullptr);
  EXPECT_EQ(e.path, nullptr);
}

TEST_F(BaseObjTest, ArrowHeadCorners) {
  struct Case {
    int x1, y1, x2, y2;
    float scale;
    int size, where, result;
    // Three x, y pairs: one base corner, the tip and the other base corner.
    int out[6];
  };
  // In the first row the tip sits at the end, 10,0, and the base lies 4 back and 2 to either side:
  // 6,2 and 6,-2. A scale of 2 doubles the points as well as the size, giving 20,0 with a base at
  // 12. Position 1 moves the tip to the middle, 5,0, and position 2 to the start. A line of no
  // length has no direction, so the result is 0.
  const Case cases[] = {
      {0, 0, 10, 0, 1.0f, 4, 0, 1, {6, 2, 10, 0, 6, -2}},
      {0, 0, 10, 0, 2.0f, 4, 0, 1, {12, 4, 20, 0, 12, -4}},
      {0, 0, 10, 0, 1.0f, 4, 1, 1, {1, 2, 5, 0, 1, -2}},
      // Straight down, tip at the start: the 1e-7 bias and truncation shift two corners.
      {0, 0, 0, 10, 1.0f, 4, 2, 1, {-2, -3, 0, 0, 1, -4}},
      {3, 3, 3, 3, 1.0f, 4, 0, 0, {0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    int out[6] = {0, 0, 0, 0, 0, 0};
    EXPECT_EQ(BaseObj::arrowHead(c.x1, c.y1, c.x2, c.y2, out, c.scale, c.size, c.where),
              c.result);
    for (int i = 0; i < 6; i++) EXPECT_EQ(out[i], c.out[i]) << "corner word " << i;
  }
}

}  // namespace
