// Lines, line strips, polylines, convex and tessellated polygon fills, and points of the
// drawing context (see opengl_lib.h). Stroke primitives draw nothing at line width 0; fills
// draw nothing only when line width and transparency are both 0.
#include <cstdlib>

#include "draw/opengl_lib.h"

namespace {

// Vertex buffers of the tessellated fills, shared by every context: three doubles per point,
// grown to the largest polygon seen and never shrunk. The tessellator reads them until the
// polygon ends.
struct VertexBuffer {
  double* xyz = nullptr;
  int capacity = 0;  // points

  bool hold(int points) {
    if (points <= capacity) return true;
    double* grown = static_cast<double*>(realloc(xyz, size_t(points) * 3 * sizeof(double)));
    if (!grown) return false;
    xyz = grown;
    capacity = points;
    return true;
  }
};
VertexBuffer g_buffer2D;
VertexBuffer g_buffer3D;

void tessBegin(GLenum mode) { glBegin(mode); }
void tessVertex(void* data) { glVertex3dv(static_cast<const GLdouble*>(data)); }
void tessEnd() { glEnd(); }

void emitStrip(GLenum primitive, int count, const Coord2D* p, float z) {
  glBegin(primitive);
  for (int i = 0; i < count; i++) glVertex3f(p[i].x, p[i].y, z);
  glEnd();
}

void emitStrip3D(GLenum primitive, int count, const Coord3D* p) {
  glBegin(primitive);
  for (int i = 0; i < count; i++) glVertex3f(p[i].x, p[i].y, p[i].z);
  glEnd();
}

}  // namespace

// Testing aid: the capacity of the 2D fill buffer in points.
int tessBufferCapacity2D() { return g_buffer2D.capacity; }

int OpenGlLib::drawLine(float x1, float y1, float x2, float y2) {
  if (!beginStroke(true)) return 0;
  glBegin(GL_LINES);
  glVertex3f(x1, y1, 0);
  glVertex3f(x2, y2, 0);
  glEnd();
  return 0;
}

void OpenGlLib::drawStippledLine(float x1, float y1, float x2, float y2, int factor) {
  if (!beginStroke(true)) return;
  setStipple(factor);
  glBegin(GL_LINES);
  glVertex3f(x1, y1, 0);
  glVertex3f(x2, y2, 0);
  glEnd();
  glDisable(GL_LINE_STIPPLE);
}

void OpenGlLib::drawLine3D(float x1, float y1, float z1, float x2, float y2, float z2) {
  if (!beginStroke(true)) return;
  glBegin(GL_LINES);
  glVertex3f(x1, y1, z1);
  glVertex3f(x2, y2, z2);
  glEnd();
}

void OpenGlLib::drawStippledLine3D(float x1, float y1, float z1, float x2, float y2, float z2,
                                   int factor) {
  if (!beginStroke(true)) return;
  setStipple(factor);
  glBegin(GL_LINES);
  glVertex3f(x1, y1, z1);
  glVertex3f(x2, y2, z2);
  glEnd();
  glDisable(GL_LINE_STIPPLE);
}

void OpenGlLib::drawLineStrip(int count, const Coord2D* points) {
  if (count < 2 || !points) return;
  if (!beginStroke(true)) return;
  emitStrip(GL_LINE_STRIP, count, points, 0);
}

void OpenGlLib::drawLineStripList(Array<Coord2D>& points) {
  if (points.nbElem() < 2) return;
  if (!beginStroke(true)) return;
  glBegin(GL_LINE_STRIP);
  for (int i = 0; i < points.nbElem(); i++) {
    const Coord2D* p = points.get(i);
    if (p) glVertex3f(p->x, p->y, 0);
  }
  glEnd();
}

void OpenGlLib::drawStippledLineStrip(int count, const Coord2D* points, int factor) {
  if (!points) return;
  setStipple(factor);
  drawLineStrip(count, points);
  glDisable(GL_LINE_STIPPLE);
}

void OpenGlLib::drawLineStrip3D(int count, const Coord3D* points) {
  if (count < 2 || !points) return;
  if (!beginStroke(true)) return;
  emitStrip3D(GL_LINE_STRIP, count, points);
}

void OpenGlLib::drawLineStripList3D(Array<Coord3D>& points) {
  if (points.nbElem() < 2) return;
  if (!beginStroke(true)) return;
  glBegin(GL_LINE_STRIP);
  for (int i = 0; i < points.nbElem(); i++) {
    const Coord3D* p = points.get(i);
    if (p) glVertex3f(p->x, p->y, p->z);
  }
  glEnd();
}

void OpenGlLib::drawStippledLineStrip3D(int count, const Coord3D* points, int factor) {
  if (!points) return;
  setStipple(factor);
  drawLineStrip3D(count, points);
  glDisable(GL_LINE_STIPPLE);
}

