// Flight points and flight plans: text form and its version gates, binding with repair,
// editing, checks, and the runtime records on the GUI-to-engine event ring.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/kernel_flavour.h"
#include "core/shared_memory.h"
#include "core/tests/support/child_process.h"
#include "core/type_codes.h"
#include "link/link_attach.h"
#include "link/ring_records.h"
#include "navigation/flight_plan.h"
#include "navigation/fplan_list.h"
#include "navigation/navigation.h"
#include "platform/environment.h"
#include "platform/shared_memory.h"
#include "database/database.h"
#include "database/scenario.h"
#include "database/tests/support/db_test_env.h"
#include "database/tests/support/object_test_env.h"
#include "database/tests/support/record_text.h"
#include "database/tests/support/test_map_area.h"
#include "navigation/navigation_part.h"

namespace {

// Gives a flat map position for a latitude and longitude at height 0. The conversion happens in
// place, so the result can be assigned to a point's pos or compared with one.
WCoord mapPoint(double lat, double lon) {
  WCoord c(lat, lon, 0, WC_LLA);
  c.convertToXYZ();
  return c;
}

// The whole text an object writes.
template <class T>
std::string textOf(T& object) {
  // The position after writing is the byte count, so it sizes the buffer before the rewind. The
  // rewind is also what makes it legal to switch the stream from writing to reading.
  FILE* f = tmpfile();
  object.write(f);
  std::string out((size_t)ftell(f), '\0');
  rewind(f);
  size_t n = fread(&out[0], 1, out.size(), f);
  // fread may deliver fewer bytes than ftell counted, so the string is trimmed to what really came
  // back.
  out.resize(n);
  fclose(f);
  return out;
}

// The file is rewound so that a reader starts at the first byte. The caller closes it, and closing
// also removes it.
FILE* fileWith(const std::string& text) {
  FILE* f = tmpfile();
  fwrite(text.data(), 1, text.size(), f);
  rewind(f);
  return f;
}

// A code item as a file of version v holds an empty one.
std::string codeItem(int v) {
  // The tests run from the newest layout down, so the first match wins: version 557 gets two
  // separator lines, 556 gets one after the three zeros, and 545 gets the bare 0.
  if (v >= 557) return "0\n***\n0\t0\t0\n***\n";
  if (v >= 546) return "0\n0\t0\t0\n***\n";
  return "0\n";
}

// The object part (base class, item, description, code parts, colour) as a file of version v
// holds it.
std::string objectHead(int v, int type, const char* name, int colour = 0xFFFFFF) {
  // The type code stands on the third line after -1, with one more number behind it from version
  // 500 on. Below 410 there is no colour line, so the colour argument has no effect there.
  std::string s = std::string("NULL\n") + name + "\n-1\t" + std::to_string(type) +
                  (v >= 500 ? "\t0\n" : "\n") + "0\t0\n";
  s += codeItem(v) + "-1\n";
  for (int i = 0; i < 5; i++) s += codeItem(v);
  return v >= 410 ? s + std::to_string(colour) + "\n" : s;
}

// The count is in bytes and nothing follows the text, so blocks run into each other: "SID1" then
// "VIA1" becomes 4, newline, SID14, newline, VIA1. A reader has to take exactly the counted bytes
// or everything after it shifts.
std::string block(const std::string& text) { return std::to_string(text.size()) + "\n" + text; }

// One point as a file of version v holds it.
struct PointText {
  const char* name;
  int kind;             // the reference kind (in the type code before 295)
  float frequency;
  // The defaults from here on let a case give just name, kind and frequency. They are not empty,
  // so a version that skips a field can be told from one that reads it.
  const char* icao = "LF";
  const char* via = "VIA1";
  const char* runway = "";
};

std::string pointText(int v, const PointText& p) {
  // The kind has two possible homes: the type code before 295, and the end of the last number line
  // from 296 on. Version 295 has neither, so its text does not hold the kind at all.
  std::string s = objectHead(v, v < 295 ? p.kind : TT_FlightPoint, p.name);
  s += "1\t0\t0\t1\n";  // TF, no overfly, no procedure, right
  // The gate is not a single threshold: 488 to 499 carry the radius (1500.0), 500 to 518 do not,
  // and 519 onwards do again. Without it the altitude (900.0) moves up to fifth place.
  bool six = (v >= 488 && v <= 499) || v >= 519;
  s += six ? "100.0\t200.0\t300.0\t0.5\t1500.0\t900.0\n" : "100.0\t200.0\t300.0\t0.5\t900.0\n";
  s += block(p.icao) + block("desc") + block(p.runway) + block("SID1");
  // This gate has a gap as well: the block is present in 481 to 499, absent in 500 to 506, and
  // back from 507.
  if ((v >= 481 && v <= 499) || v >= 507) s += block(p.via);
  s += "1000.000000\t2000.000000\t0.000000\n0\t24\t78\n0.000000\n";
  s += std::to_string(p.frequency) + "\t120.0\t0.25\n";
  s += v >= 296 ? "5000.0\t3000.0\t60.0\t" + std::to_string(p.kind) + "\n"
                : std::string("5000.0\t3000.0\t60.0\n");
  s += block("NULL");
  return s;
}

std::string planText(int v, const std::vector<PointText>& points, int colour = 0xFFFFFF) {
  std::string s = objectHead(v, TT_FlightPlan, "PLAN", colour);
  // The numbers 5 and 7 are the icon position, which a plan file holds from version 291 on.
  s += v >= 291 ? "1\t5\t7\n" : "1\n";
  s += std::to_string(points.size()) + "\n";
  for (const PointText& p : points) s += pointText(v, p);
  return s;
}

}  // namespace

