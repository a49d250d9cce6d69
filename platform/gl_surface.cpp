// OpenGL surfaces over Xlib and GLX (see gl_surface.h).
#include "platform/gl_surface.h"

#include <GL/glx.h>
#include <GL/freeglut.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/x_error_trap.h"

// Creates and tears down GLX drawables and the rendering contexts bound to them. A surface starts
// as a display connection plus a size; choosing a format records a candidate config, setting it
// creates the window or pbuffer, and then contexts can be made and bound. Each step checks the
// state left by the one before and returns 0 or null when it is missing. A process-wide anchor
// connection is opened before any surface gets its own, and GLUT is initialised at most once
// behind a shared flag. Closing a surface deletes its contexts, then its drawable, then its
// connection.
struct GlSurface {
  Display* display = nullptr;
  int kind = GL_SURFACE_OFFSCREEN;
  int width = 1;
  int height = 1;
  char title[128] = {0};
  std::vector<GLXFBConfig> configs;  // candidates offered by the display, format n = configs[n-1]
  GLXFBConfig config = nullptr;      // the chosen format once set
  int depthBits = 0;
  Window window = 0;
  Colormap colormap = 0;
  GLXPbuffer pbuffer = 0;
  // Equals window or pbuffer once the format is set. Zero means there is nothing to draw on yet,
  // and it is also what lets surfaceSetPixelFormat run.
  GLXDrawable drawable = 0;
  // Owned here: surfaceCreateContext adds entries, and surfaceDeleteContext removes and frees
  // them.
  std::vector<GlContext*> contexts;
};

// Ties a GLX context to the surface whose connection made it. The surface must outlive it, because
// deletion goes through that display and edits that surface's list.
struct GlContext {
  GlSurface* surface = nullptr;
  GLXContext handle = nullptr;
};

namespace {

// A failed query reads as 0, so in the format search an unreadable capability counts as absent and
// the config is passed over.
int configAttrib(Display* d, GLXFBConfig c, int attr) {
  int value = 0;
  if (glXGetFBConfigAttrib(d, c, attr, &value) != Success) return 0;
  return value;
}

bool g_glutReady = false;

// One connection held for the life of the process. An X server with no client left resets
// itself (and refuses connections for a moment); this keeps closing a surface, or the probe in
// surfaceDisplayAvailable, from resetting the server under the next surface.
Display* g_anchor = nullptr;

// Patience (3 s) is spent once per process: a display that never answered is asked only once
// more on each later call.
Display* openDisplay(const char* name) {
  static bool patienceSpent = false;
  Display* d = xOpenDisplayPatiently(name, patienceSpent ? 1 : 30, 100);
  // Only a failure spends the patience; after a successful open the next call may still wait the
  // full time.
  if (!d) patienceSpent = true;
  return d;
}

// GLX is initialised on the anchor too, so that the OpenGL driver stays loaded while
// surfaces come and go (unloading it with the last surface would also hide its own
// allocations from leak checkers).
bool holdAnchor(const char* name) {
  // Once the anchor is open, later calls ignore the name and return true at once. After a failure
  // it stays null, so the next call tries again.
  if (!g_anchor) {
    g_anchor = openDisplay(name);
    int errorBase = 0, eventBase = 0;
    if (g_anchor && glXQueryExtension(g_anchor, &errorBase, &eventBase)) {
      int count = 0;
      // The list itself is not needed; asking for it is what makes GLX initialise on this
      // connection.
      GLXFBConfig* configs = glXGetFBConfigs(g_anchor, DefaultScreen(g_anchor), &count);
      if (configs) XFree(configs);
    }
  }
  return g_anchor != nullptr;
}

void initGlutOnce() {
  if (g_glutReady) return;
  // freeglut opens its own connection from DISPLAY; its bitmap and stroke fonts and its solids
  // refuse to work before glutInit.
  int argc = 1;
  // glutInit takes a char**, so the name lives in a writable array, and argv ends with a null
  // pointer as main's does.
  char name[] = "corvane";
  char* argv[] = {name, nullptr};
  glutInit(&argc, argv);
  g_glutReady = true;
}

}  // namespace

