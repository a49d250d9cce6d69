// The orbit list as the navigation data's orbits (database/orbit_seam.h). The holder owns the
// orbits: it deletes them when the navigation data is cleared or goes.
#include <cstdlib>

#include "database/database.h"
#include "database/orbit_seam.h"
#include "link/ring_records.h"
#include "models/orbit_list.h"

namespace {

class OrbitListHolder : public OrbitHolder {
 public:
  ~OrbitListHolder() override { list.deleteAll(); }

  void clear() override { list.deleteAll(); }
  int write(FILE* f) override { return list.write(f); }
  int read(FILE* f, int version) override { return list.read(f, version); }
  void setDatabase(Database* db) override { list.database = db; }
  void relink() override { list.relinkAll(); }
  void renewIds() override {
    for (int k = 0; k < list.count(); k++) list.at(k)->newId();
  }
  void updateAll() override { list.updateAll(); }
  void propagate(double julianDate) override { list.propagate(julianDate); }
  void saveValues() override { list.saveValues(); }
  void restoreValues() override { list.restoreValues(); }
  int countObjects() override { return list.count(); }
  Base* findObject(int type, int id) override { return list.findByTypeId(type, id); }
  Base* findSelected(int type) override { return list.getSelected2(type); }
  void addSelected(GfxObjList* out) override {
    for (int k = 0; k < list.count(); k++)
      if (list.at(k)->selCount > 0) out->addElem(list.at(k), UNIQ);
  }
  int countSelected() override {
    int n = 0;
    for (int k = 0; k < list.count(); k++) n += list.at(k)->selCount > 0 ? 1 : 0;
    return n;
  }
  void unselectAll() override { list.deselectAll(0); }
  void unlinkObject(Base* object) override { list.unlinkObject(object); }
  int removeObject(Base* object) override {
    OrbitRep* o = list.findById(object != nullptr ? object->id : -1);
    if (o == nullptr || o != object) return 0;
    list.remove(o);
    return 1;
  }
  int moveSelected(int dx, int dy) override { return list.moveBy(dx, dy); }
  void draw(OpenGlLib* context) override { list.drawOrbits(context); }
  int applyRuntimeMessage(const EvtData& payload) override {
    return list.applyRuntimeMessage(payload);
  }

  OrbitList list;
};

OrbitHolder* makeOrbitListHolder() { return new OrbitListHolder; }

}  // namespace

OrbitList* holderOrbitList(OrbitHolder* holder) {
  auto* h = dynamic_cast<OrbitListHolder*>(holder);
  return h != nullptr ? &h->list : nullptr;
}

void installOrbits() { setOrbitHolderMaker(makeOrbitListHolder); }
