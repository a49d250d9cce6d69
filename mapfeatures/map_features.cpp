// The parts every map feature kind shares: the item and manager bases, the feature events,
// the files and the runtime export section.
#include "mapfeatures/map_features.h"
#include "mapfeatures/feature_zone.h"

#include <cmath>
#include <cstring>
#include <string>

#include "core/folders.h"
#include "core/kernel_flavour.h"
#include "core/paths.h"
#include "core/text_io.h"
#include "database/db_parts.h"
#include "database/empty_parts.h"
#include "database/file_commit.h"
#include "database/scenario.h"
#include "database/text_fields.h"
#include "dbobj/code_item.h"
#include "dbobj/services.h"
#include "draw/opengl_lib.h"
#include "link/ring_records.h"
#include "link/rt_events.h"
#include "mapfeatures/search_ptn.h"

// --- items ---------------------------------------------------------------------------------------

MapFeature::MapFeature(int kind, const char* featureName, FeatureMgr* owner)
    : Feature(kind, featureName, owner) {
  word = 0;   // colour
}

MapFeature::~MapFeature() = default;

// The cast is unchecked, so an item of this family must belong to a MapFeatureMgr or to no
// manager.
MapFeatureMgr* MapFeature::mapManager() const { return static_cast<MapFeatureMgr*>(manager); }

int MapFeature::running() const { return manager && manager->runFlag; }

TerrainRep* MapFeature::mapArea() const {
  ScnRep* s = manager ? manager->scenario : nullptr;
  return s ? s->mapArea : nullptr;
}

// Drawing mode 2 shows the item even when its visible flag is off; the label follows the same
// rule.
int MapFeature::shown() const { return visible() != 0 || drawnMode == 2; }

int MapFeature::labelShown() const { return labelHidden() == 0 || drawnMode == 2; }

// Remembers the mode for shown() and labelShown(), so a drawing method has to call this before
// asking them. A null context returns to the plain flags.
void MapFeature::drawnWith(OpenGlLib* context) {
  drawnMode = context ? context->displayMode : 0;
}

// The order of these lines is the file format: a reader expects the same sequence, so a field
// moved here must move there too. The error flag of a stream stays set, which lets the single
// ferror at the end cover the earlier prints.
int MapFeature::writeCommon(FILE* f) {
  fileWriteString(f, name);
  std::fprintf(f, "%d\t%d\n", id, type);
  std::fprintf(f, "%d\t%d\t%d\n", kindId, shortValue, word);
  std::fprintf(f, "%d\t%d\t%d\n", display1, display2, display3);
  fileWriteText(f, omitCode ? nullptr : code.text);
  if (!writeLink(f)) return 0;
  return std::ferror(f) ? 0 : 1;
}

// Takes what displayText produces, for example "1", "2" and "255" split by tabs for a visible item
// of style 2 and colour 255. With fewer than three numbers the item keeps its display unchanged.
// The extra byte ends a text that fills the payload field completely.
void MapFeature::applyDisplay(const FeaturePayload& p) {
  char text[sizeof p.text + 1];
  std::memcpy(text, p.text, sizeof p.text);
  text[sizeof p.text] = 0;
  short vis = 0;
  int st = 0, col = 0;
  if (std::sscanf(text, "%hd\t%d\t%d", &vis, &st, &col) != 3) return;
  display1 = vis;
  setStyle(st);
  setColour(col);
}

std::string MapFeature::displayText() const {
  char text[64];
  std::snprintf(text, sizeof text, "%d\t%d\t%d", shown() ? 1 : 0, style(), colour());
  return text;
}

// Sends one feature event to the other side. Nothing goes out, and 0 is returned, unless the
// manager is running and has an event sink, so edits made outside a run stay local.
int MapFeature::post(const char* event, int code, int itemId, int kind, const char* itemName,
                     const char* text, double x, double y, double z, int shape) {
  MapFeatureMgr* m = mapManager();
  if (!m || !m->runFlag || !m->events()) return 0;
  FeaturePayload p;
  // The structure is copied as raw bytes below, so padding and unused text are cleared first.
  std::memset(&p, 0, sizeof p);
  p.itemId = itemId;
  p.kind = kind;
  p.shape = code == FU_Display ? -1 : shape;
  p.mgrKind = m->kindId;
  p.code = code;
  textCopy(p.name, itemName, sizeof p.name);
  textCopy(p.text, text, sizeof p.text);
  p.x = (float)x;
  p.y = (float)y;
  p.z = (float)z;
  EvtData data;
  // Reads sizeof data bytes from p, so FeaturePayload must be at least as large as EvtData.
  std::memcpy(&data, &p, sizeof data);
  return m->events()->push(event, "", &data, kFeatureEventPayload, 0);
}

