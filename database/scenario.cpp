#include "database/scenario.h"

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

void ArrayDestroy<ScnRep>::destroy(ScnRep* scenario) { delete scenario; }

GuiState guiState;

namespace {

// Tries made by nextNumberedEntityName from the counter, for every scenario of the process.
int g_nameCounter = 1;

int compareNames(EntRep* a, EntRep* b) {
  return strcoll(a && a->name ? a->name : "", b && b->name ? b->name : "");
}

int compareBase(Base* a, Base* b) {
  return strcoll(a && a->name ? a->name : "", b && b->name ? b->name : "");
}

bool isVisibleOrSelected(EntRep* e) { return e->exportRec->enabled != 0 || e->selCount > 0; }

const char* temp80(const char* format, const char* text, int value) {
  char* s = strGetNew(80);
  snprintf(s, 81, format, text, value);
  return s;
}

}  // namespace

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

ScnRep::ScnRep(ScnRep* other)
    : Base(TT_Scenario, nullptr),
      entities("entities"),
      player(nullptr, TT_Player, "ScnPlayer"),
      runtimeEntities("runtimeEntities"),
      selection("selection") {
  init(other ? other->database : nullptr);
  if (other) other->copyTo(this);
}

void ScnRep::init(Database* db) {
  runtimeEntities.mode = MDELETE;
  selection.mode = MKEEP;
  database = db;
  globe = db ? db->globe : nullptr;
  // Without the map-area seam a scenario has no map area.
  MapAreaSeam* maps = mapAreaSeam();
  if (db && db->mapShared && db->mapArea)
    mapArea = db->mapArea;
  else
    mapArea = maps ? maps->create(db, this) : nullptr;
  catalog = db && db->catalogShared ? &db->catalog : new Array<EntRep>("catalog");
  if (catalogOwned()) catalog->mode = MDELETE;
  player.setScenario(this);
  player.setBaseClass("Player");
  player.id = id;
  facts.setName("Scn_Facts", 0);
  events.setName("Scn_Events", 0);
  orders.setName("Scn_Orders", 0);
  facts.holder = this;
  events.holder = this;
  orders.holder = this;
  display.setDefaults(displayTemplate, guiTemplate);
  viewScale = 1.0f;
  drawScale = 1.0f;
  features = new ScnFeatures;
  features->bind(db, this, nullptr);
  features->build();
  roads = makeScnManager(SCM_Roads, this);
  for (int i = 0; i < SCP_COUNT; i++) parts[i] = makeScnPart((ScnPartId)i, this);
}

ScnRep::~ScnRep() {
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
  if (guiState.currentScenario == this) guiState.currentScenario = nullptr;
}

int ScnRep::catalogOwned() const {
  return catalog && !(database && catalog == &database->catalog);
}

int ScnRep::mapAreaShared() const {
  return database && database->mapShared && mapArea == database->mapArea;
}

void ScnRep::releaseMapArea() {
  if (mapArea && !mapAreaShared()) {
    if (database && database->mapArea == mapArea) database->mapArea = nullptr;
    if (MapAreaSeam* maps = mapAreaSeam()) maps->destroy(mapArea);
  }
  mapArea = nullptr;
}

int ScnRep::isCatalogShared() const { return database ? database->catalogShared : 0; }
int ScnRep::isMapShared() const { return database ? database->mapShared : 0; }

bool designRunIsLive() { return !kernelIsEngine() && linkRunIsLive(); }

void ScnRep::callPlugin(int slot, int withContext, void* subject, int code) {
  if (kernelIsEngine()) return;  // an engine loads and calls no plug-in
  Database* db = database ? database : currentDatabase();
  if (db) db->plugins.call((PluginId)slot, withContext ? &ogl_drw : nullptr, subject, code);
}

template <class F>
void ScnRep::forAllEntities(bool ownCatalogOnly, F f) {
  for (int i = 0; i < entities.nbElem(); i++) f(entity(i));
  if (catalog && (!ownCatalogOnly || catalogOwned()))
    for (int i = 0; i < catalog->nbElem(); i++) f(catalog->get(i));
  f(&player);
}

// --- Base operations ------------------------------------------------------------------------

int ScnRep::newId() {
  int result = BaseItem::newId();
  for (int i = 0; i < entities.nbElem(); i++) entity(i)->newId();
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
  display.setDefaults(displayTemplate, guiTemplate);
  player.clear();
  orders.clear();
  runtimeEntities.clean(MDELETE);
  highlighted = nullptr;
  callPlugin(PLG_ScenDraw, 1, this, 16);
  callPlugin(PLG_EntList, 0, this, 16);
  readyFlag = 0;
  Base::clear();
  clearing = 0;
}

