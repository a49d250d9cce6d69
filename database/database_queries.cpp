// Questions the database answers about everything it holds (look-ups by type, id, name and
// selection), the bookkeeping that unlinks and removes objects wherever they are held, the
// whole-database checks and the queries of the code generator. Every walk follows a fixed
// member order; the first hit or the first error wins.
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/folders.h"
#include "core/identifiers.h"
#include "core/strings.h"
#include "core/temp_strings.h"
#include "core/type_codes.h"
#include "database/batches_db_part.h"
#include "database/database.h"
#include "database/features.h"
#include "database/hmi_db_part.h"
#include "database/viewers_db_part.h"
#include "database/preferences.h"
#include "database/scenario.h"
#include "dbobj/obj_list.h"

// --- look-ups -------------------------------------------------------------------------------

Base* Database::findObject(int type, int id) {
  // Scenarios come first, then the shared catalog, then the members in the listed order, so an
  // object held in two places is found at its scenario. The hmi, runLogs and userClasses members
  // are not searched here.
  for (int i = 0; i < scenarios.nbElem(); i++)
    if (Base* hit = scenarios.get(i)->findObject(type, id)) return hit;
  for (int i = 0; i < catalog.nbElem(); i++) {
    EntRep* e = catalog.get(i);
    // An entry is compared itself before its findObject is asked for what it holds.
    if (e->type == type && e->id == id) return e;
    if (Base* hit = e->findObject(type, id)) return hit;
  }
  for (DbPart* p : {logics, knowledge, behaviourTrees, models, graphs, patterns, sqlSchemas,
                    viewers, batches, networks, navigation})
    if (Base* hit = p->findObject(type, id)) return hit;
  return nullptr;
}

// Returns one object even when several are selected: the first hit in walk order. A null result
// means that no holder walked here reported a selected object of this type.
Base* Database::findSelected(int type) {
  // Scenarios are the database's own elements, so their selCount is read directly. The branch
  // returns either way, and no scenario or member is asked for an object of this type.
  if (type == TT_Scenario) {
    for (int i = 0; i < scenarios.nbElem(); i++)
      if (scenarios.get(i)->selCount > 0) return scenarios.get(i);
    return nullptr;
  }
  for (int i = 0; i < scenarios.nbElem(); i++)
    if (Base* hit = scenarios.get(i)->getSelectedOf(type)) return hit;
  for (DbPart* p : {logics, knowledge, models, graphs, behaviourTrees, patterns, sqlSchemas,
                    batches, navigation, networks})
    if (Base* hit = p->findSelected(type)) return hit;
  return nullptr;
}

// The caller owns the returned list and must delete it. An empty selection gives null instead of
// an empty list, so test the pointer before walking it.
GfxObjList* Database::getAllSelected() {
  GfxObjList* out = new GfxObjList("Database::getAllSelected");
  for (int i = 0; i < scenarios.nbElem(); i++) {
    GfxObjList* part = scenarios.get(i)->getAllSelected();
    if (!part) continue;
    // UNIQ keeps an object reported by two scenarios from being listed twice. Only the partial
    // list is deleted afterwards; its elements live on in the result.
    for (int k = 0; k < part->nbElem(); k++) out->addElem(part->get(k), UNIQ);
    delete part;
  }
  for (DbPart* p : {logics, knowledge, models, graphs, behaviourTrees, patterns, sqlSchemas,
                    batches, navigation, networks})
    p->addSelected(out);
  if (out->nbElem() == 0) {
    delete out;
    return nullptr;
  }
  return out;
}

// Adds up the scenarios and the navigation member only. Selections in logics, graphs and the other
// members are not part of the number, so 0 here does not mean that getAllSelected returns null.
int Database::countSelected() {
  int n = 0;
  for (int i = 0; i < scenarios.nbElem(); i++) n += scenarios.get(i)->countSelected(ALL);
  return n + navigation->countSelected();
}

