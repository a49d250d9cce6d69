// The behaviour-tree manager: naming, the list record (inline or one ".bvt" file per tree),
// the database member that holds it and the services that reach it.
#include "behaviour/btree_manager.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "behaviour/element_list.h"
#include "core/kernel_flavour.h"
#include "core/paths.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/file_commit.h"
#include "dbobj/forwarding_folder_owners.h"
#include "dbobj/forwarding_repository_services.h"
#include "dbobj/services.h"

// Keeps a database's behaviour trees in one name-sorted list, saves and loads that list, and
// answers for it through the database and repository service chains. BTreePart hands the
// database's calls to its BTreeMgr. The two chained service classes answer for their own type code
// and pass other codes to the next holder. Loading appends trees in file order without sorting or
// relinking, so relinkAll has to follow a successful load. The manager owns its trees: remove,
// deleteAll and the destructor delete them.
BTreeMgr::BTreeMgr() : trees("trees", 20, 100) { folders.ownerType = TT_BTreeMgr; }

BTreeMgr::~BTreeMgr() { deleteAll(); }

Base* BTreeMgr::find(const char* treeName, const char* baseClass) {
  (void)baseClass;
  return findByName(treeName);
}

BhvTreeRep* BTreeMgr::findByName(const char* treeName) {
  if (treeName == nullptr) return nullptr;
  return static_cast<BhvTreeRep*>(trees.findByName(treeName));
}

// The comparison is exact and unnamed trees are skipped. uniqueName passes the tree being named as
// the exception, so a tree never clashes with itself.
BhvTreeRep* BTreeMgr::findOther(const char* treeName, BhvTreeRep* except) {
  if (treeName == nullptr) return nullptr;
  for (int i = 0; i < count(); i++)
    if (tree(i) != except && tree(i)->name != nullptr && strcmp(tree(i)->name, treeName) == 0)
      return tree(i);
  return nullptr;
}

Base* BTreeMgr::findById(int wanted) {
  for (int i = 0; i < count(); i++)
    if (Base* hit = tree(i)->findById(wanted)) return hit;
  return nullptr;
}

// The folder tree is asked for type 61 only after no behaviour tree has answered.
Base* BTreeMgr::findByTypeId(int wantedType, int wanted) {
  for (int i = 0; i < count(); i++)
    if (Base* hit = tree(i)->findByTypeId(wantedType, wanted)) return hit;
  return wantedType == 61 ? folders.findFolderId(wanted) : nullptr;
}

// Places the new tree 100 below the lowest one: with trees at y 150 and 250 it lands at 350. An
// empty list gives 150, and so does a list whose trees all lie at 50 or higher up, because the top
// counts as at least 50. The tree may come back with another name, since addTree makes names
// unique.
BhvTreeRep* BTreeMgr::newTree(const char* treeName) {
  BhvTreeRep* t = new BhvTreeRep(treeName);
  // An empty name makes uniqueName choose one when the tree is added.
  if (treeName == nullptr || treeName[0] == '\0') t->changeName("");
  int top = 0;
  for (int i = 0; i < count(); i++) top = std::max<int>(top, tree(i)->y);
  t->x = 100;
  t->y = static_cast<int16_t>(count() == 0 ? 150 : std::max(top, 50) + 100);
  t->newId();
  return addTree(t);
}

// The id has to exist before uniqueName runs, because the fallback names are built from it. A tree
// already in the list keeps its name. From here on the manager owns the tree.
BhvTreeRep* BTreeMgr::addTree(BhvTreeRep* t) {
  if (t == nullptr) return nullptr;
  if (t->id == -1) t->newId();
  if (!trees.hasElem(t)) uniqueName(t);
  trees.addElem(t, UNIQ);
  trees.sortByName();
  return t;
}

// Returns 0 and deletes nothing when the tree is null or not in this list. After a 1 the caller's
// pointer is dead.
int BTreeMgr::remove(BhvTreeRep* t) {
  if (t == nullptr || !trees.hasElem(t)) return 0;
  // The tree is taken out with MKEEP so that it still exists while the folders drop it; the delete
  // comes last.
  trees.delItem(t, MKEEP, 0);
  folders.removeMember(t);
  delete t;
  return 1;
}

// The trees move to a local list first, so the manager's own list no longer holds them while their
// destructors run.
void BTreeMgr::deleteAll() {
  GfxObjList doomed;
  doomed.moveFrom(trees);
  for (int i = 0; i < doomed.count(); i++) delete doomed.get(i);
  doomed.clear();
  folders.clear();
}

