

/*
 * Joins a simulation runtime to an HLA federation and supplies the factories and tables from which
 * the runtime builds scenarios, entities, models and network items. generatedEngine() hands over
 * these entry points, and autorun() creates the single ambassador, cv_amb, and connects it.
 * Outgoing entities go from buildFrom() through CorvaneAmbassadorExport() to a name reservation
 * and a registration, while RTI callbacks pass discoveries, attribute values and interactions to
 * the federate items. Callbacks run only inside evokeMultipleCallbacks(), so each wait loop must
 * keep calling it. CorvaneAmbassadorReset() replays queued discoveries, and
 * CorvaneAmbassadorExit() deletes cv_amb.
 */
#include "./hla_federate_hdr.h"
#include "basic_dyn.h"
#include "array.cpp"

extern Cv_RTC* cv_rtc;

// Bound during static initialisation, so preferences() runs before autorun() and must already
// return a valid pointer then.
Preferences& prefs = *preferences();

OpenGlLib* hmi_draw = NULL;
// NULL means there is no federation. autorun() sets it, CorvaneAmbassadorExit() deletes and clears
// it, and the free CorvaneAmbassador functions test it first, so they do nothing once the
// federation is left.
CorvaneAmbassador* cv_amb =NULL;

const char* curr_db = "hla_federate";

// Picks up whatever variable called _mdata is in scope where the macro is used, and gives NULL
// when that pointer is null.
#define udata() (_mdata?_mdata->data:NULL) 
#define edata() (gEvent()?gEvent()->data:NULL) 
#define ename() (gEvent()?gEvent()->name:NULL) 
// The cast is not wrapped in parentheses, so put them around the whole macro before using -> on
// the result; otherwise -> binds before the cast.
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

extern void CorvaneAmbassadorInit(); 
extern void CorvaneAmbassadorExit(); 
extern void CorvaneAmbassadorReset(); 
extern void CorvaneAmbassadorState(int); 
extern void CorvaneAmbassadorReflect(int); 
extern void CorvaneAmbassadorExport(Cv_Entity*); 


//**********************************
void Cv_SqlDb::init() {}
void Cv_SqlDb::create() {}
void Cv_SqlDb::clean() {}



//==================================
RoutineTbl routine_tbl[] = {
	{0, 0, "", "" }
};

//**********************************
Cv_PlanPoint* createPlanPoint(int id, Cv_Entity* owner)
{
  (void) id; (void) owner; 
  // No plan point types are defined here, so each id gives NULL.
  return NULL;
}

// ==================================== 
void hud_display() {} 
// The display and input hooks have empty bodies but must exist for the linker. The (void) casts
// only silence warnings about unused parameters.
void hmi_display() {} 
void hmi_reshape(int width, int height) { (void) width; (void) height; } 
void hmi_mouse(int button, int state, int x, int y) { (void) button; (void) state; (void) x; (void) y; } 
void hmi_motion(int x, int y) { (void) x; (void) y; } 
void hmi_passive_motion(int x, int y) { (void) x; (void) y; } 
void hmi_wheel(int delta, int x, int y) { (void) delta; (void) x; (void) y; } 
void hmi_keyboard(unsigned char ch, int x, int y) { (void) ch; (void) x; (void) y; } 


//==================================
const SpriteTbl sprite_tbl[] = {
	{0, 0, SP_Void, 0, 0, NULL }
};



//==================================
Cv_Sprite* createSprite(const SpriteTbl& def, Sprite* obj)
{
   (void) def; (void) obj; 
   return NULL;
}

//================================== 
BOOL WINAPI myCtrlHandler(DWORD dwCtrlType) 
{ 
   (void) dwCtrlType; 
   // Returning true tells Windows that the event is handled, so Ctrl-C does not reach the default
   // handler, which would end the process.
   return true; 
} 

//================================== 
void autorun()
{
   // Installed before the federation is joined, so a Ctrl-C during the blocking waits of the join
   // is already caught.
   SetConsoleCtrlHandler(myCtrlHandler, true); 

   // Create the HLA root manager and connect to the federation if specified 
   cv_amb = new CorvaneAmbassador(); 
   // A failed join deletes the ambassador and sets cv_amb back to NULL, so code that runs after
   // this call has to test cv_amb again.
   CorvaneAmbassadorInit(); 

   // The batch flag lives in shared memory, which may not exist, hence both pointer tests.
   if (cv_rtc && cv_rtc->rtc_shm) wordStore(&cv_rtc->rtc_shm->batch, genStartsBatch()); 

   genApplyOptions(); 

}

//================================== 
Database* getDatabase()
{
   // Forwards to the generic runtime; no database object is kept here.
   return genDatabase();
}

//================================== 
const char* getDatabasePath()
{
  return "<database>/hla_federate"; 
}

//================================== 
const char* getRuntimePath()
{
  // The static initialiser reads the environment once, at the first call. A later change of the
  // variable has no effect in this process.
  static const char* rtpath = getenv("CORVANE_RT_DIR"); 
  if (!rtpath) { 
     // Used only when the variable is not set at all. A variable that is set but empty gives a
     // non-null pointer and is kept as it is.
     rtpath = "<install>/Runtime";
  } 
  return rtpath; 
}

//================================== 
const char* getRuntimePath(const char* file)
{
  return strAdd(getRuntimePath(), "/", file); 
}

//================================== 
int standalone(int rt)
{
  (void) rt; 
  return false;
}

//================================== 
int autostart()
{
  return false;
}

//================================== 
void processGraphics(GphItem* gph)
{
   (void) gph; 
}

//================================== 
int rtEntPoolSize()
{
  // Fixed size that the runtime receives through the rtEntPoolSize entry of generatedEngine().
  return 100;
}

//================================== 
const char* getSnapshotPath()
{
  // Works like getRuntimePath(): one read of the environment, then the same pointer for the rest
  // of the run.
  static const char* snpath = getenv("CORVANE_SNAP_DIR"); 
  if (!snpath) { 
     snpath = "<install>/Data/Snap";
  } 
  return snpath; 
}

//================================== 
int sgEvtPoolSize(const char* mode)
{
   // The pool size depends on which process asks: 50 for "sim", 10 for "gui", and 0 for another
   // mode.
   if (SAMESTR(mode, "sim")) return 50;
   if (SAMESTR(mode, "gui")) return 10;
   return 0;
}

//==================================
MapFeatureMgr* createFeature(const char* name)
{
  // The five accepted names share one generic factory. The tests act as a filter, so a new feature
  // name has to be added here or it yields NULL.
  if (SAMESTR(name, "Points")) return genCreateFeature(name);
  if (SAMESTR(name, "Paths")) return genCreateFeature(name);
  if (SAMESTR(name, "Trajectories")) return genCreateFeature(name);
  if (SAMESTR(name, "Special_Zones")) return genCreateFeature(name);
  if (SAMESTR(name, "Search_Patterns")) return genCreateFeature(name);
  return NULL;
}


//==================================
SpriteMgr* createSprite(const char* name)
{
  (void) name; 
  return NULL;
}



//==================================
const BatchTableRow batch_tbl[] = {
	{0, 0, "" }
};



//==================================
ScenarioTableRow scenario_tbl[] = {
	{1, 101, "Basic" },
	{0, 0, "" }
};

//==================================
const PointRow Entity::point_tbl_104[] = {
	{0, TT_Void, 0, "", "", TT_Void, 0}
};

// Holds just the zero row, like the other point tables, so these entities define no points.
// getPointTbl() chooses the table from the entity id; a table added here must also be added there.
const PointRow Entity::point_tbl_117[] = {
	{0, TT_Void, 0, "", "", TT_Void, 0}
};

const PointRow Entity::point_tbl_105[] = {
	{0, TT_Void, 0, "", "", TT_Void, 0}
};

const PointRow Player::point_tbl_103[] = {
	{0, TT_Void, 0, "", "", TT_Void, 0}
};





//==================================
const LogicTableRow logic_tbl[] = {
	{0, 0, "" }
};

//**********************************
Cv_Logic* createLogic(int id)
{
  (void) id;
  // logic_tbl has only its zero row, so there is no id to build from. A new row needs a matching
  // case here.
  return NULL;
}





//==================================
const KnowledgeTableRow knowledge_tbl[] = {
	{0, 0, "" }
};

//**********************************
Cv_Knowledge* createKnowledge(int id)
{
  (void) id;
  // Paired with knowledge_tbl in the same way: no rows, so no objects.
  return NULL;
}



//==================================
const BhvTreeTableRow btree_tbl[] = {
	{0, 0, "" }
};

//**********************************
Cv_BhvNode* createBhvNode(int id)
{
  (void) id;
  // Paired with btree_tbl, which has no usable row either.
  return NULL;
}





//==================================
const ModelTableRow model_tbl[] = {
	{1, 106, "Fx" },
	{0, 0, "" }
};



//==================================
const ModelTableRow Fx_Mdl::datamodel_tbl[] = {
	{1, 107, "FxData" },
	{0, 0, "" }
};



//==================================
const ModelTableRow Fx_Mdl::component_tbl[] = {
	{1, 108, "FxTick" },
	{0, 0, "" }
};



//==================================
const ModelTableRow Fx_Mdl::simulink_tbl[] = {
	{0, 0, "" }
};

//**********************************
Cv_Component* Fx_Mdl::createSimulink(int id)
{
  (void) id;
  // Fx_Mdl::simulink_tbl is empty, so the model offers no component of this kind.
  return NULL;
}



//==================================
const ModelTableRow Fx_Mdl::glstudio_tbl[] = {
	{0, 0, "" }
};

//**********************************
Cv_Component* Fx_Mdl::createGlStudio(int id)
{
  (void) id;
  return NULL;
}

// The cast relies on each scenario being a Scenario, which holds for those built by
// createScenario().
Player* Fx_Mdl::ply() { return ((Scenario*)scen())->ply(); }

//**********************************
Cv_DataModel* Fx_Mdl::createDataModel(int id)
{
  // 107 is the id in Fx_Mdl::datamodel_tbl. Each call allocates a new object; another id gives
  // NULL, which callers must expect.
  if (id == 107) return new FxData();
  return NULL;
}

Player* FxData::ply() { return (Player*)((Scenario*)scen())->ply(); }

//**********************************
Cv_Component* Fx_Mdl::createComponent(int id)
{
  // 108 matches the row "FxTick" in Fx_Mdl::component_tbl, and the id is passed on so that the
  // component knows its own row.
  if (id == 108) return new FxTick(108);
  return NULL;
}

Player* FxTick::ply() { return (Player*)((Scenario*)scen())->ply(); }


//**********************************
Cv_Model* createModel(int id)
{
  // 106 must stay equal to the id in model_tbl, and also to the id used by the temporary models in
  // createDataModel() and createComponent() below.
  if (id == 106) return new Fx_Mdl(106);
  return NULL;
}

