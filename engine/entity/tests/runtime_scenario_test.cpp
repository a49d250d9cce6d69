// The runtime scenario, entities and entity list in this process, under a controller that
// reads a runtime export written by the design side and runs the fixture classes of the
// generated code: building at START, pool slots, creation (empty, clone, catalog), removal
// during a step, delayed actions, deletion after the clean-up passes, statistics, focus,
// monitoring, keyboard events, dates and the scenario's step rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "core/temp_strings.h"
#include "core/type_codes.h"
#include "database/entity.h"
#include "database/scenario.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_scenario.h"
#include "engine/control/database_world.h"
#include "engine/kernel/engine_clock.h"
#include "engine/entity/entity_hooks.h"
#include "engine/kernel/generated_entry.h"
#include "engine/kernel/rtc.h"
#include "engine/control/shm_probe_ops.h"
#include "platform/environment.h"
#include "link/link_attach.h"
#include "link/shared_word.h"
#include "maps/terrain_rep.h"
#include "mapfeatures/map_features.h"
#include "engine/tests/support/engine_run.h"
#include "engine/tests/support/fixture_world.h"

namespace {

// Copied into the controller's options by setup(), which runs as part of the START. A test that
// wants the monitor ring therefore sets it before startRun(); TearDown puts it back to 0 for the
// next test.
int monitorSwitch = 0;

Cv_Scenario* anyScenario(int id) { return new FixtureScenario(id); }
void setup(Cv_RTC* rtc) {
  rtc->options.asynchronous = 1;
  rtc->options.monitorSwitch = monitorSwitch;
}

// Compares whole lines, not parts of them. The log is emptied only in SetUp, so a line from an
// earlier run or step of the same test still matches.
bool hasLine(const std::string& line) {
  for (const auto& l : fixtureLog)
    if (l == line) return true;
  return false;
}

// Gives the first occurrence, or -1. A test that compares two positions has to rule out -1 for the
// smaller one, or a missing line would pass as an early one.
int indexOfLine(const std::string& line) {
  for (size_t i = 0; i < fixtureLog.size(); i++)
    if (fixtureLog[i] == line) return static_cast<int>(i);
  return -1;
}

// Runs the controller inside the test process. Nothing moves by itself: a test stores a mode with
// request() and calls tic(), so each step happens exactly where the test asks for it and can be
// checked right after. The run member serves only for its directories and files; its engine
// process is not started here.
class RuntimeScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    utilCleanup();
    envSet("CORVANE_DIR", run.installDir().c_str());
    envSet("CORVANE_RT_DIR", run.runtimeDir().c_str());
    // Charlie is disabled in the design, so the tests have an entity that is in the list and holds
    // a slot but is not stepped.
    ExportScenario basic{"Basic", {}, {"Truck"}, true};
    basic.entities = {{"Alpha", 10, 20, true}, {"Bravo", 30, 40, true}, {"Charlie", 50, 60, false}};
    // Basic1 exists in the export with no entities. The table test needs it: a failed lookup of
    // that name then comes from the table's end, not from a missing scenario.
    run.writeScenarios({basic, ExportScenario{"Basic1", {}, {}, true}});
    useFixtureWorld(generated, fixtureDatabaseWorld, setup);
    cvSetGenerated(&generated);
    fixtureLog.clear();
    fixtureSettings = FixtureSettings();
    // Comes after useFixtureWorld has filled the table of generated functions and before the
    // controller exists, so a derived fixture can replace single entries in time.
    configure();
    rtc = new Cv_RTC;
    // Points into the controller's shared memory and is not owned here; it must not be used once
    // TearDown has ended the engine.
    block = rtc->rtc_shm;
  }
  void TearDown() override {
    // The blocks go with this test's run: nothing of this process points at them afterwards.
    endInProcessEngine(rtc);
    monitorSwitch = 0;
  }
  // Hook for derived fixtures to change the generated table or the fixture settings; SmallPoolTest
  // uses it to shrink the entity pool.
  virtual void configure() {}
  void request(int mode) { wordStore(&block->sim_mode, mode); }
  // The START is carried out within this one tic, so the scenario and its entities exist on
  // return. A failed ASSERT in a helper leaves the helper only, not the test that called it.
  void startRun() {
    request(RTC_Starting);
    ASSERT_EQ(rtc->tic(), RTC_Starting);
    ASSERT_NE(scen(), nullptr);
  }
  // The stop too is complete after one tic: the answer is already RTC_Idle, and the statistics are
  // in the log.
  void stopRun() {
    request(RTC_Stopping);
    ASSERT_EQ(rtc->tic(), RTC_Idle);
  }
  void steps(int n) {
    for (int i = 0; i < n; i++) ASSERT_EQ(rtc->tic(), RTC_Started);
  }
  // The cast is unchecked and relies on the fixture world making FixtureScenario objects. The
  // result is null when no scenario is running.
  FixtureScenario* scen() { return static_cast<FixtureScenario*>(cvCurrentScenario); }
  // Looks in the entity list only, so neither the player nor a catalog template is found. Gives
  // null for an unknown or removed name.
  FixtureEntity* named(const char* name) {
    return static_cast<FixtureEntity*>(scen()->entities.findByName(name));
  }
  // Counts every record marked as in use, whoever marked it. The player takes no slot: after the
  // START of "Basic" the count is 3, although four entities were created.
  int slotsInUse() {
    int n = 0;
    for (int i = 0; i < entityPool.size(); i++) n += entityPool.record(i)->free ? 0 : 1;
    return n;
  }
  std::string log() { return readWholeFile(run.installDir() + "/sim_out.txt"); }
  // The next "sim" event named name (others are skipped), or false.
  bool popSim(const char* name, EvtRecord* out) {
    EvtRecord e;
    // Events with other names are taken from the ring and lost, so several popSim calls must ask
    // in the order in which the events were sent.
    while (probePopSimEvent(rtc->upd, &e)) {
      if (std::strcmp(e.name, name) == 0) {
        *out = e;
        return true;
      }
    }
    return false;
  }

  EngineRun run;
  // The engine is given this object's address, so it has to outlive the controller; TearDown ends
  // the engine before the members are destroyed.
  GeneratedEngine generated;
  Cv_RTC* rtc = nullptr;
  RtcSharedMem* block = nullptr;
};

}  // namespace

