

/*
 * Declares the classes of a simulation in which a drone looks for a target that can move to a
 * hiding place. Scenario holds the shared settings and finds entities; Entity and Player are what
 * lives in it; models create components, and the two logics create the points, tasks, states,
 * actions, links and delays of the drone's and the target's behaviour. Logic elements reach their
 * logic, scenario and entity through typed accessors, so data passes between them in public
 * members of those objects. Definition order matters: an inline body that follows a pointer needs
 * the pointed-to class complete above it.
 */
#ifndef GEN_TARGET_AND_DRONE_H
#define GEN_TARGET_AND_DRONE_H


#pragma warning(disable:4251)
#pragma warning(disable:4018)
#pragma warning(disable:4060)
#pragma warning(disable:4275)

#include <vector>
#ifndef _VConsole // Viewer Console
#define _VConsole
#endif

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>
#include <cv_components.h>
#include <cv_datamodels.h>
#include "database/features.h"
#include "database/scenario.h"
#include "platform/clock.h"

// A target as the drone last saw it.
struct KnownTarget {
  std::string name;
  WCoord pos;
  // Neither this nor the next field has an initialiser: a plain local KnownTarget leaves both
  // undefined, while one made with empty braces has them at zero.
  float speed;
  float second;
};

// A zone the drone keeps away from.
struct RestrictedZone {
  WCoord pos;
  double radius;
};

// A candidate hiding place of the target.
struct HidingCandidate {
  WCoord pos;
  // KIND_LAND, which is 1, in hidingCandidates is the one kind value named in this header. The
  // field has no default, so set it before the candidate is stored or compared.
  int kind;
};

// The record the scenario callback is called with.
struct ScnCallbackData {
  // No field of this record has a default, so the caller has to fill all four before passing its
  // address to the callback.
  double a;       // input value
  int n;          // count
  double o;       // offset
  double scale;   // the reference object's scale
};
// The signature matches the pointer type of Scenario::callback, so this function can be stored
// there as it stands. Change the parameters or the result in both places together.
double Scenario_callback(ScnCallbackData* data, int which);

// "Radar" 0, "Visual" 1, "Sonar" 2.
extern const char* const tadSensorTypes[3];
// The distance between two positions: on the ellipsoid when the first is geodetic, else the
// planar distance in x and y.
double tadDistance(const WCoord& from, const WCoord& to);
// The entity's speed set at once on its dynamics (nothing without dynamics).
void tadSetSpeed(Cv_Entity* entity, double speed);
// Steers the plan point's entity to its point; 1 once within range (always without a point).
int tadApproached(Cv_PlanPoint* point, double range);
// The entity's path slide reset, given the path and started, and the entity at that speed.
void tadFollowPath(Cv_Entity* entity, const char* path, double speed);
// The slide stopped and the entity at rest.
void tadStopSlide(Cv_Entity* entity);
// The slide has ended (state 2).
int tadSlideFinished(Cv_Entity* entity);
// The paths feature manager of the element's scenario, or null.
PathMgr* tadPaths(Cv_Base* element);

#include <cv_scenarios.h>
#include <cv_logics.h>
#include <cv_knowledge.h>
#include <cv_models.h>
#include <cv_networks.h>
#include <cv_rtc.h>
#include <cv_generated.h>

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











// Declare here #include, #define and typedef


class Dynamic_Mdl;

// Declare here #include, #define and typedef


class Others_Mdl;

// Declare here #include, #define and typedef


class Sensors_Mdl;

// Declare here #include, #define and typedef


class State_Mdl;

// Declare here #include, #define and typedef


class Weapons_Mdl;

// Declare here #include, #define and typedef


class droneMdl_Mdl;

// Declare here #include, #define and typedef



class DRI;
// Declare here #include, #define and typedef


class targetMdl_Mdl;

// Declare here #include, #define and typedef



class hidingCandidates;
// Declare here #include, #define and typedef



class LOStoDrone;


// Names are enough up to the Scenario class itself, because the accessors before it only cast
// pointers and never look inside these classes.
class Scenario;
class Entity;
class Player;

// Declare here #include, #define and typedef


// Declare here #include, #define and typedef


extern void Basic_RoadCostFunc(RoadData*, RdNavType);
// It returns nothing, so a cost worked out here can reach the caller only through the RoadData it
// points to or through shared state.
extern void Basic1_RoadCostFunc(RoadData*, RdNavType);

//========== TYPEDEF START =========

typedef short HLAinteger16LE;
// These typedefs are aliases and not new types: HLAinteger32LE, HLAinteger and HLAfederateHandle
// are all _int32, so overloads cannot tell them apart and the compiler accepts one for another. An
// LE name swaps no bytes either; the value has the byte order of the host, which is little-endian
// on x86 and x64.
typedef _int32 HLAinteger32LE;
typedef _int64 HLAinteger64LE;
typedef float HLAfloat32LE;
typedef double HLAfloat64LE;
// Plain char is signed by default with MSVC, so an octet of 200 reads as -56 in arithmetic.
// Convert it through unsigned char when the numeric value matters.
typedef char HLAoctet;
typedef short HLAshort;
typedef _int32 HLAinteger;
typedef _int64 HLAlong;
typedef float HLAfloat;
typedef double HLAdouble;
// The unsigned names need care when mixed with the signed ones: in a comparison of UnsignedInteger
// with HLAinteger, -1 is converted to 4294967295 and so counts as the larger.
typedef unsigned short UnsignedShort;
typedef unsigned _int32 UnsignedInteger;
typedef unsigned _int64 UnsignedLong;
typedef _int32 HLAfederateHandle;
typedef _int64 VerfierIntegerTime;
typedef char HLAASCIIchar;
typedef char HLAbyte;
//====================
typedef std::vector<char> HLAhandle;
//====================
typedef std::vector<char> HLAASCIIstring;
//====================
typedef std::vector<char> HLAstring;
//====================
typedef enum {
    // Enumerators of a plain enum land in the surrounding scope, so the e1_ and e2_ prefixes keep
    // the names of the two enums from clashing. False is 0 and true is 1, so a value also works
    // directly as a condition.
    e1_HLAfalse =0,
    e1_HLAtrue =1,
} HLAboolean;

//====================
typedef enum {
    // The numbers are written out and run from 0 to 6 without a gap. Code that stores or sends
    // them as integers depends on that, so add a new entry at the end and do not reorder.
    e2_FederationManagement =0,
    e2_DeclarationManagement =1,
    e2_ObjectManagement =2,
    e2_OwnershipManagement =3,
    e2_TimeManagement =4,
    e2_DataDistributionManagement =5,
    e2_SupportServices =6,
} HLAserviceGroupName;


//========== TYPEDEF END ===========


//==================================
class Attitude_Spt : public Cv_Sprite 
{ 
  public: 
     // Passes the id on and nothing more. The starting values come from the member initialisers
     // below, which run once per object, at construction.
     Attitude_Spt(int id): Cv_Sprite(id) {} 
     int init(int _phase, MData* _mdata) override; 
     int tic() override; 

// With -1 there is no earlier sample, so no interval can be formed yet; subtracting it from a
// first time of 0.02 would give 1.02 seconds instead of a real step. If the same object is used
// for another run, code has to put the marker back.
double lastTime = -1.0;   // the time of the last tic, -1 before the first
double lastAzim = 0.0;    // the drone's heading then (radians, clockwise from north)
// Derived from two samples, so it stays at 0 until lastTime and lastAzim hold a real earlier
// sample. It must be worked out before those two are overwritten with the new ones.
double turnRate = 0.0;    // its rate of turn as the indicator shows it (radians a second)
}; 

//==================================
class Readout_Spt : public Cv_Sprite 
{ 
  public: 
     Readout_Spt(int id): Cv_Sprite(id) {} 
     // A distance summed over a run needs a clean start. The initialisers below act only at
     // construction, so a restart on the same object relies on explicit code to clear lastTime and
     // flown.
     int init(int _phase, MData* _mdata) override; 
     int tic() override; 

double lastTime = -1.0;   // the time of the last tic, -1 before the first
// A running sum of the steps between successive positions: legs of 3 m and 4 m add up to 7 m even
// if the drone ends only 5 m from where it began. It therefore depends on last being updated after
// a step has been added.
double flown = 0.0;       // metres the drone has flown since the run started
// Means something only once lastTime is no longer -1; before that no position has been taken, and
// a step measured from it would add a false distance to flown.
WCoord last;              // the drone's position at the last tic
}; 

//==================================
typedef struct {
   // The struct holds bare pointers without initialisers and deletes nothing. Fill both before
   // use, and see to the sprites' lifetime elsewhere.
   Attitude_Spt* Attitude; // Horizon* inst (1)
   Readout_Spt* Readout; // Label* inst (1)
} AllSprites;



//==================================
class DRI : public Cv_Component
{
  public:

    // The user is told below not to define constructors, so the INIT phase of init() is where
    // setup belongs. Called from a constructor, the virtual call runs DRI's own init() and not
    // that of a class derived from DRI.
    DRI() : Cv_Component(0) { init(INIT, NULL); }
    DRI(int id) : Cv_Component(id) { init(INIT, NULL); }
    // The cleaned test prevents a second CLEAN when the phase has already run before destruction.
    // The call has to stand in this destructor: once it has finished, DRI's override can no longer
    // be reached from the base class.
    ~DRI() { if (!cleaned) init(CLEAN, NULL); }

    int init(int, MData*) override;
    void setDefault() override;
    void setUserCode() override;
    void setUserData(UsrInterface*) override;
    // The default argument allows a bare update() call on a DRI. Defaults are chosen by the
    // declared type of the object expression, so a call through a base pointer uses what the base
    // declares instead.
    void update(const char* =0);
    int  react(int, MData*) override;
    int  tic() override;

  public: 
    // This and the next accessors give the engine's base pointers their generated types, which
    // saves casts in user code. None of them checks the pointer.
    droneMdl_Mdl*    model();
    Scenario*  scen();
    Entity*    ent();
    Player*    ply();

  public:

/* Declare here your component data and methods
   Do NOT define Constructors or Destructor!!
   Use //&& after any data for automatic user-interface: 
   LBL[label] DEF[default] MMX[min-max] HINT[] LIST[] TYPE[]
   SET[function] INTF[class] UNIT[unit] 
*/

// Method Section:
public:

protected:

private:


// Data & Interface Section:
public:

protected:

private:


  public: // Interface Generated


};

// The base member has to be named as Cv_Base::model, since inside DRI the plain word model means
// this method. droneMdl_Mdl is still only forward declared here, so the cast cannot adjust the
// address or check the type: a DRI must belong to a droneMdl_Mdl.
inline droneMdl_Mdl*   DRI::model() { return (droneMdl_Mdl*)Cv_Base::model; }
// The qualified name skips any member of the same name in a class between DRI and Cv_Base. The
// result is as null as the stored pointer, so test it in code that may run before the scenario is
// set.
inline Scenario* DRI::scen() { return (Scenario*)Cv_Base::scenario; }
inline Entity*   DRI::ent() { return (Entity*)Cv_Base::entity; }
// Declare here all Component inline function
// inline void DRI::function(...

//*******************************



//==================================
class LOStoDrone : public Cv_Component
{
  public:

    // Follows the same life cycle as DRI: both constructors run the INIT phase at once, this one
    // with id 0, so init() must not assume that a model, scenario or entity has been attached yet.
    LOStoDrone() : Cv_Component(0) { init(INIT, NULL); }
    LOStoDrone(int id) : Cv_Component(id) { init(INIT, NULL); }
    // Runs CLEAN only if nobody has done so before. Whatever INIT acquires should be released in
    // that phase, because this body has no other release code.
    ~LOStoDrone() { if (!cleaned) init(CLEAN, NULL); }

    int init(int, MData*) override;
    void setDefault() override;
    void setUserCode() override;
    void setUserData(UsrInterface*) override;
    void update(const char* =0);
    int  react(int, MData*) override;
    int  tic() override;

  public: 
    // Typed as targetMdl_Mdl, where DRI has droneMdl_Mdl: the two components belong to different
    // models, and moving one to another model means changing this type as well.
    targetMdl_Mdl*    model();
    Scenario*  scen();
    Entity*    ent();
    Player*    ply();

  public:

/* Declare here your component data and methods
   Do NOT define Constructors or Destructor!!
   Use //&& after any data for automatic user-interface: 
   LBL[label] DEF[default] MMX[min-max] HINT[] LIST[] TYPE[]
   SET[function] INTF[class] UNIT[unit] 
*/

// Method Section:
public:

protected:

private:


// Data & Interface Section:
public:

protected:

private:


  public: // Interface Generated


};

// An unchecked cast, so the component must have been created under a targetMdl_Mdl. Under another
// model it would still compile and return a pointer of the wrong type.
inline targetMdl_Mdl*   LOStoDrone::model() { return (targetMdl_Mdl*)Cv_Base::model; }
inline Scenario* LOStoDrone::scen() { return (Scenario*)Cv_Base::scenario; }
inline Entity*   LOStoDrone::ent() { return (Entity*)Cv_Base::entity; }
// Declare here all Component inline function
// inline void LOStoDrone::function(...

//*******************************



//==================================
class hidingCandidates : public Cv_DataModel
{
  public:

     // Unlike the components above, this data model has no constructor or destructor here that
     // calls init(), so INIT and CLEAN happen only when someone calls them. It also declares no
     // tic().
     int init(int, MData*) override;
     void setDefault() override;
     void setUserCode() override;
     void setUserData(UsrInterface*) override;
     void update(const char*);
     int  react(int, MData*) override;

  public: 
     targetMdl_Mdl*    model();
     Scenario*  scen();
     Entity*    ent();
     Player*    ply();

  public:

// Set inside the class, so it can be used as a plain value without a definition elsewhere. Taking
// its address or binding it to a const reference, as std::max does, would require one.
static const int KIND_LAND = 1;
// Holds the candidates by value. Adding one may move the whole array, so do not keep pointers,
// references or iterators to elements across an insertion. The list starts empty, so code choosing
// from it needs an answer for no candidate.
std::vector<HidingCandidate> candidates;
// Starts as KIND_LAND but is an ordinary member, so each object can be given another value while
// the constant stays at 1.
int landKind = KIND_LAND;

  public: // Interface Generated

};

// Needs the same owner as LOStoDrone, a targetMdl_Mdl. Nothing verifies this at run time.
inline targetMdl_Mdl*   hidingCandidates::model() { return (targetMdl_Mdl*)Cv_Base::model; }
inline Scenario* hidingCandidates::scen() { return (Scenario*)Cv_Base::scenario; }
inline Entity*   hidingCandidates::ent() { return (Entity*)Cv_Base::entity; }
// Declare here all DataModel inline functions
// inline void hidingCandidates::function(...

//*******************************

//==================================
class Dynamic_Mdl : public Cv_Model
{
  public:
    // Only hands the id to the base. No init() call is made here, unlike in the constructors of
    // the components.
    Dynamic_Mdl(int id): Cv_Model(id) {}
    ~Dynamic_Mdl() {}

    // Each of the four create methods turns an id into an object of its category and returns it as
    // a base pointer, so the caller needs a cast or a finder for the concrete type.
    Cv_Component* createComponent(int id) override;
    Cv_Component* createSimulink(int id) override;
    Cv_Component* createGlStudio(int id) override;
    Cv_DataModel* createDataModel(int id) override;

    // Static tables cannot be overridden, so these virtual getters are what lets code holding a
    // Cv_Model pointer reach the rows of the actual class.
    const ModelTableRow* getComponentTbl() override;
    const ModelTableRow* getSimulinkTbl() override;
    const ModelTableRow* getGlStudioTbl() override;
    const ModelTableRow* getDataModelTbl() override;

    Player*    ply();
    Dynamic_Mdl*    model();

  public:
    // One copy serves all instances, and const keeps it unchanged at run time. The arrays are
    // declared without a size, so sizeof does not work on them where only this header is seen; a
    // reader has to find the end by some other means.
    static const ModelTableRow datamodel_tbl[];
    static const ModelTableRow component_tbl[];
    static const ModelTableRow glstudio_tbl[];

    static const ModelTableRow simulink_tbl[];

  public:
// Declare here your local data


};

// Returns the address of the first row, not a copy. The storage is static, so the pointer stays
// good after the model has been deleted.
inline const ModelTableRow* Dynamic_Mdl::getDataModelTbl() { return datamodel_tbl; }
inline const ModelTableRow* Dynamic_Mdl::getComponentTbl() { return component_tbl; }
inline const ModelTableRow* Dynamic_Mdl::getGlStudioTbl()  { return glstudio_tbl; }
inline const ModelTableRow* Dynamic_Mdl::getSimulinkTbl()  { return simulink_tbl; }
// Returns the object itself instead of the base's model member, so model() reads the same in a
// model as in its components and does not depend on that member being set.
inline Dynamic_Mdl* Dynamic_Mdl::model()  { return this; }

//==================================
class Others_Mdl : public Cv_Model
{
  public:
    Others_Mdl(int id): Cv_Model(id) {}
    ~Others_Mdl() {}

    Cv_Component* createComponent(int id) override;
    Cv_Component* createSimulink(int id) override;
    Cv_Component* createGlStudio(int id) override;
    Cv_DataModel* createDataModel(int id) override;

    const ModelTableRow* getComponentTbl() override;
    const ModelTableRow* getSimulinkTbl() override;
    const ModelTableRow* getGlStudioTbl() override;
    const ModelTableRow* getDataModelTbl() override;

    Player*    ply();
    Others_Mdl*    model();

  public:
    // The names repeat from model to model but the arrays do not: a row added to
    // Others_Mdl::component_tbl is invisible to Dynamic_Mdl.
    static const ModelTableRow datamodel_tbl[];
    static const ModelTableRow component_tbl[];
    static const ModelTableRow glstudio_tbl[];

    static const ModelTableRow simulink_tbl[];

  public:
// Declare here your local data


};

