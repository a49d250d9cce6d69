// Entity units, motion reports and snapshots in this process: units made, joined, left and
// freed through the GUI's "_UnitCtrl" with what the GUI is told and the pool records, the
// refused cyclic join, moves of a unit, the heading error and messages to the GUI, and the
// entity's snapshot record restored and rebuilt (members, master, wait lists) or refused
// when cut short.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/tests/support/entity_run.h"
#include "database/entity.h"
#include "engine/models/dyn_basic.h"
#include "engine/models/dyn_status.h"
#include "engine/kernel/snapshot_stream.h"
#include "database/entity_track.h"
#include "dbobj/interface_set.h"
#include "engine/models/model_member.h"
#include "engine/kernel/engine_clock.h"

namespace {

// A point of an entity (kind 2), as the point builder would make it.
class TestPoint : public Cv_Base {
 public:
  explicit TestPoint(int pointId) : Cv_Base(pointId, TT_EPoint) {}
  int init(int, MData*) override { return 0; }
  int tic() override { return 0; }
  BaseItem* getDb() override { return nullptr; }
  int rebuild() override { return 1; }
};

}  // namespace

class EntityUnitsTest : public EntityRunTest {
 protected:
  // "_UnitCtrl" for the named entity, as the GUI sends it to the scenario.
  void unitCtrl(const char* entityName, int code, int32_t argument) {
    EvtData payload;
    std::memset(&payload, 0, sizeof payload);
    std::memcpy(payload.raw + 4, &code, 4);
    std::strncpy(reinterpret_cast<char*>(payload.raw + 8), entityName, 79);
    std::memcpy(payload.raw + 216, &argument, 4);
    Event* e = new Event("_UnitCtrl", T_None, nullptr, nullptr);
    e->takeCopyOf(&payload, EVT_DATA_SIZE);
    cvCurrentScenario->dispatchEvent(e, TK_Scenario);
    e->release();
  }
};

TEST_F(EntityUnitsTest, UnitControlFromTheGuiKeepsEntitiesRecordsAndGuiInStep) {
  startWith({});
  Cv_Entity* alpha = named("Alpha");
  Cv_Entity* bravo = named("Bravo");
  Cv_Entity* charlie = named("Charlie");
  unitCtrl("Alpha", 11, 3);
  const auto made = popAll("_MakeUnit");
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(wordAt(made[0], 0), alpha->db->id);
  EXPECT_EQ(wordAt(made[0], 4), 3);
  EXPECT_TRUE(alpha->isUnit());

  unitCtrl("Bravo", 14, alpha->id);
  const auto joined = popAll("_JoinUnit");
  ASSERT_EQ(joined.size(), 1u);
  EXPECT_EQ(wordAt(joined[0], 4), alpha->id);
  EXPECT_EQ(bravo->master, alpha);
  EXPECT_EQ(bravo->exportRec->member_of, alpha->id) << "the member's pool record";
  EXPECT_EQ(bravo->db->unit, alpha->db);
  // Joining again leaves and rejoins: held once, told again.
  unitCtrl("Bravo", 14, alpha->id);
  EXPECT_EQ(alpha->members.nbElem(), 1);
  EXPECT_EQ(popAll("_JoinUnit").size(), 1u);

  // Moving the unit moves members of members too.
  unitCtrl("Bravo", 12, 3);
  unitCtrl("Charlie", 14, bravo->id);
  alpha->moveBy(5, -2);
  EXPECT_DOUBLE_EQ(charlie->pos.x, 55);
  EXPECT_DOUBLE_EQ(charlie->exportRec->y, 58);
  EXPECT_DOUBLE_EQ(alpha->exportRec->x, 15);
  EXPECT_TRUE(alpha->hasMember(charlie, true));
  EXPECT_FALSE(alpha->hasMember(charlie, false));

  // A unit never joins itself or one of its own members: the join is refused, nothing sent.
  popAll("_JoinUnit");
  unitCtrl("Alpha", 14, charlie->id);
  unitCtrl("Charlie", 11, 1);
  unitCtrl("Alpha", 14, charlie->id);
  unitCtrl("Alpha", 14, alpha->id);
  EXPECT_EQ(alpha->master, nullptr);
  EXPECT_TRUE(popAll("_JoinUnit").empty());
  // A unit id from the ring that names no entity, and a target that is not a unit.
  unitCtrl("Alpha", 14, 999999);
  EXPECT_EQ(alpha->master, nullptr);

  // Leaving, freeing: members kept and running, their member-of ids 0.
  unitCtrl("Charlie", 15, 0);
  EXPECT_EQ(popAll("_LeaveUnit").size(), 1u);
  EXPECT_EQ(charlie->exportRec->member_of, 0);
  unitCtrl("Charlie", 15, 0);
  EXPECT_TRUE(popAll("_LeaveUnit").empty()) << "an entity without master sends nothing";
  unitCtrl("Alpha", 13, 0);
  EXPECT_EQ(popAll("_FreeUnit").size(), 1u);
  EXPECT_EQ(alpha->members.nbElem(), 0);
  EXPECT_EQ(bravo->master, nullptr);
  EXPECT_EQ(bravo->exportRec->member_of, 0);
  EXPECT_FALSE(bravo->disabled);
  EXPECT_EQ(alpha->randomMember(), nullptr);
  bravo->joinUnit("Charlie");
  EXPECT_EQ(charlie->randomMember(), bravo) << "the only member, without a draw";

  // A unit id beyond the record's 16 bits: the member finds its master again by the whole id.
  charlie->id = 40000;
  bravo->joinUnit(charlie);
  EXPECT_NE(bravo->exportRec->member_of, 40000);
  bravo->master = nullptr;
  bravo->relink();
  EXPECT_EQ(bravo->master, charlie);
}

