#ifndef _VConsole // Viewer Console
#define _VConsole
#endif



#include "./target_and_drone_hdr.h"

const char* const tadSensorTypes[3] = {"Radar", "Visual", "Sonar"};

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

// #include "map_features.h.h"  (compiled into the engine)
// #include "map_features.h.h"  (compiled into the engine)
// #include "map_features.h.h"  (compiled into the engine)
// #include "feature_zone.h.h"  (compiled into the engine)
// #include "search_ptn.h.h"  (compiled into the engine)

#define _HMI
#define HMI_ENABLED // Deprecated !
#include <cv_hmi.h>
#include "hmi_horizon.h"
#include "hmi_label.h"
#include "array.cpp"


#define udata() (_mdata?_mdata->data:NULL) 
#define edata() (gEvent()?gEvent()->data:NULL) 
#define ename() (gEvent()?gEvent()->name:NULL) 
#define _udata(x) (x*)udata() // simplifier 
#define _edata(x) (x*)edata() // simplifier 
#define owner() _owner 
#define from()  _from 
#define to()    _to 
#define group() _group 
#define graph() cv_rtc->graphs // Cv_GraphMgr* 
#define pattern() cv_rtc->patterns // Cv_PatternMgr* 
#define terrain() scen()->terrain // Cv_Terrain* 
#define cTerrain() cvCurrentScenario->terrain.db // TerrainRep* 
#define clBlack 0x00000000 


OpenGlLib* ogl_draw = NULL;
extern OpenGlLib* hmi_draw;
extern Preferences& prefs;
extern AllSprites s;    // deprecated
extern AllSprites& hmi; // alias of s


//**********************************
void globalInit(int _phase, MData* _mdata)
{
   (void) _mdata; 
   if (_phase == INIT) {
   }
   if (_phase == EXIT) {
   }
}



//>> OSG 1700 === automatic code start ===
#ifdef _VOSG
extern OsgRoot* osg_root;
#endif
//<< === automatic code end ===

//**********************************
void runtimeSetup(Cv_RTC* cv_rtc)
{
   cv_rtc->options.asynchronous = 0;
   cv_rtc->setClockFreq(30);
   cv_rtc->setIntegrationTime(1.0 /cv_rtc->getClockFreq());
}

//**********************************
int worldCoordType() { return 0; }


// ==================================== 
void hmi_display() 
{ 
  static int   count = 0; 
  static float ctime = 0; 
  static float lcall = 0; 
  (void) count; 

  ctime += (cv_rtc->getCurrentRealTime()-lcall)*cv_rtc->getTimeScale(); 
  lcall = cv_rtc->getCurrentRealTime(); 
  if (fabs(ctime) > 0.100000) { 
     //printf("%d\n", ++count); 
     // +++++++++ start 
     // User code, see HMI Properties::Runtime::WinPanel: 
// Put here the window panel selector

   cv_rtc->hmi->selectWinPanel(0); // [0..n], -1 for none
     // +++++++++ end 
     glMatrixMode(GL_MODELVIEW); 
     glLoadIdentity(); 
     glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT); 
     glClearColor(0.094118, 0.125490, 0.188235, 1);
     glDisable(GL_DEPTH_TEST); 
     glPushMatrix(); // modelview stack
     if (hmi_draw) { 
        cv_rtc->hmi->draw(); 
        hmi_draw->clearHeaps(); 
     } 
     glMatrixMode(GL_MODELVIEW); 
     glPopMatrix(); // modelview stack
     glutSwapBuffers(); 
     glutPostRedisplay(); 
     ctime = 0; 
      count = 0; 
  } 
} 

// ==================================== 
void hud_display() 
{ 
// Put here the HUD panel selector

   cv_rtc->hmi->selectHudPanel(-1); // [0..n], -1 for none
} 

// ==================================== 
void hmi_on_event(int panel, int window, int phase) 
{
   (void) phase; 
   switch (panel) {
    case 0: { // Cockpit
       switch (window) {
         default: { // -1 or no window
// Callback part

switch (phase) 
{
  case INIT: { // once
  } break;

  case RESET: { // start
  } break;

  case ON_OPEN: { // on show
  } break;

  case ON_CLOSE: { // on hidden
  } break;

  case CLEAN: { // stop
  } break;
}
         } break; // default
       } // switch window
    } break; // Cockpit
   } // switch panel
}


//==================================
int Attitude_Spt::init(int _phase, MData* _mdata) 
{ 
   (void) _phase; (void) _mdata; 
   return 0; 
} 

//==================================
int Attitude_Spt::tic() 
{ 
Horizon* h = dynamic_cast<Horizon*>(db);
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
   return 0; 
} 

//==================================
int Readout_Spt::init(int _phase, MData* _mdata) 
{ 
   (void) _phase; (void) _mdata; 
   return 0; 
} 

//==================================
int Readout_Spt::tic() 
{ 
Label* l = dynamic_cast<Label*>(db);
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
   return 0; 
} 


//==================================
void Basic_RoadCostFunc(RoadData* n, RdNavType mode)
{
// This function is called with arguments:
// (RoadData* n, RdNavType mode) // see cv_roads.h
// Must set n->cost

   if (mode == NV_Faster)   n->cost = n->dist/(n->speed+1);
   if (mode == NV_Shorter)  n->cost = n->dist;
   if (mode == NV_Weighted) n->cost = n->dist*n->road->cost;
   if (mode == NV_UserCost) n->cost = 1; // replace with your function
#ifdef _GUI
   if (mode == NV_Traffic) n->cost = n->dist/(n->speed+1);
#else
   if (mode == NV_Traffic) n->cost = n->dist/(n->speed+1)+n->traffic.count();
#endif

} 


//==================================
void Basic1_RoadCostFunc(RoadData* n, RdNavType mode)
{
// This function is called with arguments:
// (RoadData* n, RdNavType mode) // see cv_roads.h
// Must set n->cost

   if (mode == NV_Faster)   n->cost = n->dist/(n->speed+1);
   if (mode == NV_Shorter)  n->cost = n->dist;
   if (mode == NV_Weighted) n->cost = n->dist*n->road->cost;
   if (mode == NV_UserCost) n->cost = 1; // replace with your function
#ifdef _GUI
   if (mode == NV_Traffic) n->cost = n->dist/(n->speed+1);
#else
   if (mode == NV_Traffic) n->cost = n->dist/(n->speed+1)+n->traffic.count();
#endif

} 

//**********************************
int drone_Lgk_PntDef::ePntValid_finish_path_move(void* param)
{
  (void) param; 
  return true;
}

//**********************************
int drone_Lgk_PntDef::ePntValid_first_target_detected(void* param)
{
  (void) param; 
  return true;
}

