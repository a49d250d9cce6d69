// The scenarios' road managers inside the database: saved to and loaded from the scenarios'
// ".rds" files with the database, appended to the runtime export and read back by an engine,
// copied with their scenario, recounted before code generation and searched.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/kernel_flavour.h"
#include "database/database.h"
#include "database/preferences.h"
#include "database/scenario.h"
#include "dbobj/obj_list.h"
#include "navigation/road_part.h"
#include "navigation/tests/support/road_fixture.h"
#include "platform/fs.h"
#include "database/tests/support/db_test_env.h"
#include "database/tests/support/record_text.h"

namespace {

// Two roads sharing a node, one link an arc; names and places differ by scenario.
void fillRoads(RoadMgr& m, double shift, const char* second) {
  // The point (100 + shift, 0) is in both roads and becomes one node with three link ends: two of
  // "Main" and one of the second road.
  Road* a = roadThrough(m, "Main", {{shift, 0}, {100 + shift, 0}, {200 + shift, 50}});
  roadThrough(m, second, {{100 + shift, 0}, {100 + shift, 100}});
  a->links[1]->setShape(LS_ARC);
  a->cost = 2.5f;
  m.costMode = 3;
  m.relinkAll();
}

// Gives each test its own installation and an empty parent folder for databases. Tests build their
// networks with addScenario and compare two managers with expectSameRoads.
class RoadPartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before a scenario is created: a scenario gets its road manager when it is
    // constructed, and installing the roads later does not add one.
    installRoads();
    install.prefs->saveWithoutFolder = 0;  // folder mode: one file per scenario
    parent = install.dir.file("dbs");
    fsMakeDirs(parent.c_str());
  }
  ScnRep* addScenario(Database& db, const char* name, double shift, const char* second) {
    ScnRep* s = new ScnRep(&db);
    s->setName(name, 1);
    db.addScenario(s);
    RoadMgr* m = scenarioRoads(s);
    // A fatal assertion cannot be used in a function that returns a value, so the null case is
    // reported here and then skipped.
    EXPECT_NE(m, nullptr);
    if (m) fillRoads(*m, shift, second);
    return s;
  }
  // Returns void so that fatal assertions are allowed; they leave this helper but not the calling
  // test.
  static void expectSameRoads(RoadMgr* a, RoadMgr* b) {
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(a->roads.nbElem(), b->roads.nbElem());
    EXPECT_EQ(a->nodes.nbElem(), b->nodes.nbElem());
    EXPECT_EQ(a->costMode, b->costMode);
    for (int i = 0; i < a->roads.nbElem(); i++) {
      Road* x = a->roads[i];
      Road* y = b->roads[i];
      EXPECT_STREQ(x->name, y->name);
      EXPECT_FLOAT_EQ(x->cost, y->cost);
      ASSERT_EQ(x->links.nbElem(), y->links.nbElem());
      for (int k = 0; k < x->links.nbElem(); k++) {
        EXPECT_EQ(x->links[k]->shape, y->links[k]->shape);
        EXPECT_NEAR(x->links[k]->length, y->links[k]->length, 1e-2);
        // The two managers own different node objects, so the connections are compared by id.
        // Equal ids at every link end mean that the same links meet at the same nodes.
        EXPECT_EQ(x->links[k]->nodeA->id, y->links[k]->nodeA->id);
        EXPECT_EQ(x->links[k]->nodeB->id, y->links[k]->nodeB->id);
      }
    }
  }

  TestInstall install;
  std::string parent;
};

