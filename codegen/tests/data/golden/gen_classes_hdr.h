

#ifndef GEN_GEN_CLASSES_H
#define GEN_GEN_CLASSES_H


#pragma warning(disable:4251)
#pragma warning(disable:4018)
#pragma warning(disable:4060)
#pragma warning(disable:4275)

#include <vector>
#ifndef _VConsole // Viewer Console
#define _VConsole
#endif



#define _BATCH


#define _BATCH

#include <cv_scenarios.h>
#include <cv_logics.h>
#include <cv_knowledge.h>
#include <cv_models.h>
#include <cv_networks.h>
#include <cv_rtc.h>
#include <cv_generated.h>











class Rover1;
class Rover2;
class Pilot;





// Declare here #include, #define and typedef



// Declare here #include, #define and typedef



extern int Basic_GroundCostFunc(TagNode*, TagNode*, Cv_Entity*);
extern int Basic_NearCostFunc(TagNode*, TagNode*, Cv_Entity*);
extern int Basic_MineCostFunc(TagNode*, TagNode*, Cv_Entity*);
extern void Basic_RoadCostFunc(RoadData*, RdNavType);
extern void Second_RoadCostFunc(RoadData*, RdNavType);

//========== TYPEDEF START =========

typedef short HLAinteger16LE;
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



class Scenario;
class Player;


//==================================
class B_BatDef : public Cv_Batch
{
  public:

    B_BatDef() : Cv_Batch(0) { init(INIT, NULL); }
    B_BatDef(int id) : Cv_Batch(id) {}
    ~B_BatDef() { init(CLEAN, NULL); }

    int  init(int, MData*) override;
    void setScenario(Cv_Scenario*);
    int  cond() override;
    int  tic() override;

  public: 
    Scenario*  scen();
    Player*    ply();

  public:

// Define here all batch Members
// Retreive this batch with: cv_rtc->findBatch(...)


};

inline Scenario* B_BatDef::scen() { return (Scenario*)Cv_Base::scenario; }
inline Player*   B_BatDef::ply() { return (Player*)Cv_Base::scenario->player; }
inline void      B_BatDef::setScenario(Cv_Scenario* scn) { Cv_Base::scenario = scn; }




//==================================
class A_BatDef : public Cv_Batch
{
  public:

    A_BatDef() : Cv_Batch(0) { init(INIT, NULL); }
    A_BatDef(int id) : Cv_Batch(id) {}
    ~A_BatDef() { init(CLEAN, NULL); }

    int  init(int, MData*) override;
    void setScenario(Cv_Scenario*);
    int  cond() override;
    int  tic() override;

  public: 
    Scenario*  scen();
    Player*    ply();

  public:

// Define here all batch Members
// Retreive this batch with: cv_rtc->findBatch(...)


};

inline Scenario* A_BatDef::scen() { return (Scenario*)Cv_Base::scenario; }
inline Player*   A_BatDef::ply() { return (Player*)Cv_Base::scenario->player; }
inline void      A_BatDef::setScenario(Cv_Scenario* scn) { Cv_Base::scenario = scn; }




class Entity;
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
inline Entity* Scenario::findEntity(std::string name) { return findEntity(name.c_str()); }
inline Entity* Scenario::findEntity(const char* name) { return (Entity*)Cv_Scenario::findEntity(name); }
inline Entity* Scenario::findEntity(int id) { return (Entity*)Cv_Scenario::findEntity(id); }

// Declare here all your Scenario inlines
// Do not forget to write inline Scenario|Scn::method(...


//==================================
class Hop_Rtn : public Cv_PlanPoint
{
  public: 
     Hop_Rtn(int lid, Cv_Entity* parent);

     int  tic(int) override;
     void setDefault() override;
     void setUserData(UsrInterface*) override;
     void update(const char*) override;
     using Cv_PlanPoint::tic;
     using Cv_PlanPoint::update;

     Scenario* scen();
     Rover1* ent();

  private:
   int hops;  //&&  DEF[2]
     void setHops(int);

};

inline Scenario* Hop_Rtn::scen() { return (Scenario*) scenario; }
inline Rover1* Hop_Rtn::ent()  { return (Rover1*) entity; }
inline void Hop_Rtn::setHops(int _data) { hops = _data; }


//==================================
class Look_Rtn : public Cv_PlanPoint
{
  public: 
     Look_Rtn(int lid, Cv_Entity* parent);

     int  tic(int) override;
     void setDefault() override;
     void setUserData(UsrInterface*) override;
     void update(const char*) override;
     using Cv_PlanPoint::tic;
     using Cv_PlanPoint::update;

