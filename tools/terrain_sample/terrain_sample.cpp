// terrain_sample's run (see terrain_sample.h).
#include "tools/terrain_sample/terrain_sample.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "maps/openflt_tile.h"
#include "core/paths.h"

// The number is how many values an option takes. The vector stays outside the anonymous namespace
// because the header declares it extern, which gives this const object external linkage.
const std::vector<ToolOption> kSampleOptions = {
    {"/osg", 1, "<file>", "the terrain (any file osgDB reads; DTED, SRTM and DEM tiles too)"},
    {"/full", 1, "<0|1>", "1 (default): the whole terrain's extent; 0: the area of /ll and /ur"},
    {"/coords", 3, "<type> <zone> <letter>", "coordinate type of the terrain (0 flat metres, 2 degrees, 3 UTM)"},
    {"/wait", 1, "<seconds>", "how long the terrain settles (default 5; at least 11 s pass)"},
    {"/repos", 1, "<0|1>", "move the grid to the origin of an OpenFlight file"},
    kAreaOptions[0],  // /ll and /ur as the viewer frame reads them
    kAreaOptions[1],
    {"/spl", 1, "<metres>", "spacing of the samples (above 0, whole metres)"},
    {"/o", 1, "<file>", "the elevation layer written (\".elev\" appended unless the name holds it; "
                        "default \".elev\" in the current folder)"},
};