//**********************************
int drone_Lgk_PntDef::ePntValid_set_goal(void* param)
{
  (void) param; 
  return true;
}

//**********************************
int drone_Lgk_Lgk::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata;
if (_phase == INIT || _phase == RESET) resetVariables();
  return 0;
}

void drone_Lgk_Lgk::resetVariables() {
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

void drone_Lgk_Lgk::refreshKnownTarget(Cv_Entity* target) {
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

void drone_Lgk_Lgk::targetSeen(Cv_Entity* target) {
  if (!target) return;
  m_target = target;
  refreshKnownTarget(target);
  m_blocked = false;
}

//**********************************
int drone_Lgk_Lgk::tic()
{
  return AGAIN;
}

//**********************************
void drone_Lgk_Lgk::setUserCode()
{
  if (!entity || !bhv) return;
  int _id = entity->getId(); 
  int _bid = bhv->id; 
  if (entity->copied) _id = entity->copied; 
  if (genCopiedId(bhv)) _bid = genCopiedId(bhv); 
  (void) _id; (void) _bid;
}

// *************************************************
void drone_Lgk_Lgk::setDefault()
{
}

// *************************************************
void drone_Lgk_Lgk::setUserData(UsrInterface* setup)
{
   if (!setup) return;
   // Setup local
   CInterface* intfc = setup->get("drone_Lgk");
   if (!intfc) { 
      printf("Error drone_Lgk::setUserData() with %s!\n", setup->getFullName());
      return; 
   } 

   // Put below user code to wrap-up settings

}

// *************************************************
void drone_Lgk_Lgk::update(const char* ifc)
{ 
   char* _data = strGetNew(NAME_SIZE); 
   (void) _data; 
   if (ifc) { 
      Cv_Logic::push(TT_NestedIfc, ifc);
   } 
   startUpdate("drone_Lgk"); 


   endUpdate();
}

//**********************************
int drone_Lgk_Tsk_finish_path_move::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata;
// Callback part
// function udata() (returning void*) can be used.
// Use edata() to get the Event data
// Use ename() to get the Event name

switch (_phase) {

  case INIT: {
  } break;

  case RESET: {
  } break;

  case START: {  // when SIM start
  } break;

  case PAUSE: {  // when SIM pause
  } break;

  case RESUME: { // when SIM resume
  } break;

  case STOP: {   // when SIM stop
  } break;

  case CLEAN: {  // at exit
  } break;

  case EXIT: {
  } break;

  case SNAPSHOT: {
  } break;

  case RESTORE: {
  } break;

  case REBUILD: {
  } break;

  case TIME_JUMP: {
    int new_time = *_udata(int); // in seconds
    (void) new_time;
  } break;

  case ADD_ENTITY: {
   Entity* ent = _udata(Entity);
   (void) ent;
  } break;

  case DEL_ENTITY: {
   Entity* ent = _udata(Entity);
   (void) ent;
  } break;

  case ENTITY_FOCUS: {
   Entity* ent = _udata(Entity);
   (void) ent;
  } break;

  case ENTITY_UNFOCUS: {
     Entity* ent = _udata(Entity);
     (void) ent;
  } break;
}
  return 0;
}

//**********************************
int drone_Lgk_Tsk_finish_path_move::tic()
{
if (!tadSlideFinished(entity)) return AGAIN;
tadStopSlide(entity);
printf("finish path move and stop !!! ----------\n");
return DONE;
}

//**********************************
int drone_Lgk_Tsk_update_restricted_distance_status::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata;
// Callback part
// function udata() (returning void*) can be used.
// Use edata() to get the Event data
// Use ename() to get the Event name

switch (_phase) {

  case INIT: {
  } break;

  case RESET: {
  } break;

  case START: {  // when SIM start
  } break;

  case PAUSE: {  // when SIM pause
  } break;

  case RESUME: { // when SIM resume
  } break;

  case STOP: {   // when SIM stop
  } break;

  case CLEAN: {  // at exit
  } break;

  case EXIT: {
  } break;

  case SNAPSHOT: {
  } break;

  case RESTORE: {
  } break;

  case REBUILD: {
  } break;

  case TIME_JUMP: {
    int new_time = *_udata(int); // in seconds
    (void) new_time;
  } break;

  case ADD_ENTITY: {
   Entity* ent = _udata(Entity);
   (void) ent;
  } break;

  case DEL_ENTITY: {
   Entity* ent = _udata(Entity);
   (void) ent;
  } break;

  case ENTITY_FOCUS: {
   Entity* ent = _udata(Entity);
   (void) ent;
  } break;

  case ENTITY_UNFOCUS: {
     Entity* ent = _udata(Entity);
     (void) ent;
  } break;
}
  return 0;
}

//**********************************
int drone_Lgk_Tsk_update_restricted_distance_status::tic()
{
drone_Lgk_Lgk* lg = logk();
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
}

//**********************************
int drone_Lgk_Tsk_update_target_movement_state::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata;
// Callback part
// function udata() (returning void*) can be used.
// Use edata() to get the Event data
// Use ename() to get the Event name

switch (_phase) {

  case INIT: {
  } break;

  case RESET: {
  } break;

  case START: {  // when SIM start
  } break;

  case PAUSE: {  // when SIM pause
  } break;

  case RESUME: { // when SIM resume
  } break;

  case STOP: {   // when SIM stop
  } break;

  case CLEAN: {  // at exit
  } break;

  case EXIT: {
  } break;

  case SNAPSHOT: {
  } break;

  case RESTORE: {
  } break;

  case REBUILD: {
  } break;

  case TIME_JUMP: {
    int new_time = *_udata(int); // in seconds
    (void) new_time;
  } break;

  case ADD_ENTITY: {
   Entity* ent = _udata(Entity);
   (void) ent;
  } break;

  case DEL_ENTITY: {
   Entity* ent = _udata(Entity);
   (void) ent;
  } break;

  case ENTITY_FOCUS: {
   Entity* ent = _udata(Entity);
   (void) ent;
  } break;

  case ENTITY_UNFOCUS: {
     Entity* ent = _udata(Entity);
     (void) ent;
  } break;
}
  return 0;
}

//**********************************
int drone_Lgk_Tsk_update_target_movement_state::tic()
{
drone_Lgk_Lgk* lg = logk();
if (!lg || !lg->m_target || lg->m_blocked) return AGAIN;
BasicDyn* dyn = lg->m_target->getDyn();
const double speed = dyn ? dyn->getSpeed() : 0.0;
printf("targetSpeed= %f\n", speed);
lg->m_isTargetMoving = !(speed < 0.01);
printf("L:m_isTargetMoving= %d\n", lg->m_isTargetMoving ? 1 : 0);
return AGAIN;
}