// Leaves out the id and the selection; whoever adds the copy to a list has to number it.
void MapFeature::copyFeatureTo(MapFeature* o) const {
  o->setName(name, 0);
  o->manager = manager;
  o->kindId = kindId;
  o->shortValue = shortValue;
  o->word = word;
  o->display1 = display1;
  o->display2 = display2;
  o->display3 = display3;
  o->scaleValue = scaleValue;
  o->realValue = realValue;
  const_cast<CodeItem&>(code).copyTo(&o->code);
  o->lock = lock;
  o->prepared = prepared;
  o->scale = scale;
}

void PointValues::copyTo(PointValues& o) const {
  o.pos = pos;
  o.first = first;
  o.second = second;
  o.third = third;
  o.reach = reach;
  o.reachUnit = reachUnit;
  const_cast<PlacedObject&>(event).copyTo(&o.event);
}

void PointValues::setValues(float newThird, int newSecond, int newFirst, float newReach) {
  third = newThird;
  second = newSecond;
  first = newFirst;
  reach = newReach;
}

int PointValues::readValues(FILE* f) {
  if (!textScanLine(f, 5, "%d\t%f\t%d\t%hd\t%f", &first, &third, &second, &reachUnit, &reach))
    return 0;
  // A unit outside 0 to 4 falls back to 0 and the record is still accepted; only a line without
  // its five values is refused.
  if (reachUnit < 0 || reachUnit > 4) reachUnit = 0;
  return 1;
}

void PointValues::writeValues(FILE* f) const {
  std::fprintf(f, "%d\t%f\t%d\t%d\t%f\n", first, third, second, reachUnit, reach);
}

// --- the points of lines ------------------------------------------------------------------------

LinePoint::LinePoint(int kind, LineRep* owner, float x, float y, float z)
    : MapFeature(kind, owner && owner->name ? owner->name : nullptr,
                 owner ? owner->manager : nullptr) {
  v.pos = WCoord(x, y, z, WC_XYZ);
  // The base constructor has already stored the manager, so mapArea() can be asked here. Without a
  // map area the given z stays.
  if (owner && owner->followGround) v.pos.z = featureGroundAlt(mapArea(), x, y, z);
}

// Reads in the order writeBody writes: position, size, values, event, common part. The chain stops
// at the first part that fails, leaving the point partly filled for the caller to delete.
int LinePoint::readBody(FILE* f, int K, int D) {
  return v.pos.read(f) && textScanLine(f, 1, "%f", &size) && v.readValues(f) &&
         v.event.read(f, D) && Feature::read(f, K, 0);
}

int LinePoint::writeBody(FILE* f) {
  v.pos.write(f);
  std::fprintf(f, "%f\n", size);
  v.writeValues(f);
  if (!v.event.write(f)) return 0;
  return writeCommon(f);
}

const char* LinePoint::getText(int mode) {
  (void)mode;
  textBuffer.clear();
  return textBuffer.c_str();
}

void LinePoint::setPosition(int type, float x, float y, float z) {
  // The type is set first so that the three numbers are taken in that coordinate system; the
  // ground altitude is looked up only after the conversion, since it needs flat x and y.
  v.pos.ctype = type;
  v.pos.set(x, y, z);
  v.pos.convertTo(WC_XYZ);
  if (lineFollowsGround()) v.pos.z = featureGroundAlt(mapArea(), v.pos.x, v.pos.y, v.pos.z);
  notify(FU_Change);
}

// A locked point neither moves nor posts an event. The altitude is not touched.
void LinePoint::moveBy(double dx, double dy) {
  if (lock) return;
  v.pos.x += dx;
  v.pos.y += dy;
  notify(FU_Change);
}

// The event carries the id of the point but the kind and name of its line. The text holds third,
// second, first and reach, in the order takePayload scans; the two formats must change together,
// and floats travel rounded to three decimals.
void LinePoint::notify(int code) {
  MapFeature* owner = line();
  if (!running() || !owner) return;
  char text[128];
  std::snprintf(text, sizeof text, "%.3f\t%d\t%d\t%.3f", v.third, v.second, v.first, v.reach);
  post("_UpdateFea", code, id, owner->kindId, owner->name, text, v.pos.x, v.pos.y, v.pos.z);
}

