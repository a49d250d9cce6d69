// SFilRep: a Simulink component (type 105, tag "Slk"), a component that runs the code that
// the Simulink code generator wrote into a folder. The design side keeps the model file, the
// folder of the generated code and the fixed-step solver; the generated sources of the folder
// and the root ports of the model file are found again at every relink (not stored).
// Record (SFilRep::write): the component record; modelFile and rtwFolder token lines;
// "%d\n" solver (version >= 188; 188 to 255 stored one lower). A ".slk" file is the header
// "105\t610" and the record (the GL Studio component shares the extension, not the code).
// The engine calls the class SimulinkRep.
#pragma once

#include <cstdint>

#include "core/array.h"
#include "models/component.h"

// A root port of the model: its name and type ("double" for every port read here).
struct SlkPort {
  char name[80] = "";
  char type[10] = "";
};

class SFilRep : public CompRep {
 public:
  static constexpr int kBoxWidth = 90, kBoxHeight = 30;

  SFilRep(int x, int y, const char* name);
  explicit SFilRep(SFilRep* source);   // a copy of source (copyTo)
  ~SFilRep() override;

  void clear() override;
  int write(FILE* f) override;
  // 1 done; 0 with a diagnostic when the record is cut short or malformed.
  int read(FILE* f, int version) override;
  Base* duplicate() override;
  int relink() override;
  const char* check() override;
  void fitSize() override;
  int importFile(const char* path) override;
  int exportFile(const char* path) override;
  const char* defaultSource() override;
  const char* defaultVariables() override;

  using CompRep::copyTo;
  // The component, the two paths, the model name and the solver; id -1; then the copy finds
  // its sources again (not in an engine).
  void copyTo(SFilRep* target);
  // The sources of rtwFolder, then parseModelFile.
  void gatherSources();
  // modelName and the root ports from the model file (see the .cpp).
  void parseModelFile();
  int hasSource(const char* name);
  // A new list (mode MFREE, caller deletes) of the words of rtwFolder's "defines.txt", in
  // file order; empty when the file does not open.
  Array<char>* readDefines();
  // The solver's source file name ("ode4.c" for 2 ...), or null.
  const char* solverSource();

  // Fields, in order.
  char modelFile[256] = "";
  char rtwFolder[180] = "";
  char modelName[80] = "";
  Array<char> sources{"SFilRep::sources"};   // mode MFREE
  DArray<SlkPort> inputs{"SFilRep::inputs"};
  DArray<SlkPort> outputs{"SFilRep::outputs"};
  int32_t solver = 2;
};

typedef SFilRep SimulinkRep;
