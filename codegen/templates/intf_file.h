// The fixed text of the interface file "<N>_intf.cpp" (codegen/files/gen_intf.cpp): its globals,
// the library exports, start-up, the tables and factories, the Entity constructors and the
// generatedEngine() table.
#pragma once

// Holds C++ source as raw strings whose @name@ slots take values before the text is written out.
// Joined in order, the pieces form one source file, and many open a function or table that a later
// piece must close, so a head without its tail leaves unbalanced braces. The emitted code shares
// the pointer cv_rtc: initRtc creates it and runs autorun(), then start, stop and tic work on it
// until cleanRtc deletes it. The entity pieces place a new object in its scenario and then
// announce it. generatedEngine() comes late because it takes the addresses of the emitted tables
// and functions.
constexpr const char kIntfBlankLine[] = R"(

)";

constexpr const char kIntfHeaderInclude[] = R"(#include "./@header@"
)";

// Both names reach one object, since hmi is a reference; s has to be declared first for the
// binding to compile.
constexpr const char kIntfHmiAlias[] = R"(AllSprites s;        // deprecated, use hmi below
AllSprites& hmi = s; // alias
)";

// The slot sits inside a string literal, so its value must already be valid literal text.
// generatedEngine() publishes this pointer as databaseName.
constexpr const char kIntfCurrentDb[] = R"(const char* curr_db = "@db@";

)";

constexpr const char kIntfNewLine[] = R"(
)";

// Must precede autorun() and buildFrom in the output: kIntfAmbassadorStart calls the Init hook and
// kIntfAmbassadorExport the Export hook.
constexpr const char kIntfAmbassadorDecl[] = R"(extern void CorvaneAmbassadorInit(); 
extern void CorvaneAmbassadorExit(); 
extern void CorvaneAmbassadorReset(); 
extern void CorvaneAmbassadorState(int); 
extern void CorvaneAmbassadorReflect(int); 
extern void CorvaneAmbassadorExport(Cv_Entity*); 
)";

// initRtc returns 0 while a runtime exists, so a second call changes nothing. It assigns cv_rtc
// before autorun(), which reads it, and passes data on only afterwards. startRtc and stopRtc
// return 0 without a runtime, while ticRtc needs a prior initRtc. cleanRtc resets the pointer to
// NULL, which is what lets a later initRtc build a new runtime.
constexpr const char kIntfLibraryExports[] = R"(//================================== 
DLL_EXPORT initRtc(void* data)
{ 
  if (cv_rtc) return 0;
  else cv_rtc = new Cv_RTC; 
  autorun(); 
  if (data) cv_rtc->init(new MData(T_Init, data));  
  return 1; 
} 

//================================== 
DLL_EXPORT startRtc(void* data)
{  
  if (cv_rtc) { 
     cv_rtc->start(); 
     return 1; 
  } 
  else return 0; 
} 

//================================== 
DLL_EXPORT stopRtc(void* data)
{  
  if (cv_rtc) { 
     cv_rtc->stop(); 
     return 1; 
  } 
  else return 0; 
} 

//================================== 
DLL_EXPORT_PTR getRtc(void* data)
{  
  return (void*) cv_rtc; 
} 

//================================== 
DLL_EXPORT ticRtc(void* data)
{  
  return cv_rtc->tic(); 
} 

//================================== 
DLL_EXPORT cleanRtc(void* data)
{ 
  if (cv_rtc) delete cv_rtc; 
  cv_rtc = NULL; 
  return 1; 
} 

)";

constexpr const char kIntfDrawDecl[] = R"(extern int @entry@(OpenGlLib*, void* data, int mode);
)";

constexpr const char kIntfSpriteTblHead[] = R"(

//==================================
const SpriteTbl sprite_tbl[] = {
)";

// The closing row also keeps the array legal when no sprite rows were written, as C++ rejects an
// array with no elements. The (void) casts keep the parameters from counting as unused if no case
// follows.
constexpr const char kIntfSpriteTableEndFactoryHead[] = R"(@tab@{0, 0, SP_Void, 0, 0, NULL }
};



