

/*
 * Supplies the tables, factories and settings that connect the Slide test to the engine, along
 * with the code that builds entities at run time. generatedEngine gathers the tables and function
 * pointers into one static record, and the engine turns ids from those tables into objects through
 * the create functions. Table rows and factory tests repeat the same literal ids, so both must
 * change together. Runtime entities follow a fixed path: constructor, buildFrom, initiateEntity,
 * resetEntity, then the ADD_ENTITY notice. Much of that path relies on the globals cv_rtc and
 * cvCurrentScenario.
 */
#include "./test_path_slide_hdr.h"

// #include "map_features.h.h"  (compiled into the engine)
// #include "map_features.h.h"  (compiled into the engine)
// #include "map_features.h.h"  (compiled into the engine)
// #include "feature_zone.h.h"  (compiled into the engine)
// #include "search_ptn.h.h"  (compiled into the engine)
#include "basic_dyn.h"
#include "array.cpp"

extern Cv_RTC* cv_rtc;

// Bound during static initialisation, before main runs, so preferences() must already return a
// valid object at that stage. A reference cannot be rebound later.
Preferences& prefs = *preferences();

OpenGlLib* hmi_draw = NULL;
const char* curr_db = "test_path_slide";

// Expands to code that names _mdata, so it works just inside functions that have a parameter or
// variable of that name. A null _mdata gives NULL.
#define udata() (_mdata?_mdata->data:NULL) 
// gEvent() is evaluated twice, once for the test and once for the access, so both calls must give
// the same event.
#define edata() (gEvent()?gEvent()->data:NULL) 
#define ename() (gEvent()?gEvent()->name:NULL) 
// The expansion has no outer parentheses. To reach a field, wrap it first, as in
// (_udata(T))->field; otherwise the arrow binds before the cast.
#define _udata(x) (x*)udata() // simplifier 
#define _edata(x) (x*)edata() // simplifier 
// These function-like macros replace any later empty call with the same name, such as from() or
// group(). Coming after the includes, they leave the declarations in those headers untouched.
#define owner() _owner 
#define from()  _from 
#define to()    _to 
#define group() _group 
#define graph() cv_rtc->graphs // Cv_GraphMgr* 
#define pattern() cv_rtc->patterns // Cv_PatternMgr* 
// Needs a scen() method in scope, whereas cTerrain() reads the global scenario and works in free
// functions, provided that pointer is set.
#define terrain() scen()->terrain // Cv_Terrain* 
#define cTerrain() cvCurrentScenario->terrain.db // TerrainRep* 



//**********************************
void Cv_SqlDb::init() {}
void Cv_SqlDb::create() {}
void Cv_SqlDb::clean() {}



//==================================
RoutineTbl routine_tbl[] = {
	{1, 94, "Wait", "Entity" },
	{1, 95, "SensorOn", "Entity" },
	{1, 96, "SensorOff", "Entity" },
	{1, 97, "Goto", "Entity" },
	{1, 98, "StartTrajectory", "Entity" },
	{1, 99, "EndTrajectory", "Entity" },
	{0, 0, "", "" }
};

//**********************************
Cv_PlanPoint* createPlanPoint(int id, Cv_Entity* owner)
{
  // The ids 94 to 99 mirror the rows of routine_tbl, and each is passed on as the routine's lid. A
  // new routine needs a row there and a test here.
  if (id == 94) return new Wait_Rtn(94, owner);
  if (id == 95) return new SensorOn_Rtn(95, owner);
  if (id == 96) return new SensorOff_Rtn(96, owner);
  if (id == 97) return new Goto_Rtn(97, owner);
  if (id == 98) return new StartTrajectory_Rtn(98, owner);
  if (id == 99) return new EndTrajectory_Rtn(99, owner);
  // An id outside the table, such as 93, ends up here, so the caller must handle NULL.
  return NULL;
}

// ==================================== 
void hud_display() {} 
// The HMI callbacks have empty bodies, so drawing, mouse and keyboard calls can be made without
// any effect.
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
   // Returning true tells Windows that the event was handled, so Ctrl+C no longer ends the process
   // through the default handler. For a console close event the system still ends the process once
   // the handler returns.
   return true; 
} 

//================================== 
void autorun()
{
   // Installed first, so a Ctrl+C during the remaining start-up steps already goes to
   // myCtrlHandler.
   SetConsoleCtrlHandler(myCtrlHandler, true); 

   // Create the HLA root manager and connect to the federation if specified 
   if (cv_rtc && cv_rtc->rtc_shm) wordStore(&cv_rtc->rtc_shm->batch, genStartsBatch()); 

   // Runs after the batch flag has been stored in shared memory, so option handling can already
   // see that flag.
   genApplyOptions(); 

}