void LinePoint::takePayload(const FeaturePayload& p) {
  v.pos = WCoord(p.x, p.y, p.z, WC_XYZ);
  char text[sizeof p.text + 1];
  std::memcpy(text, p.text, sizeof p.text);
  text[sizeof p.text] = 0;
  // Values missing at the end of the text keep what the point had before.
  std::sscanf(text, "%f\t%d\t%d\t%f", &v.third, &v.second, &v.first, &v.reach);
  if (lineFollowsGround()) v.pos.z = featureGroundAlt(mapArea(), v.pos.x, v.pos.y, v.pos.z);
}

// --- lines ---------------------------------------------------------------------------------------

LineRep::LineRep(int kind, FeatureMgr* owner, const char* lineName, int first)
    : MapFeature(kind, lineName, owner), points("points"), firstId(first) {
  // In this mode the list owns its points and deletes them.
  points.mode = MDELETE;
  display2 = 1;   // label hidden
}

LineRep::~LineRep() { points.clean(MDELETE); }

// Point ids follow their places: with firstId 1, three points are 1, 2, 3, and after the middle
// one is removed the rest are 1, 2. The line keeps an id it already has.
int LineRep::newId() {
  for (int i = 0; i < points.nbElem(); i++) points.get(i)->id = i + firstId;
  if (id < 0) BaseItem::newId();
  giveEventIds();
  return id;
}

void LineRep::giveEventIds() {
  // The event definitions are written with the line and its points: each takes an id of its
  // own once, like any other item of the database.
  for (int i = 0; i < points.nbElem(); i++)
    if (linePoint(i)->v.event.id < 0) linePoint(i)->v.event.newId();
  if (event.id < 0) event.newId();
}

// The points are asked before the line, so a point wins when both would match.
Feature* LineRep::matchPart(int kind, int wanted) {
  for (int i = 0; i < points.nbElem(); i++)
    if (Feature* hit = points.get(i)->matchId(kind, wanted)) return hit;
  return matchId(kind, wanted);
}

// Ids and managers are handed down before each point relinks itself, and refresh comes last, when
// the points are complete.
void LineRep::relink() {
  newId();
  for (int i = 0; i < points.nbElem(); i++) {
    linePoint(i)->manager = manager;
    linePoint(i)->relink();
  }
  refresh();
}

// Applies an event from the other side. A display change concerns the line alone; for the rest
// itemId picks the point, and an update with an unknown id adds a point with that id at the end.
// Removing an unknown id does nothing.
void LineRep::applyUpdate(const FeaturePayload& p) {
  if (p.code == FU_Display) {
    applyDisplay(p);
    return;
  }
  LinePoint* hit = nullptr;
  for (int i = 0; i < points.nbElem() && !hit; i++)
    if (points.get(i)->id == p.itemId) hit = linePoint(i);
  if (p.code == FU_RemovePoint) {
    if (hit) {
      hit->live = 0;
      // Cleared so that current never refers to a point that has left the list.
      if (current == hit) current = nullptr;
      points.take(points.indexOf(hit));
      // Kept until the manager goes, as items taken out by name are.
      if (mapManager())
        mapManager()->takenOut.addElem(hit);
      else
        delete hit;
    }
  } else {
    if (!hit) {
      hit = makePoint(0, 0, 0);
      hit->id = p.itemId;
      points.addElem(hit);
    }
    hit->applyUpdate(p);
  }
  refresh();
}

// The old points go first, so a failed read leaves the line with only the records read before the
// failure. The count is checked before any point is made.
int LineRep::readPoints(FILE* f, int K, int D) {
  releasePoints();
  int n = -1;
  if (!textScanLine(f, 1, "%d", &n) || n < 0 || n > kFeatureMaxRecords) return 0;
  for (int i = 0; i < n; i++) {
    LinePoint* p = makePoint(0, 0, 0);
    if (!p->readBody(f, K, D)) {
      delete p;
      return 0;
    }
    points.addElem(p);
  }
  return 1;
}

int LineRep::writePoints(FILE* f) {
  std::fprintf(f, "%d\n", points.nbElem());
  for (int i = 0; i < points.nbElem(); i++)
    if (!linePoint(i)->writeBody(f)) return 0;
  return 1;
}

// A new point takes over the values of the last one, so a line continues with the same settings.
// copyTo also overwrites the position, which is why the position makePoint gave is saved and put
// back.
LinePoint* LineRep::appendAt(const WCoord& position) {
  LinePoint* p = makePoint((float)position.x, (float)position.y, (float)position.z);
  p->selected = 1;
  if (points.nbElem() > 0) {
    const WCoord keep = p->v.pos;
    linePoint(points.nbElem() - 1)->v.copyTo(p->v);
    p->v.pos = keep;
  }
  points.addElem(p);
  refresh();
  // Numbering comes after the insertion, because the id depends on the place in the list.
  newId();
  return p;
}

