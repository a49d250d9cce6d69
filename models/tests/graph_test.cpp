// Curve sets (plot editing, order, checks, records), charts (entities, settings by version)
// and graphs with the graph list (placement, member look-up, database files).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/paths.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/preferences.h"
#include "database/scenario.h"
#include "dbobj/repository.h"
#include "models/graph.h"
#include "platform/fs.h"
#include "models/tests/support/model_test_env.h"

namespace {

class GraphTest : public ::testing::Test {
 protected:
  void SetUp() override {
    installGraphs();
    withoutFolder = preferences()->saveWithoutFolder;
  }
  void TearDown() override { preferences()->saveWithoutFolder = withoutFolder; }

  template <class Member>
  int readText(Member* m, const std::string& text, int version) {
    install.write("rec.txt", text);
    FILE* f = fopen(install.path("rec.txt").c_str(), "r");
    int ok = m->read(f, version);
    fclose(f);
    return ok;
  }
  template <class Member>
  std::string writeText(Member* m) {
    FILE* f = fopen(install.path("out.txt").c_str(), "w");
    m->write(f);
    fclose(f);
    return install.read("out.txt");
  }

  ModelInstall install;
  int withoutFolder = 1;
};

std::vector<int> pxOf(const CurveRec& c) {
  std::vector<int> out;
  for (const CurvePoint& p : c.points) out.push_back(p.px);
  return out;
}

// --- curve sets ---------------------------------------------------------------------------------

TEST_F(GraphTest, PointsStayOrderedByPlotPosition) {
  CurveRec c;
  c.addPoint(30, 1);
  c.addPoint(10, 2);
  c.addPoint(20, 3);
  EXPECT_EQ((std::vector<int>{10, 20, 30}), pxOf(c));
  // Only the newest point is selected.
  EXPECT_EQ(20, c.selectedPoint()->px);
  // A point at an existing px stays after the older one.
  c.addPoint(20, 4);
  EXPECT_EQ((std::vector<int>{10, 20, 20, 30}), pxOf(c));
  EXPECT_EQ(3, c.points[1].py);
  EXPECT_EQ(4, c.points[2].py);
  // Moving the selected point orders them again.
  c.moveSelectedPoint(5, 9);
  EXPECT_EQ((std::vector<int>{5, 10, 20, 30}), pxOf(c));
}

TEST_F(GraphTest, HitTestRadiusAndSegments) {
  struct Case {
    int dx, dy, mode, result;
  } cases[] = {
      {5, 5, 0, 1},   {-5, -5, 0, 1}, {5, -5, 0, 1},  {6, 0, 0, 0},
      {0, 6, 0, 0},   {-6, -6, 0, 0}, {6, 0, 1113, 2},  // on the segment to the next point
  };
  for (const Case& k : cases) {
    CurveRec c;
    c.addPoint(100, 100);
    c.addPoint(200, 100);
    c.deselectPoints();
    EXPECT_EQ(k.result, c.hitTest(100 + k.dx, 100 + k.dy, k.mode)) << k.dx << "," << k.dy;
    if (k.result == 1) {
      EXPECT_EQ(100, c.selectedPoint()->px);
    } else {
      EXPECT_EQ(nullptr, c.selectedPoint());
    }
  }
  // Near a segment but more than 5 px off it: nothing.
  CurveRec c;
  c.addPoint(100, 100);
  c.addPoint(200, 100);
  EXPECT_EQ(0, c.hitTest(150, 106, 1113));
  // An open set picked near a segment returns the set with that curve selected, no point.
  CurvesRep set(0, 0, "Set");
  set.open = 1;
  set.addPointToSelected(100, 100);
  set.addPointToSelected(200, 100);
  set.deselectCurves();
  EXPECT_EQ(&set, set.pick(150, 103, 1113));
  EXPECT_EQ(1, set.curves[0]->selected);
  EXPECT_EQ(nullptr, set.curves[0]->selectedPoint());
}

TEST_F(GraphTest, SelectedCurveDefaultsEmptyCurvesAndZOrder) {
  CurvesRep set(0, 0, "Set");
  EXPECT_EQ(nullptr, set.selectedCurve());
  ASSERT_EQ(1, set.addCurve(5));
  EXPECT_EQ(0, set.addCurve(5));   // that z exists
  set.deselectCurves();
  EXPECT_EQ(set.curves[0], set.selectedCurve());
  set.firstCurveDefault = 1;
  EXPECT_EQ(nullptr, set.selectedCurve());
  // An empty curve.
  EXPECT_FLOAT_EQ(1e9f, set.curves[0]->minY());
  EXPECT_FLOAT_EQ(-1e9f, set.curves[0]->maxY());
  EXPECT_FLOAT_EQ(0.0f, set.curves[0]->meanY());
  // Update puts the curves in increasing z.
  set.addCurve(1);
  set.addCurve(3);
  set.addCurve(-2);
  set.update();
  std::vector<float> zs;
  for (CurveRec* c : set.curves) zs.push_back(c->z);
  EXPECT_EQ((std::vector<float>{-2, 1, 3, 5}), zs);
}

TEST_F(GraphTest, CurveSetCheckTexts) {
  GraphRep g("Speeds");
  CurvesRep* set = static_cast<CurvesRep*>(g.createMember(TT_Curves, 0, 0, "Drag"));
  ASSERT_NE(nullptr, set);
  EXPECT_STREQ("Curve Drag of Speeds is empty!", set->check());
  set->addPointToSelected(1, 1);
  EXPECT_STREQ("Curve Drag of Speeds has not enough entries!", set->check());
  EXPECT_STREQ("Curve Drag of Speeds has not enough entries!", g.check());
  set->addPointToSelected(2, 2);
  EXPECT_EQ(nullptr, set->check());
  EXPECT_EQ(nullptr, g.check());
}

// Written and read again, and through ".crv" files by bare name (both ways in Data/shared;
// an old file in Data/graphs is still found).
TEST_F(GraphTest, CurveSetRecordAndExchangeFiles) {
  CurvesRep set(10, 20, "Lift");
  set.addCurve(2);
  set.curves[0]->addPoint(3, 4);
  set.curves[0]->points[0].x = 1.5f;
  set.curves[0]->points[0].y = -2.25f;
  set.curves[0]->addPoint(7, 8);
  std::snprintf(set.axisX.label, sizeof set.axisX.label, "alpha deg");
  set.axisY.maximum = 50;
  set.outsideMode = 2;
  set.outsideValue = 0.5f;
  const std::string text = writeText(&set);
  CurvesRep back(0, 0, "");
  ASSERT_EQ(1, readText(&back, text, 610));
  EXPECT_EQ(text, writeText(&back));
  EXPECT_STREQ("alpha deg", back.axisX.label);
  EXPECT_FLOAT_EQ(-2.25f, back.curves[0]->points[0].y);
  EXPECT_EQ(8, back.curves[0]->points[1].py);

  ASSERT_EQ(1, set.exportCrv("Lift"));
  EXPECT_TRUE(fileExists(install.path("Data/shared/Lift.crv").c_str()));
  CurvesRep imported(0, 0, "Other");
  ASSERT_EQ(1, imported.importCrv("Lift"));
  // The set's own part is the same (the import took a new id).
  const std::string own = text.substr(text.find("16777215\n1\n2\n"));
  EXPECT_NE(std::string::npos, writeText(&imported).find(own));

  install.write("Data/graphs/Old.crv", "42\t610\n" + text);
  CurvesRep old(0, 0, "Old");
  EXPECT_EQ(1, old.importCrv("Old"));
  EXPECT_EQ(1u, old.curves.size());

  // A file of another kind or cut short leaves the set unchanged.
  install.write("Data/shared/Cut.crv", "42\t610\n" + text.substr(0, text.size() - 12));
  install.write("Data/shared/Wrong.crv", "80\t610\n" + text);
  for (const char* name : {"Cut", "Wrong", "Missing"}) {
    EXPECT_EQ(0, imported.importCrv(name)) << name;
    EXPECT_STREQ("Lift", imported.name);
    EXPECT_EQ(1u, imported.curves.size());
  }
  // A Z-axis step of files before 213 becomes 10.
  set.axisZ.step = 3;
  CurvesRep older(0, 0, "");
  const std::string setPart = writeText(&set).substr(writeText(&set).find("\n1\n2\n") + 1);
  ASSERT_EQ(1, readText(&older, oldNodeText(212, TT_Curves, "Old") + setPart, 212));
  EXPECT_FLOAT_EQ(10.0f, older.axisZ.step);
}

// --- charts -------------------------------------------------------------------------------------

TEST_F(GraphTest, ChartEntitiesFollowTheDatabase) {
  Database db;
  ScnRep* s = new ScnRep(&db);
  s->setName("S", 1);
  db.addScenario(s);
  EntRep* kept = new EntRep(s, TT_Entity, "Kept");
  s->addEntity(kept, 0);

  ChartRep chart(0, 0, "Track");
  EXPECT_EQ(1, chart.addEntity(kept));
  EXPECT_EQ(0, chart.addEntity(kept));
  // An item whose entity is no longer in the database.
  ChartItem gone;
  gone.entityId = 4242;
  chart.items.push_back(gone);
  const int goneId = 4242;
  chart.relinkEntities(&db);
  ASSERT_EQ(1u, chart.items.size());
  EXPECT_EQ(kept, chart.items[0].entity);
  const std::string text = writeText(&chart);
  EXPECT_NE(std::string::npos, text.find("\n1\n" + std::to_string(kept->id) + "\n"));
  EXPECT_EQ(std::string::npos, text.find("\n" + std::to_string(goneId) + "\n"));
  // Items without an entity are not written.
  ChartRep loose(0, 0, "Loose");
  ChartItem item;
  item.entityId = 4242;
  loose.items.push_back(item);
  // Whole lines only: the header carries a time stamp that may hold the same digits.
  EXPECT_EQ(std::string::npos, writeText(&loose).find("\n4242\n"));
}

// The settings line by file version; a new chart keeps the defaults of the values absent.
TEST_F(GraphTest, ChartSettingsByVersion) {
  const std::string axes = "0.0\t100.0\t10.0\nX\n0.0\t100.0\t10.0\nY\n0.0\t100.0\t10.0\nZ\n";
  struct Case {
    int version;
    const char* settings;
    int on, level, every, setting4;
  } cases[] = {
      {98, "", 1, 8, 1, 0},
      {99, "0\n", 0, 8, 1, 0},
      {105, "0\n", 0, 8, 1, 0},
      {150, "0\t3\n", 0, 3, 1, 0},
      {186, "0\t3\t0\n", 0, 3, 0, 0},
      {490, "0\t3\t0\n", 0, 3, 0, 0},
      {491, "0\t3\t7\t0\n", 0, 3, 0, 7},
  };
  for (const Case& c : cases) {
    const std::string node = oldNodeText(c.version, TT_Chart, "Ch");
    ChartRep chart(0, 0, "");
    chart.width = 300;
    ASSERT_EQ(1, readText(&chart, node + axes + c.settings + "2\n5\n5\n", c.version))
        << c.version;
    EXPECT_EQ(c.on, chart.on) << c.version;
    EXPECT_EQ(c.level, chart.level) << c.version;
    EXPECT_EQ(c.every, chart.everySample) << c.version;
    EXPECT_EQ(c.setting4, chart.setting4) << c.version;
    EXPECT_EQ(1u, chart.items.size());   // an id already present is skipped
    EXPECT_STREQ("Z", chart.axisZ.label);
  }
}

// --- graphs and the graph list ------------------------------------------------------------------

TEST_F(GraphTest, GraphCopiesPlacementAndMemberLookup) {
  GraphList list;
  GraphRep* a = list.create("A");
  GraphRep* b = list.create("B");
  b->y = 250;
  EXPECT_EQ(100 + 50, a->y);
  a->y = 100;
  EXPECT_EQ(350, list.create("C")->y);

  a->createMember(TT_Curves, 0, 0, "m");
  a->createMember(TT_Chart, 0, 0, "c");
  b->createMember(TT_Curves, 0, 0, "m");
  // Names are unique per kind in a graph.
  EXPECT_STREQ("m2", a->createMember(TT_Curves, 0, 0, "m")->name);
  EXPECT_EQ(b->curveSets.find("m", nullptr), list.findMember(TT_Curves, "B:m"));
  EXPECT_EQ(a->curveSets.find("m", nullptr), list.findMember(TT_Curves, "m"));
  EXPECT_EQ(nullptr, list.findMember(TT_Chart, "B:c"));
  EXPECT_EQ(a->charts.find("c", nullptr), list.findMember(ALL, "A:c"));

  // Centre of all members and of the selected ones; moving the selected ones.
  a->curveSets.at(0)->x = 10;
  a->curveSets.at(1)->x = 20;
  a->charts.at(0)->x = 31;
  EXPECT_EQ(3, a->centre(ALL));
  EXPECT_EQ(20, a->centreX);
  a->charts.at(0)->select(1);
  EXPECT_EQ(1, a->centre(ALL_SELECTED));
  EXPECT_EQ(31, a->centreX);
  a->moveMembers(4, 0, ALL_SELECTED);
  EXPECT_EQ(35, a->charts.at(0)->x);
  EXPECT_EQ(10, a->curveSets.at(0)->x);
  a->charts.at(0)->select(0);
  EXPECT_EQ(0, a->centre(ALL_SELECTED));
  EXPECT_EQ(31, a->centreX);   // nothing stored for none
  GfxObjList* charts = a->getAll(TT_Chart);
  ASSERT_NE(nullptr, charts);
  EXPECT_EQ(1, charts->count());
  delete charts;
  EXPECT_EQ(nullptr, b->getAll(TT_Chart));

  GraphRep* copy = static_cast<GraphRep*>(a->duplicate());
  GraphRep* copy2 = static_cast<GraphRep*>(copy->duplicate());
  EXPECT_EQ(a->x + 20, copy2->x);
  EXPECT_EQ(a->y + 20, copy2->y);
  EXPECT_EQ(3, copy2->curveSets.count() + copy2->charts.count() - 0);
  EXPECT_EQ(copy2, copy2->curveSets.at(0)->graph);
  delete copy;
  delete copy2;
}

// Saved inline and with the folder, loaded and saved again byte for byte.
TEST_F(GraphTest, DatabaseFilesRoundTrip) {
  for (int inlineMode : {1, 0}) {
    preferences()->saveWithoutFolder = inlineMode;
    Database db;
    GraphList* list = dynamic_cast<GraphList*>(db.graphs);
    ASSERT_NE(nullptr, list);
    GraphRep* g = list->create("Aero");
    CurvesRep* set = static_cast<CurvesRep*>(g->createMember(TT_Curves, 5, 6, "Cl"));
    set->addPointToSelected(1, 2);
    set->addPointToSelected(3, 4);
    g->createMember(TT_Chart, 40, 50, "Plot");
    list->create("Empty");
    ASSERT_EQ(1, db.save(install.root().c_str(), "g"));
    // Relinked as a load relinks and saved again once the folder numbers the ids (the
    // networks' standard types are in the file with their ids).
    db.relinkAll();
    ASSERT_EQ(1, db.save(install.root().c_str(), "g"));
    const std::string main = install.read("g/g.db");
    const std::string aero = inlineMode ? "" : install.read("g/Aero.gph");
    if (!inlineMode) {
      EXPECT_EQ(0u, aero.find("41\t610\n"));
    }
    EXPECT_EQ(inlineMode, (int)!fileExists(install.path("g/Empty.gph").c_str()));

    Database again;
    ASSERT_EQ(1, again.load(install.root().c_str(), "g"));
    GraphList* back = dynamic_cast<GraphList*>(again.graphs);
    ASSERT_EQ(2, back->count());
    ASSERT_NE(nullptr, back->findMember(TT_Chart, "Aero:Plot"));
    ASSERT_EQ(1, again.save(install.root().c_str(), "g"));
    auto tail = [](const std::string& s) { return s.substr(s.find('\n', s.find('\n') + 1)); };
    EXPECT_EQ(tail(main), tail(install.read("g/g.db"))) << inlineMode;
    if (!inlineMode) {
      EXPECT_EQ(aero, install.read("g/Aero.gph"));
    }
    fsRemoveTree(install.path("g").c_str());
  }
}

TEST_F(GraphTest, UnwritableMissingAndCutGraphFiles) {
  preferences()->saveWithoutFolder = 0;
  Database db;
  GraphList* list = dynamic_cast<GraphList*>(db.graphs);
  list->create("Good")->createMember(TT_Curves, 0, 0, "Kept");
  list->create("Bad");
  fsMakeDirs(install.path("db/Bad.gph/blocked").c_str());   // cannot be replaced by a file
  EXPECT_EQ(0, db.save(install.root().c_str(), "db"));
  ASSERT_NE(nullptr, db.messages);
  EXPECT_NE(std::string::npos, std::string(db.messages).find("Graph <Bad> is read-only!"));
  EXPECT_TRUE(fileExists(install.path("db/Good.gph").c_str()));
  fsRemoveTree(install.path("db/Bad.gph").c_str());
  {
    // A missing graph file gives an empty graph.
    Database again;
    ASSERT_EQ(1, again.load(install.root().c_str(), "db"));
    GraphList* back = dynamic_cast<GraphList*>(again.graphs);
    ASSERT_EQ(2, back->count());
    GraphRep* bad = static_cast<GraphRep*>(back->find("Bad", nullptr));
    ASSERT_NE(nullptr, bad);
    EXPECT_EQ(0, bad->curveSets.count());
    EXPECT_NE(nullptr, back->findMember(TT_Curves, "Good:Kept"));
  }
  {
    // A graph file cut short fails the load; the database keeps what it held.
    std::string good = install.read("db/Good.gph");
    install.write("db/Good.gph", good.substr(0, good.size() - 20));
    LogText log;
    EXPECT_EQ(0, db.load(install.root().c_str(), "db"));
    EXPECT_NE(nullptr, list->findMember(TT_Curves, "Good:Kept"));
  }
}

TEST_F(GraphTest, ChartExchangeFile) {
  ChartRep chart(1, 2, "Alt");
  chart.level = 5;
  chart.setting4 = 9;
  ASSERT_EQ(1, chart.exportCht("Alt"));
  ChartRep other(0, 0, "B");
  ASSERT_EQ(1, other.importCht("Alt"));
  EXPECT_EQ(5, other.level);
  EXPECT_EQ(9, other.setting4);
  EXPECT_STREQ("Alt", other.name);
  EXPECT_EQ(0, other.importCht(install.path("Data/shared/Absent").c_str()));
}

// Graphs, curve sets and charts stored in a repository come back from its kind files.
TEST_F(GraphTest, RepositoryKeepsGraphsCurveSetsAndCharts) {
  const std::string folder = install.path("rep");
  fsMakeDirs(folder.c_str());
  GraphRep source("Aero");
  CurvesRep* set = static_cast<CurvesRep*>(source.createMember(TT_Curves, 0, 0, "Cl"));
  set->addPointToSelected(1, 2);
  set->addPointToSelected(3, 4);
  ChartRep* chart = static_cast<ChartRep*>(source.createMember(TT_Chart, 0, 0, "Plot"));
  chart->level = 4;
  {
    Repository repo;
    ASSERT_EQ(1, repo.save(folder.c_str(), "lib"));
    ASSERT_NE(nullptr, repo.add(&source));
    ASSERT_NE(nullptr, repo.add(set));
    ASSERT_NE(nullptr, repo.add(chart));
    ASSERT_EQ(1, repo.save(folder.c_str(), "lib"));
  }
  repositoryServices()->clearHolders();
  Repository repo;
  ASSERT_EQ(1, repo.load(folder.c_str(), "lib"));
  for (int kind : {TT_Graph, TT_Curves, TT_Chart}) ASSERT_EQ(1, repo.loadKind(kind)) << kind;
  GraphRep* g = dynamic_cast<GraphRep*>(repo.find(TT_Graph, "Aero"));
  ASSERT_NE(nullptr, g);
  EXPECT_EQ(1, g->curveSets.count());
  CurvesRep* storedSet = dynamic_cast<CurvesRep*>(repo.find(TT_Curves, "Cl"));
  ASSERT_NE(nullptr, storedSet);
  EXPECT_EQ(2u, storedSet->curves[0]->points.size());
  ChartRep* storedChart = dynamic_cast<ChartRep*>(repo.find(TT_Chart, "Plot"));
  ASSERT_NE(nullptr, storedChart);
  EXPECT_EQ(4, storedChart->level);
  repo.remove(TT_Curves, "Cl");
  EXPECT_EQ(nullptr, repositoryServices()->find(TT_Curves, "Cl"));
  repositoryServices()->clearHolders();
}

}  // namespace

