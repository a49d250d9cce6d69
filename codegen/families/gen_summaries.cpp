// The one-line summaries of logics, their elements and groups, knowledge and contexts, and the
// trigger text that the point summaries share with them.
#include "codegen/families/gen_summaries.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <sstream>
#include <vector>
#include <string>

#include "behaviour/action.h"
#include "behaviour/choice.h"
#include "behaviour/context.h"
#include "behaviour/delay.h"
#include "behaviour/group.h"
#include "behaviour/knowledge.h"
#include "behaviour/knowledge_manager.h"
#include "behaviour/logic_manager.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/scenario.h"
#include "codegen/families/gen_models.h"
#include "models/batch.h"
#include "models/model.h"
#include "models/model_list.h"
#include "models/pattern.h"
#include "models/sql_schema.h"
#include "networks/networks.h"
#include "behaviour/logic.h"
#include "behaviour/splitter.h"
#include "behaviour/state.h"
#include "behaviour/synchro.h"
#include "behaviour/task.h"
#include "behaviour/transition.h"
#include "behaviour/watcher.h"
#include "codegen/codegen.h"
#include "codegen/driver/gen_program.h"
#include "codegen/templates/summaries.h"
#include "codegen/text/gen_template.h"
#include "core/rates.h"
#include "core/type_codes.h"
#include "dbobj/arrow.h"
#include "dbobj/arrow_node.h"
#include "dbobj/node.h"
#include "dbobj/obj_list.h"
#include "dbobj/placed_object.h"
#include "dbobj/point_rep.h"
#include "dbobj/trigger.h"

