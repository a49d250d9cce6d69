// Road editing on the map: picking tolerances, roads made by clicks, the end of an edit,
// dragging and merging nodes, arc handles, refused moves, and the chain operations that
// editing uses (node removal, detaching an intersection, ground following).
#include <gtest/gtest.h>

#include <cmath>

#include "core/type_codes.h"
#include "database/database.h"
#include "database/gui_state.h"
#include "database/scenario.h"
#include "navigation/road_part.h"
#include "navigation/tests/support/road_fixture.h"
#include "database/tests/support/test_map_area.h"

namespace {

// One pixel a metre: world (0, 0) at pixel (400, 300), y up.
class RoadEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    installRoads();
    scn = new ScnRep(&db);
    db.addScenario(scn);
    TestMapArea* area = TestMapAreaSeam::of(scn->mapArea);
    area->originX = 0;
    area->originY = 0;
    area->scale = 1.0;
    m = scenarioRoads(scn);
    ASSERT_NE(m, nullptr);
  }
  void TearDown() override { guiState.editInProgress = 0; }
  RoadMouseEvent at(double x, double y, int kind = 0) const {
    RoadMouseEvent e;
    e.kind = kind;
    e.x = (float)(400 + x);
    e.y = (float)(300 + y);
    return e;
  }
  Base* click(double x, double y, int kind = 0) { return m->onMouseDown(at(x, y, kind)); }

  TestMapAreaScope maps;
  Database db;
  ScnRep* scn = nullptr;  // the database's
  RoadMgr* m = nullptr;
};

TEST_F(RoadEditTest, PickingTolerances) {
  Road* r = roadThrough(*m, "Main", {{0, 0}, {200, 0}});
  m->setEditMode(0);
  struct Case {
    int width;
    double x, y;
    int expect;  // 0 none, 111 the node, 110 the road
  } cases[] = {
      {3, 3, 3, ROAD_NODE_TYPE},     // 3 pixels from the node
      {3, 0, 8, 0},                  // 8 pixels from the node and from the thin road
      {3, 100, 5, ROAD_TYPE},        // within 6 pixels of a thin road
      {3, 100, 9, 0},
      {20, 100, 9, ROAD_TYPE},       // a 20-pixel-wide road 9 pixels from its centre line
      {20, 100, 21, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " " << c.x << " " << c.y);
    r->width = (int16_t)c.width;
    EXPECT_FLOAT_EQ(r->screenWidth(), (float)c.width);
    m->unselectAll();
    Base* hit = click(c.x, c.y);
    if (c.expect == 0) {
      EXPECT_EQ(hit, nullptr);
    } else {
      ASSERT_NE(hit, nullptr);
      EXPECT_EQ(hit->type, c.expect);
      EXPECT_GT(hit->selCount, 0);
    }
  }
  // A picked node selects its road; a second click on a link of that road answers the link.
  EXPECT_EQ(click(2, -2), r->firstNode());
  EXPECT_EQ(m->selectedRoad(), r);
  Base* link = click(120, 2);
  EXPECT_EQ(link, r->links[0]);
  EXPECT_EQ(m->findSelected(ROAD_NODE_TYPE), nullptr);
}

TEST_F(RoadEditTest, ClicksMakeRoadsAndANearbyNodeIsShared) {
  EXPECT_STREQ(m->newRoad(""), "Name the Road!");
  ASSERT_EQ(m->newRoad("North"), nullptr);
  EXPECT_EQ(m->editMode, 1);
  EXPECT_EQ(guiState.editInProgress, 1);
  Road* north = m->roadByName("North");
  ASSERT_NE(north, nullptr);
  RoadNode* first = static_cast<RoadNode*>(click(0, 0));
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(north->links.nbElem(), 1);
  EXPECT_EQ(north->links[0]->nodeB, nullptr);  // the first click leaves an open link
  click(100, 0);
  click(200, 0);
  ASSERT_EQ(north->links.nbElem(), 2);
  EXPECT_NEAR(north->lastNode()->pos.x, 200.0, 1e-6);
  EXPECT_EQ(north->links[1]->nodeA, north->links[0]->nodeB);

  EXPECT_STREQ(m->newRoad("North"), "Already exist with this name!");
  EXPECT_EQ(m->roads.nbElem(), 1);
  ASSERT_EQ(m->newRoad("East"), nullptr);
  Road* east = m->roadByName("East");
  EXPECT_EQ(m->selectedRoad(), east);
  click(203, 2);   // within the 5 m snap distance of North's end
  click(203, 100);
  EXPECT_EQ(east->firstNode(), north->lastNode());
  EXPECT_EQ(m->nodes.nbElem(), 4);
  m->setEditMode(0);
  EXPECT_EQ(guiState.editInProgress, 0);
  m->classifyNodes();
  EXPECT_EQ(north->lastNode()->kind, RN_INTERSECT);  // two road ends meet there
  EXPECT_EQ(north->links[0]->nodeB->kind, RN_WAY);
}

