// The fixed text of the IEEE 1516 federate ambassador's bodies, second part: registration and
// export of objects, synchronisation, time management, the tags, sending, discovery and
// removal, `runtime` and `disconnect`.
#pragma once

namespace hla1516tpl {

// The registration call of an instance (without or with the manager's regions).
constexpr const char kRegisterCall[] = R"(_rtiAmbassador->registerObjectInstance(@holder@.Id, oname))";

constexpr const char kRegisterWithRegionsCall[] = R"(_rtiAmbassador->registerObjectInstanceWithRegions(@holder@.Id, _regionHandleSet, oname))";

constexpr const char kRegisterPair[] = R"(      ObjectInstanceHandle& theObject = @holder@.instances.pair(@registration@, ent, ptr);
)";

constexpr const char kRegisterPublished[] = R"(                                         @object@, wstring2char(oname)); 
      _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); 
      return 1; 
)";

constexpr const char kReserveHead[] = R"(      for (int _try = 0; _try < @tries@; _try++) { 
      _reserveOk = false; 
      _rtiAmbassador->reserveObjectInstanceName(oname);
      time_t _until = time(0) + @seconds@; 
      while (!_reserveOk) { 
         if (cv_rtc->isStopping() || time(0) > _until) { 
            puts("No answer to the name reservation: given up"); 
            return 0; 
         } 
         _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); 
      } 
      if (_reserveOk >0) { 
         ObjectInstanceHandle& theObject = @holder@.instances.pair(@registration@, ent, ptr);
         _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); 
)";

constexpr const char kReservePublished[] = R"(                                            @object@, wstring2char(oname)); 
)";

constexpr const char kReserveRename[] = R"(         if (ent && strcmp(ent->getName(), wstring2char(oname)) != 0) ent->rename(wstring2char(oname)); 
)";

constexpr const char kReserveEnd[] = R"(         return 1; 
      } 
      std::wcerr << L"Cannot reserve Object Name: " << oname << endl; 
      if (fout) fprintf(fout, "Cannot reserve %s\n", wstring2char(oname)); 
      oname = incNameId(oname); 
      } 
      return 0; 
)";

constexpr const char kRegisterObjectOfItemHead[] = R"(//**********************************
int CorvaneAmbassador::registerObject(Cv_FedItem* fed, Cv_Entity* ent, void* ptr) 
{ 
   if (!fed || !ent) return 0; 
   if (ent->isExternal()) return 0; // cannot publish external entity; 

)";

constexpr const char kRegisterObjectOfItem[] = R"( if (fed->isName("@name@")) { 
      if (!fed->has(ent) && registerObject(L"@cls@", char2wstring(buildEntityName(ent,"@item@")), ent, ptr)) { 
         fed->add(ent); 
    } 
 } 
)";

constexpr const char kRegisterObjectOfItemEnd[] = R"( return 0; 
} 

//**********************************
const char* CorvaneAmbassador::buildEntityName(Cv_Entity* ent, const char* prefix) 
{ 
   char* label = strGetNew(160); 
   const char* profile = ent && ent->db? ent->db->catalogName: NULL; 
   if (!ent) CLRSTR(label); 
   else if (GOTSTR(prefix)) snprintf(label, 160, "%s-%s", prefix, ent->getName()); 
   else if (GOTSTR(profile)) snprintf(label, 160, "%s:%s", profile, ent->getName()); 
   else snprintf(label, 160, "%s", ent->getName()); 
   return label; 
} 

//**********************************
int CorvaneAmbassador::registerObject(std::wstring cname, std::wstring oname, Cv_Entity* ent, void* ptr) 
{ 
   if (!_joined) return 0;
   try {
)";

constexpr const char kRegisterClassHead[] = R"(   if (cname == L"@cls@") { 
)";

constexpr const char kRegisterVerbose[] = R"(      std::wcout << L"Registering object " << cname << L" as " << oname << endl; 
)";

constexpr const char kRegisterClassEnd[] = R"(   } 
)";

constexpr const char kRegisterObjectEnd[] = R"(   } catch (@base@) { std::wcerr << e.what() << endl; return 0; }
   return 0;  // nothing to register
} 

