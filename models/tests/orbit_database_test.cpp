// Orbits inside a database: saved and loaded with the navigation record, propagated to the
// clock scenario's start date, updated with the database, and fed by the engine's
// "_UpdateOrbit" events.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/type_codes.h"
#include "database/database.h"
#include "database/orbit_seam.h"
#include "database/scenario.h"
#include "link/link_state.h"
#include "link/ring_records.h"
#include "models/orbit_list.h"
#include "models/space_db.h"
#include "models/tests/support/model_test_env.h"
#include "navigation/nav_settings.h"

namespace {

// Exercises orbits as part of a database, from saving and loading to clock changes and engine
// events. Tests reach the orbit list and the satellite catalogue through the holder that the
// database keeps, and the catalogue's stored name and path through the tail of the navigation
// record. Save tests write a database and read it into a fresh one, so what they check has passed
// through the files. Event tests copy an orbit message into a runtime event and hand it to a
// scenario, which passes it on to the list.
OrbitList* orbitsOf(Database& db) { return holderOrbitList(databaseOrbits(&db)); }

// Gives null when the navigation object is not a NavTailPart. Otherwise the pointer leads into the
// database's own record, so writes through it are saved with the database, and it must not be used
// after the database is destroyed.
NavRecordTail* tailOf(Database& db) {
  auto* part = dynamic_cast<NavTailPart*>(db.navigation);
  return part ? &part->tail : nullptr;
}

}  // namespace

TEST(OrbitDatabase, OrbitsAreSavedAndLoadedWithTheNavigationRecord) {
  ModelInstall install;
  {
    Database db;
    OrbitList* list = orbitsOf(db);
    ASSERT_NE(list, nullptr);
    OrbitRep* plain = list->create(10, 20, 0, "Kepler");
    plain->a = 7200;
    // The third argument selects the orbit type: 1 creates the two-line element kind, which the
    // cast relies on, while the orbit above passes 0.
    auto* tle = static_cast<OrbitTleRep*>(list->create(30, 40, 1, "T"));
    // The text has a name line followed by two element lines, separated by carriage return and
    // line feed. The name line replaces T, which is why the reloaded orbit is looked up as ISS.
    tle->setTle("ISS\r\n1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927"
                "\r\n2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537");
    ASSERT_EQ(1, db.save(install.root().c_str(), "orbits"));
  }
  Database again;
  ASSERT_EQ(1, again.load(install.root().c_str(), "orbits"));
  OrbitList* list = orbitsOf(again);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 2);
  auto* tle = dynamic_cast<OrbitTleRep*>(list->find("ISS", nullptr));
  ASSERT_NE(tle, nullptr);
  EXPECT_NEAR(tle->i, 51.6416, 1e-9);
  OrbitRep* plain = static_cast<OrbitRep*>(list->find("Kepler", nullptr));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->a, 7200);
  EXPECT_EQ(plain->x, 10);
  EXPECT_GT(plain->period, 0);  // relinked: the propagator is built
  // The database lookup by type and id must return the very object held by the list, not a copy.
  EXPECT_EQ(again.findObject(TT_Orbit, plain->id), plain);
}

TEST(OrbitDatabase, ClockScenarioPropagatesAndUpdateAllRebuilds) {
  ModelInstall install;
  Database db;
  OrbitList* list = orbitsOf(db);
  ASSERT_NE(list, nullptr);
  OrbitRep* o = list->create(0, 0, 0, "O");
  o->buildPropagator();
  ScnRep* scn = new ScnRep(&db);
  db.addScenario(scn);
  scn->startDate.julianDay = 2451600.5;
  // Making a scenario the clock propagates the orbits to its start date, so the date has to be set
  // before this call.
  db.setClockScenario(scn);
  EXPECT_EQ(o->lastTrackTime, 2451600.5);
  EXPECT_FALSE(o->track.empty());
  // The clock scenario taking the clock again propagates nothing; another scenario does.
  scn->startDate.julianDay = 2451700.5;
  db.setClockScenario(scn);
  EXPECT_EQ(o->lastTrackTime, 2451600.5);
  ScnRep* other = new ScnRep(&db);
  db.addScenario(other);
  other->startDate.julianDay = 2451800.5;
  db.setClockScenario(other);
  EXPECT_EQ(o->lastTrackTime, 2451800.5);
  // Changing the semi-major axis alone is not enough; updateAll has to rebuild the propagator
  // before the period follows.
  o->a = 9000;
  db.updateAll();
  // Kepler's third law with the axis in kilometres: for 9000 the period is about 8497 seconds.
  EXPECT_NEAR(o->period, 2 * M_PI * std::sqrt(9000.0 * 9000.0 * 9000.0 / 398600.44), 1e-6);
}

