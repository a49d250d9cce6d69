// The navigation record of the main file while the navigation subsystem is not built: the
// reference-data part (name and path of the bound ".rnav" file, display settings, the
// user records of origin 1), the flight plans, the orbits and the satellite catalogue. The
// settings are kept as read; a record that holds user navigation records, flight plans or
// orbits is refused. The reference file itself is not opened.
#include <cstdio>
#include <string>
#include <vector>

#include "core/text_io.h"
#include "database/db_parts.h"
#include "database/record_io.h"
#include "database/standin_records.h"
#include "dbobj/small_types.h"
#include "dbobj/services.h"

namespace {

// One list's display settings, in the eight-line form.
struct NavSymbol {
  int code = 0, kind = 0, word1 = 0, word2 = 0;
  float size = 1.0f;
  std::string format, name, path;  // picture type, name, picture path
  int pictureFlag = 0;
  int16_t short5 = 10;
  float minScale = 1.0f, floats5[3] = {0.2f, 20.0f, 1.0f};
  int int5 = 0;
  int16_t short5b = 0;
  int16_t modeShort = 0, displayMode = 0, short6 = 0;
  int colour = 0x222222;
  int16_t short7a = 4, short7b = 0;
  float floats7[2] = {1.0f, 0.08f};
  int16_t short8 = 0;
  float float8 = 1.0f;

  // A picture path with an extension is kept with its extension in capitals as the picture
  // type; a name is kept unless empty or a number.
  void setPicture(const std::string& picture) {
    SymbolDef d;
    d.setPath(picture.c_str());
    path = d.path ? d.path : "";
    format = d.format ? d.format : "";
  }
  void setName(const std::string& text) {
    SymbolDef d;
    d.setName(text.c_str());
    name = d.name ? d.name : "";
  }

  void write(FILE* f) const {
    fprintf(f, "%d\t%d\t%d\t%d\t%d\t%d\t%f\n", code, kind, -911, 0, word1, word2, (double)size);
    fileWriteString(f, format.c_str());
    fileWriteString(f, name.c_str());
    fileWriteString(f, path.c_str());
    fprintf(f, "%d\t%d\t%f\t%f\t%f\t%f\t%d\t%d\n", pictureFlag, short5, (double)minScale,
            (double)floats5[0], (double)floats5[1], (double)floats5[2], int5, short5b);
    fprintf(f, "%d\t%d\t%d\n", modeShort, displayMode, short6);
    fprintf(f, "%d\t%d\t%d\t%f\t%f\n", colour, short7a, short7b, (double)floats7[0],
            (double)floats7[1]);
    fprintf(f, "%d\t%f\n", short8, (double)float8);
  }

  // v: the version of the display settings.
  int read(RecordIn& in, int v) {
    int marker = 0, texture = 0;
    std::string type, text, picture;
    if (!in.num(&code, "symbol code") || !in.num(&kind, "symbol kind") ||
        !in.num(&marker, "symbol marker") || !in.num(&texture, "texture id") ||
        !in.num(&word1, "symbol word") || !in.num(&word2, "symbol word") ||
        !in.real(&size, "symbol size") || !in.token(&type, "picture type") ||
        !in.token(&text, "symbol name") || !in.token(&picture, "picture path"))
      return 0;
    setName(text);
    setPicture(picture);
    if (!in.num(&pictureFlag, "picture flag") || !in.num(&short5, "symbol line 5") ||
        !in.real(&minScale, "minimum scale") || !in.real(&floats5[0], "symbol line 5") ||
        !in.real(&floats5[1], "symbol line 5") || !in.real(&floats5[2], "symbol line 5") ||
        !in.num(&int5, "symbol line 5") || !in.num(&short5b, "symbol line 5"))
      return 0;
    if (v >= 105) {
      if (!in.num(&modeShort, "mode") || !in.num(&displayMode, "display mode")) return 0;
      short6 = 0;
      if (v >= 130 && !in.num(&short6, "symbol line 6")) return 0;
      if (v < 109) {
        modeShort = modeShort ? 3 : 1;
        displayMode = displayMode ? 3 : 1;
      }
    }
    if (((v >= 111 && v <= 119) || v > 120) &&
        (!in.num(&colour, "colour") || !in.num(&short7a, "symbol line 7") ||
         !in.num(&short7b, "symbol line 7") || !in.real(&floats7[0], "symbol line 7") ||
         !in.real(&floats7[1], "symbol line 7")))
      return 0;
    if (v > 124 && (!in.num(&short8, "symbol line 8") || !in.real(&float8, "symbol line 8")))
      return 0;
    return 1;
  }
};

// Symbol lists: navaids, waypoints, holdings, airports, routes, SIDs, STARs, approaches,
// finals, runways, regions, restricted areas.
enum { Navaids, Waypoints, Holdings, Airports, Routes, Sids, Stars, Approaches, Finals, Runways,
       Regions, Restricted, SymbolCount };
constexpr int kToggleCount = 34;
constexpr int kToggleLines[6] = {4, 7, 6, 8, 5, 4};

class NavigationPart : public DbPart {
 public:
  NavigationPart() {
    for (int i : {1, 2, 3, 5, 10, 11, 15, 16, 18, 19}) toggles[i - 1] = 1;
    symbols[Navaids].setPicture("ndb.tga");
    symbols[Waypoints].setPicture("wpt.tga");
    for (NavSymbol& s : symbols) s.pictureFlag = s.path.empty() ? 0 : 1;
    clear();
  }

