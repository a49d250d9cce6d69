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
#include "core/type_codes.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/scenario.h"
#include "dbobj/interface_class.h"
#include "models/model_list.h"

namespace {

const char* const kStars = "******************************";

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

void caseHead(FILE* f, const char* indent, int id, const char* name) {
  genPrint(f, "%scase %d: {  // %s %s %s\n", indent, id, kStars, safe(name), kStars);
}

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
    caseHead(f, "     ", s->id, s->name);
    genPut(f, "        switch (_id) {\n");
    for (EntRep* e : objectsOf(s, n, player)) {
      std::string text;
      if (!body(e, text)) continue;
      caseHead(f, "       ", e->id, e->name);
      genPut(f, text);
      genPut(f, "       } break;\n");
    }
    genPut(f, "        }\n");
    genPut(f, "     } break;\n");
  }
}

// Class declaration (entity or player class from the second of its list).
void declareClass(UserClass* c, FILE* f, bool player) {
  const std::string n = safe(c->name);
  const std::string p = parentName(c);
  const char* N = n.c_str();
  const char* P = p.c_str();
  genPrint(f, "//==================================\nclass %s : public %s\n{\n  public: \n", N, P);
  if (!player) {
    genPrint(f, "     %s(const char* cat): %s(cat) { init(); reset(); }\n", N, P);
    genPrint(f, "     %s(const char* cat, WCoord& pos, const char* name=NULL): %s(cat, pos, name) { init(); reset(); }\n", N, P);
    genPrint(f, "     %s(Cv_Entity* base): %s(base) { init(); reset(); }\n", N, P);
    genPrint(f, "     %s(Cv_Entity* base, WCoord& pos, const char* name=NULL): %s(base, pos, name) { init(); reset(); }\n", N, P);
  }
  genPrint(f, "     %s(int type, int id): %s(type, id) { init(); }\n\n", N, P);
  genPut(f, "  public:\n"
            "     int init(int _phase, MData*) override;\n"
            "     void draw() override;\n"
            "     int  tic() override;\n"
            "     int react(Event*) override;\n\n");
  genPrint(f, player ? "     %s*   ply();\n\n" : "     %s*   ent();\n\n", N);
  genPut(f, "  public:\n"
            "     using Cv_Entity::reset;\n"
            "     virtual void reset(); // can be called by user after a new\n\n"
            "  private:\n"
            "     void init();  // only called from this class constructor\n\n"
            "  public:\n");
  genPut(f, part(c, 3));
  genPut(f, "\n};\n\n");
  genPrint(f, player ? "inline %s*   %s::ply()  { return this; }\n\n" : "inline %s*   %s::ent()  { return this; }\n\n", N, N);
  genPut(f, genReplace(part(c, 4).c_str(), player ? " Ply::" : " Ent::", (" " + n + "::").c_str()));
  genPrint(f, "inline void %s::init() { init(_INIT,gEvent()); } // call %s INIT only\n", N, N);
  genPrint(f, "inline void %s::reset() { init(RESET,gEvent()); } // call before parent RESET\n\n", N);
  genPut(f, "\n\n");
}

