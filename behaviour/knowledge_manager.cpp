// The knowledge manager: naming, the list record (inline or one ".knw" file per knowledge)
// and the database member that holds it.
#include "behaviour/knowledge_manager.h"

#include <algorithm>
#include <string>

#include "behaviour/element_list.h"
#include "core/kernel_flavour.h"
#include "core/paths.h"
#include "core/text_io.h"
#include "database/database.h"
#include "database/file_commit.h"
#include "dbobj/services.h"

KnowledgeMgr::KnowledgeMgr() : knowledges("knowledges", 20, 100) {
  folders.ownerType = TT_KnowledgeMgr;
}

KnowledgeMgr::~KnowledgeMgr() { deleteAll(); }

Base* KnowledgeMgr::find(const char* knowledgeName, const char* baseClass) {
  (void)baseClass;
  return find(knowledgeName);
}

KnowRep* KnowledgeMgr::find(const char* knowledgeName) {
  if (knowledgeName == nullptr) return nullptr;
  return static_cast<KnowRep*>(knowledges.findByName(knowledgeName));
}

KnowRep* KnowledgeMgr::create(const char* knowledgeName) {
  KnowRep* k = new KnowRep(knowledgeName);
  if (knowledgeName == nullptr || knowledgeName[0] == '\0') k->changeName("");
  int top = 0;
  for (int i = 0; i < count(); i++) top = std::max(top, knowledge(i)->y);
  k->x = 100;
  k->y = 100 + std::max(50, top);
  return add(k);
}

KnowRep* KnowledgeMgr::add(KnowRep* k) {
  if (k == nullptr) return nullptr;
  if (k->id == -1) k->newId();
  if (!knowledges.hasElem(k)) makeUniqueName(k);
  k->owner = nullptr;
  knowledges.addElem(k, UNIQ);
  knowledges.sortByName();
  return k;
}

int KnowledgeMgr::remove(KnowRep* k) {
  if (k == nullptr || !knowledges.hasElem(k)) return 0;
  knowledges.delItem(k, MKEEP, 0);
  folders.removeMember(k);
  delete k;
  return 1;
}

void KnowledgeMgr::deleteAll() {
  GfxObjList doomed;
  doomed.moveFrom(knowledges);
  for (int i = 0; i < doomed.count(); i++) delete doomed.get(i);
  doomed.clear();
  folders.clear();
}

Base* KnowledgeMgr::findById(int wanted) { return knowledges.findById(wanted); }

Base* KnowledgeMgr::findByTypeId(int type, int wanted) {
  if (type == TT_Knowledge) {
    for (int i = 0; i < count(); i++)
      if (knowledge(i)->id == wanted) return knowledge(i);
    return nullptr;
  }
  if (Base* hit = knowledges.findByTypeId(type, wanted)) return hit;
  return type == 61 ? folders.findFolderId(wanted) : nullptr;
}

Base* KnowledgeMgr::findByTypeName(int type, const char* wanted) {
  if (type == TT_Knowledge) return find(wanted);
  if (Base* hit = knowledges.findByTypeName(type, wanted)) return hit;
  return type == 61 ? folders.findFolder(wanted) : nullptr;
}

int KnowledgeMgr::renameKnowledge(const char* oldName, const char* newName) {
  if (find(newName) != nullptr) return 0;
  if (KnowRep* k = find(oldName)) k->changeName(newName);
  return 1;
}

void KnowledgeMgr::makeUniqueName(KnowRep* k) {
  std::string n = k->name ? k->name : "";
  auto taken = [&](const std::string& candidate) {
    Base* other = knowledges.findByName(candidate.c_str());
    return other != nullptr && other != k;
  };
  if (!n.empty() && !taken(n)) return;
  std::string candidate = BaseList::makeUniqueName(n.c_str(), nullptr);
  if (taken(candidate)) {
    candidate = "Know_" + std::to_string(k->id);
    if (taken(candidate)) candidate = n + "_" + std::to_string(k->id);
  }
  k->changeName(candidate.c_str());
}

int KnowledgeMgr::save(FILE* f, const char* folder, std::string* messages) {
  if (f == nullptr) return 0;
  int all = 1;
  fprintf(f, "%d\n", count());
  for (int i = 0; i < count(); i++) {
    KnowRep* k = knowledge(i);
    if (folder == nullptr) {
      if (!k->write(f)) all = 0;
      continue;
    }
    fileWriteString(f, k->name);
    if (k->fileUnread) continue;   // its file stays as it was found
    std::string path = std::string(folder) + "/" + k->name + ".knw";
    // A file that exists but cannot be opened for writing is read-only: it is left alone.
    int ok = commitUnlessReadOnly(path.c_str(), "knowledge file", [k](FILE* out) {
        fprintf(out, "%d\t%d\n", TT_Knowledge, DB_FILE_VERSION);
        return k->write(out);
      });
    if (!ok) {
      all = 0;
      if (kernelIsEngine()) continue;   // an engine skips the file without a message
      std::string line = std::string("Knowledge <") + k->name + "> is read-only!";
      if (messages != nullptr) *messages += (messages->empty() ? "" : "\n") + line;
      kernelLog("%s\n", line.c_str());
    }
  }
  return ferror(f) ? 0 : all;
}

