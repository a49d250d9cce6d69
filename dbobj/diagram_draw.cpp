/*
 * Turns diagram objects into calls on an OpenGlLib context. A View, built for each object from its
 * scale and the viewport height, maps diagram pixels to the window, and the shapes pass through it
 * just before they are drawn. The larger drawings are made of the smaller ones: drawArrowNode
 * calls drawNode and drawArrow, drawNode calls drawPoint, and drawArrow calls drawLink, whose
 * points come from linkPolyline in unscaled pixels. The draw functions return at once on a null
 * context or object, and each setColor is matched by a popColor, so the calls can be nested.
 */
#include "dbobj/diagram_draw.h"

#include "core/wcoord.h"
#include "dbobj/arrow.h"
#include "dbobj/arrow_node.h"
#include "dbobj/link_geom.h"
#include "dbobj/node.h"
#include "dbobj/point_rep.h"
#include "dbobj/text_note.h"
#include "draw/opengl_lib.h"

namespace {

// Pen colours (0x00BBGGRR).
constexpr int kBlack = 0x000000;
constexpr int kBlue = 0xFF0000;
constexpr int kRed = 0x0000FF;
constexpr int kGreen = 0x00A000;
constexpr int kGrey = 0x606060;
constexpr int kNoteFill = 0xE0FFFF;   // pale yellow
constexpr int kCurveSegments = 16;
// GLUT bitmap fonts of the drawing context: Helvetica 10, 12 and 18.
constexpr int kFontSmall = 4;
constexpr int kFontMedium = 5;
constexpr int kFontLarge = 6;

// Object colours are 0xRRGGBB; the pen takes 0x00BBGGRR.
int penColour(int rrggbb) {
  // Exchanges the lowest and the third byte and keeps the middle one: 0x112233 becomes 0x332211.
  // Bits above the third byte are dropped.
  return ((rrggbb & 0xFF) << 16) | (rrggbb & 0xFF00) | ((rrggbb >> 16) & 0xFF);
}

// Diagram pixels to the 2D view: scaled, y from the top of the window.
struct View {
  float zoom;
  float height;
  float sx(float x) const { return x * zoom; }
  // With height 600 and zoom 2, y = 100 lands at 600 - 200 = 400. The zoom is applied before the
  // flip, so the diagram's top edge stays at the window's top at any scale.
  float sy(float y) const { return height - y * zoom; }
};

View viewOf(OpenGlLib* gl, float zoom) {
  View v;
  // A zero or negative scale counts as 1, so such an object is drawn unscaled instead of
  // collapsing or being mirrored.
  v.zoom = zoom > 0 ? zoom : 1.0f;
  v.height = (float)gl->vpHeight;
  return v;
}

// The four corners of the box (x1, y1)-(x2, y2) in the view, clockwise from (x1, y1).
void boxCorners(const View& v, float x1, float y1, float x2, float y2, Coord2D c[4]) {
  c[0].x = v.sx(x1); c[0].y = v.sy(y1);
  c[1].x = v.sx(x2); c[1].y = v.sy(y1);
  c[2].x = v.sx(x2); c[2].y = v.sy(y2);
  c[3].x = v.sx(x1); c[3].y = v.sy(y2);
}

void fillBox(OpenGlLib* gl, const View& v, float x1, float y1, float x2, float y2) {
  Coord2D c[4];
  boxCorners(v, x1, y1, x2, y2, c);
  gl->fillConvexPolygon(4, c, 0);
}

void frameBox(OpenGlLib* gl, const View& v, float x1, float y1, float x2, float y2) {
  Coord2D c[4];
  boxCorners(v, x1, y1, x2, y2, c);
  gl->drawPolyline(4, c, 0, 1);
}

// The end of a link: the element's spot when attached at one, else the stored end.
void linkEnd(LinkGeom* link, bool toEnd, float* x, float* y) {
  Base* element = toEnd ? link->to : link->from;
  int port = toEnd ? link->toPort : link->fromPort;
  int p[2] = {0, 0};
  if (toEnd)
    link->getToPoint(&p[0], &p[1]);
  else
    link->getFromPoint(&p[0], &p[1]);
  // The stored end is already in p, so it stays in use when no element is attached or the port is
  // negative. Otherwise getPos overwrites it, and the line follows the element when that moves.
  if (element != nullptr && port >= 0) element->getPos(port, p);
  *x = (float)p[0];
  *y = (float)p[1];
}

}  // namespace

