// The user-class family and the routine emitter.
#include "codegen/families/gen_classes.h"

#include <string>
#include <vector>

#include "behaviour/routine.h"
#include "behaviour/user_class.h"
#include "codegen/codegen.h"
#include "codegen/driver/gen_context.h"
#include "codegen/driver/gen_families.h"
#include "codegen/families/gen_osg.h"
#include "codegen/text/gen_out.h"
#include "codegen/families/gen_userdata.h"
#include "codegen/templates/classes.h"
#include "codegen/text/gen_template.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/scenario.h"
#include "dbobj/interface_class.h"
#include "models/model_list.h"

namespace {

const char* safe(const char* text) { return text ? text : ""; }

UserClassSet* classSet(Database& db) { return dynamic_cast<UserClassSet*>(db.userClasses); }

std::vector<UserClass*> family(Database& db, int type) {
  std::vector<UserClass*> out;
  UserClassSet* set = classSet(db);
  Array<UserClass>* list = set ? set->family(type) : nullptr;
  if (list)
    for (int i = 0; i < list->nbElem(); i++)
      if (list->get(i)) out.push_back(list->get(i));
  return out;
}

// The routines of the Entity and Player classes, in the order the family writes them.
template <typename Visit>
void eachRoutine(Database& db, Visit visit) {
  for (int type : {TT_EntCode, TT_PlyCode})
    for (UserClass* c : family(db, type)) {
      if (!c->routines) continue;
      for (int i = 0; i < c->routines->count(); i++)
        if (RoutineRep* r = c->routines->routine(i)) visit(r);
    }
}

// A class code part (0 include, 1 init, 2 source, 3 variables, 4 inline) as stored, "" when
// none.
std::string part(UserClass* c, int which) {
  if (!c) return "";
  const char* t = nullptr;
  switch (which) {
    case 0: t = c->code.include.text; break;
    case 1: t = c->code.init.text; break;
    case 2: t = c->code.source.text; break;
    case 3: t = c->code.variables.text; break;
    case 4: t = c->code.inlineCode.text; break;
    default: break;
  }
  return safe(t);
}

std::string parentName(UserClass* c) {
  UserClass* p = c ? c->parentClass() : nullptr;
  return p && p->name ? p->name : "";
}

std::string owned(const char* text) { return safe(text); }

// The objects of a scenario built on the class N: the player (player class) or the entities
// and then the catalog entries (entity class) whose base-class name is N.
std::vector<EntRep*> objectsOf(ScnRep* s, const std::string& n, bool player) {
  std::vector<EntRep*> out;
  auto built = [&](EntRep* e) { return e && e->baseClass && *e->baseClass && n == e->baseClass; };
  if (player) {
    if (built(&s->player)) out.push_back(&s->player);
    return out;
  }
  for (int i = 0; i < s->entityCount(); i++)
    if (built(s->entity(i))) out.push_back(s->entity(i));
  for (int i = 0; i < s->catalogCount(); i++)
    if (built(s->catalog->get(i))) out.push_back(s->catalog->get(i));
  return out;
}

// The per-scenario switch: for each scenario an outer case, for each object an inner case
// with body(object) (skipped when body returns false).
template <typename Body>
void perScenario(Database& db, FILE* f, const std::string& n, bool player, Body body) {
  for (int i = 0; i < db.scenarios.nbElem(); i++) {
    ScnRep* s = db.scenarios.get(i);
    genEmit(f, kClassScenarioCase, {{"id", s->id}, {"name", safe(s->name)}});
    for (EntRep* e : objectsOf(s, n, player)) {
      std::string text;
      if (!body(e, text)) continue;
      genEmit(f, kClassObjectCase, {{"id", e->id}, {"name", safe(e->name)}, {"code", text}});
    }
    genEmit(f, kClassScenarioCaseEnd);
  }
}

// Class declaration (entity or player class from the second of its list).
void declareClass(UserClass* c, FILE* f, bool player) {
  const std::string n = safe(c->name);
  const std::string p = parentName(c);
  const std::string constructors = player ? "" : genFill(kEntityClassConstructors, {{"cls", n}, {"base", p}});
  const std::string inlineCode = genReplace(part(c, 4).c_str(), player ? " Ply::" : " Ent::", (" " + n + "::").c_str());
  genEmit(f, kUserClassDecl,
          {{"cls", n}, {"base", p}, {"constructors", constructors}, {"self", player ? "ply" : "ent"},
           {"variables", part(c, 3)}, {"inline", inlineCode}});
}

// The call of the base class's method (its template) when the class has a base class.
std::string parentCall(const std::string& base, const char* tpl) {
  return base.empty() ? "" : genFill(tpl, {{"base", base}});
}

// Class definitions (every class of the list, the root included).
void defineClass(Database& db, UserClass* c, FILE* f, bool player) {
  const std::string n = safe(c->name);
  const std::string p = parentName(c);
  if (c->routines)
    for (int i = 0; i < c->routines->count(); i++)
      genRoutine(c->routines->routine(i), n.c_str(), f, GenSection::Tables);
  std::string source = genReplace(part(c, 2).c_str(), " Ent::", (" " + n + "::").c_str());
  source = genReplace(source.c_str(), " Ply::", (" " + n + "::").c_str());

  // init (the OSG maintenance edits the class's init part before it is read)
  if (!player) genOsgClassInit(db, c);
  genEmit(f, kUserClassInit,
          {{"source", genExpand(source.c_str())}, {"cls", n}, {"parent", parentCall(p, kUserClassInitParent)},
           {"code", genExpand(part(c, 1).c_str())}});
  perScenario(db, f, n, player, [&db, player](EntRep* e, std::string& text) {
    if (!player) genOsgEntity(db, e, 2);
    const char* code = e->initCode.text && *e->initCode.text ? e->initCode.text : EntRep::callbackTemplate();
    text = genExpand(code);
    return true;
  });
  genEmit(f, kUserClassInitEnd);

  // draw
  genEmit(f, kUserClassDraw, {{"cls", n}, {"parent", parentCall(p, kUserClassDrawParent)}});
  perScenario(db, f, n, player, [&db, player](EntRep* e, std::string& text) {
    if (!player) genOsgEntity(db, e, 3);
    const char* code = e->displayCode.sim.text;
    if (!code || !*code) return false;
    text = genExpand(code);
    return true;
  });
  genEmit(f, kUserClassDrawEnd);

  // tic
  genEmit(f, kUserClassTic, {{"cls", n}, {"parent", parentCall(p, kUserClassTicParent)}});
  perScenario(db, f, n, player, [player](EntRep* e, std::string& text) {
    const std::string code = e->runtimeCode.text && *e->runtimeCode.text ? owned(e->runtimeCode.text)
                                                                         : owned(EntRep::cycleTemplate());
    text = genExpand(player ? genReplace(code.c_str(), " Ply::", " Player::").c_str()
                            : genReplace(code.c_str(), " Ent::", " Entity::").c_str());
    return true;
  });
  genEmit(f, kUserClassTicEnd);

  // react
  genEmit(f, kUserClassReact, {{"cls", n}, {"parent", parentCall(p, kUserClassReactParent)}});
  perScenario(db, f, n, player, [](EntRep* e, std::string& text) {
    for (int i = 0; i < e->events.events.nbElem(); i++) {
      CodeItem* ev = e->events.events.get(i);
      if (!ev) continue;
      text += genFill(kUserClassEvent, {{"event", cLiteral(ev->name)}, {"code", genExpand(ev->text)}});
    }
    return true;
  });
  genEmit(f, kUserClassReactEnd);
}

// The routine table's rows (or the factory's cases) of one class; the number of routines.
int routineRows(UserClass* c, FILE* f, bool factory) {
  if (!c->routines) return 0;
  int count = 0;
  for (int i = 0; i < c->routines->count(); i++) {
    RoutineRep* r = c->routines->routine(i);
    if (!r) continue;
    count++;
    if (factory)
      genEmit(f, kRoutineFactoryCase, {{"id", r->id}, {"rtn", safe(r->name)}});
    else
      genEmit(f, kRoutineRow, {{"tab", "\t"}, {"id", r->id}, {"name", cLiteral(r->name)}, {"owner", cLiteral(c->name)}});
  }
  return count;
}

void globalInit(GenContext& g, FILE* f) {
  Database& db = *g.db;
  UserClass* global = genRootClass(db, TT_GblCode);
  auto* models = dynamic_cast<ModelList*>(db.models);
  const bool matlab = models && models->countUsed(TT_Matlab) > 0;
  const bool glStudio = models && models->countUsed(TT_GlStudio) > 0;
  genEmit(f, kGlobalInitHead);
  if (matlab) emitFamily(GF_Models, g, f, GenSection::MatlabInit);
  if (glStudio) emitFamily(GF_Models, g, f, GenSection::GlStudioInit);
  genEmit(f, kGlobalInitExit);
  if (matlab) emitFamily(GF_Models, g, f, GenSection::MatlabExit);
  if (glStudio) emitFamily(GF_Models, g, f, GenSection::GlStudioExit);
  genEmit(f, kGlobalInitEnd, {{"code", genExpand(part(global, 1).c_str())}});
}

// An entity or player whose base class names no class of its list gets no code of its own:
// one line names it and the class; the generation goes on.
void noteUnknownBases(GenContext& g, const std::vector<UserClass*>& entities,
                      const std::vector<UserClass*>& players) {
  Database& db = *g.db;
  auto known = [](const std::vector<UserClass*>& list, const char* name) {
    for (UserClass* c : list)
      if (c->name && std::string(c->name) == name) return true;
    return false;
  };
  auto check = [&](EntRep* e, bool player) {
    if (!e || !e->baseClass || !*e->baseClass || known(player ? players : entities, e->baseClass)) return;
    g.note(std::string(player ? "Player " : "Entity ") + safe(e->name) + " (id " + std::to_string(e->id) +
            "): its base class " + e->baseClass + " is no " + (player ? "player" : "entity") +
            " class; it gets no code of its own");
  };
  for (int i = 0; i < db.scenarios.nbElem(); i++) {
    ScnRep* s = db.scenarios.get(i);
    check(&s->player, true);
    for (int k = 0; k < s->entityCount(); k++) check(s->entity(k), false);
    for (int k = 0; k < s->catalogCount(); k++) check(s->catalog->get(k), false);
  }
}

void userClassesEmit(GenContext& g, FILE* f, GenSection s) {
  Database& db = *g.db;
  const std::vector<UserClass*> entities = family(db, TT_EntCode);
  const std::vector<UserClass*> players = family(db, TT_PlyCode);
  UserClass* global = genRootClass(db, TT_GblCode);
  auto includes = [](const std::vector<UserClass*>& list) {
    std::string text;
    for (UserClass* c : list) text += genFill(kClassCodePart, {{"code", part(c, 0)}});
    return text;
  };
  switch (s) {
    case GenSection::FirstIncludes:
      genEmit(f, kClassCodePart, {{"code", part(global, 0)}});
      break;
    case GenSection::Includes: {
      genEmit(f, kGlobalDeclarations, {{"variables", part(global, 3)}, {"inline", part(global, 4)}});
      emitFamily(GF_OsgMaintenance, g, f, GenSection::OsgScenarioInclude);
      genEmit(f, kScenarioIncludes, {{"code", part(genRootClass(db, TT_ScnCode), 0)}});
      genEmit(f, kClassIncludes, {{"includes", includes(entities)}});
      genEmit(f, kClassIncludes, {{"includes", includes(players)}});
      for (size_t i = 1; i < entities.size(); i++) genEmit(f, kClassForward, {{"cls", safe(entities[i]->name)}});
      // The player classes too: a routine of a player class names its class before the
      // class is declared.
      for (size_t i = 1; i < players.size(); i++) genEmit(f, kClassForward, {{"cls", safe(players[i]->name)}});
      break;
    }
    case GenSection::RoutineDecl:
      for (const std::vector<UserClass*>* list : {&entities, &players})
        for (UserClass* c : *list)
          if (c->routines)
            for (int i = 0; i < c->routines->count(); i++)
              genRoutine(c->routines->routine(i), c->name, f, GenSection::ClassDecl);
      break;
    case GenSection::ClassDecl:
      for (size_t i = 1; i < entities.size(); i++) declareClass(entities[i], f, false);
      for (size_t i = 1; i < players.size(); i++) declareClass(players[i], f, true);
      break;
    case GenSection::RoutineTable:
      genEmit(f, kRoutineTableHead);
      for (UserClass* c : entities) routineRows(c, f, false);
      for (UserClass* c : players) routineRows(c, f, false);
      genEmit(f, kRoutineTableEnd, {{"tab", "\t"}});
    {
      int cases = 0;
      for (UserClass* c : entities) cases += routineRows(c, f, true);
      for (UserClass* c : players) cases += routineRows(c, f, true);
      if (!cases) genEmit(f, kRoutineFactoryUnused);
      genEmit(f, kRoutineFactoryEnd);
    }
      break;
    case GenSection::CodeIncludes:
      genPut(f, genExpand(part(global, 2).c_str()));
      break;
    case GenSection::Bodies:
      globalInit(g, f);
      break;
    case GenSection::Tables:
      noteUnknownBases(g, entities, players);
      for (UserClass* c : entities) defineClass(db, c, f, false);
      for (UserClass* c : players) defineClass(db, c, f, true);
      break;
    default:
      break;
  }
}

// The names the family turns into identifiers and its code beyond the classes' own (which
// the driver's check reads): the routines as "<R>_Rtn", their cycle and data texts.
void userClassNames(Database& db, std::vector<GenName>& names, std::vector<GenCode>& codes) {
  eachRoutine(db, [&](RoutineRep* r) {
    names.push_back({"Routine", safe(r->name), r->id, std::string(safe(r->name)) + "_Rtn"});
    if (r->code.text && *r->code.text) codes.push_back({"Routine", safe(r->name), r->id, r->code.text});
    if (r->variables.text && *r->variables.text)
      codes.push_back({"Routine", safe(r->name), r->id, r->variables.text});
  });
}

// Generated names of the family that collide with another: a derived class named like an
// engine class, a routine class "<R>_Rtn" named like a class or another routine's. (Two
// classes of one name are the driver's check.)
void userClassCheck(Database& db, std::vector<std::string>& problems) {
  struct Seen {
    std::string generated, kind, name;
    int id;
  };
  std::vector<Seen> seen;
  const char* reserved[] = {"Ent_PntDef", "Cgi_PntDef", "Cv_Entity", "Cv_Scenario", "Cv_PlanPoint",
                            "Cv_Pattern", "Cv_Batch", "Cv_Base"};
  auto fault = [&](const char* kind, const char* name, int id, const std::string& why) {
    problems.push_back(std::string("Cannot generate: ") + kind + " " + name + " (id " + std::to_string(id) +
                       "): " + why);
  };
  for (int type : {TT_ScnCode, TT_EntCode, TT_PlyCode})
    for (UserClass* c : family(db, type)) {
      const std::string n = safe(c->name);
      for (const char* r : reserved)
        if (n == r) fault("Class", safe(c->name), c->id, "the name " + n + " belongs to the engine");
      seen.push_back({n, "Class", n, c->id});
    }
  eachRoutine(db, [&](RoutineRep* r) {
    const std::string generated = std::string(safe(r->name)) + "_Rtn";
    bool clash = false;
    for (const Seen& s : seen)
      if (s.generated == generated) {
        fault("Routine", safe(r->name), r->id,
              "its generated name " + generated + " is also that of " + s.kind + " " + s.name + " (id " +
                  std::to_string(s.id) + ")");
        clash = true;
        break;
      }
    if (!clash) seen.push_back({generated, "Routine", safe(r->name), r->id});
  });
}

}  // namespace

