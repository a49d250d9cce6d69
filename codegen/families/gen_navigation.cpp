// The navigation family.
#include "codegen/families/gen_navigation.h"

#include <string>
#include <vector>

#include "codegen/driver/gen_families.h"
#include "codegen/text/gen_out.h"
#include "database/database.h"
#include "database/scenario.h"
#include "navigation/mesh_grid.h"
#include "navigation/mesh_mgr.h"
#include "navigation/mesh_wind_parts.h"
#include "navigation/road_mgr.h"
#include "navigation/road_part.h"
#include "navigation/wind_mgr.h"
#include "navigation/wind_zone.h"

namespace {

const char* safe(const char* text) { return text ? text : ""; }

// The meshes of one kind list (MESH_MATERIAL, MESH_PROXIMITY, MESH_USER), or all three in
// list order for kind 0.
std::vector<MeshRep*> meshes(ScnRep* s, int kind) {
  std::vector<MeshRep*> out;
  MeshMgr* mgr = scenarioMeshes(s);
  if (!mgr) return out;
  for (Array<MeshRep>* list : {&mgr->materialMeshes, &mgr->proxMeshes, &mgr->userMeshes}) {
    const int listKind = list == &mgr->materialMeshes ? MESH_MATERIAL
                         : list == &mgr->proxMeshes   ? MESH_PROXIMITY
                                                      : MESH_USER;
    if (kind && kind != listKind) continue;
    for (int i = 0; i < list->nbElem(); i++)
      if (list->get(i)) out.push_back(list->get(i));
  }
  return out;
}

std::string costText(CodeItem& item, const char* fallback) {
  return item.text && *item.text ? item.text : safe(fallback);
}

void meshCase(ScnRep* s, MeshRep* m, FILE* f, int code) {
  genPrint(f, "   if (mesh_db->id == %d) {\n", m->id);
  if (code == 43) {
    genPut(f, "      mesh = new Cv_MshMatl(mesh_db);\n");
    genPrint(f, "      mesh->setMoveCostFunc(%s_%sCostFunc);\n", safe(s->name), safe(m->name));
  } else {
    genPut(f, code == 44 ? "      mesh = new Cv_MshProx(mesh_db);\n" : "      mesh = new Cv_MshUser(mesh_db);\n");
  }
  genPut(f, "      mesh->db->setRuntimeOwner(mesh);\n   }\n");
}

void windCases(ScnRep* s, FILE* f, int code) {
  WindMgr* mgr = scenarioWinds(s);
  if (!mgr) return;
  auto zone = [&](int id) {
    genPrint(f, "   if (wind_db->id == %d) {\n", id);
    genPrint(f, code == 106 ? "      wind = new Cv_WindArea(%d, wind_db);\n" : "      wind = new Cv_WindTube(%d, wind_db);\n", id);
    genPut(f, "   }\n");
  };
  for (int i = 0; i < mgr->areas.nbElem(); i++)
    if (mgr->areas.get(i)) zone(mgr->areas.get(i)->id);
  for (int i = 0; i < mgr->tubes.nbElem(); i++)
    if (mgr->tubes.get(i)) zone(mgr->tubes.get(i)->id);
}

void navigationEmit(Database& db, FILE* f, int section) {
  for (int i = 0; i < db.scenarios.nbElem(); i++) {
    ScnRep* s = db.scenarios.get(i);
    switch (section) {
      case 43: for (MeshRep* m : meshes(s, MESH_MATERIAL)) meshCase(s, m, f, 43); break;
      case 44: for (MeshRep* m : meshes(s, MESH_PROXIMITY)) meshCase(s, m, f, 44); break;
      case 116: for (MeshRep* m : meshes(s, MESH_USER)) meshCase(s, m, f, 116); break;
      case 106: case 107: windCases(s, f, section); break;
      default: break;   // flight plans and orbits (code 2) are not generated
    }
  }
}

// The cost functions' names and bodies.
void navigationNames(Database& db, std::vector<GenName>& names, std::vector<GenCode>& codes) {
  for (int i = 0; i < db.scenarios.nbElem(); i++) {
    ScnRep* s = db.scenarios.get(i);
    for (MeshRep* m : meshes(s, 0)) {
      names.push_back({"Mesh", safe(m->name), m->id, std::string(safe(s->name)) + "_" + safe(m->name) + "CostFunc"});
      if (m->costCode.text && *m->costCode.text) codes.push_back({"Mesh", safe(m->name), m->id, m->costCode.text});
    }
    if (RoadMgr* roads = scenarioRoads(s))
      if (roads->costCode.text && *roads->costCode.text)
        codes.push_back({"Roads", safe(s->name), s->id, roads->costCode.text});
  }
}

}  // namespace

void genScenarioNavigation(ScnRep* s, FILE* f, int code) {
  if (!s || (code != 0 && code != 3)) return;
  const char* S = safe(s->name);
  for (MeshRep* m : meshes(s, 0)) {
    if (code == 0) {
      genPrint(f, "extern int %s_%sCostFunc(TagNode*, TagNode*, Cv_Entity*);\n", S, safe(m->name));
    } else {
      genPrint(f, "\n//==================================\nint %s_%sCostFunc(TagNode* f, TagNode* t, Cv_Entity* ent)\n{\n"
                  "  (void) f; (void) t; (void) ent; \n", S, safe(m->name));
      genPut(f, costText(m->costCode, MeshRep::defaultCostCode()));
      genPut(f, "\n}\n\n");
    }
  }
  RoadMgr* roads = scenarioRoads(s);
  if (code == 0) {
    genPrint(f, "extern void %s_RoadCostFunc(RoadData*, RdNavType);\n", S);
  } else {
    genPrint(f, "\n//==================================\nvoid %s_RoadCostFunc(RoadData* n, RdNavType mode)\n{\n", S);
    genPut(f, roads ? costText(roads->costCode, RoadMgr::defaultCostCode()) : std::string(RoadMgr::defaultCostCode()));
    genPut(f, "\n} \n\n");
  }
}

void registerNavigationFamily() { registerFamily(GF_Navigation, navigationEmit, navigationNames); }
