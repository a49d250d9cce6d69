// Flight-plan exchange files: the XML document, the point list (".txt"), the flight-management
// list (".fms") and the plan file (".fpl"), their readers and writers, and the end common to
// every import (see flight_plan.h).
//
// Imports are read into a plan of their own first: a file that cannot be opened, is of
// another type, or is malformed or cut short leaves the plan as it was.

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/colours.h"
#include "core/folders.h"
#include "core/strings.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "core/xml.h"
#include "dbobj/services.h"
#include "navigation/flight_plan.h"
#include "navigation/navigation.h"

namespace {

// Stands in the head of ".xml" and ".fpl" files. On import the version found there is handed on to
// the readers; readXml leaves its version argument unnamed and reads one layout whatever the
// number.
constexpr int kPlanFileVersion = 610;
// File units per plan unit: reading multiplies by these factors and writing divides, so 1000 feet
// in a file is 304.8 in the plan and 250 knots is 128.611.
constexpr double kFeet = 0.3048;
constexpr double kKnots = 0.514444;
constexpr double kRadToDeg = 57.29577951308232;
constexpr double kDegToRad = 0.017453292519943295;
constexpr size_t kLineLimit = 4095;  // longer XML lines are cut (the rest skipped)
// Has to agree with the "%49s" in readFms, whose ident buffer is one character longer for the
// terminator. Raising one without the other would either cut idents or overrun the buffer.
constexpr size_t kFmsLineLimit = 49;

// The next line without its line end (cut to limit characters, the rest skipped); false at the
// end of the file.
bool readLine(FILE* f, std::string& line, size_t limit) {
  line.clear();
  // The first character is tested apart from the loop so that an empty line (true, with an empty
  // text) differs from the end of the file (false). A last line without a line end is still
  // returned.
  int c = getc(f);
  if (c == EOF) return false;
  for (; c != EOF && c != '\n'; c = getc(f))
    if (line.size() < limit) line += (char)c;
  // Lines ending in CR LF then give the same text as lines ending in LF.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

// A whole number or a real, the whole text (blanks around allowed); false otherwise.
bool parseLong(const char* text, long& out) {
  char* end = nullptr;
  // strtol reports a value out of range only through errno and does not reset it on success, so a
  // value left over from an earlier call would look like a fault here.
  errno = 0;
  long v = strtol(text, &end, 10);
  if (end == text || errno) return false;
  while (*end == ' ' || *end == '\t') end++;
  // "12 " passes, while "12x" and "12.5" are refused. On refusal out keeps its former value, which
  // callers preset.
  if (*end) return false;
  out = v;
  return true;
}

bool parseReal(const char* text, double& out) {
  char* end = nullptr;
  double v = strtod(text, &end);
  // strtod accepts "inf" and "nan" and turns 1e999 into infinity; the finite test refuses these
  // three.
  if (end == text || !std::isfinite(v)) return false;
  while (*end == ' ' || *end == '\t') end++;
  if (*end) return false;
  out = v;
  return true;
}

// The limits themselves are allowed. A NaN fails every comparison and so counts as invalid, which
// readFms relies on for its latitude and longitude.
bool validLatLon(double lat, double lon) {
  return lat >= -90.0 && lat <= 90.0 && lon >= -180.0 && lon <= 180.0;
}

// The exchange files hold latitude and longitude, the plan flat map coordinates. The altitude is
// given in metres; callers convert feet first.
WCoord mapFromLatLon(double lat, double lon, double alt) {
  WCoord c(lat, lon, alt, WC_LLA);
  c.convertTo(WC_XYZ);
  return c;
}

// Element texts: '&', '<', '>' and line breaks as entities, so that every element stays on
// its line and its text before the closing tag.
std::string xmlEscaped(const char* text) {
  std::string out;
  // A null text is written as an empty element, so writeXml can pass unset names and remarks.
  for (const char* p = text ? text : ""; *p; p++) {
    switch (*p) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '\n':
        out += "&#10;";
        break;
      case '\r':
        out += "&#13;";
        break;
      default:
        out += *p;
    }
  }
  return out;
}

// One pass from left to right, and replaced text is not looked at again. The name "&lt;" is
// written as "&amp;lt;" and comes back as "&lt;", not as "<". Entities outside the table stay as
// they stand.
std::string xmlUnescaped(const std::string& text) {
  static const struct {
    const char* entity;
    char c;
  } kEntities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&#10;", '\n'}, {"&#13;", '\r'}};
  std::string out;
  for (size_t i = 0; i < text.size();) {
    bool done = false;
    for (const auto& e : kEntities) {
      size_t n = strlen(e.entity);
      // compare clips the length to what is left of the text, so an entity cut off at the end does
      // not match and its characters are copied one by one.
      if (text.compare(i, n, e.entity) == 0) {
        out += e.c, i += n, done = true;
        break;
      }
    }
    if (!done) out += text[i++];
  }
  return out;
}

// Reads one element line of a known tag, in the order the writer wrote them. The first fault
// (a missing line, another tag, a value that is not a number) is kept and logged once.
class XmlElements {
 public:
  // Both pointers are only borrowed: the file stays open after the reader is gone, and the name
  // must live as long as the reader.
  XmlElements(FILE* file, const char* what) : f(file), what_(what) {}

