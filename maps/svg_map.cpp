// The SVG layer: reader, placement, projection, editing, pictures and the ".vgm" file (see
// svg_map.h).
#include "maps/svg_map.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/colours.h"
#include "core/folders.h"
#include "core/kernel_flavour.h"
#include "core/log_file.h"
#include "core/paths.h"
#include "core/strings.h"
#include "core/text_io.h"
#include "core/xml.h"
#include "database/database.h"
#include "database/plugin_table.h"
#include "dbobj/small_types.h"
#include "maps/layer_draw.h"
#include "maps/layer_file.h"
#include "maps/map_text.h"
#include "maps/terrain_rep.h"
#include "core/whole_file.h"

namespace {

constexpr int kForgetCode = 16;  // "SvgMapDraw": a drawing's elements are about to be freed
// updateBounds starts with the corners turned inside out by this value, so that the first point
// replaces both of them.
constexpr float kNoBound = 999999999.0f;

// The element lists in the order the ".vgm" file holds them.
const int kFileOrder[] = {SVG_Text, SVG_Line, SVG_Image, SVG_Rect, SVG_Ellipse, SVG_Circle,
                          SVG_Polyline, SVG_Polygon};

// The item begins with the pattern after blanks or tabs only (exact case).
bool startsWith(const std::string& item, const char* pattern) {
  // An item of blanks alone gives npos and matches no pattern.
  const size_t at = item.find_first_not_of(" \t");
  return at != std::string::npos && item.compare(at, std::strlen(pattern), pattern) == 0;
}

// The attribute's value ("name=" then the text between the next two double quotes).
bool attr(const std::string& item, const char* name, std::string* value) {
  // When the attribute is absent, *value keeps what it held. readSvg uses one string for several
  // attributes, so the result has to be tested before the string is read.
  const char* v = xmlGetAttrIn(item.c_str(), name);
  if (!v) return false;
  *value = v;
  return true;
}

// The missing value stands in for an absent attribute only. One that is present but holds no
// number gives 0, as strtod does.
double attrNumber(const std::string& item, const char* name, double missing) {
  std::string v;
  return attr(item, name, &v) ? std::strtod(v.c_str(), nullptr) : missing;
}

// A style value in hundredths: truncated toward zero, halves (and more) of positive values up.
// A value beyond what the field can take (or not a number) reads as 0, with a line in the log.
int16_t hundredths(double value) {
  // 0.5 gives 50 and 0.125 gives 12.5, which becomes 13. A negative value is only truncated:
  // -0.125 gives -12, because the remainder of -0.5 fails the rounding test.
  const double scaled = value * 100.0;
  // The test is written as a negation so that NaN, which fails every comparison, lands here too.
  // It also keeps the cast to int below within range, where it would otherwise be undefined.
  if (!(std::fabs(scaled) < 2147483647.0)) {
    layerLog("SVG: style value %g is beyond its field; 0 taken\n", value);
    return 0;
  }
  int n = static_cast<int>(scaled);
  if (scaled - n >= 0.5) n += 1;
  return static_cast<int16_t>(n);
}

// A number of the file as a 16-bit field: a value beyond the field (or not a number) reads as
// 0, with a line in the log.
int16_t shortField(double value, const char* what) {
  // The limits are open and one beyond the field because the cast truncates: 32767.9 still gives
  // 32767 and -32768.5 gives -32768. The negated form catches NaN as well.
  if (!(value > -32769.0 && value < 32768.0)) {
    layerLog("SVG: %s %g is beyond a 16-bit field; 0 taken\n", what, value);
    return 0;
  }
  return static_cast<int16_t>(value);
}

// The missing value is already in hundredths and is returned unscaled, so callers pass 100 to mean
// 1.0.
int16_t attrHundredths(const std::string& item, const char* name, int16_t missing) {
  std::string v;
  return attr(item, name, &v) ? hundredths(std::strtod(v.c_str(), nullptr)) : missing;
}

// A colour value: the first "rgb(" and the first ")" removed, then decimal or hexadecimal.
int colourOf(std::string v) {
  // Only the wrapper goes: "rgb(255,0,0)" is handed on as "255,0,0", while text without it passes
  // unchanged.
  const size_t open = v.find("rgb(");
  if (open != std::string::npos) v.erase(open, 4);
  const size_t close = v.find(')');
  if (close != std::string::npos) v.erase(close, 1);
  return convTextToRGB(v.c_str());
}

// "x,y x,y ...": as many pairs as commas; x up to the comma, y up to the next blank.
std::vector<Coord2D> pointsOf(const std::string& v) {
  std::vector<Coord2D> out;
  size_t pos = 0;
  // For "10,20 30,40" there are two commas, so two rounds: the first takes "10" and "20" and moves
  // pos past the blank, the second takes "30" and "40".
  const size_t pairs = static_cast<size_t>(std::count(v.begin(), v.end(), ','));
  for (size_t i = 0; i < pairs; i++) {
    const size_t comma = v.find(',', pos);
    if (comma == std::string::npos) break;
    size_t blank = v.find(' ', comma + 1);
    // The last pair has no blank after it, so its y runs to the end of the string.
    if (blank == std::string::npos) blank = v.size();
    const float x = std::strtof(v.substr(pos, comma - pos).c_str(), nullptr);
    const float y = std::strtof(v.substr(comma + 1, blank - comma - 1).c_str(), nullptr);
    out.push_back(Coord2D{x, y});
    // Only one blank is stepped over. Further ones end up in front of the next x, where strtof
    // skips them.
    pos = blank < v.size() ? blank + 1 : v.size();
  }
  return out;
}

// A null result becomes an empty string, since building a std::string from null is undefined.
std::string firstWord(const std::string& item) {
  const char* w = strGetWord(1, item.c_str());
  return w ? w : "";
}

// crop and scale use this to recognise a box without extent, for which they do nothing.
bool coincide(const WCoord& a, const WCoord& b) {
  return std::fabs(a.x - b.x) < 1e-7 && std::fabs(a.y - b.y) < 1e-7 && std::fabs(a.z - b.z) < 1e-7;
}

// convertTo changes its object in place, so the work is done on a copy and the caller's coordinate
// keeps its type.
WCoord flatCopy(const WCoord& c) {
  WCoord f(c);
  f.convertTo(WC_XYZ);
  return f;
}

// The plug-in table of the layer's database (or of the loaded one).
PluginTable* pluginsFor(const SvgMap* layer) {
  // A layer not yet attached to a terrain, or whose terrain has no database, uses the current
  // database. The result is null when there is none either, so callers must test it.
  Database* db = layer && layer->terrain && layer->terrain->database ? layer->terrain->database
                                                                     : currentDatabase();
  return db ? &db->plugins : nullptr;
}

// An image reference that stays inside the drawing's folder.
bool referenceStaysInside(const std::string& href) {
  // An absolute path is refused, and so is a drive prefix such as "C:", which pathJoin could not
  // be relied on to keep below the folder.
  if (href.empty() || href[0] == '/' || href[0] == '\\') return false;
  if (href.size() > 1 && href[1] == ':') return false;
  std::string parts = href;
  for (char& c : parts)
    if (c == '\\') c = '/';
  size_t pos = 0;
  while (pos <= parts.size()) {
    size_t next = parts.find('/', pos);
    if (next == std::string::npos) next = parts.size();
    // Whole path parts are compared, so "a..b.png" passes while "pics/../b.png" is refused, even
    // though that one would end up in the folder again.
    if (parts.compare(pos, next - pos, "..") == 0) return false;
    pos = next + 1;
  }
  return true;
}

}  // namespace

