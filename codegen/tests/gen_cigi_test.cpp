// The CIGI family in generated text: the manager's stub and live forms, the packet classes in
// their sending and receiving forms, the tables, the factory, the registrations and the
// settings each line follows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "codegen/codegen.h"
#include "codegen/families/networks/gen_cigi.h"
#include "codegen/driver/gen_families.h"
#include "codegen/families/networks/gen_networks.h"
#include "codegen/driver/gen_program.h"
#include "codegen/tests/support/gen_test_env.h"
#include "database/database.h"
#include "dbobj/point_rep.h"
#include "networks/networks.h"

namespace {

using gentest::count;
using gentest::dataDir;

// The item's setText takes a writable char*, so the literal is first copied into a local string.
// That buffer dies on return, so the helper relies on the item not holding on to the pointer.
void setText(CodeItem& item, const char* text) {
  std::string copy(text);
  item.setText(&copy[0], "");
}

// Replaces the name field directly, so a test can give an item a name with a quote, a space, or
// one that another item already has. The old name goes to std::free and the new one comes from
// strdup, so the field must always hold malloc memory or null.
void rawName(BaseItem* item, const char* name) {
  std::free(item->name);
  item->name = strdup(name);
}

// Each test gets its own Database, loaded afresh from the gen_fixture file, so packets and
// settings changed in one test do not reach the next. The nets and cigi pointers lead into db and
// are not owned here.
class GenCigi : public testing::Test {
 public:
  // A failed ASSERT here is fatal, and gtest then skips the test body, so the tests can use nets
  // and cigi without checking them for null. The loader's reason is printed with the failure.
  void SetUp() override {
    gentest::setUpProcess();
    std::string why;
    ASSERT_EQ(genLoadDatabase(db, (dataDir() + "/gen_fixture").c_str(), &why), 1) << why;
    nets = databaseNetworks(&db);
    ASSERT_NE(nets, nullptr);
    cigi = &nets->cigi;
    // Empties the five user code blocks that the fixture file may have filled. The exact
    // comparisons below depend on this: an empty block yields its default text, and a test that
    // wants user text sets the block itself.
    for (int c = 0; c < 5; c++) cigi->settings.codes[c].freeText();
  }
  // What the networks container writes for the code (the CIGI manager among the others).
  std::string emit(GenSection section) {
    // Goes through the family dispatch, so the text also holds what the other network managers and
    // the packets write. Tests use it to check presence and order, not for whole-text equality.
    return gentest::emit([&](FILE* f) { emitFamily(GF_Networks, db, f, section); });
  }
  // What the CIGI manager alone writes for the code.
  std::string manager(GenSection section) {
    // Calls the CIGI generator directly, without the other managers' text around it, which is what
    // lets the tests compare a whole section with EXPECT_EQ.
    return gentest::emit([&](FILE* f) { genCigiManager(db, f, section); });
  }
  std::string packetText(Packet* p, GenSection section) {
    return gentest::emit([&](FILE* f) { genCigiPacket(p, f, section); });
  }
  // The globals come from a family of their own, GF_Cigi, and not from GF_Networks as in emit().
  std::string globals() { return gentest::emit([&](FILE* f) { emitFamily(GF_Cigi, db, f, GenSection::IntfGlobals); }); }
  // A packet whose code parts are short texts of its own.
  Packet* packet(const char* name, int id, int receive, const char* opcode = "") {
    // The packet is added to the list held by the database, and the returned pointer is for
    // changing it further. The name is written once more with rawName so that exactly the given
    // text stands, even if it is a duplicate or no identifier.
    Packet* p = cigi->create(0, 0, name);
    rawName(p, name);
    // The id is chosen by the caller because it shows up in the generated text: id 4 gives the
    // table row {1, 4, "Pos" } and the factory line that returns new CigiPkt_Pos(4).
    p->id = id;
    // Zero makes a sending packet, whose runtime code lands in tic(). One makes a receiving
    // packet, whose runtime code lands in OnPacketReceived().
    p->direction = static_cast<int16_t>(receive);
    p->identifier = opcode;
    // The include, init and source texts carry the packet's name. A search for "Off" in a section
    // therefore also finds these user texts if a disabled packet slips through, not just its class
    // name.
    std::string inc = "// include of " + std::string(name);
    p->setInclude(&inc[0]);
    std::string var = "  int count_;\n";
    p->setVariables(&var[0]);
    std::string init = "  // init of " + std::string(name) + "\n";
    p->setInit(&init[0]);
    std::string src = "// source of " + std::string(name) + "\n";
    p->setSource(&src[0]);
    setText(p->runtime, "  count_++;\n");
    return p;
  }
  // Runs the driver's checks on the database as the test left it and returns the lines it would
  // report, one string per problem.
  std::vector<std::string> problems() { return gentest::generationProblems(db); }

