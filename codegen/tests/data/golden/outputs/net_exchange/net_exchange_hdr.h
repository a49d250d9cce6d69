

/*
 * Ties one simulation scenario to the Cv_ framework: the scenario itself, its player and entities,
 * and a network side made of LAN sockets, a DIS manager with PDUs, CIGI packets and DDS topics.
 * Behaviour is reached mainly through overridden virtuals, where init() is told a phase such as
 * INIT or CLEAN, tic() carries out the work and react() takes events. Network objects find their
 * scenario through the global cvCurrentScenario, so it must be set before their scen() is of use.
 * The inline accessors cast framework pointers to the classes declared here without checking, so
 * the objects behind them must really be of these types.
 */
#ifndef GEN_NET_EXCHANGE_H
#define GEN_NET_EXCHANGE_H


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








#include "cv_sockets.h"
// The fields are plain values held inline, with no pointers, so the object's size in bytes covers
// its whole content. Adding or reordering fields changes the layout, and any peer that reads the
// bytes directly must agree on it.
class Probe : public MsgData {
  public:
     // sizeof(*this) is taken for Probe, so size covers the MsgData part, the three fields and any
     // padding; a class derived from Probe would have to set size again. Clearing text[0] makes
     // text an empty C string, while the other 15 bytes are left as they were.
     Probe() { size = sizeof(*this); type = 7; seq = 0; value = 0; text[0] = 0; }

  public:
     int seq;
     double value;
     // Holds at most 15 characters plus the terminating zero.
     char text[16];
};

// Declare here #include, #define and typedef



// Declare here #include, #define and typedef



#include <cstdlib>
#include <sys/ioctl.h>
#include <sys/time.h>
#include <linux/sockios.h>

// Declare here #include, #define and typedef



// Declare here #include, #define and typedef



// Declare here #include, #define and typedef



// Declare here #include, #define and typedef



// Declare here #include, #define and typedef



// Declare here #include, #define and typedef



// Declare here #include, #define and typedef



// Declare here #include, #define and typedef



#include <cstdlib>

// CIGI related includes 
// From CCL 
#include <cigi_subset.h>

#include <iostream> 
#include <time.h>
#include <list> 

#ifdef WIN32 
#include <conio.h>
#endif


//**********************************
class CigiSOFP: public CigiBaseEventProcessor 
{ 
  private: 
    // These values outlive a single call, so one packet can be judged against earlier ones. On the
    // usual platforms time_t counts whole seconds, so an interval taken from them is no finer than
    // one second.
    time_t CheckTime, HoldTime; 
    int lframe; 

  public: 
    // CCL hands over a base-class pointer, so the handler has to cast to the concrete packet class
    // before it can read fields. The signature must match the library's exactly: without the
    // override keyword a mismatch would compile as a new function that CCL never calls.
    virtual void OnPacketReceived(CigiBasePacket* packet); 
}; 



//**********************************
class CigiDefault: public CigiBaseEventProcessor 
{ 
  public: 
    // This processor has no data of its own, so whatever it needs must come from the packet or
    // from global state.
    virtual void OnPacketReceived(CigiBasePacket* packet); 
}; 

// Declare here #include, #define and typedef



#include <cv_dds.h>
#include "net_exchange_dds.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include <cstdlib>
#include <cstring>
#include <string>





extern void Basic_RoadCostFunc(RoadData*, RdNavType);

//========== TYPEDEF START =========

typedef short HLAinteger16LE;
// A plain alias for the host's own type. The LE in these names causes no conversion, so on a
// big-endian host the bytes would have to be swapped by hand.
typedef _int32 HLAinteger32LE;
typedef _int64 HLAinteger64LE;
typedef float HLAfloat32LE;
typedef double HLAfloat64LE;
// Whether plain char is signed depends on the platform. Where it is, the byte 0xFF reads as -1, so
// cast to unsigned char before widening or comparing.
typedef char HLAoctet;
typedef short HLAshort;
// The same type as HLAinteger32LE to the compiler: mixing the two raises no warning, and a
// function cannot be overloaded on them.
typedef _int32 HLAinteger;
typedef _int64 HLAlong;
typedef float HLAfloat;
typedef double HLAdouble;
typedef unsigned short UnsignedShort;
// Putting unsigned in front works only while _int32 is a built-in keyword or a macro; if it were
// itself a typedef, this line would not compile.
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
    // Unscoped enumerators land in the surrounding scope, and the e1_ prefix keeps them apart from
    // those of other enums. An enum usually takes as much room as an int, so do not count on one
    // byte when laying out a message.
    e1_HLAfalse =0,
    e1_HLAtrue =1,
} HLAboolean;