//**********************************
int CorvaneAmbassador::registerObjects() 
{ 
   if (cv_rtc->networks) cv_rtc->networks->feditems.start(); 
   return 1;
} 

//**********************************
int CorvaneAmbassador::registerLateObjects() 
{ 
   if (!cv_rtc->networks) return 0; 
)";

constexpr const char kRegisterLateObject[] = R"(   if (cv_rtc->scenario->findEntity(@id@)) registerObject(L"@cls@", L"@object@", cv_rtc->scenario->findEntity(@id@)); 
)";

constexpr const char kRegisterLateObjectsEnd[] = R"(   return 1;
} 

)";

constexpr const char kTryWithHead[] = R"(//**********************************
Cv_Entity* CorvaneAmbassador::tryWith_@name@(Cv_Entity* entity)
{
)";

constexpr const char kTryWithEnd[] = R"(   return entity; 
}

)";

constexpr const char kExportEntityHead[] = R"(//**********************************
int CorvaneAmbassador::exportEntity(Cv_Entity* entity) 
{ 
   if (_discovering || cv_rtc->isStarting() || entity->isExternal()) return 0;

)";

constexpr const char kExportEntityItem[] = R"(   if (tryWith_@name@(entity)) { 
      registerObject(L"@cls@", char2wstring(buildEntityName(entity,"@item@")), entity); 
      Cv_FedItem* fed = cv_rtc->networks->feditems.find("@name2@"); 
      if (fed) fed->add(entity); 
   }
)";

constexpr const char kExportEntityEnd[] = R"(   return 1;
} 

//**********************************
void CorvaneAmbassador::inform(const char* msg) 
{ 
   if (cv_rtc) rtcInform("RTI", msg); 
} 

)";

constexpr const char kSynchronizeHead[] = R"(//**********************************
int CorvaneAmbassador::synchronize() 
{ 
)";

constexpr const char kSynchronizeMasterCall[] = R"(   if (!callForSyncPoint("@label@")) return 0; 
)";

constexpr const char kSynchronizeRegulatingNote[] = R"(   puts("Requesting to be Time Regulating..."); // only for master 
)";

constexpr const char kSynchronizeMasterWait[] = R"(   if (!cv_amb->_timeRegulating) cv_amb->setTimeRegulation(true); 
   // Wait for other federates to join. 
   _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); 
   puts("Master waiting for other Federates to join..."); 
   time_t _until = time(0) + @seconds@; 
   while (_numberOfFederates < @waitFor@) { 
)";

constexpr const char kWaitStep[] = R"(      cvYield(); 
      _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); 
   } 
)";

constexpr const char kSynchronizeSlave[] = R"(   // register a dummy sync point so that the master get informed
   char lname[15]; 
   snprintf(lname, sizeof lname, "_slave_%d", RANDOM(1000,9999)); 
   if (!callForSyncPoint(lname)) return 0; 
)";

constexpr const char kRequestUpdatesHead[] = R"(} 

//**********************************
int CorvaneAmbassador::requestUpdates() 
{ 
)";

constexpr const char kReturnOne[] = R"(   return 1;
)";

constexpr const char kReturnZero[] = R"(   return 0;
)";

constexpr const char kCallForSyncPointHead[] = R"(} 

//**********************************
int CorvaneAmbassador::callForSyncPoint(const char* label) 
{ 
   if (ISEMPTY(label)) return 1; 
   std::wstring syncPointLabel = char2wstring(label); 
   std::wstring synchPointTag = L"123"; 
)";

// The synchronisation point's tag (tag: the kind's tag type).
constexpr const char kSyncTag[] = R"(   @tag@ localTag(synchPointTag.c_str(), (int)(synchPointTag.size() * sizeof(wchar_t)));
)";

constexpr const char kCallForSyncPointWait[] = R"(   _syncPointOk = -1; 
   _rtiAmbassador->registerFederationSynchronizationPoint(syncPointLabel.c_str(), localTag);
   _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); 
   time_t _until = time(0) + @seconds@; 
   while (_syncPointOk < 0) { 
)";

