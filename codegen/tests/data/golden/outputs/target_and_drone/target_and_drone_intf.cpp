

/*
 * Connects one simulation's scenarios, logics, models, sprites and window callbacks to a generic
 * engine through constant tables and factories. A table lists ids and names and ends with a row
 * whose first field is 0; its factory turns an id or name into a new object, with NULL or a
 * generic object for one it does not know. Logic elements keep their id in sel_func, which tic,
 * cond and accept use to pick the method to run. Entities made from a catalog or a base pass
 * through buildFrom, which registers them in a scenario and posts a GUI event, before they are
 * initiated and reset. generatedEngine gathers the tables and functions into one static structure,
 * so an id changed in a table must change in its factory too.
 */
#include "./target_and_drone_hdr.h"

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
#include "basic_dyn.h"
#include "array.cpp"

// Defined elsewhere. The callbacks and macros below reach the window, sprites, graphs and patterns
// through this pointer, so it has to be set before they are used.
extern Cv_RTC* cv_rtc;

// Bound during static initialisation, before main runs, so preferences() must already be able to
// return a valid object at that time.
Preferences& prefs = *preferences();

// Stays NULL until hmi_setup copies the drawing library from the window object, so drawing code
// must not use it earlier.
OpenGlLib* hmi_draw = NULL;
AllSprites s;        // deprecated, use hmi below
// Both names denote the same object: a sprite pointer stored through hmi in hmi_setup is also
// visible through s.
AllSprites& hmi = s; // alias
// Handed to the engine as databaseName by generatedEngine.
const char* curr_db = "target_and_drone";

// Works only where a variable called _mdata is in scope, as in the init methods that take an
// MData* parameter. The result is NULL when no data was passed, so callers must test it before
// use.
#define udata() (_mdata?_mdata->data:NULL) 
// gEvent() is evaluated twice, once for the test and once for the access. Outside event handling,
// when it returns null, the macro yields NULL instead of dereferencing it.
#define edata() (gEvent()?gEvent()->data:NULL) 
#define ename() (gEvent()?gEvent()->name:NULL) 
// The cast is unchecked: x must be the type that was really stored in the data, and a NULL from
// udata() stays NULL after the cast.
#define _udata(x) (x*)udata() // simplifier 
#define _edata(x) (x*)edata() // simplifier 
#define owner() _owner 
// From here on the preprocessor replaces these short names wherever they are followed by empty
// parentheses, including in a declaration or a call through an object. A new method named from(),
// to(), owner() or group() below this point would therefore not compile as written.
#define from()  _from 
#define to()    _to 
#define group() _group 
#define graph() cv_rtc->graphs // Cv_GraphMgr* 
#define pattern() cv_rtc->patterns // Cv_PatternMgr* 
// Goes through scen(), so it needs a context where that call resolves; cTerrain() below starts
// from the global current scenario instead and can be used in free functions.
#define terrain() scen()->terrain // Cv_Terrain* 
#define cTerrain() cvCurrentScenario->terrain.db // TerrainRep* 



//**********************************
void Cv_SqlDb::init() {}
// Like init above and clean below, an empty body: the SQL database hooks can be called and do
// nothing in this simulation.
void Cv_SqlDb::create() {}
void Cv_SqlDb::clean() {}



//==================================
RoutineTbl routine_tbl[] = {
	{1, 86, "Wait", "Entity" },
	{1, 87, "SensorOn", "Entity" },
	{1, 88, "SensorOff", "Entity" },
	{1, 89, "Goto", "Entity" },
	{1, 90, "StartTrajectory", "Entity" },
	{1, 91, "EndTrajectory", "Entity" },
	{0, 0, "", "" }
};

//**********************************
Cv_PlanPoint* createPlanPoint(int id, Cv_Entity* owner)
{
  // The ids mirror routine_tbl above: 89 is listed there as Goto and builds a Goto_Rtn for the
  // given owner. A routine added to the table needs a line here as well.
  if (id == 86) return new Wait_Rtn(86, owner);
  if (id == 87) return new SensorOn_Rtn(87, owner);
  if (id == 88) return new SensorOff_Rtn(88, owner);
  if (id == 89) return new Goto_Rtn(89, owner);
  if (id == 90) return new StartTrajectory_Rtn(90, owner);
  if (id == 91) return new EndTrajectory_Rtn(91, owner);
  // Reached for an id outside 86 to 91, including the 0 of the table's closing row.
  return NULL;
}

extern void hmi_display(); // generated in _code.cpp
extern void hmi_on_event(int panel, int window, int phase); // generated in _code.cpp

// ==================================== 
void hmi_animate() 
{ 
   // Kept between calls and shared by both ways in, the idle callback and the direct call from
   // hmi_reshape.
   static int count = 0; 
   // This local pointer hides the global sprite structure of the same name for the rest of the
   // function.
   Cv_Hmi* hmi = cv_rtc->hmi; 

   // GLUT's redisplay request and its position queries act on the current window, so the window
   // has to be selected before them.
   glutSetWindow(hmi->win); 
   glutPostRedisplay();

   // The position is polled on one call out of five. The first call finds 0, sets count to 5 and
   // leaves with 4; the next four calls bring it to 0, and the sixth call checks again.
   if (!count) {  // check if the window has been moved 
    // get the actual position 
      int x = glutGet(GLUT_WINDOW_X);
      int y = glutGet(GLUT_WINDOW_Y);
      // compare with the stored one 
      if (x != hmi->init_x || 
        y != hmi->init_y)
      {  // update 
      // Storing the new position first means windowMoved is called once per detected move and not
      // again at the next poll.
      hmi->init_x = x; 
      hmi->init_y = y;
     // call the sprite manager callback 
      cv_rtc->sprites->windowMoved(x, y);
      } 
      count = 5; 
   }  
   // Runs on polling calls too, which is why a value of 5 gives a period of five calls and not
   // six.
   count--; 
} 

// ==================================== 
void hmi_visible(int state) 
{ 
  if (state == GLUT_VISIBLE) {   
  // While the window can be seen, idle time drives the redraws.
  glutIdleFunc(hmi_animate); 
  } 
  else { 
  // A null callback switches idle processing off, so a hidden window costs no redraw work until it
  // becomes visible again.
  glutIdleFunc(NULL); 
  }  
} 