//==================================
Cv_Sprite* createSprite(const SpriteTbl& def, Sprite* obj)
{
   (void) def; (void) obj; 
)";

// Reached when no case above has returned, so a definition without a match yields NULL.
constexpr const char kIntfSpriteReturnNull[] = R"(   return NULL;
}

)";

// Returning true tells Windows the event was handled, so on Ctrl+C the default handler, which
// would end the process, is not reached.
constexpr const char kIntfCtrlHandler[] = R"(//================================== 
BOOL WINAPI myCtrlHandler(DWORD dwCtrlType) 
{ 
   (void) dwCtrlType; 
   return true; 
} 

)";

// Needs myCtrlHandler earlier in the output. The body stays open for the optional start-up steps
// and is closed by kIntfCloseBody.
constexpr const char kIntfAutorunHead[] = R"(//================================== 
void autorun()
{
   SetConsoleCtrlHandler(myCtrlHandler, true); 

   // Create the HLA root manager and connect to the federation if specified 
)";

// Both pointers are tested because autorun() is also published through the engine table, and a
// runtime may have no networks.
constexpr const char kIntfLanConnect[] = R"(   if (cv_rtc && cv_rtc->networks) cv_rtc->networks->sockets.connect(); 

)";

// The object is assigned to cv_amb before the Init hook runs, so the hook can already find it
// there.
constexpr const char kIntfAmbassadorStart[] = R"(   cv_amb = new CorvaneAmbassador(); 
   CorvaneAmbassadorInit(); 

)";

// The batch value is stored only when the runtime and its rtc_shm exist; the options are applied
// either way, and after that store.
constexpr const char kIntfAutorunOptions[] = R"(   if (cv_rtc && cv_rtc->rtc_shm) wordStore(&cv_rtc->rtc_shm->batch, genStartsBatch()); 

   genApplyOptions(); 

)";

// Requires an existing cv_rtc. The scenario is selected and both checks are made before start().
constexpr const char kIntfStartScenario[] = R"(   cv_rtc->selectScenario("@name@");
   cv_rtc->checkMonitor();
   cv_rtc->checkRtInterface();
   cv_rtc->start();
)";

constexpr const char kIntfCloseBody[] = R"(}

)";

constexpr const char kIntfDatabasePaths[] = R"(//================================== 
Database* getDatabase()
{
   return genDatabase();
}

//================================== 
const char* getDatabasePath()
{
  return "@folder@/@name@"; 
}

)";

// The environment is read once, on the first call, because rtpath is static; a later change of the
// variable goes unnoticed. The path in the slot is the fallback when the variable is unset.
constexpr const char kIntfRuntimePaths[] = R"(//================================== 
const char* getRuntimePath()
{
  static const char* rtpath = getenv("CORVANE_RT_DIR"); 
  if (!rtpath) { 
     rtpath = "@path@";
  } 
  return rtpath; 
}

//================================== 
const char* getRuntimePath(const char* file)
{
  return strAdd(getRuntimePath(), "/", file); 
}

)";

// Needs a piece that returns a value next, such as kIntfReturnTrue, kIntfReturnFalse or
// kIntfStandaloneRt, and then a closing brace.
constexpr const char kIntfStandaloneHead[] = R"(//================================== 
int standalone(int rt)
{
  (void) rt; 
)";

constexpr const char kIntfReturnTrue[] = R"(  return true;
)";

constexpr const char kIntfReturnFalse[] = R"(  return false;
)";

// With rt nonzero the answer is the opposite of the gui flag: gui 1 gives 0, gui 0 gives 1. With
// rt 0 the runtime is not touched and the answer is true.
constexpr const char kIntfStandaloneRt[] = R"(  if (rt) return !cv_rtc->rtc_shm->gui;
  else return true;
)";

constexpr const char kIntfProcessGraphics[] = R"(//================================== 
void processGraphics(GphItem* gph)
{
   (void) gph; 
}

)";

