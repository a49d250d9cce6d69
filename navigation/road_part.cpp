// The scenario's road manager behind the database's scenario-manager seam.
#include "navigation/road_part.h"

#include <memory>

#include "database/db_parts.h"
#include "database/scenario.h"
#include "dbobj/services.h"
#include "navigation/road_mgr.h"

namespace {

// Adapts a RoadMgr to the scenario-manager interface, so that the database can save, load, copy
// and draw roads without knowing the road classes. Once installRoads has registered the maker, it
// builds an adapter with a new RoadMgr; scenarioRoads and managerRoads lead back from the
// interface to that manager.
class RoadPart : public ScnManager {
 public:
  explicit RoadPart(RoadMgr* m) : owned(m), mgr(*owned) {}
  void setScenario(ScnRep* s) override { mgr.setScenario(s); }
  int saveFile(const char* folder, const char* scenarioName) override {
    return mgr.saveFile(folder, scenarioName);
  }
  int loadFile(const char* folder, const char* scenarioName) override {
    return mgr.loadFile(folder, scenarioName);
  }
  int writePart(FILE* f) override { return mgr.writeRuntime(f); }
  int readPart(FILE* f, const char* what) override {
    if (mgr.readRuntime(f)) return 1;
    kernelReport("%s: the roads part is cut short or malformed\n", what);
    return 0;
  }
  void relink() override { mgr.relinkAll(); }
  void renewIds() override { mgr.newId(); }
  void draw(OpenGlLib* context) override { mgr.draw(context); }
  // Does nothing when the target holds no RoadPart.
  void copyTo(ScnManager* target) override {
    if (RoadMgr* t = managerRoads(target)) mgr.copyTo(t);
  }
  int searchCode(const char* pattern, const char* text, int replace) override {
    return mgr.searchCode(pattern, text, replace, nullptr);
  }
  void countUse() override { mgr.countNodeLinks(); }

  // Must stay declared before mgr, which the constructor binds to *owned; members are initialised
  // in declaration order.
  std::unique_ptr<RoadMgr> owned;
  RoadMgr& mgr;
};

ScnManager* makeRoadPart(ScnRep* s) {
  (void)s;
  return new RoadPart(new RoadMgr);
}

}  // namespace

ScnManager* roadPartOf(RoadMgr* manager) { return new RoadPart(manager); }

void installRoads() { setScnManagerMaker(SCM_Roads, makeRoadPart); }
void uninstallRoads() { setScnManagerMaker(SCM_Roads, nullptr); }

// The dynamic_cast gives null both for a null argument and for a manager of another class.
RoadMgr* managerRoads(ScnManager* m) {
  RoadPart* p = dynamic_cast<RoadPart*>(m);
  return p ? &p->mgr : nullptr;
}

RoadMgr* scenarioRoads(ScnRep* s) { return s ? managerRoads(s->roads) : nullptr; }
