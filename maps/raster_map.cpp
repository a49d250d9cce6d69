// The picture layer's pictures: placing picture files, bounds, projection, culling, nesting
// levels, picking, copies west of the date line and the ".map" file (see map_layers.h).
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/folders.h"
#include "core/kernel_flavour.h"
#include "core/paths.h"
#include "draw/opengl_lib.h"
#include "maps/map_layers.h"
#include "maps/map_engine.h"
#include "maps/map_text.h"
#include "maps/terrain_rep.h"
#include "core/whole_file.h"

namespace {

std::string blanksToUnderscores(std::string s) {
  std::replace(s.begin(), s.end(), ' ', '_');
  return s;
}

// Only the last extension goes, so "a.b.bmp" gives "a.b"; a name without a dot comes back whole.
std::string baseNameOf(const std::string& path) {
  std::string n = pathGetName(path.c_str());
  const size_t dot = n.rfind('.');
  return dot == std::string::npos ? n : n.substr(0, dot);
}

// A corner strictly inside the box, or one of the two other box corners strictly inside.
bool inView(const MapPictureRecord& p, const WCoord& lo, const WCoord& hi) {
  const auto in = [&](double x, double y) { return lo.x < x && x < hi.x && lo.y < y && y < hi.y; };
  const WCoord& a = p.corner[0];
  const WCoord& b = p.corner[2];
  return in(a.x, a.y) || in(b.x, b.y) || in(a.x, b.y) || in(b.x, a.y);
}

// The screen quadrilateral (corners 0 to 3) holds the point (crossing rule).
bool quadHolds(const Coord3D s[4], float x, float y) {
  // Each edge crossed to the right of the point flips the answer. On the square (0,0), (0,10),
  // (10,10), (10,0) the point (5,5) has one such crossing, the edge at x 10, and is inside. A
  // level edge fails the first test, so the division never meets equal y values.
  bool inside = false;
  for (int i = 0, j = 3; i < 4; j = i++) {
    if ((s[i].y > y) != (s[j].y > y) &&
        x < (s[j].x - s[i].x) * (y - s[i].y) / (s[j].y - s[i].y) + s[i].x)
      inside = !inside;
  }
  return inside;
}

// Length from corner 0 to corner 2, fraction dropped: 300 across and 400 up gives 500. The cap at
// 32767 comes before the cast because a larger value would not fit the 16-bit result.
int16_t screenDiagonal(const MapPictureRecord& p) {
  const double d = std::hypot(double(p.screen[2].x) - p.screen[0].x, double(p.screen[2].y) - p.screen[0].y);
  return static_cast<int16_t>(std::min(32767.0, d));
}

}  // namespace

WCoord MapPictureRecord::centre() const {
  return WCoord((corner[3].x + corner[0].x) / 2, (corner[1].y + corner[0].y) / 2,
                (corner[0].z + corner[1].z + corner[2].z + corner[3].z) / 4, corner[0].ctype);
}

bool MapPictureRecord::hits(float x, float y) const {
  // Tests the upright box spanned by corners 0 and 2, edges included. Sorting the two ends lets it
  // work whichever way the screen axes run.
  const float x0 = std::min(screen[0].x, screen[2].x), x1 = std::max(screen[0].x, screen[2].x);
  const float y0 = std::min(screen[0].y, screen[2].y), y1 = std::max(screen[0].y, screen[2].y);
  return x0 <= x && x <= x1 && y0 <= y && y <= y1;
}

void RasterMap::loadTexture(MapPictureRecord* p) {
  // Called for every visible picture at each frame, so it must return early once a texture exists
  // or a load has failed. A later call can still succeed when only the drawing context was absent.
  if (!options || !p || p->texture || p->texture.failed() || p->file.empty()) return;
  int w = 0, h = 0;
  p->texture.take(options->getTexture(p->file.c_str(), &w, &h));
  texturesPending = 0;
  if (!p->texture) {
    mapTextureMissing(p->file.c_str());
    return;
  }
  // The size is known only from a successful load, and addPicture lays out the corners from it.
  p->width = w;
  p->height = h;
}

