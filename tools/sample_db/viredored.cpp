// The sample database "viredored" (engine "target_and_drone"), built through the kernel.
#include "tools/sample_db/sample_db.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>

#include "behaviour/attachment.h"
#include "behaviour/logic.h"
#include "behaviour/logic_manager.h"
#include "behaviour/routine.h"
#include "behaviour/anchored_element.h"
#include "behaviour/choice.h"
#include "behaviour/delay.h"
#include "dbobj/arrow.h"
#include "dbobj/arrow_node.h"
#include "behaviour/user_class.h"
#include "core/id_counter.h"
#include "core/random.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/features.h"
#include "database/plugin_table.h"
#include "database/run_logs.h"
#include "database/scenario.h"
#include "hmi/viewer.h"
#include "hmi/viewer_def.h"
#include "hmi/hmi_member.h"
#include "hmi/hmi_rep.h"
#include "hmi/sprite.h"
#include "draw/text_style.h"
#include "core/text_io.h"
#include "core/whole_file.h"
#include "hmi/sprite_mgr.h"
#include "hmi/viewers_part.h"
#include "install/install.h"
#include "dbobj/interface_class.h"
#include "dbobj/interface_set.h"
#include "dbobj/node.h"
#include "dbobj/plan_point.h"
#include "dbobj/point_rep.h"
#include "maps/elev_map.h"
#include "maps/terrain_rep.h"
#include "networks/networks.h"
#include "models/graph.h"
#include "models/component.h"
#include "models/data_model.h"
#include "models/model.h"
#include "models/model_list.h"
#include "mapfeatures/map_features.h"
#include "core/folders.h"
#include "core/paths.h"
#include "platform/fs.h"

using namespace viredored;

namespace {

// --- small helpers ------------------------------------------------------------------------

struct Builder {
  Database& db;
  std::string* why;
  int ok = 1;

