// The IEEE 1516 federate ambassador's bodies, first part: the handle holder `BaseSom`, the
// engine's entry points (CorvaneAmbassadorInit ... CorvaneAmbassadorExit), the construction,
// `connect` of each kind, `createRegions` and `publishSubscribe`.
#include <string>

#include "codegen/driver/gen_families.h"
#include "codegen/driver/gen_context.h"
#include "codegen/families/networks/hla/hla_amb1516.h"
#include "codegen/families/networks/hla/hla_amb1516_parts.h"
#include "codegen/templates/hla/hla1516_ambassador_setup.h"
#include "database/database.h"

namespace amb1516 {

// ---- the bodies: the handle holder --------------------------------------------------------------

void baseSomBodies(const Amb& a) {
  const std::string tag = a.v.tag;
  genEmit(a.f, kBaseSomBodies, {{"tag", tag}, {"handle", a.number("ohdl")}});
  // Kind 4 writes the two getHandle bodies the other way round.
  if (a.mak()) {
    genEmit(a.f, kBaseSomHandleAtCursor);
    genEmit(a.f, kBaseSomHandleOfEntity);
  } else {
    genEmit(a.f, kBaseSomHandleOfEntity);
    genEmit(a.f, kBaseSomHandleAtCursor);
  }
  genEmit(a.f, kBaseSomGet);
}

// ---- the bodies: the entry points ---------------------------------------------------------------

// The join and set-up of CorvaneAmbassadorInit (full) and of the starting case.
void joinLines(const Amb& a, const char* in, bool full) {
  genEmit(a.f, kJoinHead, {{"indent", in}});
  if (full)
    genEmit(a.f, kJoinTickReset, {{"indent", in}, {"period", (int)a.def().rate.period},
        {"mode", (int)a.def().rate.mode}});
  genEmit(a.f, kJoinCreateRegions, {{"indent", in}});
  // A class the RTI does not know: the federation is left (resigned) and the engine runs on
  // without a federate, as after a refused join.
  genEmit(a.f, kJoinPublishSubscribe, {{"indent", in}});
  for (const char* step : {"registerObjects", "synchronize", "requestUpdates"})
    genEmit(a.f, kJoinStep, {{"indent", in}, {"step", step}});
  if (full) genEmit(a.f, kJoinNotBusy, {{"indent", in}});
  genEmit(a.f, kJoinEnd, {{"indent", in}});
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
  genEmit(a.f, kBodyClose);
}

// ---- the bodies: construction and connection ----------------------------------------------------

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
  genEmit(a.f, kJoinedNameStamp, {{"indent", in}});
  if (unchanged) genEmit(a.f, kJoinedNameFixed, {{"indent", in}, {"name", lit(name)}});
  else genEmit(a.f, kJoinedNameNumbered, {{"indent", in}, {"name", pct(name.c_str())}});
}

void connectEvolved(const Amb& a) {
  HlaDef& d = a.def();
  const std::string fed = lit(d.federationName);
  genEmit(a.f, kConnectAddress, {{"rtiHost", lit(d.rtiHost)}, {"rtiPort", d.rtiPort},
      {"crcName", lit(d.crcName)}, {"fom", hlaFomReference(a.hla, 3)}});
  genEmit(a.f, kConnectFactory,
          {{"pointer", standardRti() ? "std::unique_ptr<RTIambassadorFactory>" : "auto_ptr <RTIambassadorFactory>"}});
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
  genEmit(a.f, kConnectDestroyOld, {{"federation", fed}});
  // The standard dialect names the federate's time implementation (the standard's default is
  // the floating time, whose federation refuses the integer lookahead).
  genEmit(a.f, kConnectCreateFederation, {{"federation", fed},
      {"timeImplementation", standardRti() ? ", L\"HLAinteger64Time\"" : ""}});
  joinedName(a, "     ");
  genEmit(a.f, kConnectJoinLoop, {{"federation", fed}});
  if (d.master) genEmit(a.f, kConnectMasterCount);
  genEmit(a.f, kConnectCatches);
}

