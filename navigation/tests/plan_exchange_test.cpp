// Flight-plan exchange files (XML, point list, flight-management list, plan file): round trips,
// the import rules (departure and arrival, binding to the nearest record of a name, legs and
// tracks), file locations, names of imported plans, and files that are refused without
// changing the plan.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/type_codes.h"
#include "navigation/flight_plan.h"
#include "navigation/navigation.h"
#include "navigation/navigation_part.h"
#include "database/tests/support/db_test_env.h"
#include "database/tests/support/object_test_env.h"

namespace {

// Takes degrees at height 0 and gives the map form that a point's pos holds; lla() below goes the
// other way.
WCoord mapPoint(double lat, double lon) {
  WCoord c(lat, lon, 0, WC_LLA);
  c.convertToXYZ();
  return c;
}

// Converts into a copy, so it can read the pos of a const point without changing the plan under
// test.
WCoord lla(const WCoord& c) {
  WCoord out;
  c.convertedCopy(out, WC_LLA);
  return out;
}

std::string planFixture(const std::string& name) { return fixture("plans/" + name); }

// Reference data of the imports: two airports, a waypoint, two navaids of one name.
struct RefData {
  // Every plan here is given a pointer to this object, so a test declares its RefData before its
  // plans and it outlives them.
  RNav nav;
  // These three point at records that nav creates; they are kept for identity checks and are not
  // deleted here.
  GeoRefNavaid* nav1 = nullptr;
  GeoRefNavaid* farNav1 = nullptr;
  GeoRefWaypoint* wpt1 = nullptr;
  RefData() {
    // Generic, so that one helper serves airports, navaids and waypoints and hands back the
    // record's own type for the typed pointers above.
    auto place = [](auto* r, double lat, double lon) {
      r->latitude = lat, r->longitude = lon;
      return r;
    };
    place(nav.createAirport("LFAA", "LF"), 45, 6);
    place(nav.createAirport("LFBB", "LF"), 46, 7);
    wpt1 = place(nav.createWaypoint("WPT1", "LF"), 45.5, 6.5);
    // Shares its name with the next record but lies 5.4 degrees away in both latitude and
    // longitude, so a name alone is ambiguous and the position has to decide.
    farNav1 = place(nav.createNavaid("NAV1", "LE"), 40, 1);
    nav1 = place(nav.createNavaid("NAV1", "LF"), 45.4, 6.4);
    nav1->value2 = 113.5f;
    nav.link();
  }
};

// Builds a point in region LF and hands it to the plan; nothing here deletes it. The point is not
// bound to a reference record: a test that needs navRef calls bindAll() once its points are in.
// The returned pointer lets the caller set further fields.
FlightPoint* addPoint(FlightPlan& plan, const char* name, int kind, double lat, double lon,
                      const char* leg) {
  auto* p = new FlightPoint(&plan);
  p->setName(name, 0);
  navCopyText(p->icao, sizeof p->icao, "LF");
  p->refKind = kind;
  p->pos = mapPoint(lat, lon);
  p->setLeg(leg);
  plan.addPoint(p);
  return p;
}

// A plan of two points that a refused import must leave as it is.
struct HeldPlan {
  FlightPlan plan;
  explicit HeldPlan(RNavDb* nav) : plan(nav, "Held") {
    addPoint(plan, "LFAA", NRK_Airport, 45, 6, "IF");
    addPoint(plan, "LFBB", NRK_Airport, 46, 7, "TF");
  }
  // The name, the number of points and both point names must be as built. The ASSERT on the count
  // leaves this function before at(0) and at(1) are read from a shorter plan, but it does not stop
  // the caller's loop; why tells which case failed.
  void expectUnchanged(const std::string& why) const {
    EXPECT_STREQ(plan.name, "Held") << why;
    ASSERT_EQ(plan.count(), 2) << why;
    EXPECT_STREQ(plan.at(0)->name, "LFAA") << why;
    EXPECT_STREQ(plan.at(1)->name, "LFBB") << why;
  }
};

// Copies the names in plan order, so a single comparison checks number, order and spelling
// together.
std::vector<std::string> names(const FlightPlan& plan) {
  std::vector<std::string> out;
  for (FlightPoint* p : plan.points) out.push_back(p->name);
  return out;
}

}  // namespace