// Sets nearly every field to a non-default value, writes the plan, reads it into a second one and
// writes that again. The numbers are short binary fractions such as 0.75 or 12345.5, so the text
// form loses nothing and exact comparison is fair.
TEST(FlightPlanText, RoundTripWithAPointOfEachKind) {
  RNav nav;
  FlightPlan plan(&nav, 40, 60, "PLAN1");
  plan.colour = 0x00FF00;
  const int kinds[] = {NRK_Airport, NRK_Navaid, NRK_Waypoint, NRK_Holding, NRK_Runway};
  const char* names[] = {"LFPG", "ABC", "WPT01", "HLD", "RW27L"};
  for (int i = 0; i < 5; i++) {
    auto* p = new FlightPoint(&plan);
    p->setName(names[i], 0);
    p->refKind = kinds[i];
    navCopyText(p->icao, sizeof p->icao, "LF");
    navCopyText(p->desc, sizeof p->desc, "Departure 27L");
    // The two points that use a runway get one here, so the rule that takes a missing runway from
    // the point's name has nothing to do in this test.
    navCopyText(p->runway, sizeof p->runway, i == 0 || i == 4 ? "27L" : "");
    navCopyText(p->SidStar, sizeof p->SidStar, "SID1A");
    navCopyText(p->via, sizeof p->via, "TRANS");
    p->procedure = 111, p->overfly = 1;
    p->frequency = 113.5f, p->speed = 120.25f, p->track = 1.5f;
    p->distance = 12345.5f, p->altitude = 3048.0f, p->eta = 99.5f;
    p->term.type = LEG_CF, p->term.way = -1, p->term.distance = 100.5f;
    p->term.bearing = 0.75f, p->term.radius = 2000.0f, p->term.altitude = 1500.0f;
    p->term.fix = WCoord(1234.5, 6789.25, 0);
    // x differs for each point (0, 1000.5, 2001 and so on), so points read back in the wrong order
    // would show.
    p->pos = WCoord(1000.5 * i, 2000.25, 300.0);
    // A line break inside the remark survives only if it is read by its length and not by line.
    // The other points keep a null remark, which must come back as null and not as an empty text.
    if (i == 2) p->setRemark("a remark\nof two lines");
    plan.addPoint(p);
  }
  std::string text = textOf(plan);
  FILE* f = fileWith(text);
  FlightPlan back(&nav, "X");
  ASSERT_EQ(back.read(f, DB_FILE_VERSION), 1);
  fclose(f);
  // Comparing the two texts covers every field that is written. The checks below add what this
  // cannot show, since a field that neither write nor read handles would still give equal texts.
  EXPECT_EQ(textOf(back), text);
  EXPECT_STREQ(back.name, "PLAN1");
  EXPECT_EQ(back.X, 40);
  EXPECT_EQ(back.Y, 60);
  EXPECT_EQ(back.colour, 0x00FF00);
  ASSERT_EQ(back.count(), 5);
  for (int i = 0; i < 5; i++) {
    FlightPoint* p = back.at(i);
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(p->refKind, kinds[i]);
    // The points must refer to the plan that read them, not to the one they were written from.
    EXPECT_EQ(p->plan, &back);
    EXPECT_STREQ(p->SidStar, "SID1A");
    EXPECT_STREQ(p->via, "TRANS");
    EXPECT_EQ(p->term.way, -1);
    EXPECT_FLOAT_EQ(p->term.radius, 2000.0f);
    EXPECT_DOUBLE_EQ(p->pos.x, 1000.5 * i);
    EXPECT_FLOAT_EQ(p->eta, 99.5f);
  }
  EXPECT_STREQ(back.at(2)->remark, "a remark\nof two lines");
  EXPECT_EQ(back.at(1)->remark, nullptr);
}

TEST(FlightPlanText, VersionGates) {
  // The rows stand in pairs on both sides of each gate, for example 487 and 488 for the radius or
  // 603 and 604 for the colour. A new gate needs a row for the last version before it and the
  // first one after it.
  struct Case {
    int version;
    bool xy;         // the icon position is read
    bool six;        // the radius is read
    bool via;
    bool kindInType;  // the kind came in the type code
    bool yellow;     // white becomes yellow
  } cases[] = {
      {290, false, false, false, true, true},  {291, true, false, false, true, true},
      {294, true, false, false, true, true},   {295, true, false, false, false, true},
      {480, true, false, false, false, true},  {481, true, false, true, false, true},
      {487, true, false, true, false, true},   {488, true, true, true, false, true},
      {489, true, true, true, false, true},    {490, true, true, true, false, false},
      {499, true, true, true, false, false},   {500, true, false, false, false, true},
      {506, true, false, false, false, true},  {507, true, false, true, false, true},
      {518, true, false, true, false, true},   {519, true, true, true, false, true},
      {603, true, true, true, false, true},    {604, true, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    RNav nav;
    FlightPlan plan(&nav, "X");
    // The text is written with white, so the plan ends either white or yellow. The rows below 410
    // have no colour line at all and are expected to end yellow too.
    FILE* f = fileWith(planText(c.version, {{"LFPG", NRK_Airport, 0},
                                            {"ABC", NRK_Navaid, 0},
                                            {"LFML", NRK_Airport, 0}}));
    ASSERT_EQ(plan.read(f, c.version), 1);
    fclose(f);
    // Version 290 holds no icon position, and the plan then stands at 100, 100 instead of 5, 7.
    EXPECT_EQ(plan.X, c.xy ? 5 : 100);
    EXPECT_EQ(plan.Y, c.xy ? 7 : 100);
    EXPECT_EQ(plan.colour, c.yellow ? 0xFFFF00 : 0xFFFFFF);
    ASSERT_EQ(plan.count(), 3);
    // The middle point is the telling one: a guess by place makes the first and last points
    // airports, which they are anyway.
    FlightPoint* p = plan.at(1);
    EXPECT_EQ(p->type, TT_FlightPoint);
    // Kept in the type code before 295; guessed (no frequency: a waypoint) in 295 and 296.
    EXPECT_EQ(p->refKind, c.kindInType || c.version >= 297 ? NRK_Navaid : NRK_Waypoint);
    EXPECT_EQ(plan.at(0)->refKind, NRK_Airport);
    // With five numbers the radius stays 0 and the fifth number must still land in the altitude,
    // which is why 900 is expected in every row.
    EXPECT_FLOAT_EQ(p->term.radius, c.six ? 1500.0f : 0.0f);
    EXPECT_FLOAT_EQ(p->term.altitude, 900.0f);
    EXPECT_STREQ(p->via, c.via ? "VIA1" : "");
    EXPECT_STREQ(p->SidStar, "SID1");
    EXPECT_FLOAT_EQ(p->eta, 60.0f);
    EXPECT_DOUBLE_EQ(p->pos.y, 2000.0);
  }
}

TEST(FlightPlanText, KindsOfOldFilesAreGuessedAndRunwaysNamedFromThePoint) {
  RNav nav;
  {
    // Version 296: kinds outside 2301-2309 are guessed from place and frequency.
    FlightPlan plan(&nav, "X");
    FILE* f = fileWith(planText(296, {{"A1", 0, 0}, {"W1", 2350, 0}, {"N1", 2310, 112.0f},
                                      {"OK", NRK_Holding, 0}, {"A2", 0, 0}}));
    ASSERT_EQ(plan.read(f, 296), 1);
    fclose(f);
    // A1 and A2 become airports as first and last point, W1 has no frequency and becomes a
    // waypoint, N1 has 112.0 and becomes a navaid. OK has a kind inside the range and keeps it
    // although it has no frequency either.
    const int expected[] = {NRK_Airport, NRK_Waypoint, NRK_Navaid, NRK_Holding, NRK_Airport};
    for (int i = 0; i < 5; i++) EXPECT_EQ(plan.at(i)->refKind, expected[i]) << i;
  }
  {
    // From 297 on the kinds stay as stored; runway points without a runway take it from
    // their name; text fields are cut to their width less one.
    FlightPlan plan(&nav, "X");
    // Three ways to a runway: "RW27L" loses its RW prefix, "27R" is taken whole, and the stored
    // "09" wins over a name that gives no runway.
    PointText rw{"RW27L", NRK_Runway, 0};
    PointText plain{"27R", NRK_Runway, 0};
    PointText named{"RWY", NRK_Runway, 0, "LF", "VIA1", "09"};
    // Cutting a text must not leave the rest of its block unread. The kind stands further on in
    // the file, so reading it back as 2310 also shows that the reader stayed in step.
    PointText wide{"W", 2310, 0, "ABCDEFG", "A_VERY_LONG_TRANSITION"};
    FILE* f = fileWith(planText(610, {rw, plain, named, wide}));
    ASSERT_EQ(plan.read(f, 610), 1);
    fclose(f);
    EXPECT_STREQ(plan.at(0)->runway, "27L");
    EXPECT_STREQ(plan.at(1)->runway, "27R");
    EXPECT_STREQ(plan.at(2)->runway, "09");
    EXPECT_EQ(plan.at(3)->refKind, 2310);
    EXPECT_STREQ(plan.at(3)->icao, "ABCD");
    EXPECT_STREQ(plan.at(3)->via, "A_VERY_LONG_TRA");
  }
}

TEST(FlightPlanText, CutShortOrOverlongCountsFail) {
  RNav nav;
  std::string whole = planText(610, {{"A1", NRK_Airport, 0}, {"A2", NRK_Airport, 0}});
  // The last block, a 4, a line break and NULL, is 6 bytes long. The second cut therefore drops
  // exactly that block and leaves the first point whole, yet the plan must end with no points: a
  // failed read keeps nothing of what it had.
  for (size_t cut : {whole.size() / 2, whole.size() - 6}) {
    FlightPlan plan(&nav, "X");
    FILE* f = fileWith(whole.substr(0, cut));
    EXPECT_EQ(plan.read(f, 610), 0) << cut;
    fclose(f);
    EXPECT_EQ(plan.count(), 0);
  }
  std::string counted = whole;
  // The first line holding just a 2 is the point count, because the plan's own lines come before
  // those of its points; later matches belong to the two-letter region blocks. Two billion still
  // fits a 32-bit int, so the number itself scans and the read has to fail for another reason.
  counted.replace(counted.find("\n2\n"), 3, "\n2000000000\n");
  FlightPlan plan(&nav, "X");
  FILE* f = fileWith(counted);
  EXPECT_EQ(plan.read(f, 610), 0);
  fclose(f);
}

// Scenario records of versions 288 to 291 carry a flight-plan list after their orders: with
// the navigation installed it is read (and dropped); a list cut short refuses the record.
TEST(FlightPlanText, OldScenarioRecordsReadTheirPlanList) {
  // Must come before the records are read, as it is the navigation part that reads the plan list.
  // The inner block ends the database before uninstallNavigation() is called.
  installNavigation();
  TestMapAreaScope maps;
  {
    TestInstall install;
    Database db;
    const std::string plans =
        "2\n" + planText(290, {{"ABC", NRK_Navaid, 113.5f}}) +
        planText(290, {{"WPT01", NRK_Waypoint, 0.0f}, {"LFPG", NRK_Airport, 0.0f}}) + "1\n";
    // The count says 2 but a single plan follows, so the reader runs out of text inside the list.
    const std::string cut = "2\n" + planText(290, {{"ABC", NRK_Navaid, 113.5f}});
    struct Case {
      std::string list;
      int ok;
    } cases[] = {{"0\n0\n", 1}, {plans, 1}, {cut, 0}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.list.substr(0, 2));
      FILE* f = tmpfile();
      const std::string text = scenario290Text(c.list);
      fwrite(text.data(), 1, text.size(), f);
      rewind(f);
      ScnRep s(&db);
      EXPECT_EQ(s.read(f, 290), c.ok);
      fclose(f);
      // A refused record promises nothing about its fields, so they are checked for accepted ones.
      if (!c.ok) continue;
      EXPECT_STREQ(s.player.name, "ScnPlayer");
      EXPECT_EQ(s.viewSet, 1);
      EXPECT_DOUBLE_EQ(s.viewScale, 1.0);
    }
  }
  uninstallNavigation();
}

