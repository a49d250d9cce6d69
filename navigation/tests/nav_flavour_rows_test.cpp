// The places where an engine's navigation data and flight plans part from the design side's:
// display settings read by their own version, symbol colours, leg arcs, the list's update and
// the log of an unbindable point. Each case runs in both flavours in this one binary.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/kernel_flavour.h"
#include "database/database.h"
#include "navigation/flight_plan.h"
#include "navigation/fplan_list.h"
#include "navigation/navigation.h"
#include "navigation/rnav_db.h"
#include "database/tests/support/db_test_env.h"
#include "database/tests/support/object_test_env.h"
#include "database/tests/support/record_text.h"

namespace {

// The flavour for the scope; the design side again afterwards.
struct Flavour {
  explicit Flavour(int engine) { kernelSetEngine(engine); }
  ~Flavour() { kernelSetEngine(0); }
};

const char* flavourName(int engine) { return engine ? "engine" : "design"; }

int readPartText(RNav& nav, const std::string& path, int dbVersion, std::string* log) {
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return -1;
  testing::internal::CaptureStdout();
  int ok = nav.read(f, dbVersion);
  *log = testing::internal::GetCapturedStdout();
  fclose(f);
  return ok;
}

TEST(NavFlavourRows, DisplaySettingsReadByTheirOwnVersionInAnEngine) {
  // part_v130 holds six toggles on its third line. As a part of a database of 509 (no scale
  // line yet) the design side expects four there; an engine is told no database version and
  // reads six.
  RNav reference;
  std::string log;
  ASSERT_EQ(readPartText(reference, fixture("part_v130.txt"), 610, &log), 1);
  ScratchDir dir;
  const std::string scaleLine = "1.000000\t20.000000\t20\t1\n";
  const std::string text = readWholeFile(fixture("part_v130.txt"));
  ASSERT_NE(text.find(scaleLine), std::string::npos);
  writeWholeFile(dir.file("db509.txt"), replaced(text, scaleLine, ""));
  const struct {
    std::string file;
    int dbVersion;
    int engine;
    int readsAsWritten;  // 1: read whole, every toggle as the 610 read has them
  } cases[] = {
      {dir.file("db509.txt"), 509, 1, 1},
      {dir.file("db509.txt"), 509, 0, 0},
      {fixture("part_v130.txt"), 610, 1, 1},
      {fixture("part_v130.txt"), 610, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(flavourName(c.engine)) + " " + std::to_string(c.dbVersion));
    Flavour flavour(c.engine);
    RNav nav;
    int ok = readPartText(nav, c.file, c.dbVersion, &log);
    bool same = ok == 1;
    for (int i = 0; same && i < NavDisplaySettings::kToggleCount; i++)
      same = nav.settings.toggles[i] == reference.settings.toggles[i];
    EXPECT_EQ(same ? 1 : 0, c.readsAsWritten) << log;
    if (c.readsAsWritten) {
      EXPECT_EQ(nav.countOrigin(1), reference.countOrigin(1));
    }
  }

  // Settings of version 110 in a database of 507: text on the design side; the binary block
  // an engine takes them for is refused, with the version named and nothing kept.
  for (int engine : {0, 1}) {
    SCOPED_TRACE(flavourName(engine));
    Flavour flavour(engine);
    RNav nav;
    int ok = readPartText(nav, fixture("part_db507.txt"), 507, &log);
    if (engine) {
      EXPECT_NE(ok, 1);
      EXPECT_NE(log.find("version 110"), std::string::npos) << log;
      EXPECT_EQ(nav.countNavaids(), 0);
    } else {
      EXPECT_EQ(ok, 1) << log;
      EXPECT_EQ(nav.countNavaids(), 1);
    }
  }
}

TEST(NavFlavourRows, NewSymbolDefinitionsTakeTheirColourByFlavour) {
  // With a database loaded the design side takes its display colour; an engine never does.
  const struct {
    int engine;
    bool database;
    int colour;
  } cases[] = {
      {0, false, kNavSymbolColour},
      {1, false, kNavSymbolColour},
      {0, true, 0x123456},
      {1, true, kNavSymbolColour},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(flavourName(c.engine)) + (c.database ? " with a database" : ""));
    Flavour flavour(c.engine);
    std::unique_ptr<Database> db;
    if (c.database) {
      db = std::make_unique<Database>();
      ASSERT_EQ(currentDatabase(), db.get());
      db->options.displayRecord.colour = 0x123456;
    }
    NavDisplaySettings settings;
    for (const NavSymbol& s : settings.symbols) EXPECT_EQ(s.colour, c.colour);
    RNav nav;
    EXPECT_EQ(nav.settings.symbols[NavSymRestricted].colour, c.colour);
  }
}