  // Emptied with the database: no reference file name, no records and their containers, the
  // texts of the display settings and the file-name list released; the other settings stay.
  void clear() override {
    name.clear();
    for (NavSymbol& s : symbols) {
      s.format.clear();
      s.name.clear();
      s.path.clear();
    }
    for (int& p : sections) p = 0;
    fileNames.clear();
  }

  int write(FILE* f, const char*) override {
    fileWriteString(f, name.c_str());
    fileWriteString(f, path.c_str());
    writeSettings(f);
    fprintf(f, "%d\n", hidden);
    fprintf(f, "%d\t%d\t%d\t%d\n", symbolSize, autoSize, general[1], createCount);
    fprintf(f, "%f\t%f\t%d\t%d\n", (double)scaleA, (double)scaleB, sizeA, sizeB);
    fprintf(f, "%d\n", 130);
    // The user records (origin 1): none in any list.
    static const int counts[4] = {3, 2, 5, 2};
    for (int i = 0; i < 4; i++) {
      fprintf(f, "%d\n", sections[i] ? 1 : 0);
      if (sections[i])
        for (int n = 0; n < counts[i]; n++) fprintf(f, "%d\n", 0);
    }
    fprintf(f, "%d\t%d\t%d\n", general[0], general[1], general[2]);
    fprintf(f, "%d\n", (int)fileNames.size());
    for (const std::string& s : fileNames) fileWriteString(f, s.c_str());
    // Flight plans, orbits: none; the satellite catalogue.
    fprintf(f, "%d\n%d\n", 0, planListLocked);
    fprintf(f, "%d\n%d\n", 0, orbitListLocked);
    fileWriteString(f, catalogueName.c_str());
    fileWriteString(f, cataloguePath.c_str());
    return !ferror(f);
  }

  int read(FILE* f, int dv, const char*) override {
    clear();
    RecordIn in(f, "navigation");
    std::string text;
    if (!in.token(&text, "reference name", 80) || !in.token(&path, "reference file", 256))
      return 0;
    // Without a reference file the part has no name.
    name = path.empty() ? std::string() : spacesToUnderscores(text);
    int v = readSettings(in, dv);
    if (!v) return 0;
    if (!in.num(&hidden, "hidden")) return 0;
    if (dv > 245) {
      if (!in.num(&symbolSize, "symbol size") || !in.num(&autoSize, "auto size") ||
          !in.num(&general[1], "general flag"))
        return 0;
      if (dv > 300 && !in.num(&createCount, "create count")) return 0;
    }
    if (dv > 560 && (!in.real(&scaleA, "scale") || !in.real(&scaleB, "scale") ||
                     !in.num(&sizeA, "size") || !in.num(&sizeB, "size")))
      return 0;
    if (dv >= 248) {
      if (dv > 327 && !in.num(&v, "data version")) return 0;
      if (!readUserRecords(in, v)) return 0;
    }
    // Flight plans.
    if (!in.none("flight plans") || (dv >= 73 && !in.num(&planListLocked, "plan list flag")))
      return 0;
    if (dv >= 383) {
      if (!in.none("orbits") || !in.num(&orbitListLocked, "orbit list flag") ||
          !in.token(&text, "satellite catalogue name", 80) ||
          !in.token(&cataloguePath, "satellite catalogue file"))
        return 0;
      catalogueName = spacesToUnderscores(text);
    }
    return 1;
  }

