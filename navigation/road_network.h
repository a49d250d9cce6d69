// Road network of a scenario: nodes (shared between links and roads, owned by the manager),
// links joining two nodes, and roads, each an ordered chain of links. The same network serves
// ground traffic and air routes. Geometry, crossings and traffic links live in road_geometry.cpp;
// the manager and its files in road_mgr.h.
#pragma once

#include <cstdint>
#include <cstdio>

#include "core/array.h"
#include "core/wcoord.h"
#include "dbobj/base.h"
#include "dbobj/placed_object.h"
#include "navigation/map_mouse.h"

class RoadMgr;
class Road;
class RoadLink;
class OpenGlLib;
class TerrainRep;

// The map editor's mouse event (navigation/map_mouse.h) as the road editing takes it.
using RoadMouseEvent = MapMouseEvent;

constexpr int ROAD_TYPE = 110;
constexpr int ROAD_LINK_TYPE = 112;
constexpr int ROAD_NODE_TYPE = 111;

enum RoadNodeKind { RN_WAY = 0, RN_INTERSECT = 1 };
enum RoadDirection { RD_FORWARD = 0, RD_BACKWARD = 1, RD_TWO_WAYS = 2, RD_NO_WAY = 3 };
enum LinkShape { LS_LINE = 0, LS_ARC = 1 };

const char* roadDirectionName(int v);
const char* linkShapeName(int v);
const char* roadNetworkName(int v);

// Abstract operations every road object answers the same way.
class RoadBase : public Base {
 public:
  RoadBase(int type, const char* name) : Base(type, name) {}
  void moveBy(int, int) override {}
  void moveTo(int, int) override {}
  int isInside(int, int, int, int) override { return 0; }
  Base* pick(int, int, int) override { return nullptr; }
  void getPos(int, int out[2]) override { out[0] = out[1] = 0; }
  const char* getCode() override { return nullptr; }
  void setRawName(const char* text) { replaceName(text); }
};

class RoadNode : public RoadBase {
 public:
  RoadNode(RoadMgr* mgr, double x, double y);
  RoadNode(RoadNode* other, RoadMgr* mgr);
  ~RoadNode() override;

  int newId() override;
  void clear() override;
  int write(FILE* f) override;
  int read(FILE* f, int version) override;
  Base* duplicate() override;
  static const char* kindName(int v);
  static const char* controlName(int v);
  void setLabel(const char* text);
  int useCount() const { return uses; }
  void use(int n);

  // Editing on the map (road_edit.cpp). Moves are refused (old position kept) when they make
  // a turn sharper than 45 degrees; a locked node does not move.
  Base* pick(int x, int y, int mode) override;
  Base* pickAt(const RoadMouseEvent& e);
  void moveBy(int dx, int dy) override;
  int dragTo(float x, float y);  // as the manager's dragNode; answers whether it is selected
  void moveUnder(float x, float y);  // to the node or ground under the screen point
  int setPosition(const WCoord& c);
  int setPositionXY(int ctype, double x, double y);
  void endMove();
  void detachFromRoads();

  WCoord pos;
  float setting = 2.0f;
  int32_t kind = RN_WAY;
  int32_t control = 0;
  int32_t graphIndex = -1;
  PlacedObject label;
  RoadMgr* mgr = nullptr;
  Array<Base>* vehicles = nullptr;
  uint8_t moved = 0;
  bool dying = false;  // being destroyed: use counts are left alone
  int32_t uses = 0;   // links that point to the node
};

class RoadLink : public RoadBase {
 public:
  explicit RoadLink(Road* road);
  RoadLink(RoadLink* other, Road* road);
  ~RoadLink() override;

  int newId() override;
  void clear() override;
  int write(FILE* f) override;
  int read(FILE* f, int version) override;
  Base* duplicate() override;
  int relink() override;
  void copyFrom(RoadLink* other, Road* road);
  void setLabel(const char* text);

  void attach();
  void detach();
  void holdNodes();
  void releaseNodes();
  void setNodes(RoadNode* a, RoadNode* b);
  RoadNode* otherNode(RoadNode* n) const;
  int isInRect(const WCoord& c1, const WCoord& c2) const;
  RoadMgr* getRoadMgr() const;
  int allows(RoadNode* from, RoadNode* to) const;

  // Geometry (road_geometry.cpp).
  double computeLength();  // as the manager's linkLength (measured without a manager)
  double measureLength();  // from the nodes (and the arc), kept in length
  double heading() const;
  void computeArc();
  void placeHandle();
  void setShape(int s);
  int update() override;  // as the manager's updateLink (remeasure without a manager)
  int remeasure();        // length and, for an arc, arc and handle again
  // Engine build: the curve length (radius) of an arc becomes the distance from the first node
  // to the arc centre.
  void refreshCurve();
  RoadNode* split();

