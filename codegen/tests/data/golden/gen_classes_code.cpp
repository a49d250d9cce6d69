#ifndef _VConsole // Viewer Console
#define _VConsole
#endif



#include "./gen_classes_hdr.h"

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
int Basic_GroundCostFunc(TagNode* f, TagNode* t, Cv_Entity* ent)
{
  (void) f; (void) t; (void) ent; 
  if (t->x > 200 && t->x < 300 && t->y > 200 && t->y < 300) return 1000;
  return isDiagonal(f, t) ? 14 : 10;

}


//==================================
int Basic_NearCostFunc(TagNode* f, TagNode* t, Cv_Entity* ent)
{
  (void) f; (void) t; (void) ent; 
// This function is called with arguments:
// (TagNode* f, TagNode* t, Entity* ent).
// Must return an integer cost for moving f -> t

  if (isDiagonal(f,t)) return f->getWeight()+2;
  else return f->getWeight();

}


//==================================
int Basic_MineCostFunc(TagNode* f, TagNode* t, Cv_Entity* ent)
{
  (void) f; (void) t; (void) ent; 
// This function is called with arguments:
// (TagNode* f, TagNode* t, Entity* ent).
// Must return an integer cost for moving f -> t

  if (isDiagonal(f,t)) return f->getWeight()+2;
  else return f->getWeight();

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
void Second_RoadCostFunc(RoadData* n, RdNavType mode)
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
int Net::tic()
{
   return AGAIN;
}

//**********************************
int A_BatDef::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata; 
  setScenario(cvCurrentScenario);

// Callback part
// function udata() (returning void*) can be used.

switch (_phase) {

  case INIT: {
  } break;

  case RESET: {
  } break;

  case CLEAN: {
  } break;

}
  return 0;
}

//**********************************
int A_BatDef::tic()
{
  printf("A run %d\n", cIter());
  fflush(stdout);
  return DONE;
   return AGAIN;

}

//**********************************
int A_BatDef::cond()
{
  static int calls = 0;
  ++calls;
  printf("A cond %d\n", calls);
  fflush(stdout);
  return calls % 3 == 0 ? DONE : AGAIN;

}

//**********************************
int B_BatDef::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata; 
  setScenario(cvCurrentScenario);

// Callback part
// function udata() (returning void*) can be used.

switch (_phase) {

  case INIT: {
  } break;

  case RESET: {
  } break;

  case CLEAN: {
  } break;

}
  return 0;
}

//**********************************
int B_BatDef::tic()
{
  printf("B run %d\n", cIter());
  fflush(stdout);
  return cIter() < 2 ? AGAIN : DONE;
   return AGAIN;

}

