

/*
 * Declares the classes that tie one scenario to the cv_ runtime: the scenario, its player and
 * entities, the Patrol logic, the Sense knowledge, a network and two do-nothing managers.
 * Patrol_Lgk and Sense_Knw give their base classes static tables through getters and build their
 * parts through create methods that return base pointers. Those parts find their way back with
 * logk() or know(), and reach the shared objects with scen(), ent() and ply(). Such accessors are
 * unchecked casts of pointers held by the base classes, so the pointers must be set, and refer to
 * the classes declared here, before use. Outside Scenario and Player, ply() goes through scen(),
 * so it needs the scenario pointer first.
 */
#ifndef GEN_GEN_LOGIC_H
#define GEN_GEN_LOGIC_H


#pragma warning(disable:4251)
#pragma warning(disable:4018)
#pragma warning(disable:4060)
#pragma warning(disable:4275)

#include <vector>
#ifndef _VConsole // Viewer Console
#define _VConsole
#endif


#include <cv_scenarios.h>
#include <cv_logics.h>
#include <cv_knowledge.h>
#include <cv_models.h>
#include <cv_networks.h>
#include <cv_rtc.h>
#include <cv_generated.h>













// Declare here #include, #define and typedef


// Declare here #include, #define and typedef


extern void Basic_RoadCostFunc(RoadData*, RdNavType);

//========== TYPEDEF START =========

typedef short HLAinteger16LE;
// _int32 and _int64 are Microsoft compiler keywords for fixed-width integers. The LE types are
// plain native types, so using one converts no byte order by itself.
typedef _int32 HLAinteger32LE;
typedef _int64 HLAinteger64LE;
typedef float HLAfloat32LE;
typedef double HLAfloat64LE;
// Plain char is signed by default with the Microsoft compiler, so a byte holding 200 reads back as
// -56. Cast to unsigned char before comparing or widening.
typedef char HLAoctet;
typedef short HLAshort;
typedef _int32 HLAinteger;
typedef _int64 HLAlong;
typedef float HLAfloat;
typedef double HLAdouble;
typedef unsigned short UnsignedShort;
typedef unsigned _int32 UnsignedInteger;
typedef unsigned _int64 UnsignedLong;
// A typedef makes no new type: this one, HLAinteger and HLAinteger32LE are all _int32. Functions
// can't be overloaded between them, and the compiler won't notice when one is passed for another.
typedef _int32 HLAfederateHandle;
typedef _int64 VerfierIntegerTime;
typedef char HLAASCIIchar;
// The vector typedefs that follow are likewise one and the same type, std::vector<char>. Their
// length is size(); no closing zero is implied, so don't hand data() to C string functions without
// adding one.
typedef char HLAbyte;
//====================
typedef std::vector<char> HLAhandle;
//====================
typedef std::vector<char> HLAASCIIstring;
//====================
typedef std::vector<char> HLAstring;
//====================
typedef enum {
    // Unscoped enumerators land in the enclosing scope, so the e1_ and e2_ prefixes keep the two
    // enums from clashing. HLAboolean is not bool: it tests as expected in an if, but assigning an
    // int or a bool to it needs a cast.
    e1_HLAfalse =0,
    e1_HLAtrue =1,
} HLAboolean;

//====================
typedef enum {
    // The values are written out, so reordering the lines changes nothing, while changing a number
    // alters the meaning of any value already stored or sent as an integer.
    e2_FederationManagement =0,
    e2_DeclarationManagement =1,
    e2_ObjectManagement =2,
    e2_OwnershipManagement =3,
    e2_TimeManagement =4,
    e2_DataDistributionManagement =5,
    e2_SupportServices =6,
} HLAserviceGroupName;


//========== TYPEDEF END ===========



class Entity;
// Scenario returns Player and Entity pointers before either class is defined, while both classes
// refer back to Scenario. The forward declarations break that circle.
class Player;


//==================================
class Scenario : public Cv_Scenario
{
  public:
     Scenario(int id): Cv_Scenario(id) {}
     ~Scenario();

     // create a runtime entity. cls must be "Entity" or any child name if any.
     // catalog must exist, name is optional
     Cv_Entity* createEntity(const char* cls, const char* catalog, WCoord&, const char* name =NULL) override;

     // create a runtime entity. cls must be "Entity" or any child name if any.
     // base is either entity or catalog. Name is optional.
     Cv_Entity* createEntity(const char* cls, Cv_Entity* base, WCoord&, const char* name =NULL) override;

     // private! Use the two functions above to create entity at runtime.
     Cv_Entity* createEntity(const char* cls, int type, int id) override;
     Cv_Entity* createPlayer(int) override; // private use!

     // The phase argument makes one method serve both setup and teardown: this header itself
     // passes INIT and CLEAN to init() methods. An implementation has to branch on the phase
     // before touching MData, which may be null.
     int init(int _phase, MData*) override;
     void draw(int _phase) override;
     void drawExtras() override;
     int  tic() override;
     int react(Event*) override;
     void loadFacts() override;
     Scenario* scen();
     Player*   ply();

     Entity* findEntity(std::string);
     Entity* findEntity(const char*);
     // With the three overloads, a literal 0 is an exact match for int and so looks up id 0, not a
     // null name.
     Entity* findEntity(int);

     // Behavior Tree condition main
     int behavTreeCond(int scn, int cond);

// Declare here your class data and methods

// Methods section:
public:

protected:

private:

// Data section:
public:

protected:

private:


};

