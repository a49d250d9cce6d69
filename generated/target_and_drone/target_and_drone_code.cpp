// Generated code of the database target_and_drone: components, data models, models and logics.
#include "target_and_drone_hdr.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/strings.h"
#include "dbobj/interface_class.h"
#include "dbobj/interface_set.h"
#include "mapfeatures/map_features.h"
#include "database/features.h"
#include "database/scenario.h"
#include "platform/clock.h"

// Entities without dynamics are left as they are, and a null entity is accepted, so the routines,
// tasks and delays below pass theirs on without a check.
void tadSetSpeed(Cv_Entity* e, double speed) {
  BasicDyn* dyn = e ? e->getDyn() : nullptr;
  if (dyn) dyn->enforceSpeed(speed);
}

// The coordinate kind of `from` alone picks the method. Outside WC_LLA the distance is planar and
// leaves z out: a dx of 3 and a dy of 4 give 5, whatever the altitudes. That branch reads x and y
// of `to` directly, so both points must then be in the same planar system.
double tadDistance(const WCoord& from, const WCoord& to) {
  if (from.ctype == WC_LLA) return from.distanceTo(to);
  const double dx = to.x - from.x, dy = to.y - from.y;
  return std::sqrt(dx * dx + dy * dy);
}

namespace {

// The entry of the setup named after the class; "Error <cls>::setUserData() with <module>!"
// when absent. Null for no setup or no entry.
CInterface* setupEntry(UsrInterface* u, const char* cls) {
  // No setup at all is accepted silently; the message is for a setup that lacks the entry.
  if (!u) return nullptr;
  CInterface* c = u->get(cls);
  if (!c) std::printf("Error %s::setUserData() with %s!\n", cls, u->name);
  return c;
}

// The logic of that name among the entity's logics, or null.
template <class L>
L* entityLogic(Cv_Entity* e, const char* name) {
  if (!e) return nullptr;
  // The cast also turns a logic of that name but of another class into null, so callers need one
  // test.
  return dynamic_cast<L*>(LogicList::findByName(e->logics, name, nullptr));
}

// Distance from the own entity to the scenario's entity of that name; -1 when either is
// missing.
double distanceToNamed(Cv_Base* self, const char* name) {
  Cv_Entity* own = self->entity;
  Cv_Entity* other = self->scenario ? self->scenario->findEntity(name) : nullptr;
  // Any result of 0 or more therefore proves that both the entity and the scenario exist; the tic
  // methods of DRI and LOStoDrone rely on this when they use them afterwards.
  if (!own || !other) return -1.0;
  return tadDistance(own->pos, other->pos);
}

}  // namespace

//==================================
// routines

const char* const tadSensorTypes[3] = {"Radar", "Visual", "Sonar"};

namespace {

// A number of the setup read only from a non-empty value.
template <class T>
void readNumber(CInterface* c, const char* key, T* out) {
  const char* v = c->getValue(key);
  // atof gives 0 for text that does not start with a number, so such text overwrites the default,
  // while an absent or empty value keeps it. For an integer field the cast drops the fraction:
  // "2.7" becomes 2.
  if (v && *v) *out = static_cast<T>(std::atof(v));
}

// An enumeration read by exact text; other texts leave the value unchanged.
void readChoice(CInterface* c, const char* key, const char* const* names, int count, int* out) {
  // The position in the table is the value stored: with tadSensorTypes, "Sonar" stores 2. The
  // comparison is case-sensitive, so "sonar" leaves the default in place.
  const char* v = c->getValue(key);
  if (!v) return;
  for (int i = 0; i < count; i++)
    if (std::strcmp(v, names[i]) == 0) *out = i;
}

// The order fixes the stored value: 0 for Stop and 1 for Continue, which Goto_Rtn::tic compares
// against.
const char* const kWhenReached[2] = {"Stop", "Continue"};

// The report of a routine: the nested-interface record of that name first when given, then
// the class name and its variables; an enumeration without a text is left out.
struct RoutineReport {
  // The constructor opens the record and the destructor closes it, so each value must be written
  // while the object lives. The update methods keep it as a local variable, and the record closes
  // as they return.
  RoutineReport(Cv_PlanPoint* p, const char* name, const char* cls) : point(p) {
    if (name) point->push(83, name);
    point->startUpdate(cls);
  }
  ~RoutineReport() { point->endUpdate(); }
  void number(const char* key, const char* text) { point->update(key, text); }
  void choice(const char* key, const char* const* names, int count, int value) {
    // The range test also guards the table index, since the value comes from a field that other
    // code may have set.
    if (value >= 0 && value < count) point->update(key, names[value]);
  }
  Cv_PlanPoint* point;
};

// The component of the entity by its design name, or null.
Cv_Component* componentNamed(Cv_Entity* e, const char* name) {
  if (!e) return nullptr;
  // The search goes through the models attached to the entity; a member of that name that is not a
  // component ends as null in the cast.
  Cv_ModelMgr mgr(e->models);
  return dynamic_cast<Cv_Component*>(mgr.findMember(TT_Component, name));
}

// Steers the entity's dynamics to the point; 1 once within range (always without a point).
int approached(Cv_PlanPoint* p, double range) {
  // A routine without a point or an entity counts as arrived, so it goes on to its own work at
  // once; that work must then cope with a null entity.
  if (!p->hasPos || !p->entity) return 1;
  // The call is made for its steering and its result is ignored; the planar or geographic distance
  // below decides the arrival, with the limit itself included.
  p->reachedPosXY(-1, 0);
  return tadDistance(p->entity->pos, p->coords) <= range;
}

}  // namespace

