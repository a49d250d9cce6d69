// The logic family: the logic manager's table and factory, each logic's class, its point class,
// its element classes (tasks, states, transitions), its element tables and factories, and the
// one-line summaries of logics and their tasks, states and transitions.
#include "codegen/gen_logics.h"

#include <string>

#include "behaviour/logic.h"
#include "behaviour/logic_manager.h"
#include "codegen/gen_families.h"
#include "codegen/gen_out.h"
#include "codegen/gen_points.h"
#include "codegen/gen_userdata.h"
#include "core/strings.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "dbobj/interface_class.h"
#include "dbobj/node.h"
#include "dbobj/obj_list.h"
#include "dbobj/point_rep.h"

namespace {

// A null string reads as "" here, because building a std::string from null or printing null with
// %s is undefined behaviour.
const char* safe(const char* s) { return s ? s : ""; }
// The group an element sits in is held in baseClass. Null and "" both mean the top level, so
// callers need only test the first character.
const char* groupOf(BaseObj* e) { return e->baseClass && *e->baseClass ? e->baseClass : ""; }
bool hasText(const CodeItem& c) { return c.text && *c.text; }

// The name is copied into a std::string, so a caller can hold the names of several elements at
// once. A top-level element passes nullptr rather than "" as its group, and if no scoped name
// comes back the bare name is used. Declarations, dispatch lines and bodies all take their names
// from here, which keeps them matching.
std::string scoped(BaseObj* e) {
  const char* g = groupOf(e);
  const char* s = strScopedName(*g ? g : nullptr, safe(e->name));
  return s ? s : safe(e->name);
}

// The group alias line of an element inside a group ("" at the top level).
std::string aliasLine(const std::string& n, BaseObj* e, bool blank) {
  // A group name may be nested, and "::" cannot stand inside a single identifier, hence the
  // replacement. In a logic Nav, an element of group A::B gets "Nav_Grp_A_B* _group =
  // (Nav_Grp_A_B*) group;".
  if (!*groupOf(e)) return "";
  const std::string g = genReplace(groupOf(e), "::", "_");
  return "  " + n + "_Grp_" + g + "* _group = (" + n + "_Grp_" + g + "*) group;\n" +
         (blank ? "\n" : "");
}

// The leading 1 marks a used row and the 0 of terminator marks the end, so a table can be walked
// without a count and an element with id 0 would not end it.
void row(FILE* f, BaseObj* e) {
  genPrint(f, "\t{1, %d, \"%s\", \"%s\" },\n", e->id, safe(e->name), groupOf(e));
}
void terminator(FILE* f) { genPut(f, "\t{0, 0, \"\", \"\" }\n};\n\n"); }

// Visits the elements in list order, which fixes the order of rows, methods and dispatch lines in
// the output. A list without storage gives no calls, and an entry that is null or not a BaseObj is
// skipped.
template <class F> void each(ElementList& list, F fn) {
  GfxObjList* items = list.getList();
  for (int i = 0; items && i < items->count(); i++)
    if (auto* e = dynamic_cast<BaseObj*>(items->get(i))) fn(e);
}

// The entry point and then the exit point of each element of the list, with the code.
void points(ElementList& list, FILE* f, int code) {
  // Elements that are not nodes have no points and are passed over, as is a missing entry or exit
  // point, since dynamic_cast of null gives null. What is written for a point depends on the code,
  // which is handed on unchanged.
  each(list, [&](BaseObj* e) {
    auto* node = dynamic_cast<NodeObj*>(e);
    if (!node) return;
    for (int kind : {TT_EPoint, TT_XPoint})
      if (auto* p = dynamic_cast<PointRep*>(node->getPoint(kind))) genPoint(p, f, code);
  });
}

// The array is a static member that logicClass declares, so the name passed here must be one of
// those declared there. An empty list still gives a valid array holding just the closing row.
void table(FILE* f, const std::string& n, const char* name, ElementList& list) {
  genPrint(f, "\n\n//==================================\nconst LogicElementRow %s_Lgk::%s[] = {\n",
           n.c_str(), name);
  each(list, [&](BaseObj* e) { row(f, e); });
  terminator(f);
}

// A kind whose class is not written here yet: its factory makes nothing.
void noFactory(FILE* f, const std::string& n, const char* cls, const char* op) {
  // The logic class declares this factory as an override, so a definition must exist for the
  // generated program to link. The cast of id to void keeps the unused parameter from raising a
  // warning.
  genPrint(f, "//**********************************\nCv_%s* %s_Lgk::%s(int id)\n{\n  (void) id;\n"
              "  return NULL;\n}\n\n", cls, n.c_str(), op);
}

// ---- tasks ----
void taskClass(FILE* f, const std::string& n, BaseObj* t) {
  // Each task gets a class of its own, unlike states and transitions, which share one class per
  // logic. The written destructor calls init with CLEAN, so the user's init code runs once more
  // when a task is destroyed and can tell this by _phase. Inside a destructor the call reaches
  // this class's own init, not that of a derived class.
  const std::string s = scoped(t);
  const char* N = n.c_str();
  const char* S = s.c_str();
  genPrint(f, "//==================================\nclass %s_Tsk_%s : public Cv_Task\n{\n  public:\n\n"
              "    %s_Tsk_%s(int id) : Cv_Task(id) {}\n    ~%s_Tsk_%s() { init(CLEAN, NULL); }\n\n"
              "    int init(int, MData*) override;\n    int  tic() override;\n\n",
           N, S, N, S, N, S);
  genPrint(f, "  public: \n    %s_Lgk*   logk();\n    Scenario* scen();\n    Entity*   ent();\n"
              "    Player*   ply();\n    %s_Tsk_%s* task();\n\n", N, N, S);
  genPut(f, "  public:\n\n");
  // The user's variables go in as written, without genExpand, and become public members that the
  // init and tic bodies can use directly.
  genPut(f, t->getVariables());
  genPut(f, "\n};\n\n");
  // The accessors are written outside the class and marked inline, so the header can be included
  // in several source files without duplicate definitions.
  genPrint(f, "inline %s_Lgk*   %s_Tsk_%s::logk() { return (%s_Lgk*)logic; }\n", N, N, S, N);
  genPrint(f, "inline Scenario* %s_Tsk_%s::scen() { return (Scenario*)scenario; }\n", N, S);
  genPrint(f, "inline Entity*   %s_Tsk_%s::ent() { return (Entity*)entity; }\n", N, S);
  genPrint(f, "inline Player*   %s_Tsk_%s::ply() { return scen()->ply(); }\n", N, S);
  genPrint(f, "inline %s_Tsk_%s* %s_Tsk_%s::task() { return this; }\n\n", N, S, N, S);
}

void taskBodies(FILE* f, const std::string& n, BaseObj* t) {
  const std::string s = scoped(t);
  const std::string alias = aliasLine(n, t, true);
  genPrint(f, "//**********************************\nint %s_Tsk_%s::init(int _phase, MData* _mdata)\n{\n",
           n.c_str(), s.c_str());
  genPut(f, "  (void) _phase; (void) _mdata;\n");
  genPut(f, alias);
  // The user's init code comes before the closing return 0, so code that does not return by itself
  // reports 0, while an early return in it sets the result.
  genPut(f, genExpand(t->getInit()));
  genPut(f, "  return 0;\n}\n\n");
  genPrint(f, "//**********************************\nint %s_Tsk_%s::tic()\n{\n", n.c_str(), s.c_str());
  genPut(f, alias);
  // With user code nothing is added after it, so that code has to return the tic result itself. A
  // task without code gets a body that just returns AGAIN.
  if (hasText(t->source))
    genPut(f, genExpand(t->getSource()));
  else
    genPut(f, "  return AGAIN;\n");
  genPut(f, "}\n\n");
}

void tasks(FILE* f, const std::string& n, LogkRep* l, int code) {
  // The code selects what is written: 1 the classes, 4 the table, 2 the factory, 3 the bodies. Any
  // other code is taken as a point code and goes on to the tasks' points, so a new code for tasks
  // must not equal one used for points.
  switch (code) {
    case 1:
      genPut(f, "\n\n");
      each(l->tasks, [&](BaseObj* t) { taskClass(f, n, t); });
      break;
    case 4: table(f, n, "task_tbl", l->tasks); break;
    case 2:
      genPrint(f, "//**********************************\nCv_Task* %s_Lgk::createTask(int id)\n{\n", n.c_str());
      each(l->tasks, [&](BaseObj* t) {
        // One line is written per task. For a task with id 12 and scoped name Move in logic Nav it
        // reads "if (id == 12) return new Nav_Tsk_Move(12);", and an id that matches no task falls
        // through to NULL.
        genPrint(f, "  if (id == %d) return new %s_Tsk_%s(%d);\n", t->id, n.c_str(), scoped(t).c_str(), t->id);
      });
      genPut(f, "  return NULL;\n}\n\n");
      break;
    case 3: each(l->tasks, [&](BaseObj* t) { taskBodies(f, n, t); }); break;
    default: points(l->tasks, f, code); break;
  }
}

// ---- states ----
void states(FILE* f, const std::string& n, LogkRep* l, int code) {
  const char* N = n.c_str();
  switch (code) {
    case 1:
      // All states of a logic share this one class. Each state is a method taking the call mode,
      // and sel_func holds the id of the state that the object stands for, so onDo and onExit can
      // choose the method at run time.
      genPrint(f, "//==================================\nclass %s_SteDef : public Cv_State\n{\n  public:\n"
                  "    %s_SteDef(int id);\n    ~%s_SteDef() {}\n\n    int onDo() override;\n"
                  "    int onExit() override;\n\n  public:\n    int sel_func;\n\n  public:\n"
                  "    %s_Lgk*   logk();\n    Scenario* scen();\n    Entity*   ent();\n    Player*   ply();\n",
               N, N, N, N);
      each(l->states, [&](BaseObj* e) { genPrint(f, "     int %s(int);\n", scoped(e).c_str()); });
      genPut(f, "};\n\n");
      genPrint(f, "inline %s_Lgk*   %s_SteDef::logk() { return (%s_Lgk*)logic; }\n", N, N, N);
      genPrint(f, "inline Scenario* %s_SteDef::scen() { return (Scenario*)scenario; }\n", N);
      genPrint(f, "inline Entity*   %s_SteDef::ent()  { return (Entity*)entity; }\n", N);
      genPrint(f, "inline Player*   %s_SteDef::ply()  { return scen()->ply(); }\n\n", N);
      break;
    // States use 62 for their table where tasks use 4. The number must be handled here, since an
    // unhandled one would be treated as a point code.
    case 62: table(f, n, "state_tbl", l->states); break;
    case 2:
      // No id is checked here: an object is made for any id, and one that matches no state simply
      // returns DONE from both onDo and onExit.
      genPrint(f, "//**********************************\nCv_State* %s_Lgk::createState(int id)\n{\n"
                  "  return new %s_SteDef(id);\n}\n\n", N, N);
      genPrint(f, "//**********************************\n%s_SteDef::%s_SteDef(int id) :\n    Cv_State(id),\n"
                  "    sel_func(id)\n{\n}\n\n", N, N);
      genPrint(f, "//**********************************\nint %s_SteDef::onDo()\n{\n", N);
      // The same method serves both calls and is told apart by its argument. For a state with id 5
      // and scoped name Idle, onDo gets "if (sel_func == 5) { return Idle(STATE_CALL_OD); }" and
      // onExit gets the same line with STATE_CALL_OX.
      each(l->states, [&](BaseObj* e) {
        genPrint(f, "  if (sel_func == %d) { return %s(STATE_CALL_OD); }\n", e->id, scoped(e).c_str());
      });
      genPut(f, "  return DONE;\n}\n\n");
      genPrint(f, "//**********************************\nint %s_SteDef::onExit()\n{\n", N);
      each(l->states, [&](BaseObj* e) {
        genPrint(f, "  if (sel_func == %d) { return %s(STATE_CALL_OX); }\n", e->id, scoped(e).c_str());
      });
      genPut(f, "  return DONE;\n}\n\n");
      break;
    case 3:
      each(l->states, [&](BaseObj* e) {
        genPrint(f, "//**********************************\nint %s_SteDef::%s(int mode)\n{\n", N,
                 scoped(e).c_str());
        genPut(f, aliasLine(n, e, true));
        // The state's source text is its do part and its init text is its exit part. Each sits in
        // its own braces, so their local variables do not clash, and DONE is returned when the
        // user's code does not return earlier.
        genPut(f, "  if (mode == STATE_CALL_OD) {\n");
        genPut(f, genExpand(e->getSource()));
        genPut(f, "  }\n  else {\n");
        genPut(f, genExpand(e->getInit()));
        genPut(f, "  }\n  return DONE;\n}\n\n");
      });
      break;
    default: points(l->states, f, code); break;
  }
}

// ---- transitions ----
bool linkCond(LinkRep* k) { return k->trigger.conditionMode == 15; }
// This test, linkCond and linkAct each decide whether one method of a transition exists. The class
// declaration, the dispatch functions and linkBodies all ask the same three, so the output never
// calls or declares a method that has no body. Change a condition here and not at a single place
// of use.
bool linkValid(LinkRep* k) { return k->trigger.eventMode != 0; }
bool linkAct(LinkRep* k) { return hasText(k->source); }

// Gives the generated class name of the element at one end of a transition, or "" when that end is
// missing or is not a BaseObj. The empty name makes the caller fall back to a plain Cv_Base
// pointer.
std::string endClass(Base* end, const std::string& n) {
  auto* e = dynamic_cast<BaseObj*>(end);
  if (!e) return "";
  return safe(e->genClassName(groupOf(e), n.c_str()));
}

void linkBodies(FILE* f, const std::string& n, LinkRep* k) {
  const std::string s = scoped(k);
  const std::string from = endClass(k->geom.from, n);
  const std::string to = endClass(k->geom.to, n);
  // Opens a body with the names that user code may rely on: _group for a transition inside a
  // group, and _from and _to cast to the classes of its two ends. An end without a class still
  // gets its variable, set to NULL, so code that mentions it compiles. The void casts silence
  // warnings when it is not used.
  auto preamble = [&]() {
    genPut(f, aliasLine(n, k, false));
    if (!from.empty())
      genPrint(f, "  %s* _from = (%s*) from;\n", from.c_str(), from.c_str());
    else
      genPut(f, "  Cv_Base* _from = NULL;\n");
    if (!to.empty())
      genPrint(f, "  %s* _to = (%s*) to;\n\n", to.c_str(), to.c_str());
    else
      genPut(f, "  Cv_Base* _to = NULL;\n\n");
    genPut(f, "  (void) _from; (void) _to;\n");
  };
  if (linkCond(k)) {
    genPrint(f, "//**********************************\nint %s_LnkDef::%sCond()\n{\n", n.c_str(), s.c_str());
    preamble();
    // The user's condition wins over the default one. Nothing is added after the text, so it must
    // itself return the value.
    genPut(f, genExpand(hasText(k->trigger.condition) ? k->trigger.condition.text
                                                      : k->trigger.defaultCondition()));
    genPut(f, "}\n\n");
  }
  if (linkValid(k)) {
    genPrint(f, "//**********************************\nint %s_LnkDef::%sValid(void* param)\n{\n", n.c_str(),
             s.c_str());
    // A transition with an event mode but no filter text accepts whatever arrives, and then needs
    // neither the aliases nor the typed parameter.
    if (hasText(k->trigger.filter)) {
      preamble();
      const int m = k->trigger.eventMode;
      // The untyped param is given a typed name that fits the event mode: _event for 14 and 18,
      // _fact for 16. In other modes the filter sees just param.
      if (m == 14 || m == 18) genPut(f, "  Event* _event = (Event*) param;\n");
      if (m == 16) genPut(f, "  Fact* _fact = (Fact*) param;\n");
      genPut(f, genExpand(k->trigger.filter.text));
    } else {
      genPut(f, "  (void) param;\n  return true;");
    }
    // The leading newline closes the line before it, since the "return true;" above has none and a
    // filter text may end without one.
    genPut(f, "\n}\n\n");
  }
  if (linkAct(k)) {
    genPrint(f, "//**********************************\nvoid %s_LnkDef::act_%s()\n{\n", n.c_str(), s.c_str());
    preamble();
    genPut(f, genExpand(k->source.text));
    genPut(f, "}\n\n");
  }
}

// Entries of the transition list that are not LinkRep are skipped, so fn always gets a usable
// pointer.
template <class F> void eachLink(LogkRep* l, F fn) {
  each(l->transitions, [&](BaseObj* e) {
    if (auto* k = dynamic_cast<LinkRep*>(e)) fn(k);
  });
}

void links(FILE* f, const std::string& n, LogkRep* l, int code) {
  const char* N = n.c_str();
  switch (code) {
    case 1:
      genPrint(f, "//==================================\nclass %s_LnkDef : public Cv_Link\n{\n  public:\n"
                  "    %s_LnkDef(int id);\n    ~%s_LnkDef() {}\n\n   int  sel_func;\n"
                  "   int  accept(void*) override;\n   int  cond() override;\n   void act() override;\n"
                  "  public: \n   %s_Lgk*   logk();\n   Scenario* scen();\n   Entity*   ent();\n   Player*   ply();\n",
               N, N, N, N);
      // A transition adds between zero and three methods to the shared class, depending on which
      // of the three tests it passes.
      eachLink(l, [&](LinkRep* k) {
        const std::string s = scoped(k);
        if (linkCond(k)) genPrint(f, "    int %sCond();\n", s.c_str());
        if (linkValid(k)) genPrint(f, "    int %sValid(void*);\n", s.c_str());
        if (linkAct(k)) genPrint(f, "    void act_%s();\n", s.c_str());
      });
      genPut(f, "};\n\n");
      genPrint(f, "inline %s_Lgk*   %s_LnkDef::logk() { return (%s_Lgk*)logic; }\n", N, N, N);
      genPrint(f, "inline Scenario* %s_LnkDef::scen() { return (Scenario*)scenario; }\n", N);
      genPrint(f, "inline Entity*   %s_LnkDef::ent() { return (Entity*)entity; }\n", N);
      genPrint(f, "inline Player*   %s_LnkDef::ply() { return scen()->ply(); }\n\n", N);
      break;
    case 13: table(f, n, "link_tbl", l->transitions); break;
    case 2:
      genPrint(f, "//**********************************\nCv_Link* %s_Lgk::createLink(int id)\n{\n"
                  "  return new %s_LnkDef(id);\n}\n\n", N, N);
      genPrint(f, "//**********************************\n%s_LnkDef::%s_LnkDef(int id) :\n    Cv_Link(id),\n"
                  "    sel_func(id)\n{\n}\n\n", N, N);
      genPrint(f, "//**********************************\nint %s_LnkDef::cond()\n{\n", N);
      // Transitions without a condition get no line and fall to the defaults, which differ on
      // purpose of the call: cond answers false, accept answers true and act does nothing. A
      // transition with id 8 that has just an action thus appears in act alone.
      eachLink(l, [&](LinkRep* k) {
        if (linkCond(k)) genPrint(f, "  if (sel_func == %d) return %sCond();\n", k->id, scoped(k).c_str());
      });
      genPut(f, "  return false;\n}\n\n");
      genPrint(f, "//**********************************\nint %s_LnkDef::accept(void* param)\n{\n", N);
      genPut(f, "  (void) param;\n");
      eachLink(l, [&](LinkRep* k) {
        if (linkValid(k)) genPrint(f, "  if (sel_func == %d) return %sValid(param);\n", k->id, scoped(k).c_str());
      });
      genPut(f, "  return true;\n}\n\n");
      genPrint(f, "//**********************************\nvoid %s_LnkDef::act()\n{\n", N);
      eachLink(l, [&](LinkRep* k) {
        if (linkAct(k)) genPrint(f, "  if (sel_func == %d) act_%s();\n", k->id, scoped(k).c_str());
      });
      genPut(f, "\n}\n\n");
      break;
    // Unlike tasks and states, transitions have no points, so a code not listed here writes
    // nothing.
    case 3: eachLink(l, [&](LinkRep* k) { linkBodies(f, n, k); }); break;
    default: break;
  }
}

// ---- the kinds whose classes are not written yet: their tables and null factories ----
struct PendingKind {
  // A function rather than a stored reference, because the table is constant and the logic is
  // known only when its code is written. The lambdas below capture nothing, which lets them
  // convert to this plain pointer type.
  ElementList& (*list)(LogkRep*);
  const char* table;
  // Used by logicEmit just to pick entries out of kPending, which decides where in the output each
  // kind's table and factory appear.
  int tableCode;
  const char* cls;
  const char* factory;
};
const PendingKind kPending[] = {
    {[](LogkRep* l) -> ElementList& { return l->actions; }, "action_tbl", 11, "Action", "createAction"},
    {[](LogkRep* l) -> ElementList& { return l->choices; }, "choice_tbl", 16, "Choice", "createChoice"},
    {[](LogkRep* l) -> ElementList& { return l->splitters; }, "splitter_tbl", 18, "Splitter", "createSplitter"},
    {[](LogkRep* l) -> ElementList& { return l->delays; }, "delay_tbl", 20, "Delay", "createDelay"},
    {[](LogkRep* l) -> ElementList& { return l->watchers; }, "watcher_tbl", 71, "Watcher", "createWatcher"},
    {[](LogkRep* l) -> ElementList& { return l->synchros; }, "synchro_tbl", 22, "Synchro", "createSynchro"},
    {[](LogkRep* l) -> ElementList& { return l->groups; }, "group_tbl", 26, "Group", "createGroup"},
};

// The declarations are parsed afresh on each call, so no state passes from one code to the next
// and all sections see the same variables as long as the logic is unchanged.
void userData(LogkRep* l, FILE* f, int code) {
  CInterface ifc(safe(l->name));
  ifc.parseDeclarations(l->getVariables());
  genUserData(&ifc, f, code, userDataObject(l));
}

void logicClass(FILE* f, const std::string& n, LogkRep* l) {
  // Every table, getter and factory named in this class must be defined by section 2 or by the
  // inline lines below. Adding a kind of element therefore means touching the declaration, the
  // table and the factory together.
  const char* N = n.c_str();
  genPrint(f, "//==================================\nclass %s_Lgk : public Cv_Logic\n{\n  public:\n"
              "    %s_Lgk(int id): Cv_Logic(id) {}\n    ~%s_Lgk() { init(CLEAN, NULL); }\n\n"
              "    int  tic() override;\n    int init(int _phase, MData*) override;\n\n", N, N, N);
  genPut(f, "    const PointRow*        getPointTbl() override;\n"
            "    const LogicElementRow* getTaskTbl() override;\n"
            "    const LogicElementRow* getStateTbl() override;\n"
            "    const LogicElementRow* getActionTbl() override;\n"
            "    const LogicElementRow* getLinkTbl() override;\n"
            "    const LogicElementRow* getChoiceTbl() override;\n"
            "    const LogicElementRow* getSplitterTbl() override;\n"
            "    const LogicElementRow* getDelayTbl() override;\n"
            "    const LogicElementRow* getWatcherTbl() override;\n"
            "    const LogicElementRow* getSynchroTbl() override;\n"
            "    const LogicElementRow* getGroupTbl() override;\n\n");
  genPut(f, "    Cv_Point*    createPoint(int type, int id, int ptype, int pid) override;\n"
            "    Cv_Task*     createTask(int id) override;\n"
            "    Cv_State*    createState(int id) override;\n"
            "    Cv_Action*   createAction(int id) override;\n"
            "    Cv_Link*     createLink(int id) override;\n"
            "    Cv_Choice*   createChoice(int id) override;\n"
            "    Cv_Splitter* createSplitter(int id) override;\n"
            "    Cv_Delay*    createDelay(int id) override;\n"
            "    Cv_Watcher*  createWatcher(int id) override;\n"
            "    Cv_Synchro*  createSynchro(int id) override;\n"
            "    Cv_Group*    createGroup(int id) override;\n\n");
  // The overloads of setScenario, setEntity and update declared here would hide those of the base
  // class, so the using lines bring the inherited ones back into view.
  genPrint(f, "    using Cv_Logic::setScenario;\n    using Cv_Logic::setEntity;\n    using Cv_Logic::update;\n"
              "    void         setScenario(Scenario*);\n    void         setEntity(Entity*);\n"
              "    void         setDefault() override;\n    void         setUserCode() override;\n"
              "    void         setUserData(UsrInterface*) override;\n    void         update(const char* =0) override;\n\n"
              "    Entity*      ent();\n    Player*      ply();\n    Scenario*    scen();\n"
              "    %s_Lgk*      logic();\n    %s_Lgk*      logk();\n\n", N, N);
  genPut(f, "  public: // Interface Generated\n");
  // Code 57 is written while the class is still open and 58 after it is closed, so what each one
  // writes must suit that place.
  userData(l, f, 57);
  genPut(f, "\n\n");
  genPut(f, "  public:\n    static const PointRow        point_tbl[];\n"
            "    static const LogicElementRow task_tbl[];\n"
            "    static const LogicElementRow state_tbl[];\n"
            "    static const LogicElementRow action_tbl[];\n"
            "    static const LogicElementRow choice_tbl[];\n"
            "    static const LogicElementRow splitter_tbl[];\n"
            "    static const LogicElementRow delay_tbl[];\n"
            "    static const LogicElementRow watcher_tbl[];\n"
            "    static const LogicElementRow link_tbl[];\n"
            "    static const LogicElementRow synchro_tbl[];\n"
            "    static const LogicElementRow group_tbl[];\n\n");
  genPut(f, "  public:\n");
  genPut(f, l->getVariables());
  genPut(f, "\n};\n\n");
  // Each pair is a return type and the rest of an inline getter. The first is padded to one width
  // so the written lines align, and the loop adds "const" and the class name between them.
  const char* getters[][2] = {{"PointRow*       ", "getPointTbl()     { return point_tbl; }"},
                              {"LogicElementRow*", "getTaskTbl()      { return task_tbl; }"},
                              {"LogicElementRow*", "getStateTbl()     { return state_tbl; }"},
                              {"LogicElementRow*", "getActionTbl()    { return action_tbl; }"},
                              {"LogicElementRow*", "getLinkTbl()      { return link_tbl; }"},
                              {"LogicElementRow*", "getChoiceTbl()    { return choice_tbl; }"},
                              {"LogicElementRow*", "getSplitterTbl()  { return splitter_tbl; }"},
                              {"LogicElementRow*", "getDelayTbl()     { return delay_tbl; }"},
                              {"LogicElementRow*", "getWatcherTbl()   { return watcher_tbl; }"},
                              {"LogicElementRow*", "getSynchroTbl()   { return synchro_tbl; }"},
                              {"LogicElementRow*", "getGroupTbl()     { return group_tbl; }"}};
  for (auto& g : getters) genPrint(f, "inline const %s %s_Lgk::%s\n", g[0], N, g[1]);
  genPut(f, "\n");
  genPrint(f, "inline Scenario*    %s_Lgk::scen()            { return (Scenario*)scenario; }\n", N);
  genPrint(f, "inline Entity*      %s_Lgk::ent()             { return (Entity*)entity; }\n", N);
  genPrint(f, "inline Player*      %s_Lgk::ply()             { return scen()->ply(); }\n", N);
  genPrint(f, "inline %s_Lgk*      %s_Lgk::logk()            { return this; }\n", N, N);
  genPrint(f, "inline %s_Lgk*      %s_Lgk::logic()           { return this; }\n\n", N, N);
  genPrint(f, "inline void         %s_Lgk::setScenario(Scenario* scen) { scenario = scen; }\n", N);
  genPrint(f, "inline void         %s_Lgk::setEntity(Entity* ent) { entity = ent; }\n\n", N);
  userData(l, f, 58);
  genPut(f, "\n");
}

void pointClass(FILE* f, const std::string& n, LogkRep* l) {
  const char* N = n.c_str();
  genPrint(f, "//==================================\nclass %s_PntDef : public Cv_Point \n{\n  public:\n"
              "    %s_PntDef(int type, int id, int ptype, int pid);\n    ~%s_PntDef() {}\n\n"
              "    int sel_func;\n    int accept(void*) override;\n    int cond() override;\n\n"
              "  public: \n   %s_Lgk*   logk();\n   Scenario* scen();\n   Entity*   ent();\n   Player*   ply();\n\n",
           N, N, N, N);
  // Code 8 runs inside the open class body, so what it writes for a point has to be a member
  // declaration. One class serves all points of the logic, with sel_func telling them apart.
  tasks(f, n, l, 8);
  states(f, n, l, 8);
  // The casts bring the lists to one common pointer type, which the braced list needs in order to
  // be deduced. Watchers and transitions are left out here, as they are in allPoints.
  for (ElementList* list : {static_cast<ElementList*>(&l->actions), static_cast<ElementList*>(&l->choices),
                            static_cast<ElementList*>(&l->splitters), static_cast<ElementList*>(&l->delays),
                            static_cast<ElementList*>(&l->synchros), static_cast<ElementList*>(&l->groups)})
    points(*list, f, 8);
  genPut(f, "};\n\n");
  genPrint(f, "inline %s_Lgk*   %s_PntDef::logk() { return (%s_Lgk*)logic; }\n", N, N, N);
  genPrint(f, "inline Scenario* %s_PntDef::scen() { return (Scenario*)scenario; }\n", N);
  genPrint(f, "inline Entity*   %s_PntDef::ent()  { return (Entity*)entity; }\n", N);
  genPrint(f, "inline Player*   %s_PntDef::ply()  { return scen()->ply(); }\n\n", N);
}

// The point codes (5 to 10 and 70) over every element kind that has points, in the order of
// the code.
void allPoints(FILE* f, const std::string& n, LogkRep* l, int code, bool synchroBeforeDelay) {
  // Tasks and states receive the code through their own switches and reach points by the default
  // case. The code must therefore not be one they handle themselves: 4 would write the task table
  // here instead of points.
  tasks(f, n, l, code);
  states(f, n, l, code);
  points(l->actions, f, code);
  points(l->choices, f, code);
  points(l->splitters, f, code);
  // The flag changes just the order of the output, not its content. The callers for cond and
  // accept, codes 7 and 70, put the synchros first.
  if (synchroBeforeDelay) {
    points(l->synchros, f, code);
    points(l->delays, f, code);
  } else {
    points(l->delays, f, code);
    points(l->synchros, f, code);
  }
  points(l->groups, f, code);
}

void setUserCode(FILE* f, const std::string& n, LogkRep* l, Database* db) {
  genPrint(f, "//**********************************\nvoid %s_Lgk::setUserCode()\n{\n", n.c_str());
  // Without a database, as when genLogic is used, there are no uses to look up and the method is
  // written with an empty body.
  GfxObjList* uses = db ? db->getBehaviorsUsing(TT_Logic, l) : nullptr;
  if (uses && uses->nbElem() > 0) {
    // When copied is nonzero it replaces the id, so a copy runs the code written for the id it
    // carries there. The guard comes first because both pointers are read right after it.
    genPut(f, "  if (!entity || !bhv) return;\n  int _id = entity->getId(); \n  int _bid = bhv->getId(); \n"
              "  if (entity->copied) _id = entity->copied; \n  if (bhv->copied) _bid = bhv->copied; \n");
    for (int i = 0; i < uses->nbElem(); i++) {
      auto* b = dynamic_cast<BaseObj*>(uses->get(i));
      // A behaviour without init text gets no block. One with id 9 whose owner has id 4 gets "if
      // (_id == 4 && _bid == 9) {", and its braces keep its local names apart from those of the
      // other blocks.
      if (!b || !hasText(b->init)) continue;
      BaseObj* owner = dynamic_cast<BaseObj*>(b->owner);
      genPrint(f, "  if (_id == %d && _bid == %d) {\n", owner ? owner->id : 0, b->id);
      genPut(f, genExpand(b->init.text));
      genPut(f, "  }\n");
    }
  }
  // The list made for this query is deleted here, and deleting null is allowed, so the case
  // without a database needs no test.
  delete uses;
  genPut(f, "}\n\n");
}

void logicEmit(Database* db, LogkRep* l, FILE* f, int section) {
  // A logic that is off is left out of every section, which keeps its declarations and definitions
  // absent together.
  if (!l || l->isOff()) return;
  const std::string n = safe(l->name);
  const char* N = n.c_str();
  switch (section) {
    case 0:
      genPut(f, l->getInclude());
      genPut(f, "\n");
      break;
    case 1:
      genPut(f, "\n\n");
      // The logic class goes first because the inline accessors of the point, task, state and link
      // classes after it cast to it, and the cast needs the complete class to be a proper
      // conversion from its base.
      logicClass(f, n, l);
      genPut(f, "\n\n");
      pointClass(f, n, l);
      tasks(f, n, l, 1);
      states(f, n, l, 1);
      links(f, n, l, 1);
      genPut(f, "\n");
      break;
    case 2: {
      genPrint(f, "\n\n//==================================\nconst PointRow %s_Lgk::point_tbl[] = {\n", N);
      allPoints(f, n, l, 5, false);
      genPut(f, "\t{0, TT_Void, 0, \"\", \"\", TT_Void, 0}\n};\n\n");
      tasks(f, n, l, 4);
      states(f, n, l, 62);
      // Writes the action table first, then choices, splitters and delays. Codes 71, 22 and 26 are
      // excluded from the second loop because those tables follow by hand, and a second definition
      // of the same array would not compile.
      for (const PendingKind& k : kPending)
        if (k.tableCode == 11) table(f, n, k.table, k.list(l));
      for (const PendingKind& k : kPending)
        if (k.tableCode != 11 && k.tableCode != 71 && k.tableCode != 22 && k.tableCode != 26)
          table(f, n, k.table, k.list(l));
      // The array is defined even without rows, since the class declares it and getWatcherTbl
      // returns it.
      genPrint(f, "\n\n//==================================\nconst LogicElementRow %s_Lgk::watcher_tbl[] = {\n", N);
      terminator(f);   // the watcher switch is off
      table(f, n, "synchro_tbl", l->synchros);
      table(f, n, "group_tbl", l->groups);
      links(f, n, l, 13);
      genPrint(f, "\n\n//**********************************\nCv_Point* %s_Lgk::createPoint(int type, int id, int ptype, int pid)\n{\n", N);
      allPoints(f, n, l, 6, false);
      genPut(f, "  (void) type; (void) id; (void) ptype; (void) pid;\n  return NULL;\n}\n\n");
      genPrint(f, "//**********************************\n%s_PntDef::%s_PntDef(int type, int id, int ptype, int pid) :\n"
                  "    Cv_Point(type, id, ptype, pid),\n    sel_func(id)\n{\n}\n\n", N, N);
      genPrint(f, "//**********************************\nint %s_PntDef::cond()\n{\n", N);
      // A point that gets no line of its own falls to the defaults after the lists: false from
      // cond and true from accept, the same as for transitions.
      allPoints(f, n, l, 7, true);
      genPut(f, "  return false;\n}\n\n");
      genPrint(f, "//**********************************\nint %s_PntDef::accept(void* param)\n{\n  (void) param;\n", N);
      allPoints(f, n, l, 70, true);
      genPut(f, "  return true;\n}\n\n");
      tasks(f, n, l, 2);
      states(f, n, l, 2);
      // The factories are split around the link factory, so the action comes before it and the
      // other pending kinds after it. Here the watcher, synchro and group are not excluded,
      // because nothing else writes their factories.
      for (const PendingKind& k : kPending)
        if (k.tableCode == 11) noFactory(f, n, k.cls, k.factory);
      links(f, n, l, 2);
      for (const PendingKind& k : kPending)
        if (k.tableCode != 11) noFactory(f, n, k.cls, k.factory);
      genPut(f, "\n");
      break;
    }
    case 3:
      allPoints(f, n, l, 10, false);
      genPrint(f, "//**********************************\nint %s_Lgk::init(int _phase, MData* _mdata)\n{\n"
                  "  (void) _phase; (void) _mdata;\n", N);
      genPut(f, genExpand(l->getInit()));
      genPut(f, "  return 0;\n}\n\n");
      {
        // User source may define members as Lgk:: or Logic::, and both become the real class name:
        // in logic Nav, "int Lgk::count()" turns into "int Nav_Lgk::count()". The leading space in
        // the pattern keeps longer names such as Cv_Logic:: intact, and also means that a name at
        // the very start of the text is not replaced.
        const std::string lgk = " " + n + "_Lgk::";
        std::string src = genReplace(l->getSource(), " Lgk::", lgk.c_str());
        src = genReplace(src.c_str(), " Logic::", lgk.c_str());
        genPut(f, genExpand(src.c_str()));
        genPut(f, "\n");
      }
      // The logic's own tic does no work and returns AGAIN; the user's source above is placed at
      // file scope, not in this body.
      genPrint(f, "//**********************************\nint %s_Lgk::tic()\n{\n  return AGAIN;\n}\n\n", N);
      setUserCode(f, n, l, db);
      userData(l, f, 77);
      userData(l, f, 60);
      userData(l, f, 75);
      tasks(f, n, l, 3);
      states(f, n, l, 3);
      links(f, n, l, 3);
      genPut(f, "\n");
      break;
    default:
      break;
  }
}

// Null when the database has no logics part or holds a part of another type; logicsEmit then still
// writes an empty table and a createLogic that returns NULL.
LogicMgr* logicsOf(Database& db) {
  auto* part = dynamic_cast<LogicsPart*>(db.logics);
  return part ? &part->manager : nullptr;
}

void logicsEmit(Database& db, FILE* f, int section) {
  LogicMgr* mgr = logicsOf(db);
  auto all = [&](int s) {
    if (!mgr) return;
    for (int i = 0; i < mgr->count(); i++) logicEmit(&db, mgr->logic(i), f, s);
  };
  // Just section 2 has output of its own around the logics: the table before them and createLogic
  // after them. The other sections are the logics' shares one after another.
  if (section != 2) {
    all(section);
    return;
  }
  genPut(f, "\n\n\n\n//==================================\nconst LogicTableRow logic_tbl[] = {\n");
  for (int i = 0; mgr && i < mgr->count(); i++)
    if (auto* l = mgr->logic(i)) genPrint(f, "\t{1, %d, \"%s\" },\n", l->id, safe(l->name));
  genPut(f, "\t{0, 0, \"\" }\n};\n\n");
  all(2);
  genPut(f, "//**********************************\nCv_Logic* createLogic(int id)\n{\n");
  for (int i = 0; mgr && i < mgr->count(); i++) {
    auto* l = mgr->logic(i);
    // Logics that are off must be left out, because logicEmit writes no class for them and naming
    // one here would not compile.
    if (l && !l->isOff()) genPrint(f, "  if (id == %d) return new %s_Lgk(%d);\n", l->id, safe(l->name), l->id);
  }
  genPut(f, "  return NULL;\n}\n\n");
}

}  // namespace

// Writes one logic's share without the table and factory of all logics, and with no database its
// setUserCode holds no behaviour code.
void genLogic(LogkRep* logic, FILE* f, int section) { logicEmit(nullptr, logic, f, section); }

void registerLogicFamily() { registerFamily(GF_Logics, logicsEmit); }