// --- the engine flavour -------------------------------------------------------------------------

// An engine keeps the names and boxes it reads, and its graph list answers no object query.
TEST_F(GraphTest, EngineKeepsNamesAndBoxesAndAnswersNoQuery) {
  const std::string axes = "0.0\t100.0\t10.0\nX\n0.0\t100.0\t10.0\nY\n0.0\t100.0\t10.0\nZ\n";
  std::string node = oldNodeText(500, TT_Chart, "Ch");
  node.replace(node.find("90\t62"), 5, "33\t44");
  for (int engine : {1, 0}) {
    SCOPED_TRACE(engine);
    FlavourScope flavour(engine);
    GraphList list;
    list.add(new GraphRep("Same"));
    list.add(new GraphRep("Same"));
    EXPECT_STREQ(engine ? "Same" : "Same2", list.at(1)->name);
    EXPECT_NE(-1, list.at(1)->id);
    GraphRep* g = list.at(0);
    NodeObj* a = g->createMember(TT_Curves, 10, 20, "Drag");
    NodeObj* b = g->createMember(TT_Curves, 10, 20, "Drag");
    ASSERT_NE(nullptr, b);
    EXPECT_STREQ(engine ? "Drag" : "Drag2", b->name);
    EXPECT_EQ(2, g->curveSets.count());
    // New boxes: the editor's 90 x 62 only on the design side.
    EXPECT_EQ(engine ? 0 : 90, a->width);
    EXPECT_EQ(engine ? 0 : 62, ChartRep(0, 0, "C").height);
    // A chart older than 562 keeps its box in an engine; the design side fits it.
    ChartRep chart(0, 0, "");
    ASSERT_EQ(1, readText(&chart, node + axes + "0\t3\t7\t0\n0\n", 500));
    EXPECT_EQ(engine ? 33 : 90, chart.width);
    EXPECT_EQ(engine ? 44 : 62, chart.height);

    GfxObjList* graphs = list.getAll(TT_Graph);
    GfxObjList* sets = list.getAll(TT_Curves);
    ASSERT_NE(nullptr, sets);
    if (engine) {
      EXPECT_EQ(nullptr, graphs);
      EXPECT_EQ(0, sets->count());
    } else {
      ASSERT_NE(nullptr, graphs);
      EXPECT_EQ(2, graphs->count());
      EXPECT_EQ(2, sets->count());
    }
    delete graphs;
    delete sets;
  }
}

