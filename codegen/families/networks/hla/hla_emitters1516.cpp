// The three per-entry pieces of every IEEE 1516 ambassador: the update request of the
// subscribers, and the routing of received interactions and reflected attributes to the
// engine's federation items.
#include <string>

#include "codegen/driver/gen_families.h"
#include "codegen/driver/gen_context.h"
#include "codegen/templates/hla/hla1516_routing.h"
#include "codegen/text/gen_out.h"
#include "codegen/text/gen_template.h"
#include "codegen/families/networks/hla/hla_amb1516.h"
#include "codegen/families/networks/hla/hla_names.h"
#include "codegen/families/networks/hla/hla_text.h"
#include "networks/hla/fed_item.h"
#include "networks/hla/fed_list.h"

using namespace hlatext;
using namespace hla1516tpl;

namespace {

int kindOf(FedList& hla) { return hla.def.rtiKind; }

// Admitted to the handle structures and the routing: active, or the second selection flag
// (kept for the entries of subscriber items only).
bool admitted(const SomEntry* e) {
  return e->active || (e->used && e->owner && e->owner->direction == 1);
}
bool second(const SomEntry* e) { return !e->active && admitted(e); }

std::string holder(const SomEntry* e) {
  return hlaHolderMember(hlaHolderLetter(e), e->kind == SOM_ObjectClass, e->name);
}

// The routing keys of a used entry: the subscribing item's id and its own entry's id. Null
// when no subscriber item holds the entry: the line is skipped with a generation warning.
struct Route {
  FedItem* item = nullptr;
  SomEntry* own = nullptr;
};
Route routeOf(FedList& hla, SomEntry* e) {
  Route r;
  r.item = hla.findItemFor(e, 1);
  if (r.item) r.own = r.item->findEntryFor(e);
  if (!r.item || !r.own)
    genNote(format("HLA: no subscriber item holds %s%s%s: its received values are not routed",
                   e->scope.c_str(), e->scope.empty() ? "" : "::", e->name));
  return r;
}

void subscribeLine(FILE* f, const char* indent, const Route& r, const char* value, const SomEntry* e) {
  genEmit(f, kRouteSubscribe, {{"indent", indent}, {"item", r.item->id}, {"entry", r.own->id}, {"value", value},
                               {"name", cmt(e->name)}, {"itemName", cmt(r.item->name)}});
}

}  // namespace

std::string somHlaName(const SomEntry* entry) { return entry->pathName(); }

void gen1516RequestUpdates(FedList& hla, FILE* f) {
  genEmit(f, kRequestSet);
  genEmit(f, kRequestTag, {{"tag", vocabulary(kindOf(hla)).tag}});
  for (int i = 0; i < hla.items.nbElem(); i++) {
    FedItem* item = hla.item(i);
    if (item->isOff() || item->direction != 1) continue;
    SomEntry* cls = nullptr;
    int count = 0;
    for (int e = 0; e < item->entryCount(); e++) {
      SomEntry* entry = item->entry(e);
      if (entry->kind == SOM_ObjectClass && entry->active) cls = entry;
      if (entry->kind != SOM_Attribute || !entry->active || !cls) continue;
      if (count++ == 0) genEmit(f, kRequestClear);
      genEmit(f, kRequestInsert, {{"holder", hlaHolderMember('s', true, cls->name)},
          {"member", hlaMemberId(entry->name)}});
    }
    if (count > 0)
      genEmit(f, kRequestCall, {
          {"holder", hlaHolderMember('s', true, cls->name)}});
  }
}

void gen1516ReceiveInteraction(FedList& hla, FILE* f) {
  const int kind = kindOf(hla);
  genEmit(f, kReceiveGuard);
  bool first = true;
  for (int i = 0; i < hla.classCount(); i++) {
    SomEntry* e = hla.classEntry(i);
    if (e->kind != SOM_Interaction || !e->subscribe || !admitted(e)) continue;
    const Route cr = routeOf(hla, e);
    if (!first) genEmit(f, kReceiveElse);
    first = false;
    const std::string h = holder(e);
    genEmit(f, kReceiveClass, {{"holder", h}, {"cls", cmt(e->name)}});
    const char* acc = kind == 1 ? "->" : ".";
    genEmit(f, kReceiveLoop, {{"acc", acc}});
    int j = i + 1;
    for (; j < hla.classCount() && hla.classEntry(j)->kind == SOM_Parameter; j++) {
      SomEntry* p = hla.classEntry(j);
      if (!admitted(p)) continue;
      genEmit(f, kReceiveParameter, {{"holder", h}, {"member", hlaMemberId(p->name)}});
      if (second(p))
        genEmit(f, kReceiveParameterNote, {{"cls", pct(e->name)}, {"parameter", pct(p->name)}});
      const Route pr = routeOf(hla, p);
      if (pr.item && pr.own) subscribeLine(f, "            ", pr, "i->second", p);
      genEmit(f, kReceiveParameterEnd);
    }
    i = j - 1;
    genEmit(f, kReceiveLoopEnd);
    if (cr.item && cr.own) subscribeLine(f, "     ", cr, "theUserSuppliedTag", e);
    genEmit(f, kReceiveClassEnd);
  }
}

void gen1516ReflectAttributes(FedList& hla, FILE* f) {
  const int kind = kindOf(hla);
  genEmit(f, kReflectGuard);
  for (int i = 0; i < hla.classCount(); i++) {
    SomEntry* e = hla.classEntry(i);
    if (e->kind != SOM_ObjectClass || !e->subscribe || !admitted(e)) continue;
    const Route cr = routeOf(hla, e);
    const std::string h = holder(e);
    const std::string counter = "_R" + hlaIdentifier(e->name);
    genEmit(f, kReflectClass, {{"cls", cmt(e->name)}, {"holder", h}, {"counter", counter}});
    if (cr.item && cr.own)
      genEmit(f, kReflectFocus, {{"item", cr.item->id}, {"entry", cr.own->id},
          {"cls", cmt(e->name)}, {"itemName", cmt(cr.item->name)}});
    if (kind == 1)
      genEmit(f, kReflectLoopPitch);
    else
      genEmit(f, kReflectLoop);
    int count = 0;
    int j = i + 1;
    for (; j < hla.classCount() && hla.classEntry(j)->kind == SOM_Attribute; j++) {
      SomEntry* a = hla.classEntry(j);
      if (!a->subscribe || !admitted(a)) continue;
      if (count++ > 0) genEmit(f, kReflectElse);
      genEmit(f, kReflectAttribute, {{"holder", h}, {"member", hlaMemberId(a->name)}});
      if (second(a))
        genEmit(f, kReflectAttributeNote, {{"cls", pct(e->name)}, {"attribute", pct(a->name)},
            {"handle", handleNumber(kind, "theObject")}});
      const Route ar = routeOf(hla, a);
      if (ar.item && ar.own) subscribeLine(f, "               ", ar, "i->second", a);
      genEmit(f, kReflectAttributeEnd, {{"counter", counter}});
    }
    i = j - 1;
    if (count == 0) genEmit(f, kReflectEmptyLoop);
    genEmit(f, kReflectLoopEnd);
    if (cr.item && cr.own)
      genEmit(f, kReflectClassTag, {{"counter", counter}, {"item", cr.item->id},
          {"entry", cr.own->id}, {"cls", cmt(e->name)}, {"itemName", cmt(cr.item->name)}});
    genEmit(f, kReflectClassEnd);
  }
  if (kind == 1) genEmit(f, kReflectCatchPitch);
  else if (kind == 4) genEmit(f, kReflectCatchMak);
  else genEmit(f, kReflectCatchEvolved);
}
