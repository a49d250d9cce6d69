// User classes: the class record, renaming, the base-class link, and the set of the four
// families with "classes.db".
#include "behaviour/user_class.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "behaviour/element_list.h"
#include "core/kernel_flavour.h"
#include "core/id_counter.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/file_commit.h"
#include "database/record_io.h"
#include "dbobj/services.h"

namespace {

// Keeps the user classes in four lists, one per family, each opening with a predefined root class
// that is never removed. Loading goes in two steps: a class's record is read and its base kept as
// a name, then relinkAll turns names into pointers outside an engine. An engine leaves the name
// pending, and parentClass looks it up at each call, so depth and ancestry queries work either
// way. A set's records go through writeSet and readSet, either inside the caller's file or in a
// class file of their own.
const char* const kFamilyVariables =
    "// Declare here your class data and methods\n\n// Methods section:\npublic:\n\n"
    "protected:\n\nprivate:\n\n\n// Data section:\npublic:\n\nprotected:\n\nprivate:\n\n";

// This order is part of the file format, since writeSet and readSet both walk it without writing a
// family code. The player family has to stay last: readSet stops before it for old files. It also
// decides which object a search over the families meets first.
const int kFamilies[4] = {TT_GblCode, TT_ScnCode, TT_EntCode, TT_PlyCode};

bool isRootName(const char* n) {
  return n != nullptr && (strcmp(n, "Global") == 0 || strcmp(n, "Scenario") == 0 ||
                          strcmp(n, "Entity") == 0 || strcmp(n, "Player") == 0);
}

const char* rootName(int type) {
  switch (type) {
    case TT_GblCode: return "Global";
    case TT_ScnCode: return "Scenario";
    case TT_EntCode: return "Entity";
    default: return "Player";
  }
}

// Every occurrence of from in text replaced by to.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  // An empty search text would match at every position and the loop would never end. The loop
  // resumes after the inserted text, so a new name holding the old one is not replaced again: A to
  // AB turns "A::" into "AB::" once.
  if (from.empty()) return;
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// Two forms are renamed: the name after a blank, as in a declaration, and the name before "::", as
// in a method definition. A name after a tab or bracket and without "::" stays as it is.
void rewriteClassName(CodeItem& item, const std::string& oldName, const std::string& newName) {
  if (item.text == nullptr) return;
  std::string t = item.text;
  replaceAll(t, " " + oldName, " " + newName);
  replaceAll(t, oldName + "::", newName + "::");
  setCodeText(&item, t.c_str());
}

// Exchange walk over the entries after the root: neighbours out of order swap and the walk
// steps back one place.
template <class Before>
void walkSort(Array<UserClass>& list, Before before) {
  // Starting at 1 keeps the root at index 0, where root() expects it. With root, C, A, B the walk
  // swaps C and A, moves on, swaps C and B, steps back, finds A and B in order and ends with root,
  // A, B, C. The test given must be strict: one that is true for equal entries would swap them
  // forever.
  int i = 1;
  while (i + 1 < list.count()) {
    if (before(list.get(i + 1), list.get(i))) {
      UserClass* t = list.items[i];
      list.items[i] = list.items[i + 1];
      list.items[i + 1] = t;
      if (i > 1) i--;
    } else {
      i++;
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// UserClass

UserClass::UserClass(int typeCode, const char* className)
    : Unplaced<Base>(typeCode, className), baseLink(this, 2, nullptr, 2) {
  // A class made without a name gets "Class" and a fresh number. The name must be settled before
  // the lines below, because the predefined flag, the label width and the default code texts are
  // all derived from it.
  if (className == nullptr || className[0] == '\0')
    changeName(("Class" + std::to_string(nextId())).c_str());
  else
    changeName(className);
  if (typeCode == TT_PlyCode) y = 400;
  // The flag depends on the name alone, not on the family, and is worked out again after a read.
  predefined = isRootName(name) ? 1 : 0;
  // Label width counts four units per character, so "Entity" gives 24. Code that changes the name
  // has to refresh it, as rename and relink do.
  textWidth = 4 * (int)strlen(name);
  baseLink.setStraight();
  code.owner = this;
  setDefaultCode();
}

UserClass::UserClass(UserClass* other)
    : Unplaced<Base>(other ? other->type : TT_EntCode, other ? other->name : nullptr),
      baseLink(this, 2, nullptr, 2) {
  code.owner = this;
  baseLink.setStraight();
  if (other == nullptr) return;
  assign(other);
  // The copy must not share the identity of its source. A negative id makes relink draw a new one,
  // outside an engine.
  id = -1;
  x = other->x;
  y = other->y;
  other->code.copyTo(&code);
  code.owner = this;
  base = other->base;
  // Each class frees its own pendingBase, so the copy needs its own string; sharing the pointer
  // would free it twice. The base pointer, by contrast, is only a reference and may be shared.
  if (other->pendingBase != nullptr) pendingBase = strdup(other->pendingBase);
  predefined = other->predefined;
  textWidth = other->textWidth;
  // The copy knows the set, so its base can be found by name, but it is not in a family list until
  // addToFamily puts it there.
  set = other->set;
  if (base != nullptr) baseLink.setTo(base, 2);
  if (other->routines != nullptr) routines = new RoutineList(this, other->routines);
}

UserClass::~UserClass() {
  // From here on a clear() leaves code and routines alone, as they are being taken down by the
  // destructor itself.
  destroying = 1;
  delete routines;
  routines = nullptr;
  free(pendingBase);
  pendingBase = nullptr;
}

namespace {

// The text as a save and a reload give it back.
void setNormalised(CodeItem& item, const std::string& text) {
  // setText is given a writable buffer, so it works on a private copy and the caller's text or
  // literal stays untouched.
  std::string copy = text;
  item.setText(&copy[0], nullptr);
}

}  // namespace

// The texts are built from the current name and the family tag: an entity class Tank gets
// "Tank|Ent::method(...". The global family gets a source text only and returns before the name is
// used.
void UserClass::setDefaultCode() {
  const char* tag = type == TT_ScnCode ? "Scn" : type == TT_EntCode ? "Ent" : "Ply";
  if (type == TT_GblCode) {
    setNormalised(code.source, "// Declare here all your defined class methods and data\n\n");
    return;
  }
  std::string n = name;
  setNormalised(code.variables, kFamilyVariables);
  setNormalised(code.inlineCode, "// Declare here all your " + n + " inlines\n// Do not forget "
                                 "to write inline " + n + "|" + tag + "::method(...\n\n");
  setNormalised(code.source, "// Declare here all your " + n + " methods\n// Do not forget to "
                             "write " + n + "|" + tag + "::method(...\n\n");
}

int UserClass::newId() {
  int result = Base::newId();
  if (routines != nullptr) routines->newId();
  return result;
}

void UserClass::clear() {
  if (!destroying) {
    code.clear();
    delete routines;
    routines = nullptr;
  }
  Base::clear();
}

// The order of the parts is the file format and must match read: object record, code, position,
// base name, routine flag, routine list. "NULL" stands for no base, so read takes that word as an
// absent name.
int UserClass::write(FILE* f) {
  if (f == nullptr) return 0;
  if (!Base::write(f)) return 0;
  code.setTags(TT_BaseCode, id, "class");
  if (!code.write(f)) return 0;
  fprintf(f, "%d\t%d\n", x, y);
  // A base still named only (an engine resolves no names) is written as it was read.
  const char* baseName = base != nullptr ? base->name : pendingBase;
  fprintf(f, "%s\n", baseName != nullptr ? baseName : "NULL");
  // An empty routine list is dropped rather than written, so writing can change the object: a
  // pointer to an empty list got earlier from ensureRoutines is invalid afterwards.
  if (routines != nullptr && routines->count() == 0) {
    delete routines;
    routines = nullptr;
  }
  fprintf(f, "%d\n", routines != nullptr ? 1 : 0);
  if (routines != nullptr && !routines->write(f)) return 0;
  return ferror(f) ? 0 : 1;
}

int UserClass::read(FILE* f, int version) {
  // Reports the missing part and returns 0, so a failing step can report and leave in one
  // statement.
  auto cut = [&](const char* what) {
    kernelReport("cannot read user class <%s>: %s missing or cut short; class unchanged\n",
                 name ? name : "", what);
    return 0;
  };
  if (f == nullptr) return 0;
  // All parts are read into locals first, and members change only after the last step that can
  // fail. That is what keeps the class unchanged when a record is cut short; a new field should be
  // read before applyBaseFields too.
  BaseFields fields;
  if (!readBaseFields(f, version, fields)) return cut("object part");
  CodeParts parts;
  if (!parts.read(f, version)) return cut("code parts");
  int rx = 0, ry = 0;
  if (fscanf(f, "%d %d", &rx, &ry) != 2) return cut("position");
  std::string baseName;
  if (dbReadWord(f, baseName, 255) == 0) return cut("base class");
  int flag = 0;
  // Files before version 138 hold no routine flag; it then stays 0 and the class ends up without a
  // routine list.
  if (version >= 138 && fscanf(f, "%d", &flag) != 1) return cut("routine flag");
  RoutineList* list = nullptr;
  if (flag != 0) {
    list = new RoutineList(this, fields.item.name.c_str());
    if (!list->read(f, version)) {
      delete list;
      return cut("routine list");
    }
  }
  applyBaseFields(fields);
  // Moved, not copied: a copy of code parts keeps no texts in an engine.
  code.include.takeFrom(parts.include);
  code.init.takeFrom(parts.init);
  code.source.takeFrom(parts.source);
  code.variables.takeFrom(parts.variables);
  code.inlineCode.takeFrom(parts.inlineCode);
  code.owner = this;
  x = rx;
  y = ry;
  // Positions from files up to version 165 are pulled back when too far right: 350, 120 becomes
  // 200, 400, while an x of exactly 200 is left with its y.
  if (version <= 165 && x > 200) {
    x = 200;
    y = 400;
  }
  free(pendingBase);
  // Only the name is stored, since the base may not be loaded yet. The old pointer is cleared
  // below, so parentClass falls back on the name until relink resolves it.
  pendingBase = baseName != "NULL" ? strdup(baseName.c_str()) : nullptr;
  base = nullptr;
  delete routines;
  routines = list;
  predefined = isRootName(name) ? 1 : 0;
  return 1;
}

int UserClass::rename(const char* newName, int check) {
  if (newName == nullptr || newName[0] == '\0') return 0;
  if (kernelIsEngine()) {
    // An engine renames the class and its routine list only: no test that the name is free,
    // no renaming inside the code or in the scenarios.
    changeName(newName);
    if (routines != nullptr) routines->changeName(newName);
    textWidth = 4 * (int)strlen(name);
    return 1;
  }
  // The search covers all families and their routines, so a routine of that name also blocks the
  // renaming. So does the class's own present name when it is in the set.
  if (check && set != nullptr && set->findByName(ALL, newName) != nullptr) return 0;
  std::string oldName = name != nullptr ? name : "";
  CodeItem* items[] = {&code.include, &code.init, &code.source, &code.variables,
                       &code.inlineCode};
  for (CodeItem* item : items) rewriteClassName(*item, oldName, newName);
  Database* db = set != nullptr ? set->database : nullptr;
  // The code texts and the database are rewritten while the old name is still at hand; changeName
  // comes after them.
  if (db != nullptr) db->replaceClassName(oldName.c_str(), newName);
  changeName(newName);
  if (routines != nullptr) routines->changeName(newName);
  textWidth = 4 * (int)strlen(name);
  return 1;
}

// Pointer, pending name and drawn link change together. The pending name is dropped even for a
// null parent, so afterwards the class has no base at all instead of one still to be found.
void UserClass::setBase(UserClass* parent) {
  base = parent;
  free(pendingBase);
  pendingBase = nullptr;
  if (parent != nullptr)
    baseLink.setTo(parent, 2);
  else
    baseLink.setTo(nullptr, 2);
}

// A resolved pointer wins; otherwise the name is looked up within the same family and the result
// is not stored. A class naming itself as base counts as having none, which avoids the shortest
// possible loop.
UserClass* UserClass::parentClass() {
  if (base != nullptr || pendingBase == nullptr || set == nullptr) return base;
  UserClass* named = dynamic_cast<UserClass*>(set->findByName(type, pendingBase));
  return named != this ? named : nullptr;
}

// The walk starts at the parent, so a class is not derived from itself. The step limit ends the
// search if bases read from a file form a ring.
int UserClass::isDerivedFrom(const char* wanted) {
  if (wanted == nullptr) return 0;
  int steps = 0;
  for (UserClass* c = parentClass(); c != nullptr && steps < 10000;
       c = c->parentClass(), steps++)
    if (c->name != nullptr && strcmp(c->name, wanted) == 0) return 1;
  return 0;
}

// Counts the ancestors on top of start: with 0, a root gives 0, a class directly below it 1 and
// the next level 2. A ring of bases stops at 10000.
int UserClass::depth(int start) {
  int steps = 0;
  for (UserClass* c = parentClass(); c != nullptr && steps < 10000; c = c->parentClass()) steps++;
  return start + steps;
}

// Spot 0 lies 10 above the position, spot 2 lies 30 below it, and other spots are on it: for y 100
// these are 90, 130 and 100. The link to the base uses spot 2 at both ends.
void UserClass::getPos(int spot, int out[2]) {
  out[0] = x;
  out[1] = spot == 0 ? y - 10 : spot == 2 ? y + 30 : y;
}

void UserClass::moveBy(int dx, int dy) {
  x += dx;
  y += dy;
  if (routines != nullptr) routines->moveBy(dx, dy);
}

void UserClass::moveTo(int px, int py) {
  // With the class itself unselected, the move is meant for its routine list, which takes the
  // point as its new position while the class stays.
  if (selCount <= 0) {
    if (routines != nullptr) {
      routines->x = px;
      routines->y = py;
    }
    return;
  }
  if (dragging) {
    base = nullptr;   // the link is being dragged away from its base
    return;
  }
  // The routine list keeps its distance from the class: a move from x 100 to 120 shifts it by 20
  // instead of placing it at the point.
  int dx = px - x, dy = py - y;
  x = px;
  y = py;
  if (routines != nullptr) routines->moveBy(dx, dy);
}

int UserClass::update() {
  dragging = 0;
  return 1;
}

Base* UserClass::getSelected() {
  if (selCount > 0) return this;
  if (routines != nullptr && routines->selCount > 0) return routines;
  return nullptr;
}

int UserClass::relink() {
  textWidth = 4 * (int)strlen(name);
  if (kernelIsEngine()) {
    // An engine only clears the selection and refreshes the label width: no new id, the base
    // stays named (pendingBase, written back and followed by name), the routine list as read.
    select(0);
    needsRelink = 0;
    return 0;
  }
  // Copies arrive with id -1 and are numbered here, along with their routines; a class with an id
  // keeps it.
  if (id < 0) newId();
  if (pendingBase != nullptr) {
    UserClass* parent = nullptr;
    // Needs set to be assigned and the whole family to be loaded, since a base not found here
    // leaves the class with none and its name is dropped by setBase.
    if (set != nullptr) parent = dynamic_cast<UserClass*>(set->findByName(type, pendingBase));
    if (parent == this) parent = nullptr;
    setBase(parent);   // the name goes with it
  }
  if (routines != nullptr) {
    routines->owner = this;
    routines->relink();
    if (routines->count() == 0) {
      delete routines;
      routines = nullptr;
    }
  }
  needsRelink = 0;
  return 0;
}

Base* UserClass::findMember(int wanted) {
  if (id == wanted) return this;
  if (routines != nullptr)
    for (int i = 0; i < routines->count(); i++)
      if (routines->routine(i)->id == wanted) return routines->routine(i);
  return nullptr;
}

// Classes are matched along the chain of bases, beginning with this one, but routines only in this
// class's own list: a routine of a base is not found.
Base* UserClass::find(int t, const char* wanted) {
  if (wanted == nullptr) return nullptr;
  int steps = 0;
  for (UserClass* c = this; c != nullptr && steps < 10000; c = c->parentClass(), steps++)
    if ((t == ALL || t == c->type) && c->name != nullptr && strcmp(c->name, wanted) == 0)
      return c;
  if ((t == TT_Routine || t == ALL) && routines != nullptr)
    return routines->findRoutine(wanted);
  return nullptr;
}

// Creates the list on first use. A list left empty is deleted by the next write, or by relink
// outside an engine, so fill it at once and do not keep the pointer.
RoutineList* UserClass::ensureRoutines() {
  if (routines == nullptr) routines = new RoutineList(this, name);
  return routines;
}

// ---------------------------------------------------------------------------------------------
// UserClassSet

UserClassSet::UserClassSet()
    : global("global", 20, 100), scenario("scenario", 20, 100), entity("entity", 20, 100),
      player("player", 20, 100) {
  for (int t : kFamilies) family(t)->mode = MDELETE;
  makeRoots();
}

UserClassSet::~UserClassSet() {
  for (int t : kFamilies) family(t)->clean(MDELETE);
}

Array<UserClass>* UserClassSet::family(int t) {
  switch (t) {
    case TT_GblCode: return &global;
    case TT_ScnCode: return &scenario;
    case TT_EntCode: return &entity;
    case TT_PlyCode: return &player;
    default: return nullptr;
  }
}

UserClass* UserClassSet::root(int t) {
  Array<UserClass>* list = family(t);
  return list != nullptr && list->count() > 0 ? list->get(0) : nullptr;
}

// Expects empty lists, because root() takes the first entry of a family as its root.
void UserClassSet::makeRoots() {
  for (int t : kFamilies) {
    UserClass* c = new UserClass(t, rootName(t));
    c->set = this;
    family(t)->addElem(c);
  }
}

void UserClassSet::clear() {
  for (int t : kFamilies) family(t)->clean(MDELETE);
  makeRoots();
  fileUnread = 0;
}

int UserClassSet::countObjects() {
  int n = 0;
  for (int t : kFamilies) n += family(t)->count();
  return n;
}

Base* UserClassSet::findById(int wanted) {
  for (int t : kFamilies)
    for (int i = 0; i < family(t)->count(); i++)
      if (Base* hit = family(t)->get(i)->findMember(wanted)) return hit;
  return nullptr;
}

Base* UserClassSet::findObject(int t, int wanted) {
  Base* hit = findById(wanted);
  return hit != nullptr && (t == ALL || hit->type == t) ? hit : nullptr;
}

// Each class is tested before its routines, and the next class only after both. With ALL, a
// routine of an earlier class therefore wins over a later class of the same name, and callers
// wanting a class must check the type of the result.
Base* UserClassSet::findByName(int t, const char* wanted) {
  if (wanted == nullptr) return nullptr;
  for (int f : kFamilies) {
    Array<UserClass>* list = family(f);
    for (int i = 0; i < list->count(); i++) {
      UserClass* c = list->get(i);
      if ((t == ALL || t == c->type) && c->name != nullptr && strcmp(c->name, wanted) == 0)
        return c;
      if ((t == ALL || t == TT_Routine) && c->routines != nullptr)
        if (RoutineRep* r = c->routines->findRoutine(wanted)) return r;
    }
  }
  return nullptr;
}

int UserClassSet::isDerivedFrom(int t, const char* className, const char* baseName) {
  if (family(t) == nullptr) return 0;
  UserClass* c = dynamic_cast<UserClass*>(findByName(t, className));
  return c != nullptr ? c->isDerivedFrom(baseName) : 0;
}

void UserClassSet::markChanged() {
  if (database != nullptr) database->modified = 1;
}

// Here t must be one of the four family codes, as the list is used without a test. The class is
// then owned by the list and hangs directly below the family root, whatever base it had before.
// Adding it again does not duplicate it but still resets its base.
UserClass* UserClassSet::addToFamily(UserClass* c, int t) {
  if (c == nullptr) return nullptr;
  Array<UserClass>* list = family(t);
  if (!list->hasElem(c)) {
    if (c->name == nullptr || c->name[0] == '\0')
      c->changeName(("Class" + std::to_string(nextId())).c_str());
    for (int i = 0; i < list->count(); i++)
      if (list->get(i)->name != nullptr && strcmp(list->get(i)->name, c->name) == 0) {
        // A name already taken in the family gets a fresh number appended, for instance Tank
        // becoming Tank57.
        c->changeName((std::string(c->name) + std::to_string(nextId())).c_str());
        break;
      }
    list->addElem(c);
  }
  c->set = this;
  c->setBase(root(t));
  markChanged();
  return c;
}

UserClass* UserClassSet::addEntityClass(UserClass* c) { return addToFamily(c, TT_EntCode); }
UserClass* UserClassSet::addPlayerClass(UserClass* c) { return addToFamily(c, TT_PlyCode); }

namespace {

// Takes only the code and a position shifted by 20 from the template; name, base and routines are
// not carried over. Without a template the class keeps its default texts.
UserClass* fromTemplate(int t, UserClass* templateClass) {
  UserClass* c = new UserClass(t, nullptr);
  if (templateClass != nullptr) {
    templateClass->code.copyTo(&c->code);
    c->code.owner = c;
    c->x = templateClass->x + 20;
    c->y = templateClass->y + 20;
  }
  return c;
}

}  // namespace

UserClass* UserClassSet::newEntityClass(UserClass* templateClass) {
  return addEntityClass(fromTemplate(TT_EntCode, templateClass));
}

UserClass* UserClassSet::newPlayerClass(UserClass* templateClass) {
  return addPlayerClass(fromTemplate(TT_PlyCode, templateClass));
}

void UserClassSet::remove(UserClass* c) {
  if (c == nullptr) return;
  for (int t : kFamilies) {
    Array<UserClass>* list = family(t);
    if (list->count() > 0 && list->get(0) == c) return;   // a root stays
    if (!list->hasElem(c)) continue;
    // Classes below the removed one move up to its base before it is deleted, or their pointers
    // would dangle: with A above B above C, removing B puts C below A.
    for (int i = 0; i < list->count(); i++)
      if (list->get(i)->base == c) list->get(i)->setBase(c->base);
    list->delItem(c, MDELETE, 1);
    markChanged();
    return;
  }
}

void UserClassSet::sortByName() {
  for (int t : kFamilies)
    walkSort(*family(t), [](UserClass* a, UserClass* b) { return strcmp(a->name, b->name) < 0; });
}

// Puts bases ahead of the classes derived from them. Classes of equal depth keep their relative
// order, since only neighbours strictly out of order swap.
void UserClassSet::orderByDepth() {
  for (int t : kFamilies)
    walkSort(*family(t), [](UserClass* a, UserClass* b) { return a->depth(0) < b->depth(0); });
}

void UserClassSet::newIds() {
  for (int t : kFamilies)
    for (int i = 0; i < family(t)->count(); i++) family(t)->get(i)->newId();
}

void UserClassSet::relinkAll() {
  for (int t : kFamilies)
    for (int i = 0; i < family(t)->count(); i++) {
      // Must come before relink, which finds the base by name through the set.
      family(t)->get(i)->set = this;
      family(t)->get(i)->relink();
    }
}

int UserClassSet::search(const char* pattern, const char* text, int mode, int namesOnly,
                         GfxObjList* out) {
  int hits = 0;
  for (int t : kFamilies)
    for (int i = 0; i < family(t)->count(); i++) {
      UserClass* c = family(t)->get(i);
      int n = c->searchCode(pattern, text, mode, namesOnly, nullptr);
      if (c->routines != nullptr)
        n += c->routines->searchCode(pattern, text, mode, namesOnly, out);
      if (!namesOnly) n += c->code.searchReplace(pattern, text, mode);
      // The class is listed once, also when only its routines or code matched; the return value
      // counts the single hits.
      if (n > 0 && out != nullptr) out->addElem(c, UNIQ);
      hits += n;
    }
  return hits;
}

// Each count includes the root, so an entity family with two added classes writes 3 and the root's
// record comes first.
int UserClassSet::writeSet(FILE* f) {
  if (!writeFlags(f)) return 0;
  for (int t : kFamilies) {
    Array<UserClass>* list = family(t);
    fprintf(f, "%d\n", list->count());
    for (int i = 0; i < list->count(); i++)
      if (!list->get(i)->write(f)) return 0;
  }
  return ferror(f) ? 0 : 1;
}

int UserClassSet::readSet(FILE* f, int version) {
  if (!readFlags(f, version)) return 0;
  for (int t : kFamilies) {
    if (t == TT_PlyCode && version < 45) break;   // older files keep the player root alone
    int n = 0;
    if (fscanf(f, "%d", &n) != 1 || n < 0 || n > kMaxElementCount) {
      kernelReport("cannot read the user classes: count of the %s family missing or damaged\n",
                   rootName(t));
      return 0;
    }
    Array<UserClass>* list = family(t);
    for (int i = 0; i < n; i++) {
      // The first record is read into the root already standing, so the set must hold its roots
      // before this call. A count of 0 leaves the root with its default content.
      UserClass* c = i == 0 ? list->get(0) : new UserClass(t, "read");
      if (!c->read(f, version)) {
        if (i != 0) delete c;
        // Classes read so far remain in the lists; read() clears the set after a failure.
        return 0;
      }
      c->set = this;
      if (i != 0) list->addElem(c);
    }
  }
  return 1;
}

namespace {

// Lets writeListFile and readListFile call back into the set for the records. It only borrows the
// set and lives for a single call.
struct SetBody : ListBody {
  explicit SetBody(UserClassSet* s) : set(s) {}
  void writeBody(FILE* f) override { set->writeSet(f); }
  int readBody(FILE* f, int version) override { return set->readSet(f, version); }
  UserClassSet* set;
};

const char* const kClassFile = "classes.db";
const char* const kReadOnly = "Classes (sources) are read-only!";

}  // namespace

int UserClassSet::write(FILE* f, const char* folder) {
  SetBody body(this);
  if (folder != nullptr && fileUnread) {
    // The file was damaged when the database was loaded: it is kept as it is.
    fileWriteString(f, kClassFile);
    if (database != nullptr && !kernelIsEngine()) database->addMessage(kReadOnly);
    return 0;
  }
  // An engine skips a file it cannot write without a message.
  Database* reportTo = kernelIsEngine() ? nullptr : database;
  return writeListFile(f, folder, kClassFile, 0, kReadOnly, reportTo, &body);
}

int UserClassSet::read(FILE* f, int version, const char* folder) {
  clear();
  // Without a folder the records stand in f itself, so damage there fails the whole read. A
  // damaged separate file is survived with the roots alone and reported as success.
  if (folder == nullptr) {
    if (readSet(f, version)) return 1;
    clear();
    return 0;
  }
  SetBody body(this);
  if (readListFile(f, version, folder, "user class", &body)) return 1;
  // A damaged class file: the four roots stand, and the file is not overwritten.
  kernelReport("user classes: %s/%s is damaged; the four root classes stand and the file is "
               "kept as it is\n", folder, kClassFile);
  clear();
  // Has to follow clear(), which resets the flag; write() then leaves the file alone until the set
  // is cleared or read again.
  fileUnread = 1;
  return 1;
}

// ---------------------------------------------------------------------------------------------

UserClassSet* databaseUserClasses() {
  // While a load builds a database, its plan points find their routines in it.
  Database* db = databaseInUse();
  return db != nullptr ? dynamic_cast<UserClassSet*>(db->userClasses) : nullptr;
}

DbPart* makeUserClassSet(Database* db) {
  UserClassSet* s = new UserClassSet;
  s->setDatabase(db);
  return s;
}

int UserClassSetLookup::hasClass(int t, const char* className) {
  UserClassSet* s = databaseUserClasses();
  // Without a set, the four roots.
  if (s == nullptr) return UserClassLookup::hasClass(t, className);
  // The family test comes first because findByName would also accept a routine type or ALL; a type
  // outside the four families gives 0.
  return s->family(t) != nullptr && s->findByName(t, className) != nullptr ? 1 : 0;
}

int UserClassSetLookup::isDerivedFrom(int t, const char* className, const char* baseName) {
  UserClassSet* s = databaseUserClasses();
  if (s == nullptr) return UserClassLookup::isDerivedFrom(t, className, baseName);
  return s->isDerivedFrom(t, className, baseName);
}