inline Scenario* Scenario::scen() { return this; }
// Player is still an incomplete type here, so the cast can't adjust the address. It relies on the
// base part lying at the start of the Player object, which a second base class placed before
// Cv_Entity could upset.
inline Player* Scenario::ply() { return (Player*)player; }
// The by-value parameter keeps the buffer from c_str() alive until the nested call returns. A name
// with an embedded zero is cut there.
inline Entity* Scenario::findEntity(std::string name) { return findEntity(name.c_str()); }
// The Cv_Scenario:: qualifier is essential: unqualified, the call would pick this same method and
// recurse without end. A null result stays null through the cast. Nothing checks that the object
// found is really an Entity, so don't use the result as one if it may be the Player.
inline Entity* Scenario::findEntity(const char* name) { return (Entity*)Cv_Scenario::findEntity(name); }
// Needs the same qualifier, for the same reason, as the lookup by name.
inline Entity* Scenario::findEntity(int id) { return (Entity*)Cv_Scenario::findEntity(id); }

// Declare here all your Scenario inlines
// Do not forget to write inline Scenario|Scn::method(...


//==================================
class Player : public Cv_Entity
{
  public: 
     // Unlike Entity(int, int), this does not run init(INIT, ...), so Player::init() has to be
     // called separately after construction.
     Player(int type, int id): Cv_Entity(type, id) {}

  public:
     const PointRow*  getPointTbl() override;
     Cv_Base*  createPoint(int type, int id, int ptype, int pid) override;

     int init(int _phase, MData*) override;
     // The player ignores remote control events, whereas Entity has a real override.
     void remoteControl(EvtData&) override {}
     void draw() override;
     int  tic() override;
     int react(Event*) override;
     void loadFacts() override;
     BasicDyn* getDyn() override { return entityDynamics(this); }
     // The player has no body to offer, so code that works on a Cv_Entity pointer must test the
     // result for null before using it. Entity returns entityBody(this) instead.
     PtfBody* getBody() override { return NULL; }
     PtfStatus* getStatus() override { return entityStatus(this); }

     Scenario* scen();
     Player*   ply();

  private:
     void updateGUI(Cv_Entity*, const char*, const char*) override {}
     // A non-zero copied value takes the place of id in the comparison. With id 12 and copied 0,
     // isId(12) is true; with id 12 and copied 5, isId(5) is true and isId(12) is false.
     int isId(int n) { return (copied ? copied : id) == n; }
     // Declared without a bound, so sizeof can't give the row count to code that sees just this
     // declaration.
     static const PointRow point_tbl_103[];

  public:

  public:
// Declare here your class data and methods

// Methods section:
public:

protected:

private:

// Data section:
public:

protected:

private:


};

// Valid once the base scenario pointer is set, and only while it points to a Scenario from this
// header.
inline Scenario* Player::scen() { return (Scenario*)scenario; }
inline Player*   Player::ply()  { return this; }

// Declare here all your Player inlines
// Do not forget to write inline Player|Ply::method(...



//==================================
class Entity : public Cv_Entity
{
  public: 
     // The constructors take either a string or an existing entity as source, each with or without
     // a position. None is explicit, so a lone string or entity pointer can silently convert to an
     // Entity where one is expected.
     Entity(const char*, const char* =NULL);
     Entity(const char*, WCoord&, const char* =NULL);
     // For an Entity pointer this is a better match than the Cv_Entity overload, so it is the one
     // duplicate() ends up calling.
     Entity(Entity*, const char* =NULL);
     Entity(Entity*, WCoord&, const char* =NULL);
     Entity(Cv_Entity*, const char* =NULL);
     Entity(Cv_Entity*, WCoord&, const char* =NULL);
     // The base stores type and id first, then init() runs. Inside a constructor the virtual call
     // stops at Entity::init(), so an override in a derived class is not reached from here.
     Entity(int type, int id): Cv_Entity(type, id) { init(INIT,0); }

  private: 
     // The private pair puts a Cv_Entity pointer second, and that argument's type is what
     // separates them from the public constructors taking a position second.
     Entity(const char*, Cv_Entity*, WCoord&);
     Entity(Cv_Entity*, Cv_Entity*, WCoord&);

  public:
     const PointRow*  getPointTbl() override;
     Cv_Base*  createPoint(int type, int id, int ptype, int pid) override;

     virtual int   init(int _phase, MData*) override;
     virtual void  draw() override;
     virtual int   tic() override;
     virtual int   react(Event*) override;

     void remoteControl(EvtData&) override;
     void loadFacts() override;
     BasicDyn* getDyn() override { return entityDynamics(this); }
     PtfBody* getBody() override { return entityBody(this); }
     PtfStatus* getStatus() override { return entityStatus(this); }
     Scenario* scen();
     Entity*   ent();
     Entity*   duplicate();

  private:
     int  buildFrom(Cv_Entity*, WCoord&);
     int  buildFrom(const char*, WCoord&);
     void updateGUI(Cv_Entity*, const char*, const char*) override;
     // Follows the same rule as Player::isId(). An entity with copied set no longer matches its
     // own id, so compare id directly when a copy must be told from its source.
     int isId(int n) { return (copied ? copied : id) == n; }

     // Entity keeps two tables, while getPointTbl() can hand back one pointer per call.
     static const PointRow point_tbl_104[];
     static const PointRow point_tbl_105[];

  public:
     // Behavior Tree conditions
     int behavTreeCond(int scn, int ent, int cond);


  public:
// Declare here your class data and methods

// Methods section:
public:

protected:

private:

// Data section:
public:

protected:

private:


};

inline Scenario* Entity::scen() { return (Scenario*)scenario; }
inline Entity*   Entity::ent()  { return this; }
// Returns a new heap object as a raw pointer, with the name left at its NULL default. The method
// is not virtual and names Entity outright, so calling it on a derived object gives a plain
// Entity.
inline Entity*   Entity::duplicate()  { return new Entity(this); }

