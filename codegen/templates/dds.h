// The fixed text of the DDS family (the topic classes, the manager's class, table and factory, the
// IDL of the data types), with its named slots (codegen/text/gen_template.h).
// A table row's leading tab is spelt "\t" ahead of the raw string.
#pragma once

// ---- the topics "DdsTopic_<name>" and the manager
constexpr const char kDdsLineEnd[] = R"(
)";

constexpr const char kDdsBlankLines[] = R"(

)";

constexpr const char kDdsTopicClass[] = R"(

//**********************************
class DdsTopic_@name@ : public Cv_DdsTopic
{
  public:

    DdsTopic_@name@() : Cv_DdsTopic(0), mgr(NULL) { init(INIT, NULL); } 
    DdsTopic_@name@(int id) : Cv_DdsTopic(id), mgr(NULL) {}  
    ~DdsTopic_@name@() { init(CLEAN, NULL); }  

    int  tic() override; 
    int  react(Event*) override;
    int  init(int _phase, MData*) override;
    void remove(Cv_Entity*) override {}
    void setManager(Cv_DdsMgr*) override;
    Net*      net(); 
    Entity*   ent(); 
    Scenario* scen(); 
    Player*   ply();


  public: 
  private: 
  DdsMgr* mgr; 

)";

constexpr const char kDdsTopicAccessors[] = R"(}; 

inline Net* DdsTopic_@name@::net() { return (Net*)Cv_Base::network; } 
inline Entity* DdsTopic_@name@::ent() { return (Entity*)entity; } 
inline Scenario* DdsTopic_@name@::scen() { return (Scenario*)cvCurrentScenario; } 
inline Player* DdsTopic_@name@::ply() { return (Player*)scen()->ply(); }
inline void DdsTopic_@name@::setManager(Cv_DdsMgr* ptr) { mgr = (DdsMgr*) ptr; }
)";

constexpr const char kDdsTopicReact[] = R"(
//**********************************
int DdsTopic_@name@::react(Event* evt)
{
  (void) evt;
  return 0;
}

)";

constexpr const char kDdsTopicInitHead[] = R"(
//**********************************
int DdsTopic_@name@::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata;

)";

constexpr const char kDdsTopicTicHead[] = R"(  return 0;
}


//**********************************
int DdsTopic_@name@::tic()
{
)";

constexpr const char kDdsBodyEnd[] = R"(}

)";

constexpr const char kDdsInclude[] = R"(#include <cv_dds.h>
)";

constexpr const char kDdsTypesInclude[] = R"(#include "@stem@_dds.h"
)";

constexpr const char kDdsManagerClass[] = R"(

//**********************************
class DdsMgr : public Cv_DdsMgr {};

const DdsTopicTbl* getDdsTopicTbl();
Cv_DdsTopic* createDdsTopic(int id);
)";

constexpr const char kDdsTopicTableHead[] = R"(

//==================================
DdsTopicTbl dds_topic_tbl[] = {
)";

constexpr const char kDdsTableRow[] = "\t" R"({1, @id@, "@literal@" },
)";

constexpr const char kDdsTableEnd[] = "\t" R"({0, 0, "" }
};

)";

constexpr const char kDdsFactoryHead[] = R"(//**********************************
const DdsTopicTbl* getDdsTopicTbl()
{
  return dds_topic_tbl;
}

//**********************************
Cv_DdsTopic* createDdsTopic(int id)
{
)";

constexpr const char kDdsFactoryCase[] = R"(  if (id == @id@) return new DdsTopic_@name@(@id@);
)";

constexpr const char kDdsFactoryEnd[] = R"(  return NULL;
}

)";

constexpr const char kDdsEntries[] = R"(   table.createDdsMgr = []() -> Cv_TopicMgrBase* { return new DdsMgr; }; 
   table.getDdsTopicTbl = getDdsTopicTbl; 
   table.createDdsTopic = createDdsTopic; 
)";
// ---- the IDL of the data types
constexpr const char kDdsIdlHead[] = R"(// The DDS data types of the database, written by the code generator for idlc.
module Dds {
)";

constexpr const char kDdsIdlTail[] = R"(};
)";

constexpr const char kDdsReturnDone[] = R"(  return DONE; 
)";

constexpr const char kDdsReturnAgain[] = R"(  return AGAIN; 
)";

// The IDL of the data types: an enumeration (its keys " a, b"), a structured type and a union
// with their rows, and the end of a type's scope.
constexpr const char kDdsIdlEnum[] = R"(
  enum @name@ {@keys@ };
)";

constexpr const char kDdsIdlStructHead[] = R"(
  struct @name@ {
)";

constexpr const char kDdsIdlField[] = R"(    @key@@type@ @field@;
)";

constexpr const char kDdsIdlUnionHead[] = R"(
  union @name@ switch (long) {
)";

constexpr const char kDdsIdlUnionCase[] = R"(    case @position@: @type@ @field@;
)";

constexpr const char kDdsIdlScopeEnd[] = R"(  };
)";

