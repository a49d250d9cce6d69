// The OpenFlight reader and the OpenFlight layer: placement of vertices (units, origin, UTM,
// matrices and external references), refused and damaged files, heights and picking, tile
// trees, the ".opf" tile-set file, altitude, setting aside, run tiles and level of detail.
// The ".flt" fixtures are built here from big-endian records; one file written by another
// program lies in tests/data/osg.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/log_file.h"
#include "link/link_state.h"
#include "maps/map_text.h"
#include "maps/terrain_rep.h"
#include "maps/tests/support/maps_test_env.h"

namespace {

// A ".flt" file built record by record (big-endian): the header, the vertex palette with
// every vertex made so far, then the other records in the order they were made.
class Flt {
 public:
  // The cases below fill these fields by position, so their order matters: {0, 10, 0, 0, 4, 0}
  // means origin latitude 0, origin longitude 10, no south-west corner, units code 4 (feet) and
  // projection 0. The other unit codes used here are 0 for metres, 1 for kilometres and 8 for
  // nautical miles; projection 4 is UTM.
  struct Header {
    double originLat = 0, originLon = 0, swLat = 0, swLon = 0;
    int units = 0, projection = 0;
  };

  // Fills a 324-byte record at fixed offsets and leaves the rest zero. The units code takes a
  // single byte at 62, while the projection takes four bytes at 92. The record is kept apart from
  // the others, so a second call replaces the header instead of adding one.
  Flt& header(const Header& h) {
    std::string r(324, '\0');
    put32(&r, 12, 1640);
    r[62] = static_cast<char>(h.units);
    put32(&r, 92, h.projection);
    putD(&r, 188, h.swLat);
    putD(&r, 196, h.swLon);
    putD(&r, 220, h.originLat);
    putD(&r, 228, h.originLon);
    head_ = frame(1, r);
    return *this;
  }
  // A vertex of opcode 68 (40 bytes, or len); returns its offset from the vertex palette.
  int vertex(double x, double y, double z, int len = 40) {
    // The coordinates end at byte 32, so len must be at least that. A len of 48 gives the same
    // coordinates followed by zero bytes, which lets a test mix two record lengths in one palette.
    std::string r(static_cast<size_t>(len), '\0');
    putD(&r, 8, x);
    putD(&r, 16, y);
    putD(&r, 24, z);
    // Taken before the record is appended, because the offset is where this vertex starts. The 8
    // stands for the palette's own record, which bytes() writes in front of the vertices: with
    // 40-byte records the first three vertices lie at 8, 48 and 88.
    const int at = 8 + static_cast<int>(verts_.size());
    verts_ += frame(68, r);
    return at;
  }
  // Writes four header bytes and then one 32-bit palette offset per vertex, so a triangle takes 16
  // bytes. The offsets are not checked, which lets a test name a place outside the palette.
  Flt& list(const std::vector<int>& offsets) {
    std::string r(4 + 4 * offsets.size(), '\0');
    for (size_t i = 0; i < offsets.size(); i++) put32(&r, 4 + 4 * i, offsets[i]);
    return record(72, r);
  }
  // A triangle or polygon: its vertices, then a list of them.
  Flt& polygon(const std::vector<std::vector<double>>& pts) {
    // Each point becomes a new vertex record, even when an equal one exists. Tests that want
    // several lists to share vertices call vertex() and list() themselves.
    std::vector<int> offsets;
    for (const auto& p : pts) offsets.push_back(vertex(p[0], p[1], p[2]));
    return list(offsets);
  }
  // The name starts at byte 4 and is cut to seven characters, so the eighth byte stays zero and
  // ends it. object() and face() do the same with their own record lengths and opcodes.
  Flt& group(const char* id) {
    std::string r(44, '\0');
    std::memcpy(&r[4], id, std::min<size_t>(7, std::strlen(id)));
    return record(2, r);
  }
  Flt& object(const char* id) {
    std::string r(28, '\0');
    std::memcpy(&r[4], id, std::min<size_t>(7, std::strlen(id)));
    return record(4, r);
  }
  Flt& face(const char* id) {
    std::string r(80, '\0');
    std::memcpy(&r[4], id, std::min<size_t>(7, std::strlen(id)));
    return record(5, r);
  }
  // The values start at byte 8 as big-endian doubles and set the record's length: six values give
  // 56 bytes, two give 24. A short record can therefore be made just by passing fewer values.
  Flt& lod(const std::vector<double>& values) {
    std::string r(8 + 8 * values.size(), '\0');
    for (size_t k = 0; k < values.size(); k++) putD(&r, 8 + 8 * k, values[k]);
    return record(78, r);
  }
  // A push opens a level below the record before it and a pop closes one. Both are bare four-byte
  // headers without data.
  Flt& push() { return record(10, std::string(4, '\0')); }
  Flt& pop() { return record(11, std::string(4, '\0')); }
  // An identity matrix with the move in its last row, written as sixteen big-endian floats from
  // byte 4. The move is in elements 12 to 14 of the file, but the reader hands it back in m[3] and
  // m[7], as the matrix test shows.
  Flt& matrix(float tx, float ty, float tz, int op = 49) {
    std::string r(68, '\0');
    const float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, tx, ty, tz, 1};
    for (int i = 0; i < 16; i++) putF(&r, 4 + 4 * i, m[i]);
    return record(op, r);
  }
  // The path is copied whole and not cut as the names are, so it must be shorter than the 212
  // bytes that follow the header, which also leaves a zero to end it.
  Flt& reference(const char* path) {
    std::string r(216, '\0');
    std::memcpy(&r[4], path, std::strlen(path));
    return record(63, r);
  }
  // A record header of any opcode and length followed by bytes zero bytes.
  Flt& raw(int op, int len, size_t bytes) {
    // Bypasses frame() so that the stated length can disagree with the real one. raw(op, 8, 4) is
    // a well-formed record of 8 bytes, while raw(72, 2, 0) writes 4 bytes that claim to be 2.
    std::string r(bytes + 4, '\0');
    r[0] = static_cast<char>(op >> 8);
    r[1] = static_cast<char>(op);
    r[2] = static_cast<char>(len >> 8);
    r[3] = static_cast<char>(len);
    body_ += r;
    return *this;
  }
  // The eight-byte palette record of opcode 67 must come straight before the vertices, since the
  // offsets returned by vertex() count from its start. Vertices made late still land in front of
  // the lists that use them.
  std::string bytes() const { return head_ + frame(67, std::string(8, '\0')) + verts_ + body_; }
  // Returns the full path, so that the call can stand inside load() or loadFlt(). An existing file
  // of that name is replaced, which the loops over cases rely on.
  std::string save(const ScratchFolder& dir, const std::string& name) const {
    const std::string path = dir.file(name);
    putWholeFile(path, bytes());
    return path;
  }

