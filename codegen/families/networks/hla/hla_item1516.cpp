// The item classes of the IEEE 1516 kinds (3, 1, 4).
#include "codegen/families/networks/hla/hla_item1516.h"

#include <cctype>
#include <cstring>
#include <string>

#include "codegen/driver/gen_section.h"
#include "codegen/families/networks/hla/hla_blocks.h"
#include "codegen/families/networks/hla/hla_mapping.h"
#include "codegen/families/networks/hla/hla_names.h"
#include "codegen/families/networks/hla/hla_text.h"
#include "codegen/templates/hla/hla1516_item.h"
#include "codegen/templates/hla/hla_item_shared.h"
#include "codegen/text/gen_out.h"
#include "codegen/text/gen_template.h"
#include "core/strings.h"
#include "networks/hla/fed_item.h"
#include "networks/hla/fed_list.h"

using namespace hlatext;
using namespace hla1516tpl;
using namespace hlaitemtpl;

namespace {

// Writes the C++ class of one federation item as text for RTI kinds 3, 1 and 4. An entry point
// fixes the kind, generate gathers the item's settings into an ItemText, and the section then
// selects the includes, the declaration or the bodies. The writers fill templates with holder
// names and insert the item's own code between them. Declaration and bodies come from separate
// calls, so their conditions on direction, item kind and active entries have to match. The tic and
// user-data writers share pendingBlocks(), which each clears first and flushes between top-level
// entries.
struct ItemText {
  FedItem& item;
  FILE* f;
  int kind;
  std::string cls;      // "FedP_Radar"
  // True for every direction but 1, the same test that gives the class its 'P' or 'S' in
  // hlaItemClass.
  bool publisher;
  bool objectItem;
  bool paired;          // names a data model
  std::string model;    // the data model's class name