// A 0 means that the new name is in use, also when the tree itself already bears it. A 1 means
// only that the name was free, since an unknown old name gives 1 as well.
int BTreeMgr::rename(const char* oldName, const char* newName) {
  if (findByName(newName) != nullptr) return 0;
  if (BhvTreeRep* t = findByName(oldName)) t->changeName(newName);
  return 1;
}

int BTreeMgr::moveSelected(int dx, int dy) {
  int moved = 0;
  for (int i = 0; i < count(); i++)
    if (tree(i)->selCount > 0) {
      tree(i)->x = static_cast<int16_t>(tree(i)->x + dx);
      tree(i)->y = static_cast<int16_t>(tree(i)->y + dy);
      moved++;
    }
  return moved;
}

// Tries in turn the tree's own name, the one from makeUniqueName, "BhvTree_<id>" and the own name
// with the id. A tree "Patrol" with id 12 whose name is taken can thus end as "BhvTree_12" or, if
// that is taken too, as "Patrol_12".
void BTreeMgr::uniqueName(BhvTreeRep* t) {
  std::string n = t->name ? t->name : "";
  auto taken = [&](const std::string& candidate) {
    return findOther(candidate.c_str(), t) != nullptr;
  };
  if (!n.empty() && !taken(n)) return;
  std::string candidate = BaseList::makeUniqueName(n.c_str(), nullptr);
  if (candidate.empty() || taken(candidate)) {
    candidate = "BhvTree_" + std::to_string(t->id);
    if (taken(candidate)) candidate = n + "_" + std::to_string(t->id);
  }
  t->changeName(candidate.c_str());
}

// Each tree must have a root here, as it is used without a test. The sort puts trees that load
// appended in file order into name order.
void BTreeMgr::relinkAll() {
  for (int i = 0; i < count(); i++) {
    tree(i)->relink();
    tree(i)->root->relink();
  }
  trees.sortByName();
}

// Stops at the first tree with a complaint; null means that no tree had one.
const char* BTreeMgr::firstCheckMessage() {
  for (int i = 0; i < count(); i++)
    if (const char* msg = tree(i)->check()) return msg;
  return nullptr;
}

const char* BTreeMgr::firstDataMessage() {
  for (int i = 0; i < count(); i++)
    if (const char* msg = tree(i)->checkData()) return msg;
  return nullptr;
}

void BTreeMgr::hookAll() {
  for (int i = 0; i < count(); i++) tree(i)->linkMembers();
}

void BTreeMgr::deselectAll(int mode) {
  // Mode 1118 leaves the selection as it is.
  if (mode == 1118) return;
  for (int i = 0; i < count(); i++) tree(i)->unselect();
}

int BTreeMgr::newIds() {
  for (int i = 0; i < count(); i++) tree(i)->newId();
  return count();
}

// The list file gets the count and then either whole tree records or bare names. A tree that fails
// turns the result to 0, but the loop goes on so that the remaining trees are still saved.
int BTreeMgr::save(FILE* f, const char* folder, std::string* messages) {
  if (f == nullptr) return 0;
  int all = 1;
  fprintf(f, "%d\n", count());
  for (int i = 0; i < count(); i++) {
    BhvTreeRep* t = tree(i);
    if (folder == nullptr) {
      if (!t->write(f)) all = 0;
      continue;
    }
    // The name is written before the file is tried, so the number of names matches the count even
    // when a tree's file is skipped.
    fileWriteString(f, t->name);
    if (t->fileUnread) continue;   // its file stays as it was found
    std::string path = std::string(folder) + "/" + t->name + ".bvt";
    // A file that exists but cannot be opened for writing is read-only: it is left alone.
    int ok = commitUnlessReadOnly(path.c_str(), "behaviour-tree file", [t](FILE* out) {
        // loadTreeFile reads these two numbers first and passes the second to the tree's read as
        // the version.
        fprintf(out, "%d\t%d\n", TT_BehaveTree, BT_FILE_VERSION);
        return t->write(out);
      });
    if (!ok) {
      all = 0;
      if (kernelIsEngine()) continue;   // an engine skips the file without a message
      std::string line = std::string("BhvTreeRep <") + t->name + "> is read-only!";
      // The newline goes between messages only, so a single message stays one line.
      if (messages != nullptr) *messages += (messages->empty() ? "" : "\n") + line;
      kernelLog("%s\n", line.c_str());
    }
  }
  return ferror(f) ? 0 : all;
}

