// Linking, sorting, cropping and the updates of the reference data. Geometry is checked
// against GeographicLib on the sphere that position offsets use (radius 6378137 m).
#include <GeographicLib/Geodesic.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "database/database.h"
#include "navigation/navigation_part.h"
#include "navigation/rnav_db.h"
#include "database/tests/support/db_test_env.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Zero flattening makes the ellipsoid a sphere, so Direct and Inverse give plain great-circle
// results. The object is built on the first call and shared by later ones.
const GeographicLib::Geodesic& sphere() {
  static const GeographicLib::Geodesic g(6378137.0, 0.0);
  return g;
}

WCoord lla(double lat, double lon) { return WCoord(lat, lon, 0, WC_LLA); }

// Leaves c untouched and works whatever type it holds, so it can be used on records that link()
// has already moved to map coordinates.
WCoord asLLA(const WCoord& c) {
  WCoord out;
  c.convertedCopy(out, WC_LLA);
  return out;
}

// The distance in metres between a coordinate and a latitude/longitude on the sphere.
double apart(const WCoord& c, double lat, double lon) {
  WCoord g = asLLA(c);
  double s = 0;
  sphere().Inverse(g.lat, g.lon, lat, lon, s);
  return s;
}

// createNavaid() refuses an ident and region that are already held, and the sorting test needs
// such duplicates, so a refusal falls through to a direct append. The list owns the record through
// a unique_ptr, so the returned pointer stays good while the list grows, until the record is
// removed.
GeoRefNavaid* addNavaid(RNavDb& db, const char* ident, const char* region, double lat,
                        double lon) {
  GeoRefNavaid* r = db.createNavaid(ident, region);
  if (!r) {  // the same ident and region already held
    db.geo->navaids.emplace_back(new GeoRefNavaid());
    r = db.geo->navaids.back().get();
    navSetText(r->ident, ident), navSetText(r->region, region);
  }
  r->latitude = lat, r->longitude = lon;
  return r;
}

// The region is fixed to "LF", the bearing is in degrees and the length in feet. The created
// record is used without a null test, so callers pass an ident and airport pair that is new to the
// database.
GndRefRunway* addRunway(RNavDb& db, const char* ident, const char* airport, double lat,
                        double lon, float bearing, float lengthFeet) {
  GndRefRunway* r = db.createRunway(ident, airport, "LF");
  r->latitude = lat, r->longitude = lon;
  r->bearing = bearing, r->length = lengthFeet;
  return r;
}

}  // namespace

