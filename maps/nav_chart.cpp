// The navigation chart layer and its ".nav" file (see nav_chart.h).
#include "maps/nav_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>

#include "core/folders.h"
#include "core/headings.h"
#include "core/log_file.h"
#include "core/paths.h"
#include "core/text_io.h"
#include "maps/map_lod.h"
#include "maps/map_text.h"
#include "maps/terrain_rep.h"
#include "core/whole_file.h"

namespace {

// Loads, saves, places and queries sea charts. load reads the cells through MapIn, swaps them in,
// and runs afterLoad on each one, which derives bounds, class links, screen points and sounding
// bins from the raw points. Picking uses the screen points and altitude uses the bins, so both
// depend on that step; setMapArea and onZoom renew the screen points when the view changes. For
// bounds, drawing, picking and altitude the layer loops over its cells and skips those whose
// hidden value is not 0. The section methods carry only the layer's names and settings, not its
// charts.
constexpr double kBoundStart = 999999999.0;

// A position that cannot be told counts as nothing left, so countFits then refuses every count
// above 0.
long bytesLeft(FILE* f, long fileSize) {
  const long at = std::ftell(f);
  return at < 0 ? 0 : fileSize - at;
}

// A count read from the file: refused (with a log line) when it is negative or when count
// items of at least minBytes each do not fit in what is left of the file.
int countFits(MapIn& in, FILE* f, long fileSize, int count, int minBytes, const char* what) {
  // The product is formed in 64 bits because a large count times minBytes can overflow an int. For
  // example, 1000 classes at 16 bytes need 16000 bytes left in the file.
  if (count >= 0 &&
      static_cast<long long>(count) * minBytes <= static_cast<long long>(bytesLeft(f, fileSize)))
    return 1;
  if (logFile)
    std::fprintf(logFile, "chart file: %d %s do not fit in the %ld bytes left\n", count, what,
                 bytesLeft(f, fileSize));
  return in.fail(what);
}

WCoord flatOf(float lat, float lon) {
  WCoord c(lat, lon, 0.0, WC_LLA);
  c.convertLLAtoXYZ();
  return c;
}

}  // namespace

// --- one chart ------------------------------------------------------------------------------

NavChartCell::NavChartCell(int idx)
    : minCorner(0, 0, 0, WC_LLA), maxCorner(0, 0, 0, WC_LLA), index(idx) {}

// Empties the content only; flags, name and corners keep their values.
void NavChartCell::clear() {
  classes.clear();
  features.clear();
  for (auto& row : soundingBins)
    for (auto& bin : row) bin.clear();
}

