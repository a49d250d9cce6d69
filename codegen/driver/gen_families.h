// The registry of family emitters: the driver calls every object family through it, by family
// and section code. A family that is not registered writes nothing (its issue installs it).
// Each family may also report the names it turns into C++ identifiers and the user code texts
// it writes, for the checks made before anything is written.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "codegen/driver/gen_section.h"

class Database;

enum GenFamily {
  GF_SqlSchemas,
  GF_Networks,
  GF_Viewers,
  GF_UserClasses,
  GF_HmiText,          // the HMI sprite managers' text
  GF_Batches,
  GF_Features,
  GF_SpriteCatalog,
  GF_Models,
  GF_Logics,
  GF_Knowledge,
  GF_Graphs,
  GF_Patterns,
  GF_Navigation,
  GF_Sprites,
  GF_LanSockets,
  GF_Hla,
  GF_Stanag,
  GF_Cigi,
  GF_Scenarios,        // each scenario of the database, in list order
  // The OSG and OsgEarth automatic-code maintenance: codes 5, 4, 3 (header: updates the
  // scenario and entity code), 2 (code file: writes the global blocks), 7 and 6 (code file).
  GF_OsgMaintenance,
  // The MATLAB library build after the files (called with a null file and section 0).
  GF_MatlabLibrary,
  // Behaviour trees: 1 the node classes (header), 2 "btree_tbl", "createBhvNode" and the
  // nodes' bodies (interface file), all trees together.
  GF_BehaviourTrees,
  GF_Count
};

// A name that becomes a C++ identifier, or a user code text, of one object.
struct GenName {
  std::string kind;     // "Scenario", "Entity", "Event" ...
  std::string name;
  int id = 0;
  std::string generated;   // the generated identifier (empty: the name itself)
};
struct GenCode {
  std::string kind;
  std::string name;
  int id = 0;
  std::string text;
};

typedef void (*FamilyEmitter)(Database& db, FILE* f, int section);
typedef void (*FamilyNames)(Database& db, std::vector<GenName>& names,
                            std::vector<GenCode>& codes);

void registerFamily(GenFamily family, FamilyEmitter emitter, FamilyNames names = nullptr);
// More names of a family whose emitter is registered elsewhere (collected with its own).
void registerFamilyNames(GenFamily family, FamilyNames names);
// Calls the family's emitter (nothing when none is registered).
void emitFamily(GenFamily family, Database& db, FILE* f, int section);
void emitFamily(GenFamily family, Database& db, FILE* f, GenSection section);
// Every registered family's names and code texts.
void collectFamilyNames(Database& db, std::vector<GenName>& names, std::vector<GenCode>& codes);

// A family's own checks, beyond its names and code texts (collisions among generated names,
// references to objects elsewhere): one line "Cannot generate: ..." per fault.
typedef void (*FamilyCheck)(Database& db, std::vector<std::string>& problems);
void registerFamilyCheck(GenFamily family, FamilyCheck check);
void collectFamilyFaults(Database& db, std::vector<std::string>& problems);

// Lines about the input that do not stop the generation (an entity whose base class names
// no user class ...): kept while the texts are formatted, then handed to the caller's
// problems (the generation still succeeds).
void genNote(const std::string& line);
std::vector<std::string> genTakeNotes();

// Files a family writes beside the sources: a path relative to the out folder ("include/hla13/
// crv_header.h") and its text, kept while the texts are formatted (a later text of the same
// path replaces the earlier one) and written with the sources.
void genSideFile(const std::string& path, const std::string& text);
std::vector<std::pair<std::string, std::string>> genTakeSideFiles();

class ScnRep;
// The scenario emitter on one scenario (the family GF_Scenarios calls it on each).
void genScenario(Database& db, ScnRep* scenario, FILE* f, int section);

// The families this library registers (viewers, scenarios, features), called by
// installCodeGen.
void registerBuiltFamilies();
