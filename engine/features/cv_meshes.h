// `Cv_Meshes`: the runtime side of a scenario's mesh manager. One runtime object per mesh,
// made by the generated factories: a `Cv_MshMatl` (A* path planner over a material mesh's
// cells with a move cost function written by the user) or a `Cv_MshProx` / `Cv_MshUser`
// holder. User code asks for paths between positions, straightens and measures them, draws
// them, picks random cells, and creates, renames and deletes meshes while the simulation runs;
// the GUI hears of user meshes made, renamed and deleted through "_MeshData". One simulation
// thread; a planner's lists and the cells' search state are not guarded.
#pragma once

#include <cstdint>

#include "core/array.h"
#include "core/wcoord.h"

class Cv_Entity;
class MeshMgr;
class MeshRep;
class OpenGlLib;
struct TagNode;

// The move cost from one cell to its neighbour for an entity (may be null).
typedef int (*MeshMoveCostFunc)(TagNode* from, TagNode* to, Cv_Entity* entity);

// Update codes of "_MeshData".
enum MeshDataCode { MESH_DATA_CREATED = 26, MESH_DATA_RENAMED = 27, MESH_DATA_DELETED = 29 };

class Cv_MshBase {
 public:
  explicit Cv_MshBase(MeshRep* mesh);
  virtual ~Cv_MshBase();
  Cv_MshBase(const Cv_MshBase&) = delete;
  Cv_MshBase& operator=(const Cv_MshBase&) = delete;

  void* randomCell();
  // The mesh's cell at a position (converted to flat metres first); the nearest cell outside.
  void* cellAtPosition(const WCoord& p);
  // The first cell of that status (2 also matches 4) on a side-neighbour walk from a's cell to
  // b's cell, or null.
  TagNode* firstCellOnSegment(const WCoord& a, const WCoord& b, int status);
  TagNode* firstCellBetween(TagNode* a, TagNode* b, int status);
  // Renames the mesh (made an identifier) and posts "_MeshData" 27.
  void rename(const char* name);
  void clearCellLists();
  void freeCellData();
  void deleteCellData();
  // Takes the mesh out of its manager (which deletes it) and forgets it.
  void release();

  MeshRep* db = nullptr;
};

// One node of a mesh path.
struct PathNode {
  Cv_MshBase* mesh = nullptr;
  TagNode* cell = nullptr;
  WCoord position;
  float angle = 0.0f;
  float leg = 0.0f;
  float remaining = 0.0f;
  int32_t cost = 0;
};

class MeshPath : public Array<PathNode> {
 public:
  MeshPath() : Array<PathNode>("path", 20, 100) { mode = MDELETE; }
  ~MeshPath() { clean(MDELETE); }
};

class Cv_MshMatl : public Cv_MshBase {
 public:
  explicit Cv_MshMatl(MeshRep* mesh);
  ~Cv_MshMatl() override;

  void setMoveCostFunc(MeshMoveCostFunc f) { costFunc = f; }
  // The path from the start cell to the goal cell, or null. A search without a cost function,
  // or whose cost or estimate would not fit the cells' 16-bit words, ends with null and a log
  // line. Every cell's search state is zero afterwards.
  MeshPath* search(Cv_Entity* entity);
  void refreshSize();

  int32_t cols = 0, rows = 0;
  MeshMoveCostFunc costFunc = nullptr;
  TagNode* first = nullptr;
  TagNode* last = nullptr;
  TagNode* start = nullptr;
  TagNode* goal = nullptr;
  MeshPath* lastPath = nullptr;   // not owned
  Array<TagNode> open;
  Array<TagNode> closed;

 private:
  void clearSearch();
  void insertOpen(TagNode* n);
  void raiseOpen(TagNode* n);
  MeshPath* buildPath(Cv_Entity* entity);
};

class Cv_MshProx : public Cv_MshBase {
 public:
  using Cv_MshBase::Cv_MshBase;
};

class Cv_MshUser : public Cv_MshBase {
 public:
  using Cv_MshBase::Cv_MshBase;
};

class Cv_Meshes {
 public:
  Cv_Meshes();
  ~Cv_Meshes();
  Cv_Meshes(const Cv_Meshes&) = delete;
  Cv_Meshes& operator=(const Cv_Meshes&) = delete;

  void build(MeshMgr* manager);
  void activate() {}
  void deactivate();
  void refresh();
  Cv_MshBase* find(int kind, const char* name);
  Cv_MshBase* findByName(const char* name);
  Cv_MshBase* findById(int id);
  MeshPath* findPath(const WCoord& start, const WCoord& goal, Cv_MshMatl*& planner,
                     Cv_Entity* entity);
  void smoothPath(MeshPath* path);
  void measurePath(MeshPath* path);
  void drawPath(MeshPath* path, OpenGlLib* context);
  // Meshes made at run time; null for a cell size of 0 or below or a corner not finite.
  Cv_MshMatl* createMatlMesh(WCoord a, WCoord b, float cellSize);
  Cv_MshProx* createProxMesh(WCoord a, WCoord b, float cellSize);
  Cv_MshUser* createUserMesh(WCoord a, WCoord b, float cellSize);
  int deleteMesh(Cv_MshBase* mesh);

  MeshMgr* mgr = nullptr;
  Array<Cv_MshMatl> materials;
  Array<Cv_MshProx> proximities;
  Array<Cv_MshUser> users;

 private:
  MeshRep* newMesh(const WCoord& a, const WCoord& b, float cellSize, int kind);
};

// Posts "_MeshData" for a mesh with the update code (26 with the corners and cell size).
void postMeshData(MeshRep* mesh, int code);