//================================== 
Database* getDatabase()
{
   return genDatabase();
}

//================================== 
const char* getDatabasePath()
{
  return "<database>/test_path_slide"; 
}

//================================== 
const char* getRuntimePath()
{
  // The static is initialised on the first call, so later changes to the environment variable are
  // not noticed.
  static const char* rtpath = getenv("CORVANE_RT_DIR"); 
  if (!rtpath) { 
     // The fallback is stored in the same static, so this branch is taken at most once in ordinary
     // sequential use. The test is for null, so a variable that is set but empty would not be
     // replaced.
     rtpath = "<install>/bin";
  } 
  return rtpath; 
}

//================================== 
const char* getRuntimePath(const char* file)
{
  // Joins directory and file with one slash and does not look for a slash already there. With the
  // fallback directory, "a.cfg" becomes "<install>/bin/a.cfg".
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
  // Converts to 0 in the int return type; generatedEngine passes the function itself to the
  // engine, not this value.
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
  return 100;
}

//================================== 
const char* getSnapshotPath()
{
  // Read once and then cached, in the same way as getRuntimePath, with its own variable and
  // fallback directory.
  static const char* snpath = getenv("CORVANE_SNAP_DIR"); 
  if (!snpath) { 
     snpath = "<install>/Data/Snap";
  } 
  return snpath; 
}

//================================== 
int sgEvtPoolSize(const char* mode)
{
   // The size depends on the mode name: 50 for "sim", 10 for "gui" and 0 for other names.
   if (SAMESTR(mode, "sim")) return 50;
   if (SAMESTR(mode, "gui")) return 10;
   return 0;
}

//==================================
MapFeatureMgr* createFeature(const char* name)
{
  // The five accepted names share one factory and pass the name through, so this list works as a
  // filter: a feature type missing here is refused with NULL.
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
  // This overload is chosen by a name argument; the other createSprite takes a table row and an
  // object. Both return NULL.
  return NULL;
}



//==================================
const BatchTableRow batch_tbl[] = {
	{0, 0, "" }
};



//==================================
ScenarioTableRow scenario_tbl[] = {
	{1, 33, "Slide" },
	{0, 0, "" }
};

//==================================
const PointRow Entity::point_tbl_44[] = {
	{0, TT_Void, 0, "", "", TT_Void, 0}
};

// One table per entity id, selected in Entity::getPointTbl. The single row with 0 in front marks
// the end, so a walk over it finds no points.
const PointRow Entity::point_tbl_34[] = {
	{0, TT_Void, 0, "", "", TT_Void, 0}
};

const PointRow Player::point_tbl_43[] = {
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
  // Agrees with logic_tbl, which holds just its closing row. A real row added there needs a branch
  // here, or its id will still produce NULL.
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
  // The behaviour tree table is empty as well, so there is no id for which a node would be built.
  return NULL;
}





//==================================
const ModelTableRow model_tbl[] = {
	{1, 51, "Dynamic" },
	{1, 60, "Others" },
	{1, 68, "Sensors" },
	{1, 73, "State" },
	{1, 78, "Weapons" },
	{0, 0, "" }
};



//==================================
const ModelTableRow Dynamic_Mdl::datamodel_tbl[] = {
	{0, 0, "" }
};



//==================================
const ModelTableRow Dynamic_Mdl::component_tbl[] = {
	{1, 55, "LinearDyn" },
	{0, 0, "" }
};



//==================================
const ModelTableRow Dynamic_Mdl::simulink_tbl[] = {
	{0, 0, "" }
};

//**********************************
Cv_Component* Dynamic_Mdl::createSimulink(int id)
{
  (void) id;
  return NULL;
}



//==================================
const ModelTableRow Dynamic_Mdl::glstudio_tbl[] = {
	{0, 0, "" }
};

//**********************************
Cv_Component* Dynamic_Mdl::createGlStudio(int id)
{
  (void) id;
  return NULL;
}

// scen() gives the engine's scenario type, which lacks this ply(), hence the cast. It requires the
// current object to be a Scenario of this program, and a null scenario is not tested for.
Player* Dynamic_Mdl::ply() { return ((Scenario*)scen())->ply(); }

//**********************************
Cv_DataModel* Dynamic_Mdl::createDataModel(int id)
{
  (void) id;
  return NULL;
}