  Database db;
  Networks* nets = nullptr;
  PacketList* cigi = nullptr;
};

bool has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

// ---- the manager's forms -------------------------------------------------------------------------

const char* const kStubClass =
    "\n\n//**********************************\nclass CigiMgr: public Cv_CigiMgr \n{ \n  public: \n"
    "    virtual int  tic() { return AGAIN; } \n    virtual void init(int phase, MData*) { (void) phase; }\n"
    "    virtual int  setHeader(int) { return 0; } \n    virtual int  standby() { return 0; } \n"
    "    virtual int  sendBuffer() { return 0; }\n"
    "    Cv_Point* createPoint(MainType type, int id, MainType ptype, int pid) {"
    " (void) type; (void) id; (void) ptype; (void) pid; return NULL; }\n"
    "    PointTbl* getPointTbl();\n\n};\n\n";
// The stub's table holds nothing but its closing row, marked by the leading 0, so getPointTbl()
// still has an array to return when there are no CIGI points.
const char* const kStubCode =
    "PointTbl point_tbl_cgi[] = {{0, TT_Void, 0, \"\", \"\", TT_Void, 0}};\n\n"
    "//**********************************\nPointTbl*   CigiMgr::getPointTbl() { return point_tbl_cgi; }\n\n";

// Both ways of not being live must give the same text: a class whose methods do nothing, one empty
// point table, and nothing at all in the other sections. The rest of the program can then name
// CigiMgr whether CIGI is used or not.
TEST_F(GenCigi, WithoutPacketsOrDisabledTheManagerIsItsStub) {
  struct Case {
    const char* what;
    bool withPacket;
    int disabled;
  };
  // The order of the cases matters, since both share one database and a packet stays once it is
  // added. The case without a packet has to run first.
  for (const Case& c : {Case{"no packet", false, 0}, Case{"disabled with a packet", true, 1}}) {
    SCOPED_TRACE(c.what);
    if (c.withPacket && cigi->list.nbElem() == 0) packet("Pos", 4, 0);
    cigi->disabled = c.disabled;
    EXPECT_FALSE(genCigiLive(db));
    EXPECT_EQ(manager(GenSection::Includes), "");
    EXPECT_EQ(manager(GenSection::ClassDecl), kStubClass);
    EXPECT_EQ(manager(GenSection::Tables), kStubCode);
    EXPECT_EQ(manager(GenSection::Bodies), "");
    EXPECT_EQ(manager(GenSection::CigiPacketTable), "");
    EXPECT_EQ(manager(GenSection::CigiPointTable), "");
    EXPECT_EQ(manager(GenSection::NetworkEntries), "");
    EXPECT_EQ(globals(), "");
    // The packet's class is not written either.
    EXPECT_FALSE(has(emit(GenSection::ClassDecl), "CigiPkt_"));
  }
}

TEST_F(GenCigi, LiveManagerClassAndGlobals) {
  packet("Pos", 4, 0);
  // A disabled packet stands between two enabled ones, so the expected texts also show that
  // skipping it leaves no gap or stray line.
  packet("Off", 6, 0)->disabled = 1;
  packet("Sof", 5, 1, "CIGI_SOF_PACKET_ID_V3");
  // In user code "P:" is shorthand for the player: the generator turns "P:count_" into
  // "ply()->count_", as the expected class shows.
  setText(cigi->settings.codes[CigiSettings::Variables], "    int P:count_;\n");
  ASSERT_TRUE(genCigiLive(db));
  EXPECT_EQ(globals(), "AllCigiPkt cigi;\nCigiMgr* cigi_mgr =NULL;\n");
  const std::string h = manager(GenSection::ClassDecl);
  // The packet classes follow the manager in the same section, so the comparison stops at the
  // first "class CigiPkt_". The cut falls after that packet's heading, which is why the expected
  // text ends with a line of asterisks.
  EXPECT_EQ(h.substr(0, h.find("class CigiPkt_")),
            "\n\n//**********************************\nclass CigiMgr: public Cv_CigiMgr \n{ \n  public: \n"
            "    CigiMgr();\n    ~CigiMgr();\n\n    virtual int  tic(); \n    virtual int  setHeader(int =1); \n"
            "    virtual int  standby(); \n    virtual int  sendBuffer(); \n    virtual void init(int phase, MData*); \n\n"
            "    Cv_Point* createPoint(MainType type, int id, MainType ptype, int pid);\n\n"
            "  public: \n    CigiOutgoingMsg* OmsgPtr; \n    CigiIncomingMsg* ImsgPtr; \n"
            "    CigiIGCtrlV3_3 igCtrl; \n\n    int trace, ig_trace; \n    int initialized; \n"
            "    int ply()->count_;\n"
            "\n  protected: \n    char* IGAddr; \n    int Port_H2IG;\n    int Port_IG2H; \n"
            "    CigiNetwork network; \n    CigiHostSession* HostSn; \n    CigiSOFP*        pSOFP;\n"
            "    CigiDefault*     pDefault; \n    // CIGI network message buffers and information   \n"
            "    int recvLen; \n    int CigiInSz; \n    int CigiOutSz; \n    #define RECV_BUFFER_SIZE  32768 \n"
            "    unsigned char* pCigiOutBuf; \n    unsigned char CInBuf[RECV_BUFFER_SIZE]; \n"
            "    PointTbl* getPointTbl();\n\n  private:  \n    int  initInterface(); \n    int  getMessages(); \n"
            "    int  initCigi(); \n    void closeLink(); \n    void handleException(int, const char*, const char*, int); \n}; \n\n"
            "\n\n//**********************************\n");
  // The structure of the listed packets closes the section.
  EXPECT_EQ(h.substr(h.rfind("\n\n//==================================\n")),
            "\n\n//==================================\ntypedef struct {\n   CigiPkt_Pos* Pos; \n   CigiPkt_Sof* Sof; \n"
            "} AllCigiPkt;\n\n");
}

// Three packets, each with one point, pass through all the lists. Off is disabled but has an
// opcode and a point, so it would show up in the tables, the factory and the registrations if one
// of them failed to test the flag.
TEST_F(GenCigi, TablesFactoryAndEntriesListOnlyPacketsThatAreOn) {
  Packet* pos = packet("Pos", 4, 0);
  Packet* off = packet("Off", 6, 1, "CIGI_OFF");
  off->disabled = 1;
  Packet* sof = packet("Sof", 5, 1, "CIGI_SOF_PACKET_ID_V3");
  // Kind 2 creates the packet's entry point and kind 3 its exit point, as the two fields used
  // below show. The fields may be used only after the matching call.
  pos->addPoint(2);
  // The quote in the name checks the escaping: the row must contain "Go\"Pos", or the generated
  // string literal would end early.
  rawName(pos->entryPoint, "Go\"Pos");
  pos->entryPoint->id = 41;
  sof->addPoint(3);
  rawName(sof->exitPoint, "SofDone");
  sof->exitPoint->id = 42;
  off->addPoint(2);
  // Rows follow the packets' order in the list, with a leading 1 for a used row. The row starting
  // with 0 ends the table, so readers need no separate count.
  EXPECT_EQ(manager(GenSection::CigiPacketTable),
            "\n\n//==================================\nCigiPktTbl cgi_pkt_tbl[] = {\n\t{1, 4, \"Pos\" },\n"
            "\t{1, 5, \"Sof\" },\n\t{0, 0, \"\" }\n};\n\n");
  // The last two columns tie a point to its packet: TT_CigiPkt and the packet's id. Point 41
  // belongs to packet 4 and point 42 to packet 5.
  EXPECT_EQ(manager(GenSection::CigiPointTable),
            "PointTbl point_tbl_cgi[] = {\n\t{1, TT_EPoint, 41, \"Go\\\"Pos\", \"\", TT_CigiPkt, 4 },\n"
            "\t{1, TT_XPoint, 42, \"SofDone\", \"\", TT_CigiPkt, 5 },\n"
            "\t{0, TT_Void, 0, \"\", \"\", TT_Void, 0}\n};\n\n");
  EXPECT_EQ(manager(GenSection::NetworkEntries),
            "   table.getCigiPktTbl = getCigiPktTbl; \n   table.createCigiPkt = createCigiPkt; \n");
  const std::string code = manager(GenSection::Tables);
  // The factory is a chain of id tests, one for each enabled packet. An id that is not listed,
  // such as 6 of the disabled packet, falls through to return NULL.
  EXPECT_TRUE(has(code, "//**********************************\nconst CigiPktTbl* getCigiPktTbl()\n{\n"
                        "  return cgi_pkt_tbl;\n}\n\n"
                        "//**********************************\nCv_CigiPkt* createCigiPkt(int id, Cv_Network* net)\n{\n"
                        "  (void) net; \n  if (id == 4) return new CigiPkt_Pos(4);\n"
                        "  if (id == 5) return new CigiPkt_Sof(5);\n  return NULL;\n}\n\n"));
  // The structure, the bindings of init, the registrations and the classes leave it out.
  EXPECT_TRUE(has(code, "      cigi.Pos = (CigiPkt_Pos*) cigi_mgr->find(\"Pos\");\n"
                        "      cigi.Sof = (CigiPkt_Sof*) cigi_mgr->find(\"Sof\");\n\n   if (!initialized) { \n"));
  EXPECT_FALSE(has(code, "Off"));
  EXPECT_FALSE(has(manager(GenSection::ClassDecl), "Off"));
  EXPECT_FALSE(has(manager(GenSection::Includes), "Off"));
  EXPECT_FALSE(has(manager(GenSection::Bodies), "Off"));
  // Here the packet generator is called directly, without the manager's loop, to show that it
  // tests the disabled flag itself and writes nothing in these sections.
  for (GenSection section : {GenSection::ClassDecl, GenSection::Tables, GenSection::Bodies, GenSection::Includes,
                             GenSection::CigiPointTable})
    EXPECT_EQ(packetText(off, section), "") << genCode(section);
  // The tables come between the DIS and DDS tables, ahead of the managers' code.
  const std::string intf = emit(GenSection::Tables);
  EXPECT_LT(intf.find("cgi_pkt_tbl[] = {"), intf.find("point_tbl_cgi[] = {"));
  // getPointTbl() returns point_tbl_cgi by name, so the array has to be defined earlier in the
  // generated source or it would not compile.
  EXPECT_LT(intf.find("point_tbl_cgi[] = {"), intf.find("PointTbl* CigiMgr::getPointTbl()"));
  EXPECT_TRUE(has(emit(GenSection::NetworkEntries), "   table.getCigiPktTbl = getCigiPktTbl; \n"));
}

// The four packets cover the combinations: sending with an opcode, receiving without one,
// receiving with one, and disabled with one. A registration needs all three conditions, since it
// hands the packet over as an event processor for that opcode.
TEST_F(GenCigi, OnlyReceivingPacketsWithAnOpcodeAreRegistered) {
  packet("Send", 4, 0, "CIGI_ENTITY_CTRL_PACKET_ID_V3");
  packet("NoCode", 5, 1, "");
  packet("Sof", 6, 1, "CIGI_SOF_PACKET_ID_V3");
  packet("Gone", 7, 1, "CIGI_HAT_HOT_RESP_PACKET_ID_V3")->disabled = 1;
  const std::string code = manager(GenSection::Tables);
  // The generated processor and the user's packet are both registered for the same opcode, the
  // generated one first. getMessages() comes after them, so the handlers are in place before the
  // first message is read.
  EXPECT_TRUE(has(code, "   // register message handler \n"
                        "   Imsg.RegisterEventProcessor(CIGI_SOF_PACKET_ID_V3, (CigiBaseEventProcessor*) pSOFP); \n"
                        "   Imsg.RegisterEventProcessor(CIGI_SOF_PACKET_ID_V3, (CigiBaseEventProcessor*) cigi.Sof); \n"
                        "\n   getMessages(); \n\n"));
  // The default handler, the generated Start-of-Frame processor and Sof.
  EXPECT_EQ(count(code, "Imsg.RegisterEventProcessor("), 3u);
}

TEST_F(GenCigi, MinorVersionCodeGivesTheDigit) {
  packet("Pos", 4, 0);
  // The digit is not simply the code's last one: 32 and 33 give 2 and 3, but 34 gives 0, the same
  // as 30.
  for (auto [code, digit] : {std::pair{32, '2'}, {33, '3'}, {30, '0'}, {34, '0'}}) {
    SCOPED_TRACE(code);
    cigi->settings.versionCode = static_cast<int16_t>(code);
    // The digit appears in the type of igCtrl, in the session's version and in the reader's
    // version. All three are checked for each code because they have to agree with one another.
    EXPECT_TRUE(has(manager(GenSection::ClassDecl), std::string("    CigiIGCtrlV3_") + digit + " igCtrl; \n\n"));
    const std::string c = manager(GenSection::Tables);
    EXPECT_TRUE(has(c, std::string("   HostSn->SetCigiVersion(3,") + digit + ");  \n"));
    EXPECT_TRUE(has(c, std::string("   Imsg.SetReaderCigiVersion(3,") + digit + "); \n"));
  }
}

// A packet named CigiSOFP switches off the generated Start-of-Frame processor entirely: its class,
// member, creation, deletion and body. Leaving one of them behind would refer to a class that is
// no longer declared.
TEST_F(GenCigi, AUserCigiSofpTakesTheProcessorsPlace) {
  packet("Pos", 4, 0);
  // Three sections are joined because the processor is spread over them. The text is taken before
  // the user's packet is added, then generated again afterwards from the same database.
  const std::string own = manager(GenSection::Includes) + manager(GenSection::ClassDecl) + manager(GenSection::Tables);
  EXPECT_TRUE(has(own, "class CigiSOFP: public CigiBaseEventProcessor \n"));
  EXPECT_TRUE(has(own, "    CigiSOFP*        pSOFP;\n"));
  EXPECT_TRUE(has(own, "   pSOFP    = new CigiSOFP; \n"));
  EXPECT_TRUE(has(own, "   delete pSOFP; \n"));
  EXPECT_TRUE(has(own, "void CigiSOFP::OnPacketReceived(CigiBasePacket* packet)\n"));
  packet("CigiSOFP", 9, 1, "CIGI_SOF_PACKET_ID_V3");
  const std::string user = manager(GenSection::Includes) + manager(GenSection::ClassDecl) + manager(GenSection::Tables);
  // The searches below cannot hit the user's own class by accident. Its name is CigiPkt_CigiSOFP,
  // so "class " and "void " are followed by CigiPkt_, and its instance cigi.CigiSOFP does not
  // contain "pSOFP".
  EXPECT_FALSE(has(user, "class CigiSOFP"));
  EXPECT_FALSE(has(user, "pSOFP"));
  EXPECT_FALSE(has(user, "void CigiSOFP::"));
  EXPECT_FALSE(has(user, "new CigiSOFP"));
  EXPECT_TRUE(has(user, "class CigiPkt_CigiSOFP : public Cv_CigiPkt, public CigiBaseEventProcessor\n"));
  EXPECT_TRUE(has(user, "   Imsg.RegisterEventProcessor(CIGI_SOF_PACKET_ID_V3, (CigiBaseEventProcessor*) cigi.CigiSOFP); \n"));
  // The default processor stays.
  EXPECT_TRUE(has(user, "class CigiDefault: public CigiBaseEventProcessor \n"));
}

TEST_F(GenCigi, StartOfFrameHandlerFollowsTheTraceSwitches) {
  packet("Pos", 4, 0);
  CigiSettings& s = cigi->settings;
  // With all switches off the handler copies just the database id, the mode and the frame counter.
  // Matching head, body and closing brace as one piece proves that nothing else stands between
  // them.
  s.trace = 0, s.igTrace = 0, s.stampValid = 0;
  const std::string head = "//**********************************  \nvoid CigiSOFP::OnPacketReceived(CigiBasePacket* packet)\n{ \n";
  const std::string sof = "   CigiSOFV3_2* sof = (CigiSOFV3_2*)(packet); \n   cigi_mgr->ig_db = sof->GetDatabaseID(); \n"
                          "   cigi_mgr->ig_mode = sof->GetIGMode(); \n";
  const std::string frame = "   cigi_mgr->ig_frame = sof->GetFrameCntr(); \n";
  EXPECT_TRUE(has(manager(GenSection::Tables), head + sof + frame + "} \n\n"));
  // igTrace adds the static counters and the trace part, stampValid adds the ig_time line. The
  // rate is measured over at least 3 seconds: a frame counter going from 100 to 280 in that time
  // gives 180 / 3 = 60.0 Hz. The trace part reads ig_frame, so it must follow the line that sets
  // it.
  s.igTrace = 1, s.stampValid = 1;
  EXPECT_TRUE(has(manager(GenSection::Tables),
                  head + "   static time_t HoldTime =0, CheckTime =0; \n   static int lframe =0; \n" + sof +
                      "   cigi_mgr->ig_time = sof->GetTimeStamp()/1e5; \n" + frame +
                      "   // trace part \n   time(&CheckTime); \n"
                      "   if (!HoldTime) time(&HoldTime), lframe = cigi_mgr->ig_frame; \n"
                      "   else if (CheckTime - HoldTime >= 3) { \n"
                      "      cigi_mgr->sof_freq = (cigi_mgr->ig_frame - lframe)/3.f; \n"
                      "      fprintf(fout, \"IG ->Control: %.1f Hz\\n\", cigi_mgr->sof_freq); \n"
                      "      lframe = cigi_mgr->ig_frame; \n      HoldTime = CheckTime; \n   } \n"
                      "   fprintf(fout, \"IG ->SOF: ig:%d, db: %d, mode: %d\\n\", cigi_mgr->ig_frame, cigi_mgr->ig_db, "
                      "cigi_mgr->ig_mode); \n} \n\n"));
}

TEST_F(GenCigi, InitCigiWaitsForTheImageGeneratorNoLongerThanTheStartUpWait) {
  packet("Pos", 4, 0);
  CigiSettings& s = cigi->settings;
  // Each setting leaves its mark in the text: 3 bounds both waiting loops, 7 is the database id
  // that is sent and waited for, and the three flags choose the mode, the second wait and the
  // smoothing.
  s.startupWait = 3, s.dbNumber = 7, s.synchronous = 1, s.waitForIg = 1, s.smoothingOff = 1;
  std::string c = manager(GenSection::Tables);
  EXPECT_FALSE(has(c, "while (true)"));
  // The loop adds 0.033 for each Sleep(33), so a wait of 3 ends after about 91 passes. A single
  // answer is not enough: the frame counter must rise above an earlier value other than zero, for
  // example from 10 to 11. The synchronous mode is restored before the failure return, so it is
  // restored on both paths.
  EXPECT_TRUE(has(c, "   int ig_ready = false; \n   float waited = 0; \n   while (waited < 3) \n   { \n"
                     "      getMessages(); \n"
                     "      if (last_frame && cigi_mgr->ig_frame > last_frame) { ig_ready = true; break; } \n"
                     "      last_frame = cigi_mgr->ig_frame; \n      Sleep(33); \n      waited += 0.033; \n   } \n"
                     "   cv_rtc->networks->cigi->db->synchrone = sync_mode; // restore above change\n\n"
                     "   if (!ig_ready) { \n      puts(\"No image generator answered: going on without CIGI\"); \n"
                     "      return false; \n   } \n\n"));
  // With waitForIg set, a second loop, under the same limit of 3, polls until the image generator
  // reports database 7. Note that the smoothing setting is inverted: smoothingOff = 1 is written
  // as SetSmoothingEn(false).
  EXPECT_TRUE(has(c, "   igCtrl.SetDatabaseID(7); \n   igCtrl.SetTimeStampValid(false); \n   igCtrl.SetSmoothingEn(false);\n\n"
                     "   printf(\"Operate IG (Synchronous) with database 7\\n\"); \n"
                     "   while (cstime < 3) { \n     getMessages(); \n     Sleep(33); \n     cstime += 0.033; \n"
                     "     if (cigi_mgr->ig_db == 7 \n"));
  EXPECT_TRUE(has(c, "   HostSn->SetSynchronous(true); \n\n"));
  // Without waitForIg the polling loop disappears: the Operate header is sent at once, and the
  // database id goes back to 0 after that message has left.
  s.waitForIg = 0, s.synchronous = 0, s.smoothingOff = 0;
  c = manager(GenSection::Tables);
  EXPECT_TRUE(has(c, "   igCtrl.SetSmoothingEn(true);\n\n   printf(\"Operate IG (Asynchronous) with database 7\\n\"); \n"
                     "   setHeader(CigiBaseIGCtrl::Operate);\n   sendBuffer(); \n   igCtrl.SetDatabaseID(0); \n\n"
                     "   return true; \n} \n\n"));
}

// Without a link (no image generator answered, or the stop closed it and deleted the session)
// the manager reads, queues and sends nothing: the idle step's standby after a stop used the
// deleted message managers. The session's pointers start null; a failed initCigi and the
// destructor close the link as the stop does (closeLink); the failure of the interface is
// reported without a format string and sets the engine manager's error word.
TEST_F(GenCigi, WithoutALinkTheManagerReadsQueuesAndSendsNothing) {
  packet("Pos", 4, 0);
  const std::string c = manager(GenSection::Tables);
  // The pieces depend on one another. The constructor nulls the pointers because the destructor
  // calls closeLink() even if init never ran. closeLink() nulls them again after deleting, so the
  // destructor after a stop deletes null pointers, which does nothing. sendBuffer() also resets
  // nb_pkt and hdr_set, so nothing counted without a link is carried into a later session.
  for (const char* piece :
       {"int CigiMgr::setHeader(int mode) \n{ \n   if (!HostSn) return 0; \n   if (hdr_set) return 0; \n",
        "int CigiMgr::standby() \n{ \n   if (!initialized) return 0; \n   getMessages(); \n",
        "int CigiMgr::sendBuffer() \n{ \n   int sentBytes =0;\n   if (!HostSn) { nb_pkt = 0; hdr_set = 0; return 0; } \n",
        "int CigiMgr::tic() \n{ \n   if (!initialized) return AGAIN; \n rcvd_pkts += getMessages(); \n",
        "   cigi_mgr = this; \n   OmsgPtr = NULL; \n   ImsgPtr = NULL; \n   HostSn = NULL; \n   pDefault = NULL; \n"
        "   pSOFP = NULL; \n} \n\n",
        "           initialized = initCigi(); \n           if (!initialized) closeLink(); \n         } \n",
        "         closeLink(); \n         puts(\"Having closed CIGI sockets\"); \n         initialized = false; \n      } \n",
        "CigiMgr::~CigiMgr() \n{ \n   closeLink(); \n} \n\n",
        "void CigiMgr::closeLink() \n{ \n   network.closeSocket(); \n   delete HostSn; \n   delete pSOFP; \n   pSOFP = NULL; \n"
        "   delete pDefault; \n   pDefault = NULL; \n   HostSn = NULL; \n   OmsgPtr = NULL; \n   ImsgPtr = NULL; \n} \n\n",
        "            const char* str = \"CIGI will not work!\\nCannot initInterface()\\n\"; \n"
        "            fputs(str, stdout); \n            if (fout) fputs(str, fout); \n            error = 1; \n"})
    EXPECT_TRUE(has(c, piece)) << piece << "\n" << c;
  EXPECT_FALSE(has(c, "printf(str)"));
}

TEST_F(GenCigi, TheImageGeneratorsAddressIsEscaped) {
  packet("Pos", 4, 0);
  cigi->settings.address = "1.2\"3\\";
  cigi->settings.hostPort = 9100;
  cigi->settings.igPort = 9101;
  EXPECT_TRUE(has(manager(GenSection::Tables), "   Port_H2IG = 9100; \n   Port_IG2H = 9101; \n   IGAddr = (char*)\"1.2\\\"3\\\\\";\n\n"));
}

TEST_F(GenCigi, EmptyBlocksGiveTheirDefaultTextsUserTextsAreExpanded) {
  packet("Pos", 4, 0);
  // No block has been set since SetUp emptied them, so the comments expected here are the default
  // texts.
  std::string c = manager(GenSection::Tables);
  EXPECT_TRUE(has(c, "   igCtrl.SetLastRcvdIGFrame(ig_frame);\n// User setting of the IG Control message\n"
                     "// Use igCtrl variable (class CigiIGCtrlVx); \n\n\n   // Enqueue the IGCtrl \n"));
  EXPECT_TRUE(has(c, " rcvd_pkts += getMessages(); \n// Runtime function called at every cycle\n\n   return AGAIN; \n"));
  EXPECT_TRUE(has(manager(GenSection::Includes), "// From CCL \n// Declare here CIGI #include\n\n\n#include <iostream> \n"));
  setText(cigi->settings.codes[CigiSettings::Control], "  igCtrl.SetDatabaseID(P:db);\n");
  setText(cigi->settings.codes[CigiSettings::Runtime], "  P:tick();\n");
  setText(cigi->settings.codes[CigiSettings::Init], "  P:init();\n");
  // This text has no newline at its end, yet the expected section continues with the next #include
  // on a new line: the generator supplies the break, without which the two directives would run
  // together.
  setText(cigi->settings.codes[CigiSettings::Include], "#include \"P:cigi.h\"");
  c = manager(GenSection::Tables);
  // The user's control code sits after the generated igCtrl calls and before the message is
  // queued, so a value set there overrides the generated one and still goes out in the same
  // message.
  EXPECT_TRUE(has(c, "   igCtrl.SetLastRcvdIGFrame(ig_frame);\n  igCtrl.SetDatabaseID(ply()->db);\n\n   // Enqueue"));
  EXPECT_TRUE(has(c, " rcvd_pkts += getMessages(); \n  ply()->tick();\n   return AGAIN; \n"));
  EXPECT_TRUE(has(c, "   Cv_CigiMgr::init(phase, data); \n  ply()->init();\n} \n\n"));
  // The include block is written as typed.
  EXPECT_TRUE(has(manager(GenSection::Includes), "// From CCL \n#include \"P:cigi.h\"\n#include <iostream> \n"));
}

// ---- the packets --------------------------------------------------------------------------------

TEST_F(GenCigi, SendingPacketWithDataModel) {
  Packet* p = packet("Pos", 4, 0);
  p->entityName = "rover";
  p->dataModelName = "Motion";
  // The once flag decides what tic() returns: DONE when it is set, AGAIN when it is not, as
  // checked at the end of this test.
  p->once = 1;
  const std::string h = packetText(p, GenSection::ClassDecl);
  // The comparison stops where the packet's own variables begin. The data pointer has the model's
  // type, Motion, and exists because dataModelName is set.
  EXPECT_EQ(h.substr(0, h.find("  int count_;\n")),
            "\n\n//**********************************\nclass CigiPkt_Pos : public Cv_CigiPkt\n{\n  public:\n\n"
            "    CigiPkt_Pos() : Cv_CigiPkt(0), mgr(NULL) { init(INIT, NULL); } \n"
            "    CigiPkt_Pos(int id) : Cv_CigiPkt(id), mgr(NULL) {}  \n"
            "    ~CigiPkt_Pos() { init(CLEAN, NULL); }  \n\n"
            "    int   tic() override; \n    void  react(Event*) override;\n"
            "    int   init(int _phase, MData*) override;\n    void  remove(Cv_Entity*) override {}\n"
            "    void  setManager(Cv_CigiMgr*) override;\n\n    // interface functions;\n"
            "    void  setDefault() override;\n    void  setUserData(UsrInterface*) override;\n"
            "    const char* getDataModel();\n    int   hasDataModel();\n\n"
            "    Net*      net(); \n    Entity*   ent(); \n    Scenario* scen(); \n    Player*   ply(); \n\n"
            "\n  public: \n    Motion* data;  // points to Entity DataModel\n  private: \n  CigiMgr* mgr; \n\n");
  EXPECT_TRUE(has(h, "  int count_;\n  public: // Interface Generated\n"));
  EXPECT_TRUE(has(h, "\n\n}; \n\ninline Net* CigiPkt_Pos::net() { return (Net*)Cv_Base::network; } \n"
                     "inline Entity* CigiPkt_Pos::ent() { return (Entity*)entity; } \n"
                     "inline Scenario* CigiPkt_Pos::scen() { return (Scenario*)cvCurrentScenario; } \n"
                     "inline Player* CigiPkt_Pos::ply() { return (Player*)scen()->ply(); }\n"
                     "inline void CigiPkt_Pos::setManager(Cv_CigiMgr* ptr) { mgr = (CigiMgr*) ptr; }\n"
                     "inline const char* CigiPkt_Pos::getDataModel() { return \"Motion\"; }\n"
                     "inline int CigiPkt_Pos::hasDataModel() { return 1; }\n"));
  EXPECT_EQ(packetText(p, GenSection::Tables), "\n//**********************************\nvoid CigiPkt_Pos::react(Event* evt)\n{\n  (void) evt;\n}\n\n");
  const std::string c = packetText(p, GenSection::Bodies);
  // The packet owns data exactly while entity is NULL. If a RESET finds no rover, data is a new
  // Motion. If the next RESET finds it, the old Motion is deleted first, then data points into the
  // rover, and CLEAN deletes nothing. The delete must precede findEntity(), which overwrites the
  // entity that tells who owns data.
  EXPECT_EQ(c.substr(0, c.find("// *************************************************\nvoid CigiPkt_Pos::setDefault")),
            "\n//**********************************\nint CigiPkt_Pos::init(int _phase, MData* _mdata)\n{\n"
            "  (void) _mdata;\n\n  // init of Pos\n"
            "  if (_phase == INIT) { \n      entity = NULL;\n   data = NULL;\n  } // init\n"
            "  if (_phase == RESET) {\n   if (!entity) { delete data; data = NULL; }\n"
            "      entity = cvCurrentScenario->findEntity(\"rover\"); \n"
            "   if (entity) data = (Motion*) genFindMember(entity, TT_DataModel, \"Motion\"); \n   else data = new Motion; \n"
            "  } // reset\n  if (_phase == CLEAN) {\n   if (!entity) { delete data; data = NULL; }\n  } // clean\n  return 0;\n}\n\n"
            "// ************************************************* \n// source of Pos\n"
            "\n//**********************************\nint CigiPkt_Pos::tic()\n{\n  count_++;\n  return DONE; \n}\n\n");
  p->once = 0;
  EXPECT_TRUE(has(packetText(p, GenSection::Bodies), "  count_++;\n  return AGAIN; \n}\n\n"));
}

// A sending packet bound to the fixture's data model, with the CIGI subset's include, in the
// sources of the whole database: they compile.
TEST_F(GenCigi, APacketWithADataModelCompiles) {
  // The generated classes use CIGI types, so the user include block has to bring in a header that
  // declares them. It is found through the doubles/cigi directory passed to the syntax check.
  setText(cigi->settings.codes[CigiSettings::Include], "#include <cigi_subset.h>\n");
  Packet* p = packet("Pos", 4, 0);
  p->entityName = "rover";
  // FxData is a data model of the fixture database, unlike the Motion used in the text comparison
  // above, so its class is declared in the generated sources and the cast and the new can compile.
  p->dataModelName = "FxData";
  GenTexts t;
  GenOptions options;
  options.name = "gen_fixture";
  std::vector<std::string> lines;
  // genSources reports its problems in lines. The first one is shown on failure, with a guard
  // because the list may be empty.
  ASSERT_EQ(genSources(db, options, t, lines), 1) << (lines.empty() ? "" : lines[0]);
  // Compiling proves nothing about the packet if it was left out, so its presence in the code is
  // asserted first.
  ASSERT_TRUE(has(t.code, "   else data = new FxData; \n")) << "the packet is not in the sources";
  const std::string dir = gentest::freshScratch("gen_cigi_data_model");
  gentest::writeTexts(t, dir);
  // The include directories are built from CRV_SOURCE_DIR, so the test fails here when the
  // variable is not set instead of building a string from a null pointer.
  const char* source = std::getenv("CRV_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(gentest::syntaxErrors(dir, {t.intfName, t.codeName},
                                  {std::string(source) + "/engine/gen_include", std::string(source) + "/doubles/cigi"}),
            "");
}

