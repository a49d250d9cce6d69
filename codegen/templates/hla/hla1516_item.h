// The fixed text of the IEEE 1516 federation item classes "Fed%c_%s" (kinds 3, 1, 4): the
// preamble (section 0), the declaration (section 1) and the bodies (section 3). The slots take
// the item's class, its holders and the names of its entries (escaped for where they stand).
#pragma once

namespace hla1516tpl {

constexpr const char kItemEvolvedTimeIncludes[] = R"(#include <RTI/time/HLAinteger64TimeFactory.h> 
#include <RTI/time/HLAinteger64Time.h> 
#include <RTI/time/HLAinteger64Interval.h> 
#include <RTI/encoding/BasicDataElements.h>

)";

constexpr const char kItemPreambleEnd[] = R"(

)";

constexpr const char kItemRegisterDecls[] = R"(    void registerObject(const char* class_name, const char* instance_name, Cv_Entity*, void* =NULL);
    void unregisterObject(ObjectInstanceHandle const& theObject);
)";

constexpr const char kItemUserDataDecls[] = R"(    void setUserData(UsrInterface*) override;
    void remove(Cv_Entity*) override;
    int  remove(ObjectInstanceHandle const& theObject); 

)";

constexpr const char kItemDiscoverDecl[] = R"(    Cv_Entity* discover(ObjectInstanceHandle const& theObject, 
                        ObjectClassHandle const& theObjectClass, 
                        std::wstring const& theObjectInstanceName); 

)";

constexpr const char kItemAccessDecls[] = R"(  public: 
    Net* net(); 
    Scenario* scen(); 

  private: 
    char* objectInstanceName; 
    ObjectInstanceHandle* handle; 
)";

constexpr const char kItemCondDecl[] = R"(    int @name@_Cond();
)";

constexpr const char kItemHolderPointer[] = R"(    @holderType@* @holder@;
)";

constexpr const char kItemClassEnd[] = R"(}; 

inline Net* @cls@::net() { return (Net*)Cv_Base::network; } 
inline void @cls@::store(Cv_Entity* ent, void* ptr) { store(handle, ent, ptr); } 
inline Scenario* @cls@::scen() { return (Scenario*)cv_rtc->scenario; } 
)";

constexpr const char kItemStartHead[] = R"(//**********************************
int @cls@::start()
{
)";

constexpr const char kItemStartHandle[] = R"(   if (cv_amb) { 
      addHdl(@handle@);
   } 
)";

constexpr const char kItemReturnZeroEnd[] = R"(   return 0;
}

)";

constexpr const char kItemInitHead[] = R"(//**********************************
int @cls@::init(int _phase, MData* _mdata)
{
   (void) _phase; (void) _mdata;
   scenario = cv_rtc->scenario;

)";

constexpr const char kItemInitHolder[] = R"(   if (cv_amb) @holder@ = &(cv_amb->@holder@);
   else @holder@ = NULL;
)";

constexpr const char kItemInitLocal[] = R"(   local = NULL; 
)";

constexpr const char kItemCondHead[] = R"(//**********************************
int @cls@::@name@_Cond()
{
)";

constexpr const char kItemCondEnd[] = R"(   return PROCEED;
}
)";

constexpr const char kItemTicHead[] = R"(//**********************************
int @cls@::tic()
{
  int _act;

)";

constexpr const char kItemTicUnused[] = R"(  (void) _act;
)";

constexpr const char kItemTicEnd[] = R"(  return AGAIN; 
}


)";

constexpr const char kItemSetUserDataEnd[] = R"(  (void) nb; (void) value;

}

)";

constexpr const char kItemFocusOnHead[] = R"(//**********************************
int @cls@::focusOn(int id, void* theObject)
{
)";

constexpr const char kItemFocusOnHandle[] = R"(   entity = NULL; 
   handle = (ObjectInstanceHandle*) theObject; 
)";

constexpr const char kItemFocusOnClass[] = R"(   entity = @holder@->instances.getEntity(*handle);
   if (!entity) {
      ObjInstDesc* desc = cv_amb->getDesc(*handle); 
      if (desc) entity = discover(desc->objectHandle, desc->objectClass, desc->objectName); 
   }
   if (!entity) {
      printf("@cls@::focusOn(%d,%d) failed to retreive Entity!\n", id, @handle@);
   }
)";

constexpr const char kItemFocusOnModel[] = R"(   local = entity? (@model@*)entity->findDataModel("@model_lit@"): NULL;
   if (entity && !local) {
      printf("@cls@::focusOn(%d,%d) cannot find Model \"@model_fmt@\" for Entity: %s\n", id, @handle@, entity->getName());
   }
)";

constexpr const char kItemFocusOnUnused[] = R"(   (void) id; (void) theObject;
)";

constexpr const char kItemStoreHead[] = R"(//**********************************
void @cls@::store(ObjectInstanceHandle* handle, Cv_Entity* entity, void* ptr)
{
)";

constexpr const char kItemStoreClass[] = R"(   if (handle && entity) {
      @holder@->instances.pair(*handle, entity, ptr);
      if (entity) entity->setExternal(0);
   }
   else printf("@cls@::store(%d, %d) failed!\n", handle? @handle@: 0, entity? entity->getId(): 0);
)";

constexpr const char kItemStoreUnused[] = R"(   (void) handle; (void) entity; (void) ptr;
)";

