// Special zones: the zones with their shapes and textures, and the zone manager with its
// commands by zone and shape name.
#include "mapfeatures/feature_zone.h"
#include "mapfeatures/feature_zone_internal.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "core/id_counter.h"
#include "core/paths.h"
#include "core/random.h"
#include "core/strings.h"
#include "draw/pictures.h"

using namespace zone_internal;

// --- zones ---------------------------------------------------------------------------------------

ZoneRep::ZoneRep(FeatureMgr* mgr, const char* zoneName) : MapFeature(FT_SZone, zoneName, mgr) {}

// Shapes removed by takeOut still belong to the zone and are freed here, together with those in
// the list.
ZoneRep::~ZoneRep() {
  releaseShapes();
  for (ShapeRep* s : takenShapes) delete s;
}

// lastInserted points into the freed shapes, so it must be cleared with them. Shapes in
// takenShapes are left alone.
void ZoneRep::releaseShapes() {
  for (ShapeRep* s : shapes) delete s;
  shapes.clear();
  lastInserted = nullptr;
}

// A shape's id is its position in the list, so the ids must be renewed after the list changes;
// applyNamedUpdate uses them as indexes. The zone's own id is drawn once, while it is still
// negative.
int ZoneRep::newId() {
  for (int i = 0; i < shapeCount(); i++) shape(i)->id = i;
  if (id < 0) id = nextId();
  return id;
}

// For a zone kind the id is compared with this zone, for a shape kind with its shapes. Other kinds
// match nothing.
Feature* ZoneRep::matchPart(int kind, int wanted) {
  if (kind == FT_SZone) return id == wanted ? this : nullptr;
  if (kind == FT_Shape)
    for (ShapeRep* s : shapes)
      if (s->id == wanted) return s;
  return nullptr;
}

// Restores the back pointers of the shapes to this zone and its manager, then renumbers them.
void ZoneRep::relink() {
  for (ShapeRep* s : shapes) {
    s->manager = manager;
    s->zone = this;
    s->relink();
  }
  newId();
}

// The deletion is announced by name, the key by which applyNamedUpdate finds the zone. The zone
// object itself is not deleted here.
void ZoneRep::releaseItem() {
  post("_DeleteFea", FU_Delete, 0, FT_SZone, name, "", 0, 0, 0);
  releaseShapes();
  clearTextures();
}

// A free name is returned as it is. Otherwise the number at its end is counted up: if Door3 and
// Door4 are taken, Door3 leads to Door5, and a taken Door without a number starts at Door2. A name
// without a stem comes back unchanged.
std::string ZoneRep::makeShapeName(const char* wanted) const {
  const std::string n = wanted ? wanted : "";
  if (!findShapeByName(n.c_str())) return n;
  char *stemPart = nullptr, *numberPart = nullptr;
  strExtractNameNumber(n.c_str(), &stemPart, &numberPart);
  if (!stemPart || !*stemPart) return n;
  const std::string stem = stemPart;
  long number = numberPart && *numberPart ? std::atol(numberPart) : 1;
  // One more name is tried than there are shapes, so at least one of these different names must be
  // free.
  for (int i = 0; i <= shapeCount(); i++) {
    number++;
    const std::string tried = stem + std::to_string(number);
    if (!findShapeByName(tried.c_str())) return tried;
  }
  return n;
}

// Compares exactly, including case, and returns the first match. Shapes without a name are passed
// over.
ShapeRep* ZoneRep::findShapeByName(const char* wanted) const {
  if (!wanted) return nullptr;
  for (ShapeRep* s : shapes)
    if (s->name && std::strcmp(s->name, wanted) == 0) return s;
  return nullptr;
}

// An unnamed first shape takes the zone's name, later ones add the current shape count: Lake,
// Lake1, Lake2. The zone owns the returned shape.
ShapeRep* ZoneRep::addShape(const WCoord& pos, const char* shapeName) {
  std::string n;
  const char* zn = name ? name : "";
  if (shapeName && *shapeName)
    n = makeShapeName(shapeName);
  else
    n = shapes.empty() ? std::string(zn) : zn + std::to_string(shapes.size());
  ShapeRep* s = new ShapeRep(this, manager, n.c_str());
  // The altitude of pos is dropped; the base lies at height 0 and is also the first centre of
  // rotation.
  s->base = WCoord(pos.x, pos.y, 0, WC_XYZ);
  s->rotCentre = s->base;
  s->setShapeSelected(1);
  shapes.push_back(s);
  newId();
  return s;
}