// Declare here all your Entity inlines
// Do not forget to write inline Entity|Ent::method(...



//==================================
class Ent_PntDef : public Cv_Point
{
  public:
    Ent_PntDef(int type, int id, int ptype, int pid);
    ~Ent_PntDef() {}

    // Has no initialiser here, so its value is undefined until the constructor or a caller assigns
    // it. The same holds for sel_func in the other classes that declare it.
    int sel_func; 
    int accept(void*) override;
    int cond() override;

  public: 
    Scenario* scen();
    Entity*   ent();
    Player*   ply();

};

// Takes the scenario from the entity, not from the point's own field as the other point classes
// do. The entity pointer must therefore be non-null before scen() or ply() is called.
inline Scenario* Ent_PntDef::scen() { return (Scenario*)(ent()->scenario); }
inline Entity*   Ent_PntDef::ent()  { return (Entity*)entity; }
// Walks from point to entity to scenario to player, so a null at either of the first two links
// fails before the player is reached.
inline Player*   Ent_PntDef::ply()  { return scen()->ply(); }

//==================================
class Cgi_PntDef : public Cv_Point
{
  public:
    Cgi_PntDef(int type, int id, int ptype, int pid);
    ~Cgi_PntDef() {}

    int sel_func; 
    int accept(void*) override;
    int cond() override;

  public: 
  Scenario* scen();
};

// Uses the point's own scenario pointer, so no entity is needed.
inline Scenario* Cgi_PntDef::scen() { return (Scenario*)scenario; }


//==================================
class Patrol_Lgk : public Cv_Logic
{
  public:
    Patrol_Lgk(int id): Cv_Logic(id) {}
    // Cleanup has to start here: once the Cv_Logic destructor runs, a virtual init() call no
    // longer reaches Patrol_Lgk. init() must accept CLEAN with null data, and must stand a second
    // CLEAN if someone cleaned the logic before deleting it.
    ~Patrol_Lgk() { init(CLEAN, NULL); }

    int  tic() override;
    int init(int _phase, MData*) override;

    const PointRow*        getPointTbl() override;
    // Ten element kinds share the LogicElementRow format and are told apart by which getter
    // supplies the table; points have their own PointRow format.
    const LogicElementRow* getTaskTbl() override;
    const LogicElementRow* getStateTbl() override;
    const LogicElementRow* getActionTbl() override;
    const LogicElementRow* getLinkTbl() override;
    const LogicElementRow* getChoiceTbl() override;
    const LogicElementRow* getSplitterTbl() override;
    const LogicElementRow* getDelayTbl() override;
    const LogicElementRow* getWatcherTbl() override;
    const LogicElementRow* getSynchroTbl() override;
    const LogicElementRow* getGroupTbl() override;

    Cv_Point*    createPoint(int type, int id, int ptype, int pid) override;
    // Tasks and groups have a class per element, so these factories have just the id to choose the
    // class by. States, actions, links and similar kinds each share one Def class.
    Cv_Task*     createTask(int id) override;
    Cv_State*    createState(int id) override;
    Cv_Action*   createAction(int id) override;
    Cv_Link*     createLink(int id) override;
    Cv_Choice*   createChoice(int id) override;
    Cv_Splitter* createSplitter(int id) override;
    Cv_Delay*    createDelay(int id) override;
    Cv_Watcher*  createWatcher(int id) override;
    Cv_Synchro*  createSynchro(int id) override;
    Cv_Group*    createGroup(int id) override;

    using Cv_Logic::setScenario;
    using Cv_Logic::setEntity;
    using Cv_Logic::update;
    // An overload for the concrete type beside the inherited ones. The using lines above keep the
    // base versions visible; without them this declaration would hide every base setScenario().
    void         setScenario(Scenario*);
    void         setEntity(Entity*);
    void         setDefault() override;
    void         setUserCode() override;
    void         setUserData(UsrInterface*) override;
    // A default argument comes from the static type of the pointer used in the call, so keep this
    // default the same as the one in the base class.
    void         update(const char* =0) override;

    Entity*      ent();
    Player*      ply();
    Scenario*    scen();
    Patrol_Lgk*      logic();
    Patrol_Lgk*      logk();

  public: // Interface Generated


  public:
    // The tables are static and const, hence shared by all Patrol_Lgk objects. Anything that
    // changes per running logic belongs in the instance.
    static const PointRow        point_tbl[];
    static const LogicElementRow task_tbl[];
    static const LogicElementRow state_tbl[];
    static const LogicElementRow action_tbl[];
    static const LogicElementRow choice_tbl[];
    static const LogicElementRow splitter_tbl[];
    static const LogicElementRow delay_tbl[];
    static const LogicElementRow watcher_tbl[];
    static const LogicElementRow link_tbl[];
    static const LogicElementRow synchro_tbl[];
    static const LogicElementRow group_tbl[];

  public:
// Declare here your logic data and methods
// They will be accessible using L:

// Methods section:
public:

protected:

private:


// Data & Interface section:
public:

protected:

private:


};

inline const PointRow*        Patrol_Lgk::getPointTbl()     { return point_tbl; }
inline const LogicElementRow* Patrol_Lgk::getTaskTbl()      { return task_tbl; }
inline const LogicElementRow* Patrol_Lgk::getStateTbl()     { return state_tbl; }
inline const LogicElementRow* Patrol_Lgk::getActionTbl()    { return action_tbl; }
inline const LogicElementRow* Patrol_Lgk::getLinkTbl()      { return link_tbl; }
inline const LogicElementRow* Patrol_Lgk::getChoiceTbl()    { return choice_tbl; }
inline const LogicElementRow* Patrol_Lgk::getSplitterTbl()  { return splitter_tbl; }
inline const LogicElementRow* Patrol_Lgk::getDelayTbl()     { return delay_tbl; }
inline const LogicElementRow* Patrol_Lgk::getWatcherTbl()   { return watcher_tbl; }
inline const LogicElementRow* Patrol_Lgk::getSynchroTbl()   { return synchro_tbl; }
inline const LogicElementRow* Patrol_Lgk::getGroupTbl()     { return group_tbl; }