constexpr const char kItemBodyEnd[] = R"(}

)";

constexpr const char kItemRemoveEntityHead[] = R"(//**********************************
void @cls@::remove(Cv_Entity* entity)
{
)";

constexpr const char kItemNoFederateReturn[] = R"(   if (!cv_amb) return; // no federate
)";

constexpr const char kItemRemoveEntityClass[] = R"(   // @name@
   for (int i=0; i<@holder@->instances.nb(); i++) {
      Cv_Entity* ent = @holder@->instances[i]->ent; 
      if (ent == entity) { 
         Cv_FedItem::del(entity); 
         Cv_FedItem::remove(@handle@); 
         cv_amb->_rtiAmbassador->deleteObjectInstance(@holder@->instances[i]->hdl, @tag@(0,0)); 
         @holder@->instances.del(i); 
         i--; 
      } 
   } 
)";

constexpr const char kItemRemoveEntityUnused[] = R"(   (void) entity;
)";

constexpr const char kItemRegisterObject[] = R"(//**********************************
void @cls@::registerObject(const char* cname, const char* name, Cv_Entity* ent, void* data)
{
   if (cv_amb && cv_amb->registerObject(char2wstring(cname), char2wstring(name), ent, data)) { 
      if (ent) add(ent); 
   }
}

)";

constexpr const char kItemUnregisterObject[] = R"(//**********************************
void @cls@::unregisterObject(ObjectInstanceHandle const& theObject)
{
   if (!cv_amb) return; // no federate
   Cv_FedItem::remove(@handle@); 
   cv_amb->_rtiAmbassador->deleteObjectInstance(theObject, @tag@(0,0)); 
   printf("Unregistering object(%d)\n", @handle@);
   @holder@->instances.del(theObject); 
}

)";

constexpr const char kItemSubscribeHead[] = R"(//**********************************
int @cls@::subscribe(int id, void* items)
{
)";

constexpr const char kItemSubscribeValue[] = R"(   @valueType@& value = *(@valueType@*)items;
   (void) value;

)";

constexpr const char kItemSubscribeEntry[] = R"(   if (id == @id@) { // @scope@::@name@
)";

constexpr const char kItemSubscribeTag[] = R"(      @tagType@ _userTag = *(@tagType@*) items;
      (void) _userTag;
)";

constexpr const char kItemSubscribePrint[] = R"(      puts("@scope_lit@::@name_lit@");
      if (fout) fprintf(fout, "@scope_fmt@::@name_fmt@\n");
)";

constexpr const char kItemSubscribeEntryEnd[] = R"(      if (cv_rtc->doMonitor(EE_HLA)) traceIt(2);
      return 0;
   }
)";

constexpr const char kItemSubscribeUnused[] = R"(   (void) id; (void) items;
)";

constexpr const char kItemDiscoverHead[] = R"(//**********************************
Cv_Entity* @cls@::discover(ObjectInstanceHandle const& theObject, 
          ObjectClassHandle const& theObjectClass, 
          std::wstring const& theObjectInstanceName)
{
   handle = (ObjectInstanceHandle*) &theObject;
   objectInstanceName = wstring2char(theObjectInstanceName); 
   cv_amb->pair(theObject, theObjectClass, theObjectInstanceName); 

   Cv_Entity* entity = NULL;
   char* profile = NULL; 
   (void) profile;
)";

constexpr const char kItemDiscoverLocal[] = R"(   local = NULL;
)";

constexpr const char kItemDiscovering[] = R"(   cv_amb->_discovering = true;
)";

constexpr const char kItemDiscoverClass[] = R"(   //@name@
   if (theObjectClass == cv_amb->@holder@.Id) {
)";

constexpr const char kItemDiscoverNewEntity[] = R"(
      if (!entity) {  
         if (profile && scenario->findCatalog(profile)) {  
         entity = new Entity(profile, objectInstanceName);  
         }  
         else if (scenario->findCatalog("default")) {  
         entity = new Entity("default", objectInstanceName);  
         }  
)";

constexpr const char kItemDiscoverModel[] = R"(         local = entity? (@model@*)entity->findDataModel("@model_lit@"): NULL;
)";

constexpr const char kItemDiscoverStore[] = R"(         if (entity) { 
            add(entity);  
            store(entity); 
         } 
      }
   }
)";

constexpr const char kItemDiscoverEnd[] = R"(
   cv_amb->_discovering = false;
   return entity;
}

)";

constexpr const char kItemRemoveHandleHead[] = R"(//**********************************
int @cls@::remove(ObjectInstanceHandle const& theObject) 
{
)";

constexpr const char kItemRemoveHandleClass[] = R"(   //@name@

   if (@holder@ && @holder@->instances.has((ObjectInstanceHandle&)theObject)) { 
        Entity* entity = (Entity*) @holder@->instances.getEntity((ObjectInstanceHandle&)theObject); 
)";

constexpr const char kItemRemoveEntity[] = R"(        if (entity) entity->remove();
)";

constexpr const char kItemRemoveHandleClassEnd[] = R"(
        @holder@->instances.del((ObjectInstanceHandle&)theObject); 
        return 1;
   }
)";

constexpr const char kItemRemoveHandleUnused[] = R"(   (void) theObject;
)";

constexpr const char kItemRemoveHandleEnd[] = R"(
   return 0;
}

)";

constexpr const char kItemEmptyLine[] = R"(
)";

}  // namespace hla1516tpl
