/*
 * Gives the callbacks of scenario 33 (Slide), its entities 44 and 34 and its player 43, along with
 * the plan steps those entities can run. The Scenario, Entity and Player methods pick a branch by
 * scenario id, then by entity id, and the init methods go on to the phase; an id with no branch
 * drops through to a neutral return value. Each plan step keeps its settings in fields: setDefault
 * fills them, setUserData overwrites them from a named interface group, and update writes them out
 * under the same group name. Its tic then reads those fields and answers AGAIN to be called again,
 * DONE when finished, or, in Goto, ABORT.
 */
#ifndef _VConsole // Viewer Console
#define _VConsole
#endif



#include "./test_path_slide_hdr.h"

// Declare here all your defined class methods and data


// #include "map_features.h.h"  (compiled into the engine)
// #include "map_features.h.h"  (compiled into the engine)
// #include "map_features.h.h"  (compiled into the engine)
// #include "feature_zone.h.h"  (compiled into the engine)
// #include "search_ptn.h.h"  (compiled into the engine)
#include "array.cpp"


// These shorthands expand in place, so the caller must have the names they use in scope: udata()
// needs a variable called _mdata and yields NULL when that pointer is null. They come after the
// includes, so the declarations in the headers are not rewritten by them.
#define udata() (_mdata?_mdata->data:NULL) 
// Calls gEvent() twice, once for the test and once for the access; with no current event the
// result is NULL.
#define edata() (gEvent()?gEvent()->data:NULL) 
#define ename() (gEvent()?gEvent()->name:NULL) 
// A plain cast with no type check: the x given here must match what the sender of the phase
// stored. _udata(Entity) becomes (Entity*) applied to the whole conditional, so a null _mdata
// still gives a null Entity*.
#define _udata(x) (x*)udata() // simplifier 
#define _edata(x) (x*)edata() // simplifier 
// This and the next three turn a call-like word into a bare variable name. From here on, any
// from(), to(), owner() or group() written with empty parentheses is replaced, even when it was
// meant as a method call.
#define owner() _owner 
#define from()  _from 
#define to()    _to 
#define group() _group 
// Works only where cv_rtc is visible, as do the patterns shorthand below it.
#define graph() cv_rtc->graphs // Cv_GraphMgr* 
#define pattern() cv_rtc->patterns // Cv_PatternMgr* 
#define terrain() scen()->terrain // Cv_Terrain* 
#define cTerrain() cvCurrentScenario->terrain.db // TerrainRep* 
#define clBlack 0x00000000 


// Starts as NULL; Scenario::drawExtras hands on whatever this holds at the time of the call.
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
   // The frequency has to be set before the next line, which reads it back to derive the step.
   cv_rtc->setClockFreq(30);
   // Keeps one integration step equal to one clock tick: 1.0 / 30 is about 0.0333. Writing 1.0
   // rather than 1 forces floating point division, so the result can't be cut to 0. Changing the
   // frequency alone keeps the two in step.
   cv_rtc->setIntegrationTime(1.0 /cv_rtc->getClockFreq());
}

//**********************************
int worldCoordType() { return 0; }



//==================================
void Slide_RoadCostFunc(RoadData* n, RdNavType mode)
{
// This function is called with arguments:
// (RoadData* n, RdNavType mode) // see cv_roads.h
// Must set n->cost

   if (mode == NV_Faster)   n->cost = n->dist/(n->speed+1);
   // The tests are independent and compare one mode, so at most one of them sets the cost; a mode
   // not listed leaves n->cost as it was. For the speed-based cost above, the +1 keeps a speed of
   // 0 from dividing by zero: dist 100 at speed 49 costs 100 / 50 = 2.
   if (mode == NV_Shorter)  n->cost = n->dist;
   // Scales length by the road's own cost factor: dist 100 on a road with cost 3 gives 300, so the
   // route search sees it as three times as long.
   if (mode == NV_Weighted) n->cost = n->dist*n->road->cost;
   // A flat cost makes each piece count the same, whatever its length or speed.
   if (mode == NV_UserCost) n->cost = 1; // replace with your function
#ifdef _GUI
   // With _GUI defined, traffic mode costs the same as the faster mode; the traffic count is used
   // only in the other build.
   if (mode == NV_Traffic) n->cost = n->dist/(n->speed+1);
#else
   // Adds one unit of cost per counted item to the travel time: dist 100, speed 49 and a count of
   // 3 give 2 + 3 = 5.
   if (mode == NV_Traffic) n->cost = n->dist/(n->speed+1)+n->traffic.count();
#endif

} 









