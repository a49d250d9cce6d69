// The elevation layer: grids, bands, the ".elev" file, DTED tiles, bounds and the altitude
// query (see elev_map.h).
#include "maps/elev_map.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <new>

#include "core/folders.h"
#include "core/log_file.h"
#include "core/paths.h"
#include "core/random.h"
#include "core/text_io.h"
#include "link/link_state.h"
#include "link/ring_records.h"
#include "maps/map_engine.h"
#include "maps/map_text.h"
#include "maps/terrain_rep.h"
#include "core/whole_file.h"

void elevLog(const char* format, ...) {
  va_list args;
  va_start(args, format);
  mapLogV(format, args);
  va_end(args);
}

namespace {

// The heights rise, and each is the upper limit of its colour: bandColour() takes the first band
// whose height is not below the cell's. spreadBands() counts on five bands here and thirteen in
// the positive list.
const ElevBand kNegBands[] = {
    {0, 0, 255, -1000}, {0, 25, 255, -500}, {0, 50, 255, -100}, {0, 80, 255, -50},
    {0, 115, 255, 0}};
const ElevBand kPosBands[] = {
    {0, 115, 255, 0},   {0, 154, 255, 100}, {0, 255, 158, 200}, {0, 255, 0, 500},
    {88, 255, 0, 700},  {164, 255, 0, 900}, {254, 254, 0, 1000}, {255, 218, 0, 1200},
    {255, 171, 0, 1500}, {255, 135, 0, 1800}, {255, 90, 0, 2000}, {255, 53, 0, 2200},
    {255, 0, 0, 2500}};

// Works on its own copy, so the caller's coordinate keeps its type.
WCoord flat(WCoord c) {
  c.convertTo(WC_XYZ);
  return c;
}

// Bytes left in the file from the current position.
long long bytesLeft(FILE* f) {
  // The position is put back before returning. A failure gives 0, so the callers' size checks then
  // refuse the file.
  const long here = std::ftell(f);
  if (here < 0 || std::fseek(f, 0, SEEK_END) != 0) return 0;
  const long end = std::ftell(f);
  std::fseek(f, here, SEEK_SET);
  return end > here ? end - here : 0;
}

// DDDMMSSH at a header offset: degrees, negated for the given hemisphere letters.
float dtedAngle(const char* field, char negative) {
  // The header fields have no terminator, so each part is copied out before it is converted.
  // "0123000W" gives 12 degrees and 30 minutes, negated to -12.5.
  char d[4] = {field[0], field[1], field[2], 0};
  char m[3] = {field[3], field[4], 0};
  char s[3] = {field[5], field[6], 0};
  float v = static_cast<float>(std::atoi(d)) + static_cast<float>(std::atoi(m)) / 60.0f +
            static_cast<float>(std::atoi(s)) / 3600.0f;
  if (field[7] == negative || field[7] == negative - 'A' + 'a') v = -v;
  return v;
}

// The width may be at most 7, which leaves a zero at the end of the buffer. A field without
// leading digits gives 0, which the callers test for the counts.
int headerNumber(const char* header, int offset, int width) {
  char text[8] = {};
  std::memcpy(text, header + offset, static_cast<size_t>(width));
  return std::atoi(text);
}

}  // namespace

// Heights are stored as a sign bit and a magnitude, so 80 05 hex is -5. Some values are in two's
// complement instead: FF FB read as a magnitude would be -32763, which is below -16000, so the
// bytes are taken again as a plain 16-bit number and give -5. FF FF stays -32767.
int16_t dtedHeight(uint8_t high, uint8_t low) {
  int v = (high & 0x7F) * 256 + low;
  if (high & 0x80) {
    v = -v;
    if (v < -16000 && v != -32767) v = static_cast<int16_t>(static_cast<uint16_t>(high << 8 | low));
  }
  return static_cast<int16_t>(v);
}

// --- pictures ----------------------------------------------------------------------------------

int ElevPicture::alloc(int x, int y) {
  clear();
  if (x <= 0 || y <= 0) return 0;
  try {
    cells.assign(size_t(x) * size_t(y), PictureCell());
  } catch (const std::bad_alloc&) {
    return 0;
  }
  // The sizes are set only once the cells exist, so they never describe memory that was refused.
  nx = x;
  ny = y;
  return 1;
}

// --- grid --------------------------------------------------------------------------------------

ElevGrid::ElevGrid(ElevMap* o) : owner(o) {
  for (WCoord& c : corner) c = WCoord(0, 0, 0, WC_XYZ);
}

// The old cells are released first, so the old and new blocks are not held together. A refusal
// therefore leaves the grid without cells, while rows and cols keep their old values; test the
// cells, not the counts.
int ElevGrid::allocGrid(int r, int c) {
  cells.clear();
  cells.shrink_to_fit();
  if (r <= 0 || c <= 0 || r > kElevMaxSide || c > kElevMaxSide ||
      static_cast<long long>(r) * c > kElevMaxCells)
    return 0;
  try {
    cells.assign(size_t(r) * size_t(c), ElevCell());
  } catch (const std::bad_alloc&) {
    return 0;
  }
  rows = r;
  cols = c;
  return 1;
}

// Has to run after every change of heights or corners, because it also decides whether the grid is
// an upright rectangle, which selects the path in contains() and findCell(). Without cells the
// minimum is 1e9 and the maximum -1e9.
void ElevGrid::updateMinMax() {
  minHeight = 1e9f;
  maxHeight = -1e9f;
  for (const ElevCell& e : cells) {
    minHeight = std::min(minHeight, static_cast<float>(e.height));
    maxHeight = std::max(maxHeight, static_cast<float>(e.height));
  }
  rectangular = corner[0].x == corner[3].x && corner[2].x == corner[1].x &&
                corner[0].y == corner[2].y && corner[3].y == corner[1].y;
}

