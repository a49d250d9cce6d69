// Components, data models and runtime models in process: the member life cycle, the model's
// cycle pass and event passing, the members' values in snapshots, attachment instances, user data from the GUI and the update
// reports on the interface rings (bound to a private update block).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "behaviour/attachment.h"
#include "core/type_codes.h"
#include "dbobj/interface_set.h"
#include "dbobj/interface_variable.h"
#include "models/component.h"
#include "engine/models/behavior.h"
#include "engine/models/dyn_export.h"
#include "engine/kernel/engine_clock.h"
#include "engine/models/model_runtime.h"
#include "engine/kernel/snapshot_stream.h"
#include "link/link_attach.h"
#include "link/link_blocks.h"
#include "engine/tests/support/fixture_world.h"

namespace {

// One list is shared by every test member, so the order between components and data models shows
// up in a single comparison. Entries read "b:INIT" or "a:react Alarm". SetUp empties it, and a
// test clears it again before each step whose calls it wants to see alone.
std::vector<std::string> trail;   // what the test members received, in order

std::string phaseName(int phase) {
  switch (phase) {
    case INIT: return "INIT";
    case CLEAN: return "CLEAN";
    case RESET: return "RESET";
    case DISABLE: return "DISABLE";
    case START: return "START";
    case STOP: return "STOP";
    case PAUSE: return "PAUSE";
    case UPDATE: return "UPDATE";
    case 112: return "112";
    default: return std::to_string(phase);
  }
}

class TestComponent : public Cv_Component {
 public:
  explicit TestComponent(int id) : Cv_Component(id) {}
  int init(int phase, MData*) override {
    trail.push_back(name + ":" + phaseName(phase));
    return 0;
  }
  // Counts the call before answering, so a tick is seen even when the answer takes the member out
  // of the cycle list. A test picks the answer and thereby what the cycle pass does next.
  int tic() override {
    ticks++;
    return answer;
  }
  void setUserCode() override {}
  // The data is cast to Event only for EVENT; a call with another type leaves no entry. The return
  // value is what decides whether the model lists the component for events.
  int react(int type, MData* data) override {
    if (type == EVENT) trail.push_back(name + ":react " + std::string(static_cast<Event*>(data)->name));
    return reacts;
  }
  // A missing "Probe" interface, a missing value and an empty text all leave level as it was.
  // Tests rely on this: an unchanged level means that the value never arrived.
  void setUserData(UsrInterface* u) override {
    CInterface* c = u ? u->get("Probe") : nullptr;
    if (!c) return;
    const char* v = c->getValue("level");
    if (v && *v) level = std::atoi(v);
  }
  std::string name = "c";
  int ticks = 0, answer = AGAIN, reacts = 1, level = 0;
};

class TestData : public Cv_DataModel {
 public:
  int init(int phase, MData*) override {
    trail.push_back("d:" + phaseName(phase));
    return 0;
  }
  void setUserCode() override {}
  int react(int type, MData* data) override {
    if (type == EVENT) trail.push_back(std::string("d:react ") + static_cast<Event*>(data)->name);
    return 1;
  }
};

// "First" stands twice, with ids 5 and 7, to show which row a lookup by name takes. The tables are
// handed over as bare pointers, so the closing row of zeros marks their end.
const ModelTableRow componentRows[] = {{1, 5, "First"}, {1, 6, "Second"}, {1, 7, "First"}, {0, 0, ""}};
const ModelTableRow dataRows[] = {{1, 9, "Data"}, {0, 0, ""}};

class TestModel : public Cv_Model {
 public:
  TestModel() : Cv_Model(1) {}
  const ModelTableRow* getComponentTbl() override { return componentRows; }
  const ModelTableRow* getDataModelTbl() override { return dataRows; }
  // The name and the reacts flag are set before the component is returned, because the model asks
  // it for a reaction while creating the member. Id 6 becomes "b" and declines events; other ids
  // become "a" and accept them.
  Cv_Component* createComponent(int id) override {
    made.push_back(id);
    auto* c = new TestComponent(id);
    c->name = id == 6 ? "b" : "a";
    c->reacts = id == 6 ? 0 : 1;
    return c;
  }
  Cv_DataModel* createDataModel(int) override { return new TestData; }
  std::vector<int> made;
};

class ModelRuntimeTest : public ::testing::Test {
 protected:
  // The clock and the two interfaces are globals, so each test starts from time 0 and cycle 0 with
  // a new update block. Both interfaces attach to that same block: what one side pushes, the other
  // can pop.
  void SetUp() override {
    trail.clear();
    engineClock.currentTime = 0;
    engineClock.cycle = 0;
    upd.reset(new UpdSharedMem());
    simInterface.attach(upd.get(), "sim", true);
    guiInterface.attach(upd.get(), "gui", true);
  }
  // Both sides let go of the block here, while it still exists; the fixture frees it only later,
  // when its own members are destroyed.
  void TearDown() override {
    simInterface.detach();
    guiInterface.detach();
  }
  // The interface records queued for the GUI, as "code first|group|value".
  std::vector<std::string> sent() {
    std::vector<std::string> out;
    // Popping has to happen from the GUI's side to get at the records the engine queued. The side
    // is set back afterwards, or the engine's later traffic would use the wrong ring. Popping
    // empties the ring, so a second call returns only newer records.
    simInterface.setSide(LINK_GUI);
    while (const IfcMessage* m = simInterface.pop())
      out.push_back(std::to_string(m->code) + " " + m->value + "|" + m->extra + "|" + m->name);
    simInterface.setSide(LINK_ENGINE);
    return out;
  }
  // The arguments follow the order in which sent() prints a record, while push wants the value
  // first. gui(84, "level", "Probe", "7") therefore queues the value 7 for level in the group
  // Probe.
  void gui(int code, const char* first, const char* group, const char* value) {
    guiInterface.push(code, value, first, group);
  }
  std::unique_ptr<UpdSharedMem> upd;
};

TEST_F(ModelRuntimeTest, ComponentLifeCycleFollowsItsPhases) {
  TestModel m;
  TestComponent* c = static_cast<TestComponent*>(m.createMember("Second", TT_Component));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->hold, -1) << "never activated: not ticked";
  c->activate(nullptr, nullptr);
  // The second activation skips INIT, since nothing has cleaned the component in between, and
  // repeats only RESET. It is already in the cycle list and is not added again.
  c->activate(nullptr, nullptr);
  EXPECT_EQ(trail, (std::vector<std::string>{"b:INIT", "b:RESET", "b:RESET"})) << "INIT once, RESET each time";
  EXPECT_EQ(c->hold, 0);
  EXPECT_EQ(m.cycleWait.nbElem(), 1) << "waits once";