TEST_F(GenCigi, ReceivingPacketWithoutDataModel) {
  Packet* p = packet("Hot", 8, 1, "CIGI_HAT_HOT_RESP_PACKET_ID_V3");
  const std::string h = packetText(p, GenSection::ClassDecl);
  // The second base class is what allows the packet to be registered as a handler: the manager
  // casts it to CigiBaseEventProcessor*.
  EXPECT_TRUE(has(h, "class CigiPkt_Hot : public Cv_CigiPkt, public CigiBaseEventProcessor\n{\n"));
  // tic() and react() are closed inside the class for a receiving packet. That is why its Tables
  // section is empty and its bodies hold neither function: a second definition would not compile.
  EXPECT_TRUE(has(h, "    virtual void OnPacketReceived(CigiBasePacket* packet); \n"
                     "    int   tic() override { return DONE; } // not used\n"
                     "    void  react(Event*) override {} // not used\n    int   init(int _phase, MData*) override;\n"));
  EXPECT_TRUE(has(h, "\n  public: \n  private: \n  CigiMgr* mgr; \n\n"));
  EXPECT_FALSE(has(h, "data;"));
  EXPECT_TRUE(has(h, "inline const char* CigiPkt_Hot::getDataModel() { return NULL; }\n"
                     "inline int CigiPkt_Hot::hasDataModel() { return 0; }\n"));
  EXPECT_EQ(packetText(p, GenSection::Tables), "");
  const std::string c = packetText(p, GenSection::Bodies);
  // Without a data model the RESET and CLEAN branches stay but are empty, and no line may mention
  // data, since the class has no such member.
  EXPECT_TRUE(has(c, "  if (_phase == INIT) { \n      entity = NULL;\n  } // init\n  if (_phase == RESET) {\n"
                     "  } // reset\n  if (_phase == CLEAN) {\n  } // clean\n  return 0;\n}\n\n"));
  // The runtime code is the processor's body, closed right after it.
  EXPECT_TRUE(has(c, "\n//**********************************\nvoid CigiPkt_Hot::OnPacketReceived(CigiBasePacket* packet)\n{\n"
                     "  count_++;\n}\n\n"));
  EXPECT_FALSE(has(c, "::tic()"));
  EXPECT_FALSE(has(c, "::react("));
  EXPECT_FALSE(has(c, "return AGAIN"));
}

