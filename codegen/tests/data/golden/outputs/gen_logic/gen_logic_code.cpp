#ifndef _VConsole // Viewer Console
#define _VConsole
#endif



#include "./gen_logic_hdr.h"

// Declare here all your defined class methods and data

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

//**********************************
int Patrol_PntDef::ePntValid_Run(void* param)
{
  (void) param; 
  return true;
}

//**********************************
int Patrol_PntDef::xPntValid_Rest(void* param)
{
  (void) param; 
  return true;
}

//**********************************
int Patrol_Lgk::init(int _phase, MData* _mdata)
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

// Declare here all your logic methods
// Do not forget to write Logic|Patrol_Lgk::method(...


//**********************************
int Patrol_Lgk::tic()
{
  return AGAIN;
}

//**********************************
void Patrol_Lgk::setUserCode()
{
  if (!entity || !bhv) return;
  int _id = entity->getId(); 
  int _bid = bhv->id; 
  if (entity->copied) _id = entity->copied; 
  if (genCopiedId(bhv)) _bid = genCopiedId(bhv); 
  (void) _id; (void) _bid;
}

// *************************************************
void Patrol_Lgk::setDefault()
{
}

// *************************************************
void Patrol_Lgk::setUserData(UsrInterface* setup)
{
   if (!setup) return;
   // Setup local
   CInterface* intfc = setup->get("Patrol");
   if (!intfc) { 
      printf("Error Patrol::setUserData() with %s!\n", setup->getFullName());
      return; 
   } 

   // Put below user code to wrap-up settings

}

// *************************************************
void Patrol_Lgk::update(const char* ifc)
{ 
   char* _data = strGetNew(NAME_SIZE); 
   (void) _data; 
   if (ifc) { 
      Cv_Logic::push(TT_NestedIfc, ifc);
   } 
   startUpdate("Patrol"); 


   endUpdate();
}

//**********************************
int Patrol_Tsk_A_B_Deep::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata;
  Patrol_Grp_A_B* _group = (Patrol_Grp_A_B*) parent;
  (void) _group;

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
int Patrol_Tsk_A_B_Deep::tic()
{
  Patrol_Grp_A_B* _group = (Patrol_Grp_A_B*) parent;
  (void) _group;

  if (!shown++) {
    fputs("Deep\n", stdout);
    ent()->raiseEvent("Seen", T_None, NULL, 0);
  }
  (void) _group;
  return AGAIN;
}

//**********************************
int Patrol_Tsk_Run::init(int _phase, MData* _mdata)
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
int Patrol_Tsk_Run::tic()
{
  /// counts its ticks
  n++;
  printf("Run tic %d\n", n);
  Cv_Knowledge* sense = (Cv_Knowledge*) ent()->knowledges.get(0);
  if (n == 1 && sense && sense->disabled) sense->activate(NULL, NULL);
  return n < 2 ? AGAIN : DONE;
}

//**********************************
int Patrol_SteDef::Idle(int mode)
{
  if (mode == STATE_CALL_OD) {
  fputs("Idle do\n", stdout);
  }
  else {
  fputs("Idle exit\n", stdout);
  }
  return DONE;
}

//**********************************
int Patrol_SteDef::Rest(int mode)
{
  if (mode == STATE_CALL_OD) {
  fputs("Rest do\n", stdout);
  }
  else {
// Put here the On Exit State code.

  }
  return DONE;
}

//**********************************
int Patrol_SteDef::A_Wait(int mode)
{
  Patrol_Grp_A* _group = (Patrol_Grp_A*) parent;
  (void) _group;

  if (mode == STATE_CALL_OD) {
// Put here the State code.

  }
  else {
// Put here the On Exit State code.

  }
  return DONE;
}

//**********************************
int Patrol_ActDef::Mark()
{
  fputs("Mark\n", stdout);
   return DONE;
}

//**********************************
int Patrol_LnkDef::GoCond()
{
  Patrol_SteDef* _from = (Patrol_SteDef*) from;
  Patrol_SteDef* _to = (Patrol_SteDef*) to;

  (void) _from; (void) _to;
  /// never holds
  static int once = 0;
  if (!once++) fputs("Go cond\n", stdout);
  return false;
}

//**********************************
int Patrol_LnkDef::GoValid(void* param)
{
  Patrol_SteDef* _from = (Patrol_SteDef*) from;
  Patrol_SteDef* _to = (Patrol_SteDef*) to;

  (void) _from; (void) _to;
  Event* _event = (Event*) param;
  /// any of them
  printf("Go filter %s\n", _event->name);
  return true;

}

//**********************************
void Patrol_LnkDef::act_Go()
{
  Patrol_SteDef* _from = (Patrol_SteDef*) from;
  Patrol_SteDef* _to = (Patrol_SteDef*) to;

  (void) _from; (void) _to;
  fputs("Go act\n", stdout);
}

