/*
 * Builds test roads by linking the node of each point, found or new, to the node before it, and
 * renumbers and classifies once the links exist.
 */
#include "navigation/tests/support/road_fixture.h"

RoadLink* linkOf(Road* r, RoadNode* a, RoadNode* b) {
  RoadLink* l = new RoadLink(r);
  l->setNodes(a, b);
  r->links.addElem(l);
  return l;
}

Road* roadThrough(RoadMgr& m, const char* name,
                  std::initializer_list<std::pair<double, double>> pts) {
  Road* r = m.createRoad(name);
  RoadNode* prev = nullptr;
  for (auto& p : pts) {
    RoadNode* n = m.nodeNear(WCoord(p.first, p.second, 0), 0.5);
    if (!n) n = new RoadNode(&m, p.first, p.second);
    if (prev) linkOf(r, prev, n);
    prev = n;
  }
  m.newId();
  m.classifyNodes();
  return r;
}