constexpr const char kCallForSyncPointEnd[] = R"(      cvYield(); 
      _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); 
   } 
   if (_syncPointOk <= 0) { 
      printf("Cannot Register SyncPoint %s\n", label); 
      return 0; 
   } 
   return 1; 
} 

//**********************************
int CorvaneAmbassador::waitForSyncPoint() 
{ 
   _synchronized = false; 
   const char* label = "@label@"; 
   try { 
      _rtiAmbassador->synchronizationPointAchieved(char2wstring(label)); 
      puts("Achieved SyncPoint!"); 
)";

constexpr const char kWaitForSyncPointFailed[] = R"(      printf("SyncPoint %s achieved failed\n", label); 
      _synchronized = 0; 
      return 0; 
   } 
   _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); 
   puts("Waiting for RTI Sync Signal"); 
   time_t _until = time(0) + @seconds@; 
   while (!_synchronized) { 
)";

constexpr const char kWaitForSyncPointEnd[] = R"(      cvYield(); 
      _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); 
   } 
   printf("Signal %s received!\n", label); 
   cv_rtc->timeStart(); // flush the delay counter 
   return 1; 
} 

//**********************************
void CorvaneAmbassador::_synchronizationPointRegistrationSucceeded(std::wstring const& label) 
{ 
   (void) label; 
   _syncPointOk = true; 
} 

//**********************************
void CorvaneAmbassador::_synchronizationPointRegistrationFailed(std::wstring const& label, @failureReason@ reason) 
{ 
   (void) label; (void) reason; 
   _syncPointOk = false; 
} 

//**********************************
void CorvaneAmbassador::_announceSynchronizationPoint(std::wstring const& label, @tag@ const& theUserSuppliedTag) 
{ 
   (void) theUserSuppliedTag; 
   _synchronized = false; 
   char* pt_name = strAlloc(wstring2char(label)); 
)";

constexpr const char kAnnounceMaster[] = R"(   if (strStartWith("_slave_", pt_name, 0)) { 
      _numberOfFederates++; 
      printf("Federate %s has joined\n", pt_name); 
   } 
   else printf("Announce SyncPoint: %s\n", pt_name); 
)";

constexpr const char kAnnounceSlave[] = R"(   printf("Announce SyncPoint: %s\n", pt_name); 
)";

constexpr const char kSynchronizationCallbacks[] = R"(   free(pt_name); 
} 

//**********************************
void CorvaneAmbassador::_federationSynchronized(std::wstring const& label) 
{ 
   (void) label; 
   _synchronized = true; 
} 

@reservations@)";

// The name reservation's answer (outcome: Succeeded or Failed), kept in _reserveOk (result: its
// assignment).
constexpr const char kNameReservation[] = R"(//**********************************
void CorvaneAmbassador::_objectInstanceNameReservation@outcome@(std::wstring const& theObjectInstanceName) 
{ 
   (void) theObjectInstanceName; 
   _reserveOk @result@; 
} 

)";

// setTimeConstrained and setTimeRegulation (name): what the switch is called in its messages,
// call the ambassador's calls after "enable" and "disable", lookahead the enabling call's
// argument, flag the member that follows the state, base the exception caught.
constexpr const char kTimeSwitch[] = R"(//**********************************
void CorvaneAmbassador::@name@(bool state) 
{ 
   try { 
      if (state) { 
         printf("Enable @what@\n"); 
         _rtiAmbassador->enable@call@(@lookahead@); 
         @flag@ = true; 
      } 
      else { 
         printf("Disable @what@\n"); 
         _rtiAmbassador->disable@call@(); 
         @flag@ = false; 
      } 
   } catch (@base@) { std::wcerr << e.what() << endl; } 
   _rtiAmbassador->evokeMultipleCallbacks(0.1, 1); 
} 

)";

constexpr const char kTimeEnabledHead[] = R"(//**********************************
void CorvaneAmbassador::@callback@(LogicalTime const& theTime) 
{ 
)";

constexpr const char kTimeEnabledNoteMak[] = R"(   printf("@message@ %f\n", _rtiTime.getTime()); 
)";

