// The runtime entity list.
#include "engine/entity/cv_entity_list.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/type_codes.h"
#include "database/entity.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_scenario.h"
#include "engine/entity/entity_hooks.h"
#include "engine/kernel/engine_clock.h"
#include "engine/kernel/rtc.h"
#include "engine/kernel/snapshot_stream.h"

int entityListCleanups = 0;
int entityListDeletes = 1;

namespace {

bool createdAtRunTime(Cv_Entity* e) {
  return e && e->db && e->db->exportRec && e->db->exportRec->rt_clone;
}

bool isUnitMember(Cv_Entity* e) {
  if (e->db && e->db->unit && e->db->memberOfId()) return true;
  return e->exportRec && e->exportRec->member_of;
}

}  // namespace

Cv_EntityList::Cv_EntityList() : entities("entities", 20, 100), removed("removed", 20, 100) {
  entities.mode = MKEEP;
  removed.mode = MKEEP;
}

Cv_EntityList::~Cv_EntityList() {
  release();
  while (removed.nbElem() > 0) {
    RemovedEntity* r = removed.take(0);
    if (entityListDeletes) destroy(r->entity);
    delete r;
  }
  removed.release(MKEEP);
}

void Cv_EntityList::destroy(Cv_Entity* e) {
  if (!e) return;
  if (cv_rtc) cv_rtc->deleted++;
  if (!entityListDeletes) return;
  EntRep* copy = createdAtRunTime(e) ? e->db : nullptr;
  delete e;
  delete copy;
}

Cv_Entity* Cv_EntityList::build(Cv_Entity* e, EntRep* d, Cv_Scenario* scen) {
  if (!e) return nullptr;
  e->scenario = scen;
  e->entity = e;
  e->db = d;
  if (d) {
    if (char* pending = d->pendingName) {
      d->pendingName = nullptr;
      if (!d->name || std::strcmp(d->name, pending) != 0) d->rename(pending, 0);
      std::free(pending);
    }
    e->disabled = d->exportRec && d->exportRec->enabled == 0 ? 1 : 0;
  }
  e->build();
  return e;
}

Cv_Entity* Cv_EntityList::create(EntRep* d, Cv_Scenario* scen) {
  if (!d || !scen || findById(d->id)) return nullptr;
  const char* cls = d->baseClassName();
  Cv_Entity* e = scen->createEntity(cls && *cls ? cls : "Entity", d->type, d->id);
  if (!e) return nullptr;
  build(e, d, scen);
  add(e);
  return e;
}

int Cv_EntityList::add(Cv_Entity* e) {
  if (!e) return 0;
  e->bindExport(usesPool);
  if (cv_rtc) {
    // The statistics count running entities: a template list (no pool) holds none.
    if (usesPool) cv_rtc->created++;
    if (cv_rtc->userCallback) cv_rtc->userCallback("_NewEnt", e);
  }
  if (entities.hasElem(e)) return 0;
  return entities.addElem(e);
}

void Cv_EntityList::remove(Cv_Entity* e) {
  if (!e) return;
  // One created at run time waits `countdown` clean-up passes; one loaded from the database
  // waits (passes -1) for the list's clear, so that it is deleted once and never leaked.
  if (e->exportRec && entities.hasElem(e)) {
    bool listed = false;
    for (int i = 0; i < removed.nbElem(); i++) listed = listed || removed.get(i)->entity == e;
    if (!listed) removed.addElem(new RemovedEntity{createdAtRunTime(e) ? countdown : -1, e});
  }
  e->releaseExport();
  if (cv_rtc) cv_rtc->unfocus(e);
  if (cv_rtc && cv_rtc->patterns) cv_rtc->patterns->forgetEntity(e);
  entities.delItem(e, MKEEP);
}

Cv_Entity* Cv_EntityList::findByName(const char* name) const {
  if (!name) return nullptr;
  for (int i = 0; i < entities.nbElem(); i++) {
    Cv_Entity* e = entities.get(i);
    if (e->db && e->db->name && std::strcmp(e->db->name, name) == 0) return e;
  }
  return nullptr;
}

Cv_Entity* Cv_EntityList::findById(int id) const {
  for (int i = 0; i < entities.nbElem(); i++) {
    if (entities.get(i)->id == id) return entities.get(i);
  }
  return nullptr;
}

int Cv_EntityList::nextId(int id) const {
  for (int i = 0; i + 1 < entities.nbElem(); i++) {
    if (entities.get(i)->id == id) return entities.get(i + 1)->id;
  }
  return 0;
}

