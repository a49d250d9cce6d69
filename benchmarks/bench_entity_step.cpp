// One engine step of the entity list with N entities, each serving one entry point from its
// cycle wait list (the point waits again from its trigger, so every step serves it), for
// N = 100, 1,000 and 10,000. Counter per_entity: the time of one entity's step (seconds).
#include <benchmark/benchmark.h>

#include "core/type_codes.h"
#include "benchmarks/support/bench_entity.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_entity_list.h"
#include "engine/kernel/engine_clock.h"
#include "engine/entity/entity_hooks.h"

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

}  // namespace

BENCHMARK(BM_EntityListStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