// Reads the record in the order write puts it out, with the header and the points depending on
// version. Each count passes countFits before it drives a loop or sizes a vector, so a damaged
// count cannot cause a huge allocation. Classes and features are appended, so the cell must start
// out empty.
int NavChartCell::read(MapIn& in, int version, long fileSize) {
  FILE* f = in.file();
  // Files up to version 113 have no dashed value; the member then keeps what it had, 1 in a new
  // cell.
  if (version > 113) {
    if (!in.line("chart header", 7, "%d %d %d %d %d %d %d", &hidden, &word2, &word3, &outline,
                 &dashed, &word6, &word7))
      return 0;
  } else if (!in.line("chart header", 6, "%d %d %d %d %d %d", &hidden, &word2, &word3, &outline,
                      &word6, &word7)) {
    return 0;
  }
  double b[4];
  if (!in.line("chart bounds", 4, "%lf %lf %lf %lf", &b[0], &b[1], &b[2], &b[3])) return 0;
  minCorner = WCoord(b[0], b[1], 0, WC_LLA);
  maxCorner = WCoord(b[2], b[3], 0, WC_LLA);
  std::string text;
  if (!in.token("chart name", &text)) return 0;
  name = mapCut(text, 80);
  int n = 0;
  // A class takes at least 16 bytes: its eight numbers need one digit and one separator each,
  // before the two tokens.
  if (!in.line("class count", 1, "%d", &n) || !countFits(in, f, fileSize, n, 16, "classes"))
    return 0;
  for (int i = 0; i < n; i++) {
    NavClass c;
    if (!in.line("class", 5, "%d %hd %hd %hd %hd", &c.code, &c.word16, &c.size, &c.word20,
                 &c.hidden) ||
        !in.line("class colour", 3, "%f %f %f", &c.red, &c.green, &c.blue) ||
        !in.token("class acronym", &c.acronym) || !in.token("class label", &c.label))
      return 0;
    classes.push_back(std::move(c));
  }
  if (!in.line("feature count", 1, "%d", &n) || !countFits(in, f, fileSize, n, 20, "features"))
    return 0;
  // Files up to version 111, unversioned ones included, give two values per point. This number
  // sets both the scan format and the minimum size, 4 or 6 bytes a point.
  const int pointValues = version > 111 ? 3 : 2;
  for (int i = 0; i < n; i++) {
    NavFeature ft;
    int attributes = 0, parts = 0;
    if (!in.line("feature", 8, "%d %d %d %d %d %d %d %d", &ft.id, &ft.word1, &ft.word2,
                 &ft.classCode, &ft.word4, &ft.word5, &ft.word6, &ft.word7) ||
        !in.line("attribute count", 1, "%d", &attributes) ||
        !countFits(in, f, fileSize, attributes, 4, "attributes"))
      return 0;
    for (int a = 0; a < attributes; a++) {
      NavAttribute at;
      if (!in.token("attribute name", &at.name) || !in.line("attribute type", 1, "%d", &at.type))
        return 0;
      at.name = mapCut(at.name, 12);
      // Starts as 1 because a type other than 1, 2 or 3 has no value line; write leaves the line
      // out in the same cases.
      int ok = 1;
      if (at.type == 1) ok = in.line("attribute value", 1, "%d", &at.intValue);
      else if (at.type == 2) ok = in.line("attribute value", 1, "%f", &at.floatValue);
      else if (at.type == 3) ok = in.token("attribute value", &at.text);
      if (!ok) return 0;
      ft.attributes.push_back(std::move(at));
    }
    if (!in.line("feature geometry", 2, "%d %d", &ft.geometry, &parts) ||
        !countFits(in, f, fileSize, parts, 2, "parts"))
      return 0;
    for (int p = 0; p < parts; p++) {
      NavPart part;
      int points = 0;
      if (!in.line("point count", 1, "%d", &points) ||
          !countFits(in, f, fileSize, points, 2 * pointValues, "points"))
        return 0;
      // Three floats are kept per point whatever the version. The resize fills them with 0, so a
      // two-value point gets depth 0.
      part.coords.resize(static_cast<size_t>(points) * 3);
      for (int k = 0; k < points; k++) {
        float* c = &part.coords[static_cast<size_t>(k) * 3];
        const int ok = pointValues == 3 ? in.line("point", 3, "%f %f %f", &c[0], &c[1], &c[2])
                                        : in.line("point", 2, "%f %f", &c[0], &c[1]);
        if (!ok) return 0;
      }
      // screen must hold one entry per point, since updateScreen and pick index it by point number
      // without a check.
      part.screen.resize(static_cast<size_t>(points));
      ft.parts.push_back(std::move(part));
    }
    features.push_back(std::move(ft));
  }
  return 1;
}

