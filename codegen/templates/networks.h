// The fixed text of the network family (the networks container's class Net, the LAN sockets, the
// DIS PDUs, the HLA manager's fixed lines), with its named slots (codegen/text/gen_template.h).
// A table row's leading tab is spelt "\t" ahead of the raw string.
#pragma once

// ---- the LAN sockets: a socket class "<name>_Sck" and its bodies
constexpr const char kNetBlankLines[] = R"(

)";

// The class stays open so declarations and user members can follow; kNetSocketAccessors closes it.
// The default constructor runs init(INIT) itself, while the id constructor, the one
// kNetSocketFactoryCase uses, does not.
constexpr const char kNetSocketClassHead[] = R"(

//==================================
class @name@_Sck : public Cv_Socket
{
  public:

    @name@_Sck(Cv_Network* net) : Cv_Socket(0, net) { init(INIT, NULL); } 
    @name@_Sck(int id, Cv_Network* net) : Cv_Socket(id, net) {}  
    ~@name@_Sck() { init(CLEAN, NULL); }  

    int  tic() override; 
    int  init(int _phase, MData*) override;
    void remove(Cv_Entity*) override {}
)";

// react makes the event available for the length of one tic, then clears it. Declaring any send
// here hides the base's overloads of that name, so the raw (void*, int) form is redeclared and
// forwarded in kNetSocketSendAliases.
constexpr const char kNetSocketSendingDecl[] = R"(    void react(Event* evt) override { setEvent(evt); tic(); clearEvent(); }
    int  get() override { return 0; }
    int  send(MsgData*); 
    int  send(MsgData&); // alias
    int  send(void*, int size); 
    int  get(MsgData*) override { return DONE; } // because pure virtual
)";

// Both get overloads are only declared here; their bodies come from kNetSocketReceivingTic and
// kNetSocketGetMsgHead.
constexpr const char kNetSocketReceivingDecl[] = R"(    void react(Event* evt) override { setEvent(evt); tic(); clearEvent(); }
    int  get() override;
    int  get(MsgData*) override;
)";

// The accessors a socket class and a PDU class declare.
constexpr const char kNetAccessorsDecl[] = R"(
  public: 
    Net* net(); 
    Entity* ent(); 
    Scenario* scen(); 

  private: 
)";

// The leading brace ends the class opened by kNetSocketClassHead. The casts are unchecked: net()
// relies on the network being the Net that createNetwork builds.
constexpr const char kNetSocketAccessors[] = R"(}; 

inline Net* @name@_Sck::net() { return (Net*)Cv_Base::network; } 
inline Entity* @name@_Sck::ent() { return (Entity*)entity; } 
inline Scenario* @name@_Sck::scen() { return (Scenario*)cvCurrentScenario; } 
)";

// The reference form ends in send(MsgData*), so its message gets the source id too. The raw form
// goes straight to the base and gets none.
constexpr const char kNetSocketSendAliases[] = R"(inline int @name@_Sck::send(MsgData& data) { return send(&data); } 
inline int @name@_Sck::send(void* msg, int size) { return Cv_Socket::send(msg, size); } 
)";

constexpr const char kNetSocketInitHead[] = R"(
//**********************************
int @name@_Sck::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata; 

)";

// Fits both kNetSocketInitHead and kNetPduInitHead, which leave their function open for user code.
constexpr const char kNetInitTail[] = R"(  return 0;
}
)";

constexpr const char kNetSocketTicHead[] = R"(//**********************************
int @name@_Sck::tic() 
{
)";

// Ends the tic opened by kNetSocketTicHead, then defines send. The source id is written into the
// caller's message before the base sends it, so msg must not be null. The Cv_Socket:: qualifier
// keeps the call from recursing.
constexpr const char kNetSocketSendBody[] = R"(   return AGAIN;
}

//**********************************
int @name@_Sck::send(MsgData* msg)
{
  msg->source = net()->db->lan.sourceId(); 
  return Cv_Socket::send(msg); 
}

)";

