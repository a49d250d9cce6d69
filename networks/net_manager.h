// The operations the network managers share. The DIS and LAN managers: a manager is a BaseList
// owning its objects (`list`, kept sorted by name), with a declaration code block
// (`declaration`), a networks container (`owner`) and a typed findByName; its body is read and
// written as a ListBody. The CIGI and DDS managers: below.
#pragma once

#include <string>
#include <utility>

#include "core/kernel_flavour.h"
#include "dbobj/base_item.h"
#include "dbobj/folder.h"
#include "dbobj/obj_list.h"
#include "networks/net_def_list.h"
#include "networks/net_io.h"
#include "networks/networks.h"

// Adds obj (a new id when it has none; named "<tag of type>" made unique, else
// "<tag>_<id>", when it has no name) and links it to the manager's networks container.
template <class Manager, class Obj>
Obj* addToManager(Manager* self, Obj* obj, int type) {
  if (!obj) return nullptr;
  if (obj->id == -1) obj->BaseItem::newId();
  // The engine build keeps an empty name and stores no networks container.
  const bool design = !kernelIsEngine();
  if (design && (!obj->name || !obj->name[0])) {
    const char* tag = getTypeTag(type);
    std::string n = self->makeUniqueName(tag, nullptr);
    if (self->findByName(n.c_str())) n = std::string(tag) + "_" + std::to_string(obj->id);
    if (!obj->rename(n.c_str(), 1))
      n = std::string(obj->name ? obj->name : "") + "_" + std::to_string(obj->id);
    obj->rename(n.c_str(), 0);
  }
  if (design) obj->setNetworks(networksLink(self->owner));
  self->list.addUnique(obj);
  self->list.sortByName();
  return obj;
}

// Exchanges the objects, the declaration code and the lock of two managers.
template <class Manager>
void swapManagerContent(Manager& a, Manager& b) {
  GfxObjList keep;
  keep.moveFrom(a.list);
  a.list.moveFrom(b.list);
  b.list.moveFrom(keep);
  CodeItem code;
  code.takeFrom(a.declaration);
  a.declaration.takeFrom(b.declaration);
  b.declaration.takeFrom(code);
  std::swap(a.locked, b.locked);
}

// Reads an exchange file into a fresh manager, which self then takes (swapContent) and
// relinks: 1 read; 0 (self unchanged, with a diagnostic) else.
template <class Manager>
int importManager(Manager* self, const std::string& path, int type, int checkFromVersion,
                  const char* kept) {
  Manager fresh;
  fresh.owner = self->owner;
  auto read = [&fresh](FILE* f, int v) { return fresh.readBody(f, v); };
  if (!readExchange(path, type, checkFromVersion, kept, read)) return 0;
  fresh.locked = self->locked;
  self->swapContent(fresh);
  self->relinkAll();
  self->list.newIds();
  return 1;
}

// Copies of self's objects replace other's.
template <class Manager, class Obj>
void copyManagerObjects(Manager* self, Manager* other) {
  if (!other || other == self) return;
  self->copyItem(other);
  other->list.clean(MDELETE);
  for (int i = 0; i < self->list.count(); i++)
    other->list.addElem(new Obj(static_cast<Obj*>(self->list.get(i))));
}

// The hits in the declaration code (counted, not listed: the manager is no database object)
// and in the objects.
template <class Manager>
int searchManagerCode(Manager* self, const char* pattern, const char* replacement, int replace,
                      int nameOnly, GfxObjList* hits) {
  int n = nameOnly ? 0 : self->declaration.searchReplace(pattern, replacement, replace);
  return n + self->BaseList::searchCode(pattern, replacement, replace, nameOnly, hits);
}

// --- managers of sent and received nodes (CIGI packets, DDS topics) -------------------------
// Such a manager keeps its nodes in `list` and a folder tree for each direction
// (`sendFolders`, `receiveFolders`).

// Adds a node (a new id when it has none; named from its type when it has no name), owned by
// the manager and linked to its networks container, into the list (sorted by name) and into
// the current folder of its direction's tree.
template <class Manager, class Node>
Node* addDirectedNode(Manager* self, Node* node, int type) {
  if (!node) return nullptr;
  if (node->id == -1) node->BaseItem::newId();
  // The engine build: no unique name, no networks container, no folder.
  const bool design = !kernelIsEngine();
  if (design) nameNewObject(self, node, type);
  node->owner = self;
  if (design) node->setNetworks(networksLink(self->owner));
  node->update();
  self->list.addElem(node, UNIQ);
  self->list.sortByName();
  FolderMgr& tree = node->direction ? self->receiveFolders : self->sendFolders;
  if (design && tree.current) tree.current->add(node);
  return node;
}

// Renames the node of that name unless another has the new name: 1 done, 0 else.
template <class Manager>
int renameDirectedNode(Manager* self, const char* oldName, const char* newName) {
  if (self->findByName(newName)) return 0;
  auto* node = self->findByName(oldName);
  if (!node) return 0;
  node->rename(newName, 0);
  return 1;
}

// A folder of either tree by name or by id (the sent tree first), or null.
template <class Manager>
Base* findDirectedFolder(Manager* self, const char* name) {
  if (Base* f = self->sendFolders.findFolder(name)) return f;
  return self->receiveFolders.findFolder(name);
}
template <class Manager>
Base* findDirectedFolderId(Manager* self, int id) {
  if (Base* f = self->sendFolders.findFolderId(id)) return f;
  return self->receiveFolders.findFolderId(id);
}

// Deletes the folder from the tree that holds it: that tree's answer (0 when none holds it).
template <class Manager>
int removeDirectedFolder(Manager* self, Folder* folder) {
  int r = self->sendFolders.deleteFolder(folder);
  return r != 0 ? r : self->receiveFolders.deleteFolder(folder);
}

// Leaves the current folder of the first tree that has one, up to its parent.
template <class Manager>
void leaveDirectedFolder(Manager* self) {
  if (self->sendFolders.current)
    self->sendFolders.goUp();
  else if (self->receiveFolders.current)
    self->receiveFolders.goUp();
}

// Reads an exchange file of that type into self: the file is read first into a scratch
// manager, so that self changes only when the whole file reads; then self is cleared, reads
// it, is relinked and renumbered. 1 read; 0 (self unchanged, with a diagnostic naming what)
// else.
template <class Manager>
int importCheckedExchange(Manager* self, const std::string& file, int type, const char* what) {
  int v = 0;
  FILE* f = openExchange(file, type, 0, &v);
  if (!f) return 0;
  long start = ftell(f);
  {
    Manager scratch;
    if (!scratch.readBody(f, v)) {
      reportExchange(file, f, what);
      fclose(f);
      return 0;
    }
  }
  fseek(f, start, SEEK_SET);
  self->clearAll(0);
  int ok = self->readBody(f, v);
  fclose(f);
  if (!ok) return 0;
  self->relinkAll();
  self->newId();
  return 1;
}
