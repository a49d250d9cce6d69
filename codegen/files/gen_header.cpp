// The database header "<N>_hdr.h": the engine classes Scenario, Player and Entity of the
// database, the point classes, and every family's declarations at their places.
#include <cctype>
#include <string>

#include "behaviour/user_class.h"
#include "codegen/driver/gen_context.h"
#include "codegen/driver/gen_families.h"
#include "codegen/templates/header_file.h"
#include "codegen/text/gen_out.h"
#include "codegen/text/gen_template.h"
#include "core/type_codes.h"
#include "database/database.h"

UserClass* genRootClass(Database& db, int kind) {
  auto* set = dynamic_cast<UserClassSet*>(db.userClasses);
  return set ? set->root(kind) : nullptr;
}

const char* genClassPart(UserClass* cls, int part) {
  if (!cls) return "";
  const char* text = nullptr;
  switch (part) {
    case 0: text = cls->code.source.text; break;
    case 1: text = cls->code.init.text; break;
    case 2: text = cls->code.variables.text; break;
    case 3: text = cls->code.inlineCode.text; break;
    default: break;
  }
  return text ? text : "";
}

namespace {

void scenarios(GenContext& g, FILE* f, GenSection section) {
  emitFamily(GF_Scenarios, g, f, section);
}

// The end of the Player or Entity class: the root class's variables, the class's tail and the
// root's inline code with its short class name (from) made the engine's (to).
void rootClassEnd(Database& db, FILE* f, int kind, const char* tail, const char* from, const char* to) {
  UserClass* root = genRootClass(db, kind);
  genPut(f, genClassPart(root, 2));
  genEmit(f, tail);
  genPut(f, genReplace(genClassPart(root, 3), from, to));
  genEmit(f, kHdrBlankLine);
}

// The head of the Player or Entity class, its point tables' declarations (tables) and, after a
// public mark, its find accessors (accessors).
void rootClassHead(GenContext& g, FILE* f, const char* head, GenSection tables, GenSection accessors) {
  genEmit(f, head);
  scenarios(g, f, tables);
  g.db->clearGeneratedNames();
  genEmit(f, kHdrPublic);
  scenarios(g, f, accessors);
}

}  // namespace

void genHeaderFile(GenContext& g, FILE* f) {
  Database& db = *g.db;
  // 1. Guard.
  std::string guard = "gen_" + g.name + "_h";
  for (char& c : guard) c = c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  genEmit(f, kHdrGuard, {{"guard", guard.c_str()}});
  // 2. Pragmas.
  if (g.hla && (g.rtiKind == 1 || g.rtiKind == 4)) genEmit(f, kHdrRtiPragmas);
  genEmit(f, kHdrPragmas);
  // 3. Compiler define.
  if (g.compiler == 5 || g.compiler == 7) genEmit(f, kHdrVisual, {{"version", g.compiler == 5 ? "2010" : "2015"}});
  genEmit(f, kHdrVector);
  // 4. Orbits.
  if (g.orbits) genEmit(f, kHdrOrbits);
  // 5. The first includes.
  emitFamilies({GF_SqlSchemas, GF_Networks, GF_Viewers}, g, f, GenSection::FirstIncludes);
  emitFamily(GF_Viewers, g, f, GenSection::ViewerDecl);
  emitFamily(GF_UserClasses, g, f, GenSection::FirstIncludes);
  if (g.hmi) emitFamily(GF_HmiText, g, f, GenSection::FirstIncludes);
  if (g.batches) emitFamily(GF_Batches, g, f, GenSection::FirstIncludes);
  // 6. Engine includes (the last one holds what generated text needs of this engine).
  genEmit(f, kHdrEngineIncludes);
  // 7. The families' includes.
  if (g.features) emitFamily(GF_Features, g, f, GenSection::Includes);
  if (g.hmi) emitFamily(GF_SpriteCatalog, g, f, GenSection::Includes);
  emitFamilies({GF_UserClasses, GF_Networks, GF_Models, GF_Logics, GF_Knowledge, GF_Batches}, g, f,
               GenSection::Includes);
  scenarios(g, f, GenSection::Includes);
  // 8. Type definitions.
  genEmit(f, kHdrTypedefMark, {{"mark", "START ========="}});
  emitFamily(GF_Networks, g, f, GenSection::TypeDefs);
  genEmit(f, kHdrTypedefMark, {{"mark", "END ==========="}});
  emitFamily(GF_Networks, g, f, GenSection::AfterTypeDefs);
  // 9. Declarations (a).
  if (g.hmi) {
    emitFamily(GF_HmiText, g, f, GenSection::HmiManagerDecl);
    emitFamily(GF_HmiText, g, f, GenSection::ClassDecl);
    emitFamily(GF_Sprites, g, f, GenSection::ClassDecl);
  }
  emitFamilies({GF_Models, GF_Batches, GF_SqlSchemas}, g, f, GenSection::ClassDecl);

  // 10. Class Scenario.
  genEmit(f, kHdrScenarioClassHead);
  // 11. The OSG maintenance, then the scenario's variables part.
  emitFamily(GF_OsgMaintenance, g, f, GenSection::OsgScenarioMembers);
  UserClass* scn = genRootClass(db, TT_ScnCode);
  genPut(f, genClassPart(scn, 2));
  // 12.
  genEmit(f, kHdrScenarioClassTail);
  // 13. The scenario's inline part.
  genPut(f, genExpand(genReplace(genClassPart(scn, 3), " Scn::", " Scenario::").c_str()));
  genEmit(f, kHdrNewLine);
  // 14. Routine classes.
  emitFamily(GF_UserClasses, g, f, GenSection::RoutineDecl);
  // 15. and 16. Class Player.
  rootClassHead(g, f, kHdrPlayerClassHead, GenSection::PlayerPointTableDecl, GenSection::PlayerFindAccessors);
  genEmit(f, kHdrPublic);
  // 17.
  rootClassEnd(db, f, TT_PlyCode, kHdrPlayerClassTail, " Ply::", " Player::");
  // 18.
  emitFamily(GF_OsgMaintenance, g, f, GenSection::OsgEntityRequestData);
  // 19. and 20. Class Entity.
  rootClassHead(g, f, kHdrEntityClassHead, GenSection::EntityPointTableDecl, GenSection::EntityFindAccessors);
  genEmit(f, kHdrEntityBtreeCond);
  emitFamily(GF_OsgMaintenance, g, f, GenSection::OsgEntityMembers);
  // 21.
  rootClassEnd(db, f, TT_EntCode, kHdrEntityClassTail, " Ent::", " Entity::");
  // 22. Classes derived from Entity and Player.
  emitFamily(GF_UserClasses, g, f, GenSection::ClassDecl);
  // 23. Point classes.
  genEmit(f, kHdrPointClasses);
  // 24. The families' class declarations (c).
  scenarios(g, f, GenSection::ClassDecl);
  emitFamilies({GF_Logics, GF_Knowledge, GF_BehaviourTrees, GF_Graphs, GF_Patterns, GF_Networks}, g, f,
               GenSection::ClassDecl);
  // 25.
  genEmit(f, kHdrEnd);
}
