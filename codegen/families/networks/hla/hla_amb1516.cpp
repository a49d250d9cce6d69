// The federate ambassador of the IEEE 1516 kinds (3, 1, 4).
#include "codegen/families/networks/hla/hla_amb1516.h"

#include <string>

#include "codegen/driver/gen_families.h"
#include "codegen/templates/hla/hla1516_ambassador.h"
#include "codegen/templates/hla/hla1516_ambassador_exchange.h"
#include "codegen/templates/hla/hla1516_ambassador_setup.h"
#include "codegen/text/gen_out.h"
#include "codegen/text/gen_template.h"
#include "codegen/families/networks/hla/hla_mapping.h"
#include "codegen/families/networks/hla/hla_names.h"
#include "codegen/families/networks/hla/hla_text.h"
#include "database/database.h"
#include "networks/fed_item.h"
#include "networks/fed_list.h"
#include "networks/hla_def.h"

using namespace hlatext;
using namespace hla1516tpl;

namespace {

// How long a wait of the generated federate lasts at most, in seconds of the wall clock.
const int kWaitSeconds = 30;
// How many names a refused reservation tries before it gives up.
const int kReserveTries = 5;

enum Mode { ConnectMode, RegionsMode, PubSubMode, SynchroMode, RuntimeMode, DisconnectMode };

struct Amb {
  Database& db;
  FedList& hla;
  FILE* f;
  int kind;
  const Vocabulary& v;

