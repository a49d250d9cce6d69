#ifndef _VConsole // Viewer Console
#define _VConsole
#endif



#include "./gen_stanag_hdr.h"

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



// ************************************************* 
// Process AllTypes message 
void Stanag4586::FromCucs_msg(QSharedPointer<AllTypes> message, QHostAddress address, unsigned short port) 
{ 
 (void) message; (void) address; (void) port; 
 if (!genEngineRunning()) return; 
  printf("FromCucs c0=%c s1=%d i2=%d f3=%.2f d4=%.2f b5=%u s6=%u i7=%d i8=%u l9=%lld l10=%lld "
         "l11=%llu l12=%lld t13=%s\n", message->c0, message->s1, message->i2, message->f3,
         message->d4, (unsigned) message->b5, (unsigned) message->s6, message->i7, message->i8,
         (long long) message->l9, (long long) message->l10, (unsigned long long) message->l11,
         (long long) message->l12, message->t13);
  fflush(stdout);
  Reply_tic(message, address, port);
 cv_rtc->raiseNamedToAll("GotAllTypes", TK_Scenario); 
} 

//**********************************
int StnR_FromCucs::init(int _phase, MData* _mdata)
{
   (void) _phase; (void) _mdata; 
   scenario = cvCurrentScenario;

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

// ************************************************* 
// Send VehicleId message 
void Stanag4586::Reply_tic(QSharedPointer<Message> msg, QHostAddress address, unsigned short port) 
{ 
 (void) msg; (void) address; (void) port; 
 if (!genEngineRunning()) return; 
  QSharedPointer<VehicleId> id(new VehicleId);
  id->vehicle = 77;
  msg_handler->send_msg(id, address, port, 1, 2);
} 

//**********************************
int StnE_Reply::init(int _phase, MData* _mdata)
{
   (void) _phase; (void) _mdata; 
   scenario = cvCurrentScenario;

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
  static int n = 0;
  static MessageHandler* cucs = NULL;
  if (!cucs) {
    cucs = new MessageHandler;
    QObject::connect(cucs, &MessageHandler::message_arrived,
                     [](QSharedPointer<Message> m, QHostAddress, unsigned short) {
                       QSharedPointer<VehicleId> v = qSharedPointerDynamicCast<VehicleId>(m);
                       printf("cucs got message %d vehicle %u\n", m->type(), v ? v->vehicle : 0u);
                       fflush(stdout);
                     });
  }
  if (++n == 3) {
    QSharedPointer<AllTypes> m(new AllTypes);
    m->c0 = 'Z'; m->s1 = -1234; m->i2 = -123456789; m->f3 = 1.5f; m->d4 = -2.25; m->b5 = 200;
    m->s6 = 65000; m->i7 = -1000000; m->i8 = 4000000000u; m->l9 = -549755813887LL;
    m->l10 = 140737488355327LL; m->l11 = 72057594037927935ULL; m->l12 = -9000000000000000000LL;
    strcpy(m->t13, "Ruritania");
    cucs->send_msg(m, QHostAddress(QString("238.255.60.20")), 45125, 1, 2);
  }
  cucs->datagram_arrived();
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
         if (_event->isName("GotAllTypes")) {
            setEvent(_event);
            printf("rover got GotAllTypes\n");
            fflush(stdout);
         }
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