//**********************************
int B_BatDef::cond()
{
  static int calls = 0;
  ++calls;
  printf("B cond %d\n", calls);
  fflush(stdout);
  return calls % 3 == 0 ? DONE : AGAIN;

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
     case 127: {  // ****************************** Second ******************************
        // road cost function setting
        Cv_Scenario::roads.setRoadCostFunc(Second_RoadCostFunc);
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
     case 127: {  // ****************************** Second ******************************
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
     case 127: {  // ****************************** Second ******************************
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
     case 127: {  // ****************************** Second ******************************
     } break;
  }
}

// Declare here all your Entity methods
// Do not forget to write Entity|Ent::method(...



//**********************************
int Entity::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata; 
  if (_phase == START) printf("Entity class init %s\n", getName());
  if (!scenario) return 0; 

  //Entity specific init code
  int _id = getId(); 
  if (copied) _id = copied; 

  switch (scenario->getId()) {
     case 101: {  // ****************************** Basic ******************************
        switch (_id) {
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
     case 127: {  // ****************************** Second ******************************
        switch (_id) {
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
     case 127: {  // ****************************** Second ******************************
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
       case 105: {  // ****************************** rover ******************************
// Part called at every cycle.
// Return SKIP to avoid processing the entity behaviors


 return AGAIN; 
       } break;
        }
     } break;
     case 127: {  // ****************************** Second ******************************
        switch (_id) {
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
       case 105: {  // ****************************** rover ******************************
       } break;
        }
     } break;
     case 127: {  // ****************************** Second ******************************
        switch (_id) {
        }
     } break;
  }
  return 0;
}

//**********************************
Hop_Rtn::Hop_Rtn(int lid, Cv_Entity* parent) : Cv_PlanPoint(lid)
{
   entity = (Rover1*) parent;
   scenario = entity->scenario;
}

//**********************************
int Hop_Rtn::tic(int call)
{
  (void) call; 
  printf("Hop call %d of %d\n", call, hops);
  fflush(stdout);
  return call >= hops ? DONE : AGAIN;
}

// *************************************************
void Hop_Rtn::setDefault()
{
   setHops((int)2); 
}

// *************************************************
void Hop_Rtn::setUserData(UsrInterface* setup)
{
   if (!setup) return;
   // Setup local
   CInterface* intfc = setup->get("Hop");
   if (!intfc) { 
      printf("Error Hop::setUserData() with %s!\n", setup->getFullName());
      return; 
   } 
   const char* _data =NULL;
   _data = intfc->getValue("hops"); if (GOTSTR(_data)) setHops(atoi(_data)); 

   // Put below user code to wrap-up settings

}

// *************************************************
void Hop_Rtn::update(const char* ifc)
{ 
   char* _data = strGetNew(NAME_SIZE); 
   (void) _data; 
   if (ifc) { 
      Cv_PlanPoint::push(TT_NestedIfc, ifc);
   } 
   startUpdate("Hop"); 

   Cv_PlanPoint::update("hops", trimInt(hops)); 

   endUpdate();
}


// Declare here all your Rover1 methods
// Do not forget to write Rover1|Ent::method(...



//**********************************
int Rover1::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata; 
  if (_phase != _INIT) Entity::init(_phase, _mdata);
  if (_phase == _INIT) _phase = INIT; 

  if (_phase == START) printf("Rover1 class init %s\n", getName());
  if (!scenario) return 0; 

  //Rover1 specific init code
  int _id = getId(); 
  if (copied) _id = copied; 

  switch (scenario->getId()) {
     case 101: {  // ****************************** Basic ******************************
        switch (_id) {
        }
     } break;
     case 127: {  // ****************************** Second ******************************
        switch (_id) {
       case 130: {  // ****************************** scout ******************************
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
void Rover1::draw()
{
  Entity::draw();

  //Rover1 specific 3D code
  int _id = getId(); 
  if (copied) _id = copied; 

  switch (scenario->getId()) {
     case 101: {  // ****************************** Basic ******************************
        switch (_id) {
        }
     } break;
     case 127: {  // ****************************** Second ******************************
        switch (_id) {
       case 130: {  // ****************************** scout ******************************
  // the scout's drawing
       } break;
        }
     } break;
  }
}


//**********************************
int Rover1::tic()
{
  Entity::tic();

  
//Entity/Player specific tic code
  int _id = getId(); 
  if (copied) _id = copied; 

  switch (scenario->getId()) {
     case 101: {  // ****************************** Basic ******************************
        switch (_id) {
        }
     } break;
     case 127: {  // ****************************** Second ******************************
        switch (_id) {
       case 130: {  // ****************************** scout ******************************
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
int Rover1::react(Event* _event)
{
  (void) _event; 
  Entity::react(_event);

  //Entity/Player specific react code
  int _id = getId(); 
  if (copied) _id = copied; 

  switch (scenario->getId()) {
     case 101: {  // ****************************** Basic ******************************
        switch (_id) {
        }
     } break;
     case 127: {  // ****************************** Second ******************************
        switch (_id) {
       case 130: {  // ****************************** scout ******************************
       } break;
        }
     } break;
  }
  return 0;
}

// Declare here all your Rover2 methods
// Do not forget to write Rover2|Ent::method(...



//**********************************
int Rover2::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata; 
  if (_phase != _INIT) Rover1::init(_phase, _mdata);
  if (_phase == _INIT) _phase = INIT; 

  if (_phase == START) printf("Rover2 class init %s\n", getName());
  if (!scenario) return 0; 

  //Rover2 specific init code
  int _id = getId(); 
  if (copied) _id = copied; 

  switch (scenario->getId()) {
     case 101: {  // ****************************** Basic ******************************
        switch (_id) {
       case 104: {  // ****************************** rover ******************************
  if (_phase == START) printf("rover init\n");
       } break;
        }
     } break;
     case 127: {  // ****************************** Second ******************************
        switch (_id) {
        }
     } break;
  }
  return 0;
}


//**********************************
void Rover2::draw()
{
  Rover1::draw();

  //Rover2 specific 3D code
  int _id = getId(); 
  if (copied) _id = copied; 

  switch (scenario->getId()) {
     case 101: {  // ****************************** Basic ******************************
        switch (_id) {
        }
     } break;
     case 127: {  // ****************************** Second ******************************
        switch (_id) {
        }
     } break;
  }
}


//**********************************
int Rover2::tic()
{
  Rover1::tic();

  
//Entity/Player specific tic code
  int _id = getId(); 
  if (copied) _id = copied; 

  switch (scenario->getId()) {
     case 101: {  // ****************************** Basic ******************************
        switch (_id) {
       case 104: {  // ****************************** rover ******************************
  static int n = 0;
  if (++n <= 2) printf("rover tic %d\n", n);
  if (n == 1) {
    Cv_MshMatl* planner = NULL;
    WCoord a(50, 250, 0), b(450, 250, 0);
    MeshPath* path = scen()->meshes.findPath(a, b, planner, this);
    printf("path %d:", path ? path->nbElem() : -1);
    for (int i = 0; path && i < path->nbElem(); i++)
      printf(" %.0f,%.0f", path->get(i)->position.x, path->get(i)->position.y);
    printf("\n");
    fflush(stdout);
  }
  return AGAIN;
       } break;
        }
     } break;
     case 127: {  // ****************************** Second ******************************
        switch (_id) {
        }
     } break;

  }
  return AGAIN;
}


//**********************************
int Rover2::react(Event* _event)
{
  (void) _event; 
  Rover1::react(_event);

  //Entity/Player specific react code
  int _id = getId(); 
  if (copied) _id = copied; 

  switch (scenario->getId()) {
     case 101: {  // ****************************** Basic ******************************
        switch (_id) {
       case 104: {  // ****************************** rover ******************************
       } break;
        }
     } break;
     case 127: {  // ****************************** Second ******************************
        switch (_id) {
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
     case 127: {  // ****************************** Second ******************************
        switch (_id) {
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
     case 127: {  // ****************************** Second ******************************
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
     case 127: {  // ****************************** Second ******************************
        switch (_id) {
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
     case 127: {  // ****************************** Second ******************************
        switch (_id) {
        }
     } break;
  }
  return 0;
}

//**********************************
Look_Rtn::Look_Rtn(int lid, Cv_Entity* parent) : Cv_PlanPoint(lid)
{
   entity = (Pilot*) parent;
   scenario = entity->scenario;
}

//**********************************
int Look_Rtn::tic(int call)
{
  (void) call; 
  return DONE;
}

// *************************************************
void Look_Rtn::setDefault()
{
   setSpeed((float)0); 
}

// *************************************************
void Look_Rtn::setUserData(UsrInterface* setup)
{
   if (!setup) return;
   // Setup local
   CInterface* intfc = setup->get("Look");
   if (!intfc) { 
      printf("Error Look::setUserData() with %s!\n", setup->getFullName());
      return; 
   } 
   const char* _data =NULL;
   _data = intfc->getValue("speed"); if (GOTSTR(_data)) setSpeed(atof(_data)); 

   // Put below user code to wrap-up settings

}

// *************************************************
void Look_Rtn::update(const char* ifc)
{ 
   char* _data = strGetNew(NAME_SIZE); 
   (void) _data; 
   if (ifc) { 
      Cv_PlanPoint::push(TT_NestedIfc, ifc);
   } 
   startUpdate("Look"); 

   Cv_PlanPoint::update("speed", trimFloat(speed)); 

   endUpdate();
}


// Declare here all your Pilot methods
// Do not forget to write Pilot|Ply::method(...



//**********************************
int Pilot::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata; 
  if (_phase != _INIT) Player::init(_phase, _mdata);
  if (_phase == _INIT) _phase = INIT; 

  if (_phase == START) printf("Pilot class init %s\n", getName());
  if (!scenario) return 0; 

  //Pilot specific init code
  int _id = getId(); 
  if (copied) _id = copied; 

  switch (scenario->getId()) {
     case 101: {  // ****************************** Basic ******************************
        switch (_id) {
        }
     } break;
     case 127: {  // ****************************** Second ******************************
        switch (_id) {
       case 129: {  // ****************************** Second_player ******************************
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
void Pilot::draw()
{
  Player::draw();

  //Pilot specific 3D code
  int _id = getId(); 
  if (copied) _id = copied; 

  switch (scenario->getId()) {
     case 101: {  // ****************************** Basic ******************************
        switch (_id) {
        }
     } break;
     case 127: {  // ****************************** Second ******************************
        switch (_id) {
        }
     } break;
  }
}


//**********************************
int Pilot::tic()
{
  Player::tic();

  
//Entity/Player specific tic code
  int _id = getId(); 
  if (copied) _id = copied; 

  switch (scenario->getId()) {
     case 101: {  // ****************************** Basic ******************************
        switch (_id) {
        }
     } break;
     case 127: {  // ****************************** Second ******************************
        switch (_id) {
       case 129: {  // ****************************** Second_player ******************************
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
int Pilot::react(Event* _event)
{
  (void) _event; 
  Player::react(_event);

  //Entity/Player specific react code
  int _id = getId(); 
  if (copied) _id = copied; 

  switch (scenario->getId()) {
     case 101: {  // ****************************** Basic ******************************
        switch (_id) {
        }
     } break;
     case 127: {  // ****************************** Second ******************************
        switch (_id) {
       case 129: {  // ****************************** Second_player ******************************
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
     case 127: {  // ****************************** Second ******************************
        switch (_id) {
       case 129: {  // ****************************** Second_player ******************************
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
     case 127: {  // ****************************** Second ******************************
        switch (_id) {
       case 130: {  // ****************************** scout ******************************
       } break;
        }
     } break;

  }
}