  HlaDef& def() const { return hla.def; }
  void put(const std::string& s) const { genPut(f, s); }
  bool evolved() const { return kind == 3; }
  // A class name as the kind's API takes it: with its root in the standard dialect of kind 3.
  std::string rooted(const std::string& dotted, bool interaction) const {
    return evolved() ? rootedName(dotted, interaction) : dotted;
  }
  bool pitch() const { return kind == 1; }
  bool mak() const { return kind == 4; }
  // A time in seconds as the kind's local time takes it: kind 3's integer time in microseconds.
  std::string seconds(const std::string& value) const { return evolved() ? "hlaMicroseconds(" + value + ")" : value; }
  bool useTime() const { return def().timeRegulating || def().timeConstrained; }
  int mode(Mode m) const { return hla.modes[m]; }
  std::string number(const std::string& handle) const { return handleNumber(kind, handle); }
  // "catch (rti1516e::Exception& e)" and the like.
  std::string base() const { return std::string(v.exceptionBase) + "& e"; }
  std::string sectionText(int section, const char* defaultText) const {
    const char* text = hla.sections[section].getText();
    return text && *text ? text : (defaultText ? defaultText : "");
  }
};

std::string holder(const SomEntry* e) {
  return hlaHolderMember(hlaHolderLetter(e), e->kind == SOM_ObjectClass, e->name);
}
std::string holderType(const SomEntry* e) {
  return hlaHolderType(hlaHolderLetter(e), e->kind == SOM_ObjectClass, e->name);
}
// A section text without its comments.
std::string stripped(const char* text) { return codeStripComments(text ? text : ""); }

bool admitted(const SomEntry* e) { return e->active || (e->used && e->owner && e->owner->direction == 1); }
bool followedBy(FedList& hla, int i, int memberKind) {
  return i + 1 < hla.classCount() && hla.classEntry(i + 1)->kind == memberKind;
}

// Every registrable (publish) or discoverable (subscribe) class of every item that is on:
// an active object class, published (or subscribed), followed directly by an attribute.
template <class Fn>
void eachItemClass(FedList& hla, bool publish, Fn fn) {
  for (int i = 0; i < hla.items.nbElem(); i++) {
    FedItem* item = hla.item(i);
    if (item->isOff()) continue;
    int n = 0;
    for (int e = 0; e + 1 < item->entryCount(); e++) {
      SomEntry* entry = item->entry(e);
      if (entry->kind != SOM_ObjectClass || !entry->active) continue;
      if (!(publish ? entry->publish : entry->subscribe)) continue;
      if (item->entry(e + 1)->kind != SOM_Attribute) continue;
      fn(item, entry, n++);
    }
  }
}

// The item's instance-name prefix: its name with the name-prefix flag, else none.
std::string prefixOf(FedItem* item) { return hlaPrefixesNames(item) && item->name ? item->name : ""; }
bool entityBased(FedItem* item) { return item->paired != 0; }

// ---- the mode lines ------------------------------------------------------------------------

// The lines of a method that user code can take over: its hook, the indents of the hook's
// result last (mode 1) and of the hook alone (mode 2), and the return of the generated body.
struct HookLines {
  const char* hook;
  const char* resultIndent;
  const char* aloneIndent;
  const char* bodyIndent;
  const char* bodyResult;
};

// The body of a method that user code can take over: the hook first (mode 0), the hook's
// result last (1), the hook alone (2) or no hook (3 and others).
template <class Body>
void modeBody(const Amb& a, Mode m, const HookLines& h, Body body) {
  const int mode = a.mode(m);
  const std::string call = std::string(h.hook) + "()";
  if (mode == 2) {
    genEmit(a.f, kReturnLine, {{"indent", h.aloneIndent}, {"value", call}});
    return;
  }
  if (mode == 0) genEmit(a.f, kHookFirst, {{"hook", h.hook}});
  body();
  if (mode == 1) genEmit(a.f, kReturnLine, {{"indent", h.resultIndent}, {"value", call}});
  else genEmit(a.f, kReturnLine, {{"indent", h.bodyIndent}, {"value", h.bodyResult}});
}

// ---- section 1 -------------------------------------------------------------------------------

void holders(const Amb& a) {
  FedList& hla = a.hla;
  genEmit(a.f, kHandleHolderTypes);
  for (int i = 0; i < hla.classCount(); i++) {
    SomEntry* e = hla.classEntry(i);
    const char p = e->publish ? 'p' : ' ', s = e->subscribe ? 's' : ' ';
    const std::string scope = cmt(e->scope.c_str()), name = cmt(e->name);
    if (e->kind == SOM_ObjectClass && e->active) genEmit(a.f, kSomObjectRow, {{"scope", scope},
        {"name", name}, {"p", std::string(1, p)}, {"s", std::string(1, s)}});
    if (e->kind == SOM_Attribute && e->active) genEmit(a.f, kSomAttributeRow, {{"scope", scope}, {"name", name},
        {"p", std::string(1, p)}, {"s", std::string(1, s)}});
    if (e->kind == SOM_Interaction) genEmit(a.f, kSomInteractionRow, {{"scope", scope}, {"name", name},
        {"p", std::string(1, p)}, {"s", std::string(1, s)}});
    if (e->kind == SOM_Parameter) genEmit(a.f, kSomParameterRow, {{"scope", scope}, {"name", name},
        {"p", std::string(1, p)}, {"s", std::string(1, s)}});
  }
  genEmit(a.f, kSomListEnd);
  for (int i = 0; i < hla.classCount(); i++) {
    SomEntry* e = hla.classEntry(i);
    if (e->kind != SOM_Interaction) continue;
    genEmit(a.f, kInteractionHolderHead);
    int j = i + 1;
    for (; j < hla.classCount() && hla.classEntry(j)->kind == SOM_Parameter; j++)
      if (admitted(hla.classEntry(j))) genEmit(a.f, kInteractionHolderMember, {
          {"name", hlaMemberId(hla.classEntry(j)->name)}});
    i = j - 1;
    genEmit(a.f, kInteractionHolderEnd, {{"holderType", holderType(e)}});
  }
  genEmit(a.f, kObjectHoldersComment);
  for (int i = 0; i < hla.classCount(); i++) {
    SomEntry* e = hla.classEntry(i);
    if (e->kind != SOM_ObjectClass || !e->active) continue;
    genEmit(a.f, kObjectHolderHead);
    int j = i + 1;
    for (; j < hla.classCount() && hla.classEntry(j)->kind == SOM_Attribute; j++)
      if (admitted(hla.classEntry(j))) genEmit(a.f, kObjectHolderMember, {
          {"name", hlaMemberId(hla.classEntry(j)->name)}});
    i = j - 1;
    genEmit(a.f, kObjectHolderEnd, {{"holderType", holderType(e)}});
  }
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
  genEmit(a.f, kAmbassadorCallbackDecls, {
      {"SynchronizationFailureReason", a.evolved() ? "SynchronizationPointFailureReason" : "SynchronizationFailureReason"},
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
    if (e->kind == SOM_Interaction) genEmit(a.f, kHolderMember, {{"holderType", holderType(e)},
        {"holder", holder(e)}});
  }
  genEmit(a.f, kObjectMembersComment);
  for (int i = 0; i < hla.classCount(); i++) {
    SomEntry* e = hla.classEntry(i);
    if (e->kind == SOM_ObjectClass && e->active) genEmit(a.f, kHolderMember, {
        {"holderType", holderType(e)}, {"holder", holder(e)}});
  }
  genEmit(a.f, kAmbassadorClassEnd);
}

void section1(const Amb& a) {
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

// ---- section 2: the handle holder ----------------------------------------------------------

void baseSomBodies(const Amb& a) {
  const std::string tag = a.pitch() ? "UserSuppliedTag" : "VariableLengthData";
  genEmit(a.f, kBaseSomBodies, {{"tag", tag}, {"num_ohdl", a.number("ohdl")}});
  // Kind 4 writes the two getHandle bodies the other way round.
  for (const char* body : a.mak() ? std::initializer_list<const char*>{kBaseSomHandleAtCursor, kBaseSomHandleOfEntity}
                                  : std::initializer_list<const char*>{kBaseSomHandleOfEntity, kBaseSomHandleAtCursor})
    genEmit(a.f, body);
  genEmit(a.f, kBaseSomGet);
}

// ---- section 2: the entry points -----------------------------------------------------------

// The join and set-up of CorvaneAmbassadorInit (full) and of the starting case.
void joinLines(const Amb& a, const char* in, bool full) {
  genEmit(a.f, kJoinHead, {{"in", in}});
  if (full)
    genEmit(a.f, kJoinTickReset, {{"in", in}, {"period", (int)a.def().rate.period},
        {"mode", (int)a.def().rate.mode}});
  genEmit(a.f, kJoinCreateRegions, {{"in", in}});
  // A class the RTI does not know: the federation is left (resigned) and the engine runs on
  // without a federate, as after a refused join.
  genEmit(a.f, kJoinPublishSubscribe, {{"in", in}});
  for (const char* step : {"registerObjects", "synchronize", "requestUpdates"})
    genEmit(a.f, kJoinStep, {{"in", in}, {"step", step}});
  if (full) genEmit(a.f, kJoinNotBusy, {{"in", in}});
  genEmit(a.f, kJoinEnd, {{"in", in}});
}

void entryPoints(const Amb& a) {
  FedList& hla = a.hla;
  const bool atStart = hla.joinAtStart != 0;  // join moment 1: when a run starts
  genEmit(a.f, kInitHead);
  if (!hla.hlaOff) {
    genEmit(a.f, kInitGuard);
    if (!atStart) joinLines(a, "   ", true);
  }
  genEmit(a.f, kInitEndResetHead);
  // Kind 3's integer time counts microseconds.
  if (a.evolved())
    genEmit(a.f, kResetLookaheadEvolved, {{"lookahead", format("%f", (double)a.def().lookahead)}});
  else
    genEmit(a.f, kResetLookahead, {{"lookahead", format("%f", (double)a.def().lookahead)}});
  genEmit(a.f, kResetTimeGrant);
  if (a.def().timeConstrained) {
    if (hla.verbose) genEmit(a.f, kResetConstrainedNote);
    genEmit(a.f, kResetConstrained);
  }
  if (a.def().timeRegulating) {
    if (hla.verbose) genEmit(a.f, kResetRegulatingNote);
    genEmit(a.f, kResetRegulating);
  }
  genEmit(a.f, kResetEndStateHead);
  if (atStart) {
    genEmit(a.f, kStartingGuard);
    joinLines(a, "         ", false);
    genEmit(a.f, kStartingReset);
  }
  genEmit(a.f, kStateBreak);
  if (a.def().synchronize && a.def().master)
    genEmit(a.f, kStatePausing);
  genEmit(a.f, kStateResumingStopping);
  for (int i = 0; i < hla.classCount(); i++) {
    SomEntry* e = hla.classEntry(i);
    if (e->kind == SOM_ObjectClass && e->active && e->subscribe)
      genEmit(a.f, kStoppingCleanInstances, {{"holder", holder(e)}});
  }
  if (atStart) genEmit(a.f, kStoppingLeave);
  genEmit(a.f, kStateEndExportExitHead);
  if (!hla.hlaOff) {
    if (!atStart) genEmit(a.f, kExitLeave);
    genEmit(a.f, kExitDelete);
  }
  genEmit(a.f, kExitEnd);
}

// ---- section 2: construction and connection ------------------------------------------------

void constructor(const Amb& a) {
  if (a.evolved()) genEmit(a.f, kConstructorHead, {{"lookahead", "hlaMicroseconds(0.333)"}, {"time", "0"}});
  else genEmit(a.f, kConstructorHead, {{"lookahead", "0.333"}, {"time", "0.0"}});
  genEmit(a.f, kConstructorRest);
}

// The joined name: the federate name, else the name, "-" and fed_id; filled with snprintf
// (a name longer than _fedname holds is cut, with a generation warning).
void joinedName(const Amb& a, const char* in) {
  const std::string name = hlaFederateName(a.db);
  const bool unchanged = a.hla.fixedName != 0;
  const size_t room = unchanged ? 29 : 25;
  if (name.size() > room)
    genNote(format("HLA: the federate name \"%s\" is longer than %d characters: the federate cuts it",
                   name.c_str(), (int)room));
  genEmit(a.f, kJoinedNameStamp, {{"in", in}});
  if (unchanged) genEmit(a.f, kJoinedNameFixed, {{"in", in}, {"name", lit(name)}});
  else genEmit(a.f, kJoinedNameNumbered, {{"in", in}, {"name", pct(name.c_str())}});
}

void connectEvolved(const Amb& a) {
  HlaDef& d = a.def();
  const std::string fed = lit(d.federationName);
  genEmit(a.f, kConnectAddress, {{"rtiHost", lit(d.rtiHost)}, {"rtiPort", d.rtiPort},
      {"crcName", lit(d.crcName)}, {"hlaFomReference", hlaFomReference(a.hla, 3)}});
  genEmit(a.f, kConnectFactory, {{"pointer", standardRti() ? "std::unique_ptr<RTIambassadorFactory>" : "auto_ptr <RTIambassadorFactory>"}});
  genEmit(a.f, kConnectCreateAmbassador);
  if (standardRti()) {
    // The RTI's own address form, and callbacks only when the federate evokes them (its
    // waits and steps call evokeMultipleCallbacks).
    genEmit(a.f, kConnectStandardDesignator);
  } else {
    if (d.useCrc && !d.crcName.empty())
      genEmit(a.f, kConnectNamedCrcDesignator);
    else
      genEmit(a.f, kConnectCrcDesignator);
    genEmit(a.f, kConnectImmediate);
  }
  genEmit(a.f, kConnectDestroyOld, {{"fed", fed}});
  // The standard dialect names the federate's time implementation (the standard's default is
  // the floating time, whose federation refuses the integer lookahead).
  genEmit(a.f, kConnectCreateFederation, {{"fed", fed},
      {"HLAinteger64Time", standardRti() ? ", L\"HLAinteger64Time\"" : ""}});
  joinedName(a, "     ");
  genEmit(a.f, kConnectJoinLoop, {{"fed", fed}});
  if (d.master) genEmit(a.f, kConnectMasterCount);
  genEmit(a.f, kConnectCatches);
}

void connect1516(const Amb& a) {
  HlaDef& d = a.def();
  const std::string fed = lit(d.federationName);
  genEmit(a.f, kConnect1516Factory);
  if (a.pitch())
    genEmit(a.f, kConnect1516PitchArgs, {{"rtiHost", lit(d.rtiHost)}, {"rtiPort", d.rtiPort}});
  genEmit(a.f, kConnect1516Create, {{"fed", fed}, {"kind", hlaFomReference(a.hla, a.kind)}});
  genEmit(a.f, kConnect1516AlreadyExistsCatch, {{"ns", a.pitch() ? "RTI::" : ""}});
  genEmit(a.f, kConnect1516AlreadyExists);
  genEmit(a.f, kConnect1516CreateCatch, {{"ns", a.pitch() ? "RTI::" : ""}});
  genEmit(a.f, kConnect1516CreateFailed);
  joinedName(a, "   ");
  if (a.mak()) genEmit(a.f, kConnect1516LocalNameMak);
  else genEmit(a.f, kConnect1516LocalName);
  genEmit(a.f, kConnect1516JoinHead, {{"fed", fed}});
  if (a.pitch()) genEmit(a.f, kConnect1516JoinPitch);
  else genEmit(a.f, kConnect1516JoinArgs);
  genEmit(a.f, kConnect1516Joined);
  genEmit(a.f, kConnect1516JoinCatch, {{"ns", a.pitch() ? "RTI::" : ""}});
  genEmit(a.f, kConnect1516JoinEnd, {{"num_federateHandle", a.number("federateHandle")},
      {"fed", fed}});
  if (a.def().master) genEmit(a.f, kConnect1516MasterCount);
}

void connectBody(const Amb& a) {
  genEmit(a.f, kConnectHead);
  modeBody(a, ConnectMode, {"usrConnect", "   ", "   ", "   ", "_joined"}, [&] {
             if (a.evolved()) connectEvolved(a);
             else connect1516(a);
           });
  genEmit(a.f, kExitEnd);
}

void createRegionsBody(const Amb& a) {
  genEmit(a.f, kCreateRegionsHead);
  modeBody(a, RegionsMode, {"usrCreateRegions", "    ", "    ", "     ", "1"}, [] {});
  genEmit(a.f, kExitEnd);
}

// The two catches of a handle lookup; each marks the look-up failed, so that no call of the
// RTI is made with the handle that was not given.
std::string lookupCatches(const Amb& a, const std::string& name) {
  return genFill(kLookupCatches, {{"ns", a.v.ns}, {"name", lit(name)}, {"base", a.base()}});
}

// After the look-ups of one class: a failed one ends the publication and subscription, with
// the class named (the caller leaves the federation).
std::string lookupGuard(const std::string& dotted) {
  return genFill(kLookupGuard, {{"cls", lit(dotted)}});
}

void publishSubscribeBody(const Amb& a) {
  FedList& hla = a.hla;
  genEmit(a.f, kPublishSubscribeHead);
  modeBody(a, PubSubMode, {"usrPublishSubscribe", "    ", "    ", "    ", "1"}, [&] {
    if (a.def().synchronize) {
      genEmit(a.f, kSubscribeFederates, {{"federate", a.rooted("HLAmanager.HLAfederate", false)}});
    }
    for (int i = 0; i < hla.classCount(); i++) {
      SomEntry* e = hla.classEntry(i);
      const std::string h = holder(e);
      if (e->kind == SOM_ObjectClass && admitted(e)) {
        const std::string dotted = hla.classNameList(e);
        genEmit(a.f, kObjectClassLookup, {
            {"Subscribe", e->publish ? "Publish" : "Subscribe"},
            {"name", cmt(e->owner ? e->owner->name : "")}, {"h", h},
            {"dotted", lit(a.rooted(dotted, false))}});
        a.put(lookupCatches(a, dotted));
        const bool members = followedBy(hla, i, SOM_Attribute);
        int j = i + 1;
        for (; j < hla.classCount() && hla.classEntry(j)->kind == SOM_Attribute; j++) {
          SomEntry* at = hla.classEntry(j);
          if (!admitted(at)) continue;
          const std::string id = hlaMemberId(at->name);
          genEmit(a.f, kAttributeLookup, {{"h", h}, {"id", id}, {"name", lit(at->name)}});
          a.put(lookupCatches(a, at->name));
          if (at->subscribe) genEmit(a.f, kSubscribeAttributeInsert, {{"h", h}, {"id", id}});
          if (at->publish) genEmit(a.f, kPublishAttributeInsert, {{"h", h}, {"id", id}});
        }
        i = j - 1;
        if (!members) continue;
        a.put(lookupGuard(a.rooted(dotted, false)));
        if (e->subscribe) {
          if (hla.useRegions)
            genEmit(a.f, kSubscribeObjectWithRegions, {{"h", h}});
          else
            genEmit(a.f, kSubscribeObject, {{"h", h}});
          genEmit(a.f, kEvokeCallbacks);
        }
        if (e->publish) {
          genEmit(a.f, kPublishObject, {{"h", h}});
        }
      } else if (e->kind == SOM_Interaction && admitted(e)) {
        const std::string dotted = hla.classNameList(e);
        genEmit(a.f, kInteractionClassLookup, {{"Subscribe", e->publish ? "Publish" : "Subscribe"},
            {"name", cmt(e->owner ? e->owner->name : "")}, {"h", h}, {"dotted", lit(a.rooted(dotted, true))}});
        a.put(lookupCatches(a, e->name));
        int j = i + 1;
        for (; j < hla.classCount() && hla.classEntry(j)->kind == SOM_Parameter; j++) {
          SomEntry* p = hla.classEntry(j);
          if (!admitted(p)) continue;
          genEmit(a.f, kParameterLookup, {{"h", h}, {"name", hlaMemberId(p->name)},
              {"name2", lit(p->name)}});
          a.put(lookupCatches(a, p->name));
        }
        i = j - 1;
        a.put(lookupGuard(a.rooted(dotted, true)));
        if (e->subscribe) {
          if (hla.useRegions)
            genEmit(a.f, kSubscribeInteractionWithRegions, {{"h", h}});
          else
            genEmit(a.f, kSubscribeInteraction, {{"h", h}});
        }
        if (e->publish) genEmit(a.f, kPublishInteraction, {{"h", h}});
        genEmit(a.f, kEvokeCallbacks);
      } else {
        genEmit(a.f, kEmptyLine);
      }
    }
  });
  genEmit(a.f, kExitEnd);
}

// ---- section 2: registration and export ----------------------------------------------------

// The registration lines of one class; the name reserved first when the class's flag is set.
void registrationLines(const Amb& a, FedItem* item, SomEntry* cls, bool reserve) {
  const std::string h = holder(cls);
  const std::string reg = a.hla.useRegions
                              ? format("_rtiAmbassador->registerObjectInstanceWithRegions(%s.Id, _regionHandleSet, oname)", h.c_str())
                              : format("_rtiAmbassador->registerObjectInstance(%s.Id, oname)", h.c_str());
  const std::string classNumber = a.number(h + ".Id");
  if (!reserve) {
    genEmit(a.f, kRegisterPair, {{"h", h}, {"reg", reg}});
    genEmit(a.f, kRegisterPublish, {{"indent", "      "}, {"cls", classNumber}});
    genEmit(a.f, kRegisterPublished, {{"num_theObject", a.number("theObject")}});
    return;
  }
  // A refused name is tried again with the next numbered name, a bounded number of times.
  genEmit(a.f, kReserveHead, {{"kReserveTries", kReserveTries}, {"kWaitSeconds", kWaitSeconds},
      {"h", h}, {"reg", reg}});
  genEmit(a.f, kRegisterPublish, {{"indent", "         "}, {"cls", classNumber}});
  genEmit(a.f, kReservePublished, {{"num_theObject", a.number("theObject")}});
  if (entityBased(item) && prefixOf(item).empty())
    genEmit(a.f, kReserveRename);
  genEmit(a.f, kReserveEnd);
}

// The reserve-name flag of an entry is its stored flag A (beside flag B, the automatic value).
bool reservedName(const SomEntry* e) { return e->flagA != 0; }

void registrationBodies(const Amb& a) {
  FedList& hla = a.hla;
  genEmit(a.f, kRegisterObjectOfItemHead);
  eachItemClass(hla, true, [&](FedItem* item, SomEntry* cls, int) {
    genEmit(a.f, kRegisterObjectOfItem, {{"name", lit(item->name)}, {"cls", lit(somHlaName(cls))},
        {"item", lit(prefixOf(item))}});
  });
  genEmit(a.f, kRegisterObjectOfItemEnd);
  eachItemClass(hla, true, [&](FedItem* item, SomEntry* cls, int) {
    genEmit(a.f, kRegisterClassHead, {{"cls", lit(somHlaName(cls))}});
    if (hla.verbose)
      genEmit(a.f, kRegisterVerbose);
    registrationLines(a, item, cls, reservedName(cls));
    genEmit(a.f, kRegisterClassEnd);
  });
  genEmit(a.f, kRegisterObjectEnd, {{"base", a.base()}});
  eachItemClass(hla, true, [&](FedItem* item, SomEntry* cls, int n) {
    for (const FedItem::PairedObject& p : item->pairedObjects) {
      const char* label = p.object ? fedItemLabel(p.object, prefixOf(item).c_str()) : "";
      std::string text = label ? label : "";
      if (n > 0) text = format("%s~{%d}", text.c_str(), n);
      genEmit(a.f, kRegisterLateObject, {{"id", p.id}, {"cls", lit(somHlaName(cls))},
          {"text", lit(text)}});
    }
  });
  genEmit(a.f, kRegisterLateObjectsEnd);
  eachItemClass(hla, true, [&](FedItem* item, SomEntry* cls, int) {
    if (!entityBased(item)) return;
    genEmit(a.f, kTryWithHead, {{"name", hlaIdentifier(item->name)}});
    const char* reg = cls->sections[SomEntry::Register].getText();
    a.put(expand(reg ? reg : ""));
    genEmit(a.f, kTryWithEnd);
  });
  genEmit(a.f, kExportEntityHead);
  eachItemClass(hla, true, [&](FedItem* item, SomEntry* cls, int) {
    if (!entityBased(item)) return;
    genEmit(a.f, kExportEntityItem, {{"name", hlaIdentifier(item->name)},
        {"cls", lit(somHlaName(cls))}, {"item", lit(prefixOf(item))}, {"name2", lit(item->name)}});
  });
  genEmit(a.f, kExportEntityEnd);
}

// ---- section 2: synchronisation ------------------------------------------------------------

// A bounded wait: ends when the controller stops or after kWaitSeconds, with the message.
std::string waitExit(const char* indent, const char* message, const char* onExit) {
  return genFill(kWaitExit, {{"indent", indent}, {"message", message}, {"onExit", onExit}});
}

void synchronisation(const Amb& a) {
  FedList& hla = a.hla;
  HlaDef& d = a.def();
  const std::string label = lit(hla.syncLabel);
  genEmit(a.f, kSynchronizeHead);
  modeBody(a, SynchroMode, {"usrSynchronize", "   ", "    ", "    ", "1"}, [&] {
    if (!d.synchronize) return;
    if (d.master) {
      genEmit(a.f, kSynchronizeMasterCall, {{"label", label}});
      if (hla.verbose) genEmit(a.f, kSynchronizeRegulatingNote);
      genEmit(a.f, kSynchronizeMasterWait, {{"kWaitSeconds", kWaitSeconds}, {"waitFor", d.waitFor}});
      a.put(waitExit("   ", "The other federates did not join: going on", "break;"));
      genEmit(a.f, kWaitStep);
    } else {
      genEmit(a.f, kSynchronizeSlave);
    }
  });
  genEmit(a.f, kRequestUpdatesHead);
  if (hla.requestUpdates) {
    gen1516RequestUpdates(hla, a.f);
    genEmit(a.f, kReturnOne);
  } else {
    genEmit(a.f, kReturnZero);
  }
  genEmit(a.f, kCallForSyncPointHead);
  if (a.pitch())
    genEmit(a.f, kSyncTagPitch);
  else
    genEmit(a.f, kSyncTag);
  genEmit(a.f, kCallForSyncPointWait, {{"kWaitSeconds", kWaitSeconds}});
  a.put(waitExit("   ", "No answer to the synchronisation point: given up", "break;"));
  genEmit(a.f, kCallForSyncPointEnd, {{"label", label}});
  genEmit(a.f, kSyncPointAchievedCatch, {{"exception", a.v.exceptionBase}});
  genEmit(a.f, kWaitForSyncPointFailed, {{"kWaitSeconds", kWaitSeconds}});
  a.put(waitExit("   ", "No synchronisation signal: going on", "break;"));
  genEmit(a.f, kWaitForSyncPointEnd, {
      {"SynchronizationFailureReason", a.evolved() ? "SynchronizationPointFailureReason" : "SynchronizationFailureReason"},
      {"VariableLengthData", a.pitch() ? "UserSuppliedTag" : "VariableLengthData"}});
  if (d.master)
    genEmit(a.f, kAnnounceMaster);
  else
    genEmit(a.f, kAnnounceSlave);
  genEmit(a.f, kSynchronizationCallbacks);
}

// ---- section 2: time management ------------------------------------------------------------

void timeManagement(const Amb& a) {
  FedList& hla = a.hla;
  const std::string base = a.base();
  for (int constrained = 1; constrained >= 0; constrained--) {
    const char* name = constrained ? "setTimeConstrained" : "setTimeRegulation";
    genEmit(a.f, kTimeSwitchHead, {{"name", name}});
    if (constrained)
      genEmit(a.f, kTimeConstrainedSwitch);
    else
      genEmit(a.f, kTimeRegulationSwitch);
    genEmit(a.f, kTimeSwitchEnd, {{"base", base}});
  }
  const char* store = a.pitch() ? kStoreTimePitch : kStoreTime;
  for (int regulation = 1; regulation >= 0; regulation--) {
    genEmit(a.f, kTimeEnabledHead, {
        {"_timeConstrainedEnabled", regulation ? "_timeRegulationEnabled" : "_timeConstrainedEnabled"}});
    genEmit(a.f, store);
    genEmit(a.f, kTimeStateSet, {{"state", regulation ? "_timeRegulating" : "_timeConstrained"}});
    if (hla.verbose) {
      if (a.mak())
        genEmit(a.f, kTimeEnabledNoteMak, {
            {"at", regulation ? "Time Regulation enabled at:" : "Time Constrained Enabled at:"}});
      else
        genEmit(a.f, kTimeEnabledNote, {
            {"at", regulation ? "Time Regulation Enabled at: " : "Time Constrained Enabled at: "}});
    }
    genEmit(a.f, kExitEnd);
  }
  genEmit(a.f, kTimeAdvanceRequestHead);
  if (hla.verbose) genEmit(a.f, kTimeAdvanceRequestNote);
  // A refused request (regulation still pending, a time already passed) asks for no grant: the
  // step does not wait for one that cannot come.
  genEmit(a.f, kTimeAdvanceRequestEnd, {{"base", base}});
  genEmit(a.f, store);
  if (hla.verbose) {
    if (a.evolved()) genEmit(a.f, kTimeGrantedNoteEvolved);
    else if (a.pitch()) genEmit(a.f, kTimeGrantedNotePitch);
    else genEmit(a.f, kTimeGrantedNoteMak);
  }
  genEmit(a.f, kExitEnd);
}

// ---- section 2: tags, sending, discovery -------------------------------------------------

void exchange(const Amb& a) {
  FedList& hla = a.hla;
  const std::string tag = a.pitch() ? "UserSuppliedTag" : "VariableLengthData";
  const char* useTime = a.useTime() ? "true" : "false";
  genEmit(a.f, kConstructTags, {{"tag", tag}});
  const std::string localTime = a.v.localTime;
  const std::string base = a.base();
  const std::string invalid = std::string(a.v.ns) + "InvalidLogicalTime&";
  // sendInteraction
  genEmit(a.f, kSendInteractionHead, {{"useRegions", hla.useRegions ? 1 : 0}, {"useTime", useTime}});
  for (int i = 0; i < hla.items.nbElem(); i++) {
    FedItem* item = hla.item(i);
    if (item->isOff() || item->direction != 0) continue;
    genEmit(a.f, kItemCase, {{"id", item->id}, {"name", cmt(item->name)}});
    for (int e = 0; e < item->entryCount(); e++) {
      SomEntry* entry = item->entry(e);
      if (entry->kind != SOM_Interaction || !entry->publish) continue;
      const std::string h = holder(entry);
      genEmit(a.f, kClassCase, {{"id", entry->id}, {"scope", cmt(entry->scope.c_str())},
          {"name", cmt(entry->name)}});
      if (a.def().timeRegulating)
        genEmit(a.f, kUserTimeAhead, {{"localTime", localTime},
            {"lookahead", a.seconds(format("cv_rtc->getCurrentRealTime()+%f", (double)a.def().lookahead))}});
      else
        genEmit(a.f, kUserTime, {{"localTime", localTime},
            {"getCurrentRealTime", a.seconds("cv_rtc->getCurrentRealTime()")}});
      genEmit(a.f, kSendInteractionTag, {{"tag", tag}});
      const char* pub = entry->sections[SomEntry::Publish].getText();
      a.put(expand(stripped(pub && *pub ? pub : item->defaultPublishCode(entry))));
      genEmit(a.f, kTryOpen);
      if (hla.useRegions && a.useTime())
        genEmit(a.f, kSendWithRegionsTimed, {{"h", h}});
      else if (hla.useRegions)
        genEmit(a.f, kSendWithRegions, {{"h", h}});
      else if (a.useTime())
        genEmit(a.f, kSendTimed, {{"h", h}});
      else
        genEmit(a.f, kSend, {{"h", h}});
      genEmit(a.f, kSendCatches, {{"invalid", invalid}, {"base", base}});
    }
    genEmit(a.f, kItemCaseEnd);
  }
  genEmit(a.f, kSendInteractionEnd);
  // updateObject
  genEmit(a.f, kUpdateObjectHead, {{"useTime", useTime}});
  for (int i = 0; i < hla.items.nbElem(); i++) {
    FedItem* item = hla.item(i);
    if (item->isOff() || item->direction != 0) continue;
    genEmit(a.f, kItemCase, {{"id", item->id}, {"name", cmt(item->name)}});
    for (int e = 0; e < item->entryCount(); e++) {
      SomEntry* entry = item->entry(e);
      if (entry->kind != SOM_ObjectClass || !entry->active || !entry->publish) continue;
      const std::string h = holder(entry);
      genEmit(a.f, kClassCase, {{"id", entry->id}, {"scope", cmt(entry->scope.c_str())},
          {"name", cmt(entry->name)}});
      if (a.def().timeRegulating) {
        genEmit(a.f, kUserTimeFromRti, {{"localTime", a.mak() ? "LogicalTimeImpl" : localTime}});
        genEmit(a.f, a.pitch() ? kUserTimeAheadPitch : kUserTimeAheadBy,
                {{"step", a.evolved() ? "HLAinteger64Interval(hlaMicroseconds(0.5))" : "0.5"}});
      } else {
        genEmit(a.f, kUserTime, {{"localTime", localTime},
            {"getCurrentRealTime", a.seconds("cv_rtc->getCurrentRealTime()")}});
      }
      genEmit(a.f, kUpdateObjectTag, {{"tag", tag}});
      const char* pub = entry->sections[SomEntry::Publish].getText();
      a.put(expand(stripped(pub && *pub ? pub : item->defaultPublishCode(entry))));
      genEmit(a.f, kTryOpen);
      if (a.useTime())
        genEmit(a.f, kUpdateTimed, {{"h", h}});
      else
        genEmit(a.f, kUpdate, {{"h", h}});
      genEmit(a.f, kSendCatches, {{"invalid", invalid}, {"base", base}});
    }
    genEmit(a.f, kItemCaseEnd);
  }
  genEmit(a.f, kSendInteractionEnd);
  // registerInstance
  genEmit(a.f, kRegisterInstanceHead);
  eachItemClass(hla, false, [&](FedItem* item, SomEntry* cls, int) {
    if (item->direction != 1 || item->kind != 0) return;
    const std::string ic = hlaItemClass(item);
    genEmit(a.f, kRegisterInstanceClass, {{"name", cmt(cls->name)}, {"cls", holder(cls)}, {"ic", ic},
        {"name2", lit(item->name)}});
  });
  genEmit(a.f, kRegisterInstanceEnd, {{"num_theObject", a.number("theObject")},
      {"num_theObjectClass", a.number("theObjectClass")}});
  // the table of known instances
  genEmit(a.f, kInstanceTableBodies);
  for (int i = 0; i < hla.classCount(); i++) {
    SomEntry* e = hla.classEntry(i);
    if (e->kind != SOM_ObjectClass || !e->active) continue;
    genEmit(a.f, kRetreiveDataClass, {{"name", cmt(e->name)}, {"holder", holder(e)}});
  }
  genEmit(a.f, kRegisterLateInstances);
  // receive and reflect
  const char* tagName = a.evolved() ? "theUserSuppliedTag" : "theUserSuppliedTag";
  genEmit(a.f, kSeparator);
  if (a.pitch())
    genEmit(a.f, kReceiveInteractionHeadPitch, {{"tagName", tagName}});
  else
    genEmit(a.f, kReceiveInteractionHead, {{"tagName", tagName}});
  gen1516ReceiveInteraction(hla, a.f);
  genEmit(a.f, kBodyEnd);
  if (a.pitch())
    genEmit(a.f, kReflectHeadPitch, {{"tagName", tagName}});
  else
    genEmit(a.f, kReflectHead, {{"tagName", tagName}});
  gen1516ReflectAttributes(hla, a.f);
  genEmit(a.f, kExitEnd);
  // discovery and removal
  genEmit(a.f, kDiscoverObjectInstance, {{"num_theObject", a.number("theObject")}});
  const std::string num = a.number("theObject");
  eachItemClass(hla, false, [&](FedItem* item, SomEntry*, int) {
    if (item->direction != 1) return;
    const std::string ic = hlaItemClass(item);
    genEmit(a.f, kRemoveFromItem, {{"ic", ic}, {"name", lit(item->name)}, {"num", num},
        {"name2", pct(item->name)}});
  });
  genEmit(a.f, kRemoveObjectInstanceEnd, {{"num", num}});
  for (int in = 1; in >= 0; in--) {
    genEmit(a.f, kSeparator);
    const char* name = in ? "_attributesInScope" : "_attributesOutOfScope";
    const char* words = in ? "Attributes in Scope for" : "Attributes out of Scope for";
    if (a.pitch())
      genEmit(a.f, kScopeHeadPitch, {{"name", name}});
    else if (a.mak())
      genEmit(a.f, kScopeHeadMak, {{"name", name}});
    else
      genEmit(a.f, kScopeHead, {{"name", name}});
    genEmit(a.f, kScopeBody, {{"words", words}, {"num", num}});
  }
}

// ---- section 2: the cycle and the end ------------------------------------------------------

void runtimeAndDisconnect(const Amb& a) {
  FedList& hla = a.hla;
  HlaDef& d = a.def();
  genEmit(a.f, kRuntimeHead);
  modeBody(a, RuntimeMode, {"usrRuntime", "   ", "    ", "   ", "1"}, [&] {
    if (d.synchronize) genEmit(a.f, kRuntimeSynchronize);
    if (!hla.rtiTimeSync) return;
    if (a.useTime()) {
      const std::string lt = a.mak() ? "LogicalTimeImpl" : a.v.localTime;
      genEmit(a.f, kRuntimeTimes, {{"lt", lt},
          {"getCurrentRealTime", a.seconds("cv_rtc->getCurrentRealTime()")}});
      genEmit(a.f, a.pitch() ? kRuntimeNextTimePitch : kRuntimeNextTime);
      genEmit(a.f, kRuntimeAdvance);
      if (d.timeConstrained) {
        genEmit(a.f, kRuntimeGrantWait, {{"kWaitSeconds", kWaitSeconds}});
        a.put(waitExit("      ", "No time advance grant: going on", "break;"));
        genEmit(a.f, kRuntimeGrantStep, {{"tickMin", format("%f", (double)d.tickMin)},
            {"tickMax", format("%f", (double)d.tickMax)}});
        if (d.synchronize && !d.master) genEmit(a.f, kRuntimeGrantSync);
        genEmit(a.f, kRuntimeGrantWaitEnd);
      }
      genEmit(a.f, kRuntimeTimeEnd);
    }
    genEmit(a.f, kRuntimeCallbacks, {{"tickMin", format("%f", (double)d.tickMin)},
        {"tickMax", format("%f", (double)d.tickMax)}});
  });
  genEmit(a.f, kDisconnectHead);
  modeBody(a, DisconnectMode, {"usrDisconnect", "   ", "    ", "   ", "1"}, [&] {
    genEmit(a.f, kDisconnectEnabled);
    for (int i = 0; i < hla.classCount(); i++) {
      SomEntry* e = hla.classEntry(i);
      if (e->kind == SOM_ObjectClass && e->active && e->publish && followedBy(hla, i, SOM_Attribute))
        genEmit(a.f, kDisconnectRelease, {{"holder", holder(e)}});
    }
    // Resigned only when joined, inside the try: a federate whose join failed is no member.
    genEmit(a.f, kDisconnectResign, {{"federationName", lit(d.federationName)}, {"ns", a.v.ns},
        {"base", a.base()}});
  });
  genEmit(a.f, kExitEnd);
}

// ---- section 3: the user hooks -------------------------------------------------------------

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

void generate(int kind, Database& db, FedList& hla, FILE* f, int section) {
  const Amb a{db, hla, f, kind, vocabulary(kind)};
  switch (section) {
    case 39: genEmit(a.f, kAmbassadorGlobal); break;
    case 40: genEmit(a.f, kAmbassadorCodeGlobals); break;
    case 1: section1(a); break;
    case 2:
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
    case 3: userHooks(a); break;
    default: break;
  }
}

}  // namespace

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

void genAmbassadorEvolved(Database& db, FedList& hla, FILE* f, int section) { generate(3, db, hla, f, section); }
void genAmbassadorPitch1516(Database& db, FedList& hla, FILE* f, int section) { generate(1, db, hla, f, section); }
void genAmbassadorMak1516(Database& db, FedList& hla, FILE* f, int section) { generate(4, db, hla, f, section); }
