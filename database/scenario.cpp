// The scenario: its construction, its shared catalog and map area, its Base operations
// (clearing, moving, picking, relinking, checks), its copy and the default texts of its code.
#include "database/scenario.h"
#include "database/scenario_internal.h"
#include "core/kernel_flavour.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

#include "core/id_counter.h"
#include "core/identifiers.h"
#include "core/strings.h"
#include "core/temp_strings.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/features.h"
#include "database/gui_state.h"
#include "database/object_seams.h"
#include "draw/opengl_lib.h"
#include "link/link_state.h"

using namespace scenario_internal;

// Defined where ScnRep is a complete type, so the destructor really runs even for arrays used in
// code that knows only the forward declaration.
void ArrayDestroy<ScnRep>::destroy(ScnRep* scenario) { delete scenario; }

GuiState guiState;

// True for states 2, 3 and 8 to 11: state 9 blocks, state 7 does not.
int editStateBlocks(int state) { return state == 2 || state == 3 || (state >= 8 && state <= 11); }

// --- construction ---------------------------------------------------------------------------

ScnRep::ScnRep(Database* db)
    : Base(TT_Scenario, nullptr),
      entities("entities"),
      player(nullptr, TT_Player, "ScnPlayer"),
      runtimeEntities("runtimeEntities"),
      selection("selection") {
  init(db);
}

ScnRep::ScnRep(Database* db, int x, int y) : ScnRep(db) {
  iconX = x;
  iconY = y;
}

// Builds a complete scenario on the other's database first, then copies over it, so copyTo can
// count on a target with its members in place. A null source gives an empty scenario without a
// database.
ScnRep::ScnRep(ScnRep* other) : ScnRep(other ? other->database : nullptr) {
  if (other) other->copyTo(this);
}

void ScnRep::init(Database* db) {
  // The modes set ownership: runtime entities are deleted with their list, while the selection
  // only refers to objects owned elsewhere.
  runtimeEntities.mode = MDELETE;
  selection.mode = MKEEP;
  // Must be set before the catalog and map area, because catalogOwned and mapAreaShared compare
  // against the database's own pointers.
  database = db;
  globe = db ? db->globe : nullptr;
  // Without the map-area seam a scenario has no map area.
  MapAreaSeam* maps = mapAreaSeam();
  if (db && db->mapShared && db->mapArea)
    mapArea = db->mapArea;
  else
    mapArea = maps ? maps->create(db, this) : nullptr;
  // Either points straight at the database's catalog or makes a private one. Only a private one
  // may be given the deleting mode below.
  catalog = db && db->catalogShared ? &db->catalog : new Array<EntRep>("catalog");
  if (catalogOwned()) catalog->mode = MDELETE;
  player.setScenario(this);
  player.setBaseClass("Player");
  player.id = id;
  facts.setName("Scn_Facts", 0);
  events.setName("Scn_Events", 0);
  orders.setName("Scn_Orders", 0);
  // The three lists point back at this scenario; copyTo has to set these holders again for the
  // copy.
  facts.holder = this;
  events.holder = this;
  orders.holder = this;
  display.setDefaults(displayTemplate, guiTemplate);
  viewScale = 1.0f;
  drawScale = 1.0f;
  features = new ScnFeatures;
  // The set is bound to its database and scenario before build is called on it.
  features->bind(db, this, nullptr);
  features->build();
  // The makers can return null when no owner is installed, which is why roads and parts are tested
  // before use elsewhere.
  roads = makeScnManager(SCM_Roads, this);
  for (int i = 0; i < SCP_COUNT; i++) parts[i] = makeScnPart((ScnPartId)i, this);
}

ScnRep::~ScnRep() {
  // While this is set, unlink returns at once, so an entity being deleted cannot send the scenario
  // through lists that are half torn down.
  clearing = 1;
  for (int i = 0; i < entities.nbElem(); i++) delete entity(i);
  entities.clear();
  freeCatalog();
  runtimeEntities.clean(MDELETE);
  selection.clear();
  releaseMapArea();
  delete features;
  features = nullptr;
  delete roads;
  roads = nullptr;
  for (ScnPart*& p : parts) {
    delete p;
    p = nullptr;
  }
  delete savedDate;
  savedDate = nullptr;
  // The global state must not keep a pointer to a deleted scenario.
  if (guiState.currentScenario == this) guiState.currentScenario = nullptr;
}