TEST_F(EntityUnitsTest, MessagesAreCutToTheirFieldAndTheHeadingErrorFolds) {
  startWith({});
  named("Alpha")->sendMessage(std::string(200, 'm').c_str());
  const auto messages = popAll("Basic");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_STREQ(messages[0].name2, "Alpha");
  EXPECT_EQ(messages[0].code, EVT_INFO_CODE);
  EXPECT_EQ(std::strlen(messages[0].evt_dt.message.value), 127u);
  EXPECT_EQ(wordAt(messages[0], 256), TT_Entity);
  // Without dynamics the setters do nothing and the getters answer 0.
  named("Alpha")->setSpeed(10, 9);
  EXPECT_EQ(named("Alpha")->getSpeed(), 0.0f);
  WCoord p(0, 0, 0);
  EXPECT_EQ(named("Alpha")->headingErrorTo(&p), 0.0f);
}

TEST_F(EntityUnitsTest, SnapshotRestoreAndRebuildBringBackMembersAndWaitLists) {
  startWith({});
  Cv_Entity* alpha = named("Alpha");
  alpha->makeUnit(1);
  for (const char* n : {"Bravo", "Charlie"}) named(n)->joinUnit(alpha);
  TestPoint* p1 = new TestPoint(101);
  TestPoint* p2 = new TestPoint(102);
  alpha->points.addElem(p1);
  alpha->points.addElem(p2);
  alpha->waitEvent(p1);
  alpha->waitCondition(p2);
  alpha->waitCycle(p1);
  alpha->pos.set(123, 456, 7);
  alpha->chrono.mark("custom");

  FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  SnapshotStream out(f);
  ASSERT_TRUE(alpha->snapshot(&out));
  const long size = std::ftell(f);

  // Changed after the snapshot, then restored.
  alpha->freeUnit();
  alpha->unwait(p1);
  alpha->unwait(p2);
  alpha->pos.set(0, 0, 0);
  std::rewind(f);
  SnapshotStream in(f);
  ASSERT_TRUE(alpha->restore(&in));
  EXPECT_EQ(std::ftell(f), size) << "the whole record is read";
  EXPECT_EQ(alpha->members.nbElem(), 0) << "ids until the rebuild";
  // The point 102 is no more by the rebuild: its wait entry disappears.
  p2->id = 999;
  ASSERT_TRUE(alpha->rebuild());
  ASSERT_EQ(alpha->members.nbElem(), 2);
  EXPECT_EQ(alpha->members.get(0), named("Bravo"));
  EXPECT_EQ(alpha->members.get(1), named("Charlie"));
  EXPECT_DOUBLE_EQ(alpha->pos.y, 456);
  EXPECT_NE(alpha->chrono.find("custom"), nullptr);
  ASSERT_EQ(alpha->eventWait.nbElem(), 1);
  EXPECT_EQ(alpha->eventWait.get(0), p1);
  EXPECT_EQ(alpha->cycleWait.nbElem(), 1);
  EXPECT_EQ(alpha->conditionWait.nbElem(), 0) << "an unknown wait id is dropped";

  // A record cut short is refused and the entity stays as it was.
  std::rewind(f);
  std::vector<char> bytes(static_cast<size_t>(size));
  ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), f), bytes.size());
  std::fclose(f);
  FILE* cut = std::tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size() / 2, cut);
  std::rewind(cut);
  alpha->pos.set(9, 9, 9);
  SnapshotStream shortIn(cut);
  EXPECT_FALSE(alpha->restore(&shortIn));
  EXPECT_DOUBLE_EQ(alpha->pos.x, 9);
  EXPECT_EQ(alpha->members.nbElem(), 2);
  EXPECT_EQ(alpha->eventWait.nbElem(), 1);
  std::fclose(cut);
}

