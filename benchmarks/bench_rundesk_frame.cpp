// One frame of rundesk's map view during a live run with N running entities (N = 0, 100,
// 1,000, 10,000), drawn as rundesk draws it: the view's paint (the scenario with every entity's
// symbol, label and history track through the default drawing plug-in, the status text, the
// pump of the engine's rings) and the buffer swap, on an offscreen surface of the view's size
// (812 x 705 pixels) under the current X display (Xvfb with Mesa llvmpipe in `make bench`).
// The sample database is staged in a scratch install, as the GUI tests stage it. This
// program plays the engine's side of the link: it announces the entities with the "_NewEnt"
// events the engine sends, turns their history tracks on ("_EntHTrack"), and before every
// frame moves each one along its circle in its entity-pool record and advances the run's
// time, as an engine step does. Before the first measured frame the run goes on for as long as
// a history track lasts (20 s of run time, at 60 frames a second), so that the tracks hold as
// many points as they ever will; the run is kept for the later measurements of the same N
// (Google Benchmark's rounds and repetitions), which go on from where it stands.
// Counters: fps (frames a second), per_entity (seconds a frame costs per entity: the frame
// time over N), allocs_per_frame and allocs_per_entity_frame (heap allocations of the GUI's
// code in a frame, from the counting allocator of benchmarks/support), driver_allocs_per_frame
// (those the OpenGL driver makes by itself); allocs_per_added_entity and
// driver_allocs_per_added_entity: how many more allocations a frame makes for each entity
// beyond the last smaller N measured in this run of the program (0 when a frame's allocations
// do not grow with the entities); shapes_per_frame: the flat shapes a frame gathers into the
// drawing context's shape batch.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "benchmarks/support/counting_alloc.h"
#include "benchmarks/support/offscreen_surface.h"
#include "database/database.h"
#include "database/db_parts.h"
#include "database/entity.h"
#include "database/preferences.h"
#include "database/scenario.h"
#include "draw/opengl_lib.h"
#include "link/link_attach.h"
#include "link/link_state.h"
#include "link/shared_word.h"
#include "maps/terrain_rep.h"
#include "platform/clock.h"
#include "platform/process.h"
#include "rundesk/desk.h"
#include "rundesk/tests/support/desk_lists.h"
#include "rundesk/tests/support/desk_test_env.h"

namespace {

constexpr int kWidth = 812;    // the map view of rundesk's dialog
constexpr int kHeight = 705;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kTrackSeconds = 20;   // the history track asked for each entity

// One moving entity of the stand-in engine.
struct Mover {
  int32_t id;
  EntityExport* record;
  double cx, cy, radius, phase, rate;
};

class FrameRun {
 public:
  // Shared-memory keys of this process, so that no other link on the machine is met.
  FrameRun() {
    const int base = 0x4c000000 | ((procSelfId() & 0xffff) << 8);
    const char* names[] = {"CRV_RTC_SHMKEY", "CRV_UPD_SHMKEY", "CRV_ENT_SHMKEY",
                           "CRV_IFC_SHMKEY"};
    const int offsets[] = {0, 1, 2, 4};
    for (int i = 0; i < 4; i++) {
      char value[16];
      std::snprintf(value, sizeof value, "0x%08x", base + offsets[i]);
      setenv(names[i], value, 1);
    }
    setenv("CRV_SAMPLES", CRV_SAMPLES_DIR, 1);
    setenv("CRV_LIB_DIR", CRV_LIB_DIR_PATH, 1);
  }
  ~FrameRun() {
    desk_.destroyView();
    hold_.reset();
    forgetLink();
  }

