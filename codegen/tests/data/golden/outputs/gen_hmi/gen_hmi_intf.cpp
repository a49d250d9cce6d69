

/*
 * Supplies the engine with the tables, factories and window callbacks of the gen_hmi database.
 * generatedEngine() collects most of them in one static table of pointers, and the engine reaches
 * the code through that table. hmi_setup() registers the GLUT callbacks, which pass keys, mouse
 * moves and size changes on to cv_rtc->hmi and cv_rtc->sprites. The create functions turn an id or
 * name into a new object and return NULL for one they don't know, while Scenario creates players
 * and entities. An Entity is built from a base entity or a catalog name: buildFrom() places it in
 * the scenario and tells the GUI, then the constructor initiates, resets and announces it.
 */
#include "./gen_hmi_hdr.h"

#define _HMI
#define HMI_ENABLED // Deprecated !
#include <cv_hmi.h>
#include "hmi_horizon.h"
#include "hmi_label.h"
#include "basic_dyn.h"
#include "array.cpp"

// Defined elsewhere. Most callbacks below use it without a test, so they need a live engine
// object; hmi_reshape, hmi_close and autorun test it first.
extern Cv_RTC* cv_rtc;

// The reference is bound during static initialization, so preferences() must already work before
// main() starts and must not return NULL.
Preferences& prefs = *preferences();

// Stays NULL until hmi_setup() copies the pointer held by cv_rtc->hmi.
OpenGlLib* hmi_draw = NULL;
AllSprites s;        // deprecated, use hmi below
// Both names reach the same object. Inside hmi_animate() a local pointer called hmi hides this
// alias.
AllSprites& hmi = s; // alias
const char* curr_db = "gen_hmi";

// Works only where a parameter named _mdata is in scope; a NULL _mdata gives NULL, so callers of
// init(phase, NULL) get no data pointer.
#define udata() (_mdata?_mdata->data:NULL) 
#define edata() (gEvent()?gEvent()->data:NULL) 
#define ename() (gEvent()?gEvent()->name:NULL) 
// A plain cast with no type check: the phase or event being handled must tell which type the data
// has.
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
  return NULL;
}

extern void hmi_display(); // generated in _code.cpp
extern void hmi_on_event(int panel, int window, int phase); // generated in _code.cpp

// ==================================== 
void hmi_animate() 
{ 
   // Spaces out the window position check. The first call finds 0, checks, sets 5 and leaves 4;
   // the next four calls count down to 0, so the check runs on every fifth call.
   static int count = 0; 
   Cv_Hmi* hmi = cv_rtc->hmi; 

   // glutPostRedisplay() and glutGet() act on the current window, so the HMI window must be
   // selected before them.
   glutSetWindow(hmi->win); 
   glutPostRedisplay();

   if (!count) {  // check if the window has been moved 
    // get the actual position 
      int x = glutGet(GLUT_WINDOW_X);
      int y = glutGet(GLUT_WINDOW_Y);
      // compare with the stored one 
      if (x != hmi->init_x || 
        y != hmi->init_y)
      {  // update 
      // Store the new position so that the next check sees no difference and the sprite manager is
      // told once per move.
      hmi->init_x = x; 
      hmi->init_y = y;
     // call the sprite manager callback 
      cv_rtc->sprites->windowMoved(x, y);
      } 
      count = 5; 
   }  
   count--; 
} 

// ==================================== 
void hmi_visible(int state) 
{ 
  // The idle callback drives the redraws, so removing it while the window is hidden stops them; it
  // is put back when the window shows again.
  if (state == GLUT_VISIBLE) {   
  glutIdleFunc(hmi_animate); 
  } 
  else { 
  glutIdleFunc(NULL); 
  }  
} 