  // The element's text ("" when the line is not that element: then a fault).
  std::string text(const char* tag) {
    std::string line;
    // After a fault nothing more is read. A caller can therefore ask for a whole row of elements
    // and test ok() once at the end; until then the values it gets are "" and 0.
    if (!ok()) return "";
    if (!readLine(f, line, kLineLimit)) return fail(tag, "the file ends"), "";
    const char* name = xmlParseTag(line.c_str());
    // Case is ignored, but order is not: an optional or moved element is a fault.
    if (strCompareNoCase(name, tag) != 0) return fail(tag, "another element stands there"), "";
    return xmlUnescaped(xmlLineValue(line.c_str(), tag));
  }
  long whole(const char* tag) {
    long v = 0;
    std::string t = text(tag);
    // An empty element is a fault here too, since parseLong needs at least one digit. A failed
    // parse leaves v at 0.
    if (ok() && !parseLong(t.c_str(), v)) fail(tag, "not a whole number");
    return v;
  }
  double real(const char* tag) {
    double v = 0;
    std::string t = text(tag);
    if (ok() && !parseReal(t.c_str(), v)) fail(tag, "not a number");
    return v;
  }
  // A tag line of its own (opening or closing).
  void tag(const char* name) {
    std::string line;
    if (!ok()) return;
    if (!readLine(f, line, kLineLimit)) return fail(name, "the file ends");
    if (strCompareNoCase(xmlParseTag(line.c_str()), name) != 0)
      fail(name, "another element stands there");
  }
  bool ok() const { return fault_.empty(); }
  bool atEnd() const { return atEnd_; }

 private:
  void fail(const char* tag, const char* why) {
    // Later faults would only follow from the first, so the first text and its log line stand.
    if (!ok()) return;
    atEnd_ = feof(f) != 0;
    fault_ = why;
    kernelReport("flight plan XML %s: element <%s> expected: %s\n", what_, tag, why);
  }

  FILE* f;
  const char* what_;
  std::string fault_;
  bool atEnd_ = false;
};

// The array size is taken from the argument's type, so the copy is bounded by the field itself. A
// plain char pointer does not compile here.
template <size_t N>
void setField(char (&field)[N], const std::string& text) {
  navCopyText(field, N, text.c_str());
}

// Skips blanks and line ends; false at the end of the file.
bool moreTokens(FILE* f) {
  int c;
  // The character that ends the search belongs to the next token and is pushed back; one character
  // is as much as the C standard guarantees for ungetc.
  while ((c = getc(f)) != EOF)
    if (!isspace(c)) return ungetc(c, f), true;
  return false;
}

// The plan list the plan belongs to, or null.
FPlanList* listOf(FlightPlan* plan, RNavDb* nav) {
  // The plan's own container comes first. Otherwise the reference data is tried, which may itself
  // be a container; a plain RNavDb gives null, and the import then skips unique naming and
  // sorting.
  Navigation* container = Navigation::of(plan->navigation);
  if (!container) container = dynamic_cast<Navigation*>(nav);
  return container ? &container->fplans : nullptr;
}

// The record whose NavRef position is at (found by findNearestNamed), by kind.
void* recordAt(RNavDb* db, const WCoord* at, int kind) {
  // Compares addresses, not coordinates, so of two records at the same place the very one that was
  // found is returned. A copy of the position would match nothing.
  auto search = [&](auto& list) -> void* {
    for (auto& r : list)
      if (&r->nav.pos == at) return &*r;
    return nullptr;
  };
  switch (kind) {
    case NRK_Airport:
      // The ground and geo data can each be absent; a kind whose data is absent has no record.
      return db->ground ? search(db->ground->airports) : nullptr;
    case NRK_Navaid:
      return db->geo ? search(db->geo->navaids) : nullptr;
    case NRK_Waypoint:
      return db->geo ? search(db->geo->waypoints) : nullptr;
    case NRK_Holding:
      return db->geo ? search(db->geo->holdings) : nullptr;
    default:
      return nullptr;
  }
}

// The four kinds that recordAt can look up. The imports try bindNavRef for these alone.
bool bindable(int kind) {
  return kind == NRK_Airport || kind == NRK_Navaid || kind == NRK_Waypoint || kind == NRK_Holding;
}

}  // namespace