 private:
  // Overwrites the first four bytes of the body with opcode and length, so a body must reserve
  // them and be at least four bytes long. The length counts the header too: a list of three
  // vertices becomes 0, 72, 0, 16 followed by its offsets.
  static std::string frame(int op, std::string body) {
    const size_t len = body.size();
    body[0] = static_cast<char>(op >> 8);
    body[1] = static_cast<char>(op);
    body[2] = static_cast<char>(len >> 8);
    body[3] = static_cast<char>(len);
    return body;
  }
  Flt& record(int op, const std::string& body) {
    body_ += frame(op, body);
    return *this;
  }
  // Stores the most significant byte first whatever the host's byte order. 1640 is 0x0668 and
  // becomes 00 00 06 68. The cast to unsigned keeps the shift well defined for negative values.
  static void put32(std::string* r, size_t at, int32_t v) {
    for (int i = 0; i < 4; i++)
      (*r)[at + i] = static_cast<char>(static_cast<uint32_t>(v) >> (24 - 8 * i));
  }
  // The float's bits are copied into an integer and not converted, so that the bit pattern itself
  // is written in big-endian order. putD does the same with 64 bits.
  static void putF(std::string* r, size_t at, float f) {
    int32_t v;
    std::memcpy(&v, &f, 4);
    put32(r, at, v);
  }
  static void putD(std::string* r, size_t at, double d) {
    uint64_t v;
    std::memcpy(&v, &d, 8);
    for (int i = 0; i < 8; i++) (*r)[at + i] = static_cast<char>(v >> (56 - 8 * i));
  }
  // The header, the vertices and the other records are gathered separately and joined in bytes(),
  // so a test may add vertices after it has already added groups or lists.
  std::string head_, verts_, body_;
};

// The process log sent to a scratch file for the life of the object.
class LogCapture {
 public:
  // The old log is remembered before the global is changed. An object made inside a loop catches
  // the lines of that pass alone.
  LogCapture() : previous_(logFile), file_(std::tmpfile()) { logFile = file_; }
  // The global is put back before the file is closed, so later log lines do not go to a closed
  // stream.
  ~LogCapture() {
    logFile = previous_;
    std::fclose(file_);
  }
  // Flushes and rewinds before reading, because a stream may not go from writing to reading
  // without it. Reading runs to the end of the file, so lines logged later are added after the
  // ones already there, and text() can be called again.
  std::string text() const {
    std::fflush(file_);
    std::rewind(file_);
    std::string s;
    char buf[512];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, file_)) > 0) s.append(buf, n);
    return s;
  }

 private:
  FILE* previous_;
  FILE* file_;
};

// Gives the flat map position of a latitude and longitude, for comparison with vertices the layer
// has already placed on that map.
WCoord flatOf(double lat, double lon) {
  WCoord c(lat, lon, 0, WC_LLA);
  c.convertLLAtoXYZ();
  return c;
}

// Needs a loaded layer whose first tile has a list. The tests assert that load() succeeded before
// they come here.
const FltVertex& firstVertex(const OpenFltMap& m) { return m.tiles[0]->lists[0].vertices[0]; }

// The members are built in this order and destroyed in reverse, so the options are set before the
// map area is made, and the area is gone before the scratch folder is. The reference must follow
// the area it points into.
class OpenFltTest : public ::testing::Test {
 protected:
  OptionsScope flat;
  ScratchFolder dir;
  TerrainRep area;
  OpenFltMap& layer = area.openFlt;
};

// A nonzero origin or corner decides where a file lands; without either, the vertices keep their
// own metres. The file's units scale x and y, but not z.
TEST_F(OpenFltTest, VerticesArePlacedByUnitsOriginAndProjection) {
  struct Case {
    const char* what;
    Flt::Header h;
    double x, y;
    double expectDx, expectDy;  // flat metres from the origin (NAN: not checked)
  };
  const double feet = 0.3048;
  const Case cases[] = {
      {"feet at the equator", {0, 10, 0, 0, 4, 0}, 100, 0, 100 * feet, 0},
      {"no origin keeps local metres", {0, 0, 0, 0, 4, 0}, 100, 50, 100, 50},
      {"south-west corner when no origin", {0, 0, 0, 20, 1, 0}, 2, 0, 2000, 0},
      {"nautical miles north", {0, 10, 0, 0, 8, 0}, 0, 1, 0, 1852},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Flt().header(c.h).polygon({{c.x, c.y, 7}, {c.x + 1, c.y, 7}, {c.x, c.y + 1, 7}}).save(dir, "one.flt");
    // load() adds tiles to those already held, so the layer is emptied first; otherwise
    // firstVertex() would go on showing the first case.
    layer.reset();
    ASSERT_EQ(layer.load(path.c_str()), 1);
    // Picks the reference point by the rule under test. A position counts as given when either of
    // its numbers is nonzero, so latitude 0 with longitude 10 is an origin. The south-west corner
    // is used when both origin numbers are zero, and (0, 0) when the corner is zero too.
    const WCoord o = c.h.originLat || c.h.originLon || c.h.swLat || c.h.swLon
                         ? flatOf(c.h.originLat || c.h.originLon ? c.h.originLat : c.h.swLat,
                                  c.h.originLat || c.h.originLon ? c.h.originLon : c.h.swLon)
                         : WCoord(0, 0, 0);
    const FltVertex& v = firstVertex(layer);
    // The move is made on the sphere and the flat map has the equator's length: 0.2 %.
    EXPECT_NEAR(v.x - o.x, c.expectDx, 0.01 + 0.002 * c.expectDx);
    // The tolerance grows with the distance: for one nautical mile, 1852 m, it is 0.01 + 3.704, so
    // about 3.7 m. Where no move north is expected it is 1 cm.
    EXPECT_NEAR(v.y - o.y, c.expectDy, 0.01 + 0.002 * c.expectDy);
    EXPECT_EQ(v.z, 7);  // heights are never scaled
  }
}

