// The flow elements: geometry of each kind, an action's own delay, synchro inputs, the checks,
// and the selection rules.
#include <gtest/gtest.h>

#include "database/database.h"

#include <cstring>
#include <sstream>
#include <string>

#include "behaviour/action.h"
#include "behaviour/behaviour_services.h"
#include "behaviour/choice.h"
#include "behaviour/delay.h"
#include "behaviour/group.h"
#include "behaviour/logic.h"
#include "behaviour/routine.h"
#include "behaviour/splitter.h"
#include "behaviour/state.h"
#include "behaviour/synchro.h"
#include "behaviour/task.h"
#include "behaviour/transition.h"
#include "behaviour/tests/support/behaviour_env.h"
#include "behaviour/watcher.h"
#include "dbobj/point_rep.h"
#include "dbobj/services.h"
#include "link/ring_records.h"

namespace {

struct XY {
  int x, y;
};

// p starts at -999, a value far from the expected coordinates, so a port for which getPos writes
// nothing shows up in the failure text instead of passing for a real position.
XY posOf(BaseObj* e, int port) {
  int p[2] = {-999, -999};
  e->getPos(port, p);
  return {p[0], p[1]};
}

// Reads the arrow's end from its link rather than from a target element, so it also works for
// arrows that point at nothing yet, which is how freshly created elements have them.
XY looseEnd(ArrowRep* a) {
  int x = 0, y = 0;
  a->link.getToPoint(&x, &y);
  return {x, y};
}

// The code generator's part, recorded: who was described and who generated which section.
class GeneratorLog : public CodeGenServices {
 public:
  // Construction installs the recorder for the whole process and destruction sets the services to
  // null, not back to an earlier one. Two recorders therefore must not overlap: the inner one's
  // end would leave the outer one uninstalled.
  GeneratorLog() { setCodeGenServices(this); }
  ~GeneratorLog() override { setCodeGenServices(nullptr); }
  // Writes to log and leaves report untouched, so a test has to read log to learn that the call
  // arrived.
  void describe(Base* object, std::ostream& report) override {
    (void)report;
    log << "describe " << object->name << ";";
  }
  // The section number goes into the log so that a test can see it was passed on unchanged; the
  // file is ignored, so callers may pass an open stream without getting output in it.
  void generate(Base* object, FILE* f, int section) override {
    (void)f;
    log << "generate " << object->name << " " << section << ";";
  }
  // Text accumulates over calls; a test that checks two calls separately has to empty it in
  // between.
  std::ostringstream log;
};

}  // namespace