// ---- points ---------------------------------------------------------------------------------

void FlightPoint::writeXml(FILE* f) {
  auto text = [&](const char* tag, const char* value) {
    xmlWriteText(f, tag, xmlEscaped(value).c_str());
  };
  // The order of the elements is the format: readXml asks for them in this same sequence. "type",
  // "distance" and "altitude" occur twice, in the terminator and in the point, and only their
  // place tells them apart. An element added here must be added there at the same place.
  xmlOpenTag(f, "FPoint");
  text("Name", name);
  xmlOpenTag(f, "Terminator");
  xmlWriteLong(f, "type", term.type);
  xmlWriteLong(f, "way", term.way);
  xmlWriteDouble(f, "latitude", term.fix.getLat());
  xmlWriteDouble(f, "longitude", term.fix.getLon());
  xmlWriteDouble(f, "distance", term.distance);
  // Held in radians, written in degrees: 1.5708 becomes about 90. readXml turns it back.
  xmlWriteDouble(f, "bearing", term.bearing * kRadToDeg);
  xmlWriteDouble(f, "radius", term.radius);
  xmlWriteDouble(f, "altitude", term.altitude);
  xmlCloseTag(f, "Terminator");
  xmlWriteLong(f, "overfly", overfly);
  xmlWriteLong(f, "procedure", procedure);
  text("icao", icao);
  text("desc", desc);
  text("runway", runway);
  text("SidStar", SidStar);
  text("via", via);
  xmlWriteDouble(f, "pos_lat", pos.getLat());
  xmlWriteDouble(f, "pos_lon", pos.getLon());
  // The fix above goes out without an altitude; only the position carries one.
  xmlWriteDouble(f, "pos_alt", pos.z);
  xmlWriteDouble(f, "frequency", frequency);
  xmlWriteDouble(f, "speed", speed);
  xmlWriteDouble(f, "track", track);
  xmlWriteDouble(f, "distance", distance);
  xmlWriteDouble(f, "altitude", altitude);
  xmlWriteDouble(f, "eta", eta);
  xmlWriteLong(f, "type", refKind);
  text("remark", remark);
  xmlCloseTag(f, "FPoint");
}

