// The entity's plan at run time: the routine base and the plan that walks the points.
#include "engine/entity/entity_plan.h"

#include <cstring>

#include "behaviour/routine.h"
#include "core/log_file.h"
#include "core/rates.h"
#include "core/strings.h"
#include "core/type_codes.h"
#include "database/entity.h"
#include "dbobj/interface_set.h"
#include "dbobj/plan_point.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_scenario.h"
#include "engine/models/dyn_basic.h"
#include "engine/kernel/engine_clock.h"
#include "engine/kernel/generated_entry.h"
#include "engine/models/model_member.h"
#include "engine/kernel/snapshot_stream.h"
#include "link/link_attach.h"
#include "link/ring_records.h"

namespace {

// Answers null both for a null point and for a routine that is not a RoutineRep; rateFromPoint
// then treats the point as not cyclic.
RoutineRep* routineOf(const PlanPoint* p) {
  return p ? dynamic_cast<RoutineRep*>(p->routine) : nullptr;
}

// The GUI's plan payload: +0 point id, +4 has-position flag, +20 routine class id, +24, +28,
// +32 x, y, z.
struct PlanPayload {
  // The three unused words keep routineId at byte 20 and x at 24, where the GUI writes them; the
  // size check below guards the total only, not the order of the fields.
  int32_t pointId, hasPosition, unused[3], routineId;
  float x, y, z;
};
static_assert(sizeof(PlanPayload) == 36, "plan payload: id 0, flag 4, routine 20, xyz 24");

// The event's own copy of a full ring payload, or null (an event raised inside the engine
// under a plan command's name carries none).
const unsigned char* payloadOf(const Event* e) {
  return e && e->payloadSize() >= EVT_DATA_SIZE ? static_cast<const unsigned char*>(e->data)
                                                : nullptr;
}

// Copied rather than cast, so the event's buffer needs no particular alignment.
PlanPayload planPayload(const unsigned char* bytes) {
  PlanPayload p;
  std::memcpy(&p, bytes, sizeof p);
  return p;
}

}  // namespace

// ---- Cv_PlanPoint ---------------------------------------------------------------------------------

Cv_PlanPoint::Cv_PlanPoint(int newId) : Cv_Base(newId, TT_PlanPoint), Cv_Timer(this) {}

Cv_PlanPoint::~Cv_PlanPoint() = default;

// Needs point to be set, which is why start calls it again after init may have run without one.
void Cv_PlanPoint::rateFromPoint() {
  const RoutineRep* r = routineOf(point);
  if (!r) {
    Cv_CycleRate::reset(RATE_NOT_CYCLIC, 0, 0);
    return;
  }
  // "On Event" and "Manual" are marker periods of the design: such a routine is not cyclic.
  const float period = r->rate.period;
  // Tested before the cast because converting a negative or oversized float to a tick count is not
  // reliable. An ordinary period is cut, not rounded: 2.7 gives 2 ticks.
  const bool marker = period == RATE_ON_EVENT || period == RATE_MANUAL || period < 0 ||
                      period >= static_cast<float>(RATE_ON_EVENT_TICKS);
  const int ticks = marker ? RATE_ON_EVENT_TICKS : static_cast<int>(period);
  Cv_CycleRate::reset(ticks, r->rate.mode, r->rate.cyclic);
}

int Cv_PlanPoint::init(int phase, MData* data) {
  (void)phase;
  (void)data;
  rateFromPoint();
  first = 0;
  chrono.clean();
  chrono.mark(ChronoMarks::kReset);
  // A zero call opens the gate of canCycle for the next tic whatever the rate, and that tic is
  // numbered 1.
  call = 0;
  reached = 0;
  hold = 0;
  return 0;
}

void Cv_PlanPoint::dump(FILE* stream) {
  FILE* out = stream ? stream : logFile;
  if (!out) return;
  std::fprintf(out, "   Plan point %d (call %d%s)\n", id, call, hold ? ", held" : "");
}

int Cv_PlanPoint::tic() {
  if (hold) return 0;
  call++;
  const int r = tic(call);
  // Cleared only after the step, so the routine sees during exactly one tic that its parameters or
  // position changed.
  changed = 0;
  return r;
}