void Cv_EntityList::tic(int second) {
  // 1. The entity at an index is read again after a removal: the one that moved into its
  //    place is stepped in the same pass.
  int i = 0;
  while (i < entities.nbElem()) {
    Cv_Entity* e = entities.get(i);
    if (e->exportRec && e->exportRec->is_frozen) {
      e->lastTime = getCurrentTime();
      i++;
      continue;
    }
    if (!e->disabled && e->step(second) == QUIT) {
      // Deactivated and removed by the step itself (a delayed removal) or here.
      if (entities.indexOf(e) == i) {
        e->deactivate(QUIT);
        remove(e);
      }
      continue;
    }
    if (i < entities.nbElem() && entities.get(i) == e) {
      i++;
    }
  }
  // 2. The clean-up pass.
  entityListCleanups++;
  if (entityListCleanups > 10 && entityListDeletes) {
    entityListCleanups = 0;
    int k = 0;
    while (k < removed.nbElem()) {
      RemovedEntity* r = removed.get(k);
      if (r->passes >= 0) r->passes--;
      if (r->passes == 0) {
        removed.take(k);
        destroy(r->entity);
        delete r;
        continue;
      }
      k++;
    }
  }
}

void Cv_EntityList::init(int phase, MData* data) {
  for (int i = 0; i < entities.nbElem(); i++) entities.get(i)->init(phase, data);
}

void Cv_EntityList::relink() {
  for (int i = 0; i < entities.nbElem(); i++) entities.get(i)->relink();
}

void Cv_EntityList::dump(FILE* stream) {
  for (int i = 0; i < entities.nbElem(); i++) entities.get(i)->dump(stream);
}

void Cv_EntityList::draw() {
  for (int i = 0; i < entities.nbElem(); i++) {
    if (!entities.get(i)->disabled) entities.get(i)->draw();
  }
}

namespace {

// A disabled entity never initiated gets its first initiation without activation.
void firstInitiation(Cv_Entity* e, Event* event) {
  e->loadExport();
  e->init(INIT, event);
  e->loadFacts();
  e->first = -1;
}

}  // namespace

void Cv_EntityList::initiateAll(Event* event, Cv_Scenario* scen) {
  // In a replay the recording's restorations take this run's start event.
  Logger* logger = cv_rtc ? cv_rtc->logger : nullptr;
  if (logger && !logger->inMode(RTC_LoggerReplaying)) logger = nullptr;
  for (int i = 0; i < entities.nbElem(); i++) {
    Cv_Entity* e = entities.get(i);
    if (logger) logger->updateRestore(e, event);
    if (!e->disabled) {
      e->initiateEntity(event, scen, false);
    } else if (e->first == 1) {
      firstInitiation(e, event);
    }
  }
}

void Cv_EntityList::activateAll(Event* event, int how) {
  (void)how;
  for (int i = 0; i < entities.nbElem(); i++) {
    Cv_Entity* e = entities.get(i);
    if (!e->disabled) {
      e->activate(event, e->scenario);
    } else if (e->first == 1) {
      firstInitiation(e, event);
    }
  }
}

void Cv_EntityList::activateModels(Event* event) {
  for (int i = 0; i < entities.nbElem(); i++) {
    Cv_Entity* e = entities.get(i);
    if (e->disabled) continue;
    for (int k = 0; k < e->models.nbElem(); k++) e->models.get(k)->activate(event, e);
  }
}

void Cv_EntityList::forEnabled(void (Cv_Entity::*operation)()) {
  for (int i = 0; i < entities.nbElem(); i++) {
    if (!entities.get(i)->disabled) (entities.get(i)->*operation)();
  }
}

void Cv_EntityList::start() { forEnabled(&Cv_Entity::start); }
void Cv_EntityList::pause() { forEnabled(&Cv_Entity::pause); }
void Cv_EntityList::resume() { forEnabled(&Cv_Entity::resume); }
void Cv_EntityList::stop() { forEnabled(&Cv_Entity::stop); }

void Cv_EntityList::passFocus(Event* event, int phase) {
  for (int i = 0; i < entities.nbElem(); i++) {
    Cv_Entity* e = entities.get(i);
    if (event && event->data == e) e->init(phase, event);
  }
  for (int i = 0; i < entities.nbElem(); i++) {
    Cv_Entity* e = entities.get(i);
    for (int k = 0; k < e->models.nbElem(); k++) e->models.get(k)->init(phase, event);
  }
}

void Cv_EntityList::focus(Event* event) { passFocus(event, ENTITY_FOCUS); }
void Cv_EntityList::unfocus(Event* event) { passFocus(event, ENTITY_UNFOCUS); }

