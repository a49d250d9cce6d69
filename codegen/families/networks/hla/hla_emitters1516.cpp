// The three per-entry pieces of every IEEE 1516 ambassador: the update request of the
// subscribers, and the routing of received interactions and reflected attributes to the
// engine's federation items.
#include <string>

#include "codegen/driver/gen_families.h"
#include "codegen/text/gen_out.h"
#include "codegen/families/networks/hla/hla_amb1516.h"
#include "codegen/families/networks/hla/hla_names.h"
#include "codegen/families/networks/hla/hla_text.h"
#include "networks/fed_item.h"
#include "networks/fed_list.h"

using namespace hlatext;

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

std::string subscribeLine(const char* indent, const Route& r, const char* value, const SomEntry* e) {
  return format("%scv_rtc->networks->feditems.subscribe(%d, %d, (void*)&(%s)); // %s -> %s\n", indent,
                r.item->id, r.own->id, value, cmt(e->name).c_str(), cmt(r.item->name).c_str());
}

}  // namespace

std::string somHlaName(const SomEntry* entry) { return entry->pathName(); }

void gen1516RequestUpdates(FedList& hla, FILE* f) {
  genPut(f, "   AttributeHandleSet _subscribeAttributes;\n");
  genPut(f, kindOf(hla) == 1 ? "   UserSuppliedTag theUserSuppliedTag(0,0);\n\n"
                             : "   VariableLengthData theUserSuppliedTag(0,0);\n\n");
  for (int i = 0; i < hla.items.nbElem(); i++) {
    FedItem* item = hla.item(i);
    if (item->isOff() || item->direction != 1) continue;
    SomEntry* cls = nullptr;
    int count = 0;
    for (int e = 0; e < item->entryCount(); e++) {
      SomEntry* entry = item->entry(e);
      if (entry->kind == SOM_ObjectClass && entry->active) cls = entry;
      if (entry->kind != SOM_Attribute || !entry->active || !cls) continue;
      if (count++ == 0) genPut(f, "   _subscribeAttributes.clear();\n");
      genPrint(f, "   _subscribeAttributes.insert(%s.%s);\n",
               hlaHolderMember('s', true, cls->name).c_str(), hlaMemberId(entry->name).c_str());
    }
    if (count > 0)
      genPrint(f, "\n   if (_subscribeAttributes.size()) \n"
                  "      cv_amb->_rtiAmbassador->requestAttributeValueUpdate(%s.Id, _subscribeAttributes, "
                  "theUserSuppliedTag);\n\n",
               hlaHolderMember('s', true, cls->name).c_str());
  }
}

void gen1516ReceiveInteraction(FedList& hla, FILE* f) {
  const int kind = kindOf(hla);
  genPut(f, "  if (cv_rtc->getSimMode() != RTC_Started && cv_rtc->getSimMode() != RTC_Paused) return;\n");
  bool first = true;
  for (int i = 0; i < hla.classCount(); i++) {
    SomEntry* e = hla.classEntry(i);
    if (e->kind != SOM_Interaction || !e->subscribe || !admitted(e)) continue;
    const Route cr = routeOf(hla, e);
    if (!first) genPut(f, "   else ");
    first = false;
    const std::string h = holder(e);
    genPrint(f, "   if (theInteraction == %s.Id) { // %s\n", h.c_str(), cmt(e->name).c_str());
    const char* acc = kind == 1 ? "->" : ".";
    genPrint(f, "     for (ParameterHandleValueMap::const_iterator i = theParameterValues%sbegin(); "
                "i != theParameterValues%send(); ++i) {\n", acc, acc);
    int j = i + 1;
    for (; j < hla.classCount() && hla.classEntry(j)->kind == SOM_Parameter; j++) {
      SomEntry* p = hla.classEntry(j);
      if (!admitted(p)) continue;
      genPrint(f, "         if (i->first == %s.%s) {\n", h.c_str(), hlaMemberId(p->name).c_str());
      if (second(p))
        genPrint(f, "printf(\"-> Interaction: %s::%s\\n\");\n", pct(e->name).c_str(), pct(p->name).c_str());
      const Route pr = routeOf(hla, p);
      if (pr.item && pr.own) genPut(f, subscribeLine("            ", pr, "i->second", p));
      genPut(f, "         }\n");
    }
    i = j - 1;
    genPut(f, "     }\n");
    if (cr.item && cr.own) genPut(f, subscribeLine("     ", cr, "theUserSuppliedTag", e));
    genPut(f, "   }\n");
  }
}

