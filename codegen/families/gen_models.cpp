// The model family: the model list (model table and the global factories), each model's
// class "<M>_Mdl" with its member tables and factories, and the member emitters of data models
// and components (their classes, tables, factories and bodies).
#include "codegen/families/gen_models.h"
#include "codegen/driver/gen_context.h"

#include <ostream>
#include <string>
#include <vector>

#include "codegen/driver/gen_families.h"
#include "codegen/text/gen_out.h"
#include "codegen/families/gen_userdata.h"
#include "codegen/templates/models.h"
#include "codegen/text/gen_template.h"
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
  genEmit(f, kSetUserCodeHead, {{"cls", nameOf(d)}});
  std::vector<Use> uses = usesOf(currentDb, d);
  if (!uses.empty()) {
    const bool comp = isComponent(d);
    genEmit(f, comp ? kComponentUsesHead : kDataModelUsesHead);
    for (const Use& u : uses)
      if (!u.init.empty())
        genEmit(f, comp ? kComponentUse : kDataModelUse,
                {{"entity", u.entityId}, {"attachment", u.attachmentId}, {"code", part(u.init.c_str())}});
  }
  genEmit(f, kSetUserCodeEnd);
}

// The method bodies of a data model or a component (Bodies and MemberClassFileBodies).
void bodies(DModRep* d, FILE* f, bool rewrite) {
  const std::string K = nameOf(d);
  const std::string B = d->inherit;
  const bool comp = isComponent(d);
  auto rw = [&](std::string t) { return rewrite ? oldCodeRewrite(t) : t; };
  auto parentCall = [&](const char* tpl) { return B.empty() ? std::string() : genFill(tpl, {{"base", B}}); };
  const std::string source =
      comp ? rw(replaceAll(part(d->getSource()), {" Cpt::", " Component::"}, " " + K + "::"))
           : rw(replaceAll(part(d->getSource()), {" Obj::", " Object::", " DataModel::", " Dml::"}, " " + K + "::"));
  std::string react;
  if (d->reactCode.text && *d->reactCode.text) {
    react = part(d->reactCode.text);
  } else {
    // The default text without its packet case: the engine passes members events only.
    react = part(d->defaultReact());
    const size_t at = react.find("  case PACKET:");
    const size_t end = at == std::string::npos ? at : react.find("} break;\n\n", at);
    if (end != std::string::npos) react.erase(at, end + 10 - at);
  }
  const char* accept = !(d->reactAccept1 || d->reactAccept2) ? "" : comp ? kComponentReactAccept : kDataModelReactAccept;
  genEmit(f, kMemberInit,
          {{"cls", K}, {"parent", parentCall(kMemberInitParent)}, {"code", rw(part(d->getInit()))}, {"source", source},
           {"rval", comp ? kComponentRval : kDataModelRval}, {"react_parent", parentCall(kMemberReactParent)},
           {"react", react}, {"accept", accept}});
  if (comp) {
    auto* c = static_cast<CompRep*>(d);
    // The design record keeps no base-tic order: the base class ticks first (order 0).
    const int order = 0;
    const char* run = c->runtimeCode.text && *c->runtimeCode.text ? c->runtimeCode.text : CompRep::defaultRuntime();
    genEmit(f, kComponentTic,
            {{"cls", K}, {"before", order == 0 ? parentCall(kMemberTicParent) : ""}, {"code", rw(part(run))},
             {"after", order == 1 ? parentCall(kMemberTicParent) : ""}});
  }
  genMemberUserData(d, f,
                    {GenSection::UserDataSetDefault, GenSection::UserDataSetUserData, GenSection::UserDataUpdate});
}

