// The HLA 1.3 federate ambassador's exchanges with the federation (interface file): the
// synchronisation points, the tags, sending interactions and updating objects, the discovery and
// removal of instances with the reflection and reception callbacks, and the scope callbacks.
// Every wait for the RTI ends when the controller stops or after waitSeconds, with a message.
#pragma once

// ---- synchronisation ---------------------------------------------------------------------------

constexpr const char kHla13AmbSynchronize[] = R"(//**********************************
void CorvaneAmbassador::inform(char* msg)
{
   if (cv_rtc) rtcInform("RTI", msg);
}

//**********************************
int CorvaneAmbassador::synchronize()
{
@body@}

)";
// A federate other than the master registers a point of its own, so that the master learns it.
constexpr const char kHla13AmbSynchronizeSlave[] = R"(   // register a dummy sync point so that the master get informed
   char lname[15];
   snprintf(lname, sizeof(lname), "_slave_%d", RANDOM(1000,9999));
   if (!callForSyncPoint(lname)) return 0;
)";
// The master calls for the point, regulates time and waits for waitFor federates; note holds
// the verbose line.
constexpr const char kHla13AmbSynchronizeMaster[] = R"~(   if (!callForSyncPoint((char*)"@label@")) return 0;
@note@   if (!cv_amb->_timeRegulating) cv_amb->setTimeRegulation(true);
   // Wait for other federates to join.
   _rtiAmbassador.tick(0.1, 0.2);
   printf("Master waiting for other Federates to join...\n");
   time_t _waitEnd = time(0) + @waitSeconds@; // bounded wait
   while (_numberOfFederates < @waitFor@) {
      if (cv_rtc->isStopping() || time(0) > _waitEnd) { printf("Master waiting for other Federates: no answer from the RTI, given up\n"); break; }
      cvYield();
      _rtiAmbassador.tick(0.1, 0.2);
   }
)~";
// Fills the @note@ slot of the master's text, so it prints once callForSyncPoint() has succeeded
// and before the test of _timeRegulating, and therefore also when the federate is already
// regulating. The slot stands at the start of the line that holds that test. The text must bring
// its own indentation and end with a newline, and an empty text leaves the test as it stands.
// Inside the raw string the \n of the printf stays two characters, which become an escape only in
// the generated source.
constexpr const char kHla13AmbSynchronizeMasterNote[] = R"(   printf("Requesting to be Time Regulating...\n"); // only for master
)";

// The frame holds no return statement, so the text put in @body@ must return an int on every path,
// by a user hook's answer or by a fixed return line. Without it the generated method would run off
// its end, and using its result would be undefined behaviour. The closing brace follows the slot
// directly, so the body must also end with a newline: a last line ending in a // comment would
// otherwise swallow the brace. An empty body is not enough here.
constexpr const char kHla13AmbRequestUpdates[] = R"(//**********************************
int CorvaneAmbassador::requestUpdates()
{
@body@}

)";
// An ordinary literal, not a raw one, so its \n is a real newline and the closing brace after a
// @body@ slot falls on a line of its own. The value matches the early exits in the synchronise
// texts, which return 0 when callForSyncPoint() fails, and the hook test, which returns 0 when the
// user hook refuses. A caller that reads the result cannot tell these cases apart. Nothing may
// follow this line in a body, as it would not be reached.
constexpr const char kHla13AmbReturnZero[] = "   return 0;\n";

