// The item classes of the IEEE 1516 kinds (3, 1, 4).
#include "codegen/families/networks/hla/hla_item1516.h"

#include <cctype>
#include <cstring>
#include <string>

#include "codegen/text/gen_out.h"
#include "codegen/families/networks/hla/hla_blocks.h"
#include "codegen/families/networks/hla/hla_mapping.h"
#include "codegen/families/networks/hla/hla_names.h"
#include "codegen/families/networks/hla/hla_text.h"
#include "core/strings.h"
#include "networks/fed_item.h"
#include "networks/fed_list.h"

using namespace hlatext;

namespace {

const char* const kSep = "//**********************************\n";

struct ItemText {
  FedItem& item;
  FILE* f;
  int kind;
  std::string cls;      // "FedP_Radar"
  bool publisher;
  bool objectItem;
  bool paired;          // names a data model
  std::string model;    // the data model's class name

  void put(const std::string& s) const { genPut(f, s); }
  void head(const std::string& s) const {
    put(kSep);
    put(s);
  }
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

std::string textOr(const char* text) { return text ? text : ""; }

// The entity-based flag: the item's objects are paired with engine entities.
bool entityBased(const FedItem& item) { return item.paired != 0; }
bool printFlag(const FedItem& item) { return hlaPrintsValues(&item); }

bool containsNoCase(const std::string& text, const char* pattern) {
  std::string a = text, b = pattern;
  for (char& c : a) c = (char)std::tolower((unsigned char)c);
  for (char& c : b) c = (char)std::tolower((unsigned char)c);
  return a.find(b) != std::string::npos;
}

// ---- section 0 -------------------------------------------------------------------------------

void preamble(const ItemText& t) {
  t.put(textOr(t.item.getInclude()));
  if (t.kind == 3)
    t.put("#include <RTI/time/HLAinteger64TimeFactory.h> \n#include <RTI/time/HLAinteger64Time.h> \n"
          "#include <RTI/time/HLAinteger64Interval.h> \n#include <RTI/encoding/BasicDataElements.h>\n\n");
  else
    t.put("\n\n");
}

// ---- section 1 -------------------------------------------------------------------------------

void declaration(const ItemText& t) {
  const char* c = t.cls.c_str();
  SomEntry* obj = t.item.findActiveObject();
  SomEntry* inter = t.item.findActiveInteraction();
  t.put(format("\n\n//==================================\nclass %s : public Cv_FedItem\n{\n  public:\n\n", c));
  t.put(format("    %s() : Cv_FedItem(0), handle(0) { init(INIT, NULL); } \n", c));
  t.put(format("    %s(int id) : Cv_FedItem(id) {}  \n", c));
  t.put(format("    ~%s() { init(CLEAN, NULL); }  \n\n", c));
  t.put("    int  init(int _phase, MData*) override;\n"
        "    int  start() override;\n"
        "    int  tic() override;\n"
        "    int  react(Event* evt) override { setEvent(evt); tic(); clearEvent(); return 0; }\n"
        "    int  subscribe(int, void*) override;\n"
        "    int  focusOn(int, void*) override;\n"
        "    void store(Cv_Entity*, void* =NULL);\n"
        "    void store(ObjectInstanceHandle*, Cv_Entity*, void*);\n");
  if (t.publisher)
    t.put("    void registerObject(const char* class_name, const char* instance_name, Cv_Entity*, void* =NULL);\n"
          "    void unregisterObject(ObjectInstanceHandle const& theObject);\n");
  t.put("    void setUserData(UsrInterface*) override;\n"
        "    void remove(Cv_Entity*) override;\n"
        "    int  remove(ObjectInstanceHandle const& theObject); \n\n");
  if (obj)
    t.put("    Array<ObjectHandleData>& getHandles(); \n    ObjectHandleData* getHandle(int); \n\n"
          "    Array<Cv_Entity>& getEntities(); \n    Cv_Entity* getEntity(int); \n\n");
  if (!t.publisher && t.objectItem)
    t.put("    Cv_Entity* discover(ObjectInstanceHandle const& theObject, \n"
          "                        ObjectClassHandle const& theObjectClass, \n"
          "                        std::wstring const& theObjectInstanceName); \n\n");
  t.put("  public: \n    Net* net(); \n    Scenario* scen(); \n\n  private: \n"
        "    char* objectInstanceName; \n    ObjectInstanceHandle* handle; \n");
  if (obj && obj->publish) t.put(format("    int %s_Cond();\n", hlaIdentifier(obj->name).c_str()));
  if (inter && inter->publish) t.put(format("    int %s_Cond();\n", hlaIdentifier(inter->name).c_str()));
  if (inter)
    t.put(format("    %s* %s;\n", ItemText::holderType(inter).c_str(), ItemText::holder(inter).c_str()));
  if (obj) t.put(format("    %s* %s;\n", ItemText::holderType(obj).c_str(), ItemText::holder(obj).c_str()));
  t.put(textOr(t.item.getVariables()));
  if (t.paired) {
    const char* m = t.model.c_str();
    t.put(format("    union { \n       %s* dmodel;  // points to Entity DataModel\n"
                 "       %s* local;   // old alias - deprecated, use dmodel\n    }; \n", m, m));
    t.put(format("    %s  rti_data;   // used when no entity attached\n", m));
  }
  t.put("}; \n\n");
  t.put(format("inline Net* %s::net() { return (Net*)Cv_Base::network; } \n", c));
  t.put(format("inline void %s::store(Cv_Entity* ent, void* ptr) { store(handle, ent, ptr); } \n", c));
  t.put(format("inline Scenario* %s::scen() { return (Scenario*)cv_rtc->scenario; } \n", c));
  if (obj) {
    const std::string h = ItemText::holder(obj);
    t.put(format("inline Array<ObjectHandleData>& %s::getHandles() { return %s->instances.list; } \n", c, h.c_str()));
    t.put(format("inline ObjectHandleData* %s::getHandle(int i) { return %s->instances[i]; } \n", c, h.c_str()));
    t.put(format("inline Array<Cv_Entity>& %s::getEntities() { return *getUsedByList(); } \n", c));
  }
}

// ---- section 3 -------------------------------------------------------------------------------

void startBody(const ItemText& t) {
  t.head(format("int %s::start()\n{\n", t.cls.c_str()));
  for (int i = 0; i < t.item.entryCount(); i++) {
    SomEntry* e = t.item.entry(i);
    if (!e->active || !e->isClass()) continue;
    t.put(format("   if (cv_amb) { \n      addHdl(%s);\n   } \n",
                 t.number("cv_amb->" + ItemText::holder(e) + ".Id").c_str()));
  }
  t.put("   return 0;\n}\n\n");
}

void initBody(const ItemText& t) {
  t.head(format("int %s::init(int _phase, MData* _mdata)\n{\n", t.cls.c_str()));
  t.put("   (void) _phase; (void) _mdata;\n");
  t.put("   scenario = cv_rtc->scenario;\n\n");
  t.put(expand(textOr(t.item.getInit())));
  for (int i = 0; i < t.item.entryCount(); i++) {
    SomEntry* e = t.item.entry(i);
    if (!e->active || !e->isClass()) continue;
    const std::string h = ItemText::holder(e);
    t.put(format("   if (cv_amb) %s = &(cv_amb->%s);\n   else %s = NULL;\n", h.c_str(), h.c_str(), h.c_str()));
  }
  if (t.paired && t.objectItem) t.put("   local = NULL; \n");
  t.put("   return 0;\n}\n\n");
}

void getEntityBody(const ItemText& t, SomEntry* obj) {
  t.put("\n");
  t.head(format("Cv_Entity* %s::getEntity(int i) \n{ \n", t.cls.c_str()));
  t.put("   Cv_Entity* ent = getUsedByList()->get(i); \n   // let's retreive the associated handle \n");
  t.put(format("   %s->instances.getHandle(ent); \n   return ent; \n}\n\n", ItemText::holder(obj).c_str()));
}

void condBody(const ItemText& t, SomEntry* e) {
  t.head(format("int %s::%s_Cond()\n{\n", t.cls.c_str(), hlaIdentifier(e->name).c_str()));
  t.put(expand(hlaEntryCode(&t.item, e)));
  t.put("   return PROCEED;\n}\n");
}

// Closes the open group of the update loop.
void closeGroup(const ItemText& t) {
  if (t.objectItem) t.put("    if (_act == PROCEED) break; // No need to cycle\n  } // while... \n\n");
  else t.put("  } // if... \n\n");
}

void ticBody(const ItemText& t) {
  t.head(format("int %s::tic()\n{\n", t.cls.c_str()));
  t.put("  int _act;\n\n");
  if (t.publisher) {
    // A join refused leaves the engine without a federate: it runs on, sending nothing.
    t.put("  if (!cv_amb) return AGAIN; // no federate\n\n");
    pendingBlocks().clear();
    bool open = false;
    for (int i = 0; i < t.item.entryCount(); i++) {
      SomEntry* e = t.item.entry(i);
      if (!e->active) continue;
      if (topLevel(e)) {
        if (i > 0) {
          flushPendingBlocks(t.f);
          if (open) closeGroup(t);
        }
        const std::string n = hlaIdentifier(e->name);
        if (t.objectItem)
          t.put(format("  while ((_act = %s_Cond())) { // PROCEED|SKIP|CONTINUE == %s ==\n"
                       "  if (_act == SKIP) continue;\n", n.c_str(), cmt(e->name).c_str()));
        else
          t.put(format("  _act = %s_Cond();\n  if (_act && _act != SKIP) { // PROCEED|CONTINUE == %s ==\n",
                       n.c_str(), cmt(e->name).c_str()));
        open = true;
      }
      gen1516SendBlock(&t.item, e, i);
    }
    flushPendingBlocks(t.f);
    if (t.item.entryCount() > 0 && open) closeGroup(t);
  } else {
    t.put("  (void) _act;\n");
  }
  t.put("  return AGAIN; \n}\n\n\n");
}

void setUserDataBody(const ItemText& t) {
  t.head(format("void %s::setUserData(UsrInterface* udata)\n{\n", t.cls.c_str()));
  t.put("  CInterface* intfc = udata? udata->get(\"\"): NULL; \n  if (!intfc || !cv_amb) return; \n  int nb = 0; \n  const char* value; \n\n");
  if (t.publisher) {
    pendingBlocks().clear();
    for (int i = 0; i < t.item.entryCount(); i++) {
      SomEntry* e = t.item.entry(i);
      if (topLevel(e) && i > 0) flushPendingBlocks(t.f);
      i = gen1516UserDataBlock(t.f, &t.item, e, i);
    }
    flushPendingBlocks(t.f);
  }
  t.put("  (void) nb; (void) value;\n");
  t.put("\n}\n\n");
}

void focusOnBody(const ItemText& t) {
  t.head(format("int %s::focusOn(int id, void* theObject)\n{\n", t.cls.c_str()));
  if (!t.publisher) {
    t.put("   entity = NULL; \n   handle = (ObjectInstanceHandle*) theObject; \n");
    const std::string cls = pct(t.cls.c_str());
    t.eachActive(SOM_ObjectClass, [&](SomEntry* e) {
      t.put(format("   entity = %s->instances.getEntity(*handle);\n", ItemText::holder(e).c_str()));
      t.put("   if (!entity) {\n      ObjInstDesc* desc = cv_amb->getDesc(*handle); \n"
            "      if (desc) entity = discover(desc->objectHandle, desc->objectClass, desc->objectName); \n   }\n");
      t.put(format("   if (!entity) {\n      printf(\"%s::focusOn(%%d,%%d) failed to retreive Entity!\\n\", id, %s);\n   }\n",
                   cls.c_str(), t.number("(*handle)").c_str()));
    });
    if (t.paired && t.objectItem) {
      t.put(format("   local = entity? (%s*)entity->findDataModel(\"%s\"): NULL;\n", t.model.c_str(),
                   lit(t.item.dataModelName).c_str()));
      t.put(format("   if (entity && !local) {\n      printf(\"%s::focusOn(%%d,%%d) cannot find Model \\\"%s\\\" "
                   "for Entity: %%s\\n\", id, %s, entity->getName());\n   }\n",
                   cls.c_str(), pct(t.item.dataModelName.c_str()).c_str(), t.number("(*handle)").c_str()));
    }
  } else {
    t.put("   (void) id; (void) theObject;\n");
  }
  t.put("   return 0;\n}\n\n");
}

void storeBody(const ItemText& t) {
  t.head(format("void %s::store(ObjectInstanceHandle* handle, Cv_Entity* entity, void* ptr)\n{\n", t.cls.c_str()));
  bool any = false;
  if (!t.publisher) {
    t.eachActive(SOM_ObjectClass, [&](SomEntry* e) {
      any = true;
      t.put(format("   if (handle && entity) {\n      %s->instances.pair(*handle, entity, ptr);\n"
                   "      if (entity) entity->setExternal(0);\n   }\n",
                   ItemText::holder(e).c_str()));
      t.put(format("   else printf(\"%s::store(%%d, %%d) failed!\\n\", handle? %s: 0, entity? entity->getId(): 0);\n",
                   pct(t.cls.c_str()).c_str(), t.number("(*handle)").c_str()));
    });
  }
  if (!any) t.put("   (void) handle; (void) entity; (void) ptr;\n");
  t.put("}\n\n");
}

void removeEntityBody(const ItemText& t) {
  t.head(format("void %s::remove(Cv_Entity* entity)\n{\n", t.cls.c_str()));
  bool any = false;
  if (t.publisher) {
    t.eachActive(SOM_ObjectClass, [&](SomEntry* e) {
      if (!any) t.put("   if (!cv_amb) return; // no federate\n");
      any = true;
      const std::string hs = ItemText::holder(e);
      const char* h = hs.c_str();
      t.put(format("   // %s\n   for (int i=0; i<%s->instances.nb(); i++) {\n", cmt(e->name).c_str(), h));
      t.put(format("      Cv_Entity* ent = %s->instances[i]->ent; \n      if (ent == entity) { \n"
                   "         Cv_FedItem::del(entity); \n", h));
      t.put(format("         Cv_FedItem::remove(%s); \n",
                   t.number(hs + "->instances[i]->hdl").c_str()));
      t.put(format("         cv_amb->_rtiAmbassador->deleteObjectInstance(%s->instances[i]->hdl, %s(0,0)); \n", h,
                   t.kind == 1 ? "UserSuppliedTag" : "VariableLengthData"));
      t.put(format("         %s->instances.del(i); \n         i--; \n      } \n   } \n", h));
    });
  }
  if (!any) t.put("   (void) entity;\n");
  t.put("}\n\n");
}

void registerBodies(const ItemText& t, SomEntry* obj) {
  if (!t.publisher) return;
  t.head(format("void %s::registerObject(const char* cname, const char* name, Cv_Entity* ent, void* data)\n{\n",
                t.cls.c_str()));
  t.put("   if (cv_amb && cv_amb->registerObject(char2wstring(cname), char2wstring(name), ent, data)) { \n"
        "      if (ent) add(ent); \n   }\n}\n\n");
  if (!obj) return;
  t.head(format("void %s::unregisterObject(ObjectInstanceHandle const& theObject)\n{\n", t.cls.c_str()));
  t.put("   if (!cv_amb) return; // no federate\n");
  t.put(format("   Cv_FedItem::remove(%s); \n", t.number("theObject").c_str()));
  t.put(format("   cv_amb->_rtiAmbassador->deleteObjectInstance(theObject, %s(0,0)); \n",
               t.kind == 1 ? "UserSuppliedTag" : "VariableLengthData"));
  t.put(format("   printf(\"Unregistering object(%%d)\\n\", %s);\n", t.number("theObject").c_str()));
  t.put(format("   %s->instances.del(theObject); \n}\n\n", ItemText::holder(obj).c_str()));
}

void subscribeBody(const ItemText& t) {
  t.head(format("int %s::subscribe(int id, void* items)\n{\n", t.cls.c_str()));
  if (!t.publisher) {
    const char* valueType = t.kind == 1 ? "ParameterValue" : "VariableLengthData";
    t.put(format("   %s& value = *(%s*)items;\n   (void) value;\n\n", valueType, valueType));
    for (int i = 0; i < t.item.entryCount(); i++) {
      SomEntry* e = t.item.entry(i);
      if (!e->active) continue;
      t.put(format("   if (id == %d) { // %s::%s\n", e->id, cmt(e->scope.c_str()).c_str(), cmt(e->name).c_str()));
      if (i == 0)
        t.put(format("      %s _userTag = *(%s*) items;\n      (void) _userTag;\n", t.tagType().c_str(),
                     t.tagType().c_str()));
      if (printFlag(t.item)) {
        t.put(format("      puts(\"%s::%s\");\n", lit(e->scope).c_str(), lit(e->name).c_str()));
        t.put(format("      if (fout) fprintf(fout, \"%s::%s\\n\");\n", pct(e->scope.c_str()).c_str(),
                     pct(e->name).c_str()));
      }
      t.put(expand(codeStripComments(hlaEntryCode(&t.item, e).c_str())));
      t.put("      if (cv_rtc->doMonitor(EE_HLA)) traceIt(2);\n      return 0;\n   }\n");
    }
  } else {
    t.put("   (void) id; (void) items;\n");
  }
  t.put("   return 0;\n}\n\n");
}

void discoverBody(const ItemText& t) {
  if (t.publisher || !t.objectItem) return;
  t.head(format("Cv_Entity* %s::discover(ObjectInstanceHandle const& theObject, \n"
                "          ObjectClassHandle const& theObjectClass, \n"
                "          std::wstring const& theObjectInstanceName)\n{\n", t.cls.c_str()));
  t.put("   handle = (ObjectInstanceHandle*) &theObject;\n"
        "   objectInstanceName = wstring2char(theObjectInstanceName); \n"
        "   cv_amb->pair(theObject, theObjectClass, theObjectInstanceName); \n\n"
        "   Cv_Entity* entity = NULL;\n   char* profile = NULL; \n   (void) profile;\n");
  if (t.paired) t.put("   local = NULL;\n");
  t.put("   cv_amb->_discovering = true;\n");
  if (entityBased(t.item)) {
    t.eachActive(SOM_ObjectClass, [&](SomEntry* e) {
      t.put(format("   //%s\n   if (theObjectClass == cv_amb->%s.Id) {\n", cmt(e->name).c_str(),
                   ItemText::holder(e).c_str()));
      const char* disc = e->sections[SomEntry::Discover].getText();
      t.put(expand(disc && *disc ? disc : textOr(t.item.defaultDiscoverCode(e))));
      t.put("\n      if (!entity) {  \n         if (profile && scenario->findCatalog(profile)) {  \n"
            "         entity = new Entity(profile, objectInstanceName);  \n         }  \n"
            "         else if (scenario->findCatalog(\"default\")) {  \n"
            "         entity = new Entity(\"default\", objectInstanceName);  \n         }  \n");
      if (t.paired)
        t.put(format("         local = entity? (%s*)entity->findDataModel(\"%s\"): NULL;\n", t.model.c_str(),
                     lit(t.item.dataModelName).c_str()));
      t.put("         if (entity) { \n            add(entity);  \n            store(entity); \n         } \n"
            "      }\n   }\n");
    });
  }
  t.put("\n   cv_amb->_discovering = false;\n   return entity;\n}\n\n");
}

void removeHandleBody(const ItemText& t) {
  t.head(format("int %s::remove(ObjectInstanceHandle const& theObject) \n{\n", t.cls.c_str()));
  if (!t.publisher) {
    t.eachActive(SOM_ObjectClass, [&](SomEntry* e) {
      const std::string hs = ItemText::holder(e);
      const char* h = hs.c_str();
      t.put(format("   //%s\n", cmt(e->name).c_str()));
      t.put(format("\n   if (%s && %s->instances.has((ObjectInstanceHandle&)theObject)) { \n", h, h));
      t.put(format("        Entity* entity = (Entity*) %s->instances.getEntity((ObjectInstanceHandle&)theObject); \n", h));
      const char* rem = e->sections[SomEntry::Remove].getText();
      const std::string text = rem && *rem ? rem : textOr(t.item.defaultRemoveCode(e));
      t.put(expand(text));
      if (entityBased(t.item) && !containsNoCase(text, "entity->remove();"))
        t.put("        if (entity) entity->remove();\n");
      t.put(format("\n        %s->instances.del((ObjectInstanceHandle&)theObject); \n        return 1;\n   }\n", h));
    });
  } else {
    t.put("   (void) theObject;\n");
  }
  t.put("\n   return 0;\n}\n\n");
}

void bodies(const ItemText& t) {
  SomEntry* obj = t.item.findActiveObject();
  SomEntry* inter = t.item.findActiveInteraction();
  startBody(t);
  initBody(t);
  if (obj) getEntityBody(t, obj);
  if (obj && obj->publish) condBody(t, obj);
  if (inter && inter->publish) condBody(t, inter);
  t.put("\n");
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

void generate(int kind, FedItem& item, FILE* f, int section) {
  if (item.isOff()) return;
  ItemText t{item, f, kind, hlaItemClass(&item), item.direction != 1, item.kind == 0,
             item.isPaired() != 0, hlaIdentifier(item.dataModelName.c_str())};
  switch (section) {
    case 0: preamble(t); break;
    case 1: declaration(t); break;
    case 3: bodies(t); break;
    default: break;
  }
}

}  // namespace

void genItemEvolved(Database&, FedItem& item, FILE* f, int section) { generate(3, item, f, section); }
void genItemPitch1516(Database&, FedItem& item, FILE* f, int section) { generate(1, item, f, section); }
void genItemMak1516(Database&, FedItem& item, FILE* f, int section) { generate(4, item, f, section); }