TEST_F(GenCigi, IncludeAndVariablesStayAsTypedTheOtherTextsAreExpanded) {
  Packet* p = packet("Pos", 4, 0);
  std::string inc = "// P:inc";
  p->setInclude(&inc[0]);
  std::string var = "  int P:var;\n";
  p->setVariables(&var[0]);
  std::string init = "  P:init = 1;\n";
  p->setInit(&init[0]);
  // The source text uses the short scopes Pkt:: and Msg:: as well as "P:", so one string checks
  // both replacements.
  std::string src = "void Pkt::f() { P:src = 1; }\nvoid Msg::g() {}\n";
  p->setSource(&src[0]);
  setText(p->runtime, "  P:run = 1;\n");
  EXPECT_EQ(packetText(p, GenSection::Includes), "// P:inc\n\n");
  EXPECT_TRUE(has(packetText(p, GenSection::ClassDecl), "  int P:var;\n  public: // Interface Generated\n"));
  const std::string c = packetText(p, GenSection::Bodies);
  EXPECT_TRUE(has(c, "  ply()->init = 1;\n"));
  EXPECT_TRUE(has(c, "  ply()->run = 1;\n"));
  // " Pkt::" and " Msg::" become the class's scope.
  EXPECT_TRUE(has(c, "void CigiPkt_Pos::f() { ply()->src = 1; }\nvoid CigiPkt_Pos::g() {}\n"));
  // The bodies section contains the three expanded texts and neither the include nor the
  // variables, so no "P:" may be left in it.
  EXPECT_FALSE(has(c, "P:"));
}