  // The view made, the first scenario loaded and its run started as START starts it, then
  // n entities announced and followed by frames until the GUI holds them all.
  bool setUp(int n, std::string* why) {
    if (!surface_.open(why)) return false;
    if (!stageSampleInstall(install_)) {
      *why = "cannot stage the sample install";
      return false;
    }
    preferences()->rtEntPoolSize = n + 100;   // the pool raised through the settings
    if (desk_.createView(kWidth, kHeight) != 0) {
      *why = "the view was not made: " + desk_.lastMessage();
      return false;
    }
    desk_.fillScenarios();
    lists_.currentRow[IDC_SCENARIOS] = 0;
    desk_.load();
    ScnRep* s = desk_.scenario();
    if (!s || !s->mapArea || !upd_shm || !rtc_shm) {
      *why = "no scenario with a map area, or no link";
      return false;
    }
    if (!hold_->start(why)) return false;
    Database* db = desk_.database();
    db->resetRuntime();
    db->startRuntime();
    s->sendGuiReady();
    s->resetEntities();
    wordStore(&rtc_shm->eff_freq, 60);
    wordStore(&rtc_shm->sim_mode, RTC_Started);
    engine_.setSide(LINK_ENGINE);
    if (engine_.attach(upd_shm, "sim", simEvents.capacity()) != 1) {
      *why = "cannot attach the engine's side of the event ring";
      return false;
    }
    const int before = s->runtimeEntities.nbElem();
    placeMovers(s, n);
    int announced = 0, tracked = 0;
    for (int frames = 0; s->runtimeEntities.nbElem() < before + n || tracked < n; frames++) {
      while (announced < n && !engine_.channel().full()) announce(movers_[announced++]);
      while (tracked < announced && tracked < s->runtimeEntities.nbElem() - before &&
             !engine_.channel().full())
        trackOn(movers_[tracked++]);
      frame();
      if (frames > 20 * (n + 10)) {
        *why = "the GUI did not take every entity";
        return false;
      }
    }
    // The tracks fill up: each keeps the points of its last kTrackSeconds, one more second
    // for the oldest to age out.
    for (double run = 0; run < kTrackSeconds + 1.0; run += kFrameSeconds) frame();
    entities_ = s->runtimeEntities.nbElem();
    return true;
  }

  // One engine step for every mover, then one frame of the view.
  void frame() {
    now_ += kFrameSeconds;
    floatStore(&rtc_shm->current_time, static_cast<float>(now_));
    for (Mover& m : movers_) {
      const double a = m.phase + m.rate * now_;
      m.record->x = m.cx + m.radius * std::cos(a);
      m.record->y = m.cy + m.radius * std::sin(a);
      m.record->heading = static_cast<float>(a + M_PI / 2);
      m.record->age = 0;
    }
    desk_.paint(kWidth, kHeight);
    surfaceSwapBuffers(surface_.surface);
  }
  void finish() { glFinish(); }
  int entities() const { return entities_; }

 private:
  // n movers on a grid over the view, each on a circle of 30 pixels.
  void placeMovers(ScnRep* s, int n) {
    TerrainRep* map = s->mapArea;
    MapAreaSeam* maps = mapAreaSeam();
    if (!maps || !map) return;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    maps->screenToWorld(map, 0, 0, &x0, &y0);
    maps->screenToWorld(map, 1, 0, &x1, &y1);
    const double metresPerPixel = std::hypot(x1 - x0, y1 - y0);
    const int columns = n > 0 ? static_cast<int>(std::ceil(std::sqrt(n * 1.2))) : 1;
    const int rows = n > 0 ? (n + columns - 1) / columns : 1;
    movers_.clear();
    for (int i = 0; i < n; i++) {
      const int sx = 40 + (kWidth - 80) * (i % columns) / (columns > 1 ? columns - 1 : 1);
      const int sy = 40 + (kHeight - 80) * (i / columns) / (rows > 1 ? rows - 1 : 1);
      double wx = 0, wy = 0;
      maps->screenToWorld(map, sx, sy, &wx, &wy);
      const int slot = entityPool.findFree();
      const int32_t id = 50000 + i;
      EntityExport* r = entityPool.bindSlot(slot, id);
      if (!r) break;
      r->colour = 0x00ff00;
      r->health = 100;
      r->enabled = 1;
      r->shown = 1;
      r->in_use = 1;
      r->rt_clone = 1;
      r->speed = 20.0f;
      Mover m{id, r, wx, wy, 30 * metresPerPixel, 0.37 * i, 0.5 + 0.01 * (i % 50)};
      r->x = m.cx + m.radius;
      r->y = m.cy;
      movers_.push_back(m);
    }
  }

  void announce(const Mover& m) {
    EvtData payload;
    std::memset(&payload, 0, sizeof payload);
    payload.new_ent.id = m.id;
    payload.new_ent.slot = m.record->slot;
    std::snprintf(payload.new_ent.name, sizeof payload.new_ent.name, "mover%d", m.id);
    std::snprintf(payload.new_ent.catg, sizeof payload.new_ent.catg, "drone");
    std::snprintf(payload.new_ent.base, sizeof payload.new_ent.base, "Entity");
    payload.new_ent.x = static_cast<float>(m.record->x);
    payload.new_ent.y = static_cast<float>(m.record->y);
    engine_.push("_NewEnt", "", &payload, 0, 0);
  }

