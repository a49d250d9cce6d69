

/*
 * Declares the classes that plug one simulation into the cv_* runtime, along with type aliases and
 * a record type held by a MySQL-backed class. The runtime's base classes define virtual hooks,
 * which the scenario, entity, player, network and component classes override: init receives a
 * phase code, tic does the cyclic work and react takes events. Objects reach one another through
 * typed accessors such as scen() and ent(), which cast pointers held by the bases or a global
 * without any runtime check, so the stored object must really be of the derived type. Lifetimes
 * differ: some constructors run the INIT phase themselves, while others leave it to the caller.
 */
#ifndef GEN_GEN_SQL_H
#define GEN_GEN_SQL_H


#pragma warning(disable:4251)
#pragma warning(disable:4018)
#pragma warning(disable:4060)
#pragma warning(disable:4275)

#include <vector>
#define _VSQL 
#include <my_global.h>
#include <mysql.h>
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


class Sq_Mdl;

// Declare here #include, #define and typedef



class SqRows;


class Scenario;
class Entity;
class Player;

// Has the signature that roads.setRoadCostFunc takes, and reports its result by writing n->cost.
// In the body in gen_stanag_code.cpp, NV_Faster divides distance by speed+1, so distance 100 at
// speed 19 costs 5 and a speed of zero still divides by 1.
extern void Basic_RoadCostFunc(RoadData*, RdNavType);

//========== TYPEDEF START =========

typedef short HLAinteger16LE;
// LE is only part of the name: these are plain aliases for native types and swap no bytes. Any
// byte order conversion has to happen where values are read or written.
typedef _int32 HLAinteger32LE;
typedef _int64 HLAinteger64LE;
typedef float HLAfloat32LE;
typedef double HLAfloat64LE;
typedef char HLAoctet;
typedef short HLAshort;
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
typedef char HLAbyte;
//====================
typedef std::vector<char> HLAhandle;
//====================
typedef std::vector<char> HLAASCIIstring;
//====================
typedef std::vector<char> HLAstring;
//====================
typedef enum {
    // Unscoped enumerators land in the surrounding scope, so the e1_ and e2_ prefixes keep the two
    // enums from clashing with other names.
    e1_HLAfalse =0,
    e1_HLAtrue =1,
} HLAboolean;

