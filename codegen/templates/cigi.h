// The fixed text of the CIGI family (the manager CigiMgr in its stub and live forms, the packet
// classes), with its named slots (codegen/text/gen_template.h).
// A table row's leading tab is spelt "\t" ahead of the raw string.
#pragma once

// ---- a packet class "CigiPkt_<name>": its point rows, its declaration and bodies
constexpr const char kCigiLineEnd[] = R"(
)";

constexpr const char kCigiPointRow[] = "\t" R"({1, @type@, @id@, "@literal@", "", @ownerType@, @owner@ },
)";

constexpr const char kCigiClassRule[] = R"(

//**********************************
)";

// The second base lets the packet be handed to RegisterEventProcessor (kCigiPacketRegister) and
// receive OnPacketReceived. The text stops before the brace, which kCigiPacketConstructors opens
// for both kinds of class.
constexpr const char kCigiReceivingClassHead[] = R"(class CigiPkt_@name@ : public Cv_CigiPkt, public CigiBaseEventProcessor
)";

constexpr const char kCigiSendingClassHead[] = R"(class CigiPkt_@name@ : public Cv_CigiPkt
)";

// Only the default constructor runs init(INIT). The one taking an id, which the factory line
// kCigiFactoryCase uses, just clears mgr, so entity and data get their values when init is called
// with INIT. The class stays open until kCigiPacketAccessors closes it.
constexpr const char kCigiPacketConstructors[] = R"({
  public:

    CigiPkt_@name@() : Cv_CigiPkt(0), mgr(NULL) { init(INIT, NULL); } 
    CigiPkt_@name@(int id) : Cv_CigiPkt(id), mgr(NULL) {}  
    ~CigiPkt_@name@() { init(CLEAN, NULL); }  

)";

// A receiving packet works through OnPacketReceived alone. tic and react already have bodies here,
// so adding kCigiTicHead or kCigiPacketReact for the same class would define them twice.
constexpr const char kCigiReceivingDecl[] = R"(    virtual void OnPacketReceived(CigiBasePacket* packet); 
    int   tic() override { return DONE; } // not used
    void  react(Event*) override {} // not used
)";

// Declarations only: the bodies come from kCigiTicHead and kCigiPacketReact, and a sending class
// without them would not link.
constexpr const char kCigiSendingDecl[] = R"(    int   tic() override; 
    void  react(Event*) override;
)";

constexpr const char kCigiPacketDecl[] = R"(    int   init(int _phase, MData*) override;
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
)";

// Ownership varies: data points into the entity's model when an entity was found, otherwise to an
// object the packet allocated itself (kCigiFindData). Code that frees it has to tell the two
// apart, as kCigiOwnDataDelete does.
constexpr const char kCigiDataMember[] = R"(    @dm@* data;  // points to Entity DataModel
)";

// This switches the class to private, so kCigiInterfaceHead has to reopen the public part for
// whatever follows it.
constexpr const char kCigiManagerMember[] = R"(  private: 
  CigiMgr* mgr; 

)";

constexpr const char kCigiInterfaceHead[] = R"(  public: // Interface Generated
)";

// Closes the class, then defines the accessors inline outside it. scen() reads the global current
// scenario on each call instead of a stored pointer, and ply() goes through it, so ply() needs a
// scenario to be current.
constexpr const char kCigiPacketAccessors[] = R"(

}; 

inline Net* CigiPkt_@name@::net() { return (Net*)Cv_Base::network; } 
inline Entity* CigiPkt_@name@::ent() { return (Entity*)entity; } 
inline Scenario* CigiPkt_@name@::scen() { return (Scenario*)cvCurrentScenario; } 
inline Player* CigiPkt_@name@::ply() { return (Player*)scen()->ply(); }
inline void CigiPkt_@name@::setManager(Cv_CigiMgr* ptr) { mgr = (CigiMgr*) ptr; }
)";

// Alternative to kCigiDataModel: both define the same two functions, so a class takes exactly one
// of them.
constexpr const char kCigiNoDataModel[] = R"(inline const char* CigiPkt_@name@::getDataModel() { return NULL; }
inline int CigiPkt_@name@::hasDataModel() { return 0; }
)";