  void fail(const std::string& text) {
    if (ok && why) *why = text;
    ok = 0;
  }
  // The object takes a fixed id (the counter never hands it out afterwards).
  template <class T>
  T* fix(T* object, int id, const char* what) {
    if (object == nullptr) {
      fail(std::string("cannot make ") + what);
      return nullptr;
    }
    object->id = id;
    raiseIdCounter(id < kFirstFreeId ? kFirstFreeId : id);
    return object;
  }
};

void setSourceText(BaseObj* object, const std::string& text) {
  std::string copy = text;
  object->setSource(&copy[0]);
}

void setVariablesText(BaseObj* object, const std::string& text) {
  std::string copy = text;
  object->setVariables(&copy[0]);
}

void setInitText(BaseObj* object, const std::string& text) {
  std::string copy = text;
  object->setInit(&copy[0]);
}

void setCodeText(CodeItem& item, const char* text) {
  std::string copy = text;
  item.setText(&copy[0], "");
}

// --- the user class's routines ------------------------------------------------------------

struct RoutineSpec {
  int id;
  const char* name;
  const char* variables;
  const char* code;
};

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

// The same routines in a shorter form for the second sample, which has none of the drone
// sample's helpers in its global code: each steps towards its point through the plan point's
// own operations and finds the entity's components through its model manager. Their choices
// are enumerations with the values the generated code stores (a plain list would leave the
// label as the default's C++ text).
const char* const kSensorType = "   int type;  //&& DEF[Radar] ENUM[Radar=0,Visual=1,Sonar=2]\n";
#define CRV_FIND_FOLLOW                                                                   \
  "Cv_ModelMgr models(entity->models);\n"                                                  \
  "MotionFollow* follow =\n"                                                               \
  "   dynamic_cast<MotionFollow*>(models.findMember(TT_Component, \"MotionFollow\"));\n"
const RoutineSpec kEngineRoutines[] = {
    {86, "Wait", kRoutines[0].variables,
     "if (call <= 1) chrono.remove(\"waiting\");\n"
     "if (hasPos && !chrono.find(\"waiting\")) {\n"
     "   if (!reachedPos(-1, 1)) return AGAIN;\n"
     "   if (entity && entity->getDyn()) entity->getDyn()->setSpeed(0);\n"
     "}\n"
     "if (!chrono.find(\"waiting\")) chrono.mark(\"waiting\");\n"
     "return chrono.isOlder(\"waiting\", (float)seconds) ? DONE : AGAIN;\n"},
    {87, "SensorOn", kSensorType,
     "if (hasPos && !reachedPos(-1, 1)) return AGAIN;\n"
     "Cv_ModelMgr models(entity->models);\n"
     "Cv_Component* sensor = dynamic_cast<Cv_Component*>(models.findMember(TT_Component,\n"
     "   type == 0 ? \"Radar\" : type == 1 ? \"Visual\" : \"Sonar\"));\n"
     "if (sensor && sensor->disabled) sensor->activate(gEvent(), this);\n"
     "return AGAIN;\n"},
    {88, "SensorOff", kSensorType,
     "if (hasPos && !reachedPos(-1, 1)) return AGAIN;\n"
     "Cv_ModelMgr models(entity->models);\n"
     "Cv_Component* sensor = dynamic_cast<Cv_Component*>(models.findMember(TT_Component,\n"
     "   type == 0 ? \"Radar\" : type == 1 ? \"Visual\" : \"Sonar\"));\n"
     "if (sensor) sensor->deactivate(DONE);\n"
     "return DONE;\n"},
    {89, "Goto",
     "   float speed;  //&& DEF[5] UNIT[m/s]\n"
     "   int time_to;  //&& DEF[2] UNIT[s]\n"
     "   int when_reached;  //&& DEF[Continue] ENUM[Stop=0,Continue=1]\n",
     "PtfStatus* status = entity ? entity->getStatus() : NULL;\n"
     "if (status && status->getDamage() == 3) return ABORT;\n"
     "if (!reachedPos(speed, (float)time_to)) return AGAIN;\n"
     "if (when_reached != 1 && entity && entity->getDyn()) entity->getDyn()->setSpeed(0);\n"
     "return DONE;\n"},
    {90, "StartTrajectory", kRoutines[4].variables,
     "if (hasPos && !reachedPos(speed, 1)) return AGAIN;\n" CRV_FIND_FOLLOW
     "if (!follow) return AGAIN;\n"
     "follow->move();\n"
     "return DONE;\n"},
    {91, "EndTrajectory", kRoutines[5].variables,
     CRV_FIND_FOLLOW "return follow && follow->status == 2 ? DONE : AGAIN;\n"},
};
#undef CRV_FIND_FOLLOW

// The drone sample's routines (or another table of the same routines), under their ids moved
// by idShift (0: the drone sample's own).
void addRoutines(Builder& b, const RoutineSpec (&routines)[6] = kRoutines, int idShift = 0) {
  UserClassSet* classes = databaseUserClasses();
  UserClass* entityClass = classes != nullptr ? classes->root(TT_EntCode) : nullptr;
  RoutineList* list = entityClass != nullptr ? entityClass->ensureRoutines() : nullptr;
  if (list == nullptr) {
    b.fail("the entity class has no routine list");
    return;
  }
  // With ids of their own, the class and its list keep their routines' ids when relinked.
  if (entityClass->id < 0) entityClass->id = nextId();
  if (list->id < 0) list->id = nextId();
  for (const RoutineSpec& spec : routines) {
    RoutineRep* r = b.fix(list->addRoutine(spec.name), spec.id + idShift, spec.name);
    if (r == nullptr) return;
    list->setTexts(spec.name, spec.code, spec.variables,
                   (std::string("Routine ") + spec.name + " of the drone sample").c_str());
    r->refreshInterface();
    if (r->getInterface() == nullptr) b.fail(std::string("routine ") + spec.name + " has no data");
  }
}

RoutineRep* routineNamed(const char* name) {
  UserClassSet* classes = databaseUserClasses();
  UserClass* entityClass = classes != nullptr ? classes->root(TT_EntCode) : nullptr;
  RoutineList* list = entityClass != nullptr ? entityClass->ensureRoutines() : nullptr;
  return list != nullptr ? list->findRoutine(name) : nullptr;
}

// --- models -------------------------------------------------------------------------------

struct MemberSpec {
  int kind;   // TT_Component or TT_DataModel
  int id;
  const char* name;
  const char* source;
  const char* init = nullptr;        // the init part (null: none)
  const char* runtime = nullptr;     // a component's step (null: the default)
  const char* variables = nullptr;   // the class's data (null: none)
};

struct ModelSpec {
  int id;
  const char* name;
  MemberSpec members[3];
};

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

template <size_t N>
void addModels(Builder& b, const ModelSpec (&specs)[N]) {
  ModelList* models = currentModelList();
  if (models == nullptr) {
    b.fail("no model manager");
    return;
  }
  for (const ModelSpec& spec : specs) {
    ModelRep* m = b.fix(models->createModel(spec.name), spec.id, spec.name);
    if (m == nullptr) return;
    int x = 60;
    for (const MemberSpec& member : spec.members) {
      if (member.name == nullptr) continue;
      BaseObj* o = dynamic_cast<BaseObj*>(m->createMember(member.kind, x, 60, member.name));
      if (b.fix(o, member.id, member.name) == nullptr) return;
      o->rename(member.name, 1);
      if (o->name == nullptr || std::string(o->name) != member.name)
        b.fail(std::string("the model member ") + member.name + " was named " +
               (o->name ? o->name : "(none)"));
      setSourceText(o, member.source);
      if (member.init != nullptr) setInitText(o, member.init);
      if (member.variables != nullptr) setVariablesText(o, member.variables);
      if (member.runtime != nullptr) {
        auto* c = dynamic_cast<CompRep*>(o);
        if (c == nullptr) return b.fail(std::string(member.name) + " is no component");
        setCodeText(c->runtimeCode, member.runtime);
      }
      x += 160;
    }
  }
}

BaseObj* modelMember(const char* name) {
  ModelList* models = currentModelList();
  if (models == nullptr) return nullptr;
  for (int kind : {TT_Component, TT_DataModel})
    if (BaseObj* o = dynamic_cast<BaseObj*>(models->findObject(kind, name))) return o;
  return nullptr;
}

// --- the model library's classes -----------------------------------------------------------

// The engine runs these members as classes of its model library, each reading its settings
// from the interface named after its class in the sets it is handed (the member's own and its
// attachments'). The dynamics "BasicDyn" runs as the library's linear dynamics: it derives
// from the class "LinearDyn", held by the same model, so that its set names both classes. The
// status declares the settings whose defaults are not what an empty value reads as.
const int kLinearDynClass = 48;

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

// --- scenarios, entities, attachments and plans -------------------------------------------

EntRep* addEntity(Builder& b, ScnRep* s, int id, const char* name, double x, double y) {
  EntRep* e = new EntRep(s, TT_Entity, name);
  if (!s->addEntityWithId(e, id, name, 0)) {
    delete e;
    b.fail(std::string("cannot add the entity ") + name);
    return nullptr;
  }
  e->placeAt(x, y, 0);
  return e;
}

// The logic attachment with its entry point, under the ids of the generated logic tables.
void attachLogic(Builder& b, EntRep* e, const char* logicName, int attachmentId, int entryId) {
  LogicMgr* logics = databaseLogicMgr();
  LogkRep* logic = logics != nullptr ? logics->find(logicName) : nullptr;
  BaseBhv* a = logic != nullptr ? attachTo(e, logic, 1, 0, 0) : nullptr;
  if (b.fix(a, attachmentId, logicName) == nullptr) return;
  b.fix(a->getPoint(TT_EPoint), entryId, "logic entry point");
}

void attachModels(Builder& b, EntRep* e, std::initializer_list<const char*> names) {
  int dy = 0;
  for (const char* name : names) {
    BaseObj* member = modelMember(name);
    if (member == nullptr || attachTo(e, member, 0, 120, dy) == nullptr)
      b.fail(std::string("cannot attach ") + name + " to " + e->name + (member ? " (attach)" : " (no member)"));
    dy += 60;
  }
}

struct PlanSpec {
  const char* routine;
  double x, y;
  const char* key;     // a parameter given its own value (null: the defaults)
  const char* value;
};

void addPlan(Builder& b, EntRep* e, std::initializer_list<PlanSpec> points) {
  for (const PlanSpec& spec : points) {
    RoutineRep* r = routineNamed(spec.routine);
    if (r == nullptr) {
      b.fail(std::string("no routine ") + spec.routine);
      return;
    }
    PlanPoint* p = new PlanPoint(spec.routine);
    p->routine = r;
    p->routineId = r->id;
    p->position.x = spec.x;
    p->position.y = spec.y;
    p->position.z = 0;
    p->followTerrain = 0;
    if (e->addPlan(p) == nullptr) {
      delete p;
      b.fail(std::string("cannot plan ") + spec.routine);
      return;
    }
    p->afterLoad();
    if (spec.key != nullptr) {
      CInterface* c = p->params != nullptr ? p->params->get(nullptr) : nullptr;
      if (c == nullptr || c->setValue(spec.key, spec.value) < 0)
        b.fail(std::string("cannot set ") + spec.key + " of " + spec.routine);
    }
  }
}

ScnRep* addScenario(Builder& b, int id, const char* name, int playerId) {
  ScnRep* s = new ScnRep(&b.db);
  s->setName(name, 1);
  b.fix(s, id, name);
  b.db.addScenario(s);
  s->player.id = playerId;
  return s;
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

// The graph of the drone's performance curves, as graphName under graphId, its curve sets under
// their ids moved by idShift.
void addGraphs(Builder& b, const char* graphName = kGraphName, int graphId = kGraph, int idShift = 0) {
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

// --- options and plug-ins -----------------------------------------------------------------

void setOptions(Builder& b, const char* targetName) {
  DbOptions& o = b.db.options;
  o.setTargetName(targetName);
  o.setBuildPath("$(CORVANE_DIR)/bin");
  // No symbol files of the machine that builds the sample: the defaults apply where it runs.
  o.symbolFile[0] = '\0';
  o.symbol2525File[0] = '\0';
  o.entityPoolFlag = 1;
  // The model manager's list files, as a read of the options gives them.
  o.restoreDefaultLists(TT_DataModel);
  o.restoreDefaultLists(TT_Component);
  // Every drawing entry the default drawing plug-in exports is bound to it; the plug-in
  // table keeps the library's name even where this process cannot load it.
  static const PluginId kDrawing[] = {
      PLG_EntDraw, PLG_PlanDraw, PLG_ScenDraw, PLG_ElevDraw, PLG_CoastDraw, PLG_SvgMapDraw,
      PLG_ArcInfoDraw, PLG_OpenFltDraw, PLG_NavChartDraw, PLG_RasterDraw, PLG_WebMapDraw,
      PLG_WireFrameDraw, PLG_RNavDraw, PLG_RoadDraw, PLG_MeshDraw, PLG_WindDraw,
      PLG_FlightPlanDraw};
  for (PluginId id : kDrawing) b.db.plugins.slot(id).bind("default_draw.dll");
}

// The console sample's viewer: the Console viewer, enabled. Its front end is the engine
// library's own main loop here, so it names no runtime source of the machine that builds it.
constexpr int kConsoleViewer = 990;
void addViewers(Builder& b) {
  ViewerList* list = viewerListOf(&b.db);
  if (list == nullptr) return b.fail("the database has no viewer list");
  auto* console = new Viewer(40, 40, VK_Console);
  console->id = kConsoleViewer;
  list->add(console);
  console->enabled = 1;
  console->definition->sourceFile[0] = '\0';
  b.fix(console, kConsoleViewer, "Console");
}

// --- the instrument panel ------------------------------------------------------------------

// The panel "Cockpit" of the engine's HMI window: the horizon "Attitude" (hmi_horizon) over the
// label "Readout" (hmi_label). Their runtime code runs in the engine at the sprites' rate and
// reads the drone: the horizon rolls with its rate of turn (the bank of a coordinated turn) and
// pitches with its climb rate; the label shows its speed, altitude and the distance it has flown.
// The widget classes live in their plug-ins, which the kernel loads: the builder sets their
// fields through their records (the layout their libraries read), then their code.
const char* const kHorizonVariables =
    "double lastTime = -1.0;   // the time of the last tic, -1 before the first\n"
    "double lastAzim = 0.0;    // the drone's heading then (radians, clockwise from north)\n"
    "double turnRate = 0.0;    // its rate of turn as the indicator shows it (radians a second)\n";
const char* const kHorizonRuntime = R"(Horizon* h = dynamic_cast<Horizon*>(db);
Cv_Scenario* scn = cv_rtc->hmi ? cv_rtc->hmi->scenario() : NULL;
Cv_Entity* drone = scn ? scn->findEntity("drone") : NULL;
BasicDyn* dyn = drone ? drone->getDyn() : NULL;
if (!h || !dyn) return 0;
const double now = cv_rtc->getCurrentTime();
const double azim = dyn->getAzim();
const double speed = dyn->getSpeed();
if (now < lastTime) {   // a new run or a jump back in a replay
   lastTime = -1.0;
   turnRate = 0.0;
}
if (lastTime >= 0.0 && now > lastTime) {
   double turn = azim - lastAzim;
   while (turn > M_PI) turn -= 2.0 * M_PI;
   while (turn < -M_PI) turn += 2.0 * M_PI;
   // The rate of turn through the indicator's lag of 8 s: the drone turns at its path's
   // corners at once, and the horizon stays banked for a while after such a turn.
   turnRate = turnRate * exp(-(now - lastTime) / 8.0) + turn / 8.0;
}
if (lastTime < 0.0 || now > lastTime) {
   lastTime = now;
   lastAzim = azim;
}
// The bank of a coordinated turn at that rate, over the horizon's quarter turn.
h->rollValue = (float) (atan(speed * turnRate / 9.81) / (0.5 * M_PI));
// The climb angle over a quarter turn: 1 climbs straight up.
const double climb = dyn->getVerticalSpeed();
const double ratio = speed > 0.1 ? climb / speed : 0.0;
h->pitchValue = (float) (asin(ratio > 1.0 ? 1.0 : (ratio < -1.0 ? -1.0 : ratio)) / (0.5 * M_PI));
h->layout();
)";
const char* const kLabelVariables =
    "double lastTime = -1.0;   // the time of the last tic, -1 before the first\n"
    "double flown = 0.0;       // metres the drone has flown since the run started\n"
    "WCoord last;              // the drone's position at the last tic\n";
const char* const kLabelRuntime = R"(Label* l = dynamic_cast<Label*>(db);
Cv_Scenario* scn = cv_rtc->hmi ? cv_rtc->hmi->scenario() : NULL;
Cv_Entity* drone = scn ? scn->findEntity("drone") : NULL;
BasicDyn* dyn = drone ? drone->getDyn() : NULL;
if (!l || !dyn) return 0;
const double now = cv_rtc->getCurrentTime();
if (now < lastTime) lastTime = -1.0;   // a new run or a jump back in a replay
if (lastTime < 0.0) flown = 0.0;
else if (now > lastTime) flown += tadDistance(last, *drone->getPos());
lastTime = now;
last = *drone->getPos();
char text[80];
// Speed, altitude, distance flown.
snprintf(text, sizeof text, "%.0f m/s  %.0f m  %.0f m", dyn->getSpeed(), dyn->getAltitude(),
         flown);
l->setText(text);
)";

// The sky-and-ground picture of the horizon: a file of the database folder (kept under its
// bare name, which a load finds beside the database's files).
constexpr const char* kHorizonPicture = "viredored_horizon.tga";
constexpr const char* kHorizonName = "Attitude";
constexpr const char* kLabelName = "Readout";
// The HMI area, which the engine's HMI window takes as its place on the screen and its size:
// 260 x 400 right of rundesk's dialog (1010 pixels wide at the screen's left edge), within a
// screen 1280 pixels wide. Design coordinates are the window's (y up) plus the area's place.
constexpr int kHmiX = 1016, kHmiY = 20, kHmiWidth = 260, kHmiHeight = 400;
// The horizon's frame (a square larger than its clip window by the picture's turn and pitch
// shift), its clip window, the label's frame: centres in window pixels.
constexpr float kHorizonX = kHmiX + 130, kHorizonY = kHmiY + 250, kHorizonSize = 320;
constexpr int kClipSize = 180;
constexpr float kLabelX = kHmiX + 130, kLabelY = kHmiY + 60, kLabelWidth = 250, kLabelHeight = 30;

std::string recordText(const std::function<void(FILE*)>& write) {
  char* data = nullptr;
  size_t size = 0;
  FILE* f = open_memstream(&data, &size);
  if (f == nullptr) return "";
  write(f);
  std::fclose(f);
  std::string text(data != nullptr ? data : "", size);
  std::free(data);
  return text;
}

// Reads a record (its manager's layout) into a widget; 1 done.
int readRecord(Sprite* sprite, const std::string& text) {
  FILE* f = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
  if (f == nullptr) return 0;
  const int ok = sprite->read(f, sprite->manager->dataVersion(), 610);
  std::fclose(f);
  return ok;
}

// The horizon's record: its shape (fill off, the frame, the pictures), the sprite's own part,
// the strip's (pitch offsets of +-30, the clip window at the centre) and the horizon's (the
// default roll ranges, the symbol of style 2, two bars).
std::string horizonRecord(Sprite* s, const std::string& pictures) {
  char text[512];
  std::snprintf(text, sizeof text, "0\t50\t0\t0\n%f\t%f\t%f\t%f\n", (double)kHorizonX,
                (double)kHorizonY, (double)kHorizonSize, (double)kHorizonSize);
  std::string r = text;
  r += pictures.empty() ? "0\n" : pictures;
  r += recordText([&](FILE* f) { s->Sprite::write(f); });
  std::snprintf(text, sizeof text, "0\t%f\t%f\n%f\t%f\n%d\t%d\n%f\t%f\n0\t0\t0\n", -30.0, 30.0,
                -1.0, 1.0, kClipSize, kClipSize, (double)kHorizonX, (double)kHorizonY);
  r += text;
  std::snprintf(text, sizeof text, "%f\t%f\n%f\t%f\n%d\t\n", -M_PI / 2, M_PI / 2, -1.0, 1.0, 2);
  return r + text;
}

// The label's record: the text, a filled background, the frame, the sprite's own part and the
// text style (the 9 x 15 bitmap face in white: no font file of the machine that builds it).
std::string labelRecord(Sprite* s) {
  char text[256];
  std::snprintf(text, sizeof text, "1\t50\n%f\t%f\t%f\t%f\n", (double)kLabelX, (double)kLabelY,
                (double)kLabelWidth, (double)kLabelHeight);
  std::string r = recordText([&](FILE* f) { fileWriteString(f, "drone"); });
  r += text;
  r += recordText([&](FILE* f) { s->Sprite::write(f); });
  TextStyle style;
  style.setGlutFont(TEXT_GLUT_BITMAP, 0);
  style.colour = 0xFFFFFF;
  return r + recordText([&](FILE* f) { style.write(f); });
}

Sprite* makeSprite(Builder& b, HmiSprites* root, const char* kind, const char* name) {
  SpriteMgr* mgr = root->findMgrByName(kind);
  if (mgr == nullptr || mgr->createSprite(name, 0) != nullptr || mgr->findSprite(name) == nullptr) {
    b.fail(std::string("no sprite kind ") + kind + " in the sprite catalogue of <install>/Sprite (CORVANE_DIR)");
    return nullptr;
  }
  return mgr->findSprite(name);
}

void addPanel(Builder& b) {
  HmiSprites* root = hmiOf(&b.db);
  if (root == nullptr) return b.fail("the database has no HMI");
  // Only the two kinds in use are generated and linked.
  b.db.options.usedSpritesOnly = 1;
  root->clearPanels();
  root->current = nullptr;
  root->setPlacement(kHmiX, kHmiY, kHmiWidth, kHmiHeight);
  root->color = 0x302018;   // the window's background, a dark slate (0xBBGGRR)
  Sprite* horizon = makeSprite(b, root, "Horizon", kHorizonName);
  Sprite* label = horizon != nullptr ? makeSprite(b, root, "Label", kLabelName) : nullptr;
  if (label == nullptr) return;
  label->setColor(0x402010);   // the background, dark blue (0xBBGGRR)
  for (Sprite* s : {horizon, label}) {
    s->setVisible(1);
    s->setSelected(0);
  }
  if (!readRecord(horizon, horizonRecord(horizon, "")) || !readRecord(label, labelRecord(label)))
    return b.fail("a widget of the panel does not read its own record");
  setCodeText(horizon->variable, kHorizonVariables);
  setCodeText(horizon->runtime, kHorizonRuntime);
  setCodeText(label->variable, kLabelVariables);
  setCodeText(label->runtime, kLabelRuntime);
  HmiPanel* cockpit = root->getOrCreatePanel("Cockpit");
  cockpit->placeSprite(nullptr, horizon);
  cockpit->placeSprite(nullptr, label);
  root->title = "target_and_drone";
  root->prepare();
}

// The horizon's picture: 256 x 256, sky over ground with a white horizon line and a pitch
// ladder, as an uncompressed true-colour TGA (rows from the bottom).
int writeHorizonPicture(const std::string& path) {
  constexpr int kSize = 256;
  unsigned char head[18] = {0, 0, 2};
  head[12] = kSize & 0xFF, head[13] = kSize >> 8, head[14] = kSize & 0xFF, head[15] = kSize >> 8;
  head[16] = 24;
  std::string pixels;
  pixels.reserve(kSize * kSize * 3);
  for (int y = 0; y < kSize; y++)
    for (int x = 0; x < kSize; x++) {
      const int above = y - kSize / 2;   // rows above the horizon are sky
      unsigned char r = 40, g = 120, bl = 220;   // sky
      if (above < 0) r = 140, g = 90, bl = 40;   // ground
      const bool horizonLine = above >= -2 && above < 2;
      const bool rung = (above % 32 == 0) && above != 0 && x > 96 && x < 160;
      if (horizonLine || rung) r = g = bl = 255;
      pixels += static_cast<char>(bl);
      pixels += static_cast<char>(g);
      pixels += static_cast<char>(r);
    }
  FILE* f = wholeFileCreateAsGiven(path.c_str());
  if (f == nullptr) return 0;
  bool ok = std::fwrite(head, 1, sizeof head, f) == sizeof head &&
            std::fwrite(pixels.data(), 1, pixels.size(), f) == pixels.size();
  return wholeFileFinish(f, ok);
}

// The system's reason for the call that just failed (errno cleared before it); empty when the
// call set none.
std::string systemError() { return errno != 0 ? std::strerror(errno) : ""; }

// ": <the system's reason>", or nothing when there is none.
std::string withSystemError() {
  const std::string error = systemError();
  return error.empty() ? error : ": " + error;
}

// The horizon's picture beside the database: written into the folder, then given to the
// horizon as a load of that folder reads it (its bare name, found beside the database).
int saveHmiPictures(Database& db, const std::string& dir, std::string* why) {
  HmiSprites* root = hmiOf(&db);
  SpriteMgr* mgr = root != nullptr ? root->findMgrByName("Horizon") : nullptr;
  Sprite* horizon = mgr != nullptr ? mgr->findSprite(kHorizonName) : nullptr;
  if (horizon == nullptr) return 1;
  const std::string file = dir + "/" + kHorizonPicture;
  errno = 0;
  if (!writeHorizonPicture(file)) {
    if (why) *why = "cannot write the horizon's picture " + file + withSystemError();
    return 0;
  }
  std::snprintf(db.folder, sizeof db.folder, "%s", dir.c_str());
  DatabaseLoadScope scope(&db);
  // One picture: code, kind, size; width, height; path, display name, name.
  const std::string pictures = "1\n0\t0\t1.000000\n256\t256\n" + recordText([](FILE* f) {
                                 fileWriteString(f, kHorizonPicture);
                                 fileWriteString(f, "");
                                 fileWriteString(f, "viredored_horizon");
                               });
  // The code blocks come back with the sprite's own part of the record.
  if (!readRecord(horizon, horizonRecord(horizon, pictures))) {
    if (why) *why = "the horizon does not read its picture";
    return 0;
  }
  return 1;
}

// --- the second sample: test_path_slide --------------------------------------------------

// Its models: the five standard ones, whose members are classes of the engine's model library
// (each reads its settings from the interface named after its class): the linear dynamics, the
// slide motion, the export into the entity pool and the platform status.
const ModelSpec kSlideModels[] = {
    {test_path_slide::kDynamic, "Dynamic",
     {{TT_Component, test_path_slide::kDynamics, "LinearDyn",
       "// the linear dynamics of the model library\n"},
      {0, 0, nullptr, nullptr}, {0, 0, nullptr, nullptr}}},
    {test_path_slide::kOthers, "Others",
     {{TT_Component, test_path_slide::kSlide, "MotionSlide",
       "// slides the entity along a named path feature\n"},
      {0, 0, nullptr, nullptr}, {0, 0, nullptr, nullptr}}},
    {test_path_slide::kSensors, "Sensors", {{0, 0, nullptr, nullptr}, {0, 0, nullptr, nullptr}, {0, 0, nullptr, nullptr}}},
    {test_path_slide::kState, "State",
     {{TT_Component, test_path_slide::kExport, "Export",
       "// publishes the entity's motion and status into its record of the entity pool\n"},
      {TT_DataModel, test_path_slide::kStatus, "PtfStatus", "// the platform's status and mode words\n"},
      {0, 0, nullptr, nullptr}}},
    {test_path_slide::kWeapons, "Weapons", {{0, 0, nullptr, nullptr}, {0, 0, nullptr, nullptr}, {0, 0, nullptr, nullptr}}},
};

// The slide starts by itself along the scenario's path, at the speed the attachment gives.
const char* const kSlideVariables =
    "char pt_name[32];  //&& DEF[slide_path]\n"
    "float force_speed;  //&& DEF[15] UNIT[m/s]\n"
    "int auto_run;  //&& DEF[Yes] LIST[No,Yes]\n";

void setSlideSettings(Builder& b) {
  const struct {
    const char* member;
    const char* variables;
  } settings[] = {{"MotionSlide", kSlideVariables},
                  {"Export", kExportVariables},
                  {"PtfStatus", kStatusVariables}};
  for (const auto& s : settings) {
    auto* member = dynamic_cast<DModRep*>(modelMember(s.member));
    if (member == nullptr) return b.fail(std::string("the member ") + s.member + " is missing");
    setVariablesText(member, s.variables);
  }
  for (const char* name : {"LinearDyn", "MotionSlide", "Export", "PtfStatus"})
    if (auto* member = dynamic_cast<DModRep*>(modelMember(name)))
      if (UsrInterface* set = member->getInterface()) set->addFromObject(member);
}

// A value of the slide attachment of an entity.
void setSlideValue(Builder& b, EntRep* e, const char* key, const char* value) {
  BaseObj* member = modelMember("MotionSlide");
  auto* a = dynamic_cast<BaseObj*>(member != nullptr ? e->findModelAttachment(member) : nullptr);
  CInterface* c = a != nullptr && a->getInterface() != nullptr ? a->getInterface()->get("MotionSlide") : nullptr;
  if (c == nullptr || c->setValue(key, value) < 0)
    b.fail(std::string("cannot set ") + key + " of the slide of " + e->name);
}

// The scenario "Slide": the player, whose init part prints its phases, and the two entities on
// the path "slide_path", the first at 20 m/s, the second behind it at 10 m/s.
void addSlideScenario(Builder& b) {
  using namespace test_path_slide;
  ScnRep* s = addScenario(b, kScenario, kScenarioName, kPlayer);
  if (!b.ok) return;
  s->player.type = TT_Player;
  setCodeText(s->player.initCode,
              "  if (_phase == INIT) printf(\"player init\\n\");\n"
              "  if (_phase == RESET) printf(\"player reset\\n\");\n");
  EntRep* slider = addEntity(b, s, kSlider, "slider", 4099000, 369000);
  EntRep* follower = addEntity(b, s, kFollower, "follower", 4098900, 368900);
  if (!b.ok) return;
  PathMgr* paths = s->features ? dynamic_cast<PathMgr*>(s->features->findMgr("Paths")) : nullptr;
  PathRep* path = nullptr;
  if (paths != nullptr && paths->prepareNew(kPath, 0) == nullptr)
    path = dynamic_cast<PathRep*>(paths->findByName(kPath));
  if (path == nullptr) return b.fail(std::string("cannot make the path ") + kPath + " (no \"Paths\" feature kind)");
  static const double kPathXY[][2] = {{4099000, 369000}, {4099400, 369300}, {4099800, 369300}, {4100200, 369700}};
  for (const auto& p : kPathXY)
    if (path->addPoint(WCoord(p[0], p[1], 0)) == nullptr) return b.fail("cannot add a path point");
  for (EntRep* e : {slider, follower})
    attachModels(b, e, {"LinearDyn", "MotionSlide", "Export", "PtfStatus"});
  if (!b.ok) return;
  setSlideValue(b, slider, "force_speed", "20");
  setSlideValue(b, follower, "force_speed", "10");
  b.db.setStartScenario(kScenarioName);
}

}  // namespace