// Everything is created at (100, 100), so the wanted values read as offsets from that point. The
// point is the middle of a choice, splitter, delay or action, but the top left corner of a state's
// box.
TEST(FlowGeometry, PortsAndShapesOfEachKind) {
  ScratchInstall install;
  LogkRep logic(nullptr, "L");
  ChoiceRep* c = static_cast<ChoiceRep*>(logic.createElement(TT_Choice, 100, 100, "C"));
  SplitRep* s = static_cast<SplitRep*>(logic.createElement(TT_Splitter, 100, 100, "S"));
  DelayRep* d = static_cast<DelayRep*>(logic.createElement(TT_Delay, 100, 100, "D"));
  StateRep* st = static_cast<StateRep*>(logic.createElement(TT_State, 100, 100, "St"));
  ActnRep* a = static_cast<ActnRep*>(logic.createElement(TT_Action, 100, 100, "A"));
  WatchRep* w = static_cast<WatchRep*>(logic.createElement(TT_Watcher, 100, 100, "W"));
  struct Case {
    const char* what;
    XY got, want;
  };
  // Loose ends follow from the port they leave. The YES end (119, 149) lies 10 right of and 40
  // below the right vertex (109, 109), and the NO end mirrors it to the left. The splitter's ends
  // lie 10 outward and 30 below its bottom ports, and the delay's lies 23 straight below port 2.
  const Case cases[] = {
      {"choice apex", posOf(c, 1), {100, 91}},
      {"choice right vertex", posOf(c, 2), {109, 109}},
      {"choice left vertex", posOf(c, 3), {91, 109}},
      {"choice label", {c->anchorX, c->anchorY}, {111, 95}},
      {"choice YES end", looseEnd(c->arrows[0]), {119, 149}},
      {"choice NO end", looseEnd(c->arrows[1]), {81, 149}},
      {"splitter top", posOf(s, 1), {100, 90}},
      {"splitter bottom right", posOf(s, 2), {105, 110}},
      {"splitter bottom left", posOf(s, 3), {95, 110}},
      {"splitter label", {s->anchorX, s->anchorY}, {105, 95}},
      {"splitter first end", looseEnd(s->arrows[0]), {115, 140}},
      {"splitter second end", looseEnd(s->arrows[1]), {85, 140}},
      {"delay top", posOf(d, 1), {100, 93}},
      {"delay bottom", posOf(d, 2), {100, 107}},
      {"delay left", posOf(d, 3), {93, 100}},
      {"delay right", posOf(d, 4), {107, 100}},
      {"delay label", {d->anchorX, d->anchorY}, {109, 84}},
      {"delay arrow end", looseEnd(d->arrow()), {100, 130}},
      {"delay box", {d->width, d->height}, {0, 0}},
      {"state box corner", {st->x, st->y}, {100, 100}},
      {"state top left port", posOf(st, 5), {103, 103}},
      {"state bottom right port", posOf(st, 8), {100 + st->width - 3, 137}},
      {"action bottom middle", posOf(a, 4), {100, a->y + a->height}},
      {"action left middle", posOf(a, 1), {a->x, 100}},
      {"watcher corner", posOf(w, 1), {107, 107}},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(k.got.x, k.want.x) << k.what;
    EXPECT_EQ(k.got.y, k.want.y) << k.what;
  }
  // The delay's box is 0 by 0, so its radius carries its size: 100 - 7 and 100 + 7 give the ports
  // at 93 and 107.
  EXPECT_EQ(d->radius, 7);
  // Port numbers differ by kind: the bottom is port 2 on a delay but port 4 on an action, so an
  // exit port cannot be carried over from one kind to another.
  EXPECT_EQ(d->arrow()->exitPort, 2);
  EXPECT_EQ(a->arrow->exitPort, 4);
  EXPECT_EQ(c->colour, 8421376);
  EXPECT_EQ(st->colour, 16511952);
  EXPECT_EQ(a->colour, 16777200);
  EXPECT_EQ(w->size, 15);
  EXPECT_EQ(w->onColour, 65280);
  EXPECT_EQ(w->offColour, 10066329);
  EXPECT_EQ(w->rate.period, 30.0f);
  EXPECT_EQ(w->rate.cyclic, 1);
  // Spots: only the apex of a choice; a state's corners and edge middles.
  EXPECT_EQ(c->hitSide(100, 91), 1);
  EXPECT_EQ(c->hitSide(109, 109), -1) << "a base vertex is no spot: a drop attaches at port 0";
  EXPECT_EQ(s->hitSide(100, 90), 1);
  // The hit need not be exact: (95, 95) is outside the box and 8 pixels from port 5 on both axes,
  // yet it counts.
  EXPECT_EQ(st->hitSide(95, 95), 5);
  EXPECT_EQ(st->hitSide(100 + st->width / 2, 88), -1) << "12 pixels above the top middle";
  // 8 pixels above the edge still hits while 12 pixels misses, so the reach ends somewhere between
  // the two.
  EXPECT_EQ(st->hitSide(100 + st->width / 2, 92), 1);
  // Zero is a hit here, as a miss is -1; code that tests the result for truth would lose this
  // spot.
  EXPECT_EQ(w->hitSide(108, 92), 0);
}

// The argument 2 gives a point at port 5, the top left corner, and 3 gives one at port 8, the
// bottom right. The corner coordinates of both ports are checked in the test of ports and shapes.
TEST(FlowGeometry, StatePointsSitAtTheirCornerPorts) {
  ScratchInstall install;
  LogkRep logic(nullptr, "L");
  StateRep* st = static_cast<StateRep*>(logic.createElement(TT_State, 40, 40, "St"));
  PointRep* in = st->createPoint(2);
  PointRep* out = st->createPoint(3);
  ASSERT_NE(in, nullptr);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(in->spot, 5);
  EXPECT_EQ(out->spot, 8);
  // Other nodes keep the framework's ports.
  ActnRep* a = static_cast<ActnRep*>(logic.createElement(TT_Action, 200, 40, "A"));
  // The same argument that yields port 5 on a state yields port 1 on an action, which is its left
  // middle.
  EXPECT_EQ(a->createPoint(2)->spot, 1);
}

TEST(FlowGeometry, DragsOfTheChoiceApexAndTheStateEdges) {
  ScratchInstall install;
  LogkRep logic(nullptr, "L");
  struct Case {
    int dy;
    int base;   // right x - left x after the drag
  };
  // The base starts at 109 - 91 = 18. Moving the apex up by 3 narrows it to 12, while 4 pixels up
  // or down leaves 18, so neighbouring distances can give different shapes.
  const Case cases[] = {{-3, 12}, {-4, 18}, {4, 18}};
  for (const Case& k : cases) {
    // Each row gets its own choice, because a drag changes the triangle and the next row's
    // distance is counted from the apex at its starting height of 91.
    ChoiceRep c(100, 100, "C");
    // moveTo acts on the part named by pickPart, which a pick normally sets; here it is set by
    // hand, so it has to come before the move.
    c.pickPart = 1;
    c.moveTo(100, 91 + k.dy);
    EXPECT_EQ(c.rightX - c.leftX, k.base) << "apex moved by " << k.dy;
  }
  StateRep st(100, 100, "St");
  st.pickPart = 1;
  st.moveTo(120, 200);   // the top edge dragged below the bottom edge
  // The height stops at 5 instead of reaching zero or going negative, so the box cannot turn
  // inside out when an edge is pulled past the opposite one.
  EXPECT_EQ(st.height, 5);
  ChoiceRep c(100, 100, "C");
  c.setSwapped(1);
  // Swapping moves the YES arrow from the right vertex, port 2, to the left one, port 3; arrows[0]
  // remains the YES arrow, so the index keeps its meaning and only the port changes.
  EXPECT_EQ(c.arrows[0]->exitPort, 3);
  c.setSwapped(0);
  EXPECT_EQ(c.arrows[0]->exitPort, 2);
  c.setYesTarget(nullptr);
  // Without a target the YES arrow stays in place and is marked as allowed to dangle.
  EXPECT_EQ(c.arrows[0]->dangling, 1);
}