// Binds one point of each outcome: found, repaired with one record, repaired with two, and left
// unbound. Each point has its own latitude and longitude, so a record made for it can be
// recognised by its position.
TEST(FlightPlanBinding, FoundRecordsAndRepairs) {
  RNav nav;
  GeoRefNavaid* abc = nav.createNavaid("ABC", "LF");
  abc->latitude = 45, abc->longitude = 6;
  nav.link();
  FlightPlan plan(&nav, "P");
  auto point = [&](const char* name, int kind, double lat, double lon) {
    auto* p = new FlightPoint(&plan);
    p->setName(name, 0);
    navCopyText(p->icao, sizeof p->icao, "LF");
    p->refKind = kind;
    p->pos = mapPoint(lat, lon);
    plan.addPoint(p);
    return p;
  };
  // The point is placed at 46, 7 while the record stands at 45, 6. The difference shows which side
  // is copied to the other.
  FlightPoint* found = point("ABC", NRK_Navaid, 46, 7);
  FlightPoint* newNavaid = point("NEWN", NRK_Navaid, 44, 5);
  FlightPoint* holding = point("HFIX", NRK_Holding, 43, 4);
  FlightPoint* airport = point("LFXX", NRK_Airport, 42, 3);
  FlightPoint* runway = point("RW09", NRK_Runway, 41, 2);
  // The capture has to be in place before bindAll() runs, because the log is searched afterwards
  // for points that were not processed.
  LogCapture log;
  plan.bindAll(false);

  // Found and not moved: the point takes the record's position.
  EXPECT_EQ(found->navRef, abc);
  EXPECT_DOUBLE_EQ(abc->latitude, 45.0);
  EXPECT_NEAR(found->pos.x, abc->nav.pos.x, 1e-6);
  EXPECT_NEAR(found->term.fix.x, found->pos.x, 1e-6);
  // Repaired: created at the point, of origin 1.
  GeoRefNavaid* made = nav.findNavaid("NEWN", "LF");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(newNavaid->navRef, made);
  EXPECT_EQ(made->origin, 1);
  EXPECT_NEAR(made->latitude, 44.0, 1e-9);
  EXPECT_NEAR(made->longitude, 5.0, 1e-9);
  // A holding with its missing fix made as a navaid.
  GeoRefHolding* h = nav.findHolding("HFIX", "LF");
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(holding->navRef, h);
  GeoRefNavaid* fix = nav.findNavaid("HFIX", "LF");
  ASSERT_NE(fix, nullptr);
  EXPECT_NEAR(fix->latitude, 43.0, 1e-9);
  EXPECT_NE(nav.findAirport("LFXX", "LF"), nullptr);
  EXPECT_EQ(airport->navRef, nav.findAirport("LFXX", "LF"));
  // Four records were made: the navaid NEWN, the holding HFIX, the navaid HFIX as its fix, and the
  // airport LFXX. The found navaid and the runway point add nothing.
  EXPECT_EQ(plan.repairs, 4);
  // A runway point binds only to a runway that exists: none is made up for it.
  EXPECT_EQ(runway->navRef, nullptr);
  EXPECT_EQ(log.text().find("not processed"), std::string::npos);

  // With move, the found record goes to the point.
  found->pos = mapPoint(46, 7);
  found->bindNavRef(&nav, true);
  EXPECT_NEAR(abc->latitude, 46.0, 1e-9);
  EXPECT_NEAR(abc->longitude, 7.0, 1e-9);

  // Linking with the holding's fix made: the holding resolves.
  nav.link();
  EXPECT_EQ(h->nav.ref, fix);

  // A record removed from the reference data is unbound in the plan.
  nav.removeNavaid(made);
  // Removing a record clears the pointers that plan points hold to it. Without that they would
  // point at a record that no longer exists; clearData() below has to do the same for the records
  // still left.
  EXPECT_EQ(newNavaid->navRef, nullptr);
  nav.clearData();
  EXPECT_EQ(found->navRef, nullptr);
}