// Corner 0 is south-west and corner 1 north-east. From (0, 0) and (100, 50), corner 2 becomes
// (100, 0) and corner 3 (0, 50).
void ElevGrid::deriveCorners() {
  corner[2] = WCoord(corner[1].x, corner[0].y, 0, WC_XYZ);
  corner[3] = WCoord(corner[0].x, corner[1].y, 0, WC_XYZ);
}

// Rows are the longitude lines, running west to east, and columns the points along each line,
// running south to north. The header's counts are checked against the file's size before memory is
// taken for them.
int ElevGrid::readDted(const char* path) {
  FILE* f = path ? std::fopen(path, "rb") : nullptr;
  if (!f) return 0;
  char header[3428];
  if (std::fread(header, 1, sizeof header, f) != sizeof header) {
    std::printf("Error with %s file!\n", path);
    elevLog("DTED %s: shorter than its 3428-byte header", path);
    std::fclose(f);
    return 0;
  }
  const int c = headerNumber(header, 361, 4);
  const int r = headerNumber(header, 365, 4);
  if (r <= 0 || c <= 0) {
    elevLog("DTED %s: no %s in the header", path, r <= 0 ? "longitude lines" : "latitude lines");
    std::fclose(f);
    return 0;
  }
  // Each line carries 12 bytes besides its heights, 8 in front and 4 behind, so 1201 points take
  // 2414 bytes.
  const long long need = static_cast<long long>(r) * (c + 6) * 2;
  if (bytesLeft(f) < need) {
    elevLog("DTED %s: the header's counts (%d longitude lines of %d points) exceed the file", path,
            r, c);
    std::fclose(f);
    return 0;
  }
  const float lat = dtedAngle(header + 12, 'S');
  const float lon = dtedAngle(header + 4, 'W');
  char text[160];
  std::snprintf(text, sizeof text, "%c%d_%c%d%s", lat >= 0 ? 'n' : 's', static_cast<int>(lat),
                lon >= 0 ? 'e' : 'w', static_cast<int>(lon), pathGetExt(path, 1));
  setName(text);
  latInterval = headerNumber(header, 24, 4);
  lonInterval = headerNumber(header, 20, 4);
  // The intervals are in tenths of an arc second, and c points have c - 1 gaps: an interval of 30
  // with 1201 points spans 3 * 1200 / 3600, which is 1 degree.
  const float farLat = lat + (static_cast<float>(latInterval) / 10.0f * (c - 1)) / 3600.0f;
  const float farLon = lon + ((r - 1) * static_cast<float>(lonInterval) / 10.0f) / 3600.0f;
  if (!allocGrid(r, c)) {
    elevLog("DTED %s: no memory for %d x %d posts", path, r, c);
    std::fclose(f);
    return 0;
  }
  std::vector<uint8_t> data;
  try {
    data.resize(size_t(need));
  } catch (const std::bad_alloc&) {
    cells.clear();
    std::fclose(f);
    return 0;
  }
  if (std::fread(data.data(), 1, data.size(), f) != data.size()) {
    // Emptied so that the zero heights are not mistaken for a tile that was read.
    cells.clear();
    std::fclose(f);
    return 0;
  }
  std::fclose(f);
  const size_t record = size_t(c + 6) * 2;
  for (int i = 0; i < r; i++) {
    const uint8_t* p = data.data() + size_t(i) * record + 8;
    // The high byte comes first here, unlike in the layer's own file.
    for (int j = 0; j < c; j++) at(i, j).height = dtedHeight(p[2 * j], p[2 * j + 1]);
  }
  corner[0] = flat(WCoord(lat, lon, 0, WC_LLA));
  corner[1] = flat(WCoord(farLat, farLon, 0, WC_LLA));
  deriveCorners();
  updateMinMax();
  return 1;
}

// Writes the layout of version 106, which read() must be able to follow: counts, name, four
// corners, then binary rows and a closing word. The loops use rows and cols, so the grid must hold
// its cells.
void ElevGrid::write(FILE* f) const {
  std::fprintf(f, "%d\t%d\t%d\t%d\t%d\n", disabled, rows, cols, latInterval, lonInterval);
  std::fprintf(f, "%f\t%f\n", reserved[0], reserved[1]);
  fileWriteString(f, name.c_str());
  for (const WCoord& c : corner) c.write(f);
  std::vector<uint8_t> row(size_t(cols) * 4);
  for (int i = 0; i < rows; i++) {
    // The reader steps over this word without looking at its value, but it has to be there to keep
    // the rows aligned.
    const uint32_t word = i == 0 ? 0u : static_cast<uint32_t>(cols);
    const uint8_t w[4] = {uint8_t(word), uint8_t(word >> 8), uint8_t(word >> 16),
                          uint8_t(word >> 24)};
    std::fwrite(w, 1, 4, f);
    for (int j = 0; j < cols; j++) {
      const ElevCell& e = at(i, j);
      // Stored with 10000 added, so -500 becomes 9500. A height of 30000 is stored as 40000 and
      // still comes back, because the reader also cuts its result to 16 bits.
      const uint16_t h = static_cast<uint16_t>(e.height + 10000);
      row[size_t(j) * 4] = uint8_t(h);
      row[size_t(j) * 4 + 1] = uint8_t(h >> 8);
      row[size_t(j) * 4 + 2] = e.shade;
      row[size_t(j) * 4 + 3] = 0;
    }
    std::fwrite(row.data(), 1, row.size(), f);
  }
  std::fprintf(f, "***\n");
}

