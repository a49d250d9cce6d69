// Solids and 3D symbols of the drawing context (see opengl_lib.h): GLUT cubes, cones and
// spheres, GLU cylinders, spherical sensor sectors, prisms and boxes. Wire forms follow the
// stroke convention with the opaque pen colour, solid forms the fill convention. GLUT and GLU
// solids are drawn in a pushed matrix translated to their position.
#include <GL/freeglut.h>

#include <cmath>

#include "core/headings.h"
#include "draw/opengl_lib.h"
#include "platform/gl_surface.h"

namespace {

constexpr double kDegrees = 57.29577951308232;
constexpr double kMaxAperture = 2.9670597283903604;  // 170 degrees
constexpr float kMaxApertureFloat = 2.9670596f;

// Slices and stacks handed to GLUT and GLU stay within this, whatever the radius: GLUT builds
// its shapes as vertex arrays, so an unbounded count would exhaust memory.
constexpr int SOLID_MAX_SLICES = 1000;
// GLUT indexes a sphere's n * (n - 1) + 2 vertices with 16 bits and draws nothing beyond;
// spheres keep at most 256 slices and stacks, so that large ones are still drawn.
constexpr int SPHERE_MAX_SLICES = 256;

// The four quadrics shared by every context, made on first use and kept.
enum QuadricUse { WIRE_UPRIGHT = 0, SOLID_UPRIGHT = 1, WIRE_BETWEEN = 2, SOLID_BETWEEN = 3 };
GLUquadric* g_quadrics[4] = {nullptr, nullptr, nullptr, nullptr};

GLUquadric* quadric(QuadricUse use) {
  GLUquadric*& q = g_quadrics[use];
  if (!q) {
    q = gluNewQuadric();
    if (!q) return nullptr;
    gluQuadricNormals(q, GLU_SMOOTH);
    gluQuadricOrientation(q, GLU_OUTSIDE);
    gluQuadricDrawStyle(q, (use == WIRE_UPRIGHT || use == WIRE_BETWEEN) ? GLU_LINE : GLU_FILL);
  }
  return q;
}

int clampCount(int n, int low, int high = SOLID_MAX_SLICES) {
  if (n < low) return low;
  if (n > high) return high;
  return n;
}

// Truncation toward zero of a double into an int, saturated.
int truncSaturated(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return int(v);
}

// |aperture| limited to 170 degrees.
double apertureLimit(float aperture) {
  double a = std::fabs(double(aperture));
  if (a > kMaxAperture) a = kMaxApertureFloat;
  return a;
}

// Sets up the matrix for a shape along v = p1 - p2 from p2: translated to p2 and turned so
// that +z points along v. Its length goes to *h; false (nothing pushed) when it is 0.
bool pushAlong(const Coord3D& p1, const Coord3D& p2, double* h) {
  const double vx = double(p1.x) - p2.x, vy = double(p1.y) - p2.y, vz = double(p1.z) - p2.z;
  *h = std::sqrt(vx * vx + vy * vy + vz * vz);
  if (*h == 0) return false;
  double ax = -vy, ay = vx;
  // Along the z axis the cross product vanishes; any axis across z serves (a half turn for a
  // downward axis, no turn for an upward one).
  if (ax == 0 && ay == 0) ax = 1;
  double c = vz / *h;
  if (c > 1) c = 1;
  if (c < -1) c = -1;
  glPushMatrix();
  glTranslatef(p2.x, p2.y, p2.z);
  glRotated(std::acos(c) * kDegrees, ax, ay, 0);
  return true;
}

// Sector point (azimuth a, elevation e) at radius r from the (translated) centre.
inline void sectorVertex(double a, double e, double r) {
  glVertex3d(std::sin(a) * std::cos(e) * r, std::cos(a) * std::cos(e) * r, std::sin(e) * r);
}

void sectorRays(float heading, float elevation, float hSpan, float vSpan, float radius) {
  const double a0 = double(heading) - hSpan / 2.0, a1 = double(heading) + hSpan / 2.0;
  const double e0 = double(elevation) - vSpan / 2.0, e1 = double(elevation) + vSpan / 2.0;
  glBegin(GL_LINES);
  if (hSpan != 0) {
    const double ends[4][2] = {{a0, e0}, {a1, e0}, {a0, e1}, {a1, e1}};
    for (const auto& p : ends) {
      glVertex3d(0, 0, 0);
      sectorVertex(p[0], p[1], radius);
    }
  }
  if (vSpan != 0) {
    const double ends[4][2] = {{a0, e0}, {a0, e1}, {a1, e0}, {a1, e1}};
    for (const auto& p : ends) {
      glVertex3d(0, 0, 0);
      sectorVertex(p[0], p[1], radius);
    }
  }
  glEnd();
}

}  // namespace

