// Circles, ellipses, arcs, sectors, half circles and bulge arcs of the drawing context (see
// opengl_lib.h). The segment count grows with the radius between 20 and 300.
#include <cmath>

#include "core/headings.h"
#include "draw/gl_marks.h"
#include "draw/opengl_lib.h"

namespace {

constexpr float kFullCircleLess1Deg = 6.265732014659643f;  // 2 pi less one degree
constexpr double kTwoPi = 6.283185307179586;
constexpr double kHalfPi = 1.5707963267948966;

// Point at angle a (radians from +y, clockwise) on the circle (x, y, r).
inline void roundVertex(float x, float y, float z, float r, double a) {
  glVertex3f(float(x + sin(a) * r), float(y + cos(a) * r), z);
}

}  // namespace

float OpenGlLib::segmentValue(float r) {
  float v = (r * 80.0f - 500.0f + 4000.0f) / 195.0f;
  if (!(v >= 20.0f)) v = 20.0f;  // a radius that is not a number draws the smallest circle
  if (v > 300.0f) v = 300.0f;
  return v;
}

int OpenGlLib::segmentsRounded(float r) { return int(segmentValue(r) + 0.5f); }

int OpenGlLib::segmentsTruncated(float r) {
  const float v = (r * 80.0f - 500.0f + 4000.0f) / 195.0f;
  if (v != v) return 20;
  int n = v > 1e9f ? 1000000000 : (v < -1e9f ? -1000000000 : int(v));
  if (n < 20) n = 20;
  if (n > 300) n = 300;
  return n;
}

void OpenGlLib::drawCircle(float x, float y, float r) { drawCircle3D(x, y, 0, r); }

void OpenGlLib::drawCircle3D(float x, float y, float z, float r) {
  if (!beginStroke(true)) return;
  const int n = segmentsRounded(r);
  const double step = kTwoPi / n;
  glBegin(GL_LINE_LOOP);
  for (int i = 0; i < n; i++) roundVertex(x, y, z, r, i * step);
  glEnd();
}

void OpenGlLib::fillCircle(float x, float y, float r) { fillCircle3D(x, y, 0, r); }

void OpenGlLib::fillCircle3D(float x, float y, float z, float r) {
  const int blended = beginFill();
  if (blended < 0) return;
  const int n = segmentsRounded(r);
  const double step = kTwoPi / n;
  glBegin(GL_TRIANGLE_FAN);
  glVertex3f(x, y, z);
  for (int i = 0; i <= n; i++)
    glVertex3f(float(x + cos(i * step) * r), float(y + sin(i * step) * r), z);
  glVertex3f(x, y, z);
  glEnd();
  endFill(blended);
}

void OpenGlLib::drawEllipse(float x, float y, float rx, float ry) {
  if (!beginStroke(false)) return;
  const int n = segmentsRounded(rx > ry ? rx : ry);
  const double step = kTwoPi / n;
  glBegin(GL_LINE_LOOP);
  for (int i = 0; i < n; i++)
    glVertex3f(float(x + cos(i * step) * rx), float(y + sin(i * step) * ry), 0);
  glEnd();
}

void OpenGlLib::fillEllipse(float x, float y, float rx, float ry) {
  const int blended = beginFill();
  if (blended < 0) return;
  const int n = segmentsRounded(rx > ry ? rx : ry);
  const double step = kTwoPi / n;
  glBegin(GL_TRIANGLE_FAN);
  glVertex3f(x, y, 0);
  for (int i = 0; i <= n; i++)
    glVertex3f(float(x + cos(i * step) * rx), float(y + sin(i * step) * ry), 0);
  glVertex3f(x, y, 0);
  glEnd();
  endFill(blended);
}

namespace {
// The arc points from start over sweep, (pi / 2) / v apart, v the unrounded segment value.
void arcVertices(float x, float y, float z, float r, float start, float sweep) {
  const float step = float(kHalfPi) / OpenGlLib::segmentValue(r);
  // So far from 0 a step would no longer move a float angle and the loop would never end:
  // the same direction, whole turns nearer.
  if (std::fabs(start) > 1000.0f) start = float(std::fmod(double(start), kTwoPi));
  const float end = start + sweep;
  for (float a = start; a - end < 0.001f; a += step) roundVertex(x, y, z, r, a);
}
}  // namespace

void OpenGlLib::drawArc(float x, float y, float r, float start, float sweep, int withCentre) {
  if (sweep > kFullCircleLess1Deg) {
    drawCircle(x, y, r);
    return;
  }
  drawArc3D(x, y, 0, r, start, sweep, withCentre);
}

void OpenGlLib::drawArc3D(float x, float y, float z, float r, float start, float sweep,
                          int withCentre) {
  if (sweep > kFullCircleLess1Deg) {
    drawCircle3D(x, y, z, r);
    return;
  }
  if (!beginStroke(false)) return;
  glBegin(GL_LINE_STRIP);
  if (withCentre) glVertex3f(x, y, z);
  arcVertices(x, y, z, r, start, sweep);
  if (withCentre) glVertex3f(x, y, z);
  glEnd();
}

