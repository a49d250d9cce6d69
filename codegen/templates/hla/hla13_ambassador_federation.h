// The HLA 1.3 federate ambassador's life in the federation (interface file): joining (connect),
// the regions, the publications and subscriptions, the registration of objects and leaving
// (disconnect); and the hook lines of the generation modes every such method shares.
#pragma once

// ---- the generation modes ----------------------------------------------------------------------

// Mode 0: the user hook runs first and may stop the method.
constexpr const char kHla13AmbHookTest[] = "   if (!@hook@()) return 0;\n";
// Mode 1 (after the body) and mode 2 (instead of it): the user hook's answer is the method's.
constexpr const char kHla13AmbHookReturn[] = "   return @hook@();\n";
constexpr const char kHla13AmbReturnOne[] = "   return 1;\n";
constexpr const char kHla13AmbReturnJoined[] = "   return _joined;\n";

// ---- connect -----------------------------------------------------------------------------------

constexpr const char kHla13AmbConnect[] = R"(//**********************************
int CorvaneAmbassador::connect()
{
   if (_enabled) return 1;
@body@}

)";
// The join: federation is the execution's name in the RTI calls, shown the name in a printf
// format; joinedName the line that names the federate; master the master's count.
constexpr const char kHla13AmbConnectBody[] = R"(   printf("Create Federation Execution: @shown@\n");
   try {
      _rtiAmbassador.createFederationExecution("@federation@", "@fom@");
   }
   catch (RTI::FederationExecutionAlreadyExists& e) {
      std::cerr << "Federation Already Exists" << std::endl;
   }
   catch (RTI::Exception& e) {
      std::cerr << e._reason << std::endl;
      cvPause();
      return 0;
   }
   _enabled = 1;
   snprintf(_fedname, sizeof(_fedname), "%lld", (long long)time(0));
   fed_id = atoi(_fedname+strlen(_fedname)-3);
@joinedName@   _joined = false;
   printf("Join Federation Execution \n");
   const int max_try  = 5;
   RTI::FederateHandle federateId = 0;
   for (int tries = 0; tries < max_try && !_joined; tries++) {
      try {
         federateId = _rtiAmbassador.joinFederationExecution(_fedname, "@federation@", this);
         _joined = true;
      }
      catch (RTI::Exception& e) {
         std::cerr << e._reason << std::endl;
      }
      if (federateId != 0) _rtiAmbassador.tick(0.1, 0.2);
   }
   if (_joined) printf("Joined Federation\n");
   else {
      printf("Giving up.\n");
      if (federateId != 0) {
         try {
            _rtiAmbassador.destroyFederationExecution("@federation@");
         } catch (RTI::Exception& e) { std::cerr << e._reason << std::endl; }
      }
      cvPause();
      return 0;
   }
@master@)";
// The joined name (cut to the member's room by snprintf): the fixed name, or the name and the
// federate's number.
constexpr const char kHla13AmbFixedName[] = R"(   snprintf(_fedname, sizeof(_fedname), "%s", "@name@");
)";
constexpr const char kHla13AmbNumberedName[] = R"(   snprintf(_fedname, sizeof(_fedname), "%s-%ld", "@name@", fed_id);
)";
constexpr const char kHla13AmbMasterCount[] = "   _numberOfFederates = 1; // master one\n";

// ---- regions -----------------------------------------------------------------------------------

constexpr const char kHla13AmbCreateRegions[] = R"(//**********************************
int CorvaneAmbassador::createRegions()
{
@body@}

)";

// ---- publish and subscribe ---------------------------------------------------------------------

constexpr const char kHla13AmbPublishSubscribe[] = R"(//**********************************
int CorvaneAmbassador::publishSubscribe()
{
   RTI::AttributeHandleSet* _publishAttributes;
   RTI::AttributeHandleSet* _subscribeAttributes;

@body@}

)";
// The synchronising federate's subscription to the federates' host attribute; federateClass is
// the class's name as the RTI takes it.
constexpr const char kHla13AmbFederateObject[] = R"(   _hfed = true;
   try {
      _CFed = _rtiAmbassador.getObjectClassHandle("@federateClass@");
      _FedHost = _rtiAmbassador.getAttributeHandle("FederateHost", _CFed);
   }
   catch (RTI::Exception& e) {
      printf("Object Federate not found! Will not start-synchronize\n");
      _hfed = false;
   }
   if (_hfed) {
      RTI::AttributeHandleSet* fedAttributes = RTI::AttributeHandleSetFactory::create(1);
      fedAttributes->add(_FedHost);
      _rtiAmbassador.subscribeObjectClassAttributes(_CFed, *fedAttributes);
      delete fedAttributes;
   }

)";
// A failed look-up is marked: no call of the RTI is made with the handle it did not give.
constexpr const char kHla13AmbFailedFlag[] = R"(   int _failed = 0;
   (void) _failed;

)";
// The catches of a look-up; shown is the looked-up name in a printf format.
constexpr const char kHla13AmbLookUpCatches[] = R"(   catch (RTI::NameNotFound& e) { printf("@shown@: NameNotFound!\n"); _failed = 1; }
   catch (RTI::Exception& e) { std::cerr << e._reason << std::endl; _failed = 1; }
)";
// The end of a class whose look-up failed; deletes holds the object class's sets.
constexpr const char kHla13AmbLookUpGuard[] = R"(   if (_failed) {
      printf("@shown@: not known to the RTI, nothing published or subscribed\n");
