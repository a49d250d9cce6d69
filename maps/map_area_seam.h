// The map area as the database sees it (MapAreaSeam of database/db_parts.h). A program's
// composition root (installDesignKernel(), install/install.h) installs it, so that its
// databases and scenarios have map areas; calling installMapAreaSeam again changes nothing.
#pragma once

class MapAreaSeam;

void installMapAreaSeam();
// The implementation itself (for tests that swap seams).
MapAreaSeam* mapAreaImplementation();
