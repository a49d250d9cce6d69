// The stand-ins of the generated classes of "test_world".
#include "fixture_world.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/type_codes.h"
#include "database/entity.h"
#include "engine/models/dyn_export.h"
#include "engine/models/dyn_linear.h"
#include "engine/models/dyn_status.h"
#include "engine/kernel/engine_clock.h"
#include "engine/kernel/generated_entry.h"
#include "engine/kernel/rtc.h"
#include "link/link_attach.h"
#include "link/link_state.h"
#include "link/ring_records.h"
#include "platform/clock.h"
#include "platform/environment.h"

FixtureSettings fixtureSettings;
// Grows over the whole process, since nothing here empties it; a test that compares lines must
// allow for those of earlier runs.
std::vector<std::string> fixtureLog;

// The extern declaration gives no length, so readers need the closing row with its leading 0. The
// ids must match those that fixtureCreateScenario accepts.
const ScenarioTableRow fixtureScenarioTable[] = {
    {1, 34, "Basic"}, {1, 599, "Basic1"}, {0, 0, ""}};

// quiet wins over print: with both set, nothing is kept or printed. The flush brings each line out
// at once even when stdout is a pipe and would otherwise be buffered.
void fixtureSay(const std::string& line) {
  if (fixtureSettings.quiet) return;
  fixtureLog.push_back(line);
  if (fixtureSettings.print) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  }
}

namespace {

// Gives null for a phase without a word, such as TIME_JUMP. A caller must test for that before
// building a string, unless it has already narrowed the phase to listed ones.
const char* phaseWord(int phase) {
  switch (phase) {
    case INIT: return "init";
    case RESET: return "reset";
    case START: return "start";
    case PAUSE: return "pause";
    case RESUME: return "resume";
    case STOP: return "stop";
    case CLEAN: return "clean";
    case EXIT: return "exit";
    case ENTITY_FOCUS: return "focus";
    case ENTITY_UNFOCUS: return "unfocus";
    case ADD_ENTITY: return "add entity";
    case DEL_ENTITY: return "del entity";
    default: return nullptr;
  }
}

// The tag is checked before the cast because data is untyped; anything but an entity gives an
// empty name instead of a wrong read.
const char* entityNameOf(MData* data) {
  if (!data || !data->data) return "";
  if (data->tag == T_Entity) return static_cast<Cv_Entity*>(data->data)->getName();
  return "";
}

}  // namespace

// ---- entity ----------------------------------------------------------------------------------------

int FixtureEntity::init(int phase, MData* data) {
  (void)data;
  if (fixtureSettings.quiet) return 0;
  phases.push_back(phase);
  // Only focus changes reach the log; the other phases are found in the phases vector alone.
  if (phase == ENTITY_FOCUS || phase == ENTITY_UNFOCUS) {
    fixtureSay(std::string("entity ") + getName() + ": " + phaseWord(phase));
  }
  return 0;
}

int FixtureEntity::tic() {
  steps++;
  if (removeAtStep) {
    Cv_Entity* gone = removeAtStep;
    // Cleared before the removal, so the request works once and a later step does not repeat it on
    // an entity that is gone.
    removeAtStep = nullptr;
    gone->remove();
  }
  return answer;
}

// Builds the whole record on a zeroed payload, so bytes that no field sets do not carry stack
// contents into the ring. An entity without an export record is sent with slot -1, and one without
// a master with unit 0.
void FixtureEntity::updateGUI(Cv_Entity* base, const char* catalog, const char* message) {
  EvtData payload;
  std::memset(&payload, 0, sizeof payload);
  payload.new_ent.id = id;
  payload.new_ent.slot = exportRec ? exportRec->slot : -1;
  payload.new_ent.unit = master ? master->id : 0;
  putFieldText(payload.new_ent.name, sizeof payload.new_ent.name, getName());
  putFieldText(payload.new_ent.catg, sizeof payload.new_ent.catg,
               catalog && *catalog ? catalog : "default");
  putFieldText(payload.new_ent.base, sizeof payload.new_ent.base, base ? base->getName() : "Entity");
  payload.new_ent.x = static_cast<float>(pos.x);
  payload.new_ent.y = static_cast<float>(pos.y);
  payload.new_ent.z = static_cast<float>(pos.z);
  // The event is pushed even in a quiet run; quiet suppresses only the log line after it.
  simEvents.push(message, "", &payload, 0, 0);
  if (!fixtureSettings.quiet) fixtureSay(std::string("entity ") + getName() + ": " + message);
}

