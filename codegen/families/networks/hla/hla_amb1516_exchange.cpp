// The IEEE 1516 federate ambassador's bodies, second part: the registration and export of
// objects, synchronisation, time management, the tags, sending, discovery and removal, and
// `runtime` and `disconnect`.
#include <string>

#include "codegen/families/networks/hla/hla_amb1516.h"
#include "codegen/families/networks/hla/hla_amb1516_parts.h"
#include "codegen/templates/hla/hla1516_ambassador_exchange.h"
#include "database/database.h"

namespace amb1516 {

// ---- the bodies: registration and export --------------------------------------------------------

// The registration lines of one class; the name reserved first when the class's flag is set.
void registrationLines(const Amb& a, FedItem* item, SomEntry* cls, bool reserve) {
  // The holder's member name goes into every template below, so registration, publish code and
  // class number all speak of the same handle holder. The class number is that holder's `Id` as
  // `handleNumber` writes it for the RTI kind.
  const std::string h = holder(cls);
  // The registration call is filled first and passed on as a value, so the choice between regions
  // and none is made once for the plain and the reserved path.
  const std::string reg = genFill(a.hla.useRegions ? kRegisterWithRegionsCall : kRegisterCall, {{"holder", h}});
  const std::string classNumber = a.number(h + ".Id");
  // Without a reservation the three emits make up the whole registration. The publish line is
  // indented by 6 blanks here and by 9 on the reserved path.
  if (!reserve) {
    genEmit(a.f, kRegisterPair, {{"holder", h}, {"registration", reg}});
    genEmit(a.f, kRegisterPublish, {{"indent", "      "}, {"cls", classNumber}});
    genEmit(a.f, kRegisterPublished, {{"object", a.number("theObject")}});
    return;
  }
  // A refused name is tried again with the next numbered name, a bounded number of times.
  genEmit(a.f, kReserveHead, {{"tries", kReserveTries}, {"seconds", kWaitSeconds},
      {"holder", h}, {"registration", reg}});
  genEmit(a.f, kRegisterPublish, {{"indent", "         "}, {"cls", classNumber}});
  genEmit(a.f, kReservePublished, {{"object", a.number("theObject")}});
  // Written only for an item with a paired entity and no name prefix; `prefixOf` is empty both
  // when the prefix flag is off and when the item has no name.
  if (entityBased(item) && prefixOf(item).empty())
    genEmit(a.f, kReserveRename);
  genEmit(a.f, kReserveEnd);
}

// The reserve-name flag of an entry is its stored flag A (beside flag B, the automatic value).
bool reservedName(const SomEntry* e) { return e->flagA != 0; }

// Writes the registration and export methods in one go: each head template is followed by one walk
// over the publishable classes and then by its end template. The emits append to one stream, so
// their order is the order of the generated text. All the walks use `eachItemClass` with publish
// true and so meet the same classes in the same order.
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
    // This loop runs once per class, so a paired object gets one line for each publishable class
    // of its item.
    for (const FedItem::PairedObject& p : item->pairedObjects) {
      // A missing object and a missing label both end up as the empty text, so no null pointer
      // reaches `std::string` or `format`.
      const char* label = p.object ? fedItemLabel(p.object, prefixOf(item).c_str()) : "";
      std::string text = label ? label : "";
      // `n` counts the publishable classes of one item and starts at 0 again for the next. The
      // first class keeps the bare label and later ones get a numbered suffix: label "Truck" gives
      // "Truck", then "Truck~{1}", then "Truck~{2}".
      if (n > 0) text = format("%s~{%d}", text.c_str(), n);
      genEmit(a.f, kRegisterLateObject, {{"id", p.id}, {"cls", lit(somHlaName(cls))},
          {"object", lit(text)}});
    }
  });
  genEmit(a.f, kRegisterLateObjectsEnd);
  eachItemClass(hla, true, [&](FedItem* item, SomEntry* cls, int) {
    // The return leaves the lambda for this class only; the walk goes on with the next one.
    if (!entityBased(item)) return;
    genEmit(a.f, kTryWithHead, {{"name", hlaIdentifier(item->name)}});
    // A section without text may give null, which becomes an empty string before `expand`. The
    // head and end are still written, so the method exists with an empty middle.
    const char* reg = cls->sections[SomEntry::Register].getText();
    a.put(expand(reg ? reg : ""));
    genEmit(a.f, kTryWithEnd);
  });
  genEmit(a.f, kExportEntityHead);
  // Uses the same filter and the same `hlaIdentifier` name as the walk before it, so an export
  // line is written for exactly the classes that got a `kTryWithHead` block. Change both walks
  // together.
  eachItemClass(hla, true, [&](FedItem* item, SomEntry* cls, int) {
    if (!entityBased(item)) return;
    genEmit(a.f, kExportEntityItem, {{"name", hlaIdentifier(item->name)},
        {"cls", lit(somHlaName(cls))}, {"item", lit(prefixOf(item))}, {"name2", lit(item->name)}});
  });
  genEmit(a.f, kExportEntityEnd);
}

