// Map-area bodies of versions 245 to 288 carry a navigation section that the installed reader
// takes into the database's navigation data.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/text_io.h"
#include "maps/terrain_rep.h"
#include "maps/tests/support/maps_test_env.h"

namespace {

struct Seen {
  Database* db = nullptr;
  int version = 0;
  std::string token;
  int calls = 0;
} seen;

// Reads one token line; refuses "BAD".
int recordingReader(Database* db, FILE* f, int version) {
  seen.db = db;
  seen.version = version;
  seen.calls++;
  const char* s = fileReadString(f);
  seen.token = s ? s : "";
  return s && seen.token != "BAD";
}

int readBody(TerrainRep& t, const std::string& text, int version) {
  FILE* f = tmpfile();
  fwrite(text.data(), 1, text.size(), f);
  rewind(f);
  int ok = t.readBody(f, version);
  fclose(f);
  return ok;
}

}  // namespace

TEST(MapNavigationSection, OldBodiesHandTheSectionToTheInstalledReader) {
  // A body of 288 reads as one of 300 up to the navigation section, which follows the chart.
  const std::string body = wholeFile(fixturePath("body_v300.txt"));
  Database* db = reinterpret_cast<Database*>(&seen);  // only passed through
  struct Case {
    const char* what;
    bool install;
    std::string section;
    int version;
    int result;
    int calls;
  } cases[] = {
      {"no reader: refused", false, "NAV\n", 288, 0, 0},
      {"read with the body version", true, "NAV\n", 288, 1, 1},
      {"a section the reader refuses", true, "BAD\n", 288, 0, 1},
      {"after 288 there is none", true, "", 300, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    seen = Seen();
    setMapNavigationReader(c.install ? recordingReader : nullptr);
    TerrainRep t;
    t.database = db;
    t.range = 1234;
    int ok = readBody(t, body + c.section, c.version);
    EXPECT_EQ(ok, c.result);
    EXPECT_EQ(seen.calls, c.calls);
    if (c.calls) {
      EXPECT_EQ(seen.db, db);
      EXPECT_EQ(seen.version, c.version);
      EXPECT_EQ(seen.token, c.section.substr(0, 3));
    }
    if (ok == 0) {
      EXPECT_FLOAT_EQ(t.range, 1234);  // a refused body leaves the area as it was
    }
  }
  setMapNavigationReader(nullptr);
}