//**********************************
int drone_Lgk_ActDef::first_target_detected()
{
printf("_FirstTargetDetected !!! ----------\n");
   return DONE;
}

//**********************************
int drone_Lgk_ActDef::follow_path()
{
drone_Lgk_Lgk* lg = logk();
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
   return DONE;
}

//**********************************
int drone_Lgk_ActDef::leave_slide()
{
tadStopSlide(entity);
printf("leave slide and stop !!! ----------\n");
   return DONE;
}

//**********************************
int drone_Lgk_ActDef::make_path()
{
drone_Lgk_Lgk* lg = logk();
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
   return DONE;
}

//**********************************
int drone_Lgk_ActDef::remove_path()
{
if (PathMgr* paths = tadPaths(this)) paths->removeNamed("optimal_path");
   return DONE;
}

//**********************************
int drone_Lgk_ActDef::set_goal()
{
if (entity) {
   const int64_t began = clockNowNs();
   logk()->m_goal = entity->pos;
   logk()->m_goal.y += 200;
   logk()->m_earlyPhase = getCurrentTime() < 180;
   printf("collapsed time: %f sec\n", (double)(clockNowNs() - began) / 1e9);
}
   return DONE;
}

//**********************************
int drone_Lgk_ChcDef::early_phase()
{
return logk()->m_earlyPhase ? 1 : 0;
}


//**********************************
int target_Lgk_PntDef::ePntValid_first_drone_detected(void* param)
{
  (void) param; 
  return true;
}

//**********************************
int target_Lgk_Lgk::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata;
if (_phase == INIT || _phase == RESET) resetVariables();
  return 0;
}

void target_Lgk_Lgk::resetVariables() {
  m_reference = NULL;
  m_hidingPos = WCoord();
  m_hidingPos.setUtmZone(24, 'N');
  m_flag = 0;
  m_arrivalRadius = 5.0;
}

//**********************************
int target_Lgk_Lgk::tic()
{
  return AGAIN;
}

//**********************************
void target_Lgk_Lgk::setUserCode()
{
  if (!entity || !bhv) return;
  int _id = entity->getId(); 
  int _bid = bhv->id; 
  if (entity->copied) _id = entity->copied; 
  if (genCopiedId(bhv)) _bid = genCopiedId(bhv); 
  (void) _id; (void) _bid;
}

// *************************************************
void target_Lgk_Lgk::setDefault()
{
}

// *************************************************
void target_Lgk_Lgk::setUserData(UsrInterface* setup)
{
   if (!setup) return;
   // Setup local
   CInterface* intfc = setup->get("target_Lgk");
   if (!intfc) { 
      printf("Error target_Lgk::setUserData() with %s!\n", setup->getFullName());
      return; 
   } 

   // Put below user code to wrap-up settings

}

// *************************************************
void target_Lgk_Lgk::update(const char* ifc)
{ 
   char* _data = strGetNew(NAME_SIZE); 
   (void) _data; 
   if (ifc) { 
      Cv_Logic::push(TT_NestedIfc, ifc);
   } 
   startUpdate("target_Lgk"); 


   endUpdate();
}

//**********************************
int target_Lgk_ActDef::choose_hiding_pos()
{
if (entity && genFindMember(entity, TT_DataModel, "hidingCandidates")) {
   logk()->m_hidingPos.set(4100500, 370000, 0);
   logk()->m_hidingPos.setUtmZone(24, 'N');
   WCoord geo = logk()->m_hidingPos;
   geo.convertToLLA();
   printf("hidingPos= (%f, %f) ----------\n", geo.lat, geo.lon);
}
   return DONE;
}

//**********************************
int target_Lgk_ActDef::first_drone_detected()
{
printf("_FirstDroneDetected !!! ----------\n");
   return DONE;
}

//**********************************
int target_Lgk_ActDef::start_initial_path()
{
tadFollowPath(entity, "target_initial_path", 30.0);
   return DONE;
}

//**********************************
int target_Lgk_DlyDef::go_to_hiding_posCond()
{
target_Lgk_Lgk* lg = logk();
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
}

//**********************************
int target_Lgk_DlyDef::initial_path_doneCond()
{
return tadSlideFinished(entity) ? 1 : 0;
}







//**********************************
void DRI::setUserCode()
{
  if (!entity || !link) return; 
  int _id = entity->getId(); 
  int _bid = link->id; 
  if (entity->copied) _id = entity->copied; 
  if (link->copiedId) _bid = link->copiedId; 
  (void) _id; (void) _bid; 
}

// ************************************************* 
int DRI::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata;
// General Component callback part.
// Put here code to init the component values.

switch (_phase) {

  case INIT: {    // at first start
  } break;

  case RESET: { 
if (_phase == CLEAN) cleaned = 1;

  } break;

  case START: { // when SIM/Component start
  } break;

  case PAUSE: { // when SIM/Component pause
  } break;

  case RESUME: { // when SIM/Component resume
  } break;

  case STOP: {  // when SIM/Component stop
  } break;

  case UPDATE: {
  } break;

  case ENABLE: {
  } break;

  case DISABLE: {  // at Exit/Leave
  } break;

  case ENTITY_FOCUS: {
   Entity* ent = _udata(Entity);
   (void) ent;
  } break;

  case ENTITY_UNFOCUS: {
   Entity* ent = _udata(Entity);
   (void) ent;
  } break;

  case ADD_ENTITY: {
   Entity* ent = _udata(Entity);
   (void) ent;
  } break;

  case DEL_ENTITY: {
   Entity* ent = _udata(Entity);
   (void) ent;
  } break;

  case ENTITY_REPOS: { // user reposition 
  } break;

  case CLEAN: {    // at Exit/Leave
  } break;

  case SNAPSHOT: {
  } break;

  case RESTORE: {
  } break;

  case REBUILD: {  // after restore
  } break;

  case RESIZE: {  // called at cv_rtc->scenario->resize()
  } break;
}
  return 0;
}

// ************************************************* 
// the drone's sensor: the distance to the target, and its detection


// ************************************************* 
int DRI::react(int _type, MData* _mdata)
{
   int rval = 0;
   (void) _type; (void) _mdata;
// General reaction part.
// Put here code to react to Event/Packet data.

switch (_type) {

  case EVENT: {
     Event* _event = (Event*) _mdata;
     (void) _event;
     // user code here...
  } break;

}
   return rval;
}