constexpr const char kCigiDataModel[] = R"(inline const char* CigiPkt_@name@::getDataModel() { return "@dmLiteral@"; }
inline int CigiPkt_@name@::hasDataModel() { return 1; }
)";

// The phases are separate if blocks split over several fragments. Each following phase fragment
// first closes the block before it, so INIT, RESET, CLEAN and the tail have to be joined in that
// order to keep the braces balanced.
constexpr const char kCigiPacketInitHead[] = R"(
//**********************************
int CigiPkt_@name@::init(int _phase, MData* _mdata)
{
  (void) _mdata;

)";

constexpr const char kCigiInitPhase[] = R"(  if (_phase == INIT) { 
      entity = NULL;
)";

// Belongs in the INIT block: the first RESET may delete data, which is harmless on NULL but not on
// an unset pointer.
constexpr const char kCigiDataNull[] = R"(   data = NULL;
)";

constexpr const char kCigiResetPhase[] = R"(  } // init
  if (_phase == RESET) {
)";

// Has to run before kCigiFindEntity overwrites entity, because the old value tells who owns data.
// Example: the first reset finds no entity and allocates data; the second sees entity NULL,
// deletes that object, then finds the entity and points into it; the third sees a non-null entity
// and leaves the entity's member alone.
constexpr const char kCigiOwnDataDelete[] = R"(   if (!entity) { delete data; data = NULL; }
)";

// The lookup by name is repeated at every reset, so the pointer follows the scenario that is
// current then.
constexpr const char kCigiFindEntity[] = R"(      entity = cvCurrentScenario->findEntity("@entityLiteral@"); 
)";

// Without an entity the packet gets a model object of its own, so its code can still use data.
// That object is the one kCigiOwnDataDelete frees.
constexpr const char kCigiFindData[] = R"(   if (entity) data = (@dm@*) genFindMember(entity, TT_DataModel, "@dmLiteral@"); 
   else data = new @dm@; 
)";

constexpr const char kCigiCleanPhase[] = R"(  } // reset
  if (_phase == CLEAN) {
)";

constexpr const char kCigiInitTail[] = R"(  } // clean
  return 0;
}

// ************************************************* 
)";

constexpr const char kCigiRule[] = R"(
//**********************************
)";

constexpr const char kCigiReceivedHead[] = R"(void CigiPkt_@name@::OnPacketReceived(CigiBasePacket* packet)
{
)";

// Leaves an int function open: the body needs a return, such as kCigiReturnDone or
// kCigiReturnAgain, before kCigiBodyEnd closes it.
constexpr const char kCigiTicHead[] = R"(int CigiPkt_@name@::tic()
{
)";

constexpr const char kCigiBodyEnd[] = R"(}

)";

// ---- the manager in its stub form
constexpr const char kCigiStubClass[] = R"(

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

)";

// The table holds just the closing row with a leading 0, so the stub manager offers no points.
constexpr const char kCigiStubCode[] = R"(PointTbl point_tbl_cgi[] = {{0, TT_Void, 0, "", "", TT_Void, 0}};

//**********************************
PointTbl*   CigiMgr::getPointTbl() { return point_tbl_cgi; }

)";

// ---- the manager in its live form: includes, the processors, CigiMgr with AllCigiPkt
constexpr const char kCigiIncludesHead[] = R"(// CIGI related includes 
// From CCL 
)";

constexpr const char kCigiSystemIncludes[] = R"(
#include <iostream> 
#include <time.h>
#include <list> 

#ifdef WIN32 
#include <conio.h>
#endif
)";

// The private fields share their names with the statics of kCigiSofTraceStatics, which hide them
// inside OnPacketReceived when that fragment is present.
constexpr const char kCigiSofpClass[] = R"(

//**********************************
class CigiSOFP: public CigiBaseEventProcessor 
{ 
  private: 
    time_t CheckTime, HoldTime; 
    int lframe; 

  public: 
    virtual void OnPacketReceived(CigiBasePacket* packet); 
}; 

)";

constexpr const char kCigiDefaultClass[] = R"(

//**********************************
class CigiDefault: public CigiBaseEventProcessor 
{ 
  public: 
    virtual void OnPacketReceived(CigiBasePacket* packet); 
}; 

)";

