// Cost of one render of the elevation layer picture: an 800 x 600 map area at reduction 1
// (480000 cells, one altitude query each) over one grid of 1201 x 1201 posts (an SRTM tile)
// that covers the whole view.
#include <benchmark/benchmark.h>

#include <memory>

#include "database/db_options.h"
#include "maps/elev_map.h"
#include "maps/terrain_rep.h"

namespace {

struct TileView {
  TileView() {
    options.worldCoordType = WC_XYZ;
    setCurrentOptions(&options);
    area.setBounds(WCoord(0, 0, 0), WCoord(120100, 120100, 0));
    area.setSize(800, 600);
    area.updateCentre();
    auto g = std::make_unique<ElevGrid>(&area.elevation);
    g->allocGrid(1201, 1201);
    for (int i = 0; i < 1201; i++)
      for (int j = 0; j < 1201; j++) g->at(i, j).height = static_cast<int16_t>((i * 7 + j * 3) % 3000);
    g->corner[0] = WCoord(0, 0, 0);
    g->corner[1] = WCoord(120100, 120100, 0);
    g->deriveCorners();
    g->updateMinMax();
    area.elevation.addGrid(std::move(g));
    area.elevation.reduction = 1;
    area.elevation.project(1.0f, VIEW_CHANGED);  // sizes the picture
  }
  ~TileView() { setCurrentOptions(nullptr); }
  DbOptions options;
  TerrainRep area;
};

void BM_ElevPictureRender800x600(benchmark::State& state) {
  TileView v;
  for (auto _ : state) {
    v.area.elevation.makePicture(1.0f);
    benchmark::DoNotOptimize(v.area.elevation.picture.cells.data());
  }
  state.counters["cells"] = static_cast<double>(v.area.elevation.picture.cells.size());
}
BENCHMARK(BM_ElevPictureRender800x600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