// ************************************************* 
int DRI::tic()
{
Cv_Entity* target = scenario ? scenario->findEntity("target") : NULL;
if (!entity || !target) return 0;
double d = tadDistance(entity->pos, target->pos);
printf("distance= %f\n", d);
if (d < 500.0) {
   drone_Lgk_Lgk* lgk = dynamic_cast<drone_Lgk_Lgk*>(LogicList::findByName(entity->logics, "drone_Lgk", NULL));
   if (lgk) lgk->targetSeen(target);
   entity->raiseEvent("_FirstTargetDetected", 0, NULL, 0);
}
return 0;

  return AGAIN;
}

// *************************************************
void DRI::setDefault()
{
}

// *************************************************
void DRI::setUserData(UsrInterface* setup)
{
   if (!setup) return;
   // Setup local
   CInterface* intfc = setup->get("DRI");
   if (!intfc) { 
      printf("Error DRI::setUserData() with %s!\n", setup->getFullName());
      return; 
   } 

   // Put below user code to wrap-up settings

}

// *************************************************
void DRI::update(const char* ifc)
{ 
   char* _data = strGetNew(NAME_SIZE); 
   (void) _data; 
   if (ifc) { 
      Cv_Component::push(TT_NestedIfc, ifc);
   } 
   startUpdate("DRI"); 


   endUpdate();
}


//**********************************
void hidingCandidates::setUserCode()
{
  if (!entity) return;
  int _id = entity->getId(); 
  if (entity->copied) _id = entity->copied; 
  (void) _id; 
}

// ************************************************* 
int hidingCandidates::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata;
// General Object Interface.
// Put here code to init DataModel attributes.

switch (_phase) {

  case INIT: {    // at first start
  } break;

  case RESET: { 
if (_phase == INIT || _phase == RESET) candidates.clear();

  } break;

  case UPDATE: { 
  } break;
}
  return 0;
}

// ************************************************* 
// the candidate hiding places and the land kind (KIND_LAND)


// ************************************************* 
int hidingCandidates::react(int _type, MData* _mdata)
{
   int rval = 0; // refuse react
   (void) _type; (void) _mdata;
// General reaction part.
// Put here code to react to Event/Packet data.

switch (_type) {

  case EVENT: {
     Event* _event = (Event*) _mdata;
     (void) _event;
     // user code here...
  } break;

}
   return rval;
}

// *************************************************
void hidingCandidates::setDefault()
{
}

// *************************************************
void hidingCandidates::setUserData(UsrInterface* setup)
{
   if (!setup) return;
   // Setup local
   CInterface* intfc = setup->get("hidingCandidates");
   if (!intfc) { 
      printf("Error hidingCandidates::setUserData() with %s!\n", setup->getFullName());
      return; 
   } 

   // Put below user code to wrap-up settings

}

// *************************************************
void hidingCandidates::update(const char* ifc)
{ 
   char* _data = strGetNew(NAME_SIZE); 
   (void) _data; 
   if (ifc) { 
      Cv_DataModel::push(TT_NestedIfc, ifc);
   } 
   startUpdate("hidingCandidates"); 


   endUpdate();
}

//**********************************
void LOStoDrone::setUserCode()
{
  if (!entity || !link) return; 
  int _id = entity->getId(); 
  int _bid = link->id; 
  if (entity->copied) _id = entity->copied; 
  if (link->copiedId) _bid = link->copiedId; 
  (void) _id; (void) _bid; 
}

// ************************************************* 
int LOStoDrone::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata;
// General Component callback part.
// Put here code to init the component values.

switch (_phase) {

  case INIT: {    // at first start
  } break;

  case RESET: { 
if (_phase == CLEAN) cleaned = 1;

  } break;

  case START: { // when SIM/Component start
  } break;

  case PAUSE: { // when SIM/Component pause
  } break;

  case RESUME: { // when SIM/Component resume
  } break;

  case STOP: {  // when SIM/Component stop
  } break;

  case UPDATE: {
  } break;

  case ENABLE: {
  } break;

  case DISABLE: {  // at Exit/Leave
  } break;

  case ENTITY_FOCUS: {
   Entity* ent = _udata(Entity);
   (void) ent;
  } break;

  case ENTITY_UNFOCUS: {
   Entity* ent = _udata(Entity);
   (void) ent;
  } break;

  case ADD_ENTITY: {
   Entity* ent = _udata(Entity);
   (void) ent;
  } break;

  case DEL_ENTITY: {
   Entity* ent = _udata(Entity);
   (void) ent;
  } break;

  case ENTITY_REPOS: { // user reposition 
  } break;

  case CLEAN: {    // at Exit/Leave
  } break;

  case SNAPSHOT: {
  } break;

  case RESTORE: {
  } break;

  case REBUILD: {  // after restore
  } break;

  case RESIZE: {  // called at cv_rtc->scenario->resize()
  } break;
}
  return 0;
}

// ************************************************* 
// the target's look-out: the drone within 500 m


// ************************************************* 
int LOStoDrone::react(int _type, MData* _mdata)
{
   int rval = 0;
   (void) _type; (void) _mdata;
// General reaction part.
// Put here code to react to Event/Packet data.

switch (_type) {

  case EVENT: {
     Event* _event = (Event*) _mdata;
     (void) _event;
     // user code here...
  } break;

}
   return rval;
}

// ************************************************* 
int LOStoDrone::tic()
{
Cv_Entity* drone = scenario ? scenario->findEntity("drone") : NULL;
if (entity && drone && tadDistance(entity->pos, drone->pos) < 500.0)
   entity->raiseEvent("_FirstDroneDetected", 0, NULL, 0);
return 0;

  return AGAIN;
}

// *************************************************
void LOStoDrone::setDefault()
{
}

// *************************************************
void LOStoDrone::setUserData(UsrInterface* setup)
{
   if (!setup) return;
   // Setup local
   CInterface* intfc = setup->get("LOStoDrone");
   if (!intfc) { 
      printf("Error LOStoDrone::setUserData() with %s!\n", setup->getFullName());
      return; 
   } 

   // Put below user code to wrap-up settings

}

// *************************************************
void LOStoDrone::update(const char* ifc)
{ 
   char* _data = strGetNew(NAME_SIZE); 
   (void) _data; 
   if (ifc) { 
      Cv_Component::push(TT_NestedIfc, ifc);
   } 
   startUpdate("LOStoDrone"); 


   endUpdate();
}





//**********************************
int Net::tic()
{
   return AGAIN;
}

//**********************************
int Ent_PntDef::cond()
{
  switch (sel_func) {
  }
  return false;
}

//**********************************
int Ent_PntDef::accept(void* param)
{
  (void) param; 
  switch (sel_func) {
  }
  return true;
}


// Declare here all your Scenario methods
// Do not forget to write Scenario|Scn::method(...




