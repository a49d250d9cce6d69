// Spawning N entities (N = 1,000, 10,000, 30,000) into a running engine as rundesk creates
// them, then STOP. The engine is this build's test engine in a child process (the runtime
// library with the fixture classes of the test database, a catalog entry "Truck", the fixture's
// own records off), its entity
// pool and event rings raised as the settings file raises them (pool N + 100, both event rings
// 1,000 slots). This program plays the GUI: it pushes on the GUI-to-engine ring the "_NewEnt"
// record rundesk's Create pushes (the catalog entry's name as the new name, the catalog entry,
// the base class, the map's centre), as fast as the ring takes them, and pops the engine's
// events as rundesk's pump does; the spawn is over when the engine has announced the N-th new
// entity. Then STOP (the control block's state word), over when the engine's console says
// "Simulation stopped!", the GUI still popping its events.
// Each round is one engine run (one iteration). Counters: spawn_s and stop_s (seconds),
// per_entity_us (the spawn's time over N), announced (the engine's "_NewEnt" announcements, N
// when every entity was made).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "engine/tests/support/engine_run.h"
#include "link/link_blocks.h"
#include "link/link_state.h"
#include "link/ring_records.h"
#include "link/rt_events.h"
#include "link/shared_word.h"
#include "platform/clock.h"

namespace {

constexpr int kRingSlots = 1000;
constexpr int kWaitSeconds = 300;   // a run that takes longer is reported as failed

double secondsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The GUI's side of the two event rings, in this process.
class GuiSide {
 public:
  explicit GuiSide(UpdSharedMem* upd) {
    gui_.attach(upd, "gui", kRingSlots);
    sim_.attach(upd, "sim", kRingSlots);
  }
  bool bound() const { return gui_.isBound() && sim_.isBound(); }

  // rundesk's Create of a catalog entry in a live run (ScnRep::newEntity).
  void create(const char* catalog, float x, float y) {
    EvtData payload;
    std::memset(&payload, 0, sizeof payload);
    putFieldText(payload.new_ent.name, sizeof payload.new_ent.name, catalog);
    putFieldText(payload.new_ent.catg, sizeof payload.new_ent.catg, catalog);
    putFieldText(payload.new_ent.base, sizeof payload.new_ent.base, "Entity");
    payload.new_ent.x = x;
    payload.new_ent.y = y;
    gui_.push("_NewEnt", "", &payload, 0, 0);
  }
  // Room for one more record in the ring itself (nothing waits on the overflow stack).
  bool roomInRing() { return gui_.stackSize() == 0 && !gui_.channel().full(); }
  // The pump: every event waiting now; the "_NewEnt" ones counted.
  int pump() {
    int n = 0;
    while (sim_.pending() > 0) {
      const EvtRecord* e = sim_.pop();
      if (!e) break;
      n++;
      if (std::strcmp(e->name, "_NewEnt") == 0) announced++;
    }
    return n;
  }

  long announced = 0;

 private:
  RtEvents gui_, sim_;
};

// Reads what the engine's console file gained since the last look.
class ConsoleTail {
 public:
  explicit ConsoleTail(const std::string& path) : path_(path) {}
  bool saw(const char* text) {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return false;
    in.seekg(static_cast<std::streamoff>(read_));
    std::string more((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    read_ += more.size();
    // A line cut at the end of the last look is looked at again with its rest.
    window_ = window_.substr(window_.size() > 200 ? window_.size() - 200 : 0) + more;
    return window_.find(text) != std::string::npos;
  }

 private:
  std::string path_;
  size_t read_ = 0;
  std::string window_;
};

void BM_SpawnThenStop(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  if (!std::getenv("CRV_BIN_DIR")) setenv("CRV_BIN_DIR", CRV_BIN_DIR_PATH, 1);
  double spawnSum = 0, stopSum = 0;
  long announced = 0;
  for (auto _ : state) {
    EngineRun run;
    run.writeScenarios({ExportScenario{"Basic", {}, {"Truck"}, true}});
    const std::string pool = std::to_string(n + 100), ring = std::to_string(kRingSlots);
    if (!run.start({"--quiet", "--pool-size", pool, "--gui-ring", ring, "--sim-ring", ring}) ||
        !run.waitForState(RTC_Idle)) {
      state.SkipWithError("the test engine did not start");
      return;
    }
    wordStore(&run.control()->sim_mode, RTC_Starting);
    if (!run.waitForState(RTC_Started)) {
      state.SkipWithError("the run did not start");
      return;
    }
    GuiSide gui(run.update());
    if (!gui.bound()) {
      state.SkipWithError("the event rings could not be attached");
      return;
    }
    const auto t0 = std::chrono::steady_clock::now();
    int pushed = 0;
    while (gui.announced < n && secondsSince(t0) < kWaitSeconds) {
      bool busy = false;
      while (pushed < n && gui.roomInRing()) {
        gui.create("Truck", 400.0f, 300.0f);
        pushed++;
        busy = true;
      }
      if (gui.pump() > 0) busy = true;
      if (!busy) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const double spawn = secondsSince(t0);
    announced = gui.announced;
    if (announced != n) {
      state.SkipWithError("the engine did not announce every new entity in time");
      return;
    }
    ConsoleTail console(run.outputPath());
    const auto t1 = std::chrono::steady_clock::now();
    wordStore(&run.control()->sim_mode, RTC_Stopping);
    bool stopped = false;
    while (!stopped && secondsSince(t1) < kWaitSeconds) {
      if (gui.pump() == 0) std::this_thread::sleep_for(std::chrono::microseconds(500));
      stopped = console.saw("Simulation stopped!");
    }
    const double stop = secondsSince(t1);
    if (!stopped) {
      state.SkipWithError("the engine did not reach \"Simulation stopped!\" in time");
      return;
    }
    state.SetIterationTime(spawn);
    spawnSum += spawn;
    stopSum += stop;
    wordStore(&run.control()->sim_mode, RTC_Terminated);
    if (run.waitExit() != 0) {
      state.SkipWithError("the test engine did not end cleanly");
      return;
    }
  }
  const double rounds = static_cast<double>(state.iterations());
  state.counters["spawn_s"] = spawnSum / rounds;
  state.counters["stop_s"] = stopSum / rounds;
  state.counters["per_entity_us"] = spawnSum / rounds / n * 1e6;
  state.counters["announced"] = static_cast<double>(announced);
}

}  // namespace

BENCHMARK(BM_SpawnThenStop)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