ShapeRep* ZoneRep::addShapeAt(float sx, float sy, const char* shapeName) {
  return addShape(featureToWorld(mapArea(), sx, sy), shapeName);
}

// Places the shape directly behind the one inserted before it, so a series of calls keeps its
// order. Without such a shape it goes to the end.
ShapeRep* ZoneRep::insertShape(const WCoord& pos, const char* shapeName) {
  ShapeRep* s = new ShapeRep(this, manager, makeShapeName(shapeName && *shapeName ? shapeName : "???").c_str());
  s->base = WCoord(pos.x, pos.y, 0, WC_XYZ);
  s->rotCentre = s->base;
  s->setShapeSelected(1);
  auto at = std::find(shapes.begin(), shapes.end(), lastInserted);
  if (lastInserted && at != shapes.end())
    shapes.insert(at + 1, s);
  else
    shapes.push_back(s);
  lastInserted = s;
  return s;
}

ShapeRep* ZoneRep::insertShapeAt(float sx, float sy, const char* shapeName) {
  return insertShape(featureToWorld(mapArea(), sx, sy), shapeName);
}

// For a polygon with a current vertex only that vertex is removed and the shape stays; otherwise
// the whole shape goes. Both cases return 1, and 0 means that s is not in this zone.
int ZoneRep::removeShape(ShapeRep* s) {
  auto at = std::find(shapes.begin(), shapes.end(), s);
  if (at == shapes.end()) return 0;
  if (s->type == SR_Polygon && s->currentVertex > 0) {
    // currentVertex counts from 1, with 0 for none, so a value of 3 removes vertex index 2.
    const int index = s->currentVertex - 1;
    char text[16];
    std::snprintf(text, sizeof text, "%d", index);
    s->removeVertex(index);
    s->post("_RemoveFea", ZU_RemoveVertex, s->id, FT_SZone, name, text, s->base.x, s->base.y,
            s->base.z, s->type);
    return 1;
  }
  // Posted while the shape still exists and has its old id, because the receiver looks it up by
  // that id and newId below renumbers the rest.
  s->post("_RemoveFea", ZU_RemoveShape, s->id, FT_SZone, name, "", s->base.x, s->base.y,
          s->base.z, s->type);
  if (lastInserted == s) lastInserted = nullptr;
  shapes.erase(at);
  delete s;
  newId();
  return 1;
}

// Removes the shape from the list without deleting it, so pointers to it stay valid until the zone
// is destroyed. It is marked as not live, and nothing is posted.
void ZoneRep::takeOut(ShapeRep* s) {
  auto at = std::find(shapes.begin(), shapes.end(), s);
  if (at == shapes.end()) return;
  shapes.erase(at);
  if (lastInserted == s) lastInserted = nullptr;
  s->live = 0;
  takenShapes.push_back(s);
  newId();
}

void ZoneRep::setAngle(float a) {
  for (ShapeRep* s : shapes) s->angle = a;
}

// Where shapes overlap, the first in list order wins.
ShapeRep* ZoneRep::findShapeAt(const WCoord& pos) const {
  for (ShapeRep* s : shapes)
    if (s->isInside(pos)) return s;
  return nullptr;
}

// Tests a position shifted by step towards each shape's centre, which finds shapes just out of
// reach. With a circle of radius 10 whose centre is 12 m away, a step of 3 leaves 9 m and counts
// as inside.
ShapeRep* ZoneRep::findShapeToward(const WCoord& pos, double step) const {
  for (ShapeRep* s : shapes)
    if (s->isInside(pos.moveTowards(s->getCenter(), step))) return s;
  return nullptr;
}

// Equal distances keep the earlier shape. Null means the zone has no shape nearer than 1e9.
ShapeRep* ZoneRep::nearestShape(const WCoord& pos) const {
  ShapeRep* best = nullptr;
  double d = 1e9;
  for (ShapeRep* s : shapes) {
    const double e = s->distanceTo(pos);
    if (e < d) {
      d = e;
      best = s;
    }
  }
  return best;
}