//**********************************
Cv_DataModel* createDataModel(int id)
{
   Cv_DataModel* found = NULL;
   if (!found) { 
      // The factory is a member of the model, so a temporary model is built on the stack just to
      // reach it. The result is a separate heap object and outlives the temporary: id 107 gives a
      // new FxData, id 108 gives NULL.
      Fx_Mdl model(106);
      found = model.createDataModel(id);
   } 
   return found;
}

//**********************************
Cv_Component* createComponent(int id)
{
   Cv_Component* found = NULL;
   if (!found) { 
      // Same detour through a temporary model, here for components: id 108 gives a new FxTick, id
      // 107 gives NULL.
      Fx_Mdl model(106);
      found = model.createComponent(id);
   } 
   return found;
}





//==================================
const GraphTableRow graph_tbl[] = {
	{1, 116, "FxEmpty" },
	{1, 113, "FxGraph" },
	{0, 0, "" }
};





//**********************************
const GraphTableRow* getGraphTbl() { return graph_tbl; }

//==================================
class Cv_GenGraph : public Cv_Graph
{
  public:
    Cv_GenGraph(int id): Cv_Graph(id) {}
    // Overrides the base class hook, so code that holds only a Cv_Graph pointer still gets the
    // curves defined below.
    Cv_Curves* createCurves(int id) override;
};

//**********************************
Cv_Graph* createGraph(int id)
{
  // Accepts whatever id it gets, without a check against graph_tbl. The ids that matter are tested
  // later, in createCurves().
  return new Cv_GenGraph(id);
}

//**********************************
Cv_Curves* Cv_GenGraph::createCurves(int id)
{
  // Curve ids are separate from the graph ids 113 and 116 in graph_tbl. Both known curves use the
  // plain Cv_Curves class and differ only in their id.
  if (id == 115) return new Cv_Curves(115);
  if (id == 114) return new Cv_Curves(114);
  return NULL;
}





//==================================
const PatternTableRow pattern_tbl[] = {
	{0, 0, "" }
};



//**********************************
const PatternTableRow* getPatternTbl() { return pattern_tbl; }

//==================================
class Cv_GenPattern : public Cv_Pattern
{
  public:
    Cv_GenPattern(int id): Cv_Pattern(id) {}
    // Same hook scheme as Cv_GenGraph, applied to formations.
    Cv_Formation* createFormation(int id) override;
};

//**********************************
Cv_Pattern* createPattern(int id)
{
  // As with graphs, the id is not checked here. pattern_tbl has only its zero row.
  return new Cv_GenPattern(id);
}

//**********************************
Cv_Formation* Cv_GenPattern::createFormation(int id)
{
  (void) id; 
  return NULL;
}



//**********************************
int Net::init(int _phase, MData* _mdata) 
{ 
   // The base class is initialised first in each phase; the federation step below is an addition
   // for the START phase only.
   Cv_Network::init(_phase, _mdata); 

   if (_phase == START && cv_amb) { 
      // queryGALT writes the greatest available logical time into _rtiTime. The next line turns it
      // into seconds and sets the runtime clock, so that the simulation starts at federation time.
      cv_amb->_rtiAmbassador->queryGALT(cv_amb->_rtiTime);
      genRtcSetTime(hlaSeconds(cv_amb->_rtiTime.getTime())); 
   } 
   return 1; 
} 

//**********************************
Cv_Network* createNetwork()
{
   // The network is a Net, so the runtime reaches the federation step in Net::init() through the
   // base class pointer.
   Cv_Network* network = new Net(0); 

   // The DIS and CIGI managers are attached before the network is handed out, so the runtime
   // receives it with both in place.
   network->dis  = new DisMgr; 
   network->cigi = new CigiMgr; 

   return network; 
}



//==================================
SocketTbl socket_tbl[] = {
	{0, 0, NULL }
};



//==================================
FedTbl fed_tbl[] = {
	{1, 123, "Fire" },
	{1, 122, "Plane" },
	{1, 124, "Watch" },
	{0, 0, "" }
};

//**********************************
const SocketTbl* getSocketTbl()
{
  return socket_tbl;
}

//**********************************
Cv_Socket* createSocket(int id, Cv_Network* net)
{
  (void) id; (void) net; 
  // socket_tbl has no usable row, so no socket can be asked for by a valid id.
  return NULL;
}

//**********************************
const FedTbl* getFederateTbl()
{
  return fed_tbl;
}

//**********************************
Cv_FedItem* createFederate(int id, Cv_Network* net)
{
  (void) net; 
  // These ids must agree with fed_tbl and with the numbers used in the ambassador: updateObject()
  // switches on 122, _receiveInteraction() feeds 123 and _reflectAttributeValues() feeds 124.
  if (id == 123) return new FedS_Fire(123);
  if (id == 122) return new FedP_Plane(122);
  if (id == 124) return new FedS_Watch(124);
  return NULL;
}

//**********************************
void BaseSom::release() 
{ 
   // Tells the RTI to delete each instance, with an empty tag, and only then drops the local list,
   // because the handles are needed for the calls. It must run while the federate is still joined,
   // which is why disconnect() calls it before resigning.
   for (int i=0; i<list.nbElem(); i++) { 
      cv_amb->_rtiAmbassador->deleteObjectInstance(list[i]->hdl, VariableLengthData(0,0)); 
   } 
 clean(); 
} 

//**********************************
int BaseSom::has(ObjectInstanceHandle const& ohdl) 
{ 
   // Plain linear search that leaves last alone, unlike getEntity() and getHandle(ent).
   for (int i=0; i<list.nbElem(); i++) { 
      if (list[i]->hdl == ohdl) return 1; 
   } 
   return 0; 
} 

//**********************************
int BaseSom::del(ObjectInstanceHandle const& ohdl) 
{ 
   // The ambassador's directory is cleared first and in any case, even when this list does not
   // hold the handle. The return value tells only whether this list held it.
   cv_amb->del(ohdl); 
   for (int i=0; i<list.nbElem(); i++) { 
      if (list[i]->hdl == ohdl) { 
         list.delElem(i, MDELETE); 
         return 1; 
      } 
   } 
   return 0; 
} 

//**********************************
ObjectInstanceHandle& BaseSom::pair(ObjectInstanceHandle const& ohdl, Cv_Entity* entity, void* ptr) 
{ 
   for (int i=0; i<list.nbElem(); i++) { 
      if (list[i]->hdl == ohdl) { 
         // A known handle keeps its record and just gets the new entity, which may be null. The
         // ptr argument is not stored and last does not move in this case.
         list[i]->ent = entity; 
         printf("Pairing update, Handle(%d) -> %s\n", (int)ohdl.hash(), entity? entity->getName(): "Null"); 
         return list[i]->hdl; 
      } 
   } 
 // here, cannot pair, let's add it!
   ObjectHandleData* data = new ObjectHandleData; 
   // First sight of this handle: a heap record ties the handle, the entity and the caller's
   // pointer together.
   data->hdl = ohdl; 
   data->ent = entity; 
   data->ptr = ptr; 
   list.addElem(data); 
   // Makes the new record the current one, so that getHandle() without argument returns it. This
   // relies on addElem() placing the record at the end.
   last = list.nbElem()-1; 
   if (entity) printf("Pairing Handle(%d) -> %s\n", (int)ohdl.hash(), entity->getName()); 
   // The reference points into the heap record, not into the list, so it stays valid until that
   // record is deleted.
   return data->hdl; 
} 

//**********************************
Cv_Entity* BaseSom::getEntity(ObjectInstanceHandle const& ohdl) 
{ 
   // The member last is the loop counter on purpose: after a hit it stays on the record found, and
   // getHandle() without argument can return the matching handle. With a match in the third
   // record, last ends as 2.
   for (last=0; last<list.nbElem(); last++) { 
      if (list[last]->hdl == ohdl) return list[last]->ent; 
   } 
   printf("BaseSom::find(%d) Handle not paired with an Entity!\n", (int)ohdl.hash()); 
   // After a miss last would equal the size of the list; -1 marks clearly that no record is
   // current.
   last = -1; 
   return NULL; 
} 

//**********************************
ObjectInstanceHandle& BaseSom::getHandle(Cv_Entity* ent) 
{ 
   // A miss returns a reference to this one shared, default-built handle. Callers must not write
   // through it, and should test it with isValid().
   static ObjectInstanceHandle empty; 
   for (last=0; last<list.nbElem(); last++) { 
      // Also moves last, like getEntity(). If ent is null, the first record that has no entity
      // matches.
      if (list[last]->ent == ent) return list[last]->hdl; 
   } 
   printf("BaseSom::find(%s) Entity not paired with an Handle!\n", ent? ent->getName(): "Null"); 
   last = -1; 
   return empty; 
} 

//**********************************
ObjectInstanceHandle& BaseSom::getHandle() 
{ 
   static ObjectInstanceHandle empty; 
   // Returns the record chosen by the latest lookup or by a new pairing. The range test covers
   // both the -1 left by a miss and a list that has shrunk since.
   if (last > -1 && last < list.nbElem()) return list[last]->hdl; 
   return empty; 
} 

//**********************************
ObjectHandleData* BaseSom::get(ObjectInstanceHandle const& ohdl) 
{ 
   for (int i=0; i<list.nbElem(); i++) { 
      // Gives the whole record without changing the current one, so it can be called between a
      // lookup and getHandle().
      if (list[i]->hdl == ohdl) return list[i]; 
   } 
   return NULL; 
} 

//**********************************
void CorvaneAmbassadorInit() 
{ 
   if (!cv_amb) return; 
   puts("Joining Federation..."); 
   // The steps build on each other: join, declare classes, register objects, synchronise.
   // connect() returns 0 when the join failed, and the ambassador is then deleted.
   if (!cv_amb->connect()) {
      CorvaneAmbassadorExit(); 
      puts("Cannot join!"); 
   } 
   else { 
      cv_amb->_tick.reset(2, 1, true); 
      // While set, _discoverObjectInstance() queues what it is told. The steps below evoke
      // callbacks, and discoveries that arrive then must wait until the set-up is complete.
      cv_amb->_busy = true; 
      cv_amb->createRegions(); 
      if (!cv_amb->publishSubscribe()) { 
         puts("Cannot publish or subscribe: leaving the federation"); 
         CorvaneAmbassadorExit(); 
         // Needed because CorvaneAmbassadorExit() has just deleted cv_amb, and the lines below use
         // it.
         return; 
      } 
      cv_amb->registerObjects(); 
      cv_amb->synchronize(); 
      cv_amb->requestUpdates(); 
      // From here on discoveries are handled directly if a scenario exists and the runtime is not
      // idle. Those queued before are replayed by CorvaneAmbassadorReset().
      cv_amb->_busy = false; 
   } 
} 

