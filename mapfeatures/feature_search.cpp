// Search and motion patterns: records, the manager's files and pattern files, the feature
// events, the interface of generated code and the KML of an area.
#include <cmath>
#include <cstring>
#include <string>

#include "core/colours.h"
#include "core/kernel_flavour.h"
#include "core/paths.h"
#include "core/text_io.h"
#include "database/db_parts.h"
#include "database/file_commit.h"
#include "database/scenario.h"
#include "database/text_fields.h"
#include "dbobj/services.h"
#include "mapfeatures/search_ptn.h"

namespace {

// A payload's text, terminated whatever the sender put in its 128 bytes.
std::string payloadText(const FeaturePayload& p) {
  char text[sizeof p.text + 1];
  std::memcpy(text, p.text, sizeof p.text);
  text[sizeof p.text] = 0;
  return text;
}

// A pattern file path given: one that leaves its folder ("..") is refused with a line.
int exchangePathAllowed(const char* path) {
  if (path && !featurePathEscapes(path)) return 1;
  // A null path is refused as well and reported as (none).
  kernelReport("pattern file: the path %s leaves its folder\n", path ? path : "(none)");
  return 0;
}

// A new area's width: a tenth of the width of the map area of the pattern's scenario (metres),
// 150 without one.
float defaultWidth(const SearchPtn* owner) {
  TerrainRep* map = owner ? owner->mapArea() : nullptr;
  double w = 0, h = 0;
  if (MapAreaSeam* maps = mapAreaSeam(); maps && map) maps->getExtents(map, &w, &h);
  return w > 0 ? (float)(w / 10) : 150.0f;
}

}  // namespace

// --- gates ---------------------------------------------------------------------------------------

AreaGate::AreaGate(SearchArea* owner, int gateSide)
    : MapFeature(FT_AreaGate, owner && owner->name ? owner->name : nullptr,
                 owner ? owner->manager : nullptr),
      side(gateSide),
      area(owner) {}

// Reads in the order writeBody writes; the && chain stops at the first part that fails.
int AreaGate::readBody(FILE* f, int K, int D) {
  return position.read(f) && textScanLine(f, 2, "%d\t%f", &side, &size) &&
         object.read(f, D) && Feature::read(f, K, 0);
}

int AreaGate::writeBody(FILE* f) {
  position.write(f);
  std::fprintf(f, "%d\t%f\n", side, size);
  if (!object.write(f)) return 0;
  return writeCommon(f);
}

// A gate adds no KML of its own; the empty string is still a valid pointer.
const char* AreaGate::getText(int mode) {
  (void)mode;
  textBuffer.clear();
  return textBuffer.c_str();
}

// The offset is ignored, since a gate belongs to an area and is copied along with it. The copy
// still points to the source's area and carries the source's id. SearchArea::copyFieldsTo corrects
// the first, and SearchPtn::newId the second.
MapFeature* AreaGate::duplicateAt(double dx, double dy) {
  (void)dx;
  (void)dy;
  AreaGate* copy = new AreaGate(area, side);
  copyFeatureTo(copy);
  copy->kindId = FT_AreaGate;
  copy->position = position;
  copy->screen = screen;
  copy->size = size;
  const_cast<PlacedObject&>(object).copyTo(&copy->object);
  copy->id = id;
  return copy;
}

void AreaGate::toScreen() {
  float x = 0, y = 0;
  // When the position cannot be projected, the previous screen point stays.
  if (featureToScreen(mapArea(), position, &x, &y)) screen = SearchScreenPoint{x, y, 0};
}

// --- areas ---------------------------------------------------------------------------------------

SearchArea::SearchArea(SearchPtn* owner, double x, double y, double z)
    : MapFeature(FT_SearchArea, owner && owner->name ? owner->name : nullptr,
                 owner ? owner->manager : nullptr),
      pattern(owner),
      centre(x, y, z, WC_XYZ),
      path("path") {
  // The path owns its points, so whatever is added must come from new and must not be shared with
  // another path.
  path.mode = MDELETE;
  word = 0xAAAAAA;
  // Length and spacing derive from the width: without a map area they are 150 wide, 112.5 long and
  // 30 apart.
  width = defaultWidth(owner);
  length = 0.75f * width;
  spacing = width / 5.0f;
  // Both gates exist from here until the destructor, and the other methods use them without a null
  // test. Code that replaces one must put another in its place.
  entryGate = new AreaGate(this, 0);
  exitGate = new AreaGate(this, 1);
}

