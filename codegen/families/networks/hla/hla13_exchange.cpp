// The HLA 1.3 ambassador's reflect, receive and request-updates bodies.
#include "codegen/families/networks/hla/hla13_exchange.h"

#include "codegen/driver/gen_families.h"
#include "codegen/families/networks/hla/hla13_text.h"

using namespace hla13;

namespace {

// The subscriber item holding the entry and that item's own entry; false (with a generation
// note) when no subscriber item holds it.
bool route(FedList& hla, SomEntry* e, FedItem** item, SomEntry** own) {
  *item = hla.findItemFor(e, 1);
  *own = *item ? (*item)->findEntryFor(e) : nullptr;
  if (*item && *own) return true;
  genNote(std::string("HLA federate: the subscribed entry ") + (e->scope.empty() ? "" : e->scope + "::") +
          nameOf(e) + " (id " + std::to_string(e->id) +
          ") is held by no subscriber item: its values are not dispatched");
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
  genPut(f, "  if (cv_rtc->getSimMode() != RTC_Started && cv_rtc->getSimMode() != RTC_Paused) return;\n");
  const int n = hla.classCount();
  int tests = 0;
  for (int x = 0; x < n; x++) {
    SomEntry* in = hla.classEntry(x);
    if (!isInteraction(in) || !in->subscribe || !activeOrTraced(in)) continue;
    if (tests++) genPut(f, "   else ");
    genPrint(f, "   if (theInteraction == %s.Id) { // %s\n", member(in).c_str(), note(in->name).c_str());
    genPut(f, "     for (unsigned int i=0; i < theParameters.size(); ++i) {\n");
    for (int y = x + 1; y < n && hla.classEntry(y)->kind == SOM_Parameter; y++) {
      SomEntry* p = hla.classEntry(y);
      if (!activeOrTraced(p)) continue;
      FedItem* item;
      SomEntry* own;
      if (!route(hla, p, &item, &own)) continue;
      genPrint(f, "         if (theParameters.getHandle(i) == %s.%s) {\n", member(in).c_str(), hlaMemberId(p->name).c_str());
      genPut(f, "            RTI::ULong length;\n");
      genPrint(f, "            %s item(theParameters.getValuePointer(i,length));\n", valueHolder(hla));
      genPut(f, "            item.setSize(length);\n");
      if (isTraced(p))
        genPrint(f, "printf(\"-> Interaction: %s::%s\\n\");\n", fmtLit(in->name).c_str(), fmtLit(p->name).c_str());
      genPrint(f, "            cv_rtc->networks->feditems.subscribe(%d, %d, (void*)&item); // %s -> %s\n", item->id,
               own->id, note(p->name).c_str(), note(item->name).c_str());
      genPut(f, "         }\n");
    }
    genPut(f, "     }\n");
    FedItem* item;
    SomEntry* own;
    if (route(hla, in, &item, &own))
      genPrint(f, "     cv_rtc->networks->feditems.subscribe(%d, %d, (void*)theTag); // %s -> %s\n", item->id, own->id,
               note(in->name).c_str(), note(item->name).c_str());
    genPut(f, "   }\n");
  }
}

void genHla13ReflectAttributes(FedList& hla, FILE* f) {
  genPut(f, "   if (cv_rtc->getSimMode() != RTC_Started) return;\n");
  // The class the instance was discovered as: no call of the RTI inside its callback.
  genPut(f, "   ObjInstDesc* _desc = getDesc(theObject);\n"
            "   RTI::ObjectClassHandle _theClass = _desc? _desc->objectClass: 0;\n   (void) _theClass;\n   try { \n");
  const int n = hla.classCount();
  for (int x = 0; x < n; x++) {
    SomEntry* e = hla.classEntry(x);
    if (!isObject(e) || !e->subscribe || !activeOrTraced(e)) continue;
    FedItem* item;
    SomEntry* own;
    if (!route(hla, e, &item, &own)) continue;
    const std::string counter = "_R" + ident(e->name);
    genPrint(f, "     // %s ?\n", note(e->name).c_str());
    genPrint(f, "     if (_theClass == %s.Id) {\n", member(e).c_str());
    genPrint(f, "        int %s = 0;\n", counter.c_str());
    genPrint(f, "        cv_rtc->networks->feditems.focusOn(%d, %d, (void*)&theObject); // %s -> %s\n", item->id, own->id,
             note(e->name).c_str(), note(item->name).c_str());
    genPut(f, "        for (unsigned int i=0; i < theAttributes.size(); ++i) {\n");
    int seen = 0;
    for (int y = x + 1; y < n && hla.classEntry(y)->kind == SOM_Attribute; y++) {
      SomEntry* a = hla.classEntry(y);
      if (!activeOrTraced(a) || !a->subscribe) continue;
      FedItem* aItem;
      SomEntry* aOwn;
      if (!route(hla, a, &aItem, &aOwn)) continue;
      if (seen++) genPut(f, "            else\n");
      genPrint(f, "            if (theAttributes.getHandle(i) == %s.%s) {\n", member(e).c_str(), hlaMemberId(a->name).c_str());
      genPut(f, "               RTI::ULong length;\n");
      genPrint(f, "               %s item(theAttributes.getValuePointer(i,length));\n", valueHolder(hla));
      genPut(f, "               item.setSize(length);\n");
      if (isTraced(a))
        genPrint(f, "printf(\"-> h(%%d) ReflectAttribute: %s::%s\\n\", (int)theObject);\n", fmtLit(e->name).c_str(),
                 fmtLit(a->name).c_str());
      genPrint(f, "               cv_rtc->networks->feditems.subscribe(%d, %d, (void*)&item); // %s -> %s\n", aItem->id,
               aOwn->id, note(a->name).c_str(), note(aItem->name).c_str());
      genPrint(f, "               %s++;\n            }\n", counter.c_str());
    }
    genPut(f, "        }\n");
    genPrint(f, "        if (%s) cv_rtc->networks->feditems.subscribe(%d, %d, (void*)theTag); // %s -> %s\n", counter.c_str(),
             item->id, own->id, note(e->name).c_str(), note(item->name).c_str());
    genPut(f, "     }\n");
  }
  // HLA 1.3 exceptions derive from RTI::Exception, which carries its text in _reason.
  genPut(f, "   } catch (RTI::Exception &e) { std::cerr << e._reason << std::endl; } \n");
}

void genHla13RequestUpdates(FedList& hla, FILE* f) {
  genPut(f, "   RTI::AttributeHandleSet* _subscribeAttributes;\n\n");
  for (int i = 0; i < hla.items.nbElem(); i++) {
    FedItem* item = hla.item(i);
    if (item->direction != 1 || item->isOff()) continue;
    genPrint(f, "\n   _subscribeAttributes = RTI::AttributeHandleSetFactory::create(%d);\n", item->entryCount());
    SomEntry* last = nullptr;
    int added = 0;
    for (int k = 0; k < item->entryCount(); k++) {
      SomEntry* e = item->entry(k);
      if (isObject(e) && e->active) last = e;
      else if (e->kind == SOM_Attribute && e->active && last) {
        genPrint(f, "   _subscribeAttributes->add(%s.%s);\n", subscribedMember(last).c_str(), hlaMemberId(e->name).c_str());
        added++;
      }
    }
    if (added) {
      genPut(f, "\n   if (_subscribeAttributes->size()) \n");
      genPrint(f, "      cv_amb->_rtiAmbassador.requestClassAttributeValueUpdate(%s.Id, *_subscribeAttributes);\n\n",
               subscribedMember(last).c_str());
    }
    // Each item's set is its own: the next item's would otherwise replace it undeleted.
    genPut(f, "   delete _subscribeAttributes;\n");
  }
}
