// Lines, line strips, polylines, convex and tessellated polygon fills, and points of the
// drawing context (see opengl_lib.h). Stroke primitives draw nothing at line width 0; fills
// draw nothing only when line width and transparency are both 0.
#include <cstdlib>

#include "draw/opengl_lib.h"
#include "draw/shape_batch.h"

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

// A point sent to OpenGL: a 2D point at the height z, a 3D point at its own.
inline void sendVertex(const Coord2D& p, float z) { glVertex3f(p.x, p.y, z); }
inline void sendVertex(const Coord3D& p, float) { glVertex3f(p.x, p.y, p.z); }
inline double heightOf(const Coord2D&, float z) { return z; }
inline double heightOf(const Coord3D& p, float) { return p.z; }

template <class Point>
void emitStrip(GLenum primitive, int count, const Point* p, float z) {
  glBegin(primitive);
  for (int i = 0; i < count; i++) sendVertex(p[i], z);
  glEnd();
}

// A stroked line strip of the points of a list, in list order (null entries skipped).
template <class Point>
void stripOfList(OpenGlLib& ogl, Array<Point>& points) {
  if (points.nbElem() < 2) return;
  if (!ogl.beginStroke(true)) return;
  glBegin(GL_LINE_STRIP);
  for (int i = 0; i < points.nbElem(); i++)
    if (const Point* p = points.get(i)) sendVertex(*p, 0);
  glEnd();
}

// One polygon with each edge's two ends sent in turn: P0 P1, P1 P2, ..., P(n-1) P0.
inline bool gatherConvexFill(OpenGlLib& ogl, int count, const Coord2D* p, float z) {
  return z == 0 && shape_batch::gatherFill(ogl, count, p);
}
inline bool gatherConvexFill(OpenGlLib&, int, const Coord3D*, float) { return false; }

template <class Point>
void convexFill(OpenGlLib& ogl, int count, const Point* p, float z) {
  if (count <= 2 || !p) return;
  if (gatherConvexFill(ogl, count, p, z)) return;
  const int blended = ogl.beginFill();
  if (blended < 0) return;
  glBegin(GL_POLYGON);
  for (int i = 0; i < count; i++) {
    sendVertex(p[i], z);
    sendVertex(p[(i + 1) % count], z);
  }
  glEnd();
  OpenGlLib::endFill(blended);
}

}  // namespace

// Testing aid: the capacity of the 2D fill buffer in points.
int tessBufferCapacity2D() { return g_buffer2D.capacity; }

int OpenGlLib::drawLine(float x1, float y1, float x2, float y2) {
  drawLine3D(x1, y1, 0, x2, y2, 0);
  return 0;
}

void OpenGlLib::drawStippledLine(float x1, float y1, float x2, float y2, int factor) {
  drawStippledLine3D(x1, y1, 0, x2, y2, 0, factor);
}

void OpenGlLib::drawLine3D(float x1, float y1, float z1, float x2, float y2, float z2) {
  if (z1 == 0 && z2 == 0 && shape_batch::gatherLine(*this, x1, y1, x2, y2, true)) return;
  if (!beginStroke(true)) return;
  glBegin(GL_LINES);
  glVertex3f(x1, y1, z1);
  glVertex3f(x2, y2, z2);
  glEnd();
}

void OpenGlLib::drawStippledLine3D(float x1, float y1, float z1, float x2, float y2, float z2,
                                   int factor) {
  if (lineWidth == 0) return;  // nothing drawn: the stipple stays as it was
  setStipple(factor);
  drawLine3D(x1, y1, z1, x2, y2, z2);
  glDisable(GL_LINE_STIPPLE);
}

void OpenGlLib::drawLineStrip(int count, const Coord2D* points) {
  if (count < 2 || !points) return;
  if (!beginStroke(true)) return;
  emitStrip(GL_LINE_STRIP, count, points, 0);
}

void OpenGlLib::drawLineStripList(Array<Coord2D>& points) { stripOfList(*this, points); }

