// Special zones: the shape and zone records, the zone exchange files and KML.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/colours.h"
#include "core/kernel_flavour.h"
#include "core/paths.h"
#include "core/strings.h"
#include "core/text_io.h"
#include "core/units.h"
#include "database/file_commit.h"
#include "database/text_fields.h"
#include "dbobj/services.h"
#include "mapfeatures/feature_zone.h"
#include "navigation/rnav_db.h"

// --- records -------------------------------------------------------------------------------------

int ShapeRep::readBody(FILE* f, int K, int D) {
  (void)D;
  // K is the format version of the record and decides which fields are present; D is not used for
  // a shape. Here bottom comes before top, the reverse of the event texts.
  if (!textScanLine(f, 4, "%d\t%f\t%f\t%f", &type, &bottom, &top, &angle)) return 0;
  if (!base.read(f)) return 0;
  if (K > 192) {
    if (!rotCentre.read(f) || !textScanLine(f, 1, "%d", &rotMode)) return 0;
  } else {
    // Records up to version 192 hold neither rotation centre nor mode. Mode 1 makes draw use the
    // stored angle, where mode 0 would ignore it.
    rotMode = 1;
  }
  switch (type) {
    case SR_Circle:
      if (!textScanLine(f, 2, "%d\t%f", &volume, &radius)) return 0;
      break;
    case SR_Rectangle:
      if (!textScanLine(f, 3, "%d\t%f\t%f", &volume, &width, &height)) return 0;
      break;
    case SR_Polygon: {
      int n = -1, cap = -1;
      if (!textScanLine(f, 3, "%d\t%d\t%d", &volume, &n, &cap)) return 0;
      // The count and capacity are checked before anything is allocated.
      if (n < 0 || n > kZoneMaxVertices || cap > kZoneMaxVertices) {
        kernelReport("zone shape record: %d vertices is out of range\n", n);
        return 0;
      }
      // Room is made for the larger of capacity and count, and for at least one vertex: capacity 5
      // with 8 vertices gives 8, and 0 with 0 gives 1.
      initPolygon(std::max(std::max(cap, n), 1));
      for (int i = 0; i < n; i++)
        if (!vertices[(size_t)i].read(f)) return 0;
      count = n;
      break;
    }
    case SR_Segment:
      if (!from.read(f) || !to.read(f)) return 0;
      hasEnds = 1;
      break;
    default: break;
  }
  if (!Feature::read(f, K, 0)) return 0;
  kindId = FT_Shape;
  updatePolygonScreen();
  return 1;
}

int ShapeRep::writeBody(FILE* f) {
  // Writes one layout only, the one readBody expects for K above 192, in the same order. A field
  // added here needs a version test there, or files already saved would be read out of step.
  std::fprintf(f, "%d\t%f\t%f\t%f\n", type, bottom, top, angle);
  base.write(f);
  rotCentre.write(f);
  std::fprintf(f, "%d\n", rotMode);
  switch (type) {
    case SR_Circle: std::fprintf(f, "%d\t%f\n", volume, radius); break;
    case SR_Rectangle: std::fprintf(f, "%d\t%f\t%f\n", volume, width, height); break;
    case SR_Polygon:
      std::fprintf(f, "%d\t%d\t%d\n", volume, count, capacity);
      for (int i = 0; i < count; i++) vertices[(size_t)i].write(f);
      break;
    case SR_Segment: {
      // A segment without ends still writes two points, since readBody reads two for this type. It
      // comes back with hasEnds set and both ends at zero.
      const WCoord none(0, 0, 0, WC_XYZ);
      (hasEnds ? from : none).write(f);
      (hasEnds ? to : none).write(f);
      break;
    }
    default: break;
  }
  return writeCommon(f);
}