SearchArea::~SearchArea() {
  path.clean(MDELETE);
  delete entryGate;
  delete exitGate;
}

// K decides which lines are present. K = 261 adds further to the legs line; above 261 come spacing
// and the fill lines; 264 and 265 have a line of two numbers that are skipped; from 266 on there
// is a fill colour line. A wrong branch would shift every later read, gates included.
int SearchArea::readBody(FILE* f, int K, int D) {
  // dropped takes a column that is no longer kept; writeBody fills it with 0.
  float a = 0, dropped = 0;
  if (!centre.read(f) || !textScanLine(f, 3, "%d\t%d\t%d", &kind, &repeat, &returnMode) ||
      !textScanLine(f, 4, "%f\t%f\t%f\t%f", &heading, &width, &length, &a))
    return 0;
  if (K < 261) {
    if (!textScanLine(f, 2, "%hd\t%f", &legs, &dropped)) return 0;
  } else if (!textScanLine(f, 3, "%hd\t%d\t%f", &legs, &further, &dropped)) {
    return 0;
  }
  if (K > 261 && (!textScanLine(f, 2, "%f\t%d", &spacing, &customLegs) ||
                  !textScanLine(f, 3, "%d\t%d\t%d", &filled, &opacity, &hideArea)))
    return 0;
  if (K > 263 && K < 266) {
    int skip1 = 0, skip2 = 0;
    if (!textScanLine(f, 2, "%d\t%d", &skip1, &skip2)) return 0;
    // For K of 264 and 265 the fourth number of the size line supplies the altitude. In other
    // records it is read and ignored, and z stays as centre.read left it.
    centre.z = a;
  } else if (K >= 266 && !textScanLine(f, 1, "%d", &fillColour)) {
    return 0;
  }
  if (!entryGate->readBody(f, K, D) || !exitGate->readBody(f, K, D) || !Feature::read(f, K, 0))
    return 0;
  // Must follow Feature::read, which brings in the colour. A record with K = 270 does have a fill
  // colour line, but its value gives way to the item's colour here.
  if (K < 280) fillColour = colour();
  // Kinds run from 0 to 6; anything else in a file becomes 0.
  if (kind < 0 || kind > 6) kind = 0;
  rebuild = 1;
  return 1;
}

// Writes one layout, the one readBody expects for the newest K. A line added here needs its own K
// branch in readBody, or older files stop loading.
int SearchArea::writeBody(FILE* f) {
  centre.write(f);
  std::fprintf(f, "%d\t%d\t%d\n", kind, repeat, returnMode);
  std::fprintf(f, "%f\t%f\t%f\t%f\n", heading, width, length, (float)centre.z);
  std::fprintf(f, "%d\t%d\t%f\n", legs, further, 0.0f);
  std::fprintf(f, "%f\t%d\n", spacing, customLegs);
  std::fprintf(f, "%d\t%d\t%d\n", filled, opacity, hideArea);
  std::fprintf(f, "%d\n", fillColour);
  if (!entryGate->writeBody(f) || !exitGate->writeBody(f)) return 0;
  return writeCommon(f);
}

// The count is checked before anything is allocated; n starts at -1, so a count that was not read
// fails too. If a point is cut short, those already added stay in the path, which frees them
// later.
int SearchArea::readPath(FILE* f) {
  path.clean(MDELETE);
  int n = -1;
  if (!textScanLine(f, 1, "%d", &n) || n < 0 || n > kSearchMaxPathPoints) return 0;
  for (int i = 0; i < n; i++) {
    WCoord* p = new WCoord();
    if (!p->read(f)) {
      delete p;
      return 0;
    }
    path.addElem(p);
  }
  return 1;
}

void SearchArea::writePath(FILE* f) const {
  std::fprintf(f, "%d\n", path.nbElem());
  for (int i = 0; i < path.nbElem(); i++) path.get(i)->write(f);
}

