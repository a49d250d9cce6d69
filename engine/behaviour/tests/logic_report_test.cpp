// A logic's reports to the GUI (update records, user data from the GUI), its status dump, and
// its snapshot, restore and rebuild, including snapshots that must be refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "behaviour/attachment.h"
#include "core/log_file.h"
#include "core/type_codes.h"
#include "engine/models/behavior.h"
#include "engine/kernel/engine_clock.h"
#include "engine/behaviour/logic.h"
#include "engine/behaviour/logic_flow.h"
#include "engine/kernel/snapshot_stream.h"
#include "link/link_attach.h"
#include "link/link_state.h"
#include "engine/tests/support/logic_fixture.h"
#include "engine/tests/support/motion_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// Returns everything written to the stream so far. The flush and rewind must come before the
// reads, since the stream was last written to and stands at its end. A line longer than 511
// characters arrives in several pieces, which the appending joins again. The caller still has to
// close the file.
std::string textOf(FILE* f) {
  std::fflush(f);
  std::rewind(f);
  std::string s;
  char buf[512];
  while (std::fgets(buf, sizeof buf, f)) s += buf;
  return s;
}

// Turns the logic's status into one string, so a test can compare the state at two moments with a
// plain equality.
std::string dumpOf(Cv_Logic* lg) {
  FILE* f = std::tmpfile();
  lg->dump(f);
  std::string s = textOf(f);
  std::fclose(f);
  return s;
}

// The engine and GUI ends of the link are both attached to one memory block inside the test
// process, so a test can play either side without a second program.
class LogicReport : public ::testing::Test {
 protected:
  void SetUp() override {
    installLogicRoutes();
    // The clock is shared by all tests, so it goes back to zero here and again in TearDown.
    setClock(0.0, 0);
    upd_.reset(new UpdSharedMem());
    simInterface.attach(upd_.get(), "sim", true);
    guiInterface.attach(upd_.get(), "gui", true);
  }
  // Both ends detach while the block still exists; upd_ frees it only later, when the fixture
  // itself is destroyed.
  void TearDown() override {
    simInterface.detach();
    guiInterface.detach();
    setClock(0.0, 0);
  }
  // The records queued for the GUI, as "code first|group|value".
  Lines sent() {
    Lines out;
    // Popping as the GUI takes out the records the engine side queued. The side is set back
    // afterwards so that later pushes and reads act as the engine again. The ring is drained, so a
    // second call returns only what was queued since the first.
    simInterface.setSide(LINK_GUI);
    while (const IfcMessage* m = simInterface.pop())
      out.push_back(std::to_string(m->code) + " " + m->value + "|" + m->extra + "|" + m->name);
    simInterface.setSide(LINK_ENGINE);
    return out;
  }
  // A logic with a state waiting on an event, a delay on a time and a task in the cycle list.
  std::unique_ptr<Cv_Logic> busyLogic() {
    // The two ways into T are kept apart: the link needs the event "go" while S runs, the delay
    // needs only time. A test that never sends "go" therefore knows that the delay led to T.
    StateRep* s = f.state("S");
    StateRep* t = f.state("T");
    PointRep* in = f.point(s, TT_EPoint);
    in->trigger.eventMode = 14;
    in->trigger.setKeywords("begin");
    LinkRep* l = f.link("go", s, t);
    l->trigger.eventMode = 14;
    l->trigger.setKeywords("go");
    DelayRep* d = f.delay("Wait");
    d->trigger.kind = 13;
    Trigger::setTimeText(d->trigger.time3, "00:00:30");
    d->trigger.timeReference = 0;
    d->arrows[0]->setTarget(t);
    f.point(d, TT_EPoint)->trigger.kind = 12;
    TaskRep* k = f.task("Work", 0, 1);
    f.point(k, TT_EPoint)->trigger.kind = 12;
    std::unique_ptr<Cv_Logic> lg(f.make());
    lg->activate(nullptr, nullptr);
    // This step starts the delay, which fixes its due time at 2 + 30 = 32 s. The event then enters
    // S, which leaves the link as the one entry waiting on an event.
    stepAt(lg.get(), 2.0);
    dispatchNamed(lg.get(), "begin");
    stepAt(lg.get(), 2.1);
    return lg;
  }

  LogicFixture f;
  LogCapture log_;
  std::unique_ptr<UpdSharedMem> upd_;
};

