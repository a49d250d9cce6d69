// The text of the knowledge family (families/behaviour/gen_knowledge.cpp): a knowledge's
// class and the tail of its point class, and its context classes with their rules. What the
// logic family writes alike (manager table, point class, factories) is diagram.h's.
// Slots: @know@ the knowledge's name K, @ctx@ a context's name C, @id@ an id, @rules@ a count.
#pragma once

#include "codegen/templates/diagram.h"

// ---- the knowledge's class ----
constexpr const char kKnowClassHead[] = R"(

//==================================
class @know@_Knw : public Cv_Knowledge
{
  public:
    @know@_Knw(int id): Cv_Knowledge(id) {}
    ~@know@_Knw() { init(CLEAN, NULL); }

    int  tic() override;
    int init(int _phase, MData*) override;
    Cv_Point*   createPoint(int type, int id, int ptype, int pid) override;
    Cv_Context* createContext(int id) override;
    const PointRow*   getPointTbl() override;
    const ContextTableRow* getContextTbl() override;

    using Cv_Knowledge::setScenario;
    using Cv_Knowledge::setEntity;
    void        setScenario(Scenario*);
    void        setEntity(Entity*);
    void        setDefault();
    void        setUserCode();
    void        setUserData(UsrInterface*) override;
    void        update(const char* =0) override;
    Entity*     ent();
    Player*     ply();
    Scenario*   scen();
    @know@_Knw*     know();

  public: // Interface Generated
)";
// After the user data's setter declarations: the tables, the user's variables, the inline
// accessors (the user data's inline setters follow).
constexpr const char kKnowClassTail[] = R"(

  public:
    static const PointRow        point_tbl[];
    static const ContextTableRow context_tbl[];

  public:
@variables@
};

inline const PointRow*        @know@_Knw::getPointTbl()    { return point_tbl; }
inline const ContextTableRow* @know@_Knw::getContextTbl()  { return context_tbl; }
inline Scenario*   @know@_Knw::scen()           { return (Scenario*)scenario; }
inline Entity*     @know@_Knw::ent()            { return (Entity*)entity; }
inline Player*     @know@_Knw::ply()            { return scen()->ply(); }
inline @know@_Knw*     @know@_Knw::know()           { return this; }

inline void @know@_Knw::setScenario(Scenario* scen) { scenario = scen; }
inline void @know@_Knw::setEntity(Entity* ent) { entity = ent; }

)";

// ---- the point class's end (kDiagramPointClass and its contexts' declarations before) ----
constexpr const char kKnowPointClassTail[] = R"(};

inline @know@_Knw*   @know@_PntDef::know() { return (@know@_Knw*)knowledge; }
inline Scenario* @know@_PntDef::scen() { return (Scenario*)scenario; }
inline Entity*   @know@_PntDef::ent()  { return (Entity*)entity; }
inline Player*   @know@_PntDef::ply()  { return scen()->ply(); }



)";

// ---- a context's class ----
constexpr const char kKnowContextClass[] = R"(//==================================
class @know@_Ctx_@ctx@ : public Cv_Context
{
  public:

    @know@_Ctx_@ctx@(int id) : Cv_Context(id) {}
    ~@know@_Ctx_@ctx@() { init(CLEAN, NULL); }

    int init(int, MData*) override;
    int  tic() override;
    int  restart() override;
    int  restart(int i) override;
    void freeze() override;

  public: 
    @know@_Ctx_@ctx@* ctx();
    @know@_Knw*    know();
    Scenario*  scen();
    Entity*    ent();
    Player*    ply();

  private: 
    int _done[@size@]; 

  public:

@variables@
};

inline @know@_Ctx_@ctx@* @know@_Ctx_@ctx@::ctx() { return this; }
inline @know@_Knw*   @know@_Ctx_@ctx@::know() { return (@know@_Knw*)knowledge; }
inline Scenario* @know@_Ctx_@ctx@::scen() { return (Scenario*)scenario; }
inline Entity*   @know@_Ctx_@ctx@::ent() { return (Entity*)entity; }
inline Player*   @know@_Ctx_@ctx@::ply() { return scen()->ply(); }

)";

// The context's init (the user's init, then restart), the user's functions, freeze, the two
// restarts and the head of tic (the rule blocks and kKnowContextTicEnd follow).
constexpr const char kKnowContextBodies[] = R"(//**********************************
int @know@_Ctx_@ctx@::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata;
@init@  restart();
  return 0;
}

