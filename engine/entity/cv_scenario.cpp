// The runtime scenario, the scenario list and the scenario-level routes.
#include "engine/entity/cv_scenario.h"

#include <cstring>
#include <vector>

#include "core/id_counter.h"
#include "core/identifiers.h"
#include "core/log_file.h"
#include "core/strings.h"
#include "core/temp_strings.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/scenario.h"
#include "engine/entity/cv_entity.h"
#include "engine/kernel/engine_clock.h"
#include "engine/kernel/rtc.h"
#include "link/link_attach.h"
#include "link/shared_word.h"
#include "maps/terrain_rep.h"
#include "models/orbit_list.h"
#include "navigation/mesh_wind_parts.h"
#include "navigation/road_part.h"
#include "navigation/navigation_part.h"

// Carries one scenario from activation to deactivation, routes its events and facts, and keeps the
// list of scenarios built from a table. Activation makes the templates, entities and player, then
// resets the chrono marks and the facts; start, step, pause, resume and stop act on those objects,
// and deactivation clears the entities and deletes the player. Events raised here pass through
// dispatchEvent, which hands them to cv_rtc or to the scenario itself, its player and its enabled
// entities. The name services search the same entities and player, to find a bearer or to make a
// free name. The routes at the end let a Cv_Base reach those dispatchers and fact stores through
// its scenario and entity pointers.
Cv_Scenario* cvCurrentScenario = nullptr;