TEST_F(LogicReport, UpdateReportsCarryTheEntityTheAttachmentAndTheClass) {
  std::unique_ptr<Cv_Logic> lg(f.make());
  lg->update("early", "1");   // no report begun: nothing
  lg->startUpdate("Fix_Lgk");
  lg->update("speed", "12.5");
  lg->update("mode", "Fast");
  EXPECT_EQ(lg->updatePending, 1);
  lg->endUpdate();
  EXPECT_EQ(lg->updatePending, 0);
  lg->push(83, "nested");
  // The 69 record is sent even without an attachment, with an empty name. The pushed 83 follows
  // the closing 0 and so stands outside the report.
  EXPECT_EQ(sent(), (Lines{"14 ||", "69 ||", "82 ||Fix_Lgk", "84 speed||12.5", "84 mode||Fast",
                           "0 ||", "83 ||nested"}));

  BaseItem attachment(TT_Behavior, "Brain");
  lg->bhv = &attachment;
  const int before = simInterface.reports();
  // One call does the work of startUpdate, update and endUpdate. The counter rises by one for the
  // whole report, not by one for each of its five records.
  lg->updateOne("Fix_Lgk", "speed", "3");
  EXPECT_EQ(sent(), (Lines{"14 ||", "69 ||Brain", "82 ||Fix_Lgk", "84 speed||3", "0 ||"}));
  EXPECT_EQ(simInterface.reports(), before + 1);
  // The attachment is declared after the logic and so is destroyed first; clearing the pointer
  // keeps the logic from holding a dead address.
  lg->bhv = nullptr;
}

TEST_F(LogicReport, UserDataFromTheGuiReachesTheLogicsSetUserData) {
  std::unique_ptr<Cv_Logic> lg(f.make());
  f.calls.clear();
  guiInterface.push(82, "Fix", "", "");
  guiInterface.push(84, "4", "level", "Probe");
  guiInterface.push(0, "", "", "");
  // One read consumes the whole set up to its 0 record, which is why the next read finds nothing.
  EXPECT_EQ(lg->readInterface(), 1);
  EXPECT_EQ(f.calls, (std::vector<std::string>{"level 4"}));
  EXPECT_EQ(lg->readInterface(), 0) << "an empty ring: nothing";
}

// The GUI's set for a logic attachment, named in the record before it, reaches the logic
// through its entity, which then raises "_UsrUpdate"; an attachment name the entity does not
// carry reads nothing.
TEST_F(LogicReport, UserDataForALogicAttachmentReachesItsLogicThroughTheEntity) {
  MotionWorld world;
  MotionEntity e;
  std::unique_ptr<Cv_Logic> lg(f.make());
  LogkBhv attachment(nullptr);
  attachment.setName("Brain", 0);
  Cv_Behavior* b = new Cv_Behavior(TT_EntLogk, 7);
  // The instance ties the two together: its design carries the name the GUI sends, its target is
  // the logic that gets the data.
  b->db = &attachment;
  b->target = lg.get();
  e.behaviors.addElem(b);
  f.calls.clear();
  raisedEvents.clear();
  auto send = [](const char* attachmentName) {
    guiInterface.push(TT_EntLogk, attachmentName, "", "");
    guiInterface.push(82, "Fix", "", "");
    guiInterface.push(84, "4", "level", "Probe");
    guiInterface.push(0, "", "", "");
  };
  send("Brain");
  EXPECT_EQ(e.userUpdate(), 1);
  EXPECT_EQ(f.calls, (std::vector<std::string>{"level 4"}));
  EXPECT_EQ(raisedNames(), (std::vector<std::string>{"_UsrUpdate"}));
  f.calls.clear();
  // Only the naming record is queued this time, with no set behind it, so nothing is left in the
  // ring.
  guiInterface.push(TT_EntLogk, "Other", "", "");
  EXPECT_EQ(e.userUpdate(), 0);
  EXPECT_TRUE(f.calls.empty());
  // The list lets go of the instance without deleting it, so the delete below is the only one and
  // the entity never sees a freed pointer.
  e.behaviors.release(MKEEP);
  delete b;
}

TEST_F(LogicReport, TheStatusDumpListsEachWaitListOrSaysItIsEmpty) {
  LogicFixture empty;
  std::unique_ptr<Cv_Logic> lg(empty.make());
  lg->activate(nullptr, nullptr);
  lg->dump(nullptr);   // to the log file
  const std::string text = log_.text();
  // The six lines are searched as one block, so their order and indentation count as well as their
  // words.
  EXPECT_NE(text.find("    +++ Logic Fix is enabled\n       No Event List\n       No Fact List\n"
                      "       No Time List\n       No Condition List\n       No Cycle List\n"
                      "       No Immediate List\n"),
            std::string::npos)
      << text;

  auto busy = busyLogic();
  const std::string d = dumpOf(busy.get());
  EXPECT_NE(d.find("       Event Wait List (1)\n"), std::string::npos) << d;
  EXPECT_NE(d.find("       Time Wait List (1)\n"), std::string::npos) << d;
  EXPECT_NE(d.find("       Cycle Wait List (1)\n"), std::string::npos) << d;
}

