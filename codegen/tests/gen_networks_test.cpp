// The network family in generated code: the class `Net` and its factory, the managers' order
// per section code, the HLA manager's stub and live forms, the LAN sockets, the DIS PDUs, and
// the driver's refusal of names the family cannot turn into classes and members.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "codegen/codegen.h"
#include "codegen/driver/gen_families.h"
#include "codegen/families/networks/gen_networks.h"
#include "codegen/driver/gen_program.h"
#include "codegen/tests/support/gen_test_env.h"
#include "database/database.h"
#include "networks/networks.h"
#include "networks/hla/omt_items.h"

namespace {

using gentest::count;
using gentest::dataDir;

// Each test loads its own database, so it may rename objects, flip switches and replace code texts
// without touching the next test. The helpers socket, pdu and item add objects through nets; emit,
// emitLan and problems then read what the database yields at that moment, so changes must come
// before the call. The members are public because the case table of the name test holds lambdas
// that reach them through a GenNetworks reference, which protected access would forbid.
class GenNetworks : public testing::Test {
 public:
  void SetUp() override {
    gentest::setUpProcess();
    std::string why;
    // The loader returns 1 on success and leaves its reason in why otherwise. A failed ASSERT here
    // ends SetUp, and gtest then skips the test body, so no test runs with a null nets.
    ASSERT_EQ(genLoadDatabase(db, (dataDir() + "/gen_fixture").c_str(), &why), 1) << why;
    nets = databaseNetworks(&db);
    ASSERT_NE(nets, nullptr);
  }
  // Runs the network family for one section code and returns what it wrote. This calls the emitter
  // directly, without the driver's check of names, so objects the driver would refuse can still be
  // printed.
  std::string emit(GenSection section) {
    return gentest::emit([&](FILE* f) { emitFamily(GF_Networks, db, f, section); });
  }
  // The LAN sockets are also a family of their own. It writes the global "AllLanSck lan;", which
  // belongs to IntfGlobals and is not part of what emit returns.
  std::string emitLan(GenSection section) {
    return gentest::emit([&](FILE* f) { emitFamily(GF_LanSockets, db, f, section); });
  }
  // Direction 0 makes a sending socket and 1 a receiving one. The id is overwritten after creation
  // so that the expected rows and factory cases can hold fixed numbers: socket("In", 12, 1) must
  // give "if (id == 12) return new In_Sck(12, net);".
  Socket* socket(const char* name, int id, int direction) {
    Socket* s = nets->lan.create(0, 0, name);
    s->id = id;
    s->direction = static_cast<int16_t>(direction);
    return s;
  }
  DisPdu* pdu(const char* name, int id) {
    DisPdu* p = nets->pdus.create(0, 0, name);
    p->id = id;
    return p;
  }
  // The direction picks the prefix of the item's class: 0 gives FedP_ and 1 gives FedS_, so
  // item("Radar", 42, 1) becomes "new FedS_Radar(42)" in the factory.
  FedItem* item(const char* name, int id, int direction) {
    FedItem* i = nets->hla.createItem(0, 0, 0, name);
    i->id = id;
    i->direction = direction;
    return i;
  }
  // A new LAN manager is disabled, and clearing this word turns it on. Without this call the
  // socket classes and rows are still written, but the factory has no cases, and AllLanSck, the
  // message declaration and the findSocket lines are left out.
  void liveLan() { nets->lan.words[1] = 0; }
  // The generation's problems (the texts are not kept).
  std::vector<std::string> problems() { return gentest::generationProblems(db); }

