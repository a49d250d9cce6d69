/*
 * Presents a loaded database and its runtime scenarios to the controller as one world. readRuntime
 * loads the database, buildScenarios makes the runtime scenarios when generated code provides
 * them, and takeScenario picks the current one. From then on the run calls, such as start, step
 * and dispatchEvent, are handed to the running scenario and do nothing without one. Runtime
 * scenarios refer to design records of the database, so they are deleted before the database is
 * reloaded or destroyed.
 */
#include "engine/control/database_world.h"
#include "engine/behaviour/entity_logics.h"

#include <cstring>
#include <string>

#include "behaviour/behaviour_services.h"
#include "core/id_counter.h"
#include "core/kernel_flavour.h"
#include "core/type_codes.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_scenario.h"
#include "engine/behaviour/logic.h"
#include "engine/kernel/generated_entry.h"
#include "database/database.h"
#include "database/scenario.h"
#include "link/link_attach.h"
#include "link/ring_records.h"
#include "maps/map_area_seam.h"
#include "navigation/mesh_wind_parts.h"
#include "navigation/navigation.h"
#include "navigation/navigation_part.h"
#include "engine/kernel/event.h"
#include "engine/models/model_runtime.h"
#include "engine/features/terrain.h"
#include "engine/control/zone_events.h"
#include "hmi/hmi_member.h"
#include "hmi/sprite_mgr.h"
#include "engine/install.h"
#include "models/graph.h"
#include "models/model_list.h"
#include "models/pattern.h"
#include "mapfeatures/map_features.h"
#include "navigation/road_part.h"
#include "networks/networks.h"

DatabaseWorld::DatabaseWorld() {
  installEngine();
  // The HMI's managers of the runtime export come from the generated code.
  setSpriteMgrFactory(cvGenerated().createSpriteMgr);
  db_ = new Database;
  // The id counter now lives inside db_, so the database must exist first. The previous counter is
  // kept for the destructor to put back.
  previousCounter_ = setIdFileCounter(&db_->savedIdCounter);
  // The controller's "sim" event ring (attached with the other rings): what the database's
  // HMI and feature managers report to the GUI on, from the load on.
  db_->setEventRing(&simEvents);
}

void DatabaseWorld::navigationEvent(Event* event) {
  Navigation* nav = db_ ? databaseContainer(db_) : nullptr;
  // The payload must hold at least the EVT_DATA_SIZE bytes copied below; a shorter one would be
  // read past its end.
  if (!event || !nav || event->payloadSize() < EVT_DATA_SIZE || !event->data) return;
  EvtRecord record;
  std::memset(&record, 0, sizeof record);
  std::memcpy(&record.evt_dt, event->data, EVT_DATA_SIZE);
  if (event->isName("__RNav")) {
    nav->onRuntimeRecord(record.evt_dt);
  } else if (event->isName("__FlightPlan")) {
    // The record was zeroed above and one byte is held back here, so the name stays terminated.
    std::strncpy(record.name, "__FlightPlan", sizeof record.name - 1);
    nav->fplans.onRuntimeRecord(&record);
  }
}

DatabaseWorld::~DatabaseWorld() {
  // The runtime entities write their records back into the design entities: they go first.
  if (cvCurrentScenario == running_) cvCurrentScenario = nullptr;
  delete scenarios_;
  // The counter in use points into db_, so it is switched back before the database is deleted.
  setIdFileCounter(previousCounter_);
  delete db_;
}

// Splits the path into folder and name: "maps/demo.rt" gives "maps" and "demo", and "demo.rt"
// gives "." and "demo". A path without the ending, or with nothing before it, returns 0 ahead of
// any teardown, so the loaded scenarios stay as they are.
int DatabaseWorld::readRuntime(const char* path) {
  if (!path || !*path) return 0;
  std::string p(path);
  const std::string ext = ".rt";
  if (p.size() <= ext.size() || p.compare(p.size() - ext.size(), ext.size(), ext) != 0) return 0;
  p.erase(p.size() - ext.size());
  const size_t slash = p.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : p.substr(0, slash);
  const std::string name = slash == std::string::npos ? p : p.substr(slash + 1);
  if (name.empty()) return 0;
  current_ = nullptr;
  built_ = 0;
  // The global is cleared only if it points at this world's scenario; one set by another world is
  // left alone.
  if (cvCurrentScenario == running_) cvCurrentScenario = nullptr;
  running_ = nullptr;
  delete scenarios_;
  scenarios_ = nullptr;
  return db_->readRuntime(folder.c_str(), name.c_str());
}

const char* DatabaseWorld::databaseName() { return db_->name; }

// A start scenario that the database does not hold gives null rather than its name.
const char* DatabaseWorld::currentScenarioName() {
  const char* name = db_->startScenario;
  return name && hasScenario(name) ? name : nullptr;
}

const char* DatabaseWorld::firstScenarioName() {
  return db_->scenarios.nbElem() > 0 ? db_->scenarios.get(0)->name : nullptr;
}

