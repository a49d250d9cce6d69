// An entity of its own for the model-library tests: it answers the dynamics, body and status
// it is given, records every event that reaches it (names and pointer values), and steps
// members as a model's cycle pass does (held members skipped, time base stamped after).
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/type_codes.h"
#include "engine/entity/cv_entity.h"
#include "engine/models/dyn_linear.h"
#include "engine/kernel/engine_clock.h"
#include "engine/kernel/runtime_routes.h"

class MotionEntity : public Cv_Entity {
 public:
  MotionEntity();
  ~MotionEntity() override;
  int init(int, MData*) override { return 0; }
  int tic() override { return 0; }
  const PointRow* getPointTbl() override { return nullptr; }
  Cv_Base* createPoint(int, int, int, int) override { return nullptr; }
  void remoteControl(EvtData&) override {}
  void updateGUI(Cv_Entity*, const char*, const char*) override {}
  int react(Event* event) override;
  void loadFacts() override {}
  void draw() override {}
  BasicDyn* getDyn() override { return dyn; }
  PtfBody* getBody() override { return body; }
  PtfStatus* getStatus() override { return status; }

  BasicDyn* dyn = nullptr;
  PtfBody* body = nullptr;
  PtfStatus* status = nullptr;
};

struct RaisedEvent {
  std::string name;
  const void* value;
};
// Every event raised at an entity in this process since the last clear (names in order).
extern std::vector<RaisedEvent> raisedEvents;
std::vector<std::string> raisedNames();

// Installs the recorder of raised events (undone by its destructor) and sets the clock to 0.
class MotionWorld {
 public:
  MotionWorld();
  ~MotionWorld();
  // Moves the clock one base tick on and steps the members in order; tic answers in last.
  void tick(std::initializer_list<Cv_Component*> members);
  int lastAnswer = 0;

 private:
  RuntimeRoutes saved_;
};

// A linear dynamics bound to the entity, at rest at its position, moving in the plane.
void bindDynamics(LinearDyn& d, MotionEntity& e);

class UsrInterface;
// A user-data set "set" holding one interface of that class with the variables (owned by the
// caller).
UsrInterface* userData(const char* cls, std::initializer_list<std::pair<const char*, const char*>> values);
