// The fixed text of the IEEE 1516 federate ambassador's bodies, first part: the handle
// holder `BaseSom`, the engine's entry points, the construction, `connect` of each kind,
// `createRegions` and `publishSubscribe`.
#pragma once

namespace hla1516tpl {

constexpr const char kBaseSomBodies[] = R"(//**********************************
void BaseSom::release() 
{ 
   for (int i=0; i<list.nbElem(); i++) { 
      cv_amb->_rtiAmbassador->deleteObjectInstance(list[i]->hdl, @tag@(0,0)); 
   } 
 clean(); 
} 

//**********************************
int BaseSom::has(ObjectInstanceHandle const& ohdl) 
{ 
   for (int i=0; i<list.nbElem(); i++) { 
      if (list[i]->hdl == ohdl) return 1; 
   } 
   return 0; 
} 

//**********************************
int BaseSom::del(ObjectInstanceHandle const& ohdl) 
{ 
   cv_amb->del(ohdl); 
   for (int i=0; i<list.nbElem(); i++) { 
      if (list[i]->hdl == ohdl) { 
         list.delElem(i, MDELETE); 
         return 1; 
      } 
   } 
   return 0; 
} 

//**********************************
ObjectInstanceHandle& BaseSom::pair(ObjectInstanceHandle const& ohdl, Cv_Entity* entity, void* ptr) 
{ 
   for (int i=0; i<list.nbElem(); i++) { 
      if (list[i]->hdl == ohdl) { 
         list[i]->ent = entity; 
         printf("Pairing update, Handle(%d) -> %s\n", @handle@, entity? entity->getName(): "Null"); 
         return list[i]->hdl; 
      } 
   } 
 // here, cannot pair, let's add it!
   ObjectHandleData* data = new ObjectHandleData; 
   data->hdl = ohdl; 
   data->ent = entity; 
   data->ptr = ptr; 
   list.addElem(data); 
   last = list.nbElem()-1; 
   if (entity) printf("Pairing Handle(%d) -> %s\n", @handle@, entity->getName()); 
   return data->hdl; 
} 

//**********************************
Cv_Entity* BaseSom::getEntity(ObjectInstanceHandle const& ohdl) 
{ 
   for (last=0; last<list.nbElem(); last++) { 
      if (list[last]->hdl == ohdl) return list[last]->ent; 
   } 
   printf("BaseSom::find(%d) Handle not paired with an Entity!\n", @handle@); 
   last = -1; 
   return NULL; 
} 

)";

constexpr const char kBaseSomGet[] = R"(//**********************************
ObjectHandleData* BaseSom::get(ObjectInstanceHandle const& ohdl) 
{ 
   for (int i=0; i<list.nbElem(); i++) { 
      if (list[i]->hdl == ohdl) return list[i]; 
   } 
   return NULL; 
} 

)";

constexpr const char kJoinHead[] = R"(@indent@puts("Joining Federation..."); 
@indent@if (!cv_amb->connect()) {
@indent@   CorvaneAmbassadorExit(); 
@indent@   puts("Cannot join!"); 
@indent@} 
@indent@else { 
)";

constexpr const char kJoinTickReset[] = R"(@indent@   cv_amb->_tick.reset(@period@, @mode@, true); 
@indent@   cv_amb->_busy = true; 
)";

constexpr const char kJoinCreateRegions[] = R"(@indent@   cv_amb->createRegions(); 
)";

constexpr const char kJoinPublishSubscribe[] = R"(@indent@   if (!cv_amb->publishSubscribe()) { 
@indent@      puts("Cannot publish or subscribe: leaving the federation"); 
@indent@      CorvaneAmbassadorExit(); 
@indent@      return; 
@indent@   } 
)";

constexpr const char kJoinStep[] = R"(@indent@   cv_amb->@step@(); 
)";

constexpr const char kJoinNotBusy[] = R"(@indent@   cv_amb->_busy = false; 
)";

constexpr const char kJoinEnd[] = R"(@indent@} 
)";

constexpr const char kInitHead[] = R"(//**********************************
void CorvaneAmbassadorInit() 
{ 
)";

constexpr const char kInitGuard[] = R"(   if (!cv_amb) return; 
)";

