#include "engine/features/engine_roads.h"

#include "database/db_parts.h"
#include "navigation/road_network.h"
#include "navigation/road_part.h"

namespace {

ScnManager* makeEngineRoadPart(ScnRep* s) {
  (void)s;
  return roadPartOf(new EngineRoadMgr);
}

}  // namespace

void EngineRoadMgr::relinkAll() { rebuild(); }

// A copy is built again as after a read: links, then the curves of its arcs.
void EngineRoadMgr::settleCopy() {
  changes++;
  buildTrafficLinks();
  for (int r = 0; r < roads.nbElem(); r++) roads[r]->refreshCurves();
}

void EngineRoadMgr::classifyNodes() { checkIntersections(); }

void EngineRoadMgr::notifyDraw(Base* object, int code) {
  (void)object;
  (void)code;
}

// The link record carries no length: it is measured at the first build and kept from then on.
double EngineRoadMgr::linkLength(RoadLink* l) {
  return l->length > 0.0f ? l->length : l->measureLength();
}

int EngineRoadMgr::geodesicHeadings() const { return 0; }

int EngineRoadMgr::updateLink(RoadLink* l) {
  l->refreshCurve();
  return 1;
}

void EngineRoadMgr::copyLinkLength(RoadLink* to, const RoadLink* from) { to->length = from->length; }

// The node stays where it is.
void EngineRoadMgr::dragNode(RoadNode* n, float x, float y) {
  (void)n;
  (void)x;
  (void)y;
}

void installEngineRoads() { setScnManagerMaker(SCM_Roads, makeEngineRoadPart); }
