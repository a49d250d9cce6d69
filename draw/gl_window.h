// Small records of the drawing context: the visible bounds of a 2D window for a zoom factor
// (GlWindow), the overlay rectangles laid out in the window (OverlayArea, pixels, y up), the
// named draw callbacks run at the end of every frame (DrawCallback, names cut at 79
// characters are refused), and the GUI rectangles passed in by the runtime GUI (GuiRect).
#pragma once

#include <cstdint>

// Visible bounds of a 2D window. Origin mode 0: the world origin is the window centre and the
// bounds are +-size * zoom; any other mode: the origin is the lower-left corner.
struct GlWindow {
  float x0 = 0, y0 = 0, x1 = 800, y1 = 800;
  int32_t width = 800;
  int32_t height = 800;
  int32_t originMode = 1;
  float zoom = 1.0f;  // zoom of the bounds held; -1 marks them stale

  void setDimensions(int w, int h) {
    width = w;
    height = h;
  }
  void setOrigin(int mode) { originMode = mode; }
  // Recomputes the bounds when zoom differs from the cached one.
  void updateBounds(float zoom);
  // Strictly inside the bounds for that zoom.
  bool isPointVisible(float x, float y, float zoom);
  // True when an end is visible or the segment spans the bounds.
  bool isSegmentVisible(float xa, float ya, float xb, float yb, float zoom);
  // The bounds as a line loop in (0.8, 0, 0.8) and a green 4-unit square on the corner (x0, y0),
  // line width 1, z 0.
  void drawBounds(float zoom);
};

// A rectangle of the window; the two strips along the bottom also map values onto their height
// (values vmin..vmax onto pixels y0 + 5 .. y1 - 5).
struct OverlayArea {
  int32_t word1 = 0, word2 = 0;  // kept for the window code; not used here
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float vmin = 0, vmax = 0;  // value range (strips)
  float scale = 0;           // (strips)

  float valueToPixel(float v) const;
  float pixelToValue(float p) const;
};

// A named function run (when enabled) by OpenGlLib::endFrame.
struct DrawCallback {
  char name[80];
  void (*function)();
  int32_t enabled;
};

// A GUI rectangle in window pixels.
struct GuiRect {
  int32_t left, top, right, bottom;
};