void installSampleKinds() {
  installDesignKernel();
  SpriteConfig::loadCatalogueUntilExit();
}

int bindSampleFeatures(std::string* why) {
  static FeatureLibs* libs = nullptr;
  if (libs == nullptr) {
    libs = new FeatureLibs;   // the process's table, kept to the end
    setFeatureLibs(libs);
  }
  Array<FeatureDef>& catalogue = FeatureConfig::load();
  char message[256] = "";
  for (int i = 0; i < catalogue.nbElem(); i++) {
    const FeatureDef* d = catalogue.get(i);
    if (!d->enabled) continue;
    if (libs->find(d->name) == nullptr) libs->add(*d);
    libs->bind(d->name, message, sizeof message);
  }
  FeatureLib* paths = libs->find("Paths");
  if (paths == nullptr || paths->dataFactory == nullptr) {
    if (why)
      *why = std::string("the feature kind \"Paths\" is not bound from <install>/Feature "
                         "(CORVANE_DIR): ") + message;
    return 0;
  }
  return 1;
}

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
  // No folders of the machine that builds the sample; the log folder goes before the relink,
  // which would otherwise list the recorded runs of a folder the sample does not keep.
  if (RunLogs* logs = dynamic_cast<RunLogs*>(db.runLogs)) logs->folder[0] = '\0';
  if (b.ok) db.relinkAll();
  if (ModelList* models = currentModelList()) models->setMfileFolder("");
  // The maps' ranges as a load computes them.
  for (int i = 0; b.ok && i < db.scenarios.nbElem(); i++)
    if (TerrainRep* map = db.scenarios.get(i)->mapArea) map->updateRange();
  return b.ok;
}

