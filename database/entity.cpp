#include "database/entity.h"
#include "database/entity_track.h"
#include "database/plan_validation.h"
#include "dbobj/plan_point.h"

#include "core/kernel_flavour.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/identifiers.h"
#include "core/log_file.h"
#include "core/paths.h"
#include "core/strings.h"
#include "core/temp_strings.h"
#include "core/type_codes.h"
#include "core/wcoord.h"
#include "database/database.h"
#include "database/gui_state.h"
#include "database/object_seams.h"
#include "database/scenario.h"
#include "dbobj/services.h"
#include "dbobj/base_obj.h"
#include "dbobj/interface_set.h"
#include "dbobj/interface_variable.h"
#include "dbobj/small_types.h"
#include "dbobj/text_note.h"
#include "link/link_attach.h"
#include "link/link_state.h"

void ArrayDestroy<EntRep>::destroy(EntRep* entity) { delete entity; }

namespace {

char* heapCopy(const char* text) { return text ? strdup(text) : nullptr; }

void replaceText(char** field, const char* text) {
  char* copy = heapCopy(text);
  free(*field);
  *field = copy;
}

ScnRep* scenarioOf(const Base* object) { return static_cast<ScnRep*>(object->scenario); }

Database* databaseOf(const Base* object) {
  ScnRep* s = scenarioOf(object);
  return s && s->database ? s->database : databaseInUse();
}

void callEntityPlugin(Database* db, PluginId slot, void* subject, int code) {
  if (db) db->plugins.call(slot, nullptr, subject, code);
}

bool extensionIn(const char* path, const char* const* list) {
  if (!path || !*path) return false;
  for (const char* const* e = list; *e; e++)
    if (pathCheckExt(path, *e)) return true;
  return false;
}

const char* const kPictureExts[] = {"tga", "png", "jpg", nullptr};
const char* const kModelExts[] = {"tga", "3ds", "flt", "osg", "obj", "ive", "dae", "xml", nullptr};

// The entity's catalog list: its scenario's catalog (the shared one when shared), else the
// database's catalog.
Array<EntRep>* catalogOf(const Base* object) {
  ScnRep* s = scenarioOf(object);
  if (s && s->catalog) return s->catalog;
  Database* db = databaseInUse();
  return db ? &db->catalog : nullptr;
}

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
  free(file);
  *this = ModelEntry();
}

void ModelEntry::copyTo(ModelEntry* target) const {
  if (!target || target == this) return;
  char* copy = heapCopy(file);
  free(target->file);
  *target = *this;
  target->file = copy;
}

// --- EntBase --------------------------------------------------------------------------------

EntBase::EntBase(int typeCode, const char* entityName)
    : Base(typeCode, entityName), members("members"), memberNames("memberNames") {
  members.mode = MKEEP;
  memberNames.mode = MFREE;
  newPrivateRecord();
}

EntBase::~EntBase() {
  destroying = 1;
  // Members and the unit stay alive: only the links to this entity go.
  for (int i = 0; i < members.nbElem(); i++) {
    EntRep* m = members.get(i);
    if (m && m->unit == static_cast<EntBase*>(this)) m->unit = nullptr;
  }
  members.clear();
  // Found by address: while the base part is destroyed this object is no EntRep any more.
  if (unit) {
    for (int i = unit->members.nbElem() - 1; i >= 0; i--) {
      if (static_cast<EntBase*>(unit->members.get(i)) == this) unit->members.delElem(i, MKEEP);
    }
  }
  unit = nullptr;
  memberNames.clean(MFREE);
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
    if (m && m->unit == static_cast<EntBase*>(this)) {
      m->unit = nullptr;
      m->setMemberOf(0);
    }
  }
  members.clear();
  memberNames.clean(MFREE);
  if (!destroying) {
    if (unit) unit->removeMember(static_cast<EntRep*>(this));
    newPrivateRecord();
    memberOf = 0;
    delete ftrack;
    ftrack = nullptr;
    delete track;
    track = nullptr;
    setLinked(nullptr);
    Database* db = databaseOf(this);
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
  const char* ident = strToIdentifier(newName, nullptr);
  if (!ident || !*ident) return 0;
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
  if (isUnit() && membersFollow)
    for (int i = 0; i < members.nbElem(); i++) members.get(i)->EntBase::moveBy(dx, dy);
}

void EntBase::moveTo(int x, int y) {
  TerrainRep* area = mapArea();
  MapAreaSeam* maps = mapAreaSeam();
  double wx = 0, wy = 0;
  if (!maps || !area || !maps->screenToWorld(area, x, y, &wx, &wy)) return;
  if (!Base::locked && pickPart == 1) updatePos(wx - exportRec->x, wy - exportRec->y);
}

void EntBase::setPos(double x, double y) { updatePos(x - exportRec->x, y - exportRec->y); }

void EntBase::updatePos(double dx, double dy) {
  if (Base::locked) return;
  exportRec->x += dx;
  exportRec->y += dy;
  followTerrain();
  if (membersFollow)
    for (int i = 0; i < members.nbElem(); i++) members.get(i)->updatePos(dx, dy);
  if (designRunIsLive() && mark != -99) {
    EvtData payload;
    std::memset(&payload, 0, sizeof payload);
    float values[3] = {(float)exportRec->x, (float)exportRec->y, exportRec->z};
    std::memcpy(&payload, values, sizeof values);
    guiEvents.push("_EntUpdatePos", name, &payload, 0, 0);
  }
}