constexpr const char kTimeEnabledNote[] = R"(   std::wcout << L"@message@" << _rtiTime.toString() << endl; 
)";

constexpr const char kTimeAdvanceRequestHead[] = R"(//**********************************
void CorvaneAmbassador::timeAdvanceRequest(LogicalTime& time) 
{ 
   _bIsTimeGranted = false; 
   try { 
      _rtiAmbassador->timeAdvanceRequest(time); 
)";

constexpr const char kTimeAdvanceRequestNote[] = R"(      //std::wcout << L"Time Advance Request: " << time.toString() << endl; 
)";

constexpr const char kTimeAdvanceRequestEnd[] = R"(   } catch (@base@) { std::wcerr << e.what() << endl; _bIsTimeGranted = true; } 
} 

//**********************************
void CorvaneAmbassador::_timeAdvanceGrant(LogicalTime const& theTime) 
{ 
   _bIsTimeGranted = true; 
)";

constexpr const char kTimeGrantedNoteEvolved[] = R"(   printf("Time Advance Granted to: %lld\n", (long long)_rtiTime.getTime()); 
)";

constexpr const char kTimeGrantedNotePitch[] = R"(   printf("Time Advance Granted to: %f\n", _rtiTime.getSeconds()); 
)";

constexpr const char kTimeGrantedNoteMak[] = R"(   printf("Time Advance Granted to: %f\n", _rtiTime.getTime()); 
)";

constexpr const char kConstructTags[] = R"(//**********************************
@tag@ CorvaneAmbassador::constructTag(const char* str) 
{ 
   if (GOTSTR(str)) return @tag@(str, strlen(str)+1); 
   else return @tag@(0,0); 
} 

//**********************************
@tag@ CorvaneAmbassador::constructTag(Cv_Entity* entity) 
{ 
  // Construct an unused tag, just based on the entity's ID  
  char str[20]; 
  if (entity) snprintf(str, sizeof str, "entity-%d", entity->getId()); 
  else CLRSTR(str); 
  return constructTag(str); 
} 

)";

constexpr const char kSendInteractionHead[] = R"(//**********************************
void CorvaneAmbassador::sendInteraction(int fid, int pid, ParameterHandleValueMap& parameters) 
{ 
  int useRegion = @useRegions@; 
  int useTime = @useTime@; 
  (void) useRegion; (void) useTime; 
  if (!_enabled) return; // nothing to send! 
  switch(fid) {
)";

constexpr const char kItemCase[] = R"(    case(@id@) : { // @name@
)";

constexpr const char kClassCase[] = R"(      if (pid == @id@) { // @scope@::@name@
)";

constexpr const char kUserTimeAhead[] = R"(        @localTime@ _userTime(@lookahead@); 
)";

constexpr const char kUserTime[] = R"(        @localTime@ _userTime(@now@); 
)";

constexpr const char kSendInteractionTag[] = R"(        @tag@ _userTag = constructTag(""); 
   // parameters user code: 
)";

constexpr const char kTryOpen[] = R"(        try { 
)";

constexpr const char kSendWithRegionsTimed[] = R"(          _rtiAmbassador->sendInteractionWithRegions(@holder@.Id, parameters, _userRegion, _userTag, _userTime);
)";

constexpr const char kSendWithRegions[] = R"(          _rtiAmbassador->sendInteractionWithRegions(@holder@.Id, parameters, _userRegion, _userTag);
)";

constexpr const char kSendTimed[] = R"(          _rtiAmbassador->sendInteraction(@holder@.Id, parameters, _userTag, _userTime);
)";

constexpr const char kSend[] = R"(          _rtiAmbassador->sendInteraction(@holder@.Id, parameters, _userTag);
)";

constexpr const char kSendCatches[] = R"(        } catch (@invalid@) { std::wcerr << L"InvalidLogicalTime: " << _userTime.toString() << endl; 
        } catch (@base@) { std::wcerr << e.what() << endl; } 
      }
)";

constexpr const char kItemCaseEnd[] = R"(    } break;
)";

