// Trajectory exchange files: the system's ".trj" records, comma-separated ".txt" and ".csv",
// and GPS exchange ".gpx" tracks and routes.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/paths.h"
#include "core/strings.h"
#include "core/text_io.h"
#include "database/file_commit.h"
#include "dbobj/services.h"
#include "mapfeatures/gpx_reader.h"
#include "mapfeatures/map_features.h"

namespace {

// One line into buf (at most size - 1 characters, the end of line dropped); the rest of a
// longer line is read and dropped. 0 at the end of the file.
int readCutLine(FILE* f, char* buf, size_t size) {
  // fgets takes at most size - 1 characters, so a line that just fills the buffer leaves its
  // newline unread. With the 201-byte buffer of importText, a 250-character line keeps 200 and the
  // loop below drops the other 50. Without that loop the tail would come back as the next record.
  if (!std::fgets(buf, (int)size, f)) return 0;
  size_t n = std::strlen(buf);
  const bool whole = n > 0 && buf[n - 1] == '\n';
  if (!whole && !std::feof(f)) {
    int c;
    while ((c = std::fgetc(f)) != EOF && c != '\n') {
    }
  }
  while (n > 0 && (buf[n - 1] == '\n' || buf[n - 1] == '\r')) buf[--n] = 0;
  return 1;
}

// The comma-separated fields of a line (leading spaces dropped).
std::vector<std::string> fields(const char* line) {
  // Each piece is copied into a std::string before the exploded array is cleaned and deleted, so
  // the result holds no pointer into it.
  std::vector<std::string> out;
  Array<char>* parts = strExplode(line, ',', 1);
  for (int i = 0; i < parts->nbElem(); i++) out.push_back(parts->get(i));
  parts->clean(MFREE);
  delete parts;
  return out;
}

double number(const std::vector<std::string>& f, size_t i, double fallback) {
  // The fallback serves only a field that is missing. One that is present but not numeric gives 0
  // from atof.
  return i < f.size() ? std::atof(f[i].c_str()) : fallback;
}

// A field as an int: a value beyond an int (or not a number) reads as 0.
int integer(const std::vector<std::string>& f, size_t i) {
  const double v = number(f, i, 0);
  // The range is tested before the cast because converting an out-of-range double to int is
  // undefined. NaN fails both comparisons and gives 0, and 3.9 is cut to 3.
  return v > -2147483648.0 && v < 2147483648.0 ? static_cast<int>(v) : 0;
}

// A latitude / longitude / altitude position in flat map metres.
WCoord flatFromDegrees(double lat, double lon, double alt) {
  WCoord c(0, 0, 0, WC_LLA);
  c.lat = lat;
  c.lon = lon;
  c.alt = alt;
  // The conversion works in place on c, so the three degree fields must be set first.
  c.convertLLAtoXYZ();
  return c;
}

// A new point of the trajectory at that position, appended (the position kept in double).
void appendPoint(TrajRep* t, const WCoord& at) {
  TrajPoint* p = new TrajPoint(t);
  p->v.pos = at;
  p->start = at;
  t->points.addElem(p);
}

// A name cut to the 80-byte name fields.
std::string cutName(const std::string& name) { return name.substr(0, 79); }

}  // namespace

int featurePathEscapes(const std::string& path) {
  size_t start = 0;
  // Whole components are compared, so "a/../b" is caught at its second component while "a..b"
  // passes. With <=, a path ending in a separator gets one last empty component, which compare
  // accepts at start == size.
  while (start <= path.size()) {
    size_t end = path.find_first_of("/\\", start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0) return 1;
    start = end + 1;
  }
  return 0;
}

int TrajMgr::importFile(const char* path, const char* folder, const WCoord* position) {
  (void)position;
  // The null test must come first: featurePathEscapes takes a std::string, and building one from a
  // null pointer is undefined.
  if (!path || featurePathEscapes(path)) {
    kernelReport("trajectory import: the path %s leaves its folder\n", path ? path : "(none)");
    return 0;
  }
  const std::string file = featureExchangePath(path, folder, "trj");
  const std::string ext = featureExtension(file);
  // importRecords takes the file name, so this branch leaves before the stream is opened.
  if (ext == "trj") return importRecords(file);
  if (ext != "txt" && ext != "csv" && ext != "gpx") return 0;
  FILE* f = fileOpen(file.c_str(), "r");
  if (!f) return 0;
  int answer = 0;
  // The answer depends on the format: the header's count for text, points for csv, segments for
  // gpx, or -1 for a refused gpx file.
  if (ext == "txt") answer = importText(f);
  else if (ext == "csv") answer = importCsv(f, pathGetBase(file.c_str()));
  else answer = importGpx(f, file);
  std::fclose(f);
  relinkItems();
  return answer;
}

