// "MeshDraw" and "WindDraw": the meshes and wind zones of the scenario, from the screen
// geometry they keep (window pixels, y up). A mesh: its box through its eight handles, in the
// colour of its kind (white when selected), and its blocked nodes as small red squares. A wind
// area: its box outline and an arrow per cell of its lowest layer; a tube: a ring at its axis
// in its colour and the arrows of its samples.
#include <cmath>

#include "database/scenario.h"
#include "draw/opengl_lib.h"
#include "maps/terrain_rep.h"
#include "navigation/mesh_mgr.h"
#include "navigation/mesh_wind_parts.h"
#include "navigation/wind_mgr.h"
#include "plugins/default_draw/entry.h"

namespace {

constexpr int kDraw = 0;
constexpr int kSelected = 0xffffff;
constexpr int kBlocked = 0x0000ff;      // red
constexpr int kAreaColour = 0xffc080;   // light blue
constexpr int kArrowColour = 0x00ffff;  // yellow

int kindColour(int kind) {
  switch (kind) {
    case MESH_MATERIAL: return 0x00ff00;   // green
    case MESH_PROXIMITY: return 0x0080ff;  // orange
    default: return 0xff00ff;              // magenta
  }
}

void drawMesh(OpenGlLib* gl, MeshRep* m) {
  Coord2D box[8];
  for (int k = 0; k < 8; k++) {
    box[k].x = m->handles[k][0];
    box[k].y = m->handles[k][1];
  }
  gl->setColor(m->selCount > 0 ? kSelected : kindColour(m->kind));
  gl->drawPolyline(8, box, 0, 1);
  gl->popColor();
  TerrainRep* area = m->mapArea();
  if (m->kind != MESH_MATERIAL || !area || !m->firstTag()) return;
  gl->setColor(kBlocked);
  meshWalk(m->firstTag(), [&](TagNode* n) {
    if (n->status != MS_BLOCKED) return;
    const Coord3D s = area->toScreen(n->x, n->y, 0);
    gl->fillRect(s.x - 2, s.y - 2, s.x + 2, s.y + 2);
  });
  gl->popColor();
}

void drawArrow(OpenGlLib* gl, const WindPoint& p) {
  gl->drawLine(p.screenPos[0], p.screenPos[1], p.arrowEnd[0], p.arrowEnd[1]);
  const float dx = p.arrowEnd[0] - p.screenPos[0], dy = p.arrowEnd[1] - p.screenPos[1];
  const float len = std::sqrt(dx * dx + dy * dy);
  if (len < 1) return;
  // Two barbs at the head.
  const float ux = dx / len, uy = dy / len, b = std::fmin(6.0f, len / 3);
  gl->drawLine(p.arrowEnd[0], p.arrowEnd[1], p.arrowEnd[0] - b * (ux + uy * 0.5f),
               p.arrowEnd[1] - b * (uy - ux * 0.5f));
  gl->drawLine(p.arrowEnd[0], p.arrowEnd[1], p.arrowEnd[0] - b * (ux - uy * 0.5f),
               p.arrowEnd[1] - b * (uy + ux * 0.5f));
}

void drawArea(OpenGlLib* gl, WindArea* a) {
  gl->setColor(a->selCount > 0 ? kSelected : kAreaColour);
  gl->drawRect(a->handles[0][0], a->handles[0][1], a->handles[4][0], a->handles[4][1]);
  gl->popColor();
  if (a->layers.empty()) return;
  gl->setColor(kArrowColour);
  for (const WindPoint& p : a->layers[0]->cells) drawArrow(gl, p);
  gl->popColor();
}

void drawTube(OpenGlLib* gl, WindTube* t) {
  TerrainRep* area = t->mapArea();
  gl->setColor(t->selCount > 0 ? kSelected : t->colour);
  if (area) {
    const Coord3D s = area->toScreen(t->pos.x, t->pos.y, 0);
    const float r = std::fmax(3.0f, t->radius * area->pixelsPerMetre * area->scale);
    gl->drawCircle(s.x, s.y, r);
  }
  for (const auto& p : t->points) drawArrow(gl, *p);
  gl->popColor();
}

}  // namespace

DEFAULT_DRAW_ENTRY(MeshDraw) {
  MeshMgr* mgr = scenarioMeshes(static_cast<ScnRep*>(subject));
  if (!context || !mgr || code != kDraw) return 0;
  int drawn = 0;
  for (Array<MeshRep>* l : {&mgr->materialMeshes, &mgr->proxMeshes, &mgr->userMeshes})
    for (int i = 0; i < l->nbElem(); i++, drawn++) drawMesh(context, l->get(i));
  return drawn;
}

DEFAULT_DRAW_ENTRY(WindDraw) {
  WindMgr* mgr = scenarioWinds(static_cast<ScnRep*>(subject));
  if (!context || !mgr || code != kDraw) return 0;
  for (int i = 0; i < mgr->areas.nbElem(); i++) drawArea(context, mgr->areas[i]);
  for (int i = 0; i < mgr->tubes.nbElem(); i++) drawTube(context, mgr->tubes[i]);
  return mgr->areas.nbElem() + mgr->tubes.nbElem();
}