int ZoneRep::readBody(FILE* f, int K, int D) {
  // The old content goes first, so a failed read leaves the zone partly filled. importFile deletes
  // the zone when the answer is 0.
  releaseShapes();
  clearTextures();
  int n = -1;
  if (!textScanLine(f, 1, "%d", &n) || n < 0 || n > kZoneMaxShapes) return 0;
  for (int i = 0; i < n; i++) {
    ShapeRep* s = new ShapeRep(this, manager);
    if (!s->readBody(f, K, D)) {
      delete s;
      return 0;
    }
    shapes.push_back(s);
  }
  if (!firstObject.read(f, D) || !secondObject.read(f, D)) return 0;
  int ok = 1;
  // Each version range has its own line: two values before 187, three for 187 and 188, four from
  // 189, and five from 192, where fitToTexture is added. Fields that an older record lacks keep
  // the value the zone already had.
  if (K < 187) {
    ok = textScanLine(f, 2, "%d\t%d", &fillMode, &transparency);
  } else if (K <= 188) {
    ok = textScanLine(f, 3, "%d\t%d\t%d", &fillMode, &transparency, &sendMouseEvents);
  } else if (K == 189) {
    // Version 189 alone carries five more numbers and three strings that are not kept. They are
    // still read, because the next part of the record starts after them.
    int dropped[5];
    ok = textScanLine(f, 4, "%d\t%d\t%d\t%d", &fillMode, &transparency, &sendMouseEvents,
                      &textured) &&
         textScanLine(f, 5, "%d\t%d\t%d\t%d\t%d", &dropped[0], &dropped[1], &dropped[2],
                      &dropped[3], &dropped[4]);
    for (int i = 0; ok && i < 3; i++) ok = fileReadString(f) != nullptr;
  } else if (K <= 191) {
    ok = textScanLine(f, 4, "%d\t%d\t%d\t%d", &fillMode, &transparency, &sendMouseEvents,
                      &textured);
  } else {
    ok = textScanLine(f, 5, "%d\t%d\t%d\t%d\t%d", &fillMode, &transparency, &sendMouseEvents,
                      &textured, &fitToTexture);
  }
  if (!ok) return 0;
  if (K >= 280 && !textScanLine(f, 1, "%d", &fillColour)) return 0;
  if (K >= 190) {
    int t = -1;
    if (!textScanLine(f, 1, "%d", &t) || t < 0 || t > kZoneMaxTextures) return 0;
    for (int i = 0; i < t; i++) {
      ZoneTexture tex;
      if (!textScanLine(f, 3, "%d\t%d\t%f", &tex.code, &tex.kind, &tex.scale)) return 0;
      if (K >= 265 && !textScanLine(f, 2, "%d\t%d", &tex.width, &tex.height)) return 0;
      const char* path = fileReadString(f);
      if (!path) return 0;
      tex.path = path;
      // Before version 265 the name is taken from the path. Later records hold two strings after
      // the path: the first is read and dropped, the second is the name, unless it is a number,
      // which leaves the name empty.
      if (K < 265) {
        const char* fileName = pathGetName(tex.path.c_str());
        tex.name = fileName ? fileName : "";
      } else {
        if (!fileReadString(f)) return 0;
        const char* n2 = fileReadString(f);
        if (!n2) return 0;
        tex.name = strIsNumber(n2) ? "" : n2;
      }
      textures.push_back(tex);
    }
  }
  if (!Feature::read(f, K, 0)) return 0;
  // Records before version 280 have no fill colour and use the zone's own. This has to follow
  // Feature::read, so that colour() answers for the zone just read.
  if (K < 280) fillColour = colour();
  kindId = FT_SZone;
  return 1;
}

int ZoneRep::writeBody(FILE* f) {
  std::fprintf(f, "%d\n", shapeCount());
  for (ShapeRep* s : shapes)
    if (!s->writeBody(f)) return 0;
  if (!firstObject.write(f) || !secondObject.write(f)) return 0;
  std::fprintf(f, "%d\t%d\t%d\t%d\t%d\n", fillMode, transparency, sendMouseEvents, textured,
               fitToTexture);
  std::fprintf(f, "%d\n", fillColour);
  std::fprintf(f, "%d\n", (int)textures.size());
  for (const ZoneTexture& t : textures) {
    std::fprintf(f, "%d\t%d\t%f\n", t.code, t.kind, t.scale);
    std::fprintf(f, "%d\t%d\n", t.width, t.height);
    fileWriteString(f, t.path.c_str());
    // Written twice to fill the two string slots that readBody expects; it takes the name from the
    // second. The GL id is not written, since it means something only in the context that made it.
    fileWriteString(f, t.name.c_str());
    fileWriteString(f, t.name.c_str());
  }
  return writeCommon(f);
}