// ==================================== 
void hmi_reshape(int width, int height) 
{ 
  // Both pointers are tested because the toolkit may deliver a resize at a moment when the runtime
  // or its window object does not exist.
  if (cv_rtc && cv_rtc->hmi) { 
     // The window object takes the new size before the sprite manager is told to adapt, since the
     // latter receives no size of its own.
     cv_rtc->hmi->resize(width, height); 
     cv_rtc->sprites->resize(); 

     glViewport(0, 0, width, height); 
     glMatrixMode(GL_PROJECTION); 
     // gluOrtho2D multiplies the current matrix, so without this reset successive resizes would
     // pile up on each other.
     glLoadIdentity(); 
     // One drawing unit equals one pixel, with the origin at the lower left. In an 800 by 600
     // window the upper right corner is (800, 600), whereas GLUT mouse coordinates count y
     // downwards from the top.
     gluOrtho2D(0, width, 0, height); 
     // Drawing code expects the model-view matrix to be current; leaving the projection selected
     // would make later transforms alter the projection.
     glMatrixMode(GL_MODELVIEW); 
     // Requests a redraw at once instead of waiting for the next idle call.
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
  // glutGetModifiers is meaningful only inside a keyboard, special key or mouse callback, so the
  // modifier states are saved here for code that runs later.
  cv_rtc->hmi->keybd.alt = (glutGetModifiers() & GLUT_ACTIVE_ALT); 
  cv_rtc->hmi->keybd.ctrl = (glutGetModifiers() & GLUT_ACTIVE_CTRL); 

  cv_rtc->hmi->keybd.shift = (glutGetModifiers() & GLUT_ACTIVE_SHIFT); 
  // hmi_mouse raises this flag at each button event. The first key that follows is swallowed and
  // clears the flag, so the second key gets through to keyboard().
  if (cv_rtc->hmi->silentKeyboard()) { 
      cv_rtc->hmi->silentKeyboard(false); 
      return; // a key after a press 
  } 
  // The window object sees the key before the switch below decides whether it also asks for the
  // end of the run.
  cv_rtc->hmi->keyboard(ch); 

  switch (ch) { 
  case 0: 
#ifndef _NIMBREL 
  // Raises a request flag and returns, so the callback finishes normally with the window still in
  // existence.
  hmi_close(0); 
#endif 
  break;  
  } 
} 

// ==================================== 
void hmi_wheel(int delta, int x, int y) 
{ 
  // A delta of 1 or -1 comes from hmi_mouse, which translates wheel buttons into this call.
  cv_rtc->hmi->mouseWheel(delta, x, y); 
} 

// ==================================== 
void hmi_mouse(int button, int state, int x, int y) 
{ 
  // Refreshed on button events as well, so a click made with Ctrl held is seen as such even if no
  // key callback came before it.
  cv_rtc->hmi->keybd.alt = (glutGetModifiers() & GLUT_ACTIVE_ALT);   
  cv_rtc->hmi->keybd.ctrl = (glutGetModifiers() & GLUT_ACTIVE_CTRL);  
  cv_rtc->hmi->keybd.shift = (glutGetModifiers() & GLUT_ACTIVE_SHIFT); 
  // Set before the switch, hence also by wheel events and by releases; see hmi_keyboard for how
  // the next key uses it.
  cv_rtc->hmi->silentKeyboard(true); 

  switch (button) { 
     // freeglut reports the wheel as buttons 3 and 4, with a press and a release for one notch.
     // Acting on the press alone gives one step per notch.
     case 3: if (state == GLUT_DOWN) hmi_wheel(1, x, y); 
        // Returns for the release too, so wheel events do not reach mouseDown as ordinary clicks.
        return; 
     case 4: if (state == GLUT_DOWN) hmi_wheel(-1, x, y); 
        return; 
  }

  // Receives presses and releases alike; state tells them apart.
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
  // The item value is the one given to glutAddMenuEntry in hmi_setup, where QUIT is the sole
  // entry.
  switch (item) {  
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
  // The runtime, its window object and the sprite manager must all exist before this function is
  // called, as none of them is tested here.
  cv_rtc->hmi->dx = cv_rtc->hmi->dy = 0; 
  // GLUT attaches callbacks and menus to the current window, so this selection must come before
  // the registrations that follow.
  glutSetWindow(cv_rtc->hmi->win); 
  glutKeyboardFunc(hmi_keyboard); 
  glutReshapeFunc(hmi_reshape); 
  glutMouseFunc(hmi_mouse); 
  glutMotionFunc(hmi_motion); 
  glutPassiveMotionFunc(hmi_passive_motion); 
  // The new menu becomes the current one, which is what the entry and the attachment in the next
  // two lines apply to.
  glutCreateMenu(hmi_menu); 
  glutAddMenuEntry("Quit", QUIT); 
  glutAttachMenu(GLUT_RIGHT_BUTTON); 
  // Depth 1.0 is the far limit, so after a clear any nearer fragment passes the usual depth test.
  glClearDepth(1.0); 
  glClearColor(1.0, 1.0, 1.0, 1.0); 
  // Processes the events already pending once and returns, unlike glutMainLoop. The callbacks
  // registered above may therefore run during this call, before hmi_draw is set.
  glutMainLoopEvent(); 

  // Fills the global pointer first, because the next line passes it on to the sprite manager.
  hmi_draw = cv_rtc->hmi->hmi_draw; 

  cv_rtc->sprites->setOgl(hmi_draw); 

  // Initiate the AllSprites structure
// manager: TexShape
// manager: Strip
// manager: Horizon
  hmi.Attitude = (Attitude_Spt*) cv_rtc->sprites->find("Attitude");
// manager: Gdi
// manager: GdiMap
// manager: GdiOsg
// manager: Label
  hmi.Readout = (Readout_Spt*) cv_rtc->sprites->find("Readout");
} 



//==================================
const SpriteTbl sprite_tbl[] = {
	{1, 1, SP_Horizon, 0, -1, "Attitude" },
	{1, 1, SP_Label, 0, -1, "Readout" },
	{0, 0, SP_Void, 0, 0, NULL }
};



//==================================
Cv_Sprite* createSprite(const SpriteTbl& def, Sprite* obj)
{
   (void) def; (void) obj; 
   // Both parts of the test are needed: Attitude and Readout each have id 1, and only the kind
   // tells them apart.
   if (def.kind == SP_Horizon && def.id == 1) return new Attitude_Spt(def.id); 
   if (def.kind == SP_Label && def.id == 1) return new Readout_Spt(def.id); 
   // The closing row of sprite_tbl, with kind SP_Void and id 0, would end here.
   return NULL;
}

//================================== 
BOOL WINAPI myCtrlHandler(DWORD dwCtrlType) 
{ 
   (void) dwCtrlType; 
   // Tells the console that the event has been handled, so Ctrl+C does not go on to the default
   // handler, which would end the process.
   return true; 
} 

//================================== 
void autorun()
{
   // Installed before the options are applied, so an interrupt during that step already goes to
   // myCtrlHandler.
   SetConsoleCtrlHandler(myCtrlHandler, true); 

   // Create the HLA root manager and connect to the federation if specified 
   if (cv_rtc && cv_rtc->rtc_shm) wordStore(&cv_rtc->rtc_shm->batch, genStartsBatch()); 

   // Runs whether or not the shared memory exists; the pointer test above guards the batch flag
   // alone.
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
  return "<database>/viredored"; 
}

//================================== 
const char* getRuntimePath()
{
  // The environment is read once, on the first call. Changing CORVANE_RT_DIR afterwards has no
  // effect on this process.
  static const char* rtpath = getenv("CORVANE_RT_DIR"); 
  if (!rtpath) { 
     // Stored in the static pointer, so the fallback is also chosen once and later calls return it
     // directly.
     rtpath = "<install>/bin";
  } 
  return rtpath; 
}

//================================== 
const char* getRuntimePath(const char* file)
{
  // Joins directory and file with a slash, so file should be given without a leading one.
  return strAdd(getRuntimePath(), "/", file); 
}

//================================== 
int standalone(int rt)
{
  (void) rt; 
  // The requested mode is ignored: the answer is 0 for each value of rt.
  return false;
}

//================================== 
int autostart()
{
  // Published to the engine through generatedEngine; 0 means no automatic start is asked for.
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
  // Same scheme as getRuntimePath: one look at the environment, then a cached pointer, with a
  // built-in directory when CORVANE_SNAP_DIR is not set.
  static const char* snpath = getenv("CORVANE_SNAP_DIR"); 
  if (!snpath) { 
     snpath = "<install>/Data/Snap";
  } 
  return snpath; 
}

//================================== 
int sgEvtPoolSize(const char* mode)
{
   // The size depends on the mode name: 50 for "sim", 10 for "gui". A name that matches neither
   // gets 0.
   if (SAMESTR(mode, "sim")) return 50;
   if (SAMESTR(mode, "gui")) return 10;
   return 0;
}

//==================================
MapFeatureMgr* createFeature(const char* name)
{
  // The five accepted names share one generic creator, so this list serves as a filter: a name
  // must appear here before genCreateFeature is asked for it.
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
  // This overload builds the manager for a family of sprites from its name, while the one taking a
  // SpriteTbl row builds a single sprite. The engine table holds both, under different fields.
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
	{1, 34, "Basic" },
	{1, 599, "Basic1" },
	{0, 0, "" }
};

//==================================
const PointRow Entity::point_tbl_118[] = {
	{1, TT_EPoint, 194, "drone_Lgk", "", TT_EntLogk, 190 },
	{0, TT_Void, 0, "", "", TT_Void, 0}
};

// Holds just the closing row, which lets getPointTbl return a valid empty table for entity 36 and
// keep NULL for ids it does not know.
const PointRow Entity::point_tbl_36[] = {
	{0, TT_Void, 0, "", "", TT_Void, 0}
};

// The number in the array's name is the entity id tested in Entity::getPointTbl. The row ties
// point 200 to the entity's logic link 196, under the name of the logic.
const PointRow Entity::point_tbl_125[] = {
	{1, TT_EPoint, 200, "target_Lgk", "", TT_EntLogk, 196 },
	{0, TT_Void, 0, "", "", TT_Void, 0}
};

// Same logic name as in table 118 but with its own ids, 1139 and 1138 instead of 194 and 190,
// because point ids belong to one entity.
const PointRow Entity::point_tbl_1137[] = {
	{1, TT_EPoint, 1139, "drone_Lgk", "", TT_EntLogk, 1138 },
	{0, TT_Void, 0, "", "", TT_Void, 0}
};

// Counterpart of table 125 for entity 1158: point 1160 is tied to logic link 1159.
const PointRow Entity::point_tbl_1158[] = {
	{1, TT_EPoint, 1160, "target_Lgk", "", TT_EntLogk, 1159 },
	{0, TT_Void, 0, "", "", TT_Void, 0}
};

// Belongs to Player, not Entity; the player with id 35 is the one created for scenario 34.
const PointRow Player::point_tbl_35[] = {
	{0, TT_Void, 0, "", "", TT_Void, 0}
};

const PointRow Entity::point_tbl_608[] = {
	{0, TT_Void, 0, "", "", TT_Void, 0}
};

const PointRow Entity::point_tbl_601[] = {
	{0, TT_Void, 0, "", "", TT_Void, 0}
};

// Used by the player of scenario 599, as selected in Player::getPointTbl.
const PointRow Player::point_tbl_600[] = {
	{0, TT_Void, 0, "", "", TT_Void, 0}
};





//==================================
const LogicTableRow logic_tbl[] = {
	{1, 188, "drone_Lgk" },
	{1, 186, "target_Lgk" },
	{0, 0, "" }
};



//==================================
const PointRow drone_Lgk_Lgk::point_tbl[] = {
	{1, TT_EPoint, 442, "finish_path_move", "", TT_Task, 439 },
	{1, TT_EPoint, 355, "update_restricted_distance_status", "", TT_Task, 352 },
	{1, TT_EPoint, 350, "update_target_movement_state", "", TT_Task, 347 },
	{1, TT_EPoint, 205, "first_target_detected", "", TT_Action, 202 },
	{1, TT_EPoint, 360, "set_goal", "", TT_Action, 357 },
	{0, TT_Void, 0, "", "", TT_Void, 0}
};



//==================================
const LogicElementRow drone_Lgk_Lgk::task_tbl[] = {
	{1, 439, "finish_path_move", "" },
	{1, 352, "update_restricted_distance_status", "" },
	{1, 347, "update_target_movement_state", "" },
	{0, 0, "", "" }
};



//==================================
const LogicElementRow drone_Lgk_Lgk::state_tbl[] = {
	{0, 0, "", "" }
};



//==================================
const LogicElementRow drone_Lgk_Lgk::action_tbl[] = {
	{1, 202, "first_target_detected", "" },
	{1, 371, "follow_path", "" },
	{1, 210, "leave_slide", "" },
	{1, 362, "make_path", "" },
	{1, 450, "remove_path", "" },
	{1, 357, "set_goal", "" },
	{0, 0, "", "" }
};



//==================================
const LogicElementRow drone_Lgk_Lgk::choice_tbl[] = {
	{1, 481, "early_phase", "" },
	{0, 0, "", "" }
};



//==================================
const LogicElementRow drone_Lgk_Lgk::splitter_tbl[] = {
	{0, 0, "", "" }
};



//==================================
const LogicElementRow drone_Lgk_Lgk::delay_tbl[] = {
	{0, 0, "", "" }
};



//==================================
const LogicElementRow drone_Lgk_Lgk::watcher_tbl[] = {
	{0, 0, "", "" }
};



//==================================
const LogicElementRow drone_Lgk_Lgk::synchro_tbl[] = {
	{0, 0, "", "" }
};



//==================================
const LogicElementRow drone_Lgk_Lgk::group_tbl[] = {
	{0, 0, "", "" }
};



//==================================
const LogicElementRow drone_Lgk_Lgk::link_tbl[] = {
	{0, 0, "", "" }
};



//**********************************
Cv_Point* drone_Lgk_Lgk::createPoint(int type, int id, int ptype, int pid)
{
  // Only the id counts; the type and parent received are replaced by the constants from point_tbl.
  // Point 442, for example, is tied to task 439 whatever ptype and pid were passed.
  if (id == 442) return new drone_Lgk_PntDef(TT_EPoint, id, TT_Task, 439);
  if (id == 355) return new drone_Lgk_PntDef(TT_EPoint, id, TT_Task, 352);
  if (id == 350) return new drone_Lgk_PntDef(TT_EPoint, id, TT_Task, 347);
  if (id == 205) return new drone_Lgk_PntDef(TT_EPoint, id, TT_Action, 202);
  if (id == 360) return new drone_Lgk_PntDef(TT_EPoint, id, TT_Action, 357);
  (void) type; (void) id; (void) ptype; (void) pid;
  // Elements that appear in action_tbl without a row in point_tbl, such as follow_path (371), have
  // no point to create here.
  return NULL;
}

//**********************************
drone_Lgk_PntDef::drone_Lgk_PntDef(int type, int id, int ptype, int pid) :
    Cv_Point(type, id, ptype, pid),
    sel_func(id)
{
}

//**********************************
int drone_Lgk_PntDef::cond()
{
  // The points carry no condition of their own; what filters them is accept below.
  return false;
}

//**********************************
int drone_Lgk_PntDef::accept(void* param)
{
  (void) param;
  // Dispatches on the point id, not on the id of the task or action that owns it: 442 is the point
  // and 439 its task.
  if (sel_func == 442) return ePntValid_finish_path_move(param);
  if (sel_func == 205) return ePntValid_first_target_detected(param);
  if (sel_func == 360) return ePntValid_set_goal(param);
  // Points without a check, here 355 and 350, accept whatever event data arrives.
  return true;
}

//**********************************
Cv_Task* drone_Lgk_Lgk::createTask(int id)
{
  // Tasks get one class each, unlike actions, which share drone_Lgk_ActDef and are told apart by
  // sel_func.
  if (id == 439) return new drone_Lgk_Tsk_finish_path_move(439);
  if (id == 352) return new drone_Lgk_Tsk_update_restricted_distance_status(352);
  if (id == 347) return new drone_Lgk_Tsk_update_target_movement_state(347);
  // An id absent from task_tbl has no class to fall back on, so the caller must be ready for NULL.
  return NULL;
}

//**********************************
Cv_State* drone_Lgk_Lgk::createState(int id)
{
  // Builds a generic state for whatever id is asked, without consulting state_tbl.
  return new drone_Lgk_SteDef(id);
}

//**********************************
drone_Lgk_SteDef::drone_Lgk_SteDef(int id) :
    Cv_State(id),
    sel_func(id)
{
}

//**********************************
int drone_Lgk_SteDef::onDo()
{
  // Reports completion at once, as onExit does, so a state of this class has no work of its own.
  return DONE;
}

//**********************************
int drone_Lgk_SteDef::onExit()
{
  return DONE;
}

//**********************************
Cv_Action* drone_Lgk_Lgk::createAction(int id)
{
  // The id is not checked here; an unlisted one produces an action whose tic ends immediately.
  return new drone_Lgk_ActDef(id);
}

//**********************************
drone_Lgk_ActDef::drone_Lgk_ActDef(int id) :
    Cv_Action(id),
    sel_func(id)
{
}

//**********************************
int drone_Lgk_ActDef::tic()
{
  // Runs the method for this action and returns its status unchanged, so that method decides
  // whether the action is finished. The ids must agree with action_tbl and with the drone action
  // methods.
  if (sel_func == 202) { return first_target_detected(); }
  if (sel_func == 371) { return follow_path(); }
  if (sel_func == 210) { return leave_slide(); }
  if (sel_func == 362) { return make_path(); }
  if (sel_func == 450) { return remove_path(); }
  if (sel_func == 357) { return set_goal(); }
  // An id with no method counts as finished, so an unknown action does not hold up the logic.
  return DONE;
}

//**********************************
Cv_Link* drone_Lgk_Lgk::createLink(int id)
{
  return new drone_Lgk_LnkDef(id);
}

//**********************************
drone_Lgk_LnkDef::drone_Lgk_LnkDef(int id) :
    Cv_Link(id),
    sel_func(id)
{
}

//**********************************
int drone_Lgk_LnkDef::cond()
{
  // No link carries a condition, in line with a link_tbl that has just its closing row.
  return false;
}

//**********************************
int drone_Lgk_LnkDef::accept(void* param)
{
  (void) param;
  // Events are let through without looking at param.
  return true;
}

//**********************************
void drone_Lgk_LnkDef::act()
{

}

//**********************************
Cv_Choice* drone_Lgk_Lgk::createChoice(int id)
{
  return new drone_Lgk_ChcDef(id);
}

//**********************************
drone_Lgk_ChcDef::drone_Lgk_ChcDef(int id) :
    Cv_Choice(id),
    sel_func(id)
{
}

//**********************************
int drone_Lgk_ChcDef::cond()
{
  // early_phase is the one choice of this logic; its result is passed on as the branch decision.
  if (sel_func == 481) return early_phase();
  // For another id the condition is taken as not met.
  return false;
}

//**********************************
Cv_Splitter* drone_Lgk_Lgk::createSplitter(int id)
{
  // Splitters have neither condition nor action here, so the object carries its id and the
  // behaviour of its base class.
  return new drone_Lgk_SplDef(id);
}

//**********************************
drone_Lgk_SplDef::drone_Lgk_SplDef(int id) :
    Cv_Splitter(id),
    sel_func(id)
{
}

//**********************************
Cv_Synchro* drone_Lgk_Lgk::createSynchro(int id)
{
  return new drone_Lgk_SynDef(id);
}

//**********************************
drone_Lgk_SynDef::drone_Lgk_SynDef(int id) :
    Cv_Synchro(id),
    sel_func(id)
{
}

//**********************************
int drone_Lgk_SynDef::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata;
  // Both parameters are ignored, so the result is the same in every phase.
  return 0;
}

//**********************************
int drone_Lgk_SynDef::cond()
{
  return false;
}

//**********************************
int drone_Lgk_SynDef::tic()
{
  // A synchro needs no further tick once this has been called, though its cond stays false.
  return DONE;
}

//**********************************
Cv_Delay* drone_Lgk_Lgk::createDelay(int id)
{
  return new drone_Lgk_DlyDef(id);
}

//**********************************
drone_Lgk_DlyDef::drone_Lgk_DlyDef(int id) :
    Cv_Delay(id),
    sel_func(id)
{
}

//**********************************
int drone_Lgk_DlyDef::cond()
{
  // No delay is listed for the drone logic, so there is no id to dispatch on; compare
  // target_Lgk_DlyDef::cond, which has two.
  return false;
}

//**********************************
int drone_Lgk_DlyDef::accept(void* param)
{
  (void) param;
  return true;
}

//**********************************
Cv_Watcher* drone_Lgk_Lgk::createWatcher(int id)
{
  (void) id;
  // Watchers and groups have no generic class in this logic, so unlike states or links they give
  // NULL for whatever id is passed.
  return NULL;
}

//**********************************
Cv_Group* drone_Lgk_Lgk::createGroup(int id)
{
  (void) id;
  return NULL;
}




//==================================
const PointRow target_Lgk_Lgk::point_tbl[] = {
	{1, TT_EPoint, 274, "first_drone_detected", "", TT_Action, 271 },
	{0, TT_Void, 0, "", "", TT_Void, 0}
};



//==================================
const LogicElementRow target_Lgk_Lgk::task_tbl[] = {
	{0, 0, "", "" }
};



//==================================
const LogicElementRow target_Lgk_Lgk::state_tbl[] = {
	{0, 0, "", "" }
};



//==================================
const LogicElementRow target_Lgk_Lgk::action_tbl[] = {
	{1, 307, "choose_hiding_pos", "" },
	{1, 271, "first_drone_detected", "" },
	{1, 279, "start_initial_path", "" },
	{0, 0, "", "" }
};



//==================================
const LogicElementRow target_Lgk_Lgk::choice_tbl[] = {
	{0, 0, "", "" }
};



//==================================
const LogicElementRow target_Lgk_Lgk::splitter_tbl[] = {
	{0, 0, "", "" }
};



//==================================
const LogicElementRow target_Lgk_Lgk::delay_tbl[] = {
	{1, 319, "go_to_hiding_pos", "" },
	{1, 310, "initial_path_done", "" },
	{0, 0, "", "" }
};



//==================================
const LogicElementRow target_Lgk_Lgk::watcher_tbl[] = {
	{0, 0, "", "" }
};



//==================================
const LogicElementRow target_Lgk_Lgk::synchro_tbl[] = {
	{0, 0, "", "" }
};



//==================================
const LogicElementRow target_Lgk_Lgk::group_tbl[] = {
	{0, 0, "", "" }
};



//==================================
const LogicElementRow target_Lgk_Lgk::link_tbl[] = {
	{0, 0, "", "" }
};



//**********************************
Cv_Point* target_Lgk_Lgk::createPoint(int type, int id, int ptype, int pid)
{
  // The target logic has a single point, 274, placed on action 271. As in the drone logic, the
  // parent comes from these constants and not from the arguments.
  if (id == 274) return new target_Lgk_PntDef(TT_EPoint, id, TT_Action, 271);
  (void) type; (void) id; (void) ptype; (void) pid;
  return NULL;
}

//**********************************
target_Lgk_PntDef::target_Lgk_PntDef(int type, int id, int ptype, int pid) :
    Cv_Point(type, id, ptype, pid),
    sel_func(id)
{
}

//**********************************
int target_Lgk_PntDef::cond()
{
  return false;
}

//**********************************
int target_Lgk_PntDef::accept(void* param)
{
  (void) param;
  // Gives the event data to the check for this point, which can refuse it; a point with another id
  // would accept.
  if (sel_func == 274) return ePntValid_first_drone_detected(param);
  return true;
}

//**********************************
Cv_Task* target_Lgk_Lgk::createTask(int id)
{
  (void) id;
  // task_tbl holds only its closing row, so there is no task class to build.
  return NULL;
}

//**********************************
Cv_State* target_Lgk_Lgk::createState(int id)
{
  // Same generic scheme as in the drone logic: the object exists for whatever id is given and its
  // onDo and onExit report DONE.
  return new target_Lgk_SteDef(id);
}

//**********************************
target_Lgk_SteDef::target_Lgk_SteDef(int id) :
    Cv_State(id),
    sel_func(id)
{
}

//**********************************
int target_Lgk_SteDef::onDo()
{
  return DONE;
}

//**********************************
int target_Lgk_SteDef::onExit()
{
  return DONE;
}

//**********************************
Cv_Action* target_Lgk_Lgk::createAction(int id)
{
  return new target_Lgk_ActDef(id);
}

//**********************************
target_Lgk_ActDef::target_Lgk_ActDef(int id) :
    Cv_Action(id),
    sel_func(id)
{
}

//**********************************
int target_Lgk_ActDef::tic()
{
  // Follows action_tbl: 307, 271 and 279 each lead to one method whose status is returned as it
  // is.
  if (sel_func == 307) { return choose_hiding_pos(); }
  if (sel_func == 271) { return first_drone_detected(); }
  if (sel_func == 279) { return start_initial_path(); }
  return DONE;
}

//**********************************
Cv_Link* target_Lgk_Lgk::createLink(int id)
{
  return new target_Lgk_LnkDef(id);
}

//**********************************
target_Lgk_LnkDef::target_Lgk_LnkDef(int id) :
    Cv_Link(id),
    sel_func(id)
{
}

//**********************************
int target_Lgk_LnkDef::cond()
{
  // Links of the target logic have no condition and an empty act, so an accepted event triggers no
  // code of their own.
  return false;
}

//**********************************
int target_Lgk_LnkDef::accept(void* param)
{
  (void) param;
  return true;
}

//**********************************
void target_Lgk_LnkDef::act()
{

}

//**********************************
Cv_Choice* target_Lgk_Lgk::createChoice(int id)
{
  return new target_Lgk_ChcDef(id);
}

//**********************************
target_Lgk_ChcDef::target_Lgk_ChcDef(int id) :
    Cv_Choice(id),
    sel_func(id)
{
}

//**********************************
int target_Lgk_ChcDef::cond()
{
  // choice_tbl is empty for this logic, so no id is tested.
  return false;
}

//**********************************
Cv_Splitter* target_Lgk_Lgk::createSplitter(int id)
{
  return new target_Lgk_SplDef(id);
}

//**********************************
target_Lgk_SplDef::target_Lgk_SplDef(int id) :
    Cv_Splitter(id),
    sel_func(id)
{
}

//**********************************
Cv_Synchro* target_Lgk_Lgk::createSynchro(int id)
{
  return new target_Lgk_SynDef(id);
}

//**********************************
target_Lgk_SynDef::target_Lgk_SynDef(int id) :
    Cv_Synchro(id),
    sel_func(id)
{
}

//**********************************
int target_Lgk_SynDef::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata;
  // Nothing is prepared for a synchro in either logic, whatever the phase.
  return 0;
}

