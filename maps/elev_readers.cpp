// DEM, SRTM and ASCII-grid readers and their conversion into grids (see elev_readers.h).
#include "maps/elev_readers.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <sstream>

#include "core/paths.h"
#include "maps/elev_map.h"

namespace {

// The void marker of USGS DEM elevations.
constexpr int kDemVoid = -32767;
// Most samples a DEM may hold, and most elevations in one of its profiles.
constexpr long kDemMaxSamples = 64L * 1024 * 1024;
constexpr int kDemMaxProfile = 1000000;
// Most values of an ASCII grid that may hold fewer data lines than its header announces (4 MB
// of heights): a larger one must bring its values.
constexpr double kAscShortGridCells = 1024.0 * 1024.0;

// Truncate, plus one when the dropped fraction is 0.5 or more.
int roundHalf(double v) {
  // The test looks at the dropped fraction, so 2.5 gives 3 and 2.4 gives 2. For negative values
  // the fraction is not above zero and the result moves towards zero: -0.7 gives 0, which puts a
  // sample slightly outside the lower edge into the first cell.
  const double t = std::trunc(v);
  return static_cast<int>(v - t >= 0.5 ? t + 1 : t);
}

// Reads exactly 24 characters, blanks included, because the fields have a fixed width and may
// follow each other without a gap. The conversion adds no terminator; the zeroed 25th byte
// provides it.
bool read24(FILE* f, double* out) {
  char field[25] = {};
  if (std::fscanf(f, "%24c", field) != 1) return false;
  *out = demNumber(field);
  return true;
}

std::string baseName(const char* path) { return pathGetBase(path); }

// Takes the coordinate by value, so the caller's object keeps its own system.
WCoord flatOf(WCoord c) {
  c.convertTo(WC_XYZ);
  return c;
}

}  // namespace

double demNumber(const char* field24) {
  char text[25] = {};
  std::memcpy(text, field24, 24);
  // The Fortran exponent letter, of a positive or a negative exponent ("D-" exponents are
  // as common as "D+" ones in the projection parameters).
  for (char* d = std::strchr(text, 'D'); d; d = std::strchr(d + 1, 'D'))
    if (d[1] == '+' || d[1] == '-') *d = 'E';
  return std::strtod(text, nullptr);
}

// --- USGS DEM ----------------------------------------------------------------------------------

DemReader::~DemReader() {
  if (log_) std::fclose(log_);
}

void DemReader::report(const char* format, ...) {
  // Without an open log all reports are dropped, so a folder that cannot be written to does not
  // stop the reading.
  if (!log_) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(log_, format, args);
  va_end(args);
}

