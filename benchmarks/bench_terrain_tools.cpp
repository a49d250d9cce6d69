// terrain_sample's grid phase (createGrid, sampleGrid and the save of the ".elev" layer; not
// the settle waits and preparation frames) for 3601 x 3601 samples, 30 m apart, over a DTED
// level 2 tile (3601 x 3601 posts) that osgDB reads through its GDAL plug-in, against
// `gdal_translate -of XYZ` of the same tile in the same run. The tile is made once per run
// (gdal_translate from a generated ASCII grid) in a scratch folder. Times are wall-clock
// seconds of one pass each.
// dem_to_xyz converts a USGS DEM that gdal_translate -of USGSDEM makes from that tile, whole
// (all samples, factor 1), against `gdal_translate -of XYZ` of the same DEM.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "tools/dem_to_xyz/dem_to_xyz.h"
#include "tools/terrain_sample/terrain_sample.h"

namespace {

// Posts along each side of the tile. One degree is therefore split into 3600 steps, and the whole
// tile has 3601 x 3601 = 12,967,201 posts.
constexpr int kSide = 3601;

// Owns the scratch folder and everything the benchmarks write into it. ok stays false unless the
// conversion succeeds, so each user tests it before touching path.
struct Tile {
  std::string dir, path;
  bool ok = false;
  Tile() {
    char tmpl[] = "/tmp/bench_terrain_XXXXXX";
    dir = mkdtemp(tmpl);
    path = dir + "/n45_e006.dt2";
    const std::string asc = dir + "/tile.asc";
    FILE* f = std::fopen(asc.c_str(), "w");
    if (!f) return;
    // The header gives the outer corner of the lower left cell, so half a cell is taken off to put
    // the post centres on whole degrees: the first at 6, the last at 6 + 3600 / 3600 = 7.
    const double cell = 1.0 / (kSide - 1);
    std::fprintf(f, "ncols %d\nnrows %d\nxllcorner %.12f\nyllcorner %.12f\ncellsize %.12f\n", kSide,
                 kSide, 6 - cell / 2, 45 - cell / 2, cell);
    // An ASCII grid lists its northernmost row first, so r, counted from the south, runs
    // downwards. Heights stay within 200 to 1699: c = 100, r = 100 gives 200 + 2000 % 1500 = 700.
    for (int r = kSide - 1; r >= 0; r--) {
      for (int c = 0; c < kSide; c++) std::fprintf(f, "%d ", 200 + (c * 13 + r * 7) % 1500);
      std::fputc('\n', f);
    }
    std::fclose(f);
    ok = std::system(("gdal_translate -q -a_srs EPSG:4326 -ot Int16 -of DTED '" + asc + "' '" + path +
                      "'").c_str()) == 0;
    std::remove(asc.c_str());
  }
  ~Tile() { std::system(("rm -rf '" + dir + "'").c_str()); }
};

// Built on the first call and shared by all the benchmarks, so making it falls outside their timed
// spans. Its destructor removes the folder at normal program exit.
Tile& tile() {
  static Tile t;
  return t;
}

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_GdalTranslateXyzOfDted2(benchmark::State& state) {
  if (!tile().ok) {
    state.SkipWithError("the DTED level 2 tile could not be made (gdal_translate missing?)");
    return;
  }
  const std::string cmd = "gdal_translate -q -of XYZ '" + tile().path + "' '" + tile().dir + "/tile.xyz'";
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const int rc = std::system(cmd.c_str());
    // With UseManualTime this is the figure reported: the whole command, including process start,
    // reading the tile and writing the text.
    state.SetIterationTime(seconds(start));
    if (rc != 0) state.SkipWithError("gdal_translate -of XYZ failed");
  }
  std::remove((tile().dir + "/tile.xyz").c_str());
  state.counters["posts"] = double(kSide) * kSide;
}
BENCHMARK(BM_GdalTranslateXyzOfDted2)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_TerrainSampleGridOfDted2(benchmark::State& state) {
  if (!tile().ok) {
    state.SkipWithError("the DTED level 2 tile could not be made (gdal_translate missing?)");
    return;
  }
  // The tile is loaded before the clock starts, so this time leaves out the file reading that the
  // gdal_translate figure includes.
  osg::ref_ptr<osg::Node> terrain = readTerrainFile(tile().path);
  if (!terrain) {
    state.SkipWithError("osgDB cannot read the tile");
    return;
  }
  FILE* null = std::fopen("/dev/null", "w");
  const std::string out = tile().dir + "/sampled.elev";
  for (auto _ : state) {
    SampleApp app;
    app.dbFrame.ctype = WC_LLA;
    app.spacing = 30;
    app.fullArea = 0;
    // Metres per degree, used for longitude and latitude alike to turn the tile's corner (6, 45)
    // into map coordinates.
    const double m = WC_MAP_CIRCUMFERENCE / 360.0;
    app.llX = static_cast<float>(6.0 * m);
    app.llY = static_cast<float>(45.0 * m);
    // The side is 3601 * 30 + 1 = 108,031 m. Floats of a few million are up to half a metre apart,
    // so the extra metre keeps rounding from making the span shorter than 3601 steps.
    app.urX = static_cast<float>(6.0 * m + kSide * 30.0 + 1);
    app.urY = static_cast<float>(45.0 * m + kSide * 30.0 + 1);
    app.resolveArea(MeasuredBox(), null);
    ElevMap layer;
    const auto start = std::chrono::steady_clock::now();
    // The layer must have its grid before it is sampled and saved; on refusal the loop ends with
    // no time set.
    if (!app.createGrid(layer, null)) {
      state.SkipWithError("the grid was refused");
      break;
    }
    app.sampleGrid(layer, terrain.get(), null);
    const int saved = layer.save(out.c_str());
    state.SetIterationTime(seconds(start));
    if (!saved) state.SkipWithError("the layer was not written");
    state.counters["samples"] = double(app.grid->rows) * app.grid->cols;
  }
  std::fclose(null);
  std::remove(out.c_str());
}
BENCHMARK(BM_TerrainSampleGridOfDted2)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The tile as a USGS DEM, made once.
const std::string& demOfTile() {
  // Runs once and keeps its result, failure included: an empty path tells both DEM benchmarks to
  // skip, and the conversion is not tried again.
  static const std::string path = [] {
    const std::string dem = tile().dir + "/n45_e006.dem";
    if (!tile().ok || std::system(("gdal_translate -q -of USGSDEM '" + tile().path + "' '" + dem +
                                   "'").c_str()) != 0)
      return std::string();
    return dem;
  }();
  return path;
}