  Database db;
  // Borrowed from the database above; the fixture never deletes it.
  Networks* nets = nullptr;
};

// The text is handed over as writable characters, so the literal is first copied into a string.
// Taking the address of copy[0] is also valid for an empty text, where it points at the
// terminator.
void setText(CodeItem& item, const char* text) {
  std::string copy(text);
  item.setText(&copy[0], "");
}

// A name as a file may hold it (the kernel's renaming would change it).
void rawName(BaseItem* item, const char* name) {
  // The old name is released with free, so the new one has to come from the same allocator, which
  // strdup uses. A block from new[] would not match.
  std::free(item->name);
  item->name = strdup(name);
}

// Compares the first occurrence of each text. A missing one gives false, so a check of the order
// also checks that both are present; two equal markers give false as well, since their positions
// are the same.
bool before(const std::string& text, const std::string& a, const std::string& b) {
  const size_t pa = text.find(a), pb = text.find(b);
  return pa != std::string::npos && pb != std::string::npos && pa < pb;
}

// ---- the class Net, its factory and the HLA stubs -------------------------------------------------

TEST_F(GenNetworks, WithoutObjectsEveryManagerIsInItsStubForm) {
  // The sections are compared whole instead of searched, so one extra blank or a stray line from
  // any manager fails the test. With no objects the LAN and HLA managers add nothing here, while
  // DIS and CIGI still declare classes, because createNetwork makes an instance of both.
  const std::string header1 = emit(GenSection::ClassDecl);
  EXPECT_EQ(header1,
            "//==================================\nclass Net : public Cv_Network \n{ \n  public: \n"
            "    Net(int id): Cv_Network(id) {} \n    ~Net() { init(CLEAN, NULL); } \n\n"
            "    int  tic() override; \n    int  init(int _phase, MData*) override; \n\n"
            "    Net* net(); \n    Scenario* scen();\n\n  public: \n  // Declare here your local data \n}; \n\n"
            "inline Scenario*  Net::scen()  { return (Scenario*)cvCurrentScenario; } \n"
            "\n\n//**********************************\nclass DisMgr: public Cv_DisMgr \n{ \n  public: \n"
            "    ~DisMgr() {} \n    virtual int  tic() { return AGAIN; } \n"
            "    virtual void init(int phase, MData*) { (void) phase; }\n};\n\n"
            "\n\n//**********************************\nclass CigiMgr: public Cv_CigiMgr \n{ \n  public: \n"
            "    virtual int  tic() { return AGAIN; } \n    virtual void init(int phase, MData*) { (void) phase; }\n"
            "    virtual int  setHeader(int) { return 0; } \n    virtual int  standby() { return 0; } \n"
            "    virtual int  sendBuffer() { return 0; }\n"
            "    Cv_Point* createPoint(MainType type, int id, MainType ptype, int pid) {"
            " (void) type; (void) id; (void) ptype; (void) pid; return NULL; }\n"
            "    PointTbl* getPointTbl();\n\n};\n\n");
  // The managers differ in how they show that they are empty. The LAN keeps a table holding its
  // end row and a factory returning NULL, HLA gives functions that do nothing, and DIS gives no
  // table or factory at all.
  const std::string intf = emit(GenSection::Tables);
  EXPECT_EQ(intf,
            "\n\n//**********************************\nint Net::init(int _phase, MData* _mdata) \n{ \n"
            "   Cv_Network::init(_phase, _mdata); \n\n   return 1; \n} \n\n"
            "//**********************************\nCv_Network* createNetwork()\n{\n"
            "   Cv_Network* network = new Net(0); \n\n"
            "   network->dis  = new DisMgr; \n   network->cigi = new CigiMgr; \n\n"
            "   return network; \n}\n\n"
            "\n\n//==================================\nSocketTbl socket_tbl[] = {\n\t{0, 0, NULL }\n};\n\n"
            "//**********************************\nconst SocketTbl* getSocketTbl()\n{\n  return socket_tbl;\n}\n\n"
            "//**********************************\nCv_Socket* createSocket(int id, Cv_Network* net)\n{\n"
            "  (void) id; (void) net; \n  return NULL;\n}\n\n"
            // The nine stubs of a database without federation items.
            "Cv_FedItem* createFederate(int id, Cv_Network* net) { (void) id; (void) net; return NULL; }\n"
            "const FedTbl* getFederateTbl() { return NULL; }\n\n"
            "void CorvaneAmbassadorInit() {}\nvoid CorvaneAmbassadorExit() {}\nvoid CorvaneAmbassadorStop() {}\n"
            "void CorvaneAmbassadorReset() {}\nvoid CorvaneAmbassadorState(int) {}\n"
            "void CorvaneAmbassadorReflect(int) {}\nvoid CorvaneAmbassadorExport(Cv_Entity*) {}\n\n"
            // The CIGI manager's stub: its point table is the end row alone.
            "PointTbl point_tbl_cgi[] = {{0, TT_Void, 0, \"\", \"\", TT_Void, 0}};\n\n"
            "//**********************************\nPointTbl*   CigiMgr::getPointTbl() { return point_tbl_cgi; }\n\n");
  EXPECT_EQ(emit(GenSection::Bodies), "//**********************************\nint Net::tic()\n{\n   return AGAIN;\n}\n\n");
  // No HLA macro, no socket include, and the stub managers leave their entries null (the
  // federate's hooks name the stubs).
  EXPECT_EQ(emit(GenSection::Includes), "\n\n\n");
  // Three federate hooks are set even in the stub form, because the stub functions they name exist
  // in the Tables text. The federate table and factory, and those of the PDUs, have no entry.
  EXPECT_EQ(emit(GenSection::NetworkEntries),
            "   table.createNetwork = createNetwork; \n   table.getSocketTbl = getSocketTbl; \n"
            "   table.createSocket = createSocket; \n   table.federateState = CorvaneAmbassadorState; \n"
            "   table.federateExit = CorvaneAmbassadorExit; \n   table.federateReset = CorvaneAmbassadorReset; \n");
}

// Goes through the manager's two forms on one database: first an item with the federation switched
// off, then the same item with it on, together with a second live item and one switched off
// itself.
TEST_F(GenNetworks, HlaManagerLiveAndStubForms) {
  // Items, but the federation disabled: the stubs, and nothing else in any code.
  item("Track", 41, 0);
  // The switch outweighs the rest: there is an item and an RTI kind is set, yet the stubs are
  // written.
  nets->hla.hlaOff = 1;
  nets->hla.def.rtiKind = 1;
  EXPECT_NE(emit(GenSection::Tables).find("void CorvaneAmbassadorExport(Cv_Entity*) {}\n\n"), std::string::npos);
  for (GenSection code : {GenSection::Includes, GenSection::ClassDecl, GenSection::Bodies})
    EXPECT_EQ(count(emit(code), "HLA_"), 0u) << genCode(code);
  // The search is case-sensitive. The hooks federateState, federateExit and federateReset stay in
  // the stub form and do not match, while getFederateTbl or createFederate would.
  EXPECT_EQ(emit(GenSection::NetworkEntries).find("Federate"), std::string::npos);

  nets->hla.hlaOff = 0;
  item("Radar", 42, 1);
  // Switched off on its own while the federation is live; its name must not appear anywhere in the
  // Tables text.
  item("Quiet", 43, 0)->off = 1;
  // The RTI kinds: the adapter includes (ClassDecl) and the version macro (Includes).
  struct Kind {
    int kind;
    // The text expected directly after the iostream line. An empty text compares an empty piece
    // and so holds for any output, which leaves kind 6 to be told apart by its macros.
    const char* includes;
    const char* macro;
  };
  // Several kinds share a version macro: 7, 2 and 5 give HLA_13, 1 and 4 give HLA_1516, and 3
  // gives HLA_EVOLVED. Their adapter includes still differ, so the macro alone does not identify
  // the kind. Kind 6 has neither.
  const Kind kinds[] = {
      {7, "#include \"Hla13/KdFederateAmbassador.h\" \n", "#define HLA_13\n"},
      {2, "#include \"Hla13/PitchFederateAmbassador.h\" \n", "#define HLA_13\n"},
      {1, "#include \"Hla1516/PitchFederateAmbassador.h\" \n#include \"Hla1516/LogicalTimeDouble.h\"\n", "#define HLA_1516\n"},
      {3, "#include \"HlaEvolved/PitchFederateAmbassador.h\" \n", "#define HLA_EVOLVED\n"},
      {5, "#include \"Hla13/MakFederateAmbassador.h\" \n", "#define HLA_13\n"},
      {4, "#include \"Hla1516/MakFederateAmbassador.h\" \n", "#define HLA_1516\n"},
      {6, "", ""},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.kind);
    nets->hla.def.rtiKind = k.kind;
    const std::string h1 = emit(GenSection::ClassDecl);
    const size_t at = h1.find("\n\n#include <iostream>  \n");
    ASSERT_NE(at, std::string::npos);
    // 24 is the length of the marker found above: two line breaks, the 19 characters of the
    // include, two blanks and a line break. Changing the marker means changing this number too.
    EXPECT_EQ(h1.substr(at + 24, std::string(k.includes).size()), k.includes);
    const std::string h0 = emit(GenSection::Includes);
    EXPECT_NE(h0.find(std::string("typedef unsigned char octet;\n\n#define HLA_ENABLED\n") + k.macro), std::string::npos);
    // One define is HLA_ENABLED, which is written for all the listed kinds, and the second is the
    // version macro. Kind 6 has no version, so its count is 1.
    EXPECT_EQ(count(h0, "#define HLA_"), k.kind == 6 ? 1u : 2u);
  }
  // The table and the factory: the switched-off item has neither row nor case.
  const std::string intf = emit(GenSection::Tables);
  // Radar stands before Track although it was created later and has the higher id, so the rows
  // follow neither creation order nor ascending ids. The factory's cases below come in the same
  // order as the rows.
  EXPECT_NE(intf.find("\n\n//==================================\nFedTbl fed_tbl[] = {\n"
                      "\t{1, 42, \"Radar\" },\n\t{1, 41, \"Track\" },\n\t{0, 0, \"\" }\n};\n\n"),
            std::string::npos)
      << intf;
  EXPECT_NE(intf.find("//**********************************\nconst FedTbl* getFederateTbl()\n{\n  return fed_tbl;\n}\n\n"
                      "//**********************************\nCv_FedItem* createFederate(int id, Cv_Network* net)\n{\n"
                      "  (void) net; \n  if (id == 42) return new FedS_Radar(42);\n"
                      "  if (id == 41) return new FedP_Track(41);\n  return NULL;\n}\n\n"),
            std::string::npos)
      << intf;
  EXPECT_EQ(count(intf, "Quiet"), 0u);
  // The live form must not also bring the stub functions.
  EXPECT_EQ(count(intf, "CorvaneAmbassadorInit"), 0u);
  EXPECT_NE(emit(GenSection::NetworkEntries).find("   table.getFederateTbl = getFederateTbl; \n   table.createFederate = createFederate; \n"),
            std::string::npos);
}

