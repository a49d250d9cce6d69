// The road graph of a runtime scenario on small networks: links, routes, junctions, following.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/kernel_flavour.h"
#include "core/log_file.h"
#include "maps/terrain_rep.h"
#include "engine/features/cv_roads.h"
#include "engine/models/dyn_linear.h"
#include "engine/tests/support/map_drawing.h"
#include "engine/tests/support/motion_fixture.h"
#include "engine/tests/support/road_fixture.h"
#include "engine/features/engine_roads.h"
#include "navigation/road_mgr.h"

namespace {

// A road of m through flat points; a point within 0.5 m of a node reuses it.
Road* road(RoadMgr& m, const char* name, std::initializer_list<std::pair<double, double>> pts,
           int direction = RD_FORWARD, int kind = 1) {
  return fixtureRoad(m, name, pts, direction, kind);
}

RoadNode* nodeAt(RoadMgr& m, double x, double y) { return m.nodeNear(WCoord(x, y, 0), 0.5); }

class RoadGraph : public ::testing::Test {
 protected:
  void SetUp() override { kernelSetEngine(1); }
  void TearDown() override { kernelSetEngine(0); }
  // Relinks the network and builds the graph.
  void build() {
    mgr.relinkAll();
    graph.build(&mgr);
  }
  // Costs set by hand: each link's cost is its length divided by 1000.
  static void perKilometre(RoadData* d, RdNavType) { d->cost = d->dist / 1000.0f; }
  std::vector<RoadNode*> nodesOf(RoadRoute* r) {
    std::vector<RoadNode*> out;
    std::unique_ptr<Array<RoadNode>> ns(graph.routeNodes(r));
    if (ns)
      for (int i = 0; i < ns->nbElem(); i++) out.push_back(ns->get(i));
    return out;
  }
  EngineRoadMgr mgr;
  Cv_Roads graph;
};

TEST_F(RoadGraph, LinksByDirectionAndMergingLists) {
  road(mgr, "Two", {{0, 0}, {100, 0}}, RD_TWO_WAYS);
  road(mgr, "None", {{100, 0}, {100, 100}}, RD_NO_WAY);
  road(mgr, "In", {{200, 0}, {100, 0}}, RD_FORWARD);
  road(mgr, "Back", {{100, 0}, {0, 100}}, RD_BACKWARD);
  build();
  EXPECT_EQ(graph.links.nbElem(), 4);
  EXPECT_EQ(graph.nodeCount(), 5);  // the "No Way" link still gives its nodes
  RoadLink* two = mgr.roads[0]->trafficLinks[0];
  RoadData* fwd = static_cast<RoadData*>(two->edgeForward);
  RoadData* bwd = static_cast<RoadData*>(two->edgeBackward);
  ASSERT_NE(fwd, nullptr);
  ASSERT_NE(bwd, nullptr);
  EXPECT_EQ(fwd->from, bwd->to);
  EXPECT_FALSE(fwd->merging.hasElem(bwd));
  EXPECT_FALSE(bwd->merging.hasElem(fwd));
  EXPECT_EQ(mgr.roads[1]->trafficLinks[0]->edgeForward, nullptr);
  EXPECT_EQ(mgr.roads[1]->trafficLinks[0]->edgeBackward, nullptr);
  // Links into (100, 0): the forward of "Two", "In" and the backward of "Back", each listing
  // the others in link-list order.
  RoadData* in = static_cast<RoadData*>(mgr.roads[2]->trafficLinks[0]->edgeForward);
  RoadData* back = static_cast<RoadData*>(mgr.roads[3]->trafficLinks[0]->edgeBackward);
  ASSERT_EQ(fwd->merging.nbElem(), 2);
  EXPECT_EQ(fwd->merging[0], in);
  EXPECT_EQ(fwd->merging[1], back);
  EXPECT_EQ(in->merging[0], fwd);
  EXPECT_EQ(nodeAt(mgr, 100, 100)->graphIndex >= 0, true);
}

TEST_F(RoadGraph, RoutesBetweenNodes) {
  road(mgr, "A", {{0, 0}, {100, 0}, {200, 0}});
  road(mgr, "Loner", {{500, 500}, {600, 500}});
  build();
  struct Case {
    const char* what;
    std::pair<double, double> from, to;
    size_t links;
  } cases[] = {
      {"forward", {0, 0}, {200, 0}, 2},
      {"to itself", {100, 0}, {100, 0}, 0},
      {"against a one-way road", {200, 0}, {0, 0}, 0},
      {"unreachable", {0, 0}, {600, 500}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<RoadRoute> r(graph.findRoute(nodeAt(mgr, c.from.first, c.from.second),
                                                 nodeAt(mgr, c.to.first, c.to.second)));
    EXPECT_EQ(r ? (size_t)r->nbElem() : 0u, c.links);
  }
  EXPECT_EQ(graph.findRoute(nullptr, nodeAt(mgr, 0, 0)), nullptr);
}

// Costs below 1 count in the search; of parallel links the cheaper one counts in the matrix
// and in the route; the route's node list ends with its end node.
TEST_F(RoadGraph, FloatCostsAndParallelLinks) {
  road(mgr, "Short", {{0, 0}, {400, 0}, {800, 0}});   // 0.4 + 0.4
  road(mgr, "Direct", {{0, 0}, {800, 2}});             // 0.8 into a node of its own
  road(mgr, "Tie", {{800, 2}, {800, 0}});              // + 0.002
  road(mgr, "Knot", {{800, 0}, {800, 0.2}});           // a segment from a node to itself
  road(mgr, "Slow", {{0, 0}, {400, 0}});               // parallel to the first link
  build();
  mgr.roads[0]->trafficLinks[0]->length = 400.0f;
  mgr.roads[3]->trafficLinks[0]->length = 300.0f;      // the cheaper of the two parallels
  graph.build(&mgr);
  graph.setRoadCostFunc(perKilometre);
  RoadNode* a = nodeAt(mgr, 0, 0);
  RoadNode* b = nodeAt(mgr, 800, 0);
  std::unique_ptr<RoadRoute> r(graph.findRoute(a, b));
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->nbElem(), 2);
  EXPECT_EQ(r->get(0)->road, mgr.roads[3]);
  EXPECT_FLOAT_EQ(graph.cell(a->graphIndex, nodeAt(mgr, 400, 0)->graphIndex), 0.3f);
  std::vector<RoadNode*> ns = nodesOf(r.get());
  ASSERT_EQ(ns.size(), 3u);
  EXPECT_EQ(ns.front(), a);
  EXPECT_EQ(ns.back(), b);
  EXPECT_EQ(graph.routeStart, a);
  EXPECT_EQ(graph.routeEnd, b);
}

TEST_F(RoadGraph, DefaultCostsByNavigationMode) {
  road(mgr, "A", {{0, 0}, {100, 0}});
  build();
  RoadData* d = graph.links[0];
  d->road->cost = 2.0f;
  d->speed = 9.0f;
  d->traffic.addElem(reinterpret_cast<Cv_Entity*>(d));  // a stand-in vehicle, only counted
  const struct {
    int mode;
    float cost;
  } cases[] = {{NV_Faster, 10.0f}, {NV_Shorter, 100.0f}, {NV_Weighted, 200.0f},
               {NV_UserCost, 1.0f}, {NV_Traffic, 11.0f}};
  for (auto c : cases) {
    SCOPED_TRACE(c.mode);
    mgr.costMode = c.mode;
    graph.computeCosts();
    EXPECT_FLOAT_EQ(d->cost, c.cost);
  }
  d->traffic.clean(MKEEP);
}

TEST_F(RoadGraph, RoutesBetweenPositions) {
  // The nearest start node leads nowhere: the second nearest is tried.
  road(mgr, "Dead", {{10, 0}, {10, -100}});
  road(mgr, "Main", {{20, 0}, {1000, 0}});
  // Phase two: the nearest end node cannot be reached, the next one can.
  road(mgr, "From", {{0, 3000}, {500, 3000}, {1000, 3040}});
  road(mgr, "Other", {{1000, 3000}, {1000, 2900}});
  build();
  std::unique_ptr<RoadRoute> r(graph.findRoute(WCoord(0, 0, 0), WCoord(1000, 5, 0)));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->get(0)->from, nodeAt(mgr, 20, 0));
  std::unique_ptr<RoadRoute> r2(graph.findRoute(WCoord(0, 3000, 0), WCoord(1000, 3000, 0)));
  ASSERT_NE(r2, nullptr);
  EXPECT_EQ(r2->get(r2->nbElem() - 1)->to, nodeAt(mgr, 1000, 3040));
  // Beyond the snap distance (150 m) of every node: none.
  EXPECT_EQ(graph.findRoute(WCoord(0, 1500, 0), WCoord(1000, 0, 0)), nullptr);
  EXPECT_FLOAT_EQ(mgr.nodeSearchRadius, 150.0f);
}