//**********************************
int Patrol_ChcDef::Pick()
{
  fputs("Pick YES\n", stdout);
  return YES;
}

//**********************************
int Patrol_DlyDef::HoldCond()
{
  /// the second time
  static int n = 0;
  n++;
  printf("Hold waits %d\n", n);
  return n >= 2;
}

//**********************************
int Patrol_SynDef::Join_tic()
{
  for (int i=0; i<2; i++) {
   if (Join_io[i].type == iotbl.type && Join_io[i].id == iotbl.id) {
    Join_io[i].input++;
    return 1;
     }
  }
  return 0;
}

//**********************************
Patrol_Grp_A::Patrol_Grp_A(Patrol_Grp_A* base) :
   Cv_Group(-1)
{
   base->copyTo(*this);
}

//**********************************
int Patrol_Grp_A::init(int _phase, MData* _mdata)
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

// Declare here all your group methods
// Do not forget to write Group|Patrol_Grp_A::method(...


//**********************************
void Patrol_Grp_A::copyTo(Patrol_Grp_A& tgt)
{
   Cv_Group::copyTo(&tgt);

}

//**********************************
Patrol_Grp_A_B::Patrol_Grp_A_B(Patrol_Grp_A_B* base) :
   Cv_Group(-1)
{
   base->copyTo(*this);
}

//**********************************
int Patrol_Grp_A_B::init(int _phase, MData* _mdata)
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

// Declare here all your group methods
// Do not forget to write Group|Patrol_Grp_A_B::method(...


//**********************************
void Patrol_Grp_A_B::copyTo(Patrol_Grp_A_B& tgt)
{
   Cv_Group::copyTo(&tgt);

}


//**********************************
int Sense_Knw::init(int _phase, MData* _mdata)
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

// Declare here all your knowledge methods
// Do not forget to write Knowledge|Sense_Knw::method(...


//**********************************
int Sense_Knw::tic()
{
  Fact* fact = dynamic_cast<Fact*>(gEvent());

  (void) fact;
  return AGAIN;
}

//**********************************
void Sense_Knw::setUserCode()
{
  if (!entity || !bhv) return;
  int _id = entity->getId(); 
  int _bid = bhv->id; 
  if (entity->copied) _id = entity->copied; 
  if (genCopiedId(bhv)) _bid = genCopiedId(bhv); 
  (void) _id; (void) _bid;
}

// *************************************************
void Sense_Knw::setDefault()
{
}

// *************************************************
void Sense_Knw::setUserData(UsrInterface* setup)
{
   if (!setup) return;
   // Setup local
   CInterface* intfc = setup->get("Sense");
   if (!intfc) { 
      printf("Error Sense::setUserData() with %s!\n", setup->getFullName());
      return; 
   } 

   // Put below user code to wrap-up settings

}

// *************************************************
void Sense_Knw::update(const char* ifc)
{ 
   char* _data = strGetNew(NAME_SIZE); 
   (void) _data; 
   if (ifc) { 
      Cv_Knowledge::push(TT_NestedIfc, ifc);
   } 
   startUpdate("Sense"); 


   endUpdate();
}

//**********************************
int Sense_Ctx_Kind1::init(int _phase, MData* _mdata)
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
  restart();
  return 0;
}

// Declare here all your logic methods
// Do not forget to write Context|Sense_Ctx_Kind1::method(...


//**********************************
void Sense_Ctx_Kind1::freeze()
{ 
   for (int i=0; i<1; i++) _done[i] = true;
}

//********************************** 
int Sense_Ctx_Kind1::restart()
{
   int nb=0;
   for (int i=0; i<1; i++) {
    if (_done[i]) { nb++; traceRule(convIntToStr(i+1),-1); }
    _done[i] = 0;
   }
   return nb;
}

//********************************** 
int Sense_Ctx_Kind1::restart(int i)
{
   if (i<0 || i>=1) return 0;
   else if (_done[i]) traceRule(convIntToStr(i+1),-1);
   _done[i] = 0;
   return 1;
}

//**********************************
int Sense_Ctx_Kind1::tic()
{
  activate();
  if (!_done[0] && (true
)) { _done[0]++; traceRule(convIntToStr(1),1);
 fputs("rule 1\n", stdout)
;
 };
  return AGAIN;
}

//**********************************
int Sense_Ctx_Kind2::init(int _phase, MData* _mdata)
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
  restart();
  return 0;
}

// Declare here all your logic methods
// Do not forget to write Context|Sense_Ctx_Kind2::method(...


//**********************************
void Sense_Ctx_Kind2::freeze()
{ 
   for (int i=0; i<1; i++) _done[i] = true;
}

