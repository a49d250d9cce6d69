// What an entity shares with the kernel's other entity kinds (EntBase): its records, its
// place and position on the map, its picking and selection, its unit's members; and the 3-D
// model entries (ModelEntry).
#include "database/entity.h"
#include "database/entity_internal.h"
#include "database/entity_track.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/identifiers.h"
#include "database/gui_state.h"
#include "link/link_attach.h"

using namespace entity_internal;

namespace {

void callEntityPlugin(Database* db, PluginId slot, void* subject, int code) {
  if (db) db->plugins.call(slot, nullptr, subject, code);
}

// The entity's catalog list: its scenario's catalog (the shared one when shared), else the
// database's catalog.
Array<EntRep>* catalogOf(const Base* object) {
  ScnRep* s = scenarioOf(object);
  if (s && s->catalog) return s->catalog;
  Database* db = databaseInUse();
  return db ? &db->catalog : nullptr;
}

// The match is exact and case-sensitive, and the first hit wins. The except argument keeps an
// entity from colliding with itself when it is renamed to the name it already bears.
EntRep* findByNameIn(Array<EntRep>* list, const char* name, const void* except) {
  if (!list || !name) return nullptr;
  for (int i = 0; i < list->nbElem(); i++) {
    EntRep* e = list->get(i);
    if (e && e != except && e->name && strcmp(e->name, name) == 0) return e;
  }
  return nullptr;
}

}  // namespace

// --- ModelEntry -----------------------------------------------------------------------------

void ModelEntry::clear() {
  // The file text must be freed before the reset, which overwrites the only pointer to it.
  free(file);
  *this = ModelEntry();
}

void ModelEntry::copyTo(ModelEntry* target) const {
  if (!target || target == this) return;
  // The text is duplicated first because the struct assignment below also copies the source's file
  // pointer. Putting the duplicate in its place afterwards gives each entry its own text; with a
  // shared pointer, the two clear calls would free the same block twice.
  char* copy = heapCopy(file);
  free(target->file);
  *target = *this;
  target->file = copy;
}

// --- EntBase --------------------------------------------------------------------------------

EntBase::EntBase(int typeCode, const char* entityName)
    : Base(typeCode, entityName), members("members"), memberNames("memberNames") {
  // Members are only referenced, so their list never deletes them, while the name texts are heap
  // copies that the list frees.
  members.mode = MKEEP;
  memberNames.mode = MFREE;
  newPrivateRecord();
}

EntBase::~EntBase() {
  // A clear that runs from here on skips its block that casts to EntRep, builds a new record and
  // calls the plug-ins, since the derived part of the object is already gone.
  destroying = 1;
  // Members and the unit stay alive: only the links to this entity go.
  for (int i = 0; i < members.nbElem(); i++) {
    EntRep* m = members.get(i);
    if (m && m->unit == static_cast<EntBase*>(this)) m->unit = nullptr;
  }
  members.clear();
  // Found by address: while the base part is destroyed this object is no EntRep any more.
  if (unit) {
    // Walking backwards keeps the indexes still to be visited valid when an element is taken out.
    for (int i = unit->members.nbElem() - 1; i >= 0; i--) {
      if (static_cast<EntBase*>(unit->members.get(i)) == this) unit->members.delElem(i, MKEEP);
    }
  }
  unit = nullptr;
  memberNames.clean(MFREE);
  // A record bound to the engine's pool has ownsExport at 0 and must not be deleted here.
  if (ownsExport) delete exportRec;
  exportRec = nullptr;
  delete ftrack;
  ftrack = nullptr;
  delete track;
  track = nullptr;
  free(statusText);
  statusText = nullptr;
}

void EntBase::newPrivateRecord() {
  // Only an owned record is deleted; one that lies in the pool is just let go. In the constructor
  // exportRec is still null, so nothing is freed. The braces on the next line zero every field
  // before the three defaults are set.
  if (ownsExport && exportRec) delete exportRec;
  exportRec = new EntityExport{};
  exportRec->health = 100;   // byte 12
  exportRec->enabled = 1;    // byte 17
  exportRec->shown = 1;      // byte 18
  ownsExport = 1;
}

