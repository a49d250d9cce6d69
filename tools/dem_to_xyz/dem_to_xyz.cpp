/*
 * Turns a fixed-width elevation file into text lines by reading it once from front to back.
 * demToXyzMain settles file names and streams, and demToXyz builds a Conversion whose run() takes
 * header, output check, questions and profiles in that order, since the answers are checked
 * against the grid and the profiles need both. The input is one sequential stream, so unwanted
 * columns before the last wanted one are still read. A step of run() that returns false has
 * already printed its message and set the status. A named output is put in place by the
 * destructor.
 */
#include "tools/dem_to_xyz/dem_to_xyz.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "tools/tool_common/tool_options.h"
#include "core/whole_file.h"

namespace {

// Most a scaled elevation factor may be: six-digit elevations times it still fit an int.
constexpr double kMaxFactor = 2000.0;
// Corner coordinates, samples and row offsets are whole numbers of at most this magnitude.
constexpr double kMaxCoordinate = 1e15;

// A 24-character real of the "D" notation: the exponent letter (the 21st character) becomes E.
bool read24(FILE* f, double* out) {
  // One byte more than the field, zeroed, so that strtod finds an end after the 24th character. A
  // short read is the one failure: a field of blanks gives 0.
  char text[25] = {};
  if (std::fread(text, 1, 24, f) != 24) return false;
  // strtod does not know the letter D and would stop before it: "   5.000150000000000D+05" would
  // read as 5.00015 instead of 500015.
  const char e = text[20];
  if (e == 'D' || e == 'd' || e == 'e') text[20] = 'E';
  *out = std::strtod(text, nullptr);
  return true;
}

// A real of at most 12 characters after any blanks, the exponent letter D or E.
bool read12(FILE* f, double* out) {
  int c = std::fgetc(f);
  while (c != EOF && std::isspace(c)) c = std::fgetc(f);
  char text[13] = {};
  int n = 0;
  while (c != EOF && !std::isspace(c) && n < 12) {
    text[n++] = static_cast<char>(c == 'D' || c == 'd' ? 'E' : c);
    // The 12th character ends the field without a look at the next one, so a neighbour that
    // follows with no blank between stays unread.
    if (n < 12) c = std::fgetc(f);
  }
  // A blank that ended a shorter field goes back to the stream; after 12 characters c belongs to
  // the number itself and must not be returned.
  if (n < 12 && c != EOF) std::ungetc(c, f);
  if (n == 0) return false;
  char* end = nullptr;
  *out = std::strtod(text, &end);
  return end != text;
}

// The width splits numbers that touch: "-32767-32767" gives -32767 twice. Blanks and line breaks
// before a number are skipped and do not count towards the six characters.
bool readInt(FILE* f, int* out) { return std::fscanf(f, "%6d", out) == 1; }

// Whole part of v when it is finite and no larger than kMaxCoordinate.
bool wholePart(double v, int64_t* out) {
  // Tested before the cast, as converting a double that int64_t cannot hold is undefined. NaN and
  // infinity fail here too.
  if (!std::isfinite(v) || std::fabs(v) > kMaxCoordinate) return false;
  *out = static_cast<int64_t>(std::trunc(v));
  return true;
}

struct HeaderA {
  char label[145] = {};
  int level = 0, pattern = 0, refSystem = 0, zone = 0;
  double proj[15] = {};
  int planeUnit = 0, elevUnit = 0, sides = 0;
  double corner[8] = {};  // x, y of SW, NW, NE, SE
  double minElev = 0, maxElev = 0, angle = 0;
  int accuracy = 0;
  double res[3] = {};
  int rows = 0, columns = 0;
};

// Reads record A up to element 15; names the element that was cut in *cut.
bool readHeaderA(FILE* f, HeaderA* a, const char** cut) {
  *cut = "the map label";
  // cut is set before the read it speaks of, so a false return leaves the matching words for the
  // message in readGrid.
  if (std::fread(a->label, 1, 144, f) != 144) return false;
  *cut = "the level, pattern, reference system or zone code";
  if (!readInt(f, &a->level) || !readInt(f, &a->pattern) || !readInt(f, &a->refSystem) ||
      !readInt(f, &a->zone))
    return false;
  *cut = "the projection parameters";
  for (double& p : a->proj)
    if (!read24(f, &p)) return false;
  *cut = "the unit codes or polygon sides";
  if (!readInt(f, &a->planeUnit) || !readInt(f, &a->elevUnit) || !readInt(f, &a->sides))
    return false;
  *cut = "the corner coordinates";
  for (double& c : a->corner)
    if (!read24(f, &c)) return false;
  *cut = "the minimum and maximum elevation";
  if (!read24(f, &a->minElev) || !read24(f, &a->maxElev)) return false;
  *cut = "the angle or accuracy code";
  // The accuracy code is read as a single digit: the resolution may follow at once, and a wider
  // read would swallow its first digit.
  if (!read24(f, &a->angle) || std::fscanf(f, "%1d", &a->accuracy) != 1) return false;
  *cut = "the spatial resolution";
  for (double& r : a->res)
    if (!read12(f, &r)) return false;
  *cut = "the rows and columns";
  return readInt(f, &a->rows) && readInt(f, &a->columns);
}

// Runs before the grid is checked, so a file refused for its resolution or corners still shows its
// header.
void printHeader(FILE* o, const HeaderA& a) {
  std::fprintf(o, "Map label: %s\n", a.label);
  std::fprintf(o, "[ 2] DEMlevel:  %d\n", a.level);
  std::fprintf(o, "[ 3] elevation Pattern: %d\n", a.pattern);
  std::fprintf(o, "[ 4] planimetric reference system: %d\n", a.refSystem);
  std::fprintf(o, "[ 5] ground Zone: %d\n", a.zone);
  for (int i = 0; i < 15; i += 3)
    std::fprintf(o, "[ 6] proj: %15.7lf %15.7lf %15.7lf\n", a.proj[i], a.proj[i + 1],
                 a.proj[i + 2]);
  std::fprintf(o, "[ 7] plane Unit Of Measure: %d\n", a.planeUnit);
  std::fprintf(o, "[ 8] elevation measurement units code: %d\n", a.elevUnit);
  std::fprintf(o, "[ 9] polygon Sides: %d\n", a.sides);
  std::fprintf(o, "[10] ground coordinates\n");
  std::fprintf(o, "     NW (%14.5lf, %14.5lf)  NE (%14.5lf, %14.5lf)\n", a.corner[2], a.corner[3],
               a.corner[4], a.corner[5]);
  std::fprintf(o, "     SW (%14.5lf, %14.5lf)  SE (%14.5lf, %14.5lf)\n", a.corner[0], a.corner[1],
               a.corner[6], a.corner[7]);
  std::fprintf(o, "Min: %15.5lf, Max: %15.5lf, Accuracy code: %d\n", a.minElev, a.maxElev,
               a.accuracy);
  std::fprintf(o, "Spatial Resolution: %15.5lf, %15.5lf, %15.5lf \n", a.res[0], a.res[1],
               a.res[2]);
  std::fprintf(o, "[15] map size is %d x %d\n", a.rows, a.columns);
}

// The operator's settings, with their starting values.
struct Answers {
  // Intervals of 1 and a start column of 1 hold unless they are asked for, so convert() can use
  // one column test for all modes.
  int mode = 0;
  int colInterval = 1, rowInterval = 1;
  // An end of 0 lies below the start, so a subset whose end is not answered is refused.
  int startCol = 1, startRow = 1, endCol = 0, endRow = 0;
  double factor = 1.0;
};

void askInt(const DemXyzStreams& io, const char* prompt, int* value) {
  std::fputs(prompt, io.console);
  std::fflush(io.console);
  // A missing answer, or one that is not a number, keeps the value already there. Text that did
  // not match stays in the stream, so the next whole-number question meets it again and keeps its
  // value as well.
  int v = 0;
  if (io.answers && std::fscanf(io.answers, "%d", &v) == 1) *value = v;
}

// True when both names reach one existing file (the same device and inode), whatever the
// spelling of the paths and through any link.
bool sameFile(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code error;
  // The overload with an error code does not throw; an output that does not exist yet counts as a
  // different file.
  const bool same = std::filesystem::equivalent(a, b, error);
  return same && !error;
}

class Conversion {
 public:
  // Keeps a reference, so the streams must outlive the object.
  explicit Conversion(const DemXyzStreams& io) : io_(io) {}

