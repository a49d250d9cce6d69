// The logic family: the logic manager's table and factory, each logic's class, its point class,
// its element classes (tasks, states, transitions), its element tables and factories, and the
// one-line summaries of logics and their tasks, states and transitions.
#include "codegen/families/behaviour/gen_logics.h"

#include <map>
#include <string>
#include <vector>

#include "behaviour/attachment.h"
#include "behaviour/action.h"
#include "behaviour/delay.h"
#include "behaviour/logic.h"
#include "behaviour/synchro.h"
#include "behaviour/logic_manager.h"
#include "codegen/driver/gen_families.h"
#include "codegen/text/gen_out.h"
#include "codegen/families/gen_points.h"
#include "codegen/families/gen_userdata.h"
#include "core/strings.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/entity.h"
#include "dbobj/interface_class.h"
#include "dbobj/node.h"
#include "dbobj/obj_list.h"
#include "dbobj/point_rep.h"

namespace {

const char* safe(const char* s) { return s ? s : ""; }
const char* groupOf(BaseObj* e) { return e->baseClass && *e->baseClass ? e->baseClass : ""; }
bool hasText(const CodeItem& c) { return c.text && *c.text; }

std::string scoped(BaseObj* e) {
  const char* g = groupOf(e);
  const char* s = strScopedName(*g ? g : nullptr, safe(e->name));
  return s ? s : safe(e->name);
}

// The group alias line of an element inside a group ("" at the top level); an element's
// enclosing group is its parent.
std::string aliasLine(const std::string& n, BaseObj* e, bool blank) {
  if (!*groupOf(e)) return "";
  const std::string g = genReplace(groupOf(e), "::", "_");
  return "  " + n + "_Grp_" + g + "* _group = (" + n + "_Grp_" + g + "*) parent;\n" +
         (blank ? "\n" : "");
}

void row(FILE* f, BaseObj* e) {
  genPrint(f, "\t{1, %d, \"%s\", \"%s\" },\n", e->id, safe(e->name), groupOf(e));
}
void terminator(FILE* f) { genPut(f, "\t{0, 0, \"\", \"\" }\n};\n\n"); }

template <class F> void each(ElementList& list, F fn) {
  GfxObjList* items = list.getList();
  for (int i = 0; items && i < items->count(); i++)
    if (auto* e = dynamic_cast<BaseObj*>(items->get(i))) fn(e);
}

// The entry point and then the exit point of each element of the list, with the code.
void points(ElementList& list, FILE* f, int code) {
  each(list, [&](BaseObj* e) {
    auto* node = dynamic_cast<NodeObj*>(e);
    if (!node) return;
    for (int kind : {TT_EPoint, TT_XPoint})
      if (auto* p = dynamic_cast<PointRep*>(node->getPoint(kind))) genPoint(p, f, code);
  });
}

void table(FILE* f, const std::string& n, const char* name, ElementList& list) {
  genPrint(f, "\n\n//==================================\nconst LogicElementRow %s_Lgk::%s[] = {\n",
           n.c_str(), name);
  each(list, [&](BaseObj* e) { row(f, e); });
  terminator(f);
}

// A kind whose class is not written here yet: its factory makes nothing.
void noFactory(FILE* f, const std::string& n, const char* cls, const char* op) {
  genPrint(f, "//**********************************\nCv_%s* %s_Lgk::%s(int id)\n{\n  (void) id;\n"
              "  return NULL;\n}\n\n", cls, n.c_str(), op);
}

// ---- tasks ----
void taskClass(FILE* f, const std::string& n, BaseObj* t) {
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
  genPut(f, t->getVariables());
  genPut(f, "\n};\n\n");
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
  genPut(f, genExpand(t->getInit()));
  genPut(f, "  return 0;\n}\n\n");
  genPrint(f, "//**********************************\nint %s_Tsk_%s::tic()\n{\n", n.c_str(), s.c_str());
  genPut(f, alias);
  if (hasText(t->source))
    genPut(f, genExpand(t->getSource()));
  else
    genPut(f, "  return AGAIN;\n");
  genPut(f, "}\n\n");
}

void tasks(FILE* f, const std::string& n, LogkRep* l, int code) {
  switch (code) {
    case 1:
      genPut(f, "\n\n");
      each(l->tasks, [&](BaseObj* t) { taskClass(f, n, t); });
      break;
    case 4: table(f, n, "task_tbl", l->tasks); break;
    case 2:
      genPrint(f, "//**********************************\nCv_Task* %s_Lgk::createTask(int id)\n{\n", n.c_str());
      each(l->tasks, [&](BaseObj* t) {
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
    case 62: table(f, n, "state_tbl", l->states); break;
    case 2:
      genPrint(f, "//**********************************\nCv_State* %s_Lgk::createState(int id)\n{\n"
                  "  return new %s_SteDef(id);\n}\n\n", N, N);
      genPrint(f, "//**********************************\n%s_SteDef::%s_SteDef(int id) :\n    Cv_State(id),\n"
                  "    sel_func(id)\n{\n}\n\n", N, N);
      genPrint(f, "//**********************************\nint %s_SteDef::onDo()\n{\n", N);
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
bool linkValid(LinkRep* k) { return k->trigger.eventMode != 0; }
bool linkAct(LinkRep* k) { return hasText(k->source); }

std::string endClass(Base* end, const std::string& n) {
  auto* e = dynamic_cast<BaseObj*>(end);
  if (!e) return "";
  return safe(e->genClassName(groupOf(e), n.c_str()));
}

void linkBodies(FILE* f, const std::string& n, LinkRep* k) {
  const std::string s = scoped(k);
  const std::string from = endClass(k->geom.from, n);
  const std::string to = endClass(k->geom.to, n);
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
    genPut(f, genExpand(hasText(k->trigger.condition) ? k->trigger.condition.text
                                                      : k->trigger.defaultCondition()));
    genPut(f, "}\n\n");
  }
  if (linkValid(k)) {
    genPrint(f, "//**********************************\nint %s_LnkDef::%sValid(void* param)\n{\n", n.c_str(),
             s.c_str());
    if (hasText(k->trigger.filter)) {
      preamble();
      const int m = k->trigger.eventMode;
      if (m == 14 || m == 18) genPut(f, "  Event* _event = (Event*) param;\n");
      if (m == 16) genPut(f, "  Fact* _fact = (Fact*) param;\n");
      genPut(f, genExpand(k->trigger.filter.text));
    } else {
      genPut(f, "  (void) param;\n  return true;");
    }
    genPut(f, "\n}\n\n");
  }
  if (linkAct(k)) {
    genPrint(f, "//**********************************\nvoid %s_LnkDef::act_%s()\n{\n", n.c_str(), s.c_str());
    preamble();
    genPut(f, genExpand(k->source.text));
    genPut(f, "}\n\n");
  }
}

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
    case 3: eachLink(l, [&](LinkRep* k) { linkBodies(f, n, k); }); break;
    default: break;
  }
}


// The class head shared by the per-kind classes: separator, class line, constructor and the
// members, then (after the elements' declarations) the four inline accessors.
void kindTail(FILE* f, const char* N, const char* cls, bool wide) {
  genPut(f, "};\n\n");
  genPrint(f, "inline %s_Lgk*   %s_%s::logk() { return (%s_Lgk*)logic; }\n", N, N, cls, N);
  genPrint(f, "inline Scenario* %s_%s::scen() { return (Scenario*)scenario; }\n", N, cls);
  genPrint(f, wide ? "inline Entity*   %s_%s::ent()  { return (Entity*)entity; }\n"
                   : "inline Entity*   %s_%s::ent() { return (Entity*)entity; }\n", N, cls);
  genPrint(f, wide ? "inline Player*   %s_%s::ply()  { return scen()->ply(); }\n\n"
                   : "inline Player*   %s_%s::ply() { return scen()->ply(); }\n\n", N, cls);
}

void ctor(FILE* f, const char* N, const char* cls, const char* base) {
  genPrint(f, "//**********************************\n%s_%s::%s_%s(int id) :\n    %s(id),\n    sel_func(id)\n{\n",
           N, cls, N, cls, base);
}

// ---- actions ----
void actions(FILE* f, const std::string& n, LogkRep* l, int code) {
  const char* N = n.c_str();
  switch (code) {
    case 1:
      genPrint(f, "//==================================\nclass %s_ActDef : public Cv_Action\n{\n  public:\n"
                  "    %s_ActDef(int id);\n    ~%s_ActDef() {}\n\n    int tic() override;\n\n  public:\n"
                  "    int sel_func;\n\n  public:\n    %s_Lgk*   logk();\n    Scenario* scen();\n"
                  "    Entity*   ent(); \n    Player*   ply(); \n", N, N, N, N);
      each(l->actions, [&](BaseObj* e) { genPrint(f, "    int %s();\n", scoped(e).c_str()); });
      kindTail(f, N, "ActDef", true);
      break;
    case 11: table(f, n, "action_tbl", l->actions); break;
    case 20:
      each(l->actions, [&](BaseObj* e) {
        auto* a = dynamic_cast<ActnRep*>(e);
        if (a && a->delay) row(f, a->delay);
      });
      break;
    case 2:
      genPrint(f, "//**********************************\nCv_Action* %s_Lgk::createAction(int id)\n{\n"
                  "  return new %s_ActDef(id);\n}\n\n", N, N);
      ctor(f, N, "ActDef", "Cv_Action");
      genPut(f, "}\n\n");
      genPrint(f, "//**********************************\nint %s_ActDef::tic()\n{\n", N);
      each(l->actions, [&](BaseObj* e) {
        genPrint(f, "  if (sel_func == %d) { return %s(); }\n", e->id, scoped(e).c_str());
      });
      genPut(f, "  return DONE;\n}\n\n");
      break;
    case 3:
      each(l->actions, [&](BaseObj* e) {
        genPrint(f, "//**********************************\nint %s_ActDef::%s()\n{\n", N, scoped(e).c_str());
        genPut(f, aliasLine(n, e, true));
        genPut(f, genExpand(e->getSource()));
        genPut(f, "   return DONE;\n}\n\n");
      });
      break;
    default: points(l->actions, f, code); break;
  }
}

// ---- delays ----
bool isEvent(int mode) { return mode == 14 || mode == 18; }

void delays(FILE* f, const std::string& n, LogkRep* l, int code) {
  const char* N = n.c_str();
  auto eachDelay = [&](auto fn) {
    each(l->delays, [&](BaseObj* e) {
      if (auto* d = dynamic_cast<DelayRep*>(e)) fn(d);
    });
  };
  switch (code) {
    case 1:
      genPrint(f, "//==================================\nclass %s_DlyDef : public Cv_Delay\n{\n  public:\n"
                  "    %s_DlyDef(int id);\n    ~%s_DlyDef() {}\n\n   int sel_func;\n   int accept(void*) override;\n"
                  "   int cond() override;\n  public: \n   %s_Lgk*   logk();\n   Scenario* scen();\n"
                  "   Entity*   ent();\n   Player*   ply();\n", N, N, N, N);
      eachDelay([&](DelayRep* d) {
        if (d->trigger.conditionMode) genPrint(f, "    int %sCond();\n", scoped(d).c_str());
        if (d->trigger.eventMode) genPrint(f, "    int %sValid(void*);\n", scoped(d).c_str());
      });
      kindTail(f, N, "DlyDef", true);
      break;
    case 20:
      genPrint(f, "\n\n//==================================\nconst LogicElementRow %s_Lgk::delay_tbl[] = {\n", N);
      // An action's own delay is listed once, by its action.
      eachDelay([&](DelayRep* d) {
        if (!d->owned) row(f, d);
      });
      actions(f, n, l, 20);
      terminator(f);
      break;
    case 2:
      genPrint(f, "//**********************************\nCv_Delay* %s_Lgk::createDelay(int id)\n{\n"
                  "  return new %s_DlyDef(id);\n}\n\n", N, N);
      ctor(f, N, "DlyDef", "Cv_Delay");
      genPut(f, "}\n\n");
      genPrint(f, "//**********************************\nint %s_DlyDef::cond()\n{\n", N);
      eachDelay([&](DelayRep* d) {
        if (d->trigger.conditionMode)
          genPrint(f, "  if (sel_func == %d) return %sCond();\n", d->id, scoped(d).c_str());
      });
      genPut(f, "  return false;\n}\n\n");
      genPrint(f, "//**********************************\nint %s_DlyDef::accept(void* param)\n{\n  (void) param;\n", N);
      eachDelay([&](DelayRep* d) {
        if (d->trigger.eventMode)
          genPrint(f, "  if (sel_func == %d) return %sValid(param);\n", d->id, scoped(d).c_str());
      });
      genPut(f, "  return true;\n}\n\n");
      break;
    case 3:
      eachDelay([&](DelayRep* d) {
        const std::string sd = scoped(d);
        if (d->trigger.conditionMode) {
          genPrint(f, "//**********************************\nint %s_DlyDef::%sCond()\n{\n", N, sd.c_str());
          genPut(f, aliasLine(n, d, true));
          genPut(f, genExpand(hasText(d->trigger.condition) ? d->trigger.condition.text
                                                            : d->trigger.defaultCondition()));
          genPut(f, "}\n\n");
        }
        if (d->trigger.eventMode) {
          genPrint(f, "//**********************************\nint %s_DlyDef::%sValid(void* param)\n{\n", N, sd.c_str());
          if (hasText(d->trigger.filter)) {
            genPut(f, aliasLine(n, d, true));
            if (isEvent(d->trigger.eventMode)) genPut(f, "  Event* _event = (Event*) param;\n");
            if (d->trigger.eventMode == 16) genPut(f, "  Fact* _fact = (Fact*) param;\n");
            genPut(f, genExpand(d->trigger.filter.text));
          } else {
            genPut(f, "  (void) param;\n  return true;");
          }
          genPut(f, "\n}\n\n");
        }
      });
      break;
    default: points(l->delays, f, code); break;
  }
}

// ---- choices ----
void choices(FILE* f, const std::string& n, LogkRep* l, int code) {
  const char* N = n.c_str();
  switch (code) {
    case 1:
      genPrint(f, "//==================================\nclass %s_ChcDef : public Cv_Choice\n{\n  public:\n"
                  "    %s_ChcDef(int id);\n    ~%s_ChcDef() {}\n\n    int sel_func;\n    int cond() override;\n\n"
                  "  public: \n    %s_Lgk*   logk();\n    Scenario* scen();\n    Entity*   ent();\n    Player*   ply();\n",
               N, N, N, N);
      each(l->choices, [&](BaseObj* e) { genPrint(f, "    int %s();\n", scoped(e).c_str()); });
      kindTail(f, N, "ChcDef", false);
      break;
    case 16: table(f, n, "choice_tbl", l->choices); break;
    case 2:
      genPrint(f, "//**********************************\nCv_Choice* %s_Lgk::createChoice(int id)\n{\n"
                  "  return new %s_ChcDef(id);\n}\n\n", N, N);
      ctor(f, N, "ChcDef", "Cv_Choice");
      genPut(f, "}\n\n");
      genPrint(f, "//**********************************\nint %s_ChcDef::cond()\n{\n", N);
      each(l->choices, [&](BaseObj* e) {
        genPrint(f, "  if (sel_func == %d) return %s();\n", e->id, scoped(e).c_str());
      });
      genPut(f, "  return false;\n}\n\n");
      break;
    case 3:
      each(l->choices, [&](BaseObj* e) {
        genPrint(f, "//**********************************\nint %s_ChcDef::%s()\n{\n", N, scoped(e).c_str());
        genPut(f, aliasLine(n, e, true));
        genPut(f, genExpand(e->getSource()));
        genPut(f, "}\n\n");
      });
      break;
    default: points(l->choices, f, code); break;
  }
}

// ---- splitters ----
void splitters(FILE* f, const std::string& n, LogkRep* l, int code) {
  const char* N = n.c_str();
  switch (code) {
    case 1:
      genPrint(f, "//==================================\nclass %s_SplDef : public Cv_Splitter\n{\n  public:\n"
                  "    %s_SplDef(int id);\n    ~%s_SplDef() {}\n\n    int sel_func;\n  public: \n"
                  "    %s_Lgk*   logk();\n    Scenario* scen();\n    Entity*   ent();\n    Player*   ply();\n",
               N, N, N, N);
      kindTail(f, N, "SplDef", false);
      break;
    case 18: table(f, n, "splitter_tbl", l->splitters); break;
    case 2:
      genPrint(f, "//**********************************\nCv_Splitter* %s_Lgk::createSplitter(int id)\n{\n"
                  "  return new %s_SplDef(id);\n}\n\n", N, N);
      ctor(f, N, "SplDef", "Cv_Splitter");
      genPut(f, "}\n\n");
      break;
    case 3: break;
    default: points(l->splitters, f, code); break;
  }
}

// ---- synchros ----
template <class F> void eachSync(LogkRep* l, F fn) {
  each(l->synchros, [&](BaseObj* e) {
    auto* y = dynamic_cast<SyncRep*>(e);
    if (y && y->inputCount() > 0) fn(y);
  });
}

void synchros(FILE* f, const std::string& n, LogkRep* l, int code) {
  const char* N = n.c_str();
  switch (code) {
    case 1:
      genPrint(f, "//==================================\nclass %s_SynDef : public Cv_Synchro\n{\n  public:\n"
                  "    %s_SynDef(int id);\n    ~%s_SynDef() {}\n\n   int sel_func;\n\n   int init(int, MData*) override;\n"
                  "   int cond() override;\n   int tic() override;\n  public: \n   %s_Lgk*   logk();\n"
                  "   Scenario* scen();\n   Entity*   ent();\n   Player*   ply();\n", N, N, N, N);
      eachSync(l, [&](SyncRep* y) {
        const std::string sy = scoped(y);
        genPrint(f, "    SyncIOTbl %s_io[%d];\n    int %s();\n    int %s_tic();\n", sy.c_str(), y->inputCount(),
                 sy.c_str(), sy.c_str());
      });
      kindTail(f, N, "SynDef", true);
      break;
    case 22: table(f, n, "synchro_tbl", l->synchros); break;
    case 2:
      genPrint(f, "//**********************************\nCv_Synchro* %s_Lgk::createSynchro(int id)\n{\n"
                  "  return new %s_SynDef(id);\n}\n\n", N, N);
      ctor(f, N, "SynDef", "Cv_Synchro");
      eachSync(l, [&](SyncRep* y) {
        const std::string sy = scoped(y);
        genPrint(f, "  if (id == %d) {\n", y->id);
        for (int i = 0; i < y->inputCount(); i++) {
          Base* in = y->input(i);
          genPrint(f, "     %s_io[%d].input = 0;\n", sy.c_str(), i);
          genPrint(f, "     %s_io[%d].type = %s;\n", sy.c_str(), i, getTreeTagName(in ? in->type : 0));
          genPrint(f, "     %s_io[%d].id = %d;\n", sy.c_str(), i, in ? in->id : -1);
        }
        genPut(f, "  }\n");
      });
      genPut(f, "}\n\n");
      genPrint(f, "//**********************************\nint %s_SynDef::init(int _phase, MData* _mdata)\n{\n"
                  "  (void) _phase; (void) _mdata;\n", N);
      eachSync(l, [&](SyncRep* y) {
        genPrint(f, "  if (sel_func == %d) {\n     for (int i=0; i<%d; i++) %s_io[i].input = 0;\n  }\n", y->id,
                 y->inputCount(), scoped(y).c_str());
      });
      genPut(f, "  return 0;\n}\n\n");
      genPrint(f, "//**********************************\nint %s_SynDef::cond()\n{\n", N);
      eachSync(l, [&](SyncRep* y) { genPrint(f, "  if (sel_func == %d) return %s();\n", y->id, scoped(y).c_str()); });
      genPut(f, "  return false;\n}\n\n");
      genPrint(f, "//**********************************\nint %s_SynDef::tic()\n{\n", N);
      eachSync(l, [&](SyncRep* y) { genPrint(f, "  if (sel_func == %d) %s_tic();\n", y->id, scoped(y).c_str()); });
      genPut(f, "  return DONE;\n}\n\n");
      eachSync(l, [&](SyncRep* y) {
        const std::string sy = scoped(y);
        const char* S = sy.c_str();
        genPrint(f, "//**********************************\nint %s_SynDef::%s()\n{\n  for (int i=0; i<%d; i++) {\n"
                    "   if (%s_io[i].id > -1 && %s_io[i].input == 0) return false;\n  }\n  return true;\n}\n\n",
                 N, S, y->inputCount(), S, S);
      });
      break;
    case 3:
      eachSync(l, [&](SyncRep* y) {
        const std::string sy = scoped(y);
        const char* S = sy.c_str();
        genPrint(f, "//**********************************\nint %s_SynDef::%s_tic()\n{\n  for (int i=0; i<%d; i++) {\n"
                    "   if (%s_io[i].type == iotbl.type && %s_io[i].id == iotbl.id) {\n    %s_io[i].input++;\n"
                    "    return 1;\n     }\n  }\n  return 0;\n}\n\n", N, S, y->inputCount(), S, S, S);
      });
      break;
    default: points(l->synchros, f, code); break;
  }
}

// ---- watchers and groups ----
bool watcherSwitch = false;   // off: watchers are not generated (an empty table, no class)

void watchers(FILE* f, const std::string& n, LogkRep* l, int code) {
  const char* N = n.c_str();
  if (!watcherSwitch) {
    if (code == 71) {
      genPrint(f, "\n\n//==================================\nconst LogicElementRow %s_Lgk::watcher_tbl[] = {\n", N);
      terminator(f);
    } else if (code == 2) {
      noFactory(f, n, "Watcher", "createWatcher");
    }
    return;
  }
  switch (code) {
    case 1:
      genPrint(f, "//==================================\nclass %s_WchDef : public Cv_Watcher\n{\n  public:\n"
                  "    %s_WchDef(int id);\n    ~%s_WchDef() {}\n\n    int  sel_func;\n    int  cond() override;\n"
                  "  public: \n    %s_Lgk*   logk();\n    Scenario* scen();\n    Entity*   ent();\n    Player*   ply();\n",
               N, N, N, N);
      each(l->watchers, [&](BaseObj* e) { genPrint(f, "    int %sCond();\n", scoped(e).c_str()); });
      kindTail(f, N, "WchDef", true);
      break;
    case 71: table(f, n, "watcher_tbl", l->watchers); break;
    case 2:
      genPrint(f, "//**********************************\nCv_Watcher* %s_Lgk::createWatcher(int id)\n{\n"
                  "  return new %s_WchDef(id);\n}\n\n", N, N);
      ctor(f, N, "WchDef", "Cv_Watcher");
      genPut(f, "}\n\n");
      genPrint(f, "//**********************************\nint %s_WchDef::cond()\n{\n", N);
      each(l->watchers, [&](BaseObj* e) {
        genPrint(f, "  if (sel_func == %d) return %sCond();\n", e->id, scoped(e).c_str());
      });
      genPut(f, "  return false;\n}\n\n");
      break;
    case 3:
      each(l->watchers, [&](BaseObj* e) {
        genPrint(f, "//**********************************\nint %s_WchDef::%sCond()\n{\n", N, scoped(e).c_str());
        genPut(f, aliasLine(n, e, false));
        genPut(f, genExpand(e->getSource()));
        genPut(f, "}\n\n");
      });
      break;
    default: break;
  }
}

void groupClass(FILE* f, const std::string& n, BaseObj* g) {
  const std::string s = scoped(g);
  const char* N = n.c_str();
  const char* S = s.c_str();
  genPrint(f, "//==================================\nclass %s_Grp_%s : public Cv_Group\n{\n  public:\n\n"
              "    %s_Grp_%s(int id) : Cv_Group(id) {}\n    %s_Grp_%s(%s_Grp_%s*);\n"
              "    ~%s_Grp_%s() { init(CLEAN, NULL); }\n\n    int init(int, MData*) override;\n\n",
           N, S, N, S, N, S, N, S, N, S);
  genPrint(f, "  public: \n   %s_Lgk*   logk();\n   void copyTo(%s_Grp_%s&);\n   Cv_Group* duplicate() override;\n"
              "   Scenario* scen();\n   Entity*   ent();\n   Player*   ply();\n\n", N, N, S);
  genPut(f, "  public:\n\n");
  genPut(f, g->getVariables());
  genPut(f, "\n};\n\n");
  genPrint(f, "inline %s_Lgk* %s_Grp_%s::logk() { return (%s_Lgk*)logic; }\n", N, N, S, N);
  genPrint(f, "inline Cv_Group* %s_Grp_%s::duplicate() { return new %s_Grp_%s(this); }\n", N, S, N, S);
  genPrint(f, "inline Scenario* %s_Grp_%s::scen() { return (Scenario*)scenario; }\n", N, S);
  genPrint(f, "inline Entity*   %s_Grp_%s::ent()  { return (Entity*)entity; }\n", N, S);
  genPrint(f, "inline Player*   %s_Grp_%s::ply()  { return scen()->ply(); }\n\n", N, S);
}

void groupBodies(FILE* f, const std::string& n, BaseObj* g) {
  const std::string s = scoped(g);
  const char* N = n.c_str();
  const char* S = s.c_str();
  genPrint(f, "//**********************************\n%s_Grp_%s::%s_Grp_%s(%s_Grp_%s* base) :\n   Cv_Group(-1)\n{\n"
              "   base->copyTo(*this);\n}\n\n", N, S, N, S, N, S);
  genPrint(f, "//**********************************\nint %s_Grp_%s::init(int _phase, MData* _mdata)\n{\n"
              "  (void) _phase; (void) _mdata;\n", N, S);
  genPut(f, genExpand(g->getInit()));
  genPut(f, "  return 0;\n}\n\n");
  const std::string own = " " + n + "_Grp_" + s + "::";
  std::string src = genReplace(g->getSource(), " Grp::", own.c_str());
  src = genReplace(src.c_str(), " Group::", own.c_str());
  genPut(f, genExpand(src.c_str()));
  genPut(f, "\n");
  genPrint(f, "//**********************************\nvoid %s_Grp_%s::copyTo(%s_Grp_%s& tgt)\n{\n"
              "   Cv_Group::copyTo(&tgt);\n\n}\n\n", N, S, N, S);
}

void groups(FILE* f, const std::string& n, LogkRep* l, int code) {
  switch (code) {
    case 1:
      genPut(f, "\n\n");
      each(l->groups, [&](BaseObj* g) { groupClass(f, n, g); });
      break;
    case 26: table(f, n, "group_tbl", l->groups); break;
    case 2:
      genPrint(f, "//**********************************\nCv_Group* %s_Lgk::createGroup(int id)\n{\n", n.c_str());
      each(l->groups, [&](BaseObj* g) {
        genPrint(f, "  if (id == %d) return new %s_Grp_%s(%d);\n", g->id, n.c_str(), scoped(g).c_str(), g->id);
      });
      genPut(f, "  return NULL;\n}\n\n");
      break;
    case 3: each(l->groups, [&](BaseObj* g) { groupBodies(f, n, g); }); break;
    default: points(l->groups, f, code); break;
  }
}

enum Kind { K_Task, K_State, K_Action, K_Link, K_Choice, K_Splitter, K_Delay, K_Watcher, K_Synchro, K_Group };

// lists(code: kinds...): each list with the code, in the order given.
void lists(FILE* f, const std::string& n, LogkRep* l, int code, std::initializer_list<Kind> kinds) {
  for (Kind k : kinds) {
    switch (k) {
      case K_Task: tasks(f, n, l, code); break;
      case K_State: states(f, n, l, code); break;
      case K_Action: actions(f, n, l, code); break;
      case K_Link: links(f, n, l, code); break;
      case K_Choice: choices(f, n, l, code); break;
      case K_Splitter: splitters(f, n, l, code); break;
      case K_Delay: delays(f, n, l, code); break;
      case K_Watcher: watchers(f, n, l, code); break;
      case K_Synchro: synchros(f, n, l, code); break;
      case K_Group: groups(f, n, l, code); break;
    }
  }
}

void userData(LogkRep* l, FILE* f, int code) {
  CInterface ifc(safe(l->name));
  ifc.parseDeclarations(l->getVariables());
  genUserData(&ifc, f, code, userDataObject(l));
}

void logicClass(FILE* f, const std::string& n, LogkRep* l) {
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
  genPrint(f, "    using Cv_Logic::setScenario;\n    using Cv_Logic::setEntity;\n    using Cv_Logic::update;\n"
              "    void         setScenario(Scenario*);\n    void         setEntity(Entity*);\n"
              "    void         setDefault() override;\n    void         setUserCode() override;\n"
              "    void         setUserData(UsrInterface*) override;\n    void         update(const char* =0) override;\n\n"
              "    Entity*      ent();\n    Player*      ply();\n    Scenario*    scen();\n"
              "    %s_Lgk*      logic();\n    %s_Lgk*      logk();\n\n", N, N);
  genPut(f, "  public: // Interface Generated\n");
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
  lists(f, n, l, 8, {K_Task, K_State, K_Action, K_Choice, K_Splitter, K_Delay, K_Synchro, K_Group});
  genPut(f, "};\n\n");
  genPrint(f, "inline %s_Lgk*   %s_PntDef::logk() { return (%s_Lgk*)logic; }\n", N, N, N);
  genPrint(f, "inline Scenario* %s_PntDef::scen() { return (Scenario*)scenario; }\n", N);
  genPrint(f, "inline Entity*   %s_PntDef::ent()  { return (Entity*)entity; }\n", N);
  genPrint(f, "inline Player*   %s_PntDef::ply()  { return scen()->ply(); }\n\n", N);
}

void setUserCode(FILE* f, const std::string& n, LogkRep* l, Database* db) {
  genPrint(f, "//**********************************\nvoid %s_Lgk::setUserCode()\n{\n", n.c_str());
  GfxObjList* uses = db ? db->getBehaviorsUsing(TT_Logic, l) : nullptr;
  if (uses && uses->nbElem() > 0) {
    genPut(f, "  if (!entity || !bhv) return;\n  int _id = entity->getId(); \n  int _bid = bhv->id; \n"
              "  if (entity->copied) _id = entity->copied; \n  if (genCopiedId(bhv)) _bid = genCopiedId(bhv); \n");
    for (int i = 0; i < uses->nbElem(); i++) {
      auto* b = dynamic_cast<BaseObj*>(uses->get(i));
      if (!b || !hasText(b->init)) continue;
      auto* a = dynamic_cast<BaseBhv*>(b);
      BaseItem* owner = a && a->entity ? static_cast<BaseItem*>(a->entity) : nullptr;
      genPrint(f, "  if (_id == %d && _bid == %d) {\n", owner ? owner->id : 0, b->id);
      genPut(f, genExpand(b->init.text));
      genPut(f, "  }\n");
    }
  }
  delete uses;
  genPut(f, "}\n\n");
}

void logicEmit(Database* db, LogkRep* l, FILE* f, int section) {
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
      logicClass(f, n, l);
      genPut(f, "\n\n");
      pointClass(f, n, l);
      lists(f, n, l, 1, {K_Group, K_Task, K_State, K_Action, K_Link, K_Choice, K_Splitter, K_Delay, K_Watcher,
                         K_Synchro});
      genPut(f, "\n");
      break;
    case 2: {
      genPrint(f, "\n\n//==================================\nconst PointRow %s_Lgk::point_tbl[] = {\n", N);
      lists(f, n, l, 5, {K_Task, K_State, K_Action, K_Choice, K_Splitter, K_Delay, K_Synchro, K_Group});
      genPut(f, "\t{0, TT_Void, 0, \"\", \"\", TT_Void, 0}\n};\n\n");
      lists(f, n, l, 4, {K_Task});
      lists(f, n, l, 62, {K_State});
      lists(f, n, l, 11, {K_Action});
      lists(f, n, l, 16, {K_Choice});
      lists(f, n, l, 18, {K_Splitter});
      lists(f, n, l, 20, {K_Delay});
      lists(f, n, l, 71, {K_Watcher});
      lists(f, n, l, 22, {K_Synchro});
      lists(f, n, l, 26, {K_Group});
      lists(f, n, l, 13, {K_Link});
      genPrint(f, "\n\n//**********************************\nCv_Point* %s_Lgk::createPoint(int type, int id, int ptype, int pid)\n{\n", N);
      lists(f, n, l, 6, {K_Task, K_State, K_Action, K_Choice, K_Splitter, K_Delay, K_Synchro, K_Group});
      genPut(f, "  (void) type; (void) id; (void) ptype; (void) pid;\n  return NULL;\n}\n\n");
      genPrint(f, "//**********************************\n%s_PntDef::%s_PntDef(int type, int id, int ptype, int pid) :\n"
                  "    Cv_Point(type, id, ptype, pid),\n    sel_func(id)\n{\n}\n\n", N, N);
      genPrint(f, "//**********************************\nint %s_PntDef::cond()\n{\n", N);
      lists(f, n, l, 7, {K_Task, K_State, K_Action, K_Choice, K_Splitter, K_Synchro, K_Delay, K_Group});
      genPut(f, "  return false;\n}\n\n");
      genPrint(f, "//**********************************\nint %s_PntDef::accept(void* param)\n{\n  (void) param;\n", N);
      lists(f, n, l, 70, {K_Task, K_State, K_Action, K_Choice, K_Splitter, K_Synchro, K_Delay, K_Group});
      genPut(f, "  return true;\n}\n\n");
      lists(f, n, l, 9, {K_Task, K_State, K_Action, K_Choice, K_Splitter, K_Synchro, K_Delay, K_Group});
      lists(f, n, l, 2, {K_Task, K_State, K_Action, K_Link, K_Choice, K_Splitter, K_Synchro, K_Delay, K_Watcher,
                         K_Group});
      genPut(f, "\n");
      break;
    }
    case 3:
      lists(f, n, l, 10, {K_Task, K_State, K_Action, K_Choice, K_Splitter, K_Delay, K_Synchro, K_Group});
      genPrint(f, "//**********************************\nint %s_Lgk::init(int _phase, MData* _mdata)\n{\n"
                  "  (void) _phase; (void) _mdata;\n", N);
      genPut(f, genExpand(l->getInit()));
      genPut(f, "  return 0;\n}\n\n");
      {
        const std::string lgk = " " + n + "_Lgk::";
        std::string src = genReplace(l->getSource(), " Lgk::", lgk.c_str());
        src = genReplace(src.c_str(), " Logic::", lgk.c_str());
        genPut(f, genExpand(src.c_str()));
        genPut(f, "\n");
      }
      genPrint(f, "//**********************************\nint %s_Lgk::tic()\n{\n  return AGAIN;\n}\n\n", N);
      setUserCode(f, n, l, db);
      userData(l, f, 77);
      userData(l, f, 60);
      userData(l, f, 75);
      lists(f, n, l, 3, {K_Task, K_State, K_Action, K_Link, K_Choice, K_Splitter, K_Delay, K_Watcher, K_Synchro,
                         K_Group});
      genPut(f, "\n");
      break;
    default:
      break;
  }
}

LogicMgr* logicsOf(Database& db) {
  auto* part = dynamic_cast<LogicsPart*>(db.logics);
  return part ? &part->manager : nullptr;
}


const char* kindName(int type) {
  switch (type) {
    case TT_Task: return "Task";
    case TT_State: return "State";
    case TT_Action: return "Action";
    case TT_Link: return "Transition";
    case TT_Choice: return "Choice";
    case TT_Synchro: return "Synchro";
    case TT_Splitter: return "Splitter";
    case TT_Delay: return "Delay";
    case TT_Watcher: return "Watcher";
    case TT_Group: return "Group";
    default: return "Element";
  }
}

std::string faultLine(const char* kind, const std::string& who, int id, const std::string& why) {
  return std::string("Cannot generate: ") + kind + " " + who + " (id " + std::to_string(id) + "): " + why;
}

template <class F> void eachElement(LogkRep* l, F fn) {
  ElementList* all[] = {&l->tasks, &l->states, &l->actions, &l->transitions, &l->choices, &l->synchros,
                        &l->splitters, &l->delays, &l->watchers, &l->groups};
  for (ElementList* list : all) each(*list, fn);
}

std::string who(BaseObj* e, const std::string& n) { return std::string(safe(e->name)) + " of logic " + n; }

// The names the logics turn into identifiers (each element's scoped name) and their user code.
void logicNames(Database& db, std::vector<GenName>& names, std::vector<GenCode>& codes) {
  LogicMgr* mgr = logicsOf(db);
  for (int i = 0; mgr && i < mgr->count(); i++) {
    LogkRep* l = mgr->logic(i);
    if (!l || l->isOff()) continue;
    const std::string n = safe(l->name);
    names.push_back({"Logic", n, l->id, ""});
    auto code = [&](const char* kind, const std::string& name, int id, const CodeItem& c) {
      if (hasText(c)) codes.push_back({kind, name, id, c.text});
    };
    CodeParts* parts = l;   // the logic's own init() hides the part's name
    for (const CodeItem* c : {&parts->include, &parts->init, &parts->source, &parts->variables})
      code("Logic", n, l->id, *c);
    eachElement(l, [&](BaseObj* e) {
      const char* kind = kindName(e->type);
      names.push_back({kind, who(e, n), e->id, scoped(e)});
      for (const CodeItem* c : {&e->init, &e->source, &e->variables}) code(kind, who(e, n), e->id, *c);
      Trigger* t = nullptr;
      if (auto* k = dynamic_cast<LinkRep*>(e)) t = &k->trigger;
      if (auto* d = dynamic_cast<DelayRep*>(e)) t = &d->trigger;
      if (t) {
        code(kind, who(e, n), e->id, t->condition);
        code(kind, who(e, n), e->id, t->filter);
      }
    });
  }
}

// Two elements of one logic whose generated names collide (tasks and groups are classes of
// their own, the other kinds functions of their kind's class), and synchro inputs that are not
// elements of the synchro's logic.
void logicChecks(Database& db, std::vector<std::string>& problems) {
  LogicMgr* mgr = logicsOf(db);
  for (int i = 0; mgr && i < mgr->count(); i++) {
    LogkRep* l = mgr->logic(i);
    if (!l || l->isOff()) continue;
    const std::string n = safe(l->name);
    std::map<std::string, BaseObj*> seen;
    eachElement(l, [&](BaseObj* e) {
      const std::string s = scoped(e);
      const std::string key = e->type == TT_Task ? "Tsk_" + s
                              : e->type == TT_Group ? "Grp_" + s
                                                    : std::string(kindName(e->type)) + ":" + s;
      auto other = seen.find(key);
      if (other != seen.end() && other->second != e)
        problems.push_back(faultLine(kindName(e->type), who(e, n), e->id,
                                     "gives the generated name \"" + s + "\" of " + kindName(other->second->type) +
                                         " " + who(other->second, n) + " too"));
      else
        seen[key] = e;
      if (auto* y = dynamic_cast<SyncRep*>(e)) {
        for (int j = 0; j < y->inputCount(); j++) {
          auto* in = dynamic_cast<BaseObj*>(y->input(j));
          if (in && l->findById(in->id) == in) continue;
          problems.push_back(faultLine("Synchro", who(e, n), e->id,
                                       std::string("its input ") + (in ? safe(in->name) : "(none)") +
                                           " is not an element of logic " + n));
        }
      }
    });
  }
}

void logicsEmit(Database& db, FILE* f, int section) {
  LogicMgr* mgr = logicsOf(db);
  auto all = [&](int s) {
    if (!mgr) return;
    for (int i = 0; i < mgr->count(); i++) logicEmit(&db, mgr->logic(i), f, s);
  };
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
    if (l && !l->isOff()) genPrint(f, "  if (id == %d) return new %s_Lgk(%d);\n", l->id, safe(l->name), l->id);
  }
  genPut(f, "  return NULL;\n}\n\n");
}

}  // namespace

void genLogic(LogkRep* logic, FILE* f, int section) { logicEmit(nullptr, logic, f, section); }

void setWatcherSwitch(bool on) { watcherSwitch = on; }
bool watcherSwitchOn() { return watcherSwitch; }

void registerLogicFamily() {
  registerFamily(GF_Logics, logicsEmit, logicNames);
  registerFamilyCheck(GF_Logics, logicChecks);
}
