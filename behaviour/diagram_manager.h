// DiagramMgr<Rep>: what the logic manager (logic_manager.h) and the knowledge manager
// (knowledge_manager.h) share for their diagrams (Rep: LogkRep or KnowRep, on DiagramRep):
// the list sorted by name (the manager deletes them), unique names (n, the next numbered n,
// "<prefix><id>", "<n>_<id>"), and the list record: inline, or with a database folder as name
// lines with one "<name><extension>" file per diagram. A file that cannot be read leaves its
// diagram empty under its listed name, and later saves keep that file as it was.
// DiagramPart<Mgr> is the database member that holds such a manager. Not thread-safe.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>

#include "behaviour/diagram.h"
#include "behaviour/element_list.h"
#include "core/kernel_flavour.h"
#include "core/paths.h"
#include "core/text_io.h"
#include "database/database.h"
#include "database/db_parts.h"
#include "database/file_commit.h"
#include "dbobj/folder.h"
#include "dbobj/obj_list.h"
#include "dbobj/services.h"

template <class Rep>
class DiagramMgr : public BaseList {
 public:
  // list and folders are the manager's own members (bound here, used once it is made).
  DiagramMgr(const DiagramKind& kind, GfxObjList& list, FolderMgr& folders)
      : kind_(kind), list_(list), folders_(folders) {}
  virtual ~DiagramMgr() = default;

  Base* find(const char* diagramName, const char* baseClass) override {
    (void)baseClass;
    return find(diagramName);
  }
  GfxObjList* getList() override { return &list_; }

  Rep* find(const char* diagramName) {
    if (diagramName == nullptr) return nullptr;
    return static_cast<Rep*>(list_.findByName(diagramName));
  }
  Rep* at(int i) { return static_cast<Rep*>(list_.get(i)); }
  int count() const { return list_.count(); }
  // The diagram of that id (the list's own items only), or null.
  Rep* findId(int wanted) {
    for (int i = 0; i < count(); i++)
      if (at(i)->id == wanted) return at(i);
    return nullptr;
  }
  Base* findById(int wanted) { return list_.findById(wanted); }
  Base* findByTypeName(int type, const char* wanted) {
    if (type == kind_.type) return find(wanted);
    if (Base* hit = list_.findByTypeName(type, wanted)) return hit;
    return type == 61 ? folders_.findFolder(wanted) : nullptr;
  }

  // A new diagram below the lowest icon, named uniquely and added.
  Rep* create(const char* diagramName) {
    Rep* d = makeDiagram(diagramName);
    if (diagramName == nullptr || diagramName[0] == '\0') d->changeName("");
    int top = 0;
    for (int i = 0; i < count(); i++) top = std::max(top, at(i)->y);
    d->x = 100;
    d->y = 100 + std::max(50, top);
    return add(d);
  }
  Rep* add(Rep* d) {
    if (d == nullptr) return nullptr;
    if (d->id == -1) d->newId();
    if (!list_.hasElem(d)) makeUniqueName(d);
    list_.addElem(d, UNIQ);
    adopt(d);
    list_.sortByName();
    return d;
  }
  int remove(Rep* d) {
    if (d == nullptr || !list_.hasElem(d)) return 0;
    list_.delItem(d, MKEEP, 0);
    folders_.removeMember(d);
    d->clear();
    delete d;
    return 1;
  }
  void deleteAll() {
    GfxObjList doomed;
    doomed.moveFrom(list_);
    for (int i = 0; i < doomed.count(); i++) {
      folders_.removeMember(doomed.get(i));
      delete doomed.get(i);
    }
    doomed.clear();
    folders_.clear();
  }
  // 0 when newName is taken; else 1 (the diagram named oldName, if any, renamed).
  int renameDiagram(const char* oldName, const char* newName) {
    if (find(newName) != nullptr) return 0;
    if (Rep* d = find(oldName)) d->changeName(newName);
    return 1;
  }
  void makeUniqueName(Rep* d) {
    const std::string n = d->name ? d->name : "";
    auto taken = [&](const std::string& candidate) {
      Base* other = list_.findByName(candidate.c_str());
      return other != nullptr && other != d;
    };
    if (!n.empty() && !taken(n)) return;
    std::string candidate = BaseList::makeUniqueName(n.c_str(), nullptr);
    if (taken(candidate)) {
      candidate = kind_.fallbackPrefix + std::to_string(d->id);
      if (taken(candidate)) candidate = n + "_" + std::to_string(d->id);
    }
    d->changeName(candidate.c_str());
  }
  // Renames d when another diagram of the list holds its name.
  void keepUnique(Rep* d) {
    Rep* other = find(d->name);
    if (other != nullptr && other != d) makeUniqueName(d);
  }