void classDecl(DModRep* d, FILE* f) {
  const std::string K = nameOf(d);
  const std::string B = d->inherit;
  const std::string M = modelName(d);
  const bool comp = isComponent(d);
  const std::string base = B.empty() ? (comp ? "Cv_Component" : "Cv_DataModel") : B;
  genEmit(f, kMemberDecl,
          {{"cls", K}, {"base", base}, {"model", M}, {"variables", d->getVariables()},
           {"indent", comp ? "    " : "     "},
           {"ctors", comp ? genFill(kComponentCtors, {{"cls", K}, {"base", base}}) : ""},
           {"update", comp ? "const char* =0" : "const char*"},
           {"tic", comp ? kComponentTicDecl : ""}});
  genMemberUserData(d, f, {GenSection::UserDataSetterDecls});
  genEmit(f, comp ? kComponentDeclEnd : kDataModelDeclEnd);
  const std::string inlineCode = comp ? replaceAll(part(d->getInline()), {" Cpt::", " Component::"}, " " + K + "::")
                                      : replaceAll(part(d->getInline()), {" DataModel::", " Dml::"}, " " + K + "::");
  genEmit(f, kMemberInlines, {{"model", M}, {"cls", K}, {"code", inlineCode}});
  genMemberUserData(d, f, {GenSection::UserDataSetters});
  genEmit(f, kMemberDeclEnd);
}

}  // namespace

void genMemberUserData(DModRep* d, FILE* f, std::initializer_list<GenSection> sections) {
  UserDataObject o = userDataObject(d);
  o.baseClass = d->inherit;
  CInterface ifc(o.name.c_str());
  ifc.parseDeclarations(o.variables.c_str());
  for (GenSection section : sections) genUserData(&ifc, f, section, o);
}

void genMember(DModRep* d, FILE* f, GenSection section) {
  if (!d || d->isOff() || engineLibraryClass(d)) return;
  if (genWrappedMember(d, f, section)) return;
  const int kind = kindOf(d);
  if (kind == 2) return;
  if (kind == 1) {
    if (section == GenSection::Bodies) setUserCode(d, f);
    return;
  }
  switch (section) {
    case GenSection::Includes:
      genEmit(f, kMemberIncludes, {{"code", part(d->getInclude())}});
      break;
    case GenSection::ClassDecl:
      classDecl(d, f);
      break;
    case GenSection::Tables:
      genEmit(f, kMemberPly, {{"cls", nameOf(d)}});
      break;
    case GenSection::Bodies:
      setUserCode(d, f);
      bodies(d, f, false);
      break;
    case GenSection::MemberClassFileBodies:
      bodies(d, f, true);
      break;
    default:
      break;
  }
}

void genMemberList(MemberList* list, FILE* f, GenSection section, ModelRep* model) {
  if (!list || (list->kind != TT_Component && list->kind != TT_DataModel)) return;
  const bool comp = list->kind == TT_Component;
  const std::string M = nameOf(model);
  auto listed = [&](DModRep* d) { return d && !d->isOff() && kindOf(d) != 2; };
  switch (section) {
    case GenSection::Includes:
      for (int i = 0; i < list->count(); i++) genMember(list->dataModel(i), f, section);
      for (int i = 0; i < list->count(); i++) {
        DModRep* d = list->dataModel(i);
        if (listed(d) && kindOf(d) == 0 && !engineLibraryClass(d)) genEmit(f, kMemberForward, {{"cls", nameOf(d)}});
      }
      break;
    case GenSection::ModelComponentTable:
    case GenSection::ModelDataModelTable:
      if ((section == GenSection::ModelComponentTable) != comp) break;
      genEmit(f, kModelTableHead,
              {{"type", "ModelTableRow"}, {"table", M + (comp ? "_Mdl::component_tbl" : "_Mdl::datamodel_tbl")}});
      for (int i = 0; i < list->count(); i++) {
        DModRep* d = list->dataModel(i);
        if (listed(d)) genEmit(f, kModelTableRow, {{"tab", "\t"}, {"id", d->id}, {"name", nameOf(d)}});
      }
      genEmit(f, kModelTableEnd, {{"tab", "\t"}});
      break;
    case GenSection::Tables: {
      genEmit(f, kModelFactoryHead,
              {{"result", comp ? "Cv_Component" : "Cv_DataModel"},
               {"factory", M + (comp ? "_Mdl::createComponent" : "_Mdl::createDataModel")}});
      int cases = 0;
      for (int i = 0; i < list->count(); i++) {
        DModRep* d = list->dataModel(i);
        if (!listed(d) || !d->instanciate) continue;
        const std::string made = factoryClass(d, comp);
        if (made.empty()) continue;
        genEmit(f, kModelFactoryCase, {{"id", d->id}, {"made", made}, {"args", comp ? std::to_string(d->id) : ""}});
        cases++;
      }
      if (!cases) genEmit(f, kFactoryIdUnused);
      genEmit(f, kModelFactoryEnd);
      for (int i = 0; i < list->count(); i++) genMember(list->dataModel(i), f, section);
      break;
    }
    case GenSection::Bodies:
      for (int i = 0; i < list->count(); i++) genMember(list->dataModel(i), f, section);
      break;
    default:
      break;
  }
}

