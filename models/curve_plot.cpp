// The plot of an open curve set: points placed through the axes and drawn with the drawing
// context; the graph hands its plot requests to its first open curve set.
#include <cmath>

#include "draw/opengl_lib.h"
#include "models/graph.h"

namespace {

constexpr int kMaxGridLines = 100;

bool usable(const PlotAxis& a) {
  return std::isfinite(a.minimum) && std::isfinite(a.maximum) && a.maximum > a.minimum;
}

// Grid lines of one axis at every step from its minimum, as positions along [from, from + size).
template <class F>
void eachGridLine(const PlotAxis& a, int size, F f) {
  if (!std::isfinite(a.step) || a.step <= 0) return;
  const double span = (double)a.maximum - a.minimum;
  for (int i = 1; i < kMaxGridLines; i++) {
    const double v = (double)a.step * i;
    if (v >= span) break;
    f(v / span * size);
  }
}

}  // namespace

int CurvesRep::drawPlot(OpenGlLib* gl, int left, int bottom, int w, int h) {
  if (gl == nullptr || w <= 0 || h <= 0 || !usable(axisX) || !usable(axisY)) return 0;
  const double sx = w / ((double)axisX.maximum - axisX.minimum);
  const double sy = h / ((double)axisY.maximum - axisY.minimum);
  const double ox = left + plotDx, oy = bottom + plotDy;
  // Points to pixels, and edited pixels back to points.
  for (CurveRec* c : curves)
    for (CurvePoint& p : c->points) {
      if (p.px == 0 && p.py == 0) {
        p.px = (int32_t)std::lround(ox + (p.x - axisX.minimum) * sx);
        p.py = (int32_t)std::lround(oy + (p.y - axisY.minimum) * sy);
      } else {
        p.x = (float)(axisX.minimum + (p.px - ox) / sx);
        p.y = (float)(axisY.minimum + (p.py - oy) / sy);
      }
    }
  const float l = (float)ox, b = (float)oy, r = (float)(ox + w), t = (float)(oy + h);
  gl->pushLineWidth();
  gl->setLineWidth(1.0f);
  gl->setColor(0x404040);
  eachGridLine(axisX, w, [&](double at) { gl->drawLine(l + (float)at, b, l + (float)at, t); });
  eachGridLine(axisY, h, [&](double at) { gl->drawLine(l, b + (float)at, r, b + (float)at); });
  gl->popColor();
  gl->setColor(0xa0a0a0);
  gl->drawRect(l, b, r, t);
  gl->popColor();
  const CurveRec* chosen = selectedCurve();
  int drawn = 0;
  for (CurveRec* c : curves) {
    gl->setColor(c->colour != 0 ? c->colour : 0xffffff);
    gl->setLineWidth(c == chosen && c->selected ? 2.0f : 1.0f);
    for (size_t i = 1; i < c->points.size(); i++)
      gl->drawLine((float)c->points[i - 1].px, (float)c->points[i - 1].py,
                   (float)c->points[i].px, (float)c->points[i].py);
    for (const CurvePoint& p : c->points) {
      const float x = (float)p.px, y = (float)p.py;
      if (p.selected) {
        const Coord2D box[4] = {{x - 3, y - 3}, {x + 3, y - 3}, {x + 3, y + 3}, {x - 3, y + 3}};
        gl->fillConvexPolygon(4, box, 0);
      } else {
        gl->drawRect(x - 2, y - 2, x + 2, y + 2);
      }
      drawn++;
    }
    gl->popColor();
  }
  gl->popLineWidth();
  return drawn;
}

int GraphRep::drawOpenPlot(OpenGlLib* gl, int left, int bottom, int w, int h) {
  for (int k = 0; k < curveSets.count(); k++) {
    CurvesRep* set = static_cast<CurvesRep*>(curveSets.at(k));
    if (set != nullptr && set->open) return set->drawPlot(gl, left, bottom, w, h);
  }
  return -1;
}
