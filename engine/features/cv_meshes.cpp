// Runtime meshes of a scenario: the A* planner over material cells, path straightening,
// measuring and drawing, and meshes made, renamed and deleted at run time.
#include "engine/features/cv_meshes.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/headings.h"
#include "core/log_file.h"
#include "core/random.h"
#include "draw/opengl_lib.h"
#include "engine/kernel/generated_entry.h"
#include "link/link_attach.h"
#include "link/ring_records.h"
#include "maps/terrain_rep.h"
#include "navigation/mesh_grid.h"
#include "navigation/mesh_mgr.h"

namespace {

// Bits of a cell's flags word during a search. A cell with neither bit has not been reached yet,
// and its g and parent are then not consulted.
constexpr int16_t kOpen = 1, kClosed = 2;
// The cells hold g, h and f as 16-bit words, so search computes in long and compares with this
// limit before it narrows a value.
constexpr long kWordMax = 32767;
// The order in which a cell's neighbours are visited (neighbour indices).
constexpr int kVisit[8] = {0, 7, 2, 6, 3, 5, 1, 4};

// Neighbour i of a cell: 0 to 3 the sides (0 opposite 3, 1 opposite 2), 4 to 7 the diagonals.
TagNode* neighbour(TagNode* c, int i) {
  switch (i) {
    case 0: return c->up;
    case 1: return c->left;
    case 2: return c->right;
    case 3: return c->down;
    case 4: return c->upLeft;
    case 5: return c->downLeft;
    case 6: return c->downRight;
    default: return c->upRight;
  }
}

// Both statuses bar the planner. A walk asked for MS_NEAR in firstCellOnSegment stops at the same
// two, so planning and smoothing agree on what an obstacle is.
bool blocked(const TagNode* c) { return c->status == MS_NEAR || c->status == MS_BLOCKED; }

// Measures between the cells' x and y positions, not columns and rows, so the estimate grows with
// the cell size and is weighed against move costs on that scale. A fraction is cut from each
// difference before the sum: 30.6 and 40.2 give 70.
long manhattan(const TagNode* a, const TagNode* b) {
  return std::labs((long)(a->y - b->y)) + std::labs((long)(a->x - b->x));
}

WCoord centreOf(const TagNode* c) {
  WCoord p(c->x, c->y, 0.0, WC_XYZ);
  p.zone = 24;
  p.letter = 'N';
  return p;
}

// The mesh link is null when the cell's mesh has no runtime object; smoothPath cannot test a line
// from such a node and moves on to the next one.
PathNode* nodeOf(TagNode* c) {
  PathNode* n = new PathNode;
  n->cell = c;
  n->mesh = c->mesh ? static_cast<Cv_MshBase*>(c->mesh->runtimeOwner) : nullptr;
  n->position = centreOf(c);
  return n;
}

bool finiteCorner(const WCoord& c) { return std::isfinite(c.x) && std::isfinite(c.y); }

}  // namespace

// Codes other than MESH_DATA_CREATED carry just the id, the action and the name; the zeroed
// payload leaves the remaining fields at 0. The name is cut to fit its field, and a mesh without a
// name sends an empty one.
void postMeshData(MeshRep* m, int code) {
  if (!m) return;
  EvtData payload;
  std::memset(&payload, 0, sizeof payload);
  MeshDataPayload& d = payload.mesh_data;
  d.id = (int16_t)m->id;
  d.action = (int16_t)code;
  if (code == MESH_DATA_CREATED) {
    d.kind = (int16_t)m->kind;
    d.ctype = (int16_t)m->topLeft.ctype;
    d.topLeftX = m->topLeft.x;
    d.topLeftY = m->topLeft.y;
    d.bottomRightX = m->bottomRight.x;
    d.bottomRightY = m->bottomRight.y;
    d.cellSize = m->cellSize;
  }
  std::snprintf(d.name, sizeof d.name, "%s", m->name ? m->name : "");
  simEvents.push("_MeshData", "", &payload, 0, 0);
}

// ---- any runtime mesh ----------------------------------------------------------------------

Cv_MshBase::Cv_MshBase(MeshRep* mesh) : db(mesh) {}

