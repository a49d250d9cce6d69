// Patterns, their member lists and the pattern list of a database.
#include "models/pattern.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/kernel_flavour.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/file_commit.h"
#include "database/record_io.h"
#include "dbobj/services.h"
#include "models/graph.h"

namespace {

// The position comes from whichever of the two member kinds the object is; null or an object of
// another kind yields 0 and so still takes part in the sums and extremes of the callers.
int boxX(Base* m) {
  if (FormationRep* f = dynamic_cast<FormationRep*>(m)) return f->x;
  if (SearchPathRep* s = dynamic_cast<SearchPathRep*>(m)) return s->x;
  return 0;
}

int boxY(Base* m) {
  if (FormationRep* f = dynamic_cast<FormationRep*>(m)) return f->y;
  if (SearchPathRep* s = dynamic_cast<SearchPathRep*>(m)) return s->y;
  return 0;
}

}  // namespace

// --- PatternMemberList --------------------------------------------------------------------------

BaseObj* PatternMemberList::create(PatternRep* owner, int px, int py, const char* memberName) {
  BaseObj* m = nullptr;
  if (type_ == TT_Formation) m = new FormationRep(px, py, memberName);
  else m = new SearchPathRep(px, py, memberName);
  // The owner is linked before the add, so the member already points at its pattern when it enters
  // the list.
  m->pattern = owner;
  add(m);
  return m;
}

void PatternMemberList::setPattern(PatternRep* owner) {
  for (int i = 0; i < count(); i++) at(i)->pattern = owner;
}

void PatternMemberList::closeAll() {
  // Leaving here for search paths also keeps the cast below valid: a list of type TT_Formation
  // holds FormationRep objects.
  if (type_ != TT_Formation) return;
  for (int i = 0; i < count(); i++) static_cast<FormationRep*>(at(i))->close();
}

// The caller owns the returned list, not the members in it. A matching type gives a list even when
// there are no members, unlike PatternRep::getAll, which then gives null.
GfxObjList* PatternMemberList::getAll(int type) {
  if (type != type_) return nullptr;
  GfxObjList* all = new GfxObjList("PatternMemberList::getAll");
  all->addArray(members);
  return all;
}

int PatternMemberList::write(FILE* f) {
  fprintf(f, "%d\n", count());
  for (int i = 0; i < count(); i++)
    if (!at(i)->write(f)) return 0;
  // The fprintf results are not looked at one by one; the stream's error flag stays set after a
  // failed write, so this one test covers the count as well.
  return !ferror(f);
}

// Members collect in a local vector and replace the list only after the last record is read. With
// a count of 3 and a bad second record, the second object is deleted at once, drop deletes the
// first, and the old members stay.
int PatternMemberList::read(FILE* f, int version, PatternRep* owner) {
  RecordIn in(f, type_ == TT_Formation ? "formations" : "search paths");
  int n = 0;
  if (!in.num(&n, "count")) return 0;
  // Zero is a valid count and empties the list; only a negative one is refused.
  if (n < 0) return in.fail("count");
  std::vector<BaseObj*> read;
  auto drop = [&read]() {
    for (BaseObj* m : read) delete m;
  };
  // Each member is read before the next is made: a count beyond the file's end stops there.
  for (int i = 0; i < n; i++) {
    BaseObj* m = type_ == TT_Formation ? static_cast<BaseObj*>(new FormationRep(0, 0, ""))
                                       : static_cast<BaseObj*>(new SearchPathRep(0, 0, ""));
    m->pattern = owner;
    if (!m->read(f, version)) {
      delete m;
      drop();
      return in.fail("member record");
    }
    read.push_back(m);
  }
  // From here nothing can fail, so the old members may go. The new ones bypass add and keep the
  // file's order and names; PatternRep::relink sorts them later.
  deleteAll();
  for (BaseObj* m : read) members.addElem(m);
  return 1;
}

// Each copy is linked to the new owner, since a duplicate must not point back at the source's
// pattern. The copies are appended directly to the target's members in source order, without
// passing through add.
void PatternMemberList::copyInto(PatternMemberList* other, PatternRep* owner) const {
  for (int i = 0; i < count(); i++) {
    BaseObj* copy = static_cast<BaseObj*>(at(i)->duplicate());
    copy->pattern = owner;
    other->members.addElem(copy);
  }
}

// --- PatternRep ---------------------------------------------------------------------------------

