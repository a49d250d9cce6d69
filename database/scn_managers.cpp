// The managers each scenario owns beside its entities (roads), reached through the makers the
// owning subsystems register; without one, the scenario's manager refuses its files and
// records. The database's share: each scenario's manager files saved and loaded with the
// database, and the use counts recounted before code generation.
#include <string>

#include "database/database.h"
#include "database/db_parts.h"
#include "database/scenario.h"
#include "dbobj/services.h"

namespace {

ScnManagerMaker g_makers[SCM_COUNT] = {};

// The roads of a scenario while no owner of them is installed: nothing held, every file and
// record refused with one line.
class MissingRoads : public ScnManager {
 public:
  void setScenario(ScnRep* scenario) override { scenario_ = scenario; }
  int saveFile(const char*, const char*) override { return refuse("save", "nothing written"); }
  int loadFile(const char*, const char*) override { return refuse("load", "none loaded"); }
  int writePart(FILE*) override { return refuse("write", "nothing written"); }
  int readPart(FILE*, const char* what) override {
    kernelReport("%s: cannot read the roads of scenario <%s>: no owner of the roads is "
                 "installed (installDesignKernel() was not called)\n", what ? what : "",
                 scenarioName());
    return 0;
  }

 private:
  const char* scenarioName() const {
    return scenario_ && scenario_->name ? scenario_->name : "";
  }
  int refuse(const char* verb, const char* outcome) {
    kernelReport("cannot %s the roads of scenario <%s>: no owner of the roads is installed "
                 "(installDesignKernel() was not called); %s\n", verb, scenarioName(), outcome);
    return 0;
  }
  ScnRep* scenario_ = nullptr;
};

}  // namespace

void setScnManagerMaker(ScnManagerId id, ScnManagerMaker maker) {
  if (id >= 0 && id < SCM_COUNT) g_makers[id] = maker;
}

ScnManagerMaker scnManagerMaker(ScnManagerId id) {
  return id >= 0 && id < SCM_COUNT ? g_makers[id] : nullptr;
}

const char* missingOwnerOf(ScnManager* manager) {
  return dynamic_cast<MissingRoads*>(manager) ? "the roads" : nullptr;
}

ScnManager* makeScnManager(ScnManagerId id, ScnRep* scenario) {
  if (id < 0 || id >= SCM_COUNT) return nullptr;
  ScnManager* m = g_makers[id] ? g_makers[id](scenario) : nullptr;
  if (!m) m = new MissingRoads;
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