 private:
  static std::string spacesToUnderscores(std::string s) {
    for (char& c : s)
      if (c == ' ') c = '_';
    return s;
  }

  void writeSettings(FILE* f) {
    fprintf(f, "%d\n", 130);
    int t = 0;
    for (int n : kToggleLines) {
      for (int i = 0; i < n; i++) fprintf(f, i ? "\t%d" : "%d", toggles[t++]);
      fprintf(f, "\n");
    }
    for (int s : {Navaids, Waypoints, Holdings, Airports, Routes, Sids, Stars, Runways,
                  Approaches, Finals, Regions, Restricted})
      symbols[s].write(f);
  }

  // The display settings of a database of version dv; their own version, or 0.
  int readSettings(RecordIn& in, int dv) {
    int v = 0;
    if (!in.num(&v, "display settings version")) return 0;
    if (v == 110 && dv == 507) v = 120;
    if (v < 120 || v > 999999) {
      kernelReport("database file: navigation display settings of version %d (toggles kept "
                   "in binary form) cannot be read by this build\n", v);
      return 0;
    }
    int t = 0;
    for (int line = 0; line < 6; line++) {
      int n = line == 2 && dv < 510 ? 4 : kToggleLines[line];
      for (int i = 0; i < n; i++)
        if (!in.num(&toggles[t + i], "display toggles")) return 0;
      t += kToggleLines[line];
    }
    static const int always[] = {Navaids, Waypoints, Holdings, Airports, Routes};
    for (int s : always)
      if (!symbols[s].read(in, v)) return 0;
    if (v > 101) {
      if (!symbols[Sids].read(in, v)) return 0;
      if (v >= 108) {
        if (!symbols[Stars].read(in, v)) return 0;
      } else {
        symbols[Stars] = symbols[Sids];
      }
      if (!symbols[Runways].read(in, v)) return 0;
    }
    if (v > 102 && !symbols[Approaches].read(in, v)) return 0;
    if (v > 125 && !symbols[Finals].read(in, v)) return 0;
    if (v >= 106 && (!symbols[Regions].read(in, v) || !symbols[Restricted].read(in, v)))
      return 0;
    return v;
  }

  // The records of origin 1, read with the data version v: every list must be empty.
  int readUserRecords(RecordIn& in, int v) {
    if (!in.num(&sections[0], "navaid section") ||
        (sections[0] && (!in.none("navaids") || !in.none("waypoints") || !in.none("holdings"))))
      return 0;
    if (!in.num(&sections[1], "airport section") ||
        (sections[1] && (!in.none("airports") || (v > 100 && !in.none("runways")))))
      return 0;
    if (!in.num(&sections[2], "route section")) return 0;
    if (sections[2] && (!in.none("routes") || (v > 100 && !in.none("SIDs")) ||
                        (v >= 108 && !in.none("STARs")) ||
                        (v > 102 && !in.none("approaches")) || (v > 125 && !in.none("finals"))))
      return 0;
    if (!in.num(&sections[3], "area section") ||
        (sections[3] && v > 104 && (!in.none("regions") || !in.none("restricted areas"))))
      return 0;
    if (!in.num(&general[0], "general flags")) return 0;
    if (v > 123 && (!in.num(&general[1], "general flags") || !in.num(&general[2], "general flags")))
      return 0;
    if (v > 122) {
      int n = 0;
      if (!in.num(&n, "file names")) return 0;
      for (int i = 0; i < n; i++) {
        std::string s;
        if (!in.token(&s, "file name")) return 0;
        fileNames.push_back(s);
      }
    }
    return 1;
  }

  std::string name, path;
  int16_t toggles[kToggleCount] = {};
  NavSymbol symbols[SymbolCount];
  int16_t hidden = 0, symbolSize = 20, autoSize = 1, sizeA = 20, sizeB = 1;
  int16_t general[3] = {1, 1, 1};
  int createCount = 0;
  float scaleA = 1.0f, scaleB = 20.0f;
  int sections[4] = {0, 0, 0, 0};  // geo, ground, air, areas: the presence of each container
  std::vector<std::string> fileNames;
  int planListLocked = 0, orbitListLocked = 0;
  std::string catalogueName, cataloguePath;
};

}  // namespace

DbPart* makeNavigationStandIn() { return new NavigationPart; }
