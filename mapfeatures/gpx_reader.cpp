/*
 * Turns a GPX stream into named segments of points, using expat callbacks that share one GpxState.
 * readGpx feeds the file to the parser in blocks; onStart tracks the open elements, starts
 * segments and points and switches text collection on, onText gathers the text, and onEnd stores
 * names, elevations and finished points. A callback refuses the file through fail, which records
 * the first reason and stops the parser. Results build up in a staged GpxFile that reaches the
 * caller only when the whole document was accepted.
 */
#include "mapfeatures/gpx_reader.h"

#include <expat.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Expat gives a namespaced name as "uri" kNsSep "local".
constexpr char kNsSep = '\x01';

struct GpxState {
  XML_Parser parser = nullptr;
  GpxFile* out = nullptr;
  size_t maxPoints = 0;
  size_t points = 0;
  std::string error;
  // Open elements by local name; "" for an element of another namespace.
  std::vector<std::string> open;
  int skipped = 0;  // depth inside elements of other namespaces and "extensions"
  bool rootSeen = false;
  // Naming of the segments, in file order.
  std::string base;
  int counter = 1;
  bool haveSegment = false;
  // The point being read, and the text of the element being collected.
  bool inPoint = false;
  GpxPoint point;
  bool collecting = false;
  std::string text;
};

// The local name of a GPX element, or null for an element of another namespace.
const char* gpxLocalName(const char* name) {
  // With a namespace parser a name without the separator belongs to no namespace, so files that
  // declare none are read like GPX ones.
  const char* sep = std::strchr(name, kNsSep);
  if (!sep) return name;
  const std::string uri(name, (size_t)(sep - name));
  if (uri == "http://www.topografix.com/GPX/1/1" || uri == "http://www.topografix.com/GPX/1/0")
    return sep + 1;
  return nullptr;
}

// The first reason wins. Stopping the parser makes XML_Parse return an error, which ends the loop
// in readGpx, and any callback expat still delivers afterwards cannot overwrite the message.
void fail(GpxState* s, const std::string& why) {
  if (!s->error.empty()) return;
  s->error = "line " + std::to_string(XML_GetCurrentLineNumber(s->parser)) + ": " + why;
  XML_StopParser(s->parser, XML_FALSE);
}

// A whole number text (blanks around it allowed) within [lo, hi].
bool parseNumber(const char* text, double lo, double hi, double* v) {
  if (!text) return false;
  while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r') text++;
  if (!*text) return false;
  errno = 0;
  char* end = nullptr;
  const double d = std::strtod(text, &end);
  while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') end++;
  // The number has to use up the text: "12.5" passes, "12.5m" leaves end at the m and is refused,
  // as are infinities, NaN and values outside the range.
  if (*end || errno == ERANGE || !std::isfinite(d) || d < lo || d > hi) return false;
  *v = d;
  return true;
}

// The returned reference points into the open list, so it is good only until that list changes.
// The root has no parent and gets the empty string.
const std::string& parentOf(const GpxState* s) {
  static const std::string none;
  return s->open.size() >= 2 ? s->open[s->open.size() - 2] : none;
}

void XMLCALL onStart(void* data, const XML_Char* rawName, const XML_Char** attrs) {
  auto* s = static_cast<GpxState*>(data);
  const char* local = gpxLocalName(rawName);
  if (!s->rootSeen) {
    s->rootSeen = true;
    if (!local || std::strcmp(local, "gpx") != 0) {
      fail(s, "the root element is not gpx");
      return;
    }
  }
  // Once one element is skipped, its whole subtree is counted here and never pushed on open, so
  // onEnd can undo the two independently.
  if (s->skipped > 0 || !local || std::strcmp(local, "extensions") == 0) {
    s->skipped++;
    return;
  }
  s->open.push_back(local);
  const std::string& name = s->open.back();
  const std::string& parent = parentOf(s);
  // Only a name directly under metadata or gpx counts; the name of a track or waypoint has another
  // parent and is ignored.
  if (name == "name" && (parent == "metadata" || parent == "gpx")) {
    s->collecting = true;
    s->text.clear();
  } else if (name == "trkseg" || name == "rte") {
    // base itself grows with each segment. A file name read later replaces base but not the
    // counter, so the next segment still gets a suffix.
    if (s->haveSegment) s->base += "_" + std::to_string(s->counter++);
    s->haveSegment = true;
    GpxSegment seg;
    seg.name = s->base;
    s->out->segments.push_back(std::move(seg));
  } else if ((name == "trkpt" && parent == "trkseg") || (name == "rtept" && parent == "rte")) {
    const char* lat = nullptr;
    const char* lon = nullptr;
    for (int i = 0; attrs[i]; i += 2) {
      if (std::strcmp(attrs[i], "lat") == 0) lat = attrs[i + 1];
      if (std::strcmp(attrs[i], "lon") == 0) lon = attrs[i + 1];
    }
    if (!lat || !lon) {
      fail(s, "a " + name + " without lat or lon");
      return;
    }
    // Starting from a fresh point leaves the elevation at 0 when the point has no ele, or a blank
    // one, instead of that of the point before.
    s->point = GpxPoint();
    if (!parseNumber(lat, -90, 90, &s->point.lat) || !parseNumber(lon, -180, 180, &s->point.lon)) {
      fail(s, "a " + name + " with lat \"" + lat + "\" lon \"" + lon + "\"");
      return;
    }
    s->inPoint = true;
  } else if (name == "ele" && s->inPoint && (parent == "trkpt" || parent == "rtept")) {
    s->collecting = true;
    s->text.clear();
  }
}