// --- KML -----------------------------------------------------------------------------------------

const char* ShapeRep::getText(int mode) {
  // Builds one KML placemark in textBuffer, so the returned pointer holds good only until the next
  // call on this shape. Segments, hidden shapes and modes other than 100 and 101 give an empty
  // text.
  textBuffer.clear();
  if ((mode != 100 && mode != 101) || !visible() || !zone) return textBuffer.c_str();
  if (type != SR_Circle && type != SR_Rectangle && type != SR_Polygon) return textBuffer.c_str();
  char r[3], g[3], b[3];
  convToHexRGB(colour(), r, g, b);
  // KML wants opacity, not transparency: 40 percent transparent gives 60 * 255 / 100 = 153, or 99
  // in hex. KML colours run alpha, blue, green, red, hence the reversed order below.
  const std::string alpha = convIntToHex((100 - zone->transparency) * 255 / 100);
  const char* n = name ? name : "";
  const bool rect = type == SR_Rectangle;
  char line[512];
  std::snprintf(line, sizeof line,
                "    <Style id=\"%s_Style\">\n      <LineStyle> \n        <color>ff%s%s%s</color> \n"
                "        <width>1</width>  \n      </LineStyle> \n      <PolyStyle>  \n"
                "        <color>%s%s%s%s</color> \n      </PolyStyle>  \n    </Style> \n",
                n, b, g, r, alpha.c_str(), b, g, r);
  textBuffer = line;
  const char* tag = type == SR_Circle ? "ci" : rect ? "rc" : "pl";
  std::snprintf(line, sizeof line,
                "    <Placemark id=\"%s_%d\"> \n      <name>%s</name> \n"
                "          <visibility>1</visibility> \n      <styleUrl>#%s_Style</styleUrl> \n"
                "       <Polygon> \n         <extrude>1</extrude>\n"
                "        <altitudeMode>absolute</altitudeMode> \n",
                tag, id, n, n);
  textBuffer += line;
  textBuffer += rect ? "         <outerBoundaryIs> \n" : "        <outerBoundaryIs> \n";
  textBuffer += "          <LinearRing>\n";
  textBuffer += rect ? "           <coordinates> \n" : "             <coordinates> \n";
  auto point = [&](double x, double y) {
    WCoord c(x, y, top, base.ctype);
    c.convertXYZtoLLA();
    // KML coordinates are longitude, latitude, altitude, and after the conversion x is the
    // latitude, so y is printed first.
    std::snprintf(line, sizeof line, "      %f,%f,%f\n", c.y, c.x, (double)top);
    textBuffer += line;
  };
  if (type == SR_Circle) {
    float a = 0;
    // Twenty steps of a tenth of pi go round once, and the twenty-first point falls back on the
    // first, because a KML ring must end where it starts.
    for (int i = 0; i < 21; i++, a += 0.31415927f)
      point(base.x + radius * std::sin(a), base.y + radius * std::cos(a));
  } else if (rect) {
    const double xs[5] = {-1, 1, 1, -1, -1}, ys[5] = {-1, -1, 1, 1, -1};
    for (int i = 0; i < 5; i++) {
      WCoord c(base.x + xs[i] * width / 2, base.y + ys[i] * height / 2, 0, base.ctype);
      c.rotateAbout(base.x, base.y, angle);
      point(c.x, c.y);
    }
  } else {
    // The modulo closes the ring: three vertices give 0, 1, 2, 0. Testing count > 0 keeps an empty
    // polygon from entering the loop and dividing by zero.
    for (int i = 0; i <= count && count > 0; i++)
      point(vertices[(size_t)(i % count)].x, vertices[(size_t)(i % count)].y);
  }
  textBuffer += rect ? "            </coordinates> \n" : "             </coordinates> \n";
  textBuffer += "           </LinearRing> \n         </outerBoundaryIs> \n";
  textBuffer += rect ? "        </Polygon> \n       </Placemark> \n"
                     : "       </Polygon> \n     </Placemark> \n";
  return textBuffer.c_str();
}

