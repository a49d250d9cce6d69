// The runtime navigation view: reference-data layer requests and orbits created, redefined and
// deleted at run time, each told to the runtime GUI, whose orbit list follows.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/kernel_flavour.h"
#include "database/orbit_seam.h"
#include "engine/features/cv_navigation.h"
#include "engine/install.h"
#include "link/ring_records.h"
#include "link/rt_events.h"
#include "models/orbit.h"
#include "models/orbit_list.h"
#include "navigation/navigation.h"

namespace {

// The two lines are joined by CR LF with none at the end, and the creation event is later compared
// with this exact text.
const char* kTle =
    "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\r\n"
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";

// Each test gets its own ring, navigation data and view. Calls on the view post records to the
// ring, and the test pops them itself, so it sees exactly what was posted and in which order.
class CvNavigationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    installEngine();
    // The third argument is the size in bytes and the fourth the slot count, so both must follow
    // the size of slots. The ring works on the fixture's memory, which is declared before it and
    // so outlives it.
    ring.bind(&header, slots.data(), static_cast<int>(slots.size() * sizeof(EvtRecord)), 8, true);
    nav.orbits = makeOrbitHolder();
    ASSERT_NE(nav.orbits, nullptr);
    view.bind(&nav);
    view.events = &ring;
  }
  // This also runs when the assertion in SetUp fails; deleting a null holder is harmless.
  void TearDown() override { delete nav.orbits; }
  // Null means the ring is empty, which is how the tests prove that a refused call posted nothing.
  const EvtRecord* next() { return ring.pop(); }
  // Copies the raw bytes out, so the message stays usable whatever later happens to the ring slot.
  static OrbitMessage message(const EvtRecord* e) {
    OrbitMessage m;
    std::memcpy(&m, e->evt_dt.raw, sizeof m);
    return m;
  }

  EvtRingHeader header{};
  std::vector<EvtRecord> slots = std::vector<EvtRecord>(8);
  RtEvents ring;
  Navigation nav;
  Cv_Navigation view;
};

TEST_F(CvNavigationTest, OrbitsCreatedUpdatedAndDeletedReachTheGuiList) {
  OrbitList gui;  // the GUI's orbit list, fed with the events
  OrbitRep* two = view.createOrbit("Sat1");
  ASSERT_NE(two, nullptr);
  const EvtRecord* e = next();
  ASSERT_NE(e, nullptr);
  EXPECT_STREQ(e->name, "_CreateOrbit");
  EXPECT_EQ(e->code, 1007);
  OrbitMessage m = message(e);
  EXPECT_EQ(m.id, two->id);
  EXPECT_EQ(m.kind, 131);
  EXPECT_EQ(m.code, 30);
  EXPECT_STREQ(m.name, "Sat1");
  const double date = m.date;
  EXPECT_DOUBLE_EQ(date, currentScenarioJulianDate());
  EXPECT_EQ(gui.applyRuntimeMessage(e->evt_dt), 1);
  EXPECT_NE(gui.find("Sat1", nullptr), nullptr);

  OrbitRep* station = view.createTleOrbit("Station", kTle);
  ASSERT_NE(station, nullptr);
  e = next();
  ASSERT_NE(e, nullptr);
  m = message(e);
  EXPECT_EQ(m.kind, 135);
  EXPECT_EQ(m.code, 30);
  EXPECT_STREQ(m.text, kTle);
  EXPECT_EQ(gui.applyRuntimeMessage(e->evt_dt), 1);
  EXPECT_NE(gui.findById(station->id), nullptr);

  // Only an element orbit takes a text.
  EXPECT_EQ(view.setOrbitTle(two->id, kTle), 0);
  // The refused text change must leave no event behind, otherwise the next pop would return the
  // wrong record.
  EXPECT_EQ(next(), nullptr);
  EXPECT_EQ(view.setOrbitTle(station->id, kTle), 1);
  e = next();
  ASSERT_NE(e, nullptr);
  EXPECT_STREQ(e->name, "_UpdateOrbit");
  EXPECT_EQ(message(e).code, 32);
  EXPECT_EQ(message(e).kind, 135);

  // The deletion is told while the orbit still exists (the sanitised build checks the reads).
  const int id = station->id;
  // The id was copied beforehand because station must not be read after this call.
  EXPECT_EQ(view.deleteOrbit(id), 1);
  EXPECT_EQ(view.orbitList()->findById(id), nullptr);
  e = next();
  ASSERT_NE(e, nullptr);
  EXPECT_STREQ(e->name, "_DeleteOrbit");
  m = message(e);
  EXPECT_EQ(m.id, id);
  EXPECT_EQ(m.code, 33);
  EXPECT_STREQ(m.name, "Station");
  EXPECT_EQ(gui.applyRuntimeMessage(e->evt_dt), 1);
  EXPECT_EQ(gui.findById(id), nullptr);

  EXPECT_EQ(view.deleteOrbit(id), 0) << "an id no orbit has";
  EXPECT_EQ(view.deleteOrbit(static_cast<OrbitRep*>(nullptr)), 0);
  EXPECT_EQ(next(), nullptr);
  // Sat1 is still listed here, since only Station was deleted.
  gui.deleteAll();
}

TEST_F(CvNavigationTest, ReferenceDataRequestsPostKind115) {
  // The file does not exist, yet the result is 1: it reports that the request was posted, not that
  // anything was loaded.
  EXPECT_EQ(view.loadRNav("/no/such/reference.dat"), 1);
  EXPECT_EQ(view.cleanRNav(), 1);
  const EvtRecord* e = next();
  ASSERT_NE(e, nullptr);
  EXPECT_STREQ(e->name, "_LoadLayer");
  EXPECT_EQ(e->evt_dt.layer_file.kind, 115);
  EXPECT_EQ(e->evt_dt.layer_file.code, 18);
  EXPECT_STREQ(e->evt_dt.layer_file.path, "/no/such/reference.dat");
  e = next();
  ASSERT_NE(e, nullptr);
  EXPECT_STREQ(e->name, "_CleanLayer");
  EXPECT_EQ(e->evt_dt.layer_file.code, 17);
  const std::string longPath(400, 'r');
  // A path of 400 characters is refused whole, with no event, rather than posted cut short.
  EXPECT_EQ(view.loadRNav(longPath.c_str()), 0);
  EXPECT_EQ(next(), nullptr);
  Cv_Navigation unbound;
  // The ring is set but bind is not called, so the failures below come from the absent navigation
  // data.
  unbound.events = &ring;
  EXPECT_EQ(unbound.cleanRNav(), 0);
  EXPECT_EQ(unbound.createOrbit("x"), nullptr);
  EXPECT_EQ(next(), nullptr);
}

}  // namespace