  trail.clear();
  // Deactivating sends CLEAN and then DISABLE. The next activation finds the component cleaned and
  // runs INIT again, but stops before RESET because it is still disabled.
  c->deactivate(QUIT);
  c->activate(nullptr, nullptr);
  EXPECT_EQ(trail, (std::vector<std::string>{"b:CLEAN", "b:DISABLE", "b:INIT"})) << "disabled: nothing more";

  trail.clear();
  // CLEAN is sent a second time only because the INIT just before made the component count as
  // initialised again. start() then lifts the disabling and goes through INIT, RESET and START.
  c->deactivate(DONE);
  c->start();
  EXPECT_EQ(trail, (std::vector<std::string>{"b:CLEAN", "b:DISABLE", "b:INIT", "b:RESET", "b:START"}))
      << "INIT cleared the cleaned mark";
  EXPECT_EQ(c->disabled, 0);

  trail.clear();
  // The first stop disables the component, so the second finds nothing to do. It also removes the
  // "start" entry from the component's chrono.
  c->stop();
  c->stop();
  EXPECT_EQ(trail, (std::vector<std::string>{"b:STOP"})) << "a disabled component gets no STOP";
  EXPECT_EQ(c->chrono.find("start"), nullptr);
}

TEST_F(ModelRuntimeTest, CyclePassTicksAtRatesHoldsAndEndsMembers) {
  TestModel m;
  auto* a = static_cast<TestComponent*>(m.createMember("First", TT_Component));
  auto* b = static_cast<TestComponent*>(m.createMember("Second", TT_Component));
  ASSERT_EQ(m.made, (std::vector<int>{5, 6})) << "the first row of a name is used";
  ASSERT_EQ(m.createMember("Third", TT_Component), nullptr);
  m.activate(nullptr, nullptr);
  // With rate 3 the next due cycle is the last one plus 3: 1, 4, 7, so three ticks in seven
  // cycles. With rate 1 each cycle is due.
  a->Cv_CycleRate::reset(3, 0, 1);
  b->Cv_CycleRate::reset(1, 0, 1);
  for (int cycle = 1; cycle <= 7; cycle++) m.cycle(cycle);
  EXPECT_EQ(a->ticks, 3) << "rate 3: cycles 1, 4 and 7";
  EXPECT_EQ(b->ticks, 7);

  struct Case {
    const char* what;
    int hold, disabled, answer;
    int ticked, inList, endFlag;
  } cases[] = {
      {"held: reported 7, not ticked", 1, 0, AGAIN, 0, 1, 0},
      {"hold -1 (never held): ticked", -1, 0, AGAIN, 1, 1, 0},
      {"disabled: reported 1, stays", 0, 1, AGAIN, 0, 1, 0},
      {"answers 7: stays", 0, 0, 7, 1, 1, 0},
      {"answers DONE: leaves", 0, 0, DONE, 1, 0, 0},
      {"answers QUIT: model ends", 0, 0, QUIT, 1, 0, 1},
  };
  // The numbers go on from 100, above those already used, and rise with each case, so a member at
  // rate 1 is due in every pass.
  int cycle = 100;
  for (const Case& k : cases) {
    // The case before may have left b disabled or out of the cycle list. Activating the model,
    // clearing b's marks and activating b bring it back to the same starting state.
    m.activate(nullptr, nullptr);
    b->disabled = 0;
    b->first = 0;
    b->activate(nullptr, nullptr);
    // These are set after the activation, which itself sets hold to 0 and would undo the case's
    // value.
    b->hold = k.hold;
    b->disabled = k.disabled;
    b->answer = k.answer;
    const int before = b->ticks;
    const int aBefore = a->ticks;
    a->Cv_CycleRate::reset(1, 0, 1);
    const int r = m.cycle(++cycle);
    EXPECT_EQ(b->ticks - before, k.ticked) << k.what;
    EXPECT_EQ(m.cycleWait.hasElem(b) ? 1 : 0, k.inList) << k.what;
    // The case that ends the model is the last in the table, so no later case depends on endFlag
    // being cleared again.
    EXPECT_EQ(m.endFlag, k.endFlag) << k.what;
    EXPECT_EQ(r == QUIT, k.endFlag == 1) << k.what;
    EXPECT_EQ(a->ticks - aBefore, 1) << k.what << ": the member after it still runs";
  }
}

