// The wireframe layer: grids, quadtrees, the ".wrf" file, heights, culling (see wire_frame.h).
#include "maps/wire_frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/folders.h"
#include "core/paths.h"
#include "core/random.h"
#include "core/text_io.h"
#include "draw/opengl_lib.h"
#include "maps/elev_map.h"
#include "maps/map_text.h"
#include "maps/terrain_rep.h"
#include "core/whole_file.h"

namespace {

// The version that save writes after the grid count. load reads a kind line before a grid only
// from this version on; with a lower or absent version each grid is taken as a regular one.
constexpr int WRF_VERSION = 100;
// The limit is 67,108,864 cells, so 8192 x 8192 is still accepted and 8193 x 8192 is refused.
constexpr long long kMaxCells = 64ll << 20;
constexpr double kPi = 3.14159265358979323846;

// A token line with its line breaks removed; false at the end of the file.
bool readToken(FILE* f, std::string* out) {
  // The text is copied before it is edited, and "out" is set only on success, so a failed read
  // leaves the caller's string as it was. "***" stands for an empty token.
  char* s = fileReadString(f);
  if (!s) return false;
  std::string t = s;  // the shared line buffer
  if (t == "***") t.clear();
  t.erase(std::remove(t.begin(), t.end(), '\r'), t.end());
  t.erase(std::remove(t.begin(), t.end(), '\n'), t.end());
  *out = t;
  return true;
}

// Texture paths stay in the layer file's folder: any path keeps its file name only.
std::string localPicture(const std::string& path) {
  // An empty result means "no picture" to the callers; a path that ends in no usable file name
  // gives the same.
  if (path.empty()) return path;
  const std::string name = pathGetName(path.c_str());
  return name.empty() || name == "." || name == ".." ? std::string() : "./" + name;
}

// Only the last extension goes: "roof.v2.png" gives "roof.v2", and a name without a dot comes back
// whole.
std::string baseName(const std::string& path) {
  std::string n = pathGetName(path.c_str());
  const size_t dot = n.rfind('.');
  return dot == std::string::npos ? n : n.substr(0, dot);
}

// The file holds only corners 0 and 2. Corner 1 takes x and height from corner 0 and y from corner
// 2; corner 3 takes x and height from corner 2 and y from corner 0. "ok" is only ever set to false
// here, so the caller must start it as true.
void readCorners(FILE* f, WCoord c[4], bool* ok) {
  if (!c[0].read(f) || !c[2].read(f)) *ok = false;
  c[1] = c[0];
  c[1].y = c[2].y;
  c[3] = c[2];
  c[3].y = c[0].y;
}

// For WC_XYZ the distance is measured in the plane, so a height difference between the corners
// does not affect how far a tree is divided.
double pointDistance(const WCoord& a, const WCoord& b) {
  if (a.isType(WC_XYZ)) return std::hypot(b.x - a.x, b.y - a.y);
  return a.distanceTo(b);
}

// Builds the node over the box a to b and divides it in four until the diagonal, cut to a whole
// number, is below minSize. A 300 x 400 box with minSize 200 has diagonal 500, its children 250
// and theirs 125, so the result is a root with four leaves. minSize must be at least 1: no cut
// distance is below 0, and the recursion would not end.
void makeNode(std::unique_ptr<QuadNode>* slot, const WCoord& a, const WCoord& b, int minSize,
              int* count) {
  if (static_cast<long long>(pointDistance(a, b)) < minSize) return;
  auto n = std::make_unique<QuadNode>();
  // The two corners that a and b do not give, and the centre, get the mean height of a and b.
  const double mid = (a.z + b.z) / 2;
  n->corner[0] = a;
  n->corner[2] = b;
  n->corner[1] = WCoord(a.x, b.y, mid, a.ctype);
  n->corner[3] = WCoord(b.x, a.y, mid, a.ctype);
  const double cx = (a.x + b.x) / 2, cy = (a.y + b.y) / 2;
  const WCoord centre(cx, cy, mid, a.ctype);
  makeNode(&n->child[0], a, centre, minSize, count);
  makeNode(&n->child[1], WCoord(a.x, cy, mid, a.ctype), WCoord(cx, b.y, mid, a.ctype), minSize, count);
  makeNode(&n->child[2], centre, b, minSize, count);
  makeNode(&n->child[3], WCoord(cx, a.y, mid, a.ctype), WCoord(b.x, cy, mid, a.ctype), minSize, count);
  // All four or none.
  if (!(n->child[0] && n->child[1] && n->child[2] && n->child[3]))
    for (auto& c : n->child) c.reset();
  (*count)++;
  *slot = std::move(n);
}

// The result carries the coordinate type of a, so both points must be of one type.
WCoord middle(const WCoord& a, const WCoord& b) {
  return WCoord((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2, a.ctype);
}

// The same over a quadrilateral q (lower-left, upper-left, upper-right, lower-right): the
// children take the middles of its edges and its centre.
void makeQuad(std::unique_ptr<QuadNode>* slot, const WCoord q[4], int minSize, int* count) {
  // An empty slot tells the parent that this child is too small. The children of an uneven
  // quadrilateral differ in diagonal, so some may pass this test while others fail.
  if (static_cast<long long>(pointDistance(q[0], q[2])) < minSize) return;
  auto n = std::make_unique<QuadNode>();
  for (int i = 0; i < 4; i++) n->corner[i] = q[i];
  const WCoord left = middle(q[0], q[1]), top = middle(q[1], q[2]), right = middle(q[2], q[3]),
               bottom = middle(q[3], q[0]);
  // The middle of the two side middles is the mean of all four corners.
  const WCoord centre = middle(left, right);
  const WCoord sub[4][4] = {{q[0], left, centre, bottom},
                            {left, q[1], top, centre},
                            {centre, top, q[2], right},
                            {bottom, centre, right, q[3]}};
  // The children are counted apart and added only when all four are kept, so nodes dropped below
  // do not enter the caller's count.
  int made = 0;
  for (int i = 0; i < 4; i++) makeQuad(&n->child[i], sub[i], minSize, &made);
  if (n->child[0] && n->child[1] && n->child[2] && n->child[3])
    *count += made;
  else
    for (auto& c : n->child) c.reset();  // all four or none
  (*count)++;
  *slot = std::move(n);
}

// Visits a node before its children. f is passed on as the same object, so state it captures
// gathers over the whole tree.
template <typename F>
void eachNode(QuadNode* n, F&& f) {
  if (!n) return;
  f(n);
  for (auto& c : n->child) eachNode(c.get(), f);
}

template <typename F>
void eachNode(const QuadNode* n, F&& f) {
  if (!n) return;
  f(n);
  // The cast is needed because a const unique_ptr still hands out a non-const pointer, which would
  // select the overload above.
  for (const auto& c : n->child) eachNode(static_cast<const QuadNode*>(c.get()), f);
}

// Reads one node and then its four children, parent first, as writeNode writes them. A line "0" is
// an empty child and counts as success, so a leaf is its own record followed by four "0" lines.
// The slot is filled only after the whole subtree was read.
bool readNode(FILE* f, std::unique_ptr<QuadNode>* slot, int* count, int depth, bool* ok) {
  int n = 0;
  // The depth limit bounds the recursion whatever the file holds.
  if (std::fscanf(f, "%d\n", &n) != 1 || depth > 40) {
    *ok = false;
    return false;
  }
  if (n == 0) return true;
  auto node = std::make_unique<QuadNode>();
  for (WCoord& c : node->corner)
    if (!c.read(f)) *ok = false;
  // The node counts as outside the view until cull or uncull marks it, and project passes over it
  // until then.
  node->culled = 1;
  std::string tex;
  if (!*ok || !readToken(f, &tex)) {
    *ok = false;
    return false;
  }
  tex = localPicture(tex);
  if (!tex.empty()) {
    node->texturePath = tex;
    node->textureName = baseName(tex);
  }
  (*count)++;
  for (auto& c : node->child)
    if (!readNode(f, &c, count, depth + 1, ok)) return false;
  *slot = std::move(node);
  return true;
}

// The order must match readNode: marker, four corners, picture path, children. All four corners
// are stored, because a node made from a quadrilateral need not be a box.
void writeNode(FILE* f, const QuadNode* n) {
  if (!n) {
    std::fprintf(f, "%d\n", 0);
    return;
  }
  std::fprintf(f, "%d\n", 4);
  for (const WCoord& c : n->corner) c.write(f);
  mapWriteToken(f, n->texturePath);
  for (const auto& c : n->child) writeNode(f, c.get());
}

// Copies shape and picture names only. Textures belong to the node that loaded them, so the copy
// starts without one; screen positions come from the next project.
std::unique_ptr<QuadNode> copyNode(const QuadNode* n) {
  if (!n) return nullptr;
  auto c = std::make_unique<QuadNode>();
  for (int i = 0; i < 4; i++) c->corner[i] = n->corner[i];
  c->texturePath = n->texturePath;
  c->textureName = n->textureName;
  for (int i = 0; i < 4; i++) c->child[i] = copyNode(n->child[i].get());
  return c;
}

// Pulls z towards height by the sine of an angle running from 0 degrees at the rim to 90 at the
// centre. With z 10, height 110 and radius 100, the centre reaches 110, while d 50 gives 45
// degrees and about 80.7. The first test also keeps a zero radius out of the division.
double sculptStep(double z, double height, double radius, double d) {
  if (d >= radius) return z;
  const double angle = std::clamp(90 * (radius - d) / radius, 0.0, 90.0) * kPi / 180;
  const float inc = static_cast<float>(std::sin(angle) * (height - z));
  return z + inc;
}

double distanceFrom(const WCoord& c, double x, double y) {
  if (c.isType(WC_XYZ)) return std::hypot(x - c.x, y - c.y);
  WCoord p(x, y, 0);
  p.convertTo(WC_LLA);
  // Both points get the same height, so only their positions differ.
  p.z = c.z;
  return c.distanceTo(p);
}

// Edges count as inside, and height is ignored.
bool inside(const WCoord& p, const WCoord& lo, const WCoord& hi) {
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

}  // namespace

// --- grids -----------------------------------------------------------------------------------

template <typename F>
void WireGrid::eachPlacedCell(F&& f) {
  for (int i = 0; i < rows; i++)
    for (int j = 0; j < cols; j++) {
      WireCell& c = at(i, j);
      // A cell is placed at its lower-left corner: from 0 to 100 in 4 columns the positions are 0,
      // 25, 50 and 75, never 100. This overwrites the x and y the cell had before.
      c.x = corner[0].x + (corner[2].x - corner[0].x) * j / cols;
      c.y = corner[0].y + (corner[2].y - corner[0].y) * i / rows;
      f(c);
    }
}

int WireGrid::allocCells(int r, int c) {
  // The old cells and sizes go first, so a refused size leaves an empty grid. The product is
  // formed in long long because two int sizes can overflow an int.
  cells.clear();
  rows = cols = 0;
  if (r <= 0 || c <= 0 || static_cast<long long>(r) * c > kMaxCells) return 0;
  cells.assign(size_t(r) * size_t(c), WireCell());
  rows = r;
  cols = c;
  return 1;
}

void WireGrid::setCorners(const WCoord& c0, const WCoord& c2) {
  corner[0] = c0;
  corner[2] = c2;
  corner[1] = c0;
  corner[1].y = c2.y;
  corner[3] = c2;
  corner[3].y = c0.y;
}

// Replaces the old tree. The root stays empty when the whole box is below minSize, yet kind and
// corners are set all the same.
void WireGrid::buildTree(const WCoord& a, const WCoord& b, int minSize) {
  root.reset();
  nodeCount = 0;
  makeNode(&root, a, b, minSize, &nodeCount);
  kind = WG_QUADTREE;
  corner[0] = a;
  corner[1] = WCoord(a.x, b.y, a.z, a.ctype);
  corner[2] = b;
  corner[3] = WCoord(b.x, a.y, b.z, a.ctype);
  // For a quadtree, cols holds the node count and not a number of columns.
  cols = nodeCount;
}

void WireGrid::buildTree(const WCoord quad[4], int minSize) {
  root.reset();
  nodeCount = 0;
  makeQuad(&root, quad, minSize, &nodeCount);
  kind = WG_QUADTREE;
  for (int i = 0; i < 4; i++) corner[i] = quad[i];
  cols = nodeCount;
}

void WireGrid::refine(double size) {
  // Turns the wanted width into the diagonal of a square: size 10 gives 14. A leaf 20 wide then
  // gets children 10 wide, whose diagonal of 14.1 is cut to 14 and passes.
  const int minSize = static_cast<int>(std::sqrt(2.0) * size);
  // The leaves are gathered before any is divided, so the walk does not run into children added on
  // the way.
  std::vector<QuadNode*> leaves;
  eachNode(root.get(), [&](QuadNode* n) {
    if (!n->hasChildren() && n->corner[2].x - n->corner[0].x > size) leaves.push_back(n);
  });
  for (QuadNode* leaf : leaves) {
    std::unique_ptr<QuadNode> sub;
    int made = 0;
    makeNode(&sub, leaf->corner[0], leaf->corner[2], minSize, &made);
    if (sub && sub->hasChildren()) {
      // Only the children move over; the leaf keeps its corners and picture. The root of the
      // temporary tree stands for the leaf, which is already counted, hence made - 1.
      for (int i = 0; i < 4; i++) leaf->child[i] = std::move(sub->child[i]);
      nodeCount += made - 1;
    }
  }
  cols = nodeCount;
}

void WireGrid::updateTextureCoords() {
  for (int i = 0; i < rows; i++)
    for (int j = 0; j < cols; j++) {
      at(i, j).u = static_cast<float>(j) / cols;
      at(i, j).v = static_cast<float>(i) / rows;
    }
}

// Replaces every height with that of the elevation layer, for cells and for the corners of inner
// nodes as well as leaves. Screen positions are not renewed here; that takes a call of project.
void WireGrid::followTerrain(ElevMap* elevation) {
  if (!elevation) return;
  if (kind == WG_REGULAR) {
    eachPlacedCell([elevation](WireCell& c) { c.z = elevation->getAlt(WCoord(c.x, c.y, 0)); });
  } else {
    eachNode(root.get(), [&](QuadNode* n) {
      for (WCoord& c : n->corner) c.z = elevation->getAlt(WCoord(c.x, c.y, 0));
    });
  }
  updateMinMax();
  if (kind == WG_REGULAR) updateTextureCoords();
}

void WireGrid::sculpt(double height, double radius, const WCoord& centre) {
  if (kind == WG_REGULAR) {
    eachPlacedCell([&](WireCell& c) { c.z = sculptStep(c.z, height, radius, distanceFrom(centre, c.x, c.y)); });
  } else {
    eachNode(root.get(), [&](QuadNode* n) {
      for (WCoord& c : n->corner) c.z = sculptStep(c.z, height, radius, distanceFrom(centre, c.x, c.y));
    });
  }
  updateMinMax();
  // Projects again at once, so that the screen positions follow the new heights.
  if (owner && owner->terrain) project(owner->terrain);
}

void WireGrid::updateMinMax() {
  // A grid without cells or nodes keeps these start values, which leaves its minimum above its
  // maximum.
  double lo = 1e9, hi = -1e9;
  if (kind == WG_REGULAR) {
    for (const WireCell& c : cells) {
      lo = std::min(lo, c.z);
      hi = std::max(hi, c.z);
    }
  } else {
    eachNode(static_cast<const QuadNode*>(root.get()), [&](const QuadNode* n) {
      for (const WCoord& c : n->corner) {
        lo = std::min(lo, c.z);
        hi = std::max(hi, c.z);
      }
    });
  }
  minHeight = static_cast<float>(lo);
  maxHeight = static_cast<float>(hi);
  // Gives a flat grid some height range: one at 12 throughout reports 12 to 12.5.
  if (minHeight == maxHeight) maxHeight += 0.5f;
}

float WireGrid::heightAt(const WCoord& p) const {
  const double x0 = corner[0].x, y0 = corner[0].y, x2 = corner[2].x, y2 = corner[2].y;
  if (kind == WG_REGULAR) {
    if (cells.empty() || p.x < x0 || p.x > x2 || p.y < y0 || p.y > y2 || x2 == x0 || y2 == y0)
      return 0;
    // A point on the upper edge would give the index "rows", one past the end, so it is held to
    // the last row. With 10 rows over 0 to 100, y 35 gives row 3 and y 100 gives row 9. The cell's
    // height is returned without blending between neighbours.
    const int r = std::min(static_cast<int>(rows * (p.y - y0) / (y2 - y0)), rows - 1);
    const int c = std::min(static_cast<int>(cols * (p.x - x0) / (x2 - x0)), cols - 1);
    return static_cast<float>(at(r, c).z);
  }
  const QuadNode* n = root.get();
  // The bounds are strict, unlike those of a regular grid. A point exactly on the line between two
  // children lies in neither, so the descent stops and the parent answers; a point on the root's
  // edge gives 0.
  const auto answers = [&p](const QuadNode* q) {
    return q->corner[0].x < p.x && p.x < q->corner[2].x && q->corner[0].y < p.y && p.y < q->corner[2].y;
  };
  if (!n || !answers(n)) return 0;
  for (;;) {
    const QuadNode* next = nullptr;
    for (const auto& c : n->child)
      if (c && answers(c.get())) {
        next = c.get();
        break;
      }
    if (!next) break;
    n = next;
  }
  // The mean of the corner heights of the deepest node reached.
  return static_cast<float>((n->corner[0].z + n->corner[1].z + n->corner[2].z + n->corner[3].z) / 4);
}

// The width along x: of one cell, or of the narrowest node in a quadtree. A quadtree without nodes
// gives 1e9.
double WireGrid::cellSize() const {
  if (kind == WG_REGULAR) return cols ? (corner[2].x - corner[0].x) / cols : 0;
  double s = 1e9;
  eachNode(static_cast<const QuadNode*>(root.get()),
           [&s](const QuadNode* n) { s = std::min(s, n->corner[2].x - n->corner[0].x); });
  return s;
}

void WireGrid::setTexture(const char* path) {
  const std::string p = localPicture(path ? path : "");
  if (kind == WG_REGULAR) {
    texturePath = p;
  } else if (root) {
    root->texturePath = p;
    root->textureName = baseName(p);
  }
  // The old texture belongs to the former picture. Releasing it and clearing textureTried makes
  // hasPicturePath report the new one as waiting to be loaded.
  textureLoaded = 0;
  texture.release();
  textureTried = false;
}

const std::string& WireGrid::picturePath() const {
  // A reference is returned, so the empty answer needs a string that outlives the call.
  static const std::string none;
  if (kind == WG_REGULAR) return texturePath;
  return root ? root->texturePath : none;
}

void WireGrid::loadTexture(OpenGlLib* context) {
  if (!context || picturePath().empty()) return;
  const std::string folder = owner ? owner->fileFolder() : ".";
  int w = 0, h = 0;
  // Set before the result is known, so a picture that fails to load is not tried again until
  // setTexture names one.
  textureTried = true;
  const std::string file = folder + "/" + pathGetName(picturePath().c_str());
  texture.take(context->getTexture(file.c_str(), &w, &h));
  textureLoaded = texture != 0;
}

bool WireGrid::hasTexture() const {
  if (kind == WG_REGULAR) return !texturePath.empty() && textureLoaded;
  return root && !root->texturePath.empty();
}

// The clone gets no texture and counts as not yet tried, since a texture has one owner. The caller
// must add a quadtree itself, as the layer's assignment does.
std::unique_ptr<WireGrid> WireGrid::clone(WireFrameMap* newOwner) const {
  auto g = std::make_unique<WireGrid>(newOwner);
  g->disabled = disabled;
  g->name = name;
  g->texturePath = texturePath;
  g->rows = rows;
  g->cols = cols;
  g->kind = kind;
  for (int i = 0; i < 4; i++) g->corner[i] = corner[i];
  g->cells = cells;
  g->minHeight = minHeight;
  g->maxHeight = maxHeight;
  return g;
}

void WireGrid::freeData() {
  cells.clear();
  root.reset();
  // The sizes go together with the cells, because loops over rows and cols index the cell array
  // without checking it.
  rows = cols = nodeCount = 0;
}

void WireGrid::project(const TerrainRep* t) {
  if (!t) return;
  if (kind == WG_REGULAR) {
    eachPlacedCell([t](WireCell& c) {
      const Coord3D s = t->toScreen(c.x, c.y, c.z);
      c.sx = s.x;
      c.sy = s.y;
      c.sz = s.z;
    });
    return;
  }
  // Texture coordinates relative to the nearest node on the path with a picture.
  struct Walk {
    const TerrainRep* t;
    void node(QuadNode* n, const QuadNode* ref) {
      // A culled node ends the walk, so its whole subtree keeps its earlier screen positions and
      // texture coordinates.
      if (!n || n->culled) return;
      if (!n->texturePath.empty()) ref = n;
      for (int i = 0; i < 4; i++) {
        n->screen[i] = t->toScreen(n->corner[i].x, n->corner[i].y, n->corner[i].z);
        // A node covering the right half of the node with the picture gets u from 0.5 to 1. A
        // width or height of zero gives 0 instead of a division by zero.
        const double w = ref->corner[2].x - ref->corner[0].x, h = ref->corner[2].y - ref->corner[0].y;
        n->tex[2 * i] = static_cast<float>(w ? (n->corner[i].x - ref->corner[0].x) / w : 0);
        n->tex[2 * i + 1] = static_cast<float>(h ? (n->corner[i].y - ref->corner[0].y) / h : 0);
      }
      n->diagonal = static_cast<int32_t>(
          std::hypot(n->screen[2].x - n->screen[0].x, n->screen[2].y - n->screen[0].y));
      for (auto& c : n->child) node(c.get(), ref);
    }
  } walk{t};
  walk.node(root.get(), root.get());
}

int WireGrid::read(FILE* f, int version, int recordKind, long fileBytes) {
  (void)version;
  kind = recordKind;
  bool ok = true;
  if (kind == WG_REGULAR) {
    int r = 0, c = 0;
    if (std::fscanf(f, "%d\t%d\t%d\n", &disabled, &r, &c) != 3) ok = false;
    if (ok && (!readToken(f, &name) || !readToken(f, &texturePath))) ok = false;
    texturePath = localPicture(texturePath);
    if (ok) readCorners(f, corner, &ok);
    if (!ok) return 0;
    // Every cell takes at least six bytes ("0\t0\t0\n").
    const long left = fileBytes - std::ftell(f);
    // Checked before memory is taken, so a damaged header cannot ask for more than the file could
    // fill: 1000 x 1000 cells need at least 6,000,000 bytes still to come.
    if (r <= 0 || c <= 0 || static_cast<long long>(r) * c > kMaxCells ||
        static_cast<long long>(r) * c * 6 > left) {
      mapLog("wireframe grid %s: %d x %d cells are more than the file holds", name.c_str(), r, c);
      return 0;
    }
    allocCells(r, c);
    for (WireCell& cell : cells) {
      if (std::fscanf(f, "%lf\t%lf\t%lf\n", &cell.x, &cell.y, &cell.z) != 3) {
        mapLog("wireframe grid %s: cells cut short", name.c_str());
        freeData();
        return 0;
      }
      cell.outside = 1;
    }
    updateMinMax();
    updateTextureCoords();
    textureLoaded = 0;
    return 1;
  }
  if (std::fscanf(f, "%d\n", &disabled) != 1 || !readToken(f, &name) || !readToken(f, &texturePath))
    return 0;
  texturePath = localPicture(texturePath);
  readCorners(f, corner, &ok);
  nodeCount = 0;
  // An empty tree is accepted, as a lone "0"; load then leaves such a grid out.
  if (!ok || !readNode(f, &root, &nodeCount, 0, &ok) || !ok) {
    mapLog("wireframe grid %s: quadtree cut short", name.c_str());
    freeData();
    return 0;
  }
  cols = nodeCount;
  updateMinMax();
  return 1;
}

// The kind line is read back by load, the rest by read, in this same order. Six decimals are kept
// for the cells, so a height of 1.23456789 comes back as 1.234568.
void WireGrid::write(FILE* f) const {
  std::fprintf(f, "%d\n", kind);
  if (kind == WG_REGULAR) {
    std::fprintf(f, "%d\t%d\t%d\n", disabled, rows, cols);
    mapWriteToken(f, name);
    mapWriteToken(f, texturePath);
    corner[0].write(f);
    corner[2].write(f);
    for (const WireCell& c : cells) std::fprintf(f, "%f\t%f\t%f\n", c.x, c.y, c.z);
    return;
  }
  std::fprintf(f, "%d\n", disabled);
  mapWriteToken(f, name);
  mapWriteToken(f, texturePath);
  corner[0].write(f);
  corner[2].write(f);
  writeNode(f, root.get());
}

// --- the layer -------------------------------------------------------------------------------

WireFrameMap::WireFrameMap() : MapLayer(MLK_WireFrame, "wframe", "Wframe", "wireframe") {}

WireFrameMap::WireFrameMap(const WireFrameMap& other) : MapLayer(other) { *this = other; }

WireFrameMap& WireFrameMap::operator=(const WireFrameMap& other) {
  if (this == &other) return *this;
  MapLayer::operator=(other);
  grids.clear();
  for (const auto& g : other.grids) {
    // Cloning with "this" ties each grid to the new layer, whose folder and terrain it uses from
    // then on.
    grids.push_back(g->clone(this));
    if (g->root) {
      grids.back()->root = copyNode(g->root.get());
      grids.back()->nodeCount = g->nodeCount;
    }
  }
  boundsMin = other.boundsMin;
  boundsMax = other.boundsMax;
  // The qualified name calls this class's version directly, without virtual dispatch.
  other.WireFrameMap::copySettingsTo(this);
  return *this;
}

void WireFrameMap::clear() {
  grids.clear();
  path.clear();
  items = 0;
}

void WireFrameMap::copySettingsTo(MapLayer* other) const {
  // The cast is unchecked, so the other layer must be a WireFrameMap.
  WireFrameMap* o = static_cast<WireFrameMap*>(other);
  o->displaySetting1 = displaySetting1;
  o->displaySetting2 = displaySetting2;
  o->displaySetting3 = displaySetting3;
}

// The settings and a clone of every grid with its cells (clones have no quadtree).
std::string WireFrameMap::fileFolder() const {
  if (path.empty()) return ".";
  const size_t at = path.find_last_of("/\\");
  return at == std::string::npos ? "." : path.substr(0, at);
}

int WireFrameMap::load(const char* file) {
  if (!file || !*file) return 0;
  // The first candidate that opens decides: if its content cannot be read, later ones are not
  // tried. Grids are gathered in a local list and replace the layer's own only after all were
  // read.
  const std::vector<std::string> tries = layerFileTries(file, "Wframe");
  for (size_t t = 0; t < tries.size(); t++) {
    FILE* f = std::fopen(tries[t].c_str(), "r");
    if (!f) continue;
    std::fseek(f, 0, SEEK_END);
    const long bytes = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    char line[101] = "";
    int count = 0, version = -1;
    WCoord lo, hi;
    std::vector<std::unique_ptr<WireGrid>> read;
    // A first line with the count alone is enough; version then stays -1.
    bool ok = std::fgets(line, sizeof line, f) && std::sscanf(line, "%d %d", &count, &version) >= 1 &&
              lo.read(f) && hi.read(f);
    // Each grid is taken to need at least eight bytes, so 100 grids in a file of 500 bytes are
    // refused before any is read.
    if (ok && (count < 0 || static_cast<long long>(count) * 8 > bytes)) {
      mapLog("wireframe file %s: %d grids are more than the file holds", tries[t].c_str(), count);
      ok = false;
    }
    for (int i = 0; ok && i < count; i++) {
      int k = WG_REGULAR;
      if (version >= WRF_VERSION && std::fscanf(f, "%d\n", &k) != 1) k = 0;
      auto g = std::make_unique<WireGrid>(this);
      if ((k != WG_REGULAR && k != WG_QUADTREE) || !g->read(f, version, k, bytes)) {
        mapLog("wireframe file %s: grid %d cannot be read", tries[t].c_str(), i + 1);
        ok = false;
        break;
      }
      if (!g->cells.empty() || g->root) read.push_back(std::move(g));
    }
    std::fclose(f);
    if (!ok) return 0;  // the layer stays as it was
    grids = std::move(read);
    if (t == 0) path = mapCut(file, 256);
    boundsMin = lo;
    boundsMax = hi;
    // The box is computed anew from the grids and takes the place of the one just read.
    updateBounds();
    project(1.0f, 0);
    return count;
  }
  return 0;
}

int WireFrameMap::save(const char* file) {
  if (!file || !*file) return 0;
  std::string p = file;
  const size_t dot = p.rfind('.');
  const size_t sep = p.find_last_of("/\\");
  // A dot counts as an extension only after the last separator: "area.txt" becomes "area.wrf", and
  // "v1.2/area" becomes "v1.2/area.wrf".
  if (dot != std::string::npos && (sep == std::string::npos || dot > sep)) p.erase(dot);
  p += ".wrf";
  FILE* f = wholeFileCreateAsGiven(p.c_str());
  if (!f) return 0;
  int n = 0;
  // The count precedes the grids in the file, so this condition must stay the same as the one in
  // the writing loop below.
  for (const auto& g : grids) n += (!g->cells.empty() || g->root) ? 1 : 0;
  std::fprintf(f, "%d\t%d\n", n, WRF_VERSION);
  boundsMin.write(f);
  boundsMax.write(f);
  for (const auto& g : grids)
    if (!g->cells.empty() || g->root) g->write(f);
  return wholeFileCommit(f) ? n : 0;
}

float WireFrameMap::getAlt(const WCoord& position) {
  WCoord p = position;
  // The grids are compared in WC_XYZ, so a geographic position is converted first.
  if (p.isType(WC_LLA)) p.convertTo(WC_XYZ);
  // "missed" tells a true height of 0 from no grid at all. The first enabled grid whose box holds
  // the point answers, even where others overlap it.
  missed = 0;
  for (const auto& g : grids)
    if (!g->disabled && inside(p, g->corner[0], g->corner[2])) return g->heightAt(p);
  missed = 1;
  return 0;
}

void WireFrameMap::updateBounds() {
  double x0 = 1e9, y0 = 1e9, x2 = -1e9, y2 = -1e9;
  float lo = 999999999.0f, hi = -999999999.0f;
  for (const auto& g : grids) {
    lo = std::min(lo, g->minHeight);
    hi = std::max(hi, g->maxHeight);
    // Disabled grids count towards the height range but not the box. With no enabled grid the box
    // stays inverted, its lower corner above its upper one.
    if (g->disabled) continue;
    x0 = std::min(x0, g->corner[0].x);
    y0 = std::min(y0, g->corner[0].y);
    x2 = std::max(x2, g->corner[2].x);
    y2 = std::max(y2, g->corner[2].y);
  }
  if (lo == hi) hi += 0.5f;
  boundsMin = WCoord(x0, y0, lo);
  boundsMax = WCoord(x2, y2, hi);
  items = static_cast<int32_t>(grids.size());
}

int WireFrameMap::contentBounds(WCoord* lo, WCoord* hi) const {
  if (grids.empty()) return 0;
  *lo = boundsMin;
  *hi = boundsMax;
  return 1;
}

void WireFrameMap::project(float scale, int mode) {
  (void)scale;
  (void)mode;
  for (const auto& g : grids) g->project(terrain);
}

namespace {

// Marks the subtree; true when a visible node in it has a picture.
bool markNode(QuadNode* n, const WCoord& lo, const WCoord& hi, bool pictureAbove, bool all,
              int* count) {
  if (!n) return false;
  (*count)++;
  bool anyIn = all;
  for (const WCoord& c : n->corner) anyIn = anyIn || inside(c, lo, hi);
  if (!anyIn) {
    // The children are not visited, so their flags may be left from an earlier view. Code that
    // walks the tree has to stop at a culled node, as project does.
    n->culled = 1;
    n->textureMark = 0;
    return false;
  }
  n->culled = 0;
  const bool own = !n->texturePath.empty();
  bool below = false;
  // The call stands before "|| below" on purpose: the other way round, the first child with a
  // picture would leave its later siblings unmarked.
  for (auto& c : n->child) below = markNode(c.get(), lo, hi, pictureAbove || own, all, count) || below;
  // Marks a node that has no picture of its own or above it but does have one further down.
  n->textureMark = (!own && !pictureAbove && below) ? 1 : 0;
  return own || below;
}

}  // namespace

void WireFrameMap::cull(const WCoord& viewMin, const WCoord& viewMax) {
  for (const auto& g : grids) {
    if (g->disabled) continue;
    for (WireCell& c : g->cells) {
      const WCoord at(c.x, c.y, 0);
      c.outside = inside(at, viewMin, viewMax) ? 0 : 1;
    }
    // Counted afresh for this view: the nodes visited, including the topmost culled ones but
    // nothing beneath them.
    g->nodeCount = 0;
    markNode(g->root.get(), viewMin, viewMax, false, false, &g->nodeCount);
  }
}

void WireFrameMap::uncull() {
  for (const auto& g : grids) {
    for (WireCell& c : g->cells) c.outside = 0;
    // The count goes to a local variable, so nodeCount keeps its value. The empty boxes do not
    // matter, because "all" accepts every node.
    int n = 0;
    markNode(g->root.get(), WCoord(), WCoord(), false, true, &n);
  }
}

// Null for a missing name or one already in use. The pointer stays good while other grids are
// added, as the list holds pointers, but it ends with the removal of its grid or the next load.
WireGrid* WireFrameMap::addGrid(const char* name) {
  if (!name || findGrid(name)) return nullptr;
  grids.push_back(std::make_unique<WireGrid>(this));
  grids.back()->name = mapCut(name, 80);
  items = static_cast<int32_t>(grids.size());
  return grids.back().get();
}

WireGrid* WireFrameMap::findGrid(const char* name) {
  for (const auto& g : grids)
    if (name && g->name == name) return g.get();
  return nullptr;
}

int WireFrameMap::removeGrid(const char* name) {
  for (size_t i = 0; i < grids.size(); i++)
    if (name && grids[i]->name == name) return removeGrid(static_cast<int>(i));
  return 0;
}

int WireFrameMap::removeGrid(int index) {
  if (index < 0 || index >= static_cast<int>(grids.size())) return 0;
  grids.erase(grids.begin() + index);
  // Removal can shrink the box, and this also renews the item count.
  updateBounds();
  return 1;
}

void WireFrameMap::sculpt(double height, double radius, const WCoord& centre) {
  for (const auto& g : grids) g->sculpt(height, radius, centre);
  updateBounds();
}

int WireFrameMap::randomPoint(WCoord* out) const {
  // Only grids with cells take part, so rows and cols are at least 1 in the remainders below. The
  // position comes from the corners, because a cell's own x and y are set only by reading or
  // placing.
  std::vector<const WireGrid*> regular;
  for (const auto& g : grids)
    if (!g->cells.empty()) regular.push_back(g.get());
  if (regular.empty() || !out) return 0;
  const WireGrid* g = regular[size_t(rand15()) % regular.size()];
  const int i = rand15() % g->rows, j = rand15() % g->cols;
  const WireCell& c = g->at(i, j);
  *out = WCoord(g->corner[0].x + (g->corner[2].x - g->corner[0].x) * j / g->cols,
                g->corner[0].y + (g->corner[2].y - g->corner[0].y) * i / g->rows, c.z);
  return 1;
}

void WireFrameMap::offsetDisabled(int value) {
  // "disabled" works as a counter, with 0 meaning enabled. After +1 and then -1, a grid that was
  // already at 1 goes to 2 and back to 1, and so stays disabled.
  for (const auto& g : grids) g->disabled += value;
}