// ==================================== 
void hmi_reshape(int width, int height) 
{ 
  // Without an engine or HMI object the resize is ignored, and the viewport and projection keep
  // their former values.
  if (cv_rtc && cv_rtc->hmi) { 
     cv_rtc->hmi->resize(width, height); 
     cv_rtc->sprites->resize(); 

     glViewport(0, 0, width, height); 
     glMatrixMode(GL_PROJECTION); 
     glLoadIdentity(); 
     // One drawing unit is one pixel with the origin at the bottom left: an 800 by 600 window
     // spans x 0 to 800 and y 0 to 600. GLUT mouse positions count y from the top instead.
     gluOrtho2D(0, width, 0, height); 
     // Go back to the modelview matrix, or later transforms would change the projection set just
     // above.
     glMatrixMode(GL_MODELVIEW); 
     // Posts a redraw at once rather than waiting for the next idle call, and may also pick up a
     // changed window position.
     hmi_animate(); 
  } 
} 

// ====================================  
void hmi_close(int v) 
{ 
   (void) v; 
   // the engine's step ends the run and destroys the window 
   if (cv_rtc && cv_rtc->hmi) cv_rtc->hmi->closeAsked = 1; 
} 

// ==================================== 
void hmi_keyboard(unsigned char ch, int x, int y)  
{  
  (void) x; (void) y; 
  // glutGetModifiers() is meaningful only during an input callback, so the key states are stored
  // here for code that runs later. They are updated even when the key itself is dropped below.
  cv_rtc->hmi->keybd.alt = (glutGetModifiers() & GLUT_ACTIVE_ALT); 
  cv_rtc->hmi->keybd.ctrl = (glutGetModifiers() & GLUT_ACTIVE_CTRL); 

  cv_rtc->hmi->keybd.shift = (glutGetModifiers() & GLUT_ACTIVE_SHIFT); 
  // hmi_mouse() raises this flag. If it is still up, one key is swallowed and the flag lowered, so
  // the next key gets through.
  if (cv_rtc->hmi->silentKeyboard()) { 
      cv_rtc->hmi->silentKeyboard(false); 
      return; // a key after a press 
  } 
  cv_rtc->hmi->keyboard(ch); 

  switch (ch) { 
  // A zero character requests closing, after the HMI has already received it. With _NIMBREL
  // defined the case does nothing.
  case 0: 
#ifndef _NIMBREL 
  hmi_close(0); 
#endif 
  break;  
  } 
} 

// ==================================== 
void hmi_wheel(int delta, int x, int y) 
{ 
  cv_rtc->hmi->mouseWheel(delta, x, y); 
} 

// ==================================== 
void hmi_mouse(int button, int state, int x, int y) 
{ 
  cv_rtc->hmi->keybd.alt = (glutGetModifiers() & GLUT_ACTIVE_ALT);   
  cv_rtc->hmi->keybd.ctrl = (glutGetModifiers() & GLUT_ACTIVE_CTRL);  
  cv_rtc->hmi->keybd.shift = (glutGetModifiers() & GLUT_ACTIVE_SHIFT); 
  // Raised before the wheel test below, so wheel steps as well as presses and releases silence the
  // next key.
  cv_rtc->hmi->silentKeyboard(true); 

  switch (button) { 
     // Wheel notches can arrive as buttons 3 and 4, with a down and an up state each. Counting
     // just the down state gives one step per notch, and the return keeps the wheel away from
     // mouseDown().
     case 3: if (state == GLUT_DOWN) hmi_wheel(1, x, y); 
        return; 
     case 4: if (state == GLUT_DOWN) hmi_wheel(-1, x, y); 
        return; 
  }

  cv_rtc->hmi->mouseDown(button, state, x, y); 
  cv_rtc->sprites->windowState(1); 
} 

// ==================================== 
void hmi_motion(int x, int y) 
{ 
  cv_rtc->hmi->mouseMove(x, y); 
} 

// ==================================== 
void hmi_passive_motion(int x, int y) 
{ 
  cv_rtc->hmi->mousePassiveMove(x, y); 
} 

// ==================================== 
void hmi_menu(int item) 
{ 
  switch (item) {  
  // Same request as the zero key: hmi_close() merely sets a flag, so the menu callback returns
  // before the window goes away.
  case QUIT: 
#ifndef _NIMBREL 
  hmi_close(0); 
#endif 
  break;  
  } 
} 

