// `Cv_Roads`: the road graph of a runtime scenario (`scen()->roads`). It turns the scenario's
// road network (`RoadMgr`, engine build) into directed links (`RoadData`), keeps the vehicles
// queued on each link, finds least-cost routes between nodes or positions, tells a vehicle at
// the end of its link whether it may enter the junction and at what speed it follows the
// vehicle ahead. The engine only builds, clears and removes reset vehicles; the rest serves
// generated and user code. One simulation thread.
#pragma once

#include "core/array.h"
#include "core/wcoord.h"

class Cv_Entity;
class OpenGlLib;
class Road;
class RoadLink;
class RoadMgr;
class RoadNode;
class TerrainRep;

// Navigation mode of a route search, handed to the cost function (the manager's default is 1).
enum RdNavType { NV_Faster = 0, NV_Shorter = 1, NV_Weighted = 2, NV_UserCost = 3, NV_Traffic = 4 };

// The cost of a missing link in the matrix; a route total reaching it is unreachable.
constexpr float ROAD_NO_LINK = 65536.0f;
// Largest node count whose cost matrix is allocated (N x N floats); a larger network keeps no
// graph.
constexpr int ROAD_GRAPH_MAX_NODES = 2048;

// One directed link of the graph.
struct RoadData {
  RoadData();
  ~RoadData();
  RoadData(const RoadData&) = delete;
  RoadData& operator=(const RoadData&) = delete;
  RoadNode* from = nullptr;
  RoadNode* to = nullptr;
  float dist = 0.0f;
  float speed = 0.0f;
  float cost = 0.0f;
  Road* road = nullptr;
  RoadLink* link = nullptr;
  Array<Cv_Entity> traffic;    // queue order: index 0 nearest to `to`; kept items
  Array<RoadData> merging;     // other links ending at `to`, in link-list order; kept items
};

typedef void (*RoadCostFunc)(RoadData* link, RdNavType mode);
typedef Array<RoadData> RoadRoute;

// The cost that the default cost code gives a link in a navigation mode.
float roadDefaultCost(const RoadData* link, int mode);

class Cv_Roads {
 public:
  Cv_Roads();
  ~Cv_Roads();
  Cv_Roads(const Cv_Roads&) = delete;
  Cv_Roads& operator=(const Cv_Roads&) = delete;

  void setRoadCostFunc(RoadCostFunc f) { costFunc = f; }
  // (Re)builds the graph from the manager; a network of more than ROAD_GRAPH_MAX_NODES nodes
  // keeps no graph (one log line).
  void build(RoadMgr* manager);
  void clear();
  void removeVehicle(Cv_Entity* entity);

  // New routes (the caller owns the list, not the links), or null.
  RoadRoute* findRoute(RoadNode* a, RoadNode* b);
  RoadRoute* findRoute(const WCoord& a, const WCoord& b);
  RoadRoute* buildRoute(int start, int end);
  // Dijkstra from one node into two caller arrays of N values; a distance of ROAD_NO_LINK or
  // more is unreachable (predecessor -1).
  void shortestPaths(int source, float* distance, int* predecessor);
  void computeCosts();
  RoadNode* nearestNode(const WCoord& p, Array<RoadNode>* excluded);
  // The cheapest link between two node indices, or null.
  RoadData* findLink(int start, int end);
  Array<RoadNode>* routeNodes(RoadRoute* route);
  Array<WCoord>* routePositions(RoadRoute* route);

  int canPass(Cv_Entity* entity, RoadData* link, float distance);
  int mustStop(Cv_Entity* entity, RoadData* link);
  int mustGiveWay(Cv_Entity* entity, RoadData* link, float distance);
  int isConflicting(Cv_Entity* entity, RoadData* merging, float distance);
  float followSpeed(Cv_Entity* entity, RoadData* link);
  RoadNode* randomNode();
  void drawRoute(OpenGlLib* context, RoadRoute* route, TerrainRep* area);

  int nodeCount() const { return nodes.nbElem(); }
  float cell(int i, int j) const { return matrix ? matrix[i][j] : ROAD_NO_LINK; }

  RoadCostFunc costFunc = nullptr;
  Array<RoadNode> nodes;
  RoadMgr* db = nullptr;
  Array<RoadData> links;
  float** matrix = nullptr;
  RoadNode* routeStart = nullptr;
  RoadNode* routeEnd = nullptr;

 private:
  void freeMatrix();
};

// 1 when value is among the first n ints of the array.
int intInArray(const int* values, int value, int n);
// n row pointers, each row of m zeroed 4-byte cells (one block; free with freeMatrixRows).
float** allocMatrix(int m, int n);
void freeMatrixRows(float** rows);