// Class definitions (every class of the list, the root included).
void defineClass(Database& db, UserClass* c, FILE* f, bool player) {
  const std::string n = safe(c->name);
  const std::string p = parentName(c);
  const char* N = n.c_str();
  const char* P = p.c_str();
  if (c->routines)
    for (int i = 0; i < c->routines->count(); i++) genRoutine(c->routines->routine(i), N, f, 2);
  genPut(f, "\n");
  std::string source = genReplace(part(c, 2).c_str(), " Ent::", (" " + n + "::").c_str());
  source = genReplace(source.c_str(), " Ply::", (" " + n + "::").c_str());
  genPut(f, genExpand(source.c_str()));

  // init
  genPrint(f, "\n\n//**********************************\nint %s::init(int _phase, MData* _mdata)\n{\n"
              "  (void) _phase; (void) _mdata; \n", N);
  if (!p.empty())
    genPrint(f, "  if (_phase != _INIT) %s::init(_phase, _mdata);\n  if (_phase == _INIT) _phase = INIT; \n\n", P);
  if (!player) genOsgClassInit(db, c);
  genPut(f, genExpand(part(c, 1).c_str()));
  genPrint(f, "  if (!scenario) return 0; \n\n  //%s specific init code\n  int _id = getId(); \n"
              "  if (copied) _id = copied; \n\n  switch (scenario->getId()) {\n", N);
  perScenario(db, f, n, player, [&db, player](EntRep* e, std::string& text) {
    if (!player) genOsgEntity(db, e, 2);
    const char* code = e->initCode.text && *e->initCode.text ? e->initCode.text : EntRep::callbackTemplate();
    text = genExpand(code);
    return true;
  });
  genPut(f, "  }\n  return 0;\n}\n");

  // draw
  genPrint(f, "\n\n//**********************************\nvoid %s::draw()\n{\n", N);
  if (!p.empty()) genPrint(f, "  %s::draw();\n\n", P);
  genPrint(f, "  //%s specific 3D code\n  int _id = getId(); \n  if (copied) _id = copied; \n\n"
              "  switch (scenario->getId()) {\n", N);
  perScenario(db, f, n, player, [&db, player](EntRep* e, std::string& text) {
    if (!player) genOsgEntity(db, e, 3);
    const char* code = e->displayCode.sim.text;
    if (!code || !*code) return false;
    text = genExpand(code);
    return true;
  });
  genPut(f, "  }\n}\n");

  // tic
  genPrint(f, "\n\n//**********************************\nint %s::tic()\n{\n", N);
  if (!p.empty()) genPrint(f, "  %s::tic();\n\n", P);
  genPut(f, "  \n//Entity/Player specific tic code\n  int _id = getId(); \n  if (copied) _id = copied; \n\n"
            "  switch (scenario->getId()) {\n");
  perScenario(db, f, n, player, [player](EntRep* e, std::string& text) {
    const std::string code = e->runtimeCode.text && *e->runtimeCode.text ? owned(e->runtimeCode.text)
                                                                         : owned(EntRep::cycleTemplate());
    text = genExpand(player ? genReplace(code.c_str(), " Ply::", " Player::").c_str()
                            : genReplace(code.c_str(), " Ent::", " Entity::").c_str());
    return true;
  });
  genPut(f, "\n  }\n  return AGAIN;\n}\n");

  // react
  genPrint(f, "\n\n//**********************************\nint %s::react(Event* _event)\n{\n", N);
  if (!p.empty()) genPrint(f, "  %s::react(_event);\n\n", P);
  genPut(f, "  //Entity/Player specific react code\n  int _id = getId(); \n  if (copied) _id = copied; \n\n"
            "  switch (scenario->getId()) {\n");
  perScenario(db, f, n, player, [](EntRep* e, std::string& text) {
    for (int i = 0; i < e->events.events.nbElem(); i++) {
      CodeItem* ev = e->events.events.get(i);
      if (!ev) continue;
      text += "         if (_event->isName(\"" + cLiteral(ev->name) + "\")) {\n";
      text += "            setEvent(_event);\n";
      text += genExpand(ev->text);
      text += "         }\n";
    }
    return true;
  });
  genPut(f, "  }\n  return 0;\n}\n");
}

// Routine table rows (83) and factory cases (84) of one class.
void routineRows(UserClass* c, FILE* f, int code) {
  if (!c->routines) return;
  for (int i = 0; i < c->routines->count(); i++) {
    RoutineRep* r = c->routines->routine(i);
    if (!r) continue;
    if (code == 83)
      genPrint(f, "\t{1, %d, \"%s\", \"%s\" },\n", r->id, cLiteral(r->name).c_str(), cLiteral(c->name).c_str());
    else
      genPrint(f, "  if (id == %d) return new %s_Rtn(%d, owner);\n", r->id, safe(r->name), r->id);
  }
}