TEST_F(RuntimeScenarioTest, StartBuildsTheScenarioOnDistinctSlotsAndStopEmptiesThePool) {
  startRun();
  // The pointer stays valid across stopRun(): the stop empties the scenario but does not delete
  // it, which the checks after the stop depend on.
  FixtureScenario* s = scen();
  EXPECT_STREQ(s->getName(), "Basic");
  ASSERT_EQ(s->entities.count(), 3);
  EXPECT_EQ(s->templates.count(), 1);
  std::set<int> slots;
  for (int i = 0; i < s->entities.count(); i++) {
    Cv_Entity* e = s->entities.get(i);
    ASSERT_NE(e->exportRec, nullptr) << e->getName();
    // 0 means that the record belongs to the pool and not to the entity, so the entity must not
    // delete it.
    EXPECT_EQ(e->ownsExport, 0) << e->getName();
    EXPECT_EQ(e->exportRec->id, e->db->id) << e->getName();
    EXPECT_EQ(e->exportRec->free, 0);
    EXPECT_EQ(e->exportRec, entityPool.record(e->exportRec->slot)) << "the record is its slot's";
    slots.insert(e->exportRec->slot);
  }
  EXPECT_EQ(slots.size(), 3u) << "every entity on a slot of its own";
  EXPECT_DOUBLE_EQ(named("Bravo")->exportRec->x, 30.0);
  EXPECT_DOUBLE_EQ(named("Bravo")->pos.y, 40.0);
  EXPECT_EQ(named("Charlie")->disabled, 1) << "disabled in the design";
  EXPECT_EQ(named("Alpha")->first, 0) << "initiated";
  ASSERT_NE(s->player, nullptr);
  EXPECT_EQ(s->player->type, TT_Player);
  EXPECT_TRUE(hasLine("scenario Basic: player 34 made"));
  EXPECT_TRUE(hasLine("scenario Basic: start"));
  steps(3);
  // Exactly three after three tics: the START itself runs no entity step.
  EXPECT_EQ(named("Alpha")->steps, 3);
  EXPECT_EQ(named("Charlie")->steps, 0) << "a disabled entity is not stepped";

  stopRun();
  EXPECT_EQ(s->entities.count(), 0);
  EXPECT_EQ(s->player, nullptr);
  EXPECT_EQ(s->disabled, 1);
  EXPECT_EQ(slotsInUse(), 0);
  // The three entities and the player were created and deleted; the catalog's template is
  // no entity of the run.
  const char* stats = "---- STATS ----\n 4 entities created\n 4 entities deleted\n"
                      "---------------\nMean frequency 0.0 Hz\n";
  // The log file is kept from one run to the next within a test. The position found here is used
  // again below to tell the second run's statistics from the first's.
  const std::string text = log();
  const size_t at = text.find(stats);
  EXPECT_NE(at, std::string::npos) << text;
  EXPECT_LT(text.find("Simulation stopped!"), at);

  // A second run builds the entities again; the templates stay, and the count is the same.
  startRun();
  EXPECT_EQ(scen()->entities.count(), 3);
  EXPECT_EQ(scen()->templates.count(), 1);
  EXPECT_EQ(slotsInUse(), 3);
  stopRun();
  const std::string again = log();
  // The search begins one character after the first block, so only a second block can match. Its
  // figures are 4 and 4 again, which shows that the counters restart with each run.
  EXPECT_NE(again.find(stats, at + 1), std::string::npos) << again;
}

// The GUI binds its runtime entities to their stored slots at its START, stamping their ids,
// and may do so before the engine builds its entities: a slot held for the entity itself is
// the entity's, one held for another entity is not (the entity takes the next free slot).
TEST_F(RuntimeScenarioTest, ASlotTheGuiHoldsForTheEntityIsTakenAndOneHeldForAnotherIsNot) {
  // The first run serves only to learn which slots and which id the entities get. The pool must be
  // empty again before the records are marked, or the second run would meet slots held for other
  // reasons.
  startRun();
  const int alpha = named("Alpha")->exportRec->slot, bravo = named("Bravo")->exportRec->slot;
  const int32_t bravoId = named("Bravo")->db->id;
  stopRun();
  ASSERT_EQ(slotsInUse(), 0);
  // What the GUI's binding leaves in the records: in use, stamped with an entity's id.
  EntityExport* held = entityPool.record(bravo);
  held->free = 0;
  held->id = bravoId;
  EntityExport* other = entityPool.record(alpha);
  other->free = 0;
  // An id that belongs to none of the scenario's entities. If Alpha took this slot all the same,
  // the id would be overwritten, which is checked after the START.
  other->id = 999999;
  startRun();
  EXPECT_EQ(named("Bravo")->exportRec, entityPool.record(bravo)) << "the slot held for Bravo";
  EXPECT_NE(named("Alpha")->exportRec->slot, alpha) << "the slot held for another entity";
  EXPECT_EQ(other->id, 999999) << "the other entity's record is untouched";
  stopRun();
}

TEST_F(RuntimeScenarioTest, EntitiesAreMadeAsClonesAndFromTheCatalog) {
  startRun();
  FixtureScenario* s = scen();
  Cv_Entity* alpha = named("Alpha");
  const int before = slotsInUse();

  WCoord at(100, 200, 0);
  // This overload takes the base entity itself. Given a string as second argument, createEntity
  // looks up a catalog template instead, as for the truck below.
  Cv_Entity* clone = s->createEntity("Entity", alpha, at, nullptr);
  ASSERT_NE(clone, nullptr);
  EXPECT_STREQ(clone->getName(), "Alpha2") << "the base's name, numbered";
  EXPECT_NE(clone->id, alpha->id);
  EXPECT_EQ(clone->copied, alpha->id);
  EXPECT_EQ(clone->exportRec->rt_clone, 1);
  EXPECT_EQ(clone->exportRec->copied_from, alpha->id);
  EXPECT_DOUBLE_EQ(clone->exportRec->x, 100.0);
  EXPECT_DOUBLE_EQ(clone->exportRec->y, 200.0);
  EXPECT_EQ(alpha->db->exportRec->rt_clone, 0) << "the design entity is untouched";

  // A clone of a clone copies the first entity of the chain; a given name that is taken
  // is numbered.
  Cv_Entity* second = s->createEntity("Entity", clone, at, "Bravo");
  ASSERT_NE(second, nullptr);
  // clone already has copied set to Alpha's id, and second receives that id, not the clone's own,
  // so every copy leads back to its first entity in one step.
  EXPECT_EQ(second->copied, alpha->id);
  EXPECT_STREQ(second->getName(), "Bravo2");

  WCoord there(5, 6, 0);
  Cv_Entity* truck = s->createEntity("Truck", "Truck", there, "Lorry");
  ASSERT_NE(truck, nullptr);
  EXPECT_STREQ(truck->getName(), "Lorry");
  EXPECT_EQ(truck->type, TT_Entity);
  EXPECT_EQ(truck->db->type, TT_Entity);
  EXPECT_EQ(truck->copied, s->templates.findByName("Truck")->id);
  EXPECT_EQ(truck->exportRec->rt_clone, 1);
  EXPECT_DOUBLE_EQ(truck->pos.x, 5.0);
  EXPECT_EQ(slotsInUse(), before + 3);
  // Three from the design, two clones and the truck. The template it was made from is kept in its
  // own list and adds nothing here.
  EXPECT_EQ(s->entities.count(), 6);

  // A catalog entry that does not exist, and a missing base: a warning, no entity, no slot.
  EXPECT_EQ(s->createEntity("Truck", "Nothing", there, "n1"), nullptr);
  // The cast picks the overload for a base entity; a bare nullptr would fit the catalog name just
  // as well and be ambiguous.
  EXPECT_EQ(s->createEntity("Entity", static_cast<Cv_Entity*>(nullptr), there, "n2"), nullptr);
  EXPECT_EQ(slotsInUse(), before + 3);
  EvtRecord e;
  ASSERT_TRUE(popSim("RTC", &e));
  EXPECT_STREQ(e.name2, "Warning");
  // The two warnings are read in the order of the failing calls, and each names the entity that
  // was asked for, not the one that was missing.
  EXPECT_STREQ(reinterpret_cast<const char*>(e.evt_dt.raw), "Cannot find catalog <Nothing> for new Entity(n1)!\n");
  ASSERT_TRUE(popSim("RTC", &e));
  EXPECT_STREQ(reinterpret_cast<const char*>(e.evt_dt.raw), "NULL base for new Entity(n2)!\n");

  // An unknown generated class gives no entity.
  EXPECT_EQ(s->createEntity("NoSuchClass", TT_Entity, 999), nullptr);
}

TEST_F(RuntimeScenarioTest, InitiationRunsInitOnceAndResetsAfterwards) {
  startRun();
  FixtureEntity* alpha = named("Alpha");
  // Counts anew from the entity's phase history on each call, so the same lambda can be used
  // before and after the second initiation.
  auto count = [&](int phase) {
    int n = 0;
    for (int p : alpha->phases) n += p == phase;
    return n;
  };
  EXPECT_EQ(count(INIT), 1);
  const int resets = count(RESET);
  // Initiates an entity that the START has initiated already: INIT must stay at one, while RESET
  // is run again.
  alpha->initiateEntity(nullptr, scen(), false);
  EXPECT_EQ(count(INIT), 1);
  EXPECT_EQ(count(RESET), resets + 1);
  EXPECT_GE(count(START), 1);
}