//**********************************
Cv_Component* Dynamic_Mdl::createComponent(int id)
{
  // Matches the LinearDyn row in component_tbl. The new object belongs to the caller, since the
  // model keeps no pointer to it.
  if (id == 55) return new LinearDyn(55);
  return NULL;
}




//==================================
const ModelTableRow Others_Mdl::datamodel_tbl[] = {
	{0, 0, "" }
};



//==================================
const ModelTableRow Others_Mdl::component_tbl[] = {
	{1, 65, "MotionSlide" },
	{0, 0, "" }
};



//==================================
const ModelTableRow Others_Mdl::simulink_tbl[] = {
	{0, 0, "" }
};

//**********************************
Cv_Component* Others_Mdl::createSimulink(int id)
{
  (void) id;
  return NULL;
}



//==================================
const ModelTableRow Others_Mdl::glstudio_tbl[] = {
	{0, 0, "" }
};

//**********************************
Cv_Component* Others_Mdl::createGlStudio(int id)
{
  (void) id;
  return NULL;
}

Player* Others_Mdl::ply() { return ((Scenario*)scen())->ply(); }

//**********************************
Cv_DataModel* Others_Mdl::createDataModel(int id)
{
  (void) id;
  return NULL;
}

//**********************************
Cv_Component* Others_Mdl::createComponent(int id)
{
  // Matches the MotionSlide row, id 65, in this model's component table.
  if (id == 65) return new MotionSlide(65);
  return NULL;
}




//==================================
const ModelTableRow Sensors_Mdl::datamodel_tbl[] = {
	{0, 0, "" }
};



//==================================
const ModelTableRow Sensors_Mdl::component_tbl[] = {
	{0, 0, "" }
};



//==================================
const ModelTableRow Sensors_Mdl::simulink_tbl[] = {
	{0, 0, "" }
};

//**********************************
Cv_Component* Sensors_Mdl::createSimulink(int id)
{
  (void) id;
  return NULL;
}



//==================================
const ModelTableRow Sensors_Mdl::glstudio_tbl[] = {
	{0, 0, "" }
};

//**********************************
Cv_Component* Sensors_Mdl::createGlStudio(int id)
{
  (void) id;
  return NULL;
}

Player* Sensors_Mdl::ply() { return ((Scenario*)scen())->ply(); }

//**********************************
Cv_DataModel* Sensors_Mdl::createDataModel(int id)
{
  (void) id;
  return NULL;
}

//**********************************
Cv_Component* Sensors_Mdl::createComponent(int id)
{
  (void) id;
  // Returning NULL here lets the global createComponent move on to the next model in its search.
  return NULL;
}




//==================================
const ModelTableRow State_Mdl::datamodel_tbl[] = {
	{1, 77, "PtfStatus" },
	{0, 0, "" }
};



//==================================
const ModelTableRow State_Mdl::component_tbl[] = {
	{1, 74, "Export" },
	{0, 0, "" }
};



//==================================
const ModelTableRow State_Mdl::simulink_tbl[] = {
	{0, 0, "" }
};

//**********************************
Cv_Component* State_Mdl::createSimulink(int id)
{
  (void) id;
  return NULL;
}



//==================================
const ModelTableRow State_Mdl::glstudio_tbl[] = {
	{0, 0, "" }
};

//**********************************
Cv_Component* State_Mdl::createGlStudio(int id)
{
  (void) id;
  return NULL;
}

Player* State_Mdl::ply() { return ((Scenario*)scen())->ply(); }

//**********************************
Cv_DataModel* State_Mdl::createDataModel(int id)
{
  // PtfStatus is constructed without an id, unlike Export below, so 77 serves purely to select the
  // class.
  if (id == 77) return new PtfStatus();
  return NULL;
}

//**********************************
Cv_Component* State_Mdl::createComponent(int id)
{
  // Matches the Export row. The entity code copes with a missing export by testing getExport()
  // before use.
  if (id == 74) return new Export(74);
  return NULL;
}




//==================================
const ModelTableRow Weapons_Mdl::datamodel_tbl[] = {
	{0, 0, "" }
};



//==================================
const ModelTableRow Weapons_Mdl::component_tbl[] = {
	{0, 0, "" }
};



//==================================
const ModelTableRow Weapons_Mdl::simulink_tbl[] = {
	{0, 0, "" }
};

//**********************************
Cv_Component* Weapons_Mdl::createSimulink(int id)
{
  (void) id;
  return NULL;
}



//==================================
const ModelTableRow Weapons_Mdl::glstudio_tbl[] = {
	{0, 0, "" }
};

//**********************************
Cv_Component* Weapons_Mdl::createGlStudio(int id)
{
  (void) id;
  return NULL;
}