//**********************************
int Scenario::init(int _phase, MData* _mdata)
{
  if (_phase == CLEAN) {
  }
  if (_phase == DEL_ENTITY) {
     Entity* ent = _udata(Entity); 
     (void) ent; 
  }

if (_phase == INIT) m_position.setUtmZone(24, 'N');
  
//Scenario specific init code
   switch (getId()) {
     case 34: {  // ****************************** Basic ******************************
        // road cost function setting
        Cv_Scenario::roads.setRoadCostFunc(Basic_RoadCostFunc);
if (_phase == INIT) callback = Scenario_callback;
     } break;
     case 599: {  // ****************************** Basic1 ******************************
        // road cost function setting
        Cv_Scenario::roads.setRoadCostFunc(Basic1_RoadCostFunc);
if (_phase == INIT) callback = Scenario_callback;
     } break;
  }
  return 0;
}


//**********************************
void Scenario::draw(int _phase)
{
  (void) _phase; 
  //Scenario specific 3D code
   switch (getId()) {
  }
}


//**********************************
void Scenario::drawExtras()
{
   features.draw(ogl_draw);
}


//**********************************
int Scenario::tic()
{
  switch (getId()) {
     case 34: {  // ****************************** Basic ******************************
// Part called at every cycle.
// Return SKIP to avoid processing the entity behaviors


 return AGAIN; 
     } break;
     case 599: {  // ****************************** Basic1 ******************************
// Part called at every cycle.
// Return SKIP to avoid processing the entity behaviors


 return AGAIN; 
     } break;
  }
  return AGAIN;
}


//**********************************
int Scenario::react(Event* _event)
{
  (void) _event; 
  switch (getId()) {
     case 34: {  // ****************************** Basic ******************************
     } break;
     case 599: {  // ****************************** Basic1 ******************************
     } break;
  }
  return 0;
}


//**********************************
void Scenario::loadFacts()
{
  switch (getId()) {
     case 34: {  // ****************************** Basic ******************************
     } break;
     case 599: {  // ****************************** Basic1 ******************************
     } break;
  }
}

//**********************************
Wait_Rtn::Wait_Rtn(int lid, Cv_Entity* parent) : Cv_PlanPoint(lid)
{
   entity = (Entity*) parent;
   scenario = entity->scenario;
}

