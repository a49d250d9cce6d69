// Groups: record with member references, naming of members after a rename, copies with their
// members, selection into a group and out of it, the group list, the repository's group store.
#include "behaviour/group.h"

#include <cstring>
#include <locale>
#include <ostream>
#include <string>

#include "behaviour/logic.h"
#include "core/id_counter.h"
#include "core/strings.h"
#include "core/temp_strings.h"
#include "dbobj/arrow.h"
#include "dbobj/point_rep.h"
#include "dbobj/services.h"
#include "dbobj/small_types.h"
#include "dbobj/text_note.h"

namespace {

// Null for a null element, for one without a logic, and for one whose logic is not a LogkRep;
// callers treat the three cases alike.
LogkRep* logicOf(BaseObj* e) { return e != nullptr ? dynamic_cast<LogkRep*>(e->logic) : nullptr; }

// Null and "" both mean the top level, so they match each other but not a real path such as "A".
bool samePath(const char* a, const char* b) {
  bool ae = a == nullptr || a[0] == '\0';
  bool be = b == nullptr || b[0] == '\0';
  if (ae || be) return ae && be;
  return strcmp(a, b) == 0;
}

// Names are compared in the order of the current locale, so the member order can differ between
// locales. A null name sorts as "".
int byName(Base* a, Base* b) {
  if (a == nullptr || b == nullptr) return 0;
  return strcoll(a->name ? a->name : "", b->name ? b->name : "");
}

}  // namespace

GroupRep::GroupRep(int cx, int cy, const char* groupName)
    : ArrowNodeObj(TT_Group, cx, cy, groupName), members("members", 20, 100) {
  if (arrow != nullptr) arrow->setFromPort(6);
}

GroupRep::GroupRep(GroupRep* source)
    : ArrowNodeObj(TT_Group, 0, 0, source ? source->name : nullptr), members("members", 20, 100) {
  if (source == nullptr) return;
  // The qualified call copies the node part alone; the members need copies of their own, made
  // below. The id is then set to -1, the mark of an element that is a fresh copy.
  source->ArrowNodeObj::copyTo(static_cast<ArrowNodeObj*>(this));
  reentrant = source->reentrant;
  id = -1;
  std::string path = source->getPath();
  for (int i = 0; i < source->members.count(); i++) {
    BaseObj* m = dynamic_cast<BaseObj*>(source->members.get(i));
    if (m == nullptr) continue;
    const ElementKind* kind = elementKind(m->type);
    // A delay owned by an action is skipped because the action's copy brings its own delay;
    // copying it here too would give the group a second one.
    if (kind != nullptr && kind->ownedByOther != nullptr && kind->ownedByOther(m)) continue;
    Base* copy = nullptr;
    // Text notes are outside the element family, so they have no kind entry and are copied and
    // given their owner by hand.
    if (m->type == TT_Text) {
      Info* note = new Info(static_cast<Info*>(m));
      note->setOwner(this);
      note->setBaseClass(path.c_str());
      copy = note;
    } else {
      copy = m->duplicate();
      if (BaseObj* c = dynamic_cast<BaseObj*>(copy)) c->setBaseClass(path.c_str());
    }
    if (copy == nullptr) continue;
    members.addElem(copy, UNIQ);
    // An element that brings another one along (an action's own delay): it joins as well.
    BaseObj* c = dynamic_cast<BaseObj*>(copy);
    // The companion is asked of the copy, not of the source member, so the delay that joins is the
    // one the new action owns.
    if (kind != nullptr && kind->companion != nullptr && c != nullptr)
      if (BaseObj* along = kind->companion(c)) {
        along->setBaseClass(path.c_str());
        members.addElem(along, UNIQ);
      }
  }
  // Runs after the loop because an arrow may end at a member that is copied later than the arrow's
  // own element.
  connectMemberArrows();
}

// The logic is told first so that it can drop its references to this group. Clearing the list does
// not delete the members: a group refers to them, while the logic's lists or the group store own
// them.
GroupRep::~GroupRep() {
  if (logic != nullptr) logic->unlink(this);
  members.clear();
}

