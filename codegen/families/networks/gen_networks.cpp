// The network family: the networks container's emitter (the class `Net`, its `init` with the
// managers' binding lines, the network factory, `Net::tic`), the LAN manager with its socket
// classes "%s_Sck", the HLA manager in its stub and live forms, the DIS manager with its PDU
// classes "Pdu_%s", and the places of the CIGI and DDS managers' sections.
// The engine dialect of this text is in codegen/README.md.
#include "codegen/families/networks/gen_networks.h"
#include "codegen/driver/gen_context.h"

#include <map>
#include <string>
#include <vector>

#include "behaviour/user_class.h"
#include "codegen/codegen.h"
#include "codegen/families/networks/gen_cigi.h"
#include "codegen/families/networks/gen_dds.h"
#include "codegen/driver/gen_families.h"
#include "codegen/driver/gen_section.h"
#include "codegen/families/networks/gen_federates.h"
#include "codegen/families/networks/gen_stanag.h"
#include "codegen/templates/networks.h"
#include "codegen/text/gen_out.h"
#include "codegen/text/gen_template.h"
#include "codegen/families/networks/hla/hla_frame.h"
#include "codegen/families/networks/hla/hla_names.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "networks/networks.h"

namespace {

// Writes the text of the networks container and its managers, one section per call. networksEmit
// chooses the section and managers() passes it to the managers in an order given for that section,
// so the order of calls is the order of the generated text. LAN and DIS are written here, HLA
// partly through generators picked by RTI kind, and STANAG, CIGI and DDS by their own functions.
// networkNames and networkChecks walk the LAN, DIS and DDS objects whose classes are written, so a
// change to the filters of one side must be made on the other. A database without a Networks
// object writes and reports nothing.
Networks* networksOf(Database& db) { return dynamic_cast<Networks*>(db.networks); }

// Gives "" instead of null, so names can go straight into std::string and the templates.
const char* nameOf(BaseItem* item) { return item && item->name ? item->name : ""; }

std::string lit(const char* text) { return cLiteral(text); }

// ---- DDS ---------------------------------------------------------------------------------------

// The DDS manager's sections (those of the manager order below, and the entry table's).
void ddsManager(Database& db, FILE* f, GenSection section) { genDdsManager(db, f, section); }

// ---- LAN sockets -------------------------------------------------------------------------------

Socket* socketAt(SocketList& lan, int i) { return static_cast<Socket*>(lan.list.get(i)); }

// At least one socket and not disabled.
bool lanLive(SocketList& lan) { return lan.list.nbElem() > 0 && !lan.lanDisabled(); }

// An empty block counts as a missing one: both give the default text. The pointer belongs to the
// block or is the default itself, so it must not be freed or kept beyond a change of the block.
const char* blockText(CodeItem& block, const char* defaultText) {
  return block.text && *block.text ? block.text : defaultText;
}
const char* receiveText(Socket* s) { return blockText(s->receiveCode, Socket::kReceiveDefault); }
const char* sendText(Socket* s) { return blockText(s->sendCode, Socket::kSendDefault); }
// Only direction 1 receives; any other value is written as a sending socket.
bool receiving(Socket* s) { return s->direction == 1; }
// The message-data switch of a receiving socket: its data handled in get(MsgData*).
bool msgData(Socket* s) { return s->words[2] != 0; }

// Tests only the socket's own flag, not the manager's. With the LAN manager off, the sockets that
// are on still get their includes, classes and bodies; what falls away is the `lan` struct, the
// bindings and the factory cases, which lanEmit decides.
void socketEmit(Socket* s, FILE* f, GenSection section) {
  if (s->disabled) return;
  const char* n = nameOf(s);
  switch (section) {
    case GenSection::Includes:
      genPut(f, s->getInclude());
      genEmit(f, kNetBlankLines);
      break;
    case GenSection::ClassDecl:
      genEmit(f, kNetSocketClassHead, {{"name", n}});
      genEmit(f, receiving(s) ? kNetSocketReceivingDecl : kNetSocketSendingDecl);
      genEmit(f, kNetAccessorsDecl);
      // The user's variables stand between the declarations and the accessors, and so inside the
      // class opened by kNetSocketClassHead.
      genPut(f, s->getVariables());
      genEmit(f, kNetSocketAccessors, {{"name", n}});
      if (!receiving(s)) genEmit(f, kNetSocketSendAliases, {{"name", n}});
      break;
    case GenSection::Bodies:
      genEmit(f, kNetSocketInitHead, {{"name", n}});
      // User code passes through genExpand before it is written, while the include text and the
      // variables are written as they are.
      genPut(f, genExpand(s->getInit()));
      genEmit(f, kNetInitTail);
      // A sending socket has its user code in tic, followed by the text that sends. A receiving
      // socket gets two methods, and its user code goes into exactly one of them.
      if (!receiving(s)) {
        genEmit(f, kNetSocketTicHead, {{"name", n}});
        genPut(f, genExpand(sendText(s)));
        genEmit(f, kNetSocketSendBody, {{"name", n}});
      } else {
        genEmit(f, kNetSocketReceivingTic, {{"name", n}});
        // Without the message-data switch the receive code goes into tic, which then returns
        // "again", and the get method takes the unused form. With the switch on, tic only returns
        // "done" and the same code is written into the get method. The two tests of msgData must
        // stay opposite, or the code would appear twice or not at all.
        if (!msgData(s)) {
          genPut(f, genExpand(receiveText(s)));
          genEmit(f, kNetReturnAgain);
        } else {
          genEmit(f, kNetReturnDone);
        }
        genEmit(f, kNetSocketGetMsgHead, {{"name", n}});
        if (!msgData(s)) {
          genEmit(f, kNetSocketGetMsgUnused);
        } else {
          genPut(f, genExpand(receiveText(s)));
          genEmit(f, kNetReturnAgain);
        }
        genEmit(f, kNetBodyEnd);
      }
      break;
    default:
      break;
  }
}

void lanEmit(SocketList& lan, FILE* f, GenSection section) {
  const int n = lan.list.nbElem();
  const bool disabled = lan.lanDisabled() != 0;
  switch (section) {
    case GenSection::Includes:
    case GenSection::Bodies:
      for (int i = 0; i < n; i++) socketEmit(socketAt(lan, i), f, section);
      break;
    case GenSection::ClassDecl:
      for (int i = 0; i < n; i++) socketEmit(socketAt(lan, i), f, GenSection::ClassDecl);
      // The struct and the global of IntfGlobals depend on the same test, so they appear together.
      // lanLive looks at the number of sockets and not at their flags, so a list of switched-off
      // sockets still gives a struct, one without members.
      if (lanLive(lan)) {
        genEmit(f, kNetStructHead);
        for (int i = 0; i < n; i++) {
          Socket* s = socketAt(lan, i);
          if (!s->disabled) genEmit(f, kNetLanMember, {{"name", nameOf(s)}});
        }
        genEmit(f, kNetLanStructTail);
      }
      break;
    case GenSection::IntfGlobals:
      if (lanLive(lan)) genEmit(f, kNetLanGlobal);
      break;
    case GenSection::NetInit:
      // With the manager off there is no `lan` struct, so lines that bind its members must not be
      // written either.
      if (disabled) break;
      for (int i = 0; i < n; i++) {
        Socket* s = socketAt(lan, i);
        // The name is needed twice: bare as the member and as a C literal for the text.
        if (!s->disabled)
          genEmit(f, kNetLanBinding, {{"name", nameOf(s)}, {"literal", lit(nameOf(s))}});
      }
      break;
    case GenSection::SocketTable:
      // Head and end are written even for an empty list, so the table exists whatever the database
      // holds. Its rows depend on the sockets' own flags only.
      genEmit(f, kNetSocketTableHead);
      for (int i = 0; i < n; i++) {
        Socket* s = socketAt(lan, i);
        if (!s->disabled) genEmit(f, kNetTableRow, {{"id", s->id}, {"literal", lit(nameOf(s))}});
      }
      genEmit(f, kNetSocketTableEnd);
      break;
    case GenSection::Tables: {
      genEmit(f, kNetSocketFactoryHead);
      int cases = 0;
      // The manager's flag is part of the loop condition, so a manager that is off gets a factory
      // without cases, not a missing factory.
      for (int i = 0; i < n && !disabled; i++) {
        Socket* s = socketAt(lan, i);
        if (s->disabled) continue;
        genEmit(f, kNetSocketFactoryCase, {{"id", s->id}, {"name", nameOf(s)}});
        cases++;
      }
      // When no case was written, because the manager is off or no socket is on, this text takes
      // the place of the cases.
      if (!cases) genEmit(f, kNetSocketFactoryUnused);
      genEmit(f, kNetFactoryEnd);
      for (int i = 0; i < n; i++) socketEmit(socketAt(lan, i), f, GenSection::Tables);
      break;
    }
    case GenSection::NetworkEntries:
      // Written without a condition, which holds because the socket table and the factory are
      // written without one too.
      genEmit(f, kNetSocketEntries);
      break;
    default:
      break;
  }
}

// ---- DIS PDUs ----------------------------------------------------------------------------------

DisPdu* pduAt(PduList& dis, int i) { return static_cast<DisPdu*>(dis.list.get(i)); }

// The DIS manager keeps no disabled flag: it is live when it holds a PDU.
bool disLive(PduList& dis) { return dis.list.nbElem() > 0; }

// Covers the text a PDU writes for itself. Its table row and factory case come from disEmit, which
// tests the same flag, so a switched-off PDU is absent everywhere.
void pduEmit(DisPdu* p, FILE* f, GenSection section) {
  if (p->disabled) return;
  const char* n = nameOf(p);
  switch (section) {
    case GenSection::Includes:
      genPut(f, p->getInclude());
      genEmit(f, kNetBlankLines);
      break;
    case GenSection::ClassDecl:
      genEmit(f, kNetPduClass, {{"name", n}});
      genEmit(f, kNetAccessorsDecl);
      genPut(f, p->getVariables());
      genEmit(f, kNetPduAccessors, {{"name", n}});
      break;
    case GenSection::Bodies:
      genEmit(f, kNetPduInitHead, {{"name", n}});
      genPut(f, genExpand(p->getInit()));
      genEmit(f, kNetInitTail);
      break;
    default:
      break;
  }
}

void disEmit(PduList& dis, FILE* f, GenSection section) {
  const int n = dis.list.nbElem();
  // With no PDU at all only the stub class is written; the table, the factory and the entries are
  // left out together. A list whose PDUs are all switched off is still live and gets an empty
  // table and a factory without cases.
  if (!disLive(dis)) {
    if (section == GenSection::ClassDecl)
      genEmit(f, kNetDisStubClass);
    return;
  }
  switch (section) {
    case GenSection::Includes:
    case GenSection::Bodies:
      for (int i = 0; i < n; i++) pduEmit(pduAt(dis, i), f, section);
      break;
    case GenSection::ClassDecl:
      genEmit(f, kNetDisClass);
      for (int i = 0; i < n; i++) pduEmit(pduAt(dis, i), f, GenSection::ClassDecl);
      break;
    case GenSection::PduTable:
      genEmit(f, kNetPduTableHead);
      for (int i = 0; i < n; i++) {
        DisPdu* p = pduAt(dis, i);
        // Must skip the same PDUs as the factory loop below, so that each id in the table has a
        // case.
        if (!p->disabled) genEmit(f, kNetTableRow, {{"id", p->id}, {"literal", lit(nameOf(p))}});
      }
      genEmit(f, kNetTableEnd);
      break;
    case GenSection::Tables:
      genEmit(f, kNetDisBodies);
      for (int i = 0; i < n; i++) {
        DisPdu* p = pduAt(dis, i);
        if (!p->disabled) genEmit(f, kNetPduFactoryCase, {{"id", p->id}, {"name", nameOf(p)}});
      }
      genEmit(f, kNetFactoryEnd);
      break;
    case GenSection::NetworkEntries:
      genEmit(f, kNetPduEntries);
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
void ambassador(Database& db, FedList& hla, FILE* f, GenSection section) {
  // Two cases write nothing here: a kind without a row, and a row without this generator.
  // fedItemEmit tests both in the same way.
  const FederateGenerators* g = federateGenerators(hla.def.rtiKind);
  if (g && g->ambassador) g->ambassador(db, hla, f, section);
}

// One federation item: nothing when it is switched off, else the item emitter of the manager's
// RTI kind.
void fedItemEmit(Database& db, FedList& hla, FedItem* item, FILE* f, GenSection section) {
  // This is where items that are off are dropped for all sections sent through fedItems. The table
  // and factory loops in hlaEmit do not pass here and test the flag on their own.
  if (!item || item->off) return;
  const FederateGenerators* g = federateGenerators(hla.def.rtiKind);
  if (g && g->item) g->item(db, *item, f, section);
}

void fedItems(Database& db, FedList& hla, FILE* f, GenSection section) {
  for (int i = 0; i < hla.items.nbElem(); i++) fedItemEmit(db, hla, fedItemAt(hla, i), f, section);
}

void hlaEmit(Database& db, FedList& hla, FILE* f, GenSection section) {
  // Comes before the live test on purpose: the object model's type definitions are written even
  // when the federation is off or has no items. networkChecks examines them under the same terms.
  if (section == GenSection::TypeDefs) {
    hla.omt.generate(f, genCode(GenSection::TypeDefs));
    return;
  }
  // The federate's hooks in the generated table, in both forms (the stubs or the ambassador's
  // entry points).
  if (section == GenSection::NetworkEntries)
    genEmit(f, kNetFederateHooks);
  // Everything below may assume a live federation. When it is not live, Tables writes the stubs,
  // which gives the hooks entered above something to refer to.
  if (!hlaLive(hla)) {
    if (section == GenSection::Tables)
      genEmit(f, kNetFederateStubs);
    return;
  }
  const int kind = hla.def.rtiKind;
  switch (section) {
    case GenSection::Includes:
      // The class list is rebuilt ahead of any item or ambassador text of this section, so what
      // they read from it matches the current items.
      hla.rebuildClassList();
      fedItems(db, hla, f, GenSection::Includes);
      genEmit(f, kNetHlaDefines);
      ambassador(db, hla, f, GenSection::Includes);
      // The version macro follows the ambassador's includes. A kind that hlaKind does not know
      // gets none, and the rest of the section is still written.
      if (const HlaKind* k = hlaKind(kind)) genEmit(f, k->versionMacro);
      break;
    case GenSection::IntfGlobals:
    case GenSection::CodeGlobals:
      // The ambassador comes before the items here and in ClassDecl, but after them in Includes,
      // Tables and Bodies. Keep each order, as it is the order of declarations in the generated
      // text.
      ambassador(db, hla, f, section);
      fedItems(db, hla, f, section);
      break;
    case GenSection::ClassDecl:
      genEmit(f, kNetHlaIostream);
      if (const HlaKind* k = hlaKind(kind)) genEmit(f, k->adapterIncludes);
      ambassador(db, hla, f, GenSection::ClassDecl);
      fedItems(db, hla, f, GenSection::ClassDecl);
      break;
    case GenSection::FederateTable:
      genEmit(f, kNetFederateTableHead);
      for (int i = 0; i < hla.items.nbElem(); i++) {
        FedItem* item = fedItemAt(hla, i);
        if (!item->off) genEmit(f, kNetTableRow, {{"id", item->id}, {"literal", lit(nameOf(item))}});
      }
      genEmit(f, kNetTableEnd);
      break;
    case GenSection::Tables:
      genEmit(f, kNetFederateFactoryHead);
      for (int i = 0; i < hla.items.nbElem(); i++) {
        FedItem* item = fedItemAt(hla, i);
        // The case uses the class name from hlaItemClass, not the item's own name, which appears
        // only in the federate table. The filter is the table's, so ids and cases match.
        if (!item->off)
          genEmit(f, kNetFederateFactoryCase, {{"id", item->id}, {"cls", hlaItemClass(item)}});
      }
      genEmit(f, kNetFactoryEnd);
      fedItems(db, hla, f, GenSection::Tables);
      ambassador(db, hla, f, GenSection::Tables);
      break;
    case GenSection::Bodies:
      fedItems(db, hla, f, GenSection::Bodies);
      ambassador(db, hla, f, GenSection::Bodies);
      break;
    case GenSection::NetInit:
      // Only a time-constrained federate gets these lines. Kinds 3 and 4 share the query and
      // differ in the unit that follows: kind 3 takes the microseconds text and kind 4 the seconds
      // text. Kind 1 has a text of its own, and kinds 7, 2 and 5 write nothing.
      if (!hla.def.timeConstrained) break;
      if (kind == 3 || kind == 4) {
        genEmit(f, kNetGaltQuery);
        // Kind 3's integer time counts microseconds.
        genEmit(f, kind == 3 ? kNetGaltMicroseconds : kNetGaltSeconds);
      } else if (kind == 1) {
        genEmit(f, kNetGalt1516);
      }
      break;
    case GenSection::NetworkEntries:
      genEmit(f, kNetFederateEntries);
      break;
    default:
      break;
  }
}

// ---- the networks container --------------------------------------------------------------------

enum Manager { LAN, HLA, DIS, STANAG, CIGI, DDS };

// Gives the managers one call shape, though some take their own list and others the whole
// database. A new manager needs a case here and a place in the order lists of networksEmit.
void manager(Database& db, Networks& nets, Manager m, FILE* f, GenSection section) {
  switch (m) {
    case LAN: lanEmit(nets.lan, f, section); break;
    case HLA: hlaEmit(db, nets.hla, f, section); break;
    case DIS: disEmit(nets.pdus, f, section); break;
    case STANAG: genStanagManager(db, f, section); break;
    case CIGI: genCigiManager(db, f, section); break;
    case DDS: ddsManager(db, f, section); break;
  }
}

// The order of the list is the order of the text. Callers differ: declarations use LAN, HLA, DIS,
// while Tables and Bodies use LAN, DIS, HLA.
void managers(Database& db, Networks& nets, std::initializer_list<Manager> order, FILE* f, GenSection section) {
  for (Manager m : order) manager(db, nets, m, f, section);
}

void networksEmit(GenContext& g, FILE* f, GenSection section) {
  Database& db = *g.db;
  Networks* nets = networksOf(db);
  if (!nets) return;
  Networks& n = *nets;
  // The time-sync switch alone is not enough: without a live federation the generated tic must not
  // contain the runtime lines.
  const bool hlaRuntime = hlaLive(n.hla) && n.hla.rtiTimeSync;
  switch (section) {
    case GenSection::Includes: {
      // The raw pointer is tested before getText() is used, so a null or empty declaration adds
      // neither the sockets include nor any text. A LAN manager that is not live drops it as well.
      const char* declaration = n.lan.declaration.text;
      if (lanLive(n.lan) && declaration && *declaration) {
        genEmit(f, kNetSocketsInclude);
        genPut(f, n.lan.declaration.getText());
      }
      genEmit(f, kNetLineEnd);
      managers(db, n, {LAN, HLA, DIS, STANAG, CIGI, DDS}, f, GenSection::Includes);
      genEmit(f, kNetBlankLines);
      break;
    }
    case GenSection::FirstIncludes:
      managers(db, n, {LAN, HLA, DIS, STANAG, CIGI, DDS}, f, GenSection::FirstIncludes);
      break;
    case GenSection::TypeDefs:
      // LAN is left out because lanEmit has no text for TypeDefs.
      managers(db, n, {HLA, DIS, STANAG, CIGI, DDS}, f, GenSection::TypeDefs);
      break;
    case GenSection::ClassDecl:
      // `Net` is declared ahead of all the managers' classes.
      genEmit(f, kNetClass);
      managers(db, n, {LAN, HLA, DIS, STANAG, CIGI, DDS}, f, GenSection::ClassDecl);
      break;
    case GenSection::Tables:
      genEmit(f, kNetInitHead);
      // Net::init is put together from pieces: the head opens it, and the next template ends it.
      // Whatever a manager writes for NetInit lands inside that function, so it must be
      // statements, not declarations at file scope.
      managers(db, n, {LAN, HLA, DIS, STANAG, CIGI, DDS}, f, GenSection::NetInit);
      genEmit(f, kNetInitEndAndFactory);
      // The id tables of all managers come before the Tables sections below, so the accessors and
      // factories written there can refer to tables already defined. CIGI has two tables and so
      // two calls.
      lanEmit(n.lan, f, GenSection::SocketTable);
      hlaEmit(db, n.hla, f, GenSection::FederateTable);
      disEmit(n.pdus, f, GenSection::PduTable);
      genStanagManager(db, f, GenSection::StanagTable);
      genCigiManager(db, f, GenSection::CigiPacketTable);
      genCigiManager(db, f, GenSection::CigiPointTable);
      ddsManager(db, f, GenSection::DdsTopicTable);
      managers(db, n, {LAN, DIS, HLA, STANAG, CIGI, DDS}, f, GenSection::Tables);
      break;
    case GenSection::Bodies:
      managers(db, n, {LAN, DIS, HLA, STANAG, CIGI, DDS}, f, GenSection::Bodies);
      // Net::tic is also built in pieces; the HLA runtime lines have to stand between its head and
      // tail.
      genEmit(f, kNetTicHead);
      if (hlaRuntime) genEmit(f, kNetTicRuntime);
      genEmit(f, kNetTicTail);
      break;
    case GenSection::NetworkEntries:
      // The container's own entry comes first and the managers follow in a fixed order. LAN and
      // the HLA hooks write their lines whatever the database holds, while DIS needs at least one
      // PDU, as its table and factory do not exist otherwise.
      genEmit(f, kNetNetworkEntry);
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

// Gives the LAN sections to a driver that asks for this family alone. It goes to the same lanEmit
// as networksEmit, so a change there shows in both.
void lanSockets(GenContext& g, FILE* f, GenSection section) {
  Database& db = *g.db;
  if (Networks* n = networksOf(db)) lanEmit(n->lan, f, section);
}

// Like lanSockets, but through hlaEmit, including its stub form when the federation is not live.
void hlaManager(GenContext& g, FILE* f, GenSection section) {
  Database& db = *g.db;
  if (Networks* n = networksOf(db)) hlaEmit(db, n->hla, f, section);
}

// ---- names and checks --------------------------------------------------------------------------

void networkNames(Database& db, std::vector<GenName>& names, std::vector<GenCode>& codes) {
  Networks* n = networksOf(db);
  if (!n) return;
  // Collects the user text common to these objects. Empty pieces are skipped, and each piece
  // carries the kind, name and id of its object so that a problem in it can be traced back.
  auto parts = [&codes](const char* kind, BaseObj* o) {
    for (const char* text : {o->getInclude(), o->getInit(), o->getVariables()})
      if (text && *text) codes.push_back({kind, nameOf(o), o->id, text});
  };
  for (int i = 0; i < n->lan.list.nbElem(); i++) {
    Socket* s = socketAt(n->lan, i);
    if (s->disabled) continue;
    // A socket reserves two names: a socket "Radar" is the member "Radar", entered with an empty
    // class name, and the class "Radar_Sck".
    names.push_back({"LAN socket", nameOf(s), s->id, ""});   // the member of `lan`
    names.push_back({"LAN socket", nameOf(s), s->id, std::string(nameOf(s)) + "_Sck"});
    parts("LAN socket", s);
    // Picks the text by direction as socketEmit does, default included, so what is reported is
    // what gets generated.
    codes.push_back({"LAN socket", nameOf(s), s->id, receiving(s) ? receiveText(s) : sendText(s)});
  }
  // The declaration belongs to no socket, so it is listed under the fixed name "declaration" and
  // the id 1.
  if (n->lan.declaration.text && *n->lan.declaration.text)
    codes.push_back({"LAN", "declaration", 1, n->lan.declaration.text});
  for (int i = 0; i < n->pdus.list.nbElem(); i++) {
    DisPdu* p = pduAt(n->pdus, i);
    if (p->disabled) continue;
    names.push_back({"DIS PDU", nameOf(p), p->id, "Pdu_" + std::string(nameOf(p))});
    parts("DIS PDU", p);
  }
  // The live test is part of the loop condition because topics of a DDS manager that is off
  // generate no classes and so reserve no names. The PDU loop needs no such test, since DIS is
  // live as soon as it holds a PDU.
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
  // Maps a generated class name to its first owner. An empty kind marks a name the generator
  // itself uses, which claim() words differently in its message.
  std::map<std::string, Owner> classes;
  for (const char* fixed : {"Net", "DisMgr", "CigiMgr", "DdsMgr", "AllLanSck", "Scenario", "Player", "Entity"})
    classes[fixed] = {"", fixed, 0};
  // User classes only occupy their names at this point: emplace keeps an earlier owner and its
  // result is not looked at. Clashes are reported when a socket, PDU or topic claims the name.
  if (auto* set = dynamic_cast<UserClassSet*>(db.userClasses)) {
    for (int kind : {TT_ScnCode, TT_PlyCode, TT_EntCode, TT_GblCode}) {
      Array<UserClass>* list = set->family(kind);
      // The list may be null for a family, which the condition covers; entries that are null or
      // unnamed are passed over.
      for (int i = 0; list && i < list->nbElem(); i++)
        if (UserClass* c = list->get(i); c && c->name) classes.emplace(c->name, Owner{"Class", c->name, c->id});
    }
  }
  // The first owner stays and the later one is reported. With a user class "Pdu_Fire" of id 7, a
  // PDU "Fire" gets: its class "Pdu_Fire" is also that of Class Pdu_Fire (id 7).
  auto claim = [&](const std::string& cls, const std::string& kind, const char* name, int id) {
    auto [at, fresh] = classes.emplace(cls, Owner{kind, name, id});
    if (fresh) return;
    const Owner& o = at->second;
    const std::string other = o.kind.empty() ? "the generated class " + o.name
                                             : o.kind + " " + o.name + " (id " + std::to_string(o.id) + ")";
    problems.push_back(faultLine(kind, name, id, "its class \"" + cls + "\" is also that of " + other));
  };
  // Members of `lan` form a namespace of their own, apart from the classes. Two sockets of one
  // name clash in both, and so give two lines.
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
  // Topics claim names only when DDS is live, the same condition under which their classes are
  // written.
  for (int i = 0; genDdsLive(db) && i < n->dds.list.nbElem(); i++) {
    auto* t = static_cast<Topic*>(n->dds.list.get(i));
    if (!t->disabled) claim("DdsTopic_" + std::string(nameOf(t)), "DDS topic", nameOf(t), t->id);
  }
  std::string clash;
  int ok = 1;
  // Called only for its verdict: the text it builds is not used, while ok and clash tell whether
  // one C name would be declared twice. It runs even with the federation off, because hlaEmit
  // writes the type definitions in that case too.
  n->hla.omt.typeDefinitions(&ok, &clash);
  if (!ok) problems.push_back("Cannot generate: HLA object model: " + clash);
}

}  // namespace

// Carries the names and checks for the LAN and HLA entries below as well. Those leave both
// functions null, since giving them the same ones would report each fault again.
const GenFamilyEntry kNetworksFamily = {GF_Networks, networksEmit, networkNames, networkChecks};
const GenFamilyEntry kLanSocketsFamily = {GF_LanSockets, lanSockets, nullptr, nullptr};
const GenFamilyEntry kHlaManagerFamily = {GF_Hla, hlaManager, nullptr, nullptr};
