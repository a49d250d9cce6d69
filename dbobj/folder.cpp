// Folder trees of object managers. See folder.h.
#include "dbobj/folder.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/code_text.h"
#include "core/type_codes.h"
#include "dbobj/base_item.h"
#include "dbobj/code_item.h"
#include "dbobj/services.h"

namespace {

FolderOwners g_neutralOwners;
FolderOwners* g_owners = &g_neutralOwners;

// The managers whose trees can be resolved: HLA, CIGI, STANAG 4586, DDS and logic.
bool ownerTypeResolves(int type) {
  return type == 85 || type == 101 || type == 124 || type == 145 || type == 155;
}

// A member line "id\ttype\tname": the name is the rest of the line (it may hold blanks).
bool parseMemberLine(const std::string& line, ObjRef& ref, bool* cut) {
  const char* s = line.c_str();
  char* end = nullptr;
  long id = std::strtol(s, &end, 10);
  if (end == s || (*end != '\t' && *end != ' ')) return false;
  s = end + 1;
  long type = std::strtol(s, &end, 10);
  if (end == s) return false;
  if (*end == '\t' || *end == ' ') end++;
  else if (*end != '\0') return false;
  ref.id = (int32_t)id;
  ref.type = (int32_t)type;
  size_t length = std::strlen(end);
  *cut = length >= sizeof ref.name;
  if (*cut) length = sizeof ref.name - 1;
  std::memcpy(ref.name, end, length);
  ref.name[length] = '\0';
  return true;
}

// The name on one line: a line end inside it would split the record.
void writeMemberName(FILE* f, const char* name) {
  for (const char* p = name ? name : ""; *p; p++) fputc(*p == '\n' || *p == '\r' ? ' ' : *p, f);
}

int indexOf(Array<Folder>& list, const Folder* folder) {
  for (int i = 0; i < list.count(); i++)
    if (list.get(i) == folder) return i;
  return -1;
}

bool typeMatches(int wanted, int type) { return wanted == ALL || wanted == type; }

}  // namespace

FolderOwners* folderOwners() { return g_owners; }

void setFolderOwners(FolderOwners* owners) { g_owners = owners ? owners : &g_neutralOwners; }

// ---------------------------------------------------------------------------------------------
// Folder

Folder::Folder(FolderMgr* owner, const char* folderName)
    : Base(61, folderName == nullptr || folderName[0] == '\0' ? getTypeName(61) : folderName),
      manager(owner),
      members("members") {
  references.mode = MDELETE;
}

Folder::Folder(Folder* source) : Base(61, "folder"), members("members") {
  references.mode = MDELETE;
  if (source != nullptr) source->assignTo(this);
}

Folder::~Folder() {
  members.clean(MKEEP);
  references.clean(MDELETE);
}

void Folder::clear() { members.clean(-1); }

int Folder::write(FILE* f) {
  if (f == nullptr || !Base::write(f)) return 0;
  fprintf(f, "%d\t%d\n", x, y);
  fprintf(f, "%d\n", members.count());
  for (int i = 0; i < members.count(); i++) {
    Base* m = members.get(i);
    fprintf(f, "%d\t%d\t", m->id, m->type);
    writeMemberName(f, m->name);
    fputc('\n', f);
  }
  return 1;
}

int Folder::read(FILE* f, int version) {
  BaseFields fields;
  if (!readBaseFields(f, version, fields)) return 0;
  const char* who = fields.item.name.c_str();
  int px = 0, py = 0, count = 0;
  if (fscanf(f, "%d\t%d\n", &px, &py) != 2) {
    kernelReport("cannot read folder <%s>: position line missing or cut short; folder "
                 "unchanged\n", who);
    return 0;
  }
  if (fscanf(f, "%d\n", &count) != 1 || count < 0) {
    kernelReport("cannot read folder <%s>: member count missing or negative; folder "
                 "unchanged\n", who);
    return 0;
  }
  DArray<ObjRef> parsed;
  std::string line;
  for (int i = 0; i < count; i++) {
    ObjRef* ref = new ObjRef;
    bool cut = false;
    if (!dbReadLine(f, line) || !parseMemberLine(line, *ref, &cut)) {
      delete ref;
      kernelReport("cannot read folder <%s>: member line %d of %d missing or malformed; "
                   "folder unchanged\n", who, i + 1, count);
      return 0;
    }
    if (cut)
      kernelReport("folder <%s>: member name <%s...> cut to %d characters\n", who, ref->name,
                   (int)sizeof ref->name - 1);
    if (!parsed.addElem(ref)) delete ref;
  }
  applyBaseFields(fields);
  x = px;
  y = py;
  references.moveFrom(parsed);
  return 1;
}