PatternRep::PatternRep(const char* objName) : MemberHolder(TT_Pattern, objName) { pattern = this; }

// The base is built from the name alone rather than copied, so a field reaches the copy only if it
// is assigned here or handled by copyTo. A new field of PatternRep that should be duplicated has
// to be added by hand.
PatternRep::PatternRep(const PatternRep& source) : MemberHolder(TT_Pattern, source.name) {
  PatternRep& src = const_cast<PatternRep&>(source);
  x = source.x + 10;
  y = source.y + 10;
  headWord = source.headWord;
  database = source.database;
  src.BaseObj::copyTo(static_cast<BaseObj*>(this));
  // Set after copyTo, so that nothing it may have brought over remains in these two: the copy
  // starts without an id of its own and is its own pattern.
  id = -1;
  pattern = this;
  source.formations.copyInto(&formations, this);
  source.searchPaths.copyInto(&searchPaths, this);
}

// The pattern owns its members. Elements that are to outlive it must first be taken out with
// detachElements.
PatternRep::~PatternRep() {
  searchPaths.deleteAll();
  formations.deleteAll();
}

void PatternRep::clear() {
  formations.deleteAll();
  searchPaths.deleteAll();
  BaseObj::clear();
}

int PatternRep::write(FILE* f) {
  if (f == nullptr) return 0;
  fprintf(f, "%d\n%d\t%d\n", headWord, x, y);
  if (!BaseObj::write(f)) return 0;
  return formations.write(f) && searchPaths.write(f);
}

// Head word, position and members wait in locals and two temporary lists until every record has
// been read; they are replaced together at the end.
int PatternRep::read(FILE* f, int version) {
  if (f == nullptr) return 0;
  RecordIn in(f, "pattern");
  int head = 0, px = 0, py = 0;
  if (!in.num(&head, "head word") || !in.num(&px, "pattern x") || !in.num(&py, "pattern y"))
    return 0;
  if (!BaseObj::read(f, version)) return 0;
  PatternMemberList readFormations{TT_Formation, "Fmt"};
  PatternMemberList readPaths{TT_SearchPath, "Srp"};
  if (!readFormations.read(f, version, this)) return 0;
  // Files up to version 302 carry no search-path section. For them readPaths stays empty, and the
  // search paths held so far are still replaced, by none.
  if (version > 302 && !readPaths.read(f, version, this)) return 0;
  headWord = head;
  x = px;
  y = py;
  formations.deleteAll();
  searchPaths.deleteAll();
  formations.members.addArray(readFormations.members);
  searchPaths.members.addArray(readPaths.members);
  // The members now belong to this pattern; emptying the temporary lists leaves each member with a
  // single holder.
  readFormations.members.clear();
  readPaths.members.clear();
  return 1;
}

void PatternRep::moveBy(int dx, int dy) {
  formations.members.moveBy(dx, dy, ALL);
  searchPaths.members.moveBy(dx, dy, ALL);
}

// Never null: with nothing selected the list is empty. The caller deletes the list but not its
// elements.
GfxObjList* PatternRep::getAllSelected() {
  GfxObjList* all = new GfxObjList("PatternRep::getAllSelected");
  for (PatternMemberList* list : {&formations, &searchPaths})
    for (int i = 0; i < list->count(); i++)
      if (list->at(i)->selCount > 0) all->addElem(list->at(i), UNIQ);
  return all;
}

int PatternRep::relink() {
  // Owners are set first, so each member can reach its pattern while it relinks. Sorting comes
  // last because the loops go by index and a reorder in between could skip a member.
  linkMembers();
  BaseObj::relink();
  for (int i = 0; i < formations.count(); i++) formations.at(i)->relink();
  for (int i = 0; i < searchPaths.count(); i++) searchPaths.at(i)->relink();
  sortByName(formations.members);
  sortByName(searchPaths.members);
  return 0;
}

void PatternRep::linkMembers() {
  pattern = this;
  formations.setPattern(this);
  searchPaths.setPattern(this);
}

const char* PatternRep::check() {
  const char* e = formations.members.check();
  if (e == nullptr) e = searchPaths.members.check();
  // The message is copied into checkText, so the returned pointer holds until the next failing
  // check of this pattern or its deletion.
  return e != nullptr ? (checkText = e).c_str() : nullptr;
}

void PatternRep::generate(FILE* f, int section) { codeGenServices()->generate(this, f, section); }

void PatternRep::unselect() {
  BaseObj::unselect();
  formations.unselectAll();
  searchPaths.unselectAll();
}

