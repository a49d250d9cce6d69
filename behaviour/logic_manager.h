// LogicMgr: the logic manager of a database or of the repository (type code 155, name
// "LogicMgr"), on the diagram manager (diagram_manager.h: the logics sorted by name and owned,
// unique names, one "<name>.lgk" file per logic with a database folder). It also files the
// logics in a folder tree, written after the list. LogicsPart is the database's member for it
// (the main ".db" file's logic record).
#pragma once

#include <cstdint>
#include <cstdio>

#include "behaviour/diagram_manager.h"
#include "behaviour/logic.h"
#include "database/db_parts.h"
#include "dbobj/base_item.h"
#include "dbobj/folder.h"
#include "dbobj/obj_list.h"

class LogicMgr : public BaseItem, public DiagramMgr<LogkRep> {
 public:
  LogicMgr();
  ~LogicMgr() override;

  int newId() override;
  void clear() override { deleteAll(); }

  using DiagramMgr<LogkRep>::find;
  LogkRep* logic(int i) { return at(i); }
  Base* findByTypeId(int type, int id);
  int renameLogic(const char* oldName, const char* newName) {
    return renameDiagram(oldName, newName);
  }
  // The list record, then the folder tree. With a folder each logic goes to
  // "<folder>/<name>.lgk"; a file that cannot be written adds "Logic <name> is read-only!" to
  // messages (when given). 1 when everything was written.
  int save(FILE* f, const char* folder, std::string* messages = nullptr);
  // Reads the list record of that version (and after version 528 the folder tree). 1 done; 0
  // with a diagnostic when the list itself is cut short or damaged (the logics read before the
  // fault are kept).
  int load(FILE* f, int version, const char* folder);
  void relinkAll();
  void relinkGroups();
  const char* check();
  void arrangeIcons();
  int countSelected();
  GfxObjList* getAllSelected(int type);

  FolderMgr folders;
  GfxObjList logics;

 protected:
  LogkRep* makeDiagram(const char* logicName) override { return new LogkRep(this, logicName); }
  // The logic is owned by this manager and filed in the open folder.
  void adopt(LogkRep* logic) override;
};

// The logic manager of the current database (its logics member), or null.
LogicMgr* databaseLogicMgr();

// The database member that holds the database's logic manager.
class LogicsPart : public DiagramPart<LogicMgr, LogkRep> {
 public:
  LogicsPart() = default;
  int read(FILE* f, int version, const char* folder) override {
    loadedVersion = version;
    return manager.load(f, version, folder);
  }
  void relink() override;
  void renewIds() override { manager.newId(); }
  Base* findObject(int type, int id) override;
  int countSelected() override { return manager.countSelected(); }
  void unselectAll() override;

  int loadedVersion = DB_FILE_VERSION;
};

// Registered with setDbPartMaker(DBP_Logics, ...).
DbPart* makeLogicsPart(Database* db);
