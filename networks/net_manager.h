// The base the network managers share: how they reach the networks container that holds them
// (through the abstract NetOwner of net_box.h: the container itself is the only unit that
// knows every protocol) and the manager templates.
// The DIS and LAN managers: the class template BoxManager; the CIGI and DDS managers (sent and
// received nodes): NodeManager.
#pragma once

#include <cstdio>
#include <string>
#include <utility>

#include "core/type_codes.h"
#include "dbobj/base_item.h"
#include "dbobj/code_item.h"
#include "dbobj/folder.h"
#include "dbobj/obj_list.h"
#include "networks/net_box.h"
#include "networks/net_def_list.h"
#include "networks/net_io.h"

// The manager of that type code of the owner a networks link leads to (null link: the current
// database's), or null.
template <class Manager>
Manager* managerOf(Base* link, int type) {
  NetOwner* n = NetOwner::of(link ? link : currentNetworksLink());
  return n ? static_cast<Manager*>(n->manager(type)) : nullptr;
}

// --- managers of boxed objects (DIS PDUs, LAN sockets) --------------------------------------
// Self (the protocol's manager) owns its objects (class Obj: built from (x, y, name) or copied
// from another) in `list`, kept sorted by name, with a declaration code block; its body is read
// and written as a ListBody (Self's writeBody and readBody) and its settings exchanged by Self's
// swapSettings.
template <class Self, class Obj>
class BoxManager : public BaseItem, public BaseList, public ListBody {
 public:
  struct Kind {
    int objType;         // type code of the objects
    int exchangeType;    // first line of the exchange files
    int checkTypeFrom;   // first version whose exchange files are checked for that type
    const char* ext;     // exchange-file extension
    const char* what;    // the manager in diagnostics: "DIS manager"
  };

  BoxManager(int type, const char* itemName, const Kind& k) : BaseItem(type, itemName), kind(k) {}

  Base* find(const char* n, const char*) override { return findByName(n); }
  GfxObjList* getList() override { return &list; }
  int newId() override {
    list.newIds();
    return 0;
  }

  Obj* findByName(const char* n) { return n ? static_cast<Obj*>(list.findByName(n)) : nullptr; }
  Obj* object(int i) { return static_cast<Obj*>(list.get(i)); }

  // Adds obj (a new id when it has none; named "<tag of type>" made unique, else
  // "<tag>_<id>", when it has no name) and links it to the owner's networks link.
  Obj* add(Obj* obj) {
    if (!obj) return nullptr;
    if (obj->id == -1) obj->BaseItem::newId();
    // The engine build keeps an empty name and stores no networks link.
    const bool files = netBuild().filesObjects();
    if (files && (!obj->name || !obj->name[0])) {
      const char* tag = getTypeTag(kind.objType);
      std::string n = makeUniqueName(tag, nullptr);
      if (findByName(n.c_str())) n = std::string(tag) + "_" + std::to_string(obj->id);
      if (!obj->rename(n.c_str(), 1))
        n = std::string(obj->name ? obj->name : "") + "_" + std::to_string(obj->id);
      obj->rename(n.c_str(), 0);
    }
    if (files) obj->setNetworks(networksLink(owner));
    list.addUnique(obj);
    list.sortByName();
    return obj;
  }
  Obj* create(int x, int y, const char* n) { return add(new Obj(x, y, n)); }