void Cv_PlanPoint::start(PlanPoint* p) {
  changed = 1;
  point = p;
  if (!p) return;
  id = p->id;
  hasPos = p->flagA;
  feature = nullptr;
  // A hookId of -1 means the point has no map feature. The lookup needs scenario, so startCurrent
  // fills that field before it calls start.
  if (p->hookId != -1 && scenario) feature = scenario->features.findById(p->hookType, p->hookId);
  if (hasPos) {
    coords = p->position;
  } else {
    coords = WCoord();
    coords.set(0.0, 0.0, 0.0);
    coords.ctype = WC_XYZ;
  }
  // Defaults go first, so that the point's own parameters override them; the other order would
  // lose the user's values.
  setDefault();
  setUserData(p->params);
  rateFromPoint();
  chrono.mark(ChronoMarks::kActivate);
  chrono.mark(ChronoMarks::kStart);
}

// Not a pure test: in counting mode each call advances the counter, so call it once per plan tic.
int Cv_PlanPoint::canCycle() {
  if (hold) return 0;
  if (call == 0) return 1;
  if (!cyclic) return 0;
  if (mode == 0) {
    // With rate 3, the calls after the first tic count 1 and 2 and are refused, the third passes
    // and resets the counter. The first tic itself does not touch the counter.
    counter++;
    if (counter < rate) return 0;
    counter = 0;
    return 1;
  }
  return Cv_CycleRate::canCycle();
}

int Cv_PlanPoint::readUserData() {
  char who[40];
  std::snprintf(who, sizeof who, "Plan point %d", id);
  UsrInterface* set = readUserDataMessage(point, who);
  if (!set) return 0;
  // The set is deleted right after this, so setUserData has to copy the values it needs and must
  // not keep the pointer.
  setUserData(set);
  changed = 1;
  delete set;
  return 1;
}

// ---- position operations --------------------------------------------------------------------------

double Cv_PlanPoint::steer(float speed, bool alsoAltitude) {
  BasicDyn* dyn = entity ? entity->getDyn() : nullptr;
  if (!dyn) return -1.0;
  // The comparison makes -1 and anything below it keep the current speed; 0 is a real speed and
  // stops the entity.
  if (speed > -1.0f) dyn->setSpeed(speed);
  const WCoord& from = entity->pos;
  // The flat x, y heading is used only when the position is in XYZ form and the dynamics do not
  // ask for great circles.
  const bool greatCircle = dyn->use_gc || !from.isType(WC_XYZ);
  dyn->setHeading(greatCircle ? from.headingTo(coords) : from.headingToXY(coords.x, coords.y));
  if (alsoAltitude) dyn->setAltitude(coords.z);
  return alsoAltitude ? dyn->timeToReach(coords) : dyn->timeToReach2D(coords);
}

// Answers 1 when there is nothing to move to or with, so a routine waiting for arrival does not
// hang on such a point. Testing the dynamics first also matters because steer answers -1 without
// them, which would pass as arrived.
int Cv_PlanPoint::moveTo(float speed, float seconds, bool alsoAltitude) {
  if (!hasPos || !entity || !entity->getDyn()) return 1;
  // Strictly less: with seconds 1.0, a time to reach of 0.8 stops the entity and answers 1, while
  // exactly 1.0 keeps it moving.
  if (steer(speed, alsoAltitude) < seconds) {
    entity->getDyn()->setSpeed(0.0);
    reached = 1;
    return 1;
  }
  return 0;
}

// Unlike moveTo, arrival leaves the speed alone, and missing dynamics answer 0. Once reached is
// set, later calls answer 1 without steering, even if coords change; init clears it.
int Cv_PlanPoint::reachedTo(float speed, float seconds, bool alsoAltitude) {
  if (!hasPos || reached) return 1;
  if (!entity || !entity->getDyn()) return 0;
  if (steer(speed, alsoAltitude) < seconds) reached = 1;
  return reached;
}

int Cv_PlanPoint::moveToPos(float speed, float seconds) { return moveTo(speed, seconds, true); }
int Cv_PlanPoint::moveToPosXY(float speed, float seconds) { return moveTo(speed, seconds, false); }
int Cv_PlanPoint::reachedPos(float speed, float seconds) { return reachedTo(speed, seconds, true); }
int Cv_PlanPoint::reachedPosXY(float speed, float seconds) {
  return reachedTo(speed, seconds, false);
}

// ---- the report to the GUI ------------------------------------------------------------------------

