// The model family's text (families/gen_models.cpp, gen_graphs.cpp, gen_sim_members.cpp): the
// model list's table and global factories, each model's class "<M>_Mdl" with its member tables
// and factories, and the classes, bodies and setUserCode of its data models and components
// (cls: the member's class, base: its base class, model: M).
#pragma once

// ---- Tables shared by the models, their members and the graphs --------------------------------

// The head of a table (type: its row type, table: its name).
constexpr const char kModelTableHead[] = R"(

//==================================
const @type@ @table@[] = {
)";

// A row of a table (tab: a tab character).
constexpr const char kModelTableRow[] = R"(@tab@{1, @id@, "@name@" },
)";

constexpr const char kModelTableEnd[] = R"(@tab@{0, 0, "" }
};

)";

// A factory (result: the class it makes, factory: its qualified name), its cases
// (kModelFactoryCase) and its end.
constexpr const char kModelFactoryHead[] = R"(//**********************************
@result@* @factory@(int id)
{
)";

// made: the class made, args: its constructor's arguments.
constexpr const char kModelFactoryCase[] = R"(  if (id == @id@) return new @made@(@args@);
)";

// A factory without a case does not use its id.
constexpr const char kFactoryIdUnused[] = R"(  (void) id;
)";

constexpr const char kModelFactoryEnd[] = R"(  return NULL;
}

)";

// ---- The model list ---------------------------------------------------------------------------

constexpr const char kModelUnitInclude[] = R"(#include <@unit@>
)";

// The MATLAB library's header (lib: the library's name).
constexpr const char kMatlabLibraryInclude[] = R"(
#include <@lib@.h>
)";

constexpr const char kModelListIncludesEnd[] = R"(

)";

// The members name these classes before the scenario part declares them.
constexpr const char kModelForwards[] = R"(class Scenario;
class Entity;
class Player;

)";

constexpr const char kMatlabClassHead[] = R"(
//========================
class CMatLab 
{
  public: 
)";

constexpr const char kMatlabClassEnd[] = R"(};

)";

constexpr const char kMatlabObject[] = R"(CMatLab m;

)";

// The head of model_tbl (its rows and end are the shared ones).
constexpr const char kModelListTableHead[] = R"(



//==================================
const ModelTableRow model_tbl[] = {
)";

// The global createDataModel or createComponent: each model asked in turn (kind: "DataModel" or
// "Component").
constexpr const char kModelListFactoryHead[] = R"(//**********************************
Cv_@kind@* create@kind@(int id)
{
   Cv_@kind@* found = NULL;
)";

constexpr const char kModelListFactoryAsk[] = R"(   if (!found) { 
      @model@_Mdl model(@id@);
      found = model.create@kind@(id);
   } 
)";

constexpr const char kModelListIdUnused[] = R"(   (void) id;
)";

constexpr const char kModelListFactoryEnd[] = R"(   return found;
}

)";

// The line ends after the models' bodies, and after a model's tables and bodies.
constexpr const char kModelListBodiesEnd[] = R"(

)";

constexpr const char kModelPartEnd[] = R"(
)";

constexpr const char kMatlabIntfIncludes[] = R"(#include "mclcppclass.h"
#include "table.cpp"

)";

// The code file's MATLAB globals (lib: the library's name).
constexpr const char kMatlabCodeGlobals[] = R"(#include "@lib@.h"
#include "mclcppclass.h"
#include "table.cpp"
extern CMatLab m;

//********************************** 
int mclNoPrintHandler(const char *s) { return 1; } 

//********************************** 
int mclDefaultErrorHandler(const char *s)
{ 
  int written = 0; 
  size_t len = 0;
  len = strlen(s);
  written = mclWrite(2 /* stderr */, s, sizeof(char)*len);
  if (len > 0 && s[ len-1 ] != '\n') written += mclWrite(2 /* stderr */, "\n", sizeof(char));
  return written; 
} 
)";

constexpr const char kSimulinkInitializeDecl[] = R"(extern void initializeSimulink(); 
)";

constexpr const char kMatlabInit[] = R"(   mclmcrInitialize(); 
   if (!mclInitializeApplication(NULL,0)) { 
     printf("Matlab:: could not initialize the application properly!\n"); 
   } 
   if (!@lib@InitializeWithHandlers(mclDefaultErrorHandler, mclNoPrintHandler)) {
     printf("Matlab:: could not initialize the library properly!\n"); 
   }
)";

constexpr const char kMatlabExit[] = R"(   @lib@Terminate(); 
   mclTerminateApplication(); 
)";

// ---- A model ----------------------------------------------------------------------------------

// The model's include part (code) and its forward declaration.
constexpr const char kModelIncludes[] = R"(@code@
class @model@_Mdl;

)";

// variables: the model's variables part.
constexpr const char kModelDecl[] = R"(//==================================
class @model@_Mdl : public Cv_Model
{
  public:
    @model@_Mdl(int id): Cv_Model(id) {}
    ~@model@_Mdl() {}

    Cv_Component* createComponent(int id) override;
    Cv_Component* createSimulink(int id) override;
    Cv_Component* createGlStudio(int id) override;
    Cv_DataModel* createDataModel(int id) override;

    const ModelTableRow* getComponentTbl() override;
    const ModelTableRow* getSimulinkTbl() override;
    const ModelTableRow* getGlStudioTbl() override;
    const ModelTableRow* getDataModelTbl() override;

    Player*    ply();
    @model@_Mdl*    model();