// The @digit@ slot picks the CIGI 3 minor version of the control packet's class. It has to agree
// with the digit given to SetCigiVersion and SetReaderCigiVersion in kCigiSessionMessages.
constexpr const char kCigiManagerClassHead[] = R"(

//**********************************
class CigiMgr: public Cv_CigiMgr 
{ 
  public: 
    CigiMgr();
    ~CigiMgr();

    virtual int  tic(); 
    virtual int  setHeader(int =1); 
    virtual int  standby(); 
    virtual int  sendBuffer(); 
    virtual void init(int phase, MData*); 

    Cv_Point* createPoint(MainType type, int id, MainType ptype, int pid);

  public: 
    CigiOutgoingMsg* OmsgPtr; 
    CigiIncomingMsg* ImsgPtr; 
    CigiIGCtrlV3_@digit@ igCtrl; 

    int trace, ig_trace; 
    int initialized; 
)";

// HostSn doubles as the "session exists" flag: setHeader and sendBuffer test it for NULL, so it
// must be NULL whenever no session is open.
constexpr const char kCigiManagerLink[] = R"(
  protected: 
    char* IGAddr; 
    int Port_H2IG;
    int Port_IG2H; 
    CigiNetwork network; 
    CigiHostSession* HostSn; 
)";

constexpr const char kCigiSofpMember[] = R"(    CigiSOFP*        pSOFP;
)";

// pCigiOutBuf is no buffer of the manager's own: PackageMsg sets it and FreeMsg gives it back.
// CInBuf is the manager's and is overwritten by each receive in getMessages.
constexpr const char kCigiManagerClassTail[] = R"(    CigiDefault*     pDefault; 
    // CIGI network message buffers and information   
    int recvLen; 
    int CigiInSz; 
    int CigiOutSz; 
    #define RECV_BUFFER_SIZE  32768 
    unsigned char* pCigiOutBuf; 
    unsigned char CInBuf[RECV_BUFFER_SIZE]; 
    PointTbl* getPointTbl();

  private:  
    int  initInterface(); 
    int  getMessages(); 
    int  initCigi(); 
    void closeLink(); 
    void handleException(int, const char*, const char*, int); 
}; 

)";

constexpr const char kCigiStructHead[] = R"(

//==================================
typedef struct {
)";

constexpr const char kCigiPacketMember[] = R"(   CigiPkt_@name@* @name@; 
)";

constexpr const char kCigiStructTail[] = R"(} AllCigiPkt;

)";

// ---- the Start-of-Frame processor
constexpr const char kCigiSofHead[] = R"(//**********************************  
void CigiSOFP::OnPacketReceived(CigiBasePacket* packet)
{ 
)";

// Function statics start at zero, which the test !HoldTime in kCigiSofTraceHead needs to recognise
// the first frame.
constexpr const char kCigiSofTraceStatics[] = R"(   static time_t HoldTime =0, CheckTime =0; 
   static int lframe =0; 
)";

// The cast relies on this processor being registered for the Start-of-Frame packet id only
// (kCigiSofpRegister). The stored database and mode are what the start-up and shutdown loops poll.
constexpr const char kCigiSofRead[] = R"(   CigiSOFV3_2* sof = (CigiSOFV3_2*)(packet); 
   cigi_mgr->ig_db = sof->GetDatabaseID(); 
   cigi_mgr->ig_mode = sof->GetIGMode(); 
)";

// The stamp counts ticks of ten microseconds, so dividing by 1e5 yields seconds: 250000 becomes
// 2.5.
constexpr const char kCigiSofTime[] = R"(   cigi_mgr->ig_time = sof->GetTimeStamp()/1e5; 
)";

// The start-up wait watches this number for progress, and setHeader sends it back to the image
// generator. It must be stored before the trace part, which computes the rate from it.
constexpr const char kCigiSofFrame[] = R"(   cigi_mgr->ig_frame = sof->GetFrameCntr(); 
)";

// The first frame only starts a window. Once at least 3 seconds have passed the rate is the frames
// gained over 3: from frame 100 to frame 280 gives 180/3 = 60 Hz. The block stays open for the
// optional kCigiSofTraceRate, and kCigiSofTraceTail closes it.
constexpr const char kCigiSofTraceHead[] = R"(   // trace part 
   time(&CheckTime); 
   if (!HoldTime) time(&HoldTime), lframe = cigi_mgr->ig_frame; 
   else if (CheckTime - HoldTime >= 3) { 
      cigi_mgr->sof_freq = (cigi_mgr->ig_frame - lframe)/3.f; 
)";