TEST(FlowGeometry, StateReadWithTheDefaultColourTakesTheStateColour) {
  ScratchInstall install;
  for (int colour : {16777215, 255}) {
    StateRep st(10, 10, "St");
    st.colour = colour;
    // relink replaces the one value 16777215 and keeps others, such as 255. It sees only the
    // number, so a state given 16777215 on purpose also ends up with the state colour.
    st.relink();
    EXPECT_EQ(st.colour, colour == 16777215 ? 16511952 : 255);
  }
  StateRep st(10, 10, "St");
  EXPECT_STREQ(st.defaultSource(), "// Put here the State code.\n\n");
  // The init text of a state holds its On Exit code, not code run on entry; the name alone would
  // mislead.
  EXPECT_STREQ(st.defaultInit(), "// Put here the On Exit State code.\n\n");
}

// ---------------------------------------------------------------------------------------------

TEST(ActionDelay, TheOwnDelayIsNamedAfterTheActionAndFollowsRenames) {
  ScratchInstall install;
  LogkRep logic(nullptr, "L");
  ActnRep* a = static_cast<ActnRep*>(logic.createElement(TT_Action, 100, 100, "A"));
  // The first call creates the delay and puts it in the logic's list of delays; the name is the
  // action's plus "_dly".
  DelayRep* d = a->getDelay();
  ASSERT_NE(d, nullptr);
  EXPECT_STREQ(d->name, "A_dly");
  EXPECT_EQ(d->owned, 1);
  EXPECT_EQ(a->getDelay(), d) << "made once";
  // The way back from a delay to its action goes through the services, and answers null for a
  // delay that no action owns.
  EXPECT_EQ(behaviourServices()->delayOwner(d), a);
  a->rename("B", 1);
  EXPECT_STREQ(d->name, "B_dly");
  EXPECT_EQ(logic.actions.renameElement("B", nullptr, "Go"), 1);
  EXPECT_STREQ(d->name, "Go_dly") << "the list's rename is the action's";
  // An owned delay is picked below the action, never on its own.
  const int bx = a->x + a->width / 2, by = a->y + a->height;
  EXPECT_EQ(d->pick(d->x, d->y, 0), nullptr);
  // The point is 4 pixels under the middle of the bottom edge. With a delay present the click
  // returns the delay, where an action without one would offer its bottom handle.
  EXPECT_EQ(a->pick(bx, by + 4, 0), d);
  ActnRep* plain = static_cast<ActnRep*>(logic.createElement(TT_Action, 300, 100, "P"));
  EXPECT_EQ(plain->pick(plain->x + plain->width / 2, plain->y + plain->height + 4, 0), plain)
      << "without a delay the click is the bottom handle";
  EXPECT_EQ(plain->pickPart, 4);
  // Deleting the action deletes its delay.
  logic.removeElement(a);
  // The delay is held both by the action and by the logic's list, so deleting the action has to
  // clear both places.
  EXPECT_EQ(logic.delays.count(), 0);
}

// An owned delay can be reached by two routes, through the list and through its action. A copy
// that followed both would end with three delays here instead of two.
TEST(ActionDelay, ACopiedLogicKeepsOneDelayPerAction) {
  ScratchInstall install;
  LogkRep logic(nullptr, "L");
  ActnRep* a = static_cast<ActnRep*>(logic.createElement(TT_Action, 100, 100, "A"));
  a->getDelay();
  logic.createElement(TT_Delay, 300, 300, "Free");
  LogkRep* copy = static_cast<LogkRep*>(logic.duplicate());
  // relink turns an action's stored delay id into a pointer, so it runs before the copy's delay is
  // looked at.
  copy->relink();
  ASSERT_EQ(copy->actions.count(), 1);
  ActnRep* ca = static_cast<ActnRep*>(copy->actions.at(0));
  ASSERT_NE(ca->delay, nullptr);
  EXPECT_NE(ca->delay, a->delay);
  EXPECT_EQ(copy->delays.count(), 2) << "the action's delay and the free one";
  int owned = 0;
  for (int i = 0; i < copy->delays.count(); i++)
    if (static_cast<DelayRep*>(copy->delays.at(i))->owned) owned++;
  // The count of two alone would not show which delay is which; exactly one may carry the owned
  // flag, or the free delay has been taken by the action.
  EXPECT_EQ(owned, 1);
  // The copy is made on the heap and belongs to the caller, unlike the logic on the stack.
  delete copy;
}

