

/*
 * Binds the net_exchange database to the engine: tables and factories turn numeric ids into
 * sockets, packets, topics, scenarios and entities, and generatedEngine() gathers them in one
 * struct of pointers. A table row and its factory share an id, so both must change together.
 * Net::init() and CigiMgr::init() store objects found by name in the globals lan and cigi. CigiMgr
 * also runs the link with the image generator (IG): init() opens it, getMessages() feeds status to
 * CigiSOFP, and setHeader() then sendBuffer() answer. Entity constructors rely on two buildFrom()
 * methods, which put the entity into a scenario and push an event about it.
 */
#include "./net_exchange_hdr.h"
#include "basic_dyn.h"
#include "array.cpp"

extern Cv_RTC* cv_rtc;

// Bound during static initialization, so preferences() has to deliver a usable object before
// main() starts.
Preferences& prefs = *preferences();

OpenGlLib* hmi_draw = NULL;
// Holds one typed pointer per socket. Net::init() fills it, so the pointers are NULL until then.
AllLanSck lan;
AllCigiPkt cigi;
// Set by the CigiMgr constructor to the newest instance. CigiSOFP writes the IG status through it,
// so a manager must exist before any packet is processed.
CigiMgr* cigi_mgr =NULL;
const char* curr_db = "net_exchange";

// These macros expand to names looked up at the place of use: udata() compiles only where a
// variable called _mdata is in scope, as in a function with that parameter. Both data macros give
// NULL when there is no event or message, so test the result before using it.
#define udata() (_mdata?_mdata->data:NULL) 
#define edata() (gEvent()?gEvent()->data:NULL) 
#define ename() (gEvent()?gEvent()->name:NULL) 
#define _udata(x) (x*)udata() // simplifier 
#define _edata(x) (x*)edata() // simplifier 
#define owner() _owner 
#define from()  _from 
#define to()    _to 
#define group() _group 
#define graph() cv_rtc->graphs // Cv_GraphMgr* 
#define pattern() cv_rtc->patterns // Cv_PatternMgr* 
#define terrain() scen()->terrain // Cv_Terrain* 
#define cTerrain() cvCurrentScenario->terrain.db // TerrainRep* 



//**********************************
void Cv_SqlDb::init() {}
void Cv_SqlDb::create() {}
void Cv_SqlDb::clean() {}



//==================================
RoutineTbl routine_tbl[] = {
	{0, 0, "", "" }
};

//**********************************
Cv_PlanPoint* createPlanPoint(int id, Cv_Entity* owner)
{
  (void) id; (void) owner; 
  return NULL;
}

// ==================================== 
void hud_display() {} 
void hmi_display() {} 
void hmi_reshape(int width, int height) { (void) width; (void) height; } 
void hmi_mouse(int button, int state, int x, int y) { (void) button; (void) state; (void) x; (void) y; } 
void hmi_motion(int x, int y) { (void) x; (void) y; } 
void hmi_passive_motion(int x, int y) { (void) x; (void) y; } 
void hmi_wheel(int delta, int x, int y) { (void) delta; (void) x; (void) y; } 
void hmi_keyboard(unsigned char ch, int x, int y) { (void) ch; (void) x; (void) y; } 


//==================================
const SpriteTbl sprite_tbl[] = {
	{0, 0, SP_Void, 0, 0, NULL }
};



//==================================
Cv_Sprite* createSprite(const SpriteTbl& def, Sprite* obj)
{
   (void) def; (void) obj; 
   return NULL;
}

//================================== 
BOOL WINAPI myCtrlHandler(DWORD dwCtrlType) 
{ 
   (void) dwCtrlType; 
   // Returning true tells Windows that the event is handled, so Ctrl+C no longer ends the process
   // through the default handler. On a console close event Windows still terminates the process
   // afterwards.
   return true; 
} 

//================================== 
void autorun()
{
   // Windows runs the handler on a thread of its own, so code added to myCtrlHandler must not
   // assume that it runs on the main thread.
   SetConsoleCtrlHandler(myCtrlHandler, true); 

   // Create the HLA root manager and connect to the federation if specified 
   if (cv_rtc && cv_rtc->networks) cv_rtc->networks->sockets.connect(); 

   // The batch flag lives in shared memory, so it can be written only once the runtime and its
   // shared block exist; otherwise the step is skipped.
   if (cv_rtc && cv_rtc->rtc_shm) wordStore(&cv_rtc->rtc_shm->batch, genStartsBatch()); 

   genApplyOptions(); 

}

//================================== 
Database* getDatabase()
{
   return genDatabase();
}

//================================== 
const char* getDatabasePath()
{
  return "<database>/net_exchange"; 
}

//================================== 
const char* getRuntimePath()
{
  // The environment is read on the first call only, and later changes to the variable are not
  // seen. The result belongs to the environment or is a literal, so callers must not free or
  // modify it.
  static const char* rtpath = getenv("CORVANE_RT_DIR"); 
  // Only an unset variable gets the fallback. A variable that is set but empty is returned as it
  // is.
  if (!rtpath) { 
     rtpath = "<install>/Runtime";
  } 
  return rtpath; 
}

//================================== 
const char* getRuntimePath(const char* file)
{
  return strAdd(getRuntimePath(), "/", file); 
}

//================================== 
int standalone(int rt)
{
  (void) rt; 
  return false;
}

//================================== 
int autostart()
{
  return false;
}

//================================== 
void processGraphics(GphItem* gph)
{
   (void) gph; 
}

//================================== 
int rtEntPoolSize()
{
  return 100;
}

//================================== 
const char* getSnapshotPath()
{
  // Cached on the first call in the same way as getRuntimePath(), with its own variable and
  // fallback folder.
  static const char* snpath = getenv("CORVANE_SNAP_DIR"); 
  if (!snpath) { 
     snpath = "<install>/Data/Snap";
  } 
  return snpath; 
}

//================================== 
int sgEvtPoolSize(const char* mode)
{
   // The pool size depends on the process mode: "sim" gets 50, "gui" gets 10, and another mode
   // string gets 0.
   if (SAMESTR(mode, "sim")) return 50;
   if (SAMESTR(mode, "gui")) return 10;
   return 0;
}

//==================================
MapFeatureMgr* createFeature(const char* name)
{
  // The accepted names form a closed list, and each goes to the same factory. A new feature kind
  // needs its own line here, or the caller receives NULL.
  if (SAMESTR(name, "Points")) return genCreateFeature(name);
  if (SAMESTR(name, "Paths")) return genCreateFeature(name);
  if (SAMESTR(name, "Trajectories")) return genCreateFeature(name);
  if (SAMESTR(name, "Special_Zones")) return genCreateFeature(name);
  if (SAMESTR(name, "Search_Patterns")) return genCreateFeature(name);
  return NULL;
}


