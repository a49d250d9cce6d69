// Folder trees of object managers. A manager (the logic manager, the network managers) embeds
// one or two FolderMgr trees; a tree owns its Folder objects (type code 61) at every depth.
// A folder lists member objects of its manager and sub-folders without owning them; every
// member points back to the folder that holds it through Base::folder. The tree's current
// folder is the one whose content the manager's diagram shows (null: the top level).
// Trees are written at the end of their manager's list file, members as references (id, type
// code, name: "%d\t%d\t%s\n"), and resolved by `relink` through the database's manager of the
// tree's owner type (see FolderOwners). Icon corners are screen pixels set by the drawing code.
#pragma once

#include <cstdint>
#include <cstdio>

#include "core/array.h"
#include "dbobj/base.h"
#include "dbobj/obj_list.h"

class FolderMgr;

// One member reference read from a file and not yet resolved.
struct ObjRef {
  int32_t id = -1;
  int32_t type = 0;
  char name[80] = "";   // cut to 79 characters
};

// The database's managers that hold folder trees, reached by their type code: 85 the HLA
// manager, 101 CIGI, 124 STANAG 4586, 145 DDS, 155 the logic manager (the one instance of
// each held by the loaded database). The subsystem that owns them installs an implementation;
// the neutral default finds nothing.
class FolderOwners {
 public:
  virtual ~FolderOwners() = default;
  // The manager's find by type code and name: its own object of that type and exact name, and
  // for type 61 the folder of that name in its folder trees. Null when none.
  virtual Base* find(int managerType, int type, const char* name) {
    (void)managerType;
    (void)type;
    (void)name;
    return nullptr;
  }
};
FolderOwners* folderOwners();              // never null
void setFolderOwners(FolderOwners* owners);  // not owned; null restores the neutral default

// One icon corner in screen pixels.
struct FolderCorner {
  int32_t x = 0;
  int32_t y = 0;
};

class Folder : public Base {
 public:
  // Type 61, the name (the type's name "Folder" when null or empty); x = y = 0, no members.
  Folder(FolderMgr* manager, const char* name);
  // A copy of source (named "folder" when source is null): every field of source but no
  // members and no references; id -1 and a fresh time stamp.
  explicit Folder(Folder* source);
  // Forgets the members (never deletes them) and deletes the references.
  ~Folder() override;

  // --- slots of Base replaced here ----------------------------------------------------------
  void clear() override;                  // members forgotten; they keep their folder link
  // Base form, "%d\t%d\n" x y, "%d\n" member count, "%d\t%d\t%s\n" id type name per member.
  int write(FILE* f) override;
  // The same form into references (members are resolved by relink). 1 done; 0 with a
  // diagnostic when the form is cut short or malformed (the folder then unchanged).
  int read(FILE* f, int version) override;
  void moveBy(int dx, int dy) override;   // adds to x and y
  void moveTo(int x, int y) override;     // nothing
  // Selected (count 1) when the rectangle strictly encloses the icon box (corners c1, c3
  // taken as a box whichever way round). Returns the selection count.
  int isInside(int x1, int y1, int x2, int y2) override;
  // The folder when (x, y) lies strictly inside the icon box; mode unused.
  Base* pick(int x, int y, int mode) override;
  Base* duplicate() override;             // new Folder(this)
  void getPos(int spot, int out[2]) override;  // nothing
  // Resolves the references through the manager of the tree's owner type (see FolderOwners);
  // an unresolved one is logged "Cannot retreive object <%s> id: %d!" and dropped. The
  // references are deleted afterwards. Returns 0.
  int relink() override;
  const char* getCode() override;         // no code (null)

  // --- other operations ---------------------------------------------------------------------
  // Appends obj (null: nothing, 0) and sets its folder link. Already a member: link set, 0.
  // 1 when appended. The object is not taken out of a folder it was in before.
  int add(Base* obj);
  // Takes obj out (first match, nothing deleted) and clears its folder link; 1 when removed.
  int remove(Base* obj);
  Base* findId(int type, int id);                // itself, else the first matching member
  Base* findName(int type, const char* name);    // the same by exact name
  void open();    // becomes the tree's current folder; every folder of the tree unselected
  void close();   // when current: the tree goes up one level
  // Every field of source except the two lists (the copy constructor's step).
  void assign(Folder* source);
  // target becomes a copy of this folder with empty lists.
  void assignTo(Folder* target);