const char* ZoneRep::getText(int mode) {
  textBuffer.clear();
  for (ShapeRep* s : shapes) textBuffer += s->getText(mode);
  return textBuffer.c_str();
}

// --- exchange files ------------------------------------------------------------------------------

int ZoneRep::exportSpz(const char* path, const char* folder) {
  if (!path) return 0;
  return exportFeatureItem(*this, FT_SZone,
                           featureExchangePath(pathSetExt(path, "spz"), folder, "spz"));
}

// Leaves the next useful line in the member line, where the next call overwrites it. A // comment
// and the blanks before it are cut, and a line holding nothing else is skipped. A line without a
// comment keeps its newline, so a blank one still counts as a line, and a caller that wants bare
// text strips the end itself.
int ZoneMgr::readLine(FILE* f) {
  char buf[1025];
  while (std::fgets(buf, sizeof buf, f)) {
    // The rest of a line longer than the buffer is dropped.
    if (!std::strchr(buf, '\n') && !std::feof(f)) {
      int c;
      while ((c = std::fgetc(f)) != EOF && c != '\n') {
      }
    }
    std::string l = buf;
    const size_t cut = l.find("//");
    if (cut != std::string::npos) {
      l.resize(cut);
      while (!l.empty() && (l.back() == ' ' || l.back() == '\t')) l.pop_back();
    }
    if (!l.empty()) {
      line = l;
      return 1;
    }
  }
  return 0;
}

// The extension picks the reader, and zones added before a reader stops at an error stay in the
// list. The answer is a number of zones, or of areas for gar; spz answers 1, also when the file
// cannot be opened.
int ZoneMgr::importFile(const char* path, const char* folder, const WCoord* position) {
  const std::string file = featureExchangePath(path, folder, "xzn");
  const std::string ext = featureExtension(file);
  if (ext != "xzn" && ext != "spz" && ext != "txt" && ext != "cira" && ext != "gar") return 0;
  FILE* f = fileOpen(file.c_str(), "r");
  if (!f) return ext == "spz" ? 1 : 0;
  int answer = 0;
  if (ext == "xzn") {
    int K = 0, D = 0, n = -1;
    if (textScanLine(f, 1, "%d", &K) && textScanLine(f, 1, "%d", &D) &&
        textScanLine(f, 1, "%d", &n) && n >= 0 && n <= kFeatureMaxRecords) {
      for (int i = 0; i < n; i++) {
        ZoneRep* z = new ZoneRep(this);
        if (!z->readBody(f, K, D)) {
          kernelReport("zone file %s: zone %d of %d is cut short or malformed\n", file.c_str(),
                       i + 1, n);
          // This zone never reached the list, so it is still owned here. Reading stops because
          // records have no marker by which to find the start of the next one.
          delete z;
          break;
        }
        z->relink();
        // An imported zone replaces one of the same name. The lookup has to come before addZone,
        // or it could find the new zone and remove it.
        if (MapFeature* old = findByName(z->name)) remove(old);
        addZone(z);
        answer++;
      }
    }
  } else if (ext == "spz") {
    int kind = 0, K = 0, D = 0;
    answer = 1;
    if (textScanLine(f, 3, "%d\t%d\t%d", &kind, &K, &D) && kind == FT_SZone) {
      ZoneRep* z = new ZoneRep(this);
      if (z->readBody(f, K, D)) {
        z->relink();
        if (position) z->moveTo(*position);
        z->updateScreen();
        addZone(z);
      } else {
        kernelReport("zone file %s is cut short or malformed\n", file.c_str());
        delete z;
      }
    }
  } else if (ext == "txt") {
    answer = readZoneText(f);
  } else if (ext == "cira") {
    answer = readCira(f);
  } else {
    answer = readGar(f, file);
  }
  std::fclose(f);
  // As every other import: the list in its order, each id the zone's place in it.
  relinkItems();
  for (int i = 0; i < items.nbElem(); i++) zone(i)->updateScreen();
  line.clear();
  line.shrink_to_fit();
  return answer;
}