//**********************************
int Wait_Rtn::tic(int call)
{
  (void) call; 
if (call <= 1) {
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
}

// *************************************************
void Wait_Rtn::setDefault()
{
   setSeconds((int)1); 
}

// *************************************************
void Wait_Rtn::setUserData(UsrInterface* setup)
{
   if (!setup) return;
   // Setup local
   CInterface* intfc = setup->get("Wait");
   if (!intfc) { 
      printf("Error Wait::setUserData() with %s!\n", setup->getFullName());
      return; 
   } 
   const char* _data =NULL;
   _data = intfc->getValue("seconds"); if (GOTSTR(_data)) setSeconds(atoi(_data)); 

   // Put below user code to wrap-up settings

}

// *************************************************
void Wait_Rtn::update(const char* ifc)
{ 
   char* _data = strGetNew(NAME_SIZE); 
   (void) _data; 
   if (ifc) { 
      Cv_PlanPoint::push(TT_NestedIfc, ifc);
   } 
   startUpdate("Wait"); 

   Cv_PlanPoint::update("seconds", trimInt(seconds)); 

   endUpdate();
}


//**********************************
SensorOn_Rtn::SensorOn_Rtn(int lid, Cv_Entity* parent) : Cv_PlanPoint(lid)
{
   entity = (Entity*) parent;
   scenario = entity->scenario;
}

//**********************************
int SensorOn_Rtn::tic(int call)
{
  (void) call; 
if (!tadApproached(this, 1.0)) return AGAIN;
if (type >= 0 && type < 3) {
   Cv_Component* sensor = (Cv_Component*)genFindMember(entity, TT_Component, tadSensorTypes[type]);
   if (sensor && sensor->disabled) sensor->activate(gEvent(), this);
}
return AGAIN;   // the plan stays on this routine
}

// *************************************************
void SensorOn_Rtn::setDefault()
{
   setType((int) 0 ); 
}

// *************************************************
void SensorOn_Rtn::setUserData(UsrInterface* setup)
{
   if (!setup) return;
   // Setup local
   CInterface* intfc = setup->get("SensorOn");
   if (!intfc) { 
      printf("Error SensorOn::setUserData() with %s!\n", setup->getFullName());
      return; 
   } 
   const char* _data =NULL;
   _data = intfc->getValue("type");
     if (strEqual(_data, "Radar")) setType((int) 0 ); // Radar
     if (strEqual(_data, "Visual")) setType((int) 1 ); // Visual
     if (strEqual(_data, "Sonar")) setType((int) 2 ); // Sonar

   // Put below user code to wrap-up settings

}

// *************************************************
void SensorOn_Rtn::update(const char* ifc)
{ 
   char* _data = strGetNew(NAME_SIZE); 
   (void) _data; 
   if (ifc) { 
      Cv_PlanPoint::push(TT_NestedIfc, ifc);
   } 
   startUpdate("SensorOn"); 

   CLRSTR(_data); 
     if (type == 0) snprintf(_data, NAME_SIZE, "%s", "Radar");
     if (type == 1) snprintf(_data, NAME_SIZE, "%s", "Visual");
     if (type == 2) snprintf(_data, NAME_SIZE, "%s", "Sonar");
     if (GOTSTR(_data)) Cv_PlanPoint::update("type", _data); 


   endUpdate();
}


//**********************************
SensorOff_Rtn::SensorOff_Rtn(int lid, Cv_Entity* parent) : Cv_PlanPoint(lid)
{
   entity = (Entity*) parent;
   scenario = entity->scenario;
}

//**********************************
int SensorOff_Rtn::tic(int call)
{
  (void) call; 
if (!tadApproached(this, 1.0)) return AGAIN;
if (type >= 0 && type < 3) {
   Cv_Component* sensor = (Cv_Component*)genFindMember(entity, TT_Component, tadSensorTypes[type]);
   if (sensor) sensor->deactivate(DONE);
}
return DONE;
}

// *************************************************
void SensorOff_Rtn::setDefault()
{
   setType((int) 0 ); 
}

// *************************************************
void SensorOff_Rtn::setUserData(UsrInterface* setup)
{
   if (!setup) return;
   // Setup local
   CInterface* intfc = setup->get("SensorOff");
   if (!intfc) { 
      printf("Error SensorOff::setUserData() with %s!\n", setup->getFullName());
      return; 
   } 
   const char* _data =NULL;
   _data = intfc->getValue("type");
     if (strEqual(_data, "Radar")) setType((int) 0 ); // Radar
     if (strEqual(_data, "Visual")) setType((int) 1 ); // Visual
     if (strEqual(_data, "Sonar")) setType((int) 2 ); // Sonar

   // Put below user code to wrap-up settings

}

// *************************************************
void SensorOff_Rtn::update(const char* ifc)
{ 
   char* _data = strGetNew(NAME_SIZE); 
   (void) _data; 
   if (ifc) { 
      Cv_PlanPoint::push(TT_NestedIfc, ifc);
   } 
   startUpdate("SensorOff"); 

   CLRSTR(_data); 
     if (type == 0) snprintf(_data, NAME_SIZE, "%s", "Radar");
     if (type == 1) snprintf(_data, NAME_SIZE, "%s", "Visual");
     if (type == 2) snprintf(_data, NAME_SIZE, "%s", "Sonar");
     if (GOTSTR(_data)) Cv_PlanPoint::update("type", _data); 


   endUpdate();
}


//**********************************
Goto_Rtn::Goto_Rtn(int lid, Cv_Entity* parent) : Cv_PlanPoint(lid)
{
   entity = (Entity*) parent;
   scenario = entity->scenario;
}

//**********************************
int Goto_Rtn::tic(int call)
{
  (void) call; 
PtfStatus* status = entity ? entity->getStatus() : NULL;
if (status && status->getDamage() == 3) return ABORT;
if (!reachedPos(speed, (float)time_to)) return AGAIN;
if (when_reached != 1) tadSetSpeed(entity, 0);
return DONE;
}

// *************************************************
void Goto_Rtn::setDefault()
{
   setSpeed((float)5); 
   setTimeTo((int)2); 
   setWhenReached((int) 1 ); 
}

// *************************************************
void Goto_Rtn::setUserData(UsrInterface* setup)
{
   if (!setup) return;
   // Setup local
   CInterface* intfc = setup->get("Goto");
   if (!intfc) { 
      printf("Error Goto::setUserData() with %s!\n", setup->getFullName());
      return; 
   } 
   const char* _data =NULL;
   _data = intfc->getValue("speed"); if (GOTSTR(_data)) setSpeed(atof(_data)); 
   _data = intfc->getValue("time_to"); if (GOTSTR(_data)) setTimeTo(atoi(_data)); 
   _data = intfc->getValue("when_reached");
     if (strEqual(_data, "Stop")) setWhenReached((int) 0 ); // Stop
     if (strEqual(_data, "Continue")) setWhenReached((int) 1 ); // Continue

   // Put below user code to wrap-up settings

}

// *************************************************
void Goto_Rtn::update(const char* ifc)
{ 
   char* _data = strGetNew(NAME_SIZE); 
   (void) _data; 
   if (ifc) { 
      Cv_PlanPoint::push(TT_NestedIfc, ifc);
   } 
   startUpdate("Goto"); 

   Cv_PlanPoint::update("speed", trimFloat(speed)); 
   Cv_PlanPoint::update("time_to", trimInt(time_to)); 
   CLRSTR(_data); 
     if (when_reached == 0) snprintf(_data, NAME_SIZE, "%s", "Stop");
     if (when_reached == 1) snprintf(_data, NAME_SIZE, "%s", "Continue");
     if (GOTSTR(_data)) Cv_PlanPoint::update("when_reached", _data); 


   endUpdate();
}


//**********************************
StartTrajectory_Rtn::StartTrajectory_Rtn(int lid, Cv_Entity* parent) : Cv_PlanPoint(lid)
{
   entity = (Entity*) parent;
   scenario = entity->scenario;
}

//**********************************
int StartTrajectory_Rtn::tic(int call)
{
  (void) call; 
BasicDyn* dyn = entity ? entity->getDyn() : NULL;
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
}

// *************************************************
void StartTrajectory_Rtn::setDefault()
{
   setSpeed((float)10); 
}

// *************************************************
void StartTrajectory_Rtn::setUserData(UsrInterface* setup)
{
   if (!setup) return;
   // Setup local
   CInterface* intfc = setup->get("StartTrajectory");
   if (!intfc) { 
      printf("Error StartTrajectory::setUserData() with %s!\n", setup->getFullName());
      return; 
   } 
   const char* _data =NULL;
   _data = intfc->getValue("speed"); if (GOTSTR(_data)) setSpeed(atof(_data)); 

   // Put below user code to wrap-up settings

}

// *************************************************
void StartTrajectory_Rtn::update(const char* ifc)
{ 
   char* _data = strGetNew(NAME_SIZE); 
   (void) _data; 
   if (ifc) { 
      Cv_PlanPoint::push(TT_NestedIfc, ifc);
   } 
   startUpdate("StartTrajectory"); 

   Cv_PlanPoint::update("speed", trimFloat(speed)); 

   endUpdate();
}


//**********************************
EndTrajectory_Rtn::EndTrajectory_Rtn(int lid, Cv_Entity* parent) : Cv_PlanPoint(lid)
{
   entity = (Entity*) parent;
   scenario = entity->scenario;
}

//**********************************
int EndTrajectory_Rtn::tic(int call)
{
  (void) call; 
MotionFollow* follow = dynamic_cast<MotionFollow*>(genFindMember(entity, TT_Component, "MotionFollow"));
return follow && follow->status == 2 ? DONE : AGAIN;
}

// *************************************************
void EndTrajectory_Rtn::setDefault()
{
   setSpeed((float)0); 
}

// *************************************************
void EndTrajectory_Rtn::setUserData(UsrInterface* setup)
{
   if (!setup) return;
   // Setup local
   CInterface* intfc = setup->get("EndTrajectory");
   if (!intfc) { 
      printf("Error EndTrajectory::setUserData() with %s!\n", setup->getFullName());
      return; 
   } 
   const char* _data =NULL;
   _data = intfc->getValue("speed"); if (GOTSTR(_data)) setSpeed(atof(_data)); 

   // Put below user code to wrap-up settings

}

// *************************************************
void EndTrajectory_Rtn::update(const char* ifc)
{ 
   char* _data = strGetNew(NAME_SIZE); 
   (void) _data; 
   if (ifc) { 
      Cv_PlanPoint::push(TT_NestedIfc, ifc);
   } 
   startUpdate("EndTrajectory"); 

   Cv_PlanPoint::update("speed", trimFloat(speed)); 

   endUpdate();
}


// Declare here all your Entity methods
// Do not forget to write Entity|Ent::method(...



//**********************************
int Entity::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata; 
if (_phase == INIT) startPos = pos;
if (_phase == RESET) {
   pos.set(startPos.x, startPos.y, startPos.z);
   pos.ctype = WC_XYZ;
}
  if (!scenario) return 0; 

  //Entity specific init code
  int _id = getId(); 
  if (copied) _id = copied; 

  switch (scenario->getId()) {
     case 34: {  // ****************************** Basic ******************************
        switch (_id) {
       case 118: {  // ****************************** drone ******************************
// Instance Entity callback part
// function udata() (returning void*) can be used.

switch (_phase) {

  case INIT: {
  } break;

  case RESET: {
  } break;

  case START: {  // when SIM start
  } break;

  case PAUSE: {  // when SIM pause
  } break;

  case RESUME: { // when SIM resume
  } break;

  case STOP: {   // when SIM stop
  } break;

  case ENTITY_FOCUS: {
    Entity* ent = _udata(Entity);
    (void) ent;
  } break;

  case ENTITY_UNFOCUS: {
    Entity* ent = _udata(Entity);
    (void) ent;
  } break;

  case ENABLE: {
  } break;

  case DISABLE: {
  } break;

  case CLEAN: {  // at exit
  } break;

  case SNAPSHOT: {
  } break;

  case RESTORE: {
  } break;

  case REBUILD: {
  } break;
}
       } break;
       case 36: {  // ****************************** observer ******************************
// Instance Entity callback part
// function udata() (returning void*) can be used.

switch (_phase) {

  case INIT: {
  } break;

  case RESET: {
  } break;

  case START: {  // when SIM start
  } break;

  case PAUSE: {  // when SIM pause
  } break;

  case RESUME: { // when SIM resume
  } break;

  case STOP: {   // when SIM stop
  } break;

  case ENTITY_FOCUS: {
    Entity* ent = _udata(Entity);
    (void) ent;
  } break;

  case ENTITY_UNFOCUS: {
    Entity* ent = _udata(Entity);
    (void) ent;
  } break;

  case ENABLE: {
  } break;

  case DISABLE: {
  } break;

  case CLEAN: {  // at exit
  } break;

  case SNAPSHOT: {
  } break;

  case RESTORE: {
  } break;

  case REBUILD: {
  } break;
}
       } break;
       case 125: {  // ****************************** target ******************************
// Instance Entity callback part
// function udata() (returning void*) can be used.

switch (_phase) {

  case INIT: {
  } break;

  case RESET: {
  } break;

  case START: {  // when SIM start
  } break;

  case PAUSE: {  // when SIM pause
  } break;

  case RESUME: { // when SIM resume
  } break;

  case STOP: {   // when SIM stop
  } break;

  case ENTITY_FOCUS: {
    Entity* ent = _udata(Entity);
    (void) ent;
  } break;

  case ENTITY_UNFOCUS: {
    Entity* ent = _udata(Entity);
    (void) ent;
  } break;

  case ENABLE: {
  } break;

  case DISABLE: {
  } break;

  case CLEAN: {  // at exit
  } break;

  case SNAPSHOT: {
  } break;

  case RESTORE: {
  } break;

  case REBUILD: {
  } break;
}
       } break;
       case 1137: {  // ****************************** drone ******************************
// Instance Entity callback part
// function udata() (returning void*) can be used.

switch (_phase) {

  case INIT: {
  } break;

  case RESET: {
  } break;

  case START: {  // when SIM start
  } break;

  case PAUSE: {  // when SIM pause
  } break;

  case RESUME: { // when SIM resume
  } break;

  case STOP: {   // when SIM stop
  } break;

  case ENTITY_FOCUS: {
    Entity* ent = _udata(Entity);
    (void) ent;
  } break;

  case ENTITY_UNFOCUS: {
    Entity* ent = _udata(Entity);
    (void) ent;
  } break;

  case ENABLE: {
  } break;

  case DISABLE: {
  } break;

  case CLEAN: {  // at exit
  } break;

  case SNAPSHOT: {
  } break;

  case RESTORE: {
  } break;

  case REBUILD: {
  } break;
}
       } break;
       case 1158: {  // ****************************** target ******************************
// Instance Entity callback part
// function udata() (returning void*) can be used.

switch (_phase) {

  case INIT: {
  } break;

  case RESET: {
  } break;

  case START: {  // when SIM start
  } break;

  case PAUSE: {  // when SIM pause
  } break;

  case RESUME: { // when SIM resume
  } break;

  case STOP: {   // when SIM stop
  } break;

  case ENTITY_FOCUS: {
    Entity* ent = _udata(Entity);
    (void) ent;
  } break;

  case ENTITY_UNFOCUS: {
    Entity* ent = _udata(Entity);
    (void) ent;
  } break;

  case ENABLE: {
  } break;

  case DISABLE: {
  } break;

  case CLEAN: {  // at exit
  } break;

  case SNAPSHOT: {
  } break;

  case RESTORE: {
  } break;

  case REBUILD: {
  } break;
}
       } break;
        }
     } break;
     case 599: {  // ****************************** Basic1 ******************************
        switch (_id) {
       case 608: {  // ****************************** follower ******************************
// Instance Entity callback part
// function udata() (returning void*) can be used.

switch (_phase) {

  case INIT: {
  } break;

  case RESET: {
  } break;

  case START: {  // when SIM start
  } break;

  case PAUSE: {  // when SIM pause
  } break;

  case RESUME: { // when SIM resume
  } break;

  case STOP: {   // when SIM stop
  } break;

  case ENTITY_FOCUS: {
    Entity* ent = _udata(Entity);
    (void) ent;
  } break;

  case ENTITY_UNFOCUS: {
    Entity* ent = _udata(Entity);
    (void) ent;
  } break;

  case ENABLE: {
  } break;

  case DISABLE: {
  } break;

  case CLEAN: {  // at exit
  } break;

  case SNAPSHOT: {
  } break;

  case RESTORE: {
  } break;

  case REBUILD: {
  } break;
}
       } break;
       case 601: {  // ****************************** mover ******************************
// Instance Entity callback part
// function udata() (returning void*) can be used.

switch (_phase) {

  case INIT: {
  } break;

  case RESET: {
  } break;

  case START: {  // when SIM start
  } break;

  case PAUSE: {  // when SIM pause
  } break;

  case RESUME: { // when SIM resume
  } break;

  case STOP: {   // when SIM stop
  } break;

  case ENTITY_FOCUS: {
    Entity* ent = _udata(Entity);
    (void) ent;
  } break;

  case ENTITY_UNFOCUS: {
    Entity* ent = _udata(Entity);
    (void) ent;
  } break;

  case ENABLE: {
  } break;

  case DISABLE: {
  } break;

  case CLEAN: {  // at exit
  } break;

  case SNAPSHOT: {
  } break;

  case RESTORE: {
  } break;

  case REBUILD: {
  } break;
}
       } break;
        }
     } break;
  }
  return 0;
}


