// Helpers of the behaviour tests: the behaviour subsystem installed for the whole test program,
// ids drawn in memory, a scratch folder that is the install folder while it lives, capture of
// diagnostics, whole-file reading, fixtures, and an offscreen OpenGL surface for drawing.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "database/tests/support/db_test_env.h"   // whole files and fixtures
#include "draw/tests/support/offscreen_gl.h"

// A scratch folder, made the install folder (data folder <scratch>/Data, with its "shared"
// folder made) while it lives; ids come from memory, starting above 100.
class ScratchInstall {
 public:
  ScratchInstall();
  ~ScratchInstall();
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  std::string data(const std::string& name) const { return path_ + "/Data/" + name; }

 private:
  std::string path_;
};

// The process log and the standard output's diagnostics go to a scratch file while it lives.
class Diagnostics {
 public:
  Diagnostics();
  ~Diagnostics();
  std::string text();

 private:
  FILE* file_;
  FILE* previousLog_;
};

// A file's text with every line that stands after an item's name line as "<id>\t<type>\t<stamp>"
// reduced to its type, so that files that differ only in ids and stamps compare equal.
std::string withoutIds(const std::string& text);

// --- offscreen drawing (the draw tests' shared surface) -------------------------------------
struct Pixel {
  int r, g, b;
};
class OpenGlLib;
// Points the drawing context at the whole surface, cleared to white, blending off.
void beginSurfaceDrawing(OpenGlLib& gl);
// A pixel of the surface in diagram coordinates (x right, y down from the top).
Pixel surfacePixel(int x, int y);
