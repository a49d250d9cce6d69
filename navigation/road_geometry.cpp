// Road geometry and network algorithms: lengths and arcs, splits, crossings, node
// classification, the sharp-turn rule, traffic links and travel along a road.
#include <cmath>

#include "core/intersect.h"
#include "core/random.h"
#include "navigation/road_mgr.h"
#include "navigation/road_network.h"

namespace {
// Measures, bends, splits and crosses the links of a road network, and derives node kinds and
// traffic links from them. A link asks its manager for its length and update; the default manager
// hands the question back, so a derived one can answer instead. Edits move link ends first, then
// classifyNodes recounts them and newId deletes listed nodes left without any. A road's links form
// an ordered chain, each nodeB being the next link's nodeA.
constexpr double kPi = 3.14159265358979323846;
bool flat(const WCoord& c) { return c.ctype == WC_XYZ; }
double nodeDistance(const WCoord& a, const WCoord& b) {
  return flat(a) ? a.rangeTo(b) : a.distanceTo(b);
}
int geodesicOn(RoadLink* l) {
  RoadMgr* m = l->getRoadMgr();
  return m ? (m->geodesic || roadGeodesic()) : roadGeodesic();
}
}  // namespace

// An override of linkLength must not come back here for the same link, or the two calls would
// never end; measureLength does the measuring.
double RoadLink::computeLength() {
  RoadMgr* m = getRoadMgr();
  return m ? m->linkLength(this) : measureLength();
}

double RoadLink::measureLength() {
  if (!nodeA || !nodeB) return length = 0.0f;
  double d;
  if (geodesicOn(this))
    d = shape == LS_ARC ? centre.arcLength(nodeA->pos, nodeB->pos) : nodeA->pos.distanceTo(nodeB->pos);
  else
    d = shape == LS_ARC ? centre.turnArcTo(nodeA->pos, nodeB->pos) : nodeA->pos.rangeTo(nodeB->pos);
  length = (float)d;
  return length;
}

double RoadLink::heading() const {
  if (!nodeA || !nodeB) return 0.0;
  const RoadMgr* m = getRoadMgr();
  if ((m ? m->geodesicHeadings() : roadGeodesic()) || !flat(nodeA->pos))
    return nodeA->pos.headingTo(nodeB->pos);
  return nodeA->pos.headingToXY(nodeB->pos.x, nodeB->pos.y);
}

// Derives the arc from the handle: the centre lies on the perpendicular through the chord's
// middle, three times as far out as the handle. With a chord of 80 and a handle 10 from the
// middle, the centre is 30 away and the radius 50.
void RoadLink::computeArc() {
  if (!nodeA || !nodeB) return;
  const double h = flat(nodeA->pos) ? nodeA->pos.headingToXY(nodeB->pos.x, nodeB->pos.y)
                                    : nodeA->pos.headingTo(nodeB->pos);
  WCoord m;
  m.setMiddle(nodeA->pos, nodeB->pos);
  double d;
  if (flat(m)) {
    d = std::hypot(handle.x - m.x, handle.y - m.y);
  } else {
    WCoord hl = handle;
    hl.ctype = WC_LLA;
    d = m.distanceTo(hl);
  }
  centre = m.offsetBy(side * kPi / 2 + h, 0.0, 3 * d);
  centreOffset = (float)nodeDistance(m, centre);
  radius = (float)nodeDistance(centre, nodeA->pos);
}

// The reverse of computeArc: a centreOffset of 30 puts the handle 10 from the chord's middle.
void RoadLink::placeHandle() {
  if (!nodeA || !nodeB) return;
  const double h = flat(nodeA->pos) ? nodeA->pos.headingToXY(nodeB->pos.x, nodeB->pos.y)
                                    : nodeA->pos.headingTo(nodeB->pos);
  WCoord m;
  m.setMiddle(nodeA->pos, nodeB->pos);
  handle = m.offsetBy(side * kPi / 2 + h, 0.0, centreOffset / 3.0);
}