// The plain mean of the shape centres, without regard to size: centres at x = 0 and x = 10 give 5
// even if one shape is far larger.
WCoord ZoneRep::getCenter() const {
  // A zone without shapes has its centre at the origin.
  if (shapes.empty()) return WCoord(0, 0, 0, WC_XYZ);
  double x = 0, y = 0, z = 0;
  for (ShapeRep* s : shapes) {
    const WCoord c = s->getCenter();
    x += c.x, y += c.y, z += c.z;
  }
  const double n = (double)shapes.size();
  return WCoord(x / n, y / n, z / n, WC_XYZ);
}

// A radius about the zone's centre that takes in each shape's own extent: a base 30 m away with an
// extent of 10 needs 40. The largest value counts, and an empty zone gives 0.
double ZoneRep::getExtent() const {
  const WCoord c = getCenter();
  double e = 0;
  for (ShapeRep* s : shapes) {
    const double dx = s->base.x - c.x, dy = s->base.y - c.y, dz = s->base.z - c.z;
    e = std::max(e, std::sqrt(dx * dx + dy * dy + dz * dz) + s->getExtent());
  }
  return e;
}

// Inside any shape the distance is 0. A zone without shapes gives 1e9.
double ZoneRep::distanceTo(const WCoord& pos) const {
  if (findShapeAt(pos)) return 0;
  double d = 1e9;
  for (ShapeRep* s : shapes) d = std::min(d, s->distanceTo(pos));
  return d;
}

// The shape is drawn by its index, not by its area, so small and large shapes have about the same
// chance.
WCoord ZoneRep::randomPoint() const {
  if (shapes.empty()) return WCoord(0, 0, 0, WC_XYZ);
  return shapes[(size_t)(rand15() % (int)shapes.size())]->randomPoint();
}

// Each shape writes its crossing to a local point and hit decides whether it counts, so a shape
// does not write to out directly.
int ZoneRep::nearestCrossing(float x0, float y0, float x1, float y1, Coord2D* out) const {
  NearestHit hit{x0, y0, out};
  for (ShapeRep* s : shapes) {
    Coord2D p{0, 0};
    if (s->nearestCrossing(x0, y0, x1, y1, &p)) hit.offer(p);
  }
  return hit.found;
}

int ZoneRep::crosses(float x0, float y0, float x1, float y1) const {
  for (ShapeRep* s : shapes)
    if (s->crosses(x0, y0, x1, y1)) return 1;
  return 0;
}

// Shifts all shapes by the same offset, from the zone's centre to pos, so their arrangement is
// kept.
void ZoneRep::moveTo(WCoord pos) {
  if (shapes.empty()) return;
  pos = flat(pos);
  // The centre is taken once before the loop, because it shifts as soon as the first shape has
  // moved.
  const WCoord c = getCenter();
  for (ShapeRep* s : shapes) s->moveBy(pos.x - c.x, pos.y - c.y, pos.z - c.z);
}

// Like moveTo, but the altitudes of the shapes stay as they are.
void ZoneRep::moveToXY(WCoord pos) {
  if (shapes.empty()) return;
  pos = flat(pos);
  const WCoord c = getCenter();
  for (ShapeRep* s : shapes) s->moveBy(pos.x - c.x, pos.y - c.y, 0);
}

// The height comes from alt and not from pos: with the centre at 100 and alt at 250 every shape
// rises by 150.
void ZoneRep::moveToAlt(WCoord pos, double alt) {
  if (shapes.empty()) return;
  pos = flat(pos);
  const WCoord c = getCenter();
  for (ShapeRep* s : shapes) s->moveBy(pos.x - c.x, pos.y - c.y, alt - c.z);
}

void ZoneRep::updateScreen() {
  for (ShapeRep* s : shapes) s->updateScreen();
}