constexpr const char kCigiSofTraceRate[] = R"(      fprintf(fout, "IG ->Control: %.1f Hz\n", cigi_mgr->sof_freq); 
)";

constexpr const char kCigiSofTraceTail[] = R"(      lframe = cigi_mgr->ig_frame; 
      HoldTime = CheckTime; 
   } 
)";

constexpr const char kCigiSofTraceFrame[] = R"(   fprintf(fout, "IG ->SOF: ig:%d, db: %d, mode: %d\n", cigi_mgr->ig_frame, cigi_mgr->ig_db, cigi_mgr->ig_mode); 
)";

constexpr const char kCigiSofEnd[] = R"(} 

)";

// ---- CigiMgr::init, closeLink, initCigi, getMessages, setHeader, standby, sendBuffer, tic,
// initInterface, the factory
constexpr const char kCigiManagerInitHead[] = R"(//********************************** 
void CigiMgr::init(int phase, MData* data) 
{ 
   if (phase == INIT) { 
      // Link all packets to the manager
      for (int i=0; i<nb(); i++) { 
        Cv_CigiPkt* pkt = get(i); 
        pkt->setManager(this); 
      } 
      // Initiate the AllCigi structures
)";

// These pointers must be set before initCigi runs, since it registers them as event processors.
constexpr const char kCigiPacketBinding[] = R"(      cigi.@name@ = (CigiPkt_@name@*) cigi_mgr->find("@literal@");
)";

// A repeated INIT leaves an open link alone, while a failed initCigi closes it and leaves
// initialized false, so the next INIT tries again. STOP and CLEAN ask for Standby every 33 ms
// until the image generator reports mode 0 or 5 seconds pass, about 150 rounds. Clearing
// initialized makes a CLEAN after STOP skip this. The base class's init runs last, in every phase.
constexpr const char kCigiManagerInitTail[] = R"(
   if (!initialized) { 
         int ok = initInterface(); 
         if (ok) { 
           // Reset the image generator 
           initialized = initCigi(); 
           if (!initialized) closeLink(); 
         } 
         else { 
            const char* str = "CIGI will not work!\nCannot initInterface()\n"; 
            fputs(str, stdout); 
            if (fout) fputs(str, fout); 
            error = 1; 
         } 
      }
   } 
   else 
   if (phase == RESET) { 
      nb_pkt = 0; 
   } 
   else
   if (phase == STOP || 
       phase == CLEAN) { 
      // shut down the network 
      if (initialized) { 
         float ltime = 0; 
         while (ltime < 5) { 
           getMessages(); 
           Sleep(33); 
           ltime += 0.033; 
           if (cigi_mgr->ig_mode == 0) break; 
           else 
           setHeader(CigiBaseIGCtrl::Standby); 
           sendBuffer();
         } 
         closeLink(); 
         puts("Having closed CIGI sockets"); 
         initialized = false; 
      } 
   } 

   Cv_CigiMgr::init(phase, data); 
)";

// Also called after a failed start and from the destructor, so it must cope with a session that
// does not exist: deleting NULL does nothing, and the tail resets each pointer so that a second
// call deletes nothing twice.
constexpr const char kCigiCloseLinkHead[] = R"(//********************************** 
void CigiMgr::closeLink() 
{ 
   network.closeSocket(); 
   delete HostSn; 
)";

constexpr const char kCigiSofpDelete[] = R"(   delete pSOFP; 
   pSOFP = NULL; 
)";

// OmsgPtr and ImsgPtr are cleared but not deleted, since they refer to objects inside the session
// that has just been deleted.
constexpr const char kCigiCloseLinkTail[] = R"(   delete pDefault; 
   pDefault = NULL; 
   HostSn = NULL; 
   OmsgPtr = NULL; 
   ImsgPtr = NULL; 
} 

)";

