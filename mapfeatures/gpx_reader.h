// The GPS exchange files (".gpx") that trajectories are imported from, read whole with an XML
// parser (expat) before anything is made of them: tracks and routes as written by common
// tools (an XML declaration, the GPX 1.0 or 1.1 namespace or none, elements and attributes in
// any order and over any number of lines, extensions of other namespaces, which are skipped).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

struct GpxPoint {
  double lat = 0, lon = 0, ele = 0;
};

// A track segment or a route, with the trajectory name it takes.
struct GpxSegment {
  std::string name;
  std::vector<GpxPoint> points;
};

// Segments in file order. Naming: the base name is the name of the file's metadata (the name
// element of "metadata", or in GPX 1.0 of the root), '[' and ']' removed; each segment after
// the first appends "_" and the segment counter (1, 2, ...) to the base name it found, so the
// segments of a file named T are named T, T_1, T_1_2 ... Points before any segment are
// dropped.
struct GpxFile {
  std::vector<GpxSegment> segments;
};

// Reads a whole file. False with the reason in error (with its line where the parser gives
// one) when the file is not well-formed XML, its root is not "gpx", a point has no latitude or
// longitude, or a latitude, longitude or elevation is not a number in its range; nothing of a
// refused file is kept. At most maxPoints points in all.
bool readGpx(FILE* f, GpxFile* out, std::string* error, size_t maxPoints);