// ==================================== 
void hmi_setup() 
{
  cv_rtc->hmi->dx = cv_rtc->hmi->dy = 0; 
  // GLUT ties the callbacks and the menu to the current window, so this must come before the
  // registrations.
  glutSetWindow(cv_rtc->hmi->win); 
  glutKeyboardFunc(hmi_keyboard); 
  glutReshapeFunc(hmi_reshape); 
  glutMouseFunc(hmi_mouse); 
  glutMotionFunc(hmi_motion); 
  glutPassiveMotionFunc(hmi_passive_motion); 
  // The new menu becomes the current one, which the next two calls work on. Once it is attached,
  // the right button opens the menu and its press no longer reaches hmi_mouse().
  glutCreateMenu(hmi_menu); 
  glutAddMenuEntry("Quit", QUIT); 
  glutAttachMenu(GLUT_RIGHT_BUTTON); 
  glClearDepth(1.0); 
  glClearColor(1.0, 1.0, 1.0, 1.0); 
  // Handles the pending events once and returns, unlike glutMainLoop(). Callbacks registered above
  // can already run here, while hmi_draw is not yet set.
  glutMainLoopEvent(); 

  // Must come before setOgl(), which hands this same pointer to the sprite manager. The named
  // sprites are looked up after that, by the names used in sprite_tbl.
  hmi_draw = cv_rtc->hmi->hmi_draw; 

  cv_rtc->sprites->setOgl(hmi_draw); 

  // Initiate the AllSprites structure
// manager: TexShape
// manager: Strip
// manager: Horizon
  hmi.Att = (Att_Spt*) cv_rtc->sprites->find("Att");
// manager: Gdi
// manager: GdiMap
// manager: GdiOsg
// manager: Label
  hmi.Clock = (Clock_Spt*) cv_rtc->sprites->find("Clock");
} 



//==================================
const SpriteTbl sprite_tbl[] = {
	{1, 1, SP_Horizon, 0, -1, "Att" },
	{1, 1, SP_Label, 0, -1, "Clock" },
	{0, 0, SP_Void, 0, 0, NULL }
};



//==================================
Cv_Sprite* createSprite(const SpriteTbl& def, Sprite* obj)
{
   (void) def; (void) obj; 
   // Kind and id must both match, because ids start again for each kind: Att and Clock both have
   // id 1. Any other pair, including the closing SP_Void row, gives NULL.
   if (def.kind == SP_Horizon && def.id == 1) return new Att_Spt(def.id); 
   if (def.kind == SP_Label && def.id == 1) return new Clock_Spt(def.id); 
   return NULL;
}

//================================== 
BOOL WINAPI myCtrlHandler(DWORD dwCtrlType) 
{ 
   (void) dwCtrlType; 
   // Returning true tells Windows the signal has been handled, so Ctrl+C does not run the default
   // handler that ends the process.
   return true; 
} 

//================================== 
void autorun()
{
   SetConsoleCtrlHandler(myCtrlHandler, true); 

   // Create the HLA root manager and connect to the federation if specified 
   if (cv_rtc && cv_rtc->rtc_shm) wordStore(&cv_rtc->rtc_shm->batch, genStartsBatch()); 

   // Runs even when the engine or its shared memory is absent, since the test above guards just
   // the batch word.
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
  return "<database>/gen_hmi"; 
}