//==================================
SpriteMgr* createSprite(const char* name)
{
  (void) name; 
  return NULL;
}



//==================================
const BatchTableRow batch_tbl[] = {
	{0, 0, "" }
};



//==================================
ScenarioTableRow scenario_tbl[] = {
	{1, 101, "Basic" },
	{0, 0, "" }
};

//==================================
const PointRow Entity::point_tbl_104[] = {
	{0, TT_Void, 0, "", "", TT_Void, 0}
};

// Holds just the closing row, whose first field is 0. Real rows would have to go before it.
// Entity::getPointTbl() chooses between this table and point_tbl_104 by entity id.
const PointRow Entity::point_tbl_105[] = {
	{0, TT_Void, 0, "", "", TT_Void, 0}
};

const PointRow Player::point_tbl_103[] = {
	{0, TT_Void, 0, "", "", TT_Void, 0}
};





//==================================
const LogicTableRow logic_tbl[] = {
	{0, 0, "" }
};

//**********************************
Cv_Logic* createLogic(int id)
{
  (void) id;
  return NULL;
}





//==================================
const KnowledgeTableRow knowledge_tbl[] = {
	{0, 0, "" }
};

//**********************************
Cv_Knowledge* createKnowledge(int id)
{
  (void) id;
  return NULL;
}



//==================================
const BhvTreeTableRow btree_tbl[] = {
	{0, 0, "" }
};

//**********************************
Cv_BhvNode* createBhvNode(int id)
{
  (void) id;
  return NULL;
}





//==================================
const ModelTableRow model_tbl[] = {
	{0, 0, "" }
};

//**********************************
Cv_Model* createModel(int id)
{
  (void) id;
  return NULL;
}

//**********************************
Cv_DataModel* createDataModel(int id)
{
   Cv_DataModel* found = NULL;
   (void) id;
   return found;
}

//**********************************
Cv_Component* createComponent(int id)
{
   Cv_Component* found = NULL;
   (void) id;
   return found;
}





//==================================
const GraphTableRow graph_tbl[] = {
	{0, 0, "" }
};



//**********************************
const GraphTableRow* getGraphTbl() { return graph_tbl; }

//==================================
class Cv_GenGraph : public Cv_Graph
{
  public:
    Cv_GenGraph(int id): Cv_Graph(id) {}
    Cv_Curves* createCurves(int id) override;
};

//**********************************
Cv_Graph* createGraph(int id)
{
  // The id is not checked against graph_tbl: every id yields a new heap object, so a wrong id does
  // not show up as NULL here. Its createCurves() returns NULL for every id.
  return new Cv_GenGraph(id);
}

//**********************************
Cv_Curves* Cv_GenGraph::createCurves(int id)
{
  (void) id;
  return NULL;
}





//==================================
const PatternTableRow pattern_tbl[] = {
	{0, 0, "" }
};



//**********************************
const PatternTableRow* getPatternTbl() { return pattern_tbl; }

//==================================
class Cv_GenPattern : public Cv_Pattern
{
  public:
    Cv_GenPattern(int id): Cv_Pattern(id) {}
    Cv_Formation* createFormation(int id) override;
};

//**********************************
Cv_Pattern* createPattern(int id)
{
  // Works like createGraph(): each id gives a new object, and that object has no formations to
  // create.
  return new Cv_GenPattern(id);
}

//**********************************
Cv_Formation* Cv_GenPattern::createFormation(int id)
{
  (void) id; 
  return NULL;
}



//**********************************
int Net::init(int _phase, MData* _mdata) 
{ 
   // The base class handles the phase first and the lookups follow. They run in every phase, so
   // lan is refreshed on each call.
   Cv_Network::init(_phase, _mdata); 

    // The casts are unchecked, so their types rest on three places agreeing. For example, "BcIn"
    // is row 111 in socket_tbl, createSocket(111) builds a BcIn_Sck, and this line casts to
    // BcIn_Sck. Renaming or renumbering a socket means changing all three.
    lan.BcIn = (BcIn_Sck*) findSocket("BcIn");
    lan.BcOut = (BcOut_Sck*) findSocket("BcOut");
    lan.DisIn = (DisIn_Sck*) findSocket("DisIn");
    lan.DisOut = (DisOut_Sck*) findSocket("DisOut");
    lan.McIn = (McIn_Sck*) findSocket("McIn");
    lan.McOut = (McOut_Sck*) findSocket("McOut");
    lan.TcpIn = (TcpIn_Sck*) findSocket("TcpIn");
    lan.TcpOut = (TcpOut_Sck*) findSocket("TcpOut");
    lan.UniIn = (UniIn_Sck*) findSocket("UniIn");
    lan.UniOut = (UniOut_Sck*) findSocket("UniOut");
   return 1; 
} 

//**********************************
Cv_Network* createNetwork()
{
   Cv_Network* network = new Net(0); 

   // The network receives its protocol managers here, before it is handed to the engine.
   // Constructing CigiMgr also points the global cigi_mgr at this instance.
   network->dis  = new DisMgr; 
   network->cigi = new CigiMgr; 

   return network; 
}



//==================================
SocketTbl socket_tbl[] = {
	{1, 111, "BcIn" },
	{1, 110, "BcOut" },
	{1, 115, "DisIn" },
	{1, 114, "DisOut" },
	{1, 109, "McIn" },
	{1, 108, "McOut" },
	{1, 113, "TcpIn" },
	{1, 112, "TcpOut" },
	{1, 107, "UniIn" },
	{1, 106, "UniOut" },
	{0, 0, NULL }
};



//==================================
PduTbl pdu_tbl[] = {
	{1, 117, "EsIn" },
	{1, 116, "EsOut" },
	{0, 0, "" }
};



//==================================
CigiPktTbl cgi_pkt_tbl[] = {
	{1, 121, "RoverCtl" },
	{0, 0, "" }
};

// The last two columns tie a point to its parent: point 122 belongs to the CIGI packet with id
// 121, the RoverCtl row of cgi_pkt_tbl. The row starting with 0 closes the table.
PointTbl point_tbl_cgi[] = {
	{1, TT_EPoint, 122, "RoverCtl", "", TT_CigiPkt, 121 },
	{0, TT_Void, 0, "", "", TT_Void, 0}
};



//==================================
DdsTopicTbl dds_topic_tbl[] = {
	{1, 120, "tracks_in" },
	{1, 119, "tracks_out" },
	{0, 0, "" }
};

//**********************************
const SocketTbl* getSocketTbl()
{
  return socket_tbl;
}

