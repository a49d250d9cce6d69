// The federate ambassador of the IEEE 1516 kinds (3, 1, 4): the declarations, the globals, the
// user hooks and the order of the bodies (hla_amb1516_setup.cpp, hla_amb1516_exchange.cpp).
#include "codegen/families/networks/hla/hla_amb1516.h"

#include <string>

#include "codegen/driver/gen_families.h"
#include "codegen/driver/gen_section.h"
#include "codegen/families/networks/hla/hla_amb1516_parts.h"
#include "database/database.h"

namespace amb1516 {
namespace {

// ---- the declarations (GenSection::ClassDecl) ---------------------------------------------------

// The handle types of a holder: its class's, what closes the class handle's line, its members'.
struct HolderTypes {
  const char* classHandle;
  const char* idEnd;
  const char* memberHandle;
};

// The handle holders of the classes of one kind (interactions or object classes; only the active
// ones when activeOnly): each class's handle and its admitted members' handles (kClassHolder).
void classHolders(const Amb& a, int classKind, int memberKind, bool activeOnly, const HolderTypes& types,
                  const char* instances) {
  FedList& hla = a.hla;
  for (int i = 0; i < hla.classCount(); i++) {
    SomEntry* e = hla.classEntry(i);
    if (e->kind != classKind || (activeOnly && !e->active)) continue;
    std::string members;
    int j = i + 1;
    for (; j < hla.classCount() && hla.classEntry(j)->kind == memberKind; j++)
      if (admitted(hla.classEntry(j)))
        members += genFill(kClassHolderMember,
                           {{"memberHandle", types.memberHandle}, {"name", hlaMemberId(hla.classEntry(j)->name)}});
    i = j - 1;
    genEmit(a.f, kClassHolder, {{"classHandle", types.classHandle}, {"idEnd", types.idEnd}, {"members", members},
                                {"instances", instances}, {"holderType", holderType(e)}});
  }
}

void holders(const Amb& a) {
  FedList& hla = a.hla;
  genEmit(a.f, kHandleHolderTypes);
  for (int i = 0; i < hla.classCount(); i++) {
    SomEntry* e = hla.classEntry(i);
    const char* mark = e->kind == SOM_ObjectClass && e->active ? "O"
                       : e->kind == SOM_Attribute && e->active ? "+++ A"
                       : e->kind == SOM_Interaction            ? "I"
                       : e->kind == SOM_Parameter              ? "+++ P"
                                                               : nullptr;
    if (mark)
      genEmit(a.f, kSomRow, {{"mark", mark}, {"scope", cmt(e->scope.c_str())}, {"name", cmt(e->name)},
                             {"published", e->publish ? "p" : " "}, {"subscribed", e->subscribe ? "s" : " "}});
  }
  genEmit(a.f, kSomListEnd);
  classHolders(a, SOM_Interaction, SOM_Parameter, false,
               {"InteractionClassHandle", "", "ParameterHandle"}, "");
  genEmit(a.f, kObjectHoldersComment);
  classHolders(a, SOM_ObjectClass, SOM_Attribute, true,
               {"ObjectClassHandle", " ", "AttributeHandle"}, kObjectHolderInstances);
  genEmit(a.f, kInstanceDescription);
}

void classDeclaration(const Amb& a) {
  FedList& hla = a.hla;
  const std::string tag = a.v.tag;
  genEmit(a.f, kAmbassadorClassHead, {{"tag", tag}});
  if (a.pitch())
    genEmit(a.f, kScopeDeclPitch);
  else if (a.mak())
    genEmit(a.f, kScopeDeclMak);
  else
    genEmit(a.f, kScopeDeclEvolved);
  genEmit(a.f, kAmbassadorCallbackDecls,
          {{"failureReason", a.evolved() ? "SynchronizationPointFailureReason" : "SynchronizationFailureReason"},
           {"tag", tag}});
  for (int i = 0; i < hla.items.nbElem(); i++) {
    FedItem* item = hla.item(i);
    if (!item->isOff() && entityBased(item) && item->direction == 0)
      genEmit(a.f, kTryWithDecl, {{"name", hlaIdentifier(item->name)}});
  }
  genEmit(a.f, kAmbassadorPublic);
  const char* tagName = a.evolved() ? "theVariableLengthData" : "theUserSuppliedTag";
  if (a.pitch())
    genEmit(a.f, kReceiveReflectDeclPitch, {{"tagName", tagName}});
  else
    genEmit(a.f, kReceiveReflectDecl, {{"tagName", tagName}});
  genEmit(a.f, kAmbassadorPrivateMembers);
  if (!a.mak()) genEmit(a.f, kEnabledMember);
  genEmit(a.f, kAmbassadorStateFlags);
  if (a.mak()) genEmit(a.f, kEnabledMember);
  genEmit(a.f, kAmbassadorStateCounters);
  genEmit(a.f, a.evolved() && standardRti() ? kAmbassadorPointerStandard : kAmbassadorPointer);
  if (a.evolved())
    genEmit(a.f, kTimeMembersEvolved);
  else if (a.pitch())
    genEmit(a.f, kTimeMembersPitch);
  else
    genEmit(a.f, kTimeMembersMak);
  genEmit(a.f, kInteractionMembersComment);
  for (int i = 0; i < hla.classCount(); i++) {
    SomEntry* e = hla.classEntry(i);
    if (e->kind == SOM_Interaction) genEmit(a.f, kHolderMember, {{"holderType", holderType(e)}, {"holder", holder(e)}});
  }
  genEmit(a.f, kObjectMembersComment);
  for (int i = 0; i < hla.classCount(); i++) {
    SomEntry* e = hla.classEntry(i);
    if (e->kind == SOM_ObjectClass && e->active)
      genEmit(a.f, kHolderMember, {{"holderType", holderType(e)}, {"holder", holder(e)}});
  }
  genEmit(a.f, kAmbassadorClassEnd);
}

void declarations(const Amb& a) {
  genEmit(a.f, kFederateIncludes);
  if (a.mak())
    genEmit(a.f, kMakTimeIncludes);
  genEmit(a.f, kUserDefinitionsComment);
  a.put(a.sectionText(FedList::Define, FedList::defaultDefineCode()));
  if (a.evolved()) genEmit(a.f, kEvolvedTimeInclude);
  genEmit(a.f, kUsingStd);
  genEmit(a.f, kUsingRtiNamespace, {{"ns", a.evolved() ? "rti1516e" : a.pitch() ? "RTI" : "rti1516"}});
  genEmit(a.f, kHandleDataComment);
  holders(a);
  classDeclaration(a);
}

// ---- the user hooks (GenSection::Ambassador1516Hooks) -------------------------------------------

void userHooks(const Amb& a) {
  const struct {
    const char* hook;
    int section;
    const char* def;
  } hooks[] = {
      {"usrConnect", FedList::Connect, FedList::defaultConnectCode()},
      {"usrSynchronize", FedList::Synchro, FedList::defaultSynchroCode()},
      {"usrCreateRegions", FedList::Regions, FedList::defaultRegionsCode()},
      {"usrPublishSubscribe", FedList::PubSub, FedList::defaultPublishCode()},
      {"usrRuntime", FedList::Runtime, FedList::defaultRuntimeCode()},
      {"usrDisconnect", FedList::Disconnect, FedList::defaultDisconnectCode()},
  };
  for (const auto& h : hooks) {
    // usrDisconnect's head has a blank line before its brace.
    genEmit(a.f, std::string(h.hook) == "usrDisconnect" ? kUserHookHeadSpaced : kUserHookHead, {{"hook", h.hook}});
    a.put(expand(a.sectionText(h.section, h.def)));
    genEmit(a.f, kUserHookEnd);
  }
}

void generate(int kind, Database& db, FedList& hla, FILE* f, GenSection section) {
  const Amb a{db, hla, f, kind, vocabulary(kind)};
  switch (section) {
    case GenSection::IntfGlobals: genEmit(a.f, kAmbassadorGlobal); break;
    case GenSection::CodeGlobals: genEmit(a.f, kAmbassadorCodeGlobals); break;
    case GenSection::ClassDecl: declarations(a); break;
    case GenSection::Ambassador1516Bodies:
      baseSomBodies(a);
      entryPoints(a);
      constructor(a);
      connectBody(a);
      createRegionsBody(a);
      publishSubscribeBody(a);
      registrationBodies(a);
      synchronisation(a);
      timeManagement(a);
      exchange(a);
      runtimeAndDisconnect(a);
      break;
    case GenSection::Ambassador1516Hooks: userHooks(a); break;
    default: break;
  }
}

}  // namespace
}  // namespace amb1516