// Each row drops or adds one input to show which value wins. Length comes from the leg distance if
// there is one, otherwise from speed times leg time. Width is twice the turn radius if that is
// given; otherwise a half turn lasts 60 s, so pi * width / 2 = speed * 60. At 220 kn that is
// 113.18 m/s, a 6790.7 m leg and a 4323 m width. With no speed the rows expect 141.4721 m/s (275
// kn) and 90 s at 15000 ft, or 118.32212 m/s (230 kn) and 60 s at 5000 ft.
TEST(NavLink, HoldingGeometryCases) {
  struct Case {
    const char* what;
    float altitudeFeet, speedKnots, legDistance, legTime, turnRadius;
    char turn;
    double length, width;  // metres
  } cases[] = {
      {"220 kn at 5000 ft, nothing else", 5000, 220, 0, 0, 0, 'R', 220 * 0.514444 * 60,
       220 * 0.514444 * 60 * 2 / kPi},
      {"no speed at 15000 ft", 15000, 0, 0, 0, 0, 'R', 141.4721 * 90, 141.4721 * 60 * 2 / kPi},
      {"no speed at 5000 ft", 5000, 0, 0, 0, 0, 'L', 118.32212 * 60, 118.32212 * 60 * 2 / kPi},
      {"leg time 1.5 min, left turns", 5000, 200, 0, 1.5f, 0, 'L', 200 * 0.514444 * 90,
       200 * 0.514444 * 60 * 2 / kPi},
      {"leg distance and turn radius", 5000, 200, 4, 1.5f, 1.5f, 'R', 4 * 1852.0,
       2 * 1.5 * 1852.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RNavDb db;
    addNavaid(db, "ABC", "LF", 45.0, 6.0);
    GeoRefHolding* h = db.createHolding("ABC", "LF");
    h->altitudeLow = c.altitudeFeet, h->speed = c.speedKnots;
    // In the last row both distance and time are set, and the distance decides: 4 NM is 7408 m,
    // while 1.5 min at 200 kn would give 9260 m.
    h->legDistance = c.legDistance, h->legTime = c.legTime, h->turnRadius = c.turnRadius;
    h->turn = c.turn, h->inboundCourse = 30.0f;
    db.link();
    // A zero section code resolves against the navaids (the record keeps its code).
    EXPECT_EQ(h->fixSection, 0);
    ASSERT_EQ(h->nav.refKind, NRK_Navaid);
    EXPECT_EQ(h->nav.ref, db.geo->navaids[0].get());
    EXPECT_NEAR(asLLA(h->nav.pos).lat, 45.0, 1e-9);
    // Linking puts the altitude into z in metres, for example 5000 ft as 1524 m, so z is read
    // directly and only the latitude goes through asLLA().
    EXPECT_NEAR(h->nav.pos.z, c.altitudeFeet * 0.3048, 1e-6);

    // The holding lies on the side of the turn, at right angles to the 30 degree inbound course:
    // bearing 120 for right turns, -60 for left.
    double side = c.turn == 'L' ? -90.0 : 90.0;
    double abLat, abLon, obLat, obLon, ibLat, ibLon;
    // The abeam point is one width to the side of the fix. Both far ends lie one length back along
    // 210, the reverse of the inbound course, one starting from the abeam point and one from the
    // fix.
    sphere().Direct(45.0, 6.0, 30.0 + side, c.width, abLat, abLon);
    sphere().Direct(abLat, abLon, 210.0, c.length, obLat, obLon);
    sphere().Direct(45.0, 6.0, 210.0, c.length, ibLat, ibLon);
    EXPECT_LT(apart(h->abeam, abLat, abLon), 1e-3);
    EXPECT_LT(apart(h->outboundEnd, obLat, obLon), 1e-3);
    EXPECT_LT(apart(h->inboundEnd, ibLat, ibLon), 1e-3);
    EXPECT_NEAR(apart(h->inboundEnd, 45.0, 6.0), c.length, 0.1);
    EXPECT_NEAR(apart(h->abeam, 45.0, 6.0), c.width, 0.1);
  }
}

TEST(NavLink, RunwaysTakeTheirAirportAndEnds) {
  RNavDb db;
  GndRefAirport* apt = db.createAirport("LFXX", "LF");
  apt->latitude = 45.0, apt->longitude = 6.0;
  GndRefRunway* r09 = addRunway(db, "09", "LFXX", 45.0, 6.0, 90.0f, 10000);
  GndRefRunway* r27 = addRunway(db, "27", "LFXX", 45.001, 6.04, 270.0f, 10000);
  GndRefRunway* r18 = addRunway(db, "18", "LFXX", 45.02, 6.01, 180.0f, 5000);
  // The returned pointer is not kept, because link() deletes this record.
  addRunway(db, "05", "ZZZZ", 46.0, 7.0, 50.0f, 4000);  // no such airport
  db.link();

  ASSERT_EQ(db.countRunways(), 3);  // the one without its airport is gone
  EXPECT_EQ(apt->runways.size(), 3u);
  EXPECT_EQ(r09->nav.ref, apt);
  EXPECT_EQ(r09->nav.refKind, NRK_Airport);

  // With an opposite runway: the end at its position, the bearing the heading to it.
  double s, azi1, azi2;
  // Inverse gives the azimuth at the start in azi1 and at the far end in azi2; only azi1 is the
  // runway's heading. Here it is about 88 degrees and replaces the 90 that was set, just as the
  // other threshold replaces the end that 10000 ft would give.
  sphere().Inverse(45.0, 6.0, 45.001, 6.04, s, azi1, azi2);
  EXPECT_LT(apart(r09->endPos, 45.001, 6.04), 1e-3);
  EXPECT_NEAR(r09->bearing, azi1, 1e-4);
  sphere().Inverse(45.001, 6.04, 45.0, 6.0, s, azi1, azi2);
  // GeographicLib returns azimuths from -180 to 180 while the record holds 0 to 360, so about -92
  // is expected as 268.
  EXPECT_NEAR(r27->bearing, azi1 < 0 ? azi1 + 360 : azi1, 1e-4);
  EXPECT_GE(r27->bearing, 0.0f);
  // Without one: length in feet along the bearing.
  double lat, lon;
  // Runway 18 has no partner in the list, so its end is 5000 ft, or 1524 m, due south and its
  // bearing stays as given.
  sphere().Direct(45.02, 6.01, 180.0, 5000 * 0.3048, lat, lon);
  EXPECT_LT(apart(r18->endPos, lat, lon), 1e-3);
  EXPECT_FLOAT_EQ(r18->bearing, 180.0f);

  // Linking again keeps the airport's list as it is.
  db.listState[NavSymRunways] = 0;
  // With its state at zero the runway list is linked afresh, although the airport already lists
  // these runways. The size below would grow if they were entered twice.
  db.link();
  EXPECT_EQ(apt->runways.size(), 3u);
}

TEST(NavLink, ProcedureSegmentsAndLegFixes) {
  RNavDb db;
  GndRefAirport* apt = db.createAirport("LFXX", "LF");
  apt->latitude = 45.0, apt->longitude = 6.0;
  addNavaid(db, "NAV", "LF", 45.1, 6.1);
  AirRefProcedure* p = db.createProcedure("SID1", "LFXX", "LF", PK_Sid);
  // A sequence number that falls back starts a new segment: 1, 2, 3 is the first and 1, 2 the
  // second, so two are expected.
  const int seqs[] = {1, 2, 3, 1, 2};
  for (int i = 0; i < 5; i++) {
    p->legs.emplace_back(new AirProcLeg());
    AirProcLeg& leg = *p->legs.back();
    leg.sequence = (int16_t)seqs[i];
    navSetText(leg.airport, "LFXX"), navSetText(leg.airportRegion, "LF");
    // Every leg gets its own altitude, so a position taken over from the previous leg can be told
    // apart from an altitude taken over with it.
    leg.altitude = 1000.0f * (i + 1);
  }
  // The second leg names the navaid; the first names nothing (takes the airport); the others
  // have no fix and take the previous leg's position.
  AirProcLeg& second = *p->legs[1];
  navSetText(second.fixIdent, "NAV"), navSetText(second.fixRegion, "LF");
  second.fixSection = 'D';
  db.link();
  EXPECT_EQ(p->segments, 2);
  EXPECT_EQ(p->legs[0]->nav.refKind, NRK_Airport);
  EXPECT_EQ(p->legs[0]->nav.ref, apt);
  EXPECT_EQ(second.nav.refKind, NRK_Navaid);
  EXPECT_NEAR(apart(second.nav.pos, 45.1, 6.1), 0.0, 1e-3);
  EXPECT_NEAR(second.nav.pos.z, 2000 * 0.3048, 1e-3);
  // The third leg inherits the place but not the reference: its kind stays NRK_None, and z comes
  // from its own 3000 ft (914.4 m), not from the 2000 ft of the leg before.
  EXPECT_EQ(p->legs[2]->nav.refKind, NRK_None);
  EXPECT_NEAR(apart(p->legs[2]->nav.pos, 45.1, 6.1), 0.0, 1e-3);
  EXPECT_NEAR(p->legs[2]->nav.pos.z, 3000 * 0.3048, 1e-3);
  // Linking also enters the procedure in its airport's list, which createProcedure() alone is not
  // relied on to do here.
  ASSERT_EQ(apt->sids.size(), 1u);
  EXPECT_EQ(apt->sids[0], p);
}

TEST(NavLink, ResolveFixByCodeLetters) {
  RNavDb db;
  // All three records share ident and region, so only the section and subsection letters can
  // decide which one is found.
  GeoRefNavaid* nav = addNavaid(db, "FIX", "LF", 45.0, 6.0);
  GeoRefWaypoint* wp = db.createWaypoint("FIX", "LF");
  GndRefAirport* apt = db.createAirport("FIX", "LF");
  // Section 'D' gives a navaid with 'B' or with no subsection. 'P' depends on its subsection: 'A'
  // is an airport, 'C' a waypoint, 'N' a navaid. An unhandled pair such as 'E' and 'B', an empty
  // ident or an unknown ident gives null and NRK_None.
  struct Case {
    char section, subsection;
    const char* ident;
    void* expected;
    int kind;
  } cases[] = {
      {'P', 'A', "FIX", apt, NRK_Airport},   {'E', 'A', "FIX", wp, NRK_Waypoint},
      {'P', 'C', "FIX", wp, NRK_Waypoint},   {'D', 'B', "FIX", nav, NRK_Navaid},
      {'D', 0, "FIX", nav, NRK_Navaid},      {'P', 'N', "FIX", nav, NRK_Navaid},
      {'E', 'B', "FIX", nullptr, NRK_None},  {'P', 'A', "", nullptr, NRK_None},
      {'D', ' ', "NONE", nullptr, NRK_None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.section) + std::string(1, c.subsection) + c.ident);
    NavRef ref;
    // Both flags start at 1 so that the checks below show they are cleared on failed lookups as
    // well as on successful ones.
    ref.highlight = 1, ref.mark = 1;
    ref.pos = lla(45.0, 6.0);
    EXPECT_EQ(db.resolveFix(ref, c.section, c.subsection, c.ident, "LF", nullptr),
              c.expected != nullptr);
    EXPECT_EQ(ref.ref, c.expected);
    EXPECT_EQ(ref.refKind, c.kind);
    EXPECT_EQ(ref.highlight, 0);
    EXPECT_EQ(ref.mark, 0);
    EXPECT_NEAR(apart(ref.pos, 45.0, 6.0), 0.0, 1e-3);  // the position stays
  }
}