//**********************************
Cv_Socket* createSocket(int id, Cv_Network* net)
{
  // Each id must match a row of socket_tbl, for example {1, 113, "TcpIn"} and TcpIn_Sck(113). An
  // id without a line here gives NULL.
  if (id == 111) return new BcIn_Sck(111, net);
  if (id == 110) return new BcOut_Sck(110, net);
  if (id == 115) return new DisIn_Sck(115, net);
  if (id == 114) return new DisOut_Sck(114, net);
  if (id == 109) return new McIn_Sck(109, net);
  if (id == 108) return new McOut_Sck(108, net);
  if (id == 113) return new TcpIn_Sck(113, net);
  if (id == 112) return new TcpOut_Sck(112, net);
  if (id == 107) return new UniIn_Sck(107, net);
  if (id == 106) return new UniOut_Sck(106, net);
  return NULL;
}

//********************************** 
void DisMgr::init(int phase, MData* data) 
{ 
  // The base class runs for every phase. The branches below are places for extra work on INIT and
  // CLEAN and do nothing now.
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
  // The ids are those of pdu_tbl: 117 is EsIn and 116 is EsOut. The network argument plays no part
  // in the choice.
  if (id == 117) return new Pdu_EsIn(117);
  if (id == 116) return new Pdu_EsOut(116);
  return NULL;
}

Cv_FedItem* createFederate(int id, Cv_Network* net) { (void) id; (void) net; return NULL; }
const FedTbl* getFederateTbl() { return NULL; }

// These hooks have empty bodies because no federate is defined. The State, Exit and Reset ones
// still go into the engine table, which gives the engine a function to call in each of those
// slots.
void CorvaneAmbassadorInit() {}
void CorvaneAmbassadorExit() {}
void CorvaneAmbassadorStop() {}
void CorvaneAmbassadorReset() {}
void CorvaneAmbassadorState(int) {}
void CorvaneAmbassadorReflect(int) {}
void CorvaneAmbassadorExport(Cv_Entity*) {}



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
  // The id is used unchanged as the selector, whereas Entity and Player first map the point ids of
  // copied entities back to the original ones.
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
  // With no cases in the switch, the condition is false for every point. A point with a condition
  // would need a case for its sel_func.
  switch (sel_func) {
  }
  return false;
}

//**********************************
int Cgi_PntDef::accept(void* param)
{
  (void) param;
  // The default is the opposite of cond(): a value is accepted unless a case for its sel_func
  // decides otherwise.
  switch (sel_func) {
  }
  return true;
}

//**********************************  
void CigiSOFP::OnPacketReceived(CigiBasePacket* packet)
{ 
   // The downcast is unchecked. It holds because initCigi() registers this handler for
   // CIGI_SOF_PACKET_ID_V3 alone, with the reader set to version 3.3.
   CigiSOFV3_2* sof = (CigiSOFV3_2*)(packet); 
   // These three fields are how the rest of the class learns the state of the IG. The waiting
   // loops in initCigi() and the shutdown loop in init() poll them after each getMessages().
   cigi_mgr->ig_db = sof->GetDatabaseID(); 
   cigi_mgr->ig_mode = sof->GetIGMode(); 
   cigi_mgr->ig_frame = sof->GetFrameCntr(); 
} 

//**********************************  
void CigiDefault::OnPacketReceived(CigiBasePacket* packet)
{ 
   (void) packet; 
} 

//********************************** 
CigiMgr::CigiMgr() 
{ 
   // A new manager starts with no link. The session pointers below must be NULL because
   // closeLink() deletes some of them, and the destructor calls it even if no link was ever
   // opened.
   initialized = false; 
   trace = 0; 
   ig_trace = 0; 
   // Registers this instance for the packet handlers, which have no pointer of their own to the
   // manager. A second manager would take over the global.
   cigi_mgr = this; 
   OmsgPtr = NULL; 
   ImsgPtr = NULL; 
   HostSn = NULL; 
   pDefault = NULL; 
   pSOFP = NULL; 
} 

//**********************************  
CigiMgr::~CigiMgr() 
{ 
   // If the link is closed already, the deletes in closeLink() have no effect, since it leaves
   // those pointers NULL.
   closeLink(); 
} 