//**********************************
void CorvaneAmbassadorReset() 
{ 
   if (!cv_amb) return;
   // Replays the discoveries made before the scenario was ready, then registers the local entity
   // with a fixed name.
   cv_amb->registerLateInstances();
   cv_amb->registerLateObjects();

   // Time Management part 
   cv_amb->_rtiTime         = 0;
   // Replaces the constructor's value of 0.333. setTimeRegulation() passes this member to the RTI
   // if regulation is still off, and runtime() uses it as the step by which time advances.
   cv_amb->_lookahead       = hlaMicroseconds(0.500000);
   // Without this, runtime() would see a request still pending and would wait for a grant instead
   // of asking for its first advance.
   cv_amb->_bIsTimeGranted  = true; 

   if (cv_amb->_enabled) { 
      // The flags are tested first because the RTI throws when time constraint or regulation is
      // enabled a second time.
      if (!cv_amb->_timeConstrained) cv_amb->setTimeConstrained(true);
      if (!cv_amb->_timeRegulating) cv_amb->setTimeRegulation(true);
   }
} 

//**********************************
void CorvaneAmbassadorStop() 
{ 
   if (!cv_amb) return;
   // Both flags have three states: -1 undefined, 0 not reached or refused, 1 reached. As -1 counts
   // as true, runtime() does not start waiting until a new announcement sets _synchronized to 0.
   cv_amb->_syncPointOk     = -1; // undef
   cv_amb->_synchronized    = -1; // undef
   cv_amb->clean(); 
   if (cv_amb->_timeConstrained) cv_amb->setTimeConstrained(false); 
   if (cv_amb->_timeRegulating) cv_amb->setTimeRegulation(false); 
} 

//**********************************
void CorvaneAmbassadorReflect(int mode) 
{ 
   // A non-zero mode blocks CorvaneAmbassadorExport(), so entities built while remote data is
   // being applied are not sent back to the federation.
   if (cv_amb) cv_amb->_insideReflect = mode;
} 

//**********************************
void CorvaneAmbassadorState(int state) 
{ 
   switch (state) { 
      case RTC_Idle: 
      case RTC_Paused: 
         // While idle or paused, callbacks are fetched here, since with HLA_EVOKED they are
         // delivered only inside such a call. The arguments are the minimum and maximum times in
         // seconds, so a call can hold the caller for about 0.1 to 0.2 s.
         if (cv_amb && cv_amb->_enabled) cv_amb->_rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); 
         break; 
      case RTC_Starting: 
         break; 
      case RTC_Pausing: 
         //cv_amb->callForSyncPoint("_Pause")
         break; 
      case RTC_Resuming: 
         break; 
      case RTC_Stopping: 
         // Drops only the list of discovered aircraft. The published ones stay in _pOaircraft
         // until disconnect() releases them.
         if (cv_amb) cv_amb->_sOaircraft.instances.clean();
         CorvaneAmbassadorStop(); 
         break; 
      default: 
         break; 
   } 
} 

//**********************************
void CorvaneAmbassadorExport(Cv_Entity* ent) 
{ 
   // Called from both Entity::buildFrom() methods for each entity they build.
   if (cv_amb && !cv_amb->_insideReflect) cv_amb->exportEntity(ent); 
} 

//**********************************
void CorvaneAmbassadorExit() 
{ 
   if (!cv_amb) return; 
   puts("Leaving Federation..."); 
   // Must come before the delete: it uses the ambassador's RTI connection to delete objects and to
   // resign.
   cv_amb->disconnect(); 
   if (cv_amb) delete cv_amb; 
   puts("Federation left!"); 
   // Turns later calls of the free functions into no-ops and prevents a second delete.
   cv_amb = NULL; 
} 

//**********************************
CorvaneAmbassador::CorvaneAmbassador(): 
   _lookahead(hlaMicroseconds(0.333)), _rtiTime(0), _syncPointOk(-1), _synchronized(-1), 
   _numberOfFederates(0), _timeConstrained(0), _timeRegulating(0), _insideReflect(0), 
   _discovering(0), _enabled(0), _joined(0), _tkcpt(1), _busy(0) 
{ 
} 

//**********************************
char* CorvaneAmbassador::makeUniq(const char* str) 
{ 
   // Ten extra characters leave room for the dash, an id of at most three digits and the final
   // null. With "Plane" and fed_id 42 the result is "Plane-42". fed_id is set by connect(), so
   // call this afterwards.
   char* ident = strGetNew((int)strlen(str)+10); 
   sprintf(ident, "%s-%ld", str, fed_id); 
   return ident; 
} 

//**********************************
void CorvaneAmbassador::clean() 
{ 
} 

//**********************************
int CorvaneAmbassador::connect() 
{ 
   // A second call does not connect again. The test is on _enabled, which is set once the
   // federation exists, not on _joined.
   if (_enabled) return 1;
   wstring host = L"localhost"; 
   wstring port = L"8989"; 
   wstring name = L""; 
   vector<wstring> FOMmoduleUrls; 
   // Passed both when the federation is created and when it is joined. The class and attribute
   // names looked up in publishSubscribe() must be defined by it.
   FOMmoduleUrls.push_back(L"C:/Corvane//Fom/corvane_fom.xml"); 
   try { 
   std::unique_ptr<RTIambassadorFactory> rtiAmbassadorFactory (new RTIambassadorFactory()); 
   // An RTIinternalError here returns 0 with _enabled still 0, so disconnect() later makes no RTI
   // calls.
   _rtiAmbassador = rtiAmbassadorFactory->createRTIambassador(); 
   } catch (RTIinternalError&) { 
      puts("Unable to create RTI ambassador"); 
      return 0; 
   } 

   try { 
     (void) name; 
     wstring localSettingsDesignator = L"rti://" + host + L":" + port; 
     // HLA_EVOKED means that the RTI queues callbacks until evokeMultipleCallbacks() is called,
     // and runs them on the calling thread. The flags that callbacks set are used without locks
     // because of this.
     _rtiAmbassador->connect(*this, HLA_EVOKED, localSettingsDesignator); 

     // Removes a federation left over from an earlier run, so that creation starts fresh. The
     // three exceptions caught are expected: others still joined, none there, or an internal
     // refusal. Startup goes on after each of them.
     try { _rtiAmbassador->destroyFederationExecution(L"Corvane"); } 
     catch (FederatesCurrentlyJoined&) {} 
     catch (FederationExecutionDoesNotExist&) {} 
     catch (RTIinternalError&) {} 

     try { 
        // The last argument names the logical time type. It has to match the HLAinteger64Time
        // objects used for time in this code.
        _rtiAmbassador->createFederationExecution(L"Corvane", FOMmoduleUrls, L"HLAinteger64Time"); 
     } catch (rti1516e::FederationExecutionAlreadyExists&) { 
        // Not an error: another federate was first, and this one simply joins.
        std::wcerr << L"Federation Already Exists" << endl; 
     } catch (rti1516e::Exception& e) { 
        std::wcerr << e.what() << endl; 
        cvPause(); 
        return 0; 
     } 

     // Set before the join, so that disconnect() still tries to destroy the federation when the
     // join fails.
     _enabled = 1;
     snprintf(_fedname, sizeof _fedname, "%lld", (long long)time(0)); 
     // Takes the last three digits of the time in seconds as the federate id, so it lies between 0
     // and 999. A time ending in 042 gives 42, and the federate name becomes "hla_federate-42".
     fed_id = atoi(_fedname+strlen(_fedname)-3); 
     snprintf(_fedname, sizeof _fedname, "hla_federate-%ld", fed_id); 
     wstring wlocal;  
     string2wstring(wlocal, _fedname); 

     _joined = false;  
     const int max_try  = 5; 
     int num_try = 0; 
     std::cout << "Join Federation Execution "<<endl; 
     FederateHandle federateHandle; 
     while (!_joined) { 
        if (num_try++ >= max_try) { 
           std::cout << "Giving up." << endl; 
           break; 
        } 
        federateHandle = _rtiAmbassador->joinFederationExecution(wlocal, L"Corvane", FOMmoduleUrls); 
        _joined = true;  
        if (federateHandle.isValid()) _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); 
        std::cout << "Joined Federation" << endl; 
           // Counts this federate itself. _announceSynchronizationPoint() adds one for each label
           // that starts with "_slave_", and synchronize() waits for the count to reach 2.
           _numberOfFederates = 1; // master one
     } 
   } catch (CouldNotOpenFDD& e) { std::wcerr << e.what() << endl; std::wcerr.flush(); 
   } catch (Exception& e) { std::wcerr << e.what() << endl; std::wcerr.flush(); 
   } catch (std::exception& e) { std::wcerr << e.what() << endl; std::wcerr.flush(); 
   } 
   // An exception during the join leaves this 0, and CorvaneAmbassadorInit() then gives up the
   // ambassador.
   return _joined;
} 

//**********************************
int CorvaneAmbassador::createRegions() 
{ 
     return 1;
} 