// A socket that fails to open returns before anything is allocated. Any false result makes
// CigiMgr::init call closeLink.
constexpr const char kCigiInitCigiHead[] = R"(//********************************** 
int CigiMgr::initCigi()
{ 
   int err_status = 0; 
   (void) err_status; 

   /* open sockets to CIGI */ 
   // hostemu-ip-addr, hostemu-socket, local-socket 
   printf("Initializing ports to CIGI:\n"); 
   printf("%s: Host -> %d -> IG -> %d -> Host\n", IGAddr, Port_H2IG, Port_IG2H);
   bool netstatus = network.openSocket(IGAddr, 
                             Port_H2IG, 
                             Port_IG2H); 

   if ( !netstatus ) { 
      printf("Could not connect to CIGI IG server\n"); 
      return false; 
   }
   else {
      printf("Successfully connected to CIGI IG server\n");
   }

   HostSn   = new CigiHostSession(1, 32768, 2, 32768); 
   pDefault = new CigiDefault; 
)";

constexpr const char kCigiSofpNew[] = R"(   pSOFP    = new CigiSOFP; 
)";

// Both message managers belong to HostSn, so the stored pointers are valid only until closeLink
// deletes it. The processors are registered here, before the first getMessages, so that incoming
// packets find their handlers.
constexpr const char kCigiSessionMessages[] = R"(   CigiOutgoingMsg &Omsg = HostSn->GetOutgoingMsgMgr(); 
   CigiIncomingMsg &Imsg = HostSn->GetIncomingMsgMgr(); 

   OmsgPtr = &Omsg; 
   ImsgPtr = &Imsg; 

   HostSn->SetCigiVersion(3,@digit@);  
   HostSn->SetSynchronous(@synchronous@); 

   Imsg.SetReaderCigiVersion(3,@digit@); 
   Imsg.UsingIteration(false); 

   // register default handler 
   Imsg.RegisterEventProcessor(0, (CigiBaseEventProcessor*) pDefault); 

   // register message handler 
)";

constexpr const char kCigiSofpRegister[] = R"(   Imsg.RegisterEventProcessor(CIGI_SOF_PACKET_ID_V3, (CigiBaseEventProcessor*) pSOFP); 
)";

// The cast shifts the pointer to the packet's second base, which works only because receiving
// classes derive from CigiBaseEventProcessor and are fully declared by this point. A sending
// packet has no such base and must not get this line.
constexpr const char kCigiPacketRegister[] = R"(   Imsg.RegisterEventProcessor(@identifier@, (CigiBaseEventProcessor*) cigi.@name@); 
)";

// Messages already waiting are drained before mode, database and frame are reset. Ready means the
// frame number was seen to grow: with readings 0, 41, 43 the second round only stores 41 and the
// third succeeds. The synchronous flag is off during the wait and restored before the failure
// return, so both outcomes leave it as it was. BeginMsg has to precede the first header queued.
constexpr const char kCigiWaitForFrames[] = R"(
   getMessages(); 

   cigi_mgr->ig_mode = -1; 
   cigi_mgr->ig_db = -1; 

   cigi_mgr->ig_frame = 0; 

   puts("Waiting for IG Ready..."); 
   int last_frame = 0;  
   int sync_mode = cv_rtc->networks->cigi->db->synchrone; 
   cv_rtc->networks->cigi->db->synchrone = false; // getMessage may call sendBuffer 

   int ig_ready = false; 
   float waited = 0; 
   while (waited < @startupWait@) 
   { 
      getMessages(); 
      if (last_frame && cigi_mgr->ig_frame > last_frame) { ig_ready = true; break; } 
      last_frame = cigi_mgr->ig_frame; 
      Sleep(33); 
      waited += 0.033; 
   } 
   cv_rtc->networks->cigi->db->synchrone = sync_mode; // restore above change

   if (!ig_ready) { 
      puts("No image generator answered: going on without CIGI"); 
      return false; 
   } 

   // initialize the IG Control 
   OmsgPtr->BeginMsg(); 
   igCtrl.SetDatabaseID(@dbNumber@); 
   igCtrl.SetTimeStampValid(@stampValid@); 
   igCtrl.SetSmoothingEn(@smoothingOff@);

   printf("Operate IG (@synchronous@) with database @dbNumber@\n"); 
)";