TEST(NavLink, SortingIsStableByUnsignedBytesAndSkipsShortLists) {
  // Joins ident and text1 of each navaid, so one string shows both the order of idents and the
  // order among equal ones.
  auto idents = [](RNavDb& db) {
    std::string s;
    for (auto& r : db.geo->navaids) s += std::string(r->ident) + r->text1 + " ";
    return s;
  };
  {
    RNavDb db;
    addNavaid(db, "B", "LF", 45, 6), addNavaid(db, "A", "LF", 45, 6);
    db.sortLists();
    EXPECT_EQ(idents(db), "B A ");  // two are left as they are
    // The state reaches 3 even though nothing was moved.
    EXPECT_EQ(db.state, 3);
  }
  RNavDb db;
  // Byte 0xC9 is 201 unsigned and belongs after 'Z' (90); compared as signed char it would be -55
  // and come first. The number beside each ident is its place among equal idents, so B1 B2 B3 must
  // keep that order.
  const char* order[][2] = {{"\xC9T", "1"}, {"B", "1"}, {"Z", "1"}, {"B", "2"}, {"A", "1"},
                            {"B", "3"}};
  for (auto& o : order) navSetText(addNavaid(db, o[0], "LF", 45, 6)->text1, o[1]);
  // Three is the smallest count that shows sorting, since two records are left alone.
  for (const char* ident : {"W2", "W1", "W3"}) db.createWaypoint(ident, "LF");
  for (const char* ident : {"H2", "H1", "H3"}) db.createHolding(ident, "LF");
  db.sortLists();
  EXPECT_EQ(idents(db), "A1 B1 B2 B3 Z1 \xC9T1 ");
  EXPECT_STREQ(db.geo->waypoints[0]->ident, "W1");
  EXPECT_STREQ(db.geo->holdings[2]->fixIdent, "H3");
  // The sorted lists serve the binary-search lookups.
  EXPECT_STREQ(db.findNavaid("Z", "LF")->ident, "Z");
}

