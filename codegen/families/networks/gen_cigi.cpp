// The CIGI family: the manager `CigiMgr` in its stub form (empty operations, the point table's
// end row) or its live form (the link to the image generator through the CIGI class library,
// the IG Control header, the Start-of-Frame and default processors), the packet classes
// "CigiPkt_%s" (sending: ticked; receiving: event processors), the tables, the factory and the
// globals. The engine dialect of this text is in codegen/README.md.
#include "codegen/families/networks/gen_cigi.h"

#include <map>
#include <string>
#include <vector>

#include "codegen/codegen.h"
#include "codegen/driver/gen_families.h"
#include "codegen/families/networks/gen_networks.h"
#include "codegen/text/gen_out.h"
#include "codegen/families/gen_points.h"
#include "codegen/families/gen_userdata.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "dbobj/interface_class.h"
#include "dbobj/point_rep.h"
#include "networks/cigi_list.h"
#include "networks/networks.h"

namespace {

PacketList* cigiOf(Database& db) {
  auto* nets = dynamic_cast<Networks*>(db.networks);
  return nets ? &nets->cigi : nullptr;
}

const char* nameOf(BaseItem* item) { return item && item->name ? item->name : ""; }
std::string lit(const char* text) { return cLiteral(text); }

Packet* packetAt(PacketList& cigi, int i) { return static_cast<Packet*>(cigi.list.get(i)); }

bool receiving(Packet* p) { return p->direction != 0; }

// User code, ended by a line end when it has none: a last line that is a comment would
// otherwise swallow what is written after it.
void putLines(FILE* f, const std::string& text) {
  genPut(f, text);
  if (!text.empty() && text.back() != '\n') genPut(f, "\n");
}

// ---- one packet --------------------------------------------------------------------------------

const char* runtimeText(Packet* p) {
  return p->runtime.text && *p->runtime.text ? p->runtime.text : p->defaultRuntime();
}

UserDataObject dataObject(Packet* p) {
  UserDataObject o;
  o.type = TT_CigiPkt;
  o.name = nameOf(p);
  o.variables = p->getVariables() ? p->getVariables() : "";
  return o;
}

void userData(Packet* p, FILE* f, std::initializer_list<int> codes) {
  const UserDataObject o = dataObject(p);
  CInterface ifc(o.name.c_str());
  ifc.parseDeclarations(o.variables.c_str());
  for (int code : codes) genUserData(&ifc, f, code, o);
}

void pointRow(Packet* p, PointRep* pt, FILE* f) {
  if (!pt) return;
  genPrint(f, "\t{1, %s, %d, \"%s\", \"%s\", %s, %d },\n", getTreeTagName(pt->type), pt->id,
           lit(nameOf(pt)).c_str(), "", getTreeTagName(TT_CigiPkt), p->id);
}

void packetHeader(Packet* p, FILE* f) {
  const char* n = nameOf(p);
  const std::string& dm = p->dataModelName;
  genPut(f, "\n\n//**********************************\n");
  if (receiving(p))
    genPrint(f, "class CigiPkt_%s : public Cv_CigiPkt, public CigiBaseEventProcessor\n", n);
  else
    genPrint(f, "class CigiPkt_%s : public Cv_CigiPkt\n", n);
  genPut(f, "{\n  public:\n\n");
  genPrint(f, "    CigiPkt_%s() : Cv_CigiPkt(0), mgr(NULL) { init(INIT, NULL); } \n", n);
  genPrint(f, "    CigiPkt_%s(int id) : Cv_CigiPkt(id), mgr(NULL) {}  \n", n);
  genPrint(f, "    ~CigiPkt_%s() { init(CLEAN, NULL); }  \n\n", n);
  if (receiving(p))
    genPut(f, "    virtual void OnPacketReceived(CigiBasePacket* packet); \n"
              "    int   tic() override { return DONE; } // not used\n"
              "    void  react(Event*) override {} // not used\n");
  else
    genPut(f, "    int   tic() override; \n"
              "    void  react(Event*) override;\n");
  genPut(f, "    int   init(int _phase, MData*) override;\n"
            "    void  remove(Cv_Entity*) override {}\n"
            "    void  setManager(Cv_CigiMgr*) override;\n\n"
            "    // interface functions;\n"
            "    void  setDefault() override;\n"
            "    void  setUserData(UsrInterface*) override;\n"
            "    const char* getDataModel();\n"
            "    int   hasDataModel();\n\n"
            "    Net*      net(); \n"
            "    Entity*   ent(); \n"
            "    Scenario* scen(); \n"
            "    Player*   ply(); \n\n"
            "\n  public: \n");
  if (!dm.empty()) genPrint(f, "    %s* data;  // points to Entity DataModel\n", dm.c_str());
  genPut(f, "  private: \n  CigiMgr* mgr; \n\n");
  genPut(f, p->getVariables());
  genPut(f, "  public: // Interface Generated\n");
  const UserDataObject o = dataObject(p);
  CInterface ifc(o.name.c_str());
  ifc.parseDeclarations(o.variables.c_str());
  genUserData(&ifc, f, 57, o);
  genPut(f, "\n\n}; \n\n");
  genPrint(f, "inline Net* CigiPkt_%s::net() { return (Net*)Cv_Base::network; } \n", n);
  genPrint(f, "inline Entity* CigiPkt_%s::ent() { return (Entity*)entity; } \n", n);
  genPrint(f, "inline Scenario* CigiPkt_%s::scen() { return (Scenario*)cvCurrentScenario; } \n", n);
  genPrint(f, "inline Player* CigiPkt_%s::ply() { return (Player*)scen()->ply(); }\n", n);
  genPrint(f, "inline void CigiPkt_%s::setManager(Cv_CigiMgr* ptr) { mgr = (CigiMgr*) ptr; }\n", n);
  // The definition's data model is the one this class was generated for.
  if (dm.empty()) {
    genPrint(f, "inline const char* CigiPkt_%s::getDataModel() { return NULL; }\n", n);
    genPrint(f, "inline int CigiPkt_%s::hasDataModel() { return 0; }\n", n);
  } else {
    genPrint(f, "inline const char* CigiPkt_%s::getDataModel() { return \"%s\"; }\n", n, lit(dm.c_str()).c_str());
    genPrint(f, "inline int CigiPkt_%s::hasDataModel() { return 1; }\n", n);
  }
  genUserData(&ifc, f, 58, o);
}

void packetBodies(Packet* p, FILE* f) {
  const char* n = nameOf(p);
  const std::string& dm = p->dataModelName;
  genPut(f, "\n//**********************************\n");
  genPrint(f, "int CigiPkt_%s::init(int _phase, MData* _mdata)\n{\n  (void) _mdata;\n\n", n);
  putLines(f, genExpand(p->getInit()));
  genPut(f, "  if (_phase == INIT) { \n      entity = NULL;\n");
  if (!dm.empty()) genPut(f, "   data = NULL;\n");
  genPut(f, "  } // init\n  if (_phase == RESET) {\n");
  // The data made at the last reset (no entity then) is this packet's own.
  if (!dm.empty()) genPut(f, "   if (!entity) { delete data; data = NULL; }\n");
  if (!p->entityName.empty())
    genPrint(f, "      entity = cvCurrentScenario->findEntity(\"%s\"); \n", lit(p->entityName.c_str()).c_str());
  if (!dm.empty()) {
    genPrint(f, "   if (entity) data = (%s*) genFindMember(entity, TT_DataModel, \"%s\"); \n", dm.c_str(),
             lit(dm.c_str()).c_str());
    genPrint(f, "   else data = new %s; \n", dm.c_str());
  }
  genPut(f, "  } // reset\n  if (_phase == CLEAN) {\n");
  if (!dm.empty()) genPut(f, "   if (!entity) { delete data; data = NULL; }\n");
  genPut(f, "  } // clean\n  return 0;\n}\n\n");
  genPut(f, "// ************************************************* \n");
  const std::string cls = std::string(" CigiPkt_") + n + "::";
  std::string source = genReplace(p->getSource(), " Msg::", cls.c_str());
  source = genReplace(source.c_str(), " Pkt::", cls.c_str());
  putLines(f, genExpand(source.c_str()));
  genPut(f, "\n//**********************************\n");
  if (receiving(p)) {
    genPrint(f, "void CigiPkt_%s::OnPacketReceived(CigiBasePacket* packet)\n{\n", n);
    putLines(f, genExpand(runtimeText(p)));
  } else {
    genPrint(f, "int CigiPkt_%s::tic()\n{\n", n);
    putLines(f, genExpand(runtimeText(p)));
    genPut(f, p->once ? "  return DONE; \n" : "  return AGAIN; \n");
  }
  genPut(f, "}\n\n");
  userData(p, f, {77, 60});
}

// ---- the manager -------------------------------------------------------------------------------

// The manager's code blocks, or their default texts while empty (by CigiSettings::Code).
const char* const kBlockDefaults[5] = {
    "// Declare here CIGI #include\n\n",
    "// Declare here your data that your \n// Packets can use with CGI: suffix. \n\n",
    "// Callback part\n// function udata() (returning void*) can be used.\n\nswitch (phase) {\n\n  case INIT: { \n"
    "  } break;\n\n  case RESET: {\n  } break;\n\n  case CLEAN: {\n  } break;\n\n}\n",
    "// Runtime function called at every cycle\n\n",
    kCigiControlDefault};

const char* blockText(PacketList& cigi, int code) {
  CodeItem& c = cigi.settings.codes[code];
  return c.text && *c.text ? c.text : kBlockDefaults[code];
}

bool userSofp(PacketList& cigi) { return cigi.findByName("CigiSOFP") != nullptr; }

template <typename F>
void eachListed(PacketList& cigi, F fn) {
  for (int i = 0; i < cigi.list.nbElem(); i++)
    if (Packet* p = packetAt(cigi, i); !p->disabled) fn(p);
}

// The stub form: the class fills the engine manager's operations with empty ones, and its point
// table is the end row alone; the packet table and factory stay null in the entry table.
void stubEmit(FILE* f, int section) {
  if (section == 1)
    genPut(f, "\n\n//**********************************\nclass CigiMgr: public Cv_CigiMgr \n{ \n  public: \n"
              "    virtual int  tic() { return AGAIN; } \n    virtual void init(int phase, MData*) {}\n"
              "    virtual int  setHeader(int) { return 0; } \n    virtual int  standby() { return 0; } \n"
              "    virtual int  sendBuffer() { return 0; }\n"
              "    Cv_Point* createPoint(MainType type, int id, MainType ptype, int pid) { return NULL; }\n"
              "    PointTbl* getPointTbl();\n\n};\n\n");
  else if (section == 2)
    genPut(f, "PointTbl point_tbl_cgi[] = {{0, TT_Void, 0, \"\", \"\", TT_Void, 0}};\n\n"
              "//**********************************\nPointTbl*   CigiMgr::getPointTbl() { return point_tbl_cgi; }\n\n");
}

void liveIncludes(PacketList& cigi, FILE* f) {
  genPut(f, "// CIGI related includes \n// From CCL \n");
  genPut(f, blockText(cigi, CigiSettings::Include));
  genPut(f, "\n#include <iostream> \n#include <time.h>\n#include <list> \n\n#ifdef WIN32 \n#include <conio.h>\n#endif\n");
  if (!userSofp(cigi))
    genPut(f, "\n\n//**********************************\nclass CigiSOFP: public CigiBaseEventProcessor \n{ \n"
              "  private: \n    time_t CheckTime, HoldTime; \n    int lframe; \n\n  public: \n"
              "    virtual void OnPacketReceived(CigiBasePacket* packet); \n}; \n\n");
  genPut(f, "\n\n//**********************************\nclass CigiDefault: public CigiBaseEventProcessor \n{ \n"
            "  public: \n    virtual void OnPacketReceived(CigiBasePacket* packet); \n}; \n\n");
}

void liveClass(PacketList& cigi, FILE* f) {
  const char digit = cigi.settings.versionDigit();
  genPut(f, "\n\n//**********************************\nclass CigiMgr: public Cv_CigiMgr \n{ \n  public: \n"
            "    CigiMgr();\n    ~CigiMgr();\n\n    virtual int  tic(); \n    virtual int  setHeader(int =1); \n"
            "    virtual int  standby(); \n    virtual int  sendBuffer(); \n    virtual void init(int phase, MData*); \n\n"
            "    Cv_Point* createPoint(MainType type, int id, MainType ptype, int pid);\n\n"
            "  public: \n    CigiOutgoingMsg* OmsgPtr; \n    CigiIncomingMsg* ImsgPtr; \n");
  genPrint(f, "    CigiIGCtrlV3_%c igCtrl; \n\n", digit);
  genPut(f, "    int trace, ig_trace; \n    int initialized; \n");
  putLines(f, genExpand(blockText(cigi, CigiSettings::Variables)));
  genPut(f, "\n  protected: \n    char* IGAddr; \n    int Port_H2IG;\n    int Port_IG2H; \n"
            "    CigiNetwork network; \n    CigiHostSession* HostSn; \n");
  if (!userSofp(cigi)) genPut(f, "    CigiSOFP*        pSOFP;\n");
  genPut(f, "    CigiDefault*     pDefault; \n    // CIGI network message buffers and information   \n"
            "    int recvLen; \n    int CigiInSz; \n    int CigiOutSz; \n    #define RECV_BUFFER_SIZE  32768 \n"
            "    unsigned char* pCigiOutBuf; \n    unsigned char CInBuf[RECV_BUFFER_SIZE]; \n"
            "    PointTbl* getPointTbl();\n\n  private:  \n    int  initInterface(); \n    int  getMessages(); \n"
            "    int  initCigi(); \n    void closeLink(); \n    void handleException(int, const char*, const char*, int); \n}; \n\n");
  for (int i = 0; i < cigi.list.nbElem(); i++) genCigiPacket(packetAt(cigi, i), f, 1);
  genPut(f, "\n\n//==================================\ntypedef struct {\n");
  eachListed(cigi, [f](Packet* p) { genPrint(f, "   CigiPkt_%s* %s; \n", nameOf(p), nameOf(p)); });
  genPut(f, "} AllCigiPkt;\n\n");
}

void sofHandler(CigiSettings& s, FILE* f) {
  genPut(f, "//**********************************  \nvoid CigiSOFP::OnPacketReceived(CigiBasePacket* packet)\n{ \n");
  if (s.igTrace) genPut(f, "   static time_t HoldTime =0, CheckTime =0; \n   static int lframe =0; \n");
  genPut(f, "   CigiSOFV3_2* sof = (CigiSOFV3_2*)(packet); \n   cigi_mgr->ig_db = sof->GetDatabaseID(); \n"
            "   cigi_mgr->ig_mode = sof->GetIGMode(); \n");
  if (s.stampValid) genPut(f, "   cigi_mgr->ig_time = sof->GetTimeStamp()/1e5; \n");
  genPut(f, "   cigi_mgr->ig_frame = sof->GetFrameCntr(); \n");
  if (s.igTrace || s.trace) {
    genPut(f, "   // trace part \n   time(&CheckTime); \n"
              "   if (!HoldTime) time(&HoldTime), lframe = cigi_mgr->ig_frame; \n"
              "   else if (CheckTime - HoldTime >= 3) { \n"
              "      cigi_mgr->sof_freq = (cigi_mgr->ig_frame - lframe)/3.f; \n");
    if (s.igTrace) genPut(f, "      fprintf(fout, \"IG ->Control: %.1f Hz\\n\", cigi_mgr->sof_freq); \n");
    genPut(f, "      lframe = cigi_mgr->ig_frame; \n      HoldTime = CheckTime; \n   } \n");
    if (s.igTrace)
      genPut(f, "   fprintf(fout, \"IG ->SOF: ig:%d, db: %d, mode: %d\\n\", cigi_mgr->ig_frame, cigi_mgr->ig_db, "
                "cigi_mgr->ig_mode); \n");
  }
  genPut(f, "} \n\n");
}

void managerInit(PacketList& cigi, FILE* f) {
  const bool sofp = !userSofp(cigi);
  genPut(f, "//********************************** \nvoid CigiMgr::init(int phase, MData* data) \n{ \n"
            "   if (phase == INIT) { \n      // Link all packets to the manager\n      for (int i=0; i<nb(); i++) { \n"
            "        Cv_CigiPkt* pkt = get(i); \n        pkt->setManager(this); \n      } \n"
            "      // Initiate the AllCigi structures\n");
  eachListed(cigi, [f](Packet* p) {
    genPrint(f, "      cigi.%s = (CigiPkt_%s*) cigi_mgr->find(\"%s\");\n", nameOf(p), nameOf(p),
             lit(nameOf(p)).c_str());
  });
  genPut(f, "\n   if (!initialized) { \n         int ok = initInterface(); \n         if (ok) { \n"
            "           // Reset the image generator \n           initialized = initCigi(); \n"
            "           if (!initialized) closeLink(); \n         } \n"
            "         else { \n            const char* str = \"CIGI will not work!\\nCannot initInterface()\\n\"; \n"
            "            fputs(str, stdout); \n            if (fout) fputs(str, fout); \n            error = 1; \n         } \n"
            "      }\n   } \n   else \n   if (phase == RESET) { \n      nb_pkt = 0; \n   } \n   else\n"
            "   if (phase == STOP || \n       phase == CLEAN) { \n      // shut down the network \n"
            "      if (initialized) { \n         float ltime = 0; \n         while (ltime < 5) { \n"
            "           getMessages(); \n           Sleep(33); \n           ltime += 0.033; \n"
            "           if (cigi_mgr->ig_mode == 0) break; \n           else \n"
            "           setHeader(CigiBaseIGCtrl::Standby); \n           sendBuffer();\n         } \n"
            "         closeLink(); \n         puts(\"Having closed CIGI sockets\"); \n"
            "         initialized = false; \n      } \n   } \n\n   Cv_CigiMgr::init(phase, data); \n");
  putLines(f, genExpand(blockText(cigi, CigiSettings::Init)));
  genPut(f, "} \n\n");
  // The link closed and the session deleted: at the stop, and when initCigi failed.
  genPut(f, "//********************************** \nvoid CigiMgr::closeLink() \n{ \n   network.closeSocket(); \n"
            "   delete HostSn; \n");
  if (sofp) genPut(f, "   delete pSOFP; \n   pSOFP = NULL; \n");
  genPut(f, "   delete pDefault; \n   pDefault = NULL; \n   HostSn = NULL; \n   OmsgPtr = NULL; \n   ImsgPtr = NULL; \n"
            "} \n\n");
}

void initCigi(PacketList& cigi, FILE* f) {
  CigiSettings& s = cigi.settings;
  const char digit = s.versionDigit();
  genPut(f, "//********************************** \nint CigiMgr::initCigi()\n{ \n   int err_status = 0; \n   (void) err_status; \n\n"
            "   /* open sockets to CIGI */ \n   // hostemu-ip-addr, hostemu-socket, local-socket \n"
            "   printf(\"Initializing ports to CIGI:\\n\"); \n"
            "   printf(\"%s: Host -> %d -> IG -> %d -> Host\\n\", IGAddr, Port_H2IG, Port_IG2H);\n"
            "   bool netstatus = network.openSocket(IGAddr, \n                             Port_H2IG, \n"
            "                             Port_IG2H); \n\n   if ( !netstatus ) { \n"
            "      printf(\"Could not connect to CIGI IG server\\n\"); \n      return false; \n   }\n   else {\n"
            "      printf(\"Successfully connected to CIGI IG server\\n\");\n   }\n\n"
            "   HostSn   = new CigiHostSession(1, 32768, 2, 32768); \n   pDefault = new CigiDefault; \n");
  if (!userSofp(cigi)) genPut(f, "   pSOFP    = new CigiSOFP; \n");
  genPut(f, "   CigiOutgoingMsg &Omsg = HostSn->GetOutgoingMsgMgr(); \n"
            "   CigiIncomingMsg &Imsg = HostSn->GetIncomingMsgMgr(); \n\n   OmsgPtr = &Omsg; \n   ImsgPtr = &Imsg; \n\n");
  genPrint(f, "   HostSn->SetCigiVersion(3,%c);  \n", digit);
  genPrint(f, "   HostSn->SetSynchronous(%s); \n\n", s.synchronous ? "true" : "false");
  genPrint(f, "   Imsg.SetReaderCigiVersion(3,%c); \n", digit);
  genPut(f, "   Imsg.UsingIteration(false); \n\n   // register default handler \n"
            "   Imsg.RegisterEventProcessor(0, (CigiBaseEventProcessor*) pDefault); \n\n   // register message handler \n");
  // The generated Start-of-Frame processor is registered for its packet: without it the wait
  // for the image generator never saw a frame.
  if (!userSofp(cigi))
    genPut(f, "   Imsg.RegisterEventProcessor(CIGI_SOF_PACKET_ID_V3, (CigiBaseEventProcessor*) pSOFP); \n");
  eachListed(cigi, [f](Packet* p) {
    if (receiving(p) && !p->identifier.empty())
      genPrint(f, "   Imsg.RegisterEventProcessor(%s, (CigiBaseEventProcessor*) cigi.%s); \n", p->identifier.c_str(),
               nameOf(p));
  });
  // The wait for two frames is bounded by the start-up wait: without an image generator the
  // engine goes on without CIGI.
  genPut(f, "\n   getMessages(); \n\n   cigi_mgr->ig_mode = -1; \n   cigi_mgr->ig_db = -1; \n\n"
            "   cigi_mgr->ig_frame = 0; \n\n   puts(\"Waiting for IG Ready...\"); \n   int last_frame = 0;  \n"
            "   int sync_mode = cv_rtc->networks->cigi->db->synchrone; \n"
            "   cv_rtc->networks->cigi->db->synchrone = false; // getMessage may call sendBuffer \n\n"
            "   int ig_ready = false; \n   float waited = 0; \n");
  genPrint(f, "   while (waited < %d) \n", s.startupWait);
  genPut(f, "   { \n      getMessages(); \n"
            "      if (last_frame && cigi_mgr->ig_frame > last_frame) { ig_ready = true; break; } \n"
            "      last_frame = cigi_mgr->ig_frame; \n      Sleep(33); \n      waited += 0.033; \n   } \n"
            "   cv_rtc->networks->cigi->db->synchrone = sync_mode; // restore above change\n\n"
            "   if (!ig_ready) { \n      puts(\"No image generator answered: going on without CIGI\"); \n"
            "      return false; \n   } \n\n"
            "   // initialize the IG Control \n   OmsgPtr->BeginMsg(); \n");
  genPrint(f, "   igCtrl.SetDatabaseID(%d); \n", s.dbNumber);
  genPrint(f, "   igCtrl.SetTimeStampValid(%s); \n", s.stampValid ? "true" : "false");
  genPrint(f, "   igCtrl.SetSmoothingEn(%s);\n\n", s.smoothingOff ? "false" : "true");
  genPrint(f, "   printf(\"Operate IG (%s) with database %d\\n\"); \n", s.synchronous ? "Synchronous" : "Asynchronous",
           s.dbNumber);
  if (s.waitForIg) {
    genPrint(f, "   while (cstime < %d) { \n     getMessages(); \n     Sleep(33); \n     cstime += 0.033; \n",
             s.startupWait);
    genPrint(f, "     if (cigi_mgr->ig_db == %d \n", s.dbNumber);
    genPut(f, "         && cigi_mgr->ig_mode == 1) break; \n     else \n     setHeader(CigiBaseIGCtrl::Operate);  \n"
              "     sendBuffer(); \n   } \n   if (cigi_mgr->ig_mode < 1) { \n"
              "      puts(\"IG failed to initialize! May not work.\"); \n      return false; \n   }\n");
  } else {
    genPut(f, "   setHeader(CigiBaseIGCtrl::Operate);\n   sendBuffer(); \n");
  }
  genPut(f, "   igCtrl.SetDatabaseID(0); \n\n   return true; \n} \n\n");
}

void managerRest(PacketList& cigi, FILE* f) {
  CigiSettings& s = cigi.settings;
  genPut(f, "//********************************** \n"
            "void CigiMgr::handleException(int code, const char *what, const char *fileName, int line)\n{ \n"
            " fprintf(stderr, \"CigiMgr error: %d (%s) in %s at line %d\", code, what, fileName, line);\n} \n\n");
  genPut(f, "//********************************** \nint CigiMgr::getMessages() \n{ \n   // Process the received packets \n"
            "   /* process incoming CIGI message - this should be short */ \n   int nb = 0; \n   do { \n"
            "      CigiInSz = network.recv(CInBuf, RECV_BUFFER_SIZE); \n      if ( CigiInSz > 0 ) { \n         try { \n"
            "            ImsgPtr->ProcessIncomingMsg((unsigned char *)CInBuf,CigiInSz); \n            nb++; \n"
            "         } \n         catch( CigiException &theException ) { \n"
            "            std::cout << \"ProcessIncomingMsg() - Exception: \" << theException.what() << std::endl; \n"
            "            return -1; \n         } \n      }  \n      else break; \n   } while (CigiInSz); \n");
  if (s.igTrace) genPut(f, "   if (nb) fprintf(fout, \"Processed %d messages from IG\\n\", nb); \n");
  genPut(f, "   return nb; \n} \n\n");
  genPut(f, "//********************************** \nint CigiMgr::setHeader(int mode) \n{ \n   if (!HostSn) return 0; \n"
            "   if (hdr_set) return 0; \n"
            "   host_frame++; \n   // Default settings \n   igCtrl.SetIGMode((CigiBaseIGCtrl::IGModeGrp)mode);\n"
            "   igCtrl.SetFrameCntr(ig_frame);\n   igCtrl.SetLastRcvdIGFrame(ig_frame);\n");
  if (s.stampValid) genPut(f, "   igCtrl.SetTimeStamp(cstime*1e5); // microseconds\n");
  putLines(f, genExpand(blockText(cigi, CigiSettings::Control)));
  genPut(f, "\n   // Enqueue the IGCtrl \n   *OmsgPtr << igCtrl; \n\n   hdr_set = true; \n");
  if (s.trace)
    genPut(f, "   // trace \n   static int last_key = -1; \n   int key = igCtrl.GetIGMode() + igCtrl.GetDatabaseID(); \n"
              "   if (key != last_key) { \n     char str[100]; \n"
              "     sprintf(str, \"IG_Control ig_mode(%d) db(%d) ig_frame(%d) host_frame(%d)\", \n"
              "             igCtrl.GetIGMode(), igCtrl.GetDatabaseID(), igCtrl.GetFrameCntr(), host_frame); \n"
              "     fputs(str, fout); \n     puts(str);  \n     last_key = key; \n   } \n");
  genPut(f, "   return 1; \n} \n\n");
  genPut(f, "//********************************** \nint CigiMgr::standby() \n{ \n   if (!initialized) return 0; \n"
            "   getMessages(); \n"
            "   setHeader(CigiBaseIGCtrl::Operate);  \n   sendBuffer();  \n   return 1; \n} \n\n");
  genPut(f, "//********************************** \nint CigiMgr::sendBuffer() \n{ \n   int sentBytes =0;\n"
            "   if (!HostSn) { nb_pkt = 0; hdr_set = 0; return 0; } \n"
            "   // Send the queued packets  \n   // Do packaging here to Package msg \n   if (nb_pkt || hdr_set) { \n"
            "      try { \n         OmsgPtr->PackageMsg(&pCigiOutBuf, CigiOutSz); \n      } \n"
            "      catch( CigiException &theException ) {\n"
            "         std::cout << \"PackageMsg - Exception: \" << theException.what() << std::endl; \n"
            "       return 0; \n      } \n      //OmsgPtr->UpdateIGCtrl(pCigiOutBuf, CInBuf); \n\n"
            "      sentBytes = network.send(pCigiOutBuf, CigiOutSz); \n");
  if (s.trace)
    genPut(f, "      if (0) { // put 1 for trace \n         char str[60]; \n"
              "         snprintf(str, sizeof str, \"Sending CIGI Message: (%d bytes) %d packets\", sentBytes, nb_pkt+1); \n"
              "         fputs(str, fout); \n         puts(str); \n      } \n");
  genPut(f, "      OmsgPtr->FreeMsg(); \n   } \n\n   nb_pkt = 0; \n   hdr_set = 0; \n   return sentBytes; \n} \n\n");
  genPut(f, "//**********************************  \nint CigiMgr::tic() \n{ \n   if (!initialized) return AGAIN; \n"
            " rcvd_pkts += getMessages(); \n");
  putLines(f, genExpand(blockText(cigi, CigiSettings::Runtime)));
  genPut(f, "   return AGAIN; \n} \n\n");
  genPut(f, "//********************************** \n// Initialize interface to CIGI \nint CigiMgr::initInterface()\n{  \n"
            "   int ok = 1; \n\n   //set default values \n");
  genPrint(f, "   Port_H2IG = %d; \n", s.hostPort);
  genPrint(f, "   Port_IG2H = %d; \n", s.igPort);
  genPrint(f, "   IGAddr = (char*)\"%s\";\n\n", lit(s.address.c_str()).c_str());
  genPut(f, "   CigiInSz = 0; \n   return ok;  \n} \n\n");
  genPut(f, "//**********************************\nconst CigiPktTbl* getCigiPktTbl()\n{\n  return cgi_pkt_tbl;\n}\n\n"
            "//**********************************\nCv_CigiPkt* createCigiPkt(int id, Cv_Network* net)\n{\n  (void) net; \n");
  eachListed(cigi, [f](Packet* p) {
    genPrint(f, "  if (id == %d) return new CigiPkt_%s(%d);\n", p->id, nameOf(p), p->id);
  });
  genPut(f, "  return NULL;\n}\n\n");
}

void liveCode(PacketList& cigi, FILE* f) {
  const int n = cigi.list.nbElem();
  genPut(f, "\n\n//**********************************\nPointTbl* CigiMgr::getPointTbl()\n{\n  return point_tbl_cgi; \n}\n\n");
  genPut(f, "\n\n//**********************************\n"
            "Cv_Point* CigiMgr::createPoint(MainType type, int id, MainType ptype, int pid)\n{\n  Cgi_PntDef* pt; \n\n"
            "  pt = new Cgi_PntDef(type, id, ptype, pid);\n  pt->sel_func = id; \n  return pt;\n}\n\n");
  genPut(f, "//**********************************\nCgi_PntDef::Cgi_PntDef(int type, int id, int ptype, int pid) :\n"
            "    Cv_Point(type, id, ptype, pid),\n    sel_func(id)\n{\n}\n\n");
  genPut(f, "//**********************************\nint Cgi_PntDef::cond()\n{\n  switch (sel_func) {\n");
  for (int i = 0; i < n; i++) genCigiPacket(packetAt(cigi, i), f, 126);
  genPut(f, "  }\n  return false;\n}\n\n");
  genPut(f, "//**********************************\nint Cgi_PntDef::accept(void* param)\n{\n  (void) param;\n  switch (sel_func) {\n");
  for (int i = 0; i < n; i++) genCigiPacket(packetAt(cigi, i), f, 127);
  genPut(f, "  }\n  return true;\n}\n\n");
  if (!userSofp(cigi)) sofHandler(cigi.settings, f);
  genPut(f, "//**********************************  \nvoid CigiDefault::OnPacketReceived(CigiBasePacket* packet)\n{ \n   (void) packet; \n} \n\n");
  genPrint(f, "//********************************** \nCigiMgr::CigiMgr() \n{ \n   initialized = false; \n"
              "   trace = %d; \n   ig_trace = %d; \n   cigi_mgr = this; \n"
              "   OmsgPtr = NULL; \n   ImsgPtr = NULL; \n   HostSn = NULL; \n   pDefault = NULL; \n%s} \n\n",
           cigi.settings.trace, cigi.settings.igTrace, userSofp(cigi) ? "" : "   pSOFP = NULL; \n");
  // An engine that ends without a stop (quit while ready) still closes the link.
  genPut(f, "//**********************************  \nCigiMgr::~CigiMgr() \n{ \n   closeLink(); \n} \n\n");
  managerInit(cigi, f);
  initCigi(cigi, f);
  managerRest(cigi, f);
  for (int i = 0; i < n; i++) genCigiPacket(packetAt(cigi, i), f, 2);
}

void cigiFamily(Database& db, FILE* f, int section) {
  if (section == 39 && genCigiLive(db)) genPut(f, "AllCigiPkt cigi;\nCigiMgr* cigi_mgr =NULL;\n");
}

void cigiNames(Database& db, std::vector<GenName>& names, std::vector<GenCode>& codes) {
  PacketList* cigi = cigiOf(db);
  if (!cigi || !genCigiLive(db)) return;
  eachListed(*cigi, [&](Packet* p) {
    names.push_back({"CIGI packet", nameOf(p), p->id, ""});   // the member of `cigi`
    names.push_back({"CIGI packet", nameOf(p), p->id, "CigiPkt_" + std::string(nameOf(p))});
    if (!p->dataModelName.empty()) names.push_back({"CIGI packet", nameOf(p), p->id, p->dataModelName});
    if (receiving(p) && !p->identifier.empty()) codes.push_back({"CIGI packet", nameOf(p), p->id, p->identifier});
    for (const char* text : {p->getInclude(), p->getInit(), p->getVariables(), p->getSource(), runtimeText(p)})
      if (text && *text) codes.push_back({"CIGI packet", nameOf(p), p->id, text});
  });
  for (int c = 0; c < 5; c++) codes.push_back({"CIGI", "settings", 1, blockText(*cigi, c)});
}

// Two listed packets with one name would make one class and one member of `cigi`.
void cigiChecks(Database& db, std::vector<std::string>& problems) {
  PacketList* cigi = cigiOf(db);
  if (!cigi || !genCigiLive(db)) return;
  std::map<std::string, int> seen;
  eachListed(*cigi, [&](Packet* p) {
    auto [at, fresh] = seen.emplace(nameOf(p), p->id);
    if (!fresh)
      problems.push_back("Cannot generate: CIGI packet " + std::string(nameOf(p)) + " (id " + std::to_string(p->id) +
                         "): its class \"CigiPkt_" + nameOf(p) + "\" is also that of CIGI packet id " +
                         std::to_string(at->second));
  });
}

}  // namespace

