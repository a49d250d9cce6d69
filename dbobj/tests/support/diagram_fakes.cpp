// Diagram test stand-ins (see diagram_fakes.h).
#include "dbobj/tests/support/diagram_fakes.h"

#include <GL/gl.h>

#include <cstdlib>

#include "platform/gl_surface.h"

Base* DiagNode::duplicate() {
  DiagNode* copy = new DiagNode(type, 0, 0, name);
  copyTo(static_cast<NodeObj*>(copy));
  return copy;
}

Base* DiagArrowNode::duplicate() {
  DiagArrowNode* copy = new DiagArrowNode(type, 0, 0, name);
  copyTo(static_cast<ArrowNodeObj*>(copy));
  return copy;
}

Base* DiagAnchor::duplicate() {
  DiagAnchor* copy = new DiagAnchor(type, 0, 0, name);
  copyTo(static_cast<AnchorNodeObj*>(copy));
  copy->linked = linked;
  return copy;
}

std::string diagramData(const char* name) {
  const char* dir = getenv("CRV_TEST_DATA");
  std::string base = dir != nullptr && *dir ? dir : "dbobj/tests/data";
  return base + "/" + name;
}

int readObjectFile(const char* path, BaseItem* obj) {
  FILE* f = fopen(path, "r");
  if (f == nullptr) return 0;
  int type = 0, version = 0;
  int ok = fscanf(f, "%d %d", &type, &version) == 2 && type == obj->type;
  if (ok) ok = obj->read(f, version);
  fclose(f);
  return ok;
}

namespace {
GlSurface* g_surface = nullptr;
GlContext* g_context = nullptr;
std::string g_failure;
}  // namespace

bool useDiagramGl(std::string* why) {
  if (g_context == nullptr && g_failure.empty()) {
    if (!surfaceDisplayAvailable()) {
      g_failure = "no display";
    } else {
      g_surface = surfaceOpen(GL_SURFACE_OFFSCREEN, kDiagramSurface, kDiagramSurface, "diagram");
      GlPixelFormat pf = {};
      pf.nSize = sizeof pf;
      pf.nVersion = 1;
      pf.dwFlags = GLPF_DRAW_TO_WINDOW | GLPF_SUPPORT_OPENGL | GLPF_DOUBLEBUFFER;
      pf.iPixelType = GLPF_TYPE_RGBA;
      pf.cColorBits = 24;
      pf.cDepthBits = 32;
      int format = g_surface != nullptr ? surfaceChoosePixelFormat(g_surface, &pf) : 0;
      if (!format || !surfaceSetPixelFormat(g_surface, format)) {
        g_failure = "cannot make an offscreen surface";
      } else {
        g_context = surfaceCreateContext(g_surface);
        if (g_context == nullptr) g_failure = "cannot make an OpenGL context";
      }
    }
  }
  if (g_context == nullptr) {
    if (why != nullptr) *why = g_failure;
    return false;
  }
  if (!surfaceMakeCurrent(g_surface, g_context)) {
    if (why != nullptr) *why = "cannot make the OpenGL context current";
    return false;
  }
  return true;
}

DiagPixel diagramPixel(int x, int y) {
  unsigned char px[4] = {0, 0, 0, 0};
  glFinish();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, kDiagramSurface - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
  return DiagPixel{px[0], px[1], px[2]};
}