Wait_Rtn::Wait_Rtn() : Cv_PlanPoint(86) {}
void Wait_Rtn::setDefault() { seconds = 1; }
void Wait_Rtn::setUserData(UsrInterface* u) {
  if (CInterface* c = setupEntry(u, "Wait")) readNumber(c, "seconds", &seconds);
}
void Wait_Rtn::update(const char* name) {
  RoutineReport r(this, name, "Wait");
  r.number("seconds", trimInt(seconds));
}
// Works in two stages: reach the point if there is one, then let the time run. With a point the
// time starts on arrival, without one on the first call, so travel does not count as waiting.
int Wait_Rtn::tic(int n) {
  if (n <= 1) {
    // The first call clears the flag, so a routine that is run again travels and waits anew
    // instead of using the earlier arrival.
    waiting = 0;
    if (!hasPos) chrono.mark("activate");
  }
  if (hasPos && !waiting) {
    if (!approached(this, 1.0)) return AGAIN;
    tadSetSpeed(entity, 0);
    // The flag is set together with the time mark. Without it each later tic would mark "activate"
    // again and the wait would not end.
    waiting = 1;
    chrono.mark("activate");
  }
  // On the tic of arrival this test follows the fresh mark directly. With the default of 1 the
  // routine ends once the mark is older than one second.
  return chrono.isOlder("activate", static_cast<float>(seconds)) ? DONE : AGAIN;
}

SensorOn_Rtn::SensorOn_Rtn() : Cv_PlanPoint(87) {}
void SensorOn_Rtn::setDefault() { type = 0; }
void SensorOn_Rtn::setUserData(UsrInterface* u) {
  if (CInterface* c = setupEntry(u, "SensorOn")) readChoice(c, "type", tadSensorTypes, 3, &type);
}
void SensorOn_Rtn::update(const char* name) {
  RoutineReport r(this, name, "SensorOn");
  r.choice("type", tadSensorTypes, 3, type);
}
int SensorOn_Rtn::tic(int n) {
  (void)n;
  if (!approached(this, 1.0)) return AGAIN;
  // The type indexes tadSensorTypes, whose text is also the design name under which the sensor
  // component is looked up, so the two must stay the same.
  if (type >= 0 && type < 3) {
    Cv_Component* sensor = componentNamed(entity, tadSensorTypes[type]);
    // This routine comes back on every tic, so the test keeps a sensor that is not disabled from
    // being activated again.
    if (sensor && sensor->disabled) sensor->activate(gEvent(), this);
  }
  return AGAIN;   // the plan stays on this routine
}

SensorOff_Rtn::SensorOff_Rtn() : Cv_PlanPoint(88) {}
void SensorOff_Rtn::setDefault() { type = 0; }
void SensorOff_Rtn::setUserData(UsrInterface* u) {
  if (CInterface* c = setupEntry(u, "SensorOff")) readChoice(c, "type", tadSensorTypes, 3, &type);
}
void SensorOff_Rtn::update(const char* name) {
  RoutineReport r(this, name, "SensorOff");
  r.choice("type", tadSensorTypes, 3, type);
}
int SensorOff_Rtn::tic(int n) {
  (void)n;
  if (!approached(this, 1.0)) return AGAIN;
  if (type >= 0 && type < 3) {
    Cv_Component* sensor = componentNamed(entity, tadSensorTypes[type]);
    // An entity without such a sensor is no obstacle: the routine ends with DONE either way, and
    // the plan goes on.
    if (sensor) sensor->deactivate(DONE);
  }
  return DONE;
}

Goto_Rtn::Goto_Rtn() : Cv_PlanPoint(89) {}
// These values hold for each key that the setup leaves out, leaves empty or, for when_reached,
// gives in an unknown text.
void Goto_Rtn::setDefault() {
  speed = 5;
  time_to = 2;
  when_reached = 1;
}
void Goto_Rtn::setUserData(UsrInterface* u) {
  CInterface* c = setupEntry(u, "Goto");
  if (!c) return;
  readNumber(c, "speed", &speed);
  readNumber(c, "time_to", &time_to);
  readChoice(c, "when_reached", kWhenReached, 2, &when_reached);
}
void Goto_Rtn::update(const char* name) {
  RoutineReport r(this, name, "Goto");
  r.number("speed", trimFloat(speed));
  r.number("time_to", trimInt(time_to));
  r.choice("when_reached", kWhenReached, 2, when_reached);
}
int Goto_Rtn::tic(int n) {
  (void)n;
  PtfStatus* status = entity ? entity->getStatus() : nullptr;
  // The damage is tested before any movement, so an entity at damage 3 gets no further steering
  // command from this routine. An entity without a status skips the test.
  if (status && status->getDamage() == 3) return ABORT;
  if (!reachedPos(speed, static_cast<float>(time_to))) return AGAIN;
  // The value 1 is "Continue" and leaves the speed as it is; "Stop", stored as 0, brings the
  // entity to rest at the point.
  if (when_reached != 1) tadSetSpeed(entity, 0);
  return DONE;
}

