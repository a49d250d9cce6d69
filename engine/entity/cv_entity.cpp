// The runtime entity: creation, build, pool binding and life cycle.
#include "engine/entity/cv_entity.h"

#include <cstdlib>
#include <cstring>

#include "core/log_file.h"
#include "core/temp_strings.h"
#include "core/type_codes.h"
#include "database/entity.h"
#include "database/scenario.h"
#include "engine/entity/cv_scenario.h"
#include "engine/kernel/engine_clock.h"
#include "dbobj/plan_point.h"
#include "engine/entity/entity_plan.h"
#include "engine/models/behavior.h"
#include "engine/entity/entity_snapshot.h"
#include "engine/kernel/rtc.h"
#include "link/link_attach.h"
#include "link/shared_word.h"

// Creates runtime entities from a runtime entity or a catalog template, and takes them through
// initiation, start, pause, stop, deactivation and removal. Data starts in the record of the
// design copy `db`, is copied to `localExport` by build or loadExport, and goes from there to
// `exportRec`, a shared pool slot or a private record. So build belongs before bindExport, which
// publishes whatever `localExport` holds. While the entity lives, updateExport writes `pos` back
// to these records. Removal goes through deactivate before the scenario's list is told, and unset
// entries of `entityBuilders` are skipped.
EntityBuilders entityBuilders;

namespace {

bool poolWarned = false;  // "Runtime Entity Pool too small!" once per run

void warn(const char* text) {
  // Before a controller exists the text still reaches the log file.
  if (cv_rtc) cv_rtc->inform("Warning", text);
  logText(text);
}

// The members (as runtime entities of the same list) of a unit.
template <class F> void forMembers(Cv_Entity* e, F f) {
  // The count is read again on each pass, but the index moves on regardless: a callback that takes
  // its member out of the list would make the next one be skipped. This is why remove() empties
  // the list with take(0) instead.
  for (int i = 0; i < e->members.nbElem(); i++) f(e->members.get(i));
}

int compareDelayed(DelayedAction* a, DelayedAction* b) {
  // Equal times give 0, which addDelayed relies on to keep entries of the same time in the order
  // they were added.
  return a->fireTime < b->fireTime ? -1 : (a->fireTime > b->fireTime ? 1 : 0);
}

}  // namespace

void entityPoolWarningReset() { poolWarned = false; }

// ---- construction ------------------------------------------------------------------------------

void Cv_Entity::construct() {
  // MDELETE lists own their objects, MKEEP lists only refer to them. The wait lists and the
  // members point at objects owned elsewhere, so giving them MDELETE would delete those objects
  // twice.
  points.mode = MDELETE;
  logics.mode = MDELETE;
  knowledges.mode = MDELETE;
  models.mode = MDELETE;
  btrees.mode = MDELETE;
  behaviors.mode = MDELETE;
  delayed.mode = MDELETE;
  members.mode = MKEEP;
  eventWait.mode = factWait.mode = conditionWait.mode = cycleWait.mode = MKEEP;
  timeWait.mode = MKEEP;
  // This runs inside the base constructor, when the generated class's overrides are not yet in
  // place, so the builder may keep the owner's pointer but must not call its pure operations.
  // Without a builder `fbase` stays null, and resetEntity tests for that.
  if (entityBuilders.newFacts) fbase = entityBuilders.newFacts(this);
  lastTime = getCurrentTime();
}

Cv_Entity::Cv_Entity(int newType, int newId) : Cv_Base(newId, newType) { construct(); }

Cv_Entity::Cv_Entity(Cv_Entity* base, const char* name) : Cv_Base(-1, TT_Entity) {
  construct();
  cloneFrom(base, nullptr, name);
}

Cv_Entity::Cv_Entity(Cv_Entity* base, WCoord& position, const char* name)
    : Cv_Base(-1, TT_Entity) {
  construct();
  // The conversion is done in place, so the caller's own coordinate is in flat metres afterwards.
  if (position.isType(WC_LLA)) position.convertToXYZ();
  cloneFrom(base, &position, name);
}