bool surfaceDisplayAvailable() {
  const char* name = getenv("DISPLAY");
  if (!name || !*name) return false;
  return holdAnchor(name);
}

GlSurface* surfaceOpen(int kind, int width, int height, const char* title) {
  const char* name = getenv("DISPLAY");
  if (!name || !*name) {
    fprintf(stderr, "cannot open an OpenGL surface: DISPLAY is not set\n");
    return nullptr;
  }
  // The anchor comes first, so the server already has a lasting client before this surface's own
  // connection opens.
  Display* d = holdAnchor(name) ? openDisplay(name) : nullptr;
  if (!d) {
    fprintf(stderr, "cannot open an OpenGL surface: X display %s does not answer\n", name);
    return nullptr;
  }
  int errorBase = 0, eventBase = 0;
  if (!glXQueryExtension(d, &errorBase, &eventBase)) {
    fprintf(stderr, "cannot open an OpenGL surface: X display %s has no GLX\n", name);
    // No GlSurface owns the connection yet, so it has to be closed here.
    XCloseDisplay(d);
    return nullptr;
  }
  GlSurface* s = new GlSurface;
  s->display = d;
  // Any kind other than GL_SURFACE_WINDOW becomes offscreen, so later code needs to tell just two
  // cases apart.
  s->kind = kind == GL_SURFACE_WINDOW ? GL_SURFACE_WINDOW : GL_SURFACE_OFFSCREEN;
  s->width = width > 0 ? width : 1;
  s->height = height > 0 ? height : 1;
  snprintf(s->title, sizeof s->title, "%s", title ? title : "");
  return s;
}

// Filters out configs the surface cannot use, scores the rest by weighted penalties and keeps the
// lowest. The winner is appended to the surface's list and its position, counted from 1, is the
// format number; numbers from earlier calls therefore stay valid.
int surfaceChoosePixelFormat(GlSurface* s, const GlPixelFormat* req) {
  if (!s || !req) return 0;
  if (!(req->dwFlags & GLPF_SUPPORT_OPENGL) || req->iPixelType != GLPF_TYPE_RGBA) return 0;
  int count = 0;
  GLXFBConfig* all = glXGetFBConfigs(s->display, DefaultScreen(s->display), &count);
  if (!all) return 0;
  const int drawableBit = s->kind == GL_SURFACE_WINDOW ? GLX_WINDOW_BIT : GLX_PBUFFER_BIT;
  const bool wantDouble = (req->dwFlags & GLPF_DOUBLEBUFFER) != 0;
  // Bits per colour channel: 24 or 32 colour bits give 8, 16 give 5, and 0 gives 1, which accepts
  // any config with some red, green and blue.
  const int channelBits = req->cColorBits ? (req->cColorBits >= 24 ? 8 : req->cColorBits / 3) : 1;
  const int wantDepth = req->cDepthBits;

  // Score every usable config; lower is better. The depth buffer counts most: the requested
  // size, else the smallest larger one, else the deepest smaller one.
  int best = -1;
  long bestScore = 0;
  for (int i = 0; i < count; i++) {
    GLXFBConfig c = all[i];
    if (!(configAttrib(s->display, c, GLX_RENDER_TYPE) & GLX_RGBA_BIT)) continue;
    if (!(configAttrib(s->display, c, GLX_DRAWABLE_TYPE) & drawableBit)) continue;
    if (s->kind == GL_SURFACE_WINDOW) {
      // A window needs a config that X can render to and that has an X visual, since the visual is
      // what XCreateWindow is given later.
      if (!configAttrib(s->display, c, GLX_X_RENDERABLE)) continue;
      if (!configAttrib(s->display, c, GLX_VISUAL_ID)) continue;
    }
    if (configAttrib(s->display, c, GLX_RED_SIZE) < channelBits ||
        configAttrib(s->display, c, GLX_GREEN_SIZE) < channelBits ||
        configAttrib(s->display, c, GLX_BLUE_SIZE) < channelBits)
      continue;
    if (configAttrib(s->display, c, GLX_CONFIG_CAVEAT) == GLX_SLOW_CONFIG) continue;
    const int dbl = configAttrib(s->display, c, GLX_DOUBLEBUFFER);
    const int depth = configAttrib(s->display, c, GLX_DEPTH_SIZE);
    const int red = configAttrib(s->display, c, GLX_RED_SIZE);
    const int alpha = configAttrib(s->display, c, GLX_ALPHA_SIZE);
    long score = 0;
    // The weights act as ranks: a wrong buffering mode outweighs a wrong red size, which outweighs
    // any depth mismatch.
    if ((dbl != 0) != wantDouble) score += 1000000000L;
    if (red != channelBits) score += 100000000L;  // deeper channels read back differently
    // With 24 bits wanted, a depth of 24 adds 0, 32 adds 1008000 and 16 adds 10008000, so a larger
    // buffer beats a smaller one however close the smaller is.
    if (depth == wantDepth) score += 0;
    else if (depth > wantDepth) score += 1000000L + 1000L * (depth - wantDepth);
    else score += 10000000L + 1000L * (wantDepth - depth);
    if (configAttrib(s->display, c, GLX_STENCIL_SIZE) < req->cStencilBits) score += 100000L;
    if (alpha != req->cAlphaBits) score += 100L;
    score += configAttrib(s->display, c, GLX_SAMPLES) * 10L;
    score += configAttrib(s->display, c, GLX_ACCUM_RED_SIZE) ? 1 : 0;
    // The strict comparison keeps the earlier config on a tie.
    if (best < 0 || score < bestScore) {
      best = i;
      bestScore = score;
    }
  }
  int format = 0;
  if (best >= 0) {
    s->configs.push_back(all[best]);
    format = static_cast<int>(s->configs.size());
  }
  // This frees the array alone; the config handle copied into the list remains usable while the
  // display is open.
  XFree(all);
  return format;
}

