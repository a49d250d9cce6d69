// Drawing of search patterns: the path of legs and turns, the area's rectangle and fill, and
// the two gates.
#include <cmath>

#include "database/db_parts.h"
#include "draw/opengl_lib.h"
#include "mapfeatures/search_ptn.h"

namespace {

Coord2D flat(const SearchScreenPoint& p) { return Coord2D{p.x, p.y}; }

void line(OpenGlLib* ctx, const SearchScreenPoint& a, const SearchScreenPoint& b) {
  ctx->drawLine3D(a.x, a.y, a.z, b.x, b.y, b.z);
}

void arrow(OpenGlLib* ctx, const SearchScreenPoint& a, const SearchScreenPoint& b, int middle) {
  ctx->drawArrowHead(a.x, a.y, a.z, b.x, b.y, b.z, 7.0f, middle);
}

void turn(OpenGlLib* ctx, const SearchScreenPoint& a, const SearchScreenPoint& b, int direction) {
  const Coord2D p = flat(a), q = flat(b);
  ctx->drawHalfCircle(&p, &q, direction);
}

float penWidth(int style) { return style < 1e-7 ? 0.0f : (float)style; }

// The map views other than the flat map draw in three dimensions.
bool threeD(const OpenGlLib* ctx) { return ctx->viewMode != VIEW_2D; }

// A gate: a disc of radius 3 on the flat map, a sphere of radius 2 in the 3D views.
void gateDisc(OpenGlLib* ctx, const AreaGate* g) {
  if (threeD(ctx))
    ctx->drawSphere(g->screen.x, g->screen.y, g->screen.z, 2);
  else
    ctx->fillCircle(g->screen.x, g->screen.y, 3);
}

}  // namespace

void AreaGate::draw(OpenGlLib* ctx) {
  drawnWith(ctx);
  if (!ctx) return;
  ctx->setLineWidth(1);
  gateDisc(ctx, this);
  ctx->popLineWidth();
}

void SearchPtn::draw(OpenGlLib* ctx) {
  drawnWith(ctx);
  if (!area || !ctx || !shown()) return;
  MapAreaSeam* maps = mapAreaSeam();
  if (TerrainRep* map = mapArea(); maps && map) scale = maps->getScale(map);
  ctx->setColor(colour());
  ctx->setLineWidth(penWidth(style()));
  area->draw(ctx);
  ctx->popLineWidth();
  ctx->popColor();
}

void SearchArea::draw(OpenGlLib* ctx) {
  drawnWith(ctx);
  if (!ctx || !shown()) return;
  // The screen size: the pixels that width and length span on the map area.
  float cx = 0, cy = 0, ex = 0, ey = 0, nx = 0, ny = 0;
  WCoord east = centre, north = centre;
  east.x += width;
  north.y += length;
  if (!featureToScreen(mapArea(), centre, &cx, &cy) || !featureToScreen(mapArea(), east, &ex, &ey) ||
      !featureToScreen(mapArea(), north, &nx, &ny))
    return;
  const float sw = std::hypot(ex - cx, ey - cy), sl = std::hypot(nx - cx, ny - cy);
  if (sw == 0 || sl == 0) return;
  const int widths = OpenGlLib::lineWidthStack.nbElem();   // the widths set here are undone
  // In the 3D views the area lies at its altitude (the pixels a metre spans on the map).
  const float cz = threeD(ctx) ? (float)(centre.z * sw / std::fabs(width)) : 0.0f;
  centreScreen = SearchScreenPoint{cx, cy, cz};
  const int pens = drawPath(ctx);
  if (!hideArea) drawPlane(ctx, cx, cy, sw, sl, ny < cy);
  // A selected area shows its outline in the 3D views even while the area is hidden.
  if (threeD(ctx) && selected) ctx->drawRotatedRect3D(cx, cy, cz, sw, sl, screenAngle(ny < cy));
  for (int i = 0; i < pens; i++) ctx->popColor();
  while (OpenGlLib::lineWidthStack.nbElem() > widths) ctx->popLineWidth();
}

float SearchArea::screenAngle(int northUp) const {
  // The screen y axis runs down when the map's north is up: the turn follows the map.
  return (northUp ? -1.0f : 1.0f) * heading;
}