Base* PatternRep::findByTypeName(int type, const char* memberName) {
  if (type == TT_Formation || type == ALL) return formations.find(memberName, nullptr);
  if (type == TT_SearchPath) return searchPaths.find(memberName, nullptr);
  return nullptr;
}

Base* PatternRep::findByTypeId(int type, int objId) {
  if (type == TT_Pattern && id == objId) return this;
  for (PatternMemberList* list : {&formations, &searchPaths})
    for (int i = 0; i < list->count(); i++)
      if (list->at(i)->type == type && list->at(i)->id == objId) return list->at(i);
  return nullptr;
}

BaseObj* PatternRep::createElement(int type, int px, int py, const char* elementName) {
  if (type == TT_Formation) return formations.create(this, px, py, elementName);
  if (type == TT_SearchPath) return searchPaths.create(this, px, py, elementName);
  return nullptr;
}

// After a 1 the pattern owns the element and deletes it with its other members. After a 0 (null or
// another type) nothing was changed and the caller still has it.
int PatternRep::addElement(BaseObj* element) {
  if (element == nullptr) return 0;
  PatternMemberList* list = element->type == TT_Formation    ? &formations
                            : element->type == TT_SearchPath ? &searchPaths
                                                             : nullptr;
  if (list == nullptr) return 0;
  element->pattern = this;
  list->add(element);
  return 1;
}

// The element's type selects the list to search; 0 means null, another type, or an element that
// list does not hold.
int PatternRep::removeElement(BaseObj* element) {
  if (element == nullptr) return 0;
  PatternMemberList* list = element->type == TT_Formation    ? &formations
                            : element->type == TT_SearchPath ? &searchPaths
                                                             : nullptr;
  return list != nullptr && list->members.removeObj(element, MDELETE) > 0;
}

FormationRep* PatternRep::editingFormation() {
  for (int i = 0; i < formations.count(); i++) {
    FormationRep* f = static_cast<FormationRep*>(formations.at(i));
    if (f->editing) return f;
  }
  return nullptr;
}

void PatternRep::refreshEditingFormation() {
  if (FormationRep* f = editingFormation()) f->recompute();
}

GfxObjList* PatternRep::memberList(int type) {
  // One static list serves every pattern, so the next call on any of them overwrites the result.
  // Callers must not delete it or keep it; sorting it leaves the members' own order alone.
  static GfxObjList shared("PatternRep::getObjList");
  shared.clear();
  if (type == TT_Formation || type == ALL) shared.addArray(formations.members);
  if (type == TT_SearchPath || type == ALL) shared.addArray(searchPaths.members);
  sortByName(shared);
  return &shared;
}

GfxObjList* PatternRep::getAll(int type) {
  if (type != TT_Formation && type != TT_SearchPath && type != ALL) return nullptr;
  GfxObjList* all = new GfxObjList("PatternRep::getAll");
  if (type == TT_Formation || type == ALL) all->addArray(formations.members);
  if (type == TT_SearchPath || type == ALL) all->addArray(searchPaths.members);
  if (all->count() == 0) {
    delete all;
    return nullptr;
  }
  return all;
}

int PatternRep::countSelected(int type) {
  int n = 0;
  if (type == TT_Formation || type == ALL) n += formations.members.countSelected(ALL);
  if (type == TT_SearchPath || type == ALL) n += searchPaths.members.countSelected(ALL);
  return n;
}

void PatternRep::unselectKind(int type) {
  if (type == TT_Formation) formations.unselectAll();
  else if (type == TT_SearchPath) searchPaths.unselectAll();
}

// The mean is taken over the boxes' x and y, not their midpoints, and the division drops the
// fraction: x values 10 and 25 give 35 / 2 = 17. Any value of which other than ALL_SELECTED counts
// all elements.
int PatternRep::elementsCentre(int which, int* cx, int* cy) {
  long sx = 0, sy = 0;
  int n = 0;
  for (PatternMemberList* list : {&formations, &searchPaths})
    for (int i = 0; i < list->count(); i++) {
      Base* m = list->at(i);
      if (which == ALL_SELECTED && m->selCount <= 0) continue;
      sx += boxX(m);
      sy += boxY(m);
      n++;
    }
  if (n > 0) {
    *cx = (int)(sx / n);
    *cy = (int)(sy / n);
  }
  return n;
}