//********************************** 
int Sense_Ctx_Kind2::restart()
{
   int nb=0;
   for (int i=0; i<1; i++) {
    if (_done[i]) { nb++; traceRule(convIntToStr(i+1),-1); }
    _done[i] = 0;
   }
   return nb;
}

//********************************** 
int Sense_Ctx_Kind2::restart(int i)
{
   if (i<0 || i>=1) return 0;
   else if (_done[i]) traceRule(convIntToStr(i+1),-1);
   _done[i] = 0;
   return 1;
}

//**********************************
int Sense_Ctx_Kind2::tic()
{
  activate();
  if (!_done[0] && (true
)) { _done[0]=0; traceRule(convIntToStr(1),1);
 fputs("rule 2\n", stdout)
;
};
  return AGAIN;
}

//**********************************
int Sense_Ctx_Kind3::init(int _phase, MData* _mdata)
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
  restart();
  return 0;
}

// Declare here all your logic methods
// Do not forget to write Context|Sense_Ctx_Kind3::method(...


//**********************************
void Sense_Ctx_Kind3::freeze()
{ 
   for (int i=0; i<1; i++) _done[i] = true;
}

//********************************** 
int Sense_Ctx_Kind3::restart()
{
   int nb=0;
   for (int i=0; i<1; i++) {
    if (_done[i]) { nb++; traceRule(convIntToStr(i+1),-1); }
    _done[i] = 0;
   }
   return nb;
}

//********************************** 
int Sense_Ctx_Kind3::restart(int i)
{
   if (i<0 || i>=1) return 0;
   else if (_done[i]) traceRule(convIntToStr(i+1),-1);
   _done[i] = 0;
   return 1;
}

//**********************************
int Sense_Ctx_Kind3::tic()
{
  activate();
  if (!_done[0] && (true
)) { _done[0]++;
 Cv_Context::restart(0,10.000000); traceRule(convIntToStr(1),1);
 fputs("rule 3\n", stdout)
;
 };
  return AGAIN;
}

//**********************************
int Sense_Ctx_Kind4::init(int _phase, MData* _mdata)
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
  restart();
  return 0;
}

// Declare here all your logic methods
// Do not forget to write Context|Sense_Ctx_Kind4::method(...


//**********************************
void Sense_Ctx_Kind4::freeze()
{ 
   for (int i=0; i<1; i++) _done[i] = true;
}

//********************************** 
int Sense_Ctx_Kind4::restart()
{
   int nb=0;
   for (int i=0; i<1; i++) {
    if (_done[i]) { nb++; traceRule(convIntToStr(i+1),-1); }
    _done[i] = 0;
   }
   return nb;
}

//********************************** 
int Sense_Ctx_Kind4::restart(int i)
{
   if (i<0 || i>=1) return 0;
   else if (_done[i]) traceRule(convIntToStr(i+1),-1);
   _done[i] = 0;
   return 1;
}

//**********************************
int Sense_Ctx_Kind4::tic()
{
  activate();
  if (!_done[0] && (true
)) { _done[0]=0;
 reset(NULL);
 fputs("rule 4\n", stdout)
;
 };
  return AGAIN;
}

//**********************************
int Sense_Ctx_Kind5::init(int _phase, MData* _mdata)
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
  restart();
  return 0;
}

// Declare here all your logic methods
// Do not forget to write Context|Sense_Ctx_Kind5::method(...


//**********************************
void Sense_Ctx_Kind5::freeze()
{ 
   for (int i=0; i<1; i++) _done[i] = true;
}

//********************************** 
int Sense_Ctx_Kind5::restart()
{
   int nb=0;
   for (int i=0; i<1; i++) {
    if (_done[i]) { nb++; traceRule(convIntToStr(i+1),-1); }
    _done[i] = 0;
   }
   return nb;
}

//********************************** 
int Sense_Ctx_Kind5::restart(int i)
{
   if (i<0 || i>=1) return 0;
   else if (_done[i]) traceRule(convIntToStr(i+1),-1);
   _done[i] = 0;
   return 1;
}

//**********************************
int Sense_Ctx_Kind5::tic()
{
  activate();
  if (!_done[0] && (true
)) { _done[0]++;
 Cv_Context::restart(RULES_ALL,10.000000); traceRule(convIntToStr(1),1);
 fputs("rule 5\n", stdout)
;
 };
  return AGAIN;
}

//**********************************
int Sense_Ctx_Kind6::init(int _phase, MData* _mdata)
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
  restart();
  return 0;
}

// Declare here all your logic methods
// Do not forget to write Context|Sense_Ctx_Kind6::method(...


//**********************************
void Sense_Ctx_Kind6::freeze()
{ 
   for (int i=0; i<1; i++) _done[i] = true;
}