inline Scenario*    Patrol_Lgk::scen()            { return (Scenario*)scenario; }
inline Entity*      Patrol_Lgk::ent()             { return (Entity*)entity; }
// Needs the scenario set, since scen() is dereferenced unchecked. If the scenario has no player
// yet, the result is null.
inline Player*      Patrol_Lgk::ply()             { return scen()->ply(); }
// The logic and its elements both offer logk(), so user code written with it reads the same in
// either place.
inline Patrol_Lgk*      Patrol_Lgk::logk()            { return this; }
inline Patrol_Lgk*      Patrol_Lgk::logic()           { return this; }

// Just stores the pointer: nothing is copied or owned, so the scenario must outlive its use here.
// The parameter hides the scen() method inside this body.
inline void         Patrol_Lgk::setScenario(Scenario* scen) { scenario = scen; }
inline void         Patrol_Lgk::setEntity(Entity* ent) { entity = ent; }

//*******************************



//==================================
class Patrol_PntDef : public Cv_Point 
{
  public:
    Patrol_PntDef(int type, int id, int ptype, int pid);
    // Empty, unlike the destructors of the logic, tasks and groups, which run init(CLEAN, NULL). A
    // resource added to this class would need its own release.
    ~Patrol_PntDef() {}

    int sel_func;
    int accept(void*) override;
    int cond() override;

  public: 
   Patrol_Lgk*   logk();
   Scenario* scen();
   Entity*   ent();
   Player*   ply();

   // The named checks take the same void pointer as accept(). The compiler can't verify what it
   // points to, so sender and check must agree on the type.
   int ePntValid_Run(void*);
   int xPntValid_Rest(void*);
};

inline Patrol_Lgk*   Patrol_PntDef::logk() { return (Patrol_Lgk*)logic; }
inline Scenario* Patrol_PntDef::scen() { return (Scenario*)scenario; }
inline Entity*   Patrol_PntDef::ent()  { return (Entity*)entity; }
inline Player*   Patrol_PntDef::ply()  { return scen()->ply(); }



//==================================
class Patrol_Grp_A : public Cv_Group
{
  public:

    Patrol_Grp_A(int id) : Cv_Group(id) {}
    // Taking a pointer, this is not a C++ copy constructor, and nothing is copied member by member
    // on its own. Fields added to the class reach a duplicate only if this constructor, or
    // something it calls, copies them.
    Patrol_Grp_A(Patrol_Grp_A*);
    // Runs for duplicates as well as originals. If a copy shares a pointer with its source, CLEAN
    // must not free it in both.
    ~Patrol_Grp_A() { init(CLEAN, NULL); }

    int init(int, MData*) override;

  public: 
   Patrol_Lgk*   logk();
   void copyTo(Patrol_Grp_A&);
   Cv_Group* duplicate() override;
   Scenario* scen();
   Entity*   ent();
   Player*   ply();

  public:

// Declare here your group data and methods

// Methods section:
public:

protected:

private:


// Data section:
public:

protected:

private:


};

inline Patrol_Lgk* Patrol_Grp_A::logk() { return (Patrol_Lgk*)logic; }
// Being virtual, this yields the right concrete group even when called through a Cv_Group pointer.
// The new object comes back as a raw pointer.
inline Cv_Group* Patrol_Grp_A::duplicate() { return new Patrol_Grp_A(this); }
inline Scenario* Patrol_Grp_A::scen() { return (Scenario*)scenario; }
inline Entity*   Patrol_Grp_A::ent()  { return (Entity*)entity; }
inline Player*   Patrol_Grp_A::ply()  { return scen()->ply(); }

//==================================
class Patrol_Grp_A_B : public Cv_Group
{
  public:

    Patrol_Grp_A_B(int id) : Cv_Group(id) {}
    // Patrol_Grp_A_B derives straight from Cv_Group and not from Patrol_Grp_A, so data added to
    // that group is not inherited here.
    Patrol_Grp_A_B(Patrol_Grp_A_B*);
    ~Patrol_Grp_A_B() { init(CLEAN, NULL); }

    int init(int, MData*) override;

  public: 
   Patrol_Lgk*   logk();
   void copyTo(Patrol_Grp_A_B&);
   Cv_Group* duplicate() override;
   Scenario* scen();
   Entity*   ent();
   Player*   ply();

  public:

// Declare here your group data and methods

// Methods section:
public:

protected:

private:


// Data section:
public:

protected:

private:


};

inline Patrol_Lgk* Patrol_Grp_A_B::logk() { return (Patrol_Lgk*)logic; }
inline Cv_Group* Patrol_Grp_A_B::duplicate() { return new Patrol_Grp_A_B(this); }
inline Scenario* Patrol_Grp_A_B::scen() { return (Scenario*)scenario; }
inline Entity*   Patrol_Grp_A_B::ent()  { return (Entity*)entity; }
inline Player*   Patrol_Grp_A_B::ply()  { return scen()->ply(); }



//==================================
class Patrol_Tsk_A_B_Deep : public Cv_Task
{
  public:

    Patrol_Tsk_A_B_Deep(int id) : Cv_Task(id) {}
    // The constructor does not call init(), so a task deleted before it was ever initialised still
    // gets CLEAN. That phase can't assume INIT has run.
    ~Patrol_Tsk_A_B_Deep() { init(CLEAN, NULL); }