TEST(ActionDelay, AnImmediateArrowIntoAnActionWithADelayIsRefused) {
  ScratchInstall install;
  LogkRep logic(nullptr, "L");
  ActnRep* from = static_cast<ActnRep*>(logic.createElement(TT_Action, 100, 100, "From"));
  ActnRep* to = static_cast<ActnRep*>(logic.createElement(TT_Action, 100, 300, "To"));
  from->arrow->setTo(to, 2);
  from->arrow->immediate = 1;
  // The same arrow passes here and fails after getDelay below, so the verdict depends on the
  // target's present state and has to be asked again after the target changes.
  EXPECT_EQ(from->arrow->check(), nullptr);
  to->getDelay();
  const char* error = from->arrow->check();
  ASSERT_NE(error, nullptr);
  EXPECT_STREQ(error, "<From> cannot Immediate to <To>!\n");
  // Splitters accept immediate arrows while they do not wait; choices always.
  SplitRep* s = static_cast<SplitRep*>(logic.createElement(TT_Splitter, 400, 100, "S"));
  from->arrow->setTo(s, 1);
  // The flag is set again after each setTo, so these checks do not depend on whether a change of
  // target keeps it.
  from->arrow->immediate = 1;
  EXPECT_EQ(from->arrow->check(), nullptr);
  s->setWaitTime("00:00:05");
  // The text is read as hours, minutes and seconds: "00:00:05" becomes 5. Any wait is enough to
  // turn the accepted arrow into a refused one.
  EXPECT_EQ(s->waitTime, 5);
  EXPECT_NE(from->arrow->check(), nullptr);
  ChoiceRep* c = static_cast<ChoiceRep*>(logic.createElement(TT_Choice, 400, 300, "C"));
  from->arrow->setTo(c, 1);
  from->arrow->immediate = 1;
  EXPECT_EQ(from->arrow->check(), nullptr);
}

TEST(ActionDelay, ReleasingAndRemovingDelays) {
  ScratchInstall install;
  LogkRep logic(nullptr, "L");
  ActnRep* a = static_cast<ActnRep*>(logic.createElement(TT_Action, 100, 100, "A"));
  DelayRep* d = a->getDelay();
  // Removing an owned delay through the list releases it from its action.
  logic.delays.remove(d);
  // The action's pointer has to be cleared along with the list entry, otherwise it would go on
  // naming a delay the logic no longer has.
  EXPECT_EQ(a->delay, nullptr);
  EXPECT_EQ(logic.delays.count(), 0);
  EXPECT_EQ(a->isOrphan(), 1);
  DelayRep* free = static_cast<DelayRep*>(logic.createElement(TT_Delay, 10, 10, "F"));
  EXPECT_EQ(behaviourServices()->delayOwner(free), nullptr);
  logic.delays.remove(free);
  EXPECT_EQ(logic.delays.count(), 0);
  // A delay taken out by the logic on its own is forgotten by its action.
  DelayRep* gone = a->getDelay();
  logic.removeElement(gone);
  EXPECT_EQ(a->delay, nullptr);
  EXPECT_EQ(logic.delays.count(), 0);
  // An action record names its delay by id; relink makes the delay its own.
  a->getDelay();
  // The id is read before the pointer is cleared. The next lines then put the action in the state
  // of a freshly read record: an id, no pointer, and a delay in the list not yet marked as owned.
  const int id = a->delay->id;
  a->delay->owned = 0;
  a->delay = nullptr;
  a->delayId = id;
  a->relink();
  ASSERT_NE(a->delay, nullptr);
  EXPECT_EQ(a->delay->owned, 1);
}

// ---------------------------------------------------------------------------------------------