void EntBase::placeAt(double x, double y, double z) {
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
    exportRec->z = (float)ground;
  }
}

int EntBase::isInside(int x1, int y1, int x2, int y2) {
  int p[2] = {0, 0};
  getPos(0, p);
  const int s = guiState.symbolHalfSize;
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
  constexpr double kFar = 1073741824.0;
  if (v > kFar) return (int)kFar;
  if (v < -kFar) return -(int)kFar;
  return (int)v;
}
}  // namespace

void EntBase::getPos(int spot, int out[2]) {
  (void)spot;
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
  for (int i = 0; i < members.nbElem(); i++) members.get(i)->setScenario(owner);
}

int EntBase::select(int n) {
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
  if (entity->unit && entity->unit != self) entity->unit->removeMember(entity);
  entity->setMemberOf(id);
  entity->exportRec->unit_side = exportRec->unit_side;
  entity->unit = self;
  members.addElem(entity, UNIQ);
  return 1;
}

int EntBase::removeMember(EntRep* entity) {
  if (!entity || !members.hasElem(entity)) return 0;
  members.delItem(entity, MKEEP);
  entity->setMemberOf(0);
  entity->unit = nullptr;
  return 1;
}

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
  if (!statusText) statusText = static_cast<char*>(calloc(256, 1));
  if (!statusText) return;
  snprintf(statusText, 256, "%s", text ? text : "");
}

void EntBase::setLinked(Base* object) { linked = object; }

int EntBase::isInInfoBox(int x, int y) const {
  return x > infoX && x < infoX + infoWidth && y > infoY - infoHeight && y < infoY;
}

// --- EntRep: construction -------------------------------------------------------------------

EntRep::EntRep() : EntBase(TT_Entity, nullptr) { buildCommon(nullptr); }

EntRep::EntRep(EntRep* source) : EntBase(TT_Entity, nullptr) {
  nameLists();
  displayCode.setDefaults(displayTemplate, guiTemplate);
  if (source) {
    source->copyTo(this);
    if (source->type == TT_Catalog) setCatalog(source->name);
  }
}

EntRep::EntRep(ScnRep* scenarioOwner, int typeCode, const char* entityName)
    : EntBase(typeCode, nullptr) {
  if (entityName && *entityName && (!name || strcmp(name, entityName) != 0))
    setName(entityName, 1);
  buildCommon(scenarioOwner);
}

EntRep::EntRep(ScnRep* scenarioOwner, int typeCode) : EntBase(typeCode, nullptr) {
  buildCommon(scenarioOwner);
}

void EntRep::buildCommon(ScnRep* scenarioOwner) {
  setScenario(scenarioOwner);
  networks = nullptr;
  navigation = nullptr;
  placeAt(0, 0, 0);
  followTerrain();
  exportRec->vx = exportRec->vy = exportRec->vz = 0;
  exportRec->has_velocity = 0;
  exportRec->heading = 0;
  setEnabledRecursive();
  diagX = 100;
  diagY = 80;
  displayCode.setDefaults(displayTemplate, guiTemplate);
  nameLists();
}

EntRep::~EntRep() {
  clear();
  destroying = 1;
  for (char** text : {&baseClass, &tags, &catalogName, &lookupName, &dataLookupName, &picture,
                      &formerName, &pendingName}) {
    free(*text);
    *text = nullptr;
  }
  model1.clear();
  model2.clear();
}

void EntRep::deleteAll(GfxObjList& list) {
  // Each object leaves the list before it is cleared: a group attachment's clear removes its
  // members from the same list.
  while (list.nbElem() > 0) {
    Base* b = list.get(0);
    list.delElem(0, MKEEP);
    if (b) {
      b->clear();
      delete b;
    }
  }
  list.clear();
}

void EntRep::dropAttachments(int leaveValidation) {
  // The resolved bindings of the entity point at variables of the attachments going now.
  if (Database* db = databaseOf(this)) db->bindings.unresolve(this);
  AttachmentHooks* hooks = attachmentHooks();
  if (leaveValidation)
    for (int i = 0; i < models.nbElem(); i++)
      if (models.get(i)) hooks->registerValidation(models.get(i), this, 0);
  // Each list through its own attachments; an empty one costs nothing.
  deleteAll(logics);
  deleteAll(knowledges);
  deleteAll(models);
  deleteAll(btrees);
  shownLogicGroup = shownKnowledgeGroup = shownModelGroup = shownBtreeGroup = nullptr;
  // The look-up caches may name members of what went.
  forgetLookups();
}

void EntRep::clearBehaviors() {
  // An engine keeps no validation set: it takes nothing out of one.
  dropAttachments(kernelIsEngine() ? 0 : 1);
  deleteAll(logicNotes);
  deleteAll(knowledgeNotes);
  deleteAll(modelNotes);
  deleteAll(btreeNotes);
  // The members let go of this unit too: a member still pointing at it would reach a deleted
  // entity once the unit goes first.
  releaseMembers();
  memberNames.clean(MFREE);
  free(formerName);
  formerName = nullptr;
  resetSymbol();
}