TEST(NavLink, CropMarksOnlyWithoutPurge) {
  RNavDb db;
  addNavaid(db, "IN", "LF", 45.0, 6.0);
  addNavaid(db, "OUT", "LF", 50.0, 6.0);
  db.link();
  // The corners are the south-west and north-east of the box. OUT has a longitude inside it and
  // lies outside by latitude alone.
  EXPECT_EQ(db.cropTo(lla(44, 5), lla(46, 7), false), 1);
  ASSERT_EQ(db.countNavaids(), 2);
  EXPECT_EQ(db.geo->navaids[0]->nav.mark, 0);
  EXPECT_EQ(db.geo->navaids[1]->nav.mark, 1);
}

// Purging leaves nothing pointing at a removed record (the sanitised build checks the reads).
TEST(NavLink, CropWithPurgeRemovesTheOutsideAndEveryPointerToIt) {
  RNavDb db;
  GeoRefNavaid* in = addNavaid(db, "IN", "LF", 45.0, 6.0);
  addNavaid(db, "OUT1", "LF", 50.0, 6.0);
  addNavaid(db, "OUT2", "LF", 50.5, 6.0);
  GndRefAirport* inside = db.createAirport("LFIN", "LF");
  inside->latitude = 45.2, inside->longitude = 6.2;
  GndRefAirport* outside = db.createAirport("LFOU", "LF");
  outside->latitude = 50.0, outside->longitude = 7.0;
  addRunway(db, "09", "LFIN", 45.2, 6.2, 90, 6000);
  addRunway(db, "27", "LFOU", 50.0, 7.0, 270, 6000);
  db.createHolding("OUT1", "LF");                       // fix outside, holding ends outside too
  db.createHolding("IN", "LF");
  // R1 loses both of its legs and must go as a whole. R2 loses only the middle one and must stay
  // with two.
  AirRefEnroute* gone = db.createRoute("R1", 0);
  AirRefEnroute* kept = db.createRoute("R2", 0);
  auto addLeg = [](AirRefEnroute* r, const char* ident) {
    r->legs.emplace_back(new AirRouteLeg());
    navSetText(r->legs.back()->fixIdent, ident), navSetText(r->legs.back()->fixRegion, "LF");
    r->legs.back()->fixSection = 'D';
  };
  addLeg(gone, "OUT1"), addLeg(gone, "OUT2");
  addLeg(kept, "IN"), addLeg(kept, "OUT1"), addLeg(kept, "IN");
  // S1 belongs to the outside airport and goes with it; S2 stays with the inside one.
  db.createProcedure("S1", "LFOU", "LF", PK_Sid)->legs.emplace_back(new AirProcLeg());
  db.createProcedure("S2", "LFIN", "LF", PK_Sid)->legs.emplace_back(new AirProcLeg());
  db.link();
  // Selects OUT1, which the purge removes, so the selection has to be cleared too.
  db.select(db.geo->navaids[1].get(), NRK_Navaid);

  EXPECT_EQ(db.cropTo(lla(44, 5), lla(46, 7), true), 1);
  EXPECT_EQ(db.countNavaids(), 1);
  EXPECT_EQ(db.geo->navaids[0].get(), in);
  EXPECT_EQ(db.countAirports(), 1);
  EXPECT_EQ(db.countRunways(), 1);
  EXPECT_EQ(db.countHoldings(), 1);
  EXPECT_STREQ(db.geo->holdings[0]->fixIdent, "IN");
  EXPECT_EQ(db.geo->holdings[0]->nav.ref, in);
  ASSERT_EQ(db.countRoutes(), 1);
  EXPECT_EQ(db.air->routes[0].get(), kept);
  EXPECT_EQ(kept->legs.size(), 2u);  // the leg whose fix went is gone
  for (auto& leg : kept->legs) EXPECT_EQ(leg->nav.ref, in);
  ASSERT_EQ(db.countSids(), 1);
  EXPECT_STREQ(db.air->sids[0]->name, "S2");
  EXPECT_EQ(inside->runways.size(), 1u);
  EXPECT_EQ(inside->sids.size(), 1u);
  EXPECT_EQ(db.selected, nullptr);
  // Everything left can be walked and linked again.
  for (int16_t& s : db.listState) s = 0;
  db.link();
  EXPECT_EQ(db.geo->holdings[0]->nav.ref, in);
}