// --- the drawing ------------------------------------------------------------------------------

SvgDrawing::SvgDrawing(SvgMap* owner) : layer(owner) { clear(); }

// The lists would free themselves, but clear tells the plug-ins first, while the elements still
// exist.
SvgDrawing::~SvgDrawing() { clear(); }

// Each element is duplicated, so the two drawings share none and either can be edited or freed
// alone. The copy points to its new owner, which is where it finds terrain, options and hidden
// kinds.
std::unique_ptr<SvgDrawing> SvgDrawing::copyFor(SvgMap* owner) const {
  std::unique_ptr<SvgDrawing> d(new SvgDrawing(owner));
  d->name = name;
  d->folder = folder;
  d->option = option;
  d->factor = factor;
  d->index = index;
  d->minCorner = minCorner;
  d->maxCorner = maxCorner;
  for (int k = 0; k < SVG_KINDS; k++)
    for (const auto& item : items[k]) d->items[k].emplace_back(new SvgItem(*item));
  return d;
}

void SvgDrawing::reinit(SvgMap* owner) {
  option = 0;
  factor = 1.0f;
  index = -1;
  name.clear();
  layer = owner;
  clear();
}

void SvgDrawing::clear() {
  // The call must come before the lists are emptied, because the code announces that the elements
  // are about to go. It is also made for a new drawing, whose constructor runs clear on empty
  // lists.
  if (PluginTable* plugins = pluginsFor(layer))
    plugins->call(PLG_SvgMapDraw, layer ? layer->options : nullptr, layer, kForgetCode);
  for (auto& list : items) list.clear();
}

// An unknown kind gives null. The pointer leads to the drawing's own list, so changes made through
// it change the drawing.
std::vector<std::unique_ptr<SvgItem>>* SvgDrawing::list(int kind) {
  return kind >= 0 && kind < SVG_KINDS ? &items[kind] : nullptr;
}

int SvgDrawing::total() const {
  int n = 0;
  for (const auto& list : items) n += static_cast<int>(list.size());
  return n;
}

bool SvgDrawing::hasMap() const { return layer && layer->terrain; }

void SvgDrawing::add(std::unique_ptr<SvgItem> item) {
  // The kind is read before the item is moved from. An item whose kind has no list is not stored
  // and is freed on return.
  const int k = item->kind;
  if (k >= 0 && k < SVG_KINDS) items[k].push_back(std::move(item));
}

// --- reading an SVG file ------------------------------------------------------------------------

