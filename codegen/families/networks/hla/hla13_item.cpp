// HLA 1.3 federation item classes.
#include "codegen/families/networks/hla/hla13_item.h"

#include <cstring>

#include "codegen/families/networks/hla/hla13_text.h"
#include "codegen/families/networks/hla/hla_blocks.h"
#include "codegen/families/networks/hla/hla_mapping.h"
#include "core/strings.h"

using namespace hla13;

namespace {

const char* kSeparator = "//**********************************\n";

struct ItemText {
  FedItem& item;
  FILE* f;
  bool mak;
  std::string cls;       // "FedP_Radar"
  bool publisher;        // direction 0
  bool objectItem;       // item kind 0
  SomEntry* obj;         // active object class, or null
  SomEntry* inter;       // active interaction class, or null
  std::string model;     // data-model type ("" when none)

  ItemText(FedItem& i, FILE* out, bool isMak)
      : item(i), f(out), mak(isMak), cls(hlaItemClass(&i)), publisher(i.direction == 0),
        objectItem(i.kind == 0), obj(i.findActiveObject()), inter(i.findActiveInteraction()),
        model(i.isPaired() ? ident(i.dataModelName.c_str()) : "") {}

  const char* c() const { return cls.c_str(); }
  // The entries of the item in order.
  int count() const { return item.entryCount(); }
  SomEntry* at(int i) const { return item.entry(i); }

