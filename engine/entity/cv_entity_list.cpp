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
#include "engine/kernel/prefetch.h"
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
    if (entityListDeletes) {
      destroy(r->entity);
    } else if (r->entity) {
      r->entity->awaitingDeletion = 0;
    }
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
  // An entity is listed through add once: its mark answers, with no search of the list.
  if (e->listedIn == this) return 0;
  if (!entities.addElem(e)) return 0;
  e->listedIn = this;
  // Listed again after a removal it runs again: a clean-up pass must not delete it.
  if (e->awaitingDeletion) {
    for (int i = 0; i < removed.nbElem(); i++) {
      if (removed.get(i)->entity != e) continue;
      delete removed.take(i);
      e->awaitingDeletion = 0;
      break;
    }
  }
  return 1;
}

void Cv_EntityList::remove(Cv_Entity* e) {
  if (!e) return;
  // One created at run time waits `countdown` clean-up passes; one loaded from the database
  // waits (passes -1) for the list's clear, so that it is deleted once and never leaked.
  const int at = entities.indexOf(e);
  if (e->exportRec && at >= 0 && !e->awaitingDeletion) {
    removed.addElem(new RemovedEntity{createdAtRunTime(e) ? countdown : -1, e});
    e->awaitingDeletion = 1;
  }
  e->releaseExport();
  if (cv_rtc) cv_rtc->unfocus(e);
  if (cv_rtc && cv_rtc->patterns) cv_rtc->patterns->forgetEntity(e);
  // The calls above may have moved it: its place is looked up again only then.
  if (at >= 0 && at < entities.nbElem() && entities.get(at) == e) {
    entities.take(at);
  } else {
    entities.delItem(e, MKEEP);
  }
  if (e->listedIn == this) e->listedIn = nullptr;
}

void Cv_EntityList::warmNamesAhead(int i) const {
  // A search by name reads each entity's design copy, then its name: three reads one after
  // the other, each asked for some entities ahead once the one before it has come.
  constexpr int kEntityAhead = 12;
  constexpr int kDesignAhead = 6;
  constexpr int kNameAhead = 2;
  const int n = entities.nbElem();
  if (i + kEntityAhead < n) prefetchFields(&entities.get(i + kEntityAhead)->db);
  if (i + kDesignAhead < n) {
    if (const EntRep* d = entities.get(i + kDesignAhead)->db) prefetchFields(&d->name);
  }
  if (i + kNameAhead < n) {
    const EntRep* d = entities.get(i + kNameAhead)->db;
    if (d) prefetchFields(d->name);
  }
}

Cv_Entity* Cv_EntityList::findByName(const char* name) const {
  if (!name) return nullptr;
  for (int i = 0; i < entities.nbElem(); i++) {
    warmNamesAhead(i);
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
    warmAhead(i);
    Cv_Entity* e = entities.get(i);
    if (e->exportRec && e->exportRec->enabled) e->dispatchEvent(event, target);
  }
}

void Cv_EntityList::warmAhead(int i) const {
  // An event or announcement for every entity (each GUI command, each new entity, each
  // entity's end at the stop) reads a few lines of each entity and its export record, and
  // little else: with thousands of entities the pass waits on those lines one entity after
  // the other unless they are asked for some entities ahead. The entity's lines first, its
  // record (whose address is in them) when it comes nearer.
  constexpr int kEntityAhead = 8;
  constexpr int kRecordAhead = 4;
  const int n = entities.nbElem();
  if (i + kEntityAhead < n) entities.get(i + kEntityAhead)->warmVisit();
  if (i + kRecordAhead < n) prefetchFields(entities.get(i + kRecordAhead)->exportRec);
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
  // The list is emptied at once and its entities then deleted in list order (taking each
  // off the front moved all the others down, a pass for every entity).
  std::vector<Cv_Entity*> listed(entities.items, entities.items + entities.nbElem());
  entities.clear();
  for (Cv_Entity* e : listed) {
    if (!e) continue;
    e->listedIn = nullptr;
    e->releaseExport();
    destroy(e);
  }
  std::vector<RemovedEntity*> waiting(removed.items, removed.items + removed.nbElem());
  removed.clear();
  for (RemovedEntity* r : waiting) {
    if (!r) continue;
    if (r->entity) r->entity->awaitingDeletion = 0;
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
    std::vector<Cv_Entity*> listed(entities.items, entities.items + entities.nbElem());
    entities.clear();
    for (Cv_Entity* e : listed) {
      if (!e) continue;
      EntRep* copy = createdAtRunTime(e) ? e->db : nullptr;
      delete e;
      delete copy;
    }
  } else {
    for (int i = 0; i < entities.nbElem(); i++) entities.get(i)->listedIn = nullptr;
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
