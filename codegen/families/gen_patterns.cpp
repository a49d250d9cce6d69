// The batch and pattern families.
#include "codegen/families/gen_patterns.h"

#include <algorithm>
#include <string>
#include <vector>

#include "codegen/codegen.h"
#include "codegen/driver/gen_families.h"
#include "codegen/text/gen_out.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "models/batch.h"
#include "models/pattern.h"

namespace {

const char* safe(const char* text) { return text ? text : ""; }

BatchList* batchList(Database& db) { return dynamic_cast<BatchList*>(db.batches); }
PatternList* patternList(Database& db) { return dynamic_cast<PatternList*>(db.patterns); }

bool isOn(BatchRep* b) { return b && !b->isOff(); }


void batchEmit(BatchRep* b, FILE* f, int code) {
  if (!isOn(b)) return;
  const char* N = safe(b->name);
  switch (code) {
    case 45:
      genPut(f, "\n#define _BATCH\n\n");
      break;
    case 0:
      genPut(f, genExpand(b->getInclude()));
      genPut(f, "\n\n");
      break;
    case 1:
      genPrint(f, "\n\n//==================================\nclass %s_BatDef : public Cv_Batch\n{\n  public:\n\n"
                  "    %s_BatDef() : Cv_Batch(0) { init(INIT, NULL); }\n"
                  "    %s_BatDef(int id) : Cv_Batch(id) {}\n"
                  "    ~%s_BatDef() { init(CLEAN, NULL); }\n\n"
                  "    int  init(int, MData*) override;\n"
                  "    void setScenario(Cv_Scenario*);\n"
                  "    int  cond() override;\n"
                  "    int  tic() override;\n\n"
                  "  public: \n    Scenario*  scen();\n    Player*    ply();\n\n  public:\n\n",
               N, N, N, N);
      genPut(f, genExpand(b->getVariables()));
      genPrint(f, "\n};\n\n"
                  "inline Scenario* %s_BatDef::scen() { return (Scenario*)Cv_Base::scenario; }\n"
                  "inline Player*   %s_BatDef::ply() { return (Player*)Cv_Base::scenario->player; }\n"
                  "inline void      %s_BatDef::setScenario(Cv_Scenario* scn) { Cv_Base::scenario = scn; }\n\n\n",
               N, N, N);
      break;
    case 3:
      genPrint(f, "//**********************************\nint %s_BatDef::init(int _phase, MData* _mdata)\n{\n"
                  "  (void) _phase; (void) _mdata; \n  setScenario(cvCurrentScenario);\n\n", N);
      genPut(f, genExpand(b->getInit()));
      genPut(f, "  return 0;\n}\n\n");
      genPrint(f, "//**********************************\nint %s_BatDef::tic()\n{\n", N);
      genPut(f, genExpand(b->getSource()));
      genPut(f, "   return AGAIN;\n\n}\n\n");
      genPrint(f, "//**********************************\nint %s_BatDef::cond()\n{\n", N);
      genPut(f, genExpand(b->getInline()));
      genPut(f, "\n}\n\n");
      break;
    default:
      break;
  }
}

void batchesEmit(Database& db, FILE* f, int section) {
  BatchList* list = batchList(db);
  std::vector<BatchRep*> all;
  if (list)
    for (int i = 0; i < list->count(); i++)
      if (auto* b = list->at(i)) all.push_back(b);
  switch (section) {
    case 0: case 1: case 45: {
      std::vector<std::string> cycles;
      const std::vector<BatchRep*> ordered = batchesInArrowOrder(list, &cycles);
      // The classes name Scenario and Player before the header declares them.
      if (section == 1 && std::any_of(ordered.begin(), ordered.end(), isOn))
        genPut(f, "\n\nclass Scenario;\nclass Player;\n");
      for (BatchRep* b : ordered) batchEmit(b, f, section);
      for (const std::string& line : cycles) genNote(line);
      break;
    }
    case 74:
      genPut(f, "\n\n//==================================\nconst BatchTableRow batch_tbl[] = {\n");
      for (BatchRep* b : all)
        if (isOn(b)) genPrint(f, "\t{1, %d, \"%s\" },\n", b->id, cLiteral(b->name).c_str());
      genPut(f, "\t{0, 0, \"\" }\n};\n\n");
      break;
    case 2:
      genPut(f, "//**********************************\nconst BatchTableRow* getBatchTbl() { return batch_tbl; }\n\n"
                "//**********************************\nCv_Batch* createBatch(int id)\n{\n");
      for (BatchRep* b : all)
        if (isOn(b)) genPrint(f, "  if (id == %d) return new %s_BatDef(%d);\n", b->id, safe(b->name), b->id);
      genPut(f, "  return NULL;\n}\n\n");
      break;
    case 3:
      for (BatchRep* b : all) batchEmit(b, f, 3);
      break;
    default:
      break;
  }
}

void batchNames(Database& db, std::vector<GenName>& names, std::vector<GenCode>& codes) {
  BatchList* list = batchList(db);
  if (!list) return;
  for (int i = 0; i < list->count(); i++) {
    auto* b = list->at(i);
    if (!isOn(b)) continue;
    names.push_back({"Batch", safe(b->name), b->id, std::string(safe(b->name)) + "_BatDef"});
    for (const CodeItem* item : {&b->include, &b->init, &b->source, &b->variables, &b->inlineCode})
      if (item->text && *item->text) codes.push_back({"Batch", safe(b->name), b->id, item->text});
  }
}

std::vector<BaseObj*> members(PatternRep* p) {
  std::vector<BaseObj*> out;
  for (PatternMemberList* list : {&p->formations, &p->searchPaths})
    for (int i = 0; i < list->count(); i++)
      if (list->at(i)) out.push_back(list->at(i));
  return out;
}

void patternsEmit(Database& db, FILE* f, int section) {
  PatternList* list = patternList(db);
  std::vector<PatternRep*> all;
  if (list)
    for (int i = 0; i < list->count(); i++)
      if (list->at(i)) all.push_back(list->at(i));
  switch (section) {
    case 0:
      for (PatternRep* p : all) {
        genPut(f, genExpand(p->getInclude()));
        genPut(f, "\n");
      }
      break;
    case 1:
      for (size_t i = 0; i < all.size(); i++) genPut(f, "\n\n\n\n\n");   // the members write nothing
      break;
    case 3:
      for (size_t i = 0; i < all.size(); i++) genPut(f, "\n");
      break;
    case 2:
      genPut(f, "\n\n\n\n//==================================\nconst PatternTableRow pattern_tbl[] = {\n");
      for (PatternRep* p : all) genPrint(f, "\t{1, %d, \"%s\" },\n", p->id, cLiteral(p->name).c_str());
      genPut(f, "\t{0, 0, \"\" }\n};\n\n");
      for (size_t i = 0; i < all.size(); i++) genPut(f, "\n");
      genPut(f, "\n\n//**********************************\nconst PatternTableRow* getPatternTbl() { return pattern_tbl; }\n\n"
                "//==================================\nclass Cv_GenPattern : public Cv_Pattern\n{\n  public:\n"
                "    Cv_GenPattern(int id): Cv_Pattern(id) {}\n"
                "    Cv_Formation* createFormation(int id) override;\n};\n\n"
                "//**********************************\nCv_Pattern* createPattern(int id)\n{\n"
                "  return new Cv_GenPattern(id);\n}\n\n"
                "//**********************************\nCv_Formation* Cv_GenPattern::createFormation(int id)\n{\n");
      for (PatternRep* p : all)
        for (BaseObj* m : members(p))
          if (m->type == TT_Formation) genPrint(f, "  if (id == %d) return new Cv_Formation(%d);\n", m->id, m->id);
      genPut(f, "  return NULL;\n}\n\n");
      break;
    default:
      break;
  }
}

void patternNames(Database& db, std::vector<GenName>& names, std::vector<GenCode>& codes) {
  (void)names;
  PatternList* list = patternList(db);
  if (!list) return;
  for (int i = 0; i < list->count(); i++) {
    PatternRep* p = list->at(i);
    if (p && p->include.text && *p->include.text) codes.push_back({"Pattern", safe(p->name), p->id, p->include.text});
  }
}

}  // namespace

