// Search and motion patterns: the gates and path points of each kind, records of each
// version, pattern files, the feature events and the KML of an area.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/kernel_flavour.h"
#include "core/paths.h"
#include "database/database.h"
#include "database/scenario.h"
#include "link/ring_records.h"
#include "link/rt_events.h"
#include "mapfeatures/search_ptn.h"
#include "platform/fs.h"
#include "database/tests/support/db_test_env.h"
#include "mapfeatures/tests/support/feature_files.h"
#include "database/tests/support/test_map_area.h"

namespace {

// An expected position on the plan. The height has no field because expectAt requires it to be 0.
struct XY {
  double x, y;
};

// The tolerance of 1e-3 absorbs the rounding of float sizes and headings. The height is compared
// exactly, even for patterns made at altitude 500 or 80, so gates and path points must not take on
// the altitude of the area's centre.
void expectAt(const WCoord& p, XY want, const char* what) {
  EXPECT_NEAR(p.x, want.x, 1e-3) << what;
  EXPECT_NEAR(p.y, want.y, 1e-3) << what;
  EXPECT_EQ(p.z, 0.0) << what;
}

// While it lives, no map-area seam is installed: databases and scenarios get no map area.
struct NoMapAreaScope {
  // The default member initialiser of previous runs before this body, so the seam in force is
  // saved before it is cleared. Scopes can therefore nest: each one puts back what it found.
  NoMapAreaScope() { setMapAreaSeam(nullptr); }
  ~NoMapAreaScope() { setMapAreaSeam(previous); }
  MapAreaSeam* previous = mapAreaSeam();
};

// Gives each test a scenario without map area, a ring in memory and the manager m bound to both.
class SearchPatterns : public ::testing::Test {
 protected:
  void SetUp() override {
    // This setting outlives the fixture object, so TearDown puts it back to 0 for the tests that
    // follow.
    kernelSetEngine(1);
    m.bind(nullptr, &scn, &ring.ring);
  }
  void TearDown() override { kernelSetEngine(0); }
  // A pattern with an area at (0, 0, altitude).
  SearchPtn* make(const char* name, double altitude = 0) {
    // The pattern is handed to the manager, and the tests drop it through removePattern or leave
    // it there; they never delete it themselves.
    SearchPtn* p = new SearchPtn(&m, name);
    p->createArea(0, 0, altitude);
    m.add(p);
    return p;
  }

