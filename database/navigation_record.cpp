// The navigation record of the main file while no navigation container is installed: the
// reference-data part (name and path of the bound ".rnav" file, display settings, the
// user records of origin 1), the flight plans, the orbits and the satellite catalogue. The
// settings are kept as read; a record that holds user navigation records, flight plans or
// orbits is refused. The reference file itself is not opened.
#include <cstdio>
#include <string>
#include <vector>

#include "core/text_io.h"
#include "database/db_parts.h"
#include "database/nav_settings.h"
#include "database/record_io.h"
#include "database/standin_records.h"
#include "dbobj/services.h"

namespace {

class NavigationPart : public NavTailPart {
 public:
  NavigationPart() { clear(); }

  // Emptied with the database: no reference file name, no records and their containers, the
  // texts of the display settings and the file-name list released; the other settings stay.
  void clear() override {
    name.clear();
    settings.releaseTexts();
    for (int& p : sections) p = 0;
    fileNames.clear();
    NavTailPart::clear();
  }

  int write(FILE* f, const char*) override {
    fileWriteString(f, name.c_str());
    fileWriteString(f, path.c_str());
    settings.write(f);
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
    tail.write(f);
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
    int v = settings.read(in, dv);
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
    return tail.read(in, dv);
  }

 private:
  static std::string spacesToUnderscores(std::string s) {
    for (char& c : s)
      if (c == ' ') c = '_';
    return s;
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
  NavDisplaySettings settings;
  int16_t hidden = 0, symbolSize = 20, autoSize = 1, sizeA = 20, sizeB = 1;
  int16_t general[3] = {1, 1, 1};
  int createCount = 0;
  float scaleA = 1.0f, scaleB = 20.0f;
  int sections[4] = {0, 0, 0, 0};  // geo, ground, air, areas: the presence of each container
  std::vector<std::string> fileNames;
};

}  // namespace

DbPart* makeNavigationStandIn() { return new NavigationPart; }