  DemXyzResult run() {
    // A stream given by the caller takes the lines whatever outputName says, so the names are
    // compared just when it is missing.
    if (!io_.output && sameFile(io_.inputName, io_.outputName)) {
      fail(kToolUsage, "output file %s is the input file %s: refused, nothing read or written",
           io_.outputName.c_str(), io_.inputName.c_str());
      return result_;
    }
    std::fprintf(io_.console, "DEM to x,y,z ascii file, version 6 (USGS DEM to x y z text)\n");
    std::fprintf(io_.console, "         USGS DEM does not require record delimiters \n ");
    if (!readGrid()) return result_;
    // Checked after readGrid so that a call without an output still reports the header.
    if (!haveOutput()) return result_;
    if (!ask()) return result_;
    convert();
    return result_;
  }

  ~Conversion() {
    // What was written replaces the file in one step (a killed run leaves the old one).
    if (ownOutput_) wholeFileCommit(out_);
  }

 private:
  // A refused file or answer: the message, the status, nothing more read.
  void fail(int status, const char* format, ...) __attribute__((format(printf, 3, 4))) {
    // In the attribute the hidden this is argument 1, so the format is argument 3. The status is
    // stored, but the caller has to return by itself.
    va_list args;
    va_start(args, format);
    std::fputs("dem_to_xyz: ", io_.console);
    std::vfprintf(io_.console, format, args);
    std::fputc('\n', io_.console);
    va_end(args);
    result_.status = status;
  }