  public:
    static const ModelTableRow datamodel_tbl[];
    static const ModelTableRow component_tbl[];
    static const ModelTableRow glstudio_tbl[];

    static const ModelTableRow simulink_tbl[];

  public:
@variables@
};

inline const ModelTableRow* @model@_Mdl::getDataModelTbl() { return datamodel_tbl; }
inline const ModelTableRow* @model@_Mdl::getComponentTbl() { return component_tbl; }
inline const ModelTableRow* @model@_Mdl::getGlStudioTbl()  { return glstudio_tbl; }
inline const ModelTableRow* @model@_Mdl::getSimulinkTbl()  { return simulink_tbl; }
inline @model@_Mdl* @model@_Mdl::model()  { return this; }

)";

constexpr const char kModelPly[] = R"(Player* @model@_Mdl::ply() { return ((Scenario*)scen())->ply(); }

)";

// ---- A data model or a component --------------------------------------------------------------

constexpr const char kMemberForward[] = R"(class @cls@;
)";

// The member's include part (code).
constexpr const char kMemberIncludes[] = R"(@code@

)";

// ply() of a member or a wrapped member.
constexpr const char kMemberPly[] = R"(Player* @cls@::ply() { return (Player*)((Scenario*)scen())->ply(); }

)";

// A component's or a data model's class (base: its base class, Cv_Component or Cv_DataModel
// when none), its variables and the setter declarations following. indent begins the method
// lines (a component's four blanks, a data model's five); ctors holds a component's
// constructors (kComponentCtors), update its update's argument, tic its tic (kComponentTicDecl).
constexpr const char kMemberDecl[] = R"(

//==================================
class @cls@ : public @base@
{
  public:

@ctors@@indent@int init(int, MData*) override;
@indent@void setDefault() override;
@indent@void setUserCode() override;
@indent@void setUserData(UsrInterface*) override;
@indent@void update(@update@);
@indent@int  react(int, MData*) override;
@tic@
  public: 
@indent@@model@_Mdl*    model();
@indent@Scenario*  scen();
@indent@Entity*    ent();
@indent@Player*    ply();

  public:

@variables@
  public: // Interface Generated
)";

constexpr const char kComponentCtors[] = R"(    @cls@() : @base@(0) { init(INIT, NULL); }
    @cls@(int id) : @base@(id) { init(INIT, NULL); }
    ~@cls@() { if (!cleaned) init(CLEAN, NULL); }

)";

constexpr const char kComponentTicDecl[] = R"(    int  tic() override;
)";

constexpr const char kComponentDeclEnd[] = R"(

};

)";

constexpr const char kDataModelDeclEnd[] = R"(
};

)";

// The inline accessors of a member or a wrapped member, then its inline part (code).
constexpr const char kMemberInlines[] = R"(inline @model@_Mdl*   @cls@::model() { return (@model@_Mdl*)Cv_Base::model; }
inline Scenario* @cls@::scen() { return (Scenario*)Cv_Base::scenario; }
inline Entity*   @cls@::ent() { return (Entity*)Cv_Base::entity; }
@code@)";

constexpr const char kMemberDeclEnd[] = R"(
)";

// setUserCode: the init code of each attachment that uses the member, by entity (and, for a
// component, by attachment).
constexpr const char kSetUserCodeHead[] = R"(//**********************************
void @cls@::setUserCode()
{
)";

constexpr const char kComponentUsesHead[] = R"(  if (!entity || !link) return; 
  int _id = entity->getId(); 
  int _bid = link->id; 
  if (entity->copied) _id = entity->copied; 
  if (link->copiedId) _bid = link->copiedId; 
  (void) _id; (void) _bid; 
)";

constexpr const char kComponentUse[] = R"(  if (_id == @entity@ && _bid == @attachment@) {
@code@    }
)";

constexpr const char kDataModelUsesHead[] = R"(  if (!entity) return;
  int _id = entity->getId(); 
  if (entity->copied) _id = entity->copied; 
  (void) _id; 
)";

constexpr const char kDataModelUse[] = R"(  if (_id == @entity@) {
@code@  }
)";

constexpr const char kSetUserCodeEnd[] = R"(}

)";

// The bodies: init (parent: kMemberInitParent or ""), the source part, react (rval: its
// declaration; parent: kMemberReactParent or ""; accept: kMemberReactAccept... or ""), tic for a
// component.
constexpr const char kMemberInit[] = R"(// ************************************************* 
int @cls@::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata;
@parent@@code@  return 0;
}

// ************************************************* 
@source@

// ************************************************* 
int @cls@::react(int _type, MData* _mdata)
{
@rval@
   (void) _type; (void) _mdata;
@react_parent@@react@@accept@   return rval;
}

)";

constexpr const char kMemberInitParent[] = R"(  @base@::init(_phase, _mdata);

)";

constexpr const char kMemberReactParent[] = R"(   rval = @base@::react(_type, _mdata);

)";

constexpr const char kComponentRval[] = "   int rval = 0;";
constexpr const char kDataModelRval[] = "   int rval = 0; // refuse react";

constexpr const char kComponentReactAccept[] = R"(   rval = 1;
)";

constexpr const char kDataModelReactAccept[] = R"(   rval = 1;  // accept react
)";

// A component's tic (before/after: the base class's tic, kMemberTicParent, on the side it
// ticks).
constexpr const char kComponentTic[] = R"(// ************************************************* 
int @cls@::tic()
{
@before@@code@@after@
  return AGAIN;
}

)";

constexpr const char kMemberTicParent[] = R"(   @base@::tic();

)";
