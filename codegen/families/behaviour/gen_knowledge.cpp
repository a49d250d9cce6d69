// The knowledge family: the knowledge manager's table and factory, each knowledge's class, its
// point class, its context classes with their rules, its context table and factory.
#include "codegen/families/behaviour/gen_knowledge.h"

#include <string>
#include <vector>

#include "behaviour/attachment.h"
#include "behaviour/context.h"
#include "behaviour/knowledge.h"
#include "behaviour/knowledge_manager.h"
#include "behaviour/rule.h"
#include "codegen/driver/gen_families.h"
#include "codegen/text/gen_out.h"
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

void userData(KnowRep* k, FILE* f, int code) {
  CInterface ifc(safe(k->name));
  ifc.parseDeclarations(k->getVariables());
  genUserData(&ifc, f, code, userDataObject(k));
}

template <class F> void eachContext(KnowRep* k, F fn) {
  for (int i = 0; i < k->contexts.count(); i++)
    if (CntxtRep* c = k->contexts.at(i)) fn(c);
}

// The rule block of rule i (nothing when its condition or action is empty, or for a kind
// outside 1 to 7).
void ruleBlock(FILE* f, Rule* r, int i) {
  if (!hasText(r->condition) || !hasText(r->action)) return;
  const std::string cond = genExpand(r->condition.text);
  const std::string act = genExpand(r->action.text);
  const bool other = hasText(r->otherwise);
  const std::string els = other ? genExpand(r->otherwise.text) : "";
  const double t = timeTextToSeconds(r->restartDelay);
  const char* c = cond.c_str();
  const char* a = act.c_str();
  const char* o = els.c_str();
  switch (r->fireMode) {
    case 1:
      genPrint(f, "  if (!_done[%d] && (%s)) { _done[%d]++; traceRule(convIntToStr(%d),1);\n %s;\n }", i, c, i, i + 1, a);
      if (other) genPrint(f, "  else if (!_done[%d]) { _done[%d]++; traceRule(convIntToStr(%d),1);\n %s;\n };\n", i, i, i + 1, o);
      break;
    case 2:
      genPrint(f, "  if (!_done[%d] && (%s)) { _done[%d]=0; traceRule(convIntToStr(%d),1);\n %s;\n}", i, c, i, i + 1, a);
      if (other) genPrint(f, "  else if (!_done[%d]) { _done[%d]=0; traceRule(convIntToStr(%d),1);\n %s;\n}\n", i, i, i + 1, o);
      break;
    case 3:
      genPrint(f, "  if (!_done[%d] && (%s)) { _done[%d]++;\n Cv_Context::restart(%d,%f); traceRule(convIntToStr(%d),1);\n %s;\n }",
               i, c, i, i, t, i + 1, a);
      if (other)
        genPrint(f, "  else if (!_done[%d]) { _done[%d]++;\n Cv_Context::restart(%d,%f); traceRule(convIntToStr(%d),1);\n %s;\n };\n",
                 i, i, i, t, i + 1, o);
      break;
    case 4:
      genPrint(f, "  if (!_done[%d] && (%s)) { _done[%d]=0;\n reset(NULL);\n %s;\n }", i, c, i, a);
      if (other) genPrint(f, "  else if (!_done[%d]) { _done[%d]=0;\n reset(NULL);\n %s;\n }\n", i, i, o);
      break;
    case 5:
      genPrint(f, "  if (!_done[%d] && (%s)) { _done[%d]++;\n Cv_Context::restart(RULES_ALL,%f); traceRule(convIntToStr(%d),1);\n %s;\n }",
               i, c, i, t, i + 1, a);
      if (other)
        genPrint(f, "  else if (!_done[%d]) { _done[%d]++;\n Cv_Context::restart(RULES_ALL,%f); traceRule(convIntToStr(%d),1);\n %s;\n };\n",
                 i, i, t, i + 1, o);
      break;
    case 6:
      genPrint(f, "  if (!_done[%d] && (%s)) { _done[%d]++;\n %s;\n deactivate(QUIT);\n }", i, c, i, a);
      if (other) genPrint(f, "  else if (!_done[%d]) { _done[%d]++;\n %s;\n deactivate(QUIT);\n }\n", i, i, o);
      break;
    case 7:
      genPrint(f, "  if (!_done[%d] && (%s)) { _done[%d]++;\n %s;\n knowledge->deactivate(QUIT);\n }", i, c, i, a);
      if (other) genPrint(f, "  else if (!_done[%d]) { _done[%d]++;\n %s;\n knowledge->deactivate(QUIT);\n }\n", i, i, o);
      break;
    default:
      return;
  }
  if (!other) genPut(f, ";\n");
}