void EntBase::clear() {
  // The links between this entity and its members and unit go with the member list, so that
  // no entity keeps a pointer to one that is deleted afterwards.
  for (int i = 0; i < members.nbElem(); i++) {
    EntRep* m = members.get(i);
    // A member whose unit pointer already names another unit keeps its links.
    if (m && m->unit == static_cast<EntBase*>(this)) {
      m->unit = nullptr;
      m->setMemberOf(0);
    }
  }
  members.clear();
  memberNames.clean(MFREE);
  if (!destroying) {
    // removeMember also resets this entity's unit pointer and member id, writing the id to the
    // record still bound. It therefore runs before the record is replaced.
    if (unit) unit->removeMember(static_cast<EntRep*>(this));
    newPrivateRecord();
    memberOf = 0;
    delete ftrack;
    ftrack = nullptr;
    delete track;
    track = nullptr;
    setLinked(nullptr);
    Database* db = databaseOf(this);
    // The plug-ins are called once the record, tracks and link are fresh, so whatever they read
    // from the entity is its emptied state. Without a database the calls do nothing.
    callEntityPlugin(db, PLG_EntDraw, this, 23);
    callEntityPlugin(db, PLG_PlanDraw, this, 23);
    callEntityPlugin(db, PLG_OrbitDraw, this, 23);
    callEntityPlugin(db, PLG_EntList, this, 23);
  }
  free(statusText);
  statusText = nullptr;
  Base::clear();
}

int EntBase::rename(const char* newName, int check) {
  if (!newName || !*newName) return 0;
  // The name is turned into an identifier before any comparison, so two different inputs that give
  // the same identifier count as duplicates.
  const char* ident = strToIdentifier(newName, nullptr);
  if (!ident || !*ident) return 0;
  // With check at 0 the caller answers for uniqueness. With it set, a type-14 entity is compared
  // with its scenario's entities and a catalog entry with its catalog; other types are not
  // compared at all.
  if (check) {
    ScnRep* s = scenarioOf(this);
    if (type == TT_Entity && s) {
      for (int i = 0; i < s->entityCount(); i++) {
        EntRep* e = s->entity(i);
        if (e != static_cast<EntBase*>(this) && e->name && strcmp(e->name, ident) == 0) return 0;
      }
    } else if (type == TT_Catalog) {
      if (findByNameIn(catalogOf(this), ident, this)) return 0;
    }
  }
  // An unchanged name skips setName but still answers 1, so 0 means an empty or duplicate name.
  if (!name || strcmp(name, ident) != 0) setName(ident, 1);
  return 1;
}

TerrainRep* EntBase::mapArea() {
  ScnRep* s = scenarioOf(this);
  return s ? s->mapArea : nullptr;
}

int EntBase::screenDelta(int dx, int dy, double* wx, double* wy) {
  TerrainRep* area = mapArea();
  MapAreaSeam* maps = mapAreaSeam();
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // Both the window origin and the point (dx, dy) are converted and then subtracted, which cancels
  // the map's own offset. If pixel 0 lies at x 1000 and pixel 5 at x 1010, the delta is 10. A
  // failed conversion sets both outputs to 0.
  if (!maps || !area || !maps->screenToWorld(area, 0, 0, &x0, &y0) ||
      !maps->screenToWorld(area, dx, dy, &x1, &y1)) {
    *wx = *wy = 0;
    return 0;
  }
  *wx = x1 - x0;
  *wy = y1 - y0;
  return 1;
}

void EntBase::moveBy(int dx, int dy) {
  if (Base::locked) return;
  double wx = 0, wy = 0;
  screenDelta(dx, dy, &wx, &wy);
  exportRec->x += wx;
  exportRec->y += wy;
  followTerrain();
  // The call is qualified so that EntRep's override, which moves the boxes and notes of the
  // behaviour pages, is not run for members. Unlike updatePos, this path pushes no event.
  if (isUnit() && membersFollow)
    for (int i = 0; i < members.nbElem(); i++) members.get(i)->EntBase::moveBy(dx, dy);
}

