// Shared offscreen OpenGL surface of the draw tests (see offscreen_gl.h).
#include "draw/tests/support/offscreen_gl.h"

#include <GL/gl.h>

#include <GL/glu.h>

#include <cstdlib>
#include <vector>

#include "platform/fs.h"
#include "platform/gl_surface.h"
#include "platform/process.h"

namespace {
// Keeps one surface and one context for the whole program, created on the first call of
// useOffscreenGl and made current again on later calls. The view and read-back helpers issue GL
// calls on whatever context is current, so useOffscreenGl has to succeed before them. The path
// helpers need no GL.
GlSurface* g_surface = nullptr;
GlContext* g_context = nullptr;
std::string g_failure;
}  // namespace

bool useOffscreenGl(std::string* why) {
  // Setup is tried once: a recorded failure blocks another attempt, and later calls report the
  // same reason.
  if (!g_context && g_failure.empty()) {
    const char* display = getenv("DISPLAY");
    if (!display || !*display) {
      g_failure = "no display";
    } else if (!surfaceDisplayAvailable()) {
      // A display was given and does not answer: that fails the tests, it does not skip them.
      g_failure = std::string("X display ") + display + " does not answer";
    } else {
      g_surface = surfaceOpen(GL_SURFACE_OFFSCREEN, kTestSurfaceSize, kTestSurfaceSize, "tests");
      GlPixelFormat pf = {};
      pf.nSize = sizeof pf;
      pf.nVersion = 1;
      pf.dwFlags = GLPF_DRAW_TO_WINDOW | GLPF_SUPPORT_OPENGL | GLPF_DOUBLEBUFFER;
      pf.iPixelType = GLPF_TYPE_RGBA;
      pf.cColorBits = 24;
      pf.cDepthBits = 32;
      // A missing surface gives format 0, so the test below stops before surfaceSetPixelFormat
      // gets a null surface.
      int format = g_surface ? surfaceChoosePixelFormat(g_surface, &pf) : 0;
      if (!format || !surfaceSetPixelFormat(g_surface, format)) {
        g_failure = "cannot make an offscreen surface";
      } else {
        g_context = surfaceCreateContext(g_surface);
        if (!g_context) g_failure = "cannot make an OpenGL context";
      }
    }
  }
  if (!g_context) {
    if (why) *why = g_failure;
    return false;
  }
  if (!surfaceMakeCurrent(g_surface, g_context)) {
    if (why) *why = "cannot make the OpenGL context current";
    return false;
  }
  return true;
}

Rgba readPixel(int x, int y) {
  unsigned char px[4] = {0, 0, 0, 0};
  glFinish();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
  return Rgba{px[0], px[1], px[2], px[3]};
}

std::string testData(const char* name) {
  const char* dir = getenv("CRV_TEST_DATA");
  // An unset or empty variable falls back to a path relative to the working directory.
  std::string base = dir && *dir ? dir : "draw/tests/data";
  return base + "/" + name;
}

// Stays null when the surface was opened but its context could not be made.
GlSurface* offscreenSurface() { return g_context ? g_surface : nullptr; }

void resetPixelView() {
  glViewport(0, 0, kTestSurfaceSize, kTestSurfaceSize);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // One world unit is one pixel here, so drawing coordinates match those given to readPixel and
  // litPixels.
  gluOrtho2D(0, kTestSurfaceSize, 0, kTestSurfaceSize);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

int litPixels(int x0, int y0, int x1, int y1) {
  // Must precede the size_t casts, which would turn a negative width or height into a huge one.
  if (x1 <= x0 || y1 <= y0) return 0;
  // Four bytes per pixel: a 10 x 5 rectangle needs 200.
  std::vector<unsigned char> px(size_t(x1 - x0) * size_t(y1 - y0) * 4);
  glFinish();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  int n = 0;
  for (size_t i = 0; i < px.size(); i += 4)
    if (px[i] > 127 || px[i + 1] > 127 || px[i + 2] > 127) n++;
  return n;
}

namespace {
// The folder of testTempDir, removed with everything in it when the program ends.
struct PrivateTempDir {
  std::string path;
  ~PrivateTempDir() {
    // The path stays empty until testTempDir is called, and then there is nothing to remove.
    if (!path.empty()) fsRemoveTree(path.c_str());
  }
};
PrivateTempDir g_tempDir;
}  // namespace

std::string testTempDir() {
  if (g_tempDir.path.empty()) {
    std::string dir = testing::TempDir();
    if (dir.empty() || dir.back() != '/') dir += '/';
    dir += "draw_tests." + std::to_string(procSelfId());
    fsRemoveTree(dir.c_str());  // left by an earlier program of the same id
    fsMakeDirs(dir.c_str());
    // Stored without the final slash, which the return adds; later calls skip the removal above
    // and keep their files.
    g_tempDir.path = dir;
  }
  return g_tempDir.path + "/";
}
