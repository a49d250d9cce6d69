// The HLA 1.3 federate ambassador's declarations (RTI kinds 2, 7 and 5): the header's includes,
// support types, handle holders and the class CorvaneAmbassador; the interface file's global
// pointer and the code file's includes.
#pragma once

// ---- header: includes and support types --------------------------------------------------------

constexpr const char kHla13AmbIncludes[] = R"(#include <cv_hla_federate.h>
//==================================
#include <sstream>
#include <sstream>
#ifdef _WIN32
#include <io.h>
#include <fcntl.h>
#endif
)";

// Kind 5's RTI headers.
constexpr const char kHla13AmbMakIncludes[] = R"(#include "RTI.hh"
#include "fedtime.hh"
)";

// Kind 2's adapter and time headers.
constexpr const char kHla13AmbPitchIncludes[] = R"(#include "hla13/PitchFederateAmbassador.h"
#include "fedtime.hh"
)";

// The user's definitions, the handle data and the instance list; the used entries' listing opens.
constexpr const char kHla13AmbSupportTypes[] = R"(
// User definitions for RTI
@define@

// Handle Data
struct ObjectHandleData {
   RTI::ObjectHandle hdl;
   Cv_Entity* ent;
   void* ptr;
};

class BaseSom {
  public:
    BaseSom(): last(-1) {};
    int nb();
    void del(int);
    void release();
    void clean();
    int has(RTI::ObjectHandle&);
    int del(RTI::ObjectHandle&);
    RTI::ObjectHandle& pair(RTI::ObjectHandle, Cv_Entity*, void* =NULL);
    RTI::ObjectHandle& getHandle();
    RTI::ObjectHandle& getHandle(Cv_Entity*);
    Cv_Entity* getEntity(RTI::ObjectHandle&);
    ObjectHandleData* get(RTI::ObjectHandle&);
    ObjectHandleData* operator[](int);

    DArray<ObjectHandleData> list;

  private:
    int last;
};

inline ObjectHandleData* BaseSom::operator[](int i) { last = i; return list[i]; }
inline void BaseSom::del(int i) { list.delElem(i, MDELETE); }
inline void BaseSom::clean() { list.clean(MDELETE); }
inline int BaseSom::nb() { return list.nbElem(); }

/* Som_def
)";

// One used entry of the listing: its tag ("O", "+++ A", "I", "+++ P"), parent, name and flags.
constexpr const char kHla13AmbSomLine[] = "@tag@ @scope@::@name@ (@p@,@s@)\n";

constexpr const char kHla13AmbInteractionHandlesHead[] = R"(*/

// Interaction Class Handle
)";

// The handle holder of an interaction class with its parameters' handle lines.
constexpr const char kHla13AmbInteractionHandle[] = R"(typedef struct {
   RTI::InteractionClassHandle Id;
@handles@} @holder@;

)";
constexpr const char kHla13AmbParameterHandle[] = "   RTI::ParameterHandle @id@;\n";

constexpr const char kHla13AmbObjectHandlesHead[] = "// Object Class Handle\n";

// The handle holder of an object class with its attributes' handle lines.
constexpr const char kHla13AmbObjectHandle[] = R"(typedef struct {
   RTI::ObjectClassHandle Id;
@handles@   BaseSom instances;
} @holder@;

)";
constexpr const char kHla13AmbAttributeHandle[] = "   RTI::AttributeHandle @id@;\n";

// A value holder of the IEEE 1516 API ("ParameterValue", "VariableLengthData"); size is the
// size of a text it is made of ("strlen(dt)", "strlen(dt)+1").
constexpr const char kHla13AmbHolderClass[] = R"(// This class does not exist in HLA 1.3
// Needed here for compatibility with 1516
class @name@ {
  private:
    char* dt;
    int sz;
  public:
    @name@() : sz(0), dt(NULL) {}
    @name@(char* c) : dt(c) { sz = dt?@size@:0; }
    char* data() { return dt; }
    int size() { return sz; }
    void setData(char* d) { dt = d; }
    void setSize(int s) { sz = s; }
};

)";

// The description of an object instance; it owns its name.
constexpr const char kHla13AmbObjInstDesc[] = R"(struct ObjInstDesc {
   RTI::ObjectHandle objectHandle;
   RTI::ObjectClassHandle objectClass;
   char* objectName = NULL;
   ~ObjInstDesc() { free(objectName); }
};

)";

// ---- header: the class -------------------------------------------------------------------------