// Returns 0 for null or for a point of another line. The event is posted first because it needs
// the point's id and position; delElem then deletes the point, so the caller must not use p
// afterwards.
int LineRep::removeLinePoint(LinePoint* p, int report) {
  const int at = p ? points.indexOf(p) : -1;
  if (at < 0) return 0;
  if (report)
    post("_RemoveFea", FU_RemovePoint, p->id, kindId, name, "", p->v.pos.x, p->v.pos.y,
         p->v.pos.z);
  if (current == p) current = nullptr;
  points.delElem(at, MDELETE);
  refresh();
  newId();
  return 1;
}

void LineRep::releasePoints() {
  points.clean(MDELETE);
  current = nullptr;
}

// Closes the coordinates, LineString and Placemark elements, so head must have opened them. The
// result lives in textBuffer and lasts only until the buffer is next changed.
const char* LineRep::kmlText(const char* head) {
  textBuffer = head;
  for (int i = 0; i < points.nbElem(); i++)
    textBuffer += "         " + kmlCoordinates(linePoint(i)->v.pos) + "\n";
  textBuffer += "        </coordinates> \n      </LineString> \n    </Placemark> \n";
  return textBuffer.c_str();
}

// Copies the settings of the line but not its points; a full duplicate has to add those itself.
void LineRep::copyLineFields(LineRep* copy) const {
  copyFeatureTo(copy);
  copy->endMode = endMode;
  copy->followGround = followGround;
  copy->length = length;
  const_cast<PlacedObject&>(event).copyTo(&copy->event);
}

// A display change is one event for the whole line, while other codes send one event per point, so
// a line without points sends none for them.
void LineRep::notifyLine(int code) {
  if (code == FU_Display) {
    post("_UpdateFea", code, id, kindId, name, displayText().c_str(), 0, 0, 0);
    return;
  }
  for (int i = 0; i < points.nbElem(); i++) linePoint(i)->notify(code);
}

int LineRep::isSelected() const {
  for (int i = 0; i < points.nbElem(); i++)
    if (points.get(i)->selected) return 1;
  return selected != 0;
}

void LineRep::deselect() {
  for (int i = 0; i < points.nbElem(); i++) linePoint(i)->select(0);
  select(0);
}

// --- the line managers' common edits -------------------------------------------------------------

namespace {

// The change made to the line of that name, then its display update; 0 without the line.
template <class Change>
int changeLineDisplay(MapFeatureMgr* mgr, const char* name, Change change) {
  LineRep* line = static_cast<LineRep*>(mgr->findByName(name));
  if (!line) return 0;
  change(line);
  line->notifyLine(FU_Display);
  return 1;
}

}  // namespace

LineMgr::LineMgr(int kind, int pointKind, const char* kindName, Database* db, void* events)
    : MapFeatureMgr(kind, kindName, db, events), pointKind(pointKind) {}

// A point is looked for only in the first line whose own selected flag is set; other items are
// removed by name.
void LineMgr::remove(Feature* item) {
  if (!item) return;
  if (item->kindId != pointKind) {
    MapFeatureMgr::remove(item);
    return;
  }
  for (int i = 0; i < items.nbElem(); i++)
    if (items.get(i)->selected) {
      static_cast<LineRep*>(items.get(i))->removeLinePoint(static_cast<LinePoint*>(item), 1);
      return;
    }
}

int LineMgr::updatePoint(const char* name, int index, const WCoord& position, float third,
                         int second, int first, float reach) {
  LineRep* line = static_cast<LineRep*>(findByName(name));
  if (!line || index < 0 || index >= line->count()) return 0;
  // -1 means keep the current value: a third of -1 with a second of 4 changes only second. For
  // that reason -1 itself cannot be stored through this call.
  const PointValues& v = line->linePoint(index)->v;
  return setPoint(name, index, position, third == -1.0f ? v.third : third,
                  second == -1 ? v.second : second, first == -1 ? v.first : first,
                  reach == -1.0f ? v.reach : reach);
}

int LineMgr::setDisplay(const char* name, int style, int colour) {
  return changeLineDisplay(this, name, [&](LineRep* line) {
    line->setStyle(style);
    line->setColour(colour);
  });
}

