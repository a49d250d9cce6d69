// The mesh grid: construction, building, lookups, status and weights, steep terrain, screen
// handles and picking. The mesh record and the shared mesh file are in mesh_files.cpp.
#include "navigation/mesh_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unordered_set>
#include <vector>

#include "core/headings.h"
#include "core/temp_strings.h"
#include "core/type_codes.h"
#include "database/db_parts.h"
#include "database/scenario.h"
#include "dbobj/services.h"
#include "maps/map_area_seam.h"
#include "maps/terrain_rep.h"
#include "navigation/mesh_mgr.h"
#include "navigation/mesh_wind_util.h"

// --- nodes and grids --------------------------------------------------------------------------

void TagNode::setScratch() {
  // Clears the neighbour, parent and mesh pointers too, so a scratch node belongs to no grid. This
  // works only while TagNode stays a plain record. Weight 10 is the same default that
  // resetWeights() uses.
  std::memset(static_cast<void*>(this), 0, sizeof *this);
  status = MS_FREE;
  weight = 10;
}

// The links are left out on purpose: they point into the node's own grid, and copying them would
// tie the other grid to this one.
void TagNode::copyValuesTo(TagNode* other) const {
  other->status = status;
  other->weight = weight;
  other->x = x;
  other->y = y;
}

// MeshRep::read() takes the two numbers back in this order, status and then weight, from version
// 161 on.
void TagNode::writeLine(FILE* f) const { fprintf(f, "%d\t%d\n", status, weight); }

template <class N>
int MeshGrid<N>::allocate(int c, int r) {
  // An earlier grid goes first, so the method can be called again on a filled grid. On failure the
  // grid is left empty, with columns null and both counts 0.
  release();
  if (c <= 0 || r <= 0) return 0;
  columns = new (std::nothrow) N*[c]();
  if (!columns) return 0;
  // The counts are set before the columns are allocated because release() loops over cols. The
  // pointer array starts out all null, so if column 3 fails, release() deletes columns 0 to 2 and
  // passes over the null rest.
  cols = c;
  rows = r;
  for (int j = 0; j < c; j++) {
    // Plain records, value-initialised: every field zero.
    columns[j] = new (std::nothrow) N[r]();
    if (!columns[j]) {
      release();
      return 0;
    }
  }
  return 1;
}

// Leaves the grid in its empty state, so a second call does nothing. It deletes only the node
// arrays; whatever the nodes point to must be freed before, as freeGrids() does for the proximity
// lists.
template <class N>
void MeshGrid<N>::release() {
  if (columns)
    for (int j = 0; j < cols; j++) delete[] columns[j];
  delete[] columns;
  columns = nullptr;
  cols = rows = 0;
}

// The member templates are defined in this source file, so other files can link only against the
// node types instantiated here. A new node type needs its own line.
template struct MeshGrid<TagNode>;
template struct MeshGrid<ProxNode>;
template struct MeshGrid<UserNode>;

