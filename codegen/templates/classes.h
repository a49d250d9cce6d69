// The user-class family's text (families/gen_classes.cpp): the global code's places, the
// classes derived from Entity and Player with their per-scenario switches, globalInit, and the
// routines (plan-point classes) with their table and factory.
#pragma once

// ---- The header's parts of the global and root classes ----------------------------------------

// A code part of a class followed by a line end (the global includes, a class's includes).
constexpr const char kClassCodePart[] = R"(@code@
)";

// The global class's variables and inline parts.
constexpr const char kGlobalDeclarations[] = R"(@variables@
@inline@
)";

// The scenario class's includes.
constexpr const char kScenarioIncludes[] = R"(@code@

)";

// The includes of one list of classes (each closed by kClassCodePart).
constexpr const char kClassIncludes[] = R"(@includes@
)";

constexpr const char kClassForward[] = R"(class @cls@;
)";

// ---- A class derived from Entity or Player ------------------------------------------------------

// self: "ent" for an entity class, "ply" for a player class; constructors: those of an entity
// class (kEntityClassConstructors), none for a player class.
constexpr const char kUserClassDecl[] = R"(//==================================
class @cls@ : public @base@
{
  public: 
@constructors@     @cls@(int type, int id): @base@(type, id) { init(); }

  public:
     int init(int _phase, MData*) override;
     void draw() override;
     int  tic() override;
     int react(Event*) override;

     @cls@*   @self@();

  public:
     using Cv_Entity::reset;
     virtual void reset(); // can be called by user after a new

  private:
     void init();  // only called from this class constructor

  public:
@variables@
};

inline @cls@*   @cls@::@self@()  { return this; }

@inline@inline void @cls@::init() { init(_INIT,gEvent()); } // call @cls@ INIT only
inline void @cls@::reset() { init(RESET,gEvent()); } // call before parent RESET



)";

constexpr const char kEntityClassConstructors[] = R"(     @cls@(const char* cat): @base@(cat) { init(); reset(); }
     @cls@(const char* cat, WCoord& pos, const char* name=NULL): @base@(cat, pos, name) { init(); reset(); }
     @cls@(Cv_Entity* base): @base@(base) { init(); reset(); }
     @cls@(Cv_Entity* base, WCoord& pos, const char* name=NULL): @base@(base, pos, name) { init(); reset(); }
)";

// The definitions: the class's source part, then init, draw, tic and react, each a switch on
// the scenario and, inside, on the object (kClassScenarioCase, kClassObjectCase); parent: the
// base class's call (the matching k...Parent) when the class has a base class.
constexpr const char kUserClassInit[] = R"(
@source@

//**********************************
int @cls@::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata; 
@parent@@code@  if (!scenario) return 0; 

  //@cls@ specific init code
  int _id = getId(); 
  if (copied) _id = copied; 

  switch (scenario->getId()) {
)";

constexpr const char kUserClassInitParent[] = R"(  if (_phase != _INIT) @base@::init(_phase, _mdata);
  if (_phase == _INIT) _phase = INIT; 

)";

constexpr const char kUserClassInitEnd[] = R"(  }
  return 0;
}
)";

constexpr const char kUserClassDraw[] = R"(

//**********************************
void @cls@::draw()
{
@parent@  //@cls@ specific 3D code
  int _id = getId(); 
  if (copied) _id = copied; 

  switch (scenario->getId()) {
)";

constexpr const char kUserClassDrawParent[] = R"(  @base@::draw();

)";

constexpr const char kUserClassDrawEnd[] = R"(  }
}
)";

constexpr const char kUserClassTic[] = R"(

//**********************************
int @cls@::tic()
{
@parent@  
//Entity/Player specific tic code
  int _id = getId(); 
  if (copied) _id = copied; 

  switch (scenario->getId()) {
)";

constexpr const char kUserClassTicParent[] = R"(  @base@::tic();

)";

constexpr const char kUserClassTicEnd[] = R"(
  }
  return AGAIN;
}
)";

constexpr const char kUserClassReact[] = R"(

