// Helpers of the mesh and wind tests: object ids in memory for the life of a test, and a
// scenario whose map area shows the flat box (0, 0)-(1000, 1000) in a 1000 x 1000 window.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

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

// What the writer puts into a stream, as text.
std::string textOf(const std::function<void(FILE*)>& write);
// A stream over a copy of text (the copies live until the end of the program).
FILE* readerOf(const std::string& text);
// An empty code item in the form of that file version.
std::string codeText(int version);
// An object's item lines (name, id, type) and, with base, its flags line and empty
// description, in the form of that version.
std::string itemText(int version, const char* name, int id, int type, bool base);