//================================== 
const char* getRuntimePath()
{
  // The environment is read on the first call and the result kept, so setting the variable later
  // has no effect. An unset variable gives NULL and takes the fallback, but one set to an empty
  // string is used as it is.
  static const char* rtpath = getenv("CORVANE_RT_DIR"); 
  if (!rtpath) { 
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
  return 100;
}

//================================== 
const char* getSnapshotPath()
{
  // Read once and kept, in the same way as the runtime path.
  static const char* snpath = getenv("CORVANE_SNAP_DIR"); 
  if (!snpath) { 
     snpath = "<install>/Data/Snap";
  } 
  return snpath; 
}

//================================== 
int sgEvtPoolSize(const char* mode)
{
   // The pool size depends on the mode text: 50 for "sim", 10 for "gui" and 0 for anything else.
   if (SAMESTR(mode, "sim")) return 50;
   if (SAMESTR(mode, "gui")) return 10;
   return 0;
}

//==================================
MapFeatureMgr* createFeature(const char* name)
{
  // The accepted names are filtered here, so a new kind of feature needs its own line even though
  // they share one factory. An unknown name gives NULL.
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
  // This overload creates the manager for a kind of sprite; the overload taking a table row
  // creates the single sprites.
  if (SAMESTR(name, "Horizon")) return new HorizonMgr(name, NULL, NULL);
  if (SAMESTR(name, "Label")) return new LabelMgr(name, NULL, NULL);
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

// Each entity id has its own table, chosen by getPointTbl(). This one holds just the zero row, so
// it lists no points, yet the pointer is not NULL.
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
  return NULL;
}





//==================================
const ModelTableRow model_tbl[] = {
	{0, 0, "" }
};

//**********************************
Cv_Model* createModel(int id)
{
  (void) id;
  return NULL;
}

//**********************************
Cv_DataModel* createDataModel(int id)
{
   Cv_DataModel* found = NULL;
   (void) id;
   return found;
}

//**********************************
Cv_Component* createComponent(int id)
{
   Cv_Component* found = NULL;
   (void) id;
   return found;
}





//==================================
const GraphTableRow graph_tbl[] = {
	{0, 0, "" }
};



//**********************************
const GraphTableRow* getGraphTbl() { return graph_tbl; }

//==================================
class Cv_GenGraph : public Cv_Graph
{
  public:
    Cv_GenGraph(int id): Cv_Graph(id) {}
    // Overrides the base class hook, so the curves of a graph can be supplied from here.
    Cv_Curves* createCurves(int id) override;
};

//**********************************
Cv_Graph* createGraph(int id)
{
  // Creates an object for whatever id is given, without looking it up in graph_tbl; valid ids are
  // the caller's concern.
  return new Cv_GenGraph(id);
}

//**********************************
Cv_Curves* Cv_GenGraph::createCurves(int id)
{
  (void) id;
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
  // As with graphs, the id is not checked against pattern_tbl.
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
   // The base class handles the phase first. Its result is dropped, and 1 is returned for every
   // phase.
   Cv_Network::init(_phase, _mdata); 

   return 1; 
} 

//**********************************
Cv_Network* createNetwork()
{
   Cv_Network* network = new Net(0); 

   // The base pointer's dis and cigi members get their managers before the network is handed out,
   // so the caller receives it with both set.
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
  return socket_tbl;
}

//**********************************
Cv_Socket* createSocket(int id, Cv_Network* net)
{
  (void) id; (void) net; 
  return NULL;
}

Cv_FedItem* createFederate(int id, Cv_Network* net) { (void) id; (void) net; return NULL; }
// Returns NULL rather than a table with a closing row, so a caller must test the pointer before
// walking it.
const FedTbl* getFederateTbl() { return NULL; }

// Empty bodies let calls to these functions link and do nothing. The State, Exit and Reset ones
// are also put in the engine table.
void CorvaneAmbassadorInit() {}
void CorvaneAmbassadorExit() {}
void CorvaneAmbassadorStop() {}
void CorvaneAmbassadorReset() {}
void CorvaneAmbassadorState(int) {}
void CorvaneAmbassadorReflect(int) {}
void CorvaneAmbassadorExport(Cv_Entity*) {}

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
  return new Scenario(id);
}

//**********************************
Scenario::~Scenario()
{
  // Runs the CLEAN phase while the members and base classes still exist. A virtual call made in a
  // destructor stops at this class, so a further derived init() would not be reached.
  init(CLEAN, NULL);
}

//**********************************
Cv_Entity* Scenario::createPlayer(int id)
{
  // The id tested is the scenario's, 101, as listed in scenario_tbl; the player created has its
  // own id, 103, which the switches in the Player methods expect.
  if (id == 101) return new Player(TT_Player, 103);
  return NULL;
}

