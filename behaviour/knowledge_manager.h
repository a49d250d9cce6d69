// KnowledgeMgr: the knowledge objects of a database (or of the repository), on the diagram
// manager (diagram_manager.h: sorted by name, owned, named uniquely with "Know_<id>" as the
// fallback, one "<name>.knw" file per knowledge with a database folder). Unlike the logic
// manager it writes no folder tree (its tree is never read or written). KnowledgePart is the
// database's member for it (the main ".db" file's knowledge record).
#pragma once

#include <cstdio>
#include <string>

#include "behaviour/diagram_manager.h"
#include "behaviour/knowledge.h"
#include "database/db_parts.h"
#include "dbobj/folder.h"
#include "dbobj/obj_list.h"

class KnowledgeMgr : public DiagramMgr<KnowRep> {
 public:
  KnowledgeMgr();
  ~KnowledgeMgr() override;

  using DiagramMgr<KnowRep>::find;
  KnowRep* knowledge(int i) { return at(i); }
  // The knowledge objects themselves are found by their id too.
  Base* findByTypeId(int type, int id);
  int renameKnowledge(const char* oldName, const char* newName) {
    return renameDiagram(oldName, newName);
  }
  // With a folder each knowledge goes to "<folder>/<name>.knw"; a file that cannot be written
  // adds "Knowledge <name> is read-only!" to messages. 1 when everything was written.
  int save(FILE* f, const char* folder, std::string* messages = nullptr) {
    return saveDiagrams(f, folder, messages);
  }
  int load(FILE* f, int version, const char* folder) { return loadDiagrams(f, version, folder); }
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

 protected:
  KnowRep* makeDiagram(const char* knowledgeName) override { return new KnowRep(knowledgeName); }
  void adopt(KnowRep* knowledge) override { knowledge->owner = nullptr; }
};

// The knowledge manager of the current database (its knowledge member), or null.
KnowledgeMgr* databaseKnowledgeMgr();

class KnowledgePart : public DiagramPart<KnowledgeMgr, KnowRep> {
 public:
  int read(FILE* f, int version, const char* folder) override {
    return manager.load(f, version, folder);
  }
  void relink() override;
  void renewIds() override { manager.newIds(); }
  Base* findObject(int type, int id) override { return manager.findByTypeId(type, id); }
  int countSelected() override;
  void unselectAll() override { manager.deselect(); }
  const char* checkData() override { return manager.checkData(); }
};

// Registered with setDbPartMaker(DBP_Knowledge, ...).
DbPart* makeKnowledgePart(Database* db);
