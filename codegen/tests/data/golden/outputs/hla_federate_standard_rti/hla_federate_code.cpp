#ifndef _VConsole // Viewer Console
#define _VConsole
#endif



#include "./hla_federate_hdr.h"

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


#include "usergui.h"

static char sbuff[250]; 

extern CorvaneAmbassador* cv_amb;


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
void FxData::setUserCode()
{
  if (!entity) return;
  int _id = entity->getId(); 
  if (entity->copied) _id = entity->copied; 
  (void) _id; 
}

// ************************************************* 
int FxData::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata;
// General Object Interface.
// Put here code to init DataModel attributes.

switch (_phase) {

  case INIT: {    // at first start
  } break;

  case RESET: { 
  } break;

  case UPDATE: { 
  } break;
}
  return 0;
}

// ************************************************* 
// Implement here all your DataModel methods
// void FxData::method(...



// ************************************************* 
int FxData::react(int _type, MData* _mdata)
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
   rval = 1;  // accept react
   return rval;
}

// *************************************************
void FxData::setDefault()
{
}

// *************************************************
void FxData::setUserData(UsrInterface* setup)
{
   if (!setup) return;
   // Setup local
   CInterface* intfc = setup->get("FxData");
   if (!intfc) { 
      printf("Error FxData::setUserData() with %s!\n", setup->getFullName());
      return; 
   } 

   // Put below user code to wrap-up settings

}

// *************************************************
void FxData::update(const char* ifc)
{ 
   char* _data = strGetNew(NAME_SIZE); 
   (void) _data; 
   if (ifc) { 
      Cv_DataModel::push(TT_NestedIfc, ifc);
   } 
   startUpdate("FxData"); 


   endUpdate();
}

//**********************************
void FxTick::setUserCode()
{
  if (!entity || !link) return; 
  int _id = entity->getId(); 
  int _bid = link->id; 
  if (entity->copied) _id = entity->copied; 
  if (link->copiedId) _bid = link->copiedId; 
  (void) _id; (void) _bid; 
}

// ************************************************* 
int FxTick::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata;
// General Component callback part.
// Put here code to init the component values.