int DatabaseWorld::hasScenario(const char* name) {
  return name && *name && db_->findScenario(name) ? 1 : 0;
}

// The routes, hooks and model factory are installed before the build, which creates the runtime
// scenarios. Without a scenario table and factory that part is skipped, and only a design scenario
// is chosen.
int DatabaseWorld::buildScenarios(const char* name) {
  built_ = 1;
  const GeneratedEngine& gen = cvGenerated();
  if (gen.scenarioTable && gen.createScenario) {
    installScenarioRoutes();
    installLogicRoutes();
    installModelHooks();
    setModelFactory(gen.modelTable, gen.createModel);
    installLogicHooks();
    installEntityLogics();
    delete scenarios_;
    scenarios_ = new Cv_ScenarioList;
    scenarios_->build(db_, name, gen.scenarioTable, gen.createScenario);
  }
  return takeScenario(name);
}

const char* DatabaseWorld::runningScenarioName() { return current_ ? current_->name : nullptr; }

// With a runtime list, the named scenario or else the first becomes the running one, and current_
// is its design record. Without a list only current_ is set, by the same rule, and there is no
// runtime scenario to step. An empty list gives 0 with no fall back to the design scenarios.
int DatabaseWorld::takeScenario(const char* name) {
  if (scenarios_) {
    running_ = scenarios_->find(name);
    if (!running_ && scenarios_->nbElem() > 0) running_ = scenarios_->get(0);
    cvCurrentScenario = running_;
    current_ = running_ ? running_->db : nullptr;
    return current_ ? 1 : 0;
  }
  current_ = hasScenario(name) ? db_->findScenario(name) : nullptr;
  if (!current_ && db_->scenarios.nbElem() > 0) current_ = db_->scenarios.get(0);
  return current_ ? 1 : 0;
}

// Design scenarios are relinked ahead of the runtime ones, which refer to them.
void DatabaseWorld::relinkScenarios() {
  for (int i = 0; i < db_->scenarios.nbElem(); i++) db_->scenarios.get(i)->relink();
  if (scenarios_) scenarios_->relinkAll();
}

// ---- the current runtime scenario ----------------------------------------------------------------

void DatabaseWorld::activate(Event* startEvent) {
  if (running_) running_->activate(startEvent, nullptr);
}

void DatabaseWorld::deactivate(int reason) {
  if (running_) running_->deactivate(reason);
}

void DatabaseWorld::start() {
  if (running_) running_->start();
}

void DatabaseWorld::pause() {
  if (running_) running_->pause();
}

void DatabaseWorld::resume() {
  if (running_) running_->resume();
}

void DatabaseWorld::stop() {
  if (running_) running_->stop();
}

void DatabaseWorld::exitScenario() {
  if (running_) running_->exit();
}

// CLEAN has a method of its own in the scenario; every other phase code is passed on to init.
void DatabaseWorld::phase(int phaseCode, MData* data) {
  if (!running_) return;
  if (phaseCode == CLEAN) {
    running_->clean(data);
  } else {
    running_->init(phaseCode, data);
  }
}

// The scenario takes its time as a float, so a large double loses its finer digits here.
int DatabaseWorld::step(double time) { return running_ ? running_->step(static_cast<float>(time)) : 0; }

int DatabaseWorld::dispatchEvent(Event* event, int kind) {
  return running_ ? running_->dispatchEvent(event, kind) : 0;
}

Cv_Base* DatabaseWorld::findEntity(const char* name) {
  return running_ ? running_->findEntity(name) : nullptr;
}

// The type check guards the unchecked cast: only entities and players are taken as Cv_Entity,
// anything else gives 0. The event goes straight to that entity, not through the running scenario.
int DatabaseWorld::entityEvent(Cv_Base* entity, Event* event, int kind) {
  if (!entity || (entity->type != TT_Entity && entity->type != TT_Player)) return 0;
  return static_cast<Cv_Entity*>(entity)->dispatchEvent(event, kind);
}

// Either pointer may be null when the caller wants only the other switch.
int DatabaseWorld::linkSwitches(int* monitor, int* interface) {
  if (monitor) *monitor = db_->options.monitorSwitch;
  if (interface) *interface = db_->options.interfaceSwitch;
  return 1;
}

// Keeps the low 32 bits of the start time: 0x100000005 gives 5, and low bits of 0xffffffff come
// out as -1. No current scenario or an unset date gives 0.
int32_t DatabaseWorld::startDateLow() {
  if (!current_ || !current_->startDate.set) return 0;
  return static_cast<int32_t>(static_cast<uint32_t>(current_->startDate.time & 0xffffffffu));
}

Networks* DatabaseWorld::networkDefinitions() { return db_ ? databaseNetworks(db_) : nullptr; }

HmiSprites* DatabaseWorld::hmiRoot() { return db_ ? hmiOf(db_) : nullptr; }