TEST_F(RuntimeScenarioTest, DelayedDisablingAndRemovalActAtTheirTime) {
  startRun();
  FixtureEntity* alpha = named("Alpha");
  FixtureEntity* bravo = named("Bravo");
  bravo->disable(0);
  EXPECT_EQ(bravo->disabled, 1) << "0 seconds: at once";
  EXPECT_EQ(bravo->exportRec->enabled, 0);
  bravo->enable();
  EXPECT_EQ(bravo->exportRec->enabled, 1);

  alpha->disable(5);
  // The engine makes 30 steps for each simulated second. Five seconds are 150 steps: after 148 the
  // entity must still be enabled, after 152 disabled. The two steps on either side keep the test
  // independent of the exact step on which the delay runs out.
  steps(30 * 5 - 2);
  EXPECT_EQ(alpha->disabled, 0) << rtc->getCurrentTime();
  steps(4);
  EXPECT_EQ(alpha->disabled, 1) << rtc->getCurrentTime();

  bravo->remove(1);
  // 25 steps are about 0.8 s, short of the one-second delay; the 40 that follow take the time to
  // about 2.2 s, well past it.
  steps(25);
  EXPECT_NE(scen()->entities.findByName("Bravo"), nullptr);
  steps(40);
  EXPECT_EQ(scen()->entities.findByName("Bravo"), nullptr);
  EXPECT_EQ(slotsInUse(), 2);
}

TEST_F(RuntimeScenarioTest, RemovalDuringTheListsOwnStepIsSafe) {
  startRun();
  FixtureScenario* s = scen();
  WCoord at(0, 0, 0);
  FixtureEntity* alpha = named("Alpha");
  FixtureEntity* bravo = named("Bravo");
  FixtureEntity* charlie = named("Charlie");
  // Charlie starts disabled and would not be stepped, so it could not remove Alpha.
  charlie->enable();
  auto* x = static_cast<FixtureEntity*>(s->createEntity("Entity", alpha, at, "X"));
  auto* y = static_cast<FixtureEntity*>(s->createEntity("Entity", alpha, at, "Y"));
  auto* z = static_cast<FixtureEntity*>(s->createEntity("Entity", alpha, at, "Z"));
  ASSERT_TRUE(x && y && z);
  // Order: Alpha Bravo Charlie X Y Z. Alpha removes X (later in the list), Bravo removes
  // itself, Charlie removes Alpha (earlier), Y answers 2 (it ends): every entity left in
  // its place is still stepped once.
  alpha->removeAtStep = x;
  bravo->removeAtStep = bravo;
  charlie->removeAtStep = alpha;
  y->answer = QUIT;
  const int deletedBefore = rtc->deleted;
  steps(1);
  EXPECT_EQ(alpha->steps, 1);
  EXPECT_EQ(bravo->steps, 1);
  EXPECT_EQ(charlie->steps, 1);
  EXPECT_EQ(x->steps, 0) << "removed before its turn";
  EXPECT_EQ(y->steps, 1);
  EXPECT_EQ(z->steps, 1) << "stepped although the entity before it ended";
  // X, Bravo, Alpha and Y are gone from the list of six. The two left have kept their order, and
  // the four removed ones are held apart until they are deleted.
  ASSERT_EQ(s->entities.count(), 2);
  EXPECT_EQ(s->entities.get(0), charlie);
  EXPECT_EQ(s->entities.get(1), z);
  EXPECT_EQ(s->entities.removedCount(), 4);
  // "_RemoveEnt" for each removed entity, with id, type and name.
  EvtRecord e;
  ASSERT_TRUE(popSim("_RemoveEnt", &e));
  // The payload begins with two 32-bit words, id and type, and the name follows at byte 8. The
  // words are copied out because the payload is a plain byte array.
  int32_t words[2];
  std::memcpy(words, e.evt_dt.raw, sizeof words);
  EXPECT_EQ(words[0], x->id);
  EXPECT_EQ(words[1], TT_Entity);
  EXPECT_STREQ(reinterpret_cast<const char*>(e.evt_dt.raw + 8), "X");

  // The clones made at run time are deleted on the tenth clean-up pass (every eleventh
  // step); the design entities wait for the clear at the stop.
  steps(11 * 10 + 11);
  EXPECT_EQ(s->entities.removedCount(), 2);
  EXPECT_EQ(rtc->deleted - deletedBefore, 2);
  stopRun();
  EXPECT_EQ(s->entities.removedCount(), 0);
}

TEST_F(RuntimeScenarioTest, FocusMovesAlongTheListAndIsMirroredInTheUpdateBlock) {
  startRun();
  FixtureScenario* s = scen();
  UpdSharedMem* upd = rtc->upd;
  rtc->focusPrevious();
  EXPECT_EQ(rtc->focusEntity, s->entities.get(0)) << "no focus: the first";
  EXPECT_EQ(rtc->focusKind, TT_Entity);
  EXPECT_STREQ(upd->focus_entity, "Alpha");
  EXPECT_EQ(wordLoad(&upd->focus_state), -1) << "a change made by the engine";
  EXPECT_TRUE(hasLine("entity Alpha: focus"));
  EXPECT_TRUE(hasLine("scenario Basic: focus Alpha"));
  EXPECT_TRUE(hasLine("scenario Basic: react ENTITY_FOCUS"));
  rtc->focusPrevious();
  // Charlie, at index 2, is disabled and receives the focus nevertheless: the focus walks the
  // whole list and does not skip disabled entities.
  EXPECT_EQ(rtc->focusEntity, s->entities.get(2)) << "wraps to the last";
  EXPECT_TRUE(hasLine("entity Alpha: unfocus"));
  rtc->focusNext();
  EXPECT_EQ(rtc->focusEntity, s->entities.get(0)) << "the last's next is the first";
  rtc->focusNext();
  EXPECT_EQ(rtc->focusEntity, s->entities.get(1));
  rtc->focusById(s->entities.get(2)->id);
  EXPECT_STREQ(upd->focus_entity, "Charlie");
  // Id 0 stands for no entity, so this takes the focus away and leaves an empty name in the update
  // block.
  rtc->focusById(0);
  EXPECT_EQ(rtc->focusEntity, nullptr);
  EXPECT_EQ(rtc->focusKind, -1);
  EXPECT_STREQ(upd->focus_entity, "");

  // A removed entity loses the focus.
  rtc->focusById(named("Bravo")->id);
  // Without a delay the removal acts at once, so the focus must be gone without a further step.
  named("Bravo")->remove();
  EXPECT_EQ(rtc->focusEntity, nullptr);
}

TEST_F(RuntimeScenarioTest, FocusRequestsFromTheGuiAreTakenWithTheMonitorRing) {
  monitorSwitch = 1;
  startRun();
  UpdSharedMem* upd = rtc->upd;
  ASSERT_TRUE(rtMonitor.isBound());
  probeRequestFocus(upd, "Bravo", 14, "");
  // Called directly, so the test need not step the controller until it looks for requests by
  // itself.
  rtc->takeFocusRequest();
  EXPECT_EQ(rtc->focusEntity, named("Bravo"));
  EXPECT_EQ(wordLoad(&upd->focus_state), 0) << "the request is cleared";
  // A request naming no entity removes the focus; a name that fills its field without a
  // terminator is cut there and names nobody.
  probeRequestFocus(upd, "Nobody", 14, "");
  rtc->takeFocusRequest();
  EXPECT_EQ(rtc->focusEntity, nullptr);
  // Gives the focus to an entity again, so that the null expected below can only come from the
  // request that follows.
  rtc->focusNext();
  // Both name fields are filled to the last byte. The reader must stop at the field's size, as
  // there is no terminator within it.
  std::memset(upd->focus_entity, 'B', sizeof upd->focus_entity);
  std::memset(upd->focus_object, 'L', sizeof upd->focus_object);
  wordStore(&upd->focus_state, 3);
  rtc->takeFocusRequest();
  EXPECT_EQ(rtc->focusEntity, nullptr);
  EXPECT_LE(wordLoad(&upd->focus_state), 0);
  // Without the monitor ring a request waits.
  rtMonitor.detach();
  probeRequestFocus(upd, "Alpha", 14, "");
  rtc->takeFocusRequest();
  EXPECT_EQ(rtc->focusEntity, nullptr);
  // The request is still pending, not dropped: the word keeps its 1 until the ring is there again.
  EXPECT_EQ(wordLoad(&upd->focus_state), 1);
}

