// The orbit list as the navigation data's orbits (database/orbit_seam.h). The holder owns the
// orbits: it deletes them when the navigation data is cleared or goes.
#include <cstdlib>
#include <memory>

#include "database/database.h"
#include "database/orbit_seam.h"
#include "dbobj/services.h"
#include "link/ring_records.h"
#include "models/orbit_list.h"
#include "models/space_db.h"

namespace {

// Adapts one OrbitList to the holder interface: the calls go to the list, and the selection state
// lives in the orbits' selCount. The satellite catalogue stands beside the list; clear empties
// both, while write and read hand over the list alone.
class OrbitListHolder : public OrbitHolder {
 public:
  // Takes ownership of the list, which must not be null because orbits is bound to *owned at once.
  explicit OrbitListHolder(OrbitList* list) : owned(list), orbits(*owned) { catalogue.clear(); }
  // The orbits go first, while the list still exists; owned frees the list itself only after this
  // body has run.
  ~OrbitListHolder() override { orbits.deleteAll(); }

  void clear() override {
    orbits.deleteAll();
    catalogue.clear();
  }
  int write(FILE* f) override { return orbits.write(f); }
  int read(FILE* f, int version) override { return orbits.read(f, version); }
  void setDatabase(Database* db) override { orbits.database = db; }
  void relink() override { orbits.relinkAll(); }
  void renewIds() override {
    for (int k = 0; k < orbits.count(); k++) orbits.at(k)->newId();
  }
  void updateAll() override { orbits.updateAll(); }
  void propagate(double julianDate) override { orbits.propagate(julianDate); }
  void saveValues() override { orbits.saveValues(); }
  void restoreValues() override { orbits.restoreValues(); }
  int countObjects() override { return orbits.count(); }
  Base* findObject(int type, int id) override { return orbits.findByTypeId(type, id); }
  Base* findSelected(int type) override { return orbits.getSelected2(type); }
  void addSelected(GfxObjList* out) override {
    for (int k = 0; k < orbits.count(); k++)
      if (orbits.at(k)->selCount > 0) out->addElem(orbits.at(k), UNIQ);
  }
  // Counts orbits, not selections: selCount values of 2, 0 and 1 give 2.
  int countSelected() override {
    int n = 0;
    for (int k = 0; k < orbits.count(); k++) n += orbits.at(k)->selCount > 0 ? 1 : 0;
    return n;
  }
  void unselectAll() override { orbits.deselectAll(0); }
  void unlinkObject(Base* object) override { orbits.unlinkObject(object); }
  int removeObject(Base* object) override {
    // The id only finds a candidate; the pointer comparison then keeps a different object with the
    // same id from removing anything. A null object ends in 0.
    OrbitRep* o = orbits.findById(object != nullptr ? object->id : -1);
    if (o == nullptr || o != object) return 0;
    orbits.remove(o);
    return 1;
  }
  int moveSelected(int dx, int dy) override { return orbits.moveBy(dx, dy); }
  void draw(OpenGlLib* context) override { orbits.drawOrbits(context); }
  int applyRuntimeMessage(const EvtData& payload) override {
    return orbits.applyRuntimeMessage(payload);
  }
  BaseList* list() override { return &orbits; }
  Base* add(Base* object) override {
    // A null object or one that is not an OrbitRep is refused with nullptr; an OrbitTleRep passes,
    // as it derives from OrbitRep.
    auto* orbit = dynamic_cast<OrbitRep*>(object);
    return orbit != nullptr ? orbits.add(orbit) : nullptr;
  }
  void setNavigation(Base* link) override { orbits.setNavigation(link); }
  void loadCatalogue(const char* name, const char* file) override {
    catalogue.clear();
    catalogue.name = name;
    // The name is already set here, so a catalogue without a file keeps it, and nothing is logged.
    if (file[0] == '\0') return;
    catalogue.setFile(file);
    if (catalogue.path.empty() || catalogue.load(catalogue.path.c_str()) == 0)
      kernelLog("satellite catalogue %s: file %s not found or holds no sets\n", name, file);
  }

  // Must stay declared before orbits: members are initialised in declaration order, and the
  // reference is taken through this pointer.
  std::unique_ptr<OrbitList> owned;
  OrbitList& orbits;
  SpaceDb catalogue;
};

OrbitHolder* makeOrbitListHolder() { return new OrbitListHolder(new OrbitList); }

}  // namespace

OrbitHolder* orbitHolderOf(OrbitList* list) { return new OrbitListHolder(list); }

OrbitList* holderOrbitList(OrbitHolder* holder) {
  auto* h = dynamic_cast<OrbitListHolder*>(holder);
  return h != nullptr ? &h->orbits : nullptr;
}

SpaceDb* holderCatalogue(OrbitHolder* holder) {
  auto* h = dynamic_cast<OrbitListHolder*>(holder);
  return h != nullptr ? &h->catalogue : nullptr;
}

void installOrbits() { setOrbitHolderMaker(makeOrbitListHolder); }