int SvgDrawing::readSvg(const char* path, const WCoord& origin) {
  // The elements are first collected in view box coordinates, with y turned upward, and only moved
  // to their place on the map after the whole file has been read. A path that is empty or cannot
  // be opened gives 0. A file without any drawable element still gives 1.
  if (!path || !*path) return 0;
  FILE* f = fileOpen(path, "r");
  if (!f) return 0;
  name = mapCut(pathGetBase(path), 80);
  folder = pathHasDir(path) ? pathGetDir(path) : "";
  float minX = 0, minY = 0, maxY = 0;
  // SVG counts y downward and the map counts it upward, so y is mirrored within the view box: for
  // "0 0 100 50", y = 10 becomes 40. The limits are captured by reference because they are only
  // known once the <svg> tag has been read, which therefore has to come before the elements.
  auto flipped = [&](double y) { return static_cast<float>((minY + maxY) - y); };
  int counter = 0;
  while (char* raw = xmlReadItem(f, 1, 1)) {
    // The item is copied at once so that the buffer, which belongs to this caller, can be freed
    // before any of the many ways out of the loop body.
    std::string item(raw);
    std::free(raw);
    if (item.find_first_not_of(" \t\r") == std::string::npos) continue;
    if (startsWith(item, "<!--")) {
      // An item that opens a comment without closing it holds only its beginning, so the rest is
      // skipped in the file itself. Otherwise tags inside the comment would be read as elements.
      if (item.find("-->") == std::string::npos && fileSkipUntil(f, "-->") != 1) {
        layerLog("SvgMap: File <%s> does not have --> ending comment!\n", path);
        // This ends the reading but not the import: what was collected so far is still placed and
        // kept.
        break;
      }
      continue;
    }
    counter++;
    if (startsWith(item, "<?xml") || startsWith(item, "<!")) continue;
    if (startsWith(item, "<svg")) {
      std::string box;
      // Without a view box there is nothing to mirror y in and no corner to place the drawing by,
      // so the import fails.
      if (!attr(item, "viewBox", &box)) {
        layerLog("XML: Cannot find viewBox tag\n");
        std::fclose(f);
        return 0;
      }
      minX = std::strtof(strGetNumber(1, box.c_str()), nullptr);
      minY = std::strtof(strGetNumber(2, box.c_str()), nullptr);
      const float w = std::strtof(strGetNumber(3, box.c_str()), nullptr);
      const float h = std::strtof(strGetNumber(4, box.c_str()), nullptr);
      maxY = minY + h;
      // The view box gives a corner and a size, so "10 20 100 50" yields the corners 10,20 and
      // 110,70. They stay flat coordinates until place moves them.
      minCorner = WCoord(minX, minY, 0, WC_XYZ);
      maxCorner = WCoord(minX + w, maxY, 0, WC_XYZ);
      continue;
    }
    if (startsWith(item, "</svg>")) break;
    const std::string word = firstWord(item);
    layerLog("SVG: processing %s (%d)...\n", word.c_str(), counter);
    std::unique_ptr<SvgItem> e(new SvgItem);
    std::string v;
    if (startsWith(item, "<path")) {
      attr(item, "d", &v);  // looked up, not used: paths are not drawn
    } else if (startsWith(item, "<polyline") || startsWith(item, "<polygon")) {
      const bool polygon = startsWith(item, "<polygon");
      if (!attr(item, "points", &v)) continue;
      e->points = pointsOf(v);
      // Leaving here frees the item. Shapes with exactly two points are kept for now and become
      // lines in fixPolys.
      if (e->points.size() < 2) continue;
      for (Coord2D& p : e->points) p.y = flipped(p.y);
      e->kind = polygon ? SVG_Polygon : SVG_Polyline;
      e->closed = polygon ? 1 : 0;
      e->strokeWidth = attrHundredths(item, "stroke-width", 100);
      e->opacity = attrHundredths(item, "stroke-opacity", 100);
      if (attr(item, "stroke", &v)) e->colour = colourOf(v);
      // Only a fill that begins with "rgb(" makes the shape filled. Other values, such as "none",
      // leave it as an outline.
      if (attr(item, "fill", &v) && v.compare(0, 4, "rgb(") == 0) {
        e->filled = 1;
        e->fillColour = colourOf(v);
      }
      e->fillOpacity = attrHundredths(item, "fill-opacity", 100);
      add(std::move(e));
    } else if (startsWith(item, "<line")) {
      e->kind = SVG_Line;
      e->x1 = static_cast<float>(attrNumber(item, "x1", 0));
      e->y1 = flipped(attrNumber(item, "y1", 0));
      e->x2 = static_cast<float>(attrNumber(item, "x2", 0));
      e->y2 = flipped(attrNumber(item, "y2", 0));
      e->strokeWidth = attrHundredths(item, "stroke-width", 100);
      e->opacity = attrHundredths(item, "stroke-opacity", 100);
      if (attr(item, "stroke", &v)) e->colour = colourOf(v);
      add(std::move(e));
    } else if (startsWith(item, "<text")) {
      e->kind = SVG_Text;
      e->strokeWidth = 100;
      e->x = static_cast<float>(attrNumber(item, "x", 0));
      e->y = flipped(attrNumber(item, "y", 0));
      if (attr(item, "font-family", &v)) e->fontFamily = v;
      if (attr(item, "font-size", &v)) e->fontSize = static_cast<uint8_t>(std::atoi(v.c_str()));
      if (attr(item, "fill", &v)) e->colour = colourOf(v);
      e->opacity = attrHundredths(item, "fill-opacity", 100);
      // The words of a text element are not part of the tag's item but follow it in the file. They
      // must be taken here, before the next xmlReadItem reads on from the same position.
      if (char* text = fileReadUntil(f, "</text>")) {
        e->text = text;
        std::free(text);
      }
      add(std::move(e));
    } else if (startsWith(item, "<image")) {
      e->kind = SVG_Image;
      e->strokeWidth = 100;
      e->x = static_cast<float>(attrNumber(item, "x", 0));
      e->y = flipped(attrNumber(item, "y", 0));
      e->width = shortField(attrNumber(item, "width", 0), "image width");
      e->height = shortField(attrNumber(item, "height", 0), "image height");
      if (attr(item, "xlink:href", &v)) e->href = v;
      add(std::move(e));
    } else if (startsWith(item, "</")) {
      // closing tags carry nothing
    } else {
      layerLog("SVG: Unknown tag <%s> line %d\n", word.c_str(), counter);
    }
  }
  std::fclose(f);
  // The order matters: place moves corners and elements together, crop then compares them in the
  // same coordinates, and project computes screen positions only for what is left.
  prune();
  fixPolys();
  place(origin);
  crop(minCorner, maxCorner);
  project();
  return 1;
}

// Removes elements that could not show anything. A polygon without a stroke survives if it is
// filled, and a rectangle or ellipse goes only when both its width and its height are 0.
void SvgDrawing::prune() {
  auto drop = [](std::vector<std::unique_ptr<SvgItem>>& list, auto useless) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const std::unique_ptr<SvgItem>& e) { return useless(*e); }),
               list.end());
  };
  drop(items[SVG_Text], [](const SvgItem& e) { return e.text.empty(); });
  drop(items[SVG_Line], [](const SvgItem& e) { return e.strokeWidth == 0 || e.opacity == 0; });
  drop(items[SVG_Image], [](const SvgItem& e) { return e.href.empty(); });
  drop(items[SVG_Polygon], [](const SvgItem& e) { return e.strokeWidth == 0 && !e.filled; });
  drop(items[SVG_Rect], [](const SvgItem& e) { return e.width == 0 && e.height == 0; });
  drop(items[SVG_Ellipse], [](const SvgItem& e) { return e.width == 0 && e.height == 0; });
  drop(items[SVG_Circle], [](const SvgItem& e) { return e.radius == 0; });
}

void SvgDrawing::fixPolys() {
  for (int k : {SVG_Polygon, SVG_Polyline}) {
    auto& list = items[k];
    // The index advances only when the element stays. After an erase the next element has moved
    // into the same position and would otherwise be passed over.
    for (size_t i = 0; i < list.size();) {
      SvgItem& e = *list[i];
      if (e.points.size() < 3) {
        std::unique_ptr<SvgItem> line(new SvgItem);
        line->kind = SVG_Line;
        line->strokeWidth = e.strokeWidth;
        line->opacity = e.opacity;
        line->colour = e.colour;
        if (!e.points.empty()) {
          line->x1 = e.points[0].x;
          line->y1 = e.points[0].y;
          // A single point gives a line whose two ends coincide, and a shape without points keeps
          // the ends of a new item.
          const Coord2D& b = e.points.size() > 1 ? e.points[1] : e.points[0];
          line->x2 = b.x;
          line->y2 = b.y;
        }
        // The line goes into a different list from the one being walked, so list and e stay valid.
        // All that is needed from e has been copied before the erase frees it.
        items[SVG_Line].push_back(std::move(line));
        list.erase(list.begin() + static_cast<long>(i));
        continue;
      }
      // A filled polygon with no fill opacity is shown at 50 hundredths. This also serves version
      // 11 layer files, which hold no opacity: read leaves 0 there, and loadPictures calls this
      // method after loading.
      if (k == SVG_Polygon && e.filled && e.fillOpacity == 0) e.fillOpacity = 50;
      i++;
    }
  }
}