//**********************************
void Entity::draw()
{
  //Entity specific 3D code
  int _id = getId(); 
  if (copied) _id = copied; 

  switch (scenario->getId()) {
     case 34: {  // ****************************** Basic ******************************
        switch (_id) {
        }
     } break;
     case 599: {  // ****************************** Basic1 ******************************
        switch (_id) {
        }
     } break;
  }
}


//**********************************
int Entity::tic()
{
  
//Entity/Player specific tic code
  int _id = getId(); 
  if (copied) _id = copied; 

  switch (scenario->getId()) {
     case 34: {  // ****************************** Basic ******************************
        switch (_id) {
       case 118: {  // ****************************** drone ******************************
// Part called at every cycle.
// Return SKIP to avoid processing the entity behaviors


 return AGAIN; 
       } break;
       case 36: {  // ****************************** observer ******************************
// Part called at every cycle.
// Return SKIP to avoid processing the entity behaviors


 return AGAIN; 
       } break;
       case 125: {  // ****************************** target ******************************
// Part called at every cycle.
// Return SKIP to avoid processing the entity behaviors


 return AGAIN; 
       } break;
       case 1137: {  // ****************************** drone ******************************
// Part called at every cycle.
// Return SKIP to avoid processing the entity behaviors


 return AGAIN; 
       } break;
       case 1158: {  // ****************************** target ******************************
// Part called at every cycle.
// Return SKIP to avoid processing the entity behaviors


 return AGAIN; 
       } break;
        }
     } break;
     case 599: {  // ****************************** Basic1 ******************************
        switch (_id) {
       case 608: {  // ****************************** follower ******************************
// Part called at every cycle.
// Return SKIP to avoid processing the entity behaviors


 return AGAIN; 
       } break;
       case 601: {  // ****************************** mover ******************************
// Part called at every cycle.
// Return SKIP to avoid processing the entity behaviors


 return AGAIN; 
       } break;
        }
     } break;

  }
  return AGAIN;
}