// An airport point stands at the airport until it names a runway, and then at the runway. The
// runway lies slightly off the airport (45.01, 6.02 against 45, 6) so the two positions differ.
TEST(FlightPlanBinding, AirportPointTakesItsRunway) {
  RNav nav;
  GndRefAirport* a = nav.createAirport("LFXX", "LF");
  a->latitude = 45, a->longitude = 6;
  GndRefRunway* r = nav.createRunway("27L", "LFXX", "LF");
  r->latitude = 45.01, r->longitude = 6.02, r->bearing = 270, r->length = 8000;
  nav.link();
  FlightPlan plan(&nav, "P");
  auto* p = new FlightPoint(&plan);
  p->setName("LFXX", 0);
  navCopyText(p->icao, sizeof p->icao, "LF");
  p->refKind = NRK_Airport;
  plan.addPoint(p);
  p->bindNavRef(&nav, false);
  EXPECT_DOUBLE_EQ(p->pos.x, a->nav.pos.x);
  navCopyText(p->runway, sizeof p->runway, "27L");
  // Setting the runway text alone moves nothing; update() looks the runway up and takes its
  // position.
  p->update();
  EXPECT_DOUBLE_EQ(p->pos.x, r->nav.pos.x);
  // An RF leg keeps its fix (the arc centre).
  p->term.type = LEG_RF;
  // For other legs the fix follows the point, as the binding test above shows. The values 1 and 2
  // are far from the point's position, so a copy made here by mistake would be seen.
  p->term.fix = WCoord(1, 2, 0);
  p->update();
  EXPECT_DOUBLE_EQ(p->term.fix.x, 1.0);
}

