// The scenario's side of the engine link: runtime entities, engine events, requests posted to
// the engine, interface reports, tracks and plans. The link's blocks are real shared memory
// (this test process's keys); one test lets a forked "engine" read what the GUI posted.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/shared_memory.h"
#include "core/tests/support/child_process.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/entity_track.h"
#include "database/gui_state.h"
#include "database/object_seams.h"
#include "database/plan_validation.h"
#include "database/scenario.h"
#include "database/preferences.h"
#include "dbobj/interface_class.h"
#include "dbobj/interface_set.h"
#include "dbobj/plan_point.h"
#include "dbobj/services.h"
#include "draw/opengl_lib.h"
#include "link/link_attach.h"
#include "link/link_blocks.h"
#include "link/ring_records.h"
#include "platform/environment.h"
#include "platform/shared_memory.h"
#include "database/tests/support/db_test_env.h"
#include "database/tests/support/object_test_env.h"
#include "database/tests/support/test_map_area.h"

namespace {

constexpr int kKeys = 60;
constexpr int kPoolSlots = 8;

void setKeys() {
  const char* names[4] = {"CRV_RTC_SHMKEY", "CRV_UPD_SHMKEY", "CRV_IFC_SHMKEY", "CRV_ENT_SHMKEY"};
  for (int i = 0; i < 4; ++i) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", (unsigned)testKey(kKeys + i));
    envSet(names[i], text);
  }
}

void dropLink() {
  simInterface.detach();
  guiEvents.detach();
  simEvents.detach();
  entityPool.detach();
  rtc_shm = nullptr;
  upd_shm = nullptr;
  SharedMemMgr::releaseAll();
  for (int i = 0; i < 4; ++i) shmRemoveKey(testKey(kKeys + i));
  shmRemoveKey((int32_t)((uint32_t)testKey(kKeys + 2) + 50));
}

// Records the calls of a plug-in slot: subject and code of each.
struct Call {
  void* subject;
  int code;
};
std::vector<Call> g_calls[PLG_COUNT];
template <int Slot>
int recordingEntry(OpenGlLib*, void* subject, int code) {
  g_calls[Slot].push_back({subject, code});
  return 0;
}

// "ExtraDraw" for engine events: the event lives only during the call, so the scenario in
// its last word is taken then.
ScnRep* g_eventOwner = nullptr;
int recordingEventEntry(OpenGlLib*, void* subject, int code) {
  g_calls[PLG_ExtraDraw].push_back({subject, code});
  g_eventOwner = nullptr;
  if (code == 26 && subject)
    std::memcpy(&g_eventOwner, static_cast<const EvtRecord*>(subject)->reserved,
                sizeof g_eventOwner);
  return 0;
}

// A validation table double: which points are registered now, and whether a point was still
// a member of its entity's plan when it left the table.
struct RecordingValidation : PlanValidation {
  std::vector<PlanPoint*> registered;
  int unregisteredWhileListed = 0, unregisteredAfterGone = 0;
  void registerPlan(PlanPoint* p, EntRep*) override { registered.push_back(p); }
  void unregisterPlan(PlanPoint* p) override {
    bool listed = false;
    for (auto it = registered.begin(); it != registered.end(); ++it)
      if (*it == p) {
        registered.erase(it);
        listed = true;
        break;
      }
    if (!listed) return;   // already out (a point's own destructor asks again)
    if (p->list && p->list->hasPoint(p))
      unregisteredWhileListed++;
    else
      unregisteredAfterGone++;
  }
};

class RuntimeLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dropLink();
    setKeys();
    int how = 0;
    upd = static_cast<UpdSharedMem*>(
        SharedMemMgr::connect(testKey(kKeys + 1), (int)sizeof(UpdSharedMem), &how));
    ASSERT_NE(upd, nullptr);
    upd_shm = upd;
    ASSERT_EQ(guiEvents.attach(upd, "gui", 10), 1);
    ASSERT_EQ(entityPool.attach(upd, kPoolSlots), 1);
    upd->pool_switch = 1;
    upd->pool_size = kPoolSlots;
    simInterface.attach(upd, "sim", true);
    rtc_shm = &block;
    for (auto& c : g_calls) c.clear();
  }
  void TearDown() override {
    dropLink();
    guiState = GuiState();
  }
  void live(int state = 4) { block.sim_mode = state; }
  // Takes every event the GUI posted.
  std::vector<EvtRecord> posted() {
    std::vector<EvtRecord> out;
    while (const EvtRecord* e = guiEvents.pop()) out.push_back(*e);
    return out;
  }
  EntRep* design(const char* name, double x = 1000, double y = 2000) {
    EntRep* e = new EntRep(&scn, TT_Entity, name);
    scn.addEntity(e, 0);
    e->exportRec->x = x;
    e->exportRec->y = y;
    return e;
  }
  EntRep* catalogEntry(const char* name) {
    EntRep* e = new EntRep(&scn, TT_Catalog, name);
    scn.addEntity(e, 0);
    e->setName(name, 1);   // the scenario numbers the names it adds
    return e;
  }
  // An engine event as the engine writes it.
  static EvtRecord event(const char* name, int32_t id = 0, int32_t slot = 0, int32_t unit = 0) {
    EvtRecord e;
    std::memset(&e, 0, sizeof e);
    std::strncpy(e.name, name, sizeof e.name - 1);
    std::memcpy(e.evt_dt.raw, &id, 4);
    std::memcpy(e.evt_dt.raw + 4, &slot, 4);
    std::memcpy(e.evt_dt.raw + 8, &unit, 4);
    return e;
  }
  static void put(EvtRecord& e, int offset, const char* text) {
    std::strcpy(reinterpret_cast<char*>(e.evt_dt.raw + offset), text);
  }
  static EvtRecord newEnt(int32_t id, int32_t slot, const char* name, const char* catalog,
                          int32_t unit = 0) {
    EvtRecord e = event("_NewEnt", id, slot, unit);
    put(e, 12, name);
    put(e, 92, catalog);
    const float xyz[3] = {1010.0f, 2020.0f, 5.0f};
    std::memcpy(e.evt_dt.raw + 156, xyz, sizeof xyz);
    return e;
  }

  MemoryIds ids{100};
  TestMapAreaScope map;
  Database db;
  ScnRep scn{&db};
  RtcSharedMem block{};
  UpdSharedMem* upd = nullptr;
};

// --- requests to the engine -----------------------------------------------------------------

