/*
 * Keeps a list of definitions with the folder tree that groups them, and carries both to and from
 * files. A read fills scratch containers and swaps them in only after everything has parsed, so a
 * failure leaves the held list as it was. Folder members arrive as type and name references;
 * relinkAll turns them into pointers, so it has to follow a read. Adding an object settles its id,
 * name, networks link and folder before the list is sorted again. Helpers for outlines, folder
 * trees and naming stand apart from the class.
 */
#include "networks/net_def_list.h"

#include <cstdlib>
#include <cstring>

#include "core/type_codes.h"
#include "dbobj/services.h"
#include "networks/net_box.h"
#include "networks/net_io.h"
#include "networks/net_manager.h"

// Integer division drops odd units: a 60 by 35 box at (0, 0) has b = 30, e = 17 and c = 8, giving
// (-30, -17), (-30, 8), (-22, 17), (22, 17), (30, 8), (30, -17), which spans 34 units in height.
void defOutline(NetPoint out[6], int x, int y, int w, int h) {
  const int b = w / 2, e = h / 2, c = h / 4;
  out[0] = {x - b, y - e};
  out[1] = {x - b, y + c};
  out[2] = {x - b + c, y + e};
  out[3] = {x + b - c, y + e};
  out[4] = {x + b, y + c};
  out[5] = {x + b, y - e};
}

void defCorner(const NetPoint outline[6], int corner, int out[2]) {
  static const int index[5] = {0, 0, 2, 3, 5};
  // A corner outside 1 to 4, such as 0 for the body or -1 for none, yields point 0 and never
  // indexes past the table.
  const NetPoint& p = outline[corner >= 1 && corner <= 4 ? index[corner] : 0];
  out[0] = p.x;
  out[1] = p.y;
}

void nameFolderTree(FolderMgr& tree, int ownerType, const char* owner, const char* treeName) {
  tree.ownerType = ownerType;
  std::string text = std::string(getTypeName(ownerType)) + "::" + (owner ? owner : "") + "::" +
                     (treeName ? treeName : "");
  // The tree's name is heap memory released with free, so its replacement has to come from strdup
  // and not from new.
  free(tree.name);
  tree.name = strdup(text.c_str());
}

void relinkFolderTree(FolderMgr& tree, Base* (*find)(void*, int, const char*), void* context) {
  for (int i = 0; i < tree.folders.count(); i++) {
    Folder* folder = tree.folders.get(i);
    for (int j = 0; j < folder->references.count(); j++) {
      ObjRef* ref = folder->references.get(j);
      // References to folders are resolved inside the tree itself; find sees the other types only.
      Base* obj = ref->type == TT_Folder ? tree.findFolder(ref->name)
                                         : find(context, ref->type, ref->name);
      if (!obj) {
        kernelLog("Cannot retreive object <%s> id: %d!\n", ref->name, ref->id);
        continue;
      }
      // The membership test keeps a second relink, or a reference listed twice, from adding the
      // object again.
      if (!folder->members.hasElem(obj)) folder->members.addElem(obj);
      obj->folder = folder;
    }
    // The references are dropped once resolved, including those that found nothing, so a later
    // relink starts from the members alone.
    folder->references.clean(-1);
    folder->needsRelink = 0;
  }
  tree.current = nullptr;
}

void nameNewObject(BaseList* list, BaseObj* o, int type) {
  if (o->name && o->name[0]) return;
  const char* tag = getTypeTag(type);
  std::string n = list->makeUniqueName(tag, nullptr);
  // The tag with the id is the fallback when the list still knows the proposed name: tag "Abc" and
  // id 12 give "Abc_12".
  if (list->find(n.c_str(), nullptr)) n = std::string(tag) + "_" + std::to_string(o->id);
  if (!o->rename(n.c_str(), 1))
    n = std::string(o->name ? o->name : "") + "_" + std::to_string(o->id);
  o->rename(n.c_str(), 0);
}

