// The fixed text of the IEEE 1516 federate ambassador's declarations (section 1: the handle
// holders, the SOM list, the class `CorvaneAmbassador`), of its two globals (sections 39 and
// 40) and of its user hooks (section 3). Kind-dependent lines are separate pieces; the slots
// take the names of the federation (already escaped for where they stand).
#pragma once

namespace hla1516tpl {

constexpr const char kHandleHolderTypes[] = R"(typedef struct { 
    ObjectInstanceHandle hdl; 
    Cv_Entity* ent; 
    void*      ptr; 
} ObjectHandleData; 

class BaseSom { 
   public: 
      BaseSom(): last(-1) {}; 

      int  nb(); 
      void del(int i); 
      void release(); 
      void clean(); 
      int  has(ObjectInstanceHandle const& ohdl); 
      int  del(ObjectInstanceHandle const& ohdl); 
      ObjectInstanceHandle& pair(ObjectInstanceHandle const& ohdl, Cv_Entity* entity, void* ptr =NULL); 
      ObjectInstanceHandle& getHandle(); 
      ObjectInstanceHandle& getHandle(Cv_Entity* ent); 
      Cv_Entity* getEntity(ObjectInstanceHandle const& ohdl); 
      ObjectHandleData* get(ObjectInstanceHandle const& ohdl); 
      ObjectHandleData* operator[](int i); 

      DArray<ObjectHandleData> list; 

   private: 
      int last; 
}; 

inline ObjectHandleData* BaseSom::operator[](int i) { last = i; return list[i]; } 
inline void BaseSom::del(int i) { list.delElem(i, MDELETE); } 
inline void BaseSom::clean() { list.clean(MDELETE); } 
inline int  BaseSom::nb() { return list.nbElem(); } 

/* Som_def
)";

// A row of the list of the federation's classes and members: the mark ("O", "+++ A", "I",
// "+++ P"), the entry, its publish and subscribe marks.
constexpr const char kSomRow[] = R"(@mark@ @scope@::@name@ (@published@,@subscribed@)
)";

constexpr const char kSomListEnd[] = R"(*/

// Interaction Class Handle 
)";

// A class's handle holder: the class's handle (classHandle, its line closed by idEnd), its
// members' handles (kClassHolderMember) and an object class's instances.
constexpr const char kClassHolder[] = R"(typedef struct {
   @classHandle@ Id;@idEnd@
@members@@instances@} @holderType@;

)";

constexpr const char kClassHolderMember[] = R"(   @memberHandle@ @name@;
)";

constexpr const char kObjectHoldersComment[] = R"(// Object Class Handle 
)";

constexpr const char kObjectHolderInstances[] = R"(   BaseSom instances; 
)";

constexpr const char kInstanceDescription[] = R"(typedef struct { 
   ObjectInstanceHandle objectHandle; 
   ObjectClassHandle objectClass; 
   std::wstring objectName; 
} ObjInstDesc;   

)";

constexpr const char kAmbassadorClassHead[] = R"(//==================================
class CorvaneAmbassador : public BaseFederateAmbassador 
{ 
   public: 
      CorvaneAmbassador(); 
      ~CorvaneAmbassador() { clean(); } 

      // public API  
      int  connect(); 
      int  synchronize(); 
      int  createRegions(); 
      int  requestUpdates(); 
      int  publishSubscribe(); 
      int  registerObjects(); 
      int  registerLateObjects(); 
      const char* buildEntityName(Cv_Entity* ent, const char* prefix); 
      int  registerObject(std::wstring cname, std::wstring oname, Cv_Entity* ent, void* ptr =NULL); 
      int  registerObject(Cv_FedItem* fed, Cv_Entity* ent, void* ptr =NULL); 
      void registerInstance(ObjectInstanceHandle const& theObject, ObjectClassHandle const& theObjectClass, 
                            std::wstring const& theObjectInstanceName); 
      void registerLateInstances(); 
      int  exportEntity(Cv_Entity* entity); 
      void pair(ObjectInstanceHandle const& theObject, ObjectClassHandle const& theObjectClass, 
                std::wstring const& theObjectInstanceName); 
      void del(ObjectInstanceHandle const& theObject); 
      @tag@ constructTag(const char* str); 
      @tag@ constructTag(Cv_Entity* entity); 
      ObjInstDesc* getDesc(ObjectInstanceHandle const& theObject); 
      ObjInstDesc* getDesc(const char* name); 
      ObjectHandleData* retreiveData(ObjectInstanceHandle const& handle); 
      void inform(const char* msg); 
      int  runtime(); 
      int  disconnect(); 
      void clean(); 