// The else governs only setHeader; sendBuffer runs on every round that does not break. Each round
// thus repeats the Operate request with the wanted database until the image generator reports that
// database and mode 1. After the loop only the mode decides: below 1 the start fails and the link
// is closed.
constexpr const char kCigiWaitForIg[] = R"(   while (cstime < @startupWait@) { 
     getMessages(); 
     Sleep(33); 
     cstime += 0.033; 
     if (cigi_mgr->ig_db == @dbNumber@ 
         && cigi_mgr->ig_mode == 1) break; 
     else 
     setHeader(CigiBaseIGCtrl::Operate);  
     sendBuffer(); 
   } 
   if (cigi_mgr->ig_mode < 1) { 
      puts("IG failed to initialize! May not work."); 
      return false; 
   }
)";

// The variant without waiting: one Operate header goes out and the answer is not checked.
constexpr const char kCigiOperate[] = R"(   setHeader(CigiBaseIGCtrl::Operate);
   sendBuffer(); 
)";

// The database number was a start-up request; headers built from here on carry 0 instead.
constexpr const char kCigiInitCigiTail[] = R"(   igCtrl.SetDatabaseID(0); 

   return true; 
} 

)";

// Drains the network until recv returns nothing, and gives the number of messages processed or -1
// after a CigiException. Handlers run inside ProcessIncomingMsg, so the ig_ values are up to date
// when this returns. The closing return is in kCigiSetHeaderHead, which leaves room for the trace
// line.
constexpr const char kCigiMessagesHead[] = R"(//********************************** 
void CigiMgr::handleException(int code, const char *what, const char *fileName, int line)
{ 
 fprintf(stderr, "CigiMgr error: %d (%s) in %s at line %d", code, what, fileName, line);
} 

//********************************** 
int CigiMgr::getMessages() 
{ 
   // Process the received packets 
   /* process incoming CIGI message - this should be short */ 
   int nb = 0; 
   do { 
      CigiInSz = network.recv(CInBuf, RECV_BUFFER_SIZE); 
      if ( CigiInSz > 0 ) { 
         try { 
            ImsgPtr->ProcessIncomingMsg((unsigned char *)CInBuf,CigiInSz); 
            nb++; 
         } 
         catch( CigiException &theException ) { 
            std::cout << "ProcessIncomingMsg() - Exception: " << theException.what() << std::endl; 
            return -1; 
         } 
      }  
      else break; 
   } while (CigiInSz); 
)";

constexpr const char kCigiMessagesTrace[] = R"(   if (nb) fprintf(fout, "Processed %d messages from IG\n", nb); 
)";

// hdr_set allows one control header per outgoing message: a second call before sendBuffer returns
// 0 and its mode is ignored, so the first mode wins. The last received frame number is echoed in
// both frame fields; after a Start-of-Frame with 120, both hold 120.
constexpr const char kCigiSetHeaderHead[] = R"(   return nb; 
} 

//********************************** 
int CigiMgr::setHeader(int mode) 
{ 
   if (!HostSn) return 0; 
   if (hdr_set) return 0; 
   host_frame++; 
   // Default settings 
   igCtrl.SetIGMode((CigiBaseIGCtrl::IGModeGrp)mode);
   igCtrl.SetFrameCntr(ig_frame);
   igCtrl.SetLastRcvdIGFrame(ig_frame);
)";

// The inverse of kCigiSofTime: seconds times 1e5, so 2.5 s is sent as 250000 ticks.
constexpr const char kCigiHeaderTime[] = R"(   igCtrl.SetTimeStamp(cstime*1e5); // microseconds
)";

// The fields must be filled before the packet is queued. The flag makes sendBuffer transmit even
// when no other packet is waiting.
constexpr const char kCigiHeaderEnqueue[] = R"(
   // Enqueue the IGCtrl 
   *OmsgPtr << igCtrl; 

   hdr_set = true; 
)";

// The ~ delimiter is needed because the format string ends in )" and would close a plain raw
// string. The static key limits the trace to headers whose sum of mode and database number differs
// from the last one printed.
constexpr const char kCigiHeaderTrace[] = R"~(   // trace 
   static int last_key = -1; 
   int key = igCtrl.GetIGMode() + igCtrl.GetDatabaseID(); 
   if (key != last_key) { 
     char str[100]; 
     sprintf(str, "IG_Control ig_mode(%d) db(%d) ig_frame(%d) host_frame(%d)", 
             igCtrl.GetIGMode(), igCtrl.GetDatabaseID(), igCtrl.GetFrameCntr(), host_frame); 
     fputs(str, fout); 
     puts(str);  
     last_key = key; 
   } 
)~";