void OpenGlLib::drawPolyline(int count, const Coord2D* points, float z, int closed) {
  if (count <= 2 || !points) return;
  if (!beginStroke(true)) return;
  emitStrip(closed ? GL_LINE_LOOP : GL_LINE_STRIP, count, points, z);
}

void OpenGlLib::drawPolyline3D(int count, const Coord3D* points, int closed) {
  if (count <= 2 || !points) return;
  const int blended = beginFill();
  if (blended < 0) return;
  emitStrip3D(closed ? GL_LINE_LOOP : GL_LINE_STRIP, count, points);
  endFill(blended);
}

void OpenGlLib::fillConvexPolygon(int count, const Coord2D* p, float z) {
  if (count <= 2 || !p) return;
  const int blended = beginFill();
  if (blended < 0) return;
  glBegin(GL_POLYGON);
  for (int i = 0; i < count; i++) {
    const Coord2D& b = p[(i + 1) % count];
    glVertex3f(p[i].x, p[i].y, z);
    glVertex3f(b.x, b.y, z);
  }
  glEnd();
  endFill(blended);
}

void OpenGlLib::fillConvexPolygon3D(int count, const Coord3D* p) {
  if (count <= 2 || !p) return;
  const int blended = beginFill();
  if (blended < 0) return;
  glBegin(GL_POLYGON);
  for (int i = 0; i < count; i++) {
    const Coord3D& b = p[(i + 1) % count];
    glVertex3f(p[i].x, p[i].y, p[i].z);
    glVertex3f(b.x, b.y, b.z);
  }
  glEnd();
  endFill(blended);
}

void OpenGlLib::fillPolygon(int count, const Coord2D* points, float z) {
  if (count <= 2 || !points || (lineWidth == 0 && transparency == 0)) return;
  if (lineWidth > 0) glLineWidth(lineWidth);
  if (!g_buffer2D.hold(count)) {
    fprintf(stderr, "fillPolygon: no memory for %d points; polygon not drawn\n", count);
    return;
  }
  for (int i = 0; i < count; i++) {
    g_buffer2D.xyz[3 * i] = points[i].x;
    g_buffer2D.xyz[3 * i + 1] = points[i].y;
    g_buffer2D.xyz[3 * i + 2] = z;
  }
  const int blended = beginFill();
  beginTessPolygon();
  if (tess) {
    for (int i = 0; i < count; i++) gluTessVertex(tess, g_buffer2D.xyz + 3 * i, g_buffer2D.xyz + 3 * i);
  }
  endTessPolygon();
  endFill(blended);
}

void OpenGlLib::fillPolygon3D(int count, const Coord3D* points) {
  if (count <= 2 || !points || (lineWidth == 0 && transparency == 0)) return;
  if (lineWidth > 0) glLineWidth(lineWidth);
  if (!g_buffer3D.hold(count)) {
    fprintf(stderr, "fillPolygon3D: no memory for %d points; polygon not drawn\n", count);
    return;
  }
  for (int i = 0; i < count; i++) {
    g_buffer3D.xyz[3 * i] = points[i].x;
    g_buffer3D.xyz[3 * i + 1] = points[i].y;
    g_buffer3D.xyz[3 * i + 2] = points[i].z;
  }
  const int blended = beginFill();
  beginTessPolygon();
  if (tess) {
    for (int i = 0; i < count; i++) gluTessVertex(tess, g_buffer3D.xyz + 3 * i, g_buffer3D.xyz + 3 * i);
  }
  endTessPolygon();
  endFill(blended);
}

void OpenGlLib::beginTessPolygon() {
  if (!tess) {
    tess = gluNewTess();
    if (!tess) {
      if (msgStream) fprintf(msgStream, "Error: cannot create OpenGL tessellator!\n");
      return;
    }
    gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(tessBegin));
    gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<_GLUfuncptr>(tessVertex));
    gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(tessEnd));
  }
  gluTessBeginPolygon(tess, nullptr);
  gluTessBeginContour(tess);
}

void OpenGlLib::endTessPolygon() {
  if (!tess) return;
  gluTessEndContour(tess);
  gluTessEndPolygon(tess);
}

void OpenGlLib::drawPoint(float x, float y) {
  glColor3f(color[0], color[1], color[2]);
  glPointSize(pointSize);
  glBegin(GL_POINTS);
  glVertex3f(x, y, 0);
  glEnd();
}

void OpenGlLib::drawPoint3D(float x, float y, float z) {
  glColor3f(color[0], color[1], color[2]);
  glPointSize(pointSize);
  glBegin(GL_POINTS);
  glVertex3f(x, y, z);
  glEnd();
}
