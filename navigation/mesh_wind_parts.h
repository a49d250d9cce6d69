// The scenario members for meshes and winds (database/scn_parts.h): a MeshMgr and a WindMgr
// per scenario. This library registers their makers when it is loaded; install and uninstall
// do the same explicitly (tests that want scenarios without them).
#pragma once

class MeshMgr;
class WindMgr;
class ScnRep;

void installMeshesAndWinds();
void uninstallMeshesAndWinds();
// The scenario's managers, or null when it has none.
MeshMgr* scenarioMeshes(ScnRep* scenario);
WindMgr* scenarioWinds(ScnRep* scenario);