      // automatic API  
      void publish(int, int); 
      void sendInteraction(int fid, int pid, ParameterHandleValueMap& parameters); 
      void updateObject(int fid, int pid, Cv_Entity* entity, AttributeHandleValueMap& attributes); 
      void _discoverObjectInstance(ObjectInstanceHandle const& theObject, ObjectClassHandle const& theObjectClass, 
                                   std::wstring const& theObjectInstanceName); 
      void _removeObjectInstance(ObjectInstanceHandle const& theObject); 
)";

constexpr const char kScopeDeclPitch[] = R"(      void _attributesInScope(ObjectInstanceHandle const& theObject, std::auto_ptr< AttributeHandleSet > theAttributes); 
      void _attributesOutOfScope(ObjectInstanceHandle const& theObject, std::auto_ptr< AttributeHandleSet > theAttributes); 
)";

constexpr const char kScopeDeclMak[] = R"(      void _attributesInScope(ObjectInstanceHandle theObject, AttributeHandleSet const& theAttributes); 
      void _attributesOutOfScope(ObjectInstanceHandle theObject, AttributeHandleSet const& theAttributes); 
)";

constexpr const char kScopeDeclEvolved[] = R"(      void _attributesInScope(ObjectInstanceHandle const& theObject, AttributeHandleSet const& theAttributes); 
      void _attributesOutOfScope(ObjectInstanceHandle const& theObject, AttributeHandleSet const& theAttributes); 
)";

constexpr const char kAmbassadorCallbackDecls[] = R"(      void _timeAdvanceGrant(LogicalTime const& theTime); 
      void _timeRegulationEnabled(LogicalTime const& theTime); 
      void _timeConstrainedEnabled(LogicalTime const& theTime); 
      void _objectInstanceNameReservationSucceeded(std::wstring const& theObjectInstanceName); 
      void _objectInstanceNameReservationFailed(std::wstring const& theObjectInstanceName); 
      void _synchronizationPointRegistrationSucceeded(std::wstring const& label); 
      void _synchronizationPointRegistrationFailed(std::wstring const& label, @failureReason@ reason); 
      void _announceSynchronizationPoint(std::wstring const& label, @tag@ const& theUserSuppliedTag); 
      void _federationSynchronized(std::wstring const& label); 
      void timeAdvanceRequest(LogicalTime& time); 
      void setTimeRegulation(bool); 
      void setTimeConstrained(bool); 
      int  callForSyncPoint(const char*); // master call first   
      int  waitForSyncPoint(); // all federates call  

   private: 
      int  usrConnect(); 
      int  usrSynchronize(); 
      int  usrCreateRegions(); 
      int  usrPublishSubscribe(); 
      int  usrRuntime(); 
      int  usrDisconnect(); 
      char* makeUniq(const char* str); 

      // Based-entity FedItem register functions
)";

constexpr const char kTryWithDecl[] = R"(      Cv_Entity* tryWith_@name@(Cv_Entity*);
)";

constexpr const char kAmbassadorPublic[] = R"(
   public: 
)";

constexpr const char kReceiveReflectDeclPitch[] = R"(      void _receiveInteraction(InteractionClassHandle const& theInteraction, 
                               ParameterHandleValueMap* theParameterValues, 
                               UserSuppliedTag const& @tagName@); 
      void _reflectAttributeValues(ObjectInstanceHandle const& theObject, 
                                   AttributeHandleValueMap* theAttributeValues, 
                                   UserSuppliedTag const& @tagName@); 

)";

constexpr const char kReceiveReflectDecl[] = R"(      void _receiveInteraction(InteractionClassHandle const& theInteraction, 
                               ParameterHandleValueMap const& theParameterValues, 
                               VariableLengthData const& @tagName@); 
      void _reflectAttributeValues(ObjectInstanceHandle const& theObject, 
                                   AttributeHandleValueMap const& theAttributeValues, 
                                   VariableLengthData const& @tagName@); 

)";

constexpr const char kAmbassadorPrivateMembers[] = R"(   private: 
      long fed_id; 
      int  _tkcpt; 
      bool _hfed; 
      ObjectInstanceHandle _Fed; 
      ObjectClassHandle _CFed; 
      AttributeHandle _FedHost; 
      DArray<ObjInstDesc> allHandles; 
      DArray<ObjInstDesc> earlyDiscover; 

   public: 
)";

