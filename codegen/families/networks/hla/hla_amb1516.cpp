// The federate ambassador of the IEEE 1516 kinds (3, 1, 4).
#include "codegen/families/networks/hla/hla_amb1516.h"

#include <string>

#include "codegen/driver/gen_families.h"
#include "codegen/text/gen_out.h"
#include "codegen/families/networks/hla/hla_mapping.h"
#include "codegen/families/networks/hla/hla_names.h"
#include "codegen/families/networks/hla/hla_text.h"
#include "database/database.h"
#include "networks/fed_item.h"
#include "networks/fed_list.h"
#include "networks/hla_def.h"

using namespace hlatext;

namespace {

const char* const kSep = "//**********************************\n";
// How long a wait of the generated federate lasts at most, in seconds of the wall clock.
const int kWaitSeconds = 30;
// How many names a refused reservation tries before it gives up.
const int kReserveTries = 5;

enum Mode { ConnectMode, RegionsMode, PubSubMode, SynchroMode, RuntimeMode, DisconnectMode };

struct Amb {
  Database& db;
  FedList& hla;
  FILE* f;
  int kind;
  const Vocabulary& v;

  HlaDef& def() const { return hla.def; }
  void put(const std::string& s) const { genPut(f, s); }
  void sep() const { put(kSep); }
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

std::string holder(const SomEntry* e) {
  return hlaHolderMember(hlaHolderLetter(e), e->kind == SOM_ObjectClass, e->name);
}
std::string holderType(const SomEntry* e) {
  return hlaHolderType(hlaHolderLetter(e), e->kind == SOM_ObjectClass, e->name);
}
// A section text without its comments.
std::string stripped(const char* text) { return codeStripComments(text ? text : ""); }

bool admitted(const SomEntry* e) { return e->active || (e->used && e->owner && e->owner->direction == 1); }
bool followedBy(FedList& hla, int i, int memberKind) {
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
std::string prefixOf(FedItem* item) { return hlaPrefixesNames(item) && item->name ? item->name : ""; }
bool entityBased(FedItem* item) { return item->paired != 0; }

// ---- the mode lines ------------------------------------------------------------------------

// The body of a method that user code can take over: the hook first (mode 0), the hook's
// result last (1), the hook alone (2) or no hook (3 and others).
template <class Body>
void modeBody(const Amb& a, Mode m, const char* hook, const char* firstLine, const char* mode1Return,
              const char* mode2Return, const char* defaultReturn, Body body) {
  const int mode = a.mode(m);
  if (mode == 2) {
    a.put(mode2Return);
    return;
  }
  if (mode == 0) a.put(format(firstLine, hook));
  body();
  a.put(mode == 1 ? mode1Return : defaultReturn);
}

// ---- section 1 -------------------------------------------------------------------------------

void holders(const Amb& a) {
  FedList& hla = a.hla;
  a.put("typedef struct { \n    ObjectInstanceHandle hdl; \n    Cv_Entity* ent; \n    void*      ptr; \n"
        "} ObjectHandleData; \n\n");
  a.put("class BaseSom { \n   public: \n      BaseSom(): last(-1) {}; \n\n"
        "      int  nb(); \n      void del(int i); \n      void release(); \n      void clean(); \n"
        "      int  has(ObjectInstanceHandle const& ohdl); \n"
        "      int  del(ObjectInstanceHandle const& ohdl); \n"
        "      ObjectInstanceHandle& pair(ObjectInstanceHandle const& ohdl, Cv_Entity* entity, void* ptr =NULL); \n"
        "      ObjectInstanceHandle& getHandle(); \n"
        "      ObjectInstanceHandle& getHandle(Cv_Entity* ent); \n"
        "      Cv_Entity* getEntity(ObjectInstanceHandle const& ohdl); \n"
        "      ObjectHandleData* get(ObjectInstanceHandle const& ohdl); \n"
        "      ObjectHandleData* operator[](int i); \n\n"
        "      DArray<ObjectHandleData> list; \n\n   private: \n      int last; \n}; \n\n");
  a.put("inline ObjectHandleData* BaseSom::operator[](int i) { last = i; return list[i]; } \n"
        "inline void BaseSom::del(int i) { list.delElem(i, MDELETE); } \n"
        "inline void BaseSom::clean() { list.clean(MDELETE); } \n"
        "inline int  BaseSom::nb() { return list.nbElem(); } \n\n");
  a.put("/* Som_def\n");
  for (int i = 0; i < hla.classCount(); i++) {
    SomEntry* e = hla.classEntry(i);
    const char p = e->publish ? 'p' : ' ', s = e->subscribe ? 's' : ' ';
    const std::string scope = cmt(e->scope.c_str()), name = cmt(e->name);
    if (e->kind == SOM_ObjectClass && e->active) a.put(format("O %s::%s (%c,%c)\n", scope.c_str(), name.c_str(), p, s));
    if (e->kind == SOM_Attribute && e->active) a.put(format("+++ A %s::%s (%c,%c)\n", scope.c_str(), name.c_str(), p, s));
    if (e->kind == SOM_Interaction) a.put(format("I %s::%s (%c,%c)\n", scope.c_str(), name.c_str(), p, s));
    if (e->kind == SOM_Parameter) a.put(format("+++ P %s::%s (%c,%c)\n", scope.c_str(), name.c_str(), p, s));
  }
  a.put("*/\n\n");
  a.put("// Interaction Class Handle \n");
  for (int i = 0; i < hla.classCount(); i++) {
    SomEntry* e = hla.classEntry(i);
    if (e->kind != SOM_Interaction) continue;
    a.put("typedef struct {\n   InteractionClassHandle Id;\n");
    int j = i + 1;
    for (; j < hla.classCount() && hla.classEntry(j)->kind == SOM_Parameter; j++)
      if (admitted(hla.classEntry(j))) a.put(format("   ParameterHandle %s;\n", hlaMemberId(hla.classEntry(j)->name).c_str()));
    i = j - 1;
    a.put(format("} %s;\n\n", holderType(e).c_str()));
  }
  a.put("// Object Class Handle \n");
  for (int i = 0; i < hla.classCount(); i++) {
    SomEntry* e = hla.classEntry(i);
    if (e->kind != SOM_ObjectClass || !e->active) continue;
    a.put("typedef struct {\n   ObjectClassHandle Id; \n");
    int j = i + 1;
    for (; j < hla.classCount() && hla.classEntry(j)->kind == SOM_Attribute; j++)
      if (admitted(hla.classEntry(j))) a.put(format("   AttributeHandle %s;\n", hlaMemberId(hla.classEntry(j)->name).c_str()));
    i = j - 1;
    a.put(format("   BaseSom instances; \n} %s;\n\n", holderType(e).c_str()));
  }
  a.put("typedef struct { \n   ObjectInstanceHandle objectHandle; \n   ObjectClassHandle objectClass; \n"
        "   std::wstring objectName; \n} ObjInstDesc;   \n\n");
}

void classDeclaration(const Amb& a) {
  FedList& hla = a.hla;
  const std::string tag = a.v.tag;
  a.put("//==================================\nclass CorvaneAmbassador : public BaseFederateAmbassador \n{ \n");
  a.put("   public: \n      CorvaneAmbassador(); \n      ~CorvaneAmbassador() { clean(); } \n\n");
  a.put("      // public API  \n      int  connect(); \n      int  synchronize(); \n      int  createRegions(); \n"
        "      int  requestUpdates(); \n      int  publishSubscribe(); \n      int  registerObjects(); \n"
        "      int  registerLateObjects(); \n"
        "      const char* buildEntityName(Cv_Entity* ent, const char* prefix); \n"
        "      int  registerObject(std::wstring cname, std::wstring oname, Cv_Entity* ent, void* ptr =NULL); \n"
        "      int  registerObject(Cv_FedItem* fed, Cv_Entity* ent, void* ptr =NULL); \n"
        "      void registerInstance(ObjectInstanceHandle const& theObject, ObjectClassHandle const& theObjectClass, \n"
        "                            std::wstring const& theObjectInstanceName); \n"
        "      void registerLateInstances(); \n      int  exportEntity(Cv_Entity* entity); \n"
        "      void pair(ObjectInstanceHandle const& theObject, ObjectClassHandle const& theObjectClass, \n"
        "                std::wstring const& theObjectInstanceName); \n"
        "      void del(ObjectInstanceHandle const& theObject); \n");
  a.put(format("      %s constructTag(const char* str); \n      %s constructTag(Cv_Entity* entity); \n",
               tag.c_str(), tag.c_str()));
  a.put("      ObjInstDesc* getDesc(ObjectInstanceHandle const& theObject); \n"
        "      ObjInstDesc* getDesc(const char* name); \n"
        "      ObjectHandleData* retreiveData(ObjectInstanceHandle const& handle); \n"
        "      void inform(const char* msg); \n      int  runtime(); \n      int  disconnect(); \n      void clean(); \n\n");
  a.put("      // automatic API  \n      void publish(int, int); \n"
        "      void sendInteraction(int fid, int pid, ParameterHandleValueMap& parameters); \n"
        "      void updateObject(int fid, int pid, Cv_Entity* entity, AttributeHandleValueMap& attributes); \n"
        "      void _discoverObjectInstance(ObjectInstanceHandle const& theObject, ObjectClassHandle const& theObjectClass, \n"
        "                                   std::wstring const& theObjectInstanceName); \n"
        "      void _removeObjectInstance(ObjectInstanceHandle const& theObject); \n");
  if (a.pitch())
    a.put("      void _attributesInScope(ObjectInstanceHandle const& theObject, std::auto_ptr< AttributeHandleSet > theAttributes); \n"
          "      void _attributesOutOfScope(ObjectInstanceHandle const& theObject, std::auto_ptr< AttributeHandleSet > theAttributes); \n");
  else if (a.mak())
    a.put("      void _attributesInScope(ObjectInstanceHandle theObject, AttributeHandleSet const& theAttributes); \n"
          "      void _attributesOutOfScope(ObjectInstanceHandle theObject, AttributeHandleSet const& theAttributes); \n");
  else
    a.put("      void _attributesInScope(ObjectInstanceHandle const& theObject, AttributeHandleSet const& theAttributes); \n"
          "      void _attributesOutOfScope(ObjectInstanceHandle const& theObject, AttributeHandleSet const& theAttributes); \n");
  a.put("      void _timeAdvanceGrant(LogicalTime const& theTime); \n"
        "      void _timeRegulationEnabled(LogicalTime const& theTime); \n"
        "      void _timeConstrainedEnabled(LogicalTime const& theTime); \n"
        "      void _objectInstanceNameReservationSucceeded(std::wstring const& theObjectInstanceName); \n"
        "      void _objectInstanceNameReservationFailed(std::wstring const& theObjectInstanceName); \n"
        "      void _synchronizationPointRegistrationSucceeded(std::wstring const& label); \n");
  a.put(format("      void _synchronizationPointRegistrationFailed(std::wstring const& label, %s reason); \n",
               a.evolved() ? "SynchronizationPointFailureReason" : "SynchronizationFailureReason"));
  a.put(format("      void _announceSynchronizationPoint(std::wstring const& label, %s const& theUserSuppliedTag); \n",
               tag.c_str()));
  a.put("      void _federationSynchronized(std::wstring const& label); \n"
        "      void timeAdvanceRequest(LogicalTime& time); \n"
        "      void setTimeRegulation(bool); \n      void setTimeConstrained(bool); \n"
        "      int  callForSyncPoint(const char*); // master call first   \n"
        "      int  waitForSyncPoint(); // all federates call  \n\n");
  a.put("   private: \n      int  usrConnect(); \n      int  usrSynchronize(); \n      int  usrCreateRegions(); \n"
        "      int  usrPublishSubscribe(); \n      int  usrRuntime(); \n      int  usrDisconnect(); \n"
        "      char* makeUniq(const char* str); \n\n      // Based-entity FedItem register functions\n");
  for (int i = 0; i < hla.items.nbElem(); i++) {
    FedItem* item = hla.item(i);
    if (!item->isOff() && entityBased(item) && item->direction == 0)
      a.put(format("      Cv_Entity* tryWith_%s(Cv_Entity*);\n", hlaIdentifier(item->name).c_str()));
  }
  a.put("\n   public: \n");
  const char* tagName = a.evolved() ? "theVariableLengthData" : "theUserSuppliedTag";
  if (a.pitch())
    a.put(format("      void _receiveInteraction(InteractionClassHandle const& theInteraction, \n"
                 "                               ParameterHandleValueMap* theParameterValues, \n"
                 "                               UserSuppliedTag const& %s); \n"
                 "      void _reflectAttributeValues(ObjectInstanceHandle const& theObject, \n"
                 "                                   AttributeHandleValueMap* theAttributeValues, \n"
                 "                                   UserSuppliedTag const& %s); \n\n", tagName, tagName));
  else
    a.put(format("      void _receiveInteraction(InteractionClassHandle const& theInteraction, \n"
                 "                               ParameterHandleValueMap const& theParameterValues, \n"
                 "                               VariableLengthData const& %s); \n"
                 "      void _reflectAttributeValues(ObjectInstanceHandle const& theObject, \n"
                 "                                   AttributeHandleValueMap const& theAttributeValues, \n"
                 "                                   VariableLengthData const& %s); \n\n", tagName, tagName));
  a.put("   private: \n      long fed_id; \n      int  _tkcpt; \n      bool _hfed; \n"
        "      ObjectInstanceHandle _Fed; \n      ObjectClassHandle _CFed; \n      AttributeHandle _FedHost; \n"
        "      DArray<ObjInstDesc> allHandles; \n      DArray<ObjInstDesc> earlyDiscover; \n\n");
  a.put("   public: \n");
  if (!a.mak()) a.put("      int  _enabled; \n");
  a.put("      bool _busy; \n      bool _joined; \n      bool _discovering; \n      bool _bIsTimeGranted; \n"
        "      bool _timeRegulating; \n      bool _timeConstrained; \n");
  if (a.mak()) a.put("      int  _enabled; \n");
  a.put("      int  _reserveOk; \n      int  _numberOfFederates; \n      int  _syncPointOk; \n"
        "      int  _synchronized; \n      int  _insideReflect; \n      char _fedname[30]; \n"
        "      RegionHandleSet _userRegion; \n      AttributeHandleSetRegionHandleSetPairVector _regionHandleSet; \n\n");
  a.put(a.evolved() && standardRti()
            ? "       Cv_CycleRate             _tick; \n       std::unique_ptr<RTIambassador> _rtiAmbassador; \n"
            : "       Cv_CycleRate             _tick; \n       auto_ptr<RTIambassador>  _rtiAmbassador; \n");
  if (a.evolved())
    a.put("       HLAinteger64TimeFactory  _myTimeFactory; \n       HLAinteger64Time         _rtiTime;  \n"
          "       HLAinteger64Interval     _lookahead; \n\n");
  else if (a.pitch())
    a.put("       LogicalTimeDoubleFactory _myTimeFactory; \n       LogicalTimeDouble        _rtiTime;  \n"
          "       LogicalTimeIntervalDouble _lookahead; \n       LogicalTimeIntervalFactoryDouble _myIntervalFactory; \n\n");
  else
    a.put("       LogicalTimeFactoryImpl   _myTimeFactory; \n       LogicalTimeImpl          _rtiTime;  \n"
          "       LogicalTimeIntervalImpl  _lookahead; \n\n");
  a.put("       // Interactions  \n");
  for (int i = 0; i < hla.classCount(); i++) {
    SomEntry* e = hla.classEntry(i);
    if (e->kind == SOM_Interaction) a.put(format("       %s %s; \n", holderType(e).c_str(), holder(e).c_str()));
  }
  a.put("       // Objects  \n");
  for (int i = 0; i < hla.classCount(); i++) {
    SomEntry* e = hla.classEntry(i);
    if (e->kind == SOM_ObjectClass && e->active) a.put(format("       %s %s; \n", holderType(e).c_str(), holder(e).c_str()));
  }
  a.put("}; \n");
}

void section1(const Amb& a) {
  a.put("#include <cv_hla_federate.h>\n");
  a.put("//==================================\n#include <sstream> \n#include <sstream>\n\n"
        "#ifdef _WIN32 \n#include <io.h> \n#include <fcntl.h> \n#endif \n\n");
  if (a.mak())
    a.put("#include <RTI/logicalTimeFactoryImpl.h> \n#include <RTI/logicalTimeImpl.h> \n"
          "#include <RTI/logicalTimeIntervalImpl.h> \n#include <RTI/encoding/BasicDataElements.h>\n\n");
  a.put("// User definitions for RTI\n");
  a.put(a.sectionText(FedList::Define, FedList::defaultDefineCode()));
  if (a.evolved()) a.put("#include \"logicaltimedouble.h\"\n");
  a.put("\nusing namespace std;\n");
  a.put(a.evolved() ? "using namespace rti1516e;\n\n" : a.pitch() ? "using namespace RTI;\n\n" : "using namespace rti1516;\n\n");
  a.put("// Handle Data \n");
  holders(a);
  classDeclaration(a);
}

// ---- section 2: the handle holder ----------------------------------------------------------

void baseSomBodies(const Amb& a) {
  const std::string tag = a.pitch() ? "UserSuppliedTag" : "VariableLengthData";
  a.sep();
  a.put("void BaseSom::release() \n{ \n   for (int i=0; i<list.nbElem(); i++) { \n");
  a.put(format("      cv_amb->_rtiAmbassador->deleteObjectInstance(list[i]->hdl, %s(0,0)); \n", tag.c_str()));
  a.put("   } \n clean(); \n} \n\n");
  a.sep();
  a.put("int BaseSom::has(ObjectInstanceHandle const& ohdl) \n{ \n   for (int i=0; i<list.nbElem(); i++) { \n"
        "      if (list[i]->hdl == ohdl) return 1; \n   } \n   return 0; \n} \n\n");
  a.sep();
  a.put("int BaseSom::del(ObjectInstanceHandle const& ohdl) \n{ \n   cv_amb->del(ohdl); \n "
        "  for (int i=0; i<list.nbElem(); i++) { \n      if (list[i]->hdl == ohdl) { \n"
        "         list.delElem(i, MDELETE); \n         return 1; \n      } \n   } \n   return 0; \n} \n\n");
  a.sep();
  a.put("ObjectInstanceHandle& BaseSom::pair(ObjectInstanceHandle const& ohdl, Cv_Entity* entity, void* ptr) \n{ \n"
        "   for (int i=0; i<list.nbElem(); i++) { \n      if (list[i]->hdl == ohdl) { \n"
        "         list[i]->ent = entity; \n");
  a.put(format("         printf(\"Pairing update, Handle(%%d) -> %%s\\n\", %s, entity? entity->getName(): \"Null\"); \n",
               a.number("ohdl").c_str()));
  a.put("         return list[i]->hdl; \n      } \n   } \n // here, cannot pair, let's add it!\n"
        "   ObjectHandleData* data = new ObjectHandleData; \n   data->hdl = ohdl; \n   data->ent = entity; \n"
        "   data->ptr = ptr; \n   list.addElem(data); \n   last = list.nbElem()-1; \n");
  a.put(format("   if (entity) printf(\"Pairing Handle(%%d) -> %%s\\n\", %s, entity->getName()); \n",
               a.number("ohdl").c_str()));
  a.put("   return data->hdl; \n} \n\n");
  a.sep();
  a.put("Cv_Entity* BaseSom::getEntity(ObjectInstanceHandle const& ohdl) \n{ \n"
        "   for (last=0; last<list.nbElem(); last++) { \n      if (list[last]->hdl == ohdl) return list[last]->ent; \n   } \n");
  a.put(format("   printf(\"BaseSom::find(%%d) Handle not paired with an Entity!\\n\", %s); \n", a.number("ohdl").c_str()));
  a.put("   last = -1; \n   return NULL; \n} \n\n");
  const std::string byEntity =
      std::string(kSep) +
      "ObjectInstanceHandle& BaseSom::getHandle(Cv_Entity* ent) \n{ \n   static ObjectInstanceHandle empty; \n"
      "   for (last=0; last<list.nbElem(); last++) { \n      if (list[last]->ent == ent) return list[last]->hdl; \n   } \n"
      "   printf(\"BaseSom::find(%s) Entity not paired with an Handle!\\n\", ent? ent->getName(): \"Null\"); \n"
      "   last = -1; \n   return empty; \n} \n\n";
  const std::string atCursor =
      std::string(kSep) +
      "ObjectInstanceHandle& BaseSom::getHandle() \n{ \n   static ObjectInstanceHandle empty; \n"
      "   if (last > -1 && last < list.nbElem()) return list[last]->hdl; \n   return empty; \n} \n\n";
  if (a.mak()) a.put(atCursor + byEntity);
  else a.put(byEntity + atCursor);
  a.sep();
  a.put("ObjectHandleData* BaseSom::get(ObjectInstanceHandle const& ohdl) \n{ \n"
        "   for (int i=0; i<list.nbElem(); i++) { \n      if (list[i]->hdl == ohdl) return list[i]; \n   } \n"
        "   return NULL; \n} \n\n");
}

// ---- section 2: the entry points -----------------------------------------------------------

// The join and set-up of CorvaneAmbassadorInit (full) and of the starting case.
void joinLines(const Amb& a, const char* in, bool full) {
  a.put(format("%sputs(\"Joining Federation...\"); \n%sif (!cv_amb->connect()) {\n%s   CorvaneAmbassadorExit(); \n"
               "%s   puts(\"Cannot join!\"); \n%s} \n%selse { \n", in, in, in, in, in, in));
  if (full)
    a.put(format("%s   cv_amb->_tick.reset(%d, %d, true); \n"
                 "%s   cv_amb->_busy = true; \n", in, (int)a.def().rate.period, (int)a.def().rate.mode, in));
  a.put(format("%s   cv_amb->createRegions(); \n", in));
  // A class the RTI does not know: the federation is left (resigned) and the engine runs on
  // without a federate, as after a refused join.
  a.put(format("%s   if (!cv_amb->publishSubscribe()) { \n%s      puts(\"Cannot publish or subscribe: leaving the federation\"); \n"
               "%s      CorvaneAmbassadorExit(); \n%s      return; \n%s   } \n", in, in, in, in, in));
  for (const char* step : {"registerObjects", "synchronize", "requestUpdates"})
    a.put(format("%s   cv_amb->%s(); \n", in, step));
  if (full) a.put(format("%s   cv_amb->_busy = false; \n", in));
  a.put(format("%s} \n", in));
}

void entryPoints(const Amb& a) {
  FedList& hla = a.hla;
  const bool atStart = hla.joinAtStart != 0;  // join moment 1: when a run starts
  a.sep();
  a.put("void CorvaneAmbassadorInit() \n{ \n");
  if (!hla.hlaOff) {
    a.put("   if (!cv_amb) return; \n");
    if (!atStart) joinLines(a, "   ", true);
  }
  a.put("} \n\n");
  a.sep();
  a.put("void CorvaneAmbassadorReset() \n{ \n   if (!cv_amb) return;\n   cv_amb->registerLateInstances();\n"
        "   cv_amb->registerLateObjects();\n\n   // Time Management part \n   cv_amb->_rtiTime         = 0;\n");
  // Kind 3's integer time counts microseconds.
  if (a.evolved())
    a.put(format("   cv_amb->_lookahead       = hlaMicroseconds(%f);\n", (double)a.def().lookahead));
  else
    a.put(format("   cv_amb->_lookahead       = %f;\n", (double)a.def().lookahead));
  a.put("   cv_amb->_bIsTimeGranted  = true; \n\n   if (cv_amb->_enabled) { \n");
  if (a.def().timeConstrained) {
    if (hla.verbose) a.put("      puts(\"Requesting to be Time Constrained...\");  \n");
    a.put("      if (!cv_amb->_timeConstrained) cv_amb->setTimeConstrained(true);\n");
  }
  if (a.def().timeRegulating) {
    if (hla.verbose) a.put("      puts(\"Requesting to be Time Regulating...\");  \n");
    a.put("      if (!cv_amb->_timeRegulating) cv_amb->setTimeRegulation(true);\n");
  }
  a.put("   }\n} \n\n");
  a.sep();
  a.put("void CorvaneAmbassadorStop() \n{ \n   if (!cv_amb) return;\n   cv_amb->_syncPointOk     = -1; // undef\n"
        "   cv_amb->_synchronized    = -1; // undef\n   cv_amb->clean(); \n"
        "   if (cv_amb->_timeConstrained) cv_amb->setTimeConstrained(false); \n"
        "   if (cv_amb->_timeRegulating) cv_amb->setTimeRegulation(false); \n} \n\n");
  a.sep();
  a.put("void CorvaneAmbassadorReflect(int mode) \n{ \n   if (cv_amb) cv_amb->_insideReflect = mode;\n} \n\n");
  a.sep();
  a.put("void CorvaneAmbassadorState(int state) \n{ \n   switch (state) { \n      case RTC_Idle: \n      case RTC_Paused: \n"
        "         if (cv_amb && cv_amb->_enabled) cv_amb->_rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); \n"
        "         break; \n      case RTC_Starting: \n");
  if (atStart) {
    a.put("         if (!cv_amb) break; \n");
    joinLines(a, "         ", false);
    a.put("         CorvaneAmbassadorReset(); \n");
  }
  a.put("         break; \n");
  if (a.def().synchronize && a.def().master)
    a.put("      case RTC_Pausing: \n         //cv_amb->callForSyncPoint(\"_Pause\")\n         break; \n");
  a.put("      case RTC_Resuming: \n         break; \n      case RTC_Stopping: \n");
  for (int i = 0; i < hla.classCount(); i++) {
    SomEntry* e = hla.classEntry(i);
    if (e->kind == SOM_ObjectClass && e->active && e->subscribe)
      a.put(format("         if (cv_amb) cv_amb->%s.instances.clean();\n", holder(e).c_str()));
  }
  if (atStart) a.put("         puts(\"Leaving Federation...\"); \n         if (cv_amb) cv_amb->disconnect(); \n");
  a.put("         CorvaneAmbassadorStop(); \n         break; \n      default: \n         break; \n   } \n} \n\n");
  a.sep();
  a.put("void CorvaneAmbassadorExport(Cv_Entity* ent) \n{ \n"
        "   if (cv_amb && !cv_amb->_insideReflect) cv_amb->exportEntity(ent); \n} \n\n");
  a.sep();
  a.put("void CorvaneAmbassadorExit() \n{ \n");
  if (!hla.hlaOff) {
    if (!atStart) a.put("   if (!cv_amb) return; \n   puts(\"Leaving Federation...\"); \n   cv_amb->disconnect(); \n");
    a.put("   if (cv_amb) delete cv_amb; \n   puts(\"Federation left!\"); \n   cv_amb = NULL; \n");
  }
  a.put("} \n\n");
}

// ---- section 2: construction and connection ------------------------------------------------

void constructor(const Amb& a) {
  a.sep();
  a.put(a.evolved() ? "CorvaneAmbassador::CorvaneAmbassador(): \n   _lookahead(hlaMicroseconds(0.333)), _rtiTime(0), _syncPointOk(-1), _synchronized(-1), \n"
                    : "CorvaneAmbassador::CorvaneAmbassador(): \n   _lookahead(0.333), _rtiTime(0.0), _syncPointOk(-1), _synchronized(-1), \n");
  a.put("   _numberOfFederates(0), _timeConstrained(0), _timeRegulating(0), _insideReflect(0), \n"
        "   _discovering(0), _enabled(0), _joined(0), _tkcpt(1), _busy(0) \n{ \n} \n\n");
  a.sep();
  a.put("char* CorvaneAmbassador::makeUniq(const char* str) \n{ \n   char* ident = strGetNew((int)strlen(str)+10); \n"
        "   sprintf(ident, \"%s-%ld\", str, fed_id); \n   return ident; \n} \n\n");
  a.sep();
  a.put("void CorvaneAmbassador::clean() \n{ \n} \n\n");
}

// The joined name: the federate name, else the name, "-" and fed_id; filled with snprintf
// (a name longer than _fedname holds is cut, with a generation warning).
void joinedName(const Amb& a, const char* in) {
  const std::string name = hlaFederateName(a.db);
  const bool unchanged = a.hla.fixedName != 0;
  const size_t room = unchanged ? 29 : 25;
  if (name.size() > room)
    genNote(format("HLA: the federate name \"%s\" is longer than %d characters: the federate cuts it",
                   name.c_str(), (int)room));
  a.put(format("%ssnprintf(_fedname, sizeof _fedname, \"%%lld\", (long long)time(0)); \n", in));
  a.put(format("%sfed_id = atoi(_fedname+strlen(_fedname)-3); \n", in));
  if (unchanged) a.put(format("%ssnprintf(_fedname, sizeof _fedname, \"%%s\", \"%s\"); \n", in, lit(name).c_str()));
  else a.put(format("%ssnprintf(_fedname, sizeof _fedname, \"%s-%%ld\", fed_id); \n", in, pct(name.c_str()).c_str()));
}

void connectEvolved(const Amb& a) {
  HlaDef& d = a.def();
  const std::string fed = lit(d.federationName);
  a.put(format("   wstring host = L\"%s\"; \n   wstring port = L\"%d\"; \n   wstring name = L\"%s\"; \n",
               lit(d.rtiHost).c_str(), d.rtiPort, lit(d.crcName).c_str()));
  a.put(format("   vector<wstring> FOMmoduleUrls; \n   FOMmoduleUrls.push_back(L\"%s\"); \n",
               hlaFomReference(a.hla, 3).c_str()));
  a.put(standardRti() ? "   try { \n   std::unique_ptr<RTIambassadorFactory> rtiAmbassadorFactory (new RTIambassadorFactory()); \n"
                      : "   try { \n   auto_ptr <RTIambassadorFactory> rtiAmbassadorFactory (new RTIambassadorFactory()); \n");
  a.put("   _rtiAmbassador = rtiAmbassadorFactory->createRTIambassador(); \n"
        "   } catch (RTIinternalError&) { \n      puts(\"Unable to create RTI ambassador\"); \n      return 0; \n   } \n\n");
  a.put("   try { \n");
  if (standardRti()) {
    // The RTI's own address form, and callbacks only when the federate evokes them (its
    // waits and steps call evokeMultipleCallbacks).
    a.put("     (void) name; \n     wstring localSettingsDesignator = L\"rti://\" + host + L\":\" + port; \n");
    a.put("     _rtiAmbassador->connect(*this, HLA_EVOKED, localSettingsDesignator); \n\n");
  } else {
    if (d.useCrc && !d.crcName.empty())
      a.put("     wstring localSettingsDesignator = L\"crcAddress=\" + name + L\"@\" + host + L\":\" + port; \n");
    else
      a.put("     wstring localSettingsDesignator = L\"crcAddress=\" + host + L\":\" + port; \n");
    a.put("     _rtiAmbassador->connect(*this, HLA_IMMEDIATE,localSettingsDesignator); \n\n");
  }
  a.put(format("     try { _rtiAmbassador->destroyFederationExecution(L\"%s\"); } \n"
               "     catch (FederatesCurrentlyJoined&) {} \n     catch (FederationExecutionDoesNotExist&) {} \n"
               "     catch (RTIinternalError&) {} \n\n", fed.c_str()));
  // The standard dialect names the federate's time implementation (the standard's default is
  // the floating time, whose federation refuses the integer lookahead).
  a.put(format("     try { \n        _rtiAmbassador->createFederationExecution(L\"%s\", FOMmoduleUrls%s); \n"
               "     } catch (rti1516e::FederationExecutionAlreadyExists&) { \n"
               "        std::wcerr << L\"Federation Already Exists\" << endl; \n"
               "     } catch (rti1516e::Exception& e) { \n        std::wcerr << e.what() << endl; \n"
               "        cvPause(); \n        return 0; \n     } \n\n", fed.c_str(),
               standardRti() ? ", L\"HLAinteger64Time\"" : ""));
  a.put("     _enabled = 1;\n");
  joinedName(a, "     ");
  a.put("     wstring wlocal;  \n     string2wstring(wlocal, _fedname); \n\n");
  a.put("     _joined = false;  \n     const int max_try  = 5; \n     int num_try = 0; \n"
        "     std::cout << \"Join Federation Execution \"<<endl; \n     FederateHandle federateHandle; \n"
        "     while (!_joined) { \n        if (num_try++ >= max_try) { \n           std::cout << \"Giving up.\" << endl; \n"
        "           break; \n        } \n");
  a.put(format("        federateHandle = _rtiAmbassador->joinFederationExecution(wlocal, L\"%s\", FOMmoduleUrls); \n",
               fed.c_str()));
  a.put("        _joined = true;  \n"
        "        if (federateHandle.isValid()) _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); \n"
        "        std::cout << \"Joined Federation\" << endl; \n");
  if (d.master) a.put("           _numberOfFederates = 1; // master one\n");
  a.put("     } \n   } catch (CouldNotOpenFDD& e) { std::wcerr << e.what() << endl; std::wcerr.flush(); \n"
        "   } catch (Exception& e) { std::wcerr << e.what() << endl; std::wcerr.flush(); \n"
        "   } catch (std::exception& e) { std::wcerr << e.what() << endl; std::wcerr.flush(); \n   } \n");
}

void connect1516(const Amb& a) {
  HlaDef& d = a.def();
  const std::string fed = lit(d.federationName);
  a.put("   RTIambassadorFactory* rtiAmbassadorFactory = new RTIambassadorFactory();\n   vector<wstring> args; \n");
  if (a.pitch())
    a.put(format("   args.push_back(wstring(L\"crcHost = \").append(L\"%s\")); \n"
                 "   args.push_back(wstring(L\"crcPort = \").append(L\"%d\")); \n", lit(d.rtiHost).c_str(), d.rtiPort));
  a.put(format("   std::cout << \"Create Federation Execution: %s\" << endl;\n", fed.c_str()));
  a.put("   try { \n      _rtiAmbassador = rtiAmbassadorFactory->createRTIambassador(args); \n"
        "      _rtiAmbassador->createFederationExecution(\n");
  a.put(format("          L\"%s\",\n          L\"%s\");\n", fed.c_str(), hlaFomReference(a.hla, a.kind).c_str()));
  a.put(a.pitch() ? "   } catch (RTI::FederationExecutionAlreadyExists&) { \n"
                  : "   } catch (FederationExecutionAlreadyExists&) { \n");
  a.put("      wcerr << L\"Federation Already Exists\" << endl; \n");
  a.put(a.pitch() ? "   } catch (RTI::exception& e) { \n" : "   } catch (exception& e) { \n");
  a.put("      std::wcerr << e.what() << endl; \n      delete rtiAmbassadorFactory; \n      cvPause();\n      return 0; \n   }\n"
        "   delete rtiAmbassadorFactory; \n\n");
  a.put("   _enabled = 1;\n");
  joinedName(a, "   ");
  if (a.mak()) a.put("   wstring wlocal = string2wstring(_fedname); \n");
  else a.put("   wstring wlocal;  \n   string2wstring(wlocal, _fedname); \n");
  a.put("\n   _joined = false;  \n   const int max_try  = 5; \n   int num_try = 0; \n"
        "   std::cout << \"Join Federation Execution \"<<endl; \n   FederateHandle federateHandle; \n");
  a.put("   while (!_joined && num_try++ < max_try) { \n      try {\n"
        "         federateHandle = _rtiAmbassador->joinFederationExecution(\n            wlocal,\n");
  a.put(format("            L\"%s\",\n", fed.c_str()));
  if (a.pitch()) a.put("            *this,\n            _myTimeFactory,\n            _myIntervalFactory); \n\n");
  else a.put("            *this);\n\n");
  a.put("         _joined = true;  \n");
  a.put(a.pitch() ? "      } catch (RTI::exception& e) { std::wcerr << e.what() << endl; }\n"
                  : "      } catch (exception& e) { std::wcerr << e.what() << endl; }\n");
  a.put(format("      if (%s) _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); \n   } // while\n",
               a.number("federateHandle").c_str()));
  a.put("   if (_joined) std::cout << \"Joined Federation\" << endl; \n   else { \n"
        "      std::cout << \"Giving up.\" << endl;  \n");
  a.put(format("      if (%s) _rtiAmbassador->destroyFederationExecution(L\"%s\");\n",
               a.number("federateHandle").c_str(), fed.c_str()));
  a.put("      cvPause(); \n      return 0; \n   } \n");
  if (a.def().master) a.put("   _numberOfFederates = 1; // master one\n");
}

void connectBody(const Amb& a) {
  a.sep();
  a.put("int CorvaneAmbassador::connect() \n{ \n   if (_enabled) return 1;\n");
  modeBody(a, ConnectMode, "usrConnect", "    if (!%s()) return 0;\n", "   return usrConnect();\n",
           "   return usrConnect();\n", "   return _joined;\n", [&] {
             if (a.evolved()) connectEvolved(a);
             else connect1516(a);
           });
  a.put("} \n\n");
}

void createRegionsBody(const Amb& a) {
  a.sep();
  a.put("int CorvaneAmbassador::createRegions() \n{ \n");
  modeBody(a, RegionsMode, "usrCreateRegions", "    if (!%s()) return 0;\n", "    return usrCreateRegions();\n",
           "    return usrCreateRegions();\n", "     return 1;\n", [] {});
  a.put("} \n\n");
}

// The two catches of a handle lookup; each marks the look-up failed, so that no call of the
// RTI is made with the handle that was not given.
std::string lookupCatches(const Amb& a, const std::string& name) {
  return format("     } catch (%sNameNotFound&) { std::wcerr << L\"%s\" << L\": NameNotFound!\" << endl; _failed = 1; \n"
                "     } catch (%s) { std::wcerr << e.what() << endl; _failed = 1; }\n\n",
                a.v.ns, lit(name).c_str(), a.base().c_str());
}

// After the look-ups of one class: a failed one ends the publication and subscription, with
// the class named (the caller leaves the federation).
std::string lookupGuard(const std::string& dotted) {
  return format("     if (_failed) { std::wcerr << L\"%s: not known to the RTI, nothing published or subscribed\" << endl; return 0; }\n",
                lit(dotted).c_str());
}

void publishSubscribeBody(const Amb& a) {
  FedList& hla = a.hla;
  a.sep();
  a.put("int CorvaneAmbassador::publishSubscribe() \n{ \n     AttributeHandleSet _publishAttributes;\n"
        "     AttributeHandleSet _subscribeAttributes;\n     int _failed = 0; \n     (void) _failed; \n\n");
  modeBody(a, PubSubMode, "usrPublishSubscribe", "    if (!%s()) return 0;\n", "    return usrPublishSubscribe();\n",
           "    return usrPublishSubscribe();\n", "    return 1;\n", [&] {
    if (a.def().synchronize) {
      a.put("      _hfed = true; \n      try { \n"
            "         _CFed    = _rtiAmbassador->getObjectClassHandle(L\"" + a.rooted("HLAmanager.HLAfederate", false) + "\"); \n"
            "         _FedHost = _rtiAmbassador->getAttributeHandle(_CFed, L\"HLAfederateHost\"); \n"
            "      } catch (...) { \n         puts(\"Object Federate not found! Will not start-synchronize\"); \n"
            "         _hfed = false; \n      } \n"
            "      if (_hfed) { \n         _subscribeAttributes.insert(_FedHost); \n"
            "         _rtiAmbassador->subscribeObjectClassAttributes(_CFed, _subscribeAttributes); \n      } \n\n");
    }
    for (int i = 0; i < hla.classCount(); i++) {
      SomEntry* e = hla.classEntry(i);
      const std::string h = holder(e);
      if (e->kind == SOM_ObjectClass && admitted(e)) {
        const std::string dotted = hla.classNameList(e);
        a.put("     _publishAttributes.clear();\n     _subscribeAttributes.clear();\n");
        a.put(format("     // %s Object %s\n", e->publish ? "Publish" : "Subscribe", cmt(e->owner ? e->owner->name : "").c_str()));
        a.put(format("     try { %s.Id = _rtiAmbassador->getObjectClassHandle(L\"%s\");\n", h.c_str(),
                     lit(a.rooted(dotted, false)).c_str()));
        a.put(lookupCatches(a, dotted));
        const bool members = followedBy(hla, i, SOM_Attribute);
        int j = i + 1;
        for (; j < hla.classCount() && hla.classEntry(j)->kind == SOM_Attribute; j++) {
          SomEntry* at = hla.classEntry(j);
          if (!admitted(at)) continue;
          const std::string id = hlaMemberId(at->name);
          a.put(format("     try { %s.%s = _rtiAmbassador->getAttributeHandle(%s.Id, L\"%s\");\n", h.c_str(), id.c_str(),
                       h.c_str(), lit(at->name).c_str()));
          a.put(lookupCatches(a, at->name));
          if (at->subscribe) a.put(format("     _subscribeAttributes.insert(%s.%s);\n", h.c_str(), id.c_str()));
          if (at->publish) a.put(format("     _publishAttributes.insert(%s.%s);\n", h.c_str(), id.c_str()));
        }
        i = j - 1;
        if (!members) continue;
        a.put(lookupGuard(a.rooted(dotted, false)));
        if (e->subscribe) {
          if (hla.useRegions)
            a.put(format("     _rtiAmbassador->subscribeObjectClassAttributesWithRegions(%s.Id, _regionHandleSet);\n", h.c_str()));
          else
            a.put(format("     _rtiAmbassador->subscribeObjectClassAttributes(%s.Id, _subscribeAttributes);\n", h.c_str()));
          a.put("     _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); \n");
        }
        if (e->publish) {
          a.put(format("     _rtiAmbassador->publishObjectClassAttributes(%s.Id, _publishAttributes);\n", h.c_str()));
          a.put("     _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); \n");
        }
      } else if (e->kind == SOM_Interaction && admitted(e)) {
        const std::string dotted = hla.classNameList(e);
        a.put(format("     // %s Interaction %s \n", e->publish ? "Publish" : "Subscribe",
                     cmt(e->owner ? e->owner->name : "").c_str()));
        a.put(format("     try { %s.Id = _rtiAmbassador->getInteractionClassHandle(L\"%s\");\n", h.c_str(),
                     lit(a.rooted(dotted, true)).c_str()));
        a.put(lookupCatches(a, e->name));
        int j = i + 1;
        for (; j < hla.classCount() && hla.classEntry(j)->kind == SOM_Parameter; j++) {
          SomEntry* p = hla.classEntry(j);
          if (!admitted(p)) continue;
          a.put(format("     try { %s.%s = _rtiAmbassador->getParameterHandle(%s.Id, L\"%s\");\n", h.c_str(),
                       hlaMemberId(p->name).c_str(), h.c_str(), lit(p->name).c_str()));
          a.put(lookupCatches(a, p->name));
        }
        i = j - 1;
        a.put(lookupGuard(a.rooted(dotted, true)));
        if (e->subscribe) {
          if (hla.useRegions)
            a.put(format("     _rtiAmbassador->subscribeInteractionClassWithRegions(%s.Id, _userRegion);\n", h.c_str()));
          else
            a.put(format("     _rtiAmbassador->subscribeInteractionClass(%s.Id);\n", h.c_str()));
        }
        if (e->publish) a.put(format("     _rtiAmbassador->publishInteractionClass(%s.Id);\n", h.c_str()));
        a.put("     _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); \n");
      } else {
        a.put("\n");
      }
    }
  });
  a.put("} \n\n");
}

// ---- section 2: registration and export ----------------------------------------------------

// The registration lines of one class; the name reserved first when the class's flag is set.
void registrationLines(const Amb& a, FedItem* item, SomEntry* cls, bool reserve) {
  const std::string h = holder(cls);
  const std::string reg = a.hla.useRegions
                              ? format("_rtiAmbassador->registerObjectInstanceWithRegions(%s.Id, _regionHandleSet, oname)", h.c_str())
                              : format("_rtiAmbassador->registerObjectInstance(%s.Id, oname)", h.c_str());
  const std::string publish =
      format("cv_rtc->networks->feditems.publish(%s, \n", a.number(h + ".Id").c_str());
  if (!reserve) {
    a.put(format("      ObjectInstanceHandle& theObject = %s.instances.pair(%s, ent, ptr);\n", h.c_str(), reg.c_str()));
    a.put("      " + publish);
    a.put(format("                                         %s, wstring2char(oname)); \n", a.number("theObject").c_str()));
    a.put("      _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); \n      return 1; \n");
    return;
  }
  // A refused name is tried again with the next numbered name, a bounded number of times.
  a.put(format("      for (int _try = 0; _try < %d; _try++) { \n", kReserveTries));
  a.put("      _reserveOk = false; \n      _rtiAmbassador->reserveObjectInstanceName(oname);\n");
  a.put(format("      time_t _until = time(0) + %d; \n", kWaitSeconds));
  a.put("      while (!_reserveOk) { \n         if (cv_rtc->isStopping() || time(0) > _until) { \n"
        "            puts(\"No answer to the name reservation: given up\"); \n            return 0; \n         } \n"
        "         _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); \n      } \n");
  a.put("      if (_reserveOk >0) { \n");
  a.put(format("         ObjectInstanceHandle& theObject = %s.instances.pair(%s, ent, ptr);\n", h.c_str(), reg.c_str()));
  a.put("         _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); \n");
  a.put("         " + publish);
  a.put(format("                                            %s, wstring2char(oname)); \n", a.number("theObject").c_str()));
  if (entityBased(item) && prefixOf(item).empty())
    a.put("         if (ent && strcmp(ent->getName(), wstring2char(oname)) != 0) ent->rename(wstring2char(oname)); \n");
  a.put("         return 1; \n      } \n");
  a.put("      std::wcerr << L\"Cannot reserve Object Name: \" << oname << endl; \n"
        "      if (fout) fprintf(fout, \"Cannot reserve %s\\n\", wstring2char(oname)); \n"
        "      oname = incNameId(oname); \n      } \n      return 0; \n");
}

// The reserve-name flag of an entry is its stored flag A (beside flag B, the automatic value).
bool reservedName(const SomEntry* e) { return e->flagA != 0; }

void registrationBodies(const Amb& a) {
  FedList& hla = a.hla;
  a.sep();
  a.put("int CorvaneAmbassador::registerObject(Cv_FedItem* fed, Cv_Entity* ent, void* ptr) \n{ \n"
        "   if (!fed || !ent) return 0; \n   if (ent->isExternal()) return 0; // cannot publish external entity; \n\n");
  eachItemClass(hla, true, [&](FedItem* item, SomEntry* cls, int) {
    a.put(format(" if (fed->isName(\"%s\")) { \n", lit(item->name).c_str()));
    a.put(format("      if (!fed->has(ent) && registerObject(L\"%s\", char2wstring(buildEntityName(ent,\"%s\")), ent, ptr)) { \n",
                 lit(somHlaName(cls)).c_str(), lit(prefixOf(item)).c_str()));
    a.put("         fed->add(ent); \n    } \n } \n");
  });
  a.put(" return 0; \n} \n\n");
  a.sep();
  a.put("const char* CorvaneAmbassador::buildEntityName(Cv_Entity* ent, const char* prefix) \n{ \n"
        "   char* label = strGetNew(160); \n"
        "   const char* profile = ent && ent->db? ent->db->catalogName: NULL; \n"
        "   if (!ent) CLRSTR(label); \n"
        "   else if (GOTSTR(prefix)) snprintf(label, 160, \"%s-%s\", prefix, ent->getName()); \n"
        "   else if (GOTSTR(profile)) snprintf(label, 160, \"%s:%s\", profile, ent->getName()); \n"
        "   else snprintf(label, 160, \"%s\", ent->getName()); \n"
        "   return label; \n} \n\n");
  a.sep();
  a.put("int CorvaneAmbassador::registerObject(std::wstring cname, std::wstring oname, Cv_Entity* ent, void* ptr) \n{ \n"
        "   if (!_joined) return 0;\n   try {\n");
  eachItemClass(hla, true, [&](FedItem* item, SomEntry* cls, int) {
    a.put(format("   if (cname == L\"%s\") { \n", lit(somHlaName(cls)).c_str()));
    if (hla.verbose)
      a.put("      std::wcout << L\"Registering object \" << cname << L\" as \" << oname << endl; \n");
    registrationLines(a, item, cls, reservedName(cls));
    a.put("   } \n");
  });
  a.put(format("   } catch (%s) { std::wcerr << e.what() << endl; return 0; }\n", a.base().c_str()));
  a.put("   return 0;  // nothing to register\n} \n\n");
  a.sep();
  a.put("int CorvaneAmbassador::registerObjects() \n{ \n"
        "   if (cv_rtc->networks) cv_rtc->networks->feditems.start(); \n   return 1;\n} \n\n");
  a.sep();
  a.put("int CorvaneAmbassador::registerLateObjects() \n{ \n   if (!cv_rtc->networks) return 0; \n");
  eachItemClass(hla, true, [&](FedItem* item, SomEntry* cls, int n) {
    for (const FedItem::PairedObject& p : item->pairedObjects) {
      const char* label = p.object ? fedItemLabel(p.object, prefixOf(item).c_str()) : "";
      std::string text = label ? label : "";
      if (n > 0) text = format("%s~{%d}", text.c_str(), n);
      a.put(format("   if (cv_rtc->scenario->findEntity(%d)) registerObject(L\"%s\", L\"%s\", cv_rtc->scenario->findEntity(%d)); \n",
                   p.id, lit(somHlaName(cls)).c_str(), lit(text).c_str(), p.id));
    }
  });
  a.put("   return 1;\n} \n\n");
  eachItemClass(hla, true, [&](FedItem* item, SomEntry* cls, int) {
    if (!entityBased(item)) return;
    a.sep();
    a.put(format("Cv_Entity* CorvaneAmbassador::tryWith_%s(Cv_Entity* entity)\n{\n", hlaIdentifier(item->name).c_str()));
    const char* reg = cls->sections[SomEntry::Register].getText();
    a.put(expand(reg ? reg : ""));
    a.put("   return entity; \n}\n\n");
  });
  a.sep();
  a.put("int CorvaneAmbassador::exportEntity(Cv_Entity* entity) \n{ \n"
        "   if (_discovering || cv_rtc->isStarting() || entity->isExternal()) return 0;\n\n");
  eachItemClass(hla, true, [&](FedItem* item, SomEntry* cls, int) {
    if (!entityBased(item)) return;
    a.put(format("   if (tryWith_%s(entity)) { \n", hlaIdentifier(item->name).c_str()));
    a.put(format("      registerObject(L\"%s\", char2wstring(buildEntityName(entity,\"%s\")), entity); \n",
                 lit(somHlaName(cls)).c_str(), lit(prefixOf(item)).c_str()));
    a.put(format("      Cv_FedItem* fed = cv_rtc->networks->feditems.find(\"%s\"); \n", lit(item->name).c_str()));
    a.put("      if (fed) fed->add(entity); \n   }\n");
  });
  a.put("   return 1;\n} \n\n");
  a.sep();
  a.put("void CorvaneAmbassador::inform(const char* msg) \n{ \n   if (cv_rtc) rtcInform(\"RTI\", msg); \n} \n\n");
}

// ---- section 2: synchronisation ------------------------------------------------------------

// A bounded wait: ends when the controller stops or after kWaitSeconds, with the message.
std::string waitExit(const char* indent, const char* message, const char* onExit) {
  return format("%s   if (cv_rtc->isStopping() || time(0) > _until) { \n%s      puts(\"%s\"); \n%s      %s \n%s   } \n",
                indent, indent, message, indent, onExit, indent);
}

void synchronisation(const Amb& a) {
  FedList& hla = a.hla;
  HlaDef& d = a.def();
  const std::string label = lit(hla.syncLabel);
  a.sep();
  a.put("int CorvaneAmbassador::synchronize() \n{ \n");
  modeBody(a, SynchroMode, "usrSynchronize", "    if (!%s()) return 0;\n", "   return usrSynchronize();\n",
           "    return usrSynchronize();\n", "    return 1;\n", [&] {
    if (!d.synchronize) return;
    if (d.master) {
      a.put(format("   if (!callForSyncPoint(\"%s\")) return 0; \n", label.c_str()));
      if (hla.verbose) a.put("   puts(\"Requesting to be Time Regulating...\"); // only for master \n");
      a.put("   if (!cv_amb->_timeRegulating) cv_amb->setTimeRegulation(true); \n"
            "   // Wait for other federates to join. \n   _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); \n"
            "   puts(\"Master waiting for other Federates to join...\"); \n");
      a.put(format("   time_t _until = time(0) + %d; \n   while (_numberOfFederates < %d) { \n", kWaitSeconds, d.waitFor));
      a.put(waitExit("   ", "The other federates did not join: going on", "break;"));
      a.put("      cvYield(); \n      _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); \n   } \n");
    } else {
      a.put("   // register a dummy sync point so that the master get informed\n   char lname[15]; \n"
            "   snprintf(lname, sizeof lname, \"_slave_%d\", RANDOM(1000,9999)); \n"
            "   if (!callForSyncPoint(lname)) return 0; \n");
    }
  });
  a.put("} \n\n");
  a.sep();
  a.put("int CorvaneAmbassador::requestUpdates() \n{ \n");
  if (hla.requestUpdates) {
    gen1516RequestUpdates(hla, a.f);
    a.put("   return 1;\n");
  } else {
    a.put("   return 0;\n");
  }
  a.put("} \n\n");
  a.sep();
  a.put("int CorvaneAmbassador::callForSyncPoint(const char* label) \n{ \n   if (ISEMPTY(label)) return 1; \n"
        "   std::wstring syncPointLabel = char2wstring(label); \n   std::wstring synchPointTag = L\"123\"; \n");
  if (a.pitch())
    a.put("   UserSuppliedTag localTag(synchPointTag.c_str(), (int)(synchPointTag.size() * sizeof(wchar_t)));\n");
  else
    a.put("   VariableLengthData localTag(synchPointTag.c_str(), (int)(synchPointTag.size() * sizeof(wchar_t)));\n");
  a.put("   _syncPointOk = -1; \n   _rtiAmbassador->registerFederationSynchronizationPoint(syncPointLabel.c_str(), localTag);\n"
        "   _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); \n");
  a.put(format("   time_t _until = time(0) + %d; \n   while (_syncPointOk < 0) { \n", kWaitSeconds));
  a.put(waitExit("   ", "No answer to the synchronisation point: given up", "break;"));
  a.put("      cvYield(); \n      _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); \n   } \n"
        "   if (_syncPointOk <= 0) { \n      printf(\"Cannot Register SyncPoint %s\\n\", label); \n      return 0; \n   } \n"
        "   return 1; \n} \n\n");
  a.sep();
  a.put(format("int CorvaneAmbassador::waitForSyncPoint() \n{ \n   _synchronized = false; \n   const char* label = \"%s\"; \n",
               label.c_str()));
  a.put("   try { \n      _rtiAmbassador->synchronizationPointAchieved(char2wstring(label)); \n"
        "      puts(\"Achieved SyncPoint!\"); \n");
  a.put(a.evolved() ? "   } catch (rti1516e::Exception&) { \n" : a.pitch() ? "   } catch (RTI::exception&) { \n"
                                                                             : "   } catch (exception&) { \n");
  a.put("      printf(\"SyncPoint %s achieved failed\\n\", label); \n      _synchronized = 0; \n      return 0; \n   } \n"
        "   _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); \n   puts(\"Waiting for RTI Sync Signal\"); \n");
  a.put(format("   time_t _until = time(0) + %d; \n   while (!_synchronized) { \n", kWaitSeconds));
  a.put(waitExit("   ", "No synchronisation signal: going on", "break;"));
  a.put("      cvYield(); \n      _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); \n   } \n"
        "   printf(\"Signal %s received!\\n\", label); \n   cv_rtc->timeStart(); // flush the delay counter \n"
        "   return 1; \n} \n\n");
  a.sep();
  a.put("void CorvaneAmbassador::_synchronizationPointRegistrationSucceeded(std::wstring const& label) \n{ \n"
        "   (void) label; \n   _syncPointOk = true; \n} \n\n");
  a.sep();
  a.put(format("void CorvaneAmbassador::_synchronizationPointRegistrationFailed(std::wstring const& label, %s reason) \n{ \n"
               "   (void) label; (void) reason; \n   _syncPointOk = false; \n} \n\n",
               a.evolved() ? "SynchronizationPointFailureReason" : "SynchronizationFailureReason"));
  a.sep();
  a.put(format("void CorvaneAmbassador::_announceSynchronizationPoint(std::wstring const& label, %s const& theUserSuppliedTag) \n{ \n"
               "   (void) theUserSuppliedTag; \n   _synchronized = false; \n   char* pt_name = strAlloc(wstring2char(label)); \n",
               a.pitch() ? "UserSuppliedTag" : "VariableLengthData"));
  if (d.master)
    a.put("   if (strStartWith(\"_slave_\", pt_name, 0)) { \n      _numberOfFederates++; \n"
          "      printf(\"Federate %s has joined\\n\", pt_name); \n   } \n"
          "   else printf(\"Announce SyncPoint: %s\\n\", pt_name); \n");
  else
    a.put("   printf(\"Announce SyncPoint: %s\\n\", pt_name); \n");
  a.put("   free(pt_name); \n} \n\n");
  a.sep();
  a.put("void CorvaneAmbassador::_federationSynchronized(std::wstring const& label) \n{ \n"
        "   (void) label; \n   _synchronized = true; \n} \n\n");
  a.sep();
  a.put("void CorvaneAmbassador::_objectInstanceNameReservationSucceeded(std::wstring const& theObjectInstanceName) \n{ \n"
        "   (void) theObjectInstanceName; \n   _reserveOk =1; \n} \n\n");
  a.sep();
  a.put("void CorvaneAmbassador::_objectInstanceNameReservationFailed(std::wstring const& theObjectInstanceName) \n{ \n"
        "   (void) theObjectInstanceName; \n   _reserveOk = -1; \n} \n\n");
}

// ---- section 2: time management ------------------------------------------------------------

void timeManagement(const Amb& a) {
  FedList& hla = a.hla;
  const std::string base = a.base();
  for (int constrained = 1; constrained >= 0; constrained--) {
    const char* name = constrained ? "setTimeConstrained" : "setTimeRegulation";
    a.sep();
    a.put(format("void CorvaneAmbassador::%s(bool state) \n{ \n   try { \n      if (state) { \n", name));
    if (constrained)
      a.put("         printf(\"Enable time constrained\\n\"); \n         _rtiAmbassador->enableTimeConstrained(); \n"
            "         _timeConstrained = true; \n      } \n      else { \n"
            "         printf(\"Disable time constrained\\n\"); \n         _rtiAmbassador->disableTimeConstrained(); \n"
            "         _timeConstrained = false; \n      } \n");
    else
      a.put("         printf(\"Enable time regulation\\n\"); \n         _rtiAmbassador->enableTimeRegulation(_lookahead); \n"
            "         _timeRegulating = true; \n      } \n      else { \n"
            "         printf(\"Disable time regulation\\n\"); \n         _rtiAmbassador->disableTimeRegulation(); \n"
            "         _timeRegulating = false; \n      } \n");
    a.put(format("   } catch (%s) { std::wcerr << e.what() << endl; } \n", base.c_str()));
    a.put("   _rtiAmbassador->evokeMultipleCallbacks(0.1, 1); \n} \n\n");
  }
  const char* store = a.pitch() ? "   _rtiTime.setTo(theTime);\n" : "   _rtiTime = theTime;\n";
  for (int regulation = 1; regulation >= 0; regulation--) {
    a.sep();
    a.put(format("void CorvaneAmbassador::%s(LogicalTime const& theTime) \n{ \n",
                 regulation ? "_timeRegulationEnabled" : "_timeConstrainedEnabled"));
    a.put(store);
    a.put(regulation ? "   _timeRegulating = true;\n" : "   _timeConstrained = true;\n");
    if (hla.verbose) {
      if (a.mak())
        a.put(format("   printf(\"%s %%f\\n\", _rtiTime.getTime()); \n",
                     regulation ? "Time Regulation enabled at:" : "Time Constrained Enabled at:"));
      else
        a.put(format("   std::wcout << L\"%s\" << _rtiTime.toString() << endl; \n",
                     regulation ? "Time Regulation Enabled at: " : "Time Constrained Enabled at: "));
    }
    a.put("} \n\n");
  }
  a.sep();
  a.put("void CorvaneAmbassador::timeAdvanceRequest(LogicalTime& time) \n{ \n   _bIsTimeGranted = false; \n"
        "   try { \n      _rtiAmbassador->timeAdvanceRequest(time); \n");
  if (hla.verbose) a.put("      //std::wcout << L\"Time Advance Request: \" << time.toString() << endl; \n");
  // A refused request (regulation still pending, a time already passed) asks for no grant: the
  // step does not wait for one that cannot come.
  a.put(format("   } catch (%s) { std::wcerr << e.what() << endl; _bIsTimeGranted = true; } \n} \n\n", base.c_str()));
  a.sep();
  a.put("void CorvaneAmbassador::_timeAdvanceGrant(LogicalTime const& theTime) \n{ \n   _bIsTimeGranted = true; \n");
  a.put(store);
  if (hla.verbose) {
    if (a.evolved()) a.put("   printf(\"Time Advance Granted to: %lld\\n\", (long long)_rtiTime.getTime()); \n");
    else if (a.pitch()) a.put("   printf(\"Time Advance Granted to: %f\\n\", _rtiTime.getSeconds()); \n");
    else a.put("   printf(\"Time Advance Granted to: %f\\n\", _rtiTime.getTime()); \n");
  }
  a.put("} \n\n");
}

// ---- section 2: tags, sending, discovery -------------------------------------------------

void exchange(const Amb& a) {
  FedList& hla = a.hla;
  const std::string tag = a.pitch() ? "UserSuppliedTag" : "VariableLengthData";
  const char* useTime = a.useTime() ? "true" : "false";
  a.sep();
  a.put(format("%s CorvaneAmbassador::constructTag(const char* str) \n{ \n"
               "   if (GOTSTR(str)) return %s(str, strlen(str)+1); \n   else return %s(0,0); \n} \n\n",
               tag.c_str(), tag.c_str(), tag.c_str()));
  a.sep();
  a.put(format("%s CorvaneAmbassador::constructTag(Cv_Entity* entity) \n{ \n"
               "  // Construct an unused tag, just based on the entity's ID  \n  char str[20]; \n"
               "  if (entity) snprintf(str, sizeof str, \"entity-%%d\", entity->getId()); \n"
               "  else CLRSTR(str); \n  return constructTag(str); \n} \n\n", tag.c_str()));
  const std::string localTime = a.v.localTime;
  const std::string base = a.base();
  const std::string invalid = std::string(a.v.ns) + "InvalidLogicalTime&";
  // sendInteraction
  a.sep();
  a.put("void CorvaneAmbassador::sendInteraction(int fid, int pid, ParameterHandleValueMap& parameters) \n{ \n");
  a.put(format("  int useRegion = %d; \n  int useTime = %s; \n  (void) useRegion; (void) useTime; \n"
               "  if (!_enabled) return; // nothing to send! \n  switch(fid) {\n", hla.useRegions ? 1 : 0, useTime));
  for (int i = 0; i < hla.items.nbElem(); i++) {
    FedItem* item = hla.item(i);
    if (item->isOff() || item->direction != 0) continue;
    a.put(format("    case(%d) : { // %s\n", item->id, cmt(item->name).c_str()));
    for (int e = 0; e < item->entryCount(); e++) {
      SomEntry* entry = item->entry(e);
      if (entry->kind != SOM_Interaction || !entry->publish) continue;
      const std::string h = holder(entry);
      a.put(format("      if (pid == %d) { // %s::%s\n", entry->id, cmt(entry->scope.c_str()).c_str(), cmt(entry->name).c_str()));
      if (a.def().timeRegulating)
        a.put(format("        %s _userTime(%s); \n", localTime.c_str(), a.seconds(format("cv_rtc->getCurrentRealTime()+%f", (double)a.def().lookahead)).c_str()));
      else
        a.put(format("        %s _userTime(%s); \n", localTime.c_str(), a.seconds("cv_rtc->getCurrentRealTime()").c_str()));
      a.put(format("        %s _userTag = constructTag(\"\"); \n", tag.c_str()));
      a.put("   // parameters user code: \n");
      const char* pub = entry->sections[SomEntry::Publish].getText();
      a.put(expand(stripped(pub && *pub ? pub : item->defaultPublishCode(entry))));
      a.put("        try { \n");
      if (hla.useRegions && a.useTime())
        a.put(format("          _rtiAmbassador->sendInteractionWithRegions(%s.Id, parameters, _userRegion, _userTag, _userTime);\n", h.c_str()));
      else if (hla.useRegions)
        a.put(format("          _rtiAmbassador->sendInteractionWithRegions(%s.Id, parameters, _userRegion, _userTag);\n", h.c_str()));
      else if (a.useTime())
        a.put(format("          _rtiAmbassador->sendInteraction(%s.Id, parameters, _userTag, _userTime);\n", h.c_str()));
      else
        a.put(format("          _rtiAmbassador->sendInteraction(%s.Id, parameters, _userTag);\n", h.c_str()));
      a.put(format("        } catch (%s) { std::wcerr << L\"InvalidLogicalTime: \" << _userTime.toString() << endl; \n"
                   "        } catch (%s) { std::wcerr << e.what() << endl; } \n",
                   invalid.c_str(), base.c_str()));
      a.put("      }\n");
    }
    a.put("    } break;\n");
  }
  a.put("    default: break; \n  } // switch\n} \n\n");
  // updateObject
  a.sep();
  a.put("void CorvaneAmbassador::updateObject(int fid, int pid, Cv_Entity* entity, AttributeHandleValueMap& attributes) \n{ \n");
  a.put(format("  int useTime = %s; \n  (void) useTime; \n"
               "  if (!_enabled || attributes.size()==0) return; // nothing to update! \n  switch(fid) {\n", useTime));
  for (int i = 0; i < hla.items.nbElem(); i++) {
    FedItem* item = hla.item(i);
    if (item->isOff() || item->direction != 0) continue;
    a.put(format("    case(%d) : { // %s\n", item->id, cmt(item->name).c_str()));
    for (int e = 0; e < item->entryCount(); e++) {
      SomEntry* entry = item->entry(e);
      if (entry->kind != SOM_ObjectClass || !entry->active || !entry->publish) continue;
      const std::string h = holder(entry);
      a.put(format("      if (pid == %d) { // %s::%s\n", entry->id, cmt(entry->scope.c_str()).c_str(), cmt(entry->name).c_str()));
      if (a.def().timeRegulating) {
        a.put(format("        %s _userTime(_rtiTime); \n", a.mak() ? "LogicalTimeImpl" : localTime.c_str()));
        a.put(a.pitch()     ? "        _userTime.increaseBy(LogicalTimeIntervalDouble(0.5)); // to avoid InvalidFederationTime\n"
              : a.evolved() ? "        _userTime += HLAinteger64Interval(hlaMicroseconds(0.5)); // to avoid InvalidFederationTime\n"
                            : "        _userTime += 0.5; // to avoid InvalidFederationTime\n");
      } else {
        a.put(format("        %s _userTime(%s); \n", localTime.c_str(), a.seconds("cv_rtc->getCurrentRealTime()").c_str()));
      }
      a.put(format("        %s _userTag = constructTag(entity); \n", tag.c_str()));
      a.put("   // attributes user code: \n");
      const char* pub = entry->sections[SomEntry::Publish].getText();
      a.put(expand(stripped(pub && *pub ? pub : item->defaultPublishCode(entry))));
      a.put("        try { \n");
      if (a.useTime())
        a.put(format("              _rtiAmbassador->updateAttributeValues(%s.instances.getHandle(), attributes, _userTag, _userTime);\n", h.c_str()));
      else
        a.put(format("              _rtiAmbassador->updateAttributeValues(%s.instances.getHandle(), attributes, _userTag);\n", h.c_str()));
      a.put(format("        } catch (%s) { std::wcerr << L\"InvalidLogicalTime: \" << _userTime.toString() << endl; \n"
                   "        } catch (%s) { std::wcerr << e.what() << endl; } \n",
                   invalid.c_str(), base.c_str()));
      a.put("      }\n");
    }
    a.put("    } break;\n");
  }
  a.put("    default: break; \n  } // switch\n} \n\n");
  // registerInstance
  a.sep();
  a.put("void CorvaneAmbassador::registerInstance(ObjectInstanceHandle const& theObject, ObjectClassHandle const& theObjectClass, \n"
        "                            std::wstring const& theObjectInstanceName) \n{ \n   Cv_Entity* ent = NULL; \n");
  eachItemClass(hla, false, [&](FedItem* item, SomEntry* cls, int) {
    if (item->direction != 1 || item->kind != 0) return;
    const std::string ic = hlaItemClass(item);
    a.put(format("   // %s Class\n   if (theObjectClass == %s.Id) {\n", cmt(cls->name).c_str(), holder(cls).c_str()));
    a.put(format("       %s* fed_object = (%s*) cv_rtc->networks->find(TT_FedItem, \"%s\");\n", ic.c_str(), ic.c_str(),
                 lit(item->name).c_str()));
    a.put("       if (fed_object) ent = fed_object->discover(theObject, theObjectClass, theObjectInstanceName); \n   }\n\n");
  });
  a.put(format("   printf(\"Having discovered: %%s h(%%d)\\n\", wstring2char(theObjectInstanceName), %s); \n",
               a.number("theObject").c_str()));
  a.put(format("   if (ent) printf(\"%%d is bounded with Entity <%%s>\\n\", %s, ent->getName()); \n",
               a.number("theObject").c_str()));
  a.put(format("   cv_rtc->networks->feditems.discover(%s, %s, wstring2char(theObjectInstanceName)); \n} \n\n",
               a.number("theObjectClass").c_str(), a.number("theObject").c_str()));
  // the table of known instances
  a.sep();
  a.put("void CorvaneAmbassador::pair(ObjectInstanceHandle const& theObject, ObjectClassHandle const& theObjectClass, \n"
        "                std::wstring const& theObjectInstanceName) \n{ \n"
        "   for (int i=0; i<allHandles.nbElem(); i++) { \n      if (allHandles[i]->objectHandle == theObject) { \n"
        "         allHandles[i]->objectClass = theObjectClass; \n         allHandles[i]->objectName = theObjectInstanceName; \n"
        "         return; \n      } \n   } \n   ObjInstDesc* itm = new ObjInstDesc; \n   itm->objectHandle = theObject; \n"
        "   itm->objectClass = theObjectClass; \n   itm->objectName = theObjectInstanceName; \n"
        "   allHandles.addElem(itm, MULTIPLE); \n} \n\n");
  a.sep();
  a.put("void CorvaneAmbassador::del(ObjectInstanceHandle const& theObject) \n{ \n"
        "   for (int i=allHandles.nbElem()-1; i>=0; i--) { \n"
        "      if (allHandles[i]->objectHandle == theObject) allHandles.delElem(i, MDELETE); \n   } \n} \n\n");
  a.sep();
  a.put("ObjInstDesc* CorvaneAmbassador::getDesc(ObjectInstanceHandle const& theObject) \n{ \n"
        "   for (int i=0; i<allHandles.nbElem(); i++) { \n"
        "      if (allHandles[i]->objectHandle == theObject) return allHandles[i]; \n   } \n   return NULL; \n} \n\n");
  a.sep();
  a.put("ObjInstDesc* CorvaneAmbassador::getDesc(const char* name) \n{ \n   std::wstring wname = char2wstring(name); \n"
        "   for (int i=0; i<allHandles.nbElem(); i++) { \n"
        "      if (allHandles[i]->objectName == wname) return allHandles[i]; \n   } \n   return NULL; \n} \n\n");
  a.sep();
  a.put("ObjectHandleData* CorvaneAmbassador::retreiveData(ObjectInstanceHandle const& handle) \n{ \n"
        "   ObjectHandleData* found = NULL; \n");
  for (int i = 0; i < hla.classCount(); i++) {
    SomEntry* e = hla.classEntry(i);
    if (e->kind != SOM_ObjectClass || !e->active) continue;
    a.put(format("   // %s \n    found = %s.instances.get(handle);\n    if (found) return found; \n",
                 cmt(e->name).c_str(), holder(e).c_str()));
  }
  a.put("   return found; \n} \n\n");
  a.sep();
  a.put("void CorvaneAmbassador::registerLateInstances() \n{ \n"
        "   for (int i=0; i<earlyDiscover.nbElem(); i++) { \n      ObjInstDesc* itm = earlyDiscover[i]; \n"
        "      if (itm->objectName.find(L\"~{\") == std::wstring::npos) \n"
        "         registerInstance(itm->objectHandle, itm->objectClass, itm->objectName); \n   } \n"
        "   for (int i=0; i<earlyDiscover.nbElem(); i++) { \n      ObjInstDesc* itm = earlyDiscover[i]; \n"
        "      if (itm->objectName.find(L\"~{\") != std::wstring::npos) \n"
        "         registerInstance(itm->objectHandle, itm->objectClass, itm->objectName); \n   } \n"
        " earlyDiscover.clean(MDELETE);  \n} \n\n");
  // receive and reflect
  const char* tagName = a.evolved() ? "theUserSuppliedTag" : "theUserSuppliedTag";
  a.sep();
  if (a.pitch())
    a.put(format("void CorvaneAmbassador::_receiveInteraction(\n       InteractionClassHandle const& theInteraction,\n"
                 "       ParameterHandleValueMap* theParameterValues,\n       UserSuppliedTag const& %s)\n{ \n", tagName));
  else
    a.put(format("void CorvaneAmbassador::_receiveInteraction(\n       InteractionClassHandle const& theInteraction,\n"
                 "       ParameterHandleValueMap const& theParameterValues,\n       VariableLengthData const& %s)\n{ \n", tagName));
  gen1516ReceiveInteraction(hla, a.f);
  a.put("} \n\n");
  a.sep();
  if (a.pitch())
    a.put(format("void CorvaneAmbassador::_reflectAttributeValues(\n       ObjectInstanceHandle const& theObject,\n"
                 "       AttributeHandleValueMap* theAttributeValues, \n       UserSuppliedTag const& %s) \n{ \n", tagName));
  else
    a.put(format("void CorvaneAmbassador::_reflectAttributeValues(\n       ObjectInstanceHandle const& theObject,\n"
                 "       AttributeHandleValueMap const& theAttributeValues, \n       VariableLengthData const& %s) \n{ \n", tagName));
  gen1516ReflectAttributes(hla, a.f);
  a.put("} \n\n");
  // discovery and removal
  a.sep();
  a.put("void CorvaneAmbassador::_discoverObjectInstance(ObjectInstanceHandle const& theObject, ObjectClassHandle const& theObjectClass, \n"
        "                                   std::wstring const& theObjectInstanceName) \n{ \n"
        "   if (cv_rtc->isIdle() || cv_rtc->scenario == NULL || cv_amb->_busy) {\n"
        "    ObjInstDesc* itm = new ObjInstDesc; \n    itm->objectHandle = theObject; \n"
        "    itm->objectClass = theObjectClass; \n    itm->objectName = theObjectInstanceName; \n"
        "    earlyDiscover.addElem(itm, MULTIPLE); \n");
  a.put(format("    printf(\"Early discover pooled: %%s h(%%d)\\n\", wstring2char(theObjectInstanceName), %s); \n",
               a.number("theObject").c_str()));
  a.put("   }\n   else registerInstance(theObject, theObjectClass, theObjectInstanceName); \n} \n\n");
  a.sep();
  a.put("void CorvaneAmbassador::_removeObjectInstance(ObjectInstanceHandle const& theObject) \n{ \n");
  const std::string num = a.number("theObject");
  eachItemClass(hla, false, [&](FedItem* item, SomEntry*, int) {
    if (item->direction != 1) return;
    const std::string ic = hlaItemClass(item);
    a.put(format(" { %s* fed_object = (%s*) cv_rtc->networks->find(TT_FedItem, \"%s\");\n", ic.c_str(), ic.c_str(),
                 lit(item->name).c_str()));
    a.put(format("   if (fed_object) { \n      if (fed_object->remove(theObject)) printf(\"Having removed: %%s h(%%d)\\n\", fed_object->getName(), %s); \n   } \n",
                 num.c_str()));
    a.put(format("   else printf(\"Cannot remove %s h(%%d)\\n\", %s); \n }\n", pct(item->name).c_str(), num.c_str()));
  });
  a.put(format("   cv_rtc->networks->feditems.remove(%s); \n} \n\n", num.c_str()));
  for (int in = 1; in >= 0; in--) {
    a.sep();
    const char* name = in ? "_attributesInScope" : "_attributesOutOfScope";
    const char* words = in ? "Attributes in Scope for" : "Attributes out of Scope for";
    if (a.pitch())
      a.put(format("void CorvaneAmbassador::%s(ObjectInstanceHandle const& theObject, std::auto_ptr< AttributeHandleSet > theAttributes) \n{ \n", name));
    else if (a.mak())
      a.put(format("void CorvaneAmbassador::%s(ObjectInstanceHandle theObject, AttributeHandleSet const& theAttributes) \n{ \n", name));
    else
      a.put(format("void CorvaneAmbassador::%s(ObjectInstanceHandle const& theObject, AttributeHandleSet const& theAttributes) \n{ \n", name));
    a.put("   (void) theAttributes; \n   ObjInstDesc* desc = getDesc(theObject); \n");
    a.put(format("   if (desc) printf(\"%s <%%s>\\n\", wstring2char(desc->objectName)); \n", words));
    a.put(format("   else printf(\"%s <h(%%d)>\\n\", %s); \n} \n\n", words, num.c_str()));
  }
}

// ---- section 2: the cycle and the end ------------------------------------------------------

void runtimeAndDisconnect(const Amb& a) {
  FedList& hla = a.hla;
  HlaDef& d = a.def();
  a.sep();
  a.put("int CorvaneAmbassador::runtime() \n{ \n");
  modeBody(a, RuntimeMode, "usrRuntime", "    if (!%s()) return 0;\n", "   return usrRuntime();\n",
           "    return usrRuntime();\n", "   return 1;\n", [&] {
    if (d.synchronize) a.put("   if (!_synchronized) { \n      waitForSyncPoint(); \n   } \n");
    if (!hla.rtiTimeSync) return;
    if (a.useTime()) {
      const std::string lt = a.mak() ? "LogicalTimeImpl" : a.v.localTime;
      a.put(format("   // time to synchronize with RTI time... \n   %s rtcTime(%s); \n"
                   "   %s nextTime(_rtiTime); \n", lt.c_str(), a.seconds("cv_rtc->getCurrentRealTime()").c_str(), lt.c_str()));
      a.put(a.pitch() ? "   nextTime.increaseBy(_lookahead); \n   if (rtcTime.isGreaterThan(nextTime)) { \n"
                      : "   nextTime += _lookahead; \n   if (rtcTime > nextTime) { \n");
      a.put("      _rtiTime = nextTime; \n      if (_bIsTimeGranted) timeAdvanceRequest(_rtiTime); \n");
      if (d.timeConstrained) {
        a.put(format("      time_t _until = time(0) + %d; \n      while (!_bIsTimeGranted) { \n", kWaitSeconds));
        a.put(waitExit("      ", "No time advance grant: going on", "break;"));
        a.put("         //cvYield(); \n");
        a.put(format("         _rtiAmbassador->evokeMultipleCallbacks(%f,%f);\n", (double)d.tickMin, (double)d.tickMax));
        if (d.synchronize && !d.master) a.put("         if (!_synchronized) waitForSyncPoint(); \n");
        a.put("      } \n");
      }
      a.put("   } \n\n");
    }
    a.put("   if (++_tkcpt > cv_rtc->getSimSpeedFactor()) { \n      _tkcpt = 1; \n");
    a.put(format("      if (_tick.canCycle()) _rtiAmbassador->evokeMultipleCallbacks(%f, %f);\n", (double)d.tickMin,
                 (double)d.tickMax));
    a.put("   } \n");
  });
  a.put("} \n\n");
  a.sep();
  a.put("int CorvaneAmbassador::disconnect() \n{ \n");
  modeBody(a, DisconnectMode, "usrDisconnect", "    if (!%s()) return 0;\n", "   return usrDisconnect();\n",
           "    return usrDisconnect();\n", "   return 1;\n", [&] {
    a.put("   if (_enabled) { \n");
    for (int i = 0; i < hla.classCount(); i++) {
      SomEntry* e = hla.classEntry(i);
      if (e->kind == SOM_ObjectClass && e->active && e->publish && followedBy(hla, i, SOM_Attribute))
        a.put(format("      %s.instances.release();\n", holder(e).c_str()));
    }
    // Resigned only when joined, inside the try: a federate whose join failed is no member.
    a.put("      try { \n         if (_joined) _rtiAmbassador->resignFederationExecution(DELETE_OBJECTS);\n");
    a.put(format("         _rtiAmbassador->destroyFederationExecution(L\"%s\"); \n", lit(d.federationName).c_str()));
    a.put(format("      } catch (%sFederatesCurrentlyJoined&) { \n         std::wcerr << L\"Cannot Destroy Federation\\n\"; \n"
                 "      } catch (%s) { std::wcerr << e.what() << endl; } \n",
                 a.v.ns, a.base().c_str()));
    a.put("   } \n   _enabled = 0; \n   _joined = 0; \n");
  });
  a.put("} \n\n");
}

// ---- section 3: the user hooks -------------------------------------------------------------

void userHooks(const Amb& a) {
  const struct {
    const char* hook;
    int section;
    const char* def;
  } hooks[] = {
      {"usrConnect", FedList::Connect, FedList::defaultConnectCode()},
      {"usrSynchronize", FedList::Synchro, FedList::defaultSynchroCode()},
      {"usrCreateRegions", FedList::Regions, FedList::defaultRegionsCode()},
      {"usrPublishSubscribe", FedList::PubSub, FedList::defaultPublishCode()},
      {"usrRuntime", FedList::Runtime, FedList::defaultRuntimeCode()},
      {"usrDisconnect", FedList::Disconnect, FedList::defaultDisconnectCode()},
  };
  for (const auto& h : hooks) {
    a.put(format("int CorvaneAmbassador::%s() \n%s{ \n", h.hook, std::string(h.hook) == "usrDisconnect" ? "\n" : ""));
    a.put(expand(a.sectionText(h.section, h.def)));
    a.put("   return 1;\n}\n\n");
  }
}

void generate(int kind, Database& db, FedList& hla, FILE* f, int section) {
  const Amb a{db, hla, f, kind, vocabulary(kind)};
  switch (section) {
    case 39: a.put("CorvaneAmbassador* cv_amb =NULL;\n\n"); break;
    case 40: a.put("#include \"usergui.h\"\n\nstatic char sbuff[250]; \n\nextern CorvaneAmbassador* cv_amb;\n\n"); break;
    case 1: section1(a); break;
    case 2:
      baseSomBodies(a);
      entryPoints(a);
      constructor(a);
      connectBody(a);
      createRegionsBody(a);
      publishSubscribeBody(a);
      registrationBodies(a);
      synchronisation(a);
      timeManagement(a);
      exchange(a);
      runtimeAndDisconnect(a);
      break;
    case 3: userHooks(a); break;
    default: break;
  }
}

}  // namespace

std::string hlaFederateName(Database& db) {
  std::string n = db.generatorName[0] ? db.generatorName : db.options.targetName;
  const size_t at = n.find(".db");
  if (at != std::string::npos) n.erase(at, 3);
  return n;
}

std::string hlaFomReference(const FedList& hla, int rtiKind) {
  const HlaDef& d = hla.def;
  std::string path = d.fomPath;
  for (char& c : path)
    if (c == '\\') c = '/';
  if (d.fomByFile) {
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos) path = path.substr(slash + 1);
  }
  if (rtiKind != 4) return lit(path);
  std::string once;
  for (size_t i = 0; i < path.size(); i++) {
    if (path[i] == '/' && i + 1 < path.size() && path[i + 1] == '/') continue;
    once += path[i];
  }
  return genReplace(lit(once).c_str(), "/", "\\\\");
}

void genAmbassadorEvolved(Database& db, FedList& hla, FILE* f, int section) { generate(3, db, hla, f, section); }
void genAmbassadorPitch1516(Database& db, FedList& hla, FILE* f, int section) { generate(1, db, hla, f, section); }
void genAmbassadorMak1516(Database& db, FedList& hla, FILE* f, int section) { generate(4, db, hla, f, section); }