TEST_F(EntityUnitsTest, MotionGoesThroughTheDynamicsInItsUnits) {
  withDynamics = {"Alpha", "Bravo"};
  startWith({});
  Cv_Entity* alpha = named("Alpha");
  BasicDyn* dyn = alpha->getDyn();
  ASSERT_NE(dyn, nullptr);
  alpha->setSpeed(10, 9);
  EXPECT_FLOAT_EQ(static_cast<float>(dyn->getTargetSpeed()), 10.0f) << "m/s unchanged";
  alpha->setHeading(90, 1);
  EXPECT_NEAR(dyn->getTargetAzim(), M_PI / 2, 1e-6) << "degrees to radians";

  // The heading error folds through the back: a heading of 3.0 against a bearing of -3.0.
  struct Case {
    double heading, bearing, error;
  };
  const Case cases[] = {{3.0, -3.0, 2 * M_PI - 6.0}, {-3.0, 3.0, 2 * M_PI - 6.0}, {0.5, 0.2, 0.3},
                        {0.0, 0.0, 0.0}};
  for (const Case& c : cases) {
    dyn->presetHeading(c.heading);
    WCoord p(alpha->pos.x + 100 * std::sin(c.bearing), alpha->pos.y + 100 * std::cos(c.bearing), 0);
    EXPECT_NEAR(alpha->headingErrorTo(&p), c.error, 1e-4) << c.heading << " against " << c.bearing;
  }

  // Sliding to a point: the position taken, the XY form keeps the height.
  WCoord to(200, 300, 40);
  alpha->stepTo(&to, true);
  EXPECT_DOUBLE_EQ(alpha->pos.x, 200);
  EXPECT_DOUBLE_EQ(alpha->pos.z, 40);
  WCoord next(250, 300, 90);
  alpha->stepToXY(&next, false);
  EXPECT_DOUBLE_EQ(alpha->pos.x, 250);
  EXPECT_DOUBLE_EQ(alpha->pos.z, 40);

  // Opponents by force; entities without a status are nobody's opponents.
  named("Alpha")->getStatus()->force = 0;
  named("Bravo")->getStatus()->force = 1;
  EXPECT_EQ(alpha->isOpponent(named("Bravo")), 1);
  EXPECT_EQ(alpha->isOpponent(named("Charlie")), 0);
  Array<Cv_Entity> all;
  all.mode = MKEEP;
  for (const char* n : {"Charlie", "Alpha", "Bravo"}) all.addElem(named(n));
  EXPECT_EQ(alpha->firstOpponent(&all), named("Bravo"));
  all.release(MKEEP);
}