void genRoutine(RoutineRep* r, const char* ownerName, FILE* f, GenSection section) {
  if (!r || (section != GenSection::ClassDecl && section != GenSection::Tables)) return;
  const std::string R = safe(r->name);
  const std::string O = safe(ownerName);
  const std::string data = r->variables.text && *r->variables.text ? owned(r->variables.text)
                                                                   : owned(routineDefaultVariables());
  CInterface ifc(R.c_str());
  ifc.parseDeclarations(data.c_str());
  UserDataObject object;
  object.type = TT_Routine;
  object.name = R;
  object.variables = data;
  if (section == GenSection::ClassDecl) {
    genEmit(f, kRoutineDecl, {{"rtn", R}, {"owner", O}, {"variables", data}});
    genUserData(&ifc, f, GenSection::UserDataSetterDecls, object);
    genEmit(f, kRoutineInlines, {{"rtn", R}, {"owner", O}});
    genUserData(&ifc, f, GenSection::UserDataSetters, object);
    genEmit(f, kRoutineDeclEnd);
    return;
  }
  const std::string cycle = r->code.text && *r->code.text ? owned(r->code.text) : owned(r->defaultCode());
  genEmit(f, kRoutineBodies, {{"rtn", R}, {"owner", O}, {"cycle", genExpand(cycle.c_str())}});
  genUserData(&ifc, f, GenSection::UserDataSetDefault, object);
  genUserData(&ifc, f, GenSection::UserDataSetUserData, object);
  genUserData(&ifc, f, GenSection::UserDataUpdate, object);
}

const GenFamilyEntry kUserClassFamily = {GF_UserClasses, userClassesEmit, userClassNames, userClassCheck};
