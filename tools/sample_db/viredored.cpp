// The sample database "viredored" (engine "target_and_drone"), built through the kernel: its
// routines, models, logics, the user code of its classes, its scenarios with the map of
// "Basic", and the drone's performance curves.
#include "tools/sample_db/sample_db.h"
#include "tools/sample_db/sample_builder.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>

#include "behaviour/logic_manager.h"
#include "behaviour/choice.h"
#include "behaviour/delay.h"
#include "behaviour/user_class.h"
#include "database/database.h"
#include "dbobj/plan_point.h"
#include "dbobj/point_rep.h"
#include "maps/terrain_rep.h"
#include "networks/networks.h"
#include "models/graph.h"
#include "mapfeatures/map_features.h"

using namespace viredored;

using namespace sample_build;

namespace sample_build {

// Their code is the engine's: each steps towards its point through the plan point's own
// operations and the sample's helpers (its global code), and finds the entity's components by
// name. Their choices are enumerations with the values the code stores.
const RoutineSpec kRoutines[] = {
    {86, "Wait", "   int seconds;  //&& DEF[1] UNIT[s]\n",
     R"(if (call <= 1) {
   chrono.remove("waiting");
   if (!hasPos) chrono.mark("activate");
}
if (hasPos && !chrono.find("waiting")) {
   if (!tadApproached(this, 1.0)) return AGAIN;
   tadSetSpeed(entity, 0);
   chrono.mark("waiting");
   chrono.mark("activate");
}
return chrono.isOlder("activate", (float)seconds) ? DONE : AGAIN;
)"},
    {87, "SensorOn", "   int type;  //&& DEF[Radar] ENUM[Radar=0,Visual=1,Sonar=2]\n",
     R"(if (!tadApproached(this, 1.0)) return AGAIN;
if (type >= 0 && type < 3) {
   Cv_Component* sensor = (Cv_Component*)genFindMember(entity, TT_Component, tadSensorTypes[type]);
   if (sensor && sensor->disabled) sensor->activate(gEvent(), this);
}
return AGAIN;   // the plan stays on this routine
)"},
    {88, "SensorOff", "   int type;  //&& DEF[Radar] ENUM[Radar=0,Visual=1,Sonar=2]\n",
     R"(if (!tadApproached(this, 1.0)) return AGAIN;
if (type >= 0 && type < 3) {
   Cv_Component* sensor = (Cv_Component*)genFindMember(entity, TT_Component, tadSensorTypes[type]);
   if (sensor) sensor->deactivate(DONE);
}
return DONE;
)"},
    {89, "Goto",
     "   float speed;  //&& DEF[5] UNIT[m/s]\n"
     "   int time_to;  //&& DEF[2] UNIT[s]\n"
     "   int when_reached;  //&& DEF[Continue] ENUM[Stop=0,Continue=1]\n",
     R"(PtfStatus* status = entity ? entity->getStatus() : NULL;
if (status && status->getDamage() == 3) return ABORT;
if (!reachedPos(speed, (float)time_to)) return AGAIN;
if (when_reached != 1) tadSetSpeed(entity, 0);
return DONE;
)"},
    {90, "StartTrajectory", "   float speed;  //&& DEF[10] UNIT[m/s]\n",
     R"(BasicDyn* dyn = entity ? entity->getDyn() : NULL;
if (dyn && hasPos) {
   dyn->setSpeed(speed);
   dyn->setHeadingTo(coords);
   dyn->setAltitude(coords.z);
   if (tadDistance(entity->pos, coords) > 3.0) return AGAIN;
}
MotionFollow* follow = dynamic_cast<MotionFollow*>(genFindMember(entity, TT_Component, "MotionFollow"));
TrajPoint* start = feature && feature->kindId == FT_TrajPoint ? (TrajPoint*)feature : NULL;
if (!follow || !start || !start->traj || start->traj->count() == 0) return AGAIN;
follow->setTrajectory(start->traj);
follow->setStartPoint(start->traj->point(0));
follow->move();
return DONE;
)"},
    {91, "EndTrajectory", "   float speed;  //&& DEF[0] UNIT[m/s]\n",
     R"(MotionFollow* follow = dynamic_cast<MotionFollow*>(genFindMember(entity, TT_Component, "MotionFollow"));
return follow && follow->status == 2 ? DONE : AGAIN;
)"},
};

const char* const kStatusVariables =
    "int categ;  //&& DEF[Land] LIST[Land,Wing,Surface,SubSurface,Helo,LifeForm,Site,Weapon,"
    "ECM/Decoy,Space,Other,Explosive]\n"
    "int type;  //&& DEF[Transport] LIST[Unknown,Transport,Ship,Helicopter,Aircraft,Fighter,"
    "Submarine,Infantry,Truck,Tank,Launcher,Building,Missile,Factory,UAV,Carrier,Soldier,"
    "Civilian,Torpedo,Mine,Emitter,Satellite,Car,Chaff,Flare,Electronic,Acoustic,Frigate,"
    "SmallBoat,IED]\n"
    "int force;  //&& DEF[Blue] LIST[Blue,Red,White]\n"
    "int lid;  //&& DEF[1]\n"
    "int shield;  //&& DEF[0] UNIT[%]\n";