int OpenGlLib::solidSlices(float r) {
  return truncSaturated((double(r) * 40.0 - 50.0 + 1000.0) / 99.0);
}

int OpenGlLib::sectorSteps(float r) {
  const int n = truncSaturated((double(r) * 30.0 - 250.0 + 10000.0) / 495.0);
  return n < 20 ? 20 : (n > 100 ? 100 : n);
}

// ---------------------------------------------------------------------------------------------
// GLUT cubes, cones and spheres

void OpenGlLib::drawWireCube(float x, float y, float z, float size) {
  if (!beginStroke(false) || !surfaceInitGlut()) return;
  glPushMatrix();
  glTranslatef(x, y, z);
  glutWireCube(size);
  glPopMatrix();
}

void OpenGlLib::fillCube(float x, float y, float z, float size) {
  const int blended = beginFill();
  if (blended < 0) return;
  if (surfaceInitGlut()) {
    glPushMatrix();
    glTranslatef(x, y, z);
    glutSolidCube(size);
    glPopMatrix();
  }
  endFill(blended);
}

void OpenGlLib::drawWireCone(float x, float y, float z, float size) {
  if (!beginStroke(false) || !surfaceInitGlut()) return;
  glPushMatrix();
  glTranslatef(x, y, z);
  glutWireCone(size / 4, size / 2, 10, 1);
  glPopMatrix();
}

void OpenGlLib::fillCone(float x, float y, float z, float size) {
  const int blended = beginFill();
  if (blended < 0) return;
  if (surfaceInitGlut()) {
    glPushMatrix();
    glTranslatef(x, y, z);
    glutSolidCone(size / 4, size / 2, 10, 1);
    glPopMatrix();
  }
  endFill(blended);
}

void OpenGlLib::drawWireSphere(float x, float y, float z, float r) {
  if (!beginStroke(false) || !surfaceInitGlut()) return;
  const int n = clampCount(solidSlices(r), 2, SPHERE_MAX_SLICES);
  glPushMatrix();
  glTranslatef(x, y, z);
  glutWireSphere(r, n, n);
  glPopMatrix();
}

void OpenGlLib::drawSphere(float x, float y, float z, float r) {
  const int blended = beginFill();
  if (blended < 0) return;
  if (surfaceInitGlut()) {
    const int n = clampCount(solidSlices(r), 2, SPHERE_MAX_SLICES);
    glPushMatrix();
    glTranslatef(x, y, z);
    glutSolidSphere(r, n, n);
    glPopMatrix();
  }
  endFill(blended);
}

// ---------------------------------------------------------------------------------------------
// GLU cylinders

void OpenGlLib::drawWireCylinder(float x, float y, float z0, float z1, float r) {
  if (!beginStroke(false)) return;
  GLUquadric* q = quadric(WIRE_UPRIGHT);
  if (!q) return;
  glPushMatrix();
  glTranslatef(x, y, z0);
  gluCylinder(q, r, r, double(z1) - z0, clampCount(solidSlices(r), 2), 1);
  glPopMatrix();
}

void OpenGlLib::fillCylinder(float x, float y, float z0, float z1, float r) {
  const int blended = beginFill();
  if (blended < 0) return;
  if (GLUquadric* q = quadric(SOLID_UPRIGHT)) {
    glPushMatrix();
    glTranslatef(x, y, z0);
    gluCylinder(q, r, r, double(z1) - z0, clampCount(solidSlices(r), 2), 1);
    glPopMatrix();
  }
  endFill(blended);
}

void OpenGlLib::drawWireCylinderBetween(const Coord3D* p1, const Coord3D* p2, float r1, float r2) {
  if (!p1 || !p2 || !beginStroke(false)) return;
  GLUquadric* q = quadric(WIRE_BETWEEN);
  double h = 0;
  if (!q || !pushAlong(*p1, *p2, &h)) return;
  gluCylinder(q, r1, r2, h, clampCount(solidSlices(r1 > r2 ? r1 : r2), 2), 1);
  glPopMatrix();
}

