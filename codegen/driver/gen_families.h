// The generator's families: the driver calls every object family through the list of them, by
// family and section. Each family may also report the names it turns into C++ identifiers and
// the user code texts it writes, for the checks made before anything is written.
#pragma once

#include <cstdio>
#include <initializer_list>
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
  // The MATLAB library build after the files (called with a null file, MatlabLibraryBuild).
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

struct GenContext;

typedef void (*FamilyEmitter)(GenContext& g, FILE* f, GenSection section);
typedef void (*FamilyNames)(Database& db, std::vector<GenName>& names,
                            std::vector<GenCode>& codes);
// A family's own checks, beyond its names and code texts (collisions among generated names,
// references to objects elsewhere): one line "Cannot generate: ..." per fault.
typedef void (*FamilyCheck)(Database& db, std::vector<std::string>& problems);

// One family of the generator: what it writes at each section, the names it turns into C++
// identifiers and the user code texts it writes (both checked before anything is written), and
// its own checks. An entry without an emitter only adds names or checks to its family.
struct GenFamilyEntry {
  GenFamily family;
  FamilyEmitter emit;
  FamilyNames names;
  FamilyCheck check;
};

// The generator's families, in the order their names are collected and their checks run
// (driver/gen_family_list.cpp, the one list of what the generator is made of).
const std::vector<const GenFamilyEntry*>& genFamilyList();

// Calls the family's emitter (nothing for a family without one).
void emitFamily(GenFamily family, GenContext& g, FILE* f, GenSection section);
// Calls each family's emitter on the section, in the order given.
void emitFamilies(std::initializer_list<GenFamily> families, GenContext& g, FILE* f, GenSection section);
// Every family's names and code texts.
void collectFamilyNames(Database& db, std::vector<GenName>& names, std::vector<GenCode>& codes);
// Every family's own checks.
void collectFamilyFaults(Database& db, std::vector<std::string>& problems);

class ScnRep;
// The scenario emitter on one scenario (the family GF_Scenarios calls it on each).
void genScenario(Database& db, ScnRep* scenario, FILE* f, GenSection section);
// Each scenario in turn writes its entities' section, then its players'.
void genScenarioPoints(Database& db, FILE* f, GenSection entities, GenSection players);

// The families written in the driver: the viewers, the scenarios (with their entities' point
// tables).
extern const GenFamilyEntry kViewersFamily;
extern const GenFamilyEntry kScenariosFamily;