TEST_F(RoadPartTest, FolderDatabaseSavesLoadsAndSavesTheSameRoadFiles) {
  std::string first[2];
  {
    Database db;
    addScenario(db, "North", 0, "Side");
    addScenario(db, "South", 1000, "Ring");
    // messages may be null, so a plain empty text stands in when the failure is printed.
    ASSERT_EQ(db.save(parent.c_str(), "D"), 1) << (db.messages ? db.messages : "");
    first[0] = readWholeFile(parent + "/D/North.rds");
    first[1] = readWholeFile(parent + "/D/South.rds");
    // The file starts with version 610, then cost mode 3, the stored switch 1 and the node search
    // radius 150.
    ASSERT_EQ(first[0].rfind("610\n3\t1\t150.000000\n", 0), 0u);
    EXPECT_NE(first[1].find("Ring"), std::string::npos);
  }
  Database db;
  ASSERT_EQ(db.load(parent.c_str(), "D"), 1);
  ScnRep* north = db.findScenario("North");
  ScnRep* south = db.findScenario("South");
  ASSERT_NE(north, nullptr);
  ASSERT_NE(south, nullptr);
  RoadMgr* n = scenarioRoads(north);
  ASSERT_NE(n, nullptr);
  ASSERT_EQ(n->roads.nbElem(), 2);
  EXPECT_EQ(n->roads[0]->links[1]->shape, LS_ARC);
  EXPECT_EQ(n->roads[0]->links[0]->nodeB, n->roads[1]->firstNode());  // shared node
  EXPECT_EQ(n->roads[0]->links[0]->nodeB->kind, RN_INTERSECT);
  // The back pointer must lead to the newly loaded scenario, since it is not something a file
  // could hold.
  EXPECT_EQ(n->scenario, north);
  EXPECT_NEAR(scenarioRoads(south)->nodes[0]->pos.x, 1000.0, 1e-6);
  ASSERT_EQ(db.save(parent.c_str(), "D"), 1);
  // Saving after a load must reproduce both files exactly, so opening and saving a database does
  // not alter its roads.
  EXPECT_EQ(readWholeFile(parent + "/D/North.rds"), first[0]);
  EXPECT_EQ(readWholeFile(parent + "/D/South.rds"), first[1]);
}

TEST_F(RoadPartTest, CutShortRoadFileLeavesThoseRoadsAndLoadsTheRest) {
  {
    Database db;
    addScenario(db, "North", 0, "Side");
    addScenario(db, "South", 1000, "Ring");
    ASSERT_EQ(db.save(parent.c_str(), "D"), 1);
  }
  const std::string north = readWholeFile(parent + "/D/North.rds");
  // Half of the file is enough to start reading but not to finish. The database load still
  // succeeds: "North" has a manager without roads and "South" is complete.
  writeWholeFile(parent + "/D/North.rds", north.substr(0, north.size() / 2));
  Database db;
  ASSERT_EQ(db.load(parent.c_str(), "D"), 1);
  EXPECT_EQ(scenarioRoads(db.findScenario("North"))->roads.nbElem(), 0);
  EXPECT_EQ(scenarioRoads(db.findScenario("South"))->roads.nbElem(), 2);
}

TEST_F(RoadPartTest, RuntimeExportHoldsRoadPartsAfterMeshesAndWindsAndTheEngineReadsThem) {
  Database db;
  ScnRep* a = addScenario(db, "North", 0, "Side");
  ScnRep* b = addScenario(db, "South", 1000, "Ring");
  const std::string build = install.dir.file("build");
  fsMakeDirs(build.c_str());
  ASSERT_EQ(db.writeRuntime(build.c_str(), "t"), 1);
  const std::string rt = readWholeFile(build + "/t.rt");
  // Finds the first road part by its version, cost mode, switch and radius; both scenarios use the
  // same settings, so this is the part of "North".
  const size_t roads = rt.find("610\n3\t1\t150.000000\n");
  ASSERT_NE(roads, std::string::npos);
  const std::string before =
      "610\n0\n0\n0\n610\n0\n0\n0\n"  // meshes of both scenarios
      "610\n0\n0\n610\n0\n0\n";       // winds of both scenarios
  // Checked before the subtraction below, because an unsigned difference under zero would wrap to
  // a huge position.
  ASSERT_GE(roads, before.size());
  EXPECT_EQ(rt.substr(roads - before.size(), before.size()), before);
  EXPECT_LT(rt.find("Side"), rt.find("Ring"));  // the parts in scenario order

  // The file is written with the engine setting off and read with it on, as an exported program
  // would read it.
  kernelSetEngine(1);
  Database engine;
  const int loaded = engine.loadRuntime(build.c_str(), "t");
  // Switched back before the result is asserted, because a failed assertion leaves the test at
  // once and the setting would carry over to later tests.
  kernelSetEngine(0);
  ASSERT_EQ(loaded, 1);
  ASSERT_EQ(engine.scenarios.nbElem(), 2);
  expectSameRoads(scenarioRoads(a), scenarioRoads(engine.scenarios.get(0)));
  expectSameRoads(scenarioRoads(b), scenarioRoads(engine.scenarios.get(1)));
}