void OpenGlLib::fillCylinderBetween(const Coord3D* p1, const Coord3D* p2, float r1, float r2) {
  if (!p1 || !p2) return;
  const int blended = beginFill();
  if (blended < 0) return;
  GLUquadric* q = quadric(SOLID_BETWEEN);
  double h = 0;
  if (q && pushAlong(*p1, *p2, &h)) {
    gluCylinder(q, r1, r2, h, clampCount(solidSlices(r1 > r2 ? r1 : r2), 2), 1);
    glPopMatrix();
  }
  endFill(blended);
}

// ---------------------------------------------------------------------------------------------
// Cones between points and aimed cones

void OpenGlLib::drawWireConeBetween(const Coord3D* p1, const Coord3D* p2, float aperture,
                                    float length) {
  if (!p1 || !p2 || !beginStroke(false) || !surfaceInitGlut()) return;
  const double base = 2 * std::tan(apertureLimit(aperture) / 2) * length;
  double h = 0;
  if (!pushAlong(*p1, *p2, &h)) return;
  glutWireCone(base, length, 20, 1);
  glPopMatrix();
}

void OpenGlLib::fillConeBetween(const Coord3D* p1, const Coord3D* p2, float aperture,
                                float length) {
  if (!p1 || !p2) return;
  const int blended = beginFill();
  if (blended < 0) return;
  const double base = 2 * std::tan(apertureLimit(aperture) / 2) * length;
  double h = 0;
  if (surfaceInitGlut() && pushAlong(*p1, *p2, &h)) {
    glutSolidCone(base, length, 20, 1);
    glPopMatrix();
  }
  endFill(blended);
}

namespace {
// Translates to the cone's base point and turns +z back towards the apex at (x, y, z).
void pushAimed(float x, float y, float z, float heading, float elevation, float length) {
  const Coord3D apex{x, y, z};
  const Coord3D p = polarOffset3F(apex, heading, elevation, length);  // copied at once
  glPushMatrix();
  glTranslatef(p.x, p.y, p.z);
  glRotated(90, 0, -1, 0);
  glRotated(double(heading) * kDegrees - 90, -1, 0, 0);
  glRotated(double(elevation) * kDegrees, 0, -1, 0);
}
}  // namespace

void OpenGlLib::drawWireConeAimed(float x, float y, float z, float heading, float elevation,
                                  float aperture, float length) {
  if (!beginStroke(false) || !surfaceInitGlut()) return;
  const double base = 2 * std::tan(apertureLimit(aperture) / 2) * length;
  // One slice per 100 units of base radius: a narrow cone gets no slices (GLUT then draws
  // nothing of it).
  const int slices = clampCount(truncSaturated(base / 100), 0);
  pushAimed(x, y, z, heading, elevation, length);
  glutWireCone(base, length, slices, 10);
  glPopMatrix();
}

void OpenGlLib::fillConeAimed(float x, float y, float z, float heading, float elevation,
                              float aperture, float length) {
  const int blended = beginFill();
  if (blended < 0) return;
  if (surfaceInitGlut()) {
    const double base = 2 * std::tan(apertureLimit(aperture) / 2) * length;
    pushAimed(x, y, z, heading, elevation, length);
    glutSolidCone(base, length, 20, 1);
    glPopMatrix();
  }
  endFill(blended);
}

// ---------------------------------------------------------------------------------------------
// Spherical sectors

void OpenGlLib::drawWireSector(float x, float y, float z, float heading, float elevation,
                               float hSpan, float vSpan, float radius) {
  if (!beginStroke(false)) return;
  const int n = sectorSteps(radius);
  const double a0 = double(heading) - hSpan / 2.0, da = double(hSpan) / n;
  const double e0 = double(elevation) - vSpan / 2.0, de = double(vSpan) / n;
  glPushMatrix();
  glTranslatef(x, y, z);
  for (int i = 0; i <= n; i++) {  // constant elevation
    glBegin(GL_LINE_STRIP);
    for (int j = 0; j <= n; j++) sectorVertex(a0 + j * da, e0 + i * de, radius);
    glEnd();
  }
  for (int j = 0; j <= n; j++) {  // constant azimuth
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i <= n; i++) sectorVertex(a0 + j * da, e0 + i * de, radius);
    glEnd();
  }
  sectorRays(heading, elevation, hSpan, vSpan, radius);
  glPopMatrix();
}

