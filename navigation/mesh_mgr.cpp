// The mesh manager: lists by kind, files, the runtime part, engine reports and the editor.
#include "navigation/mesh_mgr.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "core/text_io.h"
#include "database/database.h"
#include "database/gui_state.h"
#include "database/plugin_table.h"
#include "database/scenario.h"
#include "database/text_fields.h"
#include "dbobj/services.h"
#include "link/link_state.h"
#include "link/ring_records.h"
#include "maps/terrain_rep.h"
#include "navigation/mesh_wind_util.h"

namespace {

// Upper bound for a list count read by readLists, so a damaged number is refused before the loop
// starts allocating meshes.
constexpr int kMaxMeshes = 1000000;

// Visits material, proximity, then user meshes, so searches that keep the first hit prefer that
// order. The callback must not add to or remove from these lists: removing the current mesh would
// make the walk skip the one that slides into its index.
template <class F>
void eachMesh(const MeshMgr* m, F f) {
  for (const Array<MeshRep>* l : {&m->materialMeshes, &m->proxMeshes, &m->userMeshes})
    for (int i = 0; i < l->nbElem(); i++) f(l->get(i));
}

// Run this before a mesh is deleted, or the global editor state keeps a pointer to freed memory.
void forgetInEditor(Base* b) {
  if (guiState.selectedObject == b) guiState.selectedObject = nullptr;
  if (guiState.editedMesh == b) guiState.editedMesh = nullptr;
}

// The editor slot holds a plain Base pointer, so the type is checked before the cast; anything
// other than a mesh counts as none.
MeshRep* editedMesh() {
  Base* b = guiState.editedMesh;
  return b && b->type == MESH_TYPE ? static_cast<MeshRep*>(b) : nullptr;
}

}  // namespace

MeshMgr::MeshMgr() : BaseItem(MESH_MGR_TYPE, "MeshMgr") {
  materialMeshes.mode = proxMeshes.mode = userMeshes.mode = MDELETE;
  runMeshes.mode = MKEEP;
}

MeshMgr::~MeshMgr() {
  clear();
}

int MeshMgr::newId() {
  eachMesh(this, [](MeshRep* m) { m->newId(); });
  return 1;
}

// The three kind lists own the meshes, while runMeshes holds extra pointers to some of them and is
// therefore emptied with MKEEP. The walk comes first because it still dereferences the meshes that
// the cleans then delete.
void MeshMgr::clear() {
  eachMesh(this, [](MeshRep* m) {
    m->clear();
    forgetInEditor(m);
  });
  materialMeshes.clean(MDELETE);
  proxMeshes.clean(MDELETE);
  userMeshes.clean(MDELETE);
  runMeshes.clean(MKEEP);
  removalQueue.clean(MKEEP);
  BaseItem::clear();
}

Array<MeshRep>* MeshMgr::listOf(int k) {
  switch (k) {
    case MESH_MATERIAL: return &materialMeshes;
    case MESH_PROXIMITY: return &proxMeshes;
    case MESH_USER: return &userMeshes;
  }
  return nullptr;
}

// Takes ownership, but silently ignores a mesh that has no grid, has an unknown kind or is already
// in its list; in the first two cases the caller still owns it.
void MeshMgr::addMesh(MeshRep* m) {
  if (!m || !m->hasGrid()) return;
  Array<MeshRep>* own = listOf(m->kind);
  if (!own || own->indexOf(m) >= 0) return;
  // A mesh whose kind has changed leaves its former list without being freed, so that a single
  // list owns it.
  for (Array<MeshRep>* l : {&materialMeshes, &proxMeshes, &userMeshes})
    if (l != own) l->delItem(m, MKEEP);
  m->mgr = this;
  // The lookup precedes addElem, while the mesh is in none of the lists, so a hit is a different
  // mesh with the same name and the newcomer is the one renamed.
  MeshRep* same = findByName(m->name);
  if (same && same != m) m->makeUniqueName();
  own->addElem(m);
  if (linkRunIsLive()) runMeshes.addElem(m, UNIQ);
}

// Finds the owning list, then drops the borrowed pointers in runMeshes and the editor before
// deleting. The pointer is dead afterwards if one of the lists held it.
void MeshMgr::removeMesh(MeshRep* m) {
  if (!m) return;
  Array<MeshRep>* holder = nullptr;
  for (Array<MeshRep>* l : {&materialMeshes, &proxMeshes, &userMeshes})
    if (l->indexOf(m) >= 0) holder = l;
  runMeshes.delItem(m, MKEEP);
  forgetInEditor(m);
  if (!holder) return;  // not one of ours: left to its owner
  m->clear();
  holder->delItem(m, MDELETE);
}

