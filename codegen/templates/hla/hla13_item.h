// The class of one federation item of an HLA 1.3 federate (RTI kinds 2, 7 and 5): "Fed%c_%s"
// derived from the engine's Cv_FedItem (cls), its declaration in the header and its method
// bodies in the code file. The ambassador's templates (hla13_ambassador_decl.h) declare the
// handle holders the class points to.
#pragma once

// ---- the header --------------------------------------------------------------------------------

// The item's include lines.
constexpr const char kHla13ItemPreamble[] = R"(@include@

)";

// The class after its head (hlaitemtpl::kItemClassHead); the engine's item base answers init,
// start, react, subscribe and focusOn with an int. registering holds a publisher's registering
// methods, handles the handle list methods of an item with an active object
// (kItemHandleAccessorDecls), discover a subscriber object item's discovery, members the
// condition functions and handle holder pointers, variables the item's own, model the data
// model binding (kItemDataModelMembers), inlineHandles the handle list bodies
// (kItemHandleAccessors).
constexpr const char kHla13ItemClass[] = R"(@registering@    void setUserData(UsrInterface*) override;
    void remove(Cv_Entity*) override;
    int  remove(RTI::ObjectHandle const& theObject); 

@handles@@discover@  public: 
    Net* net(); 
    Scenario* scen(); 

  private: 
    char* objectInstanceName; 
    RTI::ObjectHandle* handle; 
@members@@variables@@model@}; 

inline Net* @cls@::net() { return (Net*)Cv_Base::network; } 
inline void @cls@::store(Cv_Entity* ent, void* ptr) { store(handle?*handle:0, ent, ptr); } 
inline Scenario* @cls@::scen() { return (Scenario*)cvCurrentScenario; } 
@inlineHandles@)";
constexpr const char kHla13ItemRegisteringDecl[] = R"(    void registerObject(char* class_name, char* instance_name, Cv_Entity*, void* =NULL);
    void unregisterObject(RTI::ObjectHandle const& theObject);
)";
constexpr const char kHla13ItemDiscoverDecl[] = R"(    Cv_Entity* discover(RTI::ObjectHandle const& theObject, 
                        RTI::ObjectClassHandle const& theObjectClass, 
                        char* theObjectInstanceName); 

)";
constexpr const char kHla13ItemConditionDecl[] = "    int @name@_Cond();\n";
constexpr const char kHla13ItemHolderPointer[] = "    @holder@* @member@;\n";

// ---- the code file: start, init, getEntity and the conditions ----------------------------------

// handles holds the active classes' lines (kHla13ItemStartHandle).
constexpr const char kHla13ItemStart[] = R"(//**********************************
int @cls@::start()
{
@handles@   return 0;
}

)";
constexpr const char kHla13ItemStartHandle[] = R"(   if (cv_amb) { 
      addHdl(cv_amb->@member@.Id);
   } 
)";

// code is the item's init code, holders the active classes' holder lines, local a publisher
// object item's data model reset.
constexpr const char kHla13ItemInit[] = R"(//**********************************
int @cls@::init(int _phase, MData* _mdata)
{
   (void) _phase; (void) _mdata;
   scenario = cvCurrentScenario;

@code@@holders@@local@   return 0;
}

)";
constexpr const char kHla13ItemInitHolder[] = R"(   if (cv_amb) @member@ = &(cv_amb->@member@);
   else @member@ = NULL;
)";
constexpr const char kHla13ItemInitLocal[] = "   local = NULL; \n";

// The condition function of a published class, with its code.
constexpr const char kHla13ItemCondition[] = R"(//**********************************
int @cls@::@name@_Cond()
{
@code@   return PROCEED;
}
)";
// The blank line after the condition functions.
constexpr const char kHla13ItemConditionsEnd[] = "\n";

// ---- the code file: tic and setUserData --------------------------------------------------------