    int init(int, MData*) override;
    int  tic() override;

  public: 
    Patrol_Lgk*   logk();
    Scenario* scen();
    Entity*   ent();
    Player*   ply();
    Patrol_Tsk_A_B_Deep* task();

  public:

    // The initialiser applies once, when the object is built. If the same task object runs again,
    // the old value remains unless code resets it.
    int shown = 0;

};

inline Patrol_Lgk*   Patrol_Tsk_A_B_Deep::logk() { return (Patrol_Lgk*)logic; }
inline Scenario* Patrol_Tsk_A_B_Deep::scen() { return (Scenario*)scenario; }
inline Entity*   Patrol_Tsk_A_B_Deep::ent() { return (Entity*)entity; }
inline Player*   Patrol_Tsk_A_B_Deep::ply() { return scen()->ply(); }
inline Patrol_Tsk_A_B_Deep* Patrol_Tsk_A_B_Deep::task() { return this; }

//==================================
class Patrol_Tsk_Run : public Cv_Task
{
  public:

    Patrol_Tsk_Run(int id) : Cv_Task(id) {}
    ~Patrol_Tsk_Run() { init(CLEAN, NULL); }

    int init(int, MData*) override;
    int  tic() override;

  public: 
    Patrol_Lgk*   logk();
    Scenario* scen();
    Entity*   ent();
    Player*   ply();
    Patrol_Tsk_Run* task();

  public:

    // Set to 0 at construction only, so it also carries over between runs of the same object.
    int n = 0;

};

inline Patrol_Lgk*   Patrol_Tsk_Run::logk() { return (Patrol_Lgk*)logic; }
inline Scenario* Patrol_Tsk_Run::scen() { return (Scenario*)scenario; }
inline Entity*   Patrol_Tsk_Run::ent() { return (Entity*)entity; }
inline Player*   Patrol_Tsk_Run::ply() { return scen()->ply(); }
inline Patrol_Tsk_Run* Patrol_Tsk_Run::task() { return this; }

//==================================
class Patrol_SteDef : public Cv_State
{
  public:
    Patrol_SteDef(int id);
    ~Patrol_SteDef() {}

    int onDo() override;
    int onExit() override;

  public:
    int sel_func;

  public:
    Patrol_Lgk*   logk();
    Scenario* scen();
    Entity*   ent();
    Player*   ply();
     // These state bodies take an int, while onDo() and onExit() take nothing, so the value has to
     // be supplied inside the class and can't come from the caller of the override.
     int Idle(int);
     int Rest(int);
     int A_Wait(int);
};

inline Patrol_Lgk*   Patrol_SteDef::logk() { return (Patrol_Lgk*)logic; }
inline Scenario* Patrol_SteDef::scen() { return (Scenario*)scenario; }
inline Entity*   Patrol_SteDef::ent()  { return (Entity*)entity; }
inline Player*   Patrol_SteDef::ply()  { return scen()->ply(); }

//==================================
class Patrol_ActDef : public Cv_Action
{
  public:
    Patrol_ActDef(int id);
    ~Patrol_ActDef() {}

    int tic() override;

  public:
    int sel_func;

  public:
    Patrol_Lgk*   logk();
    Scenario* scen();
    Entity*   ent(); 
    Player*   ply(); 
    // Has the same shape as tic(), with no arguments and an int result.
    int Mark();
};

inline Patrol_Lgk*   Patrol_ActDef::logk() { return (Patrol_Lgk*)logic; }
inline Scenario* Patrol_ActDef::scen() { return (Scenario*)scenario; }
inline Entity*   Patrol_ActDef::ent()  { return (Entity*)entity; }
inline Player*   Patrol_ActDef::ply()  { return scen()->ply(); }

//==================================
class Patrol_LnkDef : public Cv_Link
{
  public:
    Patrol_LnkDef(int id);
    ~Patrol_LnkDef() {}

   int  sel_func;
   int  accept(void*) override;
   int  cond() override;
   void act() override;
  public: 
   Patrol_Lgk*   logk();
   Scenario* scen();
   Entity*   ent();
   Player*   ply();
    // The three named methods match the signatures of the overrides: GoCond() fits cond(),
    // GoValid(void*) fits accept(void*), and act_Go() fits act(). Keep each pair in step when
    // changing a signature.
    int GoCond();
    int GoValid(void*);
    void act_Go();
};

inline Patrol_Lgk*   Patrol_LnkDef::logk() { return (Patrol_Lgk*)logic; }
inline Scenario* Patrol_LnkDef::scen() { return (Scenario*)scenario; }
inline Entity*   Patrol_LnkDef::ent() { return (Entity*)entity; }
inline Player*   Patrol_LnkDef::ply() { return scen()->ply(); }

//==================================
class Patrol_ChcDef : public Cv_Choice
{
  public:
    Patrol_ChcDef(int id);
    ~Patrol_ChcDef() {}

    int sel_func;
    int cond() override;

  public: 
    Patrol_Lgk*   logk();
    Scenario* scen();
    Entity*   ent();
    Player*   ply();
    // Returns int, as cond() does, so the result is not limited to a yes or no.
    int Pick();
};

inline Patrol_Lgk*   Patrol_ChcDef::logk() { return (Patrol_Lgk*)logic; }
inline Scenario* Patrol_ChcDef::scen() { return (Scenario*)scenario; }
inline Entity*   Patrol_ChcDef::ent() { return (Entity*)entity; }
inline Player*   Patrol_ChcDef::ply() { return scen()->ply(); }

//==================================
class Patrol_SplDef : public Cv_Splitter
{
  public:
    Patrol_SplDef(int id);
    ~Patrol_SplDef() {}

