// The interface file "<N>_intf.cpp": what binds the generated classes to the engine runtime
// (settings, start-up, the tables and factories, the Entity constructors), ending with
// generatedEngine(), the table the engine's main runs.
#include <string>

#include "behaviour/user_class.h"
#include "codegen/codegen.h"
#include "codegen/driver/gen_context.h"
#include "codegen/driver/gen_families.h"
#include "codegen/families/gen_hmi.h"
#include "codegen/families/networks/gen_networks.h"
#include "codegen/templates/intf_file.h"
#include "codegen/templates/hla/hla_frame.h"
#include "codegen/templates/user_macros.h"
#include "codegen/text/gen_out.h"
#include "codegen/text/gen_template.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/gui_state.h"
#include "database/plugin_table.h"
#include "database/preferences.h"
#include "database/scenario.h"
#include "dbobj/viewer_list.h"
#include "hmi/viewer_def.h"

namespace {

void scenarios(GenContext& g, FILE* f, GenSection section) { emitFamily(GF_Scenarios, g, f, section); }

// Returns null both for an unknown slot and for one without a library name, so callers test the
// result before writing a declaration. The returned name belongs to the plug-in table.
const char* slotEntry(Database& db, const char* slot) {
  const PluginSlot* s = db.plugins.find(slot);
  return s && s->dllName[0] ? s->entryName : nullptr;
}

// The eight Entity constructors: the lines (without their line ends) that differ among them.
struct EntityCtor {
  // The fields hold generated text exactly as it is written out, including leading and trailing
  // blanks; tidying those blanks changes the generated file.
  const char* separator;
  const char* head;
  const char* baseLine;
  const char* buildLine;
  const char* message;   // the snprintf line of the failure message
  const char* close;
  const char* elseLine;
  // The value 2 marks a constructor that is given a catalog name: it has no base entity to ask, so
  // its scenario is cvCurrentScenario. The values 1 and 3 take base->scenario, and 3 differs from
  // 1 only in a wider indent.
  int start;      // 1 S1, 2 S2, 3 S3
  // True adds the kIntfCtorParent text; the rows that set it are the two whose head has a parent
  // argument.
  bool parent;
};

// The rows are filled by position and written in this order. Within a row, the head, base line and
// build line must use the same argument names, and start must be 2 where the head takes catg,
// since the generated body would otherwise name a base that does not exist there.
const EntityCtor kCtors[8] = {
    {kIntfCtorSeparatorBlank, "Entity::Entity(Cv_Entity* base, const char* nname) :", "   Cv_Entity(base, nname)",
     "  if (!buildFrom(base, Cv_Entity::pos)) {", kIntfCtorMessageBaseNamed, "   } ", "   else { ", 1, false},
    {kIntfCtorSeparatorBlank, "Entity::Entity(Cv_Entity* base, WCoord& npos, const char* nname) :",
     "   Cv_Entity(base, npos, nname)", "  if (!buildFrom(base, npos)) {", kIntfCtorMessageBaseNamed, "   } ",
     "   else { ", 1, false},
    {kIntfCtorSeparatorBlank, "Entity::Entity(Entity* base, const char* nname) :", "   Cv_Entity(base, nname)",
     "  if (!buildFrom(base, Cv_Entity::pos)) {", kIntfCtorMessageBaseNamed, "  } ", "   else { ", 1, false},
    {kIntfCtorSeparatorBlank, "Entity::Entity(Entity* base, WCoord& npos, const char* nname) :",
     "   Cv_Entity(base, npos, nname)", "  if (!buildFrom(base, npos)) {", kIntfCtorMessageBaseNamed, "   } ",
     "   else { ", 1, false},
    {kIntfCtorSeparator, "Entity::Entity(const char* catg, const char* nname) : ", "   Cv_Entity(catg, nname) ",
     "  if (!buildFrom(catg, Cv_Entity::pos)) {", kIntfCtorMessageCatalogNamed, "   } ", "   else { ", 2, false},
    {kIntfCtorSeparator, "Entity::Entity(const char* catg, WCoord& npos, const char* nname) : ",
     "   Cv_Entity(catg, npos, nname) ", "  if (!buildFrom(catg, npos)) {", kIntfCtorMessageCatalogNamed, "  } ",
     "   else { ", 2, false},
    {kIntfCtorSeparatorBlank, "Entity::Entity(Cv_Entity* base, Cv_Entity* parent, WCoord& npos) :",
     "   Cv_Entity(base, npos, NULL)", "  if (!buildFrom(base, npos)) {", kIntfCtorMessageBase, "  } ", "   else { ",
     3, true},
    {kIntfCtorSeparator, "Entity::Entity(const char* catg, Cv_Entity* parent, WCoord& npos) : ",
     "   Cv_Entity(catg, npos, NULL) ", "  if (!buildFrom(catg, npos)) {", kIntfCtorMessageCatalog, "  } ",
     "  else { ", 2, true},
};

// The message is formatted within the buffer and written as text, never as a format.
void writeCtor(FILE* f, const EntityCtor& c) {
  // The seventh row, with start 3, gets six blanks of indent and base->scenario; the eighth, with
  // start 2, gets five blanks and cvCurrentScenario.
  genEmit(f, kIntfEntityCtor,
          {{"separator", c.separator}, {"head", c.head}, {"base", c.baseLine},
           {"parent", c.parent ? kIntfCtorParent : ""}, {"build", c.buildLine}, {"message", c.message},
           {"close", c.close}, {"else", c.elseLine}, {"indent", c.start == 3 ? "      " : "     "},
           {"scen", c.start == 2 ? "cvCurrentScenario" : "base->scenario"}});
}

}  // namespace