// Makes a deep copy, so the two areas share no points or gates. o must be a different area: its
// path is emptied and its gates are deleted before the new ones go in.
void SearchArea::copyFieldsTo(SearchArea* o) const {
  copyFeatureTo(o);
  o->kindId = FT_SearchArea;
  o->kind = kind;
  o->repeat = repeat;
  o->returnMode = returnMode;
  o->customLegs = customLegs;
  o->centre = centre;
  o->heading = heading;
  o->width = width;
  o->length = length;
  o->filled = filled;
  o->fillColour = fillColour;
  o->opacity = opacity;
  o->hideArea = hideArea;
  o->legs = legs;
  o->spacing = spacing;
  o->further = further;
  o->path.clean(MDELETE);
  for (int i = 0; i < path.nbElem(); i++) o->path.addElem(new WCoord(*path.get(i)));
  for (AreaGate* g : {entryGate, exitGate}) {
    AreaGate* copy = static_cast<AreaGate*>(g->duplicateAt(0, 0));
    // duplicateAt built the gate for this area, so it has to be pointed at its new owner.
    copy->area = o;
    AreaGate*& slot = g == entryGate ? o->entryGate : o->exitGate;
    delete slot;
    slot = copy;
  }
  o->rebuild = 1;
}

// An area does not stand alone, so copying it copies the whole pattern. Without a pattern there is
// nothing to copy.
MapFeature* SearchArea::duplicateAt(double dx, double dy) {
  return pattern ? pattern->duplicateAt(dx, dy) : nullptr;
}

// The part ids follow from the pattern's: pattern 7 has area 107, entry gate 108 and exit gate
// 109.
void SearchArea::numberFrom(int patternId) {
  id = patternId + 100;
  entryGate->id = patternId + 101;
  exitGate->id = patternId + 102;
}

// Tries the area, then the entry gate, then the exit gate; null means no part matched.
Feature* SearchArea::matchPart(int wanted, int wantedId) {
  if (Feature* hit = matchId(wanted, wantedId)) return hit;
  if (Feature* hit = entryGate->matchId(wanted, wantedId)) return hit;
  return exitGate->matchId(wanted, wantedId);
}

// The centre is kept in world XYZ, which corners and isInside count on, so other coordinate types
// are converted first.
void SearchArea::placeAt(int type, double x, double y, double z) {
  WCoord p(x, y, z, type);
  p.convertTo(WC_XYZ);
  centre = p;
  update();
}

// This form respects the lock; the one with dz moves a locked area as well.
void SearchArea::moveBy(double dx, double dy) {
  if (lock) return;
  centre.x += dx;
  centre.y += dy;
  update();
}

void SearchArea::moveBy(double dx, double dy, double dz) {
  centre.x += dx;
  centre.y += dy;
  centre.z += dz;
  update();
}

// Turns the point back by the heading instead of turning the rectangle, so plain distances along x
// and y are enough. The edge counts as outside: with centre x 1000, width 200 and heading 0, x =
// 1099 can be inside and 1100 cannot.
int SearchArea::isInside(const WCoord& point) const {
  WCoord p = point;
  if (heading != 0) p.rotateAbout(centre.x, centre.y, -heading);
  return std::fabs(p.x - centre.x) < width / 2 && std::fabs(p.y - centre.y) < length / 2;
}

// The corners go round the rectangle, so joining them in order gives an outline that does not
// cross itself. The rotation is the reverse of the one in isInside.
void SearchArea::corners(WCoord out[4]) const {
  const double w = width / 2, l = length / 2;
  const double dx[4] = {-w, w, w, -w}, dy[4] = {-l, -l, l, l};
  for (int i = 0; i < 4; i++) {
    out[i] = WCoord(centre.x + dx[i], centre.y + dy[i], centre.z, WC_XYZ);
    out[i].rotateAbout(centre.x, centre.y, heading);
  }
}

// The event goes out under the pattern's name and kind, because applyNamedUpdate looks patterns up
// that way. The area's kind travels as the shape.
void SearchArea::sendUpdate(int code) {
  // Brings the area's id up to date before it is sent.
  if (pattern) pattern->newId();
  char text[128];
  std::snprintf(text, sizeof text, "%f\t%f\t%f\t%d\t%d\t%d\t%d\t%d", heading, width, length,
                rebuilt, repeat, returnMode, entryGate->side, exitGate->side);
  post("_UpdateFea", code, id, FT_SPattern, pattern ? pattern->name : name, text, centre.x,
       centre.y, centre.z, kind);
  // The flag went out in the text and sets rebuild at the receiver. Clearing it here keeps the
  // next event from announcing the same rebuild again.
  rebuilt = 0;
}

