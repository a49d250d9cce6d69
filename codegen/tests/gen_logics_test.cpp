// Logics in generated code: the logic manager's table and factory, a logic's class, its tasks,
// states and transitions, and the edge cases of their text.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "behaviour/logic.h"
#include "behaviour/logic_manager.h"
#include "behaviour/attachment.h"
#include "behaviour/delay.h"
#include "behaviour/action.h"
#include "behaviour/group.h"
#include "behaviour/state.h"
#include "behaviour/synchro.h"
#include "behaviour/context.h"
#include "behaviour/knowledge.h"
#include "dbobj/arrow.h"
#include "dbobj/placed_object.h"
#include "codegen/codegen.h"
#include "codegen/driver/gen_families.h"
#include "codegen/driver/gen_section.h"
#include "codegen/families/behaviour/gen_logics.h"
#include "codegen/families/gen_summaries.h"
#include "dbobj/node.h"
#include "dbobj/point_rep.h"
#include "dbobj/trigger.h"
#include <sstream>
#include "codegen/driver/gen_program.h"
#include "codegen/tests/support/gen_test_env.h"
#include "codegen/tests/support/golden.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/scenario.h"
#include "platform/environment.h"
#include <algorithm>

namespace {

using gentest::readAll;
using gentest::emit;

// The kernel and the generator installed once (element makers, code-generator services).
struct SetUp {
  SetUp() { genProcessSetUp(); }
};
const SetUp& setUp() {
  static SetUp once;
  return once;
}

std::string section(LogkRep& l, GenSection s) {
  return emit([&](FILE* f) { genLogic(&l, f, s); });
}

// setText normalises the caller's text in place: a writable copy.
void setText(CodeItem& item, const char* text) {
  std::string copy(text);
  item.setText(&copy[0], "");
}

// Logic L (each list sorted by name): task Run (11, source set), task Deep in A::B (12, no source), state Idle (13),
// transition Go (14) from Run to Idle with a condition and an action, transition Lone (15)
// with neither end and nothing of its own.
struct LogicL {
  LogkRep l{nullptr, "L"};
  BaseObj* run;
  BaseObj* deep;
  BaseObj* idle;
  LinkRep* go;
  LinkRep* lone;
  LogicL() {
    setUp();
    run = static_cast<BaseObj*>(l.createElement(TT_Task, 10, 10, "Run"));
    deep = static_cast<BaseObj*>(l.createElement(TT_Task, 10, 100, "Deep"));
    deep->setBaseClass("A::B");
    idle = static_cast<BaseObj*>(l.createElement(TT_State, 200, 10, "Idle"));
    go = l.addTransition(TT_Link, run, 4, idle, 8, "Go");
    lone = l.addTransition(TT_Link, nullptr, 0, nullptr, 0, "Lone");
    run->id = 11;
    deep->id = 12;
    idle->id = 13;
    go->id = 14;
    lone->id = 15;
    setText(run->source, "  fputs(\"run\\n\", stdout);\n  return AGAIN;\n");
    go->trigger.conditionMode = 15;
    go->trigger.eventMode = 0;
    setText(go->trigger.condition, "  return true;\n");
    setText(go->source, "  fputs(\"go\\n\", stdout);\n");
    if (lone) {
      lone->trigger.conditionMode = 0;
      lone->trigger.eventMode = 0;
    }
  }
};

void expectHas(const std::string& text, const std::string& piece) {
  EXPECT_NE(text.find(piece), std::string::npos) << "missing:\n" << piece << "\nin:\n" << text;
}
void expectLacks(const std::string& text, const std::string& piece) {
  EXPECT_EQ(text.find(piece), std::string::npos) << "unexpected:\n" << piece;
}

// The rows of the table that starts with head, up to its terminator (sorted).
std::vector<std::string> rowsOf(const std::string& text, const std::string& head) {
  std::vector<std::string> rows;
  size_t at = text.find(head);
  if (at == std::string::npos) return {"(no table " + head + ")"};
  at += head.size();
  while (at < text.size() && text.compare(at, 4, "\t{0,") != 0) {
    const size_t end = text.find('\n', at);
    rows.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

TEST(GenLogics, TablesRowsAndFactories) {
  LogicL f;
  ASSERT_NE(f.lone, nullptr);
  const std::string s2 = section(f.l, GenSection::Tables);
  expectHas(s2, "\n\n//==================================\nconst LogicElementRow L_Lgk::task_tbl[] = {\n"
                "\t{1, 12, \"Deep\", \"A::B\" },\n\t{1, 11, \"Run\", \"\" },\n\t{0, 0, \"\", \"\" }\n};\n\n");
  expectHas(s2, "const LogicElementRow L_Lgk::state_tbl[] = {\n\t{1, 13, \"Idle\", \"\" },\n");
  expectHas(s2, "const LogicElementRow L_Lgk::link_tbl[] = {\n\t{1, 14, \"Go\", \"\" },\n"
                "\t{1, 15, \"Lone\", \"\" },\n\t{0, 0, \"\", \"\" }\n};\n\n");
  // The watcher switch is off: an empty table and a factory that makes nothing.
  expectHas(s2, "const LogicElementRow L_Lgk::watcher_tbl[] = {\n\t{0, 0, \"\", \"\" }\n};\n\n");
  expectHas(s2, "Cv_Watcher* L_Lgk::createWatcher(int id)\n{\n  (void) id;\n  return NULL;\n}\n\n");
  expectHas(s2, "Cv_Task* L_Lgk::createTask(int id)\n{\n  if (id == 12) return new L_Tsk_A_B_Deep(12);\n"
                "  if (id == 11) return new L_Tsk_Run(11);\n  return NULL;\n}\n\n");
  expectHas(s2, "Cv_State* L_Lgk::createState(int id)\n{\n  return new L_SteDef(id);\n}\n\n");
  expectHas(s2, "int L_SteDef::onDo()\n{\n  if (sel_func == 13) { return Idle(STATE_CALL_OD); }\n"
                "  return DONE;\n}\n\n");
  expectHas(s2, "int L_SteDef::onExit()\n{\n  if (sel_func == 13) { return Idle(STATE_CALL_OX); }\n");
  // Only Go has a condition and an action; Lone adds nothing to the dispatch.
  expectHas(s2, "int L_LnkDef::cond()\n{\n  if (sel_func == 14) return GoCond();\n  return false;\n}\n\n");
  expectHas(s2, "void L_LnkDef::act()\n{\n  if (sel_func == 14) act_Go();\n\n}\n\n");
  for (const char* t : {"LoneCond", "LoneValid", "act_Lone"}) expectLacks(s2, t);
}

TEST(GenLogics, ClassesAndBodies) {
  LogicL f;
  const std::string s1 = section(f.l, GenSection::ClassDecl);
  expectHas(s1, "class L_Tsk_A_B_Deep : public Cv_Task\n");
  expectHas(s1, "inline L_Tsk_Run* L_Tsk_Run::task() { return this; }\n\n");
  expectHas(s1, "class L_SteDef : public Cv_State\n");
  expectHas(s1, "     int Idle(int);\n");
  expectHas(s1, "    int GoCond();\n    void act_Go();\n");
  for (const char* t : {"GoValid", "LoneCond", "LoneValid", "act_Lone"}) expectLacks(s1, t);
  const std::string s3 = section(f.l, GenSection::Bodies);
  // A task's tic: its source, or "  return AGAIN;" only; the alias line inside a group.
  expectHas(s3, "int L_Tsk_Run::tic()\n{\n  fputs(\"run\\n\", stdout);\n  return AGAIN;\n}\n\n");
  expectHas(s3, "int L_Tsk_A_B_Deep::tic()\n{\n  L_Grp_A_B* _group = (L_Grp_A_B*) parent;\n  (void) _group;\n\n"
                "  return AGAIN;\n}\n\n");
  expectLacks(s3, "int L_Tsk_Run::tic()\n{\n  L_Grp");
  // The transition's preamble with the classes of both ends.
  expectHas(s3, "int L_LnkDef::GoCond()\n{\n  L_Tsk_Run* _from = (L_Tsk_Run*) from;\n"
                "  L_SteDef* _to = (L_SteDef*) to;\n\n");
  expectHas(s3, "void L_LnkDef::act_Go()\n{\n");
  expectHas(s3, "int L_SteDef::Idle(int mode)\n{\n  if (mode == STATE_CALL_OD) {\n");
  // A logic used by no entity: setUserCode is empty.
  expectHas(s3, "void L_Lgk::setUserCode()\n{\n}\n\n");
}

TEST(GenLogics, ActionsDelaysChoicesSplittersSynchros) {
  LogicL f;
  auto* act = static_cast<BaseObj*>(f.l.createElement(TT_Action, 10, 300, "Mark"));
  act->id = 31;
  setText(act->source, "  fputs(\"mark\\n\", stdout);\n");
  auto* idle = static_cast<DelayRep*>(f.l.createElement(TT_Delay, 10, 400, "Idle"));
  idle->id = 32;   // neither condition nor event
  idle->trigger.conditionMode = 0;
  idle->trigger.eventMode = 0;
  auto* wait = static_cast<DelayRep*>(f.l.createElement(TT_Delay, 10, 500, "Wait"));
  wait->id = 33;   // an event without filter
  wait->trigger.conditionMode = 0;
  wait->trigger.eventMode = 14;
  auto* none = static_cast<SyncRep*>(f.l.createElement(TT_Synchro, 10, 600, "Alone"));
  none->id = 34;
  auto* join = static_cast<SyncRep*>(f.l.createElement(TT_Synchro, 10, 700, "Join"));
  join->id = 35;
  f.deep->id = 12;
  join->addInput(f.deep);
  join->addInput(act);
  const std::string s1 = section(f.l, GenSection::ClassDecl), s2 = section(f.l, GenSection::Tables),
                    s3 = section(f.l, GenSection::Bodies);
  // The splitter class is written without splitters.
  expectHas(s1, "class L_SplDef : public Cv_Splitter\n");
  expectHas(s2, "Cv_Splitter* L_Lgk::createSplitter(int id)\n{\n  return new L_SplDef(id);\n}\n\n");
  // An action's body ends with three blanks, the dispatching tic with two.
  expectHas(s3, "int L_ActDef::Mark()\n{\n  fputs(\"mark\\n\", stdout);\n   return DONE;\n}\n\n");
  expectHas(s2, "int L_ActDef::tic()\n{\n  if (sel_func == 31) { return Mark(); }\n  return DONE;\n}\n\n");
  // A delay with neither condition nor event: its row only.
  expectHas(s2, "\t{1, 32, \"Idle\", \"\" },\n");
  for (const char* t : {"IdleCond", "IdleValid"}) {
    expectLacks(s1, t);
    expectLacks(s2, t);
  }
  expectHas(s3, "int L_DlyDef::WaitValid(void* param)\n{\n  (void) param;\n  return true;\n}\n\n");
  // A synchro without input: its row only; the first input a task of id 12.
  expectHas(s2, "const LogicElementRow L_Lgk::synchro_tbl[] = {\n\t{1, 34, \"Alone\", \"\" },\n");
  for (const std::string& t : {s1, s2, s3}) expectLacks(t, "Alone_");
  expectHas(s1, "    SyncIOTbl Join_io[2];\n    int Join();\n    int Join_tic();\n");
  expectHas(s2, "  if (id == 35) {\n     Join_io[0].input = 0;\n     Join_io[0].type = TT_Task;\n"
                "     Join_io[0].id = 12;\n     Join_io[1].input = 0;\n     Join_io[1].type = TT_Action;\n"
                "     Join_io[1].id = 31;\n  }\n");
  expectHas(s3, "int L_SynDef::Join_tic()\n{\n  for (int i=0; i<2; i++) {\n"
                "   if (Join_io[i].type == iotbl.type && Join_io[i].id == iotbl.id) {\n");
}

// A transition's ends: the class of each end present, Cv_Base* for a missing one, in each body.
TEST(GenLogics, TransitionEndsInTheBodies) {
  LogicL f;
  LinkRep* half = f.l.addTransition(TT_Link, f.run, 4, nullptr, 0, "Half");
  ASSERT_NE(half, nullptr);
  half->id = 16;
  half->trigger.conditionMode = 15;
  half->trigger.eventMode = 16;
  setText(half->trigger.filter, "  return _fact != NULL;\n");
  setText(half->source, "  fputs(\"half\\n\", stdout);\n");
  const std::string s3 = section(f.l, GenSection::Bodies);
  const std::string preamble = "  L_Tsk_Run* _from = (L_Tsk_Run*) from;\n  Cv_Base* _to = NULL;\n\n";
  expectHas(s3, "int L_LnkDef::HalfCond()\n{\n" + preamble);
  expectHas(s3, "int L_LnkDef::HalfValid(void* param)\n{\n" + preamble + "  (void) _from; (void) _to;\n"
                "  Fact* _fact = (Fact*) param;\n  return _fact != NULL;\n\n}\n\n");
  expectHas(s3, "void L_LnkDef::act_Half()\n{\n" + preamble);
}

// An action's own delay has one row in delay_tbl (from its action), beside the free delays.
TEST(GenLogics, OwnDelayListedOnce) {
  LogicL f;
  auto* act = static_cast<ActnRep*>(f.l.createElement(TT_Action, 10, 300, "Mark"));
  ASSERT_NE(act, nullptr);
  act->id = 31;
  DelayRep* own = act->getDelay();
  ASSERT_NE(own, nullptr);
  own->id = 38;
  auto* free = static_cast<DelayRep*>(f.l.createElement(TT_Delay, 10, 400, "Pause"));
  free->id = 39;
  EXPECT_EQ(rowsOf(section(f.l, GenSection::Tables), "const LogicElementRow L_Lgk::delay_tbl[] = {\n"),
            (std::vector<std::string>{"\t{1, 38, \"Mark_dly\", \"\" },", "\t{1, 39, \"Pause\", \"\" },"}));
}

// The watcher switch: off (the default), an empty table, a factory that makes nothing and no
// class; on, the class with one lamp function per watcher (the alias line without its blank
// inside a group), the rows and the factory. The logic class declares both either way.
TEST(GenLogics, WatcherSwitch) {
  LogicL f;
  auto* lamp = static_cast<BaseObj*>(f.l.createElement(TT_Watcher, 10, 800, "Lamp"));
  auto* deepLamp = static_cast<BaseObj*>(f.l.createElement(TT_Watcher, 10, 900, "Far"));
  ASSERT_NE(lamp, nullptr);
  lamp->id = 36;
  deepLamp->id = 37;
  deepLamp->setBaseClass("A::B");
  setText(lamp->source, "  return 1;\n");
  struct Case {
    bool on;
    std::vector<std::string> present;
    std::vector<std::string> absent;
  };
  const Case cases[] = {
      {false,
       {"const LogicElementRow L_Lgk::watcher_tbl[] = {\n\t{0, 0, \"\", \"\" }\n};\n\n",
        "Cv_Watcher* L_Lgk::createWatcher(int id)\n{\n  (void) id;\n  return NULL;\n}\n\n",
        "    Cv_Watcher*  createWatcher(int id) override;\n", "getWatcherTbl()"},
       {"L_WchDef", "LampCond", "\t{1, 36, \"Lamp\""}},
      {true,
       {"class L_WchDef : public Cv_Watcher\n{\n  public:\n    L_WchDef(int id);\n",
        "    int A_B_FarCond();\n    int LampCond();\n};\n\n",
        "const LogicElementRow L_Lgk::watcher_tbl[] = {\n\t{1, 37, \"Far\", \"A::B\" },\n"
        "\t{1, 36, \"Lamp\", \"\" },\n\t{0, 0, \"\", \"\" }\n};\n\n",
        "Cv_Watcher* L_Lgk::createWatcher(int id)\n{\n  return new L_WchDef(id);\n}\n\n",
        "L_WchDef::L_WchDef(int id) :\n    Cv_Watcher(id),\n    sel_func(id)\n{\n}\n\n",
        "int L_WchDef::cond()\n{\n  if (sel_func == 37) return A_B_FarCond();\n"
        "  if (sel_func == 36) return LampCond();\n  return false;\n}\n\n",
        "int L_WchDef::LampCond()\n{\n  return 1;\n}\n\n",
        "int L_WchDef::A_B_FarCond()\n{\n  L_Grp_A_B* _group = (L_Grp_A_B*) parent;\n  (void) _group;\n"
        "// Return ON or OFF"},
       {"createWatcher(int id)\n{\n  (void) id;\n  return NULL"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.on ? "on" : "off");
    setWatcherSwitch(c.on);
    const std::string all =
        section(f.l, GenSection::ClassDecl) + section(f.l, GenSection::Tables) + section(f.l, GenSection::Bodies);
    setWatcherSwitch(false);
    for (const std::string& p : c.present) expectHas(all, p);
    for (const std::string& p : c.absent) expectLacks(all, p);
  }
  EXPECT_FALSE(watcherSwitchOn()) << "off by default";
}

TEST(GenLogics, NestedGroupClassNames) {
  LogicL f;
  GroupRep* a = f.l.groups.create(&f.l, 300, 100, "A");
  f.l.openGroup(a);
  auto* b = static_cast<BaseObj*>(f.l.createElement(TT_Group, 50, 50, "B"));
  f.l.closeGroups(1);
  a->id = 41;
  b->id = 42;
  EXPECT_STREQ(b->baseClass, "A");
  const std::string s1 = section(f.l, GenSection::ClassDecl), s2 = section(f.l, GenSection::Tables),
                    s3 = section(f.l, GenSection::Bodies);
  expectHas(s1, "class L_Grp_A_B : public Cv_Group\n{\n  public:\n\n    L_Grp_A_B(int id) : Cv_Group(id) {}\n"
                "    L_Grp_A_B(L_Grp_A_B*);\n");
  expectHas(s1, "inline Cv_Group* L_Grp_A_B::duplicate() { return new L_Grp_A_B(this); }\n");
  expectHas(s2, "const LogicElementRow L_Lgk::group_tbl[] = {\n\t{1, 41, \"A\", \"\" },\n\t{1, 42, \"B\", \"A\" },\n");
  expectHas(s2, "Cv_Group* L_Lgk::createGroup(int id)\n{\n  if (id == 41) return new L_Grp_A(41);\n"
                "  if (id == 42) return new L_Grp_A_B(42);\n  return NULL;\n}\n\n");
  expectHas(s3, "L_Grp_A_B::L_Grp_A_B(L_Grp_A_B* base) :\n   Cv_Group(-1)\n{\n   base->copyTo(*this);\n}\n\n");
  // The task in A::B reaches the same class through its alias line.
  expectHas(s3, "  L_Grp_A_B* _group = (L_Grp_A_B*) parent;\n");
}

TEST(GenLogics, SourceRewrittenOnlyAfterABlank) {
  struct Case {
    const char* source;
    const char* expected;
  } cases[] = {
      {"int Logic::f() { return 1; }\n", "int L_Lgk::f() { return 1; }\n"},
      {"int Lgk::g() { return 2; }\n", "int L_Lgk::g() { return 2; }\n"},
      {"Logic::h();\n", "Logic::h();\n"},
      {"Lgk::h();\n", "Lgk::h();\n"},
  };
  setUp();
  for (const Case& c : cases) {
    LogkRep l(nullptr, "L");
    setText(l.source, c.source);
    expectHas(section(l, GenSection::Bodies), c.expected);
  }
}

TEST(GenLogics, LogicWithoutElementsAndSwitchedOffLogic) {
  setUp();
  LogkRep empty(nullptr, "E");
  const std::string s2 = section(empty, GenSection::Tables);
  for (const char* t : {"task_tbl", "state_tbl", "action_tbl", "choice_tbl", "splitter_tbl",
                        "delay_tbl", "watcher_tbl", "synchro_tbl", "group_tbl", "link_tbl"})
    expectHas(s2, std::string("const LogicElementRow E_Lgk::") + t + "[] = {\n\t{0, 0, \"\", \"\" }\n};\n\n");
  expectHas(s2, "Cv_Point* E_Lgk::createPoint(int type, int id, int ptype, int pid)\n{\n"
                "  (void) type; (void) id; (void) ptype; (void) pid;\n  return NULL;\n}\n\n");
  // The factories of a class per element, without elements: their id marked used.
  for (const char* kind : {"Task", "Group"})
    expectHas(s2, std::string("Cv_") + kind + "* E_Lgk::create" + kind + "(int id)\n{\n  (void) id;\n  return NULL;\n}\n\n");
  LogkRep off(nullptr, "Off");
  off.off = 1;
  for (GenSection s : {GenSection::Includes, GenSection::ClassDecl, GenSection::Tables, GenSection::Bodies})
    EXPECT_EQ(section(off, s), "") << "section " << genCode(s);
}

TEST(GenLogics, ManagerKeepsTheRowOfASwitchedOffLogic) {
  setUp();
  Database db;
  LogicMgr* m = databaseLogicMgr();
  ASSERT_NE(m, nullptr);
  LogkRep* on = m->create("On");
  LogkRep* off = m->create("Off");
  on->id = 21;
  off->id = 22;
  off->off = 1;
  const std::string s2 = emit([&](FILE* f) { emitFamily(GF_Logics, db, f, GenSection::Tables); });
  expectHas(s2, "const LogicTableRow logic_tbl[] = {\n");
  expectHas(s2, "\t{1, 22, \"Off\" },\n");
  expectHas(s2, "\t{1, 21, \"On\" },\n");
  expectHas(s2, "\t{0, 0, \"\" }\n};\n\n");
  expectHas(s2, "Cv_Logic* createLogic(int id)\n{\n  if (id == 21) return new On_Lgk(21);\n  return NULL;\n}\n\n");
  expectLacks(s2, "Off_Lgk");
  // Only switched-off logics: a factory that makes nothing, its id marked used.
  on->off = 1;
  expectHas(emit([&](FILE* f) { emitFamily(GF_Logics, db, f, GenSection::Tables); }),
            "Cv_Logic* createLogic(int id)\n{\n  (void) id;\n  return NULL;\n}\n\n");
}

// The kernel's init skeleton, which an element without an init of its own gets, marks the
// locals it declares for user code used, once. An init of the user's own is written as it is.
TEST(GenLogics, InitSkeletonLocalsAreMarkedUsedOnce) {
  LogicL f;
  const std::string s3 = section(f.l, GenSection::Bodies);
  expectHas(s3, "int L_Tsk_Run::init(int _phase, MData* _mdata)\n");
  expectHas(s3, "    int new_time = *_udata(int); // in seconds\n    (void) new_time;\n");
  expectHas(s3, "   Entity* ent = _udata(Entity);\n   (void) ent;\n");
  expectLacks(s3, "(void) ent; (void) ent;");
  expectLacks(s3, "(void) ent;\n   (void) ent;");
  setText(f.run->init, "   Entity* ent = _udata(Entity);\n   use(ent);\n");
  const std::string own = section(f.l, GenSection::Bodies);
  expectHas(own, "  (void) _phase; (void) _mdata;\n   Entity* ent = _udata(Entity);\n   use(ent);\n  return 0;\n");
}

// setUserCode: the guard lines once any attachment uses the logic, a block per attachment whose
// own init code is set (none for an empty one).
TEST(GenLogics, SetUserCodeOverTheAttachments) {
  setUp();
  struct Case {
    const char* what;
    std::vector<const char*> inits;   // one attachment each; null: empty init code
    std::vector<std::string> present;
    std::vector<std::string> absent;
  };
  const std::string guards = "{\n  if (!entity || !bhv) return;\n  int _id = entity->getId(); \n  int _bid = bhv->id; \n"
                             "  if (entity->copied) _id = entity->copied; \n  if (genCopiedId(bhv)) _bid = genCopiedId(bhv); \n"
                             "  (void) _id; (void) _bid;\n";
  const Case cases[] = {
      {"none", {}, {"void P_Lgk::setUserCode()\n{\n}\n\n"}, {"bhv"}},
      {"one with empty init code: guards only", {nullptr}, {"void P_Lgk::setUserCode()\n" + guards + "}\n\n"}, {"_bid == "}},
      {"two, one with init code", {"  speed = 3;\n", nullptr},
       {"void P_Lgk::setUserCode()\n" + guards + "  if (_id == 7 && _bid == 301) {\n  speed = 3;\n  }\n}\n\n"},
       {"_bid == 302"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Database db;
    ScnRep* s = new ScnRep(&db);
    s->setName("S", 1);
    db.addScenario(s);
    EntRep* e = new EntRep(s, TT_Entity, "Scout");
    s->addEntity(e, 0);
    e->id = 7;
    LogkRep* l = databaseLogicMgr()->create("P");
    for (size_t i = 0; i < c.inits.size(); i++) {
      BaseBhv* a = attachTo(e, l, 0, 0, 0);
      ASSERT_NE(a, nullptr);
      a->id = 301 + (int)i;
      if (c.inits[i]) setText(a->init, c.inits[i]);
    }
    const std::string s3 = emit([&](FILE* f) { emitFamily(GF_Logics, db, f, GenSection::Bodies); });
    for (const std::string& p : c.present) expectHas(s3, p);
    for (const std::string& p : c.absent) {
      const size_t at = s3.find("void P_Lgk::setUserCode()");
      EXPECT_EQ(s3.substr(at, s3.find("}\n\n", at) - at).find(p), std::string::npos) << p;
    }
  }
}

// Names that cannot become C++, colliding generated names and synchro inputs from elsewhere are
// refused before anything is written, naming the logic and the element.
TEST(GenLogics, BadInputIsRefusedByTheCheck) {
  setUp();
  struct Case {
    const char* what;
    std::function<void(LogkRep*, LogkRep*)> make;
    const char* expected;
  } cases[] = {
      {"an element name that is not an identifier",
       [](LogkRep* l, LogkRep*) {
         auto* t = static_cast<BaseObj*>(l->createElement(TT_Task, 0, 0, "Bad"));
         t->id = 51;
         t->setName("Bad name", 0);   // as a file may hold it
       },
       "Cannot generate: Task Bad name of logic P (id 51): \"Bad name\" is not an identifier"},
      {"a group path that is not an identifier",
       [](LogkRep* l, LogkRep*) {
         auto* t = static_cast<BaseObj*>(l->createElement(TT_Task, 0, 0, "Deep"));
         t->id = 57;
         t->setBaseClass("A-1::B");
       },
       "Cannot generate: Task Deep of logic P (id 57): \"A-1_B_Deep\" is not an identifier"},
      {"a group A_B beside the path A::B",
       [](LogkRep* l, LogkRep*) {
         GroupRep* a = l->groups.create(l, 0, 0, "A");
         a->id = 52;
         l->openGroup(a);
         static_cast<BaseObj*>(l->createElement(TT_Group, 0, 0, "B"))->id = 53;
         l->closeGroups(1);
         l->groups.create(l, 100, 0, "A_B")->id = 54;
       },
       "gives the generated name \"A_B\" of Group "},
      {"a synchro input of another logic",
       [](LogkRep* l, LogkRep* other) {
         auto* y = static_cast<SyncRep*>(l->createElement(TT_Synchro, 0, 0, "Join"));
         y->id = 55;
         auto* t = static_cast<BaseObj*>(other->createElement(TT_Task, 0, 0, "Far"));
         t->id = 56;
         y->addInput(t);
       },
       "Cannot generate: Synchro Join of logic P (id 55): its input Far is not an element of logic P"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Database db;
    LogicMgr* m = databaseLogicMgr();
    ASSERT_NE(m, nullptr);
    LogkRep* l = m->create("P");
    l->id = 50;
    LogkRep* other = m->create("Q");
    other->id = 60;
    c.make(l, other);
    std::vector<std::string> problems;
    EXPECT_EQ(checkGenerationInput(db, problems), 0);
    bool found = false;
    for (const std::string& p : problems) found = found || p.find(c.expected) != std::string::npos;
    EXPECT_TRUE(found) << (problems.empty() ? "no problem" : problems[0]);
  }
}

// corvane_gen's text for the sample's two logics against the classes written by hand in
// generated/target_and_drone (whose tests compare them with the sample): the same class names,
// table rows, factory ids and point rows.
TEST(GenSample, LogicsAreTheHandWrittenOnes) {
  GenTexts t;
  ASSERT_TRUE(gentest::generateSample(t));

  EXPECT_EQ(rowsOf(t.intf, "const LogicTableRow logic_tbl[] = {\n"),
            (std::vector<std::string>{"\t{1, 186, \"target_Lgk\" },", "\t{1, 188, \"drone_Lgk\" },"}));
  const size_t factory = t.intf.find("Cv_Logic* createLogic(int id)\n{\n");
  ASSERT_NE(factory, std::string::npos);
  const std::string createLogic = t.intf.substr(factory, t.intf.find("}\n", factory) - factory);
  for (const char* line : {"  if (id == 186) return new target_Lgk_Lgk(186);\n",
                           "  if (id == 188) return new drone_Lgk_Lgk(188);\n", "  return NULL;\n"})
    expectHas(createLogic, line);

  auto row = [](int id, const char* name) { return "\t{1, " + std::to_string(id) + ", \"" + name + "\", \"\" },"; };
  auto point = [](int id, const char* name, const char* kind, int element) {
    return "\t{1, TT_EPoint, " + std::to_string(id) + ", \"" + name + "\", \"\", " + kind + ", " +
           std::to_string(element) + " },";
  };
  struct Table {
    const char* logic;
    const char* table;
    std::vector<std::string> rows;
  };
  std::vector<Table> tables = {
      {"drone_Lgk", "task_tbl",
       {row(347, "update_target_movement_state"), row(352, "update_restricted_distance_status"),
        row(439, "finish_path_move")}},
      {"drone_Lgk", "action_tbl",
       {row(202, "first_target_detected"), row(210, "leave_slide"), row(357, "set_goal"), row(362, "make_path"),
        row(371, "follow_path"), row(450, "remove_path")}},
      {"drone_Lgk", "choice_tbl", {row(481, "early_phase")}},
      {"target_Lgk", "action_tbl",
       {row(271, "first_drone_detected"), row(279, "start_initial_path"), row(307, "choose_hiding_pos")}},
      {"target_Lgk", "delay_tbl", {row(310, "initial_path_done"), row(319, "go_to_hiding_pos")}},
  };
  for (const char* logic : {"drone_Lgk", "target_Lgk"})
    for (const char* empty : {"state_tbl", "link_tbl", "watcher_tbl", "splitter_tbl", "synchro_tbl", "group_tbl"})
      tables.push_back({logic, empty, {}});
  tables.push_back({"drone_Lgk", "delay_tbl", {}});
  tables.push_back({"target_Lgk", "task_tbl", {}});
  tables.push_back({"target_Lgk", "choice_tbl", {}});
  for (Table& e : tables) {
    std::sort(e.rows.begin(), e.rows.end());
    EXPECT_EQ(rowsOf(t.intf, std::string("const LogicElementRow ") + e.logic + "_Lgk::" + e.table + "[] = {\n"),
              e.rows)
        << e.logic << " " << e.table;
  }
  std::vector<std::string> dronePoints = {point(205, "first_target_detected", "TT_Action", 202),
                                          point(350, "update_target_movement_state", "TT_Task", 347),
                                          point(355, "update_restricted_distance_status", "TT_Task", 352),
                                          point(360, "set_goal", "TT_Action", 357),
                                          point(442, "finish_path_move", "TT_Task", 439)};
  std::sort(dronePoints.begin(), dronePoints.end());
  EXPECT_EQ(rowsOf(t.intf, "const PointRow drone_Lgk_Lgk::point_tbl[] = {\n"), dronePoints);
  EXPECT_EQ(rowsOf(t.intf, "const PointRow target_Lgk_Lgk::point_tbl[] = {\n"),
            (std::vector<std::string>{point(274, "first_drone_detected", "TT_Action", 271)}));

  // The entities' point tables: the entry point of each logic attachment.
  struct EntityTable {
    int entity;
    std::vector<std::string> rows;
  };
  const EntityTable entities[] = {{118, {"\t{1, TT_EPoint, 194, \"drone_Lgk\", \"\", TT_EntLogk, 190 },"}},
                                  {125, {"\t{1, TT_EPoint, 200, \"target_Lgk\", \"\", TT_EntLogk, 196 },"}},
                                  {36, {}},
                                  {601, {}},
                                  {608, {}}};
  for (const EntityTable& e : entities)
    EXPECT_EQ(rowsOf(t.intf, "const PointRow Entity::point_tbl_" + std::to_string(e.entity) + "[] = {\n"), e.rows)
        << e.entity;

  // The factories: a class per task, one point class per logic, one class per element kind.
  expectHas(t.intf, "Cv_Task* drone_Lgk_Lgk::createTask(int id)\n{\n");
  for (const char* line : {"  if (id == 439) return new drone_Lgk_Tsk_finish_path_move(439);\n",
                           "  if (id == 352) return new drone_Lgk_Tsk_update_restricted_distance_status(352);\n",
                           "  if (id == 347) return new drone_Lgk_Tsk_update_target_movement_state(347);\n",
                           "  if (id == 205) return new drone_Lgk_PntDef(TT_EPoint, id, TT_Action, 202);\n",
                           "  if (id == 350) return new drone_Lgk_PntDef(TT_EPoint, id, TT_Task, 347);\n",
                           "  if (id == 274) return new target_Lgk_PntDef(TT_EPoint, id, TT_Action, 271);\n",
                           "Cv_Task* target_Lgk_Lgk::createTask(int id)\n{\n  (void) id;\n  return NULL;\n}\n\n",
                           "  return new drone_Lgk_SteDef(id);\n", "  return new target_Lgk_LnkDef(id);\n"})
    expectHas(t.intf, line);
  for (const char* cls : {"class drone_Lgk_Lgk : public Cv_Logic\n", "class target_Lgk_Lgk : public Cv_Logic\n",
                          "class drone_Lgk_Tsk_finish_path_move : public Cv_Task\n",
                          "class drone_Lgk_Tsk_update_restricted_distance_status : public Cv_Task\n",
                          "class drone_Lgk_Tsk_update_target_movement_state : public Cv_Task\n",
                          "class drone_Lgk_PntDef : public Cv_Point \n", "class drone_Lgk_SteDef : public Cv_State\n",
                          "class drone_Lgk_ActDef : public Cv_Action\n", "class drone_Lgk_ChcDef : public Cv_Choice\n",
                          "class target_Lgk_LnkDef : public Cv_Link\n", "class target_Lgk_DlyDef : public Cv_Delay\n"})
    expectHas(t.header, cls);
}

// ---- summaries ----------------------------------------------------------------------------------

// The text report from its first logic on (the database and scenario lines depend on the
// settings).
std::string logicReport(Database& db) {
  std::ostringstream report;
  describeDatabase(db, report);
  const std::string all = report.str();
  const size_t at = all.find("Logic <");
  return at == std::string::npos ? all : all.substr(at);
}

// The summaries of the fixture's logic and knowledge, and of the sample's two logics, models and
// attachments, against their goldens.
TEST(GenSummaries, FixtureAndSampleEqualTheGoldens) {
  const char* data = std::getenv("CRV_TEST_DATA");
  const char* samples = std::getenv("CRV_SAMPLES");
  ASSERT_NE(data, nullptr);
  ASSERT_NE(samples, nullptr);
  setUp();
  struct Case {
    std::string folder;
    std::string golden;
  };
  const Case cases[] = {{std::string(data) + "/gen_logic", "gen_logic_summary.txt"},
                        {std::string(samples) + "/viredored", "viredored_logics_summary.txt"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    Database db;
    std::string why;
    ASSERT_EQ(genLoadDatabase(db, c.folder.c_str(), &why), 1) << why;
    EXPECT_TRUE(gentest::matchesGolden(c.golden, logicReport(db)));
  }
}

// Trigger texts: times (absolute or not), one or several events or facts with the "///" lines of
// their filter, a condition with and without its label.
TEST(GenSummaries, TriggerTexts) {
  setUp();
  struct Case {
    const char* what;
    std::function<void(Trigger&)> set;
    const char* expected;
  };
  const Case cases[] = {
      {"nothing", [](Trigger&) {}, ""},
      {"at, relative", [](Trigger& t) { t.kind = 13; std::snprintf(t.time3, sizeof t.time3, "00:01:00"); },
       "at 00:01:00\n"},
      {"at, absolute", [](Trigger& t) { t.kind = 13; t.timeReference = 1; }, "at 00:00:00(absolute)\n"},
      {"between", [](Trigger& t) {
         t.kind = 17;
         std::snprintf(t.time1, sizeof t.time1, "00:00:05");
         std::snprintf(t.time2, sizeof t.time2, "00:00:09");
       },
       "between 00:00:05 and 00:00:09\n"},
      {"one event", [](Trigger& t) { t.eventMode = 14; t.setKeywords("Go"); }, "on Event: Go\n"},
      {"several events, a filter", [](Trigger& t) {
         t.eventMode = 18;
         t.setKeywords("Go,Stop");
         setText(t.filter, "  /// only mine\n  return true;\n");
       },
       "on Events: Go,Stop\nonly if:\n only mine"},
      {"one fact", [](Trigger& t) { t.eventMode = 16; t.setKeywords("Near"); }, "on Fact: Near\n"},
      {"several facts", [](Trigger& t) { t.eventMode = 16; t.setKeywords("Near,Far"); }, "on Facts: Near,Far\n"},
      {"a condition without label", [](Trigger& t) {
         t.conditionMode = 15;
         setText(t.condition, "  /// when ready\n  return ready;\n");
       },
       "on Condition  when ready"},
      {"a labelled condition", [](Trigger& t) {
         t.conditionMode = 15;
         std::snprintf(t.name, sizeof t.name, "ready");
       },
       "on Condition ready:\n"},
  };
  for (const Case& c : cases) {
    Trigger t;
    c.set(t);
    EXPECT_EQ(genTriggerText(t), c.expected) << c.what;
  }
}

// A group lists its members with an entry point first (in member order), then the others kind by
// kind, each once; a logic with an open group lists only that group.
TEST(GenSummaries, GroupMembersOnceAndTheOpenGroup) {
  LogicL f;
  GroupRep* a = f.l.groups.create(&f.l, 300, 100, "A");
  f.l.openGroup(a);
  auto* wait = static_cast<BaseObj*>(f.l.createElement(TT_State, 50, 150, "Wait"));
  auto* sub = static_cast<GroupRep*>(f.l.createElement(TT_Group, 50, 50, "B"));
  auto* work = static_cast<NodeObj*>(f.l.createElement(TT_Task, 50, 250, "Work"));
  ASSERT_NE(work, nullptr);
  if (!work->getPoint(TT_EPoint)) work->createPoint(TT_EPoint);
  static_cast<PointRep*>(work->getPoint(TT_EPoint))->trigger.kind = 12;
  f.l.closeGroups(1);
  ASSERT_NE(wait, nullptr);
  ASSERT_NE(sub, nullptr);
  std::ostringstream group;
  a->describe(group);
  const std::string g = group.str();
  const size_t head = g.find("++++ Group <A>: \n");
  const size_t taskAt = g.find("Task <Work>");
  const size_t stateAt = g.find("State <Wait>");
  const size_t subAt = g.find("++++ Group <B>");
  ASSERT_EQ(head, 0u) << g;
  EXPECT_LT(taskAt, stateAt) << "the member with an entry point first\n" << g;
  EXPECT_LT(stateAt, subAt) << "then states before groups\n" << g;
  EXPECT_EQ(g.find("Task <Work>", taskAt + 1), std::string::npos) << "each member once\n" << g;
  EXPECT_EQ(g.substr(g.size() - 17), "++++++++++++++++\n");

  // The whole logic: top-level elements, then every group (B again, on its own).
  std::ostringstream whole;
  f.l.describe(whole);
  const std::string w = whole.str();
  EXPECT_EQ(w.rfind("Logic <L>\n", 0), 0u) << w;
  expectHas(w, "Task <Run>");
  expectHas(w, "Transition <Go>: on Condition From: Run To: Idle\n\n");
  expectHas(w, "Transition <Lone>: From: ??? To: ???\n\n");
  EXPECT_LT(w.find("Task <Run>"), w.find("State <Idle>"));
  EXPECT_LT(w.find("State <Idle>"), w.find("Transition <Go>"));
  EXPECT_EQ(w.find("Task <Deep>"), std::string::npos) << "inside A::B, not at the top level";
  EXPECT_NE(w.find("++++ Group <B>", w.find("++++++++++++++++\n++++ Group") ), std::string::npos) << w;

  // With A open, only A's summary follows the logic's line.
  f.l.openGroup(a);
  std::ostringstream open;
  f.l.describe(open);
  f.l.closeGroups(1);
  EXPECT_EQ(open.str(), "Logic <L>\n" + g);
}

// The end event of a transition, a synchro, a knowledge, a context, an exit arrow and a point:
// set, the summary carries "send Event (<name>)" where each kind places it (before the closing
// line end; a synchro's summary has none and ends with it); not set, nothing.
TEST(GenSummaries, EndEventTexts) {
  LogicL f;
  auto* join = dynamic_cast<SyncRep*>(static_cast<Base*>(f.l.createElement(TT_Synchro, 300, 300, "Join")));
  ASSERT_NE(join, nullptr);
  KnowRep k("K");
  CntxtRep watch(10, 10, "Watch");
  ArrowRep then(0, 0, f.run);
  then.setTarget(f.idle);
  auto* runNode = dynamic_cast<NodeObj*>(f.run);
  ASSERT_NE(runNode, nullptr);
  if (!runNode->getPoint(TT_EPoint)) runNode->createPoint(TT_EPoint);
  auto* start = dynamic_cast<PointRep*>(runNode->getPoint(TT_EPoint));
  ASSERT_NE(start, nullptr);
  start->trigger.kind = 12;
  struct Case {
    const char* what;
    Base* object;
    PlacedObject* event;
    std::string before;   // the summary without the event
    size_t tail;          // characters after the event text
  };
  const Case cases[] = {
      {"transition", f.lone, &f.lone->scopeLabel, "Transition <Lone>: From: ??? To: ???\n\n", 1},
      {"synchro", join, &join->scopeLabel, "", 0},
      {"knowledge", &k, &k.scope, "Knowledge <K>: \n", 1},
      {"context", &watch, &watch.scope, "", 1},
      {"arrow", &then, &then.label, "Then activate: Idle\n\n", 1},
      {"entry point", start, &start->label, "Activated at Start\n\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ostringstream plain;
    c.object->describe(plain);
    const std::string without = plain.str();
    if (!c.before.empty()) {
      EXPECT_EQ(without, c.before);
    }
    expectLacks(without, "send Event");
    c.event->type = TT_Event;
    c.event->label.setText("Arrived");
    std::ostringstream marked;
    c.object->describe(marked);
    std::string expected = without;
    expected.insert(expected.size() - c.tail, "send Event (Arrived)");
    EXPECT_EQ(marked.str(), expected);
    c.event->label.setText("");   // an emptied name sends nothing again
    std::ostringstream cleared;
    c.object->describe(cleared);
    EXPECT_EQ(cleared.str(), without);
  }
}

// The logic and knowledge families' text for the fixture (a logic with every element kind,
// group B in group A, a watcher left out by the switch, a switched-off logic; a knowledge with a
// context per rule kind) equals the golden, section by section.
TEST(GenLogics, FixtureFamiliesEqualTheGolden) {
  const char* data = std::getenv("CRV_TEST_DATA");
  ASSERT_NE(data, nullptr);
  setUp();
  Database db;
  std::string why;
  ASSERT_EQ(genLoadDatabase(db, (std::string(data) + "/gen_logic").c_str(), &why), 1) << why;
  std::string text;
  for (GenFamily family : {GF_Logics, GF_Knowledge})
    for (GenSection s : {GenSection::Includes, GenSection::ClassDecl, GenSection::Tables, GenSection::Bodies}) {
      text += "//// " + std::string(family == GF_Logics ? "logics" : "knowledge") + ", section " +
              std::to_string(genCode(s)) + "\n";
      text += emit([&](FILE* f) { emitFamily(family, db, f, s); });
    }
  EXPECT_TRUE(gentest::matchesGolden("gen_logic_families.txt", text));
}

}  // namespace
