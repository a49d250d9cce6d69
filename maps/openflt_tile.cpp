// The OpenFlight reader (see openflt_tile.h).
#include "maps/openflt_tile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <functional>

#include "core/colours.h"
#include "core/folders.h"
#include "core/intersect.h"
#include "core/log_file.h"
#include "core/paths.h"
#include "core/text_io.h"
#include "maps/map_lod.h"
#include "maps/terrain_rep.h"

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
// Start value for bounds: minima begin at +999999999 and maxima at the negative of it, so a box
// that nothing has widened keeps its minimum above its maximum. updateBounds relies on this to
// recognise an empty child.
constexpr double kBoundStart = 999999999.0;

// Numbers in the file are big-endian. Combining the bytes by shifts gives the same result on a
// host of either byte order: 0x01 0x44 gives 324. These readers check no length, so the caller
// must know that the bytes exist.
uint16_t be16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
uint32_t be32(const uint8_t* p) {
  // Widening to unsigned comes before the shift; as a plain int, a first byte of 128 or more would
  // be shifted into the sign bit.
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
         static_cast<uint32_t>(p[2]) << 8 | p[3];
}
int16_t beI16(const uint8_t* p) { return static_cast<int16_t>(be16(p)); }
int32_t beI32(const uint8_t* p) { return static_cast<int32_t>(be32(p)); }
float beF32(const uint8_t* p) {
  // The bits are assembled as an integer and then copied, which avoids the aliasing and alignment
  // problems of casting the byte pointer.
  const uint32_t u = be32(p);
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}
double beF64(const uint8_t* p) {
  const uint64_t u = static_cast<uint64_t>(be32(p)) << 32 | be32(p + 4);
  double d;
  std::memcpy(&d, &u, 8);
  return d;
}


bool isVertexOpcode(int op) { return op >= 68 && op <= 71; }

// Offset of the packed colour in a vertex record (the colour index follows it).
int vertexColourOffset(int op) {
  // The coordinates end at byte 32. A normal puts 12 more bytes before the colour and a texture
  // coordinate pair 8 more, hence 44, 52 for both and 40 for the pair alone (opcode 71).
  switch (op) {
    case 68: return 32;
    case 69: return 44;
    case 70: return 52;
    default: return 40;
  }
}

// Bytes a record must hold for the fields taken from it (0: nothing is taken).
int neededLength(int op) {
  // Each value is the end of the last field fillPass reads: the header's last double starts at
  // 316, giving 324, and a material has 14 floats from byte 24, giving 80. Reading a field further
  // on needs a larger value here, since fillPass makes no length check of its own for these.
  switch (op) {
    case 1: return 324;
    case 2: return 27;
    case 4: return 20;
    case 5: return 76;
    case 32: return 132;
    case 49:
    case 94: return 68;
    case 63: return 204;
    case 113: return 80;
    case 78: return 56;
    default: return isVertexOpcode(op) ? vertexColourOffset(op) + 8 : 0;
  }
}

// Calls visit(opcode, record, length) for every record the reader accepts, in file order.
// Returns false only for a record of opcode 7, 8 or 9. A record shorter than 4 bytes or
// running past the end, or an opcode outside 1..133, ends the walk; a vertex record whose
// length differs from the first of its opcode and a record too short for its fields are
// skipped. Diagnostics go to the log when report is set.
bool walkRecords(const std::vector<uint8_t>& bytes, const char* file, bool report,
                 const std::function<void(int, const uint8_t*, int)>& visit) {
  // Length of the first record seen for each vertex opcode, 68 to 71; 0 means none seen yet.
  int vertexLength[4] = {0, 0, 0, 0};
  size_t pos = 0;
  const size_t size = bytes.size();
  while (pos + 4 <= size) {
    const uint8_t* rec = bytes.data() + pos;
    const int op = be16(rec), len = be16(rec + 2);
    if (op >= 7 && op <= 9) {
      if (report) fltLog("OpenFlight: %s holds a record of opcode %d; file refused", file, op);
      return false;
    }
    if (op < 1 || op > 133) return true;
    // The minimum of 4 also guarantees progress: a length of 0 would leave pos where it is and the
    // loop would not end.
    if (len < 4 || pos + static_cast<size_t>(len) > size) {
      if (report)
        fltLog("OpenFlight: %s: record of opcode %d at byte %zu has length %d, outside the "
                "file; reading stops there",
                file, op, pos, len);
      // A damaged tail still counts as success, so the records visited so far are kept.
      return true;
    }
    // pos moves on before the remaining checks, so that their continue statements reach the next
    // record. The log lines subtract len again to name the start of the refused one.
    pos += static_cast<size_t>(len);
    if (isVertexOpcode(op)) {
      int& first = vertexLength[op - 68];
      if (first == 0) first = len;
      if (len != first) {
        if (report)
          fltLog("OpenFlight: %s: vertex record of opcode %d at byte %zu has length %d, not "
                  "%d; record refused",
                  file, op, pos - static_cast<size_t>(len), len, first);
        continue;
      }
    }
    if (len < neededLength(op)) {
      if (report)
        fltLog("OpenFlight: %s: record of opcode %d at byte %zu is %d bytes, too short for "
                "its fields; record refused",
                file, op, pos - static_cast<size_t>(len), len);
      continue;
    }
    visit(op, rec, len);
  }
  if (pos != size && report)
    fltLog("OpenFlight: %s ends inside a record header; reading stops there", file);
  return true;
}

