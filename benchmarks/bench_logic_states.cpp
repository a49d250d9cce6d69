// A logic of ten states in a ring, each left for the next on the event "next": nanoseconds
// per transition through the runtime logic engine (event dispatch, the transition's action,
// the state's exit and do code, re-arming of the next state's transitions), beside three
// references measured in the same run:
// - BM_SwitchStateMachineTransition: a switch over the current state that compares the same
//   event name and calls the same two functions;
// - BM_HandMachineTransition: ten state objects, each transition an event-name compare, a
//   guard through a function pointer, a virtual exit action, two stored time stamps and a
//   virtual entry action (states and guard in another translation unit);
// - BM_TransitionProcedureReference: the engine's transition made by hand, with the same
//   virtual calls, time marks, list operations and event holds, written as directly as C++
//   allows in another translation unit (benchmarks/support/logic_references.h says what it
//   does).
// Counter allocs_per_transition: the heap allocations a transition makes (the counting
// allocator of benchmarks/support), which should be 0.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "benchmarks/support/counting_alloc.h"
#include "benchmarks/support/logic_references.h"
#include "behaviour/logic.h"
#include "behaviour/state.h"
#include "behaviour/transition.h"
#include "core/id_counter.h"
#include "core/type_codes.h"
#include "dbobj/point_rep.h"
#include "engine/kernel/engine_clock.h"
#include "engine/behaviour/logic.h"

namespace {

constexpr int kStates = 10;
int calls = 0;   // user code reached (kept so that neither side is optimised away)

class RingState : public Cv_State {
 public:
  using Cv_State::Cv_State;
  int onDo() override { return ++calls; }
  int onExit() override { return ++calls; }
};

class RingLogic : public Cv_Logic {
 public:
  RingLogic() : Cv_Logic(1) {}
  int init(int, MData*) override { return 1; }
  int tic() override { return AGAIN; }
  const LogicPointRow* getPointTbl() override { return points_.data(); }
  const LogicElementRow* getTaskTbl() override { return nullptr; }
  const LogicElementRow* getStateTbl() override { return states_.data(); }
  const LogicElementRow* getLinkTbl() override { return links_.data(); }
  const LogicElementRow* getWatcherTbl() override { return nullptr; }
  Cv_Point* createPoint(int type, int id, int ptype, int pid) override {
    return new Cv_Point(type, id, ptype, pid);
  }
  Cv_Task* createTask(int) override { return nullptr; }
  Cv_State* createState(int id) override { return new RingState(id); }
  Cv_Link* createLink(int id) override { return new Cv_Link(id); }
  Cv_Watcher* createWatcher(int) override { return nullptr; }