void EntRep::clear() {
  if (destroying) return;
  dropPlans();
  dropAttachments(1);
  free(picture);
  picture = nullptr;
  free(formerName);
  formerName = nullptr;
  model1.clear();
  model2.clear();
  dropPrivateSymbol();
  resetDisplay();
  events.clear();
  facts.clear();
  initCode.freeText();
  runtimeCode.freeText();
  displayCode.clear();
  displayCode.setDefaults(displayTemplate, guiTemplate);
  orders.clear();
  deleteAll(logicNotes);
  deleteAll(knowledgeNotes);
  deleteAll(modelNotes);
  deleteAll(btreeNotes);
  EntBase::clear();
  labelStyle.reset();
}

int EntRep::newId() {
  int result = BaseItem::newId();
  logics.newIds();
  knowledges.newIds();
  models.newIds();
  btrees.newIds();
  if (isUnit())
    for (int i = 0; i < members.nbElem(); i++) members.get(i)->setMemberOf(id);
  if (memberOf != 0 && !unit) setMemberOf(0);
  if (plans) plans->renumber();   // a plan point's id is its place in the plan
  logicNotes.newIds();
  knowledgeNotes.newIds();
  modelNotes.newIds();
  btreeNotes.newIds();
  return result;
}

// --- naming ---------------------------------------------------------------------------------

int EntRep::rename(const char* newName, int check) {
  if (!newName || !*newName) return 0;
  // An engine keeps the name held before the first rename that passes the checks.
  char* before = kernelIsEngine() && !formerName && name ? strdup(name) : nullptr;
  int result = EntBase::rename(newName, check);
  if (result && before) {
    formerName = before;
    before = nullptr;
  }
  free(before);
  if (type == TT_Catalog) setCatalog(name);
  return result;
}

void EntRep::setCatalog(const char* catalog) {
  if (catalog && strcmp(catalog, "default") == 0) catalog = nullptr;
  replaceText(&catalogName, catalog);
}

int EntRep::hasTag(const char* tagName) const {
  if (!tags || !tagName) return 0;
  if (strchr(tags, ',')) return strFindWord(tagName, tags, 1) ? 1 : 0;
  return strEqual(tags, tagName) ? 1 : 0;
}

const char* EntRep::baseClassName() const { return baseClass ? baseClass : "Entity"; }

int EntRep::hasBaseClass(const char* className) const {
  return baseClass && className && strcmp(baseClass, className) == 0 ? 1 : 0;
}

void EntRep::setBaseClass(const char* className) { replaceText(&baseClass, className); }

int EntRep::isBaseClass(const char* className) {
  if (!className) return 0;
  if (baseClass && strcmp(baseClass, className) == 0) return 1;
  return userClassLookup()->isDerivedFrom(TT_EntCode, className, baseClassName());
}

// --- display --------------------------------------------------------------------------------

void EntRep::dropPrivateSymbol() {
  if (symbolOwned) delete symbol;
  symbol = nullptr;
  symbolOwned = 0;
}

void EntRep::setPicture(const char* path, int takeSize) {
  if (path && extensionIn(path, kPictureExts)) {
    replaceText(&picture, path);
    dropPrivateSymbol();
    SymbolDef* entry = new SymbolDef;
    entry->code = 0;
    entry->kind = 0;
    entry->size = 1.0f;
    entry->setPath(picture);
    entry->setName(pathGetBase(picture));
    symbol = entry;
    symbolOwned = 1;
    if (takeSize) {
      shapeSize = entry->size;
      symbolType = (int16_t)entry->kind;
    }
    symbolCode = 0;
    return;
  }
  free(picture);
  picture = nullptr;
  dropPrivateSymbol();
}

static Array<SymbolDef>* symbolList(int kind) {
  Database* db = currentDatabase();
  if (!db) return nullptr;
  if (kind == 4) return &db->symbols;
  if (kind == 5) return &db->symbols2;
  return nullptr;
}

void EntRep::bindModelEntry(int kind, int code, int takeSize) {
  symbolCode = (int16_t)code;
  if (code != 0 && (kind == 4 || kind == 5)) {
    free(picture);
    picture = nullptr;
    dropPrivateSymbol();
    Array<SymbolDef>* list = symbolList(kind);
    for (int i = 0; list && i < list->nbElem(); i++) {
      SymbolDef* entry = list->get(i);
      if (entry && entry->code == code) {
        symbol = entry;
        if (takeSize) {
          shapeSize = entry->size;
          symbolType = (int16_t)entry->kind;
        }
        break;
      }
    }
    return;
  }
  if (!symbolOwned) symbol = nullptr;
}

void EntRep::bindSymbolByName(int kind, const char* symbolName, int takeSize) {
  if (id == 0 || (kind != 4 && kind != 5)) {
    if (!symbolOwned) symbol = nullptr;
    return;
  }
  free(picture);
  picture = nullptr;
  dropPrivateSymbol();
  Array<SymbolDef>* list = symbolList(kind);
  for (int i = 0; list && symbolName && i < list->nbElem(); i++) {
    SymbolDef* entry = list->get(i);
    if (entry && entry->name && strEqualNoCase(entry->name, symbolName)) {
      symbol = entry;
      symbolCode = (int16_t)entry->code;
      shapeKind = (int16_t)kind;
      if (takeSize) {
        shapeSize = entry->size;
        symbolType = (int16_t)entry->kind;
      }
      return;
    }
  }
}

void EntRep::setModelFile(ModelEntry* entry, const char* file, float size) {
  if (!entry) return;
  if (file && extensionIn(file, kModelExts)) {
    replaceText(&entry->file, file);
    if (size > 0) entry->scale = size;
    return;
  }
  free(entry->file);
  entry->file = nullptr;
}