TEST(NavLink, MergesFromNewerData) {
  RNavDb db;
  addNavaid(db, "ABC", "LF", 45, 6);
  addNavaid(db, "ABC", "ED", 46, 6);
  std::unique_ptr<GeoRefNavaid> unknown(new GeoRefNavaid());
  navSetText(unknown->ident, "XYZ");
  // The merge takes its argument by reference. An unknown ident is refused and the record stays
  // with the caller; on success the caller's pointer becomes null.
  EXPECT_FALSE(db.mergeNavaid(unknown));
  EXPECT_NE(unknown, nullptr);
  EXPECT_EQ(db.countNavaids(), 2);
  std::unique_ptr<GeoRefNavaid> newer(new GeoRefNavaid());
  // No region is set, yet the merge below succeeds: navaids are matched by ident alone, so the
  // record lands on ABC in ED, the last one.
  navSetText(newer->ident, "ABC"), navSetText(newer->update1, "2401"),
      navSetText(newer->update2, "2402");
  EXPECT_TRUE(db.mergeNavaid(newer));
  EXPECT_EQ(newer, nullptr);
  EXPECT_STREQ(db.geo->navaids[1]->update1, "2401");  // the last of that ident
  EXPECT_STREQ(db.geo->navaids[0]->update1, "");

  db.createRunway("09", "LFXX", "LF");
  std::unique_ptr<GndRefRunway> rw(new GndRefRunway());
  navSetText(rw->ident, "09"), navSetText(rw->airport, "LFXX"), navSetText(rw->airportRegion, "LF");
  EXPECT_TRUE(db.mergeRunway(rw));
  EXPECT_EQ(db.countRunways(), 1);

  // Fix, name and course are the same for every holding made here, so they count as one holding
  // with different altitude bands.
  auto holding = [](float low, float high) {
    std::unique_ptr<GeoRefHolding> h(new GeoRefHolding());
    navSetText(h->fixIdent, "ABC"), navSetText(h->fixRegion, "LF"), navSetText(h->name, "H");
    h->altitudeLow = low, h->altitudeHigh = high, h->inboundCourse = 90;
    return h;
  };
  auto h1 = holding(5000, 9000);
  EXPECT_EQ(db.mergeHolding(h1), 1);
  EXPECT_EQ(db.countHoldings(), 1);
  auto h2 = holding(3000, 7000);
  // Merging into an existing holding widens its band: 5000 to 9000 with 3000 to 7000 gives 3000 to
  // 9000.
  EXPECT_EQ(db.mergeHolding(h2), 1);
  EXPECT_EQ(h2, nullptr);
  ASSERT_EQ(db.countHoldings(), 1);
  EXPECT_FLOAT_EQ(db.geo->holdings[0]->altitudeLow, 3000);
  EXPECT_FLOAT_EQ(db.geo->holdings[0]->altitudeHigh, 9000);
}

