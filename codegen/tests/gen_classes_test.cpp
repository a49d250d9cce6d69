// User classes in generated code: the classes derived from Entity and Player, the bodies of
// every class's init, draw, tic and react with their per-scenario switches, the routines with
// routine_tbl and createPlanPoint, the family's checks, and the sample's routines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "behaviour/routine.h"
#include "behaviour/user_class.h"
#include "codegen/codegen.h"
#include "codegen/families/gen_patterns.h"
#include "codegen/driver/gen_program.h"
#include "codegen/tests/support/gen_test_env.h"
#include "codegen/tests/support/golden.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/preferences.h"
#include "database/entity.h"
#include "database/scenario.h"
#include "models/batch.h"
#include "models/pattern.h"
#include "navigation/mesh_grid.h"
#include "navigation/mesh_mgr.h"
#include "navigation/mesh_wind_parts.h"
#include "navigation/wind_mgr.h"
#include "navigation/wind_zone.h"
#include "platform/environment.h"

namespace {

using gentest::dataDir;
using gentest::setUpProcess;
using gentest::matchesGolden;
using gentest::withToken;
using gentest::count;

// The body of a generated function: from its head to the next separator line.
std::string body(const std::string& text, const std::string& head) {
  const size_t at = text.find(head);
  if (at == std::string::npos) return "";
  const size_t end = text.find("//**********************************\n", at);
  return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

class GenClasses : public ::testing::Test {
 public:
  void load(const std::string& folder) {
    setUpProcess();
    std::string why;
    ASSERT_EQ(genLoadDatabase(db, folder.c_str(), &why), 1) << why;
  }
  GenTexts generate(std::vector<std::string>* lines = nullptr) {
    GenOptions options;
    options.name = db.options.targetName;
    GenTexts t;
    std::vector<std::string> problems;
    EXPECT_EQ(genSources(db, options, t, problems), 1) << (problems.empty() ? "" : problems[0]);
    if (lines) *lines = problems;
    return t;
  }
  UserClassSet* set() { return dynamic_cast<UserClassSet*>(db.userClasses); }
  UserClass* cls(int type, const char* name) {
    return dynamic_cast<UserClass*>(set()->findByName(type, name));
  }
  ScnRep* scenario(const char* name) {
    for (int i = 0; i < db.scenarios.nbElem(); i++)
      if (std::string(db.scenarios.get(i)->name) == name) return db.scenarios.get(i);
    return nullptr;
  }
  EntRep* entity(ScnRep* s, const char* name) {
    for (int i = 0; i < s->entityCount(); i++)
      if (std::string(s->entity(i)->name) == name) return s->entity(i);
    return nullptr;
  }
  Database db;
};

void expectHas(const std::string& text, const std::string& piece) {
  EXPECT_EQ(count(text, piece), 1u) << "expected once:\n" << piece;
}

std::string caseLine(const char* indent, int id, const char* name) {
  return std::string(indent) + "case " + std::to_string(id) + ": {  // ****************************** " + name +
         " ******************************\n";
}

// The fixture with Rover1 (from Entity), Rover2 (from Rover1), Pilot (from Player), the routines
// Hop (Rover1) and Look (Pilot), the rover on Rover2 in Basic and the scout on Rover1 in Second.
TEST_F(GenClasses, DerivedClassesAndTheirBodies) {
  load(dataDir() + "/gen_classes");
  const GenTexts t = generate();
  ScnRep* basic = scenario("Basic");
  ScnRep* second = scenario("Second");
  ASSERT_TRUE(basic && second);
  EntRep* rover = entity(basic, "rover");
  EntRep* scout = entity(second, "scout");
  ASSERT_TRUE(rover && scout);

  // Forward declarations, then the classes after Entity with the constructors of their kind.
  expectHas(t.header, "\nclass Rover1;\nclass Rover2;\nclass Pilot;\n");
  expectHas(t.header,
            "//==================================\nclass Rover2 : public Rover1\n{\n  public: \n"
            "     Rover2(const char* cat): Rover1(cat) { init(); reset(); }\n"
            "     Rover2(const char* cat, WCoord& pos, const char* name=NULL): Rover1(cat, pos, name) { init(); reset(); }\n"
            "     Rover2(Cv_Entity* base): Rover1(base) { init(); reset(); }\n"
            "     Rover2(Cv_Entity* base, WCoord& pos, const char* name=NULL): Rover1(base, pos, name) { init(); reset(); }\n"
            "     Rover2(int type, int id): Rover1(type, id) { init(); }\n\n"
            "  public:\n     int init(int _phase, MData*) override;\n     void draw() override;\n"
            "     int  tic() override;\n     int react(Event*) override;\n\n     Rover2*   ent();\n\n");
  expectHas(t.header,
            "//==================================\nclass Pilot : public Player\n{\n  public: \n"
            "     Pilot(int type, int id): Player(type, id) { init(); }\n\n");
  EXPECT_EQ(count(t.header, "Pilot(const char*"), 0u);
  expectHas(t.header, "inline Pilot*   Pilot::ply()  { return this; }\n\n");
  expectHas(t.header, "inline void Rover2::init() { init(_INIT,gEvent()); } // call Rover2 INIT only\n"
                      "inline void Rover2::reset() { init(RESET,gEvent()); } // call before parent RESET\n\n");
  // Classes come after Entity, routines after Scenario and before Player.
  EXPECT_LT(t.header.find("class Entity : public Cv_Entity"), t.header.find("class Rover1 : public Entity"));
  EXPECT_LT(t.header.find("class Hop_Rtn : public Cv_PlanPoint"), t.header.find("class Player : public Cv_Entity"));

  // A derived class calls its parent first and maps _INIT; a root class does neither.
  expectHas(t.code, "int Rover2::init(int _phase, MData* _mdata)\n{\n  (void) _phase; (void) _mdata; \n"
                    "  if (_phase != _INIT) Rover1::init(_phase, _mdata);\n  if (_phase == _INIT) _phase = INIT; \n\n");
  expectHas(t.code, "void Rover2::draw()\n{\n  Rover1::draw();\n\n  //Rover2 specific 3D code\n");
  expectHas(t.code, "int Rover2::tic()\n{\n  Rover1::tic();\n\n");
  expectHas(t.code, "int Rover2::react(Event* _event)\n{\n  (void) _event; \n  Rover1::react(_event);\n\n");
  expectHas(t.code, "void Pilot::draw()\n{\n  Player::draw();\n\n");
  const std::string entityInit = body(t.code, "int Entity::init(int _phase, MData* _mdata)\n");
  EXPECT_EQ(count(entityInit, "_INIT"), 0u) << entityInit;
  EXPECT_EQ(count(body(t.code, "int Entity::tic()\n"), "::tic();"), 0u);

  // Every function has one outer case per scenario; the rover's cases sit in Rover2's
  // functions only, but not in its draw (its draw code is empty); the scout's draw in Rover1's.
  for (const char* head : {"int Rover1::init(", "void Rover1::draw()", "int Rover1::tic()", "int Rover1::react(",
                           "int Entity::init(", "void Entity::draw()", "int Player::tic()", "int Pilot::react("}) {
    const std::string b = body(t.code, head);
    EXPECT_EQ(count(b, caseLine("     ", basic->id, "Basic")), 1u) << b;
    EXPECT_EQ(count(b, caseLine("     ", second->id, "Second")), 1u) << b;
  }
  const std::string roverCase = caseLine("       ", rover->id, "rover");
  EXPECT_EQ(count(body(t.code, "int Rover2::init("), roverCase), 1u);
  EXPECT_EQ(count(body(t.code, "int Rover2::tic()"), roverCase), 1u);
  EXPECT_EQ(count(body(t.code, "int Rover2::react("), roverCase), 1u);
  EXPECT_EQ(count(body(t.code, "void Rover2::draw()"), roverCase), 0u);
  EXPECT_EQ(count(body(t.code, "int Rover1::init("), roverCase), 0u);
  expectHas(body(t.code, "void Rover1::draw()"),
            caseLine("       ", scout->id, "scout") + "  // the scout's drawing\n       } break;\n");
  // The player of Second is built on Pilot: its case is in Pilot's functions only.
  const std::string playerCase = caseLine("       ", second->player.id, "Second_player");
  EXPECT_EQ(count(body(t.code, "int Pilot::init("), playerCase), 1u);
  EXPECT_EQ(count(body(t.code, "int Player::init("), playerCase), 0u);
  // The class's init part, then the object's own init code in its case.
  const std::string r2 = body(t.code, "int Rover2::init(");
  EXPECT_LT(r2.find("Rover2 class init"), r2.find("rover init")) << r2;

  // Routines: the table and factory (entity classes first, then player classes), the classes.
  RoutineRep* hop = cls(TT_EntCode, "Rover1")->routines->findRoutine("Hop");
  RoutineRep* look = cls(TT_PlyCode, "Pilot")->routines->findRoutine("Look");
  ASSERT_TRUE(hop && look);
  const std::string H = std::to_string(hop->id), L = std::to_string(look->id);
  expectHas(t.intf, "RoutineTbl routine_tbl[] = {\n\t{1, " + H + ", \"Hop\", \"Rover1\" },\n\t{1, " + L +
                        ", \"Look\", \"Pilot\" },\n\t{0, 0, \"\", \"\" }\n};\n");
  expectHas(t.intf, "Cv_PlanPoint* createPlanPoint(int id, Cv_Entity* owner)\n{\n  if (id == " + H +
                        ") return new Hop_Rtn(" + H + ", owner);\n  if (id == " + L + ") return new Look_Rtn(" + L +
                        ", owner);\n  return NULL;\n}\n");
  expectHas(t.intf, "   table.createPlanPoint = createPlanPoint; \n");
  expectHas(t.header, "inline Rover1* Hop_Rtn::ent()  { return (Rover1*) entity; }\n");
  expectHas(t.code, "Hop_Rtn::Hop_Rtn(int lid, Cv_Entity* parent) : Cv_PlanPoint(lid)\n{\n"
                    "   entity = (Rover1*) parent;\n   scenario = entity->scenario;\n}\n");
  expectHas(t.code, "void Hop_Rtn::setDefault()\n{\n   setHops((int)2); \n}\n");
  // A routine with an empty data text declares the default speed, with its accessors.
  expectHas(t.header, "   float speed;  //&&  DEF[] UNIT[m/s]\n");
  expectHas(t.header, "inline void Look_Rtn::setSpeed(float _data) { speed = _data; }\n");
  expectHas(t.code, "   _data = intfc->getValue(\"speed\"); if (GOTSTR(_data)) setSpeed(atof(_data)); \n");
}

// The three files of the classes fixture equal their goldens (the folders of this machine as
// tokens).
TEST_F(GenClasses, FixtureFilesEqualTheGoldens) {
  load(dataDir() + "/gen_classes");
  const GenTexts t = generate();
  auto tokens = [&](const std::string& text) { return gentest::withFolderTokens(text, db.folder); };
  EXPECT_TRUE(matchesGolden("outputs/gen_classes/gen_classes_hdr.h", tokens(t.header)));
  EXPECT_TRUE(matchesGolden("outputs/gen_classes/gen_classes_intf.cpp", tokens(t.intf)));
  EXPECT_TRUE(matchesGolden("outputs/gen_classes/gen_classes_code.cpp", tokens(t.code)));
}

// Basic's meshes (Ground material, Near proximity, Mine user), its two wind areas and tube;
// Second without meshes or roads.
TEST_F(GenClasses, MeshesWindsAndRoads) {
  load(dataDir() + "/gen_classes");
  const GenTexts t = generate();
  MeshMgr* meshes = scenarioMeshes(scenario("Basic"));
  WindMgr* winds = scenarioWinds(scenario("Basic"));
  ASSERT_TRUE(meshes && winds);
  ASSERT_EQ(meshes->countMeshes(), 3);
  // Every mesh gets its cost function and extern; an empty cost code the default template.
  for (const char* m : {"Ground", "Near", "Mine"}) {
    const std::string f = std::string("Basic_") + m + "CostFunc";
    expectHas(t.header, "extern int " + f + "(TagNode*, TagNode*, Cv_Entity*);\n");
    expectHas(t.code, "\n//==================================\nint " + f +
                          "(TagNode* f, TagNode* t, Cv_Entity* ent)\n{\n  (void) f; (void) t; (void) ent; \n");
  }
  expectHas(t.code, "{\n  (void) f; (void) t; (void) ent; \n  if (t->x > 200 && t->x < 300 && t->y > 200 && t->y < 300) "
                    "return 1000;\n  return isDiagonal(f, t) ? 14 : 10;\n\n}\n\n");
  EXPECT_EQ(count(t.code, std::string("{\n  (void) f; (void) t; (void) ent; \n") + MeshRep::defaultCostCode() +
                              "\n}\n\n"),
            2u);
  // Only the material mesh installs its cost function; each factory builds its own kind.
  const int ground = meshes->findByName("Ground")->id, near = meshes->findByName("Near")->id,
            mine = meshes->findByName("Mine")->id;
  expectHas(body(t.intf, "Cv_MshMatl* createMshMatl("),
            "   if (mesh_db->id == " + std::to_string(ground) + ") {\n      mesh = new Cv_MshMatl(mesh_db);\n"
            "      mesh->setMoveCostFunc(Basic_GroundCostFunc);\n      mesh->db->setRuntimeOwner(mesh);\n   }\n");
  expectHas(body(t.intf, "Cv_MshProx* createMshProx("),
            "   if (mesh_db->id == " + std::to_string(near) + ") {\n      mesh = new Cv_MshProx(mesh_db);\n"
            "      mesh->db->setRuntimeOwner(mesh);\n   }\n");
  expectHas(body(t.intf, "Cv_MshUser* createMshUser("),
            "   if (mesh_db->id == " + std::to_string(mine) + ") {\n      mesh = new Cv_MshUser(mesh_db);\n"
            "      mesh->db->setRuntimeOwner(mesh);\n   }\n");
  EXPECT_EQ(count(t.intf, "setMoveCostFunc("), 1u);
  // Both wind factories test every zone, areas first.
  std::string areas, tubes;
  std::vector<int> ids;
  for (int i = 0; i < winds->areas.nbElem(); i++) ids.push_back(winds->areas.get(i)->id);
  for (int i = 0; i < winds->tubes.nbElem(); i++) ids.push_back(winds->tubes.get(i)->id);
  ASSERT_EQ(ids.size(), 3u);
  for (int id : ids) {
    const std::string I = std::to_string(id);
    areas += "   if (wind_db->id == " + I + ") {\n      wind = new Cv_WindArea(" + I + ", wind_db);\n   }\n";
    tubes += "   if (wind_db->id == " + I + ") {\n      wind = new Cv_WindTube(" + I + ", wind_db);\n   }\n";
  }
  expectHas(t.intf, "   Cv_WindArea* wind= NULL;\n" + areas + "   return wind;\n");
  expectHas(t.intf, "   Cv_WindTube* wind= NULL;\n" + tubes + "   return wind;\n");
  // Every scenario gets its road cost function (the template without roads) and installs it.
  for (const char* S : {"Basic", "Second"}) {
    const std::string f = std::string(S) + "_RoadCostFunc";
    expectHas(t.header, "extern void " + f + "(RoadData*, RdNavType);\n");
    expectHas(t.code, "\n//==================================\nvoid " + f + "(RoadData* n, RdNavType mode)\n{\n"
                      "// This function is called with arguments:\n// (RoadData* n, RdNavType mode) // see cv_roads.h\n");

    expectHas(t.code, "        // road cost function setting\n        Cv_Scenario::roads.setRoadCostFunc(" + f + ");\n");
  }
  EXPECT_EQ(count(t.code, "   if (mode == NV_Shorter)  n->cost = n->dist;\n"), 2u);
}

// Batches A and B with B's arrow to A (B's class first), Off switched off (nothing of it); the
// pattern Wedge with its two formations (the search path writes nothing).
TEST_F(GenClasses, BatchesAndPatterns) {
  load(dataDir() + "/gen_classes");
  const GenTexts t = generate();
  auto* batches = dynamic_cast<BatchList*>(db.batches);
  auto* patterns = dynamic_cast<PatternList*>(db.patterns);
  ASSERT_TRUE(batches && patterns);
  int a = 0, b = 0;
  for (int i = 0; i < batches->count(); i++) {
    if (std::string(batches->at(i)->name) == "A") a = batches->at(i)->id;
    if (std::string(batches->at(i)->name) == "B") b = batches->at(i)->id;
  }
  ASSERT_TRUE(a && b);
  const std::string A = std::to_string(a), B = std::to_string(b);
  EXPECT_EQ(count(t.header, "\n#define _BATCH\n\n"), 2u);
  EXPECT_LT(t.header.find("class B_BatDef : public Cv_Batch"), t.header.find("class A_BatDef : public Cv_Batch"));
  expectHas(t.header, "\n\n//==================================\nclass A_BatDef : public Cv_Batch\n{\n  public:\n\n"
                      "    A_BatDef() : Cv_Batch(0) { init(INIT, NULL); }\n    A_BatDef(int id) : Cv_Batch(id) {}\n"
                      "    ~A_BatDef() { init(CLEAN, NULL); }\n\n");
  expectHas(t.header, "inline void      A_BatDef::setScenario(Cv_Scenario* scn) { Cv_Base::scenario = scn; }\n");
  for (const std::string& text : {t.header, t.intf, t.code}) EXPECT_EQ(count(text, "Off_BatDef"), 0u);
  expectHas(t.intf, "const BatchTableRow batch_tbl[] = {\n\t{1, " + A + ", \"A\" },\n\t{1, " + B +
                        ", \"B\" },\n\t{0, 0, \"\" }\n};\n");
  expectHas(t.intf, "Cv_Batch* createBatch(int id)\n{\n  (void) id; \n  if (id == " + A + ") return new A_BatDef(" + A +
                        ");\n  if (id == " + B + ") return new B_BatDef(" + B + ");\n  return NULL;\n}\n");
  expectHas(t.code, "int A_BatDef::init(int _phase, MData* _mdata)\n{\n  (void) _phase; (void) _mdata; \n"
                    "  setScenario(cvCurrentScenario);\n\n// Callback part\n");
  expectHas(t.code, "int B_BatDef::cond()\n{\n  static int calls = 0;\n");
  PatternRep* wedge = patterns->findByName("Wedge");
  ASSERT_NE(wedge, nullptr);
  std::string formations;
  for (int i = 0; i < wedge->formations.count(); i++) {
    const std::string F = std::to_string(wedge->formations.at(i)->id);
    formations += "  if (id == " + F + ") return new Cv_Formation(" + F + ");\n";
  }
  expectHas(t.intf, "const PatternTableRow pattern_tbl[] = {\n\t{1, " + std::to_string(wedge->id) +
                        ", \"Wedge\" },\n\t{0, 0, \"\" }\n};\n");
  expectHas(t.intf, "Cv_Formation* Cv_GenPattern::createFormation(int id)\n{\n  (void) id; \n" + formations + "  return NULL;\n}\n");
  EXPECT_EQ(count(t.intf, "return new Cv_Formation("), 2u);
  for (const char* line : {"   table.getBatchTbl = getBatchTbl; \n", "   table.createBatch = createBatch; \n",
                           "   table.getPatternTbl = getPatternTbl; \n", "   table.createPattern = createPattern; \n"})
    expectHas(t.intf, line);
}

// The arrow order of batches: a batch before the one its arrow points to; arrows of a cycle are
// not followed and the cycle is named.
TEST(GenBatchOrder, ArrowOrderAndCycles) {
  setUpProcess();
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> arrows;   // from, to (indexes into A, B, C)
    std::string order;
    std::vector<std::string> cycles;
  };
  const Case cases[] = {
      {"no arrows", {}, "ABC", {}},
      {"arrow forward", {{0, 1}}, "ABC", {}},
      {"arrow back", {{1, 0}}, "BAC", {}},
      {"chain back", {{2, 1}, {1, 0}}, "CBA", {}},
      {"two-cycle", {{0, 1}, {1, 0}}, "ABC", {"Batches in a cycle of arrows (kept in list order): A B"}},
      {"three-cycle", {{0, 1}, {1, 2}, {2, 0}}, "ABC", {"Batches in a cycle of arrows (kept in list order): A B C"}},
      {"arrow into a cycle", {{0, 1}, {1, 0}, {2, 0}}, "CBA",
       {"Batches in a cycle of arrows (kept in list order): A B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BatchList list;
    BatchRep* made[3];
    const char* names[3] = {"A", "B", "C"};
    for (int i = 0; i < 3; i++) {
      made[i] = list.create(50 + 100 * i, 50, names[i]);
      made[i]->rename(names[i], 0);
    }
    for (const auto& arrow : c.arrows) made[arrow.first]->setArrowTarget(made[arrow.second]);
    std::vector<std::string> cycles;
    std::string order;
    for (BatchRep* b : batchesInArrowOrder(&list, &cycles)) order += b->name;
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(cycles, c.cycles);
  }
}

// setUserData(int id): per scenario its entities' bindings under its id; a scenario without
// entities writes only the opening and closing lines.
TEST_F(GenClasses, UserDataBindingsPerScenario) {
  load(dataDir() + "/gen_classes");
  ScnRep* empty = new ScnRep(&db);
  empty->setName("Empty", 1);
  db.addScenario(empty);
  const GenTexts t = generate();
  const std::string b = body(t.intf, "void setUserData(int id)\n");
  expectHas(b, "  if (id == " + std::to_string(scenario("Basic")->id) + ") { // === Scn(Basic) ===\n"
               "     // === Ent(rover) === \n     entity = cvCurrentScenario->findEntity(\"rover\");\n"
               "     if (entity) btree = (Cv_BehaveTree*) entity->find(TT_BehaveTree, \"Drive\");\n  }\n");
  expectHas(b, "  if (id == " + std::to_string(scenario("Second")->id) + ") { // === Scn(Second) ===\n"
               "     // === Ent(scout) === \n     entity = cvCurrentScenario->findEntity(\"scout\");\n  }\n");
  expectHas(b, "  if (id == " + std::to_string(empty->id) + ") { // === Scn(Empty) ===\n  }\n");
  EXPECT_EQ(count(b, "Ent(rover)"), 1u) << "the catalog entry has no binding";
}

// A database whose lists hold only the roots: no derived class and no forward declaration, the
// four bodies of Entity with empty inner switches, an empty routine table and a factory that
// returns null.
TEST_F(GenClasses, RootsOnly) {
  load(dataDir() + "/gen_fixture");
  const GenTexts t = generate();
  EXPECT_EQ(count(t.header, " : public Entity\n"), 0u);
  EXPECT_EQ(count(t.header, " : public Player\n"), 0u);
  EXPECT_EQ(count(t.header, "_Rtn"), 0u);
  for (const char* head : {"int Entity::init(int _phase, MData* _mdata)\n{\n  (void) _phase; (void) _mdata; \n  if (!scenario) return 0; \n",
                           "void Entity::draw()\n{\n  //Entity specific 3D code\n", "int Entity::tic()\n{\n  \n",
                           "int Entity::react(Event* _event)\n{\n  (void) _event; \n  //Entity/Player specific react code\n"})
    expectHas(t.code, head);
  expectHas(body(t.code, "void Entity::draw()"),
            "  switch (scenario->getId()) {\n" + caseLine("     ", db.scenarios.get(0)->id, "Basic") +
                "        switch (_id) {\n        }\n     } break;\n  }\n}\n");
  expectHas(t.intf, "RoutineTbl routine_tbl[] = {\n\t{0, 0, \"\", \"\" }\n};\n\n//**********************************\n"
                    "Cv_PlanPoint* createPlanPoint(int id, Cv_Entity* owner)\n{\n  (void) id; (void) owner; \n  return NULL;\n}\n");
  expectHas(t.code, "void globalInit(int _phase, MData* _mdata)\n{\n   (void) _mdata; \n   if (_phase == INIT) {\n"
                    "   }\n   if (_phase == EXIT) {\n   }\n");
  // No patterns: an empty table, a factory of plain patterns, formations from nowhere.
  expectHas(t.intf, "const PatternTableRow pattern_tbl[] = {\n\t{0, 0, \"\" }\n};\n");
  expectHas(t.intf, "Cv_Pattern* createPattern(int id)\n{\n  return new Cv_GenPattern(id);\n}\n");
  expectHas(t.intf, "Cv_Formation* Cv_GenPattern::createFormation(int id)\n{\n  (void) id; \n  return NULL;\n}\n");
  expectHas(t.intf, "const BatchTableRow batch_tbl[] = {\n\t{0, 0, \"\" }\n};\n");
}

// Classes listed before the classes they derive from: the generator orders every list by
// inheritance depth (each root stays first), so that a class is declared after its base and
// the generated sources compile with the real compiler.
TEST_F(GenClasses, ClassesComeAfterTheirBases) {
  load(dataDir() + "/gen_fixture");
  UserClassSet* classes = set();
  ASSERT_NE(classes, nullptr);
  // Alpha derives from Zeta, which derives from Mid, listed Alpha, Zeta, Mid; the player
  // class Wing derives from Leader, listed first.
  UserClass* alpha = classes->addEntityClass(new UserClass(TT_EntCode, "Alpha"));
  UserClass* zeta = classes->addEntityClass(new UserClass(TT_EntCode, "Zeta"));
  UserClass* mid = classes->addEntityClass(new UserClass(TT_EntCode, "Mid"));
  zeta->setBase(mid);
  alpha->setBase(zeta);
  UserClass* wing = classes->addPlayerClass(new UserClass(TT_PlyCode, "Wing"));
  UserClass* leader = classes->addPlayerClass(new UserClass(TT_PlyCode, "Leader"));
  wing->setBase(leader);
  const GenTexts t = generate();

  const struct {
    int type;
    std::vector<std::string> order;
  } lists[] = {{TT_EntCode, {"Entity", "Mid", "Zeta", "Alpha"}}, {TT_PlyCode, {"Player", "Leader", "Wing"}}};
  for (const auto& l : lists) {
    Array<UserClass>* family = classes->family(l.type);
    ASSERT_EQ(family->count(), (int)l.order.size());
    for (int i = 0; i < family->count(); i++) EXPECT_EQ(family->get(i)->name, l.order[(size_t)i]) << i;
  }
  const size_t midAt = t.header.find("class Mid : public Entity\n");
  const size_t zetaAt = t.header.find("class Zeta : public Mid\n");
  const size_t alphaAt = t.header.find("class Alpha : public Zeta\n");
  ASSERT_NE(alphaAt, std::string::npos);
  EXPECT_LT(midAt, zetaAt);
  EXPECT_LT(zetaAt, alphaAt);
  EXPECT_LT(t.header.find("class Leader : public Player\n"), t.header.find("class Wing : public Leader\n"));

  const std::string dir = gentest::freshScratch("gen_classes_order");
  gentest::writeTexts(t, dir);
  const char* source = std::getenv("CRV_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(gentest::syntaxErrors(dir, {t.intfName, t.codeName}, {std::string(source) + "/engine/gen_include"}), "");
}

// Names that collide with other generated names are refused by the check, naming the object;
// an entity whose base class is no user class is named in a line and the generation goes on.
TEST_F(GenClasses, BadInput) {
  struct Case {
    const char* what;
    void (*change)(GenClasses& t);
    const char* line;
  };
  const Case cases[] = {
      {"class named like a routine class",
       [](GenClasses& t) { t.cls(TT_EntCode, "Rover2")->rename("Hop_Rtn", 0); },
       "Cannot generate: Routine Hop"},
      {"class named like the scenario class",
       [](GenClasses& t) { t.cls(TT_EntCode, "Rover2")->rename("Scenario", 0); },
       "Cannot generate: Class Scenario"},
      {"class named like an engine class",
       [](GenClasses& t) { t.cls(TT_EntCode, "Rover2")->rename("Cv_PlanPoint", 0); },
       "Cannot generate: Class Cv_PlanPoint"},
      {"player class named like an entity class",
       [](GenClasses& t) { t.cls(TT_PlyCode, "Pilot")->rename("Rover1", 0); },
       "Cannot generate: Class Rover1"},
      {"two routines of one name",
       [](GenClasses& t) { t.cls(TT_PlyCode, "Pilot")->routines->renameRoutine("Look", "Hop"); },
       "Cannot generate: Routine Hop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db.~Database();
    new (&db) Database;
    load(dataDir() + "/gen_classes");
    c.change(*this);
    GenOptions options;
    options.name = db.options.targetName;
    GenTexts t;
    std::vector<std::string> problems;
    EXPECT_EQ(genSources(db, options, t, problems), 0);
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems[0].find(c.line), std::string::npos) << problems[0];
  }
  // The unknown base class.
  db.~Database();
  new (&db) Database;
  load(dataDir() + "/gen_classes");
  EntRep* scout = entity(scenario("Second"), "scout");
  scout->setBaseClass("Nowhere");
  std::vector<std::string> lines;
  const GenTexts t = generate(&lines);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Entity scout (id " + std::to_string(scout->id) +
                          "): its base class Nowhere is no entity class; it gets no code of its own");
  EXPECT_EQ(count(t.code, caseLine("       ", scout->id, "scout")), 1u) << "only its loadFacts case";
}

// The sample's routines 86 to 91 with their data keys and defaults (the choices are
// enumerations: their defaults are the values), the routine table and the
// factory, the per-scenario switches of Entity and Player for its scenarios 34 and 599, and its
// road cost function.
TEST(GenSample, RoutinesAndClassSwitches) {
  GenTexts t;
  ASSERT_TRUE(gentest::generateSample(t));
  struct Routine {
    int id;
    const char* name;
    std::vector<std::string> defaults;
    std::vector<std::string> keys;
  };
  const Routine routines[] = {
      {86, "Wait", {"setSeconds((int)1); "}, {"seconds"}},
      {87, "SensorOn", {"setType((int) 0 ); "}, {"type"}},
      {88, "SensorOff", {"setType((int) 0 ); "}, {"type"}},
      {89, "Goto", {"setSpeed((float)5); ", "setTimeTo((int)2); ", "setWhenReached((int) 1 ); "},
       {"speed", "time_to", "when_reached"}},
      {90, "StartTrajectory", {"setSpeed((float)10); "}, {"speed"}},
      {91, "EndTrajectory", {"setSpeed((float)0); "}, {"speed"}},
  };
  std::string rows;
  std::string cases;
  for (const Routine& r : routines) {
    const std::string R = r.name, id = std::to_string(r.id);
    rows += "\t{1, " + id + ", \"" + R + "\", \"Entity\" },\n";
    cases += "  if (id == " + id + ") return new " + R + "_Rtn(" + id + ", owner);\n";
    EXPECT_EQ(count(t.header, "class " + R + "_Rtn : public Cv_PlanPoint\n"), 1u) << R;
    const std::string setDefault = body(t.code, "void " + R + "_Rtn::setDefault()\n");
    for (const std::string& d : r.defaults) EXPECT_EQ(count(setDefault, "   " + d + "\n"), 1u) << R << d;
    const std::string setUserData = body(t.code, "void " + R + "_Rtn::setUserData(UsrInterface* setup)\n");
    EXPECT_EQ(count(setUserData, "CInterface* intfc = setup->get(\"" + R + "\");"), 1u) << R;
    for (const std::string& k : r.keys)
      EXPECT_EQ(count(setUserData, "_data = intfc->getValue(\"" + k + "\");"), 1u) << R << k;
  }
  expectHas(t.intf, "RoutineTbl routine_tbl[] = {\n" + rows + "\t{0, 0, \"\", \"\" }\n};\n");
  expectHas(t.intf, "Cv_PlanPoint* createPlanPoint(int id, Cv_Entity* owner)\n{\n" + cases + "  return NULL;\n}\n");
  expectHas(t.code, "void Basic_RoadCostFunc(RoadData* n, RdNavType mode)\n");
  expectHas(t.code, "        Cv_Scenario::roads.setRoadCostFunc(Basic_RoadCostFunc);\n");
  for (const char* head : {"int Entity::init(", "void Entity::draw()", "int Entity::tic()", "int Entity::react(",
                           "int Player::init(", "void Player::draw()", "int Player::tic()", "int Player::react("}) {
    const std::string b = body(t.code, head);
    EXPECT_EQ(count(b, caseLine("     ", 34, "Basic")), 1u) << head;
    EXPECT_EQ(count(b, caseLine("     ", 599, "Basic1")), 1u) << head;
  }
}

}  // namespace