void OpenGlLib::fillSector3D(float x, float y, float z, float heading, float elevation, float hSpan,
                             float vSpan, float radius) {
  const int blended = beginFill();
  if (blended < 0) return;
  const int n = sectorSteps(radius);
  const double a0 = double(heading) - hSpan / 2.0, da = double(hSpan) / n;
  const double e0 = double(elevation) - vSpan / 2.0, de = double(vSpan) / n;
  glPushMatrix();
  glTranslatef(x, y, z);
  for (int i = 0; i < n; i++) {
    for (int j = 0; j < n; j++) {
      glBegin(GL_QUADS);
      sectorVertex(a0 + j * da, e0 + i * de, radius);
      sectorVertex(a0 + (j + 1) * da, e0 + i * de, radius);
      sectorVertex(a0 + (j + 1) * da, e0 + (i + 1) * de, radius);
      sectorVertex(a0 + j * da, e0 + (i + 1) * de, radius);
      glEnd();
    }
  }
  sectorRays(heading, elevation, hSpan, vSpan, radius);
  glPopMatrix();
  endFill(blended);
}

// ---------------------------------------------------------------------------------------------
// Prisms and boxes

void OpenGlLib::drawPrism(const Coord3D* a, const Coord3D* b, const Coord3D* c, const Coord3D* d,
                          float height) {
  if (!a || !b || !c || !d || !beginStroke(false)) return;
  const Coord3D* p[4] = {a, b, c, d};
  glBegin(GL_LINE_LOOP);
  for (const Coord3D* q : p) glVertex3f(q->x, q->y, q->z);
  glEnd();
  glBegin(GL_LINE_LOOP);
  for (const Coord3D* q : p) glVertex3f(q->x, q->y, q->z + height);
  glEnd();
  glBegin(GL_LINES);
  for (const Coord3D* q : p) {
    glVertex3f(q->x, q->y, q->z);
    glVertex3f(q->x, q->y, q->z + height);
  }
  glEnd();
}

void OpenGlLib::drawBox(const Coord2D* p1, const Coord2D* p2, float z0, float z1) {
  if (!p1 || !p2) return;
  const Coord3D a{p1->x, p1->y, z0}, b{p1->x, p2->y, z0}, c{p2->x, p2->y, z0}, d{p2->x, p1->y, z0};
  drawPrism(&a, &b, &c, &d, z1 - z0);
}

namespace {
// BL, BR, TR, TL of the w x h rectangle centred at (x, y), turned clockwise by angle.
void boxCorners(float x, float y, float w, float h, float angle, Coord2D out[4]) {
  const float xs[4] = {x - w / 2, x + w / 2, x + w / 2, x - w / 2};
  const float ys[4] = {y - h / 2, y - h / 2, y + h / 2, y + h / 2};
  for (int i = 0; i < 4; i++) out[i] = rotatePoint(x, y, angle, xs[i], ys[i]);
}
}  // namespace

void OpenGlLib::drawRotatedBox(float x, float y, float z0, float w, float h, float height,
                               float angle) {
  if (!beginStroke(false)) return;
  Coord2D c[4];
  boxCorners(x, y, w, h, angle, c);
  const float top = z0 + height;
  glBegin(GL_LINE_LOOP);
  for (const Coord2D& p : c) glVertex3f(p.x, p.y, top);
  glEnd();
  glBegin(GL_LINES);
  for (const Coord2D& p : c) {
    glVertex3f(p.x, p.y, top);
    glVertex3f(p.x, p.y, z0);
  }
  glEnd();
  glBegin(GL_LINE_LOOP);
  for (const Coord2D& p : c) glVertex3f(p.x, p.y, z0);
  glEnd();
}

void OpenGlLib::fillRotatedBoxSides(float x, float y, float z0, float w, float h, float height,
                                    float angle) {
  const int blended = beginFill();
  if (blended < 0) return;
  Coord2D c[4];
  boxCorners(x, y, w, h, angle, c);
  const float top = z0 + height;
  glBegin(GL_QUADS);
  for (int i = 0; i < 4; i++) {
    const Coord2D& p = c[i];
    const Coord2D& q = c[(i + 1) % 4];
    glVertex3f(p.x, p.y, top);
    glVertex3f(q.x, q.y, top);
    glVertex3f(q.x, q.y, z0);
    glVertex3f(p.x, p.y, z0);
  }
  glEnd();
  endFill(blended);
}