// Compares the pointers instead of asking the database's flag, so the answer follows what this
// scenario really holds. Without a database, a catalog that exists counts as its own.
int ScnRep::catalogOwned() const {
  return catalog && !(database && catalog == &database->catalog);
}

// Needs both the flag and the same pointer. When neither side has an area this is also true, and
// releaseMapArea then has nothing to destroy.
int ScnRep::mapAreaShared() const {
  return database && database->mapShared && mapArea == database->mapArea;
}

void ScnRep::releaseMapArea() {
  if (mapArea && !mapAreaShared()) {
    // With sharing off, the database may still point at this area, so its pointer is cleared
    // before the area goes.
    if (database && database->mapArea == mapArea) database->mapArea = nullptr;
    if (MapAreaSeam* maps = mapAreaSeam()) maps->destroy(mapArea);
  }
  mapArea = nullptr;
}

// These two report the database's setting, which says nothing about who owns the objects held
// here; catalogOwned and mapAreaShared answer that.
int ScnRep::isCatalogShared() const { return database ? database->catalogShared : 0; }
int ScnRep::isMapShared() const { return database ? database->mapShared : 0; }

// Decides between design and runtime entities throughout this class; it is always false in an
// engine.
bool designRunIsLive() { return !kernelIsEngine() && linkRunIsLive(); }

void ScnRep::callPlugin(int slot, int withContext, void* subject, int code) {
  if (kernelIsEngine()) return;  // an engine loads and calls no plug-in
  // A scenario without a database uses the plug-ins of the current one.
  Database* db = database ? database : currentDatabase();
  if (db) db->plugins.call((PluginId)slot, withContext ? &ogl_drw : nullptr, subject, code);
}

// --- Base operations ------------------------------------------------------------------------

int ScnRep::newId() {
  int result = BaseItem::newId();
  for (int i = 0; i < entities.nbElem(); i++) entity(i)->newId();
  // A shared catalog is left out, since each scenario using it would otherwise renumber the same
  // entries again. The returned result is that of the scenario itself.
  if (catalogOwned())
    for (int i = 0; i < catalog->nbElem(); i++) catalog->get(i)->newId();
  player.newId();
  if (roads) roads->renewIds();
  for (ScnPart* p : parts)
    if (p) p->newIds();
  return result;
}

void ScnRep::clear() {
  clearing = 1;
  // The plug-ins are told while the entities still exist, so they can let go of them; two are
  // called again once the lists are empty.
  for (int slot : {PLG_Editor3D, PLG_ScenDraw, PLG_EntList, PLG_GridDraw, PLG_GfxDraw})
    callPlugin(slot, 1, this, 16);
  drawValidation(16);
  for (int i = 0; i < entities.nbElem(); i++) {
    EntRep* e = entity(i);
    e->clear();
    delete e;
  }
  entities.clear();
  freeCatalog();
  selection.clear();
  events.clear();
  facts.clear();
  initCode.freeText();
  runtimeCode.freeText();
  display.clear();
  // Clearing empties the display code, so the default texts are set again as in init.
  display.setDefaults(displayTemplate, guiTemplate);
  player.clear();
  orders.clear();
  runtimeEntities.clean(MDELETE);
  highlighted = nullptr;
  callPlugin(PLG_ScenDraw, 1, this, 16);
  callPlugin(PLG_EntList, 0, this, 16);
  readyFlag = 0;
  Base::clear();
  // Unlike in the destructor the object lives on, so unlink has to work again from here.
  clearing = 0;
}