  void section0();
  void section1();
  void section3();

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
  void flush() {
    genPut(f, genReplace(genFormatted([](FILE* out) { flushPendingBlocks(out); }).c_str(), "if (monitor) traceIt(2);",
                         "if (cv_rtc->doMonitor(EE_HLA)) traceIt(2);"));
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

void ItemText::section0() {
  genPut(f, item.getInclude());
  genPut(f, "\n\n");
}

void ItemText::section1() {
  genPrint(f, "\n\n//==================================\nclass %s : public Cv_FedItem\n{\n  public:\n\n", c());
  genPrint(f, "    %s() : Cv_FedItem(0), handle(0) { init(INIT, NULL); } \n", c());
  genPrint(f, "    %s(int id) : Cv_FedItem(id) {}  \n", c());
  genPrint(f, "    ~%s() { init(CLEAN, NULL); } \n\n", c());
  // The engine's item base answers init, start, react, subscribe and focusOn with an int.
  genPut(f, "    int  init(int _phase, MData*) override;\n"
            "    int  start() override;\n"
            "    int  tic() override;\n"
            "    int  react(Event* evt) override { setEvent(evt); tic(); clearEvent(); return 0; }\n"
            "    int  subscribe(int, void*) override;\n"
            "    int  focusOn(int, void*) override;\n"
            "    void store(Cv_Entity*, void* =NULL);\n"
            "    void store(RTI::ObjectHandle, Cv_Entity*, void*);\n");
  if (publisher)
    genPut(f, "    void registerObject(char* class_name, char* instance_name, Cv_Entity*, void* =NULL);\n"
              "    void unregisterObject(RTI::ObjectHandle const& theObject);\n");
  genPut(f, "    void setUserData(UsrInterface*) override;\n"
            "    void remove(Cv_Entity*) override;\n"
            "    int  remove(RTI::ObjectHandle const& theObject); \n\n");
  if (obj)
    genPut(f, "    Array<ObjectHandleData>& getHandles(); \n"
              "    ObjectHandleData* getHandle(int); \n\n"
              "    Array<Cv_Entity>& getEntities(); \n"
              "    Cv_Entity* getEntity(int); \n\n");
  if (!publisher && objectItem)
    genPut(f, "    Cv_Entity* discover(RTI::ObjectHandle const& theObject, \n"
              "                        RTI::ObjectClassHandle const& theObjectClass, \n"
              "                        char* theObjectInstanceName); \n\n");
  genPut(f, "  public: \n    Net* net(); \n    Scenario* scen(); \n\n  private: \n"
            "    char* objectInstanceName; \n    RTI::ObjectHandle* handle; \n");
  if (obj && obj->publish) genPrint(f, "    int %s_Cond();\n", ident(obj->name).c_str());
  if (inter && inter->publish) genPrint(f, "    int %s_Cond();\n", ident(inter->name).c_str());
  if (inter) genPrint(f, "    %s* %s;\n", holder(inter).c_str(), member(inter).c_str());
  if (obj) genPrint(f, "    %s* %s;\n", holder(obj).c_str(), member(obj).c_str());
  genPut(f, item.getVariables());
  if (!model.empty()) {
    genPrint(f, "    union { \n       %s* dmodel;  // points to Entity DataModel\n", model.c_str());
    genPrint(f, "       %s* local;   // old alias - deprecated, use dmodel\n    }; \n", model.c_str());
    genPrint(f, "    %s  rti_data;   // used when no entity attached\n", model.c_str());
  }
  genPut(f, "}; \n\n");
  genPrint(f, "inline Net* %s::net() { return (Net*)Cv_Base::network; } \n", c());
  genPrint(f, "inline void %s::store(Cv_Entity* ent, void* ptr) { store(handle?*handle:0, ent, ptr); } \n", c());
  genPrint(f, "inline Scenario* %s::scen() { return (Scenario*)cvCurrentScenario; } \n", c());
  if (obj) {
    const std::string m = member(obj);
    genPrint(f, "inline Array<ObjectHandleData>& %s::getHandles() { return %s->instances.list; } \n", c(), m.c_str());
    genPrint(f, "inline ObjectHandleData* %s::getHandle(int i) { return %s->instances[i]; } \n", c(), m.c_str());
    genPrint(f, "inline Array<Cv_Entity>& %s::getEntities() { return *getUsedByList(); } \n", c());
  }
}

void ItemText::start() {
  genPut(f, kSeparator);
  genPrint(f, "int %s::start()\n{\n", c());
  for (int i = 0; i < count(); i++) {
    SomEntry* e = at(i);
    if (!e->active || !e->isClass()) continue;
    genPrint(f, "   if (cv_amb) { \n      addHdl(cv_amb->%s.Id);\n   } \n", member(e).c_str());
  }
  genPut(f, "   return 0;\n}\n\n");
}

void ItemText::init() {
  genPut(f, kSeparator);
  genPrint(f, "int %s::init(int _phase, MData* _mdata)\n{\n", c());
  genPut(f, "   (void) _phase; (void) _mdata;\n   scenario = cvCurrentScenario;\n\n");
  genPut(f, genExpand(item.getInit()));
  for (int i = 0; i < count(); i++) {
    SomEntry* e = at(i);
    if (!e->active || !e->isClass()) continue;
    const std::string m = member(e);
    genPrint(f, "   if (cv_amb) %s = &(cv_amb->%s);\n   else %s = NULL;\n", m.c_str(), m.c_str(), m.c_str());
  }
  if (publisher && objectItem && !model.empty()) genPut(f, "   local = NULL; \n");
  genPut(f, "   return 0;\n}\n\n");
}

void ItemText::getEntity() {
  if (!obj) return;
  genPut(f, "\n");
  genPut(f, kSeparator);
  genPrint(f, "Cv_Entity* %s::getEntity(int i) \n{ \n", c());
  genPut(f, "   Cv_Entity* ent = getUsedByList()->get(i); \n   // let's retreive the associated handle \n");
  genPrint(f, "   %s->instances.getHandle(ent); \n   return ent; \n}\n\n", member(obj).c_str());
}

void ItemText::conditions() {
  for (SomEntry* e : {obj, inter}) {
    if (!e || !e->publish) continue;
    genPut(f, kSeparator);
    genPrint(f, "int %s::%s_Cond()\n{\n", c(), ident(e->name).c_str());
    genPut(f, genExpand(sectionText(e, SomEntry::Code).c_str()));
    genPut(f, "   return PROCEED;\n}\n");
  }
  genPut(f, "\n");
}

void ItemText::tic() {
  genPut(f, kSeparator);
  genPrint(f, "int %s::tic()\n{\n  int _act;\n\n", c());
  if (publisher) {
    // A join refused leaves the engine without a federate: it runs on, sending nothing.
    genPut(f, "  if (!cv_amb) return AGAIN; // no federate\n\n");
    pendingBlocks().clear();
    bool open = false;
    auto close = [&]() {
      if (!open) return;
      genPut(f, objectItem ? "    if (_act == PROCEED) break; // No need to cycle\n  } // while... \n\n"
                           : "  } // if... \n\n");
      open = false;
    };
    for (int p = 0; p < count(); p++) {
      SomEntry* e = at(p);
      if (!e->active) continue;
      if (isTopLevel(e)) {
        if (p > 0) {
          flush();
          close();
        }
        const std::string n = ident(e->name);
        if (objectItem)
          genPrint(f, "  while ((_act = %s_Cond())) { // PROCEED|SKIP|CONTINUE == %s ==\n  if (_act == SKIP) continue;\n",
                   n.c_str(), note(e->name).c_str());
        else
          genPrint(f, "  _act = %s_Cond();\n  if (_act && _act != SKIP) { // PROCEED|CONTINUE == %s ==\n", n.c_str(),
                   note(e->name).c_str());
        open = true;
      }
      p = genHla13SendBlock(&item, e, p);
    }
    flush();
    if (count() > 0) close();
  }
  genPut(f, "  return AGAIN; \n}\n\n\n");
}

void ItemText::setUserData() {
  genPut(f, kSeparator);
  genPrint(f, "void %s::setUserData(UsrInterface* udata)\n{\n", c());
  // The engine's interface set: its one interface, none when the item has no values.
  genPut(f, "  CInterface* intfc = udata? udata->get(\"\"): NULL; \n  if (!intfc || !cv_amb) return; \n  int nb = 0; \n"
            "  const char* value; \n\n");
  if (publisher) {
    for (int p = 0; p < count(); p++) {
      SomEntry* e = at(p);
      if (isTopLevel(e) && p > 0) flushPendingBlocks(f);
      p = genHla13UserDataBlock(f, &item, e, p);
    }
    flushPendingBlocks(f);
  }
  genPut(f, "\n}\n\n");
}

void ItemText::focusOn() {
  genPut(f, kSeparator);
  genPrint(f, "int %s::focusOn(int id, void* theObject)\n{\n", c());
  if (!publisher) {
    genPut(f, "   entity = NULL; \n   handle = (RTI::ObjectHandle*) theObject; \n");
    for (int i = 0; i < count(); i++) {
      SomEntry* e = at(i);
      if (!e->active || !isObject(e)) continue;
      genPrint(f, "   entity = %s->instances.getEntity(*handle);\n", member(e).c_str());
      genPut(f, "   if (!entity) {\n      ObjInstDesc* desc = cv_amb->getDesc(*handle); \n"
                "      if (desc) entity = discover(desc->objectHandle, desc->objectClass, desc->objectName); \n"
                "   }\n   if (!entity) {\n");
      // The object handle's number, not the pointer's.
      genPrint(f, "      printf(\"%s::focusOn(%%d,%%d) failed to retreive Entity!\\n\", (int)id, (int)*handle);\n", c());
      genPut(f, "   }\n");
      if (!model.empty() && objectItem) {
        genPrint(f, "   local = entity? (%s*)entity->findDataModel(\"%s\"): NULL;\n", model.c_str(),
                 lit(item.dataModelName.c_str()).c_str());
        // The entity is tested first: without one the line above has already been printed.
        genPut(f, "   if (entity && !local) {\n");
        genPrint(f,
                 "      printf(\"%s::focusOn(%%d,%%d) cannot find Model \\\"%s\\\" for Entity: %%s\\n\", (int)id, "
                 "(int)*handle, entity->getName());\n",
                 c(), fmtLit(item.dataModelName.c_str()).c_str());
        genPut(f, "   }\n");
      }
    }
  }
  genPut(f, "   return 0;\n}\n\n");
}

void ItemText::store() {
  genPut(f, kSeparator);
  genPrint(f, "void %s::store(RTI::ObjectHandle handle, Cv_Entity* entity, void* ptr)\n{\n", c());
  if (!publisher) {
    for (int i = 0; i < count(); i++) {
      SomEntry* e = at(i);
      if (!e->active || !isObject(e)) continue;
      genPrint(f, "   if (handle && entity) {\n      %s->instances.pair(handle, entity, ptr);\n", member(e).c_str());
      genPut(f, "      if (entity) entity->setExternal(0);\n   }\n");
      genPrint(f,
               "   else printf(\"%s::store(%%d, %%s) failed!\\n\", (int) handle, entity? entity->getName(): \"null\");\n",
               c());
    }
  }
  genPut(f, "}\n\n");
}

void ItemText::removeEntity() {
  genPut(f, kSeparator);
  genPrint(f, "void %s::remove(Cv_Entity* entity)\n{\n", c());
  if (publisher) {
    bool any = false;
    for (int i = 0; i < count(); i++) {
      SomEntry* e = at(i);
      if (!e->active || !isObject(e)) continue;
      if (!any) genPut(f, "   if (!cv_amb) return; // no federate\n");
      any = true;
      const std::string mm = member(e);
      const char* m = mm.c_str();
      genPrint(f, "   // %s\n   for (int i=0; i<%s->instances.nb(); i++) {\n", note(e->name).c_str(), m);
      genPrint(f, "      Cv_Entity* ent = %s->instances[i]->ent; \n      if (ent == entity) { \n", m);
      genPrint(f, "         Cv_FedItem::del(entity); \n         Cv_FedItem::remove(%s->instances[i]->hdl); \n", m);
      genPrint(f, "         cv_amb->_rtiAmbassador.deleteObjectInstance(%s->instances[i]->hdl, 0); \n", m);
      genPrint(f, "         %s->instances.del(i); \n         i--; \n      } \n   } \n", m);
    }
  }
  genPut(f, "}\n\n");
}

void ItemText::registration() {
  if (!publisher) return;
  genPut(f, kSeparator);
  genPrint(f, "void %s::registerObject(char* cname, char* name, Cv_Entity* ent, void* data)\n{\n", c());
  genPut(f, "   if (cv_amb && cv_amb->registerObject(cname, name, ent, data)) { \n      if (ent) add(ent); \n   }\n}\n\n");
  if (!obj) return;
  genPut(f, kSeparator);
  genPrint(f, "void %s::unregisterObject(RTI::ObjectHandle const& theObject)\n{\n", c());
  genPut(f, "   if (!cv_amb) return; // no federate\n");
  genPut(f, "   Cv_FedItem::remove(theObject); \n   cv_amb->_rtiAmbassador.deleteObjectInstance(theObject, 0); \n"
            "   printf(\"Unregistering object(%d)\\n\", (int)theObject);\n");
  // By the handle: a plain handle would pick the overload taking an index.
  genPrint(f, "   %s->instances.del((RTI::ObjectHandle&)theObject); \n}\n\n", member(obj).c_str());
}

void ItemText::subscribe() {
  genPut(f, kSeparator);
  genPrint(f, "int %s::subscribe(int id, void* items)\n{\n", c());
  if (!publisher) {
    genPut(f, mak ? "   VariableLengthData& value = *(VariableLengthData*)items;\n\n"
                  : "   ParameterValue& value = *(ParameterValue*)items;\n\n");
    for (int i = 0; i < count(); i++) {
      SomEntry* e = at(i);
      if (!e->active) continue;
      genPrint(f, "   if (id == %d) { // %s::%s\n", e->id, note(e->scope.c_str()).c_str(), note(e->name).c_str());
      if (i == 0) genPut(f, "      char* _userTag = (char*) items;\n");
      if (hlaPrintsValues(&item)) {
        genPrint(f, "      puts(\"%s::%s\");\n", lit(e->scope.c_str()).c_str(), lit(e->name).c_str());
        genPrint(f, "      if (fout) fprintf(fout, \"%s::%s\\n\");\n", fmtLit(e->scope.c_str()).c_str(),
                 fmtLit(e->name).c_str());
      }
      genPut(f, genExpand(codeStripComments(sectionText(e, SomEntry::Code).c_str()).c_str()));
      genPut(f, "      if (cv_rtc->doMonitor(EE_HLA)) traceIt(2);\n      return 0;\n   }\n");
    }
  }
  genPut(f, "   return 0;\n}\n\n");
}

void ItemText::discover() {
  if (publisher || !objectItem) return;
  genPut(f, kSeparator);
  genPrint(f, "Cv_Entity* %s::discover(RTI::ObjectHandle const& theObject, \n", c());
  genPut(f, "          RTI::ObjectClassHandle const& theObjectClass, \n          char* theObjectInstanceName)\n{\n");
  // The name the item keeps is the ambassador's copy: the RTI's text and the pooled early
  // discovery's are gone once the discovery is over.
  genPut(f, "   handle = (RTI::ObjectHandle*) &theObject;\n"
            "   cv_amb->pair(theObject, theObjectClass, theObjectInstanceName); \n"
            "   ObjInstDesc* _known = cv_amb->getDesc(theObject); \n"
            "   objectInstanceName = _known? _known->objectName: theObjectInstanceName;\n\n"
            "   Cv_Entity* entity = NULL;\n   char* profile = NULL; \n");
  if (!model.empty()) genPut(f, "   local = NULL;\n");
  genPut(f, "   cv_amb->_discovering = true;\n");
  if (item.paired) {
    for (int i = 0; i < count(); i++) {
      SomEntry* e = at(i);
      if (!e->active || !isObject(e)) continue;
      genPrint(f, "   //%s\n   if (theObjectClass == cv_amb->%s.Id) {\n", note(e->name).c_str(), member(e).c_str());
      genPut(f, genExpand(sectionText(e, SomEntry::Discover).c_str()));
      genPut(f, "\n      if (!entity) {  \n         if (profile && scenario->findCatalog(profile)) {  \n"
                "         entity = new Entity(profile, objectInstanceName);  \n         }  \n"
                "         else if (scenario->findCatalog(\"default\")) {  \n"
                "         entity = new Entity(\"default\", objectInstanceName);  \n         }  \n");
      if (!model.empty())
        genPrint(f, "         local = entity? (%s*)entity->findDataModel(\"%s\"): NULL;\n", model.c_str(),
                 lit(item.dataModelName.c_str()).c_str());
      // No catalog entry gave an entity: nothing to add or pair.
      genPut(f, "         if (entity) add(entity);  \n         if (entity) store(entity); \n      }\n   }\n");
    }
  }
  genPut(f, "\n   cv_amb->_discovering = false;\n   return entity;\n}\n\n");
}

void ItemText::removeHandle() {
  genPut(f, kSeparator);
  genPrint(f, "int %s::remove(RTI::ObjectHandle const& theObject) \n{\n", c());
  if (!publisher || mak) {
    for (int i = 0; i < count(); i++) {
      SomEntry* e = at(i);
      if (!e->active || !isObject(e)) continue;
      const std::string mm = member(e);
      const char* m = mm.c_str();
      genPrint(f, "   //%s\n", note(e->name).c_str());
      genPrint(f, "\n   if (%s && %s->instances.has((RTI::ObjectHandle&)theObject)) { \n", m, m);
      genPrint(f, "        Entity* entity = (Entity*) %s->instances.getEntity((RTI::ObjectHandle&)theObject); \n", m);
      const std::string text = genExpand(sectionText(e, SomEntry::Remove).c_str());
      genPut(f, text);
      if (item.paired && !std::strstr(text.c_str(), "entity->remove();") &&
          !strFind("entity->remove();", text.c_str(), 0))
        genPut(f, "        if (entity) entity->remove();\n");
      genPrint(f, "\n        %s->instances.del((RTI::ObjectHandle&)theObject); \n        return 1;\n   }\n", m);
    }
  }
  genPut(f, "\n   return 0;\n}\n\n");
}

void ItemText::section3() {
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

void generate(FedItem& item, FILE* f, int section, bool mak) {
  if (item.isOff()) return;
  ItemText t(item, f, mak);
  switch (section) {
    case 0: t.section0(); break;
    case 1: t.section1(); break;
    case 3: t.section3(); break;
    default: break;
  }
}

}  // namespace

void genHla13Item(Database&, FedItem& item, FILE* f, int section) { generate(item, f, section, false); }

void genMak13Item(Database&, FedItem& item, FILE* f, int section) { generate(item, f, section, true); }