  // Editing on the map (road_edit.cpp).
  Base* pick(int x, int y, int mode) override;
  Base* pickAt(const RoadMouseEvent& e);
  int dragHandle(float x, float y);
  int endDrag();
  void clampToGround();

  RoadNode* nodeA = nullptr;
  RoadNode* nodeB = nullptr;
  int32_t direction = RD_FORWARD;
  int32_t shape = LS_LINE;
  int32_t handlePicked = 0;
  float centreOffset = 0.0f;
  float radius = 0.0f;
  float side = 1.0f;
  WCoord centre;
  WCoord handle;
  float speed = 25.000019f;
  float length = 0.0f;
  PlacedObject label;
  Road* road = nullptr;
  void* edgeForward = nullptr;
  void* edgeBackward = nullptr;
  RoadLink* source = nullptr;
  Array<RoadLink>* merged = nullptr;
  int32_t attached = 1;
  int32_t nodeAId = -1;
  int32_t nodeBId = -1;
};

// One (old id, old node, new node) triple of a copy.
struct RoadCopyPair {
  int oldId;
  RoadNode* oldNode;
  RoadNode* newNode;
};
typedef Array<RoadCopyPair> RoadCopyTable;
void roadAddCopyPair(RoadCopyTable& t, RoadNode* oldNode, RoadNode* newNode);
RoadNode* roadFindCopiedNode(RoadCopyTable* t, RoadNode* oldNode);

class Road : public RoadBase {
 public:
  Road(const char* name, RoadMgr* mgr);
  Road(Road* other, RoadMgr* mgr);
  ~Road() override;

  int newId() override;
  void clear() override;
  // Empties the road; with notify the drawing plug-in hears of it (code 24), as clear does.
  void empty(bool notify);
  int write(FILE* f) override;
  int read(FILE* f, int version) override;
  Base* duplicate() override;
  int relink() override;
  void setScenario(Base* owner) override;
  const char* check() override;
  Base* pick(int x, int y, int mode) override;
  static const char* kindName(int v);
  void copyFrom(Road* other, RoadMgr* mgr);

  RoadNode* firstNode() const;
  RoadNode* lastNode() const;
  RoadLink* findLinkAt(RoadNode* n) const;
  RoadLink* linkStartingAt(RoadNode* n) const;
  RoadLink* linkEndingAt(RoadNode* n) const;
  RoadLink* linkBetween(RoadNode* a, RoadNode* b, int eitherWay) const;
  RoadLink* findLinkById(int id) const;
  RoadLink* findLinkByName(const char* name) const;
  RoadLink* nextLink(RoadLink* l) const;
  RoadLink* prevLink(RoadLink* l) const;
  void collectNodes();
  void setDirection(int d, int allLinks);
  void insertLinkAfter(RoadLink* after, RoadLink* link);
  void holdNodes();

  // Geometry and network (road_geometry.cpp).
  double totalLength();
  double travelTime();
  void updateLengths();
  void refreshCurves();
  void replaceNode(RoadNode* oldNode, RoadNode* newNode);
  int crossWith(Road* other);
  void buildTrafficLinks();
  RoadNode* nextNode(RoadNode* a, RoadNode* previous);
  int hasSharpTurnAt(RoadNode* n) const;
  void removeLink(RoadLink* l);
  int removeNode(RoadNode* n);
  void detachIntersection(RoadNode* n);
  void append(Road* other, double distance);

  // Selection and editing on the map (road_edit.cpp).
  int hasSelectedLink() const;
  Base* findSelected(int type) const;
  void setAllDirections(int d);
  void unselectLinks();
  void unselectAll();
  int touchesRect(const WCoord& c1, const WCoord& c2) const;
  int isEditMode() const;
  int editMode() const;
  void endEdit(int mode);
  Base* onClick(const RoadMouseEvent& e);
  RoadNode* addNode(const WCoord& position, double snapDistance, int snap, int sort);
  RoadNode* addNodeAtScreen(float x, float y);
  int drag(float x, float y);
  int endDrag(float x, float y);
  void clampToGround();
  float screenWidth() const;
  double screenDistance(float x, float y, RoadNode* a, RoadNode* b) const;

  int32_t kind = 1;
  int32_t defaultDirection = RD_FORWARD;
  int32_t network = 0;
  int16_t width = 3;
  int16_t extra1 = 0, extra2 = 1, extra3 = 0, extra4 = 1, extra5 = 50;
  float cost = 1.0f;
  int32_t extra6 = 0;  // starts at 0 rather than undefined
  Array<RoadLink> links;
  Array<RoadLink> trafficLinks;
  RoadMgr* mgr = nullptr;
  Array<RoadNode> nodes;
  RoadCopyTable* copyTable = nullptr;
};
