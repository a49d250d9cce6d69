// The text of the logic family (families/behaviour/gen_logics.cpp, gen_logic_elements.cpp):
// a logic's class, its tables and factories, and the classes of its elements (tasks, states,
// transitions, actions, delays, choices, splitters, synchros, watchers, groups). What the
// knowledge family writes alike (manager table, point class, factories) is diagram.h's.
// Slots: @logic@ the logic's name L, @cls@ a class, @name@ an element's scoped name, @id@ an id.
#pragma once

#include "codegen/templates/diagram.h"

// ---- shared by every kind ----

// The group alias of an element inside a group (@cls@ is "<L>_Grp_<group>"), marked used for
// code that does not reach it, with a blank line after it, or without.
constexpr const char kLogicGroupAlias[] = R"(  @cls@* _group = (@cls@*) parent;
  (void) _group;

)";
constexpr const char kLogicGroupAliasTight[] = R"(  @cls@* _group = (@cls@*) parent;
  (void) _group;
)";

// A factory that makes nothing (a kind whose class is not written).
constexpr const char kLogicNoFactory[] = R"(//**********************************
Cv_@kind@* @logic@_Lgk::create@kind@(int id)
{
  (void) id;
  return NULL;
}

)";
// The factory of a kind with one class for all its elements, and that class's constructor
// (its body follows, then kDiagramClose).
constexpr const char kLogicKindFactory[] = R"(//**********************************
Cv_@kind@* @logic@_Lgk::create@kind@(int id)
{
  return new @logic@_@cls@(id);
}

)";
constexpr const char kLogicKindCtor[] = R"(//**********************************
@logic@_@cls@::@logic@_@cls@(int id) :
    Cv_@kind@(id),
    sel_func(id)
{
)";
// The head of a member function (@method@ with its parameters).
constexpr const char kLogicMethodHead[] = R"(//**********************************
@ret@ @cls@::@method@
{
)";
// The end of a body that is done.
constexpr const char kLogicReturnDone[] = R"(  return DONE;
}

)";
constexpr const char kLogicParamUnused[] = R"(  (void) param;
)";
// A selector line: "return <call>;" or "<call>;" for the element's id.
constexpr const char kLogicSelectReturn[] = R"(  if (sel_func == @id@) return @call@;
)";
constexpr const char kLogicSelectCall[] = R"(  if (sel_func == @id@) @call@;
)";
// The declarations of an element's condition and filter functions.
constexpr const char kLogicCondDecl[] = R"(    int @name@Cond();
)";
constexpr const char kLogicValidDecl[] = R"(    int @name@Valid(void*);
)";
constexpr const char kLogicCallDecl[] = R"(    int @name@();
)";
// The end of a kind's class and its four inline accessors (@pad@ " " widens ent and ply).
constexpr const char kLogicKindTail[] = R"(};

inline @logic@_Lgk*   @logic@_@cls@::logk() { return (@logic@_Lgk*)logic; }
inline Scenario* @logic@_@cls@::scen() { return (Scenario*)scenario; }
inline Entity*   @logic@_@cls@::ent()@pad@ { return (Entity*)entity; }
inline Player*   @logic@_@cls@::ply()@pad@ { return scen()->ply(); }

)";
// The head of a filter's body on an event or a fact, and the filter that accepts everything
// (kLogicValidEnd follows both).
constexpr const char kLogicEventParam[] = R"(  Event* _event = (Event*) param;
)";
constexpr const char kLogicFactParam[] = R"(  Fact* _fact = (Fact*) param;
)";
constexpr const char kLogicNoFilter[] = R"(  (void) param;
  return true;)";
constexpr const char kLogicValidEnd[] = R"(
}

)";

// The class of a kind with one class for all its elements (its elements' declarations follow,
// then kLogicKindTail): @cls@ the class ("SteDef"), @kind@ its base ("State"), then the kind's
// own members, and the accessors after @ind@ (with @pad@ after ent and ply).
constexpr const char kLogicKindClassHead[] = R"(//==================================
class @logic@_@cls@ : public Cv_@kind@
{
  public:
    @logic@_@cls@(int id);
    ~@logic@_@cls@() {}

@members@@ind@@logic@_Lgk*   logk();
@ind@Scenario* scen();
@ind@Entity*   ent();@pad@
@ind@Player*   ply();@pad@
)";
struct LogicKindClass {
  const char* cls;
  const char* kind;
  const char* members;   // the overrides and sel_func, as the kind writes them
  const char* ind;
  const char* pad;
};