TEST_F(RuntimeLinkTest, CreateAtTheCentreReachesAnEngineProcessAsOneNewEnt) {
  EntRep* truck = catalogEntry("Truck");
  truck->setBaseClass("Vehicle");
  double wx = 0, wy = 0;
  ASSERT_EQ(map.seam.screenToWorld(scn.mapArea, 400, 300, &wx, &wy), 1);
  const int32_t updKey = testKey(kKeys + 1);

  ChildProcess engine;
  ASSERT_TRUE(engine.start([&](ChildProcess& self) -> int {
    if (!self.wait()) return 10;
    int how = 0;
    UpdSharedMem* mine = static_cast<UpdSharedMem*>(
        SharedMemMgr::connect(updKey, (int)sizeof(UpdSharedMem), &how));
    if (!mine || how != SHM_HOW_ATTACHED) return 11;
    RtEvents ring;
    ring.setSide(LINK_ENGINE);
    if (ring.attach(mine, "gui", 10) != 1) return 12;
    const EvtRecord* e = ring.pop();
    if (!e || std::strcmp(e->name, "_NewEnt") != 0 || e->name2[0] != 0) return 13;
    if (std::strcmp(e->evt_dt.new_ent.name, "Truck") != 0) return 14;
    if (std::strcmp(e->evt_dt.new_ent.catg, "Truck") != 0) return 15;
    if (std::strcmp(e->evt_dt.new_ent.base, "Vehicle") != 0) return 16;
    if (e->evt_dt.new_ent.x != (float)wx || e->evt_dt.new_ent.y != (float)wy) return 17;
    if (e->evt_dt.new_ent.z != 0) return 18;
    if (ring.pop() != nullptr) return 19;   // exactly one event
    return 0;
  }));
  live();
  scn.newEntityAtCentre("Truck");
  engine.signal();
  EXPECT_EQ(engine.join(), 0);
}

TEST_F(RuntimeLinkTest, RequestsAreNotPostedWhileReplayingOrForUnknownNames) {
  catalogEntry("Truck");
  design("Tank");
  live();
  scn.newEntity("NoSuchEntry", 10, 10);
  scn.cloneEntity("NoSuchEntity");
  scn.removeEntity("NoSuchEntity");
  EXPECT_TRUE(posted().empty());
  block.logger_mode = 126;
  scn.newEntityAtCentre("Truck");
  scn.cloneEntity("Tank");
  scn.removeEntity("Tank");
  EXPECT_TRUE(posted().empty());
}

TEST_F(RuntimeLinkTest, RemoveEntityPostsAndRemovesUnlessTheEngineHoldsIt) {
  live();
  scn.dispatchRuntimeEvent(&(const EvtRecord&)newEnt(300, 1, "T1", "Truck"));
  EXPECT_TRUE(posted().empty());   // no catalog entry: nothing made
  catalogEntry("Truck");
  EvtRecord e = newEnt(300, 1, "T1", "Truck");
  scn.dispatchRuntimeEvent(&e);
  EntRep* t1 = scn.findEntity("T1");
  ASSERT_NE(t1, nullptr);
  t1->exportRec->in_use = 1;
  scn.removeEntity("T1");
  EXPECT_TRUE(posted().empty());
  EXPECT_EQ(scn.findEntity("T1"), t1);
  t1->exportRec->in_use = 0;
  scn.removeEntity("T1");
  std::vector<EvtRecord> out = posted();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_STREQ(out[0].name, "_RemoveEnt");
  int32_t words[2];
  std::memcpy(words, out[0].evt_dt.raw, sizeof words);
  EXPECT_EQ(words[0], 300);
  EXPECT_EQ(words[1], TT_Entity);
  EXPECT_STREQ(reinterpret_cast<const char*>(out[0].evt_dt.raw + 8), "T1");
  EXPECT_EQ(scn.findEntity("T1"), nullptr);
}

// --- START and STOP -------------------------------------------------------------------------

TEST_F(RuntimeLinkTest, StartBuildsOneRuntimeEntityPerDesignEntityAndPostsOneGuiReady) {
  EntRep* tank = design("Tank");
  tank->exportRec->slot = 3;
  tank->exportRec->colour = 0x0000ff;
  tank->addPlan(new PlanPoint("wp1"));
  tank->addPlan(new PlanPoint("wp2"));
  // Track settings read from a file: the entity has its history track after relink.
  tank->trackStored = 1;
  const int32_t stored[6] = {1, 2, 30, 0, 1, 0};
  std::memcpy(tank->trackValues, stored, sizeof stored);
  tank->relink();
  ASSERT_NE(tank->track, nullptr);
  EXPECT_EQ(tank->track->duration, 30);
  EXPECT_EQ(tank->track->colour, 0x0000ff);
  EXPECT_EQ(tank->track->fade, 0);
  EntRep* group = design("Group");
  group->exportRec->slot = 4;
  group->makeUnit(1);
  EntRep* member = design("Member");
  member->exportRec->slot = 5;
  ASSERT_EQ(group->addMember(member), 1);
  live();
  scn.sendGuiReady();

  std::vector<EvtRecord> out = posted();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_STREQ(out[0].name, "_GuiReady");
  EXPECT_EQ(scn.readyFlag, 1);
  ASSERT_EQ(scn.runtimeEntities.nbElem(), 3);
  EntRep* rtTank = scn.findRtEntityById(tank->id);
  ASSERT_NE(rtTank, nullptr);
  EXPECT_NE(rtTank, tank);
  // The design values are copied into the slot, which the GUI marks as filled.
  EXPECT_EQ(rtTank->exportRec, entityPool.record(3));
  EXPECT_EQ(rtTank->ownsExport, 0);
  EXPECT_EQ(entityPool.record(3)->colour, 0x0000ff);
  EXPECT_EQ(entityPool.record(3)->copied, 1);
  EXPECT_EQ(entityPool.record(3)->id, tank->id);
  // The unit's runtime entity holds the member's runtime entity.
  EntRep* rtGroup = scn.findRtEntityById(group->id);
  EntRep* rtMember = scn.findRtEntityById(member->id);
  ASSERT_NE(rtGroup, nullptr);
  ASSERT_NE(rtMember, nullptr);
  EXPECT_EQ(rtGroup->members.nbElem(), 1);
  EXPECT_EQ(rtMember->unit, rtGroup);
  // The design entities keep their own records; the runtime copy has its own plan.
  EXPECT_EQ(tank->ownsExport, 1);
  ASSERT_NE(rtTank->plans, nullptr);
  EXPECT_NE(rtTank->plans, tank->plans);
  EXPECT_EQ(rtTank->plans->points.nbElem(), 2);
  EXPECT_EQ(rtTank->plans->entity, rtTank);
  ASSERT_NE(rtTank->track, nullptr);   // settings copied, no points
  EXPECT_EQ(rtTank->track->duration, 30);

  scn.onStop();
  EXPECT_EQ(scn.runtimeEntities.nbElem(), 0);
  EXPECT_EQ(scn.readyFlag, 0);
  EXPECT_EQ(scn.entities.nbElem(), 3);
}