int ScnRep::rename(const char* newName, int check) {
  if (Base::locked) return 0;
  if (!newName || !*newName) return 1;
  const char* ident = strToIdentifier(newName, nullptr);
  if (!ident || !*ident) return 1;
  if (check && database) {
    ScnRep* other = database->findScenario(ident);
    if (other && other != this) return 0;
  }
  changeName(ident);
  return 1;
}

int ScnRep::activeCount() const {
  return designRunIsLive() ? runtimeEntities.nbElem() : entities.nbElem();
}

EntRep* ScnRep::activeEntity(int i) const {
  return designRunIsLive() ? runtimeEntities.get(i) : entity(i);
}

void ScnRep::moveBy(int dx, int dy) {
  if (blocked()) return;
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
      if (hit && (hit->type == TT_Entity || hit->type == TT_Player || hit->type == TT_Catalog))
        asEntity(hit)->pickPart = 0;
      return hit;
    }
    if (mode != 1118) unselectAll(ALL);
    return nullptr;
  }
  const bool live = designRunIsLive();
  // The drawing plug-ins answer the per-entity query at the point of the shared pick record.
  guiState.pick.mouseX = x;
  guiState.pick.mouseY = y;
  for (int i = activeCount() - 1; i >= 0; i--) {
    EntRep* e = activeEntity(i);
    if (live && !isVisibleOrSelected(e)) continue;
    if (e->selCount > 0 && db) {
      int answer = db->plugins.call(PLG_EntDraw, &ogl_drw, e, 27);
      if (answer == 11 || answer == 13) return e;
    }
    if (Base* hit = e->EntBase::pick(x, y, mode)) return hit;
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
  if (typeCode == TT_Entity || typeCode == ALL)
    for (int i = 0; i < activeCount(); i++)
      if (activeEntity(i)->selCount > 0) return activeEntity(i);
  if ((typeCode == TT_Catalog || typeCode == ALL) && catalog)
    for (int i = 0; i < catalog->nbElem(); i++)
      if (catalog->get(i)->selCount > 0) return catalog->get(i);
  return nullptr;
}

Base* ScnRep::getSelected() { return getSelectedOf(ALL); }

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
  if (player.baseClass && strcmp(player.baseClass, "Entity") == 0) player.setBaseClass("Player");
  if (MapAreaSeam* maps = mapAreaSeam(); maps && mapArea) maps->bindLayers(mapArea);
  setScenarioOnAll();
  sortEntities();
  setDrawScale(drawScale);
  highlighted = nullptr;
  return Base::relink();
}

int ScnRep::update() {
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
  if (designRunIsLive())
    for (int i = 0; i < runtimeEntities.nbElem(); i++) runtimeEntities.get(i)->unlink(object);
  forAllEntities(false, [object](EntRep* e) { e->unlink(object); });
  if (features) features->forgetObject(object);
  if (highlighted == object) highlighted = nullptr;
}