int LineMgr::setVisible(const char* name, int flag) {
  return changeLineDisplay(this, name, [&](LineRep* line) { line->setVisible(flag); });
}

int LineMgr::removePointAt(const char* name, int index) {
  LineRep* line = static_cast<LineRep*>(findByName(name));
  if (!line) return 0;
  // An index outside the points removes the whole line: for a line of three points, 2 removes the
  // last point, while 3 or -1 removes the line.
  if (index >= 0 && index < line->count())
    line->removeLinePoint(line->linePoint(index), 1);
  else
    MapFeatureMgr::remove(line);
  return 1;
}

int LineMgr::removePoint(const char* name, LinePoint* point) {
  LineRep* line = static_cast<LineRep*>(findByName(name));
  return line ? line->removeLinePoint(point, 1) : 0;
}

// --- managers ------------------------------------------------------------------------------------

MapFeatureMgr::MapFeatureMgr(int kind, const char* kindName, Database* db, void* events)
    : FeatureMgr(kind, kindName, db, events), takenOut("takenOut") {
  takenOut.mode = MDELETE;
}

MapFeatureMgr::~MapFeatureMgr() {
  items.clean(MDELETE);
  takenOut.clean(MDELETE);
}

void MapFeatureMgr::remove(Feature* item) {
  if (item && item->name) {
    // The name is copied because removeNamed may delete the item that holds it while still
    // comparing the rest of the list. Other items that match the name go as well, and an item
    // without a name is left alone.
    const std::string wanted = item->name;
    removeNamed(wanted.c_str());
  }
}

void MapFeatureMgr::add(Feature* item) {
  if (!item) return;
  items.addElem(item, UNIQ);
  item->manager = this;
  item->id = items.nbElem();
  // Marks an item that was added during a run.
  if (runFlag) item->flags |= 1;
}

MapFeature* MapFeatureMgr::findByName(const char* wanted) {
  if (!wanted) return nullptr;
  for (int i = 0; i < items.nbElem(); i++)
    if (items.get(i)->matchName(wanted)) return item(i);
  return nullptr;
}

Feature* MapFeatureMgr::findPart(int kind, int wanted) {
  for (int i = 0; i < items.nbElem(); i++)
    if (Feature* hit = item(i)->matchPart(kind, wanted)) return hit;
  return nullptr;
}

// Runs from the end so that taking an item out does not shift the ones still to be checked. In the
// engine the object is parked in takenOut with live cleared, so pointers held elsewhere still
// refer to an existing object; on the design side it is deleted at once.
void MapFeatureMgr::removeNamed(const char* wanted) {
  if (!wanted) return;
  for (int i = items.nbElem() - 1; i >= 0; i--) {
    if (!items.get(i)->matchName(wanted)) continue;
    if (kernelIsEngine()) {
      MapFeature* f = item(i);
      f->releaseItem();
      f->live = 0;
      takenOut.addElem(static_cast<Feature*>(items.take(i)));
    } else {
      items.delElem(i, MDELETE);
    }
  }
  renumberItems();
}

void MapFeatureMgr::relinkItems() {
  for (int i = 0; i < items.nbElem(); i++) {
    // The manager is set first because relink may hand it on to the parts of the item.
    item(i)->manager = this;
    item(i)->relink();
  }
  // Sorted first, so that each id is the item's place in the list, as a load gives it.
  if (!kernelIsEngine()) sortByName();
  renumberItems();
}

// runFlag is raised only after the items have started, so changes they make in onRunStart are not
// posted as events. startPhase tells copyItemsTo to keep the names as they are.
void MapFeatureMgr::start() {
  startPhase = 1;
  for (int i = 0; i < items.nbElem(); i++) item(i)->onRunStart();
  runFlag = 1;
  startPhase = 0;
}

// The flag drops first, so what the items do in onRunStop posts no events; marked items are
// deleted only after that.
void MapFeatureMgr::stop() {
  runFlag = 0;
  for (int i = 0; i < items.nbElem(); i++) item(i)->onRunStop();
  deleteMarked();
}

void MapFeatureMgr::copyItemsTo(MapFeatureMgr* target) {
  if (!target) return;
  for (int i = 0; i < items.nbElem(); i++) {
    MapFeature* copy = item(i)->duplicateAt(0, 0);
    if (!copy) continue;
    if (!startPhase && copy->name) {
      // The unique name is chosen before the copy joins the target, otherwise the copy would
      // collide with itself.
      const std::string unique = target->makeUniqueName(copy->name);
      copy->setFeatureName(unique.c_str());
    }
    target->add(copy);
    copy->newId();   // parts numbered and named from the copy's place in the target
  }
  renumberItems();
}