//**********************************
int @cls@::react(Event* _event)
{
  (void) _event; 
@parent@  //Entity/Player specific react code
  int _id = getId(); 
  if (copied) _id = copied; 

  switch (scenario->getId()) {
)";

constexpr const char kUserClassReactParent[] = R"(  @base@::react(_event);

)";

constexpr const char kUserClassReactEnd[] = R"(  }
  return 0;
}
)";

// One event of an object's react code (event: the name as a C literal).
constexpr const char kUserClassEvent[] = R"(         if (_event->isName("@event@")) {
            setEvent(_event);
@code@         }
)";

// The per-scenario switch: a case per scenario holding a switch on the object id, a case per
// object holding its code.
constexpr const char kClassScenarioCase[] = R"(     case @id@: {  // ****************************** @name@ ******************************
        switch (_id) {
)";

constexpr const char kClassObjectCase[] = R"(       case @id@: {  // ****************************** @name@ ******************************
@code@       } break;
)";

constexpr const char kClassScenarioCaseEnd[] = R"(        }
     } break;
)";

// ---- globalInit -----------------------------------------------------------------------------------

constexpr const char kGlobalInitHead[] = R"(//**********************************
void globalInit(int _phase, MData* _mdata)
{
   (void) _mdata; 
   if (_phase == INIT) {
)";

constexpr const char kGlobalInitExit[] = R"(   }
   if (_phase == EXIT) {
)";

// code: the global class's init part.
constexpr const char kGlobalInitEnd[] = R"(   }
@code@}


)";

// ---- Routines ------------------------------------------------------------------------------------

// The routine table and the plan-point factory: a row (kRoutineRow) and a case
// (kRoutineFactoryCase) per routine of every entity class, then of every player class.
constexpr const char kRoutineTableHead[] = R"(

//==================================
RoutineTbl routine_tbl[] = {
)";

// tab: a tab character.
constexpr const char kRoutineRow[] = R"(@tab@{1, @id@, "@name@", "@owner@" },
)";

constexpr const char kRoutineTableEnd[] = R"(@tab@{0, 0, "", "" }
};

//**********************************
Cv_PlanPoint* createPlanPoint(int id, Cv_Entity* owner)
{
)";

constexpr const char kRoutineFactoryCase[] = R"(  if (id == @id@) return new @rtn@_Rtn(@id@, owner);
)";

// A factory without a case does not use its arguments.
constexpr const char kRoutineFactoryUnused[] = R"(  (void) id; (void) owner; 
)";

constexpr const char kRoutineFactoryEnd[] = R"(  return NULL;
}

)";

// A routine's class "<R>_Rtn" (rtn: R; owner: the class that holds it; variables: its data
// part), its setter declarations following; then its inline accessors, its inline setters
// following; then kRoutineDeclEnd.
constexpr const char kRoutineDecl[] = R"(//==================================
class @rtn@_Rtn : public Cv_PlanPoint
{
  public: 
     @rtn@_Rtn(int lid, Cv_Entity* parent);

     int  tic(int) override;
     void setDefault() override;
     void setUserData(UsrInterface*) override;
     void update(const char*) override;
     using Cv_PlanPoint::tic;
     using Cv_PlanPoint::update;

     Scenario* scen();
     @owner@* ent();

  private:
@variables@)";

constexpr const char kRoutineInlines[] = R"(
};

inline Scenario* @rtn@_Rtn::scen() { return (Scenario*) scenario; }
inline @owner@* @rtn@_Rtn::ent()  { return (@owner@*) entity; }
)";

constexpr const char kRoutineDeclEnd[] = R"(

)";

// The routine's constructor and tic (cycle: its cycle code); setDefault, setUserData and
// update follow.
constexpr const char kRoutineBodies[] = R"(
//**********************************
@rtn@_Rtn::@rtn@_Rtn(int lid, Cv_Entity* parent) : Cv_PlanPoint(lid)
{
   entity = (@owner@*) parent;
   scenario = entity->scenario;
}

//**********************************
int @rtn@_Rtn::tic(int call)
{
  (void) call; 
@cycle@}

)";
