// The road graph of a runtime scenario: links, costs, routes, junctions and following.
#include "engine/features/cv_roads.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/log_file.h"
#include "core/random.h"
#include "draw/opengl_lib.h"
#include "engine/entity/cv_entity.h"
#include "maps/terrain_rep.h"
#include "navigation/road_mgr.h"
#include "navigation/road_network.h"

namespace {

constexpr double kRadToDeg = 57.29577951308232;

bool isFlat(const WCoord& c) { return c.ctype == WC_XYZ; }

// The distance the junction rules use: along the ground at b's altitude for geographic
// positions, planar otherwise.
double groundDistance(const WCoord& a, const WCoord& b) {
  // Only a's type is tested, so both positions must be of the same kind. Height is ignored.
  if (isFlat(a)) return std::hypot(a.x - b.x, a.y - b.y);
  // A copy is levelled to b's altitude, which keeps a height difference out of the distance and
  // leaves the caller's position alone.
  WCoord c = a;
  c.z = b.z;
  return c.distanceTo(b);
}

// The strip of a link: the source segments of a merged link, else none.
Array<RoadLink>* stripOf(const RoadData* d) {
  return d->link && d->link->merged && d->link->merged->nbElem() ? d->link->merged : nullptr;
}

}  // namespace

RoadData::RoadData() = default;
RoadData::~RoadData() = default;

float roadDefaultCost(const RoadData* d, int mode) {
  switch (mode) {
    // The added 1 keeps a link with speed 0 from dividing by zero: length 1000 at speed 24 costs
    // 1000 / 25 = 40.
    case NV_Faster: return d->dist / (d->speed + 1);
    case NV_Shorter: return d->dist;
    case NV_Weighted: return d->dist * (d->road ? d->road->cost : 1.0f);
    case NV_UserCost: return 1.0f;
    // Each queued vehicle adds 1 to the NV_Faster cost, so the same link with 3 vehicles on it
    // costs 43.
    case NV_Traffic: return d->dist / (d->speed + 1) + (float)d->traffic.nbElem();
    default: return d->dist;
  }
}

int intInArray(const int* values, int value, int n) {
  for (int i = 0; i < n; i++)
    if (values[i] == value) return 1;
  return 0;
}

float** allocMatrix(int m, int n) {
  if (m <= 0 || n <= 0) return nullptr;
  float** rows = static_cast<float**>(std::calloc((size_t)n, sizeof(float*)));
  float* cells = static_cast<float*>(std::calloc((size_t)m * (size_t)n, sizeof(float)));
  // Either allocation may have failed alone; free accepts the null one.
  if (!rows || !cells) {
    std::free(rows);
    std::free(cells);
    return nullptr;
  }
  // Rows are slices of the single cell block: with m = 3, row 2 starts at cell 6.
  for (int i = 0; i < n; i++) rows[i] = cells + (size_t)i * (size_t)m;
  return rows;
}

void freeMatrixRows(float** rows) {
  if (!rows) return;
  // The first row pointer is the start of the cell block, so it has to be read before the row
  // table is freed.
  std::free(rows[0]);
  std::free(rows);
}

Cv_Roads::Cv_Roads() : nodes("road nodes", 20, 100), links("road links", 20, 100) {
  // The graph owns its RoadData but not the nodes, which belong to the road manager; that is why
  // nodes are released and cleaned with MKEEP throughout.
  links.mode = MDELETE;
}

// The road database may already be gone when a scenario is destroyed: the destructor frees
// the graph's own memory without touching the links and nodes it was built from.
Cv_Roads::~Cv_Roads() {
  freeMatrix();
  nodes.release(MKEEP);
  links.release(MDELETE);
}

void Cv_Roads::freeMatrix() {
  freeMatrixRows(matrix);
  matrix = nullptr;
}