//********************************** 
void CigiMgr::init(int phase, MData* data) 
{ 
   // INIT links the packets and opens the link, RESET clears the packet count but keeps the
   // session, and STOP or CLEAN puts the IG in standby and closes the link.
   if (phase == INIT) { 
      // Link all packets to the manager
      for (int i=0; i<nb(); i++) { 
        Cv_CigiPkt* pkt = get(i); 
        pkt->setManager(this); 
      } 
      // Initiate the AllCigi structures
      cigi.RoverCtl = (CigiPkt_RoverCtl*) cigi_mgr->find("RoverCtl");

   // A repeated INIT keeps an open link. If the previous attempt failed, initialized is still
   // false and the connection is tried again.
   if (!initialized) { 
         int ok = initInterface(); 
         if (ok) { 
           // Reset the image generator 
           initialized = initCigi(); 
           // initCigi() can fail after it has opened the socket and created the session, so the
           // cleanup for all its failure returns is done here.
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
         // Asks for standby until the IG reports mode 0, for at most about 5 seconds. Each pass
         // adds 0.033, so 152 passes are the limit (151 * 0.033 = 4.983). Only the sleeps are
         // counted, so the real time can be longer.
         float ltime = 0; 
         while (ltime < 5) { 
           // Reading comes first because ig_mode changes only while received packets are
           // processed. Without it the test below would keep seeing an old mode.
           getMessages(); 
           Sleep(33); 
           ltime += 0.033; 
           if (cigi_mgr->ig_mode == 0) break; 
           else 
           setHeader(CigiBaseIGCtrl::Standby); 
           sendBuffer();
         } 
         // Comes after the loop, since closing the link deletes the session that the standby
         // messages need.
         closeLink(); 
         puts("Having closed CIGI sockets"); 
         // Turns tic() and standby() into no-ops and lets a later INIT open the link again.
         initialized = false; 
      } 
   } 

   // The base class runs last here, unlike in Net::init() and DisMgr::init(). On STOP and CLEAN
   // the exchange with the IG is therefore over before the base class acts.
   Cv_CigiMgr::init(phase, data); 
// Callback part
// function udata() (returning void*) can be used.

switch (phase) {

  case INIT: { 
  } break;

  case RESET: {
  } break;

  case CLEAN: {
  } break;

}
} 

//********************************** 
void CigiMgr::closeLink() 
{ 
   network.closeSocket(); 
   // The session goes before the two event processors registered with it, so it does not outlive
   // objects that it refers to.
   delete HostSn; 
   delete pSOFP; 
   pSOFP = NULL; 
   delete pDefault; 
   pDefault = NULL; 
   HostSn = NULL; 
   // Both pointers refer to message managers inside HostSn. They are cleared but not deleted,
   // because deleting the session has already ended their life.
   OmsgPtr = NULL; 
   ImsgPtr = NULL; 
} 

//********************************** 
int CigiMgr::initCigi()
{ 
   // Opens the link in stages: socket, session and handlers, a wait for a running frame counter,
   // then a request for Operate mode. It returns true only if the IG reaches that mode. A failure
   // return leaves its resources to the caller, and init() then calls closeLink().
   int err_status = 0; 
   (void) err_status; 

   /* open sockets to CIGI */ 
   // hostemu-ip-addr, hostemu-socket, local-socket 
   printf("Initializing ports to CIGI:\n"); 
   printf("%s: Host -> %d -> IG -> %d -> Host\n", IGAddr, Port_H2IG, Port_IG2H);
   // The address and ports come from initInterface(), which must have run before. With its values
   // the host sends to port 8004 and receives on port 8005.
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
   pSOFP    = new CigiSOFP; 
   CigiOutgoingMsg &Omsg = HostSn->GetOutgoingMsgMgr(); 
   CigiIncomingMsg &Imsg = HostSn->GetIncomingMsgMgr(); 

   // getMessages() and sendBuffer() work through these pointers, so they must be set before the
   // first exchange below. They remain valid as long as HostSn exists.
   OmsgPtr = &Omsg; 
   ImsgPtr = &Imsg; 

   HostSn->SetCigiVersion(3,3);  
   HostSn->SetSynchronous(false); 

   // The reader version has to match the version set on the session, since it governs how incoming
   // packets are decoded.
   Imsg.SetReaderCigiVersion(3,3); 
   Imsg.UsingIteration(false); 

   // register default handler 
   Imsg.RegisterEventProcessor(0, (CigiBaseEventProcessor*) pDefault); 

   // register message handler 
   Imsg.RegisterEventProcessor(CIGI_SOF_PACKET_ID_V3, (CigiBaseEventProcessor*) pSOFP); 

   // Drains what is already waiting on the socket. The resets that follow then discard the status
   // it carried, so leftovers from an earlier run do not count as an answer. The handlers must be
   // registered by now.
   getMessages(); 

   // The value -1 stands for "not reported yet". It fails the later tests for mode 1 and database
   // 7 until a real status packet arrives.
   cigi_mgr->ig_mode = -1; 
   cigi_mgr->ig_db = -1; 

   cigi_mgr->ig_frame = 0; 

   puts("Waiting for IG Ready..."); 
   int last_frame = 0;  
   // Saved so that it can be put back after the wait. This path needs cv_rtc, its network and the
   // CIGI db record to exist.
   int sync_mode = cv_rtc->networks->cigi->db->synchrone; 
   cv_rtc->networks->cigi->db->synchrone = false; // getMessage may call sendBuffer 

   int ig_ready = false; 
   float waited = 0; 
   // Waits about 1 second, at most 31 passes of 0.033, for the IG to show that it is running.
   while (waited < 1) 
   { 
      getMessages(); 
      // One status packet is not enough: the counter must rise between two passes. If the passes
      // see frames 0, 120 and 122, the second only stores 120, because last_frame was 0, and the
      // third succeeds because 122 > 120. A frozen counter therefore ends in the timeout.
      if (last_frame && cigi_mgr->ig_frame > last_frame) { ig_ready = true; break; } 
      last_frame = cigi_mgr->ig_frame; 
      Sleep(33); 
      waited += 0.033; 
   } 
   // Placed before the test of ig_ready, so the setting is restored on failure as well as on
   // success.
   cv_rtc->networks->cigi->db->synchrone = sync_mode; // restore above change

   // A missing IG is not fatal. The link is closed by init(), initialized stays false, and tic()
   // then returns without touching the network.
   if (!ig_ready) { 
      puts("No image generator answered: going on without CIGI"); 
      return false; 
   } 

   // initialize the IG Control 
   OmsgPtr->BeginMsg(); 
   // The requested database number. The loop below waits until the IG reports the same number, so
   // the two values must be changed together.
   igCtrl.SetDatabaseID(7); 
   igCtrl.SetTimeStampValid(false); 
   igCtrl.SetSmoothingEn(false);

   printf("Operate IG (Asynchronous) with database 7\n"); 
   // Repeats the Operate request, reading the status before each test. The loop ends early when
   // the IG reports both database 7 and mode 1; otherwise it ends when cstime reaches 1.
   while (cstime < 1) { 
     getMessages(); 
     Sleep(33); 
     cstime += 0.033; 
     if (cigi_mgr->ig_db == 7 
         && cigi_mgr->ig_mode == 1) break; 
     else 
     setHeader(CigiBaseIGCtrl::Operate);  
     sendBuffer(); 
   } 
   // Only the mode decides success. With mode 1 but a different database the link is accepted,
   // while -1 (no status) and 0 are failures.
   if (cigi_mgr->ig_mode < 1) { 
      puts("IG failed to initialize! May not work."); 
      return false; 
   }
   // igCtrl is reused for later headers, and setHeader() does not touch the database field. From
   // here on headers carry 0, so the request for database 7 is not repeated.
   igCtrl.SetDatabaseID(0); 

   return true; 
} 

//********************************** 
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
   // Reads until the socket has nothing more to give, so one call can process several messages.
   // The loop relies on recv() returning 0 or less when no data is waiting.
   do { 
      CigiInSz = network.recv(CInBuf, RECV_BUFFER_SIZE); 
      if ( CigiInSz > 0 ) { 
         try { 
            // Calls the registered event processors before it returns, so ig_mode, ig_db and
            // ig_frame are up to date once getMessages() is done. ImsgPtr must be set, which is
            // the case between initCigi() and closeLink().
            ImsgPtr->ProcessIncomingMsg((unsigned char *)CInBuf,CigiInSz); 
            nb++; 
         } 
         catch( CigiException &theException ) { 
            std::cout << "ProcessIncomingMsg() - Exception: " << theException.what() << std::endl; 
            // A decoding error ends the call at once with -1, and messages still waiting are left
            // for the next call.
            return -1; 
         } 
      }  
      else break; 
   } while (CigiInSz); 
   // Counts received buffers, not packets: one buffer can hold several CIGI packets.
   return nb; 
} 