// The mesh belongs to its manager: a runtime object never deletes it.
Cv_MshBase::~Cv_MshBase() = default;

void* Cv_MshBase::randomCell() {
  // An empty grid must be turned away here, since the remainders below would divide by zero.
  if (!db || db->cols <= 0 || db->rows <= 0) return nullptr;
  const int col = rand15() % db->cols;
  const int row = rand15() % db->rows;
  return db->getCell(col, row, 0);
}

void* Cv_MshBase::cellAtPosition(const WCoord& p) {
  if (!db) return nullptr;
  if (p.ctype != WC_XYZ) {
    WCoord flat;
    p.convertedCopy(flat, WC_XYZ);
    return db->cellAtCoord(flat, 0);
  }
  return db->cellAt(p.x, p.y, 0);
}

TagNode* Cv_MshBase::firstCellBetween(TagNode* a, TagNode* b, int status) {
  if (!a || !b) return nullptr;
  return firstCellOnSegment(centreOf(a), centreOf(b), status);
}

TagNode* Cv_MshBase::firstCellOnSegment(const WCoord& a, const WCoord& b, int status) {
  if (!db) return nullptr;
  return db->lineWalk(a, b, [status](TagNode* n) {
    // Asking for MS_NEAR also stops at MS_BLOCKED cells; any other status matches itself alone.
    return n->status == status || (status == MS_NEAR && n->status == MS_BLOCKED);
  });
}

void Cv_MshBase::rename(const char* name) {
  if (!db || !name) return;
  // The name changes first so that the event carries the new one.
  db->changeName(name);
  postMeshData(db, MESH_DATA_RENAMED);
}

// This and the two methods below act on one mesh kind each and do nothing on the others, so
// callers need not check the kind.
void Cv_MshBase::clearCellLists() {
  if (db && db->kind == MESH_PROXIMITY) db->clearRunData(0);
}
void Cv_MshBase::freeCellData() {
  if (db && db->kind == MESH_USER) db->clearRunData(2);
}
void Cv_MshBase::deleteCellData() {
  if (db && db->kind == MESH_USER) db->clearRunData(1);
}

void Cv_MshBase::release() {
  if (!db) return;
  MeshRep* m = db;
  // Both links are cut before the manager removes the mesh, because the mesh is deleted there and
  // may not be touched afterwards. An owner link that points at another object is left as it is.
  db = nullptr;
  if (m->runtimeOwner == this) m->runtimeOwner = nullptr;
  if (m->mgr) m->mgr->removeMesh(m);
}

// ---- material meshes: the planner ---------------------------------------------------------

Cv_MshMatl::Cv_MshMatl(MeshRep* mesh)
    : Cv_MshBase(mesh), open("open", 20, 100), closed("closed", 20, 100) {
  open.limit = Array<TagNode>::kLimit;
  closed.limit = Array<TagNode>::kLimit;
  if (mesh) {
    first = mesh->firstTag();
    last = mesh->lastTag();
  }
}

Cv_MshMatl::~Cv_MshMatl() {
  // Every search ends with both lists empty, so this touches no cell when the mesh has already
  // gone, as it has in deleteMesh. The cells belong to the mesh, hence MKEEP.
  clearSearch();
  open.release(MKEEP);
  closed.release(MKEEP);
}

void Cv_MshMatl::refreshSize() {
  if (!db) return;
  cols = db->cols;
  rows = db->rows;
}

// Resets just the listed cells instead of the whole grid. That is enough because search lists each
// cell it writes to, and the cell being expanded stays in open until its neighbours are done. A
// value left behind would mislead the next search.
void Cv_MshMatl::clearSearch() {
  for (Array<TagNode>* l : {&open, &closed}) {
    for (int i = 0; i < l->nbElem(); i++) {
      TagNode* n = l->get(i);
      n->parent = nullptr;
      n->f = n->g = n->h = n->flags = 0;
    }
    l->clean(MKEEP);
  }
  start = goal = nullptr;
}