// Every point becomes the placed minimum corner moved by its distances from the view box's
// minimum corner. The distances keep their sign, so that what lies outside the view box stays
// outside and the crop removes it.
void SvgDrawing::place(const WCoord& origin) {
  // An origin of type 99 leaves the drawing in its view box coordinates.
  if (origin.ctype == 99) return;
  // The untouched corner must be saved before the origin is added, since all distances are
  // measured from it.
  const WCoord flat = flatCopy(minCorner);
  // The view box's own offset is kept: with a minimum x of 10 and an origin x of 500000, the
  // placed corner is at 500010.
  minCorner.x += origin.x;
  minCorner.y += origin.y;
  if (origin.ctype == WC_UTM) {
    minCorner.zone = origin.zone;
    minCorner.letter = origin.letter;
  }
  minCorner.ctype = origin.ctype;
  const WCoord base = minCorner;
  auto placed = [&](float& x, float& y) {
    const WCoord p(x, y, 0, WC_XYZ);
    double dx = 0, dy = 0;
    flat.axisDistances(p, dx, dy);
    // The direction is restored by comparing with the corner: a point 5 to the left of it is given
    // dx = -5 and lands to the left of the placed corner.
    if (p.x < flat.x) dx = -dx;
    if (p.y < flat.y) dy = -dy;
    WCoord w = base.translated(dx, dy);
    // The elements hold bare floats without a coordinate type, so each result is made flat before
    // it is stored.
    w.convertTo(WC_XYZ);
    x = static_cast<float>(w.x);
    y = static_cast<float>(w.y);
  };
  for (auto& list : items)
    for (auto& e : list) {
      // The anchor is moved for all kinds, including those that do not use it. Lines carry two
      // ends of their own, and polygons and polylines their points.
      placed(e->x, e->y);
      if (e->kind == SVG_Line) {
        placed(e->x1, e->y1);
        placed(e->x2, e->y2);
      }
      for (Coord2D& p : e->points) placed(p.x, p.y);
    }
  double dx = 0, dy = 0;
  flat.axisDistances(maxCorner, dx, dy);
  maxCorner = base.translated(dx, dy);
  // Both corners end as flat coordinates like the elements, because updateBounds, moveTo and scale
  // work on x and y directly.
  minCorner.convertTo(WC_XYZ);
  maxCorner.convertTo(WC_XYZ);
}

void SvgDrawing::crop(const WCoord& lo, const WCoord& hi) {
  // A box without extent means that there is nothing to crop to. Going on would remove nearly
  // everything.
  if (coincide(lo, hi)) return;
  const WCoord a = flatCopy(lo), b = flatCopy(hi);
  // The box is narrowed to float like the elements, so that a point on the edge is compared at the
  // same precision.
  const float ax = static_cast<float>(a.x), ay = static_cast<float>(a.y);
  const float bx = static_cast<float>(b.x), by = static_cast<float>(b.y);
  auto in = [&](float x, float y) { return Coord2D{x, y}.isInBox(ax, ay, bx, by) != 0; };
  for (int k = 0; k < SVG_KINDS; k++) {
    auto& list = items[k];
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const std::unique_ptr<SvgItem>& e) {
                                // Elements are kept or removed whole, never clipped. A line stays
                                // as long as one end is inside the box.
                                if (k == SVG_Line) return !in(e->x1, e->y1) && !in(e->x2, e->y2);
                                if (k == SVG_Polygon || k == SVG_Polyline) {
                                  int inside = 0;
                                  // A polygon or polyline needs at least two points inside to
                                  // stay; each one inside adds 1 to the sum.
                                  for (const Coord2D& p : e->points) inside += in(p.x, p.y);
                                  return inside < 2;
                                }
                                return !in(e->x, e->y);
                              }),
               list.end());
  }
}

// --- projection, bounds, editing ------------------------------------------------------------

void SvgDrawing::project() {
  // Without a terrain there is no screen to project to, and the old screen positions stay.
  if (!hasMap()) return;
  const TerrainRep& t = *layer->terrain;
  // Hidden kinds are not computed and keep their earlier screen positions, so the layer must be
  // projected again after a kind is made visible.
  auto shown = [&](int k) { return layer->hiddenKinds[k] == 0; };
  auto anchor = [&](SvgItem& e) {
    const Coord2D s = t.toScreen2D(Coord2D{e.x, e.y});
    e.screenX = s.x;
    e.screenY = s.y;
  };
  if (shown(SVG_Text))
    for (auto& e : items[SVG_Text]) anchor(*e);
  if (shown(SVG_Line))
    for (auto& e : items[SVG_Line]) {
      const Coord2D a = t.toScreen2D(Coord2D{e->x1, e->y1});
      const Coord2D b = t.toScreen2D(Coord2D{e->x2, e->y2});
      e->screenX1 = a.x;
      e->screenY1 = a.y;
      e->screenX2 = b.x;
      e->screenY2 = b.y;
    }
  if (shown(SVG_Image))
    for (auto& e : items[SVG_Image]) anchor(*e);
  for (int k : {SVG_Polyline, SVG_Polygon}) {
    if (!shown(k)) continue;
    for (auto& e : items[k]) {
      // The two point lists are kept at the same length, as points may have been added or removed
      // since the last projection.
      e->screenPoints.resize(e->points.size());
      for (size_t i = 0; i < e->points.size(); i++) e->screenPoints[i] = t.toScreen2D(e->points[i]);
    }
  }
}