// The export keeps every entity: no removal of a record the GUI has not refreshed.
const char* const kExportVariables =
    "int del_after;  //&& DEF[10] UNIT[s]\n"
    "int auto_del;  //&& DEF[No] LIST[No,Yes]\n";

}  // namespace sample_build

namespace {

// --- models -------------------------------------------------------------------------------

// The sample's own components mark themselves cleaned, so that their destruction does not run
// the CLEAN phase a second time.
const char* const kMarkCleaned = "if (_phase == CLEAN) cleaned = 1;\n";

const ModelSpec kModels[] = {
    {43, "Dynamic",
     {{TT_Component, 46, "BasicDyn", "// the entity's basic dynamics (speed, heading, altitude)\n"},
      {TT_Component, 47, "MotionSlide", "// slides the entity along a named path feature\n"},
      {0, 0, nullptr, nullptr}}},
    {52, "Others", {{TT_Component, 57, "MotionFollow", "// follows a path from its first point\n"},
                    {TT_Component, 58, "Export",
                     "// publishes the entity's motion and status into its record of the entity "
                     "pool, which the GUI draws\n"},
                    {0, 0, nullptr, nullptr}}},
    {60, "Sensors", {{0, 0, nullptr, nullptr}, {0, 0, nullptr, nullptr}, {0, 0, nullptr, nullptr}}},
    {65, "State",
     {{TT_Component, 66, "PtfBody", "// the platform's body\n"},
      {TT_DataModel, 69, "PtfStatus", "// the platform's status and mode words\n"},
      {0, 0, nullptr, nullptr}}},
    {70, "Weapons", {{0, 0, nullptr, nullptr}, {0, 0, nullptr, nullptr}, {0, 0, nullptr, nullptr}}},
    {238, "droneMdl",
     {{TT_Component, 239, "DRI", "// the drone's sensor: the distance to the target, and its detection\n",
       kMarkCleaned,
       R"(Cv_Entity* target = scenario ? scenario->findEntity("target") : NULL;
if (!entity || !target) return 0;
double d = tadDistance(entity->pos, target->pos);
printf("distance= %f\n", d);
if (d < 500.0) {
   drone_Lgk_Lgk* lgk = dynamic_cast<drone_Lgk_Lgk*>(LogicList::findByName(entity->logics, "drone_Lgk", NULL));
   if (lgk) lgk->targetSeen(target);
   entity->raiseEvent("_FirstTargetDetected", 0, NULL, 0);
}
return 0;
)"},
      {0, 0, nullptr, nullptr}, {0, 0, nullptr, nullptr}}},
    {267, "targetMdl",
     {{TT_Component, 268, "LOStoDrone", "// the target's look-out: the drone within 500 m\n", kMarkCleaned,
       R"(Cv_Entity* drone = scenario ? scenario->findEntity("drone") : NULL;
if (entity && drone && tadDistance(entity->pos, drone->pos) < 500.0)
   entity->raiseEvent("_FirstDroneDetected", 0, NULL, 0);
return 0;
)"},
      {TT_DataModel, 316, "hidingCandidates",
       "// the candidate hiding places and the land kind (KIND_LAND)\n",
       "if (_phase == INIT || _phase == RESET) candidates.clear();\n", nullptr,
       "static const int KIND_LAND = 1;\nstd::vector<HidingCandidate> candidates;\nint landKind = KIND_LAND;\n"},
      {0, 0, nullptr, nullptr}}},
};

// --- the model library's classes -----------------------------------------------------------

// The engine runs these members as classes of its model library, each reading its settings
// from the interface named after its class in the sets it is handed (the member's own and its
// attachments'). The dynamics "BasicDyn" runs as the library's linear dynamics: it derives
// from the class "LinearDyn", held by the same model, so that its set names both classes. The
// status declares the settings whose defaults are not what an empty value reads as.
const int kLinearDynClass = 48;

void addLibraryClasses(Builder& b) {
  ModelList* models = currentModelList();
  ModelRep* dynamic = models != nullptr ? models->findById(43) : nullptr;
  auto* dyn = dynamic_cast<DModRep*>(modelMember("BasicDyn"));
  auto* status = dynamic_cast<DModRep*>(modelMember("PtfStatus"));
  auto* exporter = dynamic_cast<DModRep*>(modelMember("Export"));
  if (dynamic == nullptr || dyn == nullptr || status == nullptr || exporter == nullptr)
    return b.fail("the dynamics, the status or the export member is missing");
  auto* linear = dynamic_cast<DModRep*>(dynamic->createMember(TT_DataModel, 60, 160, "LinearDyn"));
  if (b.fix(linear, kLinearDynClass, "LinearDyn") == nullptr) return;
  linear->rename("LinearDyn", 1);
  setSourceText(linear, "// the linear dynamics of the model library\n");
  linear->modelOnly = 1;     // a class to derive from, never made on its own
  linear->instanciate = 0;
  dyn->setInherit("LinearDyn");
  if (dyn->parent != linear) return b.fail("BasicDyn does not derive from LinearDyn");
  setVariablesText(status, kStatusVariables);
  setVariablesText(exporter, kExportVariables);
  // The sets are filled now, so that the attachments made next copy them whole.
  for (DModRep* member : {linear, dyn, status, exporter})
    if (UsrInterface* set = member->getInterface()) set->addFromObject(member);
}

// --- logics -------------------------------------------------------------------------------

struct ElementSpec {
  int kind;
  int id;
  const char* name;
  int entryPoint;   // id of the element's entry point, 0 when none
  const char* source;
  const char* onEvent = nullptr;   // the event that enters the element (null: at start)
};

const ElementSpec kDroneElements[] = {
    {TT_Action, 357, "set_goal", 360,
     R"(if (entity) {
   const int64_t began = clockNowNs();
   logk()->m_goal = entity->pos;
   logk()->m_goal.y += 200;
   logk()->m_earlyPhase = getCurrentTime() < 180;
   printf("collapsed time: %f sec\n", (double)(clockNowNs() - began) / 1e9);
}
)", "_Start"},
    {TT_Choice, 481, "early_phase", 0, "return logk()->m_earlyPhase ? 1 : 0;\n"},
    {TT_Action, 362, "make_path", 0,
     R"(drone_Lgk_Lgk* lg = logk();
if (entity) {
   lg->m_optPath_old = lg->m_optPath;
   lg->m_optPath.clear();
   lg->m_optPath.push_back(entity->pos);
   lg->m_optPath.push_back(lg->m_goal);
   if (lg->m_optPath_old.size() == 2) {
      WCoord p = entity->pos;
      p.y += 400;
      lg->m_optPath.push_back(p);
      p = entity->pos;
      p.y += 600;
      lg->m_optPath.push_back(p);
   }
}
)"},
    {TT_Action, 371, "follow_path", 0,
     R"(drone_Lgk_Lgk* lg = logk();
printf("L:m_optPath_old.size()= %d\n", (int)lg->m_optPath_old.size());
printf("L:m_optPath.size()= %d\n", (int)lg->m_optPath.size());
PathMgr* paths = tadPaths(this);
if (paths && !lg->m_optPath.empty()) {
   for (size_t i = 0; i < lg->m_optPath.size(); i++) {
      const WCoord& p = i == 0 && entity ? entity->pos : lg->m_optPath[i];
      paths->setPathPoint("optimal_path", (int)i, p, 10.0f, 0, 0, 0.0f);
   }
}
tadFollowPath(entity, "optimal_path", 10.0);
logic->raiseLocalEvent("_MovementCommand", NULL);
)"},
    {TT_Task, 439, "finish_path_move", 442,
     R"(if (!tadSlideFinished(entity)) return AGAIN;
tadStopSlide(entity);
printf("finish path move and stop !!! ----------\n");
return DONE;
)", "_MovementCommand"},
    {TT_Action, 450, "remove_path", 0,
     "if (PathMgr* paths = tadPaths(this)) paths->removeNamed(\"optimal_path\");\n"},
    {TT_Action, 202, "first_target_detected", 205,
     "printf(\"_FirstTargetDetected !!! ----------\\n\");\n", "_FirstTargetDetected"},
    {TT_Action, 210, "leave_slide", 0,
     "tadStopSlide(entity);\nprintf(\"leave slide and stop !!! ----------\\n\");\n"},
    {TT_Task, 347, "update_target_movement_state", 350,
     R"(drone_Lgk_Lgk* lg = logk();
if (!lg || !lg->m_target || lg->m_blocked) return AGAIN;
BasicDyn* dyn = lg->m_target->getDyn();
const double speed = dyn ? dyn->getSpeed() : 0.0;
printf("targetSpeed= %f\n", speed);
lg->m_isTargetMoving = !(speed < 0.01);
printf("L:m_isTargetMoving= %d\n", lg->m_isTargetMoving ? 1 : 0);
return AGAIN;
)"},
    {TT_Task, 352, "update_restricted_distance_status", 355,
     R"(drone_Lgk_Lgk* lg = logk();
Scenario* scn = dynamic_cast<Scenario*>(scenario);
if (!lg || !entity) return AGAIN;
bool danger = false;
if (scn) {
   for (const RestrictedZone& z : scn->m_restrictedZones)
      if (tadDistance(entity->pos, z.pos) < scn->m_zoneMargin + z.radius) danger = true;
}
const double dangerDistance = scn ? scn->m_dangerDistance : 300.0;
for (const KnownTarget& k : lg->m_knownTargets)
   if (tadDistance(entity->pos, k.pos) < dangerDistance) danger = true;
lg->m_isInDangerZone = danger;
printf("L:m_isInDangerZone= %d\n", lg->m_isInDangerZone ? 1 : 0);
return AGAIN;
)"},
};