  void put(const std::string& s) const { genPut(f, s); }
  // The holder of a class entry: "_pOaircraft".
  static std::string holder(SomEntry* e) {
    return hlaHolderMember(hlaHolderLetter(e), e->kind == SOM_ObjectClass, e->name);
  }
  static std::string holderType(SomEntry* e) {
    return hlaHolderType(hlaHolderLetter(e), e->kind == SOM_ObjectClass, e->name);
  }
  // Each entry of the list, in order, of that class kind with the active flag set.
  template <class Fn>
  void eachActive(int classKind, Fn fn) const {
    for (int i = 0; i < item.entryCount(); i++) {
      SomEntry* e = item.entry(i);
      if (e->kind == classKind && e->active) fn(e);
    }
  }
  std::string tagType() const { return vocabulary(kind).tag; }
  std::string number(const std::string& handle) const { return handleNumber(kind, handle); }
};

// Building a std::string from a null pointer is undefined, so a missing text becomes "" here.
std::string textOr(const char* text) { return text ? text : ""; }

// The entity-based flag: the item's objects are paired with engine entities.
bool entityBased(const FedItem& item) { return item.paired != 0; }
bool printFlag(const FedItem& item) { return hlaPrintsValues(&item); }

// Both sides are lowered, so the pattern may be in any case; the unsigned char casts keep
// std::tolower defined for negative char values.
bool containsNoCase(const std::string& text, const char* pattern) {
  std::string a = text, b = pattern;
  for (char& c : a) c = (char)std::tolower((unsigned char)c);
  for (char& c : b) c = (char)std::tolower((unsigned char)c);
  return a.find(b) != std::string::npos;
}

// ---- the header's includes (GenSection::Includes) -----------------------------------------------

void preamble(const ItemText& t) {
  // The item's own include text goes first, ahead of the lines the template adds for the kind.
  t.put(textOr(t.item.getInclude()));
  if (t.kind == 3)
    genEmit(t.f, kItemEvolvedTimeIncludes);
  else
    genEmit(t.f, kItemPreambleEnd);
}

// ---- the declaration (GenSection::ClassDecl) ----------------------------------------------------

void declaration(const ItemText& t) {
  const char* c = t.cls.c_str();
  SomEntry* obj = t.item.findActiveObject();
  SomEntry* inter = t.item.findActiveInteraction();
  genEmit(t.f, kItemClassHead, {{"cls", c}, {"dtorEnd", " "}, {"stored", "ObjectInstanceHandle*"}});
  if (t.publisher)
    genEmit(t.f, kItemRegisterDecls);
  genEmit(t.f, kItemUserDataDecls);
  if (obj)
    genEmit(t.f, kItemHandleAccessorDecls);
  // The same condition as the early return of discoverBody: only a subscribing object item has the
  // discover method.
  if (!t.publisher && t.objectItem)
    genEmit(t.f, kItemDiscoverDecl);
  genEmit(t.f, kItemAccessDecls);
  // Condition methods exist for published entries only; bodies repeats these two tests, and a
  // change here has to be made there too, or a method is declared without a body.
  if (obj && obj->publish) genEmit(t.f, kItemCondDecl, {{"name", hlaIdentifier(obj->name)}});
  if (inter && inter->publish) genEmit(t.f, kItemCondDecl, {{"name", hlaIdentifier(inter->name)}});
  // Either pointer may be null, when the item has no active entry of that class kind; the
  // interaction's holder is declared before the object's.
  for (SomEntry* e : {inter, obj})
    if (e) genEmit(t.f, kItemHolderPointer, {{"holderType", ItemText::holderType(e)}, {"holder", ItemText::holder(e)}});
  // The user's variables are written before the class end, so they become members of the generated
  // class.
  t.put(textOr(t.item.getVariables()));
  if (t.paired) genEmit(t.f, kItemDataModelMembers, {{"model", t.model}});
  genEmit(t.f, kItemClassEnd, {{"cls", c}});
  // Written after the class end and under the same test as the accessor declarations above, since
  // the holder name comes from obj.
  if (obj) genEmit(t.f, kItemHandleAccessors, {{"cls", c}, {"holder", ItemText::holder(obj)}});
}

// ---- the bodies (GenSection::Bodies) ------------------------------------------------------------

void startBody(const ItemText& t) {
  genEmit(t.f, kItemStartHead, {{"cls", t.cls}});
  for (int i = 0; i < t.item.entryCount(); i++) {
    SomEntry* e = t.item.entry(i);
    // Member entries have no holder of their own, so only active class entries get a line here.
    if (!e->active || !e->isClass()) continue;
    // For a published object class "Aircraft" the handle expression passed on is
    // "cv_amb->_pOaircraft.Id", which handleNumber then adapts to the kind.
    genEmit(t.f, kItemStartHandle, {{"handle", t.number("cv_amb->" + ItemText::holder(e) + ".Id")}});
  }
  genEmit(t.f, kItemReturnZeroEnd);
}

void initBody(const ItemText& t) {
  genEmit(t.f, kItemInitHead, {{"cls", t.cls}});
  // The user's initialisation comes before the holder lines, so the generated holder set-up runs
  // after it.
  t.put(expand(textOr(t.item.getInit())));
  for (int i = 0; i < t.item.entryCount(); i++) {
    SomEntry* e = t.item.entry(i);
    if (!e->active || !e->isClass()) continue;
    const std::string h = ItemText::holder(e);
    genEmit(t.f, kItemInitHolder, {{"holder", h}});
  }
  if (t.paired && t.objectItem) genEmit(t.f, kItemInitLocal);
  genEmit(t.f, kItemReturnZeroEnd);
}

void getEntityBody(const ItemText& t, SomEntry* obj) {
  genEmit(t.f, kItemGetEntity, {{"cls", t.cls}, {"holder", ItemText::holder(obj)}});
}

void condBody(const ItemText& t, SomEntry* e) {
  genEmit(t.f, kItemCondHead, {{"cls", t.cls}, {"name", hlaIdentifier(e->name)}});
  // The condition body is the entry's own code, expanded, between a fixed head and end.
  t.put(expand(hlaEntryCode(&t.item, e)));
  genEmit(t.f, kItemCondEnd);
}

// Closes the open group of the update loop.
void closeGroup(const ItemText& t) {
  // The choice has to mirror the opening in ticBody: object groups open a while loop, interaction
  // groups an if, and the other closing text would not fit.
  if (t.objectItem) genEmit(t.f, kItemCloseWhile);
  else genEmit(t.f, kItemCloseIf);
}

// Builds the send loop of a publisher. Each active top-level entry opens a group, the entries
// after it add their send blocks, and the group is closed when the next one starts or the list
// ends. A subscriber gets only the unused form.
void ticBody(const ItemText& t) {
  genEmit(t.f, kItemTicHead, {{"cls", t.cls}});
  if (t.publisher) {
    // A join refused leaves the engine without a federate: it runs on, sending nothing.
    genEmit(t.f, kItemTicNoFederate);
    // The pending list is shared between calls, so it is emptied first; otherwise blocks left by
    // earlier work would be flushed into this class.
    pendingBlocks().clear();
    bool open = false;
    for (int i = 0; i < t.item.entryCount(); i++) {
      SomEntry* e = t.item.entry(i);
      if (!e->active) continue;
      if (topLevel(e)) {
        if (i > 0) {
          // Pending blocks belong to the group that is still open, so they are flushed before its
          // closing text is written.
          flushPendingBlocks(t.f);
          // With entry 0 inactive and entry 1 the first top-level one, i is 1 but nothing is open
          // yet; the flag prevents a stray closing brace.
          if (open) closeGroup(t);
        }
        const std::string n = hlaIdentifier(e->name);
        if (t.objectItem)
          genEmit(t.f, kItemTicObjectGroup, {{"id", n}, {"name", cmt(e->name)}});
        else
          genEmit(t.f, kItemTicInteractionGroup, {{"id", n}, {"name", cmt(e->name)}});
        open = true;
      }
      gen1516SendBlock(&t.item, e, i);
    }
    // The last group has no successor to flush and close it, so both are done after the loop, in
    // the same order.
    flushPendingBlocks(t.f);
    if (t.item.entryCount() > 0 && open) closeGroup(t);
  } else {
    genEmit(t.f, kItemTicUnused);
  }
  genEmit(t.f, kItemTicEnd);
}

void setUserDataBody(const ItemText& t) {
  genEmit(t.f, kItemSetUserDataHead, {{"cls", t.cls}});
  if (t.publisher) {
    pendingBlocks().clear();
    for (int i = 0; i < t.item.entryCount(); i++) {
      SomEntry* e = t.item.entry(i);
      if (topLevel(e) && i > 0) flushPendingBlocks(t.f);
      // The block writer returns the index the loop goes on from, so it can take several entries
      // at once: a return of 4 makes the next entry 5.
      i = gen1516UserDataBlock(t.f, &t.item, e, i);
    }
    flushPendingBlocks(t.f);
  }
  genEmit(t.f, kItemSetUserDataEnd);
}

void focusOnBody(const ItemText& t) {
  genEmit(t.f, kItemFocusOnHead, {{"cls", t.cls}});
  if (!t.publisher) {
    genEmit(t.f, kItemFocusOnHandle);
    const std::string cls = pct(t.cls.c_str());
    t.eachActive(SOM_ObjectClass, [&](SomEntry* e) {
      genEmit(t.f, kItemFocusOnClass, {{"holder", ItemText::holder(e)}, {"cls", cls},
          {"handle", t.number("(*handle)")}});
    });
    // Uses the same pair of conditions as the local that initBody writes, so a paired interaction
    // item gets no model code.
    if (t.paired && t.objectItem) {
      genEmit(t.f, kItemFocusOnModel, {{"model", t.model}, {"model_lit", lit(t.item.dataModelName)},
          {"cls", cls}, {"model_fmt", pct(t.item.dataModelName.c_str())},
          {"handle", t.number("(*handle)")}});
    }
  } else {
    genEmit(t.f, kItemFocusOnUnused);
  }
  genEmit(t.f, kItemReturnZeroEnd);
}

void storeBody(const ItemText& t) {
  genEmit(t.f, kItemStoreHead, {{"cls", t.cls}});
  bool any = false;
  if (!t.publisher) {
    t.eachActive(SOM_ObjectClass, [&](SomEntry* e) {
      any = true;
      genEmit(t.f, kItemStoreClass, {{"holder", ItemText::holder(e)}, {"cls", pct(t.cls.c_str())},
          {"handle", t.number("(*handle)")}});
    });
  }
  // Covers a publisher as well as a subscriber without an active object class; the body then holds
  // the unused form instead of class blocks.
  if (!any) genEmit(t.f, kItemStoreUnused);
  genEmit(t.f, kItemBodyEnd);
}

void removeEntityBody(const ItemText& t) {
  genEmit(t.f, kItemRemoveEntityHead, {{"cls", t.cls}});
  bool any = false;
  if (t.publisher) {
    t.eachActive(SOM_ObjectClass, [&](SomEntry* e) {
      // Written once, ahead of the first class block; the flag must therefore be tested before it
      // is set on the next line.
      if (!any) genEmit(t.f, kItemNoFederateReturn);
      any = true;
      const std::string h = ItemText::holder(e);
      genEmit(t.f, kItemRemoveEntityClass, {{"name", cmt(e->name)}, {"holder", h},
                                            {"handle", t.number(h + "->instances[i]->hdl")}, {"tag", t.tagType()}});
    });
  }
  if (!any) genEmit(t.f, kItemRemoveEntityUnused);
  genEmit(t.f, kItemBodyEnd);
}

void registerBodies(const ItemText& t, SomEntry* obj) {
  if (!t.publisher) return;
  genEmit(t.f, kItemRegisterObject, {{"cls", t.cls}});
  // Unregistering needs the object's holder name, so without an active object class only the
  // register method is written.
  if (!obj) return;
  genEmit(t.f, kItemUnregisterObject, {{"cls", t.cls}, {"handle", t.number("theObject")}, {"tag", t.tagType()},
                                       {"holder", ItemText::holder(obj)}});
}

void subscribeBody(const ItemText& t) {
  genEmit(t.f, kItemSubscribeHead, {{"cls", t.cls}});
  if (!t.publisher) {
    // Names the type of the received value in the generated text: kind 1 has its own, kinds 3 and
    // 4 share VariableLengthData.
    const char* valueType = t.kind == 1 ? "ParameterValue" : "VariableLengthData";
    genEmit(t.f, kItemSubscribeValue, {{"valueType", valueType}});
    for (int i = 0; i < t.item.entryCount(); i++) {
      SomEntry* e = t.item.entry(i);
      if (!e->active) continue;
      genEmit(t.f, kItemSubscribeEntry, {{"id", e->id}, {"scope", cmt(e->scope.c_str())},
          {"name", cmt(e->name)}});
      if (i == 0)
        genEmit(t.f, kItemSubscribeTag, {{"tagType", t.tagType()}});
      if (printFlag(t.item)) {
        genEmit(t.f, kItemSubscribePrint, {{"scope_lit", lit(e->scope)}, {"name_lit", lit(e->name)},
            {"scope_fmt", pct(e->scope.c_str())}, {"name_fmt", pct(e->name)}});
      }
      // Comments and blank lines are dropped before expansion here, while condBody expands the
      // entry's code as it stands.
      t.put(expand(codeStripComments(hlaEntryCode(&t.item, e).c_str())));
      genEmit(t.f, kItemSubscribeEntryEnd);
    }
  } else {
    genEmit(t.f, kItemSubscribeUnused);
  }
  genEmit(t.f, kItemReturnZeroEnd);
}

void discoverBody(const ItemText& t) {
  if (t.publisher || !t.objectItem) return;
  genEmit(t.f, kItemDiscoverHead, {{"cls", t.cls}});
  if (t.paired) genEmit(t.f, kItemDiscoverLocal);
  genEmit(t.f, kItemDiscovering);
  // An item whose objects are not paired with entities gets just the frame of the method, without
  // class blocks.
  if (entityBased(t.item)) {
    t.eachActive(SOM_ObjectClass, [&](SomEntry* e) {
      genEmit(t.f, kItemDiscoverClass, {{"name", cmt(e->name)}, {"holder", ItemText::holder(e)}});
      const char* disc = e->sections[SomEntry::Discover].getText();
      // An empty discover text counts as none and falls back to the item's default code; textOr
      // covers a default that is null.
      t.put(expand(disc && *disc ? disc : textOr(t.item.defaultDiscoverCode(e))));
      genEmit(t.f, kItemDiscoverNewEntity);
      if (t.paired)
        genEmit(t.f, kItemDiscoverModel, {{"model", t.model}, {"model_lit", lit(t.item.dataModelName)}});
      genEmit(t.f, kItemDiscoverStore);
    });
  }
  genEmit(t.f, kItemDiscoverEnd);
}

void removeHandleBody(const ItemText& t) {
  genEmit(t.f, kItemRemoveHandleHead, {{"cls", t.cls}});
  if (!t.publisher) {
    t.eachActive(SOM_ObjectClass, [&](SomEntry* e) {
      const std::string h = ItemText::holder(e);
      genEmit(t.f, kItemRemoveHandleClass, {{"name", cmt(e->name)}, {"holder", h}});
      const char* rem = e->sections[SomEntry::Remove].getText();
      const std::string text = rem && *rem ? rem : textOr(t.item.defaultRemoveCode(e));
      t.put(expand(text));
      // The entity's removal is added only if the user or default text does not already contain it
      // in some letter case, so that it is not generated twice: "Entity->Remove();" counts as
      // present.
      if (entityBased(t.item) && !containsNoCase(text, "entity->remove();"))
        genEmit(t.f, kItemRemoveEntity);
      genEmit(t.f, kItemRemoveHandleClassEnd, {{"holder", h}});
    });
  } else {
    genEmit(t.f, kItemRemoveHandleUnused);
  }
  genEmit(t.f, kItemRemoveHandleEnd);
}

// Writes the methods in a fixed order. obj and inter may be null, and the writers that need them
// are either skipped here or, as in registerBodies, test for it themselves.
void bodies(const ItemText& t) {
  SomEntry* obj = t.item.findActiveObject();
  SomEntry* inter = t.item.findActiveInteraction();
  startBody(t);
  initBody(t);
  if (obj) getEntityBody(t, obj);
  if (obj && obj->publish) condBody(t, obj);
  if (inter && inter->publish) condBody(t, inter);
  genEmit(t.f, kItemEmptyLine);
  ticBody(t);
  setUserDataBody(t);
  focusOnBody(t);
  storeBody(t);
  removeEntityBody(t);
  registerBodies(t, obj);
  subscribeBody(t);
  discoverBody(t);
  removeHandleBody(t);
}

void generate(int kind, FedItem& item, FILE* f, GenSection section) {
  if (item.isOff()) return;
  // Aggregate initialisation follows the order of the ItemText fields, so a new field needs its
  // value at the same position here. Direction 1 makes publisher false, and item kind 0 makes
  // objectItem true.
  ItemText t{item, f, kind, hlaItemClass(&item), item.direction != 1, item.kind == 0,
             item.isPaired() != 0, hlaIdentifier(item.dataModelName.c_str())};
  switch (section) {
    case GenSection::Includes: preamble(t); break;
    case GenSection::ClassDecl: declaration(t); break;
    case GenSection::Bodies: bodies(t); break;
    default: break;
  }
}

}  // namespace

void genItemEvolved(Database&, FedItem& item, FILE* f, GenSection section) {
  generate(3, item, f, section);
}
void genItemPitch1516(Database&, FedItem& item, FILE* f, GenSection section) {
  generate(1, item, f, section);
}
void genItemMak1516(Database&, FedItem& item, FILE* f, GenSection section) {
  generate(4, item, f, section);
}