namespace {

// Row 0 is the north edge and column 0 the west edge, so up means row i - 1 and left means column
// j - 1. Links that would leave the grid are null.
template <class N>
void linkGrid(MeshGrid<N>& g, MeshRep* mesh) {
  for (int i = 0; i < g.rows; i++)
    for (int j = 0; j < g.cols; j++) {
      N* n = g.at(j, i);
      n->mesh = mesh;
      n->up = i > 0 ? g.at(j, i - 1) : nullptr;
      n->down = i + 1 < g.rows ? g.at(j, i + 1) : nullptr;
      n->left = j > 0 ? g.at(j - 1, i) : nullptr;
      n->right = j + 1 < g.cols ? g.at(j + 1, i) : nullptr;
    }
  // Needs a pass of its own: a diagonal is reached through a neighbour's straight links, and in
  // the first pass the nodes below and to the right have none yet. On the west column up->left is
  // null, which makes upLeft null without a further test.
  for (int i = 0; i < g.rows; i++)
    for (int j = 0; j < g.cols; j++) {
      N* n = g.at(j, i);
      n->upLeft = n->up ? n->up->left : nullptr;
      n->downLeft = n->left ? n->left->down : nullptr;
      n->downRight = n->down ? n->down->right : nullptr;
      n->upRight = n->right ? n->right->up : nullptr;
    }
}

// Centres lie half a pitch inside the box, and y falls as the row number grows. With a top-left
// corner at (100, 500) and a pitch of 10, column 2 of row 1 is centred at (125, 485).
template <class N>
void placeCentres(MeshGrid<N>& g, const WCoord& tl, float pitchX, float pitchY) {
  for (int i = 0; i < g.rows; i++)
    for (int j = 0; j < g.cols; j++) {
      N* n = g.at(j, i);
      n->x = tl.x + j * pitchX + pitchX / 2;
      n->y = tl.y - (i * pitchY + pitchY / 2);
    }
}

template <class N>
N* gridCell(const MeshGrid<N>& g, long c, long r) {
  // The bounds are checked on the long values, before the cast to int could fold a large index
  // back into the grid. An empty grid gives null as well.
  if (!g.columns || c < 0 || r < 0 || c >= g.cols || r >= g.rows) return nullptr;
  return g.at((int)c, (int)r);
}

// The node nearest to a point outside the box, found along the border.
template <class N>
N* nearestBorder(const MeshRep* m, const MeshGrid<N>& g, double x, double y) {
  // The comparisons below use the centres of the two corner nodes and not the box itself. In a
  // grid of one node, first and last are the same and each walk ends where it starts.
  N* first = gridCell(g, 0, 0);
  N* last = gridCell(g, g.cols - 1, g.rows - 1);
  if (!first) return nullptr;
  if (x < first->x) {
    // West of the grid: the walk goes down the first column while the next centre still lies north
    // of y. Level with the first centre or north of it, the north-west node is the answer.
    if (y < first->y) {
      N* n = first;
      while (n->down && n->down->y > y) n = n->down;
      return n;
    }
    return first;
  }
  if (x > last->x) {
    // East of the grid this is mirrored: up the last column from the south-east node, while the
    // next centre still lies south of y.
    if (y > last->y) {
      N* n = last;
      while (n->up && n->up->y < y) n = n->up;
      return n;
    }
    return last;
  }
  // North of the first row the walk goes east from the north-west node; south of the last row,
  // below, it goes west from the south-east node.
  if (y > first->y) {
    N* n = first;
    while (n->right && x > n->right->x) n = n->right;
    return n;
  }
  if (y < last->y) {
    N* n = last;
    while (n->left && x < n->left->x) n = n->left;
    return n;
  }
  // Inside after all (between the centres and the border): the node under the point.
  return static_cast<N*>(m->cellAt(x, y, 1));
}

template <class N>
N* cellIn(const MeshRep* m, const MeshGrid<N>& g, double x, double y, int exact) {
  if (!g.columns) return nullptr;
  const WCoord& tl = m->topLeft;
  const WCoord& br = m->bottomRight;
  // The borders count as inside. Outside them, a nonzero exact gives null, and 0 gives a node on
  // the border of the grid.
  if (tl.x <= x && x <= br.x && br.y <= y && y <= tl.y) {
    // The pitch comes from the corners and the node counts, as in build(), and not from cellSize:
    // the counts were rounded, so the two can differ.
    const float pitchX = (float)(std::fabs(br.x - tl.x) / g.cols);
    const float pitchY = (float)(std::fabs(br.y - tl.y) / g.rows);
    // A box without width or height would divide by zero below; its first node stands for all of
    // it.
    if (!(pitchX > 0) || !(pitchY > 0)) return gridCell(g, 0, 0);
    // A position on the east or south border rounds one past the grid: it belongs to the
    // last column or row.
    const long c = std::min<long>(roundHalfUpLong((x - tl.x + pitchX / 2) / pitchX - 1), g.cols - 1);
    // The result is the number of whole pitches south of the top edge. With a pitch of 10, an
    // offset of 3 gives -0.2 and row 0, and an offset of 10 gives 0.5 and row 1. On the south
    // border of 10 rows, an offset of 100 gives 9.5, which rounds to 10 and is cut back to 9.
    const long r = std::min<long>(roundHalfUpLong((tl.y - y + pitchY / 2) / pitchY - 1), g.rows - 1);
    return gridCell(g, c, r);
  }
  if (exact) return nullptr;
  return nearestBorder(m, g, x, y);
}

}  // namespace

// --- construction -----------------------------------------------------------------------------

