// The OpenFlight layer: tile trees, the ".opf" tile-set file, level of detail, altitude and
// setting aside (see openflt_map.h).
#include "maps/openflt_map.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <map>

#include "core/folders.h"
#include "core/log_file.h"
#include "core/paths.h"
#include "core/text_io.h"
#include "link/link_state.h"
#include "maps/map_lod.h"
#include "maps/map_text.h"
#include "maps/terrain_rep.h"
#include "core/whole_file.h"

namespace {

// Keeps a layer of terrain tiles that comes either from a tree of .flt files or from one tile-set
// file. load chooses by extension: loadTree follows references recursively and appends tiles,
// while loadSet reads a whole set and then replaces the tiles. The lists tiles and setAside own
// the tiles; parent and child links are plain pointers between them, which copying and deleting
// have to rewire. The layout templates serve both LeOut and LeIn, so save and loadSet share one
// description of the binary blocks. Level of detail and scale are pushed to the tiles, and bounds
// are gathered from them.
constexpr double kBoundStart = 999999999.0;

// --- little-endian blocks of the ".opf" file ----------------------------------------------------

class LeOut {
 public:
  void u8(uint8_t v) { b_.push_back(v); }
  void i16(int16_t v) { raw(&v, 2); }
  void i32(int32_t v) { raw(&v, 4); }
  void f32(float v) { raw(&v, 4); }
  void f64(double v) { raw(&v, 8); }
  void pad(size_t n) { b_.insert(b_.end(), n, 0); }
  void bytes(const void* p, size_t n) { raw(p, n); }
  const std::vector<uint8_t>& data() const { return b_; }

 private:
  // Copies the value as it lies in memory, so the blocks come out little-endian on a little-endian
  // machine. The early return keeps an empty vector's data pointer, which may be null, out of the
  // arithmetic.
  void raw(const void* p, size_t n) {
    if (n == 0) return;
    const uint8_t* c = static_cast<const uint8_t*>(p);
    b_.insert(b_.end(), c, c + n);
  }
  std::vector<uint8_t> b_;
};

// Reads into the fields it is given; the block's size is checked before it is read.
class LeIn {
 public:
  // Only a reference is kept, so the block must outlive the reader and must not be resized while
  // it is in use.
  explicit LeIn(const std::vector<uint8_t>& b) : b_(b) {}
  void u8(uint8_t& v) { v = b_[at_++]; }
  void i16(int16_t& v) { get(v); }
  void i32(int32_t& v) { get(v); }
  void f32(float& v) { get(v); }
  void f64(double& v) { get(v); }
  void pad(size_t n) { at_ += n; }
  void bytes(void* p, size_t n) {
    // memcpy must not get a null pointer even for length 0, and an empty vector may supply one.
    if (n == 0) return;
    std::memcpy(p, b_.data() + at_, n);
    at_ += n;
  }