  // 0 when another object has the new name; else 1 (the object of the old name, if any,
  // renamed).
  int renameObject(const char* oldName, const char* newName) {
    if (findByName(newName)) return 0;
    if (Obj* o = findByName(oldName)) o->rename(newName, 0);
    return 1;
  }
  int remove(Base* obj) {
    if (!obj || !list.hasElem(obj)) return 0;
    return list.removeObj(obj, MDELETE) > 0;
  }
  void deselectAll() { list.deselectAll(); }
  void clearMarks() {
    for (int i = 0; i < list.count(); i++) list.get(i)->mark = 0;
  }
  void relinkAll() {
    list.relinkAll();
    for (int i = 0; i < list.count(); i++) linkNetworks(list.get(i), networksLink(owner));
    self()->afterRelink();
    list.sortByName();
  }
  // The hits in the declaration code (counted, not listed: the manager is no database object)
  // and in the objects.
  int searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                 GfxObjList* hits) {
    int n = nameOnly ? 0 : declaration.searchReplace(pattern, replacement, replace);
    return n + BaseList::searchCode(pattern, replacement, replace, nameOnly, hits);
  }
  // 1 written; 0 when the file cannot be written.
  int exportFile(const char* path) {
    return writeExchangeBody(exchangePath(path, kind.ext), kind.exchangeType, this);
  }
  // Reads into a fresh manager, which this one then takes (swapContent) and relinks: 1 read;
  // 0 (manager unchanged, with a diagnostic) when the file cannot be opened, names another
  // type or is cut short or malformed.
  int importFile(const char* path) {
    Self fresh;
    fresh.owner = owner;
    auto read = [&fresh](FILE* f, int v) { return fresh.readBody(f, v); };
    if (!readExchange(exchangePath(path, kind.ext), kind.exchangeType, kind.checkTypeFrom,
                      kind.what, read))
      return 0;
    fresh.locked = locked;
    swapContent(fresh);
    relinkAll();
    list.newIds();
    return 1;
  }
  // Copies of the objects replace other's.
  void copyTo(Self* other) {
    if (!other || other == self()) return;
    copyItem(other);
    other->list.clean(MDELETE);
    for (int i = 0; i < list.count(); i++) other->list.addElem(new Obj(object(i)));
  }
  // Exchanges the objects, the declaration code, the lock and the settings with other.
  void swapContent(Self& other) {
    GfxObjList keep;
    keep.moveFrom(list);
    list.moveFrom(other.list);
    other.list.moveFrom(keep);
    CodeItem code;
    code.takeFrom(declaration);
    declaration.takeFrom(other.declaration);
    other.declaration.takeFrom(code);
    std::swap(locked, other.locked);
    self()->swapSettings(other);
  }

  Kind kind;
  CodeItem declaration;
  GfxObjList list;
  NetOwner* owner = nullptr;

  // What Self adds to relinkAll, before the objects are sorted (Self may hide it).
  void afterRelink() {}

 private:
  Self* self() { return static_cast<Self*>(this); }
};

// Reads an exchange file of that type into self: the file is read first into a scratch
// manager, so that self changes only when the whole file reads; then self is cleared, reads
// it, is relinked and renumbered. 1 read; 0 (self unchanged, with a diagnostic naming what)
// else.
template <class Manager>
int importCheckedExchange(Manager* self, const std::string& file, int type, const char* what);

// --- managers of sent and received nodes (CIGI packets, DDS topics) -------------------------
// Self (the protocol's manager) keeps its nodes (class Node: built from (x, y, name) or copied
// from another, with an owner, a direction, a mark and an outline) in `list` and a folder tree
// for each direction (`sendFolders`, `receiveFolders`), and its definitions (class Defs, a
// NetDefList) in `definitions`. Its section: flag line, the protocol's settings, the disabled
// flag and whether the definitions follow, the nodes, the definitions, the two trees.
template <class Self, class Node, class Defs>
class NodeManager : public BaseItem, public BaseList, public ListBody {
 public:
  struct Kind {
    int nodeType;            // type code of the nodes
    int exchangeType;        // first line of the exchange files
    const char* ext;         // exchange-file extension
    const char* what;        // the manager in diagnostics: "CIGI manager"
    const char* node;        // one node in diagnostics: "CIGI packet"
    const char* nodes;       // the count of nodes: "CIGI packets"
    const char* defs;        // the definitions: "CIGI packet definitions"
    const char* trees;       // the folder trees: "packet folders"
    int defsFrom;            // first version whose section may hold the definitions
    int treesFrom;           // first version whose section holds the trees
    bool defsNumberedFirst;  // newId: the definitions take their ids before the nodes
  };

  NodeManager(int type, const char* itemName, const Kind& k) : BaseItem(type, itemName), kind(k) {
    nameFolderTree(sendFolders, type, name, "folders_s");
    nameFolderTree(receiveFolders, type, name, "folders_r");
  }

  Base* find(const char* n, const char*) override { return findByName(n); }
  GfxObjList* getList() override { return nullptr; }
  void clear() override { clearAll(1); }
  void writeBody(FILE* f) override { writeSection(f, 1); }
  // The section: 1 read; 0 (manager unchanged, with a diagnostic) when cut short or malformed.
  int readBody(FILE* f, int v) override {
    RecordIn in(f, kind.what);
    int flag = 0, withDefinitions = 1;
    if (v >= 73 && !in.num(&flag, "read-only flag")) return 0;
    if (!readSettings(in, v) || !in.num(&disabled, "disabled")) return 0;
    if (v >= 544 && !in.num(&withDefinitions, "with definitions")) return 0;
    locked = flag;
    return readContent(in, v, withDefinitions);
  }
  int newId() override {
    if (kind.defsNumberedFirst) definitions.newId();
    list.newIds();
    if (!kind.defsNumberedFirst) definitions.newId();
    sendFolders.renumber();
    receiveFolders.renumber();
    return 0;
  }

