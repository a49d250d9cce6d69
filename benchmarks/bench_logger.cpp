// The run recorder's state records: one state of N entities a call (the sample's 3 and 500),
// written by the logger into its ".log" file, beside a plain fwrite loop of the same bytes
// (time, id and 92-byte record per entity, end marker) in the same run, the two taking turns
// by blocks of states. Counters: states per second, and the logger's rate over the loop's
// (the run fails when the median of an entity count's repetitions is below one half).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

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

// The ratios of every repetition, by entity count.
std::map<int, std::vector<double>> ratios;

std::string benchFolder() {
  return std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/bench_logger";
}

// Both loops are timed in processor time of this process (user and system: the writes'
// system calls count), so that time the shared machine gives to other processes does not
// count against either.
double cpuSeconds(std::clock_t from, std::clock_t to) { return static_cast<double>(to - from) / CLOCKS_PER_SEC; }

// The plain loop: `count` states from state `first` on, as the logger writes them (time, then
// id and export record per entity, then the end marker); its seconds.
double plainStates(FILE* f, int n, long first, long count) {
  EntityExport record{};
  const std::clock_t start = std::clock();
  for (long s = first; s < first + count; s++) {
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
  return cpuSeconds(start, std::clock());
}

// The two loops take turns, a block of states each, so that both meet the same load of the
// machine and of the file system.
constexpr long kBlock = 500;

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
  double seconds = 0, plain = 0;
  const std::string plainPath = benchFolder() + "/plain.bin";
  FILE* plainFile = std::fopen(plainPath.c_str(), "wb");
  if (!plainFile) {
    state.SkipWithError("cannot create the plain loop's file");
    return;
  }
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
    std::clock_t blockStart = std::clock();
    for (auto _ : state) {
      engineClock.currentTime += 1.0 / 30.0;
      logger.recordState(engineClock.currentTime);
      if (++states % kBlock == 0) {
        seconds += cpuSeconds(blockStart, std::clock());
        state.PauseTiming();
        plain += plainStates(plainFile, n, states - kBlock, kBlock);
        state.ResumeTiming();
        blockStart = std::clock();
      }
    }
    logger.stop(RTC_Idle);
    std::remove(logger.fileName(".log").c_str());
    for (const char* ext : {".ent", ".evt", ".usr", ".rec"}) std::remove(logger.fileName(ext).c_str());
    cvCurrentScenario = nullptr;
    scen.entities.clear();
  }
  std::fclose(plainFile);
  std::remove(plainPath.c_str());
  rtc_shm = held;
  state.counters["states_per_s"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
  if (seconds > 0 && plain > 0) {
    const double ratio = plain / seconds;   // logger rate over the loop's
    state.counters["vs_fwrite"] = ratio;
    ratios[n].push_back(ratio);
  }
}

}  // namespace

// 20,000 states: eleven minutes of a run recorded every step at 30 Hz (the file of a
// recording, not an unbounded one, is what is measured).
BENCHMARK(BM_StateRecords)->Arg(3)->Arg(500)->Iterations(20000);

// The run fails when the median ratio of an entity count's repetitions is below one half,
// judged after the run (repetitions that all stop with an error leave the library nothing to
// aggregate, and its statistics then crash).
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  int status = 0;
  for (auto& [n, list] : ratios) {
    std::sort(list.begin(), list.end());
    const double median = list[list.size() / 2];
    std::printf("%d entities: state records at %.2f of a plain fwrite loop's rate (median of %zu)%s\n", n,
                median, list.size(), median < 0.5 ? ": below half" : "");
    if (median < 0.5) status = 1;
  }
  return status;
}