// Returns 0 only for a refusal: a locked scenario or, with check set, a name another scenario has.
// An empty name or one that gives no identifier returns 1 and leaves the name unchanged.
int ScnRep::rename(const char* newName, int check) {
  if (Base::locked) return 0;
  if (!newName || !*newName) return 1;
  const char* ident = strToIdentifier(newName, nullptr);
  if (!ident || !*ident) return 1;
  if (check && database) {
    // The search uses the identifier, not the typed text, because different texts can end up as
    // the same identifier. Finding this scenario itself is no conflict.
    ScnRep* other = database->findScenario(ident);
    if (other && other != this) return 0;
  }
  changeName(ident);
  return 1;
}

// Must choose its list by the same test as activeEntity, since loops use this count as the limit
// for that index.
int ScnRep::activeCount() const {
  return designRunIsLive() ? runtimeEntities.nbElem() : entities.nbElem();
}

EntRep* ScnRep::activeEntity(int i) const {
  return designRunIsLive() ? runtimeEntities.get(i) : entity(i);
}

void ScnRep::moveBy(int dx, int dy) {
  if (blocked()) return;
  // The qualified call runs EntBase's version directly, past any override in EntRep.
  for (int i = 0; i < activeCount(); i++) activeEntity(i)->EntBase::moveBy(dx, dy);
}

void ScnRep::moveTo(int x, int y) {
  if (Base::locked || blocked()) return;
  for (int i = 0; i < activeCount(); i++) activeEntity(i)->EntBase::moveTo(x, y);
}

int ScnRep::isInside(int x1, int y1, int x2, int y2) {
  if (blocked()) return 0;
  const bool live = designRunIsLive();
  int n = 0;
  for (int i = 0; i < activeCount(); i++) {
    EntRep* e = activeEntity(i);
    // During a run, entities that are neither visible nor selected are left out of the sum.
    if (live && !isVisibleOrSelected(e)) continue;
    n += e->EntBase::isInside(x1, y1, x2, y2);
  }
  return n;
}

Base* ScnRep::pick(int x, int y, int mode) {
  if (blocked()) return nullptr;
  Database* db = database ? database : currentDatabase();
  if (guiState.activeTool == TOOL_EDITOR3D) {
    if (db && db->plugins.call(PLG_Editor3D, &ogl_drw, this, 1)) {
      Base* hit = guiState.pick.object;
      // The plug-in leaves its hit in the shared pick record. For entities, players and catalog
      // entries the part picked earlier is reset, so a stale part is not taken for the new hit.
      if (hit && (hit->type == TT_Entity || hit->type == TT_Player || hit->type == TT_Catalog))
        asEntity(hit)->pickPart = 0;
      return hit;
    }
    // When the 3D editor hits nothing, everything is unselected, except in mode 1118, which keeps
    // the selection.
    if (mode != 1118) unselectAll(ALL);
    return nullptr;
  }
  const bool live = designRunIsLive();
  // The drawing plug-ins answer the per-entity query at the point of the shared pick record.
  guiState.pick.mouseX = x;
  guiState.pick.mouseY = y;
  // Runs backwards, so where entities overlap the one later in the list is found first.
  for (int i = activeCount() - 1; i >= 0; i--) {
    EntRep* e = activeEntity(i);
    if (live && !isVisibleOrSelected(e)) continue;
    // Only selected entities are offered to the drawing plug-in. Answers 11 and 13 pick the
    // entity; any other answer goes on to the ordinary test.
    if (e->selCount > 0 && db) {
      int answer = db->plugins.call(PLG_EntDraw, &ogl_drw, e, 27);
      if (answer == 11 || answer == 13) return e;
    }
    if (Base* hit = e->EntBase::pick(x, y, mode)) return hit;
    // A hit on the plan, answer 12, returns the entity that has the plan, not a plan point.
    if (e->plans && db && db->plugins.call(PLG_PlanDraw, &ogl_drw, e, 27) == 12) return e;
  }
  return nullptr;
}

Base* ScnRep::duplicate() { return new ScnRep(this); }

void ScnRep::getPos(int spot, int out[2]) {
  (void)spot;
  out[0] = out[1] = 0;
}