// A receiving socket's tic finishes at once with DONE; the user's code goes in get(), left open
// here.
constexpr const char kNetSocketReceivingTic[] = R"(//**********************************
int @name@_Sck::tic() 
{
  return DONE;
}

//**********************************
int @name@_Sck::get()
{
)";

// This line or kNetReturnDone gives get() its result. Neither closes the function: the brace comes
// with the next piece.
constexpr const char kNetReturnAgain[] = R"(   return AGAIN;
)";

constexpr const char kNetReturnDone[] = R"(   return DONE;
)";

// The first brace closes get(), so this piece must follow that body and its return line.
constexpr const char kNetSocketGetMsgHead[] = R"(}

//**********************************
int @name@_Sck::get(MsgData* msg)
{
)";

// The body for a socket with no code for the message form; kNetBodyEnd still has to close it.
constexpr const char kNetSocketGetMsgUnused[] = R"(  (void) msg; 
  return DONE;
)";

constexpr const char kNetBodyEnd[] = R"(}

)";

// ---- the LAN manager: AllLanSck, lan, its bindings in Net::init, socket_tbl and createSocket
constexpr const char kNetStructHead[] = R"(

//==================================
typedef struct {
)";

// A socket named Radio gives "Radio_Sck* Radio;", so the name must be a valid C++ identifier.
constexpr const char kNetLanMember[] = R"(   @name@_Sck* @name@; 
)";

constexpr const char kNetLanStructTail[] = R"(} AllLanSck;

)";

// A definition, not an extern declaration. As a global, its pointers start null and stay so until
// the kNetLanBinding lines run.
constexpr const char kNetLanGlobal[] = R"(AllLanSck lan;
)";

// The lookup goes by the quoted name, so @literal@ must match the text in the socket's table row
// and be valid inside a C string. The cast to the socket's class is unchecked.
constexpr const char kNetLanBinding[] = R"(    lan.@name@ = (@name@_Sck*) findSocket("@literal@");
)";

constexpr const char kNetSocketTableHead[] = R"(

//==================================
SocketTbl socket_tbl[] = {
)";

// For id 3 and the name Radio the row is {1, 3, "Radio" }. The leading 1 sets it apart from the
// closing row, which starts with 0.
constexpr const char kNetTableRow[] = "\t" R"({1, @id@, "@literal@" },
)";

// The closing row also keeps the array from being empty when there are no sockets. Its name is
// NULL, whereas kNetTableEnd uses an empty string.
constexpr const char kNetSocketTableEnd[] = "\t" R"({0, 0, NULL }
};

)";

constexpr const char kNetSocketFactoryHead[] = R"(//**********************************
const SocketTbl* getSocketTbl()
{
  return socket_tbl;
}

//**********************************
Cv_Socket* createSocket(int id, Cv_Network* net)
{
)";

// The id must equal the one in the table row. Each case returns at once, so with a duplicate id
// the first one wins.
constexpr const char kNetSocketFactoryCase[] = R"(  if (id == @id@) return new @name@_Sck(@id@, net);
)";

// Without any case neither parameter is used; the casts prevent compiler warnings.
constexpr const char kNetSocketFactoryUnused[] = R"(  (void) id; (void) net; 
)";

// An id that matched no case falls through to NULL, so callers must expect it.
constexpr const char kNetFactoryEnd[] = R"(  return NULL;
}

)";

constexpr const char kNetSocketEntries[] = R"(   table.getSocketTbl = getSocketTbl; 
   table.createSocket = createSocket; 
)";

// ---- the DIS PDUs: a PDU class "Pdu_<name>"; the DIS manager in its stub and live forms
constexpr const char kNetPduClass[] = R"(

//**********************************
class Pdu_@name@ : public Cv_Pdu
{
  public:

