// The scenario members for meshes and winds (database/scn_parts.h): a MeshMgr and a WindMgr
// per scenario. The composition root (installDesignKernel(), install/install.h) registers their
// makers; uninstall takes them away again (tests that want scenarios without them).
#pragma once

class MeshMgr;
class WindMgr;
class ScnPart;
class ScnRep;

void installMeshesAndWinds();
void uninstallMeshesAndWinds();
// A scenario's wind member around the given manager, which it owns (for the makers of other
// wind managers, such as the engine's).
ScnPart* windPartOf(ScnRep* scenario, WindMgr* manager);
// The scenario's managers, or null when it has none.
MeshMgr* scenarioMeshes(ScnRep* scenario);
WindMgr* scenarioWinds(ScnRep* scenario);