void EntBase::moveTo(int x, int y) {
  TerrainRep* area = mapArea();
  MapAreaSeam* maps = mapAreaSeam();
  double wx = 0, wy = 0;
  if (!maps || !area || !maps->screenToWorld(area, x, y, &wx, &wy)) return;
  // pickPart is 1 only after pick has hit the symbol, so a drag that began elsewhere moves
  // nothing. Passing a delta to updatePos lets the members follow.
  if (!Base::locked && pickPart == 1) updatePos(wx - exportRec->x, wy - exportRec->y);
}

// The target is turned into a delta so that members keep their places relative to the unit: going
// from (10, 5) to (14, 5) shifts each following member by (4, 0).
void EntBase::setPos(double x, double y) { updatePos(x - exportRec->x, y - exportRec->y); }

void EntBase::updatePos(double dx, double dy) {
  if (Base::locked) return;
  exportRec->x += dx;
  exportRec->y += dy;
  // Altitude is settled before the event is filled, so the engine receives the corrected z.
  followTerrain();
  if (membersFollow)
    for (int i = 0; i < members.nbElem(); i++) members.get(i)->updatePos(dx, dy);
  // Members have been moved through their own updatePos by now, so in a live run each has pushed
  // its own event ahead of the unit's. The payload starts with x, y and z as three floats; the
  // rest stays zero.
  if (designRunIsLive() && mark != -99) {
    EvtData payload;
    std::memset(&payload, 0, sizeof payload);
    float values[3] = {(float)exportRec->x, (float)exportRec->y, exportRec->z};
    std::memcpy(&payload, values, sizeof values);
    guiEvents.push("_EntUpdatePos", name, &payload, 0, 0);
  }
}

void EntBase::placeAt(double x, double y, double z) {
  // Nothing is checked or reported here: the lock is ignored, the ground is not followed and no
  // event is pushed.
  exportRec->x = x;
  exportRec->y = y;
  exportRec->z = (float)z;
}

double EntBase::groundAltitude() {
  TerrainRep* area = mapArea();
  MapAreaSeam* maps = mapAreaSeam();
  return maps && area ? maps->getAltXY(area, exportRec->x, exportRec->y) : 0.0;
}

void EntBase::followTerrain() {
  const double ground = groundAltitude();
  // A grounded entity sits on the terrain and tilts with it, by sampling the ground 3 units along
  // the heading and 2 units at a right angle to it. Ground 1 unit higher at the first point gives
  // a pitch of atan(1/3), about 0.32 rad; the same rise at the second gives a roll of -atan(1/2),
  // about -0.46 rad.
  if (exportRec->grounded && scenario) {
    exportRec->z = (float)ground;
    TerrainRep* area = mapArea();
    WCoord here(exportRec->x, exportRec->y, exportRec->z);
    WCoord p1 = here.offsetBy(exportRec->heading, 0, 3);
    WCoord p2 = here.offsetBy(exportRec->heading + M_PI / 2, 0, 2);
    MapAreaSeam* maps = mapAreaSeam();
    double g1 = maps && area ? maps->getAltXY(area, p1.x, p1.y) : 0.0;
    double g2 = maps && area ? maps->getAltXY(area, p2.x, p2.y) : 0.0;
    exportRec->pitch = (float)std::atan((g1 - exportRec->z) / 3.0);
    exportRec->roll = (float)-std::atan((g2 - exportRec->z) * 0.5);
  } else if (ground > exportRec->z && ground != 0) {
    // An entity that is not grounded is only lifted out of the terrain, never lowered: z 30 over
    // ground 35 becomes 35, and z 40 stays. Ground 0 is also the answer without a map, so it lifts
    // nothing.
    exportRec->z = (float)ground;
  }
}

int EntBase::isInside(int x1, int y1, int x2, int y2) {
  int p[2] = {0, 0};
  getPos(0, p);
  const int s = guiState.symbolHalfSize;
  // The whole symbol must lie strictly inside, and the corners must come in ascending order. With
  // a half size of 10 and the entity at (50, 50), x1 must be below 40 and x2 above 60. A hit also
  // raises the selection count.
  if (x1 < p[0] - s && p[0] + s < x2 && y1 < p[1] - s && p[1] + s < y2) {
    EntBase::select(1);
    return 1;
  }
  return 0;
}