  // The count and the diagrams (inline, or names with one file each in folder). A file that
  // cannot be written adds "<Kind> <name> is read-only!" to messages (when given). 1 when
  // everything was written.
  int saveDiagrams(FILE* f, const char* folder, std::string* messages) {
    if (f == nullptr) return 0;
    int all = 1;
    fprintf(f, "%d\n", count());
    for (int i = 0; i < count(); i++) {
      Rep* d = at(i);
      if (folder == nullptr) {
        if (!d->write(f)) all = 0;
        continue;
      }
      fileWriteString(f, d->name);
      if (d->fileUnread) continue;   // its file stays as it was found
      std::string path = std::string(folder) + "/" + d->name + kind_.extension;
      const std::string what = std::string(kind_.word) + " file";
      const int type = kind_.type;
      // A file that exists but cannot be opened for writing is read-only: it is left alone.
      int ok = commitUnlessReadOnly(path.c_str(), what.c_str(), [d, type](FILE* out) {
        fprintf(out, "%d\t%d\n", type, DB_FILE_VERSION);
        return d->write(out);
      });
      if (!ok) {
        all = 0;
        if (kernelIsEngine()) continue;   // an engine skips the file without a message
        std::string line = std::string(kind_.title) + " <" + d->name + "> is read-only!";
        if (messages != nullptr) *messages += (messages->empty() ? "" : "\n") + line;
        kernelLog("%s\n", line.c_str());
      }
    }
    return ferror(f) ? 0 : all;
  }
  // Reads what saveDiagrams wrote. 1 done; 0 with a diagnostic when the list itself is cut
  // short or damaged (the diagrams read before the fault are kept).
  int loadDiagrams(FILE* f, int version, const char* folder) {
    deleteAll();
    int n = 0;
    if (fscanf(f, "%d", &n) != 1) {
      kernelReport("cannot read the %s list: count missing\n", kind_.word);
      return 0;
    }
    if (n < 0 || n > kMaxElementCount) {
      kernelReport("cannot read the %s list: damaged count %d\n", kind_.word, n);
      return 0;
    }
    for (int i = 0; i < n; i++) {
      Rep* d = makeDiagram(nullptr);
      d->changeName("");
      d->x = 100;
      d->y = 100 + 50 * i;
      if (folder != nullptr) {
        std::string listed;
        if (!dbReadToken(f, listed)) {
          kernelReport("cannot read the %s list: name %d of %d missing\n", kind_.word, i + 1, n);
          delete d;
          return 0;
        }
        loadFile(d, folder, listed);
      } else if (!d->read(f, version)) {
        kernelReport("cannot read the %s list: %s %d of %d damaged; the list stops there\n",
                     kind_.word, kind_.word, i + 1, n);
        delete d;
        return 0;
      }
      list_.addElem(d, UNIQ);
    }
    return 1;
  }

 protected:
  // A new diagram of the kind owned by this manager (not yet in the list).
  virtual Rep* makeDiagram(const char* diagramName) = 0;
  // A diagram that add() has just put in the list.
  virtual void adopt(Rep* d) = 0;

 private:
  // Reads one diagram file of the database folder into d (left empty and marked unread when
  // the file cannot be read).
  void loadFile(Rep* d, const char* folder, const std::string& listed) {
    // A listed name is a file of the database folder: one with folder parts names none.
    // An unnamed diagram's file is "<folder>/<extension>", inside the folder: the empty name
    // stands.
    const bool plainName = listed.empty() || isPlainName(listed.c_str());
    const std::string path = std::string(folder) + "/" + listed + kind_.extension;
    if (!plainName)
      kernelReport("%s name <%s> in the %s list names no file of the database folder; %s "
                   "left empty\n", kind_.word, listed.c_str(), kind_.word, kind_.word);
    FILE* in = plainName ? fileOpen(path.c_str(), "r") : nullptr;
    int type = 0, fileVersion = 0, ok = 0;
    if (in != nullptr && fscanf(in, "%d %d", &type, &fileVersion) == 2 && type == kind_.type)
      ok = d->read(in, fileVersion);
    if (in != nullptr) fclose(in);
    if (!ok) {
      if (plainName)
        kernelReport("cannot read %s file %s; %s <%s> left empty and its file kept\n",
                     kind_.word, path.c_str(), kind_.word, listed.c_str());
      d->clear();
      d->fileUnread = 1;
    }
    // The listed name stands, so that the diagram is found and its file kept by a save.
    d->changeName(listed.c_str());
  }

  const DiagramKind& kind_;
  GfxObjList& list_;
  FolderMgr& folders_;
};

// The database member that holds a diagram manager (Mgr on DiagramMgr<Rep>).
template <class Mgr, class Rep>
class DiagramPart : public DbPart {
 public:
  void clear() override { manager.deleteAll(); }
  int write(FILE* f, const char* folder) override {
    std::string messages;
    int ok = manager.save(f, folder, &messages);
    if (!messages.empty() && database != nullptr) database->addMessage(messages.c_str());
    return ok;
  }
  void afterLoad() override {
    for (int i = 0; i < manager.count(); i++) manager.at(i)->afterLoad();
  }
  int countObjects() override { return manager.count(); }
  Base* findObjectNamed(const char* name) override {
    GfxObjList* l = manager.getList();
    return l ? l->findByName(name) : nullptr;
  }
  Base* findSelected(int type) override {
    for (int i = 0; i < manager.count(); i++)
      if (Base* hit = manager.at(i)->getSelectedOf(type)) return hit;
    return nullptr;
  }
  void addSelected(GfxObjList* out) override {
    for (int i = 0; i < manager.count(); i++)
      if (manager.at(i)->selCount > 0) out->addElem(manager.at(i), UNIQ);
  }
  void unlinkObject(Base* object) override {
    for (int i = 0; i < manager.count(); i++) manager.at(i)->unlink(object);
  }
  int removeObject(Base* object) override {
    Rep* d = dynamic_cast<Rep*>(object);
    return d != nullptr ? manager.remove(d) : 0;
  }
  const char* check() override { return manager.check(); }

  Mgr manager;
};
