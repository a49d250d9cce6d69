// Test helper: a road of a road manager through flat points.
#pragma once

#include <initializer_list>
#include <utility>

#include "core/wcoord.h"
#include "navigation/road_mgr.h"

// A road of m through flat points, each link of the direction given at 20 m/s; a point within
// 0.5 m of a node reuses that node.
inline Road* fixtureRoad(RoadMgr& m, const char* name, std::initializer_list<std::pair<double, double>> pts,
                         int direction, int kind = 1) {
  Road* r = m.createRoad(name);
  r->kind = kind;
  RoadNode* prev = nullptr;
  for (auto& p : pts) {
    RoadNode* n = m.nodeNear(WCoord(p.first, p.second, 0), 0.5);
    if (!n) n = new RoadNode(&m, p.first, p.second);
    if (prev) {
      RoadLink* l = new RoadLink(r);
      l->setNodes(prev, n);
      l->direction = direction;
      l->speed = 20.0f;
      r->links.addElem(l);
    }
    prev = n;
  }
  m.newId();
  return r;
}