// The points' calls and callbacks (label is the synchronisation label), announce the answer to an
// announced point, and the tags.
constexpr const char kHla13AmbSyncPoints[] = R"(//**********************************
int CorvaneAmbassador::callForSyncPoint(char* label)
{
   if (ISEMPTY(label)) return 1; // skip
   const char* synchPointTag = "123";  // the RTI copies the tag
   _syncPointOk = -1; // unknown yet
   try {
      _rtiAmbassador.registerFederationSynchronizationPoint(label, synchPointTag);
   }
   catch (RTI::Exception& e) { std::cerr << e._reason << std::endl; return 0; }
   _rtiAmbassador.tick(0.1, 0.2);
   time_t _waitEnd = time(0) + @waitSeconds@; // bounded wait
   while (_syncPointOk <0) {
      if (cv_rtc->isStopping() || time(0) > _waitEnd) { printf("SyncPoint registration: no answer from the RTI, given up\n"); break; }
      cvYield();
      _rtiAmbassador.tick(0.1, 0.2);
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
      _rtiAmbassador.synchronizationPointAchieved(label);
      printf("Achieved SyncPoint!\n");
   }
   catch (RTI::Exception& e) {
      printf("SyncPoint %s achieved failed\n", label);
      _synchronized = 0;
      return 0;
   }
   _rtiAmbassador.tick(0.1, 0.2);
   printf("Waiting for RTI Sync Signal\n");
   time_t _waitEnd = time(0) + @waitSeconds@; // bounded wait
   while (!_synchronized) {
      cvYield();
      if (cv_rtc->isStopping() || time(0) > _waitEnd) { printf("Waiting for RTI Sync Signal: no answer from the RTI, given up\n"); break; }
      _rtiAmbassador.tick(0.1, 0.2);
   }
   printf("Signal %s received!\n", label);
   cv_rtc->timeStart(); // flush the delay counter
   return 1;
}

//**********************************
void CorvaneAmbassador::_synchronizationPointRegistrationSucceeded(const char* label)
{
   _syncPointOk = true;
}

//**********************************
void CorvaneAmbassador::_synchronizationPointRegistrationFailed(const char* label)
{
   _syncPointOk = false;
}

//**********************************
void CorvaneAmbassador::_announceSynchronizationPoint(const char* label, const char* tag)
{
   _synchronized = false;
   char* copy = strAlloc((char*)label);
@announce@   free(copy);
}

//**********************************
void CorvaneAmbassador::_federationSynchronized(const char* label)
{
   _synchronized = true;
}

//**********************************
VariableLengthData CorvaneAmbassador::constructTag(char* str) const
{
   if (GOTSTR(str)) return VariableLengthData(str);
   return VariableLengthData(0);
}

//**********************************
VariableLengthData CorvaneAmbassador::constructTag(Cv_Entity* entity) const
{
   // Construct an unused tag, just based on the entity's ID
   static char str[20];
   if (entity) snprintf(str, sizeof(str), "entity-%d", entity->getId());
   else CLRSTR(str);
   return constructTag(str);
}

)";
// The master counts the other federates by their own points.
constexpr const char kHla13AmbAnnounceMaster[] = R"(   if (strStartWith("_slave_", copy, 0)) {
      _numberOfFederates++;
      printf("Federate %s has joined\n", copy);
   }
   else printf("Announce SyncPoint: %s\n", copy);
)";
// The plain form of the @announce@ slot: it prints each announced label and leaves
// _numberOfFederates alone. A point named _slave_1234, which the master's form counts as a joined
// federate, is here just printed as "Announce SyncPoint: _slave_1234". The text reads copy, the
// local duplicate of the label that the callback frees right after the slot. Text used here must
// therefore not return early, which would leak the copy, nor store the pointer for later use.
constexpr const char kHla13AmbAnnounce[] = R"(   printf("Announce SyncPoint: %s\n", copy);
)";

// ---- sending and updating ----------------------------------------------------------------------

// The publisher items' cases of the two senders: an item's id and name with its entries' blocks.
constexpr const char kHla13AmbSenderCase[] = R"(   case(@id@) : { // @name@
@entries@   } break;
)";
// The user's time stamp of a send or an update: the current time, with the lookahead when
// regulating a send, the federate's time and a half when regulating an update.
constexpr const char kHla13AmbUserTimeNow[] = "         RTIfedTime _userTime(cv_rtc->getCurrentRealTime());\n";
// The @lookahead@ text is pasted into the expression and added to the controller's clock, not to
// _rtiTime: at a real time of 12.0 with a lookahead of 0.5 the stamp is 12.5. A regulating
// federate may not stamp a message earlier than its own time plus its lookahead, and the RTI
// answers such a stamp with InvalidFederationTime. Each time text must declare the same name,
// _userTime, ahead of the try block, because both the timed calls and the catch that prints the
// stamp refer to it.
constexpr const char kHla13AmbUserTimeAhead[] =
    "         RTIfedTime _userTime(cv_rtc->getCurrentRealTime()+@lookahead@);\n";