//**********************************
int Net::tic()
{
   return AGAIN;
}

//**********************************
int Ent_PntDef::cond()
{
  // The switch has no cases, so each value of sel_func ends at the return below and the condition
  // is not met. A new condition goes in as a case that returns its own result.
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
  // The default is the opposite of cond(): any parameter is accepted unless a case for sel_func
  // returns first.
  return true;
}


// Declare here all your Scenario methods
// Do not forget to write Scenario|Scn::method(...




//**********************************
int Scenario::init(int _phase, MData* _mdata)
{
  if (_phase == CLEAN) {
  }
  // Tested ahead of the switch on the scenario id, so this runs for whichever scenario receives
  // the phase. The payload is read as the Entity concerned.
  if (_phase == DEL_ENTITY) {
     Entity* ent = _udata(Entity); 
     (void) ent; 
  }

  
//Scenario specific init code
   switch (getId()) {
     // The cost function is installed ahead of the phase switch, so every init call for scenario
     // 33 sets it again, whatever the phase. Repeating it is harmless because the same pointer is
     // stored, and it is in place from the first phase on.
     case 33: {  // ****************************** Slide ******************************
        // road cost function setting
        Cv_Scenario::roads.setRoadCostFunc(Slide_RoadCostFunc);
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
    // The payload is dereferenced at once, so a TIME_JUMP call must come with an _mdata whose data
    // points to an int.
    int new_time = *((int*)udata()); // in seconds 
    (void) new_time;
  } break;
}
     } break;
  }
  // The inner breaks leave only the phase switch and the outer one leaves the id switch, so every
  // phase ends here with 0.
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
     case 33: {  // ****************************** Slide ******************************
// Part called at every cycle.
// Return SKIP to avoid processing the entity behaviors


 return AGAIN; 
     } break;
  }
  // Ids without a branch get the same answer as scenario 33, so entity behaviors are processed in
  // both cases.
  return AGAIN;
}


//**********************************
int Scenario::react(Event* _event)
{
  (void) _event; 
  switch (getId()) {
     case 33: {  // ****************************** Slide ******************************
     } break;
  }
  return 0;
}


//**********************************
void Scenario::loadFacts()
{
  switch (getId()) {
     case 33: {  // ****************************** Slide ******************************
     } break;
  }
}

//**********************************
Wait_Rtn::Wait_Rtn(int lid, Cv_Entity* parent) : Cv_PlanPoint(lid)
{
   // The cast is not checked at run time, so parent must really be an Entity. It must also be
   // non-null, since the next line reads its scenario.
   entity = (Entity*) parent;
   scenario = entity->scenario;
}

//**********************************
int Wait_Rtn::tic(int call)
{
  (void) call; 
// A call number of 0 or 1 marks a fresh start, so a mark left by an earlier run is dropped.
// Without this, a repeated wait would find the old mark and could finish at once.
if (call <= 1) chrono.remove("waiting");
// The position matters only until the mark exists. Once the wait has begun, this block is skipped,
// so drifting off the point doesn't restart or hold up the countdown.
if (hasPos && !chrono.find("waiting")) {
   if (!reachedPos(-1, 1)) return AGAIN;
   // Stops the entity before the wait is timed; an entity without dynamics simply goes on to the
   // timing.
   if (entity && entity->getDyn()) entity->getDyn()->setSpeed(0);
}
// Marks the time once only. Marking on each tick would keep the age near zero and the wait would
// never end.
if (!chrono.find("waiting")) chrono.mark("waiting");
// With seconds = 1, ticks answer AGAIN until the mark is older than 1, then DONE. Travel time to
// the position is not counted, because the mark is set after arrival.
return chrono.isOlder("waiting", (float)seconds) ? DONE : AGAIN;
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
   // If the group is absent, the step keeps the values it had, such as those from setDefault, and
   // only a message is printed.
   if (!intfc) { 
      printf("Error Wait::setUserData() with %s!\n", setup->getFullName());
      return; 
   } 
   const char* _data =NULL;
   // atoi turns text that doesn't start with a number into 0, so the GOTSTR test is what lets a
   // missing value keep the current setting instead.
   _data = intfc->getValue("seconds"); if (GOTSTR(_data)) setSeconds(atoi(_data)); 

   // Put below user code to wrap-up settings

}