constexpr const char kSendInteractionEnd[] = R"(    default: break; 
  } // switch
} 

)";

constexpr const char kUpdateObjectHead[] = R"(//**********************************
void CorvaneAmbassador::updateObject(int fid, int pid, Cv_Entity* entity, AttributeHandleValueMap& attributes) 
{ 
  int useTime = @useTime@; 
  (void) useTime; 
  if (!_enabled || attributes.size()==0) return; // nothing to update! 
  switch(fid) {
)";

constexpr const char kUserTimeFromRti[] = R"(        @localTime@ _userTime(_rtiTime); 
)";

constexpr const char kUpdateObjectTag[] = R"(        @tag@ _userTag = constructTag(entity); 
   // attributes user code: 
)";

constexpr const char kUpdateTimed[] = R"(              _rtiAmbassador->updateAttributeValues(@holder@.instances.getHandle(), attributes, _userTag, _userTime);
)";

constexpr const char kUpdate[] = R"(              _rtiAmbassador->updateAttributeValues(@holder@.instances.getHandle(), attributes, _userTag);
)";

constexpr const char kRegisterInstanceHead[] = R"(//**********************************
void CorvaneAmbassador::registerInstance(ObjectInstanceHandle const& theObject, ObjectClassHandle const& theObjectClass, 
                            std::wstring const& theObjectInstanceName) 
{ 
   Cv_Entity* ent = NULL; 
)";

constexpr const char kRegisterInstanceClass[] = R"(   // @name@ Class
   if (theObjectClass == @cls@.Id) {
       @itemClass@* fed_object = (@itemClass@*) cv_rtc->networks->find(TT_FedItem, "@name2@");
       if (fed_object) ent = fed_object->discover(theObject, theObjectClass, theObjectInstanceName); 
   }

)";

constexpr const char kRegisterInstanceEnd[] = R"(   printf("Having discovered: %s h(%d)\n", wstring2char(theObjectInstanceName), @object@); 
   if (ent) printf("%d is bounded with Entity <%s>\n", @object@, ent->getName()); 
   cv_rtc->networks->feditems.discover(@objectClass@, @object@, wstring2char(theObjectInstanceName)); 
} 

)";

constexpr const char kInstanceTableBodies[] = R"(//**********************************
void CorvaneAmbassador::pair(ObjectInstanceHandle const& theObject, ObjectClassHandle const& theObjectClass, 
                std::wstring const& theObjectInstanceName) 
{ 
   for (int i=0; i<allHandles.nbElem(); i++) { 
      if (allHandles[i]->objectHandle == theObject) { 
         allHandles[i]->objectClass = theObjectClass; 
         allHandles[i]->objectName = theObjectInstanceName; 
         return; 
      } 
   } 
   ObjInstDesc* itm = new ObjInstDesc; 
   itm->objectHandle = theObject; 
   itm->objectClass = theObjectClass; 
   itm->objectName = theObjectInstanceName; 
   allHandles.addElem(itm, MULTIPLE); 
} 

//**********************************
void CorvaneAmbassador::del(ObjectInstanceHandle const& theObject) 
{ 
   for (int i=allHandles.nbElem()-1; i>=0; i--) { 
      if (allHandles[i]->objectHandle == theObject) allHandles.delElem(i, MDELETE); 
   } 
} 

//**********************************
ObjInstDesc* CorvaneAmbassador::getDesc(ObjectInstanceHandle const& theObject) 
{ 
   for (int i=0; i<allHandles.nbElem(); i++) { 
      if (allHandles[i]->objectHandle == theObject) return allHandles[i]; 
   } 
   return NULL; 
} 

//**********************************
ObjInstDesc* CorvaneAmbassador::getDesc(const char* name) 
{ 
   std::wstring wname = char2wstring(name); 
   for (int i=0; i<allHandles.nbElem(); i++) { 
      if (allHandles[i]->objectName == wname) return allHandles[i]; 
   } 
   return NULL; 
} 

//**********************************
ObjectHandleData* CorvaneAmbassador::retreiveData(ObjectInstanceHandle const& handle) 
{ 
   ObjectHandleData* found = NULL; 
)";