int surfaceSetPixelFormat(GlSurface* s, int format) {
  // Format 0, the failure result of surfaceChoosePixelFormat, is refused here. An existing
  // drawable also refuses the call, so a surface's format is set once.
  if (!s || format < 1 || format > static_cast<int>(s->configs.size()) || s->drawable) return 0;
  GLXFBConfig c = s->configs[format - 1];
  XErrorTrap trap(s->display);
  if (s->kind == GL_SURFACE_WINDOW) {
    XVisualInfo* vi = glXGetVisualFromFBConfig(s->display, c);
    if (!vi) return 0;
    Window root = RootWindow(s->display, vi->screen);
    XSetWindowAttributes swa = {};
    s->colormap = XCreateColormap(s->display, root, vi->visual, AllocNone);
    // The chosen visual may differ from the root window's. X then rejects the window with BadMatch
    // unless it gets a colormap for that visual and an explicit border pixel instead of inheriting
    // the parent's.
    swa.colormap = s->colormap;
    swa.border_pixel = 0;
    swa.event_mask = StructureNotifyMask | ExposureMask;
    s->window = XCreateWindow(s->display, root, 0, 0, s->width, s->height, 0, vi->depth,
                              InputOutput, vi->visual, CWColormap | CWBorderPixel | CWEventMask,
                              &swa);
    XFree(vi);
    // XCreateWindow hands out an id before the server has judged the request, so a nonzero window
    // is no proof of success and the trap is asked as well.
    if (trap.failed() || !s->window) {
      if (s->window) XDestroyWindow(s->display, s->window);
      if (s->colormap) XFreeColormap(s->display, s->colormap);
      s->window = 0;
      s->colormap = 0;
      return 0;
    }
    XStoreName(s->display, s->window, s->title);
    XMapWindow(s->display, s->window);
    s->drawable = s->window;
  } else {
    // Preserved contents keep the server from discarding the pbuffer's pixels when it runs short
    // of memory.
    const int attribs[] = {GLX_PBUFFER_WIDTH, s->width, GLX_PBUFFER_HEIGHT, s->height,
                           GLX_PRESERVED_CONTENTS, True, None};
    s->pbuffer = glXCreatePbuffer(s->display, c, attribs);
    if (trap.failed() || !s->pbuffer) {
      if (s->pbuffer) glXDestroyPbuffer(s->display, s->pbuffer);
      s->pbuffer = 0;
      return 0;
    }
    s->drawable = s->pbuffer;
  }
  // Set only after the drawable exists, so a non-null config tells surfaceCreateContext that both
  // are ready.
  s->config = c;
  s->depthBits = configAttrib(s->display, c, GLX_DEPTH_SIZE);
  initGlutOnce();
  return 1;
}