void XMLCALL onEnd(void* data, const XML_Char* rawName) {
  auto* s = static_cast<GpxState*>(data);
  (void)rawName;
  if (s->skipped > 0) {
    s->skipped--;
    return;
  }
  // A refused root was never pushed, yet expat may still report its end, for example for an empty
  // root element.
  if (s->open.empty()) return;
  // Both are copies because pop_back destroys the string that back() refers to.
  const std::string name = s->open.back();
  const std::string parent = parentOf(s);
  s->open.pop_back();
  if (name == "name" && s->collecting) {
    s->collecting = false;
    s->base.clear();
    for (char c : s->text)
      if (c != '[' && c != ']') s->base += c;
  } else if (name == "ele" && s->collecting) {
    s->collecting = false;
    bool blank = s->text.find_first_not_of(" \t\r\n") == std::string::npos;
    if (!blank && !parseNumber(s->text.c_str(), -1.0e6, 1.0e8, &s->point.ele))
      fail(s, "an elevation \"" + s->text + "\" that is not a number");
  } else if ((name == "trkpt" || name == "rtept") && s->inPoint) {
    s->inPoint = false;
    (void)parent;
    // The count runs over all segments together: with a limit of 2 the third point refuses the
    // file.
    if (++s->points > s->maxPoints) {
      fail(s, "more than " + std::to_string(s->maxPoints) + " points");
      return;
    }
    s->out->segments.back().points.push_back(s->point);
  }
}

// Expat may deliver one text in several pieces, so they are appended until the element ends. Text
// inside skipped elements is left out.
void XMLCALL onText(void* data, const XML_Char* text, int len) {
  auto* s = static_cast<GpxState*>(data);
  if (s->collecting && s->skipped == 0) {
    if (s->text.size() + (size_t)len > 4096) {
      fail(s, "a text longer than 4096 characters");
      return;
    }
    s->text.append(text, (size_t)len);
  }
}

}  // namespace

bool readGpx(FILE* f, GpxFile* out, std::string* error, size_t maxPoints) {
  GpxFile staged;
  GpxState s;
  s.out = &staged;
  s.maxPoints = maxPoints;
  s.parser = XML_ParserCreateNS(nullptr, kNsSep);
  if (!s.parser) {
    if (error) *error = "no memory for the XML parser";
    return false;
  }
  XML_SetUserData(s.parser, &s);
  XML_SetElementHandler(s.parser, onStart, onEnd);
  XML_SetCharacterDataHandler(s.parser, onText);
  char buf[65536];
  bool ok = f != nullptr;
  while (ok) {
    const size_t n = f ? std::fread(buf, 1, sizeof buf, f) : 0;
    // A short block marks the end. When the size is an exact multiple of the buffer, one more read
    // returns 0 bytes and closes the document with an empty final block.
    const bool last = n < sizeof buf;
    if (last && std::ferror(f)) {
      s.error = "the file cannot be read";
      ok = false;
      break;
    }
    if (XML_Parse(s.parser, buf, (int)n, last ? XML_TRUE : XML_FALSE) != XML_STATUS_OK) {
      // A reason given by a callback is kept; expat's own message is used only when the XML itself
      // is at fault.
      if (s.error.empty())
        s.error = "line " + std::to_string(XML_GetCurrentLineNumber(s.parser)) + ": " +
                  XML_ErrorString(XML_GetErrorCode(s.parser));
      ok = false;
      break;
    }
    if (last) break;
  }
  XML_ParserFree(s.parser);
  if (ok && !s.error.empty()) ok = false;
  if (!ok) {
    if (error) *error = s.error.empty() ? "no file" : s.error;
    return false;
  }
  *out = std::move(staged);
  return true;
}