Base* ScnRep::getSelectedOf(int typeCode) {
  if (blocked()) return nullptr;
  // Entities are searched before the catalog, so with ALL a selected entity wins over a selected
  // catalog entry.
  if (typeCode == TT_Entity || typeCode == ALL)
    for (int i = 0; i < activeCount(); i++)
      if (activeEntity(i)->selCount > 0) return activeEntity(i);
  if ((typeCode == TT_Catalog || typeCode == ALL) && catalog)
    for (int i = 0; i < catalog->nbElem(); i++)
      if (catalog->get(i)->selCount > 0) return catalog->get(i);
  return nullptr;
}

Base* ScnRep::getSelected() { return getSelectedOf(ALL); }

// Returns a new list that the caller must delete, or null when nothing is selected or the scenario
// is blocked; an empty list is never returned.
GfxObjList* ScnRep::getAllSelected() {
  if (blocked()) return nullptr;
  GfxObjList* list = new GfxObjList("ScnRep::getAllSelected");
  for (int i = 0; i < activeCount(); i++)
    if (activeEntity(i)->selCount > 0) list->addElem(activeEntity(i), UNIQ);
  for (int i = 0; catalog && i < catalog->nbElem(); i++)
    if (catalog->get(i)->selCount > 0) list->addElem(catalog->get(i), UNIQ);
  if (list->nbElem() == 0) {
    delete list;
    return nullptr;
  }
  return list;
}

int ScnRep::relink() {
  // A start date in January 1970 counts as not set. This has to come before updateClock, which
  // follows the corrected date.
  if (startDate.set && startDate.year == 1970 && startDate.month == 1) startDate.set = 0;
  updateClock();
  Base::locked = 0;
  if (MapAreaSeam* maps = mapAreaSeam(); maps && mapArea) maps->reloadLayers(mapArea);
  for (int i = 0; i < entities.nbElem(); i++) entity(i)->relink();
  if (catalogOwned())
    for (int i = 0; i < catalog->nbElem(); i++) catalog->get(i)->relink();
  player.relink();
  if (features) features->relinkAll();
  if (roads) roads->relink();
  for (ScnPart* p : parts)
    if (p) p->relink();
  // Checked after the player's relink. A player whose base class reads "Entity" gets the class
  // that init gives a new one.
  if (player.baseClass && strcmp(player.baseClass, "Entity") == 0) player.setBaseClass("Player");
  // The layers were reloaded at the start, but are bound only after the entities, features, roads
  // and parts have relinked.
  if (MapAreaSeam* maps = mapAreaSeam(); maps && mapArea) maps->bindLayers(mapArea);
  setScenarioOnAll();
  sortEntities();
  // Passes the stored value through its setter again, so whatever depends on the scale is brought
  // up to date.
  setDrawScale(drawScale);
  highlighted = nullptr;
  return Base::relink();
}

int ScnRep::update() {
  // During a run only the runtime entities' models are bound; design entities and the catalog are
  // left alone.
  if (designRunIsLive()) {
    for (int i = 0; i < runtimeEntities.nbElem(); i++) runtimeEntities.get(i)->bindModels();
    return 1;
  }
  for (int i = 0; i < entities.nbElem(); i++) {
    entity(i)->update();
    entity(i)->bindModels();
  }
  for (int i = 0; catalog && i < catalog->nbElem(); i++) catalog->get(i)->update();
  return 1;
}

void ScnRep::afterLoad() {
  forAllEntities(true, [](EntRep* e) { e->afterLoad(); });
}

void ScnRep::unlink(Base* object) {
  if (!object || clearing) return;
  // During a run the runtime entities can refer to the object too, so they forget it in addition
  // to the design entities.
  if (designRunIsLive())
    for (int i = 0; i < runtimeEntities.nbElem(); i++) runtimeEntities.get(i)->unlink(object);
  forAllEntities(false, [object](EntRep* e) { e->unlink(object); });
  if (features) features->forgetObject(object);
  if (highlighted == object) highlighted = nullptr;
}

const char* ScnRep::check() {
  const char* msg = nullptr;
  forAllEntities(false, [&msg](EntRep* e) {
    // The walk cannot be stopped, so later entities are passed over once there is a message and
    // the first one found is returned.
    if (!msg) msg = e->check();
  });
  return msg;
}