//**********************************
int target_Lgk_SynDef::cond()
{
  return false;
}

//**********************************
int target_Lgk_SynDef::tic()
{
  return DONE;
}

//**********************************
Cv_Delay* target_Lgk_Lgk::createDelay(int id)
{
  return new target_Lgk_DlyDef(id);
}

//**********************************
target_Lgk_DlyDef::target_Lgk_DlyDef(int id) :
    Cv_Delay(id),
    sel_func(id)
{
}

//**********************************
int target_Lgk_DlyDef::cond()
{
  // The two listed delays get their condition from methods whose names end in Cond. To add a
  // delay, extend delay_tbl and add a test here, or its condition stays false.
  if (sel_func == 319) return go_to_hiding_posCond();
  if (sel_func == 310) return initial_path_doneCond();
  return false;
}

//**********************************
int target_Lgk_DlyDef::accept(void* param)
{
  (void) param;
  // Event data is not examined for delays; their filtering is done by cond alone.
  return true;
}

//**********************************
Cv_Watcher* target_Lgk_Lgk::createWatcher(int id)
{
  (void) id;
  return NULL;
}

//**********************************
Cv_Group* target_Lgk_Lgk::createGroup(int id)
{
  (void) id;
  return NULL;
}


//**********************************
Cv_Logic* createLogic(int id)
{
  // The ids here are those of logic_tbl, not the ids in the entity point tables: row 118 refers to
  // logic link 190, while the logic class is 188.
  if (id == 188) return new drone_Lgk_Lgk(188);
  if (id == 186) return new target_Lgk_Lgk(186);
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
  // This simulation defines no knowledge base; the table with its closing row and this factory
  // still give the engine something valid to read and call.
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
  // Same arrangement as for knowledge: an empty table and a factory that yields NULL.
  return NULL;
}





