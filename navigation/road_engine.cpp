// The engine's build of the road network: lengths as stored, curve lengths from the link's
// first node to its arc centre, the rebuild after reading or copying, and the verified
// intersections with their lines in the engine log.
#include <cmath>
#include <cstdio>

#include "core/log_file.h"
#include "navigation/road_mgr.h"
#include "navigation/road_network.h"

void RoadLink::refreshCurve() {
  if (shape != LS_ARC || !nodeA) return;
  if (centre.ctype != WC_XYZ) {
    WCoord a = nodeA->pos;
    a.z = centre.z;
    radius = (float)a.distanceTo(centre);
  } else {
    radius = (float)std::hypot(centre.x - nodeA->pos.x, centre.y - nodeA->pos.y);
  }
}

void Road::refreshCurves() {
  for (int i = 0; i < links.nbElem(); i++) links[i]->refreshCurve();
}

void RoadMgr::rebuild() {
  sortNodes();
  for (int i = 0; i < nodes.nbElem(); i++) nodes[i]->relink();
  for (int r = 0; r < roads.nbElem(); r++) roads[r]->relink();
  setScenario(scenario);
  // A link read from a record has no length yet: it is measured once here and kept.
  for (int r = 0; r < roads.nbElem(); r++)
    for (int i = 0; i < roads[r]->links.nbElem(); i++) roads[r]->links[i]->computeLength();
  changes++;
  buildTrafficLinks();
  for (int r = 0; r < roads.nbElem(); r++) roads[r]->refreshCurves();
  newId();
  checkIntersections();
  unselectAll();
  rebuildGrid();
}

namespace {
bool touches(Road* r, RoadNode* n) {
  for (int i = 0; i < r->links.nbElem(); i++)
    if (r->links[i]->nodeA == n || r->links[i]->nodeB == n) return true;
  return false;
}
}  // namespace

void RoadMgr::checkIntersections() {
  countNodeLinks();
  char line[600];
  for (int i = 0; i < nodes.nbElem(); i++) {
    RoadNode* n = nodes[i];
    if (n->uses < 3) {
      n->kind = RN_WAY;
      delete n->vehicles;
      n->vehicles = nullptr;
      continue;
    }
    n->kind = RN_INTERSECT;
    if (!n->vehicles) n->vehicles = new Array<Base>("roads", 4, 4);
    n->vehicles->clean(MKEEP);
    for (int r = 0; r < roads.nbElem(); r++)
      if (touches(roads[r], n)) n->vehicles->addElem(roads[r], UNIQ);
    const int found = n->vehicles->nbElem();
    if (found >= 2) continue;
    if (found == 1)
      snprintf(line, sizeof line, "Point id %d (%s) marked Intersect is only used by road %s\n",
               n->id, n->name ? n->name : "", (*n->vehicles)[0]->name ? (*n->vehicles)[0]->name : "");
    else
      snprintf(line, sizeof line, "Point id %d (%s) marked Intersect is used by no road\n", n->id,
               n->name ? n->name : "");
    logText(line);
    n->kind = RN_WAY;
  }
  for (int r = 0; r < roads.nbElem(); r++) {
    RoadNode* ends[2] = {roads[r]->firstNode(), roads[r]->lastNode()};
    for (RoadNode* e : ends)
      if (e && e->uses == 2) e->kind = RN_INTERSECT;
  }
}