//********************************** 
int CigiMgr::setHeader(int mode) 
{ 
   if (!HostSn) return 0; 
   // Allows one IG control header per outgoing message. Until sendBuffer() clears the flag,
   // further calls return 0 and leave the queued header and its mode unchanged.
   if (hdr_set) return 0; 
   host_frame++; 
   // Default settings 
   igCtrl.SetIGMode((CigiBaseIGCtrl::IGModeGrp)mode);
   igCtrl.SetFrameCntr(ig_frame);
   igCtrl.SetLastRcvdIGFrame(ig_frame);
// User setting of the IG Control message
// Use igCtrl variable (class CigiIGCtrlVx); 


   // Enqueue the IGCtrl 
   *OmsgPtr << igCtrl; 

   // Also makes sendBuffer() transmit when no other packet is queued, which is how the bare mode
   // requests in init() and initCigi() get out.
   hdr_set = true; 
   return 1; 
} 

//********************************** 
int CigiMgr::standby() 
{ 
   // Does one full exchange on an open link: read the status, queue a header, send it. The mode it
   // asks for is Operate, not Standby.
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
   // Without a session nothing can be sent. The counters are still cleared, so packets counted
   // while the link was down do not trigger a later send.
   if (!HostSn) { nb_pkt = 0; hdr_set = 0; return 0; } 
   // Send the queued packets  
   // Do packaging here to Package msg 
   if (nb_pkt || hdr_set) { 
      try { 
         // Sets pCigiOutBuf and CigiOutSz to the finished message. The buffer belongs to the
         // message manager, so it must not be deleted here.
         OmsgPtr->PackageMsg(&pCigiOutBuf, CigiOutSz); 
      } 
      catch( CigiException &theException ) {
         std::cout << "PackageMsg - Exception: " << theException.what() << std::endl; 
       return 0; 
      } 
      //OmsgPtr->UpdateIGCtrl(pCigiOutBuf, CInBuf); 

      sentBytes = network.send(pCigiOutBuf, CigiOutSz); 
      // Has to follow the send, because it gives back the buffer that pCigiOutBuf points to.
      OmsgPtr->FreeMsg(); 
   } 

   // Starts a new message cycle: setHeader() can queue a header again.
   nb_pkt = 0; 
   hdr_set = 0; 
   return sentBytes; 
} 

//**********************************  
int CigiMgr::tic() 
{ 
   // Without a link there are no message managers to read from, so this test must stay ahead of
   // getMessages().
   if (!initialized) return AGAIN; 
 rcvd_pkts += getMessages(); 
   static int ticks = 0; 
   // Prints the status on every tenth call made with an open link: calls 10, 20, 30 and so on. The
   // counter is a static local, so all instances share it.
   if (++ticks % 10 == 0) { 
      printf("CIGI ig_mode=%d ig_db=%d ig_frame=%d\n", (int) ig_mode, ig_db, ig_frame); 
      fflush(stdout); 
   } 
   return AGAIN; 
} 

//********************************** 
// Initialize interface to CIGI 
int CigiMgr::initInterface()
{  
   int ok = 1; 

   //set default values 
   Port_H2IG = 8004; 
   Port_IG2H = 8005; 
   // Points to a string literal with the const cast away, so the text must not be modified or
   // freed through IGAddr.
   IGAddr = (char*)"127.0.0.1";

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
  // The id must match the row in cgi_pkt_tbl. CigiMgr::init() later looks the packet up by the
  // name "RoverCtl" and casts it to this class.
  if (id == 121) return new CigiPkt_RoverCtl(121);
  return NULL;
}


//**********************************
void CigiPkt_RoverCtl::react(Event* evt)
{
  (void) evt;
}

//**********************************
const DdsTopicTbl* getDdsTopicTbl()
{
  return dds_topic_tbl;
}

//**********************************
Cv_DdsTopic* createDdsTopic(int id)
{
  // The ids are those of dds_topic_tbl: 120 is tracks_in and 119 is tracks_out. Other ids give
  // NULL.
  if (id == 120) return new DdsTopic_tracks_in(120);
  if (id == 119) return new DdsTopic_tracks_out(119);
  return NULL;
}


//**********************************
int DdsTopic_tracks_in::react(Event* evt)
{
  (void) evt;
  return 0;
}


//**********************************
int DdsTopic_tracks_out::react(Event* evt)
{
  (void) evt;
  return 0;
}

//**********************************
const BatchTableRow* getBatchTbl() { return batch_tbl; }

//**********************************
Cv_Batch* createBatch(int id)
{
  (void) id; 
  return NULL;
}



//**********************************
ScenarioTableRow* getScenarioTbl() { return scenario_tbl; }


//**********************************
Scenario* createScenario(int id)
{
  // The id is not compared with scenario_tbl, so every id yields a new Scenario.
  return new Scenario(id);
}

//**********************************
Scenario::~Scenario()
{
  // Inside a destructor a virtual call does not reach classes derived from Scenario, so a subclass
  // would have to do its own cleanup.
  init(CLEAN, NULL);
}

//**********************************
Cv_Entity* Scenario::createPlayer(int id)
{
  // Maps a scenario id to the id of its player: scenario 101 ("Basic") gets player 103.
  // Player::getPointTbl() tests for that same 103.
  if (id == 101) return new Player(TT_Player, 103);
  return NULL;
}

//**********************************
Cv_Base* Player::createPoint(int type, int id, int ptype, int pid)
{
  int lid = id; 
  Ent_PntDef* pt; 

  // A copied player has points with ids of their own, while sel_func must hold the id of the point
  // they were copied from. The new point therefore keeps id as its identity and receives lid as
  // its selector.
  if (copied) {  // get the original point 
    lid = genOriginalPointId(this, id);  // use original id 
  }

  pt = new Ent_PntDef(type, id, ptype, pid);
  // Replaces the value that the constructor took from id. The two differ only for copied players.
  pt->sel_func = lid; 
  return pt;
}

//**********************************
const PointRow* Player::getPointTbl()
{
  if (isId(103)) return point_tbl_103;
  return NULL;
}

//**********************************
Cv_Entity* Scenario::createEntity(const char* base_cl, const char* catalog, WCoord& pos, const char* name)
{
  // "Entity" is the only class name known here. This overload and the cloning one pass the new
  // object through genBuilt(), because building from a catalog or a base can fail inside the
  // constructor.
  if (SAMESTR(base_cl, "Entity"))      return genBuilt(new Entity(catalog, pos, name));
  return NULL;
}

//**********************************
Cv_Entity* Scenario::createEntity(const char* base_cl, Cv_Entity* base, WCoord& pos, const char* name)
{
  if (base && SAMESTR(base_cl, "Entity")) {
     // A base of type TT_Entity is cloned. For another type the call goes to the catalog overload,
     // with the name of the base used as the catalog name.
     if (base->type == TT_Entity) return genBuilt(new Entity(base, pos, name));
     else return createEntity(base_cl, base->getName(), pos, name);
  }
  return NULL;
}