// Copies exactly 8 bytes and adds no terminator, so an id that fills the field is not a C string.
void copyId(char* dst, const uint8_t* src) { std::memcpy(dst, src, 8); }

// Reads 16 floats from byte 4. The value in file row 3, column 1 is at byte 56 and lands in m[7],
// the y translation.
FltMatrix readMatrix(const uint8_t* rec) {
  FltMatrix m;
  // The file's rows become columns: its translation row lands at 3, 7 and 11.
  for (int r = 0; r < 4; r++)
    for (int c = 0; c < 4; c++) m.m[c * 4 + r] = beF32(rec + 4 + 4 * (r * 4 + c));
  return m;
}

// Hierarchy entry: a group (2) or a push (10) with its matrix indices (-1: none).
struct StackEntry {
  int kind, matrix, general;
};

// Metres per file unit: kilometres, feet, inches and nautical miles. Any other code is taken as
// metres.
double unitFactor(int units) {
  switch (units) {
    case 1: return 1000.0;
    case 4: return 0.3048;
    case 5: return 0.0254;
    case 8: return 1852.0;
    default: return 1.0;
  }
}

// Position of a latitude and longitude in degrees on the flat map plane, the coordinates in which
// placed vertices are kept.
WCoord flatOf(double lat, double lon) {
  WCoord c(lat, lon, 0.0, WC_LLA);
  c.convertLLAtoXYZ();
  return c;
}

}  // namespace

// Does nothing without an open log. The newline is added here, so formats come without one, and
// the flush keeps the line on disk if the program stops soon after.
void fltLog(const char* format, ...) {
  if (!logFile) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(logFile, format, args);
  va_end(args);
  std::fputc('\n', logFile);
  std::fflush(logFile);
}

// Length of one degree of latitude in metres at latitude phi (degrees), as a cosine series: about
// 110574 at the equator and 111132 at 45 degrees.
double fltMetresPerDegreeLat(double phi) {
  const double p = phi * kDegToRad;
  return 111132.92 - 559.82 * std::cos(2 * p) + 1.175 * std::cos(4 * p);
}

// Length of one degree of longitude in metres at latitude phi: about 111319 at the equator, 55800
// at 60 degrees and close to zero at the poles. applyReference divides by it.
double fltMetresPerDegreeLon(double phi) {
  const double p = phi * kDegToRad;
  return 111412.84 * std::cos(p) - 93.5 * std::cos(3 * p);
}

// Must run after the vertices of a list move, because pick compares lists by this box. An empty
// list gets a box of zeros.
void FltVertexList::updateBounds() {
  if (vertices.empty()) {
    minX = maxX = minY = maxY = 0;
    return;
  }
  // The comparison runs in double and only the four results are narrowed to float.
  double x0 = vertices[0].x, x1 = x0, y0 = vertices[0].y, y1 = y0;
  for (const FltVertex& v : vertices) {
    x0 = std::min(x0, v.x);
    x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y);
    y1 = std::max(y1, v.y);
  }
  minX = static_cast<float>(x0);
  maxX = static_cast<float>(x1);
  minY = static_cast<float>(y0);
  maxY = static_cast<float>(y1);
}

OpenFltTile::OpenFltTile(OpenFltMap* owner, int idx)
    : minCorner(kBoundStart, kBoundStart, kBoundStart),
      maxCorner(-kBoundStart, -kBoundStart, -kBoundStart),
      index(idx),
      palette(4096, 0),
      layer(owner) {}