TEST_F(RoadGraph, RandomNodeAndOversizedNetwork) {
  EXPECT_EQ(graph.randomNode(), nullptr);
  Road* r = mgr.createRoad("Long");
  RoadNode* prev = new RoadNode(&mgr, 0, 0);
  for (int i = 1; i <= ROAD_GRAPH_MAX_NODES; i++) {
    RoadNode* n = new RoadNode(&mgr, i * 10.0, 0);
    RoadLink* l = new RoadLink(r);
    l->setNodes(prev, n);
    r->links.addElem(l);
    prev = n;
  }
  mgr.newId();
  FILE* saved = logFile;
  logFile = tmpfile();
  build();
  fflush(logFile);
  rewind(logFile);
  char line[200] = {};
  EXPECT_NE(fgets(line, sizeof line, logFile), nullptr);
  fclose(logFile);
  logFile = saved;
  EXPECT_NE(std::string(line).find("no graph"), std::string::npos) << line;
  EXPECT_EQ(graph.nodeCount(), 0);
  EXPECT_EQ(graph.links.nbElem(), 0);
  EXPECT_EQ(graph.findRoute(mgr.nodes[0], mgr.nodes[5]), nullptr);
  EXPECT_EQ(graph.randomNode(), nullptr);
}

// A junction J at (0, 0): the street from A (0, -100) and the two-way highway from B (-100, 0)
// to C (100, 0).
class Junction : public RoadGraph {
 protected:
  void SetUp() override {
    RoadGraph::SetUp();
    road(mgr, "Street", {{0, -100}, {0, 0}}, RD_FORWARD, 0);
    road(mgr, "Highway", {{-100, 0}, {0, 0}, {100, 0}}, RD_TWO_WAYS, 2);
    build();
    own = static_cast<RoadData*>(mgr.roads[0]->trafficLinks[0]->edgeForward);
    fromWest = static_cast<RoadData*>(mgr.roads[1]->trafficLinks[0]->edgeForward);
    fromEast = static_cast<RoadData*>(mgr.roads[1]->trafficLinks[1]->edgeBackward);
    for (int i = 0; i < 8; i++) {
      bindDynamics(dyn[i], cars[i]);
      *cars[i].getPos() = WCoord(0, -20, 0);
    }
  }
  void TearDown() override {
    for (RoadData* d : {own, fromWest, fromEast}) d->traffic.clean(MKEEP);
    RoadGraph::TearDown();
  }
  void place(int i, double x, double y, double speed) {
    *cars[i].getPos() = WCoord(x, y, 0);
    dyn[i].speed.value = speed;
  }
  RoadData* own = nullptr;
  RoadData* fromWest = nullptr;
  RoadData* fromEast = nullptr;
  MotionEntity cars[8];
  LinearDyn dyn[8];
};