// Reads the header strictly in file order, each field by its width, and leaves the file at the
// point where readProfiles goes on. The first field that cannot be read ends it, with the members
// before it already overwritten.
int DemReader::readHeader(FILE* f) {
  char label[145] = {};
  if (std::fread(label, 1, 144, f) != 144) return ELEV_BAD_HEADER;
  mapLabel = label;
  if (std::fscanf(f, "%6d%6d%6d%6d", &demLevel, &elevationPattern, &planimetric, &groundZone) != 4)
    return ELEV_BAD_HEADER;
  for (double& p : projection)
    if (!read24(f, &p)) return ELEV_BAD_HEADER;
  if (std::fscanf(f, "%6d%6d%6d", &planeUnit, &elevationUnit, &polygonSides) != 3)
    return ELEV_BAD_HEADER;
  // The corners come in the order south-west, north-west, north-east, south-east, each as x and
  // then y. The extent computed in read() depends on this order.
  for (auto& c : corners)
    if (!read24(f, &c[0]) || !read24(f, &c[1])) return ELEV_BAD_HEADER;
  if (!read24(f, &minElevation) || !read24(f, &maxElevation) || !read24(f, &angle))
    return ELEV_BAD_HEADER;
  // These fields are first taken as text, because the resolutions may carry the exponent letter D,
  // which the scan functions do not accept. The letters are changed in the buffer before it is
  // split into its six values.
  char rest[59] = {};
  if (std::fscanf(f, "%58c", rest) != 1) return ELEV_BAD_HEADER;
  for (char* p = std::strchr(rest, 'D'); p; p = std::strchr(p + 1, 'D'))
    if (p[1] == '+' || p[1] == '-') *p = 'E';
  if (std::sscanf(rest, "%1d%12le%12le%12le%6d%6d", &accuracy, &resolution[0], &resolution[1],
                  &resolution[2], &headerRows, &headerCols) != 6)
    return ELEV_BAD_HEADER;
  report("Map label: %s\n", mapLabel.c_str());
  report("[ 2] DEMlevel:  %d\n", demLevel);
  report("[ 3] elevation Pattern: %d\n", elevationPattern);
  report("[ 4] planimetric ground system: %d\n", planimetric);
  report("[ 5] ground Zone: %d\n", groundZone);
  for (int k = 0; k < 15; k += 3)
    report("[ 6] proj: %15.7lf %15.7lf %15.7lf\n", projection[k], projection[k + 1],
           projection[k + 2]);
  report("[ 7] plane Unit of measure: %d\n", planeUnit);
  report("[ 8] elevation Unit of measure: %d\n", elevationUnit);
  report("[ 9] polygon Sides: %d\n", polygonSides);
  report("[10] ground coordinates\n");
  report("     NW (%14.5lf, %14.5lf)  NE (%14.5lf, %14.5lf)\n", corners[1][0], corners[1][1],
         corners[2][0], corners[2][1]);
  report("     SW (%14.5lf, %14.5lf)  SE (%14.5lf, %14.5lf)\n", corners[0][0], corners[0][1],
         corners[3][0], corners[3][1]);
  report("Min: %15.5lf, Max: %15.5lf, Accuracy code: %d\n", minElevation, maxElevation, accuracy);
  report("Spatial Resolution: %15.5lf, %15.5lf, %15.5lf \n", resolution[0], resolution[1],
         resolution[2]);
  report("[15] map size is %d x %d\n", headerRows, headerCols);
  if (log_) std::fflush(log_);
  char skip[161];
  // The remainder of the header is read only to move past it. The buffer is not used as text, so
  // it needs no terminator.
  if (std::fscanf(f, "%160c", skip) != 1) return ELEV_BAD_HEADER;
  return ELEV_READ_OK;
}