TEST_F(RuntimeScenarioTest, MonitoringNeedsTheRingNoBatchAndAModestSpeed) {
  EXPECT_EQ(rtc->canMonitor(), 0) << "no monitor ring";
  // Set on the controller directly, as this test makes no START that would run setup();
  // checkMonitor then binds the ring.
  rtc->options.monitorSwitch = 1;
  rtc->checkMonitor();
  ASSERT_TRUE(rtMonitor.isBound());
  struct Case {
    double scale;
    int batch;
    int expected;
  };
  // A smaller scale means a faster simulation. The limit is included: 1/16 still allows monitoring
  // and 1/17 does not. A scale of 0 is refused, and the last row refuses because of the batch.
  const Case cases[] = {{1.0, 0, 1}, {1.0 / 16, 0, 1}, {1.0 / 17, 0, 0}, {0.0, 0, 0}, {2.0, 1, 0}};
  for (const auto& c : cases) {
    engineClock.timeScale = c.scale;
    wordStore(&block->batch, c.batch);
    EXPECT_EQ(rtc->canMonitor(), c.expected) << c.scale << " batch " << c.batch;
  }
  // engineClock is shared by the whole process, so its normal scale is restored for whatever runs
  // afterwards.
  engineClock.timeScale = 1.0;
  wordStore(&block->batch, 0);
}

TEST_F(RuntimeScenarioTest, KeyboardEventsAreNamedWithTheirModifiers) {
  startRun();
  struct Case {
    const char* key;
    int shift, control;
    const char* name;
  };
  const Case cases[] = {{"a", 1, 1, "CTRL-SHIFT-a"}, {"F1", 0, 1, "CTRL-F1"}, {"b", 1, 0, "SHIFT-b"},
                        {"c", 0, 0, "c"}};
  // All four keys are queued before the single step below, which must therefore empty the whole
  // queue and keep its order.
  for (const auto& c : cases) ASSERT_EQ(probePushKey(rtc->upd, c.key, c.shift, c.control), 1);
  steps(1);
  std::vector<std::string> keys;
  // The step may also raise the scenario's own "_Start"; it is left out so that the indexes match
  // the cases.
  for (const auto& name : scen()->reacted)
    if (name != "_Start") keys.push_back(name);
  // Stops the test on a wrong count, since the loop below indexes keys without a check.
  ASSERT_EQ(keys.size(), 4u);
  for (size_t i = 0; i < 4; i++) EXPECT_EQ(keys[i], cases[i].name);
}

TEST_F(RuntimeScenarioTest, CurrentDateIsTheStartDatePlusTheWholeSeconds) {
  const char* tz = std::getenv("TZ");
  // Copied, because the text getenv points to may change once the variable is set. Afterwards tz
  // itself serves only to tell whether the variable existed.
  const std::string oldTz = tz ? tz : "";
  envSet("TZ", "UTC");
  // The C library reads TZ again only when told to, hence the call after the change here and after
  // restoring it below.
  tzset();
  startRun();
  // The fraction is cut, not rounded: 65.7 counts as 65 seconds, one minute and five seconds past
  // the start.
  engineClock.currentTime = 65.7;
  scen()->db->startDate.set = 0;
  EXPECT_EQ(rtc->currentDate(), 65) << "the seconds alone without a start date";
  EXPECT_STREQ(rtc->dateText(), "1 January 1970 - 00:01:05");
  scen()->db->startDate.set = 1;
  scen()->db->startDate.time = 1700000000;  // 14 November 2023 22:13:20 UTC
  // 1700000000 + 65. In the text below 22:13:20 becomes 22:14:25 for the same reason.
  EXPECT_EQ(rtc->currentDate(), 1700000065);
  EXPECT_STREQ(rtc->dateText(), "14 November 2023 - 22:14:25");
  // A variable that was not set before is removed again; setting it to an empty text would be a
  // different state.
  if (tz) {
    envSet("TZ", oldTz.c_str());
  } else {
    envUnset("TZ");
  }
  tzset();
}

TEST_F(RuntimeScenarioTest, ScenarioStepRaisesStartOnceAndHonoursHoldAndSkip) {
  startRun();
  FixtureScenario* s = scen();
  FixtureEntity* alpha = named("Alpha");
  auto startCount = [&] {
    int n = 0;
    for (const auto& r : s->reacted) n += r == "_Start";
    return n;
  };
  // The scenario is stepped directly with chosen times, past the controller, so the threshold of
  // "_Start" can be met exactly.
  EXPECT_EQ(s->step(0.01f), 0);
  EXPECT_EQ(startCount(), 0) << "not at 0.01 s exactly";
  s->step(0.02f);
  s->step(0.05f);
  EXPECT_EQ(startCount(), 1) << "once per activation";

  const int alphaSteps = alpha->steps;
  const int scenarioSteps = s->steps;
  // While hold is set, step returns 0 before it reaches either the scenario's own callback or the
  // entities.
  s->hold = 1;
  EXPECT_EQ(s->step(1.0f), 0);
  EXPECT_EQ(s->steps, scenarioSteps);
  EXPECT_EQ(alpha->steps, alphaSteps);
  s->hold = 0;

  // A pause raises "_Pause" before the phase reaches the scenario's callback.
  s->pause();
  const int raised = indexOfLine("scenario Basic: react _Pause");
  ASSERT_GE(raised, 0);
  // If the pause line were missing its index would be -1, and the comparison would fail because
  // raised is at least 0. The draw counts are 0/0 as nothing in this test has called the drawing
  // hooks.
  EXPECT_LT(raised, indexOfLine("scenario Basic: pause " + std::to_string(s->steps) + " draws 0/0"));

  // An event without a name goes nowhere.
  const size_t reacted = s->reacted.size();
  Event* empty = new Event();
  EXPECT_EQ(s->dispatchEvent(empty, TK_Scenario), 0);
  // The creator holds a reference of its own and gives it back after the dispatch, whether or not
  // the event was delivered.
  empty->release();
  EXPECT_EQ(s->reacted.size(), reacted);

  // Deactivating twice: the second call returns at once.
  EXPECT_EQ(s->deactivate(QUIT), QUIT);
  // Taken between the two calls: the second must not delete anything again, or the statistics
  // would count entities twice.
  const int deleted = rtc->deleted;
  EXPECT_EQ(s->deactivate(QUIT), QUIT);
  EXPECT_EQ(rtc->deleted, deleted);
}

TEST_F(RuntimeScenarioTest, ScenarioTableAndDesignScenariosBindByName) {
  // A list of its own, apart from the controller's, so that the table can be chosen freely while
  // the database is the one the controller has loaded.
  Cv_ScenarioList list;
  DatabaseWorld* world = static_cast<DatabaseWorld*>(rtc->getDatabase());
  const ScenarioTableRow table[] = {
      {1, 1, "Basic"}, {1, 2, "Missing"}, {1, 3, "Basic"}, {0, 0, "Basic1"}};
  Cv_Scenario* chosen = list.build(world->database(), "Basic", table, anyScenario);
  ASSERT_EQ(list.nbElem(), 2) << "a scenario missing from the database is left out";
  // build and find treat the duplicate name differently: build answers with the last "Basic" of
  // the table, find with the first one in the list.
  EXPECT_EQ(chosen, list.get(1)) << "the last match wins";
  EXPECT_EQ(list.find("Basic"), list.get(0));
  EXPECT_EQ(list.find("Basic1"), nullptr) << "the table ends at its first empty record";
  EXPECT_NE(log().find("Runtime scenario 2: no scenario <Missing> in the database; left out"),
            std::string::npos);
}