TEST(NavFlavourRows, RadiusLegKeepsItsLengthInAnEngine) {
  for (int engine : {0, 1}) {
    SCOPED_TRACE(flavourName(engine));
    Flavour flavour(engine);
    FlightPlan plan(nullptr, "P");
    const WCoord at[3] = {WCoord(0, 0, 0), WCoord(1000, 0, 0), WCoord(1000, 2000, 0)};
    FlightPoint* points[3];
    for (int i = 0; i < 3; i++) {
      points[i] = new FlightPoint(&plan);
      points[i]->pos = at[i];
      points[i]->term.type = i == 1 ? LEG_RF : LEG_TF;
      plan.points.push_back(points[i]);
      points[i]->plan = &plan;
    }
    FlightPoint* rf = points[1];
    rf->term.fix = WCoord(1000, 1000, 0);
    rf->term.distance = 777.0f;
    points[2]->term.distance = 55.0f;
    plan.computeLegs();
    const float arc = (float)rf->term.fix.arcLength(rf->pos, points[2]->pos);
    EXPECT_NEAR(rf->term.distance, engine ? 777.0f : arc, 1e-2);
    // Everything else as the design side: the fixes of plain legs, the renumbering.
    EXPECT_DOUBLE_EQ(points[2]->term.fix.y, 2000.0);
    EXPECT_EQ(points[2]->id, 2);
    EXPECT_EQ(points[0]->term.type, LEG_IF);
  }
}

TEST(NavFlavourRows, ListUpdateNeverLinksTheReferenceDataInAnEngine) {
  // A point naming an airport the data lack: the design side makes it and links the data
  // again; an engine makes nothing and leaves the data as they were.
  for (int engine : {0, 1}) {
    SCOPED_TRACE(flavourName(engine));
    Flavour flavour(engine);
    Navigation nav;
    nav.createNavaid("ABC", "LF");
    FlightPlan* plan = nav.fplans.create(0, 0, "P");
    ASSERT_NE(plan, nullptr);
    auto* p = new FlightPoint(plan);
    p->setName("LFXX", 0);
    navCopyText(p->icao, sizeof p->icao, "LF");
    p->refKind = NRK_Airport;
    plan->addPoint(p);
    nav.state = 1;
    nav.fplans.update();
    EXPECT_EQ(nav.fplans.repairCount, engine ? 0 : 1);
    EXPECT_EQ(nav.state, engine ? 1 : 2);
    EXPECT_EQ(nav.findAirport("LFXX", "LF") != nullptr, !engine);
    EXPECT_EQ(p->navRef != nullptr, !engine);
  }
}

TEST(NavFlavourRows, PlanPlacesAndUnbindablePointsByFlavour) {
  for (int engine : {0, 1}) {
    SCOPED_TRACE(flavourName(engine));
    Flavour flavour(engine);
    Navigation nav;
    // A plan made from a name stands at (100, 100); one the list makes where it is asked.
    FlightPlan named(&nav, "Named");
    EXPECT_EQ(named.X, 100);
    EXPECT_EQ(named.Y, 100);
    FlightPlan* made = nav.fplans.create(30, 40, "Made");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->X, 30);
    EXPECT_EQ(made->Y, 40);
    // A region point binds nothing; only the design side says so.
    auto* p = new FlightPoint(&named);
    p->setName("EUR", 0);
    p->refKind = NRK_Region;
    named.addPoint(p);
    LogCapture log;
    p->bindNavRef(&nav, false);
    EXPECT_EQ(p->navRef, nullptr);
    EXPECT_EQ(log.text().find("not processed") != std::string::npos, !engine) << log.text();
  }
}

}  // namespace