  // Sizes here are those of areas on a scenario without map area (150 wide when new).
  NoMapAreaScope noMaps;
  // The order of these members matters. The scope above comes first, so the seam is already
  // cleared when scn is constructed; scn takes the address of db, and m is bound to scn and ring.
  // Destruction runs in reverse, so m goes before the objects it was bound to.
  Database db;
  ScnRep scn{&db};
  MemoryRing ring;
  SearchPtnMgr m{nullptr, nullptr};
};

// Without custom legs the count is the whole number of spacings in the width plus one: 150 / 30
// gives 6 legs, 60 / 30 gives 3, 20 / 30 gives 1. Each leg after the first adds two path points,
// so 6 legs have 10. In these rows an even count leaves on the entry edge and an odd count on the
// opposite one.
TEST_F(SearchPatterns, SweepGatesAndLegsFollowTheSteps) {
  struct Case {
    const char* what;
    int kind;
    // With custom legs the width less an inset of 10 on both sides is shared out: 100 wide with 5
    // legs gives (100 - 20) / 4 = 20 between legs. Half-circle turns (kind 0) pull the path points
    // in by half the spacing, so a length of 100 puts them at 50 - 15 = 35 instead of 50.
    float width, length, spacing;
    int customLegs, legs, entrySide;
    float heading;
    int wantLegs, wantExitSide;
    XY entry, exit;
    std::vector<XY> path;
  };
  // A heading turns clockwise: at a quarter turn (x, y) becomes (y, -x), so the entry gate at
  // (-30, -50) moves to (-50, 30).
  const float east = (float)(M_PI / 2);
  const Case cases[] = {
      {"square turns, 6 legs, exit on the entry edge", 1, 150, 100, 30, 0, 0, 0, 0, 6, 0,
       {-75, -50}, {75, -50},
       {{-75, 50}, {-45, 50}, {-45, -50}, {-15, -50}, {-15, 50}, {15, 50}, {15, -50},
        {45, -50}, {45, 50}, {75, 50}}},
      {"half-circle turns shorten the legs", 0, 150, 100, 30, 0, 0, 0, 0, 6, 0, {-75, -50},
       {75, -50},
       {{-75, 35}, {-45, 35}, {-45, -35}, {-15, -35}, {-15, 35}, {15, 35}, {15, -35},
        {45, -35}, {45, 35}, {75, 35}}},
      {"custom legs 20 apart, gates inset by 10", 1, 100, 80, 30, 1, 5, 0, 0, 5, 1, {-40, -40},
       {40, 40},
       {{-40, 40}, {-20, 40}, {-20, -40}, {0, -40}, {0, 40}, {20, 40}, {20, -40}, {40, -40}}},
      {"entry on the far edge sweeps right", 1, 60, 100, 30, 0, 0, 1, 0, 3, 0, {-30, 50},
       {30, -50}, {{-30, -50}, {0, -50}, {0, 50}, {30, 50}}},
      {"heading east", 1, 60, 100, 30, 0, 0, 0, east, 3, 1, {-50, 30}, {50, -30},
       {{50, 30}, {50, 0}, {-50, 0}, {-50, -30}}},
      {"one leg has no path point", 0, 20, 100, 30, 0, 0, 0, 0, 1, 1, {-10, -50}, {-10, 50}, {}},
      {"spacing 0 is one leg", 1, 100, 100, 0, 0, 0, 0, 0, 1, 1, {-50, -50}, {-50, 50}, {}},
      {"custom legs below 2 count as 2", 1, 100, 100, 30, 1, 1, 0, 0, 2, 1, {-40, -50},
       {40, 50}, {{-40, 50}, {40, 50}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SearchPtn* p = make("Sweep", 500);
    SearchArea* a = p->area;
    a->kind = c.kind;
    a->width = c.width;
    a->length = c.length;
    a->spacing = c.spacing;
    a->customLegs = c.customLegs;
    // Without custom legs the count is left alone, since update() has to work it out from width
    // and spacing.
    if (c.customLegs) a->legs = (int16_t)c.legs;
    a->entryGate->side = c.entrySide;
    a->heading = c.heading;
    // The fields above were written directly, so the test itself asks for the new layout before
    // calling update().
    a->rebuild = 1;
    a->update();
    EXPECT_EQ(a->legs, c.wantLegs);
    EXPECT_EQ(a->exitGate->side, c.wantExitSide);
    expectAt(a->entryGate->position, c.entry, "entry gate");
    expectAt(a->exitGate->position, c.exit, "exit gate");
    // This has to stop the test on a mismatch, because the loop below indexes the path by the
    // expected size.
    ASSERT_EQ(a->pathCount(), (int)c.path.size());
    for (size_t i = 0; i < c.path.size(); i++)
      expectAt(a->pathPoint((int)i), c.path[i], ("path point " + std::to_string(i)).c_str());
    EXPECT_EQ(a->centre.z, 500.0);   // restored after the update
    EXPECT_EQ(a->rebuilt, 1);
    // The next case makes another pattern of the same name, so this one goes first. Neither p nor
    // a may be used after this.
    m.removePattern("Sweep");
  }
}

// The length is three quarters of the width (112.5) and the spacing a fifth of it (30), which
// gives 150 / 30 + 1 = 6 legs and 2 * 5 = 10 path points. No rebuild is requested here: a new area
// is laid out by its first update().
TEST_F(SearchPatterns, NewAreaOfWidth150HasSpacing30AndSixLegs) {
  SearchPtn* p = make("Fresh");
  p->area->update();
  EXPECT_FLOAT_EQ(p->area->width, 150.0f);
  EXPECT_FLOAT_EQ(p->area->length, 112.5f);
  EXPECT_FLOAT_EQ(p->area->spacing, 30.0f);
  EXPECT_EQ(p->area->legs, 6);
  EXPECT_EQ(p->area->exitGate->side, p->area->entryGate->side);
  EXPECT_EQ(p->area->pathCount(), 10);
  // Without a scenario nothing is placed.
  SearchPtnMgr loose(nullptr, nullptr);
  SearchPtn* q = new SearchPtn(&loose, "Loose");
  q->createArea(10, 10, 0);
  loose.add(q);
  q->area->update();
  // The area's centre is at x = 10, so the entry gate of a placed area 150 wide would be at 10 -
  // 75 = -65. The 0 shows that the gate was not touched.
  EXPECT_EQ(q->area->entryGate->position.x, 0.0);
}

// A new area is a tenth of the map area's width wide (the test map area spans its 800 pixels
// at 2 pixels a metre: 400 m), 150 without a map area or one without extent.
TEST(SearchPatternDefaults, NewAreasTakeATenthOfTheMapAreaWidth) {
  TestMapAreaScope map;
  Database db;
  struct Case {
    const char* what;
    bool withMap;
    int mapPixels;
    float width;
  };
  for (const Case& c : {Case{"map area 400 m wide", true, 800, 40.0f},
                        Case{"map area 100 m wide", true, 200, 10.0f},
                        Case{"map area without extent", true, 0, 150.0f},
                        Case{"no map area", false, 0, 150.0f}}) {
    SCOPED_TRACE(c.what);
    ScnRep* scn = nullptr;
    if (c.withMap) {
      scn = new ScnRep(&db);
      ASSERT_NE(scn->mapArea, nullptr);
      // The extent has to be set before createArea below, which is where the new area gets its
      // size. 200 pixels at 2 a metre are 100 m, so the area becomes 10 wide.
      TestMapAreaSeam::of(scn->mapArea)->width = c.mapPixels;
    } else {
      // The scope needs to cover only the construction of the scenario, which is when the map area
      // is made. The seam is back at the closing brace, while this scenario stays without one.
      NoMapAreaScope noMaps;
      scn = new ScnRep(&db);
      ASSERT_EQ(scn->mapArea, nullptr);
    }
    SearchPtnMgr m(nullptr, nullptr);
    m.bind(&db, scn, nullptr);
    SearchPtn* p = new SearchPtn(&m, "New");
    p->createArea(0, 0, 0);
    m.add(p);
    EXPECT_FLOAT_EQ(p->area->width, c.width);
    EXPECT_FLOAT_EQ(p->area->length, 0.75f * c.width);
    EXPECT_FLOAT_EQ(p->area->spacing, c.width / 5);
    // The manager is bound to scn and lives until the end of the round, so its patterns go before
    // the scenario is deleted.
    m.clear();
    delete scn;
  }
}

// The expected numbers fit turn points at width / 2 - 40 from the middle and 10 inside the ends: a
// width of 100 gives 10, while a width of 50 gives -15, which is why the points swap sides. The
// figure eight visits the same six places as the oval, but crosses over between the third and
// fourth point. Kinds 4 to 6 get no path points.
TEST_F(SearchPatterns, OvalAndFigureEightPointsFollowTheTable) {
  struct Case {
    const char* what;
    int kind;
    float width, length;
    std::vector<XY> path;
  };
  const Case cases[] = {
      {"oval", 2, 100, 100, {{-10, -40}, {-50, 0}, {-10, 40}, {10, 40}, {50, 0}, {10, -40}}},
      {"figure eight", 3, 100, 100, {{-10, -40}, {-50, 0}, {-10, 40}, {10, -40}, {50, 0}, {10, 40}}},
      {"narrow oval: turn points change sides", 2, 50, 100,
       {{15, -40}, {-25, 0}, {15, 40}, {-15, 40}, {25, 0}, {-15, -40}}},
      {"narrow figure eight", 3, 50, 100,
       {{15, -40}, {-25, 0}, {15, 40}, {-15, -40}, {25, 0}, {-15, 40}}},
      {"kind 4", 4, 100, 100, {}},
      {"kind 5", 5, 100, 100, {}},
      {"kind 6", 6, 100, 100, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SearchPtn* p = make("Loop", 80);
    p->area->kind = c.kind;
    p->area->width = c.width;
    p->area->length = c.length;
    p->area->rebuild = 1;
    p->area->update();
    ASSERT_EQ(p->area->pathCount(), (int)c.path.size());
    for (size_t i = 0; i < c.path.size(); i++)
      expectAt(p->area->pathPoint((int)i), c.path[i], ("point " + std::to_string(i)).c_str());
    m.removePattern("Loop");
  }
}

// An area record of kind version K, written by hand: centre (10, 20, 5), kind 1, repeat 0,
// return mode 2, heading 0.5, 200 x 100, fourth size value 42, 7 legs; from 262 spacing 25 with
// custom legs, filled, opacity 60, area shown; 264-265 two dropped values, 266+ fill colour 255.
std::string areaRecord(int K) {
  // Centre and gates share one form of position: the coordinates, a line of three whole numbers
  // and a closing value.
  const std::string pos = "10.0\t20.0\t5.0\n0\t24\t78\n0.0\n";
  const std::string gatePos = "0.0\t0.0\t0.0\n0\t24\t78\n0.0\n";
  // The closing block of a gate or area from 269 on: the 48 joins the 7 on a line of its own, and
  // from 270 a "null" line ends the block.
  auto common = [K](const char* name, int kind, int colour) {
    return std::string(name) + "\n7\t48\n" + std::to_string(kind) + "\t0\t" +
           std::to_string(colour) + (K < 269 ? "" : "") + "\n1\n0\n" + (K >= 270 ? "null\n" : "");
  };
  // Below 269 the block is shorter: no 48, and kind and colour follow the 7 on the same line.
  auto oldCommon = [K, &common](const char* name, int kind, int colour) {
    if (K >= 269) return common(name, kind, colour);
    return std::string(name) + "\n7\t" + std::to_string(kind) + "\t0\t" + std::to_string(colour) +
           "\n1\n0\n";
  };
  std::string r = pos + "1\t0\t2\n0.5\t200.0\t100.0\t42.0\n";
  // From 261 a further value stands between the leg count and the last number. The 33 has to
  // arrive in the area's field further.
  r += K < 261 ? "7\t0.0\n" : "7\t33\t0.0\n";
  if (K > 261) r += "25.0\t1\n1\t60\t0\n";
  // Only 264 and 265 carry these two values. A reader that did not skip them would take them for
  // the start of the entry gate.
  if (K > 263 && K < 266) r += "0\t0\n";
  if (K >= 266) r += "255\n";
  // The entry gate (side 0) comes before the exit gate (side 1), and both come before the area's
  // own closing block.
  for (int side = 0; side < 2; side++)
    r += gatePos + std::to_string(side) + "\t10.0\n" + emptyEvent() +
         oldCommon("Sector", FT_AreaGate, 0);
  // The area's colour differs from the 255 written above as fill colour, so a test can tell which
  // of the two a reader used.
  r += oldCommon("Sector", FT_SearchArea, 0x123456);
  return r;
}

TEST_F(SearchPatterns, AreaRecordsOfEachVersionAndTheCurrentFormRoundTrips) {
  struct Case {
    int K;
    float spacing;
    int customLegs, filled, opacity, hideArea;
    double z;
    int further;
  };
  const Case cases[] = {
      {261, 30.0f, 0, 0, 70, 1, 5, 33},   // defaults kept (spacing of a new area)
      {264, 25.0f, 1, 1, 60, 0, 42, 33},  // the fourth size value is the altitude
      {265, 25.0f, 1, 1, 60, 0, 42, 33},
      {266, 25.0f, 1, 1, 60, 0, 5, 33},
      {279, 25.0f, 1, 1, 60, 0, 5, 33},
  };
  // For 261 the expected spacing is 30, a fifth of the default width of 150. It is not worked out
  // again from the 200 read from the record, which would give 40.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.K);
    // The pattern adds its option (2) and its own closing block after the area. The long form here
    // always has the "null" line, which areaRecord writes only from 270, so a case for 269 would
    // need a form of its own.
    const std::string record = areaRecord(c.K) + "2\n" +
                               (c.K >= 269 ? "Sector\n7\t48\n14\t0\t255\n1\n0\nnull\n"
                                           : "Sector\n7\t14\t0\t255\n1\n0\n");
    // The record is written twice, so that the second read succeeds only if the first one stopped
    // exactly at the end of its record.
    FILE* f = textFile(record + record);
    SearchPtn a(&m), b(&m);
    ASSERT_EQ(a.readBody(f, c.K, 610), 1);
    ASSERT_EQ(b.readBody(f, c.K, 610), 1);   // the next record follows
    std::fclose(f);
    ASSERT_NE(b.area, nullptr);
    EXPECT_STREQ(b.name, "Sector");
    EXPECT_EQ(b.area->kind, 1);
    EXPECT_EQ(b.area->returnMode, 2);
    EXPECT_FLOAT_EQ(b.area->width, 200.0f);
    EXPECT_FLOAT_EQ(b.area->spacing, c.spacing);
    EXPECT_EQ(b.area->customLegs, c.customLegs);
    EXPECT_EQ(b.area->filled, c.filled);
    EXPECT_EQ(b.area->opacity, c.opacity);
    EXPECT_EQ(b.area->hideArea, c.hideArea);
    EXPECT_DOUBLE_EQ(b.area->centre.z, c.z);
    EXPECT_EQ(b.area->further, c.further);
    EXPECT_EQ(b.area->fillColour, 0x123456);   // below 280 the area's colour
    EXPECT_EQ(b.area->exitGate->side, 1);
    EXPECT_EQ(b.option, 2);
    // Comparing the two written texts covers each field that is saved, including those not checked
    // above.
    const std::string again = written(&b);
    SearchPtn d(&m);
    FILE* g = textFile(again);
    ASSERT_EQ(d.readBody(g, kFeatureFormatVersion, kFeatureDbVersion), 1);
    std::fclose(g);
    EXPECT_EQ(written(&d), again);
  }
  // A record cut short is refused and the pattern keeps what it held.
  SearchPtn cut(&m, "Kept");
  cut.createArea(1, 2, 3);
  // Half of the text ends inside the area, before the pattern's option and closing block would be
  // due.
  const std::string whole = areaRecord(279);
  FILE* f = textFile(whole.substr(0, whole.size() / 2));
  EXPECT_EQ(cut.readBody(f, 279, 610), 0);
  std::fclose(f);
  ASSERT_NE(cut.area, nullptr);
  // The record's centre is at x = 10, so a 1 here means that the failed read did not reach the old
  // area.
  EXPECT_EQ(cut.area->centre.x, 1.0);
}

TEST_F(SearchPatterns, PatternFilesSaveLoadSaveAndImportReplaces) {
  ScratchDir dir;
  SearchPtn* p = make("Alpha");
  p->area->kind = 2;
  p->area->heading = 0.25f;
  // Away from 0 and from the 50 used below, so the import at a given place shows a real move.
  p->area->centre.x = 300;
  make("Beta")->area->repeat = 1;
  m.relinkItems();
  const std::string spx = dir.path() + "/all.spx";
  const std::string spn = dir.path() + "/alpha.spn";
  // The answer is the number of patterns written, 0 when the extension is refused.
  EXPECT_EQ(m.exportFile(spx.c_str(), nullptr), 2);
  EXPECT_EQ(p->exportFile(spn.c_str(), nullptr), 1);
  EXPECT_EQ(m.exportFile((dir.path() + "/all.txt").c_str(), nullptr), 0);
  EXPECT_FALSE(fileExists((dir.path() + "/all.txt").c_str()));

  SearchPtnMgr other(nullptr, nullptr);
  other.bind(nullptr, &scn, nullptr);
  EXPECT_EQ(other.importFile(spx.c_str(), nullptr, nullptr), 1);
  EXPECT_EQ(other.count(), 2);
  const std::string spx2 = dir.path() + "/again.spx";
  EXPECT_EQ(other.exportFile(spx2.c_str(), nullptr), 2);
  // Equal bytes show that reading and writing again loses nothing and keeps the order of the
  // patterns.
  EXPECT_EQ(slurp(spx2), slurp(spx));

  // A ".spn" of the same name replaces the pattern, placed where asked.
  other.findPattern("Alpha")->area->kind = 0;
  const WCoord at(50, 60, 0, WC_XYZ);
  EXPECT_EQ(other.importFile(spn.c_str(), nullptr, &at), 1);
  EXPECT_EQ(other.count(), 2);
  // Looked up again because the import replaced the pattern; a pointer taken before it must not be
  // used. The kind was set to 0 above, so the 2 can only come from the file.
  SearchPtn* alpha = other.findPattern("Alpha");
  EXPECT_EQ(alpha->area->kind, 2);
  EXPECT_EQ(alpha->area->centre.x, 50.0);
  EXPECT_EQ(alpha->area->pathCount(), 6);

  // A ".spn" of another kind is not read (the import still answers 1).
  ASSERT_TRUE(put(dir.path() + "/point.spn", "13\t301\t610\nwhatever\n"));
  // The first number of a ".spn" is the kind of feature, here 13 where a pattern has 14.
  EXPECT_EQ(other.importFile((dir.path() + "/point.spn").c_str(), nullptr, nullptr), 1);
  EXPECT_EQ(other.count(), 2);
  // Malformed or missing files and other extensions.
  ASSERT_TRUE(put(dir.path() + "/bad.spx", "301\n610\n99999999999\n"));
  // The third number is the count of patterns, and this one does not fit in 32 bits.
  EXPECT_EQ(other.importFile((dir.path() + "/bad.spx").c_str(), nullptr, nullptr), 0);
  ASSERT_TRUE(put(dir.path() + "/cut.spn", "14\t301\t610\n1.0\t2.0\n"));
  // The kind is right, but the file ends within the first position. Unlike a file of another kind,
  // this counts as a failure.
  EXPECT_EQ(other.importFile((dir.path() + "/cut.spn").c_str(), nullptr, nullptr), 0);
  EXPECT_EQ(other.importFile((dir.path() + "/none.spn").c_str(), nullptr, nullptr), 0);
  EXPECT_EQ(other.importFile((dir.path() + "/all.pth").c_str(), nullptr, nullptr), 0);
  EXPECT_EQ(other.count(), 2);

  // Re-saving a ".spn" leaves the manager and the pattern's place alone.
  ASSERT_TRUE(put(dir.path() + "/old.spn", "14\t279\t610\n" + areaRecord(279) + "2\n" +
                                   "Sector\n7\t48\n14\t0\t255\n1\n0\nnull\n"));
  const int before = other.count();
  // The file goes in as version 279 and has to come out as 301, with its patterns kept out of this
  // manager.
  EXPECT_EQ(other.resaveFile((dir.path() + "/old.spn").c_str()), 1);
  EXPECT_EQ(other.count(), before);
  SearchPtnMgr check(nullptr, nullptr);
  EXPECT_EQ(check.importFile((dir.path() + "/old.spn").c_str(), nullptr, nullptr), 1);
  ASSERT_NE(check.findPattern("Sector"), nullptr);
  EXPECT_EQ(check.findPattern("Sector")->area->centre.x, 10.0);
  // The twelve characters are the new header line and the first digit of the centre's x, 10.
  EXPECT_EQ(slurp(dir.path() + "/old.spn").substr(0, 12), "14\t301\t610\n1");
}

TEST_F(SearchPatterns, ScenarioFilesFallBackOnTheMotionPatternsName) {
  ScratchDir dir;
  scn.setName("Demo", 0);
  make("One");
  ASSERT_EQ(m.save("Demo", dir.path().c_str(), "db"), 1);
  const std::string saved = dir.path() + "/Search_Patterns_Demo.fea";
  const std::string fallback = dir.path() + "/Motion_Patterns_Demo.fea";
  // After the rename only the second file name exists, so the load below can succeed only through
  // the fallback.
  ASSERT_EQ(std::rename(saved.c_str(), fallback.c_str()), 0);
  SearchPtnMgr loaded(nullptr, nullptr);
  loaded.bind(nullptr, &scn, nullptr);
  EXPECT_EQ(loaded.load(&scn, dir.path().c_str(), "db"), 1);
  EXPECT_NE(loaded.findPattern("One"), nullptr);
  std::remove(fallback.c_str());
  // With neither file present the load answers 0.
  EXPECT_EQ(loaded.load(&scn, dir.path().c_str(), "db"), 0);
}

TEST_F(SearchPatterns, PrepareNewAndTheInterfaceOfGeneratedCode) {
  // The answer is a message for the user, or null when the name was accepted and the pattern made.
  EXPECT_STREQ(m.prepareNew("", 0), "Name the Motion-Pattern!");
  EXPECT_EQ(m.prepareNew("Grid", 4), nullptr);
  EXPECT_STREQ(m.prepareNew("Grid", 0), "Already exist with this name!");
  // setKind and setSize answer 0 for an unknown name, whereas setArea below makes the pattern it
  // does not find.
  EXPECT_EQ(m.setKind("Nobody", 1), 0);
  EXPECT_EQ(m.setSize("Nobody", 1, 1, 1), 0);
  const WCoord c(100, 200, 0, WC_XYZ);
  EXPECT_EQ(m.setArea("Box", 1, &c, 300, 200, 0.1f), 1);
  // A negative size means no change: the width stays 300 while the length becomes 400.
  EXPECT_EQ(m.setSize("Box", -1, 400, -1), 1);
  SearchArea* a = m.findPattern("Box")->area;
  EXPECT_FLOAT_EQ(a->width, 300);
  EXPECT_FLOAT_EQ(a->length, 400);
  EXPECT_FLOAT_EQ(a->heading, 0.1f);
  EXPECT_EQ(m.setFill("Box", 1, 0xff, 40), 1);
  EXPECT_EQ(a->opacity, 40);
  // A new pattern deselects the others, areas included.
  m.findPattern("Box")->select(1);
  ASSERT_EQ(a->selected, 1);
  EXPECT_EQ(m.prepareNew("Next", 0), nullptr);
  EXPECT_EQ(m.findPattern("Box")->selected, 0);
  EXPECT_EQ(a->selected, 0);
  EXPECT_EQ(m.findPattern("Next")->selected, 1);
  EXPECT_EQ(m.removePattern("Box"), 1);
  EXPECT_EQ(m.findPattern("Box"), nullptr);
}

TEST_F(SearchPatterns, EventsCarryTheKindAtOffset8AndTheReceiverFollows) {
  // Two managers play the two sides of a run. Only engine has the ring; design has none, so the
  // test takes each event from the ring and hands it over itself.
  SearchPtnMgr engine(nullptr, &ring.ring), design(nullptr, nullptr);
  engine.bind(nullptr, &scn, &ring.ring);
  design.bind(nullptr, &scn, nullptr);
  engine.start();
  const WCoord c(10, 20, 0, WC_XYZ);
  engine.setArea("Run", 3, &c, 120, 90, 0.5f);
  std::vector<EvtRecord> events = ring.drain();
  // Making the pattern and setting its area must give a single event, not one for each step.
  ASSERT_EQ(events.size(), 1u);
  FeaturePayload p = MemoryRing::payload(events[0]);
  EXPECT_STREQ(events[0].name, "_UpdateFea");
  EXPECT_EQ(p.kind, FT_SPattern);
  EXPECT_EQ(p.shape, 3);   // offset 8
  EXPECT_EQ(p.code, FU_Change);
  // The text starts with heading, width and length; the centre is not part of it, yet it reaches
  // the receiver, as the check of x = 10 below shows.
  EXPECT_STREQ(p.text, "0.500000\t120.000000\t90.000000\t1\t0\t0\t0\t1");
  EXPECT_EQ(engine.findPattern("Run")->area->rebuilt, 0);
  // The design side makes the pattern from the event, with the run mark.
  design.start();
  design.applyNamedUpdate("_UpdateFea", p);
  SearchPtn* mirrored = design.findPattern("Run");
  ASSERT_NE(mirrored, nullptr);
  EXPECT_EQ(mirrored->area->kind, 3);
  EXPECT_EQ(mirrored->area->centre.x, 10.0);
  EXPECT_FLOAT_EQ(mirrored->area->width, 120.0f);
  EXPECT_EQ(mirrored->runMark(), 1);

  engine.setDisplay("Run", 3, 5, 0x00ff00);
  engine.setFill("Run", 1, 0x0000ff, 30);
  events = ring.drain();
  ASSERT_EQ(events.size(), 2u);
  // The second event is enough, because a display update carries the whole display state: visible,
  // option, style, colour, filled, fill colour and opacity. The 5, 3 and 65280 (0x00ff00) come
  // from setDisplay, the rest of the change from setFill. The shape of -1 tells it from an update
  // of the area.
  p = MemoryRing::payload(events[1]);
  EXPECT_EQ(p.shape, -1);
  EXPECT_STREQ(p.text, "1\t5\t3\t65280\t1\t255\t30");
  design.applyNamedUpdate("_UpdateFea", p);
  EXPECT_EQ(mirrored->style(), 3);
  EXPECT_EQ(mirrored->colour(), 0x00ff00);
  EXPECT_EQ(mirrored->option, 5);
  EXPECT_EQ(mirrored->area->filled, 1);
  EXPECT_EQ(mirrored->area->opacity, 30);

  engine.removePattern("Run");
  events = ring.drain();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_STREQ(events[0].name, "_DeleteFea");
  EXPECT_EQ(MemoryRing::payload(events[0]).code, FU_Delete);
  // The receiver drops its pattern here, so mirrored must not be used from this point on.
  design.applyNamedUpdate("_DeleteFea", MemoryRing::payload(events[0]));
  EXPECT_EQ(design.findPattern("Run"), nullptr);

  // Made during the run, gone at stop.
  design.applyNamedUpdate("_UpdateFea", p);
  // The payload p still holds the display update, so this kind of event also makes a pattern that
  // is not there.
  ASSERT_NE(design.findPattern("Run"), nullptr);
  design.stop();
  EXPECT_EQ(design.findPattern("Run"), nullptr);
  engine.stop();
}

// The visible flag of a display update: the pattern's own, or 1 for a hidden pattern that a
// context showing hidden items (display mode 2) drew last.
TEST_F(SearchPatterns, DisplayUpdatesReportHiddenPatternsShownInDisplayMode2) {
  m.start();
  // Only the first number of the text varies. The rest are the values of a new pattern, down to
  // the opacity of 70.
  struct Case {
    int visible, drawnMode;
    const char* text;
  } cases[] = {{1, 0, "1\t2\t1\t0\t0\t0\t70"},
               {0, 0, "0\t2\t1\t0\t0\t0\t70"},
               {0, 2, "1\t2\t1\t0\t0\t0\t70"}};
  SearchPtn* p = make("Shown");
  for (const Case& c : cases) {
    // Set by hand in place of a real drawing, which would record the mode of the context that drew
    // the pattern last.
    p->drawnMode = c.drawnMode;
    // Empties the ring, so that the count below covers setVisible alone. The third case hides a
    // pattern that is already hidden and still expects an event.
    ring.drain();
    m.setVisible("Shown", c.visible);
    const std::vector<EvtRecord> events = ring.drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_STREQ(MemoryRing::payload(events[0]).text, c.text)
        << "visible " << c.visible << ", display mode " << c.drawnMode;
  }
  m.stop();
}

TEST_F(SearchPatterns, RuntimeSectionCarriesThePathAndRefusesBadCounts) {
  // The path has to exist before it is written, and update() is what lays it out.
  make("Exported")->area->update();
  FILE* f = std::tmpfile();
  ASSERT_EQ(m.writeRuntime(f), 1);
  std::rewind(f);
  char name[80];
  int K = 0, D = 0;
  // The section opens with its name and two version numbers. The caller reads these and passes the
  // versions on, so readRuntime starts right after them.
  ASSERT_EQ(std::fscanf(f, "%79s\n%d\n%d\n", name, &K, &D), 3);
  // This manager has no scenario and so cannot lay out a path. The 10 points found below must come
  // from the file.
  SearchPtnMgr read(nullptr, nullptr);
  ASSERT_EQ(read.readRuntime(f, K, D, "test"), 1);
  std::fclose(f);
  ASSERT_EQ(read.count(), 1);
  EXPECT_EQ(read.pattern(0)->area->pathCount(), 10);
  // A new area has half-circle turns, so the first point lies half a spacing inside the end: 56.25
  // - 15 = 41.25.
  expectAt(read.pattern(0)->area->pathPoint(0), {-75, 112.5 / 2 - 15}, "first point");

  SearchArea a(nullptr, 0, 0, 0);
  FILE* g = textFile("999999999\n");
  // The count is followed by no points at all, and readPath has to answer 0 for it.
  EXPECT_EQ(a.readPath(g), 0);
  std::fclose(g);
}

TEST_F(SearchPatterns, KmlOfAnAreaTurnsItsCornersAndIsEmptyWhenHidden) {
  SearchPtn* p = make("Zone");
  p->area->width = 2000;
  p->area->length = 1000;
  // After a quarter turn the 2000 by 1000 area reaches 500 to either side in x and 1000 in y, so
  // corners left unturned would not match the expected file.
  p->area->heading = (float)(M_PI / 2);
  p->area->setColour(0x112233);
  // Copied into a string at once, so the comparison does not depend on the text behind the
  // returned pointer staying as it is.
  const std::string kml = p->getText(100);
  // The expected text is read from the folder named by CRV_TEST_DATA, or from the working
  // directory when that is not set.
  const std::string golden = slurp(std::string(std::getenv("CRV_TEST_DATA") ? std::getenv("CRV_TEST_DATA") : ".") +
                                   "/search_area.kml");
  EXPECT_EQ(kml, golden);
  p->setVisible(0);
  // A hidden pattern gives an empty string and not null, which EXPECT_STREQ would report as
  // different.
  EXPECT_STREQ(p->getText(100), "");
}

}  // namespace