void Database::unselectAll() {
  for (int i = 0; i < scenarios.nbElem(); i++) {
    ScnRep* s = scenarios.get(i);
    // The scenario's own selection is cleared apart from that of its content: findSelected reads
    // selCount of the scenario itself.
    s->select(0);
    s->unselectAll(ALL);
  }
  for (DbPart* p : {userClasses, logics, knowledge, behaviourTrees, models, graphs, patterns,
                    sqlSchemas, viewers, batches, networks, navigation})
    p->unselectAll();
}

ScnRep* Database::findScenarioById(int scenarioId) {
  for (int i = 0; i < scenarios.nbElem(); i++)
    if (scenarios.get(i)->id == scenarioId) return scenarios.get(i);
  return nullptr;
}

// Compares whole names with case. Null and empty names return early, so an unnamed entry is never
// reported as a match; setCatalogShared relies on this when it merges entries.
EntRep* Database::findCatalogEntry(const char* entryName) {
  if (!entryName || !*entryName) return nullptr;
  for (int i = 0; i < catalog.nbElem(); i++) {
    EntRep* e = catalog.get(i);
    if (e->name && strcmp(e->name, entryName) == 0) return e;
  }
  return nullptr;
}

EntRep* Database::findCatalogEntryById(int entryId) {
  for (int i = 0; i < catalog.nbElem(); i++)
    if (catalog.get(i)->id == entryId) return catalog.get(i);
  return nullptr;
}

// Tolerates a null list and null slots, and returns the first element with a positive selCount.
Base* Database::findFirstSelected(GfxObjList* list) {
  if (!list) return nullptr;
  for (int i = 0; i < list->nbElem(); i++)
    if (list->get(i) && list->get(i)->selCount > 0) return list->get(i);
  return nullptr;
}

// One list is passed through all scenarios and collects their answers. Unlike getAllSelected it is
// returned even when empty, and the caller has to delete it.
GfxObjList* Database::getBehaviorsUsing(int type, Base* object) {
  GfxObjList* out = new GfxObjList("Database::getBehaviorsUsing");
  for (int i = 0; i < scenarios.nbElem(); i++) scenarios.get(i)->getBehaviorsUsing(type, object, out);
  return out;
}

// The first scenario that reports a use ends the walk. The name is handed on as it is, null
// included, as in the three queries that follow.
int Database::usesLogic(const char* n) {
  for (int i = 0; i < scenarios.nbElem(); i++)
    if (scenarios.get(i)->usesLogic(n)) return 1;
  return 0;
}

int Database::usesKnowledge(const char* n) {
  for (int i = 0; i < scenarios.nbElem(); i++)
    if (scenarios.get(i)->usesKnowledge(n)) return 1;
  return 0;
}

int Database::usesBehaviourTree(const char* n) {
  for (int i = 0; i < scenarios.nbElem(); i++)
    if (scenarios.get(i)->usesBehaviourTree(n)) return 1;
  return 0;
}

int Database::usesModel(const char* n) {
  for (int i = 0; i < scenarios.nbElem(); i++)
    if (scenarios.get(i)->usesModel(n)) return 1;
  return 0;
}

// The result is a truth value, not a dependable count: with a shared catalog of three entries it
// is 3, with separate catalogs holding three entries it is 1.
int Database::hasCatalogEntries() {
  if (catalogShared) return catalog.nbElem();
  for (int i = 0; i < scenarios.nbElem(); i++)
    if (scenarios.get(i)->catalogCount() > 0) return 1;
  return 0;
}

int Database::hasEntities() {
  for (int i = 0; i < scenarios.nbElem(); i++)
    if (scenarios.get(i)->entityCount() > 0) return 1;
  return 0;
}

BaseItem* Database::findSprite(int kind, const char* name) {
  if (!name || !*name) return nullptr;
  HmiDbPart* h = hmiPart();
  return h ? h->findSprite(kind, name) : nullptr;
}

// --- bookkeeping ----------------------------------------------------------------------------

void Database::unlinkObject(Base* object) {
  // While the database is closing, links are not chased through the scenarios; removeObject skips
  // its scenario steps under the same flag.
  if (!object || closing) return;
  for (int i = 0; i < scenarios.nbElem(); i++) scenarios.get(i)->unlink(object);
}