// The target's own shapes are freed and replaced by clones. It must be another zone, since
// releasing the shapes would otherwise empty the list being copied.
void ZoneRep::copyFieldsTo(ZoneRep* o) const {
  copyFeatureTo(o);
  o->kindId = FT_SZone;
  const_cast<PlacedObject&>(firstObject).copyTo(&o->firstObject);
  const_cast<PlacedObject&>(secondObject).copyTo(&o->secondObject);
  o->textured = textured, o->sendMouseEvents = sendMouseEvents, o->fillMode = fillMode;
  o->fillColour = fillColour, o->transparency = transparency, o->fitToTexture = fitToTexture;
  o->currentTexture = currentTexture;
  o->releaseShapes();
  const MapFeatureMgr* m = mapManager();
  for (ShapeRep* s : shapes) {
    ShapeRep* c = s->cloneAt(o, 0, 0);
    if (!m || !m->startPhase) c->setName(makeShapeName(s->name).c_str(), 0);
    o->shapes.push_back(c);
  }
  o->textures = textures;
  // The copied records must not carry the source's texture ids, so each starts again at 0.
  for (ZoneTexture& t : o->textures) t.textureId = 0;
  o->lastInserted = nullptr;
  o->newId();
}

// The offsets are not used, so the copy lies where the original does. It keeps the name and is not
// added to the manager here.
MapFeature* ZoneRep::duplicateAt(double dx, double dy) {
  (void)dx;
  (void)dy;
  ZoneRep* z = new ZoneRep(manager, name);
  copyFieldsTo(z);
  return z;
}

// --- textures ------------------------------------------------------------------------------------

int ZoneRep::addTexture(const char* path) {
  // A path already in the list is refused, so one picture has one record per zone.
  if (!path || !*path || findTexture(path)) return 0;
  if ((int)textures.size() >= kZoneMaxTextures) return 0;
  ZoneTexture t;
  const char* fileName = pathGetName(path);
  t.name = fileName ? fileName : path;
  t.path = path;
  const std::string ext = featureExtension(path);
  int ok = 0;
  if (ext == "tga") {
    TgaPicture pic;
    // readHeader reports success as 0, unlike the readSize calls below, hence the comparison.
    ok = pic.readHeader(path) == 0;
    t.width = pic.width, t.height = pic.height;
  } else if (ext == "jpg" || ext == "jpeg") {
    JpegPicture pic;
    ok = pic.readSize(path);
    t.width = pic.width, t.height = pic.height;
  } else if (ext == "png") {
    PngPicture pic;
    ok = pic.readSize(path);
    t.width = pic.width, t.height = pic.height;
  } else if (ext == "gif") {
    GifPicture pic;
    ok = pic.readSize(path);
    t.width = pic.width, t.height = pic.height;
  } else {
    // An unknown extension ends here, before anything is stored.
    return 0;
  }
  (void)ok;   // a picture whose header cannot be read keeps the size 0
  // Growing the vector can move its records, so pointers from findTexture or currentTextureRecord
  // must not be kept across this call.
  textures.push_back(t);
  return (int)textures.size() - 1;
}

// Returns the number of textures left, or the index itself if it is out of range. Textures behind
// the removed one move down by one index.
int ZoneRep::removeTexture(int index) {
  if (index < 0 || index >= (int)textures.size()) return index;
  textures.erase(textures.begin() + index);
  return (int)textures.size();
}

ZoneTexture* ZoneRep::findTexture(const char* path) {
  for (ZoneTexture& t : textures)
    if (path && t.path == path) return &t;
  return nullptr;
}

// The range check covers both no selection, as a negative index, and an index past the end after
// removals.
ZoneTexture* ZoneRep::currentTextureRecord() {
  if (currentTexture < 0 || currentTexture >= (int)textures.size()) return nullptr;
  return &textures[(size_t)currentTexture];
}

// --- the manager ---------------------------------------------------------------------------------

ZoneMgr::ZoneMgr(Database* db, void* events) : MapFeatureMgr(FT_SZone, "Special_Zones", db, events) {}

ZoneMgr::~ZoneMgr() = default;

// Returns null on success and otherwise a message. All other zones are deselected first, so the
// new one, added in the editing state, is the single selected zone.
const char* ZoneMgr::prepareNew(const char* zoneName, int value) {
  if (!zoneName || !*zoneName) return "Name the Special-Zone!";
  if (findByName(zoneName)) return "Already exist with this name!";
  ZoneRep* z = new ZoneRep(this, zoneName);
  for (int i = 0; i < items.nbElem(); i++) item(i)->setSelected(0);
  z->setSelected(1);
  z->editing = 1;
  pending = 1;
  z->prepared = value;
  addZone(z);
  return nullptr;
}