namespace {

const char* safe(const char* s) { return s ? s : ""; }
bool hasText(const CodeItem& c) { return c.text && *c.text; }
std::string comments(const CodeItem& c) { return extractComments(c.text, "///"); }
std::string description(BaseObj* e) { return hasText(e->description) ? e->description.text : ""; }

// What a summary writer puts into a stream.
template <class F> std::string text(F fn) {
  std::ostringstream out;
  fn(out);
  return out.str();
}

// The entry point's and then the exit point's summaries (those the element has).
std::string points(BaseObj* e) {
  auto* node = dynamic_cast<NodeObj*>(e);
  if (!node) return "";
  return text([&](std::ostream& r) {
    for (int kind : {TT_EPoint, TT_XPoint})
      if (auto* p = dynamic_cast<PointRep*>(node->getPoint(kind))) p->describe(r);
  });
}

std::string entryPoint(BaseObj* e) {
  auto* node = dynamic_cast<NodeObj*>(e);
  auto* p = node ? dynamic_cast<PointRep*>(node->getPoint(TT_EPoint)) : nullptr;
  return p ? text([&](std::ostream& r) { p->describe(r); }) : "";
}

// An exit arrow counts as present once it leads somewhere.
bool present(ArrowRep* a) { return a && a->link.to; }
std::string arrow(ArrowRep* a) {
  return present(a) ? text([&](std::ostream& r) { a->describe(r); }) : "";
}

const char* rateLabel(const RateDef& rate) { return safe(RateDef::label(rate.period)); }

void task(TaskRep* t, std::ostream& r) {
  r << genFill(kSummaryTask, {{"name", safe(t->name)},
                              {"rate", rateLabel(t->rate)},
                              {"points", points(t)},
                              {"comments", comments(t->source)},
                              {"description", description(t)}});
}

void state(StateRep* s, std::ostream& r) {
  const std::string result =
      hasText(s->description) ? genFill(kSummaryStateResult, {{"description", s->description.text}}) : "";
  r << genFill(kSummaryState, {{"name", safe(s->name)}, {"points", points(s)}, {"result", result}});
}

void delay(DelayRep* d, std::ostream& r) {
  r << genFill(kSummaryDelay, {{"name", safe(d->name)},
                               {"entry", entryPoint(d)},
                               {"trigger", genTriggerText(d->trigger)},
                               {"description", description(d)},
                               {"arrow", arrow(d->arrows[0])}});
}

void action(ActnRep* a, std::ostream& r) {
  const std::string described =
      hasText(a->description) ? genFill(kSummaryActionDescription, {{"description", a->description.text}}) : "";
  r << genFill(kSummaryAction, {{"name", safe(a->name)},
                                {"entry", entryPoint(a)},
                                {"comments", comments(a->source)},
                                {"description", described},
                                {"arrow", arrow(a->arrow)},
                                {"delay", a->delay ? text([&](std::ostream& o) { delay(a->delay, o); }) : ""}});
}

void transition(LinkRep* k, std::ostream& r) {
  r << genFill(kSummaryTransition, {{"name", safe(k->name)},
                                    {"trigger", genTriggerText(k->trigger)},
                                    {"from", k->geom.from ? safe(k->geom.from->name) : "???"},
                                    {"to", k->geom.to ? safe(k->geom.to->name) : "???"},
                                    {"description", description(k)},
                                    {"event", genEndEventText(k->scopeLabel)}});
}

void choice(ChoiceRep* c, std::ostream& r) {
  auto branch = [&](const char* tpl, ArrowRep* a) {
    return present(a) ? genFill(tpl, {{"arrow", arrow(a)}}) : std::string();
  };
  r << genFill(kSummaryChoice, {{"name", safe(c->name)},
                                {"entry", entryPoint(c)},
                                {"description", description(c)},
                                {"yes", branch(kSummaryChoiceYes, c->arrows[0])},
                                {"no", branch(kSummaryChoiceNo, c->arrows[1])}});
}

void synchro(SyncRep* y, std::ostream& r) {
  std::string inputs;
  for (int i = 0; i < y->inputCount(); i++)
    inputs += genFill(kSummarySynchroInput, {{"name", y->input(i) ? safe(y->input(i)->name) : ""}});
  r << genFill(kSummarySynchro, {{"name", safe(y->name)},
                                 {"entry", entryPoint(y)},
                                 {"description", description(y)},
                                 {"inputs", inputs},
                                 {"arrow", arrow(y->arrows[0])},
                                 {"event", genEndEventText(y->scopeLabel)}});
}

void splitter(SplitRep* s, std::ostream& r) {
  r << genFill(kSummarySplitter, {{"name", safe(s->name)},
                                  {"entry", entryPoint(s)},
                                  {"description", description(s)},
                                  {"arrow", arrow(s->arrows[0])},
                                  {"other", arrow(s->arrows[1])}});
}

void watcher(WatchRep* w, std::ostream& r) {
  r << genFill(kSummaryWatcher, {{"name", safe(w->name)},
                                 {"rate", rateLabel(w->rate)},
                                 {"comments", comments(w->source)},
                                 {"description", description(w)}});
}

// The group, then its members: those with an entry point in member order, then the others kind
// by kind; each once.
void group(GroupRep* g, std::ostream& r) {
  r << genFill(kSummaryGroupHead, {{"name", safe(g->name)}, {"points", points(g)}, {"description", description(g)}});
  const int n = g->members.count();
  std::vector<char> done(static_cast<size_t>(n), 0);
  for (int i = 0; i < n; i++) {
    auto* m = dynamic_cast<NodeObj*>(g->members.get(i));
    if (m && m->getPoint(TT_EPoint)) {
      m->describe(r);
      done[static_cast<size_t>(i)] = 1;
    }
  }
  for (int kind : {TT_Task, TT_State, TT_Action, TT_Link, TT_Choice, TT_Synchro, TT_Splitter, TT_Delay,
                   TT_Watcher, TT_Group})
    for (int i = 0; i < n; i++) {
      Base* m = g->members.get(i);
      if (!m || done[static_cast<size_t>(i)] || m->type != kind) continue;
      m->describe(r);
      done[static_cast<size_t>(i)] = 1;
    }
  r << kSummaryGroupEnd;
}

void logic(LogkRep* l, std::ostream& r) {
  r << genFill(kSummaryLogic, {{"name", safe(l->name)}});
  if (GroupRep* open = l->getOpenGroup()) {
    group(open, r);
    return;
  }
  for (ElementList* list : std::initializer_list<ElementList*>{&l->tasks, &l->states, &l->actions, &l->transitions, &l->choices, &l->synchros,
                            &l->splitters, &l->delays, &l->watchers})
    list->describeAll(r);
  GfxObjList* groups = l->groups.getList();
  for (int i = 0; groups && i < groups->count(); i++)
    if (Base* g = groups->get(i)) g->describe(r);
}

void knowledge(KnowRep* k, std::ostream& r) {
  r << genFill(kSummaryKnowledge,
               {{"name", safe(k->name)}, {"description", description(k)}, {"event", genEndEventText(k->scope)}});
}

void context(CntxtRep* c, std::ostream& r) {
  r << genFill(kSummaryContext, {{"name", safe(c->name)},
                                 {"points", points(c)},
                                 {"description", description(c)},
                                 {"arrow", arrow(c->arrow)},
                                 {"event", genEndEventText(c->scope)}});
}

void arrowSummary(ArrowRep* a, std::ostream& r) {
  if (a->link.to) r << genFill(kSummaryArrowTarget, {{"name", safe(a->link.to->name)}});
  r << genFill(kSummaryArrowEnd, {{"event", genEndEventText(a->label)}});
}

}  // namespace

std::string genTriggerText(const Trigger& t) {
  std::string out;
  const char* absolute = t.timeReference == 1 ? kSummaryAbsolute : "";
  if (t.kind == 13) out += genFill(kSummaryTriggerAt, {{"time", t.time3}, {"absolute", absolute}});
  if (t.kind == 17)
    out += genFill(kSummaryTriggerBetween, {{"from", t.time1}, {"to", t.time2}, {"absolute", absolute}});
  auto signal = [&](const char* one, const char* several) {
    const char* list = safe(t.keywords);
    out += genFill(kSummaryTriggerSignals, {{"label", std::strchr(list, ',') ? several : one}, {"list", list}});
    if (hasText(t.filter))
      out += genFill(kSummaryTriggerFilter, {{"comments", extractComments(t.filter.text, "///")}});
  };
  if (t.eventMode == 14 || t.eventMode == 18) signal(kSummaryOnEvent, kSummaryOnEvents);
  if (t.eventMode == 16) signal(kSummaryOnFact, kSummaryOnFacts);
  if (t.conditionMode == 15) {
    const std::string label = t.name[0] ? genFill(kSummaryConditionLabel, {{"name", t.name}}) : "";
    out += genFill(kSummaryTriggerCondition,
                   {{"label", label}, {"comments", extractComments(t.condition.text, "///")}});
  }
  return out;
}

