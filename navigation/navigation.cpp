/*
 * Puts the inherited reference data, the flight plans and the orbits behind one set of calls. A
 * call is sent on by the object's type, by currentKind for actions on the GUI's selection, or to
 * several holdings in turn where the order matters, as in update and around a run. The orbit
 * holder belongs to the navigation part and may be null; the orbit side then adds nothing and
 * answers null or 0. Combined lists hold the plans first, then the orbits.
 */
#include "navigation/navigation.h"

#include "core/type_codes.h"
#include "database/database.h"
#include "database/gui_state.h"
#include "database/orbit_seam.h"

// Members are built in declaration order, so fplans receives this pointer before anchor exists;
// the list's constructor must not reach for the anchor.
Navigation::Navigation() : fplans(this), anchor(this) {}

// Clearing in the body matters for the anchor too: as a later member it is destroyed before
// fplans, and the plans hold it as their navigation link.
Navigation::~Navigation() {
  // The plans unbind from the reference data while it still exists.
  fplans.clear();
  RNav::clear();
}

Navigation* Navigation::of(Base* link) {
  // A null link, or one that is not a navigation anchor, gives null from the cast.
  auto* a = dynamic_cast<NavigationAnchor*>(link);
  return a ? a->owner : nullptr;
}

Base* Navigation::add(Base* object) {
  if (!object) return nullptr;
  if (object->type == TT_Orbit) return orbits ? orbits->add(object) : nullptr;
  if (object->type != TT_FlightPlan) return nullptr;
  auto* p = static_cast<FlightPlan*>(object);
  // A plan already in the list finds itself and keeps its name; it is cleared when a different
  // plan is found under it.
  if (fplans.findByName(p->name) && fplans.findByName(p->name) != p) p->setName("", 0);
  return fplans.add(p);
}

namespace {

// The orbits in name order, or null without an orbit list.
GfxObjList* orbitObjects(OrbitHolder* orbits) {
  BaseList* list = orbits ? orbits->list() : nullptr;
  return list ? list->getList() : nullptr;
}

}  // namespace

Base* Navigation::getItem(int type, int index) {
  if (type == TT_FlightPlan) return fplans.get(index);
  GfxObjList* held = type == TT_Orbit ? orbitObjects(orbits) : nullptr;
  // The orbit index is checked against the list: with three orbits, 0 to 2 give an object, -1 and
  // 3 give null.
  return held && index >= 0 && index < held->nbElem() ? held->get(index) : nullptr;
}

Base* Navigation::findByName(int type, const char* name) {
  if (type == TT_FlightPlan) return fplans.findByName(name);
  BaseList* list = type == TT_Orbit && orbits ? orbits->list() : nullptr;
  return list ? list->find(name, nullptr) : nullptr;
}

int Navigation::remove(Base* object) {
  if (!object) return 0;
  if (object->type == TT_FlightPlan)
    return fplans.remove(static_cast<FlightPlan*>(object), true) ? 1 : 0;
  // Whatever is not a plan is offered to the orbit holder, whose answer is returned.
  return orbits ? orbits->removeObject(object) : 0;
}

void Navigation::unlinkObject(Base* object) {
  fplans.unlinkObject(object);
  if (orbits) orbits->unlinkObject(object);
}

// Leaves the orbits alone; the navigation part clears those through its tail.
void Navigation::clear() {
  RNav::clear();
  fplans.clear();
}

// NavigationPart::updateAll repeats the link, update, link again sequence with a different orbit
// step at the end, so a change of order here belongs there too.
void Navigation::update() {
  link();
  fplans.update();
  if (fplans.repairCount != 0) link();
  if (orbits) orbits->relink();
}

void Navigation::renewIds() {
  for (int i = 0; i < fplans.count(); i++) fplans.get(i)->newId();
  if (orbits) orbits->renewIds();
}

const char* Navigation::check() { return fplans.checkAll(); }

const char* Navigation::checkData() { return fplans.checkDataAll(); }

void Navigation::arrangeIcons() { fplans.arrangeIcons(); }

void Navigation::draw(TerrainRep* area) {
  if (!area) return;
  fplans.draw(area);
  RNav::draw(area);
}

void Navigation::beforeRun() {
  fplans.saveValues();
  backup();
  if (orbits) orbits->saveValues();
}

// Plans made during the run go first, before the reference data return to their saved state. The
// refresh comes last, so the remaining plans are refreshed against restored data.
void Navigation::afterRun() {
  fplans.removeRuntimePlans();
  restoreBackup();
  if (orbits) orbits->restoreValues();
  fplans.refreshAll();
}

int Navigation::decHighlight() { return fplans.decHighlight(); }

void Navigation::deselectAll() {
  fplans.deselectAll();
  if (orbits) orbits->unselectAll();
}

