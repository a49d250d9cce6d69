// The HLA 1.3 ambassador's reflect, receive and request-updates bodies; the text is in
// codegen/templates/hla/hla13_exchange.h.
#include "codegen/families/networks/hla/hla13_exchange.h"
#include "codegen/driver/gen_context.h"

#include "codegen/driver/gen_families.h"
#include "codegen/families/networks/hla/hla13_text.h"
#include "codegen/templates/hla/hla13_exchange.h"
#include "codegen/text/gen_template.h"

using namespace hla13;

namespace {

// The subscriber item holding the entry and that item's own entry; false (with a generation
// note) when no subscriber item holds it.
bool route(FedList& hla, SomEntry* e, FedItem** item, SomEntry** own) {
  *item = hla.findItemFor(e, 1);
  *own = *item ? (*item)->findEntryFor(e) : nullptr;
  if (*item && *own) return true;
  genNote(std::string("HLA federate: the subscribed entry ") + (e->scope.empty() ? "" : e->scope + "::") + nameOf(e) +
          " (id " + std::to_string(e->id) + ") is held by no subscriber item: its values are not dispatched");
  return false;
}

const char* valueHolder(FedList& hla) { return hla.def.rtiKind == 2 ? "ParameterValue" : "VariableLengthData"; }

}  // namespace

int countEntryRun(int kind, const std::vector<std::unique_ptr<SomEntry>>& list, int start) {
  int n = 0;
  for (int i = start; i >= 0 && i < (int)list.size() && list[i]->kind == kind; i++) n++;
  return n;
}

void genHla13ReceiveInteraction(FedList& hla, FILE* f) {
  genEmit(f, kHla13ExReceiveHead);
  const int n = hla.classCount();
  int tests = 0;
  for (int x = 0; x < n; x++) {
    SomEntry* in = hla.classEntry(x);
    if (!isInteraction(in) || !in->subscribe || !activeOrTraced(in)) continue;
    std::string parameters;
    for (int y = x + 1; y < n && hla.classEntry(y)->kind == SOM_Parameter; y++) {
      SomEntry* p = hla.classEntry(y);
      if (!activeOrTraced(p)) continue;
      FedItem* item;
      SomEntry* own;
      if (!route(hla, p, &item, &own)) continue;
      parameters += genFill(
          kHla13ExReceiveParameter,
          {{"member", member(in)},
           {"id", hlaMemberId(p->name)},
           {"holder", valueHolder(hla)},
           {"trace",
            isTraced(p) ? genFill(kHla13ExReceiveTrace, {{"class", fmtLit(in->name)}, {"name", fmtLit(p->name)}}) : ""},
           {"item", item->id},
           {"entry", own->id},
           {"name", note(p->name)},
           {"itemName", note(item->name)}});
    }
    FedItem* item;
    SomEntry* own;
    const std::string tag =
        route(hla, in, &item, &own)
            ? genFill(
                  kHla13ExReceiveTag,
                  {{"item", item->id}, {"entry", own->id}, {"name", note(in->name)}, {"itemName", note(item->name)}})
            : "";
    genEmit(f, kHla13ExReceiveInteraction,
            {{"else", tests++ ? kHla13ExElse : ""},
             {"member", member(in)},
             {"name", note(in->name)},
             {"parameters", parameters},
             {"tag", tag}});
  }
}

void genHla13ReflectAttributes(FedList& hla, FILE* f) {
  std::string classes;
  const int n = hla.classCount();
  for (int x = 0; x < n; x++) {
    SomEntry* e = hla.classEntry(x);
    if (!isObject(e) || !e->subscribe || !activeOrTraced(e)) continue;
    FedItem* item;
    SomEntry* own;
    if (!route(hla, e, &item, &own)) continue;
    const std::string counter = "_R" + ident(e->name);
    std::string attributes;
    int seen = 0;
    for (int y = x + 1; y < n && hla.classEntry(y)->kind == SOM_Attribute; y++) {
      SomEntry* a = hla.classEntry(y);
      if (!activeOrTraced(a) || !a->subscribe) continue;
      FedItem* aItem;
      SomEntry* aOwn;
      if (!route(hla, a, &aItem, &aOwn)) continue;
      if (seen++) attributes += kHla13ExReflectElse;
      attributes += genFill(
          kHla13ExReflectAttribute,
          {{"member", member(e)},
           {"id", hlaMemberId(a->name)},
           {"holder", valueHolder(hla)},
           {"trace",
            isTraced(a) ? genFill(kHla13ExReflectTrace, {{"class", fmtLit(e->name)}, {"name", fmtLit(a->name)}}) : ""},
           {"item", aItem->id},
           {"entry", aOwn->id},
           {"name", note(a->name)},
           {"itemName", note(aItem->name)},
           {"counter", counter}});
    }
    classes += genFill(kHla13ExReflectClass, {{"name", note(e->name)},
                                              {"member", member(e)},
                                              {"counter", counter},
                                              {"item", item->id},
                                              {"entry", own->id},
                                              {"itemName", note(item->name)},
                                              {"attributes", attributes}});
  }
  genEmit(f, kHla13ExReflect, {{"classes", classes}});
}

void genHla13RequestUpdates(FedList& hla, FILE* f) {
  genEmit(f, kHla13ExRequestHead);
  for (int i = 0; i < hla.items.nbElem(); i++) {
    FedItem* item = hla.item(i);
    if (item->direction != 1 || item->isOff()) continue;
    SomEntry* last = nullptr;
    std::string adds;
    for (int k = 0; k < item->entryCount(); k++) {
      SomEntry* e = item->entry(k);
      if (isObject(e) && e->active) last = e;
      else if (e->kind == SOM_Attribute && e->active && last)
        adds += genFill(kHla13ExRequestAdd, {{"member", subscribedMember(last)}, {"id", hlaMemberId(e->name)}});
    }
    genEmit(f, kHla13ExRequestItem,
            {{"n", item->entryCount()},
             {"adds", adds},
             {"request", adds.empty() ? "" : genFill(kHla13ExRequest, {{"member", subscribedMember(last)}})}});
  }
}