     Scenario* scen();
     Pilot* ent();

  private:
// Declare here your data (for the interface)
// All parameters are private to the Routine.
// To define Interface (public), add //&& LBL[...

   float speed;  //&&  DEF[] UNIT[m/s]
   // add your declarations here...
     void setSpeed(float);

};

inline Scenario* Look_Rtn::scen() { return (Scenario*) scenario; }
inline Pilot* Look_Rtn::ent()  { return (Pilot*) entity; }
inline void Look_Rtn::setSpeed(float _data) { speed = _data; }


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
     PtfBody* getBody() override { return NULL; }
     PtfStatus* getStatus() override { return entityStatus(this); }

     Scenario* scen();
     Player*   ply();

  private:
     void updateGUI(Cv_Entity*, const char*, const char*) override {}
     int isId(int n) { return (copied ? copied : id) == n; }
     static const PointRow point_tbl_103[];
     static const PointRow point_tbl_129[];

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
     static const PointRow point_tbl_130[];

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
inline Entity*   Entity::duplicate()  { return new Entity(this); }

// Declare here all your Entity inlines
// Do not forget to write inline Entity|Ent::method(...



//==================================
class Rover1 : public Entity
{
  public: 
     Rover1(const char* cat): Entity(cat) { init(); reset(); }
     Rover1(const char* cat, WCoord& pos, const char* name=NULL): Entity(cat, pos, name) { init(); reset(); }
     Rover1(Cv_Entity* base): Entity(base) { init(); reset(); }
     Rover1(Cv_Entity* base, WCoord& pos, const char* name=NULL): Entity(base, pos, name) { init(); reset(); }
     Rover1(int type, int id): Entity(type, id) { init(); }

  public:
     int init(int _phase, MData*) override;
     void draw() override;
     int  tic() override;
     int react(Event*) override;

     Rover1*   ent();

  public:
     using Cv_Entity::reset;
     virtual void reset(); // can be called by user after a new

  private:
     void init();  // only called from this class constructor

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

inline Rover1*   Rover1::ent()  { return this; }

// Declare here all your Rover1 inlines
// Do not forget to write inline Rover1|Ent::method(...

inline void Rover1::init() { init(_INIT,gEvent()); } // call Rover1 INIT only
inline void Rover1::reset() { init(RESET,gEvent()); } // call before parent RESET



//==================================
class Rover2 : public Rover1
{
  public: 
     Rover2(const char* cat): Rover1(cat) { init(); reset(); }
     Rover2(const char* cat, WCoord& pos, const char* name=NULL): Rover1(cat, pos, name) { init(); reset(); }
     Rover2(Cv_Entity* base): Rover1(base) { init(); reset(); }
     Rover2(Cv_Entity* base, WCoord& pos, const char* name=NULL): Rover1(base, pos, name) { init(); reset(); }
     Rover2(int type, int id): Rover1(type, id) { init(); }

  public:
     int init(int _phase, MData*) override;
     void draw() override;
     int  tic() override;
     int react(Event*) override;

     Rover2*   ent();

  public:
     using Cv_Entity::reset;
     virtual void reset(); // can be called by user after a new

  private:
     void init();  // only called from this class constructor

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

inline Rover2*   Rover2::ent()  { return this; }

// Declare here all your Rover2 inlines
// Do not forget to write inline Rover2|Ent::method(...

inline void Rover2::init() { init(_INIT,gEvent()); } // call Rover2 INIT only
inline void Rover2::reset() { init(RESET,gEvent()); } // call before parent RESET



//==================================
class Pilot : public Player
{
  public: 
     Pilot(int type, int id): Player(type, id) { init(); }

  public:
     int init(int _phase, MData*) override;
     void draw() override;
     int  tic() override;
     int react(Event*) override;

     Pilot*   ply();

  public:
     using Cv_Entity::reset;
     virtual void reset(); // can be called by user after a new

  private:
     void init();  // only called from this class constructor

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

inline Pilot*   Pilot::ply()  { return this; }

// Declare here all your Pilot inlines
// Do not forget to write inline Pilot|Ply::method(...

inline void Pilot::init() { init(_INIT,gEvent()); } // call Pilot INIT only
inline void Pilot::reset() { init(RESET,gEvent()); } // call before parent RESET



//==================================
class Ent_PntDef : public Cv_Point
{
  public:
    Ent_PntDef(int type, int id, int ptype, int pid);
    ~Ent_PntDef() {}

    int sel_func; 
    int accept(void*) override;
    int cond() override;

