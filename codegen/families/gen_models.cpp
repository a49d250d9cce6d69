// The model family: the model list (model table and the global factories), each model's
// class "<M>_Mdl" with its member tables and factories, and the member emitters of data models
// and components (their classes, tables, factories and bodies).
#include "codegen/families/gen_models.h"

#include <ostream>
#include <string>
#include <vector>

#include "codegen/driver/gen_families.h"
#include "codegen/text/gen_out.h"
#include "codegen/families/gen_userdata.h"
#include "core/array.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/scenario.h"
#include "dbobj/interface_class.h"
#include "models/component.h"
#include "models/data_model.h"
#include "models/model.h"
#include "models/model_list.h"

namespace {

std::string nameOf(Base* o) { return o && o->name ? o->name : ""; }
std::string textOf(const char* t) { return t ? t : ""; }

// A member's code part after the shortcut expansion (the part's text, else its default).
std::string part(const char* text) { return genExpand(text); }

// The old-code rewrite of data-model code (section 76, class files).
std::string oldCodeRewrite(std::string text) {
  const char* pairs[][2] = {{"ent()", "entity"},
                            {"scen()", "scenario"},
                            {"ply()", "scenario->player"},
                            {"Entity* ent = _udata(Entity)", "Cv_Entity* ent = _udata(Cv_Entity)"},
                            {"entity->status", "entity->getStatus()"},
                            {"entity->body", "entity->getBody()"},
                            {"entity->dyn", "entity->getDyn()"}};
  for (auto& p : pairs) text = genReplace(text.c_str(), p[0], p[1]);
  return text;
}

std::string replaceAll(std::string text, std::initializer_list<const char*> from, const std::string& to) {
  for (const char* f : from) text = genReplace(text.c_str(), f, to.c_str());
  return text;
}

bool isComponent(DModRep* d) { return dynamic_cast<CompRep*>(d) != nullptr; }

// Library kind: 1 bound to a ready-made header, 2 standing for a federation data type, else 0.
int kindOf(DModRep* d) {
  if (d->omtItem || (d->omtKind && d->omtName[0] && std::string(d->omtName) != "NULL")) return 2;
  return d->headerBound ? 1 : 0;
}

// The classes of the engine's model library that generated code sees through <cv_components.h>
// and <cv_datamodels.h>. A member named like one of them stands for that class: writing a class
// of its own would define the engine's a second time, so it gets none (no class, bodies or
// setUserCode; no forward declaration), and its factory case makes the engine's class.
struct EngineClass {
  const char* name;
  bool dataModel;   // a data model of the engine (else a component)
  bool abstract;    // an interface the engine makes no instance of
};
const EngineClass kEngineClasses[] = {
    {"BasicDyn", false, true},      {"LinearDyn", false, false}, {"LinearCtrl", false, false},
    {"MotionSlide", false, false},  {"MotionFollow", false, false}, {"Export", false, false},
    {"PtfBody", true, false},       {"PtfStatus", true, false}};

const EngineClass* engineClassNamed(const char* name) {
  if (!name) return nullptr;
  for (const EngineClass& c : kEngineClasses)
    if (std::string(name) == c.name) return &c;
  return nullptr;
}

bool engineLibraryClass(DModRep* d) { return d && engineClassNamed(d->name); }

// The engine class a factory case makes for a member: its own class, or for a member named like
// an engine library class, that class; when that class is the engine's abstract interface, the
// engine class the member derives from. Empty when the engine has no such class of the member's
// kind (a component named like one of the engine's data models): the factory has no case.
std::string factoryClass(DModRep* d, bool component) {
  const EngineClass* own = engineClassNamed(d->name);
  if (!own) return nameOf(d);
  if (own->dataModel == component) return "";
  if (!own->abstract) return own->name;
  const EngineClass* base = engineClassNamed(d->inherit);
  return base && !base->abstract && base->dataModel == own->dataModel ? base->name : "";
}

std::string modelName(DModRep* d) {
  auto* m = dynamic_cast<ModelRep*>(d->model);
  return m ? nameOf(m) : "";
}

// The attachments of the database's entities that use the member, with their entity ids.
struct Use {
  int entityId;
  int attachmentId;
  std::string init;
};
std::vector<Use> usesOf(Database* db, DModRep* d) {
  std::vector<Use> out;
  if (!db) return out;
  for (int s = 0; s < db->scenarios.nbElem(); s++) {
    ScnRep* scn = db->scenarios.get(s);
    if (!scn) continue;
    auto visit = [&](EntRep* e) {
      if (!e) return;
      GfxObjList list("genModels::uses");
      e->collectUsers(isComponent(d) ? TT_Component : TT_DataModel, d, &list);
      for (int i = 0; i < list.nbElem(); i++) {
        auto* a = dynamic_cast<BaseObj*>(list.get(i));
        if (a) out.push_back({e->id, a->id, textOf(a->init.text)});
      }
    };
    visit(&scn->player);
    for (int i = 0; i < scn->entityCount(); i++) visit(scn->entity(i));
    for (int i = 0; i < scn->catalogCount(); i++) visit(scn->catalog->get(i));
  }
  return out;
}

// The database whose model list is being written (null outside the model list's emitter: a
// member written on its own lists no attachments).
Database* currentDb = nullptr;

void setUserCode(DModRep* d, FILE* f) {
  const std::string D = nameOf(d);
  genPrint(f, "//**********************************\nvoid %s::setUserCode()\n{\n", D.c_str());
  std::vector<Use> uses = usesOf(currentDb, d);
  if (!uses.empty()) {
    if (isComponent(d)) {
      genPut(f, "  if (!entity || !link) return; \n  int _id = entity->getId(); \n  int _bid = link->id; \n"
                "  if (entity->copied) _id = entity->copied; \n  if (link->copiedId) _bid = link->copiedId; \n");
      for (const Use& u : uses)
        if (!u.init.empty()) {
          genPrint(f, "  if (_id == %d && _bid == %d) {\n", u.entityId, u.attachmentId);
          genPut(f, part(u.init.c_str()));
          genPut(f, "    }\n");
        }
    } else {
      genPut(f, "  if (!entity) return;\n  int _id = entity->getId(); \n  if (entity->copied) _id = entity->copied; \n");
      for (const Use& u : uses)
        if (!u.init.empty()) {
          genPrint(f, "  if (_id == %d) {\n", u.entityId);
          genPut(f, part(u.init.c_str()));
          genPut(f, "  }\n");
        }
    }
  }
  genPut(f, "}\n\n");
}

void userDataBodies(DModRep* d, FILE* f) {
  UserDataObject o = userDataObject(d);
  o.baseClass = d->inherit;
  CInterface ifc(o.name.c_str());
  ifc.parseDeclarations(o.variables.c_str());
  genUserData(&ifc, f, 77, o);
  genUserData(&ifc, f, 60, o);
  genUserData(&ifc, f, 75, o);
}

void userDataDecls(DModRep* d, FILE* f, int code) {
  UserDataObject o = userDataObject(d);
  o.baseClass = d->inherit;
  CInterface ifc(o.name.c_str());
  ifc.parseDeclarations(o.variables.c_str());
  genUserData(&ifc, f, code, o);
}

// The method bodies of a data model or a component (sections 3 and 76).
void bodies(DModRep* d, FILE* f, bool rewrite) {
  const std::string K = nameOf(d);
  const std::string B = d->inherit;
  const bool comp = isComponent(d);
  auto rw = [&](std::string t) { return rewrite ? oldCodeRewrite(t) : t; };
  genPrint(f, "// ************************************************* \nint %s::init(int _phase, MData* _mdata)\n{\n", K.c_str());
  genPut(f, "  (void) _phase; (void) _mdata;\n");
  if (!B.empty()) genPrint(f, "  %s::init(_phase, _mdata);\n\n", B.c_str());
  genPut(f, rw(part(d->getInit())));
  genPut(f, "  return 0;\n}\n\n");
  genPut(f, "// ************************************************* \n");
  if (comp)
    genPut(f, rw(replaceAll(part(d->getSource()), {" Cpt::", " Component::"}, " " + K + "::")));
  else
    genPut(f, rw(replaceAll(part(d->getSource()), {" Obj::", " Object::", " DataModel::", " Dml::"}, " " + K + "::")));
  genPut(f, comp ? "\n\n// ************************************************* \n" : "\n\n// ************************************************* \n");
  genPrint(f, "int %s::react(int _type, MData* _mdata)\n{\n", K.c_str());
  genPut(f, comp ? "   int rval = 0;\n" : "   int rval = 0; // refuse react\n");
  genPut(f, "   (void) _type; (void) _mdata;\n");
  if (!B.empty()) genPrint(f, "   rval = %s::react(_type, _mdata);\n\n", B.c_str());
  if (d->reactCode.text && *d->reactCode.text) {
    genPut(f, part(d->reactCode.text));
  } else {
    // The default text without its packet case: the engine passes members events only.
    std::string react = part(d->defaultReact());
    const size_t at = react.find("  case PACKET:");
    const size_t end = at == std::string::npos ? at : react.find("} break;\n\n", at);
    if (end != std::string::npos) react.erase(at, end + 10 - at);
    genPut(f, react);
  }
  if (d->reactAccept1 || d->reactAccept2) genPut(f, comp ? "   rval = 1;\n" : "   rval = 1;  // accept react\n");
  genPut(f, "   return rval;\n}\n\n");
  if (comp) {
    auto* c = static_cast<CompRep*>(d);
    genPrint(f, "// ************************************************* \nint %s::tic()\n{\n", K.c_str());
    // The design record keeps no base-tic order: the base class ticks first (order 0).
    const int order = 0;
    if (!B.empty() && order == 0) genPrint(f, "   %s::tic();\n\n", B.c_str());
    const char* run = c->runtimeCode.text && *c->runtimeCode.text ? c->runtimeCode.text : CompRep::defaultRuntime();
    genPut(f, rw(part(run)));
    if (!B.empty() && order == 1) genPrint(f, "   %s::tic();\n\n", B.c_str());
    genPut(f, "\n  return AGAIN;\n}\n\n");
  }
  userDataBodies(d, f);
}

void classDecl(DModRep* d, FILE* f) {
  const std::string K = nameOf(d);
  const std::string B = d->inherit;
  const std::string M = modelName(d);
  if (isComponent(d)) {
    genPut(f, "\n\n//==================================\n");
    if (B.empty()) genPrint(f, "class %s : public Cv_Component\n", K.c_str());
    else genPrint(f, "class %s : public %s\n", K.c_str(), B.c_str());
    genPut(f, "{\n  public:\n\n");
    const std::string base = B.empty() ? "Cv_Component" : B;
    genPrint(f, "    %s() : %s(0) { init(INIT, NULL); }\n", K.c_str(), base.c_str());
    genPrint(f, "    %s(int id) : %s(id) { init(INIT, NULL); }\n", K.c_str(), base.c_str());
    genPrint(f, "    ~%s() { if (!cleaned) init(CLEAN, NULL); }\n\n", K.c_str());
    genPut(f, "    int init(int, MData*) override;\n    void setDefault() override;\n    void setUserCode() override;\n"
              "    void setUserData(UsrInterface*) override;\n    void update(const char* =0);\n"
              "    int  react(int, MData*) override;\n    int  tic() override;\n\n");
    genPrint(f, "  public: \n    %s_Mdl*    model();\n", M.c_str());
    genPut(f, "    Scenario*  scen();\n    Entity*    ent();\n    Player*    ply();\n\n  public:\n\n");
  } else {
    genPut(f, "\n\n//==================================\n");
    if (B.empty()) genPrint(f, "class %s : public Cv_DataModel\n", K.c_str());
    else genPrint(f, "class %s : public %s\n", K.c_str(), B.c_str());
    genPut(f, "{\n  public:\n\n     int init(int, MData*) override;\n     void setDefault() override;\n"
              "     void setUserCode() override;\n     void setUserData(UsrInterface*) override;\n"
              "     void update(const char*);\n     int  react(int, MData*) override;\n\n  public: \n");
    genPrint(f, "     %s_Mdl*    model();\n", M.c_str());
    genPut(f, "     Scenario*  scen();\n     Entity*    ent();\n     Player*    ply();\n\n  public:\n\n");
  }
  genPut(f, d->getVariables());
  genPut(f, isComponent(d) ? "\n  public: // Interface Generated\n" : "\n  public: // Interface Generated\n");
  userDataDecls(d, f, 57);
  genPut(f, isComponent(d) ? "\n\n};\n\n" : "\n};\n\n");
  genPrint(f, "inline %s_Mdl*   %s::model() { return (%s_Mdl*)Cv_Base::model; }\n", M.c_str(), K.c_str(), M.c_str());
  genPrint(f, "inline Scenario* %s::scen() { return (Scenario*)Cv_Base::scenario; }\n", K.c_str());
  genPrint(f, "inline Entity*   %s::ent() { return (Entity*)Cv_Base::entity; }\n", K.c_str());
  if (isComponent(d))
    genPut(f, replaceAll(part(d->getInline()), {" Cpt::", " Component::"}, " " + K + "::"));
  else
    genPut(f, replaceAll(part(d->getInline()), {" DataModel::", " Dml::"}, " " + K + "::"));
  userDataDecls(d, f, 58);
  genPut(f, "\n");
}

}  // namespace

