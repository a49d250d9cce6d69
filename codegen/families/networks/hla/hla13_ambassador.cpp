// The HLA 1.3 federate ambassador. Kind 5 (MAK) differs from kinds 2 and 7 in: its section-1
// includes ("RTI.hh" and "fedtime.hh"), no ParameterValue class (VariableLengthData before
// ObjInstDesc), RTIfedTime in the time methods, time constraint and regulation that wait for
// the RTI's answer with tick(0.1, 1) and no message when switched off.
#include "codegen/families/networks/hla/hla13_ambassador.h"

#include <cstring>
#include <string>

#include "codegen/driver/gen_families.h"
#include "codegen/families/networks/hla/hla13_exchange.h"
#include "codegen/families/networks/hla/hla13_text.h"
#include "codegen/families/networks/hla/hla_text.h"
#include "core/code_text.h"
#include "core/paths.h"
#include "database/database.h"

using namespace hla13;

namespace {

const char* kStars = "//**********************************\n";

enum Hook { HkConnect, HkRegions, HkPublish, HkSynchro, HkRuntime, HkDisconnect };

struct AmbText {
  Database& db;
  FedList& hla;
  HlaDef& s;
  FILE* f;
  bool mak;
  int kind;

  AmbText(Database& d, FedList& h, FILE* out, bool isMak)
      : db(d), hla(h), s(h.def), f(out), mak(isMak), kind(h.def.rtiKind) {}

  int count() const { return hla.classCount(); }
  SomEntry* at(int i) const { return hla.classEntry(i); }
  FedItem* item(int i) const { return hla.item(i); }
  int items() const { return hla.items.nbElem(); }
  const char* fedTime() const { return mak ? "RTIfedTime" : "RTI::FedTime"; }

  // The class entry at i opens an object block of the list: active object class followed by
  // an attribute.
  bool opensBlock(int i) const {
    SomEntry* e = at(i);
    return isObject(e) && e->active && i + 1 < count() && at(i + 1)->kind == SOM_Attribute;
  }
  static bool opensItemBlock(FedItem* it, int k) {
    SomEntry* e = it->entry(k);
    return isObject(e) && e->active && k + 1 < it->entryCount() && it->entry(k + 1)->kind == SOM_Attribute;
  }
  // The dotted HLA name of the used entry, as a literal.
  // A class's dotted name; in the standard RTI dialect with its root ("ObjectRoot.",
  // "InteractionRoot."), as an RTI other than the vendor's takes it.
  std::string fullName(SomEntry* e) { return lit(rooted(hla.classNameList(e), isInteraction(e)).c_str()); }
  static std::string rooted(const std::string& dotted, bool interaction) {
    if (!hlatext::standardRti()) return dotted;
    const std::string root = interaction ? "InteractionRoot" : "ObjectRoot";
    if (dotted == root || dotted.compare(0, root.size() + 1, root + ".") == 0) return dotted;
    return root + "." + dotted;
  }
  // The federation execution's name in the RTI calls: in the standard RTI dialect it also
  // names the RTI's address ("rti://<host>:<port>/<name>"), which the HLA 1.3 API gives no
  // other place.
  std::string federationName() const {
    if (!hlatext::standardRti()) return lit(s.federationName.c_str());
    return lit(("rti://" + s.rtiHost + ":" + std::to_string(s.rtiPort) + "/" + s.federationName).c_str());
  }
  std::string federateName();

  int mode(Hook h) const {
    const int m = hla.modes[h];
    return m >= 0 && m <= 2 ? m : 3;
  }
  // The generation-mode rule: the text before the body; false when the body is left out.
  bool hookBefore(Hook h, const char* name) {
    if (mode(h) == 0) genPrint(f, "   if (!%s()) return 0;\n", name);
    if (mode(h) == 2) {
      genPrint(f, "   return %s();\n", name);
      return false;
    }
    return true;
  }
  void hookAfter(Hook h, const char* name, const char* normal) {
    if (mode(h) == 1) genPrint(f, "   return %s();\n", name);
    else genPut(f, normal);
  }
  // A wait's bound: the deadline line and the stop test with its message.
  void waitStart(const char* indent) { genPrint(f, "%stime_t _waitEnd = time(0) + %d; // bounded wait\n", indent, kHla13WaitSeconds); }
  void waitTest(const char* indent, const char* what) {
    genPrint(f, "%sif (cv_rtc->isStopping() || time(0) > _waitEnd) { printf(\"%s: no answer from the RTI, given up\\n\"); break; }\n",
             indent, what);
  }

  void section1();
  void section2();
  void section3();

