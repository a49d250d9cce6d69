// The fixed text of the points (codegen/families/gen_points.cpp): their rows, factory and selector
// cases, members and bodies, the entities' point tables and bindings, and the feature factory.
#pragma once

// Fills the @...@ slots of these texts and joins the results into C++ source. Several texts are
// half of a block: a head opens a table, function, case or scenario and its end closes it, so they
// must be emitted in that order around their content. The call, declaration and head of a
// condition or filter build the function's name from the same slots, which must get equal values
// or the emitted code does not link.
constexpr const char kPointOwner[] = R"(  @cls@* _owner = (@cls@*) parent;

)";

constexpr const char kPointContextOwner[] = R"(  @owner@_Ctx_@ctx@* _owner = (@owner@_Ctx_@ctx@*) parent;

)";

constexpr const char kPointGroup[] = R"(  @owner@_Grp_@path@* _group = (@owner@_Grp_@path@*) group;

)";

// The leading 1 marks a live row, where kPointTableEnd has 0. Both must keep the same seven values
// in the same order.
constexpr const char kPointRow[] = R"(@tab@{1, @type@, @id@, "@name@", "@group@", @target@, @targetId@ },
)";

constexpr const char kPointFactoryCase[] = R"(  if (id == @id@) return new @owner@_PntDef(@type@, id, @target@, @targetId@);
)";

constexpr const char kPointConditionCall[] = R"(  if (sel_func == @id@) return @kind@PntCond_@name@();
)";

constexpr const char kPointFilterCall[] = R"(  if (sel_func == @id@) return @kind@PntValid_@name@(param);
)";

constexpr const char kPointConditionDecl[] = R"(   int @kind@PntCond_@name@();
)";

constexpr const char kPointFilterDecl[] = R"(   int @kind@PntValid_@name@(void*);
)";

// The function is left open without a return, so the body has to supply one;
// kPointDefaultCondition does so with false.
constexpr const char kPointConditionHead[] = R"(//**********************************
int @owner@_PntDef::@kind@PntCond_@name@()
{
)";

constexpr const char kPointConditionEnd[] = R"(}

)";

constexpr const char kPointFilterHead[] = R"(//**********************************
int @owner@_PntDef::@kind@PntValid_@name@(void* param)
{
)";

// Starts with a line end because kPointFilterAccepts has none after its return.
constexpr const char kPointFilterEnd[] = R"(
}

)";

// The brace gives the case its own scope, so two cases may both declare a local such as _event.
constexpr const char kPointCase[] = R"(     case @id@: {
)";

constexpr const char kPointCaseEnd[] = R"(     } break;
)";

constexpr const char kPointTableDecl[] = R"(     static const PointRow point_tbl_@id@[];
)";

constexpr const char kPointTableHead[] = R"(const PointRow @cls@::point_tbl_@id@[] = {
)";

constexpr const char kPointTableEnd[] = R"(@tab@{0, TT_Void, 0, "", "", TT_Void, 0}
};

)";

constexpr const char kPointTableLookup[] = R"(  if (isId(@id@)) return point_tbl_@id@;
)";

// Overwrites entity, so code that uses this entity must come before the next binding.
constexpr const char kPointBinding[] = R"(     // === Ent(@name@) === 
     entity = cvCurrentScenario->findEntity("@literal@");
)";

constexpr const char kFeatureIncludesHead[] = R"(
)";

constexpr const char kFeatureInclude[] = R"(// #include "@include@.h"  (compiled into the engine)
)";

constexpr const char kFeatureFactoryHead[] = R"(
//==================================
MapFeatureMgr* createFeature(const char* name)
{
)";

constexpr const char kFeatureFactoryCase[] = R"(  if (SAMESTR(name, "@name@")) return genCreateFeature(name);
)";

constexpr const char kFeatureFactoryEnd[] = R"(  return NULL;
}

)";

constexpr const char kPointDefaultCondition[] = R"(// The function must return true to Trigger
// and false to keep trying

return false;
)";

constexpr const char kPointDefaultFilter[] = R"(// Argument is Event* _event or Fact* _fact
// return true to accept or false to ignore.

return true;
)";

// The filter of a point without filter text: every event or fact passes.
constexpr const char kPointFilterAccepts[] = R"(  (void) param; 
  return true;)";

// The cast is unchecked: it fits where param points to an Event, and kPointFactParam where it
// points to a Fact.
constexpr const char kPointEventParam[] = R"(@indent@Event* _event = (Event*) param;
)";

constexpr const char kPointFactParam[] = R"(@indent@Fact* _fact = (Fact*) param;
)";

// The bindings of one scenario's entities in setUserData (codegen/driver/gen_families.cpp).
constexpr const char kScenarioBindingsHead[] = R"(  if (id == @id@) { // === Scn(@name@) ===
)";

constexpr const char kScenarioBindingsEnd[] = R"(  }
)";
