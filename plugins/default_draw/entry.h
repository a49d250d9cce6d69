// The calling form of every entry of the default drawing plug-in, as a database's plug-in
// table calls it: (drawing context or null, subject, code) -> int. An entry is declared
//   DEFAULT_DRAW_ENTRY(ElevDraw) { ... }
// in any source file of this folder (each is built into libdefault_draw.so); the name is
// the slot's entry name, exported unmangled. The layer table of scen_draw.cpp says which
// entry draws which map-area layer.
#pragma once

class OpenGlLib;

#define DEFAULT_DRAW_ENTRY(entryName)                                                     \
  extern "C" __attribute__((visibility("default"))) int entryName(OpenGlLib* context,   \
                                                                  void* subject, int code)