void contextClass(FILE* f, const std::string& k, CntxtRep* c) {
  const char* K = k.c_str();
  const char* C = safe(c->name);
  const int r = c->ruleCount();
  genPrint(f, "//==================================\nclass %s_Ctx_%s : public Cv_Context\n{\n  public:\n\n"
              "    %s_Ctx_%s(int id) : Cv_Context(id) {}\n    ~%s_Ctx_%s() { init(CLEAN, NULL); }\n\n"
              "    int init(int, MData*) override;\n    int  tic() override;\n    int  restart() override;\n"
              "    int  restart(int i) override;\n    void freeze() override;\n\n", K, C, K, C, K, C);
  genPrint(f, "  public: \n    %s_Ctx_%s* ctx();\n    %s_Knw*    know();\n    Scenario*  scen();\n    Entity*    ent();\n"
              "    Player*    ply();\n\n  private: \n    int _done[%d]; \n\n", K, C, K, r + 1);
  genPut(f, "  public:\n\n");
  genPut(f, c->getVariables());
  genPut(f, "\n};\n\n");
  genPrint(f, "inline %s_Ctx_%s* %s_Ctx_%s::ctx() { return this; }\n", K, C, K, C);
  genPrint(f, "inline %s_Knw*   %s_Ctx_%s::know() { return (%s_Knw*)knowledge; }\n", K, K, C, K);
  genPrint(f, "inline Scenario* %s_Ctx_%s::scen() { return (Scenario*)scenario; }\n", K, C);
  genPrint(f, "inline Entity*   %s_Ctx_%s::ent() { return (Entity*)entity; }\n", K, C);
  genPrint(f, "inline Player*   %s_Ctx_%s::ply() { return scen()->ply(); }\n\n", K, C);
}

void contextBodies(FILE* f, const std::string& k, CntxtRep* c) {
  const char* K = k.c_str();
  const char* C = safe(c->name);
  const int r = c->ruleCount();
  genPrint(f, "//**********************************\nint %s_Ctx_%s::init(int _phase, MData* _mdata)\n{\n"
              "  (void) _phase; (void) _mdata;\n", K, C);
  genPut(f, genExpand(c->getInit()));
  genPut(f, "  restart();\n  return 0;\n}\n\n");
  const std::string own = " " + k + "_Ctx_" + C + "::";
  std::string src = genReplace(c->getSource(), " Ctx::", own.c_str());
  src = genReplace(src.c_str(), " Context::", own.c_str());
  genPut(f, genExpand(src.c_str()));
  genPut(f, "\n");
  genPrint(f, "//**********************************\nvoid %s_Ctx_%s::freeze()\n{ \n   for (int i=0; i<%d; i++) _done[i] = true;\n}\n\n",
           K, C, r);
  genPrint(f, "//********************************** \nint %s_Ctx_%s::restart()\n{\n   int nb=0;\n   for (int i=0; i<%d; i++) {\n"
              "    if (_done[i]) { nb++; traceRule(convIntToStr(i+1),-1); }\n    _done[i] = 0;\n   }\n   return nb;\n}\n\n",
           K, C, r);
  genPrint(f, "//********************************** \nint %s_Ctx_%s::restart(int i)\n{\n   if (i<0 || i>=%d) return 0;\n"
              "   else if (_done[i]) traceRule(convIntToStr(i+1),-1);\n   _done[i] = 0;\n   return 1;\n}\n\n", K, C, r);
  genPrint(f, "//**********************************\nint %s_Ctx_%s::tic()\n{\n  activate();\n", K, C);
  for (int i = 0; i < r; i++)
    if (Rule* rule = c->rule(i)) ruleBlock(f, rule, i);
  genPut(f, "  return AGAIN;\n}\n\n");
}

void contextPoints(FILE* f, KnowRep* k, int code) {
  eachContext(k, [&](CntxtRep* c) {
    for (int kind : {TT_EPoint, TT_XPoint})
      if (auto* p = dynamic_cast<PointRep*>(c->getPoint(kind))) genPoint(p, f, code);
  });
}