namespace {

ModelList* modelListOf(Database& db) { return dynamic_cast<ModelList*>(db.models); }

void declareClass(ModelRep* m, FILE* f, GenSection section) {
  const char* N = m->name ? m->name : "";
  if (section == GenSection::ClassDecl) genEmit(f, kModelDecl, {{"model", N}, {"variables", m->getVariables()}});
  else if (section == GenSection::Tables) genEmit(f, kModelPly, {{"model", N}});
}

bool usesMatlab(ModelList* ml) { return ml->countUsed(TT_Matlab) > 0; }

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

void modelListEmit(GenContext& g, FILE* f, GenSection s) {
  Database& db = *g.db;
  ModelList* ml = modelListOf(db);
  if (!ml) return;
  // The attachments of setUserCode are looked up in this database during this call only.
  struct Scope {
    explicit Scope(Database* db) { currentDb = db; }
    ~Scope() { currentDb = nullptr; }
  } scope(&db);
  const int n = ml->modelCount();
  switch (s) {
    case GenSection::Includes: {
      Array<char>* units = ml->getAllUnits('$');
      for (int i = 0; units && i < units->count(); i++) {
        const std::string u = units->get(i);
        genEmit(f, kModelUnitInclude, {{"unit", u.find(".h") != std::string::npos ? u : u + ".h"}});
      }
      delete units;
      if (usesMatlab(ml)) genEmit(f, kMatlabLibraryInclude, {{"lib", ml->libName}});
      for (int i = 0; i < n; i++) genModel(ml->modelAt(i), f, s);
      genEmit(f, kModelListIncludesEnd);
      if (n) genEmit(f, kModelForwards);
      break;
    }
    case GenSection::ClassDecl: {
      Array<Base> members("genModels::members");
      ml->collectEnabledAll(&members);
      if (!ml->orderByDependencies(&members)) {
        const std::string cycle = dependencyCycle(ml, members);
        std::fprintf(stderr, "Models: the members' dependencies hold a cycle: %s\n", cycle.c_str());
      }
      for (int i = 0; i < members.count(); i++)
        if (auto* d = dynamic_cast<DModRep*>(members.get(i))) genMember(d, f, s);
      if (usesMatlab(ml)) {
        genEmit(f, kMatlabClassHead);
        for (int i = 0; i < members.count(); i++)
          if (members.get(i) && members.get(i)->type == TT_Matlab)
            genWrappedMember(dynamic_cast<BaseObj*>(members.get(i)), f, GenSection::MatlabMember);
        genEmit(f, kMatlabClassEnd);
      }
      members.clear();
      for (int i = 0; i < n; i++) genModel(ml->modelAt(i), f, s);
      break;
    }
    case GenSection::Tables:
      if (usesMatlab(ml)) genEmit(f, kMatlabObject);
      genEmit(f, kModelListTableHead);
      for (int i = 0; i < n; i++)
        if (ModelRep* m = ml->modelAt(i)) genEmit(f, kModelTableRow, {{"tab", "\t"}, {"id", m->id}, {"name", nameOf(m)}});
      genEmit(f, kModelTableEnd, {{"tab", "\t"}});
      for (int i = 0; i < n; i++) genModel(ml->modelAt(i), f, s);
      genEmit(f, kModelFactoryHead, {{"result", "Cv_Model"}, {"factory", "createModel"}});
      {
        int cases = 0;
        for (int i = 0; i < n; i++)
          if (ModelRep* m = ml->modelAt(i)) {
            genEmit(f, kModelFactoryCase, {{"id", m->id}, {"made", nameOf(m) + "_Mdl"}, {"args", m->id}});
            cases++;
          }
        if (!cases) genEmit(f, kFactoryIdUnused);
      }
      genEmit(f, kModelFactoryEnd);
      for (const char* kind : {"DataModel", "Component"}) {
        genEmit(f, kModelListFactoryHead, {{"kind", kind}});
        for (int i = 0; i < n; i++)
          if (ModelRep* m = ml->modelAt(i)) genEmit(f, kModelListFactoryAsk, {{"model", nameOf(m)}, {"id", m->id}, {"kind", kind}});
        if (!n) genEmit(f, kModelListIdUnused);
        genEmit(f, kModelListFactoryEnd);
      }
      break;
    case GenSection::Bodies:
      for (int i = 0; i < n; i++) genModel(ml->modelAt(i), f, s);
      genEmit(f, kModelListBodiesEnd);
      break;
    case GenSection::IntfGlobals:
      for (int i = 0; i < n; i++) genModel(ml->modelAt(i), f, s);
      if (usesMatlab(ml)) genEmit(f, kMatlabIntfIncludes);
      break;
    case GenSection::ModelCodeGlobals:
      if (usesMatlab(ml)) genEmit(f, kMatlabCodeGlobals, {{"lib", ml->libName}});
      if (ml->countUsed(TT_Simulink) > 0) genEmit(f, kSimulinkInitializeDecl);
      for (int i = 0; i < n; i++) genModel(ml->modelAt(i), f, s);
      break;
    case GenSection::MatlabInit:
      if (usesMatlab(ml)) genEmit(f, kMatlabInit, {{"lib", ml->libName}});
      break;
    case GenSection::MatlabExit:
      if (usesMatlab(ml)) genEmit(f, kMatlabExit, {{"lib", ml->libName}});
      break;
    default:
      break;
  }
}

}  // namespace