int Navigation::count(int type) {
  int n = 0;
  if (type == TT_FlightPlan || type == ALL) n += fplans.count();
  if ((type == TT_Orbit || type == ALL) && orbits) n += orbits->countObjects();
  return n;
}

int Navigation::countSelected(int type) {
  int n = 0;
  if (type == TT_FlightPlan || type == ALL) n += fplans.countSelected();
  if ((type == TT_Orbit || type == ALL) && orbits) n += orbits->countSelected();
  return n;
}

namespace {

// Built on first use and shared by all Navigation objects, so a call on one container also
// replaces the list obtained from another.
GfxObjList& objList1() {
  static GfxObjList list("Navigation::getObjList1");
  return list;
}

GfxObjList& objList2() {
  static GfxObjList list("Navigation::getObjList2");
  return list;
}

}  // namespace

namespace {

void addAll(GfxObjList& to, GfxObjList* from) {
  for (int i = 0; from && i < from->nbElem(); i++) to.addElem(from->get(i));
}

}  // namespace

GfxObjList* Navigation::getObjList1() {
  GfxObjList& list = objList1();
  list.clear();
  addAll(list, fplans.getList());
  addAll(list, orbitObjects(orbits));
  return &list;
}

GfxObjList* Navigation::getObjList2(int type) {
  // ALL refills and returns the first list, plans before orbits and not sorted as a whole; the
  // other types use the second list, sorted by name.
  if (type == ALL) return getObjList1();
  GfxObjList& list = objList2();
  list.clear();
  if (type == TT_FlightPlan) addAll(list, fplans.getList());
  if (type == TT_Orbit) addAll(list, orbitObjects(orbits));
  list.sortByName();
  return &list;
}

GfxObjList* Navigation::getAll(int type) {
  // Needed because the tests below exclude by type: an unknown type would pass both and yield
  // plans and orbits together.
  if (type != TT_FlightPlan && type != TT_Orbit && type != ALL) return nullptr;
  auto* all = new GfxObjList("Navigation::getAll");
  if (type != TT_Orbit) addAll(*all, fplans.getList());
  if (type != TT_FlightPlan) addAll(*all, orbitObjects(orbits));
  if (all->nbElem() > 0) return all;
  // An empty list is deleted here; one that is returned becomes the caller's to delete.
  delete all;
  return nullptr;
}

void Navigation::addSelected(GfxObjList* out) {
  if (!out) return;
  for (int i = 0; i < fplans.count(); i++) {
    FlightPlan* p = fplans.get(i);
    if (p->selCount > 0) out->addUnique(p);
    // Points are tested on their own counts, so a selected point is added even when its plan is
    // not selected.
    for (FlightPoint* point : p->points)
      if (point->selCount > 0) out->addUnique(point);
  }
  if (orbits) orbits->addSelected(out);
}

GfxObjList* Navigation::getAllSelected() {
  auto* all = new GfxObjList("Navigation::getAllSelected");
  addSelected(all);
  if (all->nbElem() > 0) return all;
  delete all;
  return nullptr;
}

Base* Navigation::firstSelected(int type) {
  if (Base* b = fplans.firstSelected(type)) return b;
  return orbits ? orbits->findSelected(type) : nullptr;
}

const char* Navigation::currentKindName() const {
  switch (currentKind) {
    case TT_FlightPlan: return "FPlan";
    case TT_Orbit: return "Orbit";
    default: return "???";
  }
}

int Navigation::deselectFor(int a, int b, int type, int d) {
  if (currentKind == TT_FlightPlan) return fplans.deselectFor(a, b, type, d);
  if (currentKind == TT_Orbit && orbits) orbits->unselectAll();
  return 0;
}

// Acts on the current kind alone: selected orbits stay put while plans are current, and the other
// way round.
int Navigation::moveSelected(int dx, int dy) {
  if (currentKind == TT_FlightPlan) return fplans.moveSelected(dx, dy);
  if (currentKind == TT_Orbit && orbits) return orbits->moveSelected(dx, dy);
  return 0;
}

int Navigation::countInside(int x0, int y0, int x1, int y1) {
  if (currentKind != TT_FlightPlan) return 0;
  return fplans.plans.countInside(x0, y0, x1, y1);
}

// NavigationPart::clear calls this before emptying the data, so the entry still finds them in
// place. The entry comes from the current database's plug-in table.
int Navigation::pluginNotify(OpenGlLib* value) {
  if (hidden || state < 2) return 0;
  Database* db = currentDatabase();
  if (!db) return 0;
  const PluginSlot& slot = db->plugins.slot(PLG_RNavDraw);
  if (!slot.entry) return 0;
  return slot.call(value, guiState.currentScenario, 16);
}