void Folder::moveBy(int dx, int dy) {
  x += dx;
  y += dy;
}

void Folder::moveTo(int nx, int ny) {
  (void)nx;
  (void)ny;
}

void Folder::iconBox(int* left, int* top, int* right, int* bottom) const {
  *left = c1.x < c3.x ? c1.x : c3.x;
  *right = c1.x < c3.x ? c3.x : c1.x;
  *top = c1.y < c3.y ? c1.y : c3.y;
  *bottom = c1.y < c3.y ? c3.y : c1.y;
}

int Folder::isInside(int x1, int y1, int x2, int y2) {
  int left, top, right, bottom;
  iconBox(&left, &top, &right, &bottom);
  if (x1 < left && y1 < top && x2 > right && y2 > bottom) selCount = 1;
  return selCount;
}

Base* Folder::pick(int px, int py, int mode) {
  (void)mode;
  int left, top, right, bottom;
  iconBox(&left, &top, &right, &bottom);
  return left < px && px < right && top < py && py < bottom ? this : nullptr;
}

Base* Folder::duplicate() { return new Folder(this); }

void Folder::getPos(int spot, int out[2]) {
  (void)spot;
  (void)out;
}

int Folder::relink() {
  FolderOwners* owners = folderOwners();
  int ownerType = manager != nullptr ? manager->ownerType : 0;
  for (int i = 0; i < references.count(); i++) {
    ObjRef* ref = references.get(i);
    Base* obj = ownerTypeResolves(ownerType) ? owners->find(ownerType, ref->type, ref->name)
                                             : nullptr;
    if (obj == nullptr) {
      kernelLog("Cannot retreive object <%s> id: %d!\n", ref->name, ref->id);
      continue;
    }
    if (!members.hasElem(obj)) members.addElem(obj);
    obj->folder = this;
  }
  references.clean(-1);
  needsRelink = 0;
  return 0;
}

const char* Folder::getCode() { return nullptr; }

int Folder::add(Base* obj) {
  if (obj == nullptr) return 0;
  if (members.hasElem(obj)) {
    obj->folder = this;
    return 0;
  }
  int added = members.addElem(obj);
  obj->folder = this;
  return added ? 1 : 0;
}

int Folder::remove(Base* obj) {
  if (obj == nullptr) return 0;
  for (int i = 0; i < members.count(); i++) {
    if (members.get(i) != obj) continue;
    members.delElem(i, MKEEP);
    obj->folder = nullptr;
    return 1;
  }
  return 0;
}

Base* Folder::findId(int wantedType, int wantedId) {
  if (type == wantedType && id == wantedId) return this;
  for (int i = 0; i < members.count(); i++) {
    Base* m = members.get(i);
    if (m->type == wantedType && m->id == wantedId) return m;
  }
  return nullptr;
}

Base* Folder::findName(int wantedType, const char* wantedName) {
  if (wantedName == nullptr) return nullptr;
  if (type == wantedType && equalName(wantedName)) return this;
  for (int i = 0; i < members.count(); i++) {
    Base* m = members.get(i);
    if (m->type == wantedType && m->equalName(wantedName)) return m;
  }
  return nullptr;
}

void Folder::open() {
  if (manager == nullptr) return;
  manager->current = this;
  manager->deselect(ALL);
}

void Folder::close() {
  if (manager != nullptr && manager->current == this) manager->goUp();
}

void Folder::assign(Folder* source) {
  if (source == nullptr || source == this) return;
  Base::assign(source);
  manager = source->manager;
  x = source->x;
  y = source->y;
  c0 = source->c0;
  c1 = source->c1;
  c2 = source->c2;
  c3 = source->c3;
}

void Folder::assignTo(Folder* target) {
  if (target == nullptr || target == this) return;
  target->assign(this);
  target->members.clean(MKEEP);
  target->references.clean(MDELETE);
}

// The object leaves its folder for that folder's parent (the top level when there is none).
int Base::leaveFolder() {
  Folder* from = folder;
  if (from == nullptr) return 0;
  Folder* parent = from->folder;
  from->remove(this);
  folder = nullptr;
  if (parent != nullptr) parent->add(this);
  return 1;
}

// ---------------------------------------------------------------------------------------------
// FolderMgr

