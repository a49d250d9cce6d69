// Database objects made from the marked items of the OMT document: data models of a model's
// diagram that carry the HLA types, the fixed records, the object classes and the interactions
// as data classes (their declarations annotated for the interface parser), and federation
// items that publish or subscribe the classes and interactions. An object of the name made is
// replaced, so that a second run leaves one object per item with the newest declarations.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/code_text.h"
#include "core/ctypes.h"
#include "core/identifiers.h"
#include "core/log_file.h"
#include "core/strings.h"
#include "core/type_codes.h"
#include "models/data_model.h"
#include "models/model.h"
#include "models/model_list.h"
#include "networks/hla/fed_item.h"
#include "networks/hla/fed_list.h"
#include "networks/hla/hla_def.h"
#include "networks/hla/omt_def.h"
#include "networks/net_box.h"

namespace {

// Data models are placed from the start position 150 apart, a row lower (100) once the
// position passes 1500.
constexpr int kModelStep = 150, kModelRowStep = 100, kModelRowEnd = 1500;

// The federation items made so far in each direction (publishing, subscribing); never reset.
int g_fedItemCounters[2] = {0, 0};

std::string identifier(const std::string& name) {
  const char* id = strToIdentifier(name.c_str(), ".");
  return id ? id : "";
}

enum class Role { Field, Attribute, Parameter };

// A member of a record, class or interaction as the data-model lines need it.
struct Member {
  std::string name, type, cardinality, semantics;
};

std::string cTypeOf(OmtDef& doc, const std::string& type) {
  const char* c = doc.settings ? doc.settings->getCppType(type.c_str()) : convHlaTypeToC(type.c_str());
  return c ? c : type;
}

bool isKind(OmtDef& doc, int kind, const std::string& type) {
  return doc.find(kind, type.c_str()) != nullptr;
}

bool isClassType(OmtDef& doc, const std::string& type) {
  return isKind(doc, OMT_Class, type) || isKind(doc, OMT_Interaction, type);
}

// A semantics text stays on its declaration line.
std::string oneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

// The declaration line of a member, annotated for the interface parser: an enumeration with
// its LIST (and DEF for attributes and parameters), a nested class with INTF, a plain value
// with HINT; records and arrays are not annotated.
std::string declaration(OmtDef& doc, const Member& m, Role role) {
  const std::string f = identifier(m.name);
  std::string line;
  if (auto* e = static_cast<OmtEnum*>(doc.find(OMT_Enumeration, m.type.c_str()))) {
    line = "   " + std::string(e->cTypeName()) + " " + f + "; //&&  LIST[";
    for (size_t i = 0; i < e->enumerators.size(); i++) {
      if (i) line += ", ";
      line += e->enumerators[i].name + "=" + std::to_string(e->enumerators[i].value);
    }
    line += "] ";
    if (role != Role::Field) {
      std::string first = e->enumerators.empty() ? "" : e->enumerators[0].name;
      first = first.substr(0, first.find('='));
      line += " DEF[" + first + "] ";
    }
  } else if (role == Role::Parameter && isKind(doc, OMT_Simple, m.type)) {
    line = "   " + cTypeOf(doc, m.type) + " " + f + "; //&&";
  } else {
    const int count = atoi(m.cardinality.c_str());
    line = "   " + cTypeOf(doc, m.type) + " " + f;
    if (role != Role::Parameter && count >= 2) line += "[" + std::to_string(count) + "]";
    line += "; ";
    if (isClassType(doc, m.type))
      line += "//&& INTF[" + m.type + "] ";
    else if (!isKind(doc, OMT_Complex, m.type) && !isKind(doc, OMT_Variant, m.type) &&
             !isKind(doc, OMT_Array, m.type))
      line += "//&& ";
  }
  if (line.find("//&&") != std::string::npos) return line + " HINT[" + oneLine(m.semantics) + "]\n";
  return line + "\n";
}

std::string declarations(OmtDef& doc, const std::vector<Member>& members, Role role) {
  std::string out = "\n\n";
  for (const Member& m : members) out += declaration(doc, m, role);
  return out;
}

// An array item that the type definitions write as a vector (dynamic, or more than one
// element); a single element is a pointer.
bool isVectorArray(OmtDef& doc, const std::string& type) {
  auto* a = static_cast<OmtArray*>(doc.find(OMT_Array, type.c_str()));
  if (!a) return false;
  const std::string& card = a->cardinality;
  if (strEqualNoCase(card.c_str(), "dynamic")) return true;
  if (!card.empty() && card[0] == '[') {
    const size_t dots = card.find("..");
    return dots == std::string::npos || atoi(card.c_str() + dots + 2) >= 1;
  }
  return atoi(card.c_str()) > 1;
}

// The init text: booleans set to false, strings and vectors emptied, everything else zeroed.
// A string or vector is emptied through its own clear(): zeroing its bytes would break it.
std::string initText(OmtDef& doc, const std::vector<Member>& members) {
  std::string out =
      "// General Object Interface.\n// Put here code to init the data model attributes.\n\n";
  for (const Member& m : members) {
    const std::string f = identifier(m.name);
    const std::string c = cTypeOf(doc, m.type);
    const bool container = m.type == "String" || c.compare(0, 5, "std::") == 0 || isVectorArray(doc, m.type);
    if (strEqualNoCase(m.type.c_str(), "boolean") || strEqualNoCase(m.type.c_str(), "bool"))
      out += "   " + f + " = false;\n";
    else if (container && atoi(m.cardinality.c_str()) >= 2)
      out += "   for (auto& e : " + f + ") e.clear();\n";
    else if (container)
      out += "   " + f + ".clear();\n";
    else
      out += "   memset(&" + f + ", 0, sizeof(" + f + "));\n";
  }
  return out;
}

std::vector<Member> membersOf(OmtComplex* r) {
  std::vector<Member> out;
  for (const OmtField& f : r->fields) out.push_back({f.name, f.dataType, f.cardinality, f.semantics});
  return out;
}

std::vector<Member> membersOf(OmtClass* c) {
  std::vector<Member> out;
  for (const OmtAttribute& a : c->attributes)
    out.push_back({a.name, a.dataType, a.cardinality, a.semantics});
  return out;
}

std::vector<Member> membersOf(OmtInteraction* c) {
  std::vector<Member> out;
  for (const HlaRecordField& p : c->parameters) out.push_back({p.name, p.dataType, "1", p.semantics});
  return out;
}

// What a member of a model is, for the lines that name it.
std::string memberWord(Base* obj) {
  switch (obj->type) {
    case TT_Component: return "component";
    case TT_DataModel: return "data model";
    case TT_Matlab: return "MATLAB function";
    case TT_Simulink: return "Simulink model";
    case TT_GlStudio: return "GL Studio model";
    default: return getTypeTag(obj->type);
  }
}

// The generated names of one run and what gave them; a second claim of a name refuses the run
// with a line naming both.
class NameCheck {
 public:
  explicit NameCheck(ModelRep* models) : models_(models) {}

