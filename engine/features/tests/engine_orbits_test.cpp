// The engine's orbit list beside the design side's, the notification of an orbit on the
// GUI's event ring, and the navigation data of an engine holding the engine's list.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/kernel_flavour.h"
#include "database/gui_state.h"
#include "database/orbit_seam.h"
#include "database/scenario.h"
#include "engine/features/engine_orbits.h"
#include "engine/install.h"
#include "link/ring_records.h"
#include "link/rt_events.h"
#include "models/orbit.h"

namespace {

TEST(OrbitUpdateMessage, EnginePushesItOnTheEventRing) {
  EngineOrbitList list;
  auto* o = static_cast<OrbitTleRep*>(list.create(0, 0, 1, "Sat"));
  o->id = 4;
  o->tleText = "Sat\r\n1 ...";
  o->lastTrackTime = 2451546.0;
  EvtRingHeader header{};
  std::vector<EvtRecord> slots(4);
  RtEvents ring;
  ASSERT_EQ(ring.bind(&header, slots.data(), (int)(slots.size() * sizeof(EvtRecord)), 4, true), 1);
  EXPECT_EQ(notifyOrbitUpdate(nullptr, &ring), 0);
  EXPECT_EQ(notifyOrbitUpdate(o, nullptr), 0);
  EXPECT_EQ(notifyOrbitUpdate(o, &ring), 1);
  const EvtRecord* e = ring.pop();
  ASSERT_NE(e, nullptr);
  EXPECT_STREQ(e->name, "_UpdateOrbit");
  EXPECT_STREQ(e->name2, "");
  EXPECT_EQ(e->code, 1007);
  OrbitMessage m;
  std::memcpy(&m, e->evt_dt.raw, sizeof m);
  EXPECT_EQ(m.id, 4);
  EXPECT_EQ(m.kind, 135);
  EXPECT_EQ(m.code, 32);
  EXPECT_STREQ(m.name, "Sat");
  EXPECT_STREQ(m.text, "Sat\r\n1 ...");
  double date = m.date;  // the field is only 4-byte aligned
  EXPECT_EQ(date, 2451546.0);
  EXPECT_EQ(ring.pop(), nullptr);
  list.deleteAll();
}

// In one scenario the engine's plain orbits start at J2000, keep the names they are given and
// update without tracks; the design side's start at the scenario's date and are renamed.
TEST(OrbitEngine, PlainOrbitsStartAtJ2000AndUpdateWithoutTracks) {
  ScnRep scn(static_cast<Database*>(nullptr));
  scn.startDate.julianDay = 2459000.5;
  guiState.currentScenario = &scn;
  EngineOrbitList list;
  OrbitRep* o = list.create(0, 0, 0, "E");
  OrbitRep* twin = list.create(0, 0, 0, "E");
  EXPECT_EQ(o->epoch, 2451545.0);
  EXPECT_STREQ(twin->name, "E");
  EXPECT_EQ(twin->runtimeCreated, 0);
  EXPECT_EQ(o->update(), 1);
  EXPECT_GT(o->period, 0);
  EXPECT_TRUE(o->track.empty());
  OrbitList design;
  OrbitRep* d = design.create(0, 0, 0, "E");
  OrbitRep* dtwin = design.create(0, 0, 0, "E");
  EXPECT_EQ(d->epoch, 2459000.5);
  EXPECT_STRNE(dtwin->name, "E");
  guiState.currentScenario = nullptr;
  list.deleteAll();
  design.deleteAll();
}

TEST(OrbitEngine, NavigationDataOfAnEngineHoldsTheEngineList) {
  installEngine();
  OrbitHolder* holder = makeOrbitHolder();
  ASSERT_NE(holder, nullptr);
  EXPECT_NE(dynamic_cast<EngineOrbitList*>(holderOrbitList(holder)), nullptr);
  delete holder;
  kernelSetEngine(0);
}

}  // namespace