const ElementSpec kTargetElements[] = {
    {TT_Action, 279, "start_initial_path", 0, "tadFollowPath(entity, \"target_initial_path\", 30.0);\n"},
    {TT_Delay, 310, "initial_path_done", 0, "return tadSlideFinished(entity) ? 1 : 0;\n"},
    {TT_Action, 307, "choose_hiding_pos", 0,
     R"(if (entity && genFindMember(entity, TT_DataModel, "hidingCandidates")) {
   logk()->m_hidingPos.set(4100500, 370000, 0);
   logk()->m_hidingPos.setUtmZone(24, 'N');
   WCoord geo = logk()->m_hidingPos;
   geo.convertToLLA();
   printf("hidingPos= (%f, %f) ----------\n", geo.lat, geo.lon);
}
)"},
    {TT_Delay, 319, "go_to_hiding_pos", 0,
     R"(target_Lgk_Lgk* lg = logk();
if (!entity) return 0;
const WCoord& to = lg->m_hidingPos;
const double az = entity->pos.ctype == WC_LLA ? entity->pos.headingTo(to) : entity->pos.headingToXY(to.x, to.y);
printf("-> azimuth = %f\n", az);
BasicDyn* dyn = entity->getDyn();
if (dyn) dyn->setHeading(az);
if (tadDistance(entity->pos, lg->m_hidingPos) < lg->m_arrivalRadius) {
   tadSetSpeed(entity, 0);
   printf("Reached Hiding Pos and Stop !!! ----------\n");
   return 1;
}
return 0;
)"},
    {TT_Action, 271, "first_drone_detected", 274,
     "printf(\"_FirstDroneDetected !!! ----------\\n\");\n", "_FirstDroneDetected"},
};