StartTrajectory_Rtn::StartTrajectory_Rtn() : Cv_PlanPoint(90) {}
void StartTrajectory_Rtn::setDefault() { speed = 10; }
void StartTrajectory_Rtn::setUserData(UsrInterface* u) {
  if (CInterface* c = setupEntry(u, "StartTrajectory")) readNumber(c, "speed", &speed);
}
void StartTrajectory_Rtn::update(const char* name) {
  RoutineReport r(this, name, "StartTrajectory");
  r.number("speed", trimFloat(speed));
}
// First brings the entity to the start of the trajectory with its own dynamics, then hands the
// motion to the MotionFollow component. Without dynamics or a position the approach is skipped.
int StartTrajectory_Rtn::tic(int n) {
  (void)n;
  BasicDyn* dyn = entity ? entity->getDyn() : nullptr;
  if (dyn && hasPos) {
    // Speed, heading and altitude are given anew on each tic of the approach, so the heading
    // follows the entity's changing position.
    dyn->setSpeed(speed);
    dyn->setHeadingTo(coords);
    dyn->setAltitude(coords.z);
    // At 3.0 or less the approach ends and the same tic goes on to the hand-over. In planar
    // coordinates the altitude plays no part in this.
    if (tadDistance(entity->pos, coords) > 3.0) return AGAIN;
  }
  auto* follow = dynamic_cast<MotionFollow*>(componentNamed(entity, "MotionFollow"));
  // The kind is compared first because static_cast does not check it; another kind of feature
  // gives null and the routine waits.
  auto* start = feature && feature->kindId == FT_TrajPoint ? static_cast<TrajPoint*>(feature) : nullptr;
  // Missing parts mean waiting, not failure: the test is repeated on the next tic. The count must
  // be above 0 because point(0) is read below.
  if (!follow || !start || !start->traj || start->traj->count() == 0) return AGAIN;
  // The trajectory and its first point are set before move(), so the motion starts with both in
  // place.
  follow->setTrajectory(start->traj);
  follow->setStartPoint(start->traj->point(0));
  follow->move();
  return DONE;
}

EndTrajectory_Rtn::EndTrajectory_Rtn() : Cv_PlanPoint(91) {}
void EndTrajectory_Rtn::setDefault() { speed = 0; }
void EndTrajectory_Rtn::setUserData(UsrInterface* u) {
  if (CInterface* c = setupEntry(u, "EndTrajectory")) readNumber(c, "speed", &speed);
}
void EndTrajectory_Rtn::update(const char* name) {
  RoutineReport r(this, name, "EndTrajectory");
  r.number("speed", trimFloat(speed));
}
int EndTrajectory_Rtn::tic(int n) {
  (void)n;
  auto* follow = dynamic_cast<MotionFollow*>(componentNamed(entity, "MotionFollow"));
  // Status 2 of MotionFollow is taken as the end of the trajectory. Without that component the
  // routine keeps returning AGAIN.
  return follow && follow->status == 2 ? DONE : AGAIN;
}

//==================================
// DRI

DRI::DRI(int id) : Cv_Component(id) {}

DRI::~DRI() {
  // The flag keeps the CLEAN phase from running again when init(CLEAN) was already called before
  // destruction.
  if (!cleaned) init(CLEAN, nullptr);
}

int DRI::init(int phase, MData* data) {
  (void)data;
  if (phase == CLEAN) cleaned = 1;
  return 0;
}

// Measures the distance to the entity named "target" and, when it is near, tells the drone's logic
// and raises the detection event. Nothing here remembers an earlier detection, so both happen on
// each tic within range.
int DRI::tic() {
  const double d = distanceToNamed(this, "target");
  // A negative distance means that an entity or the scenario is missing; past this line both
  // pointers can be used without a test.
  if (d < 0) return 0;
  std::printf("distance= %f\n", d);
  // The limit itself is outside: 499.9 detects, 500.0 does not.
  if (d < 500.0) {
    Cv_Entity* target = scenario->findEntity("target");
    // The logic receives the target before the event is raised, so whatever the event starts
    // already finds m_target and the known-target record filled in.
    if (auto* lg = entityLogic<drone_Lgk_Lgk>(entity, "drone_Lgk")) lg->targetSeen(target);
    entity->raiseEvent("_FirstTargetDetected", 0, nullptr, 0);
  }
  return 0;
}

int DRI::react(int type, MData* data) {
  (void)type;
  (void)data;
  return 0;
}

// The class has no values to read; the call serves to report a setup without its entry.
void DRI::setUserData(UsrInterface* u) { setupEntry(u, "DRI"); }

void DRI::update(const char* text) {
  if (text) push(83, text);
  startUpdate("DRI");
  endUpdate();
}

//==================================
// LOStoDrone

LOStoDrone::LOStoDrone(int id) : Cv_Component(id) {}

LOStoDrone::~LOStoDrone() {
  if (!cleaned) init(CLEAN, nullptr);
}

int LOStoDrone::init(int phase, MData* data) {
  (void)data;
  if (phase == CLEAN) cleaned = 1;
  return 0;
}

int LOStoDrone::tic() {
  const double d = distanceToNamed(this, "drone");
  // The lower bound is needed because -1, the mark for a missing entity, would otherwise pass as a
  // distance below 500.
  if (d >= 0 && d < 500.0) entity->raiseEvent("_FirstDroneDetected", 0, nullptr, 0);
  return 0;
}

int LOStoDrone::react(int type, MData* data) {
  (void)type;
  (void)data;
  return 0;
}

void LOStoDrone::setUserData(UsrInterface* u) { setupEntry(u, "LOStoDrone"); }

void LOStoDrone::update(const char* text) {
  if (text) push(83, text);
  startUpdate("LOStoDrone");
  endUpdate();
}

//==================================
// hidingCandidates