void SvgDrawing::updateBounds() {
  if (!hasMap()) return;
  minCorner.x = minCorner.y = kNoBound;
  maxCorner.x = maxCorner.y = -kNoBound;
  auto widen = [&](float x, float y) {
    // std::min takes two values of one type, and the corners hold doubles, so the float is
    // widened.
    minCorner.x = std::min(minCorner.x, static_cast<double>(x));
    minCorner.y = std::min(minCorner.y, static_cast<double>(y));
    maxCorner.x = std::max(maxCorner.x, static_cast<double>(x));
    maxCorner.y = std::max(maxCorner.y, static_cast<double>(y));
  };
  // Texts and pictures count with their anchor only; their extent on the map does not widen the
  // bounds.
  for (int k : {SVG_Text, SVG_Image})
    for (auto& e : items[k]) widen(e->x, e->y);
  for (auto& e : items[SVG_Line]) {
    widen(e->x1, e->y1);
    widen(e->x2, e->y2);
  }
  for (int k : {SVG_Polyline, SVG_Polygon})
    for (auto& e : items[k])
      for (const Coord2D& p : e->points) widen(p.x, p.y);
}

// The offsets are in flat map units. Bounds and screen positions both depend on the points, so
// they are renewed once all elements have moved.
void SvgDrawing::moveBy(float dx, float dy) {
  if (!hasMap()) return;
  for (int k : {SVG_Text, SVG_Image})
    for (auto& e : items[k]) {
      e->x += dx;
      e->y += dy;
    }
  for (auto& e : items[SVG_Line]) {
    e->x1 += dx;
    e->y1 += dy;
    e->x2 += dx;
    e->y2 += dy;
  }
  for (int k : {SVG_Polyline, SVG_Polygon})
    for (auto& e : items[k])
      for (Coord2D& p : e->points) {
        p.x += dx;
        p.y += dy;
      }
  updateBounds();
  project();
}

void SvgDrawing::moveTo(const WCoord& point) {
  const WCoord p = flatCopy(point);
  // The minimum corner is what lands on the point: from 100,200 to 150,180 the drawing moves by 50
  // and -20. The corners therefore have to be up to date.
  moveBy(static_cast<float>(p.x - minCorner.x), static_cast<float>(p.y - minCorner.y));
  updateBounds();
}

float SvgDrawing::width() const {
  const DbOptions* o = mapOptions();
  // With geodetic options the size is a distance computed by the coordinates themselves; otherwise
  // it is the plain difference.
  if (optGeodetic(o)) return static_cast<float>(minCorner.distanceX(maxCorner));
  return static_cast<float>(maxCorner.x - minCorner.x);
}

float SvgDrawing::height() const {
  const DbOptions* o = mapOptions();
  if (optGeodetic(o)) return static_cast<float>(minCorner.distanceY(maxCorner));
  return static_cast<float>(maxCorner.y - minCorner.y);
}

void SvgDrawing::scale(float sx, float sy) {
  if (coincide(minCorner, maxCorner)) return;
  const float w = width(), h = height();
  // The size is divided by below, so a drawing that is flat in either direction, such as one
  // horizontal line, is not scaled.
  if (w == 0.0f || h == 0.0f) return;
  // The arguments come in as the wanted size and become factors here: a width of 200 with 300
  // wanted gives 1.5.
  sx /= w;
  sy /= h;
  const float ox = static_cast<float>(minCorner.x), oy = static_cast<float>(minCorner.y);
  auto scaled = [&](float& x, float& y) {
    // The minimum corner stays fixed: with a factor of 1.5, a point 40 to the right of it moves to
    // 60.
    x = (x - ox) * sx + ox;
    y = (y - oy) * sy + oy;
  };
  for (auto& list : items)
    for (auto& e : list) {
      scaled(e->x, e->y);
      scaled(e->x1, e->y1);
      scaled(e->x2, e->y2);
      for (Coord2D& p : e->points) scaled(p.x, p.y);
      if (e->kind == SVG_Image || e->kind == SVG_Rect || e->kind == SVG_Ellipse) {
        // Sizes are whole numbers and are truncated, so repeated scaling can lose a little each
        // time.
        e->width = static_cast<int16_t>(e->width * sx);
        e->height = static_cast<int16_t>(e->height * sy);
      }
      // A circle has one radius and takes the mean of both factors: 1.5 and 0.5 leave a radius of
      // 10 as it is.
      if (e->kind == SVG_Circle) e->radius = static_cast<int16_t>(e->radius * (sx + sy) / 2);
    }
  updateBounds();
  project();
}

void SvgDrawing::scaleTo(const WCoord& point) {
  const WCoord p = flatCopy(point);
  // The point's offsets from the minimum corner are the wanted width and height, so that corner
  // stays where it is.
  scale(static_cast<float>(p.x - minCorner.x), static_cast<float>(p.y - minCorner.y));
}

void SvgDrawing::rotateView(const WCoord& centre, float angle) {
  if (!hasMap()) return;
  // Only screen positions are turned, not the map coordinates. A call to project replaces them, so
  // this belongs after it, and two calls in a row add up.
  const Coord3D c = layer->terrain->toScreen(centre.x, centre.y, centre.z);
  // The angle is in radians and negated: an angle of half pi takes a point 1 to the right of the
  // centre to 1 below it in y.
  const float ca = std::cos(-angle), sa = std::sin(-angle);
  auto turn = [&](float& x, float& y) {
    // Both differences are taken before x is overwritten, because the new y needs the old x too.
    const float dx = x - c.x, dy = y - c.y;
    x = c.x + ca * dx - sa * dy;
    y = c.y + ca * dy + sa * dx;
  };
  auto shown = [&](int k) { return layer->hiddenKinds[k] == 0; };
  for (int k : {SVG_Text, SVG_Image})
    if (shown(k))
      for (auto& e : items[k]) turn(e->screenX, e->screenY);
  if (shown(SVG_Line))
    for (auto& e : items[SVG_Line]) {
      turn(e->screenX1, e->screenY1);
      turn(e->screenX2, e->screenY2);
    }
  for (int k : {SVG_Polyline, SVG_Polygon})
    if (shown(k))
      for (auto& e : items[k])
        for (Coord2D& p : e->screenPoints) turn(p.x, p.y);
}

