// Road editing on the map: picking with fixed pixel tolerances, the editing modes, clicks that
// add nodes, drags of nodes and arc handles, merging a node dropped on another, and following
// the ground. Screen positions come from the scenario's map area through the map-area seam.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/headings.h"
#include "core/type_codes.h"
#include "database/db_parts.h"
#include "database/gui_state.h"
#include "database/scenario.h"
#include "navigation/road_mgr.h"
#include "navigation/road_network.h"

namespace {

constexpr int kNodeTolerance = 6;    // pixels, in x and in y
constexpr int kDropTolerance = 7;    // node under the cursor while dragging and dropping
constexpr int kLinkTolerance = 6;    // least distance to the drawn segment

bool flat(const WCoord& c) { return c.ctype == WC_XYZ; }

// Only the type of a decides which heading is used, and b's x and y are then read as they stand,
// so both points must be in the same coordinate system.
double headingFrom(const WCoord& a, const WCoord& b) {
  return flat(a) ? a.headingToXY(b.x, b.y) : a.headingTo(b);
}

// A flat world point with z 0, rounded to single precision.
void placeFlat(WCoord& p, double x, double y) {
  p.x = (float)x;
  p.y = (float)y;
  p.z = 0;
  p.ctype = WC_XYZ;
}

int signOf(double v) { return v < 0 ? -1 : 1; }

bool within(double sx, double sy, float x, float y, int tolerance) {
  return std::fabs(sx - (int)x) <= tolerance && std::fabs(sy - (int)y) <= tolerance;
}

}  // namespace

// --- the manager's view of the map ------------------------------------------------------------

TerrainRep* RoadMgr::mapArea() const {
  // The type test guards the cast below. A null result makes toScreen and toWorld answer 0, so
  // picking and dragging then find nothing.
  if (!scenario || scenario->type != TT_Scenario) return nullptr;
  return static_cast<ScnRep*>(scenario)->mapArea;
}

// On 0 the outputs may not have been set, so callers test the answer before they read sx and sy.
int RoadMgr::toScreen(const WCoord& p, double* sx, double* sy) const {
  TerrainRep* area = mapArea();
  MapAreaSeam* maps = mapAreaSeam();
  return maps && area && maps->toScreen(area, p.x, p.y, p.z, sx, sy);
}

// The point comes back flat with z 0; on failure out is left as it was.
int RoadMgr::toWorld(float x, float y, WCoord* out) const {
  TerrainRep* area = mapArea();
  MapAreaSeam* maps = mapAreaSeam();
  double wx = 0, wy = 0;
  if (!maps || !area || !maps->screenToWorld(area, (int)x, (int)y, &wx, &wy)) return 0;
  placeFlat(*out, wx, wy);
  return 1;
}

// Applies no pixel limit: the node may be far from the cursor, so onMouseDown confirms it with
// RoadNode::pick.
RoadNode* RoadMgr::nearestNodeToScreen(float x, float y) const {
  WCoord w;
  return toWorld(x, y, &w) ? nearestNode(w, nullptr) : nullptr;
}

// Returns the first match in list order, not the closest one. A dragged node lies under the cursor
// itself, so it is passed as excluded or it could be found as its own drop target.
RoadNode* RoadMgr::nodeAtScreen(float x, float y, RoadNode* excluded) const {
  for (int i = 0; i < nodes.nbElem(); i++) {
    RoadNode* n = nodes[i];
    double sx, sy;
    if (n != excluded && toScreen(n->pos, &sx, &sy) && within(sx, sy, x, y, kDropTolerance))
      return n;
  }
  return nullptr;
}

// --- selection ---------------------------------------------------------------------------------

int Road::hasSelectedLink() const {
  for (int i = 0; i < links.nbElem(); i++)
    if (links[i]->selCount > 0) return 1;
  return 0;
}

// With ALL, a selected node wins over a selected link, and a link over the road. Nodes are reached
// through the links, and nodeB may be null while a road has only its first point.
Base* Road::findSelected(int type) const {
  if (type == ROAD_NODE_TYPE || type == ALL)
    for (int i = 0; i < links.nbElem(); i++)
      for (RoadNode* e : {links[i]->nodeA, links[i]->nodeB})
        if (e && e->selCount > 0) return e;
  if (type == ROAD_LINK_TYPE || type == ALL)
    for (int i = 0; i < links.nbElem(); i++)
      if (links[i]->selCount > 0) return links[i];
  if ((type == ROAD_TYPE || type == ALL) && selCount > 0) return const_cast<Road*>(this);
  return nullptr;
}

