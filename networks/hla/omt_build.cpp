// The OMT document brought up to date from an object model read from a FOM file: every record
// finds its item (by kind and name) or gets a new one, whose fields the record overwrites.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/ctypes.h"
#include "core/identifiers.h"
#include "core/log_file.h"
#include "core/strings.h"
#include "database/record_io.h"
#include "networks/hla/fed_list.h"
#include "networks/hla/omt_def.h"

#include "database/database.h"

namespace {

// strCollapseBlanks edits its buffer in place, so the text is first copied into a vector with a
// terminating zero. The model's record stays as read, and an empty text still gives a valid buffer
// of one byte.
std::string collapsed(const std::string& s) {
  std::vector<char> b(s.begin(), s.end());
  b.push_back('\0');
  strCollapseBlanks(b.data());
  return b.data();
}

// A null from strToIdentifier becomes "", so that a string can be built from it. Item names, type
// references and, in linkParents, parent names go through this same conversion, which lets them
// match each other later.
std::string identifier(const std::string& s) {
  const char* r = strToIdentifier(s.c_str(), ".");
  return r ? r : "";
}

const char* momText(const std::string& name) {
  return isMomName(name.c_str()) ? "true" : "false";
}

bool oneOf(const std::string& s, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (strEqualNoCase(s.c_str(), w)) return true;
  return false;
}

// The entry named like its type gets the first letter of its name in the other case.
void untangle(std::string& name, const std::string& type) {
  if (name == type) name = strToggleFirstCase(name.c_str());
}

void logLine(const char* format, const std::string& a, const std::string& b,
             const std::string& c = "") {
  if (logFile) fprintf(logFile, format, a.c_str(), b.c_str(), c.c_str());
}

}  // namespace

namespace {

// The document's items by kind and name, in document order (a large model finds its items
// without walking the document for each record).
struct ItemIndex {
  std::unordered_map<std::string, std::vector<OmtRep*>> byName;
  // The kind's digits end at the first colon, so names that hold colons cannot make two kinds
  // collide: kind 3 with "A:B" gives "3:A:B".
  static std::string key(int kind, const std::string& n) { return std::to_string(kind) + ":" + n; }
  explicit ItemIndex(OmtDef& doc) {
    for (int i = 0; i < doc.count(); i++)
      byName[key(doc.item(i)->kind, doc.item(i)->omtName)].push_back(doc.item(i));
  }
  std::vector<OmtRep*>* find(int kind, const std::string& n) {
    auto at = byName.find(key(kind, n));
    return at == byName.end() ? nullptr : &at->second;
  }
  void add(OmtRep* it) { byName[key(it->kind, it->omtName)].push_back(it); }
};

// The item of that kind and name, or a new one appended to the document.
template <class Item>
Item* itemFor(OmtDef& doc, ItemIndex& index, int kind, const char* n) {
  // Of several items with the same kind and name, the first in document order is updated. The
  // casts rely on Item being the class that newOmtItem makes for this kind.
  if (auto* same = index.find(kind, n)) return static_cast<Item*>(same->front());
  auto* it = static_cast<Item*>(newOmtItem(kind, 0, 0, n));
  it->BaseItem::newId();
  // The item goes straight into the list, not through OmtDef::add, which would rename it when an
  // item of another kind already has the name; type references and the index need the name
  // unchanged.
  doc.items.addElem(it, UNIQ);
  index.add(it);
  return it;
}

}  // namespace