// Keep each getter paired with the table of its own category. All four tables have the same row
// type, so a mix-up compiles without complaint.
inline const ModelTableRow* Others_Mdl::getDataModelTbl() { return datamodel_tbl; }
inline const ModelTableRow* Others_Mdl::getComponentTbl() { return component_tbl; }
inline const ModelTableRow* Others_Mdl::getGlStudioTbl()  { return glstudio_tbl; }
inline const ModelTableRow* Others_Mdl::getSimulinkTbl()  { return simulink_tbl; }
inline Others_Mdl* Others_Mdl::model()  { return this; }

//==================================
class Sensors_Mdl : public Cv_Model
{
  public:
    Sensors_Mdl(int id): Cv_Model(id) {}
    ~Sensors_Mdl() {}

    // These signatures carry override, so a change of the base's parameters stops the build
    // instead of leaving the base version silently in use.
    Cv_Component* createComponent(int id) override;
    Cv_Component* createSimulink(int id) override;
    Cv_Component* createGlStudio(int id) override;
    Cv_DataModel* createDataModel(int id) override;

    const ModelTableRow* getComponentTbl() override;
    const ModelTableRow* getSimulinkTbl() override;
    const ModelTableRow* getGlStudioTbl() override;
    const ModelTableRow* getDataModelTbl() override;

    Player*    ply();
    Sensors_Mdl*    model();

  public:
    static const ModelTableRow datamodel_tbl[];
    static const ModelTableRow component_tbl[];
    static const ModelTableRow glstudio_tbl[];

    static const ModelTableRow simulink_tbl[];

  public:
// Declare here your local data


};

inline const ModelTableRow* Sensors_Mdl::getDataModelTbl() { return datamodel_tbl; }
inline const ModelTableRow* Sensors_Mdl::getComponentTbl() { return component_tbl; }
inline const ModelTableRow* Sensors_Mdl::getGlStudioTbl()  { return glstudio_tbl; }
inline const ModelTableRow* Sensors_Mdl::getSimulinkTbl()  { return simulink_tbl; }
// Within a member function the result is never null, unlike DRI::model(), which returns a stored
// pointer.
inline Sensors_Mdl* Sensors_Mdl::model()  { return this; }

//==================================
class State_Mdl : public Cv_Model
{
  public:
    State_Mdl(int id): Cv_Model(id) {}
    ~State_Mdl() {}

    // An id has meaning only within its category, because components, Simulink parts, GL Studio
    // parts and data models each have their own create method and table.
    Cv_Component* createComponent(int id) override;
    Cv_Component* createSimulink(int id) override;
    Cv_Component* createGlStudio(int id) override;
    Cv_DataModel* createDataModel(int id) override;

    const ModelTableRow* getComponentTbl() override;
    const ModelTableRow* getSimulinkTbl() override;
    const ModelTableRow* getGlStudioTbl() override;
    const ModelTableRow* getDataModelTbl() override;

    Player*    ply();
    State_Mdl*    model();

  public:
    static const ModelTableRow datamodel_tbl[];
    static const ModelTableRow component_tbl[];
    static const ModelTableRow glstudio_tbl[];

    static const ModelTableRow simulink_tbl[];

  public:
// Declare here your local data


};

// Defined inline outside the class, as the header may be included in several sources; dropping the
// word inline would define the function once per source and fail at link time.
inline const ModelTableRow* State_Mdl::getDataModelTbl() { return datamodel_tbl; }
inline const ModelTableRow* State_Mdl::getComponentTbl() { return component_tbl; }
inline const ModelTableRow* State_Mdl::getGlStudioTbl()  { return glstudio_tbl; }
inline const ModelTableRow* State_Mdl::getSimulinkTbl()  { return simulink_tbl; }
inline State_Mdl* State_Mdl::model()  { return this; }

//==================================
class Weapons_Mdl : public Cv_Model
{
  public:
    // The id is the one thing this constructor receives, so scenario and entity have to be
    // supplied after construction.
    Weapons_Mdl(int id): Cv_Model(id) {}
    ~Weapons_Mdl() {}

    Cv_Component* createComponent(int id) override;
    Cv_Component* createSimulink(int id) override;
    Cv_Component* createGlStudio(int id) override;
    Cv_DataModel* createDataModel(int id) override;

    const ModelTableRow* getComponentTbl() override;
    const ModelTableRow* getSimulinkTbl() override;
    const ModelTableRow* getGlStudioTbl() override;
    const ModelTableRow* getDataModelTbl() override;

    Player*    ply();
    Weapons_Mdl*    model();

  public:
    static const ModelTableRow datamodel_tbl[];
    static const ModelTableRow component_tbl[];
    static const ModelTableRow glstudio_tbl[];

    static const ModelTableRow simulink_tbl[];

  public:
// Declare here your local data


};

inline const ModelTableRow* Weapons_Mdl::getDataModelTbl() { return datamodel_tbl; }
inline const ModelTableRow* Weapons_Mdl::getComponentTbl() { return component_tbl; }
inline const ModelTableRow* Weapons_Mdl::getGlStudioTbl()  { return glstudio_tbl; }
inline const ModelTableRow* Weapons_Mdl::getSimulinkTbl()  { return simulink_tbl; }
inline Weapons_Mdl* Weapons_Mdl::model()  { return this; }

//==================================
class droneMdl_Mdl : public Cv_Model
{
  public:
    // DRI::model() casts to this class, so members added here are directly available to a DRI
    // through model().
    droneMdl_Mdl(int id): Cv_Model(id) {}
    ~droneMdl_Mdl() {}

    Cv_Component* createComponent(int id) override;
    Cv_Component* createSimulink(int id) override;
    Cv_Component* createGlStudio(int id) override;
    Cv_DataModel* createDataModel(int id) override;

    const ModelTableRow* getComponentTbl() override;
    const ModelTableRow* getSimulinkTbl() override;
    const ModelTableRow* getGlStudioTbl() override;
    const ModelTableRow* getDataModelTbl() override;

    Player*    ply();
    droneMdl_Mdl*    model();

  public:
    // Static data declared here still needs exactly one definition in a source file; without it
    // the getters below fail to link.
    static const ModelTableRow datamodel_tbl[];
    static const ModelTableRow component_tbl[];
    static const ModelTableRow glstudio_tbl[];

    static const ModelTableRow simulink_tbl[];

  public:
// Declare here your local data


};

inline const ModelTableRow* droneMdl_Mdl::getDataModelTbl() { return datamodel_tbl; }
inline const ModelTableRow* droneMdl_Mdl::getComponentTbl() { return component_tbl; }
inline const ModelTableRow* droneMdl_Mdl::getGlStudioTbl()  { return glstudio_tbl; }
inline const ModelTableRow* droneMdl_Mdl::getSimulinkTbl()  { return simulink_tbl; }
inline droneMdl_Mdl* droneMdl_Mdl::model()  { return this; }

//==================================
class targetMdl_Mdl : public Cv_Model
{
  public:
    // LOStoDrone and hidingCandidates both name this class as the type of their model(), so the
    // two can share data by placing it here.
    targetMdl_Mdl(int id): Cv_Model(id) {}
    ~targetMdl_Mdl() {}

    Cv_Component* createComponent(int id) override;
    Cv_Component* createSimulink(int id) override;
    Cv_Component* createGlStudio(int id) override;
    Cv_DataModel* createDataModel(int id) override;

    const ModelTableRow* getComponentTbl() override;
    const ModelTableRow* getSimulinkTbl() override;
    const ModelTableRow* getGlStudioTbl() override;
    const ModelTableRow* getDataModelTbl() override;

    Player*    ply();
    targetMdl_Mdl*    model();

  public:
    static const ModelTableRow datamodel_tbl[];
    static const ModelTableRow component_tbl[];
    static const ModelTableRow glstudio_tbl[];

    static const ModelTableRow simulink_tbl[];

  public:
// Declare here your local data


};

// Looks up this class's own table by scope. In a class derived from targetMdl_Mdl the getter would
// still return this table unless it were overridden too.
inline const ModelTableRow* targetMdl_Mdl::getDataModelTbl() { return datamodel_tbl; }
inline const ModelTableRow* targetMdl_Mdl::getComponentTbl() { return component_tbl; }
inline const ModelTableRow* targetMdl_Mdl::getGlStudioTbl()  { return glstudio_tbl; }
inline const ModelTableRow* targetMdl_Mdl::getSimulinkTbl()  { return simulink_tbl; }
inline targetMdl_Mdl* targetMdl_Mdl::model()  { return this; }



// Repeats the forward declaration made earlier, which the language allows. Scenario returns Entity
// and Player pointers before either class is defined.
class Entity;
class Player;


//==================================
class Scenario : public Cv_Scenario
{
  public:
     // The members declared with initialisers at the end of the class are set before this empty
     // body runs; zones and position start as their own default constructors leave them.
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

     // Called with a phase, so one method covers setup and cleanup; work placed outside the test
     // for its phase would run in each of them.
     int init(int _phase, MData*) override;
     void draw(int _phase) override;
     void drawExtras() override;
     int  tic() override;
     int react(Event*) override;
     void loadFacts() override;
     Scenario* scen();
     Player*   ply();