// A packet without points adds nothing to the point table, the conditions or the filters, so the
// manager can call the packet generator for each packet without testing for points first.
TEST_F(GenCigi, PointsWriteRowsAndCasesOnlyWhenPresent) {
  Packet* none = packet("Bare", 4, 0);
  for (GenSection section : {GenSection::CigiPointTable, GenSection::CigiPointConditions, GenSection::CigiPointFilters})
    EXPECT_EQ(packetText(none, section), "") << genCode(section);
  Packet* p = packet("Pos", 5, 0);
  p->addPoint(2);
  p->entryPoint->id = 51;
  rawName(p->entryPoint, "In");
  p->entryPoint->trigger.conditionMode = 15;
  setText(p->entryPoint->trigger.condition, "return P:ready;\n");
  EXPECT_EQ(packetText(p, GenSection::CigiPointTable), "\t{1, TT_EPoint, 51, \"In\", \"\", TT_CigiPkt, 5 },\n");
  // The case label is the point's id, 51, the same number as in its table row. The user's text is
  // placed between the braces with "P:" expanded.
  EXPECT_EQ(packetText(p, GenSection::CigiPointConditions), "     case 51: {\nreturn ply()->ready;\n     } break;\n");
  // The manager gathers the packets' cases into one switch per function. An id without a case
  // falls through to the default: cond() returns false, while accept() returns true, so a point
  // without a filter accepts its event.
  const std::string code = manager(GenSection::Tables);
  EXPECT_TRUE(has(code, "int Cgi_PntDef::cond()\n{\n  switch (sel_func) {\n     case 51: {\nreturn ply()->ready;\n"
                        "     } break;\n  }\n  return false;\n}\n\n"));
  EXPECT_TRUE(has(code, "int Cgi_PntDef::accept(void* param)\n{\n  (void) param;\n  switch (sel_func) {\n  }\n  return true;\n}\n\n"));
}

TEST_F(GenCigi, TheDriverRefusesPacketNamesThatAreNoIdentifiers) {
  // The name becomes part of a class name, and "CigiPkt_bad name" would not compile. The check
  // looks just for the part that names the packet and its id, leaving the rest of the message
  // free.
  packet("bad name", 4, 0);
  const std::vector<std::string> lines = problems();
  bool named = false;
  for (const std::string& l : lines) named = named || (has(l, "CIGI packet bad name (id 4)"));
  EXPECT_TRUE(named);
}

TEST_F(GenCigi, TwoPacketsOfOneNameAreRefused) {
  packet("Pos", 4, 0);
  // The ids and directions differ, so the clash lies in the name alone: both packets would define
  // the class CigiPkt_Pos. The expected line blames the later packet, id 5, and points to the
  // earlier one, id 4.
  packet("Pos", 5, 1);
  const std::vector<std::string> lines = problems();
  bool named = false;
  // The whole line is compared here, but other problems may stand in the list as well, so one
  // match is enough.
  for (const std::string& l : lines)
    named = named || l == "Cannot generate: CIGI packet Pos (id 5): its class \"CigiPkt_Pos\" is also that of CIGI packet id 4";
  EXPECT_TRUE(named);
}

}  // namespace