//**********************************
Cv_Entity* Scenario::createEntity(const char* base_cl, int type, int id)
{
  // Creates the entity from its type and id alone, with neither a catalog nor a base to build
  // from, and returns it without genBuilt().
  if (SAMESTR(base_cl, "Entity"))      return new Entity(type, id);
  return NULL;
}

//**********************************
void setUserData(int id)
{
   Cv_Entity*    entity = NULL; 
   Cv_Component* compt  = NULL; 
   Cv_Component* simlk  = NULL; 
   Cv_Component* glscp  = NULL; 
   Cv_DataModel* dmodl  = NULL; 
   Cv_Logic*     logic  = NULL; 
   Cv_Knowledge* know   = NULL; 
   Cv_BehaveTree* btree = NULL; 

   (void) id; (void) entity; (void) compt; (void) simlk; (void) glscp; (void) dmodl; (void) logic; (void) know; (void) btree; 
  if (id == 101) { // === Scn(Basic) ===
     // === Ent(rover) === 
     entity = cvCurrentScenario->findEntity("rover");
  }
}

//**********************************
Cv_Base* Entity::createPoint(int type, int id, int ptype, int pid)
{
  int lid = id; 
  Ent_PntDef* pt; 

  // Uses the same mapping as Player::createPoint(): id identifies the new point and lid selects
  // its behaviour.
  if (copied) {  // get the original point 
    lid = genOriginalPointId(this, id);  // use original id 
  }

  pt = new Ent_PntDef(type, id, ptype, pid);
  pt->sel_func = lid; 
  return pt;
}

//**********************************
const PointRow* Entity::getPointTbl()
{
  // Entities 104 and 105 have their own tables. Other ids get NULL, so callers must allow for an
  // entity without a table.
  if (isId(104)) return point_tbl_104;
  if (isId(105)) return point_tbl_105;
  return NULL;
}

//********************************** 
Entity::Entity(Cv_Entity* base, const char* nname) :
   Cv_Entity(base, nname)
{
  // A constructor cannot return an error, so a failed build is reported to the log and the user,
  // and the object stays uninitiated. The position passed is the entity's own member, so
  // buildFrom() converts it in place if it is in LLA form.
  if (!buildFrom(base, Cv_Entity::pos)) {
     char msg[100];
     // The substitutes for missing names are needed because %s must not receive NULL. Text longer
     // than 99 characters is cut off by snprintf.
     snprintf(msg, sizeof msg, "Cannot create Entity(%s) from Base<%s>\n", nname?nname:"", base?base->getName():"NULL");
     if (fout) fputs(msg, fout);
     cv_rtc->inform("Error", msg);
   } 
   else { 
     // Reading base is allowed here because buildFrom() returns 0 for a NULL base. The entity is
     // initiated and reset before ADD_ENTITY is announced, so receivers meet a complete one.
     initiateEntity(noEvent, base->scenario, true); 
     Cv_Entity::resetEntity(); 
     inform(ADD_ENTITY, scenario); 
   } 
} 

//********************************** 
Entity::Entity(Cv_Entity* base, WCoord& npos, const char* nname) :
   Cv_Entity(base, npos, nname)
{
  // npos is passed by reference, so a coordinate given in LLA form comes back to the caller
  // converted to XYZ.
  if (!buildFrom(base, npos)) {
     char msg[100];
     snprintf(msg, sizeof msg, "Cannot create Entity(%s) from Base<%s>\n", nname?nname:"", base?base->getName():"NULL");
     if (fout) fputs(msg, fout);
     cv_rtc->inform("Error", msg);
   } 
   else { 
     initiateEntity(noEvent, base->scenario, true); 
     Cv_Entity::resetEntity(); 
     inform(ADD_ENTITY, scenario); 
   } 
} 

//********************************** 
Entity::Entity(Entity* base, const char* nname) :
   Cv_Entity(base, nname)
{
  // Takes the same steps as the Cv_Entity* version. An Entity* argument picks this overload, and
  // buildFrom() receives it as a Cv_Entity*.
  if (!buildFrom(base, Cv_Entity::pos)) {
     char msg[100];
     snprintf(msg, sizeof msg, "Cannot create Entity(%s) from Base<%s>\n", nname?nname:"", base?base->getName():"NULL");
     if (fout) fputs(msg, fout);
     cv_rtc->inform("Error", msg);
  } 
   else { 
     initiateEntity(noEvent, base->scenario, true); 
     Cv_Entity::resetEntity(); 
     inform(ADD_ENTITY, scenario); 
   } 
} 

//********************************** 
Entity::Entity(Entity* base, WCoord& npos, const char* nname) :
   Cv_Entity(base, npos, nname)
{
  if (!buildFrom(base, npos)) {
     char msg[100];
     snprintf(msg, sizeof msg, "Cannot create Entity(%s) from Base<%s>\n", nname?nname:"", base?base->getName():"NULL");
     if (fout) fputs(msg, fout);
     cv_rtc->inform("Error", msg);
   } 
   else { 
     initiateEntity(noEvent, base->scenario, true); 
     Cv_Entity::resetEntity(); 
     inform(ADD_ENTITY, scenario); 
   } 
} 

//**********************************
Entity::Entity(const char* catg, const char* nname) : 
   Cv_Entity(catg, nname) 
{
  // There is no base to supply a scenario, so the entity joins cvCurrentScenario. The build fails
  // when that or the db record is missing.
  if (!buildFrom(catg, Cv_Entity::pos)) {
     char msg[100];
     snprintf(msg, sizeof msg, "Cannot create Entity(%s) from Catalog<%s>\n", nname?nname:"", catg?catg:"NULL");
     if (fout) fputs(msg, fout);
     cv_rtc->inform("Error", msg);
   } 
   else { 
     initiateEntity(noEvent, cvCurrentScenario, true); 
     Cv_Entity::resetEntity(); 
     inform(ADD_ENTITY, scenario); 
   } 
} 

//**********************************
Entity::Entity(const char* catg, WCoord& npos, const char* nname) : 
   Cv_Entity(catg, npos, nname) 
{
  if (!buildFrom(catg, npos)) {
     char msg[100];
     snprintf(msg, sizeof msg, "Cannot create Entity(%s) from Catalog<%s>\n", nname?nname:"", catg?catg:"NULL");
     if (fout) fputs(msg, fout);
     cv_rtc->inform("Error", msg);
  } 
   else { 
     initiateEntity(noEvent, cvCurrentScenario, true); 
     Cv_Entity::resetEntity(); 
     inform(ADD_ENTITY, scenario); 
   } 
} 