Cv_Entity::Cv_Entity(const char* catalog, const char* name) : Cv_Base(-1, TT_Entity) {
  construct();
  fromCatalog(catalog, nullptr, name);
}

Cv_Entity::Cv_Entity(const char* catalog, WCoord& position, const char* name)
    : Cv_Base(-1, TT_Entity) {
  construct();
  if (position.isType(WC_LLA)) position.convertToXYZ();
  fromCatalog(catalog, &position, name);
}

// Picks the copy's name: a given name is made unique in the scenario, and an empty one is derived
// from the source. Without a scenario a given name is used as it is, and with neither the copy
// keeps the name it came with. `scenario` and `db` must be set before the call.
void Cv_Entity::takeName(const char* given, BaseItem* source) {
  const char* chosen = nullptr;
  if (given && *given) {
    chosen = scenario ? scenario->uniqueName(given) : given;
  } else if (scenario) {
    chosen = scenario->cloneName(source);
  }
  if (chosen && *chosen) db->rename(chosen, 0);
}

// The controller's logger while it records, else null.
static Logger* recordingLogger() {
  Logger* logger = cv_rtc ? cv_rtc->logger : nullptr;
  return logger && logger->inMode(RTC_LoggerRecording) ? logger : nullptr;
}

void Cv_Entity::cloneFrom(Cv_Entity* base, const WCoord* position, const char* name) {
  // A player, or an entity without a design object, cannot be cloned. The new entity then keeps id
  // -1 and a null `db`, which is why the methods below test `db` before using it.
  if (!base || base->type != TT_Entity || !base->db) {
    char* text = strGetNew(160);
    std::snprintf(text, 160, "NULL base for new Entity(%.80s)!\n", name ? name : "");
    warn(text);
    return;
  }
  scenario = base->scenario;
  db = base->db->cloneForRuntime();
  db->newId();
  takeName(name, base->db);
  if (scenario && scenario->db) db->setScenario(scenario->db);
  db->exportRec->rt_clone = 1;
  // The record holds only the low 16 bits of the id: a base with id 70000 is stored as 4464.
  // `copied` below keeps the whole number.
  db->exportRec->copied_from = static_cast<int16_t>(base->id);
  // A given position is not stored in `pos` here, it is only logged; placing the entity is left to
  // the caller, for instance through initPos. Without one, the clone starts where its base stands,
  // with the same extra vector.
  if (!position) {
    pos = base->pos;
    if (base->extraVector) setExtraVector(base->extraVector[0], base->extraVector[1], base->extraVector[2]);
  }
  type = db->type;
  id = db->id;
  // Copies of copies point to the first origin: cloning entity 12 whose `copied` is 5 gives 5,
  // while cloning an entity 12 that copies nothing gives 12.
  copied = base->copied ? base->copied : base->id;
  if (Logger* logger = recordingLogger()) {
    const char* cls = db->baseClassName();
    logger->logClonedEntity(base->getName(), cls && *cls ? cls : "Entity", id, position ? *position : pos,
                            getName());
  }
}

void Cv_Entity::fromCatalog(const char* catalog, const WCoord* position, const char* name) {
  (void)position;
  Cv_Scenario* current = cvCurrentScenario;
  // Templates are looked up in the current scenario only, so without a running scenario the
  // creation fails with the warning below and `db` stays null.
  Cv_Entity* model = current && catalog ? current->templates.findByName(catalog) : nullptr;
  if (!model || !model->db) {
    char* text = strGetNew(220);
    std::snprintf(text, 220, "Cannot find catalog <%.80s> for new Entity(%.80s)!\n",
                  catalog ? catalog : "", name ? name : "");
    warn(text);
    return;
  }
  scenario = current;
  db = model->db->cloneForRuntime();
  // The copy comes from a template, so its type is set to that of an entity before `type` is read
  // back from it below.
  db->setTypeRecursive(TT_Entity);
  db->exportRec->rt_clone = 1;
  db->exportRec->copied_from = static_cast<int16_t>(model->id);
  db->newId();
  takeName(name, model->db);
  if (scenario->db) db->setScenario(scenario->db);
  type = db->type;
  id = db->id;
  copied = model->copied ? model->copied : model->id;
  if (Logger* logger = recordingLogger()) logger->logCatalogEntity(this, id, position ? *position : pos, getName());
}

