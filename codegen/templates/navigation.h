// The navigation family's text: the cases of the mesh and wind factories, the meshes' and the
// roads' cost functions. Slots: @scenario@ and @mesh@ the names, @id@ the design's id.
#pragma once

// A case of a mesh factory: the mesh of the design's id.
constexpr const char kMeshCaseHead[] = R"(   if (mesh_db->id == @id@) {
)";

// A material mesh, with its scenario's cost function.
constexpr const char kMeshMaterial[] = R"(      mesh = new Cv_MshMatl(mesh_db);
      mesh->setMoveCostFunc(@scenario@_@mesh@CostFunc);
)";

constexpr const char kMeshProximity[] = R"(      mesh = new Cv_MshProx(mesh_db);
)";

constexpr const char kMeshUser[] = R"(      mesh = new Cv_MshUser(mesh_db);
)";

constexpr const char kMeshCaseTail[] = R"(      mesh->db->setRuntimeOwner(mesh);
   }
)";

// A case of a wind factory: the zone of the design's id.
constexpr const char kWindArea[] = R"(   if (wind_db->id == @id@) {
      wind = new Cv_WindArea(@id@, wind_db);
   }
)";

constexpr const char kWindTube[] = R"(   if (wind_db->id == @id@) {
      wind = new Cv_WindTube(@id@, wind_db);
   }
)";

// A mesh's cost function, declared (header) and its body's head (code file); the body is
// the user's cost code.
constexpr const char kMeshCostExtern[] = R"(extern int @scenario@_@mesh@CostFunc(TagNode*, TagNode*, Cv_Entity*);
)";

constexpr const char kMeshCostHead[] = R"(
//==================================
int @scenario@_@mesh@CostFunc(TagNode* f, TagNode* t, Cv_Entity* ent)
{
  (void) f; (void) t; (void) ent; 
)";

constexpr const char kMeshCostTail[] = R"(
}

)";

// The scenario's road cost function, the same way.
constexpr const char kRoadCostExtern[] = R"(extern void @scenario@_RoadCostFunc(RoadData*, RdNavType);
)";

constexpr const char kRoadCostHead[] = R"(
//==================================
void @scenario@_RoadCostFunc(RoadData* n, RdNavType mode)
{
)";

constexpr const char kRoadCostTail[] = R"(
} 

)";
