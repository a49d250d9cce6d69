// BTreeMgr: the behaviour trees of a database, sorted by name, owned and named uniquely
// ("BhvTree_<id>" as the fallback). Written and read as one list: inline, or with a database
// folder as name lines with one "<name>.bvt" file per tree. Its folder tree (owner type 157)
// is never read or written. BTreePart is the database's member for it.
#pragma once

#include <cstdio>
#include <string>

#include "behaviour/behaviour_tree.h"
#include "database/db_parts.h"
#include "dbobj/folder.h"
#include "dbobj/obj_list.h"

class BTreeMgr : public BaseList {
 public:
  BTreeMgr();
  ~BTreeMgr();

  Base* find(const char* treeName, const char* baseClass) override;
  GfxObjList* getList() override { return &trees; }

  BhvTreeRep* newTree(const char* treeName);
  BhvTreeRep* addTree(BhvTreeRep* tree);
  int remove(BhvTreeRep* tree);
  void deleteAll();
  BhvTreeRep* findByName(const char* treeName);
  // A tree other than except bearing the name (the list need not be sorted).
  BhvTreeRep* findOther(const char* treeName, BhvTreeRep* except);
  Base* findById(int wanted);
  Base* findByTypeId(int wantedType, int wanted);
  BhvTreeRep* tree(int i) const { return static_cast<BhvTreeRep*>(trees.get(i)); }
  int count() const { return trees.count(); }
  int rename(const char* oldName, const char* newName);
  int moveSelected(int dx, int dy);
  void uniqueName(BhvTreeRep* tree);
  void relinkAll();
  const char* firstCheckMessage();
  const char* firstDataMessage();
  void hookAll();
  void deselectAll(int mode);
  int newIds();
  // With a folder each tree goes to "<folder>/<name>.bvt"; a file that cannot be written adds
  // "BhvTreeRep <name> is read-only!" to messages. 1 when everything was written.
  int save(FILE* f, const char* folder, std::string* messages = nullptr);
  // A tree file that cannot be read leaves an empty tree under its listed name (reported; its
  // file is not rewritten by later saves). 0 with a diagnostic when the list is damaged.
  int load(FILE* f, int version, const char* folder);

  FolderMgr folders;     // never read or written
  GfxObjList trees;
};

// The behaviour-tree manager of the current database, or null.
BTreeMgr* databaseBTreeMgr();
// The behaviour-tree manager of a database, or null.
BTreeMgr* btreeMgrOf(Database* db);

class BTreePart : public DbPart {
 public:
  void clear() override { manager.deleteAll(); }
  int write(FILE* f, const char* folder) override;
  int read(FILE* f, int version, const char* folder) override;
  void relink() override { manager.relinkAll(); }
  void renewIds() override { manager.newIds(); }
  int countObjects() override { return manager.count(); }
  Base* findObjectNamed(const char* name) override {
    GfxObjList* l = manager.getList();
    return l ? l->findByName(name) : nullptr;
  }
  Base* findObject(int type, int id) override { return manager.findByTypeId(type, id); }
  void unselectAll() override { manager.deselectAll(0); }
  void unlinkObject(Base* object) override;
  int removeObject(Base* object) override;
  const char* check() override { return manager.firstCheckMessage(); }
  const char* checkData() override { return manager.firstDataMessage(); }

  BTreeMgr manager;
};

// Registered with setDbPartMaker(DBP_BehaviourTrees, ...).
DbPart* makeBTreePart(Database* db);
// The behaviour trees' services (database member, folder owner of type 157); chained in
// front of whatever was installed before.
void installBehaviourTrees();
void uninstallBehaviourTrees();
// The repository's holder of behaviour trees (kind 137: its own tree manager), chained in
// front of the repository services installed before; installBehaviour puts it below the
// logic holders. Idempotent.
void installBTreeRepository();
void uninstallBTreeRepository();