TEST_F(RoadEditTest, EndingAfterOneClickDropsTheOpenLinkTheRoadAndItsNode) {
  roadThrough(*m, "Main", {{0, 0}, {200, 0}});
  ASSERT_EQ(m->newRoad("Stub"), nullptr);
  click(50, 80);
  EXPECT_EQ(m->nodes.nbElem(), 3);
  m->mergeTraffic = 1;  // the road is gone before its traffic links could be rebuilt
  EXPECT_EQ(click(50, 80, 2), nullptr);
  EXPECT_EQ(m->roads.nbElem(), 1);
  EXPECT_EQ(m->roadByName("Stub"), nullptr);
  EXPECT_EQ(m->nodes.nbElem(), 2);
  EXPECT_EQ(m->editMode, 0);
  EXPECT_EQ(guiState.editInProgress, 0);
}

TEST_F(RoadEditTest, InsertModeExtendsTheRoadAtItsSelectedNode) {
  Road* r = roadThrough(*m, "Main", {{0, 0}, {100, 0}});
  m->setEditMode(0);
  ASSERT_EQ(click(0, 0), r->firstNode());
  m->setEditMode(2);
  RoadNode* added = static_cast<RoadNode*>(click(-100, 0));
  ASSERT_NE(added, nullptr);
  ASSERT_EQ(r->links.nbElem(), 2);
  EXPECT_EQ(r->firstNode(), added);
  EXPECT_EQ(m->editMode, 2);
  // With no node selected the click appends instead, and the mode falls back to 1.
  m->unselectNodes();
  click(200, 0);
  EXPECT_EQ(m->editMode, 1);
  EXPECT_NEAR(r->lastNode()->pos.x, 200.0, 1e-6);
}

TEST_F(RoadEditTest, NodeDroppedOnAnotherMergesIntoIt) {
  Road* a = roadThrough(*m, "A", {{0, 0}, {200, 0}});
  Road* b = roadThrough(*m, "B", {{0, 150}, {200, 150}});
  m->setEditMode(0);
  RoadNode* dragged = b->firstNode();
  RoadNode* target = a->firstNode();
  ASSERT_EQ(click(0, 150), dragged);
  EXPECT_EQ(m->drag(400 + 5, 300 - 4), 1);  // within 7 pixels of the target
  EXPECT_DOUBLE_EQ(dragged->pos.x, target->pos.x);
  EXPECT_DOUBLE_EQ(dragged->pos.y, target->pos.y);
  EXPECT_EQ(m->endDrag(400 + 5, 300 - 4), 0);
  EXPECT_EQ(b->firstNode(), target);
  EXPECT_EQ(m->nodes.nbElem(), 3);
  EXPECT_EQ(m->nodeById(target->id), target);

  // Released away from any node: the node stays where it was dragged.
  RoadNode* end = b->lastNode();
  ASSERT_EQ(click(200, 150), end);
  m->drag(400 + 260, 300 + 170);
  m->endDrag(400 + 260, 300 + 170);
  EXPECT_NEAR(end->pos.x, 260.0, 1e-6);
  EXPECT_NEAR(end->pos.y, 170.0, 1e-6);
  EXPECT_EQ(end->moved, 0);
  EXPECT_EQ(m->nodes.nbElem(), 3);
}

