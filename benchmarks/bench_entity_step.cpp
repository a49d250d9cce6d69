// One engine step of the entity list with N entities (N = 100, 1,000 and 10,000; with a logic
// and dynamics 1,000, 10,000 and 100,000):
// - BM_EntityListStep: each entity serves one entry point from its cycle wait list (the point
//   waits again from its trigger, so every step serves it);
// - BM_EntityListStepLogicAndDynamics: each entity runs a logic of the sample's kind, written
//   as the code generator writes one (element tables, generated element classes with their
//   user code, built against the shared design), and a model holding linear dynamics; the
//   step reaches them through the engine's own hooks, as simengine_drone installs them (the
//   logic hooks of the engine library and installModelHooks). The logic is a ring of ten
//   states; each transition's condition (user code) holds for one poll in ten, so that every
//   entity changes state every tenth step; the do code reads the entity's speed.
// Counters: per_entity, the time of one entity's step (seconds); p50_ms and p99_ms, the median
// and 99th percentile of single steps, and transitions_per_step (the logic benchmark).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "behaviour/logic.h"
#include "behaviour/state.h"
#include "behaviour/transition.h"
#include "core/id_counter.h"
#include "core/type_codes.h"
#include "benchmarks/support/bench_entity.h"
#include "engine/behaviour/logic.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_entity_list.h"
#include "engine/kernel/engine_clock.h"
#include "engine/entity/entity_hooks.h"
#include "engine/models/dyn_linear.h"
#include "engine/models/model_runtime.h"

void installModelHooks();

