// The road manager of a scenario: owns its roads and every node, keeps an 11 x 11 grid of the
// nodes above 500 nodes, renumbers and relinks the network, holds the traffic settings and the
// user's routing cost code, and reads and writes the scenario's ".rds" file, shared road files
// and its part of the runtime export.
#pragma once

#include <cstdint>
#include <cstdio>

#include "core/array.h"
#include "core/wcoord.h"
#include "dbobj/base_item.h"
#include "dbobj/code_item.h"
#include "navigation/road_network.h"

constexpr int ROAD_MGR_TYPE = 128;
constexpr int ROAD_GRID = 11;
constexpr int ROAD_GRID_MIN_NODES = 500;

class RoadMgr : public BaseItem {
 public:
  RoadMgr();
  ~RoadMgr() override;

  int newId() override;
  void clear() override;
  int write(FILE* f) override;
  int read(FILE* f, int version) override;

  void setScenario(Base* s);
  void addRoad(Road* r);
  Road* createRoad(const char* name);
  void deleteRoad(Road* r);
  void deleteLink(RoadLink* l);
  void addNode(RoadNode* n, int sort, int append);
  void sortNodes();
  // Sort, relink, lengths, ids, node kinds and grid again (an engine's manager runs rebuild).
  virtual void relinkAll();
  // Engine build: after a read or a copy (sort, relink, links, curves, ids, intersections,
  // grid); checkIntersections marks and verifies the crossings, logging the ones that fewer
  // than two roads touch (they lose their mark).
  void rebuild();
  void checkIntersections();
  // The target is cleared and given copies of every road and node, then relinked and settled.
  void copyTo(RoadMgr* target);
  // What a copy's target does last, after its relink (nothing here).
  virtual void settleCopy() {}

  RoadNode* nodeById(int id) const;
  RoadNode* nearestNode(const WCoord& p, RoadNode* excluded) const;
  RoadNode* nodeNear(const WCoord& p, double distance) const;
  RoadNode* nodeByName(const char* name) const;
  Road* roadByName(const char* name) const;
  Road* roadById(int id) const;
  RoadLink* linkById(int id) const;
  RoadLink* linkByName(const char* name) const;
  Road* selectedRoad() const;
  int countRoadsAt(RoadNode* n) const;
  void unselectAll();
  void keepRoadsInRect(const WCoord& c1, const WCoord& c2);
  int searchCode(const char* pattern, const char* text, int replace, Array<BaseItem>* hits);

  // Network operations (road_geometry.cpp).
  void countNodeLinks();
  // Node kinds from the links' count at each node (an engine's manager checks the crossings).
  virtual void classifyNodes();
  int countSharedNodes() const;
  int buildCrossings();
  void mergeNodes(RoadNode* node, RoadNode* target);
  int mergeCloseNodes();
  int hasSharpTurn(RoadNode* n) const;
  void removeNode(RoadNode* n);
  void buildTrafficLinks();
  void updateLengths();
  double totalLength();
  void replaceNodeEverywhere(RoadNode* oldNode, RoadNode* newNode);
  void detachIntersection(RoadNode* n);

  // Drawing: the database's "RoadDraw" entry with (view, scenario, 0) each frame, and with
  // (view, object, 23 or 24) when a node or a road is cleared. The manager draws nothing.
  void draw(OpenGlLib* view);
  virtual void notifyDraw(Base* object, int code);
  void update() {}  // hook of the scenario

  // The answers for the manager's links and nodes (road_geometry.cpp, road_edit.cpp): a
  // link's length (measured each time here), whether headings follow the globe when the
  // database's geodesic switch is on, a link's update after an edit (length, arc and handle
  // again), a copy's length (measured again here, nothing taken) and a node dragged on the map
  // (to the node or ground under the pointer).
  virtual double linkLength(RoadLink* l);
  virtual int geodesicHeadings() const;
  virtual int updateLink(RoadLink* l);
  virtual void copyLinkLength(RoadLink* to, const RoadLink* from);
  virtual void dragNode(RoadNode* n, float x, float y);

  // Editing on the map (road_edit.cpp). Screen positions come from the scenario's map area.
  TerrainRep* mapArea() const;
  int toScreen(const WCoord& p, double* sx, double* sy) const;
  int toWorld(float x, float y, WCoord* out) const;
  const char* newRoad(const char* name);
  void setEditMode(int mode);
  Base* onMouseDown(const RoadMouseEvent& e);
  int drag(float x, float y);
  int endDrag(float x, float y);
  RoadNode* nodeAtScreen(float x, float y, RoadNode* excluded) const;
  RoadNode* nearestNodeToScreen(float x, float y) const;
  Base* findSelected(int type) const;
  Road* selectRoadOf(RoadNode* n);
  void unselectNodes();
  void clampToGround();

  // Grid.
  void rebuildGrid();
  bool hasGrid() const { return grid != nullptr; }
  void addToBucket(RoadNode* n);
  void removeFromBuckets(RoadNode* n);
  void rebucket(RoadNode* n);

  // Files. The scenario file is "<folder>/<scenario>.rds"; a scenario name that is not a
  // plain file name names no file (answer 0).
  int saveFile(const char* folder, const char* scenarioName);
  int loadFile(const char* folder, const char* scenarioName);
  int exportRoads(const char* path);
  int importRoads(const char* path);
  int writeRuntime(const char* path);
  int writeRuntime(FILE* f);
  int readRuntime(FILE* f);
  static const char* defaultCostCode();

  int16_t storedSwitch = 1;
  int16_t mergeTraffic = 0;
  int16_t mergeLength = 500;
  int16_t changes = 1;
  float snapDistance = 5.0f;
  float nodeSearchRadius = 150.0f;
  Base* scenario = nullptr;
  void* view = nullptr;
  CodeItem costCode;
  int32_t costMode = 1;
  Array<Road> roads;
  Array<RoadNode> nodes;
  RoadCopyTable* copyTable = nullptr;
  float lastMouse[2] = {0, 0};
  int16_t editMode = -1;
  WCoord boundsMin, boundsMax;
  Array<RoadNode>* grid = nullptr;  // ROAD_GRID * ROAD_GRID cells, row-major
  bool destroying = false;
  int geodesic = 0;  // the database's geodesic-roads switch, taken at each measure

 private:
  int readBody(FILE* f, int version, bool manager, bool presize);
  void takeContents(RoadMgr& other);
  void writeRoadsAndNodes(FILE* f);
  int cellOf(const WCoord& p) const;
};

// 1 when the database's geodesic-roads option is set.
int roadGeodesic();
