// What the logic and the knowledge families (gen_logics.cpp, gen_knowledge.cpp) write alike
// for their diagrams (DiagramRep): the manager's table and factory around the diagrams' own
// tables, a diagram's point tables and point class bodies, its init, the user's functions with
// the class's name put in, its setUserCode and its user data. The text is
// codegen/templates/diagram.h; the loops are here.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "codegen/driver/gen_section.h"

class Database;
class DiagramRep;

// A family of diagrams, as the shared text names it.
struct GenDiagramFamily {
  const char* kind;      // "Logic": the manager's factory makes a Cv_<kind>
  const char* rowType;   // "LogicTableRow": the manager's table row
  const char* table;     // "logic_tbl": the manager's table
  const char* suffix;    // "_Lgk": a diagram's class is <name><suffix>
  int type;              // TT_Logic: the attachments that run a diagram are of this kind
  const char* userCodePad;   // before the brace that ends a setUserCode block
};

// The diagram's class name, "<name><suffix>".
std::string genDiagramClass(const GenDiagramFamily& family, DiagramRep* d);

// A section of the whole family: emit(d, s) for every diagram; for the tables section the
// manager's table of every diagram, each diagram's tables, then the manager's factory of the
// diagrams that are on.
void genDiagramFamilySection(FILE* f, GenSection section, const GenDiagramFamily& family,
                             const std::vector<DiagramRep*>& diagrams,
                             const std::function<void(DiagramRep*, GenSection)>& emit);

// The point table, what between writes, the point factory, the point class's constructor and
// its two selectors; points(s) writes the points' share of each (PointRows, PointFactory,
// PointConditionCalls, PointFilterCalls).
void genDiagramPointTables(FILE* f, const std::string& name, const std::string& cls,
                           const std::function<void(GenSection)>& points,
                           const std::function<void()>& between);

// The init (its head, the user's init, return 0).
void genDiagramInit(FILE* f, const std::string& cls, DiagramRep* d);
// The user's functions, where " <shortName>::" and " <longName>::" become " <cls>::".
std::string genDiagramSource(DiagramRep* d, const std::string& cls, const char* shortName,
                             const char* longName);
// setUserCode's body (its head written before): the blocks of the attachments that run the
// diagram with an init text, then the closing brace.
void genDiagramUserCode(FILE* f, const GenDiagramFamily& family, Database* db, DiagramRep* d);
// The diagram's user data's share of a section.
void genDiagramUserData(DiagramRep* d, FILE* f, GenSection section);