@deletes@      return 0;
   }
)";
constexpr const char kHla13AmbDeleteSets[] = R"(      delete _publishAttributes;
      delete _subscribeAttributes;
)";

// An object class: n is the count of its attributes, what "Publish" or "Subscribe", owner the
// item's name; catches, attributes and guard as above, subscribe and publish the calls.
constexpr const char kHla13AmbPublishObject[] = R"(   _publishAttributes = RTI::AttributeHandleSetFactory::create(@n@);
   _subscribeAttributes = RTI::AttributeHandleSetFactory::create(@n@);
   // @what@ Object @owner@
   try {
      @member@.Id = _rtiAmbassador.getObjectClassHandle("@fullName@");
   }
@catches@@attributes@@guard@@subscribe@@publish@   delete _publishAttributes;
   delete _subscribeAttributes;

)";
constexpr const char kHla13AmbAttributeLookUp[] = R"(   try {
      @member@.@id@ = _rtiAmbassador.getAttributeHandle("@name@", @member@.Id);
   }
@catches@@subscribe@@publish@)";
constexpr const char kHla13AmbAddSubscribed[] = "   _subscribeAttributes->add(@member@.@id@);\n";
constexpr const char kHla13AmbAddPublished[] = "   _publishAttributes->add(@member@.@id@);\n";
constexpr const char kHla13AmbSubscribeObjectWithRegion[] = R"(   _rtiAmbassador.subscribeObjectClassAttributesWithRegion(@member@.Id, *_regions[0], *_subscribeAttributes);
   _rtiAmbassador.tick(0.1, 0.2);
)";
constexpr const char kHla13AmbSubscribeObject[] = R"(   _rtiAmbassador.subscribeObjectClassAttributes(@member@.Id, *_subscribeAttributes);
   _rtiAmbassador.tick(0.1, 0.2);
)";
constexpr const char kHla13AmbPublishObjectClass[] = R"(   _rtiAmbassador.publishObjectClass(@member@.Id, *_publishAttributes);
   _rtiAmbassador.tick(0.1, 0.2);
)";

// An interaction class, as the object class above.
constexpr const char kHla13AmbPublishInteraction[] = R"(   // @what@ Interaction @owner@
   try {
      @member@.Id = _rtiAmbassador.getInteractionClassHandle("@fullName@");
   }
@catches@@parameters@@guard@@subscribe@@publish@   _rtiAmbassador.tick(0.1, 0.2);

)";
constexpr const char kHla13AmbParameterLookUp[] = R"(   try {
      @member@.@id@ = _rtiAmbassador.getParameterHandle("@name@", @member@.Id);
   }
@catches@)";
constexpr const char kHla13AmbSubscribeInteractionWithRegion[] =
    "   _rtiAmbassador.subscribeInteractionClassWithRegion(@member@.Id, *_regions[0]);\n";
constexpr const char kHla13AmbSubscribeInteraction[] = "   _rtiAmbassador.subscribeInteractionClass(@member@.Id);\n";
constexpr const char kHla13AmbPublishInteractionClass[] = "   _rtiAmbassador.publishInteractionClass(@member@.Id);\n";
constexpr const char kHla13AmbAsynchronous[] = "   _rtiAmbassador.enableAsynchronousDelivery();\n";

// ---- registration ------------------------------------------------------------------------------

// The registering methods; items holds registerObject's item blocks, classes the named
// classes' blocks, late the late objects' lines.
constexpr const char kHla13AmbRegistration[] = R"~(//**********************************
int CorvaneAmbassador::registerObject(Cv_FedItem* fed, Cv_Entity* ent, void* ptr)
{
   if (!fed || !ent) return 0;
   if (ent->isExternal()) return 0; // cannot publish external entity;
@items@   return 0;
}