  // The closing count, once what was converted has left for the output; a write that failed
  // is reported instead (status 1). False after a write failure.
  bool finish() {
    // out_ is null when a named output has had no line yet, and then there is nothing to flush.
    // The flush brings out an error that buffering has hidden so far, such as a full device.
    if (out_ && (std::fflush(out_) != 0 || std::ferror(out_))) {
      writeFailed(result_.lines);
      return false;
    }
    std::fprintf(io_.console, "\n  %ld lines were written to the file. \n", result_.lines);
    return true;
  }

  // Output is buffered, so the lost bytes may belong to an earlier line than the one named.
  void writeFailed(long line) {
    fail(kToolFailed, "can't write output file %s: the write failed by line %ld, so the file is "
                      "incomplete",
         io_.outputName.empty() ? "(the output stream)" : io_.outputName.c_str(), line);
  }

  bool readGrid() {
    const char* file = io_.inputName.c_str();
    const char* cut = "";
    if (!readHeaderA(io_.input, &a_, &cut)) {
      fail(kToolFailed, "%s: record A is cut short in %s", file, cut);
      return false;
    }
    printHeader(io_.report, a_);
    // Elements up to the 15th take 864 characters in the fixed-width layout; these 160 complete
    // the 1024 of the record, after which the first profile begins.
    char rest[160];
    if (std::fread(rest, 1, sizeof rest, io_.input) != sizeof rest) {
      fail(kToolFailed, "%s: record A is cut short in its last 160 characters", file);
      return false;
    }
    dx_ = a_.res[0];
    dy_ = a_.res[1];
    // Below 1 the whole-number spacing ix_ or iy_ would be 0 and the divisions by it undefined.
    if (!std::isfinite(dx_) || !std::isfinite(dy_) || dx_ < 1 || dy_ < 1 || dx_ > kMaxCoordinate ||
        dy_ > kMaxCoordinate) {
      fail(kToolFailed, "%s: spatial resolution %g x %g: both must be at least 1", file, dx_, dy_);
      return false;
    }
    // The corners need not form an upright rectangle, so the outermost of the two points on each
    // side is taken.
    const double* c = a_.corner;
    double east = std::max(c[4], c[6]), west = std::min(c[2], c[0]);
    double north = std::max(c[3], c[5]), south = std::min(c[1], c[7]);
    // Coordinates of magnitude below 10 are taken as degrees and scaled to whole numbers.
    k_ = 1;
    // One such value among the four scales them all, and convert() multiplies the profile
    // positions by the same k_ to keep both in one unit.
    for (double v : {east, west, north, south})
      if (std::fabs(v) < 10) k_ = 100000;
    east *= k_;
    west *= k_;
    north *= k_;
    south *= k_;
    // The 4 added before the cut to a multiple of 3 moves west and south inwards: 18000 becomes
    // 18004 / 3 = 6001, times 3 = 18003 arc-seconds, or 5.000833 degrees. East and north are cut
    // without it.
    const double r = dx_ == 3 ? 2 * (dx_ - 1) : 0;
    s_ = dx_ == 3 ? dy_ / 3600 : dy_;
    ix_ = static_cast<int64_t>(dx_);
    iy_ = static_cast<int64_t>(dy_);
    int64_t e = 0, w = 0, n = 0, so = 0;
    // The quotients alone do not show this: a corner of 9e25 with a resolution of 9e11 gives 1e14,
    // which passes wholePart, but multiplying back would overflow int64_t. Comparisons with NaN
    // are false, so it is refused as well.
    const bool inRange = std::fabs(east) <= kMaxCoordinate && std::fabs(west) <= kMaxCoordinate &&
                         std::fabs(north) <= kMaxCoordinate && std::fabs(south) <= kMaxCoordinate;
    if (!inRange || !wholePart(east / dx_, &e) || !wholePart((west + r) / dx_, &w) ||
        !wholePart(north / dy_, &n) || !wholePart((south + r) / dy_, &so)) {
      fail(kToolFailed, "%s: corner coordinates beyond %g", file, kMaxCoordinate);
      return false;
    }
    const int64_t eastMost = e * ix_, westMost = w * ix_, northMost = n * iy_;
    southMost_ = so * iy_;
    if (dx_ == 3) {
      std::fprintf(io_.report, " eastMostSample %10f,  westMostSample %10f\n", eastMost / 3600.0,
                   westMost / 3600.0);
      std::fprintf(io_.report, "northMostSample %10f, southMostSample %10f\n", northMost / 3600.0,
                   southMost_ / 3600.0);
    }
    // Both edges carry a sample, hence the 1. With a spacing of 30, east 500105 is cut to 500100
    // and west 500015 to 500010, so (500100 - 500010) / 30 + 1 = 4 columns.
    const int64_t columns = (eastMost - westMost) / ix_ + 1;
    const int64_t rows = (northMost - southMost_) / iy_ + 1;
    if (columns < 1 || rows < 1 || columns > kDemXyzMaxCount || rows > kDemXyzMaxCount) {
      fail(kToolFailed, "%s: a grid of %lld rows and %lld columns: both must be 1 to %lld", file,
           static_cast<long long>(rows), static_cast<long long>(columns),
           static_cast<long long>(kDemXyzMaxCount));
      return false;
    }
    if (a_.columns < 1 || a_.columns > kDemXyzMaxCount) {
      fail(kToolFailed, "%s: the header states %d columns: it must be 1 to %lld", file, a_.columns,
           static_cast<long long>(kDemXyzMaxCount));
      return false;
    }
    columns_ = static_cast<int>(columns);
    rows_ = static_cast<int>(rows);
    // Profiles beyond the smaller count stay unread.
    if (columns_ != a_.columns) {
      std::fprintf(io_.report, "       CALCULATED column Count %d != HEADER %d, ", columns_,
                   a_.columns);
      std::fprintf(io_.report, "will use SMALLER column Count\n");
      columns_ = std::min(columns_, a_.columns);
    }
    std::fprintf(io_.report, "number of rows %d, number of columns %d\n", rows_, columns_);
    // Row indices run from -slack to rows + slack - 1: the rounding of a 3 arc-second grid's
    // south edge puts its first samples below index 0.
    slack_ = dx_ == 3 ? 2 : 1;
    return true;
  }