// Keeps open in ascending f, with a new cell placed after those of equal f. With 4, 7, 7, 9 in the
// list, another 7 goes in just before the 9.
void Cv_MshMatl::insertOpen(TagNode* n) {
  for (int i = 0; i < open.nbElem(); i++)
    if (open[i]->f > n->f) {
      open.insertAt(i, n);
      return;
    }
  open.addElem(n);
}

// Moves a cell whose f has dropped towards the front until the one before it is no greater. In 4,
// 7, 9, a 9 that drops to 5 moves one place, giving 4, 5, 7. A cell not in the list is left alone.
void Cv_MshMatl::raiseOpen(TagNode* n) {
  int i = open.indexOf(n);
  while (i > 0 && n->f < open[i - 1]->f) {
    open.delElem(i, MKEEP);
    open.insertAt(i - 1, n);
    i--;
  }
}

// A* over the eight neighbours. The caller sets start and goal before each call, as findPath does,
// since every exit clears them. A blocked goal is refused at once, but the start is not tested, so
// an entity standing on a blocked cell can still leave it. The returned path is the caller's.
MeshPath* Cv_MshMatl::search(Cv_Entity* ent) {
  if (!start || !goal || blocked(goal)) {
    start = goal = nullptr;
    return nullptr;
  }
  if (!costFunc) {
    logText("Mesh path search: the mesh has no move cost function; no path\n");
    start = goal = nullptr;
    return nullptr;
  }
  char line[200];
  auto overflow = [&]() {
    std::snprintf(line, sizeof line,
                  "Mesh path search on <%s>: a cost or estimate passes %ld; no path\n",
                  db && db->name ? db->name : "", kWordMax);
    logText(line);
    clearSearch();
    return static_cast<MeshPath*>(nullptr);
  };
  goal->parent = nullptr;
  const long h0 = manhattan(start, goal);
  if (h0 > kWordMax) return overflow();
  start->parent = nullptr;
  start->g = 0;
  start->h = (int16_t)h0;
  start->f = start->h;
  open.addElem(start);
  start->flags |= kOpen;
  while (open.nbElem()) {
    TagNode* c = open[0];
    // The goal counts when it reaches the front of open, not when first seen, so a cheaper way
    // found in between still replaces its parent. The path must be built before clearSearch wipes
    // the parents.
    if (c == goal) {
      MeshPath* path = buildPath(ent);
      clearSearch();
      return path;
    }
    for (int k : kVisit) {
      TagNode* n = neighbour(c, k);
      if (!n || blocked(n)) continue;
      const long cost = (long)costFunc(c, n, ent) + c->g;
      // A cell already reached is taken up again only for a strictly lower cost. On a tie the
      // first parent stays, so the order in kVisit influences which of two equal paths comes out.
      if (n->flags && n->g <= cost) continue;
      const long h = manhattan(n, goal);
      // Checked before the cell is written, so an overflow leaves no unlisted cell with search
      // state. With a cost of 32000, an estimate of 700 fits, while 800 makes 32800 and ends the
      // whole search, not just this neighbour.
      if (cost > kWordMax || cost < -kWordMax || h + cost > kWordMax) return overflow();
      const int16_t oldF = n->f;
      n->g = (int16_t)cost;
      n->parent = c;
      n->h = (int16_t)h;
      n->f = (int16_t)(h + cost);
      // A cheaper way to a finished cell puts it back in open, so that its neighbours are costed
      // again from the lower g.
      if (n->flags & kClosed) {
        closed.delItem(n, MKEEP);
        n->flags &= ~kClosed;
      }
      if (!(n->flags & kOpen)) {
        insertOpen(n);
        n->flags |= kOpen;
      } else if (n->f < oldF) {
        raiseOpen(n);
      }
    }
    if (!(c->flags & kClosed)) {
      closed.addElem(c);
      c->flags |= kClosed;
    }
    if (c->flags & kOpen) {
      // Removed by cell and not by index 0, because a neighbour with a lower f may have been
      // inserted ahead of it.
      open.delItem(c, MKEEP);
      c->flags &= ~kOpen;
    }
  }
  clearSearch();
  return nullptr;
}