// *************************************************
void Wait_Rtn::update(const char* ifc)
{ 
   char* _data = strGetNew(NAME_SIZE); 
   (void) _data; 
   if (ifc) { 
      // The nested interface is pushed before the update of this step's own group is opened.
      Cv_PlanPoint::push(TT_NestedIfc, ifc);
   } 
   // The group and field names here must stay equal to those setUserData looks up, or saved
   // settings would not be found again. Field updates belong between this call and endUpdate().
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
// A step without a position acts at once; one with a position holds the sensor back until the
// entity gets there.
if (hasPos && !reachedPos(-1, 1)) return AGAIN;
Cv_ModelMgr models(entity->models);
// Type 0 looks for "Radar", 1 for "Visual", and any other value for "Sonar". dynamic_cast gives
// NULL when nothing is found or the member is not a Cv_Component, so the test below covers both.
Cv_Component* sensor = dynamic_cast<Cv_Component*>(models.findMember(TT_Component,
   type == 0 ? "Radar" : type == 1 ? "Visual" : "Sonar"));
// Checking disabled avoids activating a sensor that is already on at every tick. This tic always
// answers AGAIN, so the step doesn't end through its own return value, and a sensor found disabled
// on a later tick is activated again.
if (sensor && sensor->disabled) sensor->activate(gEvent(), this);
return AGAIN;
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
     // The names map to the numbers that tic() and update() use. A text matching none of the three
     // leaves type unchanged.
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

   // Clearing first lets the buffer show whether a name matched: type 1 writes "Visual" and is
   // sent on, while type 5 writes nothing and the GOTSTR test skips the update.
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
if (hasPos && !reachedPos(-1, 1)) return AGAIN;
Cv_ModelMgr models(entity->models);
Cv_Component* sensor = dynamic_cast<Cv_Component*>(models.findMember(TT_Component,
   type == 0 ? "Radar" : type == 1 ? "Visual" : "Sonar"));
// Unlike SensorOn, the disabled flag is not looked at: a sensor that is found gets deactivated in
// any state.
if (sensor) sensor->deactivate(DONE);
// The step finishes in a single pass once in position, even if no matching sensor exists, so a
// missing sensor can't block the plan.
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
     // Uses the same name and number pairs as SensorOn; they must agree with the lookup in tic()
     // and the names written by update().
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
// Tested before any movement, so a damage level of exactly 3 ends the step with ABORT even if the
// target has been reached. With no entity or no status the check is passed over.
if (status && status->getDamage() == 3) return ABORT;
// There is no hasPos test here as in the other steps: reaching the position is the whole task, so
// reachedPos() is asked on every tick.
if (!reachedPos(speed, (float)time_to)) return AGAIN;
// Only the value 1 (Continue) keeps the entity moving; 0 (Stop) sets its speed to 0 before the
// step reports DONE.
if (when_reached != 1 && entity && entity->getDyn()) entity->getDyn()->setSpeed(0);
return DONE;
}