@source@
//**********************************
void @know@_Ctx_@ctx@::freeze()
{ 
   for (int i=0; i<@rules@; i++) _done[i] = true;
}

//********************************** 
int @know@_Ctx_@ctx@::restart()
{
   int nb=0;
   for (int i=0; i<@rules@; i++) {
    if (_done[i]) { nb++; traceRule(convIntToStr(i+1),-1); }
    _done[i] = 0;
   }
   return nb;
}

//********************************** 
int @know@_Ctx_@ctx@::restart(int i)
{
   if (i<0 || i>=@rules@) return 0;
   else if (_done[i]) traceRule(convIntToStr(i+1),-1);
   _done[i] = 0;
   return 1;
}

//**********************************
int @know@_Ctx_@ctx@::tic()
{
  activate();
)";
constexpr const char kKnowContextTicEnd[] = R"(  return AGAIN;
}

)";

// ---- a rule's block in its context's tic ----
// Per fire mode (1 to 7): the block when the condition holds (@i@ the rule's index, @n@ its
// number, @cond@ @act@ its code, @delay@ its restart delay in seconds), then the block of its
// "otherwise" code (@act@ that code), which ends the rule; without one, kKnowRuleEnd does.
struct KnowRuleText {
  const char* then;
  const char* otherwise;
};
constexpr KnowRuleText kKnowRules[] = {
    // 1: once
    {R"(  if (!_done[@i@] && (@cond@)) { _done[@i@]++; traceRule(convIntToStr(@n@),1);
 @act@;
 })",
     R"(  else if (!_done[@i@]) { _done[@i@]++; traceRule(convIntToStr(@n@),1);
 @act@;
 };
)"},
    // 2: every time
    {R"(  if (!_done[@i@] && (@cond@)) { _done[@i@]=0; traceRule(convIntToStr(@n@),1);
 @act@;
})",
     R"(  else if (!_done[@i@]) { _done[@i@]=0; traceRule(convIntToStr(@n@),1);
 @act@;
}
)"},
    // 3: once, then the rule again after the delay
    {R"(  if (!_done[@i@] && (@cond@)) { _done[@i@]++;
 Cv_Context::restart(@i@,@delay@); traceRule(convIntToStr(@n@),1);
 @act@;
 })",
     R"(  else if (!_done[@i@]) { _done[@i@]++;
 Cv_Context::restart(@i@,@delay@); traceRule(convIntToStr(@n@),1);
 @act@;
 };
)"},
    // 4: every time, resetting the context
    {R"(  if (!_done[@i@] && (@cond@)) { _done[@i@]=0;
 reset(NULL);
 @act@;
 })",
     R"(  else if (!_done[@i@]) { _done[@i@]=0;
 reset(NULL);
 @act@;
 }
)"},
    // 5: once, then every rule again after the delay
    {R"(  if (!_done[@i@] && (@cond@)) { _done[@i@]++;
 Cv_Context::restart(RULES_ALL,@delay@); traceRule(convIntToStr(@n@),1);
 @act@;
 })",
     R"(  else if (!_done[@i@]) { _done[@i@]++;
 Cv_Context::restart(RULES_ALL,@delay@); traceRule(convIntToStr(@n@),1);
 @act@;
 };
)"},
    // 6: once, then the context quits
    {R"(  if (!_done[@i@] && (@cond@)) { _done[@i@]++;
 @act@;
 deactivate(QUIT);
 })",
     R"(  else if (!_done[@i@]) { _done[@i@]++;
 @act@;
 deactivate(QUIT);
 }
)"},
    // 7: once, then the knowledge quits
    {R"(  if (!_done[@i@] && (@cond@)) { _done[@i@]++;
 @act@;
 knowledge->deactivate(QUIT);
 })",
     R"(  else if (!_done[@i@]) { _done[@i@]++;
 @act@;
 knowledge->deactivate(QUIT);
 }
)"},
};
constexpr const char kKnowRuleEnd[] = R"(;
)";

// ---- tables and factories ----
// The context factory's end has one more blank line than kDiagramReturnNull.
constexpr const char kKnowContextFactoryEnd[] = R"(  return NULL;
}


)";

// ---- the knowledge's own code ----
// The user's functions and tic (the head of setUserCode follows).
constexpr const char kKnowSourceAndTic[] = R"(@source@
//**********************************
int @know@_Knw::tic()
{
  Fact* fact = dynamic_cast<Fact*>(gEvent());

  (void) fact;
  return AGAIN;
}

)";
