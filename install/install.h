// The composition root of the design kernel: what every design-side program (the generator,
// rundesk, the tools, the fuzz targets) is made of. installDesignKernel() installs the record
// kinds a database reads and writes: the behaviour objects, the models, graphs and patterns,
// the map areas, the navigation data with its roads, meshes and winds, the map feature kinds,
// the networks, the viewers and the HMI. Once per process, before the first Database; a second
// call does nothing. The engine's root (engine/install.h) calls it first.
#pragma once

void installDesignKernel();
