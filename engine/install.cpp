/*
 * Turns the process into an engine by running installers in fixed order, with no result checked.
 */
#include "engine/install.h"

#include "core/kernel_flavour.h"
#include "engine/control/zone_events.h"
#include "engine/features/engine_orbits.h"
#include "engine/features/engine_roads.h"
#include "engine/features/engine_winds.h"
#include "engine/features/terrain.h"
#include "engine/hmi/engine_hmi.h"
#include "engine/hmi/engine_viewers.h"
#include "engine/models/engine_member_rules.h"
#include "engine/networks/engine_net_build.h"
#include "install/install.h"

void installEngine() {
  // Comes first so that any installer below asking kernelIsEngine() already gets 1.
  kernelSetEngine(1);
  installDesignKernel();
  installEngineNetBuild();
  installEngineMapHooks();
  installEngineOrbits();
  installEngineRoads();
  installEngineWinds();
  installEngineMemberRules();
  installZoneHooks();
  // Replaces definitions shared by the whole process; a later installViewers() puts the design's
  // back.
  installEngineViewers();
  installEngineHmi();
}
