// "EntDraw" and "PlanDraw": an entity's symbol at its screen position, in its colour with a
// dark outline, turned to its heading, with its name; its future track (where its speed, heading and vertical speed
// take it within the track's length in seconds); its history track; its plan points as markers
// joined by lines. Screen positions come from the scenario's map area (window pixels, y up).
// Both answer the scenario's per-entity pick query (code 27) at the GUI's pick point. A symbol
// and name wholly out of the flat view are not drawn.
#include <cmath>

#include "core/wcoord.h"
#include "database/database.h"
#include "database/db_parts.h"
#include "database/entity_track.h"
#include "database/gui_state.h"
#include "database/scenario.h"
#include "dbobj/plan_point.h"
#include "draw/opengl_lib.h"
#include "plugins/default_draw/entry.h"

namespace {

constexpr int kDraw = 0;
constexpr int kPick = 27;
constexpr int kTrack = 36;
// Answers to the per-entity pick query: the symbol's body, its heading line, a plan marker.
constexpr int kPickedBody = 11;
constexpr int kPickedHeading = 13;
constexpr int kPickedPlan = 12;

// Distance from p to the segment a-b (pixels).
double segmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  const double ex = ax + t * dx - px, ey = ay + t * dy - py;
  return std::sqrt(ex * ex + ey * ey);
}

// The drawn symbol under the GUI's pick point (the scenario's pick stores it): inside the
// turned body, or within 3 pixels of the heading line; 0 elsewhere.
int pickSymbol(EntRep* e) {
  int p[2] = {0, 0};
  e->getPos(0, p);
  const double s = guiState.symbolHalfSize;
  const double h = std::isfinite(e->exportRec->heading) ? e->exportRec->heading : 0.0;
  const double c = std::cos(h), sn = std::sin(h);
  const double mx = guiState.pick.mouseX - p[0], my = guiState.pick.mouseY - p[1];
  // Into the symbol's own axes (the inverse of the turn drawSymbol applies).
  const double u = mx * c - my * sn, v = mx * sn + my * c;
  if (std::fabs(u) <= s && std::fabs(v) <= s) return kPickedBody;
  if (segmentDistance(u, v, 0, 0, 0, 2 * s) <= 3.0) return kPickedHeading;
  return 0;
}

// Calls visit(x, y) with the screen place of each of the entity's plan points that the map
// area can place, in plan order, until visit answers true.
template <class Visit>
void forEachPlanPointOnScreen(EntRep* e, Visit visit) {
  PlanList* plan = e->plans;
  ScnRep* s = static_cast<ScnRep*>(e->scenario);
  MapAreaSeam* maps = mapAreaSeam();
  if (!maps || !plan || !s || !s->mapArea) return;
  for (int i = 0; i < plan->points.nbElem(); i++) {
    PlanPoint* pt = plan->points.get(i);
    double sx = 0, sy = 0;
    if (!pt || !maps->toScreen(s->mapArea, pt->position.x, pt->position.y, pt->position.z, &sx,
                               &sy))
      continue;
    if (visit(sx, sy)) break;
  }
}

// A plan point's marker under the GUI's pick point: 12, else 0.
int pickPlan(EntRep* e) {
  bool hit = false;
  forEachPlanPointOnScreen(e, [&](double sx, double sy) {
    hit = std::fabs(guiState.pick.mouseX - sx) <= 4 && std::fabs(guiState.pick.mouseY - sy) <= 4;
    return hit;
  });
  return hit ? kPickedPlan : 0;
}

// Whether a box of window pixels [x0, x1] x [y0, y1] misses the view: in the flat view, the
// window the context's viewport gives (the projection being the window's pixels), by more than
// a pixel. Nothing is out of view where the context does not know its window.
bool outOfView(const OpenGlLib* gl, float x0, float y0, float x1, float y1) {
  if (gl->viewMode != VIEW_2D || gl->vpWidth <= 0 || gl->vpHeight <= 0) return false;
  return x1 < -1.0f || y1 < -1.0f || x0 > float(gl->vpWidth) + 1.0f ||
         y0 > float(gl->vpHeight) + 1.0f;
}