// standby does one full exchange: read, queue a header, send. Without a session, sendBuffer just
// drops the counters, so packets counted while the link is down do not pile up. With neither
// packets nor a header queued it sends nothing and returns 0.
constexpr const char kCigiSendBufferHead[] = R"(   return 1; 
} 

//********************************** 
int CigiMgr::standby() 
{ 
   if (!initialized) return 0; 
   getMessages(); 
   setHeader(CigiBaseIGCtrl::Operate);  
   sendBuffer();  
   return 1; 
} 

//********************************** 
int CigiMgr::sendBuffer() 
{ 
   int sentBytes =0;
   if (!HostSn) { nb_pkt = 0; hdr_set = 0; return 0; } 
   // Send the queued packets  
   // Do packaging here to Package msg 
   if (nb_pkt || hdr_set) { 
      try { 
         OmsgPtr->PackageMsg(&pCigiOutBuf, CigiOutSz); 
      } 
      catch( CigiException &theException ) {
         std::cout << "PackageMsg - Exception: " << theException.what() << std::endl; 
       return 0; 
      } 
      //OmsgPtr->UpdateIGCtrl(pCigiOutBuf, CInBuf); 

      sentBytes = network.send(pCigiOutBuf, CigiOutSz); 
)";

// The count adds one for the control header: three packets are reported as 4.
constexpr const char kCigiSendTrace[] = R"(      if (0) { // put 1 for trace 
         char str[60]; 
         snprintf(str, sizeof str, "Sending CIGI Message: (%d bytes) %d packets", sentBytes, nb_pkt+1); 
         fputs(str, fout); 
         puts(str); 
      } 
)";

// FreeMsg has to come after the send, because pCigiOutBuf points into the message being released.
// Clearing hdr_set lets the next setHeader queue a new header. tic itself only receives.
constexpr const char kCigiSendBufferTail[] = R"(      OmsgPtr->FreeMsg(); 
   } 

   nb_pkt = 0; 
   hdr_set = 0; 
   return sentBytes; 
} 

//**********************************  
int CigiMgr::tic() 
{ 
   if (!initialized) return AGAIN; 
 rcvd_pkts += getMessages(); 
)";

// The ~ delimiter is needed here too: the cast before the address literal contains )". IGAddr
// points at a string literal, so it must be neither modified nor freed. The text ends inside
// createCigiPkt, ready for the kCigiFactoryCase lines.
constexpr const char kCigiInitInterfaceHead[] = R"~(   return AGAIN; 
} 

//********************************** 
// Initialize interface to CIGI 
int CigiMgr::initInterface()
{  
   int ok = 1; 

   //set default values 
   Port_H2IG = @hostPort@; 
   Port_IG2H = @igPort@; 
   IGAddr = (char*)"@addressLiteral@";

   CigiInSz = 0; 
   return ok;  
} 

//**********************************
const CigiPktTbl* getCigiPktTbl()
{
  return cgi_pkt_tbl;
}

//**********************************
Cv_CigiPkt* createCigiPkt(int id, Cv_Network* net)
{
  (void) net; 
)~";

constexpr const char kCigiFactoryCase[] = R"(  if (id == @id@) return new CigiPkt_@name@(@id@);
)";

// An id without a case gives NULL, so callers have to check the result.
constexpr const char kCigiFactoryEnd[] = R"(  return NULL;
}

)";

// ---- the point class, the default processor, the constructor and destructor; the globals and
// the tables
constexpr const char kCigiPointCode[] = R"(

//**********************************
PointTbl* CigiMgr::getPointTbl()
{
  return point_tbl_cgi; 
}



//**********************************
Cv_Point* CigiMgr::createPoint(MainType type, int id, MainType ptype, int pid)
{
  Cgi_PntDef* pt; 

  pt = new Cgi_PntDef(type, id, ptype, pid);
  pt->sel_func = id; 
  return pt;
}