constexpr const char kRetreiveDataClass[] = R"(   // @name@ 
    found = @holder@.instances.get(handle);
    if (found) return found; 
)";

constexpr const char kRegisterLateInstances[] = R"(   return found; 
} 

//**********************************
void CorvaneAmbassador::registerLateInstances() 
{ 
   for (int i=0; i<earlyDiscover.nbElem(); i++) { 
      ObjInstDesc* itm = earlyDiscover[i]; 
      if (itm->objectName.find(L"~{") == std::wstring::npos) 
         registerInstance(itm->objectHandle, itm->objectClass, itm->objectName); 
   } 
   for (int i=0; i<earlyDiscover.nbElem(); i++) { 
      ObjInstDesc* itm = earlyDiscover[i]; 
      if (itm->objectName.find(L"~{") != std::wstring::npos) 
         registerInstance(itm->objectHandle, itm->objectClass, itm->objectName); 
   } 
 earlyDiscover.clean(MDELETE);  
} 

)";

// The heads of the receive and reflect callbacks: passed is how the values come ("*" with the
// Pitch kind, else " const&"), tag the kind's tag type.
constexpr const char kReceiveInteractionHead[] = R"(void CorvaneAmbassador::_receiveInteraction(
       InteractionClassHandle const& theInteraction,
       ParameterHandleValueMap@passed@ theParameterValues,
       @tag@ const& theUserSuppliedTag)
{ 
)";

constexpr const char kBodyCloseSeparator[] = R"(} 

//**********************************
)";

constexpr const char kReflectHead[] = R"(void CorvaneAmbassador::_reflectAttributeValues(
       ObjectInstanceHandle const& theObject,
       AttributeHandleValueMap@passed@ theAttributeValues, 
       @tag@ const& theUserSuppliedTag) 
{ 
)";

constexpr const char kDiscoverObjectInstance[] = R"(//**********************************
void CorvaneAmbassador::_discoverObjectInstance(ObjectInstanceHandle const& theObject, ObjectClassHandle const& theObjectClass, 
                                   std::wstring const& theObjectInstanceName) 
{ 
   if (cv_rtc->isIdle() || cv_rtc->scenario == NULL || cv_amb->_busy) {
    ObjInstDesc* itm = new ObjInstDesc; 
    itm->objectHandle = theObject; 
    itm->objectClass = theObjectClass; 
    itm->objectName = theObjectInstanceName; 
    earlyDiscover.addElem(itm, MULTIPLE); 
    printf("Early discover pooled: %s h(%d)\n", wstring2char(theObjectInstanceName), @object@); 
   }
   else registerInstance(theObject, theObjectClass, theObjectInstanceName); 
} 

//**********************************
void CorvaneAmbassador::_removeObjectInstance(ObjectInstanceHandle const& theObject) 
{ 
)";

constexpr const char kRemoveFromItem[] = R"( { @itemClass@* fed_object = (@itemClass@*) cv_rtc->networks->find(TT_FedItem, "@name@");
   if (fed_object) { 
      if (fed_object->remove(theObject)) printf("Having removed: %s h(%d)\n", fed_object->getName(), @object@); 
   } 
   else printf("Cannot remove @name2@ h(%d)\n", @object@); 
 }
)";

constexpr const char kRemoveObjectInstanceEnd[] = R"(   cv_rtc->networks->feditems.remove(@object@); 
} 

)";

constexpr const char kScopeHeadPitch[] = R"(void CorvaneAmbassador::@name@(ObjectInstanceHandle const& theObject, std::auto_ptr< AttributeHandleSet > theAttributes) 
{ 
)";

constexpr const char kScopeHeadMak[] = R"(void CorvaneAmbassador::@name@(ObjectInstanceHandle theObject, AttributeHandleSet const& theAttributes) 
{ 
)";

constexpr const char kScopeHead[] = R"(void CorvaneAmbassador::@name@(ObjectInstanceHandle const& theObject, AttributeHandleSet const& theAttributes) 
{ 
)";