// Fills one point with values that differ from each other, exports, imports into a second plan and
// compares the two point by point.
TEST(PlanExchange, XmlExportImportedAgainGivesTheSamePoints) {
  RefData ref;
  ScratchDir dir;
  FlightPlan plan(&ref.nav, "Out");
  plan.colour = 0x0080FF;
  plan.X = 40, plan.Y = 60;
  addPoint(plan, "LFAA", NRK_Airport, 45, 6, "IF");
  FlightPoint* n = addPoint(plan, "NAV1", NRK_Navaid, 45.4, 6.4, "CF");
  n->term.distance = 1000, n->term.bearing = 0.5f, n->term.radius = 2, n->term.altitude = 300;
  n->term.way = -1;
  n->speed = 120, n->altitude = 1500, n->eta = 33;
  navCopyText(n->via, sizeof n->via, "ABC");
  // Angle brackets, an ampersand and a line break would damage the XML if written as they are; the
  // last check expects the same text back.
  n->setRemark("a <b> & c\nnext line");
  addPoint(plan, "WPT1", NRK_Waypoint, 45.5, 6.5, "TF");
  addPoint(plan, "--", NRK_None, 45.7, 6.7, "CA");  // a climb without a fix
  addPoint(plan, "LFBB", NRK_Airport, 46, 7, "TF");
  plan.bindAll(false);
  const std::string path = dir.file("route.xml");
  ASSERT_EQ(plan.exportXml(path.c_str()), 1);
  std::string text = readWholeFile(path);
  // rfind with position 0 can match only at the start, so this tests that the file begins with
  // these two lines.
  EXPECT_EQ(text.rfind("<FlightPlan>\n     <Version>610</Version>\n", 0), 0u) << text;
  // The file gives the colour's low byte first: 0x0080FF has the bytes FF, 80, 00 from low to
  // high, hence ff8000.
  EXPECT_NE(text.find("<Color>ff8000</Color>"), std::string::npos);

  FlightPlan back(&ref.nav, "In");
  ASSERT_EQ(back.importXml(path.c_str()), 1);
  // The name comes from the file route.xml; neither the exported plan's "Out" nor the importing
  // plan's "In" survives.
  EXPECT_STREQ(back.name, "route");
  EXPECT_EQ(back.colour, 0x0080FF);
  EXPECT_EQ(back.X, 40);
  ASSERT_EQ(back.count(), plan.count());
  for (int i = 0; i < plan.count(); i++) {
    const FlightPoint* a = plan.at(i);
    const FlightPoint* b = back.at(i);
    EXPECT_STREQ(a->name, b->name);
    EXPECT_EQ(a->term.type, b->term.type) << a->name;
    EXPECT_EQ(a->refKind, b->refKind) << a->name;
    // Positions pass through the map form and text, so they are compared in degrees with a
    // tolerance; 1e-6 degrees of latitude is about 0.1 m.
    EXPECT_NEAR(lla(a->pos).lat, lla(b->pos).lat, 1e-6) << a->name;
    EXPECT_NEAR(lla(a->pos).lon, lla(b->pos).lon, 1e-6) << a->name;
    // A point is bound exactly when the original has a kind: the climb without a fix must stay
    // unbound, the other four must find their records.
    EXPECT_EQ(b->navRef != nullptr, a->refKind != NRK_None) << a->name;
  }
  const FlightPoint* b = back.at(1);
  EXPECT_EQ(b->term.way, -1);
  EXPECT_NEAR(b->term.bearing, 0.5, 1e-6);
  EXPECT_FLOAT_EQ(b->term.distance, 1000);
  EXPECT_FLOAT_EQ(b->eta, 33);
  EXPECT_STREQ(b->via, "ABC");
  ASSERT_NE(b->remark, nullptr);
  EXPECT_STREQ(b->remark, "a <b> & c\nnext line");
}