// The grid is emptied first, and a failure leaves it unfit for use; readElev() throws it away. The
// counts stay in locals until allocGrid() has accepted them.
int ElevGrid::read(FILE* f, int version, const char* file) {
  cells.clear();
  picture.clear();
  texture.release();
  int r = 0, c = 0;
  if (std::fscanf(f, "%d\t%d\t%d\t%d\t%d\n", &disabled, &r, &c, &latInterval, &lonInterval) != 5 ||
      std::fscanf(f, "%f\t%f\n", &reserved[0], &reserved[1]) != 2) {
    elevLog("%s: grid record cut short (its counts)", file);
    return 0;
  }
  const char* token = fileReadString(f);
  if (!token) {
    elevLog("%s: grid record cut short (its name)", file);
    return 0;
  }
  setName(token);
  const int corners = version >= 104 ? 4 : 2;
  for (int k = 0; k < corners; k++) {
    if (!corner[k].read(f)) {
      elevLog("%s: grid %s: corner %d cut short", file, name.c_str(), k);
      return 0;
    }
  }
  if (corners == 2) corner[2] = corner[3] = WCoord(0, 0, 0, WC_XYZ);
  // Corners marked as flat whose numbers would all fit degrees, such as (48, 11) and (49, 12), are
  // taken as latitude and longitude. This has to come before the conversion, which goes by the
  // type.
  if (std::fabs(corner[0].x) < 90 && std::fabs(corner[0].y) < 180 && corner[0].ctype != WC_LLA &&
      std::fabs(corner[1].x) < 90 && std::fabs(corner[1].y) < 180 && corner[1].ctype != WC_LLA)
    corner[0].ctype = corner[1].ctype = WC_LLA;
  for (WCoord& k : corner) k.convertTo(WC_XYZ);
  // A corner at exactly 0, 0 counts as not stored and is completed from the two main corners. That
  // covers files before version 104, which hold only two.
  if (corner[2].x == 0 && corner[2].y == 0) corner[2] = WCoord(corner[1].x, corner[0].y, 0);
  if (corner[3].x == 0 && corner[3].y == 0) corner[3] = WCoord(corner[0].x, corner[1].y, 0);
  // The counts come from the file: they must fit the limits and what the file still holds.
  const char* field = r <= 0 || r > kElevMaxSide ? "rows" : "cols";
  long long perCell = version <= 100 ? 2 : version <= 102 ? 2 : 4;
  // This is the least the cells can take up: a height written as text needs a digit and a
  // separator, hence 2. A 100 x 200 grid of version 106 needs 80000 bytes for cells and 400 for
  // the row words.
  long long need = static_cast<long long>(r) * c * perCell + (version >= 106 ? 4LL * r : 0);
  if (r <= 0 || c <= 0 || r > kElevMaxSide || c > kElevMaxSide ||
      static_cast<long long>(r) * c > kElevMaxCells) {
    elevLog("%s: grid %s: %s out of range (%d x %d)", file, name.c_str(), field, r, c);
    return 0;
  }
  if (bytesLeft(f) < need) {
    elevLog("%s: grid %s: rows x cols (%d x %d) exceed what the file holds", file, name.c_str(), r,
            c);
    return 0;
  }
  if (!allocGrid(r, c)) {
    elevLog("%s: grid %s: no memory for %d x %d cells", file, name.c_str(), r, c);
    return 0;
  }
  bool ok = true;
  if (version <= 100) {
    for (ElevCell& e : cells) {
      int h = 0;
      if (std::fscanf(f, "%d\t", &h) != 1) {
        ok = false;
        break;
      }
      e.height = static_cast<int16_t>(h);
    }
  } else {
    std::vector<uint8_t> row(size_t(c) * perCell);
    for (int i = 0; i < r && ok; i++) {
      uint8_t word[4];
      if (version >= 106 && std::fread(word, 1, 4, f) != 4) ok = false;
      if (!ok || std::fread(row.data(), 1, row.size(), f) != row.size()) {
        ok = false;
        break;
      }
      for (int j = 0; j < c; j++) {
        const uint8_t* p = row.data() + size_t(j) * perCell;
        ElevCell& e = at(i, j);
        // Low byte first; the cast brings back the sign.
        int h = static_cast<int16_t>(p[0] | p[1] << 8);
        if (version <= 102) {
          // Up to version 102 values above 30000 stand for negative heights: 32767 is -1. These
          // files hold no shade, so it is set to 255.
          if (h > 30000) h -= 32768;
          e.shade = 255;
        } else {
          e.shade = p[2];
          e.mark = p[3];
          if (version >= 105) h -= 10000;
        }
        e.height = static_cast<int16_t>(h);
      }
    }
  }
  char end[16] = {};
  // Any closing word is accepted; the test is only that the file goes on after the last row. The
  // width of 15 fits the buffer with its terminator.
  if (!ok || std::fscanf(f, "%15s\n", end) != 1) {
    elevLog("%s: grid %s: heights cut short", file, name.c_str());
    cells.clear();
    return 0;
  }
  updateMinMax();
  return 1;
}

// For a rectangle the edges belong to the grid, whichever way round the corners lie. For a slanted
// grid a point is refused only when it is beyond both corners of a side, so some points outside
// pass here and findCell() has to decide.
int ElevGrid::contains(const WCoord& p) const {
  const WCoord* k = corner;
  if (rectangular)
    return p.x >= std::min(k[0].x, k[1].x) && p.x <= std::max(k[0].x, k[1].x) &&
           p.y >= std::min(k[0].y, k[1].y) && p.y <= std::max(k[0].y, k[1].y);
  if (p.x < k[0].x && p.x < k[3].x) return 0;
  if (p.x > k[1].x && p.x > k[2].x) return 0;
  if (p.y < k[0].y && p.y < k[2].y) return 0;
  if (p.y > k[3].y && p.y > k[1].y) return 0;
  return 1;
}