MeshRep::MeshRep(const WCoord& tl, const WCoord& br, MeshMgr* owner)
    : Base(MESH_TYPE, "Mesh"), mgr(owner), topLeft(tl), bottomRight(br) {
  // Geographic corners are measured here as distances along the two sides that meet at the
  // top-left corner. This has to come before the conversion, after which the members hold flat
  // coordinates.
  if (tl.ctype == WC_LLA) {
    WCoord a(tl.x, tl.y, 0, WC_LLA);
    width = (float)a.distanceTo(WCoord(tl.x, br.y, 0, WC_LLA));
    height = (float)a.distanceTo(WCoord(br.x, tl.y, 0, WC_LLA));
  }
  topLeft.convertToXYZ();
  bottomRight.convertToXYZ();
  // Tests the argument, since the member topLeft has just been converted and no longer tells which
  // kind of corner came in.
  if (tl.ctype != WC_LLA) {
    width = (float)std::fabs(bottomRight.x - topLeft.x);
    height = (float)std::fabs(bottomRight.y - topLeft.y);
  }
  // The longer side gets 20 cells: a box of 400 by 100 has cells of 20 and so 20 by 5 nodes. No
  // grid is built here; that waits for build().
  cellSize = std::max(width, height) / 20;
  // Written as a negation so that a size that is not a number also becomes 1, as does the 0 of an
  // empty box.
  if (!(cellSize >= 1)) cellSize = 1;
  if (id == -1) newId();
  // Without a manager there is nothing to be unique in, so a mesh such as the scratch one in
  // loadShared() keeps its first name.
  if (mgr) makeUniqueName();
}

MeshRep::MeshRep(MeshRep& other) : Base(MESH_TYPE, other.name) { copyFrom(other); }

MeshRep::~MeshRep() {
  // Makes any later call of clear() return at once; the grids are freed right here instead.
  destroying = true;
  freeGrids();
}

Base* MeshRep::duplicate() { return new MeshRep(*this); }

// Each proximity node owns its list, which must go before the node arrays, as release() knows
// nothing of it. The user pointers are not freed here: only clearRunData() is told by its mode how
// they were allocated.
void MeshRep::freeGrids() {
  if (proxs.columns)
    for (int j = 0; j < proxs.cols; j++)
      for (int i = 0; i < proxs.rows; i++) {
        ProxNode* n = proxs.at(j, i);
        if (n->list) {
          n->list->clear();
          delete n->list;
          n->list = nullptr;
        }
      }
  tags.release();
  proxs.release();
  users.release();
}

void MeshRep::clear() {
  if (destroying) return;
  freeGrids();
  Base::clear();
}

// The type behind the pointer follows from kind, so a caller must cast to the node type of that
// kind. Null means there is no grid.
void* MeshRep::firstNode() const {
  switch (kind) {
    case MESH_MATERIAL: return tags.columns ? tags.at(0, 0) : nullptr;
    case MESH_PROXIMITY: return proxs.columns ? proxs.at(0, 0) : nullptr;
    case MESH_USER: return users.columns ? users.at(0, 0) : nullptr;
  }
  return nullptr;
}

void* MeshRep::lastNode() const {
  switch (kind) {
    case MESH_MATERIAL: return tags.columns ? tags.at(tags.cols - 1, tags.rows - 1) : nullptr;
    case MESH_PROXIMITY:
      return proxs.columns ? proxs.at(proxs.cols - 1, proxs.rows - 1) : nullptr;
    case MESH_USER: return users.columns ? users.at(users.cols - 1, users.rows - 1) : nullptr;
  }
  return nullptr;
}

// Fields are copied before the grid because build() works from kind, cellSize, width, height and
// both corners. The nodes themselves are made anew, since their links must stay within one grid.
void MeshRep::copyFrom(MeshRep& o) {
  if (&o == this) return;
  freeGrids();
  o.copyItem(this);
  Base::assign(&o);
  o.description.copyTo(&description);
  topLeft = o.topLeft;
  bottomRight = o.bottomRight;
  kind = o.kind;
  cellSize = o.cellSize;
  o.costCode.copyTo(&costCode);
  o.auxCode.copyTo(&auxCode);
  option1 = o.option1;
  option2 = o.option2;
  option3 = o.option3;
  weightsDone = o.weightsDone;
  proxDistance = o.proxDistance;
  maxStep = o.maxStep;
  width = o.width;
  height = o.height;
  std::memcpy(handles, o.handles, sizeof handles);
  // The copy is a separate object without id or manager. Both are set after the base copies, so
  // that nothing carried over from the source remains in them.
  id = -1;
  mgr = nullptr;
  // A source without a grid gives a copy without one. The argument 0 leaves out the screen update,
  // as the handles were copied above.
  if (!o.hasGrid() || !build(0)) return;
  // Both grids were built from the same extent and cell size: the same shape.
  switch (kind) {
    case MESH_MATERIAL: {
      // Node for node (both grids have the same shape): status, weight and centre.
      for (int j = 0; j < tags.cols && j < o.tags.cols; j++)
        for (int i = 0; i < tags.rows && i < o.tags.rows; i++)
          o.tags.at(j, i)->copyValuesTo(tags.at(j, i));
      break;
    }
    default:
      // Proximity and user nodes start without runtime data (fresh grids are zero).
      break;
  }
  // The new grid was linked with all its diagonals and copyValuesTo() brings over statuses only,
  // so the cuts around blocked nodes have to be made again.
  cutDiagonals();
}