Player* Weapons_Mdl::ply() { return ((Scenario*)scen())->ply(); }

//**********************************
Cv_DataModel* Weapons_Mdl::createDataModel(int id)
{
  (void) id;
  return NULL;
}

//**********************************
Cv_Component* Weapons_Mdl::createComponent(int id)
{
  (void) id;
  return NULL;
}


//**********************************
Cv_Model* createModel(int id)
{
  // The ids repeat those in model_tbl. They are model ids, so passing a component id such as 55
  // gives NULL.
  if (id == 51) return new Dynamic_Mdl(51);
  if (id == 60) return new Others_Mdl(60);
  if (id == 68) return new Sensors_Mdl(68);
  if (id == 73) return new State_Mdl(73);
  if (id == 78) return new Weapons_Mdl(78);
  return NULL;
}

//**********************************
Cv_DataModel* createDataModel(int id)
{
   // Asks each model in turn until one recognises the id. For 77, Dynamic, Others and Sensors
   // return NULL, State creates a PtfStatus, and Weapons is skipped. The first match wins, so data
   // model ids must be unique across models.
   Cv_DataModel* found = NULL;
   if (!found) { 
      // The model is a local and is destroyed at the closing brace, while the object it created
      // lives on the heap. A created object must therefore not keep a pointer back to this model.
      Dynamic_Mdl model(51);
      found = model.createDataModel(id);
   } 
   if (!found) { 
      Others_Mdl model(60);
      found = model.createDataModel(id);
   } 
   if (!found) { 
      Sensors_Mdl model(68);
      found = model.createDataModel(id);
   } 
   if (!found) { 
      State_Mdl model(73);
      found = model.createDataModel(id);
   } 
   if (!found) { 
      Weapons_Mdl model(78);
      found = model.createDataModel(id);
   } 
   return found;
}

//**********************************
Cv_Component* createComponent(int id)
{
   // Uses the same search as createDataModel. Id 55 is found at the first model, 74 at the fourth,
   // and an unknown id builds and destroys all five models before NULL is returned.
   Cv_Component* found = NULL;
   if (!found) { 
      Dynamic_Mdl model(51);
      found = model.createComponent(id);
   } 
   if (!found) { 
      Others_Mdl model(60);
      found = model.createComponent(id);
   } 
   if (!found) { 
      Sensors_Mdl model(68);
      found = model.createComponent(id);
   } 
   if (!found) { 
      State_Mdl model(73);
      found = model.createComponent(id);
   } 
   if (!found) { 
      Weapons_Mdl model(78);
      found = model.createComponent(id);
   } 
   return found;
}





//==================================
const GraphTableRow graph_tbl[] = {
	{1, 85, "slider_performance" },
	{0, 0, "" }
};




//**********************************
const GraphTableRow* getGraphTbl() { return graph_tbl; }

//==================================
class Cv_GenGraph : public Cv_Graph
{
  public:
    // The subclass exists to supply createCurves, through which the base class obtains curve
    // objects by id.
    Cv_GenGraph(int id): Cv_Graph(id) {}
    Cv_Curves* createCurves(int id) override;
};

//**********************************
Cv_Graph* createGraph(int id)
{
  // The id is not checked against graph_tbl, so an object comes back even for an id with no row.
  return new Cv_GenGraph(id);
}

//**********************************
Cv_Curves* Cv_GenGraph::createCurves(int id)
{
  // Ids 88 and 86 are the curve sets known here. The test ignores which graph is asking, so a
  // second graph could obtain them too.
  if (id == 88) return new Cv_Curves(88);
  if (id == 86) return new Cv_Curves(86);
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
    Cv_Formation* createFormation(int id) override;
};

//**********************************
Cv_Pattern* createPattern(int id)
{
  // Like createGraph, this accepts any id, although pattern_tbl has no real rows.
  return new Cv_GenPattern(id);
}

//**********************************
Cv_Formation* Cv_GenPattern::createFormation(int id)
{
  (void) id; 
  // No formation is built for any id, so a pattern made above has to work without one.
  return NULL;
}



//**********************************
int Net::init(int _phase, MData* _mdata) 
{ 
   // The base handles every phase, including the CLEAN phase sent by the destructor, so local
   // set-up or release added here must test _phase itself.
   Cv_Network::init(_phase, _mdata); 

   // Reports 1 regardless of what the base call returned.
   return 1; 
} 