// The ambassador's runtime call needs an item, an enabled federation and the time switch. The
// first case fulfils all three, and each of the others breaks exactly one, so a condition dropped
// from the generator makes one case fail.
TEST_F(GenNetworks, NetTicCallsTheAmbassadorRuntimeOnlyWhenAllThreeHold) {
  const std::string call = "   if (cv_amb) cv_amb->runtime();\n";
  struct Case {
    // The field disabled goes into hlaOff and runtime into rtiTimeSync; called is the expected
    // outcome.
    bool items, disabled, runtime, called;
  };
  const Case cases[] = {{true, false, true, true},
                        {false, false, true, false},
                        {true, true, true, false},
                        {true, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.items << c.disabled << c.runtime);
    // The cases share one database, so an item left from an earlier case would falsify the second
    // one, which needs none. The switches and the kind are set after the clearing, so they hold
    // whatever it does to them.
    nets->hla.clearAll(1);
    if (c.items) item("Track", 41, 0);
    nets->hla.hlaOff = c.disabled;
    nets->hla.rtiTimeSync = c.runtime;
    nets->hla.def.rtiKind = 3;
    const std::string code = emit(GenSection::Bodies);
    // The two checks belong together: one of the two bodies must be there exactly once and the
    // other not at all, so a tic with any other content fails as well.
    EXPECT_EQ(count(code, "int Net::tic()\n{\n" + call + "   return AGAIN;\n}\n\n"), c.called ? 1u : 0u) << code;
    EXPECT_EQ(count(code, "int Net::tic()\n{\n   return AGAIN;\n}\n\n"), c.called ? 0u : 1u) << code;
  }
}

