// The run recorder's state records: one state of N entities a call (the sample's 3 and 500),
// written by the logger into its ".log" file, beside a plain fwrite loop of the same bytes
// (time, id and 92-byte record per entity, end marker) in the same run. Counters: states per
// second, and the logger's rate over the loop's (the run fails below one half).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/type_codes.h"
#include "engine/control/run_logger.h"
#include "benchmarks/support/bench_entity.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_scenario.h"
#include "engine/kernel/engine_clock.h"
#include "link/link_blocks.h"
#include "link/link_state.h"
#include "platform/fs.h"

namespace {

class BenchScenario : public Cv_Scenario {
 public:
  BenchScenario() : Cv_Scenario(1) {}
  int init(int, MData*) override { return 0; }
  int tic() override { return 0; }
  Cv_Entity* createEntity(const char*, int, int) override { return nullptr; }
  Cv_Entity* createEntity(const char*, Cv_Entity*, WCoord&, const char*) override { return nullptr; }
  Cv_Entity* createEntity(const char*, const char*, WCoord&, const char*) override { return nullptr; }
  Cv_Entity* createPlayer(int) override { return nullptr; }
  int react(Event*) override { return 0; }
  void loadFacts() override {}
  void draw(int) override {}
  void drawExtras() override {}
};

std::string benchFolder() {
  return std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/bench_logger";
}

// Seconds taken by the plain loop writing the same bytes `states` times.
double plainLoop(int n, long states) {
  const std::string path = benchFolder() + "/plain.bin";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  EntityExport record{};
  const auto start = std::chrono::steady_clock::now();
  for (long s = 0; s < states; s++) {
    const float t = static_cast<float>(s) / 30.0f;
    std::fwrite(&t, sizeof t, 1, f);
    for (int i = 0; i < n; i++) {
      const int32_t id = i + 1;
      record.x = i + t;
      std::fwrite(&id, sizeof id, 1, f);
      std::fwrite(&record, sizeof record, 1, f);
    }
    std::fwrite(&LOG_STATE_END, sizeof LOG_STATE_END, 1, f);
  }
  std::fclose(f);
  const auto end = std::chrono::steady_clock::now();
  std::remove(path.c_str());
  return std::chrono::duration<double>(end - start).count();
}

void BM_StateRecords(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  fsMakeDirs(benchFolder().c_str());
  RtcSharedMem block;
  std::memset(&block, 0, sizeof block);
  block.logger_mode = RTC_LoggerRecording;
  RtcSharedMem* held = rtc_shm;
  rtc_shm = &block;
  engineClockReset();
  long states = 0;
  double seconds = 0;
  {
    BenchScenario scen;
    scen.entities.usesPool = false;
    for (int i = 0; i < n; i++) scen.entities.add(new BenchEntity(i + 1));
    cvCurrentScenario = &scen;
    RunLogger logger(nullptr);
    RunLogger::Settings settings;
    settings.period = 1;
    settings.folder = benchFolder();
    logger.setSettings(settings);
    logger.setDatabaseName("bench");
    logger.prepare("Basic", nullptr);
    logger.start();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
      engineClock.currentTime += 1.0 / 30.0;
      logger.recordState(engineClock.currentTime);
      states++;
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    logger.stop(RTC_Idle);
    std::remove(logger.fileName(".log").c_str());
    for (const char* ext : {".ent", ".evt", ".usr", ".rec"}) std::remove(logger.fileName(ext).c_str());
    cvCurrentScenario = nullptr;
    scen.entities.clear();
  }
  rtc_shm = held;
  const double plain = plainLoop(n, states);
  state.counters["states_per_s"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
  if (seconds > 0 && plain > 0) {
    const double ratio = plain / seconds;   // logger rate over the loop's
    state.counters["vs_fwrite"] = ratio;
    if (ratio < 0.5) {
      const std::string why = "state records at " + std::to_string(ratio) + " of the rate of a plain fwrite loop (below half)";
      state.SkipWithError(why.c_str());
    }
  }
}

}  // namespace

// 20,000 states: eleven minutes of a run recorded every step at 30 Hz (the file of a
// recording, not an unbounded one, is what is measured).
BENCHMARK(BM_StateRecords)->Arg(3)->Arg(500)->Iterations(20000);
BENCHMARK_MAIN();