Cv_Entity::~Cv_Entity() {
  dead = 1;
  clearEvent();
  rtcNetworkEntityGone(this);
  // The design object is the list's to delete (a copy made at run time) or the design
  // scenario's: a copy made at run time is only cleared here.
  if (db && db->exportRec && db->exportRec->rt_clone) db->clear();
  // Only a private record is freed. A pooled one belongs to the pool and is merely forgotten here;
  // its slot is given back by releaseExport.
  if (ownsExport) std::free(exportRec);
  exportRec = nullptr;
  delete fbase;
  fbase = nullptr;
  delayed.release();
  eventWait.release(MKEEP);
  factWait.release(MKEEP);
  conditionWait.release(MKEEP);
  cycleWait.release(MKEEP);
  timeWait.release(MKEEP);
  members.release(MKEEP);
  delete restoredIds;
  restoredIds = nullptr;
}

// ---- build and export record ----------------------------------------------------------------------

int Cv_Entity::build() {
  buildPlan();
  if (entityBuilders.build) entityBuilders.build(this);
  if (db && db->exportRec) {
    localExport = *db->exportRec;
    pos.set(localExport.x, localExport.y, localExport.z);
    pos.ctype = WC_XYZ;
    // A record flagged with a velocity of all zeros gets no vector here, whereas loadExport, run
    // at the first initiation, sets one whenever the flag is on.
    if (localExport.has_velocity &&
        (localExport.vx != 0.0f || localExport.vy != 0.0f || localExport.vz != 0.0f)) {
      setExtraVector(localExport.vx, localExport.vy, localExport.vz);
    }
  }
  return 1;
}

void Cv_Entity::buildPlan() {
  // With no plan points the method returns before the delete, so a plan that already exists stays.
  // Otherwise the old plan is replaced, and one that fails to start leaves the entity with none.
  if (!db || !db->plans || db->plans->points.count() == 0) return;
  db->plans->relink();
  delete plan;
  plan = new Cv_EntityPlan;
  if (!plan->start(db->plans, this)) {
    delete plan;
    plan = nullptr;
  }
}

void Cv_Entity::loadExport() {
  if (!db || !db->exportRec) return;
  localExport = *db->exportRec;
  pos.set(localExport.x, localExport.y, localExport.z);
  pos.ctype = WC_XYZ;
  if (localExport.has_velocity) setExtraVector(localExport.vx, localExport.vy, localExport.vz);
}

void Cv_Entity::bindExport(bool usePool) {
  // The stored slot is taken when the pool has it free or holds it for this entity (the GUI
  // binds its runtime entities to their stored slots, stamping their ids, and may do so before
  // the engine builds them); a slot bound to another entity in this run (every design record
  // stores one) or a negative one gives the next free slot, so that no two entities ever share
  // a record.
  int slot = localExport.slot;
  EntityExport* found = usePool && entityPool.isAttached() ? entityPool.record(slot) : nullptr;
  // For example, entity 12 with stored slot 3 takes it when it is free or already carries id 12;
  // when it carries id 9, the search for a free slot decides.
  if (usePool && (!found || (!found->free && found->id != id))) {
    slot = entityPool.isAttached() ? entityPool.findFree() : -1;
    found = entityPool.record(slot);
  }
  if (found) {
    // An entity moving from a private record to the pool frees the private one first, since the
    // pointer to it is about to be overwritten.
    if (ownsExport) std::free(exportRec);
    exportRec = entityPool.bindSlot(slot, id);
    ownsExport = 0;
  } else {
    if (usePool && !poolWarned) {
      poolWarned = true;
      char* text = strGetNew(80);
      std::snprintf(text, 80, "Runtime Entity Pool too small! (> %d)\n", slot);
      warn(text);
    }
    // A private record from an earlier call is used again instead of allocating another.
    if (!ownsExport) exportRec = static_cast<EntityExport*>(std::calloc(1, sizeof(EntityExport)));
    ownsExport = 1;
  }
  if (!exportRec) return;
  // The assignment below overwrites the whole record, including the slot, id and flags that the
  // pool has just set, so these are written again after it. A private record keeps the stored slot
  // number, a pooled one the slot really bound.
  const int16_t keptSlot = ownsExport ? localExport.slot : static_cast<int16_t>(slot);
  *exportRec = localExport;
  exportRec->slot = keptSlot;
  exportRec->id = id;
  exportRec->free = 0;
  exportRec->enabled = 1;
  exportRec->is_frozen = 0;
  // setExtraVector can only raise this flag once a record is bound, so a vector set earlier is
  // flagged here.
  if (extraVector) exportRec->has_velocity = 1;
}