void Road::setAllDirections(int d) { setDirection(d, 1); }

void Road::unselectLinks() {
  for (int i = 0; i < links.nbElem(); i++) links[i]->select(0);
}

void Road::unselectAll() {
  select(0);
  for (int i = 0; i < links.nbElem(); i++) {
    links[i]->select(0);
    if (links[i]->nodeA) links[i]->nodeA->select(0);
    if (links[i]->nodeB) links[i]->nodeB->select(0);
  }
}

int Road::touchesRect(const WCoord& c1, const WCoord& c2) const {
  for (int i = 0; i < links.nbElem(); i++)
    if (links[i]->isInRect(c1, c2)) return 1;
  return 0;
}

// The manager's own node list is searched first, which also covers nodes that no road's link uses.
Base* RoadMgr::findSelected(int type) const {
  if (type == ROAD_NODE_TYPE || type == ALL)
    for (int i = 0; i < nodes.nbElem(); i++)
      if (nodes[i]->selCount > 0) return nodes[i];
  for (int r = 0; r < roads.nbElem(); r++)
    if (Base* b = roads[r]->findSelected(type)) return b;
  return nullptr;
}

// Everything is unselected first, so a caller that wants n selected must select it again
// afterwards. For a node shared by several roads, the first of them in the list is taken.
Road* RoadMgr::selectRoadOf(RoadNode* n) {
  unselectAll();
  for (int r = 0; r < roads.nbElem(); r++)
    if (roads[r]->findLinkAt(n)) {
      roads[r]->select(1);
      return roads[r];
    }
  return nullptr;
}

void RoadMgr::unselectNodes() {
  for (int i = 0; i < nodes.nbElem(); i++) nodes[i]->select(0);
}

// --- picking -----------------------------------------------------------------------------------

Base* RoadNode::pick(int x, int y, int mode) {
  (void)mode;
  double sx, sy;
  // The test also sets the selection: a hit selects the node and a miss unselects it.
  if (mgr && mgr->toScreen(pos, &sx, &sy) && within(sx, sy, (float)x, (float)y, kNodeTolerance)) {
    select(1);
    return this;
  }
  select(0);
  return nullptr;
}

Base* RoadNode::pickAt(const RoadMouseEvent& e) { return pick((int)e.x, (int)e.y, 0); }

// Measured as the horizontal pixel distance between world x 0 and x = width: points drawn at 400
// and 410 give 10. Without a map it is 0, and RoadLink::pick falls back on its minimum tolerance.
float Road::screenWidth() const {
  double x0, y0, x1, y1;
  if (!mgr || !mgr->toScreen(WCoord(0, 0, 0), &x0, &y0) ||
      !mgr->toScreen(WCoord(width, 0, 0), &x1, &y1))
    return 0.0f;
  return (float)(x1 - x0);
}

double Road::screenDistance(float x, float y, RoadNode* a, RoadNode* b) const {
  double ax, ay, bx, by;
  // The huge distance stands for "cannot be measured": it exceeds the tolerance of RoadLink::pick,
  // so the link is missed.
  if (!mgr || !a || !b || !mgr->toScreen(a->pos, &ax, &ay) || !mgr->toScreen(b->pos, &bx, &by))
    return 1e9;
  return distPointSegment((int)x, (int)y, ax, ay, bx, by);
}

Base* RoadLink::pick(int x, int y, int mode) {
  (void)mode;
  RoadMgr* m = getRoadMgr();
  bool hit = false;
  if (m && road && nodeA && nodeB) {
    double hx, hy;
    // The arc handle is tried before the line, since only a hit on it sets handlePicked, which
    // dragHandle requires.
    if (shape == LS_ARC && m->toScreen(handle, &hx, &hy) &&
        within(hx, hy, (float)x, (float)y, kNodeTolerance)) {
      handlePicked = 1;
      hit = true;
    } else {
      const float w = road->screenWidth();
      // A road drawn 4 pixels wide is picked within 6 pixels of its line, one drawn 15 wide within
      // 15. The comparison is strict, so a distance equal to the tolerance misses.
      const double tolerance = w > kLinkTolerance ? w : kLinkTolerance;
      hit = tolerance > road->screenDistance((float)x, (float)y, nodeA, nodeB);
    }
  }
  select(hit ? 1 : 0);
  return hit ? this : nullptr;
}