int linkPolyline(LinkGeom* link, float xs[], float ys[]) {
  float ax, ay, bx, by;
  linkEnd(link, false, &ax, &ay);
  linkEnd(link, true, &bx, &by);
  if (link->mode == LINK_STRAIGHT) {
    xs[0] = ax; ys[0] = ay;
    xs[1] = bx; ys[1] = by;
    return 2;
  }
  // The two inner points serve both remaining modes: an elbow passes through them as its corners,
  // while a curve uses them as Bezier control points and in general only bends towards them.
  const float cx2 = (float)link->cp2.x, cy2 = (float)link->cp2.y;
  const float cx3 = (float)link->cp3.x, cy3 = (float)link->cp3.y;
  if (link->mode == LINK_ELBOW) {
    xs[0] = ax; ys[0] = ay;
    xs[1] = cx2; ys[1] = cy2;
    xs[2] = cx3; ys[2] = cy3;
    xs[3] = bx; ys[3] = by;
    return 4;
  }
  // Cubic Bezier in 16 equal steps of t, both limits included. At t = 0 the weights are 1, 0, 0, 0
  // and at t = 1 they are 0, 0, 0, 1, so the curve starts and ends exactly on the link's ends; at
  // t = 0.5 they are 1/8, 3/8, 3/8, 1/8.
  for (int i = 0; i <= kCurveSegments; i++) {
    const float t = (float)i / kCurveSegments, u = 1 - t;
    const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    xs[i] = a * ax + b * cx2 + c * cx3 + d * bx;
    ys[i] = a * ay + b * cy2 + c * cy3 + d * by;
  }
  return kCurveSegments + 1;
}

void drawLink(OpenGlLib* gl, LinkGeom* link, float zoom) {
  if (gl == nullptr || link == nullptr) return;
  const View v = viewOf(gl, zoom);
  // Sized for the longest result of linkPolyline, the curve with its 17 points. Raising
  // kCurveSegments also raises what other callers of linkPolyline must provide.
  float xs[kCurveSegments + 1], ys[kCurveSegments + 1];
  const int n = linkPolyline(link, xs, ys);
  Coord2D line[kCurveSegments + 1];
  for (int i = 0; i < n; i++) {
    line[i].x = v.sx(xs[i]);
    line[i].y = v.sy(ys[i]);
  }
  if (n == 2)
    gl->drawLine(line[0].x, line[0].y, line[1].x, line[1].y);
  else
    gl->drawPolyline(n, line, 0, 0);
  // The head on the last piece of the line that has a length.
  int from = n - 2;
  while (from > 0 && (int)xs[from] == (int)xs[n - 1] && (int)ys[from] == (int)ys[n - 1]) from--;
  // Holds three x, y pairs in diagram pixels. They go through the view only afterwards, so the
  // head grows with the zoom like the line does. When arrowHead returns 0 the line stays without a
  // head.
  int head[6];
  if (LinkGeom::arrowHead((int)xs[from], (int)ys[from], (int)xs[n - 1], (int)ys[n - 1], head)) {
    Coord2D tri[3];
    for (int i = 0; i < 3; i++) {
      tri[i].x = v.sx((float)head[2 * i]);
      tri[i].y = v.sy((float)head[2 * i + 1]);
    }
    gl->fillConvexPolygon(3, tri, 0);
  }
}

void drawArrow(OpenGlLib* gl, ArrowRep* arrow) {
  if (gl == nullptr || arrow == nullptr) return;
  const View v = viewOf(gl, arrow->scale);
  // Highlight is tested before selection, so an arrow that is both is drawn red.
  int pen = kBlack;
  if (arrow->highlight > 0)
    pen = kRed;
  else if (arrow->selCount > 0)
    pen = kBlue;
  gl->setColor(pen);
  drawLink(gl, &arrow->link, arrow->scale);
  if (arrow->link.to == nullptr) {
    int ex = 0, ey = 0;
    arrow->link.getToPoint(&ex, &ey);
    gl->drawCircle(v.sx((float)ex), v.sy((float)ey), 3 * v.zoom);
  }
  gl->popColor();
}

