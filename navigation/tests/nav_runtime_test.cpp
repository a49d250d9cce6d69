// An engine's copy of the navigation data and plans taking the runtime GUI's edits
// ("__FlightPlan" and "__RNav" records), and the engine rows of binding, naming and reading.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "core/kernel_flavour.h"
#include "core/type_codes.h"
#include "link/ring_records.h"
#include "navigation/flight_plan.h"
#include "navigation/fplan_list.h"
#include "navigation/navigation.h"

namespace {

// Feeds hand-packed runtime records to a Navigation that runs as an engine and checks which are
// taken (1) and which refused (0). Plan and point records go to the plan list, navigation data
// records to the container itself. The flavour is a process-wide switch, so an object sets it and
// its destructor puts it back, even when an ASSERT leaves a case early. Each case declares it
// first, so that the Navigation is built and destroyed inside it.
struct EngineFlavour {
  EngineFlavour() { kernelSetEngine(1); }
  ~EngineFlavour() { kernelSetEngine(0); }
};

// The record is zeroed first, so copying at most one byte less than a field leaves its text
// terminated. The name field carries the plan's name even for a point; the point's own name
// travels in the runtime text. Every kind except FRK_Plan is sent with the point type, which lets
// a case send an unknown kind such as 7.
EvtRecord planRecord(int id, int kind, const char* plan, const FlightPoint* point) {
  EvtRecord e;
  std::memset(&e, 0, sizeof e);
  std::strcpy(e.name, "__FlightPlan");
  EvtFlightPlan& r = e.evt_dt.flight_plan;
  r.id = id;
  r.type = kind == FRK_Plan ? TT_FlightPlan : TT_FlightPoint;
  r.kind = kind;
  std::strncpy(r.name, plan, sizeof r.name - 1);
  if (point) {
    const float xyz[3] = {float(point->pos.x), float(point->pos.y), float(point->pos.z)};
    r.putPos(xyz);
    std::strncpy(r.text, point->runtimeText().c_str(), sizeof r.text - 1);
  }
  return e;
}

// A reference kind of 0 makes a free point, one that names no navigation record. The caller hands
// it to a plan with addPoint().
FlightPoint* namedPoint(FlightPlan* plan, const char* name, double x) {
  auto* p = new FlightPoint(plan);
  p->setName(name, 0);
  p->refKind = 0;
  p->pos = WCoord(x, 10, 0, WC_XYZ);
  return p;
}

TEST(EngineFlightPlans, PlanAndPointRecordsBuildThePlan) {
  EngineFlavour engine;
  Navigation nav;
  // Serves only as a source of points to pack. It is not in nav.fplans, so the plan built below
  // comes from the records alone.
  FlightPlan source(&nav, "Src");
  FlightPoint* a = namedPoint(&source, "PA", 100);
  FlightPoint* b = namedPoint(&source, "PB", 200);
  FlightPoint* a2 = namedPoint(&source, "PA2", 300);
  source.addPoint(a), source.addPoint(b), source.addPoint(a2);

  EvtRecord e = planRecord(9, FRK_Point, "Route", a);
  EXPECT_EQ(nav.fplans.onRuntimeRecord(&e), 0) << "no plan of that name yet";
  e = planRecord(9, FRK_Plan, "Route", nullptr);
  ASSERT_EQ(nav.fplans.onRuntimeRecord(&e), 1);
  FlightPlan* plan = nav.fplans.findByName("Route");
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(plan->id, 9);
  const struct {
    int id;
    const FlightPoint* point;
  } steps[] = {{0, a}, {1, b}, {0, a2}};
  // Points are matched by id: 0 and 1 each add one, and the second 0 finds the first point again
  // and overwrites it, so PA becomes PA2 in the same place.
  for (const auto& s : steps) {
    e = planRecord(s.id, FRK_Point, "Route", s.point);
    EXPECT_EQ(nav.fplans.onRuntimeRecord(&e), 1) << s.id;
  }
  ASSERT_EQ(plan->points.size(), 2u) << "one point per distinct id";
  EXPECT_EQ(plan->points[0]->id, 0);
  EXPECT_STREQ(plan->points[0]->name, "PA2") << "the second 0 updated the first point";
  EXPECT_EQ(plan->points[1]->id, 1);
  EXPECT_STREQ(plan->points[1]->name, "PB");

  // Refused: unknown kinds, negative ids, an unterminated text on a new point.
  e = planRecord(1, 7, "Route", a);
  EXPECT_EQ(nav.fplans.onRuntimeRecord(&e), 0);
  e = planRecord(-4, FRK_Plan, "Other", nullptr);
  EXPECT_EQ(nav.fplans.onRuntimeRecord(&e), 0);
  EXPECT_EQ(nav.fplans.findByName("Other"), nullptr);
  e = planRecord(11, FRK_Point, "Route", a);
  // Fills the whole field, the terminator included. Id 11 is new, so the record would have added a
  // third point if it were taken.
  std::memset(e.evt_dt.flight_plan.text, 'x', sizeof e.evt_dt.flight_plan.text);
  EXPECT_EQ(nav.fplans.onRuntimeRecord(&e), 0);
  EXPECT_EQ(plan->points.size(), 2u) << "the refused point is not kept";

  // A plan named like another keeps its name in the engine.
  e = planRecord(12, FRK_Plan, "Route", nullptr);
  // The plan id differs, 12 against 9, so this makes a second plan, and the shared name is not
  // changed to a free one.
  ASSERT_EQ(nav.fplans.onRuntimeRecord(&e), 1);
  int routes = 0;
  for (int i = 0; i < nav.fplans.count(); i++) routes += std::strcmp(nav.fplans.get(i)->name, "Route") == 0;
  EXPECT_EQ(routes, 2);
}

TEST(EngineNavigationData, MovedRecordsAndMissingReferences) {
  EngineFlavour engine;
  Navigation nav;
  GeoRefNavaid* abc = nav.createNavaid("ABCDE", "LF");
  abc->latitude = 45, abc->longitude = 6;
  nav.link();
  auto record = [](int refKind, int kind, const char* ident, const char* region, float lat,
                   float lon) {
    EvtData d;
    std::memset(&d, 0, sizeof d);
    d.rnav.refKind = refKind;
    d.rnav.kind = kind;
    // Copied without a terminator once the text is as long as the field, so the receiver has to
    // compare ident and region by length.
    std::memcpy(d.rnav.ident, ident, std::min(std::strlen(ident), sizeof d.rnav.ident));
    std::memcpy(d.rnav.region, region, std::min(std::strlen(region), sizeof d.rnav.region));
    d.rnav.latitude = lat;
    d.rnav.longitude = lon;
    return d;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    EvtData d;
    int moved;
  } cases[] = {
      {record(NRK_Navaid, 25, "ZZZ", "LF", 10, 10), 0},  // an unknown ident
      {record(NRK_Navaid, 24, "ABCDE", "LF", 10, 10), 0},
      {record(NRK_Navaid, 25, "ABCDE", "LF", nan, 10), 0},
      {record(NRK_Navaid, 25, "ABCDE", "LF", 46.5f, 7.25f), 1},  // the ident fills its field
  };
  // Only the last row may move the navaid; a wrong kind, an unknown ident or a latitude that is
  // not a number refuses the whole record. 46.5 and 7.25 are exact in float, so they can be
  // compared as doubles afterwards.
  for (const auto& c : cases) EXPECT_EQ(nav.onRuntimeRecord(c.d), c.moved);
  EXPECT_DOUBLE_EQ(abc->latitude, 46.5);
  EXPECT_DOUBLE_EQ(abc->longitude, 7.25);

  // A point naming an airport the data lack keeps no reference; nothing is created.
  FlightPlan plan(&nav, "P");
  auto* p = new FlightPoint(&plan);
  p->setName("LFXX", 0);
  p->refKind = NRK_Airport;
  plan.addPoint(p);
  // Binding fails quietly here: the reference stays null, no airport is made up for the name, and
  // the plan counts no repair.
  p->bindNavRef(&nav, false);
  EXPECT_EQ(p->navRef, nullptr);
  EXPECT_EQ(nav.findAirport("LFXX"), nullptr);
  EXPECT_EQ(plan.repairs, 0);
}

}  // namespace