// The scan order must match the text built in sendUpdate. A shape outside 0 to 6 keeps the current
// kind, and a short text leaves the remaining fields as they were. update runs last, once all
// values are in.
void SearchArea::applyUpdate(const FeaturePayload& p) {
  centre.x = p.x;
  centre.y = p.y;
  centre.z = p.z;
  if (p.shape >= 0 && p.shape <= 6) kind = p.shape;
  const std::string text = payloadText(p);
  std::sscanf(text.c_str(), "%f\t%f\t%f\t%d\t%d\t%d\t%d\t%d", &heading, &width, &length, &rebuild,
              &repeat, &returnMode, &entryGate->side, &exitGate->side);
  update();
}

const char* SearchArea::getText(int mode) {
  textBuffer.clear();
  // An area is left out when it is hidden itself or when its pattern is.
  if ((mode != 100 && mode != 101) || !shown() || (pattern && !pattern->shown()))
    return textBuffer.c_str();
  const char* n = pattern && pattern->name ? pattern->name : (name ? name : "");
  if (pattern) pattern->newId();
  char r[3], g[3], b[3];
  // KML writes colours as alpha, blue, green, red, hence the reversed order below: pure red
  // becomes ff0000ff.
  convToHexRGB(colour(), r, g, b);
  char head[1600];
  std::snprintf(head, sizeof head,
                "    <Style id=\"%s_Style\">\n"
                "      <LineStyle> \n"
                "        <color>ff%s%s%s</color> \n"
                "        <width>1</width>  \n"
                "      </LineStyle> \n"
                "      <PolyStyle>  \n"
                "        <color>%s%s%s%s</color> \n"
                "      </PolyStyle>  \n"
                "    </Style> \n"
                "    <Placemark id=\"rc_%d\"> \n"
                "      <name>%s</name> \n"
                "          <visibility>1</visibility> \n"
                "      <styleUrl>#%s_Style</styleUrl> \n"
                "       <Polygon> \n"
                "         <extrude>1</extrude>\n"
                "        <altitudeMode>absolute</altitudeMode> \n"
                "         <outerBoundaryIs> \n"
                "          <LinearRing>\n"
                "           <coordinates> \n",
                n, b, g, r, "ff", b, g, r, id, n, n);
  textBuffer = head;
  WCoord c[4];
  corners(c);
  // Five points from four corners: a KML ring must end on the point it began with.
  for (int i = 0; i <= 4; i++) {
    // Works on a copy because the conversion changes the point, and corner 0 is needed twice.
    WCoord p = c[i % 4];
    p.convertXYZtoLLA();
    char line[128];
    std::snprintf(line, sizeof line, "      %f,%f,%f\n", p.lon, p.lat, (double)centre.z);
    textBuffer += line;
  }
  textBuffer +=
      "            </coordinates> \n"
      "           </LinearRing> \n"
      "         </outerBoundaryIs> \n"
      "        </Polygon> \n"
      "       </Placemark> \n";
  return textBuffer.c_str();
}

// --- patterns ------------------------------------------------------------------------------------

SearchPtn::SearchPtn(FeatureMgr* owner, const char* ptnName)
    : MapFeature(FT_SPattern, ptnName, owner) {}

SearchPtn::~SearchPtn() { delete area; }

SearchPtnMgr* SearchPtn::patternManager() const { return static_cast<SearchPtnMgr*>(manager); }

// Deselecting carries down to the area; selecting does not.
void SearchPtn::select(int flag) {
  selected = flag;
  if (!flag && area) area->deselect();
}

void SearchPtn::deselect() {
  if (area) area->deselect();
  select(0);
}

// Replaces any earlier area, so pointers to the old one or its gates are invalid after this call.
SearchArea* SearchPtn::createArea(double x, double y, double z) {
  delete area;
  area = new SearchArea(this, x, y, z);
  area->selected = 1;
  newId();
  return area;
}

// Can be called repeatedly: an id is assigned only while it is negative. Each call also passes id,
// name and manager down to the area and gates, which is why other methods call it before using
// those.
int SearchPtn::newId() {
  if (id < 0) BaseItem::newId();
  if (area) {
    area->numberFrom(id);
    area->setName(name, 0);
    area->manager = manager;
    area->entryGate->manager = area->exitGate->manager = manager;
  }
  return id;
}

Feature* SearchPtn::matchPart(int wanted, int wantedId) {
  if (Feature* hit = matchId(wanted, wantedId)) return hit;
  if (!area) return nullptr;
  // The parts' ids must be current before they are compared.
  newId();
  return area->matchPart(wanted, wantedId);
}

int SearchPtn::readBody(FILE* f, int K, int D) { return readRecord(f, K, D, 0); }