//**********************************
int Entity::react(Event* _event)
{
  (void) _event; 
  //Entity/Player specific react code
  int _id = getId(); 
  if (copied) _id = copied; 

  switch (scenario->getId()) {
     case 34: {  // ****************************** Basic ******************************
        switch (_id) {
       case 118: {  // ****************************** drone ******************************
       } break;
       case 36: {  // ****************************** observer ******************************
       } break;
       case 125: {  // ****************************** target ******************************
       } break;
       case 1137: {  // ****************************** drone ******************************
       } break;
       case 1158: {  // ****************************** target ******************************
       } break;
        }
     } break;
     case 599: {  // ****************************** Basic1 ******************************
        switch (_id) {
       case 608: {  // ****************************** follower ******************************
       } break;
       case 601: {  // ****************************** mover ******************************
       } break;
        }
     } break;
  }
  return 0;
}

// Declare here all your Player methods
// Do not forget to write Player|Ply::method(...



//**********************************
int Player::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata; 
  if (!scenario) return 0; 

  //Player specific init code
  int _id = getId(); 
  if (copied) _id = copied; 

  switch (scenario->getId()) {
     case 34: {  // ****************************** Basic ******************************
        switch (_id) {
       case 35: {  // ****************************** ScnPlayer ******************************
if (_phase == INIT) printf("player init\n");
if (_phase == RESET) printf("player reset\n");
       } break;
        }
     } break;
     case 599: {  // ****************************** Basic1 ******************************
        switch (_id) {
       case 600: {  // ****************************** ScnPlayer ******************************
if (_phase == INIT) printf("player init\n");
if (_phase == RESET) printf("player reset\n");
       } break;
        }
     } break;
  }
  return 0;
}


//**********************************
void Player::draw()
{
  //Player specific 3D code
  int _id = getId(); 
  if (copied) _id = copied; 

  switch (scenario->getId()) {
     case 34: {  // ****************************** Basic ******************************
        switch (_id) {
        }
     } break;
     case 599: {  // ****************************** Basic1 ******************************
        switch (_id) {
        }
     } break;
  }
}


//**********************************
int Player::tic()
{
  
//Entity/Player specific tic code
  int _id = getId(); 
  if (copied) _id = copied; 

  switch (scenario->getId()) {
     case 34: {  // ****************************** Basic ******************************
        switch (_id) {
       case 35: {  // ****************************** ScnPlayer ******************************
// Part called at every cycle.
// Return SKIP to avoid processing the entity behaviors


 return AGAIN; 
       } break;
        }
     } break;
     case 599: {  // ****************************** Basic1 ******************************
        switch (_id) {
       case 600: {  // ****************************** ScnPlayer ******************************
// Part called at every cycle.
// Return SKIP to avoid processing the entity behaviors


 return AGAIN; 
       } break;
        }
     } break;

  }
  return AGAIN;
}


//**********************************
int Player::react(Event* _event)
{
  (void) _event; 
  //Entity/Player specific react code
  int _id = getId(); 
  if (copied) _id = copied; 

  switch (scenario->getId()) {
     case 34: {  // ****************************** Basic ******************************
        switch (_id) {
       case 35: {  // ****************************** ScnPlayer ******************************
       } break;
        }
     } break;
     case 599: {  // ****************************** Basic1 ******************************
        switch (_id) {
       case 600: {  // ****************************** ScnPlayer ******************************
       } break;
        }
     } break;
  }
  return 0;
}


//**********************************
void Player::loadFacts()
{
  
//Player specific loadFacts code
  int _id = getId(); 
  if (copied) _id = copied; 

  switch (scenario->getId()) {
     case 34: {  // ****************************** Basic ******************************
        switch (_id) {
       case 35: {  // ****************************** ScnPlayer ******************************
       } break;
        }
     } break;
     case 599: {  // ****************************** Basic1 ******************************
        switch (_id) {
       case 600: {  // ****************************** ScnPlayer ******************************
       } break;
        }
     } break;

  }
}


//**********************************
void Entity::loadFacts()
{
  
//Entity specific loadFacts code
  int _id = getId(); 
  if (copied) _id = copied; 

  switch (scenario->getId()) {
     case 34: {  // ****************************** Basic ******************************
        switch (_id) {
       case 118: {  // ****************************** drone ******************************
       } break;
       case 36: {  // ****************************** observer ******************************
       } break;
       case 125: {  // ****************************** target ******************************
       } break;
       case 1137: {  // ****************************** drone ******************************
       } break;
       case 1158: {  // ****************************** target ******************************
       } break;
        }
     } break;
     case 599: {  // ****************************** Basic1 ******************************
        switch (_id) {
       case 608: {  // ****************************** follower ******************************
       } break;
       case 601: {  // ****************************** mover ******************************
       } break;
        }
     } break;

  }
}