hidingCandidates::hidingCandidates() { id = 316; }

int hidingCandidates::init(int phase, MData* data) {
  (void)data;
  // Other phases keep the list; INIT and RESET both start from an empty one.
  if (phase == INIT || phase == RESET) candidates.clear();
  return 0;
}

int hidingCandidates::react(int type, MData* data) {
  (void)type;
  (void)data;
  return 0;
}

void hidingCandidates::setUserData(UsrInterface* u) { setupEntry(u, "hidingCandidates"); }

void hidingCandidates::update(const char* text) {
  if (text) push(83, text);
  startUpdate("hidingCandidates");
  endUpdate();
}

//==================================
// models and their member tables

namespace {
// In these tables a row of zeros ends the list. Each id must agree with the create method of the
// same model, which returns null for ids it does not know.
const ModelTableRow Dynamic_CompTbl[] = {{1, 46, "BasicDyn"}, {1, 47, "MotionSlide"}, {0, 0, ""}};
const ModelTableRow Others_CompTbl[] = {{1, 57, "MotionFollow"}, {1, 58, "Export"}, {0, 0, ""}};
const ModelTableRow State_CompTbl[] = {{1, 66, "PtfBody"}, {0, 0, ""}};
const ModelTableRow State_DModTbl[] = {{1, 69, "PtfStatus"}, {0, 0, ""}};
const ModelTableRow droneMdl_CompTbl[] = {{1, 239, "DRI"}, {0, 0, ""}};
const ModelTableRow targetMdl_CompTbl[] = {{1, 268, "LOStoDrone"}, {0, 0, ""}};
const ModelTableRow targetMdl_DModTbl[] = {{1, 316, "hidingCandidates"}, {0, 0, ""}};

// A new component of the sample's own classes, initialised (INIT) as it is made.
template <class C>
Cv_Component* madeAndInitialised() {
  C* c = new C;
  // The object exists completely at this point, so the INIT phase runs the class's own init.
  c->init(INIT, nullptr);
  return c;
}
}  // namespace

const ModelTableRow* Dynamic_Mdl::getComponentTbl() { return Dynamic_CompTbl; }
// Id 46 is listed as "BasicDyn" but built as LinearDyn, so code that needs the concrete class must
// go by this switch and not by the table.
Cv_Component* Dynamic_Mdl::createComponent(int id) {
  switch (id) {
    case 46: return new LinearDyn(46);   // the platform dynamics of the model library
    case 47: return new MotionSlide(47);
    default: return nullptr;
  }
}

const ModelTableRow* Others_Mdl::getComponentTbl() { return Others_CompTbl; }
Cv_Component* Others_Mdl::createComponent(int id) {
  switch (id) {
    case 57: return new MotionFollow(57);
    case 58: return new Export(58);   // publishes the entity into its pool record
    default: return nullptr;
  }
}

const ModelTableRow* State_Mdl::getComponentTbl() { return State_CompTbl; }
const ModelTableRow* State_Mdl::getDataModelTbl() { return State_DModTbl; }
Cv_Component* State_Mdl::createComponent(int id) {
  // 66: the platform body of this engine's model library is a data model, not a component.
  (void)id;
  return nullptr;
}
Cv_DataModel* State_Mdl::createDataModel(int id) {
  if (id != 69) return nullptr;
  PtfStatus* s = new PtfStatus;
  // The id is set here by hand, unlike hidingCandidates, whose constructor sets its own.
  s->id = 69;
  return s;
}

const ModelTableRow* droneMdl_Mdl::getComponentTbl() { return droneMdl_CompTbl; }
Cv_Component* droneMdl_Mdl::createComponent(int id) {
  return id == 239 ? madeAndInitialised<DRI>() : nullptr;
}

const ModelTableRow* targetMdl_Mdl::getComponentTbl() { return targetMdl_CompTbl; }
const ModelTableRow* targetMdl_Mdl::getDataModelTbl() { return targetMdl_DModTbl; }
Cv_Component* targetMdl_Mdl::createComponent(int id) {
  return id == 268 ? madeAndInitialised<LOStoDrone>() : nullptr;
}
Cv_DataModel* targetMdl_Mdl::createDataModel(int id) {
  return id == 316 ? new hidingCandidates : nullptr;
}

//==================================
// logic drone_Lgk