// A record's parent is taken from the record that opened its push level. Here o1 lies under g1, f1
// under o1, and f2, after the pop, under g1 again. The first level and a level opened by a LOD
// give fixed words instead of a name.
TEST_F(OpenFltTest, ParentNamesFromThePushLevelsAndLevelOfDetailValuesKept) {
  const std::string path = Flt()
                               .header({})
                               .group("top")
                               .push()
                               .group("g1")
                               .push()
                               .object("o1")
                               .push()
                               .face("f1")
                               .pop()
                               .face("f2")
                               .lod({500, 20, 5, 1, 2, 3})
                               .push()
                               .face("f3")
                               .pop()
                               .pop()
                               .group("g2")
                               .lod({1, 2})  // too short for its six values: refused
                               .save(dir, "named.flt");
  OpenFltTile tile(&layer, 0);
  ASSERT_TRUE(tile.loadFlt(path.c_str()));
  // The parent field holds eight characters and need not end in a zero: "grandma " and "UNKNOWN "
  // fill it completely. The length is therefore bounded to eight before a string is made.
  auto parent = [](const char* p) { return std::string(p, strnlen(p, 8)); };
  ASSERT_EQ(tile.groups.size(), 3u);
  EXPECT_EQ(parent(tile.groups[0].parent), "") << "before the first push";
  EXPECT_EQ(parent(tile.groups[1].parent), "grandma ");
  EXPECT_EQ(parent(tile.groups[2].parent), "") << "every push closed again";
  ASSERT_EQ(tile.objects.size(), 1u);
  EXPECT_EQ(parent(tile.objects[0].parent), "g1");
  ASSERT_EQ(tile.faces.size(), 3u);
  EXPECT_EQ(parent(tile.faces[0].parent), "o1");
  EXPECT_EQ(parent(tile.faces[1].parent), "g1");
  EXPECT_EQ(parent(tile.faces[2].parent), "UNKNOWN ") << "the record before the push is a LOD";
  // Two LOD records were written. The one with two values is dropped by itself, and the tile still
  // loads.
  ASSERT_EQ(tile.lods.size(), 1u);
  const double want[6] = {500, 20, 5, 1, 2, 3};
  for (int k = 0; k < 6; k++) EXPECT_DOUBLE_EQ(tile.lods[0].values[k], want[k]) << k;
}

TEST_F(OpenFltTest, UtmProjectionPlacesVerticesOnTheUtmGrid) {
  // At longitude 11 (zone 32, central meridian 9) grid east is turned against true east, so
  // the UTM placement and the plain one part by tens of metres north.
  Flt::Header h{48, 11, 0, 0, 0, 4};
  // The first vertex lies 1000 m east of the origin. Grid and true east differ here by about 2
  // degrees times sin 48, so 1.5 degrees, which over 1000 m gives some 26 m north.
  const std::string path = Flt().header(h).polygon({{1000, 0, 0}, {1001, 0, 0}, {1000, 1, 0}}).save(dir, "utm.flt");
  ASSERT_EQ(layer.load(path.c_str()), 1);
  // Follows the route the reader should take: the origin goes to UTM, the local x is added to the
  // easting there, and the result goes back through latitude and longitude to the flat map.
  WCoord expected(48, 11, 0, WC_LLA);
  expected.convertLLAtoUTM();
  expected.x += 1000;
  expected.convertUTMtoLLA();
  expected.convertLLAtoXYZ();
  const FltVertex& v = firstVertex(layer);
  EXPECT_NEAR(v.x, expected.x, 0.01);
  EXPECT_NEAR(v.y, expected.y, 0.01);
  // The same 1000 m taken along true east. It must differ clearly from the UTM result, or the test
  // would also pass if the projection code were ignored.
  WCoord plain = WCoord(48, 11, 0, WC_LLA).translated(1000, 0);
  plain.convertLLAtoXYZ();
  EXPECT_GT(std::fabs(v.y - plain.y), 10.0);
}

// A matrix belongs to the latest group or reference before it. The test reads the tile directly,
// so the reference is recorded but child.flt need not exist.
TEST_F(OpenFltTest, MatrixAfterAReferenceChangesTheReferenceUntilTheNextGroup) {
  Flt f;
  f.header({});
  // Three vertices at offsets 8, 48 and 88 that all three lists share. The lists end up with
  // different positions, so a matrix must move the list's own vertices and not the shared palette.
  const int a = f.vertex(0, 0, 0), b = f.vertex(10, 0, 0), c = f.vertex(0, 10, 0);
  f.group("g1").reference("child.flt").matrix(5, 6, 0)  // the reference's own placement
      .list({a, b, c})                                   // the group has no matrix yet
      .group("g2").matrix(100, 200, 3)                   // a group's matrix moves its lists
      .list({a, b, c})
      .push().matrix(7, 7, 0).list({a, b, c});           // a push's matrix is not applied
  OpenFltTile tile(&layer, 0);
  const std::string path = f.save(dir, "matrix.flt");
  ASSERT_TRUE(tile.loadFlt(path.c_str()));
  ASSERT_EQ(tile.references.size(), 1u);
  EXPECT_TRUE(tile.references[0].hasMatrix);
  EXPECT_EQ(tile.references[0].matrix.m[3], 5);
  EXPECT_EQ(tile.references[0].matrix.m[7], 6);
  // Vertex b at (10, 0, 0) tells the lists apart: x stays 10 in the first, and becomes 10 + 100 =
  // 110 in the second. The third also gives 110, where applying the push's matrix as well would
  // give 117.
  ASSERT_EQ(tile.lists.size(), 3u);
  EXPECT_EQ(tile.lists[0].vertices[1].x, 10);
  EXPECT_EQ(tile.lists[1].vertices[1].x, 110);
  EXPECT_EQ(tile.lists[1].vertices[1].y, 200);
  EXPECT_EQ(tile.lists[1].vertices[1].z, 3);
  EXPECT_EQ(tile.lists[2].vertices[1].x, 110);  // still the group's matrix only
}