constexpr const char kInitEndResetHead[] = R"(} 

//**********************************
void CorvaneAmbassadorReset() 
{ 
   if (!cv_amb) return;
   cv_amb->registerLateInstances();
   cv_amb->registerLateObjects();

   // Time Management part 
   cv_amb->_rtiTime         = 0;
)";

constexpr const char kResetLookaheadEvolved[] = R"(   cv_amb->_lookahead       = hlaMicroseconds(@lookahead@);
)";

constexpr const char kResetLookahead[] = R"(   cv_amb->_lookahead       = @lookahead@;
)";

constexpr const char kResetTimeGrant[] = R"(   cv_amb->_bIsTimeGranted  = true; 

   if (cv_amb->_enabled) { 
)";

constexpr const char kResetConstrainedNote[] = R"(      puts("Requesting to be Time Constrained...");  
)";

constexpr const char kResetConstrained[] = R"(      if (!cv_amb->_timeConstrained) cv_amb->setTimeConstrained(true);
)";

constexpr const char kResetRegulatingNote[] = R"(      puts("Requesting to be Time Regulating...");  
)";

constexpr const char kResetRegulating[] = R"(      if (!cv_amb->_timeRegulating) cv_amb->setTimeRegulation(true);
)";

constexpr const char kResetEndStateHead[] = R"(   }
} 

//**********************************
void CorvaneAmbassadorStop() 
{ 
   if (!cv_amb) return;
   cv_amb->_syncPointOk     = -1; // undef
   cv_amb->_synchronized    = -1; // undef
   cv_amb->clean(); 
   if (cv_amb->_timeConstrained) cv_amb->setTimeConstrained(false); 
   if (cv_amb->_timeRegulating) cv_amb->setTimeRegulation(false); 
} 

//**********************************
void CorvaneAmbassadorReflect(int mode) 
{ 
   if (cv_amb) cv_amb->_insideReflect = mode;
} 

//**********************************
void CorvaneAmbassadorState(int state) 
{ 
   switch (state) { 
      case RTC_Idle: 
      case RTC_Paused: 
         if (cv_amb && cv_amb->_enabled) cv_amb->_rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); 
         break; 
      case RTC_Starting: 
)";

constexpr const char kStartingGuard[] = R"(         if (!cv_amb) break; 
)";

constexpr const char kStartingReset[] = R"(         CorvaneAmbassadorReset(); 
)";

constexpr const char kStateBreak[] = R"(         break; 
)";

constexpr const char kStatePausing[] = R"(      case RTC_Pausing: 
         //cv_amb->callForSyncPoint("_Pause")
         break; 
)";

constexpr const char kStateResumingStopping[] = R"(      case RTC_Resuming: 
         break; 
      case RTC_Stopping: 
)";

constexpr const char kStoppingCleanInstances[] = R"(         if (cv_amb) cv_amb->@holder@.instances.clean();
)";

constexpr const char kStoppingLeave[] = R"(         puts("Leaving Federation..."); 
         if (cv_amb) cv_amb->disconnect(); 
)";

constexpr const char kStateEndExportExitHead[] = R"(         CorvaneAmbassadorStop(); 
         break; 
      default: 
         break; 
   } 
} 

//**********************************
void CorvaneAmbassadorExport(Cv_Entity* ent) 
{ 
   if (cv_amb && !cv_amb->_insideReflect) cv_amb->exportEntity(ent); 
} 

//**********************************
void CorvaneAmbassadorExit() 
{ 
)";

constexpr const char kExitLeave[] = R"(   if (!cv_amb) return; 
   puts("Leaving Federation..."); 
   cv_amb->disconnect(); 
)";

constexpr const char kExitDelete[] = R"(   if (cv_amb) delete cv_amb; 
   puts("Federation left!"); 
   cv_amb = NULL; 
)";

constexpr const char kConstructorRest[] = R"(   _numberOfFederates(0), _timeConstrained(0), _timeRegulating(0), _insideReflect(0), 
   _discovering(0), _enabled(0), _joined(0), _tkcpt(1), _busy(0) 
{ 
} 

