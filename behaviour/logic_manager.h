// LogicMgr: the logic manager of a database or of the repository (type code 155, name
// "LogicMgr"). Holds the logics sorted by name (and deletes them), names them uniquely, files
// them in a folder tree, and writes and reads them as one list: inline, or with a database
// folder as name lines with one "<name>.lgk" file per logic. LogicsPart is the database's
// member for it (the main ".db" file's logic record).
#pragma once

#include <cstdint>
#include <cstdio>

#include "behaviour/logic.h"
#include "database/db_parts.h"
#include "dbobj/base_item.h"
#include "dbobj/folder.h"
#include "dbobj/obj_list.h"

class LogicMgr : public BaseItem, public BaseList {
 public:
  LogicMgr();
  ~LogicMgr() override;

  int newId() override;
  void clear() override { deleteAll(); }

  Base* find(const char* logicName, const char* baseClass) override;
  GfxObjList* getList() override { return &logics; }

  LogkRep* create(const char* logicName);
  LogkRep* add(LogkRep* logic);
  int remove(LogkRep* logic);
  void deleteAll();
  LogkRep* find(const char* logicName);
  LogkRep* logic(int i) { return static_cast<LogkRep*>(logics.get(i)); }
  int count() const { return logics.count(); }
  Base* findById(int id);
  Base* findByTypeId(int type, int id);
  Base* findByTypeName(int type, const char* name);
  int renameLogic(const char* oldName, const char* newName);
  // Unique name for the logic (n, the next numbered n, "Logk_<id>", "<n>_<id>").
  void makeUniqueName(LogkRep* logic);
  // The list record. With a folder each logic goes to "<folder>/<name>.lgk"; a file that
  // cannot be written adds "Logic <name> is read-only!" to messages (when given). 1 when
  // everything was written.
  int save(FILE* f, const char* folder, std::string* messages = nullptr);
  // Reads the list record of that version. A logic file that cannot be read is reported and
  // its logic stays empty under its listed name, and its file is not rewritten by later saves.
  // 1 done; 0 with a diagnostic when the list itself is cut short or damaged (the logics
  // read before the fault are kept).
  int load(FILE* f, int version, const char* folder);
  void relinkAll();
  void relinkGroups();
  const char* check();
  void arrangeIcons();
  int countSelected();
  GfxObjList* getAllSelected(int type);

  FolderMgr folders;
  GfxObjList logics;
};

// The logic manager of the current database (its logics member), or null.
LogicMgr* databaseLogicMgr();

// The database member that holds the database's logic manager.
class LogicsPart : public DbPart {
 public:
  LogicsPart() = default;
  void clear() override { manager.deleteAll(); }
  int write(FILE* f, const char* folder) override;
  int read(FILE* f, int version, const char* folder) override;
  void relink() override;
  void afterLoad() override;
  void renewIds() override { manager.newId(); }
  int countObjects() override { return manager.count(); }
  Base* findObjectNamed(const char* name) override {
    GfxObjList* l = manager.getList();
    return l ? l->findByName(name) : nullptr;
  }
  Base* findObject(int type, int id) override;
  Base* findSelected(int type) override;
  void addSelected(GfxObjList* out) override;
  int countSelected() override { return manager.countSelected(); }
  void unselectAll() override;
  void unlinkObject(Base* object) override;
  int removeObject(Base* object) override;
  const char* check() override { return manager.check(); }

  LogicMgr manager;
  int loadedVersion = DB_FILE_VERSION;
};

// Registered with setDbPartMaker(DBP_Logics, ...).
DbPart* makeLogicsPart(Database* db);
