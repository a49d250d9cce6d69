// The CIGI family: the manager `CigiMgr` in its stub form (empty operations, the point table's
// end row) or its live form (the link to the image generator through the CIGI class library,
// the IG Control header, the Start-of-Frame and default processors), the packet classes
// "CigiPkt_%s" (sending: ticked; receiving: event processors), the tables, the factory and the
// globals. The engine dialect of this text is in codegen/README.md.
#include "codegen/families/networks/gen_cigi.h"
#include "codegen/driver/gen_context.h"

#include <map>
#include <string>
#include <vector>

#include "codegen/codegen.h"
#include "codegen/driver/gen_families.h"
#include "codegen/driver/gen_section.h"
#include "codegen/families/networks/gen_networks.h"
#include "codegen/templates/cigi.h"
#include "codegen/text/gen_out.h"
#include "codegen/text/gen_template.h"
#include "codegen/families/gen_points.h"
#include "codegen/families/gen_userdata.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "dbobj/interface_class.h"
#include "dbobj/point_rep.h"
#include "networks/cigi/cigi_list.h"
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
  if (!text.empty() && text.back() != '\n') genEmit(f, kCigiLineEnd);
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

void userData(Packet* p, FILE* f, std::initializer_list<GenSection> sections) {
  const UserDataObject o = dataObject(p);
  CInterface ifc(o.name.c_str());
  ifc.parseDeclarations(o.variables.c_str());
  for (GenSection section : sections) genUserData(&ifc, f, section, o);
}

void pointRow(Packet* p, PointRep* pt, FILE* f) {
  if (!pt) return;
  genEmit(f, kCigiPointRow, {{"type", getTreeTagName(pt->type)}, {"id", pt->id}, {"literal", lit(nameOf(pt))},
                             {"ownerType", getTreeTagName(TT_CigiPkt)}, {"owner", p->id}});
}

void packetHeader(Packet* p, FILE* f) {
  const char* n = nameOf(p);
  const std::string& dm = p->dataModelName;
  genEmit(f, kCigiClassRule);
  if (receiving(p))
    genEmit(f, kCigiReceivingClassHead, {{"name", n}});
  else
    genEmit(f, kCigiSendingClassHead, {{"name", n}});
  genEmit(f, kCigiPacketConstructors, {{"name", n}});
  if (receiving(p))
    genEmit(f, kCigiReceivingDecl);
  else
    genEmit(f, kCigiSendingDecl);
  genEmit(f, kCigiPacketDecl);
  if (!dm.empty()) genEmit(f, kCigiDataMember, {{"dm", dm}});
  genEmit(f, kCigiManagerMember);
  genPut(f, p->getVariables());
  genEmit(f, kCigiInterfaceHead);
  const UserDataObject o = dataObject(p);
  CInterface ifc(o.name.c_str());
  ifc.parseDeclarations(o.variables.c_str());
  genUserData(&ifc, f, GenSection::UserDataSetterDecls, o);
  genEmit(f, kCigiPacketAccessors, {{"name", n}});
  // The definition's data model is the one this class was generated for.
  if (dm.empty()) {
    genEmit(f, kCigiNoDataModel, {{"name", n}});
  } else {
    genEmit(f, kCigiDataModel, {{"name", n}, {"dmLiteral", lit(dm.c_str())}});
  }
  genUserData(&ifc, f, GenSection::UserDataSetters, o);
}

void packetBodies(Packet* p, FILE* f) {
  const char* n = nameOf(p);
  const std::string& dm = p->dataModelName;
  genEmit(f, kCigiPacketInitHead, {{"name", n}});
  putLines(f, genExpand(p->getInit()));
  genEmit(f, kCigiInitPhase);
  if (!dm.empty()) genEmit(f, kCigiDataNull);
  genEmit(f, kCigiResetPhase);
  // The data made at the last reset (no entity then) is this packet's own.
  if (!dm.empty()) genEmit(f, kCigiOwnDataDelete);
  if (!p->entityName.empty())
    genEmit(f, kCigiFindEntity, {{"entityLiteral", lit(p->entityName.c_str())}});
  if (!dm.empty()) {
    genEmit(f, kCigiFindData, {{"dm", dm}, {"dmLiteral", lit(dm.c_str())}});
  }
  genEmit(f, kCigiCleanPhase);
  if (!dm.empty()) genEmit(f, kCigiOwnDataDelete);
  genEmit(f, kCigiInitTail);
  const std::string cls = std::string(" CigiPkt_") + n + "::";
  std::string source = genReplace(p->getSource(), " Msg::", cls.c_str());
  source = genReplace(source.c_str(), " Pkt::", cls.c_str());
  putLines(f, genExpand(source.c_str()));
  genEmit(f, kCigiRule);
  if (receiving(p)) {
    genEmit(f, kCigiReceivedHead, {{"name", n}});
    putLines(f, genExpand(runtimeText(p)));
  } else {
    genEmit(f, kCigiTicHead, {{"name", n}});
    putLines(f, genExpand(runtimeText(p)));
    genEmit(f, p->once ? kCigiReturnDone : kCigiReturnAgain);
  }
  genEmit(f, kCigiBodyEnd);
  userData(p, f, {GenSection::UserDataSetDefault, GenSection::UserDataSetUserData});
}

