// The logic family: the logic manager's table and factory, each logic's class and point class,
// its tables and factories (the element classes are gen_logic_elements.cpp's), the names and
// user code the family turns into identifiers, and its checks.
#include "codegen/families/behaviour/gen_logics.h"
#include "codegen/driver/gen_context.h"

#include <map>
#include <string>
#include <vector>

#include "behaviour/attachment.h"
#include "behaviour/delay.h"
#include "behaviour/logic.h"
#include "behaviour/synchro.h"
#include "behaviour/logic_manager.h"
#include "codegen/driver/gen_families.h"
#include "codegen/driver/gen_section.h"
#include "codegen/families/behaviour/gen_diagram.h"
#include "codegen/families/behaviour/gen_logic_elements.h"
#include "codegen/templates/logics.h"
#include "codegen/text/gen_out.h"
#include "codegen/text/gen_template.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/entity.h"
#include "dbobj/interface_class.h"
#include "dbobj/obj_list.h"

namespace {

const char* safe(const char* s) { return s ? s : ""; }
bool hasText(const CodeItem& c) { return c.text && *c.text; }

// The kinds whose elements have points, in the orders the sections list them.
const std::initializer_list<LogicKind> kPointKinds = {LK_Task,     LK_State, LK_Action,  LK_Choice,
                                                      LK_Splitter, LK_Delay, LK_Synchro, LK_Group};
const std::initializer_list<LogicKind> kSelectKinds = {LK_Task,     LK_State,   LK_Action, LK_Choice,
                                                       LK_Splitter, LK_Synchro, LK_Delay,  LK_Group};

// Every kind, in the order of the element class declarations and of the element tables.
const std::initializer_list<LogicKind> kDeclKinds = {
    LK_Group, LK_Task, LK_State, LK_Action, LK_Link, LK_Choice, LK_Splitter, LK_Delay, LK_Watcher,
    LK_Synchro};
const std::initializer_list<LogicKind> kTableKinds = {
    LK_Task, LK_State, LK_Action, LK_Link, LK_Choice, LK_Splitter, LK_Synchro, LK_Delay, LK_Watcher,
    LK_Group};
// The per-kind tables of the logic's table section, in their order.
const struct {
  GenSection section;
  LogicKind kind;
} kKindTables[] = {
    {GenSection::LogicTaskTable, LK_Task},         {GenSection::LogicStateTable, LK_State},
    {GenSection::LogicActionTable, LK_Action},     {GenSection::LogicChoiceTable, LK_Choice},
    {GenSection::LogicSplitterTable, LK_Splitter}, {GenSection::LogicDelayTable, LK_Delay},
    {GenSection::LogicWatcherTable, LK_Watcher},   {GenSection::LogicSynchroTable, LK_Synchro},
    {GenSection::LogicGroupTable, LK_Group},       {GenSection::LogicLinkTable, LK_Link},
};

const GenDiagramFamily kLogicText = {"Logic", "LogicTableRow", "logic_tbl", "_Lgk", TT_Logic, "  "};

void userData(LogkRep* l, FILE* f, GenSection s) { genDiagramUserData(l, f, s); }

void logicClass(FILE* f, const std::string& L, LogkRep* l) {
  genEmit(f, kLogicClassHead, {{"logic", L}});
  userData(l, f, GenSection::UserDataSetterDecls);
  genEmit(f, kLogicClassTail, {{"logic", L}, {"variables", l->getVariables()}});
  userData(l, f, GenSection::UserDataSetters);
  genEmit(f, kDiagramEnd);
}

void pointClass(FILE* f, const std::string& L, LogkRep* l) {
  genEmit(f, kDiagramPointClass, {{"diagram", L}, {"cls", L + "_Lgk"}, {"self", "logk"}});
  genLogicElements(f, L, l, GenSection::PointMethodDecl, kPointKinds);
  genEmit(f, kLogicKindTail, {{"logic", L}, {"cls", "PntDef"}, {"pad", " "}});
}

void logicEmit(Database* db, LogkRep* l, FILE* f, GenSection s) {
  if (!l || l->isOff()) return;
  const std::string L = safe(l->name);
  const std::string cls = L + "_Lgk";
  switch (s) {
    case GenSection::Includes:
      genEmit(f, kDiagramInclude, {{"include", l->getInclude()}});
      break;
    case GenSection::ClassDecl:
      genEmit(f, kDiagramGap);
      logicClass(f, L, l);
      genEmit(f, kDiagramGap);
      pointClass(f, L, l);
      genLogicElements(f, L, l, GenSection::ClassDecl, kDeclKinds);
      genEmit(f, kDiagramEnd);
      break;
    case GenSection::Tables: {
      auto points = [&](GenSection part) {
        const bool select = part == GenSection::PointConditionCalls || part == GenSection::PointFilterCalls;
        genLogicElements(f, L, l, part, select ? kSelectKinds : kPointKinds);
      };
      genDiagramPointTables(f, L, cls, points, [&] {
        for (const auto& t : kKindTables) genLogicElements(f, L, l, t.section, {t.kind});
      });
      genLogicElements(f, L, l, GenSection::Tables, kTableKinds);
      genEmit(f, kDiagramEnd);
      break;
    }
    case GenSection::Bodies: {
      genLogicElements(f, L, l, GenSection::PointMethodBodies, kPointKinds);
      genDiagramInit(f, cls, l);
      genEmit(f, kLogicSourceAndTic, {{"logic", L}, {"source", genDiagramSource(l, cls, "Lgk", "Logic")}});
      genEmit(f, kDiagramUserCodeHead, {{"cls", cls}});
      genDiagramUserCode(f, kLogicText, db, l);
      userData(l, f, GenSection::UserDataSetDefault);
      userData(l, f, GenSection::UserDataSetUserData);
      userData(l, f, GenSection::UserDataUpdate);
      genLogicElements(f, L, l, GenSection::Bodies,
                       {LK_Task, LK_State, LK_Action, LK_Link, LK_Choice, LK_Splitter, LK_Delay, LK_Watcher,
                        LK_Synchro, LK_Group});
      genEmit(f, kDiagramEnd);
      break;
    }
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
  for (ElementList* list : all) forEachElement(*list, fn);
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
      names.push_back({kind, who(e, n), e->id, logicElementName(e)});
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
      const std::string s = logicElementName(e);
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

void logicsEmit(GenContext& g, FILE* f, GenSection s) {
  Database& db = *g.db;
  std::vector<DiagramRep*> all;
  if (LogicMgr* mgr = logicsOf(db))
    for (int i = 0; i < mgr->count(); i++) all.push_back(mgr->logic(i));
  genDiagramFamilySection(f, s, kLogicText, all, [&](DiagramRep* d, GenSection part) {
    logicEmit(&db, static_cast<LogkRep*>(d), f, part);
  });
}

}  // namespace

void genLogicKindClass(FILE* f, const std::string& L, const LogicKindClass& text) {
  genEmit(f, kLogicKindClassHead, {{"logic", L},
                                   {"cls", text.cls},
                                   {"kind", text.kind},
                                   {"members", text.members},
                                   {"ind", text.ind},
                                   {"pad", text.pad}});
}

void genLogic(LogkRep* logic, FILE* f, GenSection section) {
  logicEmit(nullptr, logic, f, section);
}

const GenFamilyEntry kLogicFamily = {GF_Logics, logicsEmit, logicNames, logicChecks};
