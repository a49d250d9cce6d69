// The hand machine's states and guard, and the procedure reference (logic_references.h).
#include "benchmarks/support/logic_references.h"

#include <cstdint>
#include <cstring>

namespace logic_refs {

// Building the hand ring leaves this count alone, while makeProcRing adds one because it enters
// state 0; after that a transition adds two in either machine, one for the exit and one for the
// entry.
int userCalls = 0;
double clockNow = 0.0;
int cycle = 0;

// ---- the hand machine ----------------------------------------------------------------------

namespace {

bool alwaysOpen() { return true; }

class RingHandState : public HandState {
 public:
  void onEntry() override { ++userCalls; }
  void onExit() override { ++userCalls; }
};

}  // namespace

HandState* makeHandRing() {
  constexpr int kStates = 10;
  HandState* s[kStates];
  for (HandState*& one : s) {
    one = new RingHandState;
    one->eventName = "next";
    one->guard = alwaysOpen;
  }
  // The modulo closes the ring: state 9 gets state 0 as its next. deleteHandRing relies on that to
  // find its end.
  for (int i = 0; i < kStates; i++) s[i]->next = s[(i + 1) % kStates];
  return s[0];
}

void deleteHandRing(HandState* first) {
  HandState* s = first;
  // The test comes last because s starts equal to first. next is read before the delete, and first
  // is afterwards compared only as an address.
  do {
    HandState* next = s->next;
    delete s;
    s = next;
  } while (s != first);
}

// ---- the procedure ---------------------------------------------------------------------------

// A monitor that watched the ring would be told of each element's activation and end; none
// does here, as in the engine's benchmark, but each trace still asks.
bool monitorOn = false;
int monitorRecords = 0;
// A timeline of events, asked for each event a transition takes (none is kept here).
bool timelineOn = false;
int timelineEvents = 0;
// The ring's timed waits (none: the transitions wait for the event only) and the events a
// transition raises as it fires (none).
int timeWaits = 0;
int raised = 0;

// The elements live in a named namespace: within an unnamed one the compiler would know
// every class there is and could make their virtual calls direct.
namespace proc {

constexpr int kStates = 10;
enum Phase { kPhaseReset = 1, kPhaseExit = 2 };
enum Reason { kDone = 1, kLeft = 4 };
enum Kind { kPoint, kState, kLink };
enum MarkSlot { kActivate, kDeactivate, kStart, kReset, kSlots };

// Counted by hand: refs starts at 1 for the creator, each hold adds one, and the release that
// finds a count of 1 deletes the event.
struct RefEvent {
  char name[32] = {0};
  int16_t refs = 1;
};

void hold(RefEvent* e) { e->refs++; }
void release(RefEvent* e) {
  if (e->refs > 1) {
    e->refs--;
    return;
  }
  delete e;
}

// The time marks an element is stamped with: present or not, newest first, and when.
struct Marks {
  uint32_t present = 0;
  uint32_t order = 0;
  struct {
    uint32_t order;
    float time;
  } stamp[kSlots] = {};
  void restart(int slot) {
    present = 1u << slot;
    order = 1;
    stamp[slot] = {1, static_cast<float>(clockNow)};
  }
  void mark(int slot) {
    const float now = static_cast<float>(clockNow);
    const uint32_t bit = 1u << slot;
    // A mark already present gets the new time but keeps its place in the order.
    if (present & bit) {
      stamp[slot].time = now;
      return;
    }
    present |= bit;
    stamp[slot] = {++order, now};
  }
  void remove(int slot) { present &= ~(1u << slot); }
  void clean() {
    present = 0;
    order = 0;
  }
};

// The rate part a transition resets when it is armed.
struct Rate {
  int32_t cyclic = 0;
  int32_t runs = 1;
  double timeBase = 0.0;
  int32_t counter = 0;
  int32_t rate = 0;
  void reset(int newRate) {
    rate = newRate;
    counter = newRate;
    timeBase = clockNow;
    runs = 1;
    cyclic = 1;
  }
};

class Element;

// A wait list, and the bit its elements carry while they are in it.
struct WaitList {
  explicit WaitList(uint32_t kindBit) : bit(kindBit) {}
  // The ring needs at most two places in events (the entry point and one armed link) and one in
  // running. Keep within eight when adding elements, as enter appends at count.
  Element* items[8] = {};
  int count = 0;
  const uint32_t bit;
};

class Element {
 public:
  explicit Element(int k) : kind(k) {}
  virtual ~Element() = default;
  virtual int init(int phase) {
    (void)phase;
    return 1;
  }
  virtual int reset() { return init(kPhaseReset); }
  virtual void clearEvent() {
    if (!event) return;
    RefEvent* held = event;
    event = nullptr;
    release(held);
  }
  virtual int activate(RefEvent* ev, Element* from) = 0;
  virtual int deactivate(int reason) = 0;
  virtual void traceIt(int level) {
    if (monitorOn && level) monitorRecords++;
  }