     // Three ways to ask for the same thing. A string literal picks the const char* version, and a
     // plain 0 picks the int version, so findEntity(0) is a search by id and not by a null name.
     Entity* findEntity(std::string);
     Entity* findEntity(const char*);
     Entity* findEntity(int);

     // Behavior Tree condition main
     int behavTreeCond(int scn, int cond);

// Public state of the scenario: the logics and components can all get here through scen(), so a
// zone added by one is seen by the others. Do not hold a reference to an element while zones may
// be added.
std::vector<RestrictedZone> m_restrictedZones;
// At 0 a margin added to a radius changes nothing: a zone of 100 stays 100.
double m_zoneMargin = 0.0;
// A starting value in a writable member, so code that compares with it should read it each time
// instead of repeating the number 300.
double m_dangerDistance = 300.0;
WCoord m_position;
double m_value = 150.0;
// Null until a function is assigned, so test it before calling through it. A plain function
// pointer carries no object, so what the function needs must come in the ScnCallbackData or from
// shared state.
double (*callback)(ScnCallbackData*, int) = NULL;

};

inline Scenario* Scenario::scen() { return this; }
// Player is not yet defined at this point, so the compiler takes the cast on trust. Before a
// player exists the stored pointer is what callers receive, and they should test it.
inline Player* Scenario::ply() { return (Player*)player; }
// Forwards to the const char* version below. The text from c_str() lives as long as the parameter,
// which is long enough for the search but must not be kept beyond it.
inline Entity* Scenario::findEntity(std::string name) { return findEntity(name.c_str()); }
// The Cv_Scenario qualifier is essential; without it the method would call itself for ever. The
// cast assumes that the entity found is an Entity: Player derives from Cv_Entity separately and
// must not be used through this pointer.
inline Entity* Scenario::findEntity(const char* name) { return (Entity*)Cv_Scenario::findEntity(name); }
inline Entity* Scenario::findEntity(int id) { return (Entity*)Cv_Scenario::findEntity(id); }

// Declare here all your Scenario inlines
// Do not forget to write inline Scenario|Scn::method(...


//==================================
class Wait_Rtn : public Cv_PlanPoint
{
  public: 
     // Plan points are tied to a parent entity from the start, unlike the models, which receive
     // only an id.
     Wait_Rtn(int lid, Cv_Entity* parent);

     // Declaring tic(int) hides the other tic overloads of Cv_PlanPoint, and declaring update()
     // does the same there. The two using lines that follow make the base versions callable on
     // this type again.
     int  tic(int) override;
     void setDefault() override;
     void setUserData(UsrInterface*) override;
     void update(const char*) override;
     using Cv_PlanPoint::tic;
     using Cv_PlanPoint::update;

     Scenario* scen();
     Entity* ent();

  private:
   // The DEF in the trailing note is a comment to the compiler and initialises nothing; the 1
   // arrives only through code that assigns it. The number is an int, so half seconds cannot be
   // expressed.
   int seconds;  //&& DEF[1] UNIT[s]
     void setSeconds(int);

};

inline Scenario* Wait_Rtn::scen() { return (Scenario*) scenario; }
inline Entity* Wait_Rtn::ent()  { return (Entity*) entity; }
// Stores the value unchecked, so zero and negative waits get through and the code using the field
// must cope with them.
inline void Wait_Rtn::setSeconds(int _data) { seconds = _data; }


//==================================
class SensorOn_Rtn : public Cv_PlanPoint
{
  public: 
     SensorOn_Rtn(int lid, Cv_Entity* parent);

     int  tic(int) override;
     void setDefault() override;
     void setUserData(UsrInterface*) override;
     void update(const char*) override;
     using Cv_PlanPoint::tic;
     using Cv_PlanPoint::update;

     Scenario* scen();
     Entity* ent();

  private:
   // The numbering follows tadSensorTypes, so the value can index that array: 1 gives Visual.
   // Anything outside 0 to 2 would read past its three entries, and a new sensor type has to be
   // added to the array and to this list alike.
   int type;  //&& DEF[Radar] ENUM[Radar=0,Visual=1,Sonar=2]
     void setType(int);

};

inline Scenario* SensorOn_Rtn::scen() { return (Scenario*) scenario; }
inline Entity* SensorOn_Rtn::ent()  { return (Entity*) entity; }
inline void SensorOn_Rtn::setType(int _data) { type = _data; }


//==================================
class SensorOff_Rtn : public Cv_PlanPoint
{
  public: 
     SensorOff_Rtn(int lid, Cv_Entity* parent);

     int  tic(int) override;
     void setDefault() override;
     void setUserData(UsrInterface*) override;
     void update(const char*) override;
     using Cv_PlanPoint::tic;
     using Cv_PlanPoint::update;

     Scenario* scen();
     Entity* ent();

  private:
   // Must use the same numbers as SensorOn_Rtn, or switching off would address another sensor than
   // the one switched on.
   int type;  //&& DEF[Radar] ENUM[Radar=0,Visual=1,Sonar=2]
     void setType(int);

};

inline Scenario* SensorOff_Rtn::scen() { return (Scenario*) scenario; }
inline Entity* SensorOff_Rtn::ent()  { return (Entity*) entity; }
// Accepts any int. Only the list in the field's note confines the choice to the three sensors, and
// calls from code do not pass through that list.
inline void SensorOff_Rtn::setType(int _data) { type = _data; }


//==================================
class Goto_Rtn : public Cv_PlanPoint
{
  public: 
     Goto_Rtn(int lid, Cv_Entity* parent);

     int  tic(int) override;
     void setDefault() override;
     void setUserData(UsrInterface*) override;
     void update(const char*) override;
     using Cv_PlanPoint::tic;
     using Cv_PlanPoint::update;

     Scenario* scen();
     Entity* ent();

  private:
   // A float in metres per second, whereas tadSetSpeed() takes a double. The widening is exact, so
   // a 5 here arrives as 5.
   float speed;  //&& DEF[5] UNIT[m/s]
   // Whole seconds only. With both defaults, 2 s at 5 m/s make 10 m of travel.
   int time_to;  //&& DEF[2] UNIT[s]
   // The default is 1, Continue, while 0 means Stop. A field that is merely zeroed and never given
   // its default would therefore select Stop.
   int when_reached;  //&& DEF[Continue] ENUM[Stop=0,Continue=1]
     void setSpeed(float);
     void setTimeTo(int);
     void setWhenReached(int);

};

inline Scenario* Goto_Rtn::scen() { return (Scenario*) scenario; }
inline Entity* Goto_Rtn::ent()  { return (Entity*) entity; }
// The three setters only store and do not check the fields against each other, so the order in
// which they are called does not matter.
inline void Goto_Rtn::setSpeed(float _data) { speed = _data; }
inline void Goto_Rtn::setTimeTo(int _data) { time_to = _data; }
inline void Goto_Rtn::setWhenReached(int _data) { when_reached = _data; }


//==================================
class StartTrajectory_Rtn : public Cv_PlanPoint
{
  public: 
     StartTrajectory_Rtn(int lid, Cv_Entity* parent);

     int  tic(int) override;
     void setDefault() override;
     void setUserData(UsrInterface*) override;
     void update(const char*) override;
     using Cv_PlanPoint::tic;
     using Cv_PlanPoint::update;

     Scenario* scen();
     Entity* ent();

  private:
   // Defaults to 10, not to the 5 of Goto_Rtn. The defaults are separate notes on separate fields,
   // and changing one leaves the others alone.
   float speed;  //&& DEF[10] UNIT[m/s]
     void setSpeed(float);

};

inline Scenario* StartTrajectory_Rtn::scen() { return (Scenario*) scenario; }
inline Entity* StartTrajectory_Rtn::ent()  { return (Entity*) entity; }
inline void StartTrajectory_Rtn::setSpeed(float _data) { speed = _data; }


//==================================
class EndTrajectory_Rtn : public Cv_PlanPoint
{
  public: 
     EndTrajectory_Rtn(int lid, Cv_Entity* parent);

     int  tic(int) override;
     void setDefault() override;
     void setUserData(UsrInterface*) override;
     void update(const char*) override;
     using Cv_PlanPoint::tic;
     using Cv_PlanPoint::update;

     Scenario* scen();
     Entity* ent();

  private:
   // The default of 0 means the entity ends at rest; a larger value lets it go on moving after the
   // trajectory.
   float speed;  //&& DEF[0] UNIT[m/s]
     void setSpeed(float);

};

inline Scenario* EndTrajectory_Rtn::scen() { return (Scenario*) scenario; }
inline Entity* EndTrajectory_Rtn::ent()  { return (Entity*) entity; }
inline void EndTrajectory_Rtn::setSpeed(float _data) { speed = _data; }


//==================================
class Player : public Cv_Entity
{
  public: 
     // Does not call init(), unlike the Entity constructor that takes the same two numbers, so the
     // player's initialisation has to be triggered after construction.
     Player(int type, int id): Cv_Entity(type, id) {}

  public:
     const PointRow*  getPointTbl() override;
     Cv_Base*  createPoint(int type, int id, int ptype, int pid) override;