//**********************************
char* CorvaneAmbassador::makeUniq(const char* str) 
{ 
   char* ident = strGetNew((int)strlen(str)+10); 
   sprintf(ident, "%s-%ld", str, fed_id); 
   return ident; 
} 

//**********************************
void CorvaneAmbassador::clean() 
{ 
} 

)";

constexpr const char kJoinedNameStamp[] = R"(@indent@snprintf(_fedname, sizeof _fedname, "%lld", (long long)time(0)); 
@indent@fed_id = atoi(_fedname+strlen(_fedname)-3); 
)";

constexpr const char kJoinedNameFixed[] = R"(@indent@snprintf(_fedname, sizeof _fedname, "%s", "@name@"); 
)";

constexpr const char kJoinedNameNumbered[] = R"(@indent@snprintf(_fedname, sizeof _fedname, "@name@-%ld", fed_id); 
)";

constexpr const char kConnectAddress[] = R"(   wstring host = L"@rtiHost@"; 
   wstring port = L"@rtiPort@"; 
   wstring name = L"@crcName@"; 
   vector<wstring> FOMmoduleUrls; 
   FOMmoduleUrls.push_back(L"@fom@"); 
)";

constexpr const char kConnectCreateAmbassador[] = R"(   _rtiAmbassador = rtiAmbassadorFactory->createRTIambassador(); 
   } catch (RTIinternalError&) { 
      puts("Unable to create RTI ambassador"); 
      return 0; 
   } 

   try { 
)";

constexpr const char kConnectStandardDesignator[] = R"(     (void) name; 
     wstring localSettingsDesignator = L"rti://" + host + L":" + port; 
     _rtiAmbassador->connect(*this, HLA_EVOKED, localSettingsDesignator); 

)";

constexpr const char kConnectCrcDesignator[] = R"(     wstring localSettingsDesignator = L"crcAddress=" + host + L":" + port; 
)";

constexpr const char kConnectImmediate[] = R"(     _rtiAmbassador->connect(*this, HLA_IMMEDIATE,localSettingsDesignator); 

)";

constexpr const char kConnectDestroyOld[] = R"(     try { _rtiAmbassador->destroyFederationExecution(L"@federation@"); } 
     catch (FederatesCurrentlyJoined&) {} 
     catch (FederationExecutionDoesNotExist&) {} 
     catch (RTIinternalError&) {} 

)";

constexpr const char kConnectCreateFederation[] = R"(     try { 
        _rtiAmbassador->createFederationExecution(L"@federation@", FOMmoduleUrls@timeImplementation@); 
     } catch (rti1516e::FederationExecutionAlreadyExists&) { 
        std::wcerr << L"Federation Already Exists" << endl; 
     } catch (rti1516e::Exception& e) { 
        std::wcerr << e.what() << endl; 
        cvPause(); 
        return 0; 
     } 

     _enabled = 1;
)";

constexpr const char kConnectJoinLoop[] = R"(     wstring wlocal;  
     string2wstring(wlocal, _fedname); 

     _joined = false;  
     const int max_try  = 5; 
     int num_try = 0; 
     std::cout << "Join Federation Execution "<<endl; 
     FederateHandle federateHandle; 
     while (!_joined) { 
        if (num_try++ >= max_try) { 
           std::cout << "Giving up." << endl; 
           break; 
        } 
        federateHandle = _rtiAmbassador->joinFederationExecution(wlocal, L"@federation@", FOMmoduleUrls); 
        _joined = true;  
        if (federateHandle.isValid()) _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); 
        std::cout << "Joined Federation" << endl; 
)";

constexpr const char kConnectMasterCount[] = R"(           _numberOfFederates = 1; // master one
)";

constexpr const char kConnectCatches[] = R"(     } 
   } catch (CouldNotOpenFDD& e) { std::wcerr << e.what() << endl; std::wcerr.flush(); 
   } catch (Exception& e) { std::wcerr << e.what() << endl; std::wcerr.flush(); 
   } catch (std::exception& e) { std::wcerr << e.what() << endl; std::wcerr.flush(); 
   } 
)";

constexpr const char kConnect1516Factory[] = R"(   RTIambassadorFactory* rtiAmbassadorFactory = new RTIambassadorFactory();
   vector<wstring> args; 
)";