bool describeBatchOrFormation(Base* object, std::ostream& report) {
  const char* word = dynamic_cast<BatchRep*>(object) ? "Batch" : dynamic_cast<FormationRep*>(object) ? "Formation" : nullptr;
  auto* o = dynamic_cast<BaseObj*>(object);
  if (!word || !o) return false;
  report << word << " <" << safe(o->name) << ">: ";
  if (o->description.text && *o->description.text) report << o->description.text;
  report << "\n";
  return true;
}

std::vector<BatchRep*> batchesInArrowOrder(BatchList* list, std::vector<std::string>* cycles) {
  std::vector<BatchRep*> order;
  if (!list) return order;
  for (int i = 0; i < list->count(); i++)
    if (auto* b = list->at(i)) order.push_back(b);
  const size_t n = order.size();
  // A batch is in a cycle when its arrows lead back to it; such arrows are not followed.
  auto inCycle = [&](BatchRep* b) {
    BatchRep* at = b->next();
    for (size_t step = 0; at && step < n; step++, at = at->next())
      if (at == b) return true;
    return false;
  };
  std::vector<BatchRep*> cyclic;
  for (BatchRep* b : order)
    if (inCycle(b)) cyclic.push_back(b);
  std::vector<BatchRep*> named;
  for (BatchRep* b : cyclic) {
    if (std::find(named.begin(), named.end(), b) != named.end()) continue;
    std::string line = "Batches in a cycle of arrows (kept in list order):";
    BatchRep* at = b;
    do {
      line += std::string(" ") + safe(at->name);
      named.push_back(at);
      at = at->next();
    } while (at && at != b);
    if (cycles) cycles->push_back(line);
  }
  auto follows = [&](BatchRep* b) -> BatchRep* {
    if (std::find(cyclic.begin(), cyclic.end(), b) != cyclic.end()) return nullptr;
    return b->next();
  };
  // Scan from the start; a batch whose arrow leads to an earlier one swaps with it and the scan
  // starts again. Without cycles this settles; the passes are bounded all the same.
  for (size_t pass = 0; pass <= n * n; pass++) {
    bool swapped = false;
    for (size_t i = 0; i < n && !swapped; i++) {
      BatchRep* to = follows(order[i]);
      if (!to) continue;
      for (size_t j = 0; j < i; j++)
        if (order[j] == to) {
          std::swap(order[i], order[j]);
          swapped = true;
          break;
        }
    }
    if (!swapped) break;
  }
  return order;
}

void registerBatchAndPatternFamilies() {
  registerFamily(GF_Batches, batchesEmit, batchNames);
  registerFamily(GF_Patterns, patternsEmit, patternNames);
}