void renameImported(BaseList* list, GfxObjList* objects, BaseObj* o, int type) {
  // A count of one is taken to be the object itself, so only a second object of that name leads to
  // a new one.
  if (!list || !objects || objects->countName(o->name) <= 1) return;
  // The imported name is saved before any rename, because the last fallback is built from it:
  // "Foo" with id 7 becomes "Foo_7".
  const std::string own = o->name ? o->name : "";
  const char* tag = getTypeTag(type);
  std::string n = list->makeUniqueName(tag, nullptr);
  if (list->find(n.c_str(), nullptr)) n = std::string(tag) + "_" + std::to_string(o->id);
  if (!o->rename(n.c_str(), 1)) n = own + "_" + std::to_string(o->id);
  o->rename(n.c_str(), 0);
}

void takeFolders(FolderMgr& to, FolderMgr& from) {
  to.folders.moveFrom(from.folders);
  // Each folder points back at its manager. The source tree may be a local about to go away, as in
  // NetDefList::read, so the pointers must be redirected here.
  for (int i = 0; i < to.folders.count(); i++) to.folders.get(i)->manager = &to;
}

// --- NetDefList ----------------------------------------------------------------------------------

NetDefList::NetDefList(int type, const char* itemName, const Kind& k)
    : BaseItem(type, itemName), kind(k) {
  nameFolderTree(folders, type, name, "folders");
}

NetDefList::~NetDefList() { clear(); }

Base* NetDefList::find(const char* n, const char*) { return findByName(n); }

BaseObj* NetDefList::findByName(const char* n) {
  return n ? static_cast<BaseObj*>(list.findByName(n)) : nullptr;
}

Base* NetDefList::findByTypeName(int type, const char* n) {
  if (type == TT_Folder) return folders.findFolder(n);
  Base* b = findByName(n);
  // ALL accepts a definition of any type but does not extend the search to folders, which need
  // TT_Folder.
  return b && (type == ALL || b->type == type) ? b : nullptr;
}

Base* NetDefList::findByTypeId(int type, int id) {
  if (type == TT_Folder) return folders.findFolderId(id);
  Base* b = findById(id);
  return b && (type == ALL || b->type == type) ? b : nullptr;
}

Base* NetDefList::findById(int id) {
  for (int i = 0; i < list.count(); i++)
    if (list.get(i)->id == id) return list.get(i);
  return nullptr;
}

// Renumbers the definitions and the folders together; the 0 returned is not an id.
int NetDefList::newId() {
  list.newIds();
  folders.renumber();
  return 0;
}

void NetDefList::clear() {
  list.clean(MDELETE);
  folders.clear();
}

int NetDefList::write(FILE* f) {
  writeFlags(f);
  fprintf(f, "%d\n", spare);
  fprintf(f, "%d\n", list.count());
  for (int i = 0; i < list.count(); i++)
    if (!list.get(i)->write(f)) return 0;
  // The fprintf results above go unchecked, so the stream's error flag is tested at the end to
  // catch a failed write.
  return folders.write(f) && !ferror(f);
}

int NetDefList::read(FILE* f, int v) {
  RecordIn in(f, kind.what);
  int flag = 0, word = 0, n = 0;
  // Sections before version 73 have no flag line, and the flag then stays 0.
  if (v >= 73 && !in.num(&flag, "read-only flag")) return 0;
  if (!in.num(&word, "spare word") || !readCount(in, &n, 8, kind.what)) return 0;
  GfxObjList read;
  for (int i = 0; i < n; i++) {
    BaseObj* def = readDefinition(f, v);
    if (!def) {
      read.clean(MDELETE);
      return in.fail(kind.what);
    }
    read.addElem(def);
  }
  FolderMgr tree;
  // Up to version 524 no folder tree follows the definitions, so the list ends up with an empty
  // one.
  if (v > 524 && !tree.read(f, v)) {
    read.clean(MDELETE);
    return in.fail("definition folders");
  }
  // Nothing past this point can fail, which is why the old contents are given up only here.
  clear();
  locked = flag;
  spare = word;
  list.moveFrom(read);
  for (int i = 0; i < list.count(); i++) linkNetworks(list.get(i), networksLink(owner));
  takeFolders(folders, tree);
  return 1;
}

BaseObj* NetDefList::readDefinition(FILE* f, int v) {
  BaseObj* def = makeEmpty();
  if (def->read(f, v)) return def;
  delete def;
  return nullptr;
}