void Cv_Entity::releaseExport() {
  // Members give up their records first, at every depth. A pooled record is only marked free,
  // which is what lets bindExport hand it out again.
  forMembers(this, [](Cv_Entity* m) { m->releaseExport(); });
  if (!exportRec) return;
  if (ownsExport) {
    std::free(exportRec);
  } else {
    exportRec->free = 1;
  }
  exportRec = nullptr;
  ownsExport = 0;
}

void Cv_Entity::initPos(const WCoord& position) {
  // Only the design record is changed. The position reaches `pos` and `localExport` when build or
  // the first initiation reads that record.
  if (!db || !db->exportRec) return;
  db->exportRec->x = position.x;
  db->exportRec->y = position.y;
  db->exportRec->z = static_cast<float>(position.z);
}

void Cv_Entity::updateExport(bool alsoLocal) {
  auto write = [this](EntityExport* r) {
    r->x = pos.x;
    r->y = pos.y;
    r->z = static_cast<float>(pos.z);
    if (extraVector) {
      r->vx = extraVector[0];
      r->vy = extraVector[1];
      r->vz = extraVector[2];
    }
  };
  // Leaving `localExport` alone matters, because clearEvent later copies it back over the design
  // record: with alsoLocal the new position outlives that, without it the earlier one returns.
  if (alsoLocal) write(&localExport);
  if (exportRec) write(exportRec);
  if (db && db->exportRec) write(db->exportRec);
}

void Cv_Entity::setExtraVector(float a, float b, float c) {
  if (!extraVector) extraVector = static_cast<float*>(std::calloc(3, sizeof(float)));
  if (!extraVector) return;
  extraVector[0] = a;
  extraVector[1] = b;
  extraVector[2] = c;
  if (exportRec) exportRec->has_velocity = 1;
}

// ---- life cycle --------------------------------------------------------------------------------

void Cv_Entity::phaseBehaviours(int phase) {
  for (Array<Cv_Base>* list : {&models, &knowledges, &logics, &btrees}) {
    for (int i = 0; i < list->nbElem(); i++) list->get(i)->init(phase, event);
  }
}

int Cv_Entity::activate(Event* newEvent, Cv_Base* caller) {
  initiateEntity(newEvent, caller && caller->type == TT_Scenario ? static_cast<Cv_Scenario*>(caller)
                                                                 : scenario,
                 true);
  return 1;
}

void Cv_Entity::initiateEntity(Event* newEvent, Cv_Scenario* scen, bool startModels) {
  (void)scen;
  ended = 0;
  disabled = 0;
  setEvent(newEvent);
  if (entityBuilders.linkPoints) entityBuilders.linkPoints(this, newEvent);
  // `first` is 1 until the first initiation, -1 while it runs and 0 afterwards. An enable() called
  // from within init therefore does not start a second initiation, and every later one takes the
  // reset path.
  if (first == 1) {
    first = -1;
    loadExport();
    init(INIT, newEvent);
    loadFacts();
  } else {
    resetEntity();
  }
  if (startModels) {
    for (int i = 0; i < models.nbElem(); i++) models.get(i)->activate(newEvent, this);
  }
  traceIt(1);
  chrono.mark(ChronoMarks::kActivate);
  first = 0;
  if (!isPlayer() && cv_rtc && cv_rtc->networks) {
    Event* added = new Event("_AddEntity", T_Entity, this, db);
    rtcNetworkDispatch(added, TK_Network);
    added->release();
  }
}

