// HLA 1.3 federation item classes; the text is in codegen/templates/hla/hla13_item.h.
#include "codegen/families/networks/hla/hla13_item.h"

#include <cstring>

#include "codegen/driver/gen_section.h"
#include "codegen/families/networks/hla/hla13_text.h"
#include "codegen/families/networks/hla/hla_blocks.h"
#include "codegen/families/networks/hla/hla_mapping.h"
#include "codegen/templates/hla/hla13_item.h"
#include "codegen/templates/hla/hla_item_shared.h"
#include "codegen/text/gen_template.h"
#include "core/strings.h"

using namespace hla13;
using namespace hlaitemtpl;

namespace {

struct ItemText {
  FedItem& item;
  FILE* f;
  bool mak;
  std::string cls;    // "FedP_Radar"
  bool publisher;     // direction 0
  bool objectItem;    // item kind 0
  SomEntry* obj;      // active object class, or null
  SomEntry* inter;    // active interaction class, or null
  std::string model;  // data-model type ("" when none)

  ItemText(FedItem& i, FILE* out, bool isMak)
      : item(i),
        f(out),
        mak(isMak),
        cls(hlaItemClass(&i)),
        publisher(i.direction == 0),
        objectItem(i.kind == 0),
        obj(i.findActiveObject()),
        inter(i.findActiveInteraction()),
        model(i.isPaired() ? ident(i.dataModelName.c_str()) : "") {}

  // The entries of the item in order.
  int count() const { return item.entryCount(); }
  SomEntry* at(int i) const { return item.entry(i); }

  void preamble();
  void declaration();
  void bodies();

  void start();
  void init();
  void getEntity();
  void conditions();
  void tic();
  void setUserData();
  void focusOn();
  void store();
  void removeEntity();
  void registration();
  void subscribe();
  void discover();
  void removeHandle();