TEST_F(ModelRuntimeTest, EventsReachReactingMembersAndDataModelsRestartTwice) {
  TestModel m;
  auto* a = static_cast<TestComponent*>(m.createMember("First", TT_Component));
  auto* b = static_cast<TestComponent*>(m.createMember("Second", TT_Component));
  (void)a;
  (void)b;
  ASSERT_NE(m.createDataModelNamed("Data"), nullptr);
  // createDataModel ignores its argument and TestData sets no id, so the 9 comes from the table
  // row and is put in by the model.
  EXPECT_EQ(m.dataModels.get(0)->id, 9);
  EXPECT_EQ(m.componentReact.nbElem(), 1) << "the react probe chose the members";
  m.activate(nullptr, nullptr);
  // The data model fills the first three entries: it is brought up before the components, which
  // can then count on it during their own INIT.
  EXPECT_EQ(trail[0], "d:INIT");
  EXPECT_EQ(trail[1], "d:RESET");
  EXPECT_EQ(trail[2], "d:RESET") << "before and after its user data";

  trail.clear();
  Event* e = new Event("Alarm", T_None, nullptr, nullptr);
  m.dispatchEvent(e);
  // The test keeps its own reference during the dispatch and gives it up afterwards. The second
  // event has no name and reaches no member, which is why the trail holds only the two Alarm
  // entries.
  e->release();
  Event* empty = new Event();
  m.dispatchEvent(empty);
  empty->release();
  EXPECT_EQ(trail, (std::vector<std::string>{"a:react Alarm", "d:react Alarm"}));

  trail.clear();
  // Stopping disables a and b, so the following start passes them by and only the data model gets
  // START.
  m.stop();
  m.start();
  EXPECT_EQ(trail, (std::vector<std::string>{"a:STOP", "b:STOP", "d:STOP", "d:START"}))
      << "stopped components are disabled; the data model stays enabled";
}