//==================================
const ModelTableRow model_tbl[] = {
	{1, 43, "Dynamic" },
	{1, 52, "Others" },
	{1, 60, "Sensors" },
	{1, 65, "State" },
	{1, 70, "Weapons" },
	{1, 238, "droneMdl" },
	{1, 267, "targetMdl" },
	{0, 0, "" }
};



//==================================
const ModelTableRow Dynamic_Mdl::datamodel_tbl[] = {
	{1, 48, "LinearDyn" },
	{0, 0, "" }
};



//==================================
const ModelTableRow Dynamic_Mdl::component_tbl[] = {
	{1, 46, "BasicDyn" },
	{1, 47, "MotionSlide" },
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
  // The id is unused because simulink_tbl has no live row; the other models repeat this for both
  // Simulink and GL Studio components.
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

// Narrows the generic scenario to Scenario, which is the class createScenario builds for every id,
// so the cast holds. The model must be attached to a scenario first, as a null scen() is not
// tested.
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
  // The class is chosen by id and may differ in name from the table row: 46 is listed as BasicDyn
  // and yields a LinearDyn.
  if (id == 46) return new LinearDyn(46);
  if (id == 47) return new MotionSlide(47);
  return NULL;
}




//==================================
const ModelTableRow Others_Mdl::datamodel_tbl[] = {
	{0, 0, "" }
};