constexpr const char kHla13ItemTic[] = R"(//**********************************
int @cls@::tic()
{
  int _act;

@body@  return AGAIN; 
}


)";
// setUserData after its head (hlaitemtpl::kItemSetUserDataHead); blocks holds a publisher's
// value blocks.
constexpr const char kHla13ItemSetUserData[] = R"(@blocks@
}

)";

// ---- the code file: focusOn, store and remove(Cv_Entity*) --------------------------------------

// body holds a subscriber's text (kHla13ItemFocusOnBody).
constexpr const char kHla13ItemFocusOn[] = R"(//**********************************
int @cls@::focusOn(int id, void* theObject)
{
@body@   return 0;
}

)";
constexpr const char kHla13ItemFocusOnBody[] = R"(   entity = NULL; 
   handle = (RTI::ObjectHandle*) theObject; 
@classes@)";
// An active object class: the entity of the handle, discovered when not known yet (the object
// handle's number printed, not the pointer's); model holds the data model binding.
constexpr const char kHla13ItemFocusOnClass[] = R"(   entity = @member@->instances.getEntity(*handle);
   if (!entity) {
      ObjInstDesc* desc = cv_amb->getDesc(*handle); 
      if (desc) entity = discover(desc->objectHandle, desc->objectClass, desc->objectName); 
   }
   if (!entity) {
      printf("@cls@::focusOn(%d,%d) failed to retreive Entity!\n", (int)id, (int)*handle);
   }
@model@)";
// The entity is tested first: without one the line above has already been printed. modelName
// is the data model's name in a literal, shown in a printf format.
constexpr const char kHla13ItemFocusOnModel[] = R"(   local = entity? (@model@*)entity->findDataModel("@modelName@"): NULL;
   if (entity && !local) {
      printf("@cls@::focusOn(%d,%d) cannot find Model \"@shown@\" for Entity: %s\n", (int)id, (int)*handle, entity->getName());
   }
)";

constexpr const char kHla13ItemStore[] = R"(//**********************************
void @cls@::store(RTI::ObjectHandle handle, Cv_Entity* entity, void* ptr)
{
@classes@}

)";
constexpr const char kHla13ItemStoreClass[] = R"(   if (handle && entity) {
      @member@->instances.pair(handle, entity, ptr);
      if (entity) entity->setExternal(0);
   }
   else printf("@cls@::store(%d, %s) failed!\n", (int) handle, entity? entity->getName(): "null");
)";

// body holds a publisher's text: the federate test and the active classes' blocks.
constexpr const char kHla13ItemRemoveEntity[] = R"(//**********************************
void @cls@::remove(Cv_Entity* entity)
{
@body@}

)";
constexpr const char kHla13ItemNoFederate[] = "   if (!cv_amb) return; // no federate\n";
constexpr const char kHla13ItemRemoveEntityClass[] = R"(   // @name@
   for (int i=0; i<@member@->instances.nb(); i++) {
      Cv_Entity* ent = @member@->instances[i]->ent; 
      if (ent == entity) { 
         Cv_FedItem::del(entity); 
         Cv_FedItem::remove(@member@->instances[i]->hdl); 
         cv_amb->_rtiAmbassador.deleteObjectInstance(@member@->instances[i]->hdl, 0); 
         @member@->instances.del(i); 
         i--; 
      } 
   } 
)";

// ---- the code file: registration, subscribe, discover and remove(handle) -----------------------

constexpr const char kHla13ItemRegisterObject[] = R"(//**********************************
void @cls@::registerObject(char* cname, char* name, Cv_Entity* ent, void* data)
{
   if (cv_amb && cv_amb->registerObject(cname, name, ent, data)) { 
      if (ent) add(ent); 
   }
}

)";
// By the handle: a plain handle would pick the overload taking an index.
constexpr const char kHla13ItemUnregisterObject[] = R"(//**********************************
void @cls@::unregisterObject(RTI::ObjectHandle const& theObject)
{
   if (!cv_amb) return; // no federate
   Cv_FedItem::remove(theObject); 
   cv_amb->_rtiAmbassador.deleteObjectInstance(theObject, 0); 
   printf("Unregistering object(%d)\n", (int)theObject);
   @member@->instances.del((RTI::ObjectHandle&)theObject); 
}

)";