int TrajMgr::importText(FILE* f) {
  char line[201];
  if (!readCutLine(f, line, sizeof line)) return 0;
  const std::vector<std::string> head = fields(line);
  // The count is the second field of the first line: "Trajectory, 3" gives 3.
  const int count = integer(head, 1);
  if (count <= 0) return count;
  for (int t = 0; t < count && t < kFeatureMaxRecords; t++) {
    if (!readCutLine(f, line, sizeof line)) break;
    const std::vector<std::string> h = fields(line);
    const std::string trajName = cutName(h.empty() ? "" : h[0]);
    const int n = integer(h, 1);
    const int colour = integer(h, 2);
    int read = 0;
    // read outlives the loop so that a block cut short by the end of the file can be reported with
    // both numbers.
    for (; read < n && read < kFeatureMaxRecords; read++) {
      if (!readCutLine(f, line, sizeof line)) break;
      const std::vector<std::string> p = fields(line);
      const WCoord at(number(p, 0, 0), number(p, 1, 0), number(p, 2, 0), WC_XYZ);
      setPoint(trajName.c_str(), -1, at, (float)number(p, 3, 0), integer(p, 4),
                   integer(p, 5), (float)number(p, 6, 10.0));
    }
    if (read < n) kernelReport("trajectory text file: %s has %d of %d points\n",
                               trajName.c_str(), read, n);
    // The lookup uses the same shortened name that was given to setPoint, and may find nothing,
    // for example when the block had no points.
    if (TrajRep* tr = static_cast<TrajRep*>(findByName(trajName.c_str()))) {
      tr->setStyle(2);
      tr->setColour(colour);
      tr->notify(FU_Display);
      tr->setVisible(0);
      tr->notify(FU_Display);
    }
  }
  return count;
}

int TrajMgr::importCsv(FILE* f, const char* baseName) {
  TrajRep* t = new TrajRep(this, cutName(baseName ? baseName : "").c_str());
  add(t);
  char line[513];
  int points = 0;
  // A blank line ends the import, even if more points follow. The columns are latitude, longitude
  // and altitude, so "48.5,2.25" gets altitude 0.
  while (readCutLine(f, line, sizeof line) && line[0]) {
    const std::vector<std::string> p = fields(line);
    const WCoord at = flatFromDegrees(number(p, 0, 0), number(p, 1, 0), number(p, 2, 0));
    appendPoint(t, at);
    points++;
  }
  return points;
}

int TrajMgr::importGpx(FILE* f, const std::string& file) {
  // The file is read whole first: a refused file makes nothing.
  GpxFile gpx;
  std::string error;
  if (!readGpx(f, &gpx, &error, (size_t)kFeatureMaxRecords)) {
    kernelReport("trajectory GPX file %s: %s; nothing imported\n", file.c_str(), error.c_str());
    return -1;
  }
  // Each segment becomes its own trajectory, so a track split in two gives two.
  for (const GpxSegment& seg : gpx.segments) {
    TrajRep* t = new TrajRep(this, cutName(seg.name).c_str());
    add(t);
    for (const GpxPoint& p : seg.points) appendPoint(t, flatFromDegrees(p.lat, p.lon, p.ele));
  }
  return (int)gpx.segments.size();
}

int TrajMgr::exportFile(const char* path, const char* folder) {
  if (!path || featurePathEscapes(path)) {
    kernelReport("trajectory export: the path %s leaves its folder\n", path ? path : "(none)");
    return 0;
  }
  const std::string file = featureExchangePath(path, folder, "trj");
  const std::string ext = featureExtension(file);
  if (ext == "trj") return exportRecords(file);
  // Other extensions are turned away before the output is opened.
  if (ext != "txt") return 0;
  FileCommit out;
  FILE* f = out.open(file.c_str());
  if (!f) return 0;
  std::fprintf(f, "Trajectory, %d\n", items.nbElem());
  for (int i = 0; i < items.nbElem(); i++) {
    TrajRep* t = static_cast<TrajRep*>(item(i));
    // The point count written here tells importText how many lines to read before the next
    // trajectory's header.
    std::fprintf(f, "%s,%d,%d\n", t->name ? t->name : "", t->count(), t->colour());
    for (int k = 0; k < t->count(); k++) {
      const PointValues& v = t->point(k)->v;
      std::fprintf(f, "%f,%f,%f,%f,%d,%d,%f\n", v.pos.x, v.pos.y, v.pos.z, v.third, v.second,
                   v.first, v.reach);
    }
  }
  // A failed commit answers 0, and so does a successful export of an empty list.
  return out.commit() ? items.nbElem() : 0;
}