namespace {
// Each row ties an entry point to the element it belongs to: point 205 names the Action 202, which
// stands under the same name in the action table. A new point needs its row here, its element's
// row and a case in createPoint.
const LogicPointRow drone_Lgk_PntTbl[] = {
    {1, TT_EPoint, 205, "first_target_detected", "", TT_Action, 202},
    {1, TT_EPoint, 360, "set_goal", "", TT_Action, 357},
    {1, TT_EPoint, 350, "update_target_movement_state", "", TT_Task, 347},
    {1, TT_EPoint, 355, "update_restricted_distance_status", "", TT_Task, 352},
    {1, TT_EPoint, 442, "finish_path_move", "", TT_Task, 439},
    {0, 0, 0, "", "", 0, 0}};
const LogicElementRow drone_Lgk_TskTbl[] = {
    {1, 439, "finish_path_move", ""},
    {1, 352, "update_restricted_distance_status", ""},
    {1, 347, "update_target_movement_state", ""},
    {0, 0, "", ""}};
// These ids are the cases of drone_Lgk_ActDef::tic; an id without a case there does nothing and
// ends with DONE.
const LogicElementRow drone_Lgk_ActTbl[] = {
    {1, 357, "set_goal", ""},    {1, 362, "make_path", ""},
    {1, 371, "follow_path", ""}, {1, 450, "remove_path", ""},
    {1, 202, "first_target_detected", ""}, {1, 210, "leave_slide", ""},
    {0, 0, "", ""}};
const LogicElementRow drone_Lgk_ChcTbl[] = {{1, 481, "early_phase", ""}, {0, 0, "", ""}};
// A table with just the end row stands for a kind of element this logic has none of, so the
// getters can return a table instead of null.
const LogicElementRow drone_Lgk_EmptyTbl[] = {{0, 0, "", ""}};

const LogicPointRow target_Lgk_PntTbl[] = {
    {1, TT_EPoint, 274, "first_drone_detected", "", TT_Action, 271}, {0, 0, 0, "", "", 0, 0}};
const LogicElementRow target_Lgk_ActTbl[] = {
    {1, 279, "start_initial_path", ""}, {1, 307, "choose_hiding_pos", ""},
    {1, 271, "first_drone_detected", ""}, {0, 0, "", ""}};
// Both delays are decided in target_Lgk_DlyDef::cond, which looks at the entity's slide or at its
// distance to the hiding position.
const LogicElementRow target_Lgk_DlyTbl[] = {
    {1, 310, "initial_path_done", ""}, {1, 319, "go_to_hiding_pos", ""}, {0, 0, "", ""}};
const LogicElementRow target_Lgk_EmptyTbl[] = {{0, 0, "", ""}};

// The state of an element's entity as the tasks read it.
Cv_Entity* ownEntity(Cv_Base* element) { return element->entity; }

}  // namespace

//==================================
// actions, choices and delays of drone_Lgk

namespace {

// The entity's path slide, or null.
MotionSlide* slideOf(Cv_Entity* e) {
  if (!e) return nullptr;
  Cv_ModelMgr mgr(e->models);
  // The name is the one in Dynamic_CompTbl; the cast gives null for a missing or different
  // component.
  return dynamic_cast<MotionSlide*>(mgr.findMember(TT_Component, "MotionSlide"));
}

// The slide reset, given the path and started, and the entity at that speed.
void followPath(Cv_Entity* e, const char* path, double speed) {
  MotionSlide* slide = slideOf(e);
  if (!slide) return;
  // The qualified name calls the reset of Cv_Base itself, even if MotionSlide overrides it. It
  // comes first so that it cannot undo the path and speed set below.
  slide->Cv_Base::reset(nullptr);
  slide->setPath(path);
  slide->move();
  // The entity's speed, which the slide keeps (speed taken from the dynamics).
  tadSetSpeed(e, speed);
  // The slide gets the same speed as the entity, so the two agree from the start of the motion.
  slide->setSpeed(speed);
}

// Without a slide the entity's speed stays as it was; the stop concerns motion along a path.
void stopSlide(Cv_Entity* e) {
  MotionSlide* slide = slideOf(e);
  if (!slide) return;
  slide->stop();
  tadSetSpeed(e, 0);
}

// The slide has ended (state 2).
bool slideFinished(Cv_Entity* e) {
  MotionSlide* slide = slideOf(e);
  // An entity without a slide counts as not finished, so the elements that wait for the end keep
  // waiting.
  return slide && slide->status == 2;
}

// The scenario's paths feature manager, or null.
PathMgr* pathsOf(Cv_Base* element) {
  Cv_Scenario* s = element->scenario;
  // The scenario, its database and the feature set are each tested before use; a gap in the chain
  // ends in null, which the callers take as nothing to do.
  ScnFeatures* set = s && s->db ? s->db->features : nullptr;
  return set ? dynamic_cast<PathMgr*>(set->findMgr("Paths")) : nullptr;
}

}  // namespace

drone_Lgk_Lgk::drone_Lgk_Lgk() : Cv_Logic(188) { setDefault(); }

// Used by the constructor and by the RESET phase, so a new logic and a reset one start from the
// same state. A new member needs its line here to be restored by a reset.
void drone_Lgk_Lgk::setDefault() {
  m_target = nullptr;
  m_targetSpeedThreshold = 0.01f;
  m_isTargetMoving = false;
  m_knownTargets.clear();
  m_isInDangerZone = false;
  m_blocked = false;
  m_goal = WCoord();
  // The zone is set after the assignment, which replaces the whole coordinate and would wipe an
  // earlier zone.
  m_goal.setUtmZone(24, 'N');
  m_earlyPhase = false;
  m_optPath.clear();
  m_optPath_old.clear();
}

int drone_Lgk_Lgk::init(int phase, MData* data) {
  (void)data;
  // Other phases leave the state alone; before a first reset the values come from the constructor.
  if (phase == RESET) setDefault();
  return 0;
}

const LogicPointRow* drone_Lgk_Lgk::getPointTbl() { return drone_Lgk_PntTbl; }
const LogicElementRow* drone_Lgk_Lgk::getTaskTbl() { return drone_Lgk_TskTbl; }
const LogicElementRow* drone_Lgk_Lgk::getStateTbl() { return drone_Lgk_EmptyTbl; }
const LogicElementRow* drone_Lgk_Lgk::getLinkTbl() { return drone_Lgk_EmptyTbl; }
const LogicElementRow* drone_Lgk_Lgk::getWatcherTbl() { return drone_Lgk_EmptyTbl; }