namespace {

class EntryPoint : public Cv_Base {
 public:
  EntryPoint(Cv_Entity* owner, int id) : Cv_Base(id, TT_EPoint) { entity = owner; }
  int init(int, MData*) override { return 0; }
  int tic() override { return 0; }
  BaseItem* getDb() override { return nullptr; }
  int rebuild() override { return 1; }
  long fired = 0;
};

int fire(Cv_Base* point, Event*) {
  EntryPoint* p = static_cast<EntryPoint*>(point);
  p->fired++;
  p->entity->waitCycle(p);
  return 0;
}

void BM_EntityListStep(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engineClockReset();
  // A stand-in point: the engine's trigger comes back after the run.
  const BehaviourHooks saved = behaviourHooks;
  behaviourHooks.trigger = fire;
  Cv_EntityList list;
  list.usesPool = false;
  for (int i = 0; i < n; i++) {
    BenchEntity* e = new BenchEntity(i + 1);
    EntryPoint* p = new EntryPoint(e, 100000 + i);
    e->points.addElem(p);
    e->waitCycle(p);
    list.add(e);
  }
  long steps = 0;
  for (auto _ : state) {
    engineClock.cycle++;
    engineClock.currentTime += 1.0 / 30.0;
    list.tic(static_cast<int>(engineClock.currentTime));
    steps++;
  }
  const long fired = static_cast<EntryPoint*>(list.get(0)->points.get(0))->fired;
  if (fired != steps) state.SkipWithError("an entry point was not served every step");
  state.counters["per_entity"] = benchmark::Counter(
      static_cast<double>(steps) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  list.clear();
  behaviourHooks = saved;
  engineClockReset();
}

// ---- an entity of the sample's kind ---------------------------------------------------------

constexpr int kStates = 10;
constexpr int kPollsPerState = 10;
long transitions = 0;
double speedSeen = 0;   // what the do code read (kept so that it is not optimised away)

class SampleEntity : public BenchEntity {
 public:
  using BenchEntity::BenchEntity;
  BasicDyn* getDyn() override { return dyn; }
  LinearDyn* dyn = nullptr;
};

// The generated element classes: the state's do code reads the entity's speed, the
// transition's condition holds for one poll in ten and its action counts the transition.
class RingState : public Cv_State {
 public:
  using Cv_State::Cv_State;
  int onDo() override {
    BasicDyn* d = entity ? entity->getDyn() : nullptr;
    speedSeen += d ? d->getSpeed() : 0.0;
    return 1;
  }
};

class RingLink : public Cv_Link {
 public:
  using Cv_Link::Cv_Link;
  int cond() override { return ++polls % kPollsPerState == 0; }
  void act() override { transitions++; }
  int polls = 0;
};

// The design of the ring (one for every entity, as a database holds one design per logic)
// and the tables the generator writes for it.
struct RingDesign {
  RingDesign() : design(nullptr, "Ring") {
    savedIdMode = getIdMode();
    setIdMode(1);
    StateRep* s[kStates];
    int nextId = 100;
    for (int i = 0; i < kStates; i++) {
      char name[8];
      std::snprintf(name, sizeof name, "S%d", i);
      s[i] = static_cast<StateRep*>(design.createElement(TT_State, 0, 0, name));
      states.push_back(rowOf(s[i], nextId++));
    }
    for (int i = 0; i < kStates; i++) {
      char name[8];
      std::snprintf(name, sizeof name, "T%d", i);
      LinkRep* l = design.addTransition(TT_Link, s[i], 0, s[(i + 1) % kStates], 0, name);
      l->trigger.conditionMode = 15;
      l->rate.period = 0;
      links.push_back(rowOf(l, nextId++));
    }
    points.push_back(LogicPointRow{});
    states.push_back(LogicElementRow{});
    links.push_back(LogicElementRow{});
  }
  ~RingDesign() { setIdMode(savedIdMode); }
  static LogicElementRow rowOf(BaseObj* e, int id) {
    LogicElementRow r;
    std::memset(&r, 0, sizeof r);
    r.valid = 1;
    e->id = id;
    r.id = id;
    std::snprintf(r.name, sizeof r.name, "%s", e->name);
    return r;
  }
  LogkRep design;
  std::vector<LogicPointRow> points;
  std::vector<LogicElementRow> states, links;
  int savedIdMode = 0;
};

class RingLogic : public Cv_Logic {
 public:
  explicit RingLogic(const RingDesign& d) : Cv_Logic(1), tables(d) {}
  int init(int, MData*) override { return 1; }
  int tic() override { return AGAIN; }
  const LogicPointRow* getPointTbl() override { return tables.points.data(); }
  const LogicElementRow* getTaskTbl() override { return nullptr; }
  const LogicElementRow* getStateTbl() override { return tables.states.data(); }
  const LogicElementRow* getLinkTbl() override { return tables.links.data(); }
  const LogicElementRow* getWatcherTbl() override { return nullptr; }
  Cv_Point* createPoint(int type, int id, int ptype, int pid) override {
    return new Cv_Point(type, id, ptype, pid);
  }
  Cv_Task* createTask(int) override { return nullptr; }
  Cv_State* createState(int id) override { return new RingState(id); }
  Cv_Link* createLink(int id) override { return new RingLink(id); }
  Cv_Watcher* createWatcher(int) override { return nullptr; }
  const RingDesign& tables;
};

// The entity's model: linear dynamics at 20 m/s in the plane, stepped every cycle.
Cv_Model* dynamicsModel(SampleEntity* e, int id) {
  auto* model = new Cv_Model(id);
  model->setEntity(e);
  auto* d = new LinearDyn(id + 1);
  d->entity = e;
  d->setDefault();
  d->init(INIT, nullptr);
  d->dim = 2;
  d->hold = 0;
  d->Cv_CycleRate::reset(1, 0, 1);  // every cycle
  d->timeBase = engineClock.currentTime;
  d->setSpeed(20.0);
  model->components.addElem(d);
  model->addToCycle(d);
  e->dyn = d;
  return model;
}

void BM_EntityListStepLogicAndDynamics(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engineClockReset();
  const BehaviourHooks savedHooks = behaviourHooks;
  const EntityBuilders savedBuilders = entityBuilders;
  installModelHooks();
  RingDesign design;
  Cv_EntityList list;
  list.usesPool = false;
  for (int i = 0; i < n; i++) {
    auto* e = new SampleEntity(i + 1);
    e->models.addElem(dynamicsModel(e, 200000 + 2 * i));
    auto* lg = new RingLogic(design);
    lg->db = &design.design;
    lg->setEntity(e);
    if (!lg->build()) {
      delete lg;
      delete e;
      state.SkipWithError("the ring logic was refused");
      return;
    }
    e->logics.addElem(lg);
    lg->activate(nullptr, nullptr);
    list.add(e);
  }
  // Each logic enters its first state as generated code enters one by name.
  engineClock.cycle++;
  for (int i = 0; i < n; i++)
    static_cast<Cv_Logic*>(list.get(i)->logics.get(0))->activateByName(TT_State, "S0", "");
  // Two rounds of the ring first, so that every element has met each of its time marks and
  // kept them aside for reuse once (the engine then runs without allocating).
  for (int k = 0; k < 2 * kStates * kPollsPerState; k++) {
    engineClock.cycle++;
    engineClock.currentTime += 1.0 / 30.0;
    list.tic(static_cast<int>(engineClock.currentTime));
  }
  transitions = 0;
  std::vector<double> stepMs;
  stepMs.reserve(4096);
  long steps = 0;
  for (auto _ : state) {
    engineClock.cycle++;
    engineClock.currentTime += 1.0 / 30.0;
    const auto t0 = std::chrono::steady_clock::now();
    list.tic(static_cast<int>(engineClock.currentTime));
    const auto t1 = std::chrono::steady_clock::now();
    if (stepMs.size() < stepMs.capacity())
      stepMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    steps++;
  }
  benchmark::DoNotOptimize(speedSeen);
  // One transition an entity every tenth step: more means states running side by side.
  if (steps > 0 && (transitions < steps * n / kPollsPerState - n ||
                    transitions > steps * n / kPollsPerState + n))
    state.SkipWithError("the entities did not change state as their conditions asked");
  std::sort(stepMs.begin(), stepMs.end());
  if (!stepMs.empty()) {
    state.counters["p50_ms"] = stepMs[stepMs.size() / 2];
    state.counters["p99_ms"] = stepMs[std::min(stepMs.size() - 1, stepMs.size() * 99 / 100)];
  }
  state.counters["transitions_per_step"] =
      steps > 0 ? static_cast<double>(transitions) / static_cast<double>(steps) : 0.0;
  state.counters["per_entity"] = benchmark::Counter(
      static_cast<double>(steps) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  list.clear();
  behaviourHooks = savedHooks;
  entityBuilders = savedBuilders;
  engineClockReset();
}

}  // namespace

BENCHMARK(BM_EntityListStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EntityListStepLogicAndDynamics)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
// A step of 100,000 entities takes tens of milliseconds: in the default half second a
// repetition would hold some ten steps, one state change of every entity or none by the
// phase it starts at, and its p99 would be its slowest step. Three seconds hold some fifty.
BENCHMARK(BM_EntityListStepLogicAndDynamics)
    ->Arg(100000)
    ->MinTime(3.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