constexpr const char kEnabledMember[] = R"(      int  _enabled; 
)";

constexpr const char kAmbassadorStateFlags[] = R"(      bool _busy; 
      bool _joined; 
      bool _discovering; 
      bool _bIsTimeGranted; 
      bool _timeRegulating; 
      bool _timeConstrained; 
)";

constexpr const char kAmbassadorStateCounters[] = R"(      int  _reserveOk; 
      int  _numberOfFederates; 
      int  _syncPointOk; 
      int  _synchronized; 
      int  _insideReflect; 
      char _fedname[30]; 
      RegionHandleSet _userRegion; 
      AttributeHandleSetRegionHandleSetPairVector _regionHandleSet; 

)";

constexpr const char kTimeMembersEvolved[] = R"(       HLAinteger64TimeFactory  _myTimeFactory; 
       HLAinteger64Time         _rtiTime;  
       HLAinteger64Interval     _lookahead; 

)";

constexpr const char kTimeMembersPitch[] = R"(       LogicalTimeDoubleFactory _myTimeFactory; 
       LogicalTimeDouble        _rtiTime;  
       LogicalTimeIntervalDouble _lookahead; 
       LogicalTimeIntervalFactoryDouble _myIntervalFactory; 

)";

constexpr const char kTimeMembersMak[] = R"(       LogicalTimeFactoryImpl   _myTimeFactory; 
       LogicalTimeImpl          _rtiTime;  
       LogicalTimeIntervalImpl  _lookahead; 

)";

constexpr const char kInteractionMembersComment[] = R"(       // Interactions  
)";

constexpr const char kHolderMember[] = R"(       @holderType@ @holder@; 
)";

constexpr const char kObjectMembersComment[] = R"(       // Objects  
)";

constexpr const char kAmbassadorClassEnd[] = R"(}; 
)";

constexpr const char kFederateIncludes[] = R"(#include <cv_hla_federate.h>
//==================================
#include <sstream> 
#include <sstream>

#ifdef _WIN32 
#include <io.h> 
#include <fcntl.h> 
#endif 

)";

constexpr const char kMakTimeIncludes[] = R"(#include <RTI/logicalTimeFactoryImpl.h> 
#include <RTI/logicalTimeImpl.h> 
#include <RTI/logicalTimeIntervalImpl.h> 
#include <RTI/encoding/BasicDataElements.h>

)";

constexpr const char kUserDefinitionsComment[] = R"(// User definitions for RTI
)";

constexpr const char kEvolvedTimeInclude[] = R"(#include "logicaltimedouble.h"
)";

constexpr const char kUsingStd[] = R"(
using namespace std;
)";

constexpr const char kHandleDataComment[] = R"(// Handle Data 
)";

constexpr const char kUserHookHead[] = R"(int CorvaneAmbassador::@hook@() 
{ 
)";

constexpr const char kUserHookEnd[] = R"(   return 1;
}

)";

constexpr const char kAmbassadorGlobal[] = R"(CorvaneAmbassador* cv_amb =NULL;

)";

constexpr const char kAmbassadorCodeGlobals[] = R"(#include "usergui.h"

static char sbuff[250]; 

extern CorvaneAmbassador* cv_amb;

)";

// The user hook called first: its failure ends the generated body.
constexpr const char kHookFirst[] = R"(    if (!@hook@()) return 0;
)";

// A body's last line.
constexpr const char kReturnLine[] = R"(@indent@return @value@;
)";

constexpr const char kAmbassadorPointer[] = R"(       Cv_CycleRate             _tick; 
       auto_ptr<RTIambassador>  _rtiAmbassador; 
)";

constexpr const char kAmbassadorPointerStandard[] = R"(       Cv_CycleRate             _tick; 
       std::unique_ptr<RTIambassador> _rtiAmbassador; 
)";

constexpr const char kUsingRtiNamespace[] = R"(using namespace @ns@;

)";

// The line between two generated bodies.
constexpr const char kSeparator[] = R"(//**********************************
)";

constexpr const char kUserHookHeadSpaced[] = R"(int CorvaneAmbassador::@hook@() 

{ 
)";

// The end of a generated body.
constexpr const char kBodyClose[] = R"(} 

)";

}  // namespace hla1516tpl
