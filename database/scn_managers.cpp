// The managers each scenario owns beside its entities (roads), reached through the makers the
// owning subsystems register; the stand-ins keep the empty records of the runtime export and
// the scenario template file. The database's share: each scenario's manager files saved and
// loaded with the database, and the use counts recounted before code generation.
#include <string>

#include "database/database.h"
#include "database/db_parts.h"
#include "database/empty_parts.h"
#include "database/scenario.h"

namespace {

ScnManagerMaker g_makers[SCM_COUNT] = {};

class StandInRoads : public ScnManager {
 public:
  int writePart(FILE* f) override {
    writeEmptyRoads(f);
    return 1;
  }
  int readPart(FILE* f, const char* what) override { return readEmptyRoads(f, what); }
};

}  // namespace

void setScnManagerMaker(ScnManagerId id, ScnManagerMaker maker) {
  if (id >= 0 && id < SCM_COUNT) g_makers[id] = maker;
}

ScnManager* makeScnManager(ScnManagerId id, ScnRep* scenario) {
  if (id < 0 || id >= SCM_COUNT) return nullptr;
  ScnManager* m = g_makers[id] ? g_makers[id](scenario) : nullptr;
  if (!m) m = new StandInRoads;
  m->setScenario(scenario);
  return m;
}

int Database::saveScnManagers(const char* dir) {
  int ok = 1;
  for (int i = 0; i < scenarios.nbElem(); i++) {
    ScnRep* s = scenarios.get(i);
    if (s->roads && !s->roads->saveFile(dir, s->name)) {
      addMessage((std::string("Roads of <") + (s->name ? s->name : "") + "> are read-only!").c_str());
      ok = 0;
    }
  }
  return ok;
}

void Database::loadScnManagers(const char* dir) {
  for (int i = 0; i < scenarios.nbElem(); i++) {
    ScnRep* s = scenarios.get(i);
    if (s->roads) s->roads->loadFile(dir, s->name);
  }
}

void Database::countRoadUse() {
  for (int i = 0; i < scenarios.nbElem(); i++)
    if (scenarios.get(i)->roads) scenarios.get(i)->roads->countUse();
}