// Returns the part that was hit inside the first matching shape, not the zone itself.
MapFeature* ZoneRep::pickAt(const Coord2D& p) {
  pick = 0;
  for (ShapeRep* s : shapes)
    if (MapFeature* hit = s->pickAt(p)) return hit;
  return nullptr;
}

// A zone also counts as selected when just one of its shapes is.
int ZoneRep::isSelected() const {
  if (selected) return 1;
  for (const ShapeRep* s : shapes)
    if (s->selected) return 1;
  return 0;
}

// Selecting the zone leaves its shapes as they are, while deselecting also clears them; otherwise
// isSelected would still report 1.
void ZoneRep::select(int flag) {
  selected = flag;
  if (!flag)
    for (ShapeRep* s : shapes) s->setShapeSelected(0);
}

void ZoneRep::deselect() {
  for (ShapeRep* s : shapes) s->deselect();
  select(0);
}

// Null, other kinds and zones already in the list are ignored, so adding twice does no harm.
void ZoneMgr::add(Feature* f) {
  if (!f || f->kindId != FT_SZone || items.indexOf(f) >= 0) return;
  // Unlike the other kinds, the run mark is not set here: only zones made by the other
  // side's events while running carry it. A copy from another manager belongs to this one.
  f->manager = this;
  items.addElem(f);
  // The id is the count after adding, so the first zone gets 1. It replaces any id the zone
  // brought along.
  f->id = items.nbElem();
}

// A shape is passed on to its zone, where a polygon with a current vertex loses just that vertex.
// Zones go to the general removal.
void ZoneMgr::remove(Feature* f) {
  if (!f) return;
  if (f->kindId == FT_Shape) {
    ShapeRep* s = static_cast<ShapeRep*>(f);
    if (s->zone) s->zone->removeShape(s);
    return;
  }
  MapFeatureMgr::remove(f);
}

// Finds the zone or creates it, so the set commands work on names not seen before. Null is left
// for an empty name without a match.
ZoneRep* ZoneMgr::zoneFor(const char* zoneName) {
  ZoneRep* z = findZone(zoneName);
  if (!z && zoneName && *zoneName) {
    z = new ZoneRep(this, zoneName);
    addZone(z);
  }
  return z;
}

// Applies a change received by event name and zone name. A result of 1 means the event was
// recognised, even if its zone or shape no longer exists; 0 means an unknown event.
int ZoneMgr::applyNamedUpdate(const char* event, const FeaturePayload& p) {
  if (!event) return 0;
  const std::string zoneName = payloadName(p);
  // Payloads of another manager kind skip the event names and go to every item whose kind and name
  // both match.
  if (p.mgrKind != FT_SZone) {
    for (int i = 0; i < items.nbElem(); i++)
      if (item(i)->kindId == p.kind && zone(i)->name && zoneName == zone(i)->name)
        zone(i)->applyUpdate(p);
    return 1;
  }
  ZoneRep* z = findZone(zoneName.c_str());
  if (std::strcmp(event, "_UpdateFea") == 0) {
    if (!z) {
      if (zoneName.empty()) return 1;
      z = new ZoneRep(this, zoneName.c_str());
      // The run mark shows that the zone came from an event and not from a local command.
      z->flags |= 1;
      addZone(z);
    }
    z->applyUpdate(p);
    // Cleared after the update is applied, so neither the zone nor a shape ends up selected by a
    // received change.
    z->setSelected(0);
    for (ShapeRep* s : z->shapes) s->setShapeSelected(0);
    return 1;
  }
  if (std::strcmp(event, "_RemoveFea") == 0) {
    // The item id serves as list index, which holds because newId numbers the shapes by position.
    // An id out of range is dropped.
    if (z && p.itemId >= 0 && p.itemId < z->shapeCount()) {
      ShapeRep* s = z->shape(p.itemId);
      if (p.code == ZU_RemoveVertex && s->type == SR_Polygon)
        s->applyUpdate(p);
      else
        z->removeShape(s);
    }
    return 1;
  }
  if (std::strcmp(event, "_DeleteFea") == 0) {
    if (z) remove(z);
    return 1;
  }
  return 0;
}

ShapeRep* ZoneMgr::findShape(const char* zoneName, const char* shapeName) {
  ZoneRep* z = findZone(zoneName);
  return z ? z->findShapeByName(shapeName) : nullptr;
}