MapPictureRecord* RasterMap::addPicture(const char* file, const WCoord& corner) {
  if (!file || !*file || pathCheckExt(file, "map")) return nullptr;
  std::string found = file;
  if (!fileExists(found.c_str())) found = std::string("./") + pathGetName(file);
  // The name is the key for duplicates: "my map.bmp" becomes "my_map", and a second picture of
  // that name is refused even from another folder.
  const std::string pictureName =
      fileExists(found.c_str()) ? blanksToUnderscores(baseNameOf(found)) : std::string("???");
  for (const MapPictureRecord& p : pictures)
    if (p.name == pictureName) return nullptr;
  if (pictureName == "???") {
    mapTextureMissing(file);
    return nullptr;
  }
  MapPictureRecord p;
  p.name = pictureName;
  p.file = found;
  p.label = p.name;
  p.factor = pictureFactor;
  // Must come before the corners are set, since it fills in width and height.
  loadTexture(&p);
  const double x = corner.x, y = corner.y;
  // One pixel covers one map unit: a picture 256 wide placed at x 1000 ends at x 1256. Corners run
  // from the lower left up, across and down, the order the texture coordinates in rasterDraw rely
  // on.
  p.corner[0] = WCoord(x, y, 0);
  p.corner[1] = WCoord(x, y + p.height, 0);
  p.corner[2] = WCoord(x + p.width, y + p.height, 0);
  p.corner[3] = WCoord(x + p.width, y, 0);
  // Moved, not copied, because a copied texture holder starts empty and the picture would have to
  // load again.
  pictures.push_back(std::move(p));
  updateBounds();
  // The pointer goes into the vector, so it holds only until pictures are added, removed or
  // sorted.
  return &pictures.back();
}

void RasterMap::updateBounds() {
  if (pictures.empty()) return;
  // Starts from the first picture rounded down, then widens over all of them. With x from 10.4 to
  // 20.7 the lower bound stays 10, while the upper one starts at 20 and is raised to 20.7.
  minBound = WCoord(std::floor(pictures[0].corner[0].x), std::floor(pictures[0].corner[0].y), 0);
  maxBound = WCoord(std::floor(pictures[0].corner[2].x), std::floor(pictures[0].corner[2].y), 0);
  for (const MapPictureRecord& p : pictures) {
    minBound.x = std::min({minBound.x, p.corner[0].x, p.corner[1].x});
    minBound.y = std::min({minBound.y, p.corner[0].y, p.corner[1].y});
    maxBound.x = std::max({maxBound.x, p.corner[2].x, p.corner[3].x});
    maxBound.y = std::max({maxBound.y, p.corner[2].y, p.corner[3].y});
  }
  items = static_cast<int32_t>(pictures.size());
}

void RasterMap::project(float scale, int mode) {
  (void)scale;
  (void)mode;
  if (!terrain) return;
  for (MapPictureRecord& p : pictures) {
    for (int i = 0; i < 4; i++) {
      const Coord3D s = terrain->toScreen(p.corner[i].x, p.corner[i].y, 0);
      p.screen[i] = Coord3D{s.x, s.y, 0};
    }
    p.diagonal = screenDiagonal(p);
    // A negative minDiagonal turns culling by size off. The flag is rewritten for every picture
    // here, so cullToBox has to run after this to have an effect.
    p.culled = minDiagonal >= 0 && p.diagonal < minDiagonal ? 1 : 0;
  }
  const Coord3D a = terrain->toScreen(minBound.x, minBound.y, 0);
  const Coord3D b = terrain->toScreen(maxBound.x, maxBound.y, 0);
  screenMin = Coord2D{a.x, a.y};
  screenMax = Coord2D{b.x, b.y};
  updateMaxLevel();
}

void RasterMap::cullToBox(const WCoord& lo, const WCoord& hi) {
  // Only adds culling and never clears it; a picture already culled for its size stays so.
  for (MapPictureRecord& p : pictures)
    if (!p.hidden && !inView(p, lo, hi)) p.culled = 1;
  updateMaxLevel();
}