  bool claim(const std::string& name, const std::string& what) {
    auto [at, fresh] = taken_.emplace(name, what);
    if (fresh) return true;
    return refuse(at->second, what, name);
  }
  // A data-model name: also refused when a member of another kind (or another model's) holds
  // it, which the model would not replace.
  bool claimModel(const std::string& name, const std::string& what) {
    if (!claim(name, what)) return false;
    Base* own = models_->findByTypeName(TT_DataModel, name.c_str());
    Base* other = models_->findByTypeName(ALL, name.c_str());
    if (other && other != own) return refuse(memberWord(other) + " <" + name + ">", what, name);
    ModelList* list = models_->manager();
    other = list ? list->findObject(ALL, name.c_str()) : nullptr;
    if (other && other != own && other != models_)
      return refuse(memberWord(other) + " <" + name + "> of another model", what, name);
    if (other == models_) return refuse("the model <" + name + ">", what, name);
    return true;
  }
  // The members of one data model, each name once.
  bool claimMembers(const std::vector<Member>& members, const std::string& owner) {
    std::map<std::string, std::string> seen;
    for (const Member& m : members) {
      const std::string n = identifier(m.name);
      auto [at, fresh] = seen.emplace(n, m.name);
      if (!fresh)
        return refuse("<" + at->second + "> of " + owner, "<" + m.name + "> of " + owner, n);
    }
    return true;
  }

