// The fixed text both dialects' federation item classes "Fed%c_%s" share (HLA 1.3:
// hla13_item.h; IEEE 1516: hla1516_item.h), with slots where the dialects' types differ.
#pragma once

namespace hlaitemtpl {

// ---- the declaration ---------------------------------------------------------------------------

// The class's head: stored is the handle type store takes ("RTI::ObjectHandle" in HLA 1.3,
// "ObjectInstanceHandle*" in IEEE 1516), dtorEnd the blank the IEEE 1516 destructor line adds.
constexpr const char kItemClassHead[] = R"(

//==================================
class @cls@ : public Cv_FedItem
{
  public:

    @cls@() : Cv_FedItem(0), handle(0) { init(INIT, NULL); } 
    @cls@(int id) : Cv_FedItem(id) {}  
    ~@cls@() { init(CLEAN, NULL); } @dtorEnd@

    int  init(int _phase, MData*) override;
    int  start() override;
    int  tic() override;
    int  react(Event* evt) override { setEvent(evt); tic(); clearEvent(); return 0; }
    int  subscribe(int, void*) override;
    int  focusOn(int, void*) override;
    void store(Cv_Entity*, void* =NULL);
    void store(@stored@, Cv_Entity*, void*);
)";

constexpr const char kItemHandleAccessorDecls[] = R"(    Array<ObjectHandleData>& getHandles(); 
    ObjectHandleData* getHandle(int); 

    Array<Cv_Entity>& getEntities(); 
    Cv_Entity* getEntity(int); 

)";

constexpr const char kItemDataModelMembers[] = R"(    union { 
       @model@* dmodel;  // points to Entity DataModel
       @model@* local;   // old alias - deprecated, use dmodel
    }; 
    @model@  rti_data;   // used when no entity attached
)";

// The inline handle list accessors of an item with an active object (holder: its holder).
constexpr const char kItemHandleAccessors[] = R"(inline Array<ObjectHandleData>& @cls@::getHandles() { return @holder@->instances.list; } 
inline ObjectHandleData* @cls@::getHandle(int i) { return @holder@->instances[i]; } 
inline Array<Cv_Entity>& @cls@::getEntities() { return *getUsedByList(); } 
)";

// ---- the bodies --------------------------------------------------------------------------------

constexpr const char kItemGetEntity[] = R"(
//**********************************
Cv_Entity* @cls@::getEntity(int i) 
{ 
   Cv_Entity* ent = getUsedByList()->get(i); 
   // let's retreive the associated handle 
   @holder@->instances.getHandle(ent); 
   return ent; 
}

)";

// A join refused leaves the engine without a federate: it runs on, sending nothing.
constexpr const char kItemTicNoFederate[] = R"(  if (!cv_amb) return AGAIN; // no federate

)";

// The group of a top-level entry of an object item (a loop) or an interaction item (a test);
// id is the entry's condition name, name its name in a comment.
constexpr const char kItemTicObjectGroup[] = R"(  while ((_act = @id@_Cond())) { // PROCEED|SKIP|CONTINUE == @name@ ==
  if (_act == SKIP) continue;
)";

constexpr const char kItemTicInteractionGroup[] = R"(  _act = @id@_Cond();
  if (_act && _act != SKIP) { // PROCEED|CONTINUE == @name@ ==
)";

constexpr const char kItemCloseWhile[] = R"(    if (_act == PROCEED) break; // No need to cycle
  } // while... 

)";

constexpr const char kItemCloseIf[] = R"(  } // if... 

)";

// setUserData's head: the engine's interface set, its one interface.
constexpr const char kItemSetUserDataHead[] = R"(//**********************************
void @cls@::setUserData(UsrInterface* udata)
{
  CInterface* intfc = udata? udata->get(""): NULL; 
  if (!intfc || !cv_amb) return; 
  int nb = 0; 
  const char* value; 

)";

}  // namespace hlaitemtpl