TEST_F(EntityUnitsTest, SymbolsTracksAndTracesReachTheGui) {
  startWith({});
  Cv_Entity* alpha = named("Alpha");
  alpha->setSymbol(3, "pics/tank.png", 2.5f);
  const auto symbol = popAll("_SymbolChange");
  ASSERT_EQ(symbol.size(), 1u);
  EXPECT_EQ(wordAt(symbol[0], 4), 16);
  EXPECT_STREQ(reinterpret_cast<const char*>(symbol[0].evt_dt.raw + 8), "Alpha");
  EXPECT_STREQ(reinterpret_cast<const char*>(symbol[0].evt_dt.raw + 88), "pics/tank.png");
  EXPECT_EQ(wordAt(symbol[0], 216), 3);
  EXPECT_FLOAT_EQ(alpha->db->shapeSize, 2.5f);

  alpha->historyTrack(37, 20, 2, 3);
  ASSERT_NE(alpha->db->track, nullptr);
  EXPECT_EQ(alpha->db->track->duration, 20);
  alpha->setHistoryTrackValue(77);
  EXPECT_EQ(alpha->db->track->colour, 77);
  alpha->historyTrack(38, 0, 0, 0);
  const auto tracks = popAll("_EntHTrack");
  ASSERT_EQ(tracks.size(), 3u);
  EXPECT_EQ(wordAt(tracks[0], 4), 37);
  EXPECT_EQ(wordAt(tracks[0], 220), 2);
  EXPECT_EQ(wordAt(tracks[1], 4), 41);
  EXPECT_EQ(wordAt(tracks[1], 216), 77);
  EXPECT_EQ(wordAt(tracks[2], 4), 38);
  named("Bravo")->setHistoryTrackValue(5);
  EXPECT_TRUE(popAll("_EntHTrack").empty()) << "no track, no value";
  alpha->futureTrack(40, 30, 1, -1);
  ASSERT_NE(alpha->db->ftrack, nullptr);
  EXPECT_EQ(alpha->db->ftrack->length, 30);
  EXPECT_EQ(popAll("_EntFTrack").size(), 1u);

  // Traces: levels 1 and -1 always, level 2 at most once a second and not in a second that
  // already had one; only for the monitored entity.
  rtc->options.monitorSwitch = 1;
  rtc->checkMonitor();
  ASSERT_TRUE(rtMonitor.isBound());
  rtc->focus(alpha, TT_Entity, nullptr);
  MonRecord m;
  while (probePopMonitor(rtc->upd, &m)) {
  }
  alpha->traceIt(1);
  steps(121);
  int ones = 0;
  std::vector<float> twos;
  while (probePopMonitor(rtc->upd, &m)) {
    if (std::strcmp(m.entity, "Alpha") != 0) continue;
    EXPECT_EQ(m.domain, TK_Entity);
    ones += m.value == 1;
    if (m.value == 2) twos.push_back(m.time);
  }
  EXPECT_EQ(ones, 1);
  // Four seconds of steps: a level-2 trace in each later second (the step's new second is the
  // trace's, whatever the rounding of the running time), none in the second of the level-1
  // trace (0).
  EXPECT_EQ(twos.size(), 4u);
  for (size_t i = 0; i < twos.size(); i++) {
    EXPECT_GT(twos[i], 0.0f);
    if (i > 0) {
      EXPECT_GT(twos[i], twos[i - 1]) << "one a second";
    }
  }
  named("Bravo")->traceIt(1);
  EXPECT_FALSE(probePopMonitor(rtc->upd, &m)) << "Bravo is not monitored";
}