// One class serves all five points and tells them apart by id in cond(). An id missing here gives
// null even if the table lists it.
Cv_Point* drone_Lgk_Lgk::createPoint(int type, int id, int ptype, int pid) {
  switch (id) {
    case 205:
    case 350:
    case 355:
    case 360:
    case 442:
      return new drone_Lgk_PntDef(type, id, ptype, pid);
    default:
      return nullptr;
  }
}

Cv_Task* drone_Lgk_Lgk::createTask(int id) {
  switch (id) {
    case 439: return new drone_Lgk_Tsk_finish_path_move;
    case 352: return new drone_Lgk_Tsk_update_restricted_distance_status;
    case 347: return new drone_Lgk_Tsk_update_target_movement_state;
    default: return nullptr;
  }
}

Cv_State* drone_Lgk_Lgk::createState(int id) { return new drone_Lgk_SteDef(id); }
Cv_Link* drone_Lgk_Lgk::createLink(int id) { return new drone_Lgk_LnkDef(id); }
Cv_Watcher* drone_Lgk_Lgk::createWatcher(int id) { return new drone_Lgk_WchDef(id); }
const LogicElementRow* drone_Lgk_Lgk::getActionTbl() { return drone_Lgk_ActTbl; }
const LogicElementRow* drone_Lgk_Lgk::getDelayTbl() { return drone_Lgk_EmptyTbl; }
const LogicElementRow* drone_Lgk_Lgk::getChoiceTbl() { return drone_Lgk_ChcTbl; }
const LogicElementRow* drone_Lgk_Lgk::getSplitterTbl() { return drone_Lgk_EmptyTbl; }
const LogicElementRow* drone_Lgk_Lgk::getSynchroTbl() { return drone_Lgk_EmptyTbl; }
Cv_Action* drone_Lgk_Lgk::createAction(int id) { return new drone_Lgk_ActDef(id); }
Cv_Delay* drone_Lgk_Lgk::createDelay(int id) { return new drone_Lgk_DlyDef(id); }
Cv_Choice* drone_Lgk_Lgk::createChoice(int id) { return new drone_Lgk_ChcDef(id); }
Cv_Splitter* drone_Lgk_Lgk::createSplitter(int id) { return new drone_Lgk_SplDef(id); }
Cv_Synchro* drone_Lgk_Lgk::createSynchro(int id) { return new drone_Lgk_SynDef(id); }

void drone_Lgk_Lgk::setUserData(UsrInterface* u) { setupEntry(u, "drone_Lgk"); }

// Keeps one record for each target name: a known name is refreshed in place, a new one is
// appended. The position is that of the last sighting and does not follow the target afterwards.
void drone_Lgk_Lgk::refreshKnownTarget(Cv_Entity* target) {
  if (!target) return;
  BasicDyn* dyn = target->getDyn();
  // A target without dynamics is recorded with a speed and an azimuth of 0 instead of being left
  // out.
  const float speed = dyn ? static_cast<float>(dyn->getSpeed()) : 0.0f;
  const float second = dyn ? static_cast<float>(dyn->getAzim()) : 0.0f;
  for (KnownTarget& k : m_knownTargets) {
    if (k.name == target->getName()) {
      k.pos = target->pos;
      k.speed = speed;
      k.second = second;
      return;
    }
  }
  m_knownTargets.push_back(KnownTarget{target->getName(), target->pos, speed, second});
}

// Called by DRI::tic for each tic with the target in range. Clearing m_blocked lets
// update_target_movement_state work on the new target.
void drone_Lgk_Lgk::targetSeen(Cv_Entity* target) {
  if (!target) return;
  m_target = target;
  refreshKnownTarget(target);
  m_blocked = false;
}

int drone_Lgk_PntDef::cond() {
  // These points, of first_target_detected, set_goal and finish_path_move, use the condition of
  // the base class. The points of the two status tasks, 350 and 355, answer DONE unconditionally.
  if (id == 205 || id == 360 || id == 442) return Cv_Point::cond();
  return DONE;
}

int drone_Lgk_WchDef::activate(Event* ev, Cv_Base* from) {
  // The count and the time are updated before the base class acts, so code run by that activation
  // sees the new values.
  activations++;
  lastTime = getCurrentTime();
  return Cv_Watcher::activate(ev, from);
}

int drone_Lgk_Tsk_finish_path_move::tic() {
  if (!slideFinished(entity)) return AGAIN;
  // The slide has ended by itself, but the entity's own speed is still set; stopSlide brings that
  // to 0 as well.
  stopSlide(entity);
  std::printf("finish path move and stop !!! ----------\n");
  return DONE;
}

// Works out the danger flag afresh on each tic from the restricted zones and the known targets,
// and returns AGAIN so that the flag stays current.
int drone_Lgk_Tsk_update_restricted_distance_status::tic() {
  auto* lg = static_cast<drone_Lgk_Lgk*>(logic);
  Cv_Entity* e = ownEntity(this);
  auto* scn = dynamic_cast<Scenario*>(scenario);
  if (!lg || !e) return AGAIN;
  // Starting from false lets the flag drop again once the entity has left every zone and target
  // range.
  bool danger = false;
  if (scn) {
    // The margin widens each zone: with a margin of 50 and a radius of 100, a distance of 149 is
    // dangerous and 150 is not.
    for (const RestrictedZone& z : scn->m_restrictedZones)
      if (tadDistance(e->pos, z.pos) < scn->m_zoneMargin + z.radius) danger = true;
  }
  // If the scenario is not of the Scenario class, the zones are skipped and 300 serves as the
  // distance to keep from known targets.
  const double dangerDistance = scn ? scn->m_dangerDistance : 300.0;
  for (const KnownTarget& k : lg->m_knownTargets)
    if (tadDistance(e->pos, k.pos) < dangerDistance) danger = true;
  lg->m_isInDangerZone = danger;
  std::printf("L:m_isInDangerZone= %d\n", lg->m_isInDangerZone ? 1 : 0);
  return AGAIN;
}