TEST_F(GenNetworks, TimeLinesOfNetInitByRtiKind) {
  item("Track", 41, 0);
  // The time lines depend on this switch as well as on the RTI kind; the end of the test clears it
  // and expects them to be gone.
  nets->hla.def.timeConstrained = 1;
  // Kind 3's integer time counts microseconds, kind 4's seconds.
  const std::string evolved = "   if (_phase == START && cv_amb) { \n      cv_amb->_rtiAmbassador->queryGALT(cv_amb->_rtiTime);\n"
                              "      genRtcSetTime(hlaSeconds(cv_amb->_rtiTime.getTime())); \n   } \n";
  const std::string mak = "   if (_phase == START && cv_amb) { \n      cv_amb->_rtiAmbassador->queryGALT(cv_amb->_rtiTime);\n"
                          "      genRtcSetTime(cv_amb->_rtiTime.getTime()); \n   } \n";
  const std::string pitch = "   if (_phase == START && cv_amb) { \n      cv_amb->_rtiTime.setTo(*cv_amb->_rtiAmbassador->queryGALT()); \n"
                            "      genRtcSetTime(cv_amb->_rtiTime.getSeconds()); \n   } \n";
  // Ties the time lines to their place. The expected text runs from the base class's init through
  // the time lines to the return, so nothing else may stand between them.
  const std::string head = "   Cv_Network::init(_phase, _mdata); \n\n";
  for (int kind : {3, 4, 1, 7}) {
    nets->hla.def.rtiKind = kind;
    // Kind 1 takes its time through getSeconds, kind 4 uses getTime as it is, and kind 7 gets no
    // lines at all. Kind 3 is what remains, and its value goes through hlaSeconds.
    const std::string expected = head + (kind == 1 ? pitch : kind == 7 ? "" : kind == 4 ? mak : evolved) + "   return 1; \n";
    EXPECT_NE(emit(GenSection::Tables).find(expected), std::string::npos) << kind;
  }
  nets->hla.def.timeConstrained = 0;
  // Kind 3 wrote time lines in the loop above, so their absence here comes from the cleared switch
  // and not from the kind.
  nets->hla.def.rtiKind = 3;
  EXPECT_NE(emit(GenSection::Tables).find(head + "   return 1; \n"), std::string::npos);
}

// ---- the manager order ---------------------------------------------------------------------------

TEST_F(GenNetworks, ManagersComeInTheOrderOfEachSectionCode) {
  // All managers need something to write for their order to show: a live LAN with a declaration
  // and a socket, a PDU and a federation item. The include and init texts serve as markers of
  // their owners.
  liveLan();
  setText(nets->lan.declaration, "class Ping : public MsgData { };\n");
  Socket* s = socket("Link", 11, 0);
  setText(s->include, "#include <lan_side.h>");
  setText(s->init, "  // link init\n");
  DisPdu* p = pdu("Es", 21);
  setText(p->include, "#include <dis_side.h>");
  setText(p->init, "  // pdu init\n");
  item("Track", 41, 0);
  nets->hla.def.rtiKind = 1;
  nets->hla.def.timeConstrained = 1;
  struct Order {
    GenSection section;
    std::vector<std::string> markers;   // in the order the text must hold them
  };
  // The order is not the same in all sections. Net's class comes first in ClassDecl, but its tic
  // comes last in Bodies. In Tables the managers have several turns: first their lines inside
  // Net::init, then the three tables, then the functions that use them.
  const Order orders[] = {
      {GenSection::Includes, {"#include \"cv_sockets.h\"\nclass Ping : public MsgData { };\n\n", "#include <lan_side.h>\n\n",
           "typedef unsigned char octet;", "#include <dis_side.h>\n\n"}},
      {GenSection::ClassDecl, {"class Net : public Cv_Network", "class Link_Sck : public Cv_Socket", "} AllLanSck;",
           "#include <iostream>", "class DisMgr: public Cv_DisMgr", "class Pdu_Es : public Cv_Pdu",
           "class CigiMgr: public Cv_CigiMgr"}},
      {GenSection::Tables, {"int Net::init", "lan.Link = (Link_Sck*) findSocket(\"Link\");", "queryGALT()", "createNetwork()",
           "SocketTbl socket_tbl[]", "FedTbl fed_tbl[]", "PduTbl pdu_tbl[]", "getSocketTbl()", "void DisMgr::init",
           "getPduTbl()", "getFederateTbl()"}},
      {GenSection::Bodies, {"int Link_Sck::init", "int Link_Sck::tic", "int Pdu_Es::init", "int Net::tic()"}},
  };
  for (const Order& o : orders) {
    const std::string text = emit(o.section);
    // Comparing neighbours is enough, since the order carries over: four markers need the three
    // comparisons for i = 0, 1 and 2. Writing i + 1 < size, and not i < size - 1, keeps the
    // unsigned size from wrapping round for an empty list.
    for (size_t i = 0; i + 1 < o.markers.size(); i++)
      EXPECT_TRUE(before(text, o.markers[i], o.markers[i + 1]))
          << genCode(o.section) << ": " << o.markers[i] << " before " << o.markers[i + 1] << "\n" << text;
  }
  // TypeDefs reaches the object model's type definitions (the fixture's standard types),
  // and no LAN text.
  const std::string types = emit(GenSection::TypeDefs);
  EXPECT_NE(types.find("typedef short HLAinteger16LE;\n"), std::string::npos) << types;
  EXPECT_EQ(count(types, "Link"), 0u);
  // The family leaves these two sections empty even with all of its managers filled.
  EXPECT_EQ(emit(GenSection::FirstIncludes), "");
  EXPECT_EQ(emit(GenSection::AfterTypeDefs), "");
}