// Reads the whole element into locals before it touches the point, so a malformed element changes
// no field. The caller owns the point and deletes it unless the result is RR_Read.
FlightPoint::ReadResult FlightPoint::readXml(FILE* f, int) {
  XmlElements in(f, plan && plan->name ? plan->name : "");
  in.tag("FPoint");
  std::string pointName = in.text("Name");
  in.tag("Terminator");
  // The initialisers of one declaration run from left to right, which keeps the reads in file
  // order. As arguments of a single call they would have no fixed order.
  long legType = in.whole("type"), legWay = in.whole("way");
  double fixLat = in.real("latitude"), fixLon = in.real("longitude");
  double legDistance = in.real("distance"), legBearing = in.real("bearing");
  double legRadius = in.real("radius"), legAltitude = in.real("altitude");
  in.tag("/Terminator");
  long fly = in.whole("overfly"), proc = in.whole("procedure");
  std::string texts[5];
  const char* const kTexts[5] = {"icao", "desc", "runway", "SidStar", "via"};
  for (int i = 0; i < 5; i++) texts[i] = in.text(kTexts[i]);
  double posLat = in.real("pos_lat"), posLon = in.real("pos_lon"), posAlt = in.real("pos_alt");
  double values[6];
  const char* const kValues[6] = {"frequency", "speed", "track", "distance", "altitude", "eta"};
  for (int i = 0; i < 6; i++) values[i] = in.real(kValues[i]);
  long kind = in.whole("type");
  std::string remarkText = in.text("remark");
  in.tag("/FPoint");
  // This one test covers the reads above, since the reader stops at its first fault.
  if (!in.ok()) return RR_Malformed;
  if (!validLatLon(fixLat, fixLon) || !validLatLon(posLat, posLon)) {
    kernelReport("flight plan XML: point %s lies outside latitude/longitude range\n",
                 pointName.c_str());
    return RR_Malformed;
  }
  takeName(pointName.c_str());
  term.type = (int32_t)legType;
  // The way is used as a sign for the side of a holding pattern: computeLegs turns way * 90
  // degrees off the bearing. A 0 would put the corner on the bearing line itself, so it becomes 1.
  term.way = legWay == 0 ? 1 : (int32_t)legWay;
  term.fix = mapFromLatLon(fixLat, fixLon, 0);
  term.distance = (float)legDistance;
  term.bearing = (float)(legBearing * kDegToRad);
  term.radius = (float)legRadius;
  term.altitude = (float)legAltitude;
  overfly = (int16_t)fly, procedure = (int16_t)proc;
  setField(icao, texts[0]), setField(desc, texts[1]), setField(runway, texts[2]);
  setField(SidStar, texts[3]), setField(via, texts[4]);
  pos = mapFromLatLon(posLat, posLon, posAlt);
  frequency = (float)values[0], speed = (float)values[1], track = (float)values[2];
  distance = (float)values[3], altitude = (float)values[4], eta = (float)values[5];
  refKind = (int32_t)kind;
  // An empty remark is stored as none.
  setRemark(remarkText.empty() ? nullptr : remarkText.c_str());
  // A nameless point is well formed but not wanted: importXml deletes it and reads on, whereas
  // RR_Malformed ends the import.
  return pointName.empty() ? RR_Dropped : RR_Read;
}

// Eight lines a point: name, icao, latitude, longitude, altitude in feet, speed in knots, and the
// fixed texts "0" and "C". A height of 304.8 and a speed of 128.611 are written as 1000 and about
// 250.
void FlightPoint::writeTxt(FILE* f) {
  fileWriteString(f, name);
  fileWriteString(f, icao);
  fprintf(f, "%f\n%f\n%f\n%f\n", pos.getLat(), pos.getLon(), pos.z / kFeet, speed / kKnots);
  fileWriteString(f, "0");
  fileWriteString(f, "C");
}

// Collects the eight texts first and checks them before the point is changed. Texts 2 to 5 must be
// numbers; the last two only have to be there.
FlightPoint::ReadResult FlightPoint::readTxt(FILE* f) {
  std::string tokens[8];
  for (int i = 0; i < 8; i++) {
    if (!moreTokens(f)) {
      kernelReport("flight plan point list: a point cut short after %d of its 8 lines\n", i);
      return RR_Malformed;
    }
    tokens[i] = fileReadString(f);
  }
  double v[4];
  for (int i = 0; i < 4; i++) {
    if (!parseReal(tokens[2 + i].c_str(), v[i])) {
      kernelReport("flight plan point list: point %s: \"%s\" is not a number\n", tokens[0].c_str(),
                   tokens[2 + i].c_str());
      return RR_Malformed;
    }
  }
  if (!validLatLon(v[0], v[1])) {
    kernelReport("flight plan point list: point %s lies outside latitude/longitude range\n",
                 tokens[0].c_str());
    return RR_Malformed;
  }
  takeName(tokens[0].c_str());
  setField(icao, tokens[1]);
  // v holds latitude, longitude, feet and knots in that order, from texts 2 to 5.
  pos = mapFromLatLon(v[0], v[1], v[2] * kFeet);
  speed = (float)(v[3] * kKnots);
  altitude = (float)pos.z;
  // The list has no fix. It starts unset and is filled in when the legs are worked out or the
  // point is tied to a record.
  term.fix = WCoord();
  return tokens[0].empty() ? RR_Dropped : RR_Read;
}