 private:
  template <class T>
  void get(T& v) {
    std::memcpy(&v, b_.data() + at_, sizeof v);
    at_ += sizeof v;
  }
  const std::vector<uint8_t>& b_;
  size_t at_ = 0;
};

// These sizes must equal what the layouts below walk, because readTileRecord uses them to size its
// blocks. A vertex, for example, takes 1 + 7 + 24 + 12 + 4 + 4 + 4 = 56 bytes.
constexpr size_t kHeaderBlock = 160, kOldHeaderBlock = 128;
constexpr size_t kMaterialSize = 64, kGroupSize = 20, kObjectSize = 24, kFaceSize = 40,
                 kListSize = 28, kVertexSize = 56;

// Each block's layout is written once and walked both ways: by LeOut over const records
// when the set is written, by LeIn over records to fill when it is read.

// The header block of size 160, or 128 (up to the face id) in sets before version 116.
template <class Io, class Header>
void headerLayout(Io& io, Header& h, size_t size) {
  // The common part is 8 bytes up to projection, 14 doubles of 112 bytes, and 8 more with the two
  // ids and padding: 128. The newer tail adds 16 + 16 and gives 160.
  io.i32(h.revision);
  io.u8(h.units);
  io.pad(1);
  io.i16(h.projection);
  for (auto* d : {&h.swX, &h.swY, &h.deltaX, &h.deltaY, &h.deltaZ, &h.swLat, &h.swLon, &h.neLat,
                  &h.neLon, &h.originLat, &h.originLon, &h.lambertUpper, &h.lambertLower,
                  &h.radius})
    io.f64(*d);
  io.i16(h.nextLodId);
  io.i16(h.nextFaceId);
  io.pad(4);
  if (size < kHeaderBlock) return;
  io.i32(h.ellipsoid);
  io.pad(4);
  io.i16(h.utmZone);
  io.pad(6);
  for (auto* d : {&h.majorAxis, &h.minorAxis}) io.f64(*d);
}

// A group, object or face record: its id, its own fields, its parent's id.
template <class Io, class Record, class Fields>
void namedRecord(Io& io, Record& r, Fields fields) {
  // For a face the two ids take 8 bytes each and the fields between them 24, which makes the 40 of
  // kFaceSize.
  io.bytes(r.id, 8);
  fields();
  io.bytes(r.parent, 8);
}

// A tile's tables up to the vertices, its vectors already of their sizes; sizes[i] is the
// vertex count of list i.
template <class Io, class Tile, class Sizes>
void tablesLayout(Io& io, Tile& t, size_t headerSize, Sizes& sizes) {
  headerLayout(io, t.header, headerSize);
  io.bytes(t.palette.data(), 4096);
  for (int i = 0; i < OpenFltTile::OPF_COUNTS; i++) io.i32(t.counts[i]);
  io.bytes(t.vertexBuffer.data(), t.vertexBuffer.size());
  // A record starts with 8 bytes, so values must fill the other 56 of kMaterialSize, which is 14
  // floats.
  for (auto& m : t.materials) {
    io.i32(m.index);
    io.u8(m.flags);
    io.pad(3);
    for (auto& v : m.values) io.f32(v);
  }
  for (auto& g : t.groups)
    namedRecord(io, g, [&] {
      io.i16(g.priority);
      io.u8(g.flags);
      io.u8(g.layerCode);
    });
  for (auto& b : t.objects)
    namedRecord(io, b, [&] {
      io.i32(b.flags);
      io.i16(b.priority);
      io.i16(b.transparency);
    });
  for (auto& f : t.faces)
    namedRecord(io, f, [&] {
      io.u8(f.drawType);
      io.pad(1);
      io.i16(f.material);
      for (auto* c : {&f.lodControl, &f.flags, &f.lightMode}) io.u8(*c);
      for (auto* colour : {f.primary, f.alternate}) io.bytes(colour, 4);
      io.pad(1);
      for (auto* index : {&f.primaryIndex, &f.alternateIndex}) io.i32(*index);
    });
  for (size_t i = 0; i < t.lists.size(); i++) {
    auto& l = t.lists[i];
    io.pad(4);
    // When writing, sizes already holds the vertex counts; when reading, this fills it, and the
    // caller sizes the vertex vectors from it afterwards.
    io.i32(sizes[i]);
    io.i16(l.selection);
    io.pad(2);
    for (auto* bound : {&l.minX, &l.maxX, &l.minY, &l.maxY}) io.f32(*bound);
  }
}

template <class Io, class Vertex>
void vertexLayout(Io& io, Vertex& v) {
  io.u8(v.flag);
  io.pad(7);
  for (auto* d : {&v.x, &v.y, &v.z}) io.f64(*d);
  for (auto* n : {&v.sx, &v.sy, &v.sz}) io.i32(*n);
  io.bytes(v.colour, 4);
  io.i32(v.colourIndex);
  io.pad(4);
}

// Puts all tables first and then the vertices list by list, which is the order readTileRecord
// relies on.
void writeTables(LeOut& o, const OpenFltTile& t) {
  std::vector<int32_t> sizes;
  for (const FltVertexList& l : t.lists) sizes.push_back(static_cast<int32_t>(l.vertices.size()));
  tablesLayout(o, t, kHeaderBlock, sizes);
  for (const FltVertexList& l : t.lists)
    for (const FltVertex& v : l.vertices) vertexLayout(o, v);
}

// Reads n bytes at the current position when the file still holds them.
bool readBlock(FILE* f, long fileSize, size_t n, std::vector<uint8_t>* out) {
  // The size is compared with the rest of the file before the resize, so a false length does not
  // allocate.
  const long at = std::ftell(f);
  if (at < 0 || static_cast<unsigned long>(fileSize - at) < n) return false;
  out->resize(n);
  return n == 0 || std::fread(out->data(), 1, n, f) == n;
}

// Bytes left in the file after the current position.
long bytesLeft(FILE* f, long fileSize) {
  const long at = std::ftell(f);
  return at < 0 ? 0 : fileSize - at;
}

// One tile record of a set of that version; false (with a log line) when it is cut short or
// its counts do not fit in the file.
bool readTileRecord(MapIn& in, FILE* f, long fileSize, int version, OpenFltTile* t) {
  int hidden = 0;
  // Sets from version 112 on carry a fourth flag and full corner records; older ones have six
  // plain numbers.
  if (version >= 112) {
    if (!in.line("tile flags", 4, "%d %d %d %d", &hidden, &t->word8, &t->word12, &t->word80) ||
        !in.coord("tile minimum corner", &t->minCorner) ||
        !in.coord("tile maximum corner", &t->maxCorner))
      return false;
  } else {
    double x0, x1, y0, y1, z0, z1;
    if (!in.line("tile flags", 3, "%d %d %d", &hidden, &t->word8, &t->word12) ||
        !in.line("tile bounds", 6, "%lf %lf %lf %lf %lf %lf", &x0, &x1, &y0, &y1, &z0, &z1))
      return false;
    // The old line pairs minimum and maximum per axis, so the values are regrouped into two
    // corners.
    t->minCorner = WCoord(x0, y0, z0);
    t->maxCorner = WCoord(x1, y1, z1);
  }
  t->hidden = hidden;
  // Sets after 115 have one more integer before the scale, so the two forms need different
  // formats.
  if (version > 115) {
    if (!in.line("tile index", 4, "%d %d %d %f", &t->index, &t->colourIndex, &t->word92,
                 &t->scale))
      return false;
  } else if (!in.line("tile index", 3, "%d %d %f", &t->index, &t->colourIndex, &t->scale)) {
    return false;
  }
  std::string text;
  if (!in.token("tile name", &text)) return false;
  t->name = mapCut(text, 80);
  if (version > 112) {
    if (!in.token("tile folder", &text)) return false;
    t->folder = text;
  }
  int vbytes, nm, ng, no, nf, nl;
  if (!in.line("tile counts", 6, "%d %d %d %d %d %d", &vbytes, &nm, &ng, &no, &nf, &nl))
    return false;
  // The header grew after version 115, and this size goes both into need and into tablesLayout,
  // which must agree on it.
  const size_t headerSize = version > 115 ? kHeaderBlock : kOldHeaderBlock;
  const long left = bytesLeft(f, fileSize);
  // The sum is taken in 64 bits, as the counts come from the file. A tile with all counts 0 still
  // needs its header, the 4096 palette bytes and the table of counts.
  const long long need = static_cast<long long>(headerSize) + 4096 + 4 * OpenFltTile::OPF_COUNTS +
                         static_cast<long long>(vbytes) + kMaterialSize * static_cast<long long>(nm) +
                         kGroupSize * static_cast<long long>(ng) +
                         kObjectSize * static_cast<long long>(no) +
                         kFaceSize * static_cast<long long>(nf) + kListSize * static_cast<long long>(nl);
  if (vbytes < 0 || nm < 0 || ng < 0 || no < 0 || nf < 0 || nl < 0 || need > left) {
    fltLog("OpenFlight set: tile %s counts %d %d %d %d %d %d do not fit in the %ld bytes left",
            t->name.c_str(), vbytes, nm, ng, no, nf, nl, left);
    return in.fail("tile counts");
  }
  std::vector<uint8_t> block;
  if (!readBlock(f, fileSize, static_cast<size_t>(need), &block)) return in.fail("tile tables");
  LeIn b(block);
  // The vectors get their sizes before tablesLayout runs, because it walks the elements that are
  // there and adds none.
  t->vertexBuffer.resize(static_cast<size_t>(vbytes));
  t->materials.resize(static_cast<size_t>(nm));
  t->groups.resize(static_cast<size_t>(ng));
  t->objects.resize(static_cast<size_t>(no));
  t->faces.resize(static_cast<size_t>(nf));
  t->lists.resize(static_cast<size_t>(nl));
  std::vector<int32_t> sizes(static_cast<size_t>(nl));
  tablesLayout(b, *t, headerSize, sizes);
  long long vertices = 0;
  // One negative size sets the total to -1, and the second test then keeps it there, so later
  // sizes cannot hide it. Sizes 5, -2, 9 end at -1.
  for (int32_t n : sizes) {
    if (n < 0) vertices = -1;
    if (vertices >= 0) vertices += n;
  }
  if (vertices < 0 || vertices * static_cast<long long>(kVertexSize) > bytesLeft(f, fileSize)) {
    fltLog("OpenFlight set: tile %s names more vertices than the file holds", t->name.c_str());
    return in.fail("tile vertices");
  }
  // block is used again for the vertices, so the first reader must be finished with it by now; the
  // second reader starts at offset 0.
  if (!readBlock(f, fileSize, static_cast<size_t>(vertices) * kVertexSize, &block))
    return in.fail("tile vertices");
  LeIn v(block);
  for (size_t i = 0; i < t->lists.size(); i++) {
    t->lists[i].vertices.resize(static_cast<size_t>(sizes[i]));
    for (FltVertex& x : t->lists[i].vertices) vertexLayout(v, x);
  }
  return true;
}

// The path with '/' separators and without "./" components and doubled separators: the key
// by which the chain of references recognises a file.
std::string chainKey(const std::string& path) {
  std::string s(path.size() + 1, '\0');
  s.resize(static_cast<size_t>(pathToSlashes(path.c_str(), &s[0])));
  std::string out;
  size_t i = 0;
  // Goes through the path one component at a time. "./a//b/./c.flt" drops both dots and the empty
  // part and gives "a/b/c.flt". A ".." component is kept, so spellings that differ by one give
  // different keys.
  while (i < s.size()) {
    size_t j = s.find('/', i);
    if (j == std::string::npos) j = s.size();
    const std::string part = s.substr(i, j - i);
    if (part != "." && !(part.empty() && !out.empty())) {
      if (!out.empty() || (part.empty() && i == 0)) out += '/';
      out += part;
    }
    i = j + 1;
  }
  return out;
}

// A reference path that stays inside the referencing file's folder (relative, no "..").
bool staysInFolder(const std::string& ref) {
  // An absolute path, a drive or an empty reference is refused before the components are looked
  // at.
  if (ref.empty() || ref[0] == '/' || ref[0] == '\\' || pathHasDrive(ref.c_str())) return false;
  size_t i = 0;
  while (i <= ref.size()) {
    size_t j = ref.find_first_of("/\\", i);
    if (j == std::string::npos) j = ref.size();
    // Only a component that is exactly ".." is refused: "a/../b.flt" fails, while "..a/b.flt"
    // passes.
    if (ref.compare(i, j - i, "..") == 0 && j - i == 2) return false;
    i = j + 1;
  }
  return true;
}

}  // namespace