namespace {

const char kSynopsis[] = "/osg <terrain> /spl <metres> [/o <layer>] [/full 0 /ll <x> <y> /ur <x> <y>] [options]";

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

int16_t sampleHeight(double z) {
  const double whole = std::round(z);
  // 10.9999 is 0.0001 from 11 and becomes 11; 10.7 is 0.3 away and is cut to 10; -3.5 is cut to
  // -3, not -4.
  const double h = std::abs(z - whole) < 0.01 ? whole : std::trunc(z);
  // Clamped while still a double, since converting a value outside 16 bits would be undefined:
  // 40000 is stored as 32767.
  return static_cast<int16_t>(std::max(-32768.0, std::min(32767.0, h)));
}

// Fills the members from the options and refuses what can be judged before a terrain is loaded.
// The members' initial values serve as defaults where they are passed as the fallback, as with
// wait.
int SampleApp::readOptions(int argc, char** argv, FILE* out, FILE* err) {
  ToolArgs args;
  const int status =
      scanToolCommandLine(args, argc, argv, "terrain_sample", kSynopsis, kSampleOptions, out, err);
  if (status != kToolGoOn) return status;
  auto usage = [&](const std::string& why) {
    return toolUsageError(err, "terrain_sample", kSynopsis, kSampleOptions, why);
  };
  readAreaOptions(args);
  dbPath = args.text("/osg");
  outName = args.text("/o");
  wait = args.intValue("/wait", wait);
  repos = args.intValue("/repos", 0);
  // The cast drops the fraction, so 2.9 gives 2, while 0.9 and a missing option both give 0 and
  // are refused. Later divisions by the spacing rely on this check.
  spacing = static_cast<int>(args.realValue("/spl", 0));
  if (spacing <= 0) return usage("/spl must give a spacing of at least 1 metre");
  // With the whole extent the size is unknown until the terrain has been measured, so /ll and /ur
  // are not checked here and createGrid makes the size check alone.
  if (!fullArea) {
    if (!llGiven || !urGiven) return usage("/full 0 needs /ll and /ur");
    if (!(urX > llX && urY > llY))
      return usage("the area of /ll and /ur is empty (the upper-right corner must lie above and "
                   "right of the lower-left one)");
    // The counts are thrown away: this call refuses a bad size before the window opens, and
    // createGrid counts again from the converted corners.
    int n = 0, m = 0;
    if (!gridSize(&n, &m, err)) return usage("the area of /ll and /ur holds no grid");
  }
  return kToolGoOn;
}

bool SampleApp::gridSize(int* n, int* m, FILE* err) const {
  const double w = std::abs(double(urX) - llX), h = std::abs(double(llY) - urY);
  return linesAndPoints(w, h, n, m, err);
}

// Lines run along x and points along y, and a remainder shorter than the spacing adds none: 1000 x
// 900 m at 300 m gives 3 lines of 3 points. n and m are left untouched on failure.
bool SampleApp::linesAndPoints(double w, double h, int* n, int* m, FILE* err) const {
  const double lines = std::trunc(w / spacing), points = std::trunc(h / spacing);
  if (!(lines >= 1 && points >= 1)) {
    std::fprintf(err, "terrain_sample: the area (%.1f x %.1f m) is smaller than the spacing %d\n",
                 w, h, spacing);
    return false;
  }
  // Counts and product stay doubles until they pass the limits, because 70000 x 70000 would
  // overflow an int.
  if (lines > kElevMaxSide || points > kElevMaxSide || lines * points > double(kElevMaxCells)) {
    std::fprintf(err,
                 "terrain_sample: a grid of %.0f x %.0f samples is beyond an elevation grid's "
                 "limits (%d a side, %lld in all)\n",
                 lines, points, kElevMaxSide, kElevMaxCells);
    return false;
  }
  *n = static_cast<int>(lines);
  *m = static_cast<int>(points);
  return true;
}

bool SampleApp::createGrid(ElevMap& layer, FILE* err) {
  // Cleared first, so that a refusal below leaves no grid from an earlier call and sampleGrid then
  // does nothing but print its heading.
  grid = nullptr;
  // Corners in the grid's order: lower-left, upper-right, lower-right, upper-left, in flat
  // metres, so that the spacing in metres counts the samples whatever the terrain's frame.
  const double xs[4] = {areaLow.x, areaHigh.x, areaHigh.x, areaLow.x};
  const double ys[4] = {areaLow.y, areaHigh.y, areaLow.y, areaHigh.y};
  WCoord corners[4];
  for (int k = 0; k < 4; k++) {
    WCoord c(dbFrame);
    c.x = xs[k];
    c.y = ys[k];
    c.z = 0;
    c.convertTo(WC_XYZ);
    corners[k] = c;
  }
  int n = 0, m = 0;
  // Corners 0 and 1 are diagonally opposite, so their differences give both sides of the area.
  if (!linesAndPoints(std::abs(corners[1].x - corners[0].x), std::abs(corners[0].y - corners[1].y),
                      &n, &m, err))
    return false;
  auto g = std::make_unique<ElevGrid>(&layer);
  g->runtimeFlag = 0;
  g->latInterval = 300;
  g->lonInterval = 300;
  g->reserved[0] = g->reserved[1] = 0.0f;
  g->setName("generated");
  for (int k = 0; k < 4; k++) g->corner[k] = corners[k];
  // Until the move below the unique_ptr owns the grid, so returning here frees it and the layer
  // gains nothing.
  if (!g->allocGrid(n, m)) {
    std::fprintf(err, "terrain_sample: no memory for a grid of %d x %d samples\n", n, m);
    return false;
  }
  // The plain pointer is taken before the move empties g. It stays valid as long as the layer
  // keeps the grid.
  grid = g.get();
  layer.grids.push_back(std::move(g));
  return true;
}

// Visits the area in square steps of half its longer side, at a height equal to that step, since
// tan 45° is 1. For 1000 x 500 m the step and height are 500 m, with stops at (250, 250) and (750,
// 250). simTime starts again at 0 here and grows by 0.1 a frame.
void SampleApp::prepareTerrain(osgViewer::Viewer& viewer, FILE* out) {
  const double r = std::max(std::abs(areaHigh.x - areaLow.x), std::abs(areaLow.y - areaHigh.y)) / 2;
  const float h = static_cast<float>(r / std::tan(osg::PI_4));
  const float s = static_cast<float>(h * std::tan(osg::PI_4));
  // 500 frames a stop for each second of /wait, each after a sleep of 1 ms. With /wait 0 the stops
  // are printed but no frame is drawn.
  const long frames = static_cast<long>(wait) * 100 * 5;
  std::fprintf(out, "Preparing terrain...\n");
  // A step of 0 would never bring the loops below to their end.
  if (!(s > 0)) return;
  double simTime = 0;
  int iy = 0;
  for (double y = areaLow.y + s / 2; y < areaHigh.y; y += s, iy++) {
    int ix = 0;
    for (double x = areaLow.x + s / 2; x < areaHigh.x; x += s, ix++) {
      std::fprintf(out, "x=%d/%d; y=%d/%d - App(%d) Pos(%.1f,%.1f,%.1f)...", ix,
                   static_cast<int>((areaHigh.x - areaLow.x) / s), iy,
                   static_cast<int>((areaHigh.y - areaLow.y) / s), 45, x, y, double(h));
      std::fflush(out);
      WCoord at(dbFrame);
      at.x = x;
      at.y = y;
      const osg::Vec2d scene = toScene(at);
      viewer.getCamera()->setViewMatrix(topDownView(scene.x(), scene.y(), h));
      viewer.getCamera()->setProjectionMatrixAsPerspective(45.0, 1.0, 0.5, 2.0 * h);
      for (long f = 0; f < frames; f++) {
        sleepMs(1);
        viewer.frame(simTime);
        simTime += 0.1;
      }
      std::fprintf(out, "\n");
    }
  }
}

void SampleApp::sampleGrid(ElevMap& layer, osg::Node* terrain, FILE* out) {
  std::fprintf(out, "Processing [%f .. %f] [%f .. %f]\n\n", areaLow.x, areaHigh.x, areaHigh.y,
               areaLow.y);
  if (!grid) return;
  const TerrainProbe probe(terrain);
  // The grid's rows are the lines along x and its cols the points along y.
  const int n = grid->rows, m = grid->cols;
  const double x0 = grid->corner[0].x, y0 = grid->corner[0].y;
  const double x1 = grid->corner[1].x, y1 = grid->corner[1].y;
  for (int d = 0; d < n; d++) {
    for (int i = 0; i < m; i++) {
      WCoord p(dbFrame);
      // The step is the side divided by the count, not /spl: 1000 m in 3 lines gives x = 0, 333.3
      // and 666.7, and the far edge itself is not sampled. The clamp keeps rounding from leaving
      // the area; min and max let the corners run either way.
      p.x = std::clamp(((x1 - x0) * d + n * x0) / n, std::min(x0, x1), std::max(x0, x1));
      p.y = std::clamp(((y1 - y0) * i + m * y0) / m, std::min(y0, y1), std::max(y0, y1));
      p.z = 0;
      // x and y were computed from the corners, which are in flat metres, so the point must carry
      // their type before toScene turns it into the scene's frame.
      p.ctype = grid->corner[0].ctype;
      const osg::Vec2d scene = toScene(p);
      grid->at(d, i).height = sampleHeight(probe.height(scene.x(), scene.y()));
    }
    std::fprintf(out, "Processing line %d of %d...\n", d, n);
  }
  layer.updateBounds();
}

// The steps depend on each other: the measured box feeds resolveArea, which sets the area that
// createGrid and prepareTerrain use, and sampling waits until the flight has had its frames.
int terrainSampleMain(int argc, char** argv, FILE* out, FILE* err) {
  SampleApp app;
  const int status = app.readOptions(argc, argv, out, err);
  if (status != kToolGoOn) return status;
  if (app.dbPath.empty()) {
    std::fprintf(err, "terrain_sample: no terrain given (/osg)\n");
    return kToolNoTerrain;
  }
  osg::ref_ptr<osgViewer::Viewer> viewer = createTerrainViewer(200);
  if (!viewer) return kToolNoWindow;
  std::fprintf(out, "Loading the database...\n");
  std::fflush(out);
  osg::ref_ptr<osg::Node> terrain = readTerrainFile(app.dbPath);
  if (!terrain) {
    std::fprintf(err, "terrain_sample: cannot read the terrain %s; nothing written\n",
                 app.dbPath.c_str());
    return kToolNoTerrain;
  }
  viewer->setSceneData(terrain.get());
  viewer->realize();
  std::fprintf(out, "Wait for %d seconds...\n", app.wait);
  std::fflush(out);
  double simTime = 0;
  const int wait = app.wait;
  const MeasuredBox box = settleAndMeasure(*viewer, *terrain, [](long e) { return e > 10; },
                                           [wait](long e) { return e > wait; }, simTime, out);
  // An area given by /ll and /ur does not need the measured box, so an empty box ends the run only
  // when the whole extent was asked for.
  if (app.fullArea && box.empty()) {
    std::fprintf(err, "terrain_sample: the terrain %s has no extent to sample; nothing written\n",
                 app.dbPath.c_str());
    return kToolFailed;
  }
  app.resolveArea(box, out);
  ElevMap layer;
  if (!app.createGrid(layer, err)) return kToolFailed;
  app.prepareTerrain(*viewer, out);
  app.sampleGrid(layer, terrain.get(), out);
  // Moved only after sampling, because sampleGrid finds its places on the terrain from the grid's
  // corners. If the file does not load as OpenFlight, the layer is saved where it was sampled.
  if (app.repos && pathCheckExt(app.dbPath.c_str(), "flt")) {
    OpenFltTile tile(nullptr, 0);
    if (tile.loadFlt(app.dbPath.c_str()))
      layer.moveTo(WCoord(tile.originLat(), tile.originLon(), 0, WC_LLA));
  }
  // Without a name the layer is ".elev" in the current folder.
  const std::string layerName = app.outName.empty() ? ".elev" : app.outName;
  if (!layer.save(layerName.c_str())) {
    std::fprintf(err, "terrain_sample: the layer %s cannot be written\n", layerName.c_str());
    return kToolFailed;
  }
  std::fprintf(out, "\nCleaning memory...");
  std::fflush(out);
  sleepMs(1000);
  // Releases the viewer while terrain still holds its own reference to the scene.
  viewer = nullptr;
  return kToolDone;
}
