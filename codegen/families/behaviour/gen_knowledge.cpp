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
#include "codegen/families/behaviour/gen_diagram.h"
#include "codegen/templates/knowledge.h"
#include "codegen/text/gen_out.h"
#include "codegen/text/gen_template.h"
#include "codegen/families/gen_points.h"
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

const GenDiagramFamily kKnowledgeText = {"Knowledge", "KnowledgeTableRow", "knowledge_tbl", "_Knw",
                                        TT_Knowledge, "    "};

void userData(KnowRep* k, FILE* f, GenSection s) { genDiagramUserData(k, f, s); }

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

void knowledgeEmit(Database* db, KnowRep* k, FILE* f, GenSection s) {
  if (!k || k->isOff()) return;
  const std::string K = safe(k->name);
  const std::string cls = K + "_Knw";
  switch (s) {
    case GenSection::Includes:
      genEmit(f, kDiagramInclude, {{"include", k->getInclude()}});
      break;
    case GenSection::ClassDecl:
      genEmit(f, kKnowClassHead, {{"know", K}});
      userData(k, f, GenSection::UserDataSetterDecls);
      genEmit(f, kKnowClassTail, {{"know", K}, {"variables", k->getVariables()}});
      userData(k, f, GenSection::UserDataSetters);
      genEmit(f, kDiagramGap);
      genEmit(f, kDiagramEnd);
      genEmit(f, kDiagramPointClass, {{"diagram", K}, {"cls", cls}, {"self", "know"}});
      contextPoints(f, k, GenSection::PointMethodDecl);
      genEmit(f, kKnowPointClassTail, {{"know", K}});
      eachContext(k, [&](CntxtRep* c) { contextClass(f, K, c); });
      genEmit(f, kDiagramEnd);
      break;
    case GenSection::Tables: {
      genDiagramPointTables(
          f, K, cls, [&](GenSection part) { contextPoints(f, k, part); },
          [&] {
            genEmit(f, kDiagramElementTableHead,
                    {{"row", "ContextTableRow"}, {"cls", cls}, {"table", "context_tbl"}});
            eachContext(k, [&](CntxtRep* c) {
              genEmit(f, kDiagramElementRow,
                      {{"id", c->id}, {"name", safe(c->name)}, {"group", safe(c->baseClass)}});
            });
            genEmit(f, kDiagramElementTableEnd);
          });
      genEmit(f, kDiagramFactoryHead, {{"kind", "Context"}, {"owner", cls + "::"}});
      // A context of a group is made as its class is declared, by its own name (its group
      // path is the table's).
      int lines = 0;
      eachContext(k, [&](CntxtRep* c) {
        genEmit(f, kDiagramFactoryLine, {{"id", c->id}, {"cls", K + "_Ctx_" + safe(c->name)}});
        lines++;
      });
      if (!lines) genEmit(f, kDiagramFactoryUnused);
      genEmit(f, kKnowContextFactoryEnd);
      break;
    }
    case GenSection::Bodies: {
      contextPoints(f, k, GenSection::PointMethodBodies);
      genDiagramInit(f, cls, k);
      genEmit(f, kKnowSourceAndTic, {{"know", K}, {"source", genDiagramSource(k, cls, "Knw", "Knowledge")}});
      genEmit(f, kDiagramUserCodeHead, {{"cls", cls}});
      genDiagramUserCode(f, kKnowledgeText, db, k);
      userData(k, f, GenSection::UserDataSetDefault);
      userData(k, f, GenSection::UserDataSetUserData);
      userData(k, f, GenSection::UserDataUpdate);
      eachContext(k, [&](CntxtRep* c) { contextBodies(f, K, c); });
      genEmit(f, kDiagramEnd);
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
  std::vector<DiagramRep*> all;
  if (KnowledgeMgr* mgr = knowledgeOf(db))
    for (int i = 0; i < mgr->count(); i++) all.push_back(mgr->knowledge(i));
  genDiagramFamilySection(f, s, kKnowledgeText, all, [&](DiagramRep* d, GenSection part) {
    knowledgeEmit(&db, static_cast<KnowRep*>(d), f, part);
  });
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