MapFeature* MapFeatureMgr::pickKind(int kind, float x, float y) {
  for (int i = 0; i < items.nbElem(); i++)
    if (MapFeature* hit = item(i)->pickKind(kind, x, y)) return hit;
  return nullptr;
}

// Searches from the last item to the first, so where items overlap the later one is picked.
MapFeature* MapFeatureMgr::pickAt(const Coord2D& p) {
  for (int i = items.nbElem() - 1; i >= 0; i--)
    if (MapFeature* hit = item(i)->pickAt(p)) return hit;
  return nullptr;
}

// Reads into the list given by the caller, not into the manager, so a bad record leaves the
// manager's items alone. The flags are stored only after the last record was read, and are 1 when
// the format has no flags line.
int MapFeatureMgr::readRecords(FILE* f, int K, int D, int hasFlags, Array<Feature>& out,
                               const char* what) {
  short flagsWord = 1;
  if (hasFlags && !textScanLine(f, 1, "%hd", &flagsWord)) {
    kernelReport("%s: %s: no flags line\n", what, name);
    return 0;
  }
  int n = -1;
  if (!textScanLine(f, 1, "%d", &n) || n < 0 || n > kFeatureMaxRecords) {
    kernelReport("%s: %s: no record count this build reads\n", what, name);
    return 0;
  }
  for (int i = 0; i < n; i++) {
    MapFeature* fresh = newItem();
    if (!fresh->readBody(f, K, D)) {
      kernelReport("%s: %s: record %d of %d is cut short or malformed\n", what, name, i + 1, n);
      delete fresh;
      return 0;
    }
    fresh->manager = this;
    out.addElem(fresh);
  }
  setFlagsWord(flagsWord);
  return 1;
}

int MapFeatureMgr::save(const char* scenarioName, const char* folder, const char* dbName) {
  (void)dbName;
  FileCommit out;
  FILE* f = out.open(filePath(folder, name, scenarioName));
  if (!f) return 0;
  // Four header lines, in the order loadFile expects: the two versions, the flags and the count.
  std::fprintf(f, "%d\n%d\n%d\n%d\n", kFeatureFormatVersion, kFeatureDbVersion, flagsWord(),
               items.nbElem());
  for (int i = 0; i < items.nbElem(); i++)
    if (!item(i)->writeBody(f)) {
      out.abandon();
      return 0;
    }
  return out.commit() ? 1 : 0;
}

int MapFeatureMgr::load(ScnRep* owner, const char* folder, const char* dbName) {
  (void)dbName;
  return loadFile(filePath(folder, name, owner && owner->name ? owner->name : ""));
}

// A missing file empties the manager, whereas a malformed one leaves its items in place; both
// return 0. Records are staged in a local list that deletes them if the read fails.
int MapFeatureMgr::loadFile(const char* path) {
  FILE* f = fileExists(path) ? fileOpen(path, "r") : nullptr;
  if (!f) {
    clear();
    return 0;
  }
  int K = 0, D = 0;
  Array<Feature> read("read");
  read.mode = MDELETE;
  int ok = textScanLine(f, 1, "%d", &K) && textScanLine(f, 1, "%d", &D);
  // After a first line of 11 the second number serves as both versions: 11 and 600 give K and D of
  // 600.
  if (ok && K == 11) K = D;
  // The flags line exists only above version 581; at 581 the count follows the versions directly.
  if (ok) ok = readRecords(f, K, D, D > 581, read, path);
  std::fclose(f);
  if (!ok) {
    kernelReport("feature file %s is cut short or malformed: %s keeps its items\n", path, name);
    return 0;
  }
  // readRecords has already stored the file's flags in the manager, so they are carried across
  // clear().
  const int16_t keptFlags = (int16_t)flagsWord();
  clear();
  setFlagsWord(keptFlags);
  for (int i = 0; i < read.nbElem(); i++) {
    MapFeature* m = static_cast<MapFeature*>(read.get(i));
    onLoaded(m);
    add(m);
  }
  // The items now belong to the manager. The staging list has to let go of them, or it would
  // delete them on leaving this method.
  read.clear();
  relinkItems();
  return 1;
}

// The name written first is what readFeatureSection passes to createFeature, so it has to be a
// known kind name without blanks.
int MapFeatureMgr::writeRuntime(FILE* f) {
  std::fprintf(f, "%s\n%d\n%d\n%d\n%d\n", name, kFeatureFormatVersion, kFeatureDbVersion,
               flagsWord(), items.nbElem());
  for (int i = 0; i < items.nbElem(); i++)
    if (!item(i)->writeBody(f)) return 0;
  return std::ferror(f) ? 0 : 1;
}

