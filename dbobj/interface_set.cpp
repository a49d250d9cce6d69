/*
 * Holds the classes of one interface and fills, aligns, copies and stores them together.
 * addFromObject picks the declaration text by object type, takes or creates the class of that
 * name, and lets CInterface do the parsing, so a refresh reuses existing classes. Most other
 * methods pass a request on to the classes in list order, pairing classes of two sets by name.
 * Sets nest: a variable may hold a set, and owningVariable leads back up, which getFullName and
 * isOwnerType follow. changeCount and lastChanged describe edits since the last load or reset, so
 * methods that replace the content clear them.
 */
#include "dbobj/interface_set.h"

#include <cstring>
#include <string>

#include "core/strings.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "dbobj/base.h"
#include "dbobj/base_obj.h"
#include "dbobj/interface_services.h"
#include "dbobj/services.h"

namespace {

// The bracketed text after a tag that starts at p (p points at the tag); *after receives the
// place after the closing ']' (or the end).
std::string bracketed(const char* p, size_t tagLength, const char** after) {
  const char* start = p + tagLength;
  const char* close = std::strchr(start, ']');
  // Without a closing bracket the text runs to the end of the string and *after lands on the
  // terminator, which ends the caller's scan.
  size_t n = close ? (size_t)(close - start) : std::strlen(start);
  *after = close ? close + 1 : start + n;
  return std::string(start, n);
}

// Depth of nested base data models followed by addFromObject (a chain that loops stops).
constexpr int kMaxBaseDepth = 64;

// True when a class holding the name held is the class of name: a class keeps its name cut to
// the size of its field, so a longer name is compared as the class would hold it (compared
// whole, an object with a longer name never found its own class, and each refresh added one).
bool isClassNamed(const char* held, const char* name) {
  // The held name is already cut, so only the wanted one needs it. Two long names that differ only
  // beyond the cut count as the same class.
  char cut[sizeof CInterface::name];
  copyField(cut, sizeof cut, name);
  return std::strcmp(held, cut) == 0;
}

}  // namespace

UsrInterface::UsrInterface(Base* owner, const char* setName) : ownerObject(owner) {
  copyField(name, sizeof(name), setName);
}

UsrInterface::~UsrInterface() { clear(ALL); }

// Another set gets the full copy below; a target that is not a set is left to the base class.
ItemRoot* UsrInterface::copyTo(ItemRoot* target) {
  UsrInterface* set = dynamic_cast<UsrInterface*>(target);
  if (set == nullptr) return ItemRoot::copyTo(target);
  copyTo(set);
  return target;
}

UsrInterface* UsrInterface::duplicate() {
  UsrInterface* copy = new UsrInterface(ownerObject, name);
  copyTo(copy);
  return copy;
}

// Copies plain fields and links only; the classes are copied by copyTo.
void UsrInterface::assign(UsrInterface* source) {
  if (source == nullptr || source == this) return;
  reserved1 = source->reserved1;
  reserved2 = source->reserved2;
  fileVersion = source->fileVersion;
  changeCount = source->changeCount;
  ownerObject = source->ownerObject;
  owningVariable = source->owningVariable;
  lastChanged = source->lastChanged;
  std::memcpy(name, source->name, sizeof(name));
}

void UsrInterface::copyTo(UsrInterface* target) {
  if (target == nullptr || target == this) return;
  // The target's old classes are deleted, so pointers to them or to their variables end here.
  target->classes.clean(MDELETE);
  target->assign(this);
  target->mark = 0;
  for (int i = 0; i < classes.nbElem(); i++) {
    CInterface* copy = new CInterface(*classes[i]);
    // The copied class still points to the source set. Without this line its CLASS[ lines and
    // syncWithClass would look in the wrong set.
    copy->owner = target;
    if (!target->classes.addElem(copy)) delete copy;
  }
  target->changeCount = 0;
  // assign has just copied the source's lastChanged, which says nothing about the new classes.
  target->lastChanged = nullptr;
}

// The classes go whatever the type is; ALL resets mark as well. lastChanged must be cleared with
// them, so that it does not outlive what it refers to.
void UsrInterface::clear(int type) {
  for (int i = 0; i < classes.nbElem(); i++) classes[i]->deleteVariables();
  classes.clean(MDELETE);
  if (type == ALL) mark = 0;
  lastChanged = nullptr;
  changeCount = 0;
}

CInterface* UsrInterface::get(const char* className) {
  if (classes.nbElem() == 0) return nullptr;
  // No name means the first class. For a derived data model loaded into an empty set that is its
  // furthest base, while last() gives the model's own class.
  if (className == nullptr || className[0] == '\0') return classes[0];
  for (int i = 0; i < classes.nbElem(); i++)
    if (isClassNamed(classes[i]->name, className)) return classes[i];
  return nullptr;
}