// A duplicate belongs to no plan, so it cannot be reached by walking the plan's points. It still
// has to lose its pointer when the record goes, whether alone or with all the reference data.
TEST(FlightPlanBinding, CopiesOutsideAPlanForgetDeletedRecords) {
  struct Case {
    const char* what;
    bool deleteData;  // the whole reference data go, not only the record
  } cases[] = {{"record removed", false}, {"reference data deleted", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Held by pointer so that one case can delete the reference data while the plan and the copy
    // are still alive.
    auto nav = std::make_unique<RNav>();
    GeoRefNavaid* n = nav->createNavaid("ABC", "LF");
    n->latitude = 45, n->longitude = 6;
    nav->link();
    FlightPlan plan(nav.get(), "P");
    auto* p = new FlightPoint(&plan);
    p->setName("ABC", 0);
    navCopyText(p->icao, sizeof p->icao, "LF");
    p->refKind = NRK_Navaid;
    plan.addPoint(p);
    p->bindNavRef(nav.get(), false);
    // No plan owns the duplicate, so the test does. It is declared last and is therefore destroyed
    // before the plan and the reference data.
    std::unique_ptr<FlightPoint> copy(static_cast<FlightPoint*>(p->duplicate()));
    ASSERT_EQ(copy->navRef, n);
    EXPECT_EQ(copy->plan, nullptr);
    if (c.deleteData) {
      // The plan outlives the reference data in this case, so it is detached first and keeps no
      // pointer to them.
      plan.setNav(nullptr);
      nav.reset();
    } else {
      ASSERT_TRUE(nav->removeNavaid(n));
    }
    EXPECT_EQ(copy->navRef, nullptr);
    EXPECT_EQ(copy->update(), 0);  // reads nothing of the deleted record
    if (!c.deleteData) {
      EXPECT_EQ(p->navRef, nullptr);
    }
  }
}

TEST(FlightPlanEditing, ChecksAndMoves) {
  RNav nav;
  FlightPlan plan(&nav, "P1");
  EXPECT_STREQ(plan.checkData(), "FlightPlan P1 is empty!");
  auto* a = new FlightPoint(&plan);
  a->setName("A", 0);
  auto* b = new FlightPoint(&plan);
  b->setName("B", 0);
  auto* c = new FlightPoint(&plan);
  c->setName("C", 0);
  plan.addPoint(a), plan.addPoint(b), plan.addPoint(c);
  // A second add of the same point is ignored. Otherwise the plan would hold one object at two
  // places, which breaks both the numbering and the deletion of points.
  plan.addPoint(b);  // already held
  EXPECT_EQ(plan.count(), 3);
  EXPECT_STREQ(plan.checkData(), "FlightPoint A unknown!");
  // Any non-null record will do to get past the "unknown" check, which comes before the one on the
  // kind. That is why the unbound point above is reported as unknown and this one as of the wrong
  // type.
  GeoRefNavaid record;
  a->navRef = &record;
  a->refKind = NRK_Region;
  EXPECT_STREQ(a->checkData(), "FlightPoint A has wrong type!");
  a->refKind = NRK_Navaid;
  EXPECT_EQ(a->checkData(), nullptr);
  // The record is a local that is destroyed before the plan, and the plan is copied further down,
  // so the point must not keep pointing at it.
  a->navRef = nullptr;

  // Moving past either end is refused with 0 and leaves the order as it was.
  EXPECT_EQ(plan.moveUp(a), 0);
  EXPECT_EQ(plan.moveDown(c), 0);
  EXPECT_EQ(plan.at(0), a);
  EXPECT_EQ(plan.at(2), c);
  EXPECT_EQ(plan.moveDown(a), 1);
  EXPECT_EQ(plan.at(1), a);
  EXPECT_EQ(plan.moveUp(a), 1);
  EXPECT_EQ(plan.at(0), a);

  auto* d = new FlightPoint(&plan);
  d->setName("D", 0);
  plan.insertAfter(a, d);
  EXPECT_EQ(plan.indexOf(d), 1);
  auto* e = new FlightPoint(&plan);
  e->setName("E", 0);
  plan.insertAfter(c, e);  // after the last: appended
  EXPECT_EQ(plan.indexOf(e), 4);
  // Inserting renumbers the points: with the order A, D, B, C, E, point B now has id 2. The id has
  // to equal the index because the runtime records identify a point by it.
  for (int i = 0; i < plan.count(); i++) EXPECT_EQ(plan.at(i)->id, i);
  EXPECT_EQ(plan.findByName("C"), c);
  // The search covers the plan itself as well as its points.
  EXPECT_EQ(plan.findByName("P1"), &plan);
  // Deletes D, so the pointer d must not be used from here on. With false, nothing else is removed
  // along with it.
  plan.deletePointAt(1, false);
  EXPECT_EQ(plan.count(), 4);
  EXPECT_EQ(plan.findByName("D"), nullptr);

  // Copies own their points.
  FlightPlan copy(plan);
  ASSERT_EQ(copy.count(), 4);
  EXPECT_NE(copy.at(0), plan.at(0));
  EXPECT_EQ(copy.at(0)->plan, &copy);
  EXPECT_STREQ(copy.at(3)->name, "E");
}

TEST(FlightPlanEditing, UpdateTable) {
  // Two rules are tested: a first leg other than IF or DF becomes IF, as TF and CF do here, and a
  // last point that is an airport gets a default speed if its own is 0. A speed of 80 stays, and a
  // navaid in last place stays at 0.
  struct Case {
    const char* what;
    int firstLeg, lastKind;
    float lastSpeed;
    int expectedFirst;
    float expectedSpeed;
  } cases[] = {
      {"TF becomes IF", LEG_TF, NRK_Airport, 0, LEG_IF, 50.00004f},
      {"DF stays", LEG_DF, NRK_Airport, 0, LEG_DF, 50.00004f},
      {"IF stays, speed kept", LEG_IF, NRK_Airport, 80, LEG_IF, 80},
      {"last not an airport", LEG_CF, NRK_Navaid, 0, LEG_IF, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FlightPlan plan(nullptr, "P");
    auto* first = new FlightPoint(&plan);
    first->term.type = c.firstLeg;
    auto* last = new FlightPoint(&plan);
    last->refKind = c.lastKind, last->speed = c.lastSpeed;
    // The points are put into the list directly, so nothing but the update() call below can have
    // changed them.
    plan.points = {first, last};
    plan.update();
    EXPECT_EQ(first->term.type, c.expectedFirst);
    EXPECT_FLOAT_EQ(last->speed, c.expectedSpeed);
  }
}

// One list serves all the steps, so each expected name list builds on the removals before it and
// the indexes shift with them. In the procedure field 111 marks the SID points, 112 the STAR
// points and 113 the approach points.
TEST(FlightPlanEditing, PropagationAndProcedurePoints) {
  FlightPlan plan(nullptr, "P");
  struct Spec {
    const char* name;
    int kind, procedure;
    const char* desc;
    float speed, altitude;
  } specs[] = {{"LFPG", NRK_Airport, 0, "", 0, 0},   {"S1", NRK_Waypoint, 111, "", 0, 500},
               {"S2", NRK_Waypoint, 111, "", 90, 0}, {"X", NRK_Navaid, 0, "", 0, 0},
               {"LFPG", NRK_Airport, 113, "", 0, 0}, {"A1", NRK_Waypoint, 113, "", 0, 0},
               {"T1", NRK_Waypoint, 112, "", 0, 0},  {"LFML", NRK_Airport, 0, "", 0, 0}};
  for (const Spec& s : specs) {
    auto* p = new FlightPoint(&plan);
    p->setName(s.name, 0);
    p->refKind = s.kind, p->procedure = (int16_t)s.procedure;
    navCopyText(p->desc, sizeof p->desc, s.desc);
    p->speed = s.speed, p->altitude = s.altitude;
    plan.points.push_back(p);
  }
  plan.at(0)->speed = 70, plan.at(0)->altitude = 1000;
  // A value of 0 counts as not set and is filled in. The third point gets altitude 1000, not the
  // 500 of the point before it, so the values come from the starting point and are not handed from
  // neighbour to neighbour.
  plan.propagateFrom(plan.at(0));
  EXPECT_FLOAT_EQ(plan.at(1)->speed, 70);
  EXPECT_FLOAT_EQ(plan.at(1)->altitude, 500);  // its own kept
  EXPECT_FLOAT_EQ(plan.at(2)->speed, 90);
  EXPECT_FLOAT_EQ(plan.at(2)->altitude, 1000);
  EXPECT_FLOAT_EQ(plan.at(4)->speed, 0);  // airports are left alone

  // Lists the points in order, with a space after each name including the last, so one comparison
  // checks both membership and order.
  auto names = [&]() {
    std::string s;
    for (FlightPoint* p : plan.points) s += std::string(p->name) + " ";
    return s;
  };
  // The first point asks for the SID points; the last for the STAR points; an airport point
  // of the same name as an approach point for the approach.
  plan.removeProcedurePoints(plan.at(0));
  EXPECT_EQ(names(), "LFPG X LFPG A1 T1 LFML ");
  plan.removeProcedurePoints(plan.at(5));
  EXPECT_EQ(names(), "LFPG X LFPG A1 LFML ");
  // Index 2 is now the second LFPG. It carries procedure 113 like A1, but as an airport point it
  // stays and only A1 goes.
  plan.removeProcedurePoints(plan.at(2));
  EXPECT_EQ(names(), "LFPG X LFPG LFML ");
  // A point of no procedure kind removes nothing.
  plan.removeProcedurePoints(plan.at(1));
  EXPECT_EQ(names(), "LFPG X LFPG LFML ");
  // With the flag, deleting an airport point takes its procedure points along.
  auto* s = new FlightPoint(&plan);
  s->setName("S9", 0);
  s->procedure = 111;
  plan.insertAfter(plan.at(0), s);
  // Both the airport and S9 are removed, so s is no longer valid after this call. X is now the
  // first point.
  plan.deletePoint(plan.at(0), true);
  EXPECT_EQ(names(), "X LFPG LFML ");

  // Both values are set back to 0 first, since a value that is already set could hide the default.
  // The defaults go to the first point although it is a navaid here.
  plan.at(0)->altitude = 0, plan.at(0)->speed = 0;
  plan.setDepartureDefaults();
  EXPECT_FLOAT_EQ(plan.at(0)->altitude, 3048.0f);
  EXPECT_FLOAT_EQ(plan.at(0)->speed, 128.611f);
}

// The second argument is what the parser returns for a name it does not know: "XX" with 7 gives 7
// and the empty text with 3 gives 3. Known names match in upper or lower case and ignore it.
TEST(FlightPlanEditing, LegNames) {
  struct Case {
    const char* name;
    int start, expected;
  } cases[] = {{"IF", 5, LEG_IF}, {"tf", 0, LEG_TF}, {"Hm", 0, LEG_HM}, {"vm", 0, LEG_VM},
               {"XX", 7, 7},      {"", 3, 3},        {"rf", 0, LEG_RF}};
  for (const Case& c : cases) EXPECT_EQ(legCodeParse(c.name, c.start), c.expected) << c.name;
  EXPECT_STREQ(legCodeName(LEG_HM), "HM");
  EXPECT_STREQ(legCodeName(LEG_CA), "CA");
  EXPECT_STREQ(legCodeName(99), "??");
  FlightPoint p("P");
  p.setLeg("cf");
  EXPECT_TRUE(p.isLeg("CF"));
  EXPECT_TRUE(p.hasFix());
  p.setLeg("RF");
  // RF has no fix of its own in this sense, which agrees with update() leaving the fix of such a
  // leg alone.
  EXPECT_FALSE(p.hasFix());
  p.refKind = NRK_Final;
  EXPECT_STREQ(p.kindName(), "AirRefFinal");
  p.refKind = NRK_Region;
  EXPECT_STREQ(p.kindName(), "???");
}

// ---- runtime records ---------------------------------------------------------------------

namespace {

// First of four consecutive test key numbers, one for each name in SetUp(). Offset 1 is the update
// block that both processes share.
constexpr int kKeys = 90;

// Plays the GUI side: it makes the update block and attaches the "gui" ring for sending. The tests
// set the run mode in a local block, and the other process finds the same ring through the key.
class FlightPlanRuntime : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears what an earlier run may have left under these keys, so the block below starts fresh.
    dropLink();
    const char* names[4] = {"CRV_RTC_SHMKEY", "CRV_UPD_SHMKEY", "CRV_IFC_SHMKEY",
                            "CRV_ENT_SHMKEY"};
    for (int i = 0; i < 4; ++i) {
      char text[16];
      std::snprintf(text, sizeof text, "0x%08x", (unsigned)testKey(kKeys + i));
      envSet(names[i], text);
    }
    int how = 0;
    upd = static_cast<UpdSharedMem*>(
        SharedMemMgr::connect(testKey(kKeys + 1), (int)sizeof(UpdSharedMem), &how));
    ASSERT_NE(upd, nullptr);
    upd_shm = upd;
    ASSERT_EQ(guiEvents.attach(upd, "gui", 10), 1);
    memset(&block, 0, sizeof block);
    // Points the global at the fixture's own member and not at shared memory, so a test can switch
    // the run mode by a plain assignment. It has to be nulled again in dropLink() before the
    // fixture goes.
    rtc_shm = &block;
  }
  void TearDown() override { dropLink(); }
  static void dropLink() {
    // The ring and the global pointers are let go before releaseAll() takes the memory under them.
    // The keys are removed last.
    guiEvents.detach();
    rtc_shm = nullptr;
    upd_shm = nullptr;
    SharedMemMgr::releaseAll();
    for (int i = 0; i < 4; ++i) shmRemoveKey(testKey(kKeys + i));
    // One more segment has its key derived from the third one by adding 50. The sum is done
    // unsigned because overflow of a signed int is undefined.
    shmRemoveKey((int32_t)((uint32_t)testKey(kKeys + 2) + 50));
  }
  std::vector<EvtRecord> posted() {
    std::vector<EvtRecord> out;
    while (const EvtRecord* e = guiEvents.pop()) out.push_back(*e);
    return out;
  }
  // Builds a record as a follower of plan P1 would send it. y is twice x, so the two cannot be
  // mixed up unnoticed: x = 10 gives y = 20.
  static EvtRecord follower(int kind, const char* who, const char* text, float x = 0) {
    EvtRecord e{};
    std::strcpy(e.name, "_Follower");
    std::strcpy(e.name2, who);
    e.code = EVT_PLAN_FOLLOWER;
    e.evt_dt.flight_plan.kind = kind;
    std::strcpy(e.evt_dt.flight_plan.name, "P1");
    std::strcpy(e.evt_dt.flight_plan.text, text);
    float xyz[3] = {x, 2 * x, 0};
    e.evt_dt.flight_plan.putPos(xyz);
    return e;
  }

  UpdSharedMem* upd = nullptr;
  RtcSharedMem block{};
};

void fillPoint(FlightPoint* p, const char* name, const char* icao, int kind, double x) {
  p->setName(name, 0);
  navCopyText(p->icao, sizeof p->icao, icao);
  navCopyText(p->desc, sizeof p->desc, kind == NRK_Airport ? "departure" : "");
  // The runway, the height 123 and later the missing remark are there to show what does not
  // travel: the receiver expects no runway, no remark and a z of 0.
  navCopyText(p->runway, sizeof p->runway, "27L");
  p->refKind = kind, p->overfly = 1;
  p->frequency = 113.5f, p->speed = 120.5f, p->track = 0.5f, p->distance = 1500.25f;
  p->altitude = 3000, p->eta = 42;
  p->term.type = LEG_TF, p->term.way = -1, p->term.distance = 10, p->term.bearing = 0.25f;
  p->term.radius = 5, p->term.altitude = 900;
  p->pos = WCoord(x, -2000.5, 123);
}

// In the engine's process: the "gui" ring of the update block the GUI made under key; 0, or
// the exit status of the failed step.
int attachAsEngine(int32_t key, RtEvents* ring) {
  int how = 0;
  auto* block = static_cast<UpdSharedMem*>(
      SharedMemMgr::connect(key, (int)sizeof(UpdSharedMem), &how));
  // The block must already exist. Had this call created a new one, the child would be reading an
  // empty ring of its own.
  if (!block || how != SHM_HOW_ATTACHED) return 11;
  // The side is set before attaching, so that this end is the engine's, taking what the GUI puts
  // in.
  ring->setSide(LINK_ENGINE);
  return ring->attach(block, "gui", 10) == 1 ? 0 : 12;
}

}  // namespace