  // Setting the event already held changes no count. The destructor does not release the event, so
  // clearEvent has to run before an element is deleted.
  void setEvent(RefEvent* ev) {
    if (ev == event) return;
    if (event) release(event);
    event = ev;
    if (ev) hold(ev);
  }

  // dispatch picks its static_cast by this value, so it must match the class of the object.
  const int kind;
  ProcRing* ring = nullptr;
  RefEvent* event = nullptr;
  int32_t skipUntil = 0;
  int32_t disabled = 0;
  uint32_t waitKinds = 0;
  int32_t first = 1;
  // The empty default matches no event, since dispatch turns away events without a name.
  const char* waitsFor = "";
  Marks marks;
  Rate rate;
};

int enter(WaitList& list, Element* e) {
  // The list is searched only when the element carries the bit. This is the case of the entry
  // point, re-armed at each leaving of state 0 while it still waits from the round before.
  if (e->waitKinds & list.bit) {
    for (int i = 0; i < list.count; i++) {
      if (list.items[i] == e) return 0;
    }
  }
  list.items[list.count++] = e;
  e->waitKinds |= list.bit;
  return 1;
}

int takeOut(WaitList& list, Element* e) {
  if (!(e->waitKinds & list.bit)) return 0;
  int at = 0;
  while (at < list.count && list.items[at] != e) at++;
  if (at == list.count) return 0;
  // Closing the gap keeps the order of waiting and moves the next element into the freed index,
  // which dispatch allows for when it steps on.
  for (int i = at; i < list.count - 1; i++) list.items[i] = list.items[i + 1];
  list.items[--list.count] = nullptr;
  e->waitKinds &= ~list.bit;
  return 1;
}

class Point;
class State;
class Link;

}  // namespace proc

using namespace proc;

struct ProcRing {
  WaitList events{1u << 1};
  WaitList running{1u << 5};
  State* states[kStates] = {};
  Link* links[kStates] = {};
  Point* entry = nullptr;
  RefEvent* begin = nullptr;
  RefEvent* next = nullptr;
  int current = 0;
};

namespace proc {

// Out of every wait list; a timed wait would be looked for too.
void unwait(ProcRing* ring, Element* e) {
  if (e->waitKinds) {
    takeOut(ring->events, e);
    takeOut(ring->running, e);
  }
  if (timeWaits) timeWaits--;
}

class Point : public Element {
 public:
  Point() : Element(kPoint) {}
  int activate(RefEvent* ev, Element* from) override {
    (void)from;
    disabled = 0;
    setEvent(ev);
    rate.reset(0);
    reset();
    // The point cannot fire in the cycle that armed it, only from the next one.
    skipUntil = cycle + 1;
    enter(ring->events, this);
    return 1;
  }
  int deactivate(int reason) override { return reason; }
  State* target = nullptr;
};

class State : public Element {
 public:
  State() : Element(kState) {}
  virtual int onDo() { return 1; }
  virtual int onExit() { return 1; }
  int activate(RefEvent* ev, Element* from) override;
  int deactivate(int reason) override;
  int index = 0;
  Link* leaving = nullptr;
  Point* restartPoint = nullptr;
};

class Link : public Element {
 public:
  Link() : Element(kLink) {}
  virtual int accept(RefEvent* ev) {
    (void)ev;
    return 1;
  }
  virtual void act() {}
  int activate(RefEvent* ev, Element* caller) override {
    (void)caller;
    if (disabled || !from || !to) return 0;
    setEvent(ev);
    rate.reset(0);
    reset();
    marks.clean();
    skipUntil = cycle + 1;
    enter(ring->events, this);
    return 1;
  }
  int deactivate(int reason) override {
    traceIt(-1);
    // Only a transition from a state to itself is armed again here; the others are armed when
    // their source state is entered.
    if (from == to) activate(event, from);
    clearEvent();
    return reason;
  }
  int fire() {
    act();
    if (raiseKind) raised++;
    traceIt(1);
    // A self-transition ends here, without leaving or re-entering its state.
    if (from == to) return 1;
    // The old state is left before the new one is entered, so running never holds both. The link
    // still holds its event here, for the target to take over; its own deactivate drops it later.
    from->deactivate(kLeft);
    unwait(ring, from);
    if (to) to->activate(event, this);
    return 1;
  }
  State* from = nullptr;
  State* to = nullptr;
  int raiseKind = 0;
};

int State::activate(RefEvent* ev, Element* from) {
  (void)from;
  if (disabled) return 0;
  setEvent(ev);
  first = 0;
  marks.restart(kReset);
  reset();
  onDo();
  traceIt(1);
  // Entering a state arms its outgoing link, with skipUntil one cycle ahead, so the dispatch that
  // brought the ring here cannot fire that link as well.
  if (leaving && leaving->from == this) leaving->activate(ev, this);
  marks.mark(kActivate);
  marks.mark(kStart);
  enter(ring->running, this);
  ring->current = index;
  return 1;
}

int State::deactivate(int reason) {
  onExit();
  // This must come before clearEvent, as the entry point takes its own hold on the event the state
  // still has.
  if (restartPoint) restartPoint->activate(event, this);
  // The firing link leaves the event list here, so the takeOut that dispatch makes after fire
  // finds its bit cleared and returns 0.
  if (leaving && leaving->from == this) unwait(ring, leaving);
  traceIt(-1);
  marks.mark(kDeactivate);
  marks.remove(kStart);
  takeOut(ring->running, this);
  clearEvent();
  init(kPhaseExit);
  return reason;
}

bool sameName(const char* a, const char* b) {
  while (*a && *a == *b) {
    a++;
    b++;
  }
  return *a == *b;
}

void timeline(RefEvent* ev) {
  (void)ev;
  if (timelineOn) timelineEvents++;
}

void dispatch(ProcRing* ring, RefEvent* ev) {
  if (!ev || !ev->name[0]) return;
  // This hold keeps the event alive through the loop, whatever the elements release.
  hold(ev);
  char name[32];
  std::memcpy(name, ev->name, sizeof name);
  name[sizeof name - 1] = '\0';
  WaitList& list = ring->events;
  for (int i = 0; i < list.count;) {
    Element* e = list.items[i];
    if (cycle < e->skipUntil || e->disabled || !sameName(e->waitsFor, name)) {
      i++;
      continue;
    }
    if (e->kind == kPoint) {
      auto* p = static_cast<Point*>(e);
      timeline(ev);
      p->setEvent(ev);
      takeOut(list, p);
      p->target->activate(ev, p);
    } else if (e->kind == kLink) {
      auto* l = static_cast<Link*>(e);
      if (l->accept(ev)) {
        timeline(ev);
        l->setEvent(ev);
        const int reason = l->fire();
        takeOut(list, l);
        l->deactivate(reason);
      }
    }
    // The index moves on only if e is still in its place. With [entry, link1], firing link1 at
    // index 1 leaves [entry, link2]; the index stays 1 and link2 is looked at next, then skipped
    // by its skipUntil.
    i = i < list.count && list.items[i] == e ? i + 1 : i;
  }
  release(ev);
}

// The caller owns the first reference. A longer name is cut to 31 characters, and the zeroed array
// keeps its terminator.
RefEvent* eventNamed(const char* name) {
  auto* e = new RefEvent;
  std::strncpy(e->name, name, sizeof e->name - 1);
  return e;
}

// The benchmark's user code: the state code and the exit code (its transitions keep the
// default filter and action).
class RingState : public State {
 public:
  int onDo() override { return ++userCalls; }
  int onExit() override { return ++userCalls; }
};

}  // namespace proc

ProcRing* makeProcRing() {
  auto* ring = new ProcRing;
  for (int i = 0; i < kStates; i++) {
    ring->states[i] = new RingState;
    ring->states[i]->index = i;
    ring->links[i] = new Link;
    ring->links[i]->waitsFor = "next";
  }
  // A second pass, because each link points to the following state, which must already exist.
  for (int i = 0; i < kStates; i++) {
    ring->states[i]->ring = ring;
    ring->states[i]->leaving = ring->links[i];
    ring->links[i]->ring = ring;
    ring->links[i]->from = ring->states[i];
    ring->links[i]->to = ring->states[(i + 1) % kStates];
  }
  ring->entry = new Point;
  ring->entry->ring = ring;
  ring->entry->waitsFor = "begin";
  ring->entry->target = ring->states[0];
  ring->states[0]->restartPoint = ring->entry;
  ring->begin = eventNamed("begin");
  ring->next = eventNamed("next");
  ring->entry->activate(nullptr, nullptr);
  // The entry point was armed for the next cycle; without this step the "begin" dispatch would
  // skip it and no state would be entered.
  cycle++;
  dispatch(ring, ring->begin);
  return ring;
}

void deleteProcRing(ProcRing* ring) {
  // All elements drop their events first, so that the two releases at the end find the last
  // references and delete the events.
  for (int i = 0; i < kStates; i++) {
    ring->states[i]->clearEvent();
    ring->links[i]->clearEvent();
  }
  ring->entry->clearEvent();
  for (int i = 0; i < kStates; i++) {
    delete ring->states[i];
    delete ring->links[i];
  }
  delete ring->entry;
  release(ring->begin);
  release(ring->next);
  delete ring;
}

// The caller has to advance cycle before each call, the first after makeProcRing included; within
// the same cycle the newly armed link is skipped and the ring stays where it is.
void procDispatchNext(ProcRing* ring) { dispatch(ring, ring->next); }

int procCurrent(const ProcRing* ring) { return ring->current; }

}  // namespace logic_refs