    Pdu_@name@() : Cv_Pdu(0) { init(INIT, NULL); } 
    Pdu_@name@(int id) : Cv_Pdu(id) {}  
    ~Pdu_@name@() { init(CLEAN, NULL); }  

    int  init(int _phase, MData*) override;
    void remove(Cv_Entity*) override {}
)";

constexpr const char kNetPduAccessors[] = R"(}; 

inline Net* Pdu_@name@::net() { return (Net*)Cv_Base::network; } 
inline Entity* Pdu_@name@::ent() { return (Entity*)entity; } 
inline Scenario* Pdu_@name@::scen() { return (Scenario*)cvCurrentScenario; } 
)";

constexpr const char kNetPduInitHead[] = R"(
//**********************************
int Pdu_@name@::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata; 

)";

// Shares its name with the live class, so createNetwork's "new DisMgr" compiles with either, but
// only one may be emitted. This init does not call the base's.
constexpr const char kNetDisStubClass[] = R"(

//**********************************
class DisMgr: public Cv_DisMgr 
{ 
  public: 
    ~DisMgr() {} 
    virtual int  tic() { return AGAIN; } 
    virtual void init(int phase, MData*) { (void) phase; }
};

)";

constexpr const char kNetDisClass[] = R"(

//**********************************
class DisMgr: public Cv_DisMgr 
{ 
  public: 
    virtual int  tic(); 
    virtual void init(int phase, MData*); 

};

)";

constexpr const char kNetPduTableHead[] = R"(

//==================================
PduTbl pdu_tbl[] = {
)";

constexpr const char kNetTableEnd[] = "\t" R"({0, 0, "" }
};

)";

// The base's init runs before the phase branches. createPdu is left open for its cases; net goes
// unused because a PDU's constructor takes just the id.
constexpr const char kNetDisBodies[] = R"(//********************************** 
void DisMgr::init(int phase, MData* data) 
{ 
  Cv_DisMgr::init(phase, data); 

  if (phase == INIT) { 
  } 
  else
  if (phase == CLEAN) { 
  } 
} 

//********************************** 
int DisMgr::tic() 
{ 
  return AGAIN; 
} 

//**********************************
const PduTbl* getPduTbl()
{
  return pdu_tbl;
}

//**********************************
Cv_DisPdu* createPdu(int id, Cv_Network* net)
{
  (void) net; 
)";

// The result is returned as Cv_DisPdu*, so Cv_Pdu must be that type or derive from it.
constexpr const char kNetPduFactoryCase[] = R"(  if (id == @id@) return new Pdu_@name@(@id@);
)";

constexpr const char kNetPduEntries[] = R"(   table.getPduTbl = getPduTbl; 
   table.createPdu = createPdu; 
)";

// ---- the HLA manager: the entry hooks, the stubs, the version macros and adapter includes,
// fed_tbl and createFederate, the time query in Net::init
constexpr const char kNetFederateHooks[] = R"(   table.federateState = CorvaneAmbassadorState; 
   table.federateExit = CorvaneAmbassadorExit; 
   table.federateReset = CorvaneAmbassadorReset; 
)";

// Defines the functions that kNetFederateHooks assigns, so those lines still link without a
// federation. It cannot be combined with kNetFederateFactoryHead, which defines the same two
// functions. The table here is NULL, not an empty table with a closing row.
constexpr const char kNetFederateStubs[] = R"(Cv_FedItem* createFederate(int id, Cv_Network* net) { (void) id; (void) net; return NULL; }
const FedTbl* getFederateTbl() { return NULL; }

void CorvaneAmbassadorInit() {}
void CorvaneAmbassadorExit() {}
void CorvaneAmbassadorStop() {}
void CorvaneAmbassadorReset() {}
void CorvaneAmbassadorState(int) {}
void CorvaneAmbassadorReflect(int) {}
void CorvaneAmbassadorExport(Cv_Entity*) {}

)";

// The macro affects just the text after it, so it must precede any include that tests it.
constexpr const char kNetHlaDefines[] = R"(typedef unsigned char octet;