//**********************************
char* CorvaneAmbassador::buildEntityName(Cv_Entity* ent, char* prefix)
{
   if (GOTSTR(prefix)) return strAdd(strAdd(prefix, "-"), ent->getName());
   if (ent->db && GOTSTR(ent->db->catalogName)) return strAdd(strAdd(ent->db->catalogName, ":"), ent->getName());
   return (char*)ent->getName();
}

//**********************************
int CorvaneAmbassador::registerObject(char* cname, char* oname, Cv_Entity* ent, void* ptr)
{
   if (!_joined) return 0;
@classes@   return 0;  // nothing to register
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
@late@   return 1;
}

)~";
// A published object block of an item: its class's path name and the instance name prefix.
constexpr const char kHla13AmbRegisterItem[] = R"~(   if (fed->isName("@item@")) {
      if (!fed->has(ent)) {
         if (registerObject((char*)"@class@", buildEntityName(ent, (char*)"@prefix@"), ent, ptr)) fed->add(ent);
      }
   }
)~";
// The blank line before each object block of the named classes' registration.
constexpr const char kHla13AmbRegisterBlockGap[] = "\n";
// A published class's registration; note holds the verbose line, register the registering line.
constexpr const char kHla13AmbRegisterClass[] = R"(   try {
      if (SAMESTR(cname, "@class@")) {
@note@@register@         _rtiAmbassador.tick(0.1, 0.2);
         cv_rtc->networks->feditems.publish(@member@.Id, theObject, oname);
         return 1;
      }
   } catch (RTI::Exception& e) { std::cerr << e._reason << std::endl; return 0; }
)";
constexpr const char kHla13AmbRegisterNote[] = R"(         printf("Registering object %s as %s\n", cname, oname);
)";
constexpr const char kHla13AmbRegisterInstanceWithRegions[] = R"(         RTI::ObjectHandle theObject =@member@.instances.pair(_rtiAmbassador.registerObjectInstanceWithRegions(@member@.Id, _regionsHandleSet, oname), ent, ptr);
)";
constexpr const char kHla13AmbRegisterInstance[] = R"(         RTI::ObjectHandle theObject =@member@.instances.pair(_rtiAmbassador.registerObjectInstance(@member@.Id, oname), ent, ptr);
)";
// A paired entity of a published object block registered late, by its id, class and label.
constexpr const char kHla13AmbRegisterLate[] = R"~(   if (cvCurrentScenario->findEntity(@id@)) registerObject((char*)"@class@", (char*)"@label@", cvCurrentScenario->findEntity(@id@));
)~";

// The registering function of an entity-based item's published object block, with its code.
constexpr const char kHla13AmbTryWith[] = R"(//**********************************
Cv_Entity* CorvaneAmbassador::tryWith_@item@(Cv_Entity* entity)
{
@code@   return entity;
}

)";

constexpr const char kHla13AmbExportEntity[] = R"(//**********************************
int CorvaneAmbassador::exportEntity(Cv_Entity* entity)
{
   if (_discovering || cv_rtc->isStarting() || entity->isExternal()) return 0;
@items@   return 1;
}

)";
constexpr const char kHla13AmbExportItem[] = R"~(   if (tryWith_@item@(entity)) {
      registerObject((char*)"@class@", buildEntityName(entity, (char*)"@prefix@"), entity);
      Cv_FedItem* fed = cv_rtc->networks->feditems.find("@name@");
      if (fed) fed->add(entity);
   }
)~";

// ---- disconnect --------------------------------------------------------------------------------

constexpr const char kHla13AmbDisconnect[] = R"(//**********************************
int CorvaneAmbassador::disconnect()
{
@body@}

)";
// Resigned only when joined, and inside the try: a failed join has nothing to resign. releases
// holds the published classes' instance releases.
constexpr const char kHla13AmbDisconnectBody[] = R"(   if (_enabled) {
@releases@      try {
         if (_joined) _rtiAmbassador.resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
         _rtiAmbassador.destroyFederationExecution("@federation@");
      }
      catch (RTI::FederatesCurrentlyJoined& e) { printf("Cannot Destroy Federation\n"); }
      catch (RTI::Exception& e) { std::cerr << e._reason << std::endl; }
   }
   _enabled = 0;
   _joined = 0;
)";
constexpr const char kHla13AmbRelease[] = "      @member@.instances.release();\n";