void globalInit(Database& db, FILE* f) {
  UserClass* global = genRootClass(db, TT_GblCode);
  auto* models = dynamic_cast<ModelList*>(db.models);
  const bool matlab = models && models->countUsed(46) > 0;
  const bool glStudio = models && models->countUsed(106) > 0;
  genPut(f, "//**********************************\nvoid globalInit(int _phase, MData* _mdata)\n{\n"
            "   (void) _mdata; \n   if (_phase == INIT) {\n");
  if (matlab) emitFamily(GF_Models, db, f, 94);
  if (glStudio) emitFamily(GF_Models, db, f, 98);
  genPut(f, "   }\n   if (_phase == EXIT) {\n");
  if (matlab) emitFamily(GF_Models, db, f, 95);
  if (glStudio) emitFamily(GF_Models, db, f, 99);
  genPut(f, "   }\n");
  genPut(f, genExpand(part(global, 1).c_str()));
  genPut(f, "}\n\n\n");
}

// An entity or player whose base class names no class of its list gets no code of its own:
// one line names it and the class; the generation goes on.
void noteUnknownBases(Database& db, const std::vector<UserClass*>& entities,
                      const std::vector<UserClass*>& players) {
  auto known = [](const std::vector<UserClass*>& list, const char* name) {
    for (UserClass* c : list)
      if (c->name && std::string(c->name) == name) return true;
    return false;
  };
  auto check = [&](EntRep* e, bool player) {
    if (!e || !e->baseClass || !*e->baseClass || known(player ? players : entities, e->baseClass)) return;
    genNote(std::string(player ? "Player " : "Entity ") + safe(e->name) + " (id " + std::to_string(e->id) +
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

void userClassesEmit(Database& db, FILE* f, int section) {
  const std::vector<UserClass*> entities = family(db, TT_EntCode);
  const std::vector<UserClass*> players = family(db, TT_PlyCode);
  UserClass* global = genRootClass(db, TT_GblCode);
  switch (section) {
    case 45:
      genPut(f, part(global, 0));
      genPut(f, "\n");
      break;
    case 0: {
      genPut(f, part(global, 3));
      genPut(f, "\n");
      genPut(f, part(global, 4));
      genPut(f, "\n");
      emitFamily(GF_OsgMaintenance, db, f, 8);
      genPut(f, part(genRootClass(db, TT_ScnCode), 0));
      genPut(f, "\n\n");
      for (UserClass* c : entities) {
        genPut(f, part(c, 0));
        genPut(f, "\n");
      }
      genPut(f, "\n");
      for (UserClass* c : players) {
        genPut(f, part(c, 0));
        genPut(f, "\n");
      }
      genPut(f, "\n");
      for (size_t i = 1; i < entities.size(); i++) genPrint(f, "class %s;\n", safe(entities[i]->name));
      // The player classes too: a routine of a player class names its class before the
      // class is declared.
      for (size_t i = 1; i < players.size(); i++) genPrint(f, "class %s;\n", safe(players[i]->name));
      break;
    }
    case 85:
      for (const std::vector<UserClass*>* list : {&entities, &players})
        for (UserClass* c : *list)
          if (c->routines)
            for (int i = 0; i < c->routines->count(); i++) genRoutine(c->routines->routine(i), c->name, f, 1);
      break;
    case 1:
      for (size_t i = 1; i < entities.size(); i++) declareClass(entities[i], f, false);
      for (size_t i = 1; i < players.size(); i++) declareClass(players[i], f, true);
      break;
    case 83:
      genPut(f, "\n\n//==================================\nRoutineTbl routine_tbl[] = {\n");
      for (UserClass* c : entities) routineRows(c, f, 83);
      for (UserClass* c : players) routineRows(c, f, 83);
      genPut(f, "\t{0, 0, \"\", \"\" }\n};\n\n//**********************************\n"
                "Cv_PlanPoint* createPlanPoint(int id, Cv_Entity* owner)\n{\n");
      for (UserClass* c : entities) routineRows(c, f, 84);
      for (UserClass* c : players) routineRows(c, f, 84);
      genPut(f, "  return NULL;\n}\n\n");
      break;
    case 46:
      genPut(f, genExpand(part(global, 2).c_str()));
      break;
    case 3:
      globalInit(db, f);
      break;
    case 2:
      noteUnknownBases(db, entities, players);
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
  for (int type : {TT_EntCode, TT_PlyCode})
    for (UserClass* c : family(db, type)) {
      if (!c->routines) continue;
      for (int i = 0; i < c->routines->count(); i++) {
        RoutineRep* r = c->routines->routine(i);
        if (!r) continue;
        names.push_back({"Routine", safe(r->name), r->id, std::string(safe(r->name)) + "_Rtn"});
        if (r->code.text && *r->code.text) codes.push_back({"Routine", safe(r->name), r->id, r->code.text});
        if (r->variables.text && *r->variables.text)
          codes.push_back({"Routine", safe(r->name), r->id, r->variables.text});
      }
    }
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
  for (int type : {TT_EntCode, TT_PlyCode})
    for (UserClass* c : family(db, type)) {
      if (!c->routines) continue;
      for (int i = 0; i < c->routines->count(); i++) {
        RoutineRep* r = c->routines->routine(i);
        if (!r) continue;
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
      }
    }
}

}  // namespace

void genRoutine(RoutineRep* r, const char* ownerName, FILE* f, int code) {
  if (!r || (code != 1 && code != 2)) return;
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
  if (code == 1) {
    genPrint(f, "//==================================\nclass %s_Rtn : public Cv_PlanPoint\n{\n  public: \n"
                "     %s_Rtn(int lid, Cv_Entity* parent);\n\n"
                "     int  tic(int) override;\n"
                "     void setDefault() override;\n"
                "     void setUserData(UsrInterface*) override;\n"
                "     void update(const char*) override;\n"
                "     using Cv_PlanPoint::tic;\n"
                "     using Cv_PlanPoint::update;\n\n"
                "     Scenario* scen();\n"
                "     %s* ent();\n\n"
                "  private:\n",
             R.c_str(), R.c_str(), O.c_str());
    genPut(f, data);
    genUserData(&ifc, f, 57, object);
    genPrint(f, "\n};\n\ninline Scenario* %s_Rtn::scen() { return (Scenario*) scenario; }\n"
                "inline %s* %s_Rtn::ent()  { return (%s*) entity; }\n",
             R.c_str(), O.c_str(), R.c_str(), O.c_str());
    genUserData(&ifc, f, 58, object);
    genPut(f, "\n\n");
    return;
  }
  genPrint(f, "\n//**********************************\n%s_Rtn::%s_Rtn(int lid, Cv_Entity* parent) : Cv_PlanPoint(lid)\n{\n"
              "   entity = (%s*) parent;\n   scenario = entity->scenario;\n}\n",
           R.c_str(), R.c_str(), O.c_str());
  const std::string cycle = r->code.text && *r->code.text ? owned(r->code.text) : owned(r->defaultCode());
  genPrint(f, "\n//**********************************\nint %s_Rtn::tic(int call)\n{\n  (void) call; \n", R.c_str());
  genPut(f, genExpand(cycle.c_str()));
  genPut(f, "}\n\n");
  genUserData(&ifc, f, 77, object);
  genUserData(&ifc, f, 60, object);
  genUserData(&ifc, f, 75, object);
}

void registerUserClassFamily() {
  registerFamily(GF_UserClasses, userClassesEmit, userClassNames);
  registerFamilyCheck(GF_UserClasses, userClassCheck);
}