#define HLA_ENABLED
)";

constexpr const char kNetHlaIostream[] = R"(

#include <iostream>  
)";

constexpr const char kNetFederateTableHead[] = R"(

//==================================
FedTbl fed_tbl[] = {
)";

constexpr const char kNetFederateFactoryHead[] = R"(//**********************************
const FedTbl* getFederateTbl()
{
  return fed_tbl;
}

//**********************************
Cv_FedItem* createFederate(int id, Cv_Network* net)
{
  (void) net; 
)";

// @cls@ is the whole class name, with no suffix added; the class needs a constructor from an int
// and Cv_FedItem as a base.
constexpr const char kNetFederateFactoryCase[] = R"(  if (id == @id@) return new @cls@(@id@);
)";

// queryGALT fills _rtiTime, and the if block stays open: kNetGaltMicroseconds or kNetGaltSeconds
// must follow to set the clock and close it. The cv_amb test skips the query when there is no
// ambassador.
constexpr const char kNetGaltQuery[] = R"(   if (_phase == START && cv_amb) { 
      cv_amb->_rtiAmbassador->queryGALT(cv_amb->_rtiTime);
)";

// Here queryGALT returns the time instead of filling an argument, so it is copied into _rtiTime
// first. The block is complete and takes no closing piece.
constexpr const char kNetGalt1516[] = R"(   if (_phase == START && cv_amb) { 
      cv_amb->_rtiTime.setTo(*cv_amb->_rtiAmbassador->queryGALT()); 
      genRtcSetTime(cv_amb->_rtiTime.getSeconds()); 
   } 
)";

constexpr const char kNetFederateEntries[] = R"(   table.getFederateTbl = getFederateTbl; 
   table.createFederate = createFederate; 
)";

// ---- the networks container: the class Net, Net::init, createNetwork, Net::tic and the entry
// line
constexpr const char kNetSocketsInclude[] = R"(#include "cv_sockets.h"
)";

constexpr const char kNetLineEnd[] = R"(
)";

// The constructor does not run init, but the destructor runs it with CLEAN; that call resolves to
// Net's own init.
constexpr const char kNetClass[] = R"(//==================================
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
)";

// The base handles each phase first, so the code placed after it works on a network the base has
// already processed.
constexpr const char kNetInitHead[] = R"(

//**********************************
int Net::init(int _phase, MData* _mdata) 
{ 
   Cv_Network::init(_phase, _mdata); 

)";

// Net's init returns 1, unlike the 0 of sockets and PDUs. DisMgr and CigiMgr must both be defined
// before createNetwork, which attaches one of each.
constexpr const char kNetInitEndAndFactory[] = R"(   return 1; 
} 

//**********************************
Cv_Network* createNetwork()
{
   Cv_Network* network = new Net(0); 

   network->dis  = new DisMgr; 
   network->cigi = new CigiMgr; 

   return network; 
}

)";

constexpr const char kNetTicHead[] = R"(//**********************************
int Net::tic()
{
)";

// Runs the ambassador once per network tic, and is skipped while cv_amb is null.
constexpr const char kNetTicRuntime[] = R"(   if (cv_amb) cv_amb->runtime();
)";

constexpr const char kNetTicTail[] = R"(   return AGAIN;
}

)";

constexpr const char kNetNetworkEntry[] = R"(   table.createNetwork = createNetwork; 
)";
// Closes kNetGaltQuery's block, converting the time with hlaSeconds before setting the clock.
constexpr const char kNetGaltMicroseconds[] = R"(      genRtcSetTime(hlaSeconds(cv_amb->_rtiTime.getTime())); 
   } 
)";

// The alternative ending for kNetGaltQuery: getTime's value is passed on without conversion.
constexpr const char kNetGaltSeconds[] = R"(      genRtcSetTime(cv_amb->_rtiTime.getTime()); 
   } 
)";