    // This class overrides no behaviour of Cv_Splitter; it adds this field and the typed
    // accessors.
    int sel_func;
  public: 
    Patrol_Lgk*   logk();
    Scenario* scen();
    Entity*   ent();
    Player*   ply();
};

inline Patrol_Lgk*   Patrol_SplDef::logk() { return (Patrol_Lgk*)logic; }
inline Scenario* Patrol_SplDef::scen() { return (Scenario*)scenario; }
inline Entity*   Patrol_SplDef::ent() { return (Entity*)entity; }
inline Player*   Patrol_SplDef::ply() { return scen()->ply(); }

//==================================
class Patrol_DlyDef : public Cv_Delay
{
  public:
    Patrol_DlyDef(int id);
    ~Patrol_DlyDef() {}

   int sel_func;
   int accept(void*) override;
   int cond() override;
  public: 
   Patrol_Lgk*   logk();
   Scenario* scen();
   Entity*   ent();
   Player*   ply();
    // Pairs in shape with cond(); accept() has no named counterpart in this class.
    int HoldCond();
};

inline Patrol_Lgk*   Patrol_DlyDef::logk() { return (Patrol_Lgk*)logic; }
inline Scenario* Patrol_DlyDef::scen() { return (Scenario*)scenario; }
inline Entity*   Patrol_DlyDef::ent()  { return (Entity*)entity; }
inline Player*   Patrol_DlyDef::ply()  { return scen()->ply(); }

//==================================
class Patrol_SynDef : public Cv_Synchro
{
  public:
    Patrol_SynDef(int id);
    ~Patrol_SynDef() {}

   int sel_func;

   // The only Patrol Def class that overrides init(). Its destructor is empty, so deleting the
   // object does not bring a CLEAN call from this class.
   int init(int, MData*) override;
   int cond() override;
   int tic() override;
  public: 
   Patrol_Lgk*   logk();
   Scenario* scen();
   Entity*   ent();
   Player*   ply();
    // Held per object, not static, so two synchro objects don't disturb each other. Valid indexes
    // are 0 and 1.
    SyncIOTbl Join_io[2];
    int Join();
    // Fits tic() in shape, as Join() fits cond().
    int Join_tic();
};

inline Patrol_Lgk*   Patrol_SynDef::logk() { return (Patrol_Lgk*)logic; }
inline Scenario* Patrol_SynDef::scen() { return (Scenario*)scenario; }
inline Entity*   Patrol_SynDef::ent()  { return (Entity*)entity; }
inline Player*   Patrol_SynDef::ply()  { return scen()->ply(); }




//==================================
class Sense_Knw : public Cv_Knowledge
{
  public:
    Sense_Knw(int id): Cv_Knowledge(id) {}
    // As with Patrol_Lgk, cleanup must begin before the base destructor, while init() still
    // resolves to Sense_Knw.
    ~Sense_Knw() { init(CLEAN, NULL); }

    int  tic() override;
    int init(int _phase, MData*) override;
    Cv_Point*   createPoint(int type, int id, int ptype, int pid) override;
    // Seven context classes exist and the id is the sole argument, so it alone has to decide which
    // one is built. A new context class needs a matching case in this factory.
    Cv_Context* createContext(int id) override;
    const PointRow*   getPointTbl() override;
    const ContextTableRow* getContextTbl() override;

    using Cv_Knowledge::setScenario;
    using Cv_Knowledge::setEntity;
    void        setScenario(Scenario*);
    void        setEntity(Entity*);
    // Not marked override, unlike the same method in Patrol_Lgk. A call through a Cv_Knowledge
    // pointer arrives here only if the base declares it virtual with this signature; the same goes
    // for setUserCode().
    void        setDefault();
    void        setUserCode();
    void        setUserData(UsrInterface*) override;
    void        update(const char* =0) override;
    Entity*     ent();
    Player*     ply();
    Scenario*   scen();
    Sense_Knw*     know();

  public: // Interface Generated


  public:
    static const PointRow        point_tbl[];
    static const ContextTableRow context_tbl[];

  public:
// Declare here your knowledge data and methods
// They will be accessible using K:

// Methods section:
public:

protected:

private:


// Data & Interface section:
public:

protected:

private:


};

inline const PointRow*        Sense_Knw::getPointTbl()    { return point_tbl; }
inline const ContextTableRow* Sense_Knw::getContextTbl()  { return context_tbl; }
inline Scenario*   Sense_Knw::scen()           { return (Scenario*)scenario; }
inline Entity*     Sense_Knw::ent()            { return (Entity*)entity; }
inline Player*     Sense_Knw::ply()            { return scen()->ply(); }
inline Sense_Knw*     Sense_Knw::know()           { return this; }

inline void Sense_Knw::setScenario(Scenario* scen) { scenario = scen; }
// Stores a borrowed pointer; ent() returns it later with a cast and no null check.
inline void Sense_Knw::setEntity(Entity* ent) { entity = ent; }

//*******************************



//==================================
class Sense_PntDef : public Cv_Point 
{
  public:
    Sense_PntDef(int type, int id, int ptype, int pid);
    ~Sense_PntDef() {}

    int sel_func;
    int accept(void*) override;
    int cond() override;

  public: 
   Sense_Knw*   know();
   Scenario* scen();
   Entity*   ent();
   Player*   ply();

};

// Reads the knowledge pointer where the Patrol points read logic, so a Sense point must belong to
// a Sense_Knw.
inline Sense_Knw*   Sense_PntDef::know() { return (Sense_Knw*)knowledge; }
inline Scenario* Sense_PntDef::scen() { return (Scenario*)scenario; }
inline Entity*   Sense_PntDef::ent()  { return (Entity*)entity; }
inline Player*   Sense_PntDef::ply()  { return scen()->ply(); }