int drone_Lgk_Tsk_update_target_movement_state::tic() {
  auto* lg = static_cast<drone_Lgk_Lgk*>(logic);
  // Without a target, or while blocked, the last value of m_isTargetMoving stays as it is.
  if (!lg || !lg->m_target || lg->m_blocked) return AGAIN;
  BasicDyn* dyn = lg->m_target->getDyn();
  const double speed = dyn ? dyn->getSpeed() : 0.0;
  std::printf("targetSpeed= %f\n", speed);
  // A speed of exactly 0.01 counts as moving; a target without dynamics has speed 0 and counts as
  // still.
  lg->m_isTargetMoving = !(speed < 0.01);
  std::printf("L:m_isTargetMoving= %d\n", lg->m_isTargetMoving ? 1 : 0);
  return AGAIN;
}

//==================================
// logic target_Lgk

target_Lgk_Lgk::target_Lgk_Lgk() : Cv_Logic(186) { setDefault(); }

void target_Lgk_Lgk::setDefault() {
  m_reference = nullptr;
  m_hidingPos = WCoord();
  // As in the drone's logic, the zone must follow the assignment that replaces the coordinate.
  m_hidingPos.setUtmZone(24, 'N');
  m_flag = 0;
  m_arrivalRadius = 5.0;
}

int target_Lgk_Lgk::init(int phase, MData* data) {
  (void)data;
  if (phase == RESET) setDefault();
  return 0;
}

const LogicPointRow* target_Lgk_Lgk::getPointTbl() { return target_Lgk_PntTbl; }
const LogicElementRow* target_Lgk_Lgk::getTaskTbl() { return target_Lgk_EmptyTbl; }
const LogicElementRow* target_Lgk_Lgk::getStateTbl() { return target_Lgk_EmptyTbl; }
const LogicElementRow* target_Lgk_Lgk::getLinkTbl() { return target_Lgk_EmptyTbl; }
const LogicElementRow* target_Lgk_Lgk::getWatcherTbl() { return target_Lgk_EmptyTbl; }

Cv_Point* target_Lgk_Lgk::createPoint(int type, int id, int ptype, int pid) {
  return id == 274 ? new target_Lgk_PntDef(type, id, ptype, pid) : nullptr;
}

Cv_Task* target_Lgk_Lgk::createTask(int id) {
  (void)id;   // target_Lgk has no task
  return nullptr;
}

Cv_State* target_Lgk_Lgk::createState(int id) { return new target_Lgk_SteDef(id); }
Cv_Link* target_Lgk_Lgk::createLink(int id) { return new target_Lgk_LnkDef(id); }
Cv_Watcher* target_Lgk_Lgk::createWatcher(int id) { return new target_Lgk_WchDef(id); }
const LogicElementRow* target_Lgk_Lgk::getActionTbl() { return target_Lgk_ActTbl; }
const LogicElementRow* target_Lgk_Lgk::getDelayTbl() { return target_Lgk_DlyTbl; }
const LogicElementRow* target_Lgk_Lgk::getChoiceTbl() { return target_Lgk_EmptyTbl; }
const LogicElementRow* target_Lgk_Lgk::getSplitterTbl() { return target_Lgk_EmptyTbl; }
const LogicElementRow* target_Lgk_Lgk::getSynchroTbl() { return target_Lgk_EmptyTbl; }
Cv_Action* target_Lgk_Lgk::createAction(int id) { return new target_Lgk_ActDef(id); }
Cv_Delay* target_Lgk_Lgk::createDelay(int id) { return new target_Lgk_DlyDef(id); }
Cv_Choice* target_Lgk_Lgk::createChoice(int id) { return new target_Lgk_ChcDef(id); }
Cv_Splitter* target_Lgk_Lgk::createSplitter(int id) { return new target_Lgk_SplDef(id); }
Cv_Synchro* target_Lgk_Lgk::createSynchro(int id) { return new target_Lgk_SynDef(id); }

void target_Lgk_Lgk::setUserData(UsrInterface* u) { setupEntry(u, "target_Lgk"); }

int target_Lgk_PntDef::cond() {
  if (id == 274) return Cv_Point::cond();
  return DONE;
}

int target_Lgk_WchDef::activate(Event* ev, Cv_Base* from) {
  activations++;
  lastTime = getCurrentTime();
  return Cv_Watcher::activate(ev, from);
}