TEST_F(FlightPlanRuntime, SentPlanIsRebuiltByAnotherProcess) {
  RNav nav;
  FlightPlan plan(&nav, "P1");
  plan.id = 77;
  // The third name has 74 characters, enough to push the record's text past 128 but still within
  // the 79 a receiver accepts. The text then covers the bytes where the position floats would lie,
  // so the position has to be recovered from the text itself.
  const char* names[3] = {"LFPG", "ABC", "A_POINT_NAME_LONG_ENOUGH_TO_MAKE_THE_TEXT_COVER_THE_"
                                         "POSITION_FLOATS_AT_220"};
  // The empty region checks that a missing field between two separators does not shift the ones
  // after it, and EDXX fills the full four characters.
  const char* regions[3] = {"LF", "", "EDXX"};
  const int kinds[3] = {NRK_Airport, NRK_Navaid, NRK_Waypoint};
  for (int i = 0; i < 3; i++) {
    auto* p = new FlightPoint(&plan);
    fillPoint(p, names[i], regions[i], kinds[i], 1000.25 * (i + 1));
    plan.addPoint(p);
  }
  plan.at(0)->term.type = LEG_IF;
  ASSERT_GE(plan.at(2)->runtimeText().size(), 128u);
  const int32_t updKey = testKey(kKeys + 1);

  ChildProcess engine;
  // Expectations that fail in another process would not reach this one, so each step returns its
  // own exit status, mostly with the point's index added: 62 means the name of the third point was
  // wrong. The values must stay below 256 to survive as an exit status.
  ASSERT_TRUE(engine.start([&](ChildProcess& self) -> int {
    if (!self.wait()) return 10;
    RtEvents ring;
    if (int failed = attachAsEngine(updKey, &ring)) return failed;
    const EvtRecord* e = ring.pop();
    if (!e || strcmp(e->name, "__FlightPlan") != 0 || e->code != EVT_FLIGHT_PLAN) return 13;
    const EvtFlightPlan& head = e->evt_dt.flight_plan;
    if (head.id != 77 || head.type != TT_FlightPlan || head.kind != FRK_Plan) return 14;
    if (strcmp(head.name, "P1") != 0) return 15;
    for (int i = 0; i < 3; i++) {
      e = ring.pop();
      if (!e || e->code != EVT_FLIGHT_PLAN || e->value != 0 || e->name2[0]) return 20 + i;
      const EvtFlightPlan& r = e->evt_dt.flight_plan;
      if (r.type != TT_FlightPoint || r.kind != FRK_Point || r.id != i) return 30 + i;
      if (strcmp(r.name, "P1") != 0) return 40 + i;
      FlightPoint p("X");
      if (!p.fromRuntime(e)) return 50 + i;
      if (strcmp(p.name, names[i]) != 0) return 60 + i;
      if (strcmp(p.icao, regions[i]) != 0 || strcmp(p.desc, i == 0 ? "departure" : "") != 0)
        return 70 + i;
      if (p.refKind != kinds[i] || p.overfly != 1 || p.term.way != -1) return 80 + i;
      if (p.term.type != (i == 0 ? LEG_IF : LEG_TF)) return 85 + i;
      if (p.speed != 120.5f || p.distance != 1500.25f || p.term.altitude != 900) return 90 + i;
      if (std::fabs(p.pos.x - 1000.25 * (i + 1)) > 1e-3 || p.pos.y != -2000.5 || p.pos.z != 0)
        return 100 + i;
      if (p.runway[0] || p.remark) return 110 + i;
    }
    // Exactly four records may be there. This also shows that the refused send in mode 2 below
    // left nothing on the ring.
    if (ring.pop() != nullptr) return 120;
    return 0;
  }));
  // Not while the run is not live.
  block.sim_mode = 2;
  EXPECT_EQ(plan.sendRuntime(), 0);
  block.sim_mode = 4;
  plan.runCount = 1;
  // The result counts the records sent: one for the plan and three for its points. A successful
  // send also raises runCount, here from 1 to 2.
  EXPECT_EQ(plan.sendRuntime(), 4);
  EXPECT_EQ(plan.runCount, 2);
  engine.signal();
  EXPECT_EQ(engine.join(), 0);
}