// Writes the layout that read expects for NAV_VERSION: seven header values and three values per
// point. Selection, screen points, class index and bins are not written, as they belong to the
// session or are derived again by afterLoad. %f keeps six decimals.
void NavChartCell::write(FILE* f) const {
  std::fprintf(f, "%d\t%d\t%d\t%d\t%d\t%d\t%d\n", hidden, word2, word3, outline, dashed, word6,
               word7);
  std::fprintf(f, "%f\t%f\t%f\t%f\n", minCorner.x, minCorner.y, maxCorner.x, maxCorner.y);
  mapWriteToken(f, name);
  std::fprintf(f, "%d\n", static_cast<int>(classes.size()));
  for (const NavClass& c : classes) {
    std::fprintf(f, "%d\t%d\t%d\t%d\t%d\n", c.code, c.word16, c.size, c.word20, c.hidden);
    std::fprintf(f, "%f\t%f\t%f\n", c.red, c.green, c.blue);
    mapWriteToken(f, c.acronym);
    mapWriteToken(f, c.label);
  }
  std::fprintf(f, "%d\n", static_cast<int>(features.size()));
  for (const NavFeature& ft : features) {
    std::fprintf(f, "%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\n", ft.id, ft.word1, ft.word2, ft.classCode,
                 ft.word4, ft.word5, ft.word6, ft.word7);
    std::fprintf(f, "%d\n", static_cast<int>(ft.attributes.size()));
    for (const NavAttribute& a : ft.attributes) {
      mapWriteToken(f, a.name);
      std::fprintf(f, "%d\n", a.type);
      if (a.type == 1) std::fprintf(f, "%d\n", a.intValue);
      else if (a.type == 2) std::fprintf(f, "%f\n", a.floatValue);
      else if (a.type == 3) mapWriteToken(f, a.text);
    }
    std::fprintf(f, "%d\t%d\n", ft.geometry, static_cast<int>(ft.parts.size()));
    for (const NavPart& p : ft.parts) {
      std::fprintf(f, "%d\n", p.count());
      for (int k = 0; k < p.count(); k++)
        std::fprintf(f, "%f\t%f\t%f\n", p.coords[k * 3], p.coords[k * 3 + 1], p.coords[k * 3 + 2]);
    }
  }
}

// Cuts lo..hi into ten equal bins. On 20..30 the value 23.7 gives 3.7 and so bin 3, while 30
// itself gives 10 and is held at 9. An empty or reversed range puts everything in bin 0, which
// also avoids a division by zero.
int NavChartCell::binOf(double value, double lo, double hi) {
  if (!(hi - lo > 0)) return 0;
  const double i = std::trunc(10.0 * (value - lo) / (hi - lo));
  return !(i > 0) ? 0 : i > 9 ? 9 : static_cast<int>(i);  // not a number: bin 0
}

// The edges count as inside. A cell without points has its minimum above its maximum after
// afterLoad and so contains nothing.
bool NavChartCell::contains(double lat, double lon) const {
  return lat >= minCorner.x && lat <= maxCorner.x && lon >= minCorner.y && lon <= maxCorner.y;
}

// Derives all that the queries need from the points. The bounds must be complete before the
// soundings are binned, because binOf divides that range and depthAt later looks up bins with the
// same corners.
void NavChartCell::afterLoad(const TerrainRep* terrain) {
  // The corners read from the file are dropped here and rebuilt from the points.
  minCorner.x = minCorner.y = kBoundStart;
  maxCorner.x = maxCorner.y = -kBoundStart;
  for (NavFeature& ft : features)
    for (const NavPart& p : ft.parts)
      for (int k = 0; k < p.count(); k++) {
        const float lat = p.coords[k * 3], lon = p.coords[k * 3 + 1];
        ft.minLat = std::min(ft.minLat, lat);
        ft.minLon = std::min(ft.minLon, lon);
        ft.maxLat = std::max(ft.maxLat, lat);
        ft.maxLon = std::max(ft.maxLon, lon);
        minCorner.x = std::min<double>(minCorner.x, lat);
        minCorner.y = std::min<double>(minCorner.y, lon);
        maxCorner.x = std::max<double>(maxCorner.x, lat);
        maxCorner.y = std::max<double>(maxCorner.y, lon);
      }
  for (NavFeature& ft : features) {
    // The index of the first class with a matching code is kept; -1 makes pick and defaultStyles
    // pass over the feature. The index is only valid while classes keeps its order.
    ft.cls = -1;
    for (size_t i = 0; i < classes.size(); i++)
      if (classes[i].code == ft.classCode) {
        ft.cls = static_cast<int>(i);
        break;
      }
  }
  updateScreen(terrain);
  // Emptied first so that a second call does not enter each sounding twice.
  for (auto& row : soundingBins)
    for (auto& bin : row) bin.clear();
  for (const NavFeature& ft : features) {
    if (ft.geometry != NAV_SOUNDINGS) continue;
    for (const NavPart& p : ft.parts)
      for (int k = 0; k < p.count(); k++) {
        const NavSounding s{p.coords[k * 3], p.coords[k * 3 + 1], p.coords[k * 3 + 2]};
        soundingBins[binOf(s.lon, minCorner.y, maxCorner.y)][binOf(s.lat, minCorner.x,
                                                                   maxCorner.x)]
            .push_back(s);
      }
  }
}

