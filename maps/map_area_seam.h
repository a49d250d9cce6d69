// The map area as the database sees it (MapAreaSeam of database/db_parts.h): this library
// installs its implementation when it is loaded, so that a program linking crv_maps has map
// areas in its databases and scenarios. installMapAreaSeam does the same explicitly (once is
// enough; calling it again changes nothing).
#pragma once

class MapAreaSeam;

void installMapAreaSeam();
// The implementation itself (for tests that swap seams).
MapAreaSeam* mapAreaImplementation();