// --- building ---------------------------------------------------------------------------------

int MeshRep::build(int withScreen) {
  // The old grid goes before any check, so a failed build leaves the mesh with no grid and with
  // cols and rows 0. Pointers to earlier nodes are invalid after this call, whatever it returns.
  freeGrids();
  cols = rows = 0;
  if (kind != MESH_MATERIAL && kind != MESH_PROXIMITY && kind != MESH_USER) {
    kernelReport("mesh <%s>: kind %d has no grid\n", name ? name : "", kind);
    return 0;
  }
  // The negated comparison also turns away a cell size that is not a number, which a test for <= 0
  // would let through.
  if (!(cellSize > 0) || !std::isfinite(width) || !std::isfinite(height)) {
    kernelReport("mesh <%s>: cell size %g builds no grid\n", name ? name : "", cellSize);
    return 0;
  }
  const double c = std::fabs(width) / cellSize, r = std::fabs(height) / cellSize;
  // Each side is checked as a double, before rounding: a tiny cell size can give a quotient far
  // beyond the range of long. The product of the two sides is checked after rounding.
  if (c > MESH_MAX_NODES || r > MESH_MAX_NODES) {
    kernelReport("mesh <%s>: a grid of %g x %g nodes is too large\n", name ? name : "", c, r);
    return 0;
  }
  // A width of 104 with cells of 10 gives 10 columns. A width of 3 gives 0.3, which rounds to 0
  // and is raised to 1, so even a box smaller than a cell has one node.
  long nc = roundHalfUpLong(c), nr = roundHalfUpLong(r);
  if (nc == 0) nc = 1;
  if (nr == 0) nr = 1;
  if (nc * nr > MESH_MAX_NODES) {
    kernelReport("mesh <%s>: a grid of %ld x %ld nodes is too large\n", name ? name : "", nc, nr);
    return 0;
  }
  int ok = 0;
  // The nodes are spread evenly over the box: 10 columns over 104 units lie 10.4 apart, though
  // cellSize is 10. For geographic corners this also absorbs the difference between the measured
  // width and the converted corners.
  const float pitchX = (float)(std::fabs(bottomRight.x - topLeft.x) / nc);
  const float pitchY = (float)(std::fabs(bottomRight.y - topLeft.y) / nr);
  switch (kind) {
    case MESH_MATERIAL:
      if ((ok = tags.allocate((int)nc, (int)nr))) {
        linkGrid(tags, this);
        placeCentres(tags, topLeft, pitchX, pitchY);
      }
      break;
    case MESH_PROXIMITY:
      if ((ok = proxs.allocate((int)nc, (int)nr))) {
        linkGrid(proxs, this);
        placeCentres(proxs, topLeft, pitchX, pitchY);
      }
      break;
    default:
      if ((ok = users.allocate((int)nc, (int)nr))) {
        linkGrid(users, this);
        placeCentres(users, topLeft, pitchX, pitchY);
      }
      break;
  }
  if (!ok) {
    kernelReport("mesh <%s>: no memory for a grid of %ld x %ld nodes\n", name ? name : "", nc, nr);
    return 0;
  }
  // Set only once the nodes exist, so nonzero counts go with a built grid.
  cols = (int)nc;
  rows = (int)nr;
  if (withScreen) {
    cutDiagonals();
    updateScreen();
  }
  return 1;
}

void* MeshRep::getCell(int col, int row, int bounded) const {
  (void)bounded;  // indices outside the grid give no node either way
  switch (kind) {
    case MESH_MATERIAL: return gridCell(tags, col, row);
    case MESH_PROXIMITY: return gridCell(proxs, col, row);
    case MESH_USER: return gridCell(users, col, row);
  }
  return nullptr;
}