// Without a map area the old screen points stay. The cell holds no map area of its own, so the
// layer passes it in on each change of view.
void NavChartCell::updateScreen(const TerrainRep* terrain) {
  if (!terrain) return;
  for (NavFeature& ft : features)
    for (NavPart& p : ft.parts)
      for (int k = 0; k < p.count(); k++) {
        const WCoord w = flatOf(p.coords[k * 3], p.coords[k * 3 + 1]);
        const Coord3D s = terrain->toScreen(w.x, w.y, 0.0);
        p.screen[k] = Coord2D{s.x, s.y};
      }
}

// Finds the nearest feature on screen and marks it selected. The click is first turned into
// latitude and longitude, so one outside the chart's bounds is dropped before any distance is
// measured. Earlier selections stay; the layer's pick clears them beforehand.
int NavChartCell::pick(const TerrainRep* terrain, int x, int y) {
  if (!terrain) return 0;
  WCoord w = terrain->screenToWorld(x, y);
  w.ctype = WC_XYZ;
  w.convertXYZtoLLA();
  if (!contains(w.lat, w.lon)) return 0;
  NavFeature* best = nullptr;
  double bestDist = 1e9;
  for (NavFeature& ft : features) {
    if (ft.cls < 0 || classes[ft.cls].hidden) continue;
    // Soundings are left out here, so they cannot be picked.
    if (ft.geometry < NAV_POINT || ft.geometry > NAV_AREA) continue;
    for (const NavPart& p : ft.parts) {
      // A point feature is measured at the first point of each part only.
      if (ft.geometry == NAV_POINT) {
        if (p.count() < 1) continue;
        const double d = std::hypot(x - p.screen[0].x, y - p.screen[0].y);
        if (d < bestDist) {
          bestDist = d;
          best = &ft;
        }
        continue;
      }
      // Lines and areas are both measured to the segments between neighbouring points, so a click
      // deep inside an area does not pick it. A part with a single point has no segment and is
      // skipped.
      for (int k = 0; k + 1 < p.count(); k++) {
        const double d = distPointSegment(x, y, p.screen[k].x, p.screen[k].y,
                                          p.screen[k + 1].x, p.screen[k + 1].y);
        if (d < bestDist) {
          bestDist = d;
          best = &ft;
        }
      }
    }
  }
  // The nearest feature must be closer than 10 screen units: 9.9 is picked, 10 is not. On equal
  // distances the earlier feature wins, since the comparisons are strict.
  if (!best || bestDist >= 10) return 0;
  best->selected = 1;
  return 1;
}