// body holds a subscriber's text: the value holder line (kHla13ItemSubscribeValue) and the
// active entries' blocks.
constexpr const char kHla13ItemSubscribe[] = R"(//**********************************
int @cls@::subscribe(int id, void* items)
{
@body@   return 0;
}

)";
// holder is the kind's value class ("ParameterValue", "VariableLengthData").
constexpr const char kHla13ItemSubscribeValue[] = R"(   @holder@& value = *(@holder@*)items;

)";
// An active entry: tag holds the head entry's tag line, print the print flag's lines, code the
// entry's code.
constexpr const char kHla13ItemSubscribeEntry[] = R"(   if (id == @id@) { // @scope@::@name@
@tag@@print@@code@      if (cv_rtc->doMonitor(EE_HLA)) traceIt(2);
      return 0;
   }
)";
constexpr const char kHla13ItemSubscribeTag[] = "      char* _userTag = (char*) items;\n";
// The entry's names in literals (scope, name) and in printf formats (scopeShown, nameShown).
constexpr const char kHla13ItemSubscribePrint[] = R"(      puts("@scope@::@name@");
      if (fout) fprintf(fout, "@scopeShown@::@nameShown@\n");
)";

// The name the item keeps is the ambassador's copy: the RTI's text and the pooled early
// discovery's are gone once the discovery is over. local holds the data model reset, classes an
// entity-based item's class blocks.
constexpr const char kHla13ItemDiscover[] = R"(//**********************************
Cv_Entity* @cls@::discover(RTI::ObjectHandle const& theObject, 
          RTI::ObjectClassHandle const& theObjectClass, 
          char* theObjectInstanceName)
{
   handle = (RTI::ObjectHandle*) &theObject;
   cv_amb->pair(theObject, theObjectClass, theObjectInstanceName); 
   ObjInstDesc* _known = cv_amb->getDesc(theObject); 
   objectInstanceName = _known? _known->objectName: theObjectInstanceName;

   Cv_Entity* entity = NULL;
   char* profile = NULL; 
@local@   cv_amb->_discovering = true;
@classes@
   cv_amb->_discovering = false;
   return entity;
}

)";
constexpr const char kHla13ItemDiscoverLocal[] = "   local = NULL;\n";
// An active object class with its discover code; no catalog entry gave an entity: nothing to add
// or pair. model holds the data model binding (kHla13ItemDiscoverModel).
constexpr const char kHla13ItemDiscoverClass[] = R"(   //@name@
   if (theObjectClass == cv_amb->@member@.Id) {
@code@
      if (!entity) {  
         if (profile && scenario->findCatalog(profile)) {  
         entity = new Entity(profile, objectInstanceName);  
         }  
         else if (scenario->findCatalog("default")) {  
         entity = new Entity("default", objectInstanceName);  
         }  
@model@         if (entity) add(entity);  
         if (entity) store(entity); 
      }
   }
)";
constexpr const char kHla13ItemDiscoverModel[] = R"(         local = entity? (@model@*)entity->findDataModel("@modelName@"): NULL;
)";

// classes holds the active object classes' blocks (a subscriber's, and every item's with kind 5).
constexpr const char kHla13ItemRemoveHandle[] = R"(//**********************************
int @cls@::remove(RTI::ObjectHandle const& theObject) 
{
@classes@
   return 0;
}

)";
// code is the class's remove code, remove the entity's removal when that code has none.
constexpr const char kHla13ItemRemoveHandleClass[] = R"(   //@name@

   if (@member@ && @member@->instances.has((RTI::ObjectHandle&)theObject)) { 
        Entity* entity = (Entity*) @member@->instances.getEntity((RTI::ObjectHandle&)theObject); 
@code@@remove@
        @member@->instances.del((RTI::ObjectHandle&)theObject); 
        return 1;
   }
)";
constexpr const char kHla13ItemRemoveEntityCall[] = "        if (entity) entity->remove();\n";