void BM_GdalTranslateXyzOfDem(benchmark::State& state) {
  if (demOfTile().empty()) {
    state.SkipWithError("the USGS DEM could not be made (gdal_translate missing?)");
    return;
  }
  const std::string cmd = "gdal_translate -q -of XYZ '" + demOfTile() + "' '" + tile().dir + "/dem.xyz'";
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const int rc = std::system(cmd.c_str());
    state.SetIterationTime(seconds(start));
    if (rc != 0) state.SkipWithError("gdal_translate -of XYZ failed");
  }
  std::remove((tile().dir + "/dem.xyz").c_str());
}
BENCHMARK(BM_GdalTranslateXyzOfDem)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_DemToXyzOfDem(benchmark::State& state) {
  if (demOfTile().empty()) {
    state.SkipWithError("the USGS DEM could not be made (gdal_translate missing?)");
    return;
  }
  FILE* null = std::fopen("/dev/null", "w");
  const std::string out = tile().dir + "/dem_to_xyz.txt";
  for (auto _ : state) {
    // Stands in for typed answers. fmemopen reads directly from this string's buffer, so the
    // string must stay alive and unchanged until ask is closed.
    std::string answers = "0\n1\n";
    // Both input streams are used up by a pass, so each pass opens new ones, before the clock
    // starts.
    FILE* in = std::fopen(demOfTile().c_str(), "r");
    FILE* ask = fmemopen(&answers[0], answers.size(), "r");
    DemXyzStreams io;
    io.input = in;
    io.inputName = demOfTile();
    io.answers = ask;
    io.outputName = out;
    io.report = null;
    io.console = null;
    const auto start = std::chrono::steady_clock::now();
    const DemXyzResult r = demToXyz(io);
    state.SetIterationTime(seconds(start));
    // The streams are closed here, after the time is taken; null serves as both report and console
    // and stays open until the loop is over.
    std::fclose(in);
    std::fclose(ask);
    if (r.status != 0) state.SkipWithError("dem_to_xyz refused the DEM");
    state.counters["lines"] = double(r.lines);
  }
  std::fclose(null);
  std::remove(out.c_str());
}
BENCHMARK(BM_DemToXyzOfDem)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