TEST_F(ModelRuntimeTest, ManagerBuildsOneModelPerMemberAndFindsThem) {
  static const ModelTableRow models[] = {{1, 1, "M"}, {1, 2, "M"}, {0, 0, ""}};
  // The factory is a lambda without captures, passed as a plain function; it can reach this list
  // only because the list is static. Being static it also outlives the test, hence the clear.
  static std::vector<int> ids;
  ids.clear();
  setModelFactory(models, [](int id) -> Cv_Model* {
    ids.push_back(id);
    return id > 0 ? new TestModel : nullptr;
  });
  Array<Cv_Base> list;
  list.mode = MDELETE;
  Cv_ModelMgr mgr(list);
  // Both calls name the same model and member, yet each builds a model of its own: the factory is
  // asked twice for id 2, and count() is 2.
  Cv_Base* first = mgr.addMember("M", "First", TT_Component, nullptr, nullptr, nullptr);
  Cv_Base* second = mgr.addMember("M", "First", TT_Component, nullptr, nullptr, nullptr);
  EXPECT_EQ(ids, (std::vector<int>{2, 2})) << "the last row of a model name";
  EXPECT_EQ(mgr.count(), 2);
  EXPECT_NE(first, second);
  EXPECT_EQ(mgr.addMember("Other", "First", TT_Component, nullptr, nullptr, nullptr), nullptr);
  // Both members carry id 5 from the component table; the search returns the one added first. The
  // search by name also compares the kind, so "First" is not found as TT_Logic.
  EXPECT_EQ(mgr.findById(5), first);
  EXPECT_EQ(mgr.findMember(TT_Logic, "First"), nullptr);
  EXPECT_TRUE(mgr.model(0)->holdMember(TT_Component, "First") == 0) << "members without design names";
  mgr.activateAll(nullptr, nullptr);
  mgr.run(1);
  mgr.run(2);
  // Repeating cycle 2 still ticks the member: with rate 0 the cycle number plays no part, so three
  // passes give three ticks.
  mgr.run(2);
  EXPECT_EQ(static_cast<TestComponent*>(first)->ticks, 3) << "rate 0 (no design record): every pass";
  // The factory is global; it is taken back so that no later test builds models through this one's
  // lambda.
  setModelFactory(nullptr, nullptr);
  list.clean();
}

