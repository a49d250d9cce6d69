// The hand-written references of bench_logic_states, built in a translation unit of their own
// (logic_references.cpp) so that the compiler sees neither their states nor their guard where
// the benchmark loop calls them.
//
// - The hand machine: ten state objects in a ring; a transition compares the event's name
//   with the one the current state waits for, asks a guard through a function pointer, calls
//   the state's virtual exit action, stores the time it was left and the time the next one
//   was entered, and calls the next state's virtual entry action.
// - The procedure: the engine's transition made by hand with the same work, written as
//   directly as C++ allows: the same virtual calls (the acceptance and action of the
//   transition, the states' exit and state code, the elements' activation, deactivation,
//   reset, phase calls, monitor traces and event releases), the same time marks (five on the
//   states, the transition's rate base and its marks dropped) and the same list operations
//   (the transition out of and into the event list, the state out of and into the list of
//   running elements), the same holds and releases of the event, and, when the first state
//   is left, the re-arming of its entry point, over a ring of ten states whose event list
//   holds the entry point besides the waiting transition.
#pragma once

namespace logic_refs {

// Both references count the user code they reach here (so that none of it is optimised away).
extern int userCalls;
// The simulation time both references stamp with, and the procedure's engine cycle (a
// transition armed in one cycle fires from the next).
extern double clockNow;
extern int cycle;

// ---- the hand machine ----

class HandState {
 public:
  virtual ~HandState() = default;
  virtual void onEntry() = 0;
  virtual void onExit() = 0;

  const char* eventName = "";
  bool (*guard)() = nullptr;
  HandState* next = nullptr;
  double leftAt = 0.0;
  double enteredAt = 0.0;
};

struct HandMachine {
  HandState* current = nullptr;
  // One transition on the event of that name (nothing when the state does not wait for it or
  // the guard refuses).
  void dispatch(const char* name) {
    HandState* s = current;
    const char* a = s->eventName;
    const char* b = name;
    while (*a && *a == *b) {
      a++;
      b++;
    }
    if (*a != *b || !s->guard()) return;
    s->onExit();
    s->leftAt = clockNow;
    HandState* n = s->next;
    current = n;
    n->enteredAt = clockNow;
    n->onEntry();
  }
};

// Ten states in a ring, each waiting for "next"; the caller deletes them with deleteHandRing.
HandState* makeHandRing();
void deleteHandRing(HandState* first);

// ---- the procedure ----

struct ProcRing;
// A ring of ten states and their transitions, armed in its first state; its event "next".
ProcRing* makeProcRing();
void deleteProcRing(ProcRing* ring);
// One dispatch of the ring's event "next" (one transition).
void procDispatchNext(ProcRing* ring);
// The state the ring is in (0 to 9), for checking that both references went round.
int procCurrent(const ProcRing* ring);

}  // namespace logic_refs
