// The code file "<N>_code.cpp": the engine clock's set-up and the bodies of the database's
// Scenario class, the point conditions and the fact loading of player and entities.
#include <string>

#include "behaviour/user_class.h"
#include "codegen/codegen.h"
#include "codegen/driver/gen_context.h"
#include "codegen/driver/gen_families.h"
#include "codegen/templates/code_file.h"
#include "codegen/templates/hla/hla_frame.h"
#include "codegen/templates/user_macros.h"
#include "codegen/text/gen_out.h"
#include "codegen/text/gen_template.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/scenario.h"
#include "dbobj/event_lists.h"
#include "dbobj/viewer_list.h"
#include "hmi/viewer.h"
#include "hmi/viewer_def.h"

namespace {

void scenarios(GenContext& g, FILE* f, GenSection section) { emitFamily(GF_Scenarios, g, f, section); }

// Opens one case of a generated switch over ids. Ids must be unique within one switch, since C++
// rejects duplicate case labels; a null name is written as empty text.
void caseHead(FILE* f, const char* indent, int id, const char* name) {
  genEmit(f, kCodeCaseHead, {{"indent", indent}, {"id", id}, {"name", name ? name : ""}});
}

// Null and empty text both count as missing. The result points into the item or the fallback and
// is not a copy, so it must be used while they live.
const char* codeOr(CodeItem& item, const char* fallback) {
  return item.text && *item.text ? item.text : fallback;
}

// Null entries in the list are skipped. The base argument is an expression of the generated code,
// written as it stands: "this->db" for the facts of a scenario, "NULL" for those of a player or
// entity.
void factLines(FILE* f, FactList& facts, const char* indent, const char* base) {
  for (int i = 0; i < facts.facts.nbElem(); i++) {
    LabelText* fact = facts.facts.get(i);
    if (fact)
      genEmit(f, kCodeFactLine,
              {{"indent", indent}, {"text", cLiteral(fact->text).c_str()}, {"value", fact->value}, {"base", base}});
  }
}

}  // namespace