  bool haveOutput() {
    out_ = io_.output;
    if (!out_ && io_.outputName.empty()) {
      fail(kToolUsage, "no output file named: the header is reported, nothing is converted "
                       "(dem_to_xyz INPUT [OUTPUT])");
      return false;
    }
    return true;
  }

  // The named output's temporary file is made only when its first line is due (or at the
  // end of a complete run that wrote none), so that a run refused or cut before then leaves an
  // existing file as it was.
  bool openOutput() {
    if (out_) return true;
    out_ = wholeFileCreateAsGiven(io_.outputName.c_str());
    if (!out_) {
      std::fprintf(io_.console, "can't open output file %s\n", io_.outputName.c_str());
      result_.status = kToolFailed;
      return false;
    }
    // Tells the destructor to commit; a stream that came from the caller is left to the caller.
    ownOutput_ = true;
    return true;
  }

  bool ask() {
    askInt(io_, "Enter 0 for all,  1 for samples,  2 for subset : ", &ans_.mode);
    if (ans_.mode == 1) {
      askInt(io_, "Enter column sample interval :", &ans_.colInterval);
      askInt(io_, "Enter row    sample interval :", &ans_.rowInterval);
      if (ans_.colInterval < 1 || ans_.rowInterval < 1) {
        fail(kToolUsage, "sample intervals %d and %d: both must be at least 1", ans_.colInterval,
             ans_.rowInterval);
        return false;
      }
      // The step grows with the interval: spacing 30 and every 3rd row give y steps of 90.
      // writeProfile divides by the interval where it needs the single spacing.
      s_ *= ans_.rowInterval;
    } else if (ans_.mode == 2) {
      askInt(io_, "Enter start column (from left) :", &ans_.startCol);
      askInt(io_, "Enter end   column (from left) :", &ans_.endCol);
      askInt(io_, "Enter start row    (from bottom) :", &ans_.startRow);
      askInt(io_, "Enter end   row    (from bottom) :", &ans_.endRow);
      if (ans_.startCol < 1 || ans_.endCol < ans_.startCol) {
        fail(kToolUsage, "subset columns %d to %d: the start must be at least 1 and the end no "
                         "less than the start", ans_.startCol, ans_.endCol);
        return false;
      }
      // Row 1 is index 0, so row rows_ + slack_ is the last index of the store in convert(). With
      // 3 rows and a slack of 1, row 4 is accepted and row 9 refused.
      if (ans_.startRow < 1 || ans_.endRow < ans_.startRow || ans_.endRow > rows_ + slack_) {
        fail(kToolUsage, "subset rows %d to %d lie off the grid of rows 1 to %d", ans_.startRow,
             ans_.endRow, rows_ + slack_);
        return false;
      }
    } else {
      ans_.mode = 0;
    }
    std::fputs("Enter a vertical scaling factor: ", io_.console);
    std::fflush(io_.console);
    double f = 0;
    if (io_.answers && std::fscanf(io_.answers, "%lf", &f) == 1) ans_.factor = f;
    std::fputs("\n", io_.console);
    // %lf accepts the words nan and inf, so a number that was read may still not be finite.
    if (!std::isfinite(ans_.factor) || std::fabs(ans_.factor) > kMaxFactor) {
      fail(kToolUsage, "vertical scaling factor %g: it must lie within -%g to %g", ans_.factor,
           kMaxFactor, kMaxFactor);
      return false;
    }
    // An end column past the grid is cut off here. Reading can stop after the last wanted column,
    // while those before startCol must be read to get past them.
    if (ans_.mode == 2) columns_ = std::min(columns_, ans_.endCol);
    return true;
  }