// The 3 extra bytes hold "::" and the closing zero: "A::B" and "C" need 4 + 1 + 3 = 8 bytes for
// "A::B::C". The buffer comes from strGetNew, and the callers here copy it into a std::string
// before going on.
const char* GroupRep::getPath() {
  size_t n = (baseClass ? strlen(baseClass) : 0) + (name ? strlen(name) : 0) + 3;
  char* out = strGetNew((int)n);
  if (baseClass != nullptr && baseClass[0] != '\0')
    snprintf(out, n, "%s::%s", baseClass, name);
  else
    snprintf(out, n, "%s", name);
  return out;
}

int GroupRep::depth() {
  if (baseClass == nullptr || baseClass[0] == '\0') return 0;
  int colons = 0;
  for (const char* c = baseClass; *c; c++)
    if (*c == ':') colons++;
  // Two colons stand between neighbouring names: "A" gives 0 / 2 + 1 = 1 and "A::B" gives 2 / 2 +
  // 1 = 2. A top-level group has depth 0.
  return colons / 2 + 1;
}

void GroupRep::clear() {
  if (mark != 0) return;
  LogkRep* owner = logicOf(this);
  GfxObjList doomed;
  // The members are moved out first, so that removing them through the logic, which may unlink
  // them from this group, does not change the list being walked. Without a logic they are just let
  // go.
  doomed.moveFrom(members);
  for (int i = 0; i < doomed.count(); i++) {
    Base* m = doomed.get(i);
    if (m == nullptr) continue;
    if (owner != nullptr)
      owner->removeElement(m);
  }
  doomed.clear();
  pendingMembers.clear();
  ArrowNodeObj::clear();
}

int GroupRep::write(FILE* f) {
  if (f == nullptr) return 0;
  fprintf(f, "%d\n", members.count());
  for (int i = 0; i < members.count(); i++) {
    Base* m = members.get(i);
    // A null member still gets a line, with type 0, so the number of lines matches the count. An
    // empty name becomes "***" because the reader expects a word after the type.
    fprintf(f, "%d\t%s\n", m ? m->type : 0, m && m->name && m->name[0] ? m->name : "***");
  }
  fprintf(f, "%d\n", reentrant);
  return ArrowNodeObj::write(f);
}

int GroupRep::read(FILE* f, int version) {
  int n = 0;
  if (fscanf(f, "%d", &n) != 1 || n < 0 || n > kMaxElementCount) {
    kernelReport("cannot read group <%s>: member count missing or damaged\n", name);
    return 0;
  }
  // References are collected in a local list, and pendingMembers, reentrant and members change
  // only once the whole record has been read. The names are not resolved here, since the elements
  // they mean may come later in the file; relink does that.
  std::vector<std::pair<int, std::string>> refs;
  for (int i = 0; i < n; i++) {
    int t = 0;
    std::string word;
    if (fscanf(f, "%d", &t) != 1 || dbReadWord(f, word, kMemberNameWidth) == 0) {
      kernelReport("cannot read group <%s>: member %d of %d cut short\n", name, i + 1, n);
      return 0;
    }
    refs.emplace_back(t, word);
  }
  int r = reentrant;
  // Records up to version 41 have no reentrant line; for them the group keeps the value it already
  // has.
  if (version > 41 && fscanf(f, "%d", &r) != 1) {
    kernelReport("cannot read group <%s>: reentrant line missing\n", name);
    return 0;
  }
  if (!ArrowNodeObj::read(f, version)) return 0;
  pendingMembers = std::move(refs);
  reentrant = r;
  members.clear();
  return 1;
}

int GroupRep::rename(const char* newName, int check) {
  BaseObj::rename(newName, check);
  // The arrow takes the name from the field, not from newName, so it follows whatever name the
  // base class settled on.
  if (arrow != nullptr) arrow->rename(name, 0);
  std::string path = getPath();
  for (int i = 0; i < members.count(); i++) {
    BaseObj* m = dynamic_cast<BaseObj*>(members.get(i));
    if (m == nullptr) continue;
    m->setBaseClass(path.c_str());
    // Renaming a nested group to its own name carries the new path further down. When "A" becomes
    // "B", its member group "N" gets the path "B", and the members of "N" get "B::N".
    if (m->type == TT_Group) static_cast<GroupRep*>(m)->rename(m->name, 0);
  }
  return 1;
}

void GroupRep::setBaseClass(const char* path) {
  ArrowNodeObj::setBaseClass(path);
  // Members hold the full path of their group, so a move has to reach them too: putting "G" under
  // "P" gives its members "P::G".
  std::string own = getPath();
  for (int i = 0; i < members.count(); i++)
    if (BaseObj* m = dynamic_cast<BaseObj*>(members.get(i))) m->setBaseClass(own.c_str());
}

