// Helpers shared by the mesh and wind files and grids.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstring>

class BaseItem;

// Integer part, plus one when the fraction is 0.5 or more (grid sizes and indices). Named apart
// from the core's double-valued rounding: one name with two return types would be one symbol.
inline long roundHalfUpLong(double v) {
  const double ip = std::trunc(v);
  return (long)ip + (v - ip >= 0.5 ? 1 : 0);
}

// A scenario manager's own file "<folder>/<scenario>.<extension>": "610" and the manager's
// record (BaseItem::write / read). save: 1 written. load: 1 read, or the file missing (the
// manager unchanged); 0 cut short or malformed (a line naming the file; the manager's read
// leaves it as it was). A scenario name that is not a plain file name names no file (0).
int saveScenarioFile(BaseItem& manager, const char* folder, const char* scenarioName,
                     const char* extension);
int loadScenarioFile(BaseItem& manager, const char* folder, const char* scenarioName,
                     const char* extension);
// The same record behind "610" in an open file (the runtime export's part).
int writeVersionedRecord(BaseItem& manager, FILE* f);
// The version line before a runtime export's part: the version, or 0 after the line
// "runtime <part> part: no version" when the file gives none above 0.
int readRecordVersion(FILE* f, const char* part);