void genMember(DModRep* d, FILE* f, int code) {
  if (!d || d->isOff() || engineLibraryClass(d)) return;
  if (genWrappedMember(d, f, code)) return;
  const int kind = kindOf(d);
  if (kind == 2) return;
  if (kind == 1) {
    if (code == 3) setUserCode(d, f);
    return;
  }
  const std::string K = nameOf(d);
  switch (code) {
    case 0:
      genPut(f, part(d->getInclude()));
      genPut(f, "\n\n");
      break;
    case 1:
      classDecl(d, f);
      break;
    case 2:
      genPrint(f, "Player* %s::ply() { return (Player*)((Scenario*)scen())->ply(); }\n\n", K.c_str());
      break;
    case 3:
      setUserCode(d, f);
      bodies(d, f, false);
      break;
    case 76:
      bodies(d, f, true);
      break;
    default:
      break;
  }
}

void genMemberList(MemberList* list, FILE* f, int code, ModelRep* model) {
  if (!list || (list->kind != TT_Component && list->kind != TT_DataModel)) return;
  const bool comp = list->kind == TT_Component;
  const std::string M = nameOf(model);
  auto listed = [&](DModRep* d) { return d && !d->isOff() && kindOf(d) != 2; };
  switch (code) {
    case 0:
      for (int i = 0; i < list->count(); i++) genMember(list->dataModel(i), f, 0);
      for (int i = 0; i < list->count(); i++) {
        DModRep* d = list->dataModel(i);
        if (listed(d) && kindOf(d) == 0 && !engineLibraryClass(d)) genPrint(f, "class %s;\n", nameOf(d).c_str());
      }
      break;
    case 33:
    case 34:
      if ((code == 33) != comp) break;
      genPut(f, "\n\n//==================================\n");
      genPrint(f, comp ? "const ModelTableRow %s_Mdl::component_tbl[] = {\n"
                       : "const ModelTableRow %s_Mdl::datamodel_tbl[] = {\n", M.c_str());
      for (int i = 0; i < list->count(); i++) {
        DModRep* d = list->dataModel(i);
        if (listed(d)) genPrint(f, "\t{1, %d, \"%s\" },\n", d->id, nameOf(d).c_str());
      }
      genPut(f, "\t{0, 0, \"\" }\n};\n\n");
      break;
    case 2:
      genPut(f, "//**********************************\n");
      genPrint(f, comp ? "Cv_Component* %s_Mdl::createComponent(int id)\n{\n"
                       : "Cv_DataModel* %s_Mdl::createDataModel(int id)\n{\n", M.c_str());
      for (int i = 0; i < list->count(); i++) {
        DModRep* d = list->dataModel(i);
        if (!listed(d) || !d->instanciate) continue;
        const std::string made = factoryClass(d, comp);
        if (made.empty()) continue;
        if (comp) genPrint(f, "  if (id == %d) return new %s(%d);\n", d->id, made.c_str(), d->id);
        else genPrint(f, "  if (id == %d) return new %s();\n", d->id, made.c_str());
      }
      genPut(f, "  return NULL;\n}\n\n");
      for (int i = 0; i < list->count(); i++) genMember(list->dataModel(i), f, 2);
      break;
    case 3:
      for (int i = 0; i < list->count(); i++) genMember(list->dataModel(i), f, 3);
      break;
    default:
      break;
  }
}

