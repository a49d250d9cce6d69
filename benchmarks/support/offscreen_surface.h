// An offscreen OpenGL surface of a fixed size with its context made current, for the drawing
// benchmarks (run under xvfb-run).
#pragma once

#include <string>

#include "platform/gl_surface.h"

class OffscreenSurface {
 public:
  OffscreenSurface(int width, int height, int depthBits, const char* name)
      : width_(width), height_(height), depthBits_(depthBits), name_(name) {}
  OffscreenSurface(const OffscreenSurface&) = delete;
  OffscreenSurface& operator=(const OffscreenSurface&) = delete;
  ~OffscreenSurface() {
    if (context) surfaceDeleteContext(context);
    if (surface) surfaceClose(surface);
  }

  // Opens the surface and makes its context current; false with the reason in `why`.
  bool open(std::string* why) {
    if (!surfaceDisplayAvailable()) {
      *why = "no X display (run under xvfb-run)";
      return false;
    }
    surface = surfaceOpen(GL_SURFACE_OFFSCREEN, width_, height_, name_);
    GlPixelFormat pf = {};
    pf.nSize = sizeof pf;
    pf.nVersion = 1;
    pf.dwFlags = GLPF_DRAW_TO_WINDOW | GLPF_SUPPORT_OPENGL | GLPF_DOUBLEBUFFER;
    pf.iPixelType = GLPF_TYPE_RGBA;
    pf.cColorBits = 24;
    pf.cDepthBits = static_cast<decltype(pf.cDepthBits)>(depthBits_);
    const int format = surface ? surfaceChoosePixelFormat(surface, &pf) : 0;
    if (!format || !surfaceSetPixelFormat(surface, format)) {
      *why = "cannot make an offscreen surface";
      return false;
    }
    context = surfaceCreateContext(surface);
    if (!context || !surfaceMakeCurrent(surface, context)) {
      *why = "cannot make an OpenGL context current";
      return false;
    }
    return true;
  }

  GlSurface* surface = nullptr;
  GlContext* context = nullptr;

 private:
  int width_, height_, depthBits_;
  const char* name_;
};
