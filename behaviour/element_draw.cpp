// Flow element drawing (see element_draw.h).
#include "behaviour/element_draw.h"

#include <cmath>

#include "behaviour/action.h"
#include "behaviour/choice.h"
#include "behaviour/delay.h"
#include "behaviour/splitter.h"
#include "behaviour/state.h"
#include "behaviour/synchro.h"
#include "behaviour/watcher.h"
#include "core/wcoord.h"
#include "dbobj/diagram_draw.h"
#include "dbobj/point_rep.h"
#include "draw/opengl_lib.h"

namespace {

// Draws one flow element by switching on its type: boxes, circles and triangles go through a Shape
// built for that element, which turns diagram coordinates into window coordinates, fills the
// polygon and then outlines it by state. Action and state nodes go to drawing helpers of the
// framework instead. Arrows and the entry point come after the body of the shape, so they lie over
// it. Nothing is kept between calls; scale and window height are taken afresh for each shape.
constexpr int kOutline = 0x000000;
constexpr int kSelected = 0xFF0000;     // blue (the pen takes 0x00BBGGRR)
constexpr int kHighlighted = 0x0000FF;  // red
constexpr int kCircleSteps = 24;

// An element colour 0xRRGGBB as the pen takes it.
int pen(int rgb) { return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF); }

struct Shape {
  OpenGlLib* gl;
  float zoom;
  float height;
  // Window y grows upwards while diagram y grows downwards, hence the subtraction: with zoom 2 and
  // height 600, the point (10, 20) becomes (20, 560).
  Coord2D at(float x, float y) const {
    Coord2D c;
    c.x = x * zoom;
    c.y = height - y * zoom;
    return c;
  }
  // Filled in the element's colour, then outlined as its state says.
  void draw(BaseObj* e, int n, const Coord2D* points, int fill) const {
    // Element colours need their outer bytes swapped, so 0x112233 becomes 0x332211; the outline
    // constants are already in pen order and skip pen(). Each setColor is paired with a popColor.
    gl->setColor(pen(fill));
    gl->fillConvexPolygon(n, points, 0);
    gl->popColor();
    int outline = kOutline;
    // A highlight wins over a selection, so an element that is both shows red.
    if (e->highlight > 0)
      outline = kHighlighted;
    else if (e->selCount > 0 || e->selectMark != 0)
      outline = kSelected;
    gl->setColor(outline);
    gl->drawPolyline(n, points, 0, 1);
    gl->popColor();
  }
  void box(BaseObj* e, float x1, float y1, float x2, float y2, int fill) const {
    // The corners run around the edge; a crossed order would break the convex shape that the fill
    // expects.
    const Coord2D c[4] = {at(x1, y1), at(x2, y1), at(x2, y2), at(x1, y2)};
    draw(e, 4, c, fill);
  }
  void circle(BaseObj* e, float cx, float cy, float r, int fill) const {
    Coord2D c[kCircleSteps];
    for (int i = 0; i < kCircleSteps; i++) {
      // Each step is 15 degrees: i = 0 gives the rightmost point and i = 6 the lowest on screen.
      // The first point is not repeated at the end.
      const double a = 2 * M_PI * i / kCircleSteps;
      c[i] = at(cx + r * (float)cos(a), cy + r * (float)sin(a));
    }
    draw(e, kCircleSteps, c, fill);
  }
};

// A scale of zero or below counts as 1, so that an element without a usable scale does not
// collapse into a point.
Shape shapeOf(OpenGlLib* gl, BaseObj* e) {
  return Shape{gl, e->scale > 0 ? e->scale : 1.0f, (float)gl->vpHeight};
}

void drawArrows(OpenGlLib* gl, AnchoredElement* e) {
  for (ArrowRep* a : e->arrows)
    if (a != nullptr) drawArrow(gl, a);
  if (e->entryPoint != nullptr) drawPoint(gl, e->entryPoint);
}

void drawDelay(OpenGlLib* gl, DelayRep* d) {
  shapeOf(gl, d).circle(d, (float)d->x, (float)d->y, (float)d->radius, d->colour);
  drawArrows(gl, d);
}

}  // namespace

void drawFlowElement(OpenGlLib* gl, BaseObj* element) {
  if (gl == nullptr || element == nullptr) return;
  switch (element->type) {
    case TT_Action: {
      ActnRep* a = static_cast<ActnRep*>(element);
      drawArrowNode(gl, a);
      if (a->delay != nullptr) drawDelay(gl, a->delay);
      break;
    }
    case TT_State:
      drawNode(gl, static_cast<StateRep*>(element));
      break;
    case TT_Delay: {
      DelayRep* d = static_cast<DelayRep*>(element);
      if (!d->owned) drawDelay(gl, d);   // an owned delay is drawn with its action
      break;
    }
    case TT_Choice: {
      ChoiceRep* c = static_cast<ChoiceRep*>(element);
      const Shape s = shapeOf(gl, c);
      const Coord2D t[3] = {s.at((float)c->apexX, (float)c->apexY),
                            s.at((float)c->rightX, (float)c->rightY),
                            s.at((float)c->leftX, (float)c->leftY)};
      s.draw(c, 3, t, c->colour);
      drawArrows(gl, c);
      break;
    }
    case TT_Synchro: {
      SyncRep* y = static_cast<SyncRep*>(element);
      // Here x and y are the top left corner and the width and height are full extents, unlike the
      // splitter below.
      shapeOf(gl, y).box(y, (float)y->x, (float)y->y, (float)(y->x + y->width),
                         (float)(y->y + y->height), y->colour);
      drawArrows(gl, y);
      if (y->xpoint != nullptr) drawPoint(gl, y->xpoint);
      break;
    }
    case TT_Splitter: {
      SplitRep* p = static_cast<SplitRep*>(element);
      // Here x and y are the centre and width and height are half extents: x = 50 with width 10
      // spans 40 to 60.
      shapeOf(gl, p).box(p, (float)(p->x - p->width), (float)(p->y - p->height),
                         (float)(p->x + p->width), (float)(p->y + p->height), p->colour);
      drawArrows(gl, p);
      break;
    }
    case TT_Watcher: {
      WatchRep* w = static_cast<WatchRep*>(element);
      // Halved as a float, so an odd size stays centred: size 15 gives 7.5 on each side.
      const float h = (float)w->size / 2;
      shapeOf(gl, w).box(w, (float)w->x - h, (float)w->y - h, (float)w->x + h, (float)w->y + h,
                         w->lampColour);
      break;
    }
    default:
      break;
  }
}