// ---- LAN sockets -------------------------------------------------------------------------------

TEST_F(GenNetworks, SendingAndReceivingSocketClasses) {
  liveLan();
  Socket* out = socket("Out", 11, 0);
  setText(out->variables, "    int sent;\n");
  setText(out->sendCode, "  Ping msg; send(&msg);\n");
  socket("In", 12, 1);
  const std::string header = emit(GenSection::ClassDecl);
  // A sending socket does its work in tic, so its react sets the event, calls tic and clears the
  // event again. It declares the send functions, and its get functions are inline and yield
  // nothing. The constructor without an id runs init(INIT) itself; the one with an id does not.
  EXPECT_NE(header.find("\n\n//==================================\nclass Out_Sck : public Cv_Socket\n{\n  public:\n\n"
                        "    Out_Sck(Cv_Network* net) : Cv_Socket(0, net) { init(INIT, NULL); } \n"
                        "    Out_Sck(int id, Cv_Network* net) : Cv_Socket(id, net) {}  \n"
                        "    ~Out_Sck() { init(CLEAN, NULL); }  \n\n"
                        "    int  tic() override; \n    int  init(int _phase, MData*) override;\n"
                        "    void remove(Cv_Entity*) override {}\n"
                        "    void react(Event* evt) override { setEvent(evt); tic(); clearEvent(); }\n"
                        "    int  get() override { return 0; }\n    int  send(MsgData*); \n"
                        "    int  send(MsgData&); // alias\n    int  send(void*, int size); \n"
                        "    int  get(MsgData*) override { return DONE; } // because pure virtual\n"
                        "\n  public: \n    Net* net(); \n    Entity* ent(); \n    Scenario* scen(); \n\n"
                        "  private: \n    int sent;\n}; \n\n"
                        "inline Net* Out_Sck::net() { return (Net*)Cv_Base::network; } \n"
                        "inline Entity* Out_Sck::ent() { return (Entity*)entity; } \n"
                        "inline Scenario* Out_Sck::scen() { return (Scenario*)cvCurrentScenario; } \n"
                        "inline int Out_Sck::send(MsgData& data) { return send(&data); } \n"
                        "inline int Out_Sck::send(void* msg, int size) { return Cv_Socket::send(msg, size); } \n"),
            std::string::npos)
      << header;
  // A receiving socket declares both get functions to be defined in Bodies. The expected text goes
  // straight from them to the next public part, so it also shows that no send function is
  // declared.
  EXPECT_NE(header.find("    void react(Event* evt) override { setEvent(evt); tic(); clearEvent(); }\n"
                        "    int  get() override;\n    int  get(MsgData*) override;\n\n  public: \n"),
            std::string::npos);
  EXPECT_EQ(count(header, "inline int In_Sck::send"), 0u);
  EXPECT_NE(header.find("\n\n//==================================\ntypedef struct {\n   In_Sck* In; \n   Out_Sck* Out; \n"
                        "} AllLanSck;\n\n"),
            std::string::npos);
  const std::string code = emit(GenSection::Bodies);
  // The user's sending code becomes the body of tic, followed by the return of AGAIN. The
  // generated send first puts this program's source id into the message and then passes it to the
  // base class; in the other order the message would go out without it.
  EXPECT_NE(code.find("//**********************************\nint Out_Sck::tic() \n{\n  Ping msg; send(&msg);\n   return AGAIN;\n}\n\n"
                      "//**********************************\nint Out_Sck::send(MsgData* msg)\n{\n"
                      "  msg->source = net()->db->lan.sourceId(); \n  return Cv_Socket::send(msg); \n}\n\n"),
            std::string::npos)
      << code;
  // A receiving socket has nothing to do in tic, so it returns DONE where the sending one returns
  // AGAIN.
  EXPECT_NE(code.find("//**********************************\nint In_Sck::tic() \n{\n  return DONE;\n}\n\n"), std::string::npos);
  EXPECT_EQ(emitLan(GenSection::IntfGlobals), "AllLanSck lan;\n");
  EXPECT_NE(emit(GenSection::Tables).find("  if (id == 12) return new In_Sck(12, net);\n  if (id == 11) return new Out_Sck(11, net);\n  return NULL;\n"),
            std::string::npos);
}