void Cv_Entity::resetEntity() {
  chrono.clean();
  chrono.mark(ChronoMarks::kReset);
  Cv_Base::reset(event);
  for (Array<Cv_Base>* list : {&logics, &knowledges, &models, &btrees}) {
    for (int i = 0; i < list->nbElem(); i++) list->get(i)->reset(event);
  }
  // The store is emptied before loadFacts fills it again, so facts gathered in the previous run do
  // not survive the reset.
  if (fbase) fbase->clear();
  loadFacts();
  lastSecond = 0;
  lastTime = getCurrentTime();
  spare = 0.0;
}

void Cv_Entity::inform(int phase, Cv_Scenario* scen) {
  if (!scen) return;
  MData data(T_Entity, this);
  auto tell = [phase, &data](Cv_Entity* e) {
    for (Array<Cv_Base>* list : {&e->models, &e->logics, &e->knowledges, &e->btrees}) {
      for (int i = 0; i < list->nbElem(); i++) list->get(i)->init(phase, &data);
    }
    e->init(phase, &data);
  };
  // The phase goes to each entity's behaviours before the entity itself, then to the player, the
  // networks and last the scenario. The entity announced is still in the list, so it hears of
  // itself too.
  for (int i = 0; i < scen->entities.count(); i++) {
    scen->entities.warmAhead(i);
    tell(scen->entities.get(i));
  }
  if (scen->player) tell(scen->player);
  rtcNetworkInit(phase, &data);
  scen->init(phase, &data);
  data.data = nullptr;
}

void Cv_Entity::start() {
  init(START, event);
  phaseBehaviours(START);
  // Others hear of the entity only after it and its behaviours have had START. A player is not
  // announced.
  if (!isPlayer()) inform(ADD_ENTITY, scenario);
  chrono.mark(ChronoMarks::kStart);
}

void Cv_Entity::pause() {
  init(PAUSE, event);
  phaseBehaviours(PAUSE);
}

void Cv_Entity::resume() {
  init(RESUME, event);
  phaseBehaviours(RESUME);
}

void Cv_Entity::stop() {
  init(STOP, event);
  phaseBehaviours(STOP);
  if (!isPlayer()) {
    MData data(T_Entity, this);
    // Unlike inform, this tells the scenario, the networks and the player directly, and does not
    // call the other entities' init.
    if (scenario) scenario->init(DEL_ENTITY, &data);
    rtcNetworkInit(DEL_ENTITY, &data);
    if (scenario && scenario->player) scenario->player->init(DEL_ENTITY, &data);
    data.data = nullptr;
    Event* aux = new Event("Entity", T_Pointer, this, db);
    if (scenario) scenario->raiseEvent("DEL_ENTITY", T_Pointer, aux, TK_Default);
    aux->release();
  }
  chrono.remove(ChronoMarks::kStart);
}