// Links are cut first, then the holder is found: a scenario for its own entities, the shared
// catalog for its entries, otherwise the first member that accepts the object. Treat the pointer
// as dead after the call.
void Database::removeObject(Base* object) {
  if (!object) return;
  // The type is read up front, while the object is sure to exist, and decides which of the two
  // removal routes is taken.
  const int type = object->type;
  const bool isEntity = type == TT_Entity || type == TT_Catalog;
  if (!closing) {
    // All scenarios drop their links before any of them removes the object, so that none is left
    // pointing at it.
    for (int i = 0; i < scenarios.nbElem(); i++) scenarios.get(i)->unlink(object);
    if (isEntity) {
      // The scenario that holds the entity deletes it (and its members); nothing may touch
      // the object afterwards.
      for (int i = 0; i < scenarios.nbElem(); i++) {
        ScnRep* s = scenarios.get(i);
        // A catalog counts as the scenario's own only if it is not the database's list. Without
        // that test the first scenario would claim a shared entry and the catalog branch below
        // would not be reached.
        bool own = s->entities.hasElem(object) ||
                   (s->catalog && s->catalog != &catalog &&
                    s->catalog->hasElem(static_cast<EntRep*>(object)));
        if (own) {
          s->removeFromContent(object);
          return;
        }
      }
    } else {
      // Other objects may appear in several scenarios, so each one takes the object out of its
      // content. The member that manages it is asked last.
      for (int i = 0; i < scenarios.nbElem(); i++) scenarios.get(i)->removeFromContent(object);
    }
  }
  // A shared catalog entry goes with the catalog.
  if (isEntity && catalog.hasElem(static_cast<EntRep*>(object))) {
    EntRep* e = static_cast<EntRep*>(object);
    // Members that name this entry as their unit are detached before it is deleted, or they would
    // keep a dangling pointer. A member whose unit is another entry is left alone.
    for (int i = 0; i < e->members.nbElem(); i++) {
      EntRep* m = e->members.get(i);
      if (m->unit == e) m->unit = nullptr;
    }
    e->clear();
    catalog.delItem(e, MDELETE);
    return;
  }
  // A member answers non-zero when it has removed the object, which ends the walk so that no later
  // member is handed a pointer that may be gone.
  for (DbPart* p : {logics, knowledge, behaviourTrees, models, graphs, patterns, sqlSchemas,
                    viewers, batches, networks, navigation})
    if (p->removeObject(object)) return;
}

namespace {

// The scenarios let go of the object before its manager removes it; in the reverse order they
// would be handed an object that may no longer exist.
void dropEverywhere(Database* db, Base* object, DbPart* manager) {
  if (!object) return;
  for (int i = 0; i < db->scenarios.nbElem(); i++) db->scenarios.get(i)->removeFromContent(object);
  manager->removeObject(object);
}

}  // namespace

void Database::removeLogic(Base* object) { dropEverywhere(this, object, logics); }
void Database::removeKnowledge(Base* object) { dropEverywhere(this, object, knowledge); }
void Database::removeBehaviourTree(Base* object) { dropEverywhere(this, object, behaviourTrees); }
void Database::removeModel(Base* object) { dropEverywhere(this, object, models); }

// This and the four methods after it address one member only. Unlike removeLogic and its siblings
// they do not take the object out of the scenarios' content.
void Database::removeFromGraphs(Base* object) {
  if (object) graphs->removeObject(object);
}
void Database::removeFromViewers(Base* object) {
  if (object) viewers->removeObject(object);
}
void Database::removeFromSql(Base* object) {
  if (object) sqlSchemas->removeObject(object);
}
void Database::removeFromPatterns(Base* object) {
  if (object) patterns->removeObject(object);
}
void Database::removeFromBatches(Base* object) {
  if (object) batches->removeObject(object);
}

// Cuts links to the object in these members without removing it from any of them. Scenarios are
// not told here; unlinkObject does that.
void Database::forgetEverywhere(Base* object) {
  if (!object) return;
  for (DbPart* p : {graphs, patterns, sqlSchemas, networks, navigation, viewers, batches})
    p->unlinkObject(object);
}