void OpenGlLib::fillSector(float x, float y, float r, float start, float sweep) {
  if (sweep > kFullCircleLess1Deg) {
    fillCircle(x, y, r);
    return;
  }
  const int blended = beginFill();
  if (blended < 0) return;
  glBegin(GL_TRIANGLE_FAN);
  glVertex3f(x, y, 0);
  arcVertices(x, y, 0, r, start, sweep);
  glEnd();
  endFill(blended);
}

namespace {
// Half the distance between two points in the x-y plane: the radius of their half circle.
float halfDistance(float x1, float y1, float x2, float y2) {
  return float(std::hypot(double(x2) - x1, double(y2) - y1) / 2);
}

// The first n points of the half circle of radius f about (mx, my), at height z: from bearing
// a, turning pi / n each step (clockwise for direction 1). Sent as vertices when emit is set;
// the last point is returned.
Coord2D halfCirclePoints(float mx, float my, float z, float f, double a, int n, int direction,
                         bool emit) {
  Coord2D last{mx, my};
  for (int i = 0; i < n; i++) {
    last = Coord2D{float(mx + sin(a) * f), float(my + cos(a) * f)};
    if (emit) glVertex3f(last.x, last.y, z);
    a += M_PI / n * direction;
  }
  return last;
}
}  // namespace

void OpenGlLib::drawSemicircle(const Coord2D* p1, const Coord2D* p2, int direction) {
  if (!p1 || !p2) return;
  const Coord2D m = p1->middle(*p2);
  const float f = halfDistance(p1->x, p1->y, p2->x, p2->y);
  if (!beginStroke(false)) return;
  glBegin(GL_LINE_STRIP);
  halfCirclePoints(m.x, m.y, 0, f, headingBetween2F(m, *p1), segmentsTruncated(f), direction,
                   true);
  glVertex3f(p2->x, p2->y, 0);
  glEnd();
}

void OpenGlLib::drawSemicircleArrow(const Coord2D* p1, const Coord2D* p2, int direction,
                                    int arrowSize) {
  if (!p1 || !p2) return;
  const Coord2D m = p1->middle(*p2);
  const float f = halfDistance(p1->x, p1->y, p2->x, p2->y);
  const bool stroked = beginStroke(false);
  if (stroked) glBegin(GL_LINE_STRIP);
  const Coord2D last = halfCirclePoints(m.x, m.y, 0, f, headingBetween2F(m, *p1),
                                        segmentsTruncated(f), direction, stroked);
  if (stroked) glEnd();
  // The head points from the last arc point to p2 (none when they coincide).
  drawArrowHead(last.x, last.y, 0, p2->x, p2->y, 0, float(arrowSize), 0);
}

void OpenGlLib::drawSemicircle3D(const Coord3D* p1, const Coord3D* p2, int direction) {
  if (!p1 || !p2) return;
  Coord3D m = p1->middle(*p2);
  m.z = p1->z;
  const float f = halfDistance(p1->x, p1->y, p2->x, p2->y);
  if (!beginStroke(false)) return;
  glBegin(GL_LINE_STRIP);
  halfCirclePoints(m.x, m.y, p1->z, f, headingBetween3F(m, *p1), segmentsTruncated(f), direction,
                   true);
  glVertex3f(p2->x, p2->y, p2->z);
  glEnd();
}

void OpenGlLib::drawBulgeArc(const Coord2D* p1, const Coord2D* p2, float bulge, int direction,
                             int /*unused*/) {
  if (!p1 || !p2) return;
  const double h = std::hypot(double(p2->x) - p1->x, double(p2->y) - p1->y) / 2;
  const double d = std::sqrt(h * h + double(bulge) * bulge);
  double b = headingBetween2F(*p1, *p2) + direction * kHalfPi;
  if (b > M_PI) b -= kTwoPi;
  else if (b <= -M_PI) b += kTwoPi;
  const Coord2D mid = p1->middle(*p2);
  const Coord2D c = polarOffset2F(mid, b, bulge);
  double a = headingBetween2F(c, *p1);
  const double g = angleAtVertex2F(c, *p1, *p2);
  const int n = segmentsTruncated(float(d));
  if (!beginStroke(false)) return;
  glBegin(GL_LINE_STRIP);
  for (int i = 0; i < n; i++) {
    roundVertex(c.x, c.y, 0, float(d), a);
    a += g / n * direction;
  }
  glVertex3f(p2->x, p2->y, 0);
  glEnd();
}

void OpenGlLib::drawCircleXCross(float x, float y, float r) {
  drawCircle(x, y, r);
  glDiagonalCross(x, y, 0.7f * r);
}

void OpenGlLib::drawCircleCross(float x, float y, float r) {
  drawCircle(x, y, r);
  glCrossLines(x, y, r);
}