// The kind codes are 1 for an airport, 3 for a navaid, 11 for a waypoint and 28 for the rest. The
// altitude comes from the altitude field here, not from the position's z as in writeTxt.
void FlightPoint::writeFms(FILE* f) {
  int kind = refKind == NRK_Airport    ? 1
             : refKind == NRK_Navaid   ? 3
             : refKind == NRK_Waypoint ? 11
                                       : 28;
  fprintf(f, "%d %s %f %f %f\n", kind, name && name[0] ? name : "--", altitude / kFeet,
          pos.getLat(), pos.getLon());
}

FlightPoint::ReadResult FlightPoint::readFms(const char* line) {
  int kind = 0;
  char ident[kFmsLineLimit + 1] = {};
  float feet = 0, lat = 0, lon = 0;
  // All five fields are required. sscanf accepts "nan" and "inf", so feet has a finite test of its
  // own; the range test refuses them for the coordinates.
  if (sscanf(line, "%d %49s %f %f %f", &kind, ident, &feet, &lat, &lon) != 5 ||
      !std::isfinite(feet) || !validLatLon(lat, lon)) {
    kernelReport("flight-management list: line \"%s\" is not a point\n", line);
    return RR_Malformed;
  }
  // Lines of kind 0 are passed over without failing the import.
  if (kind == 0) return RR_Dropped;
  altitude = (float)(feet * kFeet);
  pos = mapFromLatLon(lat, lon, altitude);
  speed = 0;
  term.fix = WCoord();
  // Codes 2 and 3 both become navaids, so a 2 is written back as 3. Other codes, 28 among them,
  // give no kind, and finishPointList then looks for a record by name and position.
  refKind = kind == 1                  ? NRK_Airport
            : (kind == 2 || kind == 3) ? NRK_Navaid
            : kind == 11               ? NRK_Waypoint
                                       : NRK_None;
  takeName(ident);
  return ident[0] ? RR_Read : RR_Dropped;
}

// ---- paths ----------------------------------------------------------------------------------

namespace {

// The base name of a path without folder and extension; sep the last separator or null.
std::string stemOf(const char* path, const char** sep) {
  *sep = nullptr;
  if (!path) return "";
  for (const char* p = path; *p; p++)
    if (*p == '/' || *p == '\\') *sep = p;
  const char* base = *sep ? *sep + 1 : path;
  // Only a dot inside the base name counts, and not a leading one: "plans.old/EDDF" gives "EDDF",
  // and ".plan" stays whole. "a.b.txt" loses just ".txt".
  const char* dot = strrchr(base, '.');
  return std::string(base, dot && dot != base ? (size_t)(dot - base) : strlen(base));
}

}  // namespace

// The extension given replaces the one in the path: "C:/x/abc.txt" with "xml" gives
// "C:/x/abc.xml". A bare name goes to the "shared" folder of the data folder. The result is empty
// for a null path, a path ending in a separator, or a bare name when there is no data folder.
std::string FlightPlan::exchangePath(const char* path, const char* extension) {
  const char* sep = nullptr;
  std::string stem = stemOf(path, &sep);
  if (stem.empty()) return "";
  if (sep) return std::string(path, (size_t)(sep + 1 - path)) + stem + "." + extension;
  const char* data = getCorvaneData();
  if (!data || !*data) return "";
  return std::string(data) + "/shared/" + stem + "." + extension;
}