double OpenFltTile::originLat() const {
  // An origin of 0, 0 counts as not given, and the south-west corner stands in. originLon tests
  // the same pair, so latitude and longitude come from the same source.
  return header.originLat != 0 || header.originLon != 0 ? header.originLat : header.swLat;
}

double OpenFltTile::originLon() const {
  return header.originLat != 0 || header.originLon != 0 ? header.originLon : header.swLon;
}

int OpenFltTile::vertexCount() const {
  int n = 0;
  for (const FltVertexList& l : lists) n += static_cast<int>(l.vertices.size());
  return n;
}

// Appends the whole file to bytes. The path is tried as given first, then its bare file name in
// the data folder. On failure bytes is left untouched.
bool OpenFltTile::readFile(const char* path, std::vector<uint8_t>* bytes) const {
  FILE* f = fileOpen(path, "rb");
  if (!f) {
    const char* data = getCorvaneData();
    if (data && *data) {
      const std::string there = std::string(data) + "/OpenFlt/" + pathGetName(path);
      f = fileOpen(there.c_str(), "rb");
    }
  }
  if (!f) {
    fltLog("OpenFlight: cannot open %s", path);
    return false;
  }
  uint8_t chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes->insert(bytes->end(), chunk, chunk + n);
  std::fclose(f);
  return true;
}

bool OpenFltTile::loadFlt(const char* path) {
  if (!path || !pathCheckExt(path, "flt")) return false;
  std::vector<uint8_t> bytes;
  if (!readFile(path, &bytes)) return false;
  // The order matters: countPass refuses a file before anything is stored from it, fillPass
  // creates the groups, objects and faces, and namePass then fills in their parents by position.
  // georeference needs the header and the vertices from fillPass.
  if (!countPass(bytes) || !fillPass(bytes)) return false;
  namePass(bytes);
  georeference();
  updateBounds();
  return true;
}

// First walk over the file: counts the records of each opcode and reserves room for them. It is
// the one pass that logs what walkRecords refuses; the later passes walk the same bytes silently,
// so each problem is reported once.
bool OpenFltTile::countPass(const std::vector<uint8_t>& bytes) {
  std::memset(counts, 0, sizeof counts);
  size_t vertexBytes = 0;
  const bool ok = walkRecords(bytes, name.c_str(), true, [&](int op, const uint8_t*, int len) {
    counts[op]++;
    if (isVertexOpcode(op)) vertexBytes += static_cast<size_t>(len);
  });
  if (!ok) return false;
  vertexBuffer.clear();
  vertexBuffer.reserve(vertexBytes + 1);
  materials.reserve(counts[113]);
  groups.reserve(counts[2]);
  references.reserve(counts[63]);
  objects.reserve(counts[4]);
  faces.reserve(counts[5]);
  lists.reserve(counts[72]);
  matrices.reserve(counts[49]);
  generalMatrices.reserve(counts[94]);
  lods.reserve(counts[78]);
  return true;
}

// Finds the parent name of every group, object and face. Since walkRecords accepts the same
// records as in fillPass, the n-th group record here is groups[n]. For group A, push, object B,
// push, face, once the pass is armed, the object gets parent A and the face gets parent B.
void OpenFltTile::namePass(const std::vector<uint8_t>& bytes) {
  static const char unknown[8] = {'U', 'N', 'K', 'N', 'O', 'W', 'N', ' '};
  static const char grandma[8] = {'g', 'r', 'a', 'n', 'd', 'm', 'a', ' '};
  std::vector<std::array<char, 8>> names;  // the stack; its size is the depth
  // Id of the record just before the current one. A push takes it as the parent name, so a record
  // of another kind between a group and its push makes that name UNKNOWN.
  std::array<char, 8> previous;
  std::memcpy(previous.data(), unknown, 8);
  bool pushed = false, firstGroup = false;
  size_t g = 0, o = 0, f = 0;
  auto setParent = [&](char* parent) {
    if (!names.empty()) std::memcpy(parent, names.back().data(), 8);
  };
  walkRecords(bytes, name.c_str(), false, [&](int op, const uint8_t* rec, int) {
    switch (op) {
      case 10:
        // A push before the first group that follows the first push only arms the pass.
        if (firstGroup) names.push_back(previous);
        pushed = true;
        break;
      case 11:
        // The arming push put nothing on the stack, so the pop that matches it can find the stack
        // empty.
        if (!names.empty()) names.pop_back();
        break;
      case 2:
        if (g < groups.size()) {
          // The first group after the first push has no named parent and gets a fixed one. Groups
          // before that push keep the parent they had.
          if (pushed && !firstGroup) std::memcpy(groups[g].parent, grandma, 8);
          else if (firstGroup) setParent(groups[g].parent);
          g++;
        }
        if (pushed) firstGroup = true;
        break;
      case 4:
        if (o < objects.size()) setParent(objects[o++].parent);
        break;
      case 5:
        if (f < faces.size()) setParent(faces[f++].parent);
        break;
      default:
        break;
    }
    std::memcpy(previous.data(), op == 2 || op == 4 || op == 5 ? rec + 4 : reinterpret_cast<const uint8_t*>(unknown), 8);
  });
}