void Cv_Roads::clear() {
  freeMatrix();
  routeStart = routeEnd = nullptr;
  for (int i = 0; i < links.nbElem(); i++) {
    RoadData* d = links[i];
    // The road links point back at the graph's edges, so these pointers are dropped before the
    // edges are deleted. This writes to the database's links, which must therefore still exist
    // when clear runs.
    if (d->link) d->link->edgeForward = d->link->edgeBackward = nullptr;
  }
  links.clean(MDELETE);
  // An index of -1 marks a node as outside the graph; nearestNode and computeCosts skip such
  // nodes.
  for (int i = 0; i < nodes.nbElem(); i++) nodes[i]->graphIndex = -1;
  nodes.clean(MKEEP);
}

void Cv_Roads::build(RoadMgr* mgr) {
  clear();
  db = mgr;
  if (!mgr) return;
  // Covers nodes that no traffic link reaches as well, so a leftover index cannot pass for a row
  // of the new matrix.
  for (int i = 0; i < mgr->nodes.nbElem(); i++) mgr->nodes[i]->graphIndex = -1;
  // Creates one directed edge and hands it to the owning list. If the list refuses it, the edge is
  // deleted and the road link's pointer stays null.
  auto make = [this](RoadLink* l, Road* r, RoadNode* a, RoadNode* b) {
    RoadData* d = new RoadData;
    d->from = a;
    d->to = b;
    d->road = r;
    d->link = l;
    d->dist = l->length;
    d->speed = l->speed;
    if (!links.addElem(d)) {
      delete d;
      return static_cast<RoadData*>(nullptr);
    }
    return d;
  };
  for (int r = 0; r < mgr->roads.nbElem(); r++) {
    Road* road = mgr->roads[r];
    for (int k = 0; k < road->trafficLinks.nbElem(); k++) {
      RoadLink* l = road->trafficLinks[k];
      l->edgeForward = l->edgeBackward = nullptr;
      // A two-way link yields two edges with swapped ends, each with its own cost and queue; a
      // one-way link leaves the other pointer null.
      if (l->direction == RD_FORWARD || l->direction == RD_TWO_WAYS)
        l->edgeForward = make(l, road, l->nodeA, l->nodeB);
      if (l->direction == RD_BACKWARD || l->direction == RD_TWO_WAYS)
        l->edgeBackward = make(l, road, l->nodeB, l->nodeA);
      // UNIQ enters a node shared by several links once, so it gets a single matrix row.
      if (l->nodeA) nodes.addElem(l->nodeA, UNIQ);
      if (l->nodeB) nodes.addElem(l->nodeB, UNIQ);
    }
  }
  // Runs once all edges exist, comparing every pair. If three edges end at one node, each lists
  // the other two, and the junction rules read only this list.
  for (int i = 0; i < links.nbElem(); i++)
    for (int j = 0; j < links.nbElem(); j++)
      if (i != j && links[i]->to == links[j]->to) links[i]->merging.addElem(links[j]);
  const int n = nodes.nbElem();
  // The matrix grows with the square of the count: 2048 nodes already take 2048 x 2048 x 4 bytes,
  // or 16 MiB. Clearing also undoes the edge pointers set above, while db stays bound.
  if (n > ROAD_GRAPH_MAX_NODES) {
    char line[160];
    std::snprintf(line, sizeof line, "Road graph: %d nodes, more than the %d allowed; no graph\n",
                  n, ROAD_GRAPH_MAX_NODES);
    logText(line);
    clear();
    return;
  }
  // A node's index equals its position in the list and its row and column in the matrix, so the
  // list must not be reordered afterwards.
  for (int i = 0; i < n; i++) nodes[i]->graphIndex = i;
  if (n == 0) return;
  matrix = allocMatrix(n, n);
  if (!matrix) {
    logText("Road graph: no memory for the cost matrix; no graph\n");
    clear();
    return;
  }
  for (int i = 0; i < n; i++)
    for (int j = 0; j < n; j++) matrix[i][j] = ROAD_NO_LINK;
}