Base* EntBase::pick(int x, int y, int mode) {
  (void)mode;
  int p[2] = {0, 0};
  getPos(0, p);
  // The pick area is a fifth larger than the symbol: a half size of 10 accepts points less than 12
  // pixels away on each axis.
  const double h = 1.2 * guiState.symbolHalfSize;
  if (!guiState.keepSelection) pickPart = -1;
  if (p[0] - h < x && x < p[0] + h && p[1] - h < y && y < p[1] + h) {
    pickPart = 1;
    return this;
  }
  return nullptr;
}

namespace {
// A screen coordinate as an int: far beyond any window it is held at +-2^30 (room is left
// for the symbol's extent around it).
int screenInt(double v) {
  // Converting a double outside the int range is undefined in C++, hence the clamp before the
  // cast.
  constexpr double kFar = 1073741824.0;
  if (v > kFar) return (int)kFar;
  if (v < -kFar) return -(int)kFar;
  return (int)v;
}
}  // namespace

void EntBase::getPos(int spot, int out[2]) {
  (void)spot;
  // The outputs are zeroed first, so an entity without a usable position or map reads as (0, 0),
  // which callers cannot tell from a real position there.
  out[0] = out[1] = 0;
  // The record may lie in the engine's pool: its coordinates are not trusted to be numbers.
  if (!exportRec || !std::isfinite(exportRec->x) || !std::isfinite(exportRec->y) ||
      !std::isfinite(exportRec->z))
    return;
  TerrainRep* area = mapArea();
  MapAreaSeam* maps = mapAreaSeam();
  double sx = 0, sy = 0;
  if (maps && area && maps->toScreen(area, exportRec->x, exportRec->y, exportRec->z, &sx, &sy) &&
      std::isfinite(sx) && std::isfinite(sy)) {
    out[0] = screenInt(sx);
    out[1] = screenInt(sy);
  }
}

void EntBase::setScenario(Base* owner) {
  Base::setScenario(owner);
  // The recursion through nested units ends only because addMember refuses cycles.
  for (int i = 0; i < members.nbElem(); i++) members.get(i)->setScenario(owner);
}

int EntBase::select(int n) {
  // Non-zero values add up, so a negative n lowers the count; 0 alone deselects outright and also
  // drops the edit marks, the shared one included.
  if (n != 0) {
    selCount = (int16_t)(selCount + n);
    return n;
  }
  selCount = 0;
  editMark = 0;
  guiState.editMark = 0;
  return 0;
}

EntRep* EntBase::findInUnitScope(const char* wanted, int wantedId) {
  ScnRep* s = scenarioOf(this);
  if (type == TT_Entity && s)
    return wanted ? s->findDesignEntity(wanted) : s->findDesignEntityById(wantedId);
  if (s) return wanted ? s->findCatalog(wanted) : s->findCatalogById(wantedId);
  Database* db = databaseInUse();
  if (!db) return nullptr;
  return wanted ? db->findCatalogEntry(wanted) : db->findCatalogEntryById(wantedId);
}

void EntBase::resolveMembers() {
  for (int i = 0; i < memberNames.nbElem(); i++) {
    const char* memberName = memberNames.get(i);
    if (!memberName) continue;
    // A name is looked up only now because a member may be read from the file after its unit. One
    // that is not found, or that names the unit itself, is logged and then lost when the list is
    // emptied below.
    EntRep* found = findInUnitScope(memberName, 0);
    if (found && found != static_cast<EntBase*>(this)) {
      members.addElem(found, UNIQ);
      found->setMemberOf(id);
      found->unit = static_cast<EntRep*>(this);
    } else if (logFile) {
      fprintf(logFile, "Unit %s cannot find Member %s !\nCheck Aggregate consistency !\n", name,
              memberName);
    }
  }
  memberNames.clean(MFREE);
}

void EntBase::checkUnitLink() {
  // An entity with an id but no unit pointer passes unchecked, so its stored id survives.
  if (memberOf == 0 || unit == nullptr) return;
  if (!findInUnitScope(nullptr, memberOf)) {
    if (logFile)
      fprintf(logFile, "Member %s cannot find Unit id %d !\nCheck Aggregate consistency !\n", name,
              memberOf);
    setMemberOf(0);
  }
}

