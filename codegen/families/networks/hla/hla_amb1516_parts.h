// The parts of the IEEE 1516 federate ambassador's generator (hla_amb1516.cpp), shared by its
// three sources: the generation under way (`Amb`: the database, the HLA manager, the stream,
// the RTI kind and its vocabulary), the entry helpers and the mode lines of a method user code
// can take over. hla_amb1516.cpp writes the declarations, the globals and the user hooks and
// calls the bodies' writers of hla_amb1516_setup.cpp (the handle holder, the entry points,
// connect, createRegions, publishSubscribe) and hla_amb1516_exchange.cpp (registration,
// synchronisation, time, sending and discovery, runtime and disconnect).
#pragma once

#include <cstdio>
#include <string>

#include "codegen/families/networks/hla/hla_mapping.h"
#include "codegen/families/networks/hla/hla_names.h"
#include "codegen/families/networks/hla/hla_text.h"
#include "codegen/templates/hla/hla1516_ambassador.h"
#include "codegen/text/gen_out.h"
#include "codegen/text/gen_template.h"
#include "networks/hla/fed_item.h"
#include "networks/hla/fed_list.h"
#include "networks/hla/hla_def.h"

class Database;

namespace amb1516 {

using namespace hlatext;
using namespace hla1516tpl;

// How long a wait of the generated federate lasts at most, in seconds of the wall clock.
constexpr int kWaitSeconds = 30;
// How many names a refused reservation tries before it gives up.
constexpr int kReserveTries = 5;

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

inline std::string holder(const SomEntry* e) {
  return hlaHolderMember(hlaHolderLetter(e), e->kind == SOM_ObjectClass, e->name);
}
inline std::string holderType(const SomEntry* e) {
  return hlaHolderType(hlaHolderLetter(e), e->kind == SOM_ObjectClass, e->name);
}
// A section text without its comments.
inline std::string stripped(const char* text) { return codeStripComments(text ? text : ""); }

// Admitted to the handle structures: active, or used by a subscriber item.
inline bool admitted(const SomEntry* e) {
  return e->active || (e->used && e->owner && e->owner->direction == 1);
}
inline bool followedBy(FedList& hla, int i, int memberKind) {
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
inline std::string prefixOf(FedItem* item) {
  return hlaPrefixesNames(item) && item->name ? item->name : "";
}
inline bool entityBased(FedItem* item) { return item->paired != 0; }

// ---- the mode lines -----------------------------------------------------------------------------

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

// The bodies of GenSection::Ambassador1516Bodies, in the order they are written.
void baseSomBodies(const Amb& a);
void entryPoints(const Amb& a);
void constructor(const Amb& a);
void connectBody(const Amb& a);
void createRegionsBody(const Amb& a);
void publishSubscribeBody(const Amb& a);
void registrationBodies(const Amb& a);
void synchronisation(const Amb& a);
void timeManagement(const Amb& a);
void exchange(const Amb& a);
void runtimeAndDisconnect(const Amb& a);

}  // namespace amb1516