Base* GroupRep::pick(int px, int py, int mode) {
  pickPart = -1;
  if (isDetached()) return nullptr;
  if (Base* hit = ArrowNodeObj::pick(px, py, mode)) {
    // A hit on something else, such as the arrow, wins. A hit on the group itself falls through,
    // because the part that was hit still has to be worked out for moveTo.
    if (hit != this) return hit;
  }
  // hitSide gets unscaled diagram coordinates, while the test of the interior below scales the box
  // up and compares it with the raw point.
  int spot = hitSide((int)((float)px / scale), (int)((float)py / scale));
  pickPart = (int16_t)spot;
  if (acceptsSpot(spot)) return this;
  if (px > x * scale && px < (x + width) * scale && py > y * scale && py < (y + height) * scale) {
    // Part 0 means the interior; moveTo has no case for it, so a drag from there moves the whole
    // group.
    pickPart = 0;
    return this;
  }
  return nullptr;
}

void GroupRep::moveTo(int px, int py) {
  int mx = (int)((float)px / scale), my = (int)((float)py / scale);
  // Relies on pickPart as left by the last pick. Part 11 is not snapped to the grid, and neither
  // is anything when there is no grid.
  if (pickPart != 11)
    if (DiagramGrid* grid = databaseServices()->diagramGrid()) grid->snap(mx, my);
  // Parts 10 to 13 belong to the arrow, which gets the raw point. This comes before the lock test,
  // so the arrow of a locked group can still be moved.
  if (arrow != nullptr && (pickPart >= 10 && pickPart <= 13)) {
    arrow->moveTo(px, py);
    return;
  }
  if (locked) return;
  // The far edges are taken before x and y change, so that the opposite corner stays put. With x
  // 10 and width 100, right is 110; dragging part 1 to x 20 leaves width 90.
  int right = x + width, bottom = y + height;
  switch (pickPart) {
    case 1:
      if (entryPoint != nullptr) entryPoint->moveBy(mx - x, my - y);
      x = mx, y = my, width = right - mx, height = bottom - my;
      break;
    case 3:
      width = mx - x, height = bottom - my, y = my;
      break;
    case 5:
      if (exitPoint != nullptr) exitPoint->moveBy(mx - right, my - bottom);
      width = mx - x, height = my - y;
      break;
    case 7:
      width = right - mx, x = mx, height = my - y;
      break;
    default: {
      // The centre of the box follows the pointer: with x 10 and width 100 the centre is 60, so a
      // drag to 80 moves everything by 20. The end points, the arrow and the transitions get the
      // same shift to stay attached.
      moveDx = mx - (x + width / 2);
      moveDy = my - (y + height / 2);
      if (entryPoint != nullptr) entryPoint->moveBy(moveDx, moveDy);
      if (exitPoint != nullptr) exitPoint->moveBy(moveDx, moveDy);
      if (arrow != nullptr) arrow->moveBy(moveDx, moveDy);
      x += moveDx;
      y += moveDy;
      if (LogkRep* owner = logicOf(this)) owner->transitions.followElement(this, moveDx, moveDy);
      return;
    }
  }
  // Reached by the resize cases alone. Dragging a side past the opposite one gives a negative
  // size, which becomes 5 here.
  if (width < 5) width = 5;
  if (height < 5) height = 5;
}

Base* GroupRep::duplicate() { return new GroupRep(this); }

int GroupRep::relink() {
  ArrowNodeObj::relink();
  LogkRep* owner = logicOf(this);
  // Turns the type and name pairs kept by read into members. The logic must already hold the
  // elements, and their path must be this group's path. References that find nothing are dropped,
  // as are all of them when there is no logic.
  if (!pendingMembers.empty()) {
    std::string path = getPath();
    for (auto& ref : pendingMembers) {
      Base* found = owner != nullptr
                        ? owner->findElement(ref.first, ref.second.c_str(), path.c_str())
                        : nullptr;
      if (found != nullptr) members.addElem(found, UNIQ);
    }
    pendingMembers.clear();
  }
  pruneMembers();
  sortMembers();
  return 0;
}