// Each entry leaves the queue before its mesh is deleted. removedCount rises for each entry taken,
// even when removeMesh finds no list holding it.
void MeshMgr::flushRemovals() {
  while (removalQueue.nbElem()) {
    MeshRep* m = removalQueue.take(0);
    removedCount++;
    removeMesh(m);
  }
}

MeshRep* MeshMgr::findByName(const char* n) const {
  if (!n) return nullptr;
  MeshRep* found = nullptr;
  eachMesh(this, [&](MeshRep* m) {
    if (!found && m->name && strcmp(m->name, n) == 0) found = m;
  });
  return found;
}

MeshRep* MeshMgr::findById(int wanted) const {
  MeshRep* found = nullptr;
  eachMesh(this, [&](MeshRep* m) {
    if (!found && m->id == wanted) found = m;
  });
  return found;
}

MeshRep* MeshMgr::getSelected() const {
  MeshRep* found = nullptr;
  eachMesh(this, [&](MeshRep* m) {
    if (!found && m->selCount > 0) found = m;
  });
  return found;
}

// Kinds 1, 2 and 4 return the live owning list. Another value, such as 0 or 3, returns a static
// list shared by all managers and refilled on each such call, so the caller must neither keep it
// across calls nor delete its elements.
Array<MeshRep>* MeshMgr::getList(int k) {
  if (Array<MeshRep>* l = listOf(k)) return l;
  static Array<MeshRep> all("meshes");
  all.clean(MKEEP);
  eachMesh(this, [](MeshRep* m) { all.addElem(m); });
  return &all;
}

MeshRep* MeshMgr::newMesh(const WCoord& tl, const WCoord& br) {
  MeshRep* m = new MeshRep(tl, br, this);
  addMesh(m);
  m->select(1);
  guiState.editedMesh = m;
  return m;
}

MeshRep* MeshMgr::createMesh(const WCoord& tl, const WCoord& br, float cellSize, int spread) {
  auto m = std::make_unique<MeshRep>(tl, br, this);
  m->kind = MESH_MATERIAL;
  // A size of 0 or below leaves the default of 1.0, since build refuses a size that is not
  // positive.
  if (cellSize > 0) m->cellSize = cellSize;
  if (!m->build(1)) return nullptr;
  m->resetStatus(ALL);
  m->markSteep();
  m->applyProximity(spread);
  m->computeWeights();
  MeshRep* made = m.release();
  addMesh(made);
  made->select(1);
  guiState.editedMesh = made;
  return made;
}

int MeshMgr::loadShared(const char* n) {
  MeshRep* m = new MeshRep(WCoord(), WCoord(), this);
  // addMesh would ignore a mesh without a grid and leave it without an owner, so that case is
  // deleted here as a failed load.
  if (!m->loadShared(n) || !m->hasGrid()) {
    delete m;
    return 0;
  }
  addMesh(m);
  return 1;
}

void MeshMgr::updateScreen() {
  eachMesh(this, [](MeshRep* m) { m->updateScreen(); });
}

void MeshMgr::cutAllDiagonals() {
  eachMesh(this, [](MeshRep* m) { m->cutDiagonals(); });
}

void MeshMgr::clearRunData() {
  eachMesh(this, [](MeshRep* m) { m->clearRunData(0); });
}

void MeshMgr::copyTo(MeshMgr* o) {
  // Copying onto itself must stop here, because the clear below would delete the source meshes
  // before they are duplicated.
  if (!o || o == this) return;
  copyItem(o);
  o->hiddenKinds = hiddenKinds;
  o->scenario = scenario;
  o->pressX = pressX;
  o->pressY = pressY;
  o->dragX = dragX;
  o->dragY = dragY;
  o->newBoxDragged = newBoxDragged;
  o->paintMode = 0;
  o->clear();
  eachMesh(this, [o](MeshRep* m) {
    MeshRep* d = static_cast<MeshRep*>(m->duplicate());
    d->mgr = o;
    if (d->kind == MESH_MATERIAL) d->updateScreen();
    // Straight into the list of its kind (the names are unique already).
    if (Array<MeshRep>* l = o->listOf(d->kind))
      l->addElem(d);
    else
      delete d;
  });
}

int MeshMgr::searchReplace(const char* pattern, const char* text, int replace, int ignored,
                           Array<BaseItem>* list) {
  int n = 0;
  eachMesh(this, [&](MeshRep* m) { n += m->searchReplace(pattern, text, replace, ignored, list); });
  return n;
}

// Only forgets earlier registrations. Meshes present before the run stay out of runMeshes and so
// survive endRun, which deletes those registered while the run was live.
void MeshMgr::startRun() { runMeshes.clean(MKEEP); }

void MeshMgr::endRun() {
  while (runMeshes.nbElem() > 0) {
    MeshRep* m = runMeshes.get(0);
    runMeshes.delElem(0, MKEEP);
    removeMesh(m);
  }
}

