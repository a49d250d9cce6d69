// Road geometry: crossings, classification, traffic links, travel and lengths.
#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>

#include <cmath>
#include <initializer_list>
#include <utility>

#include "core/wcoord.h"
#include "database/db_options.h"
#include "navigation/road_mgr.h"
#include "navigation/tests/support/road_fixture.h"

namespace {


// Counts link ends at n, not links: each comparison yields 0 or 1, so a link that starts and ends
// at n adds two. A crossing of two roads gives 4, two ends from each road.
int linksAt(RoadMgr& m, RoadNode* n) {
  int c = 0;
  for (int r = 0; r < m.roads.nbElem(); r++)
    for (int i = 0; i < m.roads[r]->links.nbElem(); i++) {
      RoadLink* l = m.roads[r]->links[i];
      c += (l->nodeA == n) + (l->nodeB == n);
    }
  return c;
}

// Each road starts as one link of 200 units and is split where the other passes, so both end up
// with two links. Four road ends plus one common crossing node make the five nodes counted at the
// end.
TEST(RoadCrossings, RightAngleCrossingSharesOneIntersectNode) {
  RoadMgr m;
  Road* a = roadThrough(m, "A", {{-100, 0}, {100, 0}});
  Road* b = roadThrough(m, "B", {{0, -100}, {0, 100}});
  // crossWith splits the links of both roads, so link and node pointers are read only after it
  // returns.
  EXPECT_EQ(a->crossWith(b), 1);
  ASSERT_EQ(a->links.nbElem(), 2);
  ASSERT_EQ(b->links.nbElem(), 2);
  RoadNode* x = a->links[0]->nodeB;
  EXPECT_EQ(x, b->links[0]->nodeB);
  EXPECT_NEAR(x->pos.x, 0.0, 1e-9);
  EXPECT_NEAR(x->pos.y, 0.0, 1e-9);
  EXPECT_EQ(linksAt(m, x), 4);
  EXPECT_EQ(x->kind, RN_INTERSECT);
  EXPECT_EQ(m.nodes.nbElem(), 5);  // the second split node was merged away
}

// The roads meet at (0, 0), an end of both, so there is nothing to split. Both the pairwise call
// and the pass over the whole manager must report 0.
TEST(RoadCrossings, TouchingRoadsDoNotCross) {
  RoadMgr m;
  Road* a = roadThrough(m, "A", {{-100, 0}, {0, 0}});
  Road* b = roadThrough(m, "B", {{0, 0}, {0, 100}});
  EXPECT_EQ(a->crossWith(b), 0);
  EXPECT_EQ(m.buildCrossings(), 0);
}

TEST(RoadCrossings, SharpCrossingStaysAtTheMidpoint) {
  RoadMgr m;
  // A turns back sharply after its first link: a crossing node on that link would make a
  // turn under 45 degrees, so it stays at the link's midpoint (the crossing still counts).
  Road* a = roadThrough(m, "A", {{0, 0}, {100, 0}, {0, 20}});
  // B meets y = 0 at x = 91 + 2 * 2/3, about 92.3, on A's first link. It ends at y = 1 where A's
  // second link is at y = 1.4, so it cuts A just once.
  Road* b = roadThrough(m, "B", {{91, -2}, {93, 1}});
  const int n = a->crossWith(b);
  EXPECT_EQ(n, 1);
  RoadNode* x = a->links[0]->nodeB;
  // 50 is halfway along A's first link, well away from the true cut near 92.3. B is led through
  // the same node, which keeps the two roads connected.
  EXPECT_NEAR(x->pos.x, 50.0, 1e-6);
  EXPECT_NEAR(x->pos.y, 0.0, 1e-6);
  EXPECT_EQ(b->links[0]->nodeB, x);
}

// Both (100, 0) and (200, 0) have two links, which is why two nodes count as shared. The kind
// depends on whose links they are: one road's own links give RN_WAY, links of two roads give
// RN_INTERSECT.
TEST(RoadClassify, JoinedEndIsIntersectInnerNodeIsWay) {
  RoadMgr m;
  Road* a = roadThrough(m, "A", {{0, 0}, {100, 0}, {200, 0}});
  roadThrough(m, "B", {{200, 0}, {300, 0}});
  m.classifyNodes();
  EXPECT_EQ(a->lastNode()->kind, RN_INTERSECT);
  EXPECT_EQ(a->links[0]->nodeB->kind, RN_WAY);
  EXPECT_EQ(m.countSharedNodes(), 2);
}

TEST(RoadTraffic, MergedRunsFollowTheLengthLimit) {
  // merge is the manager's mergeTraffic setting and lengths are the expected pieces in road order;
  // both rows add up to the road's 1000.
  struct Case { int merge; std::vector<float> lengths; };
  // With merging on and a limit of 500, the first run has six links: five make exactly 500, which
  // does not end it, and the sixth brings it to 600. The remaining 400 comes out as 300 and 100.
  // With merging off each link of 100 stays on its own.
  const Case cases[] = {{1, {600, 300, 100}},
                        {0, {100, 100, 100, 100, 100, 100, 100, 100, 100, 100}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.merge);
    RoadMgr m;
    m.mergeTraffic = (int16_t)c.merge;
    m.mergeLength = 500;
    Road* r = roadThrough(m, "R", {{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}, {500, 0},
                                   {600, 0}, {700, 0}, {800, 0}, {900, 0}, {1000, 0}});
    r->buildTrafficLinks();
    ASSERT_EQ((size_t)r->trafficLinks.nbElem(), c.lengths.size());
    for (size_t i = 0; i < c.lengths.size(); i++)
      EXPECT_NEAR(r->trafficLinks[(int)i]->length, c.lengths[i], 1e-3);
    // The traffic copies do not count in the nodes' use counts.
    EXPECT_EQ(r->links[1]->nodeA->useCount(), 2);
  }
}

// The second argument of nextNode is the node the traveller came from, and null means there is
// none. With a previous node given, the road does not turn back to it.
TEST(RoadTravel, NextNodeFollowsDirections) {
  RoadMgr m;
  Road* r = roadThrough(m, "R", {{0, 0}, {100, 0}, {200, 0}});
  RoadNode* a = r->links[0]->nodeA;
  RoadNode* b = r->links[0]->nodeB;
  RoadNode* c = r->links[1]->nodeB;
  r->setDirection(RD_NO_WAY, 1);
  EXPECT_EQ(r->nextNode(a, nullptr), nullptr);
  EXPECT_EQ(r->nextNode(b, nullptr), nullptr);
  r->setDirection(RD_TWO_WAYS, 1);
  bool sawA = false, sawC = false;
  // With no previous node, both neighbours of b are allowed and the choice varies between calls.
  // At even odds, 200 draws would miss one of them with a chance of about 2 / 2^200.
  for (int i = 0; i < 200; i++) {
    RoadNode* n = r->nextNode(b, nullptr);
    sawA |= n == a;
    sawC |= n == c;
  }
  EXPECT_TRUE(sawA && sawC);
  EXPECT_EQ(r->nextNode(b, a), c);
  EXPECT_EQ(r->nextNode(b, c), a);
  r->setDirection(RD_FORWARD, 1);
  EXPECT_EQ(r->nextNode(b, a), c);
  // Coming from c, the way on would lead to a, against the forward direction, so the result is
  // null.
  EXPECT_EQ(r->nextNode(b, c), nullptr);
}

// The 300-400-500 triangle gives a round length, and 500 at speed 10 takes 50. A link without
// speed and a road without links both answer 99999, so callers get a large finite time instead of
// a division by zero.
TEST(RoadTravel, TravelTimeAndLengths) {
  RoadMgr m;
  Road* r = roadThrough(m, "R", {{0, 0}, {300, 400}});
  EXPECT_NEAR(r->totalLength(), 500.0, 1e-6);
  r->links[0]->speed = 10.0f;
  EXPECT_NEAR(r->travelTime(), 50.0, 1e-6);
  r->links[0]->speed = 0.0f;
  EXPECT_EQ(r->travelTime(), 99999.0);
  Road* empty = m.createRoad("E");
  EXPECT_EQ(empty->travelTime(), 99999.0);
}

TEST(RoadGeodesic, LatLonLinkMeasuresTheGreatCircleAndSplitsAtItsMidpoint) {
  DbOptions opts;
  opts.geodesicRoads = 1;
  DbOptions* old = currentOptions();
  setCurrentOptions(&opts);
  RoadMgr m;
  Road* r = m.createRoad("G");
  RoadNode* a = new RoadNode(&m, 0, 0);
  RoadNode* b = new RoadNode(&m, 0, 0);
  // The node constructor takes flat x and y, so latitude and longitude are assigned afterwards
  // with the WC_LLA tag, latitude first.
  a->pos = WCoord(0.0, 0.0, 0.0, WC_LLA);
  b->pos = WCoord(60.0, 90.0, 0.0, WC_LLA);
  RoadLink* l = linkOf(r, a, b);
  // The geodesic on a sphere of radius 6371000 m, to float precision.
  const GeographicLib::Geodesic sphere(6371000.0, 0.0);
  // The pairs cover a moderate distance, a path over the equator and a step of 0.001 degrees,
  // about 111 m. The short one matters because an arc-cosine formula loses its digits there.
  const double pairs[][4] = {
      {48.8566, 2.3522, 51.5072, -0.1276}, {-33.9, 151.2, 35.7, 139.7}, {10.0, 20.0, 10.001, 20.0}};
  for (const auto& p : pairs) {
    a->pos = WCoord(p[0], p[1], 0.0, WC_LLA);
    b->pos = WCoord(p[2], p[3], 0.0, WC_LLA);
    double s12 = 0;
    sphere.Inverse(p[0], p[1], p[2], p[3], s12);
    EXPECT_FLOAT_EQ((float)l->computeLength(), (float)s12);
  }
  a->pos = WCoord(0.0, 0.0, 0.0, WC_LLA);
  b->pos = WCoord(60.0, 90.0, 0.0, WC_LLA);
  double expected = 0;
  sphere.Inverse(0.0, 0.0, 60.0, 90.0, expected);
  // These points are 90 degrees apart, a quarter of the circle: 6371000 * pi / 2, about 10007543
  // m.
  EXPECT_FLOAT_EQ((float)l->computeLength(), (float)expected);
  EXPECT_FLOAT_EQ(l->length, (float)expected);
  RoadNode* mid = l->split();
  ASSERT_NE(mid, nullptr);
  EXPECT_EQ(mid->pos.ctype, WC_LLA);
  // The geodesic midpoint of (0,0)-(60,90) lies at (40.893, 0...): equal great-circle halves.
  EXPECT_NEAR(a->pos.distanceTo(mid->pos), mid->pos.distanceTo(b->pos), 1.0);
  // The tolerance is relative: a millionth of the whole length, about 10 m here.
  EXPECT_NEAR(a->pos.distanceTo(mid->pos), expected / 2, expected * 1e-6);
  setCurrentOptions(old);
}

}  // namespace