// Averages the soundings of the one bin that holds the point; neighbouring bins are not searched,
// even for a point close to a bin edge.
float NavChartCell::depthAt(double lat, double lon) const {
  const std::vector<NavSounding>& bin =
      soundingBins[binOf(lon, minCorner.y, maxCorner.y)][binOf(lat, minCorner.x, maxCorner.x)];
  // Widens the limit from 0.1 to 0.4 and stops at the first step that finds a sounding. d is a
  // squared distance, so the first limit of 0.1 reaches about 0.32 degrees.
  for (int step = 1; step <= 4; step++) {
    const double r = 0.1 * step;
    double sumW = 0, sumZ = 0;
    for (const NavSounding& s : bin) {
      const double d = (lat - s.lat) * (lat - s.lat) + (lon - s.lon) * (lon - s.lon);
      if (d > r) continue;
      // An exact hit is returned at once, as its weight would divide by zero.
      if (d == 0) return -s.depth;
      // The weight falls with the square of d. Depth 10 at d 0.05 weighs 400 and depth 20 at d
      // 0.08 weighs 156.25, so the result is -(7125 / 556.25), about -12.8.
      const double w = 1.0 / (d * d);
      sumW += w;
      sumZ += s.depth * w;
    }
    if (sumW != 0) return static_cast<float>(-(sumZ / sumW));
  }
  return 0;
}

// The style belongs to the class, not to the feature: when features of one class differ in
// geometry, the last one in the list decides its size and colour.
void NavChartCell::defaultStyles(const TerrainRep* terrain) {
  for (NavFeature& ft : features) {
    if (ft.cls < 0) continue;
    NavClass& c = classes[ft.cls];
    switch (ft.geometry) {
      case NAV_POINT: c.size = 2; c.red = 1; c.green = 0; c.blue = 0; break;
      case NAV_LINE: c.size = 1; c.red = 0; c.green = 0.5f; c.blue = 0; break;
      case NAV_AREA: c.size = 1; c.red = 0; c.green = 0; c.blue = 1; break;
      case NAV_SOUNDINGS: c.size = 3; c.red = 0; c.green = 0.6f; c.blue = 0.5f; break;
      default: break;
    }
  }
  updateScreen(terrain);
}

// Returns the first match, or null. The pointer goes into the classes vector and is lost when that
// vector grows or is cleared.
NavClass* NavChartCell::findClass(int code) {
  for (NavClass& c : classes)
    if (c.code == code) return &c;
  return nullptr;
}

// The same holds here for the features vector.
NavFeature* NavChartCell::findFeature(int id) {
  for (NavFeature& ft : features)
    if (ft.id == id) return &ft;
  return nullptr;
}

void NavChartCell::selectAll(int on) {
  for (NavFeature& ft : features) ft.selected = on;
}

// --- the layer ------------------------------------------------------------------------------

NavChartMap::NavChartMap()
    : MapLayer(MLK_NavChart, "navchart", "NavChart", "chart"),
      minCorner(0, 0, 0, WC_LLA),
      maxCorner(0, 0, 0, WC_LLA) {
  setLod(1);
}

// Leaves the settings and the stored bounds alone.
void NavChartMap::reset() {
  items = 0;
  charts.clear();
  path.clear();
}