// Second walk: stores the records and resolves vertex lists and inherited matrices on the way. The
// stack follows the hierarchy and holds indices into the matrix tables, not pointers, so it stays
// valid when a table grows.
bool OpenFltTile::fillPass(const std::vector<uint8_t>& bytes) {
  std::vector<StackEntry> stack;
  int currentRef = -1;  // index in references
  const std::string file = name;
  // The innermost matrix set on a group; push entries are passed over. topWithGeneral below
  // accepts either kind of entry. The pointers are used at once, before a table can grow.
  auto topNonPushWithMatrix = [&]() -> const FltMatrix* {
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
      if (it->kind != 10 && it->matrix >= 0) return &matrices[it->matrix];
    return nullptr;
  };
  auto topWithGeneral = [&]() -> const FltMatrix* {
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
      if (it->general >= 0) return &generalMatrices[it->general];
    return nullptr;
  };
  // Turns a list of 4-byte offsets into vertices. It looks them up in vertexBuffer as filled so
  // far, so the vertex records must come before the list in the file.
  auto decodeList = [&](const uint8_t* rec, int len) {
    FltVertexList list;
    // The number of offsets follows from the record length: a length of 16 holds 3.
    const int n = (len - 4) / 4;
    const long size = static_cast<long>(vertexBuffer.size());
    for (int i = 0; i < n; i++) {
      // Offsets in the file count from 8 bytes before the first vertex, so offset 8 names byte 0
      // of vertexBuffer.
      const long p = static_cast<long>(beI32(rec + 4 + 4 * i)) - 8;
      int op = 0, vlen = 0;
      if (p >= 0 && p + 4 <= size) {
        // Low byte first, the form in which the vertex case below rewrites each record's header.
        // An offset out of range leaves op at 0, which the next test refuses.
        op = vertexBuffer[p] | vertexBuffer[p + 1] << 8;
        vlen = vertexBuffer[p + 2] | vertexBuffer[p + 3] << 8;
      }
      if (!isVertexOpcode(op) || vlen < neededLength(op) || p + vlen > size) {
        fltLog("OpenFlight: %s: vertex list names offset %ld, outside the vertex palette; "
                "list refused",
                file.c_str(), p + 8);
        // One bad offset drops the whole list, so lists can end up shorter than counts[72].
        return;
      }
      const uint8_t* v = vertexBuffer.data() + p;
      FltVertex out;
      out.flag = v[6];
      out.x = beF64(v + 8);
      out.y = beF64(v + 16);
      out.z = beF64(v + 24);
      const int c = vertexColourOffset(op);
      std::memcpy(out.colour, v + c, 4);
      out.colourIndex = beI32(v + c + 4);
      // Only the translations are applied, and both add up: a general matrix moving x by 10 and a
      // matrix moving it by 5 shift the vertex by 15.
      for (const FltMatrix* m : {topWithGeneral(), topNonPushWithMatrix()}) {
        if (!m) continue;
        out.x += m->m[3];
        out.y += m->m[7];
        out.z += m->m[11];
      }
      list.vertices.push_back(out);
    }
    list.updateBounds();
    lists.push_back(std::move(list));
  };

  const bool ok = walkRecords(bytes, file.c_str(), false, [&](int op, const uint8_t* rec,
                                                              int len) {
    switch (op) {
      case 1: {
        FltHeader& h = header;
        h.revision = beI32(rec + 12);
        h.nextLodId = beI16(rec + 54);
        h.nextFaceId = beI16(rec + 58);
        h.units = rec[62];
        h.projection = static_cast<int16_t>(beI32(rec + 92) & 0xFFFF);
        h.swX = beF64(rec + 132);
        h.swY = beF64(rec + 140);
        h.deltaX = beF64(rec + 148);
        h.deltaY = beF64(rec + 156);
        h.swLat = beF64(rec + 188);
        h.swLon = beF64(rec + 196);
        h.neLat = beF64(rec + 204);
        h.neLon = beF64(rec + 212);
        h.originLat = beF64(rec + 220);
        h.originLon = beF64(rec + 228);
        h.lambertUpper = beF64(rec + 236);
        h.lambertLower = beF64(rec + 244);
        h.ellipsoid = beI32(rec + 268);
        h.utmZone = beI16(rec + 276);
        h.deltaZ = beF64(rec + 284);
        h.radius = beF64(rec + 292);
        h.majorAxis = beF64(rec + 308);
        h.minorAxis = beF64(rec + 316);
        break;
      }
      case 2: {
        // A group directly after a group is its sibling: it takes over the entry and must not
        // inherit the sibling's matrices.
        if (!stack.empty() && stack.back().kind == 2) {
          stack.back().matrix = stack.back().general = -1;
        } else {
          stack.push_back({2, -1, -1});
        }
        FltGroup g;
        copyId(g.id, rec + 4);
        g.priority = beI16(rec + 12);
        g.flags = rec[16];
        g.layerCode = rec[26];
        groups.push_back(g);
        // A new group, a push or a pop ends the reach of the last reference; matrices that follow
        // belong to the stack again.
        currentRef = -1;
        break;
      }
      case 4: {
        FltObject o;
        copyId(o.id, rec + 4);
        o.flags = beI32(rec + 12);
        o.priority = beI16(rec + 16);
        o.transparency = beI16(rec + 18);
        objects.push_back(o);
        break;
      }
      case 5: {
        FltFace fc;
        copyId(fc.id, rec + 4);
        fc.drawType = rec[18];
        fc.material = beI16(rec + 30);
        fc.lodControl = rec[42];
        fc.flags = rec[44];
        fc.lightMode = rec[48];
        // Packed colours are alpha, blue, green, red in the file.
        for (int k = 0; k < 4; k++) {
          fc.primary[k] = rec[56 + 3 - k];
          fc.alternate[k] = rec[60 + 3 - k];
        }
        fc.primaryIndex = beI32(rec + 68);
        fc.alternateIndex = beI32(rec + 72);
        faces.push_back(fc);
        break;
      }
      case 10:
        // A push entry separates the levels. For group A, push, group B the stack reads 2, 10, 2.
        stack.push_back({10, -1, -1});
        currentRef = -1;
        break;
      case 11:
        while (!stack.empty() && stack.back().kind == 2) stack.pop_back();
        // After the groups of the closed level, its push entry goes too. The group that owned the
        // level is then on top, and its matrices are cleared so that they do not reach what
        // follows.
        if (!stack.empty()) stack.pop_back();
        if (!stack.empty() && stack.back().kind == 2) stack.back().matrix = stack.back().general = -1;
        currentRef = -1;
        break;
      case 32: {
        // The length check guarantees at least 132 bytes, so the subtraction cannot go below zero.
        // A shorter palette overwrites just the start, and a longer one is cut at the 4096 bytes
        // allocated.
        const size_t n = std::min<size_t>(4096, static_cast<size_t>(len - 132));
        std::memcpy(palette.data(), rec + 132, n);
        break;
      }
      case 49:
      case 94: {
        std::vector<FltMatrix>& table = op == 49 ? matrices : generalMatrices;
        table.push_back(readMatrix(rec));
        // Directly after a reference, a matrix belongs to that reference and replaces the one
        // inherited from the groups. Otherwise it goes to the top stack entry.
        if (currentRef >= 0) {
          FltReference& r = references[currentRef];
          (op == 49 ? r.matrix : r.general) = table.back();
          (op == 49 ? r.hasMatrix : r.hasGeneral) = true;
        } else if (!stack.empty()) {
          (op == 49 ? stack.back().matrix : stack.back().general) =
              static_cast<int>(table.size()) - 1;
        }
        break;
      }
      case 63: {
        FltReference r;
        // The path field may lack a terminator, so at most 199 characters are taken.
        r.path.assign(reinterpret_cast<const char*>(rec + 4), strnlen(reinterpret_cast<const char*>(rec + 4), 199));
        // Inherits from the enclosing groups, innermost first. The walk stops at the first group
        // with a matrix; a general matrix is taken from that group or one inside it, not from
        // further out.
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
          if (it->kind != 2) continue;
          if (it->general >= 0 && !r.hasGeneral) {
            r.general = generalMatrices[it->general];
            r.hasGeneral = true;
          }
          if (it->matrix >= 0) {
            r.matrix = matrices[it->matrix];
            r.hasMatrix = true;
            break;
          }
        }
        references.push_back(r);
        currentRef = static_cast<int>(references.size()) - 1;
        break;
      }
      case 68:
      case 69:
      case 70:
      case 71: {
        // Keeps the raw record for decodeList, with opcode and length rewritten low byte first.
        // The opcodes 68 to 71 fit in one byte, so the second is 0.
        const size_t at = vertexBuffer.size();
        vertexBuffer.insert(vertexBuffer.end(), rec, rec + len);
        vertexBuffer[at] = static_cast<uint8_t>(op);
        vertexBuffer[at + 1] = 0;
        vertexBuffer[at + 2] = static_cast<uint8_t>(len & 0xFF);
        vertexBuffer[at + 3] = static_cast<uint8_t>(len >> 8);
        break;
      }
      case 72:
        decodeList(rec, len);
        break;
      case 78: {
        FltLod l;
        for (int k = 0; k < 6; k++) l.values[k] = beF64(rec + 8 + 8 * k);
        lods.push_back(l);
        break;
      }
      case 113: {
        FltMaterial m;
        m.index = beI32(rec + 4);
        m.flags = rec[20];
        for (int k = 0; k < 14; k++) m.values[k] = beF32(rec + 24 + 4 * k);
        materials.push_back(m);
        break;
      }
      default:
        break;
    }
  });
  updateBounds();
  return ok;
}