// A node dragged on the design side follows the pointer, and the drag answers that it is
// selected (the engine's manager leaves it where it is: engine/features).
TEST_F(RoadEditTest, ADraggedNodeFollowsThePointer) {
  Road* a = roadThrough(*m, "OnDesign", {{0, 0}, {200, 0}});
  RoadNode* end = a->lastNode();
  m->unselectAll();
  end->select(1);
  EXPECT_EQ(m->drag(400 + 260, 300 + 170), 1);
  EXPECT_NEAR(end->pos.x, 260, 1e-6);
  EXPECT_NEAR(end->pos.y, 170, 1e-6);
}

TEST_F(RoadEditTest, ArcHandleDraggedAcrossTheChordFlipsTheSide) {
  Road* r = roadThrough(*m, "Bend", {{0, 0}, {200, 0}});
  RoadLink* l = r->links[0];
  l->setShape(LS_ARC);
  m->setEditMode(0);
  const float side = l->side;
  const double hx = l->handle.x, hy = l->handle.y;
  ASSERT_GT(std::fabs(hy), 10.0);
  m->unselectAll();
  ASSERT_EQ(click(100, 1), r);            // the road first
  ASSERT_EQ(click(hx, hy), l);            // then the handle of its link
  EXPECT_EQ(l->handlePicked, 1);
  EXPECT_EQ(m->drag((float)(400 + hx), (float)(300 + hy / 2)), 1);  // same side
  EXPECT_EQ(l->side, side);
  EXPECT_EQ(m->drag((float)(400 + hx), (float)(300 - hy)), 1);      // across the chord
  EXPECT_EQ(l->side, -side);
  EXPECT_LT(l->centre.y * hy, 0.0) << "the centre lies on the new handle's side";
  m->endDrag((float)(400 + hx), (float)(300 - hy));
  EXPECT_EQ(l->handlePicked, 0);
  EXPECT_LT(l->centre.y * hy, 0.0);
}

TEST_F(RoadEditTest, MovesThatMakeASharpTurnAreRefused) {
  Road* r = roadThrough(*m, "Line", {{0, 0}, {100, 0}, {200, 0}});
  RoadNode* end = r->lastNode();
  struct Case {
    double x, y;
    int refused;
  } cases[] = {{10, 5, 1}, {200, 60, 0}, {150, -150, 0}, {30, -20, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " " << c.y);
    const WCoord before = end->pos;
    EXPECT_EQ(end->setPosition(WCoord(c.x, c.y, 0)), c.refused);
    EXPECT_DOUBLE_EQ(end->pos.x, c.refused ? before.x : c.x);
    EXPECT_DOUBLE_EQ(end->pos.y, c.refused ? before.y : c.y);
  }
  // A relative move marks the node moved either way; a locked node stays put.
  end->setPosition(WCoord(200, 0, 0));
  end->moveBy(-190, 5);
  EXPECT_DOUBLE_EQ(end->pos.x, 200.0);
  EXPECT_EQ(end->moved, 1);
  end->moveBy(0, 30);
  EXPECT_DOUBLE_EQ(end->pos.y, 30.0);
  end->locked = 1;
  end->moveBy(0, 30);
  EXPECT_DOUBLE_EQ(end->pos.y, 30.0);
  EXPECT_EQ(end->setPositionXY(WC_LLA, 0.0, 0.0009), 0);  // latitude/longitude to flat metres
  EXPECT_EQ(end->pos.ctype, WC_XYZ);
  EXPECT_NEAR(end->pos.x, 0.0009 * 40075016.6856 / 360, 1e-3);
}