void Database::replaceClassName(const char* oldName, const char* newName) {
  for (int i = 0; i < scenarios.nbElem(); i++) scenarios.get(i)->replaceClassName(oldName, newName);
  for (int i = 0; i < catalog.nbElem(); i++) catalog.get(i)->replaceClassName(oldName, newName);
}

int Database::searchReplace(const char* pattern, const char* text, int replace, int nameOnly,
                            int flags, GfxObjList* list) {
  int total = 0;
  for (int i = 0; i < scenarios.nbElem(); i++)
    total += scenarios.get(i)->searchReplace(pattern, text, replace, nameOnly, flags, list);
  // With separate catalogs the entries belong to the scenarios, so the database's list is walked
  // only while it is shared. The result is the sum of what all walked holders report.
  if (catalogShared)
    for (int i = 0; i < catalog.nbElem(); i++)
      total += catalog.get(i)->searchReplace(pattern, text, replace, nameOnly, list);
  return total;
}

// --- checks ---------------------------------------------------------------------------------

const char* Database::checkAll() {
  // The first message ends the whole check, so the HMI rules further down are reached only when
  // every scenario and member has passed.
  for (int i = 0; i < scenarios.nbElem(); i++)
    if (const char* msg = scenarios.get(i)->check()) return msg;
  for (DbPart* p : {logics, knowledge, behaviourTrees, models, graphs, patterns, sqlSchemas, hmi,
                    networks, navigation, runLogs, viewers, batches})
    if (const char* msg = p->check()) return msg;
  // HMI consistency (nothing to check without the HMI's member).
  HmiDbPart* h = hmiPart();
  if (!h) return nullptr;
  ViewersDbPart* v = viewersPart();
  const int sprites = h->spriteCount();
  // With the option on, these are the conditions under which hmiDrawMode returns 0. The viewer
  // rules are then skipped.
  if (options.usedSpritesOnly && (h->drawsOnItsOwn() || hasActiveBatch() || sprites == 0))
    return nullptr;
  const char* result = nullptr;
  if (h->spriteCountOfKind(16) > 0) {
    // A missing viewers member counts as -1, like an absent viewer, and leads to the advice to add
    // one. Exactly 0 passes, and a positive state asks for it to be disabled.
    const int osg = v ? v->viewerState(5) : -1;
    if (osg < 0)
      result = "Add a disabled OsgViewer when using GdiOsg in HMI";
    else if (osg > 0)
      result = "Disable OsgViewer when using GdiOsg in HMI";
  }
  // Tested last and assigned without looking at the result so far, so this message replaces the
  // earlier one when both rules are broken.
  if (sprites > 0 && v && v->viewerState(2) > 0 && !v->viewerAllowsMix(2))
    result = "Cannot mix Layer OpenGL and HMI\nUse Layer GLUT with OpenGL Viewer";
  return result ? strDup(result) : nullptr;
}

const char* Database::checkDataAll() {
  for (int i = 0; i < scenarios.nbElem(); i++)
    if (const char* msg = scenarios.get(i)->checkData()) return msg;
  for (DbPart* p : {logics, knowledge, behaviourTrees, models, graphs, patterns, sqlSchemas,
                    networks, navigation, runLogs, viewers, batches})
    if (const char* msg = p->checkData()) return msg;
  return nullptr;
}

int Database::hasActiveBatch() {
  BatchesDbPart* b = batchesPart();
  return b && b->hasActiveBatch() ? 1 : 0;
}

// With the option off the answer is 1 without looking at the HMI. With it on, 0 means nothing to
// draw and any other value is the sprite count, so four sprites give 4.
int Database::hmiDrawMode() {
  if (!options.usedSpritesOnly) return 1;
  HmiDbPart* h = hmiPart();
  if (!h || h->drawsOnItsOwn() || hasActiveBatch()) return 0;
  return h->spriteCount();
}

int Database::hmiUsesSprite(int kind) {
  HmiDbPart* h = hmiPart();
  if (!h || h->drawsOnItsOwn()) return 0;
  return h->spriteCountOfKind(kind) > 0 ? 1 : 0;
}

