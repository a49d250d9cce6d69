// The entity: its construction and clearing, its naming, its display (symbol, picture, 3-D
// model), its behaviour pages, its relink, update and checks, its units and the default texts
// of its code.
#include "database/entity.h"
#include "database/entity_track.h"
#include "database/plan_validation.h"
#include "dbobj/plan_point.h"
#include "database/entity_internal.h"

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

using namespace entity_internal;

void ArrayDestroy<EntRep>::destroy(EntRep* entity) { delete entity; }

namespace {

bool extensionIn(const char* path, const char* const* list) {
  if (!path || !*path) return false;
  for (const char* const* e = list; *e; e++)
    if (pathCheckExt(path, *e)) return true;
  return false;
}

const char* const kPictureExts[] = {"tga", "png", "jpg", nullptr};
const char* const kModelExts[] = {"tga", "3ds", "flt", "osg", "obj", "ive", "dae", "xml", nullptr};

}  // namespace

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