void EntRep::resetSymbol() {
  free(picture);
  picture = nullptr;
  dropPrivateSymbol();
  symbolCode = 0;
  shapeKind = 1;
  shapeSize = 1.0f;
}

void EntRep::resetDisplay() {
  resetSymbol();
  symbolType = 0;
  displayA = displayB = 0;
}

void EntRep::clearDisplayRefs() {
  model1.clear();
  model2.clear();
}

// --- copies ---------------------------------------------------------------------------------

void EntRep::copyAttachments(GfxObjList& from, int mode, EntRep* target, GfxObjList& to) {
  AttachmentHooks* hooks = attachmentHooks();
  deleteAll(to);
  // Appends a copy and, in turn, the members of the copy's group.
  struct Adder {
    AttachmentHooks* hooks;
    EntRep* target;
    GfxObjList& to;
    void add(Base* copy) {
      if (!copy) return;
      hooks->setEntity(copy, target);
      copy->setScenario(target->scenario);
      if (!to.addElem(copy, UNIQ)) return;
      GfxObjList group("groupMembers");
      hooks->addGroupMembers(copy, &group);
      for (int i = 0; i < group.nbElem(); i++)
        if (!to.hasElem(group.get(i))) add(group.get(i));
    }
  } adder{hooks, target, to};
  for (int i = 0; i < from.nbElem(); i++) {
    Base* att = from.get(i);
    if (!att || hooks->isGroupMember(att)) continue;
    adder.add(hooks->duplicateFor(att, mode));
  }
  GfxObjList snapshot("snapshot");
  for (int i = 0; i < to.nbElem(); i++) snapshot.addElem(to.get(i));
  for (int i = 0; i < to.nbElem(); i++) hooks->connectArrows(to.get(i), &snapshot);
}

void EntRep::copyLogkTo(int mode, EntRep* target) {
  if (target && target != this) copyAttachments(logics, mode, target, target->logics);
}
void EntRep::copyKnowTo(int mode, EntRep* target) {
  if (target && target != this) copyAttachments(knowledges, mode, target, target->knowledges);
}
void EntRep::copyModlTo(int mode, EntRep* target) {
  if (target && target != this) copyAttachments(models, mode, target, target->models);
}
void EntRep::copyBhvTreeTo(int mode, EntRep* target) {
  if (target && target != this) copyAttachments(btrees, mode, target, target->btrees);
}

namespace {

// The plain fields of an entity (both parts), without its owned texts, lists and links.
void copyPlainFields(const EntRep& from, EntRep& to) {
  to.infoSize = from.infoSize;
  to.infoWidth = from.infoWidth;
  to.infoHeight = from.infoHeight;
  to.infoAngle = from.infoAngle;
  to.infoX = from.infoX;
  to.infoY = from.infoY;
  to.membersFollow = from.membersFollow;
  to.editMark = from.editMark;
  to.exportOrigin = from.exportOrigin;
  to.diagX = from.diagX;
  to.diagY = from.diagY;
  to.symbolCode = from.symbolCode;
  to.shapeKind = from.shapeKind;
  to.symbolType = from.symbolType;
  to.displayA = from.displayA;
  to.displayB = from.displayB;
  to.shapeSize = from.shapeSize;
  to.displayOpt = from.displayOpt;
  to.flag17Copy = from.flag17Copy;
  to.displayOn = from.displayOn;
  to.fromCatalog = from.fromCatalog;
}

}  // namespace

void EntRep::copyRecordTo(EntRep* target) {
  // A fresh private record holding this entity's values; the copy is no runtime clone and
  // remembers where it came from. It is no member of this entity's unit.
  target->newPrivateRecord();
  *target->exportRec = *exportRec;
  target->exportRec->rt_clone = 0;
  target->exportRec->copied_from = (int16_t)id;
  target->id = -1;
  target->unit = nullptr;
  target->setMemberOf(0);
  delete target->ftrack;
  target->ftrack = ftrack ? new EntFTrack(*ftrack) : nullptr;
  delete target->track;
  target->track = nullptr;
  if (track) {
    target->track = new EntTrack(target);
    track->copySettingsTo(target->track);
  }
  target->linked = nullptr;
  target->releaseMembers();
}

void EntRep::nameLists() {
  facts.setName("Ent_Facts", 0);
  events.setName("Ent_Events", 0);
  orders.setName("Ent_Orders", 0);
  facts.holder = this;
  events.holder = this;
  orders.holder = this;
}

void EntRep::copyListsTo(EntRep* target) {
  orders.copyTo(&target->orders);
  events.copyList(&target->events);
  facts.copyList(&target->facts);
  target->nameLists();
  labelStyle.copyTo(&target->labelStyle);
}

void EntRep::copyDisplayTo(EntRep* target) {
  model1.copyTo(&target->model1);
  model2.copyTo(&target->model2);
  target->dropPrivateSymbol();
  free(target->picture);
  target->picture = nullptr;
  if (symbolOwned) {
    target->setPicture(picture, 0);
  } else {
    target->symbol = symbol;
    replaceText(&target->picture, picture);
  }
  target->forgetLookups();
  target->shownLogicGroup = target->shownKnowledgeGroup = nullptr;
  target->shownModelGroup = target->shownBtreeGroup = nullptr;
}