void OpenGlLib::drawStippledLineStrip(int count, const Coord2D* points, int factor) {
  if (!points) return;
  setStipple(factor);
  drawLineStrip(count, points);
  glDisable(GL_LINE_STIPPLE);
}

void OpenGlLib::drawLineStrip3D(int count, const Coord3D* points) {
  if (count < 2 || !points) return;
  if (!beginStroke(true)) return;
  emitStrip(GL_LINE_STRIP, count, points, 0);
}

void OpenGlLib::drawLineStripList3D(Array<Coord3D>& points) { stripOfList(*this, points); }

void OpenGlLib::drawStippledLineStrip3D(int count, const Coord3D* points, int factor) {
  if (!points) return;
  setStipple(factor);
  drawLineStrip3D(count, points);
  glDisable(GL_LINE_STIPPLE);
}

void OpenGlLib::drawPolyline(int count, const Coord2D* points, float z, int closed) {
  if (count <= 2 || !points) return;
  if (z == 0 && shape_batch::gatherOutline(*this, count, points, closed != 0, true)) return;
  if (!beginStroke(true)) return;
  emitStrip(closed ? GL_LINE_LOOP : GL_LINE_STRIP, count, points, z);
}

void OpenGlLib::drawPolyline3D(int count, const Coord3D* points, int closed) {
  if (count <= 2 || !points) return;
  const int blended = beginFill();
  if (blended < 0) return;
  emitStrip(closed ? GL_LINE_LOOP : GL_LINE_STRIP, count, points, 0);
  endFill(blended);
}

void OpenGlLib::fillConvexPolygon(int count, const Coord2D* p, float z) {
  convexFill(*this, count, p, z);
}

void OpenGlLib::fillConvexPolygon3D(int count, const Coord3D* p) { convexFill(*this, count, p, 0); }

namespace {
// A tessellated fill of count points (2D points at height z, or 3D points with z unused)
// through the shared vertex buffer buf; the fill convention of fillPolygon.
template <class Point>
void tessellatedFill(OpenGlLib& ogl, VertexBuffer& buf, int count, const Point* points, float z,
                     const char* what) {
  if (count <= 2 || !points || (ogl.lineWidth == 0 && ogl.transparency == 0)) return;
  if (ogl.lineWidth > 0) glLineWidth(ogl.lineWidth);
  if (!buf.hold(count)) {
    fprintf(stderr, "%s: no memory for %d points; polygon not drawn\n", what, count);
    return;
  }
  for (int i = 0; i < count; i++) {
    buf.xyz[3 * i] = points[i].x;
    buf.xyz[3 * i + 1] = points[i].y;
    buf.xyz[3 * i + 2] = heightOf(points[i], z);
  }
  const int blended = ogl.beginFill();
  ogl.beginTessPolygon();
  if (ogl.tess) {
    for (int i = 0; i < count; i++) gluTessVertex(ogl.tess, buf.xyz + 3 * i, buf.xyz + 3 * i);
  }
  ogl.endTessPolygon();
  OpenGlLib::endFill(blended);
}
}  // namespace

void OpenGlLib::fillPolygon(int count, const Coord2D* points, float z) {
  tessellatedFill(*this, g_buffer2D, count, points, z, "fillPolygon");
}

void OpenGlLib::fillPolygon3D(int count, const Coord3D* points) {
  tessellatedFill(*this, g_buffer3D, count, points, 0, "fillPolygon3D");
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
  shape_batch::drawFirst();
  glColor3f(color[0], color[1], color[2]);
  glPointSize(pointSize);
  glBegin(GL_POINTS);
  glVertex3f(x, y, 0);
  glEnd();
}

void OpenGlLib::drawPoint3D(float x, float y, float z) {
  shape_batch::drawFirst();
  glColor3f(color[0], color[1], color[2]);
  glPointSize(pointSize);
  glBegin(GL_POINTS);
  glVertex3f(x, y, z);
  glEnd();
}