// Turns the vertices from file units around the origin into map coordinates. The flag stops a
// second conversion, which would treat map coordinates as offsets. Without an origin the vertices
// stay local and the flag stays unset.
void OpenFltTile::georeference() {
  if (georeferenced) return;
  const double lat0 = originLat(), lon0 = originLon();
  if (lat0 == 0 && lon0 == 0) return;
  const double f = unitFactor(header.units);
  WCoord origin(lat0, lon0, 0.0, WC_LLA);
  WCoord utmOrigin(origin);
  utmOrigin.convertLLAtoUTM();
  for (FltVertexList& l : lists) {
    for (FltVertex& v : l.vertices) {
      const double dx = v.x * f, dy = v.y * f;
      WCoord p;
      // Here the offsets are added in UTM coordinates and converted back; for other projections
      // they are applied to the geographic origin directly.
      if (header.projection == 4) {
        p = utmOrigin;
        p.x += dx;
        p.y += dy;
        p.convertUTMtoLLA();
      } else {
        p = origin.translated(dx, dy);
      }
      p.convertLLAtoXYZ();
      v.x = p.x;
      v.y = p.y;
    }
    l.updateBounds();
  }
  georeferenced = 1;
  updateBounds();
}

// Places a tile loaded through a reference relative to its parent, then applies the translation of
// one of the reference's matrices. Rotation and scale are not used.
void OpenFltTile::applyReference(const FltReference& ref, const OpenFltTile& parent) {
  const bool matrixMoves = ref.hasMatrix && ref.matrix.movesXY();
  const bool generalMoves = ref.hasGeneral && ref.general.movesXY();
  // All four values are read before header changes, because originLat and originLon are computed
  // from it and the old origin is needed for the shift.
  const double lat = originLat(), lon = originLon();
  const double plat = parent.originLat(), plon = parent.originLon();
  // A tile with its own origin, or one whose matrices do not move it in x or y, is shifted as a
  // whole in the map plane. In the other case each vertex is converted from metres to degrees and
  // then projected.
  if ((lat != 0 && lon != 0) || (!matrixMoves && !generalMoves)) {
    // Move to the parent's origin.
    const WCoord before = flatOf(lat, lon), after = flatOf(plat, plon);
    header.originLat = plat;
    header.originLon = plon;
    const double dx = after.x - before.x, dy = after.y - before.y;
    if (dx != 0 || dy != 0)
      for (FltVertexList& l : lists)
        for (FltVertex& v : l.vertices) {
          v.x += dx;
          v.y += dy;
        }
  } else {
    // Local metres around the sum of both origins.
    header.originLat = lat + plat;
    header.originLon = lon + plon;
    const double phi = header.originLat;
    const double mlat = fltMetresPerDegreeLat(phi), mlon = fltMetresPerDegreeLon(phi);
    for (FltVertexList& l : lists)
      for (FltVertex& v : l.vertices) {
        const WCoord p = flatOf(v.y / mlat + plat, v.x / mlon + plon);
        v.x = p.x;
        v.y = p.y;
      }
  }
  // One matrix is used, not the sum: the plain one if it moves the tile in x or y, otherwise the
  // general one, which may then change just the height.
  const FltMatrix* t = matrixMoves ? &ref.matrix : ref.hasGeneral ? &ref.general : nullptr;
  if (t) {
    double dx = t->m[3], dy = t->m[7];
    const double dz = t->m[11];
    if (originLat() != 0 || originLon() != 0) {
      const double phi = originLat();
      // Metres become degrees and then map units, of which 360 degrees make one map circumference.
      // At the equator 1113.19 m is 0.01 degree, so circumference / 36000. The height needs no
      // such step.
      dx = dx / fltMetresPerDegreeLon(phi) * WC_MAP_CIRCUMFERENCE / 360.0;
      dy = dy / fltMetresPerDegreeLat(phi) * WC_MAP_CIRCUMFERENCE / 360.0;
    }
    for (FltVertexList& l : lists)
      for (FltVertex& v : l.vertices) {
        v.x += dx;
        v.y += dy;
        v.z += dz;
      }
  }
  for (FltVertexList& l : lists) l.updateBounds();
  updateBounds();
}