// The area is read into a fresh object and swapped in after the whole record has been read, so a
// damaged record leaves the old area in place. A runtime record holds the path where a file record
// holds the option line.
int SearchPtn::readRecord(FILE* f, int K, int D, int runtime) {
  SearchArea* fresh = new SearchArea(this, 0, 0, 0);
  const int ok = fresh->readBody(f, K, D) &&
                 (runtime ? fresh->readPath(f) : textScanLine(f, 1, "%d", &option)) &&
                 Feature::read(f, K, 0);
  if (!ok) {
    delete fresh;
    return 0;
  }
  delete area;
  area = fresh;
  newId();
  return 1;
}

int SearchPtn::writeBody(FILE* f) {
  // The record has no way to say "no area", so a pattern without one gets a default area at the
  // origin.
  if (!area) createArea(0, 0, 0);
  newId();
  if (!area->writeBody(f)) return 0;
  std::fprintf(f, "%d\n", option);
  return writeCommon(f);
}

int SearchPtn::readRuntimeBody(FILE* f, int K, int D) { return readRecord(f, K, D, 1); }

// Same as writeBody except that the path takes the place of the option. It pairs with
// readRuntimeBody, and the two record forms cannot be exchanged.
int SearchPtn::writeRuntimeBody(FILE* f) {
  if (!area) createArea(0, 0, 0);
  newId();
  if (!area->writeBody(f)) return 0;
  area->writePath(f);
  return writeCommon(f);
}

const char* SearchPtn::getText(int mode) {
  textBuffer.clear();
  if (area) textBuffer = area->getText(mode);
  return textBuffer.c_str();
}

// Gives the area its ids and manager first, then asks for a rebuild and updates it.
void SearchPtn::relink() {
  newId();
  if (!area) return;
  area->manager = manager;
  area->rebuild = 1;
  area->update();
}

// The area goes first and the pointer is cleared, so later calls see a pattern without one. The
// event still carries the pattern's id and name.
void SearchPtn::releaseItem() {
  delete area;
  area = nullptr;
  selected = 0;
  post("_DeleteFea", FU_Delete, id, kindId, name, "", 0, 0, 0);
}

// Here dx and dy are added to the centre directly, without the conversion LocPoint does. A locked
// area is copied in place.
MapFeature* SearchPtn::duplicateAt(double dx, double dy) {
  SearchPtn* copy = new SearchPtn(manager, name);
  copyFeatureTo(copy);
  copy->kindId = FT_SPattern;
  copy->option = option;
  if (area) {
    copy->area = new SearchArea(copy, 0, 0, 0);
    area->copyFieldsTo(copy->area);
    copy->area->pattern = copy;
    if (!area->lock) {
      copy->area->centre.x += dx;
      copy->area->centre.y += dy;
    }
    // The copied gates still carry the source's ids; this renumbers them from the copy's own id
    // before the update.
    copy->newId();
    copy->area->update();
  }
  return copy;
}

void SearchPtn::placeAt(const WCoord& position) {
  if (!area) createArea(0, 0, 0);
  WCoord p = position;
  p.convertTo(WC_XYZ);
  area->centre = p;
  area->update();
}

// Above 0 the gates change roles, so gateIn(1) and gateOut(0) are the same gate. Null when there
// is no area.
AreaGate* SearchPtn::gateIn(int n) const {
  if (!area) return nullptr;
  return n > 0 ? area->exitGate : area->entryGate;
}

AreaGate* SearchPtn::gateOut(int n) const {
  if (!area) return nullptr;
  return n > 0 ? area->entryGate : area->exitGate;
}

// Geometry is sent by the area and display settings by the pattern. Without an area a geometry
// code sends nothing, while a display event still goes out with default fill values.
void SearchPtn::sendUpdate(int code) {
  if (code != FU_Display) {
    if (area) area->sendUpdate(code);
    return;
  }
  char text[128];
  // A hidden pattern counts as shown while the context that drew it last shows hidden items.
  std::snprintf(text, sizeof text, "%d\t%d\t%d\t%d\t%d\t%d\t%d", shown() ? 1 : 0, option,
                style(), colour(), area ? area->filled : 0, area ? area->fillColour : 0,
                area ? area->opacity : 70);
  post("_UpdateFea", FU_Display, id, FT_SPattern, name, text, 0, 0, 0);
}