// Reads the header, works out the extent and the number of columns and rows, and then lets
// readProfiles collect the samples. The extent is checked in full before any profile is read, and
// the file is closed on every way out.
int DemReader::read(const char* path) {
  FILE* f = path ? std::fopen(path, "r") : nullptr;
  if (!f) return ELEV_NO_FILE;
  // The log is opened beside the DEM at the first read and stays open for further reads by the
  // same object; the destructor closes it.
  if (!log_) {
    std::string dir = pathHasDir(path) ? pathGetDir(path) : "";
    const std::string report = dir + pathGetBase(path) + ".log";
    log_ = std::fopen(report.c_str(), "w");
  }
  const int header = readHeader(f);
  if (header != ELEV_READ_OK) {
    elevLog("DEM %s: record A cannot be read", path);
    std::fclose(f);
    return header;
  }
  const double rx = resolution[0], ry = resolution[1];
  double offset = 0;
  if (rx == 3) {
    // The offset makes the later truncation of the minimum round up to the next multiple of 3: a
    // minimum of 100 becomes 102 / 3 = 34, so 102, while 99 becomes 101 / 3 = 33 and stays 99. The
    // first sample thus lies inside the extent.
    offset = 2;
    // With this resolution the coordinates are in arc seconds, and readProfiles divides its
    // positions by 3600. The step has to be in degrees as well: 3 / 3600 is about 0.00083.
    yStep = ry / 3600;
  } else if (rx == 0.03) {
    yStep = ry / 3600;
  } else {
    yStep = ry;
  }
  // The quadrangle need not be parallel to the axes, so each limit is the outermost of the two
  // corners on its side.
  maxX = std::max(corners[2][0], corners[3][0]);
  minX = std::min(corners[1][0], corners[0][0]);
  maxY = std::max(corners[2][1], corners[1][1]);
  minY = std::min(corners[0][1], corners[3][1]);
  // If either x limit is smaller than 10 in size, both are enlarged by 100000, and y is treated
  // likewise with its own factor. readProfiles applies the same factors to the start of each
  // profile, so they must not be changed in one place only.
  xScale = std::fabs(maxX) < 10 || std::fabs(minX) < 10 ? 100000 : 1;
  yScale = std::fabs(maxY) < 10 || std::fabs(minY) < 10 ? 1000000 : 1;
  maxX *= xScale;
  minX *= xScale;
  maxY *= yScale;
  minY *= yScale;
  double cols = 0, rowCount = 0;
  // Corners far beyond any map (or not numbers) would overflow the integer sample grid.
  const double kMaxCorner = 1e9;
  for (double c : {maxX, minX + offset, maxY, minY + offset}) {
    // Written as a negation because a comparison with a value that is not a number is false, and
    // such a corner must be refused too. The limit also keeps the integer differences below in
    // range: two corners are less than 2,000,000,000 apart, which still fits an int.
    if (!(std::fabs(c) < kMaxCorner)) {
      elevLog("DEM %s: corner %g lies beyond any map", path, c);
      std::fclose(f);
      return ELEV_BAD_HEADER;
    }
  }
  if (rx >= 1) {
    const bool fits = rx < kMaxCorner && ry >= 1 && ry < kMaxCorner;   // held as ints
    const int irx = fits ? static_cast<int>(rx) : 0, iry = fits ? static_cast<int>(ry) : 0;
    if (irx <= 0 || iry <= 0) {
      elevLog("DEM %s: resolution %g x %g cannot place samples", path, rx, ry);
      std::fclose(f);
      return ELEV_BAD_HEADER;
    }
    // The limits are moved onto multiples of the resolution, and the count includes both ends. For
    // a resolution of 3 and x from 100 to 200 this gives 102 to 198, hence 96 / 3 + 1 = 33
    // columns.
    maxXi = irx * static_cast<int>(std::trunc(maxX / irx));
    minXi = irx * static_cast<int>(std::trunc((minX + offset) / irx));
    maxYi = iry * static_cast<int>(std::trunc(maxY / iry));
    minYi = iry * static_cast<int>(std::trunc((minY + offset) / iry));
    if (rx == 3) {
      report(" eastMostSample %10f,  westMostSample %10f\n", maxXi / 3600.0, minXi / 3600.0);
      report("northMostSample %10f, southMostSample %10f\n", maxYi / 3600.0, minYi / 3600.0);
    }
    cols = (maxXi - minXi) / irx + 1;
    rowCount = (maxYi - minYi) / iry + 1;
  } else {
    if (rx <= 0 || ry <= 0) {
      elevLog("DEM %s: resolution %g x %g cannot place samples", path, rx, ry);
      std::fclose(f);
      return ELEV_BAD_HEADER;
    }
    if (rx == 0.03) {
      report(" eastMostSample %10f,  westMostSample %10f\n", maxX, minX);
      report("northMostSample %10f, southMostSample %10f\n", maxY, minY);
    }
    // Resolutions below 1 cannot be held as ints, so the counts are worked out as doubles and
    // checked against the limits before they are converted.
    cols = std::trunc((maxX - minX) / rx + 1);
    rowCount = std::trunc((maxY - minY) / ry + 1);
  }
  // The negated form also refuses counts that are not numbers, for example from a resolution that
  // could not be compared above.
  if (!(cols >= 1 && cols <= kElevMaxSide && rowCount >= 1 && rowCount <= kElevMaxSide)) {
    elevLog("DEM %s: extent gives %g columns and %g rows", path, cols, rowCount);
    std::fclose(f);
    return ELEV_BAD_HEADER;
  }
  columns = static_cast<int>(cols);
  rows = static_cast<int>(rowCount);
  if (columns != headerCols) {
    report("       CALCULATED column Count %d != HEADER %d, ", columns, headerCols);
    report("will use SMALLER column Count\n");
    // The file may hold fewer profiles than the corners suggest. Taking the smaller count keeps
    // readProfiles from expecting profiles the header does not announce.
    columns = std::min(columns, headerCols);
  }
  report("number of rows %d, number of columns %d\n", rows, columns);
  const int result = readProfiles(f);
  report("\n  %ld lines were written to the file. \n", produced);
  report("  Plots contains %d entries. \n", static_cast<int>(samples.size()));
  if (log_) std::fflush(log_);
  std::fclose(f);
  return result;
}

