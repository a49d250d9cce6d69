// Cost of the map area's transform, run for every drawn point at every projection: world to
// screen, one axis, and window point to world.
#include <benchmark/benchmark.h>

#include "database/db_options.h"
#include "maps/terrain_rep.h"

namespace {

struct FlatMap {
  FlatMap() {
    options.worldCoordType = WC_XYZ;
    setCurrentOptions(&options);
    area.setBounds(WCoord(500000, 4000000, 0), WCoord(510000, 4008000, 0));
    area.setSize(1280, 1024);
    area.updateCentre();
    area.setScale(3.0f, nullptr);
  }
  ~FlatMap() { setCurrentOptions(nullptr); }
  DbOptions options;
  TerrainRep area;
};

void BM_ToScreen(benchmark::State& state) {
  FlatMap m;
  double x = 500000;
  for (auto _ : state) {
    benchmark::DoNotOptimize(m.area.toScreen(x, 4004000, 120));
    x = x < 510000 ? x + 1.5 : 500000;
  }
}
BENCHMARK(BM_ToScreen);

void BM_ToScreenX(benchmark::State& state) {
  FlatMap m;
  double x = 500000;
  for (auto _ : state) {
    benchmark::DoNotOptimize(m.area.toScreenX(x));
    x = x < 510000 ? x + 1.5 : 500000;
  }
}
BENCHMARK(BM_ToScreenX);

void BM_ScreenToWorld(benchmark::State& state) {
  FlatMap m;
  int px = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(m.area.screenToWorld(px, 512));
    px = (px + 7) % 1280;
  }
}
BENCHMARK(BM_ScreenToWorld);

}  // namespace

BENCHMARK_MAIN();