// Follows the parents back from the goal and inserts at the front, so the nodes run from start to
// goal. Straight runs collapse to their turning cells: (0,0), (1,0), (2,0), (2,1), (2,2), (2,3)
// yields nodes at (0,0), (2,0) and (2,3). When start and goal are the same cell there is no
// parent, and the result is null.
MeshPath* Cv_MshMatl::buildPath(Cv_Entity* ent) {
  if (!goal->parent) return nullptr;
  MeshPath* path = new MeshPath;
  lastPath = path;
  path->addElem(nodeOf(goal));
  auto directionOf = [](TagNode* p) {
    for (int i = 0; i < 8; i++)
      if (neighbour(p, kVisit[i]) == p->parent) return i;
    return -1;
  };
  TagNode* p = goal->parent;
  int noted = directionOf(p);
  int running = 0;
  for (p = p == start ? p : p->parent; p && p != start; p = p->parent) {
    const int dir = directionOf(p);
    if (dir != noted) {
      PathNode* node = nodeOf(p);
      running += costFunc(p->parent, p, ent);
      node->cost = running;
      path->insertAt(0, node);
    }
    noted = dir;
  }
  path->insertAt(0, nodeOf(start));
  return path;
}

// ---- the scenario's meshes -----------------------------------------------------------------

Cv_Meshes::Cv_Meshes()
    : materials("material meshes", 20, 100),
      proximities("proximity meshes", 20, 100),
      users("user meshes", 20, 100) {
  materials.mode = proximities.mode = users.mode = MDELETE;
}

Cv_Meshes::~Cv_Meshes() {
  materials.release(MDELETE);
  proximities.release(MDELETE);
  users.release(MDELETE);
}

// Objects from an earlier build are deleted first, so pointers to them end here. A null manager
// leaves the lists empty, and a mesh whose factory is absent or returns null gets no runtime
// object.
void Cv_Meshes::build(MeshMgr* manager) {
  materials.clean(MDELETE);
  proximities.clean(MDELETE);
  users.clean(MDELETE);
  mgr = manager;
  if (!mgr) return;
  const GeneratedEngine& g = cvGenerated();
  for (int i = 0; i < mgr->materialMeshes.nbElem(); i++) {
    Cv_MshMatl* m = g.createMshMatl ? g.createMshMatl(mgr->materialMeshes[i]) : nullptr;
    if (!m) continue;
    m->refreshSize();
    // An object the list does not accept has no other owner, so it is deleted on the spot.
    if (!materials.addElem(m)) delete m;
  }
  for (int i = 0; i < mgr->proxMeshes.nbElem(); i++) {
    Cv_MshProx* m = g.createMshProx ? g.createMshProx(mgr->proxMeshes[i]) : nullptr;
    if (m && !proximities.addElem(m)) delete m;
  }
  for (int i = 0; i < mgr->userMeshes.nbElem(); i++) {
    Cv_MshUser* m = g.createMshUser ? g.createMshUser(mgr->userMeshes[i]) : nullptr;
    if (m && !users.addElem(m)) delete m;
  }
}

void Cv_Meshes::deactivate() {
  for (int i = 0; i < materials.nbElem(); i++)
    if (materials[i]->db) materials[i]->db->clearRunData(0);
  for (int i = 0; i < proximities.nbElem(); i++)
    if (proximities[i]->db) proximities[i]->db->clearRunData(0);
}

void Cv_Meshes::refresh() {
  for (int i = 0; i < materials.nbElem(); i++) materials[i]->refreshSize();
}

namespace {
template <class T>
Cv_MshBase* named(Array<T>& list, const char* name) {
  for (int i = 0; i < list.nbElem(); i++) {
    MeshRep* m = list[i]->db;
    // Objects that have released their mesh and meshes without a name are passed over; among
    // duplicates the first in the list wins.
    if (m && m->name && std::strcmp(m->name, name) == 0) return list[i];
  }
  return nullptr;
}
template <class T>
Cv_MshBase* withId(Array<T>& list, int id) {
  for (int i = 0; i < list.nbElem(); i++)
    if (list[i]->db && list[i]->db->id == id) return list[i];
  return nullptr;
}
}  // namespace

