// Helpers of the mesh and wind tests: object ids in memory for the life of a test, and a
// scenario whose map area shows the flat box (0, 0)-(1000, 1000) in a 1000 x 1000 window.
#pragma once

#include <memory>

#include "database/scenario.h"
#include "maps/tests/support/maps_test_env.h"

class IdScope {
 public:
  IdScope();
  ~IdScope();

 private:
  int previous_;
};

struct FlatScene {
  FlatScene();
  ~FlatScene();
  OptionsScope options;
  IdScope ids;
  std::unique_ptr<ScnRep> scenario;
};
