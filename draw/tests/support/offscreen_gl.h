// Test helper: one offscreen OpenGL surface (200 x 200 pixels, double-buffered RGBA with
// depth) shared by the whole draw test program, made current on demand, and pixel read-back.
#pragma once

#include <gtest/gtest.h>

#include <string>

constexpr int kTestSurfaceSize = 200;

// Makes the shared offscreen context current (creating it on first use); false when there is
// no X display or the surface cannot be made (the reason is in *why).
bool useOffscreenGl(std::string* why);

// Fails the test when DISPLAY is not set (the drawing tests run under xvfb-run), when the
// display named does not answer or GL does not work on it.
#define REQUIRE_OFFSCREEN_GL()                                                          \
  do {                                                                                  \
    std::string why_;                                                                   \
    if (!useOffscreenGl(&why_)) {                                                       \
      if (why_ == "no display") FAIL() << "no X display (run the tests under xvfb-run)"; \
      FAIL() << why_;                                                                   \
    }                                                                                   \
  } while (0)

struct GlSurface;
// The shared surface (null before useOffscreenGl succeeded).
GlSurface* offscreenSurface();
// Loads a 2D pixel projection of the whole surface (origin lower left, y up), identity
// model-view, clears the colour buffer to black.
void resetPixelView();
// Number of pixels in the rectangle [x0, x1) x [y0, y1) whose red, green or blue exceeds 127.
int litPixels(int x0, int y0, int x1, int y1);

struct Rgba {
  int r, g, b, a;
};
// The colour of one pixel of the current read buffer (lower-left origin).
Rgba readPixel(int x, int y);
// Path of a fixture file in the folder that CRV_TEST_DATA names (the source tests/data).
std::string testData(const char* name);
// A folder of this test program's own (its process id in the name, ending in '/'), so that
// test programs running at the same time never share a scratch file; removed at exit.
std::string testTempDir();