// The design copy.
void EntRep::copyTo(EntRep* target) {
  if (!target || target == this) return;
  copyPlainFields(*this, *target);
  Base::copyTo(target);
  copyRecordTo(target);
  target->dropPlans();
  if (plans) {
    target->plans = new PlanList(plans);
    target->plans->setEntity(target);
  }
  if (isUnit()) {
    for (int i = 0; i < members.nbElem(); i++) {
      EntRep* dup = static_cast<EntRep*>(members.get(i)->duplicate());
      dup->setMemberOf(target->id);
      dup->exportRec->unit_side = target->exportRec->unit_side;
      dup->unit = target;
      target->members.addElem(dup, UNIQ);
    }
  }
  copyListsTo(target);
  initCode.copyTo(&target->initCode);
  runtimeCode.copyTo(&target->runtimeCode);
  displayCode.copyTo(&target->displayCode);
  copyLogkTo(COPY_DESIGN, target);
  copyKnowTo(COPY_DESIGN, target);
  copyModlTo(COPY_DESIGN, target);
  copyBhvTreeTo(COPY_DESIGN, target);
  GfxObjList* fromNotes[4] = {&logicNotes, &knowledgeNotes, &modelNotes, &btreeNotes};
  GfxObjList* toNotes[4] = {&target->logicNotes, &target->knowledgeNotes, &target->modelNotes,
                            &target->btreeNotes};
  for (int k = 0; k < 4; k++) {
    deleteAll(*toNotes[k]);
    for (int i = 0; i < fromNotes[k]->nbElem(); i++) {
      Base* copy = fromNotes[k]->get(i) ? fromNotes[k]->get(i)->duplicate() : nullptr;
      if (copy) toNotes[k]->addElem(copy, UNIQ);
    }
  }
  target->diagX = (int16_t)(diagX + 10);
  target->diagY = (int16_t)(diagY + 10);
  replaceText(&target->tags, tags);
  replaceText(&target->baseClass, baseClass);
  copyDisplayTo(target);
  replaceText(&target->catalogName, nullptr);
}

// The runtime copy: no members, no user code, attachments for the runtime.
void EntRep::copyToRT(EntRep* target) {
  if (!target || target == this) return;
  copyPlainFields(*this, *target);
  Base::copyToRT(target);
  copyRecordTo(target);
  target->dropPlans();
  if (plans) {
    target->plans = plans->duplicateRT();
    target->plans->setEntity(target);
  }
  copyListsTo(target);
  target->initCode.freeText();
  target->runtimeCode.freeText();
  target->displayCode.clear();
  copyLogkTo(COPY_RUNTIME, target);
  copyKnowTo(COPY_RUNTIME, target);
  copyModlTo(COPY_RUNTIME, target);
  copyBhvTreeTo(COPY_RUNTIME, target);
  replaceText(&target->tags, tags ? tags : "");
  replaceText(&target->baseClass, baseClass ? baseClass : "Entity");
  copyDisplayTo(target);
  target->setCatalog(catalogName);
  target->update();
}

Base* EntRep::duplicate() { return new EntRep(this); }

EntRep* EntRep::cloneForRuntime() {
  EntRep* clone = new EntRep();
  copyToRT(clone);
  clone->exportOrigin = 2;
  clone->decHighlight();
  clone->exportRec->rt_clone = 1;
  return clone;
}

// --- behaviour pages ------------------------------------------------------------------------

void EntRep::moveAll(int dx, int dy, int which) {
  for (GfxObjList* l : {&logics, &knowledges, &models, &btrees, &logicNotes, &knowledgeNotes,
                        &modelNotes, &btreeNotes})
    l->moveBy(dx, dy, which);
}

void EntRep::moveBy(int dx, int dy) { moveAll(dx, dy, ALL); }

void EntRep::moveTo(int x, int y) {
  if (Base::locked) return;
  const float s = scale != 0 ? scale : 1.0f;
  moveBy((int)(x / s), (int)(y / s));
}

Base* EntRep::pick(int x, int y, int mode) {
  (void)x;
  (void)y;
  (void)mode;
  return nullptr;
}

Base* EntRep::getSelectedOf(int typeCode) {
  struct Page {
    GfxObjList* list;
    int kind;
  } pages[4] = {{&logics, TT_EntLogk}, {&knowledges, TT_EntKnow}, {&models, TT_EntModl},
                {&btrees, 136}};
  for (const Page& p : pages) {
    if (typeCode != ALL && typeCode != p.kind) continue;
    if (Base* b = p.list->getSelectedOf(typeCode == ALL ? ALL : p.kind)) return b;
  }
  for (GfxObjList* l : {&knowledgeNotes, &logicNotes, &modelNotes, &btreeNotes})
    if (Base* b = l->getSelected()) return b;
  return nullptr;
}

GfxObjList* EntRep::getAllSelected() {
  GfxObjList* out = new GfxObjList("EntRep::getAllSelected");
  for (GfxObjList* l : {&logics, &knowledges, &models, &btrees, &logicNotes, &knowledgeNotes,
                        &modelNotes, &btreeNotes})
    for (int i = 0; i < l->nbElem(); i++)
      if (l->get(i) && l->get(i)->selCount > 0) out->addElem(l->get(i), UNIQ);
  if (out->nbElem() == 0) {
    delete out;
    return nullptr;
  }
  return out;
}

void EntRep::setScenario(Base* owner) {
  EntBase::setScenario(owner);
  for (GfxObjList* l : {&logics, &knowledges, &models, &btrees})
    for (int i = 0; i < l->nbElem(); i++)
      if (l->get(i)) l->get(i)->setScenario(owner);
}