// The user's receiving code goes into one of the two get functions. The other is still defined,
// because the class declares both, and returns DONE.
TEST_F(GenNetworks, TheMessageDataSwitchChoosesTheReceiveFunction) {
  liveLan();
  Socket* in = socket("In", 12, 1);
  setText(in->receiveCode, "  handle(msg);\n");
  struct Case {
    int16_t msgData;
    const char* get;
    const char* getMsg;
  };
  const Case cases[] = {
      {0, "int In_Sck::get()\n{\n  handle(msg);\n   return AGAIN;\n}\n\n",
       "int In_Sck::get(MsgData* msg)\n{\n  (void) msg; \n  return DONE;\n}\n\n"},
      {1, "int In_Sck::get()\n{\n   return DONE;\n}\n\n",
       "int In_Sck::get(MsgData* msg)\n{\n  handle(msg);\n   return AGAIN;\n}\n\n"},
  };
  for (const Case& c : cases) {
    // With 0 the code goes into get(), with 1 into get(MsgData*), where it can use the message
    // through msg.
    in->words[2] = c.msgData;
    const std::string code = emit(GenSection::Bodies);
    EXPECT_EQ(count(code, c.get), 1u) << code;
    EXPECT_EQ(count(code, c.getMsg), 1u) << code;
  }
  // An empty receiving block gives its default comment text as the body.
  in->receiveCode.freeText();
  // The switch still holds 1 from the last case, so the default text appears in the get that takes
  // a message.
  EXPECT_EQ(count(emit(GenSection::Bodies), "int In_Sck::get(MsgData* msg)\n{\n// Receiving data:\n"
                           "// Receive: if use MsgData, cast variable msg: ie (MyMsg*)msg\n\n   return AGAIN;\n}\n\n"),
            1u);
}

TEST_F(GenNetworks, ADisabledLanKeepsClassesAndRowsButBuildsNothing) {
  setText(nets->lan.declaration, "class Ping : public MsgData { };\n");
  Socket* s = socket("Link", 11, 0);
  setText(s->include, "#include <lan_side.h>");
  setText(s->init, "  // link init\n");
  ASSERT_NE(nets->lan.lanDisabled(), 0);   // a new LAN manager is disabled
  // The exact text shows what a disabled LAN drops: the message declaration and the include of
  // cv_sockets.h are missing, while the socket's own include stays.
  EXPECT_EQ(emit(GenSection::Includes), "\n#include <lan_side.h>\n\n\n\n");
  const std::string header = emit(GenSection::ClassDecl);
  EXPECT_EQ(count(header, "class Link_Sck : public Cv_Socket"), 1u);
  EXPECT_EQ(count(header, "AllLanSck"), 0u);
  EXPECT_EQ(emitLan(GenSection::IntfGlobals), "");
  EXPECT_EQ(count(emit(GenSection::Bodies), "int Link_Sck::init(int _phase, MData* _mdata)\n{\n  (void) _phase; (void) _mdata; \n\n"
                           "  // link init\n  return 0;\n}\n"),
            1u);
  const std::string intf = emit(GenSection::Tables);
  // The table keeps its row, but the factory in the next check is the same as for a database
  // without sockets, so it returns NULL even for id 11.
  EXPECT_EQ(count(intf, "SocketTbl socket_tbl[] = {\n\t{1, 11, \"Link\" },\n\t{0, 0, NULL }\n};\n\n"), 1u) << intf;
  EXPECT_EQ(count(intf, "Cv_Socket* createSocket(int id, Cv_Network* net)\n{\n  (void) id; (void) net; \n  return NULL;\n}\n\n"), 1u);
  // Net::init must not assign to lan, since neither the AllLanSck type nor the global variable is
  // written for a disabled LAN.
  EXPECT_EQ(count(intf, "lan."), 0u);
  // With sockets but no message text, no "cv_sockets.h" either when the LAN is live.
  liveLan();
  // The include of cv_sockets.h goes with the message declaration, not with the sockets: Link is
  // still there, and now the LAN is live.
  nets->lan.declaration.freeText();
  EXPECT_EQ(count(emit(GenSection::Includes), "cv_sockets.h"), 0u);
}

