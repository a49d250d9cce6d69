// The navigation family.
#include "codegen/families/gen_navigation.h"
#include "codegen/driver/gen_context.h"

#include <string>
#include <vector>

#include "codegen/driver/gen_families.h"
#include "codegen/driver/gen_section.h"
#include "codegen/templates/navigation.h"
#include "codegen/text/gen_out.h"
#include "codegen/text/gen_template.h"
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

// Writes the navigation code of the scenarios: factory cases for meshes and wind zones, and the
// cost functions of meshes and roads. The factory sections come through navigationEmit, which
// walks every scenario for one section per call, while genScenarioNavigation writes one scenario's
// externs or bodies. Both get their meshes from meshes(), so they share its order and its skipping
// of null entries. navigationNames reports the generated names and the user's own cost code
// without writing to a file.
const char* safe(const char* text) { return text ? text : ""; }

// The meshes of one kind list (MESH_MATERIAL, MESH_PROXIMITY, MESH_USER), or all three in
// list order for kind 0.
std::vector<MeshRep*> meshes(ScnRep* s, int kind) {
  // Stays empty when the scenario has no mesh manager, so callers can loop over the result without
  // a test.
  std::vector<MeshRep*> out;
  MeshMgr* mgr = scenarioMeshes(s);
  if (!mgr) return out;
  for (Array<MeshRep>* list : {&mgr->materialMeshes, &mgr->proxMeshes, &mgr->userMeshes}) {
    // A list's kind comes from its address, as the lists are told apart only by which member of
    // the manager they are.
    const int listKind = list == &mgr->materialMeshes ? MESH_MATERIAL
                         : list == &mgr->proxMeshes   ? MESH_PROXIMITY
                                                      : MESH_USER;
    if (kind && kind != listKind) continue;
    for (int i = 0; i < list->nbElem(); i++)
      if (list->get(i)) out.push_back(list->get(i));
  }
  return out;
}

// Null and empty user code both count as "not written" and give the default text; a null default
// gives an empty string.
std::string costText(CodeItem& item, const char* fallback) {
  return item.text && *item.text ? item.text : safe(fallback);
}

void meshCase(ScnRep* s, MeshRep* m, FILE* f, GenSection code) {
  // Head and tail enclose the section's own text, and the mesh id in the head is what tells the
  // cases apart.
  genEmit(f, kMeshCaseHead, {{"id", m->id}});
  switch (code) {
    case GenSection::MaterialMeshFactory:
      genEmit(f, kMeshMaterial, {{"scenario", safe(s->name)}, {"mesh", safe(m->name)}});
      break;
    case GenSection::ProximityMeshFactory:
      genEmit(f, kMeshProximity);
      break;
    default:
      genEmit(f, kMeshUser);
      break;
  }
  genEmit(f, kMeshCaseTail);
}

void windCases(ScnRep* s, FILE* f, GenSection code) {
  WindMgr* mgr = scenarioWinds(s);
  if (!mgr) return;
  // The section chooses only the template: areas and tubes are both walked for either wind
  // section, areas first.
  const char* zone = code == GenSection::WindAreaFactory ? kWindArea : kWindTube;
  for (int i = 0; i < mgr->areas.nbElem(); i++)
    if (mgr->areas.get(i)) genEmit(f, zone, {{"id", mgr->areas.get(i)->id}});
  for (int i = 0; i < mgr->tubes.nbElem(); i++)
    if (mgr->tubes.get(i)) genEmit(f, zone, {{"id", mgr->tubes.get(i)->id}});
}

void navigationEmit(GenContext& g, FILE* f, GenSection code) {
  Database& db = *g.db;
  for (int i = 0; i < db.scenarios.nbElem(); i++) {
    ScnRep* s = db.scenarios.get(i);
    switch (code) {
      case GenSection::MaterialMeshFactory:
        for (MeshRep* m : meshes(s, MESH_MATERIAL)) meshCase(s, m, f, code);
        break;
      case GenSection::ProximityMeshFactory:
        for (MeshRep* m : meshes(s, MESH_PROXIMITY)) meshCase(s, m, f, code);
        break;
      case GenSection::UserMeshFactory:
        for (MeshRep* m : meshes(s, MESH_USER)) meshCase(s, m, f, code);
        break;
      case GenSection::WindAreaFactory:
      case GenSection::WindTubeFactory:
        windCases(s, f, code);
        break;
      default:
        break;   // flight plans and orbits (Tables) are not generated
    }
  }
}

// The cost functions' names and bodies.
void navigationNames(Database& db, std::vector<GenName>& names, std::vector<GenCode>& codes) {
  for (int i = 0; i < db.scenarios.nbElem(); i++) {
    ScnRep* s = db.scenarios.get(i);
    for (MeshRep* m : meshes(s, 0)) {
      // A scenario "S1" with a mesh "M2" gives the name "S1_M2CostFunc"; null names become empty,
      // leaving "_CostFunc".
      names.push_back({"Mesh", safe(m->name), m->id, std::string(safe(s->name)) + "_" + safe(m->name) + "CostFunc"});
      // Only code held by the mesh is listed; a mesh that falls back on the default body has a
      // name entry but no code entry.
      if (m->costCode.text && *m->costCode.text) codes.push_back({"Mesh", safe(m->name), m->id, m->costCode.text});
    }
    // Road code is listed under the scenario's name and id.
    if (RoadMgr* roads = scenarioRoads(s))
      if (roads->costCode.text && *roads->costCode.text)
        codes.push_back({"Roads", safe(s->name), s->id, roads->costCode.text});
  }
}

}  // namespace

void genScenarioNavigation(ScnRep* s, FILE* f, GenSection code) {
  if (!s || (code != GenSection::Includes && code != GenSection::Bodies)) return;
  const bool declare = code == GenSection::Includes;
  const char* S = safe(s->name);
  // Externs and bodies come from the same loop with the same slots, so every mesh declared in
  // Includes gets its function in Bodies.
  for (MeshRep* m : meshes(s, 0)) {
    const GenSlots names = {{"scenario", S}, {"mesh", safe(m->name)}};
    if (declare) {
      genEmit(f, kMeshCostExtern, names);
    } else {
      genEmit(f, kMeshCostHead, names);
      genPut(f, costText(m->costCode, MeshRep::defaultCostCode()));
      genEmit(f, kMeshCostTail);
    }
  }
  RoadMgr* roads = scenarioRoads(s);
  if (declare) {
    genEmit(f, kRoadCostExtern, {{"scenario", S}});
  } else {
    genEmit(f, kRoadCostHead, {{"scenario", S}});
    // The road function is written even for a scenario without a road manager, because its extern
    // above is written unconditionally too.
    genPut(f, roads ? costText(roads->costCode, RoadMgr::defaultCostCode()) : std::string(RoadMgr::defaultCostCode()));
    genEmit(f, kRoadCostTail);
  }
}

// The last slot, where the OSG family puts its check, is null: this family has no texts to refuse.
const GenFamilyEntry kNavigationFamily = {GF_Navigation, navigationEmit, navigationNames, nullptr};