constexpr const char kScopeBody[] = R"(   (void) theAttributes; 
   ObjInstDesc* desc = getDesc(theObject); 
   if (desc) printf("@message@ <%s>\n", wstring2char(desc->objectName)); 
   else printf("@message@ <h(%d)>\n", @object@); 
} 

)";

constexpr const char kRuntimeHead[] = R"(//**********************************
int CorvaneAmbassador::runtime() 
{ 
)";

constexpr const char kRuntimeSynchronize[] = R"(   if (!_synchronized) { 
      waitForSyncPoint(); 
   } 
)";

constexpr const char kRuntimeTimes[] = R"(   // time to synchronize with RTI time... 
   @localTime@ rtcTime(@now@); 
   @localTime@ nextTime(_rtiTime); 
)";

constexpr const char kRuntimeAdvance[] = R"(      _rtiTime = nextTime; 
      if (_bIsTimeGranted) timeAdvanceRequest(_rtiTime); 
)";

constexpr const char kRuntimeGrantWait[] = R"(      time_t _until = time(0) + @seconds@; 
      while (!_bIsTimeGranted) { 
)";

constexpr const char kRuntimeGrantStep[] = R"(         //cvYield(); 
         _rtiAmbassador->evokeMultipleCallbacks(@tickMin@,@tickMax@);
)";

constexpr const char kRuntimeGrantSync[] = R"(         if (!_synchronized) waitForSyncPoint(); 
)";

constexpr const char kRuntimeGrantWaitEnd[] = R"(      } 
)";

constexpr const char kRuntimeTimeEnd[] = R"(   } 

)";

constexpr const char kRuntimeCallbacks[] = R"(   if (++_tkcpt > cv_rtc->getSimSpeedFactor()) { 
      _tkcpt = 1; 
      if (_tick.canCycle()) _rtiAmbassador->evokeMultipleCallbacks(@tickMin@, @tickMax@);
   } 
)";

constexpr const char kDisconnectHead[] = R"(} 

//**********************************
int CorvaneAmbassador::disconnect() 
{ 
)";

constexpr const char kDisconnectEnabled[] = R"(   if (_enabled) { 
)";

constexpr const char kDisconnectRelease[] = R"(      @holder@.instances.release();
)";

constexpr const char kDisconnectResign[] = R"(      try { 
         if (_joined) _rtiAmbassador->resignFederationExecution(DELETE_OBJECTS);
         _rtiAmbassador->destroyFederationExecution(L"@federationName@"); 
      } catch (@ns@FederatesCurrentlyJoined&) { 
         std::wcerr << L"Cannot Destroy Federation\n"; 
      } catch (@base@) { std::wcerr << e.what() << endl; } 
   } 
   _enabled = 0; 
   _joined = 0; 
)";

constexpr const char kRegisterPublish[] = R"(@indent@cv_rtc->networks->feditems.publish(@cls@, 
)";

constexpr const char kWaitExit[] = R"(@indent@   if (cv_rtc->isStopping() || time(0) > _until) { 
@indent@      puts("@message@"); 
@indent@      @onExit@ 
@indent@   } 
)";

constexpr const char kSyncPointAchievedCatch[] = R"(   } catch (@exception@&) { 
)";

constexpr const char kStoreTimePitch[] = R"(   _rtiTime.setTo(theTime);
)";

constexpr const char kStoreTime[] = R"(   _rtiTime = theTime;
)";

constexpr const char kTimeStateSet[] = R"(   @state@ = true;
)";

constexpr const char kUserTimeAheadPitch[] = R"(        _userTime.increaseBy(LogicalTimeIntervalDouble(0.5)); // to avoid InvalidFederationTime
)";

constexpr const char kUserTimeAheadBy[] = R"(        _userTime += @step@; // to avoid InvalidFederationTime
)";

constexpr const char kRuntimeNextTimePitch[] = R"(   nextTime.increaseBy(_lookahead); 
   if (rtcTime.isGreaterThan(nextTime)) { 
)";

constexpr const char kRuntimeNextTime[] = R"(   nextTime += _lookahead; 
   if (rtcTime > nextTime) { 
)";

}  // namespace hla1516tpl
