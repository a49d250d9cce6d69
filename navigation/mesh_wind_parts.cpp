// The mesh and wind managers as members of their scenario.
#include "navigation/mesh_wind_parts.h"

#include <cstring>
#include <memory>

#include "database/scenario.h"
#include "database/scn_parts.h"
#include "dbobj/obj_list.h"
#include "link/ring_records.h"
#include "navigation/mesh_mgr.h"
#include "navigation/wind_mgr.h"

namespace {

// Hits of a manager's code search, handed on to the scenario's list of objects.
int passHits(Array<BaseItem>& hits, GfxObjList* list) {
  // The count is that of the hits found, taken before the clear. A null list gives the same count;
  // the hits are then just dropped.
  const int n = hits.nbElem();
  for (int i = 0; list && i < n; i++) list->addElem(static_cast<Base*>(hits.get(i)), UNIQ);
  hits.clear();
  return n;
}

// What both managers do alike as members of their scenario: owner, copies and files. The
// part owns its manager.
template <class M>
class ManagerPart : public ScnPart {
 public:
  ManagerPart(ScnRep* s, M* m) : owned(m), mgr(*owned) { setScenario(s); }
  void setScenario(ScnRep* s) override { mgr.scenario = s; }
  void copyFrom(ScnPart* other) override {
    // The owner is put back after copyTo, so that the copy keeps pointing at its own scenario and
    // not at the source's. The cast needs other to be the same kind of part.
    Base* keep = mgr.scenario;
    static_cast<ManagerPart*>(other)->mgr.copyTo(&mgr);
    mgr.scenario = keep;
  }
  int saveFile(const char* folder, const char* n) override { return mgr.saveFile(folder, n); }
  int loadFile(const char* folder, const char* n) override { return mgr.loadFile(folder, n); }
  int writeRecord(FILE* f) override { return mgr.writeRuntime(f); }
  int readRecord(FILE* f) override { return mgr.readRuntime(f); }

  // Must stay declared before mgr: members are initialised in this order, and mgr is bound to what
  // owned holds.
  std::unique_ptr<M> owned;
  M& mgr;
};

class MeshPart : public ManagerPart<MeshMgr> {
 public:
  explicit MeshPart(ScnRep* s) : ManagerPart(s, new MeshMgr) {}
  void draw(void* drawArg) override { mgr.draw(drawArg); }
  void viewChanged() override { mgr.updateScreen(); }
  void relink() override { mgr.cutAllDiagonals(); }
  void newIds() override { mgr.newId(); }
  void startRun() override { mgr.startRun(); }
  void endRun() override { mgr.endRun(); }
  int onRuntimeEvent(const EvtRecord* e) override {
    if (!e || strncmp(e->name, "_MeshData", sizeof e->name) != 0) return 0;
    // The result is not passed on: 1 says that the event was one for the meshes, even when its
    // payload was malformed and dropped. A null event or another name gives 0.
    mgr.onMeshData(e->evt_dt.raw, EVT_DATA_SIZE);
    return 1;
  }
  int searchReplace(const char* pattern, const char* text, int replace,
                    GfxObjList* list) override {
    Array<BaseItem> hits("hits");
    mgr.searchReplace(pattern, text, replace, 0, &hits);
    return passHits(hits, list);
  }
};

class WindPart : public ManagerPart<WindMgr> {
 public:
  using ManagerPart::ManagerPart;
  void draw(void* drawArg) override { mgr.pluginDraw(drawArg); }
  void viewChanged() override { mgr.refreshScreens(); }
  void relink() override { mgr.refreshAll(); }
};

ScnPart* makeMeshPart(ScnRep* s) { return new MeshPart(s); }
ScnPart* makeWindPart(ScnRep* s) { return new WindPart(s, new WindMgr); }

}  // namespace

// The part's unique_ptr takes the manager over, so it must come from new and the caller must not
// delete it.
ScnPart* windPartOf(ScnRep* s, WindMgr* manager) { return new WindPart(s, manager); }

void installMeshesAndWinds() {
  setScnPartMaker(SCP_Meshes, makeMeshPart);
  setScnPartMaker(SCP_Winds, makeWindPart);
}

void uninstallMeshesAndWinds() {
  setScnPartMaker(SCP_Meshes, nullptr);
  setScnPartMaker(SCP_Winds, nullptr);
}

MeshMgr* scenarioMeshes(ScnRep* s) {
  // The cast relies on the slot: a maker registered for SCP_Meshes has to build a MeshPart. The
  // pointer is borrowed and ends with the part.
  return s && s->parts[SCP_Meshes] ? &static_cast<MeshPart*>(s->parts[SCP_Meshes])->mgr : nullptr;
}

WindMgr* scenarioWinds(ScnRep* s) {
  // Likewise a maker for SCP_Winds must return a WindPart, which windPartOf gives around any
  // WindMgr.
  return s && s->parts[SCP_Winds] ? &static_cast<WindPart*>(s->parts[SCP_Winds])->mgr : nullptr;
}
