// Flat shapes of the drawing context (see opengl_lib.h): rectangles, squares, quadrilaterals,
// triangles, bow ties, diamonds, crosses, grids, rounded rectangles and arrow heads. Strokes
// use the opaque pen colour; fills follow the fill convention (blending while transparent).
#include <cmath>
#include <utility>

#include "core/headings.h"
#include "draw/opengl_lib.h"
#include "draw/gl_marks.h"
#include "draw/shape_batch.h"

namespace {

constexpr float kHalfPi = 1.5707963267948966f;
constexpr float kPi = 3.14159265358979323846f;

// Corners BL, BR, TR, TL of the w x h rectangle centred at (cx, cy), each turned clockwise by
// angle about (px, py) unless angle is 0.
void rectCorners(float cx, float cy, float w, float h, float px, float py, float angle,
                 Coord2D out[4]) {
  // Consecutive corners share an edge, so the array goes straight into a line loop or GL_QUADS,
  // and callers that cross the shape rely on 0-2 and 3-1 being its diagonals. A 4 x 2 rectangle
  // centred at (10, 5) gives (8, 4), (12, 4), (12, 6), (8, 6).
  const float hw = w / 2, hh = h / 2;
  const float xs[4] = {cx - hw, cx + hw, cx + hw, cx - hw};
  const float ys[4] = {cy - hh, cy - hh, cy + hh, cy + hh};
  for (int i = 0; i < 4; i++) {
    // Exact test: an unturned shape skips the rotation, so its corners carry no rounding from sine
    // and cosine.
    if (angle == 0) {
      out[i] = Coord2D{xs[i], ys[i]};
    } else {
      out[i] = rotatePoint(px, py, angle, xs[i], ys[i]);  // shared result: copied at once
    }
  }
}

inline void vertex(const Coord2D& p, float z) { glVertex3f(p.x, p.y, z); }
inline void vertex(const Coord3D& p) { glVertex3f(p.x, p.y, p.z); }

// The square of side size centred at (x, y) at height z as corners BL, BR, TR, TL.
void squareCorners(float x, float y, float size, Coord2D out[4]) {
  rectCorners(x, y, size, size, x, y, 0, out);
}

// Triangle pairs are sent as quads with a repeated corner: (a, b, c, c) and (d, e, f, f).
void twoTriangles(const Coord3D& a, const Coord3D& b, const Coord3D& c, const Coord3D& d,
                  const Coord3D& e, const Coord3D& f) {
  // The repeated corner gives each quad one side of zero length, so it covers just its triangle.
  // No colour or blending is set here: callers invoke this between beginFill and endFill.
  glBegin(GL_QUADS);
  vertex(a);
  vertex(b);
  vertex(c);
  vertex(c);
  vertex(d);
  vertex(e);
  vertex(f);
  vertex(f);
  glEnd();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Rectangles and squares

void OpenGlLib::drawRect(float x1, float y1, float x2, float y2) {
  const Coord2D corners[4] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
  // The batch has the first say. Once it takes the rectangle nothing more may be drawn here, or
  // the outline would appear twice; beginStroke runs only after a refusal.
  if (shape_batch::gatherOutline(*this, 4, corners, true, false)) return;
  if (!beginStroke(false)) return;
  glRectOutline(x1, y1, x2, y2);
}

void OpenGlLib::fillRect(float x1, float y1, float x2, float y2) {
  // A negative result means there is nothing to draw, and the method leaves without endFill. Any
  // other value must be handed back to endFill on every path, as all the fills below do.
  const int blended = beginFill();
  if (blended < 0) return;
  glRectf(x1, y1, x2, y2);
  endFill(blended);
}

void OpenGlLib::drawRotatedRect(float x, float y, float w, float h, float angle) {
  if (angle == 0) {
    // Going through drawRect lets the upright form be gathered by the batch; the turned form goes
    // to drawQuad, which strokes it at once.
    drawRect(x - w / 2, y - h / 2, x + w / 2, y + h / 2);
    return;
  }
  Coord2D c[4];
  rectCorners(x, y, w, h, x, y, angle, c);
  drawQuad(&c[0], &c[1], &c[2], &c[3], 0);
}

void OpenGlLib::drawCrossedRect(float x1, float y1, float x2, float y2) {
  drawRect(x1, y1, x2, y2);
  // drawRect may only have gathered the outline and set nothing up, so the stroke is begun again
  // for the diagonals and does not lean on state left by the call above.
  if (!beginStroke(false)) return;
  glBegin(GL_LINES);
  glVertex3f(x1, y1, 0);
  glVertex3f(x2, y2, 0);
  glVertex3f(x1, y2, 0);
  glVertex3f(x2, y1, 0);
  glEnd();
}

void OpenGlLib::drawRotatedCrossedRect(float x, float y, float w, float h, float angle) {
  if (angle == 0) {
    drawCrossedRect(x - w / 2, y - h / 2, x + w / 2, y + h / 2);
    return;
  }
  Coord2D c[4];
  rectCorners(x, y, w, h, x, y, angle, c);
  drawCrossedQuad(&c[0], &c[1], &c[2], &c[3]);
}

void OpenGlLib::fillOffsetRect(float x, float y, float w, float h, float angle, float dx,
                               float dy) {
  // The centre is shifted by (-dx, -dy) but the turn below is still about (x, y), so the offset
  // swings round with the angle. With x = y = 0, dx = 10, dy = 0 the centre is (-10, 0); a
  // clockwise quarter turn takes it to (0, 10).
  const float cx = x - dx, cy = y - dy;
  if (angle == 0) {
    fillRect(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2);
    return;
  }
  Coord2D c[4];
  rectCorners(cx, cy, w, h, x, y, angle, c);
  fillQuad(&c[0], &c[1], &c[2], &c[3]);
}

void OpenGlLib::fillRotatedRect(float x, float y, float z, float w, float h, float angle) {
  Coord2D c[4];
  rectCorners(x, y, w, h, x, y, angle, c);
  const int blended = beginFill();
  if (blended < 0) return;
  glBegin(GL_QUADS);
  // The turn is in the x-y plane only, so all four corners share the height z.
  for (const Coord2D& p : c) vertex(p, z);
  glEnd();
  endFill(blended);
}

void OpenGlLib::drawSquare(float x, float y, float size) {
  const Coord3D centre{x, y, 0};
  drawSquare3D(&centre, size);
}

void OpenGlLib::drawRotatedSquare(float x, float y, float size, float angle) {
  if (angle != 0) {
    drawRotatedRect(x, y, size, size, angle);
    return;
  }
  const Coord3D centre{x, y, 0};
  drawSquare3D(&centre, size);
}

void OpenGlLib::drawCrossedSquare(float x, float y, float size) {
  if (!beginStroke(false)) return;
  Coord2D c[4];
  squareCorners(x, y, size, c);
  glBegin(GL_LINE_LOOP);
  for (const Coord2D& p : c) vertex(p, 0);
  glEnd();
  // Corner 0 joins 2 and corner 3 joins 1, the two diagonals. Outline and diagonals share the
  // single beginStroke above, since neither goes through the batch.
  glBegin(GL_LINES);
  vertex(c[0], 0);
  vertex(c[2], 0);
  vertex(c[3], 0);
  vertex(c[1], 0);
  glEnd();
}

void OpenGlLib::drawRotatedCrossedSquare(float x, float y, float size, float angle) {
  if (angle != 0) {
    drawRotatedCrossedRect(x, y, size, size, angle);
    return;
  }
  drawCrossedSquare(x, y, size);
}

void OpenGlLib::fillSquare(float x, float y, float size) {
  const Coord3D centre{x, y, 0};
  fillSquare3D(&centre, size);
}

void OpenGlLib::fillRotatedSquare(float x, float y, float size, float angle) {
  if (angle != 0) {
    // A zero offset makes the pivot the square's own centre, so it turns in place.
    fillOffsetRect(x, y, size, size, angle, 0, 0);
    return;
  }
  const Coord3D centre{x, y, 0};
  fillSquare3D(&centre, size);
}

void OpenGlLib::drawSquare3D(const Coord3D* centre, float size) {
  // The null test comes first in the condition, so a null centre returns before beginStroke can
  // touch any drawing state. The other methods taking pointers keep the same order.
  if (!centre || !beginStroke(false)) return;
  Coord2D c[4];
  squareCorners(centre->x, centre->y, size, c);
  glBegin(GL_LINE_LOOP);
  for (const Coord2D& p : c) vertex(p, centre->z);
  glEnd();
}

void OpenGlLib::drawRotatedSquare3D(const Coord3D* centre, float size, float angle) {
  if (!centre) return;
  if (angle == 0) {
    drawSquare3D(centre, size);
    return;
  }
  drawRotatedRect3D(centre->x, centre->y, centre->z, size, size, angle);
}

void OpenGlLib::drawRotatedRect3D(float x, float y, float z, float w, float h, float angle) {
  if (angle == 0) {
    const Coord3D a{x - w / 2, y - h / 2, z}, b{x + w / 2, y + h / 2, z};
    drawRect3D(&a, &b);
    return;
  }
  Coord2D c[4];
  rectCorners(x, y, w, h, x, y, angle, c);
  drawQuad(&c[0], &c[1], &c[2], &c[3], z);
}

void OpenGlLib::drawRect3D(const Coord3D* a, const Coord3D* b) {
  if (!a || !b || !beginStroke(false)) return;
  // Each height travels with its y: corners at a->y use a->z, corners at b->y use b->z. From (0,
  // 0, 0) to (4, 2, 1) the loop is (0, 0, 0), (0, 2, 1), (4, 2, 1), (4, 0, 0), a rectangle sloping
  // along y.
  glBegin(GL_LINE_LOOP);
  glVertex3f(a->x, a->y, a->z);
  glVertex3f(a->x, b->y, b->z);
  glVertex3f(b->x, b->y, b->z);
  glVertex3f(b->x, a->y, a->z);
  glEnd();
}

void OpenGlLib::fillSquare3D(const Coord3D* centre, float size) {
  if (!centre) return;
  const int blended = beginFill();
  if (blended < 0) return;
  Coord2D c[4];
  squareCorners(centre->x, centre->y, size, c);
  const float z = centre->z;
  const Coord3D bl{c[0].x, c[0].y, z}, br{c[1].x, c[1].y, z}, tr{c[2].x, c[2].y, z},
      tl{c[3].x, c[3].y, z};
  twoTriangles(bl, br, tr, tr, tl, bl);
  endFill(blended);
}

void OpenGlLib::fillRotatedSquare3D(const Coord3D* centre, float size, float angle) {
  if (!centre) return;
  if (angle != 0) {
    fillRotatedRect(centre->x, centre->y, centre->z, size, size, angle);
    return;
  }
  fillSquare3D(centre, size);
}

void OpenGlLib::fillRect3D(const Coord3D* a, const Coord3D* b) {
  if (!a || !b) return;
  const int blended = beginFill();
  if (blended < 0) return;
  // The two derived corners take their height from the point whose x they share, so unequal
  // heights slope the surface along x.
  const Coord3D ab{a->x, b->y, a->z}, ba{b->x, a->y, b->z};
  twoTriangles(*a, ab, *b, *b, ba, *a);
  endFill(blended);
}

void OpenGlLib::drawCutSquare(float x, float y, float size) {
  if (!beginStroke(false)) return;
  // Whole units, truncated toward zero (in double: no overflow for any float).
  const double X = std::trunc(double(x)), Y = std::trunc(double(y));
  // s is half the side and k the length of the cut along each side, both whole. A size of 31 gives
  // s = 15 and k = 10.
  const double s = std::trunc(double(size) / 2), k = std::trunc(double(size) / 3);
  const double L = X - s, R = X + s, B = Y - s, T = Y + s;
  // Two separate strips: left side, upper left cut and top; then right side, lower right cut and
  // bottom. The upper right and lower left corners stay open. At (0, 0) with size 30 the first
  // runs (-15, -5), (-15, 5), (-5, 15), (5, 15).
  glBegin(GL_LINE_STRIP);
  glVertex3d(L, B + k, 0);
  glVertex3d(L, T - k, 0);
  glVertex3d(L + k, T, 0);
  glVertex3d(R - k, T, 0);
  glEnd();
  glBegin(GL_LINE_STRIP);
  glVertex3d(R, T - k, 0);
  glVertex3d(R, B + k, 0);
  glVertex3d(R - k, B, 0);
  glVertex3d(L + k, B, 0);
  glEnd();
}

// ---------------------------------------------------------------------------------------------
// Quadrilaterals, triangles and marks

void OpenGlLib::drawQuad(const Coord2D* a, const Coord2D* b, const Coord2D* c, const Coord2D* d,
                         float z) {
  if (!a || !b || !c || !d || !beginStroke(false)) return;
  glBegin(GL_LINE_LOOP);
  vertex(*a, z);
  vertex(*b, z);
  vertex(*c, z);
  vertex(*d, z);
  glEnd();
}

void OpenGlLib::drawCrossedQuad(const Coord2D* a, const Coord2D* b, const Coord2D* c,
                                const Coord2D* d) {
  if (!a || !b || !c || !d || !beginStroke(false)) return;
  glBegin(GL_LINE_LOOP);
  vertex(*a, 0);
  vertex(*b, 0);
  vertex(*c, 0);
  vertex(*d, 0);
  glEnd();
  // a-c and d-b are diagonals only if the caller passes the corners in order around the
  // quadrilateral.
  glBegin(GL_LINES);
  vertex(*a, 0);
  vertex(*c, 0);
  vertex(*d, 0);
  vertex(*b, 0);
  glEnd();
}

void OpenGlLib::fillQuad(const Coord2D* a, const Coord2D* b, const Coord2D* c, const Coord2D* d) {
  if (!a || !b || !c || !d) return;
  const int blended = beginFill();
  if (blended < 0) return;
  glBegin(GL_QUADS);
  vertex(*a, 0);
  vertex(*b, 0);
  vertex(*c, 0);
  vertex(*d, 0);
  glEnd();
  endFill(blended);
}

void OpenGlLib::drawQuad3D(const Coord3D* a, const Coord3D* b, const Coord3D* c, const Coord3D* d) {
  if (!a || !b || !c || !d || !beginStroke(false)) return;
  glBegin(GL_LINE_LOOP);
  vertex(*a);
  vertex(*b);
  vertex(*c);
  vertex(*d);
  glEnd();
}

void OpenGlLib::fillQuad3D(const Coord3D* a, const Coord3D* b, const Coord3D* c, const Coord3D* d) {
  if (!a || !b || !c || !d) return;
  const int blended = beginFill();
  if (blended < 0) return;
  // Split along the diagonal from a to c: four points that do not lie in one plane give two flat
  // triangles folded along that line.
  twoTriangles(*a, *b, *c, *c, *d, *a);
  endFill(blended);
}

namespace {
// The three points of the apex-up triangle, turned about (x, y) unless angle is 0.
void trianglePoints(float x, float y, float size, float angle, Coord2D out[3]) {
  const float s = size / 2;
  // Width and height both equal size: size 10 at the origin gives (0, 5), (-5, -5), (5, -5). The
  // pivot (x, y) is therefore the middle of the bounding box, not the centroid, which lies s / 3
  // lower.
  const float xs[3] = {x, x - s, x + s};
  const float ys[3] = {y + s, y - s, y - s};
  for (int i = 0; i < 3; i++)
    out[i] = angle == 0 ? Coord2D{xs[i], ys[i]} : rotatePoint(x, y, angle, xs[i], ys[i]);
}
}  // namespace

namespace {
// Line loop of the triangle with its apex at (x, y + sign * s) and its base at y - sign * s.
void triangleOutline(OpenGlLib& ogl, float x, float y, float size, float sign) {
  if (!ogl.beginStroke(false)) return;
  const float s = size / 2;
  // A sign of -1 mirrors the triangle top to bottom about y; the x coordinates stay as they are.
  glFlatPrimitive(GL_LINE_LOOP, {{x, y + sign * s}, {x - s, y - sign * s}, {x + s, y - sign * s}});
}

// The filled triangle (x, y + sign * e), (x - s, y - sign * e), (x + s, y - sign * e) with
// e = 0.87 s.
void equilateralFill(OpenGlLib& ogl, float x, float y, float size, float sign) {
  const int blended = ogl.beginFill();
  if (blended < 0) return;
  // The factor 0.87 approximates half the square root of 3, which makes the sides nearly equal.
  // Size 100 gives s = 50 and e = 43.5, so a base of 100, a height of 87 and slanted sides of
  // about 100.3.
  const float s = size / 2, e = 0.87f * s;
  glBegin(GL_TRIANGLES);
  glVertex3f(x, y + sign * e, 0);
  glVertex3f(x - s, y - sign * e, 0);
  glVertex3f(x + s, y - sign * e, 0);
  glEnd();
  OpenGlLib::endFill(blended);
}
}  // namespace

void OpenGlLib::drawTriangle(float x, float y, float size) { triangleOutline(*this, x, y, size, 1); }

void OpenGlLib::drawTriangleDown(float x, float y, float size) {
  triangleOutline(*this, x, y, size, -1);
}

void OpenGlLib::drawRotatedTriangle(float x, float y, float size, float angle) {
  if (angle == 0) {
    drawTriangle(x, y, size);
    return;
  }
  if (!beginStroke(false)) return;
  Coord2D p[3];
  trianglePoints(x, y, size, angle, p);
  glBegin(GL_LINE_LOOP);
  for (const Coord2D& q : p) vertex(q, 0);
  glEnd();
}

void OpenGlLib::fillTriangle(float x, float y, float size, float angle) {
  const int blended = beginFill();
  if (blended < 0) return;
  Coord2D p[3];
  trianglePoints(x, y, size, angle, p);
  glBegin(GL_TRIANGLES);
  for (const Coord2D& q : p) vertex(q, 0);
  glEnd();
  endFill(blended);
}

void OpenGlLib::fillEquilateral(float x, float y, float size) {
  equilateralFill(*this, x, y, size, 1);
}

void OpenGlLib::fillEquilateralDown(float x, float y, float size) {
  equilateralFill(*this, x, y, size, -1);
}

void OpenGlLib::drawTrianglePoints(const Coord2D* a, const Coord2D* b, const Coord2D* c) {
  if (!a || !b || !c || !beginStroke(false)) return;
  glBegin(GL_LINE_LOOP);
  vertex(*a, 0);
  vertex(*b, 0);
  vertex(*c, 0);
  glEnd();
}

void OpenGlLib::drawTrianglePoints3D(const Coord3D* a, const Coord3D* b, const Coord3D* c) {
  if (!a || !b || !c || !beginStroke(false)) return;
  glBegin(GL_LINE_LOOP);
  vertex(*a);
  vertex(*b);
  vertex(*c);
  glEnd();
}

void OpenGlLib::drawBowTie(float x, float y, float size, float angle) {
  if (!beginStroke(false)) return;
  Coord2D c[4];
  rectCorners(x, y, size, size, x, y, angle, c);
  // The corners are deliberately not taken in order around the square: the loop runs along one
  // diagonal, up or down the right side, along the other diagonal and back down the left side. The
  // top and bottom sides are never drawn.
  glBegin(GL_LINE_LOOP);
  vertex(c[0], 0);  // BL
  vertex(c[2], 0);  // TR
  vertex(c[1], 0);  // BR
  vertex(c[3], 0);  // TL
  glEnd();
}

void OpenGlLib::fillBowTie(float x, float y, float size, float angle) {
  const int blended = beginFill();
  if (blended < 0) return;
  Coord2D c[4];
  rectCorners(x, y, size, size, x, y, angle, c);
  // Two triangles meeting at the centre, on the left and right sides like the outline. The crossed
  // shape cannot be sent as one quad, because OpenGL does not define the filling of self-crossing
  // polygons. The centre is the pivot, so it needs no turning.
  glBegin(GL_TRIANGLES);
  vertex(c[0], 0);
  glVertex3f(x, y, 0);
  vertex(c[3], 0);
  glVertex3f(x, y, 0);
  vertex(c[2], 0);
  vertex(c[1], 0);
  glEnd();
  endFill(blended);
}

void OpenGlLib::drawDiamond(float x, float y, float size) {
  if (!beginStroke(false)) return;
  const float s = size / 2;
  glFlatPrimitive(GL_LINE_LOOP, {{x - s, y}, {x, y - s}, {x + s, y}, {x, y + s}});
}

void OpenGlLib::fillDiamond(float x, float y, float size) {
  const int blended = beginFill();
  if (blended < 0) return;
  const float s = size / 2;
  // The lower and upper halves, sharing the horizontal diagonal.
  glFlatPrimitive(GL_TRIANGLES,
                  {{x - s, y}, {x, y - s}, {x + s, y}, {x + s, y}, {x, y + s}, {x - s, y}});
  endFill(blended);
}

void OpenGlLib::drawCross(float x, float y, float size) {
  if (!beginStroke(false)) return;
  glCrossLines(x, y, size / 2);
}

void OpenGlLib::drawXCross(float x, float y, float size) {
  if (!beginStroke(false)) return;
  glDiagonalCross(x, y, size / 2);
}

void OpenGlLib::drawGrid(float x1, float y1, float x2, float y2, int divisions) {
  if (!beginStroke(false)) return;
  // Taken as an absolute value because the ends are not yet in order; dy below needs none, being
  // computed after the swap.
  const float dx = std::fabs(x2 - x1);
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const float dy = y2 - y1;
  // No divisions: one step over the whole side.
  float stepX = divisions > 0 ? dx / float(divisions) : dx;
  float stepY = divisions > 0 ? dy / float(divisions) : dy;
  // A step below 5 is raised to 5, which limits the number of lines and keeps the loops advancing
  // when a side is 0. A 100 unit side with 50 divisions asks for a step of 2 and gets 20 lines.
  if (!(stepX >= 5)) stepX = 5;  // NaN included
  if (!(stepY >= 5)) stepY = 5;
  glBegin(GL_LINES);
  // Positions counted from the start (not summed), so that a far-off grid still advances.
  for (double i = 0;; i++) {
    const double x = double(x1) + i * stepX;
    // The far side is left out: from 0 to 100 in 4 divisions the lines stand at 0, 25, 50 and 75.
    // The negated test also ends the loop when x is NaN, and a side of no length draws no line.
    if (!(x < x2)) break;
    glVertex3d(x, y1, 0);
    glVertex3d(x, y2, 0);
  }
  for (double i = 0;; i++) {
    const double y = double(y1) + i * stepY;
    if (!(y < y2)) break;
    glVertex3d(x1, y, 0);
    glVertex3d(x2, y, 0);
  }
  glEnd();
}

void OpenGlLib::drawRoundedRect(float x, float y, float w, float h, float r) {
  if (!beginStroke(false)) return;
  // (x, y) is the upper left corner and the shape extends down to y - h. The bottom and left edges
  // lie 1 unit inside. With x = 0, y = 100, w = 50, h = 40, r = 10 the edges are (10, 100)-(40,
  // 100), (50, 90)-(50, 70), (40, 61)-(10, 61) and (1, 70)-(1, 90). An r above half of w or h
  // makes edge ends change places.
  const float edges[4][4] = {
      {x + r, y, x + w - r, y},
      {x + w, y - r, x + w, y - h + r},
      {x + w - r, y - h + 1, x + r, y - h + 1},
      {x + 1, y - h + r, x + 1, y - r},
  };
  // Centre and start angle of each corner, clockwise from the upper right; every start is a
  // quarter turn on from the one before, with -kHalfPi standing for three quarters.
  const float arcs[4][3] = {
      {x + w - r, y - r, 0.0f},
      {x + w - r, y - h + r, kHalfPi},
      {x + r, y - h + r, kPi},
      {x + r, y - r, -kHalfPi},
  };
  for (int i = 0; i < 4; i++) {
    glBegin(GL_LINES);
    glVertex3f(edges[i][0], edges[i][1], 0);
    glVertex3f(edges[i][2], edges[i][3], 0);
    // The edge is closed before the arc is drawn, since glBegin pairs cannot nest.
    glEnd();
    drawArc3D(arcs[i][0], arcs[i][1], 0, r, arcs[i][2], kHalfPi, 0);
  }
}

void OpenGlLib::fillRoundedRect(float x, float y, float w, float h, float r) {
  if (lineWidth == 0 && transparency == 0) return;
  // The two rectangles form a cross, full height between the corner columns and full width between
  // the corner rows; the four sectors then fill the corners. They keep the same 1 unit inset at
  // the bottom and left as the outline.
  fillRect(x + r, y - h + 1, x + w - r, y);
  fillRect(x + 1, y - h + r, x + w, y - r);
  fillSector(x + w - r, y - r, r, 0.0f, kHalfPi);
  fillSector(x + w - r, y - h + r, r, kHalfPi, kHalfPi);
  fillSector(x + r, y - h + r, r, kPi, kHalfPi);
  fillSector(x + r, y - r, r, -kHalfPi, kHalfPi);
  // Must come after the fills, which would otherwise lose the caller's colour. The early return
  // above leaves the pen untouched.
  color[0] = color[1] = color[2] = 0;  // black outline; the pen stays black
  drawRoundedRect(x, y, w, h, r);
}

namespace {
// The arrow head triangle; false when the segment has no extent in x and y.
bool arrowHeadPoints(float x1, float y1, float z1, float x2, float y2, float z2, float size,
                     int middle, float out[3][3]) {
  // The head is laid flat in x and y, so a purely vertical segment gives it no direction, and the
  // callers then draw nothing.
  if (x2 - x1 == 0 && y2 - y1 == 0) return false;
  // Measured anticlockwise from +x, unlike the clockwise angles given to rectCorners.
  const double a = std::atan2(double(y2) - y1, double(x2) - x1 + 1e-7);
  float tx = x2, ty = y2, tz = z2;
  // Nonzero puts the tip at the midpoint of the segment instead of at its second end.
  if (middle) {
    tx = (x1 + x2) / 2;
    ty = (y1 + y2) / 2;
    tz = (z1 + z2) / 2;
  }
  // The base lies L behind the tip and reaches W to either side, so the head is as long as it is
  // wide. For a segment along +x with its tip at (100, 0) and size 10, the base points are (90, 5)
  // and (90, -5).
  const double c = std::cos(a), n = std::sin(a), L = size, W = size / 2.0;
  out[0][0] = float(tx - (L * c + W * n));
  out[0][1] = float(ty + (W * c - L * n));
  out[1][0] = float(tx + (W * n - L * c));
  out[1][1] = float(ty - (L * n + W * c));
  out[2][0] = tx;
  out[2][1] = ty;
  // All three points take the tip's height, so the head stays level even on a sloping segment.
  out[0][2] = out[1][2] = out[2][2] = tz;
  return true;
}
}  // namespace

void OpenGlLib::drawArrowHead(float x1, float y1, float z1, float x2, float y2, float z2,
                              float size, int middle) {
  float p[3][3];
  if (!arrowHeadPoints(x1, y1, z1, x2, y2, z2, size, middle, p)) return;
  // No beginStroke or beginFill is called here, so the gathered shapes have to be drawn explicitly
  // to stay underneath. This precedes glColor3f because drawing the batch can change the current
  // colour.
  shape_batch::drawFirst();
  glColor3f(color[0], color[1], color[2]);
  glBegin(GL_TRIANGLES);
  for (const auto& q : p) glVertex3f(q[0], q[1], q[2]);
  glEnd();
}

void OpenGlLib::drawArrowHeadOutline(float x1, float y1, float z1, float x2, float y2, float z2,
                                     float size, int middle) {
  float p[3][3];
  if (!arrowHeadPoints(x1, y1, z1, x2, y2, z2, size, middle, p)) return;
  // Same order as in drawArrowHead: pending shapes first, then the colour, which glColor3f sets
  // with an alpha of 1.
  shape_batch::drawFirst();
  glColor3f(color[0], color[1], color[2]);
  glBegin(GL_LINE_LOOP);
  for (const auto& q : p) glVertex3f(q[0], q[1], q[2]);
  glEnd();
}