using namespace amb1516;

std::string hlaFederateName(Database& db) {
  std::string n = db.generatorName[0] ? db.generatorName : db.options.targetName;
  const size_t at = n.find(".db");
  if (at != std::string::npos) n.erase(at, 3);
  return n;
}

std::string hlaFomReference(const FedList& hla, int rtiKind) {
  const HlaDef& d = hla.def;
  std::string path = d.fomPath;
  for (char& c : path)
    if (c == '\\') c = '/';
  if (d.fomByFile) {
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos) path = path.substr(slash + 1);
  }
  if (rtiKind != 4) return lit(path);
  std::string once;
  for (size_t i = 0; i < path.size(); i++) {
    if (path[i] == '/' && i + 1 < path.size() && path[i + 1] == '/') continue;
    once += path[i];
  }
  return genReplace(lit(once).c_str(), "/", "\\\\");
}

void genAmbassadorEvolved(Database& db, FedList& hla, FILE* f, GenSection section) {
  generate(3, db, hla, f, section);
}
void genAmbassadorPitch1516(Database& db, FedList& hla, FILE* f, GenSection section) {
  generate(1, db, hla, f, section);
}
void genAmbassadorMak1516(Database& db, FedList& hla, FILE* f, GenSection section) {
  generate(4, db, hla, f, section);
}