// Each profile is one column of the map: a head with its ids and count, its starting position, and
// then the elevations at a constant x with y growing by yStep. The samples are stored as loose
// points; addDem sorts them into the grid by position. On failure the samples read so far stay in
// the object.
int DemReader::readProfiles(FILE* f) {
  int previous = 0;
  const bool degrees = resolution[1] == 3 || resolution[1] == 0.03;
  for (int column = 1; column <= columns; column++) {
    int rowId = 0, colId = 0, count = 0, inProfile = 0;
    const int n = std::fscanf(f, "%6d%6d%6d%6d", &rowId, &colId, &count, &inProfile);
    if (n < 4) {
      std::fprintf(stderr, "\nshort read of %d on column %d\n", n < 0 ? 0 : n, column);
      std::fprintf(stderr, "%ld lines were written to the file.\n", produced);
      return ELEV_SHORT_PROFILE;
    }
    double x = 0, y = 0, datum = 0, lo = 0, hi = 0;
    // The last three values are not used, but they must be read to reach the elevations behind
    // them.
    if (!read24(f, &x) || !read24(f, &y) || !read24(f, &datum) || !read24(f, &lo) ||
        !read24(f, &hi)) {
      std::fprintf(stderr, "\nshort read of %d on column %d\n", 4, column);
      return ELEV_SHORT_PROFILE;
    }
    // Column ids have to run 1, 2, 3 and so on without gaps. Since previous starts at 0, the first
    // profile must carry the id 1.
    if (colId != previous + 1) {
      // The reader gives up on this file and says so; the process goes on.
      std::fprintf(stderr, "\n  %ld lines were written to the file. \n", produced);
      elevLog("DEM profile out of sequence: column id %d after %d", colId, previous);
      return ELEV_OUT_OF_SEQUENCE;
    }
    previous = colId;
    // The count comes from the file, so it is tested before the loop relies on it, both alone and
    // together with the samples already held.
    if (count < 0 || count > kDemMaxProfile ||
        static_cast<long>(samples.size()) + count > kDemMaxSamples) {
      std::printf("Array allocation error! No more memory!\n");
      return ELEV_NO_MEMORY;
    }
    report("Column %d has %d rows              \n", colId, count);
    double px = x * xScale, py = y * yScale;
    if (degrees) {
      px /= 3600;
      py /= 3600;
    }
    for (int k = 0; k < count; k++) {
      int e = 0;
      if (std::fscanf(f, "%6d", &e) != 1) {
        std::fprintf(stderr, "\nshort read of %d on column %d\n", 0, column);
        return ELEV_SHORT_PROFILE;
      }
      ReaderSample s;
      s.x = static_cast<float>(px);
      s.y = static_cast<float>(py);
      // -32767 marks a void of the USGS format: no height there, 0 like the voids of the
      // other readers.
      s.z = e == kDemVoid ? 0.0f
                          : static_cast<float>(e) * elevationFactor * static_cast<float>(resolution[2]);
      try {
        samples.push_back(s);
      } catch (const std::bad_alloc&) {
        std::printf("Array allocation error! No more memory!\n");
        return ELEV_NO_MEMORY;
      }
      produced++;
      py += yStep;
    }
  }
  return ELEV_READ_OK;
}

