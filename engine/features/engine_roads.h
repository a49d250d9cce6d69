// The engine's road manager: the network as the engine builds it from its runtime file. A
// relink is the engine build (rebuild: curves, ids, verified intersections), node kinds come
// from the checked crossings, a link keeps the length it has once measured or copied, headings
// are taken on the plane for flat nodes whatever the geodesic switch, an edited link only
// refreshes its curve, nothing is dragged on the map and no drawing plug-in is called. Each
// scenario of an engine owns one (installEngineRoads, from installEngine()).
#pragma once

#include "navigation/road_mgr.h"

class EngineRoadMgr : public RoadMgr {
 public:
  void relinkAll() override;
  void settleCopy() override;
  void classifyNodes() override;
  void notifyDraw(Base* object, int code) override;
  double linkLength(RoadLink* l) override;
  int geodesicHeadings() const override;
  int updateLink(RoadLink* l) override;
  void copyLinkLength(RoadLink* to, const RoadLink* from) override;
  void dragNode(RoadNode* n, float x, float y) override;
};

// Every scenario built afterwards owns an EngineRoadMgr.
void installEngineRoads();