int buildTestPathSlide(Database& db, std::string* why) {
  installSampleKinds();
  if (!bindSampleFeatures(why)) return 0;
  Builder b{db, why};
  raiseIdCounter(kFirstFreeId);
  setOptions(b, "test_path_slide");
  // Its routines, curve sets and graph are the drone sample's under ids 8 higher.
  addRoutines(b, kEngineRoutines, test_path_slide::kFirstRoutine - 86);
  if (b.ok) addModels(b, kSlideModels);
  if (b.ok) setSlideSettings(b);
  if (b.ok) addSlideScenario(b);
  if (b.ok)
    addGraphs(b, test_path_slide::kGraphName, test_path_slide::kGraph,
              test_path_slide::kCurvesSensorRange - kCurvesSensorRange);
  if (b.ok) addViewers(b);
  if (RunLogs* logs = dynamic_cast<RunLogs*>(db.runLogs)) logs->folder[0] = '\0';
  if (b.ok) db.relinkAll();
  if (ModelList* models = currentModelList()) models->setMfileFolder("");
  for (int i = 0; b.ok && i < db.scenarios.nbElem(); i++)
    if (TerrainRep* map = db.scenarios.get(i)->mapArea) map->updateRange();
  return b.ok;
}

int saveLayerFiles(Database& db, std::string* why) {
  ScnRep* basic = db.findScenario("Basic");
  ElevMap* elev = basic != nullptr && basic->mapArea != nullptr ? &basic->mapArea->elevation : nullptr;
  if (elev == nullptr) return 1;
  const std::string dataPath = std::string(kElevationDataPath) + kElevationFile;
  if (elev->grids.empty()) {
    // Not loaded here (no such file in this data folder): the path stays the data tree's.
    if (std::string(pathGetName(elev->path.c_str())) == kElevationFile) elev->path = dataPath;
    return 1;
  }
  const char* data = getCorvaneData();
  if (data == nullptr || *data == '\0') {
    if (why) *why = "no data folder for the elevation file (CORVANE_DATA or CORVANE_DIR)";
    return 0;
  }
  const std::string folder = std::string(data) + "/Elev";
  const std::string file = folder + "/" + kElevationFile;
  errno = 0;
  if (!fsMakeDirs(folder.c_str())) {
    if (why)
      *why = "cannot create the folder " + folder + " for the elevation file " + kElevationFile +
             withSystemError();
    return 0;
  }
  errno = 0;
  if (elev->save(file.c_str()) <= 0) {
    if (why) *why = "cannot write the elevation file " + file + withSystemError();
    return 0;
  }
  // Stored as a path of the data tree, which every install reads from its own data folder.
  elev->path = dataPath;
  return 1;
}