// Reads a DEM and sorts its loose samples into a new grid by their relative position between the
// corners. A reader's error code is handed on unchanged, and success returns 1.
int ElevMap::addDem(const char* file, int typeGiven, int type) {
  DemReader dem;
  const int code = dem.read(file);
  if (code != ELEV_READ_OK) return code;
  auto g = std::make_unique<ElevGrid>(this);
  g->setName(baseName(file));
  g->latInterval = g->lonInterval = 300;
  int r = dem.columns, c = dem.rows;
  WCoord* k = g->corner;
  // Corners 0 and 1 are the south-west and north-east ones, 2 and 3 the south-east and north-west
  // ones. The placement below uses just the first two.
  k[0] = WCoord(dem.minX, dem.minY, 0);
  k[1] = WCoord(dem.maxX, dem.maxY, 0);
  k[2] = WCoord(dem.maxX, dem.minY, 0);
  k[3] = WCoord(dem.minX, dem.maxY, 0);
  int kind;  // 2 geographic, 3 UTM, 0 flat
  if (!typeGiven)
    kind = dem.resolution[0] == 3 || dem.resolution[0] == 0.03 ? 2 : dem.planimetric == 1 ? 3 : 0;
  else
    kind = type == 2 ? 2 : type == 3 ? 3 : 0;
  if (kind == 2) {
    for (int n = 0; n < 4; n++) k[n] = WCoord(k[n].x / 3600, k[n].y / 3600, k[n].z / 3600);
    std::swap(r, c);
  }
  if (!g->allocGrid(r, c)) {
    elevLog("DEM %s: no grid of %d x %d cells", file, r, c);
    return ELEV_NO_MEMORY;
  }
  // The limits are taken before the corners are converted further down, because the samples are
  // still in the coordinates of the file. Converting first would put the two in different systems.
  const double x0 = k[0].x, x1 = k[1].x, y0 = k[0].y, y1 = k[1].y;
  for (const ReaderSample& s : dem.samples) {
    // With r = 101 and x from 0 to 1000, a sample at 255 falls at 25.5 and goes to row 26. An
    // extent of zero width would divide by zero and uses index 0 instead.
    const int i = x1 != x0 ? roundHalf((r - 1) * (s.x - x0) / (x1 - x0)) : 0;
    const int j = y1 != y0 ? roundHalf((c - 1) * (s.y - y0) / (y1 - y0)) : 0;
    if (i < 0 || i >= r || j < 0 || j >= c) continue;
    // The fraction is cut off, so 12.9 is stored as 12. When two samples fall on one cell, the
    // later one remains.
    g->at(i, j).height = static_cast<int16_t>(s.z);
  }
  for (int n = 0; n < 4; n++) {
    if (kind == 2) {
      k[n].swapToLLA();
    } else if (kind == 3) {
      k[n].setUtm(k[n].x, k[n].y, dem.groundZone, 'N');
    }
    k[n] = flatOf(k[n]);
  }
  g->updateMinMax();
  return addGrid(std::move(g)) ? 1 : ELEV_NO_MEMORY;
}

// --- SRTM --------------------------------------------------------------------------------------

int HgtReader::read(const char* path) {
  const std::string base = pathGetBase(path);
  const long long size = fileSize(path);
  // A sample takes two bytes and the tile is square: 2884802 bytes hold 1442401 samples, and the
  // root of that is a side of 1201.
  side = static_cast<int>(std::sqrt(static_cast<float>(size / 2)));
  FILE* f = path ? std::fopen(path, "rb") : nullptr;
  if (!f) return ELEV_NO_FILE;
  if (base.size() < 5 || side < 2 || side > kElevMaxSide) {
    elevLog("SRTM %s: %s", path, side < 2 || side > kElevMaxSide ? "size gives no tile side"
                                                                 : "the name gives no corner");
    std::fclose(f);
    return ELEV_BAD_HEADER;
  }
  // The name gives the south-west corner: "N47E011.hgt" is latitude 47 and longitude 11,
  // "S05W070.hgt" is -5 and -70. atoi stops at the dot, so the extension does no harm. Letters
  // other than S, W and O leave the sign positive.
  float lat = static_cast<float>(std::atoi(base.substr(1, 2).c_str()));
  float lon = static_cast<float>(std::atoi(base.c_str() + 4));
  if (base[0] == 's' || base[0] == 'S') lat = -lat;
  const char ew = base[3];
  if (ew == 'w' || ew == 'W' || ew == 'o' || ew == 'O') lon = -lon;
  cornerA = WCoord(lat, lon, 0, WC_LLA);
  // A tile spans one degree in both directions.
  cornerB = WCoord(lat + 1, lon + 1, 0, WC_LLA);
  try {
    // Filling with zeros gives a defined height to whatever a shortened file does not deliver.
    heights.assign(size_t(side) * size_t(side), 0);
  } catch (const std::bad_alloc&) {
    std::fclose(f);
    return ELEV_NO_MEMORY;
  }
  std::vector<uint8_t> row(size_t(side) * 2);
  low = 1e9f;
  high = -1e9f;
  for (int r = 0; r < side; r++) {
    // A short read still keeps the complete values that arrived; a single odd byte at the end is
    // dropped by the loop condition, and the break below ends the reading.
    const size_t got = std::fread(row.data(), 1, row.size(), f);
    for (size_t c = 0; c + 1 < got; c += 2) {
      // The high byte comes first in the file: the bytes 1 and 44 give 256 + 44 = 300. The value
      // -32768 marks a void and becomes height 0.
      int16_t v = static_cast<int16_t>(row[c] << 8 | row[c + 1]);
      if (v == -32768) v = 0;
      heights[size_t(r) * size_t(side) + c / 2] = v;
    }
    if (got < row.size()) break;
  }
  std::fclose(f);
  for (int16_t v : heights) {
    low = std::min(low, static_cast<float>(v));
    high = std::max(high, static_cast<float>(v));
  }
  return ELEV_READ_OK;
}