  void convert() {
    const char* file = io_.inputName.c_str();
    // The column store: one entry per row index of the grid, index lo at entry 0.
    const int64_t lo = -slack_, hi = rows_ - 1 + slack_;
    // With 3 rows and a slack of 1 the indices -1 to 3 take 5 entries. The columns share the
    // store, so above a short profile it still holds elevations of an earlier one.
    std::vector<int32_t> store(static_cast<size_t>(hi - lo + 1), 0);
    int id[4] = {0, 0, 0, 0};
    int previous = 0;
    for (int c = 1; c <= columns_; c++) {
      // At the end of the file fscanf returns -1; in a head cut midway it returns how many numbers
      // it got, and the rest of id keeps the values of the column before.
      const int got = std::fscanf(io_.input, "%6d%6d%6d%6d", &id[0], &id[1], &id[2], &id[3]);
      if (got != 4) {
        std::fputc('\n', io_.console);
        fail(kToolFailed, "%s: short read of %d on column %d", file, got, c);
        std::fprintf(io_.report, "id1=%6d id2=%6d size1=%6d size2=%6d\n", id[0], id[1], id[2],
                     id[3]);
        finish();
        return;
      }
      double x = 0, y = 0, unused = 0;
      bool whole = read24(io_.input, &x) && read24(io_.input, &y);
      // Three more reals stand between the position and the first elevation and have to be read
      // past.
      for (int i = 0; whole && i < 3; i++) whole = read24(io_.input, &unused);
      if (!whole) {
        fail(kToolFailed, "%s: the profile of column %d is cut short", file, c);
        finish();
        return;
      }
      x *= k_;
      y *= k_;
      // previous starts at 0, so the first profile must be column 1.
      if (id[1] != previous + 1) {
        fail(kToolFailed, "%s: column %d out of sequence (after column %d)", file, id[1],
             previous);
        finish();
        return;
      }
      previous = id[1];
      const int m = id[2];
      std::fprintf(io_.report, "Column %d has %d rows              \r", id[1], m);
      int64_t offset = 0;
      if (m < 0 || m > kDemXyzMaxCount || !wholePart(y - southMost_, &offset)) {
        fail(kToolFailed, "%s: column %d: %d elevations at y %g do not fit the grid", file, c, m,
             y);
        finish();
        return;
      }
      // The division cuts toward zero: y 4000015 above a south edge of 3999990 gives 25 / 30 = 0,
      // and 162000 against 162003 gives -3 / 3 = -1, a row the slack leaves room for.
      const int64_t first = offset / iy_;
      // An empty profile stores nothing and passes wherever its y lies; the loop that clears rows
      // is therefore bounded by hi too.
      if (m > 0 && (first < lo || first + m - 1 > hi)) {
        fail(kToolFailed, "%s: column %d: rows %lld to %lld lie off the grid of rows %lld to %lld",
             file, c, static_cast<long long>(first), static_cast<long long>(first + m - 1),
             static_cast<long long>(lo), static_cast<long long>(hi));
        finish();
        return;
      }
      // Rows below the profile are cleared, since a subset may start beneath it and would
      // otherwise write elevations of an earlier column.
      for (int64_t i = lo; i < first && i <= hi; i++) store[static_cast<size_t>(i - lo)] = 0;
      for (int j = 0; j < m; j++) {
        int z = 0;
        if (!readInt(io_.input, &z)) {
          fail(kToolFailed, "%s: the profile of column %d is cut short after %d of %d elevations",
               file, c, j, m);
          finish();
          return;
        }
        store[static_cast<size_t>(first + j - lo)] = z;
      }
      int64_t from = first, to = first + m - 1;
      if (ans_.mode == 2) {
        from = ans_.startRow - 1;
        // The upper end stays at the last elevation read, so leftovers above a short profile are
        // not written.
        to = std::min<int64_t>(to, ans_.endRow - 1);
      }
      // Intervals count from column 1: an interval of 2 writes columns 2 and 4. Rows instead start
      // at the profile's first one, so every 3rd row gives offsets 0, 3 and 6.
      if (c % ans_.colInterval == 0 && c >= ans_.startCol &&
          !writeProfile(store, lo, x, y, first, from, to))
        return;
    }
    if (!openOutput()) return;  // a complete run that wrote no line leaves the output empty
    if (finish()) result_.status = kToolDone;
  }