// Each action does its work in a single call and ends with DONE, also when an entity or a path
// manager is missing. The actions pass data through the logic: set_goal writes m_goal, make_path
// turns it into m_optPath, and follow_path sends that to the slide.
int drone_Lgk_ActDef::tic() {
  auto* lg = static_cast<drone_Lgk_Lgk*>(logic);
  Cv_Entity* e = entity;
  switch (id) {
    case 202:
      std::printf("_FirstTargetDetected !!! ----------\n");
      break;
    case 357: {
      if (!e) break;
      const int64_t began = clockNowNs();
      lg->m_goal = e->pos;
      // The goal lies 200 further in y than the entity at this moment: from y = 1000 it is 1200.
      // It stays there until the action runs again.
      lg->m_goal.y += 200;
      // The result is kept for choice 481, which reads it later, so the decision rests on the time
      // at which the goal was set.
      lg->m_earlyPhase = getCurrentTime() < 180;
      std::printf("collapsed time: %f sec\n", static_cast<double>(clockNowNs() - began) / 1e9);
      break;
    }
    case 362:
      if (!e) break;
      // The old path must be saved before the list is cleared, since its size decides the form of
      // the new one.
      lg->m_optPath_old = lg->m_optPath;
      lg->m_optPath.clear();
      lg->m_optPath.push_back(e->pos);
      lg->m_optPath.push_back(lg->m_goal);
      // After a path of two points the new one gets two more, at y + 400 and y + 600. Runs after a
      // reset therefore give 2, 4, 2, 4 points: the first finds an empty old path, the second one
      // of 2, the third one of 4.
      if (lg->m_optPath_old.size() == 2) {
        WCoord p = e->pos;
        p.y += 400;
        lg->m_optPath.push_back(p);
        p = e->pos;
        p.y += 600;
        lg->m_optPath.push_back(p);
      }
      break;
    case 371: {
      std::printf("L:m_optPath_old.size()= %d\n", static_cast<int>(lg->m_optPath_old.size()));
      std::printf("L:m_optPath.size()= %d\n", static_cast<int>(lg->m_optPath.size()));
      PathMgr* paths = pathsOf(this);
      if (paths && !lg->m_optPath.empty()) {
        for (size_t i = 0; i < lg->m_optPath.size(); i++) {
          // The entity may have moved since make_path, so the first point is its present position
          // and the path starts where it stands.
          const WCoord& p = i == 0 && e ? e->pos : lg->m_optPath[i];
          paths->setPathPoint("optimal_path", static_cast<int>(i), p, 10.0f, 0, 0, 0.0f);
        }
      }
      // The slide gets the path by name, so the points are written before it starts; the movement
      // event follows once it has been told to move.
      followPath(e, "optimal_path", 10.0);
      logic->raiseLocalEvent("_MovementCommand", nullptr);
      break;
    }
    case 450:
      if (PathMgr* paths = pathsOf(this)) paths->removeNamed("optimal_path");
      break;
    case 210:
      stopSlide(e);
      std::printf("leave slide and stop !!! ----------\n");
      break;
    default:
      break;
  }
  return DONE;
}

int drone_Lgk_ChcDef::cond() {
  // Gives 1 for the early phase, set when the goal was chosen before time 180, and 0 otherwise.
  if (id == 481) return static_cast<drone_Lgk_Lgk*>(logic)->m_earlyPhase ? 1 : 0;
  return 0;
}

int drone_Lgk_DlyDef::cond() { return 0; }

//==================================
// actions and delays of target_Lgk

int target_Lgk_ActDef::tic() {
  auto* lg = static_cast<target_Lgk_Lgk*>(logic);
  Cv_Entity* e = entity;
  switch (id) {
    case 271:
      std::printf("_FirstDroneDetected !!! ----------\n");
      break;
    case 279:
      // The path is looked for by this name; the delay initial_path_done later waits for the slide
      // started here.
      followPath(e, "target_initial_path", 30.0);
      break;
    case 307: {
      if (!e) break;
      Cv_ModelMgr mgr(e->models);
      // The data model serves as a condition: without it the hiding position keeps its earlier
      // value. Its list of candidates is not read here.
      if (!mgr.findMember(TT_DataModel, "hidingCandidates")) break;
      lg->m_hidingPos.set(4100500, 370000, 0);
      lg->m_hidingPos.setUtmZone(24, 'N');
      // The conversion works on a copy, so m_hidingPos keeps its x and y for the delay that steers
      // towards it.
      WCoord geo = lg->m_hidingPos;
      geo.convertToLLA();
      std::printf("hidingPos= (%f, %f) ----------\n", geo.lat, geo.lon);
      break;
    }
    default:
      break;
  }
  return DONE;
}

int target_Lgk_ChcDef::cond() { return 0; }

// Returns 1 when the delay is over and 0 while it must go on. For id 319 the test also steers, so
// the entity is turned to the hiding position as often as the condition is asked.
int target_Lgk_DlyDef::cond() {
  auto* lg = static_cast<target_Lgk_Lgk*>(logic);
  Cv_Entity* e = entity;
  switch (id) {
    case 319: {
      if (!e) return 0;
      const WCoord& to = lg->m_hidingPos;
      // The entity's coordinate kind selects the heading method, in the same way as tadDistance
      // selects the distance.
      const double az = e->pos.ctype == WC_LLA ? e->pos.headingTo(to) : e->pos.headingToXY(to.x, to.y);
      std::printf("-> azimuth = %f\n", az);
      BasicDyn* dyn = e->getDyn();
      if (dyn) dyn->setHeading(az);
      // With the default radius of 5.0, a distance of 4.9 ends the delay and one of 5.0 does not.
      // The speed is set to 0 before the delay reports its end.
      if (tadDistance(e->pos, lg->m_hidingPos) < lg->m_arrivalRadius) {
        tadSetSpeed(e, 0);
        std::printf("Reached Hiding Pos and Stop !!! ----------\n");
        return 1;
      }
      return 0;
    }
    case 310:
      // Waits for the slide of start_initial_path to end; without an entity or a slide the answer
      // stays 0.
      return slideFinished(e) ? 1 : 0;
    default:
      return 0;
  }
}
