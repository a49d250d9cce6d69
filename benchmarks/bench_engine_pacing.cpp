// Real-time pacing of the runtime controller and its own cost per step.
//  BM_StepJitter30Hz: 3000 running steps at 30 Hz (100 s) with an empty world; each step's
//    start is compared with its place on the ideal schedule k / 30 s, anchored at the median
//    offset of all steps from the first step's schedule (anchor_us), so that a late first
//    wake-up does not shift every figure. Counters: median, 99th percentile and maximum of
//    the absolute deviation, in microseconds, and the 99th percentile measured from step 0
//    alone (p99_from_step0_us) beside them.
//  BM_EmptyStepCost: one running step of the controller, unpaced (free run), with an empty
//    world: the controller's own work per step (clock, GUI rings, clock words).
// The controller runs in this process on shared-memory keys of its own and a scratch install
// folder, both removed at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/shared_memory.h"
#include "core/temp_strings.h"
#include "engine/kernel/generated_entry.h"
#include "engine/kernel/rtc.h"
#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/fs.h"
#include "platform/process.h"
#include "platform/shared_memory.h"
#include "link/shared_word.h"

namespace {

// A world of one scenario whose step only notes when it ran.
class StampWorld : public RuntimeWorld {
 public:
  int readRuntime(const char*) override { return 0; }
  const char* databaseName() override { return "bench"; }
  const char* currentScenarioName() override { return "Bench"; }
  const char* firstScenarioName() override { return "Bench"; }
  int hasScenario(const char* name) override { return name && std::string(name) == "Bench"; }
  int buildScenarios(const char*) override { return built = 1; }
  int scenariosBuilt() override { return built; }
  const char* runningScenarioName() override { return "Bench"; }
  int takeScenario(const char*) override { return 1; }
  void relinkScenarios() override {}
  void activate(Event*) override {}
  void deactivate(int) override {}
  void start() override {}
  void pause() override {}
  void resume() override {}
  void stop() override {}
  void exitScenario() override {}
  void phase(int, MData*) override {}
  int step(double) override {
    if (stamps) stamps->push_back(clockNowNs());
    return 0;
  }
  int dispatchEvent(Event*, int) override { return 0; }
  Cv_Base* findEntity(const char*) override { return nullptr; }
  int entityEvent(Cv_Base*, Event*, int) override { return 0; }
  int interfaceMessage(const IfcMessage*, RtInterface*) override { return 0; }
  void navigationEvent(Event*) override {}
  int32_t startDateLow() override { return 0; }

  int built = 0;
  std::vector<int64_t>* stamps = nullptr;
};

StampWorld* world = nullptr;
RuntimeWorld* makeWorld() { return world = new StampWorld; }

// One controller on private keys and a scratch install folder.
class BenchEngine {
 public:
  BenchEngine() {
    const unsigned pid = static_cast<unsigned>(procSelfId()) & 0xFFFFu;
    for (int i = 0; i < 4; i++) keys_[i] = static_cast<int32_t>(0x38000000u | (pid << 8) | (i * 4u));
    const char* vars[4] = {"CRV_RTC_SHMKEY", "CRV_UPD_SHMKEY", "CRV_ENT_SHMKEY", "CRV_IFC_SHMKEY"};
    for (int i = 0; i < 4; i++) {
      char text[16];
      std::snprintf(text, sizeof text, "0x%08x", static_cast<unsigned>(keys_[i]));
      envSet(vars[i], text);
    }
    folder_ = "/tmp/bench_engine_pacing_" + std::to_string(procSelfId());
    fsMakeDirs(folder_.c_str());
    envSet("CORVANE_DIR", folder_.c_str());
    utilCleanup();
    generated_.databaseName = "bench";
    generated_.createWorld = makeWorld;
    cvSetGenerated(&generated_);
    rtc = new Cv_RTC;
    wordStore(&rtc->rtc_shm->sim_mode, RTC_Starting);
    rtc->tic();  // started
  }
  ~BenchEngine() {
    delete rtc;
    cvSetGenerated(nullptr);
    SharedMemMgr::releaseAll();
    for (int i = 0; i < 4; i++) shmRemoveKey(keys_[i]);
    shmRemoveKey(keys_[3] + 50);
    fsRemoveTree(folder_.c_str());
  }
  Cv_RTC* rtc = nullptr;

 private:
  int32_t keys_[4];
  std::string folder_;
  GeneratedEngine generated_;
};

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t i = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size()))) - 1;
  return v[std::min(i, v.size() - 1)];
}

void BM_StepJitter30Hz(benchmark::State& state) {
  const int steps = 3000;
  for (auto _ : state) {
    BenchEngine engine;
    std::vector<int64_t> stamps;
    stamps.reserve(steps + 1);
    world->stamps = &stamps;
    while (static_cast<int>(stamps.size()) < steps) engine.rtc->tic();
    world->stamps = nullptr;
    const double period = engine.rtc->getIntegrationTime() * 1e9;
    // Each step's offset from step 0's schedule; the schedule is then anchored at the median
    // offset, so that one late (or early) step 0 does not shift every figure.
    std::vector<double> offsets;
    for (int k = 1; k < steps; k++)
      offsets.push_back(static_cast<double>(stamps[k] - stamps[0]) - k * period);
    const double anchor = percentile(offsets, 0.5);
    std::vector<double> deviations;
    for (double offset : offsets) deviations.push_back(std::fabs(offset - anchor) / 1000.0);
    state.counters["anchor_us"] = anchor / 1000.0;
    // The figure measured from step 0 alone, beside it.
    std::vector<double> fromStep0;
    for (double offset : offsets) fromStep0.push_back(std::fabs(offset) / 1000.0);
    state.counters["p99_from_step0_us"] = percentile(fromStep0, 0.99);
    state.counters["median_us"] = percentile(deviations, 0.5);
    state.counters["p99_us"] = percentile(deviations, 0.99);
    state.counters["max_us"] = percentile(deviations, 1.0);
    state.counters["steps"] = steps;
  }
}
BENCHMARK(BM_StepJitter30Hz)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_EmptyStepCost(benchmark::State& state) {
  BenchEngine engine;
  wordStore(&engine.rtc->rtc_shm->max_speed, 1);  // unpaced: only the controller's own work
  for (auto _ : state) benchmark::DoNotOptimize(engine.rtc->tic());
  state.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EmptyStepCost)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