// ---- tasks ----
constexpr const char kLogicTaskClass[] = R"(//==================================
class @logic@_Tsk_@name@ : public Cv_Task
{
  public:

    @logic@_Tsk_@name@(int id) : Cv_Task(id) {}
    ~@logic@_Tsk_@name@() { init(CLEAN, NULL); }

    int init(int, MData*) override;
    int  tic() override;

  public: 
    @logic@_Lgk*   logk();
    Scenario* scen();
    Entity*   ent();
    Player*   ply();
    @logic@_Tsk_@name@* task();

  public:

@variables@
};

inline @logic@_Lgk*   @logic@_Tsk_@name@::logk() { return (@logic@_Lgk*)logic; }
inline Scenario* @logic@_Tsk_@name@::scen() { return (Scenario*)scenario; }
inline Entity*   @logic@_Tsk_@name@::ent() { return (Entity*)entity; }
inline Player*   @logic@_Tsk_@name@::ply() { return scen()->ply(); }
inline @logic@_Tsk_@name@* @logic@_Tsk_@name@::task() { return this; }

)";
// The task's init (its group alias, then the user's init) and tic (its alias, then the user's
// code, or kLogicTaskAgain).
constexpr const char kLogicTaskBodies[] = R"(//**********************************
int @logic@_Tsk_@name@::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata;
@alias@@init@  return 0;
}

//**********************************
int @logic@_Tsk_@name@::tic()
{
@alias@@source@}

)";
constexpr const char kLogicTaskAgain[] = R"(  return AGAIN;
)";

// ---- states ----
constexpr LogicKindClass kLogicStateClass = {"SteDef", "State", R"(    int onDo() override;
    int onExit() override;

  public:
    int sel_func;

  public:
)", "    ", ""};
constexpr const char kLogicStateDecl[] = R"(     int @name@(int);
)";
constexpr const char kLogicStateCall[] = R"(  if (sel_func == @id@) { return @name@(@mode@); }
)";
constexpr const char kLogicStateBody[] = R"(//**********************************
int @logic@_SteDef::@name@(int mode)
{
@alias@  if (mode == STATE_CALL_OD) {
@source@  }
  else {
@init@  }
  return DONE;
}

)";

// ---- transitions ----
constexpr LogicKindClass kLogicLinkClass = {"LnkDef", "Link", R"(   int  sel_func;
   int  accept(void*) override;
   int  cond() override;
   void act() override;
  public: 
)", "   ", ""};
constexpr const char kLogicLinkActDecl[] = R"(    void act_@name@();
)";
// The transition's ends as the classes of its source and target (Cv_Base and NULL for an
// end that is not an element).
constexpr const char kLogicLinkEnds[] = R"(@alias@  @from@* _from = @fromValue@;
  @to@* _to = @toValue@;

  (void) _from; (void) _to;
)";
// The end of act(), whose calls have no return.
constexpr const char kLogicActEnd[] = R"(
}

)";

// ---- actions ----
constexpr LogicKindClass kLogicActionClass = {"ActDef", "Action", R"(    int tic() override;

  public:
    int sel_func;

  public:
)", "    ", " "};
constexpr const char kLogicActionCall[] = R"(  if (sel_func == @id@) { return @name@(); }
)";
constexpr const char kLogicActionEnd[] = R"(   return DONE;
}

)";

// ---- delays ----
constexpr LogicKindClass kLogicDelayClass = {"DlyDef", "Delay", R"(   int sel_func;
   int accept(void*) override;
   int cond() override;
  public: 
)", "   ", ""};

// ---- choices ----
constexpr LogicKindClass kLogicChoiceClass = {"ChcDef", "Choice", R"(    int sel_func;
    int cond() override;

  public: 
)", "    ", ""};

// ---- splitters ----
constexpr LogicKindClass kLogicSplitterClass = {"SplDef", "Splitter", R"(    int sel_func;
  public: 
)", "    ", ""};

