// OpenFltTile: one OpenFlight database (".flt": big-endian records of a 16-bit opcode and a
// 16-bit length) read into flat tables: header fields, colour palette, materials, groups,
// objects, faces, external references, matrices and the vertex lists with their vertices
// placed in flat world metres. A tile answers screen, picking and terrain-height questions.
// Tiles belong to the OpenFlight layer (openflt_map.h), which also follows their external
// references into further tiles.
//
// The reader refuses what it cannot read safely: a record shorter than 4 bytes or running
// past the end of the file ends the scan (what was read stays); a record too short for the
// fields taken from it, a vertex record whose length differs from the first one of its
// opcode and a vertex list that names a position outside the vertex buffer are skipped; each
// case writes one line to the process log.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/wcoord.h"

class OpenFltMap;
class TerrainRep;

// Header fields of the header record (the ".opf" file keeps them as a 160-byte block).
struct FltHeader {
  int32_t revision = 0;
  uint8_t units = 0;  // 0 metres, 1 kilometres, 4 feet, 5 inches, 8 nautical miles
  int16_t projection = 0;  // 4: UTM
  double swX = 0, swY = 0, deltaX = 0, deltaY = 0, deltaZ = 0;
  double swLat = 0, swLon = 0, neLat = 0, neLon = 0, originLat = 0, originLon = 0;
  double lambertUpper = 0, lambertLower = 0, radius = 0;
  int16_t nextLodId = 0, nextFaceId = 0;
  int32_t ellipsoid = 0;
  int16_t utmZone = 0;
  double majorAxis = 0, minorAxis = 0;
};

struct FltMaterial {
  int32_t index = 0;
  uint8_t flags = 0;
  float values[14] = {};  // ambient, diffuse, specular, emissive (rgb each), shininess, alpha
};

struct FltGroup {
  char id[8] = {};
  int16_t priority = 0;
  uint8_t flags = 0, layerCode = 0;
  char parent[8] = {};
};

struct FltObject {
  char id[8] = {};
  int32_t flags = 0;
  int16_t priority = 0, transparency = 0;
  char parent[8] = {};
};

struct FltFace {
  char id[8] = {};
  uint8_t drawType = 0;
  int16_t material = 0;
  uint8_t lodControl = 0, flags = 0, lightMode = 0;
  uint8_t primary[4] = {}, alternate[4] = {};  // red, green, blue, alpha
  int32_t primaryIndex = 0, alternateIndex = 0;
  char parent[8] = {};
};

// 4 x 4 matrix with the translation at elements 3, 7 and 11.
struct FltMatrix {
  float m[16] = {};
  bool movesXY() const { return m[3] != 0 || m[7] != 0; }
};

struct FltReference {
  std::string path;  // as the file names it (at most 199 characters)
  FltMatrix matrix, general;
  bool hasMatrix = false, hasGeneral = false;
};

// A level-of-detail record: its six values from record offset 8 (switch-in and switch-out
// distances, the transition range and the centre x, y, z in the file's order), kept as read.
struct FltLod {
  double values[6] = {};
};

struct FltVertex {
  uint8_t flag = 0;
  double x = 0, y = 0, z = 0;  // flat world metres once georeferenced
  int32_t sx = 0, sy = 0, sz = 0;
  uint8_t colour[4] = {};  // packed colour as in the file
  int32_t colourIndex = 0;
};

struct FltVertexList {
  std::vector<FltVertex> vertices;
  int16_t selection = 0;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  void updateBounds();
};

class OpenFltTile {
 public:
  static constexpr int OPCODE_SLOTS = 134;  // counts of opcodes 0..133
  static constexpr int OPF_COUNTS = 133;    // the ".opf" file keeps opcodes 0..132

  OpenFltTile(OpenFltMap* owner, int index);

  // Reads a ".flt" file (both passes), georeferences it and computes its bounds. False when
  // the path's extension is not "flt", it cannot be opened or holds a record of opcode 7, 8
  // or 9.
  bool loadFlt(const char* path);
  void georeference();
  // Places a tile loaded through the parent's external reference ref.
  void applyReference(const FltReference& ref, const OpenFltTile& parent);
  // Bounds from every vertex, widened by every child's bounds.
  void updateBounds();
  // Screen points through the map area's transform (none: nothing changes).
  void updateScreen(const TerrainRep* terrain);
  void setScale(float s, const TerrainRep* terrain);
  void setColourIndex(int c);
  void refreshColour();
  void setLod(int lod);
  // Selects the smallest vertex list whose polygon holds the screen point; 1 when one does.
  int pick(const TerrainRep* terrain, int x, int y);
  void unselectAll();
  // Terrain height at a flat position: the first list (from the last) whose polygon holds
  // it, inverse squared distance weighting of its vertices; 0 when none (or hidden).
  float heightAt(double x, double y) const;
  // z of the vertex nearest in x and y, when nearer than 20000; else 0.
  float nearestVertexHeight(double x, double y) const;
  void translateAll(double dx, double dy);
  // Whether the flat point lies inside the list's polygon (strict).
  static bool insidePolygon(const FltVertexList& list, double x, double y);
  // The origin used for georeferencing: the header's origin, else its south-west corner.
  double originLat() const;
  double originLon() const;
  int vertexCount() const;

  int32_t runTile = 0, hidden = 0;
  int32_t word8 = 0, word12 = 1, word80 = 0, word92 = 1;
  WCoord minCorner, maxCorner;
  int32_t index = 0;
  int32_t colourIndex = 0;
  float colour[3] = {0, 0, 0};
  float scale = 1.0f;
  std::string name = "???";  // at most 79 characters
  std::string folder;        // at most 79 characters
  FltHeader header;
  std::vector<uint8_t> palette;  // 4096 bytes
  int32_t counts[OPCODE_SLOTS] = {};
  // Vertex records (68..71) in file order, opcode and length little-endian, the rest as in
  // the file (big-endian).
  std::vector<uint8_t> vertexBuffer;
  std::vector<FltMaterial> materials;
  std::vector<FltGroup> groups;
  std::vector<FltObject> objects;
  std::vector<FltFace> faces;
  std::vector<FltVertexList> lists;
  std::vector<FltReference> references;
  std::vector<FltMatrix> matrices, generalMatrices;
  std::vector<FltLod> lods;
  OpenFltTile* parentTile = nullptr;
  std::vector<OpenFltTile*> children;  // owned by the layer
  int32_t georeferenced = 0, hasSelection = 0;
  float spacing = 0;
  OpenFltMap* layer = nullptr;

 private:
  bool readFile(const char* path, std::vector<uint8_t>* bytes) const;
  bool countPass(const std::vector<uint8_t>& bytes);
  bool fillPass(const std::vector<uint8_t>& bytes);
  // The parent names of the groups, objects and faces, from the push and pop levels: the
  // first group after the first push has "grandma ", every later group, object and face the
  // id of the record before the innermost open push ("UNKNOWN " when that record is no group,
  // object or face); none outside every push.
  void namePass(const std::vector<uint8_t>& bytes);
};

// One line (printf form, no line end) in the process log, when it is open.
void fltLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Metres per degree of latitude and of longitude at latitude phi (degrees).
double fltMetresPerDegreeLat(double phi);
double fltMetresPerDegreeLon(double phi);
