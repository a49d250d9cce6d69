// The text that the logic and the knowledge families both write (families/behaviour/
// gen_diagram.cpp): a diagram's tables, factories, point class, init, setUserCode, and the
// manager's table. The kinds' own text is in logics.h and knowledge.h.
// Slots: @diagram@ the diagram's name D, @cls@ its class ("D_Lgk", "D_Knw"), @self@ its own
// accessor ("logk", "know"), @row@ a table's row type, @table@ a table's name, @id@ an id.
#pragma once

// The end of a section's share.
constexpr const char kDiagramEnd[] = "\n";
// The end of a body.
constexpr const char kDiagramClose[] = "}\n\n";
// Two blank lines before a run of classes.
constexpr const char kDiagramGap[] = "\n\n";

constexpr const char kDiagramInclude[] = R"(@include@
)";

// ---- the point class (its elements' condition and filter declarations follow) ----
constexpr const char kDiagramPointClass[] = R"(//==================================
class @diagram@_PntDef : public Cv_Point 
{
  public:
    @diagram@_PntDef(int type, int id, int ptype, int pid);
    ~@diagram@_PntDef() {}

    int sel_func;
    int accept(void*) override;
    int cond() override;

  public: 
   @cls@*   @self@();
   Scenario* scen();
   Entity*   ent();
   Player*   ply();

)";

// ---- tables ----
// A table of elements (@row@ its row type): head, a row per element, end.
constexpr const char kDiagramElementTableHead[] = R"(

//==================================
const @row@ @cls@::@table@[] = {
)";
constexpr const char kDiagramElementRow[] = "\t" R"({1, @id@, "@name@", "@group@" },
)";
constexpr const char kDiagramElementTableEnd[] = "\t" R"({0, 0, "", "" }
};

)";
constexpr const char kDiagramPointTableHead[] = R"(

//==================================
const PointRow @cls@::point_tbl[] = {
)";
constexpr const char kDiagramPointTableEnd[] = "\t" R"({0, TT_Void, 0, "", "", TT_Void, 0}
};

)";

// ---- factories and the point class's bodies ----
// A factory (@owner@ "<class>::", or "" for a global factory): head, a line per object, the
// mark of its unused id when it has no line, end.
constexpr const char kDiagramFactoryHead[] = R"(//**********************************
Cv_@kind@* @owner@create@kind@(int id)
{
)";
constexpr const char kDiagramFactoryLine[] = R"(  if (id == @id@) return new @cls@(@id@);
)";
constexpr const char kDiagramFactoryUnused[] = R"(  (void) id;
)";
constexpr const char kDiagramReturnNull[] = R"(  return NULL;
}

)";
constexpr const char kDiagramPointFactoryHead[] = R"(

//**********************************
Cv_Point* @cls@::createPoint(int type, int id, int ptype, int pid)
{
)";
constexpr const char kDiagramPointFactoryEnd[] = R"(  (void) type; (void) id; (void) ptype; (void) pid;
  return NULL;
}

)";
// The point class's constructor and the head of its condition selector.
constexpr const char kDiagramPointCtor[] = R"(//**********************************
@diagram@_PntDef::@diagram@_PntDef(int type, int id, int ptype, int pid) :
    Cv_Point(type, id, ptype, pid),
    sel_func(id)
{
}

//**********************************
int @diagram@_PntDef::cond()
{
)";
constexpr const char kDiagramPointAcceptHead[] = R"(//**********************************
int @diagram@_PntDef::accept(void* param)
{
  (void) param;
)";
constexpr const char kDiagramReturnFalse[] = R"(  return false;
}

)";
constexpr const char kDiagramReturnTrue[] = R"(  return true;
}

)";

// ---- code ----
// The head of an init with its unused parameters marked (the user's init and
// kDiagramReturnZero follow).
constexpr const char kDiagramInitHead[] = R"(//**********************************
int @cls@::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata;
)";
constexpr const char kDiagramReturnZero[] = R"(  return 0;
}

)";
// setUserCode: the head, the ids of the entity and attachment that run it (marked used, for
// attachments without an init text), a block per attachment with an init text (its code,
// then @pad@ before the brace that ends it), the end (kDiagramClose).
constexpr const char kDiagramUserCodeHead[] = R"(//**********************************
void @cls@::setUserCode()
{
)";
constexpr const char kDiagramUserCodeIds[] = R"(  if (!entity || !bhv) return;
  int _id = entity->getId(); 
  int _bid = bhv->id; 
  if (entity->copied) _id = entity->copied; 
  if (genCopiedId(bhv)) _bid = genCopiedId(bhv); 
  (void) _id; (void) _bid;
)";
constexpr const char kDiagramUserCodeBlock[] = R"(  if (_id == @entity@ && _bid == @attachment@) {
@init@@pad@}
)";

// ---- the manager's table of its diagrams ----
constexpr const char kDiagramTableHead[] = R"(



//==================================
const @row@ @table@[] = {
)";
constexpr const char kDiagramTableRow[] = "\t" R"({1, @id@, "@name@" },
)";
constexpr const char kDiagramTableEnd[] = "\t" R"({0, 0, "" }
};

)";