//**********************************
Cv_Network* createNetwork()
{
   Cv_Network* network = new Net(0); 

   // Both managers are attached before the network is handed out, so code holding it can call dis
   // and cigi without waiting for a later set-up step.
   network->dis  = new DisMgr; 
   network->cigi = new CigiMgr; 

   return network; 
}



//==================================
SocketTbl socket_tbl[] = {
	{0, 0, NULL }
};

//**********************************
const SocketTbl* getSocketTbl()
{
  // Returns a table with just a closing row rather than NULL, so a reader can walk it without a
  // special case.
  return socket_tbl;
}

//**********************************
Cv_Socket* createSocket(int id, Cv_Network* net)
{
  (void) id; (void) net; 
  return NULL;
}

Cv_FedItem* createFederate(int id, Cv_Network* net) { (void) id; (void) net; return NULL; }
// Returns NULL, not an empty table as the socket getter does, so a reader must test the pointer
// before walking rows.
const FedTbl* getFederateTbl() { return NULL; }

// The federation hooks are empty. Three of them, state, exit and reset, are still placed in the
// engine table so that calls through it have a valid target.
void CorvaneAmbassadorInit() {}
void CorvaneAmbassadorExit() {}
void CorvaneAmbassadorStop() {}
void CorvaneAmbassadorReset() {}
void CorvaneAmbassadorState(int) {}
void CorvaneAmbassadorReflect(int) {}
void CorvaneAmbassadorExport(Cv_Entity*) {}

// Lies outside the class as a plain global, and its single row ends the table at once.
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
  // Builds a Scenario for whatever id it gets; scenario_tbl lists 33, and createPlayer is where
  // that number is tested.
  return new Scenario(id);
}

//**********************************
Scenario::~Scenario()
{
  // Runs while the object is still a Scenario, so the call resolves to Scenario::init and cleans
  // up before the base destructor takes over.
  init(CLEAN, NULL);
}

//**********************************
Cv_Entity* Scenario::createPlayer(int id)
{
  // Maps scenario id 33 to player id 43, the number Player::getPointTbl tests for.
  if (id == 33) return new Player(TT_Player, 43);
  return NULL;
}

//**********************************
Cv_Base* Player::createPoint(int type, int id, int ptype, int pid)
{
  int lid = id; 
  Ent_PntDef* pt; 

  // A copied entity has its own point ids, while the choice of condition code depends on the
  // original id. If, say, copied point 1205 came from point 61, lid becomes 61.
  if (copied) {  // get the original point 
    lid = genOriginalPointId(this, id);  // use original id 
  }

  // The point keeps the id it was asked for, and its constructor first sets sel_func to that id.
  // The next line replaces it with the looked-up one.
  pt = new Ent_PntDef(type, id, ptype, pid);
  pt->sel_func = lid; 
  return pt;
}

//**********************************
const PointRow* Player::getPointTbl()
{
  // isId compares the original id, so a copied player still gets table 43.
  if (isId(43)) return point_tbl_43;
  return NULL;
}

//**********************************
Cv_Entity* Scenario::createEntity(const char* base_cl, const char* catalog, WCoord& pos, const char* name)
{
  // The entity is passed through genBuilt before it is returned, because its constructor cannot
  // report failure by a return value.
  if (SAMESTR(base_cl, "Entity"))      return genBuilt(new Entity(catalog, pos, name));
  return NULL;
}

//**********************************
Cv_Entity* Scenario::createEntity(const char* base_cl, Cv_Entity* base, WCoord& pos, const char* name)
{
  if (base && SAMESTR(base_cl, "Entity")) {
     // buildFrom does its cloning work for bases of type TT_Entity. Another kind of base takes the
     // else branch, where its name is used as a catalog name.
     if (base->type == TT_Entity) return genBuilt(new Entity(base, pos, name));
     else return createEntity(base_cl, base->getName(), pos, name);
  }
  return NULL;
}

//**********************************
Cv_Entity* Scenario::createEntity(const char* base_cl, int type, int id)
{
  // Uses the constructor that runs init and skips buildFrom, so the result is not passed through
  // genBuilt as in the runtime overloads.
  if (SAMESTR(base_cl, "Entity"))      return new Entity(type, id);
  return NULL;
}