void Cv_EntityList::dispatchToEnabled(Event* event, int target) {
  for (int i = 0; i < entities.nbElem(); i++) {
    Cv_Entity* e = entities.get(i);
    if (e->exportRec && e->exportRec->enabled) e->dispatchEvent(event, target);
  }
}

int Cv_EntityList::dispatchFactAll(Fact* fact, int target) {
  if (!fact) return 0;
  // A dispatch may fire points whose code removes entities: every entity of the list as it
  // was is served once while it is still in the list.
  std::vector<Cv_Entity*> all;
  for (int i = 0; i < entities.nbElem(); i++) all.push_back(entities.get(i));
  int took = 0;
  for (Cv_Entity* e : all) {
    if (entities.hasElem(e) && e->dispatchFact(fact, target)) took++;
  }
  return took;
}

int Cv_EntityList::setUserData(const char* entityName, int kind, UsrInterface* set) {
  Cv_Entity* e = findByName(entityName);
  if (!e) return 0;
  e->setUserData(kind, set);
  return 1;
}

int Cv_EntityList::userUpdate(const char* entityName) {
  Cv_Entity* e = findByName(entityName);
  return e ? e->userUpdate() : 0;
}

void Cv_EntityList::rebuildUnits() {
  // Members and masters of units (their runtime behaviour comes with the unit operations):
  // each member finds its master by the unit's id.
  for (int i = 0; i < entities.nbElem(); i++) entities.get(i)->members.clear();
  for (int i = 0; i < entities.nbElem(); i++) {
    Cv_Entity* e = entities.get(i);
    e->master = nullptr;
    if (!isUnitMember(e) || !e->db) continue;
    Cv_Entity* unit = findById(e->db->memberOfId());
    if (unit && unit != e) {
      e->master = unit;
      unit->members.addElem(e, UNIQ);
    }
  }
}

void Cv_EntityList::resize() {
  for (int i = 0; i < entities.nbElem(); i++) {
    Cv_Entity* e = entities.get(i);
    if (!e->disabled && e->exportRec && e->exportRec->shown) e->resize();
  }
}

void Cv_EntityList::clear(int how) {
  (void)how;
  for (int i = 0; i < entities.nbElem(); i++) {
    Cv_Entity* e = entities.get(i);
    if (!isUnitMember(e)) e->deactivate(QUIT);
  }
  while (entities.nbElem() > 0) {
    Cv_Entity* e = entities.take(0);
    e->releaseExport();
    destroy(e);
  }
  while (removed.nbElem() > 0) {
    RemovedEntity* r = removed.take(0);
    destroy(r->entity);
    delete r;
  }
}

void Cv_EntityList::release() {
  for (int i = 0; i < entities.nbElem(); i++) {
    Cv_Entity* e = entities.get(i);
    if (e->exportRec && !e->exportRec->free && cv_rtc && cv_rtc->userCallback) {
      cv_rtc->userCallback("_RemoveEnt", e);
    }
  }
  if (entityListDeletes) {
    while (entities.nbElem() > 0) {
      Cv_Entity* e = entities.take(0);
      EntRep* copy = createdAtRunTime(e) ? e->db : nullptr;
      delete e;
      delete copy;
    }
  }
  entities.release(MKEEP);
}

namespace {
constexpr int32_t kEndOfStep = -999;
}

int Cv_EntityList::record(FILE* f) {
  if (!f) return 0;
  for (int i = 0; i < entities.nbElem(); i++) {
    Cv_Entity* e = entities.get(i);
    if (e->disabled) continue;
    const int32_t id = e->id;
    if (std::fwrite(&id, sizeof id, 1, f) != 1 || !e->recordTo(f)) return 0;
  }
  return std::fwrite(&kEndOfStep, sizeof kEndOfStep, 1, f) == 1 ? 1 : 0;
}

int Cv_EntityList::replay(FILE* f) {
  if (!f) return 1;
  for (int k = 0;; k++) {
    int32_t id = 0;
    if (std::fread(&id, sizeof id, 1, f) != 1 || id == kEndOfStep) return 1;
    if (entities.nbElem() <= k) return 0;
    Cv_Entity* e = entities.get(k);
    if (e->id != id) e = findById(id);
    if (!e || !e->replayFrom(f)) return 0;
  }
}

void Cv_EntityList::setStep(int growth) {
  entities.step = growth > 0 ? growth : 100;
  removed.step = growth > 0 ? growth : 100;
}

int Cv_EntityList::snapshot(SnapshotStream* stream) {
  if (!stream) return 0;
  for (int i = 0; i < entities.nbElem(); i++) {
    Cv_Entity* e = entities.get(i);
    if (!stream->putInt32(e->id) || !e->snapshot(stream)) return 0;
  }
  return 1;
}