// ---- synchros ----
constexpr LogicKindClass kLogicSynchroClass = {"SynDef", "Synchro", R"(   int sel_func;

   int init(int, MData*) override;
   int cond() override;
   int tic() override;
  public: 
)", "   ", ""};
// A synchro's input table and functions (@count@ inputs).
constexpr const char kLogicSynchroDecl[] = R"(    SyncIOTbl @name@_io[@count@];
    int @name@();
    int @name@_tic();
)";
// In the constructor: the synchro's block, with a row per input @i@.
constexpr const char kLogicSynchroInputsHead[] = R"(  if (id == @id@) {
)";
constexpr const char kLogicSynchroInput[] = R"(     @name@_io[@i@].input = 0;
     @name@_io[@i@].type = @type@;
     @name@_io[@i@].id = @inputId@;
)";
constexpr const char kLogicSynchroInputsEnd[] = R"(  }
)";
// In init: the synchro's inputs cleared.
constexpr const char kLogicSynchroReset[] = R"(  if (sel_func == @id@) {
     for (int i=0; i<@count@; i++) @name@_io[i].input = 0;
  }
)";
// The synchro's condition: every input has come.
constexpr const char kLogicSynchroCond[] = R"(//**********************************
int @logic@_SynDef::@name@()
{
  for (int i=0; i<@count@; i++) {
   if (@name@_io[i].id > -1 && @name@_io[i].input == 0) return false;
  }
  return true;
}

)";
// The synchro's tic: counts the input that came.
constexpr const char kLogicSynchroTic[] = R"(//**********************************
int @logic@_SynDef::@name@_tic()
{
  for (int i=0; i<@count@; i++) {
   if (@name@_io[i].type == iotbl.type && @name@_io[i].id == iotbl.id) {
    @name@_io[i].input++;
    return 1;
     }
  }
  return 0;
}

)";

// ---- watchers ----
constexpr LogicKindClass kLogicWatcherClass = {"WchDef", "Watcher", R"(    int  sel_func;
    int  cond() override;
  public: 
)", "    ", ""};

// ---- groups ----
constexpr const char kLogicGroupClass[] = R"(//==================================
class @logic@_Grp_@name@ : public Cv_Group
{
  public:

    @logic@_Grp_@name@(int id) : Cv_Group(id) {}
    @logic@_Grp_@name@(@logic@_Grp_@name@*);
    ~@logic@_Grp_@name@() { init(CLEAN, NULL); }

    int init(int, MData*) override;

  public: 
   @logic@_Lgk*   logk();
   void copyTo(@logic@_Grp_@name@&);
   Cv_Group* duplicate() override;
   Scenario* scen();
   Entity*   ent();
   Player*   ply();

  public:

@variables@
};

inline @logic@_Lgk* @logic@_Grp_@name@::logk() { return (@logic@_Lgk*)logic; }
inline Cv_Group* @logic@_Grp_@name@::duplicate() { return new @logic@_Grp_@name@(this); }
inline Scenario* @logic@_Grp_@name@::scen() { return (Scenario*)scenario; }
inline Entity*   @logic@_Grp_@name@::ent()  { return (Entity*)entity; }
inline Player*   @logic@_Grp_@name@::ply()  { return scen()->ply(); }

)";
// The group's copy constructor and init, the user's functions, then copyTo.
constexpr const char kLogicGroupBodies[] = R"(//**********************************
@logic@_Grp_@name@::@logic@_Grp_@name@(@logic@_Grp_@name@* base) :
   Cv_Group(-1)
{
   base->copyTo(*this);
}

//**********************************
int @logic@_Grp_@name@::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata;
@init@  return 0;
}

@source@
//**********************************
void @logic@_Grp_@name@::copyTo(@logic@_Grp_@name@& tgt)
{
   Cv_Group::copyTo(&tgt);

}

)";

// ---- the logic's class ----
constexpr const char kLogicClassHead[] = R"(//==================================
class @logic@_Lgk : public Cv_Logic
{
  public:
    @logic@_Lgk(int id): Cv_Logic(id) {}
    ~@logic@_Lgk() { init(CLEAN, NULL); }

    int  tic() override;
    int init(int _phase, MData*) override;