int MapFeatureMgr::readRuntime(FILE* f, int K, int D, const char* what) {
  Array<Feature> read("read");
  read.mode = MDELETE;
  // The flags line is read whatever the version, since writeRuntime always writes it.
  if (!readRecords(f, K, D, 1, read, what)) return 0;
  for (int i = 0; i < read.nbElem(); i++) add(read.get(i));
  read.clear();
  return 1;
}

// Returns how many records were taken in. Records before a malformed one stay in the manager,
// unlike loadFile, which takes all or nothing. The header has no flags line.
int MapFeatureMgr::importRecords(const std::string& file) {
  FILE* f = fileOpen(file.c_str(), "r");
  if (!f) return 0;
  int K = 0, D = 0, n = -1, done = 0;
  if (textScanLine(f, 1, "%d", &K) && textScanLine(f, 1, "%d", &D) &&
      textScanLine(f, 1, "%d", &n) && n >= 0 && n <= kFeatureMaxRecords) {
    for (; done < n; done++) {
      MapFeature* fresh = newItem();
      if (!fresh->readBody(f, K, D)) {
        kernelReport("exchange file %s: record %d of %d is cut short or malformed\n",
                     file.c_str(), done + 1, n);
        delete fresh;
        break;
      }
      fresh->relink();
      // The old item goes before the new one is added, because removal works by name and would
      // otherwise take both. If a name occurs twice in the file, the later record stays.
      if (MapFeature* old = findByName(fresh->name)) remove(old);
      add(fresh);
    }
    relinkItems();
  }
  std::fclose(f);
  return done;
}

int MapFeatureMgr::exportRecords(const std::string& file) {
  FileCommit out;
  FILE* f = out.open(file.c_str());
  if (!f) return 0;
  std::fprintf(f, "%d\n%d\n%d\n", kFeatureFormatVersion, kFeatureDbVersion, items.nbElem());
  for (int i = 0; i < items.nbElem(); i++)
    if (!item(i)->writeBody(f)) {
      out.abandon();
      return 0;
    }
  return out.commit() ? items.nbElem() : 0;
}

// --- the kinds as a whole ----------------------------------------------------------------------

MapFeatureMgr* createFeature(const char* kindName, Database* db, void* events) {
  // Names are compared exactly, including case. The new manager belongs to the caller, and null
  // means an unknown kind.
  if (!kindName) return nullptr;
  if (std::strcmp(kindName, "Points") == 0) return new LocPointMgr(db, events);
  if (std::strcmp(kindName, "Paths") == 0) return new PathMgr(db, events);
  if (std::strcmp(kindName, "Trajectories") == 0) return new TrajMgr(db, events);
  // Special zones.
  if (std::strcmp(kindName, "Special_Zones") == 0) return new ZoneMgr(db, events);
  // Search and motion patterns.
  if (std::strcmp(kindName, "Search_Patterns") == 0) return new SearchPtnMgr(db, events);
  return nullptr;
}

int readFeatureSection(ScnFeatures* set, FILE* f, const char* what) {
  // The existing managers are emptied before anything is read, so a refused section leaves them
  // empty. Managers outside this family have no clear() of the map kind and get their items
  // deleted directly.
  for (int i = 0; i < set->managers.nbElem(); i++) {
    FeatureMgr* m = set->managers.get(i);
    if (MapFeatureMgr* map = dynamic_cast<MapFeatureMgr*>(m))
      map->clear();
    else
      m->items.clean(MDELETE);
  }
  int count = -1;
  if (!textScanLine(f, 1, "%d", &count) || count < 0 || count > 1000) {
    kernelReport("%s: the feature part has no manager count this build reads\n", what);
    return 0;
  }
  for (int i = 0; i < count; i++) {
    char kindName[80] = "";
    int K = 0, D = 0;
    if (!textScanLine(f, 1, "%79s", kindName) || !textScanLine(f, 1, "%d", &K) ||
        !textScanLine(f, 1, "%d", &D)) {
      kernelReport("%s: the feature part is cut short\n", what);
      return 0;
    }
    if (K == 11) K = D;
    MapFeatureMgr* m = createFeature(kindName, set->database, set->eventSink);
    if (!m) {
      kernelReport("%s: feature manager %s cannot be read by this build\n", what, kindName);
      return 0;
    }
    // Bound before reading so that the items can reach the scenario and its map area through their
    // manager.
    m->bind(set->database, set->scenario, set->eventSink);
    if (!m->readRuntime(f, K, D, what)) {
      // Not yet in the set, so it has to be deleted here; managers finished in earlier rounds
      // remain in the set.
      delete m;
      return 0;
    }
    set->managers.addElem(m);
  }
  return 1;
}