// ---- the bodies: synchronisation ----------------------------------------------------------------

// A bounded wait: ends when the controller stops or after kWaitSeconds, with the message.
std::string waitExit(const char* indent, const char* message, const char* onExit) {
  // Returns the text instead of emitting it, so the caller can place it between the head of a wait
  // and its step. The time limit is not set here: callers give `kWaitSeconds` to the template they
  // emit just before.
  return genFill(kWaitExit, {{"indent", indent}, {"message", message}, {"onExit", onExit}});
}

void synchronisation(const Amb& a) {
  FedList& hla = a.hla;
  HlaDef& d = a.def();
  const std::string label = lit(hla.syncLabel);
  genEmit(a.f, kSynchronizeHead);
  // In mode 2 the lambda is not run and the method only returns `usrSynchronize()`. In mode 1 the
  // body is written but the hook's result takes the place of the "1".
  modeBody(a, SynchroMode, {"usrSynchronize", "   ", "    ", "    ", "1"}, [&] {
    // Leaves only the lambda: `modeBody` still writes the return line, so the method stays
    // complete with synchronisation off.
    if (!d.synchronize) return;
    if (d.master) {
      genEmit(a.f, kSynchronizeMasterCall, {{"label", label}});
      if (hla.verbose) genEmit(a.f, kSynchronizeRegulatingNote);
      genEmit(a.f, kSynchronizeMasterWait, {{"seconds", kWaitSeconds}, {"waitFor", d.waitFor}});
      // Running out of time leaves the loop with `break` and the federate goes on; missing
      // partners do not make the method fail.
      a.put(waitExit("   ", "The other federates did not join: going on", "break;"));
      genEmit(a.f, kWaitStep);
    } else {
      genEmit(a.f, kSynchronizeSlave);
    }
  });
  // `modeBody` writes no closing brace and no `kBodyClose` follows it, so this template also has
  // to end the synchronize method.
  genEmit(a.f, kRequestUpdatesHead);
  // The method is written with the option off too, because `joinLines` emits its `requestUpdates`
  // step without looking at this flag.
  if (hla.requestUpdates) {
    gen1516RequestUpdates(hla, a.f);
    genEmit(a.f, kReturnOne);
  } else {
    genEmit(a.f, kReturnZero);
  }
  genEmit(a.f, kCallForSyncPointHead);
  genEmit(a.f, kSyncTag, {{"tag", a.v.tag}});
  genEmit(a.f, kCallForSyncPointWait, {{"seconds", kWaitSeconds}});
  a.put(waitExit("   ", "No answer to the synchronisation point: given up", "break;"));
  genEmit(a.f, kCallForSyncPointEnd, {{"label", label}});
  genEmit(a.f, kSyncPointAchievedCatch, {{"exception", a.v.exceptionBase}});
  genEmit(a.f, kWaitForSyncPointFailed, {{"seconds", kWaitSeconds}});
  a.put(waitExit("   ", "No synchronisation signal: going on", "break;"));
  // The enumeration has another name in the API of kind 3, and the callback's signature has to use
  // the one its headers declare.
  genEmit(a.f, kWaitForSyncPointEnd, {
      {"failureReason", a.evolved() ? "SynchronizationPointFailureReason" : "SynchronizationFailureReason"},
      {"tag", a.v.tag}});
  if (d.master)
    genEmit(a.f, kAnnounceMaster);
  else
    genEmit(a.f, kAnnounceSlave);
  // One template gives both reservation callbacks. They store 1 for success and -1 for refusal, so
  // the sign tells the outcomes apart.
  genEmit(a.f, kSynchronizationCallbacks,
          {{"reservations", genFill(kNameReservation, {{"outcome", "Succeeded"}, {"result", "=1"}}) +
                                genFill(kNameReservation, {{"outcome", "Failed"}, {"result", "= -1"}})}});
}

