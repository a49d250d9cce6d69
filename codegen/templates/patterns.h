// The batch and pattern families' text: a class "@name@_BatDef" per batch that is on, batch_tbl
// and createBatch; pattern_tbl, the pattern class and createFormation. Slots: @name@ a batch's
// name, @id@ a batch's or formation's id.
#pragma once

// The batches' switch (header, before the engine's includes).
constexpr const char kBatchDefine[] = R"(
#define _BATCH

)";

// After a batch's include part.
constexpr const char kBatchIncludeEnd[] = R"(

)";

// The classes the batches name before the header declares them.
constexpr const char kBatchForward[] = R"(

class Scenario;
class Player;
)";

// A batch's class "@name@_BatDef", around its variables (user code).
constexpr const char kBatchClassHead[] = R"(

//==================================
class @name@_BatDef : public Cv_Batch
{
  public:

    @name@_BatDef() : Cv_Batch(0) { init(INIT, NULL); }
    @name@_BatDef(int id) : Cv_Batch(id) {}
    ~@name@_BatDef() { init(CLEAN, NULL); }

    int  init(int, MData*) override;
    void setScenario(Cv_Scenario*);
    int  cond() override;
    int  tic() override;

  public: 
    Scenario*  scen();
    Player*    ply();

  public:

)";

constexpr const char kBatchClassTail[] = R"(
};

inline Scenario* @name@_BatDef::scen() { return (Scenario*)Cv_Base::scenario; }
inline Player*   @name@_BatDef::ply() { return (Player*)Cv_Base::scenario->player; }
inline void      @name@_BatDef::setScenario(Cv_Scenario* scn) { Cv_Base::scenario = scn; }


)";

// A batch's bodies: init, tic and cond, each around its user code.
constexpr const char kBatchInitHead[] = R"(//**********************************
int @name@_BatDef::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata; 
  setScenario(cvCurrentScenario);

)";

constexpr const char kBatchTicHead[] = R"(  return 0;
}

//**********************************
int @name@_BatDef::tic()
{
)";

constexpr const char kBatchCondHead[] = R"(   return AGAIN;

}

//**********************************
int @name@_BatDef::cond()
{
)";

constexpr const char kBatchCondTail[] = R"(
}

)";

// batch_tbl and pattern_tbl: lead the blank lines before the table, type its rows' type, rows
// a kIdTableRow per batch that is on or per pattern.
constexpr const char kIdTable[] = R"(@lead@//==================================
const @type@ @table@[] = {
@rows@	{0, 0, "" }
};

)";

constexpr const char kIdTableRow[] = R"(	{1, @id@, "@name@" },
)";

// batch_tbl's accessor and createBatch; cases holds a kBatchFactoryCase per batch that is on.
constexpr const char kBatchFactory[] = R"(//**********************************
const BatchTableRow* getBatchTbl() { return batch_tbl; }

//**********************************
Cv_Batch* createBatch(int id)
{
  (void) id; 
@cases@  return NULL;
}

)";

constexpr const char kBatchFactoryCase[] = R"(  if (id == @id@) return new @name@_BatDef(@id@);
)";

// A line end: after a pattern's include part, and each pattern's place in the tables and
// the code file.
constexpr const char kPatternLineEnd[] = R"(
)";

// Each pattern's place in the header (its members write nothing there).
constexpr const char kPatternDeclPlace[] = R"(




)";

// pattern_tbl's accessor, the pattern class and createFormation; cases holds a
// kFormationFactoryCase per formation.
constexpr const char kPatternFactories[] = R"(

//**********************************
const PatternTableRow* getPatternTbl() { return pattern_tbl; }

//==================================
class Cv_GenPattern : public Cv_Pattern
{
  public:
    Cv_GenPattern(int id): Cv_Pattern(id) {}
    Cv_Formation* createFormation(int id) override;
};

//**********************************
Cv_Pattern* createPattern(int id)
{
  return new Cv_GenPattern(id);
}

//**********************************
Cv_Formation* Cv_GenPattern::createFormation(int id)
{
  (void) id; 
@cases@  return NULL;
}

)";

constexpr const char kFormationFactoryCase[] = R"(  if (id == @id@) return new Cv_Formation(@id@);
)";
