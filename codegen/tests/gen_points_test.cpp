// Points in generated code and the point tables of an entity.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "behaviour/task.h"
#include "codegen/families/gen_points.h"
#include "codegen/tests/support/gen_test_env.h"
#include "core/type_codes.h"
#include "database/entity.h"
#include "dbobj/point_rep.h"

namespace {

using gentest::emit;

// Checks the text that genPoint and genEntityPointTables print for points, one GenSection at a
// time. A PointSetup describes a point, Fixture builds it with a task as target and a second task
// as possible owner, and emit hands back what the generator printed to its FILE* as a string. The
// emitter cases search that string for fragments, the skip test asks whether it is empty and
// whether two call routes agree, and the entity test compares whole texts. The cases fill
// PointSetup by position, so a field inserted before the last one shifts the values of existing
// cases.
struct PointSetup {
  int type = TT_EPoint;
  const char* scope = nullptr;        // the target's group path
  // True makes the task "drone" the point's logic, and its name becomes the prefix in
  // drone_PntDef.
  bool ownedByLogic = true;
  int targetType = 0;                 // 0: a task
  int conditionMode = 15;
  // Selects the parameter type of the accept code: 14 gives Event* _event, 16 gives Fact* _fact in
  // the cases below.
  int eventMode = 14;
  // Null leaves the filter text as the point's constructor set it.
  const char* filter = nullptr;
};

// The ids 40 (target) and 50 (point) are fixed because the expected texts spell them out, as in
// the row {1, TT_EPoint, 50, "start", "", TT_Task, 40 }.
struct Fixture {
  explicit Fixture(const PointSetup& s) : task(10, 10, "go"), owner(0, 0, "drone") {
    // Runs before the point is built, so the PointRep constructor already receives a target of the
    // final type.
    if (s.targetType) task.type = s.targetType;
    task.id = 40;
    if (s.scope) task.setBaseClass(s.scope);
    point = new PointRep(0, 0, s.type, &task);
    point->id = 50;
    point->setName("start", 0);
    // Target and point get the same path; "A::B" then shows up as A_B in ePntCond_A_B_start and
    // drone_Grp_A_B.
    if (s.scope) point->setBaseClass(s.scope);
    if (s.ownedByLogic) point->logic = &owner;
    point->trigger.conditionMode = s.conditionMode;
    point->trigger.eventMode = s.eventMode;
    // The trigger holds a char* of its own on the heap, never the literal of the case table.
    if (s.filter) point->trigger.filter.text = strdup(s.filter);
  }
  // Clears the target first so that the point's destructor finds no task there. The body runs
  // before the members are destroyed, so task and owner are both still alive during the delete.
  ~Fixture() {
    point->target = nullptr;
    delete point;
  }
  TaskRep task;
  TaskRep owner;
  PointRep* point = nullptr;
};

// One emitter check: each text in present must occur in the output and none in absent may. A case
// with an empty present list also passes when the section prints nothing.
struct Case {
  const char* what;
  PointSetup setup;
  GenSection code;
  std::vector<std::string> present;
  std::vector<std::string> absent;
};

TEST(Points, Emitter) {
  const std::vector<Case> cases = {
      {"entry point condition selector", {}, GenSection::PointConditionCalls, {"  if (sel_func == 50) return ePntCond_start();\n"}, {}},
      {"exit point uses 'x'", {TT_XPoint}, GenSection::PointConditionCalls, {"  if (sel_func == 50) return xPntCond_start();\n"}, {}},
      {"members", {}, GenSection::PointMethodDecl, {"   int ePntCond_start();\n   int ePntValid_start(void*);\n"}, {}},
      {"scoped name A::B", {TT_EPoint, "A::B"}, GenSection::PointMethodDecl, {"   int ePntCond_A_B_start();\n"}, {}},
      {"table row", {}, GenSection::EntityPointTable, {"\t{1, TT_EPoint, 50, \"start\", \"\", TT_Task, 40 },\n"}, {}},
      {"factory case of an owned point", {}, GenSection::PointFactory,
       {"  if (id == 50) return new drone_PntDef(TT_EPoint, id, TT_Task, 40);\n"}, {}},
      {"no factory case without owner", {TT_EPoint, nullptr, false}, GenSection::PointFactory, {}, {"PntDef"}},
      {"empty filter: validator returns true", {}, GenSection::PointMethodBodies,
       {"int drone_PntDef::ePntValid_start(void* param)\n{\n  (void) param; \n  return true;\n}\n\n"}, {"_event"}},
      {"empty filter: no inline accept case", {}, GenSection::EntityPointFilters, {}, {"case"}},
      {"a filter: inline accept case", {TT_EPoint, nullptr, true, 0, 15, 14, "return false;\n"}, GenSection::EntityPointFilters,
       {"     case 50: {\n       Event* _event = (Event*) param;\nreturn false;\n     } break;\n"}, {}},
      {"facts take a Fact", {TT_EPoint, nullptr, true, 0, 15, 16, "return true;\n"}, GenSection::PlayerPointFilters,
       {"       Fact* _fact = (Fact*) param;\n"}, {"Event*"}},
      {"condition body with the default text", {}, GenSection::PointMethodBodies,
       {"int drone_PntDef::ePntCond_start()\n{\n",
        "// The function must return true to Trigger\n// and false to keep trying\n\nreturn false;\n}\n\n"}, {}},
      {"group line of a scoped point", {TT_EPoint, "A::B"}, GenSection::PointMethodBodies,
       {"int drone_PntDef::ePntCond_A_B_start()\n", "  drone_Grp_A_B* _group = (drone_Grp_A_B*) group;\n\n"}, {}},
      {"CIGI target without owner: prefix Cgi", {TT_EPoint, nullptr, false, 127}, GenSection::PointMethodBodies,
       {"int Cgi_PntDef::ePntCond_start()\n"}, {}},
      {"no bodies without an owner prefix", {TT_EPoint, nullptr, false}, GenSection::PointMethodBodies, {}, {"PntDef"}},
      {"no condition: no selector", {TT_EPoint, nullptr, true, 0, 0}, GenSection::PointConditionCalls, {}, {"sel_func"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new point for each case, so no setting carries over to the next one.
    Fixture fx(c.setup);
    const std::string out = emit([&](FILE* f) { genPoint(fx.point, f, c.code); });
    // A substring search, so text around the fragment does not matter; the message shows the
    // fragment and then the whole output.
    for (const std::string& s : c.present) EXPECT_NE(out.find(s), std::string::npos) << s << "\n---\n" << out;
    for (const std::string& s : c.absent) EXPECT_EQ(out.find(s), std::string::npos) << s << "\n---\n" << out;
  }
}

// A point whose skip flag (wordA, saved with it) is set writes nothing for any section and has
// no summary; cleared, the same point writes for every section, the same text whether called by
// name or by the code the other families and the design objects pass.
TEST(Points, SkipFlagWritesNothing) {
  // Owner and filter are both set so that the sections have something to write when the flag is
  // cleared: without an owner the factory case is left out, without a filter the accept case is.
  Fixture fx({TT_EPoint, nullptr, true, 0, 15, 14, "return false;\n"});
  const GenSection sections[] = {
      GenSection::PointRows,           GenSection::PointFactory,          GenSection::PointConditionCalls,
      GenSection::PointMethodDecl,     GenSection::PointMethodBodies,     GenSection::EntityPointTable,
      GenSection::EntityPointConditions, GenSection::PlayerPointTable,    GenSection::PlayerPointConditions,
      GenSection::EntityPointFilters,  GenSection::PlayerPointFilters,    GenSection::PointFilterCalls,
      GenSection::CigiPointTable,      GenSection::CigiPointConditions,   GenSection::CigiPointFilters};
  // The same point goes through both passes, set first and cleared second, which also shows that
  // the flag is read at each call and not remembered.
  for (int skip : {1, 0}) {
    fx.point->wordA = skip;
    for (GenSection section : sections) {
      SCOPED_TRACE(testing::Message() << "skip " << skip << " code " << genCode(section));
      const std::string direct = emit([&](FILE* f) { genPoint(fx.point, f, section); });
      // Checks both directions: skip 1 demands an empty text, skip 0 a non-empty one.
      EXPECT_EQ(direct.empty(), skip == 1) << direct;
      // The same through the design object's own generate, which passes the section's code.
      EXPECT_EQ(emit([&](FILE* f) { fx.point->generate(f, genCode(section)); }), direct);
    }
    std::ostringstream summary;
    describePoint(fx.point, summary);
    EXPECT_EQ(summary.str().empty(), skip == 1) << summary.str();
  }
}

TEST(Points, EntityWithoutAttachmentsHasOnlyTheTerminator) {
  EntRep entity(nullptr, TT_Entity, "rover");
  // The id ends up in the table's name and in the lookup, as point_tbl_77 and isId(77).
  entity.id = 77;
  // The row that starts with 0 ends the table; a real row starts with 1, as in the "table row"
  // case above.
  EXPECT_EQ(emit([&](FILE* f) { genEntityPointTables(&entity, f, GenSection::EntityPointTable); }),
            "const PointRow Entity::point_tbl_77[] = {\n\t{0, TT_Void, 0, \"\", \"\", TT_Void, 0}\n};\n\n");
  EXPECT_EQ(emit([&](FILE* f) { genEntityPointTables(&entity, f, GenSection::PlayerPointTable); }),
            "const PointRow Player::point_tbl_77[] = {\n\t{0, TT_Void, 0, \"\", \"\", TT_Void, 0}\n};\n\n");
  EXPECT_EQ(emit([&](FILE* f) { genEntityPointTables(&entity, f, GenSection::EntityPointTableDecl); }),
            "     static const PointRow point_tbl_77[];\n");
  EXPECT_EQ(emit([&](FILE* f) { genEntityPointTables(&entity, f, GenSection::EntityPointTableLookup); }),
            "  if (isId(77)) return point_tbl_77;\n");
  // The binding looks the entity up by its name "rover", so the id 77 does not appear here.
  EXPECT_EQ(emit([&](FILE* f) { genEntityPointTables(&entity, f, GenSection::SetUserDataBindings); }),
            "     // === Ent(rover) === \n     entity = cvCurrentScenario->findEntity(\"rover\");\n");
}

}  // namespace
