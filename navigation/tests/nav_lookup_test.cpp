/*
 * Builds small RNavDb databases in memory and checks lookup, creation, text parsing and removal.
 * Nothing here calls link(); where a test depends on its results, the map positions, the airports'
 * runway and procedure lists and the nav.ref pointers are filled in by hand. The database's lists
 * own the records, and the tests hold plain pointers that are good until the record is removed.
 * The removal tests wire records to each other first, then remove one and check that references,
 * airport lists and the selection no longer lead to it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "navigation/rnav_db.h"

namespace {

// A navaid placed at latitude/longitude (map coordinates, as linking leaves them).
GeoRefNavaid* navaidAt(RNavDb& db, const char* ident, const char* region, double lat, double lon,
                       const char* airport = "") {
  // Appends directly instead of calling createNavaid(), which would refuse a second record with
  // the same ident and region. The order of calls is the order of the list, so callers add idents
  // in ascending order for the binary search.
  auto* r = new GeoRefNavaid();
  navSetText(r->ident, ident), navSetText(r->region, region), navSetText(r->airport, airport);
  r->latitude = lat, r->longitude = lon;
  r->nav.pos = WCoord(lat, lon, 0, WC_LLA);
  r->nav.pos.convertToXYZ();
  // The container is made on first use, so a new database has none until a navaid is placed.
  if (!db.geo) db.geo.reset(new GeoRefSet());
  db.geo->navaids.emplace_back(r);
  return r;
}

WCoord lla(double lat, double lon) { return WCoord(lat, lon, 0, WC_LLA); }

// About 500 m and 5 km north of a latitude, in degrees.
constexpr double kNear = 500.0 / 111320.0;
// A degree of latitude is about 111320 m, so this is 0.0449 degrees, beyond the 1000 m limit
// tested below, while kNear at 0.0045 degrees is within it.
constexpr double kFar = 5000.0 / 111320.0;

}  // namespace

TEST(NavLookup, FindNavaidCases) {
  RNavDb db;
  EXPECT_EQ(db.findNavaid("ABC", "LF"), nullptr);  // no container
  // Sorted by ident: three of ident "ABC", two of them in LF.
  GeoRefNavaid* a1 = navaidAt(db, "ABC", "LF", 45.0, 6.0);
  // Placed between the two LF records, so a search for the second one has to pass over a record of
  // another region.
  GeoRefNavaid* b = navaidAt(db, "ABC", "ED", 50.0, 8.0, "EDDF");
  GeoRefNavaid* a2 = navaidAt(db, "ABC", "LF", 46.0, 7.0, "LFLL");
  navaidAt(db, "XYZ", "LF", 45.0, 6.0);
  // The region must match in every row. A matching airport or a position then chooses among the
  // records left; an airport that no navaid carries falls back to the first. For a position 5 km
  // north of a2, no record is within 1000 m, and a2 wins because a1 is more than 100 km away.
  struct Case {
    const char* what;
    const char* region;
    const char* airport;
    bool withPosition;
    WCoord position;
    GeoRefNavaid* expected;
  } cases[] = {
      // The binary search hits the third record; the scan starts at the first of that ident.
      {"no position: the first of the region", "LF", nullptr, false, WCoord(), a1},
      {"within 1000 m of the second", "LF", nullptr, true, lla(46.0 + kNear, 7.0), a2},
      {"within 1000 m of the first", "LF", nullptr, true, lla(45.0 + kNear, 6.0), a1},
      {"none that close: the nearer", "LF", nullptr, true, lla(46.0 + kFar, 7.0), a2},
      {"none that close, nearer the first", "LF", nullptr, true, lla(45.0 - kFar, 6.0), a1},
      {"airport matches", "LF", "LFLL", false, WCoord(), a2},
      {"airport no navaid carries", "LF", "LFXX", false, WCoord(), a1},
      {"other region", "ED", nullptr, false, WCoord(), b},
      {"unknown region", "EG", nullptr, false, WCoord(), nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(db.findNavaid("ABC", c.region, c.airport, c.withPosition ? &c.position : nullptr),
              c.expected)
        << c.what;
  }
  // ABD would sort between ABC and XYZ, so the search ends between existing records rather than at
  // either end of the list.
  EXPECT_EQ(db.findNavaid("ABD", "LF"), nullptr);
}

TEST(NavLookup, FindersOfEachKind) {
  RNavDb db;
  GeoRefWaypoint* w = db.createWaypoint("WP1", "LF");
  GeoRefHolding* h = db.createHolding("ABC", "LF");
  GndRefAirport* apt = db.createAirport("LFPG", "LF");
  GndRefRunway* rw = db.createRunway("09L", "LFPG", "LF");
  // Two routes may share a name when the second argument differs; findRoute() uses its flag to
  // tell them apart.
  AirRefEnroute* high = db.createRoute("UN1", 1);
  AirRefEnroute* low = db.createRoute("UN1", 0);
  AirRefRegion* reg = db.createRegion("EUR", RK_Region1);
  AirRefRestrict* rs = db.createRestrict("R12", "LF");
  AirRefProcedure* sid = db.createProcedure("P1", "LFPG", "LF", PK_Sid);
  AirRefProcedure* star = db.createProcedure("P2", "LFPG", "LF", PK_Star);
  AirRefProcedure* app = db.createProcedure("P3", "LFPG", "LF", PK_Approach);
  AirRefProcedure* fin = db.createProcedure("P4", "LFPG", "LF", PK_Final);
  // findAirportRunway() looks in the airport's own list, which is filled by hand because nothing
  // is linked here.
  apt->runways.push_back(rw);
  EXPECT_EQ(db.findWaypoint("WP1", "LF"), w);
  EXPECT_EQ(db.findHolding("ABC", "LF"), h);
  EXPECT_EQ(db.findHolding("ABC", "ED"), nullptr);
  EXPECT_EQ(db.findAirport("LFPG"), apt);
  EXPECT_EQ(db.findAirport("LFPG", "LF"), apt);
  EXPECT_EQ(db.findAirport("LFPG", "ED"), nullptr);
  EXPECT_EQ(db.findRunway("09L", "LFPG"), rw);
  EXPECT_EQ(db.findRunway("09L", "LFPG", "ED"), nullptr);
  EXPECT_EQ(db.findAirportRunway("09L", apt), rw);
  EXPECT_EQ(db.findAirportRunway("09L", nullptr), nullptr);
  EXPECT_EQ(db.findRoute("UN1", true), high);
  EXPECT_EQ(db.findRoute("UN1", false), low);
  EXPECT_EQ(db.findRegion("EUR"), reg);
  EXPECT_EQ(db.findRestrict("R12", "LF"), rs);
  EXPECT_EQ(db.findRestrict("R12", "ED"), nullptr);
  EXPECT_EQ(db.findProcedure("P1", "LFPG", "LF"), sid);
  // A null region and, in the next check, an empty one both mean any region, whereas findSid()
  // below fails on a region that differs.
  EXPECT_EQ(db.findProcedure("P2", "LFPG", nullptr), star);
  EXPECT_EQ(db.findProcedure("P3", "LFPG", ""), app);
  EXPECT_EQ(db.findProcedure("P4", "LFPG", "LF"), nullptr);  // never a final
  EXPECT_EQ(db.findFinal("P4", "LFPG"), fin);
  EXPECT_EQ(db.findSid("P1", "LFPG", "ED"), nullptr);
  sid->legs.emplace_back(new AirProcLeg());
  navSetText(sid->legs[0]->transition, "RW09");
  EXPECT_TRUE(RNavDb::procHasTransition("RW09", sid));
  EXPECT_FALSE(RNavDb::procHasTransition("RW27", sid));
  // A leg whose transition is "ALL" belongs to every transition, so RW27 now matches although no
  // leg names it.
  navSetText(sid->legs[0]->transition, "ALL");
  EXPECT_TRUE(RNavDb::procHasTransition("RW27", sid));
}

TEST(NavLookup, FindNearestNamedScansEveryKind) {
  RNavDb db;
  // Stores map coordinates as linking would, while the search point is passed as latitude and
  // longitude.
  auto place = [](NavRef& nav, double lat, double lon) {
    nav.pos = lla(lat, lon);
    nav.pos.convertToXYZ();
  };
  GndRefAirport* apt = db.createAirport("NAM", "LF");
  place(apt->nav, 45.0, 6.0);
  navaidAt(db, "NAM", "ED", 45.5, 6.0);
  // A three-letter region comes back whole here, whereas a navaid's region is cut to two letters.
  GeoRefWaypoint* w = db.createWaypoint("NAM", "EGT");
  place(w->nav, 45.2, 6.0);
  GeoRefHolding* h = db.createHolding("NAM", "LI");
  place(h->nav, 44.9, 6.0);
  // All records lie on one meridian, so latitude differences decide. At 44.5 the holding at 44.9
  // is 0.4 degrees away and beats the airport at 0.5; at 45.45 the navaid at 45.5 beats the
  // waypoint at 45.2. Each record has its own region, which confirms which one was reported.
  struct Case {
    double lat;
    const WCoord* expected;
    int kind;
    const char* region;
  } cases[] = {{45.01, &apt->nav.pos, NRK_Airport, "LF"},
               {45.45, &db.geo->navaids[0]->nav.pos, NRK_Navaid, "ED"},
               {45.21, &w->nav.pos, NRK_Waypoint, "EGT"},
               {44.5, &h->nav.pos, NRK_Holding, "LI"}};
  for (const Case& c : cases) {
    int kind = 0;
    // The finder gets no buffer size, so the array must hold the longest region and its
    // terminator.
    char region[8] = "";
    // The result is the address of the record's own position, not a copy, so it is good only as
    // long as the record.
    EXPECT_EQ(db.findNearestNamed(lla(c.lat, 6.0), "NAM", &kind, region), c.expected) << c.lat;
    EXPECT_EQ(kind, c.kind) << c.lat;
    EXPECT_STREQ(region, c.region) << c.lat;
  }
  int kind = 0;
  char region[8] = "";
  EXPECT_EQ(db.findNearestNamed(lla(45, 6), "NONE", &kind, region), nullptr);
}

TEST(NavLookup, OppositeRunway) {
  RNavDb db;
  GndRefAirport* apt = db.createAirport("LFPG", "LF");
  auto runway = [&](const char* ident, float bearing) {
    GndRefRunway* r = db.createRunway(ident, "LFPG", "LF");
    r->bearing = bearing;
    apt->runways.push_back(r);
    return r;
  };
  // The partner must have a bearing about 180 degrees away and the other side letter. From 09L at
  // 92 that means 272 and R, so 27R is chosen over 27L.
  GndRefRunway* l092 = runway("09L", 92.0f);
  GndRefRunway* l272 = runway("27L", 272.0f);
  GndRefRunway* r272 = runway("27R", 272.0f);
  GndRefRunway* c180 = runway("18", 180.0f);
  // The bearing is 359, not 360, so the match with runway 18 needs both a tolerance and a
  // comparison that wraps at north: the opposite of 180 is 0, one degree from 359.
  GndRefRunway* c000 = runway("36", 359.0f);
  EXPECT_EQ(db.findOppositeRunway(l092, apt), r272);
  // Gives the same partner without the airport argument, even though the runway's nav.ref was
  // never set.
  EXPECT_EQ(db.findOppositeRunway(l092), r272);
  EXPECT_EQ(db.findOppositeRunway(r272, apt), l092);
  EXPECT_EQ(db.findOppositeRunway(l272, apt), nullptr);  // no R runway near 92
  // Without a side letter any candidate of the opposite bearing matches.
  EXPECT_EQ(db.findOppositeRunway(c180, apt), c000);
  EXPECT_EQ(db.findOppositeRunway(nullptr), nullptr);
}

TEST(NavLookup, CreateTwiceGivesNullAndKindNames) {
  RNavDb db;
  GeoRefNavaid* n = db.createNavaid("ABC", "LF");
  ASSERT_NE(n, nullptr);
  // An origin of 1 marks records made through the create methods.
  EXPECT_EQ(n->origin, 1);
  EXPECT_STREQ(n->ident, "ABC");
  EXPECT_EQ(db.createNavaid("ABC", "LF"), nullptr);
  EXPECT_NE(db.createNavaid("ABC", "ED"), nullptr);
  EXPECT_NE(db.createWaypoint("W", "LF"), nullptr);
  EXPECT_EQ(db.createWaypoint("W", "LF"), nullptr);
  EXPECT_NE(db.createProcedure("P", "A", "LF", PK_Star), nullptr);
  EXPECT_EQ(db.createProcedure("P", "A", "LF", PK_Star), nullptr);
  // With this kind the new procedure enters none of the lists, so the caller owns it and the
  // unique_ptr frees it. The count below still sees just the star.
  std::unique_ptr<AirRefProcedure> loose(db.createProcedure("P", "A", "LF", 115));
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(db.countProcedures() + db.countFinals(), 1);
  // A text longer than its field is cut to the width less one.
  GeoRefNavaid* longer = db.createNavaid("ABCDEFGH", "LFXX");
  EXPECT_STREQ(longer->ident, "ABCDE");
  EXPECT_STREQ(longer->region, "LF");

  // Names exist for 2300 to 2312 and for 2400 and 2401. The "undef" rows sit right beside those
  // ranges to catch an index that is off by one.
  struct Name {
    int kind;
    const char* name;
  } names[] = {{2300, "NoSelection"}, {2301, "GeoRefNavaid"}, {2307, "AirRefSid"},
               {2312, "AirRefFinal"}, {2400, "AirProcLeg"},   {2401, "AirRouteLeg"},
               {2313, "undef"},       {2399, "undef"},        {2402, "undef"}};
  for (const Name& c : names) EXPECT_STREQ(RNavDb::kindName(c.kind), c.name) << c.kind;
}

TEST(NavLookup, RefPosition) {
  RNavDb db;
  GeoRefNavaid* n = db.createNavaid("A", "LF");
  // No position is linked, so the results below have to come from the latitude and longitude
  // fields.
  n->latitude = 45, n->longitude = 6;
  GndRefAirport* a = db.createAirport("B", "LF");
  a->latitude = 49, a->longitude = 2.5, a->elevation = 100;
  bool found = false;
  WCoord p = RNavDb::refPosition(NRK_Navaid, n, &found);
  EXPECT_TRUE(found);
  EXPECT_EQ(p.ctype, WC_LLA);
  EXPECT_DOUBLE_EQ(p.lat, 45);
  EXPECT_DOUBLE_EQ(p.lon, 6);
  p = RNavDb::refPosition(NRK_Airport, a, &found);
  EXPECT_TRUE(found);
  EXPECT_DOUBLE_EQ(p.lat, 49);
  // The airport's elevation of 100 is not carried into the altitude.
  EXPECT_DOUBLE_EQ(p.alt, 0);
  // The kind says how the untyped pointer is to be read. For a holding no position is given: found
  // is overwritten with false and the coordinates are zero.
  p = RNavDb::refPosition(NRK_Holding, n, &found);
  EXPECT_FALSE(found);
  EXPECT_DOUBLE_EQ(p.lat, 0);
}

TEST(NavLookup, ImportedTexts) {
  // A leading W makes the value negative, other letters are skipped, and a text without digits
  // gives 0.
  struct Mag {
    const char* text;
    int value;
  } mags[] = {{"W12", -12}, {"T7", 7}, {"E5", 5}, {"12", 12}, {"W", 0}};
  for (const Mag& c : mags) EXPECT_EQ(RNavDb::parseMagVariation(c.text), c.value) << c.text;
  // The digits are degrees, minutes, seconds and hundredths, with two degree digits after N or S
  // and three after E or W. N45123456 is 45 deg 12 min 34.56 s, or 45.2096; S and W negate. An
  // unknown letter or a text that is too short gives 0.
  struct LatLon {
    const char* text;
    double degrees;
  } texts[] = {{"N45123456", 45 + 12 / 60.0 + 34.56 / 3600.0},
               {"S45123456", -(45 + 12 / 60.0 + 34.56 / 3600.0)},
               {"W123302000", -(123 + 30 / 60.0 + 20 / 3600.0)},
               {"E007000000", 7.0},
               {"X45123456", 0},
               {"N4512", 0}};
  for (const LatLon& c : texts)
    EXPECT_NEAR(RNavDb::parseCompactLatLon(c.text), c.degrees, 1e-9) << c.text;
}

// Removal leaves no pointer to the removed record behind (run in the sanitised build too).
TEST(NavRemove, RemovedRecordsLeaveNoPointerBehind) {
  RNavDb db;
  GndRefAirport* apt = db.createAirport("LFPG", "LF");
  GeoRefNavaid* fix = db.createNavaid("ABC", "LF");
  GndRefRunway* rw = db.createRunway("09L", "LFPG", "LF");
  // The links that link() would make are set by hand in both directions: the runway points to its
  // airport and the airport lists the runway.
  rw->nav.ref = apt, rw->nav.refKind = NRK_Airport;
  apt->runways.push_back(rw);
  GeoRefHolding* h = db.createHolding("ABC", "LF");
  h->nav.ref = fix, h->nav.refKind = NRK_Navaid;
  AirRefEnroute* route = db.createRoute("UN1", 0);
  route->legs.emplace_back(new AirRouteLeg());
  route->legs[0]->nav.ref = fix, route->legs[0]->nav.refKind = NRK_Navaid;
  AirRefProcedure* sid = db.createProcedure("S", "LFPG", "LF", PK_Sid);
  sid->legs.emplace_back(new AirProcLeg());
  sid->legs[0]->nav.ref = fix, sid->legs[0]->nav.refKind = NRK_Navaid;
  apt->sids.push_back(sid);
  // All lists start out as fully processed, so a state of 0 later can only come from the removal.
  for (int16_t& s : db.listState) s = 3;

  db.selected = fix, db.selectedKind = NRK_Navaid;
  EXPECT_TRUE(db.removeNavaid(fix));
  EXPECT_FALSE(db.removeNavaid(fix));  // no longer in the list
  EXPECT_EQ(db.selected, nullptr);
  EXPECT_EQ(db.selectedKind, NRK_None);
  // Holdings, route legs and procedure legs each embed a NavRef, and every one of them that points
  // at the removed navaid must be cleared, pointer and kind alike.
  for (NavRef* nav : {&h->nav, &route->legs[0]->nav, &sid->legs[0]->nav}) {
    EXPECT_EQ(nav->ref, nullptr);
    EXPECT_EQ(nav->refKind, NRK_None);
  }
  // Their lists are linked again.
  EXPECT_EQ(db.listState[NavSymHoldings], 0);
  EXPECT_EQ(db.listState[NavSymRoutes], 0);
  EXPECT_EQ(db.listState[NavSymSids], 0);
  // No airport referred to the navaid, so that list keeps its state.
  EXPECT_EQ(db.listState[NavSymAirports], 3);

  EXPECT_TRUE(db.removeProcedure(sid));
  EXPECT_TRUE(apt->sids.empty());
  EXPECT_TRUE(db.removeRunway(rw));
  EXPECT_TRUE(apt->runways.empty());
  // This runway is left out of the airport's list on purpose: its reference must be cleared even
  // though the airport does not know it.
  GndRefRunway* rw2 = db.createRunway("27R", "LFPG", "LF");
  rw2->nav.ref = apt, rw2->nav.refKind = NRK_Airport;
  EXPECT_TRUE(db.removeAirport(apt));
  EXPECT_EQ(rw2->nav.ref, nullptr);
  EXPECT_EQ(rw2->nav.refKind, NRK_None);
  // A record that another database holds is not removed.
  RNavDb empty;
  EXPECT_FALSE(empty.removeRoute(route));
  AirRefProcedure* star = db.createProcedure("T", "LFPG", "LF", PK_Star);
  EXPECT_FALSE(empty.removeProcedure(star));
  // A star with the same texts now exists in the other database. Removal still fails and the count
  // stays at 1, because records are matched by address and not by name.
  empty.createProcedure("T", "LFPG", "LF", PK_Star);
  EXPECT_FALSE(empty.removeProcedure(star));
  EXPECT_EQ(empty.countStars(), 1);
}

TEST(NavRemove, RemoveDependentsAndDeleteSelected) {
  RNavDb db;
  GeoRefNavaid* fix = db.createNavaid("ABC", "LF");
  GeoRefHolding* h = db.createHolding("ABC", "LF");
  // Only the pointer is set and the kind is left alone, so dependents have to be recognised by the
  // address they refer to.
  h->nav.ref = fix;
  GeoRefWaypoint* w = db.createWaypoint("W", "LF");
  w->nav.ref = fix;
  GeoRefHolding* other = db.createHolding("XYZ", "LF");
  AirRefEnroute* route = db.createRoute("UN1", 0);
  for (int i = 0; i < 3; i++) route->legs.emplace_back(new AirRouteLeg());
  // Only the middle leg depends on the fix, so the route stays with its other two legs.
  route->legs[1]->nav.ref = fix;
  AirRefProcedure* app = db.createProcedure("A", "LFPG", "LF", PK_Approach);
  app->legs.emplace_back(new AirProcLeg());
  // The approach loses its only leg but is itself kept, with an empty leg list.
  app->legs[0]->nav.ref = fix;
  fix->nav.ref = fix;  // the record itself is not a dependent
  // The selected waypoint is itself a dependent, so removing it must also clear the selection.
  db.selected = w, db.selectedKind = NRK_Waypoint;
  db.removeDependents(fix);
  EXPECT_EQ(db.countHoldings(), 1);
  EXPECT_EQ(db.geo->holdings[0].get(), other);
  EXPECT_EQ(db.countWaypoints(), 0);
  EXPECT_EQ(db.countNavaids(), 1);
  EXPECT_EQ(route->legs.size(), 2u);
  EXPECT_TRUE(app->legs.empty());
  EXPECT_EQ(db.selected, nullptr);

  // deleteSelected for each kind.
  struct Case {
    // make adds one record of the kind and returns it untyped; count reads the size of the list it
    // went into.
    int kind;
    std::function<void*()> make;
    std::function<int()> count;
  };
  // The lambdas only run inside the loop, one row after another, so each record is created and
  // deleted before the next is made. Runway R1 is therefore created when its airport A1 is already
  // gone.
  Case cases[] = {
      {NRK_Navaid, [&] { return (void*)db.createNavaid("N1", "LF"); }, [&] { return db.countNavaids(); }},
      {NRK_Waypoint, [&] { return (void*)db.createWaypoint("W1", "LF"); }, [&] { return db.countWaypoints(); }},
      {NRK_Holding, [&] { return (void*)db.createHolding("H1", "LF"); }, [&] { return db.countHoldings(); }},
      {NRK_Airport, [&] { return (void*)db.createAirport("A1", "LF"); }, [&] { return db.countAirports(); }},
      {NRK_Runway, [&] { return (void*)db.createRunway("R1", "A1", "LF"); }, [&] { return db.countRunways(); }},
      {NRK_Route, [&] { return (void*)db.createRoute("RT1", 1); }, [&] { return db.countRoutes(); }},
      {NRK_Sid, [&] { return (void*)db.createProcedure("S1", "A", "", PK_Sid); }, [&] { return db.countSids(); }},
      {NRK_Star, [&] { return (void*)db.createProcedure("S1", "A", "", PK_Star); }, [&] { return db.countStars(); }},
      {NRK_Approach, [&] { return (void*)db.createProcedure("S1", "A", "", PK_Approach); }, [&] { return db.countApproaches(); }},
      {NRK_Final, [&] { return (void*)db.createProcedure("S1", "A", "", PK_Final); }, [&] { return db.countFinals(); }},
      {NRK_Region, [&] { return (void*)db.createRegion("G1", RK_Region1); }, [&] { return db.countRegions(); }},
      {NRK_Restrict, [&] { return (void*)db.createRestrict("X1", "LF"); }, [&] { return db.countRestricts(); }},
  };
  for (Case& c : cases) {
    // Counts are compared with their earlier value because records from the first half of the test
    // are still held.
    int before = c.count();
    db.selected = c.make();
    db.selectedKind = c.kind;
    ASSERT_EQ(c.count(), before + 1) << c.kind;
    db.deleteSelected();
    EXPECT_EQ(c.count(), before) << c.kind;
    EXPECT_EQ(db.selected, nullptr) << c.kind;
  }
  // With no kind selected the call changes nothing, and the first navaid is still there.
  db.selectedKind = NRK_None;
  db.deleteSelected();
  EXPECT_EQ(db.countNavaids(), 1);
}