namespace {

// Opens the exchange file of a path; null with a diagnostic.
FILE* openExchange(const char* path, const char* extension, const char* mode, std::string& full) {
  full = FlightPlan::exchangePath(path, extension);
  FILE* f = full.empty() ? nullptr : fileOpen(full.c_str(), mode);
  if (!f)
    kernelReport("flight plan file %s: cannot be %s\n",
                 full.empty() ? (path ? path : "") : full.c_str(),
                 mode[0] == 'r' ? "opened" : "created");
  return f;
}

struct ExchangeFile {
  // Must stay declared before f. Members are initialised in order of declaration, and the
  // initialiser of f fills path; the other way round it would write to a string not yet
  // constructed.
  std::string path;
  FILE* f;
  ExchangeFile(const char* given, const char* extension, const char* mode)
      : f(openExchange(given, extension, mode, path)) {}
  ~ExchangeFile() {
    if (f) fclose(f);
  }
  ExchangeFile(const ExchangeFile&) = delete;
  ExchangeFile& operator=(const ExchangeFile&) = delete;
  // 1 when everything was written.
  int closeWritten() {
    // Buffered data may reach the disk only in fclose, so its result counts as well as ferror. The
    // file is closed even after an earlier error, and f is cleared so that the destructor does not
    // close it again. Needs an open file.
    int ok = !ferror(f);
    ok &= fclose(f) == 0;
    f = nullptr;
    if (!ok) kernelReport("flight plan file %s: write failed\n", path.c_str());
    return ok;
  }
};

}  // namespace

// ---- exports --------------------------------------------------------------------------------

int FlightPlan::exportXml(const char* path) {
  ExchangeFile out(path, "xml", "w");
  if (!out.f) return 0;
  FILE* f = out.f;
  xmlWriteReset();
  xmlOpenTag(f, "FlightPlan");
  xmlWriteLong(f, "Version", kPlanFileVersion);
  xmlWriteLong(f, "Show", Show);
  xmlWriteLong(f, "X", X);
  xmlWriteLong(f, "Y", Y);
  xmlWriteText(f, "Color", colorToHexText(colour));
  xmlOpenTag(f, "Points");
  xmlWriteLong(f, "Count", (long)points.size());
  for (FlightPoint* p : points) p->writeXml(f);
  xmlCloseTag(f, "Points");
  xmlCloseTag(f, "FlightPlan");
  xmlWriteReset();
  return out.closeWritten();
}

int FlightPlan::exportTxt(const char* path) {
  ExchangeFile out(path, "txt", "w");
  if (!out.f) return 0;
  for (FlightPoint* p : points) p->writeTxt(out.f);
  return out.closeWritten();
}

int FlightPlan::exportFms(const char* path) {
  ExchangeFile out(path, "fms", "w");
  if (!out.f) return 0;
  fprintf(out.f, "I\n3 version\n0\n%d\n", (int)points.size());
  // One line for each point, so that the count in the head above holds; nameless points are
  // written too.
  for (FlightPoint* p : points) p->writeFms(out.f);
  return out.closeWritten();
}

int FlightPlan::exportFpl(const char* path) {
  ExchangeFile out(path, "fpl", "w");
  if (!out.f) return 0;
  // importFpl checks this line, type code first, before it hands the rest of the file to read.
  fprintf(out.f, "%d\t%d\n", TT_FlightPlan, kPlanFileVersion);
  write(out.f);
  return out.closeWritten();
}

// ---- imports --------------------------------------------------------------------------------

void FlightPlan::takePointsOf(FlightPlan& staged, bool append) {
  // The points change plan without being copied. Each gets its new owner, and the staged list is
  // emptied so that no point stands in two plans when staged is destroyed.
  if (!append) clear();
  for (FlightPoint* p : staged.points) {
    p->plan = this;
    points.push_back(p);
  }
  staged.points.clear();
}

void FlightPlan::finishImport(const char* path, bool keepName) {
  // The order matters: the name is settled and made unique before the list is sorted by it, and
  // afterLoad runs on the finished plan.
  relink();
  if (keepName) {
    // A ".fpl" import keeps the name that was read with the plan; the other forms take the base
    // name of the file.
    setName(name, 1);
  } else {
    const char* sep = nullptr;
    setName(stemOf(path, &sep).c_str(), 1);
  }
  if (FPlanList* list = listOf(this, nav)) {
    if (list->findOther(name, this)) setName(list->uniqueName(this), 0);
    // The plan may be imported before it is in the list; sorting only matters once it is a member.
    if (list->plans.hasElem(this)) list->sortByName();
  }
  afterLoad();
  newId();
}

