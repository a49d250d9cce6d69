// Makers of the scenario members of other subsystems, and the empty forms of their records.
#include "database/scn_parts.h"

#include <string>

#include "database/database.h"
#include "database/empty_parts.h"
#include "database/scenario.h"

namespace {

ScnPartMaker g_makers[SCP_COUNT] = {};

}  // namespace

void setScnPartMaker(ScnPartId id, ScnPartMaker maker) {
  if (id >= 0 && id < SCP_COUNT) g_makers[id] = maker;
}

// The range test must come before the table is indexed. A null result is an ordinary outcome that
// callers have to accept.
ScnPart* makeScnPart(ScnPartId id, ScnRep* scenario) {
  if (id < 0 || id >= SCP_COUNT || !g_makers[id]) return nullptr;
  return g_makers[id](scenario);
}

int writeScnPart(ScnPart* part, ScnPartId id, FILE* f) {
  // Parts are told apart by id alone when absent, so a record must be read back under the id it
  // was written with.
  if (part) return part->writeRecord(f);
  if (id == SCP_Meshes) writeEmptyMeshes(f);
  if (id == SCP_Winds) writeEmptyWinds(f);
  return 1;
}

int readScnPart(ScnPart* part, ScnPartId id, FILE* f, const char* what) {
  if (part) return part->readRecord(f);
  return id == SCP_Meshes ? readEmptyMeshes(f, what) : readEmptyWinds(f, what);
}

int saveScnPartFiles(Database* db, const char* dir) {
  int ok = 1;
  for (int i = 0; i < db->scenarios.nbElem(); i++) {
    ScnRep* s = db->scenarios.get(i);
    // A failure does not stop the loop: two unwritable parts add two messages and the result is 0.
    // A nameless scenario is skipped without counting as a failure, as its name goes into the
    // file's name.
    for (ScnPart* p : s->parts)
      if (p && s->name && !p->saveFile(dir, s->name)) {
        db->addMessage((std::string("Meshes or winds of <") + s->name + "> are read-only!").c_str());
        ok = 0;
      }
  }
  return ok;
}

void loadScnPartFiles(Database* db, const char* dir) {
  for (int i = 0; i < db->scenarios.nbElem(); i++) {
    ScnRep* s = db->scenarios.get(i);
    // Load results are dropped, so one failed file does not keep the others from loading.
    for (ScnPart* p : s->parts)
      if (p && s->name) p->loadFile(dir, s->name);
  }
}
