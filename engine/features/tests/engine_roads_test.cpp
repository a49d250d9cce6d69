// The engine's road manager: stored lengths, verified intersections, copies, the edits it
// refuses and an export read alike by the design manager and the engine's.
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>

#include "core/kernel_flavour.h"
#include "core/log_file.h"
#include "database/database.h"
#include "database/scenario.h"
#include "engine/features/engine_roads.h"
#include "engine/install.h"
#include "navigation/road_network.h"
#include "navigation/road_part.h"

namespace {

// A new road of m through flat points; a point within 0.5 m of a node reuses it. The manager
// is renumbered and its nodes classified.
Road* roadThrough(RoadMgr& m, const char* name,
                  std::initializer_list<std::pair<double, double>> pts) {
  Road* r = m.createRoad(name);
  RoadNode* prev = nullptr;
  for (auto& p : pts) {
    RoadNode* n = m.nodeNear(WCoord(p.first, p.second, 0), 0.5);
    if (!n) n = new RoadNode(&m, p.first, p.second);
    if (prev) {
      RoadLink* l = new RoadLink(r);
      l->setNodes(prev, n);
      r->links.addElem(l);
    }
    prev = n;
  }
  m.newId();
  m.classifyNodes();
  return r;
}

// The process log goes to a scratch stream while a test runs.
class RoadEngine : public ::testing::Test {
 protected:
  void SetUp() override { logFile = log = tmpfile(); }
  void TearDown() override {
    logFile = nullptr;
    if (log) fclose(log);
  }
  std::string logged() {
    if (!log) return "";
    fflush(log);
    rewind(log);
    std::string s;
    char buf[512];
    while (fgets(buf, sizeof buf, log)) s += buf;
    return s;
  }
  FILE* log = nullptr;
};

TEST_F(RoadEngine, NodeOfOneRoadOnlyIsReportedAndLosesItsMark) {
  EngineRoadMgr m;
  // The loop passes (100, 0) three times: end of the first segment, start of the second, end
  // of the last.
  Road* r = roadThrough(m, "Loop", {{0, 0}, {100, 0}, {100, 100}, {200, 50}, {100, 0}});
  Road* other = roadThrough(m, "Cross", {{300, 0}, {400, 0}, {400, 100}});
  roadThrough(m, "Spur", {{400, 0}, {500, 0}});
  // A node marked Intersect that no segment uses: the renumbering before the check drops
  // it, so no node is ever reported as used by no road.
  RoadNode* lone = new RoadNode(&m, 900, 900);
  lone->kind = RN_INTERSECT;
  ASSERT_GE(m.nodes.indexOf(lone), 0);
  m.relinkAll();
  EXPECT_LT(m.nodes.indexOf(lone), 0);
  EXPECT_EQ(logged().find("used by no road"), std::string::npos) << logged();
  RoadNode* p = r->links[0]->nodeB;
  EXPECT_EQ(p->uses, 3);
  EXPECT_EQ(p->kind, RN_WAY);
  char want[200];
  snprintf(want, sizeof want, "Point id %d (%s) marked Intersect is only used by road Loop\n",
           p->id, p->name ? p->name : "");
  EXPECT_NE(logged().find(want), std::string::npos) << logged();
  // A crossing of two roads keeps its mark and lists both roads, in the manager's order.
  RoadNode* x = other->links[0]->nodeB;
  EXPECT_EQ(x->kind, RN_INTERSECT);
  ASSERT_NE(x->vehicles, nullptr);
  ASSERT_EQ(x->vehicles->nbElem(), 2);
  EXPECT_EQ((*x->vehicles)[0], other);
  EXPECT_EQ(logged().find("Cross"), std::string::npos);
}

TEST_F(RoadEngine, StoredLengthsHoldInTotalsAndTravelTime) {
  EngineRoadMgr m;
  Road* r = roadThrough(m, "Main", {{0, 0}, {100, 0}, {100, 100}});
  r->links[0]->length = 500.0f;  // as read from a file: not the 100 m between the nodes
  r->links[1]->length = 100.0f;
  r->links[0]->speed = 10.0f;
  m.relinkAll();
  EXPECT_FLOAT_EQ(r->links[0]->length, 500.0f);
  EXPECT_DOUBLE_EQ(r->totalLength(), 600.0);
  EXPECT_DOUBLE_EQ(r->travelTime(), 60.0);
  EXPECT_DOUBLE_EQ(m.totalLength(), 600.0);
  Road* empty = m.createRoad("Empty");
  EXPECT_DOUBLE_EQ(empty->travelTime(), 99999.0);
  // The design manager measures the same link again.
  RoadMgr design;
  Road* d = roadThrough(design, "Main", {{0, 0}, {100, 0}, {100, 100}});
  d->links[0]->length = 500.0f;
  design.relinkAll();
  EXPECT_FLOAT_EQ(d->links[0]->length, 100.0f);
}

TEST_F(RoadEngine, EditedArcOnlyRefreshesItsCurve) {
  EngineRoadMgr m;
  Road* r = roadThrough(m, "Arc", {{0, 0}, {100, 0}});
  RoadLink* l = r->links[0];
  l->shape = LS_ARC;
  l->centre = WCoord(50, 120, 0);
  l->length = 321.0f;
  m.rebuild();
  EXPECT_NEAR(l->radius, 130.0, 1e-3);
  EXPECT_FLOAT_EQ(l->length, 321.0f);
  l->centre = WCoord(0, 50, 0);
  EXPECT_EQ(l->update(), 1);
  EXPECT_NEAR(l->radius, 50.0, 1e-3);
  EXPECT_FLOAT_EQ(l->length, 321.0f);
  EXPECT_EQ(l->centre.y, 50.0);
}

TEST_F(RoadEngine, CopyIntoAnotherManagerRebuilds) {
  EngineRoadMgr a;
  roadThrough(a, "Main", {{0, 0}, {100, 0}, {200, 0}});
  roadThrough(a, "Side", {{100, -100}, {100, 0}, {100, 100}});
  a.roads[0]->links[0]->length = 250.0f;
  a.rebuild();
  EngineRoadMgr b;
  a.copyTo(&b);
  ASSERT_EQ(b.roads.nbElem(), 2);
  RoadNode* centre = b.roads[0]->links[0]->nodeB;
  EXPECT_EQ(centre->kind, RN_INTERSECT);
  ASSERT_NE(centre->vehicles, nullptr);
  EXPECT_EQ(centre->vehicles->nbElem(), 2);
  EXPECT_EQ(b.roads[0]->trafficLinks.nbElem(), 2);
  EXPECT_FLOAT_EQ(b.roads[0]->trafficLinks[0]->length, 250.0f);
  EXPECT_DOUBLE_EQ(b.roads[0]->totalLength(), 350.0);
  EXPECT_EQ(b.changes, 0);
}

// A dragged node stays where it is and answers as the design manager's would.
TEST_F(RoadEngine, DraggedNodeStays) {
  EngineRoadMgr m;
  Road* r = roadThrough(m, "Main", {{0, 0}, {100, 0}});
  RoadNode* end = r->links[0]->nodeB;
  end->select(1);
  EXPECT_EQ(end->dragTo(300, 200), 1);
  EXPECT_EQ(end->pos.x, 100.0);
  EXPECT_EQ(end->pos.y, 0.0);
  EXPECT_EQ(end->moved, 0);
}

// One export read by the design manager and the engine's gives the same network.
TEST_F(RoadEngine, BothManagersReadOneExportAlike) {
  FILE* f = tmpfile();
  ASSERT_NE(f, nullptr);
  RoadMgr w;
  roadThrough(w, "Main", {{0, 0}, {100, 0}, {200, 0}});
  roadThrough(w, "Side", {{100, -100}, {100, 0}, {100, 100}});
  w.relinkAll();
  ASSERT_EQ(w.writeRuntime(f), 1);
  RoadMgr gui;
  EngineRoadMgr engine;
  for (RoadMgr* m : {static_cast<RoadMgr*>(&gui), static_cast<RoadMgr*>(&engine)}) {
    rewind(f);
    EXPECT_EQ(m->readRuntime(f), 1);
    m->relinkAll();
  }
  fclose(f);
  ASSERT_EQ(engine.roads.nbElem(), gui.roads.nbElem());
  ASSERT_EQ(engine.nodes.nbElem(), gui.nodes.nbElem());
  for (int i = 0; i < gui.nodes.nbElem(); i++) {
    EXPECT_EQ(engine.nodes[i]->id, gui.nodes[i]->id);
    EXPECT_EQ(engine.nodes[i]->kind, gui.nodes[i]->kind);
  }
  for (int r = 0; r < gui.roads.nbElem(); r++) {
    ASSERT_EQ(engine.roads[r]->trafficLinks.nbElem(), gui.roads[r]->trafficLinks.nbElem());
    for (int k = 0; k < gui.roads[r]->links.nbElem(); k++)
      EXPECT_NEAR(engine.roads[r]->links[k]->length, gui.roads[r]->links[k]->length, 1e-3);
  }
}

int g_drawCalls = 0;
int countRoadDraw(OpenGlLib*, void*, int) { return ++g_drawCalls; }

// The scenarios of an engine own the engine's manager, which tells the drawing plug-in nothing:
// neither the frame nor the nodes and roads that go.
TEST_F(RoadEngine, ScenariosOwnTheEngineManagerWhichCallsNoPlugIn) {
  installEngine();
  {
    Database db;
    ScnRep* s = new ScnRep(&db);
    s->setName("North", 1);
    db.addScenario(s);
    RoadMgr* m = scenarioRoads(s);
    ASSERT_NE(dynamic_cast<EngineRoadMgr*>(m), nullptr);
    Road* r = roadThrough(*m, "Main", {{0, 0}, {100, 0}});
    db.plugins.slot(PLG_RoadDraw).entry = countRoadDraw;
    OpenGlLib* view = reinterpret_cast<OpenGlLib*>(&g_drawCalls);  // a token, never drawn on
    m->draw(view);
    EXPECT_EQ(m->view, view);
    m->nodes[0]->clear();
    r->clear();
    m->clear();
    EXPECT_EQ(g_drawCalls, 0);
  }
  kernelSetEngine(0);
}

}  // namespace