BaseObj* NetDefList::add(BaseObj* def) {
  if (!def) return nullptr;
  // An id of -1 means none given yet. It is assigned before naming, since the fallback name
  // contains it.
  if (def->id == -1) def->BaseItem::newId();
  // The engine build: no unique name, no networks container, no folder.
  const bool files = netBuild().filesObjects();
  if (files) nameNewObject(this, def, kind.defType);
  if (files) linkNetworks(def, networksLink(owner));
  def->update();
  if (files && folders.current) folders.current->add(def);
  list.addElem(def, UNIQ);
  list.sortByName();
  return def;
}

int NetDefList::renameObject(const char* oldName, const char* newName) {
  // A name already in use is refused, and that includes the definition's own present name.
  if (findByName(newName)) return 0;
  BaseObj* def = findByName(oldName);
  if (!def) return 0;
  def->rename(newName, 0);
  return 1;
}

int NetDefList::remove(Base* obj) {
  if (!obj) return 0;
  // Unlinking comes before the membership test, so links to an object from outside the list are
  // dropped too, and before the deletion, so no folder keeps a dangling member.
  unlinkAll(obj);
  if (!list.hasElem(obj)) return 0;
  return list.removeObj(obj, MDELETE) > 0;
}

void NetDefList::unlinkAll(Base* obj) {
  if (!obj) return;
  list.unlinkAll(obj);
  folders.removeMember(obj);
}

namespace {

Base* findInDefinitions(void* context, int type, const char* name) {
  // The context must have been passed as a NetDefList pointer: the class has several bases, and a
  // base pointer turned into void could not be cast back this way.
  return static_cast<NetDefList*>(context)->findByTypeName(type, name);
}

}  // namespace

void NetDefList::relinkAll() {
  for (int i = 0; i < list.count(); i++) list.get(i)->relink();
  relinkFolderTree(folders, findInDefinitions, this);
  list.sortByName();
}

const char* NetDefList::check() { return list.check(); }

void NetDefList::deselectAll() {
  list.deselectAll();
  folders.deselect(ALL);
}

void NetDefList::clearMarks() { folders.clearMarks(); }

int NetDefList::countSelected() { return list.countSelected(ALL) + folders.countSelected(); }

void NetDefList::copyTo(NetDefList* other) {
  // Copying onto itself would never end, as each added duplicate raises the count the loop runs
  // to.
  if (!other || other == this) return;
  for (int i = 0; i < list.count(); i++) other->list.addElem(list.get(i)->duplicate());
}

void NetDefList::collectInto(GfxObjList* out) {
  if (!out) return;
  // The pointers are shared, not duplicated; the definitions still belong to this list.
  for (int i = 0; i < list.count(); i++) out->addElem(list.get(i), UNIQ);
}

int NetDefList::addToMarkedFolder(Base* obj) {
  Folder* marked = folders.getMarked();
  if (!marked) return 0;
  marked->add(obj);
  // The mark serves one addition: it is cleared once used, so the next call needs a newly marked
  // folder.
  folders.clearMarks();
  return 1;
}

int NetDefList::addAllToMarkedFolder(GfxObjList* objects) {
  Folder* marked = folders.getMarked();
  if (!marked || !objects) return 0;
  int n = 0;
  for (int i = 0; i < objects->count(); i++, n++) marked->add(objects->get(i));
  folders.clearMarks();
  return n;
}

int NetDefList::writeList(FILE* f, const char* folder) {
  return writeListFile(f, folder, kind.listFile, kind.headerType, kind.readOnly,
                       owner ? netBuild().messageTarget(owner->ownerDatabase()) : nullptr, this);
}

int NetDefList::readList(FILE* f, int version, const char* folder) {
  return readListFile(f, version, folder, kind.what, this);
}

int NetDefList::exportFile(const char* p) {
  return writeExchangeBody(exchangePath(p, kind.ext), kind.headerType, this);
}

int NetDefList::importFile(const char* p) {
  const std::string file = exchangePath(p, kind.ext);
  int v = 0;
  FILE* f = openExchange(file, kind.headerType, 0, &v);
  if (!f) return 0;
  // The list changes only when the whole file reads (see read).
  if (!read(f, v)) {
    reportExchange(file, f, kind.what);
    fclose(f);
    return 0;
  }
  fclose(f);
  // Folder references are resolved by name, so relinking does not depend on the ids, which are
  // then replaced by new ones.
  relinkAll();
  newId();
  return 1;
}