int ElevMap::addHgt(const char* file) {
  HgtReader hgt;
  const int code = hgt.read(file);
  // Unlike addDem, this tells the caller only about lack of memory by its code; a missing or
  // unusable file returns 0.
  if (code == ELEV_NO_MEMORY) return code;
  if (code != ELEV_READ_OK) return 0;
  auto g = std::make_unique<ElevGrid>(this);
  g->setName(baseName(file));
  g->latInterval = g->lonInterval = hgt.side;
  if (!g->allocGrid(hgt.side, hgt.side)) return ELEV_NO_MEMORY;
  // Sample (file row r, value c) sits at x = lat + r / (side - 1), y = lon + c / (side - 1);
  // its grid place round((cols - 1)(y - y0) / (y1 - y0)), round((rows - 1)(x1 - x) / (x1 - x0))
  // is row c, column side - 1 - r: rows run west to east, the first file row (the northern
  // edge) lands in the last column.
  const int n = hgt.side;
  for (int r = 0; r < n; r++)
    for (int c = 0; c < n; c++) g->at(c, n - 1 - r).height = hgt.heights[size_t(r) * n + c];
  g->corner[0] = flatOf(hgt.cornerA);
  g->corner[1] = flatOf(hgt.cornerB);
  g->deriveCorners();
  g->updateMinMax();
  return addGrid(std::move(g)) ? 1 : ELEV_NO_MEMORY;
}

// --- ESRI ASCII grid ---------------------------------------------------------------------------