// The row follows x and the column follows y. With 101 rows over 1000 metres, a point 255 metres
// east of corner 0 gives 25.5 and so row 25, while the far edge gives the last row, 100.
ElevCell* ElevGrid::findCell(const WCoord& p) {
  if (cells.empty()) return nullptr;
  const WCoord* k = corner;
  const double R = rows - 1, C = cols - 1;
  double i, j;
  if (rectangular) {
    i = std::trunc(R * (p.x - k[0].x) / (k[2].x - k[0].x));
    j = std::trunc(C * (p.y - k[0].y) / (k[3].y - k[0].y));
  } else {
    const float u = static_cast<float>((p.x - k[0].x) / (k[2].x - k[0].x));
    const float v = static_cast<float>((p.y - k[0].y) / (k[3].y - k[0].y));
    // In a slanted grid the row is worked out along the north edge and along the south edge, then
    // mixed by how far north the point lies. The column is found the same way from the east and
    // west edges.
    i = std::trunc(v * std::trunc(R * (p.x - k[3].x) / (k[1].x - k[3].x)) +
                   (1 - v) * std::trunc(R * (p.x - k[0].x) / (k[2].x - k[0].x)));
    j = std::trunc(u * std::trunc(C * (p.y - k[2].y) / (k[1].y - k[2].y)) +
                   (1 - u) * std::trunc(C * (p.y - k[0].y) / (k[3].y - k[0].y)));
  }
  // Written as a negated range test so that NaN, which a grid of no width gives by dividing zero
  // by zero, is refused as well.
  if (!(i >= 0 && i < rows && j >= 0 && j < cols)) return nullptr;
  return &at(static_cast<int>(i), static_cast<int>(j));
}

void ElevGrid::fill(int16_t value) {
  for (ElevCell& e : cells) e.height = value;
  updateMinMax();
}

// Pulls heights toward the target by a sine weight that is 1 at the centre and 0 at the radius.
// Halfway out the angle is 45 degrees and the weight about 0.707, so a cell at 0 with a target of
// 100 becomes 70.
void ElevGrid::sculpt(int16_t height, float radius, const WCoord& c) {
  if (radius < 1 || cells.empty()) return;
  const WCoord& a = corner[0];
  const WCoord& b = corner[1];
  for (int i = 0; i < rows; i++) {
    for (int j = 0; j < cols; j++) {
      const double x = a.x + (b.x - a.x) * i / rows;
      const double y = a.y + (b.y - a.y) * j / cols;
      double d;
      if (c.ctype == WC_XYZ)
        d = std::sqrt((c.x - x) * (c.x - x) + (c.y - y) * (c.y - y));
      else
        d = c.distanceTo(WCoord(x, y, c.z, WC_LLA));
      if (static_cast<float>(d) >= radius) continue;
      float angle = 90.0f * (radius - static_cast<float>(d)) / radius;
      angle = std::min(90.0f, std::max(0.0f, angle));
      const float w = std::sin(angle * 3.14159265358979f / 180.0f);
      ElevCell& e = at(i, j);
      e.height = static_cast<int16_t>(w * static_cast<float>(height - e.height) + e.height);
    }
  }
  updateMinMax();
}

// A cell is a spike when its two neighbours agree within 1 and it differs from both by at least t:
// 10, 60, 11 with t = 20 becomes 10, 10, 11.
void ElevGrid::smoothSpikes(int t) {
  auto fix = [t](ElevCell& a, ElevCell& b, ElevCell& c) {
    if (std::abs(a.height - c.height) <= 1 && std::abs(a.height - b.height) >= t &&
        std::abs(c.height - b.height) >= t)
      b.height = static_cast<int16_t>((a.height + c.height) * 0.5);
  };
  if (cols > 2)
    for (int i = 0; i < rows; i++)
      for (int j = 1; j < cols - 1; j++) fix(at(i, j - 1), at(i, j), at(i, j + 1));
  // This pass works on the results of the first one. The four corner cells have no pair of
  // neighbours in either direction and are never changed.
  if (rows > 2)
    for (int j = 0; j < cols; j++)
      for (int i = 1; i < rows - 1; i++) fix(at(i - 1, j), at(i, j), at(i + 1, j));
  updateMinMax();
}

// Whole cells are copied, shade and mark included, and only where this grid lies inside the other.
// Where several source cells fall on one target cell, the last one stays.
void ElevGrid::copyInto(ElevGrid* o) const {
  if (!o || o->cells.empty() || cells.empty()) return;
  const WCoord& a = corner[0];
  const WCoord& b = corner[1];
  const WCoord& oa = o->corner[0];
  const WCoord& ob = o->corner[1];
  for (int i = 0; i < rows; i++) {
    for (int j = 0; j < cols; j++) {
      const double x = a.x + (b.x - a.x) * i / rows;
      const double y = a.y + (b.y - a.y) * j / cols;
      if (x < std::min(oa.x, ob.x) || x > std::max(oa.x, ob.x) || y < std::min(oa.y, ob.y) ||
          y > std::max(oa.y, ob.y))
        continue;
      const int oi = static_cast<int>(o->rows * (x - oa.x) / (ob.x - oa.x));
      const int oj = static_cast<int>(o->cols * (y - oa.y) / (ob.y - oa.y));
      // Each source cell also fills the next row and column of the target, which closes gaps when
      // the target is finer. The range test is needed because the extra cell, or a point on the
      // far edge, can fall past the end.
      for (int di = 0; di < 2; di++)
        for (int dj = 0; dj < 2; dj++)
          if (oi + di >= 0 && oi + di < o->rows && oj + dj >= 0 && oj + dj < o->cols)
            o->at(oi + di, oj + dj) = at(i, j);
    }
  }
  o->updateMinMax();
}

// The heights do not change, but moved corners can differ in rounding, so the rectangle test is
// made again. The layer's bounds are left to the caller, as ElevMap::moveTo() shows.
void ElevGrid::moveBy(double dx, double dy) {
  for (WCoord& c : corner) {
    c.x += dx;
    c.y += dy;
  }
  updateMinMax();
  if (owner && owner->terrain) project(owner->terrain->scale);
}

void ElevGrid::moveTo(const WCoord& position) {
  const WCoord p = flat(position);
  moveBy(p.x - corner[0].x, p.y - corner[0].y);
}

// Corner 0 stays and the number of cells stays, so the same heights are stretched or squeezed over
// the new box.
void ElevGrid::setSecondCorner(const WCoord& position) {
  corner[1] = flat(position);
  deriveCorners();
  updateMinMax();
  if (owner && owner->terrain) project(owner->terrain->scale);
}