void gen1516ReflectAttributes(FedList& hla, FILE* f) {
  const int kind = kindOf(hla);
  genPut(f, "   if (cv_rtc->getSimMode() != RTC_Started) return;\n");
  genPut(f, "   ObjInstDesc* desc = cv_amb->getDesc(theObject); \n   if (!desc) return;\n   try { \n");
  for (int i = 0; i < hla.classCount(); i++) {
    SomEntry* e = hla.classEntry(i);
    if (e->kind != SOM_ObjectClass || !e->subscribe || !admitted(e)) continue;
    const Route cr = routeOf(hla, e);
    const std::string h = holder(e);
    const std::string counter = "_R" + hlaIdentifier(e->name);
    genPrint(f, "     // %s ?\n     if (desc->objectClass == %s.Id) {\n        int %s = 0;\n", cmt(e->name).c_str(),
             h.c_str(), counter.c_str());
    if (cr.item && cr.own)
      genPrint(f, "        cv_rtc->networks->feditems.focusOn(%d, %d, (void*)&theObject); // %s -> %s\n",
               cr.item->id, cr.own->id, cmt(e->name).c_str(), cmt(cr.item->name).c_str());
    if (kind == 1)
      genPut(f, "        for (AttributeHandleValueMap::iterator i = theAttributeValues->begin(); "
                "i != theAttributeValues->end(); ++i) {\n");
    else
      genPut(f, "        for (AttributeHandleValueMap::const_iterator i = theAttributeValues.begin(); "
                "i != theAttributeValues.end(); ++i) {\n");
    int count = 0;
    int j = i + 1;
    for (; j < hla.classCount() && hla.classEntry(j)->kind == SOM_Attribute; j++) {
      SomEntry* a = hla.classEntry(j);
      if (!a->subscribe || !admitted(a)) continue;
      if (count++ > 0) genPut(f, "            else\n");
      genPrint(f, "            if (i->first == %s.%s) {\n", h.c_str(), hlaMemberId(a->name).c_str());
      if (second(a))
        genPrint(f, "printf(\"-> h(%%d) ReflectAttribute: %s::%s\\n\", %s);\n", pct(e->name).c_str(),
                 pct(a->name).c_str(), handleNumber(kind, "theObject").c_str());
      const Route ar = routeOf(hla, a);
      if (ar.item && ar.own) genPut(f, subscribeLine("               ", ar, "i->second", a));
      genPrint(f, "               %s++;\n            }  \n", counter.c_str());
    }
    i = j - 1;
    if (count == 0) genPut(f, "          break; // avoid waiting time in an empty loop!  \n");
    genPut(f, "        }  \n");
    if (cr.item && cr.own)
      genPrint(f, "        if (%s) cv_rtc->networks->feditems.subscribe(%d, %d, (void*)&(theUserSuppliedTag)); // %s -> %s\n",
               counter.c_str(), cr.item->id, cr.own->id, cmt(e->name).c_str(), cmt(cr.item->name).c_str());
    genPut(f, "     }  \n");
  }
  if (kind == 1) genPut(f, "\n      } catch (RTI::exception &e) { std::wcerr << e.what() << endl; } \n");
  else if (kind == 4) genPut(f, "   } catch (exception &e) { std::wcerr << e.what() << endl; } \n");
  else genPut(f, "\n      } catch (rti1516e::Exception &e) { wcerr << e.what() << endl; } \n");
}
