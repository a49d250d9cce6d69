// The knowledge family: the knowledge manager's table and factory, each knowledge's class, its
// point class, its context classes with their rules, its context table and factory.
#include "codegen/families/behaviour/gen_knowledge.h"
#include "codegen/driver/gen_context.h"

#include <cstdio>
#include <string>
#include <vector>

#include "behaviour/attachment.h"
#include "behaviour/context.h"
#include "behaviour/knowledge.h"
#include "behaviour/knowledge_manager.h"
#include "behaviour/rule.h"
#include "codegen/driver/gen_families.h"
#include "codegen/driver/gen_section.h"
#include "codegen/templates/knowledge.h"
#include "codegen/text/gen_out.h"
#include "codegen/text/gen_template.h"
#include "codegen/families/behaviour/gen_logics.h"
#include "codegen/families/gen_points.h"
#include "codegen/families/gen_userdata.h"
#include "core/strings.h"
#include "core/time_texts.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/entity.h"
#include "dbobj/interface_class.h"
#include "dbobj/obj_list.h"
#include "dbobj/point_rep.h"

namespace {

const char* safe(const char* s) { return s ? s : ""; }
bool hasText(const CodeItem& c) { return c.text && *c.text; }

void userData(KnowRep* k, FILE* f, GenSection s) {
  CInterface ifc(safe(k->name));
  ifc.parseDeclarations(k->getVariables());
  genUserData(&ifc, f, s, userDataObject(k));
}

template <class F> void eachContext(KnowRep* k, F fn) {
  for (int i = 0; i < k->contexts.count(); i++)
    if (CntxtRep* c = k->contexts.at(i)) fn(c);
}

// A restart delay as the generated code writes it ("%f").
std::string seconds(double t) {
  char text[64];
  std::snprintf(text, sizeof text, "%f", t);
  return text;
}

// The rule block of rule i (nothing when its condition or action is empty, or for a fire mode
// outside 1 to 7).
void ruleBlock(FILE* f, Rule* r, int i) {
  if (!hasText(r->condition) || !hasText(r->action)) return;
  const int mode = r->fireMode;
  if (mode < 1 || mode > static_cast<int>(sizeof kKnowRules / sizeof kKnowRules[0])) return;
  const KnowRuleText& text = kKnowRules[mode - 1];
  const std::string delay = seconds(timeTextToSeconds(r->restartDelay));
  genEmit(f, text.then, {{"i", i}, {"n", i + 1}, {"delay", delay}, {"cond", genExpand(r->condition.text)},
                         {"act", genExpand(r->action.text)}});
  if (hasText(r->otherwise))
    genEmit(f, text.otherwise, {{"i", i}, {"n", i + 1}, {"delay", delay}, {"act", genExpand(r->otherwise.text)}});
  else
    genEmit(f, kKnowRuleEnd);
}

void contextClass(FILE* f, const std::string& K, CntxtRep* c) {
  genEmit(f, kKnowContextClass,
          {{"know", K}, {"ctx", safe(c->name)}, {"size", c->ruleCount() + 1}, {"variables", c->getVariables()}});
}

void contextBodies(FILE* f, const std::string& K, CntxtRep* c) {
  const char* C = safe(c->name);
  const int r = c->ruleCount();
  const std::string own = " " + K + "_Ctx_" + C + "::";
  std::string src = genReplace(c->getSource(), " Ctx::", own.c_str());
  src = genReplace(src.c_str(), " Context::", own.c_str());
  genEmit(f, kKnowContextBodies, {{"know", K},
                                  {"ctx", C},
                                  {"rules", r},
                                  {"init", genExpand(c->getInit())},
                                  {"source", genExpand(src.c_str())}});
  for (int i = 0; i < r; i++)
    if (Rule* rule = c->rule(i)) ruleBlock(f, rule, i);
  genEmit(f, kKnowContextTicEnd);
}

void contextPoints(FILE* f, KnowRep* k, GenSection s) {
  eachContext(k, [&](CntxtRep* c) {
    for (int kind : {TT_EPoint, TT_XPoint})
      if (auto* p = dynamic_cast<PointRep*>(c->getPoint(kind))) genPoint(p, f, s);
  });
}

void setUserCode(FILE* f, Database* db, KnowRep* k) {
  GfxObjList* uses = db ? db->getBehaviorsUsing(TT_Knowledge, k) : nullptr;
  if (uses && uses->nbElem() > 0) {
    genEmit(f, kKnowUserCodeIds);
    for (int i = 0; i < uses->nbElem(); i++) {
      auto* b = dynamic_cast<BaseObj*>(uses->get(i));
      if (!b || !hasText(b->init)) continue;
      auto* a = dynamic_cast<BaseBhv*>(b);
      BaseItem* owner = a && a->entity ? static_cast<BaseItem*>(a->entity) : nullptr;
      genEmit(f, kKnowUserCodeBlock,
              {{"entity", owner ? owner->id : 0}, {"attachment", b->id}, {"init", genExpand(b->init.text)}});
    }
  }
  delete uses;
  genEmit(f, kKnowClose);
}

void knowledgeEmit(Database* db, KnowRep* k, FILE* f, GenSection s) {
  if (!k || k->isOff()) return;
  const std::string K = safe(k->name);
  switch (s) {
    case GenSection::Includes:
      genEmit(f, kKnowInclude, {{"include", k->getInclude()}});
      break;
    case GenSection::ClassDecl:
      genEmit(f, kKnowClassHead, {{"know", K}});
      userData(k, f, GenSection::UserDataSetterDecls);
      genEmit(f, kKnowClassTail, {{"know", K}, {"variables", k->getVariables()}});
      userData(k, f, GenSection::UserDataSetters);
      genEmit(f, kKnowPointClassHead, {{"know", K}});
      contextPoints(f, k, GenSection::PointMethodDecl);
      genEmit(f, kKnowPointClassTail, {{"know", K}});
      eachContext(k, [&](CntxtRep* c) { contextClass(f, K, c); });
      genEmit(f, kKnowEnd);
      break;
    case GenSection::Tables: {
      genEmit(f, kKnowPointTableHead, {{"know", K}});
      contextPoints(f, k, GenSection::PointRows);
      genEmit(f, kKnowPointTableEnd);
      genEmit(f, kKnowContextTableHead, {{"know", K}});
      eachContext(k, [&](CntxtRep* c) {
        genEmit(f, kKnowContextRow, {{"id", c->id}, {"name", safe(c->name)}, {"group", safe(c->baseClass)}});
      });
      genEmit(f, kKnowContextTableEnd);
      genEmit(f, kKnowPointFactoryHead, {{"know", K}});
      contextPoints(f, k, GenSection::PointFactory);
      genEmit(f, kKnowPointFactoryEnd);
      genEmit(f, kKnowPointCtor, {{"know", K}});
      contextPoints(f, k, GenSection::PointConditionCalls);
      genEmit(f, kKnowReturnFalse);
      genEmit(f, kKnowPointAcceptHead, {{"know", K}});
      contextPoints(f, k, GenSection::PointFilterCalls);
      genEmit(f, kKnowReturnTrue);
      genEmit(f, kKnowFactoryHead, {{"kind", "Context"}, {"owner", K + "_Knw::"}});
      // A context of a group is made as its class is declared, by its own name (its group
      // path is the table's).
      int lines = 0;
      eachContext(k, [&](CntxtRep* c) {
        genEmit(f, kKnowFactoryLine, {{"id", c->id}, {"cls", K + "_Ctx_" + safe(c->name)}});
        lines++;
      });
      if (!lines) genEmit(f, kKnowFactoryUnused);
      genEmit(f, kKnowContextFactoryEnd);
      break;
    }
    case GenSection::Bodies: {
      contextPoints(f, k, GenSection::PointMethodBodies);
      genEmit(f, kKnowInitHead, {{"know", K}});
      genPut(f, genExpand(k->getInit()));
      genEmit(f, kKnowReturnZero);
      const std::string own = " " + K + "_Knw::";
      std::string src = genReplace(k->getSource(), " Knw::", own.c_str());
      src = genReplace(src.c_str(), " Knowledge::", own.c_str());
      genEmit(f, kKnowSourceAndTic, {{"know", K}, {"source", genExpand(src.c_str())}});
      setUserCode(f, db, k);
      userData(k, f, GenSection::UserDataSetDefault);
      userData(k, f, GenSection::UserDataSetUserData);
      userData(k, f, GenSection::UserDataUpdate);
      eachContext(k, [&](CntxtRep* c) { contextBodies(f, K, c); });
      genEmit(f, kKnowEnd);
      break;
    }
    default:
      break;
  }
}

KnowledgeMgr* knowledgeOf(Database& db) {
  auto* part = dynamic_cast<KnowledgePart*>(db.knowledge);
  return part ? &part->manager : nullptr;
}

void knowledgeFamily(GenContext& g, FILE* f, GenSection s) {
  Database& db = *g.db;
  KnowledgeMgr* mgr = knowledgeOf(db);
  auto all = [&](GenSection part) {
    for (int i = 0; mgr && i < mgr->count(); i++) knowledgeEmit(&db, mgr->knowledge(i), f, part);
  };
  if (s != GenSection::Tables) {
    all(s);
    return;
  }
  genEmit(f, kKnowTableHead);
  for (int i = 0; mgr && i < mgr->count(); i++)
    if (KnowRep* k = mgr->knowledge(i)) genEmit(f, kKnowTableRow, {{"id", k->id}, {"name", safe(k->name)}});
  genEmit(f, kKnowTableEnd);
  all(GenSection::Tables);
  genEmit(f, kKnowFactoryHead, {{"kind", "Knowledge"}, {"owner", ""}});
  int lines = 0;
  for (int i = 0; mgr && i < mgr->count(); i++) {
    KnowRep* k = mgr->knowledge(i);
    if (!k || k->isOff()) continue;
    genEmit(f, kKnowFactoryLine, {{"id", k->id}, {"cls", std::string(safe(k->name)) + "_Knw"}});
    lines++;
  }
  if (!lines) genEmit(f, kKnowFactoryUnused);
  genEmit(f, kKnowReturnNull);
}

// The names the knowledge turns into identifiers and its user code.
void knowledgeNames(Database& db, std::vector<GenName>& names, std::vector<GenCode>& codes) {
  KnowledgeMgr* mgr = knowledgeOf(db);
  for (int i = 0; mgr && i < mgr->count(); i++) {
    KnowRep* k = mgr->knowledge(i);
    if (!k || k->isOff()) continue;
    const std::string kn = safe(k->name);
    names.push_back({"Knowledge", kn, k->id, ""});
    eachContext(k, [&](CntxtRep* c) {
      const std::string who = std::string(safe(c->name)) + " of knowledge " + kn;
      names.push_back({"Context", who, c->id, safe(c->name)});
      for (int r = 0; r < c->ruleCount(); r++)
        if (Rule* rule = c->rule(r))
          for (const CodeItem* t : {&rule->condition, &rule->action, &rule->otherwise})
            if (hasText(*t)) codes.push_back({"Rule", who, c->id, t->text});
    });
  }
}

}  // namespace

void genKnowledge(KnowRep* knowledge, FILE* f, GenSection section) {
  knowledgeEmit(nullptr, knowledge, f, section);
}

const GenFamilyEntry kKnowledgeFamily = {GF_Knowledge, knowledgeFamily, knowledgeNames, nullptr};