  // History track on: command 37 at byte 4, the entity's name at 8, its seconds at 216.
  void trackOn(const Mover& m) {
    EvtData payload;
    std::memset(&payload, 0, sizeof payload);
    const int32_t command = 37, seconds = kTrackSeconds;
    std::memcpy(payload.raw + 4, &command, 4);
    std::snprintf(reinterpret_cast<char*>(payload.raw + 8), 80, "mover%d", m.id);
    std::memcpy(payload.raw + 216, &seconds, 4);
    engine_.push("_EntHTrack", "", &payload, 0, 0);
  }

  OffscreenSurface surface_{kWidth, kHeight, 32, "bench_rundesk_frame"};
  ScratchInstall install_;
  TestLists lists_;
  Rundesk desk_{&lists_};
  RtEvents engine_;
  // A running engine holds the control block, and rundesk ends a run that nobody but itself
  // holds (an engine that died): a child process holds it for this program's stand-in engine.
  std::optional<ControlBlockHold> hold_{std::in_place};
  std::vector<Mover> movers_;
  double now_ = 0;
  int entities_ = 0;
};

// The run of the entity count measured last: Google Benchmark calls the measured function
// several times for one count (to find the number of frames, then once per repetition), and
// the run goes on between those calls. One run at a time: a new count ends the last run first.
struct KeptRun {
  int entities = -1;
  std::unique_ptr<FrameRun> run;
  std::string why;   // why the run could not be set up
};
KeptRun& keptRun() {
  static KeptRun* kept = new KeptRun;
  return *kept;
}

// The allocations a frame made at each entity count measured so far (the latest
// measurement of each), for the counters of growth.
struct FrameAllocations {
  double own = 0, driver = 0;
};
std::map<int, FrameAllocations>& measuredCounts() {
  static auto* counts = new std::map<int, FrameAllocations>;
  return *counts;
}

FrameRun* runFor(int n, std::string* why) {
  KeptRun& kept = keptRun();
  if (kept.entities != n) {
    kept.run.reset();   // the last run's view and link go before the next one's are made
    kept.entities = n;
    kept.run = std::make_unique<FrameRun>();
    kept.why.clear();
    if (!kept.run->setUp(n, &kept.why)) kept.run.reset();
  }
  *why = kept.why;
  return kept.run.get();
}

void BM_RundeskFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::string why;
  FrameRun* run = runFor(n, &why);
  if (!run) {
    state.SkipWithError(why.c_str());
    return;
  }
  int64_t allocations = 0, driverAllocations = 0;
  const long shapesBefore = shapesGathered();
  {
    benchalloc::Count count;
    for (auto _ : state) run->frame();
    allocations = count.allocations();
    driverAllocations = count.driverAllocations();
  }
  run->finish();
  const double frames = static_cast<double>(state.iterations());
  const double perFrame = static_cast<double>(allocations) / frames;
  const double driverPerFrame = static_cast<double>(driverAllocations) / frames;
  state.counters["entities"] = run->entities();
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  if (n > 0) {
    state.counters["per_entity"] = benchmark::Counter(
        frames * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_entity_frame"] = perFrame / n;
  }
  state.counters["allocs_per_frame"] = perFrame;
  state.counters["shapes_per_frame"] = static_cast<double>(shapesGathered() - shapesBefore) / frames;
  state.counters["driver_allocs_per_frame"] = driverPerFrame;
  auto& counts = measuredCounts();
  const auto below = counts.lower_bound(n);
  if (below != counts.begin()) {
    const auto& [smaller, at] = *std::prev(below);
    const double added = n - smaller;
    state.counters["allocs_per_added_entity"] = (perFrame - at.own) / added;
    state.counters["driver_allocs_per_added_entity"] = (driverPerFrame - at.driver) / added;
  }
  counts[n] = FrameAllocations{perFrame, driverPerFrame};
}
BENCHMARK(BM_RundeskFrame)
    ->ArgName("entities")
    ->Arg(0)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  keptRun().run.reset();   // the view, its link and the shared blocks go before the program
  benchmark::Shutdown();
  return 0;
}