int ZoneMgr::exportFile(const char* path, const char* folder) {
  const std::string file = featureExchangePath(path, folder, "xzn");
  const std::string ext = featureExtension(file);
  if (ext == "xzn") return exportRecords(file);
  if (ext != "txt" && ext != "cira") return 0;
  FileCommit out;
  FILE* f = out.open(file.c_str());
  if (!f) return 0;
  const int n = ext == "txt" ? writeZoneText(f) : writeCira(f);
  // The count is reported only when the commit succeeds, so 0 covers a failed write as well as an
  // empty list.
  return out.commit() ? n : 0;
}

int ZoneMgr::writeZoneText(FILE* f) {
  // readZoneText takes these lines back by position, and the words after // are for people, as
  // readLine cuts them. Adding or moving a line here changes the format for both methods.
  std::fprintf(f, "%d\t%d\t// 123== Corvane, version\n", 123, kFeatureFormatVersion);
  for (int i = 0; i < items.nbElem(); i++) {
    ZoneRep* z = zone(i);
    std::fprintf(f, "%s\t// zone name\n", z->name ? z->name : "");
    std::fprintf(f, "%d\t// zone color\n", z->colour());
    std::fprintf(f, "%d\t// zone fill mode\n", z->fillMode);
    std::fprintf(f, "%d\t// zone fill color\n", z->fillColour);
    std::fprintf(f, "%d\t// zone transparency\n", z->transparency);
    std::fprintf(f, "%d\t// number of shapes\n", z->shapeCount());
    for (ShapeRep* s : z->shapes) {
      std::fprintf(f, "%d\t// shape type (see ShapeRepType)\n", s->type);
      std::fprintf(f, "%f\t%f\t%f\t// base center\n", s->base.x, s->base.y, s->base.z);
      std::fprintf(f, "%f\t%f\t%f\t// rotation center\n", s->rotCentre.x, s->rotCentre.y,
                   s->rotCentre.z);
      std::fprintf(f, "%d\t// rotation mode\n", s->rotMode);
      std::fprintf(f, "%f\t// top\n", s->top);
      std::fprintf(f, "%f\t// bottom\n", s->bottom);
      std::fprintf(f, "%f\t// rotation angle\n", s->angle);
      if (s->type == SR_Circle) {
        std::fprintf(f, "%d\t%f\t// ground or volume, radius\n", s->volume, s->radius);
      } else if (s->type == SR_Rectangle) {
        std::fprintf(f, "%d\t// ground or volume\n%f\t// width\n%f\t// height\n", s->volume,
                     s->width, s->height);
      } else if (s->type == SR_Segment) {
        std::fprintf(f, "%f\t%f\t// from x y\n%f\t%f\t// to x y\n", s->from.x, s->from.y,
                     s->to.x, s->to.y);
      } else if (s->type == SR_Polygon) {
        std::fprintf(f, "%d\t// type\n%d\t// number of points\n", s->volume, s->count);
        for (int k = 0; k < s->count; k++)
          std::fprintf(f, "%f\t%f\t// position x y\n", s->vertices[(size_t)k].x,
                       s->vertices[(size_t)k].y);
        std::fprintf(f, "%f\t%f\t// top bottom\n", s->top, s->bottom);
      }
      std::fprintf(f, "// -----------------\n");
    }
  }
  return items.nbElem();
}

