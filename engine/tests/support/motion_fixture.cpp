/*
 * Sends events raised by members to their entity, which records them in one process-wide list, and
 * steps members against a clock moved by hand. A MotionWorld has to live while events are raised,
 * since it installs the delivery route.
 */
#include "motion_fixture.h"

#include "database/entity.h"
#include "dbobj/interface_set.h"

std::vector<RaisedEvent> raisedEvents;

std::vector<std::string> raisedNames() {
  std::vector<std::string> names;
  for (const RaisedEvent& r : raisedEvents) names.push_back(r.name);
  return names;
}

MotionEntity::MotionEntity() : Cv_Entity(TT_Entity, 5) { entity = this; }

MotionEntity::~MotionEntity() = default;

int MotionEntity::react(Event* event) {
  // Only a pointer-tagged event keeps its data; for other tags the recorded value is null.
  raisedEvents.push_back({event->name, event->tag == T_Pointer ? event->data : nullptr});
  return 1;
}

MotionWorld::MotionWorld() : saved_(runtimeRoutes) {
  raisedEvents.clear();
  engineClock.currentTime = 0;
  runtimeRoutes.deliverEvent = [](Cv_Base* from, int, Event* e, int, Cv_Base*, const char*) {
    if (from && from->entity) return from->entity->dispatchEvent(e, TK_Entity);
    return 0;
  };
}

MotionWorld::~MotionWorld() {
  runtimeRoutes = saved_;
  engineClock.currentTime = 0;
}

void MotionWorld::tick(std::initializer_list<Cv_Component*> members) {
  engineClock.currentTime += 1.0 / 30;
  for (Cv_Component* c : members) {
    if (c->hold == 0 && !c->disabled) lastAnswer = c->tic();
    // Stamped for held and disabled members too, so their time base keeps up with the clock.
    c->timeBase = engineClock.currentTime;
  }
}

void bindDynamics(LinearDyn& d, MotionEntity& e) {
  d.entity = &e;
  d.setDefault();
  d.init(INIT, nullptr);
  // Written after init, so these values stand whatever init left there.
  d.dim = 2;
  d.hold = 0;
  d.timeBase = engineClock.currentTime;
  e.dyn = &d;
}

UsrInterface* userData(const char* cls, std::initializer_list<std::pair<const char*, const char*>> values) {
  UsrInterface* set = new UsrInterface(nullptr, "set");
  CInterface* c = new CInterface(cls);
  for (const auto& v : values) c->addVariable(v.first, v.second);
  set->add(c);
  return set;
}