//********************************** 
Entity::Entity(Cv_Entity* base, Cv_Entity* parent, WCoord& npos) :
   Cv_Entity(base, npos, NULL)
{
  // Must be set before buildFrom(), which reads master for the export record and the GUI event and
  // adds the entity to its member list. buildFrom() uses this constructor itself to clone the
  // members of a unit.
  master = parent;
  if (!buildFrom(base, npos)) {
     char msg[100];
     snprintf(msg, sizeof msg, "Cannot create Entity from Base<%s>\n", base?base->getName():"NULL");
     if (fout) fputs(msg, fout);
     cv_rtc->inform("Error", msg);
  } 
   else { 
      initiateEntity(noEvent, base->scenario, true); 
      Cv_Entity::resetEntity(); 
      inform(ADD_ENTITY, scenario); 
   } 
} 

//**********************************
Entity::Entity(const char* catg, Cv_Entity* parent, WCoord& npos) : 
   Cv_Entity(catg, npos, NULL) 
{
  // As in the cloning version, the parent must be known before buildFrom() runs.
  master = parent;
  if (!buildFrom(catg, npos)) {
     char msg[100];
     snprintf(msg, sizeof msg, "Cannot create Entity from Catalog<%s>\n", catg?catg:"NULL");
     if (fout) fputs(msg, fout);
     cv_rtc->inform("Error", msg);
  } 
  else { 
     initiateEntity(noEvent, cvCurrentScenario, true); 
     Cv_Entity::resetEntity(); 
     inform(ADD_ENTITY, scenario); 
   } 
} 

//********************************** 
void Entity::updateGUI(Cv_Entity* base, const char* catg, const char* mess) 
{ 
   EvtData evt_dt; 
   // Clears the whole record, so fields not filled in below are sent as zero.
   memset(&evt_dt, 0, sizeof evt_dt); 

   evt_dt.new_ent.x = pos.x;  
   evt_dt.new_ent.y = pos.y;  
   evt_dt.new_ent.z = pos.z;  
   evt_dt.new_ent.id = db->id;   
   // The GUI gets -1 as the slot when the entity has no export record.
   evt_dt.new_ent.slot = getExport()? getExport()->slot: -1; 
   // Only a member with a master reports a unit, by the id of that master. Otherwise the value is
   // 0.
   evt_dt.new_ent.unit = ((isMember() && master)? master->getId(): 0); 
   putFieldText(evt_dt.new_ent.name, sizeof evt_dt.new_ent.name, getName());  
   // For "_CloneEnt" the base is read without a test, so that message requires a non-NULL base.
   // The "_NewEnt" message comes with a NULL base and takes the other branch, which allows for it.
   if (strEqual(mess, "_CloneEnt")) putFieldText(evt_dt.new_ent.base, sizeof evt_dt.new_ent.base, base->getName()); 
   else putFieldText(evt_dt.new_ent.base, sizeof evt_dt.new_ent.base, (base && base->db? base->db->baseClassName(): "Entity")); 
   // Takes the first name available: the catg argument, then the catalog of the base, then
   // "default". A clone passes NULL for catg and so reports the catalog of its base.
   putFieldText(evt_dt.new_ent.catg, sizeof evt_dt.new_ent.catg, (catg? catg: (base && base->db && base->db->catalogName? base->db->catalogName: "default"))); 
   simEvents.push(mess, "", &evt_dt, 0, 0);  
} 

//********************************** 
int Entity::buildFrom(Cv_Entity* base, WCoord& lpos)
{
   WCoord ipos; 
   // Comes first because the offsets and positions below are computed in XYZ. It changes the
   // caller's coordinate even if the build then fails.
   if (lpos.ctype == WC_LLA) lpos.convertToXYZ(); 
   // Returning 0 for a missing base is what lets the constructors read base->scenario after a
   // successful build.
   if (!base || !db) return 0; 
   if (base->type == TT_Entity) { 
      Cv_Scenario* scen = base->scenario; 
      if (!scen) return 0; 
      if (db->exportRec) db->exportRec->slot = -1; 
      // The shift from the base unit to the new one, applied later to each member. With the base
      // at (100, 50, 0) and the clone at (130, 50, 0), it is (30, 0, 0), and a member at (110, 60,
      // 0) is cloned at (140, 60, 0).
      if (isUnit()) ipos.set(lpos.x-base->pos.x, lpos.y-base->pos.y, lpos.z-base->pos.z); 
      initPos(lpos);
      scen->entities.add(scen->entities.build(this, db, scen)); 
      pos = lpos; updateExport(true); 
      // Comes after updateExport() and the registration in the scenario, and is skipped when there
      // is no export record. A value of 0 means that the entity belongs to no unit.
      if (getExport()) getExport()->member_of = master? master->getId(): 0;
      if (getExport()) getExport()->is_frozen = 0;
      relink();
      if (isUnit()) { 
         // The unit is announced before its members, whose own events refer to it by its id.
         updateGUI(base, NULL, "_CloneEnt"); 
         for (int i=0; i<base->members.nbElem(); i++) { 
            Cv_Entity* mbr_base = base->members.get(i); 
            WCoord npos = mbr_base->pos; 
            npos.x += ipos.x; npos.y += ipos.y; npos.z += ipos.z; 
            // Runs this method again for the member with this entity as its master, so units
            // nested inside units are cloned as well.
            Entity* nent = new Entity(mbr_base, this, npos); 
            // The member may already have added itself through master in its own buildFrom(). UNIQ
            // keeps it from being listed twice.
            if (nent->db) members.addElem(nent, UNIQ); 
         } 
      }    
      else updateGUI(base, NULL, "_CloneEnt"); 
      if (isMember() && master) { 
         master->members.addElem(this, UNIQ); 
      } 
      if (base->db) db->setCatalog(base->db->catalogName); 
   }  
   return 1; 
} 

//**********************************
int Entity::buildFrom(const char* catg, WCoord& lpos) 
{
   WCoord ipos; 
   if (lpos.ctype == WC_LLA) lpos.convertToXYZ(); 
   Cv_Scenario* scen = cvCurrentScenario; 
   // Fails when there is no db record or no current scenario. The catalog name itself is not
   // checked here.
   if (!db || !scen) return 0; 
   // Done before the entity is built into the scenario, whereas the cloning version sets the
   // catalog at the end.
   db->setCatalog(catg); 
   // add it to the current scenario 
   if (db->exportRec) db->exportRec->slot = -1; 
   initPos(lpos);
   scen->entities.add(scen->entities.build(this, db, scen)); 
   pos = lpos; updateExport(true); 
   if (getExport()) getExport()->member_of = master? master->getId(): 0; 
   if (getExport()) getExport()->is_frozen = 0;
   relink();
   // Passes no base, so the GUI event carries "Entity" as the base name and catg as the catalog.
   // No members are created on this path.
   updateGUI(NULL, catg, "_NewEnt"); 
   if (isMember() && master) { 
      master->members.addElem(this, UNIQ); 
   } 
   return 1; 
} 