std::string genEndEventText(const PlacedObject& event) {
  if (event.type == 0) return "";
  return genFill(kSummaryEndEvent, {{"label", event.label.text}});
}

bool genDescribe(Base* object, std::ostream& report) {
  if (auto* o = dynamic_cast<LogkRep*>(object)) logic(o, report);
  else if (auto* o = dynamic_cast<TaskRep*>(object)) task(o, report);
  else if (auto* o = dynamic_cast<StateRep*>(object)) state(o, report);
  else if (auto* o = dynamic_cast<ActnRep*>(object)) action(o, report);
  else if (auto* o = dynamic_cast<LinkRep*>(object)) transition(o, report);
  else if (auto* o = dynamic_cast<ChoiceRep*>(object)) choice(o, report);
  else if (auto* o = dynamic_cast<SyncRep*>(object)) synchro(o, report);
  else if (auto* o = dynamic_cast<SplitRep*>(object)) splitter(o, report);
  else if (auto* o = dynamic_cast<DelayRep*>(object)) delay(o, report);
  else if (auto* o = dynamic_cast<WatchRep*>(object)) watcher(o, report);
  else if (auto* o = dynamic_cast<GroupRep*>(object)) group(o, report);
  else if (auto* o = dynamic_cast<KnowRep*>(object)) knowledge(o, report);
  else if (auto* o = dynamic_cast<CntxtRep*>(object)) context(o, report);
  else if (auto* o = dynamic_cast<ArrowRep*>(object)) arrowSummary(o, report);
  else return false;
  return true;
}

void describeDatabase(Database& db, std::ostream& report) {
  db.describe(report);
  if (auto* logics = dynamic_cast<LogicsPart*>(db.logics))
    for (int i = 0; i < logics->manager.count(); i++)
      if (LogkRep* l = logics->manager.logic(i)) l->describe(report);
  if (auto* knowledge = dynamic_cast<KnowledgePart*>(db.knowledge))
    for (int i = 0; i < knowledge->manager.count(); i++) {
      KnowRep* k = knowledge->manager.knowledge(i);
      if (!k) continue;
      k->describe(report);
      for (int c = 0; c < k->contexts.count(); c++)
        if (CntxtRep* ctx = k->contexts.at(c)) ctx->describe(report);
    }
  if (auto* batches = dynamic_cast<BatchList*>(db.batches))
    for (int i = 0; i < batches->count(); i++)
      if (BatchRep* b = batches->at(i)) b->describe(report);
  if (auto* patterns = dynamic_cast<PatternList*>(db.patterns))
    for (int i = 0; i < patterns->count(); i++)
      if (PatternRep* p = patterns->at(i))
        for (int f = 0; f < p->formations.count(); f++)
          if (Base* formation = p->formations.at(f)) formation->describe(report);
  // The models, each with its members.
  if (auto* models = dynamic_cast<ModelList*>(db.models))
    for (int i = 0; i < models->modelCount(); i++) describeModelWithMembers(models->modelAt(i), report);
  // The curve sets and charts of every graph.
  describeGraphMembers(db, report);
  // The behaviour attachments of every scenario's player and entities.
  for (int i = 0; i < db.scenarios.nbElem(); i++) {
    ScnRep* s = db.scenarios.get(i);
    auto attachments = [&](EntRep* e) {
      if (!e) return;
      for (GfxObjList* list : {&e->logics, &e->knowledges, &e->models, &e->btrees})
        for (int a = 0; a < list->count(); a++)
          if (Base* attachment = list->get(a)) attachment->describe(report);
    };
    attachments(&s->player);
    for (int e = 0; e < s->entityCount(); e++) attachments(s->entity(e));
  }
  // The tables of every SQL schema.
  if (auto* sql = dynamic_cast<SqlDbList*>(db.sqlSchemas))
    for (int i = 0; i < sql->schemas.count(); i++)
      if (auto* schema = dynamic_cast<SqlDbRep*>(sql->schemas.get(i))) schema->tables.members.describe(report);
  // The STANAG 4586 definitions. (The object model's items are left out: every database holds
  // the standard HLA types, whose lines would only bury the others.)
  if (auto* nets = dynamic_cast<Networks*>(db.networks)) nets->stn.definitions.list.describe(report);
}

int corvaneDescribe(const char* folder, FILE* out, FILE* err) {
  genProcessSetUp();
  Database db;
  std::string why;
  if (!genLoadDatabase(db, folder, &why)) {
    std::fprintf(err, "%s\n", why.c_str());
    return 1;
  }
  std::ostringstream report;
  describeDatabase(db, report);
  std::fputs(report.str().c_str(), out);
  return 0;
}