//**********************************
Cv_Base* Player::createPoint(int type, int id, int ptype, int pid)
{
  int lid = id; 
  Ent_PntDef* pt; 

  if (copied) {  // get the original point 
    // The point of a copied player keeps its own id but takes the original's as selector. If point
    // 2001 copies point 12, id is 2001 and sel_func is 12, so cond() and accept() run the same
    // case for both.
    lid = genOriginalPointId(this, id);  // use original id 
  }

  pt = new Ent_PntDef(type, id, ptype, pid);
  // Replaces the value the constructor set from id; the two differ just for copies.
  pt->sel_func = lid; 
  return pt;
}

//**********************************
const PointRow* Player::getPointTbl()
{
  if (isId(103)) return point_tbl_103;
  return NULL;
}

//**********************************
Cv_Entity* Scenario::createEntity(const char* base_cl, const char* catalog, WCoord& pos, const char* name)
{
  // A constructor can't return a failure, so the new entity goes through genBuilt() before the
  // caller gets it. The overload taking a type and an id skips that step.
  if (SAMESTR(base_cl, "Entity"))      return genBuilt(new Entity(catalog, pos, name));
  return NULL;
}

//**********************************
Cv_Entity* Scenario::createEntity(const char* base_cl, Cv_Entity* base, WCoord& pos, const char* name)
{
  if (base && SAMESTR(base_cl, "Entity")) {
     // Only a base of type TT_Entity is cloned. For another type the base's name is used as a
     // catalog name, and the catalog overload builds the entity.
     if (base->type == TT_Entity) return genBuilt(new Entity(base, pos, name));
     else return createEntity(base_cl, base->getName(), pos, name);
  }
  return NULL;
}

//**********************************
Cv_Entity* Scenario::createEntity(const char* base_cl, int type, int id)
{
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
  }
}

//**********************************
Cv_Base* Entity::createPoint(int type, int id, int ptype, int pid)
{
  int lid = id; 
  Ent_PntDef* pt; 

  if (copied) {  // get the original point 
    // Same rule as for players: the id stays the copy's own, and the selector becomes the
    // original's.
    lid = genOriginalPointId(this, id);  // use original id 
  }

  pt = new Ent_PntDef(type, id, ptype, pid);
  pt->sel_func = lid; 
  return pt;
}

//**********************************
const PointRow* Entity::getPointTbl()
{
  // Both ids belong to entities labelled rover, so the id and not the name decides which table is
  // used. Other ids give NULL.
  if (isId(104)) return point_tbl_104;
  if (isId(105)) return point_tbl_105;
  return NULL;
}

//********************************** 
Entity::Entity(Cv_Entity* base, const char* nname) :
   Cv_Entity(base, nname)
{
  // With no position given, the entity's own pos is passed by reference, so buildFrom() may
  // convert it in place.
  if (!buildFrom(base, Cv_Entity::pos)) {
     char msg[100];
     // The text is cut to fit the 100 bytes, and NULL names are replaced because %s must not get a
     // NULL pointer.
     snprintf(msg, sizeof msg, "Cannot create Entity(%s) from Base<%s>\n", nname?nname:"", base?base->getName():"NULL");
     if (fout) fputs(msg, fout);
     cv_rtc->inform("Error", msg);
   } 
   else { 
     // base is not NULL here, as buildFrom() would have returned 0. The order matters: the entity
     // is initiated and reset before ADD_ENTITY announces it, so the scenario hears of it in its
     // reset state.
     initiateEntity(noEvent, base->scenario, true); 
     Cv_Entity::resetEntity(); 
     inform(ADD_ENTITY, scenario); 
   } 
} 