namespace {

// Reads one knowledge file of the database folder into k (left empty and marked unread when
// the file cannot be read).
void loadKnowledgeFile(KnowRep* k, const char* folder, const std::string& listed) {
  // An unnamed knowledge's file is "<folder>/.knw", inside the folder: the empty name stands.
  bool plainName = listed.empty() || isPlainName(listed.c_str());
  std::string path = std::string(folder) + "/" + listed + ".knw";
  if (!plainName)
    kernelReport("knowledge name <%s> in the knowledge list names no file of the database "
                 "folder; knowledge left empty\n", listed.c_str());
  FILE* in = plainName ? fileOpen(path.c_str(), "r") : nullptr;
  int type = 0, fileVersion = 0, ok = 0;
  if (in != nullptr && fscanf(in, "%d %d", &type, &fileVersion) == 2 && type == TT_Knowledge)
    ok = k->read(in, fileVersion);
  if (in != nullptr) fclose(in);
  if (!ok) {
    if (plainName)
      kernelReport("cannot read knowledge file %s; knowledge <%s> left empty and its file "
                   "kept\n", path.c_str(), listed.c_str());
    k->clear();
    k->fileUnread = 1;
  }
  // The listed name stands, so that the knowledge is found and its file kept by a save.
  k->changeName(listed.c_str());
}

}  // namespace

int KnowledgeMgr::load(FILE* f, int version, const char* folder) {
  deleteAll();
  int n = 0;
  if (fscanf(f, "%d", &n) != 1) {
    kernelReport("cannot read the knowledge list: count missing\n");
    return 0;
  }
  if (n < 0 || n > kMaxElementCount) {
    kernelReport("cannot read the knowledge list: damaged count %d\n", n);
    return 0;
  }
  for (int i = 0; i < n; i++) {
    KnowRep* k = new KnowRep(static_cast<const char*>(nullptr));
    k->changeName("");
    k->x = 100;
    k->y = 100 + 50 * i;
    if (folder != nullptr) {
      std::string listed;
      if (!dbReadToken(f, listed)) {
        kernelReport("cannot read the knowledge list: name %d of %d missing\n", i + 1, n);
        delete k;
        return 0;
      }
      loadKnowledgeFile(k, folder, listed);
    } else if (!k->read(f, version)) {
      kernelReport("cannot read the knowledge list: knowledge %d of %d damaged; the list stops "
                   "there\n", i + 1, n);
      delete k;
      return 0;
    }
    knowledges.addElem(k, UNIQ);
  }
  return 1;
}

void KnowledgeMgr::relinkAll() {
  for (int i = 0; i < count(); i++) knowledge(i)->relink();
  knowledges.sortByName();
}

void KnowledgeMgr::refreshRuleBoxes() {
  for (int i = 0; i < count(); i++) knowledge(i)->fixRuleBoxes();
}

const char* KnowledgeMgr::check() {
  for (int i = 0; i < count(); i++)
    if (const char* error = knowledge(i)->check()) return error;
  return nullptr;
}

const char* KnowledgeMgr::checkData() {
  for (int i = 0; i < count(); i++)
    if (const char* error = knowledge(i)->checkData()) return error;
  return nullptr;
}

void KnowledgeMgr::deselect() {
  for (int i = 0; i < count(); i++) {
    knowledge(i)->unselect();
    knowledge(i)->select(0);
  }
}

void KnowledgeMgr::moveSelected(int dx, int dy) {
  for (int i = 0; i < count(); i++)
    if (knowledge(i)->selCount > 0) {
      knowledge(i)->x += dx;
      knowledge(i)->y += dy;
    }
}

void KnowledgeMgr::notifyAll(int a, float b) { knowledges.notifyAll(a, b); }

int KnowledgeMgr::newIds() {
  for (int i = 0; i < count(); i++) knowledge(i)->newId();
  return count();
}

// ---------------------------------------------------------------------------------------------

KnowledgeMgr* databaseKnowledgeMgr() {
  Database* db = currentDatabase();
  KnowledgePart* part = db != nullptr ? dynamic_cast<KnowledgePart*>(db->knowledge) : nullptr;
  return part != nullptr ? &part->manager : nullptr;
}

int KnowledgePart::write(FILE* f, const char* folder) {
  std::string messages;
  int ok = manager.save(f, folder, &messages);
  if (!messages.empty() && database != nullptr) database->addMessage(messages.c_str());
  return ok;
}

int KnowledgePart::read(FILE* f, int version, const char* folder) {
  return manager.load(f, version, folder);
}

void KnowledgePart::relink() {
  manager.relinkAll();
  manager.refreshRuleBoxes();
}

void KnowledgePart::afterLoad() {
  for (int i = 0; i < manager.count(); i++) manager.knowledge(i)->afterLoad();
}

Base* KnowledgePart::findObject(int type, int id) { return manager.findByTypeId(type, id); }

Base* KnowledgePart::findSelected(int type) {
  for (int i = 0; i < manager.count(); i++)
    if (Base* hit = manager.knowledge(i)->getSelectedOf(type)) return hit;
  return nullptr;
}

void KnowledgePart::addSelected(GfxObjList* out) {
  for (int i = 0; i < manager.count(); i++)
    if (manager.knowledge(i)->selCount > 0) out->addElem(manager.knowledge(i), UNIQ);
}

int KnowledgePart::countSelected() {
  int n = 0;
  for (int i = 0; i < manager.count(); i++)
    if (manager.knowledge(i)->selCount > 0) n++;
  return n;
}

void KnowledgePart::unlinkObject(Base* object) {
  for (int i = 0; i < manager.count(); i++) manager.knowledge(i)->unlink(object);
}

int KnowledgePart::removeObject(Base* object) {
  KnowRep* k = dynamic_cast<KnowRep*>(object);
  return k != nullptr ? manager.remove(k) : 0;
}

DbPart* makeKnowledgePart(Database* db) {
  KnowledgePart* p = new KnowledgePart;
  p->setDatabase(db);
  return p;
}