TEST_F(RuntimeScenarioTest, RecordedStepsSkipDisabledEntitiesAndReplayByIds) {
  startRun();
  FixtureScenario* s = scen();
  Cv_Entity* alpha = named("Alpha");
  Cv_Entity* bravo = named("Bravo");
  FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  // A value found nowhere in the design, so that it can come back below only from the recorded
  // file.
  alpha->exportRec->x = 111;
  ASSERT_EQ(s->entities.record(f), 1);
  // Alpha and Bravo (Charlie is disabled): 2 x (4 + 92) bytes, then the end marker.
  EXPECT_EQ(std::ftell(f), 2 * (4 + 92) + 4);

  // Overwrites the recorded value. The replay must restore both the record and the entity's own
  // position from it.
  alpha->exportRec->x = 0;
  std::rewind(f);
  EXPECT_EQ(s->entities.replay(f), 1);
  EXPECT_DOUBLE_EQ(alpha->exportRec->x, 111.0);
  EXPECT_DOUBLE_EQ(alpha->pos.x, 111.0);

  struct Case {
    std::vector<int32_t> ids;
    int expected;
    const char* why;
  };
  // For each case a file is written and replayed while Bravo's x is watched. A file that ends
  // before an id is a normal end of the step, whereas an unknown id is an error and gives 0.
  const Case cases[] = {
      {{-999}, 1, "the end marker first: nothing changes"},
      {{}, 1, "the end of the file ends the step"},
      {{424242}, 0, "an id that is not in the list"},
  };
  for (const auto& c : cases) {
    FILE* g = std::tmpfile();
    ASSERT_NE(g, nullptr);
    for (int32_t id : c.ids) {
      std::fwrite(&id, sizeof id, 1, g);
      // The end marker -999 stands alone; any other id is followed by a full record, as record()
      // writes it.
      if (id != -999) {
        EntityExport rec{};
        std::fwrite(&rec, sizeof rec, 1, g);
      }
    }
    std::rewind(g);
    const double x = bravo->exportRec->x;
    EXPECT_EQ(s->entities.replay(g), c.expected) << c.why;
    EXPECT_DOUBLE_EQ(bravo->exportRec->x, x) << c.why;
    std::fclose(g);
  }
  // A record cut short: no entity takes half a record.
  FILE* h = std::tmpfile();
  const int32_t id = bravo->id;
  std::fwrite(&id, sizeof id, 1, h);
  std::fwrite("abc", 3, 1, h);
  std::rewind(h);
  // Only 3 of the record's 92 bytes follow the id, so the replay reports failure.
  EXPECT_EQ(s->entities.replay(h), 0);
  std::fclose(h);
  std::fclose(f);
}

TEST_F(RuntimeScenarioTest, RaisedEventsReachTheScenarioPlayerAndEntitiesThroughTheRoutes) {
  startRun();
  FixtureScenario* s = scen();
  FixtureEntity* alpha = named("Alpha");
  alpha->raiseEvent("toScenario", 1, TK_Scenario, nullptr);
  EXPECT_TRUE(hasLine("scenario Basic: react toScenario"));
  EXPECT_TRUE(hasLine("entity Bravo: react toScenario")) << "the scenario's chain ends at the entities";
  alpha->raiseEvent("toPlayer", 1, TK_Player, nullptr);
  EXPECT_TRUE(hasLine("entity ScnPlayer: react toPlayer"));
  TargetSpec bravo{TK_Entity, "Bravo"};
  // Addressed by a target with a name instead of a route, so only the entity of that name reacts;
  // the sender does not get its own event.
  alpha->raiseEvent("toBravo", T_None, nullptr, &bravo, nullptr);
  EXPECT_TRUE(hasLine("entity Bravo: react toBravo"));
  EXPECT_FALSE(hasLine("entity Alpha: react toBravo"));
  named("Bravo")->disable();
  alpha->raiseEvent("late", T_None, nullptr, &bravo, nullptr);
  EXPECT_FALSE(hasLine("entity Bravo: react late")) << "a disabled entity takes no event";

  FILE* f = std::tmpfile();
  s->dump(f);
  std::rewind(f);
  char line[200] = {0};
  ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
  // Ent=3 although Bravo and Charlie are disabled by now: disabling an entity leaves it in the
  // list.
  EXPECT_STREQ(line, "+++ Scenario Basic (Ent=3)-(Tmpl=1)\n");
  std::fclose(f);
}

namespace {
int twoSlots() { return 2; }
// Runs the same scenario on a pool of two slots for its three entities, so that exactly one of
// them finds no slot.
class SmallPoolTest : public RuntimeScenarioTest {
 protected:
  void configure() override { generated.rtEntPoolSize = twoSlots; }
};
}  // namespace

TEST_F(SmallPoolTest, EntitiesBeyondThePoolWorkOnPrivateRecordsWithOneWarningPerRun) {
  startRun();
  ASSERT_EQ(entityPool.size(), 2);
  FixtureScenario* s = scen();
  ASSERT_EQ(s->entities.count(), 3);
  int owned = 0;
  // ownsExport is 1 for an entity with a private record, so the sum is the number of entities
  // without a slot.
  for (int i = 0; i < 3; i++) owned += s->entities.get(i)->ownsExport;
  EXPECT_EQ(owned, 1);
  Cv_Entity* last = s->entities.get(2);
  ASSERT_NE(last->exportRec, nullptr);
  EXPECT_EQ(last->exportRec->id, last->id);
  EXPECT_EQ(slotsInUse(), 2);
  WCoord at(1, 2, 0);
  // A further entity beyond the pool. It must be created all the same, and it must not cause a
  // second warning in this run.
  ASSERT_NE(s->createEntity("Entity", last, at, nullptr), nullptr);
  int warnings = 0;
  EvtRecord e;
  while (popSim("RTC", &e)) {
    EXPECT_STREQ(e.name2, "Warning");
    // Compares the 34 characters up to the number, which depends on the size of the pool.
    EXPECT_EQ(std::strncmp(reinterpret_cast<const char*>(e.evt_dt.raw), "Runtime Entity Pool too small! (> ", 34), 0);
    warnings++;
  }
  EXPECT_EQ(warnings, 1) << "once per run";
  // The private records go with their entities at the stop (LeakSanitizer checks).
  stopRun();
  startRun();
  while (popSim("RTC", &e)) warnings++;
  // One from each run: warnings goes on counting from the first run, so the total of 2 shows that
  // the second run warned once.
  EXPECT_EQ(warnings, 2) << "again in the next run";
}

// ---- the GUI's commands, handed to the running scenario as the engine step hands them ----

namespace {

// A command event carrying its own payload copy, as the engine step makes it from the ring.
void command(Cv_Scenario* s, const char* name, std::vector<const char*> fields) {
  EvtData payload;
  ASSERT_TRUE(probeCommandPayload(&payload, static_cast<int>(fields.size()), fields.data()));
  Event* e = new Event(name, T_None, nullptr, nullptr);
  // The event gets a copy of its own, so it does not depend on the payload, which lives only as
  // long as this function.
  e->takeCopyOf(&payload, EVT_DATA_SIZE);
  s->dispatchEvent(e, TK_Scenario);
  e->release();
}

// Counts over the entity's whole life. The tests therefore compare two entities, or add to a known
// count, rather than expect a fixed number.
int resets(Cv_Entity* e) {
  const auto& phases = static_cast<FixtureEntity*>(e)->phases;
  return static_cast<int>(std::count(phases.begin(), phases.end(), RESET));
}

// Objects with id 1 are due for an update and others are not; NamedLogic receives its flag as its
// id for this purpose.
int updateFlagOf(Cv_Base* o) { return o->id == 1 ? 1 : 0; }
std::vector<std::string> updated;
// Notes the object's name instead of updating anything. The list is process-wide, so a test clears
// it before use.
void updateOf(Cv_Base* o) { updated.push_back(o->getDb() ? o->getDb()->name : "?"); }

// A behaviour object of an entity, with a name and an id (1: its update flag is set).
class NamedLogic : public Cv_Base {
 public:
  NamedLogic(const char* name, int flag) : Cv_Base(flag, TT_Logic), item(TT_Logic, name) {}
  int init(int, MData*) override { return 0; }
  int tic() override { return 0; }
  // The item is a member, so the pointer is valid for as long as the object itself.
  BaseItem* getDb() override { return &item; }
  int rebuild() override { return 1; }
  BaseItem item;
};

}  // namespace

