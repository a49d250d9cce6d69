// The repository's stores of whole scenarios and entities, kept beside its kinds of reusable
// objects: RepoLists holds scenarios, RepoLists2 entities (type 14, no scenario), each object
// with one copy of code parts at the same index. A store's record is "%d\n" count and each
// object's record (the scenario or entity record of this version), then "%d\n" count and each
// code-parts record. The stored scenarios belong to a database of their own (the store's
// home), never to the database being edited, so that a stored scenario shares nothing with it.
// The database library puts both stores into the repository's chain of holders when it is
// loaded (RepositoryServices: keepsStore, readStore, writeStore, clearStore for 17 and 14).
#pragma once

#include <cstdio>

#include "core/array.h"
#include "dbobj/code_item.h"

class Database;
class EntRep;
class ScnRep;

// The code parts a store keeps for each object (owned by the store, deleted as this type).
class StoredCodeParts final : public CodeParts {
 public:
  using CodeParts::CodeParts;
};

class RepoLists {
 public:
  RepoLists();
  ~RepoLists();   // clear
  RepoLists(const RepoLists&) = delete;
  RepoLists& operator=(const RepoLists&) = delete;

  // Appends the scenario unless the store holds it already (the store owns it from then on)
  // and always appends a copy of the code parts (empty parts without any).
  void add(ScnRep* scenario, CodeParts* codeParts);
  ScnRep* find(const char* name);
  // Deletes every stored scenario of that name and the code parts at the same position.
  void remove(const char* name);
  // 1 read; 0 when cut short or malformed (what was read is deleted again; the store empty).
  // The scenarios are made in the store's home database, relinked and loaded.
  int read(FILE* f, int version);
  int write(FILE* f);
  int usesLogic(const char* name);
  int usesKnowledge(const char* name);
  int usesBehaviourTree(const char* name);
  int usesModel(const char* name);
  void unselectAll();
  void clear();
  int count() const { return scenarios.nbElem(); }
  void swapWith(RepoLists& other);

  Array<ScnRep> scenarios;   // owned
  DArray<StoredCodeParts> parts;   // owned, one per scenario
  Database* home = nullptr;  // the database of the stored scenarios (not owned)
};

class RepoLists2 {
 public:
  RepoLists2();
  ~RepoLists2();   // clear
  RepoLists2(const RepoLists2&) = delete;
  RepoLists2& operator=(const RepoLists2&) = delete;

  // Appends the entity once (the store owns it from then on) and a copy of the code parts.
  void add(EntRep* entity, CodeParts* codeParts);
  EntRep* find(const char* name);
  void remove(const char* name);
  int read(FILE* f, int version);   // as RepoLists::read; entities of type 14, no scenario
  int write(FILE* f);
  void unselectAll();
  void clear();
  int count() const { return entities.nbElem(); }
  void swapWith(RepoLists2& other);

  Array<EntRep> entities;    // owned
  DArray<StoredCodeParts> parts;   // owned, one per entity
};

// The stores the database library keeps for the repository (null before the library is
// loaded): the scenario store (17) and the entity store (14).
RepoLists* repositoryScenarios();
RepoLists2* repositoryEntities();
// The home database of the stored scenarios (made when first asked; it never becomes the
// current database, and it is deleted again once the scenario store is emptied). A scenario
// to store is made in it: new ScnRep(repositoryHome()).
Database* repositoryHome();
