// The composition root of the engine flavour: what an engine program is made of. installEngine()
// sets the engine flavour (kernelSetEngine(1)), installs the design kernel (installDesignKernel
// of install/install.h: the record kinds of the engine's database) and then the engine's own
// build and hooks: the engine's build of the network definitions (engine/networks/
// engine_net_build.h), the map area's run clock and "sim" event ring, the navigation data's
// orbit list and the scenarios' road and wind managers (engine/features/engine_orbits.h,
// engine_roads.h, engine_winds.h), the rules of the models' members
// (engine/models/engine_member_rules.h), the zones' shape events, the HMI's map view, the
// engine's viewer definitions and its HMI member (engine/hmi/).
// Called at engine start, before the first Database; a later call sets the flavour again and
// leaves the rest as it is. The routes and hooks of the generated scenario table are installed
// when the scenarios are built (DatabaseWorld::buildScenarios).
#pragma once

void installEngine();