CInterface* UsrInterface::last() {
  return classes.nbElem() > 0 ? classes[classes.nbElem() - 1] : nullptr;
}

// Takes ownership, and deletes the item if the table cannot grow. It does not set the item's
// owner, so the caller does that beforehand, as read does.
void UsrInterface::add(CInterface* item) {
  if (item == nullptr) return;
  if (!classes.addElem(item)) delete item;  // the table could not grow
}

CInterface* UsrInterface::takeOrCreate(const char* className) {
  // Because get accepts an empty name, an empty className yields the first class of a filled set;
  // a class is created only when the set is empty.
  CInterface* c = get(className);
  if (c != nullptr) return c;
  c = new CInterface(className);
  c->owner = this;
  if (!classes.addElem(c)) {
    delete c;
    return nullptr;
  }
  return c;
}

// Returns how many classes were deleted; a null name deletes them all. Unlike in get, an empty
// name does not stand for the first class.
int UsrInterface::keepOnly(const char* className) {
  int deleted = 0;
  for (int i = 0; i < classes.nbElem(); i++) {
    if (className == nullptr || !isClassNamed(classes[i]->name, className)) {
      delete classes[i];
      classes.items[i] = nullptr;
      deleted++;
    }
  }
  classes.compact();
  return deleted;
}

// The earliest class of each name survives. The result is the number of classes left, not the
// number removed: A, B, A becomes A, B and returns 2.
int UsrInterface::removeDuplicates() {
  for (int i = 0; i < classes.nbElem(); i++) {
    // An earlier pass may have emptied this slot; compact closes the gaps only after both loops.
    if (classes[i] == nullptr) continue;
    for (int j = i + 1; j < classes.nbElem(); j++) {
      if (classes[j] != nullptr && std::strcmp(classes[i]->name, classes[j]->name) == 0) {
        delete classes[j];
        classes.items[j] = nullptr;
      }
    }
  }
  classes.compact();
  return classes.nbElem();
}

int UsrInterface::renameInterface(const char* oldName, const char* newName) {
  if (oldName == nullptr) return 0;
  for (int i = 0; i < classes.nbElem(); i++) {
    if (isClassNamed(classes[i]->name, oldName)) {
      copyField(classes[i]->name, sizeof(classes[i]->name), newName);
      return 1;
    }
  }
  return 0;
}

// Ends with "::", ready to take a class name: the set of variable "pos" in a top class "Logic1"
// gives "Logic1::pos::". A set held by no variable gives an empty string.
const char* UsrInterface::getFullName() {
  if (owningVariable == nullptr) return strDup("");
  std::string prefix = owningVariable->owner ? owningVariable->owner->getFullName() : "";
  if (!prefix.empty()) prefix += "::";
  return strDup((prefix + owningVariable->name + "::").c_str());
}

// Climbs from set to holding variable to class to set until one has an owner object, and that
// nearest object alone decides. The step limit ends the climb if the links form a loop.
int UsrInterface::isOwnerType(int type) {
  UsrInterface* set = this;
  for (int steps = 0; set != nullptr && steps < 1000; steps++) {
    if (set->ownerObject != nullptr) return set->ownerObject->type == type ? 1 : 0;
    Variable* v = set->owningVariable;
    if (v == nullptr || v->owner == nullptr) return 0;
    set = v->owner->owner;
  }
  return 0;
}