//==================================
class Sense_Ctx_Kind1 : public Cv_Context
{
  public:

    Sense_Ctx_Kind1(int id) : Cv_Context(id) {}
    ~Sense_Ctx_Kind1() { init(CLEAN, NULL); }

    int init(int, MData*) override;
    int  tic() override;
    int  restart() override;
    // Both restart() forms are declared together because declaring just one here would hide the
    // other base overload from callers using this class.
    int  restart(int i) override;
    void freeze() override;

  public: 
    Sense_Ctx_Kind1* ctx();
    Sense_Knw*    know();
    Scenario*  scen();
    Entity*    ent();
    Player*    ply();

  private: 
    // Two entries, indexes 0 and 1, with no initial value given here. They must be written before
    // they are first read. Being private, they are out of reach of the knowledge class and of the
    // other contexts.
    int _done[2]; 

  public:

// Declare here your context data and methods

// Methods section:
public:

protected:

private:


// Data section:
public:

protected:

private:


};

inline Sense_Ctx_Kind1* Sense_Ctx_Kind1::ctx() { return this; }
inline Sense_Knw*   Sense_Ctx_Kind1::know() { return (Sense_Knw*)knowledge; }
inline Scenario* Sense_Ctx_Kind1::scen() { return (Scenario*)scenario; }
inline Entity*   Sense_Ctx_Kind1::ent() { return (Entity*)entity; }
inline Player*   Sense_Ctx_Kind1::ply() { return scen()->ply(); }

//==================================
class Sense_Ctx_Kind2 : public Cv_Context
{
  public:

    Sense_Ctx_Kind2(int id) : Cv_Context(id) {}
    ~Sense_Ctx_Kind2() { init(CLEAN, NULL); }

    int init(int, MData*) override;
    int  tic() override;
    int  restart() override;
    int  restart(int i) override;
    void freeze() override;

  public: 
    Sense_Ctx_Kind2* ctx();
    Sense_Knw*    know();
    Scenario*  scen();
    Entity*    ent();
    Player*    ply();

  private: 
    // A separate copy from the one in Sense_Ctx_Kind1: the context classes share no state through
    // this field.
    int _done[2]; 

  public:

// Declare here your context data and methods

// Methods section:
public:

protected:

private:


// Data section:
public:

protected:

private:


};

// Returns the concrete type, so user data declared in this context is reachable through ctx()
// without a cast.
inline Sense_Ctx_Kind2* Sense_Ctx_Kind2::ctx() { return this; }
inline Sense_Knw*   Sense_Ctx_Kind2::know() { return (Sense_Knw*)knowledge; }
inline Scenario* Sense_Ctx_Kind2::scen() { return (Scenario*)scenario; }
inline Entity*   Sense_Ctx_Kind2::ent() { return (Entity*)entity; }
inline Player*   Sense_Ctx_Kind2::ply() { return scen()->ply(); }

//==================================
class Sense_Ctx_Kind3 : public Cv_Context
{
  public:

    Sense_Ctx_Kind3(int id) : Cv_Context(id) {}
    ~Sense_Ctx_Kind3() { init(CLEAN, NULL); }

    int init(int, MData*) override;
    int  tic() override;
    int  restart() override;
    int  restart(int i) override;
    void freeze() override;

  public: 
    Sense_Ctx_Kind3* ctx();
    Sense_Knw*    know();
    Scenario*  scen();
    Entity*    ent();
    Player*    ply();

  private: 
    int _done[2]; 

  public:

// Declare here your context data and methods

// Methods section:
public:

protected:

private:


// Data section:
public:

protected:

private:


};

inline Sense_Ctx_Kind3* Sense_Ctx_Kind3::ctx() { return this; }
// The cast is right only if the context was attached to a Sense_Knw; the base field alone can't
// guarantee it.
inline Sense_Knw*   Sense_Ctx_Kind3::know() { return (Sense_Knw*)knowledge; }
inline Scenario* Sense_Ctx_Kind3::scen() { return (Scenario*)scenario; }
inline Entity*   Sense_Ctx_Kind3::ent() { return (Entity*)entity; }
inline Player*   Sense_Ctx_Kind3::ply() { return scen()->ply(); }

//==================================
class Sense_Ctx_Kind4 : public Cv_Context
{
  public:

    Sense_Ctx_Kind4(int id) : Cv_Context(id) {}
    ~Sense_Ctx_Kind4() { init(CLEAN, NULL); }

    int init(int, MData*) override;
    int  tic() override;
    int  restart() override;
    int  restart(int i) override;
    // Returns nothing, so a caller can't learn from it whether the freeze took effect.
    void freeze() override;

  public: 
    Sense_Ctx_Kind4* ctx();
    Sense_Knw*    know();
    Scenario*  scen();
    Entity*    ent();
    Player*    ply();

  private: 
    int _done[2]; 

  public:

// Declare here your context data and methods

// Methods section:
public:

protected:

private:


// Data section:
public:

protected:

private:


};

inline Sense_Ctx_Kind4* Sense_Ctx_Kind4::ctx() { return this; }
inline Sense_Knw*   Sense_Ctx_Kind4::know() { return (Sense_Knw*)knowledge; }
inline Scenario* Sense_Ctx_Kind4::scen() { return (Scenario*)scenario; }
inline Entity*   Sense_Ctx_Kind4::ent() { return (Entity*)entity; }
inline Player*   Sense_Ctx_Kind4::ply() { return scen()->ply(); }

//==================================
class Sense_Ctx_Kind5 : public Cv_Context
{
  public:

    Sense_Ctx_Kind5(int id) : Cv_Context(id) {}
    // May run on a context that never saw INIT, when _done still holds undefined values, so CLEAN
    // should not base decisions on them.
    ~Sense_Ctx_Kind5() { init(CLEAN, NULL); }