//**********************************
int CorvaneAmbassador::publishSubscribe() 
{ 
     AttributeHandleSet _publishAttributes;
     AttributeHandleSet _subscribeAttributes;
     int _failed = 0; 
     (void) _failed; 

      // The standard federate class of the management object model is optional here: if a handle
      // cannot be found, only this subscription is skipped, whereas a failed Fire or Aircraft
      // lookup ends the method with 0.
      _hfed = true; 
      try { 
         _CFed    = _rtiAmbassador->getObjectClassHandle(L"HLAobjectRoot.HLAmanager.HLAfederate"); 
         _FedHost = _rtiAmbassador->getAttributeHandle(_CFed, L"HLAfederateHost"); 
      } catch (...) { 
         puts("Object Federate not found! Will not start-synchronize"); 
         _hfed = false; 
      } 
      if (_hfed) { 
         _subscribeAttributes.insert(_FedHost); 
         _rtiAmbassador->subscribeObjectClassAttributes(_CFed, _subscribeAttributes); 
      } 


     // Subscribe Interaction Fire 
     try { _sIevent.Id = _rtiAmbassador->getInteractionClassHandle(L"HLAinteractionRoot.Fire.Event");
     } catch (rti1516e::NameNotFound&) { std::wcerr << L"Event" << L": NameNotFound!" << endl; _failed = 1; 
     } catch (rti1516e::Exception& e) { std::wcerr << e.what() << endl; _failed = 1; }

     try { _sIevent.FooId = _rtiAmbassador->getParameterHandle(_sIevent.Id, L"foo");
     } catch (rti1516e::NameNotFound&) { std::wcerr << L"foo" << L": NameNotFound!" << endl; _failed = 1; 
     } catch (rti1516e::Exception& e) { std::wcerr << e.what() << endl; _failed = 1; }

     // Checked after both lookups, so the log names each one that failed before the method gives
     // up. Nothing is subscribed with a handle that was not obtained.
     if (_failed) { std::wcerr << L"HLAinteractionRoot.Fire.Event: not known to the RTI, nothing published or subscribed" << endl; return 0; }
     _rtiAmbassador->subscribeInteractionClass(_sIevent.Id);
     _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); 
     // Both sets are reused for the next class. Without clearing, the HLAfederateHost handle
     // inserted above would be sent along with the Aircraft attributes.
     _publishAttributes.clear();
     _subscribeAttributes.clear();
     // Publish Object Plane
     try { _pOaircraft.Id = _rtiAmbassador->getObjectClassHandle(L"HLAobjectRoot.Aircraft");
     } catch (rti1516e::NameNotFound&) { std::wcerr << L"Aircraft" << L": NameNotFound!" << endl; _failed = 1; 
     } catch (rti1516e::Exception& e) { std::wcerr << e.what() << endl; _failed = 1; }

     try { _pOaircraft.SpeedId = _rtiAmbassador->getAttributeHandle(_pOaircraft.Id, L"speed");
     } catch (rti1516e::NameNotFound&) { std::wcerr << L"speed" << L": NameNotFound!" << endl; _failed = 1; 
     } catch (rti1516e::Exception& e) { std::wcerr << e.what() << endl; _failed = 1; }

     _publishAttributes.insert(_pOaircraft.SpeedId);
     // _failed is not reset between blocks, but each block returns when it is set, so it is 0
     // whenever a new block starts.
     if (_failed) { std::wcerr << L"HLAobjectRoot.Aircraft: not known to the RTI, nothing published or subscribed" << endl; return 0; }
     // Publishing has to precede registration of instances; the RTI refuses to register an object
     // of a class that the federate does not publish.
     _rtiAmbassador->publishObjectClassAttributes(_pOaircraft.Id, _publishAttributes);
     _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); 
     _publishAttributes.clear();
     _subscribeAttributes.clear();
     // Subscribe Object Watch
     try { _sOaircraft.Id = _rtiAmbassador->getObjectClassHandle(L"HLAobjectRoot.Aircraft");
     } catch (rti1516e::NameNotFound&) { std::wcerr << L"Aircraft" << L": NameNotFound!" << endl; _failed = 1; 
     } catch (rti1516e::Exception& e) { std::wcerr << e.what() << endl; _failed = 1; }

     try { _sOaircraft.SpeedId = _rtiAmbassador->getAttributeHandle(_sOaircraft.Id, L"speed");
     } catch (rti1516e::NameNotFound&) { std::wcerr << L"speed" << L": NameNotFound!" << endl; _failed = 1; 
     } catch (rti1516e::Exception& e) { std::wcerr << e.what() << endl; _failed = 1; }

     // Same class and attribute as the published side, but with its own record. _pOaircraft lists
     // the aircraft registered here and _sOaircraft those discovered from others.
     _subscribeAttributes.insert(_sOaircraft.SpeedId);
     if (_failed) { std::wcerr << L"HLAobjectRoot.Aircraft: not known to the RTI, nothing published or subscribed" << endl; return 0; }
     _rtiAmbassador->subscribeObjectClassAttributes(_sOaircraft.Id, _subscribeAttributes);
     _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); 
    return 1;
} 

//**********************************
int CorvaneAmbassador::registerObject(Cv_FedItem* fed, Cv_Entity* ent, void* ptr) 
{ 
   if (!fed || !ent) return 0; 
   // An external entity belongs to another federate, which publishes it itself.
   if (ent->isExternal()) return 0; // cannot publish external entity; 

 if (fed->isName("Plane")) { 
      // The has() test prevents a second registration of the same entity. Thanks to the
      // short-circuit, add() runs only if the RTI accepted the object.
      if (!fed->has(ent) && registerObject(L"Aircraft", char2wstring(buildEntityName(ent,"")), ent, ptr)) { 
         fed->add(ent); 
    } 
 } 
 return 0; 
} 

//**********************************
const char* CorvaneAmbassador::buildEntityName(Cv_Entity* ent, const char* prefix) 
{ 
   // Builds one of three labels, cut to 159 characters: for an entity "rover", prefix "red" gives
   // "red-rover", an empty prefix with catalogue "Drone" gives "Drone:rover", and with neither it
   // is "rover". A null entity gives an empty label.
   char* label = strGetNew(160); 
   const char* profile = ent && ent->db? ent->db->catalogName: NULL; 
   if (!ent) CLRSTR(label); 
   else if (GOTSTR(prefix)) snprintf(label, 160, "%s-%s", prefix, ent->getName()); 
   else if (GOTSTR(profile)) snprintf(label, 160, "%s:%s", profile, ent->getName()); 
   else snprintf(label, 160, "%s", ent->getName()); 
   return label; 
} 

//**********************************
int CorvaneAmbassador::registerObject(std::wstring cname, std::wstring oname, Cv_Entity* ent, void* ptr) 
{ 
   if (!_joined) return 0;
   try {
   if (cname == L"Aircraft") { 
      // At most five names are tried. A refused name is changed by incNameId() before the next
      // attempt.
      for (int _try = 0; _try < 5; _try++) { 
      // 0 means no answer yet. The callbacks set 1 for success or -1 for refusal, and both end the
      // wait loop below.
      _reserveOk = false; 
      _rtiAmbassador->reserveObjectInstanceName(oname);
      time_t _until = time(0) + 30; 
      while (!_reserveOk) { 
         // Leaves after 30 seconds or when the runtime stops, so a silent RTI cannot block the
         // program for ever.
         if (genRtcStopping() || time(0) > _until) { 
            puts("No answer to the name reservation: given up"); 
            return 0; 
         } 
         _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); 
      } 
      if (_reserveOk >0) { 
         // The RTI accepts this name only because the reservation succeeded. pair() links the new
         // handle with the entity and, for a new handle, makes it the current record.
         ObjectInstanceHandle& theObject = _pOaircraft.instances.pair(_rtiAmbassador->registerObjectInstance(_pOaircraft.Id, oname), ent, ptr);
         _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); 
         cv_rtc->networks->feditems.publish((int)_pOaircraft.Id.hash(), 
                                            (int)theObject.hash(), wstring2char(oname)); 
         // The entity takes the name under which the federation knows it. An entity "rover"
         // registered as "Drone:rover" is renamed, as is one whose first name was already taken.
         if (ent && strcmp(ent->getName(), wstring2char(oname)) != 0) ent->rename(wstring2char(oname)); 
         return 1; 
      } 
      std::wcerr << L"Cannot reserve Object Name: " << oname << endl; 
      if (fout) fprintf(fout, "Cannot reserve %s\n", wstring2char(oname)); 
      oname = incNameId(oname); 
      } 
      return 0; 
   } 
   } catch (rti1516e::Exception& e) { std::wcerr << e.what() << endl; return 0; }
   return 0;  // nothing to register
} 

//**********************************
int CorvaneAmbassador::registerObjects() 
{ 
   // Registration is left to the federate items, which are started here; without a network there
   // is nothing to start.
   if (cv_rtc->networks) cv_rtc->networks->feditems.start(); 
   return 1;
} 

//**********************************
int CorvaneAmbassador::registerLateObjects() 
{ 
   if (!cv_rtc->networks) return 0; 
   // Entity 104 is registered under the fixed name "rover" instead of one from buildEntityName().
   // The scenario must be loaded by now, as cvCurrentScenario is used directly.
   if (cvCurrentScenario->findEntity(104)) registerObject(L"Aircraft", L"rover", cvCurrentScenario->findEntity(104)); 
   return 1;
} 

//**********************************
Cv_Entity* CorvaneAmbassador::tryWith_Plane(Cv_Entity* entity)
{
   // Decides whether an entity may be published as a Plane: returning it accepts it, returning
   // null would keep it local. As written, each non-null entity is accepted.
   return entity; 
}

//**********************************
int CorvaneAmbassador::exportEntity(Cv_Entity* entity) 
{ 
   // Keeps out entities that are being created from a discovery, those built while the scenario
   // starts, and those owned by others. The entity itself must not be null.
   if (_discovering || (genRtcState() == RTC_Starting) || entity->isExternal()) return 0;

   if (tryWith_Plane(entity)) { 
      registerObject(L"Aircraft", char2wstring(buildEntityName(entity,"")), entity); 
      // Records the entity with the Plane item too, whose has() test in registerObject() looks for
      // it there.
      Cv_FedItem* fed = cv_rtc->networks->feditems.find("Plane"); 
      if (fed) fed->add(entity); 
   }
   return 1;
} 

//**********************************
void CorvaneAmbassador::inform(const char* msg) 
{ 
   if (cv_rtc) rtcInform("RTI", msg); 
} 

//**********************************
int CorvaneAmbassador::synchronize() 
{ 
   if (!callForSyncPoint("ReadyToRun")) return 0; 
   // Regulation is switched on before the wait below, using the lookahead that is current at this
   // moment.
   if (!cv_amb->_timeRegulating) cv_amb->setTimeRegulation(true); 
   // Wait for other federates to join. 
   _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); 
   puts("Master waiting for other Federates to join..."); 
   time_t _until = time(0) + 30; 
   // The count starts at 1, so one joining federate is enough to go on. After 30 seconds the loop
   // ends anyway and the method still returns 1.
   while (_numberOfFederates < 2) { 
      if (genRtcStopping() || time(0) > _until) { 
         puts("The other federates did not join: going on"); 
         break; 
      } 
      cvYield(); 
      _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); 
   } 
    return 1;
} 

//**********************************
int CorvaneAmbassador::requestUpdates() 
{ 
   return 0;
} 

//**********************************
int CorvaneAmbassador::callForSyncPoint(const char* label) 
{ 
   // No label means nothing to synchronise, which counts as success.
   if (ISEMPTY(label)) return 1; 
   std::wstring syncPointLabel = char2wstring(label); 
   std::wstring synchPointTag = L"123"; 
   // The size is in bytes, not characters, and leaves out the final null: three characters make 6
   // bytes where wchar_t has 2.
   VariableLengthData localTag(synchPointTag.c_str(), (int)(synchPointTag.size() * sizeof(wchar_t)));
   // Cleared before the request, so that an answer to an earlier label cannot end the wait for
   // this one.
   _syncPointOk = -1; 
   _rtiAmbassador->registerFederationSynchronizationPoint(syncPointLabel.c_str(), localTag);
   _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); 
   time_t _until = time(0) + 30; 
   while (_syncPointOk < 0) { 
      if (genRtcStopping() || time(0) > _until) { 
         puts("No answer to the synchronisation point: given up"); 
         break; 
      } 
      cvYield(); 
      _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); 
   } 
   // Covers both failures: 0 if the RTI refused the label, -1 if no answer came in time.
   if (_syncPointOk <= 0) { 
      printf("Cannot Register SyncPoint %s\n", label); 
      return 0; 
   } 
   return 1; 
} 

