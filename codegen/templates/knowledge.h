// The text of the knowledge family (families/behaviour/gen_knowledge.cpp): the knowledge
// manager's table and factory, a knowledge's class and point class, its tables and factories,
// and its context classes with their rules.
// Slots: @know@ the knowledge's name K, @ctx@ a context's name C, @id@ an id, @rules@ a count.
#pragma once

// The end of a section's share, and of a body.
constexpr const char kKnowEnd[] = "\n";
constexpr const char kKnowClose[] = "}\n\n";
// Two blank lines before a run of classes.
constexpr const char kKnowGap[] = "\n\n";

constexpr const char kKnowInclude[] = R"(@include@
)";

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

// ---- the point class (its contexts' condition and filter declarations in between) ----
constexpr const char kKnowPointClassHead[] = R"(


//==================================
class @know@_PntDef : public Cv_Point 
{
  public:
    @know@_PntDef(int type, int id, int ptype, int pid);
    ~@know@_PntDef() {}

    int sel_func;
    int accept(void*) override;
    int cond() override;

  public: 
   @know@_Knw*   know();
   Scenario* scen();
   Entity*   ent();
   Player*   ply();

)";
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
constexpr const char kKnowPointTableHead[] = R"(

//==================================
const PointRow @know@_Knw::point_tbl[] = {
)";
constexpr const char kKnowPointTableEnd[] = "\t" R"({0, TT_Void, 0, "", "", TT_Void, 0}
};

)";
constexpr const char kKnowContextTableHead[] = R"(

//==================================
const ContextTableRow @know@_Knw::context_tbl[] = {
)";
constexpr const char kKnowContextRow[] = "\t" R"({1, @id@, "@name@", "@group@" },
)";
constexpr const char kKnowContextTableEnd[] = "\t" R"({0, 0, "", "" }
};

)";
constexpr const char kKnowPointFactoryHead[] = R"(

//**********************************
Cv_Point* @know@_Knw::createPoint(int type, int id, int ptype, int pid)
{
)";
constexpr const char kKnowPointFactoryEnd[] = R"(  (void) type; (void) id; (void) ptype; (void) pid;
  return NULL;
}

)";
// The point class's constructor and the head of its condition selector.
constexpr const char kKnowPointCtor[] = R"(//**********************************
@know@_PntDef::@know@_PntDef(int type, int id, int ptype, int pid) :
    Cv_Point(type, id, ptype, pid),
    sel_func(id)
{
}

//**********************************
int @know@_PntDef::cond()
{
)";
constexpr const char kKnowReturnFalse[] = R"(  return false;
}

)";
constexpr const char kKnowPointAcceptHead[] = R"(//**********************************
int @know@_PntDef::accept(void* param)
{
  (void) param;
)";
constexpr const char kKnowReturnTrue[] = R"(  return true;
}

)";
// A factory (@owner@ "<class>::", or "" for a global factory): head, a line per object, the
// mark of its unused id when it has no line, end.
constexpr const char kKnowFactoryHead[] = R"(//**********************************
Cv_@kind@* @owner@create@kind@(int id)
{
)";
constexpr const char kKnowFactoryLine[] = R"(  if (id == @id@) return new @cls@(@id@);
)";
constexpr const char kKnowFactoryUnused[] = R"(  (void) id;
)";
constexpr const char kKnowReturnNull[] = R"(  return NULL;
}

)";
// The context factory's end has one more blank line.
constexpr const char kKnowContextFactoryEnd[] = R"(  return NULL;
}


)";

// ---- the knowledge's own code ----
// The init's head (the user's init and kKnowReturnZero follow).
constexpr const char kKnowInitHead[] = R"(//**********************************
int @know@_Knw::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata;
)";
constexpr const char kKnowReturnZero[] = R"(  return 0;
}

)";
// The user's functions, tic and the head of setUserCode.
constexpr const char kKnowSourceAndTic[] = R"(@source@
//**********************************
int @know@_Knw::tic()
{
  Fact* fact = dynamic_cast<Fact*>(gEvent());

  (void) fact;
  return AGAIN;
}

//**********************************
void @know@_Knw::setUserCode()
{
)";
// setUserCode: the ids of the entity and attachment that run it (marked used, for attachments
// without an init text), and a block per attachment with an init text (kKnowClose ends it).
constexpr const char kKnowUserCodeIds[] = R"(  if (!entity || !bhv) return;
  int _id = entity->getId(); 
  int _bid = bhv->id; 
  if (entity->copied) _id = entity->copied; 
  if (genCopiedId(bhv)) _bid = genCopiedId(bhv); 
  (void) _id; (void) _bid;
)";
constexpr const char kKnowUserCodeBlock[] = R"(  if (_id == @entity@ && _bid == @attachment@) {
@init@    }
)";

// ---- the knowledge manager ----
constexpr const char kKnowTableHead[] = R"(



//==================================
const KnowledgeTableRow knowledge_tbl[] = {
)";
constexpr const char kKnowTableRow[] = "\t" R"({1, @id@, "@name@" },
)";
constexpr const char kKnowTableEnd[] = "\t" R"({0, 0, "" }
};

)";