// Tries the path as given, then the data folder's NavChart folder, then the current folder, the
// last two with the bare file name. The layer's members are assigned only after the whole file has
// been read without a failure, and the file is closed before that on both outcomes.
int NavChartMap::load(const char* file) {
  if (!file || !*file) return 0;
  FILE* f = fileOpen(file, "r");
  const bool direct = f != nullptr;
  const char* data = getCorvaneData();
  if (!f && data && *data)
    f = fileOpen((std::string(data) + "/NavChart/" + pathGetName(file)).c_str(), "r");
  if (!f) f = fileOpen((std::string("./") + pathGetName(file)).c_str(), "r");
  if (!f) {
    if (logFile) std::fprintf(logFile, "chart file: cannot open %s\n", file);
    return 0;
  }
  std::fseek(f, 0, SEEK_END);
  const long fileSize = std::ftell(f);
  std::fseek(f, 0, SEEK_SET);
  MapIn in(f, "chart file");
  char first[512] = "";
  int v = 0, level = 0, version = 0;
  // Starts from the present settings, so flags that an older file lacks stay as they are.
  int flags[4] = {pickable, outline, dashed, spareFlag};
  double b[4] = {0, 0, 0, 0};
  int ok = fileReadFilledLine(f, first, sizeof first) && std::sscanf(first, "%d", &v) == 1;
  // The first number tells the two forms apart: below 101 it is a level of detail, from 101 on a
  // version. So "12" starts an unversioned file at level 12, and "115 12" a file of version 115 at
  // the same level.
  if (ok && v < 101) {
    level = v;
    // %*d skips the leading number and is not counted, so 4 means the bounds stand on this line;
    // otherwise they are read from the next one.
    if (std::sscanf(first, "%*d %lf %lf %lf %lf", &b[0], &b[1], &b[2], &b[3]) != 4)
      ok = in.line("chart file bounds", 4, "%lf %lf %lf %lf", &b[0], &b[1], &b[2], &b[3]);
  } else if (ok) {
    version = v;
    ok = (std::sscanf(first, "%*d %d", &level) == 1 ||
          in.line("chart file level of detail", 1, "%d", &level)) &&
         in.line("chart file bounds", 4, "%lf %lf %lf %lf", &b[0], &b[1], &b[2], &b[3]);
    // Version 113 has two flags, 114 three, and later ones four.
    if (ok && version > 112 && version <= 113)
      ok = in.line("chart file flags", 2, "%d %d", &flags[0], &flags[1]);
    else if (ok && version == 114)
      ok = in.line("chart file flags", 3, "%d %d %d", &flags[0], &flags[1], &flags[2]);
    else if (ok && version > 114)
      ok = in.line("chart file flags", 4, "%d %d %d %d", &flags[0], &flags[1], &flags[2],
                   &flags[3]);
  } else if (logFile) {
    std::fprintf(logFile, "chart file: %s does not start with a version or a level of detail\n",
                 file);
  }
  int n = 0;
  // The && chain keeps countFits from running on a count that was not read.
  ok = ok && in.line("chart count", 1, "%d", &n) && countFits(in, f, fileSize, n, 24, "charts");
  std::vector<NavChartCell> read;
  for (int i = 0; ok && i < n; i++) {
    read.emplace_back(i);
    ok = read.back().read(in, version, fileSize);
  }
  std::fclose(f);
  if (!ok) {
    if (logFile) std::fprintf(logFile, "chart file: %s not loaded; the layer is unchanged\n", file);
    return 0;
  }
  // Only a file opened under the given path is remembered; one found in a fallback folder leaves
  // path as it was.
  if (direct) path = mapCut(file, 256);
  pickable = flags[0];
  outline = flags[1] ? 1 : 0;
  dashed = flags[2];
  spareFlag = flags[3];
  minCorner = WCoord(b[0], b[1], 0, WC_LLA);
  maxCorner = WCoord(b[2], b[3], 0, WC_LLA);
  charts.swap(read);
  // This must come before setLod, which takes the spacing from each cell's rebuilt latitude range.
  for (NavChartCell& c : charts) c.afterLoad(terrain);
  setMapArea(terrain);
  // The file's level lasts only while autoLod is 0; otherwise onZoom replaces it with the level
  // for scale 1.0.
  setLod(level);
  onZoom(1.0f);
  return 1;
}

// The bounds are recomputed first, so the file holds those of the visible charts, while hidden
// charts are still written with their hidden value.
int NavChartMap::save(const char* file) {
  if (!file || !*file) return 0;
  if (lod > 1) setLod(lod);
  updateBounds();
  std::string name = file;
  // Any ".nav" in the path counts, not only one at its end.
  if (name.find(".nav") == std::string::npos) name += ".nav";
  FILE* f = wholeFileCreate(name.c_str());
  if (!f) {
    if (logFile) std::fprintf(logFile, "chart file: cannot create %s\n", name.c_str());
    return 0;
  }
  path = mapCut(name, 256);
  std::fprintf(f, "%d\t%d\n", NAV_VERSION, lod);
  std::fprintf(f, "%f\t%f\t%f\t%f\n", minCorner.x, minCorner.y, maxCorner.x, maxCorner.y);
  std::fprintf(f, "%d\t%d\t%d\t%d\n", pickable, outline, dashed, spareFlag);
  std::fprintf(f, "%d\n", static_cast<int>(charts.size()));
  for (const NavChartCell& c : charts) c.write(f);
  const bool ok = std::ferror(f) == 0;
  return wholeFileFinish(f, ok);
}