TEST(PlanExchange, PointListGivesAirportsAtTheEndsAndLegs) {
  RefData ref;
  FlightPlan plan(&ref.nav, "P");
  ASSERT_EQ(plan.importTxt(planFixture("route.txt").c_str()), 1);
  EXPECT_STREQ(plan.name, "route");
  ASSERT_EQ(names(plan), (std::vector<std::string>{"LFAA", "WPT1", "LFBB"}));
  const FlightPoint* dep = plan.at(0);
  const FlightPoint* mid = plan.at(1);
  const FlightPoint* arr = plan.at(2);
  EXPECT_STREQ(dep->desc, "departure");
  EXPECT_STREQ(dep->legName(), "IF");
  EXPECT_EQ(dep->refKind, NRK_Airport);
  EXPECT_STREQ(arr->desc, "arrival");
  EXPECT_STREQ(arr->legName(), "TF");
  EXPECT_STREQ(arr->icao, "LF");
  // The middle point named no kind: bound to the record of its name.
  EXPECT_EQ(mid->refKind, NRK_Waypoint);
  EXPECT_EQ(mid->navRef, ref.wpt1);
  EXPECT_NEAR(mid->speed, 250 * 0.514444, 1e-3);
  EXPECT_NEAR(mid->altitude, 5000 * 0.3048, 1e-3);
  // Distance and track are kept on the point where a leg starts and describe the way to the next
  // point.
  EXPECT_NEAR(dep->distance, dep->pos.distanceTo(mid->pos), 1e-2);
  // Without this lower bound the check above would also pass if both points had fallen on the same
  // spot with distance 0.
  EXPECT_GT(dep->distance, 1000);
  EXPECT_NEAR(dep->track, dep->pos.headingTo(mid->pos), 1e-6);
  EXPECT_NEAR(mid->track, mid->pos.headingTo(arr->pos), 1e-6);

  // The ends are the existing airports, moved to the file's points; importing again makes
  // no airports.
  EXPECT_EQ(dep->navRef, ref.nav.findAirport("LFAA", "LF"));
  EXPECT_STREQ(dep->icao, "LF");
  // Importing into the same plan replaces its points. The airport count stays at the two that
  // RefData made, and repairs stays 0 because no record had to be created.
  ASSERT_EQ(plan.importTxt(planFixture("route.txt").c_str()), 1);
  EXPECT_EQ(ref.nav.countAirports(), 2);
  EXPECT_EQ(plan.repairs, 0);

  // A single point counts as the departure, not as the arrival, although it is both first and
  // last.
  FlightPlan one(&ref.nav, "P1");
  ASSERT_EQ(one.importTxt(planFixture("one_point.txt").c_str()), 1);
  ASSERT_EQ(one.count(), 1);
  EXPECT_STREQ(one.at(0)->desc, "departure");
  EXPECT_EQ(one.at(0)->refKind, NRK_Airport);
}

TEST(PlanExchange, FlightManagementKindsAndNearestRecords) {
  RefData ref;
  FlightPlan plan(&ref.nav, "P");
  ASSERT_EQ(plan.importFms(planFixture("kinds.fms").c_str()), 1);
  ASSERT_EQ(names(plan), (std::vector<std::string>{"LFAA", "NAV1", "WPT1", "LFBB"}));
  const FlightPoint* n = plan.at(1);
  EXPECT_EQ(n->refKind, NRK_Navaid);
  EXPECT_EQ(n->navRef, ref.nav1);  // the nearer of the two
  EXPECT_STREQ(n->icao, "LF");
  EXPECT_NEAR(lla(n->pos).lat, 45.4, 1e-6);
  // A waypoint line carries no region: its record is made (repaired) without one.
  EXPECT_NE(plan.at(2)->navRef, ref.wpt1);
  EXPECT_EQ(plan.at(2)->navRef, ref.nav.findWaypoint("WPT1", ""));
  EXPECT_EQ(plan.repairs, 1);
  EXPECT_NEAR(plan.at(2)->altitude, 6000 * 0.3048, 1e-3);
  // Stops at 3 of the 4 points, as the last one has no following point to measure to.
  for (int i = 0; i < 3; i++) {
    EXPECT_NEAR(plan.at(i)->distance, plan.at(i)->pos.distanceTo(plan.at(i + 1)->pos), 1e-2);
    EXPECT_NEAR(plan.at(i)->track, plan.at(i)->pos.headingTo(plan.at(i + 1)->pos), 1e-6);
  }

  FlightPlan unknown(&ref.nav, "U");
  // An import has three results: 1 for success, 0 for a refused file and -1 here, where the plan
  // is filled but a point found no record. That point stays in the plan with a null navRef.
  EXPECT_EQ(unknown.importFms(planFixture("unknown.fms").c_str()), -1);
  ASSERT_EQ(unknown.count(), 3);
  EXPECT_EQ(unknown.at(1)->navRef, nullptr);

  // Lines beyond 49 characters are cut: the rest of the line is not a record of its own.
  FlightPlan cut(&ref.nav, "C");
  EXPECT_EQ(cut.importFms(planFixture("long_lines.fms").c_str()), 1);
  EXPECT_EQ(names(cut), (std::vector<std::string>{"LFAA", "WPT1", "LFBB"}));
}