// The status chooses the symbol of kind 5 by category, type and force and changes it through
// the entity, which tells the GUI; a category without a symbol changes nothing.
TEST_F(EntityUnitsTest, TheStatusChangesTheEntitysSymbol) {
  withDynamics = {"Alpha"};
  startWith({});
  Cv_Entity* alpha = named("Alpha");
  struct StatusSymbol {
    int categ, type, force;
    const char* want;
  } statusSymbols[] = {{5, 0, 2, "Civilian_Male_Friend"}, {0, 9, 1, "Artillery_Hostile"},
                       {2, 15, 0, "LandingShip_Friend"}, {9, 0, 1, nullptr}};
  PtfStatus* status = alpha->getStatus();
  ASSERT_NE(status, nullptr);
  ASSERT_EQ(status->entity, alpha);
  for (const StatusSymbol& k : statusSymbols) {
    status->categ = k.categ;
    status->type = k.type;
    status->force = k.force;
    status->setSymbol(5);
    const auto changed = popAll("_SymbolChange");
    if (!k.want) {
      EXPECT_TRUE(changed.empty()) << k.categ;
      continue;
    }
    ASSERT_EQ(changed.size(), 1u) << k.want;
    EXPECT_STREQ(reinterpret_cast<const char*>(changed[0].evt_dt.raw + 88), k.want);
    EXPECT_EQ(wordAt(changed[0], 216), 5);
  }
}

// User code reaches the members of the entity's models by class and by name, and hands
// parameter sets to them by name.
TEST_F(EntityUnitsTest, ModelMembersByClassAndNameForUserCode) {
  withDynamics = {"Alpha"};
  startWith({});
  Cv_Entity* alpha = named("Alpha");
  struct Collect {
    const char* className;
    int components, dataModels;
  } collects[] = {{"LinearDyn", 1, 0}, {"Export", 1, 0}, {"PtfStatus", 0, 1}, {"Nothing", 0, 0},
                  {nullptr, 0, 0}};
  for (const Collect& k : collects) {
    Array<Cv_Component>* c = alpha->collectComponents(k.className);
    Array<Cv_DataModel>* d = alpha->collectDataModels(k.className);
    ASSERT_NE(c, nullptr);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(c->nbElem(), k.components) << (k.className ? k.className : "(null)");
    EXPECT_EQ(d->nbElem(), k.dataModels) << (k.className ? k.className : "(null)");
    if (k.dataModels) {
      EXPECT_EQ(d->get(0), static_cast<Cv_DataModel*>(alpha->getStatus()));
    }
    if (k.components && std::strcmp(k.className, "LinearDyn") == 0) {
      EXPECT_EQ(c->get(0), static_cast<Cv_Component*>(alpha->getDyn()));
    }
    c->release(MKEEP);
    d->release(MKEEP);
    delete c;
    delete d;
  }

  // Run once by name: an enabled component ticks and counts the run; a disabled one is
  // returned untouched; an unknown name gives null.
  Cv_Component* dyn = alpha->getDyn();
  ASSERT_NE(dyn, nullptr);
  const int runsBefore = dyn->runs;
  int answer = -99;
  EXPECT_EQ(alpha->runComponent("LinearDyn", &answer), dyn);
  EXPECT_EQ(dyn->runs, runsBefore + 1);
  EXPECT_NE(answer, -99);
  EXPECT_EQ(alpha->runComponent("Nobody", &answer), nullptr);
  dyn->disabled = 1;
  answer = -99;
  EXPECT_EQ(alpha->runComponent("LinearDyn", &answer), dyn);
  EXPECT_EQ(dyn->runs, runsBefore + 1) << "a disabled member does not run";
  EXPECT_EQ(answer, -99);
  dyn->disabled = 0;

  // A parameter set goes to the member of its name; other kinds and names leave it alone.
  struct Data {
    int kind;
    const char* setName;
    const char* shield;
    int want;
  } data[] = {{TT_DataModel, "PtfStatus", "40", 40},
              {TT_DataModel, "Other", "70", 40},
              {TT_Knowledge, "PtfStatus", "70", 40},
              {TT_Logic, "PtfStatus", "70", 40},
              {TT_DataModel, "PtfStatus", "15", 15}};
  for (const Data& k : data) {
    UsrInterface set(nullptr, k.setName);
    CInterface* c = new CInterface("PtfStatus");
    c->addVariable("shield", k.shield);
    set.add(c);
    alpha->setUserData(k.kind, &set);
    EXPECT_EQ(alpha->getStatus()->shield, k.want) << k.kind << " " << k.setName;
  }
}