TEST(SynchroInputs, AddedAndRemovedThroughTheServicesRenumberThePorts) {
  ScratchInstall install;
  LogkRep logic(nullptr, "L");
  SyncRep* s = static_cast<SyncRep*>(logic.createElement(TT_Synchro, 100, 200, "S"));
  // This is the width with no inputs; the ports checked below depend on the width after inputs are
  // added.
  EXPECT_EQ(s->width, 20);
  ActnRep* a = static_cast<ActnRep*>(logic.createElement(TT_Action, 60, 60, "A"));
  ActnRep* b = static_cast<ActnRep*>(logic.createElement(TT_Action, 160, 60, "B"));
  ActnRep* c = static_cast<ActnRep*>(logic.createElement(TT_Action, 260, 60, "C"));
  BehaviourServices* services = behaviourServices();
  for (ActnRep* e : {a, b, c}) {
    e->arrow->setTarget(s);   // as a drop does: the synchro is told through the services
    services->addSyncInput(s, e);
  }
  // The return value is the number of inputs after the call, so adding B again answers 3 and
  // leaves the ports as they are.
  EXPECT_EQ(services->addSyncInput(s, b), 3) << "an input is added once";
  EXPECT_EQ(s->width, 50);
  // Three inputs cut the bar of 50 into four parts. 50 / 4 truncates to 12, and the ports lie at
  // 100 + 12, 100 + 24 and 100 + 36; multiplying before dividing would give 125 and 137 for the
  // last two.
  EXPECT_EQ(posOf(s, 1).x, 112);
  EXPECT_EQ(posOf(s, 2).x, 124);
  EXPECT_EQ(posOf(s, 3).x, 136);
  // An arrow's toPort is the position of its input plus one, and must be rewritten whenever an
  // earlier input comes or goes.
  EXPECT_EQ(a->arrow->link.toPort, 1);
  EXPECT_EQ(c->arrow->link.toPort, 3);
  // An entry point aimed at the synchro goes first.
  PointRep* entry = new PointRep(0, 0, 2, nullptr);
  services->addSyncInput(s, entry);
  EXPECT_EQ(s->inputCount(), 4);
  // Taking place 0 moves the others up by one: A goes from port 1 to 2 and C from 3 to 4.
  EXPECT_EQ(s->input(0), entry);
  EXPECT_EQ(a->arrow->link.toPort, 2);
  EXPECT_EQ(c->arrow->link.toPort, 4);
  EXPECT_EQ(services->removeSyncInput(s, b), 3);
  EXPECT_EQ(s->width, 50);
  // With B gone, C closes the gap and drops from port 4 to 3.
  EXPECT_EQ(c->arrow->link.toPort, 3);
  // A synchro narrowed to 20 keeps its width when an input goes.
  s->width = 20;
  services->removeSyncInput(s, c);
  EXPECT_EQ(s->width, 20);
  EXPECT_EQ(s->inputCount(), 2);
  // Deleting an input element takes it out of the inputs.
  logic.removeElement(a);
  EXPECT_EQ(s->inputCount(), 1);
  // The entry point was made by the test and not by the logic. It is taken out of the inputs
  // before it is deleted, so the synchro, which lives until the end of the test, holds no pointer
  // to freed memory.
  services->removeSyncInput(s, entry);
  delete entry;
}

// The inputs are added as B, A, In, which is neither their order by name nor from left to right,
// so a reload that sorted them would be noticed.
TEST(SynchroInputs, SavedAndReloadedKeepWidthAndOrder) {
  ScratchInstall install;
  LogkRep logic(nullptr, "L");
  SyncRep* s = static_cast<SyncRep*>(logic.createElement(TT_Synchro, 100, 200, "S"));
  ActnRep* b = static_cast<ActnRep*>(logic.createElement(TT_Action, 160, 60, "B"));
  ActnRep* a = static_cast<ActnRep*>(logic.createElement(TT_Action, 60, 60, "A"));
  GroupRep* g = logic.groups.create(&logic, 300, 300, "G");
  // Elements created while the group is open become its members; closing it again returns the
  // logic to the top level before the arrows are connected.
  logic.openGroup(g);
  ActnRep* inner = static_cast<ActnRep*>(logic.createElement(TT_Action, 60, 60, "In"));
  logic.closeGroups(1);
  for (ActnRep* e : {b, a, inner}) {
    e->arrow->setTarget(s);
    behaviourServices()->addSyncInput(s, e);
  }
  std::string path = install.file("s.lgk");
  ASSERT_EQ(logic.exportFile(path.c_str()), 1);
  std::string text = readWholeFile(path);
  EXPECT_NE(text.find("6\tB\t***\n"), std::string::npos) << "an empty group path is \"***\"";
  // The group path is stored with the name because a name alone can be ambiguous: elements of
  // different groups may share one.
  EXPECT_NE(text.find("6\tIn\tG\n"), std::string::npos);
  LogkRep back(nullptr, "x");
  ASSERT_EQ(back.importFile(path.c_str()), 1);
  SyncRep* r = static_cast<SyncRep*>(back.synchros.at(0));
  // Asserted rather than expected, since the reads of inputs 0 to 2 below need all three to exist.
  ASSERT_EQ(r->inputCount(), 3);
  EXPECT_EQ(r->width, 50);
  EXPECT_STREQ(r->input(0)->name, "B");
  EXPECT_STREQ(r->input(1)->name, "A");
  EXPECT_STREQ(r->input(2)->name, "In");
}

// ---------------------------------------------------------------------------------------------