// Zones are searched in list order, and the first zone with a matching shape decides.
ShapeRep* ZoneMgr::findShapeAt(const WCoord& pos) {
  for (int i = 0; i < items.nbElem(); i++)
    if (ShapeRep* s = zone(i)->findShapeAt(pos)) return s;
  return nullptr;
}

ShapeRep* ZoneMgr::findShapeToward(const WCoord& pos, double step) {
  for (int i = 0; i < items.nbElem(); i++)
    if (ShapeRep* s = zone(i)->findShapeToward(pos, step)) return s;
  return nullptr;
}

// Takes one candidate from each zone and weighs them against each other, as the zone does with its
// shapes.
int ZoneMgr::nearestCrossing(float x0, float y0, float x1, float y1, Coord2D* out) {
  NearestHit hit{x0, y0, out};
  for (int i = 0; i < items.nbElem(); i++) {
    Coord2D p{0, 0};
    if (zone(i)->nearestCrossing(x0, y0, x1, y1, &p)) hit.offer(p);
  }
  return hit.found;
}

int ZoneMgr::crosses(float x0, float y0, float x1, float y1) {
  for (int i = 0; i < items.nbElem(); i++)
    if (zone(i)->crosses(x0, y0, x1, y1)) return 1;
  return 0;
}

// Shared first step of the circle and rectangle commands. An existing shape is moved and keeps its
// type; a missing one is created with the given type. code tells the caller which message to send
// and is not written when null is returned.
ShapeRep* ZoneMgr::placeShape(const char* zoneName, const char* shapeName, const WCoord& pos,
                              int type, int* code) {
  ZoneRep* z = zoneFor(zoneName);
  if (!z) return nullptr;
  ShapeRep* s = z->findShapeByName(shapeName);
  const WCoord p = flat(pos);
  *code = FU_Change;
  if (s) {
    s->base = p;
  } else {
    s = z->addShape(p, shapeName);
    s->setType(type);
    *code = FU_Create;
  }
  return s;
}

// Creates or changes the circle. The sizes are set before the screen data and the message, so both
// use the new values. This message is sent even while quiet is set.
int ZoneMgr::setCircle(const char* zoneName, const char* shapeName, const WCoord& pos,
                       float r, float t, float b) {
  int code = 0;
  ShapeRep* s = placeShape(zoneName, shapeName, pos, SR_Circle, &code);
  if (!s) return 0;
  s->radius = r, s->top = t, s->bottom = b;
  s->zone->updateScreen();
  s->zone->sendUpdate(code);
  return 1;
}

// Changes an existing circle and does not create one. A value of -1 keeps the current one: r = -1,
// t = 500, b = -1 alters just the top, besides the position.
int ZoneMgr::updateCircle(const char* zoneName, const char* shapeName, const WCoord& pos,
                          float r, float t, float b) {
  ShapeRep* s = findShape(zoneName, shapeName);
  if (!s) return 0;
  return setCircle(zoneName, shapeName, pos, r == -1 ? s->radius : r, t == -1 ? s->top : t,
                   b == -1 ? s->bottom : b);
}

int ZoneMgr::setRectangle(const char* zoneName, const char* shapeName, const WCoord& pos,
                          float w, float h, float a, float t, float b) {
  int code = 0;
  ShapeRep* s = placeShape(zoneName, shapeName, pos, SR_Rectangle, &code);
  if (!s) return 0;
  s->width = w, s->height = h, s->angle = a, s->top = t, s->bottom = b;
  s->zone->updateScreen();
  s->zone->sendUpdate(code);
  return 1;
}

// As with updateCircle, -1 keeps a value. This includes the angle, so an angle of exactly -1
// cannot be set here.
int ZoneMgr::updateRectangle(const char* zoneName, const char* shapeName, const WCoord& pos,
                             float w, float h, float a, float t, float b) {
  ShapeRep* s = findShape(zoneName, shapeName);
  if (!s) return 0;
  return setRectangle(zoneName, shapeName, pos, w == -1 ? s->width : w,
                      h == -1 ? s->height : h, a == -1 ? s->angle : a, t == -1 ? s->top : t,
                      b == -1 ? s->bottom : b);
}