void genModel(ModelRep* m, FILE* f, GenSection section) {
  if (!m) return;
  switch (section) {
    case GenSection::Includes:
      genWrappedList(&m->matlabFunctions, f, section, m);
      genWrappedList(&m->simulinks, f, section, m);
      genWrappedList(&m->glStudios, f, section, m);
      genEmit(f, kModelIncludes, {{"code", part(m->getInclude())}, {"model", nameOf(m)}});
      genMemberList(&m->dataModels, f, section, m);
      genMemberList(&m->components, f, section, m);
      break;
    case GenSection::ClassDecl:
      declareClass(m, f, section);
      break;
    case GenSection::Tables:
      genMemberList(&m->dataModels, f, GenSection::ModelDataModelTable, m);
      genMemberList(&m->components, f, GenSection::ModelComponentTable, m);
      genWrappedList(&m->simulinks, f, GenSection::SimulinkTable, m);
      genWrappedList(&m->glStudios, f, GenSection::GlStudioTable, m);
      declareClass(m, f, section);
      genMemberList(&m->dataModels, f, section, m);
      genMemberList(&m->components, f, section, m);
      genWrappedList(&m->matlabFunctions, f, section, m);
      genWrappedList(&m->simulinks, f, section, m);
      genWrappedList(&m->glStudios, f, section, m);
      genEmit(f, kModelPartEnd);
      break;
    case GenSection::Bodies:
      genMemberList(&m->dataModels, f, section, m);
      genMemberList(&m->components, f, section, m);
      genWrappedList(&m->simulinks, f, section, m);
      genWrappedList(&m->glStudios, f, section, m);
      genEmit(f, kModelPartEnd);
      break;
    case GenSection::ModelCodeGlobals:
      genWrappedList(&m->simulinks, f, section, m);
      genWrappedList(&m->glStudios, f, section, m);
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

const GenFamilyEntry kModelFamily = {GF_Models, modelListEmit, modelNames, nullptr};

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