// The display values start from the current ones, so numbers missing at the end change nothing.
// Fewer than four numbers reject the whole text. With exactly four, display, option, style and
// colour are taken and the fill stays.
void SearchPtn::applyUpdate(const FeaturePayload& p) {
  if (p.code == FU_Display) {
    short vis = 1;
    int opt = option, st = style(), col = colour();
    int fill = area ? area->filled : 0, fillCol = area ? area->fillColour : 0,
        opac = area ? area->opacity : 70;
    const std::string text = payloadText(p);
    if (std::sscanf(text.c_str(), "%hd\t%d\t%d\t%d\t%d\t%d\t%d", &vis, &opt, &st, &col, &fill,
                    &fillCol, &opac) < 4)
      return;
    display1 = vis;
    option = opt;
    setStyle(st);
    setColour(col);
    if (area) {
      area->filled = fill;
      area->fillColour = fillCol;
      area->opacity = opac;
    }
    return;
  }
  // Geometry for a pattern without an area creates one, which applyUpdate then fills.
  if (!area) createArea(p.x, p.y, p.z);
  area->applyUpdate(p);
}

int SearchPtn::exportFile(const char* path, const char* folder) {
  if (!exchangePathAllowed(path)) return 0;
  return exportFeatureItem(*this, FT_SPattern, featureExchangePath(path, folder, "spn"));
}

// --- the manager ---------------------------------------------------------------------------------

SearchPtnMgr::SearchPtnMgr(Database* db, void* events)
    : MapFeatureMgr(FT_SPattern, "Search_Patterns", db, events) {}

// Returns null on success or a message for the user. The pattern is created and added right away,
// and the others are deselected first so that the new one is selected alone.
const char* SearchPtnMgr::prepareNew(const char* ptnName, int value) {
  if (!ptnName || !*ptnName) return "Name the Motion-Pattern!";
  if (findByName(ptnName)) return "Already exist with this name!";
  for (int i = 0; i < items.nbElem(); i++) pattern(i)->deselect();
  SearchPtn* p = new SearchPtn(this, ptnName);
  p->selected = 1;
  p->editing = 1;
  p->prepared = value;
  pending = 1;
  add(p);
  return nullptr;
}

// The other file name is tried only for the manager with the default name, and only when its own
// file is absent. Scenario Alpha then looks for Motion_Patterns_Alpha.fea in the same folder.
int SearchPtnMgr::load(ScnRep* owner, const char* folder, const char* dbName) {
  const char* scn = owner && owner->name ? owner->name : "";
  const char* file = filePath(folder, name, scn);
  if (!fileExists(file) && std::strcmp(name, "Search_Patterns") == 0) {
    const std::string fallback = std::string(folder ? folder : "") + "/Motion_Patterns_" + scn +
                                 ".fea";
    if (fileExists(fallback.c_str())) return loadFile(fallback.c_str());
  }
  return MapFeatureMgr::load(owner, folder, dbName);
}

// Writes name, two version numbers, flags and count, one per line, then the records.
int SearchPtnMgr::writeRuntime(FILE* f) {
  std::fprintf(f, "%s\n%d\n%d\n%d\n%d\n", name, kFeatureFormatVersion, kFeatureDbVersion,
               flagsWord(), items.nbElem());
  for (int i = 0; i < items.nbElem(); i++)
    if (!pattern(i)->writeRuntimeBody(f)) return 0;
  return std::ferror(f) ? 0 : 1;
}

// Starts at the flags line: the caller has already read the name and the two version numbers, and
// passes the latter as K and D. Returns 0 with a report if anything does not read.
int SearchPtnMgr::readRuntime(FILE* f, int K, int D, const char* what) {
  short flagsWord = 1;
  int n = -1;
  if (!textScanLine(f, 1, "%hd", &flagsWord) || !textScanLine(f, 1, "%d", &n) || n < 0 ||
      n > kFeatureMaxRecords) {
    kernelReport("%s: %s: no flags line or record count this build reads\n", what, name);
    return 0;
  }
  // Patterns collect here first and reach the manager after the last record has been read, so a
  // damaged stream leaves the manager as it was. On an early return the array deletes what it
  // holds.
  Array<Feature> read("read");
  read.mode = MDELETE;
  for (int i = 0; i < n; i++) {
    SearchPtn* fresh = new SearchPtn(this);
    if (!fresh->readRuntimeBody(f, K, D)) {
      kernelReport("%s: %s: record %d of %d is cut short or malformed\n", what, name, i + 1, n);
      delete fresh;
      return 0;
    }
    read.addElem(fresh);
  }
  setFlagsWord(flagsWord);
  for (int i = 0; i < read.nbElem(); i++) add(read.get(i));
  // The manager has the patterns now; the array is emptied so that it does not delete them on
  // leaving scope.
  read.clear();
  return 1;
}

