// KnowledgeMgr: the knowledge objects of a database (or of the repository), sorted by name,
// owned and named uniquely ("Know_<id>" as the fallback). Written and read as one list:
// inline, or with a database folder as name lines with one "<name>.knw" file per knowledge.
// Unlike the logic manager it writes no folder tree (its tree is never read or written).
// KnowledgePart is the database's member for it (the main ".db" file's knowledge record).
#pragma once

#include <cstdio>
#include <string>

#include "behaviour/knowledge.h"
#include "database/db_parts.h"
#include "dbobj/folder.h"
#include "dbobj/obj_list.h"

class KnowledgeMgr : public BaseList {
 public:
  KnowledgeMgr();
  ~KnowledgeMgr();

  Base* find(const char* knowledgeName, const char* baseClass) override;
  GfxObjList* getList() override { return &knowledges; }

  KnowRep* create(const char* knowledgeName);
  KnowRep* add(KnowRep* knowledge);
  int remove(KnowRep* knowledge);
  void deleteAll();
  KnowRep* find(const char* knowledgeName);
  KnowRep* knowledge(int i) { return static_cast<KnowRep*>(knowledges.get(i)); }
  int count() const { return knowledges.count(); }
  Base* findById(int id);
  Base* findByTypeId(int type, int id);
  Base* findByTypeName(int type, const char* name);
  int renameKnowledge(const char* oldName, const char* newName);
  void makeUniqueName(KnowRep* knowledge);
  // With a folder each knowledge goes to "<folder>/<name>.knw"; a file that cannot be written
  // adds "Knowledge <name> is read-only!" to messages. 1 when everything was written.
  int save(FILE* f, const char* folder, std::string* messages = nullptr);
  // A knowledge file that cannot be read is reported, its knowledge stays empty under its
  // listed name and its file is not rewritten by later saves. 0 with a diagnostic when the
  // list itself is cut short or damaged.
  int load(FILE* f, int version, const char* folder);
  void relinkAll();
  void refreshRuleBoxes();
  const char* check();
  const char* checkData();
  void deselect();
  void moveSelected(int dx, int dy);
  void notifyAll(int a, float b);
  int newIds();

  FolderMgr folders;        // never read or written
  GfxObjList knowledges;
};

// The knowledge manager of the current database (its knowledge member), or null.
KnowledgeMgr* databaseKnowledgeMgr();

class KnowledgePart : public DbPart {
 public:
  void clear() override { manager.deleteAll(); }
  int write(FILE* f, const char* folder) override;
  int read(FILE* f, int version, const char* folder) override;
  void relink() override;
  void afterLoad() override;
  void renewIds() override { manager.newIds(); }
  int countObjects() override { return manager.count(); }
  Base* findObjectNamed(const char* name) override {
    GfxObjList* l = manager.getList();
    return l ? l->findByName(name) : nullptr;
  }
  Base* findObject(int type, int id) override;
  Base* findSelected(int type) override;
  void addSelected(GfxObjList* out) override;
  int countSelected() override;
  void unselectAll() override { manager.deselect(); }
  void unlinkObject(Base* object) override;
  int removeObject(Base* object) override;
  const char* check() override { return manager.check(); }
  const char* checkData() override { return manager.checkData(); }

  KnowledgeMgr manager;
};

// Registered with setDbPartMaker(DBP_Knowledge, ...).
DbPart* makeKnowledgePart(Database* db);
