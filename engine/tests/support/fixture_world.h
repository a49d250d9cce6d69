// Hand-written stand-ins for the classes the code generator writes for the test database
// "test_world": the scenario table (34 "Basic", 599 "Basic1"), the generated `Scenario`,
// `Entity` (classes "Entity" and "Truck"; any other class name is unknown) and `Player`. They
// record what the runtime does to them in `fixtureLog` (and print it when fixturePrint is set,
// as the test engine does), and take a few settings that the tests use to drive them.
#pragma once

#include <string>
#include <vector>

#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_scenario.h"
#include "engine/control/database_world.h"
#include "engine/models/model_runtime.h"
#include "maps/terrain_rep.h"

struct GeneratedEngine;
class Cv_RTC;

struct FixtureSettings {
  int stepWorkMs = 0;         // each scenario step works this long
  double stopAt = -1;         // the scenario asks for a stop at this simulation second
  bool print = false;         // print the log lines to the console too
  // Keep no log lines and no entity phases: a run of many entities, in which every entity
  // hears of every other one's arrival, measured without the fixture's own records.
  bool quiet = false;
};
extern FixtureSettings fixtureSettings;
extern std::vector<std::string> fixtureLog;
// Appends a line to the log (and prints it).
void fixtureSay(const std::string& line);

class Cv_RTC;

class FixtureEntity : public Cv_Entity {
 public:
  using Cv_Entity::Cv_Entity;
  int init(int phase, MData* data) override;
  int tic() override;
  const PointRow* getPointTbl() override { return nullptr; }
  Cv_Base* createPoint(int, int, int, int) override { return nullptr; }
  void remoteControl(EvtData&) override {}
  // "_NewEnt" or "_CloneEnt" on the engine-to-GUI ring, as the generated class posts it.
  void updateGUI(Cv_Entity* base, const char* catalog, const char* message) override;
  int react(Event* event) override;
  void loadFacts() override { loads++; }
  void draw() override { draws++; }
  BasicDyn* getDyn() override { return entityDynamics(this); }
  PtfBody* getBody() override { return nullptr; }
  PtfStatus* getStatus() override { return entityStatus(this); }

  std::vector<int> phases;    // every phase init received, in order
  int steps = 0, draws = 0, loads = 0;
  int answer = 0;             // what the generated tic answers
  Cv_Entity* removeAtStep = nullptr;  // removed (at once) by this entity's next step
};

class FixtureScenario : public Cv_Scenario {
 public:
  explicit FixtureScenario(int id) : Cv_Scenario(id) {}
  int init(int phase, MData* data) override;
  int tic() override;
  int rebuild() override { return Cv_Scenario::rebuild(); }
  Cv_Entity* createEntity(const char* cls, int type, int id) override;
  Cv_Entity* createEntity(const char* cls, Cv_Entity* base, WCoord& position,
                          const char* name) override;
  Cv_Entity* createEntity(const char* cls, const char* catalog, WCoord& position,
                          const char* name) override;
  Cv_Entity* createPlayer(int id) override;
  int react(Event* event) override;
  void loadFacts() override {}
  void draw(int phase) override { (phase == 0 ? drawsBefore : drawsAfter)++; }
  void drawExtras() override {}

  int steps = 0, drawsBefore = 0, drawsAfter = 0;
  std::vector<std::string> reacted;   // names of the events react received

 private:
  // What the generated buildFrom and createEntity do with a new entity: placed, built,
  // added, relinked, initiated, reset, announced to everyone.
  Cv_Entity* adopt(FixtureEntity* e, const WCoord& position, Cv_Entity* base = nullptr,
                   const char* catalog = nullptr);
  void say(const std::string& what);
};

extern const ScenarioTableRow fixtureScenarioTable[];
Cv_Scenario* fixtureCreateScenario(int id);

// The model "Dynamic" of "test_world": components "LinearDyn" (47) and "Export" (48), data
// model "PtfStatus" (3); the model table holds "Dynamic" (12).
class FixtureModel : public Cv_Model {
 public:
  explicit FixtureModel(int id) : Cv_Model(id) {}
  const ModelTableRow* getComponentTbl() override;
  const ModelTableRow* getDataModelTbl() override;
  Cv_Component* createComponent(int id) override;
  Cv_DataModel* createDataModel(int id) override;
};
extern const ModelTableRow fixtureModelTable[];
Cv_Model* fixtureCreateModel(int id);

// The engine's generated entry for "test_world" in a test process: the world the test gives
// (the database's own by default) over the runtime export of CORVANE_RT_DIR, the set-up the
// test gives (steps taken at once by default), and the fixture's scenario table and factory.
// The caller adds what else it needs and then passes the entry to cvSetGenerated.
RuntimeWorld* fixtureDatabaseWorld();
void fixtureStepAtOnce(Cv_RTC* rtc);
void useFixtureWorld(GeneratedEngine& generated, RuntimeWorld* (*world)() = fixtureDatabaseWorld,
                     void (*setup)(Cv_RTC*) = fixtureStepAtOnce);

// A flat map area at the scale given: a metre a pixel at scale 1, no longitude wrap, the
// origin and the centre at (0, 0).
inline void fixtureFlatArea(TerrainRep& area, float scale) {
  area.scale = scale;
  area.pixelsPerMetre = 1.0f;
  area.latFactor = 1.0f;
  area.wrapLongitude = 0;
  area.origin.set(0, 0, 0);
  area.centreX = area.centreY = 0;
}

// Ends a controller started in this test process: deletes it, forgets the shared blocks,
// detaches the rings and the pool, clears the generated table and the folder variables.
void endInProcessEngine(Cv_RTC* rtc);