void PatternRep::nextElementPosition(int* nx, int* ny) {
  // The start values act as limits: x is never above 100, and an empty pattern gives (100, 100).
  // Members at (160, 40) and (60, 240) give (60, 340), below the lowest one and level with the
  // leftmost.
  int minX = 100, maxY = 0;
  for (PatternMemberList* list : {&formations, &searchPaths})
    for (int i = 0; i < list->count(); i++) {
      if (boxX(list->at(i)) < minX) minX = boxX(list->at(i));
      if (boxY(list->at(i)) > maxY) maxY = boxY(list->at(i));
    }
  *nx = minX;
  *ny = maxY + 100;
}

// The elements keep their pattern link, so whoever takes them over has to relink them before this
// pattern is deleted.
void PatternRep::detachElements() {
  formations.members.clear();
  searchPaths.members.clear();
}

int renameInPattern(BaseObj* element, int type, const char* newName, int check) {
  if (check && element->pattern != nullptr && newName != nullptr) {
    Base* other = element->pattern->findByTypeName(type, newName);
    // Finding the element itself is no clash, so renaming it to its present name passes.
    if (other != nullptr && other != element) return 0;
  }
  // The qualified call skips virtual dispatch; the elements' own rename leads back to this
  // function and would recurse.
  return element->Base::rename(newName, check);
}

// --- PatternList --------------------------------------------------------------------------------

Base* PatternList::findByTypeName(int type, const char* objName) {
  if (objName == nullptr) return nullptr;
  // Patterns are tried in list order, and with ALL each one's own name comes before its members. A
  // formation "B" in the first pattern is therefore found before a second pattern named "B".
  for (int i = 0; i < count(); i++) {
    PatternRep* p = at(i);
    if (type == ALL && std::strcmp(p->name, objName) == 0) return p;
    if (Base* hit = p->findByTypeName(type, objName)) return hit;
  }
  return nullptr;
}

void PatternList::refreshFormations() {
  for (int i = 0; i < count(); i++) at(i)->refreshEditingFormation();
}

void PatternList::addSelected(GfxObjList* out) {
  for (int i = 0; i < count(); i++) {
    PatternRep* p = at(i);
    if (p->selCount > 0) out->addElem(p, UNIQ);
    // The temporary list is ours to delete; its elements stay with the pattern.
    GfxObjList* selected = p->getAllSelected();
    for (int k = 0; k < selected->count(); k++) out->addElem(selected->get(k), UNIQ);
    delete selected;
  }
}

int PatternList::countSelected() {
  int n = 0;
  // The comparison adds 1 for the pattern itself: a selected pattern with two selected members
  // counts as 3.
  for (int i = 0; i < count(); i++) n += (at(i)->selCount > 0) + at(i)->countSelected(ALL);
  return n;
}

int PatternList::removeElement(Base* object) {
  for (int i = 0; i < count(); i++) {
    BaseObj* element = dynamic_cast<BaseObj*>(object);
    // The link is compared with patterns held here, so an element of some other list's pattern is
    // left alone. A pattern links to itself and passes this comparison, but its removeElement then
    // refuses it by type.
    if (element != nullptr && element->pattern == at(i) && at(i)->removeElement(element))
      return 1;
  }
  return 0;
}

FILE* PatternList::openMemberFile(const char* folder, const std::string& patternName, int* version) {
  std::string path = std::string(folder) + "/" + patternName + ".ptn";
  FILE* pf = fileOpen(path.c_str(), "r");
  if (pf == nullptr) {
    kernelReport("cannot open pattern file %s; the pattern stays empty\n", path.c_str());
    return nullptr;
  }
  int type = 0;
  // Both header numbers must be read before the type is judged. If they are not, as in an empty
  // file, the version becomes 0 and the open file is still returned; the caller closes it.
  if (fscanf(pf, "%d %d", &type, version) != 2) {
    *version = 0;
  } else if (type != TT_Pattern) {
    // An old database kept its SQL schemas in ".ptn" files too: such a file is no pattern.
    kernelReport("pattern file %s holds no pattern (type %d); the pattern stays empty\n",
                 path.c_str(), type);
    fclose(pf);
    return nullptr;
  }
  return pf;
}

PatternList* databasePatterns(Database* db) {
  if (db == nullptr) db = currentDatabase();
  // The cast also gives null when the database's patterns member is some other kind of list.
  return db != nullptr ? dynamic_cast<PatternList*>(db->patterns) : nullptr;
}