void RasterMap::markSmall() {
  // Replaces every earlier culling result, that of cullToBox included, using the diagonals last
  // computed.
  for (MapPictureRecord& p : pictures) p.culled = p.diagonal < 70 ? 1 : 0;
  updateMaxLevel();
}

int RasterMap::keepInBox(const WCoord& lo, const WCoord& hi) {
  const size_t before = pictures.size();
  pictures.erase(std::remove_if(pictures.begin(), pictures.end(),
                                [&](const MapPictureRecord& p) {
                                  return p.hidden || !inView(p, lo, hi);
                                }),
                 pictures.end());
  updateBounds();
  return static_cast<int>(before - pictures.size());
}

void RasterMap::moveTo(const WCoord& position) {
  WCoord to = position;
  to.convertTo(minBound.ctype);
  // The shift is measured from the layer's lower bound, which is rounded down. With a bound of 10
  // and a picture at 10.4, moving to 100 puts the picture at 100.4.
  const WCoord offset(to.x - minBound.x, to.y - minBound.y, to.z - minBound.z, minBound.ctype);
  for (MapPictureRecord& p : pictures) {
    WCoord d(offset);
    d.convertTo(p.corner[0].ctype);
    for (WCoord& c : p.corner) {
      c.x += d.x;
      c.y += d.y;
      c.z += d.z;
    }
  }
  updateBounds();
}

void RasterMap::drawOutline(OpenGlLib* context, const MapPictureRecord& p) {
  if (!context) return;
  context->drawQuad3D(&p.screen[0], &p.screen[1], &p.screen[2], &p.screen[3]);
}

int RasterMap::drawOutlines(OpenGlLib* context) {
  if (!context) return 0;
  // Kept because loadTexture does nothing without a drawing context.
  options = context;
  int drawn = 0;
  for (const MapPictureRecord& p : pictures) {
    // A selected picture keeps its outline even when hidden.
    if (p.hidden && !p.selected) continue;
    const uint32_t c =
        static_cast<uint32_t>(p.selected ? context->selectionColour : context->outlineColour);
    // The packed colour holds red in its lowest byte, then green, then blue, so 0x0000ff is pure
    // red.
    context->setColor((c & 0xff) / 255.0f, ((c >> 8) & 0xff) / 255.0f, ((c >> 16) & 0xff) / 255.0f);
    drawOutline(context, p);
    drawn++;
  }
  return drawn;
}

// The result is one shared list of pointers into pictures: the next call overwrites it, and
// adding, removing or sorting pictures leaves its pointers stale.
const std::vector<MapPictureRecord*>& RasterMap::picturesOfLevel(int level) {
  levelList_.clear();
  for (MapPictureRecord& p : pictures)
    if (p.level == level) levelList_.push_back(&p);
  return levelList_;
}

void RasterMap::updateMaxLevel() {
  // The engine counts hidden pictures too.
  const bool all = kernelIsEngine() != 0;
  // Outside the engine flavour culled pictures do not count, so callers set the culling flags
  // before calling this.
  maxLevel = 0;
  for (const MapPictureRecord& p : pictures)
    if (all || !p.culled) maxLevel = std::max(maxLevel, p.level);
}

void RasterMap::sortBySize() {
  for (MapPictureRecord& p : pictures)
    p.diagonal = screenDiagonal(p);
  // Largest first, with equal sizes keeping their order. assignLevels depends on this to look for
  // an enclosing picture among the earlier ones only.
  std::stable_sort(pictures.begin(), pictures.end(),
                   [](const MapPictureRecord& a, const MapPictureRecord& b) { return a.diagonal > b.diagonal; });
}

// Needs the screen corners from an earlier project call. A picture whose centre lies in an
// earlier, larger one takes the running level, which rises only when the diagonal falls more than
// 10 below the last step. Nested diagonals 500, 300, 295 and 200 get levels 0, 1, 1 and 2. Without
// terrain every level is 0.
int RasterMap::assignLevels() {
  sortBySize();
  int ref = pictures.empty() ? 0 : pictures[0].diagonal;
  int count = 0;
  for (size_t i = 0; i < pictures.size(); i++) {
    MapPictureRecord& p = pictures[i];
    p.level = 0;
    if (!terrain) continue;
    const WCoord c = p.centre();
    const Coord3D s = terrain->toScreen(c.x, c.y, c.z);
    for (size_t j = 0; j < i; j++) {
      if (!quadHolds(pictures[j].screen, s.x, s.y)) continue;
      if (p.diagonal < ref - 10) {
        count++;
        ref = p.diagonal;
      }
      p.level = static_cast<int16_t>(count);
      break;
    }
  }
  return count;
}