// Adds the points to those the plan already has, unlike the point lists, which replace them.
// Returns 1 when imported, 0 otherwise.
int FlightPlan::importXml(const char* path) {
  ExchangeFile in(path, "xml", "r");
  if (!in.f) return 0;
  std::string line;
  if (!readLine(in.f, line, kLineLimit) || !xmlLineHasTag(line.c_str(), "FlightPlan")) {
    kernelReport("flight plan file %s: not a flight-plan XML document\n", in.path.c_str());
    return 0;
  }
  XmlElements head(in.f, in.path.c_str());
  long version = head.whole("Version");
  long show = head.whole("Show"), x = head.whole("X"), y = head.whole("Y");
  std::string colourText = head.text("Color");
  if (!head.ok()) return 0;
  FlightPlan staged(nullptr, "import");
  // A document that ends after the head, or goes on with another element, is accepted and brings
  // no points.
  if (readLine(in.f, line, kLineLimit) && xmlLineHasTag(line.c_str(), "Points")) {
    long count = head.whole("Count");
    if (!head.ok()) return 0;
    // Points are made one at a time as they are read: the count allocates nothing.
    for (long i = 0; i < count; i++) {
      auto* p = new FlightPoint(&staged);
      FlightPoint::ReadResult r = p->readXml(in.f, (int)version);
      if (r == FlightPoint::RR_Read) {
        staged.points.push_back(p);
        continue;
      }
      delete p;
      // A dropped point was counted in the file, so the loop goes on with the next one; a
      // malformed one ends the import with only staged filled.
      if (r == FlightPoint::RR_Malformed) {
        kernelReport("flight plan file %s: point %ld of %ld unreadable; plan unchanged\n",
                     in.path.c_str(), i + 1, count);
        return 0;
      }
    }
  }
  // The plan itself is changed from here on, after the last return that reports failure.
  Show = (int16_t)show, X = (int32_t)x, Y = (int32_t)y;
  if (!colourText.empty()) colour = convTextToRGB(colourText.c_str());
  // Remembers where the added points begin, so that the older ones are not bound again.
  size_t first = points.size();
  takePointsOf(staged, true);
  for (size_t i = first; i < points.size(); i++)
    if (bindable(points[i]->refKind)) points[i]->bindNavRef(nav, true);
  finishImport(path, false);
  return 1;
}

int FlightPlan::importFpl(const char* path) {
  ExchangeFile in(path, "fpl", "r");
  if (!in.f) return 0;
  char line[128];
  int type = 0, version = 0;
  if (!fileReadFilledLine(in.f, line, sizeof line) ||
      sscanf(line, "%d\t%d", &type, &version) != 2 || type != TT_FlightPlan) {
    kernelReport("flight plan file %s: not a plan file\n", in.path.c_str());
    return 0;
  }
  // Read once to check it, then into the plan.
  long start = ftell(in.f);
  FlightPlan staged(nullptr, "import");
  // The first read runs on a throwaway plan and proves the text. The file then goes back to the
  // line after the head, and the same text is read into this plan.
  if (!staged.read(in.f, version) || fseek(in.f, start, SEEK_SET) != 0 || !read(in.f, version)) {
    kernelReport("flight plan file %s: plan cut short or malformed; plan unchanged\n",
                 in.path.c_str());
    return 0;
  }
  bindAll(false);
  finishImport(path, true);
  return 1;
}

int FlightPlan::importTxt(const char* path) { return importPointList(path, false); }

int FlightPlan::importFms(const char* path) { return importPointList(path, true); }

// Reads both list forms into a staged plan, then replaces the points of this one. Returns 0 when
// refused, 1 when each point found its record, and -1 when imported with some point left without
// one.
int FlightPlan::importPointList(const char* path, bool fms) {
  ExchangeFile in(path, fms ? "fms" : "txt", "r");
  if (!in.f) return 0;
  const char* form = fms ? "flight-management list" : "point list";
  std::string line;
  long declared = 0;
  // Skips the four head lines that exportFms writes; the fourth, the count, must be a whole
  // number. A ".txt" list has no head.
  for (int i = 0; fms && i < 4; i++) {
    if (!readLine(in.f, line, kLineLimit) || (i == 3 && !parseLong(line.c_str(), declared))) {
      kernelReport("flight plan file %s: not a %s\n", in.path.c_str(), form);
      return 0;
    }
  }
  FlightPlan staged(nullptr, "import");
  for (;;) {
    if (fms) {
      if (!readLine(in.f, line, kFmsLineLimit)) break;
      // A blank line, such as one at the end of the file, is no fault.
      if (line.find_first_not_of(" \t") == std::string::npos) continue;
    } else if (!moreTokens(in.f)) {
      break;
    }
    auto* p = new FlightPoint(&staged);
    FlightPoint::ReadResult r = fms ? p->readFms(line.c_str()) : p->readTxt(in.f);
    if (r == FlightPoint::RR_Read) {
      staged.points.push_back(p);
      continue;
    }
    delete p;
    if (r == FlightPoint::RR_Malformed) {
      kernelReport("flight plan file %s: malformed %s; plan unchanged\n", in.path.c_str(), form);
      return 0;
    }
  }
  // An empty or fully dropped list is refused, because taking it over would clear the plan.
  if (staged.points.empty()) {
    kernelReport("flight plan file %s: no point; plan unchanged\n", in.path.c_str());
    return 0;
  }
  takePointsOf(staged, false);
  // Has to run after the take-over, since it works on this plan's points, and before finishImport,
  // so that relinking sees the final legs and records.
  int result = finishPointList(fms);
  finishImport(path, false);
  return result;
}

