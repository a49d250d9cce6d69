// The second sample database "test_path_slide" (engine "test_path_slide"): two entities that
// slide along a path of their scenario on the engine's model library, with the drone sample's
// routines in a shorter form, its graph and its viewer.
#include "tools/sample_db/sample_builder.h"

#include <string>

#include "database/database.h"
#include "dbobj/interface_set.h"
#include "mapfeatures/map_features.h"

using namespace sample_build;

namespace {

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
  return finishSample(b);
}
