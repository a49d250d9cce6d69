// The repository's scenario and entity stores. See repository_stores.h.
#include "database/repository_stores.h"

#include <cstring>
#include <string>
#include <utility>

#include "core/type_codes.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/scenario.h"
#include "database/text_fields.h"
#include "dbobj/forwarding_repository_services.h"
#include "dbobj/services.h"

namespace {

// The bytes left after the file position (-1 when the file cannot tell): a record takes more
// than 8 of them, so a larger count cannot be in the file.
long bytesLeft(FILE* f) {
  long at = ftell(f);
  if (at < 0 || fseek(f, 0, SEEK_END) != 0) return -1;
  long end = ftell(f);
  if (fseek(f, at, SEEK_SET) != 0) return -1;
  return end - at;
}

// "%d\n" count of a store's list: 0 when missing, negative or beyond the file.
int readCount(FILE* f, int* n) {
  if (!textScanLine(f, 1, "%d", n) || *n < 0) return 0;
  long left = bytesLeft(f);
  return left < 0 || *n <= left / 8;
}

// The line the file position stands on (1 for the first line).
int lineAt(FILE* f) {
  long at = ftell(f);
  if (at < 0 || fseek(f, 0, SEEK_SET) != 0) return 0;
  int line = 1;
  for (long i = 0; i < at; i++) {
    int c = fgetc(f);
    if (c == EOF) break;
    if (c == '\n') line++;
  }
  return line;
}

StoredCodeParts* copyOfParts(CodeParts* source) {
  return source != nullptr ? new StoredCodeParts(source) : new StoredCodeParts;
}

// A stored scenario or entity, cleared and deleted.
template <class T>
void destroyStored(T* o) {
  if (o == nullptr) return;
  o->clear();
  delete o;
}

// The first stored object of that name, or null.
template <class T>
T* findStored(Array<T>& list, const char* name) {
  if (name == nullptr) return nullptr;
  for (int i = 0; i < list.nbElem(); i++)
    if (list.get(i)->name && std::strcmp(list.get(i)->name, name) == 0) return list.get(i);
  return nullptr;
}

// Deletes every stored object of that name and the code parts at the same position.
template <class T>
void removeStored(Array<T>& list, DArray<StoredCodeParts>& parts, const char* name) {
  if (name == nullptr) return;
  std::string wanted = name;   // name may be the name of an object deleted here
  for (int i = list.nbElem() - 1; i >= 0; i--) {
    T* o = list.get(i);
    if (!o->name || wanted != o->name) continue;
    list.delElem(i, MKEEP);
    destroyStored(o);
    if (i < parts.nbElem()) parts.delElem(i, MDELETE);
  }
}

int readParts(FILE* f, int version, DArray<StoredCodeParts>& out) {
  int n = 0;
  if (!readCount(f, &n)) return 0;
  for (int i = 0; i < n; i++) {
    StoredCodeParts* c = new StoredCodeParts;
    if (!c->read(f, version)) {
      delete c;
      return 0;
    }
    out.addElem(c);
  }
  return 1;
}

int writeParts(FILE* f, DArray<StoredCodeParts>& parts) {
  int ok = 1;
  fprintf(f, "%d\n", parts.nbElem());
  for (int i = 0; i < parts.nbElem(); i++) ok &= parts.get(i)->write(f);
  return ok;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// RepoLists

RepoLists::RepoLists() : scenarios("RepoLists::scenarios"), parts("RepoLists::parts") {
  scenarios.mode = MKEEP;   // deleted by clear, each scenario cleared first
}

RepoLists::~RepoLists() { clear(); }

void RepoLists::add(ScnRep* scenario, CodeParts* codeParts) {
  if (scenario != nullptr && !scenarios.hasElem(scenario)) scenarios.addElem(scenario);
  parts.addElem(copyOfParts(codeParts));
}

ScnRep* RepoLists::find(const char* name) { return findStored(scenarios, name); }

void RepoLists::remove(const char* name) { removeStored(scenarios, parts, name); }

int RepoLists::read(FILE* f, int version) {
  clear();
  int n = 0;
  if (!readCount(f, &n)) return 0;
  for (int i = 0; i < n; i++) {
    ScnRep* s = new ScnRep(home);
    // The home database's options and HMI are left alone by the stored records.
    s->dryRun = 1;
    int ok = s->read(f, version);
    s->dryRun = 0;
    if (!ok) {
      destroyStored(s);
      clear();
      return 0;
    }
    s->relink();
    s->afterLoad();
    scenarios.addElem(s);
  }
  if (!readParts(f, version, parts)) {
    clear();
    return 0;
  }
  return 1;
}

int RepoLists::write(FILE* f) {
  int ok = 1;
  fprintf(f, "%d\n", scenarios.nbElem());
  for (int i = 0; i < scenarios.nbElem(); i++) ok &= scenarios.get(i)->write(f);
  ok &= writeParts(f, parts);
  return ok && !ferror(f);
}

int RepoLists::usesLogic(const char* name) {
  for (int i = 0; i < scenarios.nbElem(); i++)
    if (scenarios.get(i)->usesLogic(name)) return 1;
  return 0;
}

int RepoLists::usesKnowledge(const char* name) {
  for (int i = 0; i < scenarios.nbElem(); i++)
    if (scenarios.get(i)->usesKnowledge(name)) return 1;
  return 0;
}

int RepoLists::usesBehaviourTree(const char* name) {
  for (int i = 0; i < scenarios.nbElem(); i++)
    if (scenarios.get(i)->usesBehaviourTree(name)) return 1;
  return 0;
}

int RepoLists::usesModel(const char* name) {
  for (int i = 0; i < scenarios.nbElem(); i++)
    if (scenarios.get(i)->usesModel(name)) return 1;
  return 0;
}

void RepoLists::unselectAll() {
  for (int i = 0; i < scenarios.nbElem(); i++) scenarios.get(i)->unselectAll(ALL);
}

void RepoLists::clear() {
  for (int i = 0; i < scenarios.nbElem(); i++) destroyStored(scenarios.get(i));
  scenarios.clean(MKEEP);
  parts.clean(MDELETE);
}

void RepoLists::swapWith(RepoLists& other) {
  Array<ScnRep> held("held");
  DArray<StoredCodeParts> heldParts("heldParts");
  held.moveFrom(scenarios);
  heldParts.moveFrom(parts);
  scenarios.moveFrom(other.scenarios);
  parts.moveFrom(other.parts);
  other.scenarios.moveFrom(held);
  other.parts.moveFrom(heldParts);
  std::swap(home, other.home);
}

// ---------------------------------------------------------------------------------------------
// RepoLists2

RepoLists2::RepoLists2() : entities("RepoLists2::entities"), parts("RepoLists2::parts") {
  entities.mode = MKEEP;
}

RepoLists2::~RepoLists2() { clear(); }

void RepoLists2::add(EntRep* entity, CodeParts* codeParts) {
  if (entity != nullptr && !entities.hasElem(entity)) entities.addElem(entity);
  parts.addElem(copyOfParts(codeParts));
}

EntRep* RepoLists2::find(const char* name) { return findStored(entities, name); }

void RepoLists2::remove(const char* name) { removeStored(entities, parts, name); }

int RepoLists2::read(FILE* f, int version) {
  clear();
  int n = 0;
  if (!readCount(f, &n)) return 0;
  for (int i = 0; i < n; i++) {
    EntRep* e = new EntRep(nullptr, TT_Entity);
    if (!e->read(f, version)) {
      destroyStored(e);
      clear();
      return 0;
    }
    e->relink();
    entities.addElem(e);
  }
  if (!readParts(f, version, parts)) {
    clear();
    return 0;
  }
  return 1;
}

int RepoLists2::write(FILE* f) {
  int ok = 1;
  fprintf(f, "%d\n", entities.nbElem());
  for (int i = 0; i < entities.nbElem(); i++) ok &= entities.get(i)->write(f);
  ok &= writeParts(f, parts);
  return ok && !ferror(f);
}

void RepoLists2::unselectAll() {
  for (int i = 0; i < entities.nbElem(); i++) entities.get(i)->select(0);
}

void RepoLists2::clear() {
  for (int i = 0; i < entities.nbElem(); i++) destroyStored(entities.get(i));
  entities.clean(MKEEP);
  parts.clean(MDELETE);
}

void RepoLists2::swapWith(RepoLists2& other) {
  Array<EntRep> held("held");
  DArray<StoredCodeParts> heldParts("heldParts");
  held.moveFrom(entities);
  heldParts.moveFrom(parts);
  entities.moveFrom(other.entities);
  parts.moveFrom(other.parts);
  other.entities.moveFrom(held);
  other.parts.moveFrom(heldParts);
}

// ---------------------------------------------------------------------------------------------
// The stores in the repository's chain of holders

namespace {

class RepositoryStores : public ForwardingRepositoryServices {
 public:
  int keepsStore(int type) override {
    return isMine(type) ? 1 : nextOrNeutral()->keepsStore(type);
  }

  void clearStore(int type) override {
    if (!isMine(type)) return nextOrNeutral()->clearStore(type);
    if (type == TT_Scenario)
      scenarios.clear();
    else
      entities.clear();
    dropHomeWhenEmpty();
  }

  int readStore(int type, FILE* f, int version, const char* path, int apply) override {
    if (!isMine(type)) return nextOrNeutral()->readStore(type, f, version, path, apply);
    int ok;
    if (type == TT_Scenario) {
      RepoLists scratch;
      scratch.home = home();
      ok = scratch.read(f, version);
      if (ok && apply) scenarios.swapWith(scratch);
      scenarios.home = scratch.home;
    } else {
      RepoLists2 scratch;
      ok = scratch.read(f, version);
      if (ok && apply) entities.swapWith(scratch);
    }
    if (!ok) {
      int line = lineAt(f);
      kernelReport("cannot read repository store %s: line %d: the %s record is cut short or "
                   "malformed; store unchanged\n", path ? path : "", line,
                   getTypeName(type));
    }
    dropHomeWhenEmpty();
    return ok;
  }

  int writeStore(int type, FILE* f) override {
    if (!isMine(type)) return nextOrNeutral()->writeStore(type, f);
    return type == TT_Scenario ? scenarios.write(f) : entities.write(f);
  }

  // The home database of the stored scenarios, made when first needed. It never becomes
  // the current database.
  Database* home() {
    if (scenarios.home == nullptr) {
      scenarios.home = new Database;
      scenarios.home->resignCurrent();
    }
    return scenarios.home;
  }

  void dropHomeWhenEmpty() {
    if (scenarios.count() > 0 || scenarios.home == nullptr) return;
    delete scenarios.home;
    scenarios.home = nullptr;
  }

  static bool isMine(int type) { return type == TT_Scenario || type == TT_Entity; }

  RepoLists scenarios;
  RepoLists2 entities;
};

RepositoryStores* g_stores = nullptr;

// Put into the chain when the library is loaded, above what was there.
struct Installer {
  Installer() {
    g_stores = new RepositoryStores;
    g_stores->next = repositoryServices();
    setRepositoryServices(g_stores);
  }
} installer;

}  // namespace

RepoLists* repositoryScenarios() { return g_stores ? &g_stores->scenarios : nullptr; }
RepoLists2* repositoryEntities() { return g_stores ? &g_stores->entities : nullptr; }
Database* repositoryHome() { return g_stores ? g_stores->home() : nullptr; }