// --- relink, update, checks -----------------------------------------------------------------

int EntRep::relink() {
  EntBase::relink();
  if (type == TT_Catalog) setCatalog(name);
  AttachmentHooks* hooks = attachmentHooks();
  GfxObjList* lists[4] = {&logics, &knowledges, &models, &btrees};
  for (GfxObjList* l : lists)
    for (int i = 0; i < l->nbElem(); i++) hooks->relinkParams(l->get(i), this);
  if (plans) {
    plans->setEntity(this);
    plans->relink();
  }
  update();
  for (GfxObjList* l : lists)
    for (int i = 0; i < l->nbElem(); i++) hooks->resolveGroup(l->get(i));
  for (GfxObjList* l : lists)
    for (int i = 0; i < l->nbElem(); i++) hooks->refreshLabels(l->get(i));
  exportRec->id = id;
  for (GfxObjList* l : {&logicNotes, &knowledgeNotes, &modelNotes, &btreeNotes}) l->relinkAll();
  if (id >= 0) {
    initCode.attachTo(this, 12, "init", 0);
    runtimeCode.attachTo(this, 13, "runtime", 0);
    displayCode.setOwner(id, strAdd(name, ".display"));
  }
  if (symbolCode != 0 && (shapeKind == 4 || shapeKind == 5)) {
    bindModelEntry(shapeKind, symbolCode, 0);
  } else if (!symbolOwned) {
    symbol = nullptr;
  }
  if (picture) {
    char* stored = strdup(picture);
    setPicture(stored, 0);
    free(stored);
  }
  if (symbol && shapeSize == 0) shapeSize = 1.0f;
  return 0;
}

int EntRep::update() {
  for (GfxObjList* l : {&logics, &knowledges, &models, &btrees}) l->updateAll();
  for (GfxObjList* l : {&logicNotes, &knowledgeNotes, &modelNotes, &btreeNotes})
    for (int i = 0; i < l->nbElem(); i++)
      if (Info* note = dynamic_cast<Info*>(l->get(i))) {
        // A note made inside a group keeps the group (an attachment on a page) as owner.
        GfxObjList* page = note->owner != nullptr ? attachmentList(note->owner->type) : nullptr;
        if (page == nullptr || !page->hasElem(note->owner)) note->setOwner(this);
      }
  if (plans)
    for (int i = 0; i < plans->points.nbElem(); i++)
      if (plans->points.get(i)) plans->points.get(i)->update();
  pickPart = -1;
  if (type == TT_Catalog) setCatalog(name);
  if (Database* db = databaseOf(this)) db->bindings.resolve(this);
  return 1;
}

void EntRep::afterLoad() {
  for (GfxObjList* l : {&logics, &knowledges, &models, &btrees}) l->afterLoad();
}

void EntRep::unlink(Base* object) {
  if (!object) return;
  for (GfxObjList* l : {&logics, &knowledges, &models, &btrees}) l->unlinkAll(object);
  EntBase::unlink(object);
  if (lookupResult == object) {
    free(lookupName);
    lookupName = nullptr;
    lookupResult = nullptr;
  }
  if (dataLookupResult == object) {
    free(dataLookupName);
    dataLookupName = nullptr;
    dataLookupResult = nullptr;
  }
}

const char* EntRep::check() {
  const int family = type == TT_Player ? TT_PlyCode : TT_EntCode;
  if (type == TT_Player || type == TT_Entity || type == TT_Catalog) {
    if (!userClassLookup()->hasClass(family, baseClassName())) {
      checkMessage_.clear();
      checkMessage_.append("Base class ").append(baseClassName());
      checkMessage_.append(" not found for ").append(name ? name : "").append("\n");
      return checkMessage_.c_str();
    }
  }
  for (GfxObjList* l : {&logics, &knowledges, &models, &btrees, &logicNotes, &knowledgeNotes,
                        &modelNotes, &btreeNotes})
    if (const char* msg = l->check()) return msg;
  return nullptr;
}

int EntRep::decHighlight() {
  if (highlight != 0) highlight--;
  for (GfxObjList* l : {&logics, &knowledges, &models, &btrees}) l->decHighlight();
  return highlight;
}

void EntRep::bindModels() {
  AttachmentHooks* hooks = attachmentHooks();
  for (int i = 0; i < models.nbElem(); i++) {
    Base* att = models.get(i);
    if (att) hooks->registerValidation(att, this, hooks->targetIsOn(att) ? 1 : 0);
  }
  if (plans)
    for (int i = 0; i < plans->points.nbElem(); i++)
      if (plans->points.get(i)) planValidation()->registerPlan(plans->points.get(i), this);
}

void EntRep::followTerrain() {
  EntBase::followTerrain();
  // The plan's ground-hugging points keep to the ground under them.
  if (plans) plans->updatePositions();
}

// --- look-ups -------------------------------------------------------------------------------

Base* EntRep::find(const char* childName, const char* baseClassName) {
  (void)baseClassName;
  if (!childName) return nullptr;
  for (GfxObjList* l : {&logics, &knowledges, &models, &btrees})
    if (Base* b = l->findByName(childName)) return b;
  return nullptr;
}

GfxObjList* EntRep::attachmentList(int kind) {
  switch (kind) {
    case TT_EntLogk: return &logics;
    case TT_EntKnow: return &knowledges;
    case TT_EntModl: return &models;
    case 136: return &btrees;
    default: return nullptr;
  }
}

