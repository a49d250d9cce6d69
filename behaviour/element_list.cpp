// The element family table and the list operations shared by every element kind.
#include "behaviour/element_list.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "behaviour/flow_elements.h"
#include "behaviour/logic.h"
#include "core/rates.h"
#include "core/temp_strings.h"
#include "database/db_options.h"
#include "dbobj/code_item.h"
#include "dbobj/services.h"

namespace {

// Keeps one table of ten element kinds, each with the functions to make, copy and test its
// elements, and runs the list operations through it, so that ElementList needs no code per kind. A
// list looks up its kind by type at each use; a function that a kind lacks makes the operation
// fail, do nothing or take a default answer. The list owns its elements, and names are unique
// within a path, not across the whole list. Interactive additions go through add(), while reading
// and copying put elements in directly and so keep their names.
BaseObj* makeTask(int x, int y, const char* name) { return new TaskRep(x, y, name); }
BaseObj* copyTask(BaseObj* s) { return new TaskRep(static_cast<TaskRep*>(s)); }
int taskConnected(BaseObj* e) { return static_cast<TaskRep*>(e)->isLinked(); }
BaseObj* makeGroup(int x, int y, const char* name) { return new GroupRep(x, y, name); }
BaseObj* copyGroup(BaseObj* s) { return new GroupRep(static_cast<GroupRep*>(s)); }
int groupConnected(BaseObj* e) { return static_cast<GroupRep*>(e)->isLinked(); }
BaseObj* makeTransition(int, int, const char* name) {
  return new LinkRep(nullptr, -1, nullptr, -1, name);
}
BaseObj* copyTransition(BaseObj* s) { return new LinkRep(static_cast<LinkRep*>(s)); }
int transitionConnected(BaseObj* e) { return static_cast<LinkRep*>(e)->isClosed(); }

struct Family {
  ElementKind kinds[10];
  // Fills in types, list names and clear flags first, because find() searches by type. The fixed
  // indices 0, 2 and 3 below must match the rows for tasks, groups and links in the table.
  Family() {
    const struct {
      int type;
      const char* list;
      int clear;
    } table[10] = {{TT_Task, "TaskList", 0},     {TT_Action, "ActnList", 1},
                   {TT_Group, "GroupList", 0},   {TT_Link, "LinkList", 0},
                   {TT_Choice, "ChoiceList", 1}, {TT_Synchro, "SyncList", 1},
                   {TT_Splitter, "SplitList", 0}, {TT_Delay, "DelayList", 0},
                   {TT_State, "StateList", 1},   {TT_Watcher, "WatchList", 0}};
    for (int i = 0; i < 10; i++) {
      kinds[i].type = table[i].type;
      kinds[i].listName = table[i].list;
      kinds[i].clearBeforeDelete = table[i].clear;
    }
    kinds[0].make = makeTask;
    kinds[0].copy = copyTask;
    kinds[0].connected = taskConnected;
    kinds[2].make = makeGroup;
    kinds[2].copy = copyGroup;
    kinds[2].connected = groupConnected;
    kinds[3].make = makeTransition;
    kinds[3].copy = copyTransition;
    kinds[3].connected = transitionConnected;
    // Replaces the whole entry, list name and clear flag included, so a flow kind must arrive
    // complete. A type outside the table is ignored.
    for (const ElementKind& k : flowElementKinds())
      if (ElementKind* entry = find(k.type)) *entry = k;
  }
  ElementKind* find(int type) {
    for (ElementKind& k : kinds)
      if (k.type == type) return &k;
    return nullptr;
  }
};

Family& family() {
  // Built on first use, so a registration made during static initialisation still finds a filled
  // table.
  static Family f;
  return f;
}

// Null and the empty string both mean no path and match each other, but neither matches a real
// path.
bool samePath(const char* a, const char* b) {
  bool ae = a == nullptr || a[0] == '\0';
  bool be = b == nullptr || b[0] == '\0';
  if (ae || be) return ae && be;
  return strcmp(a, b) == 0;
}

}  // namespace

const ElementKind* elementKind(int type) { return family().find(type); }

// Overwrites the entry in place, so pointers already handed out by elementKind() see the new
// functions. An unknown type adds nothing.
void registerElementKind(const ElementKind& kind) {
  if (ElementKind* k = family().find(kind.type)) *k = kind;
}