// ---- the bodies: time management ----------------------------------------------------------------

void timeManagement(const Amb& a) {
  FedList& hla = a.hla;
  const std::string base = a.base();
  // Counts down, so the time constrained switch is written before the time regulation one. Only
  // regulation takes a lookahead; for the constrained call the argument is left empty.
  for (int constrained = 1; constrained >= 0; constrained--) {
    const char* name = constrained ? "setTimeConstrained" : "setTimeRegulation";
    genEmit(a.f, kTimeSwitch, {{"name", name},
                               {"what", constrained ? "time constrained" : "time regulation"},
                               {"call", constrained ? "TimeConstrained" : "TimeRegulation"},
                               {"lookahead", constrained ? "" : "_lookahead"},
                               {"flag", constrained ? "_timeConstrained" : "_timeRegulating"},
                               {"base", base}});
  }
  // The same store text serves both enabled callbacks and the time grant further down, so a change
  // to it reaches all three.
  const char* store = a.pitch() ? kStoreTimePitch : kStoreTime;
  for (int regulation = 1; regulation >= 0; regulation--) {
    genEmit(a.f, kTimeEnabledHead, {
        {"callback", regulation ? "_timeRegulationEnabled" : "_timeConstrainedEnabled"}});
    genEmit(a.f, store);
    genEmit(a.f, kTimeStateSet, {{"state", regulation ? "_timeRegulating" : "_timeConstrained"}});
    if (hla.verbose) {
      if (a.mak())
        genEmit(a.f, kTimeEnabledNoteMak, {
            {"message", regulation ? "Time Regulation enabled at:" : "Time Constrained Enabled at:"}});
      else
        genEmit(a.f, kTimeEnabledNote, {
            {"message", regulation ? "Time Regulation Enabled at: " : "Time Constrained Enabled at: "}});
    }
    genEmit(a.f, kBodyClose);
  }
  genEmit(a.f, kTimeAdvanceRequestHead);
  if (hla.verbose) genEmit(a.f, kTimeAdvanceRequestNote);
  // A refused request (regulation still pending, a time already passed) asks for no grant: the
  // step does not wait for one that cannot come.
  genEmit(a.f, kTimeAdvanceRequestEnd, {{"base", base}});
  // Placed after the request's end template, so the granted time is stored before the optional
  // note is written.
  genEmit(a.f, store);
  if (hla.verbose) {
    if (a.evolved()) genEmit(a.f, kTimeGrantedNoteEvolved);
    else if (a.pitch()) genEmit(a.f, kTimeGrantedNotePitch);
    else genEmit(a.f, kTimeGrantedNoteMak);
  }
  genEmit(a.f, kBodyClose);
}

// ---- the bodies: tags, sending, discovery -------------------------------------------------------