  // Rows from..to of the profile whose first elevation (at row index first) lies at x, y.
  // False when the output could not be opened or written (reported, status 1).
  bool writeProfile(const std::vector<int32_t>& store, int64_t lo, double x, double y,
                    int64_t first, int64_t from, int64_t to) {
    // s_ already contains the row interval, so the first y divides it out again: a subset that
    // starts one row above the profile's first, at spacing 30, moves 4000015 to 4000045.
    double step = s_;
    if (dy_ == 3) {
      x /= 3600;
      y /= 3600;
    }
    // In a subset the first row written carries the y of its own index.
    y += static_cast<double>(from - first) * (s_ / ans_.rowInterval);
    // Nothing is opened for an empty range, which leaves an existing file untouched as long as no
    // line is due.
    if (from <= to && !openOutput()) return false;
    for (int64_t j = from; j <= to; j += ans_.rowInterval) {
      // trunc cuts toward zero, for negative elevations too: -3 * 1.5 = -4.5 becomes -4.
      const int z = static_cast<int>(std::trunc(store[static_cast<size_t>(j - lo)] * ans_.factor));
      // fprintf may just fill the buffer, so the error flag of the stream is tested as well.
      if (std::fprintf(out_, "%f  %f  %d\n", x, y, z) < 0 || std::ferror(out_)) {
        writeFailed(result_.lines + 1);
        return false;
      }
      y += step;
      result_.lines++;
    }
    return true;
  }