void Cv_Roads::removeVehicle(Cv_Entity* e) {
  // Every queue is searched, since the vehicle does not say where it is waiting; it is taken out
  // but not deleted.
  for (int i = 0; i < links.nbElem(); i++)
    if (links[i]->traffic.nbElem()) links[i]->traffic.delItem(e, MKEEP);
}

void Cv_Roads::computeCosts() {
  if (!matrix) return;
  const int n = nodes.nbElem();
  // Reset on every run because the loop below only lowers cells; otherwise a cost that has risen
  // since the last run would go unnoticed.
  for (int i = 0; i < n; i++)
    for (int j = 0; j < n; j++) matrix[i][j] = ROAD_NO_LINK;
  const int mode = db ? db->costMode : NV_Shorter;
  for (int i = 0; i < links.nbElem(); i++) {
    RoadData* d = links[i];
    // A custom function returns nothing and must store its result in the edge's cost itself.
    if (costFunc) costFunc(d, static_cast<RdNavType>(mode));
    else d->cost = roadDefaultCost(d, mode);
    // An end without an index would address a cell outside the matrix.
    if (!d->from || !d->to || d->from->graphIndex < 0 || d->to->graphIndex < 0) continue;
    float& c = matrix[d->from->graphIndex][d->to->graphIndex];
    // Of parallel links the cheaper one counts; a cost that is not a number counts as none.
    if (d->cost >= 0.0f && d->cost < c) c = d->cost;
  }
}

// Works on the matrix as computeCosts last left it. Without a matrix, with a source out of range
// or without memory it returns with both arrays untouched.
void Cv_Roads::shortestPaths(int source, float* dist, int* pred) {
  const int n = nodes.nbElem();
  if (!matrix || source < 0 || source >= n) return;
  char* visited = static_cast<char*>(std::calloc((size_t)n, 1));
  if (!visited) return;
  for (int i = 0; i < n; i++) {
    dist[i] = matrix[source][i];
    pred[i] = dist[i] >= ROAD_NO_LINK ? -1 : source;
  }
  // Set after the row is copied, so a link from the source to itself has no effect; predecessor -1
  // is what ends the walk back in buildRoute.
  dist[source] = 0.0f;
  pred[source] = -1;
  visited[source] = 1;
  for (int done = 1; done < n; done++) {
    int best = -1;
    for (int i = 0; i < n; i++)
      if (!visited[i] && dist[i] < ROAD_NO_LINK && (best < 0 || dist[i] < dist[best])) best = i;
    // The remaining nodes cannot be reached from the source.
    if (best < 0) break;
    visited[best] = 1;
    for (int j = 0; j < n; j++) {
      if (visited[j] || matrix[best][j] >= ROAD_NO_LINK) continue;
      const float total = dist[best] + matrix[best][j];
      // Example: node 0 reaches 2 directly for 10, reaches 1 for 5, and 1 reaches 2 for 3. Node 2
      // starts at 10 with predecessor 0 and, once 1 is settled, drops to 8 with predecessor 1.
      if (total < dist[j]) {
        dist[j] = total;
        pred[j] = best;
      }
    }
  }
  for (int i = 0; i < n; i++)
    if (dist[i] >= ROAD_NO_LINK) pred[i] = -1;
  std::free(visited);
}

RoadData* Cv_Roads::findLink(int a, int b) {
  RoadData* best = nullptr;
  for (int i = 0; i < links.nbElem(); i++) {
    RoadData* d = links[i];
    // Picks the cheapest of parallel edges, matching the cell computeCosts kept; the costs must be
    // computed beforehand. On a tie the earlier edge stays.
    if (d->from && d->to && d->from->graphIndex == a && d->to->graphIndex == b &&
        (!best || d->cost < best->cost))
      best = d;
  }
  return best;
}