void Cv_PlanPoint::startUpdate(const char* className) {
  // The records go from the outside in: entity, plan point, routine class. Values sent by update
  // belong inside the last one, so endUpdate has to follow.
  MemberReport::push(TT_Entity, "", "", entity ? entity->getName() : "");
  MemberReport::push(TT_PlanPoint, "", "", trimInt(id));
  MemberReport::push(82, "", "", className);
  reporting = 1;
}

void Cv_PlanPoint::update(const char* name, const char* value) {
  // Values given outside startUpdate and endUpdate are dropped, so a routine may call this without
  // checking.
  if (reporting) MemberReport::variable(name, value);
}

void Cv_PlanPoint::endUpdate() {
  MemberReport::close();
  reporting = 0;
}

void Cv_PlanPoint::push(int code, const char* text) { MemberReport::push(code, "", "", text); }

void Cv_PlanPoint::updateOne(const char* className, const char* value, const char* name) {
  startUpdate(className);
  update(name, value);
  endUpdate();
  // The counter rises only once the report is closed, so it never counts a half-written one.
  simInterface.addReport();
}

// ---- snapshot -------------------------------------------------------------------------------------

int Cv_PlanPoint::snapshot(SnapshotStream* stream) {
  // The order of the parts is the stream format: restore must read them in the same order, and the
  // chain stops at the first failure.
  return Cv_Base::snapshot(stream) && Cv_Timer::snapshot(stream) &&
         Cv_CycleRate::snapshot(stream) && chrono.snapshot(stream) && stream->putInt32(hold) &&
         stream->putInt32(hasPos);
}

int Cv_PlanPoint::restore(SnapshotStream* stream) {
  // Read into locals so that a failed read leaves hold and hasPos as they were; the base parts may
  // already have been overwritten by then.
  int32_t storedHold = 0, storedHasPos = 0;
  if (!Cv_Base::restore(stream) || !Cv_Timer::restore(stream) ||
      !Cv_CycleRate::restore(stream) || !chrono.restore(stream) ||
      !stream->getInt32(&storedHold) || !stream->getInt32(&storedHasPos)) {
    return 0;
  }
  hold = storedHold;
  hasPos = storedHasPos;
  return 1;
}

int Cv_PlanPoint::rebuild() {
  // The feature pointer is not part of the snapshot; it is found again from the kind and id kept
  // in the point.
  feature = nullptr;
  if (point && point->hookId != -1 && scenario) {
    feature = scenario->features.findById(point->hookType, point->hookId);
  }
  return 1;
}

// ---- Cv_EntityPlan --------------------------------------------------------------------------------

Cv_EntityPlan::~Cv_EntityPlan() {
  // The routine goes first because its point field refers into the list.
  dropRoutine();
  delete list;
  list = nullptr;
}

void Cv_EntityPlan::clear() {
  routine = nullptr;
  list = nullptr;
  current = nullptr;
  owner = nullptr;
}

void Cv_EntityPlan::dropRoutine() {
  delete routine;
  // A null routine is also the sign that the plan is over: the next tic answers 1 unless a new
  // routine has been started.
  routine = nullptr;
}

int Cv_EntityPlan::loops() const { return list && list->listWordB ? 1 : 0; }

PlanPoint* Cv_EntityPlan::findPoint(int pointId) const { return list ? list->findId(pointId) : nullptr; }

// Overwrites routine without freeing it, so an old one must have been dropped before. On failure
// routine stays null, and the next tic then ends the plan.
int Cv_EntityPlan::startCurrent() {
  if (!current || !owner) return 0;
  const GeneratedEngine& g = cvGenerated();
  routine = g.createPlanPoint ? g.createPlanPoint(current->routineId, owner) : nullptr;
  if (!routine) {
    if (logFile) {
      std::fprintf(logFile, "Entity %s: no routine of class %d for plan point %d\n",
                   owner->getName(), current->routineId, current->id);
      std::fflush(logFile);
    }
    return 0;
  }
  // Filled only where the factory left them empty, and before start, which uses scenario to find
  // the feature.
  if (!routine->entity) routine->entity = owner;
  if (!routine->scenario) routine->scenario = owner->scenario;
  routine->start(current);
  return 1;
}