// Starts from an empty box each time, so the bounds can shrink as well as grow. Children
// contribute their stored corners, which must therefore be up to date before the parent's call.
void OpenFltTile::updateBounds() {
  minCorner = WCoord(kBoundStart, kBoundStart, kBoundStart);
  maxCorner = WCoord(-kBoundStart, -kBoundStart, -kBoundStart);
  auto widen = [&](double x, double y, double z) {
    minCorner.x = std::min(minCorner.x, x);
    minCorner.y = std::min(minCorner.y, y);
    minCorner.z = std::min(minCorner.z, z);
    maxCorner.x = std::max(maxCorner.x, x);
    maxCorner.y = std::max(maxCorner.y, y);
    maxCorner.z = std::max(maxCorner.z, z);
  };
  for (const FltVertexList& l : lists)
    for (const FltVertex& v : l.vertices) widen(v.x, v.y, v.z);
  for (const OpenFltTile* c : children) {
    // An empty child still holds the start values; widening by them would stretch the box to
    // 999999999 on both sides.
    if (c->minCorner.x > c->maxCorner.x) continue;
    widen(c->minCorner.x, c->minCorner.y, c->minCorner.z);
    widen(c->maxCorner.x, c->maxCorner.y, c->maxCorner.z);
  }
}

// Refreshes the cached screen coordinates, which are cut to whole numbers. A hidden tile keeps its
// old ones, so it needs another call once it is shown.
void OpenFltTile::updateScreen(const TerrainRep* terrain) {
  if (!terrain || hidden) return;
  const float zoom = terrain->getScale();
  for (FltVertexList& l : lists)
    for (FltVertex& v : l.vertices) {
      const Coord3D s = terrain->toScreen(v.x, v.y, v.z);
      v.sx = static_cast<int32_t>(s.x);
      v.sy = static_cast<int32_t>(s.y);
      v.sz = static_cast<int32_t>(v.z * zoom * scale * terrain->altScale);
    }
}