int EntBase::relink() {
  Base::relink();
  const EntityExport& r = *exportRec;
  bool moving = r.vx != 0 || r.vy != 0 || r.vz != 0 || std::isnan(r.vx) || std::isnan(r.vy) ||
                std::isnan(r.vz);
  exportRec->has_velocity = moving ? 1 : 0;
  // Members are resolved first, as this sets the unit pointers and ids that checkUnitLink tests.
  resolveMembers();
  checkUnitLink();
  // Track settings read from a file give the entity its history track.
  if (trackStored && !track) {
    track = new EntTrack(static_cast<EntRep*>(this));
    track->active = (int16_t)trackValues[0];
    track->trackArg3 = (int16_t)trackValues[1];
    track->duration = (int16_t)trackValues[2];
    track->colour = trackValues[3] != 0 ? trackValues[3] : exportRec->colour;
    track->trackOpt = (int16_t)trackValues[4];
    track->fade = (int16_t)trackValues[5];
  }
  if (track) {
    if (track->colour == 0) track->colour = exportRec->colour;
    // A track that is off, or keeps its points less than a second, is none.
    if (!track->active || track->duration < 1) {
      delete track;
      track = nullptr;
      // Without this reset the next relink would build the dropped track again from the stored
      // values.
      trackStored = 0;
    }
  }
  if (ftrack) {
    if (ftrack->colour == 0) ftrack->colour = exportRec->colour;
    if (ftrack->length < 1) {
      delete ftrack;
      ftrack = nullptr;
    }
  }
  return 0;
}

void EntBase::unlink(Base* object) {
  if (object && linked == object) linked = nullptr;
}

void EntBase::setMemberOf(int32_t unitId) {
  memberOf = unitId;
  // The engine's record keeps the low 16 bits; the full id stays in memberOf.
  exportRec->member_of = (int16_t)(uint16_t)(unitId & 0xFFFF);
}

int EntBase::addMember(EntRep* entity) {
  EntRep* self = static_cast<EntRep*>(this);
  if (!entity || !isUnit() || entity == self) return 0;
  // A unit never becomes a member of one of its own members (that would make moves, copies
  // and scenario changes run round for ever).
  for (EntRep* up = unit; up; up = up->unit)
    if (up == entity) return 0;
  // The old unit must let go before the new links are set, because removeMember zeroes the
  // entity's id and unit pointer and would wipe them.
  if (entity->unit && entity->unit != self) entity->unit->removeMember(entity);
  entity->setMemberOf(id);
  entity->exportRec->unit_side = exportRec->unit_side;
  entity->unit = self;
  members.addElem(entity, UNIQ);
  return 1;
}

int EntBase::removeMember(EntRep* entity) {
  // An entity that is not in this list is left untouched, so its link to another unit survives a
  // mistaken call.
  if (!entity || !members.hasElem(entity)) return 0;
  members.delItem(entity, MKEEP);
  entity->setMemberOf(0);
  entity->unit = nullptr;
  return 1;
}

// Only the list is emptied; unlike removeMember, this leaves each former member's unit pointer and
// id as they are.
void EntBase::forgetMembers() { members.clear(); }

void EntBase::setEnabledRecursive() {
  exportRec->enabled = 1;
  for (int i = 0; i < members.nbElem(); i++) members.get(i)->setEnabledRecursive();
}

void EntBase::clearEnabledRecursive() {
  exportRec->enabled = 0;
  for (int i = 0; i < members.nbElem(); i++) members.get(i)->clearEnabledRecursive();
}

void EntBase::setStatusText(const char* text) {
  // The buffer is allocated once and reused, so a longer text is cut at 255 characters and a null
  // text leaves it empty.
  if (!statusText) statusText = static_cast<char*>(calloc(256, 1));
  if (!statusText) return;
  snprintf(statusText, 256, "%s", text ? text : "");
}

void EntBase::setLinked(Base* object) { linked = object; }

int EntBase::isInInfoBox(int x, int y) const {
  // infoY is the edge with the larger y, and the box extends from it towards smaller y. With infoX
  // 200, infoY 300 and the default 100 by 50 size, x from 201 to 299 and y from 251 to 299 are
  // inside; the edges are not.
  return x > infoX && x < infoX + infoWidth && y > infoY - infoHeight && y < infoY;
}