RoadRoute* Cv_Roads::buildRoute(int start, int end) {
  const int n = nodes.nbElem();
  // Equal start and end give null rather than an empty route. Costs are not refreshed here, so a
  // direct caller runs computeCosts first.
  if (!matrix || start < 0 || end < 0 || start >= n || end >= n || start == end) return nullptr;
  float* dist = static_cast<float*>(std::calloc((size_t)n, sizeof(float)));
  int* pred = static_cast<int*>(std::calloc((size_t)n, sizeof(int)));
  int* chain = static_cast<int*>(std::calloc((size_t)n + 1, sizeof(int)));
  RoadRoute* route = nullptr;
  if (dist && pred && chain) {
    shortestPaths(start, dist, pred);
    int count = 0;
    // The path is collected from its end: with predecessors 7 to 4 to 2, the chain is 7, 4, 2, and
    // the loop below reads it backwards to add edges 2-4 and 4-7. The bound on count keeps the
    // writes within the n + 1 slots.
    for (int i = end; i >= 0 && count <= n; i = pred[i]) chain[count++] = i;
    // An unreachable end has predecessor -1, leaving a chain of one and no route.
    if (count > 1 && chain[count - 1] == start) {
      route = new RoadRoute("route", 20, 100);
      for (int k = count - 1; k > 0; k--) {
        RoadData* d = findLink(chain[k], chain[k - 1]);
        if (d) route->addElem(d);
      }
      if (!route->nbElem()) {
        delete route;
        route = nullptr;
      }
    }
  }
  std::free(dist);
  std::free(pred);
  std::free(chain);
  return route;
}

RoadRoute* Cv_Roads::findRoute(RoadNode* a, RoadNode* b) {
  // Stored before the checks, so drawRoute marks the requested ends even when no route is found.
  routeStart = a;
  routeEnd = b;
  if (!a || !b) return nullptr;
  // Repeated for each search, since costs can depend on the current traffic and mode.
  computeCosts();
  return buildRoute(a->graphIndex, b->graphIndex);
}

RoadNode* Cv_Roads::nearestNode(const WCoord& p, Array<RoadNode>* excluded) {
  if (!db) return nullptr;
  double best = 1e9;
  RoadNode* found = nullptr;
  auto consider = [&](RoadNode* n) {
    if (!n || n->graphIndex == -1) return;
    // Unlike groundDistance, the planar case counts height too.
    const double d = isFlat(p) ? std::sqrt((p.x - n->pos.x) * (p.x - n->pos.x) +
                                           (p.y - n->pos.y) * (p.y - n->pos.y) +
                                           (p.z - n->pos.z) * (p.z - n->pos.z))
                               : p.distanceTo(n->pos);
    if (d < best && d < db->nodeSearchRadius) {
      best = d;
      found = n;
    }
  };
  for (int r = 0; r < db->roads.nbElem(); r++) {
    Road* road = db->roads[r];
    const int count = road->links.nbElem();
    for (int k = 0; k < count; k++) {
      RoadLink* s = road->links[k];
      // A link touching an excluded node is skipped whole, so its other end can be found only
      // through another link.
      if (excluded && (excluded->hasElem(s->nodeA) || excluded->hasElem(s->nodeB))) continue;
      consider(s->nodeA);
      // Successive links of a road are taken to share a node, so only the last one offers its far
      // end: links 1-2 and 2-3 offer 1, 2 and 3.
      if (k == count - 1) consider(s->nodeB);
    }
  }
  return found;
}

RoadRoute* Cv_Roads::findRoute(const WCoord& pa, const WCoord& pb) {
  Array<RoadNode> excluded("excluded", 24, 24);
  RoadNode* endFound = nullptr;
  // The first phase retries by excluding one start candidate after another, the second by
  // excluding end candidates. The exclusions apply to both searches, so a dropped start cannot
  // serve as the end either.
  for (int phase = 0; phase < 2; phase++) {
    for (int attempt = 0; attempt <= 10; attempt++) {
      RoadNode* a = nearestNode(pa, &excluded);
      RoadNode* b = nearestNode(pb, &excluded);
      if (phase == 0) endFound = b;
      if (a && b) {
        routeStart = a;
        routeEnd = b;
        computeCosts();
        RoadRoute* r = buildRoute(a->graphIndex, b->graphIndex);
        if (r) return r;
      }
      if (attempt < 10) {
        RoadNode* drop = phase == 0 ? a : b;
        if (drop) excluded.addElem(drop, UNIQ);
      }
    }
    excluded.clean(MKEEP);
    // The second phase begins without the last end candidate of the first, which gave no route,
    // and with the start candidates available again.
    if (endFound) excluded.addElem(endFound);
  }
  return nullptr;
}