// A segment is defined by its two ends, so a new one gets its base from screen position 0, 0 and
// hasEnds marks the ends as set.
int ZoneMgr::setSegment(const char* zoneName, const char* shapeName, const WCoord& a,
                        const WCoord& b) {
  ZoneRep* z = zoneFor(zoneName);
  if (!z) return 0;
  ShapeRep* s = z->findShapeByName(shapeName);
  int code = FU_Change;
  if (!s) {
    s = z->addShape(featureToWorld(z->mapArea(), 0, 0), shapeName);
    s->type = SR_Segment;
    code = FU_Create;
  }
  s->from = a;
  s->to = b;
  s->hasEnds = 1;
  z->updateScreen();
  z->sendUpdate(code);
  return 1;
}

int ZoneMgr::updateSegment(const char* zoneName, const char* shapeName, const WCoord& a,
                           const WCoord& b) {
  if (!findShape(zoneName, shapeName)) return 0;
  return setSegment(zoneName, shapeName, a, b);
}

// The first call creates the polygon with its top and bottom; later calls add a vertex and ignore
// t and b. If the name belongs to a shape of another type, the result is 0.
int ZoneMgr::addPolygonPoint(const char* zoneName, const char* shapeName, const WCoord& pos,
                             float t, float b) {
  ZoneRep* z = zoneFor(zoneName);
  if (!z) return 0;
  ShapeRep* s = z->findShapeByName(shapeName);
  if (!s) {
    s = z->addShape(featureToWorld(z->mapArea(), 0, 0), shapeName);
    s->type = SR_Polygon;
    s->top = t, s->bottom = b;
    s->initPolygon(10);
    // The creation is sent even while quiet is set, and before the first vertex exists; the vertex
    // follows with the change message.
    s->sendUpdate(FU_Create);
  }
  if (s->type != SR_Polygon) return 0;
  s->addVertex(flat(pos));
  if (!quiet) s->sendUpdate(FU_Change);
  return 1;
}

// Moves the whole polygon to pos. A top or bottom of -1 keeps its value.
int ZoneMgr::updatePolygon(const char* zoneName, const char* shapeName, const WCoord& pos,
                           float t, float b) {
  ShapeRep* s = findShape(zoneName, shapeName);
  if (!s) return 0;
  if (t != -1) s->top = t;
  if (b != -1) s->bottom = b;
  s->moveTo(pos);
  if (!quiet) s->sendUpdate(FU_Change);
  return 1;
}

// Replaces one vertex of an existing shape, after flattening the position as addPolygonPoint does.
int ZoneMgr::setPolygonPoint(const char* zoneName, const char* shapeName, int index,
                             const WCoord& pos) {
  ShapeRep* s = findShape(zoneName, shapeName);
  if (!s) return 0;
  s->setVertex(index, flat(pos));
  if (!quiet) s->sendUpdate(FU_Change);
  return 1;
}

// Unlike the set commands for shapes, this does not create a missing zone. FU_Display marks a
// change of appearance, not of geometry.
int ZoneMgr::setZoneStyle(const char* zoneName, int w, int c) {
  ZoneRep* z = findZone(zoneName);
  if (!z) return 0;
  z->setStyle(w);
  z->setColour(c);
  if (!quiet) z->sendUpdate(FU_Display);
  return 1;
}

int ZoneMgr::setZoneFill(const char* zoneName, int mode, int c, int t) {
  ZoneRep* z = findZone(zoneName);
  if (!z) return 0;
  z->fillMode = mode, z->fillColour = c, z->transparency = t;
  if (!quiet) z->sendUpdate(FU_Display);
  return 1;
}

int ZoneMgr::setZoneVisible(const char* zoneName, int flag) {
  ZoneRep* z = findZone(zoneName);
  if (!z) return 0;
  z->setVisible(flag);
  if (!quiet) z->sendUpdate(FU_Display);
  return 1;
}

// The zone's removeShape does the work, so a polygon with a current vertex loses that vertex and
// stays in the list.
int ZoneMgr::removeShape(const char* zoneName, const char* shapeName) {
  ZoneRep* z = findZone(zoneName);
  ShapeRep* s = z ? z->findShapeByName(shapeName) : nullptr;
  return s ? z->removeShape(s) : 0;
}

int ZoneMgr::removeZone(const char* zoneName) {
  ZoneRep* z = findZone(zoneName);
  if (!z) return 0;
  remove(z);
  return 1;
}