// The logics' data, set back at INIT and RESET by their init part, and the drone's methods.
struct LogicCode {
  const char* variables;
  const char* init;
  const char* source;
};

const LogicCode kDroneCode = {
    R"(Cv_Entity* m_target = NULL;
float m_targetSpeedThreshold = 0.01f;
bool m_isTargetMoving = false;
std::vector<KnownTarget> m_knownTargets;
bool m_isInDangerZone = false;
bool m_blocked = false;
WCoord m_goal;   // zone 24 'N'
bool m_earlyPhase = false;
std::vector<WCoord> m_optPath;
std::vector<WCoord> m_optPath_old;
// The target as the drone's sensor sees it: its entry of the known targets is added or
// refreshed, it becomes the target entity and the blocking flag is cleared.
void targetSeen(Cv_Entity* target);
void refreshKnownTarget(Cv_Entity* target);
void resetVariables();
)",
    "if (_phase == INIT || _phase == RESET) resetVariables();\n",
    R"(void Lgk::resetVariables() {
  m_target = NULL;
  m_targetSpeedThreshold = 0.01f;
  m_isTargetMoving = false;
  m_knownTargets.clear();
  m_isInDangerZone = false;
  m_blocked = false;
  m_goal = WCoord();
  m_goal.setUtmZone(24, 'N');
  m_earlyPhase = false;
  m_optPath.clear();
  m_optPath_old.clear();
}

void Lgk::refreshKnownTarget(Cv_Entity* target) {
  if (!target) return;
  BasicDyn* dyn = target->getDyn();
  const float speed = dyn ? (float)dyn->getSpeed() : 0.0f;
  const float second = dyn ? (float)dyn->getAzim() : 0.0f;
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

void Lgk::targetSeen(Cv_Entity* target) {
  if (!target) return;
  m_target = target;
  refreshKnownTarget(target);
  m_blocked = false;
}
)"};

const LogicCode kTargetCode = {
    R"(Cv_Entity* m_reference = NULL;
WCoord m_hidingPos;   // zone 24 'N'
int m_flag = 0;
double m_arrivalRadius = 5.0;
void resetVariables();
)",
    "if (_phase == INIT || _phase == RESET) resetVariables();\n",
    R"(void Lgk::resetVariables() {
  m_reference = NULL;
  m_hidingPos = WCoord();
  m_hidingPos.setUtmZone(24, 'N');
  m_flag = 0;
  m_arrivalRadius = 5.0;
}
)"};

template <size_t N>
LogkRep* addLogic(Builder& b, const char* name, int id, const ElementSpec (&elements)[N],
                  const LogicCode& code, Base** made) {
  LogicMgr* logics = databaseLogicMgr();
  LogkRep* logic = b.fix(logics != nullptr ? logics->create(name) : nullptr, id, name);
  if (logic == nullptr) return nullptr;
  setVariablesText(logic, code.variables);
  setInitText(logic, code.init);
  setSourceText(logic, code.source);
  int x = 60;
  for (size_t i = 0; i < N; i++) {
    const ElementSpec& spec = elements[i];
    BaseObj* e = dynamic_cast<BaseObj*>(logic->createElement(spec.kind, x, 80, spec.name));
    if (b.fix(e, spec.id, spec.name) == nullptr) return nullptr;
    setSourceText(e, spec.source);
    if (auto* delay = dynamic_cast<DelayRep*>(e)) {
      // Done when its condition (the code) holds.
      delay->trigger.reset();
      delay->trigger.conditionMode = TRG_ON_CONDITION;
      delay->trigger.setCondition(spec.source);
      delay->rate.period = 1;   // asked at every engine cycle
      delay->rate.cyclic = 1;
      delay->rate.mode = 0;
    }
    if (spec.entryPoint) {
      NodeObj* node = dynamic_cast<NodeObj*>(e);
      PointRep* point = node != nullptr ? dynamic_cast<PointRep*>(node->createPoint(TT_EPoint)) : nullptr;
      if (b.fix(point, spec.entryPoint, "entry point") == nullptr) return nullptr;
      if (spec.onEvent != nullptr) {
        // Entered on that event rather than at start.
        point->trigger.kind = 0;
        point->trigger.eventMode = TRG_ON_EVENT;
        point->trigger.setKeywords(spec.onEvent);
      }
    }
    made[i] = e;
    x += 140;
  }
  return logic;
}