Cv_MshBase* Cv_Meshes::find(int kind, const char* name) {
  if (!name) return nullptr;
  switch (kind) {
    case MESH_MATERIAL: return named(materials, name);
    case MESH_PROXIMITY: return named(proximities, name);
    case MESH_USER: return named(users, name);
    default: return nullptr;
  }
}

Cv_MshBase* Cv_Meshes::findByName(const char* name) {
  if (!name) return nullptr;
  Cv_MshBase* m = named(materials, name);
  if (!m) m = named(proximities, name);
  if (!m) m = named(users, name);
  return m;
}

Cv_MshBase* Cv_Meshes::findById(int id) {
  Cv_MshBase* m = withId(materials, id);
  return m ? m : withId(proximities, id);
}

// The first material mesh that gives a cell for the start does the planning, and the goal is
// looked up in that same mesh, so a path never crosses from one mesh to another. A planner that is
// set does not mean a path was found; test the result.
MeshPath* Cv_Meshes::findPath(const WCoord& from, const WCoord& to, Cv_MshMatl*& planner,
                              Cv_Entity* ent) {
  planner = nullptr;
  Cv_MshMatl* p = nullptr;
  for (int i = 0; i < materials.nbElem(); i++) {
    planner = materials[i];
    planner->start = static_cast<TagNode*>(planner->cellAtPosition(from));
    if (planner->start) {
      p = planner;
      break;
    }
  }
  if (!p) return nullptr;
  p->goal = static_cast<TagNode*>(p->cellAtPosition(to));
  return p->search(ent);
}

// Drops each node that the last kept one can see past. For A, B, C, D with A to C clear, B is
// deleted and C takes its index, which is why i stays put; if A to D is then blocked, C is kept.
// The first and last nodes always remain. Measure after smoothing, since legs and angles depend on
// the neighbouring nodes.
void Cv_Meshes::smoothPath(MeshPath* path) {
  if (!path || !materials.nbElem()) return;
  PathNode* kept = nullptr;
  int i = 0;
  while (i < path->nbElem() - 1) {
    PathNode* r = path->get(i);
    if (!kept || !kept->mesh) {
      kept = r;
      i++;
      continue;
    }
    PathNode* s = path->get(i + 1);
    if (!kept->mesh->firstCellOnSegment(centreOf(kept->cell), centreOf(s->cell), MS_NEAR)) {
      path->delElem(i, MDELETE);
      path->changes++;
    } else {
      kept = r;
      i++;
    }
  }
}

void Cv_Meshes::measurePath(MeshPath* path) {
  if (!path || !materials.nbElem()) return;
  const int n = path->nbElem();
  for (int i = 0; i < n; i++) {
    PathNode* p = path->get(i);
    if (i + 1 < n) {
      TagNode* a = p->cell;
      TagNode* b = path->get(i + 1)->cell;
      p->leg = (float)std::hypot(b->x - a->x, b->y - a->y);
    } else {
      p->leg = 0.0f;
    }
    // The ends have no turn and get the value of a straight line.
    if (i == 0 || i == n - 1) {
      p->angle = 3.1415927f;
      continue;
    }
    TagNode* c = p->cell;
    TagNode* prev = path->get(i - 1)->cell;
    TagNode* next = path->get(i + 1)->cell;
    double a = headingBetweenD(c->x, c->y, prev->x, prev->y) -
               headingBetweenD(c->x, c->y, next->x, next->y);
    // Folds the difference into half a turn either way, so that -5.8 becomes about 0.48. The
    // stored angle is the one between the two legs: pi for straight on, half of that for a
    // right-angled corner.
    if (a > M_PI) a -= 2 * M_PI;
    else if (a < -M_PI) a += 2 * M_PI;
    p->angle = (float)std::fabs(a);
  }
  for (int i = n - 1; i >= 0; i--)
    path->get(i)->remaining = i == n - 1 ? 0.0f : path->get(i + 1)->remaining + path->get(i + 1)->leg;
}