constexpr const char kConnect1516PitchArgs[] = R"(   args.push_back(wstring(L"crcHost = ").append(L"@rtiHost@")); 
   args.push_back(wstring(L"crcPort = ").append(L"@rtiPort@")); 
)";

constexpr const char kConnect1516Create[] = R"(   std::cout << "Create Federation Execution: @federation@" << endl;
   try { 
      _rtiAmbassador = rtiAmbassadorFactory->createRTIambassador(args); 
      _rtiAmbassador->createFederationExecution(
          L"@federation@",
          L"@fom@");
)";

constexpr const char kConnect1516AlreadyExists[] = R"(      wcerr << L"Federation Already Exists" << endl; 
)";

constexpr const char kConnect1516CreateFailed[] = R"(      std::wcerr << e.what() << endl; 
      delete rtiAmbassadorFactory; 
      cvPause();
      return 0; 
   }
   delete rtiAmbassadorFactory; 

   _enabled = 1;
)";

constexpr const char kConnect1516LocalNameMak[] = R"(   wstring wlocal = string2wstring(_fedname); 
)";

constexpr const char kConnect1516LocalName[] = R"(   wstring wlocal;  
   string2wstring(wlocal, _fedname); 
)";

constexpr const char kConnect1516JoinHead[] = R"(
   _joined = false;  
   const int max_try  = 5; 
   int num_try = 0; 
   std::cout << "Join Federation Execution "<<endl; 
   FederateHandle federateHandle; 
   while (!_joined && num_try++ < max_try) { 
      try {
         federateHandle = _rtiAmbassador->joinFederationExecution(
            wlocal,
            L"@federation@",
)";

constexpr const char kConnect1516JoinPitch[] = R"(            *this,
            _myTimeFactory,
            _myIntervalFactory); 

)";

constexpr const char kConnect1516JoinArgs[] = R"(            *this);

)";

constexpr const char kConnect1516Joined[] = R"(         _joined = true;  
)";

constexpr const char kConnect1516JoinEnd[] = R"(      if (@federate@) _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); 
   } // while
   if (_joined) std::cout << "Joined Federation" << endl; 
   else { 
      std::cout << "Giving up." << endl;  
      if (@federate@) _rtiAmbassador->destroyFederationExecution(L"@federation@");
      cvPause(); 
      return 0; 
   } 
)";

constexpr const char kConnect1516MasterCount[] = R"(   _numberOfFederates = 1; // master one
)";

constexpr const char kConnectHead[] = R"(//**********************************
int CorvaneAmbassador::connect() 
{ 
   if (_enabled) return 1;
)";

constexpr const char kCreateRegionsHead[] = R"(//**********************************
int CorvaneAmbassador::createRegions() 
{ 
)";

constexpr const char kPublishSubscribeHead[] = R"(//**********************************
int CorvaneAmbassador::publishSubscribe() 
{ 
     AttributeHandleSet _publishAttributes;
     AttributeHandleSet _subscribeAttributes;
     int _failed = 0; 
     (void) _failed; 

)";

constexpr const char kObjectClassLookup[] = R"(     _publishAttributes.clear();
     _subscribeAttributes.clear();
     // @direction@ Object @name@
     try { @holder@.Id = _rtiAmbassador->getObjectClassHandle(L"@cls@");
)";

constexpr const char kAttributeLookup[] = R"(     try { @holder@.@id@ = _rtiAmbassador->getAttributeHandle(@holder@.Id, L"@name@");
)";

constexpr const char kSubscribeAttributeInsert[] = R"(     _subscribeAttributes.insert(@holder@.@id@);
)";

constexpr const char kPublishAttributeInsert[] = R"(     _publishAttributes.insert(@holder@.@id@);
)";

constexpr const char kSubscribeObjectWithRegions[] = R"(     _rtiAmbassador->subscribeObjectClassAttributesWithRegions(@holder@.Id, _regionHandleSet);
)";

constexpr const char kSubscribeObject[] = R"(     _rtiAmbassador->subscribeObjectClassAttributes(@holder@.Id, _subscribeAttributes);
)";