TEST(OrbitDatabase, EngineOrbitEventsReachTheList) {
  ModelInstall install;
  Database db;
  OrbitList* list = orbitsOf(db);
  ASSERT_NE(list, nullptr);
  ScnRep* scn = new ScnRep(&db);
  db.addScenario(scn);
  EvtRecord e;
  std::memset(&e, 0, sizeof e);
  std::strcpy(e.name, "_UpdateOrbit");
  // The event code stays the same for all dispatches in this test; only the event name and the
  // message inside change.
  e.code = 1007;
  OrbitMessage m;
  std::memset(&m, 0, sizeof m);
  m.id = 61;
  m.kind = TT_Orbit;
  // The event is named _UpdateOrbit, yet with code 30 and an id the list does not hold, it adds a
  // new orbit under id 61.
  m.code = 30;
  putFieldText(m.name, sizeof m.name, "Engine");
  // The fields are separated by tabs, and the third one, 45, becomes the inclination checked
  // below.
  putFieldText(m.text, sizeof m.text, "7000\t0\t45\t0\t0\t0");
  m.date = 2451545.0;
  std::memcpy(e.evt_dt.raw, &m, sizeof m);
  scn->dispatchRuntimeEvent(&e);
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->at(0)->id, 61);
  EXPECT_EQ(list->at(0)->i, 45);

  // The engine's own names for creation, redefinition and deletion reach the list too.
  const struct {
    const char* name;
    int id, code;
    const char* text;
    int count;
    double inclination;  // of orbit 62 while it exists
  } steps[] = {
      {"_CreateOrbit", 62, 30, "7100\t0\t30\t0\t0\t0", 2, 30},
      {"_UpdateOrbit", 62, 32, "7100\t0\t50\t0\t0\t0", 2, 50},
      {"_DeleteOrbit", 62, 33, "", 1, 0},
      {"_DeleteOrbit", 61, 33, "", 0, 0},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(std::string(s.name) + " " + std::to_string(s.id));
    std::strcpy(e.name, s.name);
    m.id = s.id;
    m.code = s.code;
    putFieldText(m.name, sizeof m.name, s.id == 62 ? "Second" : "Engine");
    putFieldText(m.text, sizeof m.text, s.text);
    // The event carries its own copy of the message, so edits to m take effect only after it is
    // copied in again.
    std::memcpy(e.evt_dt.raw, &m, sizeof m);
    scn->dispatchRuntimeEvent(&e);
    EXPECT_EQ(list->count(), s.count);
    OrbitRep* o = list->findById(62);
    // Orbit 61 stays until the last step, so a count of 2 means that orbit 62 exists as well; with
    // 1 or 0 it must be gone.
    if (s.count == 2) {
      ASSERT_NE(o, nullptr);
      EXPECT_EQ(o->i, s.inclination);
    } else {
      EXPECT_EQ(o, nullptr);
    }
  }
}

TEST(OrbitDatabase, CatalogueNamedInTheRecordIsLoadedAndWrittenBackAsRead) {
  ModelInstall install;
  const char* data = std::getenv("CRV_TEST_DATA");
  // Without the environment variable the catalogue is looked for under the current directory.
  const std::string tle = std::string(data ? data : ".") + "/orbits/catalogue_lf.tle";
  struct Case {
    std::string name, file;
    size_t sets;
  } cases[] = {{"Sats", tle, 3}, {"Gone", "/no/such/folder/gone.tle", 0}, {"NoSpaceDb", "", 0}};
  for (const Case& c : cases) {
    {
      Database db;
      ASSERT_NE(tailOf(db), nullptr);
      tailOf(db)->catalogueName = c.name;
      tailOf(db)->cataloguePath = c.file;
      ASSERT_EQ(1, db.save(install.root().c_str(), "cat"));
    }
    {
      Database again;
      // A catalogue file that cannot be found does not fail the load: the call still returns 1 and
      // the catalogue keeps its name with no entries.
      ASSERT_EQ(1, again.load(install.root().c_str(), "cat")) << c.name;
      SpaceDb* catalogue = holderCatalogue(databaseOrbits(&again));
      ASSERT_NE(catalogue, nullptr);
      EXPECT_EQ(catalogue->name, c.name);
      EXPECT_EQ(catalogue->entries.size(), c.sets) << c.name;
      // The catalogue's path is filled only when sets were loaded. The path from the record
      // survives separately in the navigation tail, which is what gets written back.
      EXPECT_EQ(catalogue->path, c.sets ? c.file : "") << c.name;
      if (c.sets) {
        EXPECT_NE(catalogue->find("DELTA 1 DEB"), nullptr);
      }
      // Saved back as read, whether the file was found or not.
      ASSERT_EQ(1, again.save(install.root().c_str(), "cat"));
    }
    Database third;
    // This reads the files written by the second database, so a name or path dropped after a
    // failed catalogue load would show up here.
    ASSERT_EQ(1, third.load(install.root().c_str(), "cat"));
    EXPECT_EQ(tailOf(third)->catalogueName, c.name);
    EXPECT_EQ(tailOf(third)->cataloguePath, c.file);
    // Clearing the navigation data empties the catalogue.
    third.clear();
    EXPECT_TRUE(holderCatalogue(databaseOrbits(&third))->entries.empty());
  }
}
