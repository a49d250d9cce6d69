// The element classes of a logic: per kind its class (or, for tasks and groups, a class per
// element), its table, its factory, its bodies and its elements' points.
#include "codegen/families/behaviour/gen_logic_elements.h"

#include <string>

#include "behaviour/action.h"
#include "behaviour/delay.h"
#include "behaviour/logic.h"
#include "behaviour/synchro.h"
#include "codegen/families/behaviour/gen_logics.h"
#include "codegen/families/gen_points.h"
#include "codegen/templates/logics.h"
#include "codegen/text/gen_out.h"
#include "codegen/text/gen_template.h"
#include "core/strings.h"
#include "core/type_codes.h"
#include "dbobj/node.h"
#include "dbobj/point_rep.h"

namespace {

const char* safe(const char* s) { return s ? s : ""; }
const char* groupOf(BaseObj* e) { return e->baseClass && *e->baseClass ? e->baseClass : ""; }
bool hasText(const CodeItem& c) { return c.text && *c.text; }

// The group alias line of an element inside a group ("" at the top level); an element's
// enclosing group is its parent.
std::string aliasLine(const std::string& L, BaseObj* e, bool blank) {
  if (!*groupOf(e)) return "";
  const std::string cls = L + "_Grp_" + genReplace(groupOf(e), "::", "_");
  return genFill(blank ? kLogicGroupAlias : kLogicGroupAliasTight, {{"cls", cls}});
}

void row(FILE* f, BaseObj* e) {
  genEmit(f, kDiagramElementRow, {{"id", e->id}, {"name", safe(e->name)}, {"group", groupOf(e)}});
}

// The entry point and then the exit point of each element of the list, with the section.
void points(ElementList& list, FILE* f, GenSection s) {
  forEachElement(list, [&](BaseObj* e) {
    auto* node = dynamic_cast<NodeObj*>(e);
    if (!node) return;
    for (int kind : {TT_EPoint, TT_XPoint})
      if (auto* p = dynamic_cast<PointRep*>(node->getPoint(kind))) genPoint(p, f, s);
  });
}

void tableHead(FILE* f, const std::string& L, const char* table) {
  genEmit(f, kDiagramElementTableHead, {{"row", "LogicElementRow"}, {"cls", L + "_Lgk"}, {"table", table}});
}

void table(FILE* f, const std::string& L, const char* name, ElementList& list) {
  tableHead(f, L, name);
  forEachElement(list, [&](BaseObj* e) { row(f, e); });
  genEmit(f, kDiagramElementTableEnd);
}

// The head of a member function of the class "<L>_<cls>".
void method(FILE* f, const std::string& L, const char* cls, const std::string& signature,
            const char* ret = "int") {
  genEmit(f, kLogicMethodHead, {{"ret", ret}, {"cls", L + "_" + cls}, {"method", signature}});
}

// The factory of a kind with one class, and the class's constructor up to its body.
void kindFactory(FILE* f, const std::string& L, const char* kind, const char* cls) {
  genEmit(f, kLogicKindFactory, {{"logic", L}, {"kind", kind}, {"cls", cls}});
  genEmit(f, kLogicKindCtor, {{"logic", L}, {"kind", kind}, {"cls", cls}});
}

void kindTail(FILE* f, const std::string& L, const char* cls, bool wide) {
  genEmit(f, kLogicKindTail, {{"logic", L}, {"cls", cls}, {"pad", wide ? " " : ""}});
}

void selectReturn(FILE* f, int id, const std::string& call) {
  genEmit(f, kLogicSelectReturn, {{"id", id}, {"call", call}});
}

void decl(FILE* f, const char* tpl, BaseObj* e) { genEmit(f, tpl, {{"name", logicElementName(e)}}); }

// A filter's body on the event or fact of the mode (the element's alias first), or the filter
// that accepts everything.
void filterBody(FILE* f, const std::string& alias, const Trigger& t) {
  if (hasText(t.filter)) {
    genPut(f, alias);
    if (t.eventMode == 14 || t.eventMode == 18) genEmit(f, kLogicEventParam);
    if (t.eventMode == 16) genEmit(f, kLogicFactParam);
    genPut(f, genExpand(t.filter.text));
  } else {
    genEmit(f, kLogicNoFilter);
  }
  genEmit(f, kLogicValidEnd);
}

std::string conditionText(Trigger& t) {
  return genExpand(hasText(t.condition) ? t.condition.text : t.defaultCondition());
}

// The lines of a factory with a class per element, or the mark of its unused id.
template <class F> void factoryLines(FILE* f, ElementList& list, F classOf) {
  int lines = 0;
  forEachElement(list, [&](BaseObj* e) {
    genEmit(f, kDiagramFactoryLine, {{"id", e->id}, {"cls", classOf(e)}});
    lines++;
  });
  if (!lines) genEmit(f, kDiagramFactoryUnused);
}

// ---- tasks ----
void taskClass(FILE* f, const std::string& L, BaseObj* t) {
  genEmit(f, kLogicTaskClass, {{"logic", L}, {"name", logicElementName(t)}, {"variables", t->getVariables()}});
}

void taskBodies(FILE* f, const std::string& L, BaseObj* t) {
  genEmit(f, kLogicTaskBodies,
          {{"logic", L},
           {"name", logicElementName(t)},
           {"alias", aliasLine(L, t, true)},
           {"init", genExpand(t->getInit())},
           {"source", hasText(t->source) ? genExpand(t->getSource()) : std::string(kLogicTaskAgain)}});
}

void tasks(FILE* f, const std::string& L, LogkRep* l, GenSection s) {
  switch (s) {
    case GenSection::ClassDecl:
      genEmit(f, kDiagramGap);
      forEachElement(l->tasks, [&](BaseObj* t) { taskClass(f, L, t); });
      break;
    case GenSection::LogicTaskTable: table(f, L, "task_tbl", l->tasks); break;
    case GenSection::Tables:
      genEmit(f, kDiagramFactoryHead, {{"kind", "Task"}, {"owner", L + "_Lgk::"}});
      factoryLines(f, l->tasks, [&](BaseObj* t) { return L + "_Tsk_" + logicElementName(t); });
      genEmit(f, kDiagramReturnNull);
      break;
    case GenSection::Bodies: forEachElement(l->tasks, [&](BaseObj* t) { taskBodies(f, L, t); }); break;
    default: points(l->tasks, f, s); break;
  }
}

// ---- states ----
const char* const kStateDo[] = {"onDo()", "STATE_CALL_OD"};
const char* const kStateExit[] = {"onExit()", "STATE_CALL_OX"};

void states(FILE* f, const std::string& L, LogkRep* l, GenSection s) {
  switch (s) {
    case GenSection::ClassDecl:
      genLogicKindClass(f, L, kLogicStateClass);
      forEachElement(l->states, [&](BaseObj* e) { decl(f, kLogicStateDecl, e); });
      kindTail(f, L, "SteDef", true);
      break;
    case GenSection::LogicStateTable: table(f, L, "state_tbl", l->states); break;
    case GenSection::Tables:
      kindFactory(f, L, "State", "SteDef");
      genEmit(f, kDiagramClose);
      // onDo and onExit call the state's function with their mode.
      for (const char* const* m : {kStateDo, kStateExit}) {
        method(f, L, "SteDef", m[0]);
        forEachElement(l->states, [&](BaseObj* e) {
          genEmit(f, kLogicStateCall, {{"id", e->id}, {"name", logicElementName(e)}, {"mode", m[1]}});
        });
        genEmit(f, kLogicReturnDone);
      }
      break;
    case GenSection::Bodies:
      forEachElement(l->states, [&](BaseObj* e) {
        genEmit(f, kLogicStateBody, {{"logic", L},
                                     {"name", logicElementName(e)},
                                     {"alias", aliasLine(L, e, true)},
                                     {"source", genExpand(e->getSource())},
                                     {"init", genExpand(e->getInit())}});
      });
      break;
    default: points(l->states, f, s); break;
  }
}

// ---- transitions ----
bool linkCond(LinkRep* k) { return k->trigger.conditionMode == 15; }
bool linkValid(LinkRep* k) { return k->trigger.eventMode != 0; }
bool linkAct(LinkRep* k) { return hasText(k->source); }

std::string endClass(Base* end, const std::string& L) {
  auto* e = dynamic_cast<BaseObj*>(end);
  if (!e) return "";
  return safe(e->genClassName(groupOf(e), L.c_str()));
}

void linkBodies(FILE* f, const std::string& L, LinkRep* k) {
  const std::string s = logicElementName(k);
  const std::string from = endClass(k->geom.from, L);
  const std::string to = endClass(k->geom.to, L);
  const std::string ends = genFill(kLogicLinkEnds, {{"alias", aliasLine(L, k, false)},
                                                    {"from", from.empty() ? "Cv_Base" : from},
                                                    {"fromValue", from.empty() ? "NULL" : "(" + from + "*) from"},
                                                    {"to", to.empty() ? "Cv_Base" : to},
                                                    {"toValue", to.empty() ? "NULL" : "(" + to + "*) to"}});
  if (linkCond(k)) {
    method(f, L, "LnkDef", s + "Cond()");
    genPut(f, ends);
    genPut(f, conditionText(k->trigger));
    genEmit(f, kDiagramClose);
  }
  if (linkValid(k)) {
    method(f, L, "LnkDef", s + "Valid(void* param)");
    filterBody(f, ends, k->trigger);
  }
  if (linkAct(k)) {
    method(f, L, "LnkDef", "act_" + s + "()", "void");
    genPut(f, ends);
    genPut(f, genExpand(k->source.text));
    genEmit(f, kDiagramClose);
  }
}

template <class F> void eachLink(LogkRep* l, F fn) {
  forEachElement(l->transitions, [&](BaseObj* e) {
    if (auto* k = dynamic_cast<LinkRep*>(e)) fn(k);
  });
}

void links(FILE* f, const std::string& L, LogkRep* l, GenSection s) {
  switch (s) {
    case GenSection::ClassDecl:
      genLogicKindClass(f, L, kLogicLinkClass);
      eachLink(l, [&](LinkRep* k) {
        if (linkCond(k)) decl(f, kLogicCondDecl, k);
        if (linkValid(k)) decl(f, kLogicValidDecl, k);
        if (linkAct(k)) decl(f, kLogicLinkActDecl, k);
      });
      kindTail(f, L, "LnkDef", false);
      break;
    case GenSection::LogicLinkTable: table(f, L, "link_tbl", l->transitions); break;
    case GenSection::Tables:
      kindFactory(f, L, "Link", "LnkDef");
      genEmit(f, kDiagramClose);
      method(f, L, "LnkDef", "cond()");
      eachLink(l, [&](LinkRep* k) {
        if (linkCond(k)) selectReturn(f, k->id, logicElementName(k) + "Cond()");
      });
      genEmit(f, kDiagramReturnFalse);
      method(f, L, "LnkDef", "accept(void* param)");
      genEmit(f, kLogicParamUnused);
      eachLink(l, [&](LinkRep* k) {
        if (linkValid(k)) selectReturn(f, k->id, logicElementName(k) + "Valid(param)");
      });
      genEmit(f, kDiagramReturnTrue);
      method(f, L, "LnkDef", "act()", "void");
      eachLink(l, [&](LinkRep* k) {
        if (linkAct(k)) genEmit(f, kLogicSelectCall, {{"id", k->id}, {"call", "act_" + logicElementName(k) + "()"}});
      });
      genEmit(f, kLogicActEnd);
      break;
    case GenSection::Bodies: eachLink(l, [&](LinkRep* k) { linkBodies(f, L, k); }); break;
    default: break;
  }
}

// ---- actions ----
void actions(FILE* f, const std::string& L, LogkRep* l, GenSection s) {
  switch (s) {
    case GenSection::ClassDecl:
      genLogicKindClass(f, L, kLogicActionClass);
      forEachElement(l->actions, [&](BaseObj* e) { decl(f, kLogicCallDecl, e); });
      kindTail(f, L, "ActDef", true);
      break;
    case GenSection::LogicActionTable: table(f, L, "action_tbl", l->actions); break;
    case GenSection::LogicDelayTable:
      forEachElement(l->actions, [&](BaseObj* e) {
        auto* a = dynamic_cast<ActnRep*>(e);
        if (a && a->delay) row(f, a->delay);
      });
      break;
    case GenSection::Tables:
      kindFactory(f, L, "Action", "ActDef");
      genEmit(f, kDiagramClose);
      method(f, L, "ActDef", "tic()");
      forEachElement(l->actions, [&](BaseObj* e) {
        genEmit(f, kLogicActionCall, {{"id", e->id}, {"name", logicElementName(e)}});
      });
      genEmit(f, kLogicReturnDone);
      break;
    case GenSection::Bodies:
      forEachElement(l->actions, [&](BaseObj* e) {
        method(f, L, "ActDef", logicElementName(e) + "()");
        genPut(f, aliasLine(L, e, true));
        genPut(f, genExpand(e->getSource()));
        genEmit(f, kLogicActionEnd);
      });
      break;
    default: points(l->actions, f, s); break;
  }
}

// ---- delays ----
void delays(FILE* f, const std::string& L, LogkRep* l, GenSection s) {
  auto eachDelay = [&](auto fn) {
    forEachElement(l->delays, [&](BaseObj* e) {
      if (auto* d = dynamic_cast<DelayRep*>(e)) fn(d);
    });
  };
  switch (s) {
    case GenSection::ClassDecl:
      genLogicKindClass(f, L, kLogicDelayClass);
      eachDelay([&](DelayRep* d) {
        if (d->trigger.conditionMode) decl(f, kLogicCondDecl, d);
        if (d->trigger.eventMode) decl(f, kLogicValidDecl, d);
      });
      kindTail(f, L, "DlyDef", true);
      break;
    case GenSection::LogicDelayTable:
      tableHead(f, L, "delay_tbl");
      // An action's own delay is listed once, by its action.
      eachDelay([&](DelayRep* d) {
        if (!d->owned) row(f, d);
      });
      actions(f, L, l, GenSection::LogicDelayTable);
      genEmit(f, kDiagramElementTableEnd);
      break;
    case GenSection::Tables:
      kindFactory(f, L, "Delay", "DlyDef");
      genEmit(f, kDiagramClose);
      method(f, L, "DlyDef", "cond()");
      eachDelay([&](DelayRep* d) {
        if (d->trigger.conditionMode) selectReturn(f, d->id, logicElementName(d) + "Cond()");
      });
      genEmit(f, kDiagramReturnFalse);
      method(f, L, "DlyDef", "accept(void* param)");
      genEmit(f, kLogicParamUnused);
      eachDelay([&](DelayRep* d) {
        if (d->trigger.eventMode) selectReturn(f, d->id, logicElementName(d) + "Valid(param)");
      });
      genEmit(f, kDiagramReturnTrue);
      break;
    case GenSection::Bodies:
      eachDelay([&](DelayRep* d) {
        const std::string sd = logicElementName(d);
        if (d->trigger.conditionMode) {
          method(f, L, "DlyDef", sd + "Cond()");
          genPut(f, aliasLine(L, d, true));
          genPut(f, conditionText(d->trigger));
          genEmit(f, kDiagramClose);
        }
        if (d->trigger.eventMode) {
          method(f, L, "DlyDef", sd + "Valid(void* param)");
          filterBody(f, aliasLine(L, d, true), d->trigger);
        }
      });
      break;
    default: points(l->delays, f, s); break;
  }
}

// ---- choices ----
void choices(FILE* f, const std::string& L, LogkRep* l, GenSection s) {
  switch (s) {
    case GenSection::ClassDecl:
      genLogicKindClass(f, L, kLogicChoiceClass);
      forEachElement(l->choices, [&](BaseObj* e) { decl(f, kLogicCallDecl, e); });
      kindTail(f, L, "ChcDef", false);
      break;
    case GenSection::LogicChoiceTable: table(f, L, "choice_tbl", l->choices); break;
    case GenSection::Tables:
      kindFactory(f, L, "Choice", "ChcDef");
      genEmit(f, kDiagramClose);
      method(f, L, "ChcDef", "cond()");
      forEachElement(l->choices, [&](BaseObj* e) { selectReturn(f, e->id, logicElementName(e) + "()"); });
      genEmit(f, kDiagramReturnFalse);
      break;
    case GenSection::Bodies:
      forEachElement(l->choices, [&](BaseObj* e) {
        method(f, L, "ChcDef", logicElementName(e) + "()");
        genPut(f, aliasLine(L, e, true));
        genPut(f, genExpand(e->getSource()));
        genEmit(f, kDiagramClose);
      });
      break;
    default: points(l->choices, f, s); break;
  }
}

// ---- splitters ----
void splitters(FILE* f, const std::string& L, LogkRep* l, GenSection s) {
  switch (s) {
    case GenSection::ClassDecl:
      genLogicKindClass(f, L, kLogicSplitterClass);
      kindTail(f, L, "SplDef", false);
      break;
    case GenSection::LogicSplitterTable: table(f, L, "splitter_tbl", l->splitters); break;
    case GenSection::Tables:
      kindFactory(f, L, "Splitter", "SplDef");
      genEmit(f, kDiagramClose);
      break;
    case GenSection::Bodies: break;
    default: points(l->splitters, f, s); break;
  }
}

// ---- synchros ----
template <class F> void eachSync(LogkRep* l, F fn) {
  forEachElement(l->synchros, [&](BaseObj* e) {
    auto* y = dynamic_cast<SyncRep*>(e);
    if (y && y->inputCount() > 0) fn(y);
  });
}

void synchros(FILE* f, const std::string& L, LogkRep* l, GenSection s) {
  switch (s) {
    case GenSection::ClassDecl:
      genLogicKindClass(f, L, kLogicSynchroClass);
      eachSync(l, [&](SyncRep* y) {
        genEmit(f, kLogicSynchroDecl, {{"name", logicElementName(y)}, {"count", y->inputCount()}});
      });
      kindTail(f, L, "SynDef", true);
      break;
    case GenSection::LogicSynchroTable: table(f, L, "synchro_tbl", l->synchros); break;
    case GenSection::Tables:
      kindFactory(f, L, "Synchro", "SynDef");
      eachSync(l, [&](SyncRep* y) {
        const std::string sy = logicElementName(y);
        genEmit(f, kLogicSynchroInputsHead, {{"id", y->id}});
        for (int i = 0; i < y->inputCount(); i++) {
          Base* in = y->input(i);
          genEmit(f, kLogicSynchroInput, {{"name", sy},
                                          {"i", i},
                                          {"type", getTreeTagName(in ? in->type : 0)},
                                          {"inputId", in ? in->id : -1}});
        }
        genEmit(f, kLogicSynchroInputsEnd);
      });
      genEmit(f, kDiagramClose);
      genEmit(f, kDiagramInitHead, {{"cls", L + "_SynDef"}});
      eachSync(l, [&](SyncRep* y) {
        genEmit(f, kLogicSynchroReset, {{"id", y->id}, {"count", y->inputCount()}, {"name", logicElementName(y)}});
      });
      genEmit(f, kDiagramReturnZero);
      method(f, L, "SynDef", "cond()");
      eachSync(l, [&](SyncRep* y) { selectReturn(f, y->id, logicElementName(y) + "()"); });
      genEmit(f, kDiagramReturnFalse);
      method(f, L, "SynDef", "tic()");
      eachSync(l, [&](SyncRep* y) {
        genEmit(f, kLogicSelectCall, {{"id", y->id}, {"call", logicElementName(y) + "_tic()"}});
      });
      genEmit(f, kLogicReturnDone);
      eachSync(l, [&](SyncRep* y) {
        genEmit(f, kLogicSynchroCond, {{"logic", L}, {"name", logicElementName(y)}, {"count", y->inputCount()}});
      });
      break;
    case GenSection::Bodies:
      eachSync(l, [&](SyncRep* y) {
        genEmit(f, kLogicSynchroTic, {{"logic", L}, {"name", logicElementName(y)}, {"count", y->inputCount()}});
      });
      break;
    default: points(l->synchros, f, s); break;
  }
}

// ---- watchers and groups ----
bool watcherSwitch = false;   // off: watchers are not generated (an empty table, no class)

void watchers(FILE* f, const std::string& L, LogkRep* l, GenSection s) {
  if (!watcherSwitch) {
    if (s == GenSection::LogicWatcherTable) {
      tableHead(f, L, "watcher_tbl");
      genEmit(f, kDiagramElementTableEnd);
    } else if (s == GenSection::Tables) {
      genEmit(f, kLogicNoFactory, {{"logic", L}, {"kind", "Watcher"}});
    }
    return;
  }
  switch (s) {
    case GenSection::ClassDecl:
      genLogicKindClass(f, L, kLogicWatcherClass);
      forEachElement(l->watchers, [&](BaseObj* e) { decl(f, kLogicCondDecl, e); });
      kindTail(f, L, "WchDef", true);
      break;
    case GenSection::LogicWatcherTable: table(f, L, "watcher_tbl", l->watchers); break;
    case GenSection::Tables:
      kindFactory(f, L, "Watcher", "WchDef");
      genEmit(f, kDiagramClose);
      method(f, L, "WchDef", "cond()");
      forEachElement(l->watchers, [&](BaseObj* e) { selectReturn(f, e->id, logicElementName(e) + "Cond()"); });
      genEmit(f, kDiagramReturnFalse);
      break;
    case GenSection::Bodies:
      forEachElement(l->watchers, [&](BaseObj* e) {
        method(f, L, "WchDef", logicElementName(e) + "Cond()");
        genPut(f, aliasLine(L, e, false));
        genPut(f, genExpand(e->getSource()));
        genEmit(f, kDiagramClose);
      });
      break;
    default: break;
  }
}

void groupBodies(FILE* f, const std::string& L, BaseObj* g) {
  const std::string s = logicElementName(g);
  const std::string own = " " + L + "_Grp_" + s + "::";
  std::string src = genReplace(g->getSource(), " Grp::", own.c_str());
  src = genReplace(src.c_str(), " Group::", own.c_str());
  genEmit(f, kLogicGroupBodies,
          {{"logic", L}, {"name", s}, {"init", genExpand(g->getInit())}, {"source", genExpand(src.c_str())}});
}

void groups(FILE* f, const std::string& L, LogkRep* l, GenSection s) {
  switch (s) {
    case GenSection::ClassDecl:
      genEmit(f, kDiagramGap);
      forEachElement(l->groups, [&](BaseObj* g) {
        genEmit(f, kLogicGroupClass, {{"logic", L}, {"name", logicElementName(g)}, {"variables", g->getVariables()}});
      });
      break;
    case GenSection::LogicGroupTable: table(f, L, "group_tbl", l->groups); break;
    case GenSection::Tables:
      genEmit(f, kDiagramFactoryHead, {{"kind", "Group"}, {"owner", L + "_Lgk::"}});
      factoryLines(f, l->groups, [&](BaseObj* g) { return L + "_Grp_" + logicElementName(g); });
      genEmit(f, kDiagramReturnNull);
      break;
    case GenSection::Bodies: forEachElement(l->groups, [&](BaseObj* g) { groupBodies(f, L, g); }); break;
    default: points(l->groups, f, s); break;
  }
}

}  // namespace

std::string logicElementName(BaseObj* e) {
  const char* g = groupOf(e);
  const char* s = strScopedName(*g ? g : nullptr, safe(e->name));
  return s ? s : safe(e->name);
}

void genLogicElements(FILE* f, const std::string& L, LogkRep* l, GenSection s,
                      std::initializer_list<LogicKind> kinds) {
  for (LogicKind k : kinds) {
    switch (k) {
      case LK_Task: tasks(f, L, l, s); break;
      case LK_State: states(f, L, l, s); break;
      case LK_Action: actions(f, L, l, s); break;
      case LK_Link: links(f, L, l, s); break;
      case LK_Choice: choices(f, L, l, s); break;
      case LK_Splitter: splitters(f, L, l, s); break;
      case LK_Delay: delays(f, L, l, s); break;
      case LK_Watcher: watchers(f, L, l, s); break;
      case LK_Synchro: synchros(f, L, l, s); break;
      case LK_Group: groups(f, L, l, s); break;
    }
  }
}

void setWatcherSwitch(bool on) { watcherSwitch = on; }
bool watcherSwitchOn() { return watcherSwitch; }