TEST_F(RuntimeScenarioTest, NewEntityGetsOneResetAndCloneNeverCopiesThePlayer) {
  startRun();
  FixtureScenario* s = scen();
  WCoord there(1, 2, 3);
  // Made by a direct call with the same template, it shows how many RESETs creation alone brings;
  // the entities made by commands are measured against it.
  Cv_Entity* direct = s->createEntity("Entity", "Truck", there, "Direct");
  ASSERT_NE(direct, nullptr);
  command(s, "_NewEnt", {"catg=Truck", "class=Truck", "new=Scout", "x=-40.5", "y=12"});
  Cv_Entity* scout = s->entities.findByName("Scout");
  ASSERT_NE(scout, nullptr);
  EXPECT_EQ(resets(scout), resets(direct) + 1) << "the command adds exactly one RESET";
  EXPECT_DOUBLE_EQ(scout->pos.x, -40.5);
  EXPECT_DOUBLE_EQ(scout->pos.z, 0.0) << "placed at z = 0";
  EXPECT_EQ(scout->pos.ctype, WC_XYZ);
  EXPECT_EQ(scout->exportRec->copied_from, s->templates.findByName("Truck")->id);

  // A clone keeps the source's altitude and adds the offsets; the player is never copied.
  Cv_Entity* alpha = named("Alpha");
  // Moves Alpha to an altitude that no command mentions. The clone must therefore take its 300
  // from the source, and its x and y from 10 + 1 and 20 + 2.
  alpha->pos.set(10, 20, 300);
  const int before = s->entities.count();
  command(s, "_CloneEnt", {"new=Alpha", "class=Entity", "x=1", "y=2"});
  ASSERT_EQ(s->entities.count(), before + 1);
  // New entities are added at the end, so the old count is the index of the clone.
  Cv_Entity* clone = s->entities.get(before);
  EXPECT_DOUBLE_EQ(clone->pos.x, 11);
  EXPECT_DOUBLE_EQ(clone->pos.y, 22);
  EXPECT_DOUBLE_EQ(clone->pos.z, 300);
  EXPECT_EQ(resets(clone), resets(direct)) << "no phase from the command";
  ASSERT_NE(s->player, nullptr);
  // An empty name would make the next command fail for a different reason and prove nothing about
  // the player.
  ASSERT_NE(s->player->getName()[0], '\0');
  command(s, "_CloneEnt", {(std::string("new=") + s->player->getName()).c_str(), "class=Entity"});
  EXPECT_EQ(s->entities.count(), before + 1);

  // "_UpdateScn": the entities made at run time announce themselves again.
  EvtRecord e;
  // Empties the ring of the announcements made at creation, so that what is read below comes from
  // "_UpdateScn" alone.
  while (probePopSimEvent(rtc->upd, &e)) {
  }
  command(s, "_UpdateScn", {});
  std::vector<std::string> announced;
  while (probePopSimEvent(rtc->upd, &e)) {
    announced.push_back(std::string(e.name) + " " + e.evt_dt.new_ent.name + " " + e.evt_dt.new_ent.catg +
                        " " + e.evt_dt.new_ent.base);
  }
  // In the order of the entity list. An entity from the catalog is announced with its template, a
  // clone with its source; the design's own entities are not announced.
  EXPECT_EQ(announced, (std::vector<std::string>{"_NewEnt Direct Truck Entity",
                                                 "_NewEnt Scout Truck Entity",
                                                 "_CloneEnt Alpha2 default Alpha"}));
  stopRun();
}

TEST_F(RuntimeScenarioTest, GuiMovedPositionsAreTakenUnlessInABatch) {
  startRun();
  FixtureScenario* s = scen();
  for (const char* name : {"_GuiReady", "WorldWidget"}) {
    for (const int batch : {0, 1}) {
      SCOPED_TRACE(std::string(name) + (batch ? " in a batch" : ""));
      Cv_Entity* bravo = named("Bravo");
      // Puts the engine's position back for each pass, so that a move taken in the pass before
      // cannot be mistaken for one taken in this.
      bravo->pos.set(30, 40, 0);
      bravo->exportRec->x = 99;
      bravo->exportRec->y = -99;
      // What the GUI leaves behind after moving an entity: a new position in the shared record and
      // this mark. Without a batch the entity takes the position over; in a batch it keeps its
      // own, but the mark is cleared either way.
      bravo->exportRec->copied = 1;
      wordStore(&block->batch, batch);
      Event* ev = new Event(name, T_None, nullptr, nullptr);
      s->dispatchEvent(ev, TK_Scenario);
      ev->release();
      EXPECT_EQ(bravo->exportRec->copied, 0) << "the mark is cleared";
      EXPECT_DOUBLE_EQ(bravo->pos.x, batch ? 30 : 99);
      EXPECT_DOUBLE_EQ(bravo->pos.y, batch ? 40 : -99);
    }
  }
  wordStore(&block->batch, 0);
  stopRun();
}

TEST_F(RuntimeScenarioTest, EntityCommandsReadBoundedFieldsAndLeaveUnknownOnesAlone) {
  startRun();
  FixtureScenario* s = scen();
  Cv_Entity* alpha = named("Alpha");
  command(s, "_FreezeEnt", {"entity=Alpha"});
  EXPECT_EQ(alpha->exportRec->is_frozen, 1);
  command(s, "_ReleaseEnt", {"entity=Alpha"});
  EXPECT_EQ(alpha->exportRec->is_frozen, 0);
  command(s, "_DisableEnt", {"entity=Alpha"});
  EXPECT_EQ(alpha->disabled, 1);
  command(s, "_EnableEnt", {"entity=Alpha"});
  EXPECT_EQ(alpha->disabled, 0);
  // An entity name that fills its field with no terminator names nobody; the bytes after
  // the field are not read as part of it.
  EvtData payload;
  std::memset(&payload, 0, sizeof payload);
  // Fills the 80 bytes of the name field, which starts at byte 8 of the payload. The text placed
  // right behind it, at byte 88, carries the only terminator.
  std::memset(payload.raw + 8, 'A', 80);
  std::memcpy(payload.raw + 88, "lpha", 5);
  Event* e = new Event("_FreezeEnt", T_None, nullptr, nullptr);
  e->takeCopyOf(&payload, EVT_DATA_SIZE);
  s->dispatchEvent(e, TK_Scenario);
  e->release();
  EXPECT_EQ(alpha->exportRec->is_frozen, 0);
  // A command name raised inside the engine without a payload is left alone.
  const int count = s->entities.count();
  // The payload here is a pointer to an entity and no command text, so the handlers must not read
  // fields from it. An unchanged count shows that nothing was made or removed.
  s->raiseEvent("_NewEnt", T_Entity, alpha, TK_Scenario);
  s->raiseEvent("_RemoveEnt", T_Entity, alpha, TK_Scenario);
  EXPECT_EQ(s->entities.count(), count);
  // The player is found by its id; "_UnitCtrl" 14 with an unknown unit does nothing.
  command(s, "_UnitCtrl", {"entity=Alpha", "code=14", "unit=4242"});
  EXPECT_EQ(alpha->master, nullptr);
  // A negative id selects nobody, and without a name there is nothing else to go by.
  command(s, "_RemoveEnt", {"id=-1"});
  EXPECT_EQ(s->entities.count(), count);
  command(s, "_RemoveEnt", {"id=-7", "entity=Bravo"});
  EXPECT_EQ(s->entities.count(), count - 1) << "a negative id: by name";
  EXPECT_EQ(s->findEntity("Bravo"), nullptr);
  command(s, "_RemoveEnt", {(std::string("id=") + std::to_string(s->player->id)).c_str()});
  EXPECT_EQ(s->player->disabled, 1) << "the player's id selects the player";
  // The player is not in the entity list, so its removal shows in its disabled flag and not in the
  // count.
  EXPECT_EQ(s->entities.count(), count - 1);
  stopRun();
}