void RoadLink::setShape(int s) {
  // Only a change into an arc gets the default bend: a chord of 100 gives centreOffset 300 and a
  // handle 100 out. The handle is placed first because computeArc reads it.
  if (s == LS_ARC && shape != LS_ARC && nodeA && nodeB) {
    centreOffset = (float)(3 * nodeDistance(nodeA->pos, nodeB->pos));
    side = 1.0f;
    placeHandle();
    computeArc();
  }
  shape = s;
}

int RoadLink::update() {
  RoadMgr* m = getRoadMgr();
  return m ? m->updateLink(this) : remeasure();
}

int RoadLink::remeasure() {
  computeLength();
  if (shape == LS_ARC) {
    // computeArc uses only the handle's distance from the middle, so placeHandle then brings a
    // handle that lies off the perpendicular back onto it.
    computeArc();
    placeHandle();
  }
  return 1;
}

double RoadMgr::linkLength(RoadLink* l) { return l->measureLength(); }
int RoadMgr::geodesicHeadings() const { return roadGeodesic(); }
int RoadMgr::updateLink(RoadLink* l) { return l->remeasure(); }
void RoadMgr::copyLinkLength(RoadLink* to, const RoadLink* from) {
  (void)to;
  (void)from;
}

RoadNode* RoadLink::split() {
  if (!nodeA || !nodeB || !road) return nullptr;
  RoadMgr* m = road->mgr;
  WCoord mid = nodeA->pos.midpointWith(nodeB->pos);
  RoadNode* n = new RoadNode(m, 0, 0);
  n->pos = mid;
  RoadLink* l = new RoadLink(road);
  l->direction = direction;
  l->speed = speed;
  // The new link must take nodeB before this link gives it up in the next call.
  l->setNodes(n, nodeB);
  setNodes(nodeA, n);
  road->links.insertAfter(this, l);
  n->newId();
  if (m) {
    m->sortNodes();
    if (m->hasGrid()) m->rebucket(n);
  }
  update();
  l->update();
  return n;
}

// --- roads -------------------------------------------------------------------------------------

double Road::totalLength() {
  double s = 0;
  for (int i = 0; i < links.nbElem(); i++) s += links[i]->computeLength();
  return s;
}

// The first link's speed stands for the whole road: length 2000 at speed 20 gives 100. An empty
// road or a zero speed gives 99999 instead of a division by zero.
double Road::travelTime() {
  if (links.nbElem() == 0 || links[0]->speed == 0.0f) return 99999.0;
  return totalLength() / links[0]->speed;
}

void Road::updateLengths() {
  for (int i = 0; i < links.nbElem(); i++) links[i]->update();
}

void Road::replaceNode(RoadNode* o, RoadNode* n) {
  for (int i = 0; i < links.nbElem(); i++) {
    RoadLink* l = links[i];
    if (l->nodeA == o) {
      o->use(-1);
      n->use(1);
      l->nodeA = n;
    }
    if (l->nodeB == o) {
      o->use(-1);
      n->use(1);
      l->nodeB = n;
    }
  }
}

// Splitting inserts links into both lists while the loops run, so the counts are read anew each
// round and the new halves get their turn.
int Road::crossWith(Road* other) {
  int count = 0;
  for (int i = 0; i < links.nbElem(); i++) {
    RoadLink* q = links[i];
    for (int j = 0; j < other->links.nbElem(); j++) {
      RoadLink* r = other->links[j];
      if (q == r || !q->nodeA || !q->nodeB || !r->nodeA || !r->nodeB) continue;
      WCoord at;
      if (!segmentIntersectW(q->nodeA->pos, q->nodeB->pos, r->nodeA->pos, r->nodeB->pos, at))
        continue;
      RoadNode* x = q->split();
      const WCoord mid = x->pos;
      x->pos = at;
      x->pos.ctype = WC_XYZ;
      x->pos.z = 0;
      // The first road is tested with the node at the crossing. If that makes a corner under 45
      // degrees, the node returns to the link's middle and both roads meet there.
      if (mgr && mgr->hasSharpTurn(x)) x->pos = mid;
      RoadNode* y = r->split();
      if (mgr) {
        // No link refers to y after this, and newId deletes such nodes from the manager's list, so
        // only x may be used from here on.
        mgr->replaceNodeEverywhere(y, x);
        mgr->classifyNodes();
        mgr->newId();
        if (mgr->hasGrid()) mgr->rebucket(x);
      } else {
        replaceNode(y, x);
        other->replaceNode(y, x);
      }
      updateLengths();
      other->updateLengths();
      count++;
    }
  }
  return count;
}