TEST(NavLink, ImportedAreaRecordsBecomeBoundaryPoints) {
  RNavDb db;
  auto record = [](int seq, double lat) {
    // Each imported record describes one boundary point, and the shared name ties the points to
    // one region. The checks below show value2 becoming the arc distance, value3 the arc bearing,
    // and value5 and value6 the two altitudes.
    std::unique_ptr<AirRefRegion> r(new AirRefRegion());
    navSetText(r->name, "REG");
    r->firstSequence = (int16_t)seq;
    r->latitude = lat, r->longitude = 6.0, r->latitude2 = 44.0, r->longitude2 = 5.0;
    r->value2 = 3, r->value3 = 45, r->value4 = 100, r->value5 = 200, r->value6 = 300;
    return r;
  };
  auto first = record(1, 45.0);
  // A result of 0 leaves the record with the caller, which is why it can be offered again after
  // the container exists.
  EXPECT_EQ(db.importRegionPoint(first), 0);  // no area container yet
  db.createRestrict("R1", "LF");              // makes the container
  // The first record of a name is taken over as the region, so the caller's pointer becomes null
  // and 1 is returned.
  EXPECT_EQ(db.importRegionPoint(first), 1);
  EXPECT_EQ(first, nullptr);
  auto second = record(2, 45.5);
  // A later record only adds a point to the region found by name: the result is 2 and the caller
  // still owns the record.
  EXPECT_EQ(db.importRegionPoint(second), 2);
  EXPECT_NE(second, nullptr);
  ASSERT_EQ(db.countRegions(), 1);
  AirRefRegion& r = *db.areas->regions[0];
  EXPECT_EQ(r.regionKind, RK_Region1);
  ASSERT_EQ(r.points.size(), 2u);
  EXPECT_EQ(r.points[1]->sequence, 2);
  EXPECT_DOUBLE_EQ(r.points[1]->pos.lat, 45.5);
  EXPECT_FLOAT_EQ(r.points[1]->arcDistance, 3);
  EXPECT_FLOAT_EQ(r.points[1]->altitude1, 200);
  EXPECT_FLOAT_EQ(r.points[1]->altitude2, 300);

  // Linking converts the units once, however often it runs.
  db.link();
  db.listState[NavSymRegions] = 0;
  db.link();
  // The values go from NM, degrees and feet to metres, radians and metres: 3 becomes 5556, 45
  // becomes 0.7854 and 300 becomes 91.44. A second conversion would multiply each factor in again.
  EXPECT_NEAR(r.points[1]->arcDistance, 3 * 1852.0, 1e-2);
  EXPECT_NEAR(r.points[1]->arcBearing, 45 * kPi / 180, 1e-6);
  EXPECT_NEAR(r.points[1]->altitude2, 300 * 0.3048, 1e-3);
  EXPECT_TRUE(r.points[1]->pos.isType(WC_XYZ));
}