  Node* findByName(const char* n) { return n ? static_cast<Node*>(list.findByName(n)) : nullptr; }
  Node* node(int i) { return static_cast<Node*>(list.get(i)); }

  // A node (a new id when it has none; named from its type when it has no name), owned by the
  // manager and linked to its owner's networks link, into the list (sorted by name) and into
  // the current folder of its direction's tree.
  Node* add(Node* n) {
    if (!n) return nullptr;
    if (n->id == -1) n->BaseItem::newId();
    // The engine build: no unique name, no networks link, no folder.
    const bool files = netBuild().filesObjects();
    if (files) nameNewObject(this, n, kind.nodeType);
    n->owner = self();
    if (files) n->setNetworks(networksLink(owner));
    n->update();
    list.addElem(n, UNIQ);
    list.sortByName();
    FolderMgr& tree = n->direction ? receiveFolders : sendFolders;
    if (files && tree.current) tree.current->add(n);
    return n;
  }
  Node* create(int x, int y, const char* n) { return add(new Node(x, y, n)); }

  // A node of that name (type ALL or the nodes' type), a folder of either tree (TT_Folder),
  // else one of the definitions.
  Base* findByTypeName(int type, const char* n) {
    Base* b = findByName(n);
    if (b && (type == ALL || type == kind.nodeType)) return b;
    if (type == TT_Folder) {
      if (Base* f = sendFolders.findFolder(n)) return f;
      if (Base* f = receiveFolders.findFolder(n)) return f;
    }
    return definitions.findByTypeName(type, n);
  }
  // A node or one of the definitions of that id, or null.
  Base* findById(int id) {
    for (int i = 0; i < list.count(); i++)
      if (Base* b = node(i)->findById(id)) return b;
    return definitions.findById(id);
  }
  Base* findFolderId(int id) {
    if (Base* f = sendFolders.findFolderId(id)) return f;
    return receiveFolders.findFolderId(id);
  }

  // Renames the node of that name unless another has the new name: 1 done, 0 else.
  int renameObject(const char* oldName, const char* newName) {
    if (findByName(newName)) return 0;
    Node* n = findByName(oldName);
    if (!n) return 0;
    n->rename(newName, 0);
    return 1;
  }
  // Deletes the folder from the tree that holds it: that tree's answer (0 when none holds it).
  int removeFolder(Folder* folder) {
    int r = sendFolders.deleteFolder(folder);
    return r != 0 ? r : receiveFolders.deleteFolder(folder);
  }
  void unlinkAll(Base* obj) {
    if (!obj) return;
    unlinkSettings(obj);
    sendFolders.removeMember(obj);
    receiveFolders.removeMember(obj);
    list.unlinkAll(obj);
    definitions.unlinkAll(obj);
  }
  void updateGeometry() {
    for (int i = 0; i < list.count(); i++) node(i)->updateOutline();
  }
  void saveValues() {
    list.saveValues();
    definitions.list.saveValues();
  }
  void restoreValues() {
    list.restoreValues();
    definitions.list.restoreValues();
  }
  void decHighlight() {
    list.decHighlight();
    definitions.list.decHighlight();
  }
  void relinkAll() {
    relinkSettings();
    definitions.owner = owner;
    definitions.relinkAll();
    for (int i = 0; i < list.count(); i++) {
      node(i)->owner = self();
      node(i)->relink();
    }
    relinkFolderTree(sendFolders, findIn, this);
    relinkFolderTree(receiveFolders, findIn, this);
    list.sortByName();
  }
  // The nodes and trees; with all also the settings' texts and the definitions.
  void clearAll(int all) {
    if (all) {
      freeSettings();
      definitions.clear();
    }
    dropNodes(list);
    sendFolders.clear();
    receiveFolders.clear();
  }
  int writeSection(FILE* f, int withDefinitions) {
    writeFlags(f);
    writeSettings(f);
    fprintf(f, "%d\t%d\n", disabled, withDefinitions ? 1 : 0);
    fprintf(f, "%d\n", list.count());
    int ok = 1;
    for (int i = 0; i < list.count(); i++) ok &= list.get(i)->write(f);
    if (withDefinitions) ok &= definitions.write(f);
    ok &= sendFolders.write(f);
    ok &= receiveFolders.write(f);
    return ok && !ferror(f);
  }
  // Copies of the nodes (owned by other) replace other's, and the definitions other's.
  void copyTo(Self* other) {
    if (!other || other == self()) return;
    copyItem(other);
    dropNodes(other->list);
    for (int i = 0; i < list.count(); i++) {
      Node* copy = new Node(node(i));
      copy->owner = other;
      other->list.addElem(copy);
    }
    definitions.copyTo(&other->definitions);
  }
  void collectInto(GfxObjList* out) {
    if (!out) return;
    for (int i = 0; i < list.count(); i++) out->addElem(list.get(i), UNIQ);
  }
  int hasCurrentFolder() { return sendFolders.current || receiveFolders.current; }
  // Leaves the current folder of the first tree that has one, up to its parent.
  void leaveCurrentFolder() {
    if (sendFolders.current)
      sendFolders.goUp();
    else if (receiveFolders.current)
      receiveFolders.goUp();
  }
  void resetCurrentFolders() {
    sendFolders.current = nullptr;
    receiveFolders.current = nullptr;
  }
  // The section without the definitions.
  int exportFile(const char* path) {
    return writeExchange(exchangePath(path, kind.ext), kind.exchangeType,
                         [this](FILE* f) { return writeSection(f, 0); });
  }
  // 1 read; 0 (manager unchanged, with a diagnostic) when the file is missing, of another type
  // or cut short. The definitions stay as they are.
  int importFile(const char* path) {
    return importCheckedExchange(self(), exchangePath(path, kind.ext), kind.exchangeType,
                                 kind.what);
  }