// Image references are looked up inside the drawing's folder only: an absolute reference or
// one that climbs out with ".." is marked missing.
void SvgDrawing::loadPictures() {
  if (layer) {
    for (auto& e : items[SVG_Image]) {
      bool known = false;
      // A picture is registered once per layer, however many elements or drawings refer to it.
      // Names are compared without regard to case.
      for (const auto& p : layer->pictures)
        if (p->name && strEqualNoCase(p->name, e->href.c_str())) known = true;
      if (known) continue;
      // A drawing without a folder uses the reference as it stands, which is then relative to the
      // working directory.
      const std::string file = folder.empty() ? e->href : std::string(pathJoin(folder.c_str(),
                                                                               e->href.c_str()));
      if (referenceStaysInside(e->href) && fileExists(file.c_str())) {
        std::unique_ptr<SymbolDef> s(new SymbolDef);
        s->setName(e->href.c_str());
        s->setPath(file.c_str());
        layer->pictures.push_back(std::move(s));
      } else {
        e->missing = 1;
      }
    }
  }
  // This runs even without a layer, as it does not concern pictures: it tidies the shapes read
  // from a layer file.
  fixPolys();
}

// --- the ".vgm" drawing record --------------------------------------------------------------

void SvgDrawing::write(FILE* f) const {
  mapWriteToken(f, name);
  mapWriteToken(f, folder);
  std::fprintf(f, "%d\t%f\n", option, factor);
  minCorner.write(f);
  maxCorner.write(f);
  // Elements of kind SVG_Path have no record and are not in kFileOrder. They are taken off the
  // count, or read would look for more elements than follow.
  std::fprintf(f, "%d\n", total() - static_cast<int>(items[SVG_Path].size()));
  for (int k : kFileOrder)
    for (const auto& e : items[k]) {
      // This header line is the same for each element; the kind in it tells read which lines come
      // next. A change here needs a new file version and a matching branch in read.
      std::fprintf(f, "%d\t%d\t%d\t%d\t%d\t%d\n", e->kind, e->flag, e->colour, e->strokeWidth,
                   e->opacity, e->missing);
      switch (e->kind) {
        case SVG_Polygon:
        case SVG_Polyline:
          std::fprintf(f, "%d\t%d\t%d\t%d\t%d\n", e->count(), e->fillColour, e->filled,
                       e->fillOpacity, e->closed);
          for (const Coord2D& p : e->points) std::fprintf(f, "%f\t%f\n", p.x, p.y);
          break;
        case SVG_Rect:
        case SVG_Ellipse:
          std::fprintf(f, "%f\t%f\n%d\t%d\n%d\t%d\t%d\n", e->x, e->y, e->width, e->height,
                       e->fillColour, e->filled, e->fillOpacity);
          break;
        case SVG_Circle:
          // A circle has its fill before its radius, unlike the rectangle, whose size comes before
          // the fill. The reader follows the same order.
          std::fprintf(f, "%f\t%f\n%d\t%d\t%d\n%d\n", e->x, e->y, e->fillColour, e->filled,
                       e->fillOpacity, e->radius);
          break;
        case SVG_Line:
          std::fprintf(f, "%f\t%f\n%f\t%f\n", e->x1, e->y1, e->x2, e->y2);
          break;
        case SVG_Image:
          std::fprintf(f, "%f\t%f\n%d\t%d\n", e->x, e->y, e->width, e->height);
          mapWriteToken(f, e->href);
          break;
        case SVG_Text:
          std::fprintf(f, "%f\t%f\n%d\n", e->x, e->y, e->fontSize);
          mapWriteToken(f, e->fontFamily);
          mapWriteToken(f, e->text);
          break;
        default:
          break;
      }
    }
}

int SvgDrawing::read(MapIn& in, int version) {
  if (version <= 10) return 1;  // such drawings read nothing and are dropped
  std::string text;
  if (!in.token("drawing name", &name) || !in.token("drawing folder", &folder) ||
      !in.line("drawing option", 2, "%d %f", &option, &factor) ||
      !in.coord("drawing minimum corner", &minCorner) ||
      !in.coord("drawing maximum corner", &maxCorner))
    return 0;
  name = mapCut(name, 80);
  folder = mapCut(folder, 256);
  int n = 0;
  // The count comes from the file, so it is checked before the loop relies on it.
  if (!in.line("element count", 1, "%d", &n) || !layerCountFits(in, "SVG element count", n)) return 0;
  // Version 11 records have no opacities and no font size. The variables for them then keep their
  // starting value of 0.
  const bool v11 = version == 11;
  for (int i = 0; i < n && in.ok(); i++) {
    std::unique_ptr<SvgItem> e(new SvgItem);
    int kind = 0, flag = 0, sw = 0, op = 0, missing = 0;
    if (v11 ? !in.line("element", 5, "%d %d %d %d %d", &kind, &flag, &e->colour, &sw, &missing)
            : !in.line("element", 6, "%d %d %d %d %d %d", &kind, &flag, &e->colour, &sw, &op,
                       &missing))
      return 0;
    // The values are read as int to suit the %d format and narrowed afterwards; scanning straight
    // into the smaller fields would write past them.
    e->kind = static_cast<uint8_t>(kind);
    e->flag = static_cast<uint8_t>(flag);
    e->strokeWidth = static_cast<int16_t>(sw);
    e->opacity = static_cast<int16_t>(op);
    e->missing = static_cast<uint8_t>(missing);
    // An element of another kind is dropped after its header line, and the next header is expected
    // right after it.
    if (kind < 0 || kind > 7) continue;
    int a = 0, b = 0, c = 0, d = 0, g = 0;
    switch (kind) {
      case SVG_Polygon:
      case SVG_Polyline: {
        if (v11 ? !in.line("poly", 4, "%d %d %d %d", &a, &b, &c, &g)
                : !in.line("poly", 5, "%d %d %d %d %d", &a, &b, &c, &d, &g))
          return 0;
        // The number of points must be accepted before resize allocates memory for it.
        if (!layerCountFits(in, "SVG point count", a)) return 0;
        e->fillColour = b;
        e->filled = static_cast<uint8_t>(c);
        e->fillOpacity = static_cast<int16_t>(d);
        e->closed = static_cast<uint8_t>(g);
        e->points.resize(static_cast<size_t>(a));
        for (Coord2D& p : e->points)
          if (!in.line("point", 2, "%f %f", &p.x, &p.y)) return 0;
        break;
      }
      case SVG_Rect:
      case SVG_Ellipse:
      case SVG_Circle: {
        if (!in.line("anchor", 2, "%f %f", &e->x, &e->y)) return 0;
        if (kind != SVG_Circle) {
          if (!in.line("size", 2, "%d %d", &a, &b)) return 0;
          e->width = static_cast<int16_t>(a);
          e->height = static_cast<int16_t>(b);
        }
        // The scratch variables change their meaning here: c is the colour and g the filled flag,
        // while for polygons b is the colour, c the flag and g tells whether the shape is closed.
        if (v11 ? !in.line("fill", 2, "%d %d", &c, &g)
                : !in.line("fill", 3, "%d %d %d", &c, &g, &d))
          return 0;
        e->fillColour = c;
        e->filled = static_cast<uint8_t>(g);
        e->fillOpacity = static_cast<int16_t>(d);
        if (kind == SVG_Circle) {
          if (!in.line("radius", 1, "%d", &a)) return 0;
          e->radius = static_cast<int16_t>(a);
        }
        break;
      }
      case SVG_Line:
        if (!in.line("line start", 2, "%f %f", &e->x1, &e->y1) ||
            !in.line("line end", 2, "%f %f", &e->x2, &e->y2))
          return 0;
        break;
      case SVG_Image:
        if (!in.line("anchor", 2, "%f %f", &e->x, &e->y) || !in.line("size", 2, "%d %d", &a, &b) ||
            !in.token("picture", &e->href))
          return 0;
        e->width = static_cast<int16_t>(a);
        e->height = static_cast<int16_t>(b);
        break;
      case SVG_Text:
        if (!in.line("anchor", 2, "%f %f", &e->x, &e->y)) return 0;
        if (!v11) {
          if (!in.line("font size", 1, "%d", &a)) return 0;
          e->fontSize = static_cast<uint8_t>(a);
        } else {
          e->fontSize = 0;
        }
        if (!in.token("font", &e->fontFamily) || !in.token("text", &e->text)) return 0;
        break;
    }
    add(std::move(e));
  }
  // The loop also ends when the reader has failed, so reaching this line is not yet a success.
  return in.ok();
}

