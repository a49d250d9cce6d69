// The engine's design data: one Database in the engine flavour, filled from the runtime export,
// seen by the controller as its RuntimeWorld, with the runtime scenarios built from the
// generated scenario table (generated_entry.h) at the first start. The run phases go to the
// current runtime scenario; without a generated table the world selects and relinks the design
// scenarios by name and its phases do nothing.
#pragma once

#include <cstdint>
#include <string>

#include "engine/kernel/engine_services.h"

class Database;
class ScnRep;
class Cv_Scenario;
class Cv_ScenarioList;

class DatabaseWorld : public RuntimeWorld {
 public:
  // Builds the database (installEngine of engine/install.h first), binds the identifier counter to
  // the database's stored counter and hands it the "sim" event ring (simEvents); the
  // destructor binds back the counter bound before.
  DatabaseWorld();
  ~DatabaseWorld() override;
  DatabaseWorld(const DatabaseWorld&) = delete;
  DatabaseWorld& operator=(const DatabaseWorld&) = delete;

  Database* database() { return db_; }
  // The design scenario the controller runs (null before buildScenarios).
  ScnRep* currentScenario() { return current_; }
  // The runtime scenario the controller runs, and the list of all (null before
  // buildScenarios or without a generated scenario table).
  Cv_Scenario* runtimeScenario() { return running_; }
  Cv_ScenarioList* runtimeScenarios() { return scenarios_; }

  // path is "<folder>/<name>.rt": Database::readRuntime(folder, name).
  int readRuntime(const char* path) override;
  const char* databaseName() override;
  const char* currentScenarioName() override;
  const char* firstScenarioName() override;
  int hasScenario(const char* name) override;
  int buildScenarios(const char* name) override;
  int scenariosBuilt() override { return built_; }
  const char* runningScenarioName() override;
  int takeScenario(const char* name) override;
  void relinkScenarios() override;

  void activate(Event* startEvent) override;
  void deactivate(int reason) override;
  void start() override;
  void pause() override;
  void resume() override;
  void stop() override;
  void exitScenario() override;
  void phase(int phaseCode, MData* data) override;
  int step(double time) override;
  int dispatchEvent(Event* event, int kind) override;
  Cv_Base* findEntity(const char* name) override;
  int entityEvent(Cv_Base* entity, Event* event, int kind) override;
  // A "_UsrUpdate" message of the GUI: the current scenario's userUpdate (entity_user_update.cpp).
  int interfaceMessage(const IfcMessage* first, RtInterface* ring) override;
  // "__RNav" and "__FlightPlan" of the GUI: to the database's navigation data and its plans.
  void navigationEvent(Event* event) override;
  // The low 32 bits of the current scenario's start date (seconds since 1970), 0 without one.
  int32_t startDateLow() override;
  int linkSwitches(int* monitor, int* interface) override;
  Networks* networkDefinitions() override;
  HmiSprites* hmiRoot() override;

 private:
  Database* db_ = nullptr;
  ScnRep* current_ = nullptr;
  int built_ = 0;
  Cv_ScenarioList* scenarios_ = nullptr;
  Cv_Scenario* running_ = nullptr;
  int32_t* previousCounter_ = nullptr;
};