// The exit of an element (its arrow; a choice's YES arrow) leading to the next element.
void flow(Builder& b, Base* from, Base* to, const char* what) {
  if (auto* c = dynamic_cast<ChoiceRep*>(from)) {
    c->setYesTarget(to);
  } else if (auto* a = dynamic_cast<ArrowNodeObj*>(from)) {
    if (a->arrow == nullptr) return b.fail(std::string("no exit for ") + what);
    a->setArrowTarget(to);
  } else if (auto* d = dynamic_cast<AnchoredElement*>(from)) {
    if (d->arrows[0] == nullptr) return b.fail(std::string("no exit for ") + what);
    d->arrows[0]->setTarget(to);
  } else {
    b.fail(std::string("cannot lead on from ") + what);
  }
}

void addLogics(Builder& b) {
  // The target's logic first: its id is the lower one.
  Base* t[5] = {};
  LogkRep* target = addLogic(b, "target_Lgk", kTargetLogic, kTargetElements, kTargetCode, t);
  if (target == nullptr) return;
  flow(b, t[0], t[1], "on_initial_path");    // start path -> path done
  flow(b, t[1], t[2], "path_done");          // path done -> hiding position
  flow(b, t[2], t[3], "to_hiding_pos");      // hiding position -> reached
  flow(b, t[4], t[0], "drone_seen");         // drone detected -> run to hide

  Base* d[10] = {};
  LogkRep* drone = addLogic(b, "drone_Lgk", kDroneLogic, kDroneElements, kDroneCode, d);
  if (drone == nullptr) return;
  flow(b, d[0], d[1], "goal_set");            // set goal -> early phase?
  flow(b, d[1], d[2], "early");               // early phase -> make path
  flow(b, d[2], d[3], "path_made");           // make path -> follow it
  // follow -> finish move: entered on the "_MovementCommand" that follow_path posts
  flow(b, d[4], d[5], "arrived");             // finish move -> remove path
  flow(b, d[6], d[7], "target_seen");         // target detected -> leave slide
}

// --- the user code of the global, scenario and entity classes ------------------------------

// What the sample's logics remember and the helpers its elements, components and routines
// share: declared at the top of the generated header, defined in its code file.
const char* const kGlobalInclude = R"(#include <cmath>
#include <cstdio>
#include <string>
#include <vector>
#include <cv_components.h>
#include <cv_datamodels.h>
#include "database/features.h"
#include "database/scenario.h"
#include "platform/clock.h"

// A target as the drone last saw it.
struct KnownTarget {
  std::string name;
  WCoord pos;
  float speed;
  float second;
};

// A zone the drone keeps away from.
struct RestrictedZone {
  WCoord pos;
  double radius;
};

// A candidate hiding place of the target.
struct HidingCandidate {
  WCoord pos;
  int kind;
};

// The record the scenario callback is called with.
struct ScnCallbackData {
  double a;       // input value
  int n;          // count
  double o;       // offset
  double scale;   // the reference object's scale
};
double Scenario_callback(ScnCallbackData* data, int which);

// "Radar" 0, "Visual" 1, "Sonar" 2.
extern const char* const tadSensorTypes[3];
// The distance between two positions: on the ellipsoid when the first is geodetic, else the
// planar distance in x and y.
double tadDistance(const WCoord& from, const WCoord& to);
// The entity's speed set at once on its dynamics (nothing without dynamics).
void tadSetSpeed(Cv_Entity* entity, double speed);
// Steers the plan point's entity to its point; 1 once within range (always without a point).
int tadApproached(Cv_PlanPoint* point, double range);
// The entity's path slide reset, given the path and started, and the entity at that speed.
void tadFollowPath(Cv_Entity* entity, const char* path, double speed);
// The slide stopped and the entity at rest.
void tadStopSlide(Cv_Entity* entity);
// The slide has ended (state 2).
int tadSlideFinished(Cv_Entity* entity);
// The paths feature manager of the element's scenario, or null.
PathMgr* tadPaths(Cv_Base* element);
)";

const char* const kGlobalSource = R"(const char* const tadSensorTypes[3] = {"Radar", "Visual", "Sonar"};

double tadDistance(const WCoord& from, const WCoord& to) {
  if (from.ctype == WC_LLA) return from.distanceTo(to);
  const double dx = to.x - from.x, dy = to.y - from.y;
  return std::sqrt(dx * dx + dy * dy);
}

void tadSetSpeed(Cv_Entity* entity, double speed) {
  BasicDyn* dyn = entity ? entity->getDyn() : NULL;
  if (dyn) dyn->enforceSpeed(speed);
}

int tadApproached(Cv_PlanPoint* point, double range) {
  if (!point->hasPos || !point->entity) return 1;
  point->reachedPosXY(-1, 0);
  return tadDistance(point->entity->pos, point->coords) <= range;
}

static MotionSlide* tadSlideOf(Cv_Entity* entity) {
  return dynamic_cast<MotionSlide*>(genFindMember(entity, TT_Component, "MotionSlide"));
}

void tadFollowPath(Cv_Entity* entity, const char* path, double speed) {
  MotionSlide* slide = tadSlideOf(entity);
  if (!slide) return;
  slide->Cv_Base::reset(NULL);
  slide->setPath(path);
  slide->move();
  // The entity's speed, which the slide keeps.
  tadSetSpeed(entity, speed);
  slide->setSpeed(speed);
}