 private:
  static bool refuse(const std::string& a, const std::string& b, const std::string& name) {
    if (logFile)
      fprintf(logFile, "Cannot generate: %s and %s both give the C name <%s>; nothing made\n",
              a.c_str(), b.c_str(), name.c_str());
    return false;
  }
  ModelRep* models_;
  std::map<std::string, std::string> taken_;
};

// The data model of that name made anew at (x, y): an existing one is deleted first.
DModRep* freshModel(ModelRep* models, const std::string& name, int x, int y) {
  if (Base* old = models->findByTypeName(TT_DataModel, name.c_str())) models->removeMember(old);
  return dynamic_cast<DModRep*>(models->createMember(TT_DataModel, x, y, name.c_str()));
}

// The data model of that name, or a new one at (x, y) with MODEL_ONLY and INSTANCIATE on.
DModRep* modelFoundOrMade(ModelRep* models, const std::string& name, int x, int y) {
  if (auto* d = dynamic_cast<DModRep*>(models->findByTypeName(TT_DataModel, name.c_str()))) return d;
  auto* d = dynamic_cast<DModRep*>(models->createMember(TT_DataModel, x, y, name.c_str()));
  if (d) {
    d->modelOnly = 1;
    d->instanciate = 1;
  }
  return d;
}

void setVariablesText(DModRep* d, const std::string& lines) {
  const char* inserted = strInsert(lines.c_str(), d->getVariables(), "public:", 0);
  std::string text = inserted ? inserted : lines;
  d->setVariables(&text[0]);
}

void setInitText(DModRep* d, std::string text) { d->setInit(&text[0]); }

// The include text: the part's default text followed by the typedefs. A second run writes
// them again in place of the first run's, which would otherwise be defined twice.
void setTypedefInclude(DModRep* d, const std::string& text) {
  std::string all = std::string(d->defaultInclude()) + text;
  d->setInclude(&all[0]);
}

void linkToItem(DModRep* d, OmtRep* item) {
  d->omtItem = item;
  d->omtKind = TT_OmtItem;
  snprintf(d->omtName, sizeof d->omtName, "%s", item->omtName.c_str());
}

// Walks the diagram positions of the new data models.
struct Placement {
  int startX, x, y;
  void next() {
    x += kModelStep;
    if (x > kModelRowEnd) {
      x = startX;
      y += kModelRowStep;
    }
  }
};

std::vector<OmtRep*> markedOf(OmtDef& doc, int kind) {
  std::unique_ptr<std::vector<OmtRep*>> all(doc.newListOf(kind, 1));
  std::vector<OmtRep*> out;
  for (OmtRep* it : *all)
    if (it->mark) out.push_back(it);
  return out;
}

// The marked classes or interactions that are not MOM items, sorted by name.
std::vector<OmtRep*> markedNonMom(OmtDef& doc, int kind) {
  std::vector<OmtRep*> out;
  for (OmtRep* it : markedOf(doc, kind))
    if (!it->isMom()) out.push_back(it);
  return out;
}

// The C names that the type definitions of the list declare: each type and each enumerator
// (numbered as writeEnumTypedefs numbers the list's enumerations).
bool typeNamesDistinct(NameCheck& check, const std::vector<OmtRep*>& list) {
  int number = 0;
  for (OmtRep* it : list) {
    if (!check.claim(identifier(it->omtName), std::string(it->kindLabel()) + " <" + it->omtName + ">"))
      return false;
    if (it->kind != OMT_Enumeration) continue;
    auto* e = static_cast<OmtEnum*>(it);
    number++;
    for (const HlaEnumerator& en : e->enumerators) {
      std::string c = identifier(en.name);
      if (e->prefixed()) c = "e" + std::to_string(number) + "_" + c;
      if (!check.claim(c, "enumerator <" + en.name + "> of <" + e->omtName + ">")) return false;
    }
  }
  return true;
}

// The parents named before their models were made (a subclass sorted before its parent) are
// bound once all are made.
void bindParents(const std::vector<DModRep*>& made) {
  for (DModRep* d : made) {
    const std::string parent = d->inherit;
    if (!parent.empty()) d->setInherit(parent.c_str());
  }
}

// What sets the models of classes apart from those of interactions.
struct ItemModels {
  int kind;            // OMT_Class or OMT_Interaction
  const char* label;   // in the diagnostics: "class <name>"
  Role role;           // of the members' declarations
  bool withInit;       // the models set their members' initial values
};

// One model for each marked item that is not a MOM item, "hla" and its name: a subclass
// inherits its parent's model, any other uses the base model and the class types its members
// name. Nothing is made when a name is taken already or two members clash.
template <class Item>
int makeItemModels(OmtDef& doc, const ItemModels& its, int x, int y, ModelRep* models,
                   const char* baseName) {
  if (!models) return 0;
  std::vector<OmtRep*> items = markedNonMom(doc, its.kind);
  NameCheck check(models);
  for (OmtRep* it : items) {
    const std::string what = std::string(its.label) + " <" + it->omtName + ">";
    if (!check.claimModel("hla" + identifier(it->omtName), what) ||
        !check.claimMembers(membersOf(static_cast<Item*>(it)), what))
      return 0;
  }
  Placement at{x, x, y};
  std::vector<DModRep*> made;
  for (OmtRep* it : items) {
    auto* c = static_cast<Item*>(it);
    DModRep* d = freshModel(models, "hla" + identifier(c->omtName), at.x, at.y);
    if (!d) return 0;
    linkToItem(d, c);
    const std::vector<Member> members = membersOf(c);
    OmtRep* parent = c->getSuper();
    if (parent && !parent->isMom()) {
      d->setInherit(("hla" + identifier(parent->omtName)).c_str());
    } else {
      d->addUses(identifier(baseName ? baseName : "").c_str());
      for (const Member& m : members)
        if (isClassType(doc, m.type)) d->addUses(m.type.c_str());
    }
    setVariablesText(d, declarations(doc, members, its.role));
    if (its.withInit) setInitText(d, initText(doc, members));
    made.push_back(d);
    at.next();
  }
  bindParents(made);
  return 1;
}

}  // namespace