//**********************************
void Entity::remoteControl(EvtData& data)
{
    // A local copy whose address can be handed to raiseEvent().
    float val = data.action.f1;  
    switch (data.action.oper) { 
       case EA_UpdSpeed: {
          setSpeed(data.action.f1, 0); 
          raiseEvent("_ManualSpeed", T_Float, &val, 0); 
       } break; 
       case EA_UpdVS: {
          // Entities may have no dynamics object, so each use is tested. This operation raises no
          // event, unlike the speed, heading, altitude, pitch and roll ones.
          if (getDyn()) getDyn()->setVerticalSpeed(data.action.f1, 0); 
       } break; 
       case EA_UpdHeading: {
          setHeading(data.action.f1, 0); 
          // Heading and altitude are targets to be held, so the autopilot is switched on. Pitch
          // and roll switch it off. The event is raised even when there is no dynamics object.
          if (getDyn()) getDyn()->switchAutoPilot(ON); 
          raiseEvent("_ManualHeading", T_Float, &val, 0); 
       } break; 
       case EA_UpdAltitude: { 
          if (getDyn()) getDyn()->setAltitude(data.action.f1); 
          if (getDyn()) getDyn()->switchAutoPilot(ON); 
          raiseEvent("_ManualAltitude", T_Float, &val, 0); 
       } break; 
       case EA_UpdPitch: {
          if (getDyn()) getDyn()->setPitch(data.action.f1); 
          if (getDyn()) getDyn()->switchAutoPilot(OFF); 
          raiseEvent("_ManualPitch", T_Float, &val, 0);  
       } break; 
       case EA_UpdRoll: {
          if (getDyn()) getDyn()->setRoll(data.action.f1); 
          if (getDyn()) getDyn()->switchAutoPilot(OFF); 
          raiseEvent("_ManualRoll", T_Float, &val, 0);  
       } break; 
       case EA_UpdPosition: { 
          // Uses two values, f1 and f2, where the other operations use f1 alone.
          genMoveEntity(this, data.action.f1, data.action.f2); 
       } break;
    }
}

//**********************************
Ent_PntDef::Ent_PntDef(int type, int id, int ptype, int pid) :
    Cv_Point(type, id, ptype, pid),
    sel_func(id)
{
}


//**********************************
Cv_MshMatl* createMshMatl(MeshRep* mesh_db)
{
   (void) mesh_db; 
   Cv_MshMatl* mesh= NULL;
   return mesh;
}


//**********************************
Cv_MshProx* createMshProx(MeshRep* mesh_db)
{
   (void) mesh_db; 
   Cv_MshProx* mesh= NULL;
   return mesh;
}


//**********************************
Cv_MshUser* createMshUser(MeshRep* mesh_db)
{
   (void) mesh_db; 
   Cv_MshUser* mesh= NULL;
   return mesh;
}


//**********************************
Cv_WindArea* createWindArea(WindArea* wind_db)
{
   (void) wind_db; 
   Cv_WindArea* wind= NULL;
   return wind;
}


//**********************************
Cv_WindTube* createWindTube(WindTube* wind_db)
{
   (void) wind_db; 
   Cv_WindTube* wind= NULL;
   return wind;
}

//**********************************
void globalInit(int _phase, MData* _mdata);  // in the code file

const GeneratedEngine* generatedEngine()
{
   // A single static instance, refilled with the same values on each call. The pointer stays valid
   // until the program ends, and the caller must not free it.
   static GeneratedEngine table; 
   table.databaseName = curr_db; 
   table.autostart = autostart; 
   table.runtimeSetup = runtimeSetup; 
   // The lambda picks the overload without arguments, since getRuntimePath() also exists with a
   // file name.
   table.getRuntimePath = []() -> const char* { return getRuntimePath(); }; 
   table.rtEntPoolSize = rtEntPoolSize; 
   table.sgEvtPoolSize = sgEvtPoolSize; 
   table.autorun = autorun; 
   table.createWorld = genCreateWorld; 
   table.scenarioTable = scenario_tbl; 
   // createScenario() returns Scenario*, and a pointer to it does not convert to a function
   // pointer returning Cv_Scenario*. The lambda converts the result instead.
   table.createScenario = [](int id) -> Cv_Scenario* { return createScenario(id); }; 
   table.logicTable = logic_tbl; 
   table.createLogic = createLogic; 
   table.knowledgeTable = knowledge_tbl; 
   table.createKnowledge = createKnowledge; 
   table.btreeTable = btree_tbl; 
   table.createBhvNode = createBhvNode; 
   table.getSnapshotPath = getSnapshotPath; 
   table.getDatabasePath = getDatabasePath; 
   table.modelTable = model_tbl; 
   table.createModel = createModel; 
   table.getGraphTbl = getGraphTbl; 
   table.createGraph = createGraph; 
   table.createMshMatl = createMshMatl; 
   table.createMshProx = createMshProx; 
   table.createMshUser = createMshUser; 
   table.createWindArea = createWindArea; 
   table.createWindTube = createWindTube; 
   table.globalInit = globalInit; 
   table.createPlanPoint = createPlanPoint; 
   table.getBatchTbl = getBatchTbl; 
   table.createBatch = createBatch; 
   table.getPatternTbl = getPatternTbl; 
   table.createPattern = createPattern; 
   table.createNetwork = createNetwork; 
   table.getSocketTbl = getSocketTbl; 
   table.createSocket = createSocket; 
   table.federateState = CorvaneAmbassadorState; 
   table.federateExit = CorvaneAmbassadorExit; 
   table.federateReset = CorvaneAmbassadorReset; 
   table.getPduTbl = getPduTbl; 
   table.createPdu = createPdu; 
   table.getCigiPktTbl = getCigiPktTbl; 
   table.createCigiPkt = createCigiPkt; 
   // Each call makes a new DdsMgr, returned as its base type. There is no named factory for it,
   // unlike for the network and the topics.
   table.createDdsMgr = []() -> Cv_TopicMgrBase* { return new DdsMgr; }; 
   table.getDdsTopicTbl = getDdsTopicTbl; 
   table.createDdsTopic = createDdsTopic; 
   return &table; 
}

