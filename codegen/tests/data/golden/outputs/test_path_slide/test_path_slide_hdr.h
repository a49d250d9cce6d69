

/*
 * Declares the scenario, player, entity, model, routine, point and network classes that plug the
 * Slide test into the engine's cv_ base classes. Each model class pairs id tables with factory
 * methods, so an id read from a table row can be handed to the matching create call. Routines,
 * points and entities hold engine base pointers, and small inline accessors cast these to
 * Scenario, Entity or Player without a check. An Entity can be built from a catalog name, from
 * another entity, or from a type and id; the first two routes go through buildFrom, while the
 * third just runs init.
 */
#ifndef GEN_TEST_PATH_SLIDE_H
#define GEN_TEST_PATH_SLIDE_H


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

// #include "map_features.h.h"  (compiled into the engine)
// #include "map_features.h.h"  (compiled into the engine)
// #include "map_features.h.h"  (compiled into the engine)
// #include "feature_zone.h.h"  (compiled into the engine)
// #include "search_ptn.h.h"  (compiled into the engine)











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



// These names appear as pointer types in signatures and casts before their class bodies, so code
// ahead of the full definitions may pass such pointers around but not use their members.
class Scenario;
class Entity;
class Player;

extern void Slide_RoadCostFunc(RoadData*, RdNavType);

//========== TYPEDEF START =========

typedef short HLAinteger16LE;
// The LE names are plain aliases of host types. They enforce no byte order, so the layout in
// memory is whatever the platform uses.
typedef _int32 HLAinteger32LE;
typedef _int64 HLAinteger64LE;
typedef float HLAfloat32LE;
typedef double HLAfloat64LE;
typedef char HLAoctet;
typedef short HLAshort;
// This is the same type as HLAinteger32LE, so two overloads that differ just by these names would
// clash as one signature.
typedef _int32 HLAinteger;
typedef _int64 HLAlong;
typedef float HLAfloat;
typedef double HLAdouble;
typedef unsigned short UnsignedShort;
typedef unsigned _int32 UnsignedInteger;
typedef unsigned _int64 UnsignedLong;
typedef _int32 HLAfederateHandle;
typedef _int64 VerfierIntegerTime;
typedef char HLAASCIIchar;
// Plain char is signed by default on MSVC, so a byte holding 200 reads back as -56. Cast to
// unsigned char before doing arithmetic or comparing with values above 127.
typedef char HLAbyte;
//====================
typedef std::vector<char> HLAhandle;
//====================
typedef std::vector<char> HLAASCIIstring;
//====================
typedef std::vector<char> HLAstring;
//====================
typedef enum {
    // Unscoped enumerators land in the surrounding scope, and the e1_ prefix keeps them apart from
    // those of other enums. False is 0, so a value can be tested directly as a condition.
    e1_HLAfalse =0,
    e1_HLAtrue =1,
} HLAboolean;