int ZoneMgr::readZoneText(FILE* f) {
  int magic = 0, version = 0;
  if (!readLine(f) || std::sscanf(line.c_str(), "%d\t%d", &magic, &version) < 1) return 0;
  int zones = 0;
  auto scan = [&](const char* fmt, auto*... out) {
    // scan uses up one line whether it parses or not, so a bad value costs its own field and the
    // lines after it keep their places. It answers true only when every field was read.
    return readLine(f) && std::sscanf(line.c_str(), fmt, out...) == (int)sizeof...(out);
  };
  while (readLine(f)) {
    std::string zoneName = line;
    while (!zoneName.empty() && (zoneName.back() == '\n' || zoneName.back() == '\r'))
      zoneName.pop_back();
    ZoneRep* z = new ZoneRep(this, zoneName.c_str());
    int c = z->colour(), n = 0;
    if (scan("%d", &c)) z->setColour(c);
    scan("%d", &z->fillMode);
    if (version >= 280) scan("%d", &z->fillColour);
    scan("%d", &z->transparency);
    // Added before its shapes are read, so a zone whose shape count is refused stays in the list
    // with its attributes and is counted.
    addZone(z);
    zones++;
    if (!scan("%d", &n) || n < 0 || n > kZoneMaxShapes) break;
    // Each shape takes at least seven lines of two bytes: a count beyond that is refused
    // before any shape is made.
    const long left = navBytesLeft(f);
    // For example, 100 shapes need at least 1400 bytes. A negative left skips the test.
    if (left >= 0 && static_cast<long long>(n) * 14 > left) {
      kernelReport("zone file: zone %s announces %d shapes, more than the file holds\n",
                   zoneName.c_str(), n);
      break;
    }
    for (int i = 0; i < n; i++) {
      ShapeRep* s = z->addShape(WCoord(0, 0, 0, WC_XYZ), nullptr);
      scan("%d", &s->type);
      scan("%lf\t%lf\t%lf", &s->base.x, &s->base.y, &s->base.z);
      scan("%lf\t%lf\t%lf", &s->rotCentre.x, &s->rotCentre.y, &s->rotCentre.z);
      scan("%d", &s->rotMode);
      scan("%f", &s->top);
      scan("%f", &s->bottom);
      scan("%f", &s->angle);
      s->setShapeSelected(0);
      s->changedVertex = kNoVertexChange;
      if (s->type == SR_Circle) {
        scan("%d\t%f", &s->volume, &s->radius);
      } else if (s->type == SR_Rectangle) {
        scan("%d", &s->volume);
        scan("%f", &s->width);
        scan("%f", &s->height);
      } else if (s->type == SR_Segment) {
        // This format gives x and y only for the ends, so both keep a z of 0.
        s->from = s->to = WCoord(0, 0, 0, WC_XYZ);
        s->hasEnds = 1;
        scan("%lf\t%lf", &s->from.x, &s->from.y);
        scan("%lf\t%lf", &s->to.x, &s->to.y);
      } else if (s->type == SR_Polygon) {
        int k = 0;
        scan("%d", &s->volume);
        if (!scan("%d", &k) || k <= 0 || k > kZoneMaxVertices) {
          s->initPolygon(10);
        } else {
          s->initPolygon(k);
          // count follows the last vertex that parsed: if the file ends after 3 of 5 vertices, the
          // polygon has 3.
          for (int v = 0; v < k; v++)
            if (scan("%lf\t%lf", &s->vertices[(size_t)v].x, &s->vertices[(size_t)v].y))
              s->count = v + 1;
        }
        scan("%f\t%f", &s->top, &s->bottom);
      }
      s->base = s->getCenter();
      s->updatePolygonScreen();
    }
  }
  return zones;
}

// Writes polygons only, each as one row with ten fixed point slots, under a header that comes with
// the zone's first polygon. The answer counts the zones in the list, including those without a
// polygon, which write nothing.
int ZoneMgr::writeCira(FILE* f) {
  for (int i = 0; i < items.nbElem(); i++) {
    ZoneRep* z = zone(i);
    const char* n = z->name ? z->name : "";
    int polygons = 0;
    for (ShapeRep* s : z->shapes) {
      if (s->type != SR_Polygon) continue;
      if (polygons++ == 0) {
        std::fprintf(f, "%s_Ind\t%s_Num_Sides", n, n);
        for (int k = 0; k < 10; k++)
          std::fprintf(f, "\t%s_Point_Lat_%d\t%s_Point_Lon_%d", n, k, n, k);
        std::fprintf(f, "\n");
      }
      // A polygon of 12 vertices goes out with its first 10. One of 4 has the other 6 slots filled
      // with zeros, which keeps top and bottom in the same columns.
      std::fprintf(f, "%d\t%d", polygons, std::min(s->count, 10));
      for (int k = 0; k < 10; k++) {
        const bool has = k < s->count;
        // x and y go out as stored, with no conversion to degrees, and readCira takes them back as
        // WC_XYZ.
        std::fprintf(f, "\t%f\t%f", has ? s->vertices[(size_t)k].x : 0.0,
                     has ? s->vertices[(size_t)k].y : 0.0);
      }
      std::fprintf(f, "\t%f\t%f\n", s->top, s->bottom);
    }
  }
  return items.nbElem();
}

