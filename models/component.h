// CompRep: a component (type 18, tag "Cpt"), a data model that also runs: a cycle rate, a
// runtime code block called at that rate, and two start switches. Made with any name it is
// called "Cpt" until its list names it. A component bound to a predefined class takes its
// rate from the header's FREQUENCY key and its random-start switch from RANDOM_START.
// Record (CompRep::write): the data-model record; the runtime code block; the rate line
// (RateDef::write); "%d\t%d\n" startSwitch, randomStart (version >= 500; one number from 26).
// The reader upgrades the user code and names of older files (phase RESUME, renamed classes).
// A ".cpt" file is the header "18\t610" and the record.
#pragma once

#include <cstdint>

#include "core/rates.h"
#include "models/data_model.h"

class CompRep : public DModRep {
 public:
  CompRep(int x, int y, const char* name);
  explicit CompRep(CompRep* source);
  ~CompRep() override;

  void clear() override;
  int write(FILE* f) override;
  // 1 done; 0 with a diagnostic when the record is cut short or malformed (object unchanged).
  int read(FILE* f, int version) override;
  Base* duplicate() override;
  int searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                 GfxObjList* hits) override;
  const char* defaultInit() override;
  const char* defaultSource() override;
  const char* defaultVariables() override;
  const char* defaultInline() override;
  int importFile(const char* path) override;
  int exportFile(const char* path) override;
  void bindHeader(const char* name, const char* header, const char* library) override;

  using DModRep::copyTo;
  void copyTo(CompRep* target);
  // The runtime template the code generator uses while the runtime code is empty.
  static const char* defaultRuntime();

  // Fields, in order.
  RateDef rate{1.0f};
  CodeItem runtimeCode;
  int16_t startSwitch = 1;
  int16_t randomStart = 1;

 protected:
  // The component record parsed but not yet applied, so that a derived reader checks its own
  // lines before anything of the object changes.
  struct CompFields {
    DModFields dmod;
    CodeItem runtime;
    RateDef rate{1.0f};
    int16_t start = 1, random = 1;
  };
  // 1 done, 0 with a diagnostic naming what is missing (object unchanged).
  int readCompFields(FILE* f, int version, CompFields& out);
  // Applies them with the upgrades of older files.
  void applyCompFields(CompFields& in, int version);
};