//**********************************
int CorvaneAmbassador::waitForSyncPoint() 
{ 
   _synchronized = false; 
   const char* label = "ReadyToRun"; 
   try { 
      // Reports that this federate is ready. The RTI sends the synchronised signal only when the
      // other participants have done the same, hence the wait below.
      _rtiAmbassador->synchronizationPointAchieved(char2wstring(label)); 
      puts("Achieved SyncPoint!"); 
   } catch (rti1516e::Exception&) { 
      printf("SyncPoint %s achieved failed\n", label); 
      // Leaves the flag at 0, so the next runtime() call comes back here and tries again.
      _synchronized = 0; 
      return 0; 
   } 
   _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); 
   puts("Waiting for RTI Sync Signal"); 
   time_t _until = time(0) + 30; 
   while (!_synchronized) { 
      if (genRtcStopping() || time(0) > _until) { 
         puts("No synchronisation signal: going on"); 
         break; 
      } 
      cvYield(); 
      _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); 
   } 
   printf("Signal %s received!\n", label); 
   // The wait may have taken many seconds; restarting the timer keeps that delay out of the
   // simulation clock.
   cv_rtc->timeStart(); // flush the delay counter 
   return 1; 
} 

//**********************************
void CorvaneAmbassador::_synchronizationPointRegistrationSucceeded(std::wstring const& label) 
{ 
   (void) label; 
   // Ends the wait in callForSyncPoint() with success. The label is ignored, as that method waits
   // for one request at a time.
   _syncPointOk = true; 
} 

//**********************************
void CorvaneAmbassador::_synchronizationPointRegistrationFailed(std::wstring const& label, SynchronizationPointFailureReason reason) 
{ 
   (void) label; (void) reason; 
   // 0 also ends that wait, since the loop runs only while the value is negative.
   _syncPointOk = false; 
} 

//**********************************
void CorvaneAmbassador::_announceSynchronizationPoint(std::wstring const& label, VariableLengthData const& theUserSuppliedTag) 
{ 
   (void) theUserSuppliedTag; 
   // Each announcement, whatever its label, makes the next runtime() call enter
   // waitForSyncPoint().
   _synchronized = false; 
   char* pt_name = strAlloc(wstring2char(label)); 
   // A joining federate makes itself known by a label that starts with "_slave_". This is what
   // moves _numberOfFederates beyond 1.
   if (strStartWith("_slave_", pt_name, 0)) { 
      _numberOfFederates++; 
      printf("Federate %s has joined\n", pt_name); 
   } 
   else printf("Announce SyncPoint: %s\n", pt_name); 
   free(pt_name); 
} 

//**********************************
void CorvaneAmbassador::_federationSynchronized(std::wstring const& label) 
{ 
   (void) label; 
   // Releases the loop in waitForSyncPoint().
   _synchronized = true; 
} 

//**********************************
void CorvaneAmbassador::_objectInstanceNameReservationSucceeded(std::wstring const& theObjectInstanceName) 
{ 
   (void) theObjectInstanceName; 
   _reserveOk =1; 
} 

//**********************************
void CorvaneAmbassador::_objectInstanceNameReservationFailed(std::wstring const& theObjectInstanceName) 
{ 
   (void) theObjectInstanceName; 
   // Negative rather than 0, because 0 would mean "no answer yet" and keep registerObject()
   // waiting.
   _reserveOk = -1; 
} 

//**********************************
void CorvaneAmbassador::setTimeConstrained(bool state) 
{ 
   try { 
      if (state) { 
         printf("Enable time constrained\n"); 
         _rtiAmbassador->enableTimeConstrained(); 
         // Set as soon as the request is accepted, while the RTI confirms later through
         // _timeConstrainedEnabled(). If the call throws, the flag keeps its old value.
         _timeConstrained = true; 
      } 
      else { 
         printf("Disable time constrained\n"); 
         _rtiAmbassador->disableTimeConstrained(); 
         _timeConstrained = false; 
      } 
   } catch (rti1516e::Exception& e) { std::wcerr << e.what() << endl; } 
   // Lets callbacks run for up to a second, which gives the confirmation a chance to arrive before
   // the caller goes on.
   _rtiAmbassador->evokeMultipleCallbacks(0.1, 1); 
} 

//**********************************
void CorvaneAmbassador::setTimeRegulation(bool state) 
{ 
   try { 
      if (state) { 
         printf("Enable time regulation\n"); 
         // The RTI takes the lookahead at this point: from now on the federate promises not to
         // send events earlier than its own time plus this value.
         _rtiAmbassador->enableTimeRegulation(_lookahead); 
         _timeRegulating = true; 
      } 
      else { 
         printf("Disable time regulation\n"); 
         _rtiAmbassador->disableTimeRegulation(); 
         _timeRegulating = false; 
      } 
   } catch (rti1516e::Exception& e) { std::wcerr << e.what() << endl; } 
   _rtiAmbassador->evokeMultipleCallbacks(0.1, 1); 
} 

//**********************************
void CorvaneAmbassador::_timeRegulationEnabled(LogicalTime const& theTime) 
{ 
   // The RTI tells at which logical time regulation takes effect, and the federate adopts it as
   // its current time.
   _rtiTime = theTime;
   _timeRegulating = true;
} 

//**********************************
void CorvaneAmbassador::_timeConstrainedEnabled(LogicalTime const& theTime) 
{ 
   _rtiTime = theTime;
   _timeConstrained = true;
} 

//**********************************
void CorvaneAmbassador::timeAdvanceRequest(LogicalTime& time) 
{ 
   // Lowered before the request and raised again by _timeAdvanceGrant(). If the request throws, no
   // grant will come, so it is raised at once and runtime() does not wait in vain.
   _bIsTimeGranted = false; 
   try { 
      _rtiAmbassador->timeAdvanceRequest(time); 
   } catch (rti1516e::Exception& e) { std::wcerr << e.what() << endl; _bIsTimeGranted = true; } 
} 

//**********************************
void CorvaneAmbassador::_timeAdvanceGrant(LogicalTime const& theTime) 
{ 
   _bIsTimeGranted = true; 
   // The granted time replaces the value that runtime() had set in advance.
   _rtiTime = theTime;
} 

//**********************************
VariableLengthData CorvaneAmbassador::constructTag(const char* str) 
{ 
   // The length includes the final null, so a receiver can read the tag as a C string: "entity-7"
   // is sent as 9 bytes.
   if (GOTSTR(str)) return VariableLengthData(str, strlen(str)+1); 
   else return VariableLengthData(0,0); 
} 

//**********************************
VariableLengthData CorvaneAmbassador::constructTag(Cv_Entity* entity) 
{ 
  // Construct an unused tag, just based on the entity's ID  
  char str[20]; 
  // The longest text, "entity-" followed by an 11-character negative int, takes 19 bytes with its
  // null and fits into the 20 available.
  if (entity) snprintf(str, sizeof str, "entity-%d", entity->getId()); 
  else CLRSTR(str); 
  return constructTag(str); 
} 

//**********************************
void CorvaneAmbassador::sendInteraction(int fid, int pid, ParameterHandleValueMap& parameters) 
{ 
  int useRegion = 0; 
  int useTime = true; 
  (void) useRegion; (void) useTime; 
  if (!_enabled) return; // nothing to send! 
  switch(fid) {
    // Plane defines no interaction to send, so the case is empty.
    case(122) : { // Plane
    } break;
    default: break; 
  } // switch
} 

//**********************************
void CorvaneAmbassador::updateObject(int fid, int pid, Cv_Entity* entity, AttributeHandleValueMap& attributes) 
{ 
  int useTime = true; 
  (void) useTime; 
  // Nothing is sent before the connection exists, nor when no attribute has been collected.
  if (!_enabled || attributes.size()==0) return; // nothing to update! 
  switch(fid) {
    case(122) : { // Plane
      if (pid == 6) { // HLAobjectRoot::Aircraft
        HLAinteger64Time _userTime(_rtiTime); 
        // An update must lie at least one lookahead after the current time. The 0.5 equals the
        // lookahead set in CorvaneAmbassadorReset(), so keep the two values in step.
        _userTime += HLAinteger64Interval(hlaMicroseconds(0.5)); // to avoid InvalidFederationTime
        VariableLengthData _userTag = constructTag(entity); 
   // attributes user code: 
useTime = false; 
        try { 
              // getHandle() without argument returns the current record, so the caller must have
              // looked up this entity's handle or paired it just before.
              _rtiAmbassador->updateAttributeValues(_pOaircraft.instances.getHandle(), attributes, _userTag, _userTime);
        } catch (rti1516e::InvalidLogicalTime&) { std::wcerr << L"InvalidLogicalTime: " << _userTime.toString() << endl; 
        } catch (rti1516e::Exception& e) { std::wcerr << e.what() << endl; } 
      }
    } break;
    default: break; 
  } // switch
} 

//**********************************
void CorvaneAmbassador::registerInstance(ObjectInstanceHandle const& theObject, ObjectClassHandle const& theObjectClass, 
                            std::wstring const& theObjectInstanceName) 
{ 
   Cv_Entity* ent = NULL; 
   // Aircraft Class
   if (theObjectClass == _sOaircraft.Id) {
       // Only the Watch item receives discovered aircraft. Its discover() may return an entity to
       // bind, and null is accepted.
       FedS_Watch* fed_object = (FedS_Watch*) cv_rtc->networks->find(TT_FedItem, "Watch");
       if (fed_object) ent = fed_object->discover(theObject, theObjectClass, theObjectInstanceName); 
   }

   printf("Having discovered: %s h(%d)\n", wstring2char(theObjectInstanceName), (int)theObject.hash()); 
   if (ent) printf("%d is bounded with Entity <%s>\n", (int)theObject.hash(), ent->getName()); 
   // Done for each discovered object, even of an unknown class or without an entity.
   cv_rtc->networks->feditems.discover((int)theObjectClass.hash(), (int)theObject.hash(), wstring2char(theObjectInstanceName)); 
} 

//**********************************
void CorvaneAmbassador::pair(ObjectInstanceHandle const& theObject, ObjectClassHandle const& theObjectClass, 
                std::wstring const& theObjectInstanceName) 
{ 
   for (int i=0; i<allHandles.nbElem(); i++) { 
      // One record per handle: a repeated handle updates its class and name in place.
      // _reflectAttributeValues() needs such a record and ignores objects that have none.
      if (allHandles[i]->objectHandle == theObject) { 
         allHandles[i]->objectClass = theObjectClass; 
         allHandles[i]->objectName = theObjectInstanceName; 
         return; 
      } 
   } 
   ObjInstDesc* itm = new ObjInstDesc; 
   itm->objectHandle = theObject; 
   itm->objectClass = theObjectClass; 
   itm->objectName = theObjectInstanceName; 
   allHandles.addElem(itm, MULTIPLE); 
} 