void* MeshRep::cellAt(double x, double y, int exact) const {
  switch (kind) {
    case MESH_MATERIAL: return cellIn(this, tags, x, y, exact);
    case MESH_PROXIMITY: return cellIn(this, proxs, x, y, exact);
    case MESH_USER: return cellIn(this, users, x, y, exact);
  }
  return nullptr;
}

void* MeshRep::cellAtCoord(const WCoord& c, int exact) const {
  // Works on a flat copy, so the caller's coordinate keeps its type.
  WCoord flat;
  c.convertedCopy(flat, WC_XYZ);
  return cellAt(flat.x, flat.y, exact);
}

// A point outside the mesh changes a border node, because the lookup is not exact. Only the status
// is set; after blocking a node, cutDiagonals() has to run before the links around it reflect
// that.
TagNode* MeshRep::setStatusAt(const WCoord& c, int status) {
  if (kind != MESH_MATERIAL) return nullptr;
  TagNode* n = static_cast<TagNode*>(cellAtCoord(c, 0));
  if (n) n->status = status;
  return n;
}

// The heading is in radians from -pi to pi, with 0 up and positive values to the right. Each
// neighbour covers a sector of pi/4 centred on its direction: 1.0 lies between pi/8 (0.39) and
// 3pi/8 (1.18) and gives upRight. Down is split over both ends of the range. The result is null at
// the edge of the grid and where a diagonal was cut.
TagNode* MeshRep::neighbourToward(TagNode* n, double heading) {
  if (!n) return nullptr;
  const double p8 = M_PI / 8;
  if (heading < -7 * p8) return n->down;
  if (heading < -5 * p8) return n->downLeft;
  if (heading < -3 * p8) return n->left;
  if (heading < -p8) return n->upLeft;
  if (heading < p8) return n->up;
  if (heading < 3 * p8) return n->upRight;
  if (heading < 5 * p8) return n->right;
  if (heading < 7 * p8) return n->downRight;
  return n->down;
}

TagNode* MeshRep::lineWalk(const WCoord& from, const WCoord& to,
                           const std::function<bool(TagNode*)>& visit) const {
  // The walk moves through straight neighbours only, so it isn't affected by cut diagonals. The
  // start node is not shown to visit, the target node is. The node at which visit answers true is
  // returned; null means the target was reached without that, or that no walk was possible.
  if (kind != MESH_MATERIAL || !hasGrid()) return nullptr;
  WCoord a, b;
  from.convertedCopy(a, WC_XYZ);
  to.convertedCopy(b, WC_XYZ);
  // An end point outside the mesh is replaced by a node on the border, so the walk covers only
  // nodes of the grid.
  TagNode* current = static_cast<TagNode*>(cellAt(a.x, a.y, 0));
  TagNode* target = static_cast<TagNode*>(cellAt(b.x, b.y, 0));
  if (!current || !target) return nullptr;
  const double segA[2] = {a.x, a.y}, segB[2] = {b.x, b.y};
  auto toTarget2 = [target](const TagNode* n) {
    return (n->x - target->x) * (n->x - target->x) + (n->y - target->y) * (n->y - target->y);
  };
  // Every step comes strictly nearer to the target node, so the walk ends.
  while (current != target) {
    const double here = toTarget2(current);
    TagNode* chosen = nullptr;
    double best = 99999999.0;
    for (TagNode* n : {current->up, current->right, current->down, current->left}) {
      // Squared distances are enough here, as they are only compared with each other.
      if (!n || !(toTarget2(n) < here)) continue;
      const double centre[2] = {n->x, n->y};
      const double off = distPointSegmentSqD(centre, segA, segB);
      // Of the neighbours that come nearer to the target, the one whose centre is closest to the
      // line wins. On a tie the earlier in the order up, right, down, left is kept, so the same
      // line gives the same nodes each time.
      if (off < best) {
        best = off;
        chosen = n;
      }
    }
    if (!chosen) return nullptr;
    // visit may be an empty function; the walk then runs to the target and returns null.
    if (visit && visit(chosen)) return chosen;
    current = chosen;
  }
  return nullptr;
}

// --- status and weights -----------------------------------------------------------------------