// Text is appended to f in the order of the calls, so the numbered steps are also the layout of
// the generated file. Moving a step moves its text, and definitions must stay ahead of the code
// that uses them.
void genCodeFile(GenContext& g, FILE* f) {
  Database& db = *g.db;
  // 1.
  emitFamily(GF_Viewers, g, f, GenSection::FirstIncludes);
  // The file path is held by one kind of viewer definition, hence the cast; any other current
  // viewer writes nothing. Backslashes are turned into slashes before the literal is made, so
  // "data\town.acf" is written as "data/town.acf".
  if (g.vegaPrime && g.viewers->getCurrent()) {
    auto* vp = dynamic_cast<VegaPrimeViewer*>(g.viewers->getCurrent()->definition);
    if (vp) {
      std::string acf = genReplace(vp->acfFile, "\\", "/");
      genEmit(f, kCodeAcfFile, {{"path", cLiteral(acf.c_str()).c_str()}});
    }
  }
  genEmit(f, kCodeBlankLine);
  // 2.
  if (g.hla && g.rtiKind == 7) genEmit(f, kHlaFrameRti13Includes);
  genEmit(f, kCodeHeaderInclude, {{"header", g.headerName.c_str()}});
  // 3.
  if (g.sql) {
    emitFamily(GF_SqlSchemas, g, f, GenSection::CodeIncludes);
    genEmit(f, kCodeNewLine);
  }
  emitFamily(GF_UserClasses, g, f, GenSection::CodeIncludes);
  // 4.
  if (g.features) emitFamily(GF_Features, g, f, GenSection::Includes);
  if (g.hmi) emitFamily(GF_SpriteCatalog, g, f, GenSection::Includes);
  emitFamily(GF_Viewers, g, f, GenSection::Includes);
  // 5.
  genEmit(f, kCodeArrayInclude);
  genEmit(f, kUserCodeMacros);
  genEmit(f, kCodeDefines);
  // 6.
  if (g.hmi) emitFamily(GF_HmiText, g, f, GenSection::Includes);
  if (g.hla) {
    emitFamily(GF_Hla, g, f, GenSection::CodeGlobals);
    genEmit(f, kCodeNewLine);
  }
  if (g.stanag) {
    emitFamily(GF_Stanag, g, f, GenSection::CodeGlobals);
    genEmit(f, kCodeNewLine);
  }
  if (g.componentModels) {
    emitFamily(GF_Models, g, f, GenSection::ModelCodeGlobals);
    genEmit(f, kCodeNewLine);
  }
  // 7.
  genEmit(f, kCodeGlobals);
  if (g.hmi) {
    genEmit(f, kCodeHmiAlias);
    emitFamily(GF_HmiText, g, f, GenSection::CodeIncludes);
  }
  if (g.cigi) genEmit(f, kCodeCigiGlobal);
  if (g.lan) genEmit(f, kCodeLanGlobal);
  // 8. Drawing plug-ins are called through the engine's plug-in table: no declarations.
  genEmit(f, kCodeBlankLine);
  // 9.
  emitFamily(GF_UserClasses, g, f, GenSection::Bodies);
  emitFamily(GF_OsgMaintenance, g, f, GenSection::OsgGlobals);
  // 10.
  genEmit(f, kCodeRuntimeSetupHead);
  // Exactly one of the two clock set-ups is written: the synchronous one takes its frequency from
  // the options, the asynchronous one derives it from the step.
  if (db.options.asynchronous == 0) {
    genEmit(f, kCodeSyncClock, {{"freq", db.options.clockFrequency}});
  } else {
    // A step of zero or less becomes 1 ms, which also keeps the division below from dividing by
    // zero. A step of 40 gives the frequency 25 and the step "0.040000" in seconds; a step of 30
    // gives 33, as the fraction is cut off.
    const int step = db.options.asyncStepMs > 0 ? db.options.asyncStepMs : 1;
    genEmit(f, kCodeAsyncClock,
            {{"freq", static_cast<int>(1000.0 / step)}, {"step", std::to_string(step / 1000.0)}});
  }
  genEmit(f, kCodeWorldCoord, {{"coord", db.options.worldCoordType}});
  // 11.
  if (g.hmi) {
    emitFamily(GF_Sprites, g, f, GenSection::Bodies);
    emitFamily(GF_HmiText, g, f, GenSection::HmiManagerBodies);
    emitFamily(GF_HmiText, g, f, GenSection::Bodies);
  }
  scenarios(g, f, GenSection::Bodies);
  emitFamilies({GF_Logics, GF_Knowledge, GF_Models, GF_Graphs, GF_Patterns, GF_Networks, GF_Batches}, g, f,
               GenSection::Bodies);
  // 12.
  genEmit(f, kCodeCondHead);
  // Conditions and filters need two passes over the points, because the template between them ends
  // the condition code and begins the accept code.
  genScenarioPoints(db, f, GenSection::EntityPointConditions, GenSection::PlayerPointConditions);
  genEmit(f, kCodeCondTailAcceptHead);
  genScenarioPoints(db, f, GenSection::EntityPointFilters, GenSection::PlayerPointFilters);
  genEmit(f, kCodeAcceptTail);
  // 13.
  emitFamily(GF_OsgMaintenance, g, f, GenSection::OsgScenarioSource);
  // The root class may be missing; genClassPart then returns an empty text for each part and the
  // generated class keeps its fixed frame. Parts 0 (source) and 1 (init) are used in this file,
  // while the header generator takes parts 2 and 3.
  UserClass* scn = genRootClass(db, TT_ScnCode);
  genPut(f, genReplace(genClassPart(scn, 0), " Scn::", " Scenario::"));
  genEmit(f, kCodeNewLine);
  // 14. Scenario::init.
  genEmit(f, kCodeScenarioInitHead);
  emitFamily(GF_OsgMaintenance, g, f, GenSection::OsgScenarioInit);
  genPut(f, genExpand(genClassPart(scn, 1)));
  genEmit(f, kCodeScenarioInitSwitch);
  // Each scenario gets a case here, even one without init code of its own, because codeOr falls
  // back to the callback template.
  for (int i = 0; i < db.scenarios.nbElem(); i++) {
    ScnRep* s = db.scenarios.get(i);
    caseHead(f, "     ", s->id, s->name);
    genEmit(f, kCodeRoadCost, {{"name", s->name ? s->name : ""}});
    genPut(f, genExpand(codeOr(s->initCode, ScnRep::callbackTemplate())));
    genEmit(f, kCodeCaseEnd);
  }
  genEmit(f, kCodeSwitchReturnZero);
  // 15. Scenario::draw.
  genEmit(f, kCodeScenarioDrawHead);
  for (int i = 0; i < db.scenarios.nbElem(); i++) {
    ScnRep* s = db.scenarios.get(i);
    const char* draw = s->display.sim.text;
    // Drawing has no fallback template: a scenario without display code gets no case at all,
    // unlike in the init and tic switches.
    if (!draw || !*draw) continue;
    caseHead(f, "     ", s->id, s->name);
    genPut(f, genExpand(draw));
    genEmit(f, kCodeCaseEnd);
  }
  genEmit(f, kCodeSwitchEnd);
  // 16. Scenario::drawExtras.
  genEmit(f, kCodeDrawExtras);
  // 17. Scenario::tic.
  genEmit(f, kCodeScenarioTicHead);
  for (int i = 0; i < db.scenarios.nbElem(); i++) {
    ScnRep* s = db.scenarios.get(i);
    caseHead(f, "     ", s->id, s->name);
    // The short class name is replaced before the text is expanded, and the cycle template takes
    // the same path as user code, so both may say " Scn::" for the scenario class.
    genPut(f, genExpand(genReplace(codeOr(s->runtimeCode, ScnRep::cycleTemplate()), " Scn::",
                                   " Scenario::").c_str()));
    genEmit(f, kCodeCaseEnd);
  }
  genEmit(f, kCodeScenarioTicTail);
  // 18. Scenario::react.
  genEmit(f, kCodeScenarioReactHead);
  for (int i = 0; i < db.scenarios.nbElem(); i++) {
    ScnRep* s = db.scenarios.get(i);
    caseHead(f, "     ", s->id, s->name);
    // Each event becomes a block of its own inside the scenario's case. A scenario without events
    // still gets its case, just with nothing in it.
    for (int e = 0; e < s->events.events.nbElem(); e++) {
      CodeItem* event = s->events.events.get(e);
      if (!event) continue;
      genEmit(f, kCodeEventHead, {{"name", cLiteral(event->name).c_str()}});
      genPut(f, genExpand(event->text));
      genEmit(f, kCodeEventEnd);
    }
    genEmit(f, kCodeCaseEnd);
  }
  genEmit(f, kCodeSwitchReturnZero);
  // 19. Scenario::loadFacts.
  genEmit(f, kCodeScenarioFactsHead);
  for (int i = 0; i < db.scenarios.nbElem(); i++) {
    ScnRep* s = db.scenarios.get(i);
    caseHead(f, "     ", s->id, s->name);
    factLines(f, s->facts, "     ", "this->db");
    genEmit(f, kCodeCaseEnd);
  }
  genEmit(f, kCodeSwitchEnd);
  // 20.
  emitFamily(GF_UserClasses, g, f, GenSection::UserClassBodies);
  // 21. Player::loadFacts.
  genEmit(f, kCodePlayerFactsHead);
  // The generated function selects twice, first by scenario id and then by object id. A scenario
  // has one player, so the inner switch has a single case, and kCodePlayerCaseEnd is all that
  // closes both levels.
  for (int i = 0; i < db.scenarios.nbElem(); i++) {
    ScnRep* s = db.scenarios.get(i);
    caseHead(f, "     ", s->id, s->name);
    genEmit(f, kCodeIdSwitch);
    caseHead(f, "       ", s->player.id, s->player.name);
    factLines(f, s->player.facts, "         ", "NULL");
    genEmit(f, kCodePlayerCaseEnd);
  }
  genEmit(f, kCodeFactsTail);
  // 22. Entity::loadFacts.
  genEmit(f, kCodeEntityFactsHead);
  for (int i = 0; i < db.scenarios.nbElem(); i++) {
    ScnRep* s = db.scenarios.get(i);
    caseHead(f, "     ", s->id, s->name);
    genEmit(f, kCodeIdSwitch);
    // Entities and catalog entries share one inner switch, so their ids must differ across both
    // lists and not just within each. Null entries are passed over without a case.
    auto entityCase = [&](EntRep* e) {
      if (!e) return;
      caseHead(f, "       ", e->id, e->name);
      factLines(f, e->facts, "         ", "NULL");
      genEmit(f, kCodeEntityCaseEnd);
    };
    for (int e = 0; e < s->entityCount(); e++) entityCase(s->entity(e));
    // The catalog pointer is followed only inside the loop, so catalogCount() has to be zero for a
    // scenario without a catalog.
    for (int c = 0; c < s->catalogCount(); c++) entityCase(s->catalog->get(c));
    // The inner switch is closed once, after both loops, since a scenario may have many entity
    // cases; this is why the end of an entity case and the end of a scenario case are separate
    // templates.
    genEmit(f, kCodeScenarioCaseEnd);
  }
  genEmit(f, kCodeFactsTail);
}