// Gives the position of a cell and its height. A grid without cells leaves the output untouched.
void ElevGrid::randomPoint(WCoord* out) const {
  if (!out || cells.empty()) return;
  const int i = rand15() % rows;
  const int j = rand15() % cols;
  out->x = corner[0].x + (corner[1].x - corner[0].x) * i / rows;
  out->y = corner[0].y + (corner[1].y - corner[0].y) * j / cols;
  out->z = at(i, j).height;
  out->ctype = WC_XYZ;
}

// --- layer -------------------------------------------------------------------------------------

ElevMap::ElevMap() : MapLayer(MLK_Elevation, "elev", "Elev", "elevation") {
  setDefaultBands(0);
  updateBounds();
}

ElevMap::~ElevMap() = default;

ElevMap::ElevMap(const ElevMap& o) : MapLayer(o) { copyFrom(o); }

ElevMap& ElevMap::operator=(const ElevMap& o) {
  if (this != &o) {
    MapLayer::operator=(o);
    copyFrom(o);
  }
  return *this;
}

// The grids are copied one by one and given this layer as owner. lastGrid is not copied, since it
// would point to a grid owned by the other layer.
void ElevMap::copyFrom(const ElevMap& o) {
  grids.clear();
  for (const auto& g : o.grids) {
    grids.push_back(std::make_unique<ElevGrid>(*g));
    grids.back()->owner = this;
  }
  negBands = o.negBands;
  posBands = o.posBands;
  savedNegBands = o.savedNegBands;
  savedPosBands = o.savedPosBands;
  boundsMin = o.boundsMin;
  boundsMax = o.boundsMax;
  demTypeSet = o.demTypeSet;
  demType = o.demType;
  noDataOn = o.noDataOn;
  noDataValue = o.noDataValue;
  shading = o.shading;
  shadeFactor = o.shadeFactor;
  lightHeight = o.lightHeight;
  lightPosition = o.lightPosition;
  drawOption = o.drawOption;
  reduction = o.reduction;
  pictureLocked = o.pictureLocked;
  blendBands = o.blendBands;
  picture = o.picture;
  lastZoom = o.lastZoom;
  pictureOrigin[0] = o.pictureOrigin[0];
  pictureOrigin[1] = o.pictureOrigin[1];
  lastCentre[0] = o.lastCentre[0];
  lastCentre[1] = o.lastCentre[1];
  lastGrid = nullptr;
  renders = o.renders;
}

void ElevMap::reset() {
  items = 0;
  grids.clear();
  lastGrid = nullptr;
  path.clear();
  demTypeSet = -1;
  demType = 99;
  updateBounds();
}

// Type 99 counts as no choice and sets demTypeSet to 0. load() uses the type only when demTypeSet
// is 1, so neither 99 nor the -1 left by reset() selects one.
void ElevMap::setDemType(const WCoord& c) {
  demType = static_cast<int16_t>(c.ctype);
  demTypeSet = c.ctype == 99 ? 0 : 1;
}

// Below zero resets only the negative bands, above zero only the positive ones, and zero both.
void ElevMap::setDefaultBands(int which) {
  if (which <= 0) negBands.assign(std::begin(kNegBands), std::end(kNegBands));
  if (which >= 0) posBands.assign(std::begin(kPosBands), std::end(kPosBands));
}

// The other layer must be an ElevMap. It loses its grids and gets the default bands, not this
// layer's.
void ElevMap::copySettingsTo(MapLayer* other) const {
  ElevMap* o = static_cast<ElevMap*>(other);
  o->noDataValue = noDataValue;
  o->noDataOn = noDataOn;
  o->shading = shading;
  o->blendBands = blendBands;
  o->shadeFactor = shadeFactor;
  o->lightHeight = lightHeight;
  o->reduction = reduction;
  o->drawOption = drawOption;
  o->grids.clear();
  o->lastGrid = nullptr;
  o->setDefaultBands(0);
}

// The reader is chosen by the extension in lower case. The bounds are refreshed and the remembered
// grid dropped whatever the outcome, because a reader may have replaced the whole list.
int ElevMap::load(const char* file) {
  int result = 0;
  bool held = false;
  if (!file || !*file) return 0;
  const char* ext = pathGetExt(file, 0);
  std::string e = ext ? ext : "";
  // The cast to unsigned char is needed because std::tolower is undefined for negative values.
  for (char& c : e) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (e == "dem") {
    result = addDem(file, demTypeSet == 1, demType);
  } else if (e == "hgt") {
    result = addHgt(file);
  } else if (e == "asc") {
    WCoord zone(0, 0, 0, WC_UTM);
    zone.setUtmZone(24, 'N');
    result = addAscGrid(file, zone);
  } else if (e.size() == 3 && e[0] == 'd' && e[1] == 't' && e[2] >= '0' && e[2] <= '5') {
    // Has to be asked before the load, since afterwards the new tile could be found too. A tile
    // already present gives result 0, yet the user interface is still told during a run.
    held = findGrid(pathGetName(file)) != nullptr;  // a tile is loaded once per file name
    result = addDted(file);
  } else if (e == "elev") {
    result = readElev(file);
  } else {
    elevLog("elevation layer: %s: not an elevation file (extension \"%s\")", file, e.c_str());
  }
  updateBounds();
  lastZoom = 0;
  lastGrid = nullptr;
  if ((result > 0 || held) && mapRunUnderWay()) notifyGui(file);
  return result;
}

int ElevMap::notifyGui(const char* file) {
  LayerUpdate u;
  // Clears the padding as well, so no leftover stack bytes go out with the record.
  std::memset(&u, 0, sizeof u);
  u.kind = MLK_ElevationRequest;  // 50 on the wire
  u.valid = 1;
  u.flag = demTypeSet == 1 ? 1 : 0;
  u.ctype = demType;
  return mapPushLayerUpdate(file, u);
}