GlContext* surfaceCreateContext(GlSurface* s) {
  if (!s || !s->config) return nullptr;
  XErrorTrap trap(s->display);
  // The null share argument gives each context its own textures and display lists; True asks for
  // direct rendering.
  GLXContext h = glXCreateNewContext(s->display, s->config, GLX_RGBA_TYPE, nullptr, True);
  if (!h || trap.failed()) {
    if (h) glXDestroyContext(s->display, h);
    return nullptr;
  }
  GlContext* ctx = new GlContext;
  ctx->surface = s;
  ctx->handle = h;
  s->contexts.push_back(ctx);
  return ctx;
}

int surfaceMakeCurrent(GlSurface* s, GlContext* ctx) {
  if (!s) return 0;
  // Releases whatever context is current on the calling thread, even one made on another surface.
  if (!ctx) return glXMakeContextCurrent(s->display, None, None, nullptr) ? 1 : 0;
  // A context handle belongs to the connection that created it, so a context of another surface is
  // refused.
  if (ctx->surface != s || !s->drawable) return 0;
  return glXMakeContextCurrent(s->display, s->drawable, s->drawable, ctx->handle) ? 1 : 0;
}

int surfaceSwapBuffers(GlSurface* s) {
  if (!s || !s->drawable) return 0;
  // GLX ignores the swap on a single-buffered drawable, and the result is still 1.
  glXSwapBuffers(s->display, s->drawable);
  return 1;
}

void surfaceDeleteContext(GlContext* ctx) {
  if (!ctx) return;
  GlSurface* s = ctx->surface;
  // GLX puts off destroying a context while it is current, so it is released first to make the
  // destruction take effect now.
  if (glXGetCurrentContext() == ctx->handle) glXMakeContextCurrent(s->display, None, None, nullptr);
  glXDestroyContext(s->display, ctx->handle);
  // Leaving the list is what lets the loop in surfaceClose come to an end.
  for (size_t i = 0; i < s->contexts.size(); i++) {
    if (s->contexts[i] == ctx) {
      s->contexts.erase(s->contexts.begin() + static_cast<long>(i));
      break;
    }
  }
  delete ctx;
}

void* surfaceCurrentContextKey() { return glXGetCurrentContext(); }

// The connection is closed last because every deletion before it is sent over that connection.
void surfaceClose(GlSurface* s) {
  if (!s) return;
  while (!s->contexts.empty()) surfaceDeleteContext(s->contexts.back());
  if (s->pbuffer) glXDestroyPbuffer(s->display, s->pbuffer);
  if (s->window) XDestroyWindow(s->display, s->window);
  if (s->colormap) XFreeColormap(s->display, s->colormap);
  XCloseDisplay(s->display);
  delete s;
}

bool surfaceInitGlut() {
  if (g_glutReady) return true;
  if (!surfaceDisplayAvailable()) return false;  // glutInit ends the process without one
  initGlutOnce();
  return true;
}

int surfaceWidth(const GlSurface* s) { return s ? s->width : 0; }
int surfaceHeight(const GlSurface* s) { return s ? s->height : 0; }
int surfaceDepthBits(const GlSurface* s) { return s ? s->depthBits : 0; }