// Some opcodes refuse a file as a whole, while damage in the records keeps what was read up to
// there. In the second part the tile loads with its first triangle, and the log names the reason.
TEST_F(OpenFltTest, RefusedAndDamagedFiles) {
  // Opcodes 7, 8 and 9 refuse the whole file.
  for (int op : {7, 8, 9}) {
    Flt f;
    // Four bytes after a four-byte header match the stated length of 8, so it is the opcode and
    // not a bad length that refuses the file. The good triangle in front shows that earlier
    // content does not save it.
    f.header({}).polygon({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}).raw(op, 8, 4);
    OpenFltTile tile(&layer, 0);
    EXPECT_FALSE(tile.loadFlt(f.save(dir, "refused.flt").c_str())) << op;
  }
  struct Case {
    const char* what;
    size_t lists;         // vertex lists kept
    const char* logged;   // a piece of the log line
  };
  const Case cases[] = {
      {"cut short", 1, "length"},
      {"length below 4", 1, "length 2"},
      {"list offset outside the buffer", 1, "outside the vertex palette"},
      {"vertex records of two lengths", 1, "record refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Flt f;
    // Every case starts with this good triangle, the one list that must survive.
    f.header({}).polygon({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    std::string bytes;
    const std::string w = c.what;
    if (w == "cut short") {
      f.polygon({{5, 5, 0}, {6, 5, 0}, {5, 6, 0}});
      // The last record is a 16-byte list. With 6 bytes gone, 10 are left and the stated length
      // runs past the end of the file.
      bytes = f.bytes().substr(0, f.bytes().size() - 6);
    } else if (w == "length below 4") {
      // A length below the header's own size gives no way to find the next record, so reading
      // stops. The good triangle after it is not kept, which is why one list is expected and not
      // two.
      f.raw(72, 2, 0).polygon({{5, 5, 0}, {6, 5, 0}, {5, 6, 0}});
      bytes = f.bytes();
    } else if (w == "list offset outside the buffer") {
      // Offsets 8 and 48 are good, but the palette with its three vertices ends at 128. One bad
      // offset drops the whole list and leaves no list of two vertices.
      f.list({8, 48, 100000});
      bytes = f.bytes();
    } else {
      // A 48-byte vertex follows three of 40 bytes and is followed by two more of 40, so the
      // offsets are 128, 176 and 216. Each points at the start of a record, and it is the mixed
      // length that gets refused.
      const int a = f.vertex(5, 5, 0, 48), b = f.vertex(6, 5, 0), d = f.vertex(5, 6, 0);
      f.list({a, b, d});
      bytes = f.bytes();
    }
    putWholeFile(dir.file("bad.flt"), bytes);
    LogCapture log;
    OpenFltTile tile(&layer, 0);
    ASSERT_TRUE(tile.loadFlt(dir.file("bad.flt").c_str()));
    EXPECT_EQ(tile.lists.size(), c.lists);
    EXPECT_EQ(tile.lists[0].vertices.size(), 3u);
    EXPECT_NE(log.text().find(c.logged), std::string::npos) << log.text();
  }
}

// Checks the reader against a file that Flt did not make, so a mistake shared by the builder and
// the reader would show. Its vertices use opcode 69, which Flt does not write.
TEST_F(OpenFltTest, FileWrittenByAnotherProgram) {
  OpenFltTile tile(&layer, 0);
  ASSERT_TRUE(tile.loadFlt(fixturePath("osg/triangles.flt").c_str()));
  // counts is indexed by opcode. The three triangles have nine corners but just five different
  // points, and the buffer holds those five 56-byte records without the palette's own header.
  EXPECT_EQ(tile.counts[69], 5);
  EXPECT_EQ(tile.vertexBuffer.size(), 5u * 56);
  ASSERT_EQ(tile.lists.size(), 3u);
  EXPECT_EQ(tile.faces.size(), 3u);
  const double expected[3][3][3] = {{{0, 0, 0}, {10, 0, 1}, {10, 20, 2}},
                                    {{0, 0, 0}, {10, 20, 2}, {0, 20, 3}},
                                    {{10, 0, 1}, {30, 5, 4}, {10, 20, 2}}};
  for (int l = 0; l < 3; l++) {
    ASSERT_EQ(tile.lists[l].vertices.size(), 3u);
    for (int v = 0; v < 3; v++) {
      EXPECT_EQ(tile.lists[l].vertices[v].x, expected[l][v][0]);
      EXPECT_EQ(tile.lists[l].vertices[v].y, expected[l][v][1]);
      EXPECT_EQ(tile.lists[l].vertices[v].z, expected[l][v][2]);
    }
  }
  // The bounds are taken over all lists: x 30 comes from the last triangle, y 20 from vertices of
  // every one.
  EXPECT_EQ(tile.maxCorner.x, 30);
  EXPECT_EQ(tile.maxCorner.y, 20);
}

// Three lookups with different rules: heightAt() wants a vertex or a polygon around the point,
// nearestVertexHeight() wants a vertex within reach, and pick() works from a screen position and
// selects a list.
TEST_F(OpenFltTest, HeightsPickingAndNearestVertex) {
  Flt f;
  f.header({});
  f.polygon({{0, 0, 10}, {100, 0, 20}, {0, 100, 30}});
  f.polygon({{200, 0, 1}, {400, 0, 1}, {400, 200, 1}, {200, 200, 1}});  // large square
  f.polygon({{290, 90, 2}, {310, 90, 2}, {310, 110, 2}, {290, 110, 2}});  // small one inside
  OpenFltTile tile(&layer, 0);
  ASSERT_TRUE(tile.loadFlt(f.save(dir, "heights.flt").c_str()));
  struct Case {
    double x, y;
    float height;
  };
  const Case cases[] = {
      {0, 0, 10},      // on a vertex: its height
      {100, 0, 20},    // another vertex
      {50, 0, 0},      // on an edge: outside
      {300, 100, 2},   // inside both squares: the later list answers
      {250, 50, 1},    // inside the large square only
      {1000, 1000, 0}, // under nothing
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(tile.heightAt(c.x, c.y), c.height) << c.x << "," << c.y;
  // Inside a triangle the height is interpolated. The plane through the three corners gives 13 at
  // (10, 10); the test just asks for a value strictly between the lowest and the highest corner.
  const float inside = tile.heightAt(10, 10);
  EXPECT_GT(inside, 10);
  EXPECT_LT(inside, 30);

  // The point (1, 1) gets the plain height of the vertex at (0, 0), with no interpolation.
  EXPECT_FLOAT_EQ(tile.nearestVertexHeight(1, 1), 10);
  EXPECT_FLOAT_EQ(tile.nearestVertexHeight(50000, 0), 0);  // farther than 20000

  // Two nested squares under a pick: the smaller is selected.
  placeFlat(&area, 0, -100, 500, 400, 500, 500);
  // The common centre of both squares, so both contain the picked point. List 1 is the large
  // square and list 2 the small one.
  const Coord3D s = area.toScreen(300, 100, 0);
  ASSERT_EQ(tile.pick(&area, static_cast<int>(s.x), static_cast<int>(s.y)), 1);
  EXPECT_EQ(tile.lists[2].selection, 1);
  EXPECT_EQ(tile.lists[1].selection, 0);
  EXPECT_EQ(tile.hasSelection, 1);
}

// A reference is tried by its path and then by its bare file name in the parent's folder. A
// reference that cannot be followed costs the child tile, but the parent still loads and load()
// returns 1.
TEST_F(OpenFltTest, TreesFollowExternalReferences) {
  Flt child;
  child.header({}).polygon({{0, 0, 5}, {10, 0, 5}, {0, 10, 5}});
  child.save(dir, "child.flt");
  // Two tiles mean that the child was found, one that it was left out. Where logged is null the
  // log is not looked at.
  struct Case {
    const char* what;
    const char* reference;
    size_t tiles;
    const char* logged;
  };
  const Case cases[] = {
      {"by its path", "child.flt", 2, nullptr},
      {"by its file name when the path fails", "missing\\folder\\child.flt", 2, nullptr},
      {"a path leaving the folder is looked for by name", "../child.flt", 2, "leaves its folder"},
      {"a reference to itself is refused", "parent.flt", 1, "references itself"},
      {"a missing file is skipped", "none.flt", 1, "cannot open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Flt parent;
    parent.header({}).polygon({{0, 0, 1}, {1, 0, 1}, {0, 1, 1}}).group("g").reference(c.reference);
    const std::string path = parent.save(dir, "parent.flt");
    layer.reset();
    // Made anew in each pass, so a message from an earlier case cannot satisfy a later one.
    LogCapture log;
    ASSERT_EQ(layer.load(path.c_str()), 1);
    ASSERT_EQ(layer.tiles.size(), c.tiles);
    if (c.tiles == 2) {
      OpenFltTile* p = layer.tiles[0].get();
      OpenFltTile* k = layer.tiles[1].get();
      EXPECT_EQ(p->name, "parent.flt");
      EXPECT_EQ(k->name, "child.flt");
      ASSERT_EQ(p->children.size(), 1u);
      // The layer's list owns the tiles; children and parentTile are plain pointers into it. Both
      // directions are checked, since a change to the tree must keep them in step.
      EXPECT_EQ(p->children[0], k);
      EXPECT_EQ(k->parentTile, p);
    }
    if (c.logged) {
      EXPECT_NE(log.text().find(c.logged), std::string::npos) << log.text();
    }
  }
  // A chain of references deeper than the limit ends there.
  for (int i = 0; i < 20; i++) {
    // deep0 refers to deep1 and so on up to deep19. The twenty files must outnumber
    // kMaxReferenceDepth, or the chain would end at the absent deep20.flt and not at the limit.
    Flt f;
    f.header({}).polygon({{0, 0, 1}, {1, 0, 1}, {0, 1, 1}}).reference(("deep" + std::to_string(i + 1) + ".flt").c_str());
    f.save(dir, "deep" + std::to_string(i) + ".flt");
  }
  layer.reset();
  LogCapture log;
  ASSERT_EQ(layer.load(dir.file("deep0.flt").c_str()), 1);
  EXPECT_EQ(layer.tiles.size(), static_cast<size_t>(OpenFltMap::kMaxReferenceDepth));
  EXPECT_NE(log.text().find("nested deeper"), std::string::npos);
}

// Where a child lands depends on its own origin and on whether the reference's matrix moves it in
// x or y. In all three cases the parent stands at latitude 45, longitude 7.
TEST_F(OpenFltTest, ReferencedTilesArePlacedAroundTheParentsOrigin) {
  EXPECT_NEAR(fltMetresPerDegreeLat(45), 111131.745, 1e-3);
  EXPECT_NEAR(fltMetresPerDegreeLon(45), 78846.889, 1e-3);
  struct Case {
    const char* what;
    Flt::Header child;
    float tx, ty, tz;
    double lat, lon;  // where the child's vertex (0, 0) lands
    double z;
  };
  // Turns the matrix's metres into degrees at the parent's latitude: 100 m east is about 0.00127
  // degrees of longitude, 50 m north about 0.00045 degrees of latitude.
  const double east = 100 / fltMetresPerDegreeLon(45), north = 50 / fltMetresPerDegreeLat(45);
  const Case cases[] = {
      // No origin of its own and a moving matrix: local metres around the parent's origin,
      // then the matrix's translation in metres.
      {"shifted", {}, 100, 50, 5, 45 + north, 7 + east, 5},
      // An origin of its own: moved by the difference of the two origins.
      {"moved", {46, 8, 0, 0, 0, 0}, 0, 0, 0, 45, 7, 0},
      // No origin and no moving matrix: moved onto the parent's origin; a matrix that moves
      // only in z places nothing.
      {"z only", {}, 0, 0, 3, 45, 7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Flt child;
    child.header(c.child).polygon({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    child.save(dir, "placed.flt");
    Flt parent;
    parent.header({45, 7, 0, 0, 0, 0}).polygon({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    // The matrix comes before the reference here and so belongs to the group; the reference takes
    // it over. Its z is applied together with a move in x or y: 5 in the first case, but 0 and not
    // 3 in the last.
    parent.group("g").matrix(c.tx, c.ty, c.tz).reference("placed.flt");
    layer.reset();
    ASSERT_EQ(layer.load(parent.save(dir, "holder.flt").c_str()), 1);
    ASSERT_EQ(layer.tiles.size(), 2u);
    const FltVertex& v = layer.tiles[1]->lists[0].vertices[0];
    const WCoord expected = flatOf(c.lat, c.lon);
    EXPECT_NEAR(v.x, expected.x, 0.01);
    EXPECT_NEAR(v.y, expected.y, 0.01);
    EXPECT_FLOAT_EQ(static_cast<float>(v.z), static_cast<float>(c.z));
    // A referenced tile answers with its parent's origin latitude, even in the case where its own
    // header says 46.
    EXPECT_EQ(layer.tiles[1]->originLat(), 45);
  }
}

// Little-endian values at an offset of a byte string.
template <class T>
T le(const std::string& s, size_t at) {
  // Copied bytewise because the offsets in the file need not be aligned for T. The value is taken
  // in the host's byte order, so the checks hold on a little-endian machine.
  T v;
  std::memcpy(&v, s.data() + at, sizeof v);
  return v;
}

// Saves a set, reads it into a second layer, and then checks the bytes at their offsets. The
// second part matters because a writer and a reader that changed together would still pass the
// round trip.
TEST_F(OpenFltTest, TileSetFileRoundTripAndLayout) {
  Flt::Header h{45.5, 7.25, 0, 0, 0, 0};
  Flt f;
  f.header(h);
  // The two polygons differ in size, three vertices and four, so a mix-up of lists or of vertex
  // counts shows. The second lies below the group.
  f.polygon({{0, 0, 10}, {100, 0, 20}, {0, 100, 30}}).group("grp").push();
  f.polygon({{10, 10, 1}, {20, 10, 2}, {20, 20, 3}, {10, 20, 4}}).pop();
  layer.pickable = 1;
  ASSERT_EQ(layer.load(f.save(dir, "set.flt").c_str()), 1);
  layer.tiles[0]->setColourIndex(0x102030);
  // The name is given without an extension: save() adds ".opf" and remembers the resulting path.
  ASSERT_EQ(layer.save(dir.file("set").c_str()), 1);
  EXPECT_EQ(layer.path, dir.file("set.opf"));

  OpenFltMap back;
  ASSERT_EQ(back.load(dir.file("set.opf").c_str()), 1);
  ASSERT_EQ(back.tiles.size(), 1u);
  const OpenFltTile& a = *layer.tiles[0];
  const OpenFltTile& b = *back.tiles[0];
  EXPECT_EQ(b.name, "set.flt");
  EXPECT_EQ(b.folder, a.folder);
  EXPECT_EQ(b.colourIndex, 0x102030);
  EXPECT_EQ(b.minCorner.x, a.minCorner.x);
  EXPECT_EQ(b.maxCorner.y, a.maxCorner.y);
  EXPECT_TRUE(b.references.empty());
  EXPECT_EQ(b.header.originLat, 45.5);
  EXPECT_EQ(b.groups.size(), 1u);
  EXPECT_EQ(std::string(b.groups[0].id, 3), "grp");
  ASSERT_EQ(b.lists.size(), a.lists.size());
  for (size_t l = 0; l < a.lists.size(); l++) {
    ASSERT_EQ(b.lists[l].vertices.size(), a.lists[l].vertices.size());
    for (size_t v = 0; v < a.lists[l].vertices.size(); v++) {
      EXPECT_EQ(b.lists[l].vertices[v].x, a.lists[l].vertices[v].x);
      EXPECT_EQ(b.lists[l].vertices[v].y, a.lists[l].vertices[v].y);
      EXPECT_EQ(b.lists[l].vertices[v].z, a.lists[l].vertices[v].z);
    }
  }
  EXPECT_EQ(b.vertexBuffer, a.vertexBuffer);
  EXPECT_EQ(back.pickable, 1);

  // The binary blocks: the header block at the start, the vertices after every table.
  const std::string file = wholeFile(dir.file("set.opf"));
  // The line of sizes just before the binary part: buffer bytes, then the table sizes, with one
  // group in third place and two lists at the end. Seven vertices of 40 bytes give 280 as the
  // first number. Searching for the line avoids counting the text before it, whose length changes
  // with the scratch folder's path.
  const std::string countsLine = std::to_string(a.vertexBuffer.size()) + "\t0\t1\t0\t0\t2\n";
  const size_t at = file.find(countsLine);
  ASSERT_NE(at, std::string::npos);
  const size_t block = at + countsLine.size();
  EXPECT_EQ(le<int32_t>(file, block + 0), 1640);        // format revision
  EXPECT_EQ(le<double>(file, block + 80), 45.5);        // origin latitude
  EXPECT_EQ(le<double>(file, block + 88), 7.25);        // origin longitude
  // The header block takes 160 bytes and another block of 4096 follows. After that come 133 record
  // counts of four bytes, one per opcode.
  const size_t counts = block + 160 + 4096;
  EXPECT_EQ(le<int32_t>(file, counts + 4 * 68), 7);     // seven vertex records
  const size_t buffer = counts + 4 * 133;
  // The buffer's record headers are stored little-endian in the set, unlike in the ".flt" file
  // they came from.
  EXPECT_EQ(le<int16_t>(file, buffer), 68);             // opcode and length little-endian
  EXPECT_EQ(le<int16_t>(file, buffer + 2), 40);
  // Skips the vertex buffer and the 20 bytes of the one group. The list records of 28 bytes
  // follow, with the vertex count at byte 4.
  const size_t lists = buffer + a.vertexBuffer.size() + 20;  // after the one group
  EXPECT_EQ(le<int32_t>(file, lists + 4), 3);           // vertex count of the first list
  EXPECT_EQ(le<int32_t>(file, lists + 28 + 4), 4);
  const size_t vertices = lists + 2 * 28;
  const FltVertex& last = a.lists[1].vertices[3];
  // The first list has three vertices, so the last vertex of the second is number 6 counted from
  // 0. A vertex takes 56 bytes, with its coordinates at 8, 16 and 24.
  const size_t lastAt = vertices + 6 * 56;
  EXPECT_EQ(le<double>(file, vertices + 8), a.lists[0].vertices[0].x);
  EXPECT_EQ(le<double>(file, lastAt + 8), last.x);
  EXPECT_EQ(le<double>(file, lastAt + 16), last.y);
  EXPECT_EQ(le<double>(file, lastAt + 24), 4.0);
  // The last vertex ends exactly at the end of the file, so nothing may be written after the
  // vertices.
  EXPECT_EQ(lastAt + 56, file.size());
}

// An old-form set of one tile with one triangle: version 0 (unversioned, first number the
// level of detail) or 115 (128-byte header block).
std::string oldSet(int version) {
  // The text lines come first, then the binary blocks without separators. The lines depend on the
  // version: the bounds are written differently from 112 on, and the folder line is present above
  // 112. The binary part is the same for both versions made here.
  std::string s;
  char line[256];
  if (version == 0) {
    s += "30\t0.000000\t0.000000\t10.000000\t10.000000\n";
  } else {
    std::snprintf(line, sizeof line, "%d\t%d\n", version, 40);
    s += line;
    s += "1\n0.000000\t0.000000\t0.000000\n0\t24\t78\n0.000000\n";
    s += "10.000000\t10.000000\t0.000000\n0\t24\t78\n0.000000\n";
  }
  s += "1\n";
  s += version >= 112 ? "0\t0\t1\t0\n0.0\t0.0\t0.0\n0\t24\t78\n0.0\n10.0\t10.0\t5.0\n0\t24\t78\n0.0\n"
                      : "0\t0\t1\n0.0\t10.0\t0.0\t10.0\t0.0\t5.0\n";
  s += "0\t255\t1.000000\n";
  s += "old.flt\n";
  if (version > 112) s += "olddir\n";
  // Five empty tables and one list. An empty vertex buffer is accepted, since the lists carry
  // their own vertices at the end of the file.
  s += "0\t0\t0\t0\t0\t1\n";
  std::string header(128, '\0');
  const int32_t revision = 1570;
  std::memcpy(&header[0], &revision, 4);
  s += header;
  s += std::string(4096, '\0');
  s += std::string(4 * 133, '\0');
  // The list's vertex count at byte 4 must agree with the number of vertices written below,
  // because the reader takes that many from the file.
  std::string list(28, '\0');
  const int32_t n = 3;
  std::memcpy(&list[4], &n, 4);
  s += list;
  const double pts[3][3] = {{0, 0, 5}, {10, 0, 5}, {0, 10, 5}};
  for (const auto& p : pts) {
    std::string v(56, '\0');
    std::memcpy(&v[8], p, 24);
    s += v;
  }
  return s;
}

// The level of detail comes first in the unversioned form and after the version number in the
// other. A version without a folder line must leave the folder empty and not take the next line
// for it.
TEST_F(OpenFltTest, OlderTileSetsRead) {
  struct Case {
    int version;
    int lod;
    const char* folder;
  };
  const Case cases[] = {{0, 30, ""}, {115, 40, "olddir"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    putWholeFile(dir.file("old.opf"), oldSet(c.version));
    OpenFltMap m;
    // Automatic level of detail is switched off so that the level checked below is the one read
    // from the file.
    m.autoLod = 0;
    ASSERT_EQ(m.loadSet(dir.file("old.opf").c_str()), 1);
    EXPECT_EQ(m.lod, c.lod);
    ASSERT_EQ(m.tiles.size(), 1u);
    const OpenFltTile& t = *m.tiles[0];
    EXPECT_EQ(t.name, "old.flt");
    EXPECT_EQ(t.folder, c.folder);
    EXPECT_EQ(t.header.revision, 1570);
    EXPECT_EQ(t.colourIndex, 255);
    ASSERT_EQ(t.lists.size(), 1u);
    ASSERT_EQ(t.lists[0].vertices.size(), 3u);
    EXPECT_EQ(t.lists[0].vertices[1].x, 10);
    EXPECT_FLOAT_EQ(t.heightAt(1, 1), 5);
  }
}

// A set is taken over after it has been read completely. Whatever is wrong with it, loadSet()
// returns 0 and the tile loaded before is still there.
TEST_F(OpenFltTest, DamagedTileSetsLeaveTheLayerAsItWas) {
  const std::string good = Flt().header({}).polygon({{0, 0, 1}, {1, 0, 1}, {0, 1, 1}}).save(dir, "keep.flt");
  ASSERT_EQ(layer.load(good.c_str()), 1);
  const std::string set = oldSet(115);
  // Start of the line of table sizes. It has six digits, five tabs and a newline, hence the 12
  // bytes skipped when another line is put in its place.
  const size_t counts = set.find("0\t0\t0\t0\t0\t1\n");
  // The sizes tried here are huge or negative. They must be checked against the file before memory
  // is taken for them.
  const std::string damaged[] = {
      set.substr(0, set.size() - 30),                                          // cut short
      set.substr(0, counts) + "0\t0\t0\t0\t0\t99999999\n" + set.substr(counts + 12),  // lists
      set.substr(0, counts) + "2000000000\t0\t0\t0\t0\t1\n" + set.substr(counts + 12),  // buffer
      set.substr(0, counts) + "-5\t0\t0\t0\t0\t1\n" + set.substr(counts + 12),
      "115\t1\n1\n" + std::string("0.0\t0.0\t0.0\n0\t0\t0\n0.0\n0.0\t0.0\t0.0\n0\t0\t0\n0.0\n") +
          "400000000\n",                                                       // tile count
  };
  for (const std::string& bytes : damaged) {
    putWholeFile(dir.file("bad.opf"), bytes);
    EXPECT_EQ(layer.loadSet(dir.file("bad.opf").c_str()), 0);
    ASSERT_EQ(layer.tiles.size(), 1u);
    EXPECT_EQ(layer.tiles[0]->name, "keep.flt");
  }
  // A list whose vertex count runs past the file.
  std::string bad = set;
  const int32_t many = 1000;
  // Counted back from the end: three vertices of 56 bytes, then the 28-byte list record, whose
  // vertex count is at byte 4. A thousand vertices would need 56000 bytes where 168 are left.
  std::memcpy(&bad[bad.size() - 3 * 56 - 28 + 4], &many, 4);
  putWholeFile(dir.file("bad.opf"), bad);
  EXPECT_EQ(layer.loadSet(dir.file("bad.opf").c_str()), 0);
  EXPECT_EQ(layer.tiles.size(), 1u);
}

TEST_F(OpenFltTest, AltitudeSettingAsideAndRunTiles) {
  // Two tiles over the same ground at 10 m and 25 m, and a small one far away.
  Flt low, high, far;
  low.header({}).polygon({{0, 0, 10}, {1000, 0, 10}, {1000, 1000, 10}, {0, 1000, 10}});
  high.header({}).polygon({{0, 0, 25}, {600, 0, 25}, {600, 600, 25}, {0, 600, 25}});
  far.header({}).polygon({{5000, 5000, 3}, {5100, 5000, 3}, {5100, 5100, 3}, {5000, 5100, 3}});
  // The tiles are added one by one with loadTree(), so the layer holds low, high and far in this
  // order.
  for (auto* f : {&low, &high, &far}) {
    const std::string name = f == &low ? "low.flt" : f == &high ? "high.flt" : "far.flt";
    ASSERT_NE(layer.loadTree(1, f->save(dir, name).c_str(), 1, nullptr, nullptr), nullptr);
  }
  layer.altitudeOffset = 2;
  area.threeD.altitudeFromPlugin = 0;
  area.origin.z = -1;
  struct Case {
    double x, y;
    float alt;
  };
  // At (300, 300) two tiles overlap and the 25 m one counts, giving 25 + 2 = 27. At (800, 800)
  // just the 10 m tile is left, giving 12. Over no tile the area's own -1 is returned without the
  // offset.
  const Case cases[] = {{300, 300, 27}, {800, 800, 12}, {3000, 3000, -1}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(area.getAltXY(c.x, c.y), c.alt) << c.x;

  // A box inside the large tile keeps it (its corner lies in the tile), and the tiles that do
  // not touch the box are set aside until restored.
  area.restrictOpenFlt(WCoord(700, 700, 0), WCoord(800, 800, 0));
  // The high tile ends at 600 and the far one starts at 5000, so neither touches the box from 700
  // to 800. They move to setAside and are not deleted.
  ASSERT_EQ(layer.tiles.size(), 1u);
  EXPECT_EQ(layer.tiles[0]->name, "low.flt");
  EXPECT_EQ(layer.setAside.size(), 2u);
  area.restoreOpenFlt();
  EXPECT_EQ(layer.tiles.size(), 3u);
  EXPECT_TRUE(layer.setAside.empty());

  // A tile loaded while the run is live goes with dropRunData.
  RtcSharedMem block{};
  block.sim_mode = RTC_Started;
  // While the shared block says that the run has started, tiles that are loaded get the runTile
  // mark.
  rtc_shm = &block;
  const std::string run = Flt().header({}).polygon({{0, 0, 99}, {9, 0, 99}, {0, 9, 99}}).save(dir, "run.flt");
  ASSERT_EQ(layer.load(run.c_str()), 1);
  rtc_shm = nullptr;
  ASSERT_EQ(layer.tiles.size(), 4u);
  EXPECT_EQ(layer.tiles[3]->runTile, 1);
  // Removes the marked tile and leaves the three loaded before the run.
  area.dropRunData();
  ASSERT_EQ(layer.tiles.size(), 3u);
  for (const auto& t : layer.tiles) EXPECT_EQ(t->runTile, 0);
}

TEST_F(OpenFltTest, LevelOfDetailFollowsTheZoom) {
  const std::string path = Flt().header({}).polygon({{0, 0, 0}, {1000, 0, 0}, {0, 10, 0}}).save(dir, "lod.flt");
  ASSERT_EQ(layer.load(path.c_str()), 1);
  struct Case {
    float zoom;
    int lod;
  };
  // From zoom 1 to 20 these values follow 21 minus the zoom: 1 gives 20, 10 gives 11 and 20 gives
  // 1. Below 1 the level rises further, and both ends are held within 1 to 100, also for a zoom of
  // 0.
  const Case cases[] = {{1, 20}, {0.5f, 60}, {20, 1}, {10, 11}, {0.01f, 100}, {100, 1}, {0.0f, 100}};
  for (const Case& c : cases) {
    layer.onZoom(c.zoom);
    EXPECT_EQ(layer.lod, c.lod) << c.zoom;
  }
  layer.autoLod = 0;
  layer.onZoom(1);
  // The last case left the level at 100. A zoom of 1 would have set 20 if the level still
  // followed.
  EXPECT_EQ(layer.lod, 100);  // no longer follows
  struct Spacing {
    int lod;
    float spacing;  // the tile is 1000 m wide: at most 10
  };
  // The spacing grows evenly from 0 at level 1 to 10 at level 100: level 50 gives 10 * 49 / 99,
  // about 4.95. Levels 0 and 500 are first brought into the range and behave as 1 and 100.
  const Spacing spacings[] = {{1, 0}, {0, 0}, {100, 10}, {50, 10 * 49 / 99.0f}, {500, 10}};
  for (const Spacing& s : spacings) {
    layer.setLod(s.lod);
    EXPECT_FLOAT_EQ(layer.tiles[0]->spacing, s.spacing) << s.lod;
    EXPECT_GE(layer.lod, 1);
    EXPECT_LE(layer.lod, 100);
  }
}

TEST_F(OpenFltTest, SectionLoadsTheLayerAndCopiesKeepTheTiles) {
  const std::string path = Flt().header({}).polygon({{0, 0, 4}, {10, 0, 4}, {0, 10, 4}}).group("g").reference("kid.flt").save(dir, "body.flt");
  Flt().header({}).polygon({{0, 0, 8}, {10, 0, 8}, {0, 10, 8}}).save(dir, "kid.flt");
  FILE* f = std::tmpfile();
  // A section in text form: a name line, the file's path, a line ending in the altitude offset
  // 1.5, and a line with level 7 and automatic level of detail off. The display name comes from
  // the path, not from the name line.
  std::fprintf(f, "Body_name\n%s\n0\t1\t1.500000\n7\t0\n", path.c_str());
  std::rewind(f);
  MapIn in(f, "test body");
  ASSERT_EQ(layer.readSection(in, 610), 1);
  std::fclose(f);
  EXPECT_EQ(layer.displayName, "body.flt");
  EXPECT_EQ(layer.tiles.size(), 2u);
  EXPECT_EQ(layer.lod, 7);
  EXPECT_EQ(layer.autoLod, 0);
  EXPECT_FLOAT_EQ(layer.altitudeOffset, 1.5f);

  // A copy owns copies of the tiles with their links rewired.
  OpenFltMap copy(layer);
  ASSERT_EQ(copy.tiles.size(), 2u);
  EXPECT_NE(copy.tiles[0].get(), layer.tiles[0].get());
  ASSERT_EQ(copy.tiles[0]->children.size(), 1u);
  EXPECT_EQ(copy.tiles[0]->children[0], copy.tiles[1].get());
  EXPECT_EQ(copy.tiles[1]->parentTile, copy.tiles[0].get());
  // Removing a tile takes it out of its parent's children.
  EXPECT_EQ(copy.removeByName("kid.flt", 1), 1);
  EXPECT_TRUE(copy.tiles[0]->children.empty());
  // One tile is left, so index 5 is out of range: the call returns 0 and removes nothing.
  EXPECT_EQ(copy.removeTile(5), 0);
}

}  // namespace