namespace {

// Size in bytes of the name buffers, the terminating zero included; the list's build also copies
// this many bytes from a table row's name.
constexpr int kNameSize = 80;
// The largest number a numbered name's search starts from in one pass (larger ones, which
// no entity made here bears, are tried one by one).
constexpr long kLargestNumberedStart = 1000000000L;

// The identifier form of a name (a temporary text), or null.
const char* identifierOf(const char* name) { return name ? strToIdentifier(name, nullptr) : nullptr; }

// A null name equals nothing, not even another null.
bool sameName(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

}  // namespace

// ---- construction ------------------------------------------------------------------------------

Cv_Scenario::Cv_Scenario(int newId) : Cv_Base(newId, TT_Scenario) {
  // The routes go through from->scenario, so a scenario that is itself the sender must point to
  // itself.
  scenario = this;
  templates.usesPool = false;
  // Without a builder no fact base is made here, which is why the users of fbase test it for null
  // first.
  if (entityBuilders.newFacts) fbase = entityBuilders.newFacts(this);
  lastStepTime = getCurrentTime();
}

Cv_Scenario::~Cv_Scenario() {
  // The map view reads this pointer at each call, so it must not outlive the scenario it points
  // to.
  if (cvCurrentScenario == this) cvCurrentScenario = nullptr;
  entities.release();
  templates.release();
  delete player;
  player = nullptr;
  delete fbase;
  fbase = nullptr;
}

BaseItem* Cv_Scenario::getDb() { return db; }

// Never null: a scenario without a design or a name answers "", so the result can go straight into
// a "%s".
const char* Cv_Scenario::getName() { return db && db->name ? db->name : ""; }

// ---- life cycle --------------------------------------------------------------------------------

int Cv_Scenario::activate(Event* ev, Cv_Base* caller) {
  (void)caller;
  // 1.
  setEvent(ev);
  // Cleared first, since deactivate does nothing while this is set.
  disabled = 0;
  // 2. Templates of the catalog (those already made stay).
  if (db && db->catalog) {
    for (int i = 0; i < db->catalog->nbElem(); i++) templates.create(db->catalog->get(i), this);
  }
  // 3.
  if (upd_shm) wordStore(&upd_shm->pool_used, 0);
  entityPoolWarningReset();
  // 4. The design entities.
  if (db) {
    // Entities are made after the templates, so the whole catalog is there when the first one is
    // created.
    for (int i = 0; i < db->entityCount(); i++) entities.create(db->entity(i), this);
  }
  // 6. The player.
  if (!player && db) {
    // The player is made only when there is none and a design exists, so a second activation
    // without a deactivation keeps the one it has.
    player = createPlayer(id);
    if (player) {
      player->scenario = this;
      // The player is its own entity: the routes find the entity of a sender through this pointer,
      // so facts and events the player sends to "its entity" come back to itself.
      player->entity = player;
      player->db = &db->player;
      // Only an export record that says enabled == 0 disables the player; without a record it is
      // enabled.
      player->disabled = db->player.exportRec && db->player.exportRec->enabled == 0 ? 1 : 0;
      player->build();
      if (cv_rtc) cv_rtc->created++;   // deleted at the deactivation, counted there too
    }
  }
  // 7-8.
  spare = 0;
  meshes.activate();
  winds.activate();
  features.activate(ev, this);
  // Comes after the features are activated, because it restarts them, and before the entities are
  // initiated, so that they find the scenario's facts already loaded.
  restartState();
  // 9.
  traceIt(-2);
  activations++;
  // 10.
  entities.rebuildUnits();
  // All entities are initiated before any model is activated, and the player is activated after
  // both.
  entities.initiateAll(ev, this);
  entities.activateModels(ev);
  // 11.
  if (player && !player->disabled) player->activate(ev, this);
  // 13.
  chrono.mark(ChronoMarks::kActivate);
  hold = 0;
  // Arms the "_Start" event, which step raises once time has really moved on.
  startPending = 1;
  return 1;
}

void Cv_Scenario::start() {
  init(START, event);
  // A batch run shows nothing: the map view, the navigation data on it and the orbits at the
  // scenario's date are made for the operator's run only.
  if (!(rtc_shm && wordLoad(&rtc_shm->batch) != 0)) {
    if (TerrainRep* area = static_cast<TerrainRep*>(terrain.db)) {
      area->updateView(VIEW_CHANGED);
      navigation.draw(area);
    }
    // Without a design the day stays 0, and the test below then leaves the orbits where they are.
    const double day = db ? ScnRep::julianDay(db->startDate) : 0.0;
    OrbitList* orbits = navigation.orbitList();
    if (orbits && day > 0) orbits->propagate(day);
  }
  if (player) {
    player->setEvent(event);
    player->start();
  }
  // The features run before the entities start, so that what an entity's start makes of them
  // is a run item (taken away at the stop) and told to the GUI.
  features.startAll();
  // Saved before the first step: step computes the running date from this copy and stop puts it
  // back.
  if (db) db->saveDate();
  entities.start();
  rtcNetworkInit(START, nullptr);
  chrono.mark(ChronoMarks::kStart);
}

int Cv_Scenario::step(float seconds) {
  // A held scenario does not tick, but its last step time still follows the clock, so the time
  // spent on hold is not left in it.
  if (hold) {
    lastStepTime = getCurrentTime();
    return 0;
  }
  const int r = tic();
  lastStepTime = getCurrentTime();
  // Facts, entities and player work in whole seconds, cut and not rounded: 12.9 gives 12.
  const int second = static_cast<int>(seconds);
  if (r != SKIP) {
    // Facts expire before the entities tick, so no entity works in this step on a fact that has
    // just run out.
    if (fbase) fbase->expire(second);
    entities.tic(second);
  }
  // Outside the SKIP test on purpose of order: the player steps, and the date below advances, even
  // when the scenario's own tick was skipped. A player whose step answers QUIT is deactivated but
  // not deleted; deactivate does that.
  if (player && !player->disabled && player->step(second) == QUIT) player->deactivate(QUIT);
  // Raised once per activation, at the first step later than 0.01 s, skipped tick or not.
  if (startPending && seconds > 0.01f) {
    startPending = 0;
    raiseEvent("_Start", T_Pointer, nullptr, TK_Default);
  }
  if (db && db->savedDate) {
    // The seconds are the time run since the start, not the length of this step, so the date is
    // worked out afresh from the saved one and no rounding adds up. At 21600 s it is the saved
    // date plus 0.25 day.
    db->startDate.julianDay = db->savedDate->julianDay + static_cast<double>(seconds) / 86400.0;
  }
  return r;
}

// Common path of pause and resume. The event is raised first, then the scenario's own phase runs,
// then the player's operation and last the entities'. Disabled entities are passed over; the
// player is not tested for it.
void Cv_Scenario::holdOrGo(const char* raised, int phase, void (Cv_Entity::*operation)()) {
  raiseEvent(raised, T_Pointer, nullptr, TK_Default);
  init(phase, event);
  if (player) {
    player->setEvent(event);
    (player->*operation)();
  }
  for (int i = 0; i < entities.count(); i++) {
    if (!entities.get(i)->disabled) (entities.get(i)->*operation)();
  }
}

void Cv_Scenario::pause() { holdOrGo("_Pause", PAUSE, &Cv_Entity::pause); }

void Cv_Scenario::resume() { holdOrGo("_Resume", RESUME, &Cv_Entity::resume); }

// "_Stop" is raised while the entities are still running, so they can react to it. Features stop
// after the entities, and the design's date goes back to the one saved at the start.
void Cv_Scenario::stop() {
  raiseEvent("_Stop", T_Pointer, nullptr, TK_Default);
  init(STOP, event);
  if (player) player->init(STOP, event);
  entities.stop();
  features.stopAll();
  if (db) db->restoreDate();
  chrono.remove(ChronoMarks::kStart);
}

int Cv_Scenario::deactivate(int reason) {
  // A second call has no effect, so deactivateAll may meet scenarios that are already down.
  if (disabled) return reason;
  // The entities go before the player, so the player still exists while they are being cleared.
  entities.clear(QUIT);
  if (player) {
    player->deactivate(QUIT);
    delete player;
    player = nullptr;
    // Balances the count made when activate created the player.
    if (cv_rtc) cv_rtc->deleted++;
  }
  startPending = 0;
  meshes.deactivate();
  winds.deactivate();
  init(CLEAN, nullptr);
  if (rtMonitor.isBound()) {
    rtMonitor.push(static_cast<float>(static_cast<int>(getCurrentTime())), db ? db->type : type,
                   TK_Scenario, getName(), "", "", "", "", -1, "");
  }
  disabled = 1;
  traceIt(-2);
  chrono.mark(ChronoMarks::kDeactivate);
  Cv_Base::clearEvent();
  return reason;
}

void Cv_Scenario::clean(MData* data) {
  if (player) player->init(CLEAN, data);
  init(CLEAN, data);
  entities.init(CLEAN, data);
}

void Cv_Scenario::restartState() {
  // INIT runs once in the object's life; later activations reset the state without it.
  if (first) {
    init(INIT, event);
    first = 0;
  }
  chrono.clean();
  chrono.mark(ChronoMarks::kReset);
  Cv_Base::reset(event);
  // Emptied before loadFacts at the end, which would otherwise add the initial facts to those left
  // from the previous run.
  if (fbase) fbase->clear();
  lastStepTime = getCurrentTime();
  features.restartAll();
  loadFacts();
}

void Cv_Scenario::exit() { init(EXIT, nullptr); }

void Cv_Scenario::relink() {
  entities.relink();
  templates.relink();
  if (player) player->relink();
  features.relinkItems();
}

int Cv_Scenario::rebuild() {
  meshes.refresh();
  winds.refresh();
  features.rebuild();
  if (player) player->rebuild();
  init(REBUILD, nullptr);
  return 1;
}

void Cv_Scenario::traceIt(int level) {
  if (!cv_rtc || !cv_rtc->canMonitor()) return;
  const int second = static_cast<int>(getCurrentTime());
  // Level 2 traces are limited to one per whole second: after one at 12.3 s, another at 12.9 s is
  // dropped. Other levels always pass, but they set lastTrace too and so can silence a level 2
  // trace in the same second.
  if (level == 2 && second == lastTrace) return;
  lastTrace = second;
  rtMonitor.push(static_cast<float>(second), db ? db->type : type, defaultTarget(), getName(), "",
                 "", "", "", level, "");
}

void Cv_Scenario::dump(FILE* stream) {
  FILE* out = stream ? stream : logFile;
  if (!out) return;
  std::fprintf(out, "+++ Scenario %s (Ent=%d)-(Tmpl=%d)\n", getName(), entities.count(),
               templates.count());
  if (player) player->dump(out);
  entities.dump(out);
}

// ---- events ------------------------------------------------------------------------------------

int Cv_Scenario::dispatchEvent(Event* ev, int target) {
  // An event without a name is refused with 0 and reaches nobody.
  if (!ev || !ev->name[0]) return 0;
  switch (target) {
    case TK_Player:
      return player ? player->dispatchEvent(ev, TK_Player) : 0;
    case TK_Entity:
      entities.dispatchToEnabled(ev, TK_Entity);
      return 1;
    case TK_Default:
    case TK_Network:
    case TK_Hmi:
      // With cv_rtc present these three targets are handed over whole and nothing below runs.
      // Without it, a default event is handled here, while network and HMI events have nowhere to
      // go and answer 0.
      if (cv_rtc) {
        cv_rtc->raiseToAll(ev, target);
        return 1;
      }
      if (target != TK_Default) return 0;
      break;
    default:
      break;
  }
  // Only an event aimed at a specific target can be a command. Then the scenario reacts before its
  // player, and the player before the entities.
  if (target != TK_Default) handleCommand(ev);
  if (cv_rtc) cv_rtc->notifyUser(ev->name, ev->data);
  react(ev);
  if (player) player->dispatchEvent(ev, TK_Entity);
  entities.dispatchToEnabled(ev, TK_Entity);
  return 1;
}

// Makes the event, stamps it with the current time and gives up its own reference only after the
// dispatch has returned. The data pointer must stay valid during the call.
void Cv_Scenario::raiseEvent(const char* name, int tag, const void* data, int target) {
  if (!name) return;
  Event* e = new Event(name, tag, data, db);
  e->stamp = static_cast<float>(getCurrentTime());
  dispatchEvent(e, target);
  e->release();
}

// Sends a stamped copy, so the caller's event keeps its own stamp and stays the caller's to
// release.
void Cv_Scenario::forwardEvent(Event* ev, int target) {
  if (!ev) return;
  Event* e = new Event(*ev);
  e->stamp = static_cast<float>(getCurrentTime());
  dispatchEvent(e, target);
  e->release();
}

// Takes over the fact: where there is no store to add it to, or the fact has no name, it is
// deleted here. The caller must not touch it afterwards, even when the answer is 0.
int Cv_Scenario::postFact(Fact* fact, int target) {
  if (!fact) return 0;
  if (!fact->name[0]) {
    delete fact;
    return 0;
  }
  if (target == TK_Default || target == TK_Scenario) {
    if (fbase) return fbase->add(fact);
    delete fact;
    return 0;
  }
  if (target == TK_Player) {
    if (player && player->fbase) return player->fbase->add(fact);
    delete fact;
    return 0;
  }
  return sendFact(fact, target);
}

// ---- services ----------------------------------------------------------------------------------

Cv_Entity* Cv_Scenario::findEntity(const char* name) {
  // Names are compared in identifier form, so the argument may be given as written in the design.
  // The player is tried last: an entity of the same name hides it.
  if (!name) return nullptr;
  const char* wanted = identifierOf(name);
  Cv_Entity* e = entities.findByName(wanted);
  if (e) return e;
  if (player && sameName(player->getName(), wanted)) return player;
  return nullptr;
}

Cv_Entity* Cv_Scenario::findEntity(int entityId) {
  Cv_Entity* e = entities.findById(entityId);
  if (e) return e;
  return player && player->id == entityId ? player : nullptr;
}

Cv_Entity* Cv_Scenario::findCatalog(const char* name) {
  return name ? templates.findByName(identifierOf(name)) : nullptr;
}

// A name is free when neither an entity nor the player bears its identifier form. Null is never
// free.
int Cv_Scenario::isFreeName(const char* name) {
  if (!name) return 0;
  const char* wanted = identifierOf(name);
  if (entities.findByName(wanted)) return 0;
  return !(player && sameName(player->getName(), wanted));
}

const char* Cv_Scenario::numberedName(const char* name) {
  bool found = false;
  return numberedNameIn(name, &found);
}

// Finds the next free number after the one the name ends in. Failure is told by returning the
// argument's own pointer, which callers compare with what they passed. foundFree is set only when
// the single pass proved the name free; a name from the loop at the end leaves it false.
const char* Cv_Scenario::numberedNameIn(const char* name, bool* foundFree) {
  *foundFree = false;
  if (!name) return nullptr;
  char* stem = nullptr;
  char* number = nullptr;
  strExtractNameNumber(name, &stem, &number);
  // A name of digits only has no stem (the helper answers it whole as the name part).
  if (!stem || !*stem || std::strspn(name, "0123456789.") == std::strlen(name)) return name;
  // A name without a number counts as number 1, so the first one tried for "Tank" is "Tank2".
  long n = number && *number ? std::strtol(number, nullptr, 10) : 1;
  // With 5 entities and "Tank3", firstFreeNumber gets first = 4 and 6 tries, that is 4 to 9. The
  // loop below makes the same number of tries.
  int budget = entities.count();
  char* candidate = strGetNew(kNameSize);
  if (!candidate) return name;
  // The numbers after n are tried in order, budget + 1 of them at most: the numbers that
  // entities and the player already bear are found in one pass over them.
  const long found = n >= 0 && n < kLargestNumberedStart ? firstFreeNumber(stem, n + 1, budget + 1)
                                                          : kCannotTell;
  if (found == kNoneFree) return name;
  if (found > 0) {
    std::snprintf(candidate, kNameSize, "%s%ld", stem, found);
    *foundFree = true;
    return candidate;
  }
  // Reached when the single pass cannot tell, for example with a stem of 68 characters or more.
  // Each candidate is then looked up by itself, which costs a full search per number.
  for (;;) {
    n++;
    std::snprintf(candidate, kNameSize, "%s%ld", stem, n);
    if (isFreeName(candidate)) return candidate;
    if (--budget < 0) return name;
  }
}

namespace {

// The number a name bears after the stem (in identifier form), when the rest of the name is
// a number as "%ld" writes a positive one; else 0.
long numberAfter(const char* name, const char* stem, size_t stemLength) {
  // A stem of "Tank" gives 12 for "Tank12" and 0 for "Tank", "Tank07" and "Tank1b". A leading zero
  // is refused because the names made here never have one, so "Tank07" does not occupy "Tank7".
  if (!name || std::strncmp(name, stem, stemLength) != 0) return 0;
  const char* digits = name + stemLength;
  if (*digits < '1' || *digits > '9') return 0;
  constexpr size_t kMostDigits = 18;
  size_t count = 0;
  long value = 0;
  for (; digits[count]; count++) {
    if (digits[count] < '0' || digits[count] > '9' || count == kMostDigits) return 0;
    value = value * 10 + (digits[count] - '0');
  }
  return value;
}

}  // namespace

// Answers the lowest free number from first on, kNoneFree when all the tries are taken, or
// kCannotTell when the pass cannot be relied on and the caller must test names one by one.
long Cv_Scenario::firstFreeNumber(const char* stem, long first, int tries) {
  if (!stem || tries < 1 || first < 1 || first > kLargestNumberedStart) return kCannotTell;
  // stem + number is never cut at the name's size, and its identifier form is the stem's
  // followed by the same digits (the identifier form changes each character on its own and
  // keeps digits).
  if (std::strlen(stem) + 12 >= static_cast<size_t>(kNameSize)) return kCannotTell;
  const char* wanted = identifierOf(stem);
  if (!wanted) return kCannotTell;
  const size_t length = std::strlen(wanted);
  std::vector<bool> taken(static_cast<size_t>(tries), false);
  auto mark = [&](const char* bearer) {
    const long v = numberAfter(bearer, wanted, length);
    // Numbers outside the window are ignored. With first = 4 and 6 tries, 7 marks slot 3, while 12
    // lies 8 past the start and is dropped.
    if (v >= first && v - first < tries) taken[static_cast<size_t>(v - first)] = true;
  };
  for (int i = 0; i < entities.count(); i++) {
    entities.warmNamesAhead(i);
    const Cv_Entity* e = entities.get(i);
    if (e->db && e->db->name) mark(e->db->name);
  }
  if (player) mark(player->getName());
  for (int k = 0; k < tries; k++) {
    if (!taken[static_cast<size_t>(k)]) return first + k;
  }
  return kNoneFree;
}

// Answers the name itself if free, else a numbered one, else the name with a new id. The result is
// thus either the argument or a temporary text, and a caller that keeps it must copy it.
const char* Cv_Scenario::uniqueName(const char* name) {
  if (!name) return nullptr;
  if (isFreeName(name)) return name;
  bool free = false;
  const char* numbered = numberedNameIn(name, &free);
  // The flag saves a second search when the name is already proved free.
  if (numbered != name && (free || isFreeName(numbered))) return numbered;
  char* text = strGetNew(kNameSize);
  if (!text) return name;
  // Cut at 60 characters so that the underscore and the whole id always fit in the buffer; cutting
  // the id would lose what makes the name unique.
  std::snprintf(text, kNameSize, "%.60s_%d", name, nextId());
  return text;
}

// Like uniqueName, but tries the type tag with the design item's own id before it falls back on a
// new id.
const char* Cv_Scenario::cloneName(BaseItem* base) {
  if (!base || !base->name) return nullptr;
  if (isFreeName(base->name)) return base->name;
  bool free = false;
  const char* numbered = numberedNameIn(base->name, &free);
  if (numbered != base->name && (free || isFreeName(numbered))) return numbered;
  char* text = strGetNew(kNameSize);
  std::snprintf(text, kNameSize, "%s_%d", getTypeTag(base->type), base->id);
  if (!isFreeName(text)) std::snprintf(text, kNameSize, "%.60s_%d", base->name, nextId());
  return text;
}

void Cv_Scenario::passFocus(Cv_Entity* e, bool taken) {
  if (!e) return;
  const int phase = taken ? ENTITY_FOCUS : ENTITY_UNFOCUS;
  // One event serves the scenario, the entities and the player, so it is released only at the end.
  // raiseEvent makes a separate one for the listeners.
  Event* ev = new Event("Entity", T_Entity, e, db);
  ev->stamp = static_cast<float>(getCurrentTime());
  init(phase, ev);
  if (taken) {
    entities.focus(ev);
  } else {
    entities.unfocus(ev);
  }
  if (player) player->init(phase, ev);
  raiseEvent(taken ? "ENTITY_FOCUS" : "ENTITY_UNFOCUS", T_Entity, e, TK_Default);
  ev->release();
}

void Cv_Scenario::focusEntity(Cv_Entity* e) { passFocus(e, true); }

void Cv_Scenario::unfocusEntity(Cv_Entity* e) { passFocus(e, false); }

// Without a design the entities are drawn.
int Cv_Scenario::drawsEntities() { return !db || db->displayFlags[0] != 0; }

// ---- the list ----------------------------------------------------------------------------------

Cv_ScenarioList::Cv_ScenarioList() : Array<Cv_Scenario>("scenarios", 20, 100) { mode = MDELETE; }

Cv_ScenarioList::~Cv_ScenarioList() { clean(MDELETE); }

// Builds a scenario for each table row whose name exists in the database, up to the first row that
// is not valid. Answers the one named by current, or null when none matches.
Cv_Scenario* Cv_ScenarioList::build(Database* database, const char* current,
                                     const ScenarioTableRow* table,
                                     Cv_Scenario* (*factory)(int id)) {
  // The old scenarios are deleted before the arguments are tested, so a call with a null argument
  // still empties the list.
  clean(MDELETE);
  step = 100;
  Cv_Scenario* chosen = nullptr;
  if (!database || !table || !factory) return nullptr;
  for (const ScenarioTableRow* row = table; row->valid; row++) {
    char name[kNameSize];
    std::memcpy(name, row->name, sizeof name);
    // The copy is ended by force, since a name that fills the whole field carries no zero.
    name[sizeof name - 1] = '\0';
    ScnRep* design = database->findScenario(name);
    if (!design) {
      if (logFile) {
        std::fprintf(logFile, "Runtime scenario %d: no scenario <%s> in the database; left out\n",
                     row->id, name);
        std::fflush(logFile);
      }
      continue;
    }
    Cv_Scenario* s = factory(row->id);
    if (!s) continue;
    s->db = design;
    s->scenario = s;
    s->features.attach(design->features, &simEvents);
    s->features.activate(nullptr, s);
    s->terrain.bind(design->mapArea);
    s->meshes.build(scenarioMeshes(design));
    s->winds.build(scenarioWinds(design));
    s->roads.build(scenarioRoads(design));
    s->navigation.bind(databaseContainer(database));
    // Listeners are told only after this has succeeded, so none is handed a scenario that is
    // deleted here.
    if (!addElem(s, UNIQ)) {
      std::puts("Array allocation error! No more memory!");
      delete s;
      continue;
    }
    if (cv_rtc) cv_rtc->notifyUser("_NewScn", s);
    if (current && std::strcmp(name, current) == 0) chosen = s;
  }
  return chosen;
}

// Compares the design's name exactly, not in identifier form as the entity search does.
Cv_Scenario* Cv_ScenarioList::find(const char* name) const {
  if (!name) return nullptr;
  for (int i = 0; i < nbElem(); i++) {
    Cv_Scenario* s = get(i);
    if (s->db && s->db->name && std::strcmp(s->db->name, name) == 0) return s;
  }
  return nullptr;
}

void Cv_ScenarioList::relinkAll() {
  for (int i = 0; i < nbElem(); i++) get(i)->relink();
}

void Cv_ScenarioList::deactivateAll() {
  for (int i = 0; i < nbElem(); i++) get(i)->deactivate(QUIT);
}

// ---- routes ------------------------------------------------------------------------------------

namespace {

Cv_Entity* entityOf(Cv_Base* from) { return from ? from->entity : nullptr; }

// Picks the dispatcher for the receiver through the sender's own pointers and answers 0 when a
// link on the way is missing. The event stays the caller's.
int deliverEvent(Cv_Base* from, int receiver, Event* e, int kind, Cv_Base* group,
                 const char* entityName) {
  (void)group;
  if (!from || !e) return 0;
  switch (receiver) {
    case RR_Scenario:
      return from->scenario ? from->scenario->dispatchEvent(e, kind) : 0;
    case RR_Entity: {
      // A given name is looked up in the sender's scenario; without a name, or without a scenario,
      // the sender's own entity is meant.
      Cv_Entity* target = entityName && from->scenario ? from->scenario->findEntity(entityName)
                                                       : entityOf(from);
      if (!target) return 0;
      // Master and members get the event as TK_Entity, so it is handled where it arrives and not
      // passed on to their own master or members.
      if (kind == TK_Master) return target->master ? target->master->dispatchEvent(e, TK_Entity) : 0;
      if (kind == TK_Members) {
        for (int i = 0; i < target->members.nbElem(); i++)
          target->members.get(i)->dispatchEvent(e, TK_Entity);
        return 1;
      }
      return target->dispatchEvent(e, kind);
    }
    case RR_Player:
      return from->scenario && from->scenario->player
                 ? from->scenario->player->dispatchEvent(e, TK_Player)
                 : 0;
    case RR_Networks:
      return rtcNetworkDispatch(e, TK_Network);
    case RR_Self:
      // The type decides the cast; any other kind of sender has no dispatcher of its own here.
      if (from->type == TT_Scenario) return static_cast<Cv_Scenario*>(from)->dispatchEvent(e, kind);
      if (from->type == TT_Entity || from->type == TT_Player)
        return static_cast<Cv_Entity*>(from)->dispatchEvent(e, kind);
      return 0;
    default:
      return 0;
  }
}

// The answer tells who owns the fact: 1 means it was taken, 0 means it was not touched and is
// still the caller's.
int deliverFact(Cv_Base* from, int receiver, Fact* fact, int kind) {
  if (!from || !fact) return 0;
  FactStore* store = nullptr;
  switch (receiver) {
    case RR_Scenario:
      if (!from->scenario) return 0;
      from->scenario->postFact(fact, kind == TK_Default ? TK_Scenario : kind);
      return 1;  // taken in every case (stored or deleted)
    case RR_Entity: {
      Cv_Entity* e = entityOf(from);
      if (e && kind == TK_Master) e = e->master;
      store = e ? e->fbase : nullptr;
      break;
    }
    case RR_Player:
      store = from->scenario && from->scenario->player ? from->scenario->player->fbase : nullptr;
      break;
    default:
      break;
  }
  if (!store) return 0;
  store->add(fact);  // taken in every case (stored or deleted)
  return 1;
}

FactStore* factStore(Cv_Base* from, int owner) {
  if (!from) return nullptr;
  switch (owner) {
    case FO_Entity: return from->entity ? from->entity->fbase : nullptr;
    case FO_Scenario: return from->scenario ? from->scenario->fbase : nullptr;
    case FO_Player:
      return from->scenario && from->scenario->player ? from->scenario->player->fbase : nullptr;
    default: return nullptr;
  }
}

// Unlike deliverFact, which uses the entity's store for any kind other than the master, this
// answers null for a kind that is neither master nor entity.
FactStore* entityFactStoreAt(Cv_Base* from, int kind) {
  Cv_Entity* e = entityOf(from);
  if (!e) return nullptr;
  if (kind == TK_Master) return e->master ? e->master->fbase : nullptr;
  if (kind == TK_Entity) return e->fbase;
  return nullptr;
}

}  // namespace

// The four functions above are local to their namespace and are reached only through this table,
// so this must run before the first event or fact is routed.
void installScenarioRoutes() {
  runtimeRoutes.deliverEvent = deliverEvent;
  runtimeRoutes.deliverFact = deliverFact;
  runtimeRoutes.factStore = factStore;
  runtimeRoutes.entityFactStoreAt = entityFactStoreAt;
  installEntityRoutes();
}