TEST(FlowChecks, BrokenElementsReportTheirTexts) {
  ScratchInstall install;
  LogkRep logic(nullptr, "L");
  DelayRep* d = static_cast<DelayRep*>(logic.createElement(TT_Delay, 10, 10, "D"));
  d->rate.cyclic = 1;
  d->rate.period = -1;
  WatchRep* w = static_cast<WatchRep*>(logic.createElement(TT_Watcher, 10, 10, "W"));
  w->rate.period = -1;
  SyncRep* s = static_cast<SyncRep*>(logic.createElement(TT_Synchro, 10, 10, "S"));
  s->scopeLabel.label.scope = 0;
  // The label's text "zone" is no valid scope, and that is what makes this synchro fail its check.
  s->scopeLabel.labelChanged("zone");
  ActnRep* from = static_cast<ActnRep*>(logic.createElement(TT_Action, 10, 10, "From"));
  SplitRep* sp = static_cast<SplitRep*>(logic.createElement(TT_Splitter, 10, 10, "Sp"));
  sp->arrows[1]->setTo(from, 2);
  sp->arrows[1]->immediate = 1;
  // The delay is what breaks the splitter: its second arrow is immediate and leads to this action,
  // which would accept it without a delay.
  from->getDelay();
  struct Case {
    BaseObj* element;
    const char* want;   // null: passes
  };
  const Case cases[] = {
      {d, "D\nChoose a Frequency!"},
      {w, "W\nChoose a Frequency!"},
      {s, "Invalid Scope!"},
      {sp, "<Sp> cannot Immediate to <From>!\n"},
      {static_cast<BaseObj*>(logic.createElement(TT_Choice, 10, 10, "C")), nullptr},
      {static_cast<BaseObj*>(logic.createElement(TT_State, 10, 10, "St")), nullptr},
  };
  for (const Case& k : cases) {
    const char* got = k.element->check();
    if (k.want == nullptr) {
      EXPECT_EQ(got, nullptr) << k.element->name << ": " << (got ? got : "");
    } else {
      ASSERT_NE(got, nullptr) << k.element->name;
      // The wanted text is searched for within the message, so words around it may vary without
      // failing the test.
      EXPECT_NE(std::string(got).find(k.want), std::string::npos) << got;
    }
  }
}

TEST(FlowChecks, SelectionConnectionRules) {
  ScratchInstall install;
  LogkRep logic(nullptr, "L");
  ChoiceRep* c = static_cast<ChoiceRep*>(logic.createElement(TT_Choice, 100, 100, "C"));
  WatchRep* w = static_cast<WatchRep*>(logic.createElement(TT_Watcher, 10, 10, "W"));
  w->select(1);
  EXPECT_EQ(logic.watchers.isSelectionConnected(), 1) << "watchers never fail";
  c->select(1);
  EXPECT_EQ(logic.choices.isSelectionConnected(), 0) << "a choice with no input";
  // The point serves as the choice's input. Both arrows are still loose at this stage, which is
  // accepted as long as they may dangle.
  c->createPoint(2);
  EXPECT_EQ(logic.choices.isSelectionConnected(), 1);
  c->arrows[0]->dangling = 0;
  EXPECT_EQ(logic.choices.isSelectionConnected(), 0) << "a loose arrow that may not dangle";
}

// ---------------------------------------------------------------------------------------------

TEST(WatcherLamp, RuntimeMessagesSwitchTheLampOfTheNamedWatcherOnly) {
  ScratchInstall install;
  LogkRep logic(nullptr, "L");
  WatchRep* top = static_cast<WatchRep*>(logic.createElement(TT_Watcher, 10, 10, "W"));
  GroupRep* g = logic.groups.create(&logic, 300, 300, "G");
  logic.openGroup(g);
  WatchRep* inner = static_cast<WatchRep*>(logic.createElement(TT_Watcher, 10, 10, "W"));
  logic.closeGroups(1);
  MonRecord msg;
  // Zeroing leaves the message without a group, which stands for the top level. That is why it
  // reaches the outer W and not the one inside G.
  memset(&msg, 0, sizeof msg);
  snprintf(msg.object, sizeof msg.object, "W");
  snprintf(msg.text2, sizeof msg.text2, "level 3");
  msg.type = TT_Watcher;
  msg.value = 1;
  EXPECT_EQ(top->onRuntimeMsgTyped(&msg), 1);
  EXPECT_EQ(top->lampColour, 65280);
  EXPECT_STREQ(top->display, "level 3");
  EXPECT_EQ(inner->onRuntimeMsgTyped(&msg), 0) << "same name, another group";
  EXPECT_EQ(inner->lampColour, 10066329);
  // The same record sent through the untyped call switches the lamp off and empties the display;
  // its value of 1 does not keep the lamp on.
  EXPECT_EQ(top->onRuntimeMsg(&msg), 1);
  EXPECT_EQ(top->lampColour, 10066329);
  EXPECT_STREQ(top->display, "");
}

