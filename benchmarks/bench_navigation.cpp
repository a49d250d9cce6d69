// Loading, linking and sorting a reference file (".rnav") of 50,000 navaids and waypoints
// (25,000 of each, idents in shuffled order, spread over Europe). The file lives in $TMPDIR
// (default /tmp) and is removed at exit.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "navigation/rnav_db.h"

namespace {

constexpr int kEach = 25000;

std::string benchFile() {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/crv_bench_navigation.rnav";
}

// Idents of five letters from a number, in an order unrelated to it.
std::string identOf(int n) {
  unsigned v = (unsigned)n * 2654435761u;
  std::string s;
  for (int i = 0; i < 5; i++, v /= 26) s += (char)('A' + v % 26);
  return s;
}

const std::string& generated() {
  static const std::string path = [] {
    std::string p = benchFile();
    RNavDb db;
    for (int i = 0; i < kEach; i++) {
      GeoRefNavaid* n = db.createNavaid(identOf(i).c_str(), "EU");
      if (!n) continue;
      n->latitude = 40 + (i % 200) * 0.1, n->longitude = -5 + (i / 200) * 0.2;
      GeoRefWaypoint* w = db.createWaypoint(identOf(i + kEach).c_str(), "EU");
      if (!w) continue;
      w->latitude = 41 + (i % 150) * 0.1, w->longitude = -4 + (i / 150) * 0.15;
    }
    db.saveFile(p.c_str(), true);
    std::atexit([] { std::remove(benchFile().c_str()); });
    return p;
  }();
  return path;
}

void BM_LoadLinkSort(benchmark::State& state) {
  const std::string& path = generated();
  int records = 0;
  for (auto _ : state) {
    RNav nav;
    if (!nav.loadFile(path.c_str())) {
      state.SkipWithError("the generated file does not load");
      return;
    }
    nav.link();
    nav.sortLists();
    records = nav.countNavaids() + nav.countWaypoints();
    benchmark::DoNotOptimize(nav.geo->navaids.front().get());
  }
  state.counters["records"] = records;
}
BENCHMARK(BM_LoadLinkSort)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