// --- the layer -------------------------------------------------------------------------------

SvgMap::SvgMap() : MapLayer(MLK_Svg, "SvgMap", "SvgMap", "SVG") {}

// The drawings must go while the layer is still whole, because their clear hands the layer and its
// options to the plug-ins.
SvgMap::~SvgMap() { reset(); }

SvgMap::SvgMap(const SvgMap& other) : MapLayer(other) { copyContentsFrom(other); }

SvgMap& SvgMap::operator=(const SvgMap& other) {
  // Copying a layer onto itself would lose everything, as copyContentsFrom empties its own lists
  // first.
  if (this == &other) return *this;
  MapLayer::operator=(other);
  copyContentsFrom(other);
  return *this;
}

void SvgMap::copyContentsFrom(const SvgMap& other) {
  drawings.clear();
  pictureTextures.clear();  // a copy makes its own
  pictures.clear();
  path = other.path;
  std::memcpy(hiddenKinds, other.hiddenKinds, sizeof hiddenKinds);
  layerFactor = other.layerFactor;
  setting1 = other.setting1;
  setting2 = other.setting2;
  setting3 = other.setting3;
  boundsMin = other.boundsMin;
  boundsMax = other.boundsMax;
  screenMin = other.screenMin;
  screenMax = other.screenMax;
  // Each drawing is copied with this layer as its owner; a plain copy of the pointer would leave
  // it tied to the other layer.
  for (const auto& d : other.drawings) drawings.push_back(d->copyFor(this));
  for (const auto& p : other.pictures) {
    std::unique_ptr<SymbolDef> s(new SymbolDef);
    // The picture is set up anew from its name and path only.
    s->setName(p->name);
    s->setPath(p->path);
    pictures.push_back(std::move(s));
  }
}

void SvgMap::copyTo(MapLayer* other) const {
  if (!other || other == this) return;
  // The cast is unchecked, so the caller must pass a layer that really is an SvgMap.
  SvgMap* o = static_cast<SvgMap*>(other);
  copyGenericTo(o);
  o->copyContentsFrom(*this);
  // The copy is not attached to a terrain. Until it is, its drawings ignore project, moveBy and
  // updateBounds.
  o->terrain = nullptr;
}

void SvgMap::reset() {
  // The drawings go first, while the rest of the layer is still as they know it. The three
  // settings and the layer factor are not reset.
  drawings.clear();
  boundsMin = WCoord();
  boundsMax = WCoord();
  path.clear();
  std::memset(hiddenKinds, 0, sizeof hiddenKinds);
  pictureTextures.clear();
  pictures.clear();
}

int SvgMap::load(const char* fileName) {
  if (!fileName || !*fileName) return 0;
  const std::string given = fileName;  // may be this layer's own path, which reading resets
  const char* file = given.c_str();
  FILE* f = fileOpen(file, "r");
  const char* data = getCorvaneData();
  // The file is tried as given, then by its bare name in the "tile" folder of the data directory,
  // and last in the working directory.
  if (!f && data && *data)
    f = fileOpen((std::string(data) + "/tile/" + pathGetName(file)).c_str(), "r");
  if (!f) f = fileOpen((std::string("./") + pathGetName(file)).c_str(), "r");
  if (!f) return 0;
  const int ok = read(f);
  std::fclose(f);
  // A failed read leaves the layer as it was, since read replaces the contents only at the end.
  if (!ok) return 0;
  for (auto& d : drawings) d->loadPictures();
  updateBounds();
  // The path stored in the file may be from another place, so the name given by the caller
  // replaces it.
  path = mapCut(file, 256);
  return 1;
}

int SvgMap::save(const char* file) {
  updateBounds();
  if (!file || !*file) return 0;
  std::string name = file;
  if (name.find(".vgm") == std::string::npos) name += ".vgm";
  FILE* f = wholeFileCreate(name.c_str());
  if (!f) return 0;
  write(f);
  // A file left short (a full disk) holds less than the layer: it is no saved layer.
  const bool written = std::ferror(f) == 0;
  // wholeFileFinish is called after a failed write too and is told of it, so it can deal with the
  // file in both cases.
  if (!wholeFileFinish(f, written)) {
    layerLog("SvgMap: %s could not be written whole\n", name.c_str());
    return 0;
  }
  return 1;
}

void SvgMap::write(FILE* f) const {
  // The version goes first because the reader chooses the layout of all later lines by it.
  std::fprintf(f, "%d\n", VGM_VERSION);
  std::fprintf(f, "%d\t%d\t%d\n", setting1, setting2, setting3);
  mapWriteToken(f, path);
  boundsMin.write(f);
  boundsMax.write(f);
  std::fprintf(f, "%d\n", static_cast<int>(drawings.size()));
  for (const auto& d : drawings) d->write(f);
}