// The export component keeps the history track of a moving entity whose track is switched on,
// with the entity's position and the simulation time; switched off, the track gets nothing.
TEST_F(EntityUnitsTest, TheExportComponentKeepsTheEntitysTrack) {
  withDynamics = {"Alpha"};
  startWith({});
  Cv_Entity* alpha = named("Alpha");
  ASSERT_NE(alpha->getDyn(), nullptr);
  alpha->getDyn()->enforceSpeed(200);
  alpha->historyTrack(37, 60, 2, 3);
  ASSERT_NE(alpha->db->track, nullptr);
  steps(90);
  const int kept = alpha->db->track->count();
  ASSERT_GT(kept, 1);
  const TrackPoint* last = alpha->db->track->point(kept - 1);
  EXPECT_NEAR(last->x, alpha->pos.x, 200.0 / 30 * 6);
  EXPECT_NEAR(last->y, alpha->pos.y, 200.0 / 30 * 6);
  EXPECT_GT(last->time, 0.0f);
  EXPECT_LE(last->time, static_cast<float>(getCurrentTime()));

  // A track of one second drops the older points as the run goes on (pruned once a second).
  alpha->historyTrack(37, 1, 2, 3);
  steps(90);
  const float now = static_cast<float>(getCurrentTime());
  ASSERT_GT(alpha->db->track->count(), 0);
  for (int i = 0; i < alpha->db->track->count(); i++)
    EXPECT_GE(alpha->db->track->point(i)->time, now - 2.05f) << i;

  alpha->db->track->active = 0;
  const int left = alpha->db->track->count();
  steps(10);
  EXPECT_EQ(alpha->db->track->count(), left) << "a track switched off gets no points";
  (void)kept;
}

// A clone made by the GUI's "_CloneEnt" goes on at its base's current speed and heading.
TEST_F(EntityUnitsTest, ACloneTakesOverItsBasesSpeedAndHeading) {
  withDynamics = {"Alpha"};
  startWith({});
  Cv_Entity* alpha = named("Alpha");
  ASSERT_NE(alpha->getDyn(), nullptr);
  alpha->getDyn()->enforceSpeed(12.5);
  alpha->getDyn()->enforceHeading(0.75);
  const int before = cvCurrentScenario->entities.count();
  const char* fields[] = {"new=Alpha", "class=Entity", "x=5", "y=-5"};
  EvtData payload;
  ASSERT_TRUE(probeCommandPayload(&payload, 4, fields));
  Event* e = new Event("_CloneEnt", T_None, nullptr, nullptr);
  e->takeCopyOf(&payload, EVT_DATA_SIZE);
  cvCurrentScenario->dispatchEvent(e, TK_Scenario);
  e->release();
  ASSERT_EQ(cvCurrentScenario->entities.count(), before + 1);
  Cv_Entity* clone = cvCurrentScenario->entities.get(before);
  ASSERT_NE(clone->getDyn(), nullptr);
  EXPECT_NE(clone->getDyn(), alpha->getDyn());
  EXPECT_NEAR(clone->getDyn()->getSpeed(), 12.5, 1e-9);
  EXPECT_NEAR(clone->getDyn()->getAzim(), 0.75, 1e-9);
}