namespace {

ModelList* modelListOf(Database& db) { return dynamic_cast<ModelList*>(db.models); }

void declareClass(ModelRep* m, FILE* f, int code) {
  const char* N = m->name ? m->name : "";
  if (code == 1) {
    genPrint(f, "//==================================\nclass %s_Mdl : public Cv_Model\n{\n  public:\n", N);
    genPrint(f, "    %s_Mdl(int id): Cv_Model(id) {}\n", N);
    genPrint(f, "    ~%s_Mdl() {}\n\n", N);
    genPut(f, "    Cv_Component* createComponent(int id) override;\n"
              "    Cv_Component* createSimulink(int id) override;\n"
              "    Cv_Component* createGlStudio(int id) override;\n"
              "    Cv_DataModel* createDataModel(int id) override;\n\n"
              "    const ModelTableRow* getComponentTbl() override;\n"
              "    const ModelTableRow* getSimulinkTbl() override;\n"
              "    const ModelTableRow* getGlStudioTbl() override;\n"
              "    const ModelTableRow* getDataModelTbl() override;\n\n"
              "    Player*    ply();\n");
    genPrint(f, "    %s_Mdl*    model();\n\n", N);
    genPut(f, "  public:\n"
              "    static const ModelTableRow datamodel_tbl[];\n"
              "    static const ModelTableRow component_tbl[];\n"
              "    static const ModelTableRow glstudio_tbl[];\n\n"
              "    static const ModelTableRow simulink_tbl[];\n\n"
              "  public:\n");
    genPut(f, m->getVariables());
    genPut(f, "\n};\n\n");
    genPrint(f, "inline const ModelTableRow* %s_Mdl::getDataModelTbl() { return datamodel_tbl; }\n", N);
    genPrint(f, "inline const ModelTableRow* %s_Mdl::getComponentTbl() { return component_tbl; }\n", N);
    genPrint(f, "inline const ModelTableRow* %s_Mdl::getGlStudioTbl()  { return glstudio_tbl; }\n", N);
    genPrint(f, "inline const ModelTableRow* %s_Mdl::getSimulinkTbl()  { return simulink_tbl; }\n", N);
    genPrint(f, "inline %s_Mdl* %s_Mdl::model()  { return this; }\n\n", N, N);
  } else if (code == 2) {
    genPrint(f, "Player* %s_Mdl::ply() { return ((Scenario*)scen())->ply(); }\n\n", N);
  }
}

bool usesMatlab(ModelList* ml) { return ml->countUsed(46) > 0; }

// The members that depend on themselves through their base class and used names, in list order.
std::string dependencyCycle(ModelList* ml, Array<Base>& members) {
  auto deps = [ml](DModRep* d) {
    std::vector<DModRep*> out;
    auto add = [&](const char* name) {
      if (name && *name)
        if (auto* dep = dynamic_cast<DModRep*>(ml->findObject(ALL, name))) out.push_back(dep);
    };
    add(d->inherit);
    for (int k = 0; k < d->uses.count(); k++) add(d->uses.get(k));
    return out;
  };
  std::string names;
  for (int i = 0; i < members.count(); i++) {
    auto* start = dynamic_cast<DModRep*>(members.get(i));
    if (!start) continue;
    std::vector<DModRep*> todo = deps(start), seen;
    bool loops = false;
    while (!todo.empty() && !loops) {
      DModRep* d = todo.back();
      todo.pop_back();
      if (d == start) loops = true;
      bool known = false;
      for (DModRep* s : seen) known = known || s == d;
      if (known) continue;
      seen.push_back(d);
      for (DModRep* n : deps(d)) todo.push_back(n);
    }
    if (loops) names += std::string(names.empty() ? "" : ", ") + nameOf(start);
  }
  return names;
}

void modelListEmit(Database& db, FILE* f, int section) {
  ModelList* ml = modelListOf(db);
  if (!ml) return;
  // The attachments of setUserCode are looked up in this database during this call only.
  struct Scope {
    explicit Scope(Database* db) { currentDb = db; }
    ~Scope() { currentDb = nullptr; }
  } scope(&db);
  const int n = ml->modelCount();
  switch (section) {
    case 0: {
      Array<char>* units = ml->getAllUnits('$');
      for (int i = 0; units && i < units->count(); i++) {
        const char* u = units->get(i);
        if (std::string(u).find(".h") != std::string::npos) genPrint(f, "#include <%s>\n", u);
        else genPrint(f, "#include <%s.h>\n", u);
      }
      delete units;
      if (usesMatlab(ml)) genPrint(f, "\n#include <%s.h>\n", ml->libName);
      for (int i = 0; i < n; i++) genModel(ml->modelAt(i), f, 0);
      genPut(f, "\n\n");
      // The members name these classes before the scenario part declares them.
      if (n) genPut(f, "class Scenario;\nclass Entity;\nclass Player;\n\n");
      break;
    }
    case 1: {
      Array<Base> members("genModels::members");
      ml->collectEnabledAll(&members);
      if (!ml->orderByDependencies(&members)) {
        const std::string cycle = dependencyCycle(ml, members);
        std::fprintf(stderr, "Models: the members' dependencies hold a cycle: %s\n", cycle.c_str());
      }
      for (int i = 0; i < members.count(); i++)
        if (auto* d = dynamic_cast<DModRep*>(members.get(i))) genMember(d, f, 1);
      if (usesMatlab(ml)) {
        genPut(f, "\n//========================\nclass CMatLab \n{\n  public: \n");
        for (int i = 0; i < members.count(); i++)
          if (members.get(i) && members.get(i)->type == TT_Matlab)
            genWrappedMember(dynamic_cast<BaseObj*>(members.get(i)), f, 36);
        genPut(f, "};\n\n");
      }
      members.clear();
      for (int i = 0; i < n; i++) genModel(ml->modelAt(i), f, 1);
      break;
    }
    case 2:
      if (usesMatlab(ml)) genPut(f, "CMatLab m;\n\n");
      genPut(f, "\n\n\n\n//==================================\nconst ModelTableRow model_tbl[] = {\n");
      for (int i = 0; i < n; i++)
        if (ModelRep* m = ml->modelAt(i)) genPrint(f, "\t{1, %d, \"%s\" },\n", m->id, nameOf(m).c_str());
      genPut(f, "\t{0, 0, \"\" }\n};\n\n");
      for (int i = 0; i < n; i++) genModel(ml->modelAt(i), f, 2);
      genPut(f, "//**********************************\nCv_Model* createModel(int id)\n{\n");
      for (int i = 0; i < n; i++)
        if (ModelRep* m = ml->modelAt(i))
          genPrint(f, "  if (id == %d) return new %s_Mdl(%d);\n", m->id, nameOf(m).c_str(), m->id);
      genPut(f, "  return NULL;\n}\n\n");
      for (const char* fn : {"Cv_DataModel* createDataModel", "Cv_Component* createComponent"}) {
        const bool dm = std::string(fn).find("DataModel") != std::string::npos;
        genPrint(f, "//**********************************\n%s(int id)\n{\n", fn);
        genPrint(f, "   %s found = NULL;\n", dm ? "Cv_DataModel*" : "Cv_Component*");
        for (int i = 0; i < n; i++)
          if (ModelRep* m = ml->modelAt(i)) {
            genPut(f, "   if (!found) { \n");
            genPrint(f, "      %s_Mdl model(%d);\n", nameOf(m).c_str(), m->id);
            genPrint(f, "      found = model.%s(id);\n", dm ? "createDataModel" : "createComponent");
            genPut(f, "   } \n");
          }
        if (!n) genPut(f, "   (void) id;\n");
        genPut(f, "   return found;\n}\n\n");
      }
      break;
    case 3:
      for (int i = 0; i < n; i++) genModel(ml->modelAt(i), f, 3);
      genPut(f, "\n\n");
      break;
    case 39:
      for (int i = 0; i < n; i++) genModel(ml->modelAt(i), f, 39);
      if (usesMatlab(ml)) genPut(f, "#include \"mclcppclass.h\"\n#include \"table.cpp\"\n\n");
      break;
    case 56:
      if (usesMatlab(ml)) {
        genPrint(f, "#include \"%s.h\"\n", ml->libName);
        genPut(f, "#include \"mclcppclass.h\"\n#include \"table.cpp\"\nextern CMatLab m;\n\n"
                  "//********************************** \n"
                  "int mclNoPrintHandler(const char *s) { return 1; } \n\n"
                  "//********************************** \n"
                  "int mclDefaultErrorHandler(const char *s)\n{ \n  int written = 0; \n  size_t len = 0;\n"
                  "  len = strlen(s);\n"
                  "  written = mclWrite(2 /* stderr */, s, sizeof(char)*len);\n"
                  "  if (len > 0 && s[ len-1 ] != '\\n') written += mclWrite(2 /* stderr */, \"\\n\", sizeof(char));\n"
                  "  return written; \n} \n");
      }
      if (ml->countUsed(105) > 0) genPut(f, "extern void initializeSimulink(); \n");
      for (int i = 0; i < n; i++) genModel(ml->modelAt(i), f, 56);
      break;
    case 94:
      if (usesMatlab(ml)) {
        genPut(f, "   mclmcrInitialize(); \n   if (!mclInitializeApplication(NULL,0)) { \n"
                  "     printf(\"Matlab:: could not initialize the application properly!\\n\"); \n   } \n");
        genPrint(f, "   if (!%sInitializeWithHandlers(mclDefaultErrorHandler, mclNoPrintHandler)) {\n", ml->libName);
        genPut(f, "     printf(\"Matlab:: could not initialize the library properly!\\n\"); \n   }\n");
      }
      break;
    case 95:
      if (usesMatlab(ml)) genPrint(f, "   %sTerminate(); \n   mclTerminateApplication(); \n", ml->libName);
      break;
    default:
      break;
  }
}

}  // namespace