void installFeatureKinds() { setFeatureSectionReader(readFeatureSection); }
void uninstallFeatureKinds() { setFeatureSectionReader(nullptr); }

namespace {
struct Installer {
  // Runs during static initialisation, so the section reader is registered without an explicit
  // call.
  Installer() { installFeatureKinds(); }
} g_installer;
}  // namespace

// --- helpers -------------------------------------------------------------------------------------

int featureToScreen(TerrainRep* area, const WCoord& p, float* sx, float* sy) {
  // The outputs are written only on success; without a map seam or area, or when the conversion
  // fails, the caller's values stay as they were.
  double x = 0, y = 0;
  MapAreaSeam* maps = mapAreaSeam();
  if (!maps || !area || !maps->toScreen(area, p.x, p.y, p.z, &x, &y)) return 0;
  *sx = (float)x;
  *sy = (float)y;
  return 1;
}

WCoord featureToWorld(TerrainRep* area, float sx, float sy) {
  double x = 0, y = 0;
  MapAreaSeam* maps = mapAreaSeam();
  // A failed lookup gives the origin. The altitude is 0 in both cases, so callers that need the
  // ground height must ask featureGroundAlt.
  if (!maps || !area || !maps->screenToWorld(area, sx, sy, &x, &y)) return WCoord(0, 0, 0);
  return WCoord(x, y, 0);
}

double featureGroundAlt(TerrainRep* area, double x, double y, double z) {
  MapAreaSeam* maps = mapAreaSeam();
  return maps && area ? maps->getAltXY(area, x, y) : z;
}

std::string kmlCoordinates(const WCoord& position) {
  // Works on a copy, so the caller's position keeps its type. KML wants longitude before latitude.
  WCoord c = position;
  if (c.ctype == WC_XYZ) c.convertXYZtoLLA();
  char text[128];
  std::snprintf(text, sizeof text, "%f,%f,%f", c.lon, c.lat, c.alt);
  return text;
}

double featureDistance(const WCoord& a, const WCoord& b) {
  // Flat positions are measured directly: differences of 3, 4 and 12 give 13. Only the type of a
  // is checked, so b must be flat too when a is.
  if (a.ctype != WC_XYZ) return a.distanceTo(b);
  const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// A path completed: a bare name in the folder, or in <data>/Shared/features; the default
// extension when it has none.
int exportFeatureItem(MapFeature& item, int kind, const std::string& file) {
  FileCommit out;
  FILE* f = out.open(file.c_str());
  if (!f) return 0;
  // One header line with tabs, starting with the kind, unlike the separate lines that
  // exportRecords writes.
  std::fprintf(f, "%d\t%d\t%d\n", kind, kFeatureFormatVersion, kFeatureDbVersion);
  if (!item.writeBody(f)) {
    out.abandon();
    return 0;
  }
  return out.commit() ? 1 : 0;
}

std::string featureExchangePath(const char* path, const char* folder, const char* extension) {
  std::string p = path ? path : "";
  // Only a bare name is placed in a folder: "north" with folder "/maps" and extension "spz"
  // becomes "/maps/north.spz". A path with a slash of either sort keeps its place.
  if (p.find('/') == std::string::npos && p.find('\\') == std::string::npos) {
    if (folder && *folder) {
      p = std::string(folder) + "/" + p;
    } else {
      const char* data = getCorvaneData();
      p = std::string(data ? data : ".") + "/Shared/features/" + p;
    }
  }
  const size_t slash = p.find_last_of("/\\");
  const size_t dot = p.find_last_of('.');
  // A dot before the last slash belongs to a folder name, so "/maps.v2/north" still gets its
  // extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    p += std::string(".") + extension;
  return p;
}

// Gives "xzn" for "A.XZN" and an empty string without a dot. The whole path is searched, so it
// should first have been completed by featureExchangePath.
std::string featureExtension(const std::string& p) {
  const size_t dot = p.find_last_of('.');
  std::string e = dot == std::string::npos ? "" : p.substr(dot + 1);
  // The cast matters for characters above 127, since tolower is undefined for negative values.
  for (char& c : e) c = (char)std::tolower((unsigned char)c);
  return e;
}

