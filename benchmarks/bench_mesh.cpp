// Cost of building a 400 x 400 material mesh (allocation, links and centres) and of computing
// its node weights (the neighbourhood cost of every free node, three rings deep), and of
// spreading the proximity marks of blocked nodes ten rings wide.
#include <benchmark/benchmark.h>

#include "core/id_counter.h"
#include "navigation/mesh_grid.h"

namespace {

// A 4000 x 4000 m box with a cell size of 10 m: 400 x 400 nodes.
MeshRep* meshOf400() {
  MeshRep* m = new MeshRep(WCoord(0, 4000, 0), WCoord(4000, 0, 0), nullptr);
  m->cellSize = 10;
  return m;
}

void BM_MeshBuild400(benchmark::State& state) {
  setIdMode(1);
  MeshRep* m = meshOf400();
  for (auto _ : state) benchmark::DoNotOptimize(m->build(0));
  state.counters["nodes"] = (double)m->cols * m->rows;
  delete m;
}

void BM_MeshComputeWeights400(benchmark::State& state) {
  setIdMode(1);
  MeshRep* m = meshOf400();
  m->build(0);
  m->resetStatus(0);
  // Every 37th node blocked, so that costs vary.
  int k = 0;
  meshWalk(m->firstTag(), [&](TagNode* n) {
    if (++k % 37 == 0) n->status = MS_BLOCKED;
  });
  for (auto _ : state) {
    m->computeWeights();
    benchmark::DoNotOptimize(m->firstTag()->weight);
  }
  delete m;
}

void BM_MeshSpreadProximity400(benchmark::State& state) {
  setIdMode(1);
  MeshRep* m = meshOf400();
  m->build(0);
  m->proxDistance = 105;  // ten rings of 10 m cells
  for (auto _ : state) {
    m->resetStatus(0);
    // Every 997th node blocked: each spreads over about 440 nodes.
    int k = 0;
    meshWalk(m->firstTag(), [&](TagNode* n) {
      if (++k % 997 == 0) n->status = MS_BLOCKED;
    });
    m->applyProximity(1);
    benchmark::DoNotOptimize(m->firstTag()->status);
  }
  delete m;
}

}  // namespace

BENCHMARK(BM_MeshBuild400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeshComputeWeights400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeshSpreadProximity400)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