TEST_F(LogicReport, SnapshotRestoreAndRebuildGiveTheSameStatusDump) {
  auto lg = busyLogic();
  const std::string before = dumpOf(lg.get());
  FILE* file = std::tmpfile();
  SnapshotStream out(file);
  ASSERT_EQ(lg->snapshot(&out), 1);

  // The logic moves on: the transition fires, the delay is due at 32 s.
  stepAt(lg.get(), 2.2);
  dispatchNamed(lg.get(), "go");
  for (double now = 2.3; now < 33.0; now += 0.5) stepAt(lg.get(), now);
  // Makes sure the state really changed; otherwise the comparison after the restore would pass
  // even if restore did nothing.
  ASSERT_NE(dumpOf(lg.get()), before);

  std::rewind(file);
  SnapshotStream in(file);
  ASSERT_EQ(lg->restore(&in), 1);
  // The dump is compared only after both steps, restore first and then rebuild.
  ASSERT_EQ(lg->rebuild(), 1);
  EXPECT_EQ(dumpOf(lg.get()), before);
  std::fclose(file);

  // And it runs on from there: the delay fires at 32 s into T.
  f.calls.clear();
  // The clock goes back from 32.8 s to 31 s. The steps at 31.0 and 31.5 come before the due time,
  // those at 32.0 and 32.5 reach it.
  for (double now = 31.0; now < 33.0; now += 0.5) stepAt(lg.get(), now);
  EXPECT_NE(std::find(f.calls.begin(), f.calls.end(), "do T"), f.calls.end());
}

TEST_F(LogicReport, AShortOrForeignSnapshotIsRefusedAndTheLogicKeepsItsState) {
  auto lg = busyLogic();
  FILE* file = std::tmpfile();
  SnapshotStream out(file);
  ASSERT_EQ(lg->snapshot(&out), 1);
  std::fflush(file);
  // The snapshot was written from the start of the file, so the position after it is its length in
  // bytes.
  const long full = std::ftell(file);
  stepAt(lg.get(), 2.2);
  dispatchNamed(lg.get(), "go");   // moves on, then refused snapshots must keep this
  const std::string now = dumpOf(lg.get());

  struct Case {
    const char* what;
    long keep;          // bytes of the good snapshot kept
    int32_t firstWord;  // written over the kind word (0: untouched)
  };
  const Case cases[] = {{"cut after the header", 8, 0},
                        {"cut in the middle", full / 2, 0},
                        {"cut before the last word", full - 2, 0},
                        {"of another kind", full, TT_Knowledge}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case damages a fresh copy, so the file keeps the good snapshot for the later cases and
    // for the other logic below.
    std::vector<unsigned char> bytes(static_cast<size_t>(full));
    std::rewind(file);
    ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), file), bytes.size());
    if (c.firstWord) std::memcpy(bytes.data(), &c.firstWord, 4);
    FILE* cut = std::tmpfile();
    std::fwrite(bytes.data(), 1, static_cast<size_t>(c.keep), cut);
    std::rewind(cut);
    SnapshotStream in(cut);
    EXPECT_EQ(lg->restore(&in), 0);
    // Rebuilding after a refusal must also leave the logic as it was, so it runs before the dump
    // is compared.
    lg->rebuild();
    EXPECT_EQ(dumpOf(lg.get()), now);
    std::fclose(cut);
  }
  // The log is searched after the loop: the changed kind word gives the first message, the
  // shortened copies the second.
  EXPECT_NE(log_.text().find("Logic <Fix>: snapshot refused (not a logic)"), std::string::npos);
  EXPECT_NE(log_.text().find("Logic <Fix>: snapshot refused (cut short or damaged)"),
            std::string::npos);

  // The snapshot of another logic (another id) is refused too.
  LogicFixture g;
  g.state("Other");
  std::unique_ptr<Cv_Logic> other(g.make(78));
  std::rewind(file);
  SnapshotStream in(file);
  // Here the snapshot is whole and of the right kind, so only the id can cause the refusal.
  EXPECT_EQ(other->restore(&in), 0);
  EXPECT_NE(log_.text().find("snapshot refused (another logic)"), std::string::npos);
  std::fclose(file);
}

}  // namespace