int SvgMap::read(FILE* f) {
  MapIn in(f, "SVG layer file");
  int version = 0, s1 = 0, s2 = 0, s3 = 0, n = 0;
  std::string ignored, file;
  WCoord lo, hi;
  // The calls are chained in the order of the lines in the file and stop at the first that fails.
  // The extra name line exists only before version 13.
  if (!in.line("version", 1, "%d", &version) ||
      !in.line("layer settings", 3, "%d %d %d", &s1, &s2, &s3) ||
      (version < 13 && !in.token("old name", &ignored)) || !in.token("path", &file) ||
      !in.coord("minimum bound", &lo) || !in.coord("maximum bound", &hi) ||
      !in.line("drawing count", 1, "%d", &n) || !layerCountFits(in, "SVG drawing count", n))
    return 0;
  // The drawings are gathered apart from the layer, so a file that breaks off in the middle
  // changes nothing.
  std::vector<std::unique_ptr<SvgDrawing>> read;
  for (int i = 0; i < n; i++) {
    std::unique_ptr<SvgDrawing> d(new SvgDrawing(this));
    if (!d->read(in, version)) return 0;
    // Drawings without elements are not kept, which is also how those of versions up to 10
    // disappear.
    if (d->total() > 0) read.push_back(std::move(d));
  }
  // This must come before the assignments, as it clears path, bounds and drawings. It also makes
  // all element kinds visible again.
  reset();
  setting1 = s1;
  setting2 = s2;
  setting3 = s3;
  path = mapCut(file, 256);
  boundsMin = lo;
  boundsMax = hi;
  drawings = std::move(read);
  return 1;
}

void SvgMap::project(float scale, int mode) {
  (void)scale;
  (void)mode;
  for (auto& d : drawings) d->project();
  if (!terrain) return;
  // The screen bounds are the projections of the two opposite corners.
  screenMin = Coord2D{terrain->toScreenX(boundsMin.x), terrain->toScreenY(boundsMin.y)};
  screenMax = Coord2D{terrain->toScreenX(boundsMax.x), terrain->toScreenY(boundsMax.y)};
}

void SvgMap::reloadPictures() {
  for (auto& d : drawings) d->loadPictures();
  updateBounds();
}

void SvgMap::updateBounds() {
  // The engine takes the maps' bounds as they stand.
  if (!kernelIsEngine())
    for (auto& d : drawings) d->updateBounds();
  // Without drawings the old bounds stay in place; contentBounds reports 0 then, so they are not
  // used as a content box.
  if (drawings.empty()) return;
  // Starting from the first drawing also takes over its coordinate type. The others are compared
  // by x and y alone, so their corners must be of the same type.
  boundsMin = drawings[0]->minCorner;
  boundsMax = drawings[0]->maxCorner;
  for (size_t i = 1; i < drawings.size(); i++) {
    boundsMin.x = std::min(boundsMin.x, drawings[i]->minCorner.x);
    boundsMin.y = std::min(boundsMin.y, drawings[i]->minCorner.y);
    boundsMax.x = std::max(boundsMax.x, drawings[i]->maxCorner.x);
    boundsMax.y = std::max(boundsMax.y, drawings[i]->maxCorner.y);
  }
}

int SvgMap::contentBounds(WCoord* lo, WCoord* hi) const {
  if (drawings.empty()) return 0;
  *lo = boundsMin;
  *hi = boundsMax;
  return 1;
}

int SvgMap::importSvg(const char* file, const WCoord& origin) {
  std::unique_ptr<SvgDrawing> d(new SvgDrawing(this));
  // A drawing that could not be read is freed here and the layer stays as it was.
  if (!d->readSvg(file, origin)) return 0;
  drawings.push_back(std::move(d));
  updateBounds();
  return 1;
}

void SvgMap::removeDrawing(SvgDrawing* drawing) {
  for (size_t i = 0; i < drawings.size(); i++)
    if (drawings[i].get() == drawing) {
      // This frees the drawing, so the caller's pointer is invalid afterwards. A pointer that is
      // not in the list removes nothing.
      drawings.erase(drawings.begin() + static_cast<long>(i));
      break;
    }
  updateBounds();
}

void SvgMap::moveTo(const WCoord& point) {
  const WCoord p = flatCopy(point);
  // One offset is computed for all drawings, so they keep their positions relative to each other.
  const float dx = static_cast<float>(p.x - boundsMin.x), dy = static_cast<float>(p.y - boundsMin.y);
  for (auto& d : drawings) d->moveBy(dx, dy);
}

void SvgMap::crop(const WCoord& lo, const WCoord& hi) {
  for (auto& d : drawings) d->crop(lo, hi);
}

// --- the layer's section of the map-area body -----------------------------------------------

void SvgMap::writeSection(FILE* f) const {
  writeNames(f);
  std::fprintf(f, "%d\t%d\n", hidden, kindCode);
  char flags[SVG_KINDS + 1];
  // One digit per kind: hidden is written as "1", visible as "0". readSection subtracts the same
  // base.
  for (int i = 0; i < SVG_KINDS; i++) flags[i] = static_cast<char>('0' + hiddenKinds[i]);
  flags[SVG_KINDS] = 0;
  mapWriteToken(f, flags);
}

int SvgMap::readSection(MapIn& in, int v) {
  std::string file;
  if (!readNames(in, &file)) return 0;
  setPath(file.c_str());
  if (!in.line("SVG flags", 2, "%d %d", &hidden, &kindCode)) return 0;
  // Only these versions hold the flags token. Asking for it in another one would consume the line
  // that belongs to whatever follows.
  if ((v >= 479 && v <= 499) || v >= 503) {
    std::string flags;
    if (!in.token("SVG element flags", &flags)) return 0;
    // Before version 505 the flags were counted from 'a': "ba" means 1 for the first kind and 0
    // for the second, as "10" does now.
    const char base = v >= 505 ? '0' : 'a';
    // A string shorter than the number of kinds leaves the remaining ones visible.
    for (size_t i = 0; i < SVG_KINDS; i++)
      hiddenKinds[i] = i < flags.size() ? static_cast<uint8_t>(flags[i] - base) : 0;
  }
  return 1;
}