// The pool sizes are fixed when the text is generated. A mode other than "sim" or "gui" gets size
// 0. getSnapshotPath keeps its first answer in a static, as getRuntimePath does.
constexpr const char kIntfPools[] = R"(//================================== 
int rtEntPoolSize()
{
  return @entPool@;
}

//================================== 
const char* getSnapshotPath()
{
  static const char* snpath = getenv("CORVANE_SNAP_DIR"); 
  if (!snpath) { 
     snpath = "@snapPath@";
  } 
  return snpath; 
}

//================================== 
int sgEvtPoolSize(const char* mode)
{
   if (SAMESTR(mode, "sim")) return @simPool@;
   if (SAMESTR(mode, "gui")) return @guiPool@;
   return 0;
}
)";

constexpr const char kIntfScenarioTblHead[] = R"(

//==================================
ScenarioTableRow scenario_tbl[] = {
)";

// Id 3 with name Demo becomes {1, 3, "Demo" }. The leading 1 sets a real row apart from the
// closing row, which starts with 0.
constexpr const char kIntfScenarioRow[] = R"(@tab@{1, @id@, "@name@" },
)";

constexpr const char kIntfScenarioTblEnd[] = R"(@tab@{0, 0, "" }
};

//==================================
)";

// createScenario builds an object for whatever id it is given, without looking in scenario_tbl.
// Within the destructor, init cannot dispatch to a class derived from Scenario. createPlayer is
// left open for the player cases and the final return NULL.
constexpr const char kIntfScenarioFactories[] = R"(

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
  init(CLEAN, NULL);
}

//**********************************
Cv_Entity* Scenario::createPlayer(int id)
{
)";

// The id compared comes from @scn@, but the object receives @player@: with 2, Jet and 5 the line
// reads if (id == 2) return new Jet(TT_Player, 5).
constexpr const char kIntfPlayerCase[] = R"(  if (id == @scn@) return new @cls@(TT_Player, @player@);
)";

constexpr const char kIntfReturnNull[] = R"(  return NULL;
}

)";

// pos is a non-const reference, so callers must pass a named object. buildFrom takes its position
// the same way and converts WC_LLA coordinates in place, so a position handed on to it can come
// back changed.
constexpr const char kIntfCreateFromCatalogHead[] = R"(//**********************************
Cv_Entity* Scenario::createEntity(const char* base_cl, const char* catalog, WCoord& pos, const char* name)
{
)";

constexpr const char kIntfCreateFromCatalogCase[] = R"(  if (SAMESTR(base_cl, "@name@"))      return genBuilt(new @cls@(catalog, pos, name));
)";

constexpr const char kIntfCreateFromBaseHead[] = R"(//**********************************
Cv_Entity* Scenario::createEntity(const char* base_cl, Cv_Entity* base, WCoord& pos, const char* name)
{
)";

// Only a base of type TT_Entity is cloned. For another type its name serves as the catalog, and
// the string argument selects the catalog overload, so this is not a recursion. A null base
// matches no case.
constexpr const char kIntfCreateFromBaseCase[] = R"(  if (base && SAMESTR(base_cl, "@name@")) {
     if (base->type == TT_Entity) return genBuilt(new @cls@(base, pos, name));
     else return createEntity(base_cl, base->getName(), pos, name);
  }
)";

constexpr const char kIntfCreateByIdHead[] = R"(//**********************************
Cv_Entity* Scenario::createEntity(const char* base_cl, int type, int id)
{
)";

// Takes no position or name and, unlike the other two overloads, returns the new object without
// passing it through genBuilt.
constexpr const char kIntfCreateByIdCase[] = R"(  if (SAMESTR(base_cl, "@name@"))      return new @cls@(type, id);
)";

// The pointers start as NULL, so the code placed after this head must assign one before using it.
// The function stays open.
constexpr const char kIntfSetUserDataHead[] = R"(//**********************************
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
)";