// The engine in another process: the plan the GUI sends is built in the engine's plans, bound
// to the engine's own reference data (nothing made for what they lack); a record for a plan
// the engine does not hold is ignored; a moved navaid follows, an unknown one changes nothing.
TEST_F(FlightPlanRuntime, EngineInAnotherProcessBuildsTheSentPlanAndMovesTheNavaid) {
  RNav gui;
  FlightPlan plan(&gui, "P1");
  plan.id = 77;
  const char* names[3] = {"LFXX", "ABC", "WP1"};
  const int kinds[3] = {NRK_Airport, NRK_Navaid, NRK_Waypoint};
  for (int i = 0; i < 3; i++) {
    auto* p = new FlightPoint(&plan);
    fillPoint(p, names[i], "LF", kinds[i], 1000.0 * (i + 1));
    p->runway[0] = 0;
    plan.addPoint(p);
  }
  const int32_t updKey = testKey(kKeys + 1);

  ChildProcess engine;
  ASSERT_TRUE(engine.start([&](ChildProcess& self) -> int {
    // Set in the child process alone, before its navigation is built; the GUI process keeps its
    // own setting.
    kernelSetEngine(1);
    Navigation nav;
    GeoRefNavaid* abc = nav.createNavaid("ABC", "LF");
    abc->latitude = 45, abc->longitude = 6;
    // WP1 and ABC exist here but LFXX does not, so the airport point has nothing to bind to.
    GeoRefWaypoint* wp1 = nav.createWaypoint("WP1", "LF");
    nav.link();
    if (!self.wait()) return 10;  // everything is on the ring
    RtEvents ring;
    if (int failed = attachAsEngine(updKey, &ring)) return failed;
    int taken = 0, records = 0;
    while (const EvtRecord* e = ring.pop()) {
      records++;
      if (strcmp(e->name, "__FlightPlan") == 0) taken += nav.fplans.onRuntimeRecord(e);
      if (strcmp(e->name, "__RNav") == 0) taken += nav.onRuntimeRecord(e->evt_dt);
    }
    // Four records for the plan, one point for the unknown plan and two navaid moves make 7. The
    // unknown plan and the navaid ZZZ are not taken, which leaves 5.
    if (records != 7) return 13;
    if (taken != 5) return 14;  // the plan, its three points, the known navaid
    if (nav.fplans.count() != 1) return 15;
    FlightPlan* built = nav.fplans.findByName("P1");
    if (!built || built->id != 77 || built->points.size() != 3) return 16;
    for (int i = 0; i < 3; i++) {
      const FlightPoint* p = built->points[(size_t)i];
      if (strcmp(p->name, names[i]) != 0 || p->refKind != kinds[i] || p->id != i) return 20 + i;
    }
    // The engine must not repair: the point stays unbound and no airport is created, unlike
    // bindAll() in the test above.
    if (built->points[0]->navRef || nav.findAirport("LFXX", "LF")) return 30;
    if (built->points[1]->navRef != abc || built->points[2]->navRef != wp1) return 31;
    if (built->repairs != 0 || nav.fplans.repairCount != 0) return 32;
    if (std::fabs(abc->latitude - 46.5) > 1e-6 || std::fabs(abc->longitude - 7.25) > 1e-6)
      return 33;
    WCoord want(46.5, 7.25, 0, WC_LLA);
    want.convertLLAtoXYZ();
    // New coordinates are not enough; the map position derived from them has to follow as well.
    // 46.5 and 7.25 are exact as floats, so the tolerances need not cover rounding in the record.
    if (abc->nav.pos.distanceTo(want) > 1e-3) return 34;
    if (nav.countNavaids() != 1) return 35;
    return 0;
  }));
  block.sim_mode = 4;
  EXPECT_EQ(plan.sendRuntime(), 4);
  auto push = [](const char* name, const EvtData& d, int code) {
    return guiEvents.push(name, "", &d, code, 0);
  };
  EvtData unknownPlan{};
  unknownPlan.flight_plan.id = 0;
  unknownPlan.flight_plan.type = TT_FlightPoint;
  unknownPlan.flight_plan.kind = FRK_Point;
  strcpy(unknownPlan.flight_plan.name, "Nope");
  EXPECT_EQ(push("__FlightPlan", unknownPlan, EVT_FLIGHT_PLAN), 1);
  auto moved = [](const char* ident, float lat, float lon) {
    EvtData d{};
    d.rnav.refKind = NRK_Navaid;
    d.rnav.kind = 25;
    memcpy(d.rnav.ident, ident, strlen(ident));
    memcpy(d.rnav.region, "LF", 2);
    d.rnav.latitude = lat;
    d.rnav.longitude = lon;
    return d;
  };
  EXPECT_EQ(push("__RNav", moved("ABC", 46.5f, 7.25f), 0), 1);
  EXPECT_EQ(push("__RNav", moved("ZZZ", 10, 10), 0), 1);
  // The child waits for this signal, so it finds all 7 records at once and can treat an empty ring
  // as the end.
  engine.signal();
  EXPECT_EQ(engine.join(), 0);
}