void MeshRep::resetStatus(int status) {
  if (kind != MESH_MATERIAL) return;
  meshWalk(firstTag(), [&](TagNode* n) {
    // A status of 0 or ALL matches every node; any other value frees only the nodes that have it.
    // The search values go together with the status, so a freed node keeps no parent from an
    // earlier search.
    if (n->status == status || status == 0 || status == ALL) {
      n->parent = nullptr;
      n->f = n->g = n->h = n->flags = 0;
      n->status = MS_FREE;
    }
  });
  // Only ALL resets the weights as well; 0 frees all nodes but leaves their weights.
  if (status == ALL) resetWeights();
}

void MeshRep::resetWeights() {
  if (kind == MESH_MATERIAL) meshWalk(firstTag(), [](TagNode* n) { n->weight = 10; });
  weightsDone = 0;
}

// The average of a node's own value and those of its neighbours, each computed the same way one
// level shallower and with the factor divided by 1.5, so distant obstacles count less. A free node
// at depth 1 with one blocked neighbour and seven free ones gives (10 + 667 + 70) / 9, about 83.
// Missing neighbours are left out of the sum and of the count.
double MeshRep::neighbourhoodCost(const TagNode* n, int depth, double factor) {
  if (!n) return 0;
  double value = (n->status == MS_NEAR || n->status == MS_BLOCKED) ? factor * 1000 : 10;
  int count = 1;
  if (depth > 0) {
    for (const TagNode* nb : {n->up, n->upRight, n->right, n->downRight, n->down, n->downLeft,
                              n->left, n->upLeft}) {
      if (!nb) continue;
      value += neighbourhoodCost(nb, depth - 1, factor / 1.5);
      count++;
    }
  }
  return value / count;
}

void MeshRep::computeWeights() {
  if (kind != MESH_MATERIAL) return;
  // The cost depends on statuses alone and not on weights, so the order of the walk doesn't affect
  // the result. Nodes that are not free keep weight 10.
  meshWalk(firstTag(), [](TagNode* n) {
    n->weight = 10;
    if (n->status == MS_FREE) {
      const double c = neighbourhoodCost(n, 3, 1);
      // Capped before the cast so that the value fits in int16_t; the cast drops the fraction, so
      // 82.9 becomes 82.
      n->weight = (int16_t)(c > 100 ? 100 : c);
    }
  });
  // Holds every weight between 10 and 100, the range the first pass aims at.
  meshWalk(firstTag(), [](TagNode* n) {
    if (n->weight < 10) n->weight = 10;
    if (n->weight > 100) n->weight = 100;
  });
  weightsDone = 1;
}

void MeshRep::applyProximity(int spread) {
  if (kind != MESH_MATERIAL) return;
  // Marks from an earlier call are taken back first; otherwise a smaller distance could not shrink
  // the marked zone.
  resetStatus(MS_NEAR);
  auto blocked = [](const TagNode* n) { return n && n->status == MS_BLOCKED; };
  meshWalk(firstTag(), [&](TagNode* n) {
    if (spread) {
      if (n->status == MS_BLOCKED) spreadProximity(n, proxDistance);
    } else if (n->status == MS_FREE) {
      // Without spreading, only inner corners are marked: a free node with a blocked node above or
      // below it and another to its left or right. The test looks for MS_BLOCKED alone, so marks
      // set during this walk don't cause further ones.
      const bool side = blocked(n->left) || blocked(n->right);
      if ((blocked(n->up) && side) || (blocked(n->down) && side)) n->status = MS_NEAR;
    }
  });
}

void MeshRep::spreadProximity(TagNode* start, double distance) {
  if (!start || cols <= 0) return;
  // The column pitch stands for one step in every direction, diagonal steps included.
  const double pitch = std::fabs(bottomRight.x - topLeft.x) / cols;
  if (!(pitch > 0)) return;
  // Ring by ring from the blocked node: a ring is marked while one more pitch stays below the
  // distance left; kept and blocked nodes neither take the mark nor pass it on. Each node is
  // visited once per spread.
  std::vector<TagNode*> ring{start};
  std::unordered_set<TagNode*> seen{start};
  double left = distance;
  // With a distance of 25 and a pitch of 10, two rings are marked: 25 and 15 exceed the pitch, 5
  // does not. A distance equal to the pitch marks nothing.
  while (!ring.empty() && pitch < left) {
    std::vector<TagNode*> next;
    for (TagNode* n : ring) {
      for (TagNode* nb : {n->up, n->upRight, n->right, n->downRight, n->down, n->downLeft, n->left,
                          n->upLeft}) {
        // Nodes already marked MS_NEAR by another blocked node are still passed through, so the
        // result doesn't depend on which blocked node spreads first; the seen set is what keeps
        // this spread from returning to a node.
        if (!nb || nb->status > MS_NEAR || !seen.insert(nb).second) continue;
        nb->status = MS_NEAR;
        next.push_back(nb);
      }
    }
    ring.swap(next);
    left -= pitch;
  }
}