  std::string sectionText(SomEntry* e, int section) const;
  // The pending send blocks; the engine's item has no `monitor` member: the controller's test.
  static std::string flushed() {
    return genReplace(genFormatted([](FILE* out) { flushPendingBlocks(out); }).c_str(), "if (monitor) traceIt(2);",
                      "if (cv_rtc->doMonitor(EE_HLA)) traceIt(2);");
  }
};

std::string ItemText::sectionText(SomEntry* e, int section) const {
  const char* text = e->sections[section].getText();
  if (text && *text) return text;
  const char* def = nullptr;
  switch (section) {
    case SomEntry::Discover: def = item.defaultDiscoverCode(e); break;
    case SomEntry::Remove: def = item.defaultRemoveCode(e); break;
    case SomEntry::Code: def = item.defaultReflectCode(e); break;
    default: break;
  }
  return def ? def : "";
}

void ItemText::preamble() { genEmit(f, kHla13ItemPreamble, {{"include", item.getInclude()}}); }

void ItemText::declaration() {
  std::string members;
  if (obj && obj->publish) members += genFill(kHla13ItemConditionDecl, {{"name", ident(obj->name)}});
  if (inter && inter->publish) members += genFill(kHla13ItemConditionDecl, {{"name", ident(inter->name)}});
  if (inter) members += genFill(kHla13ItemHolderPointer, {{"holder", holder(inter)}, {"member", member(inter)}});
  if (obj) members += genFill(kHla13ItemHolderPointer, {{"holder", holder(obj)}, {"member", member(obj)}});
  genEmit(f, kItemClassHead, {{"cls", cls}, {"dtorEnd", ""}, {"stored", "RTI::ObjectHandle"}});
  genEmit(f, kHla13ItemClass,
          {{"cls", cls},
           {"registering", publisher ? kHla13ItemRegisteringDecl : ""},
           {"handles", obj ? kItemHandleAccessorDecls : ""},
           {"discover", !publisher && objectItem ? kHla13ItemDiscoverDecl : ""},
           {"members", members},
           {"variables", item.getVariables()},
           {"model", model.empty() ? "" : genFill(kItemDataModelMembers, {{"model", model}})},
           {"inlineHandles", obj ? genFill(kItemHandleAccessors, {{"cls", cls}, {"holder", member(obj)}}) : ""}});
}

void ItemText::start() {
  std::string handles;
  for (int i = 0; i < count(); i++) {
    SomEntry* e = at(i);
    if (e->active && e->isClass()) handles += genFill(kHla13ItemStartHandle, {{"member", member(e)}});
  }
  genEmit(f, kHla13ItemStart, {{"cls", cls}, {"handles", handles}});
}

void ItemText::init() {
  std::string holders;
  for (int i = 0; i < count(); i++) {
    SomEntry* e = at(i);
    if (e->active && e->isClass()) holders += genFill(kHla13ItemInitHolder, {{"member", member(e)}});
  }
  genEmit(f, kHla13ItemInit,
          {{"cls", cls},
           {"code", genExpand(item.getInit())},
           {"holders", holders},
           {"local", publisher && objectItem && !model.empty() ? kHla13ItemInitLocal : ""}});
}

void ItemText::getEntity() {
  if (obj) genEmit(f, kItemGetEntity, {{"cls", cls}, {"holder", member(obj)}});
}

void ItemText::conditions() {
  for (SomEntry* e : {obj, inter}) {
    if (!e || !e->publish) continue;
    genEmit(f, kHla13ItemCondition,
            {{"cls", cls}, {"name", ident(e->name)}, {"code", genExpand(sectionText(e, SomEntry::Code).c_str())}});
  }
  genEmit(f, kHla13ItemConditionsEnd);
}

void ItemText::tic() {
  std::string body;
  if (publisher) {
    body += kItemTicNoFederate;
    pendingBlocks().clear();
    bool open = false;
    auto close = [&]() {
      if (!open) return;
      body += objectItem ? kItemCloseWhile : kItemCloseIf;
      open = false;
    };
    for (int p = 0; p < count(); p++) {
      SomEntry* e = at(p);
      if (!e->active) continue;
      if (isTopLevel(e)) {
        if (p > 0) {
          body += flushed();
          close();
        }
        body += genFill(objectItem ? kItemTicObjectGroup : kItemTicInteractionGroup,
                        {{"id", ident(e->name)}, {"name", note(e->name)}});
        open = true;
      }
      p = genHla13SendBlock(&item, e, p);
    }
    body += flushed();
    if (count() > 0) close();
  }
  genEmit(f, kHla13ItemTic, {{"cls", cls}, {"body", body}});
}

void ItemText::setUserData() {
  std::string blocks;
  if (publisher) {
    blocks = genFormatted([&](FILE* out) {
      for (int p = 0; p < count(); p++) {
        SomEntry* e = at(p);
        if (isTopLevel(e) && p > 0) flushPendingBlocks(out);
        p = genHla13UserDataBlock(out, &item, e, p);
      }
      flushPendingBlocks(out);
    });
  }
  genEmit(f, kItemSetUserDataHead, {{"cls", cls}});
  genEmit(f, kHla13ItemSetUserData, {{"blocks", blocks}});
}

void ItemText::focusOn() {
  std::string body;
  if (!publisher) {
    std::string classes;
    for (int i = 0; i < count(); i++) {
      SomEntry* e = at(i);
      if (!e->active || !isObject(e)) continue;
      const std::string binding = !model.empty() && objectItem
                                      ? genFill(kHla13ItemFocusOnModel, {{"model", model},
                                                                         {"modelName", lit(item.dataModelName.c_str())},
                                                                         {"cls", cls},
                                                                         {"shown", fmtLit(item.dataModelName.c_str())}})
                                      : "";
      classes += genFill(kHla13ItemFocusOnClass, {{"member", member(e)}, {"cls", cls}, {"model", binding}});
    }
    body = genFill(kHla13ItemFocusOnBody, {{"classes", classes}});
  }
  genEmit(f, kHla13ItemFocusOn, {{"cls", cls}, {"body", body}});
}

void ItemText::store() {
  std::string classes;
  if (!publisher) {
    for (int i = 0; i < count(); i++) {
      SomEntry* e = at(i);
      if (e->active && isObject(e)) classes += genFill(kHla13ItemStoreClass, {{"member", member(e)}, {"cls", cls}});
    }
  }
  genEmit(f, kHla13ItemStore, {{"cls", cls}, {"classes", classes}});
}

void ItemText::removeEntity() {
  std::string body;
  if (publisher) {
    for (int i = 0; i < count(); i++) {
      SomEntry* e = at(i);
      if (!e->active || !isObject(e)) continue;
      if (body.empty()) body = kHla13ItemNoFederate;
      body += genFill(kHla13ItemRemoveEntityClass, {{"name", note(e->name)}, {"member", member(e)}});
    }
  }
  genEmit(f, kHla13ItemRemoveEntity, {{"cls", cls}, {"body", body}});
}

void ItemText::registration() {
  if (!publisher) return;
  genEmit(f, kHla13ItemRegisterObject, {{"cls", cls}});
  if (obj) genEmit(f, kHla13ItemUnregisterObject, {{"cls", cls}, {"member", member(obj)}});
}

void ItemText::subscribe() {
  std::string body;
  if (!publisher) {
    body = genFill(kHla13ItemSubscribeValue, {{"holder", mak ? "VariableLengthData" : "ParameterValue"}});
    for (int i = 0; i < count(); i++) {
      SomEntry* e = at(i);
      if (!e->active) continue;
      const std::string print = hlaPrintsValues(&item)
                                    ? genFill(kHla13ItemSubscribePrint, {{"scope", lit(e->scope.c_str())},
                                                                         {"name", lit(e->name)},
                                                                         {"scopeShown", fmtLit(e->scope.c_str())},
                                                                         {"nameShown", fmtLit(e->name)}})
                                    : "";
      body += genFill(kHla13ItemSubscribeEntry,
                      {{"id", e->id},
                       {"scope", note(e->scope.c_str())},
                       {"name", note(e->name)},
                       {"tag", i == 0 ? kHla13ItemSubscribeTag : ""},
                       {"print", print},
                       {"code", genExpand(codeStripComments(sectionText(e, SomEntry::Code).c_str()).c_str())}});
    }
  }
  genEmit(f, kHla13ItemSubscribe, {{"cls", cls}, {"body", body}});
}

void ItemText::discover() {
  if (publisher || !objectItem) return;
  std::string classes;
  if (item.paired) {
    for (int i = 0; i < count(); i++) {
      SomEntry* e = at(i);
      if (!e->active || !isObject(e)) continue;
      classes += genFill(
          kHla13ItemDiscoverClass,
          {{"name", note(e->name)},
           {"member", member(e)},
           {"code", genExpand(sectionText(e, SomEntry::Discover).c_str())},
           {"model", model.empty() ? ""
                                   : genFill(kHla13ItemDiscoverModel,
                                             {{"model", model}, {"modelName", lit(item.dataModelName.c_str())}})}});
    }
  }
  genEmit(f, kHla13ItemDiscover,
          {{"cls", cls}, {"local", model.empty() ? "" : kHla13ItemDiscoverLocal}, {"classes", classes}});
}

void ItemText::removeHandle() {
  std::string classes;
  if (!publisher || mak) {
    for (int i = 0; i < count(); i++) {
      SomEntry* e = at(i);
      if (!e->active || !isObject(e)) continue;
      const std::string text = genExpand(sectionText(e, SomEntry::Remove).c_str());
      const bool removes = item.paired && !std::strstr(text.c_str(), "entity->remove();") &&
                           !strFind("entity->remove();", text.c_str(), 0);
      classes += genFill(kHla13ItemRemoveHandleClass, {{"name", note(e->name)},
                                                       {"member", member(e)},
                                                       {"code", text},
                                                       {"remove", removes ? kHla13ItemRemoveEntityCall : ""}});
    }
  }
  genEmit(f, kHla13ItemRemoveHandle, {{"cls", cls}, {"classes", classes}});
}

void ItemText::bodies() {
  start();
  init();
  getEntity();
  conditions();
  tic();
  setUserData();
  focusOn();
  store();
  removeEntity();
  registration();
  subscribe();
  discover();
  removeHandle();
}

void generate(FedItem& item, FILE* f, GenSection section, bool mak) {
  if (item.isOff()) return;
  ItemText t(item, f, mak);
  switch (section) {
    case GenSection::Includes: t.preamble(); break;
    case GenSection::ClassDecl: t.declaration(); break;
    case GenSection::Bodies: t.bodies(); break;
    default: break;
  }
}

}  // namespace

void genHla13Item(Database&, FedItem& item, FILE* f, GenSection section) {
  generate(item, f, section, false);
}

void genMak13Item(Database&, FedItem& item, FILE* f, GenSection section) {
  generate(item, f, section, true);
}