     int init(int _phase, MData*) override;
     // Deliberately empty body: a remote control event sent to the player has no effect, where
     // Entity has an implementation of its own.
     void remoteControl(EvtData&) override {}
     void draw() override;
     int  tic() override;
     int react(Event*) override;
     void loadFacts() override;
     BasicDyn* getDyn() override { return entityDynamics(this); }
     // A player has no body. Code that calls getBody() through a Cv_Entity pointer must therefore
     // test the result, since Entity may return one for the same call.
     PtfBody* getBody() override { return NULL; }
     PtfStatus* getStatus() override { return entityStatus(this); }

     Scenario* scen();
     Player*   ply();

  private:
     void updateGUI(Cv_Entity*, const char*, const char*) override {}
     // A non-zero copied takes the place of the id. With id 40 and copied 12, isId(12) is true and
     // isId(40) is false; with copied 0 it is the other way round.
     int isId(int n) { return (copied ? copied : id) == n; }
     // There are two tables, told apart by the number in the name, so getPointTbl() has to choose
     // between them and a new table needs its own case there.
     static const PointRow point_tbl_35[];
     static const PointRow point_tbl_600[];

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

// Returns the stored scenario without following it, so it is usable while the pointer is still
// null, provided the caller tests the result.
inline Scenario* Player::scen() { return (Scenario*)scenario; }
inline Player*   Player::ply()  { return this; }

// Declare here all your Player inlines
// Do not forget to write inline Player|Ply::method(...



//==================================
class Entity : public Cv_Entity
{
  public: 
     // The public constructors start either from a name or from an existing entity, each with or
     // without a position. The first argument decides by its pointer type, so a bare NULL there is
     // ambiguous and does not compile.
     Entity(const char*, const char* =NULL);
     // The position is taken by non-const reference, so standard C++ requires a named WCoord here
     // and not a temporary, and the constructor is able to change it.
     Entity(const char*, WCoord&, const char* =NULL);
     Entity(Entity*, const char* =NULL);
     Entity(Entity*, WCoord&, const char* =NULL);
     Entity(Cv_Entity*, const char* =NULL);
     Entity(Cv_Entity*, WCoord&, const char* =NULL);
     // The only Entity constructor whose body is given here. Its init() call runs Entity's version
     // even while a derived object is being built, because the derived part does not exist yet.
     Entity(int type, int id): Cv_Entity(type, id) { init(INIT,0); }

  private: 
     // Private, and told apart from the public ones by the Cv_Entity pointer in the middle, where
     // those take a position or a name.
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
     // The two overloads mirror the two sources a constructor can start from, an entity or a name,
     // and both report through an int that callers can test.
     int  buildFrom(Cv_Entity*, WCoord&);
     int  buildFrom(const char*, WCoord&);
     void updateGUI(Cv_Entity*, const char*, const char*) override;
     // The same rule as in Player, repeated because that one is private to its class: copied wins
     // whenever it is not 0.
     int isId(int n) { return (copied ? copied : id) == n; }

     // Seven numbered tables serve this one class, so which of them applies depends on the
     // individual entity and not on its type.
     static const PointRow point_tbl_118[];
     static const PointRow point_tbl_36[];
     static const PointRow point_tbl_125[];
     static const PointRow point_tbl_1137[];
     static const PointRow point_tbl_1158[];
     static const PointRow point_tbl_608[];
     static const PointRow point_tbl_601[];

  public:
     // The finders search the entity's members by category and by name, then cast without a check.
     // The text must match the registered name exactly, since the compiler cannot notice a
     // misspelling, and the cast type must be the class behind that name.
     inline BasicDyn* findBasicDyn()  { return (BasicDyn*) genFindMember(this, TT_Component, "BasicDyn"); }
     inline MotionSlide* findMotionSlide()  { return (MotionSlide*) genFindMember(this, TT_Component, "MotionSlide"); }
     inline MotionFollow* findMotionFollow()  { return (MotionFollow*) genFindMember(this, TT_Component, "MotionFollow"); }
     inline PtfBody* findPtfBody()  { return (PtfBody*) genFindMember(this, TT_Component, "PtfBody"); }
     // Searches among TT_DataModel, not TT_Component like its neighbours. With the wrong category
     // the name would be looked up among the wrong members.
     inline PtfStatus* findPtfStatus()  { return (PtfStatus*) genFindMember(this, TT_DataModel, "PtfStatus"); }
     inline DRI* findDRI()  { return (DRI*) genFindMember(this, TT_Component, "DRI"); }
     inline Export* findExport()  { return (Export*) genFindMember(this, TT_Component, "Export"); }
     inline LOStoDrone* findLOStoDrone()  { return (LOStoDrone*) genFindMember(this, TT_Component, "LOStoDrone"); }
     // The method name starts with a capital H but the search text keeps the small h of the class;
     // correcting one to look like the other would break the lookup.
     inline hidingCandidates* findHidingCandidates()  { return (hidingCandidates*) genFindMember(this, TT_DataModel, "hidingCandidates"); }
     // Behavior Tree conditions
     int behavTreeCond(int scn, int ent, int cond);


  public:
WCoord startPos;

};

inline Scenario* Entity::scen() { return (Scenario*)scenario; }
inline Entity*   Entity::ent()  { return this; }
// Passing this selects the Entity* constructor with no name and no position. The copy is allocated
// with new and returned as a raw pointer, so it outlives the call. The result is a plain Entity,
// even if called on an object of a derived class.
inline Entity*   Entity::duplicate()  { return new Entity(this); }

// Declare here all your Entity inlines
// Do not forget to write inline Entity|Ent::method(...



//==================================
class Ent_PntDef : public Cv_Point
{
  public:
    Ent_PntDef(int type, int id, int ptype, int pid);
    ~Ent_PntDef() {}

    // Has no initialiser, so it holds no defined value until a constructor or later code assigns
    // it. Set it before anything reads it.
    int sel_func; 
    int accept(void*) override;
    int cond() override;

  public: 
    Scenario* scen();
    Entity*   ent();
    Player*   ply();

};

// Takes the scenario from the entity and not from the point itself, so the point must have an
// entity. This body also needs Entity to be complete, which is why the class stands below it.
inline Scenario* Ent_PntDef::scen() { return (Scenario*)(ent()->scenario); }
inline Entity*   Ent_PntDef::ent()  { return (Entity*)entity; }
// Follows entity, then scenario, then player. A null in either of the first two fails here, and
// only the last can come back as null.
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

// Reads the point's own scenario, unlike Ent_PntDef, and so works without an entity.
inline Scenario* Cgi_PntDef::scen() { return (Scenario*)scenario; }


//==================================
class drone_Lgk_Lgk : public Cv_Logic
{
  public:
    drone_Lgk_Lgk(int id): Cv_Logic(id) {}
    // Runs CLEAN without testing cleaned as the components do. If the phase has already been run
    // by hand it runs again here, so its code has to tolerate a repeat.
    ~drone_Lgk_Lgk() { init(CLEAN, NULL); }

    int  tic() override;
    int init(int _phase, MData*) override;

    // Through these getters and the create methods that follow, the base class can walk the rows
    // of this logic and ask for an object for each id without knowing the generated classes.
    const PointRow*        getPointTbl() override;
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
    // Takes the generated type, while the using lines above keep the base's overloads visible;
    // without them, declaring these names here would hide the base versions.
    void         setScenario(Scenario*);
    void         setEntity(Entity*);
    void         setDefault() override;
    void         setUserCode() override;
    void         setUserData(UsrInterface*) override;
    void         update(const char* =0) override;

    Entity*      ent();
    Player*      ply();
    Scenario*    scen();
    // Within this class the name logic is a method, whereas in the point, task and action classes
    // it is a stored pointer. Code that says logk() works in both places.
    drone_Lgk_Lgk*      logic();
    drone_Lgk_Lgk*      logk();

  public: // Interface Generated