void tadStopSlide(Cv_Entity* entity) {
  MotionSlide* slide = tadSlideOf(entity);
  if (!slide) return;
  slide->stop();
  tadSetSpeed(entity, 0);
}

int tadSlideFinished(Cv_Entity* entity) {
  MotionSlide* slide = tadSlideOf(entity);
  return slide && slide->status == 2;
}

PathMgr* tadPaths(Cv_Base* element) {
  Cv_Scenario* s = element->scenario;
  ScnFeatures* set = s && s->db ? s->db->features : NULL;
  return set ? dynamic_cast<PathMgr*>(set->findMgr("Paths")) : NULL;
}

double Scenario_callback(ScnCallbackData* data, int which) {
  if (!data) return 0.0;
  switch (which) {
    case 0: return data->a / (data->n + 1);
    case 1: return data->a;
    case 2: return data->a / (data->n + 1) + data->o;
    case 3: return data->scale * data->a;
    case 4: return 1.0;
    default: return 0.0;
  }
}
)";

// The scenario class's data; its position is in zone 24 'N' from INIT on.
const char* const kScenarioVariables = R"(std::vector<RestrictedZone> m_restrictedZones;
double m_zoneMargin = 0.0;
double m_dangerDistance = 300.0;
WCoord m_position;
double m_value = 150.0;
double (*callback)(ScnCallbackData*, int) = NULL;
)";
const char* const kScenarioInit = "if (_phase == INIT) m_position.setUtmZone(24, 'N');\n";
// The callback of the sample's two scenarios.
const char* const kScenarioCallback = "if (_phase == INIT) callback = Scenario_callback;\n";

// An entity goes back to its start position (in the flat frame) at each RESET.
const char* const kEntityVariables = "WCoord startPos;\n";
const char* const kEntityInit = R"(if (_phase == INIT) startPos = pos;
if (_phase == RESET) {
   pos.set(startPos.x, startPos.y, startPos.z);
   pos.ctype = WC_XYZ;
}
)";

const char* const kPlayerInit = "if (_phase == INIT) printf(\"player init\\n\");\n"
                                "if (_phase == RESET) printf(\"player reset\\n\");\n";

void addClassCode(Builder& b) {
  UserClassSet* classes = databaseUserClasses();
  UserClass* global = classes != nullptr ? classes->root(TT_GblCode) : nullptr;
  UserClass* scenario = classes != nullptr ? classes->root(TT_ScnCode) : nullptr;
  UserClass* entity = classes != nullptr ? classes->root(TT_EntCode) : nullptr;
  if (global == nullptr || scenario == nullptr || entity == nullptr)
    return b.fail("the global, scenario or entity class is missing");
  setCodeText(global->code.include, kGlobalInclude);
  setCodeText(global->code.source, kGlobalSource);
  setCodeText(scenario->code.variables, kScenarioVariables);
  setCodeText(scenario->code.init, kScenarioInit);
  setCodeText(entity->code.variables, kEntityVariables);
  setCodeText(entity->code.init, kEntityInit);
}

// The drone sample's scenarios install the callback and their players print their phases.
void setScenarioCode(ScnRep* s) {
  setCodeText(s->initCode, kScenarioCallback);
  setCodeText(s->player.initCode, kPlayerInit);
}

// --- the map of "Basic" --------------------------------------------------------------------

// Land colours by height (no red, blue, orange, cyan or magenta, which the symbols and the
// GUI's texts use).
const ElevBand kLandBands[] = {
    {196, 222, 160, 40},  {178, 210, 142, 80},  {160, 196, 128, 120}, {186, 190, 132, 170},
    {204, 186, 140, 230}, {188, 164, 120, 300}, {170, 146, 108, 400}, {232, 232, 222, 3000}};

// A few smooth hills over the scenario's area, 0 to about 360 m.
int16_t hillHeight(double x, double y) {
  static const double kHills[][4] = {   // x, y, height, radius
      {4098600, 370100, 330, 520}, {4100700, 368600, 280, 600}, {4099400, 368400, 150, 380},
      {4100300, 370500, 200, 450}, {4098200, 368700, 120, 500}};
  double h = 20;
  for (const auto& k : kHills) {
    const double dx = x - k[0], dy = y - k[1];
    h += k[2] * std::exp(-(dx * dx + dy * dy) / (k[3] * k[3]));
  }
  return static_cast<int16_t>(h);
}

// The elevation grid of "Basic": 3000 m by 2600 m around the scenario's entities in 25-m
// posts, only drawn (the entities keep their own altitudes). The map area's bounds are the
// grid's, so that the map view shows it whole.
void addElevation(Builder& b, ScnRep* s) {
  TerrainRep* map = s->mapArea;
  if (map == nullptr) return b.fail("the scenario Basic has no map area");
  ElevMap& elev = map->elevation;
  elev.setDefaultBands(-1);
  elev.posBands.assign(std::begin(kLandBands), std::end(kLandBands));
  if (!elev.addFlatGrid(WCoord(4097800, 368000, 0), WCoord(4100800, 370600, 0), 25.0))
    return b.fail("cannot make the elevation grid");
  ElevGrid* grid = elev.grids.back().get();
  grid->setName("viredored_Basic");
  const double dx = (grid->corner[1].x - grid->corner[0].x) / grid->rows;
  const double dy = (grid->corner[1].y - grid->corner[0].y) / grid->cols;
  for (int i = 0; i < grid->rows; i++)
    for (int j = 0; j < grid->cols; j++)
      grid->at(i, j).height =
          hillHeight(grid->corner[0].x + (i + 0.5) * dx, grid->corner[0].y + (j + 0.5) * dy);
  grid->updateMinMax();
  elev.updateBounds();
  elev.useForAltitude = 0;
  elev.setDisplayName(kElevationFile);
  map->computeBounds(0);
}