std::string firstMissingFolder(const std::string& path) {
  std::string missing;
  std::string p = path;
  FsInfo info;
  while (!p.empty() && !fsStat(p.c_str(), &info)) {
    missing = p;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    const size_t slash = p.find_last_of('/');
    p = slash == std::string::npos ? std::string() : p.substr(0, slash == 0 ? 1 : slash);
  }
  return missing;
}

namespace {

// The steps of saveSample into its folder dir; 0 with *why at the first that fails.
int saveSteps(Database& db, const char* parent, const char* name, const std::string& dir,
              std::string* why) {
  errno = 0;
  if (!fsMakeDirs(dir.c_str())) {
    if (why) *why = "cannot create the folder " + dir + withSystemError();
    return 0;
  }
  // The counter goes into the folder's identifier file first, so that the save keeps the
  // ids it finds instead of renumbering the objects.
  int counter = getIdCounter();
  if (db.savedIdCounter > counter) counter = db.savedIdCounter;
  const int mode = getIdMode();
  setIdMode(0);
  setIdFile(dir.c_str());
  errno = 0;
  int ok = setIdCounter(counter > kFirstFreeId ? counter : kFirstFreeId);
  if (!ok && why)
    *why = "cannot write the identifier file " + dir + "/last_id.txt" + withSystemError();
  if (ok) ok = saveLayerFiles(db, why);
  if (ok) ok = saveHmiPictures(db, dir, why);
  srand15(kSaveSeed);
  if (ok) {
    errno = 0;
    ok = db.save(parent, name);
    if (!ok && why) {
      // The database's own lines say what it could not write; else the system's reason.
      std::string reason = db.messages != nullptr ? db.messages : "";
      for (size_t at = reason.find('\n'); at != std::string::npos; at = reason.find('\n', at))
        reason.replace(at, 1, "; ");
      if (reason.empty()) reason = systemError();
      if (reason.empty()) reason = db.readOnly ? "the database is read-only" : "no reason given";
      *why = "the save of " + dir + " failed: " + reason;
    }
  }
  setIdMode(mode);
  return ok;
}

}  // namespace

int saveSample(Database& db, const char* parent, const char* name, int overwrite,
               std::string* why) {
  const std::string dir = std::string(parent) + "/" + name;
  FsInfo info;
  if (fsStat(dir.c_str(), &info) && !overwrite) {
    if (why) *why = dir + " exists (give --force to write over it)";
    return 0;
  }
  // What this save makes, taken away again when it fails.
  const std::string madeFolder = firstMissingFolder(dir);
  const char* data = getCorvaneData();
  const std::string madeElev =
      data != nullptr && *data != '\0' ? firstMissingFolder(std::string(data) + "/Elev") : "";
  std::string failure;
  if (saveSteps(db, parent, name, dir, &failure)) return 1;
  for (const std::string& made : {madeElev, madeFolder})
    if (!made.empty() && fsStat(made.c_str(), &info) && !fsRemoveTree(made.c_str()))
      failure += "; " + made + ", made by this save, cannot be removed";
  if (madeFolder.empty())
    failure += "; " + dir + " was there before and keeps what the save wrote into it";
  else
    failure += "; " + dir + " not written";
  if (why) *why = failure;
  return 0;
}