int Cv_EntityPlan::start(PlanList* source, Cv_Entity* forEntity) {
  owner = forEntity;
  delete list;
  // Working on a copy keeps the GUI's edits out of the source list. A null source still gives a
  // list, because insert does nothing without one.
  list = source ? source->duplicateRT() : new PlanList();
  if (forEntity && forEntity->db) list->entity = forEntity->db;
  current = list->points.count() > 0 ? list->points.get(0) : nullptr;
  if (!current) return 0;
  return startCurrent();
}

int Cv_EntityPlan::tic() {
  if (!routine) return 1;
  // canCycle comes last so that a disabled or frozen list does not advance the routine's counter.
  if (!list || !list->enabled || list->frozen || !routine->canCycle()) return 0;
  const int r = routine->tic();
  if (r == DONE) {
    // Sent before next, which moves current on; afterwards the id of the finished point would be
    // lost.
    pushToGui("_RoutineDone", current ? current->id : routine->id);
    next(loops());
  } else if (r == ABORT) {
    dropRoutine();
    return 1;
  }
  if (routine) {
    // After DONE this is already the following point's routine, so its run count rises once before
    // its first tic.
    routine->runs++;
    routine->timeBase = getCurrentTime();
  }
  return 0;
}

int Cv_EntityPlan::next(int loop) {
  dropRoutine();
  PlanPoint* following = nullptr;
  // Gives -1 when current is null or no longer in the list; the plan then starts over if it loops,
  // or stops.
  const int at = list && current ? list->points.indexOf(current) : -1;
  if (at >= 0 && at + 1 < list->points.count()) following = list->points.get(at + 1);
  if (following) {
    current = following;
    startCurrent();
    return 0;
  }
  // At the end of a plan that does not loop, current stays on the last point with no routine, and
  // the next tic reports the plan as over.
  if (!loop) return 0;
  current = list && list->points.count() > 0 ? list->points.get(0) : nullptr;
  if (current) startCurrent();
  return 0;
}

void Cv_EntityPlan::insert(int pointId, int routineId, float x, float y, float z, int hasPosition) {
  if (!list) return;
  PlanPoint* p = new PlanPoint("");
  p->flagA = hasPosition;
  p->routineId = routineId;
  p->id = pointId;
  p->position.set(x, y, z);
  p->position.ctype = WC_XYZ;
  p->followTerrain = 0;
  p->relink();
  if (owner && owner->db) p->setEntity(owner->db);
  list->insert(p);
  // The id the list gave the point (an appended one goes after the running point).
  if (routine && current && p->id > current->id) return;
  // Also reached when no routine runs, as in an empty or finished plan: the new point then starts
  // at once whatever its id. With point 4 running, a point given id 2 takes over, and next later
  // continues from its place in the list.
  dropRoutine();
  current = p;
  startCurrent();
}

void Cv_EntityPlan::removePoint(int pointId) {
  PlanPoint* p = findPoint(pointId);
  if (!p) return;
  if (p == current) {
    // Moves off the point before it leaves the list, so that neither current nor the routine
    // refers to a removed point.
    next(loops());
    // The running point was the only one of a looping plan: nothing is left to run.
    if (current == p) {
      // A last point of a plan that does not loop also ends here, since next leaves current on it.
      dropRoutine();
      current = nullptr;
    }
  }
  list->removeId(pointId);
  // The running point's id follows the list's numbering.
  if (routine && current) routine->id = current->id;
}

void Cv_EntityPlan::freeze(int pointId) {
  if (pointId == -1) {
    if (list) list->frozen = 1;
  } else if (routine && current && current->id == pointId) {
    // Only the running point can be held; a request for another point is ignored. The hold belongs
    // to this routine object, so it does not carry over to the next point.
    routine->hold = 1;
  }
}

void Cv_EntityPlan::release(int pointId) {
  if (pointId == -1) {
    if (list) list->frozen = 0;
  } else if (routine && current && current->id == pointId) {
    routine->hold = 0;
  }
}

void Cv_EntityPlan::enable() {
  if (list) list->enabled = 1;
  if (routine) routine->chrono.mark(ChronoMarks::kActivate);
}