int FixtureEntity::react(Event* event) {
  // fixtureSay would drop the line anyway; testing here also saves building the string when many
  // entities react.
  if (!fixtureSettings.quiet) fixtureSay(std::string("entity ") + getName() + ": react " + event->name);
  return 0;
}

// ---- scenario ----------------------------------------------------------------------------------

void FixtureScenario::say(const std::string& what) { fixtureSay("scenario " + std::string(getName()) + ": " + what); }

int FixtureScenario::init(int phase, MData* data) {
  switch (phase) {
    case STOP:
      say("stop " + std::to_string(steps) + " draws " + std::to_string(drawsBefore) + "/" +
          std::to_string(drawsAfter));
      break;
    case PAUSE:
      say("pause " + std::to_string(steps) + " draws " + std::to_string(drawsBefore) + "/" +
          std::to_string(drawsAfter));
      break;
    case START:
      // The counters restart here, so the figures logged at PAUSE and STOP cover the time since
      // the last START. Three steps with two draws in phase 0 and one in another phase give "stop
      // 3 draws 2/1".
      steps = drawsBefore = drawsAfter = 0;
      say("start");
      break;
    case TIME_JUMP:
      // The payload is read as a 32-bit integer, so the sender must pass exactly that type.
      // Without a payload nothing is logged.
      if (data && data->data) say("time jump to " + std::to_string(*static_cast<int32_t*>(data->data)));
      break;
    case ENTITY_FOCUS:
    case ENTITY_UNFOCUS:
    case ADD_ENTITY:
    case DEL_ENTITY:
      say(std::string(phaseWord(phase)) + " " + entityNameOf(data));
      break;
    default:
      // A phase that phaseWord does not know passes silently.
      if (const char* word = phaseWord(phase)) say(word);
      break;
  }
  return 0;
}

int FixtureScenario::tic() {
  steps++;
  if (fixtureSettings.stepWorkMs > 0) clockSleepMs(fixtureSettings.stepWorkMs);
  // A negative stopAt switches this off, while 0 asks for the stop at the first step from time 0
  // on. With 5, a time of 4.9 still gives AGAIN and 5.0 gives 2. The sleep above comes first, so
  // the stopping step takes its work time too.
  if (fixtureSettings.stopAt >= 0 && getCurrentTime() >= fixtureSettings.stopAt) return 2;
  return AGAIN;
}

int FixtureScenario::react(Event* event) {
  reacted.push_back(event->name);
  say(std::string("react ") + event->name);
  return 0;
}

namespace {

// The generated classes of the test database: "Entity" and "Truck".
bool knownClass(const char* cls) {
  return cls && (std::strcmp(cls, "Entity") == 0 || std::strcmp(cls, "Truck") == 0);
}

}  // namespace

// Only constructs the entity: unlike the two overloads below it does not go through adopt, so
// nothing is built, added or announced here.
Cv_Entity* FixtureScenario::createEntity(const char* cls, int type, int id) {
  if (!knownClass(cls)) return nullptr;
  return new FixtureEntity(type, id);
}

Cv_Entity* FixtureScenario::adopt(FixtureEntity* e, const WCoord& position, Cv_Entity* base,
                                  const char* catalog) {
  // Tested first because build needs db. The entity is in no list yet, so it can simply be
  // deleted, and the caller gets null.
  if (!e->db) {  // a base or catalog entry that does not exist
    delete e;
    return nullptr;
  }
  e->initPos(position);
  entities.build(e, e->db, this);
  entities.add(e);
  e->relink();
  // The base alone decides the message: a clone has one, and an entity made from a catalog entry
  // passes null.
  e->updateGUI(base, catalog, base ? "_CloneEnt" : "_NewEnt");
  e->initiateEntity(nullptr, this, true);
  e->resetEntity();
  // Announced last, so those who hear of the entity find it already placed, built, listed and
  // reset.
  e->inform(ADD_ENTITY, this);
  return e;
}