// Works on a copy, so adding the half leaves _rtiTime itself unchanged: with _rtiTime at 10.0 the
// update is stamped 10.5, and the next one again 10.5 until the time moves. _rtiTime is moved by
// the time callbacks and by the lookahead steps in runtime(), so the stamp follows the
// federation's time and not the controller's clock. The half is a fixed number, not derived from
// _lookahead. It keeps the stamp at or beyond the federate's time plus lookahead only while the
// lookahead is no larger than 0.5.
constexpr const char kHla13AmbUserTimeUpdate[] = R"(         RTIfedTime _userTime(_rtiTime);
         _userTime += 0.5; // to avoid InvalidFederationTime
)";

// fid selects an item's case and pid the published entry inside it. There is no default, so an
// unknown pair sends nothing and reports nothing. Item ids must be unique, since two equal case
// labels would not compile. The size test comes before the entries' user code, so that code can
// change or extend a filled set but is never reached with an empty one. _regions[0] is read on
// every call, even when @useRegion@ is 0, so the array must exist. The set is not deleted here and
// stays with the caller.
constexpr const char kHla13AmbSendInteraction[] = R"(//**********************************
void CorvaneAmbassador::sendInteraction(int fid, int pid, RTI::ParameterHandleValuePairSet* parameters)
{
   int useRegion = @useRegion@;
   int useTime   = 0;
   RTI::Region* _userRegion = _regions[0];
   if (!_enabled || parameters->size()==0) return; // nothing to send!
   switch(fid) {
@cases@   } // switch
}

)";
// A published interaction of the item, with its parameters' user code.
constexpr const char kHla13AmbSendEntry[] = R"~(      if (pid == @id@) { // @scope@::@name@
@userTime@         VariableLengthData _userTag = constructTag((char*)"");
         // parameters user code:
@code@         try {
            if (useRegion && useTime) _rtiAmbassador.sendInteractionWithRegion(@member@.Id, *parameters, _userTime, _userTag.data(), *_userRegion);
            else if (useRegion) _rtiAmbassador.sendInteractionWithRegion(@member@.Id, *parameters, _userTag.data(), *_userRegion);
            else if (useTime) _rtiAmbassador.sendInteraction(@member@.Id, *parameters, _userTime, _userTag.data());
            else _rtiAmbassador.sendInteraction(@member@.Id, *parameters, _userTag.data());
         }
         catch (RTI::InvalidFederationTime& e) {
            printf("sendInteraction: InvalidFederationTime: %f\n", _userTime.getTime());
         }
         catch (RTI::Exception& e) { std::cerr << e._reason << std::endl; }
      }
)~";

// Dispatches by fid and pid like sendInteraction(), but the entity only supplies the tag: id 7
// gives "entity-7". The instance updated is the one that instances.getHandle() returns after the
// entry's user code has run, not one looked up from the entity in this text. @useTime@ chooses
// between the stamped and the unstamped call, yet _userTime must be declared in both cases because
// the entry's catch prints it. There is no region branch, as a region is tied to an object at its
// registration, by registerObjectInstanceWithRegions.
constexpr const char kHla13AmbUpdateObject[] = R"(//**********************************
void CorvaneAmbassador::updateObject(int fid, int pid, Cv_Entity* entity, RTI::AttributeHandleValuePairSet* attributes)
{
   int useTime = @useTime@;
   if (!_enabled || attributes->size()==0) return; // nothing to update!
   switch(fid) {
@cases@   } // switch
}

)";
// A published object class of the item, with its attributes' user code.
constexpr const char kHla13AmbUpdateEntry[] = R"(      if (pid == @id@) { // @scope@::@name@
@userTime@         VariableLengthData _userTag = constructTag(entity);
@code@         try {
            if (useTime) _rtiAmbassador.updateAttributeValues(@member@.instances.getHandle(), *attributes, _userTime, _userTag.data());
            else _rtiAmbassador.updateAttributeValues(@member@.instances.getHandle(), *attributes, _userTag.data());
         }
         catch (RTI::InvalidFederationTime& e) {
            printf("updateObject InvalidFederationTime: %f\n", _userTime.getTime());
         }
         catch (RTI::Exception& e) { std::cerr << e._reason << std::endl; }
      }
)";