// Checks each pair of consecutive links that touches n, so corners at its neighbours count too. A
// straight run is 180 degrees; a corner of exactly 45 still passes.
int Road::hasSharpTurnAt(RoadNode* n) const {
  for (int k = 0; k + 1 < links.nbElem(); k++) {
    RoadLink* a = links[k];
    RoadLink* b = links[k + 1];
    const bool touches = a->nodeA == n || a->nodeB == n || b->nodeA == n || b->nodeB == n;
    if (!touches || !a->nodeA || !a->nodeB || !b->nodeB) continue;
    const double deg = a->nodeB->pos.angleBetween(a->nodeA->pos, b->nodeB->pos) * 180.0 / kPi;
    if (deg < 45.0) return 1;
  }
  return 0;
}

void Road::removeLink(RoadLink* l) {
  links.delItem(l, MDELETE);
  if (mgr) mgr->changes++;
  updateLengths();
}

void Road::buildTrafficLinks() {
  trafficLinks.clean(MDELETE);
  updateLengths();
  for (int i = 0; i < links.nbElem(); i++) {
    RoadLink* c = new RoadLink(links[i], this);
    c->releaseNodes();
    c->attached = 0;
    c->source = links[i];
    trafficLinks.addElem(c);
  }
  if (!mgr || !mgr->mergeTraffic) return;
  double s = 0;
  // The first and last links are never absorbed, though the first can absorb others. With
  // mergeLength 500, lengths 100, 200, 200, 200, 100 and only way nodes between them, the sum
  // reaches 400 in two merges and 600 at the fourth link, which stays separate: 500, 200, 100
  // remain.
  for (int i = 1; i < trafficLinks.nbElem() - 1;) {
    RoadLink* l = trafficLinks[i];
    s += l->computeLength();
    if (s > mgr->mergeLength) {
      s = 0;
      i++;
      continue;
    }
    if (!l->nodeA || !l->nodeB || l->nodeA->kind != RN_WAY || l->nodeB->kind != RN_WAY) {
      i++;
      continue;
    }
    RoadLink* p = trafficLinks[i - 1];
    // A traffic link names one road link in source; from its first merge on, the merged list holds
    // them all in order and source is null.
    if (!p->merged) {
      p->merged = new Array<RoadLink>();
      p->merged->addElem(p->source);
      p->source = nullptr;
    }
    p->merged->addElem(l->source);
    p->nodeB = l->nodeB;
    p->length += l->length;
    trafficLinks.delElem(i, MDELETE);
  }
}

// On the chain A-B-C, a traveller at B from A gets C, since A is not on the link starting at B. At
// C from B the answer is null: nobody is turned back. Without a previous node, a permitted
// direction is drawn at random.
RoadNode* Road::nextNode(RoadNode* a, RoadNode* previous) {
  RoadLink* out = linkStartingAt(a);
  RoadLink* in = nullptr;
  if (out) in = linkEndingAt(a);
  else out = linkEndingAt(a);
  if (!out) return nullptr;
  RoadNode* outEnd = out->otherNode(a);
  RoadNode* inEnd = in ? in->otherNode(a) : nullptr;
  if (previous) {
    if (previous != out->nodeA && previous != out->nodeB)
      return out->allows(a, outEnd) ? outEnd : nullptr;
    return (in && in->allows(a, inEnd)) ? inEnd : nullptr;
  }
  const bool outOk = out->allows(a, outEnd);
  const bool inOk = in && in->allows(a, inEnd);
  if (outOk && inOk) return rand15() % 6 < 3 ? outEnd : inEnd;
  if (outOk) return outEnd;
  if (inOk) return inEnd;
  return nullptr;
}