int MeshMgr::draw(void* drawArg) {
  Database* db = currentDatabase();
  if (!db || !db->plugins.slot(PLG_MeshDraw).entry) return 0;
  return db->plugins.call(PLG_MeshDraw, static_cast<OpenGlLib*>(drawArg),
                          guiState.currentScenario, 0);
}

// --- records and files ------------------------------------------------------------------------

int MeshMgr::write(FILE* f) {
  // A failed mesh does not stop the loop; the remaining records are still written and the failure
  // shows only in the result.
  int ok = 1;
  for (Array<MeshRep>* l : {&materialMeshes, &proxMeshes, &userMeshes}) {
    fprintf(f, "%d\n", l->nbElem());
    for (int i = 0; i < l->nbElem(); i++) ok &= l->get(i)->write(f);
  }
  return ok;
}

// Replaces this manager's meshes with those of the other one, which must be a different manager
// since clear runs first. The other's lists are then emptied with MKEEP, otherwise its destructor
// would delete the meshes just handed over.
void MeshMgr::takeLists(MeshMgr& other) {
  clear();
  eachMesh(&other, [this](MeshRep* m) {
    m->mgr = this;
    listOf(m->kind)->addElem(m);
  });
  other.materialMeshes.clean(MKEEP);
  other.proxMeshes.clean(MKEEP);
  other.userMeshes.clean(MKEEP);
  // Registration in the other manager's runMeshes does not carry over, so during a live run the
  // meshes are registered again here.
  if (linkRunIsLive()) eachMesh(this, [this](MeshRep* m) { runMeshes.addElem(m, UNIQ); });
}

int MeshMgr::readLists(FILE* f, int version, bool threeLists) {
  // Everything is read into a local manager and handed over only at the end. On an early return
  // its destructor frees what was read, and the current meshes stay untouched.
  MeshMgr fresh;
  fresh.scenario = scenario;
  for (int list = 0; list < (threeLists ? 3 : 2); list++) {
    int n = -1;
    if (!textScanLine(f, 1, "%d", &n) || n < 0 || n > kMaxMeshes) {
      kernelReport("meshes: a list count is missing or out of range\n");
      return 0;
    }
    for (int i = 0; i < n; i++) {
      MeshRep* m = new MeshRep(WCoord(), WCoord(), &fresh);
      if (!m->read(f, version)) {
        delete m;
        kernelReport("meshes: mesh %d of %d cut short or malformed\n", i + 1, n);
        return 0;
      }
      // A mesh without a grid is never kept, from a file nor from the runtime export.
      if (m->hasGrid() && m->cols > 0 && m->rows > 0)
        fresh.addMesh(m);
      else
        delete m;
    }
  }
  takeLists(fresh);
  return 1;
}

int MeshMgr::read(FILE* f, int version) {
  // Versions outside these ranges hold two lists and no user meshes: 360 and 387 read three, 380
  // reads two.
  const bool three = (version >= 353 && version <= 369) || version > 386;
  return readLists(f, version, three);
}

int MeshMgr::saveFile(const char* folder, const char* scenarioName) {
  return saveScenarioFile(*this, folder, scenarioName, "msh");
}

int MeshMgr::loadFile(const char* folder, const char* scenarioName) {
  return loadScenarioFile(*this, folder, scenarioName, "msh");
}

int MeshMgr::writeRuntime(FILE* f) { return writeVersionedRecord(*this, f); }

int MeshMgr::readRuntime(FILE* f) {
  const int v = readRecordVersion(f, "mesh");
  // The version does not decide the list count here: three are expected, as write puts out.
  return v ? readLists(f, v, true) : 0;
}

// --- engine reports ---------------------------------------------------------------------------