void OpenFltTile::setScale(float s, const TerrainRep* terrain) {
  // scale enters the screen height sz, so the cached values are recomputed. Without a terrain the
  // new scale is just stored.
  scale = s;
  updateScreen(terrain);
}

void OpenFltTile::setColourIndex(int c) {
  colourIndex = c;
  refreshColour();
}

void OpenFltTile::refreshColour() { convToRGB(colourIndex, colour[0], colour[1], colour[2]); }

// The spacing depends on the tile's width in x, so updateBounds must have run first.
void OpenFltTile::setLod(int lod) { spacing = mapLodSpacing(lod, maxCorner.x - minCorner.x); }

bool OpenFltTile::insidePolygon(const FltVertexList& list, double x, double y) {
  const std::vector<FltVertex>& v = list.vertices;
  if (v.size() < 3) return false;
  // Relative to the first vertex, so that single precision keeps the detail of large
  // world coordinates.
  const double ox = v[0].x, oy = v[0].y;
  if (v.size() == 3)
    return isPointInTriangleD(x - ox, y - oy, 0, 0, v[1].x - ox, v[1].y - oy, v[2].x - ox,
                              v[2].y - oy);
  std::vector<Coord2D> pts(v.size());
  // The first vertex is at 0, 0 after the shift, so zeros are a correct start for the box. The
  // order is min x, max x, min y, max y.
  float box[4] = {0, 0, 0, 0};
  for (size_t i = 0; i < v.size(); i++) {
    pts[i] = Coord2D{static_cast<float>(v[i].x - ox), static_cast<float>(v[i].y - oy)};
    box[0] = std::min(box[0], pts[i].x);
    box[1] = std::max(box[1], pts[i].x);
    box[2] = std::min(box[2], pts[i].y);
    box[3] = std::max(box[3], pts[i].y);
  }
  const Coord2D p{static_cast<float>(x - ox), static_cast<float>(y - oy)};
  return isPointInPolygonByRay(pts.data(), static_cast<int>(pts.size()), p, box);
}