void OmtDef::fedItemPlace(int direction, int n, int* x, int* y) {
  *x = 70 * n + 30;
  if (direction == 0)
    *y = n % 2 ? 400 : 300;
  else
    *y = n % 2 ? 600 : 700;
}

int OmtDef::makeTypeModels(int x, ModelRep* models, const char* baseName) {
  if (!models || !baseName) return 0;
  const std::string base = identifier(baseName);
  std::vector<OmtRep*> basic = markedOf(*this, OMT_Basic);
  std::vector<OmtRep*> simple = markedOf(*this, OMT_Simple);
  std::vector<OmtRep*> enums = markedOf(*this, OMT_Enumeration);
  std::vector<OmtRep*> records;
  for (int i = 0; i < count(); i++)
    if (item(i)->mark && (item(i)->kind == OMT_Complex || item(i)->kind == OMT_Variant))
      records.push_back(item(i));
  std::vector<OmtRep*> arrays;
  for (int i = 0; i < count(); i++)
    if (item(i)->kind == OMT_Array) arrays.push_back(item(i));
  sortItems(arrays);

  const char* const suffixes[4] = {"_basic", "_enum", "_struct", "_array"};
  NameCheck check(models);
  std::vector<OmtRep*> declared;
  for (OmtRep* it : basic) {
    // A basic type the C language already has, or that maps onto its own name, declares
    // nothing.
    const std::string n = identifier(it->omtName);
    if (!strIsCType(n.c_str()) && convHlaTypeToC(it->omtName.c_str()) != n) declared.push_back(it);
  }
  for (auto* list : {&simple, &enums, &records, &arrays})
    for (OmtRep* it : *list)
      if (it->mark) declared.push_back(it);
  if (!typeNamesDistinct(check, declared)) return 0;
  if (!check.claimModel(base, "the type model <" + base + ">")) return 0;
  for (const char* s : suffixes)
    if (!check.claimModel(base + s, "the type model <" + base + s + ">")) return 0;

  DModRep* top = modelFoundOrMade(models, base, x, 100);
  if (!top) return 0;
  // Every marked simple type is written, whatever an earlier writing remembered, and section
  // 92 later writes its own in full.
  forgetWrittenTypedefs();
  // The basic representations the marked types use come first: the records' fields and the
  // arrays' elements name them.
  std::string basicText;
  for (OmtRep* it : basic) basicText += writeBasicTypedef(static_cast<OmtBasic*>(it));
  const std::string texts[4] = {basicText + writeSimpleTypedefs(simple), writeEnumTypedefs(enums),
                                writeRecordTypedefs(records), writeArrayTypedefs(arrays)};
  forgetWrittenTypedefs();
  for (int i = 0; i < 4; i++) {
    DModRep* d = modelFoundOrMade(models, base + suffixes[i], x - kModelStep, 100 * (i + 1));
    if (!d) return 0;
    setTypedefInclude(d, texts[i]);
    top->addUses(d->name);
  }
  return 1;
}