// Two cases: a scenario without a road part makes the export fail before a file appears, while a
// stored part with zero settings and no roads loads normally.
TEST_F(RoadPartTest, WithoutTheRoadPartTheExportIsRefusedAndTheEmptyFormReadsBack) {
  const std::string build = install.dir.file("build");
  fsMakeDirs(build.c_str());
  {
    // The order is the point: the scenario is created while the roads are uninstalled, so it stays
    // without them even though they are installed again before the export.
    uninstallRoads();
    Database db;
    ScnRep* s = new ScnRep(&db);
    s->setName("Plain", 1);
    db.addScenario(s);
    installRoads();
    EXPECT_EQ(scenarioRoads(s), nullptr);
    EXPECT_STREQ(missingOwnerOf(s->roads), "the roads");
    EXPECT_EQ(db.writeRuntime(build.c_str(), "t"), 0);
    FsInfo info;
    EXPECT_FALSE(fsStat((build + "/t.rt").c_str(), &info)) << "nothing written";
  }
  // The empty roads that exports made without a road manager hold (settings 0) read into a
  // road manager.
  Database db;
  ScnRep* s = new ScnRep(&db);
  s->setName("Plain", 1);
  db.addScenario(s);
  ASSERT_EQ(db.writeRuntime(build.c_str(), "t"), 1);
  // A new manager writes cost mode 1, switch 1 and radius 150, so that text is swapped for zeros
  // to get the other empty form. Reading cost mode 0 afterwards shows that the stored value
  // replaced the default.
  writeWholeFile(build + "/t.rt", replaced(readWholeFile(build + "/t.rt"),
                                           "610\n1\t1\t150.000000\n1\t0\t500\n",
                                           "610\n0\t0\t0.000000\n0\t0\t0\n"));
  Database back;
  ASSERT_EQ(back.loadRuntime(build.c_str(), "t"), 1);
  RoadMgr* m = scenarioRoads(back.scenarios.get(0));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->roads.nbElem(), 0);
  EXPECT_EQ(m->costMode, 0);
}

TEST_F(RoadPartTest, CopiedScenarioOwnsACopyOfItsRoads) {
  Database db;
  ScnRep* a = addScenario(db, "North", 0, "Side");
  // The copy is made directly from the scenario and is not added to the database, so its roads can
  // only come from the copying itself.
  ScnRep copy(a);
  RoadMgr* m = scenarioRoads(&copy);
  ASSERT_NE(m, nullptr);
  ASSERT_NE(m, scenarioRoads(a));
  expectSameRoads(scenarioRoads(a), m);
  // Back pointers must name the copy, for the manager and for each road; left pointing at the
  // source, they would dangle once it was deleted.
  EXPECT_EQ(m->scenario, &copy);
  EXPECT_NE(m->nodes[0], scenarioRoads(a)->nodes[0]);
  EXPECT_EQ(m->roads[0]->scenario, &copy);
}

TEST_F(RoadPartTest, UseCountsAreRecountedAndCostCodeIsSearched) {
  Database db;
  ScnRep* s = addScenario(db, "North", 0, "Side");
  RoadMgr* m = scenarioRoads(s);
  RoadNode* shared = m->roads[0]->links[0]->nodeB;
  const int uses = shared->useCount();
  // Three link ends meet here: two from "Main" and one from "Side".
  EXPECT_EQ(uses, 3);
  // Zeroed by hand so that the recount has to find all three uses again from the links.
  shared->uses = 0;
  db.countRoadUse();
  EXPECT_EQ(shared->useCount(), uses);

  char code[] = "n->cost = n->dist * 2;";
  m->costCode.setText(code, nullptr);
  GfxObjList hits("hits");
  // With a replacement and the flag 1 the text is changed; with null and 0 the later call only
  // searches. A hit lists the scenario itself, not the road manager inside it.
  EXPECT_EQ(s->searchReplace("dist", "span", 1, 0, 0, &hits), 1);
  EXPECT_TRUE(hits.hasElem(s));
  EXPECT_STREQ(m->costCode.text, "n->cost = n->span * 2;");
  // The list is emptied first, or the earlier hit would still be counted after a search that finds
  // nothing.
  hits.clear();
  EXPECT_EQ(s->searchReplace("nothing", nullptr, 0, 0, 0, &hits), 0);
  EXPECT_EQ(hits.nbElem(), 0);
}