  void baseSom();
  void entryPoints();
  void connect();
  void createRegions();
  void publishSubscribe();
  void registration();
  void exchange();
  void timeAndRuntime();
  void disconnect();
};

std::string AmbText::federateName() {
  std::string n = db.generatorName[0] ? db.generatorName : db.options.targetName;
  const size_t at = n.find(".db");
  if (at != std::string::npos) n.erase(at, 3);
  return n;
}

// ---- section 1 ----------------------------------------------------------------------------------

void AmbText::section1() {
  // What the federate names of the engine beyond its own headers (the engine dialect).
  genPut(f, "#include <cv_hla_federate.h>\n");
  genPut(f, "//==================================\n#include <sstream>\n#include <sstream>\n"
            "#ifdef _WIN32\n#include <io.h>\n#include <fcntl.h>\n#endif\n");
  if (mak) genPut(f, "#include \"RTI.hh\"\n#include \"fedtime.hh\"\n");
  else if (kind == 2) genPut(f, "#include \"hla13/PitchFederateAmbassador.h\"\n#include \"fedtime.hh\"\n");
  genPut(f, "\n// User definitions for RTI\n");
  const char* define = hla.sections[FedList::Define].getText();
  genPut(f, define && *define ? define : FedList::defaultDefineCode());
  genPut(f, "\n\n// Handle Data\nstruct ObjectHandleData {\n   RTI::ObjectHandle hdl;\n   Cv_Entity* ent;\n   void* ptr;\n};\n\n");
  genPut(f, "class BaseSom {\n  public:\n    BaseSom(): last(-1) {};\n"
            "    int nb();\n    void del(int);\n    void release();\n    void clean();\n"
            "    int has(RTI::ObjectHandle&);\n    int del(RTI::ObjectHandle&);\n"
            "    RTI::ObjectHandle& pair(RTI::ObjectHandle, Cv_Entity*, void* =NULL);\n"
            "    RTI::ObjectHandle& getHandle();\n    RTI::ObjectHandle& getHandle(Cv_Entity*);\n"
            "    Cv_Entity* getEntity(RTI::ObjectHandle&);\n    ObjectHandleData* get(RTI::ObjectHandle&);\n"
            "    ObjectHandleData* operator[](int);\n\n    DArray<ObjectHandleData> list;\n\n"
            "  private:\n    int last;\n};\n\n");
  genPut(f, "inline ObjectHandleData* BaseSom::operator[](int i) { last = i; return list[i]; }\n"
            "inline void BaseSom::del(int i) { list.delElem(i, MDELETE); }\n"
            "inline void BaseSom::clean() { list.clean(MDELETE); }\n"
            "inline int BaseSom::nb() { return list.nbElem(); }\n\n");
  // The used entries.
  genPut(f, "/* Som_def\n");
  for (int i = 0; i < count(); i++) {
    SomEntry* e = at(i);
    const char* tag = nullptr;
    switch (e->kind) {
      case SOM_ObjectClass: tag = e->active ? "O" : nullptr; break;
      case SOM_Attribute: tag = e->active ? "+++ A" : nullptr; break;
      case SOM_Interaction: tag = "I"; break;
      case SOM_Parameter: tag = "+++ P"; break;
      default: break;
    }
    if (!tag) continue;
    genPrint(f, "%s %s::%s (%c,%c)\n", tag, note(e->scope.c_str()).c_str(), note(e->name).c_str(), e->publish ? 'p' : ' ',
             e->subscribe ? 's' : ' ');
  }
  genPut(f, "*/\n\n// Interaction Class Handle\n");
  for (int i = 0; i < count(); i++) {
    SomEntry* e = at(i);
    if (!isInteraction(e)) continue;
    genPut(f, "typedef struct {\n   RTI::InteractionClassHandle Id;\n");
    for (int k = i + 1; k < count() && at(k)->kind == SOM_Parameter; k++)
      if (activeOrTraced(at(k))) genPrint(f, "   RTI::ParameterHandle %s;\n", hlaMemberId(at(k)->name).c_str());
    genPrint(f, "} %s;\n\n", holder(e).c_str());
  }
  genPut(f, "// Object Class Handle\n");
  for (int i = 0; i < count(); i++) {
    SomEntry* e = at(i);
    if (!isObject(e) || !e->active) continue;
    genPut(f, "typedef struct {\n   RTI::ObjectClassHandle Id;\n");
    for (int k = i + 1; k < count() && at(k)->kind == SOM_Attribute; k++)
      if (activeOrTraced(at(k))) genPrint(f, "   RTI::AttributeHandle %s;\n", hlaMemberId(at(k)->name).c_str());
    genPrint(f, "   BaseSom instances;\n} %s;\n\n", holder(e).c_str());
  }
  auto holderClass = [&](const char* name, const char* textCtor) {
    genPrint(f, "// This class does not exist in HLA 1.3\n// Needed here for compatibility with 1516\nclass %s {\n", name);
    genPut(f, "  private:\n    char* dt;\n    int sz;\n  public:\n");
    genPrint(f, "    %s() : sz(0), dt(NULL) {}\n    %s\n", name, textCtor);
    genPut(f, "    char* data() { return dt; }\n    int size() { return sz; }\n"
              "    void setData(char* d) { dt = d; }\n    void setSize(int s) { sz = s; }\n};\n\n");
  };
  // The description owns its name (the text's plain struct left every name behind).
  const char* objInst = "struct ObjInstDesc {\n   RTI::ObjectHandle objectHandle;\n   RTI::ObjectClassHandle objectClass;\n"
                        "   char* objectName = NULL;\n   ~ObjInstDesc() { free(objectName); }\n};\n\n";
  if (!mak) holderClass("ParameterValue", "ParameterValue(char* c) : dt(c) { sz = dt?strlen(dt):0; }");
  if (!mak) genPut(f, objInst);
  holderClass("VariableLengthData", "VariableLengthData(char* c) : dt(c) { sz = dt?strlen(dt)+1:0; }");
  if (mak) genPut(f, objInst);

  genPut(f, "class CorvaneAmbassador : public BaseFederateAmbassador\n{\n  public:\n"
            "    CorvaneAmbassador();\n    ~CorvaneAmbassador() { clean(); }\n\n"
            "    // public API\n"
            "    int connect();\n    int synchronize();\n    int createRegions();\n    int requestUpdates();\n"
            "    int publishSubscribe();\n    int registerObjects();\n    int registerLateObjects();\n"
            "    char* buildEntityName(Cv_Entity*, char*);\n"
            "    int registerObject(char*, char*, Cv_Entity*, void* =NULL);\n"
            "    int registerObject(Cv_FedItem*, Cv_Entity*, void* ptr =NULL);\n"
            "    void registerInstance(RTI::ObjectHandle theObject, RTI::ObjectClassHandle theObjectClass, char* theObjectName);\n"
            "    void registerLateInstances();\n"
            "    int exportEntity(Cv_Entity*);\n"
            "    void pair(RTI::ObjectHandle, RTI::ObjectClassHandle, char*);\n    void del(RTI::ObjectHandle);\n"
            "    VariableLengthData constructTag(char*) const;\n    VariableLengthData constructTag(Cv_Entity*) const;\n"
            "    ObjInstDesc* getDesc(RTI::ObjectHandle);\n    ObjInstDesc* getDesc(char*);\n"
            "    ObjectHandleData* retreiveData(RTI::ObjectHandle);\n"
            "    void inform(char* msg);\n    int runtime();\n    int disconnect();\n    void clean();\n\n"
            "    // automatic API\n"
            "    void sendInteraction(int, int, RTI::ParameterHandleValuePairSet*);\n"
            "    void updateObject(int, int, Cv_Entity*, RTI::AttributeHandleValuePairSet*);\n");
  genPrint(f, "    void timeAdvanceRequest(%s&);\n    void setTimeConstrained(int);\n    void setTimeRegulation(int);\n", fedTime());
  genPrint(f, "    void _timeAdvanceGrant(const %s&);\n    void _timeRegulationEnabled(const %s& theTime);\n"
              "    void _timeConstrainedEnabled(const %s& theTime);\n",
           fedTime(), fedTime(), fedTime());
  genPut(f, "    void _synchronizationPointRegistrationSucceeded(const char*);\n"
            "    void _synchronizationPointRegistrationFailed(const char*);\n"
            "    void _announceSynchronizationPoint(const char*, const char*);\n"
            "    void _federationSynchronized(const char*);\n"
            "    void _discoverObjectInstance(RTI::ObjectHandle theObject, RTI::ObjectClassHandle theObjectClass, const char* theObjectName);\n"
            "    void _removeObjectInstance(RTI::ObjectHandle const& theObject);\n"
            "    void _attributesInScope(RTI::ObjectHandle theObject, const RTI::AttributeHandleSet& theAttributes);\n"
            "    void _attributesOutOfScope(RTI::ObjectHandle theObject, const RTI::AttributeHandleSet& theAttributes);\n"
            "    int  callForSyncPoint(char*); // master call first\n"
            "    int  waitForSyncPoint(); // all federates call\n"
            "    void _receiveInteraction(RTI::InteractionClassHandle theInteraction, const RTI::ParameterHandleValuePairSet& theParameters, const char* theTag);\n"
            "    void _reflectAttributeValues(RTI::ObjectHandle theObject, const RTI::AttributeHandleValuePairSet& theAttributes, const char* theTag);\n\n"
            "  private:\n"
            "    int usrConnect();\n    int usrSynchronize();\n    int usrCreateRegions();\n"
            "    int usrPublishSubscribe();\n    int usrRuntime();\n    int usrDisconnect();\n"
            "    char* makeUniq(char*);\n"
            "    DArray<ObjInstDesc> allHandles;\n    DArray<ObjInstDesc> earlyDiscover;\n\n"
            "    // Based-entity FedItem register functions\n");
  for (int i = 0; i < items(); i++) {
    FedItem* it = item(i);
    if (it->isOff() || !it->paired) continue;
    for (int k = 0; k < it->entryCount(); k++)
      if (opensItemBlock(it, k) && it->entry(k)->publish)
        genPrint(f, "    Cv_Entity* tryWith_%s(Cv_Entity*);\n", ident(it->name).c_str());
  }
  genPut(f, "\n    long fed_id;\n    int _tkcpt;\n    bool _hfed;\n    RTI::ObjectHandle _Fed;\n"
            "    RTI::ObjectClassHandle _CFed;\n    RTI::AttributeHandle _FedHost;\n\n  public:\n"
            "    Cv_CycleRate _tick;\n    RTI::RTIambassador _rtiAmbassador;\n"
            "    RTIfedTime _lookahead;\n    RTIfedTime _rtiTime;\n"
            "    int _enabled;\n    int _bIsTimeGranted;\n"
            "    bool _busy;\n    bool _joined;\n    bool _discovering;\n    bool _timeRegulating;\n    bool _timeConstrained;\n"
            "    int _numberOfFederates;\n    int _syncPointOk;\n    int _synchronized;\n    int _insideReflect;\n"
            "    char _fedname[30];\n    RTI::Region* _regions[5];\n");
  // The registering lines of the use-regions flag name this member.
  if (hla.useRegions) genPut(f, "    RTI::Region* _regionsHandleSet[5];\n");
  genPut(f, "    RTI::AttributeHandle _attrHandlesArray[1];\n\n    // Interactions\n");
  for (int i = 0; i < count(); i++)
    if (isInteraction(at(i))) genPrint(f, "    %s %s;\n", holder(at(i)).c_str(), member(at(i)).c_str());
  genPut(f, "\n    // Objects\n");
  for (int i = 0; i < count(); i++)
    if (isObject(at(i)) && at(i)->active) genPrint(f, "    %s %s;\n", holder(at(i)).c_str(), member(at(i)).c_str());
  genPut(f, "};\n\n");
}

// ---- section 2 ----------------------------------------------------------------------------------

void AmbText::baseSom() {
  genPut(f, kStars);
  genPut(f, "void BaseSom::release()\n{\n   for (int i=0; i<list.nbElem(); i++) {\n"
            "      cv_amb->_rtiAmbassador.deleteObjectInstance(list[i]->hdl, 0);\n   }\n   clean();\n}\n\n");
  genPut(f, kStars);
  genPut(f, "int BaseSom::has(RTI::ObjectHandle& ohdl)\n{\n   for (int i=0; i<list.nbElem(); i++) {\n"
            "      if (list[i]->hdl == ohdl) return 1;\n   }\n   return 0;\n}\n\n");
  genPut(f, kStars);
  genPut(f, "int BaseSom::del(RTI::ObjectHandle& ohdl)\n{\n   cv_amb->del(ohdl);\n"
            "   for (int i=0; i<list.nbElem(); i++) {\n      if (list[i]->hdl == ohdl) {\n"
            "         list.delElem(i, MDELETE);\n         return 1;\n      }\n   }\n   return 0;\n}\n\n");
  genPut(f, kStars);
  genPut(f, "RTI::ObjectHandle& BaseSom::pair(RTI::ObjectHandle ohdl, Cv_Entity* ent, void* ptr)\n{\n"
            "   for (int i=0; i<list.nbElem(); i++) {\n      if (list[i]->hdl == ohdl) {\n"
            "         list[i]->ent = ent;\n"
            "         printf(\"Pairing update, Handle(%d) -> %s\\n\", (int)ohdl, ent? ent->getName(): \"Null\");\n"
            "         return list[i]->hdl;\n      }\n   }\n"
            "   ObjectHandleData* data = new ObjectHandleData;\n   data->hdl = ohdl;\n   data->ent = ent;\n   data->ptr = ptr;\n"
            "   list.addElem(data, MULTIPLE);\n   last = list.nbElem()-1;\n"
            "   if (ent) printf(\"Pairing Handle(%d) -> %s\\n\", (int)ohdl, ent->getName());\n"
            "   return data->hdl;\n}\n\n");
  genPut(f, kStars);
  genPut(f, "Cv_Entity* BaseSom::getEntity(RTI::ObjectHandle& ohdl)\n{\n"
            "   for (last=0; last<list.nbElem(); last++) {\n      if (list[last]->hdl == ohdl) return list[last]->ent;\n   }\n"
            "   printf(\"BaseSom::find(%d) Handle not paired with an Entity!\\n\", (int)ohdl);\n"
            "   last = -1;\n   return NULL;\n}\n\n");
  genPut(f, kStars);
  genPut(f, "RTI::ObjectHandle& BaseSom::getHandle()\n{\n   static RTI::ObjectHandle empty = 0;\n"
            "   if (last == -1) return empty;\n   return list[last]->hdl;\n}\n\n");
  genPut(f, kStars);
  genPut(f, "RTI::ObjectHandle& BaseSom::getHandle(Cv_Entity* ent)\n{\n   static RTI::ObjectHandle empty = 0;\n"
            "   for (last=0; last<list.nbElem(); last++) {\n      if (list[last]->ent == ent) return list[last]->hdl;\n   }\n"
            "   printf(\"BaseSom::find(%s) Entity not paired with an Handle!\\n\", ent? ent->getName(): \"Null\");\n"
            "   last = -1;\n   return empty;\n}\n\n");
  genPut(f, kStars);
  genPut(f, "ObjectHandleData* BaseSom::get(RTI::ObjectHandle& ohdl)\n{\n"
            "   for (int i=0; i<list.nbElem(); i++) {\n      if (list[i]->hdl == ohdl) return list[i];\n   }\n"
            "   return NULL;\n}\n\n");
}

void AmbText::entryPoints() {
  const bool joinAtInit = hla.joinAtStart == 0;
  // A class the RTI does not know: the federation is left (resigned) and the engine runs on
  // without a federate, as after a refused join.
  auto setUp = [&](const char* indent, bool reset) {
    genPrint(f, "%scv_amb->createRegions();\n%sif (!cv_amb->publishSubscribe()) {\n"
                "%s   printf(\"Cannot publish or subscribe: leaving the federation\\n\");\n"
                "%s   CorvaneAmbassadorExit();\n%s   return;\n%s}\n%scv_amb->registerObjects();\n"
                "%scv_amb->synchronize();\n%scv_amb->requestUpdates();\n",
             indent, indent, indent, indent, indent, indent, indent, indent, indent);
    if (reset) genPrint(f, "%sCorvaneAmbassadorReset();\n", indent);
  };
  genPut(f, "void CorvaneAmbassadorExit(); // below\n\n");
  genPut(f, kStars);
  genPut(f, "void CorvaneAmbassadorInit()\n{\n");
  if (!hla.hlaOff) {
    genPut(f, "   if (!cv_amb) return;\n");
    if (joinAtInit) {
      genPut(f, "   printf(\"Joining Federation...\\n\");\n   if (!cv_amb->connect()) {\n"
                "      CorvaneAmbassadorExit();\n      printf(\"Cannot join!\\n\");\n   }\n   else {\n");
      // The HLA rate of the database, written at generation (the controller keeps no HLA settings).
      genPrint(f, "      cv_amb->_tick.reset(%d, %d, true);\n", (int)s.rate.period, (int)s.rate.mode);
      genPut(f, "      cv_amb->_busy = true;\n");
      setUp("      ", false);
      genPut(f, "      cv_amb->_busy = false;\n   }\n");
    }
  }
  genPut(f, "}\n\n");

  genPut(f, kStars);
  genPut(f, "void CorvaneAmbassadorReset()\n{\n   if (!cv_amb) return;\n"
            "   cv_amb->registerLateInstances();\n   cv_amb->registerLateObjects();\n\n   // Time Management part\n"
            "   cv_amb->_rtiTime = 0.0;\n");
  genPrint(f, "   cv_amb->_lookahead = %f;\n   cv_amb->_bIsTimeGranted = true;\n", (double)s.lookahead);
  genPut(f, "   if (cv_amb->_enabled) {\n");
  if (s.timeConstrained) {
    if (hla.verbose) genPut(f, "      printf(\"Requesting to be Time Constrained...\\n\");\n");
    genPut(f, "      if (!cv_amb->_timeConstrained) cv_amb->setTimeConstrained(true);\n");
  }
  if (s.timeRegulating) {
    if (hla.verbose) genPut(f, "      printf(\"Requesting to be Time Regulating...\\n\");\n");
    genPut(f, "      if (!cv_amb->_timeRegulating) cv_amb->setTimeRegulation(true);\n");
  }
  genPut(f, "   }\n}\n\n");

  genPut(f, kStars);
  genPut(f, "void CorvaneAmbassadorStop()\n{\n   if (!cv_amb) return;\n"
            "   cv_amb->_syncPointOk = -1; // undef\n   cv_amb->_synchronized = -1; // undef\n   cv_amb->clean();\n"
            "   if (cv_amb->_timeConstrained) cv_amb->setTimeConstrained(false);\n"
            "   if (cv_amb->_timeRegulating) cv_amb->setTimeRegulation(false);\n}\n\n");

  genPut(f, kStars);
  genPut(f, "void CorvaneAmbassadorReflect(int mode)\n{\n   if (cv_amb) cv_amb->_insideReflect = mode;\n}\n\n");

  genPut(f, kStars);
  genPut(f, "void CorvaneAmbassadorState(int state)\n{\n   switch (state) {\n   case RTC_Idle:\n   case RTC_Paused:\n"
            "      if (cv_amb && cv_amb->_enabled) cv_amb->_rtiAmbassador.tick(0.1, 0.2);\n      break;\n"
            "   case RTC_Starting:\n");
  if (!joinAtInit) {
    genPut(f, "      printf(\"Joining Federation...\\n\");\n      if (cv_amb && !cv_amb->connect()) {\n"
              "         CorvaneAmbassadorExit();\n         printf(\"Cannot join!\\n\");\n      }\n"
              "      else if (cv_amb) {\n");
    setUp("         ", true);
    genPut(f, "      }\n");
  }
  genPut(f, "      break;\n");
  if (s.synchronize && s.master)
    genPrint(f, "   case RTC_Pausing: // if (cv_amb) cv_amb->callForSyncPoint(\"%s_Pause\");\n      break;\n",
             lit(hla.syncLabel.c_str()).c_str());
  genPut(f, "   case RTC_Resuming:\n      break;\n   case RTC_Stopping:\n");
  for (int i = 0; i < count(); i++) {
    SomEntry* e = at(i);
    if (isObject(e) && e->active && e->subscribe)
      genPrint(f, "      if (cv_amb) cv_amb->%s.instances.clean();\n", member(e).c_str());
  }
  if (!joinAtInit)
    genPut(f, "      if (cv_amb) {\n         printf(\"Leaving Federation...\\n\");\n         cv_amb->disconnect();\n      }\n");
  genPut(f, "      CorvaneAmbassadorStop();\n      break;\n   }\n}\n\n");

  genPut(f, kStars);
  genPut(f, "void CorvaneAmbassadorExport(Cv_Entity* ent)\n{\n"
            "   if (cv_amb && !cv_amb->_insideReflect) cv_amb->exportEntity(ent);\n}\n\n");

  genPut(f, kStars);
  genPut(f, "void CorvaneAmbassadorExit()\n{\n");
  if (!hla.hlaOff) {
    if (joinAtInit)
      genPut(f, "   if (!cv_amb) return;\n   printf(\"Leaving Federation...\\n\");\n   cv_amb->disconnect();\n");
    genPut(f, "   if (cv_amb) {\n      delete cv_amb;\n      printf(\"Federation left!\\n\");\n   }\n   cv_amb = NULL;\n");
  }
  genPut(f, "}\n\n");

  genPut(f, kStars);
  genPut(f, "CorvaneAmbassador::CorvaneAmbassador()\n   : _lookahead(0.333), _rtiTime(0.0), _syncPointOk(-1), _synchronized(-1),\n"
            "     _numberOfFederates(0), _timeConstrained(0), _timeRegulating(0), _insideReflect(0),\n"
            "     _discovering(0), _enabled(0), _joined(0), _tkcpt(1), _busy(0)\n{\n}\n\n");
  genPut(f, kStars);
  genPut(f, "char* CorvaneAmbassador::makeUniq(char* str)\n{\n   char* uniq = strGetNew(strlen(str)+10);\n"
            "   sprintf(uniq, \"%s-%ld\", str, fed_id);\n   return uniq;\n}\n\n");
  genPut(f, kStars);
  genPut(f, "void CorvaneAmbassador::clean()\n{\n}\n\n");
}

void AmbText::connect() {
  genPut(f, kStars);
  genPut(f, "int CorvaneAmbassador::connect()\n{\n   if (_enabled) return 1;\n");
  if (hookBefore(HkConnect, "usrConnect")) {
    const std::string fed = federationName();
    std::string fom = s.fomByFile ? pathGetName(s.fomPath.c_str()) : genReplace(s.fomPath.c_str(), "\\", "/");
    genPrint(f, "   printf(\"Create Federation Execution: %s\\n\");\n", fmtLit(s.federationName.c_str()).c_str());
    genPrint(f, "   try {\n      _rtiAmbassador.createFederationExecution(\"%s\", \"%s\");\n   }\n", fed.c_str(), lit(fom.c_str()).c_str());
    genPut(f, "   catch (RTI::FederationExecutionAlreadyExists& e) {\n      std::cerr << \"Federation Already Exists\" << std::endl;\n   }\n"
              "   catch (RTI::Exception& e) {\n      std::cerr << e._reason << std::endl;\n      cvPause();\n      return 0;\n   }\n");
    genPut(f, "   _enabled = 1;\n   snprintf(_fedname, sizeof(_fedname), \"%lld\", (long long)time(0));\n"
              "   fed_id = atoi(_fedname+strlen(_fedname)-3);\n");
    const std::string name = federateName();
    const size_t room = hla.fixedName ? 29 : 25;
    if (name.size() > room)
      genNote("HLA federate: the federate name \"" + name + "\" is longer than the " + std::to_string(room) +
              " characters the joined name holds: it is cut");
    if (hla.fixedName)
      genPrint(f, "   snprintf(_fedname, sizeof(_fedname), \"%%s\", \"%s\");\n", lit(name.c_str()).c_str());
    else
      genPrint(f, "   snprintf(_fedname, sizeof(_fedname), \"%%s-%%ld\", \"%s\", fed_id);\n", lit(name.c_str()).c_str());
    genPut(f, "   _joined = false;\n   printf(\"Join Federation Execution \\n\");\n"
              "   const int max_try  = 5;\n   RTI::FederateHandle federateId = 0;\n"
              "   for (int tries = 0; tries < max_try && !_joined; tries++) {\n      try {\n");
    genPrint(f, "         federateId = _rtiAmbassador.joinFederationExecution(_fedname, \"%s\", this);\n", fed.c_str());
    genPut(f, "         _joined = true;\n      }\n      catch (RTI::Exception& e) {\n         std::cerr << e._reason << std::endl;\n      }\n"
              "      if (federateId != 0) _rtiAmbassador.tick(0.1, 0.2);\n   }\n"
              "   if (_joined) printf(\"Joined Federation\\n\");\n   else {\n      printf(\"Giving up.\\n\");\n"
              "      if (federateId != 0) {\n         try {\n");
    genPrint(f, "            _rtiAmbassador.destroyFederationExecution(\"%s\");\n", fed.c_str());
    genPut(f, "         } catch (RTI::Exception& e) { std::cerr << e._reason << std::endl; }\n      }\n"
              "      cvPause();\n      return 0;\n   }\n");
    if (s.master) genPut(f, "   _numberOfFederates = 1; // master one\n");
  }
  hookAfter(HkConnect, "usrConnect", "   return _joined;\n");
  genPut(f, "}\n\n");
}

void AmbText::createRegions() {
  genPut(f, kStars);
  genPut(f, "int CorvaneAmbassador::createRegions()\n{\n");
  hookBefore(HkRegions, "usrCreateRegions");
  if (mode(HkRegions) != 2) hookAfter(HkRegions, "usrCreateRegions", "   return 1;\n");
  else genPut(f, "   return 1;\n");
  genPut(f, "}\n\n");
}

void AmbText::publishSubscribe() {
  genPut(f, kStars);
  genPut(f, "int CorvaneAmbassador::publishSubscribe()\n{\n"
            "   RTI::AttributeHandleSet* _publishAttributes;\n   RTI::AttributeHandleSet* _subscribeAttributes;\n\n");
  if (hookBefore(HkPublish, "usrPublishSubscribe")) {
    if (s.synchronize) {
      genPut(f, "   _hfed = true;\n   try {\n      _CFed = _rtiAmbassador.getObjectClassHandle(\"" + rooted("Manager.Federate", false) + "\");\n"
                "      _FedHost = _rtiAmbassador.getAttributeHandle(\"FederateHost\", _CFed);\n   }\n"
                "   catch (RTI::Exception& e) {\n      printf(\"Object Federate not found! Will not start-synchronize\\n\");\n"
                "      _hfed = false;\n   }\n   if (_hfed) {\n"
                "      RTI::AttributeHandleSet* fedAttributes = RTI::AttributeHandleSetFactory::create(1);\n"
                "      fedAttributes->add(_FedHost);\n      _rtiAmbassador.subscribeObjectClassAttributes(_CFed, *fedAttributes);\n"
                "      delete fedAttributes;\n   }\n\n");
    }
    // A failed look-up is marked: no call of the RTI is made with the handle it did not give.
    auto catches = [&](const std::string& shown) {
      genPrint(f, "   catch (RTI::NameNotFound& e) { printf(\"%s: NameNotFound!\\n\"); _failed = 1; }\n", fmtLit(shown.c_str()).c_str());
      genPut(f, "   catch (RTI::Exception& e) { std::cerr << e._reason << std::endl; _failed = 1; }\n");
    };
    auto guard = [&](SomEntry* e, bool sets) {
      genPrint(f, "   if (_failed) {\n      printf(\"%s: not known to the RTI, nothing published or subscribed\\n\");\n",
               fmtLit(rooted(hla.classNameList(e), isInteraction(e)).c_str()).c_str());
      if (sets) genPut(f, "      delete _publishAttributes;\n      delete _subscribeAttributes;\n");
      genPut(f, "      return 0;\n   }\n");
    };
    genPut(f, "   int _failed = 0;\n   (void) _failed;\n\n");
    for (int i = 0; i < count(); i++) {
      SomEntry* e = at(i);
      if (!isObject(e) || !activeOrTraced(e) || i + 1 >= count() || at(i + 1)->kind != SOM_Attribute) continue;
      const int n = countEntryRun(SOM_Attribute, hla.classList, i + 1);
      const std::string m = member(e);
      genPrint(f, "   _publishAttributes = RTI::AttributeHandleSetFactory::create(%d);\n", n);
      genPrint(f, "   _subscribeAttributes = RTI::AttributeHandleSetFactory::create(%d);\n", n);
      genPrint(f, "   // %s Object %s\n", e->publish ? "Publish" : "Subscribe", note(e->ownerName.c_str()).c_str());
      genPrint(f, "   try {\n      %s.Id = _rtiAmbassador.getObjectClassHandle(\"%s\");\n   }\n", m.c_str(), fullName(e).c_str());
      catches(hla.classNameList(e));
      for (int k = i + 1; k < count() && at(k)->kind == SOM_Attribute; k++) {
        SomEntry* a = at(k);
        if (!activeOrTraced(a)) continue;
        const std::string id = hlaMemberId(a->name);
        genPrint(f, "   try {\n      %s.%s = _rtiAmbassador.getAttributeHandle(\"%s\", %s.Id);\n   }\n", m.c_str(), id.c_str(),
                 lit(a->name).c_str(), m.c_str());
        catches(nameOf(a));
        if (a->subscribe) genPrint(f, "   _subscribeAttributes->add(%s.%s);\n", m.c_str(), id.c_str());
        if (a->publish) genPrint(f, "   _publishAttributes->add(%s.%s);\n", m.c_str(), id.c_str());
      }
      guard(e, true);
      if (e->subscribe) {
        if (hla.useRegions)
          genPrint(f, "   _rtiAmbassador.subscribeObjectClassAttributesWithRegion(%s.Id, *_regions[0], *_subscribeAttributes);\n",
                   m.c_str());
        else
          genPrint(f, "   _rtiAmbassador.subscribeObjectClassAttributes(%s.Id, *_subscribeAttributes);\n", m.c_str());
        genPut(f, "   _rtiAmbassador.tick(0.1, 0.2);\n");
      }
      if (e->publish)
        genPrint(f, "   _rtiAmbassador.publishObjectClass(%s.Id, *_publishAttributes);\n   _rtiAmbassador.tick(0.1, 0.2);\n", m.c_str());
      genPut(f, "   delete _publishAttributes;\n   delete _subscribeAttributes;\n\n");
    }
    for (int i = 0; i < count(); i++) {
      SomEntry* e = at(i);
      if (!isInteraction(e) || !activeOrTraced(e) || i + 1 >= count() || at(i + 1)->kind != SOM_Parameter) continue;
      const std::string m = member(e);
      genPrint(f, "   // %s Interaction %s\n", e->publish ? "Publish" : "Subscribe", note(e->ownerName.c_str()).c_str());
      genPrint(f, "   try {\n      %s.Id = _rtiAmbassador.getInteractionClassHandle(\"%s\");\n   }\n", m.c_str(), fullName(e).c_str());
      catches(nameOf(e));
      for (int k = i + 1; k < count() && at(k)->kind == SOM_Parameter; k++) {
        SomEntry* p = at(k);
        if (!activeOrTraced(p)) continue;
        genPrint(f, "   try {\n      %s.%s = _rtiAmbassador.getParameterHandle(\"%s\", %s.Id);\n   }\n", m.c_str(),
                 hlaMemberId(p->name).c_str(), lit(p->name).c_str(), m.c_str());
        catches(nameOf(p));
      }
      guard(e, false);
      if (e->subscribe) {
        if (hla.useRegions) genPrint(f, "   _rtiAmbassador.subscribeInteractionClassWithRegion(%s.Id, *_regions[0]);\n", m.c_str());
        else genPrint(f, "   _rtiAmbassador.subscribeInteractionClass(%s.Id);\n", m.c_str());
      }
      if (e->publish) genPrint(f, "   _rtiAmbassador.publishInteractionClass(%s.Id);\n", m.c_str());
      genPut(f, "   _rtiAmbassador.tick(0.1, 0.2);\n\n");
    }
    if (s.asynchronous) genPut(f, "   _rtiAmbassador.enableAsynchronousDelivery();\n");
  }
  hookAfter(HkPublish, "usrPublishSubscribe", "   return 1;\n");
  genPut(f, "}\n\n");
}

// The object blocks of the included items, each with its item and position.
template <class Fn>
void eachItemBlock(FedList& hla, Fn fn) {
  for (int i = 0; i < hla.items.nbElem(); i++) {
    FedItem* it = hla.item(i);
    if (it->isOff()) continue;
    for (int k = 0; k < it->entryCount(); k++)
      if (AmbText::opensItemBlock(it, k)) fn(it, it->entry(k));
  }
}

void AmbText::registration() {
  // registerObject with an item.
  genPut(f, kStars);
  genPut(f, "int CorvaneAmbassador::registerObject(Cv_FedItem* fed, Cv_Entity* ent, void* ptr)\n{\n"
            "   if (!fed || !ent) return 0;\n   if (ent->isExternal()) return 0; // cannot publish external entity;\n");
  eachItemBlock(hla, [&](FedItem* it, SomEntry* e) {
    if (!e->publish) return;
    genPrint(f, "   if (fed->isName(\"%s\")) {\n      if (!fed->has(ent)) {\n", lit(it->name).c_str());
    genPrint(f, "         if (registerObject((char*)\"%s\", buildEntityName(ent, (char*)\"%s\"), ent, ptr)) fed->add(ent);\n",
             lit(e->pathName()).c_str(), prefixOf(it).c_str());
    genPut(f, "      }\n   }\n");
  });
  genPut(f, "   return 0;\n}\n\n");

  genPut(f, kStars);
  genPut(f, "char* CorvaneAmbassador::buildEntityName(Cv_Entity* ent, char* prefix)\n{\n"
            "   if (GOTSTR(prefix)) return strAdd(strAdd(prefix, \"-\"), ent->getName());\n"
            "   if (ent->db && GOTSTR(ent->db->catalogName)) return strAdd(strAdd(ent->db->catalogName, \":\"), ent->getName());\n"
            "   return (char*)ent->getName();\n}\n\n");

  genPut(f, kStars);
  genPut(f, "int CorvaneAmbassador::registerObject(char* cname, char* oname, Cv_Entity* ent, void* ptr)\n{\n   if (!_joined) return 0;\n");
  eachItemBlock(hla, [&](FedItem*, SomEntry* e) {
    genPut(f, "\n");
    if (!e->publish) return;
    const std::string m = member(e);
    genPrint(f, "   try {\n      if (SAMESTR(cname, \"%s\")) {\n", lit(e->pathName()).c_str());
    if (hla.verbose) genPut(f, "         printf(\"Registering object %s as %s\\n\", cname, oname);\n");
    if (hla.useRegions)
      genPrint(f, "         RTI::ObjectHandle theObject =%s.instances.pair(_rtiAmbassador.registerObjectInstanceWithRegions(%s.Id, _regionsHandleSet, oname), ent, ptr);\n",
               m.c_str(), m.c_str());
    else
      genPrint(f, "         RTI::ObjectHandle theObject =%s.instances.pair(_rtiAmbassador.registerObjectInstance(%s.Id, oname), ent, ptr);\n",
               m.c_str(), m.c_str());
    genPut(f, "         _rtiAmbassador.tick(0.1, 0.2);\n");
    genPrint(f, "         cv_rtc->networks->feditems.publish(%s.Id, theObject, oname);\n", m.c_str());
    genPut(f, "         return 1;\n      }\n   } catch (RTI::Exception& e) { std::cerr << e._reason << std::endl; return 0; }\n");
  });
  genPut(f, "   return 0;  // nothing to register\n}\n\n");

  genPut(f, kStars);
  genPut(f, "int CorvaneAmbassador::registerObjects()\n{\n"
            "   if (cv_rtc->networks) cv_rtc->networks->feditems.start();\n   return 1;\n}\n\n");

  genPut(f, kStars);
  genPut(f, "int CorvaneAmbassador::registerLateObjects()\n{\n   if (!cv_rtc->networks) return 0;\n");
  for (int i = 0; i < items(); i++) {
    FedItem* it = item(i);
    if (it->isOff()) continue;
    int k = 0;
    const std::string prefix = prefixesNames(it) ? nameOf(it) : "";
    for (int x = 0; x < it->entryCount(); x++) {
      if (!opensItemBlock(it, x) || !it->entry(x)->publish) continue;
      SomEntry* e = it->entry(x);
      for (const FedItem::PairedObject& ref : it->pairedObjects) {
        if (!ref.object) continue;  // an entity the database no longer holds
        std::string label = fedItemLabel(ref.object, prefix.c_str());
        if (k > 0) label += "~{" + std::to_string(k) + "}";
        genPrint(f, "   if (cvCurrentScenario->findEntity(%d)) registerObject((char*)\"%s\", (char*)\"%s\", cvCurrentScenario->findEntity(%d));\n",
                 ref.id, lit(e->pathName()).c_str(), lit(label.c_str()).c_str(), ref.id);
      }
      k++;
    }
  }
  genPut(f, "   return 1;\n}\n\n");

  eachItemBlock(hla, [&](FedItem* it, SomEntry* e) {
    if (!it->paired || !e->publish) return;
    genPut(f, kStars);
    genPrint(f, "Cv_Entity* CorvaneAmbassador::tryWith_%s(Cv_Entity* entity)\n{\n", ident(it->name).c_str());
    const char* text = e->sections[SomEntry::Register].getText();
    genPut(f, genExpand(text && *text ? text : it->defaultRegisterCode()));
    genPut(f, "   return entity;\n}\n\n");
  });

  genPut(f, kStars);
  genPut(f, "int CorvaneAmbassador::exportEntity(Cv_Entity* entity)\n{\n"
            "   if (_discovering || cv_rtc->isStarting() || entity->isExternal()) return 0;\n");
  eachItemBlock(hla, [&](FedItem* it, SomEntry* e) {
    if (!it->paired || !e->publish) return;
    genPrint(f, "   if (tryWith_%s(entity)) {\n", ident(it->name).c_str());
    genPrint(f, "      registerObject((char*)\"%s\", buildEntityName(entity, (char*)\"%s\"), entity);\n", lit(e->pathName()).c_str(),
             prefixOf(it).c_str());
    genPrint(f, "      Cv_FedItem* fed = cv_rtc->networks->feditems.find(\"%s\");\n      if (fed) fed->add(entity);\n   }\n",
             lit(it->name).c_str());
  });
  genPut(f, "   return 1;\n}\n\n");
}

void AmbText::exchange() {
  genPut(f, kStars);
  // The engine's information event (the message cut to its field there).
  genPut(f, "void CorvaneAmbassador::inform(char* msg)\n{\n   if (cv_rtc) rtcInform(\"RTI\", msg);\n}\n\n");

  // synchronize
  genPut(f, kStars);
  genPut(f, "int CorvaneAmbassador::synchronize()\n{\n");
  if (hookBefore(HkSynchro, "usrSynchronize") && s.synchronize) {
    if (!s.master) {
      genPut(f, "   // register a dummy sync point so that the master get informed\n   char lname[15];\n"
                "   snprintf(lname, sizeof(lname), \"_slave_%d\", RANDOM(1000,9999));\n"
                "   if (!callForSyncPoint(lname)) return 0;\n");
    } else {
      genPrint(f, "   if (!callForSyncPoint((char*)\"%s\")) return 0;\n", lit(hla.syncLabel.c_str()).c_str());
      if (hla.verbose) genPut(f, "   printf(\"Requesting to be Time Regulating...\\n\"); // only for master\n");
      genPut(f, "   if (!cv_amb->_timeRegulating) cv_amb->setTimeRegulation(true);\n"
                "   // Wait for other federates to join.\n   _rtiAmbassador.tick(0.1, 0.2);\n"
                "   printf(\"Master waiting for other Federates to join...\\n\");\n");
      waitStart("   ");
      genPrint(f, "   while (_numberOfFederates < %d) {\n", s.waitFor);
      waitTest("      ", "Master waiting for other Federates");
      genPut(f, "      cvYield();\n      _rtiAmbassador.tick(0.1, 0.2);\n   }\n");
    }
  }
  if (mode(HkSynchro) != 2) hookAfter(HkSynchro, "usrSynchronize", "   return 1;\n");
  else genPut(f, "   return 1;\n");
  genPut(f, "}\n\n");

  genPut(f, kStars);
  genPut(f, "int CorvaneAmbassador::requestUpdates()\n{\n");
  if (hla.requestUpdates) {
    genHla13RequestUpdates(hla, f);
    genPut(f, "   return 1;\n");
  } else {
    genPut(f, "   return 0;\n");
  }
  genPut(f, "}\n\n");

  genPut(f, kStars);
  genPut(f, "int CorvaneAmbassador::callForSyncPoint(char* label)\n{\n   if (ISEMPTY(label)) return 1; // skip\n"
            "   const char* synchPointTag = \"123\";  // the RTI copies the tag\n   _syncPointOk = -1; // unknown yet\n"
            "   try {\n      _rtiAmbassador.registerFederationSynchronizationPoint(label, synchPointTag);\n   }\n"
            "   catch (RTI::Exception& e) { std::cerr << e._reason << std::endl; return 0; }\n"
            "   _rtiAmbassador.tick(0.1, 0.2);\n");
  waitStart("   ");
  genPut(f, "   while (_syncPointOk <0) {\n");
  waitTest("      ", "SyncPoint registration");
  genPut(f, "      cvYield();\n      _rtiAmbassador.tick(0.1, 0.2);\n   }\n"
            "   if (_syncPointOk <= 0) {\n      printf(\"Cannot Register SyncPoint %s\\n\", label);\n      return 0;\n   }\n"
            "   return 1;\n}\n\n");

  genPut(f, kStars);
  genPut(f, "int CorvaneAmbassador::waitForSyncPoint()\n{\n   _synchronized = false;\n");
  genPrint(f, "   const char* label = \"%s\";\n", lit(hla.syncLabel.c_str()).c_str());
  genPut(f, "   try {\n      _rtiAmbassador.synchronizationPointAchieved(label);\n      printf(\"Achieved SyncPoint!\\n\");\n   }\n"
            "   catch (RTI::Exception& e) {\n      printf(\"SyncPoint %s achieved failed\\n\", label);\n"
            "      _synchronized = 0;\n      return 0;\n   }\n   _rtiAmbassador.tick(0.1, 0.2);\n"
            "   printf(\"Waiting for RTI Sync Signal\\n\");\n");
  waitStart("   ");
  genPut(f, "   while (!_synchronized) {\n      cvYield();\n");
  waitTest("      ", "Waiting for RTI Sync Signal");
  genPut(f, "      _rtiAmbassador.tick(0.1, 0.2);\n   }\n   printf(\"Signal %s received!\\n\", label);\n"
            "   cv_rtc->timeStart(); // flush the delay counter\n   return 1;\n}\n\n");

  genPut(f, kStars);
  genPut(f, "void CorvaneAmbassador::_synchronizationPointRegistrationSucceeded(const char* label)\n{\n   _syncPointOk = true;\n}\n\n");
  genPut(f, kStars);
  genPut(f, "void CorvaneAmbassador::_synchronizationPointRegistrationFailed(const char* label)\n{\n   _syncPointOk = false;\n}\n\n");
  genPut(f, kStars);
  genPut(f, "void CorvaneAmbassador::_announceSynchronizationPoint(const char* label, const char* tag)\n{\n"
            "   _synchronized = false;\n   char* copy = strAlloc((char*)label);\n");
  if (s.master)
    genPut(f, "   if (strStartWith(\"_slave_\", copy, 0)) {\n      _numberOfFederates++;\n"
              "      printf(\"Federate %s has joined\\n\", copy);\n   }\n"
              "   else printf(\"Announce SyncPoint: %s\\n\", copy);\n");
  else
    genPut(f, "   printf(\"Announce SyncPoint: %s\\n\", copy);\n");
  genPut(f, "   free(copy);\n}\n\n");
  genPut(f, kStars);
  genPut(f, "void CorvaneAmbassador::_federationSynchronized(const char* label)\n{\n   _synchronized = true;\n}\n\n");

  genPut(f, kStars);
  genPut(f, "VariableLengthData CorvaneAmbassador::constructTag(char* str) const\n{\n"
            "   if (GOTSTR(str)) return VariableLengthData(str);\n   return VariableLengthData(0);\n}\n\n");
  genPut(f, kStars);
  genPut(f, "VariableLengthData CorvaneAmbassador::constructTag(Cv_Entity* entity) const\n{\n"
            "   // Construct an unused tag, just based on the entity's ID\n   static char str[20];\n"
            "   if (entity) snprintf(str, sizeof(str), \"entity-%d\", entity->getId());\n   else CLRSTR(str);\n"
            "   return constructTag(str);\n}\n\n");

  // sendInteraction
  genPut(f, kStars);
  genPut(f, "void CorvaneAmbassador::sendInteraction(int fid, int pid, RTI::ParameterHandleValuePairSet* parameters)\n{\n");
  genPrint(f, "   int useRegion = %d;\n   int useTime   = 0;\n", hla.useRegions ? 1 : 0);
  genPut(f, "   RTI::Region* _userRegion = _regions[0];\n   if (!_enabled || parameters->size()==0) return; // nothing to send!\n"
            "   switch(fid) {\n");
  auto publishCode = [&](FedItem* it, SomEntry* e) {
    const char* text = e->sections[SomEntry::Publish].getText();
    const char* use = text && *text ? text : it->defaultPublishCode(e);
    return genExpand(strStripComments(use ? use : "", 0));  // a temporary string
  };
  for (int i = 0; i < items(); i++) {
    FedItem* it = item(i);
    if (it->isOff() || it->direction != 0) continue;
    genPrint(f, "   case(%d) : { // %s\n", it->id, note(it->name).c_str());
    for (int k = 0; k < it->entryCount(); k++) {
      SomEntry* e = it->entry(k);
      if (!isInteraction(e) || !e->publish) continue;
      const std::string m = member(e);
      genPrint(f, "      if (pid == %d) { // %s::%s\n", e->id, note(e->scope.c_str()).c_str(), note(e->name).c_str());
      if (s.timeRegulating)
        genPrint(f, "         RTIfedTime _userTime(cv_rtc->getCurrentRealTime()+%f);\n", (double)s.lookahead);
      else
        genPut(f, "         RTIfedTime _userTime(cv_rtc->getCurrentRealTime());\n");
      genPut(f, "         VariableLengthData _userTag = constructTag((char*)\"\");\n         // parameters user code:\n");
      genPut(f, publishCode(it, e));
      genPut(f, "         try {\n");
      genPrint(f, "            if (useRegion && useTime) _rtiAmbassador.sendInteractionWithRegion(%s.Id, *parameters, _userTime, _userTag.data(), *_userRegion);\n",
               m.c_str());
      genPrint(f, "            else if (useRegion) _rtiAmbassador.sendInteractionWithRegion(%s.Id, *parameters, _userTag.data(), *_userRegion);\n",
               m.c_str());
      genPrint(f, "            else if (useTime) _rtiAmbassador.sendInteraction(%s.Id, *parameters, _userTime, _userTag.data());\n", m.c_str());
      genPrint(f, "            else _rtiAmbassador.sendInteraction(%s.Id, *parameters, _userTag.data());\n", m.c_str());
      genPut(f, "         }\n         catch (RTI::InvalidFederationTime& e) {\n"
                "            printf(\"sendInteraction: InvalidFederationTime: %f\\n\", _userTime.getTime());\n         }\n"
                "         catch (RTI::Exception& e) { std::cerr << e._reason << std::endl; }\n      }\n");
    }
    genPut(f, "   } break;\n");
  }
  genPut(f, "   } // switch\n}\n\n");

  // updateObject
  genPut(f, kStars);
  genPut(f, "void CorvaneAmbassador::updateObject(int fid, int pid, Cv_Entity* entity, RTI::AttributeHandleValuePairSet* attributes)\n{\n");
  genPrint(f, "   int useTime = %s;\n", s.timeRegulating || s.timeConstrained ? "true" : "false");
  genPut(f, "   if (!_enabled || attributes->size()==0) return; // nothing to update!\n   switch(fid) {\n");
  for (int i = 0; i < items(); i++) {
    FedItem* it = item(i);
    if (it->isOff() || it->direction != 0) continue;
    genPrint(f, "   case(%d) : { // %s\n", it->id, note(it->name).c_str());
    for (int k = 0; k < it->entryCount(); k++) {
      SomEntry* e = it->entry(k);
      if (!isObject(e) || !e->publish || !e->active) continue;
      const std::string m = member(e);
      genPrint(f, "      if (pid == %d) { // %s::%s\n", e->id, note(e->scope.c_str()).c_str(), note(e->name).c_str());
      if (s.timeRegulating)
        genPut(f, "         RTIfedTime _userTime(_rtiTime);\n         _userTime += 0.5; // to avoid InvalidFederationTime\n");
      else
        genPut(f, "         RTIfedTime _userTime(cv_rtc->getCurrentRealTime());\n");
      genPut(f, "         VariableLengthData _userTag = constructTag(entity);\n");
      genPut(f, publishCode(it, e));
      genPut(f, "         try {\n");
      genPrint(f, "            if (useTime) _rtiAmbassador.updateAttributeValues(%s.instances.getHandle(), *attributes, _userTime, _userTag.data());\n",
               m.c_str());
      genPrint(f, "            else _rtiAmbassador.updateAttributeValues(%s.instances.getHandle(), *attributes, _userTag.data());\n",
               m.c_str());
      genPut(f, "         }\n         catch (RTI::InvalidFederationTime& e) {\n"
                "            printf(\"updateObject InvalidFederationTime: %f\\n\", _userTime.getTime());\n         }\n"
                "         catch (RTI::Exception& e) { std::cerr << e._reason << std::endl; }\n      }\n");
    }
    genPut(f, "   } break;\n");
  }
  genPut(f, "   } // switch\n}\n\n");

  // registerInstance
  auto findFed = [&](FedItem* it, const char* indent) {
    const std::string c = hlaItemClass(it);
    genPrint(f, "%s%s* fed_object = (%s*) cv_rtc->networks->find(TT_FedItem, (char*)\"%s\");\n", indent, c.c_str(), c.c_str(),
             lit(it->name).c_str());
  };
  genPut(f, kStars);
  genPut(f, "void CorvaneAmbassador::registerInstance(RTI::ObjectHandle theObject, RTI::ObjectClassHandle theObjectClass, char* theObjectName)\n{\n"
            "   Cv_Entity* ent = NULL;\n");
  eachItemBlock(hla, [&](FedItem* it, SomEntry* e) {
    if (!e->subscribe) return;
    genPrint(f, "   // %s Class\n   if (theObjectClass == %s.Id) {\n", note(e->name).c_str(), member(e).c_str());
    findFed(it, "      ");
    genPut(f, "      if (fed_object) ent = fed_object->discover(theObject, theObjectClass, (char*)theObjectName);\n   }\n");
  });
  genPut(f, "   printf(\"Having discovered: %s h(%d)\\n\", theObjectName, (int)theObject);\n"
            "   if (ent) printf(\"%d is bounded with Entity <%s>\\n\", (int)theObject, ent->getName());\n"
            "   cv_rtc->networks->feditems.discover(theObjectClass, theObject, (char*)theObjectName);\n}\n\n");

  genPut(f, kStars);
  genPut(f, "void CorvaneAmbassador::pair(RTI::ObjectHandle theObject, RTI::ObjectClassHandle theObjectClass, char* theObjectName)\n{\n"
            "   for (int i=0; i<allHandles.nbElem(); i++) {\n      if (allHandles[i]->objectHandle == theObject) {\n"
            "         allHandles[i]->objectClass = theObjectClass;\n"
            "         char* name = strAlloc(theObjectName); // first: the name given may be the one kept\n"
            "         free(allHandles[i]->objectName);\n"
            "         allHandles[i]->objectName = name;\n"
            "         return;\n      }\n   }\n   // add it\n   ObjInstDesc* desc = new ObjInstDesc;\n"
            "   desc->objectHandle = theObject;\n   desc->objectClass = theObjectClass;\n   desc->objectName = strAlloc(theObjectName);\n"
            "   allHandles.addElem(desc, MULTIPLE);\n}\n\n");
  genPut(f, kStars);
  genPut(f, "void CorvaneAmbassador::del(RTI::ObjectHandle theObject)\n{\n"
            "   for (int i=allHandles.nbElem()-1; i>=0; i--) {\n"
            "      if (allHandles[i]->objectHandle == theObject) allHandles.delElem(i, MDELETE);\n   }\n}\n\n");
  genPut(f, kStars);
  genPut(f, "ObjInstDesc* CorvaneAmbassador::getDesc(RTI::ObjectHandle theObject)\n{\n"
            "   for (int i=0; i<allHandles.nbElem(); i++) {\n      if (allHandles[i]->objectHandle == theObject) return allHandles[i];\n   }\n"
            "   return NULL;\n}\n\n");
  genPut(f, kStars);
  genPut(f, "ObjInstDesc* CorvaneAmbassador::getDesc(char* name)\n{\n"
            "   for (int i=0; i<allHandles.nbElem(); i++) {\n      if (SAMESTR(allHandles[i]->objectName, name)) return allHandles[i];\n   }\n"
            "   return NULL;\n}\n\n");
  genPut(f, kStars);
  genPut(f, "ObjectHandleData* CorvaneAmbassador::retreiveData(RTI::ObjectHandle handle)\n{\n   ObjectHandleData* found;\n");
  for (int i = 0; i < count(); i++) {
    SomEntry* e = at(i);
    if (!isObject(e) || !e->active) continue;
    genPrint(f, "   //%s\n   found = %s.instances.get(handle);\n   if (found) return found;\n", note(e->name).c_str(), member(e).c_str());
  }
  genPut(f, "   return NULL;\n}\n\n");
  genPut(f, kStars);
  genPut(f, "void CorvaneAmbassador::registerLateInstances()\n{\n   // first pass, only base classes\n"
            "   for (int i=0; i<earlyDiscover.nbElem(); i++) {\n      ObjInstDesc* d = earlyDiscover[i];\n"
            "      if (!strFind(\"~{\", d->objectName, 0)) registerInstance(d->objectHandle, d->objectClass, d->objectName);\n   }\n"
            "   // second pass, only subclasses\n   for (int i=0; i<earlyDiscover.nbElem(); i++) {\n      ObjInstDesc* d = earlyDiscover[i];\n"
            "      if (strFind(\"~{\", d->objectName, 0)) registerInstance(d->objectHandle, d->objectClass, d->objectName);\n   }\n"
            "   earlyDiscover.clean(MDELETE);\n}\n\n");

  genPut(f, kStars);
  genPut(f, "void CorvaneAmbassador::_receiveInteraction(RTI::InteractionClassHandle theInteraction, const RTI::ParameterHandleValuePairSet& theParameters, const char* theTag)\n{\n");
  genHla13ReceiveInteraction(hla, f);
  genPut(f, "}\n\n");
  genPut(f, kStars);
  genPut(f, "void CorvaneAmbassador::_reflectAttributeValues(RTI::ObjectHandle theObject, const RTI::AttributeHandleValuePairSet& theAttributes, const char* theTag)\n{\n");
  genHla13ReflectAttributes(hla, f);
  genPut(f, "}\n\n");

  genPut(f, kStars);
  // The instance's class is kept at its discovery: a reflection finds it there, as the RTI
  // refuses its own calls inside a callback.
  genPut(f, "void CorvaneAmbassador::_discoverObjectInstance(RTI::ObjectHandle theObject, RTI::ObjectClassHandle theObjectClass, const char* theObjectName)\n{\n"
            "   pair(theObject, theObjectClass, (char*)theObjectName);\n"
            "   if (cv_rtc->isIdle() || cvCurrentScenario == NULL || cv_amb->_busy) {\n"
            "      ObjInstDesc* itm = new ObjInstDesc;\n      itm->objectHandle = theObject;\n      itm->objectClass = theObjectClass;\n"
            "      itm->objectName = strAlloc((char*)theObjectName);\n      earlyDiscover.addElem(itm, MULTIPLE);\n"
            "      printf(\"Early discover pooled: %s h(%d)\\n\", theObjectName, (int)theObject);\n   }\n"
            "   else registerInstance(theObject, theObjectClass, (char*)theObjectName);\n}\n\n");

  genPut(f, kStars);
  genPut(f, "void CorvaneAmbassador::_removeObjectInstance(RTI::ObjectHandle const& theObject)\n{\n");
  eachItemBlock(hla, [&](FedItem* it, SomEntry* e) {
    if (!e->subscribe) return;
    genPut(f, "   {\n");
    findFed(it, "      ");
    genPut(f, "      if (fed_object) {\n         if (fed_object->remove(theObject)) printf(\"Having removed: %s h(%d)\\n\", fed_object->getName(), (int)theObject);\n      }\n");
    genPrint(f, "      else printf(\"Cannot remove %s h(%%d)\\n\", (int)theObject);\n   }\n", fmtLit(it->name).c_str());
  });
  genPut(f, "   cv_rtc->networks->feditems.remove(theObject);\n   del(theObject);\n}\n\n");

  for (const char* which : {"In", "OutOf"}) {
    const char* words = std::strcmp(which, "In") == 0 ? "in" : "out of";
    genPut(f, kStars);
    genPrint(f, "void CorvaneAmbassador::_attributes%sScope(RTI::ObjectHandle theObject, const RTI::AttributeHandleSet& theAttributes)\n{\n", which);
    genPut(f, "   ObjInstDesc* desc = getDesc(theObject);\n");
    genPrint(f, "   if (desc) printf(\"Attributes %s Scope for <%%s>\\n\", desc->objectName);\n", words);
    genPrint(f, "   else printf(\"Attributes %s Scope for h(%%d)\\n\", (int)theObject);\n}\n\n", words);
  }
}

void AmbText::timeAndRuntime() {
  genPut(f, kStars);
  genPut(f, "void CorvaneAmbassador::setTimeConstrained(int mode)\n{\n   try {\n      if (mode) {\n");
  if (mak) {
    genPut(f, "         printf(\"Enable time constrained\\n\");\n         _rtiAmbassador.enableTimeConstrained();\n");
    waitStart("         ");
    genPut(f, "         while (!_timeConstrained) {\n");
    waitTest("            ", "Enable time constrained");
    genPut(f, "            _rtiAmbassador.tick(0.1, 1);\n         }\n"
              "         _rtiAmbassador.queryFederateTime(_rtiTime);\n         _rtiAmbassador.tick(0.1, 0.2);\n      }\n"
              "      else {\n         _rtiAmbassador.disableTimeConstrained();\n         _timeConstrained = false;\n      }\n");
  } else {
    genPut(f, "         printf(\"Enable time constrained\\n\");\n         _rtiAmbassador.enableTimeConstrained();\n"
              "         _timeConstrained = true;\n      }\n      else {\n         printf(\"Disable time constrained\\n\");\n"
              "         _rtiAmbassador.disableTimeConstrained();\n         _timeConstrained = false;\n      }\n");
  }
  genPut(f, "   }\n   catch (RTI::Exception& e) { std::cerr << e._reason << std::endl; }\n}\n\n");

  genPut(f, kStars);
  genPut(f, "void CorvaneAmbassador::setTimeRegulation(int mode)\n{\n   try {\n      if (mode) {\n");
  if (mak) {
    genPut(f, "         printf(\"Enable time regulation...\\n\");\n         _rtiAmbassador.enableTimeRegulation(_rtiTime, _lookahead);\n");
    waitStart("         ");
    genPut(f, "         while (!_timeRegulating) {\n");
    waitTest("            ", "Enable time regulation");
    genPut(f, "            _rtiAmbassador.tick(0.1, 1);\n         }\n"
              "         _rtiAmbassador.queryFederateTime(_rtiTime);\n         _rtiAmbassador.tick(0.1, 0.2);\n      }\n"
              "      else {\n         _rtiAmbassador.disableTimeRegulation();\n         _timeRegulating = false;\n      }\n");
  } else {
    genPut(f, "         printf(\"Enable time regulation\\n\");\n         _rtiAmbassador.enableTimeRegulation(_rtiTime, _lookahead);\n"
              "         _timeRegulating = true;\n      }\n      else {\n         printf(\"Disable time regulation\\n\");\n"
              "         _rtiAmbassador.disableTimeRegulation();\n         _timeRegulating = false;\n      }\n");
  }
  genPut(f, "   }\n   catch (RTI::Exception& e) { std::cerr << e._reason << std::endl; }\n}\n\n");

  genPut(f, kStars);
  genPrint(f, "void CorvaneAmbassador::_timeRegulationEnabled(const %s& theTime)\n{\n   _rtiTime = theTime;\n   _timeRegulating = true;\n", fedTime());
  if (hla.verbose) genPut(f, "   RTIfedTime time(theTime);\n   printf(\"Time Regulation enabled at: %f\\n\", time.getTime());\n");
  genPut(f, "}\n\n");
  genPut(f, kStars);
  genPrint(f, "void CorvaneAmbassador::_timeConstrainedEnabled(const %s& theTime)\n{\n   _rtiTime = theTime;\n   _timeConstrained = true;\n", fedTime());
  if (hla.verbose) genPut(f, "   RTIfedTime time(theTime);\n   printf(\"Time Constrained Enabled at: %f\\n\", time.getTime());\n");
  genPut(f, "}\n\n");
  genPut(f, kStars);
  genPrint(f, "void CorvaneAmbassador::_timeAdvanceGrant(const %s& theTime)\n{\n   _rtiTime = theTime;\n   _bIsTimeGranted = true;\n", fedTime());
  if (hla.verbose) genPut(f, "   RTIfedTime time(theTime);\n   printf(\"Time Advance Granted to: %f\\n\", time.getTime());\n");
  genPut(f, "}\n\n");
  genPut(f, kStars);
  genPrint(f, "void CorvaneAmbassador::timeAdvanceRequest(%s& time)\n{\n   _bIsTimeGranted = false;\n", fedTime());
  genPut(f, "   try {\n      _rtiAmbassador.timeAdvanceRequest(time);\n   }\n"
            "   catch (RTI::Exception& e) { std::cerr << e._reason << std::endl; }\n}\n\n");

  genPut(f, kStars);
  genPut(f, "int CorvaneAmbassador::runtime()\n{\n");
  if (hookBefore(HkRuntime, "usrRuntime")) {
    if (s.synchronize) genPut(f, "   if (!_synchronized) {\n      waitForSyncPoint();\n   }\n");
    if (hla.rtiTimeSync && (s.timeConstrained || s.timeRegulating)) {
      genPut(f, "   // time to synchronize with RTI time...\n"
                "   if (cv_rtc->getCurrentRealTime() > _rtiTime.getTime() +_lookahead.getTime()) {\n"
                "      _rtiTime += _lookahead;\n      if (_bIsTimeGranted) timeAdvanceRequest(_rtiTime);\n");
      if (s.timeConstrained) {
        waitStart("      ");
        genPut(f, "      while (!_bIsTimeGranted) {\n");
        waitTest("         ", "Time advance");
        genPrint(f, "         _rtiAmbassador.tick(%f, %f);\n", (double)s.tickMin, (double)s.tickMax);
        if (s.synchronize && !s.master) genPut(f, "         if (!_synchronized) waitForSyncPoint();\n");
        genPut(f, "      }\n");
      }
      genPut(f, "   }\n");
    }
    if (hla.rtiTimeSync)
      genPrint(f, "   if (++_tkcpt > cv_rtc->getSimSpeedFactor()) {\n      _tkcpt = 1;\n"
                  "      if (_tick.canCycle()) _rtiAmbassador.tick(%f, %f);\n   }\n",
               (double)s.tickMin, (double)s.tickMax);
  }
  if (mode(HkRuntime) != 2) hookAfter(HkRuntime, "usrRuntime", "   return 1;\n");
  else genPut(f, "   return 1;\n");
  genPut(f, "}\n\n");
}

void AmbText::disconnect() {
  genPut(f, kStars);
  genPut(f, "int CorvaneAmbassador::disconnect()\n{\n");
  if (hookBefore(HkDisconnect, "usrDisconnect")) {
    genPut(f, "   if (_enabled) {\n");
    for (int i = 0; i < count(); i++)
      if (opensBlock(i) && at(i)->publish) genPrint(f, "      %s.instances.release();\n", member(at(i)).c_str());
    // Resigned only when joined, and inside the try: a failed join has nothing to resign.
    genPut(f, "      try {\n         if (_joined) _rtiAmbassador.resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);\n");
    genPrint(f, "         _rtiAmbassador.destroyFederationExecution(\"%s\");\n", federationName().c_str());
    genPut(f, "      }\n      catch (RTI::FederatesCurrentlyJoined& e) { printf(\"Cannot Destroy Federation\\n\"); }\n"
              "      catch (RTI::Exception& e) { std::cerr << e._reason << std::endl; }\n   }\n"
              "   _enabled = 0;\n   _joined = 0;\n");
  }
  if (mode(HkDisconnect) != 2) hookAfter(HkDisconnect, "usrDisconnect", "   return 1;\n");
  else genPut(f, "   return 1;\n");
  genPut(f, "}\n\n");
}

void AmbText::section2() {
  baseSom();
  entryPoints();
  connect();
  createRegions();
  publishSubscribe();
  registration();
  exchange();
  timeAndRuntime();
  disconnect();
}

void AmbText::section3() {
  struct HookText {
    const char* head;
    int section;
    const char* (*def)();
  };
  const HookText hooks[] = {
      {"int CorvaneAmbassador::usrConnect()\n", FedList::Connect, &FedList::defaultConnectCode},
      {"int CorvaneAmbassador::usrSynchronize()\n", FedList::Synchro, &FedList::defaultSynchroCode},
      {"int CorvaneAmbassador::usrCreateRegions()\n", FedList::Regions, &FedList::defaultRegionsCode},
      {"int CorvaneAmbassador::usrPublishSubscribe()\n", FedList::PubSub, &FedList::defaultPublishCode},
      {"int CorvaneAmbassador::usrRuntime()\n", FedList::Runtime, &FedList::defaultRuntimeCode},
      {"int CorvaneAmbassador::usrDisconnect()\n\n", FedList::Disconnect, &FedList::defaultDisconnectCode},
  };
  for (const HookText& h : hooks) {
    genPut(f, kStars);
    genPut(f, h.head);
    genPut(f, "{\n");
    const char* text = hla.sections[h.section].getText();
    genPut(f, genExpand(text && *text ? text : h.def()));
    genPut(f, "   return 1;\n}\n\n");
  }
}

void generate(Database& db, FedList& hla, FILE* f, int section, bool mak) {
  AmbText t(db, hla, f, mak);
  switch (section) {
    case 39: genPut(f, "CorvaneAmbassador* cv_amb = NULL;\n\n"); break;
    case 40: genPut(f, "#include \"usergui.h\"\n\nextern CorvaneAmbassador* cv_amb;\nstatic char sbuff[250]; \n\n"); break;
    case 1: t.section1(); break;
    case 2: t.section2(); break;
    case 3: t.section3(); break;
    default: break;
  }
}

}  // namespace

void genAmbassadorHla13(Database& db, FedList& hla, FILE* f, int section) { generate(db, hla, f, section, false); }

void genAmbassadorMak13(Database& db, FedList& hla, FILE* f, int section) { generate(db, hla, f, section, true); }