TEST_F(RuntimeScenarioTest, RequestedUpdatesRaiseTheGroupCountOncePerFoundFlaggedObject) {
  startRun();
  simInterface.attach(rtc->upd, "sim", true);
  // Stand-ins that flag and report the named objects below (no logics of the engine).
  const BehaviourHooks saved = behaviourHooks;
  // The hooks are shared by the whole process; the saved set is put back at the end of the test.
  behaviourHooks.updateFlag = updateFlagOf;
  behaviourHooks.update = updateOf;
  updated.clear();
  FixtureScenario* s = scen();
  Cv_Entity* alpha = named("Alpha");
  // The second argument becomes the object's id, and thereby decides what updateFlagOf answers for
  // it.
  alpha->logics.addElem(new NamedLogic("Patrol", 1));
  alpha->logics.addElem(new NamedLogic("Quiet", 0));
  struct Case {
    std::vector<const char*> fields;
    int raised;
  };
  const std::vector<Case> cases = {
      {{"entity=Alpha", "code=1", "text=Patrol"}, 1},
      {{"entity=Alpha", "code=1", "text=Quiet"}, 0},     // update flag cleared
      {{"entity=Alpha", "code=1", "text=Nobody"}, 0},    // not found: "Cannot find"
      {{"entity=Alpha", "code=93", "text=12"}, 0},       // no plan point of that id
      {{"entity=Nobody", "code=1", "text=Patrol"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields[2]);
    // The number of reports only grows, so each case is judged by its difference: 1 for the
    // flagged object that is found, 0 for the others.
    const int before = simInterface.reports();
    command(s, "_RequestUpd", c.fields);
    EXPECT_EQ(simInterface.reports(), before + c.raised);
  }
  // The update hook ran once over all the cases, for the single object that was both found and
  // flagged.
  EXPECT_EQ(updated, std::vector<std::string>{"Patrol"});
  EvtRecord e;
  bool informed = false;
  while (probePopSimEvent(rtc->upd, &e)) {
    // Looks through the whole ring, since other events may stand before or behind the message.
    informed = informed || (std::strcmp(e.name2, "Entity Alpha") == 0 &&
                            std::strcmp(reinterpret_cast<char*>(e.evt_dt.raw),
                                        "Cannot find Logic <Nobody> !\n") == 0);
  }
  EXPECT_TRUE(informed);
  behaviourHooks = saved;
  simInterface.detach();
  stopRun();
}

// ---- scenario services ----

TEST_F(RuntimeScenarioTest, RuntimeNamesFollowTheNamingRules) {
  startRun();
  FixtureScenario* s = scen();
  WCoord there(0, 0, 0);
  // Leaves a gap between Truck2 and Truck7 and adds a name made of digits only, which has no stem
  // to number.
  for (const char* name : {"Truck", "Truck2", "Truck7", "123"}) {
    Cv_Entity* e = s->createEntity("Entity", "Truck", there, name);
    ASSERT_NE(e, nullptr);
    ASSERT_STREQ(e->getName(), name);
  }
  const char* freeName = "Lorry";
  // Compares pointers, not texts: a free name comes back as the very argument, without a copy.
  EXPECT_EQ(s->uniqueName(freeName), freeName) << "a free name is returned itself";
  struct Case {
    const char* given;
    std::string unique, numbered;
  };
  // Counting starts behind the number given, or at 2 without one: "Truck" passes over Truck2 and
  // gets Truck3, while "Truck7" goes on to Truck8. "Zulu" is free, so uniqueName leaves it alone,
  // but numberedName adds a number regardless.
  const std::vector<Case> cases = {
      {"Truck", "Truck3", "Truck3"},
      {"Truck7", "Truck8", "Truck8"},
      {"Alpha", "Alpha2", "Alpha2"},
      {"Zulu", "Zulu", "Zulu2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    EXPECT_EQ(std::string(s->uniqueName(c.given)), c.unique);
    EXPECT_EQ(std::string(s->numberedName(c.given)), c.numbered);
  }
  const char* digits = "123";
  EXPECT_EQ(s->numberedName(digits), digits) << "no stem: the name unchanged";
  const std::string unique = s->uniqueName(digits);
  // rfind with position 0 can match only at the beginning, so this tests for the prefix "123_";
  // the number is then read from the fourth character on.
  EXPECT_EQ(unique.rfind("123_", 0), 0u) << unique;
  EXPECT_GT(std::atoi(unique.c_str() + 4), 0) << "followed by the next object id";
  // Template names count over every scenario.
  BaseItem scout(TT_Entity, "Scout");
  const std::string first = Cv_Scenario::templateName(&scout);
  const std::string second = Cv_Scenario::templateName(&scout);
  ASSERT_EQ(first.rfind("Scout_", 0), 0u);
  // The two numbers, read behind "Scout_", must follow each other although both calls give the
  // same item.
  EXPECT_EQ(std::atoi(second.c_str() + 6), std::atoi(first.c_str() + 6) + 1);
  stopRun();
}

TEST_F(RuntimeScenarioTest, ANumberedNameTakesTheFirstNumberNoEntityBears) {
  startRun();
  FixtureScenario* s = scen();
  WCoord there(0, 0, 0);
  // Only a stem followed by the number as written counts: not "Scout02", "Scout4x", "Scout-6"
  // nor "scout7"; a stem that is not an identifier is compared in its identifier form.
  for (const char* name : {"Scout", "Scout2", "Scout3", "Scout5", "Scout02", "Scout4x",
                           "Scout-6", "scout7", "Big_Truck", "Big_Truck2"}) {
    ASSERT_NE(s->createEntity("Entity", "Truck", there, name), nullptr) << name;
  }
  struct Case {
    const char* given;
    std::string numbered;
  };
  // "Scout" meets 2 and 3 and gets 4. "Scout4" is free itself, but numbering starts behind it, and
  // as 5 is taken it becomes 6. "Big Truck" is compared as Big_Truck, whose 2 is taken, yet keeps
  // its blank in the result.
  const std::vector<Case> cases = {
      {"Scout", "Scout4"},    {"Scout3", "Scout4"},         {"Scout5", "Scout6"},
      {"Scout4", "Scout6"},   {"Big Truck", "Big Truck3"},  {"Big_Truck9", "Big_Truck10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    EXPECT_EQ(std::string(s->numberedName(c.given)), c.numbered);
  }
  EXPECT_EQ(std::string(s->uniqueName("Big Truck")), "Big Truck3");
  // A number freed by a removal is taken again.
  Cv_Entity* second = s->findEntity("Scout2");
  ASSERT_NE(second, nullptr);
  // Out of the list is enough: the name counts as free even while the removed entity waits for its
  // deletion.
  s->entities.remove(second);
  EXPECT_EQ(std::string(s->uniqueName("Scout")), "Scout2");
  // The entity made with a numbered name bears it, and the next one the number after.
  Cv_Entity* made = s->createEntity("Entity", "Truck", there, "Scout");
  ASSERT_NE(made, nullptr);
  EXPECT_STREQ(made->getName(), "Scout2");
  made = s->createEntity("Entity", "Truck", there, "Scout");
  ASSERT_NE(made, nullptr);
  // Scout2 was taken again just before and Scout3 is still there, so 4 is the next free number.
  EXPECT_STREQ(made->getName(), "Scout4");
  stopRun();
}

TEST_F(RuntimeScenarioTest, PickLooksWithinTwentyPixelsOfTheShiftedPoint) {
  startRun();
  FixtureScenario* s = scen();
  TerrainRep area;
  fixtureFlatArea(area, 1.0f);
  // The scenario's own area is kept and put back before the end, because the local one is
  // destroyed with this function.
  TerrainRep* kept = s->terrain.db;
  s->terrain.db = &area;
  // Moves every entity far away, so that only Alpha, placed next, can be hit.
  for (int i = 0; i < s->entities.count(); i++) s->entities.get(i)->pos.set(-5000, -5000, 0);
  Cv_Entity* alpha = named("Alpha");
  alpha->pos.set(100, 200, 0);
  struct Case {
    int sx, sy;
    bool hit;
  };
  // The point is shifted by (+10, -10) before the comparison: (90, 210) falls exactly on Alpha at
  // (100, 200). The distance must stay below 20 on each axis: x 71 becomes 81, 19 away and a hit;
  // x 70 becomes 80, 20 away and a miss.
  const std::vector<Case> cases = {{90, 210, true},  {71, 191, true},  {109, 229, true},
                                   {110, 210, false}, {70, 210, false}, {90, 230, false},
                                   {90, 190, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sx) + "," + std::to_string(c.sy));
    EXPECT_EQ(s->pickEntity(c.sx, c.sy), c.hit ? alpha : nullptr);
  }
  EXPECT_EQ(s->pickEntity(WCoord(90, 210, 0)), alpha);
  s->setPan(3, -2);
  EXPECT_FLOAT_EQ(area.panX, 3.0f);
  EXPECT_FLOAT_EQ(area.panY, -2.0f);
  // With a pan of (3, -2) Alpha's exact spot on the screen moves from (90, 210) to (93, 208).
  EXPECT_EQ(s->pickEntity(93, 208), alpha) << "the pan moves the screen position";
  s->terrain.db = kept;
  stopRun();
}

TEST_F(RuntimeScenarioTest, EntitySwitchesAndMessagesByName) {
  startRun();
  FixtureScenario* s = scen();
  Cv_Entity* alpha = named("Alpha");
  // Code 1 enables and 2 disables, as the calls below show; 3 leaves an enabled entity as it is.
  // The result tells only whether the name was found.
  EXPECT_EQ(s->switchEntity("Alpha", 3), 1);
  EXPECT_EQ(alpha->disabled, 0);
  EXPECT_EQ(s->switchEntity("Nobody", 1), 0);
  EXPECT_EQ(s->switchEntity("Alpha", 2), 1);
  EXPECT_EQ(alpha->disabled, 1);
  EXPECT_EQ(s->switchEntity("Alpha", 1), 1);
  EXPECT_EQ(alpha->disabled, 0);
  EXPECT_EQ(s->freezeEntity("Alpha"), 1);
  EXPECT_EQ(alpha->exportRec->is_frozen, 1);
  EXPECT_EQ(s->unfreezeEntity("Alpha"), 1);
  EXPECT_EQ(alpha->exportRec->is_frozen, 0);
  EXPECT_EQ(s->find(TT_Entity, "Alpha"), alpha);
  // The type has to match as well as the name, so an entity's name asked for as a mesh finds
  // nothing.
  EXPECT_EQ(s->find(TT_Mesh, "Alpha"), nullptr);
  EXPECT_EQ(s->findCatalog(s->templates.get(0)->id), s->templates.get(0));

  EvtRecord e;
  while (probePopSimEvent(rtc->upd, &e)) {
  }
  s->sendMessage(std::string(200, 'm').c_str());
  ASSERT_TRUE(popSim("Basic", &e));
  EXPECT_EQ(e.code, EVT_INFO_CODE);
  // 200 characters are cut to 127. The type words are then read at byte 256, behind the text.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(e.evt_dt.raw)), std::string(127, 'm'));
  int32_t kind[2];
  std::memcpy(kind, e.evt_dt.raw + 256, sizeof kind);
  EXPECT_EQ(kind[0], TT_Scenario);
  EXPECT_EQ(kind[1], 0);
  s->setReferenceTime(int64_t{1700000000});
  ASSERT_TRUE(popSim("_UpdReferenceTime", &e));
  int32_t low;
  std::memcpy(&low, e.evt_dt.raw, sizeof low);
  // The time is sent as 64 bits. This one fits into 31, so the first four bytes hold all of it
  // where the low word is stored first.
  EXPECT_EQ(low, 1700000000);

  TempText t;
  t.set(nullptr);
  EXPECT_EQ(t.text, nullptr);
  // Appending null to an empty text is allowed and adds nothing, and the call can still be
  // chained.
  t.append(nullptr).append("ab").append("cd");
  EXPECT_STREQ(t.text, "abcd");
  stopRun();
}

// ---- the scenario's map features ----

namespace {

// A feature command from the GUI, handed to the running scenario as the engine step hands it.
void featureCommand(Cv_Scenario* s, const char* name, int mgrKind, const char* item, int code,
                    float x = 0, float y = 0) {
  FeaturePayload p;
  // Zeroes the fields that are not set below. It also provides the name's terminator, since
  // strncpy stops one byte before the end of the field and writes none for a longer name.
  std::memset(&p, 0, sizeof p);
  p.mgrKind = mgrKind;
  p.kind = mgrKind;
  p.code = code;
  std::strncpy(p.name, item, sizeof p.name - 1);
  p.x = x;
  p.y = y;
  Event* e = new Event(name, T_None, nullptr, nullptr);
  e->takeCopyOf(&p, EVT_DATA_SIZE);
  s->dispatchEvent(e, TK_Scenario);
  e->release();
}

TEST_F(RuntimeScenarioTest, TheRunningScenarioCarriesItsFeaturesThroughTheGuiCommandsAndTheRun) {
  startRun();
  FixtureScenario* s = scen();
  ASSERT_NE(s->features.db, nullptr);
  EXPECT_EQ(s->features.db, s->db->features) << "attached to the design scenario's features";
  ASSERT_NE(s->features.manager(FT_LocPoint), nullptr) << "its managers made at the build";

  // No feature is called P1 yet: a change command for an unknown name creates the feature at the
  // given place.
  featureCommand(s, "_UpdateFea", FT_LocPoint, "P1", FU_Change, 5, 6);
  auto* p = static_cast<LocPoint*>(s->findFeature("P1"));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->v.pos.x, 5.0);
  EXPECT_EQ(s->findFeature("Nobody"), nullptr);
  EXPECT_EQ(s->find(TT_FeatureItem, "P1"), p) << "found by type code as well";
  featureCommand(s, "_SelectFea", FT_LocPoint, "P1", 0);
  EXPECT_EQ(s->features.current, p);
  featureCommand(s, "_DeleteFea", FT_LocPoint, "P1", FU_Delete);
  EXPECT_EQ(s->findFeature("P1"), nullptr);
  // Deleting the selected feature must clear the selection too, or current would point to an
  // object that is gone.
  EXPECT_EQ(s->features.current, nullptr);

  // A kind without manager: the message goes to the GUI as the controller's.
  EvtRecord e;
  // Drops earlier messages of the controller, so that the next one found belongs to the command
  // below.
  while (popSim("RTC", &e)) {
  }
  featureCommand(s, "_UpdateFea", FT_AreaGate, "Z", FU_Change);
  ASSERT_TRUE(popSim("RTC", &e));
  EXPECT_STREQ(e.name2, "Feature Error");
  EXPECT_EQ(std::strncmp(reinterpret_cast<const char*>(e.evt_dt.raw), "Feature Manager Unknown.", 24), 0);

  // A feature made during the run goes with the run; the entity commands still work.
  featureCommand(s, "_UpdateFea", FT_LocPoint, "P2", FU_Change, 1, 2);
  ASSERT_NE(s->findFeature("P2"), nullptr);
  command(s, "_FreezeEnt", {"entity=Alpha"});
  EXPECT_EQ(named("Alpha")->exportRec->is_frozen, 1);
  stopRun();
  // The scenario object can still be asked after the stop; its manager simply no longer holds the
  // feature.
  EXPECT_EQ(s->findFeature("P2"), nullptr);
}

}  // namespace