  public: 
    Scenario* scen();
    Entity*   ent();
    Player*   ply();

};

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

inline Scenario* Cgi_PntDef::scen() { return (Scenario*)scenario; }
//==================================
class Steps_BhvComposite : public Cv_BhvComposite
{
  public:
    Steps_BhvComposite(int id): Cv_BhvComposite(id) {}
    ~Steps_BhvComposite() { init(CLEAN, NULL); }

    int  tic() override;
    int  init(int _phase, MData*) override;

    Scenario* scen() { return (Scenario*)scenario; }
    Entity*   ent()  { return (Entity*)entity; }
    Player*   ply()  { return scen()->ply(); }

};

//==================================
class Count_BhvLeaf : public Cv_BhvLeaf
{
  public:
    Count_BhvLeaf(int id): Cv_BhvLeaf(id) {}
    ~Count_BhvLeaf() { init(CLEAN, NULL); }

    int  tic() override;
    int  init(int _phase, MData*) override;

    Scenario* scen() { return (Scenario*)scenario; }
    Entity*   ent()  { return (Entity*)entity; }
    Player*   ply()  { return scen()->ply(); }

};

//==================================
class Fail_BhvLeaf : public Cv_BhvLeaf
{
  public:
    Fail_BhvLeaf(int id): Cv_BhvLeaf(id) {}
    ~Fail_BhvLeaf() { init(CLEAN, NULL); }

    int  tic() override;
    int  init(int _phase, MData*) override;

    Scenario* scen() { return (Scenario*)scenario; }
    Entity*   ent()  { return (Entity*)entity; }
    Player*   ply()  { return scen()->ply(); }

};

//==================================
class Skip_BhvLeaf : public Cv_BhvLeaf
{
  public:
    Skip_BhvLeaf(int id): Cv_BhvLeaf(id) {}
    ~Skip_BhvLeaf() { init(CLEAN, NULL); }

    int  tic() override;
    int  init(int _phase, MData*) override;

    Scenario* scen() { return (Scenario*)scenario; }
    Entity*   ent()  { return (Entity*)entity; }
    Player*   ply()  { return scen()->ply(); }

};

//==================================
class Done_BhvLeaf : public Cv_BhvLeaf
{
  public:
    Done_BhvLeaf(int id): Cv_BhvLeaf(id) {}
    ~Done_BhvLeaf() { init(CLEAN, NULL); }

    int  tic() override;
    int  init(int _phase, MData*) override;

    Scenario* scen() { return (Scenario*)scenario; }
    Entity*   ent()  { return (Entity*)entity; }
    Player*   ply()  { return scen()->ply(); }

};

//==================================
class Flip_BhvDeco : public Cv_BhvDeco
{
  public:
    Flip_BhvDeco(int id): Cv_BhvDeco(id) {}
    ~Flip_BhvDeco() {}

    Scenario* scen() { return (Scenario*)scenario; }
    Entity*   ent()  { return (Entity*)entity; }
    Player*   ply()  { return scen()->ply(); }

};

//==================================
class Drive_BhvDeco : public Cv_BhvDeco
{
  public:
    Drive_BhvDeco(int id): Cv_BhvDeco(id) {}
    ~Drive_BhvDeco() {}

    Scenario* scen() { return (Scenario*)scenario; }
    Entity*   ent()  { return (Entity*)entity; }
    Player*   ply()  { return scen()->ply(); }

};






//==================================
class Net : public Cv_Network 
{ 
  public: 
    Net(int id): Cv_Network(id) {} 
    ~Net() { init(CLEAN, NULL); } 

    int  tic() override; 
    int  init(int _phase, MData*) override; 

    Net* net(); 
    Scenario* scen();

  public: 
  // Declare here your local data 
}; 

inline Scenario*  Net::scen()  { return (Scenario*)cvCurrentScenario; } 


//**********************************
class DisMgr: public Cv_DisMgr 
{ 
  public: 
    ~DisMgr() {} 
    virtual int  tic() { return AGAIN; } 
    virtual void init(int phase, MData*) { (void) phase; }
};



//**********************************
class CigiMgr: public Cv_CigiMgr 
{ 
  public: 
    virtual int  tic() { return AGAIN; } 
    virtual void init(int phase, MData*) { (void) phase; }
    virtual int  setHeader(int) { return 0; } 
    virtual int  standby() { return 0; } 
    virtual int  sendBuffer() { return 0; }
    Cv_Point* createPoint(MainType type, int id, MainType ptype, int pid) { (void) type; (void) id; (void) ptype; (void) pid; return NULL; }
    PointTbl* getPointTbl();

};



#endif