// Linking converts positions and units in place; the files keep what they held.
TEST(NavLink, LinkedDataSavesTheSameFiles) {
  ScratchDir dir;
  RNav unlinked;
  ASSERT_TRUE(unlinked.loadFile(fixture("full_v130.rnav").c_str()));
  ASSERT_TRUE(unlinked.saveFile(dir.file("unlinked.rnav").c_str(), false));
  RNav linked;
  ASSERT_TRUE(linked.loadFile(fixture("full_v130.rnav").c_str()));
  linked.link();
  linked.sortLists();
  EXPECT_EQ(linked.state, 3);
  ASSERT_TRUE(linked.saveFile(dir.file("linked.rnav").c_str(), false));
  // Both databases came from one file and only one was linked and sorted, so byte equality means
  // that saving undoes the unit changes.
  EXPECT_EQ(readWholeFile(dir.file("linked.rnav")), readWholeFile(dir.file("unlinked.rnav")));

  // The database part: user records with an area and a holding on a navaid.
  auto userRecords = [](RNav& nav) {
    GeoRefNavaid* n = nav.createNavaid("UNA", "LF");
    n->latitude = 45, n->longitude = 6;
    // The holding names the navaid created just above, giving link() a reference to resolve.
    nav.createHolding("UNA", "LF")->altitudeLow = 6000;
    AirRefRegion* region = nav.createRegion("UREG", RK_Region2);
    region->points.emplace_back(new AirAreaPoint());
    AirAreaPoint& p = *region->points.back();
    p.pos = lla(45.5, 6.5), p.arcCentre = lla(45.25, 6.25);
    p.arcDistance = 12.5f, p.arcBearing = 33.0f, p.altitude1 = 1000, p.altitude2 = 9500;
  };
  auto part = [&](RNav& nav, const char* file) {
    FILE* f = fopen(dir.file(file).c_str(), "w");
    nav.write(f);
    // Closing flushes the buffered text, so the file must be closed before it is read back.
    fclose(f);
    return readWholeFile(dir.file(file));
  };
  userRecords(unlinked);
  userRecords(linked);
  linked.link();
  // Proves that the conversion took place; without it the comparison below could pass on data that
  // was never changed.
  EXPECT_TRUE(linked.areas->regions.back()->points[0]->mapUnits);
  EXPECT_EQ(part(linked, "linked.txt"), part(unlinked, "unlinked.txt"));
}

// The database's relink and update link its reference data; drawing projects it.
TEST(NavLink, DatabaseUpdateLinksTheReferenceData) {
  installNavigation();
  {
    // The inner block destroys the database before uninstallNavigation() runs.
    Database db;
    RNav* nav = databaseNavigation(&db);
    ASSERT_NE(nav, nullptr);
    GeoRefNavaid* n = nav->createNavaid("ABC", "LF");
    n->latitude = 45, n->longitude = 6;
    db.relinkAll();
    EXPECT_EQ(nav->state, 2);
    EXPECT_NEAR(apart(n->nav.pos, 45, 6), 0, 1e-3);
    // Stepping the state back to 1 gives updateAll() linking to do; a return to 2 shows that it
    // was done.
    nav->state = 1;
    db.updateAll();
    EXPECT_EQ(nav->state, 2);
  }
  uninstallNavigation();
}