Base* EntRep::findChild(int kind, const char* childName, Base* skip) {
  if (!childName) return nullptr;
  if (kind == TT_Text) {
    for (GfxObjList* l : {&logicNotes, &knowledgeNotes, &modelNotes, &btreeNotes})
      for (int i = 0; i < l->nbElem(); i++) {
        Base* b = l->get(i);
        if (b && b != skip && b->equalName(childName)) return b;
      }
    return nullptr;
  }
  GfxObjList* list = attachmentList(kind);
  if (!list) return nullptr;
  AttachmentHooks* hooks = attachmentHooks();
  for (int i = 0; i < list->nbElem(); i++) {
    Base* att = list->get(i);
    if (!att || att == skip) continue;
    const char* t = hooks->targetName(att);
    if (t && strcmp(t, childName) == 0) return att;
  }
  return nullptr;
}

Base* EntRep::findObject(int typeCode, int objectId) {
  for (GfxObjList* l : {&logics, &knowledges, &models, &btrees, &logicNotes, &knowledgeNotes,
                        &modelNotes, &btreeNotes})
    if (Base* b = l->findByTypeId(typeCode, objectId)) return b;
  return nullptr;
}

Base* EntRep::findById(int objectId) {
  for (GfxObjList* l : {&logics, &knowledges, &models, &btrees, &logicNotes, &knowledgeNotes,
                        &modelNotes, &btreeNotes})
    if (Base* b = l->findById(objectId)) return b;
  return nullptr;
}

void EntRep::forgetLookups() {
  free(lookupName);
  lookupName = nullptr;
  lookupResult = nullptr;
  free(dataLookupName);
  dataLookupName = nullptr;
  dataLookupResult = nullptr;
}

namespace {

// The model-attachment target of one of the type codes named name (exact), or, when exact is
// 0, one of whose nested parents bears the name.
Base* findModelTarget(GfxObjList& models, const int* types, int typeCount, const char* name,
                      int exact) {
  AttachmentHooks* hooks = attachmentHooks();
  for (int i = 0; i < models.nbElem(); i++) {
    Base* t = models.get(i) ? hooks->target(models.get(i)) : nullptr;
    if (!t) continue;
    bool typeOk = false;
    for (int k = 0; k < typeCount; k++) typeOk = typeOk || t->type == types[k];
    if (!typeOk) continue;
    if (t->equalName(name) || (!exact && hooks->hasParentNamed(t, name))) return t;
  }
  return nullptr;
}

}  // namespace

Base* EntRep::findComponent(const char* componentName, int exact) {
  if (!componentName) return nullptr;
  if (lookupName && strcmp(lookupName, componentName) == 0) return lookupResult;
  static const int types[] = {TT_Component, TT_Simulink, TT_GlStudio};
  Base* found = findModelTarget(models, types, 3, componentName, exact);
  if (found) {
    replaceText(&lookupName, componentName);
    lookupResult = found;
  }
  return found;
}

Base* EntRep::findDataModel(const char* modelName, int exact) {
  if (!modelName) return nullptr;
  if (dataLookupName && strcmp(dataLookupName, modelName) == 0) return dataLookupResult;
  static const int types[] = {TT_DataModel};
  Base* found = findModelTarget(models, types, 1, modelName, exact);
  if (found) {
    replaceText(&dataLookupName, modelName);
    dataLookupResult = found;
  }
  return found;
}

namespace {

const char* variableValue(Base* owner, const char* path) {
  BaseObj* coded = dynamic_cast<BaseObj*>(owner);
  UsrInterface* set = coded ? coded->getInterface() : nullptr;
  Variable* v = set && path ? set->findPath(path) : nullptr;
  return v ? v->value : nullptr;
}

}  // namespace

const char* EntRep::getVariable(const char* componentName, const char* path) {
  return variableValue(findComponent(componentName, 1), path);
}

const char* EntRep::getDataModelVariable(const char* dataModelName, const char* path) {
  return variableValue(findDataModel(dataModelName, 1), path);
}

int EntRep::usesObject(int kind, const char* objectName) {
  GfxObjList* list = attachmentList(kind);
  if (!list || !objectName) return 0;
  AttachmentHooks* hooks = attachmentHooks();
  for (int i = 0; i < list->nbElem(); i++) {
    Base* att = list->get(i);
    if (!att) continue;
    Base* t = hooks->target(att);
    const char* n = t ? t->name : hooks->targetName(att);
    if (n && strcmp(n, objectName) == 0) return 1;
  }
  return 0;
}

int EntRep::dropAttachmentsTo(int kind, Base* object) {
  GfxObjList* list = attachmentList(kind);
  if (!list || !object) return 0;
  AttachmentHooks* hooks = attachmentHooks();
  int dropped = 0;
  for (int i = list->nbElem() - 1; i >= 0; i--) {
    Base* att = list->get(i);
    if (att && hooks->target(att) == object) {
      if (kind == TT_EntModl) hooks->registerValidation(att, this, 0);
      list->removeObj(att, MDELETE);
      dropped++;
    }
  }
  if (dropped) forgetLookups();
  return dropped;
}