// A scenario template is a single file, so the roads are stored inside it and not in a separate
// ".rds" file. Both databases must have the same templateName, as it selects the folder the
// template is saved to and loaded from.
TEST_F(RoadPartTest, ScenarioTemplateCarriesTheRoads) {
  const std::string folder = install.dir.file("Data/Template/Coast");
  ASSERT_TRUE(fsMakeDirs(folder.c_str()));
  {
    Database db;
    snprintf(db.templateName, sizeof db.templateName, "Coast");
    ScnRep* s = addScenario(db, "North", 0, "Side");
    ASSERT_EQ(s->saveTemplate("North", 0), 1);
  }
  const std::string text = readWholeFile(folder + "/Scn_North.db");
  EXPECT_NE(text.find("Side"), std::string::npos);
  Database db;
  snprintf(db.templateName, sizeof db.templateName, "Coast");
  ScnRep* s = new ScnRep(&db);
  s->setName("Fresh", 1);
  db.addScenario(s);
  ASSERT_EQ(s->loadTemplate("North"), 1);
  // The connections between the loaded roads are checked only after this call.
  db.relinkAll();
  RoadMgr* m = scenarioRoads(s);
  ASSERT_EQ(m->roads.nbElem(), 2);
  EXPECT_STREQ(m->roads[1]->name, "Side");
  EXPECT_EQ(m->roads[0]->links[0]->nodeB, m->roads[1]->firstNode());
}

// What the drawing plug-in's "RoadDraw" entry is told.
struct DrawCall {
  OpenGlLib* view;
  void* subject;
  int code;
};
// The plug-in entry is a plain function pointer that cannot carry test state, so the calls are
// collected in a global list. It outlives a test and must be cleared before use.
std::vector<DrawCall> g_drawCalls;
int recordRoadDraw(OpenGlLib* view, void* subject, int code) {
  g_drawCalls.push_back({view, subject, code});
  return 1;
}

// The entry is told code 0 with the scenario when the roads are drawn, 23 with a node and 24 with
// a road when one is cleared. It also receives the view kept from the last draw.
TEST_F(RoadPartTest, DrawingAndClearingTellTheRoadDrawEntry) {
  Database db;
  ScnRep* s = addScenario(db, "North", 0, "Side");
  RoadMgr* m = scenarioRoads(s);
  g_drawCalls.clear();
  OpenGlLib* view = reinterpret_cast<OpenGlLib*>(&g_drawCalls);  // a token, never drawn on
  m->draw(view);  // unbound: nobody is told, the view is kept
  EXPECT_TRUE(g_drawCalls.empty());
  EXPECT_EQ(m->view, view);
  db.plugins.slot(PLG_RoadDraw).entry = recordRoadDraw;
  m->draw(view);
  ASSERT_EQ(g_drawCalls.size(), 1u);
  EXPECT_EQ(g_drawCalls[0].subject, s);
  EXPECT_EQ(g_drawCalls[0].code, 0);
  EXPECT_EQ(g_drawCalls[0].view, view);
  RoadNode* n = m->nodes[0];
  Road* r = m->roads[1];
  n->clear();
  r->clear();
  ASSERT_EQ(g_drawCalls.size(), 3u);
  EXPECT_EQ(g_drawCalls[1].subject, n);
  EXPECT_EQ(g_drawCalls[1].code, 23);
  EXPECT_EQ(g_drawCalls[2].subject, r);
  EXPECT_EQ(g_drawCalls[2].code, 24);
  EXPECT_EQ(g_drawCalls[2].view, view);
  // Clearing the manager tells of every road and node that goes; roads read into it tell
  // nothing.
  FILE* f = tmpfile();
  ASSERT_NE(f, nullptr);
  // Written before the manager is cleared, so that the same roads can be read back later.
  m->write(f);
  // Returns the codes seen so far and empties the list, so each check sees only the calls made
  // since the previous one.
  auto codes = [] {
    std::vector<int> out;
    for (const DrawCall& c : g_drawCalls) out.push_back(c.code);
    g_drawCalls.clear();
    return out;
  };
  // Counted now, because the manager is empty once it has been cleared.
  const int roads = m->roads.nbElem(), nodes = m->nodes.nbElem();
  ASSERT_GT(roads, 0);
  // The order is fixed: all roads are reported first, then all nodes. Two roads and four nodes
  // would give 24, 24, 23, 23, 23, 23.
  std::vector<int> expected((size_t)roads, 24);
  expected.insert(expected.end(), (size_t)nodes, 23);
  g_drawCalls.clear();
  m->clear();
  EXPECT_EQ(codes(), expected);
  rewind(f);
  // The version is passed in directly, and the empty list afterwards shows that loading is silent
  // even with the entry bound and a view set.
  EXPECT_EQ(m->read(f, 610), 1);
  fclose(f);
  EXPECT_GT(m->roads.nbElem(), 0);
  EXPECT_EQ(codes(), std::vector<int>());
  // The database is destroyed after this line, so unbinding the entry keeps its cleanup from being
  // recorded.
  db.plugins.slot(PLG_RoadDraw).entry = nullptr;
}

}  // namespace