//**********************************
void CorvaneAmbassador::del(ObjectInstanceHandle const& theObject) 
{ 
   // Runs backwards because removing an element shifts the ones after it; going forwards would
   // skip the next one. There is no early exit, so duplicates go too.
   for (int i=allHandles.nbElem()-1; i>=0; i--) { 
      if (allHandles[i]->objectHandle == theObject) allHandles.delElem(i, MDELETE); 
   } 
} 

//**********************************
ObjInstDesc* CorvaneAmbassador::getDesc(ObjectInstanceHandle const& theObject) 
{ 
   for (int i=0; i<allHandles.nbElem(); i++) { 
      if (allHandles[i]->objectHandle == theObject) return allHandles[i]; 
   } 
   return NULL; 
} 

//**********************************
ObjInstDesc* CorvaneAmbassador::getDesc(const char* name) 
{ 
   // Converted once before the loop, as the stored names are wide strings.
   std::wstring wname = char2wstring(name); 
   for (int i=0; i<allHandles.nbElem(); i++) { 
      if (allHandles[i]->objectName == wname) return allHandles[i]; 
   } 
   return NULL; 
} 

//**********************************
ObjectHandleData* CorvaneAmbassador::retreiveData(ObjectInstanceHandle const& handle) 
{ 
   // Looks among the aircraft registered here first, then among the discovered ones. NULL means
   // that the handle is in neither list.
   ObjectHandleData* found = NULL; 
   // Aircraft 
    found = _pOaircraft.instances.get(handle);
    if (found) return found; 
   // Aircraft 
    found = _sOaircraft.instances.get(handle);
    if (found) return found; 
   return found; 
} 

//**********************************
void CorvaneAmbassador::registerLateInstances() 
{ 
   // Two passes over the same queue: objects whose name lacks "~{" are registered first, and those
   // that contain it follow. An object of the second kind can thus find the others already
   // present, whatever the order of arrival.
   for (int i=0; i<earlyDiscover.nbElem(); i++) { 
      ObjInstDesc* itm = earlyDiscover[i]; 
      if (itm->objectName.find(L"~{") == std::wstring::npos) 
         registerInstance(itm->objectHandle, itm->objectClass, itm->objectName); 
   } 
   for (int i=0; i<earlyDiscover.nbElem(); i++) { 
      ObjInstDesc* itm = earlyDiscover[i]; 
      if (itm->objectName.find(L"~{") != std::wstring::npos) 
         registerInstance(itm->objectHandle, itm->objectClass, itm->objectName); 
   } 
 // Emptied only after both passes, since the second still reads the queue. A later reset then
 // replays nothing twice.
 earlyDiscover.clean(MDELETE);  
} 

//**********************************
void CorvaneAmbassador::_receiveInteraction(
       InteractionClassHandle const& theInteraction,
       ParameterHandleValueMap const& theParameterValues,
       VariableLengthData const& theUserSuppliedTag)
{ 
  // Interactions that arrive in another state are dropped, not queued. Unlike attribute updates,
  // they are still accepted while paused.
  if (genRtcState() != RTC_Started && genRtcState() != RTC_Paused) return;
   if (theInteraction == _sIevent.Id) { // Event
     for (ParameterHandleValueMap::const_iterator i = theParameterValues.begin(); i != theParameterValues.end(); ++i) {
         if (i->first == _sIevent.FooId) {
            // Passes a pointer into the RTI's parameter map, which is valid only during this
            // callback.
            cv_rtc->networks->feditems.subscribe(123, 10, (void*)&(i->second)); // foo -> Fire
         }
     }
     // Sent after the loop, so the Fire item has received foo before it is told of the event
     // itself. It is sent even when the interaction carried no foo.
     cv_rtc->networks->feditems.subscribe(123, 9, (void*)&(theUserSuppliedTag)); // Event -> Fire
   }
} 

//**********************************
void CorvaneAmbassador::_reflectAttributeValues(
       ObjectInstanceHandle const& theObject,
       AttributeHandleValueMap const& theAttributeValues, 
       VariableLengthData const& theUserSuppliedTag) 
{ 
   // Stricter than _receiveInteraction(): values that arrive while paused are dropped.
   if (genRtcState() != RTC_Started) return;
   ObjInstDesc* desc = cv_amb->getDesc(theObject); 
   if (!desc) return;
   try { 
     // Aircraft ?
     if (desc->objectClass == _sOaircraft.Id) {
        int _RAircraft = 0;
        // Selects the object before its values are delivered. The subscribe() calls below carry no
        // handle, so the Watch item depends on this call to know which aircraft they belong to.
        cv_rtc->networks->feditems.focusOn(124, 11, (void*)&theObject); // Aircraft -> Watch
        for (AttributeHandleValueMap::const_iterator i = theAttributeValues.begin(); i != theAttributeValues.end(); ++i) {
            if (i->first == _sOaircraft.SpeedId) {
               cv_rtc->networks->feditems.subscribe(124, 12, (void*)&(i->second)); // speed -> Watch
               _RAircraft++;
            }  
        }  
        // The closing notice is sent only if at least one known attribute arrived, and after the
        // values have been passed on.
        if (_RAircraft) cv_rtc->networks->feditems.subscribe(124, 11, (void*)&(theUserSuppliedTag)); // Aircraft -> Watch
     }  

      } catch (rti1516e::Exception &e) { wcerr << e.what() << endl; } 
} 

//**********************************
void CorvaneAmbassador::_discoverObjectInstance(ObjectInstanceHandle const& theObject, ObjectClassHandle const& theObjectClass, 
                                   std::wstring const& theObjectInstanceName) 
{ 
   // Discoveries are stored while the runtime is idle, no scenario is loaded, or
   // CorvaneAmbassadorInit() is still at work. CorvaneAmbassadorReset() handles them later through
   // registerLateInstances().
   if ((genRtcState() == RTC_Idle) || cvCurrentScenario == NULL || cv_amb->_busy) {
    ObjInstDesc* itm = new ObjInstDesc; 
    itm->objectHandle = theObject; 
    itm->objectClass = theObjectClass; 
    itm->objectName = theObjectInstanceName; 
    earlyDiscover.addElem(itm, MULTIPLE); 
    printf("Early discover pooled: %s h(%d)\n", wstring2char(theObjectInstanceName), (int)theObject.hash()); 
   }
   else registerInstance(theObject, theObjectClass, theObjectInstanceName); 
} 

//**********************************
void CorvaneAmbassador::_removeObjectInstance(ObjectInstanceHandle const& theObject) 
{ 
 { FedS_Watch* fed_object = (FedS_Watch*) cv_rtc->networks->find(TT_FedItem, "Watch");
   if (fed_object) { 
      if (fed_object->remove(theObject)) printf("Having removed: %s h(%d)\n", fed_object->getName(), (int)theObject.hash()); 
   } 
   else printf("Cannot remove Watch h(%d)\n", (int)theObject.hash()); 
 }
   // Done whether or not the Watch item exists or knew the object, so the item list does not keep
   // a dead handle.
   cv_rtc->networks->feditems.remove((int)theObject.hash()); 
} 

//**********************************
void CorvaneAmbassador::_attributesInScope(ObjectInstanceHandle const& theObject, AttributeHandleSet const& theAttributes) 
{ 
   (void) theAttributes; 
   // Used only to print a readable name; an object without a record is shown by its hash.
   ObjInstDesc* desc = getDesc(theObject); 
   if (desc) printf("Attributes in Scope for <%s>\n", wstring2char(desc->objectName)); 
   else printf("Attributes in Scope for <h(%d)>\n", (int)theObject.hash()); 
} 

//**********************************
void CorvaneAmbassador::_attributesOutOfScope(ObjectInstanceHandle const& theObject, AttributeHandleSet const& theAttributes) 
{ 
   (void) theAttributes; 
   ObjInstDesc* desc = getDesc(theObject); 
   if (desc) printf("Attributes out of Scope for <%s>\n", wstring2char(desc->objectName)); 
   else printf("Attributes out of Scope for <h(%d)>\n", (int)theObject.hash()); 
} 

//**********************************
int CorvaneAmbassador::runtime() 
{ 
   // Only 0 leads to the wait, that is after an announcement. The initial -1 passes as true, so a
   // run without a synchronisation point is not held up.
   if (!_synchronized) { 
      waitForSyncPoint(); 
   } 
   // time to synchronize with RTI time... 
   HLAinteger64Time rtcTime(hlaMicroseconds(cv_rtc->getCurrentRealTime())); 
   HLAinteger64Time nextTime(_rtiTime); 
   nextTime += _lookahead; 
   // Time advances one lookahead per call, and only once the real clock has passed it. With
   // _rtiTime 2.0 and a lookahead of 0.5, a clock at 2.4 asks for nothing, while 2.6 asks for 2.5.
   // A clock at 4.0 also asks for just 2.5, and later calls catch up.
   if (rtcTime > nextTime) { 
      _rtiTime = nextTime; 
      // The RTI refuses a second request while one is pending, so an ungranted request is only
      // waited for.
      if (_bIsTimeGranted) timeAdvanceRequest(_rtiTime); 
      time_t _until = time(0) + 30; 
      // Holds the simulation step until the federation allows the new time, for at most about 30
      // seconds.
      while (!_bIsTimeGranted) { 
         if (genRtcStopping() || time(0) > _until) { 
            puts("No time advance grant: going on"); 
            break; 
         } 
         //cvYield(); 
         _rtiAmbassador->evokeMultipleCallbacks(0.001000,0.010000);
      } 
   } 

   // Fetches callbacks on every nth call at speed factor n. With factor 4 the counter goes 2, 3,
   // 4, 5, and the fifth value triggers the fetch and restarts at 1; with factor 1 each call
   // qualifies.
   if (++_tkcpt > genRtcSpeedFactor()) { 
      _tkcpt = 1; 
      if (_tick.canCycle()) _rtiAmbassador->evokeMultipleCallbacks(0.001000, 0.010000);
   } 
   return 1;
} 

//**********************************
int CorvaneAmbassador::disconnect() 
{ 
   if (_enabled) { 
      // Deletes the published aircraft while the federate is still a member; after resigning, the
      // RTI would refuse.
      _pOaircraft.instances.release();
      try { 
         if (_joined) _rtiAmbassador->resignFederationExecution(DELETE_OBJECTS);
         // Succeeds only for the last federate to leave. If others are still joined, the message
         // below is printed and the federation lives on.
         _rtiAmbassador->destroyFederationExecution(L"Corvane"); 
      } catch (rti1516e::FederatesCurrentlyJoined&) { 
         std::wcerr << L"Cannot Destroy Federation\n"; 
      } catch (rti1516e::Exception& e) { std::wcerr << e.what() << endl; } 
   } 
   // Cleared even when an RTI call above failed, so the ambassador counts as offline from here on.
   _enabled = 0; 
   _joined = 0; 
   return 1;
} 

PointTbl point_tbl_cgi[] = {{0, TT_Void, 0, "", "", TT_Void, 0}};