int ZoneMgr::readCira(FILE* f) {
  ZoneRep* z = nullptr;
  int zones = 0;
  while (readLine(f)) {
    const size_t ind = line.find("_Ind");
    // A header line opens a new zone, named by the text before _Ind. Rows ahead of the first
    // header have no zone to join and are skipped.
    if (ind != std::string::npos) {
      z = new ZoneRep(this, line.substr(0, ind).c_str());
      addZone(z);
      zones++;
      continue;
    }
    if (!z) continue;
    int number = 0, n = 0;
    // Twenty coordinates come first, then top at 20 and bottom at 21; the vertex with index 3 sits
    // at v[6] and v[7]. The array starts at zero, so values missing from a short row read as 0.
    float v[22] = {};
    const char* p = line.c_str();
    int used = 0;
    // %n stores how many characters were used and is not counted in the answer of sscanf, so 2 is
    // a full match. p then steps through the rest of the row value by value.
    if (std::sscanf(p, "%d\t%d%n", &number, &n, &used) != 2) continue;
    p += used;
    for (int k = 0; k < 22; k++) {
      if (std::sscanf(p, "%f%n", &v[k], &used) != 1) break;
      p += used;
    }
    ShapeRep* s = z->addShape(WCoord(0, 0, 0, WC_XYZ), nullptr);
    s->type = SR_Polygon;
    s->initPolygon(10);
    s->count = std::max(0, std::min(n, 10));
    for (int k = 0; k < s->count; k++)
      s->vertices[(size_t)k] = WCoord(v[2 * k], v[2 * k + 1], 0, WC_XYZ);
    s->top = v[20];
    s->bottom = v[21];
    s->currentVertex = 0;
    s->setShapeSelected(0);
    s->base = s->getCenter();
    s->updatePolygonScreen();
  }
  return zones;
}

// Expects a row with the number of areas, then for each area an A row with its name and point
// count, followed by its P rows. The areas go into one zone name, taken from the path, and each
// point is added by zone and area name.
int ZoneMgr::readGar(FILE* f, const std::string& path) {
  char buf[100];
  // Splits one line at semicolons, tabs and line ends. Empty fields are dropped, so A;;5 gives two
  // fields, not three, and a blank line gives an empty row. It answers 0 when no line can be read.
  auto fields = [&](std::vector<std::string>& out) {
    out.clear();
    if (!std::fgets(buf, sizeof buf, f)) return 0;
    if (!std::strchr(buf, '\n') && !std::feof(f)) {
      int c;
      while ((c = std::fgetc(f)) != EOF && c != '\n') {
      }
    }
    std::string cur;
    for (const char* p = buf;; p++) {
      if (*p == ';' || *p == '\t' || *p == '\n' || *p == '\r' || *p == 0) {
        if (!cur.empty()) out.push_back(cur);
        cur.clear();
        if (*p == 0) break;
      } else {
        cur += *p;
      }
    }
    return 1;
  };
  std::vector<std::string> row;
  if (!fields(row) || row.empty()) return 0;
  const int areas = std::atoi(row[0].c_str());
  const char* base = pathGetBase(path.c_str());
  const std::string zoneName = base ? base : "";
  int done = 0;
  for (int a = 0; a < areas && a < kZoneMaxShapes; a++) {
    if (!fields(row) || row.size() < 3 || strcasecmp(row[0].c_str(), "A") != 0) break;
    const std::string area = row[1];
    const int points = std::atoi(row[2].c_str());
    done++;
    for (int k = 0; k < points && k < kZoneMaxVertices; k++) {
      if (!fields(row) || row.size() < 3 || strcasecmp(row[0].c_str(), "P") != 0) break;
      WCoord p(std::atof(row[1].c_str()), std::atof(row[2].c_str()), 0, WC_LLA);
      // The rows are read as WC_LLA, while the vertices made by the other text readers are WC_XYZ,
      // so each point is converted before it is added.
      p.convertTo(WC_XYZ);
      addPolygonPoint(zoneName.c_str(), area.c_str(), p, 0, 0);
    }
  }
  return done;
}
