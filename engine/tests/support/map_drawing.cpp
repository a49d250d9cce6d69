/*
 * Shows a flat box on a scenario's map area and counts pixels of one colour in the offscreen
 * surface. clear comes before any drawing, as it moves the origin to the surface centre, the
 * offset pixelsOf adds when it reads back.
 */
#include "engine/tests/support/map_drawing.h"

#include <GL/gl.h>

#include <cmath>
#include <vector>

#include "maps/terrain_rep.h"

FlatMapDrawing::FlatMapDrawing(double side) : scenario(new ScnRep(static_cast<Database*>(nullptr))) {
  if (scenario->mapArea)
    placeFlat(scenario->mapArea, 0, 0, side, side, kTestSurfaceSize, kTestSurfaceSize);
}

FlatMapDrawing::~FlatMapDrawing() = default;

void FlatMapDrawing::clear(float r, float g, float b) {
  resetPixelView();
  glClearColor(r, g, b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glClearColor(0, 0, 0, 1);
  glTranslatef(kTestSurfaceSize / 2.0f, kTestSurfaceSize / 2.0f, 0);
}

int FlatMapDrawing::pixelsOf(float x, float y, int half, int r, int g, int b) const {
  const int cx = (int)std::lround(x) + kTestSurfaceSize / 2;
  const int cy = (int)std::lround(y) + kTestSurfaceSize / 2;
  int n = 0;
  for (int j = cy - half; j <= cy + half; j++)
    for (int i = cx - half; i <= cx + half; i++) {
      // Pixels beyond the surface are skipped, so near an edge fewer than (2 * half + 1) squared
      // are tested.
      if (i < 0 || j < 0 || i >= kTestSurfaceSize || j >= kTestSurfaceSize) continue;
      const Rgba c = readPixel(i, j);
      n += c.r == r && c.g == g && c.b == b;
    }
  return n;
}