void genModel(ModelRep* m, FILE* f, int code) {
  if (!m) return;
  switch (code) {
    case 0:
      genWrappedList(&m->matlabFunctions, f, 0, m);
      genWrappedList(&m->simulinks, f, 0, m);
      genWrappedList(&m->glStudios, f, 0, m);
      genPut(f, part(m->getInclude()));
      genPrint(f, "\nclass %s_Mdl;\n\n", nameOf(m).c_str());
      genMemberList(&m->dataModels, f, 0, m);
      genMemberList(&m->components, f, 0, m);
      break;
    case 1:
      declareClass(m, f, 1);
      break;
    case 2:
      genMemberList(&m->dataModels, f, 34, m);
      genMemberList(&m->components, f, 33, m);
      genWrappedList(&m->simulinks, f, 96, m);
      genWrappedList(&m->glStudios, f, 97, m);
      declareClass(m, f, 2);
      genMemberList(&m->dataModels, f, 2, m);
      genMemberList(&m->components, f, 2, m);
      genWrappedList(&m->matlabFunctions, f, 2, m);
      genWrappedList(&m->simulinks, f, 2, m);
      genWrappedList(&m->glStudios, f, 2, m);
      genPut(f, "\n");
      break;
    case 3:
      genMemberList(&m->dataModels, f, 3, m);
      genMemberList(&m->components, f, 3, m);
      genWrappedList(&m->simulinks, f, 3, m);
      genWrappedList(&m->glStudios, f, 3, m);
      genPut(f, "\n");
      break;
    case 56:
      genWrappedList(&m->simulinks, f, 56, m);
      genWrappedList(&m->glStudios, f, 56, m);
      break;
    default:
      break;
  }
}