namespace {

// Fills the tree from its file, or leaves it marked as unread. The load of the list goes on either
// way, because the next name is still found at its place in the list.
void loadTreeFile(BhvTreeRep* t, const char* folder, const std::string& listed) {
  // An unnamed tree's file is "<folder>/.bvt", inside the folder: the empty name stands.
  bool plainName = listed.empty() || isPlainName(listed.c_str());
  std::string path = std::string(folder) + "/" + listed + ".bvt";
  if (!plainName)
    kernelReport("behaviour-tree name <%s> in the tree list names no file of the database "
                 "folder; tree left empty\n", listed.c_str());
  // A listed name that is not plain is never opened, so it cannot lead to a file outside the
  // folder.
  FILE* in = plainName ? fileOpen(path.c_str(), "r") : nullptr;
  int fileType = 0, fileVersion = 0, ok = 0;
  if (in != nullptr && fscanf(in, "%d %d", &fileType, &fileVersion) == 2)
    ok = t->read(in, fileVersion);
  if (in != nullptr) fclose(in);
  // ok is still 0 for a refused name, a missing file, a broken header and a damaged record alike.
  if (!ok) {
    if (plainName)
      kernelReport("cannot read behaviour-tree file %s; tree <%s> left empty and its file "
                   "kept\n", path.c_str(), listed.c_str());
    t->fileUnread = 1;
  }
  // Set last so that the name in the list wins over whatever name reading the file gave the tree.
  t->changeName(listed.c_str());
}

}  // namespace

// The old trees are gone even if the load fails, and after a failure the trees read up to that
// point remain in the list.
int BTreeMgr::load(FILE* f, int version, const char* folder) {
  deleteAll();
  int n = 0;
  if (fscanf(f, "%d", &n) != 1) {
    kernelReport("cannot read the behaviour-tree list: count missing\n");
    return 0;
  }
  if (n > kMaxElementCount) {
    kernelReport("cannot read the behaviour-tree list: damaged count %d\n", n);
    return 0;
  }
  for (int i = 0; i < n; i++) {
    BhvTreeRep* t = new BhvTreeRep;
    t->changeName("");
    t->x = 100;
    // Starting places form a column with steps of 50: y is 100, 150, 200 for the first three
    // trees.
    t->y = static_cast<int16_t>(100 + 50 * i);
    if (folder != nullptr) {
      std::string listed;
      if (!dbReadToken(f, listed)) {
        kernelReport("cannot read the behaviour-tree list: name %d of %d missing\n", i + 1, n);
        delete t;
        return 0;
      }
      // This has no failure result, while a damaged inline record below ends the load: there the
      // start of the next record is no longer known.
      loadTreeFile(t, folder, listed);
    } else if (!t->read(f, version)) {
      kernelReport("cannot read the behaviour-tree list: tree %d of %d damaged; the list stops "
                   "there\n", i + 1, n);
      delete t;
      return 0;
    }
    trees.addElem(t, UNIQ);
  }
  return 1;
}

// ---------------------------------------------------------------------------------------------

BTreeMgr* btreeMgrOf(Database* db) {
  // Gives null both for a database without this member and for a member of another class.
  BTreePart* part = db != nullptr ? dynamic_cast<BTreePart*>(db->behaviourTrees) : nullptr;
  return part != nullptr ? &part->manager : nullptr;
}

BTreeMgr* databaseBTreeMgr() { return btreeMgrOf(currentDatabase()); }

// The read-only messages reach the database as one text. In an engine save adds none, so only the
// result tells of the failure.
int BTreePart::write(FILE* f, const char* folder) {
  std::string messages;
  int ok = manager.save(f, folder, &messages);
  if (!messages.empty() && database != nullptr) database->addMessage(messages.c_str());
  return ok;
}

int BTreePart::read(FILE* f, int version, const char* folder) {
  return manager.load(f, version, folder);
}

void BTreePart::unlinkObject(Base* object) {
  for (int i = 0; i < manager.count(); i++) manager.tree(i)->unlink(object);
}

// An object that is no behaviour tree gives 0, as does a tree of another manager.
int BTreePart::removeObject(Base* object) {
  BhvTreeRep* t = dynamic_cast<BhvTreeRep*>(object);
  return t != nullptr ? manager.remove(t) : 0;
}