  public:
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
// Null until a target has been seen, so test it first. It is a plain pointer that does not follow
// the entity's lifetime: if the entity is deleted, this must be cleared as well.
Cv_Entity* m_target = NULL;
// As a float this is about 0.0099999998, so a speed held as the double 0.01 compares as slightly
// greater than the threshold.
float m_targetSpeedThreshold = 0.01f;
bool m_isTargetMoving = false;
// A vector does not prevent duplicates, so the code that adds an entry has to look for an existing
// one first. Entries are copies of what was last seen and do not follow the target by themselves.
std::vector<KnownTarget> m_knownTargets;
bool m_isInDangerZone = false;
// Cleared each time the target is seen, so it cannot be used to remember a block across a
// sighting.
bool m_blocked = false;
// Grid coordinates count afresh in each zone, so subtracting x and y is meaningful only between
// points of the same zone. tadDistance() chooses its formula by its first argument, so both points
// should be in the same kind of coordinates.
WCoord m_goal;   // zone 24 'N'
bool m_earlyPhase = false;
// The new and the old path are separate vectors of points. Refilling this one leaves the other
// intact, so the old path must be saved before the new one is built.
std::vector<WCoord> m_optPath;
std::vector<WCoord> m_optPath_old;
// The target as the drone's sensor sees it: its entry of the known targets is added or
// refreshed, it becomes the target entity and the blocking flag is cleared.
void targetSeen(Cv_Entity* target);
void refreshKnownTarget(Cv_Entity* target);
// The initialisers above act only when the logic is constructed. Putting members back later takes
// explicit assignments, and the vectors need clearing too.
void resetVariables();

};

inline const PointRow*        drone_Lgk_Lgk::getPointTbl()     { return point_tbl; }
inline const LogicElementRow* drone_Lgk_Lgk::getTaskTbl()      { return task_tbl; }
inline const LogicElementRow* drone_Lgk_Lgk::getStateTbl()     { return state_tbl; }
inline const LogicElementRow* drone_Lgk_Lgk::getActionTbl()    { return action_tbl; }
inline const LogicElementRow* drone_Lgk_Lgk::getLinkTbl()      { return link_tbl; }
inline const LogicElementRow* drone_Lgk_Lgk::getChoiceTbl()    { return choice_tbl; }
inline const LogicElementRow* drone_Lgk_Lgk::getSplitterTbl()  { return splitter_tbl; }
inline const LogicElementRow* drone_Lgk_Lgk::getDelayTbl()     { return delay_tbl; }
inline const LogicElementRow* drone_Lgk_Lgk::getWatcherTbl()   { return watcher_tbl; }
inline const LogicElementRow* drone_Lgk_Lgk::getSynchroTbl()   { return synchro_tbl; }
inline const LogicElementRow* drone_Lgk_Lgk::getGroupTbl()     { return group_tbl; }

inline Scenario*    drone_Lgk_Lgk::scen()            { return (Scenario*)scenario; }
inline Entity*      drone_Lgk_Lgk::ent()             { return (Entity*)entity; }
// Follows the scenario pointer, so it may be called only after the scenario has been set. scen()
// and ent() merely return what is stored and can be called earlier.
inline Player*      drone_Lgk_Lgk::ply()             { return scen()->ply(); }
inline drone_Lgk_Lgk*      drone_Lgk_Lgk::logk()            { return this; }
inline drone_Lgk_Lgk*      drone_Lgk_Lgk::logic()           { return this; }

// The parameter hides the method scen() inside this body, so the name here means the argument. The
// pointer is only stored: nothing is notified and no ownership is taken.
inline void         drone_Lgk_Lgk::setScenario(Scenario* scen) { scenario = scen; }
inline void         drone_Lgk_Lgk::setEntity(Entity* ent) { entity = ent; }

//*******************************



//==================================
class drone_Lgk_PntDef : public Cv_Point 
{
  public:
    drone_Lgk_PntDef(int type, int id, int ptype, int pid);
    ~drone_Lgk_PntDef() {}

    int sel_func;
    // The argument is untyped. Sender and receiver must agree on what it points to, since neither
    // the compiler nor the run time can detect a mismatch.
    int accept(void*) override;
    int cond() override;

  public: 
   drone_Lgk_Lgk*   logk();
   Scenario* scen();
   Entity*   ent();
   Player*   ply();

   // Three validators, one per named point, each receiving the same kind of untyped argument as
   // accept(). They are members of the point, so the logic's variables are within reach through
   // logk().
   int ePntValid_finish_path_move(void*);
   int ePntValid_first_target_detected(void*);
   int ePntValid_set_goal(void*);
};

inline drone_Lgk_Lgk*   drone_Lgk_PntDef::logk() { return (drone_Lgk_Lgk*)logic; }
inline Scenario* drone_Lgk_PntDef::scen() { return (Scenario*)scenario; }
inline Entity*   drone_Lgk_PntDef::ent()  { return (Entity*)entity; }
// Uses the point's own scenario member, which must be set on the point itself; setting it on the
// logic does not by itself change it here.
inline Player*   drone_Lgk_PntDef::ply()  { return scen()->ply(); }





//==================================
class drone_Lgk_Tsk_finish_path_move : public Cv_Task
{
  public:

    drone_Lgk_Tsk_finish_path_move(int id) : Cv_Task(id) {}
    // The call is made in this destructor so that the task's own init() handles CLEAN; from the
    // base destructor only the base version would run.
    ~drone_Lgk_Tsk_finish_path_move() { init(CLEAN, NULL); }

    int init(int, MData*) override;
    // The task declares no data of its own, so anything it must remember from one tic to the next
    // belongs in the logic, reached through logk(), or in a new member here.
    int  tic() override;

  public: 
    drone_Lgk_Lgk*   logk();
    Scenario* scen();
    Entity*   ent();
    Player*   ply();
    drone_Lgk_Tsk_finish_path_move* task();

  public:

// Declare here your task data

// Data section:
public:

protected:

private:


};

// A cast without a check: the task must be created by a drone_Lgk_Lgk, not by the target's logic,
// whose members differ.
inline drone_Lgk_Lgk*   drone_Lgk_Tsk_finish_path_move::logk() { return (drone_Lgk_Lgk*)logic; }
inline Scenario* drone_Lgk_Tsk_finish_path_move::scen() { return (Scenario*)scenario; }
inline Entity*   drone_Lgk_Tsk_finish_path_move::ent() { return (Entity*)entity; }
inline Player*   drone_Lgk_Tsk_finish_path_move::ply() { return scen()->ply(); }
inline drone_Lgk_Tsk_finish_path_move* drone_Lgk_Tsk_finish_path_move::task() { return this; }

//==================================
class drone_Lgk_Tsk_update_restricted_distance_status : public Cv_Task
{
  public:

    drone_Lgk_Tsk_update_restricted_distance_status(int id) : Cv_Task(id) {}
    ~drone_Lgk_Tsk_update_restricted_distance_status() { init(CLEAN, NULL); }

    // The constructor does not call init(), so the setup phase has to be triggered once the task
    // exists. By then its logic and scenario can have been attached.
    int init(int, MData*) override;
    int  tic() override;

  public: 
    drone_Lgk_Lgk*   logk();
    Scenario* scen();
    Entity*   ent();
    Player*   ply();
    drone_Lgk_Tsk_update_restricted_distance_status* task();

  public:

// Declare here your task data

// Data section:
public:

protected:

private:


};

inline drone_Lgk_Lgk*   drone_Lgk_Tsk_update_restricted_distance_status::logk() { return (drone_Lgk_Lgk*)logic; }
inline Scenario* drone_Lgk_Tsk_update_restricted_distance_status::scen() { return (Scenario*)scenario; }
inline Entity*   drone_Lgk_Tsk_update_restricted_distance_status::ent() { return (Entity*)entity; }
inline Player*   drone_Lgk_Tsk_update_restricted_distance_status::ply() { return scen()->ply(); }
// Lets code in the task name itself explicitly, in line with logk(), scen() and ent(). It cannot
// return null.
inline drone_Lgk_Tsk_update_restricted_distance_status* drone_Lgk_Tsk_update_restricted_distance_status::task() { return this; }

//==================================
class drone_Lgk_Tsk_update_target_movement_state : public Cv_Task
{
  public:

    drone_Lgk_Tsk_update_target_movement_state(int id) : Cv_Task(id) {}
    ~drone_Lgk_Tsk_update_target_movement_state() { init(CLEAN, NULL); }

    int init(int, MData*) override;
    // Runs on the same logic object as the other two tasks, so a result written through logk() is
    // visible to them, and the order in which they tick decides whether they see it in the same
    // round.
    int  tic() override;

  public: 
    drone_Lgk_Lgk*   logk();
    Scenario* scen();
    Entity*   ent();
    Player*   ply();
    drone_Lgk_Tsk_update_target_movement_state* task();

  public:

// Declare here your task data

// Data section:
public:

protected:

private:


};

inline drone_Lgk_Lgk*   drone_Lgk_Tsk_update_target_movement_state::logk() { return (drone_Lgk_Lgk*)logic; }
inline Scenario* drone_Lgk_Tsk_update_target_movement_state::scen() { return (Scenario*)scenario; }
inline Entity*   drone_Lgk_Tsk_update_target_movement_state::ent() { return (Entity*)entity; }
inline Player*   drone_Lgk_Tsk_update_target_movement_state::ply() { return scen()->ply(); }
inline drone_Lgk_Tsk_update_target_movement_state* drone_Lgk_Tsk_update_target_movement_state::task() { return this; }

//==================================
class drone_Lgk_SteDef : public Cv_State
{
  public:
    drone_Lgk_SteDef(int id);
    ~drone_Lgk_SteDef() {}

    // Only these two hooks are overridden, so whatever else a state does is the behaviour of
    // Cv_State.
    int onDo() override;
    int onExit() override;

  public:
    int sel_func;

  public:
    drone_Lgk_Lgk*   logk();
    Scenario* scen();
    Entity*   ent();
    Player*   ply();
};

inline drone_Lgk_Lgk*   drone_Lgk_SteDef::logk() { return (drone_Lgk_Lgk*)logic; }
inline Scenario* drone_Lgk_SteDef::scen() { return (Scenario*)scenario; }
inline Entity*   drone_Lgk_SteDef::ent()  { return (Entity*)entity; }
inline Player*   drone_Lgk_SteDef::ply()  { return scen()->ply(); }

//==================================
class drone_Lgk_ActDef : public Cv_Action
{
  public:
    drone_Lgk_ActDef(int id);
    ~drone_Lgk_ActDef() {}