// --- engine events --------------------------------------------------------------------------

TEST_F(RuntimeLinkTest, EngineNewEntMakesARuntimeEntityReadingItsSlot) {
  catalogEntry("Truck");
  live();
  LogCapture log;
  EvtRecord e = newEnt(300, 3, "T1", "Truck");
  scn.dispatchRuntimeEvent(&e);
  EntRep* t1 = scn.findEntityById(300);
  ASSERT_NE(t1, nullptr);
  EXPECT_STREQ(t1->name, "T1");
  EXPECT_EQ(t1->type, TT_Entity);
  EXPECT_EQ(t1->exportRec, entityPool.record(3));
  EXPECT_EQ(t1->exportOrigin, 2);
  EXPECT_EQ(t1->mark, 0);
  EXPECT_FLOAT_EQ((float)t1->posX(), 1010.0f);
  EXPECT_FLOAT_EQ((float)t1->posY(), 2020.0f);
  // Placed without a position report to the engine.
  EXPECT_TRUE(posted().empty());
  // Moved later while the engine runs, it reports like any other.
  t1->updatePos(1, 1);
  std::vector<EvtRecord> out = posted();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_STREQ(out[0].name, "_EntUpdatePos");
  EXPECT_STREQ(out[0].name2, "T1");

  struct Case {
    const char* what;
    EvtRecord event;
    const char* logLine;
  };
  const Case cases[] = {
      {"repeated id", newEnt(300, 4, "T2", "Truck"), "Warning _NewEnt(300)"},
      {"slot -1", newEnt(301, -1, "T3", "Truck"), nullptr},
      {"unknown catalog entry", newEnt(302, 5, "T4", "Plane"), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int before = scn.runtimeEntities.nbElem();
    scn.dispatchRuntimeEvent(&c.event);
    EXPECT_EQ(scn.runtimeEntities.nbElem(), before);
    if (c.logLine) {
      EXPECT_NE(log.text().find(c.logLine), std::string::npos);
    }
  }
  // A unit id that names no entity: added without a unit.
  EvtRecord orphan = newEnt(303, 6, "T5", "Truck", 999);
  scn.dispatchRuntimeEvent(&orphan);
  EntRep* t5 = scn.findEntityById(303);
  ASSERT_NE(t5, nullptr);
  EXPECT_EQ(t5->unit, nullptr);
  EXPECT_EQ(t5->memberOfId(), 0);
}

TEST_F(RuntimeLinkTest, RemoveEntOfAUnitRemovesItsMembersFirst) {
  catalogEntry("Truck");
  live();
  db.plugins.slot(PLG_ScenDraw).entry = recordingEntry<PLG_ScenDraw>;
  EvtRecord u = newEnt(400, 1, "U", "Truck");
  scn.dispatchRuntimeEvent(&u);
  EvtRecord mk = event("_MakeUnit", 400, 2);
  scn.dispatchRuntimeEvent(&mk);
  EvtRecord m1 = newEnt(401, 2, "M1", "Truck", 400);
  EvtRecord m2 = newEnt(402, 3, "M2", "Truck", 400);
  scn.dispatchRuntimeEvent(&m1);
  scn.dispatchRuntimeEvent(&m2);
  EntRep* unit = scn.findEntityById(400);
  ASSERT_NE(unit, nullptr);
  ASSERT_EQ(unit->members.nbElem(), 2);
  EntRep* member1 = scn.findEntityById(401);
  EntRep* member2 = scn.findEntityById(402);
  g_calls[PLG_ScenDraw].clear();

  EvtRecord rm = event("_RemoveEnt", 400);
  scn.dispatchRuntimeEvent(&rm);
  EXPECT_EQ(scn.runtimeEntities.nbElem(), 0);
  // Each removal is announced (code 38) before the object goes: the unit first, then its
  // members, each removed before the unit itself is deleted.
  std::vector<void*> removed;
  for (const Call& c : g_calls[PLG_ScenDraw])
    if (c.code == 38) removed.push_back(c.subject);
  ASSERT_EQ(removed.size(), 3u);
  EXPECT_EQ(removed[0], unit);
  EXPECT_TRUE((removed[1] == member1 && removed[2] == member2) ||
              (removed[1] == member2 && removed[2] == member1));

  LogCapture log;
  EvtRecord again = event("_RemoveEnt", 400);
  put(again, 8, "U");
  scn.dispatchRuntimeEvent(&again);
  EXPECT_NE(log.text().find("Cannot _RemoveEnt(U, 400)"), std::string::npos);
}

TEST_F(RuntimeLinkTest, EventsReachExtraDrawAsTheDispatcherSays) {
  live();
  design("Tank");
  db.plugins.slot(PLG_ExtraDraw).entry = recordingEventEntry;
  int32_t counter = 0;
  scn.changeCounter = &counter;
  struct Case {
    const char* name;
    bool reachesExtraDraw;
  };
  const Case cases[] = {
      {"_SomethingNew", true}, {"_RenameEnt", true}, {"_CloneEnt", true},
      {"_EntFTrack", false},   {"_MouseCursor", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_calls[PLG_ExtraDraw].clear();
    const int32_t before = counter;
    EvtRecord e = event(c.name);
    scn.dispatchRuntimeEvent(&e);
    EXPECT_EQ(counter, before + 1);
    ASSERT_EQ(g_calls[PLG_ExtraDraw].size(), c.reachesExtraDraw ? 1u : 0u);
    if (c.reachesExtraDraw) {
      EXPECT_EQ(g_calls[PLG_ExtraDraw][0].code, 26);
      EXPECT_EQ(g_eventOwner, &scn);
    }
  }
  scn.changeCounter = nullptr;
}

TEST_F(RuntimeLinkTest, NamesFromTheEngineAreBoundedCopies) {
  catalogEntry("Truck");
  live();
  // Every text field of the event filled to its last byte, with no terminator anywhere.
  EvtRecord e = newEnt(500, 1, "", "Truck");
  std::memset(e.name2, 'x', sizeof e.name2);
  std::memset(e.evt_dt.raw + 12, 'N', 80);
  scn.dispatchRuntimeEvent(&e);
  EntRep* made = scn.findEntityById(500);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(std::string(made->name), std::string(79, 'N'));

  EvtRecord rename = event("_RenameEnt");
  put(rename, 8, made->name);
  std::memset(rename.evt_dt.raw + 88, 'R', EVT_DATA_SIZE - 88);
  scn.dispatchRuntimeEvent(&rename);
  EXPECT_EQ(std::string(made->name), std::string(79, 'R'));
}

TEST_F(RuntimeLinkTest, LoadLayerReadsThePathAtEight) {
  LogCapture log;
  EvtRecord e = event("_LoadLayer", 50, 17);
  put(e, 8, "maps/hills.dem");
  std::memset(e.evt_dt.raw + 88, 'x', 40);   // nothing is read at 88
  scn.dispatchRuntimeEvent(&e);
  EXPECT_NE(log.text().find("Layer 50: <maps/hills.dem>"), std::string::npos);
}

TEST_F(RuntimeLinkTest, TrackEventsSwitchAndClearTheHistoryTrack) {
  EntRep* tank = design("Tank");
  live();
  tank->exportRec->colour = 0x123456;
  EvtRecord on = event("_EntHTrack", 0, 37);
  put(on, 8, "Tank");
  const int32_t values[3] = {20, 2, 3};
  std::memcpy(on.evt_dt.raw + 216, values, sizeof values);
  // Design entities answer while no runtime list is in use.
  block.sim_mode = 0;
  scn.dispatchRuntimeEvent(&on);
  ASSERT_NE(tank->track, nullptr);
  EXPECT_EQ(tank->track->duration, 20);
  EXPECT_EQ(tank->track->trackArg3, 2);
  EXPECT_EQ(tank->track->trackArg4, 3);
  EXPECT_EQ(tank->track->colour, 0x123456);
  ASSERT_NE(tank->track->addPoint(1000, 2000, 0, 1), nullptr);
  EvtRecord clear = on;
  std::memcpy(clear.evt_dt.raw + 4, "\x27\0\0\0", 4);   // 39
  scn.dispatchRuntimeEvent(&clear);
  EXPECT_EQ(tank->track->count(), 0);
  EvtRecord futureClear = clear;
  std::strcpy(futureClear.name, "_EntFTrack");
  tank->initFutureTrack(1);
  scn.dispatchRuntimeEvent(&futureClear);   // 39 does nothing to the future track
  ASSERT_NE(tank->ftrack, nullptr);
  EXPECT_EQ(tank->ftrack->length, 60);
  EvtRecord off = on;
  std::memcpy(off.evt_dt.raw + 4, "\x26\0\0\0", 4);   // 38
  scn.dispatchRuntimeEvent(&off);
  EXPECT_EQ(tank->track->active, 0);
}

// --- interface reports ----------------------------------------------------------------------

TEST_F(RuntimeLinkTest, InterfaceReportsSetVariablesAndSkipUnknownEntities) {
  EntRep* tank = design("Tank");
  PlanPoint* point = new PlanPoint("wp");
  point->params = new UsrInterface(nullptr, "params");
  CInterface* cls = new CInterface("Move");
  cls->addVariable("speed", "0");
  cls->addVariable("range", "0");
  point->params->add(cls);
  tank->addPlan(point);
  const std::string pointId = std::to_string(point->id);

  // A report of an unknown entity: skipped to its kind-0 message, the next report applies.
  simInterface.push(14, "Nobody", "", "");
  simInterface.push(93, pointId.c_str(), "", "");
  simInterface.push(82, "Move", "", "");
  simInterface.push(1, "99", "speed", "");
  simInterface.push(0, "", "", "");
  simInterface.push(14, "Tank", "", "");
  simInterface.push(93, pointId.c_str(), "", "");
  simInterface.push(82, "Move", "", "");
  simInterface.push(1, "12.5", "speed", "");
  simInterface.push(1, "7", "noSuchVariable", "");
  simInterface.push(0, "300", "range", "");

  const IfcMessage* first = simInterface.pop();
  ASSERT_NE(first, nullptr);
  IfcMessage copy = *first;
  EXPECT_EQ(scn.applyIfcMessage(&copy, &simInterface), 0);
  EXPECT_STREQ(cls->getValue("speed"), "0");
  first = simInterface.pop();
  ASSERT_NE(first, nullptr);
  copy = *first;
  EXPECT_EQ(scn.applyIfcMessage(&copy, &simInterface), 1);
  EXPECT_STREQ(cls->getValue("speed"), "12.5");
  EXPECT_STREQ(cls->getValue("range"), "300");
}

// --- START notices and runtime monitor records ---------------------------------------------

// Attachment hooks that record the tree notices and the monitor records handed to entities.
struct RoutingHooks : AttachmentHooks {
  RoutingHooks() { setAttachmentHooks(this); }
  ~RoutingHooks() override { setAttachmentHooks(nullptr); }
  void notifyTree(Base* attachment) override { notified.push_back(attachment); }
  int monitorRecord(EntRep* entity, MonRecord* msg, int typed) override {
    records.push_back({entity, typed});
    return msg->value;
  }
  struct Record {
    EntRep* entity;
    int typed;
  };
  std::vector<Base*> notified;
  std::vector<Record> records;
};

MonRecord monitorRecord(const char* entity, int kind, int type, int32_t value) {
  MonRecord m;
  std::memset(&m, 0, sizeof m);
  std::strncpy(m.entity, entity, sizeof m.entity - 1);
  m.domain = kind;
  m.type = type;
  m.value = value;
  return m;
}

TEST_F(RuntimeLinkTest, StartLetsEveryAttachmentOfTheDesignEntitiesAndThePlayerNotifyItsTree) {
  RoutingHooks hooks;
  EntRep* tank = design("Tank");
  EntRep* jeep = design("Jeep");
  TestObject* tree = new TestObject(TT_EntBhvT, "Tree");
  TestObject* logic = new TestObject(TT_EntLogk, "Patrol");
  TestObject* own = new TestObject(TT_EntBhvT, "Own");
  tank->btrees.addElem(tree);
  jeep->logics.addElem(logic);
  scn.player.btrees.addElem(own);
  live();
  scn.sendGuiReady();
  hooks.notified.clear();   // building the runtime copies may ask too; the notices come now
  scn.resetEntities();
  std::vector<Base*> expected = {tree, logic, own};
  // The design entities' attachments (not the runtime copies'), each once, then the player's.
  EXPECT_EQ(hooks.notified, expected);
}

TEST_F(RuntimeLinkTest, MonitorRecordsGoToTheEntityTheyNameOrRefreshTheScenario) {
  RoutingHooks hooks;
  EntRep* tank = design("Tank");
  // The scenario's refresh countdown: a record without target or about the scenario refreshes
  // (counts down) and reaches nobody.
  struct Case {
    const char* entity;
    int kind, type;
    int32_t value;
    int answer;
    EntRep* reached;
  } cases[] = {
      {"Tank", 3, TT_Logic, 7, 7, tank},        // a page code: the entity handles it
      {"Tank", 25, TT_BehaveTree, 4, 4, tank},
      {"Tank", 3, TT_Scenario, 7, 0, nullptr},  // about the scenario: refresh
      {"Tank", 3, TT_Logic, -2, 0, nullptr},    // no target: refresh
      {"Nobody", 3, TT_Logic, 7, 0, nullptr},   // no such entity
      {"Tank", 8, TT_Logic, 7, 0, nullptr},     // networks (no object of the record's)
      {"Tank", 10, TT_Logic, 7, 0, nullptr},
      {"Tank", 26, TT_Logic, 7, 0, nullptr},
      {"Tank", 28, TT_Logic, 7, 0, nullptr},
      {"Tank", 15, TT_Logic, 7, 0, nullptr},    // batches (none held)
  };
  for (const Case& c : cases) {
    hooks.records.clear();
    scn.highlight = 3;
    MonRecord m = monitorRecord(c.entity, c.kind, c.type, c.value);
    EXPECT_EQ(scn.routeRuntimeMsg(&m), c.answer) << c.entity << " " << c.kind << " " << c.type;
    const bool refreshed = c.value == -2 || c.type == TT_Scenario;
    EXPECT_EQ(scn.highlight, refreshed ? 2 : 3) << c.kind << " " << c.type;
    ASSERT_EQ(hooks.records.size(), c.reached ? 1u : 0u) << c.kind << " " << c.type;
    if (c.reached) {
      EXPECT_EQ(hooks.records[0].entity, c.reached);
      EXPECT_EQ(hooks.records[0].typed, 0);
    }
  }
  // The typed form tests neither the switch nor the type, never refreshes, and lights the
  // scenario before an entity's record (not before a network's or a batch's).
  // The loaded database's settings light an object for their highlight frames (6 by default).
  const int lit = databaseServices()->highlightLength();
  EXPECT_EQ(lit, 6);
  preferences()->highlightFrames = 9;
  EXPECT_EQ(databaseServices()->highlightLength(), 9);
  preferences()->highlightFrames = 6;
  for (int kind : {8, 9, 10, 15, 26, 28}) {
    hooks.records.clear();
    scn.highlight = 3;
    MonRecord m = monitorRecord("Tank", kind, TT_Logic, 7);
    EXPECT_EQ(scn.routeRuntimeMsg2(&m), 0);
    EXPECT_EQ(scn.highlight, 3);
    EXPECT_TRUE(hooks.records.empty());
  }
  for (int32_t value : {-2, 5}) {
    hooks.records.clear();
    scn.highlight = 99;
    MonRecord m = monitorRecord("Tank", 3, TT_Scenario, value);
    EXPECT_EQ(scn.routeRuntimeMsg2(&m), value);
    EXPECT_EQ(scn.highlight, lit);
    ASSERT_EQ(hooks.records.size(), 1u);
    EXPECT_EQ(hooks.records[0].entity, tank);
    EXPECT_EQ(hooks.records[0].typed, 1);
  }
  MonRecord nobody = monitorRecord("Nobody", 3, TT_Logic, 5);
  EXPECT_EQ(scn.routeRuntimeMsg2(&nobody), 0);
  // An entity name filling its field without a terminator is read inside the field: it names
  // no entity and nothing beyond the field is read.
  MonRecord full = monitorRecord("", 3, TT_Logic, 5);
  std::memset(full.entity, 'T', sizeof full.entity);
  std::memset(full.owner, 'T', sizeof full.owner);
  hooks.records.clear();
  EXPECT_EQ(scn.routeRuntimeMsg(&full), 0);
  EXPECT_EQ(scn.routeRuntimeMsg2(&full), 0);
  EXPECT_TRUE(hooks.records.empty());
  // In a live run the runtime entity of that name is the one reached.
  live();
  scn.sendGuiReady();
  EntRep* rt = scn.findRtEntity("Tank");
  ASSERT_NE(rt, nullptr);
  ASSERT_NE(rt, tank);
  MonRecord m = monitorRecord("Tank", 3, TT_Logic, 7);
  hooks.records.clear();
  EXPECT_EQ(scn.routeRuntimeMsg(&m), 7);
  ASSERT_EQ(hooks.records.size(), 1u);
  EXPECT_EQ(hooks.records[0].entity, rt);
}

TEST(AttachmentHooksDefault, MonitorRecordsWithoutAttachmentsOnlyTouchTheEntityHighlight) {
  AttachmentHooks plain;
  EntRep e(nullptr, TT_Entity, "Tank");
  MonRecord m = monitorRecord("Tank", 3, TT_Entity, 9);
  e.highlight = 3;
  EXPECT_EQ(plain.monitorRecord(&e, &m, 0), 0);
  EXPECT_EQ(e.highlight, 2);
  m.type = TT_Logic;
  EXPECT_EQ(plain.monitorRecord(&e, &m, 0), 0);
  EXPECT_EQ(e.highlight, 2);
  EXPECT_EQ(plain.monitorRecord(&e, &m, 1), 0);
  EXPECT_EQ(e.highlight, databaseServices()->highlightLength());
  EXPECT_EQ(plain.monitorRecord(nullptr, &m, 1), 0);
  EXPECT_EQ(plain.monitorRecord(&e, nullptr, 1), 0);
}

// --- positions and plans --------------------------------------------------------------------

TEST_F(RuntimeLinkTest, PlanRequestsArePostedOnlyInALiveRun) {
  EntRep* tank = design("Tank");
  PlanPoint* point = new PlanPoint("wp");
  tank->addPlan(point);
  block.sim_mode = 2;
  tank->freezePlan(nullptr);
  tank->releasePlan(point);
  tank->enablePlan();
  tank->updatePos(5, 5);
  EXPECT_TRUE(posted().empty());
  EXPECT_EQ(tank->plans->frozen, 0);

  live();
  tank->freezePlan(nullptr);
  tank->freezePlan(point);
  tank->updatePos(5, 5);
  std::vector<EvtRecord> out = posted();
  ASSERT_EQ(out.size(), 3u);
  int32_t word = 0;
  EXPECT_STREQ(out[0].name, "_FreezePlan");
  EXPECT_STREQ(out[0].name2, "Tank");
  std::memcpy(&word, out[0].evt_dt.raw, 4);
  EXPECT_EQ(word, -1);
  EXPECT_EQ(tank->plans->frozen, 1);
  std::memcpy(&word, out[1].evt_dt.raw, 4);
  EXPECT_EQ(word, point->id);
  EXPECT_EQ(point->frozen, 1);
  EXPECT_STREQ(out[2].name, "_EntUpdatePos");
  float xyz[3];
  std::memcpy(xyz, out[2].evt_dt.raw, sizeof xyz);
  EXPECT_FLOAT_EQ(xyz[0], (float)tank->posX());
  EXPECT_FLOAT_EQ(xyz[1], (float)tank->posY());

  tank->removeAllPlans();
  out = posted();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_STREQ(out[0].name, "_RemovePlan");
  std::memcpy(&word, out[0].evt_dt.raw, 4);
  EXPECT_EQ(word, -1);
  EXPECT_EQ(tank->plans->points.nbElem(), 0);
}

TEST_F(RuntimeLinkTest, PlanPointsLeaveTheValidationTableBeforeTheyAreDeleted) {
  RecordingValidation validation;
  setPlanValidation(&validation);
  EntRep* tank = design("Tank");
  PlanPoint noRoutine("noRoutine");
  EXPECT_EQ(tank->insertPlan(&noRoutine), nullptr);
  PlanPoint* a = tank->addPlan(new PlanPoint("a"));
  PlanPoint* b = tank->addPlan(new PlanPoint("b"));
  PlanPoint* c = tank->addPlan(new PlanPoint("c"));
  EXPECT_EQ(validation.registered.size(), 3u);
  tank->removePlan(b);
  EXPECT_EQ(validation.registered.size(), 2u);
  tank->removeAllPlans();
  EXPECT_TRUE(validation.registered.empty());
  (void)a;
  (void)c;
  // bindModels registers the plan again; the entity's clear unregisters it.
  tank->addPlan(new PlanPoint("d"));
  validation.registered.clear();
  tank->bindModels();
  EXPECT_EQ(validation.registered.size(), 1u);
  tank->clear();
  EXPECT_TRUE(validation.registered.empty());
  // A plan emptied by its list (as a reader that replaces the plan does) leaves no point
  // behind in the table either.
  tank->addPlan(new PlanPoint("e"));
  ASSERT_EQ(validation.registered.size(), 1u);
  tank->plans->clear();
  EXPECT_TRUE(validation.registered.empty());
  // The entity's own removals unregister while the point is still in its plan; the list's
  // clear reaches the table from the point's destructor, before its memory goes.
  EXPECT_EQ(validation.unregisteredWhileListed, 4);
  EXPECT_EQ(validation.unregisteredAfterGone, 1);
  setPlanValidation(nullptr);
}

// An ".ent" read over an entity whose plan holds points: the held points leave the validation
// table while they are still in the plan, a live engine hears "_RemovePlan" with -1 once, under
// the name it knows the entity by, a stopped or starting one hears nothing, and the file's plan
// takes the place of the held one.
TEST_F(RuntimeLinkTest, ReadingAnEntityFileReplacesTheHeldPlan) {
  ScratchDir dir;
  EntRep* source = design("Source");
  source->addPlan(new PlanPoint("fromFile"));
  const std::string file = dir.file("Source.ent");
  ASSERT_EQ(source->writeEnt(file.c_str()), 1);
  struct Case {
    int32_t state;
    bool live;
  };
  const Case cases[] = {
      {RTC_Fresh, false}, {RTC_Idle, false}, {RTC_Starting, false}, {RTC_Stopping, false},
      {RTC_Started, true}, {RTC_Paused, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    RecordingValidation validation;
    setPlanValidation(&validation);
    const std::string held = "Tank" + std::to_string(c.state);
    EntRep* tank = design(held.c_str());
    for (const char* p : {"a", "b", "c"}) tank->addPlan(new PlanPoint(p));
    ASSERT_EQ(validation.registered.size(), 3u);
    live(c.state);
    posted();
    ASSERT_EQ(tank->readEnt(file.c_str()), 1);
    std::vector<EvtRecord> out = posted();
    if (c.live) {
      ASSERT_EQ(out.size(), 1u);
      EXPECT_STREQ(out[0].name, "_RemovePlan");
      EXPECT_STREQ(out[0].name2, held.c_str());
      int32_t word = 0;
      std::memcpy(&word, out[0].evt_dt.raw, 4);
      EXPECT_EQ(word, -1);
    } else {
      EXPECT_TRUE(out.empty());
    }
    EXPECT_TRUE(validation.registered.empty());
    EXPECT_EQ(validation.unregisteredWhileListed, 3);
    EXPECT_EQ(validation.unregisteredAfterGone, 0);
    ASSERT_NE(tank->plans, nullptr);
    ASSERT_EQ(tank->plans->points.nbElem(), 1);
    EXPECT_STREQ(tank->plans->points.get(0)->name, "fromFile");
    live(RTC_Idle);
    setPlanValidation(nullptr);
  }
}

// --- tracks and the pool --------------------------------------------------------------------

// In the globe view the points are kept in earth-centred kilometres, and each new point places
// the earlier ones again; back on the flat map they keep what they had.
TEST_F(RuntimeLinkTest, HistoryTrackInTheGlobeViewPlacesItsPointsAgain) {
  EntRep* tank = design("Tank");
  tank->setHistoryTrack(1, 10, 1, 1);
  EntTrack* t = tank->track;
  ASSERT_NE(t, nullptr);
  map.seam.globeView = true;
  ASSERT_NE(t->addPoint(1000, 2000, 500, 0), nullptr);
  EXPECT_FLOAT_EQ(t->point(0)->dx, 1.0f);
  EXPECT_FLOAT_EQ(t->point(0)->dz, 0.5f);
  EXPECT_EQ(t->addPoint(5000, 2000, 500, 1), nullptr);    // 4 km: too close
  map.seam.globeTurn = 10;
  ASSERT_NE(t->addPoint(7000, 2000, 500, 2), nullptr);    // 6 km on
  ASSERT_EQ(t->count(), 2);
  EXPECT_FLOAT_EQ(t->point(0)->dx, 11.0f) << "placed again on the turned globe";
  EXPECT_FLOAT_EQ(t->point(1)->dx, 17.0f);
  map.seam.globeView = false;
  ASSERT_NE(t->addPoint(7000, 2000, 500, 3), nullptr);    // far from 17 km: starts again
  EXPECT_EQ(t->count(), 1);
}

TEST_F(RuntimeLinkTest, HistoryTrackKeepsPointsApartFadesAndDropsThem) {
  EntRep* tank = design("Tank");
  tank->setHistoryTrack(1, 10, 1, 1);
  EntTrack* t = tank->track;
  ASSERT_NE(t, nullptr);
  // The test map draws 2 pixels per world unit.
  ASSERT_NE(t->addPoint(1000, 2000, 0, 0), nullptr);
  EXPECT_EQ(t->addPoint(1002, 2000, 0, 0.5f), nullptr);   // 4 px
  ASSERT_NE(t->addPoint(1004, 2000, 0, 1), nullptr);      // 8 px
  EXPECT_EQ(t->count(), 2);
  ASSERT_NE(t->addPoint(1079, 2000, 0, 2), nullptr);      // 150 px: the track starts again
  EXPECT_EQ(t->count(), 1);

  t->clear();
  ASSERT_NE(t->addPoint(1000, 2000, 0, 0), nullptr);
  t->prune(0);
  EXPECT_EQ(t->point(0)->alpha, 255);
  t->prune(5);
  EXPECT_EQ(t->point(0)->alpha, 142);
  t->prune(10.5f);
  EXPECT_EQ(t->count(), 0);
  t->duration = -1;
  ASSERT_NE(t->addPoint(1000, 2000, 0, 0), nullptr);
  t->prune(1e6f);
  EXPECT_EQ(t->count(), 1);
  // A point of the future after a jump back in time goes.
  t->duration = 10;
  t->prune(-1);
  EXPECT_EQ(t->count(), 0);

  // Points are used again after they are dropped: a new one holds nothing of an old one.
  TrackPoint* old = t->addPoint(1000, 2000, 0, 0);
  ASSERT_NE(old, nullptr);
  old->vx = old->vy = old->vz = 7;
  old->alpha = 3;
  t->clear();
  TrackPoint* fresh = t->addPoint(1010, 2000, 0, 1);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->vx, 0);
  EXPECT_EQ(fresh->vz, 0);
  EXPECT_EQ(fresh->alpha, 255);
  EXPECT_EQ(fresh->x, 1010);
  EXPECT_EQ(fresh->time, 1);
  t->clear();

  // Frames of a live run record the entity's path; after the run the track is empty.
  live();
  tank->setHistoryTrack(1, 10, 1, 1);
  block.current_time = 1;
  tank->drawFrame(nullptr);
  tank->exportRec->x += 10;
  block.current_time = 2;
  tank->drawFrame(nullptr);
  EXPECT_EQ(t->count(), 2);
  tank->restoreValues();
  EXPECT_EQ(t->count(), 0);
}

// A long run: the track's points stay in time order, with their own values, while the oldest
// age out from the front, the ring that holds them wraps round many times, and grows (when the
// track is made longer) with its oldest point anywhere in it.
TEST_F(RuntimeLinkTest, HistoryTrackKeepsItsLastPointsInOrderOverALongRun) {
  EntRep* tank = design("Tank");
  tank->setHistoryTrack(1, 30, 1, 1);
  EntTrack* t = tank->track;
  ASSERT_NE(t, nullptr);
  t->fade = 0;
  // One point a second, 3 units (6 px) apart along a row that turns back every 100 points
  // (the row's ends 300 units apart stay within the 100-pixel jump that starts a track again).
  auto placeOf = [](int i) {
    const int along = i % 200 < 100 ? i % 200 : 200 - i % 200;
    return 1000.0f + 3.0f * (float)along;
  };
  struct Phase {
    int until;      // the points up to this time
    int duration;   // the track's seconds meanwhile
    int kept;       // the points it holds at the end, the last one at `until`
  };
  const Phase phases[] = {{500, 30, 31}, {800, 300, 301}, {1000, 10, 11}};
  int i = 0;
  for (const Phase& phase : phases) {
    SCOPED_TRACE(phase.until);
    t->duration = (int16_t)phase.duration;
    for (; i <= phase.until; i++) {
      TrackPoint* p = t->addPoint(placeOf(i), 2000, 0, (float)i);
      ASSERT_NE(p, nullptr) << i;
      p->vx = (float)i;
      t->prune((float)i);
    }
    ASSERT_EQ(t->count(), phase.kept);
    for (int k = 0; k < t->count(); k++) {
      const TrackPoint* p = t->point(k);
      const int at = phase.until - phase.kept + 1 + k;
      ASSERT_EQ(p->time, (float)at) << k;
      ASSERT_EQ(p->vx, (float)at) << k;
      ASSERT_EQ(p->x, placeOf(at)) << k;
    }
  }
}

// A runtime entity hands its position to the design entity of its id, whose history track
// records it while the run is live (as a drawn frame would); a stopped run moves the design
// entity without a point, and an id the design list lacks changes nothing.
TEST_F(RuntimeLinkTest, PositionSyncMovesTheDesignEntityAndRecordsItsTrack) {
  EntRep* tank = design("Tank");
  tank->exportRec->slot = 2;
  tank->exportRec->has_velocity = 1;
  tank->exportRec->vx = 4;
  live();
  scn.sendGuiReady();
  EntRep* rtTank = scn.findRtEntityById(tank->id);
  ASSERT_NE(rtTank, nullptr);
  ASSERT_NE(rtTank, tank);
  tank->setHistoryTrack(1, 100, 1, 1);
  EntTrack* t = tank->track;
  ASSERT_NE(t, nullptr);
  struct Step {
    int state;        // control block state word
    double x, y;      // the runtime entity's position
    float z, time;
    int points;       // the design entity's track points after the sync
  };
  const Step steps[] = {
      {4, 1500, 2500, 30, 1, 1},   // running: the first point
      {6, 1520, 2500, 31, 2, 2},   // paused counts as live
      {4, 1521, 2500, 31, 3, 2},   // closer than 5 pixels: no new point, the position moves
      {2, 1600, 2600, 40, 4, 2},   // ready, no run: moved, nothing recorded
  };
  for (const Step& c : steps) {
    SCOPED_TRACE(c.time);
    live(c.state);
    block.current_time = c.time;
    rtTank->exportRec->x = c.x;
    rtTank->exportRec->y = c.y;
    rtTank->exportRec->z = c.z;
    ASSERT_EQ(rtTank->syncPosition(), 1);
    // Copies: the pool record is packed.
    EXPECT_EQ((double)tank->exportRec->x, c.x);
    EXPECT_EQ((double)tank->exportRec->y, c.y);
    EXPECT_EQ((float)tank->exportRec->z, c.z);
    ASSERT_EQ(t->count(), c.points);
    EXPECT_EQ(t->point(c.points - 1)->x, c.points == 1 ? 1500 : 1520);
  }
  EXPECT_EQ(t->point(1)->time, 2);
  EXPECT_EQ(t->point(1)->vx, 4);   // the design record's velocity

  // An entity whose id no design entity has: nothing moves, nothing is recorded.
  live();
  EntRep stray(&scn, TT_Entity, "Stray");
  stray.id = tank->id + 1000;
  stray.exportRec->x = 9;
  EXPECT_EQ(scn.syncEntityPosition(&stray), 0);
  EXPECT_EQ((double)tank->exportRec->x, 1600);
  EXPECT_EQ(t->count(), 2);
}

// Points that go from the middle of the track (the future ones after a jump back in time)
// leave the others in their order; fading gives each its own alpha.
TEST_F(RuntimeLinkTest, HistoryTrackDropsFuturePointsFromAnywhereKeepingTheOrder) {
  EntRep* tank = design("Tank");
  tank->setHistoryTrack(1, 100, 1, 1);
  EntTrack* t = tank->track;
  const float times[] = {10, 40, 20, 50, 30};
  for (int i = 0; i < 5; i++) ASSERT_NE(t->addPoint(1000.0f + 5.0f * (float)i, 2000, 0, times[i]), nullptr);
  t->prune(35);
  ASSERT_EQ(t->count(), 3);
  const float kept[] = {10, 20, 30};
  const float x[] = {1000, 1010, 1020};
  for (int k = 0; k < 3; k++) {
    EXPECT_EQ(t->point(k)->time, kept[k]) << k;
    EXPECT_EQ(t->point(k)->x, x[k]) << k;
  }
  // 255 + 225 (t - now) / duration: older points are fainter.
  EXPECT_EQ(t->point(0)->alpha, 198);
  EXPECT_EQ(t->point(1)->alpha, 221);
  EXPECT_EQ(t->point(2)->alpha, 243);
}

TEST_F(RuntimeLinkTest, SlotsOutsideThePoolKeepThePrivateRecordAndAreLoggedOnce) {
  LogCapture log;
  EntRep a(&scn, TT_Entity, "A");
  EntRep b(&scn, TT_Entity, "B");
  EntityExport* own = a.exportRec;
  a.id = 7;
  a.bindExport(kPoolSlots);
  EXPECT_EQ(a.exportRec, own);
  EXPECT_EQ(a.ownsExport, 1);
  EXPECT_EQ(a.exportRec->slot, kPoolSlots);
  EXPECT_EQ(a.exportRec->id, 7);
  b.bindExport(-5);
  b.bindExport(1 << 20);
  const std::string text = log.text();
  const std::string line = "Runtime Entity Pool too small! (> ";
  const size_t first = text.find(line);
  // Once per process run: an earlier test of this program may already have logged it.
  if (first != std::string::npos) {
    EXPECT_NE(text.find(line + std::to_string(kPoolSlots) + ")"), std::string::npos);
    EXPECT_EQ(text.find(line, first + 1), std::string::npos);
  }
  // A slot inside the pool with exportOrigin 2 keeps what the engine wrote there.
  entityPool.record(2)->colour = 0x777777;
  EntRep c(&scn, TT_Entity, "C");
  c.exportOrigin = 2;
  c.exportRec->colour = 1;
  c.bindExport(2);
  EXPECT_EQ(c.exportRec, entityPool.record(2));
  EXPECT_EQ(c.exportRec->colour, 0x777777);
  EXPECT_EQ(c.exportRec->copied, 0);
}

// --- drawing --------------------------------------------------------------------------------

TEST_F(RuntimeLinkTest, DrawCallsThePlugInsAndDrawsTheEntitiesInUse) {
  design("Tank");
  design("Jeep");
  db.plugins.slot(PLG_EntDraw).entry = recordingEntry<PLG_EntDraw>;
  db.plugins.slot(PLG_ScenDraw).entry = recordingEntry<PLG_ScenDraw>;
  db.plugins.slot(PLG_GridDraw).entry = recordingEntry<PLG_GridDraw>;
  scn.draw(&ogl_drw);
  EXPECT_EQ(g_calls[PLG_EntDraw].size(), 2u);
  EXPECT_EQ(g_calls[PLG_ScenDraw].size(), 1u);
  EXPECT_EQ(g_calls[PLG_GridDraw].size(), 1u);

  for (auto& c : g_calls) c.clear();
  scn.displayFlags[0] = 0;
  scn.draw(&ogl_drw);
  EXPECT_EQ(g_calls[PLG_EntDraw].size(), 0u);
  EXPECT_EQ(g_calls[PLG_ScenDraw].size(), 1u);
  scn.displayFlags[0] = 1;

  // In a live run the runtime entities draw in place of the design ones.
  live();
  scn.sendGuiReady();
  posted();
  for (auto& c : g_calls) c.clear();
  scn.draw(&ogl_drw);
  ASSERT_EQ(g_calls[PLG_EntDraw].size(), 2u);
  EXPECT_TRUE(scn.runtimeEntities.hasElem(static_cast<EntRep*>(g_calls[PLG_EntDraw][0].subject)));
  // The globe view draws no map layers.
  for (auto& c : g_calls) c.clear();
  scn.draw(&ogl_drw, 2);
  EXPECT_EQ(g_calls[PLG_ScenDraw].size(), 0u);
}

}  // namespace