void knowledgeEmit(Database* db, KnowRep* k, FILE* f, int section) {
  if (!k || k->isOff()) return;
  const std::string kn = safe(k->name);
  const char* K = kn.c_str();
  switch (section) {
    case 0:
      genPut(f, k->getInclude());
      genPut(f, "\n");
      break;
    case 1:
      genPut(f, "\n\n");
      genPrint(f, "//==================================\nclass %s_Knw : public Cv_Knowledge\n{\n  public:\n"
                  "    %s_Knw(int id): Cv_Knowledge(id) {}\n    ~%s_Knw() { init(CLEAN, NULL); }\n\n"
                  "    int  tic() override;\n    int init(int _phase, MData*) override;\n"
                  "    Cv_Point*   createPoint(int type, int id, int ptype, int pid) override;\n"
                  "    Cv_Context* createContext(int id) override;\n    const PointRow*   getPointTbl() override;\n"
                  "    const ContextTableRow* getContextTbl() override;\n\n", K, K, K);
      genPrint(f, "    using Cv_Knowledge::setScenario;\n    using Cv_Knowledge::setEntity;\n"
                  "    void        setScenario(Scenario*);\n    void        setEntity(Entity*);\n"
                  "    void        setDefault();\n    void        setUserCode();\n"
                  "    void        setUserData(UsrInterface*) override;\n    void        update(const char* =0) override;\n"
                  "    Entity*     ent();\n    Player*     ply();\n    Scenario*   scen();\n    %s_Knw*     know();\n\n", K);
      genPut(f, "  public: // Interface Generated\n");
      userData(k, f, 57);
      genPut(f, "\n\n  public:\n    static const PointRow        point_tbl[];\n    static const ContextTableRow context_tbl[];\n\n  public:\n");
      genPut(f, k->getVariables());
      genPut(f, "\n};\n\n");
      genPrint(f, "inline const PointRow*        %s_Knw::getPointTbl()    { return point_tbl; }\n", K);
      genPrint(f, "inline const ContextTableRow* %s_Knw::getContextTbl()  { return context_tbl; }\n", K);
      genPrint(f, "inline Scenario*   %s_Knw::scen()           { return (Scenario*)scenario; }\n", K);
      genPrint(f, "inline Entity*     %s_Knw::ent()            { return (Entity*)entity; }\n", K);
      genPrint(f, "inline Player*     %s_Knw::ply()            { return scen()->ply(); }\n", K);
      genPrint(f, "inline %s_Knw*     %s_Knw::know()           { return this; }\n\n", K, K);
      genPrint(f, "inline void %s_Knw::setScenario(Scenario* scen) { scenario = scen; }\n", K);
      genPrint(f, "inline void %s_Knw::setEntity(Entity* ent) { entity = ent; }\n\n", K);
      userData(k, f, 58);
      genPut(f, "\n\n\n");
      genPrint(f, "//==================================\nclass %s_PntDef : public Cv_Point \n{\n  public:\n"
                  "    %s_PntDef(int type, int id, int ptype, int pid);\n    ~%s_PntDef() {}\n\n"
                  "    int sel_func;\n    int accept(void*) override;\n    int cond() override;\n\n"
                  "  public: \n   %s_Knw*   know();\n   Scenario* scen();\n   Entity*   ent();\n   Player*   ply();\n\n",
               K, K, K, K);
      contextPoints(f, k, 8);
      genPut(f, "};\n\n");
      genPrint(f, "inline %s_Knw*   %s_PntDef::know() { return (%s_Knw*)knowledge; }\n", K, K, K);
      genPrint(f, "inline Scenario* %s_PntDef::scen() { return (Scenario*)scenario; }\n", K);
      genPrint(f, "inline Entity*   %s_PntDef::ent()  { return (Entity*)entity; }\n", K);
      genPrint(f, "inline Player*   %s_PntDef::ply()  { return scen()->ply(); }\n\n", K);
      genPut(f, "\n\n");
      eachContext(k, [&](CntxtRep* c) { contextClass(f, kn, c); });
      genPut(f, "\n");
      break;
    case 2:
      genPrint(f, "\n\n//==================================\nconst PointRow %s_Knw::point_tbl[] = {\n", K);
      contextPoints(f, k, 5);
      genPut(f, "\t{0, TT_Void, 0, \"\", \"\", TT_Void, 0}\n};\n\n");
      genPrint(f, "\n\n//==================================\nconst ContextTableRow %s_Knw::context_tbl[] = {\n", K);
      eachContext(k, [&](CntxtRep* c) {
        genPrint(f, "\t{1, %d, \"%s\", \"%s\" },\n", c->id, safe(c->name), safe(c->baseClass));
      });
      genPut(f, "\t{0, 0, \"\", \"\" }\n};\n\n");
      genPrint(f, "\n\n//**********************************\nCv_Point* %s_Knw::createPoint(int type, int id, int ptype, int pid)\n{\n", K);
      contextPoints(f, k, 6);
      genPut(f, "  (void) type; (void) id; (void) ptype; (void) pid;\n  return NULL;\n}\n\n");
      genPrint(f, "//**********************************\n%s_PntDef::%s_PntDef(int type, int id, int ptype, int pid) :\n"
                  "    Cv_Point(type, id, ptype, pid),\n    sel_func(id)\n{\n}\n\n", K, K);
      genPrint(f, "//**********************************\nint %s_PntDef::cond()\n{\n", K);
      contextPoints(f, k, 7);
      genPut(f, "  return false;\n}\n\n");
      genPrint(f, "//**********************************\nint %s_PntDef::accept(void* param)\n{\n  (void) param;\n", K);
      contextPoints(f, k, 70);
      genPut(f, "  return true;\n}\n\n");
      contextPoints(f, k, 9);
      genPrint(f, "//**********************************\nCv_Context* %s_Knw::createContext(int id)\n{\n", K);
      // A context of a group is made as its class is declared, by its own name (its group
      // path is the table's).
      eachContext(k, [&](CntxtRep* c) {
        genPrint(f, "  if (id == %d) return new %s_Ctx_%s(%d);\n", c->id, K, safe(c->name), c->id);
      });
      genPut(f, "  return NULL;\n}\n\n\n");
      break;
    case 3: {
      contextPoints(f, k, 10);
      genPrint(f, "//**********************************\nint %s_Knw::init(int _phase, MData* _mdata)\n{\n"
                  "  (void) _phase; (void) _mdata;\n", K);
      genPut(f, genExpand(k->getInit()));
      genPut(f, "  return 0;\n}\n\n");
      const std::string own = " " + kn + "_Knw::";
      std::string src = genReplace(k->getSource(), " Knw::", own.c_str());
      src = genReplace(src.c_str(), " Knowledge::", own.c_str());
      genPut(f, genExpand(src.c_str()));
      genPut(f, "\n");
      genPrint(f, "//**********************************\nint %s_Knw::tic()\n{\n  Fact* fact = dynamic_cast<Fact*>(gEvent());\n\n"
                  "  (void) fact;\n  return AGAIN;\n}\n\n", K);
      genPrint(f, "//**********************************\nvoid %s_Knw::setUserCode()\n{\n", K);
      GfxObjList* uses = db ? db->getBehaviorsUsing(TT_Knowledge, k) : nullptr;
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
          genPut(f, "    }\n");
        }
      }
      delete uses;
      genPut(f, "}\n\n");
      userData(k, f, 77);
      userData(k, f, 60);
      userData(k, f, 75);
      eachContext(k, [&](CntxtRep* c) { contextBodies(f, kn, c); });
      genPut(f, "\n");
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

void knowledgeFamily(Database& db, FILE* f, int section) {
  KnowledgeMgr* mgr = knowledgeOf(db);
  auto all = [&](int s) {
    for (int i = 0; mgr && i < mgr->count(); i++) knowledgeEmit(&db, mgr->knowledge(i), f, s);
  };
  if (section != 2) {
    all(section);
    return;
  }
  genPut(f, "\n\n\n\n//==================================\nconst KnowledgeTableRow knowledge_tbl[] = {\n");
  for (int i = 0; mgr && i < mgr->count(); i++)
    if (KnowRep* k = mgr->knowledge(i)) genPrint(f, "\t{1, %d, \"%s\" },\n", k->id, safe(k->name));
  genPut(f, "\t{0, 0, \"\" }\n};\n\n");
  all(2);
  genPut(f, "//**********************************\nCv_Knowledge* createKnowledge(int id)\n{\n");
  for (int i = 0; mgr && i < mgr->count(); i++) {
    KnowRep* k = mgr->knowledge(i);
    if (k && !k->isOff()) genPrint(f, "  if (id == %d) return new %s_Knw(%d);\n", k->id, safe(k->name), k->id);
  }
  genPut(f, "  return NULL;\n}\n\n");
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

void genKnowledge(KnowRep* knowledge, FILE* f, int section) { knowledgeEmit(nullptr, knowledge, f, section); }

void registerKnowledgeFamily() { registerFamily(GF_Knowledge, knowledgeFamily, knowledgeNames); }
