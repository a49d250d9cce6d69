// Readers of public elevation formats: USGS DEM (record A, elevation profiles, Fortran-style
// numbers, with a report of the header written beside the file), SRTM height tiles (".hgt")
// and ESRI ASCII grids. Each keeps its samples; ElevMap::addDem, addHgt and addAscGrid turn
// them into one grid.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/wcoord.h"

struct ReaderSample {
  uint8_t r = 0, g = 0, b = 0, spare = 0;
  float x = 0, y = 0, z = 0;
  float sx = 0, sy = 0, sz = 0;
};

// Result codes of the readers.
enum ElevReadCode {
  ELEV_READ_OK = 0,
  ELEV_NO_FILE = -1,       // the file does not open
  ELEV_BAD_HEADER = -2,    // record A (or a header) cannot be read
  ELEV_NO_MEMORY = -10,    // the sample list cannot grow, or the grid cannot be allocated
  ELEV_OUT_OF_SEQUENCE = -98,  // a DEM profile whose column id does not follow the previous one
  ELEV_SHORT_PROFILE = -99     // a DEM profile header cut short
};

// "D+" at position 20 of a 24-character field becomes "E+"; then the text as a double.
double demNumber(const char* field24);

class DemReader {
 public:
  DemReader() = default;
  ~DemReader();
  DemReader(const DemReader&) = delete;
  DemReader& operator=(const DemReader&) = delete;

  int read(const char* path);

  // record A
  std::string mapLabel;
  int demLevel = 0, elevationPattern = 0, planimetric = 0, groundZone = 0;
  double projection[15] = {};
  int planeUnit = 0, elevationUnit = 0, polygonSides = 0;
  double corners[4][2] = {};  // south-west, north-west, north-east, south-east
  double minElevation = 0, maxElevation = 0, angle = 0;
  int accuracy = 0;
  double resolution[3] = {};
  int headerRows = 0, headerCols = 0;
  // computed
  double xScale = 1, yScale = 1;
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  int minXi = 0, maxXi = 0, minYi = 0, maxYi = 0;
  double yStep = 0;
  int columns = 0, rows = 0;
  long produced = 0;
  float elevationFactor = 1;
  std::vector<ReaderSample> samples;

 private:
  int readHeader(FILE* f);
  int readProfiles(FILE* f);
  void report(const char* format, ...) __attribute__((format(printf, 2, 3)));
  FILE* log_ = nullptr;
};

class HgtReader {
 public:
  int read(const char* path);
  int side = 0;
  WCoord cornerA, cornerB;  // (latitude, longitude) and (latitude + 1, longitude + 1), LLA
  std::vector<int16_t> heights;  // side x side, file row r value c at [r * side + c]
  float low = 0, high = 0;
};

class AscGridReader {
 public:
  int read(const char* path, int zone, int letter);
  int ncols = 0, nrows = 0;
  double llx = 0, lly = 0, cellSize = 0;
  int noData = 0;
  WCoord corner[4];  // south-west, south-east, north-east, north-west (flat after reading)
  std::vector<float> heights;  // [j * nrows + n]: column j, row n (0 the southern row)
  float low = 0, high = 0;
};
