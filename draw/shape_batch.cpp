// The shape batch of the drawing context (see opengl_lib.h and draw/shape_batch.h).
// Gathered shapes keep the positions the driver would give them: their points are drawn with
// the model-view and projection matrices and the viewport current when they were gathered,
// and only the depth row of the two matrices is replaced, which (for the flat views allowed
// here) leaves x, y and w of every point as they were. Each shape gets the window depth
// 1 - (n + 1) * step, n counting the shapes since the depth buffer was cleared, so that with
// the depth test "less" a shape covers the ones gathered before it wherever they meet, whatever
// order the two draw calls take.
#define GL_GLEXT_PROTOTYPES 1
#include "draw/shape_batch.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>
#include <vector>

#include "draw/opengl_lib.h"
#include "platform/gl_surface.h"

namespace shape_batch {

bool g_pending = false;

namespace {

long g_gathered = 0;

struct ShapeVertex {
  float x, y, z;
  float rgba[4];
};

// The matrices and viewport the gathered shapes are placed with.
struct View {
  float model[16];
  float projection[16];
  GLint viewport[4];
};

struct Batch {
  int depth = 0;                 // nesting of begin and end
  OpenGlLib* owner = nullptr;    // the context that began it
  void* context = nullptr;       // the OpenGL context current then
  bool usable = false;           // the state at the outermost begin allows gathering
  float step = 0;                // window depth between two shapes
  int most = 0;                  // shapes between two clears of the depth buffer
  int given = 0;                 // shapes given a depth since the last clear
  bool cleared = false;          // the depth buffer was cleared for the shapes given a depth
  bool haveView = false;
  bool viewUsable = false;
  View view;
  std::vector<ShapeVertex> lines;   // pairs of ends
  std::vector<ShapeVertex> fills;   // triangles
  float lineWidth = 1;              // of every gathered line
  // What the last gathered shape leaves current, as drawing it at once would have: its colour
  // and (when it set one) its line width.
  float lastColour[4] = {1, 1, 1, 1};
  float lastWidth = 1;
  bool lastWidthSet = false;
};

Batch& batch() {
  static Batch* b = new Batch;
  return *b;
}

// Capabilities that make the pixels of a shape depend on what was drawn before it in a way
// the depth test would not keep, or that read the depth the batch gives: gathering needs them
// all off when the batch begins.
const GLenum kOffAtBegin[] = {
    GL_DEPTH_TEST, GL_BLEND,          GL_STENCIL_TEST, GL_COLOR_LOGIC_OP, GL_LINE_STIPPLE,
    GL_LINE_SMOOTH, GL_POLYGON_SMOOTH, GL_POLYGON_STIPPLE, GL_CULL_FACE, GL_LIGHTING,
    GL_TEXTURE_1D, GL_TEXTURE_2D,     GL_FOG,          GL_ALPHA_TEST,     GL_SCISSOR_TEST,
    GL_CLIP_PLANE0, GL_CLIP_PLANE1,   GL_CLIP_PLANE2,  GL_CLIP_PLANE3,    GL_CLIP_PLANE4,
    GL_CLIP_PLANE5};
// The ones a drawer may turn on between two shapes of a batch (the context's own stippled
// lines, a plug-in's blending), looked at for each shape.
const GLenum kOffForEachShape[] = {GL_DEPTH_TEST, GL_BLEND, GL_LINE_STIPPLE, GL_TEXTURE_2D,
                                   GL_SCISSOR_TEST};

bool allOff(const GLenum* caps, size_t n) {
  for (size_t i = 0; i < n; i++)
    if (glIsEnabled(caps[i])) return false;
  return true;
}

// Matrices (column-major) under which replacing the depth row changes no point's x, y or w,
// w is 1, and every point of height 0 lay inside the depth range (so none was clipped there).
bool flatView(const View& v) {
  const float* m = v.model;
  const float* p = v.projection;
  const bool modelFlat = m[8] == 0 && m[9] == 0 && m[11] == 0 && m[3] == 0 && m[7] == 0 &&
                         m[15] == 1 && m[2] == 0 && m[6] == 0;
  const bool projectionFlat = p[8] == 0 && p[9] == 0 && p[11] == 0 && p[3] == 0 && p[7] == 0 &&
                              p[15] == 1 && p[2] == 0 && p[6] == 0;
  if (!modelFlat || !projectionFlat) return false;
  const float z = p[10] * m[14] + p[14];   // the clip depth of every point of height 0
  return z > -1 && z < 1;
}

// The matrix with its depth row taken out: depth in is depth out.
void depthRowReplaced(const float* in, float* out) {
  std::memcpy(out, in, 16 * sizeof(float));
  out[2] = 0;
  out[6] = 0;
  out[10] = 1;
  out[14] = 0;
}

// The view of the shape about to be gathered; a new view draws what was gathered under the
// last one first. False when the view does not allow gathering.
bool takeView(Batch& b) {
  View now;
  glGetFloatv(GL_MODELVIEW_MATRIX, now.model);
  glGetFloatv(GL_PROJECTION_MATRIX, now.projection);
  glGetIntegerv(GL_VIEWPORT, now.viewport);
  if (b.haveView && std::memcmp(&now, &b.view, sizeof now) == 0) return b.viewUsable;
  drawFirst();
  b.view = now;
  b.haveView = true;
  b.viewUsable = flatView(now);
  return b.viewUsable;
}

// Whether the owner's next shape can be gathered now.
bool admit(OpenGlLib& ogl, bool line) {
  Batch& b = batch();
  // The OpenGL context is the one current when the batch began (as for the text batch: asking
  // for the current one costs a system call).
  if (b.depth == 0 || b.owner != &ogl || !b.usable) return false;
  if (!allOff(kOffForEachShape, sizeof kOffForEachShape / sizeof kOffForEachShape[0]))
    return false;
  if (line && !b.lines.empty() && ogl.lineWidth != b.lineWidth) drawFirst();
  return takeView(b);
}

// The depth of the next shape; the depth buffer is cleared again once every depth was given.
float nextDepth(Batch& b) {
  if (b.given >= b.most) {
    drawFirst();
    b.cleared = false;
    b.given = 0;
  }
  b.given++;
  return 1.0f - 2.0f * float(b.given) * b.step;   // the object depth of window depth 1 - n step
}

void putColour(ShapeVertex& v, const float rgba[4]) { std::memcpy(v.rgba, rgba, sizeof v.rgba); }

void remember(Batch& b, const float rgba[4], bool widthSet, float width) {
  std::memcpy(b.lastColour, rgba, sizeof b.lastColour);
  if (widthSet) {
    b.lastWidth = width;
    b.lastWidthSet = true;
  }
}

// The pen colour as beginStroke makes it current.
void strokeColour(const OpenGlLib& ogl, bool withAlpha, float rgba[4]) {
  rgba[0] = ogl.color[0];
  rgba[1] = ogl.color[1];
  rgba[2] = ogl.color[2];
  rgba[3] = withAlpha && ogl.transparency > 0 ? 1 - ogl.transparency : 1;
}

void addLine(Batch& b, float x1, float y1, float x2, float y2, float z, const float rgba[4]) {
  ShapeVertex a{x1, y1, z, {}};
  ShapeVertex c{x2, y2, z, {}};
  putColour(a, rgba);
  putColour(c, rgba);
  b.lines.push_back(a);
  b.lines.push_back(c);
}

}  // namespace

bool gatherLine(OpenGlLib& ogl, float x1, float y1, float x2, float y2, bool withAlpha) {
  if (ogl.lineWidth == 0) return true;   // beginStroke draws nothing
  if (!admit(ogl, true)) return false;
  Batch& b = batch();
  float rgba[4];
  strokeColour(ogl, withAlpha, rgba);
  b.lineWidth = ogl.lineWidth;
  addLine(b, x1, y1, x2, y2, nextDepth(b), rgba);
  remember(b, rgba, true, ogl.lineWidth);
  g_pending = true;
  g_gathered++;
  return true;
}

bool gatherOutline(OpenGlLib& ogl, int count, const Coord2D* p, bool closed, bool withAlpha) {
  if (ogl.lineWidth == 0) return true;
  if (!admit(ogl, true)) return false;
  Batch& b = batch();
  float rgba[4];
  strokeColour(ogl, withAlpha, rgba);
  b.lineWidth = ogl.lineWidth;
  const float z = nextDepth(b);
  // A strip or loop as its segments, each from one point to the next, as the driver splits it.
  for (int i = 0; i + 1 < count; i++) addLine(b, p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, z, rgba);
  if (closed) addLine(b, p[count - 1].x, p[count - 1].y, p[0].x, p[0].y, z, rgba);
  remember(b, rgba, true, ogl.lineWidth);
  g_pending = true;
  g_gathered++;
  return true;
}

bool gatherFill(OpenGlLib& ogl, int count, const Coord2D* p) {
  if (ogl.lineWidth == 0 && ogl.transparency == 0) return true;   // beginFill draws nothing
  if (ogl.transparency > 0) return false;                         // blended: drawn at once
  if (!admit(ogl, false)) return false;
  Batch& b = batch();
  const float rgba[4] = {ogl.color[0], ogl.color[1], ogl.color[2], 1};
  const float z = nextDepth(b);
  // The polygon's triangles as the driver makes them: the first point with each later edge.
  for (int i = 1; i + 1 < count; i++) {
    ShapeVertex v[3] = {{p[0].x, p[0].y, z, {}}, {p[i].x, p[i].y, z, {}},
                        {p[i + 1].x, p[i + 1].y, z, {}}};
    for (ShapeVertex& corner : v) {
      putColour(corner, rgba);
      b.fills.push_back(corner);
    }
  }
  remember(b, rgba, ogl.lineWidth > 0, ogl.lineWidth);
  g_pending = true;
  g_gathered++;
  return true;
}

void noteColour(const float rgba[4]) {
  if (g_pending) std::memcpy(batch().lastColour, rgba, sizeof batch().lastColour);
}

void drawPending() {
  g_pending = false;
  Batch& b = batch();
  if (b.lines.empty() && b.fills.empty()) return;
  if (surfaceCurrentContextKey() != b.context) {   // not drawable into another context
    b.lines.clear();
    b.fills.clear();
    return;
  }
  GLint arrayBuffer = 0;
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
  glPushAttrib(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_VIEWPORT_BIT | GL_TRANSFORM_BIT |
               GL_LINE_BIT | GL_CURRENT_BIT);
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  float matrix[16];
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  depthRowReplaced(b.view.projection, matrix);
  glLoadMatrixf(matrix);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  depthRowReplaced(b.view.model, matrix);
  glLoadMatrixf(matrix);
  glViewport(b.view.viewport[0], b.view.viewport[1], b.view.viewport[2], b.view.viewport[3]);
  for (GLenum cap : kOffAtBegin) glDisable(cap);
  glDepthRange(0, 1);
  glDepthMask(GL_TRUE);
  if (!b.cleared) {
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    b.cleared = true;
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  useClientArrays(false);
  auto drawAll = [](GLenum mode, const std::vector<ShapeVertex>& v) {
    if (v.empty()) return;
    glVertexPointer(3, GL_FLOAT, sizeof(ShapeVertex), &v[0].x);
    glColorPointer(4, GL_FLOAT, sizeof(ShapeVertex), v[0].rgba);
    glDrawArrays(mode, 0, GLsizei(v.size()));
  };
  drawAll(GL_TRIANGLES, b.fills);
  glLineWidth(b.lineWidth);
  drawAll(GL_LINES, b.lines);
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glPopClientAttrib();
  glPopAttrib();
  glBindBuffer(GL_ARRAY_BUFFER, GLuint(arrayBuffer));
  glColor4fv(b.lastColour);
  if (b.lastWidthSet) glLineWidth(b.lastWidth);
  b.lines.clear();
  b.fills.clear();
}

}  // namespace shape_batch

using shape_batch::batch;

long shapesGathered() { return shape_batch::g_gathered; }

void OpenGlLib::beginShapeBatch() {
  shape_batch::Batch& b = batch();
  if (b.depth++ > 0) return;
  b.owner = this;
  b.context = surfaceCurrentContextKey();
  b.haveView = false;
  b.given = 0;
  b.cleared = false;
  b.lastWidthSet = false;
  b.usable = false;
  if (!b.context) return;
  GLint mode = GL_RENDER, depthBits = 0, polygonMode[2] = {GL_FILL, GL_FILL};
  glGetIntegerv(GL_RENDER_MODE, &mode);
  glGetIntegerv(GL_DEPTH_BITS, &depthBits);
  glGetIntegerv(GL_POLYGON_MODE, polygonMode);
  if (mode != GL_RENDER || depthBits < 16 || polygonMode[0] != GL_FILL ||
      polygonMode[1] != GL_FILL)
    return;
  if (!shape_batch::allOff(shape_batch::kOffAtBegin,
                           sizeof shape_batch::kOffAtBegin / sizeof shape_batch::kOffAtBegin[0]))
    return;
  // Four depth-buffer steps between two shapes, so that rounding keeps every one apart.
  const int bits = depthBits > 24 ? 24 : depthBits;
  b.step = 1.0f / float(1 << (bits - 2));
  b.most = (1 << (bits - 2)) - 2;
  b.usable = true;
}

void OpenGlLib::endShapeBatch() {
  shape_batch::Batch& b = batch();
  if (b.depth == 0) return;
  if (--b.depth > 0) return;
  shape_batch::drawFirst();
  b.owner = nullptr;
  b.usable = false;
}

namespace shape_batch {

void useClientArrays(bool texCoords) {
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_INDEX_ARRAY);
  glDisableClientState(GL_EDGE_FLAG_ARRAY);
  glDisableClientState(GL_FOG_COORD_ARRAY);
  glDisableClientState(GL_SECONDARY_COLOR_ARRAY);
  if (texCoords) {
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  } else {
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  }
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
}

}  // namespace shape_batch