int OmtDef::makeRecordModels(int x, int y, ModelRep* models) {
  if (!models) return 0;
  std::vector<OmtRep*> records = markedOf(*this, OMT_Complex);
  NameCheck check(models);
  for (OmtRep* it : records) {
    const std::string n = identifier(it->omtName);
    if (!check.claimModel(n, "record <" + it->omtName + ">") ||
        !check.claimMembers(membersOf(static_cast<OmtComplex*>(it)), "<" + it->omtName + ">"))
      return 0;
  }
  Placement at{x, x, y};
  for (OmtRep* it : records) {
    auto* r = static_cast<OmtComplex*>(it);
    DModRep* d = freshModel(models, identifier(r->omtName), at.x, at.y);
    if (!d) return 0;
    d->modelOnly = 1;
    d->instanciate = 1;
    const std::vector<Member> members = membersOf(r);
    for (const Member& m : members)
      if (isClassType(*this, m.type)) d->addUses(m.type.c_str());
    setVariablesText(d, declarations(*this, members, Role::Field));
    setInitText(d, initText(*this, members));
    at.next();
  }
  return 1;
}

int OmtDef::makeClassModels(int x, int y, ModelRep* models, const char* baseName) {
  return makeItemModels<OmtClass>(*this, {OMT_Class, "class", Role::Attribute, true}, x, y,
                                  models, baseName);
}

int OmtDef::makeInteractionModels(int x, int y, ModelRep* models, const char* baseName) {
  return makeItemModels<OmtInteraction>(
      *this, {OMT_Interaction, "interaction", Role::Parameter, false}, x, y, models, baseName);
}

int OmtDef::makeFedItems(int kind, NetOwner* nets) {
  if (!nets) nets = NetOwner::of(currentNetworksLink());
  if (!nets) return 0;
  const int entryKind = kind == OMT_Class ? SOM_ObjectClass : SOM_Interaction;
  const int memberKind = kind == OMT_Class ? SOM_Attribute : SOM_Parameter;
  for (OmtRep* it : markedNonMom(*this, kind)) {
    const bool publishes = kind == OMT_Class ? static_cast<OmtClass*>(it)->publish != 0
                                             : static_cast<OmtInteraction*>(it)->publish != 0;
    const bool subscribes = kind == OMT_Class ? static_cast<OmtClass*>(it)->subscribe != 0
                                              : static_cast<OmtInteraction*>(it)->subscribe != 0;
    for (int direction = 0; direction < 2; direction++) {
      if (!(direction == 0 ? publishes : subscribes)) continue;
      const std::string name = (direction == 0 ? "p" : "s") + std::string(strCapitalize(it->omtName.c_str()));
      if (Base* old = nets->findByName(TT_FedItem, name.c_str())) nets->remove(old);
      const int n = ++g_fedItemCounters[direction];
      int px = 0, py = 0;
      fedItemPlace(direction, n, &px, &py);
      // Direction and kind are set before the item joins the manager, which files it in the
      // open folder of its direction's tree.
      auto* fed = new FedItem(px, py, name.c_str());
      fed->setDirection(direction);
      fed->setKind(kind == OMT_Class ? 0 : 1);
      if (!nets->add(fed)) {
        delete fed;
        return 0;
      }
      // Without the definition of an HLA manager the class gets no further item.
      if (!fed->owner) break;
      HlaDef& def = fed->owner->def;
      HlaClass* record = def.findClassRecord(entryKind, it->omtName.c_str());
      if (!record) continue;
      fed->addEntry(record);
      if (record->kind != entryKind) continue;
      auto& list = kind == OMT_Class ? def.objectClasses : def.interactionClasses;
      for (auto& r : list)
        if (r->kind == memberKind && r->parent == record->name) fed->addEntry(r.get());
    }
  }
  return 1;
}

int OmtDef::makeClassFedItems(NetOwner* networks) { return makeFedItems(OMT_Class, networks); }

int OmtDef::makeInteractionFedItems(NetOwner* networks) {
  return makeFedItems(OMT_Interaction, networks);
}