// Runs each importer on files it must refuse. A refusal means result 0, a logged message and a
// plan that still holds its old name and points, so an importer may not touch the plan before the
// whole file has been read.
TEST(PlanExchange, RefusedFilesLeaveThePlanUnchanged) {
  RefData ref;
  ScratchDir dir;
  // A one-point export whose count promises far more points than follow.
  std::string beyond = dir.file("beyond.xml");
  {
    FlightPlan one(&ref.nav, "One");
    addPoint(one, "LFAA", NRK_Airport, 45, 6, "IF");
    ASSERT_EQ(one.exportXml(beyond.c_str()), 1);
    std::string text = readWholeFile(beyond);
    // 16 is the length of "<Count>1</Count>", so the element is replaced whole while the single
    // point after it stays.
    text.replace(text.find("<Count>1</Count>"), 16, "<Count>100000000</Count>");
    writeWholeFile(beyond, text);
  }
  writeWholeFile(dir.file("other.xml"), "<Scenario>\n</Scenario>\n");
  // Has the right root element, but Show stands before Version; the exporter writes Version first.
  writeWholeFile(dir.file("shuffled.xml"),
                 "<FlightPlan>\n<Show>1</Show>\n<Version>610</Version>\n");
  writeWholeFile(dir.file("plan.fms"),
                 "<FlightPlan>\n<Version>610</Version>\n<Show>1</Show>\n"
                 "<X>1</X>\n1 LFAA 0 45 6\n");
  writeWholeFile(dir.file("cut.fpl"), "119\t610\nNULL\nP\n");
  // Nothing is written under this path, so the four importers that get it meet a file that does
  // not exist.
  const std::string missing = dir.file("missing");
  struct Case {
    const char* what;
    // A pointer to member lets one loop drive the four importers, which share this signature.
    int (FlightPlan::*import)(const char*);
    std::string path;
  } cases[] = {
      {"missing xml", &FlightPlan::importXml, missing},
      {"missing txt", &FlightPlan::importTxt, missing},
      {"missing fms", &FlightPlan::importFms, missing},
      {"missing fpl", &FlightPlan::importFpl, missing},
      {"count beyond the end", &FlightPlan::importXml, beyond},
      {"another XML document", &FlightPlan::importXml, dir.file("other.xml")},
      {"elements out of order", &FlightPlan::importXml, dir.file("shuffled.xml")},
      {"point list cut short", &FlightPlan::importTxt, planFixture("cut_short.txt")},
      {"latitude not a number", &FlightPlan::importTxt, planFixture("not_a_number.txt")},
      {"XML given as point list", &FlightPlan::importTxt, beyond},
      {"no flight-management header", &FlightPlan::importFms, dir.file("plan.fms")},
      {"flight-management line", &FlightPlan::importFms, planFixture("bad_line.fms")},
      {"plan file of a point", &FlightPlan::importFpl, planFixture("point.fpl")},
      {"plan file cut short", &FlightPlan::importFpl, dir.file("cut.fpl")},
  };
  for (const Case& c : cases) {
    // A new plan and a new log capture for each case, so neither a changed plan nor an earlier
    // message can influence the next result.
    HeldPlan held(&ref.nav);
    LogCapture log;
    EXPECT_EQ((held.plan.*c.import)(c.path.c_str()), 0) << c.what;
    held.expectUnchanged(c.what);
    EXPECT_FALSE(log.text().empty()) << c.what;
  }
}