  std::vector<LogicPointRow> points_;
  std::vector<LogicElementRow> states_, links_;
};

LogicElementRow rowOf(BaseObj* e, int id) {
  LogicElementRow r;
  std::memset(&r, 0, sizeof r);
  r.valid = 1;
  e->id = id;
  r.id = id;
  std::snprintf(r.name, sizeof r.name, "%s", e->name);
  return r;
}

void BM_LogicEngineTransition(benchmark::State& state) {
  setIdMode(1);
  LogkRep design(nullptr, "Ring");
  auto lg = std::make_unique<RingLogic>();
  StateRep* s[kStates];
  int nextId = 100;
  for (int i = 0; i < kStates; i++) {
    char name[8];
    std::snprintf(name, sizeof name, "S%d", i);
    s[i] = static_cast<StateRep*>(design.createElement(TT_State, 0, 0, name));
    lg->states_.push_back(rowOf(s[i], nextId++));
  }
  for (int i = 0; i < kStates; i++) {
    char name[8];
    std::snprintf(name, sizeof name, "T%d", i);
    LinkRep* l = design.addTransition(TT_Link, s[i], 0, s[(i + 1) % kStates], 0, name);
    l->trigger.eventMode = 14;
    l->trigger.setKeywords("next");
    l->rate.period = 0;
    lg->links_.push_back(rowOf(l, nextId++));
  }
  PointRep* in = static_cast<PointRep*>(s[0]->getPoint(TT_EPoint));
  if (!in) in = s[0]->createPoint(TT_EPoint);
  in->trigger.eventMode = 14;
  in->trigger.setKeywords("begin");
  LogicPointRow p;
  std::memset(&p, 0, sizeof p);
  p.valid = 1;
  p.type = TT_EPoint;
  in->id = nextId++;
  p.id = in->id;
  std::snprintf(p.name, sizeof p.name, "S0");
  p.leadsToType = TT_State;
  p.leadsToId = s[0]->id;
  lg->points_.push_back(p);
  lg->points_.push_back(LogicPointRow{});
  lg->states_.push_back(LogicElementRow{});
  lg->links_.push_back(LogicElementRow{});
  lg->db = &design;
  if (!lg->build()) {
    state.SkipWithError("the ring logic was refused");
    return;
  }
  engineClock.currentTime = 0.0;
  engineClock.cycle = 0;
  lg->activate(nullptr, nullptr);
  Event* begin = new Event("begin", T_None, nullptr, nullptr);
  Event* next = new Event("next", T_None, nullptr, nullptr);
  engineClock.cycle++;
  lg->dispatchEvent(begin, 3, nullptr);
  // One round of the ring first, so that every state has met each of its time marks once.
  for (int i = 0; i < kStates; i++) {
    engineClock.cycle++;
    lg->dispatchEvent(next, 3, nullptr);
  }
  int64_t allocations = 0;
  {
    benchalloc::Count count;
    for (auto _ : state) {
      engineClock.cycle++;   // a transition armed in one cycle fires from the next
      lg->dispatchEvent(next, 3, nullptr);
    }
    allocations = count.allocations();
  }
  benchmark::DoNotOptimize(calls);
  state.SetItemsProcessed(state.iterations());
  state.counters["allocs_per_transition"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
  lg.reset();
  begin->release();
  next->release();
}
BENCHMARK(BM_LogicEngineTransition);

// The same ring written as a switch over the current state.
struct SwitchMachine {
  int current = 0;
  static int onDo() { return ++calls; }
  static int onExit() { return ++calls; }
  void dispatch(const char* name) {
    switch (current) {
#define RING_CASE(n)                          \
  case n:                                     \
    if (std::strcmp(name, "next") == 0) {     \
      onExit();                               \
      current = (n + 1) % kStates;            \
      onDo();                                 \
    }                                         \
    break;
      RING_CASE(0) RING_CASE(1) RING_CASE(2) RING_CASE(3) RING_CASE(4)
      RING_CASE(5) RING_CASE(6) RING_CASE(7) RING_CASE(8) RING_CASE(9)
#undef RING_CASE
      default: break;
    }
  }
};

void BM_SwitchStateMachineTransition(benchmark::State& state) {
  SwitchMachine m;
  const char* volatile name = "next";
  for (auto _ : state) {
    m.dispatch(name);
    benchmark::DoNotOptimize(m.current);
  }
  benchmark::DoNotOptimize(calls);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SwitchStateMachineTransition);

void BM_HandMachineTransition(benchmark::State& state) {
  logic_refs::HandState* first = logic_refs::makeHandRing();
  logic_refs::HandMachine m;
  m.current = first;
  const char* volatile name = "next";
  for (auto _ : state) {
    logic_refs::clockNow += 1.0 / 30.0;
    m.dispatch(name);
    benchmark::DoNotOptimize(m.current);
  }
  if ((m.current == first) != (state.iterations() % kStates == 0))
    state.SkipWithError("the ring missed a transition");
  benchmark::DoNotOptimize(logic_refs::userCalls);
  state.SetItemsProcessed(state.iterations());
  logic_refs::deleteHandRing(first);
}
BENCHMARK(BM_HandMachineTransition);

void BM_TransitionProcedureReference(benchmark::State& state) {
  logic_refs::ProcRing* ring = logic_refs::makeProcRing();
  // One round first, as the engine's ring makes.
  for (int i = 0; i < kStates; i++) {
    logic_refs::cycle++;
    logic_refs::procDispatchNext(ring);
  }
  int64_t allocations = 0;
  {
    benchalloc::Count count;
    for (auto _ : state) {
      logic_refs::cycle++;
      logic_refs::procDispatchNext(ring);
    }
    allocations = count.allocations();
  }
  if (logic_refs::procCurrent(ring) != static_cast<int>(state.iterations() % kStates))
    state.SkipWithError("the ring missed a transition");
  benchmark::DoNotOptimize(logic_refs::userCalls);
  state.SetItemsProcessed(state.iterations());
  state.counters["allocs_per_transition"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
  logic_refs::deleteProcRing(ring);
}
BENCHMARK(BM_TransitionProcedureReference);

}  // namespace

BENCHMARK_MAIN();