// A .spn file holds one pattern behind a single header line; a .spx file holds two version lines,
// a count and that many records. A given position applies to the .spn form only.
int SearchPtnMgr::importFile(const char* path, const char* folder, const WCoord* position) {
  if (!exchangePathAllowed(path)) return 0;
  const std::string file = featureExchangePath(path, folder, "spn");
  const std::string ext = featureExtension(file);
  if (ext != "spn" && ext != "spx") return 0;
  FILE* f = fileOpen(file.c_str(), "r");
  if (!f) return 0;
  // A pattern of the same name is removed before the new one is added, so an import replaces it
  // instead of leaving two under one name.
  auto take = [&](SearchPtn* fresh) {
    fresh->relink();
    if (MapFeature* old = findByName(fresh->name)) remove(old);
    add(fresh);
  };
  if (ext == "spn") {
    int kind = 0, K = 0, D = 0;
    if (!textScanLine(f, 3, "%d\t%d\t%d", &kind, &K, &D)) {
      kernelReport("pattern file %s: no header line\n", file.c_str());
      std::fclose(f);
      return 0;
    }
    if (kind == FT_SPattern) {
      SearchPtn* fresh = new SearchPtn(this);
      if (!fresh->readBody(f, K, D)) {
        kernelReport("pattern file %s is cut short or malformed\n", file.c_str());
        delete fresh;
        std::fclose(f);
        return 0;
      }
      // The move happens before take, whose relink then works from the new centre.
      if (position) {
        fresh->manager = this;
        fresh->area->rebuild = 1;
        fresh->placeAt(*position);
      }
      take(fresh);
    }
  } else {
    int K = 0, D = 0, n = -1;
    if (!textScanLine(f, 1, "%d", &K) || !textScanLine(f, 1, "%d", &D) ||
        !textScanLine(f, 1, "%d", &n) || n < 0 || n > kFeatureMaxRecords) {
      kernelReport("pattern collection %s: no header this build reads\n", file.c_str());
      std::fclose(f);
      return 0;
    }
    for (int i = 0; i < n; i++) {
      SearchPtn* fresh = new SearchPtn(this);
      if (!fresh->readBody(f, K, D)) {
        kernelReport("pattern collection %s: record %d of %d is cut short or malformed\n",
                     file.c_str(), i + 1, n);
        delete fresh;
        // Stops at the damaged record but keeps the ones already taken, since the position of the
        // next record in the file is unknown.
        break;
      }
      take(fresh);
    }
  }
  std::fclose(f);
  // As every other import: the list in its order, each id the pattern's place in it.
  relinkItems();
  for (int i = 0; i < items.nbElem(); i++)
    if (pattern(i)->area) pattern(i)->area->update();
  return 1;
}

int SearchPtnMgr::exportFile(const char* path, const char* folder) {
  if (!exchangePathAllowed(path)) return 0;
  const std::string file = featureExchangePath(path, folder, "spx");
  if (featureExtension(file) != "spx") return 0;
  return exportRecords(file);
}

// Reads the file and writes it back to the same path. An older record is read by its K and written
// in the one layout writeBody has, which brings it up to date.
int SearchPtnMgr::resaveFile(const char* path) {
  // Read on the side: the manager keeps its patterns and the pattern keeps its place.
  SearchPtnMgr scratch(database, nullptr);
  scratch.scenario = scenario;
  // The count test catches a readable file that held some other kind of feature and so gave no
  // pattern.
  if (featureExtension(path ? path : "") != "spn" || !scratch.importFile(path, nullptr, nullptr) ||
      scratch.count() == 0)
    return 0;
  SearchPtn* p = scratch.pattern(scratch.count() - 1);
  p->selected = 1;
  return p->exportFile(path, nullptr);
}

