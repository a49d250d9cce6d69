// Entry and exit points in generated code: a point's rows, factory and selector cases,
// members and bodies (`genPoint`), its one-line summary, and an entity's (or player's) point
// tables (`genEntityPointTables`). Also the feature factory of the feature libraries.
#pragma once

#include "codegen/driver/gen_families.h"

#include <cstdio>
#include <ostream>
#include <string>

#include "codegen/driver/gen_section.h"

class Database;
class EntRep;
class PointRep;

void genPoint(PointRep* point, FILE* f, GenSection section);
// The same, by the section code a design object's generate(FILE*, int) takes.
void describePoint(PointRep* point, std::ostream& report);
void genEntityPointTables(EntRep* entity, FILE* f, GenSection section);
class BaseBhv;
// A behaviour attachment's share of an entity's code: its entry point and then its exit point,
// with the same code (their rows, cases and bodies in the entity's point tables).
void genAttachmentPoints(BaseBhv* attachment, FILE* f, GenSection section);

// The trigger's texts, or their defaults when empty.
std::string pointConditionText(PointRep* point);
std::string pointFilterText(PointRep* point);

// The include lines (Includes, IntfGlobals) and createFeature (Tables); registered as the
// features family, so it takes the section code.
void genFeatures(GenContext& g, FILE* f, GenSection section);
extern const GenFamilyEntry kFeaturesFamily;
