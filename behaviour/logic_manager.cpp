// The logic manager: what the diagram manager leaves to it (its folder tree after the list
// record, lookups by id, group rebuilds, icon layout) and the database member that holds it.
#include "behaviour/logic_manager.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "database/database.h"
#include "dbobj/services.h"

LogicMgr::LogicMgr()
    : BaseItem(TT_LogicMgr, "LogicMgr"),
      DiagramMgr<LogkRep>(kLogicKind, logics, folders),
      logics("logics", 20, 100) {
  // The tree's name as FolderMgr::setName makes it for an owner object (the manager is an
  // item, not an object).
  folders.ownerType = TT_LogicMgr;
  std::string treeName = std::string(getTypeName(TT_LogicMgr)) + "::LogicMgr::folders";
  free(folders.name);
  folders.name = strdup(treeName.c_str());
}

LogicMgr::~LogicMgr() { deleteAll(); }

int LogicMgr::newId() {
  for (int i = 0; i < count(); i++) logic(i)->newId();
  folders.renumber();
  return id;
}

void LogicMgr::adopt(LogkRep* l) {
  l->owner = this;
  if (folders.current != nullptr) folders.current->add(l);
}

Base* LogicMgr::findByTypeId(int type, int wanted) {
  if (Base* hit = logics.findByTypeId(type, wanted)) return hit;
  return type == 61 ? folders.findFolderId(wanted) : nullptr;
}

int LogicMgr::save(FILE* f, const char* folder, std::string* messages) {
  int all = saveDiagrams(f, folder, messages);
  if (f == nullptr) return 0;
  if (!folders.write(f)) all = 0;
  return ferror(f) ? 0 : all;
}

int LogicMgr::load(FILE* f, int version, const char* folder) {
  if (!loadDiagrams(f, version, folder)) return 0;
  if (version > 528 && !folders.read(f, version)) return 0;
  return 1;
}

void LogicMgr::relinkAll() {
  for (int i = 0; i < count(); i++) logic(i)->relink();
  folders.relink();
  logics.sortByName();
}

void LogicMgr::relinkGroups() {
  for (int i = 0; i < count(); i++) logic(i)->rebuildGroupMembers();
}

const char* LogicMgr::check() {
  for (int i = 0; i < count(); i++)
    if (const char* error = logic(i)->check()) return error;
  return folders.check();
}

void LogicMgr::arrangeIcons() {
  std::vector<LogkRep*> sorted;
  for (int i = 0; i < count(); i++) sorted.push_back(logic(i));
  std::stable_sort(sorted.begin(), sorted.end(), [](LogkRep* a, LogkRep* b) {
    return strcmp(a->name ? a->name : "", b->name ? b->name : "") < 0;
  });
  int x = 20, y = 120;
  for (LogkRep* l : sorted) {
    int len = l->name ? (int)strlen(l->name) : 0;
    int w = len > 8 ? 6 * (len / 2) : 0;
    if (len > 8) x += 3 * len;
    if (x > 200) {
      y += 80;
      x = w + 20;
    }
    l->x = x;
    l->y = y;
    x += w + 80;
  }
}

int LogicMgr::countSelected() {
  int n = 0;
  for (int i = 0; i < count(); i++)
    if (logic(i)->selCount > 0) n++;
  return n + folders.countSelected();
}

GfxObjList* LogicMgr::getAllSelected(int type) {
  GfxObjList* out = new GfxObjList("LogicMgr::getAllSelected");
  for (int i = 0; i < count(); i++)
    if (logic(i)->selCount > 0 && (type == ALL || type == TT_Logic)) out->addElem(logic(i));
  if (GfxObjList* f = folders.getAllSelected(ALL)) {
    for (int i = 0; i < f->count(); i++) out->addElem(f->get(i), UNIQ);
    delete f;
  }
  if (out->count() == 0) {
    delete out;
    return nullptr;
  }
  return out;
}

// ---------------------------------------------------------------------------------------------

LogicMgr* databaseLogicMgr() {
  Database* db = currentDatabase();
  LogicsPart* part = db != nullptr ? dynamic_cast<LogicsPart*>(db->logics) : nullptr;
  return part != nullptr ? &part->manager : nullptr;
}

void LogicsPart::relink() {
  manager.relinkAll();
  if (loadedVersion < 73) manager.relinkGroups();
}

Base* LogicsPart::findObject(int type, int id) {
  if (type == TT_Logic) return manager.findId(id);
  return manager.findByTypeId(type, id);
}

void LogicsPart::unselectAll() {
  for (int i = 0; i < manager.count(); i++) {
    manager.logic(i)->unselect();
    manager.logic(i)->select(0);
  }
  manager.folders.deselect(ALL);
}

DbPart* makeLogicsPart(Database* db) {
  LogicsPart* p = new LogicsPart;
  p->setDatabase(db);
  return p;
}
