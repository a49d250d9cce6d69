// The fixed text of the database header "<N>_hdr.h" (codegen/files/gen_header.cpp): its guard
// and pragmas, the engine includes, and the classes Scenario, Player, Entity and the point classes.
#pragma once

constexpr const char kHdrGuard[] = R"(

#ifndef @guard@
#define @guard@


)";

constexpr const char kHdrRtiPragmas[] = R"(#pragma warning(disable:4786)
#pragma warning(disable:4290)
)";

constexpr const char kHdrPragmas[] = R"(#pragma warning(disable:4251)
#pragma warning(disable:4018)
#pragma warning(disable:4060)
#pragma warning(disable:4275)

)";

// The compiler's define (version: 2010 or 2015).
constexpr const char kHdrVisual[] = R"(#define _VISUAL@version@
)";

constexpr const char kHdrVector[] = R"(#include <vector>
)";

constexpr const char kHdrOrbits[] = R"(#define _ORBITS
)";

constexpr const char kHdrEngineIncludes[] = R"(#include <cv_scenarios.h>
#include <cv_logics.h>
#include <cv_knowledge.h>
#include <cv_models.h>
#include <cv_networks.h>
#include <cv_rtc.h>
#include <cv_generated.h>
)";

// The marks around the typedefs (mark: "START =========" or "END ===========").
constexpr const char kHdrTypedefMark[] = R"(
//========== TYPEDEF @mark@

)";

constexpr const char kHdrScenarioClassHead[] = R"(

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

)";

constexpr const char kHdrScenarioClassTail[] = R"(
};

inline Scenario* Scenario::scen() { return this; }
inline Player* Scenario::ply() { return (Player*)player; }
inline Entity* Scenario::findEntity(std::string name) { return findEntity(name.c_str()); }
inline Entity* Scenario::findEntity(const char* name) { return (Entity*)Cv_Scenario::findEntity(name); }
inline Entity* Scenario::findEntity(int id) { return (Entity*)Cv_Scenario::findEntity(id); }

)";

constexpr const char kHdrNewLine[] = R"(
)";

constexpr const char kHdrPlayerClassHead[] = R"(//==================================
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
)";

constexpr const char kHdrPublic[] = R"(
  public:
)";

constexpr const char kHdrPlayerClassTail[] = R"(
};

inline Scenario* Player::scen() { return (Scenario*)scenario; }
inline Player*   Player::ply()  { return this; }

)";

constexpr const char kHdrBlankLine[] = R"(

)";

constexpr const char kHdrEntityClassHead[] = R"(//==================================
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

)";

constexpr const char kHdrEntityBtreeCond[] = R"(     // Behavior Tree conditions
     int behavTreeCond(int scn, int ent, int cond);


  public:
)";

constexpr const char kHdrEntityClassTail[] = R"(
};

inline Scenario* Entity::scen() { return (Scenario*)scenario; }
inline Entity*   Entity::ent()  { return this; }
inline Entity*   Entity::duplicate()  { return new Entity(this); }

)";

constexpr const char kHdrPointClasses[] = R"(//==================================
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
)";

constexpr const char kHdrEnd[] = R"(

#endif

)";

// The configuration header "db_config.h" (codegen/driver/gen_driver.cpp): the header of the
// options' engine name.
constexpr const char kConfigInclude[] = R"(#include "@header@"
)";