// The class up to its private registering functions; fedTime is the time class of the kind.
constexpr const char kHla13AmbClassHead[] = R"(class CorvaneAmbassador : public BaseFederateAmbassador
{
  public:
    CorvaneAmbassador();
    ~CorvaneAmbassador() { clean(); }

    // public API
    int connect();
    int synchronize();
    int createRegions();
    int requestUpdates();
    int publishSubscribe();
    int registerObjects();
    int registerLateObjects();
    char* buildEntityName(Cv_Entity*, char*);
    int registerObject(char*, char*, Cv_Entity*, void* =NULL);
    int registerObject(Cv_FedItem*, Cv_Entity*, void* ptr =NULL);
    void registerInstance(RTI::ObjectHandle theObject, RTI::ObjectClassHandle theObjectClass, char* theObjectName);
    void registerLateInstances();
    int exportEntity(Cv_Entity*);
    void pair(RTI::ObjectHandle, RTI::ObjectClassHandle, char*);
    void del(RTI::ObjectHandle);
    VariableLengthData constructTag(char*) const;
    VariableLengthData constructTag(Cv_Entity*) const;
    ObjInstDesc* getDesc(RTI::ObjectHandle);
    ObjInstDesc* getDesc(char*);
    ObjectHandleData* retreiveData(RTI::ObjectHandle);
    void inform(char* msg);
    int runtime();
    int disconnect();
    void clean();

    // automatic API
    void sendInteraction(int, int, RTI::ParameterHandleValuePairSet*);
    void updateObject(int, int, Cv_Entity*, RTI::AttributeHandleValuePairSet*);
    void timeAdvanceRequest(@fedTime@&);
    void setTimeConstrained(int);
    void setTimeRegulation(int);
    void _timeAdvanceGrant(const @fedTime@&);
    void _timeRegulationEnabled(const @fedTime@& theTime);
    void _timeConstrainedEnabled(const @fedTime@& theTime);
    void _synchronizationPointRegistrationSucceeded(const char*);
    void _synchronizationPointRegistrationFailed(const char*);
    void _announceSynchronizationPoint(const char*, const char*);
    void _federationSynchronized(const char*);
    void _discoverObjectInstance(RTI::ObjectHandle theObject, RTI::ObjectClassHandle theObjectClass, const char* theObjectName);
    void _removeObjectInstance(RTI::ObjectHandle const& theObject);
    void _attributesInScope(RTI::ObjectHandle theObject, const RTI::AttributeHandleSet& theAttributes);
    void _attributesOutOfScope(RTI::ObjectHandle theObject, const RTI::AttributeHandleSet& theAttributes);
    int  callForSyncPoint(char*); // master call first
    int  waitForSyncPoint(); // all federates call
    void _receiveInteraction(RTI::InteractionClassHandle theInteraction, const RTI::ParameterHandleValuePairSet& theParameters, const char* theTag);
    void _reflectAttributeValues(RTI::ObjectHandle theObject, const RTI::AttributeHandleValuePairSet& theAttributes, const char* theTag);

  private:
    int usrConnect();
    int usrSynchronize();
    int usrCreateRegions();
    int usrPublishSubscribe();
    int usrRuntime();
    int usrDisconnect();
    char* makeUniq(char*);
    DArray<ObjInstDesc> allHandles;
    DArray<ObjInstDesc> earlyDiscover;

    // Based-entity FedItem register functions
)";

// The registering function of an entity-based item's published object block.
constexpr const char kHla13AmbTryWithDecl[] = "    Cv_Entity* tryWith_@item@(Cv_Entity*);\n";

// The members; regionsHandleSet holds the member the use-regions flag's registering lines name.
constexpr const char kHla13AmbClassMembers[] = R"(
    long fed_id;
    int _tkcpt;
    bool _hfed;
    RTI::ObjectHandle _Fed;
    RTI::ObjectClassHandle _CFed;
    RTI::AttributeHandle _FedHost;

  public:
    Cv_CycleRate _tick;
    RTI::RTIambassador _rtiAmbassador;
    RTIfedTime _lookahead;
    RTIfedTime _rtiTime;
    int _enabled;
    int _bIsTimeGranted;
    bool _busy;
    bool _joined;
    bool _discovering;
    bool _timeRegulating;
    bool _timeConstrained;
    int _numberOfFederates;
    int _syncPointOk;
    int _synchronized;
    int _insideReflect;
    char _fedname[30];
    RTI::Region* _regions[5];
@regionsHandleSet@    RTI::AttributeHandle _attrHandlesArray[1];

    // Interactions
@interactions@
    // Objects
@objects@};

)";
constexpr const char kHla13AmbRegionsHandleSet[] = "    RTI::Region* _regionsHandleSet[5];\n";
// A handle holder member of the class.
constexpr const char kHla13AmbHolderMember[] = "    @holder@ @member@;\n";

// ---- the interface and code files' globals ------------------------------------------------------

constexpr const char kHla13AmbGlobalPointer[] = R"(CorvaneAmbassador* cv_amb = NULL;

)";

constexpr const char kHla13AmbCodeGlobals[] = R"(#include "usergui.h"

extern CorvaneAmbassador* cv_amb;
static char sbuff[250]; 

)";