//********************************** 
int Sense_Ctx_Kind6::restart()
{
   int nb=0;
   for (int i=0; i<1; i++) {
    if (_done[i]) { nb++; traceRule(convIntToStr(i+1),-1); }
    _done[i] = 0;
   }
   return nb;
}

//********************************** 
int Sense_Ctx_Kind6::restart(int i)
{
   if (i<0 || i>=1) return 0;
   else if (_done[i]) traceRule(convIntToStr(i+1),-1);
   _done[i] = 0;
   return 1;
}

//**********************************
int Sense_Ctx_Kind6::tic()
{
  activate();
  if (!_done[0] && (true
)) { _done[0]++;
 fputs("rule 6\n", stdout)
;
 deactivate(QUIT);
 };
  return AGAIN;
}

//**********************************
int Sense_Ctx_Kind7::init(int _phase, MData* _mdata)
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
  restart();
  return 0;
}

// Declare here all your logic methods
// Do not forget to write Context|Sense_Ctx_Kind7::method(...


//**********************************
void Sense_Ctx_Kind7::freeze()
{ 
   for (int i=0; i<1; i++) _done[i] = true;
}

//********************************** 
int Sense_Ctx_Kind7::restart()
{
   int nb=0;
   for (int i=0; i<1; i++) {
    if (_done[i]) { nb++; traceRule(convIntToStr(i+1),-1); }
    _done[i] = 0;
   }
   return nb;
}

//********************************** 
int Sense_Ctx_Kind7::restart(int i)
{
   if (i<0 || i>=1) return 0;
   else if (_done[i]) traceRule(convIntToStr(i+1),-1);
   _done[i] = 0;
   return 1;
}

//**********************************
int Sense_Ctx_Kind7::tic()
{
  activate();
  if (!_done[0] && (true
)) { _done[0]++;
 fputs("rule 7\n", stdout)
;
 knowledge->deactivate(QUIT);
 };
  return AGAIN;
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

  
//Scenario specific init code
   switch (getId()) {
     case 101: {  // ****************************** Basic ******************************
        // road cost function setting
        Cv_Scenario::roads.setRoadCostFunc(Basic_RoadCostFunc);
// Instance scenario callback part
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

  case RESIZE: {  // called at cv_rtc->scenario->resize()
  } break;

  case TIME_JUMP: {
    int new_time = *((int*)udata()); // in seconds 
    (void) new_time;
  } break;
}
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
     case 101: {  // ****************************** Basic ******************************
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
     case 101: {  // ****************************** Basic ******************************
     } break;
  }
  return 0;
}


//**********************************
void Scenario::loadFacts()
{
  switch (getId()) {
     case 101: {  // ****************************** Basic ******************************
     } break;
  }
}

// Declare here all your Entity methods
// Do not forget to write Entity|Ent::method(...



//**********************************
int Entity::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata; 
  if (!scenario) return 0; 

  //Entity specific init code
  int _id = getId(); 
  if (copied) _id = copied; 

  switch (scenario->getId()) {
     case 101: {  // ****************************** Basic ******************************
        switch (_id) {
       case 104: {  // ****************************** rover ******************************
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
       case 105: {  // ****************************** rover ******************************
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
     case 101: {  // ****************************** Basic ******************************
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
     case 101: {  // ****************************** Basic ******************************
        switch (_id) {
       case 104: {  // ****************************** rover ******************************
// Part called at every cycle.
// Return SKIP to avoid processing the entity behaviors


 return AGAIN; 
       } break;
       case 105: {  // ****************************** rover ******************************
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
     case 101: {  // ****************************** Basic ******************************
        switch (_id) {
       case 104: {  // ****************************** rover ******************************
       } break;
       case 105: {  // ****************************** rover ******************************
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
     case 101: {  // ****************************** Basic ******************************
        switch (_id) {
       case 103: {  // ****************************** Basic_player ******************************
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
void Player::draw()
{
  //Player specific 3D code
  int _id = getId(); 
  if (copied) _id = copied; 

  switch (scenario->getId()) {
     case 101: {  // ****************************** Basic ******************************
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
     case 101: {  // ****************************** Basic ******************************
        switch (_id) {
       case 103: {  // ****************************** Basic_player ******************************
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
     case 101: {  // ****************************** Basic ******************************
        switch (_id) {
       case 103: {  // ****************************** Basic_player ******************************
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
     case 101: {  // ****************************** Basic ******************************
        switch (_id) {
       case 103: {  // ****************************** Basic_player ******************************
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
     case 101: {  // ****************************** Basic ******************************
        switch (_id) {
       case 104: {  // ****************************** rover ******************************
       } break;
       case 105: {  // ****************************** rover ******************************
       } break;
        }
     } break;

  }
}
