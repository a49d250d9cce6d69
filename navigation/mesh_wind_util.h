// Helpers shared by the mesh and wind files and grids.
#pragma once

#include <cmath>
#include <cstring>

// A scenario name names a file of the database folder only when it is a plain file name.
inline bool plainScenarioName(const char* n) {
  return n && *n && !std::strchr(n, '/') && !std::strchr(n, '\\') && std::strcmp(n, ".") != 0 &&
         std::strcmp(n, "..") != 0;
}

// Integer part, plus one when the fraction is 0.5 or more (grid sizes and indices).
inline long roundHalfUp(double v) {
  const double ip = std::trunc(v);
  return (long)ip + (v - ip >= 0.5 ? 1 : 0);
}