// Tries the path as given, then the data folder's Elev folder, then the current folder. Returns
// the number of grids, so a good file without grids replaces the list and still returns 0.
int ElevMap::readElev(const char* file) {
  std::string tried = file;
  FILE* f = std::fopen(file, "rb");
  const bool first = f != nullptr;
  if (!f) {
    const char* data = getCorvaneData();
    if (data && *data) {
      tried = std::string(data) + "/Elev/" + pathGetName(file);
      f = std::fopen(tried.c_str(), "rb");
    }
  }
  if (!f) {
    tried = std::string("./") + pathGetName(file);
    f = std::fopen(tried.c_str(), "rb");
  }
  if (!f) {
    elevLog("elevation layer: %s does not open", file);
    return 0;
  }
  const char* name = tried.c_str();
  // Read into a scratch list: a file refused part way leaves the layer as it was.
  char line[128] = {};
  int bandCount = 0, version = -1;
  // Only the band count is required. A first line without a version leaves -1, which is read like
  // version 100 and below, with heights as text.
  if (!std::fgets(line, 101, f) || std::sscanf(line, "%d %d", &bandCount, &version) < 1 ||
      bandCount < 0 || bandCount > 10000) {
    elevLog("%s: the first line (band count, version) is missing or wrong", name);
    std::fclose(f);
    return 0;
  }
  if (version > 106) {
    elevLog("%s: version %d is newer than this reader knows", name, version);
    std::fclose(f);
    return 0;
  }
  std::vector<ElevBand> neg, pos;
  for (int k = 0; k < bandCount; k++) {
    int h, r, g, b;
    if (std::fscanf(f, "%d\t%d\t%d\t%d\n", &h, &r, &g, &b) != 4) {
      elevLog("%s: band %d cut short", name, k);
      std::fclose(f);
      return 0;
    }
    ElevBand band{uint8_t(r), uint8_t(g), uint8_t(b), int16_t(h)};
    (h > 0 ? pos : neg).push_back(band);
  }
  int count = 0;
  WCoord lo, hi;
  if (std::fscanf(f, "%d\n", &count) != 1 || count < 0 || !lo.read(f) || !hi.read(f)) {
    elevLog("%s: the grid count or the bounds are missing", name);
    std::fclose(f);
    return 0;
  }
  std::vector<std::unique_ptr<ElevGrid>> list;
  for (int k = 0; k < count; k++) {
    auto g = std::make_unique<ElevGrid>(this);
    if (!g->read(f, version, name)) {
      std::fclose(f);
      return 0;
    }
    // Marks grids that came in during a live run, so that removeRuntimeGrids() can take them out
    // again.
    g->runtimeFlag = linkRunIsLive() ? 1 : 0;
    list.push_back(std::move(g));
  }
  std::fclose(f);
  // From here nothing can fail any more, so the grids and bands change together.
  grids = std::move(list);
  negBands = std::move(neg);
  posBands = std::move(pos);
  boundsMin = flat(lo);
  boundsMax = flat(hi);
  lastGrid = nullptr;
  // The path is kept only when the file opened under the name given, not when a fallback folder
  // supplied it.
  if (first) path = mapCut(file, 256);
  return count;
}

// Returns the number of grids, so an empty layer gives 0 even when its file was written. The
// bounds are refreshed first because they go into the file.
int ElevMap::save(const char* file) {
  if (!file || !*file) return 0;
  updateBounds();
  std::string name = file;
  if (name.find(".elev") == std::string::npos) name += ".elev";
  FILE* f = wholeFileCreateAsGiven(name.c_str());
  if (!f) {
    elevLog("elevation layer: %s cannot be created", name.c_str());
    return 0;
  }
  std::fprintf(f, "%d\t%d\n", static_cast<int>(negBands.size() + posBands.size()), 106);
  for (const auto* list : {&negBands, &posBands})
    for (const ElevBand& b : *list) std::fprintf(f, "%d\t%d\t%d\t%d\n", b.height, b.r, b.g, b.b);
  std::fprintf(f, "%d\n", static_cast<int>(grids.size()));
  boundsMin.write(f);
  boundsMax.write(f);
  for (const auto& g : grids) g->write(f);
  if (!wholeFileFinish(f, true)) {
    elevLog("elevation layer: %s could not be written whole; the file keeps its content",
            name.c_str());
    return 0;
  }
  // Set only after the file is complete, so a failed save leaves the layer's path as it was.
  path = mapCut(name, 256);
  return static_cast<int>(grids.size());
}

int ElevMap::addDted(const char* file) {
  if (findGrid(pathGetName(file))) return 0;
  auto g = std::make_unique<ElevGrid>(this);
  if (!g->readDted(file) || !g->hasCells()) return 0;
  return addGrid(std::move(g));
}

// Takes ownership of the grid, which is lost if the list cannot grow.
int ElevMap::addGrid(std::unique_ptr<ElevGrid> grid) {
  if (!grid) return 0;
  grid->owner = this;
  grid->runtimeFlag = linkRunIsLive() ? 1 : 0;
  try {
    grids.push_back(std::move(grid));
  } catch (const std::bad_alloc&) {
    std::printf("Array allocation error! No more memory!\n");
    return 0;
  }
  updateBounds();
  return 1;
}

int ElevMap::removeGridAt(int index) {
  if (index < 0 || index >= static_cast<int>(grids.size())) return 0;
  // Must come before the erase, which destroys the grid that lastGrid may point to.
  if (lastGrid == grids[size_t(index)].get()) lastGrid = nullptr;
  grids.erase(grids.begin() + index);
  updateBounds();
  return 1;
}

int ElevMap::removeGrid(const char* name) {
  for (size_t k = 0; name && k < grids.size(); k++)
    if (grids[k]->name == name) return removeGridAt(static_cast<int>(k));
  return 0;
}

// The pointer is only compared, never followed, so passing one to a grid that is already gone does
// no harm.
int ElevMap::removeGrid(const ElevGrid* grid) {
  for (size_t k = 0; k < grids.size(); k++)
    if (grids[k].get() == grid) return removeGridAt(static_cast<int>(k));
  return 0;
}

