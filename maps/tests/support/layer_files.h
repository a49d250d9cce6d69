// Test helper: a file of every layer of a map area (elevation grid, coastline, picture map,
// SVG drawings, ArcInfo layer, OpenFlight tiles, navigation chart, wire-frame grid), made in a
// scratch folder from the map tests' fixtures, and a map area loaded from them. The layer
// tests and the flavour tests share it: what one flavour writes, both read.
#pragma once

#include <string>

#include "maps/tests/support/maps_test_env.h"

class TerrainRep;

struct LayerFiles {
  explicit LayerFiles(const ScratchFolder& dir);
  // Every layer of t loaded from its file (the online tiles given a style and a token).
  void loadInto(TerrainRep* t) const;

  bool ok = false;
  std::string elevation, coast, picture, svg, arcInfo, openFlt, navChart, wireFrame;
};