// With autoLod set the level is put to 20 until the next onZoom chooses one by scale.
void NavChartMap::setMapArea(TerrainRep* area) {
  terrain = area;
  if (autoLod) setLod(20);
  for (NavChartCell& c : charts) c.updateScreen(terrain);
}

void NavChartMap::onZoom(float scale) {
  if (autoLod) setLod(mapLodForZoom(scale));
  for (NavChartCell& c : charts) c.updateScreen(terrain);
}

void NavChartMap::project(float scale, int mode) {
  (void)mode;
  onZoom(scale);
}

// Clamps the level, then renews each cell's spacing, so it must run again after charts or their
// bounds change.
void NavChartMap::setLod(int level) {
  lod = mapClampLod(level);
  for (NavChartCell& c : charts) c.spacing = mapLodSpacing(lod, c.maxCorner.x - c.minCorner.x);
}

void NavChartMap::setOutline(int fill) {
  // The argument is the reverse of the stored flag: fill 1 stores outline 0.
  outline = fill ? 0 : 1;
  for (NavChartCell& c : charts) c.outline = outline;
}

void NavChartMap::setDashed(int on) {
  dashed = on;
  for (NavChartCell& c : charts) c.dashed = on;
}

// The layer owns the chart. The returned pointer lasts only until charts next grows, shrinks or is
// replaced, since the cells lie in the vector itself.
NavChartCell* NavChartMap::addEmptyChart(const char* file) {
  NavChartCell c(static_cast<int>(charts.size()));
  c.name = mapCut(file && *file ? pathGetName(file) : "???", 80);
  c.outline = outline;
  c.dashed = dashed;
  // The reversed corners become 1e9 and -1e9 as floats, the very values updateBounds starts from,
  // so min and max are not moved by this chart.
  c.minCorner = WCoord(999999999.0, 999999999.0, 0, WC_LLA);
  c.maxCorner = WCoord(-999999999.0, -999999999.0, 0, WC_LLA);
  charts.push_back(std::move(c));
  charts.back().updateScreen(terrain);
  return &charts.back();
}

// Charts behind the removed one move down by one place, which changes their position numbers and
// breaks pointers to them.
int NavChartMap::removeChart(int i) {
  if (i < 0 || static_cast<size_t>(i) >= charts.size()) return 0;
  charts.erase(charts.begin() + i);
  updateBounds();
  return 1;
}

// With no visible chart the corners stay reversed, 1e9 against -1e9, and contentBounds takes that
// as its sign for nothing to show.
void NavChartMap::updateBounds() {
  float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
  for (const NavChartCell& c : charts) {
    if (c.hidden) continue;
    lo[0] = std::min(lo[0], static_cast<float>(c.minCorner.x));
    lo[1] = std::min(lo[1], static_cast<float>(c.minCorner.y));
    hi[0] = std::max(hi[0], static_cast<float>(c.maxCorner.x));
    hi[1] = std::max(hi[1], static_cast<float>(c.maxCorner.y));
  }
  minCorner = WCoord(lo[0], lo[1], 0, WC_LLA);
  maxCorner = WCoord(hi[0], hi[1], 0, WC_LLA);
}

