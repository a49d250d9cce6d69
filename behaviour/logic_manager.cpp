// The logic manager: naming, the list record (inline or one file per logic), group rebuilds,
// icon layout, and the database member that holds it.
#include "behaviour/logic_manager.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/kernel_flavour.h"
#include "core/paths.h"
#include "core/text_io.h"
#include "database/database.h"
#include "database/file_commit.h"
#include "dbobj/services.h"

LogicMgr::LogicMgr() : BaseItem(TT_LogicMgr, "LogicMgr"), logics("logics", 20, 100) {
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

Base* LogicMgr::find(const char* logicName, const char* baseClass) {
  (void)baseClass;
  return find(logicName);
}

LogkRep* LogicMgr::find(const char* logicName) {
  if (logicName == nullptr) return nullptr;
  return static_cast<LogkRep*>(logics.findByName(logicName));
}

LogkRep* LogicMgr::create(const char* logicName) {
  LogkRep* l = new LogkRep(this, logicName);
  if (logicName == nullptr || logicName[0] == '\0') l->changeName("");
  int top = 0;
  for (int i = 0; i < count(); i++) top = std::max(top, logic(i)->y);
  l->x = 100;
  l->y = 100 + std::max(50, top);
  return add(l);
}

LogkRep* LogicMgr::add(LogkRep* l) {
  if (l == nullptr) return nullptr;
  if (l->id == -1) l->newId();
  if (!logics.hasElem(l)) makeUniqueName(l);
  l->owner = this;
  logics.addElem(l, UNIQ);
  if (folders.current != nullptr) folders.current->add(l);
  logics.sortByName();
  return l;
}

int LogicMgr::remove(LogkRep* l) {
  if (l == nullptr || !logics.hasElem(l)) return 0;
  logics.delItem(l, MKEEP, 0);
  folders.removeMember(l);
  l->clear();
  delete l;
  return 1;
}

void LogicMgr::deleteAll() {
  GfxObjList doomed;
  doomed.moveFrom(logics);
  for (int i = 0; i < doomed.count(); i++) {
    folders.removeMember(doomed.get(i));
    delete doomed.get(i);
  }
  doomed.clear();
  folders.clear();
}

Base* LogicMgr::findById(int wanted) { return logics.findById(wanted); }

Base* LogicMgr::findByTypeId(int type, int wanted) {
  if (Base* hit = logics.findByTypeId(type, wanted)) return hit;
  return type == 61 ? folders.findFolderId(wanted) : nullptr;
}

Base* LogicMgr::findByTypeName(int type, const char* wanted) {
  if (type == TT_Logic) return find(wanted);
  if (Base* hit = logics.findByTypeName(type, wanted)) return hit;
  return type == 61 ? folders.findFolder(wanted) : nullptr;
}

int LogicMgr::renameLogic(const char* oldName, const char* newName) {
  if (find(newName) != nullptr) return 0;
  if (LogkRep* l = find(oldName)) l->changeName(newName);
  return 1;
}

void LogicMgr::makeUniqueName(LogkRep* l) {
  const char* n = l->name ? l->name : "";
  auto taken = [&](const char* candidate) {
    Base* other = logics.findByName(candidate);
    return other != nullptr && other != l;
  };
  if (n[0] != '\0' && !taken(n)) return;
  std::string candidate = BaseList::makeUniqueName(n, nullptr);
  if (taken(candidate.c_str())) {
    char text[160];
    snprintf(text, sizeof text, "Logk_%d", l->id);
    candidate = text;
    if (taken(candidate.c_str())) {
      snprintf(text, sizeof text, "%s_%d", n, l->id);
      candidate = text;
    }
  }
  l->changeName(candidate.c_str());
}

int LogicMgr::save(FILE* f, const char* folder, std::string* messages) {
  if (f == nullptr) return 0;
  int all = 1;
  fprintf(f, "%d\n", count());
  for (int i = 0; i < count(); i++) {
    LogkRep* l = logic(i);
    if (folder == nullptr) {
      if (!l->write(f)) all = 0;
      continue;
    }
    fileWriteString(f, l->name);
    if (l->fileUnread) continue;   // its file stays as it was found
    std::string path = std::string(folder) + "/" + l->name + ".lgk";
    // A file that exists but cannot be opened for writing is read-only: it is left alone.
    int ok = commitUnlessReadOnly(path.c_str(), "logic file", [l](FILE* out) {
        fprintf(out, "%d\t%d\n", TT_Logic, DB_FILE_VERSION);
        return l->write(out);
      });
    if (!ok) {
      all = 0;
      if (kernelIsEngine()) continue;   // an engine skips the file without a message
      std::string line = std::string("Logic <") + l->name + "> is read-only!";
      if (messages != nullptr) *messages += (messages->empty() ? "" : "\n") + line;
      kernelLog("%s\n", line.c_str());
    }
  }
  if (!folders.write(f)) all = 0;
  return ferror(f) ? 0 : all;
}

int LogicMgr::load(FILE* f, int version, const char* folder) {
  deleteAll();
  int n = 0;
  if (fscanf(f, "%d", &n) != 1) {
    kernelReport("cannot read the logic list: count missing\n");
    return 0;
  }
  if (n < 0 || n > kMaxElementCount) {
    kernelReport("cannot read the logic list: damaged count %d\n", n);
    return 0;
  }
  for (int i = 0; i < n; i++) {
    LogkRep* l = new LogkRep(this, nullptr);
    l->changeName("");
    l->x = 100;
    l->y = 100 + 50 * i;
    if (folder != nullptr) {
      std::string logicName;
      if (!dbReadToken(f, logicName)) {
        kernelReport("cannot read the logic list: name %d of %d missing\n", i + 1, n);
        delete l;
        return 0;
      }
      std::string path = std::string(folder) + "/" + logicName + ".lgk";
      // A listed name is a file of the database folder: one with folder parts names none.
      // An unnamed logic's file is "<folder>/.lgk", inside the folder: the empty name stands.
      bool plainName = logicName.empty() || isPlainName(logicName.c_str());
      if (!plainName) {
        kernelReport("logic name <%s> in the logic list names no file of the database "
                     "folder; logic left empty\n", logicName.c_str());
        path.clear();
      }
      FILE* in = path.empty() ? nullptr : fileOpen(path.c_str(), "r");
      int type = 0, fileVersion = 0, ok = 0;
      if (in != nullptr && fscanf(in, "%d %d", &type, &fileVersion) == 2 && type == TT_Logic)
        ok = l->read(in, fileVersion);
      if (in != nullptr) fclose(in);
      if (!ok) {
        if (plainName)
          kernelReport("cannot read logic file %s; logic <%s> left empty and its file kept\n",
                       path.c_str(), logicName.c_str());
        l->clear();
        l->fileUnread = 1;
      }
      // The listed name stands, so that the logic is found and its file kept by a save.
      l->changeName(logicName.c_str());
    } else if (!l->read(f, version)) {
      kernelReport("cannot read the logic list: logic %d of %d damaged; the list stops there\n",
                   i + 1, n);
      delete l;
      return 0;
    }
    l->owner = this;
    logics.addElem(l, UNIQ);
  }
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

int LogicsPart::write(FILE* f, const char* folder) {
  std::string messages;
  int ok = manager.save(f, folder, &messages);
  if (!messages.empty() && database != nullptr) database->addMessage(messages.c_str());
  return ok;
}

int LogicsPart::read(FILE* f, int version, const char* folder) {
  loadedVersion = version;
  return manager.load(f, version, folder);
}

void LogicsPart::relink() {
  manager.relinkAll();
  if (loadedVersion < 73) manager.relinkGroups();
}

void LogicsPart::afterLoad() {
  for (int i = 0; i < manager.count(); i++) manager.logic(i)->afterLoad();
}

Base* LogicsPart::findObject(int type, int id) {
  if (type == TT_Logic) {
    for (int i = 0; i < manager.count(); i++)
      if (manager.logic(i)->id == id) return manager.logic(i);
    return nullptr;
  }
  return manager.findByTypeId(type, id);
}

Base* LogicsPart::findSelected(int type) {
  for (int i = 0; i < manager.count(); i++)
    if (Base* hit = manager.logic(i)->getSelectedOf(type)) return hit;
  return nullptr;
}

void LogicsPart::addSelected(GfxObjList* out) {
  for (int i = 0; i < manager.count(); i++)
    if (manager.logic(i)->selCount > 0) out->addElem(manager.logic(i), UNIQ);
}

void LogicsPart::unselectAll() {
  for (int i = 0; i < manager.count(); i++) {
    manager.logic(i)->unselect();
    manager.logic(i)->select(0);
  }
  manager.folders.deselect(ALL);
}

void LogicsPart::unlinkObject(Base* object) {
  for (int i = 0; i < manager.count(); i++) manager.logic(i)->unlink(object);
}

int LogicsPart::removeObject(Base* object) {
  LogkRep* l = dynamic_cast<LogkRep*>(object);
  return l != nullptr ? manager.remove(l) : 0;
}

DbPart* makeLogicsPart(Database* db) {
  LogicsPart* p = new LogicsPart;
  p->setDatabase(db);
  return p;
}
