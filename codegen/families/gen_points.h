// Entry and exit points in generated code: a point's rows, factory and selector cases,
// members and bodies (`genPoint`), its one-line summary, and an entity's (or player's) point
// tables (`genEntityPointTables`). Also the feature factory of the feature libraries.
#pragma once

#include <cstdio>
#include <ostream>
#include <string>

class Database;
class EntRep;
class PointRep;

void genPoint(PointRep* point, FILE* f, int section);
void describePoint(PointRep* point, std::ostream& report);
void genEntityPointTables(EntRep* entity, FILE* f, int section);
class BaseBhv;
// A behaviour attachment's share of an entity's code: its entry point and then its exit point,
// with the same code (their rows, cases and bodies in the entity's point tables).
void genAttachmentPoints(BaseBhv* attachment, FILE* f, int section);

// The trigger's texts, or their defaults when empty.
std::string pointConditionText(PointRep* point);
std::string pointFilterText(PointRep* point);

// Sections 0 and 39: the include lines; 2: createFeature.
void genFeatures(Database& db, FILE* f, int section);