// ---- discovery, reflection, reception and removal ----------------------------------------------

// classes holds registerInstance's class blocks, handles retreiveData's, receive and reflect the
// callbacks' bodies, removals _removeObjectInstance's item blocks. The instance's class is kept
// at its discovery: a reflection finds it there, as the RTI refuses its own calls inside a
// callback.
constexpr const char kHla13AmbDiscovery[] = R"(//**********************************
void CorvaneAmbassador::registerInstance(RTI::ObjectHandle theObject, RTI::ObjectClassHandle theObjectClass, char* theObjectName)
{
   Cv_Entity* ent = NULL;
@classes@   printf("Having discovered: %s h(%d)\n", theObjectName, (int)theObject);
   if (ent) printf("%d is bounded with Entity <%s>\n", (int)theObject, ent->getName());
   cv_rtc->networks->feditems.discover(theObjectClass, theObject, (char*)theObjectName);
}

//**********************************
void CorvaneAmbassador::pair(RTI::ObjectHandle theObject, RTI::ObjectClassHandle theObjectClass, char* theObjectName)
{
   for (int i=0; i<allHandles.nbElem(); i++) {
      if (allHandles[i]->objectHandle == theObject) {
         allHandles[i]->objectClass = theObjectClass;
         char* name = strAlloc(theObjectName); // first: the name given may be the one kept
         free(allHandles[i]->objectName);
         allHandles[i]->objectName = name;
         return;
      }
   }
   // add it
   ObjInstDesc* desc = new ObjInstDesc;
   desc->objectHandle = theObject;
   desc->objectClass = theObjectClass;
   desc->objectName = strAlloc(theObjectName);
   allHandles.addElem(desc, MULTIPLE);
}

//**********************************
void CorvaneAmbassador::del(RTI::ObjectHandle theObject)
{
   for (int i=allHandles.nbElem()-1; i>=0; i--) {
      if (allHandles[i]->objectHandle == theObject) allHandles.delElem(i, MDELETE);
   }
}

//**********************************
ObjInstDesc* CorvaneAmbassador::getDesc(RTI::ObjectHandle theObject)
{
   for (int i=0; i<allHandles.nbElem(); i++) {
      if (allHandles[i]->objectHandle == theObject) return allHandles[i];
   }
   return NULL;
}

//**********************************
ObjInstDesc* CorvaneAmbassador::getDesc(char* name)
{
   for (int i=0; i<allHandles.nbElem(); i++) {
      if (SAMESTR(allHandles[i]->objectName, name)) return allHandles[i];
   }
   return NULL;
}

//**********************************
ObjectHandleData* CorvaneAmbassador::retreiveData(RTI::ObjectHandle handle)
{
   ObjectHandleData* found;
@handles@   return NULL;
}

//**********************************
void CorvaneAmbassador::registerLateInstances()
{
   // first pass, only base classes
   for (int i=0; i<earlyDiscover.nbElem(); i++) {
      ObjInstDesc* d = earlyDiscover[i];
      if (!strFind("~{", d->objectName, 0)) registerInstance(d->objectHandle, d->objectClass, d->objectName);
   }
   // second pass, only subclasses
   for (int i=0; i<earlyDiscover.nbElem(); i++) {
      ObjInstDesc* d = earlyDiscover[i];
      if (strFind("~{", d->objectName, 0)) registerInstance(d->objectHandle, d->objectClass, d->objectName);
   }
   earlyDiscover.clean(MDELETE);
}