  Kind kind;
  int disabled = 0;
  FolderMgr sendFolders, receiveFolders;
  Defs definitions;
  GfxObjList list;
  NetOwner* owner = nullptr;

 protected:
  // What the protocol's settings add to the section, to a search, to unlink and relink.
  virtual void writeSettings(FILE* f) = 0;
  // The settings of a section of that version: 1 read; 0 (with in's diagnostic) else.
  virtual int readSettings(RecordIn& in, int v) = 0;
  virtual void freeSettings() = 0;
  virtual void unlinkSettings(Base*) {}
  virtual void relinkSettings() {}
  // A node of a section of that version, read: what an old section lacks is made up here.
  virtual void completeNode(Node*, int) {}

  // The rest of a section after the settings and the disabled flag (the nodes, the
  // definitions when withDefinitions, the trees): read whole first, then taking the place of
  // what the manager held. 1 read; 0 (manager unchanged, with in's diagnostic) else.
 private:
  int readContent(RecordIn& in, int v, int withDefinitions) {
    FILE* f = in.file();
    int n = 0;
    if (!readCount(in, &n, 8, kind.nodes)) return 0;
    GfxObjList nodes;
    FolderMgr send, receive;
    int ok = 1;
    for (int i = 0; ok && i < n; i++) {
      Node* p = new Node(0, 0, "");
      p->owner = self();
      if (!p->read(f, v)) {
        delete p;
        ok = in.fail(kind.node);
        break;
      }
      nodes.addElem(p);
      completeNode(p, v);
    }
    if (ok && v >= kind.defsFrom && withDefinitions && !definitions.read(f, v))
      ok = in.fail(kind.defs);
    if (ok && v >= kind.treesFrom && (!send.read(f, v) || !receive.read(f, v)))
      ok = in.fail(kind.trees);
    if (!ok) {
      nodes.clean(MDELETE);
      return 0;
    }
    dropNodes(list);
    list.moveFrom(nodes);
    if (v >= kind.treesFrom) {
      sendFolders.clear();
      receiveFolders.clear();
      takeFolders(sendFolders, send);
      takeFolders(receiveFolders, receive);
    }
    return 1;
  }

  Self* self() { return static_cast<Self*>(this); }
  static void dropNodes(GfxObjList& nodes) {
    for (int i = 0; i < nodes.count(); i++) nodes.get(i)->clear();
    nodes.clean(MDELETE);
  }
  static Base* findIn(void* context, int type, const char* name) {
    return static_cast<NodeManager*>(context)->findByTypeName(type, name);
  }
};

// See the declaration above.
template <class Manager>
int importCheckedExchange(Manager* self, const std::string& file, int type, const char* what) {
  int v = 0;
  FILE* f = openCheckedExchange(file, type, what, [](FILE* in, int version) {
    Manager scratch;
    return scratch.readBody(in, version);
  }, &v);
  if (!f) return 0;
  self->clearAll(0);
  int ok = self->readBody(f, v);
  fclose(f);
  if (!ok) return 0;
  self->relinkAll();
  self->newId();
  return 1;
}
