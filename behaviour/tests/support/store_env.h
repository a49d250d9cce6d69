// Helpers of the knowledge, routine and user-class tests: the settings' save mode held for a
// scope, the whole text of an open scratch file, and a database scenario with one entity.
#pragma once

#include <cstdio>
#include <string>

#include "database/database.h"
#include "database/entity.h"
#include "database/preferences.h"
#include "database/scenario.h"

// Databases saved while it lives go to one file (1) or to a folder of files (0).
struct SaveMode {
  explicit SaveMode(int withoutFolder) : previous(preferences()->saveWithoutFolder) {
    preferences()->saveWithoutFolder = withoutFolder;
  }
  ~SaveMode() { preferences()->saveWithoutFolder = previous; }
  int previous;
};

// Everything written to f so far (f stays open, positioned at its end).
inline std::string fileText(FILE* f) {
  fflush(f);
  rewind(f);
  std::string text;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  return text;
}

// A scenario "S" of db holding one entity "Scout" (both owned by the database).
inline EntRep* addScout(Database& db) {
  ScnRep* s = new ScnRep(&db);
  s->setName("S", 1);
  db.addScenario(s);
  EntRep* e = new EntRep(s, TT_Entity, "Scout");
  s->addEntity(e, 0);
  return e;
}