int FlightPlan::finishPointList(bool fms) {
  // The ends become the departure and arrival airports (a single point departs).
  for (size_t i = 0; i < points.size(); i++) {
    FlightPoint* p = points[i];
    if (i == 0 || i + 1 == points.size()) {
      navCopyText(p->desc, sizeof p->desc, i == 0 ? "departure" : "arrival");
      // A single point is both first and last; the test for i == 0 comes first and makes it the
      // departure.
      p->setLeg(i == 0 ? "IF" : "TF");
      p->refKind = NRK_Airport;
      // Filled from the ident, which is what the region search below then works with.
      navCopyText(p->icao, sizeof p->icao, p->name);
    } else {
      p->setLeg("TF");
    }
  }
  int result = 1;
  for (FlightPoint* p : points) {
    // The ends' region is their ident's first four characters, which no stored region code
    // (two characters) matches: an airport of that ident in another region is the one meant,
    // rather than a new airport on every import.
    if (p->refKind == NRK_Airport && nav && !nav->findAirport(p->name, p->icao))
      if (GndRefAirport* a = nav->findAirport(p->name))
        navCopyText(p->icao, sizeof p->icao, a->region);
    if (bindable(p->refKind)) p->bindNavRef(nav, true);
    // Already tied to a record of its kind; the search by name and nearness is for the rest.
    if (p->navRef) continue;
    int kind = NRK_None;
    char region[8] = {};
    // Returns the address of the position inside the record, which recordAt uses to find the
    // record itself; kind says which list to search.
    const WCoord* at = nav ? nav->findNearestNamed(p->pos, p->name, &kind, region) : nullptr;
    void* record = at ? recordAt(nav, at, kind) : nullptr;
    if (!record) {
      // The point stays in the plan with its coordinates from the file. One such point is enough
      // to turn the result into -1.
      result = -1;
      continue;
    }
    p->navRef = record;
    p->refKind = kind;
    // The record's position replaces the one from the file, whose printed digits are rounded.
    p->pos = *at;
    navCopyText(p->icao, sizeof p->icao, region);
    // In an RF leg the fix is the centre of the arc, so it does not follow the point.
    if (p->term.type != LEG_RF) p->term.fix = p->pos;
  }
  auto unset = [](const WCoord& c) { return c.x == 0 && c.y == 0; };
  for (size_t i = 0; i + 1 < points.size(); i++) {
    FlightPoint* p = points[i];
    const WCoord& next = points[i + 1]->pos;
    // Each point but the last holds the length to its successor. In a point list an unset position
    // at x 0, y 0 gives 0 instead of a length measured from the map's origin.
    p->distance = (!fms && (unset(p->pos) || unset(next))) ? 0.0f : (float)p->pos.distanceTo(next);
  }
  for (size_t i = 0; i + 1 < points.size(); i++) {
    FlightPoint* p = points[i];
    size_t k = i + 1;
    if (!fms && !(p->distance > 1e-7)) {
      for (k = i + 2; k < points.size() && !(points[k]->distance > 1e-7); k++) {
      }
      if (k >= points.size()) continue;
    }
    p->track = (float)p->pos.headingTo(points[k]->pos);
  }
  return result;
}