TEST(FlowHighlight, TypedMessagesLightTheArrowsTheirValueNames) {
  ScratchInstall install;
  Database db;   // its settings light objects for 6 frames
  // The counts of 6 and 5 below rest on this setting, so the test stops here if it differs.
  ASSERT_EQ(databaseServices()->highlightLength(), 6);
  LogkRep logic(nullptr, "L");
  ActnRep* a = static_cast<ActnRep*>(logic.createElement(TT_Action, 10, 10, "A"));
  a->getDelay();
  auto element = [&](int type) {
    return static_cast<BaseObj*>(logic.createElement(type, 100, 100, "E"));
  };
  ChoiceRep* c = static_cast<ChoiceRep*>(element(TT_Choice));
  SplitRep* s = static_cast<SplitRep*>(element(TT_Splitter));
  DelayRep* d = static_cast<DelayRep*>(element(TT_Delay));
  SyncRep* y = static_cast<SyncRep*>(element(TT_Synchro));
  struct Case {
    BaseObj* element;
    int value;
    BaseObj* lit;       // the part whose counter becomes 6
    BaseObj* unlit;     // a part that stays dark (or null)
  };
  // The meaning of a value depends on the kind: 2 lights arrows[0] of a choice or synchro but
  // arrows[1] of a splitter, and 9 lights an action's delay while its arrow stays dark.
  const Case cases[] = {
      {c, 2, c->arrows[0], c->arrows[1]}, {c, 3, c->arrows[1], c->arrows[0]},
      {s, 2, s->arrows[1], nullptr},      {d, 2, d->arrow(), nullptr},
      {y, 2, y->arrows[0], nullptr},      {a, 9, a->delay, a->arrow},
  };
  for (const Case& k : cases) {
    // The two choice rows share their arrows. The first row leaves arrows[0] at 5, and without
    // this reset the second row would find it lit when it should be 0.
    for (BaseObj* part : {k.lit, k.unlit})
      if (part != nullptr) part->highlight = 0;
    MonRecord msg;
    memset(&msg, 0, sizeof msg);
    // The name comes from the element itself, so the message reaches it whatever name it was
    // finally given.
    snprintf(msg.object, sizeof msg.object, "%s", k.element->name);
    msg.type = k.element->type;
    msg.value = k.value;
    EXPECT_EQ(k.element->onRuntimeMsgTyped(&msg), k.value) << getTypeName(msg.type);
    EXPECT_EQ(k.lit->highlight, 6) << getTypeName(msg.type) << " value " << k.value;
    if (k.unlit != nullptr) {
      EXPECT_EQ(k.unlit->highlight, 0) << getTypeName(msg.type);
    }
    // An untyped message counts the element and its arrows down.
    k.element->onRuntimeMsg(&msg);
    EXPECT_EQ(k.lit->highlight, 5) << getTypeName(msg.type);
  }
}