//**********************************
PointTbl*   CigiMgr::getPointTbl() { return point_tbl_cgi; }

//**********************************
const BatchTableRow* getBatchTbl() { return batch_tbl; }

//**********************************
Cv_Batch* createBatch(int id)
{
  (void) id; 
  return NULL;
}



//**********************************
ScenarioTableRow* getScenarioTbl() { return scenario_tbl; }


//**********************************
Scenario* createScenario(int id)
{
  // The id is not checked against scenario_tbl; an unknown one still gives a Scenario object.
  return new Scenario(id);
}

//**********************************
Scenario::~Scenario()
{
  // Runs the CLEAN phase while the Scenario part of the object still exists, before the base class
  // destructor takes over.
  init(CLEAN, NULL);
}

//**********************************
Cv_Entity* Scenario::createPlayer(int id)
{
  // 101 is the scenario "Basic" of scenario_tbl, and 103 is the player id that
  // Player::getPointTbl() expects.
  if (id == 101) return new Player(TT_Player, 103);
  return NULL;
}

//**********************************
Cv_Base* Player::createPoint(int type, int id, int ptype, int pid)
{
  int lid = id; 
  Ent_PntDef* pt; 

  if (copied) {  // get the original point 
    // A copied player has new point ids, but the functions written for the points are known by the
    // original ones. The point therefore keeps its own id and carries the original in sel_func.
    lid = genOriginalPointId(this, id);  // use original id 
  }

  pt = new Ent_PntDef(type, id, ptype, pid);
  pt->sel_func = lid; 
  return pt;
}

//**********************************
const PointRow* Player::getPointTbl()
{
  // The id test must agree with the one passed in Scenario::createPlayer(), otherwise the player
  // has no table.
  if (isId(103)) return point_tbl_103;
  return NULL;
}

//**********************************
Cv_Entity* Scenario::createEntity(const char* base_cl, const char* catalog, WCoord& pos, const char* name)
{
  // Entity is the only class that can be created by name; another name gives NULL.
  if (SAMESTR(base_cl, "Entity"))      return genBuilt(new Entity(catalog, pos, name));
  return NULL;
}

//**********************************
Cv_Entity* Scenario::createEntity(const char* base_cl, Cv_Entity* base, WCoord& pos, const char* name)
{
  if (base && SAMESTR(base_cl, "Entity")) {
     // A real Entity is cloned from the object itself. Another kind of base only lends its name,
     // which the overload above then uses as the catalogue name.
     if (base->type == TT_Entity) return genBuilt(new Entity(base, pos, name));
     else return createEntity(base_cl, base->getName(), pos, name);
  }
  return NULL;
}

//**********************************
Cv_Entity* Scenario::createEntity(const char* base_cl, int type, int id)
{
  // Used when type and id are known already. Unlike the other two overloads, it does not pass the
  // new object through genBuilt().
  if (SAMESTR(base_cl, "Entity"))      return new Entity(type, id);
  return NULL;
}

//**********************************
void setUserData(int id)
{
   Cv_Entity*    entity = NULL; 
   Cv_Component* compt  = NULL; 
   Cv_Component* simlk  = NULL; 
   Cv_Component* glscp  = NULL; 
   Cv_DataModel* dmodl  = NULL; 
   Cv_Logic*     logic  = NULL; 
   Cv_Knowledge* know   = NULL; 
   Cv_BehaveTree* btree = NULL; 

   (void) id; (void) entity; (void) compt; (void) simlk; (void) glscp; (void) dmodl; (void) logic; (void) know; (void) btree; 
  if (id == 101) { // === Scn(Basic) ===
     // === Ent(rover) === 
     entity = cvCurrentScenario->findEntity("rover");
     // The component and data model are searched inside the entity, so both depend on "rover"
     // being present in the scenario.
     if (entity) compt = (Cv_Component*) entity->find(TT_Component, "FxTick");
     if (entity) dmodl = (Cv_DataModel*) entity->find(TT_DataModel, "FxData");
  }
}

//**********************************
Cv_Base* Entity::createPoint(int type, int id, int ptype, int pid)
{
  int lid = id; 
  Ent_PntDef* pt; 

  if (copied) {  // get the original point 
    // Same rule as in Player::createPoint(): own id for the point, original id for choosing its
    // function.
    lid = genOriginalPointId(this, id);  // use original id 
  }

  pt = new Ent_PntDef(type, id, ptype, pid);
  pt->sel_func = lid; 
  return pt;
}

//**********************************
const PointRow* Entity::getPointTbl()
{
  if (isId(104)) return point_tbl_104;
  if (isId(117)) return point_tbl_117;
  if (isId(105)) return point_tbl_105;
  return NULL;
}

//********************************** 
Entity::Entity(Cv_Entity* base, const char* nname) :
   Cv_Entity(base, nname)
{
  // A constructor cannot return an error, so a failed build is logged and reported, and the object
  // stays without initiation or ADD_ENTITY notice. The null tests in the message matter because
  // printing a null string with %s is undefined.
  if (!buildFrom(base, Cv_Entity::pos)) {
     char msg[100];
     snprintf(msg, sizeof msg, "Cannot create Entity(%s) from Base<%s>\n", nname?nname:"", base?base->getName():"NULL");
     if (fout) fputs(msg, fout);
     cv_rtc->inform("Error", msg);
   } 
   else { 
     // base can be used here because buildFrom() returns 0 for a null base. The notice goes out
     // last, when the entity has been initiated and reset. The qualified call runs the base class
     // version of resetEntity(), not an override.
     initiateEntity(noEvent, base->scenario, true); 
     Cv_Entity::resetEntity(); 
     inform(ADD_ENTITY, scenario); 
   } 
} 

//********************************** 
Entity::Entity(Cv_Entity* base, WCoord& npos, const char* nname) :
   Cv_Entity(base, npos, nname)
{
  // Same sequence as above, but at the given position; npos may come back converted, see
  // buildFrom().
  if (!buildFrom(base, npos)) {
     char msg[100];
     snprintf(msg, sizeof msg, "Cannot create Entity(%s) from Base<%s>\n", nname?nname:"", base?base->getName():"NULL");
     if (fout) fputs(msg, fout);
     cv_rtc->inform("Error", msg);
   } 
   else { 
     initiateEntity(noEvent, base->scenario, true); 
     Cv_Entity::resetEntity(); 
     inform(ADD_ENTITY, scenario); 
   } 
} 

//********************************** 
Entity::Entity(Entity* base, const char* nname) :
   Cv_Entity(base, nname)
{
  if (!buildFrom(base, Cv_Entity::pos)) {
     char msg[100];
     snprintf(msg, sizeof msg, "Cannot create Entity(%s) from Base<%s>\n", nname?nname:"", base?base->getName():"NULL");
     if (fout) fputs(msg, fout);
     cv_rtc->inform("Error", msg);
  } 
   else { 
     initiateEntity(noEvent, base->scenario, true); 
     Cv_Entity::resetEntity(); 
     inform(ADD_ENTITY, scenario); 
   } 
} 

//********************************** 
Entity::Entity(Entity* base, WCoord& npos, const char* nname) :
   Cv_Entity(base, npos, nname)
{
  if (!buildFrom(base, npos)) {
     char msg[100];
     snprintf(msg, sizeof msg, "Cannot create Entity(%s) from Base<%s>\n", nname?nname:"", base?base->getName():"NULL");
     if (fout) fputs(msg, fout);
     cv_rtc->inform("Error", msg);
   } 
   else { 
     initiateEntity(noEvent, base->scenario, true); 
     Cv_Entity::resetEntity(); 
     inform(ADD_ENTITY, scenario); 
   } 
} 

//**********************************
Entity::Entity(const char* catg, const char* nname) : 
   Cv_Entity(catg, nname) 
{
  // Built from a catalogue name there is no base entity, so the scenario is the current one
  // instead of base->scenario.
  if (!buildFrom(catg, Cv_Entity::pos)) {
     char msg[100];
     snprintf(msg, sizeof msg, "Cannot create Entity(%s) from Catalog<%s>\n", nname?nname:"", catg?catg:"NULL");
     if (fout) fputs(msg, fout);
     cv_rtc->inform("Error", msg);
   } 
   else { 
     initiateEntity(noEvent, cvCurrentScenario, true); 
     Cv_Entity::resetEntity(); 
     inform(ADD_ENTITY, scenario); 
   } 
} 

//**********************************
Entity::Entity(const char* catg, WCoord& npos, const char* nname) : 
   Cv_Entity(catg, npos, nname) 
{
  if (!buildFrom(catg, npos)) {
     char msg[100];
     snprintf(msg, sizeof msg, "Cannot create Entity(%s) from Catalog<%s>\n", nname?nname:"", catg?catg:"NULL");
     if (fout) fputs(msg, fout);
     cv_rtc->inform("Error", msg);
  } 
   else { 
     initiateEntity(noEvent, cvCurrentScenario, true); 
     Cv_Entity::resetEntity(); 
     inform(ADD_ENTITY, scenario); 
   } 
} 

//********************************** 
Entity::Entity(Cv_Entity* base, Cv_Entity* parent, WCoord& npos) :
   Cv_Entity(base, npos, NULL)
{
  // Must be set before buildFrom(), which reads master to fill member_of and to add this entity to
  // the unit's members.
  master = parent;
  if (!buildFrom(base, npos)) {
     char msg[100];
     snprintf(msg, sizeof msg, "Cannot create Entity from Base<%s>\n", base?base->getName():"NULL");
     if (fout) fputs(msg, fout);
     cv_rtc->inform("Error", msg);
  } 
   else { 
      initiateEntity(noEvent, base->scenario, true); 
      Cv_Entity::resetEntity(); 
      inform(ADD_ENTITY, scenario); 
   } 
} 

//**********************************
Entity::Entity(const char* catg, Cv_Entity* parent, WCoord& npos) : 
   Cv_Entity(catg, npos, NULL) 
{
  // Same order as in the clone version: the parent has to be known before the entity is built.
  master = parent;
  if (!buildFrom(catg, npos)) {
     char msg[100];
     snprintf(msg, sizeof msg, "Cannot create Entity from Catalog<%s>\n", catg?catg:"NULL");
     if (fout) fputs(msg, fout);
     cv_rtc->inform("Error", msg);
  } 
  else { 
     initiateEntity(noEvent, cvCurrentScenario, true); 
     Cv_Entity::resetEntity(); 
     inform(ADD_ENTITY, scenario); 
   } 
} 