void Road::append(Road* other, double distance) {
  for (int i = 0; i < other->links.nbElem(); i++) {
    RoadLink* c = new RoadLink(other->links[i], this);
    RoadNode* last = lastNode();
    // Only the first copied link can be joined to this road's end, and only when nearer than the
    // given distance.
    if (i == 0 && last && c->nodeA && nodeDistance(last->pos, c->nodeA->pos) < distance)
      c->setNodes(last, c->nodeB);
    links.addElem(c);
  }
  newId();
}

// --- manager-level network operations ----------------------------------------------------------

void RoadMgr::countNodeLinks() {
  for (int i = 0; i < nodes.nbElem(); i++) nodes[i]->uses = 0;
  for (int r = 0; r < roads.nbElem(); r++)
    for (int i = 0; i < roads[r]->links.nbElem(); i++) {
      RoadLink* l = roads[r]->links[i];
      if (l->nodeA) l->nodeA->use(1);
      if (l->nodeB) l->nodeB->use(1);
    }
}

// A node inside a road has two link ends, so more than two means a crossing. At a road's first or
// last node two are enough, because its own end link supplies just one.
void RoadMgr::classifyNodes() {
  countNodeLinks();
  for (int i = 0; i < nodes.nbElem(); i++) {
    RoadNode* n = nodes[i];
    if (n->uses > 2) {
      n->kind = RN_INTERSECT;
    } else {
      n->kind = RN_WAY;
      delete n->vehicles;
      n->vehicles = nullptr;
    }
  }
  for (int r = 0; r < roads.nbElem(); r++) {
    RoadNode* ends[2] = {roads[r]->firstNode(), roads[r]->lastNode()};
    for (RoadNode* e : ends)
      if (e && e->uses == 2) e->kind = RN_INTERSECT;
  }
}

int RoadMgr::countSharedNodes() const {
  int n = 0;
  for (int i = 0; i < nodes.nbElem(); i++) n += nodes[i]->uses > 1;
  return n;
}

void RoadMgr::replaceNodeEverywhere(RoadNode* o, RoadNode* n) {
  for (int r = 0; r < roads.nbElem(); r++) roads[r]->replaceNode(o, n);
}

int RoadMgr::buildCrossings() {
  int n = 0;
  // crossWith renumbers the network, which can delete roads without links, so both indexes are
  // checked again before use.
  for (int p = 0; p < roads.nbElem(); p++)
    for (int r = 0; r < roads.nbElem(); r++)
      if (p < roads.nbElem() && r < roads.nbElem()) n += roads[p]->crossWith(roads[r]);
  return n;
}

void RoadMgr::mergeNodes(RoadNode* node, RoadNode* target) {
  replaceNodeEverywhere(node, target);
  classifyNodes();
  newId();
}

int RoadMgr::mergeCloseNodes() {
  int merges = 0;
  for (int i = 0; i < nodes.nbElem(); i++) {
    RoadNode* p = nodes[i];
    // p is left out of the search, or it would find itself at distance 0. It survives the merge
    // and q is the node that goes.
    RoadNode* q = nearestNode(p->pos, p);
    if (q && nodeDistance(p->pos, q->pos) < snapDistance) {
      replaceNodeEverywhere(q, p);
      classifyNodes();
      newId();
      merges++;
      i = -1;  // the list changed: start again
    }
  }
  return merges;
}

int RoadMgr::hasSharpTurn(RoadNode* n) const {
  for (int r = 0; r < roads.nbElem(); r++)
    if (roads[r]->findLinkAt(n) && roads[r]->hasSharpTurnAt(n)) return 1;
  return 0;
}