// Each edge adds only its starting nodes and the final end is added once after the loop, so edges
// 1-2 and 2-3 give 1, 2, 3 with no repeats at the joints. The caller owns the returned list.
Array<RoadNode>* Cv_Roads::routeNodes(RoadRoute* route) {
  if (!route || !route->nbElem()) return nullptr;
  Array<RoadNode>* out = new Array<RoadNode>("route nodes", 20, 100);
  for (int i = 0; i < route->nbElem(); i++) {
    RoadData* d = route->get(i);
    Array<RoadLink>* strip = stripOf(d);
    if (!strip) {
      if (d->from) out->addElem(d->from);
      continue;
    }
    // A link taken backwards walks its strip from the far end.
    const bool backwards = d->link && d->from == d->link->nodeB && d->from != d->link->nodeA;
    const int n = strip->nbElem();
    for (int k = 0; k < n; k++) {
      RoadLink* s = strip->get(backwards ? n - 1 - k : k);
      RoadNode* first = backwards ? s->nodeB : s->nodeA;
      if (first) out->addElem(first);
    }
  }
  RoadData* last = route->get(route->nbElem() - 1);
  if (last->to) out->addElem(last->to);
  return out;
}

Array<WCoord>* Cv_Roads::routePositions(RoadRoute* route) {
  Array<RoadNode>* ns = routeNodes(route);
  if (!ns) return nullptr;
  Array<WCoord>* out = new Array<WCoord>("route positions", 20, 100);
  for (int i = 0; i < ns->nbElem(); i++) out->addElem(&ns->get(i)->pos);
  delete ns;
  return out;
}

int Cv_Roads::mustStop(Cv_Entity* e, RoadData* link) {
  // With more than five vehicles queued on the link the rule is lifted, here and in mustGiveWay.
  if (!link || link->traffic.nbElem() > 5) return 0;
  const int own = link->road ? link->road->kind : 0;
  for (int i = 0; i < link->merging.nbElem(); i++) {
    RoadData* m = link->merging[i];
    // Only another road of equal or higher kind demands a stop. Once the vehicle has slowed to 1
    // or less the stop counts as made, and canPass goes on to the give-way test.
    if (m->road != link->road && m->road && m->road->kind >= own && e && e->getSpeed() > 1.0f)
      return 1;
  }
  return 0;
}

int Cv_Roads::mustGiveWay(Cv_Entity* e, RoadData* link, float distance) {
  if (!link || link->traffic.nbElem() > 5) return 0;
  const int own = link->road ? link->road->kind : 0;
  for (int i = 0; i < link->merging.nbElem(); i++) {
    RoadData* m = link->merging[i];
    if (m->road == link->road || !m->road) continue;
    // Lower kinds are ignored, an equal kind is judged by arrival distance, and a higher kind
    // blocks when its first queued vehicle is within 50 of this one.
    if (m->road->kind < own) continue;
    if (m->road->kind == own) {
      if (isConflicting(e, m, distance)) return 1;
    } else if (m->traffic.nbElem() && e &&
               groundDistance(*e->getPos(), *m->traffic[0]->getPos()) < 50.0) {
      return 1;
    }
  }
  return 0;
}