TEST_F(FlightPlanRuntime, RuntimeRecordsStayInsideThePayload) {
  FlightPoint p("X");
  EvtRecord e{};
  // Unterminated text: refused, the point unchanged.
  memset(e.evt_dt.flight_plan.text, 'A', sizeof e.evt_dt.flight_plan.text);
  EXPECT_FALSE(p.fromRuntime(&e));
  EXPECT_STREQ(p.name, "X");
  // Overlong fields are cut to their widths.
  std::string name(120, 'N');
  std::string text = name + "\tREGIONLONG\tDESCRIPTION_FAR_TOO_LONG\t2301\t1\t1\t2\t3\t4\t5\t6\t1\t1"
                            "\t7\t8\t9\t10\t11\t12";
  // The copy below takes one byte more than the size for the terminator, so the text must stay
  // under 264.
  ASSERT_LT(text.size(), 264u);
  memset(&e, 0, sizeof e);
  memcpy(e.evt_dt.flight_plan.text, text.c_str(), text.size() + 1);
  // The width-limited scan stops inside the name: the rest does not scan.
  EXPECT_FALSE(p.fromRuntime(&e));
  text = std::string(79, 'N') + "\tREGIONLONG\tDESC\t2301\t1\t1\t2\t3\t4\t5\t6\t1\t1\t7\t8\t9\t10\t11\t12";
  // The new text is shorter than the one before it. The terminator copied along is what cuts off
  // the old remainder.
  memcpy(e.evt_dt.flight_plan.text, text.c_str(), text.size() + 1);
  EXPECT_FALSE(p.fromRuntime(&e));  // the region is wider than 4
  text = std::string(79, 'N') + "\tREG\t???\t2301\t1\t1\t2\t3\t4\t5\t6\t1\t1\t7\t8\t9\t10\t11\t12";
  memcpy(e.evt_dt.flight_plan.text, text.c_str(), text.size() + 1);
  ASSERT_TRUE(p.fromRuntime(&e));
  EXPECT_EQ(strlen(p.name), 79u);
  EXPECT_STREQ(p.icao, "REG");
  EXPECT_STREQ(p.desc, "");
  EXPECT_DOUBLE_EQ(p.pos.x, 11);
  EXPECT_DOUBLE_EQ(p.pos.y, 12);

  // The text written never passes 263 characters.
  FlightPoint big("X");
  big.setName(std::string(200, 'B').c_str(), 0);
  // Written without an exponent this speed alone takes 31 digits, which together with the overlong
  // name strains the limit.
  big.speed = 1e30f;
  EXPECT_LE(big.runtimeText().size(), 263u);
}

TEST_F(FlightPlanRuntime, FollowersJoinUpdateAndLeave) {
  RNav nav;
  FlightPlan plan(&nav, "P1");
  FlightPlan orphan(nullptr, "P2");
  EvtRecord join = follower(FRK_Join, "Jet1", "3 1.5 2.5", 10);
  orphan.onRuntimeMsg(&join);
  EXPECT_TRUE(orphan.followers.empty());  // a plan without navigation ignores them

  plan.onRuntimeMsg(&join);
  ASSERT_EQ(plan.followers.size(), 1u);
  // The pointer is used across the next messages on purpose: an update has to change this same
  // object and not replace it.
  PlanFollower* f = plan.followers[0];
  EXPECT_STREQ(f->name, "Jet1");
  EXPECT_EQ(f->value1, 3);
  EXPECT_FLOAT_EQ(f->value2, 1.5f);
  EXPECT_FLOAT_EQ(f->value3, 2.5f);
  EXPECT_DOUBLE_EQ(f->pos.y, 20);
  EXPECT_EQ(f->kept, 0);
  plan.onRuntimeMsg(&join);  // joining twice adds nothing
  EXPECT_EQ(plan.followers.size(), 1u);

  EvtRecord update = follower(0, "Jet1", "4 5.5 6.5", 30);
  plan.onRuntimeMsg(&update);
  EXPECT_EQ(f->value1, 4);
  EXPECT_DOUBLE_EQ(f->pos.x, 30);
  // An update for a name that never joined is dropped; only a join adds a follower.
  EvtRecord other = follower(0, "Nobody", "9 9 9", 99);
  plan.onRuntimeMsg(&other);
  EXPECT_EQ(plan.followers.size(), 1u);

  // A kept follower is removed from the list, not deleted.
  PlanFollower kept;
  std::strcpy(kept.name, "Kept");
  kept.kept = 1;
  plan.followers.push_back(&kept);
  TestObject jet(TT_Entity, "Jet1");
  // The match is by name: jet is a separate object that merely shares the name Jet1.
  EXPECT_TRUE(plan.hasFollower(&jet));
  EvtRecord leaveUnknown = follower(FRK_Leave, "Ghost", "");
  plan.onRuntimeMsg(&leaveUnknown);
  EXPECT_EQ(plan.followers.size(), 2u);
  // A leave message marks the followers it passes over as seen, even when none of them is the one
  // leaving.
  EXPECT_EQ(f->seen, 1);
  EXPECT_EQ(kept.seen, 1);
  EvtRecord leaveKept = follower(FRK_Leave, "Kept", "");
  plan.onRuntimeMsg(&leaveKept);
  EXPECT_EQ(plan.followers.size(), 1u);
  EXPECT_STREQ(kept.name, "Kept");  // still alive
  EvtRecord leave = follower(FRK_Leave, "Jet1", "");
  // Jet1 was made by the plan and is not kept, so f is not used after this.
  plan.onRuntimeMsg(&leave);
  EXPECT_TRUE(plan.followers.empty());
  EXPECT_FALSE(plan.hasFollower(&jet));

  // An unterminated follower text is refused.
  EvtRecord bad = follower(FRK_Join, "Jet2", "");
  // Every byte becomes a digit and the terminator is gone. The join is refused as a whole, so no
  // follower is added with half-read values.
  memset(bad.evt_dt.flight_plan.text, '7', sizeof bad.evt_dt.flight_plan.text);
  plan.onRuntimeMsg(&bad);
  EXPECT_TRUE(plan.followers.empty());
}