    const PointRow*        getPointTbl() override;
    const LogicElementRow* getTaskTbl() override;
    const LogicElementRow* getStateTbl() override;
    const LogicElementRow* getActionTbl() override;
    const LogicElementRow* getLinkTbl() override;
    const LogicElementRow* getChoiceTbl() override;
    const LogicElementRow* getSplitterTbl() override;
    const LogicElementRow* getDelayTbl() override;
    const LogicElementRow* getWatcherTbl() override;
    const LogicElementRow* getSynchroTbl() override;
    const LogicElementRow* getGroupTbl() override;

    Cv_Point*    createPoint(int type, int id, int ptype, int pid) override;
    Cv_Task*     createTask(int id) override;
    Cv_State*    createState(int id) override;
    Cv_Action*   createAction(int id) override;
    Cv_Link*     createLink(int id) override;
    Cv_Choice*   createChoice(int id) override;
    Cv_Splitter* createSplitter(int id) override;
    Cv_Delay*    createDelay(int id) override;
    Cv_Watcher*  createWatcher(int id) override;
    Cv_Synchro*  createSynchro(int id) override;
    Cv_Group*    createGroup(int id) override;

    using Cv_Logic::setScenario;
    using Cv_Logic::setEntity;
    using Cv_Logic::update;
    void         setScenario(Scenario*);
    void         setEntity(Entity*);
    void         setDefault() override;
    void         setUserCode() override;
    void         setUserData(UsrInterface*) override;
    void         update(const char* =0) override;

    Entity*      ent();
    Player*      ply();
    Scenario*    scen();
    @logic@_Lgk*      logic();
    @logic@_Lgk*      logk();

  public: // Interface Generated
)";
// After the user data's setter declarations: the tables, the user's variables, the inline
// getters and accessors (the user data's inline setters follow).
constexpr const char kLogicClassTail[] = R"(

  public:
    static const PointRow        point_tbl[];
    static const LogicElementRow task_tbl[];
    static const LogicElementRow state_tbl[];
    static const LogicElementRow action_tbl[];
    static const LogicElementRow choice_tbl[];
    static const LogicElementRow splitter_tbl[];
    static const LogicElementRow delay_tbl[];
    static const LogicElementRow watcher_tbl[];
    static const LogicElementRow link_tbl[];
    static const LogicElementRow synchro_tbl[];
    static const LogicElementRow group_tbl[];

  public:
@variables@
};

inline const PointRow*        @logic@_Lgk::getPointTbl()     { return point_tbl; }
inline const LogicElementRow* @logic@_Lgk::getTaskTbl()      { return task_tbl; }
inline const LogicElementRow* @logic@_Lgk::getStateTbl()     { return state_tbl; }
inline const LogicElementRow* @logic@_Lgk::getActionTbl()    { return action_tbl; }
inline const LogicElementRow* @logic@_Lgk::getLinkTbl()      { return link_tbl; }
inline const LogicElementRow* @logic@_Lgk::getChoiceTbl()    { return choice_tbl; }
inline const LogicElementRow* @logic@_Lgk::getSplitterTbl()  { return splitter_tbl; }
inline const LogicElementRow* @logic@_Lgk::getDelayTbl()     { return delay_tbl; }
inline const LogicElementRow* @logic@_Lgk::getWatcherTbl()   { return watcher_tbl; }
inline const LogicElementRow* @logic@_Lgk::getSynchroTbl()   { return synchro_tbl; }
inline const LogicElementRow* @logic@_Lgk::getGroupTbl()     { return group_tbl; }

inline Scenario*    @logic@_Lgk::scen()            { return (Scenario*)scenario; }
inline Entity*      @logic@_Lgk::ent()             { return (Entity*)entity; }
inline Player*      @logic@_Lgk::ply()             { return scen()->ply(); }
inline @logic@_Lgk*      @logic@_Lgk::logk()            { return this; }
inline @logic@_Lgk*      @logic@_Lgk::logic()           { return this; }

inline void         @logic@_Lgk::setScenario(Scenario* scen) { scenario = scen; }
inline void         @logic@_Lgk::setEntity(Entity* ent) { entity = ent; }

)";

// ---- the logic's own code ----
// The user's functions after init, then tic.
constexpr const char kLogicSourceAndTic[] = R"(@source@
//**********************************
int @logic@_Lgk::tic()
{
  return AGAIN;
}

)";