void exchange(const Amb& a) {
  FedList& hla = a.hla;
  const std::string tag = a.v.tag;
  // This text goes into the generated heads while `a.useTime()` picks the send calls below; both
  // must come from the same test, or the head would disagree with the calls.
  const char* useTime = a.useTime() ? "true" : "false";
  genEmit(a.f, kConstructTags, {{"tag", tag}});
  const std::string localTime = a.v.localTime;
  const std::string base = a.base();
  // No separator is added here, so `v.ns` has to bring its own `::` or be empty.
  const std::string invalid = std::string(a.v.ns) + "InvalidLogicalTime&";
  // The cases of sendInteraction and updateObject: for each publishing item, each published
  // class (an object class also active) writes its time lines, its tag, its publish code and
  // the call in its try block.
  auto publishedCases = [&](int kind, const char* tagLine, auto timeLines, auto sendLine) {
    for (int i = 0; i < hla.items.nbElem(); i++) {
      FedItem* item = hla.item(i);
      // Direction 0 publishes; subscriber items (direction 1) are served by the discovery code
      // further down. An item that passes gets its case even when none of its entries match.
      if (item->isOff() || item->direction != 0) continue;
      genEmit(a.f, kItemCase, {{"id", item->id}, {"name", cmt(item->name)}});
      for (int e = 0; e < item->entryCount(); e++) {
        SomEntry* entry = item->entry(e);
        if (entry->kind != kind || !entry->publish) continue;
        // Only object classes must also be active; a published interaction is written whatever its
        // active flag says.
        if (kind == SOM_ObjectClass && !entry->active) continue;
        const std::string h = holder(entry);
        genEmit(a.f, kClassCase, {{"id", entry->id}, {"scope", cmt(entry->scope.c_str())},
            {"name", cmt(entry->name)}});
        timeLines();
        genEmit(a.f, tagLine, {{"tag", tag}});
        // Null or empty text falls back to the item's default code. A section holding nothing but
        // a comment is not empty, so the default is not used and stripping leaves no code: a way
        // to publish nothing extra.
        const char* pub = entry->sections[SomEntry::Publish].getText();
        a.put(expand(stripped(pub && *pub ? pub : item->defaultPublishCode(entry))));
        // The try block opens after the publish code, so these catches cover the RTI call and not
        // exceptions thrown by the section's code.
        genEmit(a.f, kTryOpen);
        sendLine(h);
        genEmit(a.f, kSendCatches, {{"invalid", invalid}, {"base", base}});
      }
      genEmit(a.f, kItemCaseEnd);
    }
    // Despite its name, this template ends both sendInteraction and updateObject.
    genEmit(a.f, kSendInteractionEnd);
  };
  // sendInteraction
  genEmit(a.f, kSendInteractionHead, {{"useRegions", hla.useRegions ? 1 : 0}, {"useTime", useTime}});
  publishedCases(
      SOM_Interaction, kSendInteractionTag,
      [&] {
        // A regulating federate may not send a timestamp earlier than its time plus the lookahead,
        // so the lookahead is added. With 0.5 the expression is
        // `cv_rtc->getCurrentRealTime()+0.500000`, which kind 3 wraps in `hlaMicroseconds(...)`.
        if (a.def().timeRegulating)
          genEmit(a.f, kUserTimeAhead, {{"localTime", localTime},
              {"lookahead", a.seconds(format("cv_rtc->getCurrentRealTime()+%f", (double)a.def().lookahead))}});
        else
          genEmit(a.f, kUserTime, {{"localTime", localTime},
              {"now", a.seconds("cv_rtc->getCurrentRealTime()")}});
      },
      [&](const std::string& h) {
        // The combined case has to come first, or the test for regions alone would catch it and
        // the timestamp would be lost.
        if (hla.useRegions && a.useTime())
          genEmit(a.f, kSendWithRegionsTimed, {{"holder", h}});
        else if (hla.useRegions)
          genEmit(a.f, kSendWithRegions, {{"holder", h}});
        else if (a.useTime())
          genEmit(a.f, kSendTimed, {{"holder", h}});
        else
          genEmit(a.f, kSend, {{"holder", h}});
      });
  // updateObject
  genEmit(a.f, kUpdateObjectHead, {{"useTime", useTime}});
  publishedCases(
      SOM_ObjectClass, kUpdateObjectTag,
      [&] {
        if (a.def().timeRegulating) {
          genEmit(a.f, kUserTimeFromRti, {{"localTime", a.mak() ? "LogicalTimeImpl" : localTime}});
          // The step is a constant half second, not `def().lookahead`. Kind 3 needs a typed
          // interval, and its time counts microseconds, so 0.5 becomes 500000 units.
          genEmit(a.f, a.pitch() ? kUserTimeAheadPitch : kUserTimeAheadBy,
                  {{"step", a.evolved() ? "HLAinteger64Interval(hlaMicroseconds(0.5))" : "0.5"}});
        } else {
          genEmit(a.f, kUserTime, {{"localTime", localTime},
              {"now", a.seconds("cv_rtc->getCurrentRealTime()")}});
        }
      },
      [&](const std::string& h) { genEmit(a.f, a.useTime() ? kUpdateTimed : kUpdate, {{"holder", h}}); });
  // registerInstance
  genEmit(a.f, kRegisterInstanceHead);
  eachItemClass(hla, false, [&](FedItem* item, SomEntry* cls, int) {
    // The walk has already checked the class's subscribe flag; this adds the tests on the item
    // itself.
    if (item->direction != 1 || item->kind != 0) return;
    const std::string ic = hlaItemClass(item);
    genEmit(a.f, kRegisterInstanceClass, {{"name", cmt(cls->name)}, {"cls", holder(cls)}, {"itemClass", ic},
        {"name2", lit(item->name)}});
  });
  genEmit(a.f, kRegisterInstanceEnd, {{"object", a.number("theObject")},
      {"objectClass", a.number("theObjectClass")}});
  // the table of known instances
  genEmit(a.f, kInstanceTableBodies);
  // Goes through the flat class list and not the items, so it takes active object classes whether
  // published or subscribed.
  for (int i = 0; i < hla.classCount(); i++) {
    SomEntry* e = hla.classEntry(i);
    if (e->kind != SOM_ObjectClass || !e->active) continue;
    genEmit(a.f, kRetreiveDataClass, {{"name", cmt(e->name)}, {"holder", holder(e)}});
  }
  genEmit(a.f, kRegisterLateInstances);
  // receive and reflect
  genEmit(a.f, kSeparator);
  // Kind 1 passes the callback's arguments in another form than the others; the signature must
  // match the RTI's declaration to override it.
  genEmit(a.f, kReceiveInteractionHead, {{"passed", a.pitch() ? "*" : " const&"}, {"tag", a.v.tag}});
  gen1516ReceiveInteraction(hla, a.f);
  genEmit(a.f, kBodyCloseSeparator);
  genEmit(a.f, kReflectHead, {{"passed", a.pitch() ? "*" : " const&"}, {"tag", a.v.tag}});
  gen1516ReflectAttributes(hla, a.f);
  genEmit(a.f, kBodyClose);
  // discovery and removal
  genEmit(a.f, kDiscoverObjectInstance, {{"object", a.number("theObject")}});
  const std::string num = a.number("theObject");
  eachItemClass(hla, false, [&](FedItem* item, SomEntry*, int) {
    if (item->direction != 1) return;
    const std::string ic = hlaItemClass(item);
    genEmit(a.f, kRemoveFromItem, {{"itemClass", ic}, {"name", lit(item->name)}, {"object", num},
        {"name2", pct(item->name)}});
  });
  genEmit(a.f, kRemoveObjectInstanceEnd, {{"object", num}});
  for (int in = 1; in >= 0; in--) {
    genEmit(a.f, kSeparator);
    const char* name = in ? "_attributesInScope" : "_attributesOutOfScope";
    const char* words = in ? "Attributes in Scope for" : "Attributes out of Scope for";
    // Only the heads differ between the kinds; the body below is shared, so the three heads must
    // name the object parameter alike.
    if (a.pitch())
      genEmit(a.f, kScopeHeadPitch, {{"name", name}});
    else if (a.mak())
      genEmit(a.f, kScopeHeadMak, {{"name", name}});
    else
      genEmit(a.f, kScopeHead, {{"name", name}});
    genEmit(a.f, kScopeBody, {{"message", words}, {"object", num}});
  }
}