TEST_F(RoadEditTest, RemovingANodeFromAChainJoinsItsLinks) {
  Road* r = roadThrough(*m, "Chain", {{0, 0}, {100, 0}, {200, 0}, {300, 0}});
  RoadNode* b = r->links[0]->nodeB;
  RoadNode* d = r->lastNode();
  RoadNode* far = new RoadNode(m, 900, 900);
  EXPECT_EQ(r->removeNode(far), 0);
  EXPECT_EQ(r->removeNode(b), 1);  // b ends link 1: link 1 takes link 2's end
  ASSERT_EQ(r->links.nbElem(), 2);
  EXPECT_NEAR(r->links[0]->nodeB->pos.x, 200.0, 1e-6);
  EXPECT_NEAR(r->links[0]->length, 200.0f, 1e-3);
  EXPECT_EQ(r->removeNode(d), 1);  // the last node: its link goes
  ASSERT_EQ(r->links.nbElem(), 1);
  EXPECT_NEAR(r->lastNode()->pos.x, 200.0, 1e-6);
  RoadNode* first = r->firstNode();
  EXPECT_EQ(r->removeNode(first), 1);  // the first node: no previous link, the link goes
  EXPECT_EQ(r->links.nbElem(), 0);
}

TEST_F(RoadEditTest, DetachingAnIntersectionGivesEachRoadItsOwnNode) {
  Road* a = roadThrough(*m, "A", {{0, 0}, {100, 0}, {200, 0}});
  Road* b = roadThrough(*m, "B", {{100, -100}, {100, 0}, {100, 100}});
  RoadNode* x = a->links[0]->nodeB;
  ASSERT_EQ(b->links[0]->nodeB, x);
  m->classifyNodes();
  ASSERT_EQ(x->kind, RN_INTERSECT);
  x->detachFromRoads();
  EXPECT_EQ(m->nodes.nbElem(), 6);
  RoadNode* ax = a->links[0]->nodeB;
  RoadNode* bx = b->links[0]->nodeB;
  EXPECT_NE(ax, bx);
  EXPECT_EQ(a->links[1]->nodeA, ax);
  EXPECT_EQ(b->links[1]->nodeA, bx);
  EXPECT_NEAR(ax->pos.x, 100.0, 1e-6);
  EXPECT_EQ(ax->kind, RN_WAY);
  EXPECT_EQ(bx->kind, RN_WAY);
  EXPECT_EQ(m->countSharedNodes(), 2);  // each inner node is used by its road's two links
  // A plain way is left alone.
  a->detachIntersection(ax);
  EXPECT_EQ(m->nodes.nbElem(), 6);
}

TEST_F(RoadEditTest, GroundRoadsFollowTheTerrain) {
  maps.seam.slope = 0.5;
  maps.seam.groundBase = 10;
  Road* ground = roadThrough(*m, "Ground", {{0, 0}, {100, 0}});
  Road* air = roadThrough(*m, "Air", {{0, 500}, {300, 500}});
  air->network = 1;
  ground->clampToGround();
  air->clampToGround();
  EXPECT_NEAR(ground->lastNode()->pos.z, 60.0, 1e-4);
  EXPECT_NEAR(air->lastNode()->pos.z, 0.0, 1e-9);
  m->clampToGround();
  EXPECT_NEAR(air->lastNode()->pos.z, 160.0, 1e-4);
}

}  // namespace

namespace {

// With the grid (above 500 nodes) a dragged node moves to the cell of its new place when
// released, so the nearest-node search finds it there.
TEST_F(RoadEditTest, DraggedNodeIsFoundInItsNewGridCell) {
  Road* r = m->createRoad("Long");
  RoadNode* prev = new RoadNode(m, 0, 0);
  for (int i = 1; i <= 500; i++) {
    RoadNode* n = new RoadNode(m, i * 2.0, (i % 2) * 100.0);
    linkOf(r, prev, n);
    prev = n;
  }
  m->relinkAll();
  m->setEditMode(0);
  ASSERT_TRUE(m->hasGrid());
  RoadNode* end = r->lastNode();
  ASSERT_NEAR(end->pos.x, 1000.0, 1e-9);
  ASSERT_EQ(click(1000, 0), end);
  m->drag(400 + 41, 300 + 50);   // into an empty cell far from the node's own
  m->endDrag(400 + 41, 300 + 50);
  ASSERT_EQ(m->nodes.nbElem(), 501);
  EXPECT_NEAR(end->pos.x, 41.0, 1e-6);
  EXPECT_EQ(m->nearestNode(WCoord(41, 50, 0), nullptr), end);
}

}  // namespace