//==================================
const ModelTableRow Others_Mdl::component_tbl[] = {
	{1, 58, "Export" },
	{1, 57, "MotionFollow" },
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
  // Component ids are unique across the models, which lets the free createComponent ask one model
  // after another without knowing the owner.
  if (id == 58) return new Export(58);
  if (id == 57) return new MotionFollow(57);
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
  // The model has no component of its own, so a search through createComponent moves on to the
  // next model.
  return NULL;
}




//==================================
const ModelTableRow State_Mdl::datamodel_tbl[] = {
	{1, 69, "PtfStatus" },
	{0, 0, "" }
};



//==================================
const ModelTableRow State_Mdl::component_tbl[] = {
	{1, 66, "PtfBody" },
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
  // The data model takes no id in its constructor, unlike components, so the id serves for the
  // selection alone.
  if (id == 69) return new PtfStatus();
  return NULL;
}

//**********************************
Cv_Component* State_Mdl::createComponent(int id)
{
  (void) id;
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




//==================================
const ModelTableRow droneMdl_Mdl::datamodel_tbl[] = {
	{0, 0, "" }
};



//==================================
const ModelTableRow droneMdl_Mdl::component_tbl[] = {
	{1, 239, "DRI" },
	{0, 0, "" }
};



//==================================
const ModelTableRow droneMdl_Mdl::simulink_tbl[] = {
	{0, 0, "" }
};

//**********************************
Cv_Component* droneMdl_Mdl::createSimulink(int id)
{
  (void) id;
  return NULL;
}



//==================================
const ModelTableRow droneMdl_Mdl::glstudio_tbl[] = {
	{0, 0, "" }
};

//**********************************
Cv_Component* droneMdl_Mdl::createGlStudio(int id)
{
  (void) id;
  return NULL;
}

Player* droneMdl_Mdl::ply() { return ((Scenario*)scen())->ply(); }

//**********************************
Cv_DataModel* droneMdl_Mdl::createDataModel(int id)
{
  (void) id;
  return NULL;
}

//**********************************
Cv_Component* droneMdl_Mdl::createComponent(int id)
{
  // Component 239 is found here whether the engine asks this model directly or goes through the
  // free createComponent.
  if (id == 239) return new DRI(239);
  return NULL;
}

// Gives the component the same shortcut to the player as its model, through the scenario it is
// attached to.
Player* DRI::ply() { return (Player*)((Scenario*)scen())->ply(); }




//==================================
const ModelTableRow targetMdl_Mdl::datamodel_tbl[] = {
	{1, 316, "hidingCandidates" },
	{0, 0, "" }
};



//==================================
const ModelTableRow targetMdl_Mdl::component_tbl[] = {
	{1, 268, "LOStoDrone" },
	{0, 0, "" }
};



//==================================
const ModelTableRow targetMdl_Mdl::simulink_tbl[] = {
	{0, 0, "" }
};

//**********************************
Cv_Component* targetMdl_Mdl::createSimulink(int id)
{
  (void) id;
  return NULL;
}



//==================================
const ModelTableRow targetMdl_Mdl::glstudio_tbl[] = {
	{0, 0, "" }
};

//**********************************
Cv_Component* targetMdl_Mdl::createGlStudio(int id)
{
  (void) id;
  return NULL;
}

Player* targetMdl_Mdl::ply() { return ((Scenario*)scen())->ply(); }

//**********************************
Cv_DataModel* targetMdl_Mdl::createDataModel(int id)
{
  // hidingCandidates is the data model of the target side; in the free createDataModel it is found
  // at the seventh and last model tried.
  if (id == 316) return new hidingCandidates();
  return NULL;
}

Player* hidingCandidates::ply() { return (Player*)((Scenario*)scen())->ply(); }

//**********************************
Cv_Component* targetMdl_Mdl::createComponent(int id)
{
  if (id == 268) return new LOStoDrone(268);
  return NULL;
}

Player* LOStoDrone::ply() { return (Player*)((Scenario*)scen())->ply(); }


//**********************************
Cv_Model* createModel(int id)
{
  // The same number is used for the test and for the constructor. The two free search functions
  // below repeat these pairs, so a changed model id has to be updated there too.
  if (id == 43) return new Dynamic_Mdl(43);
  if (id == 52) return new Others_Mdl(52);
  if (id == 60) return new Sensors_Mdl(60);
  if (id == 65) return new State_Mdl(65);
  if (id == 70) return new Weapons_Mdl(70);
  if (id == 238) return new droneMdl_Mdl(238);
  if (id == 267) return new targetMdl_Mdl(267);
  return NULL;
}

//**********************************
Cv_DataModel* createDataModel(int id)
{
   // Serves callers that know the data model's id but not its owner. The models are tried in turn
   // until one returns an object: id 69 fails in three models and is found in State_Mdl, after
   // which the remaining blocks are skipped.
   Cv_DataModel* found = NULL;
   if (!found) { 
      // A temporary model, used just for its factory method and destroyed at the end of the block.
      // The object it creates outlives it and must not keep a pointer to it.
      Dynamic_Mdl model(43);
      found = model.createDataModel(id);
   } 
   if (!found) { 
      Others_Mdl model(52);
      found = model.createDataModel(id);
   } 
   if (!found) { 
      Sensors_Mdl model(60);
      found = model.createDataModel(id);
   } 
   if (!found) { 
      State_Mdl model(65);
      found = model.createDataModel(id);
   } 
   if (!found) { 
      Weapons_Mdl model(70);
      found = model.createDataModel(id);
   } 
   if (!found) { 
      droneMdl_Mdl model(238);
      found = model.createDataModel(id);
   } 
   if (!found) { 
      targetMdl_Mdl model(267);
      found = model.createDataModel(id);
   } 
   // NULL when none of the seven models recognised the id.
   return found;
}

//**********************************
Cv_Component* createComponent(int id)
{
   // Works like createDataModel above. For id 239, five models return NULL, droneMdl_Mdl builds
   // the DRI component and targetMdl_Mdl is not consulted.
   Cv_Component* found = NULL;
   if (!found) { 
      Dynamic_Mdl model(43);
      found = model.createComponent(id);
   } 
   if (!found) { 
      Others_Mdl model(52);
      found = model.createComponent(id);
   } 
   if (!found) { 
      Sensors_Mdl model(60);
      found = model.createComponent(id);
   } 
   if (!found) { 
      State_Mdl model(65);
      found = model.createComponent(id);
   } 
   if (!found) { 
      Weapons_Mdl model(70);
      found = model.createComponent(id);
   } 
   if (!found) { 
      droneMdl_Mdl model(238);
      found = model.createComponent(id);
   } 
   if (!found) { 
      targetMdl_Mdl model(267);
      found = model.createComponent(id);
   } 
   // The new object passes to the caller; nothing here keeps a reference to it.
   return found;
}





//==================================
const GraphTableRow graph_tbl[] = {
	{1, 77, "drone_performance" },
	{0, 0, "" }
};




//**********************************
const GraphTableRow* getGraphTbl() { return graph_tbl; }

//==================================
class Cv_GenGraph : public Cv_Graph
{
  public:
    Cv_GenGraph(int id): Cv_Graph(id) {}
    Cv_Curves* createCurves(int id) override;
};

//**********************************
Cv_Graph* createGraph(int id)
{
  // Any id gives a graph object, listed in graph_tbl or not, so the caller should take its ids
  // from the table.
  return new Cv_GenGraph(id);
}

//**********************************
Cv_Curves* Cv_GenGraph::createCurves(int id)
{
  // Curve ids are tested without regard to the graph they belong to, which is enough while
  // graph_tbl lists a single graph.
  if (id == 80) return new Cv_Curves(80);
  if (id == 78) return new Cv_Curves(78);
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
  // pattern_tbl has no live row, yet a pattern can be built; its createFormation gives NULL for
  // each id.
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
   // The base class must set itself up for the phase first. Its return value is dropped, and this
   // override reports 1 in every case.
   Cv_Network::init(_phase, _mdata); 

   return 1; 
} 

//**********************************
Cv_Network* createNetwork()
{
   Cv_Network* network = new Net(0); 

   // The two protocol managers are attached after construction, so the constructor of Net cannot
   // rely on them.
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
  // Returns the closing row by itself, so a reader finds an empty list and not a null pointer.
  return socket_tbl;
}

//**********************************
Cv_Socket* createSocket(int id, Cv_Network* net)
{
  (void) id; (void) net; 
  return NULL;
}

// No federation is defined: there is no federate to create and, unlike the socket table, the
// federate table is NULL, so its readers must test for that.
Cv_FedItem* createFederate(int id, Cv_Network* net) { (void) id; (void) net; return NULL; }
const FedTbl* getFederateTbl() { return NULL; }

// Empty hooks for a simulation without federation. State, Exit and Reset are placed in the engine
// table, so the engine can call them without testing for a federation.
void CorvaneAmbassadorInit() {}
void CorvaneAmbassadorExit() {}
void CorvaneAmbassadorStop() {}
void CorvaneAmbassadorReset() {}
void CorvaneAmbassadorState(int) {}
void CorvaneAmbassadorReflect(int) {}
void CorvaneAmbassadorExport(Cv_Entity*) {}

// A lone closing row, returned by CigiMgr::getPointTbl as an empty list of points.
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
  // One class covers both scenarios; the id kept by the object is what later selects the player in
  // createPlayer.
  return new Scenario(id);
}