constexpr const char kEvokeCallbacks[] = R"(     _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); 
)";

constexpr const char kPublishObject[] = R"(     _rtiAmbassador->publishObjectClassAttributes(@holder@.Id, _publishAttributes);
     _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); 
)";

constexpr const char kInteractionClassLookup[] = R"(     // @direction@ Interaction @name@ 
     try { @holder@.Id = _rtiAmbassador->getInteractionClassHandle(L"@cls@");
)";

constexpr const char kParameterLookup[] = R"(     try { @holder@.@name@ = _rtiAmbassador->getParameterHandle(@holder@.Id, L"@name2@");
)";

constexpr const char kSubscribeInteractionWithRegions[] = R"(     _rtiAmbassador->subscribeInteractionClassWithRegions(@holder@.Id, _userRegion);
)";

constexpr const char kSubscribeInteraction[] = R"(     _rtiAmbassador->subscribeInteractionClass(@holder@.Id);
)";

constexpr const char kPublishInteraction[] = R"(     _rtiAmbassador->publishInteractionClass(@holder@.Id);
)";

constexpr const char kEmptyLine[] = R"(
)";

constexpr const char kBaseSomHandleOfEntity[] = R"(//**********************************
ObjectInstanceHandle& BaseSom::getHandle(Cv_Entity* ent) 
{ 
   static ObjectInstanceHandle empty; 
   for (last=0; last<list.nbElem(); last++) { 
      if (list[last]->ent == ent) return list[last]->hdl; 
   } 
   printf("BaseSom::find(%s) Entity not paired with an Handle!\n", ent? ent->getName(): "Null"); 
   last = -1; 
   return empty; 
} 

)";

constexpr const char kBaseSomHandleAtCursor[] = R"(//**********************************
ObjectInstanceHandle& BaseSom::getHandle() 
{ 
   static ObjectInstanceHandle empty; 
   if (last > -1 && last < list.nbElem()) return list[last]->hdl; 
   return empty; 
} 

)";

constexpr const char kConstructorHead[] = R"(//**********************************
CorvaneAmbassador::CorvaneAmbassador(): 
   _lookahead(@lookahead@), _rtiTime(@time@), _syncPointOk(-1), _synchronized(-1), 
)";

constexpr const char kConnectFactory[] = R"(   try { 
   @pointer@ rtiAmbassadorFactory (new RTIambassadorFactory()); 
)";

constexpr const char kConnectNamedCrcDesignator[] = R"(     wstring localSettingsDesignator = L"crcAddress=" + name + L"@" + host + L":" + port; 
)";

constexpr const char kConnect1516AlreadyExistsCatch[] = R"(   } catch (@ns@FederationExecutionAlreadyExists&) { 
)";

constexpr const char kConnect1516CreateCatch[] = R"(   } catch (@ns@exception& e) { 
)";

constexpr const char kConnect1516JoinCatch[] = R"(      } catch (@ns@exception& e) { std::wcerr << e.what() << endl; }
)";

constexpr const char kLookupCatches[] = R"(     } catch (@ns@NameNotFound&) { std::wcerr << L"@name@" << L": NameNotFound!" << endl; _failed = 1; 
     } catch (@base@) { std::wcerr << e.what() << endl; _failed = 1; }

)";

constexpr const char kLookupGuard[] = R"(     if (_failed) { std::wcerr << L"@cls@: not known to the RTI, nothing published or subscribed" << endl; return 0; }
)";

// The federates' class, subscribed so that the master counts who joined.
constexpr const char kSubscribeFederates[] = R"(      _hfed = true; 
      try { 
         _CFed    = _rtiAmbassador->getObjectClassHandle(L"@federate@"); 
         _FedHost = _rtiAmbassador->getAttributeHandle(_CFed, L"HLAfederateHost"); 
      } catch (...) { 
         puts("Object Federate not found! Will not start-synchronize"); 
         _hfed = false; 
      } 
      if (_hfed) { 
         _subscribeAttributes.insert(_FedHost); 
         _rtiAmbassador->subscribeObjectClassAttributes(_CFed, _subscribeAttributes); 
      } 

)";

}  // namespace hla1516tpl