void ElevMap::removeRuntimeGrids() {
  const size_t before = grids.size();
  grids.erase(std::remove_if(grids.begin(), grids.end(),
                             [](const std::unique_ptr<ElevGrid>& g) { return g->runtimeFlag; }),
              grids.end());
  if (grids.size() != before) {
    lastGrid = nullptr;
    updateBounds();
  }
}

ElevGrid* ElevMap::findGrid(const char* name) {
  for (const auto& g : grids)
    if (name && g->name == name) return g.get();
  return nullptr;
}

void ElevMap::updateBounds() {
  // Flat map coordinates are a plate carree: the smallest latitude and longitude of the
  // corners 0 are the smallest flat y and x, so the bounds are taken on the flat corners
  // directly (no round trip through degrees that could move an edge by a rounding step).
  items = static_cast<int32_t>(grids.size());
  double xMin = 1e18, yMin = 1e18, xMax = -1e18, yMax = -1e18;
  double zMin = 999999999.0, zMax = -999999999.0;
  bool any = false;
  for (const auto& g : grids) {
    // Disabled grids still count for the height range, but not for the extent.
    zMin = std::min(zMin, static_cast<double>(g->minHeight));
    zMax = std::max(zMax, static_cast<double>(g->maxHeight));
    if (g->disabled) continue;
    const WCoord a = flat(g->corner[0]), b = flat(g->corner[1]);
    xMin = std::min(xMin, a.x);
    yMin = std::min(yMin, a.y);
    xMax = std::max(xMax, b.x);
    yMax = std::max(yMax, b.y);
    any = true;
  }
  // With no enabled grid the box is turned inside out, minimum above maximum. findCell() then
  // rejects every point and contentBounds() reports nothing.
  if (!any) {
    boundsMin = WCoord(1e18, 1e18, zMin);
    boundsMax = WCoord(-1e18, -1e18, zMax);
    return;
  }
  boundsMin = WCoord(xMin, yMin, zMin);
  boundsMax = WCoord(xMax, yMax, zMax);
}

// Either output may be null.
int ElevMap::contentBounds(WCoord* lo, WCoord* hi) const {
  if (grids.empty() || boundsMin.x > boundsMax.x) return 0;
  if (lo) *lo = boundsMin;
  if (hi) *hi = boundsMax;
  return 1;
}

ElevCell* ElevMap::findCell(const WCoord& position) {
  WCoord p(position);
  if (p.ctype != WC_XYZ) p.convertTo(WC_XYZ);
  if (p.x < boundsMin.x || p.x > boundsMax.x || p.y < boundsMin.y || p.y > boundsMax.y)
    return nullptr;
  // The grid used last is tried first, which makes runs of nearby queries cheap. Where grids
  // overlap it goes on answering while it holds the point.
  if (lastGrid && lastGrid->contains(p)) {
    if (ElevCell* c = lastGrid->findCell(p)) return c;
  }
  // Goes from the newest grid to the oldest, so a grid added later hides earlier ones beneath it.
  for (size_t k = grids.size(); k-- > 0;) {
    ElevGrid* g = grids[k].get();
    if (g->disabled || !g->contains(p)) continue;
    lastGrid = g;
    if (ElevCell* c = g->findCell(p)) return c;
  }
  return nullptr;
}

// A height of 0 can mean sea level or no data; missed tells them apart and has to be read before
// the next query.
float ElevMap::getAlt(const WCoord& position) {
  const ElevCell* c = findCell(position);
  missed = c ? 0 : 1;
  return c ? static_cast<float>(c->height) : 0.0f;
}

// Gives 0 and leaves rgb alone when there are no bands. A height above the top band uses the last
// one, and f scales the brightness.
int ElevMap::bandColour(uint8_t rgb[3], const std::vector<ElevBand>& bands, int16_t h,
                        float f) const {
  if (bands.empty()) return 0;
  size_t k = 0;
  while (k < bands.size() && h > bands[k].height) k++;
  const bool above = k == bands.size();
  if (above) k = bands.size() - 1;
  const ElevBand& hi = bands[k];
  const bool blend = blendBands && k > 0;
  for (int c = 0; c < 3; c++) {
    const int chi = c == 0 ? hi.r : c == 1 ? hi.g : hi.b;
    int v = chi;
    if (blend) {
      const ElevBand& lo = bands[k - 1];
      const int clo = c == 0 ? lo.r : c == 1 ? lo.g : lo.b;
      const int span = hi.height - lo.height;
      // Linear mix of two bands. Between height 100 with green 154 and height 200 with green 255,
      // a cell at 150 gets (101 * 150 + 154 * 200 - 255 * 100) / 100 = 204.
      if (span != 0) v = ((chi - clo) * h + clo * hi.height - chi * lo.height) / span;
    }
    const float out = static_cast<float>(v) * f;
    // Needed because a height beyond the top band carries the mix past its end, and f can push the
    // value over 255.
    rgb[c] = static_cast<uint8_t>(out < 0 ? 0 : out > 255 ? 255 : out);
  }
  return 1;
}

// --- editing -----------------------------------------------------------------------------------

int ElevMap::addFlatGrid(const WCoord& a, const WCoord& b, double spacing) {
  if (spacing <= 0) return 0;
  const WCoord fa = flat(a), fb = flat(b);
  auto g = std::make_unique<ElevGrid>(this);
  // A box of 10000 metres with a spacing of 100 gives 100 rows. A side shorter than one spacing
  // gives 0, which allocGrid() refuses.
  const int r = static_cast<int>(std::fabs(fb.x - fa.x) / spacing);
  const int c = static_cast<int>(std::fabs(fb.y - fa.y) / spacing);
  if (!g->allocGrid(r, c)) return 0;
  g->setName(grids.empty() ? std::string("generated")
                           : "generated_" + std::to_string(grids.size() + 1));
  g->latInterval = g->lonInterval = 300;
  // Any two opposite corners will do, since they are sorted into south-west and north-east here.
  g->corner[0] = WCoord(std::min(fa.x, fb.x), std::min(fa.y, fb.y), 0);
  g->corner[1] = WCoord(std::max(fa.x, fb.x), std::max(fa.y, fb.y), 0);
  g->deriveCorners();
  g->updateMinMax();
  reduction = 1;
  const int ok = addGrid(std::move(g));
  if (ok) projectPicture(1.0f);
  return ok;
}