//**********************************
Scenario::~Scenario()
{
  // Runs the clean-up phase from the destructor. During destruction a virtual call goes no further
  // down than Scenario, so a derived class would have to clean up its own part itself.
  init(CLEAN, NULL);
}

//**********************************
Cv_Entity* Scenario::createPlayer(int id)
{
  // Maps the scenario id to the id of its player, 34 to 35 and 599 to 600. Player::getPointTbl
  // tests these same player ids.
  if (id == 34) return new Player(TT_Player, 35);
  if (id == 599) return new Player(TT_Player, 600);
  return NULL;
}

//**********************************
Cv_Base* Player::createPoint(int type, int id, int ptype, int pid)
{
  int lid = id; 
  Ent_PntDef* pt; 

  // A copy has point ids of its own, while the code attached to points is written for the ids of
  // the original. The copy's id is therefore translated back before the dispatch key is set.
  if (copied) {  // get the original point 
    lid = genOriginalPointId(this, id);  // use original id 
  }

  // The point is created with its own id, which keeps it distinct from the point it was copied
  // from.
  pt = new Ent_PntDef(type, id, ptype, pid);
  // Replaces the key the constructor had set from id. For a player that is not a copy, lid equals
  // id and nothing changes.
  pt->sel_func = lid; 
  return pt;
}

//**********************************
const PointRow* Player::getPointTbl()
{
  // A copy or a player with another id gets NULL here unless isId recognises it, so NULL has to be
  // handled by the caller.
  if (isId(35)) return point_tbl_35;
  if (isId(600)) return point_tbl_600;
  return NULL;
}

//**********************************
Cv_Entity* Scenario::createEntity(const char* base_cl, const char* catalog, WCoord& pos, const char* name)
{
  // Builds from a catalog entry. The constructor can fail without throwing, and its result goes
  // through genBuilt before it is returned.
  if (SAMESTR(base_cl, "Entity"))      return genBuilt(new Entity(catalog, pos, name));
  return NULL;
}

//**********************************
Cv_Entity* Scenario::createEntity(const char* base_cl, Cv_Entity* base, WCoord& pos, const char* name)
{
  // The base is tested before its type is read, so a null base gives NULL like an unknown class
  // name.
  if (base && SAMESTR(base_cl, "Entity")) {
     // Cloning is reserved for bases of type TT_Entity, the one type for which buildFrom copies
     // anything. For another type, the base's name is used as a catalog name and the overload
     // above does the work.
     if (base->type == TT_Entity) return genBuilt(new Entity(base, pos, name));
     else return createEntity(base_cl, base->getName(), pos, name);
  }
  return NULL;
}