// With the option off, features count as used even if no scenario has any. usesFeatureKind does
// not consult the option and reports real content only.
int Database::usesFeatures() {
  if (!options.usedFeaturesOnly) return 1;
  for (int i = 0; i < scenarios.nbElem(); i++)
    if (scenarios.get(i)->usesFeatures()) return 1;
  return 0;
}

int Database::usesFeatureKind(int kind) {
  for (int i = 0; i < scenarios.nbElem(); i++) {
    ScnFeatures* set = scenarios.get(i)->features;
    FeatureMgr* m = set ? set->findById(kind) : nullptr;
    if (m && m->count() > 0) return 1;
  }
  return 0;
}

void Database::countFeatureUse() {
  FeatureLibs* libs = featureLibs();
  if (!libs) return;
  // The counts are reset once, before the loop, because every scenario adds to the same libraries.
  // A reset inside the loop would keep the last scenario's use only.
  libs->resetUse();
  for (int i = 0; i < scenarios.nbElem(); i++)
    if (ScnFeatures* set = scenarios.get(i)->features) set->countUse();
}

void Database::countSpriteUse() {
  if (HmiDbPart* h = hmiPart()) h->countSpriteUse();
}

void Database::refreshModels() {
  for (int i = 0; i < scenarios.nbElem(); i++) scenarios.get(i)->refreshModels();
}

// --- generated sources ----------------------------------------------------------------------

void Database::describe(std::ostream& report) {
  report << "Database <" << preferences()->defaultDbName << ">: ";
  for (int i = 0; i < scenarios.nbElem(); i++) scenarios.get(i)->describe(report);
  report << "\n";
}

const char* Database::generatedFolder() {
  const char* nimbrel = getNimbrelDir();
  ViewersDbPart* v = viewersPart();
  // The Nimbrel folder is taken only if its directory is known and the current viewer is a Nimbrel
  // one; any other case falls back to the folder from the preferences.
  if (nimbrel && v && v->currentIsNimbrel()) return strAdd(nimbrel, "/Gen");
  return strDupTemp(preferences()->genFolder);
}

namespace {

const char* generatedPath(Database* db, const char* name, const char* suffix) {
  const char* base = name;
  // A null name falls back to the target name, and an empty target name to the default database
  // name. An empty string passed as name is kept.
  if (!base) base = db->options.targetName[0] ? db->options.targetName : preferences()->defaultDbName;
  // The folder is copied into a string before more temporary texts are requested. With folder
  // "out" and identifier "Alpha", genHeaderPath gives "out/Alpha_hdr.h".
  std::string folder = db->generatedFolder();
  const char* ident = strToIdentifier(base, nullptr);
  return strAdd(folder.c_str(), "/", strAdd(ident ? ident : "", suffix));
}

}  // namespace

const char* Database::genHeaderPath(const char* n) { return generatedPath(this, n, "_hdr.h"); }
const char* Database::genCodePath(const char* n) { return generatedPath(this, n, "_code.cpp"); }
const char* Database::genIntfPath(const char* n) { return generatedPath(this, n, "_intf.cpp"); }

void Database::addGeneratedName(const char* n) {
  // The list holds its own strdup copy, so the caller may reuse its buffer. clearGeneratedNames
  // releases these copies with MFREE, so do not add text from new or a literal.
  if (n) generatedNames.addElem(strdup(n));
}

int Database::isGeneratedName(const char* n) {
  if (!n) return 0;
  for (int i = 0; i < generatedNames.nbElem(); i++)
    if (generatedNames.get(i) && strcmp(generatedNames.get(i), n) == 0) return 1;
  return 0;
}

void Database::clearGeneratedNames() { generatedNames.clean(MFREE); }

void Database::refreshAttachments() {
  for (int i = 0; i < scenarios.nbElem(); i++) scenarios.get(i)->refreshAttachments();
  for (int i = 0; i < catalog.nbElem(); i++) catalog.get(i)->runRefreshHooks(0);
}