void Cv_Meshes::drawPath(MeshPath* path, OpenGlLib* gl) {
  if (!path || !gl || !materials.nbElem() || !materials[0]->db) return;
  // The first material mesh supplies the map area and the circle size for all nodes, whichever
  // mesh planned the path.
  MeshRep* mesh = materials[0]->db;
  TerrainRep* area = mesh->mapArea();
  if (!area) return;
  float px = 0, py = 0;
  for (int i = 0; i < path->nbElem(); i++) {
    const WCoord& p = path->get(i)->position;
    const float x = area->toScreenX(p.x), y = area->toScreenY(p.y);
    // Half a cell, in pixels at the node's place on the map.
    gl->setColor(1.0f, 0.0f, 0.0f);
    gl->drawCircle(x, y, mesh->cellSize / 2 * area->pixelsPerMetreAt(p));
    if (i > 0) {
      gl->setColor(0.0f, 0.0f, 0.0f);
      gl->drawLine(px, py, x, y);
    }
    px = x;
    py = y;
  }
}

MeshRep* Cv_Meshes::newMesh(const WCoord& a, const WCoord& b, float cellSize, int kind) {
  char line[200];
  if (!mgr) {
    logText("Mesh creation: the scenario has no mesh manager\n");
    return nullptr;
  }
  // Written as a negated comparison so that a NaN cell size is refused too; infinity falls to the
  // next test.
  if (!(cellSize > 0.0f) || !std::isfinite(cellSize) || !finiteCorner(a) || !finiteCorner(b)) {
    std::snprintf(line, sizeof line,
                  "Mesh creation refused: cell size %g or a corner is not usable\n", cellSize);
    logText(line);
    return nullptr;
  }
  MeshRep* m = new MeshRep(a, b, mgr);
  m->kind = kind;
  m->cellSize = cellSize;
  // The grid is built before the mesh gets an id and joins the manager, so a failed mesh can
  // simply be deleted here.
  if (!m->build(0)) {
    logText("Mesh creation refused: its grid cannot be built\n");
    delete m;
    return nullptr;
  }
  if (m->id < 0) m->newId();
  mgr->addMesh(m);
  return m;
}

namespace {
// The runtime object of a mesh just made: its owner, appended to its list.
template <class T>
T* adopt(MeshRep* m, Array<T>& list) {
  // Passes a refused mesh through as null, which lets the creators nest newMesh in the call.
  if (!m) return nullptr;
  T* o = new T(m);
  m->setRuntimeOwner(o);
  list.addElem(o);
  return o;
}
}  // namespace

// The object is made directly and not by the generated factory, so it has no move cost function;
// until setMoveCostFunc is called, its searches log a line and return null.
Cv_MshMatl* Cv_Meshes::createMatlMesh(WCoord a, WCoord b, float cellSize) {
  Cv_MshMatl* o = adopt(newMesh(a, b, cellSize, MESH_MATERIAL), materials);
  if (o) o->refreshSize();
  return o;
}

Cv_MshProx* Cv_Meshes::createProxMesh(WCoord a, WCoord b, float cellSize) {
  return adopt(newMesh(a, b, cellSize, MESH_PROXIMITY), proximities);
}

Cv_MshUser* Cv_Meshes::createUserMesh(WCoord a, WCoord b, float cellSize) {
  MeshRep* m = newMesh(a, b, cellSize, MESH_USER);
  if (!m) return nullptr;
  postMeshData(m, MESH_DATA_CREATED);  // announced before its holder exists
  return adopt(m, users);
}

// The event goes out first, while the mesh still has its id and name. The object leaves its list
// with MKEEP because it is still needed for release and is deleted last. Path nodes that point at
// this object or its cells must not be used afterwards.
int Cv_Meshes::deleteMesh(Cv_MshBase* o) {
  if (!o) return 0;
  if (o->db) postMeshData(o->db, MESH_DATA_DELETED);
  if (Cv_MshMatl* m = dynamic_cast<Cv_MshMatl*>(o)) {
    materials.delItem(m, MKEEP);
  } else if (Cv_MshProx* p = dynamic_cast<Cv_MshProx*>(o)) {
    proximities.delItem(p, MKEEP);
    o->clearCellLists();
  } else if (Cv_MshUser* u = dynamic_cast<Cv_MshUser*>(o)) {
    users.delItem(u, MKEEP);
  }
  o->release();
  delete o;
  return 1;
}
