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

struct PointSetup {
  int type = TT_EPoint;
  const char* scope = nullptr;        // the target's group path
  bool ownedByLogic = true;
  int targetType = 0;                 // 0: a task
  int conditionMode = 15;
  int eventMode = 14;
  const char* filter = nullptr;
};

struct Fixture {
  explicit Fixture(const PointSetup& s) : task(10, 10, "go"), owner(0, 0, "drone") {
    if (s.targetType) task.type = s.targetType;
    task.id = 40;
    if (s.scope) task.setBaseClass(s.scope);
    point = new PointRep(0, 0, s.type, &task);
    point->id = 50;
    point->setName("start", 0);
    if (s.scope) point->setBaseClass(s.scope);
    if (s.ownedByLogic) point->logic = &owner;
    point->trigger.conditionMode = s.conditionMode;
    point->trigger.eventMode = s.eventMode;
    if (s.filter) point->trigger.filter.text = strdup(s.filter);
  }
  ~Fixture() {
    point->target = nullptr;
    delete point;
  }
  TaskRep task;
  TaskRep owner;
  PointRep* point = nullptr;
};

struct Case {
  const char* what;
  PointSetup setup;
  int code;
  std::vector<std::string> present;
  std::vector<std::string> absent;
};

TEST(Points, Emitter) {
  const std::vector<Case> cases = {
      {"entry point condition selector", {}, 7, {"  if (sel_func == 50) return ePntCond_start();\n"}, {}},
      {"exit point uses 'x'", {TT_XPoint}, 7, {"  if (sel_func == 50) return xPntCond_start();\n"}, {}},
      {"members", {}, 8, {"   int ePntCond_start();\n   int ePntValid_start(void*);\n"}, {}},
      {"scoped name A::B", {TT_EPoint, "A::B"}, 8, {"   int ePntCond_A_B_start();\n"}, {}},
      {"table row", {}, 28, {"\t{1, TT_EPoint, 50, \"start\", \"\", TT_Task, 40 },\n"}, {}},
      {"factory case of an owned point", {}, 6,
       {"  if (id == 50) return new drone_PntDef(TT_EPoint, id, TT_Task, 40);\n"}, {}},
      {"no factory case without owner", {TT_EPoint, nullptr, false}, 6, {}, {"PntDef"}},
      {"empty filter: validator returns true", {}, 10,
       {"int drone_PntDef::ePntValid_start(void* param)\n{\n  return true;\n}\n\n"}, {"_event"}},
      {"empty filter: no inline accept case", {}, 68, {}, {"case"}},
      {"a filter: inline accept case", {TT_EPoint, nullptr, true, 0, 15, 14, "return false;\n"}, 68,
       {"     case 50: {\n       Event* _event = (Event*) param;\nreturn false;\n     } break;\n"}, {}},
      {"facts take a Fact", {TT_EPoint, nullptr, true, 0, 15, 16, "return true;\n"}, 69,
       {"       Fact* _fact = (Fact*) param;\n"}, {"Event*"}},
      {"condition body with the default text", {}, 10,
       {"int drone_PntDef::ePntCond_start()\n{\n",
        "// The function must return true to Trigger\n// and false to keep trying\n\nreturn false;\n}\n\n"}, {}},
      {"group line of a scoped point", {TT_EPoint, "A::B"}, 10,
       {"int drone_PntDef::ePntCond_A_B_start()\n", "  drone_Grp_A_B* _group = (drone_Grp_A_B*) group;\n\n"}, {}},
      {"CIGI target without owner: prefix Cgi", {TT_EPoint, nullptr, false, 127}, 10,
       {"int Cgi_PntDef::ePntCond_start()\n"}, {}},
      {"no bodies without an owner prefix", {TT_EPoint, nullptr, false}, 10, {}, {"PntDef"}},
      {"no condition: no selector", {TT_EPoint, nullptr, true, 0, 0}, 7, {}, {"sel_func"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture fx(c.setup);
    const std::string out = emit([&](FILE* f) { genPoint(fx.point, f, c.code); });
    for (const std::string& s : c.present) EXPECT_NE(out.find(s), std::string::npos) << s << "\n---\n" << out;
    for (const std::string& s : c.absent) EXPECT_EQ(out.find(s), std::string::npos) << s << "\n---\n" << out;
  }
}

// A point whose skip flag (wordA, saved with it) is set writes nothing for any code and has no
// summary; cleared, the same point writes for every code.
TEST(Points, SkipFlagWritesNothing) {
  Fixture fx({TT_EPoint, nullptr, true, 0, 15, 14, "return false;\n"});
  const int codes[] = {5, 6, 7, 8, 10, 28, 31, 48, 51, 68, 69, 70, 125, 126, 127};
  for (int skip : {1, 0}) {
    fx.point->wordA = skip;
    for (int code : codes) {
      SCOPED_TRACE(testing::Message() << "skip " << skip << " code " << code);
      const std::string direct = emit([&](FILE* f) { genPoint(fx.point, f, code); });
      EXPECT_EQ(direct.empty(), skip == 1) << direct;
    }
    std::ostringstream summary;
    describePoint(fx.point, summary);
    EXPECT_EQ(summary.str().empty(), skip == 1) << summary.str();
  }
}

TEST(Points, EntityWithoutAttachmentsHasOnlyTheTerminator) {
  EntRep entity(nullptr, TT_Entity, "rover");
  entity.id = 77;
  EXPECT_EQ(emit([&](FILE* f) { genEntityPointTables(&entity, f, 28); }),
            "const PointRow Entity::point_tbl_77[] = {\n\t{0, TT_Void, 0, \"\", \"\", TT_Void, 0}\n};\n\n");
  EXPECT_EQ(emit([&](FILE* f) { genEntityPointTables(&entity, f, 48); }),
            "const PointRow Player::point_tbl_77[] = {\n\t{0, TT_Void, 0, \"\", \"\", TT_Void, 0}\n};\n\n");
  EXPECT_EQ(emit([&](FILE* f) { genEntityPointTables(&entity, f, 27); }),
            "     static const PointRow point_tbl_77[];\n");
  EXPECT_EQ(emit([&](FILE* f) { genEntityPointTables(&entity, f, 30); }),
            "  if (isId(77)) return point_tbl_77;\n");
  EXPECT_EQ(emit([&](FILE* f) { genEntityPointTables(&entity, f, 59); }),
            "     // === Ent(rover) === \n     entity = cvCurrentScenario->findEntity(\"rover\");\n");
}

}  // namespace