//********************************** 
void Entity::updateGUI(Cv_Entity* base, const char* catg, const char* mess) 
{ 
   EvtData evt_dt; 
   // Clears the whole event first, so fields that are not set below hold zero.
   memset(&evt_dt, 0, sizeof evt_dt); 

   evt_dt.new_ent.x = pos.x;  
   evt_dt.new_ent.y = pos.y;  
   evt_dt.new_ent.z = pos.z;  
   evt_dt.new_ent.id = db->id;   
   // -1 tells the receiver that the entity has no export slot, and unit 0 below that it belongs to
   // no unit.
   evt_dt.new_ent.slot = getExport()? getExport()->slot: -1; 
   evt_dt.new_ent.unit = ((isMember() && master)? master->getId(): 0); 
   putFieldText(evt_dt.new_ent.name, sizeof evt_dt.new_ent.name, getName());  
   // A clone names the entity it was copied from, so base must not be null with "_CloneEnt". Other
   // messages send a class name, "Entity" if there is no base.
   if (strEqual(mess, "_CloneEnt")) putFieldText(evt_dt.new_ent.base, sizeof evt_dt.new_ent.base, base->getName()); 
   else putFieldText(evt_dt.new_ent.base, sizeof evt_dt.new_ent.base, (base && base->db? base->db->baseClassName(): "Entity")); 
   // The first one available wins: the given catalogue, then that of the base, then "default".
   putFieldText(evt_dt.new_ent.catg, sizeof evt_dt.new_ent.catg, (catg? catg: (base && base->db && base->db->catalogName? base->db->catalogName: "default"))); 
   simEvents.push(mess, "", &evt_dt, 0, 0);  
} 

//********************************** 
int Entity::buildFrom(Cv_Entity* base, WCoord& lpos)
{
   WCoord ipos; 
   // Converts in place. lpos is a reference, so the caller's position is in XYZ afterwards.
   if (lpos.ctype == WC_LLA) lpos.convertToXYZ(); 
   if (!base || !db) return 0; 
   if (base->type == TT_Entity) { 
      Cv_Scenario* scen = base->scenario; 
      if (!scen) return 0; 
      // Resets the slot to the value that stands for none, before the entity is added to the
      // scenario.
      if (db->exportRec) db->exportRec->slot = -1; 
      // For a unit, keeps how far the clone lies from its base, so that the members can be moved
      // by the same amount.
      if (isUnit()) ipos.set(lpos.x-base->pos.x, lpos.y-base->pos.y, lpos.z-base->pos.z); 
      initPos(lpos);
      scen->entities.add(scen->entities.build(this, db, scen)); 
      pos = lpos; updateExport(true); 
      if (getExport()) getExport()->member_of = master? master->getId(): 0;
      if (getExport()) getExport()->is_frozen = 0;
      relink();
      if (isUnit()) { 
         // The unit is announced before its members are created, so their messages, which carry
         // the unit's id, arrive after it.
         updateGUI(base, NULL, "_CloneEnt"); 
         for (int i=0; i<base->members.nbElem(); i++) { 
            Cv_Entity* mbr_base = base->members.get(i); 
            // Each member keeps its place in the formation. With a base at (1000,0,0) and a clone
            // at (1500,200,0) the shift is (500,200,0), and a member at (1010,5,0) moves to
            // (1510,205,0).
            WCoord npos = mbr_base->pos; 
            npos.x += ipos.x; npos.y += ipos.y; npos.z += ipos.z; 
            // The constructor calls buildFrom() again, so a member that is itself a unit brings
            // its own members along.
            Entity* nent = new Entity(mbr_base, this, npos); 
            // The member may already have added itself through its master; UNIQ keeps the list
            // free of a second entry.
            if (nent->db) members.addElem(nent, UNIQ); 
         } 
      }    
      else updateGUI(base, NULL, "_CloneEnt"); 
      if (isMember() && master) { 
         master->members.addElem(this, UNIQ); 
      } 
      if (base->db) db->setCatalog(base->db->catalogName); 
   }  
   // Outside the type test, so a base of another type is exported too. The call does nothing
   // without a federation.
   CorvaneAmbassadorExport(this); 
   return 1; 
} 

//**********************************
int Entity::buildFrom(const char* catg, WCoord& lpos) 
{
   WCoord ipos; 
   if (lpos.ctype == WC_LLA) lpos.convertToXYZ(); 
   Cv_Scenario* scen = cvCurrentScenario; 
   // Needs both the entity's own record and a loaded scenario; 0 makes the constructor report the
   // failure.
   if (!db || !scen) return 0; 
   // The catalogue is set before build() is called with db, whereas the clone version takes over
   // its base's catalogue at the end.
   db->setCatalog(catg); 
   // add it to the current scenario 
   if (db->exportRec) db->exportRec->slot = -1; 
   initPos(lpos);
   scen->entities.add(scen->entities.build(this, db, scen)); 
   pos = lpos; updateExport(true); 
   if (getExport()) getExport()->member_of = master? master->getId(): 0; 
   if (getExport()) getExport()->is_frozen = 0;
   relink();
   // With no base, the GUI message carries "Entity" as base class and catg as catalogue.
   updateGUI(NULL, catg, "_NewEnt"); 
   if (isMember() && master) { 
      master->members.addElem(this, UNIQ); 
   } 
   CorvaneAmbassadorExport(this); 
   return 1; 
} 

//**********************************
void Entity::remoteControl(EvtData& data)
{
    // raiseEvent() takes the address of the value, so it is copied into a local variable first.
    float val = data.action.f1;  
    switch (data.action.oper) { 
       case EA_UpdSpeed: {
          setSpeed(data.action.f1, 0); 
          raiseEvent("_ManualSpeed", T_Float, &val, 0); 
       } break; 
       case EA_UpdVS: {
          // Entities without dynamics ignore the order. Vertical speed is also set without an
          // event, unlike speed, heading, altitude, pitch and roll.
          if (getDyn()) getDyn()->setVerticalSpeed(data.action.f1, 0); 
       } break; 
       case EA_UpdHeading: {
          setHeading(data.action.f1, 0); 
          // Heading and altitude are targets to hold, so the autopilot is switched on. Pitch and
          // roll below are direct attitude orders and switch it off.
          if (getDyn()) getDyn()->switchAutoPilot(ON); 
          raiseEvent("_ManualHeading", T_Float, &val, 0); 
       } break; 
       case EA_UpdAltitude: { 
          if (getDyn()) getDyn()->setAltitude(data.action.f1); 
          if (getDyn()) getDyn()->switchAutoPilot(ON); 
          // The event is raised even if the entity has no dynamics and the altitude could not be
          // applied.
          raiseEvent("_ManualAltitude", T_Float, &val, 0); 
       } break; 
       case EA_UpdPitch: {
          if (getDyn()) getDyn()->setPitch(data.action.f1); 
          if (getDyn()) getDyn()->switchAutoPilot(OFF); 
          raiseEvent("_ManualPitch", T_Float, &val, 0);  
       } break; 
       case EA_UpdRoll: {
          if (getDyn()) getDyn()->setRoll(data.action.f1); 
          if (getDyn()) getDyn()->switchAutoPilot(OFF); 
          raiseEvent("_ManualRoll", T_Float, &val, 0);  
       } break; 
       case EA_UpdPosition: { 
          // The only order that uses two values, f1 and f2.
          genMoveEntity(this, data.action.f1, data.action.f2); 
       } break;
    }
}

//**********************************
Ent_PntDef::Ent_PntDef(int type, int id, int ptype, int pid) :
    Cv_Point(type, id, ptype, pid),
    sel_func(id)
{
}


//**********************************
Cv_MshMatl* createMshMatl(MeshRep* mesh_db)
{
   (void) mesh_db; 
   // This and the four factories after it return NULL, as no mesh or wind classes are defined
   // here.
   Cv_MshMatl* mesh= NULL;
   return mesh;
}


//**********************************
Cv_MshProx* createMshProx(MeshRep* mesh_db)
{
   (void) mesh_db; 
   Cv_MshProx* mesh= NULL;
   return mesh;
}


//**********************************
Cv_MshUser* createMshUser(MeshRep* mesh_db)
{
   (void) mesh_db; 
   Cv_MshUser* mesh= NULL;
   return mesh;
}


//**********************************
Cv_WindArea* createWindArea(WindArea* wind_db)
{
   (void) wind_db; 
   Cv_WindArea* wind= NULL;
   return wind;
}


//**********************************
Cv_WindTube* createWindTube(WindTube* wind_db)
{
   (void) wind_db; 
   Cv_WindTube* wind= NULL;
   return wind;
}

//**********************************
void globalInit(int _phase, MData* _mdata);  // in the code file

const GeneratedEngine* generatedEngine()
{
   // One static table that is filled again with the same values on each call. The pointer returned
   // stays valid for the whole run, so the caller must not free it.
   static GeneratedEngine table; 
   table.databaseName = curr_db; 
   table.autostart = autostart; 
   table.runtimeSetup = runtimeSetup; 
   // The lambda picks the overload without argument; getRuntimePath() also exists with a file
   // name.
   table.getRuntimePath = []() -> const char* { return getRuntimePath(); }; 
   table.rtEntPoolSize = rtEntPoolSize; 
   table.sgEvtPoolSize = sgEvtPoolSize; 
   table.autorun = autorun; 
   table.createWorld = genCreateWorld; 
   table.scenarioTable = scenario_tbl; 
   // The function returns Scenario* while the entry returns Cv_Scenario*. Function pointers do not
   // convert between the two, so the lambda does the conversion.
   table.createScenario = [](int id) -> Cv_Scenario* { return createScenario(id); }; 
   table.logicTable = logic_tbl; 
   table.createLogic = createLogic; 
   table.knowledgeTable = knowledge_tbl; 
   table.createKnowledge = createKnowledge; 
   table.btreeTable = btree_tbl; 
   table.createBhvNode = createBhvNode; 
   table.getSnapshotPath = getSnapshotPath; 
   table.getDatabasePath = getDatabasePath; 
   table.modelTable = model_tbl; 
   table.createModel = createModel; 
   table.getGraphTbl = getGraphTbl; 
   table.createGraph = createGraph; 
   table.createMshMatl = createMshMatl; 
   table.createMshProx = createMshProx; 
   table.createMshUser = createMshUser; 
   table.createWindArea = createWindArea; 
   table.createWindTube = createWindTube; 
   table.globalInit = globalInit; 
   table.createPlanPoint = createPlanPoint; 
   table.getBatchTbl = getBatchTbl; 
   table.createBatch = createBatch; 
   table.getPatternTbl = getPatternTbl; 
   table.createPattern = createPattern; 
   table.createNetwork = createNetwork; 
   table.getSocketTbl = getSocketTbl; 
   table.createSocket = createSocket; 
   // The three federate entries let the runtime drive the ambassador: state changes, leaving and
   // reset. Joining has no entry, because autorun() does it.
   table.federateState = CorvaneAmbassadorState; 
   table.federateExit = CorvaneAmbassadorExit; 
   table.federateReset = CorvaneAmbassadorReset; 
   table.getFederateTbl = getFederateTbl; 
   table.createFederate = createFederate; 
   return &table; 
}