Base* RoadLink::pickAt(const RoadMouseEvent& e) {
  // Cleared before the test because pick only ever sets it; otherwise an earlier handle hit would
  // still allow the curve to be dragged.
  handlePicked = 0;
  return pick((int)e.x, (int)e.y, 0);
}

// --- modes -------------------------------------------------------------------------------------

const char* RoadMgr::newRoad(const char* name) {
  // The answer is a message to show, or null on success.
  if (!name || !*name) return "Name the Road!";
  if (roadByName(name)) return "Already exist with this name!";
  Road* r = new Road(name, this);
  // Must come before addRoad, which selects the new road: clicks in modes 1 and 2 go to the
  // selected road.
  unselectAll();
  setEditMode(1);
  addRoad(r);  // bound, selected, id = count
  return nullptr;
}

// Mode 1 appends nodes at the end of the road, mode 2 extends it from the selected node (see
// Road::addNode), and 0 ends the edit and counts as a change.
void RoadMgr::setEditMode(int mode) {
  editMode = (int16_t)mode;
  if (mode == 0) {
    guiState.editInProgress = 0;
    changes++;
    newId();
  } else if (mode == 1 || mode == 2) {
    guiState.editInProgress = 1;
  }
}

int Road::isEditMode() const { return mgr && mgr->editMode > 0; }
int Road::editMode() const { return mgr ? mgr->editMode : -1; }

void Road::endEdit(int mode) {
  // The first click of a new road leaves a link with nodeA only. If the edit ends there, that half
  // link is deleted, so finished roads keep no link without a second node.
  if (mode == 0 && links.nbElem() && !links[links.nbElem() - 1]->nodeB)
    links.delElem(links.nbElem() - 1, MDELETE);
  if (mgr) mgr->setEditMode(mode);
}

// --- clicks ------------------------------------------------------------------------------------

Base* RoadMgr::onMouseDown(const RoadMouseEvent& e) {
  lastMouse[0] = e.x;
  lastMouse[1] = e.y;
  const int x = (int)e.x, y = (int)e.y;
  // While editing, a click is never a pick: it goes to the selected road, or nowhere when there is
  // none.
  if (editMode == 1 || editMode == 2) {
    Road* r = selectedRoad();
    if (!r) return nullptr;
    Base* answer = r->onClick(e);
    // Ending the edit may have deleted the road (left without links).
    if (mergeTraffic && roads.hasElem(r)) r->buildTrafficLinks();
    return answer;
  }
  // Order of preference: a node, then a link of the road already selected, then a whole road.
  // Clicking a selected road again therefore reaches its single links.
  RoadNode* n = nearestNodeToScreen(e.x, e.y);
  if (n && n->pick(x, y, 0)) {
    unselectNodes();
    selectRoadOf(n);
    n->select(1);
    return n;
  }
  if (Road* r = selectedRoad()) {
    for (int i = 0; i < r->links.nbElem(); i++) {
      RoadLink* l = r->links[i];
      if (l->pickAt(e)) {
        unselectNodes();
        // This clears l as well, hence the select after it. The road stays selected, because
        // RoadMgr::drag reaches a link through the selected road.
        r->unselectLinks();
        l->select(1);
        return l;
      }
    }
  }
  unselectAll();
  for (int i = 0; i < roads.nbElem(); i++)
    if (Base* hit = roads[i]->pick(x, y, 0)) return hit;
  return nullptr;
}

Base* Road::onClick(const RoadMouseEvent& e) {
  if (e.kind == 2 && selCount > 0) {
    endEdit(0);
    return nullptr;
  }
  const int mode = editMode();
  if (mode == 1 || mode == 2) return addNodeAtScreen(e.x, e.y);
  if (mode == 0) return pick((int)e.x, (int)e.y, 0);
  return nullptr;
}

RoadNode* Road::addNodeAtScreen(float x, float y) {
  WCoord w;
  if (!mgr || !mgr->toWorld(x, y, &w)) return nullptr;
  return addNode(w, mgr->snapDistance, 1, 1);
}