const char* ScnRep::checkData() {
  const char* msg = nullptr;
  forAllEntities(false, [&msg](EntRep* e) {
    if (!msg) msg = e->checkData();
  });
  return msg;
}

void ScnRep::describe(std::ostream& report) {
  report << "Scenario <" << (name ? name : "") << ">: ";
  if (description.text && *description.text) report << description.text;
  report << "\n";
}

Base* ScnRep::find(const char* entityName, const char* baseClassName) {
  (void)baseClassName;
  // Searches design entities even during a run; the base class argument has no effect.
  return findDesignEntity(entityName);
}

// --- copies ---------------------------------------------------------------------------------

namespace {

// Duplicates source's entities into target: a unit comes with the duplicates of its members
// (made by its copy), so members of a duplicated unit are not duplicated a second time.
void duplicateEntities(Array<EntRep>& from, ScnRep* target, Array<EntRep>& to) {
  struct Adder {
    ScnRep* target;
    Array<EntRep>& to;
    void add(EntRep* e) {
      e->setScenario(target);
      // An entity already in the list ends the recursion, so units that share members, or contain
      // each other, do not loop or add twice.
      if (!to.addElem(e, UNIQ)) return;
      for (int i = 0; i < e->members.nbElem(); i++) add(e->members.get(i));
    }
  } adder{target, to};
  for (int i = 0; i < from.nbElem(); i++) {
    EntRep* e = from.get(i);
    // With U, A and B in the list and A and B members of U, only U is duplicated, and add then
    // brings in its copied members. An entity whose unit is not in the list is duplicated by
    // itself.
    if (!e || (e->unit && from.hasElem(e->unit))) continue;
    adder.add(asEntity(e->duplicate()));
  }
}

}  // namespace

void ScnRep::copyTo(ScnRep* target) {
  if (!target || target == this) return;
  Base::copyTo(target);
  target->listWord1 = listWord1;
  target->listWord2 = listWord2;
  // The offset keeps the copy's icon from covering the original: 40, 60 becomes 50, 70.
  target->iconX = iconX + 10;
  target->iconY = iconY + 10;
  target->value5 = value5;
  target->viewCentre = viewCentre;
  target->viewScale = viewScale;
  target->viewSet = viewSet;
  target->startDate = startDate;
  for (int i = 0; i < 10; i++) target->displayFlags[i] = displayFlags[i];
  target->keepEngine = keepEngine;
  target->standalone = standalone;
  target->editState = editState;
  target->drawScale = drawScale;
  target->globe = globe;
  // The copy keeps the database link (the owner to be): a shared catalog or map area is then
  // known as the database's and never taken for the copy's own.
  target->database = database;
  // The kept date belongs to the source's own run, so the copy starts without one.
  delete target->savedDate;
  target->savedDate = nullptr;
  // The copy must not go on under the source's id.
  target->id = -1;
  target->setScenario(target);
  target->runtimeEntities.clean(MDELETE);
  target->selection.clear();
  events.copyList(&target->events);
  facts.copyList(&target->facts);
  // Names and holders are set after the list copies, so that both lists end up belonging to the
  // target whatever the copy brought along.
  target->events.setName("Scn_Events", 0);
  target->facts.setName("Scn_Facts", 0);
  target->events.holder = target;
  target->facts.holder = target;
  initCode.copyTo(&target->initCode);
  runtimeCode.copyTo(&target->runtimeCode);
  display.copyTo(&target->display);
  // Relies on the database link set above to tell whether the target's present area is shared or
  // has to be destroyed.
  target->releaseMapArea();
  if (mapAreaShared()) {
    target->mapArea = mapArea;
  } else if (MapAreaSeam* maps = mapAreaSeam(); maps && mapArea) {
    target->mapArea = maps->create(database, target);
    if (target->mapArea) maps->copy(mapArea, target->mapArea);
  }
  orders.copyTo(&target->orders);
  target->orders.setName("Scn_Orders", 0);
  target->orders.holder = target;
  player.copyTo(&target->player);
  target->player.setScenario(target);
  if (features && target->features) {
    features->copyTo(target->features);
    // Binding follows the copy, so the features refer to the target scenario while still reporting
    // to the source's event sink.
    target->features->bind(database, target, features->eventSink);
  }
  if (roads && target->roads) {
    roads->copyTo(target->roads);
    target->roads->setScenario(target);
  }
  for (int i = 0; i < SCP_COUNT; i++)
    if (parts[i] && target->parts[i]) {
      target->parts[i]->copyFrom(parts[i]);
      target->parts[i]->setScenario(target);
    }
  // Entities: new objects, each once.
  Array<EntRep> source("source");
  // The pointers are gathered in a plain list first, since duplicateEntities works on arrays of
  // EntRep; source and copies only borrow them.
  for (int i = 0; i < entities.nbElem(); i++) source.addElem(entity(i));
  Array<EntRep> copies("copies");
  duplicateEntities(source, target, copies);
  for (int i = 0; i < copies.nbElem(); i++) target->entities.addElem(copies.get(i), UNIQ);
  // Empties the working list without deleting: the new entities now belong to the target.
  copies.clear();
  source.clear();
  // Catalog: the shared list, or duplicates of every entry.
  target->freeCatalog();
  if (!catalogOwned()) {
    target->catalog = catalog;
  } else {
    target->catalog = new Array<EntRep>("catalog");
    // A private catalog must delete its entries, as in init; the shared one above is only pointed
    // at.
    target->catalog->mode = MDELETE;
    duplicateEntities(*catalog, target, *target->catalog);
  }
}