//**********************************
void CorvaneAmbassador::_receiveInteraction(RTI::InteractionClassHandle theInteraction, const RTI::ParameterHandleValuePairSet& theParameters, const char* theTag)
{
@receive@}

//**********************************
void CorvaneAmbassador::_reflectAttributeValues(RTI::ObjectHandle theObject, const RTI::AttributeHandleValuePairSet& theAttributes, const char* theTag)
{
@reflect@}

//**********************************
void CorvaneAmbassador::_discoverObjectInstance(RTI::ObjectHandle theObject, RTI::ObjectClassHandle theObjectClass, const char* theObjectName)
{
   pair(theObject, theObjectClass, (char*)theObjectName);
   if (cv_rtc->isIdle() || cvCurrentScenario == NULL || cv_amb->_busy) {
      ObjInstDesc* itm = new ObjInstDesc;
      itm->objectHandle = theObject;
      itm->objectClass = theObjectClass;
      itm->objectName = strAlloc((char*)theObjectName);
      earlyDiscover.addElem(itm, MULTIPLE);
      printf("Early discover pooled: %s h(%d)\n", theObjectName, (int)theObject);
   }
   else registerInstance(theObject, theObjectClass, (char*)theObjectName);
}

//**********************************
void CorvaneAmbassador::_removeObjectInstance(RTI::ObjectHandle const& theObject)
{
@removals@   cv_rtc->networks->feditems.remove(theObject);
   del(theObject);
}

//**********************************
void CorvaneAmbassador::_attributesInScope(RTI::ObjectHandle theObject, const RTI::AttributeHandleSet& theAttributes)
{
   ObjInstDesc* desc = getDesc(theObject);
   if (desc) printf("Attributes in Scope for <%s>\n", desc->objectName);
   else printf("Attributes in Scope for h(%d)\n", (int)theObject);
}

//**********************************
void CorvaneAmbassador::_attributesOutOfScope(RTI::ObjectHandle theObject, const RTI::AttributeHandleSet& theAttributes)
{
   ObjInstDesc* desc = getDesc(theObject);
   if (desc) printf("Attributes out of Scope for <%s>\n", desc->objectName);
   else printf("Attributes out of Scope for h(%d)\n", (int)theObject);
}

)";
// A subscribed object block of an item: the item's class (itemClass) and name find the item
// object that discovers the instance.
constexpr const char kHla13AmbDiscoverClass[] = R"~(   // @name@ Class
   if (theObjectClass == @member@.Id) {
      @itemClass@* fed_object = (@itemClass@*) cv_rtc->networks->find(TT_FedItem, (char*)"@item@");
      if (fed_object) ent = fed_object->discover(theObject, theObjectClass, (char*)theObjectName);
   }
)~";
// These blocks are tried in the order they are generated, and the first class whose instances know
// the handle ends the search. When none does, control reaches the frame's return NULL, so callers
// must expect a null result. All blocks share the frame's local variable found, which each assigns
// before testing. The plain raw delimiter is enough because the text has no closing parenthesis
// directly followed by a quote. The neighbouring texts with a (char*) cast before a string do, and
// need the ~ form.
constexpr const char kHla13AmbRetrieveClass[] = R"(   //@name@
   found = @member@.instances.get(handle);
   if (found) return found;
)";
// shown is the item's name in a printf format.
constexpr const char kHla13AmbRemoveItem[] = R"~(   {
      @itemClass@* fed_object = (@itemClass@*) cv_rtc->networks->find(TT_FedItem, (char*)"@item@");
      if (fed_object) {
         if (fed_object->remove(theObject)) printf("Having removed: %s h(%d)\n", fed_object->getName(), (int)theObject);
      }
      else printf("Cannot remove @shown@ h(%d)\n", (int)theObject);
   }
)~";