//**********************************
void setUserData(int id)
{
   // The void casts below keep the compiler quiet about locals that a given scenario does not
   // need.
   Cv_Entity*    entity = NULL; 
   Cv_Component* compt  = NULL; 
   Cv_Component* simlk  = NULL; 
   Cv_Component* glscp  = NULL; 
   Cv_DataModel* dmodl  = NULL; 
   Cv_Logic*     logic  = NULL; 
   Cv_Knowledge* know   = NULL; 
   Cv_BehaveTree* btree = NULL; 

   (void) id; (void) entity; (void) compt; (void) simlk; (void) glscp; (void) dmodl; (void) logic; (void) know; (void) btree; 
  if (id == 33) { // === Scn(Slide) ===
     // === Ent(follower) === 
     entity = cvCurrentScenario->findEntity("follower");
     // The entity may be absent, so each lookup tests it again. compt is overwritten by each find,
     // so it holds the Export result once the group has finished.
     if (entity) compt = (Cv_Component*) entity->find(TT_Component, "LinearDyn");
     if (entity) compt = (Cv_Component*) entity->find(TT_Component, "MotionSlide");
     if (entity) compt = (Cv_Component*) entity->find(TT_Component, "Export");
     if (entity) dmodl = (Cv_DataModel*) entity->find(TT_DataModel, "PtfStatus");
     // === Ent(slider) === 
     entity = cvCurrentScenario->findEntity("slider");
     // Repeats the lookups for the second entity, using the same variables, so nothing found for
     // the follower is kept.
     if (entity) compt = (Cv_Component*) entity->find(TT_Component, "LinearDyn");
     if (entity) compt = (Cv_Component*) entity->find(TT_Component, "MotionSlide");
     if (entity) compt = (Cv_Component*) entity->find(TT_Component, "Export");
     if (entity) dmodl = (Cv_DataModel*) entity->find(TT_DataModel, "PtfStatus");
  }
}

//**********************************
Cv_Base* Entity::createPoint(int type, int id, int ptype, int pid)
{
  int lid = id; 
  Ent_PntDef* pt; 

  // Follows the same rule as Player::createPoint: the point's own id for the object, the original
  // id for sel_func.
  if (copied) {  // get the original point 
    lid = genOriginalPointId(this, id);  // use original id 
  }

  pt = new Ent_PntDef(type, id, ptype, pid);
  pt->sel_func = lid; 
  return pt;
}

//**********************************
const PointRow* Entity::getPointTbl()
{
  // Ids 44 and 34 have tables; for another id the result is NULL, not an empty table.
  if (isId(44)) return point_tbl_44;
  if (isId(34)) return point_tbl_34;
  return NULL;
}

//********************************** 
Entity::Entity(Cv_Entity* base, const char* nname) :
   Cv_Entity(base, nname)
{
  // The base constructor has already set pos, and buildFrom receives it by reference, so a
  // conversion to XYZ there changes this entity's own position.
  if (!buildFrom(base, Cv_Entity::pos)) {
     char msg[100];
     // snprintf cuts the text to 99 characters plus the terminator, so a long name shortens the
     // message instead of overrunning the buffer. The null tests matter, because a null base is
     // one of the failures reported here.
     snprintf(msg, sizeof msg, "Cannot create Entity(%s) from Base<%s>\n", nname?nname:"", base?base->getName():"NULL");
     if (fout) fputs(msg, fout);
     cv_rtc->inform("Error", msg);
   } 
   else { 
     // base can be used without a test because buildFrom returns 0 for a null base, which would
     // have led to the other branch.
     initiateEntity(noEvent, base->scenario, true); 
     // The qualified name calls the base version directly, bypassing any override. It comes before
     // the ADD_ENTITY notice, so listeners hear of an entity that has been reset.
     Cv_Entity::resetEntity(); 
     inform(ADD_ENTITY, scenario); 
   } 
} 