void drawPoint(OpenGlLib* gl, PointRep* point) {
  if (gl == nullptr || point == nullptr) return;
  const View v = viewOf(gl, point->scale);
  if (point->target != nullptr) {
    // Starts as the point's own anchor, which gives getPos a defined value to overwrite.
    int s[2] = {point->x, point->y};
    point->target->getPos(point->spot, s);
    gl->setColor(kGrey);
    gl->drawLine(v.sx((float)point->x), v.sy((float)point->y), v.sx((float)s[0]),
                 v.sy((float)s[1]));
    gl->popColor();
  }
  int pen = point->type == 2 ? kGreen : kRed;
  if (point->highlight > 0) pen = kRed;
  // Tested last, so selection wins over highlight here, the other way round from boxes and arrows.
  if (point->selCount > 0) pen = kBlue;
  gl->setColor(pen);
  const float cx = v.sx((float)point->x), cy = v.sy((float)point->y), r = 4 * v.zoom;
  if (point->type == 3)
    gl->fillCircle(cx, cy, r);
  else
    gl->drawCircle(cx, cy, r);
  gl->popColor();
}

void drawNode(OpenGlLib* gl, NodeObj* node) {
  if (gl == nullptr || node == nullptr) return;
  const View v = viewOf(gl, node->scale);
  const float x1 = (float)node->x, y1 = (float)node->y;
  const float x2 = (float)(node->x + node->width), y2 = (float)(node->y + node->height);
  gl->setColor(penColour(node->colour));
  fillBox(gl, v, x1, y1, x2, y2);
  gl->popColor();
  int pen = kBlack;
  // Based on the context's current line width, so the highlighted frame is twice whatever width
  // the caller has set.
  float width = gl->lineWidth;
  if (node->highlight > 0) {
    pen = kRed;
    width *= 2;
  } else if (node->selCount > 0 || node->selectMark != 0) {
    pen = kBlue;
  }
  gl->setLineWidth(width);   // pushes the current width
  gl->setColor(pen);
  frameBox(gl, v, x1, y1, x2, y2);
  gl->popColor();
  gl->popLineWidth();
  // The name in the middle of the box.
  if (node->name != nullptr && node->name[0] != '\0') {
    // The text width is in window pixels and does not follow the zoom, so half of it is subtracted
    // after the box's middle has been scaled.
    const float tw = (float)gl->textWidth(node->name, kFontSmall);
    gl->setColor(kBlack);
    gl->drawText(v.sx((x1 + x2) / 2) - tw / 2, v.sy((y1 + y2) / 2) - 4, node->name, kFontSmall);
    gl->popColor();
  }
  // Drawn after the box, so that the fill does not cover the points.
  if (node->entryPoint != nullptr) drawPoint(gl, node->entryPoint);
  if (node->exitPoint != nullptr) drawPoint(gl, node->exitPoint);
}

void drawArrowNode(OpenGlLib* gl, ArrowNodeObj* node) {
  if (gl == nullptr || node == nullptr) return;
  drawNode(gl, node);
  if (node->arrow != nullptr) drawArrow(gl, node->arrow);
}

void drawNote(OpenGlLib* gl, Info* note) {
  if (gl == nullptr || note == nullptr) return;
  const View v = viewOf(gl, note->scale);
  const float x1 = (float)note->x1, y1 = (float)note->y1;
  const float x2 = (float)note->x2, y2 = (float)note->y2;
  gl->setColor(kNoteFill);
  fillBox(gl, v, x1, y1, x2, y2);
  gl->popColor();
  // This pen stays set until the end of the function, so the text of a selected note is blue as
  // well as its frame.
  gl->setColor(note->selCount > 0 ? kBlue : kBlack);
  frameBox(gl, v, x1, y1, x2, y2);
  // The lines, one under the other, each 1.8 font sizes high.
  const int font = note->fontSize <= 9 ? kFontSmall : note->fontSize <= 12 ? kFontMedium
                                                                            : kFontLarge;
  const float lineHeight = (float)note->fontSize * 1.8f;
  for (int i = 0; i < note->lines.count(); i++) {
    const char* line = note->lines.get(i);
    // An empty line draws nothing but still takes up its row, because the baseline is computed
    // from i.
    if (line == nullptr || line[0] == '\0') continue;
    // With font size 10 a row is 18 high; for y1 = 100 the first baseline is 100 + 18 - 4.5 =
    // 113.5 and the second 131.5. The quarter row leaves room for letters that reach below the
    // baseline.
    const float baseline = y1 + lineHeight * (float)(i + 1) - lineHeight * 0.25f;
    gl->drawText(v.sx(x1) + 2, v.sy(baseline), line, font);
  }
  gl->popColor();
}