// Returns null when the rate is acceptable: not cyclic, or with a period of zero or more. Only a
// cyclic rate with a negative period gets the message.
const char* checkFrequency(BaseObj* element, const RateDef& rate) {
  if (rate.cyclic == 0 || rate.period >= 0) return nullptr;
  const char* full = element->getFullName();
  // The fixed text takes 21 bytes with its line break and terminator, so 32 spare bytes are
  // enough.
  size_t n = strlen(full) + 32;
  char* out = strGetNew((int)n);
  if (out == nullptr) return "Choose a Frequency!";
  snprintf(out, n, "%s\nChoose a Frequency!", full);
  return out;
}

// ---------------------------------------------------------------------------------------------

ElementList::ElementList(int kindType, const char* name)
    : type(kindType), listName(name), elements(name, 20, 100) {}

ElementList::~ElementList() { ElementList::deleteAll(); }

// Name and path together form the key, so the same name may occur once at the top level and again
// inside a group.
Base* ElementList::find(const char* name, const char* baseClass) {
  if (name == nullptr) return nullptr;
  for (int i = 0; i < elements.count(); i++) {
    BaseObj* e = at(i);
    if (e != nullptr && e->equalName(name) && samePath(e->baseClass, baseClass)) return e;
  }
  return nullptr;
}

BaseObj* ElementList::create(LogkRep* logic, int x, int y, const char* name) {
  const ElementKind* kind = elementKind(type);
  if (kind == nullptr || kind->make == nullptr) return nullptr;
  BaseObj* e = kind->make(x, y, name);
  if (e == nullptr) return nullptr;
  // The logic is set before add(), so that the afterAdd hook already finds it on the element.
  e->setLogic(logic);
  return add(e);
}

// Must run before the element is in the list, or find() would meet the element itself and report
// its own name as taken. A free name is kept. Otherwise the tries are a generated name, then the
// type tag with the id, then the old name with the id: for tag "Tag", name "Pump" and id 7,
// "Tag_7" and then "Pump_7".
void ElementList::giveUniqueName(BaseObj* e, const char* path) {
  bool empty = e->name == nullptr || e->name[0] == '\0';
  if (!empty && find(e->name, path) == nullptr) return;
  std::string candidate = makeUniqueName(empty ? getTypeTag(e->type) : e->name, path);
  if (find(candidate.c_str(), path) != nullptr) {
    char text[160];
    snprintf(text, sizeof text, "%s_%d", getTypeTag(e->type), e->id);
    candidate = text;
    if (find(candidate.c_str(), path) != nullptr) {
      snprintf(text, sizeof text, "%s_%d", e->name ? e->name : "", e->id);
      candidate = text;
    }
  }
  e->changeName(candidate.c_str());
}

BaseObj* ElementList::add(BaseObj* e) {
  if (e == nullptr) return nullptr;
  // The id comes first because the fallback names are built from it.
  if (e->id == -1) e->newId();
  // With a group open, the new element belongs to that group's path, and its name is checked there
  // rather than at the top level.
  const char* path = owner != nullptr ? owner->openPath() : nullptr;
  if (!elements.hasElem(e)) giveUniqueName(e, path);
  if (owner != nullptr && path != nullptr) {
    e->setBaseClass(path);
    if (GroupRep* g = owner->getOpenGroup())
      if (g != e) {
        g->addMember(e);
        g->sortMembers();
      }
  }
  elements.addElem(e, UNIQ);
  elements.sortByName();
  const ElementKind* kind = elementKind(type);
  // The hook runs last, when the element is named, listed and sorted.
  if (kind != nullptr && kind->afterAdd != nullptr) kind->afterAdd(owner, e);
  return e;
}

// Returns 0 only when newName is already taken in that path, which includes renaming an element to
// its present name. An oldName that is not found still gives 1.
int ElementList::renameElement(const char* oldName, const char* path, const char* newName) {
  if (find(newName, path) != nullptr) return 0;
  // The kind's rename: an action's own delay and a node's points follow.
  if (Base* e = find(oldName, path)) e->rename(newName, 0);
  return 1;
}

void ElementList::setLogicAll(BaseObj* logic) {
  for (int i = 0; i < count(); i++)
    if (at(i) != nullptr) at(i)->setLogic(logic);
}

void ElementList::describeAll(std::ostream& report) {
  // Elements inside a group's path are left out; only those at the top level are described here.
  for (int i = 0; i < count(); i++)
    if (at(i) != nullptr && !at(i)->hasBaseClass()) at(i)->describe(report);
}

