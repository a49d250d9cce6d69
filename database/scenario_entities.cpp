// The entities of a scenario: finding them by name and id, adding, placing and removing them,
// its catalog, and the names it gives them.
#include "database/scenario.h"
#include "database/scenario_internal.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

#include "core/id_counter.h"
#include "core/strings.h"
#include "core/temp_strings.h"
#include "database/database.h"
#include "database/database_internal.h"
#include "database/gui_state.h"
#include "draw/opengl_lib.h"

using namespace scenario_internal;
using database_internal::compareByName;
using database_internal::temp80;

namespace {

// Tries made by nextNumberedEntityName from the counter, for every scenario of the process.
int g_nameCounter = 1;

}  // namespace

// --- look-ups -------------------------------------------------------------------------------

namespace {

// Null slots and unnamed entities are skipped, and the comparison is case-sensitive. With
// duplicate names the first in list order wins.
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

// The design list holds Base pointers, unlike the runtime list and the catalog, so a hit goes
// through asEntity before it is returned.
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

// The player is asked before any list, so an entity bearing the player's name is not reachable
// here. After that just one list is searched: the runtime entities while designRunIsLive(), the
// design entities otherwise.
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

// Ignores the run state: the design list is searched even during a live run, when findEntity would
// look at the runtime entities.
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

// The catalog pointer may be null until setCatalog has run, and that counts as no match. The
// player is not considered here, so a catalog entry may share its name.
EntRep* ScnRep::findCatalog(const char* entryName) {
  if (!entryName || !*entryName || !catalog) return nullptr;
  return byName(*catalog, entryName);
}

EntRep* ScnRep::findCatalogById(int entryId) { return catalog ? byId(*catalog, entryId) : nullptr; }

// Searches from the outside in: the player itself, entities or catalog entries by id, then the
// objects held by the player, by the design entities and by the catalog. The last step is taken
// just for a catalog of the scenario's own, so objects inside a shared catalog's entries are not
// found, though the entries themselves are.
Base* ScnRep::findObject(int typeCode, int objectId) {
  Base* hit = nullptr;
  if (typeCode == TT_Player && player.id == objectId) return &player;
  // Asked for an entity, the player answers too: it is the scenario's own entity.
  if (typeCode == TT_Entity) hit = findEntityById(objectId);
  if (typeCode == TT_Catalog) hit = findCatalogById(objectId);
  // A hit must have the type asked for. The player is let through as well, because findEntityById
  // can return it for TT_Entity.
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
  // An id of -1 means not numbered yet. The id has to be settled before uniqueEntityName runs,
  // since that may build a name out of it.
  if (e->id == -1) e->newId();
  Array<EntRep>* ownList = nullptr;
  bool designList = false;
  // The type picks the list: TT_Entity goes to the runtime entities during a live run and to the
  // design entities otherwise, and other types go to the catalog, which is set up on first use.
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
  // The name is settled while e is still outside the list, so a clash found by the look-up is with
  // another object. A second "Tank" is renamed here before it is added.
  if (!present) {
    const char* unique = uniqueEntityName(e);
    if (unique && e->name && strcmp(unique, e->name) != 0) e->setName(unique, 1);
  }
  e->runRegisterHooks();
  int added = present;
  if (!present) added = designList ? entities.addElem(e, UNIQ) : ownList->addElem(e, UNIQ);
  if (sort) sortEntities();
  // The result is also 1 for an entity that was already in its list, so it does not tell a new
  // entry from an old one.
  return added ? 1 : 0;
}

// Takes id and name as given: unlike addEntity it makes no name unique and does not look for an
// entity with the same id, so the caller vouches for both. A null or empty name keeps the one e
// has.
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

// Adds an entity, with the members if it is a unit, gives it a default position and then resolves
// its bindings and models. Nothing happens while Base::locked is set. placeEntity and
// addCatalogCopy build on this.
int ScnRep::insertEntity(EntRep* e, int sort) {
  if (!e || Base::locked) return 0;
  if (e->unit) e->unit->addMember(e);
  if (e->isUnit()) {
    addEntity(e, sort);
    // The members are walked in a copy, because inserting a nested unit calls addMember on its
    // parent and so touches the list being read.
    Array<EntRep> snapshot("members");
    for (int i = 0; i < e->members.nbElem(); i++) snapshot.addElem(e->members.get(i));
    for (int i = 0; i < snapshot.nbElem(); i++) {
      EntRep* m = snapshot.get(i);
      // A nested unit goes through the full insertion so that its own members are listed too. A
      // plain member is just added, and keeps its position.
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
    // An entity made from a catalog entry is shifted by 10 in both directions from where it
    // stands. The EntBase:: prefix selects that class's moveBy even if a derived class overrides
    // it.
    if (e->fromCatalog) {
      e->EntBase::moveBy(10, 10);
    } else {
      // Other entities start at the map area's origin, or at 0, 0 when there is no seam or no map
      // area.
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

// x and y are screen coordinates. The insertion comes first and sets a default position, which is
// then replaced; a catalog entry keeps the default, as do entities whose screenToWorld conversion
// fails.
int ScnRep::placeEntity(EntRep* e, int x, int y, int sort) {
  if (!e || Base::locked) return 0;
  insertEntity(e, sort);
  if (e->type == TT_Entity) {
    Database* db = database ? database : currentDatabase();
    if (guiState.activeTool == TOOL_EDITOR3D) {
      // guiState.pick carries data both ways: the mouse position must be in it before the plug-in
      // call, and the world position is read from it afterwards.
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
  // The selection is cleared in the design list, the runtime list, the player and the catalog
  // before e is selected, so e ends up as the one selected among them.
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
  // The copy must leave its unit before the insertion, since insertEntity adds an entity to the
  // unit it points to.
  if (dup->unit) dup->unit->removeMember(dup);
  // The members of a unit become catalog entries with it.
  dup->setTypeRecursive(TT_Catalog);
  insertEntity(dup, 1);
  nameCatalogEntry(this, dup, entryName && *entryName ? entryName : e->name);
  return dup;
}

// Moves the entity itself, with its members at every depth, where addCatalogCopy leaves the
// original in place. The player cannot be moved. Members ask for the names they already have.
int ScnRep::moveToCatalog(EntRep* e, const char* entryName) {
  if (!e || e == &player) return 0;
  if (e->unit) e->unit->removeMember(e);
  e->setTypeRecursive(TT_Catalog);
  if (!catalog) setCatalog(nullptr);
  struct Mover {
    ScnRep* scn;
    void move(EntRep* x, const char* wanted) {
      // MKEEP takes the entity off the design list without deleting it, as the same object goes
      // into the catalog next.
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

// Deletes the members first, depth first, then the entity. The player is refused, as is any
// deletion while Base::locked is set.
int ScnRep::deleteEntity(EntRep* e) {
  if (!e || Base::locked || e == &player) return 0;
  // Each deleted member takes itself out of e->members through removeMember, so the loop needs a
  // copy of the list.
  Array<EntRep> snapshot("members");
  for (int i = 0; i < e->members.nbElem(); i++) snapshot.addElem(e->members.get(i));
  for (int i = 0; i < snapshot.nbElem(); i++) deleteEntity(snapshot.get(i));
  snapshot.clear();
  if (e->unit) e->unit->removeMember(e);
  // Plug-ins and database are told while the entity is still whole; clear() comes after them.
  for (int slot : {PLG_Editor3D, PLG_ScenDraw, PLG_GfxDraw}) callPlugin(slot, 1, e, 38);
  if (database) database->forgetEverywhere(e);
  e->clear();
  // MKEEP matters here: a list in MDELETE mode, such as an own catalog, must not free the entity,
  // because the delete below does so once for all lists.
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
      // An entity found in neither the design list nor the catalog is left alone, which includes
      // one that is listed among the runtime entities alone.
      if (entities.hasElem(object) || (catalog && catalog->hasElem(asEntity(object))))
        deleteEntity(asEntity(object));
      return;
    case TT_Logic: kind = TT_EntLogk; break;
    case TT_Knowledge: kind = TT_EntKnow; break;
    case 137: kind = 136; break;
    case TT_Model: kind = TT_EntModl; break;
    default: return;
  }
  // For the other types the entities drop their attachments to the object. The object itself is
  // not deleted here.
  forAllEntities(false, [kind, object](EntRep* e) { e->dropAttachmentsTo(kind, object); });
}

// The old catalog is released before the new one is set, so list must not be the scenario's own
// current catalog. Passing a list also marks the database's catalog as shared; passing null
// selects the shared catalog if there is one, else a new empty list that owns its entries.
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

// A shared catalog is merely let go. An own one has its entries cleared, then deleted by
// clean(MDELETE), then the list itself is deleted.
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
  // A name with a number counts on from it: stem "Tank" and number 7 give "Tank8", then "Tank9". A
  // name without one uses the process-wide counter, which is raised before use, so the first
  // number it gives is 2.
  bool fromCounter = numberPart == nullptr || numberPart[0] == '\0';
  int number = fromCounter ? 0 : atoi(numberPart);
  int count = 0;
  if (typeCode == TT_Entity)
    count = entities.nbElem();
  else if (typeCode == TT_Catalog)
    count = catalogCount();
  else
    return text;
  // The candidates all differ, so count names can block at most count of them and one more try
  // finds a gap. The player and the runtime entities are not part of count, so the loop can still
  // run out; text is then returned unchanged.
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

// Proposes a name and leaves setting it to the caller. A name that is free or borne by e itself is
// kept; otherwise ever less readable forms are tried, ending with one built on a fresh id. An
// unnamed entity gives null.
const char* ScnRep::uniqueEntityName(EntRep* e) {
  if (!e || !e->name) return nullptr;
  const char* tag = getTypeTag(e->type);
  if (e->type == TT_Entity) {
    EntRep* owner = findEntity(e->name);
    if (!owner || owner == e) return temp80("%s", e->name, 0);
    const char* numbered = nextNumberedEntityName(e->name, TT_Entity);
    // nextNumberedEntityName hands back its input when it finds nothing, so the result has to be
    // looked up again.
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

// Sorting changes the indexes but not the slots in the export records; renumberEntities sets
// those. The runtime list is not sorted, and a shared catalog is reordered for every scenario
// using it.
void ScnRep::sortEntities() {
  entities.bubbleSort(compareByName<Base>);
  if (catalog) catalog->bubbleSort(compareByName<EntRep>);
}

// The slot is the index in the design list, held in 16 bits, so it is exact up to 32767. Run this
// after the order changes and before slots are written.
void ScnRep::renumberEntities() {
  for (int i = 0; i < entities.nbElem(); i++) entity(i)->exportRec->slot = (int16_t)i;
}

// Fills columns of 25 icons, 180 apart, with rows 30 apart. Icon 27 lands in column 1, row 2, at
// 230, 130. Catalog entries carry on the count after the entities.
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

// Pairs the two by id in the design list; the player is not in it, so its id gives 0 unless a
// design entity shares it.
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
  // Without entities the map area's origin and extents stand in, or zeros when there is no map
  // area.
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
  // One entity has no spread, so the extents keep whatever the caller put there; preset them. Two
  // entities at x 0 and 100 give centre 50 and extent 150.
  if (n >= 2) {
    *extentX = 1.5 * (maxX - minX);
    *extentY = 1.5 * (maxY - minY);
  }
}