const char* ScnRep::check() {
  const char* msg = nullptr;
  forAllEntities(false, [&msg](EntRep* e) {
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
      if (!to.addElem(e, UNIQ)) return;
      for (int i = 0; i < e->members.nbElem(); i++) add(e->members.get(i));
    }
  } adder{target, to};
  for (int i = 0; i < from.nbElem(); i++) {
    EntRep* e = from.get(i);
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
  delete target->savedDate;
  target->savedDate = nullptr;
  target->id = -1;
  target->setScenario(target);
  target->runtimeEntities.clean(MDELETE);
  target->selection.clear();
  events.copyList(&target->events);
  facts.copyList(&target->facts);
  target->events.setName("Scn_Events", 0);
  target->facts.setName("Scn_Facts", 0);
  target->events.holder = target;
  target->facts.holder = target;
  initCode.copyTo(&target->initCode);
  runtimeCode.copyTo(&target->runtimeCode);
  display.copyTo(&target->display);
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
  for (int i = 0; i < entities.nbElem(); i++) source.addElem(entity(i));
  Array<EntRep> copies("copies");
  duplicateEntities(source, target, copies);
  for (int i = 0; i < copies.nbElem(); i++) target->entities.addElem(copies.get(i), UNIQ);
  copies.clear();
  source.clear();
  // Catalog: the shared list, or duplicates of every entry.
  target->freeCatalog();
  if (!catalogOwned()) {
    target->catalog = catalog;
  } else {
    target->catalog = new Array<EntRep>("catalog");
    target->catalog->mode = MDELETE;
    duplicateEntities(*catalog, target, *target->catalog);
  }
}

// --- look-ups -------------------------------------------------------------------------------

namespace {

EntRep* byName(const Array<EntRep>& list, const char* name) {
  for (int i = 0; i < list.nbElem(); i++) {
    EntRep* e = list.get(i);
    if (e && e->name && strcmp(e->name, name) == 0) return e;
  }
  return nullptr;
}

EntRep* byId(const Array<EntRep>& list, int id) {
  for (int i = 0; i < list.nbElem(); i++) {
    EntRep* e = list.get(i);
    if (e && e->id == id) return e;
  }
  return nullptr;
}

EntRep* byNameBase(const GfxObjList& list, const char* name) {
  for (int i = 0; i < list.nbElem(); i++) {
    Base* b = list.get(i);
    if (b && b->name && strcmp(b->name, name) == 0) return asEntity(b);
  }
  return nullptr;
}

EntRep* byIdBase(const GfxObjList& list, int id) {
  for (int i = 0; i < list.nbElem(); i++) {
    Base* b = list.get(i);
    if (b && b->id == id) return asEntity(b);
  }
  return nullptr;
}

}  // namespace

EntRep* ScnRep::findEntity(const char* entityName) {
  if (!entityName || !*entityName) return nullptr;
  if (player.name && strcmp(player.name, entityName) == 0) return &player;
  if (designRunIsLive()) return byName(runtimeEntities, entityName);
  return byNameBase(entities, entityName);
}

EntRep* ScnRep::findEntityById(int entityId) {
  if (player.id == entityId) return &player;
  if (designRunIsLive()) return byId(runtimeEntities, entityId);
  return byIdBase(entities, entityId);
}

EntRep* ScnRep::findDesignEntity(const char* entityName) {
  if (!entityName || !*entityName) return nullptr;
  if (player.name && strcmp(player.name, entityName) == 0) return &player;
  return byNameBase(entities, entityName);
}

EntRep* ScnRep::findDesignEntityById(int entityId) {
  if (player.id == entityId) return &player;
  return byIdBase(entities, entityId);
}

EntRep* ScnRep::findRtEntity(const char* entityName) {
  if (!entityName || !*entityName) return nullptr;
  if (player.name && strcmp(player.name, entityName) == 0) return &player;
  return byName(runtimeEntities, entityName);
}

EntRep* ScnRep::findRtEntityById(int entityId) {
  if (player.id == entityId) return &player;
  return byId(runtimeEntities, entityId);
}

EntRep* ScnRep::findCatalog(const char* entryName) {
  if (!entryName || !*entryName || !catalog) return nullptr;
  return byName(*catalog, entryName);
}

EntRep* ScnRep::findCatalogById(int entryId) { return catalog ? byId(*catalog, entryId) : nullptr; }

Base* ScnRep::findObject(int typeCode, int objectId) {
  Base* hit = nullptr;
  if (typeCode == TT_Player && player.id == objectId) return &player;
  // Asked for an entity, the player answers too: it is the scenario's own entity.
  if (typeCode == TT_Entity) hit = findEntityById(objectId);
  if (typeCode == TT_Catalog) hit = findCatalogById(objectId);
  if (hit && (hit->type == typeCode || hit == &player)) return hit;
  if ((hit = player.findObject(typeCode, objectId))) return hit;
  for (int i = 0; i < entities.nbElem(); i++)
    if ((hit = entity(i)->findObject(typeCode, objectId))) return hit;
  if (catalogOwned())
    for (int i = 0; i < catalog->nbElem(); i++)
      if ((hit = catalog->get(i)->findObject(typeCode, objectId))) return hit;
  return nullptr;
}

// --- adding, placing, removing --------------------------------------------------------------

int ScnRep::addEntity(EntRep* e, int sort) {
  if (!e) return 0;
  e->setScenario(this);
  if (e->id == -1) e->newId();
  Array<EntRep>* ownList = nullptr;
  bool designList = false;
  if (e->type == TT_Entity) {
    if (designRunIsLive())
      ownList = &runtimeEntities;
    else
      designList = true;
  } else {
    if (!catalog) setCatalog(nullptr);
    ownList = catalog;
  }
  // An entity already in its list keeps its name (it does not clash with itself).
  bool present = designList ? entities.hasElem(e) : (ownList && ownList->hasElem(e));
  if (!present) {
    const char* unique = uniqueEntityName(e);
    if (unique && e->name && strcmp(unique, e->name) != 0) e->setName(unique, 1);
  }
  e->runRegisterHooks();
  int added = present;
  if (!present) added = designList ? entities.addElem(e, UNIQ) : ownList->addElem(e, UNIQ);
  if (sort) sortEntities();
  return added ? 1 : 0;
}

int ScnRep::addEntityWithId(EntRep* e, int entityId, const char* entityName, int sort) {
  if (!e) return 0;
  raiseIdCounter(entityId);
  e->setScenario(this);
  e->id = entityId;
  if (entityName && *entityName && (!e->name || strcmp(e->name, entityName) != 0))
    e->setName(entityName, 1);
  e->runRegisterHooks();
  int added;
  if (e->type == TT_Entity) {
    added = designRunIsLive() ? runtimeEntities.addElem(e, UNIQ) : entities.addElem(e, UNIQ);
  } else {
    if (!catalog) setCatalog(nullptr);
    added = catalog->addElem(e, UNIQ);
  }
  if (sort) sortEntities();
  return added;
}

int ScnRep::insertEntity(EntRep* e, int sort) {
  if (!e || Base::locked) return 0;
  if (e->unit) e->unit->addMember(e);
  if (e->isUnit()) {
    addEntity(e, sort);
    Array<EntRep> snapshot("members");
    for (int i = 0; i < e->members.nbElem(); i++) snapshot.addElem(e->members.get(i));
    for (int i = 0; i < snapshot.nbElem(); i++) {
      EntRep* m = snapshot.get(i);
      if (m->isUnit())
        insertEntity(m, sort);
      else
        addEntity(m, sort);
    }
    snapshot.clear();
  } else {
    addEntity(e, sort);
  }
  if (e->type == TT_Entity) {
    if (e->fromCatalog) {
      e->EntBase::moveBy(10, 10);
    } else {
      double ox = 0, oy = 0;
      if (MapAreaSeam* maps = mapAreaSeam(); maps && mapArea) maps->getOrigin(mapArea, &ox, &oy);
      if (e->isUnit())
        e->setPos(ox, oy);
      else
        e->placeAt(ox, oy, 0);
      e->exportRec->z = 0;
    }
  } else {
    if (e->isUnit())
      e->setPos(0, 0);
    else
      e->placeAt(0, 0, 0);
    e->exportRec->z = 0;
    e->followTerrain();
  }
  Database* db = database ? database : currentDatabase();
  if (db) db->bindings.resolve(e);
  e->update();
  e->bindModels();
  return 1;
}

int ScnRep::placeEntity(EntRep* e, int x, int y, int sort) {
  if (!e || Base::locked) return 0;
  insertEntity(e, sort);
  if (e->type == TT_Entity) {
    Database* db = database ? database : currentDatabase();
    if (guiState.activeTool == TOOL_EDITOR3D) {
      guiState.pick.mouseX = x;
      guiState.pick.mouseY = y;
      if (db) db->plugins.call(PLG_Editor3D, &ogl_drw, this, 33);
      e->setPos(guiState.pick.x, guiState.pick.y);
      e->exportRec->z = (float)guiState.pick.z;
    } else {
      double wx = 0, wy = 0;
      MapAreaSeam* maps = mapAreaSeam();
      if (maps && mapArea && maps->screenToWorld(mapArea, x, y, &wx, &wy)) e->setPos(wx, wy);
    }
  }
  for (int i = 0; i < entities.nbElem(); i++) entity(i)->select(0);
  for (int i = 0; i < runtimeEntities.nbElem(); i++) runtimeEntities.get(i)->select(0);
  player.select(0);
  for (int i = 0; catalog && i < catalog->nbElem(); i++) catalog->get(i)->select(0);
  e->select(1);
  return 1;
}

namespace {

// Gives a catalog entry the wanted name when rename with check accepts it; else that name
// without check and then the scenario's unique name.
void nameCatalogEntry(ScnRep* scn, EntRep* entry, const char* wanted) {
  if (!wanted || !*wanted) return;
  if (entry->rename(wanted, 1)) return;
  entry->setName(wanted, 1);
  const char* unique = scn->uniqueEntityName(entry);
  if (unique && strcmp(unique, entry->name) != 0) entry->setName(unique, 1);
  entry->setCatalog(entry->name);
}

}  // namespace

EntRep* ScnRep::addCatalogCopy(EntRep* e, const char* entryName) {
  if (!e) return nullptr;
  EntRep* dup = asEntity(e->duplicate());
  if (dup->unit) dup->unit->removeMember(dup);
  // The members of a unit become catalog entries with it.
  dup->setTypeRecursive(TT_Catalog);
  insertEntity(dup, 1);
  nameCatalogEntry(this, dup, entryName && *entryName ? entryName : e->name);
  return dup;
}

int ScnRep::moveToCatalog(EntRep* e, const char* entryName) {
  if (!e || e == &player) return 0;
  if (e->unit) e->unit->removeMember(e);
  e->setTypeRecursive(TT_Catalog);
  if (!catalog) setCatalog(nullptr);
  struct Mover {
    ScnRep* scn;
    void move(EntRep* x, const char* wanted) {
      scn->entities.delItem(x, MKEEP);
      scn->catalog->addElem(x, UNIQ);
      x->setScenario(scn);
      nameCatalogEntry(scn, x, wanted && *wanted ? wanted : x->name);
      for (int i = 0; i < x->members.nbElem(); i++) move(x->members.get(i), nullptr);
    }
  } mover{this};
  mover.move(e, entryName);
  return 1;
}

int ScnRep::deleteEntity(EntRep* e) {
  if (!e || Base::locked || e == &player) return 0;
  Array<EntRep> snapshot("members");
  for (int i = 0; i < e->members.nbElem(); i++) snapshot.addElem(e->members.get(i));
  for (int i = 0; i < snapshot.nbElem(); i++) deleteEntity(snapshot.get(i));
  snapshot.clear();
  if (e->unit) e->unit->removeMember(e);
  for (int slot : {PLG_Editor3D, PLG_ScenDraw, PLG_GfxDraw}) callPlugin(slot, 1, e, 38);
  if (database) database->forgetEverywhere(e);
  e->clear();
  entities.delItem(e, MKEEP);
  if (catalog) catalog->delItem(e, MKEEP);
  runtimeEntities.delItem(e, MKEEP);
  if (highlighted == e) highlighted = nullptr;
  if (guiState.pick.object == e) guiState.pick.object = nullptr;
  delete e;
  return 1;
}

void ScnRep::removeFromContent(Base* object) {
  if (!object) return;
  int kind = 0;
  switch (object->type) {
    case TT_Entity:
    case TT_Catalog:
      if (entities.hasElem(object) || (catalog && catalog->hasElem(asEntity(object))))
        deleteEntity(asEntity(object));
      return;
    case TT_Logic: kind = TT_EntLogk; break;
    case TT_Knowledge: kind = TT_EntKnow; break;
    case 137: kind = 136; break;
    case TT_Model: kind = TT_EntModl; break;
    default: return;
  }
  forAllEntities(false, [kind, object](EntRep* e) { e->dropAttachmentsTo(kind, object); });
}

void ScnRep::setCatalog(Array<EntRep>* list) {
  freeCatalog();
  if (list) {
    catalog = list;
    if (database && !database->catalogShared) database->catalogShared = 1;
    return;
  }
  if (database && database->catalogShared) {
    catalog = &database->catalog;
  } else {
    catalog = new Array<EntRep>("catalog");
    catalog->mode = MDELETE;
  }
}

void ScnRep::freeCatalog() {
  if (catalogOwned()) {
    for (int i = 0; i < catalog->nbElem(); i++) {
      EntRep* e = catalog->get(i);
      if (e) e->clear();
    }
    catalog->clean(MDELETE);
    delete catalog;
  }
  catalog = nullptr;
}

// --- naming ---------------------------------------------------------------------------------

const char* ScnRep::nextNumberedEntityName(const char* text, int typeCode) {
  if (!text || !*text) return text;
  char* stemPart = nullptr;
  char* numberPart = nullptr;
  strExtractNameNumber(text, &stemPart, &numberPart);
  std::string stem = stemPart ? stemPart : "";
  bool fromCounter = numberPart == nullptr || numberPart[0] == '\0';
  int number = fromCounter ? 0 : atoi(numberPart);
  int count = 0;
  if (typeCode == TT_Entity)
    count = entities.nbElem();
  else if (typeCode == TT_Catalog)
    count = catalogCount();
  else
    return text;
  for (int tries = 0; tries <= count; tries++) {
    int candidateNumber = fromCounter ? ++g_nameCounter : ++number;
    char* candidate = strGetNew((int)stem.size() + 12);
    snprintf(candidate, stem.size() + 13, "%s%d", stem.c_str(), candidateNumber);
    bool taken = typeCode == TT_Entity ? findEntity(candidate) != nullptr
                                       : findCatalog(candidate) != nullptr;
    if (!taken) return candidate;
  }
  return text;
}

const char* ScnRep::uniqueEntityName(EntRep* e) {
  if (!e || !e->name) return nullptr;
  const char* tag = getTypeTag(e->type);
  if (e->type == TT_Entity) {
    EntRep* owner = findEntity(e->name);
    if (!owner || owner == e) return temp80("%s", e->name, 0);
    const char* numbered = nextNumberedEntityName(e->name, TT_Entity);
    if (numbered && !findEntity(numbered)) return temp80("%s", numbered, 0);
    const char* tagged = temp80("%s_%d", tag, e->id);
    if (!findEntity(tagged)) return tagged;
    return temp80("%s_%d", e->name, nextId());
  }
  if (e->type == TT_Catalog) {
    // A free name is kept, as for entities.
    EntRep* owner = findCatalog(e->name);
    if (!owner || owner == e) return temp80("%s", e->name, 0);
    const char* numbered = nextNumberedEntityName(e->name, TT_Catalog);
    if (numbered && !findCatalog(numbered)) return temp80("%s", numbered, 0);
    const char* prefixed = temp80("C_%s", e->name, 0);
    if (!findCatalog(prefixed)) return prefixed;
    const char* tagged = temp80("%s_%d", tag, e->id);
    if (!findCatalog(tagged)) return tagged;
    return temp80("%s_%d", tag, nextId());
  }
  return temp80("%s", e->name, 0);
}

void ScnRep::sortEntities() {
  entities.bubbleSort(compareBase);
  if (catalog) catalog->bubbleSort(compareNames);
}

void ScnRep::renumberEntities() {
  for (int i = 0; i < entities.nbElem(); i++) entity(i)->exportRec->slot = (int16_t)i;
}

void ScnRep::layoutIcons() {
  int n = 0;
  auto place = [&n](EntRep* e) {
    e->diagX = (int16_t)(50 + 180 * (n / 25));
    e->diagY = (int16_t)(70 + 30 * (n % 25));
    n++;
  };
  for (int i = 0; i < entities.nbElem(); i++) place(entity(i));
  for (int i = 0; catalog && i < catalog->nbElem(); i++) place(catalog->get(i));
}

void ScnRep::setScenarioOnAll() {
  forAllEntities(true, [this](EntRep* e) { e->setScenario(this); });
}

void ScnRep::replaceClassName(const char* oldName, const char* newName) {
  for (int i = 0; i < entities.nbElem(); i++) entity(i)->replaceClassName(oldName, newName);
  for (int i = 0; catalog && i < catalog->nbElem(); i++)
    catalog->get(i)->replaceClassName(oldName, newName);
}

void ScnRep::followTerrainAll() {
  for (int i = 0; i < entities.nbElem(); i++) entity(i)->followTerrain();
}

int ScnRep::syncEntityPosition(EntRep* other) {
  if (!other) return 0;
  EntRep* design = byIdBase(entities, other->id);
  if (!design) return 0;
  design->exportRec->x = other->exportRec->x;
  design->exportRec->y = other->exportRec->y;
  design->exportRec->z = other->exportRec->z;
  design->recordTrackPoint();
  return 1;
}

void ScnRep::entitiesCentre(double* x, double* y, double* z, double* extentX, double* extentY) {
  const int n = entities.nbElem();
  if (n == 0) {
    double ox = 0, oy = 0, ex = 0, ey = 0;
    if (MapAreaSeam* maps = mapAreaSeam(); maps && mapArea) {
      maps->getOrigin(mapArea, &ox, &oy);
      maps->getExtents(mapArea, &ex, &ey);
    }
    *x = ox;
    *y = oy;
    *z = 0;
    *extentX = ex;
    *extentY = ey;
    return;
  }
  double sx = 0, sy = 0, sz = 0;
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (int i = 0; i < n; i++) {
    const EntityExport* r = entity(i)->exportRec;
    sx += r->x;
    sy += r->y;
    sz += r->z;
    if (i == 0 || r->x < minX) minX = r->x;
    if (i == 0 || r->x > maxX) maxX = r->x;
    if (i == 0 || r->y < minY) minY = r->y;
    if (i == 0 || r->y > maxY) maxY = r->y;
  }
  *x = sx / n;
  *y = sy / n;
  *z = sz / n;
  if (n >= 2) {
    *extentX = 1.5 * (maxX - minX);
    *extentY = 1.5 * (maxY - minY);
  }
}

// --- selection and editing ------------------------------------------------------------------

void ScnRep::unselectAll(int typeCode) {
  if (typeCode == TT_Entity || typeCode == ALL) {
    for (int i = 0; i < entities.nbElem(); i++) entity(i)->select(0);
    for (int i = 0; i < runtimeEntities.nbElem(); i++) runtimeEntities.get(i)->select(0);
    player.select(0);
  }
  if (typeCode == TT_Catalog || typeCode == ALL)
    for (int i = 0; catalog && i < catalog->nbElem(); i++) catalog->get(i)->select(0);
}

int ScnRep::countSelected(int typeCode) {
  if (blocked()) return 0;
  int n = 0;
  if (typeCode == TT_Entity || typeCode == ALL)
    for (int i = 0; i < activeCount(); i++) n += activeEntity(i)->selCount > 0;
  if (typeCode == TT_Catalog || typeCode == ALL)
    for (int i = 0; catalog && i < catalog->nbElem(); i++) n += catalog->get(i)->selCount > 0;
  return n;
}

int ScnRep::countSelected2() {
  int n = 0;
  for (int i = 0; i < entities.nbElem(); i++) n += entity(i)->selCount > 0;
  for (int i = 0; catalog && i < catalog->nbElem(); i++) n += catalog->get(i)->selCount > 0;
  return n;
}

int ScnRep::selectAll(int typeCode) {
  if (blocked()) return 0;
  int n = 0;
  if (typeCode == TT_Entity) {
    const bool live = designRunIsLive();
    for (int i = 0; i < activeCount(); i++) {
      EntRep* e = activeEntity(i);
      if (live && !isVisibleOrSelected(e)) continue;
      if (e->selCount <= 0) e->select(1);
      n++;
    }
  } else if (typeCode == TT_Catalog && !designRunIsLive()) {
    for (int i = 0; catalog && i < catalog->nbElem(); i++) {
      if (catalog->get(i)->selCount <= 0) catalog->get(i)->select(1);
      n++;
    }
  }
  return n;
}

Array<EntityExport>* ScnRep::collectSelectedRecords() {
  selection.clear();
  for (int i = 0; i < activeCount(); i++)
    if (activeEntity(i)->selCount > 0) selection.addElem(activeEntity(i)->exportRec);
  return &selection;
}

void ScnRep::mouseMoveEntities(int x, int y, int mode) {
  if (blocked()) return;
  for (int i = 0; i < activeCount(); i++) {
    EntRep* e = activeEntity(i);
    if (mode == ALL || (mode == ALL_SELECTED && e->selCount > 0)) e->EntBase::moveTo(x, y);
  }
}

void ScnRep::setEditState(int state) {
  editState = state;
  ogl_drw.scenarioFlag = state;
}

void ScnRep::setDrawScale(float value) {
  drawScale = value;
  if (MapAreaSeam* maps = mapAreaSeam(); maps && mapArea) maps->setDrawScale(mapArea, value);
  ogl_drw.scaleFactor = value;
}

void ScnRep::setViewFromMap() {
  MapAreaSeam* maps = mapAreaSeam();
  if (!maps || !mapArea) return;
  int w = 0, h = 0;
  maps->getViewport(mapArea, &w, &h);
  double x = 0, y = 0;
  if (maps->screenToWorld(mapArea, w / 2.0, h / 2.0, &x, &y)) {
    viewCentre.x = x;
    viewCentre.y = y;
  }
  viewScale = maps->getScale(mapArea);
  viewSet = 1;
}

int ScnRep::isFirstScenario() {
  if (!database || database->scenarios.nbElem() == 0) return 1;
  return database->scenarios.get(0) == this;
}

int ScnRep::catalogIsShared() { return database ? database->catalogShared : 0; }
int ScnRep::mapIsShared() { return database ? database->mapShared : 0; }

int ScnRep::hasLogics() { return database && database->logics->countObjects() > 0; }
int ScnRep::hasKnowledge() { return database && database->knowledge->countObjects() > 0; }
int ScnRep::hasModels() { return database && database->models->countObjects() > 0; }
int ScnRep::hasGraphs() { return database && database->graphs->countObjects() > 0; }
int ScnRep::hasSqlSchemas() { return database && database->sqlSchemas->countObjects() > 0; }
int ScnRep::hasPatterns() { return database && database->patterns->countObjects() > 0; }
int ScnRep::hasViewers() { return database && database->viewers->countObjects() > 0; }
int ScnRep::hasBatches() { return database && database->batches->countObjects() > 0; }
int ScnRep::hasNetworkObjects() { return database && database->networks->countObjects() > 0; }
int ScnRep::hasNavigationObjects() {
  return database && database->navigation->countObjects() > 0;
}

namespace {

int anyUses(ScnRep* s, int kind, const char* name) {
  int found = 0;
  for (int i = 0; !found && i < s->entityCount(); i++) found = s->entity(i)->usesObject(kind, name);
  for (int i = 0; !found && s->catalog && i < s->catalog->nbElem(); i++)
    found = s->catalog->get(i)->usesObject(kind, name);
  if (!found) found = s->player.usesObject(kind, name);
  return found;
}

}  // namespace

int ScnRep::usesLogic(const char* n) { return anyUses(this, TT_EntLogk, n); }
int ScnRep::usesKnowledge(const char* n) { return anyUses(this, TT_EntKnow, n); }
int ScnRep::usesBehaviourTree(const char* n) { return anyUses(this, 136, n); }
int ScnRep::usesModel(const char* n) { return anyUses(this, TT_EntModl, n); }

void ScnRep::getBehaviorsUsing(int typeCode, Base* object, GfxObjList* list) {
  int kind = ALL;
  switch (typeCode) {
    case TT_Logic: kind = TT_EntLogk; break;
    case TT_Knowledge: kind = TT_EntKnow; break;
    case 137: kind = 136; break;
    case TT_Model: kind = TT_EntModl; break;
    default: break;
  }
  // The objects attachments target (logics, knowledge, trees and model members) are found
  // on their own page; a model is found as the owner of its members' attachments.
  const bool targeted = typeCode == TT_Logic || typeCode == TT_Knowledge ||
                        typeCode == TT_BehaveTree || typeCode == TT_Component ||
                        typeCode == TT_DataModel;
  forAllEntities(false, [&](EntRep* e) {
    if (targeted)
      e->collectUsers(typeCode, object, list);
    else
      e->addAttachmentsUsing(kind, object, list);
  });
}

void ScnRep::refreshModels() {
  forAllEntities(false, [](EntRep* e) {
    if (e->symbolCode != 0 && (e->shapeKind == 4 || e->shapeKind == 5))
      e->bindModelEntry(e->shapeKind, e->symbolCode, 0);
    e->markModelTargets();
  });
}

void ScnRep::refreshAttachments() {
  for (int i = 0; i < entities.nbElem(); i++) entity(i)->runRefreshHooks(0);
  for (int i = 0; catalog && i < catalog->nbElem(); i++) catalog->get(i)->runRefreshHooks(0);
}

void ScnRep::collectAttachments() {
  forAllEntities(false, [](EntRep* e) { e->runRegisterHooks(); });
}

int ScnRep::searchReplace(const char* pattern, const char* text, int replace, int nameOnly,
                          int flags, GfxObjList* list) {
  int total = 0;
  if (flags & 2) {
    // Hits in the scenario's own texts and definition lists put the scenario in the list.
    Array<BaseItem> listHits("hits");
    int own = Base::searchCode(pattern, text, replace, nameOnly, nullptr);
    own += events.searchCode(pattern, text, replace, nameOnly, &listHits);
    own += facts.searchCode(pattern, text, replace, nameOnly, &listHits);
    if (!nameOnly) {
      own += initCode.searchReplace(pattern, text, replace);
      own += runtimeCode.searchReplace(pattern, text, replace);
      own += display.searchReplace(pattern, text, replace);
    }
    own += orders.searchCode(pattern, text, replace, nameOnly, &listHits);
    listHits.clear();
    if (own > 0 && list) list->addElem(this, UNIQ);
    total += own;
  }
  // The meshes' cost code, whatever the flags ask, as the roads' below; a search of names only
  // reads no code.
  if (!nameOnly)
    for (ScnPart* p : parts)
      if (p) total += p->searchReplace(pattern, text, replace, list);
  if (flags & 4)
    forAllEntities(true, [&](EntRep* e) {
      total += e->searchReplace(pattern, text, replace, nameOnly, list);
    });
  // Features are no database objects: a hit in one lists the scenario that holds it.
  if ((flags & 0x400) && features) {
    Array<BaseItem> featureHits("featureHits");
    const int hits = features->collect(pattern, text, replace, nameOnly, &featureHits);
    featureHits.clear();
    if (hits > 0 && list) list->addElem(this, UNIQ);
    total += hits;
  }
  // The road manager's cost code: a hit lists the scenario that owns it.
  if (roads && !nameOnly) {
    const int hits = roads->searchCode(pattern, text, replace);
    if (hits > 0 && list) list->addElem(this, UNIQ);
    total += hits;
  }
  return total;
}

const char* ScnRep::helpFilePath() {
  const char* folder = database ? database->folder : "";
  char* s = strGetNew((int)(strlen(folder) + strlen(name ? name : "") + 8));
  snprintf(s, strlen(folder) + strlen(name ? name : "") + 9, "%s/%s.html", folder,
           name ? name : "");
  return s;
}

// --- default code texts ---------------------------------------------------------------------

const char* ScnRep::callbackTemplate() {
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

const char* ScnRep::cycleTemplate() {
  return strDup(
      "// Part called at every cycle.\n// Return SKIP to avoid processing the entity "
      "behaviors\n\n\n return AGAIN; \n");
}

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