TEST_F(Junction, CanPassByCrossingKind) {
  ASSERT_NE(own, nullptr);
  ASSERT_EQ(own->merging.nbElem(), 2);
  RoadNode* j = own->to;
  struct Case {
    const char* what;
    int crossing;
    double mySpeed;
    double otherX;       // the highway car's x (on the link from the east when > 0)
    int queued;          // cars on the street link besides the one asking
    float distance;
    int expected;
  } cases[] = {
      {"pass", 0, 5, 20, 0, 20, 1},
      {"traffic light", 4, 5, 20, 0, 20, 1},
      {"stop while moving", 1, 5, 300, 0, 20, 0},
      {"stopped, highway car far", 1, 0.5, 300, 0, 20, 1},
      {"stopped, highway car within 50 m", 1, 0.5, 40, 0, 20, 0},
      {"give way: highway car within 50 m", 2, 5, 40, 0, 20, 0},
      {"give way: highway car far", 2, 5, 300, 0, 20, 1},
      {"give way with six queued", 2, 5, 40, 5, 20, 1},
      {"stop with six queued", 1, 5, 40, 5, 20, 1},
      {"conflict within 30 m", 3, 5, 40, 0, 20, 0},
      {"no conflict beyond 30 m", 3, 5, 90, 0, 20, 1},
      {"conflict only from the right", 3, 5, -40, 0, 20, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    j->control = c.crossing;
    own->traffic.clean(MKEEP);
    fromWest->traffic.clean(MKEEP);
    fromEast->traffic.clean(MKEEP);
    place(0, 0, -20, c.mySpeed);
    for (int q = 0; q < c.queued; q++) own->traffic.addElem(&cars[2 + q]);
    own->traffic.addElem(&cars[0]);
    place(1, c.otherX, 0, 10);
    (c.otherX > 0 ? fromEast : fromWest)->traffic.addElem(&cars[1]);
    EXPECT_EQ(graph.canPass(&cars[0], own, c.distance), c.expected);
  }
  EXPECT_EQ(graph.canPass(&cars[0], nullptr, 10), 0);
}

TEST_F(Junction, FollowSpeedAndRemoval) {
  own->speed = 20.0f;
  place(0, 0, -50, 8);   // ahead
  own->traffic.addElem(&cars[0]);
  own->traffic.addElem(&cars[1]);
  dyn[0].speed.value = 12;
  const struct {
    double gap;
    float speed;
  } cases[] = {{5, 4.0f}, {9.9, 4.0f}, {10.5, 12.0f}, {29, 12.0f}, {30.5, 20.0f}};
  for (auto c : cases) {
    SCOPED_TRACE(c.gap);
    place(1, 0, -50 - c.gap, 8);
    EXPECT_FLOAT_EQ(graph.followSpeed(&cars[1], own), c.speed);
  }
  EXPECT_FLOAT_EQ(graph.followSpeed(&cars[0], own), 20.0f);  // first in the queue
  EXPECT_FLOAT_EQ(graph.followSpeed(&cars[5], own), 20.0f);  // not queued
  EXPECT_FLOAT_EQ(graph.followSpeed(&cars[1], nullptr), 0.0f);
  fromWest->traffic.addElem(&cars[1]);
  graph.removeVehicle(&cars[1]);
  EXPECT_EQ(own->traffic.nbElem(), 1);
  EXPECT_EQ(own->traffic[0], &cars[0]);
  EXPECT_EQ(fromWest->traffic.nbElem(), 0);
}

// A route drawn on a map area showing (0, 0)-(200, 200) m (circles of 5 pixels): the road
// bends at (100, 40) on its way from (20, 40) to (100, 160).
TEST_F(RoadGraph, DrawnRouteFollowsItsStripWithColouredEnds) {
  REQUIRE_OFFSCREEN_GL();
  FlatMapDrawing map(200);
  TerrainRep* area = map.scenario->mapArea;
  ASSERT_NE(area, nullptr);
  road(mgr, "Bend", {{20, 40}, {100, 40}, {100, 160}});
  build();
  std::unique_ptr<RoadRoute> route(graph.findRoute(nodeAt(mgr, 20, 40), nodeAt(mgr, 100, 160)));
  ASSERT_NE(route, nullptr);
  auto at = [&](double x, double y) { return area->toScreen(x, y, 0); };
  struct Probe {
    const char* what;
    double x, y;                // world metres
    float dx, dy;               // pixels from there
    int r, g, b;
    bool withRoute, withoutRoute;
  } probes[] = {
      {"first segment, magenta", 60, 40, 0, 0, 255, 0, 255, true, false},
      {"second segment, magenta", 100, 100, 0, 0, 255, 0, 255, true, false},
      {"circle round the bend", 100, 40, 5, 0, 255, 0, 255, true, false},
      {"no straight line from end to end", 60, 100, 0, 0, 255, 0, 255, false, false},
      {"start circle, blue", 20, 40, 0, 5, 0, 0, 255, true, true},
      {"goal circle, green", 100, 160, 0, 5, 0, 255, 0, true, true},
      {"goal circle drawn over the link's", 100, 160, 0, 5, 255, 0, 255, false, false},
  };
  for (bool withRoute : {true, false}) {
    map.clear(0, 0, 0);
    graph.drawRoute(&map.gl, withRoute ? route.get() : nullptr, area);
    for (const Probe& p : probes) {
      SCOPED_TRACE(std::string(p.what) + (withRoute ? " (route)" : " (ends only)"));
      const Coord3D s = at(p.x, p.y);
      const int n = map.pixelsOf(s.x + p.dx, s.y + p.dy, 1, p.r, p.g, p.b);
      EXPECT_EQ(n > 0, withRoute ? p.withRoute : p.withoutRoute) << n;
    }
  }
  // Without a map area nothing is drawn.
  map.clear(0, 0, 0);
  graph.drawRoute(&map.gl, route.get(), nullptr);
  EXPECT_EQ(litPixels(0, 0, kTestSurfaceSize, kTestSurfaceSize), 0);
}

}  // namespace