Variable* UsrInterface::findPath(const char* path) {
  const char* rest = pathBelow(path, name);
  if (rest == nullptr) return nullptr;
  for (int i = 0; i < classes.nbElem(); i++) {
    Variable* found = classes[i]->findPath(rest);
    if (found != nullptr) return found;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Filling

void UsrInterface::addFromObjectAt(BaseObj* object, int depth) {
  // The depth starts at 0, so an object and at most 64 levels of bases are handled before a
  // looping chain is cut off.
  if (object == nullptr || depth > kMaxBaseDepth) return;
  InterfaceServices* services = interfaceServices();
  switch (object->type) {
    case TT_Logic:
    case TT_Knowledge:
    case TT_Routine:
    case TT_CigiPkt:
    case TT_BehaveTree:
    case TT_PacketDef: {
      CInterface* c = takeOrCreate(object->name);
      if (c == nullptr) return;
      const char* decl = object->getVariables();
      if (object->type == TT_Routine) {
        // A routine's declarations come from the services instead of getVariables; one without
        // data code gets the default section.
        decl = services->routineDataText(object);
        if (decl == nullptr) decl = services->routineDefaultDataText();
      }
      c->parseDeclarations(decl);
      break;
    }
    case TT_Component:
    case TT_DataModel:
    case TT_GlStudio: {
      // The base data model's class comes first, so that the set holds one class per level.
      BaseObj* base = services->baseDataModel(object);
      // Besides setting the order, this makes the base class available to CLASS[ lines of the
      // derived one, which are looked up in this set while parsing. An object that is its own base
      // is not followed.
      if (base != nullptr && base != object) addFromObjectAt(base, depth + 1);
      CInterface* c = takeOrCreate(object->name);
      if (c == nullptr) return;
      if (services->declarationSource(object) == 1)
        c->loadClassHeader(services->headerFileName(object));
      else
        c->parseDeclarations(object->getVariables());
      break;
    }
    default:
      break;
  }
}

void UsrInterface::addFromObject(BaseObj* object) {
  addFromObjectAt(object, 0);
  changeCount = 0;
  lastChanged = nullptr;
}

int UsrInterface::addClassHeader(const char* headerName, const char* className) {
  changeCount = 0;
  lastChanged = nullptr;
  // The class is taken or created before the header is looked for, so it is in the set even when
  // the result is 0.
  CInterface* c = takeOrCreate(className);
  return c ? c->loadClassHeader(headerName) : 0;
}

int UsrInterface::addPredefined(const char* typeName) {
  CInterface* c = takeOrCreate(typeName);
  return c ? c->makePredefined(typeName) : 0;
}

void UsrInterface::syncNames(BaseObj* owner) {
  if (owner == nullptr) return;
  for (int i = 0; i < classes.nbElem(); i++) classes[i]->fillLabels();
  switch (owner->type) {
    case TT_Logic:
    case TT_Knowledge:
    case TT_Routine:
    case TT_BehaveTree:
      // These types have one class, named after the object, so a renamed object passes its new
      // name to the first class and the variables stay.
      if (classes.nbElem() > 0 && std::strcmp(classes[0]->name, owner->name) != 0)
        copyField(classes[0]->name, sizeof(classes[0]->name), owner->name);
      break;
    case TT_Component:
    case TT_DataModel:
    case TT_GlStudio:
      for (int i = 0; i < classes.nbElem(); i++) {
        // Here the set holds one class per base level. A class whose name is neither the owner's
        // nor that of one of its bases is dropped, as happens after a change of base.
        if (!interfaceServices()->isNamedOrDerived(owner, classes[i]->name)) {
          delete classes[i];
          classes.items[i] = nullptr;
        }
      }
      classes.compact();
      break;
    default:
      break;
  }
}

// Each class that has the variable takes the new default, not just the first one.
void UsrInterface::setDefaultAll(const char* variableName, const char* text) {
  for (int i = 0; i < classes.nbElem(); i++) classes[i]->setDefault(variableName, text);
}

void UsrInterface::applyDefaults(const char* list) {
  if (list == nullptr) return;
  Array<char>* items = strExplode(list, ',', 1);
  for (int i = 0; i < items->nbElem(); i++) {
    std::string item = items->get(i);
    size_t open = item.find('(');
    // An item without an opening parenthesis is skipped and the others still apply.
    if (open == std::string::npos) continue;  // not "name(value)"
    size_t close = item.find(')', open + 1);
    std::string varName = trimBlanks(item.substr(0, open).c_str());
    // In "speed(10)" the parentheses are at 5 and 8, so the value is the 8 - 5 - 1 = 2 characters
    // "10". If ")" is missing, the rest of the item is the value.
    std::string value = trimBlanks(
        item.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1)
            .c_str());
    setDefaultAll(varName.c_str(), value.c_str());
  }
  // The exploded list belongs to this method.
  delete items;
}

void UsrInterface::copyValuesFrom(UsrInterface* other) {
  if (other == nullptr || other == this) return;
  for (int i = 0; i < other->classes.nbElem(); i++) {
    CInterface* mine = get(other->classes[i]->name);
    if (mine != nullptr) mine->copyValuesFrom(other->classes[i]);
  }
}

// This set is the one that changes; classes the other set does not have are left as they are.
void UsrInterface::syncWith(UsrInterface* other) {
  if (other == nullptr || other == this) return;
  for (int i = 0; i < classes.nbElem(); i++) {
    CInterface* theirs = other->get(classes[i]->name);
    if (theirs != nullptr) classes[i]->syncWith(theirs);
  }
}

void UsrInterface::syncWithClasses() {
  for (int i = 0; i < classes.nbElem(); i++) classes[i]->syncWithClass();
}

void UsrInterface::clearValues(int deep) {
  for (int i = 0; i < classes.nbElem(); i++) classes[i]->clearValues(deep);
  lastChanged = nullptr;
}

void UsrInterface::clearChanged() {
  for (int i = 0; i < classes.nbElem(); i++) classes[i]->clearChanged();
  changeCount = 0;
  lastChanged = nullptr;
}

const char* UsrInterface::checkValues() {
  for (int i = 0; i < classes.nbElem(); i++) {
    const char* msg = classes[i]->checkValues();
    // The class name is put in front, and the text is duplicated because the temporary string ends
    // with this statement.
    if (msg != nullptr) return strDup((std::string(classes[i]->name) + ": " + msg).c_str());
  }
  return nullptr;
}

void UsrInterface::updateFromEntity(BaseItem* entity) {
  for (int i = 0; i < classes.nbElem(); i++) classes[i]->updateFromEntity(entity);
}

void UsrInterface::saveValues() {
  for (int i = 0; i < classes.nbElem(); i++) classes[i]->saveValues();
}

void UsrInterface::restoreValues() {
  for (int i = 0; i < classes.nbElem(); i++) classes[i]->restoreValues();
}

// Reads nested CLASS[name] ... CLASS[/name] sections, one recursive call per open section. In
// "CLASS[A]DEF[speed,10]CLASS[/A]" A is pushed, the inner call makes 10 the default of speed in A,
// then pops A and returns the place after the closing tag, where the outer call goes on. The stack
// only borrows the classes.
const char* UsrInterface::parseClassTags(int flag, const char* text, Array<CInterface>* stack) {
  if (text == nullptr || stack == nullptr) return text;
  const char* p = text;
  while (*p) {
    if (std::strncmp(p, "CLASS[", 6) == 0) {
      const char* after;
      std::string className = bracketed(p, 6, &after);
      // Any name after the slash closes the innermost section; it is not compared with the one
      // opened.
      if (!className.empty() && className[0] == '/') {
        if (stack->nbElem() > 0) stack->take(stack->nbElem() - 1);
        return after;
      }
      CInterface* c = get(className.c_str());
      // An unknown class ends the whole parse: null passes up through all levels. Defaults set
      // before it remain.
      if (c == nullptr) return nullptr;
      stack->addElem(c);
      p = parseClassTags(flag, after, stack);
      if (p == nullptr) return nullptr;
      continue;
    }
    if (std::strncmp(p, "MBR[", 4) == 0) {
      // The tag is skipped together with its content, so nothing between its brackets is read as a
      // tag.
      bracketed(p, 4, &p);
      continue;
    }
    if (std::strncmp(p, "DEF[", 4) == 0) {
      const char* after;
      std::string def = bracketed(p, 4, &after);
      size_t comma = def.find(',');
      CInterface* top = stack->nbElem() > 0 ? stack->get(stack->nbElem() - 1) : nullptr;
      // Applies to the innermost open class; outside a section, or without a comma, the tag has no
      // effect. Only the first comma separates, so "DEF[list,a,b]" gives list the default "a,b".
      if (top != nullptr && comma != std::string::npos)
        top->setDefault(trimBlanks(def.substr(0, comma).c_str()).c_str(),
                        trimBlanks(def.substr(comma + 1).c_str()).c_str());
      p = after;
      continue;
    }
    p++;
  }
  return p;
}

// ---------------------------------------------------------------------------------------------
// Text form

int UsrInterface::write(FILE* f) {
  // The order of name, class count and classes is what read expects. The final ferror test catches
  // failures of the plain prints, whose results are not checked.
  if (f == nullptr) return 0;
  fileWriteString(f, name);
  fprintf(f, "%d\n", classes.nbElem());
  for (int i = 0; i < classes.nbElem(); i++)
    if (!classes[i]->write(f)) return 0;
  return ferror(f) ? 0 : 1;
}

int UsrInterface::read(FILE* f, int version) {
  // Kept from the start, so it is set even when the read fails.
  fileVersion = version;
  std::string token;
  if (!dbReadToken(f, token)) {
    kernelReport("cannot read interface set: name missing (file cut short)\n");
    return 0;
  }
  copyField(name, sizeof(name), token.c_str());
  if (version <= 550 && strEqual(name, "FlightManage")) copyField(name, sizeof(name), "FlightManager");
  int count = 0;
  if (fscanf(f, "%d\n", &count) != 1) {
    kernelReport("cannot read interface set %s: class count missing\n", name);
    return 0;
  }
  int ok = 1;
  for (int i = 0; i < count; i++) {
    CInterface* c = new CInterface();
    // The owner has to be set here, because add leaves it alone.
    c->owner = this;
    if (!c->read(f, version)) {
      delete c;
      kernelReport("cannot read interface set %s: class %d of %d cut short\n", name, i + 1, count);
      // The damaged class is dropped, the ones before it stay, and the change marks below are
      // still reset before 0 is returned.
      ok = 0;
      break;
    }
    add(c);
  }
  changeCount = 0;
  lastChanged = nullptr;
  return ok;
}
