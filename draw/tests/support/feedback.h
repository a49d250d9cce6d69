// Test helper: runs drawing code in OpenGL feedback mode and returns what reached the
// rasteriser: line segments, polygons and points with their window coordinates (x, y, depth).
// World view helper: a square orthographic view of +-half world units on the whole surface.
#pragma once

#include <functional>
#include <vector>

struct FbVertex {
  float x, y, z;  // window x, y and depth
};

struct Feedback {
  std::vector<std::pair<FbVertex, FbVertex>> lines;
  std::vector<std::vector<FbVertex>> polygons;
  std::vector<FbVertex> points;
  bool overflow = false;
};

Feedback captureFeedback(const std::function<void()>& draw);

// glOrtho(-half, half, -half, half, -100, 100) on the whole test surface, identity model-view.
void setWorldView(double half);
// World x or y of a window coordinate under setWorldView(half).
double worldOf(float window, double half);