// Symbol colours (0x00BBGGRR) that stand out on the map's land colours and from each other.
constexpr int32_t kDroneColour = 0x0000ff;         // red
constexpr int32_t kTargetColour = 0xff4000;        // blue
constexpr int32_t kObserverColour = 0x202020;      // near black
constexpr int32_t kCatalogDroneColour = 0x0090ff;  // orange: drones made while running
constexpr int32_t kCatalogTargetColour = 0xffff00; // cyan: targets made while running

// The story of "Basic" (x east, y north, metres): the drone's logic first slides it 200 m
// north; its plan then waits there and flies towards the target until they come within 500 m
// of each other, where each detects the other: the drone's logic stops it while the target is
// in range, and the target escapes north-east along its path, which ends short of the hiding
// place its logic names (4100500, 370000) on the same line; its logic steers it the last
// metres. Once the target is out of range the drone's plan goes on: on past the target's
// start and away to the south-west.
constexpr double kDroneX = 4099000, kDroneY = 369000;
constexpr double kTargetX = 4100000, kTargetY = 369500;

void addScenarios(Builder& b) {
  ScnRep* basic = addScenario(b, kScenarioBasic, "Basic", kPlayerBasic);
  setScenarioCode(basic);
  EntRep* observer = addEntity(b, basic, kEntity36, "observer", 4098500, 368500);
  EntRep* drone = addEntity(b, basic, kDrone, "drone", kDroneX, kDroneY);
  EntRep* target = addEntity(b, basic, kTarget, "target", kTargetX, kTargetY);
  if (!b.ok) return;
  drone->exportRec->colour = kDroneColour;
  target->exportRec->colour = kTargetColour;
  observer->exportRec->colour = kObserverColour;
  attachLogic(b, target, "target_Lgk", kTargetAttachment, kTargetEntry);
  attachLogic(b, drone, "drone_Lgk", kDroneAttachment, kDroneEntry);
  attachModels(b, drone, {"BasicDyn", "MotionSlide", "MotionFollow", "PtfBody", "PtfStatus",
                          "DRI", "Export"});
  attachModels(b, target, {"BasicDyn", "MotionSlide", "PtfBody", "PtfStatus", "LOStoDrone",
                           "hidingCandidates", "Export"});
  attachModels(b, observer, {"BasicDyn", "PtfBody", "PtfStatus", "Export"});
  addPlan(b, observer, {{"Goto", 4098500, 369500, "when_reached", "Stop"},
                        {"Wait", 4098500, 369500, "seconds", "3"},
                        {"SensorOn", 4098500, 369500, nullptr, nullptr}});
  // The catalog entries (made below) carry no plan: a drone made while running flies only
  // what its logic tells it.
  if (basic->addCatalogCopy(drone, "drone") == nullptr ||
      basic->addCatalogCopy(target, "target") == nullptr)
    return b.fail("cannot make the catalog entries");
  if (EntRep* e = basic->findCatalog("drone")) e->exportRec->colour = kCatalogDroneColour;
  if (EntRep* e = basic->findCatalog("target")) e->exportRec->colour = kCatalogTargetColour;
  // The drone waits where its logic's slide ends, then passes the target at about 320 m
  // (20 m/s) and leaves to the south-west, where it stops 1280 m from the target's start.
  addPlan(b, drone, {{"Wait", kDroneX, kDroneY + 200, "seconds", "1"},
                     {"Goto", 4099700, 369400, "speed", "20"},
                     {"Goto", 4099000, 368700, "speed", "20"}});
  if (drone->plans && drone->plans->points.count() == 3) {
    CInterface* c = drone->plans->points.get(2)->params ? drone->plans->points.get(2)->params->get(nullptr)
                                                        : nullptr;
    if (c == nullptr || c->setValue("when_reached", "Stop") < 0) b.fail("cannot set when_reached of Goto");
  }
  // The path the target starts on, towards the hiding place.
  PathMgr* paths = basic->features ? dynamic_cast<PathMgr*>(basic->features->findMgr("Paths"))
                                   : nullptr;
  PathRep* path = nullptr;
  if (paths != nullptr && paths->prepareNew(kTargetPath, 0) == nullptr)
    path = dynamic_cast<PathRep*>(paths->findByName(kTargetPath));
  if (path == nullptr) {
    b.fail(std::string("cannot make the path ") + kTargetPath + " (no \"Paths\" feature kind)");
    return;
  }
  // From 140 m north-east of the target towards the hiding place, ending 85 m before it. While
  // the drone is within 500 m, each detection starts the target's escape again, which heads for
  // the path's first point: away from the drone, so that the target gets out of range.
  static const double kPathXY[][2] = {{4100100, 369600}, {4100250, 369750}, {4100440, 369940}};
  for (const auto& p : kPathXY)
    if (path->addPoint(WCoord(p[0], p[1], 0)) == nullptr) b.fail("cannot add a path point");
  addElevation(b, basic);

  ScnRep* basic1 = addScenario(b, kScenarioBasic1, "Basic1", kPlayerBasic1);
  setScenarioCode(basic1);
  EntRep* mover = addEntity(b, basic1, kEntity601, "mover", 4099000, 369000);
  EntRep* follower = addEntity(b, basic1, kEntity608, "follower", 4099500, 369000);
  if (!b.ok) return;
  attachModels(b, mover, {"BasicDyn", "MotionFollow", "PtfBody", "PtfStatus", "Export"});
  attachModels(b, follower, {"BasicDyn", "MotionFollow", "PtfBody", "PtfStatus", "Export"});
  addPlan(b, mover, {{"StartTrajectory", 4099200, 369300, nullptr, nullptr},
                     {"EndTrajectory", 4099200, 369300, nullptr, nullptr}});
  addPlan(b, follower, {{"Goto", 4099500, 369800, "speed", "8"},
                        {"SensorOff", 4099500, 369800, nullptr, nullptr}});
  b.db.setStartScenario("Basic");
}