TEST_F(ModelRuntimeTest, AttachmentInstancesActivateAndEndAsConfigured) {
  TestModel m;
  auto* c = static_cast<TestComponent*>(m.createMember("First", TT_Component));
  Cv_Behavior b(TT_EntModl, 3);
  // The link is needed in both directions: the attachment activates its target, and the component
  // knows which attachment it runs for.
  b.target = c;
  c->link = &b;
  TestComponent entry(50);
  entry.name = "entry";
  entry.first = 0;
  EventDefinition onExit;
  onExit.kind = DEF_EVENT;
  onExit.text = "Finished";
  onExit.target.kind = TK_Entity;
  FixtureEntity owner(TT_Entity, 7);
  b.entity = &owner;
  b.entryLink = &entry;
  b.onExit = &onExit;
  b.hasExit = 1;

  static int raised = 0;
  raised = 0;
  // The routes are global. Only EXPECT checks follow, which do not leave the test, so the restore
  // on the last line is reached even after a failure.
  RuntimeRoutes saved = runtimeRoutes;
  runtimeRoutes.deliverEvent = [](Cv_Base*, int, Event*, int, Cv_Base*, const char*) {
    raised++;
    return 1;
  };

  // A switched-off attachment cannot be activated; its target stays inactive.
  ModlBhv switchedOff(nullptr);
  switchedOff.off = 1;
  auto* other = static_cast<TestComponent*>(m.createMember("Second", TT_Component));
  Cv_Behavior off(TT_EntModl, 4);
  off.db = &switchedOff;
  off.target = other;
  off.activate(nullptr, nullptr);
  EXPECT_EQ(off.running, 0);
  EXPECT_FALSE(m.cycleWait.hasElem(other));
  off.db = nullptr;

  b.activate(nullptr, nullptr);
  EXPECT_EQ(b.running, 1);
  EXPECT_EQ(c->disabled, 0);
  EXPECT_TRUE(m.cycleWait.hasElem(c)) << "the model member was activated";

  struct Case {
    const char* what;
    int reason;
    int events, rearmed, result;
  } cases[] = {{"DONE raises the exit and re-arms", DONE, 1, 1, DONE},
               {"ABORT raises nothing", ABORT, 0, 1, ABORT},
               {"QUIT leaves the entry point alone", QUIT, 1, 0, QUIT}};
  for (const Case& k : cases) {
    // Each case activates again because deactivating ended the run. The counter and the trail are
    // cleared after that, so only what deactivate() itself causes is counted, and an "entry:RESET"
    // can only be the re-arming.
    b.activate(nullptr, nullptr);
    raised = 0;
    trail.clear();
    EXPECT_EQ(b.deactivate(k.reason), k.result) << k.what;
    EXPECT_EQ(raised, k.events) << k.what;
    bool rearmed = false;
    for (const auto& t : trail) rearmed = rearmed || t == "entry:RESET";
    EXPECT_EQ(rearmed ? 1 : 0, k.rearmed) << k.what;
    EXPECT_EQ(b.running, 0);
  }
  // The same DONE returned DONE in the first case above; end mode 2 turns it into QUIT when the
  // exit event has no place to lead to.
  b.exitEndMode = 2;
  b.activate(nullptr, nullptr);
  EXPECT_EQ(b.deactivate(DONE), QUIT) << "an exit leading nowhere with end mode 2 ends the flow";
  runtimeRoutes = saved;
}

TEST_F(ModelRuntimeTest, UserDataFromTheGuiIsReadUntilItsEnd) {
  TestModel m;
  auto* c = static_cast<TestComponent*>(m.createMember("First", TT_Component));
  gui(84, "level", "Probe", "1");    // before any 82: skipped
  // A message is an 82 record, then one 84 record per value, then a 0 record. The interface is
  // found by the group of the 84 records, here Probe, and not by the text of the 82 record.
  gui(82, "", "", "msg");
  gui(84, "level", "Probe", "7");
  gui(84, "level", "Probe", "9");    // the first record of a name wins
  gui(0, "", "", "");
  trail.clear();
  // The values are collected first and handed to setUserData together; the component is told once,
  // with a single UPDATE, however many records came.
  c->readUserData();
  EXPECT_EQ(c->level, 7);
  EXPECT_EQ(trail, (std::vector<std::string>{"a:UPDATE"}));

  gui(82, "", "", "msg");
  gui(84, "level", "Probe", "3");   // cut short: no end record
  c->readUserData();
  EXPECT_EQ(c->level, 3) << "what was read is applied";
  c->readUserData();
  EXPECT_EQ(c->level, 3) << "an empty ring changes nothing";
}

TEST_F(ModelRuntimeTest, UserDataOutsideTheDeclaredRangeIsRefused) {
  TestModel m;
  auto* c = static_cast<TestComponent*>(m.createMember("First", TT_Component));
  CompRep design(0, 0, "First");
  UsrInterface* declared = new UsrInterface(&design, "First");
  CInterface* cls = new CInterface("Probe");
  Variable* level = cls->addVariable("level", "1");
  ASSERT_NE(level, nullptr);
  std::snprintf(level->cType, sizeof level->cType, "int");
  // The declared type and range are what readUserData checks a value against; without a design
  // record, as in the test before, there is nothing to refuse it.
  std::snprintf(level->range, sizeof level->range, "0,10");
  declared->add(cls);
  // The record's own set is freed before the pointer is replaced. From here on the record holds
  // the declared set, and the test does not delete it.
  delete design.interfaces;
  design.interfaces = declared;
  c->db = &design;
  c->level = 4;
  struct Case {
    const char* value;
    // The cases run in order on one component, so a refused value shows the previous level: 50
    // keeps the 4, 8 is taken, -1 and the empty text keep the 8.
    int want;
  } cases[] = {{"50", 4}, {"8", 8}, {"-1", 8}, {"", 8}};
  for (const Case& k : cases) {
    gui(82, "", "", "msg");
    gui(84, "level", "Probe", k.value);
    gui(0, "", "", "");
    c->readUserData();
    EXPECT_EQ(c->level, k.want) << "value <" << k.value << ">";
  }
  // The design record is declared after the model and destroyed before it, so the component must
  // not keep pointing at it.
  c->db = nullptr;
}

