// The text of the behaviour trees and behaviour attachments (families/behaviour/gen_btrees.cpp):
// the node classes, the trees' table and node factory, the nodes' bodies, an attachment's
// binding line and find accessor, and the attachment's summary.
// Slots: @cls@ a node's class, @word@ its kind's word (BhvLeaf, BhvComposite), @id@ an id.
#pragma once

// A composite's or a leaf's class "<B>_<word>" (the node's variables before its end).
constexpr const char kTreeNodeClass[] = R"(//==================================
class @cls@ : public Cv_@word@
{
  public:
    @cls@(int id): Cv_@word@(id) {}
    ~@cls@() { init(CLEAN, NULL); }

    int  tic() override;
    int  init(int _phase, MData*) override;

    Scenario* scen() { return (Scenario*)scenario; }
    Entity*   ent()  { return (Entity*)entity; }
    Player*   ply()  { return scen()->ply(); }

@variables@};

)";
// A decorator's class "<B>_BhvDeco".
constexpr const char kTreeDecoClass[] = R"(//==================================
class @cls@ : public Cv_BhvDeco
{
  public:
    @cls@(int id): Cv_BhvDeco(id) {}
    ~@cls@() {}

    Scenario* scen() { return (Scenario*)scenario; }
    Entity*   ent()  { return (Entity*)entity; }
    Player*   ply()  { return scen()->ply(); }

};

)";
// A composite's or a leaf's tic (the node's code; @children@ a composite's run of its
// children) and init (the node's init part).
constexpr const char kTreeNodeBodies[] = R"(//**********************************
int @cls@::tic()
{
@source@@children@}

//**********************************
int @cls@::init(int _phase, MData* _mdata)
{
  (void) _phase; (void) _mdata;
@init@  return 0;
}

)";
constexpr const char kTreeCompositeTic[] = R"(  return Cv_BhvComposite::tic();
)";

// The trees' table: head, a row per root and node, end.
constexpr const char kTreeTableHead[] = R"(

//==================================
const BhvTreeTableRow btree_tbl[] = {
)";
constexpr const char kTreeTableRow[] = "\t" R"({1, @id@, "@name@" },
)";
constexpr const char kTreeTableEnd[] = "\t" R"({0, 0, "" }
};

)";
// The node factory: head, a line per node, the mark of its unused id when it has no line, end.
constexpr const char kTreeFactoryHead[] = R"(//**********************************
Cv_BhvNode* createBhvNode(int id)
{
)";
constexpr const char kTreeFactoryLine[] = R"(  if (id == @id@) return new @cls@(@id@);
)";
constexpr const char kTreeFactoryUnused[] = R"(  (void) id;
)";
constexpr const char kTreeFactoryEnd[] = R"(  return NULL;
}

)";

// An attachment's binding in setUserData: its object found in the entity by type and name.
constexpr const char kAttachmentBinding[] = R"(     if (entity) @var@ = (@cls@*) entity->find(@type@, "@name@");
)";
// The find accessor of a model part X (@cap@ X capitalised, @prefix@ the class's prefix).
constexpr const char kAttachmentFindAccessor[] = R"(     inline @prefix@@name@* find@cap@()  { return (@prefix@@name@*) genFindMember(this, @type@, "@literal@"); }
)";

// An attachment's summary: its points, description, exit arrow and end event.
constexpr const char kAttachmentSummary[] = R"(Behavior <@name@> @points@@description@@arrow@@event@
)";