// Patterns are matched by name, not id. An update for an unknown name creates the pattern first,
// while a delete for an unknown name is ignored.
void SearchPtnMgr::applyNamedUpdate(const char* event, const FeaturePayload& p) {
  char ptnName[sizeof p.name + 1];
  textCopy(ptnName, p.name, sizeof ptnName);
  if (p.kind != FT_SPattern) return;
  if (event && std::strcmp(event, "_UpdateFea") == 0) {
    SearchPtn* ptn = findPattern(ptnName);
    if (!ptn) {
      ptn = new SearchPtn(this, ptnName);
      ptn->createArea(p.x, p.y, p.z);
      add(ptn);
      ptn->flags |= 1;
    }
    ptn->applyUpdate(p);
  } else if (event && std::strcmp(event, "_DeleteFea") == 0) {
    if (SearchPtn* ptn = findPattern(ptnName)) remove(ptn);
  }
}

// Creates whatever is missing, the pattern or its area, so it does not fail for an unknown name. A
// null centre means the origin.
int SearchPtnMgr::setArea(const char* ptnName, int kind, const WCoord* centre, float width,
                          float length, float heading) {
  WCoord at = centre ? *centre : WCoord(0, 0, 0, WC_XYZ);
  at.convertTo(WC_XYZ);
  SearchPtn* p = findPattern(ptnName);
  if (!p) {
    p = new SearchPtn(this, ptnName);
    p->createArea(at.x, at.y, at.z);
    add(p);
  }
  if (!p->area) p->createArea(at.x, at.y, at.z);
  p->area->centre = at;
  p->area->kind = kind;
  p->area->width = width;
  p->area->length = length;
  p->area->heading = heading;
  p->area->rebuild = 1;
  p->area->update();
  // Sent after update, so the event describes the area as it now stands. The setters below keep
  // the same order.
  p->area->sendUpdate(FU_Change);
  return 1;
}

namespace {
// The pattern of that name with an area, or null.
SearchPtn* withArea(SearchPtnMgr* m, const char* name) {
  SearchPtn* p = m->findPattern(name);
  return p && p->area ? p : nullptr;
}
}  // namespace

int SearchPtnMgr::setKind(const char* ptnName, int kind) {
  SearchPtn* p = withArea(this, ptnName);
  if (!p) return 0;
  p->area->kind = kind;
  p->area->rebuild = 1;
  p->area->update();
  p->area->sendUpdate(FU_Change);
  return 1;
}

// Unlike setArea, this creates nothing: an unknown pattern, a missing area or a null centre
// returns 0.
int SearchPtnMgr::setCentre(const char* ptnName, const WCoord* centre) {
  SearchPtn* p = withArea(this, ptnName);
  if (!p || !centre) return 0;
  WCoord at = *centre;
  at.convertTo(WC_XYZ);
  p->area->centre = at;
  p->area->rebuild = 1;
  p->area->update();
  p->area->sendUpdate(FU_Change);
  return 1;
}

// The value -1 means "leave as it is": width -1, length 300 and heading -1 change the length
// alone. A heading of exactly -1 therefore cannot be set here.
int SearchPtnMgr::setSize(const char* ptnName, float width, float length, float heading) {
  SearchPtn* p = withArea(this, ptnName);
  if (!p) return 0;
  if (width != -1.0f) p->area->width = width;
  if (length != -1.0f) p->area->length = length;
  if (heading != -1.0f) p->area->heading = heading;
  p->area->rebuild = 1;
  p->area->update();
  p->area->sendUpdate(FU_Change);
  return 1;
}

// Needs no area, since these settings belong to the pattern itself.
int SearchPtnMgr::setDisplay(const char* ptnName, int style, int opt, int colour) {
  SearchPtn* p = findPattern(ptnName);
  if (!p) return 0;
  p->setStyle(style);
  p->setColour(colour);
  p->option = opt;
  p->sendUpdate(FU_Display);
  return 1;
}

// The fill belongs to the area but travels in the pattern's display event, so it goes through the
// pattern's sendUpdate.
int SearchPtnMgr::setFill(const char* ptnName, int filledFlag, int fillColour, int opacity) {
  SearchPtn* p = withArea(this, ptnName);
  if (!p) return 0;
  p->area->filled = filledFlag;
  p->area->fillColour = fillColour;
  p->area->opacity = opacity;
  p->sendUpdate(FU_Display);
  return 1;
}

int SearchPtnMgr::setVisible(const char* ptnName, int flag) {
  SearchPtn* p = findPattern(ptnName);
  if (!p) return 0;
  p->setVisible(flag);
  p->sendUpdate(FU_Display);
  return 1;
}

int SearchPtnMgr::removePattern(const char* ptnName) {
  SearchPtn* p = findPattern(ptnName);
  if (!p) return 0;
  remove(p);
  return 1;
}