    // The six methods below take no arguments, so tic() has nothing to pass on; each gets its
    // input from the logic, scenario or entity and returns an int.
    int tic() override;

  public:
    int sel_func;

  public:
    drone_Lgk_Lgk*   logk();
    Scenario* scen();
    Entity*   ent(); 
    Player*   ply(); 
    int first_target_detected();
    int follow_path();
    int leave_slide();
    int make_path();
    int remove_path();
    // set_goal and first_target_detected also occur as point validators under the prefix
    // ePntValid_. They are separate functions in separate classes, so renaming one does not rename
    // the other.
    int set_goal();
};

inline drone_Lgk_Lgk*   drone_Lgk_ActDef::logk() { return (drone_Lgk_Lgk*)logic; }
inline Scenario* drone_Lgk_ActDef::scen() { return (Scenario*)scenario; }
inline Entity*   drone_Lgk_ActDef::ent()  { return (Entity*)entity; }
inline Player*   drone_Lgk_ActDef::ply()  { return scen()->ply(); }

//==================================
class drone_Lgk_LnkDef : public Cv_Link
{
  public:
    drone_Lgk_LnkDef(int id);
    ~drone_Lgk_LnkDef() {}

   int  sel_func;
   int  accept(void*) override;
   int  cond() override;
   // Returns nothing, unlike accept() and cond(), so an effect placed here cannot veto the link;
   // tests belong in the other two.
   void act() override;
  public: 
   drone_Lgk_Lgk*   logk();
   Scenario* scen();
   Entity*   ent();
   Player*   ply();
};

inline drone_Lgk_Lgk*   drone_Lgk_LnkDef::logk() { return (drone_Lgk_Lgk*)logic; }
inline Scenario* drone_Lgk_LnkDef::scen() { return (Scenario*)scenario; }
inline Entity*   drone_Lgk_LnkDef::ent() { return (Entity*)entity; }
inline Player*   drone_Lgk_LnkDef::ply() { return scen()->ply(); }

//==================================
class drone_Lgk_ChcDef : public Cv_Choice
{
  public:
    drone_Lgk_ChcDef(int id);
    ~drone_Lgk_ChcDef() {}

    int sel_func;
    int cond() override;

  public: 
    drone_Lgk_Lgk*   logk();
    Scenario* scen();
    Entity*   ent();
    Player*   ply();
    // Returns an int, like cond(). A choice object has only sel_func of its own, so the state it
    // judges has to come from the logic, scenario or entity.
    int early_phase();
};

inline drone_Lgk_Lgk*   drone_Lgk_ChcDef::logk() { return (drone_Lgk_Lgk*)logic; }
inline Scenario* drone_Lgk_ChcDef::scen() { return (Scenario*)scenario; }
inline Entity*   drone_Lgk_ChcDef::ent() { return (Entity*)entity; }
inline Player*   drone_Lgk_ChcDef::ply() { return scen()->ply(); }

//==================================
class drone_Lgk_SplDef : public Cv_Splitter
{
  public:
    drone_Lgk_SplDef(int id);
    ~drone_Lgk_SplDef() {}

    // The splitter adds this number and the accessors but overrides no method, so its run-time
    // behaviour is entirely that of Cv_Splitter.
    int sel_func;
  public: 
    drone_Lgk_Lgk*   logk();
    Scenario* scen();
    Entity*   ent();
    Player*   ply();
};

inline drone_Lgk_Lgk*   drone_Lgk_SplDef::logk() { return (drone_Lgk_Lgk*)logic; }
inline Scenario* drone_Lgk_SplDef::scen() { return (Scenario*)scenario; }
inline Entity*   drone_Lgk_SplDef::ent() { return (Entity*)entity; }
inline Player*   drone_Lgk_SplDef::ply() { return scen()->ply(); }

//==================================
class drone_Lgk_DlyDef : public Cv_Delay
{
  public:
    drone_Lgk_DlyDef(int id);
    ~drone_Lgk_DlyDef() {}

   int sel_func;
   // Takes the same untyped argument as the points and links, so the agreement about its type
   // extends to delays.
   int accept(void*) override;
   int cond() override;
  public: 
   drone_Lgk_Lgk*   logk();
   Scenario* scen();
   Entity*   ent();
   Player*   ply();
};

inline drone_Lgk_Lgk*   drone_Lgk_DlyDef::logk() { return (drone_Lgk_Lgk*)logic; }
inline Scenario* drone_Lgk_DlyDef::scen() { return (Scenario*)scenario; }
inline Entity*   drone_Lgk_DlyDef::ent()  { return (Entity*)entity; }
inline Player*   drone_Lgk_DlyDef::ply()  { return scen()->ply(); }

//==================================
class drone_Lgk_SynDef : public Cv_Synchro
{
  public:
    drone_Lgk_SynDef(int id);
    ~drone_Lgk_SynDef() {}

   int sel_func;

   // The synchro is the one drone element besides the tasks that overrides init(). It has no
   // constructor or destructor code here that calls it, so both phases rely on a caller.
   int init(int, MData*) override;
   int cond() override;
   int tic() override;
  public: 
   drone_Lgk_Lgk*   logk();
   Scenario* scen();
   Entity*   ent();
   Player*   ply();
};

inline drone_Lgk_Lgk*   drone_Lgk_SynDef::logk() { return (drone_Lgk_Lgk*)logic; }
inline Scenario* drone_Lgk_SynDef::scen() { return (Scenario*)scenario; }
inline Entity*   drone_Lgk_SynDef::ent()  { return (Entity*)entity; }
inline Player*   drone_Lgk_SynDef::ply()  { return scen()->ply(); }




//==================================
class target_Lgk_Lgk : public Cv_Logic
{
  public:
    target_Lgk_Lgk(int id): Cv_Logic(id) {}
    // Also runs CLEAN without a guard, so release code in that phase should leave its pointers
    // null to survive a second pass.
    ~target_Lgk_Lgk() { init(CLEAN, NULL); }

    int  tic() override;
    int init(int _phase, MData*) override;

    // The same set of getters as in the drone's logic. No task class is declared for the target,
    // yet getTaskTbl() and createTask() remain part of the interface.
    const PointRow*        getPointTbl() override;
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
    void         setScenario(Scenario*);
    void         setEntity(Entity*);
    void         setDefault() override;
    void         setUserCode() override;
    void         setUserData(UsrInterface*) override;
    void         update(const char* =0) override;

    Entity*      ent();
    Player*      ply();
    Scenario*    scen();
    target_Lgk_Lgk*      logic();
    target_Lgk_Lgk*      logk();

  public: // Interface Generated


  public:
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
// Starts as null, so test it before use. Like the drone's m_target it does not keep the entity
// alive.
Cv_Entity* m_reference = NULL;
// The initial value is not a chosen place. It has to be filled in before the target steers by it,
// in the zone that its own position uses, or a planar distance between the two means nothing.
WCoord m_hidingPos;   // zone 24 'N'
int m_flag = 0;
// A position 3 off in x and 4 off in y is exactly 5 away, so whether the comparison includes the
// limit decides if that already counts as arrival.
double m_arrivalRadius = 5.0;
void resetVariables();

};

inline const PointRow*        target_Lgk_Lgk::getPointTbl()     { return point_tbl; }
inline const LogicElementRow* target_Lgk_Lgk::getTaskTbl()      { return task_tbl; }
inline const LogicElementRow* target_Lgk_Lgk::getStateTbl()     { return state_tbl; }
inline const LogicElementRow* target_Lgk_Lgk::getActionTbl()    { return action_tbl; }
inline const LogicElementRow* target_Lgk_Lgk::getLinkTbl()      { return link_tbl; }
inline const LogicElementRow* target_Lgk_Lgk::getChoiceTbl()    { return choice_tbl; }
inline const LogicElementRow* target_Lgk_Lgk::getSplitterTbl()  { return splitter_tbl; }
inline const LogicElementRow* target_Lgk_Lgk::getDelayTbl()     { return delay_tbl; }
inline const LogicElementRow* target_Lgk_Lgk::getWatcherTbl()   { return watcher_tbl; }
inline const LogicElementRow* target_Lgk_Lgk::getSynchroTbl()   { return synchro_tbl; }
inline const LogicElementRow* target_Lgk_Lgk::getGroupTbl()     { return group_tbl; }

inline Scenario*    target_Lgk_Lgk::scen()            { return (Scenario*)scenario; }
inline Entity*      target_Lgk_Lgk::ent()             { return (Entity*)entity; }
// Needs the scenario to be set, since it is followed to reach the player.
inline Player*      target_Lgk_Lgk::ply()             { return scen()->ply(); }
inline target_Lgk_Lgk*      target_Lgk_Lgk::logk()            { return this; }
inline target_Lgk_Lgk*      target_Lgk_Lgk::logic()           { return this; }

inline void         target_Lgk_Lgk::setScenario(Scenario* scen) { scenario = scen; }
// Stores the typed pointer in the base member, from where ent() casts it back. Going through this
// overload ensures that only an Entity is put there.
inline void         target_Lgk_Lgk::setEntity(Entity* ent) { entity = ent; }

//*******************************



//==================================
class target_Lgk_PntDef : public Cv_Point 
{
  public:
    target_Lgk_PntDef(int type, int id, int ptype, int pid);
    ~target_Lgk_PntDef() {}