// ---- the manager -------------------------------------------------------------------------------

// The manager's code blocks, or their default texts while empty (by CigiSettings::Code).
const char* const kBlockDefaults[5] = {
    kCigiIncludeDefault,
    kCigiVariablesDefault,
    kCigiCallbackDefault,
    kCigiRuntimeDefault,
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
void stubEmit(FILE* f, GenSection section) {
  if (section == GenSection::ClassDecl)
    genEmit(f, kCigiStubClass);
  else if (section == GenSection::Tables)
    genEmit(f, kCigiStubCode);
}

void liveIncludes(PacketList& cigi, FILE* f) {
  genEmit(f, kCigiIncludesHead);
  genPut(f, blockText(cigi, CigiSettings::Include));
  genEmit(f, kCigiSystemIncludes);
  if (!userSofp(cigi))
    genEmit(f, kCigiSofpClass);
  genEmit(f, kCigiDefaultClass);
}

void liveClass(PacketList& cigi, FILE* f) {
  const char digit = cigi.settings.versionDigit();
  genEmit(f, kCigiManagerClassHead, {{"digit", std::string(1, digit)}});
  putLines(f, genExpand(blockText(cigi, CigiSettings::Variables)));
  genEmit(f, kCigiManagerLink);
  if (!userSofp(cigi)) genEmit(f, kCigiSofpMember);
  genEmit(f, kCigiManagerClassTail);
  for (int i = 0; i < cigi.list.nbElem(); i++) genCigiPacket(packetAt(cigi, i), f, GenSection::ClassDecl);
  genEmit(f, kCigiStructHead);
  eachListed(cigi, [f](Packet* p) { genEmit(f, kCigiPacketMember, {{"name", nameOf(p)}}); });
  genEmit(f, kCigiStructTail);
}

void sofHandler(CigiSettings& s, FILE* f) {
  genEmit(f, kCigiSofHead);
  if (s.igTrace) genEmit(f, kCigiSofTraceStatics);
  genEmit(f, kCigiSofRead);
  if (s.stampValid) genEmit(f, kCigiSofTime);
  genEmit(f, kCigiSofFrame);
  if (s.igTrace || s.trace) {
    genEmit(f, kCigiSofTraceHead);
    if (s.igTrace) genEmit(f, kCigiSofTraceRate);
    genEmit(f, kCigiSofTraceTail);
    if (s.igTrace)
      genEmit(f, kCigiSofTraceFrame);
  }
  genEmit(f, kCigiSofEnd);
}

void managerInit(PacketList& cigi, FILE* f) {
  const bool sofp = !userSofp(cigi);
  genEmit(f, kCigiManagerInitHead);
  eachListed(cigi, [f](Packet* p) {
    genEmit(f, kCigiPacketBinding, {{"name", nameOf(p)}, {"literal", lit(nameOf(p))}});
  });
  genEmit(f, kCigiManagerInitTail);
  putLines(f, genExpand(blockText(cigi, CigiSettings::Init)));
  genEmit(f, kCigiSofEnd);
  // The link closed and the session deleted: at the stop, and when initCigi failed.
  genEmit(f, kCigiCloseLinkHead);
  if (sofp) genEmit(f, kCigiSofpDelete);
  genEmit(f, kCigiCloseLinkTail);
}

void initCigi(PacketList& cigi, FILE* f) {
  CigiSettings& s = cigi.settings;
  const char digit = s.versionDigit();
  genEmit(f, kCigiInitCigiHead);
  if (!userSofp(cigi)) genEmit(f, kCigiSofpNew);
  genEmit(f, kCigiSessionMessages, {{"digit", std::string(1, digit)},
                                    {"synchronous", s.synchronous ? "true" : "false"}});
  // The generated Start-of-Frame processor is registered for its packet: without it the wait
  // for the image generator never saw a frame.
  if (!userSofp(cigi))
    genEmit(f, kCigiSofpRegister);
  eachListed(cigi, [f](Packet* p) {
    if (receiving(p) && !p->identifier.empty())
      genEmit(f, kCigiPacketRegister, {{"identifier", p->identifier}, {"name", nameOf(p)}});
  });
  // The wait for two frames is bounded by the start-up wait: without an image generator the
  // engine goes on without CIGI.
  genEmit(f, kCigiWaitForFrames, {{"startupWait", s.startupWait}, {"dbNumber", s.dbNumber},
                                  {"stampValid", s.stampValid ? "true" : "false"},
                                  {"smoothingOff", s.smoothingOff ? "false" : "true"},
                                  {"synchronous", s.synchronous ? "Synchronous" : "Asynchronous"}});
  if (s.waitForIg) {
    genEmit(f, kCigiWaitForIg, {{"startupWait", s.startupWait}, {"dbNumber", s.dbNumber}});
  } else {
    genEmit(f, kCigiOperate);
  }
  genEmit(f, kCigiInitCigiTail);
}

void managerRest(PacketList& cigi, FILE* f) {
  CigiSettings& s = cigi.settings;
  genEmit(f, kCigiMessagesHead);
  if (s.igTrace) genEmit(f, kCigiMessagesTrace);
  genEmit(f, kCigiSetHeaderHead);
  if (s.stampValid) genEmit(f, kCigiHeaderTime);
  putLines(f, genExpand(blockText(cigi, CigiSettings::Control)));
  genEmit(f, kCigiHeaderEnqueue);
  if (s.trace)
    genEmit(f, kCigiHeaderTrace);
  genEmit(f, kCigiSendBufferHead);
  if (s.trace)
    genEmit(f, kCigiSendTrace);
  genEmit(f, kCigiSendBufferTail);
  putLines(f, genExpand(blockText(cigi, CigiSettings::Runtime)));
  genEmit(f, kCigiInitInterfaceHead, {{"hostPort", s.hostPort}, {"igPort", s.igPort},
                                      {"addressLiteral", lit(s.address.c_str())}});
  eachListed(cigi, [f](Packet* p) {
    genEmit(f, kCigiFactoryCase, {{"id", p->id}, {"name", nameOf(p)}});
  });
  genEmit(f, kCigiFactoryEnd);
}

void liveCode(PacketList& cigi, FILE* f) {
  const int n = cigi.list.nbElem();
  genEmit(f, kCigiPointCode);
  for (int i = 0; i < n; i++) genCigiPacket(packetAt(cigi, i), f, GenSection::CigiPointConditions);
  genEmit(f, kCigiCondTail);
  for (int i = 0; i < n; i++) genCigiPacket(packetAt(cigi, i), f, GenSection::CigiPointFilters);
  genEmit(f, kCigiAcceptTail);
  if (!userSofp(cigi)) sofHandler(cigi.settings, f);
  genEmit(f, kCigiManagerConstructor, {{"trace", cigi.settings.trace}, {"igTrace", cigi.settings.igTrace},
                                       {"sofp", userSofp(cigi) ? "" : kCigiSofpNull}});
  // An engine that ends without a stop (quit while ready) still closes the link.
  genEmit(f, kCigiManagerDestructor);
  managerInit(cigi, f);
  initCigi(cigi, f);
  managerRest(cigi, f);
  for (int i = 0; i < n; i++) genCigiPacket(packetAt(cigi, i), f, GenSection::Tables);
}

void cigiFamily(GenContext& g, FILE* f, GenSection section) {
  Database& db = *g.db;
  if (section == GenSection::IntfGlobals && genCigiLive(db)) genEmit(f, kCigiGlobals);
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

void genCigiPacket(Packet* p, FILE* f, GenSection section) {
  if (!p || p->disabled) return;
  switch (section) {
    case GenSection::Includes:
      genPut(f, p->getInclude());
      genEmit(f, kCigiBlankLines);
      break;
    case GenSection::ClassDecl:
      packetHeader(p, f);
      break;
    case GenSection::Tables:
      if (!receiving(p))
        genEmit(f, kCigiPacketReact, {{"name", nameOf(p)}});
      break;
    case GenSection::Bodies:
      packetBodies(p, f);
      break;
    case GenSection::CigiPointTable:
      pointRow(p, p->entryPoint, f);
      pointRow(p, p->exitPoint, f);
      break;
    case GenSection::CigiPointConditions:
    case GenSection::CigiPointFilters:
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

void genCigiManager(Database& db, FILE* f, GenSection section) {
  PacketList* cigi = cigiOf(db);
  if (!cigi) return;
  if (!genCigiLive(db)) {
    stubEmit(f, section);
    return;
  }
  const int n = cigi->list.nbElem();
  switch (section) {
    case GenSection::Includes:
      liveIncludes(*cigi, f);
      for (int i = 0; i < n; i++) genCigiPacket(packetAt(*cigi, i), f, GenSection::Includes);
      break;
    case GenSection::ClassDecl:
      liveClass(*cigi, f);
      break;
    case GenSection::Tables:
      liveCode(*cigi, f);
      break;
    case GenSection::Bodies:
      for (int i = 0; i < n; i++) genCigiPacket(packetAt(*cigi, i), f, GenSection::Bodies);
      break;
    case GenSection::CigiPacketTable:
      genEmit(f, kCigiPacketTableHead);
      eachListed(*cigi, [f](Packet* p) {
        genEmit(f, kCigiTableRow, {{"id", p->id}, {"literal", lit(nameOf(p))}});
      });
      genEmit(f, kCigiTableEnd);
      break;
    case GenSection::CigiPointTable:
      genEmit(f, kCigiPointTableHead);
      eachListed(*cigi, [f](Packet* p) { genCigiPacket(p, f, GenSection::CigiPointTable); });
      genEmit(f, kCigiPointTableEnd);
      break;
    case GenSection::NetworkEntries:
      genEmit(f, kCigiEntries);
      break;
    default:
      break;
  }
}

const GenFamilyEntry kCigiFamily = {GF_Cigi, cigiFamily, cigiNames, cigiChecks};