TEST(FlowEditing, PicksDragsAndConnections) {
  ScratchInstall install;
  LogkRep logic(nullptr, "L");
  SyncRep* y = static_cast<SyncRep*>(logic.createElement(TT_Synchro, 100, 100, "Y"));
  SplitRep* s = static_cast<SplitRep*>(logic.createElement(TT_Splitter, 300, 100, "S"));
  DelayRep* d = static_cast<DelayRep*>(logic.createElement(TT_Delay, 300, 300, "D"));
  struct Case {
    BaseObj* element;
    int x, y;
    int part;   // drag state after the pick; -2: nothing picked
  };
  // The synchro spans x 100 to 120: its ends answer 3 and 4, and 5 stands for the element as a
  // whole. The point (110, 97) is 3 pixels above the bar and still hits. The splitter reaches down
  // to y 110, so 116 is a miss.
  const Case picks[] = {
      {y, 100, 105, 3}, {y, 120, 105, 4}, {y, 110, 97, 5}, {y, 110, 140, -2},
      {s, 300, 100, 5}, {s, 300, 116, -2}, {d, 304, 296, 5}, {d, 320, 300, -2},
  };
  for (const Case& k : picks) {
    Base* hit = k.element->pick(k.x, k.y, 0);
    if (k.part == -2) {
      EXPECT_EQ(hit, nullptr) << k.element->name << " at " << k.x << "," << k.y;
    } else {
      EXPECT_EQ(hit, k.element) << k.element->name << " at " << k.x << "," << k.y;
      EXPECT_EQ(k.element->pickPart, k.part) << k.element->name;
    }
  }
  // Dragging the right edge of the synchro widens it; the left edge stops above 10 wide.
  y->pickPart = 4;
  y->moveTo(150, 105);
  // The left edge stays at 100, so the width is 150 - 100.
  EXPECT_EQ(y->width, 50);
  y->pickPart = 3;
  y->moveTo(145, 105);
  // The drag is refused as a whole and not cut down to the smallest width, unlike a state's edge,
  // which stops at a height of 5.
  EXPECT_EQ(y->width, 50) << "a bar of 5 pixels is refused";
  // With x 100 and width 50 the label sits at 100 + 25 + 2 = 127, so it follows the resized bar.
  EXPECT_EQ(y->anchorX, y->x + y->width / 2 + 2);
  // A free delay is taken by a rectangle, an owned one is not.
  EXPECT_EQ(d->isInside(280, 280, 320, 320), 1);
  d->owned = 1;
  EXPECT_EQ(d->isInside(280, 280, 320, 320), 0);
  d->owned = 0;
  // A choice tries every element: the last one under a loose end wins.
  ChoiceRep* c = static_cast<ChoiceRep*>(logic.createElement(TT_Choice, 500, 100, "C"));
  // Both actions sit exactly on the loose YES end, which is 19 right of and 49 below the choice at
  // (500, 100). The delay created further down at (519, 119) has its end 30 lower, at the same
  // point, so both elements meet the same candidates.
  ActnRep* first = static_cast<ActnRep*>(logic.createElement(TT_Action, 519, 149, "First"));
  ActnRep* second = static_cast<ActnRep*>(logic.createElement(TT_Action, 519, 149, "Second"));
  GfxObjList candidates("candidates");
  candidates.addElem(first, UNIQ);
  candidates.addElem(second, UNIQ);
  c->connectArrow(&candidates);
  EXPECT_EQ(c->getYesTarget(), second);
  // A delay takes the first.
  DelayRep* e = static_cast<DelayRep*>(logic.createElement(TT_Delay, 519, 119, "E"));
  e->connectArrow(&candidates);
  EXPECT_EQ(e->arrow()->link.to, first);
  candidates.clear();
  // A delay's code is its trigger's condition while it waits on a condition.
  EXPECT_EQ(d->getCode(), nullptr);
  // The mode has to be set as well as the text; the condition counts as the delay's code only in
  // this mode.
  d->trigger.conditionMode = TRG_ON_CONDITION;
  std::string code = "// wait\nreturn ready;\n";
  // &code[0] hands over a writable buffer, which c_str() would not.
  d->trigger.setCondition(&code[0]);
  ASSERT_NE(d->getCode(), nullptr);
  EXPECT_NE(std::string(d->getCode()).find("return ready;"), std::string::npos);
  // The comment line is stripped, so the result is not the condition word for word and should not
  // be written back as if it were.
  EXPECT_EQ(std::string(d->getCode()).find("// wait"), std::string::npos);
}

// Every element goes to the code generator as itself for its summary and its sections, but a
// splitter, which only forks the flow, has no code of its own.
TEST(FlowCodeGeneration, EachKindHandsItselfToTheGenerator) {
  ScratchInstall install;
  LogkRep logic(nullptr, "L");
  // The link and the routine are built directly rather than by the logic, and live on the stack
  // until the loop has finished with them.
  LinkRep link(nullptr, -1, nullptr, -1, "Tr");
  RoutineRep routine("Rt", nullptr);
  struct Case {
    Base* element;
    const char* describes;
    const char* generates;
  };
  // An empty string means the generator must not be called. The splitter is described but
  // generates nothing; the routine is the reverse, generating code without handing over a
  // description.
  const Case cases[] = {
      {logic.createElement(TT_Task, 100, 100, "Ta"), "describe Ta;", "generate Ta 3;"},
      {logic.createElement(TT_State, 100, 100, "St"), "describe St;", "generate St 3;"},
      {logic.createElement(TT_Action, 100, 100, "Ac"), "describe Ac;", "generate Ac 3;"},
      {logic.createElement(TT_Choice, 100, 100, "Ch"), "describe Ch;", "generate Ch 3;"},
      {logic.createElement(TT_Synchro, 100, 100, "Sy"), "describe Sy;", "generate Sy 3;"},
      {logic.createElement(TT_Delay, 100, 100, "De"), "describe De;", "generate De 3;"},
      {logic.createElement(TT_Group, 100, 100, "Gr"), "describe Gr;", "generate Gr 3;"},
      {logic.createElement(TT_Watcher, 100, 100, "Wa"), "describe Wa;", "generate Wa 3;"},
      {logic.createElement(TT_Splitter, 100, 100, "Sp"), "describe Sp;", ""},
      {&link, "describe Tr;", "generate Tr 3;"},
      {&routine, "", "generate Rt 3;"},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.element, nullptr);
    SCOPED_TRACE(c.element->name);
    // A new recorder for each row starts with an empty log and is uninstalled when the row ends,
    // before the next one is installed.
    GeneratorLog generator;
    std::ostringstream report;
    c.element->describe(report);
    EXPECT_EQ(generator.log.str(), c.describes);
    // Without this the describe entry would still stand in front of the generate entry and the
    // second comparison would fail.
    generator.log.str("");
    // The static cast is unchecked, so a row added to the table must really be a BaseObj. stdout
    // only fills the file parameter; nothing is printed.
    static_cast<BaseObj*>(c.element)->generate(stdout, 3);
    EXPECT_EQ(generator.log.str(), c.generates);
  }
}
