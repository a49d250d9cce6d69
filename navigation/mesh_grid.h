// MeshRep (type 59, "Mesh"): a regular grid of nodes laid over a rectangular box of the map,
// of one of three kinds: 1 material (TagNode: status and weight, the grid the engine's path
// search walks), 2 proximity (ProxNode) and 4 user (UserNode). The box is kept in flat map
// metres (topLeft north-west, bottomRight south-east, x east, y north). Nodes are stored by
// column (one block of `rows` nodes per column) and linked to their eight neighbours; every
// whole-grid walk follows the links in serpentine order. A mesh belongs to the MeshMgr of a
// scenario (navigation/mesh_mgr.h).
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>

#include "core/array.h"
#include "core/wcoord.h"
#include "dbobj/base.h"
#include "dbobj/code_item.h"

class MeshMgr;
class MeshRep;
class TerrainRep;

constexpr int MESH_TYPE = 59;
enum MeshKind { MESH_MATERIAL = 1, MESH_PROXIMITY = 2, MESH_USER = 4 };
// Node status of material grids.
enum MeshStatus {
  MS_UNSET = 0, MS_FREE = 1, MS_NEAR = 2, MS_KEPT = 3, MS_BLOCKED = 4
};
// Largest grid this build allocates (columns times rows); a larger one is refused.
constexpr long MESH_MAX_NODES = 16L * 1024 * 1024;

// The head that every node kind begins with. A missing neighbour is null.
template <class N>
struct MeshNodeHead {
  N* up;         // (j, i-1), north
  N* left;       // (j-1, i), west
  N* right;      // (j+1, i), east
  N* down;       // (j, i+1), south
  N* upLeft;
  N* downLeft;
  N* downRight;
  N* upRight;
  MeshRep* mesh;
  double x, y;   // centre, flat metres
};

// Node of a material mesh (plain record: fresh grids are zero-filled).
struct TagNode : MeshNodeHead<TagNode> {
  TagNode* parent;
  int16_t f, g, h, flags;  // path-search words of the engine
  int32_t status;
  int16_t reserved;
  int16_t weight;

  int getWeight() const { return weight; }
  // The values a scratch node starts with: links and search words 0, status 1, weight 10.
  void setScratch();
  void copyValuesTo(TagNode* other) const;
  void writeLine(FILE* f) const;
};

// Node of a proximity mesh: runtime pointer and a list filled by the engine (owned).
struct ProxNode : MeshNodeHead<ProxNode> {
  void* runtime;
  Array<char>* list;   // entries kept, never freed by the grid
};

// Node of a user mesh: a user pointer filled at run time.
struct UserNode : MeshNodeHead<UserNode> {
  void* user;
};

// A grid of one node kind: `cols` column blocks of `rows` nodes.
template <class N>
struct MeshGrid {
  int cols = 0, rows = 0;
  N** columns = nullptr;

  // 1 allocated zero-filled; 0 when the memory cannot be had (the grid stays empty).
  int allocate(int c, int r);
  void release();
  N* at(int c, int r) const { return &columns[c][r]; }
};

class MeshRep : public Base {
 public:
  // Both corners by value, converted to flat metres; the extent measured on the way (along
  // the sphere for latitude/longitude corners). No grid is built.
  MeshRep(const WCoord& topLeft, const WCoord& bottomRight, MeshMgr* mgr);
  MeshRep(MeshRep& other);
  ~MeshRep() override;

  // --- Base ---------------------------------------------------------------------------------
  void clear() override;
  int write(FILE* f) override;
  // 0 when the record is cut short or its grid is too large. A record naming a kind other
  // than 1, 2 or 4, a cell size of 0 or below or a corner that is not finite is read to its
  // end and leaves the mesh without a grid. Each case writes a diagnostic line.
  int read(FILE* f, int version) override;
  int rename(const char* name, int check) override;
  void moveBy(int dx, int dy) override { (void)dx; (void)dy; }
  void moveTo(int x, int y) override { (void)x; (void)y; }
  int isInside(int x1, int y1, int x2, int y2) override;
  Base* pick(int x, int y, int type) override;
  Base* duplicate() override;
  void getPos(int spot, int out[2]) override { (void)spot; (void)out; }
  const char* getCode() override { return nullptr; }