TEST_F(GraphTest, DeselectAllAndRenameGraphs) {
  GraphList list;
  GraphRep* g = list.create("First");
  list.create("Second");
  NodeObj* set = g->createMember(TT_Curves, 0, 0, "Drag");
  g->select(1);
  set->select(1);
  list.deselectAll(1118);   // the mode that leaves the selection alone
  EXPECT_EQ(2, list.countSelected());
  list.deselectAll(0);
  EXPECT_EQ(0, list.countSelected());
  EXPECT_EQ(0, list.renameMember("First", "Second"));
  EXPECT_EQ(0, list.renameMember("Missing", "Third"));
  EXPECT_EQ(0, list.renameMember("First", ""));
  ASSERT_EQ(1, list.renameMember("First", "Zulu"));
  EXPECT_STREQ("Zulu", list.at(1)->name);   // sorted by name again
}

// Typed picks of a graph go over its curve sets, then its charts.
TEST_F(GraphTest, TypedPicksOverBothMemberLists) {
  GraphRep g("G");
  NodeObj* set = g.createMember(TT_Curves, 100, 100, "Set");
  NodeObj* chart = g.createMember(TT_Chart, 100, 100, "Chart");
  int px = -1, py = -1;
  for (int x = 60; x < 200 && px < 0; x++)
    for (int y = 60; y < 200 && px < 0; y++)
      if (set->pick(x, y, 0) == set && chart->pick(x, y, 0) == chart) {
        px = x;
        py = y;
      }
  ASSERT_GE(px, 0) << "the two boxes overlap somewhere";
  EXPECT_EQ(set, g.pick(px, py, 0));
  EXPECT_EQ(set, g.pickType(px, py, 0, TT_Curves));
  EXPECT_EQ(chart, g.pickType(px, py, 0, TT_Chart));
  EXPECT_EQ(nullptr, g.pickType(px, py, 0, TT_Graph));
  EXPECT_EQ(chart, g.pickExcept(px, py, 0, set));
  EXPECT_EQ(nullptr, g.pickTypeExcept(px, py, 0, TT_Chart, chart));
  EXPECT_EQ(nullptr, g.pickType(px + 1000, py, 0, TT_Curves));
}

// An engine skips a graph file it cannot write without a message; the others are written.
TEST_F(GraphTest, EngineSavesWithoutReadOnlyMessage) {
  preferences()->saveWithoutFolder = 0;
  Database db;
  GraphList* list = dynamic_cast<GraphList*>(db.graphs);
  list->create("Good");
  list->create("Bad");
  expectEngineSavesSilently(install, db, "Good.gph", "Bad.gph",
                            [list](FILE* f, const char* folder) { return list->save(f, folder); });
}