// --- the layer ------------------------------------------------------------------------------

OpenFltMap::OpenFltMap()
    : MapLayer(MLK_OpenFlt, "openflt", "OpenFlt", "OpenFlight"),
      minCorner(0, 0, 0, WC_LLA),
      maxCorner(0, 0, 0, WC_LLA) {
  setLod(1);
}

OpenFltMap::OpenFltMap(const OpenFltMap& other) : MapLayer(other) { *this = other; }

// Copies settings and tiles so that no pointer leads back into other. The tiles are cloned in a
// first pass and linked in a second, since a link can lead to a tile that has not been cloned yet.
OpenFltMap& OpenFltMap::operator=(const OpenFltMap& other) {
  if (&other == this) return *this;
  MapLayer::operator=(other);
  // The qualified name calls this class's version directly, without virtual dispatch.
  other.OpenFltMap::copySettingsTo(this);
  pickable = other.pickable;
  movable = other.movable;
  minCorner = other.minCorner;
  maxCorner = other.maxCorner;
  chain_.clear();
  // Deep copy; parent and child links are rewired to the copies.
  std::map<const OpenFltTile*, OpenFltTile*> copies;
  // Both lists enter one map, so a link between a shown tile and one set aside survives the copy.
  auto cloneAll = [&](const std::vector<std::unique_ptr<OpenFltTile>>& from,
                      std::vector<std::unique_ptr<OpenFltTile>>* to) {
    to->clear();
    for (const auto& t : from) {
      to->push_back(std::make_unique<OpenFltTile>(*t));
      to->back()->layer = this;
      copies[t.get()] = to->back().get();
    }
  };
  cloneAll(other.tiles, &tiles);
  cloneAll(other.setAside, &setAside);
  // At this point the copies still hold the source's pointers. Each is looked up and replaced; a
  // link to a tile in neither list becomes null, and null children are then removed.
  for (auto& entry : copies) {
    OpenFltTile* t = entry.second;
    auto found = copies.find(t->parentTile);
    t->parentTile = found == copies.end() ? nullptr : found->second;
    for (OpenFltTile*& c : t->children) c = copies.count(c) ? copies[c] : nullptr;
    t->children.erase(std::remove(t->children.begin(), t->children.end(), nullptr),
                      t->children.end());
  }
  return *this;
}