  const DemXyzStreams& io_;
  DemXyzResult result_;
  HeaderA a_;
  Answers ans_;
  FILE* out_ = nullptr;
  bool ownOutput_ = false;
  double dx_ = 0, dy_ = 0, s_ = 0;
  double k_ = 1;
  int64_t ix_ = 1, iy_ = 1, southMost_ = 0;
  int columns_ = 0, rows_ = 0, slack_ = 1;
};

const char* kSynopsis =
    "[INPUT [OUTPUT]]\n"
    "  Converts the USGS DEM INPUT into OUTPUT, one \"x  y  z\" line per elevation written.\n"
    "  INPUT defaults to $CORVANE_DIR/Tools/Data/Dem/E020N40.dem, OUTPUT to output.txt beside\n"
    "  INPUT. With no argument only the header is reported (status 2). The mode (all, every\n"
    "  n-th sample, a subset), intervals, subset and vertical factor are asked on standard\n"
    "  error and answered on standard input. Status 0 converted, 1 a file fault, 2 a refused\n"
    "  command line or answer.";

// "a/b.dem" gives "a/output.txt"; a bare name gives a file in the current folder.
std::string besideInput(const std::string& input, const char* name) {
  const size_t slash = input.find_last_of('/');
  return slash == std::string::npos ? std::string(name) : input.substr(0, slash + 1) + name;
}

}  // namespace

DemXyzResult demToXyz(const DemXyzStreams& io) {
  Conversion conversion(io);
  return conversion.run();
}

int demToXyzMain(int argc, char** argv, FILE* in, FILE* out, FILE* err) {
  // Looked for first, so --help wins over too many file names and a missing CORVANE_DIR.
  for (int i = 1; i < argc; i++) {
    if (std::strcmp(argv[i], "--help") == 0) {
      printToolUsage(out, "dem_to_xyz", kSynopsis, {});
      return kToolDone;
    }
  }
  if (argc > 3) return toolUsageError(err, "dem_to_xyz", kSynopsis, {}, "at most two file names");
  std::string input;
  if (argc >= 2) {
    input = argv[1];
  } else {
    const char* install = std::getenv("CORVANE_DIR");
    if (!install || !*install) {
      std::fprintf(err, "dem_to_xyz: CORVANE_DIR is not set: name the DEM (dem_to_xyz INPUT)\n");
      return kToolUsage;
    }
    input = std::string(install) + "/Tools/Data/Dem/E020N40.dem";
  }
  FILE* f = std::fopen(input.c_str(), "r");
  if (!f) {
    std::fprintf(err, "%s: %s\n", input.c_str(), std::strerror(errno));
    return kToolFailed;
  }
  DemXyzStreams io;
  io.input = f;
  io.inputName = input;
  io.answers = in;
  io.report = out;
  io.console = err;
  // With no argument outputName stays empty, which ends the run after the header report with
  // status 2.
  if (argc >= 2) io.outputName = argc >= 3 ? argv[2] : besideInput(input, "output.txt");
  const DemXyzResult r = demToXyz(io);
  std::fclose(f);
  return r.status;
}