void drawSymbol(OpenGlLib* gl, EntRep* e) {
  int p[2] = {0, 0};
  e->getPos(0, p);
  const float s = (float)guiState.symbolHalfSize;
  const float x = (float)p[0], y = (float)p[1];
  // Out of view, nothing is drawn: the body turned any way and its heading line lie within 2s
  // of the spot, and so does the name's raster position, outside the view an invalid one (the
  // name is then not drawn either).
  const float reach = 2 * s + 1;
  if (outOfView(gl, x - reach, y - reach, x + reach, y + reach)) return;
  // Heading in radians, clockwise from north (screen up).
  const float h = e->exportRec->heading;
  const float c = std::cos(h), sn = std::sin(h);
  auto turned = [&](float dx, float dy) {
    Coord2D q;
    q.x = x + dx * c + dy * sn;
    q.y = y - dx * sn + dy * c;
    return q;
  };
  const Coord2D body[4] = {turned(-s, -s), turned(s, -s), turned(s, s), turned(-s, s)};
  gl->setColor(e->exportRec->colour != 0 ? e->exportRec->colour : 0xffffff);
  gl->pushLineWidth();
  gl->setLineWidth(1.0f);
  gl->fillConvexPolygon(4, body, 0);
  const Coord2D nose = turned(0, 2 * s);
  gl->drawLine(x, y, nose.x, nose.y);
  // A dark outline, so that a symbol of any colour stands out on a light map.
  gl->setColor(0x202020);
  gl->drawPolyline(4, body, 0, 1);
  gl->popColor();
  gl->popLineWidth();
  if (e->name) gl->drawText(x + s + 3, y - s, e->name, 0);
  gl->popColor();
}

void drawHistory(OpenGlLib* gl, EntRep* e) {
  EntTrack* t = e->track;
  if (!t || t->count() < 2) return;
  const float before = gl->transparency;
  for (int i = 1; i < t->count(); i++) {
    const TrackPoint* a = t->point(i - 1);
    const TrackPoint* b = t->point(i);
    gl->transparency = 1.0f - b->alpha / 255.0f;
    gl->setColor(b->colour != 0 ? b->colour : 0xffffff);
    gl->drawLine(a->dx, a->dy, b->dx, b->dy);
    gl->popColor();
  }
  gl->transparency = before;
}

// The future track: a line from the entity to the spot its present motion reaches after
// `length` seconds, with a small marker there, in the settings' colour (the entity's colour
// when the settings have none). A still entity or a length below 1 draws nothing.
void drawFuture(OpenGlLib* gl, EntRep* e) {
  const EntFTrack* f = e->ftrack;
  ScnRep* s = static_cast<ScnRep*>(e->scenario);
  const EntityExport* r = e->exportRec;
  MapAreaSeam* maps = mapAreaSeam();
  if (!maps || !f || f->length < 1 || !s || !s->mapArea) return;
  if (!std::isfinite(r->speed) || !std::isfinite(r->heading) || r->speed == 0.0f) return;
  const double t = f->length;
  // Heading clockwise from north: east is sin, north is cos.
  const double x = r->x + r->speed * std::sin(r->heading) * t;
  const double y = r->y + r->speed * std::cos(r->heading) * t;
  const double z = r->z + (std::isfinite(r->vspeed) ? r->vspeed * t : 0.0);
  double ex = 0, ey = 0;
  if (!maps->toScreen(s->mapArea, x, y, z, &ex, &ey)) return;
  int from[2] = {0, 0};
  e->getPos(0, from);
  const int colour = f->colour != 0 ? f->colour : r->colour;
  gl->setColor(colour != 0 ? colour : 0xffffff);
  gl->drawLine((float)from[0], (float)from[1], (float)ex, (float)ey);
  gl->drawRect((float)ex - 2, (float)ey - 2, (float)ex + 2, (float)ey + 2);
  gl->popColor();
}

void drawPlan(OpenGlLib* gl, EntRep* e) {
  ScnRep* s = static_cast<ScnRep*>(e->scenario);
  if (!e->plans || !s || !s->mapArea) return;
  int from[2] = {0, 0};
  e->getPos(0, from);
  float lastX = (float)from[0], lastY = (float)from[1];
  gl->setColor(e->exportRec->colour != 0 ? e->exportRec->colour : 0xffffff);
  forEachPlanPointOnScreen(e, [&](double sx, double sy) {
    gl->drawLine(lastX, lastY, (float)sx, (float)sy);
    gl->drawRect((float)sx - 4, (float)sy - 4, (float)sx + 4, (float)sy + 4);
    lastX = (float)sx;
    lastY = (float)sy;
    return false;
  });
  gl->popColor();
}

}  // namespace

DEFAULT_DRAW_ENTRY(EntDraw) {
  EntRep* e = static_cast<EntRep*>(subject);
  if (!context || !e || !e->exportRec) return 0;
  if (code == kDraw) {
    drawFuture(context, e);
    drawSymbol(context, e);
    return 1;
  }
  if (code == kTrack) {
    drawHistory(context, e);
    return 1;
  }
  if (code == kPick) return pickSymbol(e);
  return 0;
}

DEFAULT_DRAW_ENTRY(PlanDraw) {
  EntRep* e = static_cast<EntRep*>(subject);
  if (!context || !e) return 0;
  if (code == kPick) return pickPlan(e);
  if (code != kDraw) return 0;
  drawPlan(context, e);
  return 1;
}
