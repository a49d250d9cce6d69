// The wind manager: zone lists, files, the runtime part, drawing hooks and the editor.
#include "navigation/wind_mgr.h"

#include <cstring>
#include <memory>
#include <string>

#include "core/text_io.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/gui_state.h"
#include "database/plugin_table.h"
#include "database/text_fields.h"
#include "dbobj/services.h"
#include "navigation/mesh_wind_util.h"

namespace {

// Highest zone count that read accepts; a larger one is taken for a damaged file before a zone is
// made.
constexpr int kMaxZones = 1000000;

}  // namespace

WindMgr::WindMgr() : BaseItem(WIND_MGR_TYPE, "WindMgr") {
  // The lists own their zones; where zones only pass through a list, it is emptied with MKEEP
  // instead.
  areas.mode = MDELETE;
  tubes.mode = MDELETE;
}

WindMgr::~WindMgr() { clear(); }

void WindMgr::clear() {
  for (int i = 0; i < areas.nbElem(); i++) areas[i]->clear();
  for (int i = 0; i < tubes.nbElem(); i++) tubes[i]->clear();
  // The GUI's selected object is a plain pointer into these lists, so it is reset while the zones
  // still exist; otherwise it would go on pointing to a deleted zone.
  for (int i = 0; i < areas.nbElem(); i++)
    if (guiState.selectedObject == areas[i]) guiState.selectedObject = nullptr;
  for (int i = 0; i < tubes.nbElem(); i++)
    if (guiState.selectedObject == tubes[i]) guiState.selectedObject = nullptr;
  areas.clean(MDELETE);
  tubes.clean(MDELETE);
}

// Areas come before tubes, each list behind its count, in the order read expects. A zone that
// fails does not stop the others; it only turns the result to 0.
int WindMgr::write(FILE* f) {
  int ok = 1;
  fprintf(f, "%d\n", areas.nbElem());
  for (int i = 0; i < areas.nbElem(); i++) ok &= areas[i]->write(f);
  fprintf(f, "%d\n", tubes.nbElem());
  for (int i = 0; i < tubes.nbElem(); i++) ok &= tubes[i]->write(f);
  return ok;
}

// Moves the zones of another manager here and deletes the present ones. The other manager must not
// be this one, as the first step would empty both.
void WindMgr::takeLists(WindMgr& o) {
  clear();
  for (int i = 0; i < o.areas.nbElem(); i++) {
    o.areas[i]->manager = this;
    areas.addElem(o.areas[i]);
  }
  for (int i = 0; i < o.tubes.nbElem(); i++) {
    o.tubes[i]->manager = this;
    tubes.addElem(o.tubes[i]);
  }
  // The zones now belong to this manager; MKEEP empties the other's lists without deleting them,
  // so its destructor finds nothing to free.
  o.areas.clean(MKEEP);
  o.tubes.clean(MKEEP);
}

int WindMgr::read(FILE* f, int version) {
  // Everything is read into a temporary manager and taken over only after the last tube, so a
  // malformed file leaves the present zones as they are. On an early return the pointer frees what
  // was read so far.
  std::unique_ptr<WindMgr> made(makeEmpty());
  WindMgr& fresh = *made;
  fresh.scenario = scenario;
  int n = -1;
  if (!textScanLine(f, 1, "%d", &n) || n < 0 || n > kMaxZones) {
    kernelReport("winds: the area count is missing or out of range\n");
    return 0;
  }
  for (int i = 0; i < n; i++) {
    WindArea* a = new WindArea(WCoord(), 0, 0, &fresh);
    if (!a->read(f, version)) {
      // This area is not in the temporary manager's list yet, so it has to be freed by hand.
      delete a;
      kernelReport("winds: area %d of %d cut short or malformed\n", i + 1, n);
      return 0;
    }
    fresh.addZone(a);
  }
  if (!textScanLine(f, 1, "%d", &n) || n < 0 || n > kMaxZones) {
    kernelReport("winds: the tube count is missing or out of range\n");
    return 0;
  }
  for (int i = 0; i < n; i++) {
    WindTube* t = new WindTube(WCoord(), &fresh);
    if (!t->read(f, version)) {
      delete t;
      kernelReport("winds: tube %d of %d cut short or malformed\n", i + 1, n);
      return 0;
    }
    // Names are compared with the areas just read as well, so a tube that shares an area's name is
    // renamed on loading.
    fresh.addZone(t);
  }
  takeLists(fresh);
  return 1;
}

int WindMgr::saveFile(const char* folder, const char* scenarioName) {
  return saveScenarioFile(*this, folder, scenarioName, "wnd");
}

int WindMgr::loadFile(const char* folder, const char* scenarioName) {
  return loadScenarioFile(*this, folder, scenarioName, "wnd");
}

int WindMgr::writeRuntime(FILE* f) { return writeVersionedRecord(*this, f); }

int WindMgr::readRuntime(FILE* f) {
  const int v = readRecordVersion(f, "wind");
  // A version of 0 means that no usable version line was found, and the record is not read.
  return v ? read(f, v) : 0;
}

