// The batch and pattern families.
#include "codegen/families/gen_patterns.h"
#include "codegen/driver/gen_context.h"

#include <algorithm>
#include <string>
#include <vector>

#include "codegen/codegen.h"
#include "codegen/driver/gen_families.h"
#include "codegen/driver/gen_section.h"
#include "codegen/templates/patterns.h"
#include "codegen/text/gen_out.h"
#include "codegen/text/gen_template.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "models/batch.h"
#include "models/pattern.h"

namespace {

// Writes the generated code of batches and patterns one section at a time, and collects the names
// and user code they contribute. The two family entries at the end tie an emitter to a name
// collector. For batches, the emitter gathers the list, puts it in arrow order for the header
// sections, and leaves the text of each class to batchEmit, which skips batches that are off.
// Patterns share the id table writer but get no class of their own, so most of their sections hold
// only user includes or line templates. Nothing is kept between calls; each one reads the database
// lists anew.
const char* safe(const char* text) { return text ? text : ""; }

BatchList* batchList(Database& db) { return dynamic_cast<BatchList*>(db.batches); }
PatternList* patternList(Database& db) { return dynamic_cast<PatternList*>(db.patterns); }

// Accepts null, so it serves both as a guard and as the predicate for idTable and any_of.
bool isOn(BatchRep* b) { return b && !b->isOff(); }

// A table of {1, id, "name"} rows (kIdTable): a row for each of the objects that listed() keeps.
template <class Object, class Listed>
void idTable(FILE* f, const char* lead, const char* type, const char* table, const std::vector<Object*>& all,
             Listed listed) {
  // The rows are one value of the table template, so they are gathered first. With no listed
  // object the table is still written, with no rows.
  std::string rows;
  for (Object* o : all)
    if (listed(o)) rows += genFill(kIdTableRow, {{"id", o->id}, {"name", cLiteral(o->name)}});
  genEmit(f, kIdTable, {{"lead", lead}, {"type", type}, {"table", table}, {"rows", rows}});
}

void batchEmit(BatchRep* b, FILE* f, GenSection code) {
  // An off batch writes nothing in any section, so callers may pass the whole list.
  if (!isOn(b)) return;
  const char* N = safe(b->name);
  switch (code) {
    case GenSection::FirstIncludes:
      genEmit(f, kBatchDefine);
      break;
    case GenSection::Includes:
      genPut(f, genExpand(b->getInclude()));
      genEmit(f, kBatchIncludeEnd);
      break;
    case GenSection::ClassDecl:
      genEmit(f, kBatchClassHead, {{"name", N}});
      genPut(f, genExpand(b->getVariables()));
      genEmit(f, kBatchClassTail, {{"name", N}});
      break;
    // No end template stands between the three parts: each head follows directly on the user code
    // before it, and only kBatchCondTail closes the sequence. The order of these calls must stay
    // as it is.
    case GenSection::Bodies:
      genEmit(f, kBatchInitHead, {{"name", N}});
      genPut(f, genExpand(b->getInit()));
      genEmit(f, kBatchTicHead, {{"name", N}});
      genPut(f, genExpand(b->getSource()));
      genEmit(f, kBatchCondHead, {{"name", N}});
      genPut(f, genExpand(b->getInline()));
      genEmit(f, kBatchCondTail);
      break;
    default:
      break;
  }
}

void batchesEmit(GenContext& g, FILE* f, GenSection code) {
  Database& db = *g.db;
  BatchList* list = batchList(db);
  // Holds the off batches too; each section below filters them by isOn or through batchEmit.
  std::vector<BatchRep*> all;
  if (list)
    for (int i = 0; i < list->count(); i++)
      if (auto* b = list->at(i)) all.push_back(b);
  switch (code) {
    case GenSection::Includes:
    case GenSection::ClassDecl:
    case GenSection::FirstIncludes: {
      std::vector<std::string> cycles;
      // Arrow order matters in the header, where a class must be declared before a later one can
      // use it in full. A null list gives an empty order.
      const std::vector<BatchRep*> ordered = batchesInArrowOrder(list, &cycles);
      // The classes name Scenario and Player before the header declares them.
      if (code == GenSection::ClassDecl && std::any_of(ordered.begin(), ordered.end(), isOn))
        genEmit(f, kBatchForward);
      for (BatchRep* b : ordered) batchEmit(b, f, code);
      for (const std::string& line : cycles) g.note(line);
      break;
    }
    case GenSection::BatchTable:
      idTable(f, "\n\n", "BatchTableRow", "batch_tbl", all, isOn);
      break;
    // The factory is written even when no batch is on; its cases are then empty.
    case GenSection::Tables: {
      std::string cases;
      for (BatchRep* b : all)
        if (isOn(b)) cases += genFill(kBatchFactoryCase, {{"id", b->id}, {"name", safe(b->name)}});
      genEmit(f, kBatchFactory, {{"cases", cases}});
      break;
    }
    // List order is enough here, since the definitions of member functions do not depend on each
    // other's order.
    case GenSection::Bodies:
      for (BatchRep* b : all) batchEmit(b, f, code);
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
    // The last value is the class name the batch gets in the generated code: a batch "Wind" claims
    // "Wind_BatDef".
    names.push_back({"Batch", safe(b->name), b->id, std::string(safe(b->name)) + "_BatDef"});
    // The stored texts are reported as the user wrote them, before genExpand, and empty ones are
    // left out.
    for (const CodeItem* item : {&b->include, &b->init, &b->source, &b->variables, &b->inlineCode})
      if (item->text && *item->text) codes.push_back({"Batch", safe(b->name), b->id, item->text});
  }
}

// Formations come first, then search paths, without the null entries.
std::vector<BaseObj*> members(PatternRep* p) {
  std::vector<BaseObj*> out;
  for (PatternMemberList* list : {&p->formations, &p->searchPaths})
    for (int i = 0; i < list->count(); i++)
      if (list->at(i)) out.push_back(list->at(i));
  return out;
}

void patternsEmit(GenContext& g, FILE* f, GenSection section) {
  Database& db = *g.db;
  PatternList* list = patternList(db);
  std::vector<PatternRep*> all;
  if (list)
    for (int i = 0; i < list->count(); i++)
      if (list->at(i)) all.push_back(list->at(i));
  switch (section) {
    case GenSection::Includes:
      for (PatternRep* p : all) {
        genPut(f, genExpand(p->getInclude()));
        genEmit(f, kPatternLineEnd);
      }
      break;
    // A pattern declares nothing itself: one fixed piece of text is written for each, whatever it
    // contains.
    case GenSection::ClassDecl:
      for (size_t i = 0; i < all.size(); i++) genEmit(f, kPatternDeclPlace);
      break;
    case GenSection::Bodies:
      for (size_t i = 0; i < all.size(); i++) genEmit(f, kPatternLineEnd);
      break;
    case GenSection::Tables: {
      // Patterns are not tested for being off, so the predicate accepts each one.
      idTable(f, "\n\n\n\n", "PatternTableRow", "pattern_tbl", all, [](PatternRep*) { return true; });
      for (size_t i = 0; i < all.size(); i++) genEmit(f, kPatternLineEnd);
      std::string cases;
      // One factory serves the formations of all patterns, and a case is told apart by the
      // formation's id alone. The search paths that members also returns are passed over.
      for (PatternRep* p : all)
        for (BaseObj* m : members(p))
          if (m->type == TT_Formation) cases += genFill(kFormationFactoryCase, {{"id", m->id}});
      genEmit(f, kPatternFactories, {{"cases", cases}});
      break;
    }
    default:
      break;   // PatternTable: pattern_tbl is written with the factories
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

// The kind is settled before anything is written, so a false result leaves the report untouched. A
// null object fails both casts and gives false. Batches that are off are described as well.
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
  // Off batches take part, so an order that runs through one of them still holds for its
  // neighbours.
  for (int i = 0; i < list->count(); i++)
    if (auto* b = list->at(i)) order.push_back(b);
  const size_t n = order.size();
  // A batch is in a cycle when its arrows lead back to it; such arrows are not followed.
  auto inCycle = [&](BatchRep* b) {
    // At most n arrows are followed, enough for the longest possible cycle. With A to B, B to C
    // and C to B, the walk from B returns after two arrows, while the walk from A never meets A
    // and ends after three: A leads into the cycle but is not part of it.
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
    // The first batch met of a cycle names all of its members, so each cycle gives one line.
    if (std::find(named.begin(), named.end(), b) != named.end()) continue;
    std::string line = "Batches in a cycle of arrows (kept in list order):";
    BatchRep* at = b;
    // The body runs before the test because the walk starts at b itself. Since b is cyclic the
    // walk is sure to come back to it.
    do {
      line += std::string(" ") + safe(at->name);
      named.push_back(at);
      at = at->next();
    } while (at && at != b);
    if (cycles) cycles->push_back(line);
  }
  auto follows = [&](BatchRep* b) -> BatchRep* {
    // Only the arrows of the cycle's own members are dropped; a batch that leads into the cycle
    // keeps its arrow and is placed before its target.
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
    // A scan without a swap means that no followed arrow leads to an earlier batch.
    if (!swapped) break;
  }
  return order;
}

// A const object at namespace scope is local to its file unless declared extern first; the
// declarations in the header give both entries external linkage.
const GenFamilyEntry kBatchFamily = {GF_Batches, batchesEmit, batchNames, nullptr};
const GenFamilyEntry kPatternFamily = {GF_Patterns, patternsEmit, patternNames, nullptr};