//**********************************
Cv_Entity* Scenario::createEntity(const char* base_cl, int type, int id)
{
  // Creates an entity from its type and id, with no name, position or catalog, and returns it
  // directly without genBuilt.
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
  // The lookups go through the current scenario, so the scenario with this id must already be the
  // current one when the function is called.
  if (id == 34) { // === Scn(Basic) ===
     // === Ent(drone) === 
     entity = cvCurrentScenario->findEntity("drone");
     // The names must match those in the database exactly. The test covers an entity that
     // findEntity did not find, in which case the rest of its block does nothing.
     if (entity) logic = (Cv_Logic*) entity->find(TT_Logic, "drone_Lgk");
     if (entity) compt = (Cv_Component*) entity->find(TT_Component, "BasicDyn");
     if (entity) compt = (Cv_Component*) entity->find(TT_Component, "MotionSlide");
     if (entity) compt = (Cv_Component*) entity->find(TT_Component, "MotionFollow");
     if (entity) compt = (Cv_Component*) entity->find(TT_Component, "PtfBody");
     if (entity) dmodl = (Cv_DataModel*) entity->find(TT_DataModel, "PtfStatus");
     if (entity) compt = (Cv_Component*) entity->find(TT_Component, "DRI");
     if (entity) compt = (Cv_Component*) entity->find(TT_Component, "Export");
     // === Ent(observer) === 
     entity = cvCurrentScenario->findEntity("observer");
     if (entity) compt = (Cv_Component*) entity->find(TT_Component, "BasicDyn");
     if (entity) compt = (Cv_Component*) entity->find(TT_Component, "PtfBody");
     if (entity) dmodl = (Cv_DataModel*) entity->find(TT_DataModel, "PtfStatus");
     if (entity) compt = (Cv_Component*) entity->find(TT_Component, "Export");
     // === Ent(target) === 
     entity = cvCurrentScenario->findEntity("target");
     if (entity) logic = (Cv_Logic*) entity->find(TT_Logic, "target_Lgk");
     if (entity) compt = (Cv_Component*) entity->find(TT_Component, "BasicDyn");
     if (entity) compt = (Cv_Component*) entity->find(TT_Component, "MotionSlide");
     if (entity) compt = (Cv_Component*) entity->find(TT_Component, "PtfBody");
     if (entity) dmodl = (Cv_DataModel*) entity->find(TT_DataModel, "PtfStatus");
     if (entity) compt = (Cv_Component*) entity->find(TT_Component, "LOStoDrone");
     if (entity) dmodl = (Cv_DataModel*) entity->find(TT_DataModel, "hidingCandidates");
     if (entity) compt = (Cv_Component*) entity->find(TT_Component, "Export");
  }
  // The second scenario has two entities, both with MotionFollow and without a logic, so no
  // TT_Logic lookup appears here.
  if (id == 599) { // === Scn(Basic1) ===
     // === Ent(follower) === 
     entity = cvCurrentScenario->findEntity("follower");
     if (entity) compt = (Cv_Component*) entity->find(TT_Component, "BasicDyn");
     if (entity) compt = (Cv_Component*) entity->find(TT_Component, "MotionFollow");
     if (entity) compt = (Cv_Component*) entity->find(TT_Component, "PtfBody");
     if (entity) dmodl = (Cv_DataModel*) entity->find(TT_DataModel, "PtfStatus");
     if (entity) compt = (Cv_Component*) entity->find(TT_Component, "Export");
     // === Ent(mover) === 
     entity = cvCurrentScenario->findEntity("mover");
     if (entity) compt = (Cv_Component*) entity->find(TT_Component, "BasicDyn");
     if (entity) compt = (Cv_Component*) entity->find(TT_Component, "MotionFollow");
     if (entity) compt = (Cv_Component*) entity->find(TT_Component, "PtfBody");
     if (entity) dmodl = (Cv_DataModel*) entity->find(TT_DataModel, "PtfStatus");
     if (entity) compt = (Cv_Component*) entity->find(TT_Component, "Export");
  }
}

//**********************************
Cv_Base* Entity::createPoint(int type, int id, int ptype, int pid)
{
  int lid = id; 
  Ent_PntDef* pt; 

  // As in Player::createPoint: a cloned entity's points keep their own ids but run the code
  // written for the original's points.
  if (copied) {  // get the original point 
    lid = genOriginalPointId(this, id);  // use original id 
  }

  pt = new Ent_PntDef(type, id, ptype, pid);
  // Without this line a clone's point would be dispatched on its new id, which no handler knows.
  pt->sel_func = lid; 
  return pt;
}

//**********************************
const PointRow* Entity::getPointTbl()
{
  // The id picks the table of the same number. An entity such as 36 has an empty table, while an
  // unlisted id gives NULL, so the two cases can be told apart.
  if (isId(118)) return point_tbl_118;
  if (isId(36)) return point_tbl_36;
  if (isId(125)) return point_tbl_125;
  if (isId(1137)) return point_tbl_1137;
  if (isId(1158)) return point_tbl_1158;
  if (isId(608)) return point_tbl_608;
  if (isId(601)) return point_tbl_601;
  return NULL;
}

//********************************** 
Entity::Entity(Cv_Entity* base, const char* nname) :
   Cv_Entity(base, nname)
{
  // The base class has already set the position, and that same member is passed by reference, so a
  // conversion made in buildFrom applies directly to this entity.
  if (!buildFrom(base, Cv_Entity::pos)) {
     char msg[100];
     // snprintf cuts the text at the buffer's 100 bytes, so long names shorten the message and
     // cannot overrun it. Null pointers are replaced before they reach %s.
     snprintf(msg, sizeof msg, "Cannot create Entity(%s) from Base<%s>\n", nname?nname:"", base?base->getName():"NULL");
     if (fout) fputs(msg, fout);
     // A constructor cannot return a status, so failure is only reported. The object still exists
     // but has been neither initiated nor announced.
     cv_rtc->inform("Error", msg);
   } 
   else { 
     // base can be dereferenced here because buildFrom returns 0 for a null one. The clone joins
     // the scenario of its base, which need not be the current scenario.
     initiateEntity(noEvent, base->scenario, true); 
     // The qualified name calls the base version even if resetEntity is overridden. It comes after
     // the initiation, and listeners are informed last, when the entity is ready.
     Cv_Entity::resetEntity(); 
     inform(ADD_ENTITY, scenario); 
   } 
} 

//********************************** 
Entity::Entity(Cv_Entity* base, WCoord& npos, const char* nname) :
   Cv_Entity(base, npos, nname)
{
  // Uses the position supplied by the caller. If it is in latitude and longitude form, buildFrom
  // converts the caller's own variable to XYZ.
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
  // Overload for a base already typed as Entity; the steps are those of the Cv_Entity version,
  // with the same failure handling.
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
  // Same sequence again for a typed base with an explicit position.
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
  // Builds from a catalog name with no base entity, so the second buildFrom overload is selected.
  if (!buildFrom(catg, Cv_Entity::pos)) {
     char msg[100];
     snprintf(msg, sizeof msg, "Cannot create Entity(%s) from Catalog<%s>\n", nname?nname:"", catg?catg:"NULL");
     if (fout) fputs(msg, fout);
     cv_rtc->inform("Error", msg);
   } 
   else { 
     // With no base to take a scenario from, the current one is used; buildFrom has already
     // refused the case where there is none.
     initiateEntity(noEvent, cvCurrentScenario, true); 
     Cv_Entity::resetEntity(); 
     inform(ADD_ENTITY, scenario); 
   } 
} 

//**********************************
Entity::Entity(const char* catg, WCoord& npos, const char* nname) : 
   Cv_Entity(catg, npos, nname) 
{
  // Catalog version with a position, which may be converted in place just as for a clone.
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
  // Must be set before buildFrom, which reads master to fill member_of, to report the unit to the
  // GUI and to add this entity to its parent's members.
  master = parent;
  // Used for the members of a cloned unit. They are given no name, which is why the error text
  // mentions the base alone.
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
  // Set first for the same reason as in the cloning version: buildFrom looks at master while it
  // registers the entity.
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
   // Clears the whole event, so fields that are not filled in below are zero and not leftovers
   // from the stack.
   memset(&evt_dt, 0, sizeof evt_dt); 

   // buildFrom stores the final position before calling this method, so the GUI gets the new place
   // and not that of the base.
   evt_dt.new_ent.x = pos.x;  
   evt_dt.new_ent.y = pos.y;  
   evt_dt.new_ent.z = pos.z;  
   evt_dt.new_ent.id = db->id;   
   // An entity without an export record is reported with slot -1.
   evt_dt.new_ent.slot = getExport()? getExport()->slot: -1; 
   // Unit 0 stands for no parent; an id is sent only for a member whose master is known.
   evt_dt.new_ent.unit = ((isMember() && master)? master->getId(): 0); 
   putFieldText(evt_dt.new_ent.name, sizeof evt_dt.new_ent.name, getName());  
   // A clone names the entity it was copied from, so base must not be null with this message.
   // Other messages send the base's class name, or "Entity" when there is no base.
   if (strEqual(mess, "_CloneEnt")) putFieldText(evt_dt.new_ent.base, sizeof evt_dt.new_ent.base, base->getName()); 
   else putFieldText(evt_dt.new_ent.base, sizeof evt_dt.new_ent.base, (base && base->db? base->db->baseClassName(): "Entity")); 
   // The catalog is chosen in order: the one passed in, then the one of the base, then "default".
   // A clone passes NULL and so reports its base's catalog when that has one.
   putFieldText(evt_dt.new_ent.catg, sizeof evt_dt.new_ent.catg, (catg? catg: (base && base->db && base->db->catalogName? base->db->catalogName: "default"))); 
   simEvents.push(mess, "", &evt_dt, 0, 0);  
} 

