// The road manager as the scenario manager of the database (db_parts.h): installRoads
// registers it, once at start before the first scenario is built, so that every scenario
// owns a RoadMgr that is saved to and loaded from "<database folder>/<scenario>.rds", copied,
// relinked, drawn, searched and written into the runtime export and template files with it.
#pragma once

class RoadMgr;
class ScnRep;
class ScnManager;

void installRoads();
// A scenario manager around the given road manager, which it owns (for the makers of other
// road managers, such as the engine's).
ScnManager* roadPartOf(RoadMgr* manager);
// Back to the stand-in (scenarios built afterwards keep no roads).
void uninstallRoads();

// The road manager of a scenario whose manager is this library's, else null.
RoadMgr* scenarioRoads(ScnRep* scenario);
RoadMgr* managerRoads(ScnManager* manager);
