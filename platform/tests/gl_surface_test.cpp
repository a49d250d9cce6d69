// Offscreen and window surfaces on the test run's X display (xvfb-run, Mesa).
#include "platform/gl_surface.h"

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The request the tests start from; the fields not set here stay zero. The depth of 32 is a wish:
// the offscreen test accepts 16 bits or more.
GlPixelFormat standardRequest() {
  GlPixelFormat pf = {};
  pf.nSize = sizeof(GlPixelFormat);
  pf.nVersion = 1;
  pf.dwFlags = GLPF_DRAW_TO_WINDOW | GLPF_SUPPORT_OPENGL | GLPF_DOUBLEBUFFER;
  pf.iPixelType = GLPF_TYPE_RGBA;
  pf.cColorBits = 24;
  pf.cDepthBits = 32;
  return pf;
}

// Fails without DISPLAY, and with a display that is named but does not answer.
#define REQUIRE_DISPLAY()                                                                     \
  do {                                                                                        \
    const char* display_ = getenv("DISPLAY");                                                 \
    if (!display_ || !*display_) GTEST_FAIL() << "no X display (run the tests under xvfb-run)"; \
    ASSERT_TRUE(surfaceDisplayAvailable()) << "X display " << display_ << " does not answer"; \
  } while (0)

// Clears the current surface to a colour and reads the pixel at (x, y) back.
void clearAndRead(float r, float g, float b, int x, int y, unsigned char out[4]) {
  glClearColor(r, g, b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glFinish();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // A double-buffered context reads from its back buffer by default. The read must come before a
  // swap, after which the back buffer's content is undefined. One RGBA pixel fills the four bytes
  // of out.
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, out);
}

}  // namespace

// Goes through the whole life of a surface in the order the calls need: open, choose a format, set
// it, create a context, make it current, draw, swap, delete the context, close.
TEST(GlSurface, OffscreenSurfaceRendersAndReadsBack) {
  REQUIRE_DISPLAY();
  GlSurface* s = surfaceOpen(GL_SURFACE_OFFSCREEN, 64, 32, "test");
  ASSERT_NE(s, nullptr);
  GlPixelFormat pf = standardRequest();
  int format = surfaceChoosePixelFormat(s, &pf);
  ASSERT_GT(format, 0);
  ASSERT_EQ(surfaceSetPixelFormat(s, format), 1);
  EXPECT_EQ(surfaceSetPixelFormat(s, format), 0) << "a format is set once";
  EXPECT_GE(surfaceDepthBits(s), 16);
  GlContext* ctx = surfaceCreateContext(s);
  ASSERT_NE(ctx, nullptr);
  ASSERT_EQ(surfaceMakeCurrent(s, ctx), 1);
  GLint vp[4] = {0, 0, 0, 0};
  // GL sets the viewport to the surface's size when a context is first made current, so 64 by 32
  // here shows that the surface got the size asked for.
  glGetIntegerv(GL_VIEWPORT, vp);
  EXPECT_EQ(vp[2], 64);
  EXPECT_EQ(vp[3], 32);
  unsigned char px[4] = {0, 0, 0, 0};
  // (63, 31) is the last pixel of a 64 by 32 surface, so the clear must have reached the far
  // corner.
  clearAndRead(1, 0, 0, 63, 31, px);
  EXPECT_EQ(px[0], 255);
  EXPECT_EQ(px[1], 0);
  EXPECT_EQ(px[2], 0);
  EXPECT_EQ(surfaceSwapBuffers(s), 1);
  // Here the context goes before its surface, so surfaceClose must cope with one already deleted;
  // the window test leaves the deletion to surfaceClose.
  surfaceDeleteContext(ctx);
  surfaceClose(s);
}

TEST(GlSurface, GlutFontsWorkOnOurContexts) {
  REQUIRE_DISPLAY();
  // freeglut ends the process when a font is used before it is initialised, so this has to succeed
  // before glutBitmapWidth is called.
  ASSERT_TRUE(surfaceInitGlut());
  GlSurface* s = surfaceOpen(GL_SURFACE_OFFSCREEN, 32, 32, "glut");
  ASSERT_NE(s, nullptr);
  GlPixelFormat pf = standardRequest();
  ASSERT_EQ(surfaceSetPixelFormat(s, surfaceChoosePixelFormat(s, &pf)), 1);
  GlContext* ctx = surfaceCreateContext(s);
  ASSERT_EQ(surfaceMakeCurrent(s, ctx), 1);
  EXPECT_GT(glutBitmapWidth(GLUT_BITMAP_HELVETICA_10, 'A'), 0);
  surfaceClose(s);
}

TEST(GlSurface, WindowSurfaceRendersAndSwaps) {
  REQUIRE_DISPLAY();
  GlSurface* s = surfaceOpen(GL_SURFACE_WINDOW, 40, 40, "window test");
  ASSERT_NE(s, nullptr);
  GlPixelFormat pf = standardRequest();
  int format = surfaceChoosePixelFormat(s, &pf);
  ASSERT_GT(format, 0);
  ASSERT_EQ(surfaceSetPixelFormat(s, format), 1);
  GlContext* ctx = surfaceCreateContext(s);
  ASSERT_NE(ctx, nullptr);
  ASSERT_EQ(surfaceMakeCurrent(s, ctx), 1);
  unsigned char px[4] = {0, 0, 0, 0};
  clearAndRead(0, 0, 1, 5, 5, px);
  // Index 2 is the blue channel, the one clearAndRead was given at full strength.
  EXPECT_EQ(px[2], 255);
  EXPECT_EQ(surfaceSwapBuffers(s), 1);
  // The context left alive is deleted with the surface.
  surfaceClose(s);
}

TEST(GlSurface, RefusesWhatItCannotMake) {
  REQUIRE_DISPLAY();
  // A null title is accepted.
  GlSurface* s = surfaceOpen(GL_SURFACE_OFFSCREEN, 8, 8, nullptr);
  ASSERT_NE(s, nullptr);
  GlPixelFormat pf = standardRequest();
  pf.iPixelType = 1;  // colour-index: not offered
  // 0 means no match; usable formats are above 0.
  EXPECT_EQ(surfaceChoosePixelFormat(s, &pf), 0);
  // The number 7 was not handed out for this surface. Since this call is refused as well, the
  // surface still has no format when the context is asked for.
  EXPECT_EQ(surfaceSetPixelFormat(s, 7), 0);
  EXPECT_EQ(surfaceCreateContext(s), nullptr) << "no context before a pixel format";
  surfaceClose(s);
  EXPECT_EQ(surfaceSwapBuffers(nullptr), 0);
}

// Has no REQUIRE_DISPLAY, since it takes the display away itself and so passes with or without
// one.
TEST(GlSurface, NoDisplayGivesNullSurface) {
  const char* old = getenv("DISPLAY");
  // Copied before unsetenv, after which the pointer from getenv may no longer be valid; from then
  // on old only tells whether the variable was set.
  std::string saved = old ? old : "";
  unsetenv("DISPLAY");
  EXPECT_FALSE(surfaceDisplayAvailable());
  EXPECT_EQ(surfaceOpen(GL_SURFACE_OFFSCREEN, 8, 8, "x"), nullptr);
  // The other tests in this process need the variable back.
  if (old) setenv("DISPLAY", saved.c_str(), 1);
}
