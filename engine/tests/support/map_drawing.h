// Drawing tests of the engine: a scenario whose map area shows a flat box in the offscreen
// surface, and colour counts of the pixels read back. The engine's map area puts the map's
// centre at screen (0, 0), so the view here is centred the same way.
#pragma once

#include <memory>

#include "database/scenario.h"
#include "draw/opengl_lib.h"
#include "draw/tests/support/offscreen_gl.h"
#include "maps/tests/support/maps_test_env.h"

struct FlatMapDrawing {
  // The map area shows (0, 0)-(side, side) metres in the offscreen surface.
  explicit FlatMapDrawing(double side);
  ~FlatMapDrawing();
  // The pixel view of the surface with (0, 0) at its centre, cleared to the colour given.
  void clear(float r, float g, float b);
  // Pixels of exactly the colour (r, g, b) in the square of half side `half` around the
  // screen point (x, y) of the map area.
  int pixelsOf(float x, float y, int half, int r, int g, int b) const;
  OptionsScope options;
  std::unique_ptr<ScnRep> scenario;
  OpenGlLib gl{"engine_drawing"};
};