void connect1516(const Amb& a) {
  HlaDef& d = a.def();
  const std::string fed = lit(d.federationName);
  genEmit(a.f, kConnect1516Factory);
  if (a.pitch())
    genEmit(a.f, kConnect1516PitchArgs, {{"rtiHost", lit(d.rtiHost)}, {"rtiPort", d.rtiPort}});
  genEmit(a.f, kConnect1516Create, {{"federation", fed}, {"fom", hlaFomReference(a.hla, a.kind)}});
  genEmit(a.f, kConnect1516AlreadyExistsCatch, {{"ns", a.pitch() ? "RTI::" : ""}});
  genEmit(a.f, kConnect1516AlreadyExists);
  genEmit(a.f, kConnect1516CreateCatch, {{"ns", a.pitch() ? "RTI::" : ""}});
  genEmit(a.f, kConnect1516CreateFailed);
  joinedName(a, "   ");
  if (a.mak()) genEmit(a.f, kConnect1516LocalNameMak);
  else genEmit(a.f, kConnect1516LocalName);
  genEmit(a.f, kConnect1516JoinHead, {{"federation", fed}});
  if (a.pitch()) genEmit(a.f, kConnect1516JoinPitch);
  else genEmit(a.f, kConnect1516JoinArgs);
  genEmit(a.f, kConnect1516Joined);
  genEmit(a.f, kConnect1516JoinCatch, {{"ns", a.pitch() ? "RTI::" : ""}});
  genEmit(a.f, kConnect1516JoinEnd, {{"federate", a.number("federateHandle")},
      {"federation", fed}});
  if (a.def().master) genEmit(a.f, kConnect1516MasterCount);
}

void connectBody(const Amb& a) {
  genEmit(a.f, kConnectHead);
  modeBody(a, ConnectMode, {"usrConnect", "   ", "   ", "   ", "_joined"}, [&] {
             if (a.evolved()) connectEvolved(a);
             else connect1516(a);
           });
  genEmit(a.f, kBodyClose);
}

void createRegionsBody(const Amb& a) {
  genEmit(a.f, kCreateRegionsHead);
  modeBody(a, RegionsMode, {"usrCreateRegions", "    ", "    ", "     ", "1"}, [] {});
  genEmit(a.f, kBodyClose);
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
            {"direction", e->publish ? "Publish" : "Subscribe"},
            {"name", cmt(e->owner ? e->owner->name : "")}, {"holder", h},
            {"cls", lit(a.rooted(dotted, false))}});
        a.put(lookupCatches(a, dotted));
        const bool members = followedBy(hla, i, SOM_Attribute);
        int j = i + 1;
        for (; j < hla.classCount() && hla.classEntry(j)->kind == SOM_Attribute; j++) {
          SomEntry* at = hla.classEntry(j);
          if (!admitted(at)) continue;
          const std::string id = hlaMemberId(at->name);
          genEmit(a.f, kAttributeLookup, {{"holder", h}, {"id", id}, {"name", lit(at->name)}});
          a.put(lookupCatches(a, at->name));
          if (at->subscribe) genEmit(a.f, kSubscribeAttributeInsert, {{"holder", h}, {"id", id}});
          if (at->publish) genEmit(a.f, kPublishAttributeInsert, {{"holder", h}, {"id", id}});
        }
        i = j - 1;
        if (!members) continue;
        a.put(lookupGuard(a.rooted(dotted, false)));
        if (e->subscribe) {
          if (hla.useRegions)
            genEmit(a.f, kSubscribeObjectWithRegions, {{"holder", h}});
          else
            genEmit(a.f, kSubscribeObject, {{"holder", h}});
          genEmit(a.f, kEvokeCallbacks);
        }
        if (e->publish) {
          genEmit(a.f, kPublishObject, {{"holder", h}});
        }
      } else if (e->kind == SOM_Interaction && admitted(e)) {
        const std::string dotted = hla.classNameList(e);
        genEmit(a.f, kInteractionClassLookup, {{"direction", e->publish ? "Publish" : "Subscribe"},
            {"name", cmt(e->owner ? e->owner->name : "")}, {"holder", h}, {"cls", lit(a.rooted(dotted, true))}});
        a.put(lookupCatches(a, e->name));
        int j = i + 1;
        for (; j < hla.classCount() && hla.classEntry(j)->kind == SOM_Parameter; j++) {
          SomEntry* p = hla.classEntry(j);
          if (!admitted(p)) continue;
          genEmit(a.f, kParameterLookup, {{"holder", h}, {"name", hlaMemberId(p->name)},
              {"name2", lit(p->name)}});
          a.put(lookupCatches(a, p->name));
        }
        i = j - 1;
        a.put(lookupGuard(a.rooted(dotted, true)));
        if (e->subscribe) {
          if (hla.useRegions)
            genEmit(a.f, kSubscribeInteractionWithRegions, {{"holder", h}});
          else
            genEmit(a.f, kSubscribeInteraction, {{"holder", h}});
        }
        if (e->publish) genEmit(a.f, kPublishInteraction, {{"holder", h}});
        genEmit(a.f, kEvokeCallbacks);
      } else {
        genEmit(a.f, kEmptyLine);
      }
    }
  });
  genEmit(a.f, kBodyClose);
}

}  // namespace amb1516