namespace {

// The classes the family names after its models: "<M>_Mdl" must be an identifier.
void modelNames(Database& db, std::vector<GenName>& names, std::vector<GenCode>&) {
  ModelList* ml = modelListOf(db);
  for (int i = 0; ml && i < ml->modelCount(); i++)
    if (ModelRep* m = ml->modelAt(i)) names.push_back({"Model", nameOf(m), m->id, nameOf(m) + "_Mdl"});
}

}  // namespace

void registerModelFamily() {
  registerFamily(GF_Models, modelListEmit, modelNames);
}

bool describeModelObject(BaseObj* object, std::ostream& report) {
  const char* word = nullptr;
  if (dynamic_cast<ModelRep*>(object)) word = "Model <";
  else if (dynamic_cast<CompRep*>(object)) word = "Component <";
  else if (dynamic_cast<DModRep*>(object)) word = "Object <";
  else return false;
  report << word << nameOf(object) << ">: ";
  if (object->description.text && *object->description.text) report << object->description.text;
  report << "\n";
  return true;
}

void describeModelWithMembers(ModelRep* model, std::ostream& report) {
  if (!model) return;
  model->describe(report);
  for (MemberList* list : {&model->components, &model->dataModels, &model->matlabFunctions, &model->simulinks,
                           &model->glStudios})
    list->members.describe(report);
}