//**********************************
Cgi_PntDef::Cgi_PntDef(int type, int id, int ptype, int pid) :
    Cv_Point(type, id, ptype, pid),
    sel_func(id)
{
}

//**********************************
int Cgi_PntDef::cond()
{
  switch (sel_func) {
)";

// Reached when the point's id has no case or its case does not return: the condition is then
// false, while accept in kCigiAcceptTail defaults to true.
constexpr const char kCigiCondTail[] = R"(  }
  return false;
}

//**********************************
int Cgi_PntDef::accept(void* param)
{
  (void) param;
  switch (sel_func) {
)";

constexpr const char kCigiAcceptTail[] = R"(  }
  return true;
}

)";

// Clearing the pointers here lets closeLink run even if no session was ever opened. The
// constructor also publishes the manager through cigi_mgr, which the Start-of-Frame processor
// uses. CigiDefault discards what it receives.
constexpr const char kCigiManagerConstructor[] = R"(//**********************************  
void CigiDefault::OnPacketReceived(CigiBasePacket* packet)
{ 
   (void) packet; 
} 

//********************************** 
CigiMgr::CigiMgr() 
{ 
   initialized = false; 
   trace = @trace@; 
   ig_trace = @igTrace@; 
   cigi_mgr = this; 
   OmsgPtr = NULL; 
   ImsgPtr = NULL; 
   HostSn = NULL; 
   pDefault = NULL; 
@sofp@} 

)";

// After a STOP or CLEAN that closed the link, this second closeLink finds only NULL pointers to
// delete.
constexpr const char kCigiManagerDestructor[] = R"(//**********************************  
CigiMgr::~CigiMgr() 
{ 
   closeLink(); 
} 

)";

// Being global, cigi starts zeroed, so its packet pointers are NULL until the manager's INIT binds
// them.
constexpr const char kCigiGlobals[] = R"(AllCigiPkt cigi;
CigiMgr* cigi_mgr =NULL;
)";

constexpr const char kCigiBlankLines[] = R"(

)";

constexpr const char kCigiPacketReact[] = R"(
//**********************************
void CigiPkt_@name@::react(Event* evt)
{
  (void) evt;
}

)";

constexpr const char kCigiPacketTableHead[] = R"(

//==================================
CigiPktTbl cgi_pkt_tbl[] = {
)";

constexpr const char kCigiTableRow[] = "\t" R"({1, @id@, "@literal@" },
)";

// The leading 0 marks the end, where packet rows start with 1, so the table needs no separate
// count.
constexpr const char kCigiTableEnd[] = "\t" R"({0, 0, "" }
};

)";

constexpr const char kCigiPointTableHead[] = R"(PointTbl point_tbl_cgi[] = {
)";

constexpr const char kCigiPointTableEnd[] = "\t" R"({0, TT_Void, 0, "", "", TT_Void, 0}
};

)";

// Hooks the two functions defined in kCigiInitInterfaceHead into the table; the names have to
// match those definitions.
constexpr const char kCigiEntries[] = R"(   table.getCigiPktTbl = getCigiPktTbl; 
   table.createCigiPkt = createCigiPkt; 
)";
// ---- the default texts of the manager's code blocks
constexpr const char kCigiIncludeDefault[] = R"(// Declare here CIGI #include

)";

constexpr const char kCigiVariablesDefault[] = R"(// Declare here your data that your 
// Packets can use with CGI: suffix. 

)";

// The switch reads phase, the parameter name of CigiMgr::init; the packets' init calls it _phase,
// so this text would not compile there.
constexpr const char kCigiCallbackDefault[] = R"(// Callback part
// function udata() (returning void*) can be used.

switch (phase) {

  case INIT: { 
  } break;

  case RESET: {
  } break;

  case CLEAN: {
  } break;

}
)";

constexpr const char kCigiRuntimeDefault[] = R"(// Runtime function called at every cycle

)";

constexpr const char kCigiReturnDone[] = R"(  return DONE; 
)";

constexpr const char kCigiReturnAgain[] = R"(  return AGAIN; 
)";

// CigiMgr's constructor: the generated Start-of-Frame processor's pointer.
constexpr const char kCigiSofpNull[] = R"(   pSOFP = NULL; 
)";