// *************************************************
void Goto_Rtn::setDefault()
{
   setSpeed((float)5); 
   setTimeTo((int)2); 
   // The default is Continue, so an entity passes through the point without halting unless the
   // setting says Stop.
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
   // Speed and time go through number parsing, but this field arrives as a choice name and has to
   // be matched; an unknown name keeps the current choice.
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
     // Turns the number back into the name setUserData accepts, so 0 is written as "Stop" and read
     // back as 0.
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
// With a position set, the entity first travels there at this step's speed; the trajectory starts
// only after arrival.
if (hasPos && !reachedPos(speed, 1)) return AGAIN;
Cv_ModelMgr models(entity->models);
MotionFollow* follow =
   dynamic_cast<MotionFollow*>(models.findMember(TT_Component, "MotionFollow"));
// If the entity has no MotionFollow component the step keeps waiting and searches again on the
// next tick, instead of failing.
if (!follow) return AGAIN;
// Runs once per execution of the step, as DONE follows directly. Waiting for the motion to finish
// is left to EndTrajectory.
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
Cv_ModelMgr models(entity->models);
MotionFollow* follow =
   dynamic_cast<MotionFollow*>(models.findMember(TT_Component, "MotionFollow"));
// Grouped as (follow && status == 2) ? DONE : AGAIN, so a missing component is never dereferenced
// and just means waiting on. This step only watches the component: it neither moves the entity nor
// tests a position.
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
  // Init can be called before a scenario is attached, and then does nothing. The other Entity
  // callbacks use scenario without this test, so they need it set.
  if (!scenario) return 0; 

  //Entity specific init code
  int _id = getId(); 
  // A copy takes on the id of its original for the dispatch, so a copy with copied = 34 runs the
  // slider branch whatever its own id. A value of 0 means it is not a copy.
  if (copied) _id = copied; 

  switch (scenario->getId()) {
     case 33: {  // ****************************** Slide ******************************
        switch (_id) {
       // Code added to a phase here runs for entity 44 and for its copies, so data kept between
       // calls should belong to the instance and not be static.
       case 44: {  // ****************************** follower ******************************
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
    // For the focus phases the payload is read as an Entity, and it is NULL when no _mdata is
    // given.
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
       // Has its own phase switch, separate from that of entity 44, so a change to one entity's
       // phases doesn't affect the other.
       case 34: {  // ****************************** slider ******************************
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
  // The same id replacement as in init(), so a copy is drawn by the branch of its original.
  if (copied) _id = copied; 

  switch (scenario->getId()) {
     case 33: {  // ****************************** Slide ******************************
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
  // Needed here too, as each callback works out the id afresh and nothing is carried over from
  // init().
  if (copied) _id = copied; 

  switch (scenario->getId()) {
     case 33: {  // ****************************** Slide ******************************
        switch (_id) {
       case 44: {  // ****************************** follower ******************************
// Part called at every cycle.
// Return SKIP to avoid processing the entity behaviors


 return AGAIN; 
       } break;
       case 34: {  // ****************************** slider ******************************
// Part called at every cycle.
// Return SKIP to avoid processing the entity behaviors


 return AGAIN; 
       } break;
        }
     } break;

  }
  // Entities with no branch of their own get AGAIN as well, so their behaviors are still
  // processed; a branch must return SKIP itself to prevent that.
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
     case 33: {  // ****************************** Slide ******************************
        switch (_id) {
       case 44: {  // ****************************** follower ******************************
       } break;
       case 34: {  // ****************************** slider ******************************
       } break;
        }
     } break;
  }
  // Handling an event in a branch above doesn't change the result unless that branch returns a
  // value of its own.
  return 0;
}

// Declare here all your Player methods
// Do not forget to write Player|Ply::method(...



//**********************************
int Player::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata; 
  // As with Entity::init, a player without a scenario is left alone; the later Player callbacks
  // read scenario directly.
  if (!scenario) return 0; 

  //Player specific init code
  int _id = getId(); 
  if (copied) _id = copied; 

  switch (scenario->getId()) {
     case 33: {  // ****************************** Slide ******************************
        switch (_id) {
       case 43: {  // ****************************** ScnPlayer ******************************
  // Only these two phases print; the others pass through player 43 without effect and still return
  // 0.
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
     case 33: {  // ****************************** Slide ******************************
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
  // A copied player is resolved to its original's id, so it shares the branch for 43.
  if (copied) _id = copied; 

  switch (scenario->getId()) {
     case 33: {  // ****************************** Slide ******************************
        switch (_id) {
       case 43: {  // ****************************** ScnPlayer ******************************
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
     case 33: {  // ****************************** Slide ******************************
        switch (_id) {
       case 43: {  // ****************************** ScnPlayer ******************************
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
  // Facts are chosen by the original's id, so copies load the same ones as the player they came
  // from.
  if (copied) _id = copied; 

  switch (scenario->getId()) {
     case 33: {  // ****************************** Slide ******************************
        switch (_id) {
       case 43: {  // ****************************** ScnPlayer ******************************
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
  // The same dispatch for entities: facts placed under 44 or 34 are loaded for each copy as well
  // as for the original.
  if (copied) _id = copied; 

  switch (scenario->getId()) {
     case 33: {  // ****************************** Slide ******************************
        switch (_id) {
       case 44: {  // ****************************** follower ******************************
       } break;
       case 34: {  // ****************************** slider ******************************
       } break;
        }
     } break;

  }
}