// Writes the count and then the records, the layout that read() expects, and stops at the first
// element that fails.
int ElementList::write(FILE* f) {
  fprintf(f, "%d\n", count());
  for (int i = 0; i < count(); i++)
    if (!at(i)->write(f)) return 0;
  return ferror(f) ? 0 : 1;
}

int WatchList::writeList(FILE* f) {
  DbOptions* options = currentOptions();
  // When code is omitted and watchers are not enabled, a zero count is written in place of the
  // list, so a reader still finds a valid, empty one. Missing options count as not enabled.
  if (omitCode && (options == nullptr || options->watchersEnabled == 0)) {
    fprintf(f, "0\n");
    return ferror(f) ? 0 : 1;
  }
  return write(f);
}

// Appends in file order, without sorting or renaming. On a fault the elements read before it stay
// in the list, so the caller has to discard them if it wants all or nothing.
int ElementList::read(FILE* f, int version) {
  int n = 0;
  if (fscanf(f, "%d", &n) != 1) {
    kernelReport("cannot read the %s of a logic: count missing or cut short\n", listName);
    return 0;
  }
  if (n < 0 || n > kMaxElementCount) {
    kernelReport("cannot read the %s of a logic: damaged count %d\n", listName, n);
    return 0;
  }
  const ElementKind* kind = elementKind(type);
  // Checked only for a count above zero, so an empty list of a kind that cannot be made still
  // reads well.
  if (n > 0 && (kind == nullptr || kind->make == nullptr)) {
    kernelReport("cannot read the %s of a logic: %d %s elements cannot be read by this build\n",
                 listName, n, getTypeName(type));
    return 0;
  }
  for (int i = 0; i < n; i++) {
    BaseObj* e = kind->make(0, 0, nullptr);
    if (e->read(f, version) != 1) {
      kernelReport("cannot read the %s of a logic: element %d of %d cut short or damaged\n",
                   listName, i + 1, n);
      // The failed element is not in the list yet, so nothing else would delete it.
      delete e;
      return 0;
    }
    elements.addElem(e, UNIQ);
  }
  return 1;
}

// Copies from this list into dest, whose old elements are deleted first, even when the kind has no
// copy function. Passing the list itself is refused, since emptying it would destroy the source.
void ElementList::copyFrom(ElementList* dest) {
  if (dest == nullptr || dest == this) return;
  dest->deleteAll();
  const ElementKind* kind = elementKind(type);
  if (kind == nullptr || kind->copy == nullptr) return;
  for (int i = 0; i < count(); i++) {
    BaseObj* e = at(i);
    // Elements in a group's path and those owned by another element are skipped; only free top
    // level ones are copied.
    if (e == nullptr || e->hasBaseClass()) continue;
    if (kind->ownedByOther != nullptr && kind->ownedByOther(e)) continue;
    dest->elements.addElem(kind->copy(e), UNIQ);
  }
}

void ElementList::destroy(BaseObj* e) {
  const ElementKind* kind = elementKind(type);
  // Kinds flagged for it are cleared while the object is still whole, before its destructor
  // starts.
  if (kind != nullptr && kind->clearBeforeDelete) e->clear();
  delete e;
}

void ElementList::deleteAll() {
  // Take the elements out first: a destructor asks the logic to unlink the element, and the
  // logic walks these lists.
  GfxObjList doomed;
  doomed.moveFrom(elements);
  for (int i = 0; i < doomed.count(); i++)
    if (doomed.get(i) != nullptr) destroy(static_cast<BaseObj*>(doomed.get(i)));
  // The pointers are dangling by now, so they are dropped before doomed itself is destroyed.
  doomed.clear();
}

// Takes the element out without deleting it, so the caller becomes responsible for it. Gives 0 for
// null or an element not in this list.
int ElementList::removeElement(Base* e) {
  if (e == nullptr || !elements.hasElem(e)) return 0;
  elements.delItem(e, MKEEP, 0);
  return 1;
}

// Gives 1 when nothing is selected or the kind has no connection test; one selected element that
// fails the test is enough for 0.
int ElementList::isSelectionConnected() {
  const ElementKind* kind = elementKind(type);
  if (kind == nullptr || kind->connected == nullptr) return 1;
  for (int i = 0; i < count(); i++) {
    BaseObj* e = at(i);
    if (e != nullptr && e->selCount > 0 && !kind->connected(e)) return 0;
  }
  return 1;
}