void Cv_EntityPlan::update(Event* e) {
  if (!e || !e->isName("_PlanUpdate")) return;
  const unsigned char* bytes = payloadOf(e);
  if (!bytes) return;
  const PlanPayload v = planPayload(bytes);
  PlanPoint* p = findPoint(v.pointId);
  if (!p) return;
  p->flagA = v.hasPosition;
  if (p == current && routine) {
    // The routine works from its own copy of the position, so the running point needs both copies
    // written.
    routine->coords.set(v.x, v.y, v.z);
    routine->coords.ctype = WC_XYZ;
    routine->changed = 1;
  }
  p->position.set(v.x, v.y, v.z);
  p->position.ctype = WC_XYZ;
}

void Cv_EntityPlan::pushToGui(const char* name, int32_t word0) {
  EvtData payload;
  // Zeroed so that the bytes not set below reach the GUI as 0.
  std::memset(&payload, 0, sizeof payload);
  const int32_t entityId = owner ? owner->id : 0;
  const int32_t one = 1;
  std::memcpy(payload.raw + 0, &word0, sizeof word0);
  std::memcpy(payload.raw + 12, &entityId, sizeof entityId);
  std::memcpy(payload.raw + 16, &one, sizeof one);
  simEvents.push(name, owner ? owner->getName() : "", &payload, 0, 0);
}

void Cv_EntityPlan::restart() {
  dropRoutine();
  current = list && list->points.count() > 0 ? list->points.get(0) : nullptr;
  // Does nothing for an empty plan. Otherwise the new routine counts its calls from 1 again, while
  // the list's enabled and frozen flags stay as they were.
  startCurrent();
  pushToGui("_PlanRestart", -1);
}

void Cv_EntityPlan::done() { pushToGui("_PlanDone", -1); }

void Cv_EntityPlan::refreshCoords() {
  if (!routine || !current) return;
  routine->coords = current->position;
  routine->coords.ctype = WC_XYZ;
  routine->changed = 1;
}

int Cv_EntityPlan::readPointUserData(PlanPoint* p) {
  if (!p) return 0;
  char who[40];
  std::snprintf(who, sizeof who, "Plan point %d", p->id);
  UsrInterface* set = readUserDataMessage(p, who);
  if (!set) return 0;
  // Changes the point only, so a routine already running it keeps its parameters until the point
  // is started again. The answer is 1 even when the point has no interface to receive the values.
  if (p->params) p->params->copyValuesFrom(set);
  delete set;
  return 1;
}

// ---- the GUI's plan commands to an entity ---------------------------------------------------------

int entityPlanCommand(Cv_Entity* e, Event* ev) {
  if (!e || !ev) return 0;
  static const char* const kCommands[] = {"_PlanInsert", "_RemovePlan", "_EnablePlan",
                                          "_FreezePlan", "_ReleasePlan"};
  // Every entity hears every command the GUI sends: most are none of these, and their second
  // character says so at once.
  const char second = ev->name[0] == '_' ? ev->name[1] : '\0';
  // Lets P, R, E and F through, so "_Resume" passes here and is turned away by the full name
  // comparison below.
  if (second != 'P' && second != 'R' && second != 'E' && second != 'F') return 0;
  bool known = false;
  for (const char* c : kCommands) known = known || ev->isName(c);
  if (!known) return 0;
  const unsigned char* bytes = payloadOf(ev);
  // A plan command without a payload is still claimed as handled, but changes nothing.
  if (!bytes) return 1;
  const PlanPayload v = planPayload(bytes);
  Cv_EntityPlan* plan = e->plan;
  if (ev->isName("_PlanInsert")) {
    if (!plan) {
      plan = new Cv_EntityPlan;
      // Answers 0 here, as the new list is empty; the insert below then starts its point at once
      // because no routine runs.
      plan->start(nullptr, e);
      e->plan = plan;
    }
    plan->insert(v.pointId, v.routineId, v.x, v.y, v.z, v.hasPosition);
    return 1;
  }
  if (!plan) return 1;
  if (ev->isName("_RemovePlan")) {
    // Point id -1 stands for the whole plan, as it does in freeze and release; the entity's
    // pointer is cleared with it.
    if (v.pointId == -1) {
      delete plan;
      e->plan = nullptr;
    } else {
      plan->removePoint(v.pointId);
    }
  } else if (ev->isName("_EnablePlan")) {
    plan->enable();
  } else if (ev->isName("_FreezePlan")) {
    plan->freeze(v.pointId);
  } else if (ev->isName("_ReleasePlan")) {
    plan->release(v.pointId);
  }
  return 1;
}
