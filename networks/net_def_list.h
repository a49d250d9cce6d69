// The definition lists of the CIGI and DDS managers (CIGI packet definitions, DDS data types):
// a BaseList owning its definitions (`list`, sorted by name), a spare word and a folder tree,
// held by value in its manager and written inside the manager's section, in its own list file
// or in an exchange file. The kinds differ in their definition class, tag and files only.
// Also the six-point outline those definitions share.
#pragma once

#include <cstdio>
#include <string>
#include <utility>

#include "database/record_io.h"
#include "dbobj/base_item.h"
#include "dbobj/base_obj.h"
#include "dbobj/folder.h"
#include "dbobj/obj_list.h"
#include "networks/net_box.h"
#include "networks/net_io.h"

class NetOwner;

// The outline of a definition box centred on (x, y): (x - b, y - e), (x - b, y + c),
// (x - b + c, y + e), (x + b - c, y + e), (x + b, y + c), (x + b, y - e) with b = w / 2,
// e = h / 2, c = h / 4. Corners 1 to 4 are the points 0, 2, 3 and 5.
void defOutline(NetPoint out[6], int x, int y, int w, int h);
void defCorner(const NetPoint outline[6], int corner, int out[2]);

// A definition of those lists (on Obj, a NetItem): a box of its own size centred on (x, y)
// with the outline above, picked by its corners 1 to 4, moved by its centre unless locked
// (word3 and word4 keep the last drag's offset).
template <class Obj>
class NetDefItem : public NetItem<Obj> {
 public:
  // Without a name the definition is named by the list it joins. The engine build gives it no
  // box and no networks link.
  NetDefItem(int type, int px, int py, const char* name)
      : NetItem<Obj>(type, name), x(px), y(py) {
    if (!name || !name[0]) this->changeName("");
    if (!netBuild().laysOutBoxes()) {
      width = height = 0;
      return;
    }
    updateOutline();
    linkNetworks(this, currentNetworksLink());
  }
  // An empty definition, filled by a copy.
  explicit NetDefItem(int type) : NetItem<Obj>(type, nullptr) {}

  void moveBy(int dx, int dy) override {
    x += dx;
    y += dy;
    updateOutline();
  }
  void moveTo(int px, int py) override {
    this->word3 = px - x;
    this->word4 = py - y;
    if (this->locked) return;
    placeAt(px, py);
  }
  void getPos(int corner, int out[2]) override { defCorner(outline, corner, out); }
  int hitSide(int px, int py) override { return hitHandle(this, px, py, 1, 4); }
  int update() override { return 1; }
  const char* checkData() override { return nullptr; }
  int isDetached() override { return 1; }

  void placeAt(int px, int py) {
    x = px;
    y = py;
    updateOutline();
  }
  void updateOutline() { defOutline(outline, x, y, width, height); }

  int x = 0, y = 0, width = 60, height = 35;
  NetPoint outline[6];
};

class NetDefList : public BaseItem, public BaseList, public ListBody {
 public:
  struct Kind {
    int defType;           // type code of the definitions
    int headerType;        // first line of the list file and the exchange files
    const char* listFile;  // "cigidef.db"
    const char* readOnly;  // save message when the list file cannot be written
    const char* ext;       // exchange-file extension
    const char* what;      // in diagnostics
  };
  NetDefList(int type, const char* itemName, const Kind& kind);
  ~NetDefList() override;

  Base* find(const char* name, const char* baseClass) override;
  GfxObjList* getList() override { return &list; }
  int newId() override;
  void clear() override;
  // The section: flag line, spare word, count, the definitions, the folder tree.
  int write(FILE* f) override;
  // 1 read (the list replaced); 0 with a diagnostic, the list unchanged, when cut short.
  int read(FILE* f, int version) override;
  void writeBody(FILE* f) override { write(f); }
  int readBody(FILE* f, int version) override { return read(f, version); }

  // An empty definition of the list's type.
  virtual BaseObj* makeEmpty() = 0;
  // One definition of a section: a new one that has read itself; null (nothing kept, with a
  // diagnostic) when the record is cut short or malformed.
  virtual BaseObj* readDefinition(FILE* f, int version);

  BaseObj* add(BaseObj* def);
  BaseObj* findByName(const char* name);
  Base* findByTypeName(int type, const char* name);
  Base* findByTypeId(int type, int id);
  Base* findById(int id);
  int renameObject(const char* oldName, const char* newName);
  // Unlinked everywhere; removed and deleted when it is one of the definitions. The count
  // removed.
  int remove(Base* obj);
  void unlinkAll(Base* obj);
  void relinkAll();
  const char* check();
  void deselectAll();
  void clearMarks();
  int countSelected();
  void copyTo(NetDefList* other);
  void collectInto(GfxObjList* out);
  int addToMarkedFolder(Base* obj);
  int addAllToMarkedFolder(GfxObjList* objects);
  // Without a folder the section inline; with one the list file (see writeListFile).
  int writeList(FILE* f, const char* folder);
  int readList(FILE* f, int version, const char* folder);
  int exportFile(const char* path);
  // 1 read; 0 (list unchanged, with a diagnostic) when the file is missing, of another type or
  // cut short.
  int importFile(const char* path);

  Kind kind;
  int spare = 0;
  FolderMgr folders;
  GfxObjList list;
  NetOwner* owner = nullptr;
};

// Names a tree held by a list that is no database object ("<type name>::<owner>::<tree>").
void nameFolderTree(FolderMgr& tree, int ownerType, const char* owner, const char* treeName);
// Resolves the member references a folder tree read from a file through find (type, name);
// an unresolved one is logged and dropped. The top level becomes current.
void relinkFolderTree(FolderMgr& tree, Base* (*find)(void* context, int type, const char* name),
                      void* context);
// Names o after its tag when it has none (made unique in list, else "<tag>_<id>", else
// "<name>_<id>"): the naming of the network managers' add.
void nameNewObject(BaseList* list, BaseObj* o, int type);
// The folders of from move to to (which keeps its own); the tree the folders name becomes to.
void takeFolders(FolderMgr& to, FolderMgr& from);
// An imported object named like another of its list takes a unique name the same way.
void renameImported(BaseList* list, GfxObjList* objects, BaseObj* o, int type);

// The {list, objects} of a list whose objects are its member objects (null: none), as the
// listOf of importSingle answers it.
template <class List>
std::pair<BaseList*, GfxObjList*> namesakesIn(List* l, GfxObjList List::*objects = &List::list) {
  if (!l) return {nullptr, nullptr};
  return {l, &(l->*objects)};
}

// Reads one object's exchange file "<path>.<ext>" of that type into self: checked on a scratch
// object first, so that self changes only when the whole record reads; then relinked, its name
// made an identifier and, when the list that listOf () answers ({list, objects}) holds a
// namesake, made unique; afterLoad and a new id. 1 read; 0 (self unchanged, with a diagnostic)
// else.
template <class Obj, class ListOf>
int importSingle(Obj* self, const char* path, const char* ext, int type, const char* what,
                 ListOf listOf) {
  int v = 0;
  FILE* f = openCheckedExchange(exchangePath(path, ext), type, what, [](FILE* in, int version) {
    Obj scratch(0, 0, "");
    return scratch.read(in, version);
  }, &v);
  if (!f) return 0;
  self->clear();
  int ok = self->read(f, v);
  fclose(f);
  if (!ok) return 0;
  self->relink();
  self->setName(self->name, 1);
  std::pair<BaseList*, GfxObjList*> list = listOf();
  if (list.first) renameImported(list.first, list.second, self, type);
  self->afterLoad();
  self->BaseItem::newId();
  return 1;
}