  // Fields, in order.
  FolderMgr* manager = nullptr;   // the tree that owns the folder (link)
  GfxObjList members;             // mode MKEEP: never deleted by the folder
  int32_t x = 0, y = 0;           // icon position (saved)
  FolderCorner c0, c1, c2, c3;    // icon corners on screen (not saved)
  DArray<ObjRef> references;      // read and not yet resolved

 private:
  // Left, top, right, bottom of the icon box from c1 and c3, whichever way round they lie.
  void iconBox(int* left, int* top, int* right, int* bottom) const;
};

// A folder tree, embedded by value in its manager (no virtual operations).
class FolderMgr {
 public:
  FolderMgr();
  ~FolderMgr();     // frees the name, deletes every folder
  FolderMgr(const FolderMgr&) = delete;
  FolderMgr& operator=(const FolderMgr&) = delete;

  // Owner type = owner's type code; name = "<type name>::<owner name>::<name>".
  void setName(Base* owner, const char* name);
  // "%d\n" folder count then every folder; "0\n" alone while omitCode is on.
  int write(FILE* f);
  // "%d\n" count and that many folders (appended). 1 done; 0 with a diagnostic when the tree
  // is cut short or malformed (the folders read completely before the fault are kept).
  int read(FILE* f, int version);
  void relink();        // every folder relinked; then the top level is current
  void clear();         // every folder cleared and deleted; top level current
  void renumber();      // a new id for every folder

  Folder* findFolderId(int id);
  Folder* findFolder(const char* name);
  Base* findId(int type, int id);
  Base* findName(int type, const char* name);
  // A new folder named "folder" (null when name is given and already a folder's name),
  // unselected, appended and put into the current folder when there is one.
  Folder* newFolder(const char* name);
  int removeFolder(const char* name);   // deleteFolder of the folder of that name; 0 when none
  // 0 when the folder is not in the tree, -1 when it still has members; otherwise it is taken
  // out of every folder of the tree (its folder link cleared), deleted, and 1 returned.
  int deleteFolder(Folder* folder);
  // Renames the folder named oldName through its rename (newName, 0) unless newName is taken.
  int renameFolder(const char* oldName, const char* newName);

  // On the shown folders (those whose folder link is the current folder).
  void moveSelected(int dx, int dy);
  void moveToAll(int x, int y);
  int selectInside(int x1, int y1, int x2, int y2);   // returns 0
  // Pick marks (word1) of every folder cleared, then the first shown folder that answers.
  Folder* pick(int x, int y, int mode);
  Folder* pickOther(int x, int y, int mode, Folder* skip);
  Folder* pickType(int x, int y, int mode, int type);
  Folder* pickTypeOther(int x, int y, int mode, int type, Folder* skip);

  void deselect(int type);              // ALL: every folder
  void removeMember(Base* obj);         // out of every folder; link cleared when it was in one
  void clearMarks();
  Folder* getMarked();
  int countSelected();
  Folder* getSelected();
  Folder* getSelectedOf(int type);
  // A new list (caller deletes; owns nothing) of the selected folders of the type (ALL: any);
  // null when none.
  GfxObjList* getAllSelected(int type);
  int isShown(Base* obj);
  // Every folder unselected; the parent of the current folder becomes current (and selected);
  // returns it (null at the top level).
  Folder* goUp();
  Folder* getParent(Folder* folder);
  void refresh() {}
  void refresh2() {}
  const char* check() { return nullptr; }
  int checkData() { return 0; }

  // Fields, in order.
  int32_t ownerType = 0;      // set by setName; 0 (no owner) until then
  char* name = nullptr;       // heap string
  Folder* current = nullptr;  // null: the top level
  Array<Folder> folders;      // mode MDELETE: the tree owns its folders

 private:
  Folder* pickWith(int x, int y, int mode, int type, Folder* skip);
};