TEST_F(ModelRuntimeTest, ReportsGoOutAsRecordSequences) {
  TestModel m;
  auto* c = static_cast<TestComponent*>(m.createMember("First", TT_Component));
  c->update("early", "1");
  EXPECT_TRUE(sent().empty()) << "no report begun";
  c->startUpdate("Probe");
  c->update("level", "4");
  c->endUpdate();
  // startUpdate() sends the first three records, update() one 84 record, endUpdate() the closing
  // 0. The update made before startUpdate() left nothing behind.
  EXPECT_EQ(sent(), (std::vector<std::string>{"14 ||", "69 ||", "82 ||Probe", "84 level||4", "0 ||"}));

  WCoord w(1.5, -2, 30, WC_LLA);
  // A coordinate goes out as an 83 record with its name, followed by a complete report of its own.
  // The call without a name sends nothing, so the next record is the 83 for "flat".
  c->updateCoord("where", w);
  c->updateCoord(nullptr, w);
  Coord2D flat{3, 4};
  c->updateCoord("flat", flat);
  EXPECT_EQ(sent(), (std::vector<std::string>{"83 ||where", "14 ||", "69 ||", "82 ||WCoord", "84 x||1.5",
                                             "84 y||-2", "84 z||30", "84 ctype||2", "0 ||", "83 ||flat",
                                             "14 ||", "69 ||", "82 ||Coord2D", "84 x||3", "84 y||4", "0 ||"}));
  const int before = simInterface.reports();
  c->updateOne("Probe", "level", "5");
  EXPECT_EQ(simInterface.reports(), before + 1);
}

TEST_F(ModelRuntimeTest, ExportWritesTheRecordAndDeletesAfterItsDelay) {
  EntityExport record{};
  record.in_use = 1;
  struct Case {
    int delAfter;
    int removedAtAge;   // 0: never
  } cases[] = {{10, 331}, {-1, 0}};
  // The limit of 400 tics lies above the expected 331 and also ends the case with delay -1, where
  // removedAt stays 0.
  for (const Case& k : cases) {
    Export x(48);
    x.init(INIT, nullptr);
    x.record = &record;
    record.age = 0;
    x.del_after = k.delAfter;
    int removedAt = 0;
    for (int tic = 1; tic <= 400 && !removedAt; tic++) {
      // The time base stays one step behind the clock, so each tic sees 1/30 s go by. Summing 1/30
      // rounds, which is why the result may differ by one tic.
      x.timeBase = engineClock.currentTime;
      engineClock.currentTime += 1.0 / 30;
      x.tic();
      // Without an entity nothing is removed; the age at which the delay is passed is seen.
      if (x.del_after >= 0 && x.getUpdateAge() > x.del_after) removedAt = record.age;
    }
    EXPECT_NEAR(removedAt, k.removedAtAge, 1) << "delay " << k.delAfter;
  }
}

}  // namespace

namespace {

// A member whose value is its recorded state (an int32 per RECORD).
class StateComponent : public TestComponent {
 public:
  explicit StateComponent(int id) : TestComponent(id) {}
  // The file comes in data tagged T_File. Ordinary phases pass no data and touch no file. A short
  // read sets level to -1 instead of leaving a half-read number.
  int init(int phase, MData* data) override {
    FILE* f = data && data->tag == T_File ? static_cast<FILE*>(data->data) : nullptr;
    if (f && phase == RECORD) std::fwrite(&level, sizeof level, 1, f);
    if (f && phase == REPLAY && std::fread(&level, sizeof level, 1, f) != 1) level = -1;
    return TestComponent::init(phase, data);
  }
};

class StateModel : public TestModel {
 public:
  Cv_Component* createComponent(int id) override { return new StateComponent(id); }
};

// The size is the current write position, so this has to be called straight after writing. A short
// read gives an empty string, which fails the caller's size check.
std::string streamBytes(FILE* f) {
  std::string bytes(static_cast<size_t>(std::ftell(f)), '\0');
  std::rewind(f);
  if (!bytes.empty() && std::fread(&bytes[0], 1, bytes.size(), f) != bytes.size()) bytes.clear();
  return bytes;
}

}  // namespace