int NavChartMap::contentBounds(WCoord* lo, WCoord* hi) const {
  NavChartMap* self = const_cast<NavChartMap*>(this);
  self->updateBounds();
  // Returns before lo and hi are written, so the caller's corners stay as they were.
  if (minCorner.x > maxCorner.x) return 0;
  *lo = minCorner;
  *hi = maxCorner;
  return 1;
}

void NavChartMap::selectAll(int on) {
  for (NavChartCell& c : charts) c.selectAll(on);
}

// hidden works as a counter: a chart that was already at 1 goes to 2 with hideAll(1) and back to 1
// with hideAll(-1), so it stays hidden while the others return.
void NavChartMap::hideAll(int n) {
  for (NavChartCell& c : charts) c.hidden += n;
}

void NavChartMap::draw(OpenGlLib* ctx) const {
  for (const NavChartCell& c : charts)
    if (!c.hidden) c.draw(ctx);
}

// The old selection is cleared even when picking is off. The first chart with a hit ends the
// search, so a nearer feature in a later chart is not considered.
int NavChartMap::pick(int x, int y) {
  selectAll(0);
  if (!pickable) return 0;
  for (NavChartCell& c : charts)
    if (!c.hidden && c.pick(terrain, x, y)) return 1;
  return 0;
}

// Works on a copy turned into latitude and longitude, since the charts are bounded in degrees. The
// first visible chart that contains the point answers, even if later ones overlap it.
float NavChartMap::altitudeAt(const WCoord& position) {
  WCoord p(position);
  if (p.ctype == WC_XYZ) p.convertXYZtoLLA();
  else if (p.ctype != WC_LLA) p.convertToLLA();
  // missed tells two zeros apart: it stays 0 when a chart covers the point but has no sounding
  // near it, and becomes 1 when no chart covers it.
  missed = 0;
  for (const NavChartCell& c : charts)
    if (!c.hidden && c.contains(p.lat, p.lon)) return c.depthAt(p.lat, p.lon);
  missed = 1;
  return 0;
}

// --- the layer's section of the map-area body -----------------------------------------------

void NavChartMap::copySettingsTo(MapLayer* other) const {
  // other must really be a NavChartMap, as static_cast does not check it.
  NavChartMap* o = static_cast<NavChartMap*>(other);
  o->lod = lod;
  o->autoLod = autoLod;
  o->pickable = pickable;
  o->outline = outline;
}

void NavChartMap::writeSection(FILE* f) const {
  writeNames(f);
  std::fprintf(f, "%d\t%d\n", hidden, useForAltitude);
  std::fprintf(f, "%d\t%d\n", lod, autoLod);
  std::fprintf(f, "%d\t%d\n", pickable, outline);
}

// v is the version of the map-area body: flags came after 42, detail after 245, picking after 454,
// and the altitude flag at 600. Values not in the body keep the layer's present ones, except
// hidden, which becomes 0.
int NavChartMap::readSection(MapIn& in, int v) {
  std::string file;
  if (!readNames(in, &file)) return 0;
  int16_t h = 0, use = useForAltitude;
  if (v > 42) {
    const int ok = v >= 600 ? in.line("chart flags", 2, "%hd %hd", &h, &use)
                            : in.line("chart flags", 1, "%hd", &h);
    if (!ok) return 0;
  }
  // The values wait in locals so that a line that fails to read leaves these members unchanged.
  int level = lod, autoLevel = autoLod, picking = pickable, lines = outline;
  if (v > 245 && !in.line("chart detail", 2, "%d %d", &level, &autoLevel)) return 0;
  if (v > 454 && !in.line("chart picking", 2, "%d %d", &picking, &lines)) return 0;
  hidden = h;
  useForAltitude = use;
  // An empty file name keeps the charts already held.
  if (!file.empty()) reset();
  setPath(file.c_str());
  // The section's settings hold over those of the chart file.
  lod = level;
  autoLod = autoLevel;
  pickable = picking;
  // setOutline expects fill, hence the negation; it also hands the flag to the charts.
  setOutline(!lines);
  return 1;
}