int Cv_Entity::deactivate(int how) {
  // disable() below sets this flag, so a second call returns at once until enable() or a new
  // initiation clears it.
  if (disabled) return how;
  init(CLEAN, nullptr);
  for (Array<Cv_Base>* list : {&logics, &knowledges, &models, &btrees}) {
    for (int i = 0; i < list->nbElem(); i++) list->get(i)->deactivate(how);
  }
  // The wait lists are emptied before the behaviour instances are deactivated; they only refer to
  // their objects, so nothing is deleted.
  eventWait.clear();
  factWait.clear();
  timeWait.clear();
  conditionWait.clear();
  cycleWait.clear();
  for (int i = 0; i < behaviors.nbElem(); i++) behaviors.get(i)->deactivate(how);
  traceIt(-1);
  disable();
  chrono.mark(ChronoMarks::kDeactivate);
  Cv_Base::clearEvent();
  forMembers(this, [how](Cv_Entity* m) { m->deactivate(how); });
  // Ended for good (the list's step drops it without `remove`): off the road queues, which
  // would otherwise keep it past its deletion.
  if (how == QUIT && cvCurrentScenario) cvCurrentScenario->leaveRoads(this);
  if (!isPlayer()) {
    EvtData payload;
    std::memset(&payload, 0, sizeof payload);
    // Layout of the payload: the id in bytes 0 to 3, the type in 4 to 7, the name from byte 8. At
    // most 79 characters are copied over zeroed memory, so a longer name still ends with a zero.
    const int32_t words[2] = {id, type};
    std::memcpy(payload.raw, words, sizeof words);
    std::strncpy(reinterpret_cast<char*>(payload.raw + 8), getName(), 79);
    simEvents.push("_RemoveEnt", "", &payload, 0, 0);
    Event* gone = new Event("_RemoveEnt", T_Entity, this, db);
    if (cv_rtc && cv_rtc->userCallback) cv_rtc->userCallback("_RemoveEnt", this);
    rtcNetworkEntityRemoved(this);
    rtcNetworkDispatch(gone, TK_Network);
    gone->release();
  }
  return how;
}

void Cv_Entity::enable() {
  // An entity never initiated goes through the whole activation first, so ENABLE does not reach
  // one whose facts and position are not loaded.
  if (first == 1) activate(event, scenario);
  disabled = 0;
  init(ENABLE, event);
  if (exportRec) exportRec->enabled = 1;
  forMembers(this, [](Cv_Entity* m) { m->enable(); });
}

void Cv_Entity::disable() {
  // The flag is set before the callback, so code run by DISABLE already sees the entity as
  // disabled.
  disabled = 1;
  init(DISABLE, event);
  if (exportRec) exportRec->enabled = 0;
  forMembers(this, [](Cv_Entity* m) { m->disable(); });
}

void Cv_Entity::addDelayed(int code, int seconds) {
  // The list stays sorted by time. At time 10, disable(5) is due at 15; a following remove(3) is
  // due at 13 and goes in front of it, and a second action due at 15 goes behind the first.
  DelayedAction* a = new DelayedAction{this, code, static_cast<float>(getCurrentTime() + seconds)};
  int at = delayed.nbElem();
  for (int i = 0; i < delayed.nbElem(); i++) {
    if (compareDelayed(delayed.get(i), a) > 0) {
      at = i;
      break;
    }
  }
  // When the list refuses the entry, it is deleted here because nothing else owns it.
  if (at < delayed.nbElem() ? !delayed.insertAt(at, a) : !delayed.addElem(a)) delete a;
}

void Cv_Entity::disable(int seconds) {
  if (seconds <= 0) {
    disable();
  } else {
    addDelayed(DELAYED_DISABLE, seconds);
  }
}

void Cv_Entity::remove(int seconds) {
  if (seconds <= 0) {
    remove();
  } else {
    addDelayed(DELAYED_REMOVE, seconds);
  }
}

void Cv_Entity::runDelayed() {
  const float now = static_cast<float>(getCurrentTime());
  int i = 0;
  while (i < delayed.nbElem()) {
    DelayedAction* a = delayed.get(i);
    // The list is sorted, so the first entry not yet due ends the search.
    if (a->fireTime > now) break;
    Cv_Entity* owner = a->owner;
    if (!owner || owner->type != TT_Entity) {
      i++;
      continue;
    }
    // The code and the owner are read out first, because delElem deletes the entry.
    const int code = a->code;
    delayed.delElem(i);
    if (code == DELAYED_DISABLE) {
      owner->disable();
    } else if (code == DELAYED_REMOVE) {
      owner->remove();
      return;  // the entity has left its list; what is still pending waits for its deletion
    }
  }
}

