// The network family: the networks container's emitter (the class `Net`, its `init` with the
// managers' binding lines, the network factory, `Net::tic`), the LAN manager with its socket
// classes "%s_Sck", the HLA manager in its stub and live forms, the DIS manager with its PDU
// classes "Pdu_%s", and the places of the CIGI and DDS managers' sections.
// The engine dialect of this text is in codegen/README.md.
#include "codegen/families/networks/gen_networks.h"

#include <map>
#include <string>
#include <vector>

#include "behaviour/user_class.h"
#include "codegen/codegen.h"
#include "codegen/families/networks/gen_cigi.h"
#include "codegen/families/networks/gen_dds.h"
#include "codegen/driver/gen_families.h"
#include "codegen/families/networks/gen_federates.h"
#include "codegen/families/networks/gen_stanag.h"
#include "codegen/text/gen_out.h"
#include "codegen/families/networks/hla/hla_names.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "networks/networks.h"

namespace {

Networks* networksOf(Database& db) { return dynamic_cast<Networks*>(db.networks); }

const char* nameOf(BaseItem* item) { return item && item->name ? item->name : ""; }

std::string lit(const char* text) { return cLiteral(text); }

// ---- DDS ---------------------------------------------------------------------------------------

// The DDS manager's sections (the codes of the manager order below, and the entry table's):
// the DDS family's entry goes here, and only here.
static_assert(GEN_DDS_ENTRIES == GEN_NETWORK_ENTRIES, "the DDS entries go in the network's section");
void ddsManager(Database& db, FILE* f, int section) { genDdsManager(db, f, section); }

// ---- LAN sockets -------------------------------------------------------------------------------

Socket* socketAt(SocketList& lan, int i) { return static_cast<Socket*>(lan.list.get(i)); }

// At least one socket and not disabled.
bool lanLive(SocketList& lan) { return lan.list.nbElem() > 0 && !lan.lanDisabled(); }

const char* blockText(CodeItem& block, const char* defaultText) {
  return block.text && *block.text ? block.text : defaultText;
}
const char* receiveText(Socket* s) { return blockText(s->receiveCode, Socket::kReceiveDefault); }
const char* sendText(Socket* s) { return blockText(s->sendCode, Socket::kSendDefault); }
bool receiving(Socket* s) { return s->direction == 1; }
// The message-data switch of a receiving socket: its data handled in get(MsgData*).
bool msgData(Socket* s) { return s->words[2] != 0; }

void socketEmit(Socket* s, FILE* f, int section) {
  if (s->disabled) return;
  const char* n = nameOf(s);
  switch (section) {
    case 0:
      genPut(f, s->getInclude());
      genPut(f, "\n\n");
      break;
    case 1:
      genPut(f, "\n\n//==================================\n");
      genPrint(f, "class %s_Sck : public Cv_Socket\n", n);
      genPut(f, "{\n  public:\n\n");
      genPrint(f, "    %s_Sck(Cv_Network* net) : Cv_Socket(0, net) { init(INIT, NULL); } \n", n);
      genPrint(f, "    %s_Sck(int id, Cv_Network* net) : Cv_Socket(id, net) {}  \n", n);
      genPrint(f, "    ~%s_Sck() { init(CLEAN, NULL); }  \n\n", n);
      genPut(f, "    int  tic() override; \n"
                "    int  init(int _phase, MData*) override;\n"
                "    void remove(Cv_Entity*) override {}\n");
      if (!receiving(s)) {
        genPut(f, "    void react(Event* evt) override { setEvent(evt); tic(); clearEvent(); }\n"
                  "    int  get() override { return 0; }\n"
                  "    int  send(MsgData*); \n"
                  "    int  send(MsgData&); // alias\n"
                  "    int  send(void*, int size); \n"
                  "    int  get(MsgData*) override { return DONE; } // because pure virtual\n");
      } else {
        genPut(f, "    void react(Event* evt) override { setEvent(evt); tic(); clearEvent(); }\n"
                  "    int  get() override;\n"
                  "    int  get(MsgData*) override;\n");
      }
      genPut(f, "\n  public: \n    Net* net(); \n    Entity* ent(); \n    Scenario* scen(); \n\n  private: \n");
      genPut(f, s->getVariables());
      genPut(f, "}; \n\n");
      genPrint(f, "inline Net* %s_Sck::net() { return (Net*)Cv_Base::network; } \n", n);
      genPrint(f, "inline Entity* %s_Sck::ent() { return (Entity*)entity; } \n", n);
      genPrint(f, "inline Scenario* %s_Sck::scen() { return (Scenario*)cvCurrentScenario; } \n", n);
      if (!receiving(s)) {
        genPrint(f, "inline int %s_Sck::send(MsgData& data) { return send(&data); } \n", n);
        genPrint(f, "inline int %s_Sck::send(void* msg, int size) { return Cv_Socket::send(msg, size); } \n", n);
      }
      break;
    case 3:
      genPut(f, "\n//**********************************\n");
      genPrint(f, "int %s_Sck::init(int _phase, MData* _mdata)\n{\n", n);
      genPut(f, "  (void) _phase; (void) _mdata; \n\n");
      genPut(f, genExpand(s->getInit()));
      genPut(f, "  return 0;\n}\n");
      if (!receiving(s)) {
        genPrint(f, "//**********************************\nint %s_Sck::tic() \n{\n", n);
        genPut(f, genExpand(sendText(s)));
        genPut(f, "   return AGAIN;\n}\n\n");
        genPrint(f, "//**********************************\nint %s_Sck::send(MsgData* msg)\n{\n", n);
        genPut(f, "  msg->source = net()->db->lan.sourceId(); \n  return Cv_Socket::send(msg); \n}\n\n");
      } else {
        genPrint(f, "//**********************************\nint %s_Sck::tic() \n{\n  return DONE;\n}\n\n", n);
        genPrint(f, "//**********************************\nint %s_Sck::get()\n{\n", n);
        if (!msgData(s)) {
          genPut(f, genExpand(receiveText(s)));
          genPut(f, "   return AGAIN;\n");
        } else {
          genPut(f, "   return DONE;\n");
        }
        genPut(f, "}\n\n");
        genPrint(f, "//**********************************\nint %s_Sck::get(MsgData* msg)\n{\n", n);
        if (!msgData(s)) {
          genPut(f, "  (void) msg; \n  return DONE;\n");
        } else {
          genPut(f, genExpand(receiveText(s)));
          genPut(f, "   return AGAIN;\n");
        }
        genPut(f, "}\n\n");
      }
      break;
    default:
      break;
  }
}

void lanEmit(SocketList& lan, FILE* f, int section) {
  const int n = lan.list.nbElem();
  const bool disabled = lan.lanDisabled() != 0;
  switch (section) {
    case 0:
    case 3:
      for (int i = 0; i < n; i++) socketEmit(socketAt(lan, i), f, section);
      break;
    case 1:
      for (int i = 0; i < n; i++) socketEmit(socketAt(lan, i), f, 1);
      if (lanLive(lan)) {
        genPut(f, "\n\n//==================================\ntypedef struct {\n");
        for (int i = 0; i < n; i++) {
          Socket* s = socketAt(lan, i);
          if (!s->disabled) genPrint(f, "   %s_Sck* %s; \n", nameOf(s), nameOf(s));
        }
        genPut(f, "} AllLanSck;\n\n");
      }
      break;
    case 39:
      if (lanLive(lan)) genPut(f, "AllLanSck lan;\n");
      break;
    case 130:
      if (disabled) break;
      for (int i = 0; i < n; i++) {
        Socket* s = socketAt(lan, i);
        if (!s->disabled)
          genPrint(f, "    lan.%s = (%s_Sck*) findSocket(\"%s\");\n", nameOf(s), nameOf(s),
                   lit(nameOf(s)).c_str());
      }
      break;
    case 38:
      genPut(f, "\n\n//==================================\nSocketTbl socket_tbl[] = {\n");
      for (int i = 0; i < n; i++) {
        Socket* s = socketAt(lan, i);
        if (!s->disabled) genPrint(f, "\t{1, %d, \"%s\" },\n", s->id, lit(nameOf(s)).c_str());
      }
      genPut(f, "\t{0, 0, NULL }\n};\n\n");
      break;
    case 2: {
      genPut(f, "//**********************************\nconst SocketTbl* getSocketTbl()\n{\n  return socket_tbl;\n}\n\n");
      genPut(f, "//**********************************\nCv_Socket* createSocket(int id, Cv_Network* net)\n{\n");
      int cases = 0;
      for (int i = 0; i < n && !disabled; i++) {
        Socket* s = socketAt(lan, i);
        if (s->disabled) continue;
        genPrint(f, "  if (id == %d) return new %s_Sck(%d, net);\n", s->id, nameOf(s), s->id);
        cases++;
      }
      if (!cases) genPut(f, "  (void) id; (void) net; \n");
      genPut(f, "  return NULL;\n}\n\n");
      for (int i = 0; i < n; i++) socketEmit(socketAt(lan, i), f, 2);
      break;
    }
    case GEN_NETWORK_ENTRIES:
      genPut(f, "   table.getSocketTbl = getSocketTbl; \n   table.createSocket = createSocket; \n");
      break;
    default:
      break;
  }
}

// ---- DIS PDUs ----------------------------------------------------------------------------------

DisPdu* pduAt(PduList& dis, int i) { return static_cast<DisPdu*>(dis.list.get(i)); }

// The DIS manager keeps no disabled flag: it is live when it holds a PDU.
bool disLive(PduList& dis) { return dis.list.nbElem() > 0; }

void pduEmit(DisPdu* p, FILE* f, int section) {
  if (p->disabled) return;
  const char* n = nameOf(p);
  switch (section) {
    case 0:
      genPut(f, p->getInclude());
      genPut(f, "\n\n");
      break;
    case 1:
      genPut(f, "\n\n//**********************************\n");
      genPrint(f, "class Pdu_%s : public Cv_Pdu\n{\n  public:\n\n", n);
      genPrint(f, "    Pdu_%s() : Cv_Pdu(0) { init(INIT, NULL); } \n", n);
      genPrint(f, "    Pdu_%s(int id) : Cv_Pdu(id) {}  \n", n);
      genPrint(f, "    ~Pdu_%s() { init(CLEAN, NULL); }  \n\n", n);
      genPut(f, "    int  init(int _phase, MData*) override;\n"
                "    void remove(Cv_Entity*) override {}\n"
                "\n  public: \n    Net* net(); \n    Entity* ent(); \n    Scenario* scen(); \n\n  private: \n");
      genPut(f, p->getVariables());
      genPut(f, "}; \n\n");
      genPrint(f, "inline Net* Pdu_%s::net() { return (Net*)Cv_Base::network; } \n", n);
      genPrint(f, "inline Entity* Pdu_%s::ent() { return (Entity*)entity; } \n", n);
      genPrint(f, "inline Scenario* Pdu_%s::scen() { return (Scenario*)cvCurrentScenario; } \n", n);
      break;
    case 3:
      genPut(f, "\n//**********************************\n");
      genPrint(f, "int Pdu_%s::init(int _phase, MData* _mdata)\n{\n", n);
      genPut(f, "  (void) _phase; (void) _mdata; \n\n");
      genPut(f, genExpand(p->getInit()));
      genPut(f, "  return 0;\n}\n");
      break;
    default:
      break;
  }
}

void disEmit(PduList& dis, FILE* f, int section) {
  const int n = dis.list.nbElem();
  if (!disLive(dis)) {
    if (section == 1)
      genPut(f, "\n\n//**********************************\nclass DisMgr: public Cv_DisMgr \n{ \n  public: \n"
                "    ~DisMgr() {} \n    virtual int  tic() { return AGAIN; } \n"
                "    virtual void init(int phase, MData*) {}\n};\n\n");
    return;
  }
  switch (section) {
    case 0:
    case 3:
      for (int i = 0; i < n; i++) pduEmit(pduAt(dis, i), f, section);
      break;
    case 1:
      genPut(f, "\n\n//**********************************\nclass DisMgr: public Cv_DisMgr \n{ \n  public: \n"
                "    virtual int  tic(); \n    virtual void init(int phase, MData*); \n\n};\n\n");
      for (int i = 0; i < n; i++) pduEmit(pduAt(dis, i), f, 1);
      break;
    case 89:
      genPut(f, "\n\n//==================================\nPduTbl pdu_tbl[] = {\n");
      for (int i = 0; i < n; i++) {
        DisPdu* p = pduAt(dis, i);
        if (!p->disabled) genPrint(f, "\t{1, %d, \"%s\" },\n", p->id, lit(nameOf(p)).c_str());
      }
      genPut(f, "\t{0, 0, \"\" }\n};\n\n");
      break;
    case 2:
      genPut(f, "//********************************** \nvoid DisMgr::init(int phase, MData* data) \n{ \n"
                "  Cv_DisMgr::init(phase, data); \n\n  if (phase == INIT) { \n  } \n  else\n"
                "  if (phase == CLEAN) { \n  } \n} \n\n"
                "//********************************** \nint DisMgr::tic() \n{ \n  return AGAIN; \n} \n\n"
                "//**********************************\nconst PduTbl* getPduTbl()\n{\n  return pdu_tbl;\n}\n\n"
                "//**********************************\nCv_DisPdu* createPdu(int id, Cv_Network* net)\n{\n"
                "  (void) net; \n");
      for (int i = 0; i < n; i++) {
        DisPdu* p = pduAt(dis, i);
        if (!p->disabled) genPrint(f, "  if (id == %d) return new Pdu_%s(%d);\n", p->id, nameOf(p), p->id);
      }
      genPut(f, "  return NULL;\n}\n\n");
      break;
    case GEN_NETWORK_ENTRIES:
      genPut(f, "   table.getPduTbl = getPduTbl; \n   table.createPdu = createPdu; \n");
      break;
    default:
      break;
  }
}

// ---- HLA federation ----------------------------------------------------------------------------

FedItem* fedItemAt(FedList& hla, int i) { return static_cast<FedItem*>(hla.items.get(i)); }

// At least one federation item and not disabled.
bool hlaLive(FedList& hla) { return hla.items.nbElem() > 0 && !hla.hlaOff; }

// The RTI kind's ambassador generator with the code (nothing for a kind without one).
void ambassador(Database& db, FedList& hla, FILE* f, int section) {
  const FederateGenerators* g = federateGenerators(hla.def.rtiKind);
  if (g && g->ambassador) g->ambassador(db, hla, f, section);
}

// One federation item: nothing when it is switched off, else the item emitter of the manager's
// RTI kind.
void fedItemEmit(Database& db, FedList& hla, FedItem* item, FILE* f, int section) {
  if (!item || item->off) return;
  const FederateGenerators* g = federateGenerators(hla.def.rtiKind);
  if (g && g->item) g->item(db, *item, f, section);
}

void fedItems(Database& db, FedList& hla, FILE* f, int section) {
  for (int i = 0; i < hla.items.nbElem(); i++) fedItemEmit(db, hla, fedItemAt(hla, i), f, section);
}

void hlaEmit(Database& db, FedList& hla, FILE* f, int section) {
  if (section == 92) {
    hla.omt.generate(f, 92);
    return;
  }
  // The federate's hooks in the generated table, in both forms (the stubs or the ambassador's
  // entry points).
  if (section == GEN_NETWORK_ENTRIES)
    genPut(f, "   table.federateState = CorvaneAmbassadorState; \n   table.federateExit = CorvaneAmbassadorExit; \n"
              "   table.federateReset = CorvaneAmbassadorReset; \n");
  if (!hlaLive(hla)) {
    if (section == 2)
      genPut(f, "Cv_FedItem* createFederate(int id, Cv_Network* net) { (void) id; (void) net; return NULL; }\n"
                "const FedTbl* getFederateTbl() { return NULL; }\n\n"
                "void CorvaneAmbassadorInit() {}\n"
                "void CorvaneAmbassadorExit() {}\n"
                "void CorvaneAmbassadorStop() {}\n"
                "void CorvaneAmbassadorReset() {}\n"
                "void CorvaneAmbassadorState(int) {}\n"
                "void CorvaneAmbassadorReflect(int) {}\n"
                "void CorvaneAmbassadorExport(Cv_Entity*) {}\n\n");
    return;
  }
  const int kind = hla.def.rtiKind;
  switch (section) {
    case 0:
      hla.rebuildClassList();
      fedItems(db, hla, f, 0);
      genPut(f, "typedef unsigned char octet;\n\n#define HLA_ENABLED\n");
      ambassador(db, hla, f, 0);
      if (kind == 7 || kind == 2 || kind == 5) genPut(f, "#define HLA_13\n");
      else if (kind == 1 || kind == 4) genPut(f, "#define HLA_1516\n");
      else if (kind == 3) genPut(f, "#define HLA_EVOLVED\n");
      break;
    case 39:
    case 40:
      ambassador(db, hla, f, section);
      fedItems(db, hla, f, section);
      break;
    case 1:
      genPut(f, "\n\n#include <iostream>  \n");
      switch (kind) {
        case 7: genPut(f, "#include \"Hla13/KdFederateAmbassador.h\" \n"); break;
        case 2: genPut(f, "#include \"Hla13/PitchFederateAmbassador.h\" \n"); break;
        case 1:
          genPut(f, "#include \"Hla1516/PitchFederateAmbassador.h\" \n#include \"Hla1516/LogicalTimeDouble.h\"\n");
          break;
        case 3: genPut(f, "#include \"HlaEvolved/PitchFederateAmbassador.h\" \n"); break;
        case 5: genPut(f, "#include \"Hla13/MakFederateAmbassador.h\" \n"); break;
        case 4: genPut(f, "#include \"Hla1516/MakFederateAmbassador.h\" \n"); break;
        default: break;
      }
      ambassador(db, hla, f, 1);
      fedItems(db, hla, f, 1);
      break;
    case 41:
      genPut(f, "\n\n//==================================\nFedTbl fed_tbl[] = {\n");
      for (int i = 0; i < hla.items.nbElem(); i++) {
        FedItem* item = fedItemAt(hla, i);
        if (!item->off) genPrint(f, "\t{1, %d, \"%s\" },\n", item->id, lit(nameOf(item)).c_str());
      }
      genPut(f, "\t{0, 0, \"\" }\n};\n\n");
      break;
    case 2:
      genPut(f, "//**********************************\nconst FedTbl* getFederateTbl()\n{\n  return fed_tbl;\n}\n\n"
                "//**********************************\nCv_FedItem* createFederate(int id, Cv_Network* net)\n{\n"
                "  (void) net; \n");
      for (int i = 0; i < hla.items.nbElem(); i++) {
        FedItem* item = fedItemAt(hla, i);
        if (!item->off)
          genPrint(f, "  if (id == %d) return new %s(%d);\n", item->id, hlaItemClass(item).c_str(), item->id);
      }
      genPut(f, "  return NULL;\n}\n\n");
      fedItems(db, hla, f, 2);
      ambassador(db, hla, f, 2);
      break;
    case 3:
      fedItems(db, hla, f, 3);
      ambassador(db, hla, f, 3);
      break;
    case 130:
      if (!hla.def.timeConstrained) break;
      if (kind == 3 || kind == 4) {
        genPut(f, "   if (_phase == START && cv_amb) { \n"
                  "      cv_amb->_rtiAmbassador->queryGALT(cv_amb->_rtiTime);\n");
        // Kind 3's integer time counts microseconds.
        genPut(f, kind == 3 ? "      genRtcSetTime(hlaSeconds(cv_amb->_rtiTime.getTime())); \n   } \n"
                            : "      genRtcSetTime(cv_amb->_rtiTime.getTime()); \n   } \n");
      } else if (kind == 1) {
        genPut(f, "   if (_phase == START && cv_amb) { \n"
                  "      cv_amb->_rtiTime.setTo(*cv_amb->_rtiAmbassador->queryGALT()); \n"
                  "      genRtcSetTime(cv_amb->_rtiTime.getSeconds()); \n   } \n");
      }
      break;
    case GEN_NETWORK_ENTRIES:
      genPut(f, "   table.getFederateTbl = getFederateTbl; \n   table.createFederate = createFederate; \n");
      break;
    default:
      break;
  }
}

// ---- the networks container --------------------------------------------------------------------

enum Manager { LAN, HLA, DIS, STANAG, CIGI, DDS };

void manager(Database& db, Networks& nets, Manager m, FILE* f, int section) {
  switch (m) {
    case LAN: lanEmit(nets.lan, f, section); break;
    case HLA: hlaEmit(db, nets.hla, f, section); break;
    case DIS: disEmit(nets.pdus, f, section); break;
    case STANAG: genStanagManager(db, f, section); break;
    case CIGI: genCigiManager(db, f, section); break;
    case DDS: ddsManager(db, f, section); break;
  }
}

void managers(Database& db, Networks& nets, std::initializer_list<Manager> order, FILE* f, int section) {
  for (Manager m : order) manager(db, nets, m, f, section);
}

void networksEmit(Database& db, FILE* f, int section) {
  Networks* nets = networksOf(db);
  if (!nets) return;
  Networks& n = *nets;
  const bool hlaRuntime = hlaLive(n.hla) && n.hla.rtiTimeSync;
  switch (section) {
    case 0: {
      const char* declaration = n.lan.declaration.text;
      if (lanLive(n.lan) && declaration && *declaration) {
        genPut(f, "#include \"cv_sockets.h\"\n");
        genPut(f, n.lan.declaration.getText());
      }
      genPut(f, "\n");
      managers(db, n, {LAN, HLA, DIS, STANAG, CIGI, DDS}, f, 0);
      genPut(f, "\n\n");
      break;
    }
    case 45:
      managers(db, n, {LAN, HLA, DIS, STANAG, CIGI, DDS}, f, 45);
      break;
    case 92:
      managers(db, n, {HLA, DIS, STANAG, CIGI, DDS}, f, 92);
      break;
    case 1:
      genPut(f, "//==================================\nclass Net : public Cv_Network \n{ \n  public: \n"
                "    Net(int id): Cv_Network(id) {} \n    ~Net() { init(CLEAN, NULL); } \n\n"
                "    int  tic() override; \n    int  init(int _phase, MData*) override; \n\n"
                "    Net* net(); \n    Scenario* scen();\n\n  public: \n  // Declare here your local data \n}; \n\n"
                "inline Scenario*  Net::scen()  { return (Scenario*)cvCurrentScenario; } \n");
      managers(db, n, {LAN, HLA, DIS, STANAG, CIGI, DDS}, f, 1);
      break;
    case 2:
      genPut(f, "\n\n//**********************************\nint Net::init(int _phase, MData* _mdata) \n{ \n"
                "   Cv_Network::init(_phase, _mdata); \n\n");
      managers(db, n, {LAN, HLA, DIS, STANAG, CIGI, DDS}, f, 130);
      genPut(f, "   return 1; \n} \n\n");
      genPut(f, "//**********************************\nCv_Network* createNetwork()\n{\n"
                "   Cv_Network* network = new Net(0); \n\n"
                "   network->dis  = new DisMgr; \n   network->cigi = new CigiMgr; \n\n"
                "   return network; \n}\n\n");
      lanEmit(n.lan, f, 38);
      hlaEmit(db, n.hla, f, 41);
      disEmit(n.pdus, f, 89);
      genStanagManager(db, f, 111);
      genCigiManager(db, f, 119);
      genCigiManager(db, f, 125);
      ddsManager(db, f, 129);
      managers(db, n, {LAN, DIS, HLA, STANAG, CIGI, DDS}, f, 2);
      break;
    case 3:
      managers(db, n, {LAN, DIS, HLA, STANAG, CIGI, DDS}, f, 3);
      genPut(f, "//**********************************\nint Net::tic()\n{\n");
      if (hlaRuntime) genPut(f, "   if (cv_amb) cv_amb->runtime();\n");
      genPut(f, "   return AGAIN;\n}\n\n");
      break;
    case GEN_NETWORK_ENTRIES:
      genPut(f, "   table.createNetwork = createNetwork; \n");
      lanEmit(n.lan, f, section);
      hlaEmit(db, n.hla, f, section);
      if (disLive(n.pdus)) disEmit(n.pdus, f, section);
      genStanagManager(db, f, section);
      genCigiManager(db, f, section);
      ddsManager(db, f, section);
      break;
    default:
      break;
  }
}

void lanSockets(Database& db, FILE* f, int section) {
  if (Networks* n = networksOf(db)) lanEmit(n->lan, f, section);
}

void hlaManager(Database& db, FILE* f, int section) {
  if (Networks* n = networksOf(db)) hlaEmit(db, n->hla, f, section);
}

// ---- names and checks --------------------------------------------------------------------------

void networkNames(Database& db, std::vector<GenName>& names, std::vector<GenCode>& codes) {
  Networks* n = networksOf(db);
  if (!n) return;
  auto parts = [&codes](const char* kind, BaseObj* o) {
    for (const char* text : {o->getInclude(), o->getInit(), o->getVariables()})
      if (text && *text) codes.push_back({kind, nameOf(o), o->id, text});
  };
  for (int i = 0; i < n->lan.list.nbElem(); i++) {
    Socket* s = socketAt(n->lan, i);
    if (s->disabled) continue;
    names.push_back({"LAN socket", nameOf(s), s->id, ""});   // the member of `lan`
    names.push_back({"LAN socket", nameOf(s), s->id, std::string(nameOf(s)) + "_Sck"});
    parts("LAN socket", s);
    codes.push_back({"LAN socket", nameOf(s), s->id, receiving(s) ? receiveText(s) : sendText(s)});
  }
  if (n->lan.declaration.text && *n->lan.declaration.text)
    codes.push_back({"LAN", "declaration", 1, n->lan.declaration.text});
  for (int i = 0; i < n->pdus.list.nbElem(); i++) {
    DisPdu* p = pduAt(n->pdus, i);
    if (p->disabled) continue;
    names.push_back({"DIS PDU", nameOf(p), p->id, "Pdu_" + std::string(nameOf(p))});
    parts("DIS PDU", p);
  }
  for (int i = 0; genDdsLive(db) && i < n->dds.list.nbElem(); i++) {
    auto* t = static_cast<Topic*>(n->dds.list.get(i));
    if (t->disabled) continue;
    names.push_back({"DDS topic", nameOf(t), t->id, "DdsTopic_" + std::string(nameOf(t))});
    parts("DDS topic", t);
    if (const char* source = t->getSource(); source && *source) codes.push_back({"DDS topic", nameOf(t), t->id, source});
  }
}

std::string faultLine(const std::string& kind, const char* name, int id, const std::string& why) {
  return "Cannot generate: " + kind + " " + name + " (id " + std::to_string(id) + "): " + why;
}

// Two objects whose generated classes or `lan` members would be one name, or a generated class
// named like a user class or a class of this family; and an object model whose type
// definitions would declare one C name twice.
void networkChecks(Database& db, std::vector<std::string>& problems) {
  Networks* n = networksOf(db);
  if (!n) return;
  struct Owner {
    std::string kind, name;
    int id;
  };
  std::map<std::string, Owner> classes;
  for (const char* fixed : {"Net", "DisMgr", "CigiMgr", "DdsMgr", "AllLanSck", "Scenario", "Player", "Entity"})
    classes[fixed] = {"", fixed, 0};
  if (auto* set = dynamic_cast<UserClassSet*>(db.userClasses)) {
    for (int kind : {TT_ScnCode, TT_PlyCode, TT_EntCode, TT_GblCode}) {
      Array<UserClass>* list = set->family(kind);
      for (int i = 0; list && i < list->nbElem(); i++)
        if (UserClass* c = list->get(i); c && c->name) classes.emplace(c->name, Owner{"Class", c->name, c->id});
    }
  }
  auto claim = [&](const std::string& cls, const std::string& kind, const char* name, int id) {
    auto [at, fresh] = classes.emplace(cls, Owner{kind, name, id});
    if (fresh) return;
    const Owner& o = at->second;
    const std::string other = o.kind.empty() ? "the generated class " + o.name
                                             : o.kind + " " + o.name + " (id " + std::to_string(o.id) + ")";
    problems.push_back(faultLine(kind, name, id, "its class \"" + cls + "\" is also that of " + other));
  };
  std::map<std::string, int> members;
  for (int i = 0; i < n->lan.list.nbElem(); i++) {
    Socket* s = socketAt(n->lan, i);
    if (s->disabled) continue;
    claim(std::string(nameOf(s)) + "_Sck", "LAN socket", nameOf(s), s->id);
    auto [at, fresh] = members.emplace(nameOf(s), s->id);
    if (!fresh)
      problems.push_back(faultLine("LAN socket", nameOf(s), s->id,
                                   "the member \"lan." + std::string(nameOf(s)) + "\" is also that of socket id " +
                                       std::to_string(at->second)));
  }
  for (int i = 0; i < n->pdus.list.nbElem(); i++) {
    DisPdu* p = pduAt(n->pdus, i);
    if (!p->disabled) claim("Pdu_" + std::string(nameOf(p)), "DIS PDU", nameOf(p), p->id);
  }
  for (int i = 0; genDdsLive(db) && i < n->dds.list.nbElem(); i++) {
    auto* t = static_cast<Topic*>(n->dds.list.get(i));
    if (!t->disabled) claim("DdsTopic_" + std::string(nameOf(t)), "DDS topic", nameOf(t), t->id);
  }
  std::string clash;
  int ok = 1;
  n->hla.omt.typeDefinitions(&ok, &clash);
  if (!ok) problems.push_back("Cannot generate: HLA object model: " + clash);
}

}  // namespace

void registerNetworkFamily() {
  registerFamily(GF_Networks, networksEmit, networkNames);
  registerFamily(GF_LanSockets, lanSockets);
  registerFamily(GF_Hla, hlaManager);
  registerFamilyCheck(GF_Networks, networkChecks);
}