    int sel_func;
    int accept(void*) override;
    int cond() override;

  public: 
   target_Lgk_Lgk*   logk();
   Scenario* scen();
   Entity*   ent();
   Player*   ply();

   // The target has a single validator, against three for the drone. Its argument is untyped as
   // well.
   int ePntValid_first_drone_detected(void*);
};

inline target_Lgk_Lgk*   target_Lgk_PntDef::logk() { return (target_Lgk_Lgk*)logic; }
inline Scenario* target_Lgk_PntDef::scen() { return (Scenario*)scenario; }
inline Entity*   target_Lgk_PntDef::ent()  { return (Entity*)entity; }
inline Player*   target_Lgk_PntDef::ply()  { return scen()->ply(); }





//==================================
class target_Lgk_SteDef : public Cv_State
{
  public:
    target_Lgk_SteDef(int id);
    ~target_Lgk_SteDef() {}

    // The state keeps nothing between calls except sel_func, so progress made in onDo() has to be
    // recorded in the logic if onExit() needs it.
    int onDo() override;
    int onExit() override;

  public:
    int sel_func;

  public:
    target_Lgk_Lgk*   logk();
    Scenario* scen();
    Entity*   ent();
    Player*   ply();
};

inline target_Lgk_Lgk*   target_Lgk_SteDef::logk() { return (target_Lgk_Lgk*)logic; }
inline Scenario* target_Lgk_SteDef::scen() { return (Scenario*)scenario; }
inline Entity*   target_Lgk_SteDef::ent()  { return (Entity*)entity; }
inline Player*   target_Lgk_SteDef::ply()  { return scen()->ply(); }

//==================================
class target_Lgk_ActDef : public Cv_Action
{
  public:
    target_Lgk_ActDef(int id);
    ~target_Lgk_ActDef() {}

    int tic() override;

  public:
    int sel_func;

  public:
    target_Lgk_Lgk*   logk();
    Scenario* scen();
    Entity*   ent(); 
    Player*   ply(); 
    // Returns an int and not the position, so the chosen place has to be handed on through shared
    // state such as the logic's m_hidingPos.
    int choose_hiding_pos();
    int first_drone_detected();
    int start_initial_path();
};

inline target_Lgk_Lgk*   target_Lgk_ActDef::logk() { return (target_Lgk_Lgk*)logic; }
inline Scenario* target_Lgk_ActDef::scen() { return (Scenario*)scenario; }
inline Entity*   target_Lgk_ActDef::ent()  { return (Entity*)entity; }
inline Player*   target_Lgk_ActDef::ply()  { return scen()->ply(); }

//==================================
class target_Lgk_LnkDef : public Cv_Link
{
  public:
    target_Lgk_LnkDef(int id);
    ~target_Lgk_LnkDef() {}

   int  sel_func;
   int  accept(void*) override;
   int  cond() override;
   void act() override;
  public: 
   target_Lgk_Lgk*   logk();
   Scenario* scen();
   Entity*   ent();
   Player*   ply();
};

// Casts to the target's logic. The link classes of the two logics look alike but must not be
// interchanged, because their logk() results have different members.
inline target_Lgk_Lgk*   target_Lgk_LnkDef::logk() { return (target_Lgk_Lgk*)logic; }
inline Scenario* target_Lgk_LnkDef::scen() { return (Scenario*)scenario; }
inline Entity*   target_Lgk_LnkDef::ent() { return (Entity*)entity; }
inline Player*   target_Lgk_LnkDef::ply() { return scen()->ply(); }

//==================================
class target_Lgk_ChcDef : public Cv_Choice
{
  public:
    target_Lgk_ChcDef(int id);
    ~target_Lgk_ChcDef() {}

    int sel_func;
    int cond() override;

  public: 
    target_Lgk_Lgk*   logk();
    Scenario* scen();
    Entity*   ent();
    Player*   ply();
};

inline target_Lgk_Lgk*   target_Lgk_ChcDef::logk() { return (target_Lgk_Lgk*)logic; }
inline Scenario* target_Lgk_ChcDef::scen() { return (Scenario*)scenario; }
inline Entity*   target_Lgk_ChcDef::ent() { return (Entity*)entity; }
inline Player*   target_Lgk_ChcDef::ply() { return scen()->ply(); }

//==================================
class target_Lgk_SplDef : public Cv_Splitter
{
  public:
    target_Lgk_SplDef(int id);
    ~target_Lgk_SplDef() {}

    int sel_func;
  public: 
    target_Lgk_Lgk*   logk();
    Scenario* scen();
    Entity*   ent();
    Player*   ply();
};

inline target_Lgk_Lgk*   target_Lgk_SplDef::logk() { return (target_Lgk_Lgk*)logic; }
inline Scenario* target_Lgk_SplDef::scen() { return (Scenario*)scenario; }
inline Entity*   target_Lgk_SplDef::ent() { return (Entity*)entity; }
inline Player*   target_Lgk_SplDef::ply() { return scen()->ply(); }

//==================================
class target_Lgk_DlyDef : public Cv_Delay
{
  public:
    target_Lgk_DlyDef(int id);
    ~target_Lgk_DlyDef() {}

   int sel_func;
   int accept(void*) override;
   int cond() override;
  public: 
   target_Lgk_Lgk*   logk();
   Scenario* scen();
   Entity*   ent();
   Player*   ply();
    // Two conditions without arguments, one per named delay. The drone's delay class has none, so
    // a delay copied between the logics needs its condition brought along.
    int go_to_hiding_posCond();
    int initial_path_doneCond();
};

inline target_Lgk_Lgk*   target_Lgk_DlyDef::logk() { return (target_Lgk_Lgk*)logic; }
inline Scenario* target_Lgk_DlyDef::scen() { return (Scenario*)scenario; }
inline Entity*   target_Lgk_DlyDef::ent()  { return (Entity*)entity; }
inline Player*   target_Lgk_DlyDef::ply()  { return scen()->ply(); }

//==================================
class target_Lgk_SynDef : public Cv_Synchro
{
  public:
    target_Lgk_SynDef(int id);
    ~target_Lgk_SynDef() {}

   int sel_func;

   // Overrides init(), cond() and tic() together. Changes to a counter or flag added here should
   // be checked in all three, as init() is where it would be reset.
   int init(int, MData*) override;
   int cond() override;
   int tic() override;
  public: 
   target_Lgk_Lgk*   logk();
   Scenario* scen();
   Entity*   ent();
   Player*   ply();
};

inline target_Lgk_Lgk*   target_Lgk_SynDef::logk() { return (target_Lgk_Lgk*)logic; }
inline Scenario* target_Lgk_SynDef::scen() { return (Scenario*)scenario; }
inline Entity*   target_Lgk_SynDef::ent()  { return (Entity*)entity; }
inline Player*   target_Lgk_SynDef::ply()  { return scen()->ply(); }







//==================================
class Net : public Cv_Network 
{ 
  public: 
    Net(int id): Cv_Network(id) {} 
    // Cleans up without testing cleaned, as the logics do.
    ~Net() { init(CLEAN, NULL); } 

    int  tic() override; 
    int  init(int _phase, MData*) override; 

    Net* net(); 
    Scenario* scen();

  public: 
  // Declare here your local data 
}; 

// Reads the global current scenario instead of a member, so the answer changes when another
// scenario becomes current and does not depend on where this object was created. Do not cache it
// across such a change.
inline Scenario*  Net::scen()  { return (Scenario*)cvCurrentScenario; } 


//**********************************
class DisMgr: public Cv_DisMgr 
{ 
  public: 
    ~DisMgr() {} 
    // An inactive stand-by implementation: it returns AGAIN at once and does no work.
    virtual int  tic() { return AGAIN; } 
    // The cast to void only silences the warning about an unused parameter. This init() returns
    // void, whereas the others in this header return int, so its result cannot be tested.
    virtual void init(int phase, MData*) { (void) phase; }
};



//**********************************
class CigiMgr: public Cv_CigiMgr 
{ 
  public: 
    // Another do-nothing implementation. These methods are marked virtual but not override, so if
    // a base signature changed they would quietly become new functions and the base versions would
    // run instead.
    virtual int  tic() { return AGAIN; } 
    virtual void init(int phase, MData*) { (void) phase; }
    // This and the next two answer 0 whatever the argument, and no header or buffer is produced.
    virtual int  setHeader(int) { return 0; } 
    virtual int  standby() { return 0; } 
    virtual int  sendBuffer() { return 0; }
    // Makes no point for any type or id, so callers must accept a null result.
    Cv_Point* createPoint(MainType type, int id, MainType ptype, int pid) { (void) type; (void) id; (void) ptype; (void) pid; return NULL; }
    PointTbl* getPointTbl();

};



#endif