int RasterMap::pickAt(float x, float y) {
  // The old selection is dropped even when picking is off, and at most one picture is selected
  // afterwards: the first hit in list order.
  for (MapPictureRecord& p : pictures) p.selected = 0;
  if (!picking) return 0;
  for (MapPictureRecord& p : pictures)
    if (!p.hidden && p.hits(x, y)) {
      p.selected = 1;
      return 1;
    }
  return 0;
}

void RasterMap::duplicateWest() {
  const size_t n = pictures.size();  // clones lie east of 0 and get no clone themselves
  // Goes by index because push_back may move the vector's storage.
  for (size_t i = 0; i < n; i++) {
    if (pictures[i].corner[0].x >= 0 && pictures[i].corner[2].x >= 0) continue;
    MapPictureRecord c = pictures[i];  // without the texture: the clone loads its own
    for (WCoord& k : c.corner) k.x += WC_MAP_CIRCUMFERENCE;
    pictures.push_back(std::move(c));
  }
  items = static_cast<int32_t>(pictures.size());
}

void RasterMap::setPictureFactor(float value) {
  pictureFactor = value;
  for (MapPictureRecord& p : pictures) p.factor = value;
}

int RasterMap::loadFile(const char* file) {
  if (!file || !*file) return 0;
  const std::vector<std::string> tries = layerFileTries(file, "Map");
  for (const std::string& p : tries) {
    FILE* f = std::fopen(p.c_str(), "r");
    if (!f) continue;
    // Settings an older record does not carry keep the layer's values.
    RasterMap scratch;
    scratch.displayOption = displayOption;
    scratch.option2 = option2;
    scratch.pictureFactor = pictureFactor;
    MapIn in(f, p.c_str());
    const int ok = scratch.readRecord(in);
    std::fclose(f);
    if (!ok) return 0;  // the layer stays as it was
    name = scratch.name;
    minDiagonal = scratch.minDiagonal;
    picking = scratch.picking;
    option2 = scratch.option2;
    displayOption = scratch.displayOption;
    kindCode = scratch.kindCode;
    pictureFactor = scratch.pictureFactor;
    minBound = scratch.minBound;
    maxBound = scratch.maxBound;
    pictures = scratch.pictures;
    for (MapPictureRecord& pic : pictures)
      for (WCoord& c : pic.corner) c.z = -100.0;
    updateBounds();
    // Gives every picture the layer's factor, replacing whatever factors came with the records.
    setPictureFactor(pictureFactor);
    project(1.0f, 1116);
    return 1;
  }
  return 0;
}

int RasterMap::saveFile(const char* file) const {
  if (!file || !*file) return 0;
  std::string p = file;
  if (p.find(".map") == std::string::npos) p += ".map";
  FILE* f = wholeFileCreateAsGiven(p.c_str());
  if (!f) return 0;
  writeRecord(f);
  return wholeFileCommit(f);
}

int RasterMap::load(const char* file) {
  if (!file || !*file) return 0;
  if (pathCheckExt(file, "map")) {
    if (!loadFile(file)) return 0;
    path = mapCut(file, 256);
    return 1;
  }
  clear();
  if (terrain) {
    minBound = terrain->minBound;
    maxBound = terrain->maxBound;
    project(1.0f, 1116);
  }
  // With terrain the picture's lower left corner goes to the terrain's lower bound.
  if (!addPicture(file, terrain ? terrain->minBound : WCoord())) return 0;
  path = mapCut(file, 256);
  // Projected again because the new picture's corners did not exist at the earlier call.
  project(1.0f, 1116);
  return 1;
}