//====================
typedef enum {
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
class SqRows : public Cv_Component
{
  public:

    // Inside a constructor a virtual call stops at this class, so SqRows::init runs here even when
    // a subclass overrides it. The INIT phase gets no data, so init must accept a null MData.
    SqRows() : Cv_Component(0) { init(INIT, NULL); }
    SqRows(int id) : Cv_Component(id) { init(INIT, NULL); }
    // The cleaned flag keeps CLEAN from running again on a component that was already cleaned up
    // before destruction.
    ~SqRows() { if (!cleaned) init(CLEAN, NULL); }

    int init(int, MData*) override;
    void setDefault() override;
    void setUserCode() override;
    void setUserData(UsrInterface*) override;
    // Not an override, unlike its neighbours; called without an argument it receives a null
    // pointer.
    void update(const char* =0);
    int  react(int, MData*) override;
    int  tic() override;

  public: 
    Sq_Mdl*    model();
    Scenario*  scen();
    Entity*    ent();
    Player*    ply();

  public:

public:
    // Set before the constructor body runs, so init(INIT) already sees 0 and any value it stores
    // there survives.
    int shown = 0;

  public: // Interface Generated


};

// The Cv_Base:: prefix is required because the accessor hides the base field of the same name. The
// target classes are still incomplete at this point, so these casts cannot adjust an address and
// depend on the base part sitting at the start of the object.
inline Sq_Mdl*   SqRows::model() { return (Sq_Mdl*)Cv_Base::model; }
inline Scenario* SqRows::scen() { return (Scenario*)Cv_Base::scenario; }
inline Entity*   SqRows::ent() { return (Entity*)Cv_Base::entity; }
// Declare here all Component inline function
// inline void SqRows::function(...

//*******************************

//==================================
class Sq_Mdl : public Cv_Model
{
  public:
    Sq_Mdl(int id): Cv_Model(id) {}
    ~Sq_Mdl() {}

    // The create functions are factories keyed by id, one for each kind of part; the tables
    // returned by the functions below follow the same four kinds.
    Cv_Component* createComponent(int id) override;
    Cv_Component* createSimulink(int id) override;
    Cv_Component* createGlStudio(int id) override;
    Cv_DataModel* createDataModel(int id) override;

    const ModelTableRow* getComponentTbl() override;
    const ModelTableRow* getSimulinkTbl() override;
    const ModelTableRow* getGlStudioTbl() override;
    const ModelTableRow* getDataModelTbl() override;

    Player*    ply();
    Sq_Mdl*    model();

  public:
    // Declared without bounds, so the row counts are known only where the arrays are defined.
    static const ModelTableRow datamodel_tbl[];
    static const ModelTableRow component_tbl[];
    static const ModelTableRow glstudio_tbl[];

    static const ModelTableRow simulink_tbl[];

  public:
// Declare here your local data


};

// Returns a pointer to the first row of a shared static table. The length is not passed along, so
// a caller must find the end by other means.
inline const ModelTableRow* Sq_Mdl::getDataModelTbl() { return datamodel_tbl; }
inline const ModelTableRow* Sq_Mdl::getComponentTbl() { return component_tbl; }
inline const ModelTableRow* Sq_Mdl::getGlStudioTbl()  { return glstudio_tbl; }
inline const ModelTableRow* Sq_Mdl::getSimulinkTbl()  { return simulink_tbl; }
inline Sq_Mdl* Sq_Mdl::model()  { return this; }


typedef struct { 
 int id;
 // Holds at most 19 characters plus the terminator.
 char label[20];
 double value;
 // note and kind are bare pointers, unlike the inline label and day arrays. Copying the struct
 // copies just the addresses, so the text must outlive every copy.
 char* note;
 char* kind;
 char day[100];
 bool flags[4];
} TCorvaneFxReadings; 



//================================== 
class CorvaneFxDb : public Cv_SqlDb 
{ 
  public: 
 // Client library connection handle. Nothing in this class assigns or closes it, so that is up to
 // the code that uses it.
 MYSQL *ptr;

 DArray<TCorvaneFxReadings> Readings; 

}; 



class Entity;
class Player;


//==================================
class Scenario : public Cv_Scenario
{
  public:
     // Does not run init, in contrast to Entity(int, int).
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

     // The meaning of the data depends on the phase. For TIME_JUMP it must point to an int in
     // seconds, which the body in gen_stanag_code.cpp dereferences at once.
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
inline Player* Scenario::ply() { return (Player*)player; }
// name is a by-value copy, so the c_str() pointer stays valid for the whole lookup.
inline Entity* Scenario::findEntity(std::string name) { return findEntity(name.c_str()); }
// The Cv_Scenario:: qualifier selects the base lookup; without it the function would call itself
// forever. Player is a sibling of Entity, not a subclass, so the result must not be used as an
// Entity if the match is a player.
inline Entity* Scenario::findEntity(const char* name) { return (Entity*)Cv_Scenario::findEntity(name); }
inline Entity* Scenario::findEntity(int id) { return (Entity*)Cv_Scenario::findEntity(id); }

// Declare here all your Scenario inlines
// Do not forget to write inline Scenario|Scn::method(...


//==================================
class Player : public Cv_Entity
{
  public: 
     Player(int type, int id): Cv_Entity(type, id) {}

  public:
     const PointRow*  getPointTbl() override;
     Cv_Base*  createPoint(int type, int id, int ptype, int pid) override;

     int init(int _phase, MData*) override;
     void remoteControl(EvtData&) override {}
     void draw() override;
     int  tic() override;
     int react(Event*) override;
     void loadFacts() override;
     BasicDyn* getDyn() override { return entityDynamics(this); }
     // A player has no body, so code working through Cv_Entity must handle null here; Entity
     // returns a real lookup instead.
     PtfBody* getBody() override { return NULL; }
     PtfStatus* getStatus() override { return entityStatus(this); }

     Scenario* scen();
     Player*   ply();

  private:
     void updateGUI(Cv_Entity*, const char*, const char*) override {}
     // A copy answers to the id of its source. With id 2001 and copied 104, isId(104) is true and
     // isId(2001) is false; with copied 0 the object's own id is compared.
     int isId(int n) { return (copied ? copied : id) == n; }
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
     Entity(Entity*, const char* =NULL);
     Entity(Entity*, WCoord&, const char* =NULL);
     Entity(Cv_Entity*, const char* =NULL);
     Entity(Cv_Entity*, WCoord&, const char* =NULL);
     // Runs INIT during construction, and since the call stops at Entity::init, a subclass
     // override is not reached. The body in gen_stanag_code.cpp returns early while scenario is
     // null.
     Entity(int type, int id): Cv_Entity(type, id) { init(INIT,0); }

  private: 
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
     int isId(int n) { return (copied ? copied : id) == n; }

     static const PointRow point_tbl_104[];
     static const PointRow point_tbl_105[];

  public:
     // Looks the component up by the literal name, so renaming the class means changing this
     // string too. The cast does not verify the type found.
     inline SqRows* findSqRows()  { return (SqRows*) genFindMember(this, TT_Component, "SqRows"); }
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
// Picks the Entity* constructor, with the name left null, and returns a new heap object.
inline Entity*   Entity::duplicate()  { return new Entity(this); }

// Declare here all your Entity inlines
// Do not forget to write inline Entity|Ent::method(...



//==================================
class Ent_PntDef : public Cv_Point
{
  public:
    Ent_PntDef(int type, int id, int ptype, int pid);
    ~Ent_PntDef() {}

    // Selects the case in accept() and cond(). In gen_stanag_code.cpp neither switch has cases, so
    // accept() yields true and cond() false whatever the value.
    int sel_func; 
    int accept(void*) override;
    int cond() override;

  public: 
    Scenario* scen();
    Entity*   ent();
    Player*   ply();

};

// Goes through the entity, so entity must be set before scen() or ply() is called; ply() follows
// entity, then scenario, then player.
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

// Reads the point's own scenario field, so no entity is needed here.
inline Scenario* Cgi_PntDef::scen() { return (Scenario*)scenario; }
//==================================
class Net : public Cv_Network 
{ 
  public: 
    Net(int id): Cv_Network(id) {} 
    // CLEAN runs on every destruction with no cleaned check, so Net::init must tolerate a CLEAN
    // phase that has already been handled.
    ~Net() { init(CLEAN, NULL); } 

    int  tic() override; 
    int  init(int _phase, MData*) override; 

    Net* net(); 
    Scenario* scen();

  public: 
  // Declare here your local data 
}; 

// Follows the global current scenario rather than a stored one, so the result changes whenever
// that global does.
inline Scenario*  Net::scen()  { return (Scenario*)cvCurrentScenario; } 


//**********************************
class DisMgr: public Cv_DisMgr 
{ 
  public: 
    ~DisMgr() {} 
    // Does no work but returns AGAIN, the same value the other tic functions use to carry on.
    virtual int  tic() { return AGAIN; } 
    virtual void init(int phase, MData*) { (void) phase; }
};



//**********************************
class CigiMgr: public Cv_CigiMgr 
{ 
  public: 
    // Inert implementation: the calls below report 0 and send nothing.
    virtual int  tic() { return AGAIN; } 
    virtual void init(int phase, MData*) { (void) phase; }
    virtual int  setHeader(int) { return 0; } 
    virtual int  standby() { return 0; } 
    virtual int  sendBuffer() { return 0; }
    // Yields null for every request, so callers must not dereference the result. The void casts
    // only silence unused parameter warnings.
    Cv_Point* createPoint(MainType type, int id, MainType ptype, int pid) { (void) type; (void) id; (void) ptype; (void) pid; return NULL; }
    PointTbl* getPointTbl();

};



#endif