RoadNode* Road::addNode(const WCoord& position, double snapDistance, int snap, int sort) {
  if (!mgr) return nullptr;
  WCoord p = position;
  p.convertTo(WC_XYZ);
  // A node within snapDistance is reused, so that roads share it; a distance of 0 turns this off.
  RoadNode* node = snap && snapDistance != 0 ? mgr->nodeNear(p, snapDistance) : nullptr;
  if (!node) {
    node = new RoadNode(mgr, p.x, p.y);
    // The constructor receives x and y only; this carries the altitude over too.
    node->pos = p;
  }
  bool inserted = false;
  if (mgr->editMode == 2) {
    RoadNode* at = nullptr;
    for (int i = 0; !at && i < links.nbElem(); i++)
      for (RoadNode* e : {links[i]->nodeA, links[i]->nodeB})
        if (!at && e && e->selCount > 0) at = e;
    RoadLink* l = at ? findLinkAt(at) : nullptr;
    if (!l) {
      // Without a selected node on this road there is nothing to extend from: the mode becomes 1,
      // for later clicks too, and the node is appended below.
      mgr->setEditMode(1);
    } else {
      RoadLink* fresh = new RoadLink(this);
      // For links A-B, B-C with A selected, a new node X gives X-A, A-B, B-C; with C selected it
      // gives A-B, B-C, C-X. The node order inside the new link keeps the chain running one way.
      if (at == l->nodeA) {
        fresh->setNodes(node, l->nodeA);
        links.insertBefore(l, fresh);
      } else {
        fresh->setNodes(l->nodeB, node);
        links.insertAfter(l, fresh);
      }
      mgr->addNode(node, sort, 0);
      inserted = true;
    }
  }
  if (!inserted) {
    mgr->addNode(node, sort, 0);
    // Three clicks A, B, C pass through the three cases: the first makes the link A-null, the
    // second completes it to A-B, the third adds B-C.
    RoadLink* last = links.nbElem() ? links[links.nbElem() - 1] : nullptr;
    if (!last) {
      RoadLink* fresh = new RoadLink(this);
      fresh->setNodes(node, nullptr);
      links.addElem(fresh);
    } else if (last->nodeB) {
      RoadLink* fresh = new RoadLink(this);
      fresh->setNodes(last->nodeB, node);
      links.addElem(fresh);
    } else {
      last->setNodes(last->nodeA, node);
    }
  }
  newId();
  updateLengths();
  // Only the new node is left selected among the nodes, so in mode 2 the next click continues from
  // it.
  unselectLinks();
  mgr->unselectNodes();
  node->select(1);
  return node;
}

// --- moves -------------------------------------------------------------------------------------

void RoadNode::moveBy(int dx, int dy) {
  if (!locked) {
    // hasSharpTurn receives only the node, so the new position is put in place first and the saved
    // one restored when the turn is refused.
    const WCoord old = pos;
    placeFlat(pos, pos.x + dx, pos.y + dy);
    if (mgr && mgr->hasSharpTurn(this)) pos = old;
  }
  moved = 1;
}

// The answer tells whether the node is selected, not whether it moved.
int RoadNode::dragTo(float x, float y) {
  if (!locked && mgr) mgr->dragNode(this, x, y);
  return selCount > 0;
}

void RoadMgr::dragNode(RoadNode* n, float x, float y) { n->moveUnder(x, y); }

void RoadNode::moveUnder(float x, float y) {
  if (mgr) {
    const WCoord old = pos;
    // Near another node the dragged one jumps onto it, showing where Road::endDrag would merge the
    // two.
    RoadNode* other = mgr->nodeAtScreen(x, y, this);
    WCoord w;
    if (other) {
      placeFlat(pos, other->pos.x, other->pos.y);
    } else if (mgr->toWorld(x, y, &w)) {
      placeFlat(pos, w.x, w.y);
    }
    if (mgr->hasSharpTurn(this)) pos = old;
    // The grid cell follows at the end of the drag.
    if (pos.x != old.x || pos.y != old.y) moved = 1;
  }
}

// Answers 0 when the position is accepted and 1 when it is refused and the old one restored.
int RoadNode::setPosition(const WCoord& c) {
  const WCoord old = pos;
  pos = c;
  pos.convertTo(WC_XYZ);
  if (mgr && mgr->hasSharpTurn(this)) {
    pos = old;
    return 1;
  }
  return 0;
}

int RoadNode::setPositionXY(int ctype, double x, double y) {
  const WCoord old = pos;
  pos = WCoord(x, y, 0, ctype);
  if (ctype == WC_LLA) pos.convertLLAtoXYZ();
  if (mgr && mgr->hasSharpTurn(this)) {
    pos = old;
    return 1;
  }
  return 0;
}

// The node is put in its new grid cell once, when the move is over, rather than at each step.
void RoadNode::endMove() {
  if (selCount > 0 && moved) {
    if (mgr) mgr->rebucket(this);
    moved = 0;
  }
}