int AscGridReader::read(const char* path, int zone, int letter) {
  std::ifstream in(path ? path : "");
  if (!in) return ELEV_NO_FILE;
  static const char* const kFields[6] = {"ncols", "nrows", "xllcorner", "yllcorner", "cellsize",
                                         "NODATA_value"};
  double v[6] = {};
  for (int k = 0; k < 6; k++) {
    std::string line;
    if (!std::getline(in, line)) {
      elevLog("ASCII grid %s: header line %s missing", path, kFields[k]);
      return ELEV_BAD_HEADER;
    }
    if (line.size() > 99) line.resize(99);
    // The header lines are taken by their order; the keywords serve only the messages and are not
    // compared. The number starts at the first digit, sign or dot, so "cellsize 30.5" is read from
    // the 3.
    const size_t at = line.find_first_of("-+0123456789.");
    if (at == std::string::npos) {
      elevLog("ASCII grid %s: header line %s holds no number", path, kFields[k]);
      return ELEV_BAD_HEADER;
    }
    v[k] = std::strtod(line.c_str() + at, nullptr);
  }
  const char* bad = nullptr;
  // The conditions are negated so that values which are not numbers fail too. The product is
  // tested after both sides, since two permitted sides can still make too many cells.
  if (!(v[0] >= 1 && v[0] <= kElevMaxSide)) bad = "ncols";
  else if (!(v[1] >= 1 && v[1] <= kElevMaxSide)) bad = "nrows";
  else if (v[0] * v[1] > static_cast<double>(kElevMaxCells)) bad = "ncols";
  else if (!(v[4] > 0)) bad = "cellsize";
  else if (!(std::fabs(v[5]) <= 2147483647.0)) bad = "NODATA_value";   // held as an int
  if (bad) {
    elevLog("ASCII grid %s: %s out of range", path, bad);
    return ELEV_BAD_HEADER;
  }
  // Every value takes at least two bytes (a digit and a blank): a large grid of more values
  // than the rest of the file can hold is refused before its heights are allocated. A small
  // grid cut short loads, its missing rows at 0.
  // A header that ends the file (its last line without a line end) leaves the stream at its
  // end: nothing is left then.
  std::streamoff left = 0;
  if (in.good()) {
    const std::streampos here = in.tellg();
    in.seekg(0, std::ios::end);
    const std::streampos end = in.tellg();
    if (here >= 0 && end >= here) left = std::streamoff(end - here);
    // Goes back to the first data line after the length was measured; without this the heights
    // would be read from the end of the file.
    in.seekg(here);
  }
  // A grid of 2000 by 2000 values needs at least 8,000,000 further bytes, while one of 1024 by
  // 1024 is just within the exemption.
  if (v[0] * v[1] > kAscShortGridCells && v[0] * v[1] * 2 > static_cast<double>(left)) {
    elevLog("ASCII grid %s: %.0f x %.0f values are more than the file holds", path, v[0], v[1]);
    return ELEV_BAD_HEADER;
  }
  ncols = static_cast<int>(v[0]);
  nrows = static_cast<int>(v[1]);
  llx = v[2];
  lly = v[3];
  cellSize = v[4];
  noData = static_cast<int>(v[5]);
  auto utm = [&](double e, double n) {
    WCoord c;
    c.setUtm(e, n, zone, letter);
    return c;
  };
  // The corners run round the grid from south-west over south-east and north-east to north-west.
  // This differs from the order in ElevGrid, and addAscGrid rearranges them.
  corner[0] = utm(llx, lly);
  corner[1] = utm(llx + ncols * cellSize, lly);
  corner[2] = utm(llx + ncols * cellSize, lly + nrows * cellSize);
  corner[3] = utm(llx, lly + nrows * cellSize);
  try {
    heights.assign(size_t(ncols) * size_t(nrows), 0.0f);
  } catch (const std::bad_alloc&) {
    return ELEV_NO_MEMORY;
  }
  std::string line;
  // The first data line is the northern edge, so n counts down and index 0 is the southern row.
  // Each line fills one row: surplus values are ignored, and a short line or a word that is no
  // number leaves the rest of the row at 0.
  for (int n = nrows - 1; n >= 0 && std::getline(in, line); n--) {
    std::istringstream words(line);
    double value;
    for (int j = 0; j < ncols && words >> value; j++)
      heights[size_t(j) * nrows + size_t(n)] =
          value == noData ? 0.0f : static_cast<float>(value);
  }
  for (WCoord& c : corner) c.convertTo(WC_XYZ);
  low = 1e9f;
  high = -1e9f;
  for (float h : heights) {
    low = std::min(low, h);
    high = std::max(high, h);
  }
  return ELEV_READ_OK;
}

// Only the zone number and letter of the given coordinate are used. As in addHgt, lack of memory
// returns its code and other reading errors return 0.
int ElevMap::addAscGrid(const char* file, const WCoord& zone) {
  AscGridReader asc;
  const int code = asc.read(file, zone.zone, zone.letter);
  if (code == ELEV_NO_MEMORY) return code;
  if (code != ELEV_READ_OK) return 0;
  auto g = std::make_unique<ElevGrid>(this);
  g->setName(baseName(file));
  g->latInterval = g->lonInterval = 300;
  if (!g->allocGrid(asc.ncols, asc.nrows)) return ELEV_NO_MEMORY;
  g->corner[0] = asc.corner[0];
  // The reader's north-east corner is its number 2, but the grid expects it at 1, diagonally
  // opposite corner 0; the south-east corner moves to 2 in exchange.
  g->corner[1] = asc.corner[2];
  g->corner[2] = asc.corner[1];
  g->corner[3] = asc.corner[3];
  for (int j = 0; j < asc.ncols; j++)
    for (int n = 0; n < asc.nrows; n++)
      g->at(j, n).height = static_cast<int16_t>(asc.heights[size_t(j) * asc.nrows + n]);
  g->updateMinMax();
  return addGrid(std::move(g)) ? 1 : ELEV_NO_MEMORY;
}