//********************************** 
int Entity::buildFrom(Cv_Entity* base, WCoord& lpos)
{
   WCoord ipos; 
   // Positions are subtracted and added in XYZ below, so a geographic one is converted first. lpos
   // is a reference, and the caller sees the conversion even if the method then returns 0.
   if (lpos.ctype == WC_LLA) lpos.convertToXYZ(); 
   // Both are needed further on; returning 0 makes the constructor report the failure.
   if (!base || !db) return 0; 
   if (base->type == TT_Entity) { 
      Cv_Scenario* scen = base->scenario; 
      if (!scen) return 0; 
      // Done before the entity is added to the scenario, so it starts without a slot, marked by
      // the same -1 that updateGUI sends when there is no export record.
      if (db->exportRec) db->exportRec->slot = -1; 
      // For a unit, keeps the shift from the base to the new position, to be applied to its
      // members. With a base at (100, 200, 0) and a clone at (150, 180, 0) the shift is (50, -20,
      // 0).
      if (isUnit()) ipos.set(lpos.x-base->pos.x, lpos.y-base->pos.y, lpos.z-base->pos.z); 
      initPos(lpos);
      scen->entities.add(scen->entities.build(this, db, scen)); 
      // Sets the position after registration, then refreshes the exported data, so the export
      // record holds the new place when the fields below are completed.
      pos = lpos; updateExport(true); 
      if (getExport()) getExport()->member_of = master? master->getId(): 0;
      if (getExport()) getExport()->is_frozen = 0;
      // Runs once the entity is registered and its export data is filled in, and before the GUI is
      // told about it.
      relink();
      if (isUnit()) { 
         // The unit is announced before its members are built, so the GUI hears of the parent
         // first.
         updateGUI(base, NULL, "_CloneEnt"); 
         for (int i=0; i<base->members.nbElem(); i++) { 
            Cv_Entity* mbr_base = base->members.get(i); 
            // Works on a copy, so the base member stays where it is. With the shift (50, -20, 0),
            // a member at (110, 205, 0) is cloned at (160, 185, 0) and the formation is kept.
            WCoord npos = mbr_base->pos; 
            npos.x += ipos.x; npos.y += ipos.y; npos.z += ipos.z; 
            // This constructor calls buildFrom again with this entity as master, so a member that
            // is itself a unit has its own members cloned in the same way.
            Entity* nent = new Entity(mbr_base, this, npos); 
            // Skips a member that has no database record. The member may already have added itself
            // through its own buildFrom, so both places pass UNIQ.
            if (nent->db) members.addElem(nent, UNIQ); 
         } 
      }    
      else updateGUI(base, NULL, "_CloneEnt"); 
      // For an entity created directly as a member, this is where it enters its parent's list.
      if (isMember() && master) { 
         master->members.addElem(this, UNIQ); 
      } 
      // The catalog name is copied from the base last, after the GUI event, which takes it from
      // the base itself.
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
   // Needs a database record and a current scenario, since a catalog entity has no base from which
   // to take one.
   if (!db || !scen) return 0; 
   // Set before the entity is built into the scenario, while a clone receives its catalog name at
   // the end.
   db->setCatalog(catg); 
   // add it to the current scenario 
   if (db->exportRec) db->exportRec->slot = -1; 
   // From here the order matches the cloning version: initial position, registration, final
   // position with export, links, and then the GUI event.
   initPos(lpos);
   scen->entities.add(scen->entities.build(this, db, scen)); 
   pos = lpos; updateExport(true); 
   if (getExport()) getExport()->member_of = master? master->getId(): 0; 
   if (getExport()) getExport()->is_frozen = 0;
   relink();
   // No base is given, so the event carries the class name "Entity" and the catalog passed here.
   updateGUI(NULL, catg, "_NewEnt"); 
   if (isMember() && master) { 
      master->members.addElem(this, UNIQ); 
   } 
   return 1; 
} 

//**********************************
void Entity::remoteControl(EvtData& data)
{
    // A local copy whose address can be given to raiseEvent as the event's value.
    float val = data.action.f1;  
    // An operation not listed below is ignored. The dynamics object is tested at each use, so an
    // entity without one still raises its event where there is one.
    switch (data.action.oper) { 
       case EA_UpdSpeed: {
          setSpeed(data.action.f1, 0); 
          raiseEvent("_ManualSpeed", T_Float, &val, 0); 
       } break; 
       case EA_UpdVS: {
          // Vertical speed changes the dynamics alone and raises no event, unlike the speed
          // command above.
          if (getDyn()) getDyn()->setVerticalSpeed(data.action.f1, 0); 
       } break; 
       case EA_UpdHeading: {
          setHeading(data.action.f1, 0); 
          // Heading and altitude are targets to hold, so the autopilot is switched on after the
          // new value is set.
          if (getDyn()) getDyn()->switchAutoPilot(ON); 
          raiseEvent("_ManualHeading", T_Float, &val, 0); 
       } break; 
       case EA_UpdAltitude: { 
          if (getDyn()) getDyn()->setAltitude(data.action.f1); 
          if (getDyn()) getDyn()->switchAutoPilot(ON); 
          raiseEvent("_ManualAltitude", T_Float, &val, 0); 
       } break; 
       case EA_UpdPitch: {
          if (getDyn()) getDyn()->setPitch(data.action.f1); 
          // Pitch and roll are direct attitude commands; the autopilot is switched off so that it
          // does not steer against them.
          if (getDyn()) getDyn()->switchAutoPilot(OFF); 
          raiseEvent("_ManualPitch", T_Float, &val, 0);  
       } break; 
       case EA_UpdRoll: {
          if (getDyn()) getDyn()->setRoll(data.action.f1); 
          if (getDyn()) getDyn()->switchAutoPilot(OFF); 
          raiseEvent("_ManualRoll", T_Float, &val, 0);  
       } break; 
       case EA_UpdPosition: { 
          // The one operation that uses two values, f1 and f2, and it raises no event here.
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
   // No mesh material class is defined in this simulation, so the result is NULL for each mesh;
   // the other mesh and wind factories below behave the same way.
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
   // The wind database record is ignored, and the caller must accept that no area object exists.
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

// The entry point through which the engine learns about this simulation. Callers get a pointer to
// const, so they can read and call but not change the entries.
const GeneratedEngine* generatedEngine()
{
   // Static, so the returned pointer stays valid after the call and repeated calls give the same
   // address. The fields are simply written again each time.
   static GeneratedEngine table; 
   table.databaseName = curr_db; 
   table.autostart = autostart; 
   table.runtimeSetup = runtimeSetup; 
   // Wraps the version without arguments, since getRuntimePath also has one that takes a file
   // name.
   table.getRuntimePath = []() -> const char* { return getRuntimePath(); }; 
   table.rtEntPoolSize = rtEntPoolSize; 
   table.sgEvtPoolSize = sgEvtPoolSize; 
   table.autorun = autorun; 
   table.createWorld = genCreateWorld; 
   table.scenarioTable = scenario_tbl; 
   // createScenario returns a Scenario*, and a function pointer's return type is not converted
   // automatically. The lambda performs that conversion to Cv_Scenario*.
   table.createScenario = [](int id) -> Cv_Scenario* { return createScenario(id); }; 
   table.logicTable = logic_tbl; 
   // A table and its factory are set as a pair; replacing one without the other would offer ids
   // that cannot be built.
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
   // Declared just above and defined in the code file, so that file must be linked in as well.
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
   // Two overloads share this name. The type of the field selects the one that takes a SpriteTbl
   // row.
   table.createSprite = createSprite; 
   table.hmiEvent = hmi_on_event; 
   table.hmiDisplay = hmi_display; 
   table.hmiSetup = hmi_setup; 
   // Same name as above, but here the field's type selects the overload that takes a name and
   // returns a SpriteMgr.
   table.createSpriteMgr = createSprite; 
   return &table; 
}