int WindMgr::pluginDraw(void* drawArg) {
  Database* db = currentDatabase();
  // Without a database or a loaded drawing plugin there is nothing to call, and the answer is 0.
  if (!db || !db->plugins.slot(PLG_WindDraw).entry) return 0;
  return db->plugins.call(PLG_WindDraw, static_cast<OpenGlLib*>(drawArg),
                          guiState.currentScenario, 0);
}

void WindMgr::refreshScreens() {
  for (int i = 0; i < areas.nbElem(); i++) areas[i]->refreshScreen();
  for (int i = 0; i < tubes.nbElem(); i++) tubes[i]->refreshScreen();
}

void WindMgr::refreshAll() {
  for (int i = 0; i < areas.nbElem(); i++) {
    areas[i]->update();
    areas[i]->updateScreenBox();
  }
  for (int i = 0; i < tubes.nbElem(); i++) tubes[i]->update();
}

void WindMgr::copyTo(WindMgr* t) {
  if (!t || t == this) return;
  copyItem(t);
  t->clear();
  t->locked = locked;
  t->scenario = scenario;
  t->dragX0 = dragX0;
  t->dragY0 = dragY0;
  t->dragX1 = dragX1;
  t->dragY1 = dragY1;
  t->createPending = createPending;
  // The duplicates go straight into the lists and not through addZone, so they keep their names
  // and are not updated here.
  for (int i = 0; i < areas.nbElem(); i++) {
    WindArea* a = static_cast<WindArea*>(areas[i]->duplicate());
    a->manager = t;
    t->areas.addElem(a);
  }
  for (int i = 0; i < tubes.nbElem(); i++) {
    WindTube* w = static_cast<WindTube*>(tubes[i]->duplicate());
    w->manager = t;
    t->tubes.addElem(w);
  }
}

void WindMgr::applyAll() {
  for (int i = 0; i < areas.nbElem(); i++) areas[i]->resetSamples();
  for (int i = 0; i < tubes.nbElem(); i++) tubes[i]->resetSamples();
}

// --- zones ------------------------------------------------------------------------------------

WindArea* WindMgr::createArea(const WCoord& pos, float w, float h) {
  WindArea* a = new WindArea(pos, (int)w, (int)h, this);
  char n[32];
  // The number is the count plus one, which may be taken after removals or renames; addZone then
  // replaces the name.
  snprintf(n, sizeof n, "%s_%d", "Area", areas.nbElem() + 1);
  a->changeName(n);
  a->top = 1000;
  a->bottom = 0;
  a->step = 500;
  // Ten cells across the width: 1000 m gives cells of 100 m. The sizes are set before addZone
  // because that updates the zone.
  a->cellSize = w / 10;
  addZone(a);
  guiState.selectedObject = a;
  return a;
}

WindTube* WindMgr::createTube(const WCoord& pos) {
  WindTube* t = newTube(pos);
  guiState.selectedObject = t;
  return t;
}

void WindMgr::nameNewZone(WindZone* z) {
  if (z->type == WIND_AREA_TYPE)
    static_cast<WindArea*>(z)->makeUniqueName();
  else
    static_cast<WindTube*>(z)->makeUniqueName();
}

// Must be asked before the zone is listed, since the search would otherwise find the zone itself.
bool WindMgr::needsUniqueName(const WindZone* z) const { return findByName(z->name) != nullptr; }

WindMgr* WindMgr::makeEmpty() const { return new WindMgr; }

WindTube* WindMgr::newTube(const WCoord& pos) {
  WindTube* t = new WindTube(pos, this);
  char n[32];
  snprintf(n, sizeof n, "%s_%d", "Tube", tubes.nbElem() + 1);
  t->changeName(n);
  t->top = 1000;
  t->bottom = 0;
  addZone(t);
  return t;
}

// Answers 0 only for a zone that is already listed. Null and zones of another kind are passed over
// with 1, and such a zone stays with the caller; an added one belongs to the list.
int WindMgr::addZone(WindZone* z) {
  if (!z) return 1;
  if (z->type == WIND_AREA_TYPE) {
    WindArea* a = static_cast<WindArea*>(z);
    if (areas.indexOf(a) >= 0) return 0;
    z->manager = this;
    if (needsUniqueName(z)) a->makeUniqueName();
    areas.addElem(a);
  } else if (z->type == WIND_TUBE_TYPE) {
    WindTube* t = static_cast<WindTube*>(z);
    if (tubes.indexOf(t) >= 0) return 0;
    z->manager = this;
    if (needsUniqueName(z)) t->makeUniqueName();
    tubes.addElem(t);
  } else {
    return 1;
  }
  z->update();
  return 1;
}