// Removes the diagonal links between the straight neighbours of a blocked node, such as up to left
// and left to up, so that a path can't slip past its corner. Links to the blocked node itself
// stay. Running it again does no harm, but a cut link comes back only when build() links a new
// grid.
void MeshRep::cutDiagonals() {
  if (kind != MESH_MATERIAL) return;
  meshWalk(firstTag(), [](TagNode* n) {
    if (n->status != MS_BLOCKED) return;
    if (n->up) n->up->downLeft = n->up->downRight = nullptr;
    if (n->right) n->right->upLeft = n->right->downLeft = nullptr;
    if (n->down) n->down->upRight = n->down->upLeft = nullptr;
    if (n->left) n->left->upRight = n->left->downRight = nullptr;
  });
}

// Drops what a run left on the nodes and keeps the grid with its statuses, weights and links. The
// mode matters for user meshes only.
void MeshRep::clearRunData(int mode) {
  switch (kind) {
    case MESH_MATERIAL:
      meshWalk(firstTag(), [](TagNode* n) {
        n->parent = nullptr;
        n->f = n->g = n->h = n->flags = 0;
      });
      break;
    case MESH_PROXIMITY:
      if (proxs.columns)
        meshWalk(proxs.at(0, 0), [](ProxNode* n) {
          if (n->list) {
            n->list->clear();
            delete n->list;
            n->list = nullptr;
          }
        });
      break;
    case MESH_USER:
      if (users.columns)
        meshWalk(users.at(0, 0), [mode](UserNode* n) {
          // User data is plain memory: from malloc (mode 2) or operator new (mode 1).
          if (mode == 2)
            std::free(n->user);
          else if (mode == 1)
            ::operator delete(n->user);
          // With any other mode the pointers stay on the nodes and nothing is freed.
          if (mode == 1 || mode == 2) n->user = nullptr;
        });
      break;
  }
}

// --- terrain ----------------------------------------------------------------------------------

TerrainRep* MeshRep::mapArea() const {
  // Null is an ordinary answer here: a mesh without manager, scenario or map, or with another map
  // area implementation in place. Callers must test for it, as markSteep() and updateScreen() do.
  ScnRep* s = mgr ? static_cast<ScnRep*>(mgr->scenario) : nullptr;
  if (!s || !s->mapArea || mapAreaSeam() != mapAreaImplementation()) return nullptr;
  return s->mapArea;
}

void MeshRep::markSteep() {
  TerrainRep* area = mapArea();
  if (kind != MESH_MATERIAL || !area || !tags.columns) return;
  // Tiles wholly outside the box are set aside while the altitudes are sampled.
  area->restrictOpenFlt(topLeft, bottomRight);
  auto mark = [&](TagNode* a, TagNode* b) {
    const float ha = area->getAltXY(a->x, a->y), hb = area->getAltXY(b->x, b->y);
    // The higher node of a pair is blocked when the step reaches maxStep: with a maxStep of 5,
    // heights 20 and 14 block the first. The small tolerance lets a step of exactly 5 count in
    // spite of rounding.
    if (ha >= hb + maxStep - 1e-7)
      a->status = MS_BLOCKED;
    else if (hb >= ha + maxStep - 1e-7)
      b->status = MS_BLOCKED;
  };
  // Compares each node with its eastern neighbour, and the next loop with its southern one, so
  // each straight pair is sampled once. Diagonal pairs are not compared.
  for (int i = 0; i < tags.rows; i++)
    for (int j = 0; j + 1 < tags.cols; j++) mark(tags.at(j, i), tags.at(j + 1, i));
  for (int j = 0; j < tags.cols; j++)
    for (int i = 0; i + 1 < tags.rows; i++) mark(tags.at(j, i), tags.at(j, i + 1));
  // Undoes restrictOpenFlt(); a return added between the two calls would leave tiles set aside.
  area->restoreOpenFlt();
}

// --- screen -----------------------------------------------------------------------------------