void EntRep::addAttachmentsUsing(int kind, Base* object, GfxObjList* list) {
  if (!object || !list) return;
  AttachmentHooks* hooks = attachmentHooks();
  for (GfxObjList* l : {&logics, &knowledges, &models, &btrees}) {
    for (int i = 0; i < l->nbElem(); i++) {
      Base* att = l->get(i);
      if (!att || (kind != ALL && att->type != kind)) continue;
      if (hooks->target(att) == object) list->addElem(att, UNIQ);
    }
  }
}

void EntRep::runRegisterHooks() {
  AttachmentHooks* hooks = attachmentHooks();
  for (GfxObjList* l : {&logics, &knowledges, &models, &btrees})
    for (int i = 0; i < l->nbElem(); i++)
      if (l->get(i)) hooks->registerHook(l->get(i));
}

void EntRep::runRefreshHooks(int code) {
  AttachmentHooks* hooks = attachmentHooks();
  for (GfxObjList* l : {&logics, &knowledges, &models, &btrees})
    for (int i = 0; i < l->nbElem(); i++)
      if (l->get(i)) hooks->refreshHook(l->get(i), code);
}

int EntRep::searchReplace(const char* pattern, const char* replacement, int replace,
                          int nameOnly, GfxObjList* hits) {
  if (!pattern) return 0;
  int total = Base::searchCode(pattern, replacement, replace, nameOnly, hits);
  // The fact, event and order lists hold no database objects: a hit lists the entity.
  Array<BaseItem> listHits("listHits");
  int own = facts.searchCode(pattern, replacement, replace, nameOnly, &listHits) +
            events.searchCode(pattern, replacement, replace, nameOnly, &listHits) +
            orders.searchCode(pattern, replacement, replace, nameOnly, &listHits);
  listHits.clear();
  if (!nameOnly)
    own += initCode.searchReplace(pattern, replacement, replace) +
           runtimeCode.searchReplace(pattern, replacement, replace) +
           displayCode.searchReplace(pattern, replacement, replace);
  if (own > 0 && hits) hits->addElem(this, UNIQ);
  total += own;
  if (nameOnly) return total;
  for (GfxObjList* l : {&logics, &knowledges, &models, &btrees, &logicNotes, &knowledgeNotes,
                        &modelNotes, &btreeNotes})
    total += l->searchCode(pattern, replacement, replace, nameOnly, hits);
  return total;
}

void EntRep::replaceClassName(const char* oldName, const char* newName) {
  if (oldName && baseClass && strcmp(baseClass, oldName) == 0) setBaseClass(newName);
}

// --- units ----------------------------------------------------------------------------------

int EntRep::makeUnit(int kind) {
  exportRec->is_unit = 1;
  exportRec->unit_side = (uint8_t)kind;
  return 1;
}

int EntRep::freeUnit() {
  exportRec->is_unit = 0;
  releaseMembers();
  return 1;
}

void EntRep::releaseMembers() {
  for (int i = 0; i < members.nbElem(); i++) {
    EntRep* m = members.get(i);
    if (!m) continue;
    m->setMemberOf(0);
    if (m->unit == this) m->unit = nullptr;
  }
  members.clear();
}

int EntRep::hasMemberName(const char* memberName) const {
  if (!memberName) return 0;
  for (int i = 0; i < memberNames.nbElem(); i++)
    if (memberNames.get(i) && strcmp(memberNames.get(i), memberName) == 0) return 1;
  return 0;
}

void EntRep::setTypeRecursive(int typeCode) {
  for (int i = 0; i < members.nbElem(); i++) members.get(i)->setTypeRecursive(typeCode);
  type = typeCode;
}

// --- default code texts ---------------------------------------------------------------------

const char* EntRep::callbackTemplate() {
  static const char* const text =
      "// Instance Entity callback part\n// function udata() (returning void*) can be used.\n\n"
      "switch (_phase) {\n\n"
      "  case INIT: {\n  } break;\n\n"
      "  case RESET: {\n  } break;\n\n"
      "  case START: {  // when SIM start\n  } break;\n\n"
      "  case PAUSE: {  // when SIM pause\n  } break;\n\n"
      "  case RESUME: { // when SIM resume\n  } break;\n\n"
      "  case STOP: {   // when SIM stop\n  } break;\n\n"
      "  case ENTITY_FOCUS: {\n    Entity* ent = _udata(Entity);\n    (void) ent;\n  } break;\n\n"
      "  case ENTITY_UNFOCUS: {\n    Entity* ent = _udata(Entity);\n    (void) ent;\n  } break;\n\n"
      "  case ENABLE: {\n  } break;\n\n"
      "  case DISABLE: {\n  } break;\n\n"
      "  case CLEAN: {  // at exit\n  } break;\n\n"
      "  case SNAPSHOT: {\n  } break;\n\n"
      "  case RESTORE: {\n  } break;\n\n"
      "  case REBUILD: {\n  } break;\n"
      "}\n";
  return strDup(text);
}

const char* EntRep::cycleTemplate() {
  return strDup(
      "// Part called at every cycle.\n// Return SKIP to avoid processing the entity "
      "behaviors\n\n\n return AGAIN; \n");
}

const char* EntRep::displayTemplate() {
  return strDup(
      "// Put here the code displayable in the 3D window for the current entity.\n// You can "
      "use ogl_draw | hmi_draw objects. this == Entity*\n\n");
}

const char* EntRep::guiTemplate() {
  return strDup(
      "// Parameter: (Entity* caller).\n// Put here the OpenGL code needed for the Entity "
      "display in the GUI Map.\n// Because the code is embedded into a DLL, only caller can be "
      "used.\n\n");
}