//====================
typedef enum {
    // The numbers are written out, so a name inserted later does not shift the others as long as
    // it gets a number of its own.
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
// Until the class body further down, Player is an incomplete type: pointers to it can be declared
// and passed, but its members and base class are not yet known.
class Player;


//==================================
class Scenario : public Cv_Scenario
{
  public:
     // Only passes the id on; init() is not called here and has to be run separately.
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

     // One function serves both setup and teardown, with _phase selecting which. Code added to it
     // belongs under the right phase, or it will run at the wrong time or more than once.
     int init(int _phase, MData*) override;
     void draw(int _phase) override;
     void drawExtras() override;
     int  tic() override;
     int react(Event*) override;
     void loadFacts() override;
     Scenario* scen();
     Player*   ply();

     // Declaring findEntity here hides the base-class overloads, so all three lookups are declared
     // again with Entity* as their result. A string literal picks the const char* form, which is a
     // closer match than building a std::string.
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
// Player is still incomplete here, so the cast reinterprets the address and cannot adjust it. That
// works while Cv_Entity is the single base of Player; adding another base in front of it would
// give a wrong pointer.
inline Player* Scenario::ply() { return (Player*)player; }
// name is a by-value copy that lives until the inner call returns, so the c_str() pointer is valid
// for the whole lookup but not beyond it.
inline Entity* Scenario::findEntity(std::string name) { return findEntity(name.c_str()); }
// The Cv_Scenario:: qualifier is essential: an unqualified call would pick this same function and
// recurse without end. A null result stays null through the cast, so callers can test for it.
inline Entity* Scenario::findEntity(const char* name) { return (Entity*)Cv_Scenario::findEntity(name); }
inline Entity* Scenario::findEntity(int id) { return (Entity*)Cv_Scenario::findEntity(id); }

// Declare here all your Scenario inlines
// Do not forget to write inline Scenario|Scn::method(...


//==================================
class Player : public Cv_Entity
{
  public: 
     // Unlike Entity(int, int), this constructor does not run init(), so a new Player still needs
     // its INIT phase.
     Player(int type, int id): Cv_Entity(type, id) {}

  public:
     const PointRow*  getPointTbl() override;
     Cv_Base*  createPoint(int type, int id, int ptype, int pid) override;

     int init(int _phase, MData*) override;
     // Deliberately empty override: remote control events have no effect on a Player, while Entity
     // has its own handling.
     void remoteControl(EvtData&) override {}
     void draw() override;
     int  tic() override;
     int react(Event*) override;
     void loadFacts() override;
     BasicDyn* getDyn() override { return entityDynamics(this); }
     // A Player has no body to offer, so code that works on a general Cv_Entity must check the
     // result for NULL before using it.
     PtfBody* getBody() override { return NULL; }
     PtfStatus* getStatus() override { return entityStatus(this); }

     Scenario* scen();
     Player*   ply();

  private:
     void updateGUI(Cv_Entity*, const char*, const char*) override {}
     // A copy answers to the id stored in copied, not to its own. With id 12 and copied 5, isId(5)
     // is true and isId(12) is false; with copied 0, isId(12) is true. Zero therefore means "not a
     // copy" and cannot serve as a source id.
     int isId(int n) { return (copied ? copied : id) == n; }
     // Declared without a bound, so the number of rows is known only where the table is defined;
     // sizeof cannot be applied to it from here.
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

// Uses the scenario pointer stored in the object, not the global cvCurrentScenario that the
// network classes read.
inline Scenario* Player::scen() { return (Scenario*)scenario; }
inline Player*   Player::ply()  { return this; }

// Declare here all your Player inlines
// Do not forget to write inline Player|Ply::method(...



//==================================
class Entity : public Cv_Entity
{
  public: 
     Entity(const char*, const char* =NULL);
     // WCoord& is a non-const reference, so the caller must pass a named variable; a temporary
     // will not bind to it.
     Entity(const char*, WCoord&, const char* =NULL);
     Entity(Entity*, const char* =NULL);
     Entity(Entity*, WCoord&, const char* =NULL);
     Entity(Cv_Entity*, const char* =NULL);
     Entity(Cv_Entity*, WCoord&, const char* =NULL);
     // Runs INIT at once with a null MData pointer, so the INIT phase must not read through that
     // argument. A virtual call inside a constructor stops at Entity::init(), even when a derived
     // object is being built.
     Entity(int type, int id): Cv_Entity(type, id) { init(INIT,0); }

  private: 
     // Being private, these two forms can be used only from Entity's own members; other code has
     // to go through the public constructors or Scenario::createEntity().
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
     // The two overloads differ only in how the source is given, by pointer or by name. The int
     // result is the way to report failure, which a constructor calling them could not return.
     int  buildFrom(Cv_Entity*, WCoord&);
     int  buildFrom(const char*, WCoord&);
     void updateGUI(Cv_Entity*, const char*, const char*) override;
     // Same rule as Player::isId(): a nonzero copied takes the place of id in the comparison.
     int isId(int n) { return (copied ? copied : id) == n; }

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
// this has type Entity*, so the Entity(Entity*, const char*) overload wins over the Cv_Entity*
// one, with NULL as the name. The result comes from new, so it lives until something deletes it.
inline Entity*   Entity::duplicate()  { return new Entity(this); }

// Declare here all your Entity inlines
// Do not forget to write inline Entity|Ent::method(...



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

// Goes through the owning entity, so entity must be set before scen() or ply() is called on this
// point; neither checks for null.
inline Scenario* Ent_PntDef::scen() { return (Scenario*)(ent()->scenario); }
inline Entity*   Ent_PntDef::ent()  { return (Entity*)entity; }
// Chains point to entity to scenario to player, and each of the first three links must exist. The
// final result may still be null if the scenario has no player.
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

// Reads the point's own scenario pointer, so unlike Ent_PntDef this works without an entity.
inline Scenario* Cgi_PntDef::scen() { return (Scenario*)scenario; }
//==================================
class Net : public Cv_Network 
{ 
  public: 
    Net(int id): Cv_Network(id) {} 
    // By the time this body runs, any class derived from Net is already destroyed, so the call
    // reaches Net::init() itself. The base part is still alive, so the cleanup can use it.
    ~Net() { init(CLEAN, NULL); } 

    int  tic() override; 
    int  init(int _phase, MData*) override; 

    Net* net(); 
    Scenario* scen();

  public: 
  // Declare here your local data 
}; 

// Looked up anew on each call, so the answer follows the global when the current scenario changes.
inline Scenario*  Net::scen()  { return (Scenario*)cvCurrentScenario; } 


//==================================
class BcIn_Sck : public Cv_Socket
{
  public:

    // This form uses id 0 and is ready at once, since it runs INIT itself.
    BcIn_Sck(Cv_Network* net) : Cv_Socket(0, net) { init(INIT, NULL); } 
    // No INIT here, so the creator must call init() before using the socket. The destructor runs
    // CLEAN all the same, so the CLEAN phase has to cope with a socket that was never initialised.
    BcIn_Sck(int id, Cv_Network* net) : Cv_Socket(id, net) {}  
    ~BcIn_Sck() { init(CLEAN, NULL); }  

    int  tic() override; 
    int  init(int _phase, MData*) override;
    void remove(Cv_Entity*) override {}
    // The event is set before tic() so that tic() can see it, and cleared afterwards so that a
    // later plain tic() does not handle it again. The return value of tic() is dropped.
    void react(Event* evt) override { setEvent(evt); tic(); clearEvent(); }
    int  get() override;
    int  get(MsgData*) override;

  public: 
    Net* net(); 
    Entity* ent(); 
    Scenario* scen(); 

  private: 
// Declare here your private socket data

}; 

// The Cv_Base:: qualifier names the framework's pointer explicitly, so a member called network in
// a nearer class would not be picked up by mistake.
inline Net* BcIn_Sck::net() { return (Net*)Cv_Base::network; } 
// Player and Entity are siblings under Cv_Entity, so this cast would be wrong, and unnoticed, if
// entity pointed to a Player.
inline Entity* BcIn_Sck::ent() { return (Entity*)entity; } 
inline Scenario* BcIn_Sck::scen() { return (Scenario*)cvCurrentScenario; } 


//==================================
class BcOut_Sck : public Cv_Socket
{
  public:

    BcOut_Sck(Cv_Network* net) : Cv_Socket(0, net) { init(INIT, NULL); } 
    BcOut_Sck(int id, Cv_Network* net) : Cv_Socket(id, net) {}  
    ~BcOut_Sck() { init(CLEAN, NULL); }  

    int  tic() override; 
    int  init(int _phase, MData*) override;
    void remove(Cv_Entity*) override {}
    void react(Event* evt) override { setEvent(evt); tic(); clearEvent(); }
    int  get() override { return 0; }
    int  send(MsgData*); 
    // Takes a message object directly, as in send(probe), and forwards its address without making
    // a copy.
    int  send(MsgData&); // alias
    int  send(void*, int size); 
    // Reports DONE without touching the message, so DONE from an output socket does not mean that
    // data was received.
    int  get(MsgData*) override { return DONE; } // because pure virtual

  public: 
    Net* net(); 
    Entity* ent(); 
    Scenario* scen(); 

  private: 
// Declare here your private socket data

}; 

inline Net* BcOut_Sck::net() { return (Net*)Cv_Base::network; } 
inline Entity* BcOut_Sck::ent() { return (Entity*)entity; } 
inline Scenario* BcOut_Sck::scen() { return (Scenario*)cvCurrentScenario; } 
inline int BcOut_Sck::send(MsgData& data) { return send(&data); } 
// Sends raw bytes with the length given by the caller, who must make sure that msg really holds
// size bytes. Without the Cv_Socket:: qualifier the function would call itself forever.
inline int BcOut_Sck::send(void* msg, int size) { return Cv_Socket::send(msg, size); } 


//==================================
class DisIn_Sck : public Cv_Socket
{
  public:

    DisIn_Sck(Cv_Network* net) : Cv_Socket(0, net) { init(INIT, NULL); } 
    DisIn_Sck(int id, Cv_Network* net) : Cv_Socket(id, net) {}  
    ~DisIn_Sck() { init(CLEAN, NULL); }  

    int  tic() override; 
    int  init(int _phase, MData*) override;
    void remove(Cv_Entity*) override {}
    // An event triggers a complete tic(), so tic() must tolerate being run in addition to its
    // direct calls.
    void react(Event* evt) override { setEvent(evt); tic(); clearEvent(); }
    int  get() override;
    int  get(MsgData*) override;

  public: 
    Net* net(); 
    Entity* ent(); 
    Scenario* scen(); 

  private: 
// Declare here your private socket data

}; 

inline Net* DisIn_Sck::net() { return (Net*)Cv_Base::network; } 
inline Entity* DisIn_Sck::ent() { return (Entity*)entity; } 
inline Scenario* DisIn_Sck::scen() { return (Scenario*)cvCurrentScenario; } 


//==================================
class DisOut_Sck : public Cv_Socket
{
  public:

    DisOut_Sck(Cv_Network* net) : Cv_Socket(0, net) { init(INIT, NULL); } 
    DisOut_Sck(int id, Cv_Network* net) : Cv_Socket(id, net) {}  
    ~DisOut_Sck() { init(CLEAN, NULL); }  

    int  tic() override; 
    int  init(int _phase, MData*) override;
    void remove(Cv_Entity*) override {}
    void react(Event* evt) override { setEvent(evt); tic(); clearEvent(); }
    // An output socket has nothing to read, so this form gives 0 at once and never waits.
    int  get() override { return 0; }
    int  send(MsgData*); 
    int  send(MsgData&); // alias
    int  send(void*, int size); 
    int  get(MsgData*) override { return DONE; } // because pure virtual

  public: 
    Net* net(); 
    Entity* ent(); 
    Scenario* scen(); 

  private: 
// Declare here your private socket data

}; 

inline Net* DisOut_Sck::net() { return (Net*)Cv_Base::network; } 
inline Entity* DisOut_Sck::ent() { return (Entity*)entity; } 
inline Scenario* DisOut_Sck::scen() { return (Scenario*)cvCurrentScenario; } 
// &data is a MsgData*, so the single-argument pointer overload is chosen; the raw-byte form is out
// of the running because it needs a size.
inline int DisOut_Sck::send(MsgData& data) { return send(&data); } 
inline int DisOut_Sck::send(void* msg, int size) { return Cv_Socket::send(msg, size); } 


//==================================
class McIn_Sck : public Cv_Socket
{
  public:

    McIn_Sck(Cv_Network* net) : Cv_Socket(0, net) { init(INIT, NULL); } 
    McIn_Sck(int id, Cv_Network* net) : Cv_Socket(id, net) {}  
    ~McIn_Sck() { init(CLEAN, NULL); }  

    int  tic() override; 
    int  init(int _phase, MData*) override;
    // Removing an entity needs no work here. If the socket ever keeps pointers to entities, this
    // is the place to drop them.
    void remove(Cv_Entity*) override {}
    void react(Event* evt) override { setEvent(evt); tic(); clearEvent(); }
    int  get() override;
    int  get(MsgData*) override;

  public: 
    Net* net(); 
    Entity* ent(); 
    Scenario* scen(); 

  private: 
// Declare here your private socket data

}; 

inline Net* McIn_Sck::net() { return (Net*)Cv_Base::network; } 
inline Entity* McIn_Sck::ent() { return (Entity*)entity; } 
inline Scenario* McIn_Sck::scen() { return (Scenario*)cvCurrentScenario; } 


//==================================
class McOut_Sck : public Cv_Socket
{
  public:

    McOut_Sck(Cv_Network* net) : Cv_Socket(0, net) { init(INIT, NULL); } 
    McOut_Sck(int id, Cv_Network* net) : Cv_Socket(id, net) {}  
    ~McOut_Sck() { init(CLEAN, NULL); }  

    int  tic() override; 
    int  init(int _phase, MData*) override;
    void remove(Cv_Entity*) override {}
    void react(Event* evt) override { setEvent(evt); tic(); clearEvent(); }
    int  get() override { return 0; }
    int  send(MsgData*); 
    // Declaring send() in this class hides the versions in Cv_Socket, which is why the raw-byte
    // form is declared again beside the message forms.
    int  send(MsgData&); // alias
    int  send(void*, int size); 
    int  get(MsgData*) override { return DONE; } // because pure virtual

  public: 
    Net* net(); 
    Entity* ent(); 
    Scenario* scen(); 

  private: 
// Declare here your private socket data

}; 

inline Net* McOut_Sck::net() { return (Net*)Cv_Base::network; } 
inline Entity* McOut_Sck::ent() { return (Entity*)entity; } 
inline Scenario* McOut_Sck::scen() { return (Scenario*)cvCurrentScenario; } 
inline int McOut_Sck::send(MsgData& data) { return send(&data); } 
inline int McOut_Sck::send(void* msg, int size) { return Cv_Socket::send(msg, size); } 


//==================================
class TcpIn_Sck : public Cv_Socket
{
  public:

    TcpIn_Sck(Cv_Network* net) : Cv_Socket(0, net) { init(INIT, NULL); } 
    TcpIn_Sck(int id, Cv_Network* net) : Cv_Socket(id, net) {}  
    // init() is called with a null MData pointer here as well as for INIT, so neither phase may
    // read through that argument.
    ~TcpIn_Sck() { init(CLEAN, NULL); }  

    int  tic() override; 
    int  init(int _phase, MData*) override;
    void remove(Cv_Entity*) override {}
    void react(Event* evt) override { setEvent(evt); tic(); clearEvent(); }
    int  get() override;
    int  get(MsgData*) override;

  public: 
    Net* net(); 
    Entity* ent(); 
    Scenario* scen(); 

  private: 
// Declare here your private socket data

}; 

inline Net* TcpIn_Sck::net() { return (Net*)Cv_Base::network; } 
inline Entity* TcpIn_Sck::ent() { return (Entity*)entity; } 
inline Scenario* TcpIn_Sck::scen() { return (Scenario*)cvCurrentScenario; } 


//==================================
class TcpOut_Sck : public Cv_Socket
{
  public:

    TcpOut_Sck(Cv_Network* net) : Cv_Socket(0, net) { init(INIT, NULL); } 
    TcpOut_Sck(int id, Cv_Network* net) : Cv_Socket(id, net) {}  
    ~TcpOut_Sck() { init(CLEAN, NULL); }  

    int  tic() override; 
    int  init(int _phase, MData*) override;
    void remove(Cv_Entity*) override {}
    void react(Event* evt) override { setEvent(evt); tic(); clearEvent(); }
    int  get() override { return 0; }
    // The other message overload ends up here, so changes to how messages are sent belong in this
    // one.
    int  send(MsgData*); 
    int  send(MsgData&); // alias
    int  send(void*, int size); 
    int  get(MsgData*) override { return DONE; } // because pure virtual

  public: 
    Net* net(); 
    Entity* ent(); 
    Scenario* scen(); 

  private: 
// Declare here your private socket data

}; 

inline Net* TcpOut_Sck::net() { return (Net*)Cv_Base::network; } 
inline Entity* TcpOut_Sck::ent() { return (Entity*)entity; } 
inline Scenario* TcpOut_Sck::scen() { return (Scenario*)cvCurrentScenario; } 
inline int TcpOut_Sck::send(MsgData& data) { return send(&data); } 
inline int TcpOut_Sck::send(void* msg, int size) { return Cv_Socket::send(msg, size); } 


//==================================
class UniIn_Sck : public Cv_Socket
{
  public:

    UniIn_Sck(Cv_Network* net) : Cv_Socket(0, net) { init(INIT, NULL); } 
    UniIn_Sck(int id, Cv_Network* net) : Cv_Socket(id, net) {}  
    ~UniIn_Sck() { init(CLEAN, NULL); }  

    int  tic() override; 
    int  init(int _phase, MData*) override;
    void remove(Cv_Entity*) override {}
    // If tic() left by an exception, clearEvent() would be skipped and the event would stay set.
    void react(Event* evt) override { setEvent(evt); tic(); clearEvent(); }
    int  get() override;
    int  get(MsgData*) override;

  public: 
    Net* net(); 
    Entity* ent(); 
    Scenario* scen(); 

  private: 
// Declare here your private socket data

}; 

inline Net* UniIn_Sck::net() { return (Net*)Cv_Base::network; } 
inline Entity* UniIn_Sck::ent() { return (Entity*)entity; } 
inline Scenario* UniIn_Sck::scen() { return (Scenario*)cvCurrentScenario; } 


//==================================
class UniOut_Sck : public Cv_Socket
{
  public:

    UniOut_Sck(Cv_Network* net) : Cv_Socket(0, net) { init(INIT, NULL); } 
    UniOut_Sck(int id, Cv_Network* net) : Cv_Socket(id, net) {}  
    ~UniOut_Sck() { init(CLEAN, NULL); }  

    int  tic() override; 
    int  init(int _phase, MData*) override;
    void remove(Cv_Entity*) override {}
    void react(Event* evt) override { setEvent(evt); tic(); clearEvent(); }
    int  get() override { return 0; }
    int  send(MsgData*); 
    int  send(MsgData&); // alias
    int  send(void*, int size); 
    int  get(MsgData*) override { return DONE; } // because pure virtual

  public: 
    Net* net(); 
    Entity* ent(); 
    Scenario* scen(); 

  private: 
// Declare here your private socket data

}; 

inline Net* UniOut_Sck::net() { return (Net*)Cv_Base::network; } 
inline Entity* UniOut_Sck::ent() { return (Entity*)entity; } 
inline Scenario* UniOut_Sck::scen() { return (Scenario*)cvCurrentScenario; } 
// Binds to the MsgData part of whatever is passed, so the receiving code has to rely on fields
// such as type and size to know the full message.
inline int UniOut_Sck::send(MsgData& data) { return send(&data); } 
inline int UniOut_Sck::send(void* msg, int size) { return Cv_Socket::send(msg, size); } 


//==================================
typedef struct {
   // Plain pointers with no constructor: a local AllLanSck starts with undefined values unless it
   // is zeroed, and destroying it does not delete the sockets.
   BcIn_Sck* BcIn; 
   BcOut_Sck* BcOut; 
   DisIn_Sck* DisIn; 
   DisOut_Sck* DisOut; 
   McIn_Sck* McIn; 
   McOut_Sck* McOut; 
   TcpIn_Sck* TcpIn; 
   TcpOut_Sck* TcpOut; 
   UniIn_Sck* UniIn; 
   UniOut_Sck* UniOut; 
} AllLanSck;



//**********************************
class DisMgr: public Cv_DisMgr 
{ 
  public: 
    virtual int  tic(); 
    // Returns void, unlike the init() of the sockets and PDUs, so failure cannot be reported
    // through the return value.
    virtual void init(int phase, MData*); 

};



//**********************************
class Pdu_EsIn : public Cv_Pdu
{
  public:

    // Ready for use straight away, with id 0; the id form below leaves INIT to its creator. Unlike
    // the sockets, a PDU is not given a network when it is built.
    Pdu_EsIn() : Cv_Pdu(0) { init(INIT, NULL); } 
    Pdu_EsIn(int id) : Cv_Pdu(id) {}  
    ~Pdu_EsIn() { init(CLEAN, NULL); }  

    int  init(int _phase, MData*) override;
    void remove(Cv_Entity*) override {}

  public: 
    Net* net(); 
    Entity* ent(); 
    Scenario* scen(); 

  private: 
// Declare here your private pdu data
// Put in Global all message declaration
// class MyMsg : public MsgData { }; 

}; 

inline Net* Pdu_EsIn::net() { return (Net*)Cv_Base::network; } 
inline Entity* Pdu_EsIn::ent() { return (Entity*)entity; } 
inline Scenario* Pdu_EsIn::scen() { return (Scenario*)cvCurrentScenario; } 


//**********************************
class Pdu_EsOut : public Cv_Pdu
{
  public:

    Pdu_EsOut() : Cv_Pdu(0) { init(INIT, NULL); } 
    Pdu_EsOut(int id) : Cv_Pdu(id) {}  
    // Runs CLEAN for both ways of construction, so it must also work when INIT never ran.
    ~Pdu_EsOut() { init(CLEAN, NULL); }  

    int  init(int _phase, MData*) override;
    void remove(Cv_Entity*) override {}

  public: 
    Net* net(); 
    Entity* ent(); 
    Scenario* scen(); 

  private: 
// Declare here your private pdu data
// Put in Global all message declaration
// class MyMsg : public MsgData { }; 

}; 

inline Net* Pdu_EsOut::net() { return (Net*)Cv_Base::network; } 
inline Entity* Pdu_EsOut::ent() { return (Entity*)entity; } 
inline Scenario* Pdu_EsOut::scen() { return (Scenario*)cvCurrentScenario; } 


//**********************************
class CigiMgr: public Cv_CigiMgr 
{ 
  public: 
    CigiMgr();
    ~CigiMgr();

    virtual int  tic(); 
    // The default of 1 is taken from the static type of the pointer used in the call, so an
    // override with a different default would behave differently through a CigiMgr pointer.
    virtual int  setHeader(int =1); 
    virtual int  standby(); 
    virtual int  sendBuffer(); 
    virtual void init(int phase, MData*); 

    Cv_Point* createPoint(MainType type, int id, MainType ptype, int pid);

  public: 
    CigiOutgoingMsg* OmsgPtr; 
    CigiIncomingMsg* ImsgPtr; 
    CigiIGCtrlV3_3 igCtrl; 

    int trace, ig_trace; 
    int initialized; 
// Declare here your data that your 
// Packets can use with ((CigiMgr*)cv_rtc->networks->cigi)-> suffix. 


  protected: 
    char* IGAddr; 
    int Port_H2IG;
    int Port_IG2H; 
    // This is a CigiNetwork held by value; inside this class the plain name network means this
    // member, not the Cv_Base::network pointer that the packet classes use.
    CigiNetwork network; 
    CigiHostSession* HostSn; 
    CigiSOFP*        pSOFP;
    CigiDefault*     pDefault; 
    // CIGI network message buffers and information   
    int recvLen; 
    int CigiInSz; 
    int CigiOutSz; 
    // A macro ignores class scope, so this name stays defined for everything that follows in a
    // file including this header.
    #define RECV_BUFFER_SIZE  32768 
    // Only a pointer, in contrast to CInBuf, so it must be given a buffer before anything is
    // written through it.
    unsigned char* pCigiOutBuf; 
    // Part of the object itself, so each CigiMgr takes more than 32 KB and is better not placed on
    // a small stack. Valid indexes run from 0 to 32767, and one receive must not ask for more than
    // 32768 bytes.
    unsigned char CInBuf[RECV_BUFFER_SIZE]; 
    PointTbl* getPointTbl();

  private:  
    int  initInterface(); 
    int  getMessages(); 
    int  initCigi(); 
    void closeLink(); 
    void handleException(int, const char*, const char*, int); 
}; 



//**********************************
class CigiPkt_RoverCtl : public Cv_CigiPkt
{
  public:

    // mgr is set to NULL before the body runs, so this INIT phase cannot rely on a manager; it
    // arrives later through setManager().
    CigiPkt_RoverCtl() : Cv_CigiPkt(0), mgr(NULL) { init(INIT, NULL); } 
    CigiPkt_RoverCtl(int id) : Cv_CigiPkt(id), mgr(NULL) {}  
    ~CigiPkt_RoverCtl() { init(CLEAN, NULL); }  

    int   tic() override; 
    void  react(Event*) override;
    int   init(int _phase, MData*) override;
    void  remove(Cv_Entity*) override {}
    void  setManager(Cv_CigiMgr*) override;

    // interface functions;
    void  setDefault() override;
    void  setUserData(UsrInterface*) override;
    const char* getDataModel();
    int   hasDataModel();

    Net*      net(); 
    Entity*   ent(); 
    Scenario* scen(); 
    Player*   ply(); 


  public: 
  private: 
  CigiMgr* mgr; 

// Declare here your interface data and the packet class
public:

   //CigiClassV3 pkt;

   //int myDefVar; //&&


// Declare below your methods
public:

private:
   void setupParams() {}
  public: // Interface Generated


}; 

inline Net* CigiPkt_RoverCtl::net() { return (Net*)Cv_Base::network; } 
inline Entity* CigiPkt_RoverCtl::ent() { return (Entity*)entity; } 
inline Scenario* CigiPkt_RoverCtl::scen() { return (Scenario*)cvCurrentScenario; } 
// Goes through cvCurrentScenario without a check, so a scenario must be current when this is
// called.
inline Player* CigiPkt_RoverCtl::ply() { return (Player*)scen()->ply(); }
// Stores the pointer without taking ownership; the manager has to outlive the packet's use of it.
inline void CigiPkt_RoverCtl::setManager(Cv_CigiMgr* ptr) { mgr = (CigiMgr*) ptr; }
// Goes together with hasDataModel() returning 0. If a model is ever supplied, both must change,
// and until then callers must not use this result as a string.
inline const char* CigiPkt_RoverCtl::getDataModel() { return NULL; }
inline int CigiPkt_RoverCtl::hasDataModel() { return 0; }
//*******************************


//==================================
typedef struct {
   CigiPkt_RoverCtl* RoverCtl; 
} AllCigiPkt;



//**********************************
class DdsMgr : public Cv_DdsMgr {};

const DdsTopicTbl* getDdsTopicTbl();
// The topic comes back as a base pointer, so its specific behaviour is reached through the virtual
// functions.
Cv_DdsTopic* createDdsTopic(int id);


//**********************************
class DdsTopic_tracks_in : public Cv_DdsTopic
{
  public:

    DdsTopic_tracks_in() : Cv_DdsTopic(0), mgr(NULL) { init(INIT, NULL); } 
    DdsTopic_tracks_in(int id) : Cv_DdsTopic(id), mgr(NULL) {}  
    ~DdsTopic_tracks_in() { init(CLEAN, NULL); }  

    int  tic() override; 
    // Overridden separately and returning int, so unlike the sockets an event here is not
    // automatically passed on to tic().
    int  react(Event*) override;
    int  init(int _phase, MData*) override;
    void remove(Cv_Entity*) override {}
    void setManager(Cv_DdsMgr*) override;
    Net*      net(); 
    Entity*   ent(); 
    Scenario* scen(); 
    Player*   ply();


  public: 
  private: 
  DdsMgr* mgr; 

  // The default applies to both constructors and takes effect before their bodies run, so INIT
  // already sees 0.
  int sent_ = 0;
}; 

inline Net* DdsTopic_tracks_in::net() { return (Net*)Cv_Base::network; } 
inline Entity* DdsTopic_tracks_in::ent() { return (Entity*)entity; } 
inline Scenario* DdsTopic_tracks_in::scen() { return (Scenario*)cvCurrentScenario; } 
inline Player* DdsTopic_tracks_in::ply() { return (Player*)scen()->ply(); }
inline void DdsTopic_tracks_in::setManager(Cv_DdsMgr* ptr) { mgr = (DdsMgr*) ptr; }


//**********************************
class DdsTopic_tracks_out : public Cv_DdsTopic
{
  public:

    DdsTopic_tracks_out() : Cv_DdsTopic(0), mgr(NULL) { init(INIT, NULL); } 
    // Leaves both INIT and the manager to the creator: init() and setManager() must each be called
    // before code that depends on them.
    DdsTopic_tracks_out(int id) : Cv_DdsTopic(id), mgr(NULL) {}  
    ~DdsTopic_tracks_out() { init(CLEAN, NULL); }  

    int  tic() override; 
    int  react(Event*) override;
    int  init(int _phase, MData*) override;
    void remove(Cv_Entity*) override {}
    void setManager(Cv_DdsMgr*) override;
    Net*      net(); 
    Entity*   ent(); 
    Scenario* scen(); 
    Player*   ply();


  public: 
  private: 
  DdsMgr* mgr; 

  // Belongs to this object alone; the incoming topic keeps a separate value under the same name.
  int sent_ = 0;
}; 

inline Net* DdsTopic_tracks_out::net() { return (Net*)Cv_Base::network; } 
inline Entity* DdsTopic_tracks_out::ent() { return (Entity*)entity; } 
inline Scenario* DdsTopic_tracks_out::scen() { return (Scenario*)cvCurrentScenario; } 
inline Player* DdsTopic_tracks_out::ply() { return (Player*)scen()->ply(); }
inline void DdsTopic_tracks_out::setManager(Cv_DdsMgr* ptr) { mgr = (DdsMgr*) ptr; }


#endif

