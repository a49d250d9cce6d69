// Route search between far corners of two-way grid road networks (100, 300 and 1,000 nodes)
// and corner-to-corner path search on open material meshes of 50 x 50 and 150 x 150 cells.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/id_counter.h"
#include "core/kernel_flavour.h"
#include "engine/features/cv_meshes.h"
#include "engine/features/cv_roads.h"
#include "engine/features/engine_roads.h"
#include "navigation/mesh_grid.h"
#include "navigation/mesh_mgr.h"
#include "navigation/road_mgr.h"

namespace {

// A grid of cols x rows nodes 100 m apart: one two-way road per row and per column.
void gridNetwork(RoadMgr& m, int cols, int rows) {
  std::vector<RoadNode*> n((size_t)cols * rows);
  for (int r = 0; r < rows; r++)
    for (int c = 0; c < cols; c++) n[(size_t)r * cols + c] = new RoadNode(&m, c * 100.0, r * 100.0);
  auto link = [](Road* road, RoadNode* a, RoadNode* b) {
    RoadLink* l = new RoadLink(road);
    l->setNodes(a, b);
    l->direction = RD_TWO_WAYS;
    road->links.addElem(l);
  };
  for (int r = 0; r < rows; r++) {
    Road* road = m.createRoad("Row");
    for (int c = 1; c < cols; c++) link(road, n[(size_t)r * cols + c - 1], n[(size_t)r * cols + c]);
  }
  for (int c = 0; c < cols; c++) {
    Road* road = m.createRoad("Column");
    for (int r = 1; r < rows; r++) link(road, n[(size_t)(r - 1) * cols + c], n[(size_t)r * cols + c]);
  }
  m.newId();
  m.relinkAll();
}

void BM_FindRoute(benchmark::State& state) {
  setIdMode(1);
  kernelSetEngine(1);
  const int cols = (int)state.range(0), rows = (int)state.range(1);
  EngineRoadMgr m;  // the engine's road manager: its relink is the one a run makes
  gridNetwork(m, cols, rows);
  Cv_Roads graph;
  graph.build(&m);
  RoadNode* a = m.nodeNear(WCoord(0, 0, 0), 1);
  RoadNode* b = m.nodeNear(WCoord((cols - 1) * 100.0, (rows - 1) * 100.0, 0), 1);
  for (auto _ : state) {
    std::unique_ptr<RoadRoute> r(graph.findRoute(a, b));
    benchmark::DoNotOptimize(r.get());
  }
  state.counters["nodes"] = graph.nodeCount();
  kernelSetEngine(0);
}
BENCHMARK(BM_FindRoute)->Args({10, 10})->Args({15, 20})->Args({25, 40})->Unit(benchmark::kMillisecond);

int unitCost(TagNode* from, TagNode* to, Cv_Entity*) {
  return (from->x != to->x && from->y != to->y) ? 14 : 10;
}

void BM_MeshCornerToCorner(benchmark::State& state) {
  setIdMode(1);
  kernelSetEngine(1);
  const double side = state.range(0) * 10.0;
  MeshRep* mesh = new MeshRep(WCoord(0, side, 0), WCoord(side, 0, 0), nullptr);
  mesh->cellSize = 10;
  mesh->build(0);
  Cv_MshMatl planner(mesh);
  planner.setMoveCostFunc(unitCost);
  TagNode* a = mesh->firstTag();
  TagNode* b = mesh->lastTag();
  for (auto _ : state) {
    planner.start = a;
    planner.goal = b;
    std::unique_ptr<MeshPath> p(planner.search(nullptr));
    benchmark::DoNotOptimize(p.get());
  }
  state.counters["cells"] = (double)mesh->cols * mesh->rows;
  delete mesh;
  kernelSetEngine(0);
}
BENCHMARK(BM_MeshCornerToCorner)->Arg(50)->Arg(150)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