// --- default code texts ---------------------------------------------------------------------

const char* ScnRep::callbackTemplate() {
  // A case for each phase gives the user a place to fill in. TIME_JUMP shows how the phase's
  // argument is reached: udata() is read as a pointer to an int holding seconds.
  return strDup(
      "// Instance scenario callback part\n// function udata() (returning void*) can be "
      "used.\n\nswitch (_phase) {\n\n  case INIT: {\n  } break;\n\n  case RESET: {\n  } "
      "break;\n\n  case START: {  // when SIM start\n  } break;\n\n  case PAUSE: {  // when SIM "
      "pause\n  } break;\n\n  case RESUME: { // when SIM resume\n  } break;\n\n  case STOP: {   "
      "// when SIM stop\n  } break;\n\n  case CLEAN: {  // at exit\n  } break;\n\n  case EXIT: "
      "{\n  } break;\n\n  case SNAPSHOT: {\n  } break;\n\n  case RESTORE: {\n  } break;\n\n  "
      "case REBUILD: {\n  } break;\n\n  case RESIZE: {  // called at "
      "cv_rtc->scenario->resize()\n  } break;\n\n  case TIME_JUMP: {\n    int new_time = "
      "*((int*)udata()); // in seconds \n    (void) new_time;\n  } break;\n}\n");
}

// The default ends with AGAIN, so entity behaviours are processed unless the user's code returns
// SKIP.
const char* ScnRep::cycleTemplate() {
  return strDup(
      "// Part called at every cycle.\n// Return SKIP to avoid processing the entity "
      "behaviors\n\n\n return AGAIN; \n");
}

// init, clear and the display item use this function and guiTemplate as sources of default text,
// so both must keep the same signature.
const char* ScnRep::displayTemplate() {
  return strDup(
      "// Put here the code displayable in the 3D window for the current scenario.\n// You can "
      "use ogl_draw | hmi_draw objects. this == Scenario*\n\nswitch (_phase) {\n\n  case "
      "BEFORE_DRAW: { // called before entity draw\n  } break;\n\n  case AFTER_DRAW: {  // "
      "called after entity draw\n  } break;\n\n}\n");
}

const char* ScnRep::guiTemplate() {
  return strDup(
      "// Parameter: (Scenario* caller).\n// Put here the OpenGL code needed for the Scenario "
      "display in the GUI Map.\n// Because the code is embedded into a DLL, only caller can be "
      "used.\n\n");
}