switch (_phase) {

  case INIT: {    // at first start
  } break;

  case RESET: { 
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
// Implement here all your Component methods
// void FxTick::method(...



// ************************************************* 
int FxTick::react(int _type, MData* _mdata)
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
int FxTick::tic()
{
   count++;
   if (count <= 3) printf("FxTick tic %d\n", count);

  return AGAIN;
}

// *************************************************
void FxTick::setDefault()
{
}

// *************************************************
void FxTick::setUserData(UsrInterface* setup)
{
   if (!setup) return;
   // Setup local
   CInterface* intfc = setup->get("FxTick");
   if (!intfc) { 
      printf("Error FxTick::setUserData() with %s!\n", setup->getFullName());
      return; 
   } 

   // Put below user code to wrap-up settings

}

// *************************************************
void FxTick::update(const char* ifc)
{ 
   char* _data = strGetNew(NAME_SIZE); 
   (void) _data; 
   if (ifc) { 
      Cv_Component::push(TT_NestedIfc, ifc);
   } 
   startUpdate("FxTick"); 


   endUpdate();
}






//**********************************
int FedS_Fire::start()
{
   if (cv_amb) { 
      addHdl((int)cv_amb->_sIevent.Id.hash());
   } 
   return 0;
}

//**********************************
int FedS_Fire::init(int _phase, MData* _mdata)
{
   (void) _phase; (void) _mdata;
   scenario = cvCurrentScenario;

// Callback part
// function udata() (returning void*) can be used.

switch (_phase) {

  case INIT: {  // Note that scenario is not created yet!
  } break;

  case RESET: {
  } break;

  case CLEAN: {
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

  case SNAPSHOT: {
  } break;

  case RESTORE: {
  } break;

  case REBUILD: {
  } break;
}
   if (cv_amb) _sIevent = &(cv_amb->_sIevent);
   else _sIevent = NULL;
   return 0;
}


//**********************************
int FedS_Fire::tic()
{
  int _act;

  (void) _act;
  return AGAIN; 
}


//**********************************
void FedS_Fire::setUserData(UsrInterface* udata)
{
  CInterface* intfc = udata? udata->get(""): NULL; 
  if (!intfc || !cv_amb) return; 
  int nb = 0; 
  const char* value; 

  (void) nb; (void) value;

}

//**********************************
int FedS_Fire::focusOn(int id, void* theObject)
{
   entity = NULL; 
   handle = (ObjectInstanceHandle*) theObject; 
   return 0;
}

//**********************************
void FedS_Fire::store(ObjectInstanceHandle* handle, Cv_Entity* entity, void* ptr)
{
   (void) handle; (void) entity; (void) ptr;
}

//**********************************
void FedS_Fire::remove(Cv_Entity* entity)
{
   (void) entity;
}

//**********************************
int FedS_Fire::subscribe(int id, void* items)
{
   VariableLengthData& value = *(VariableLengthData*)items;
   (void) value;

   if (id == 9) { // Fire::Event
printf("Fire.Event received\n"); fflush(stdout);
      if (cv_rtc->canMonitor()) traceIt(2);
      return 0;
   }
   if (id == 10) { // Event::foo
HLAfloat64BE foo;
try { foo.decode(value); } catch (rti1516e::EncoderException&) {}
printf("Fire.Event foo=%.1f\n", foo.get()); fflush(stdout);
      if (cv_rtc->canMonitor()) traceIt(2);
      return 0;
   }
   return 0;
}

//**********************************
int FedS_Fire::remove(ObjectInstanceHandle const& theObject) 
{

   return 0;
}

//**********************************
int FedP_Plane::start()
{
   if (cv_amb) { 
      addHdl((int)cv_amb->_pOaircraft.Id.hash());
   } 
   return 0;
}

//**********************************
int FedP_Plane::init(int _phase, MData* _mdata)
{
   (void) _phase; (void) _mdata;
   scenario = cvCurrentScenario;

// Callback part
// function udata() (returning void*) can be used.

switch (_phase) {

  case INIT: {  // Note that scenario is not created yet!
  } break;

  case RESET: {
     dmodel = NULL;
  } break;

  case CLEAN: {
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

  case SNAPSHOT: {
  } break;

  case RESTORE: {
  } break;

  case REBUILD: {
  } break;
}
   if (cv_amb) _pOaircraft = &(cv_amb->_pOaircraft);
   else _pOaircraft = NULL;
   local = NULL; 
   return 0;
}


//**********************************
Cv_Entity* FedP_Plane::getEntity(int i) 
{ 
   Cv_Entity* ent = getUsedByList()->get(i); 
   // let's retreive the associated handle 
   _pOaircraft->instances.getHandle(ent); 
   return ent; 
}

//**********************************
int FedP_Plane::Aircraft_Cond()
{
  // the rover while it is there, at its speed
  entity = scen()->findEntity("rover");
  if (!entity) return 0;
  _pOaircraft->instances.getHandle(entity);
  speed = 20.0;
   return PROCEED;
}

//**********************************
int FedP_Plane::tic()
{
  int _act;

  if (!cv_amb) return AGAIN; // no federate

  while ((_act = Aircraft_Cond())) { // PROCEED|SKIP|CONTINUE == Aircraft ==
  if (_act == SKIP) continue;
  // Aircraft
  { AttributeHandleValueMap attributes;
attributes[cv_amb->_pOaircraft.SpeedId] = HLAfloat64BE(speed).encode();
    cv_amb->updateObject(122, 6, entity, attributes); // Aircraft
    if (cv_rtc->canMonitor()) traceIt(2);
  }
    if (_act == PROCEED) break; // No need to cycle
  } // while... 

  return AGAIN; 
}


//**********************************
void FedP_Plane::setUserData(UsrInterface* udata)
{
  CInterface* intfc = udata? udata->get(""): NULL; 
  if (!intfc || !cv_amb) return; 
  int nb = 0; 
  const char* value; 

   local = entity? (FxData*)genFindMember(entity, TT_DataModel, "FxData"): NULL;
   // Aircraft
   { AttributeHandleValueMap attributes;
     value = intfc->getValue(7); // = Aircraft.speed
if (GOTSTR(value)) {
}
     cv_amb->updateObject(122, 6, entity, attributes); // Aircraft
     if (cv_rtc->canMonitor()) traceIt(2);
   }
  (void) nb; (void) value;

}

//**********************************
int FedP_Plane::focusOn(int id, void* theObject)
{
   (void) id; (void) theObject;
   return 0;
}

//**********************************
void FedP_Plane::store(ObjectInstanceHandle* handle, Cv_Entity* entity, void* ptr)
{
   (void) handle; (void) entity; (void) ptr;
}

//**********************************
void FedP_Plane::remove(Cv_Entity* entity)
{
   if (!cv_amb) return; // no federate
   // Aircraft
   for (int i=0; i<_pOaircraft->instances.nb(); i++) {
      Cv_Entity* ent = _pOaircraft->instances[i]->ent; 
      if (ent == entity) { 
         Cv_FedItem::del(entity); 
         Cv_FedItem::remove((int)_pOaircraft->instances[i]->hdl.hash()); 
         cv_amb->_rtiAmbassador->deleteObjectInstance(_pOaircraft->instances[i]->hdl, VariableLengthData(0,0)); 
         _pOaircraft->instances.del(i); 
         i--; 
      } 
   } 
}

//**********************************
void FedP_Plane::registerObject(const char* cname, const char* name, Cv_Entity* ent, void* data)
{
   if (cv_amb && cv_amb->registerObject(char2wstring(cname), char2wstring(name), ent, data)) { 
      if (ent) add(ent); 
   }
}

//**********************************
void FedP_Plane::unregisterObject(ObjectInstanceHandle const& theObject)
{
   if (!cv_amb) return; // no federate
   Cv_FedItem::remove((int)theObject.hash()); 
   cv_amb->_rtiAmbassador->deleteObjectInstance(theObject, VariableLengthData(0,0)); 
   printf("Unregistering object(%d)\n", (int)theObject.hash());
   _pOaircraft->instances.del(theObject); 
}

//**********************************
int FedP_Plane::subscribe(int id, void* items)
{
   (void) id; (void) items;
   return 0;
}

//**********************************
int FedP_Plane::remove(ObjectInstanceHandle const& theObject) 
{
   (void) theObject;

   return 0;
}

//**********************************
int FedS_Watch::start()
{
   if (cv_amb) { 
      addHdl((int)cv_amb->_sOaircraft.Id.hash());
   } 
   return 0;
}

//**********************************
int FedS_Watch::init(int _phase, MData* _mdata)
{
   (void) _phase; (void) _mdata;
   scenario = cvCurrentScenario;

// Callback part
// function udata() (returning void*) can be used.

switch (_phase) {

  case INIT: {  // Note that scenario is not created yet!
  } break;

  case RESET: {
  } break;

  case CLEAN: {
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

  case SNAPSHOT: {
  } break;

  case RESTORE: {
  } break;

  case REBUILD: {
  } break;
}
   if (cv_amb) _sOaircraft = &(cv_amb->_sOaircraft);
   else _sOaircraft = NULL;
   local = NULL; 
   return 0;
}


//**********************************
Cv_Entity* FedS_Watch::getEntity(int i) 
{ 
   Cv_Entity* ent = getUsedByList()->get(i); 
   // let's retreive the associated handle 
   _sOaircraft->instances.getHandle(ent); 
   return ent; 
}


//**********************************
int FedS_Watch::tic()
{
  int _act;

  (void) _act;
  return AGAIN; 
}


//**********************************
void FedS_Watch::setUserData(UsrInterface* udata)
{
  CInterface* intfc = udata? udata->get(""): NULL; 
  if (!intfc || !cv_amb) return; 
  int nb = 0; 
  const char* value; 

  (void) nb; (void) value;

}

//**********************************
int FedS_Watch::focusOn(int id, void* theObject)
{
   entity = NULL; 
   handle = (ObjectInstanceHandle*) theObject; 
   entity = _sOaircraft->instances.getEntity(*handle);
   if (!entity) {
      ObjInstDesc* desc = cv_amb->getDesc(*handle); 
      if (desc) entity = discover(desc->objectHandle, desc->objectClass, desc->objectName); 
   }
   if (!entity) {
      printf("FedS_Watch::focusOn(%d,%d) failed to retreive Entity!\n", id, (int)(*handle).hash());
   }
   local = entity? (FxData*)genFindMember(entity, TT_DataModel, "FxData"): NULL;
   if (entity && !local) {
      printf("FedS_Watch::focusOn(%d,%d) cannot find Model \"FxData\" for Entity: %s\n", id, (int)(*handle).hash(), entity->getName());
   }
   return 0;
}

//**********************************
void FedS_Watch::store(ObjectInstanceHandle* handle, Cv_Entity* entity, void* ptr)
{
   if (handle && entity) {
      _sOaircraft->instances.pair(*handle, entity, ptr);
      if (entity) entity->setExternal(0);
   }
   else printf("FedS_Watch::store(%d, %d) failed!\n", handle? (int)(*handle).hash(): 0, entity? entity->getId(): 0);
}

//**********************************
void FedS_Watch::remove(Cv_Entity* entity)
{
   (void) entity;
}

//**********************************
int FedS_Watch::subscribe(int id, void* items)
{
   VariableLengthData& value = *(VariableLengthData*)items;
   (void) value;

   if (id == 11) { // HLAobjectRoot::Aircraft
      VariableLengthData _userTag = *(VariableLengthData*) items;
      (void) _userTag;
      if (cv_rtc->canMonitor()) traceIt(2);
      return 0;
   }
   if (id == 12) { // Aircraft::speed
HLAfloat64BE speed;
try { speed.decode(value); } catch (rti1516e::EncoderException&) {}
printf("Watch %s speed=%.1f\n", entity? entity->getName(): "?", speed.get()); fflush(stdout);
      if (cv_rtc->canMonitor()) traceIt(2);
      return 0;
   }
   return 0;
}

//**********************************
Cv_Entity* FedS_Watch::discover(ObjectInstanceHandle const& theObject, 
          ObjectClassHandle const& theObjectClass, 
          std::wstring const& theObjectInstanceName)
{
   handle = (ObjectInstanceHandle*) &theObject;
   objectInstanceName = wstring2char(theObjectInstanceName); 
   cv_amb->pair(theObject, theObjectClass, theObjectInstanceName); 

   Cv_Entity* entity = NULL;
   char* profile = NULL; 
   (void) profile;
   local = NULL;
   cv_amb->_discovering = true;
   //Aircraft
   if (theObjectClass == cv_amb->_sOaircraft.Id) {
// Code to react at the Object Discovering Event
// You can use the following variables:
// - ObjectInstanceHandle& theObject;
// - ObjectClassHandle& theObjectClass;
// - wstring& theObjectInstanceName; (char* in 1.3)
// - char* objectInstanceName; (same as above)

   if (strFind("~{", objectInstanceName)) {
      objectInstanceName = strEndAt(objectInstanceName, '~');
   }
  if (strFind(":", objectInstanceName)) {
      profile = strExtract(objectInstanceName, 1, ':'); 
      objectInstanceName = strExtract(objectInstanceName, 2, ':');
  }
   entity = findExternal(objectInstanceName); 

      if (!entity) {  
         if (profile && scenario->findCatalog(profile)) {  
         entity = new Entity(profile, objectInstanceName);  
         }  
         else if (scenario->findCatalog("default")) {  
         entity = new Entity("default", objectInstanceName);  
         }  
         local = entity? (FxData*)genFindMember(entity, TT_DataModel, "FxData"): NULL;
         if (entity) { 
            add(entity);  
            store(entity); 
         } 
      }
   }

   cv_amb->_discovering = false;
   return entity;
}

//**********************************
int FedS_Watch::remove(ObjectInstanceHandle const& theObject) 
{
   //Aircraft

   if (_sOaircraft && _sOaircraft->instances.has((ObjectInstanceHandle&)theObject)) { 
        Entity* entity = (Entity*) _sOaircraft->instances.getEntity((ObjectInstanceHandle&)theObject); 
// Code to react at the Object Removal Event
// You can use the following variables:
// - Entity* entity; // if paired with Object
// - ObjectInstanceHandle& theObject;

   del(entity); // from used_list
   if (entity) entity->remove(); // from scenario

        _sOaircraft->instances.del((ObjectInstanceHandle&)theObject); 
        return 1;
   }

   return 0;
}

int CorvaneAmbassador::usrConnect() 
{ 
// Add here the code to Create and Connect to the Federation
// or simply put code at Create/Join time.

   return 1;
}

int CorvaneAmbassador::usrSynchronize() 
{ 
// Synchronization code. Called before the Runtime loop

   return 1;
}

int CorvaneAmbassador::usrCreateRegions() 
{ 
// Create here the Region and initialize its bounds
// Use Class variables (1516):
//    RegionHandleSet _userRegion;
//    AttributeHandleSetRegionHandleSetPairVector _regionHandleSet;
// or (1.3):
//    Region* _regions[5]; 
//    AttributeHandle _attrHandlesArray[1]; 
// This code is called before Publishing-Subscription

   return 1;
}

int CorvaneAmbassador::usrPublishSubscribe() 
{ 
// Publish and Subscribe all Object class Attributes.
// Publish and Subscribe all interaction class Parameters.
// or simply the code at Publish-Subscribe time.

   return 1;
}

int CorvaneAmbassador::usrRuntime() 
{ 
// Main Federate runtime loop (called at each cycle)
// If you use Manual Runtime Call (RTI tunning)
// do not forget: _rtiAmbassador.tick(0.001, 0.01); // 1.3
// or: _rtiAmbassador->evokeMultipleCallbacks(0.001, 0.01); // 1516
// to receive & update attributes and interactions!

   return 1;
}

int CorvaneAmbassador::usrDisconnect() 

{ 
// Add here the code to Leave the Federation
// or simply put code at Leave/Exit time.

   return 1;
}

//**********************************
int Net::tic()
{
   if (cv_amb) cv_amb->runtime();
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
       case 117: {  // ****************************** default ******************************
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
       case 117: {  // ****************************** default ******************************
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
       case 117: {  // ****************************** default ******************************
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
       case 117: {  // ****************************** default ******************************
       } break;
       case 105: {  // ****************************** rover ******************************
       } break;
        }
     } break;

  }
}