// Call this after updateExport, as buildFrom does, or the slot goes out as -1. "_CloneEnt" needs a
// non-null base, whose own name is sent; other messages send its class name, or "Entity" without
// one. The catalog falls back from catg to the base's catalog to "default". So updateGUI(NULL,
// "Heavy", "_NewEnt") sends base "Entity" and catalog "Heavy". The memset makes fields not set
// here go out as zero.
constexpr const char kIntfUpdateGui[] = R"(//********************************** 
void Entity::updateGUI(Cv_Entity* base, const char* catg, const char* mess) 
{ 
   EvtData evt_dt; 
   memset(&evt_dt, 0, sizeof evt_dt); 

   evt_dt.new_ent.x = pos.x;  
   evt_dt.new_ent.y = pos.y;  
   evt_dt.new_ent.z = pos.z;  
   evt_dt.new_ent.id = db->id;   
   evt_dt.new_ent.slot = getExport()? getExport()->slot: -1; 
   evt_dt.new_ent.unit = ((isMember() && master)? master->getId(): 0); 
   putFieldText(evt_dt.new_ent.name, sizeof evt_dt.new_ent.name, getName());  
   if (strEqual(mess, "_CloneEnt")) putFieldText(evt_dt.new_ent.base, sizeof evt_dt.new_ent.base, base->getName()); 
   else putFieldText(evt_dt.new_ent.base, sizeof evt_dt.new_ent.base, (base && base->db? base->db->baseClassName(): "Entity")); 
   putFieldText(evt_dt.new_ent.catg, sizeof evt_dt.new_ent.catg, (catg? catg: (base && base->db && base->db->catalogName? base->db->catalogName: "default"))); 
   simEvents.push(mess, "", &evt_dt, 0, 0);  
} 

)";

// The entity placed in its scenario's list at lpos, exported and linked, as both buildFrom
// write it: each line begins with indent; memberEnd closes the member line.
constexpr const char kIntfBuildPlaced[] = R"(@indent@initPos(lpos);
@indent@scen->entities.add(scen->entities.build(this, db, scen)); 
@indent@pos = lpos; updateExport(true); 
@indent@if (getExport()) getExport()->member_of = master? master->getId(): 0;@memberEnd@
@indent@if (getExport()) getExport()->is_frozen = 0;
@indent@relink();
)";

// buildFrom of a base entity; placed holds kIntfBuildPlaced.
constexpr const char kIntfBuildFromEntity[] = R"(//********************************** 
int Entity::buildFrom(Cv_Entity* base, WCoord& lpos)
{
   WCoord ipos; 
   if (lpos.ctype == WC_LLA) lpos.convertToXYZ(); 
   if (!base || !db) return 0; 
   if (base->type == TT_Entity) { 
      Cv_Scenario* scen = base->scenario; 
      if (!scen) return 0; 
      if (db->exportRec) db->exportRec->slot = -1; 
      if (isUnit()) ipos.set(lpos.x-base->pos.x, lpos.y-base->pos.y, lpos.z-base->pos.z); 
@placed@      if (isUnit()) { 
         updateGUI(base, NULL, "_CloneEnt"); 
         for (int i=0; i<base->members.nbElem(); i++) { 
            Cv_Entity* mbr_base = base->members.get(i); 
            WCoord npos = mbr_base->pos; 
            npos.x += ipos.x; npos.y += ipos.y; npos.z += ipos.z; 
            Entity* nent = new Entity(mbr_base, this, npos); 
            if (nent->db) members.addElem(nent, UNIQ); 
         } 
      }    
      else updateGUI(base, NULL, "_CloneEnt"); 
      if (isMember() && master) { 
         master->members.addElem(this, UNIQ); 
      } 
      if (base->db) db->setCatalog(base->db->catalogName); 
   }  
)";

// Belongs inside a buildFrom body, before kIntfReturnOne, when the entity already has its export
// and links.
constexpr const char kIntfAmbassadorExport[] = R"(   CorvaneAmbassadorExport(this); 
)";

// Closes both buildFrom bodies. Their early exits return 0, so 1 means the end was reached.
constexpr const char kIntfReturnOne[] = R"(   return 1; 
} 

)";

