// The navigation part of a database: the reference data (RNav: name and file of the bound
// ".rnav", display settings, the user records of origin 1), then the flight plans, the orbits
// and the satellite catalogue, which this build still keeps empty (a part that holds plans or
// orbits is refused with a message). installNavigation registers it, once at start before the
// first Database is built, with the reader of the navigation section of old map-area bodies.
#pragma once

#include "navigation/rnav_db.h"

class Database;
class DbPart;

void installNavigation();
// Back to what was installed before installNavigation.
void uninstallNavigation();

// The reference data of a database whose navigation part is this library's, else null.
RNav* databaseNavigation(Database* db);
// The reference data of a navigation part of this library's, else null.
RNav* partNavigation(DbPart* part);

// The run-time layer requests of code 115 that name the navigation data: "_LoadLayer" binds
// path and loads it (1 when loaded), "_CleanLayer" empties the data (1).
int navigationLoadLayer(RNav* data, const char* path);
int navigationCleanLayer(RNav* data);