void SearchArea::drawPlane(OpenGlLib* ctx, float cx, float cy, float sw, float sl, int northUp) {
  const float angle = screenAngle(northUp);
  const float cz = centreScreen.z;
  if (filled && ctx->fillSwitch) {
    const float kept = ctx->transparency;
    ctx->transparency = 1.0f - opacity / 100.0f;
    ctx->setColor(fillColour);
    if (threeD(ctx))
      ctx->fillRotatedRect(cx, cy, cz, sw, sl, angle);
    else
      ctx->fillOffsetRect(cx, cy, sw, sl, angle, 0, 0);
    ctx->popColor();
    ctx->transparency = kept;
  }
  if (threeD(ctx))
    ctx->drawRotatedRect3D(cx, cy, cz, sw, sl, angle);
  else
    ctx->drawRotatedRect(cx, cy, sw, sl, angle);
}

int SearchArea::drawPath(OpenGlLib* ctx) {
  const int n = (int)screen.size();
  int pens = 0;   // pen colours set and left for the outline
  if (kind == 0 || kind == 1) {
    if (n >= 2) {
      ctx->setLineWidth(penWidth(style()));
      ctx->setColor(colour());
      pens++;
      int g = entryGate->side == 0 ? 1 : -1;
      for (int i = 0; i < n - 2; i += 2) {
        line(ctx, screen[i], screen[i + 1]);
        if (kind == 0) {
          turn(ctx, screen[i + 1], screen[i + 2], g);
          g = -g;
        } else {
          line(ctx, screen[i + 1], screen[i + 2]);
        }
      }
      line(ctx, screen[n - 2], screen[n - 1]);
      if (!repeat || returnMode != 0) {
        arrow(ctx, screen[0], screen[1], 1);
        arrow(ctx, screen[n - 2], screen[n - 1], 1);
      }
      if (repeat && returnMode == 1) {
        ctx->setColor(128 / 255.0f, 128 / 255.0f, 1.0f);
        pens++;
        int r = entryGate->side == 0 ? -1 : 1;
        for (int o = 0; o + 3 <= n - 1; o += 2) {
          if (kind == 0) {
            turn(ctx, screen[o], screen[o + 3], r);
            r = -r;
          } else {
            line(ctx, screen[o], screen[o + 3]);
          }
        }
      } else if (repeat && returnMode == 2) {
        ctx->setColor(128 / 255.0f, 128 / 255.0f, 1.0f);
        pens++;
        line(ctx, exitGate->screen, entryGate->screen);
        arrow(ctx, exitGate->screen, entryGate->screen, 1);
      }
    }
  } else if ((kind == 2 || kind == 3) && n == 6) {
    const int g = entryGate->side == 0 ? 1 : -1;
    const int middle = kind == 2 ? 1 : 0;
    ctx->setColor(136 / 255.0f, 136 / 255.0f, 136 / 255.0f);
    pens++;
    ctx->setLineWidth(kind == 2 ? penWidth(style()) : 1.0f);
    turn(ctx, screen[0], screen[2], g);
    line(ctx, screen[2], screen[3]);
    arrow(ctx, screen[2], screen[3], middle);
    turn(ctx, screen[3], screen[5], kind == 2 ? g : -g);
    line(ctx, screen[5], screen[0]);
    arrow(ctx, screen[5], screen[0], middle);
    ctx->setColor(128 / 255.0f, 128 / 255.0f, 1.0f);
        pens++;
    line(ctx, entryGate->screen, screen[1]);
    arrow(ctx, entryGate->screen, screen[1], 0);
    if (exitGate->side == entryGate->side) {
      line(ctx, screen[4], exitGate->screen);
      arrow(ctx, screen[4], exitGate->screen, 1);
    } else {
      turn(ctx, screen[3], screen[5], -g);
      const SearchScreenPoint& from = kind == 2 ? screen[3] : screen[4];
      line(ctx, from, exitGate->screen);
      arrow(ctx, from, exitGate->screen, 1);
    }
  } else if (kind >= 4) {
    ctx->setColor(0.0f, 0.0f, 1.0f);
    pens++;
    ctx->drawText(centreScreen.x - 30, centreScreen.y - 20, "not available yet", 4);
  }
  ctx->setLineWidth(1);
  ctx->setColor(14 / 255.0f, 175 / 255.0f, 164 / 255.0f);
  gateDisc(ctx, entryGate);
  ctx->popColor();
  ctx->setColor(183 / 255.0f, 38 / 255.0f, 82 / 255.0f);
  gateDisc(ctx, exitGate);
  ctx->popColor();
  return pens;
}
