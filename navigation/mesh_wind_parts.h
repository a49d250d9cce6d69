// The scenario members for meshes and winds (database/scn_parts.h): a MeshMgr and a WindMgr
// per scenario. The composition root (installDesignKernel(), install/install.h) registers their
// makers; uninstall takes them away again (tests that want scenarios without them).
#pragma once

class MeshMgr;
class WindMgr;
class ScnRep;

void installMeshesAndWinds();
void uninstallMeshesAndWinds();
// The scenario's managers, or null when it has none.
MeshMgr* scenarioMeshes(ScnRep* scenario);
WindMgr* scenarioWinds(ScnRep* scenario);