    int init(int, MData*) override;
    int  tic() override;
    int  restart() override;
    int  restart(int i) override;
    void freeze() override;

  public: 
    Sense_Ctx_Kind5* ctx();
    Sense_Knw*    know();
    Scenario*  scen();
    Entity*    ent();
    Player*    ply();

  private: 
    int _done[2]; 

  public:

// Declare here your context data and methods

// Methods section:
public:

protected:

private:


// Data section:
public:

protected:

private:


};

inline Sense_Ctx_Kind5* Sense_Ctx_Kind5::ctx() { return this; }
inline Sense_Knw*   Sense_Ctx_Kind5::know() { return (Sense_Knw*)knowledge; }
inline Scenario* Sense_Ctx_Kind5::scen() { return (Scenario*)scenario; }
inline Entity*   Sense_Ctx_Kind5::ent() { return (Entity*)entity; }
inline Player*   Sense_Ctx_Kind5::ply() { return scen()->ply(); }

//==================================
class Sense_Ctx_Kind6 : public Cv_Context
{
  public:

    Sense_Ctx_Kind6(int id) : Cv_Context(id) {}
    // Here init() resolves to Sense_Ctx_Kind6::init(), even if a class derived from it overrides
    // the method, because the derived part is already destroyed.
    ~Sense_Ctx_Kind6() { init(CLEAN, NULL); }

    int init(int, MData*) override;
    int  tic() override;
    int  restart() override;
    int  restart(int i) override;
    void freeze() override;

  public: 
    Sense_Ctx_Kind6* ctx();
    Sense_Knw*    know();
    Scenario*  scen();
    Entity*    ent();
    Player*    ply();

  private: 
    int _done[2]; 

  public:

// Declare here your context data and methods

// Methods section:
public:

protected:

private:


// Data section:
public:

protected:

private:


};

inline Sense_Ctx_Kind6* Sense_Ctx_Kind6::ctx() { return this; }
inline Sense_Knw*   Sense_Ctx_Kind6::know() { return (Sense_Knw*)knowledge; }
inline Scenario* Sense_Ctx_Kind6::scen() { return (Scenario*)scenario; }
inline Entity*   Sense_Ctx_Kind6::ent() { return (Entity*)entity; }
inline Player*   Sense_Ctx_Kind6::ply() { return scen()->ply(); }

//==================================
class Sense_Ctx_Kind7 : public Cv_Context
{
  public:

    Sense_Ctx_Kind7(int id) : Cv_Context(id) {}
    // Members declared in this class are destroyed after the destructor body, so init(CLEAN, NULL)
    // can still use them.
    ~Sense_Ctx_Kind7() { init(CLEAN, NULL); }

    int init(int, MData*) override;
    int  tic() override;
    int  restart() override;
    int  restart(int i) override;
    void freeze() override;

  public: 
    Sense_Ctx_Kind7* ctx();
    Sense_Knw*    know();
    Scenario*  scen();
    Entity*    ent();
    Player*    ply();

  private: 
    int _done[2]; 

  public:

// Declare here your context data and methods

// Methods section:
public:

protected:

private:


// Data section:
public:

protected:

private:


};

inline Sense_Ctx_Kind7* Sense_Ctx_Kind7::ctx() { return this; }
inline Sense_Knw*   Sense_Ctx_Kind7::know() { return (Sense_Knw*)knowledge; }
inline Scenario* Sense_Ctx_Kind7::scen() { return (Scenario*)scenario; }
inline Entity*   Sense_Ctx_Kind7::ent() { return (Entity*)entity; }
inline Player*   Sense_Ctx_Kind7::ply() { return scen()->ply(); }


//==================================
class Net : public Cv_Network 
{ 
  public: 
    Net(int id): Cv_Network(id) {} 
    // Same pattern as the logic and knowledge classes: CLEAN arrives with null data, whether or
    // not INIT came before.
    ~Net() { init(CLEAN, NULL); } 

    int  tic() override; 
    int  init(int _phase, MData*) override; 

    Net* net(); 
    Scenario* scen();

  public: 
  // Declare here your local data 
}; 

// Reads the global cvCurrentScenario instead of a member, so the answer depends on which scenario
// is current at the time of the call. Holding on to the result across a scenario change leaves it
// out of date.
inline Scenario*  Net::scen()  { return (Scenario*)cvCurrentScenario; } 


//**********************************
class DisMgr: public Cv_DisMgr 
{ 
  public: 
    ~DisMgr() {} 
    // Does no work and reports AGAIN on each call.
    virtual int  tic() { return AGAIN; } 
    // The cast to void keeps the compiler quiet about the unused argument; the MData parameter is
    // unnamed and needs no such line.
    virtual void init(int phase, MData*) { (void) phase; }
};



//**********************************
class CigiMgr: public Cv_CigiMgr 
{ 
  public: 
    virtual int  tic() { return AGAIN; } 
    virtual void init(int phase, MData*) { (void) phase; }
    // This and the next two methods do nothing and return 0, so a 0 from them is no sign that data
    // was handled.
    virtual int  setHeader(int) { return 0; } 
    virtual int  standby() { return 0; } 
    virtual int  sendBuffer() { return 0; }
    // Creates nothing whatever the arguments, so a caller must be ready for null. The types are
    // MainType here, not the int used by the other createPoint() methods.
    Cv_Point* createPoint(MainType type, int id, MainType ptype, int pid) { (void) type; (void) id; (void) ptype; (void) pid; return NULL; }
    // Returns a non-const PointTbl pointer, a different type from the const PointRow pointer the
    // other getPointTbl() methods return, so the results can't be interchanged.
    PointTbl* getPointTbl();

};



#endif