// buildFrom of a catalog; placed holds kIntfBuildPlaced.
constexpr const char kIntfBuildFromCatalog[] = R"(//**********************************
int Entity::buildFrom(const char* catg, WCoord& lpos) 
{
   WCoord ipos; 
   if (lpos.ctype == WC_LLA) lpos.convertToXYZ(); 
   Cv_Scenario* scen = cvCurrentScenario; 
   if (!db || !scen) return 0; 
   db->setCatalog(catg); 
   // add it to the current scenario 
   if (db->exportRec) db->exportRec->slot = -1; 
@placed@   updateGUI(NULL, catg, "_NewEnt"); 
   if (isMember() && master) { 
      master->members.addElem(this, UNIQ); 
   } 
)";

// The entity's remote control by the operator's actions; attitude holds the attitude cases
// (kIntfRemoteAttitude).
constexpr const char kIntfRemoteControl[] = R"(//**********************************
void Entity::remoteControl(EvtData& data)
{
    float val = data.action.f1;  
    switch (data.action.oper) { 
       case EA_UpdSpeed: {
          setSpeed(data.action.f1, 0); 
          raiseEvent("_ManualSpeed", T_Float, &val, 0); 
       } break; 
       case EA_UpdVS: {
          if (getDyn()) getDyn()->setVerticalSpeed(data.action.f1, 0); 
       } break; 
       case EA_UpdHeading: {
          setHeading(data.action.f1, 0); 
          if (getDyn()) getDyn()->switchAutoPilot(ON); 
          raiseEvent("_ManualHeading", T_Float, &val, 0); 
       } break; 
@attitude@       case EA_UpdPosition: { 
          genMoveEntity(this, data.action.f1, data.action.f2); 
       } break;
    }
}

)";

// A case of remoteControl that hands one attitude value (what: Altitude, Pitch or Roll) to the
// dynamics and turns its auto pilot on or off; openEnd and callEnd close the case line and the
// event line as each case has them.
constexpr const char kIntfRemoteAttitude[] = R"(       case EA_Upd@what@: {@openEnd@
          if (getDyn()) getDyn()->set@what@(data.action.f1); 
          if (getDyn()) getDyn()->switchAutoPilot(@pilot@); 
          raiseEvent("_Manual@what@", T_Float, &val, 0); @callEnd@
       } break; 
)";

// sel_func starts equal to the point's id; createPoint overwrites it for points of a copied owner.
constexpr const char kIntfPntDefCtor[] = R"(//**********************************
Ent_PntDef::Ent_PntDef(int type, int id, int ptype, int pid) :
    Cv_Point(type, id, ptype, pid),
    sel_func(id)
{
}

)";

// The table is static, so its address stays valid, and each call refills it with the same values.
// createScenario goes through a lambda because a function returning Scenario* does not convert to
// a pointer to one returning Cv_Scenario*. The body stays open for kIntfSqlEntry and
// kIntfEngineTableEnd.
constexpr const char kIntfEngineTable[] = R"(//**********************************
void globalInit(int _phase, MData* _mdata);  // in the code file

const GeneratedEngine* generatedEngine()
{
   static GeneratedEngine table; 
   table.databaseName = curr_db; 
   table.autostart = autostart; 
   table.runtimeSetup = runtimeSetup; 
   table.getRuntimePath = []() -> const char* { return getRuntimePath(); }; 
   table.rtEntPoolSize = rtEntPoolSize; 
   table.sgEvtPoolSize = sgEvtPoolSize; 
   table.autorun = autorun; 
   table.createWorld = genCreateWorld; 
   table.scenarioTable = scenario_tbl; 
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
)";

// Optional: without it createSql keeps the value the static table started with.
constexpr const char kIntfSqlEntry[] = R"(   table.createSql = []() -> SqlObject* { return new Cv_SqlDb; }; 
)";

constexpr const char kIntfEngineTableEnd[] = R"(   return &table; 
}

)";

