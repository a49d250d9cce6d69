// A scenario's selection and editing state, what of the database it has and uses, and the
// attachments of its entities.
#include "database/scenario.h"
#include "database/scenario_internal.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

#include "core/temp_strings.h"
#include "database/database.h"
#include "database/features.h"
#include "draw/opengl_lib.h"

using namespace scenario_internal;

// --- selection and editing ------------------------------------------------------------------

void ScnRep::unselectAll(int typeCode) {
  if (typeCode == TT_Entity || typeCode == ALL) {
    // Both entities and runtimeEntities are cleared, and the player apart from them because
    // neither loop reaches it. countSelected() looks only at the active entities, so a mark left
    // on another one would not show in its count.
    for (int i = 0; i < entities.nbElem(); i++) entity(i)->select(0);
    for (int i = 0; i < runtimeEntities.nbElem(); i++) runtimeEntities.get(i)->select(0);
    player.select(0);
  }
  if (typeCode == TT_Catalog || typeCode == ALL)
    for (int i = 0; catalog && i < catalog->nbElem(); i++) catalog->get(i)->select(0);
}

// A zero does not prove that nothing is selected, since blocked() gives it too. selCount is
// tested, not summed: entities with counts 3, 0 and 1 add 2 to the result.
int ScnRep::countSelected(int typeCode) {
  if (blocked()) return 0;
  int n = 0;
  if (typeCode == TT_Entity || typeCode == ALL)
    for (int i = 0; i < activeCount(); i++) n += activeEntity(i)->selCount > 0;
  if (typeCode == TT_Catalog || typeCode == ALL)
    for (int i = 0; catalog && i < catalog->nbElem(); i++) n += catalog->get(i)->selCount > 0;
  return n;
}

// Unlike countSelected(), this ignores blocked() and reads entities directly instead of the active
// ones, so marks in runtimeEntities and on the player are left out.
int ScnRep::countSelected2() {
  int n = 0;
  for (int i = 0; i < entities.nbElem(); i++) n += entity(i)->selCount > 0;
  for (int i = 0; catalog && i < catalog->nbElem(); i++) n += catalog->get(i)->selCount > 0;
  return n;
}

// Returns how many objects qualify, not how many changed: with 5 active entities of which 2 are
// already selected, select(1) runs 3 times and the result is 5. The two type codes are handled one
// at a time; ALL matches neither branch and gives 0.
int ScnRep::selectAll(int typeCode) {
  if (blocked()) return 0;
  int n = 0;
  if (typeCode == TT_Entity) {
    const bool live = designRunIsLive();
    for (int i = 0; i < activeCount(); i++) {
      EntRep* e = activeEntity(i);
      // While a design run is live, an entity that is neither visible nor selected stays
      // unselected and uncounted.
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
  // The result is the scenario's own member, refilled on each call: the caller must not delete it,
  // and must take what it needs before calling again.
  selection.clear();
  for (int i = 0; i < activeCount(); i++)
    if (activeEntity(i)->selCount > 0) selection.addElem(activeEntity(i)->exportRec);
  return &selection;
}

void ScnRep::mouseMoveEntities(int x, int y, int mode) {
  if (blocked()) return;
  for (int i = 0; i < activeCount(); i++) {
    EntRep* e = activeEntity(i);
    // Any mode other than ALL and ALL_SELECTED moves nothing. The qualified name pins the call to
    // the EntBase version of moveTo, with no virtual dispatch.
    if (mode == ALL || (mode == ALL_SELECTED && e->selCount > 0)) e->EntBase::moveTo(x, y);
  }
}

void ScnRep::setEditState(int state) {
  editState = state;
  ogl_drw.scenarioFlag = state;
}

void ScnRep::setDrawScale(float value) {
  drawScale = value;
  // The map is told only when both the seam and this scenario's map area exist; the member and the
  // ogl_drw copy are set in either case, so the scale can be set before there is a map.
  if (MapAreaSeam* maps = mapAreaSeam(); maps && mapArea) maps->setDrawScale(mapArea, value);
  ogl_drw.scaleFactor = value;
}

void ScnRep::setViewFromMap() {
  MapAreaSeam* maps = mapAreaSeam();
  if (!maps || !mapArea) return;
  int w = 0, h = 0;
  maps->getViewport(mapArea, &w, &h);
  double x = 0, y = 0;
  // The view centre is the world point under the middle of the viewport: 801 by 600 asks for
  // (400.5, 300), the 2.0 keeping the half pixel. If the conversion fails, the former centre
  // stays, yet the scale is still taken and viewSet still raised.
  if (maps->screenToWorld(mapArea, w / 2.0, h / 2.0, &x, &y)) {
    viewCentre.x = x;
    viewCentre.y = y;
  }
  viewScale = maps->getScale(mapArea);
  viewSet = 1;
}

int ScnRep::isFirstScenario() {
  // A scenario without a database, or asked before the database lists any, counts as the first.
  if (!database || database->scenarios.nbElem() == 0) return 1;
  return database->scenarios.get(0) == this;
}

int ScnRep::catalogIsShared() { return database ? database->catalogShared : 0; }
int ScnRep::mapIsShared() { return database ? database->mapShared : 0; }

// This query and those after it test only the database pointer; the part behind it is dereferenced
// unchecked, so a database must have its parts in place before they are called.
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

// Stops at the first user found, looking through the entities, then the catalog, then the player.
// The result is whatever nonzero value usesObject() gave, so test it for zero and do not compare
// it with 1.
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
  // kind matters only in the second branch: TT_Model passes TT_EntModl there, and a type code
  // outside the switch passes ALL.
  forAllEntities(false, [&](EntRep* e) {
    if (targeted)
      e->collectUsers(typeCode, object, list);
    else
      e->addAttachmentsUsing(kind, object, list);
  });
}

void ScnRep::refreshModels() {
  forAllEntities(false, [](EntRep* e) {
    // Only shape kinds 4 and 5 with a nonzero symbol code are bound again; the targets are marked
    // for each visited entity, after any such binding.
    if (e->symbolCode != 0 && (e->shapeKind == 4 || e->shapeKind == 5))
      e->bindModelEntry(e->shapeKind, e->symbolCode, 0);
    e->markModelTargets();
  });
}

void ScnRep::refreshAttachments() {
  // The player and runtimeEntities are not visited here.
  for (int i = 0; i < entities.nbElem(); i++) entity(i)->runRefreshHooks(0);
  for (int i = 0; catalog && i < catalog->nbElem(); i++) catalog->get(i)->runRefreshHooks(0);
}

void ScnRep::collectAttachments() {
  forAllEntities(false, [](EntRep* e) { e->runRegisterHooks(); });
}

int ScnRep::searchReplace(const char* pattern, const char* text, int replace, int nameOnly,
                          int flags, GfxObjList* list) {
  int total = 0;
  // The bits of flags combine: 6 searches the scenario's own texts and its entities, while 0
  // leaves just the parts and the roads. listHits is never read; the counts come from the return
  // values, and the scenario stands in the list for its items.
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
  // The text is 6 characters longer than folder and name together: "db" and "A" give "db/A.html",
  // 9 characters.
  char* s = strGetNew((int)(strlen(folder) + strlen(name ? name : "") + 8));
  snprintf(s, strlen(folder) + strlen(name ? name : "") + 9, "%s/%s.html", folder,
           name ? name : "");
  return s;
}