// --- graphs -------------------------------------------------------------------------------

struct CurveSpec {
  float z;
  std::initializer_list<std::pair<float, float>> points;   // (x, y), ascending in x
};

struct CurveSetSpec {
  int id;
  const char* name;
  int outsideMode;   // 0 the end segment's line, 1 the end value, 2 the constant
  PlotAxis x, y, z;
  std::initializer_list<CurveSpec> curves;
};

PlotAxis axis(float minimum, float maximum, float step, const char* label) {
  PlotAxis a;
  a.minimum = minimum;
  a.maximum = maximum;
  a.step = step;
  std::snprintf(a.label, sizeof a.label, "%s", label);
  return a;
}

// The drone's performance curves: the sensor range over the altitude (held at both ends) and
// the climb rate over the speed, one curve per altitude (the end segments extended).
const CurveSetSpec kCurveSets[] = {
    {kCurvesSensorRange, "sensor_range", 1, axis(0, 300, 50, "altitude (m)"),
     axis(0, 800, 100, "range (m)"), axis(0, 0, 1, ""),
     {{0, {{0, 200}, {100, 500}, {300, 700}}}}},
    {kCurvesClimbRate, "climb_rate", 0, axis(0, 20, 5, "speed (m/s)"),
     axis(0, 6, 1, "climb rate (m/s)"), axis(0, 1000, 500, "altitude (m)"),
     {{0, {{0, 5}, {20, 3}}}, {1000, {{0, 2}, {20, 0}}}}},
};

}  // namespace

namespace sample_build {

// The graph of the drone's performance curves, as graphName under graphId, its curve sets under
// their ids moved by idShift.
void addGraphs(Builder& b, const char* graphName, int graphId, int idShift) {
  GraphList* graphs = dynamic_cast<GraphList*>(b.db.graphs);
  if (graphs == nullptr) {
    b.fail("the database has no graph list");
    return;
  }
  GraphRep* g = b.fix(graphs->create(graphName), graphId, graphName);
  if (g == nullptr) return;
  int x = 60;
  for (const CurveSetSpec& spec : kCurveSets) {
    auto* set = dynamic_cast<CurvesRep*>(g->createMember(TT_Curves, x, 60, spec.name));
    if (b.fix(set, spec.id + idShift, spec.name) == nullptr) return;
    if (set->name == nullptr || std::string(set->name) != spec.name)
      return b.fail(std::string("the curve set ") + spec.name + " was named " +
                    (set->name ? set->name : "(none)"));
    set->outsideMode = spec.outsideMode;
    set->axisX = spec.x;
    set->axisY = spec.y;
    set->axisZ = spec.z;
    for (const CurveSpec& c : spec.curves) {
      set->addCurve(c.z);
      CurveRec* curve = set->findCurve(c.z);
      if (curve == nullptr) return b.fail(std::string("cannot add a curve to ") + spec.name);
      for (const auto& xy : c.points) {
        CurvePoint p;
        p.x = xy.first;
        p.y = xy.second;
        p.px = static_cast<int32_t>(xy.first);
        p.py = static_cast<int32_t>(xy.second);
        curve->points.push_back(p);
      }
    }
    set->update();
    set->deselectCurves();
    x += 160;
  }
}

}  // namespace sample_build

int buildViredored(Database& db, std::string* why) {
  installSampleKinds();
  if (!bindSampleFeatures(why)) return 0;
  Builder b{db, why};
  raiseIdCounter(kFirstFreeId);
  setOptions(b, "target_and_drone");
  addRoutines(b);
  if (b.ok) addClassCode(b);
  if (b.ok) addModels(b, kModels);
  if (b.ok) addLibraryClasses(b);
  if (b.ok) addLogics(b);
  if (b.ok) addScenarios(b);
  if (b.ok) addGraphs(b);
  if (b.ok) addViewers(b);
  if (b.ok) addPanel(b);
  return finishSample(b);
}