// Text goes to f in call order, and many steps follow one pattern: a template opens a generated
// function or table, loops or families add the rows or cases, and another template closes it. A
// new row or case must therefore be emitted between its opening and its closing call.
void genIntfFile(GenContext& g, FILE* f) {
  Database& db = *g.db;
  Preferences* prefs = preferences();
  // 1.
  genEmit(f, kIntfBlankLine);
  if (g.hla && g.rtiKind == 7) {
    genEmit(f, kHlaFrameRti13Includes);
  }
  genEmit(f, kIntfHeaderInclude, {{"header", g.headerName.c_str()}});
  // 2.
  if (g.features) emitFamily(GF_Features, g, f, GenSection::IntfGlobals);
  if (g.hmi) emitFamily(GF_SpriteCatalog, g, f, GenSection::IntfGlobals);
  // 3.
  genEmit(f, kIntfGlobals, {{"rtc", g.library ? "Cv_RTC* cv_rtc;" : "extern Cv_RTC* cv_rtc;"}});
  if (g.hmi) genEmit(f, kIntfHmiAlias);
  // 4.
  emitFamilies({GF_LanSockets, GF_Hla, GF_Stanag, GF_Cigi, GF_Models, GF_Viewers}, g, f,
               GenSection::IntfGlobals);
  // 5.
  genEmit(f, kIntfCurrentDb, {{"db", cLiteral(db.options.targetName).c_str()}});
  genEmit(f, kUserCodeMacros);
  genEmit(f, kIntfNewLine);
  // 6.
  if (g.hla) {
    genEmit(f, kIntfAmbassadorDecl);
  }
  // 7. The exports of a library build.
  if (g.library) {
    genEmit(f, kIntfLibraryExports);
  }
  // 8.
  if (g.qtGui || g.gdiMap) {
    // A declaration is written just for the slots that are bound to a library; an unbound slot
    // leaves no trace in the file.
    for (const char* slot : {"GfxDraw", "ScenDraw"})
      if (const char* e = slotEntry(db, slot)) genEmit(f, kIntfDrawDecl, {{"entry", e}});
  }
  genEmit(f, kIntfBlankLine);
  // 9.
  emitFamily(GF_SqlSchemas, g, f, GenSection::Tables);
  emitFamily(GF_UserClasses, g, f, GenSection::RoutineTable);
  emitFamily(GF_UserClasses, g, f, GenSection::RoutineFactory);
  // The sprite family is called with or without an HMI, and without one it supplies stubs in place
  // of its tables.
  emitFamily(GF_Sprites, g, f, g.hmi ? GenSection::Tables : GenSection::HmiStubs);
  // 10, 11. The sprite table and factory (rows and cases from the sprites' own text).
  genEmit(f, kIntfSpriteTblHead);
  // The head and end of the sprite table and of its factory are written in every build. Without an
  // HMI the generator adds no rows or cases between them, and the factory is left with its final
  // null return.
  if (g.hmi) emitFamily(GF_HmiText, g, f, GenSection::HmiSpriteRows);
  genEmit(f, kIntfSpriteTableEndFactoryHead, {{"tab", "\t"}});
  if (g.hmi) emitFamily(GF_HmiText, g, f, GenSection::HmiSpriteFactory);
  genEmit(f, kIntfSpriteReturnNull);
  // 12. The console handler only asks: the engine's main loop stops the run.
  genEmit(f, kIntfCtrlHandler);
  // 13. autorun.
  genEmit(f, kIntfAutorunHead);
  // The optional start-up lines must come before kIntfCloseBody, which ends the autorun function.
  // The connection and the ambassador are written ahead of the options, and the start scenario
  // comes last.
  if (g.lanStart) genEmit(f, kIntfLanConnect);
  if (g.hla) genEmit(f, kIntfAmbassadorStart);
  genEmit(f, kIntfAutorunOptions);
  if (g.startScenario) {
    genEmit(f, kIntfStartScenario, {{"name", cLiteral(g.startScenario->name).c_str()}});
  }
  genEmit(f, kIntfCloseBody);
  // 14.
  genEmit(f, kIntfDatabasePaths,
          {{"folder", cLiteral(db.folder).c_str()}, {"name", cLiteral(db.name).c_str()}});
  // 15.
  genEmit(f, kIntfRuntimePaths, {{"path", cLiteral(db.options.getBuildPath()).c_str()}});
  // 16.
  genEmit(f, kIntfStandaloneHead);
  // The current scenario comes from the state of the user interface and not from g, so it may be
  // null or belong to another database. Membership is tested before its standalone flag is read.
  ScnRep* current = guiState.currentScenario;
  const bool currentStandalone = current && db.scenarios.hasElem(current) && current->standalone;
  // One branch supplies the whole body of the function, and the order of the tests decides: the
  // viewer kind wins over the scenario's flag, and the flag over a missing start scenario. With a
  // start scenario set and a current scenario that is not standalone, the decision is left to the
  // kIntfStandaloneRt text.
  if (g.viewers && g.viewers->isNimbrel()) genEmit(f, kIntfReturnTrue);
  else if (currentStandalone) genEmit(f, kIntfReturnTrue);
  else if (!g.startScenario) genEmit(f, kIntfReturnFalse);
  else genEmit(f, kIntfStandaloneRt);
  genEmit(f, kIntfCloseBody);
  // 17.
  genEmit(f, kIntfAutostart, {{"value", db.options.autoStart == 2 ? "true" : "false"}});
  // 18.
  genEmit(f, kIntfProcessGraphics);
  // 19.
  genEmit(f, kIntfPools,
          {{"entPool", prefs->rtEntPoolSize},
           {"snapPath", cLiteral(prefs->snapFolder).c_str()},
           {"simPool", prefs->simEvtPoolSize},
           {"guiPool", prefs->guiEvtPoolSize}});
  // 20.
  emitFamily(GF_Features, g, f, GenSection::Tables);
  // The tables are asked for without a look at g.features or g.hmi, unlike the globals of the same
  // families near the top of the file.
  emitFamily(GF_SpriteCatalog, g, f, GenSection::Tables);
  emitFamily(GF_Batches, g, f, GenSection::BatchTable);
  emitFamily(GF_Patterns, g, f, GenSection::PatternTable);
  // 21. Scenario table.
  genEmit(f, kIntfScenarioTblHead);
  // One row per scenario, in database order; the end row follows the loop, so an empty database
  // still gives a complete table.
  for (int i = 0; i < db.scenarios.nbElem(); i++) {
    ScnRep* s = db.scenarios.get(i);
    genEmit(f, kIntfScenarioRow, {{"tab", "\t"}, {"id", s->id}, {"name", cLiteral(s->name).c_str()}});
  }
  genEmit(f, kIntfScenarioTblEnd, {{"tab", "\t"}});
  // 22.
  genScenarioPoints(db, f, GenSection::EntityPointTable, GenSection::PlayerPointTable);
  scenarios(g, f, GenSection::Tables);
  emitFamilies({GF_Logics, GF_Knowledge, GF_BehaviourTrees, GF_Models, GF_Graphs, GF_Patterns, GF_Networks,
                GF_Navigation, GF_Batches},
               g, f, GenSection::Tables);
  // 23. Factories.
  genEmit(f, kIntfScenarioFactories);
  for (int i = 0; i < db.scenarios.nbElem(); i++) {
    ScnRep* s = db.scenarios.get(i);
    // A null or empty base class means the plain Entity class. A scenario with id 3 whose player
    // has id 7 and base class "Tank" gives a case with scn 3, cls Tank and player 7.
    const char* cls = s->player.baseClass && *s->player.baseClass ? s->player.baseClass : "Entity";
    genEmit(f, kIntfPlayerCase, {{"scn", s->id}, {"cls", cls}, {"player", s->player.id}});
  }
  genEmit(f, kIntfReturnNull);
  // 24. Player points.
  genEmit(f, kIntfPointFactory, {{"cls", "Player"}});
  // The lookup cases stand between the factory's head and its null return, so a point that matches
  // none of them yields null. The Entity point factory further down is built the same way.
  scenarios(g, f, GenSection::PlayerPointTableLookup);
  genEmit(f, kIntfReturnNull);
  // 25. Entity factories, one case per class of the entity list.
  std::vector<std::string> classes;
  // The names are copied into strings, and entries that are null or unnamed are dropped. If the
  // user classes are not a UserClassSet, or it has no entity family, the list simply stays empty.
  if (auto* set = dynamic_cast<UserClassSet*>(db.userClasses)) {
    if (Array<UserClass>* list = set->family(TT_EntCode))
      for (int i = 0; i < list->nbElem(); i++)
        if (list->get(i) && list->get(i)->name) classes.push_back(list->get(i)->name);
  }
  // Guarantees at least one case in each of the three factories below, even for a database without
  // entity classes.
  if (classes.empty()) classes.push_back("Entity");
  genEmit(f, kIntfCreateFromCatalogHead);
  // Each class is passed twice: as a literal, for comparing names at run time, and as a bare
  // identifier, for naming the type. The three factories walk the same list, so a class known to
  // one is known to all.
  for (const std::string& c : classes)
    genEmit(f, kIntfCreateFromCatalogCase, {{"name", cLiteral(c.c_str()).c_str()}, {"cls", c.c_str()}});
  genEmit(f, kIntfReturnNull);
  genEmit(f, kIntfCreateFromBaseHead);
  for (const std::string& c : classes)
    genEmit(f, kIntfCreateFromBaseCase, {{"name", cLiteral(c.c_str()).c_str()}, {"cls", c.c_str()}});
  genEmit(f, kIntfReturnNull);
  genEmit(f, kIntfCreateByIdHead);
  for (const std::string& c : classes)
    genEmit(f, kIntfCreateByIdCase, {{"name", cLiteral(c.c_str()).c_str()}, {"cls", c.c_str()}});
  genEmit(f, kIntfReturnNull);
  // 26. setUserData.
  genEmit(f, kIntfSetUserDataHead);
  scenarios(g, f, GenSection::SetUserDataBindings);
  genEmit(f, kIntfCloseBody);
  // 27. Entity points.
  genEmit(f, kIntfPointFactory, {{"cls", "Entity"}});
  scenarios(g, f, GenSection::EntityPointTableLookup);
  genEmit(f, kIntfReturnNull);
  // 28. The eight constructors.
  for (const EntityCtor& c : kCtors) writeCtor(f, c);
  // 29. updateGUI: every text copied within its field.
  genEmit(f, kIntfUpdateGui);
  // 30. buildFrom an entity.
  genEmit(f, kIntfBuildFromEntity,
          {{"placed", genFill(kIntfBuildPlaced, {{"indent", "      "}, {"memberEnd", ""}})}});
  // The export has to come before the return that follows, or it would never be reached. The
  // catalog version of buildFrom below repeats this order; the two share the kIntfBuildPlaced text
  // and differ there in indent and a trailing blank.
  if (g.hla) genEmit(f, kIntfAmbassadorExport);
  genEmit(f, kIntfReturnOne);
  // 31. buildFrom a catalog entry.
  genEmit(f, kIntfBuildFromCatalog,
          {{"placed", genFill(kIntfBuildPlaced, {{"indent", "   "}, {"memberEnd", " "}})}});
  if (g.hla) genEmit(f, kIntfAmbassadorExport);
  genEmit(f, kIntfReturnOne);
  // 32. remoteControl: the event's value is its own copy (nothing allocated here).
  std::string attitude;
  struct Attitude { const char* what; const char* pilot; const char* openEnd; const char* callEnd; };
  // One template serves the three attitudes: the altitude line is filled with "ON", pitch and roll
  // with "OFF". The last two fields carry nothing but the blanks that differ between the lines.
  for (const Attitude& a : {Attitude{"Altitude", "ON", " ", ""}, Attitude{"Pitch", "OFF", "", " "},
                            Attitude{"Roll", "OFF", "", " "}})
    attitude += genFill(kIntfRemoteAttitude,
                        {{"what", a.what}, {"pilot", a.pilot}, {"openEnd", a.openEnd}, {"callEnd", a.callEnd}});
  // The three pieces are gathered into one string first, because the template takes them at a
  // single place, in the order altitude, pitch, roll.
  genEmit(f, kIntfRemoteControl, {{"attitude", attitude}});
  // 33.
  genEmit(f, kIntfPntDefCtor);
  // 34. Mesh and wind factories.
  struct Factory { const char* kind; const char* arg; const char* var; GenSection cases; };
  // The three mesh rows share argument type and variable name and differ in kind and in the
  // section that supplies their cases. A further factory needs a row here, a larger array size and
  // a section that the navigation family answers.
  const Factory factories[5] = {{"MshMatl", "MeshRep", "mesh", GenSection::MaterialMeshFactory},
                                {"MshProx", "MeshRep", "mesh", GenSection::ProximityMeshFactory},
                                {"MshUser", "MeshRep", "mesh", GenSection::UserMeshFactory},
                                {"WindArea", "WindArea", "wind", GenSection::WindAreaFactory},
                                {"WindTube", "WindTube", "wind", GenSection::WindTubeFactory}};
  // The variable name goes into both the head and the tail, as the tail refers to what the head
  // introduced; the cases from the navigation family stand between them.
  for (const Factory& fac : factories) {
    genEmit(f, kIntfNavFactoryHead, {{"kind", fac.kind}, {"arg", fac.arg}, {"var", fac.var}});
    emitFamily(GF_Navigation, g, f, fac.cases);
    genEmit(f, kIntfNavFactoryTail, {{"var", fac.var}});
  }
  // The table the engine's main runs (cvEngineMain in the engine library).
  genEmit(f, kIntfEngineTable);
  if (g.sql) genEmit(f, kIntfSqlEntry);
  // The network entries are requested in every build, whereas the SQL and HMI entries depend on
  // their flags. All of them have to be written before kIntfEngineTableEnd closes the table.
  emitFamily(GF_Networks, g, f, GenSection::NetworkEntries);
  if (g.hmi) {
    emitFamily(GF_Sprites, g, f, GenSection::HmiEntries);
    emitFamily(GF_SpriteCatalog, g, f, GenSection::HmiEntries);
  }
  genEmit(f, kIntfEngineTableEnd);
}