void GroupRep::pruneMembers() {
  std::string path = getPath();
  // Membership and path must agree, so a member whose path is not this group's leaves the list.
  // MKEEP takes it out without deleting it, and compact tidies the list once, after the loop.
  for (int i = members.count() - 1; i >= 0; i--) {
    BaseObj* m = dynamic_cast<BaseObj*>(members.get(i));
    if (m == nullptr || !samePath(m->baseClass, path.c_str())) members.delElem(i, MKEEP);
  }
  members.compact();
}

void GroupRep::sortMembers() { members.bubbleSort(byName); }

void GroupRep::unlink(Base* obj) {
  BaseObj::unlink(obj);
  if (obj != nullptr && obj != this) {
    // The member is on its way out elsewhere, so it is dropped from the list but not deleted here.
    members.delItem(obj, MKEEP, 0);
    members.compact();
  }
  if (arrow != nullptr) arrow->unlink(obj);
}

const char* GroupRep::check() {
  for (int i = 0; i < members.count(); i++)
    if (Base* m = members.get(i))
      if (const char* error = m->check()) return error;
  return nullptr;
}

void GroupRep::unselect() {
  for (int i = 0; i < members.count(); i++)
    if (Base* m = members.get(i)) m->select(0);
  ArrowNodeObj::unselect();
}

int GroupRep::onRuntimeMsg(MonRecord* msg) {
  int answer = ArrowNodeObj::onRuntimeMsg(msg);
  if (answer != 0)
    for (int i = 0; i < members.count(); i++)
      if (BaseObj* m = dynamic_cast<BaseObj*>(members.get(i))) m->decHighlight();
  return answer;
}

const char* GroupRep::defaultSource() {
  LogkRep* owner = logicOf(this);
  const char* scoped = strScopedName(baseClass ? baseClass : "", name);
  // The fixed text is well under 200 characters, so the size varies just with the scoped name and
  // the logic's name.
  size_t n = 200 + strlen(scoped) + (owner ? strlen(owner->name) : 0);
  char* out = strGetNew((int)n);
  snprintf(out, n,
           "// Declare here all your group methods\n// Do not forget to write "
           "Group|%s_Grp_%s::method(...\n\n",
           owner ? owner->name : "", scoped);
  return out;
}

const char* GroupRep::defaultVariables() {
  return "// Declare here your group data and methods\n\n// Methods section:\npublic:\n\n"
         "protected:\n\nprivate:\n\n\n// Data section:\npublic:\n\nprotected:\n\nprivate:\n\n";
}

void GroupRep::connectMemberArrows() {
  for (int i = 0; i < members.count(); i++)
    if (BaseObj* m = dynamic_cast<BaseObj*>(members.get(i))) m->connectArrow(&members);
}

void GroupRep::takeSelection() {
  LogkRep* owner = logicOf(this);
  if (owner == nullptr) return;
  // Null when this group is at the top level; the selection then has no parent list to leave.
  GroupRep* parent = owner->groups.findByPath(baseClass);
  GfxObjList* selected = owner->getAllSelected();
  if (selected != nullptr) {
    for (int i = 0; i < selected->count(); i++) {
      Base* e = selected->get(i);
      if (e == nullptr || e == this || e->type == TT_Logic) continue;
      // Elements that the logic keeps in no element list stay out of the group. Text notes are the
      // exception, as they are held separately.
      if (dynamic_cast<BaseObj*>(e) == nullptr || owner->listOf(e->type) == nullptr) {
        if (e->type != TT_Text) continue;
      }
      if (parent != nullptr) parent->members.delItem(e, MKEEP, 0);
      members.addElem(e, UNIQ);
    }
    // The list handed out by getAllSelected is freed here; the elements in it live on.
    delete selected;
  }
  if (parent != nullptr) parent->members.compact();
  // The new members still carry their old path; renaming the group to its own name gives them this
  // group's path, at every depth.
  rename(name, 0);
  owner->unselect();
  select(1);
  sortMembers();
}