// Selects the list under a screen point whose bounding box is smallest, so a small polygon lying
// on a large one can be reached. With equal areas the later list wins, as the walk is backwards
// and the comparison strict. Lists selected earlier stay selected until unselectAll.
int OpenFltTile::pick(const TerrainRep* terrain, int x, int y) {
  if (!terrain) return 0;
  const WCoord w = terrain->screenToWorld(x, y);
  FltVertexList* best = nullptr;
  double bestArea = 0;
  for (auto it = lists.rbegin(); it != lists.rend(); ++it) {
    if (!insidePolygon(*it, w.x, w.y)) continue;
    const double area =
        static_cast<double>(it->maxX - it->minX) * static_cast<double>(it->maxY - it->minY);
    if (!best || area < bestArea) {
      best = &*it;
      bestArea = area;
    }
  }
  if (!best) {
    hasSelection = 0;
    return 0;
  }
  best->selection = 1;
  hasSelection = 1;
  return 1;
}

void OpenFltTile::unselectAll() {
  for (FltVertexList& l : lists) l.selection = 0;
  hasSelection = 0;
}

// Height of the last list that contains the point, weighted by the inverse squared distance to its
// vertices. A hidden tile and a point outside all lists both give 0, which a caller cannot tell
// from a real height of 0.
float OpenFltTile::heightAt(double x, double y) const {
  if (hidden) return 0;
  for (auto it = lists.rbegin(); it != lists.rend(); ++it) {
    // The strict polygon test leaves out the corners; a point exactly on a vertex still
    // answers with that vertex's height.
    const bool onVertex = std::any_of(it->vertices.begin(), it->vertices.end(),
                                      [&](const FltVertex& v) { return v.x == x && v.y == y; });
    if (!onVertex && !insidePolygon(*it, x, y)) continue;
    double sumZ = 0, sumW = 0;
    for (const FltVertex& v : it->vertices) {
      const double d = (v.x - x) * (v.x - x) + (v.y - y) * (v.y - y);
      // Returning here also keeps the divisions below from dividing by zero.
      if (d == 0) return static_cast<float>(v.z);
      sumZ += v.z / d;
      sumW += 1.0 / d;
    }
    // With squared distances 1, 4 and 4 and heights 10, 20 and 20, the sums are 20 and 1.5, giving
    // 13.33.
    return static_cast<float>(sumZ / sumW);
  }
  return 0;
}

float OpenFltTile::nearestVertexHeight(double x, double y) const {
  // Search radius of 20000 map units, squared like the distances it is compared with. If no vertex
  // is nearer, the result is 0. Unlike heightAt, this ignores hidden.
  double best = 20000.0 * 20000.0;
  float z = 0;
  for (const FltVertexList& l : lists)
    for (const FltVertex& v : l.vertices) {
      const double d = (v.x - x) * (v.x - x) + (v.y - y) * (v.y - y);
      if (d < best) {
        best = d;
        z = static_cast<float>(v.z);
      }
    }
  return z;
}

// Moves this tile's own vertices in the map plane. Children, the header's origin and the cached
// screen coordinates are not changed, so updateScreen has to follow before the tile is drawn or
// picked by them.
void OpenFltTile::translateAll(double dx, double dy) {
  for (FltVertexList& l : lists) {
    for (FltVertex& v : l.vertices) {
      v.x += dx;
      v.y += dy;
    }
    l.updateBounds();
  }
  updateBounds();
}