void OmtDef::importFom(HlaDef* model) {
  if (!model) {
    // With no model given, the one held by the FedList that fedListOf finds is used; without such
    // an entry the document stays untouched.
    FedList* hla = fedListOf(nullptr);
    if (!hla) return;
    model = &hla->def;
  }
  name = fieldCut(model->federationName, 256);
  // Only this model's records are linked (a copied document may point into another's).
  for (int i = 0; i < items.count(); i++) item(i)->fomRecord = nullptr;
  // Built before the first record is taken, so items from an earlier import are found and updated
  // in place. Items that the model does not mention are left as they are by the record loops.
  ItemIndex index(*this);

  for (auto& r : model->basicData) {
    auto* it = itemFor<OmtBasic>(*this, index, OMT_Basic, identifier(r->name).c_str());
    it->mom = momText(r->name);
    it->size = r->size;
    it->endian = fieldCut(r->endian, 20);
    it->encoding = collapsed(r->encoding);
    it->interpretation = collapsed(r->interpretation);
  }
  for (auto& r : model->simpleData) {
    auto* it = itemFor<OmtSimple>(*this, index, OMT_Simple, identifier(r->name).c_str());
    it->mom = momText(r->name);
    it->representation = fieldCut(r->representation, 512);
    it->units = fieldCut(r->units, 50);
    it->unitsNotes = fieldCut(r->unitsNotes, 64);
    it->resolution = fieldCut(r->resolution, 10);
    it->accuracy = fieldCut(r->accuracy, 50);
    it->semantics = collapsed(r->semantics);
  }
  int enumTop = maxIndex(OMT_Enumeration);  // the highest enumeration number so far
  for (auto& r : model->enumData) {
    const std::string n = identifier(r->name);
    // Must be asked before itemFor, which files a new item in the index and would make a new
    // enumeration look like an old one.
    const bool fresh = !index.find(OMT_Enumeration, n);
    // maxIndex answers a large negative number for a document without enumerations; raised to 0 it
    // makes the first number 1. With numbers 1 and 4 present the next is 5.
    const int number = std::max(enumTop, 0) + 1;
    auto* it = itemFor<OmtEnum>(*this, index, OMT_Enumeration, n.c_str());
    if (fresh) {
      it->id = number;
      enumTop = number;
    }
    it->mom = momText(r->name);
    it->representation = fieldCut(r->representation, 30);
    it->nameNotes = fieldCut(r->nameNotes, 64);
    it->semantics = collapsed(r->semantics);
    it->size = cTypeBitSize(convHlaTypeToC(r->representation.c_str()));
    for (const HlaEnumerator& e : r->enumerators) {
      const std::string en = fieldCut(identifier(e.name), 512);
      // An enumerator already there takes the new value, a new one is appended, and those missing
      // from the model stay.
      if (HlaEnumerator* have = it->findEnumerator(en.c_str()))
        have->value = e.value;
      else
        it->addEnumerator(en.c_str(), e.value);
    }
  }
  for (auto& r : model->arrayData) {
    auto* it = itemFor<OmtArray>(*this, index, OMT_Array, identifier(r->name).c_str());
    it->mom = momText(r->name);
    it->dataType = fieldCut(identifier(r->dataType), 512);
    it->cardinality = fieldCut(r->cardinality, 30);
    it->encoding = fieldCut(r->encoding, 30);
    it->semantics = collapsed(r->semantics);
  }
  for (auto& r : model->fixedRecords) {
    auto* it = itemFor<OmtComplex>(*this, index, OMT_Complex, identifier(r->name).c_str());
    it->mom = momText(r->name);
    it->nameNotes = fieldCut(r->nameNotes, 64);
    it->semantics = collapsed(r->semantics);
    for (const HlaRecordField& f : r->fields) {
      std::string fn = fieldCut(identifier(f.name), 512);
      const std::string type = fieldCut(identifier(f.dataType), 512);
      // Has to come before findField: the stored name is the changed one, so looking up the
      // unchanged name on a second import would append the field again.
      untangle(fn, type);
      OmtField* e = it->findField(fn.c_str());
      if (!e) {
        it->fields.push_back(OmtComplex::newField());
        e = &it->fields.back();
      }
      e->name = fn;
      e->dataType = type;
      e->nameNotes = fieldCut(f.nameNotes, 66);
      e->semantics = collapsed(f.semantics);
      // HlaRecordField has no counterpart for these five, so they are emptied rather than left
      // with values from newField or an earlier import.
      e->resolution.clear();
      e->cardinality.clear();
      e->units.clear();
      e->accuracy.clear();
      e->accuracyCondition.clear();
    }
  }
  for (auto& r : model->variantRecords) {
    auto* it = itemFor<OmtVariant>(*this, index, OMT_Variant, identifier(r->name).c_str());
    it->mom = momText(r->name);
    it->nameNotes = fieldCut(r->nameNotes, 64);
    it->semantics = collapsed(r->semantics);
    OmtField& d = it->discriminant;
    d.name = fieldCut(identifier(r->discriminant), 512);
    d.dataType = fieldCut(identifier(r->dataType), 512);
    untangle(d.name, d.dataType);
    d.resolution.clear();
    d.cardinality.clear();
    d.units.clear();
    d.accuracy.clear();
    d.accuracyCondition.clear();
    d.nameNotes.clear();
    d.semantics.clear();
    for (const HlaAlternative& a : r->alternatives) {
      std::string an = fieldCut(identifier(a.name), 512);
      const std::string type = fieldCut(identifier(a.dataType), 512);
      untangle(an, type);
      OmtField* e = it->findField(an.c_str());
      if (!e) {
        it->fields.push_back(OmtComplex::newField());
        e = &it->fields.back();
      }
      e->name = an;
      e->dataType = type;
      e->nameNotes.clear();
      e->semantics = collapsed(a.semantics);
    }
  }

  // Classes and interactions: the item found by name and scope (or by name among the items
  // not linked yet), numbered after the items of that kind already there.
  auto findScoped = [&index](int kind, const std::string& n, const std::string& scope) {
    auto* same = index.find(kind, n);
    if (!same) return static_cast<OmtRep*>(nullptr);
    for (OmtRep* it : *same)
      if (scope.empty() || (it->hasSuper() && it->getSuper()->omtName == scope)) return it;
    // Second choice: an item without a superclass, such as one made earlier in this import, since
    // the superclass pointers are set later by relink.
    for (OmtRep* it : *same)
      if (!it->hasSuper()) return it;
    return static_cast<OmtRep*>(nullptr);
  };
  // Counting starts at the number of classes already there, and each class record takes the next
  // number, also when its item existed before. With 3 classes in the document the first record
  // gets 4.
  int number = countOf(OMT_Class);
  OmtClass* cls = nullptr;
  // Record order carries the structure: an attribute record belongs to the class record last met,
  // which cls holds. Attributes before the first class are skipped.
  for (auto& r : model->objectClasses) {
    if (r->kind == 0) {
      const std::string n = identifier(r->name);
      cls = static_cast<OmtClass*>(findScoped(OMT_Class, n, r->parent));
      if (!cls) {
        cls = new OmtClass(0, 0, n.c_str());
        cls->BaseItem::newId();
        items.addElem(cls, UNIQ);
        index.add(cls);
      }
      cls->ident = ++number;
      // These are substring tests, so "PublishSubscribe" sets both flags, while the attributes
      // below compare whole words.
      cls->publish = r->sharing.find("Publish") != std::string::npos;
      cls->subscribe = r->sharing.find("Subscribe") != std::string::npos;
      // -1 stands for not linked; linkParents puts the parent's identifier here once the classes
      // have their numbers.
      cls->superId = -1;
      // Points into the model, which keeps ownership; linkParents reads the parent name through
      // it, so the record must still exist at that step.
      cls->fomRecord = r.get();
      cls->nameNotes = fieldCut(r->nameNotes, 64);
      cls->semantics = collapsed(r->semantics);
      cls->mom = momText(r->name);
      continue;
    }
    if (r->kind != 1 || !cls) continue;
    const std::string an = fieldCut(identifier(r->name), 512);
    OmtAttribute* a = cls->findAttribute(an.c_str());
    if (!a) {
      cls->attributes.push_back(OmtClass::newAttribute());
      a = &cls->attributes.back();
    }
    a->name = an;
    a->dataType = fieldCut(identifier(r->dataType), 512);
    a->updateType = fieldCut(r->updateType, 15);
    a->updateCondition = fieldCut(r->updateCondition, 40);
    a->updateConditionNotes = fieldCut(r->updateConditionNotes, 67);
    // Ownership gives divest, acquire or both. An empty text and the words for no transfer leave
    // both at 0 silently; an unknown word does so with a warning. "TA" sets both, and the model's
    // default "Neither" sets none.
    const std::string& own = r->ownership;
    a->divest = a->acquire = 0;
    if (oneOf(own, {"t", "transfer", "divest"})) a->divest = 1;
    else if (oneOf(own, {"a", "accept", "acquire"})) a->acquire = 1;
    else if (oneOf(own, {"ta", "transferAccept", "divestAcquire"})) a->divest = a->acquire = 1;
    else if (!own.empty() && !oneOf(own, {"neither", "notransfer", "no-transfer"}))
      logLine("Warning: Class<%s>Attribute<%s> ownership<%s> unknown!\n", cls->omtName, an, own);
    // Sharing is read the same way, except that an empty text is reported too: "R" gives subscribe
    // alone, the default "PublishSubscribe" gives both.
    const std::string& share = r->sharing;
    a->publish = a->subscribe = 0;
    if (oneOf(share, {"u", "update", "publish"})) a->publish = 1;
    else if (oneOf(share, {"r", "reflect", "subscribe"})) a->subscribe = 1;
    else if (oneOf(share, {"ur", "updateReflect", "publishSubscribe"})) a->publish = a->subscribe = 1;
    else
      logLine("Warning: Class<%s>Attribute<%s> sharing<%s> unknown!\n", cls->omtName, an, share);
    a->transportation = fieldCut(r->transportation, 20);
    a->order = fieldCut(r->order, 20);
    a->dimensions = fieldCut(r->dimensions, 32);
    a->nameNotes = fieldCut(r->nameNotes, 64);
    a->semantics = collapsed(r->semantics);
  }

  number = countOf(OMT_Interaction);
  OmtInteraction* in = nullptr;
  for (auto& r : model->interactionClasses) {
    if (r->kind == 2) {
      const std::string n = identifier(r->name);
      in = static_cast<OmtInteraction*>(findScoped(OMT_Interaction, n, r->parent));
      if (!in) {
        in = new OmtInteraction(0, 0, n.c_str());
        in->BaseItem::newId();
        items.addElem(in, UNIQ);
        index.add(in);
      }
      in->ident = ++number;
      in->publish = r->sharing.find("Publish") != std::string::npos;
      in->subscribe = r->sharing.find("Subscribe") != std::string::npos;
      in->transportation = fieldCut(r->transportation, 20);
      in->order = fieldCut(r->order, 20);
      in->dimensions = fieldCut(r->dimensions, 32);
      in->superId = -1;
      in->fomRecord = r.get();
      in->nameNotes = fieldCut(r->nameNotes, 64);
      in->semantics = collapsed(r->semantics);
      in->mom = momText(r->name);
      continue;
    }
    if (r->kind != 3 || !in) continue;
    std::string pn = fieldCut(identifier(r->name), 512);
    HlaRecordField* p = in->findParameter(pn.c_str());
    if (!p) {
      in->parameters.push_back(OmtInteraction::newParameter());
      p = &in->parameters.back();
    }
    p->name = pn;
    p->dataType = fieldCut(identifier(r->dataType), 512);
    p->nameNotes = fieldCut(r->nameNotes, 64);
    p->semantics = collapsed(r->semantics);
  }

  // Parent links: the nearest item before, of that kind, named like the record's parent.
  auto linkParents = [this](int kind, const char* message) {
    std::unordered_map<std::string, OmtRep*> latest;  // the last item of each name met so far
    for (int i = 0; i < items.count(); i++) {
      OmtRep* it = item(i);
      if (it->kind != kind) continue;
      const bool linked = it->fomRecord && !it->fomRecord->parent.empty();
      // The parent name gets the same conversion as the item names; compared as read, a name that
      // the conversion changes would not match.
      const std::string parent = linked ? identifier(it->fomRecord->parent) : std::string();
      auto at = linked ? latest.find(parent) : latest.end();
      OmtRep* found = at != latest.end() ? at->second : nullptr;
      // Entered after the look-up, so an item whose parent has the item's own name links to an
      // earlier item and not to itself. Items without a record are entered too and can serve as
      // parents.
      latest[it->omtName] = it;
      if (!linked) continue;
      if (!found) {
        logLine(message, it->omtName, parent);
        continue;
      }
      if (kind == OMT_Class)
        static_cast<OmtClass*>(it)->superId = found->getIdent();
      else
        static_cast<OmtInteraction*>(it)->superId = found->getIdent();
    }
  };
  linkParents(OMT_Class, "Error: cannot link Class <%s> with parent <%s>\n");
  linkParents(OMT_Interaction, "Error: cannot link Interaction <%s> with parent <%s>\n");

  // Comes before the layout, because relink resolves the superclass numbers just stored and can
  // add standard types that need a place too. layout(0) places the items still at 0,0 and leaves
  // the others where they are.
  relink();
  layout(0);
}