void GroupRep::ungroup() {
  LogkRep* owner = logicOf(this);
  if (owner == nullptr) return;
  GroupRep* parent = owner->groups.findByPath(baseClass);
  std::string parentPath = baseClass ? baseClass : "";
  for (int i = 0; i < members.count(); i++) {
    BaseObj* m = dynamic_cast<BaseObj*>(members.get(i));
    if (m == nullptr) continue;
    if (ElementList* list = owner->listOf(m->type)) {
      // A member may clash with a name already used at the parent's level, so it gets a number
      // until the name is free there. "S" with next id 17 becomes "S-17"; if that is taken as
      // well, the number is added to the new name, as in "S-17-18".
      while (true) {
        Base* other = list->find(m->name, parentPath.c_str());
        if (other == nullptr || other == m) break;
        char text[160];
        snprintf(text, sizeof text, "%s-%d", m->name, nextId());
        m->changeName(text);
      }
    }
    // Nested groups go through GroupRep's own version, which passes the changed path on to their
    // members.
    if (m->type == TT_Group)
      static_cast<GroupRep*>(m)->setBaseClass(parentPath.c_str());
    else
      m->setBaseClass(parentPath.c_str());
    if (parent != nullptr) parent->addMember(m);
    m->select(1);
  }
  // The order matters: the members are let go first, then the list and the logic forget the group.
  // With its logic set to null, the destructor does not call unlink again. The caller must not use
  // the group after this call.
  members.clear();
  owner->groups.removeElement(this);
  owner->unlink(this);
  setLogic(nullptr);
  delete this;
}

void GroupRep::adoptMembers() {
  LogkRep* owner = logicOf(this);
  if (owner == nullptr) return;
  // While this group is open, elements added to the logic join it, so they are named and filed
  // under its path. The matching closeGroups(1) is at the end, and nested groups open and close
  // themselves in between.
  owner->openGroup(this);
  // Adding an element to the logic can change the member list of the open group, so the loop runs
  // over a copy.
  GfxObjList copy;
  for (int i = 0; i < members.count(); i++) copy.addElem(members.get(i));
  for (int i = 0; i < copy.count(); i++) {
    Base* m = copy.get(i);
    owner->addElement(m);
    if (m->type == TT_Group) static_cast<GroupRep*>(m)->adoptMembers();
  }
  copy.clear();
  owner->closeGroups(1);
}

void GroupRep::setLogicDeep(BaseObj* newLogic, int which) {
  // With ALL the logic is set on members at every depth; any other value changes this group alone.
  if (which == ALL)
    for (int i = 0; i < members.count(); i++) {
      BaseObj* m = dynamic_cast<BaseObj*>(members.get(i));
      if (m == nullptr) continue;
      if (m->type == TT_Group)
        static_cast<GroupRep*>(m)->setLogicDeep(newLogic, which);
      else
        m->setLogic(newLogic);
    }
  setLogic(newLogic);
}

GfxObjList* GroupRep::getMembers(int t) {
  // One list is shared by all groups: the next call, on whichever group, overwrites the result, so
  // use it at once and do not delete it. Members of nested groups are not included.
  static GfxObjList shared("GroupRep::getMembers");
  shared.clear();
  for (int i = 0; i < members.count(); i++) {
    Base* m = members.get(i);
    if (m != nullptr && (t == ALL || m->type == t)) shared.addElem(m, UNIQ);
  }
  return &shared;
}

Base* GroupRep::findMemberDeep(int t, const char* memberName, const char* base) {
  for (int i = 0; i < members.count(); i++) {
    BaseObj* m = dynamic_cast<BaseObj*>(members.get(i));
    if (m == nullptr) continue;
    // The path is compared as well, because the same name may occur in several nested groups.
    if (m->type == t && m->equalName(memberName) && samePath(m->baseClass, base)) return m;
    if (m->type == TT_Group)
      if (Base* hit = static_cast<GroupRep*>(m)->findMemberDeep(t, memberName, base)) return hit;
  }
  return nullptr;
}

int GroupRep::hasMemberOfType(int t) {
  for (int i = 0; i < members.count(); i++)
    if (members.get(i) != nullptr && members.get(i)->type == t) return 1;
  return 0;
}