int MeshMgr::onMeshData(const void* payload, int size) {
  // The name is the variable tail of the payload, so a shorter record is accepted as long as at
  // least one byte of the name arrived.
  if (!payload || size < (int)offsetof(MeshDataPayload, name) + 1) {
    linkLog("_MeshData: payload of %d bytes dropped", size);
    return 0;
  }
  MeshDataPayload d;
  std::memset(&d, 0, sizeof d);
  std::memcpy(&d, payload, (size_t)std::min<int>(size, (int)sizeof d));
  // Only name bytes that really arrived are searched for the terminator. The zero fill above would
  // otherwise make a cut-off name look complete.
  const int nameRoom = std::min<int>(size, (int)sizeof d) - (int)offsetof(MeshDataPayload, name);
  if (!memchr(d.name, 0, (size_t)nameRoom)) {
    linkLog("_MeshData: mesh %d: name not terminated; dropped", d.id);
    return 0;
  }
  switch (d.action) {
    case 26: {
      if (d.kind != MESH_MATERIAL && d.kind != MESH_PROXIMITY && d.kind != MESH_USER) {
        linkLog("_MeshData: mesh %d of kind %d dropped", d.id, d.kind);
        return 0;
      }
      // Written as a negated comparison so that NaN fails too; infinity passes it and needs the
      // second test.
      if (!(d.cellSize > 0) || !std::isfinite(d.cellSize)) {
        linkLog("_MeshData: mesh %d with cell size %g dropped", d.id, d.cellSize);
        return 0;
      }
      if (!std::isfinite(d.topLeftX) || !std::isfinite(d.topLeftY) ||
          !std::isfinite(d.bottomRightX) || !std::isfinite(d.bottomRightY) || d.ctype < 0 ||
          d.ctype > WC_TM) {
        linkLog("_MeshData: mesh %d with corners that are not a position dropped", d.id);
        return 0;
      }
      MeshRep* m = new MeshRep(WCoord(d.topLeftX, d.topLeftY, 0, d.ctype),
                               WCoord(d.bottomRightX, d.bottomRightY, 0, d.ctype), this);
      m->cellSize = d.cellSize;
      m->kind = d.kind;
      // The reported id replaces the mesh's own, because actions 27 and 29 find the mesh through
      // findById.
      m->id = d.id;
      m->rename(d.name, 1);
      if (!m->build(1)) {
        linkLog("_MeshData: mesh %d gets no grid; dropped", d.id);
        delete m;
        return 0;
      }
      addMesh(m);
      if (!m->hasGrid()) delete m;
      return 1;
    }
    case 27:
      if (MeshRep* m = findById(d.id)) m->rename(d.name, 1);
      return 1;
    case 29:
      removeMesh(findById(d.id));
      return 1;
  }
  return 1;
}

// --- editor -----------------------------------------------------------------------------------

void MeshMgr::paintAt(float x, float y) {
  MeshRep* m = editedMesh();
  TerrainRep* area = m ? m->mapArea() : nullptr;
  if (!area) return;
  // Indexed by paintMode, whose order differs from MeshStatus: mode 2 paints MS_BLOCKED (4) and
  // mode 3 paints MS_NEAR (2). The range check below keeps the index within 1 to 4.
  static const int kStatus[5] = {0, MS_FREE, MS_BLOCKED, MS_NEAR, MS_KEPT};
  if (paintMode < 1 || paintMode > 4) return;
  m->setStatusAt(area->screenToWorldF(x, y), kStatus[paintMode]);
}

MeshRep* MeshMgr::onClick(float x, float y) {
  pressX = x;
  pressY = y;
  if (guiState.editorTool == MESH_TYPE) {
    newBoxDragged = 0;
    return nullptr;
  }
  if (MeshRep* m = editedMesh(); m && paintMode != 0) {
    paintAt(x, y);
    return m;
  }
  unselectAll();
  const Array<MeshRep>* lists[3] = {&materialMeshes, &proxMeshes, &userMeshes};
  for (int k = 0; k < 3; k++) {
    // Bit k hides list k, which matches the kind values 1, 2 and 4: hiddenKinds 5 skips material
    // and user meshes and leaves only proximity meshes pickable.
    if (hiddenKinds & (1 << k)) continue;
    for (int i = 0; i < lists[k]->nbElem(); i++)
      if (lists[k]->get(i)->pick((int)x, (int)y, ALL)) {
        lists[k]->get(i)->select(1);
        return lists[k]->get(i);
      }
  }
  return nullptr;
}

int MeshMgr::onDrag(int x, int y) {
  dragX = (float)x;
  dragY = (float)y;
  if (guiState.editorTool == MESH_TYPE) {
    if (pressX > dragX) std::swap(pressX, dragX);
    if (dragY > pressY) std::swap(pressY, dragY);
    // One side longer than 10 is enough: 11 by 0 counts as a box, 10 by 10 does not. The flag then
    // holds until the next onClick with this tool.
    if (dragX - pressX > 10 || pressY - dragY > 10) newBoxDragged = 1;
    return 0;
  }
  MeshRep* m = editedMesh();
  if (!m) return 0;
  if (paintMode != 0) {
    paintAt(dragX, dragY);
    return 0;
  }
  TerrainRep* area = m->mapArea();
  if (!area) return 0;
  const WCoord from = area->screenToWorldF(pressX, pressY);
  const WCoord to = area->screenToWorldF(dragX, dragY);
  // The press point follows the pointer so each event moves the mesh by the latest step only: a
  // drag through 0, 5 and 8 gives steps of 5 and 3, not 5 and 8. It advances for a locked mesh
  // too, so unlocking causes no jump.
  pressX = dragX;
  pressY = dragY;
  if (!m->locked) m->moveByWorld(to.x - from.x, to.y - from.y);
  return 0;
}

void MeshMgr::unselectAll() {
  eachMesh(this, [](MeshRep* m) { m->select(0); });
}

void MeshMgr::unselect(MeshRep* m) {
  if (m) m->select(0);
}
