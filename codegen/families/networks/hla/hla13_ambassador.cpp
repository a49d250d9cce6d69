// The HLA 1.3 federate ambassador. Kind 5 (MAK) differs from kinds 2 and 7 in: its header
// includes ("RTI.hh" and "fedtime.hh"), no ParameterValue class (VariableLengthData before
// ObjInstDesc), RTIfedTime in the time methods, time constraint and regulation that wait for
// the RTI's answer with tick(0.1, 1) and no message when switched off. The text is in
// codegen/templates/hla/hla13_ambassador_*.h; the choices and loops are here.
#include "codegen/families/networks/hla/hla13_ambassador.h"
#include "codegen/driver/gen_context.h"

#include <string>

#include "codegen/driver/gen_families.h"
#include "codegen/driver/gen_section.h"
#include "codegen/families/networks/hla/hla13_exchange.h"
#include "codegen/families/networks/hla/hla13_text.h"
#include "codegen/families/networks/hla/hla_text.h"
#include "codegen/templates/hla/hla13_ambassador_decl.h"
#include "codegen/templates/hla/hla13_ambassador_entry.h"
#include "codegen/templates/hla/hla13_ambassador_exchange.h"
#include "codegen/templates/hla/hla13_ambassador_federation.h"
#include "codegen/templates/hla/hla13_ambassador_time.h"
#include "codegen/text/gen_template.h"
#include "core/code_text.h"
#include "core/paths.h"
#include "database/database.h"

using namespace hla13;

namespace {

enum Hook { HkConnect, HkRegions, HkPublish, HkSynchro, HkRuntime, HkDisconnect };

struct AmbText {
  Database& db;
  FedList& hla;
  HlaDef& s;
  FILE* f;
  bool mak;
  int kind;

  AmbText(Database& d, FedList& h, FILE* out, bool isMak)
      : db(d), hla(h), s(h.def), f(out), mak(isMak), kind(h.def.rtiKind) {}

  int count() const { return hla.classCount(); }
  SomEntry* at(int i) const { return hla.classEntry(i); }
  FedItem* item(int i) const { return hla.item(i); }
  int items() const { return hla.items.nbElem(); }
  const char* fedTime() const { return mak ? "RTIfedTime" : "RTI::FedTime"; }

  // The class entry at i opens an object block of the list: active object class followed by
  // an attribute.
  bool opensBlock(int i) const {
    SomEntry* e = at(i);
    return isObject(e) && e->active && i + 1 < count() && at(i + 1)->kind == SOM_Attribute;
  }
  static bool opensItemBlock(FedItem* it, int k) {
    SomEntry* e = it->entry(k);
    return isObject(e) && e->active && k + 1 < it->entryCount() && it->entry(k + 1)->kind == SOM_Attribute;
  }
  // A class's dotted name; in the standard RTI dialect with its root ("ObjectRoot.",
  // "InteractionRoot."), as an RTI other than the vendor's takes it.
  std::string fullName(SomEntry* e) { return lit(rooted(hla.classNameList(e), isInteraction(e)).c_str()); }
  static std::string rooted(const std::string& dotted, bool interaction) {
    if (!hlatext::standardRti()) return dotted;
    const std::string root = interaction ? "InteractionRoot" : "ObjectRoot";
    if (dotted == root || dotted.compare(0, root.size() + 1, root + ".") == 0) return dotted;
    return root + "." + dotted;
  }
  // The federation execution's name in the RTI calls: in the standard RTI dialect it also
  // names the RTI's address ("rti://<host>:<port>/<name>"), which the HLA 1.3 API gives no
  // other place.
  std::string federationName() const {
    if (!hlatext::standardRti()) return lit(s.federationName.c_str());
    return lit(("rti://" + s.rtiHost + ":" + std::to_string(s.rtiPort) + "/" + s.federationName).c_str());
  }
  std::string federateName();