TEST_F(GenNetworks, ASwitchedOffSocketWritesNothing) {
  liveLan();
  socket("Link", 11, 0);
  // This switch belongs to one socket and removes it entirely, table row included, unlike
  // disabling the LAN, which keeps classes and rows. Link stays on, so the sections still hold
  // socket text.
  socket("Gone", 12, 1)->disabled = 1;
  for (GenSection code : {GenSection::Includes, GenSection::ClassDecl, GenSection::Tables, GenSection::Bodies,
                          GenSection::NetworkEntries})
    EXPECT_EQ(count(emit(code), "Gone"), 0u) << genCode(code);
}

// ---- DIS PDUs ----------------------------------------------------------------------------------

TEST_F(GenNetworks, PduClassesTableAndFactory) {
  DisPdu* es = pdu("Es", 21);
  setText(es->variables, "    int n;\n");
  setText(es->init, "  setSocket(\"DisOut\");\n");
  // A switched-off PDU beside a live one: its name must not appear in any of the four sections
  // searched further down.
  pdu("Off", 22)->disabled = 1;
  const std::string header = emit(GenSection::ClassDecl);
  // With a PDU present, DisMgr declares tic and init and leaves their definitions to the Tables
  // text, where the stub defines them inline. The PDU class has an init but no tic, send or get.
  EXPECT_NE(header.find("\n\n//**********************************\nclass DisMgr: public Cv_DisMgr \n{ \n  public: \n"
                        "    virtual int  tic(); \n    virtual void init(int phase, MData*); \n\n};\n\n"
                        "\n\n//**********************************\nclass Pdu_Es : public Cv_Pdu\n{\n  public:\n\n"
                        "    Pdu_Es() : Cv_Pdu(0) { init(INIT, NULL); } \n    Pdu_Es(int id) : Cv_Pdu(id) {}  \n"
                        "    ~Pdu_Es() { init(CLEAN, NULL); }  \n\n"
                        "    int  init(int _phase, MData*) override;\n    void remove(Cv_Entity*) override {}\n"
                        "\n  public: \n    Net* net(); \n    Entity* ent(); \n    Scenario* scen(); \n\n"
                        "  private: \n    int n;\n}; \n\n"
                        "inline Net* Pdu_Es::net() { return (Net*)Cv_Base::network; } \n"
                        "inline Entity* Pdu_Es::ent() { return (Entity*)entity; } \n"
                        "inline Scenario* Pdu_Es::scen() { return (Scenario*)cvCurrentScenario; } \n"),
            std::string::npos)
      << header;
  const std::string intf = emit(GenSection::Tables);
  EXPECT_NE(intf.find("\n\n//==================================\nPduTbl pdu_tbl[] = {\n\t{1, 21, \"Es\" },\n\t{0, 0, \"\" }\n};\n\n"),
            std::string::npos)
      << intf;
  // The manager's init calls its base first and then has one branch for INIT and one for CLEAN,
  // both empty here. The factory uses its id in the case, so it marks net alone as unused.
  EXPECT_NE(intf.find("//********************************** \nvoid DisMgr::init(int phase, MData* data) \n{ \n"
                      "  Cv_DisMgr::init(phase, data); \n\n  if (phase == INIT) { \n  } \n  else\n"
                      "  if (phase == CLEAN) { \n  } \n} \n\n"
                      "//********************************** \nint DisMgr::tic() \n{ \n  return AGAIN; \n} \n\n"
                      "//**********************************\nconst PduTbl* getPduTbl()\n{\n  return pdu_tbl;\n}\n\n"
                      "//**********************************\nCv_DisPdu* createPdu(int id, Cv_Network* net)\n{\n"
                      "  (void) net; \n  if (id == 21) return new Pdu_Es(21);\n  return NULL;\n}\n\n"),
            std::string::npos)
      << intf;
  EXPECT_EQ(count(emit(GenSection::Bodies), "int Pdu_Es::init(int _phase, MData* _mdata)\n{\n  (void) _phase; (void) _mdata; \n\n"
                           "  setSocket(\"DisOut\");\n  return 0;\n}\n"),
            1u);
  for (GenSection code : {GenSection::Includes, GenSection::ClassDecl, GenSection::Tables, GenSection::Bodies})
    EXPECT_EQ(count(emit(code), "Off"), 0u) << genCode(code);
  EXPECT_NE(emit(GenSection::NetworkEntries).find("   table.getPduTbl = getPduTbl; \n   table.createPdu = createPdu; \n"),
            std::string::npos);
}

TEST_F(GenNetworks, WithoutPdusOnlyTheStubDisMgr) {
  for (GenSection code : {GenSection::Includes, GenSection::Tables, GenSection::Bodies, GenSection::NetworkEntries}) {
    const std::string text = emit(code);
    // "DisMgr::" matches definitions outside the class, so "new DisMgr" in createNetwork does not
    // count as a hit.
    for (const char* absent : {"pdu_tbl", "getPduTbl", "createPdu", "DisMgr::"}) EXPECT_EQ(count(text, absent), 0u) << genCode(code) << absent;
  }
  EXPECT_EQ(count(emit(GenSection::ClassDecl), "class DisMgr: public Cv_DisMgr \n{ \n  public: \n    ~DisMgr() {} \n    virtual int  tic() { return AGAIN; } "), 1u);
}