void genCigiPacket(Packet* p, FILE* f, int section) {
  if (!p || p->disabled) return;
  switch (section) {
    case 0:
      genPut(f, p->getInclude());
      genPut(f, "\n\n");
      break;
    case 1:
      packetHeader(p, f);
      break;
    case 2:
      if (!receiving(p))
        genPrint(f, "\n//**********************************\nvoid CigiPkt_%s::react(Event* evt)\n{\n  (void) evt;\n}\n\n",
                 nameOf(p));
      break;
    case 3:
      packetBodies(p, f);
      break;
    case 125:
      pointRow(p, p->entryPoint, f);
      pointRow(p, p->exitPoint, f);
      break;
    case 126:
    case 127:
      if (p->entryPoint) genPoint(p->entryPoint, f, section);
      if (p->exitPoint) genPoint(p->exitPoint, f, section);
      break;
    default:
      break;
  }
}

bool genCigiLive(Database& db) {
  PacketList* cigi = cigiOf(db);
  return cigi && !cigi->disabled && cigi->list.nbElem() > 0;
}

void genCigiManager(Database& db, FILE* f, int section) {
  PacketList* cigi = cigiOf(db);
  if (!cigi) return;
  if (!genCigiLive(db)) {
    stubEmit(f, section);
    return;
  }
  const int n = cigi->list.nbElem();
  switch (section) {
    case 0:
      liveIncludes(*cigi, f);
      for (int i = 0; i < n; i++) genCigiPacket(packetAt(*cigi, i), f, 0);
      break;
    case 1:
      liveClass(*cigi, f);
      break;
    case 2:
      liveCode(*cigi, f);
      break;
    case 3:
      for (int i = 0; i < n; i++) genCigiPacket(packetAt(*cigi, i), f, 3);
      break;
    case 119:
      genPut(f, "\n\n//==================================\nCigiPktTbl cgi_pkt_tbl[] = {\n");
      eachListed(*cigi, [f](Packet* p) { genPrint(f, "\t{1, %d, \"%s\" },\n", p->id, lit(nameOf(p)).c_str()); });
      genPut(f, "\t{0, 0, \"\" }\n};\n\n");
      break;
    case 125:
      genPut(f, "PointTbl point_tbl_cgi[] = {\n");
      eachListed(*cigi, [f](Packet* p) { genCigiPacket(p, f, 125); });
      genPut(f, "\t{0, TT_Void, 0, \"\", \"\", TT_Void, 0}\n};\n\n");
      break;
    case GEN_NETWORK_ENTRIES:
      genPut(f, "   table.getCigiPktTbl = getCigiPktTbl; \n   table.createCigiPkt = createCigiPkt; \n");
      break;
    default:
      break;
  }
}

void registerCigiFamily() {
  registerFamily(GF_Cigi, cigiFamily, cigiNames);
  registerFamilyCheck(GF_Cigi, cigiChecks);
}