// Deletes the zone, so the caller's pointer is dead afterwards. A zone not in this manager's lists
// is left untouched.
void WindMgr::removeZone(WindZone* z) {
  if (!z) return;
  if (z->type == WIND_AREA_TYPE && areas.indexOf(static_cast<WindArea*>(z)) >= 0) {
    z->clear();
    areas.delItem(static_cast<WindArea*>(z), MDELETE);
  } else if (z->type == WIND_TUBE_TYPE && tubes.indexOf(static_cast<WindTube*>(z)) >= 0) {
    z->clear();
    tubes.delItem(static_cast<WindTube*>(z), MDELETE);
  } else {
    return;
  }
  if (guiState.selectedObject == z) guiState.selectedObject = nullptr;
}

WindZone* WindMgr::findByName(const char* n) const {
  if (!n) return nullptr;
  for (int i = 0; i < areas.nbElem(); i++)
    if (areas[i]->name && strcmp(areas[i]->name, n) == 0) return areas[i];
  for (int i = 0; i < tubes.nbElem(); i++)
    if (tubes[i]->name && strcmp(tubes[i]->name, n) == 0) return tubes[i];
  return nullptr;
}

WindZone* WindMgr::getSelected() const {
  for (int i = 0; i < areas.nbElem(); i++)
    if (areas[i]->selCount > 0) return areas[i];
  for (int i = 0; i < tubes.nbElem(); i++)
    if (tubes[i]->selCount > 0) return tubes[i];
  return nullptr;
}

void WindMgr::unselect(WindZone* z) {
  if (z) z->select(0);
}

void WindMgr::unselectAll() {
  for (int i = 0; i < areas.nbElem(); i++) areas[i]->select(0);
  for (int i = 0; i < tubes.nbElem(); i++) tubes[i]->select(0);
}

Array<WindZone>* WindMgr::getZones(int t) {
  // One list serves all calls and managers: the next call replaces its content, so a caller must
  // not hold on to it. It only borrows the zones, hence MKEEP. An unknown kind gives an empty
  // list.
  static Array<WindZone> zones("zones");
  zones.clean(MKEEP);
  if (t == WIND_AREA_TYPE)
    for (int i = 0; i < areas.nbElem(); i++) zones.addElem(areas[i]);
  if (t == WIND_TUBE_TYPE)
    for (int i = 0; i < tubes.nbElem(); i++) zones.addElem(tubes[i]);
  return &zones;
}

// Areas go before tubes, and within a list the first zone that has a sample for the point answers,
// even if a later one has a nearer sample.
WindPoint* WindMgr::sampleAt(const WCoord& q) {
  for (int i = 0; i < areas.nbElem(); i++)
    if (WindPoint* p = areas[i]->nearestSample(q)) return p;
  for (int i = 0; i < tubes.nbElem(); i++)
    if (WindPoint* p = tubes[i]->nearestSample(q)) return p;
  return nullptr;
}

// --- mouse ------------------------------------------------------------------------------------

WindZone* WindMgr::onMouseDown(float x, float y) {
  dragX0 = dragX1 = x;
  dragY0 = dragY1 = y;
  // An area needs a drag to get its size, so a press only clears the flag; a tube needs just the
  // point and is pending at once.
  if (guiState.editorTool == WIND_AREA_TYPE) {
    createPending = 0;
    return nullptr;
  }
  if (guiState.editorTool == WIND_TUBE_TYPE) {
    createPending = 1;
    return nullptr;
  }
  // Done before the lock is looked at, so a press on a locked manager still clears the selection.
  unselectAll();
  if (locked) return nullptr;
  // Where zones overlap, the first area in list order wins, and tubes are tried only when no area
  // was hit.
  for (int i = 0; i < areas.nbElem(); i++)
    if (areas[i]->pick((int)x, (int)y, ALL)) {
      areas[i]->select(1);
      return areas[i];
    }
  for (int i = 0; i < tubes.nbElem(); i++)
    if (tubes[i]->pick((int)x, (int)y, ALL)) {
      tubes[i]->select(1);
      return tubes[i];
    }
  return nullptr;
}

int WindMgr::onMouseMove(int x, int y) {
  dragX1 = (float)x;
  dragY1 = (float)y;
  if (guiState.editorTool == WIND_AREA_TYPE) {
    if (dragX0 > x) {
      dragX1 = dragX0;
      dragX0 = (float)x;
    }
    if (dragY0 > y) {
      dragY1 = dragY0;
      dragY0 = (float)y;
    }
    // More than ten pixels along one axis count as a drag: from 300 to 310 nothing is pending,
    // from 300 to 311 an area is.
    if (dragX1 - dragX0 > 10 || dragY1 - dragY0 > 10) createPending = 1;
  } else if (guiState.editorTool == WIND_TUBE_TYPE) {
    createPending = 1;
  } else {
    Base* s = guiState.selectedObject;
    if (s && s->type == WIND_TUBE_TYPE && !s->locked) {
      WindTube* t = static_cast<WindTube*>(s);
      // The selected tube may belong to another manager, so it is moved only if it is in this
      // list.
      if (tubes.indexOf(t) >= 0) t->moveTo(x, y);
    }
  }
  return 0;
}