// Has no line end of its own, since kIntfEntityCtor supplies one after the slot. The next constant
// differs only by a trailing space.
constexpr const char kIntfCtorSeparator[] = R"(//**********************************)";

constexpr const char kIntfCtorSeparatorBlank[] = R"(//********************************** )";

// Must run before the build step, because buildFrom reads master to fill member_of and to join the
// master's members. It carries its own line end, so an empty slot leaves no blank line.
constexpr const char kIntfCtorParent[] = R"(  master = parent;
)";

// In a raw string the \n stays two characters and becomes an escape only in the emitted code. Null
// names are replaced before %s sees them. The text relies on msg, nname and base being declared
// under those names by the constructor.
constexpr const char kIntfCtorMessageBaseNamed[] = R"(     snprintf(msg, sizeof msg, "Cannot create Entity(%s) from Base<%s>\n", nname?nname:"", base?base->getName():"NULL");)";

constexpr const char kIntfCtorMessageCatalogNamed[] = R"(     snprintf(msg, sizeof msg, "Cannot create Entity(%s) from Catalog<%s>\n", nname?nname:"", catg?catg:"NULL");)";

constexpr const char kIntfCtorMessageBase[] = R"(     snprintf(msg, sizeof msg, "Cannot create Entity from Base<%s>\n", base?base->getName():"NULL");)";

constexpr const char kIntfCtorMessageCatalog[] = R"(     snprintf(msg, sizeof msg, "Cannot create Entity from Catalog<%s>\n", catg?catg:"NULL");)";

// The build slot has to open the failure branch, and the close and else slots lead from it to the
// success branch, whose brace the fixed text closes. On failure the message goes to fout if that
// is open, and to the runtime. On success the entity is initiated and reset before ADD_ENTITY is
// announced. The qualified resetEntity call runs the Cv_Entity version even if a derived class
// overrides it.
constexpr const char kIntfEntityCtor[] = R"(@separator@
@head@
@base@
{
@parent@@build@
     char msg[100];
@message@
     if (fout) fputs(msg, fout);
     cv_rtc->inform("Error", msg);
@close@
@else@
@indent@initiateEntity(noEvent, @scen@, true); 
@indent@Cv_Entity::resetEntity(); 
@indent@inform(ADD_ENTITY, scenario); 
   } 
} 

)";

// prefs is bound while globals are initialised, so preferences() must return a valid pointer that
// early. hmi_draw starts as NULL.
constexpr const char kIntfGlobals[] = R"(#include "basic_dyn.h"
#include "array.cpp"

@rtc@

Preferences& prefs = *preferences();

OpenGlLib* hmi_draw = NULL;
)";

constexpr const char kIntfAutostart[] = R"(//================================== 
int autostart()
{
  return @value@;
}

)";

// A point of a copied owner keeps its own id but selects its function by the original's. If id 12
// was copied from 4, the constructor sets sel_func to 12 and the assignment then makes it 4;
// uncopied, it stays 12. The text ends inside getPointTbl, which the following text must complete.
constexpr const char kIntfPointFactory[] = R"(//**********************************
Cv_Base* @cls@::createPoint(int type, int id, int ptype, int pid)
{
  int lid = id; 
  Ent_PntDef* pt; 

  if (copied) {  // get the original point 
    lid = genOriginalPointId(this, id);  // use original id 
  }

  pt = new Ent_PntDef(type, id, ptype, pid);
  pt->sel_func = lid; 
  return pt;
}

//**********************************
const PointRow* @cls@::getPointTbl()
{
)";

// With kind Route and var route this opens createRoute, with parameter route_db and a local route
// set to NULL. Cases that assign the local go between this head and its tail.
constexpr const char kIntfNavFactoryHead[] = R"(
//**********************************
Cv_@kind@* create@kind@(@arg@* @var@_db)
{
   (void) @var@_db; 
   Cv_@kind@* @var@= NULL;
)";

// Needs the same @var@ as the head. If no case assigned the variable, the factory returns NULL.
constexpr const char kIntfNavFactoryTail[] = R"(   return @var@;
}

)";