FolderMgr::FolderMgr() : folders("folders") { folders.mode = MDELETE; }

FolderMgr::~FolderMgr() {
  std::free(name);
  name = nullptr;
  current = nullptr;
  folders.clean(MDELETE);
}

void FolderMgr::setName(Base* owner, const char* treeName) {
  ownerType = owner != nullptr ? owner->type : 0;
  std::string text = std::string(getTypeName(ownerType)) + "::" +
                     (owner != nullptr && owner->name ? owner->name : "") + "::" +
                     (treeName ? treeName : "");
  std::free(name);
  name = strdup(text.c_str());
}

int FolderMgr::write(FILE* f) {
  if (f == nullptr) return 0;
  if (omitCode) {
    fprintf(f, "%d\n", 0);
    return 1;
  }
  fprintf(f, "%d\n", folders.count());
  for (int i = 0; i < folders.count(); i++)
    if (!folders.get(i)->write(f)) return 0;
  return 1;
}

int FolderMgr::read(FILE* f, int version) {
  if (f == nullptr) return 0;
  int count = 0;
  if (fscanf(f, "%d\n", &count) != 1 || count < 0) {
    kernelReport("cannot read folder tree <%s>: folder count missing or negative; no folder "
                 "read\n", name ? name : "");
    return 0;
  }
  for (int i = 0; i < count; i++) {
    Folder* folder = new Folder(this, "");
    if (!folder->read(f, version)) {
      delete folder;
      kernelReport("cannot read folder tree <%s>: folder %d of %d cut short; the %d before "
                   "it kept\n", name ? name : "", i + 1, count, i);
      return 0;
    }
    if (!folders.addElem(folder)) delete folder;
  }
  return 1;
}

void FolderMgr::relink() {
  for (int i = 0; i < folders.count(); i++) folders.get(i)->relink();
  current = nullptr;
}

void FolderMgr::clear() {
  current = nullptr;
  for (int i = 0; i < folders.count(); i++) folders.get(i)->clear();
  folders.clean(MDELETE);
  current = nullptr;
}

void FolderMgr::renumber() {
  for (int i = 0; i < folders.count(); i++) folders.get(i)->newId();
}

Folder* FolderMgr::findFolderId(int wantedId) {
  for (int i = 0; i < folders.count(); i++)
    if (folders.get(i)->id == wantedId) return folders.get(i);
  return nullptr;
}

Folder* FolderMgr::findFolder(const char* wantedName) {
  if (wantedName == nullptr) return nullptr;
  for (int i = 0; i < folders.count(); i++)
    if (folders.get(i)->equalName(wantedName)) return folders.get(i);
  return nullptr;
}

Base* FolderMgr::findId(int type, int wantedId) {
  for (int i = 0; i < folders.count(); i++)
    if (Base* hit = folders.get(i)->findId(type, wantedId)) return hit;
  return nullptr;
}

Base* FolderMgr::findName(int type, const char* wantedName) {
  for (int i = 0; i < folders.count(); i++)
    if (Base* hit = folders.get(i)->findName(type, wantedName)) return hit;
  return nullptr;
}

Folder* FolderMgr::newFolder(const char* wanted) {
  if (wanted != nullptr && wanted[0] != '\0' && findFolder(wanted) != nullptr) return nullptr;
  Folder* folder = new Folder(this, "folder");
  folder->select(0);
  if (!folders.addElem(folder)) {
    delete folder;
    return nullptr;
  }
  if (current != nullptr) current->add(folder);
  return folder;
}

int FolderMgr::removeFolder(const char* wantedName) {
  Folder* folder = findFolder(wantedName);
  return folder != nullptr ? deleteFolder(folder) : 0;
}

int FolderMgr::deleteFolder(Folder* folder) {
  int index = indexOf(folders, folder);
  if (index < 0) return 0;
  if (folder->members.count() > 0) return -1;
  // Out of every folder that lists it, not only the current one: no list keeps a pointer to
  // a deleted folder.
  Folder* parent = getParent(folder);
  removeMember(folder);
  if (current == folder) current = parent;
  folders.delElem(index, MDELETE);
  return 1;
}

int FolderMgr::renameFolder(const char* oldName, const char* newName) {
  if (newName == nullptr || findFolder(newName) != nullptr) return 0;
  Folder* folder = findFolder(oldName);
  return folder != nullptr ? folder->rename(newName, 0) : 0;
}