// The members' values go through the model's snapshot as they record them (an enabled
// member twice: once for itself, once through the model); a state block that does not fit
// the members (cut short, or with bytes left over) refuses the model's restore.
TEST_F(ModelRuntimeTest, SnapshotsCarryTheMembersRecordedValues) {
  StateModel m;
  auto* c = static_cast<StateComponent*>(m.createMember("First", TT_Component));
  ASSERT_NE(c, nullptr);
  m.activate(nullptr, nullptr);
  c->level = 7;
  FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  SnapshotStream w(out);
  ASSERT_EQ(m.snapshot(&w), 1);
  const std::string taken = streamBytes(out);
  std::fclose(out);
  // The block is last: its count (two int32 of the member), then the bytes.
  ASSERT_GE(taken.size(), 12u);
  int32_t count = 0;
  // The last 12 bytes are the 4-byte count and the 8 bytes it announces: level written twice, 4
  // bytes each time. memcpy is used because a position inside a string need not be aligned for an
  // int32.
  std::memcpy(&count, taken.data() + taken.size() - 12, 4);
  ASSERT_EQ(count, 8);

  struct Case {
    const char* what;
    int32_t newCount;
    int bytesKept;   // of the block's 8
    int restored;
  };
  const Case cases[] = {
      {"the block as taken", 8, 8, 1},
      {"one byte short", 7, 7, 0},
      {"one byte left over", 9, 9, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    c->level = 9;
    // Everything before the count is kept as taken. The new count always equals the bytes that
    // follow it, so the stream agrees with itself; what does not fit is 7 or 9 bytes for a member
    // that reads 4 twice.
    std::string bytes = taken.substr(0, taken.size() - 12);
    bytes.append(reinterpret_cast<const char*>(&k.newCount), 4);
    std::string block = taken.substr(taken.size() - 8);
    block.resize(static_cast<size_t>(k.bytesKept), '\0');
    bytes += block;
    FILE* in = std::tmpfile();
    ASSERT_NE(in, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), in);
    std::rewind(in);
    SnapshotStream r(in);
    EXPECT_EQ(m.restore(&r), k.restored);
    if (k.restored) {
      EXPECT_EQ(c->level, 7);
    }
    std::fclose(in);
  }
}

// The cycle list takes a member once and gives it back; a member is activated through its
// design member's id only while the model is enabled.
TEST_F(ModelRuntimeTest, CycleListAndMemberActivationByDesignId) {
  TestModel m;
  auto* a = static_cast<TestComponent*>(m.createMember("First", TT_Component));
  ASSERT_NE(a, nullptr);
  m.addToCycle(a);
  m.addToCycle(a);
  EXPECT_EQ(m.cycleWait.nbElem(), 1);
  m.removeFromCycle(a);
  EXPECT_EQ(m.cycleWait.nbElem(), 0);

  BaseItem design;
  // A design member is matched by kind and id. The second item has the same id but the kind of a
  // data model, so a refusal can only come from the kind.
  design.type = TT_Component;
  design.id = a->id;
  BaseItem other;
  other.type = TT_DataModel;
  other.id = a->id;
  m.disabled = 1;
  EXPECT_EQ(m.activateMember(&design, nullptr, nullptr), 0) << "a disabled model";
  EXPECT_FALSE(m.cycleWait.hasElem(a));
  m.disabled = 0;
  EXPECT_EQ(m.activateMember(&other, nullptr, nullptr), 0) << "not a component kind";
  EXPECT_EQ(m.activateMember(&design, nullptr, nullptr), 1);
  EXPECT_TRUE(m.cycleWait.hasElem(a)) << "the activated member waits for its cycle";
}