//====================
typedef enum {
    // The values are spelled out from 0 to 6, so inserting a name in the middle does not silently
    // renumber the ones after it.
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
class Dynamic_Mdl : public Cv_Model
{
  public:
    // The id is passed straight to Cv_Model. createModel uses 51 here, the same number as the
    // Dynamic row in model_tbl, and the two must stay equal.
    Dynamic_Mdl(int id): Cv_Model(id) {}
    ~Dynamic_Mdl() {}

    // Each factory returns a new object for an id it knows and NULL otherwise, so a caller has to
    // test the result. Here component id 55 is the one that yields an object.
    Cv_Component* createComponent(int id) override;
    Cv_Component* createSimulink(int id) override;
    Cv_Component* createGlStudio(int id) override;
    Cv_DataModel* createDataModel(int id) override;

    const ModelTableRow* getComponentTbl() override;
    const ModelTableRow* getSimulinkTbl() override;
    const ModelTableRow* getGlStudioTbl() override;
    const ModelTableRow* getDataModelTbl() override;

    // The body lives in the source file because it calls a Scenario method, and Scenario is still
    // an incomplete type at this point.
    Player*    ply();
    Dynamic_Mdl*    model();

  public:
    // The arrays are declared without a size, so sizeof cannot be used on them here. A reader has
    // to walk the rows until it meets the closing row whose first field is 0.
    static const ModelTableRow datamodel_tbl[];
    static const ModelTableRow component_tbl[];
    static const ModelTableRow glstudio_tbl[];

    static const ModelTableRow simulink_tbl[];

  public:
// Declare here your local data


};

// Returns a pointer to static storage shared by all instances of the class. The caller must not
// free it, and it stays valid after the model object is gone, which matters because
// createDataModel builds models as short-lived locals.
inline const ModelTableRow* Dynamic_Mdl::getDataModelTbl() { return datamodel_tbl; }
inline const ModelTableRow* Dynamic_Mdl::getComponentTbl() { return component_tbl; }
inline const ModelTableRow* Dynamic_Mdl::getGlStudioTbl()  { return glstudio_tbl; }
inline const ModelTableRow* Dynamic_Mdl::getSimulinkTbl()  { return simulink_tbl; }
inline Dynamic_Mdl* Dynamic_Mdl::model()  { return this; }

//==================================
class Others_Mdl : public Cv_Model
{
  public:
    // Created with id 60, matching the Others row in model_tbl.
    Others_Mdl(int id): Cv_Model(id) {}
    ~Others_Mdl() {}

    // Component id 65 gives a MotionSlide; other ids give NULL.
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
    static const ModelTableRow datamodel_tbl[];
    static const ModelTableRow component_tbl[];
    static const ModelTableRow glstudio_tbl[];

    static const ModelTableRow simulink_tbl[];

  public:
// Declare here your local data


};

// The getters repeat the body used in Dynamic_Mdl but resolve to this class's own static tables,
// so a row added to one model does not appear in another.
inline const ModelTableRow* Others_Mdl::getDataModelTbl() { return datamodel_tbl; }
inline const ModelTableRow* Others_Mdl::getComponentTbl() { return component_tbl; }
inline const ModelTableRow* Others_Mdl::getGlStudioTbl()  { return glstudio_tbl; }
inline const ModelTableRow* Others_Mdl::getSimulinkTbl()  { return simulink_tbl; }
inline Others_Mdl* Others_Mdl::model()  { return this; }

//==================================
class Sensors_Mdl : public Cv_Model
{
  public:
    // Created with id 68. Its four tables hold just the closing row, and its factories return NULL
    // whatever the id.
    Sensors_Mdl(int id): Cv_Model(id) {}
    ~Sensors_Mdl() {}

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
inline Sensors_Mdl* Sensors_Mdl::model()  { return this; }

//==================================
class State_Mdl : public Cv_Model
{
  public:
    // Created with id 73. This is the model that supplies a data model, id 77, as well as a
    // component, id 74.
    State_Mdl(int id): Cv_Model(id) {}
    ~State_Mdl() {}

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

inline const ModelTableRow* State_Mdl::getDataModelTbl() { return datamodel_tbl; }
inline const ModelTableRow* State_Mdl::getComponentTbl() { return component_tbl; }
inline const ModelTableRow* State_Mdl::getGlStudioTbl()  { return glstudio_tbl; }
inline const ModelTableRow* State_Mdl::getSimulinkTbl()  { return simulink_tbl; }
inline State_Mdl* State_Mdl::model()  { return this; }

//==================================
class Weapons_Mdl : public Cv_Model
{
  public:
    // Created with id 78. Like Sensors_Mdl it has empty tables, yet it still takes part in the id
    // search done by the global createComponent and createDataModel.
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



class Entity;
class Player;


//==================================
class Scenario : public Cv_Scenario
{
  public:
     // Only forwards the id; no entities are created here. The destructor is the counterpart that
     // runs init with the CLEAN phase.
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
     // The argument is a scenario id, not a player id: 33 produces a Player whose own id is 43.
     Cv_Entity* createPlayer(int) override; // private use!

     int init(int _phase, MData*) override;
     void draw(int _phase) override;
     void drawExtras() override;
     int  tic() override;
     int react(Event*) override;
     void loadFacts() override;
     Scenario* scen();
     Player*   ply();

     // Declaring findEntity here hides the base class overloads of that name, so all three forms
     // are declared again and return Entity* in place of the base type.
     Entity* findEntity(std::string);
     Entity* findEntity(const char*);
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
// Player is still incomplete here, so the cast reinterprets the pointer without adjusting its
// address. That holds while the engine base stays the first base of Player.
inline Player* Scenario::ply() { return (Player*)player; }
// The by-value parameter lives until the call returns, so the c_str() pointer stays valid for the
// whole lookup.
inline Entity* Scenario::findEntity(std::string name) { return findEntity(name.c_str()); }
// The base call is qualified because an unqualified one would select this same method and recurse
// without end. A null result stays null through the cast, so callers must test it.
inline Entity* Scenario::findEntity(const char* name) { return (Entity*)Cv_Scenario::findEntity(name); }
// A literal 0 selects this integer overload rather than the pointer one, because int is the exact
// match.
inline Entity* Scenario::findEntity(int id) { return (Entity*)Cv_Scenario::findEntity(id); }

// Declare here all your Scenario inlines
// Do not forget to write inline Scenario|Scn::method(...


//==================================
class Wait_Rtn : public Cv_PlanPoint
{
  public: 
     // The parent is the entity that owns the routine; createPlanPoint passes lid 94 with it.
     Wait_Rtn(int lid, Cv_Entity* parent);

     // Declaring tic(int) would hide the other tic overloads of Cv_PlanPoint. The using lines
     // below bring those back, and do the same for update.
     int  tic(int) override;
     void setDefault() override;
     void setUserData(UsrInterface*) override;
     void update(const char*) override;
     using Cv_PlanPoint::tic;
     using Cv_PlanPoint::update;

     Scenario* scen();
     Entity* ent();

  private:
   // The tag after the double ampersand records a default of 1 and the unit, seconds. The
   // declaration itself assigns nothing, so the value has to come from a setter or another member.
   int seconds;  //&& DEF[1] UNIT[s]
     void setSeconds(int);

};

// The casts are unchecked, so a routine must belong to a Scenario and an Entity of this header,
// not to some other subclass of the engine types.
inline Scenario* Wait_Rtn::scen() { return (Scenario*) scenario; }
inline Entity* Wait_Rtn::ent()  { return (Entity*) entity; }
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
   // Stored as a plain int with 0 for Radar, 1 for Visual and 2 for Sonar. setType stores what it
   // is given, so a value outside 0 to 2 is kept as it is.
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
   // Uses the same numbering as SensorOn_Rtn, so 1 means Visual in both. Change the two lists
   // together or an on and off pair will address different sensors.
   int type;  //&& DEF[Radar] ENUM[Radar=0,Visual=1,Sonar=2]
     void setType(int);

};

inline Scenario* SensorOff_Rtn::scen() { return (Scenario*) scenario; }
inline Entity* SensorOff_Rtn::ent()  { return (Entity*) entity; }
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
   // Speed is in metres per second while time_to below is in whole seconds, so a fractional time
   // cannot be held.
   float speed;  //&& DEF[5] UNIT[m/s]
   int time_to;  //&& DEF[2] UNIT[s]
   // Stop is 0 and Continue is 1, with Continue as the listed default. A zeroed field therefore
   // means Stop, not the default.
   int when_reached;  //&& DEF[Continue] ENUM[Stop=0,Continue=1]
     void setSpeed(float);
     void setTimeTo(int);
     void setWhenReached(int);

};

inline Scenario* Goto_Rtn::scen() { return (Scenario*) scenario; }
inline Entity* Goto_Rtn::ent()  { return (Entity*) entity; }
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
   // The listed default is 10 m/s, against 0 m/s for the field of the same name in
   // EndTrajectory_Rtn.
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
   // The listed default of 0 m/s is a real speed value here, so zero cannot double as a marker for
   // "not set".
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
     // The type and id go straight to Cv_Entity. Unlike the matching Entity constructor, this one
     // does not call init.
     Player(int type, int id): Cv_Entity(type, id) {}

  public:
     const PointRow*  getPointTbl() override;
     Cv_Base*  createPoint(int type, int id, int ptype, int pid) override;

     int init(int _phase, MData*) override;
     // The empty body means remote commands such as speed or heading changes have no effect on a
     // player, whereas Entity acts on them.
     void remoteControl(EvtData&) override {}
     void draw() override;
     int  tic() override;
     int react(Event*) override;
     void loadFacts() override;
     BasicDyn* getDyn() override { return entityDynamics(this); }
     // A player has no body, so code that works on a general Cv_Entity must test getBody() for
     // NULL before using it.
     PtfBody* getBody() override { return NULL; }
     PtfStatus* getStatus() override { return entityStatus(this); }

     Scenario* scen();
     Player*   ply();

  private:
     // Does nothing, so the new-entity event that Entity pushes is not sent for a player.
     void updateGUI(Cv_Entity*, const char*, const char*) override {}
     // A non-zero copied value stands in for id. For example, with copied 43 and id 900, isId(43)
     // is true and isId(900) is false, so a copy still finds the tables of its original.
     int isId(int n) { return (copied ? copied : id) == n; }
     static const PointRow point_tbl_43[];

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

inline Scenario* Player::scen() { return (Scenario*)scenario; }
inline Player*   Player::ply()  { return this; }

// Declare here all your Player inlines
// Do not forget to write inline Player|Ply::method(...



//==================================
class Entity : public Cv_Entity
{
  public: 
     Entity(const char*, const char* =NULL);
     Entity(const char*, WCoord&, const char* =NULL);
     // Takes a pointer, so this is not a copy constructor. Given an Entity*, overload resolution
     // prefers it to the Cv_Entity* form, though both run the same steps.
     Entity(Entity*, const char* =NULL);
     Entity(Entity*, WCoord&, const char* =NULL);
     Entity(Cv_Entity*, const char* =NULL);
     Entity(Cv_Entity*, WCoord&, const char* =NULL);
     // Skips buildFrom, so no registration or GUI event is started from here. During construction
     // the virtual call resolves to Entity::init, and an override in a derived class would not
     // run.
     Entity(int type, int id): Cv_Entity(type, id) { init(INIT,0); }

  private: 
     // The private pair builds members of a unit. The second argument is the parent, stored as
     // master before the build starts.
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
     // Returns a new heap object that the clone constructor also tries to register with the source
     // entity's scenario.
     Entity*   duplicate();

  private:
     // Returns 1 on success and 0 when something required is missing. A constructor cannot return
     // that result, so it logs the failure and the object still exists.
     int  buildFrom(Cv_Entity*, WCoord&);
     int  buildFrom(const char*, WCoord&);
     void updateGUI(Cv_Entity*, const char*, const char*) override;
     int isId(int n) { return (copied ? copied : id) == n; }

     // The number in each name is the entity id that getPointTbl compares against, so a new table
     // needs a matching test there.
     static const PointRow point_tbl_44[];
     static const PointRow point_tbl_34[];

  public:
     // The lookup goes by name and the cast is unchecked, so the string and the cast type must
     // name the same class.
     inline LinearDyn* findLinearDyn()  { return (LinearDyn*) genFindMember(this, TT_Component, "LinearDyn"); }
     inline MotionSlide* findMotionSlide()  { return (MotionSlide*) genFindMember(this, TT_Component, "MotionSlide"); }
     inline Export* findExport()  { return (Export*) genFindMember(this, TT_Component, "Export"); }
     // Searches under TT_DataModel rather than TT_Component, because State_Mdl lists PtfStatus in
     // its data model table. With the other tag it would be looked up in the wrong group.
     inline PtfStatus* findPtfStatus()  { return (PtfStatus*) genFindMember(this, TT_DataModel, "PtfStatus"); }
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
inline Entity*   Entity::duplicate()  { return new Entity(this); }

// Declare here all your Entity inlines
// Do not forget to write inline Entity|Ent::method(...



//==================================
class Ent_PntDef : public Cv_Point
{
  public:
    Ent_PntDef(int type, int id, int ptype, int pid);
    ~Ent_PntDef() {}

    // Starts as the point's own id. createPoint then overwrites it, for a copied entity, with the
    // id of the original point.
    int sel_func; 
    int accept(void*) override;
    int cond() override;

  public: 
    Scenario* scen();
    Entity*   ent();
    Player*   ply();

};

// Goes through the owning entity to reach the scenario, so the point must have a non-null entity
// before this is called. ply() adds a further step through the same chain.
inline Scenario* Ent_PntDef::scen() { return (Scenario*)(ent()->scenario); }
inline Entity*   Ent_PntDef::ent()  { return (Entity*)entity; }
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

// Reads the point's own scenario field, unlike Ent_PntDef, so no owning entity is needed.
inline Scenario* Cgi_PntDef::scen() { return (Scenario*)scenario; }





//==================================
class Net : public Cv_Network 
{ 
  public: 
    Net(int id): Cv_Network(id) {} 
    // Runs the CLEAN phase while the object is still a Net, so the call reaches Net::init and from
    // there Cv_Network::init, before the base destructor starts.
    ~Net() { init(CLEAN, NULL); } 

    int  tic() override; 
    int  init(int _phase, MData*) override; 

    Net* net(); 
    Scenario* scen();

  public: 
  // Declare here your local data 
}; 

// Follows the global current scenario instead of a stored one, so the result changes when another
// scenario becomes current and is null when none is set.
inline Scenario*  Net::scen()  { return (Scenario*)cvCurrentScenario; } 


//**********************************
class DisMgr: public Cv_DisMgr 
{ 
  public: 
    ~DisMgr() {} 
    // Does no work and returns AGAIN each time; init is likewise empty, so there is no state to
    // set up or release.
    virtual int  tic() { return AGAIN; } 
    virtual void init(int phase, MData*) { (void) phase; }
};



//**********************************
class CigiMgr: public Cv_CigiMgr 
{ 
  public: 
    virtual int  tic() { return AGAIN; } 
    virtual void init(int phase, MData*) { (void) phase; }
    // The header, standby and send calls do nothing and return 0.
    virtual int  setHeader(int) { return 0; } 
    virtual int  standby() { return 0; } 
    virtual int  sendBuffer() { return 0; }
    // Creates nothing and returns NULL, which agrees with the point table holding just its closing
    // row.
    Cv_Point* createPoint(MainType type, int id, MainType ptype, int pid) { (void) type; (void) id; (void) ptype; (void) pid; return NULL; }
    PointTbl* getPointTbl();

};



#endif