//********************************** 
Entity::Entity(Cv_Entity* base, WCoord& npos, const char* nname) :
   Cv_Entity(base, npos, nname)
{
  // npos belongs to the caller, and buildFrom converts geodetic coordinates in place. A caller
  // that passes a WC_LLA position should expect it to hold XYZ afterwards.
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
  // The Entity* converts to Cv_Entity* here, so this form and the Cv_Entity* constructor run the
  // same buildFrom.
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
  // Selects the catalog overload of buildFrom, which works on the current scenario because there
  // is no base entity to supply one.
  if (!buildFrom(catg, Cv_Entity::pos)) {
     char msg[100];
     snprintf(msg, sizeof msg, "Cannot create Entity(%s) from Catalog<%s>\n", nname?nname:"", catg?catg:"NULL");
     if (fout) fputs(msg, fout);
     cv_rtc->inform("Error", msg);
   } 
   else { 
     // cvCurrentScenario is known to be set here, since buildFrom returns 0 without it.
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
  // Must be set before buildFrom, which reads master for the export's member_of field and to add
  // this entity to the parent's member list.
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
  // As in the clone version, the parent has to be in place first, or the build would record 0 as
  // the owner.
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
   // Clears the whole event first, so fields that are not set below go out as zero rather than
   // stack contents.
   memset(&evt_dt, 0, sizeof evt_dt); 

   evt_dt.new_ent.x = pos.x;  
   evt_dt.new_ent.y = pos.y;  
   evt_dt.new_ent.z = pos.z;  
   // Reads db without a test; both buildFrom overloads return early when db is null, before they
   // reach this call.
   evt_dt.new_ent.id = db->id;   
   // A slot of -1 means there is no export record, which keeps it apart from slot 0.
   evt_dt.new_ent.slot = getExport()? getExport()->slot: -1; 
   // Zero is sent for an entity outside any unit, so a unit's id must not be 0 for the two cases
   // to differ.
   evt_dt.new_ent.unit = ((isMember() && master)? master->getId(): 0); 
   putFieldText(evt_dt.new_ent.name, sizeof evt_dt.new_ent.name, getName());  
   // A clone event reads base->getName() directly and so needs a non-null base. The catalog route
   // passes a null base with "_NewEnt" and takes the else branch, giving "Entity".
   if (strEqual(mess, "_CloneEnt")) putFieldText(evt_dt.new_ent.base, sizeof evt_dt.new_ent.base, base->getName()); 
   else putFieldText(evt_dt.new_ent.base, sizeof evt_dt.new_ent.base, (base && base->db? base->db->baseClassName(): "Entity")); 
   // The catalog name is chosen in order: the argument, then the base's own catalog, then
   // "default".
   putFieldText(evt_dt.new_ent.catg, sizeof evt_dt.new_ent.catg, (catg? catg: (base && base->db && base->db->catalogName? base->db->catalogName: "default"))); 
   simEvents.push(mess, "", &evt_dt, 0, 0);  
} 

//********************************** 
int Entity::buildFrom(Cv_Entity* base, WCoord& lpos)
{
   WCoord ipos; 
   // Converts before the null tests, so the caller's coordinates are changed even if the build
   // then returns 0. The offsets below are plain subtractions and need XYZ values.
   if (lpos.ctype == WC_LLA) lpos.convertToXYZ(); 
   if (!base || !db) return 0; 
   if (base->type == TT_Entity) { 
      Cv_Scenario* scen = base->scenario; 
      if (!scen) return 0; 
      // Clears the slot before the entity is built into the scenario, so the clone does not keep a
      // slot number from its source.
      if (db->exportRec) db->exportRec->slot = -1; 
      // The shift from the old unit to the new one. With the base at (100, 200, 0) and the target
      // at (150, 180, 0), ipos is (50, -20, 0).
      if (isUnit()) ipos.set(lpos.x-base->pos.x, lpos.y-base->pos.y, lpos.z-base->pos.z); 
      initPos(lpos);
      scen->entities.add(scen->entities.build(this, db, scen)); 
      // The position is assigned before updateExport, so the export is refreshed with the new
      // place rather than the old one.
      pos = lpos; updateExport(true); 
      if (getExport()) getExport()->member_of = master? master->getId(): 0;
      if (getExport()) getExport()->is_frozen = 0;
      relink();
      if (isUnit()) { 
         // The unit is announced before its members are created, so its event is pushed ahead of
         // theirs.
         updateGUI(base, NULL, "_CloneEnt"); 
         for (int i=0; i<base->members.nbElem(); i++) { 
            Cv_Entity* mbr_base = base->members.get(i); 
            // Works on a copy, so the original member does not move. With the shift (50, -20, 0),
            // a member at (110, 205, 0) is cloned at (160, 185, 0); the formation keeps its shape
            // without rotation.
            WCoord npos = mbr_base->pos; 
            npos.x += ipos.x; npos.y += ipos.y; npos.z += ipos.z; 
            // The constructor calls buildFrom again for the member, so a member that is itself a
            // unit has its own members cloned in turn.
            Entity* nent = new Entity(mbr_base, this, npos); 
            // A clone without db failed to build and is left out. The new member may already have
            // added itself through master, and UNIQ is what asks for a single entry.
            if (nent->db) members.addElem(nent, UNIQ); 
         } 
      }    
      else updateGUI(base, NULL, "_CloneEnt"); 
      if (isMember() && master) { 
         master->members.addElem(this, UNIQ); 
      } 
      if (base->db) db->setCatalog(base->db->catalogName); 
   }  
   return 1; 
} 

//**********************************
int Entity::buildFrom(const char* catg, WCoord& lpos) 
{
   WCoord ipos; 
   if (lpos.ctype == WC_LLA) lpos.convertToXYZ(); 
   Cv_Scenario* scen = cvCurrentScenario; 
   if (!db || !scen) return 0; 
   // The catalog is set before the entity is built into the scenario, whereas the clone route sets
   // it as its last step.
   db->setCatalog(catg); 
   // add it to the current scenario 
   if (db->exportRec) db->exportRec->slot = -1; 
   initPos(lpos);
   scen->entities.add(scen->entities.build(this, db, scen)); 
   // Position first, then the export refresh, and after that the export fields are filled in. Each
   // access tests getExport() because an entity may have none.
   pos = lpos; updateExport(true); 
   if (getExport()) getExport()->member_of = master? master->getId(): 0; 
   if (getExport()) getExport()->is_frozen = 0;
   relink();
   updateGUI(NULL, catg, "_NewEnt"); 
   // Membership needs both the flag and a parent, so an entity created without master is not added
   // to a list.
   if (isMember() && master) { 
      master->members.addElem(this, UNIQ); 
   } 
   return 1; 
} 

//**********************************
void Entity::remoteControl(EvtData& data)
{
    // A local copy is needed because raiseEvent takes an address.
    float val = data.action.f1;  
    switch (data.action.oper) { 
       case EA_UpdSpeed: {
          setSpeed(data.action.f1, 0); 
          raiseEvent("_ManualSpeed", T_Float, &val, 0); 
       } break; 
       // Vertical speed changes the dynamics alone: no event is raised and the autopilot state is
       // left as it was.
       case EA_UpdVS: {
          if (getDyn()) getDyn()->setVerticalSpeed(data.action.f1, 0); 
       } break; 
       case EA_UpdHeading: {
          setHeading(data.action.f1, 0); 
          // Heading and altitude commands switch the autopilot on, while pitch and roll commands
          // switch it off.
          if (getDyn()) getDyn()->switchAutoPilot(ON); 
          raiseEvent("_ManualHeading", T_Float, &val, 0); 
       } break; 
       case EA_UpdAltitude: { 
          if (getDyn()) getDyn()->setAltitude(data.action.f1); 
          if (getDyn()) getDyn()->switchAutoPilot(ON); 
          // The event is raised even when getDyn() returned null and no altitude was applied.
          raiseEvent("_ManualAltitude", T_Float, &val, 0); 
       } break; 
       case EA_UpdPitch: {
          if (getDyn()) getDyn()->setPitch(data.action.f1); 
          // Follows setPitch under its own null test, so an entity without dynamics skips both and
          // still raises its event.
          if (getDyn()) getDyn()->switchAutoPilot(OFF); 
          raiseEvent("_ManualPitch", T_Float, &val, 0);  
       } break; 
       case EA_UpdRoll: {
          if (getDyn()) getDyn()->setRoll(data.action.f1); 
          if (getDyn()) getDyn()->switchAutoPilot(OFF); 
          raiseEvent("_ManualRoll", T_Float, &val, 0);  
       } break; 
       case EA_UpdPosition: { 
          // Uses two values, f1 and f2, and raises no event here. An operation with no case in the
          // switch is ignored.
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
   // No custom material class is supplied, so the result is NULL for any mesh; the proximity,
   // user, wind area and wind tube factories below do the same.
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
   // One static record serves every call, so the returned address stays the same and remains valid
   // until the program ends. The fields are simply assigned again each time.
   static GeneratedEngine table; 
   table.databaseName = curr_db; 
   table.autostart = autostart; 
   table.runtimeSetup = runtimeSetup; 
   // The lambda calls the version of getRuntimePath without arguments, leaving the overload that
   // takes a file name out of the table.
   table.getRuntimePath = []() -> const char* { return getRuntimePath(); }; 
   table.rtEntPoolSize = rtEntPoolSize; 
   table.sgEvtPoolSize = sgEvtPoolSize; 
   table.autorun = autorun; 
   table.createWorld = genCreateWorld; 
   // Some tables are stored as direct pointers and others, such as graphs and batches, through
   // getter functions, so the two kinds of field are read differently.
   table.scenarioTable = scenario_tbl; 
   // createScenario returns Scenario*, and a function pointer type does not convert between return
   // types. The lambda performs the upcast to Cv_Scenario*.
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
   table.federateState = CorvaneAmbassadorState; 
   table.federateExit = CorvaneAmbassadorExit; 
   table.federateReset = CorvaneAmbassadorReset; 
   // Returned as pointer to const, so callers can read the record but not replace its entries.
   return &table; 
}