void Cv_Entity::remove() {
  // A vehicle leaves the road queues of the current scenario.
  if (cvCurrentScenario) cvCurrentScenario->leaveRoads(this);
  // During a replay neither the members are removed nor DEL_ENTITY is announced here; the entity
  // itself is still deactivated and taken out of the list.
  const bool replaying = rtc_shm && wordLoad(&rtc_shm->logger_mode) == RTC_LoggerReplaying;
  if (!replaying) {
    if (Logger* logger = recordingLogger()) logger->logRemoval(this);
    while (members.nbElem() > 0) {
      // The member leaves the list before its own remove() runs, so the loop always ends and the
      // member's later delItem finds nothing to take out.
      Cv_Entity* m = members.take(0);
      if (m) m->remove();
    }
    inform(DEL_ENTITY, scenario);
  }
  deactivate(QUIT);
  if (master) master->members.delItem(this, MKEEP);
  master = nullptr;
  // This comes last, since the list takes charge of the entity's deletion from here on.
  if (scenario) scenario->entities.remove(this);
}

void Cv_Entity::removeQuiet() {
  // A vehicle leaves the road queues of the current scenario.
  if (cvCurrentScenario) cvCurrentScenario->leaveRoads(this);
  // No removal is logged, DEL_ENTITY is not announced and the members are not removed, but
  // deactivate still reports "_RemoveEnt" to the GUI and the networks.
  deactivate(QUIT);
  if (master) master->members.delItem(this, MKEEP);
  master = nullptr;
  if (scenario) scenario->entities.remove(this);
}

void Cv_Entity::clearEvent() {
  // The lists that only refer to objects are emptied first, because they may point at behaviour
  // objects that the owning lists release below.
  eventWait.clear();
  factWait.clear();
  timeWait.clear();
  conditionWait.clear();
  cycleWait.clear();
  delayed.clean();
  members.clear();
  points.clean();
  logics.clean();
  knowledges.clean();
  models.clean();
  btrees.clean();
  behaviors.clean();
  // Puts the design record back to the local copy: if `localExport.x` is 100 and
  // updateExport(false) has written 250, the record returns to 100.
  if (db && db->exportRec) *db->exportRec = localExport;
  delete plan;
  plan = nullptr;
  std::free(extraVector);
  extraVector = nullptr;
  Cv_Base::clearEvent();
}

void Cv_Entity::relink() {
  for (Array<Cv_Base>* list : {&logics, &knowledges, &models, &btrees}) {
    for (int i = 0; i < list->nbElem(); i++) list->get(i)->relink();
  }
  BehaviorList::relinkAll(behaviors);
  if (type != TT_Entity || !scenario) return;
  int32_t unitId = exportRec && exportRec->member_of ? exportRec->member_of : 0;
  if (db && db->unit && db->memberOfId()) {
    // The record keeps the low 16 bits of the unit's id; the design object keeps it whole.
    const int32_t full = db->memberOfId();
    // For example, a unit with id 70000 appears in the record as 4464; the low bits match, so the
    // search uses 70000. If the record names a different unit, the record's value is kept.
    if (!unitId || static_cast<int16_t>(full) == unitId) unitId = full;
  }
  if (unitId) master = scenario->findEntity(unitId);
}

void Cv_Entity::resize() {
  init(RESIZE, nullptr);
  for (int i = 0; i < models.nbElem(); i++) models.get(i)->init(RESIZE, nullptr);
}

int Cv_Entity::setExternal(int off) {
  // The argument works in reverse: 0 makes the entity external, any other value ends that. The new
  // state is returned.
  external = off == 0 ? 1 : 0;
  return external;
}


// ---- accessors -----------------------------------------------------------------------------------

BaseItem* Cv_Entity::getDb() { return db; }

int Cv_Entity::isPlayer() const { return type == TT_Player; }

int Cv_Entity::isUnit() const {
  // Either record may say so; the design record also answers before a pool record is bound.
  if (db && db->exportRec && db->exportRec->is_unit) return 1;
  return exportRec && exportRec->is_unit ? 1 : 0;
}

int Cv_Entity::isMember() const {
  if (db && db->unit && db->memberOfId()) return 1;
  return exportRec && exportRec->member_of ? 1 : 0;
}

const char* Cv_Entity::getName() const { return db && db->name ? db->name : ""; }