  void copyFrom(MeshRep& other);
  // The grid of the mesh's kind with its links and centres; with screen points also the cut
  // diagonals and the screen handles. 1 built; 0 when the kind is not 1, 2 or 4, the cell
  // size is not positive, or the grid cannot be had (no grid then).
  int build(int withScreen);
  bool hasGrid() const { return firstNode() != nullptr; }
  void* firstNode() const;
  void* lastNode() const;
  TagNode* firstTag() const { return tags.columns ? tags.at(0, 0) : nullptr; }
  TagNode* lastTag() const {
    return tags.columns ? tags.at(tags.cols - 1, tags.rows - 1) : nullptr;
  }

  void* getCell(int col, int row, int bounded) const;
  void* cellAt(double x, double y, int exact) const;
  void* cellAtCoord(const WCoord& c, int exact) const;
  TagNode* tagAt(double x, double y, int exact) const {
    return kind == MESH_MATERIAL ? static_cast<TagNode*>(cellAt(x, y, exact)) : nullptr;
  }
  TagNode* setStatusAt(const WCoord& c, int status);
  static TagNode* neighbourToward(TagNode* node, double heading);
  // The greedy walk of a material grid from the node of one position (any ctype; the nearest
  // node outside the grid) toward the node of another: each step takes, among up, right, down
  // and left in that order, a neighbour nearer to the target node than the current one whose
  // centre lies nearest to the segment between the two positions. Every node stepped on (not
  // the first) is shown to visit until it answers true: that node is the answer. Null when
  // the walk reaches the target or gets stuck first, and without a material grid.
  TagNode* lineWalk(const WCoord& from, const WCoord& to,
                    const std::function<bool(TagNode*)>& visit) const;

  void resetStatus(int status);
  void resetWeights();
  void computeWeights();
  static double neighbourhoodCost(const TagNode* node, int depth, double factor);
  void applyProximity(int spread);
  void spreadProximity(TagNode* node, double distance);
  void markSteep();
  void cutDiagonals();
  void clearRunData(int mode);

  // Screen-offset move of both corners (world units), then the screen handles again.
  void moveByWorld(double dx, double dy);
  void updateScreen();
  int searchReplace(const char* pattern, const char* text, int replace, int ignored,
                    Array<BaseItem>* list);
  int saveShared(const char* name);
  int loadShared(const char* name);
  void makeUniqueName();
  static const char* defaultCostCode();

  // The scenario's map area while this build's map areas are installed, else null.
  TerrainRep* mapArea() const;

  // The engine's runtime object of the mesh (set by its factories), else null.
  void setRuntimeOwner(void* owner) { runtimeOwner = owner; }

  MeshMgr* mgr = nullptr;
  void* runtimeOwner = nullptr;
  float handles[8][2] = {};
  WCoord topLeft, bottomRight;
  int32_t kind = MESH_MATERIAL;
  float cellSize = 1.0f;
  CodeItem costCode;
  CodeItem auxCode;
  int32_t option1 = 0, option2 = 0, option3 = 1;
  int32_t weightsDone = 0;
  float proxDistance = 1.0f;
  float maxStep = 5.0f;
  int32_t cols = 0, rows = 0;
  float width = 0.0f, height = 0.0f;
  MeshGrid<TagNode> tags;
  MeshGrid<ProxNode> proxs;
  MeshGrid<UserNode> users;

 private:
  void freeGrids();
  bool destroying = false;
};

// Serpentine walk from the first node: east along `right`, `down`, west along `left`,
// `down`, ... until `down` is null.
template <class N, class F>
void meshWalk(N* first, F f) {
  N* n = first;
  bool east = true;
  while (n) {
    N* row = n;
    for (;;) {
      f(row);
      N* next = east ? row->right : row->left;
      if (!next) break;
      row = next;
    }
    n = row->down;
    east = !east;
  }
}