DbPart* makeBTreePart(Database* db) {
  BTreePart* p = new BTreePart;
  p->setDatabase(db);
  return p;
}

// ---------------------------------------------------------------------------------------------
// Services

namespace {

class BTreeFolderOwners : public ForwardingFolderOwners {
 public:
  Base* find(int managerType, int wantedType, const char* wantedName) override {
    // Requests for another manager type go down the chain. For this type the search ends here,
    // even when nothing is found.
    if (managerType != TT_BTreeMgr)
      return nextOrNeutral()->find(managerType, wantedType, wantedName);
    BTreeMgr* manager = databaseBTreeMgr();
    if (manager == nullptr || wantedName == nullptr) return nullptr;
    if (wantedType == 61) return manager->folders.findFolder(wantedName);
    for (int i = 0; i < manager->count(); i++)
      if (Base* hit = manager->tree(i)->findByTypeName(wantedType, wantedName)) return hit;
    return nullptr;
  }
};

BTreeFolderOwners g_owners;
bool g_installed = false;

// The repository's behaviour-tree manager: the stored trees (kind 137), written inline in the
// kind file. Every other kind goes to the holders installed before.
class BTreeRepository : public ForwardingRepositoryServices {
 public:
  // Null as the folder selects the inline form. Relinking is done only after a complete load, and
  // a failed one returns 0 with the trees read so far still held.
  int readKind(int kind, FILE* f, int version) override {
    if (kind != TT_BehaveTree) return nextOrNeutral()->readKind(kind, f, version);
    trees.deleteAll();
    if (!trees.load(f, version, nullptr)) return 0;
    trees.relinkAll();
    return 1;
  }
  void clearKind(int kind) override {
    if (kind == TT_BehaveTree)
      trees.deleteAll();
    else
      nextOrNeutral()->clearKind(kind);
  }
  int writeKind(int kind, FILE* f) override {
    if (kind != TT_BehaveTree) return nextOrNeutral()->writeKind(kind, f);
    return trees.save(f, nullptr);
  }
  Base* find(int kind, const char* name) override {
    if (kind != TT_BehaveTree) return nextOrNeutral()->find(kind, name);
    return trees.findByName(name);
  }
  // On 1 the repository owns the copy and will delete it; on 0 it is still the caller's. Unlike
  // addTree this gives neither a new id nor a new name, so the copy stays findable under the name
  // it came with.
  int store(int kind, Base* copy) override {
    if (kind != TT_BehaveTree) return nextOrNeutral()->store(kind, copy);
    BhvTreeRep* t = dynamic_cast<BhvTreeRep*>(copy);
    if (t == nullptr) return 0;
    t->linkRoot();   // the tree of its root node
    trees.trees.addElem(t, UNIQ);
    trees.trees.sortByName();
    return 1;
  }
  void remove(int kind, const char* name) override {
    if (kind != TT_BehaveTree) {
      nextOrNeutral()->remove(kind, name);
      return;
    }
    // An unknown name gives null here, which the manager's remove ignores.
    trees.remove(trees.findByName(name));
  }
  void clearHolders() override {
    // The stored trees go with the kinds' items, so that the index and the manager agree.
    trees.deleteAll();
    nextOrNeutral()->clearHolders();
  }

  BTreeMgr trees;
};

// Not null exactly while the repository is installed, so it also serves as the installed flag.
BTreeRepository* g_repository = nullptr;

}  // namespace

void installBTreeRepository() {
  if (g_repository != nullptr) return;
  g_repository = new BTreeRepository;
  g_repository->next = repositoryServices();
  setRepositoryServices(g_repository);
}

// Puts back the services found at installation and deletes the stored trees with the holder.
// Holders chained in front later must be taken out first: they would be dropped from the chain and
// keep a pointer to the deleted object.
void uninstallBTreeRepository() {
  if (g_repository == nullptr) return;
  setRepositoryServices(g_repository->next);
  delete g_repository;
  g_repository = nullptr;
}

void installBehaviourTrees() {
  // Without this test a second call would make g_owners its own successor, and a request for
  // another manager type would never end.
  if (g_installed) return;
  g_installed = true;
  g_owners.next = folderOwners();
  setFolderOwners(&g_owners);
  setDbPartMaker(DBP_BehaviourTrees, makeBTreePart);
}

void uninstallBehaviourTrees() {
  if (!g_installed) return;
  g_installed = false;
  setDbPartMaker(DBP_BehaviourTrees, nullptr);
  setFolderOwners(g_owners.next);
}