void MeshRep::moveByWorld(double dx, double dy) {
  // Both corners shift by the same amount, so width, height and pitch stay as they are.
  topLeft.x += dx;
  topLeft.y += dy;
  bottomRight.x += dx;
  bottomRight.y += dy;
  updateScreen();
}

void MeshRep::updateScreen() {
  TerrainRep* area = mapArea();
  // Without a map there is no transform, and the handles keep their last positions.
  if (!area) return;
  const Coord3D a = area->toScreen(topLeft.x, topLeft.y, 0);
  const Coord3D b = area->toScreen(bottomRight.x, bottomRight.y, 0);
  const float sxL = a.x, syT = a.y, sxR = b.x, syB = b.y;
  // Screen y grows upwards here, so the middle lies below the top by half the height. The handles
  // run clockwise from the top-left corner: even indices are corners, odd ones the middles of the
  // sides. Corners at (100, 300) and (200, 100) put handle 1 at (150, 300) and handle 3 at (200,
  // 200).
  const float mx = sxL + std::fabs(sxR - sxL) / 2, my = syT - std::fabs(syB - syT) / 2;
  const float h[8][2] = {{sxL, syT}, {mx, syT}, {sxR, syT}, {sxR, my},
                         {sxR, syB}, {mx, syB}, {sxL, syB}, {sxL, my}};
  std::memcpy(handles, h, sizeof handles);
}

int MeshRep::isInside(int x1, int y1, int x2, int y2) {
  (void)x1, (void)y1, (void)x2, (void)y2;
  return 0;
}

Base* MeshRep::pick(int x, int y, int type) {
  (void)type;
  for (int k = 0; k < 8; k++)
    if (std::fabs(x - handles[k][0]) <= 10 && std::fabs(y - handles[k][1]) <= 10) {
      // Parts 1 to 8 are the handles in their order and 0 is the inside. The handles come first
      // because their 10 pixel reach overlaps the inside; if two are in reach, the lower index
      // wins.
      pickPart = (int16_t)(k + 1);
      return this;
    }
  // Relies on the handle order set by updateScreen(): 0 is top left, 2 top right and 4 bottom
  // right. On a miss pickPart keeps its old value.
  if (handles[0][0] < x && x < handles[2][0] && handles[4][1] < y && y < handles[0][1]) {
    pickPart = 0;
    return this;
  }
  return nullptr;
}

// --- names and code ---------------------------------------------------------------------------

int MeshRep::rename(const char* newName, int check) {
  // An empty name is refused even without check. With check, a name held by another mesh of the
  // manager is refused too, while a mesh may be given its own name again.
  if (!newName || !*newName) return 0;
  if (check && mgr) {
    MeshRep* other = mgr->findByName(newName);
    if (other && other != this) return 0;
  }
  changeName(newName);
  return 1;
}

void MeshRep::makeUniqueName() {
  char candidate[32];
  // Takes the lowest free number: with Mesh_1 and Mesh_3 in use, the result is Mesh_2. Without a
  // manager the first candidate is taken at once.
  for (int n = 1;; n++) {
    snprintf(candidate, sizeof candidate, "Mesh_%d", n);
    if (!mgr || !mgr->findByName(candidate)) break;
  }
  changeName(candidate);
}

int MeshRep::searchReplace(const char* pattern, const char* text, int replace, int ignored,
                           Array<BaseItem>* list) {
  (void)ignored;
  // Only the cost code is searched, not auxCode. A mesh with a match is added to the list once,
  // even if the list already holds it.
  if (!costCode.searchReplace(pattern, text, replace)) return 0;
  if (list) list->addElem(this, UNIQ);
  return 1;
}

// With the default weight of 10, this code gives 10 for a straight move and 12 for a diagonal one.
// The result is a temporary string, so a caller that keeps the text needs its own copy.
const char* MeshRep::defaultCostCode() {
  static const char kText[] =
      "// This function is called with arguments:\n"
      "// (TagNode* f, TagNode* t, Entity* ent).\n"
      "// Must return an integer cost for moving f -> t\n"
      "\n"
      "  if (isDiagonal(f,t)) return f->getWeight()+2;\n"
      "  else return f->getWeight();\n";
  static_assert(sizeof kText <= 300, "the default cost code fits its temporary string");
  char* out = strGetNew(300);
  // sizeof counts the terminating zero, so the copy is a complete string.
  std::memcpy(out, kText, sizeof kText);
  return out;
}
