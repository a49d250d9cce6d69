// The navigation part of a database: the navigation container (Navigation: the reference data
// with the name and file of the bound ".rnav", display settings and the user records of origin
// 1, then the flight plans), the orbits of the registered orbit holder (refused with a message
// without one) and the satellite catalogue. installNavigation registers it, once at start
// before the first Database is built, with the reader of the navigation section of old
// map-area bodies and the navigation services (the plan list of a container).
#pragma once

#include "navigation/rnav_db.h"

class Database;
class DbPart;
class Navigation;

void installNavigation();
// Back to what was installed before installNavigation.
void uninstallNavigation();

// The reference data of a database whose navigation part is this library's, else null.
RNav* databaseNavigation(Database* db);
// The reference data of a navigation part of this library's, else null.
RNav* partNavigation(DbPart* part);
// The navigation container of a database or part of this library's, else null.
Navigation* databaseContainer(Database* db);
Navigation* partContainer(DbPart* part);

// The run-time layer requests of code 115 that name the navigation data: "_LoadLayer" binds
// path and loads it (1 when loaded), "_CleanLayer" empties the data (1).
int navigationLoadLayer(RNav* data, const char* path);
int navigationCleanLayer(RNav* data);