// Replaces all grids by one with the cell density of the first: 1000 rows over 100 km become 500
// over 50 km. The old heights are not carried over.
int ElevMap::addOptimizedGrid(const WCoord& lo, const WCoord& hi) {
  if (grids.empty()) return 0;
  const ElevGrid& first = *grids.front();
  const WCoord a = flat(lo), b = flat(hi);
  const double ex = first.corner[1].x - first.corner[0].x;
  const double ey = first.corner[1].y - first.corner[0].y;
  if (ex == 0 || ey == 0) return 0;
  auto g = std::make_unique<ElevGrid>(this);
  const int r = static_cast<int>(first.rows / ex * std::fabs(b.x - a.x));
  const int c = static_cast<int>(first.cols / ey * std::fabs(b.y - a.y));
  // Destroys the grid that first refers to, so the counts have to be worked out above. If the new
  // cells are refused, the layer stays empty.
  grids.clear();
  lastGrid = nullptr;
  if (!g->allocGrid(r, c)) {
    updateBounds();
    return 0;
  }
  g->setName("optimized");
  g->latInterval = g->lonInterval = 300;
  g->corner[0] = a;
  g->corner[1] = b;
  g->deriveCorners();
  g->updateMinMax();
  return addGrid(std::move(g));
}

// A null name fills every grid, disabled ones included.
void ElevMap::fillGrids(int16_t value, const char* name) {
  for (const auto& g : grids)
    if (!name || g->name == name) g->fill(value);
  updateBounds();
}

void ElevMap::fillGrid(int16_t value, int index) {
  if (index < 0 || index >= static_cast<int>(grids.size())) return;
  grids[size_t(index)]->fill(value);
  updateBounds();
}

void ElevMap::sculpt(int16_t height, float radius, const WCoord& centre) {
  for (const auto& g : grids) g->sculpt(height, radius, centre);
  updateBounds();
}

void ElevMap::smoothSpikes(int threshold) {
  for (const auto& g : grids) g->smoothSpikes(threshold);
  updateBounds();
}

// The south-west corner of the layer's box lands on the position, and one shift for all grids
// keeps their places relative to each other.
void ElevMap::moveTo(const WCoord& position) {
  const WCoord p = flat(position);
  const double dx = p.x - boundsMin.x, dy = p.y - boundsMin.y;
  for (const auto& g : grids) g->moveBy(dx, dy);
  updateBounds();
}

void ElevMap::spreadBands(int low, int high, int side) {
  if (side == -1 && low < 0 && negBands.size() >= 5) {
    if (low > high) std::swap(low, high);
    if (std::abs(low) < 10) low = -10;
    // From -1000 to 0 the step is 200, giving -1000, -800, -600, -400 and -200; the last is then
    // set to 0 so that the bands reach sea level.
    const int s = std::abs((std::min(high, 0) - low) / 5);
    for (int k = 0; k < 5; k++) negBands[size_t(k)].height = static_cast<int16_t>(low + k * s);
    negBands.back().height = 0;
  } else if (side == 1 && high > 0 && posBands.size() >= 13) {
    if (low > high) std::swap(low, high);
    low = std::max(low, 0);
    // From 0 to 1300 the step is 100 and the bands run from 0 to 1200. The minimum of 26 keeps the
    // step at 2 or more when low is 0, so that neighbouring bands do not share a height.
    const int s = std::abs((std::max(std::abs(high), 26) - low) / 13);
    for (int k = 0; k < 13; k++) posBands[size_t(k)].height = static_cast<int16_t>(low + k * s);
    posBands.front().height = 0;
  }
  makePicture(1.0f);
}

void ElevMap::saveBands() {
  savedNegBands = negBands;
  savedPosBands = posBands;
}

// Needs an earlier saveBands(): the saved lists are moved out, so a second restore in a row leaves
// the layer without bands.
void ElevMap::restoreBands() {
  negBands = std::move(savedNegBands);
  posBands = std::move(savedPosBands);
  savedNegBands.clear();
  savedPosBands.clear();
}

void ElevMap::clearSavedBands() {
  savedNegBands.clear();
  savedPosBands.clear();
}

// Samples start at the first point, and the end point is not reached: 1000 metres with a step of
// 300 give heights at 0, 300 and 600. A step below 1 or a line shorter than one step gives an
// empty list.
std::vector<int16_t> ElevMap::profile(const WCoord& from, const WCoord& to, float step,
                                      int* count) {
  std::vector<int16_t> out;
  if (count) *count = 0;
  if (step < 1) return out;
  const WCoord a = flat(from), b = flat(to);
  const double dist = std::hypot(b.x - a.x, b.y - a.y);
  const int n = static_cast<int>(dist / step);
  if (n <= 0) return out;
  out.resize(size_t(n));
  missed = 0;
  for (int i = 0; i < n; i++) {
    const double t = dist > 0 ? i * step / dist : 0;
    const ElevCell* c = findCell(WCoord(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 0));
    // A point without a cell is entered as 0 to keep the spacing, and missed is set if this
    // happened anywhere on the line.
    out[size_t(i)] = c ? c->height : 0;
    if (!c) missed = 1;
  }
  if (count) *count = n;
  return out;
}

// Each grid is picked about equally often, whatever its size.
int ElevMap::randomPoint(WCoord* out) const {
  if (grids.empty() || !out) return 0;
  grids[size_t(rand15()) % grids.size()]->randomPoint(out);
  return 1;
}

// disabled works as a counter, not a flag: adding 1 and later -1 brings back the enabled grids,
// while one that was already at 1 goes to 2 and back and stays disabled.
void ElevMap::offsetDisabled(int value) {
  for (const auto& g : grids) g->disabled += value;
  updateBounds();
}
