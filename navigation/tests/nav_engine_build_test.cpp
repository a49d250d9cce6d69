// The engine's build of roads, meshes and wind zones: stored lengths, verified intersections,
// copies, the mesh removal queue and the wind zones made without default names.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "core/kernel_flavour.h"
#include "core/log_file.h"
#include "database/tests/support/db_test_env.h"
#include "navigation/mesh_mgr.h"
#include "navigation/road_mgr.h"
#include "navigation/tests/support/mesh_wind_env.h"
#include "navigation/tests/support/road_fixture.h"
#include "navigation/wind_mgr.h"
#include "database/tests/support/object_test_env.h"

namespace {

// The engine flavour with the process log going to a scratch stream.
class EngineFlavour : public ::testing::Test {
 protected:
  void SetUp() override {
    kernelSetEngine(1);
  }
  void TearDown() override { kernelSetEngine(0); }
  std::string logged() { return log.text(); }
  LogCapture log;
};

using RoadEngine = EngineFlavour;

TEST_F(RoadEngine, NodeOfOneRoadOnlyIsReportedAndLosesItsMark) {
  RoadMgr m;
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
  m.rebuild();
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
  RoadMgr m;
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
}

TEST_F(RoadEngine, CurveLengthIsTheDistanceToTheArcCentre) {
  RoadMgr m;
  Road* r = roadThrough(m, "Arc", {{0, 0}, {100, 0}});
  RoadLink* l = r->links[0];
  l->shape = LS_ARC;
  l->centre = WCoord(50, 120, 0);
  l->length = 321.0f;
  m.rebuild();
  EXPECT_NEAR(l->radius, 130.0, 1e-3);
  EXPECT_FLOAT_EQ(l->length, 321.0f);
}

TEST_F(RoadEngine, CopyIntoAnotherManagerRebuilds) {
  RoadMgr a;
  roadThrough(a, "Main", {{0, 0}, {100, 0}, {200, 0}});
  roadThrough(a, "Side", {{100, -100}, {100, 0}, {100, 100}});
  a.roads[0]->links[0]->length = 250.0f;
  a.rebuild();
  RoadMgr b;
  a.copyTo(&b);
  ASSERT_EQ(b.roads.nbElem(), 2);
  RoadNode* centre = b.roads[0]->links[0]->nodeB;
  EXPECT_EQ(centre->kind, RN_INTERSECT);
  ASSERT_NE(centre->vehicles, nullptr);
  EXPECT_EQ(centre->vehicles->nbElem(), 2);
  EXPECT_EQ(b.roads[0]->trafficLinks.nbElem(), 2);
  EXPECT_FLOAT_EQ(b.roads[0]->trafficLinks[0]->length, 250.0f);
  EXPECT_DOUBLE_EQ(b.roads[0]->totalLength(), 350.0);
}

// One export read by both flavours gives the same network.
TEST(RoadEngineExport, BothFlavoursReadOneExportAlike) {
  ScratchDir dir;
  const std::string rt = dir.file("db.rt");
  RoadMgr w;
  roadThrough(w, "Main", {{0, 0}, {100, 0}, {200, 0}});
  roadThrough(w, "Side", {{100, -100}, {100, 0}, {100, 100}});
  w.relinkAll();
  ASSERT_EQ(w.writeRuntime(rt.c_str()), 1);
  RoadMgr gui, engine;
  for (int flavour : {0, 1}) {
    kernelSetEngine(flavour);
    FILE* f = fopen(rt.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    RoadMgr& m = flavour ? engine : gui;
    EXPECT_EQ(m.readRuntime(f), 1);
    fclose(f);
    m.relinkAll();
  }
  kernelSetEngine(0);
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

using MeshEngine = EngineFlavour;

TEST_F(MeshEngine, FlushRemovalsDeletesTheQueueInOrder) {
  IdScope ids;
  MeshMgr m;
  MeshRep* meshes[3];
  for (int i = 0; i < 3; i++) {
    meshes[i] = new MeshRep(WCoord(i * 100.0, 100, 0), WCoord(i * 100.0 + 50, 0, 0), &m);
    meshes[i]->cellSize = 10;
    ASSERT_EQ(meshes[i]->build(0), 1);
    m.addMesh(meshes[i]);
  }
  MeshRep* kept = new MeshRep(WCoord(0, 500, 0), WCoord(50, 400, 0), &m);
  kept->cellSize = 10;
  ASSERT_EQ(kept->build(0), 1);
  m.addMesh(kept);
  m.flushRemovals();
  EXPECT_EQ(m.removedCount, 0);
  EXPECT_EQ(m.countMeshes(), 4);
  m.removalQueue.addElem(meshes[2]);
  m.removalQueue.addElem(meshes[0]);
  m.removalQueue.addElem(meshes[1]);
  m.flushRemovals();
  EXPECT_EQ(m.removedCount, 3);
  EXPECT_EQ(m.removalQueue.nbElem(), 0);
  ASSERT_EQ(m.countMeshes(), 1);
  EXPECT_EQ(m.materialMeshes[0], kept);
  m.removeMesh(nullptr);  // ignored
  EXPECT_EQ(m.countMeshes(), 1);
}

TEST_F(MeshEngine, MoveKeepsTheCells) {
  IdScope ids;
  MeshRep mesh(WCoord(0, 100, 0), WCoord(100, 0, 0), nullptr);
  mesh.cellSize = 10;
  ASSERT_EQ(mesh.build(0), 1);
  const double x0 = mesh.firstTag()->x;
  mesh.moveByWorld(10, 0);
  EXPECT_DOUBLE_EQ(mesh.topLeft.x, 10.0);
  EXPECT_DOUBLE_EQ(mesh.bottomRight.x, 110.0);
  EXPECT_DOUBLE_EQ(mesh.firstTag()->x, x0);
}

using WindEngine = EngineFlavour;

TEST_F(WindEngine, EngineZonesKeepEmptyNamesAndNewTubeCounts) {
  IdScope ids;
  WindMgr m;
  WindArea* a1 = new WindArea(WCoord(0, 0, 0), 100, 100, &m);
  WindArea* a2 = new WindArea(WCoord(500, 0, 0), 100, 100, &m);
  m.addZone(a1);
  m.addZone(a2);
  EXPECT_TRUE(!a1->name || !*a1->name) << a1->name;
  EXPECT_TRUE(!a2->name || !*a2->name);
  m.newTube(WCoord(0, 0, 0));
  m.newTube(WCoord(10, 0, 0));
  WindTube* third = m.newTube(WCoord(20, 0, 0));
  EXPECT_STREQ(third->name, "Tube_3");
  EXPECT_EQ(m.tubes.nbElem(), 3);
  a1->selectedRow = 3;
  a1->selectedColumn = 2;
  EXPECT_EQ(a1->resetRuntime(), 0);
  EXPECT_EQ(a1->selectedRow, 0);
  EXPECT_EQ(a1->selectedColumn, 0);
}

}  // namespace