int Cv_Roads::isConflicting(Cv_Entity* e, RoadData* m, float distance) {
  if (!m || !m->traffic.nbElem() || !e || !m->from || !m->to) return 0;
  const double rel = e->getPos()->headingOffset(m->from->pos, e->getHeading()) * kRadToDeg;
  // Only links whose start lies at a positive offset from the vehicle's heading count; the negated
  // test also rejects a result that is not a number.
  if (!(rel > 0.0)) return 0;
  const double d = groundDistance(*m->traffic[0]->getPos(), m->to->pos);
  // Both vehicles are compared by their distance to the junction: 60 against 45 differs by 15 and
  // conflicts, 100 against 60 differs by 40 and does not.
  return std::fabs(distance - d) < 30.0 ? 1 : 0;
}

int Cv_Roads::canPass(Cv_Entity* e, RoadData* link, float distance) {
  if (!link) return 0;
  // The end node's control value picks the rule; a link without an end node is treated as
  // uncontrolled and may be passed.
  const int kind = link->to ? link->to->control : 0;
  switch (kind) {
    case 1:
      if (mustStop(e, link)) return 0;
      return mustGiveWay(e, link, distance) ? 0 : 1;
    case 2:
      return mustGiveWay(e, link, distance) ? 0 : 1;
    case 3:
      // Here the road kind plays no part, and links of the same road are tested as well.
      for (int i = 0; i < link->merging.nbElem(); i++)
        if (isConflicting(e, link->merging[i], distance)) return 0;
      return 1;
    default:
      return 1;
  }
}

float Cv_Roads::followSpeed(Cv_Entity* e, RoadData* link) {
  if (!link) return 0.0f;
  const int at = link->traffic.indexOf(e);
  // Position 0 is the head of the queue and -1 means the vehicle is not queued here; neither has
  // anyone to follow.
  if (link->traffic.nbElem() <= 1 || at <= 0) return link->speed;
  Cv_Entity* ahead = link->traffic[at - 1];
  // The cast drops the fraction, so a gap of 9.9 becomes 9 and falls in the closest band: behind a
  // vehicle at speed 12 the result is 4.
  const long gap = (long)groundDistance(*e->getPos(), *ahead->getPos());
  if (gap < 10) return ahead->getSpeed() / 3.0f;
  if (gap < 30) return ahead->getSpeed();
  return link->speed;
}

RoadNode* Cv_Roads::randomNode() {
  // Also keeps the modulo below from dividing by zero.
  if (!nodes.nbElem()) return nullptr;
  return nodes[rand15() % nodes.nbElem()];
}

void Cv_Roads::drawRoute(OpenGlLib* gl, RoadRoute* route, TerrainRep* area) {
  if (!gl || !area) return;
  auto circleAt = [&](const WCoord& p) {
    const Coord3D s = area->toScreen(p.x, p.y, 0);
    gl->drawCircle(s.x, s.y, 5);
  };
  auto line = [&](const WCoord& a, const WCoord& b) {
    const Coord3D s = area->toScreen(a.x, a.y, 0), t = area->toScreen(b.x, b.y, 0);
    gl->drawLine(s.x, s.y, t.x, t.y);
  };
  // The route may be null; the end markers below come from the last search, not from this
  // argument.
  if (route) {
    gl->setColor(1.0f, 0.0f, 1.0f);
    for (int i = 0; i < route->nbElem(); i++) {
      RoadData* d = route->get(i);
      Array<RoadLink>* strip = stripOf(d);
      if (strip) {
        for (int k = 0; k < strip->nbElem(); k++) {
          RoadLink* s = strip->get(k);
          if (!s->nodeA || !s->nodeB) continue;
          line(s->nodeA->pos, s->nodeB->pos);
          circleAt(s->nodeB->pos);
        }
      } else if (d->from && d->to) {
        line(d->from->pos, d->to->pos);
        circleAt(d->to->pos);
      }
    }
  }
  if (routeStart) {
    gl->setColor(0.0f, 0.0f, 1.0f);
    circleAt(routeStart->pos);
  }
  if (routeEnd) {
    gl->setColor(0.0f, 1.0f, 0.0f);
    circleAt(routeEnd->pos);
  }
}