//********************************** 
Entity::Entity(Cv_Entity* base, WCoord& npos, const char* nname) :
   Cv_Entity(base, npos, nname)
{
  // npos is the caller's object: a position in WC_LLA form comes back converted to XYZ.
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
  // Chosen over the Cv_Entity overload when the base is declared as Entity; the steps are the
  // same.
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
  if (!buildFrom(catg, Cv_Entity::pos)) {
     char msg[100];
     snprintf(msg, sizeof msg, "Cannot create Entity(%s) from Catalog<%s>\n", nname?nname:"", catg?catg:"NULL");
     if (fout) fputs(msg, fout);
     cv_rtc->inform("Error", msg);
   } 
   else { 
     // A catalog entity has no base to take a scenario from, so it joins the current one, which
     // buildFrom() has checked for NULL.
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
  // its parent's members.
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
  // Set first for the same reason as in the overload that clones a base.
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
   // Clears the whole record, so fields not filled below are sent as zero.
   memset(&evt_dt, 0, sizeof evt_dt); 

   evt_dt.new_ent.x = pos.x;  
   evt_dt.new_ent.y = pos.y;  
   evt_dt.new_ent.z = pos.z;  
   evt_dt.new_ent.id = db->id;   
   // A slot of -1 stands for no export record, since 0 could be taken for a real slot.
   evt_dt.new_ent.slot = getExport()? getExport()->slot: -1; 
   evt_dt.new_ent.unit = ((isMember() && master)? master->getId(): 0); 
   putFieldText(evt_dt.new_ent.name, sizeof evt_dt.new_ent.name, getName());  
   // A clone sends the name of the base entity itself, so base must not be NULL for this message.
   // Other messages send the base's class name, or "Entity" when there is none.
   if (strEqual(mess, "_CloneEnt")) putFieldText(evt_dt.new_ent.base, sizeof evt_dt.new_ent.base, base->getName()); 
   else putFieldText(evt_dt.new_ent.base, sizeof evt_dt.new_ent.base, (base && base->db? base->db->baseClassName(): "Entity")); 
   // The first name available wins: the catg argument, then the base's catalog, then "default".
   // Clones pass NULL for catg and so normally show their base's catalog.
   putFieldText(evt_dt.new_ent.catg, sizeof evt_dt.new_ent.catg, (catg? catg: (base && base->db && base->db->catalogName? base->db->catalogName: "default"))); 
   simEvents.push(mess, "", &evt_dt, 0, 0);  
} 

//********************************** 
int Entity::buildFrom(Cv_Entity* base, WCoord& lpos)
{
   WCoord ipos; 
   // Convert first, because the offsets below subtract plain x, y and z values.
   if (lpos.ctype == WC_LLA) lpos.convertToXYZ(); 
   if (!base || !db) return 0; 
   // Placement happens just for TT_Entity bases. Scenario::createEntity() sends bases of other
   // types to the catalog version.
   if (base->type == TT_Entity) { 
      Cv_Scenario* scen = base->scenario; 
      if (!scen) return 0; 
      // The slot is reset before the entity is added to the scenario and before updateExport()
      // runs.
      if (db->exportRec) db->exportRec->slot = -1; 
      // Keeps the shift from the old unit to the new one. With the base at (100, 200, 0) and the
      // clone at (150, 180, 0) it is (50, -20, 0), so a member at (110, 200, 0) goes to (160, 180,
      // 0) and the formation is kept.
      if (isUnit()) ipos.set(lpos.x-base->pos.x, lpos.y-base->pos.y, lpos.z-base->pos.z); 
      initPos(lpos);
      scen->entities.add(scen->entities.build(this, db, scen)); 
      // The position is set before the export is updated. The export record may be missing, so
      // each later use tests it.
      pos = lpos; updateExport(true); 
      if (getExport()) getExport()->member_of = master? master->getId(): 0;
      if (getExport()) getExport()->is_frozen = 0;
      relink();
      if (isUnit()) { 
         // The unit is announced before its members are created, so the GUI hears of the parent
         // first.
         updateGUI(base, NULL, "_CloneEnt"); 
         for (int i=0; i<base->members.nbElem(); i++) { 
            Cv_Entity* mbr_base = base->members.get(i); 
            WCoord npos = mbr_base->pos; 
            npos.x += ipos.x; npos.y += ipos.y; npos.z += ipos.z; 
            // The constructor calls buildFrom() again with this unit as master, so a member that
            // is itself a unit clones its own members in turn.
            Entity* nent = new Entity(mbr_base, this, npos); 
            // A member without db failed to build and is left out. One that succeeded may have
            // added itself through master already, hence the UNIQ flag in both places.
            if (nent->db) members.addElem(nent, UNIQ); 
         } 
      }    
      else updateGUI(base, NULL, "_CloneEnt"); 
      if (isMember() && master) { 
         master->members.addElem(this, UNIQ); 
      } 
      // Done last, and skipped when the base has no db; the clone then keeps the catalog it had.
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
   // Unlike cloning, the catalog is set before the entity is added to the scenario.
   db->setCatalog(catg); 
   // add it to the current scenario 
   if (db->exportRec) db->exportRec->slot = -1; 
   initPos(lpos);
   scen->entities.add(scen->entities.build(this, db, scen)); 
   pos = lpos; updateExport(true); 
   if (getExport()) getExport()->member_of = master? master->getId(): 0; 
   if (getExport()) getExport()->is_frozen = 0;
   relink();
   // With no base, the GUI gets "Entity" as the base name, and "default" as the catalog if catg is
   // NULL.
   updateGUI(NULL, catg, "_NewEnt"); 
   if (isMember() && master) { 
      master->members.addElem(this, UNIQ); 
   } 
   return 1; 
} 

//**********************************
void Entity::remoteControl(EvtData& data)
{
    // A local copy gives the events an address to pass; it lives only until this method returns.
    float val = data.action.f1;  
    switch (data.action.oper) { 
       case EA_UpdSpeed: {
          setSpeed(data.action.f1, 0); 
          raiseEvent("_ManualSpeed", T_Float, &val, 0); 
       } break; 
       case EA_UpdVS: {
          // Vertical speed raises no event and leaves the autopilot as it was.
          if (getDyn()) getDyn()->setVerticalSpeed(data.action.f1, 0); 
       } break; 
       case EA_UpdHeading: {
          setHeading(data.action.f1, 0); 
          // Heading and altitude orders switch the autopilot on, while pitch and roll orders
          // switch it off. Each does so after setting the new value.
          if (getDyn()) getDyn()->switchAutoPilot(ON); 
          raiseEvent("_ManualHeading", T_Float, &val, 0); 
       } break; 
       case EA_UpdAltitude: { 
          // Without a dynamics object the order changes nothing, but the event is still raised.
          if (getDyn()) getDyn()->setAltitude(data.action.f1); 
          if (getDyn()) getDyn()->switchAutoPilot(ON); 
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
          // Takes just two coordinates, f1 and f2, so no altitude comes with this order.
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
   // Static, so the returned pointer stays valid until the program ends. Each call fills the same
   // table again with the same entries.
   static GeneratedEngine table; 
   table.databaseName = curr_db; 
   table.autostart = autostart; 
   table.runtimeSetup = runtimeSetup; 
   // getRuntimePath() has two overloads; the lambda picks the one without arguments.
   table.getRuntimePath = []() -> const char* { return getRuntimePath(); }; 
   table.rtEntPoolSize = rtEntPoolSize; 
   table.sgEvtPoolSize = sgEvtPoolSize; 
   table.autorun = autorun; 
   table.createWorld = genCreateWorld; 
   table.scenarioTable = scenario_tbl; 
   // createScenario() returns Scenario*, and a function pointer does not convert to one returning
   // Cv_Scenario*. The lambda converts the result instead.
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
   table.spriteTable = sprite_tbl; 
   // Two overloads share this name, and the type of the field selects one: here the maker of
   // single sprites, and for createSpriteMgr below the one taking a manager name.
   table.createSprite = createSprite; 
   table.hmiEvent = hmi_on_event; 
   table.hmiDisplay = hmi_display; 
   table.hmiSetup = hmi_setup; 
   table.createSpriteMgr = createSprite; 
   return &table; 
}

