// "RoadDraw": with code 0 the road network of the scenario: each link as a line of its road's
// width in pixels (an arc link as an arc through its two nodes about its centre), a selected
// road brighter, and each intersection as a dot. Codes 23 and 24 (a node or a road cleared)
// find nothing to release: the plug-in keeps no state of its own.
#include <cmath>
#include <vector>

#include "core/wcoord.h"
#include "database/db_parts.h"
#include "database/scenario.h"
#include "draw/opengl_lib.h"
#include "navigation/road_mgr.h"
#include "navigation/road_part.h"
#include "plugins/default_draw/entry.h"

namespace {

constexpr int kDraw = 0;
constexpr int kArcSteps = 24;
constexpr double kPi = 3.14159265358979323846;

struct Projector {
  TerrainRep* area;
  bool operator()(double x, double y, double z, Coord2D* out) const {
    double sx = 0, sy = 0;
    MapAreaSeam* maps = mapAreaSeam();
    if (!maps || !maps->toScreen(area, x, y, z, &sx, &sy)) return false;
    out->x = (float)sx;
    out->y = (float)sy;
    return true;
  }
};

// The minor arc from a to b about c, in world units, projected.
bool arcPoints(const Projector& project, const RoadLink* l, std::vector<Coord2D>& pts) {
  const WCoord& a = l->nodeA->pos;
  const WCoord& b = l->nodeB->pos;
  const WCoord& c = l->centre;
  const double r = std::hypot(a.x - c.x, a.y - c.y);
  if (r <= 0) return false;
  const double from = std::atan2(a.y - c.y, a.x - c.x);
  double sweep = std::atan2(b.y - c.y, b.x - c.x) - from;
  while (sweep > kPi) sweep -= 2 * kPi;
  while (sweep < -kPi) sweep += 2 * kPi;
  pts.clear();
  for (int i = 0; i <= kArcSteps; i++) {
    const double t = from + sweep * i / kArcSteps;
    Coord2D p;
    if (!project(c.x + r * std::cos(t), c.y + r * std::sin(t), a.z + (b.z - a.z) * i / kArcSteps,
                 &p))
      return false;
    pts.push_back(p);
  }
  return true;
}

int drawRoads(OpenGlLib* gl, ScnRep* s, RoadMgr* m) {
  const Projector project{s->mapArea};
  int drawn = 0;
  std::vector<Coord2D> pts;
  gl->pushLineWidth();
  for (int r = 0; r < m->roads.nbElem(); r++) {
    Road* road = m->roads[r];
    const float w = road->screenWidth();
    gl->setLineWidth(w >= 1.0f ? w : 1.0f);
    gl->setColor(road->selCount > 0 ? 0x80ffff : 0x40c0c0);
    for (int i = 0; i < road->links.nbElem(); i++) {
      RoadLink* l = road->links[i];
      if (!l->nodeA || !l->nodeB) continue;
      if (l->shape == LS_ARC && arcPoints(project, l, pts)) {
        gl->drawLineStrip((int)pts.size(), pts.data());
        drawn++;
        continue;
      }
      Coord2D a, b;
      if (!project(l->nodeA->pos.x, l->nodeA->pos.y, l->nodeA->pos.z, &a) ||
          !project(l->nodeB->pos.x, l->nodeB->pos.y, l->nodeB->pos.z, &b))
        continue;
      gl->drawLine(a.x, a.y, b.x, b.y);
      drawn++;
    }
    gl->popColor();
  }
  gl->popLineWidth();
  gl->setColor(0x2020ff);
  for (int i = 0; i < m->nodes.nbElem(); i++) {
    RoadNode* n = m->nodes[i];
    Coord2D p;
    if (n->kind == RN_INTERSECT && project(n->pos.x, n->pos.y, n->pos.z, &p))
      gl->fillCircle(p.x, p.y, 4.0f);
  }
  gl->popColor();
  return drawn;
}

}  // namespace

DEFAULT_DRAW_ENTRY(RoadDraw) {
  if (code != kDraw) return 0;
  ScnRep* s = static_cast<ScnRep*>(subject);
  RoadMgr* m = scenarioRoads(s);
  if (!context || !m || !s->mapArea) return 0;
  return drawRoads(context, s, m);
}