// ---- names -------------------------------------------------------------------------------------

TEST_F(GenNetworks, NamesWrittenIntoLiteralsAreEscaped) {
  // The findSocket line checked below is written for a live LAN alone.
  liveLan();
  // The name is the five characters a, quote, b, backslash, c. In the generated literal the quote
  // and the backslash each get a backslash in front, which makes seven; unescaped, the quote would
  // end the literal early.
  socket("a\"b\\c", 11, 1);
  pdu("p\"q", 21);
  const std::string intf = emit(GenSection::Tables);
  EXPECT_NE(intf.find("findSocket(\"a\\\"b\\\\c\");"), std::string::npos) << intf;
  EXPECT_NE(intf.find("\t{1, 11, \"a\\\"b\\\\c\" },"), std::string::npos);
  EXPECT_NE(intf.find("\t{1, 21, \"p\\\"q\" },"), std::string::npos);
}

TEST_F(GenNetworks, TheDriverRefusesNamesTheFamilyCannotUse) {
  struct Case {
    const char* what;
    // Receives the running test's fixture, so the table can be built without capturing anything
    // and a case can add objects of either sort.
    std::function<void(GenNetworks&)> make;
    std::string line;   // a line among the problems
  };
  // A socket's own name matters as well as its class name, because it becomes a member of
  // AllLanSck: "int_Sck" would be a valid class, but a member cannot be called int. A PDU has no
  // such member, and its message quotes the class name, as in "Pdu_x-y".
  const Case cases[] = {
      {"a socket name with a blank", [](GenNetworks& t) { rawName(t.socket("ab", 11, 0), "a b"); },
       "Cannot generate: LAN socket a b (id 11): \"a b\" is not an identifier"},
      {"a socket named like a keyword", [](GenNetworks& t) { t.socket("int", 11, 0); },
       "Cannot generate: LAN socket int (id 11): \"int\" is a C++ keyword"},
      {"a socket name starting with a digit", [](GenNetworks& t) { t.socket("1st", 11, 1); },
       "Cannot generate: LAN socket 1st (id 11): \"1st_Sck\" is not an identifier"},
      {"a PDU name with a dash", [](GenNetworks& t) { rawName(t.pdu("xy", 21), "x-y"); },
       "Cannot generate: DIS PDU x-y (id 21): \"Pdu_x-y\" is not an identifier"},
      {"a socket and a PDU giving one class",
       [](GenNetworks& t) {
         // The two names differ, yet the class names meet: "Pdu_A" with the suffix "_Sck" and
         // "A_Sck" with the prefix "Pdu_" both become Pdu_A_Sck. Comparing names within one
         // manager would not find this.
         t.socket("Pdu_A", 11, 0);
         t.pdu("A_Sck", 21);
       },
       "Cannot generate: DIS PDU A_Sck (id 21): its class \"Pdu_A_Sck\" is also that of LAN socket Pdu_A (id 11)"},
      {"two sockets of one name",
       [](GenNetworks& t) {
         t.socket("Twin", 11, 0);
         // This one is built by hand and put straight into the list, so the list holds two sockets
         // called Twin. Its own id, 12, lets the message tell the two apart.
         Socket* other = new Socket(0, 0, "Twin");
         other->id = 12;
         t.nets->lan.list.addElem(other);
       },
       "Cannot generate: LAN socket Twin (id 12): its class \"Twin_Sck\" is also that of LAN socket Twin (id 11)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases use the same database, so the objects of the case before must go first, or their
    // problems would be reported again.
    nets->lan.clear();
    nets->pdus.clearAll(0);
    c.make(*this);
    const std::vector<std::string> lines = problems();
    bool found = false;
    // The expected line has to be among the problems; others may stand beside it.
    for (const std::string& l : lines) found = found || l == c.line;
    EXPECT_TRUE(found) << testing::PrintToString(lines);
  }
  // A switched-off object writes nothing, so its name is not looked at.
  nets->lan.clear();
  nets->pdus.clearAll(0);
  Socket* off = socket("ab", 11, 0);
  rawName(off, "a b");
  off->disabled = 1;
  // An empty list also shows that the fixture database brings no problems of its own.
  EXPECT_TRUE(problems().empty()) << testing::PrintToString(problems());
}

// Two enumerations of the object model whose enumerators give one C name: the driver refuses
// the generation (TypeDefs would write nothing), naming both.
TEST_F(GenNetworks, AnObjectModelWhoseTypesClashIsRefused) {
  for (const char* name : {"Colour", "Light"}) {
    auto* e = new OmtEnum(0, 0, name);
    e->changeName(name);
    e->spare = 0;   // no prefix
    // Both enumerations get an enumerator Red. With no prefix to tell them apart, each would be
    // written as plain Red.
    e->addEnumerator("Red", 0);
    nets->hla.omt.add(e);
  }
  bool found = false;
  for (const std::string& l : problems())
    found = found || (l.rfind("Cannot generate: HLA object model: ", 0) == 0 &&
                      l.find("both give the C name <Red>") != std::string::npos);
  EXPECT_TRUE(found) << testing::PrintToString(problems());
}

}  // namespace