  int mode(Hook h) const {
    const int m = hla.modes[h];
    return m >= 0 && m <= 2 ? m : 3;
  }
  // A method's body under the generation-mode rule: mode 0 calls the hook first, mode 1 returns
  // the hook's answer after the body, mode 2 returns it instead of the body (body() is then not
  // called); normal is the method's own end.
  template <class Fn>
  std::string hooked(Hook h, const char* hook, const char* normal, Fn body) {
    std::string out;
    if (mode(h) == 0) out += genFill(kHla13AmbHookTest, {{"hook", hook}});
    out += mode(h) == 2 ? genFill(kHla13AmbHookReturn, {{"hook", hook}}) : body();
    out += mode(h) == 1 ? genFill(kHla13AmbHookReturn, {{"hook", hook}}) : std::string(normal);
    return out;
  }

  void declarations();
  void bodies();
  void userHooks();

  void entryPoints();
  void connect();
  void createRegions();
  void publishSubscribe();
  std::string publishObject(int i);
  std::string publishInteraction(int i);
  void registration();
  void synchronisation();
  void senders();
  void discovery();
  void timeAndRuntime();
  void disconnect();
};

std::string AmbText::federateName() {
  std::string n = db.generatorName[0] ? db.generatorName : db.options.targetName;
  const size_t at = n.find(".db");
  if (at != std::string::npos) n.erase(at, 3);
  return n;
}

// The object blocks of the included items, each with its item and position.
template <class Fn>
void eachItemBlock(FedList& hla, Fn fn) {
  for (int i = 0; i < hla.items.nbElem(); i++) {
    FedItem* it = hla.item(i);
    if (it->isOff()) continue;
    for (int k = 0; k < it->entryCount(); k++)
      if (AmbText::opensItemBlock(it, k)) fn(it, it->entry(k));
  }
}

// ---- the header ---------------------------------------------------------------------------------

void AmbText::declarations() {
  // What the federate names of the engine beyond its own headers (the engine dialect).
  genEmit(f, kHla13AmbIncludes);
  if (mak) genEmit(f, kHla13AmbMakIncludes);
  else if (kind == 2) genEmit(f, kHla13AmbPitchIncludes);
  const char* define = hla.sections[FedList::Define].getText();
  genEmit(f, kHla13AmbSupportTypes, {{"define", define && *define ? define : FedList::defaultDefineCode()}});
  // The used entries.
  for (int i = 0; i < count(); i++) {
    SomEntry* e = at(i);
    const char* tag = nullptr;
    switch (e->kind) {
      case SOM_ObjectClass: tag = e->active ? "O" : nullptr; break;
      case SOM_Attribute: tag = e->active ? "+++ A" : nullptr; break;
      case SOM_Interaction: tag = "I"; break;
      case SOM_Parameter: tag = "+++ P"; break;
      default: break;
    }
    if (!tag) continue;
    genEmit(f, kHla13AmbSomLine,
            {{"tag", tag},
             {"scope", note(e->scope.c_str())},
             {"name", note(e->name)},
             {"p", e->publish ? "p" : " "},
             {"s", e->subscribe ? "s" : " "}});
  }
  genEmit(f, kHla13AmbInteractionHandlesHead);
  for (int i = 0; i < count(); i++) {
    SomEntry* e = at(i);
    if (!isInteraction(e)) continue;
    std::string handles;
    for (int k = i + 1; k < count() && at(k)->kind == SOM_Parameter; k++)
      if (activeOrTraced(at(k))) handles += genFill(kHla13AmbParameterHandle, {{"id", hlaMemberId(at(k)->name)}});
    genEmit(f, kHla13AmbInteractionHandle, {{"handles", handles}, {"holder", holder(e)}});
  }
  genEmit(f, kHla13AmbObjectHandlesHead);
  for (int i = 0; i < count(); i++) {
    SomEntry* e = at(i);
    if (!isObject(e) || !e->active) continue;
    std::string handles;
    for (int k = i + 1; k < count() && at(k)->kind == SOM_Attribute; k++)
      if (activeOrTraced(at(k))) handles += genFill(kHla13AmbAttributeHandle, {{"id", hlaMemberId(at(k)->name)}});
    genEmit(f, kHla13AmbObjectHandle, {{"handles", handles}, {"holder", holder(e)}});
  }
  if (!mak) {
    genEmit(f, kHla13AmbHolderClass, {{"name", "ParameterValue"}, {"size", "strlen(dt)"}});
    genEmit(f, kHla13AmbObjInstDesc);
  }
  genEmit(f, kHla13AmbHolderClass, {{"name", "VariableLengthData"}, {"size", "strlen(dt)+1"}});
  if (mak) genEmit(f, kHla13AmbObjInstDesc);

  genEmit(f, kHla13AmbClassHead, {{"fedTime", fedTime()}});
  for (int i = 0; i < items(); i++) {
    FedItem* it = item(i);
    if (it->isOff() || !it->paired) continue;
    for (int k = 0; k < it->entryCount(); k++)
      if (opensItemBlock(it, k) && it->entry(k)->publish) genEmit(f, kHla13AmbTryWithDecl, {{"item", ident(it->name)}});
  }
  std::string interactions, objects;
  for (int i = 0; i < count(); i++) {
    SomEntry* e = at(i);
    if (isInteraction(e))
      interactions += genFill(kHla13AmbHolderMember, {{"holder", holder(e)}, {"member", member(e)}});
    if (isObject(e) && e->active)
      objects += genFill(kHla13AmbHolderMember, {{"holder", holder(e)}, {"member", member(e)}});
  }
  genEmit(f, kHla13AmbClassMembers,
          {{"regionsHandleSet", hla.useRegions ? kHla13AmbRegionsHandleSet : ""},
           {"interactions", interactions},
           {"objects", objects}});
}

// ---- the interface file: the entry points and the life in the federation ------------------------

void AmbText::entryPoints() {
  genEmit(f, kHla13AmbBaseSomBodies);
  const bool joinAtInit = hla.joinAtStart == 0;
  auto setUp = [&](const char* indent, bool reset) {
    return genFill(kHla13AmbSetUp, {{"i", indent}}) + (reset ? genFill(kHla13AmbSetUpReset, {{"i", indent}}) : "");
  };
  std::string init;
  if (!hla.hlaOff) {
    // The HLA rate of the database, written at generation (the controller keeps no HLA settings).
    const std::string join =
        joinAtInit
            ? genFill(kHla13AmbInitJoin,
                      {{"period", (int)s.rate.period}, {"mode", (int)s.rate.mode}, {"setUp", setUp("      ", false)}})
            : "";
    init = genFill(kHla13AmbInitBody, {{"join", join}});
  }
  genEmit(f, kHla13AmbInit, {{"body", init}});

  const std::string constrained =
      s.timeConstrained ? std::string(hla.verbose ? kHla13AmbResetConstrainedNote : "") + kHla13AmbResetConstrained
                        : "";
  const std::string regulating =
      s.timeRegulating ? std::string(hla.verbose ? kHla13AmbResetRegulatingNote : "") + kHla13AmbResetRegulating : "";
  genEmit(f, kHla13AmbReset,
          {{"lookahead", decimal(s.lookahead)}, {"constrained", constrained}, {"regulating", regulating}});
  genEmit(f, kHla13AmbStopReflect);

  std::string cleaning;
  for (int i = 0; i < count(); i++) {
    SomEntry* e = at(i);
    if (isObject(e) && e->active && e->subscribe) cleaning += genFill(kHla13AmbStateCleaning, {{"member", member(e)}});
  }
  genEmit(f, kHla13AmbState,
          {{"join", joinAtInit ? "" : genFill(kHla13AmbStateJoin, {{"setUp", setUp("         ", true)}})},
           {"pausing",
            s.synchronize && s.master ? genFill(kHla13AmbStatePausing, {{"label", lit(hla.syncLabel.c_str())}}) : ""},
           {"cleaning", cleaning},
           {"leaving", joinAtInit ? "" : kHla13AmbStateLeaving}});

  const std::string exit =
      hla.hlaOff ? "" : genFill(kHla13AmbExitBody, {{"leaving", joinAtInit ? kHla13AmbExitLeaving : ""}});
  genEmit(f, kHla13AmbExportExit, {{"body", exit}});
  genEmit(f, kHla13AmbConstructor);
}

void AmbText::connect() {
  auto join = [&]() {
    const std::string fom = s.fomByFile ? pathGetName(s.fomPath.c_str()) : genReplace(s.fomPath.c_str(), "\\", "/");
    const std::string name = federateName();
    const size_t room = hla.fixedName ? 29 : 25;
    if (name.size() > room)
      genNote("HLA federate: the federate name \"" + name + "\" is longer than the " + std::to_string(room) +
              " characters the joined name holds: it is cut");
    const char* joinedName = hla.fixedName ? kHla13AmbFixedName : kHla13AmbNumberedName;
    return genFill(kHla13AmbConnectBody, {{"shown", fmtLit(s.federationName.c_str())},
                                          {"federation", federationName()},
                                          {"fom", lit(fom.c_str())},
                                          {"joinedName", genFill(joinedName, {{"name", lit(name.c_str())}})},
                                          {"master", s.master ? kHla13AmbMasterCount : ""}});
  };
  genEmit(f, kHla13AmbConnect, {{"body", hooked(HkConnect, "usrConnect", kHla13AmbReturnJoined, join)}});
}

void AmbText::createRegions() {
  genEmit(f, kHla13AmbCreateRegions,
          {{"body", hooked(HkRegions, "usrCreateRegions", kHla13AmbReturnOne, []() { return std::string(); })}});
}

// The catches of a look-up, for the name shown.
std::string lookUpCatches(const std::string& shown) {
  return genFill(kHla13AmbLookUpCatches, {{"shown", fmtLit(shown.c_str())}});
}

std::string AmbText::publishObject(int i) {
  SomEntry* e = at(i);
  const std::string m = member(e);
  std::string attributes;
  for (int k = i + 1; k < count() && at(k)->kind == SOM_Attribute; k++) {
    SomEntry* a = at(k);
    if (!activeOrTraced(a)) continue;
    const std::string id = hlaMemberId(a->name);
    attributes +=
        genFill(kHla13AmbAttributeLookUp,
                {{"member", m},
                 {"id", id},
                 {"name", lit(a->name)},
                 {"catches", lookUpCatches(nameOf(a))},
                 {"subscribe", a->subscribe ? genFill(kHla13AmbAddSubscribed, {{"member", m}, {"id", id}}) : ""},
                 {"publish", a->publish ? genFill(kHla13AmbAddPublished, {{"member", m}, {"id", id}}) : ""}});
  }
  const char* subscribe = hla.useRegions ? kHla13AmbSubscribeObjectWithRegion : kHla13AmbSubscribeObject;
  return genFill(
      kHla13AmbPublishObject,
      {{"n", countEntryRun(SOM_Attribute, hla.classList, i + 1)},
       {"what", e->publish ? "Publish" : "Subscribe"},
       {"owner", note(e->ownerName.c_str())},
       {"member", m},
       {"fullName", fullName(e)},
       {"catches", lookUpCatches(hla.classNameList(e))},
       {"attributes", attributes},
       {"guard", genFill(kHla13AmbLookUpGuard, {{"shown", fmtLit(rooted(hla.classNameList(e), false).c_str())},
                                                {"deletes", kHla13AmbDeleteSets}})},
       {"subscribe", e->subscribe ? genFill(subscribe, {{"member", m}}) : ""},
       {"publish", e->publish ? genFill(kHla13AmbPublishObjectClass, {{"member", m}}) : ""}});
}

std::string AmbText::publishInteraction(int i) {
  SomEntry* e = at(i);
  const std::string m = member(e);
  std::string parameters;
  for (int k = i + 1; k < count() && at(k)->kind == SOM_Parameter; k++) {
    SomEntry* p = at(k);
    if (!activeOrTraced(p)) continue;
    parameters += genFill(
        kHla13AmbParameterLookUp,
        {{"member", m}, {"id", hlaMemberId(p->name)}, {"name", lit(p->name)}, {"catches", lookUpCatches(nameOf(p))}});
  }
  const char* subscribe = hla.useRegions ? kHla13AmbSubscribeInteractionWithRegion : kHla13AmbSubscribeInteraction;
  return genFill(kHla13AmbPublishInteraction,
                 {{"what", e->publish ? "Publish" : "Subscribe"},
                  {"owner", note(e->ownerName.c_str())},
                  {"member", m},
                  {"fullName", fullName(e)},
                  {"catches", lookUpCatches(nameOf(e))},
                  {"parameters", parameters},
                  {"guard", genFill(kHla13AmbLookUpGuard,
                                    {{"shown", fmtLit(rooted(hla.classNameList(e), true).c_str())}, {"deletes", ""}})},
                  {"subscribe", e->subscribe ? genFill(subscribe, {{"member", m}}) : ""},
                  {"publish", e->publish ? genFill(kHla13AmbPublishInteractionClass, {{"member", m}}) : ""}});
}

void AmbText::publishSubscribe() {
  // The class at i followed by a member of the kind.
  auto heads = [&](int i, int memberKind) { return i + 1 < count() && at(i + 1)->kind == memberKind; };
  auto classes = [&]() {
    std::string body;
    if (s.synchronize) body += genFill(kHla13AmbFederateObject, {{"federateClass", rooted("Manager.Federate", false)}});
    body += kHla13AmbFailedFlag;
    for (int i = 0; i < count(); i++)
      if (isObject(at(i)) && activeOrTraced(at(i)) && heads(i, SOM_Attribute)) body += publishObject(i);
    for (int i = 0; i < count(); i++)
      if (isInteraction(at(i)) && activeOrTraced(at(i)) && heads(i, SOM_Parameter)) body += publishInteraction(i);
    if (s.asynchronous) body += kHla13AmbAsynchronous;
    return body;
  };
  genEmit(f, kHla13AmbPublishSubscribe,
          {{"body", hooked(HkPublish, "usrPublishSubscribe", kHla13AmbReturnOne, classes)}});
}

void AmbText::registration() {
  std::string itemBlocks, classBlocks, late;
  eachItemBlock(hla, [&](FedItem* it, SomEntry* e) {
    if (!e->publish) return;
    itemBlocks += genFill(kHla13AmbRegisterItem,
                          {{"item", lit(it->name)}, {"class", lit(e->pathName())}, {"prefix", prefixOf(it)}});
  });
  eachItemBlock(hla, [&](FedItem*, SomEntry* e) {
    classBlocks += kHla13AmbRegisterBlockGap;
    if (!e->publish) return;
    const std::string m = member(e);
    const char* registering = hla.useRegions ? kHla13AmbRegisterInstanceWithRegions : kHla13AmbRegisterInstance;
    classBlocks += genFill(kHla13AmbRegisterClass, {{"class", lit(e->pathName())},
                                                    {"note", hla.verbose ? kHla13AmbRegisterNote : ""},
                                                    {"register", genFill(registering, {{"member", m}})},
                                                    {"member", m}});
  });
  for (int i = 0; i < items(); i++) {
    FedItem* it = item(i);
    if (it->isOff()) continue;
    int k = 0;
    const std::string prefix = prefixesNames(it) ? nameOf(it) : "";
    for (int x = 0; x < it->entryCount(); x++) {
      if (!opensItemBlock(it, x) || !it->entry(x)->publish) continue;
      SomEntry* e = it->entry(x);
      for (const FedItem::PairedObject& ref : it->pairedObjects) {
        if (!ref.object) continue;  // an entity the database no longer holds
        std::string label = fedItemLabel(ref.object, prefix.c_str());
        if (k > 0) label += "~{" + std::to_string(k) + "}";
        late += genFill(kHla13AmbRegisterLate,
                        {{"id", ref.id}, {"class", lit(e->pathName())}, {"label", lit(label.c_str())}});
      }
      k++;
    }
  }
  genEmit(f, kHla13AmbRegistration, {{"items", itemBlocks}, {"classes", classBlocks}, {"late", late}});

  eachItemBlock(hla, [&](FedItem* it, SomEntry* e) {
    if (!it->paired || !e->publish) return;
    const char* text = e->sections[SomEntry::Register].getText();
    genEmit(f, kHla13AmbTryWith,
            {{"item", ident(it->name)}, {"code", genExpand(text && *text ? text : it->defaultRegisterCode())}});
  });

  std::string exports;
  eachItemBlock(hla, [&](FedItem* it, SomEntry* e) {
    if (!it->paired || !e->publish) return;
    exports += genFill(
        kHla13AmbExportItem,
        {{"item", ident(it->name)}, {"class", lit(e->pathName())}, {"prefix", prefixOf(it)}, {"name", lit(it->name)}});
  });
  genEmit(f, kHla13AmbExportEntity, {{"items", exports}});
}

void AmbText::disconnect() {
  auto leave = [&]() {
    std::string releases;
    for (int i = 0; i < count(); i++)
      if (opensBlock(i) && at(i)->publish) releases += genFill(kHla13AmbRelease, {{"member", member(at(i))}});
    return genFill(kHla13AmbDisconnectBody, {{"releases", releases}, {"federation", federationName()}});
  };
  genEmit(f, kHla13AmbDisconnect, {{"body", hooked(HkDisconnect, "usrDisconnect", kHla13AmbReturnOne, leave)}});
}

// ---- the interface file: the exchanges ----------------------------------------------------------

void AmbText::synchronisation() {
  auto points = [&]() {
    if (!s.synchronize) return std::string();
    if (!s.master) return std::string(kHla13AmbSynchronizeSlave);
    return genFill(kHla13AmbSynchronizeMaster, {{"label", lit(hla.syncLabel.c_str())},
                                                {"note", hla.verbose ? kHla13AmbSynchronizeMasterNote : ""},
                                                {"waitSeconds", kHla13WaitSeconds},
                                                {"waitFor", s.waitFor}});
  };
  genEmit(f, kHla13AmbSynchronize, {{"body", hooked(HkSynchro, "usrSynchronize", kHla13AmbReturnOne, points)}});
  const std::string updates =
      hla.requestUpdates ? genFormatted([&](FILE* out) { genHla13RequestUpdates(hla, out); }) + kHla13AmbReturnOne
                         : std::string(kHla13AmbReturnZero);
  genEmit(f, kHla13AmbRequestUpdates, {{"body", updates}});
  genEmit(f, kHla13AmbSyncPoints,
          {{"waitSeconds", kHla13WaitSeconds},
           {"label", lit(hla.syncLabel.c_str())},
           {"announce", s.master ? kHla13AmbAnnounceMaster : kHla13AmbAnnounce}});
}

void AmbText::senders() {
  auto publishCode = [&](FedItem* it, SomEntry* e) {
    const char* text = e->sections[SomEntry::Publish].getText();
    const char* use = text && *text ? text : it->defaultPublishCode(e);
    return genExpand(strStripComments(use ? use : "", 0));  // a temporary string
  };
  std::string sends, updates;
  for (int i = 0; i < items(); i++) {
    FedItem* it = item(i);
    if (it->isOff() || it->direction != 0) continue;
    std::string sendEntries, updateEntries;
    for (int k = 0; k < it->entryCount(); k++) {
      SomEntry* e = it->entry(k);
      if (!e->publish) continue;
      if (isInteraction(e))
        sendEntries += genFill(
            kHla13AmbSendEntry,
            {{"id", e->id},
             {"scope", note(e->scope.c_str())},
             {"name", note(e->name)},
             {"userTime", s.timeRegulating ? genFill(kHla13AmbUserTimeAhead, {{"lookahead", decimal(s.lookahead)}})
                                           : kHla13AmbUserTimeNow},
             {"code", publishCode(it, e)},
             {"member", member(e)}});
    }
    sends += genFill(kHla13AmbSenderCase, {{"id", it->id}, {"name", note(it->name)}, {"entries", sendEntries}});
    for (int k = 0; k < it->entryCount(); k++) {
      SomEntry* e = it->entry(k);
      if (!isObject(e) || !e->publish || !e->active) continue;
      updateEntries += genFill(kHla13AmbUpdateEntry,
                               {{"id", e->id},
                                {"scope", note(e->scope.c_str())},
                                {"name", note(e->name)},
                                {"userTime", s.timeRegulating ? kHla13AmbUserTimeUpdate : kHla13AmbUserTimeNow},
                                {"code", publishCode(it, e)},
                                {"member", member(e)}});
    }
    updates += genFill(kHla13AmbSenderCase, {{"id", it->id}, {"name", note(it->name)}, {"entries", updateEntries}});
  }
  genEmit(f, kHla13AmbSendInteraction, {{"useRegion", hla.useRegions ? 1 : 0}, {"cases", sends}});
  genEmit(f, kHla13AmbUpdateObject,
          {{"useTime", s.timeRegulating || s.timeConstrained ? "true" : "false"}, {"cases", updates}});
}

void AmbText::discovery() {
  std::string classes, handles, removals;
  eachItemBlock(hla, [&](FedItem* it, SomEntry* e) {
    if (!e->subscribe) return;
    classes += genFill(
        kHla13AmbDiscoverClass,
        {{"name", note(e->name)}, {"member", member(e)}, {"itemClass", hlaItemClass(it)}, {"item", lit(it->name)}});
  });
  for (int i = 0; i < count(); i++) {
    SomEntry* e = at(i);
    if (isObject(e) && e->active)
      handles += genFill(kHla13AmbRetrieveClass, {{"name", note(e->name)}, {"member", member(e)}});
  }
  eachItemBlock(hla, [&](FedItem* it, SomEntry* e) {
    if (!e->subscribe) return;
    removals += genFill(kHla13AmbRemoveItem,
                        {{"itemClass", hlaItemClass(it)}, {"item", lit(it->name)}, {"shown", fmtLit(it->name)}});
  });
  genEmit(f, kHla13AmbDiscovery,
          {{"classes", classes},
           {"handles", handles},
           {"receive", genFormatted([&](FILE* out) { genHla13ReceiveInteraction(hla, out); })},
           {"reflect", genFormatted([&](FILE* out) { genHla13ReflectAttributes(hla, out); })},
           {"removals", removals}});
}

void AmbText::timeAndRuntime() {
  genEmit(f, kHla13AmbSetTimeConstrained,
          {{"switch", mak ? genFill(kHla13AmbTimeConstrainedMak, {{"waitSeconds", kHla13WaitSeconds}})
                          : kHla13AmbTimeConstrained}});
  genEmit(f, kHla13AmbSetTimeRegulation,
          {{"switch", mak ? genFill(kHla13AmbTimeRegulationMak, {{"waitSeconds", kHla13WaitSeconds}})
                          : kHla13AmbTimeRegulation}});
  auto timeNote = [&](const char* what) { return hla.verbose ? genFill(kHla13AmbTimeNote, {{"what", what}}) : ""; };
  genEmit(f, kHla13AmbTimeCallbacks,
          {{"fedTime", fedTime()},
           {"regulationNote", timeNote("Time Regulation enabled at")},
           {"constrainedNote", timeNote("Time Constrained Enabled at")},
           {"grantNote", timeNote("Time Advance Granted to")}});

  auto run = [&]() {
    const std::string tickMin = decimal(s.tickMin), tickMax = decimal(s.tickMax);
    std::string body;
    if (s.synchronize) body += kHla13AmbRuntimeSyncWait;
    if (hla.rtiTimeSync && (s.timeConstrained || s.timeRegulating)) {
      std::string wait;
      if (s.timeConstrained)
        wait = genFill(kHla13AmbRuntimeGrantWait,
                       {{"waitSeconds", kHla13WaitSeconds},
                        {"tickMin", tickMin},
                        {"tickMax", tickMax},
                        {"slaveSync", s.synchronize && !s.master ? kHla13AmbRuntimeSlaveSync : ""}});
      body += genFill(kHla13AmbRuntimeTimeSync, {{"grantWait", wait}});
    }
    if (hla.rtiTimeSync) body += genFill(kHla13AmbRuntimeTick, {{"tickMin", tickMin}, {"tickMax", tickMax}});
    return body;
  };
  genEmit(f, kHla13AmbRuntime, {{"body", hooked(HkRuntime, "usrRuntime", kHla13AmbReturnOne, run)}});
}

void AmbText::bodies() {
  entryPoints();
  connect();
  createRegions();
  publishSubscribe();
  registration();
  synchronisation();
  senders();
  discovery();
  timeAndRuntime();
  disconnect();
}

// ---- the code file: the user hooks --------------------------------------------------------------

void AmbText::userHooks() {
  struct HookText {
    const char* name;
    int section;
    const char* (*def)();
  };
  const HookText hooks[] = {
      {"usrConnect", FedList::Connect, &FedList::defaultConnectCode},
      {"usrSynchronize", FedList::Synchro, &FedList::defaultSynchroCode},
      {"usrCreateRegions", FedList::Regions, &FedList::defaultRegionsCode},
      {"usrPublishSubscribe", FedList::PubSub, &FedList::defaultPublishCode},
      {"usrRuntime", FedList::Runtime, &FedList::defaultRuntimeCode},
      {"usrDisconnect", FedList::Disconnect, &FedList::defaultDisconnectCode},
  };
  for (const HookText& h : hooks) {
    const char* text = hla.sections[h.section].getText();
    // usrDisconnect's head is followed by a blank line.
    genEmit(f, kHla13AmbUserHook,
            {{"hook", h.name},
             {"gap", h.section == FedList::Disconnect ? kHla13AmbHookGap : ""},
             {"code", genExpand(text && *text ? text : h.def())}});
  }
}

void generate(Database& db, FedList& hla, FILE* f, GenSection section, bool mak) {
  AmbText t(db, hla, f, mak);
  switch (section) {
    case GenSection::IntfGlobals: genEmit(f, kHla13AmbGlobalPointer); break;
    case GenSection::CodeGlobals: genEmit(f, kHla13AmbCodeGlobals); break;
    case GenSection::ClassDecl: t.declarations(); break;
    case GenSection::Tables: t.bodies(); break;
    case GenSection::Bodies: t.userHooks(); break;
    default: break;
  }
}

}  // namespace

void genAmbassadorHla13(Database& db, FedList& hla, FILE* f, GenSection section) {
  generate(db, hla, f, section, false);
}

void genAmbassadorMak13(Database& db, FedList& hla, FILE* f, GenSection section) {
  generate(db, hla, f, section, true);
}