// ---- the bodies: the cycle and the end ----------------------------------------------------------

void runtimeAndDisconnect(const Amb& a) {
  FedList& hla = a.hla;
  HlaDef& d = a.def();
  genEmit(a.f, kRuntimeHead);
  modeBody(a, RuntimeMode, {"usrRuntime", "   ", "    ", "   ", "1"}, [&] {
    // Emitted before the test of `rtiTimeSync`, so the synchronisation lines are there even when
    // the rest of the cycle is left out.
    if (d.synchronize) genEmit(a.f, kRuntimeSynchronize);
    // With this option off neither the time lines nor the callback tick at the end is written,
    // only the return line from `modeBody`.
    if (!hla.rtiTimeSync) return;
    if (a.useTime()) {
      const std::string lt = a.mak() ? "LogicalTimeImpl" : a.v.localTime;
      genEmit(a.f, kRuntimeTimes, {{"localTime", lt},
          {"now", a.seconds("cv_rtc->getCurrentRealTime()")}});
      genEmit(a.f, a.pitch() ? kRuntimeNextTimePitch : kRuntimeNextTime);
      genEmit(a.f, kRuntimeAdvance);
      // Only a constrained federate waits for the grant. One that is only regulating requests the
      // advance and goes straight on.
      if (d.timeConstrained) {
        genEmit(a.f, kRuntimeGrantWait, {{"seconds", kWaitSeconds}});
        a.put(waitExit("      ", "No time advance grant: going on", "break;"));
        // Printed with six decimals: a `tickMin` of 0.01 becomes 0.010000, and anything under half
        // a millionth becomes zero.
        genEmit(a.f, kRuntimeGrantStep, {{"tickMin", format("%f", (double)d.tickMin)},
            {"tickMax", format("%f", (double)d.tickMax)}});
        // Sits between the step and the end of the wait, so a federate that is not the master
        // handles synchronisation while still waiting for its grant.
        if (d.synchronize && !d.master) genEmit(a.f, kRuntimeGrantSync);
        genEmit(a.f, kRuntimeGrantWaitEnd);
      }
      // Outside the constrained test on purpose: it ends what the time templates above began, on
      // both paths.
      genEmit(a.f, kRuntimeTimeEnd);
    }
    genEmit(a.f, kRuntimeCallbacks, {{"tickMin", format("%f", (double)d.tickMin)},
        {"tickMax", format("%f", (double)d.tickMax)}});
  });
  // The runtime method gets no `kBodyClose` of its own, so this template has to end it before
  // starting disconnect.
  genEmit(a.f, kDisconnectHead);
  // In mode 2 neither the release nor the resign lines are written, so leaving the federation is
  // then up to `usrDisconnect`.
  modeBody(a, DisconnectMode, {"usrDisconnect", "   ", "    ", "   ", "1"}, [&] {
    genEmit(a.f, kDisconnectEnabled);
    for (int i = 0; i < hla.classCount(); i++) {
      SomEntry* e = hla.classEntry(i);
      // These are the class tests `eachItemClass` makes for publishing: a class not directly
      // followed by an attribute got no registration lines, so it has nothing to release. The
      // releases come before the resign.
      if (e->kind == SOM_ObjectClass && e->active && e->publish && followedBy(hla, i, SOM_Attribute))
        genEmit(a.f, kDisconnectRelease, {{"holder", holder(e)}});
    }
    // Resigned only when joined, inside the try: a federate whose join failed is no member.
    genEmit(a.f, kDisconnectResign, {{"federationName", lit(d.federationName)}, {"ns", a.v.ns},
        {"base", a.base()}});
  });
  genEmit(a.f, kBodyClose);
}

}  // namespace amb1516