int RoadLink::dragHandle(float x, float y) {
  RoadMgr* m = getRoadMgr();
  if (selCount <= 0 || !handlePicked || !m || !nodeA || !nodeB) return 0;
  WCoord w;
  if (!m->toWorld(x, y, &w)) return 0;
  const double c = headingFrom(nodeA->pos, nodeB->pos);
  // Must be read before handle is overwritten. With the chord at 90 degrees, the old handle at 100
  // and the new one at 80, the differences are +10 and -10: the handle crossed the chord and the
  // arc changes side.
  const double d = headingFrom(nodeA->pos, handle);
  handle = w;
  const double e = headingFrom(nodeA->pos, handle);
  if (signOf(d - c) != signOf(e - c)) side = -side;
  computeArc();
  return 1;
}

int RoadLink::endDrag() {
  // During the drag only the arc is recomputed; the full update waits until here. Clearing
  // handlePicked makes the next curve drag need a new click on the handle.
  if (selCount > 0 && shape == LS_ARC && handlePicked) update();
  handlePicked = 0;
  return 0;
}

int Road::drag(float x, float y) {
  if (Base* n = findSelected(ROAD_NODE_TYPE)) {
    const int answer = static_cast<RoadNode*>(n)->dragTo(x, y);
    updateLengths();
    return answer;
  }
  if (Base* l = findSelected(ROAD_LINK_TYPE)) return static_cast<RoadLink*>(l)->dragHandle(x, y);
  return 0;
}

int RoadMgr::drag(float x, float y) {
  Base* n = nullptr;
  for (int i = 0; !n && i < nodes.nbElem(); i++)
    if (nodes[i]->selCount > 0) n = nodes[i];
  for (int r = 0; !n && r < roads.nbElem(); r++) n = roads[r]->findSelected(ROAD_NODE_TYPE);
  if (n) {
    const int answer = static_cast<RoadNode*>(n)->dragTo(x, y);
    // The node may belong to several roads, so every road is measured again at each call; from 100
    // roads on this step is skipped.
    if (roads.nbElem() < 100)
      for (int r = 0; r < roads.nbElem(); r++) roads[r]->updateLengths();
    return answer;
  }
  if (Road* r = selectedRoad()) return r->drag(x, y);
  return 0;
}

int Road::endDrag(float x, float y) {
  if (Base* b = findSelected(ROAD_NODE_TYPE)) {
    RoadNode* n = static_cast<RoadNode*>(b);
    if (n->moved) {
      // The grid cell and the moved flag are settled before the merge, after which n is not used
      // again.
      if (mgr) mgr->rebucket(n);
      n->moved = 0;
    }
    RoadNode* other = mgr ? mgr->nodeAtScreen(x, y, n) : nullptr;
    if (other) mgr->mergeNodes(n, other);
    return 0;
  }
  if (Base* l = findSelected(ROAD_LINK_TYPE)) {
    static_cast<RoadLink*>(l)->endDrag();
    return 0;
  }
  return selCount > 0;
}

int RoadMgr::endDrag(float x, float y) {
  // A selected road finishes the drag itself, including any merge; without one, only the lengths
  // and node classes are brought up to date.
  if (Road* r = selectedRoad()) return r->endDrag(x, y);
  updateLengths();
  classifyNodes();
  return 0;
}

// --- ground ------------------------------------------------------------------------------------

namespace {
void clampNode(RoadMgr* m, RoadNode* n) {
  TerrainRep* area = m ? m->mapArea() : nullptr;
  MapAreaSeam* maps = mapAreaSeam();
  // Only z changes, so clamping a node shared by two links twice gives the same result. Without a
  // map the altitude is kept.
  if (maps && n && area) n->pos.z = maps->getAltXY(area, n->pos.x, n->pos.y);
}
}  // namespace

void RoadLink::clampToGround() {
  clampNode(getRoadMgr(), nodeA);
  clampNode(getRoadMgr(), nodeB);
}

void Road::clampToGround() {
  if (network != 0) return;  // only ground roads follow the terrain
  for (int i = 0; i < links.nbElem(); i++) links[i]->clampToGround();
}

// Works from the node list, so it takes in nodes that no link uses and does not consult a road's
// network.
void RoadMgr::clampToGround() {
  for (int i = 0; i < nodes.nbElem(); i++) clampNode(this, nodes[i]);
}