int GroupRep::hasLooseOutput() {
  // An exit point is enough by itself; without one, the arrow must exist and be dangling.
  return exitPoint != nullptr || (arrow != nullptr && arrow->dangling) ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------

GroupList::~GroupList() { GroupList::deleteAll(); }

GroupRep* GroupList::create(LogkRep* logic, int cx, int cy, const char* groupName) {
  GroupRep* g = new GroupRep(cx, cy, groupName);
  g->setLogic(logic);
  add(g);
  return g;
}

int GroupList::read(FILE* f, int version) { return ElementList::read(f, version); }

void GroupList::copyFrom(ElementList* destList) {
  GroupList* dest = dynamic_cast<GroupList*>(destList);
  // Copying a list onto itself would first delete the groups to be copied.
  if (dest == nullptr || dest == this) return;
  dest->deleteAll();
  for (int i = 0; i < count(); i++) {
    GroupRep* g = group(i);
    // Copying a top-level group also copies the groups nested in it, as its members.
    if (g != nullptr && !g->hasBaseClass()) dest->elements.addElem(new GroupRep(g), UNIQ);
  }
  // The second pass lists the nested copies that already exist instead of making new ones. For "A"
  // holding "B", the copy of "B" is found inside the copy of "A" by its name and path "A". The
  // count is fixed here so that the search starts from top-level copies alone.
  int tops = dest->count();
  for (int i = 0; i < count(); i++) {
    GroupRep* g = group(i);
    if (g == nullptr || !g->hasBaseClass()) continue;
    for (int j = 0; j < tops; j++) {
      Base* found = dest->group(j)->findMemberDeep(TT_Group, g->name, g->baseClass);
      if (found != nullptr) {
        dest->elements.addElem(found, UNIQ);
        break;
      }
    }
  }
}

void GroupList::emptyMembers() {
  for (int i = 0; i < count(); i++)
    if (group(i) != nullptr) group(i)->clearMembers();
}

void GroupList::deleteAll() {
  // Member lists are emptied first because a nested group is both a member and an entry of this
  // list; no group may still refer to one that is already deleted. The other members are left to
  // their own lists.
  emptyMembers();
  GfxObjList doomed;
  doomed.moveFrom(elements);
  for (int i = 0; i < doomed.count(); i++) delete doomed.get(i);
  doomed.clear();
}

GroupRep* GroupList::findByPath(const char* path) {
  if (path == nullptr || path[0] == '\0') return nullptr;
  std::string p = path;
  // The last "::" divides the path: "A::B::C" is looked up as "C" under "A::B", and "A" as "A" at
  // the top level. An empty path gives null, which callers take as having no parent group.
  size_t at = p.rfind("::");
  std::string base = at == std::string::npos ? "" : p.substr(0, at);
  std::string last = at == std::string::npos ? p : p.substr(at + 2);
  return static_cast<GroupRep*>(find(last.c_str(), base.c_str()));
}

int GroupList::renameGroup(const char* oldName, const char* base, const char* newName) {
  // A taken name gives 0 and changes nothing. A missing oldName still gives 1.
  if (find(newName, base) != nullptr) return 0;
  if (GroupRep* g = static_cast<GroupRep*>(find(oldName, base))) g->rename(newName, 0);
  return 1;
}

void GroupList::setLogicAll(BaseObj* logic, int which) {
  for (int i = 0; i < count(); i++)
    if (group(i) != nullptr) group(i)->setLogicDeep(logic, which);
}

void GroupList::pruneAllMembers() {
  for (int i = 0; i < count(); i++)
    if (group(i) != nullptr) group(i)->pruneMembers();
}

int GroupList::allSelectedLinked() {
  for (int i = 0; i < count(); i++)
    if (group(i) != nullptr && group(i)->selCount > 0 && !group(i)->isLinked()) return 0;
  return 1;
}

// ---------------------------------------------------------------------------------------------
// The repository's group store

StoredGroups::StoredGroups() : scratch(new LogkRep(nullptr, "_tmp")) {}

StoredGroups::~StoredGroups() {
  clear();
  delete scratch;
}

void StoredGroups::destroy(GroupRep* g) {
  if (g == nullptr) return;
  // Cutting the logic off first keeps the destructors from calling back into it. Unlike the
  // destructor of GroupRep, this deletes the members too, since the store owns the whole tree.
  g->setLogicDeep(nullptr, ALL);
  GfxObjList doomed;
  doomed.moveFrom(g->members);
  // Transitions first: while they go they look at the elements they end at.
  for (int pass = 0; pass < 2; pass++)
    for (int i = 0; i < doomed.count(); i++) {
      Base* m = doomed.get(i);
      if (m == nullptr || (pass == 0) != (m->type == TT_Link)) continue;
      // The slot is emptied before the delete, so the second pass does not read the type of a
      // transition that is already gone.
      doomed.items[i] = nullptr;
      if (m->type == TT_Group)
        destroy(static_cast<GroupRep*>(m));
      else
        delete m;
    }
  doomed.clear();
  delete g;
}

void StoredGroups::store(GroupRep* g) {
  if (g == nullptr || groups.hasElem(g)) return;
  // A stored group stands at the top level and has no logic; its members' paths are rebuilt to
  // match. From here on the store owns it. Equal names are not refused: find returns the first,
  // and remove takes out every group of that name.
  g->setBaseClass(nullptr);
  g->rename(g->name, 0);
  g->setLogicDeep(nullptr, ALL);
  groups.addElem(g, UNIQ);
}

GroupRep* StoredGroups::find(const char* groupName) {
  for (int i = 0; i < groups.count(); i++)
    if (groups.get(i) != nullptr && groups.get(i)->equalName(groupName)) return groups.get(i);
  return nullptr;
}

void StoredGroups::remove(const char* groupName) {
  for (int i = groups.count() - 1; i >= 0; i--) {
    GroupRep* g = groups.get(i);
    if (g != nullptr && g->equalName(groupName)) {
      groups.delElem(i, MKEEP);
      destroy(g);
    }
  }
  groups.compact();
}

void StoredGroups::clear() {
  for (int i = 0; i < groups.count(); i++) destroy(groups.get(i));
  groups.clear();
}

int StoredGroups::write(FILE* f) {
  fprintf(f, "%d\n", groups.count());
  int ok = 1;
  for (int i = 0; i < groups.count() && ok; i++) {
    GroupRep* g = groups.get(i);
    scratch->detachAll();
    // A group is written as the record of a whole logic: scratch borrows the group and its
    // members, writes itself, and lets them go again. The release also runs when the write failed,
    // so the group does not stay tied to scratch.
    g->setLogicDeep(scratch, ALL);
    scratch->addElement(g);
    scratch->adoptGroupMembers();
    ok = scratch->write(f);
    scratch->detachAll();
    g->setLogicDeep(nullptr, ALL);
  }
  // The stream is asked as well, to catch an output error that the record writers did not return.
  return ok && !ferror(f);
}

int StoredGroups::read(FILE* f, int version) {
  // The old contents go before anything is read. When a later record is damaged, the groups from
  // the records before it stay in the store.
  clear();
  int n = 0;
  if (fscanf(f, "%d", &n) != 1 || n < 0 || n > kMaxElementCount) {
    kernelReport("cannot read the stored groups: count missing or damaged\n");
    return 0;
  }
  for (int i = 0; i < n; i++) {
    scratch->detachAll();
    if (!scratch->read(f, version)) {
      kernelReport("cannot read the stored groups: record %d of %d damaged\n", i + 1, n);
      return 0;
    }
    // Has to come before the groups are taken out, because the member references are resolved
    // through the lists of scratch.
    scratch->relink();
    GfxObjList tops;
    for (int j = 0; j < scratch->groups.count(); j++)
      if (!scratch->groups.group(j)->hasBaseClass()) tops.addElem(scratch->groups.group(j));
    // Top-level elements that belong to no group have no place in the store.
    GfxObjList stray;
    for (int kind : {TT_Task, TT_State, TT_Action, TT_Link, TT_Choice, TT_Synchro,
                     TT_Splitter, TT_Delay, TT_Watcher})
      for (ElementList* l = scratch->listOf(kind); l != nullptr; l = nullptr)
      for (int j = 0; j < l->count(); j++)
        if (!l->at(j)->hasBaseClass()) stray.addElem(l->at(j));
    for (int j = 0; j < scratch->texts.count(); j++) {
      BaseObj* note = static_cast<BaseObj*>(scratch->texts.get(j));
      if (note->baseClass == nullptr || note->baseClass[0] == '\0') stray.addElem(note);
    }
    // The strays were collected first because removing them changes the lists searched above.
    for (int j = 0; j < stray.count(); j++) scratch->removeElement(stray.get(j));
    stray.clear();
    // Scratch lets go of the elements without deleting them; the groups in tops, with their
    // members, then pass to the store.
    scratch->detachAll();
    for (int j = 0; j < tops.count(); j++) {
      GroupRep* g = static_cast<GroupRep*>(tops.get(j));
      g->setLogicDeep(nullptr, ALL);
      groups.addElem(g, UNIQ);
    }
    tops.clear();
  }
  return 1;
}