void RoadMgr::removeNode(RoadNode* n) {
  for (int r = 0; r < roads.nbElem(); r++) {
    Road* road = roads[r];
    RoadLink* l = road->findLinkAt(n);
    if (!l) continue;
    const int i = road->links.indexOf(l);
    // The link is stretched over its neighbour before that neighbour is deleted, because its far
    // node is still needed: A-N and N-B become A-B. At a road's end the link itself goes.
    if (l->nodeA == n && i > 0) {
      RoadLink* prev = road->links[i - 1];
      l->setNodes(prev->nodeA, l->nodeB);
      road->links.delItem(prev, MDELETE);
    } else if (l->nodeB == n && i + 1 < road->links.nbElem()) {
      RoadLink* next = road->links[i + 1];
      l->setNodes(l->nodeA, next->nodeB);
      road->links.delItem(next, MDELETE);
    } else {
      road->links.delItem(l, MDELETE);
    }
    changes++;
    road->updateLengths();
  }
  newId();
}

void RoadMgr::buildTrafficLinks() {
  if (!changes) return;
  for (int r = 0; r < roads.nbElem(); r++)
    if (!roads[r]->needsRelink) roads[r]->buildTrafficLinks();
  changes = 0;
}

void RoadMgr::updateLengths() {
  // Raising the count makes buildTrafficLinks run even when nothing else had changed.
  changes++;
  buildTrafficLinks();
  for (int r = 0; r < roads.nbElem(); r++) roads[r]->updateLengths();
}

double RoadMgr::totalLength() {
  double s = 0;
  for (int r = 0; r < roads.nbElem(); r++) s += roads[r]->totalLength();
  return s;
}

// --- removing a node from a chain and detaching intersections ---------------------------------

int Road::removeNode(RoadNode* n) {
  RoadLink* l = findLinkAt(n);
  if (!l) return 0;
  const int i = links.indexOf(l);
  if (l->nodeB == n) {
    RoadLink* next = i + 1 < links.nbElem() ? links[i + 1] : nullptr;
    if (next) {
      l->setNodes(l->nodeA, next->nodeB);
      removeLink(next);
    } else {
      removeLink(l);
    }
  } else {
    RoadLink* prev = i > 0 ? links[i - 1] : nullptr;
    if (prev) {
      l->setNodes(prev->nodeA, l->nodeB);
      removeLink(prev);
    } else {
      removeLink(l);
    }
  }
  return 1;
}

// Gives this road its own copy of the node. The neighbouring link in the chain is moved to the
// copy as well, so the road stays joined while it lets go of the others.
void Road::detachIntersection(RoadNode* n) {
  if (!n || n->kind != RN_INTERSECT || !mgr) return;
  RoadLink* l = findLinkAt(n);
  if (!l) return;
  const int i = links.indexOf(l);
  RoadNode* copy = static_cast<RoadNode*>(n->duplicate());
  copy->kind = RN_WAY;
  copy->uses = 0;
  copy->newId();
  mgr->sortNodes();
  mgr->rebucket(copy);
  if (l->nodeA == n) {
    l->setNodes(copy, l->nodeB);
    if (i > 0) links[i - 1]->setNodes(links[i - 1]->nodeA, copy);
  } else {
    l->setNodes(l->nodeA, copy);
    if (i + 1 < links.nbElem()) links[i + 1]->setNodes(copy, links[i + 1]->nodeB);
  }
}

void RoadMgr::detachIntersection(RoadNode* n) {
  // Kinds are worked out only after the loop: each road tests for RN_INTERSECT, and a node turned
  // into RN_WAY halfway would stay attached to the remaining roads.
  for (int r = 0; r < roads.nbElem(); r++) roads[r]->detachIntersection(n);
  classifyNodes();
  newId();
}

void RoadNode::detachFromRoads() {
  // newId deletes this node once no link uses it, so nothing may touch the object after the call.
  if (mgr) mgr->detachIntersection(this);
}
