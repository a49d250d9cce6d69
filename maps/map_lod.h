// Level of detail of the OpenFlight and chart layers: the level that follows the zoom and
// the spacing that a level gives a tile or chart of a given width.
#pragma once

#include <cmath>

// The level for a zoom scale (before clamping): 20 at scale 1, 60 at 0.5, 1 at 20.
inline int mapLodForZoom(double scale) {
  const double level = scale < 1 ? (100.0 - (scale * 80.0 + 0.2)) / 0.99
                                 : (400.0 - (scale * 19.0 + 1.0)) / 19.0;
  return static_cast<int>(level);
}

inline int mapClampLod(int level) { return level < 1 ? 1 : level > 100 ? 100 : level; }

// 0 at level 1 or below, else width / 100 * (level - 1) / 99, clamped to 0..width / 100.
inline float mapLodSpacing(int level, double width) {
  const double b = std::fabs(width) / 100.0;
  if (level <= 1) return 0.0f;
  double s = b * (level - 1) / 99.0;
  if (s < 0) s = 0;
  if (s > b) s = b;
  return static_cast<float>(s);
}