TEST(PlanExchange, BareNamesLiveInTheSharedDataFolder) {
  RefData ref;
  ScratchDir dir;
  useInstallFolder(dir.path());
  // mkdir makes one level at a time, so Data has to exist before Data/shared.
  mkdir(dir.file("Data").c_str(), 0755);
  mkdir(dir.file("Data/shared").c_str(), 0755);
  FlightPlan plan(&ref.nav, "Route");
  addPoint(plan, "LFAA", NRK_Airport, 45, 6, "IF");
  addPoint(plan, "WPT1", NRK_Waypoint, 45.5, 6.5, "TF");
  addPoint(plan, "LFBB", NRK_Airport, 46, 7, "TF");
  plan.bindAll(false);
  // A bare name goes to Data/shared under the install folder and gains the extension. A name with
  // a folder, as on the next line, stays where it is and has its extension replaced: plan1.txt
  // becomes plan1.fms.
  EXPECT_EQ(FlightPlan::exchangePath("plan1", "xml"), dir.path() + "/Data/shared/plan1.xml");
  EXPECT_EQ(FlightPlan::exchangePath("some/where/plan1.txt", "fms"), "some/where/plan1.fms");
  EXPECT_EQ(FlightPlan::exchangePath("", "xml"), "");
  {
    LogCapture log;
    // The export does not create missing folders: it returns 0 and logs the reason.
    EXPECT_EQ(plan.exportXml(dir.file("no/such/folder/plan1").c_str()), 0);
    EXPECT_NE(log.text().find("cannot be created"), std::string::npos);
  }

  // Pairs the exporter and importer of one extension, so the loop writes and reads back the four
  // formats through the same bare name.
  struct Form {
    const char* extension;
    int (FlightPlan::*exporter)(const char*);
    int (FlightPlan::*importer)(const char*);
  } forms[] = {{"xml", &FlightPlan::exportXml, &FlightPlan::importXml},
               {"txt", &FlightPlan::exportTxt, &FlightPlan::importTxt},
               {"fms", &FlightPlan::exportFms, &FlightPlan::importFms},
               {"fpl", &FlightPlan::exportFpl, &FlightPlan::importFpl}};
  for (const Form& f : forms) {
    ASSERT_EQ((plan.*f.exporter)("plan1"), 1) << f.extension;
    EXPECT_FALSE(readWholeFile(dir.file(std::string("Data/shared/plan1.") + f.extension)).empty())
        << f.extension;
    FlightPlan back(&ref.nav, "Back");
    EXPECT_EQ((back.*f.importer)("plan1"), 1) << f.extension;
    EXPECT_EQ(names(back), names(plan)) << f.extension;
    // A plan file brings back the exported plan's own name, "Route"; the other three formats name
    // the plan after the file, "plan1".
    EXPECT_STREQ(back.name, f.extension == std::string("fpl") ? "Route" : "plan1");
  }
  // The install folder was set through a free function and is not tied to a local object, so it
  // has to be reset by hand.
  clearInstallFolder();
}

TEST(PlanExchange, SecondImportTakesTheListsUniqueName) {
  installNavigation();
  {
    ScratchDir dir;
    Navigation container;
    FlightPlan* first = container.fplans.create(0, 0, "A");
    addPoint(*first, "LFAA", NRK_Airport, 45, 6, "IF");
    const std::string path = dir.file("trip.xml");
    ASSERT_EQ(first->exportXml(path.c_str()), 1);
    // The plan reads its own export and becomes "trip", which takes that name in the list before
    // the second import asks for it.
    ASSERT_EQ(first->importXml(path.c_str()), 1);
    EXPECT_STREQ(first->name, "trip");
    FlightPlan* second = container.fplans.create(0, 0, "B");
    ASSERT_EQ(second->importXml(path.c_str()), 1);
    // The exact substitute name is left open: it must differ from "trip", must not be empty and
    // must lead back to this plan through the list.
    EXPECT_STRNE(second->name, "trip");
    EXPECT_NE(second->name[0], 0);
    EXPECT_EQ(container.fplans.findByName("trip"), first);
    EXPECT_EQ(container.fplans.findByName(second->name), second);
    // The list stays ordered by name.
    for (int i = 1; i < container.fplans.count(); i++)
      EXPECT_LT(strcmp(container.fplans.get(i - 1)->name, container.fplans.get(i)->name), 0);
  }
  // Comes after the inner block, so the container and its plans are gone before the navigation
  // library is uninstalled.
  uninstallNavigation();
}