void FolderMgr::moveSelected(int dx, int dy) {
  for (int i = 0; i < folders.count(); i++) {
    Folder* f = folders.get(i);
    if (isShown(f) && f->selCount > 0) f->moveBy(dx, dy);
  }
}

void FolderMgr::moveToAll(int px, int py) {
  for (int i = 0; i < folders.count(); i++)
    if (isShown(folders.get(i))) folders.get(i)->moveTo(px, py);
}

int FolderMgr::selectInside(int x1, int y1, int x2, int y2) {
  for (int i = 0; i < folders.count(); i++)
    if (isShown(folders.get(i))) folders.get(i)->isInside(x1, y1, x2, y2);
  return 0;
}

Folder* FolderMgr::pickWith(int px, int py, int mode, int type, Folder* skip) {
  clearMarks();
  for (int i = 0; i < folders.count(); i++) {
    Folder* f = folders.get(i);
    if (f == skip || !isShown(f)) continue;
    if (type != -1 && !typeMatches(type, f->type)) continue;
    if (f->pick(px, py, mode) != nullptr) return f;
  }
  return nullptr;
}

Folder* FolderMgr::pick(int px, int py, int mode) { return pickWith(px, py, mode, -1, nullptr); }

Folder* FolderMgr::pickOther(int px, int py, int mode, Folder* skip) {
  return pickWith(px, py, mode, -1, skip);
}

Folder* FolderMgr::pickType(int px, int py, int mode, int type) {
  return pickWith(px, py, mode, type, nullptr);
}

Folder* FolderMgr::pickTypeOther(int px, int py, int mode, int type, Folder* skip) {
  return pickWith(px, py, mode, type, skip);
}

void FolderMgr::deselect(int type) {
  for (int i = 0; i < folders.count(); i++)
    if (typeMatches(type, folders.get(i)->type)) folders.get(i)->select(0);
}

void FolderMgr::removeMember(Base* obj) {
  if (obj == nullptr) return;
  bool removed = false;
  for (int i = 0; i < folders.count(); i++) {
    GfxObjList& list = folders.get(i)->members;
    for (int j = list.count() - 1; j >= 0; j--) {
      if (list.get(j) != obj) continue;
      list.delElem(j, MKEEP);
      removed = true;
    }
  }
  if (removed) obj->folder = nullptr;
}

void FolderMgr::clearMarks() {
  for (int i = 0; i < folders.count(); i++) folders.get(i)->word1 = 0;
}

Folder* FolderMgr::getMarked() {
  for (int i = 0; i < folders.count(); i++)
    if (folders.get(i)->word1 != 0) return folders.get(i);
  return nullptr;
}

int FolderMgr::countSelected() {
  int n = 0;
  for (int i = 0; i < folders.count(); i++)
    if (folders.get(i)->selCount != 0) n++;
  return n;
}

Folder* FolderMgr::getSelected() {
  for (int i = 0; i < folders.count(); i++)
    if (folders.get(i)->selCount != 0) return folders.get(i);
  return nullptr;
}

Folder* FolderMgr::getSelectedOf(int type) {
  for (int i = 0; i < folders.count(); i++) {
    Folder* f = folders.get(i);
    if (f->selCount != 0 && typeMatches(type, f->type)) return f;
  }
  return nullptr;
}

GfxObjList* FolderMgr::getAllSelected(int type) {
  GfxObjList* list = new GfxObjList("selected folders");
  for (int i = 0; i < folders.count(); i++) {
    Folder* f = folders.get(i);
    if (f->selCount >= 1 && typeMatches(type, f->type)) list->addElem(f, UNIQ);
  }
  if (list->count() == 0) {
    delete list;
    return nullptr;
  }
  return list;
}

int FolderMgr::isShown(Base* obj) { return obj != nullptr && obj->folder == current ? 1 : 0; }

Folder* FolderMgr::goUp() {
  deselect(ALL);
  Folder* parent = nullptr;
  if (current != nullptr) {
    for (int i = 0; i < folders.count(); i++) {
      Folder* f = folders.get(i);
      if (f != current && f == current->folder) {
        parent = f;
        break;
      }
    }
  }
  current = parent;
  if (parent != nullptr) parent->select(1);
  return parent;
}

Folder* FolderMgr::getParent(Folder* folder) {
  if (folder == nullptr) return nullptr;
  for (int i = 0; i < folders.count(); i++) {
    Folder* f = folders.get(i);
    if (f != folder && f == folder->folder) return f;
  }
  return nullptr;
}
