// Test helpers for the X display that the test run gets from xvfb-run (DISPLAY).
#pragma once

#include <cstdlib>
#include <string>

// True when DISPLAY names a display.
inline bool haveDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

// Removes DISPLAY for the lifetime of the object, so that code under test finds no display.
struct NoDisplay {
  std::string saved;
  bool had;
  NoDisplay() : had(haveDisplay()) {
    if (had) saved = std::getenv("DISPLAY");
    unsetenv("DISPLAY");
  }
  ~NoDisplay() {
    if (had) setenv("DISPLAY", saved.c_str(), 1);
  }
};