Cv_Entity* FixtureScenario::createEntity(const char* cls, Cv_Entity* base, WCoord& position,
                                         const char* name) {
  if (!knownClass(cls)) return nullptr;
  return adopt(new FixtureEntity(base, position, name), position, base);
}

Cv_Entity* FixtureScenario::createEntity(const char* cls, const char* catalog, WCoord& position,
                                         const char* name) {
  if (!knownClass(cls)) return nullptr;
  return adopt(new FixtureEntity(catalog, position, name), position, nullptr, catalog);
}

// Returns a bare entity of the player type, again without adopt; only the log line shows that it
// was made.
Cv_Entity* FixtureScenario::createPlayer(int playerId) {
  say("player " + std::to_string(playerId) + " made");
  return new FixtureEntity(TT_Player, playerId);
}

Cv_Scenario* fixtureCreateScenario(int id) {
  if (id != 34 && id != 599) return nullptr;
  return new FixtureScenario(id);
}

// ---- model ----------------------------------------------------------------------------------------

const ModelTableRow fixtureModelTable[] = {{1, 12, "Dynamic"}, {0, 0, ""}};

namespace {
// Each id listed here needs its case in createComponent, which answers null for an id it does not
// know.
const ModelTableRow fixtureComponentTable[] = {{1, 47, "LinearDyn"}, {1, 48, "Export"}, {0, 0, ""}};
const ModelTableRow fixtureDataModelTable[] = {{1, 3, "PtfStatus"}, {0, 0, ""}};
}  // namespace

const ModelTableRow* FixtureModel::getComponentTbl() { return fixtureComponentTable; }
const ModelTableRow* FixtureModel::getDataModelTbl() { return fixtureDataModelTable; }

Cv_Component* FixtureModel::createComponent(int id) {
  switch (id) {
    case 47: return new LinearDyn(id);
    case 48: return new Export(id);
    default: return nullptr;
  }
}

Cv_DataModel* FixtureModel::createDataModel(int id) { return id == 3 ? new PtfStatus : nullptr; }

Cv_Model* fixtureCreateModel(int id) { return id == 12 ? new FixtureModel(id) : nullptr; }

// The controller is deleted first, while the blocks, rings and generated table are still in place
// for its destructor. The pointers are then cleared so that a later start in the same process does
// not pick up old memory.
void endInProcessEngine(Cv_RTC* rtc) {
  delete rtc;
  rtc_shm = nullptr;
  upd_shm = nullptr;
  entityPool.detach();
  rtMonitor.detach();
  simEvents.detach();
  guiEvents.detach();
  cvSetGenerated(nullptr);
  envUnset("CORVANE_DIR");
  envUnset("CORVANE_RT_DIR");
}

RuntimeWorld* fixtureDatabaseWorld() { return new DatabaseWorld; }

void fixtureStepAtOnce(Cv_RTC* rtc) { rtc->options.asynchronous = 1; }

// Reads the environment at each call, so a test may set the folder after useFixtureWorld. The
// result is null while the variable is unset.
static const char* fixtureRuntimePath() { return std::getenv("CORVANE_RT_DIR"); }

// Fills in just these fields and leaves the others of the entry as the caller had them. The models
// are not among them, so a test that needs fixtureModelTable sets it itself.
void useFixtureWorld(GeneratedEngine& generated, RuntimeWorld* (*world)(),
                     void (*setup)(Cv_RTC*)) {
  generated.databaseName = "test_world";
  generated.createWorld = world;
  generated.runtimeSetup = setup;
  generated.getRuntimePath = fixtureRuntimePath;
  generated.scenarioTable = fixtureScenarioTable;
  generated.createScenario = fixtureCreateScenario;
}