OpenFltMap::~OpenFltMap() = default;

// Frees the tiles of both lists, so pointers to them end here; the settings stay.
void OpenFltMap::reset() {
  items = 0;
  tiles.clear();
  setAside.clear();
  path.clear();
}

// A .flt file adds its tree to the tiles already held, while a set replaces them. The refresh
// steps after that run whether or not the file could be loaded.
int OpenFltMap::load(const char* file) {
  if (!file || !*file) return 0;
  int ok;
  if (pathCheckExt(file, "flt")) {
    chain_.clear();
    ok = loadTree(1, file, 0, nullptr, nullptr) != nullptr;
  } else {
    ok = loadSet(file) > 0;
  }
  setMapArea(terrain);
  // Hands the level to the new tiles; loadSet stores lod without doing so. With autoLod set,
  // onZoom chooses the level anew.
  setLod(lod);
  for (auto& t : tiles) t->unselectAll();
  updateBounds();
  onZoom(1.0f);
  return ok;
}

// Loads one file and then, unless noRefs is set, the files it refers to, each one level deeper.
// Null is returned only before the tile joins tiles, so a failed file leaves no half-made entry,
// and the chain stays balanced. The layer owns the returned tile.
OpenFltTile* OpenFltMap::loadTree(int depth, const char* file, int noRefs,
                                  OpenFltTile* parentTile, const FltReference* ref) {
  if (!file || !pathCheckExt(file, "flt")) return nullptr;
  const std::string key = chainKey(file);
  if (depth > kMaxReferenceDepth) {
    fltLog("OpenFlight: %s refused: references nested deeper than %d", file,
            kMaxReferenceDepth);
    return nullptr;
  }
  // chain_ holds the files from the root down to the present parent, not all files loaded so far.
  // A file that two siblings refer to is therefore loaded twice, and only one that leads back to
  // itself is refused.
  if (std::find(chain_.begin(), chain_.end(), key) != chain_.end()) {
    fltLog("OpenFlight: %s refused: it references itself through its chain of references",
            file);
    return nullptr;
  }
  auto tile = std::make_unique<OpenFltTile>(this, static_cast<int>(tiles.size()));
  tile->name = mapCut(pathGetName(file), 80);
  std::string dir = pathGetDir(file);
  while (!dir.empty() && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
  // A folder equal to the whole path is stored as empty, and base below then adds no slash.
  tile->folder = dir == file ? std::string() : dir;
  tile->parentTile = parentTile;
  tile->runTile = linkRunIsLive() ? 1 : 0;
  if (!tile->loadFlt(file)) return nullptr;
  // The reference is applied before this tile's own references load, so its children meet a parent
  // that is already in place.
  if (ref && parentTile) tile->applyReference(*ref, *parentTile);
  // The raw pointer stays good while tiles grows, because the vector moves the owners and not the
  // tiles.
  OpenFltTile* t = tile.get();
  tiles.push_back(std::move(tile));
  if (!noRefs) {
    chain_.push_back(key);
    // The list may grow while the references load: iterate over a copy.
    const std::vector<FltReference> refs = t->references;
    for (const FltReference& r : refs) {
      const std::string base = t->folder.empty() ? std::string() : t->folder + "/";
      OpenFltTile* child = nullptr;
      // With folder "models", the reference "trees/oak.flt" is tried as "models/trees/oak.flt".
      if (staysInFolder(r.path)) {
        child = loadTree(depth + 1, (base + r.path).c_str(), 0, t, &r);
      } else {
        fltLog("OpenFlight: reference %s of %s leaves its folder; looked for by file name",
                r.path.c_str(), t->name.c_str());
      }
      // The second try uses the file name alone, here "models/oak.flt". It also serves references
      // that leave the folder, so those are looked up beside the referring file.
      if (!child) child = loadTree(depth + 1, (base + pathGetName(r.path.c_str())).c_str(), 0, t, &r);
      if (child) t->children.push_back(child);
    }
    chain_.pop_back();
  }
  t->unselectAll();
  t->updateBounds();
  return t;
}

// Stores the area and rescales the visible tiles to 1.0. With autoLod set the level becomes 20
// until onZoom picks one for the scale.
void OpenFltMap::setMapArea(TerrainRep* area) {
  terrain = area;
  if (autoLod) setLod(20);
  for (auto& t : tiles)
    if (!t->hidden) t->setScale(1.0f, terrain);
}

void OpenFltMap::onZoom(float scale) {
  if (autoLod) setLod(mapLodForZoom(scale));
  for (auto& t : tiles)
    if (!t->hidden) t->setScale(scale, terrain);
}

void OpenFltMap::project(float scale, int mode) {
  (void)mode;
  onZoom(scale);
}

// Hidden tiles get the level too, unlike the scale, which setMapArea and onZoom pass to visible
// tiles only.
void OpenFltMap::setLod(int level) {
  lod = mapClampLod(level);
  for (auto& t : tiles) t->setLod(lod);
}

// Starts from reversed corners and widens them by each visible tile. With none visible the minimum
// stays above the maximum, which contentBounds reports as 0.
void OpenFltMap::updateBounds() {
  minCorner = WCoord(kBoundStart, kBoundStart, kBoundStart);
  maxCorner = WCoord(-kBoundStart, -kBoundStart, -kBoundStart);
  for (const auto& t : tiles) {
    if (t->hidden) continue;
    minCorner.x = std::min(minCorner.x, t->minCorner.x);
    minCorner.y = std::min(minCorner.y, t->minCorner.y);
    minCorner.z = std::min(minCorner.z, t->minCorner.z);
    maxCorner.x = std::max(maxCorner.x, t->maxCorner.x);
    maxCorner.y = std::max(maxCorner.y, t->maxCorner.y);
    maxCorner.z = std::max(maxCorner.z, t->maxCorner.z);
  }
}

int OpenFltMap::contentBounds(WCoord* lo, WCoord* hi) const {
  OpenFltMap* self = const_cast<OpenFltMap*>(this);
  self->updateBounds();
  // lo and hi are left unwritten in this case.
  if (minCorner.x > maxCorner.x) return 0;
  *lo = minCorner;
  *hi = maxCorner;
  return 1;
}

namespace {

WCoord flat(const WCoord& c) {
  WCoord out(c);
  if (out.ctype == WC_LLA) out.convertLLAtoXYZ();
  return out;
}

}  // namespace

// Returns the highest surface among the visible tiles under the point, plus the layer's offset.
// Heights 12 and 15 with offset 2 give 17. When no tile covers the point the offset alone is
// returned and missed stays 1, so callers must look at missed.
float OpenFltMap::altitudeAt(const WCoord& position) {
  const WCoord p = flat(position);
  missed = 1;
  float best = 0;
  for (const auto& t : tiles) {
    if (t->hidden || !p.isInRect(t->minCorner, t->maxCorner)) continue;
    const float h = t->heightAt(p.x, p.y);
    // missed doubles as the sign that no height is stored yet, so a first height of -30 is taken
    // although it is below the initial 0.
    if (missed || h > best) best = h;
    missed = 0;
  }
  return altitudeOffset + best;
}

// Moves tiles out of use without freeing them. Only the owners change lists, so parent and child
// pointers stay valid. Repeated calls narrow the set further, as tiles set aside earlier are not
// tested again until restoreAll.
void OpenFltMap::restrictTo(const WCoord& lo, const WCoord& hi) {
  const WCoord a = flat(lo), b = flat(hi);
  std::vector<std::unique_ptr<OpenFltTile>> kept;
  for (auto& t : tiles) {
    if (t->minCorner.isInRect(a, b) || t->maxCorner.isInRect(a, b) ||
        a.isInRect(t->minCorner, t->maxCorner))
      kept.push_back(std::move(t));
    else
      setAside.push_back(std::move(t));
  }
  tiles.swap(kept);
}

// The tiles return at the end of the list, so their order and position numbers can differ from
// those before restrictTo.
void OpenFltMap::restoreAll() {
  for (auto& t : setAside) tiles.push_back(std::move(t));
  setAside.clear();
}

// Clears the selection in all tiles first, even when picking is off, so at most the tile hit here
// has one. The first visible tile with a hit ends the search.
int OpenFltMap::pick(int x, int y) {
  for (auto& t : tiles) t->unselectAll();
  if (!pickable) return 0;
  for (auto& t : tiles)
    if (!t->hidden && t->pick(terrain, x, y)) return 1;
  return 0;
}

// The layer keeps ownership; the pointer ends when the tile is removed or the layer is reloaded.
OpenFltTile* OpenFltMap::getPicked() {
  for (auto& t : tiles)
    if (!t->hidden && t->hasSelection) return t.get();
  return nullptr;
}

// i must be a valid position, which the callers check. Children of the removed tile are not
// deleted but stay on as tiles without a parent.
void OpenFltMap::deleteTile(size_t i) {
  OpenFltTile* gone = tiles[i].get();
  // The links have to go before the erase frees the tile, and in both lists, since a tile set
  // aside can be its parent or child.
  for (auto* list : {&tiles, &setAside})
    for (auto& t : *list) {
      t->children.erase(std::remove(t->children.begin(), t->children.end(), gone),
                        t->children.end());
      if (t->parentTile == gone) t->parentTile = nullptr;
    }
  tiles.erase(tiles.begin() + static_cast<long>(i));
}

int OpenFltMap::removeTile(int i) {
  if (i < 0 || static_cast<size_t>(i) >= tiles.size()) return 0;
  deleteTile(static_cast<size_t>(i));
  return 1;
}

// Counts what it removes and stops after the first match unless all is set. A null name is treated
// as an empty one.
int OpenFltMap::removeByName(const char* tileName, int all) {
  int removed = 0;
  for (size_t i = 0; i < tiles.size();) {
    if (tiles[i]->name == (tileName ? tileName : "")) {
      // i does not advance here because the next tile slides into this place: from A, B, B both B
      // tiles go at position 1.
      deleteTile(i);
      removed++;
      if (!all) break;
    } else {
      i++;
    }
  }
  return removed;
}

// runTile was set when the tile was loaded, from whether a linked run was live at that moment.
void OpenFltMap::removeRunTiles() {
  for (size_t i = 0; i < tiles.size();) {
    if (tiles[i]->runTile)
      deleteTile(i);
    else
      i++;
  }
}

void OpenFltMap::translateAll(double dx, double dy) {
  if (!movable) return;
  for (auto& t : tiles) t->translateAll(dx, dy);
}

// --- the ".opf" file ------------------------------------------------------------------------

int OpenFltMap::save(const char* file) {
  if (!file || !*file) return 0;
  std::string name = file;
  // ".opf" anywhere in the path is enough to leave the name as it is.
  if (name.find(".opf") == std::string::npos) name += ".opf";
  FILE* f = wholeFileCreate(name.c_str());
  if (!f) {
    fltLog("OpenFlight set: cannot create %s", name.c_str());
    return 0;
  }
  path = mapCut(name, 256);
  std::fprintf(f, "%d\t%d\n", OPF_VERSION, lod);
  std::fprintf(f, "%d\n", pickable);
  minCorner.write(f);
  maxCorner.write(f);
  std::fprintf(f, "%d\n", static_cast<int>(tiles.size()));
  // Each tile is a few text lines followed directly by its binary block, with no separator before
  // the next tile. The line of counts is what tells the reader how long the block is. Tiles in
  // setAside are not written.
  for (const auto& t : tiles) {
    std::fprintf(f, "%d\t%d\t%d\t%d\n", t->hidden, t->word8, t->word12, t->word80);
    t->minCorner.write(f);
    t->maxCorner.write(f);
    std::fprintf(f, "%d\t%d\t%d\t%f\n", t->index, t->colourIndex, t->word92, t->scale);
    fileWriteString(f, t->name.c_str());
    fileWriteString(f, t->folder.c_str());
    std::fprintf(f, "%d\t%d\t%d\t%d\t%d\t%d\n", static_cast<int>(t->vertexBuffer.size()),
                 static_cast<int>(t->materials.size()), static_cast<int>(t->groups.size()),
                 static_cast<int>(t->objects.size()), static_cast<int>(t->faces.size()),
                 static_cast<int>(t->lists.size()));
    LeOut o;
    writeTables(o, *t);
    std::fwrite(o.data().data(), 1, o.data().size(), f);
  }
  // The stream keeps its error mark, so this one test covers the prints and block writes above,
  // whose own results are not looked at.
  const bool ok = std::ferror(f) == 0;
  return wholeFileFinish(f, ok);
}

// Reads the set into a local list and touches the layer only once all tiles are in. Returns the
// number of tiles, or 0 on failure.
int OpenFltMap::loadSet(const char* file) {
  if (!file || !*file) return 0;
  // Binary mode matters here: the blocks can hold any byte, and the size checks compare file
  // positions.
  FILE* f = fileOpen(file, "rb");
  bool direct = f != nullptr;
  const char* data = getCorvaneData();
  if (!f && data && *data)
    f = fileOpen((std::string(data) + "/OpenFlt/" + pathGetName(file)).c_str(), "rb");
  if (!f) f = fileOpen((std::string("./") + pathGetName(file)).c_str(), "rb");
  if (!f) {
    fltLog("OpenFlight set: cannot open %s", file);
    return 0;
  }
  std::fseek(f, 0, SEEK_END);
  const long fileSize = std::ftell(f);
  std::fseek(f, 0, SEEK_SET);
  MapIn in(f, "OpenFlight set");
  char first[512] = "";
  int v = 0, level = 0, version = 0, setPickable = pickable, n = 0;
  WCoord lo, hi;
  bool ok = fileReadFilledLine(f, first, sizeof first) && std::sscanf(first, "%d", &v) == 1;
  if (ok && v < 101) {
    // Unversioned: the level of detail, then the bounds (on the same line or the next).
    level = v;
    double b[4];
    // Skipped fields are not counted, so 4 means the bounds share the first line with the level.
    if (std::sscanf(first, "%*d %lf %lf %lf %lf", &b[0], &b[1], &b[2], &b[3]) != 4)
      ok = in.line("set bounds", 4, "%lf %lf %lf %lf", &b[0], &b[1], &b[2], &b[3]);
    lo = WCoord(b[0], b[1], 0);
    hi = WCoord(b[2], b[3], 0);
  } else if (ok) {
    version = v;
    ok = std::sscanf(first, "%*d %d", &level) == 1 ||
         in.line("set level of detail", 1, "%d", &level);
    // Before version 115 the set has flat bounds and no picking flag, so pickable keeps its
    // present value.
    if (ok && version < 115) {
      double b[4];
      ok = in.line("set bounds", 4, "%lf %lf %lf %lf", &b[0], &b[1], &b[2], &b[3]);
      lo = WCoord(b[0], b[1], 0);
      hi = WCoord(b[2], b[3], 0);
    } else if (ok) {
      ok = in.line("set picking", 1, "%d", &setPickable) && in.coord("set minimum corner", &lo) &&
           in.coord("set maximum corner", &hi);
    }
  } else {
    fltLog("OpenFlight set: %s does not start with a version or a level of detail", file);
  }
  // The next test asks for 128 + 4096 = 4224 bytes a tile, the smallest header and the palette, so
  // 1000000 bytes left allow at most 236 tiles.
  ok = ok && in.line("tile count", 1, "%d", &n);
  // Every tile needs at least its fixed binary blocks.
  if (ok && (n < 0 || static_cast<long long>(n) * static_cast<long long>(kOldHeaderBlock + 4096) > bytesLeft(f, fileSize))) {
    fltLog("OpenFlight set: %s names %d tiles, more than it holds", file, n);
    ok = false;
  }
  std::vector<std::unique_ptr<OpenFltTile>> read;
  for (int i = 0; ok && i < n; i++) {
    auto t = std::make_unique<OpenFltTile>(this, i);
    ok = readTileRecord(in, f, fileSize, version, t.get());
    if (ok) read.push_back(std::move(t));
  }
  std::fclose(f);
  // A set with no tiles counts as not loaded, just like a damaged one.
  if (!ok || read.empty()) {
    fltLog("OpenFlight set: %s not loaded; the layer is unchanged", file);
    return 0;
  }
  // A file found in a fallback folder does not change the stored path.
  if (direct) path = mapCut(file, 256);
  lod = mapClampLod(level);
  pickable = setPickable;
  minCorner = lo;
  maxCorner = hi;
  // The tiles set aside go as well; otherwise restoreAll would mix the former set into this one.
  tiles.clear();
  setAside.clear();
  // The file holds no derived state, so each tile gets its bounds, colour and screen points before
  // it joins the layer. That terrain may be unset is left to updateScreen.
  for (auto& t : read) {
    t->runTile = linkRunIsLive() ? 1 : 0;
    t->georeferenced = 1;
    t->updateBounds();
    t->refreshColour();
    t->updateScreen(terrain);
    tiles.push_back(std::move(t));
  }
  return static_cast<int>(tiles.size());
}

// --- the layer's section of the map-area body -----------------------------------------------

void OpenFltMap::copySettingsTo(MapLayer* other) const {
  // The cast is unchecked, so other must be an OpenFltMap. operator= also relies on this method
  // for the three settings.
  OpenFltMap* o = static_cast<OpenFltMap*>(other);
  o->altitudeOffset = altitudeOffset;
  o->lod = lod;
  o->autoLod = autoLod;
}

// Writes the newest form of the section, the one readSection expects from version 600 on; the
// tiles themselves stay in their own file.
void OpenFltMap::writeSection(FILE* f) const {
  writeNames(f);
  std::fprintf(f, "%d\t%d\t%f\n", hidden, useForAltitude, altitudeOffset);
  std::fprintf(f, "%d\t%d\n", lod, autoLod);
}

// Follows the body version v: flags exist after 42, the detail line after 245. A body of version
// 300 thus gives hidden and both detail values but no altitude settings.
int OpenFltMap::readSection(MapIn& in, int v) {
  std::string file;
  if (!readNames(in, &file)) return 0;
  if (v > 42) {
    int16_t h = 0;
    if (v >= 600) {
      if (!in.line("OpenFlight flags", 3, "%hd %hd %f", &h, &useForAltitude, &altitudeOffset))
        return 0;
    } else if (!in.line("OpenFlight flags", 1, "%hd", &h)) {
      return 0;
    }
    hidden = h;
  }
  int level = lod, autoLevel = autoLod;
  if (v > 245 && !in.line("OpenFlight detail", 2, "%d %d", &level, &autoLevel)) return 0;
  // Old tiles go only when the section names a file; an empty name keeps them.
  if (!file.empty()) reset();
  setPath(file.c_str());
  // The section's level of detail holds over that of a tile-set file.
  autoLod = autoLevel;
  // Called after setPath so that the level also reaches tiles the layer holds by then.
  setLod(level);
  return 1;
}

// --- the map area's hooks -------------------------------------------------------------------

void TerrainRep::restrictOpenFlt(const WCoord& lo, const WCoord& hi) { openFlt.restrictTo(lo, hi); }

// Undoes restrictOpenFlt, however many times that was called.
void TerrainRep::restoreOpenFlt() { openFlt.restoreAll(); }
