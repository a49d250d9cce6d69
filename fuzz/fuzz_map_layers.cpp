// The map layers' own files: the first byte picks a layer and the extension its load goes by,
// the rest is the file; MapLayer::load on it, as setPath does. A file that loads and holds
// data is saved as a database save saves it (the layer's own save), loaded into a fresh layer
// and saved again: after one normalising round (below) the saves must be the same bytes. The globe and the
// web layer are loaded only: no program saves their files.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "database/tests/support/db_test_env.h"
#include "fuzz/fuzz_support.h"
#include "maps/arcinfo_map.h"
#include "maps/coast_map.h"
#include "maps/earth_map.h"
#include "maps/elev_map.h"
#include "maps/map_layers.h"
#include "maps/nav_chart.h"
#include "maps/openflt_map.h"
#include "maps/svg_map.h"
#include "maps/web_map.h"
#include "maps/wire_frame.h"

namespace {

struct LayerFile {
  const char* name;
  MapLayer* (*make)();
  const char* saved;  // the file the layer's save writes, null when no program saves it
};

template <class L>
MapLayer* make() { return new L; }

const LayerFile kFiles[] = {
    {"coast.cst", make<CoastMap>, "coast.cst"},     {"shapes.geo", make<ArcInfoMap>, "shapes.geo"},
    {"grid.elev", make<ElevMap>, "grid.elev"},      {"n45_e6.dt0", make<ElevMap>, "n45_e6.elev"},
    {"chart.nav", make<NavChartMap>, "chart.nav"},  {"model.flt", make<OpenFltMap>, "model.opf"},
    {"tiles.opf", make<OpenFltMap>, "tiles.opf"},   {"tiles.wmap", make<WebMap>, nullptr},
    {"grid.wrf", make<WireFrameMap>, "grid.wrf"},   {"drawing.vgm", make<SvgMap>, "drawing.vgm"},
    {"valley.map", make<RasterMap>, "valley.map"},  {"globe.map", make<EarthMap>, nullptr},
};

// A shapefile layer above level of detail 1 simplifies its shapes at every save (its save
// thins them in memory first, by design), so each save of a save may hold fewer vertices than
// the one before. The check saves such a layer at level 1, where nothing is thinned.
void atLevelOne(MapLayer* layer) {
  if (auto* shapes = dynamic_cast<ArcInfoMap*>(layer)) shapes->levelOfDetail = 1;
}

// The layer saved to path; the bytes written (a save that fails stops the run: the layer
// loaded and holds data, so its save must write).
std::string saved(MapLayer* layer, const std::string& path, const char* what) {
  std::remove(path.c_str());
  if (layer->save(path.c_str()) <= 0) {
    std::fprintf(stderr, "%s: the %s save of %s wrote nothing\n", layer->label, what, path.c_str());
    __builtin_trap();
  }
  return readWholeFile(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const LayerFile& file = kFiles[data[0] % (sizeof kFiles / sizeof kFiles[0])];
  const std::string folder = fuzzInstall() + "/layers/";
  const std::string path = folder + file.name;
  if (!fuzzWriteFile(path, data + 1, size - 1)) return 0;
  std::unique_ptr<MapLayer> layer(file.make());
  if (layer->load(path.c_str()) <= 0 || !file.saved || !layer->holdsData()) return 0;
  const std::string out = folder + file.saved;
  atLevelOne(layer.get());
  // A value the layer works out on load (a shape's centre, the mean of its vertices) is
  // written at the file's printed precision and worked out again from the printed values: the
  // first round trip may move it in its last printed digit. From the second save on, every
  // save must be the same.
  auto next = [&] {
    std::unique_ptr<MapLayer> again(file.make());
    if (again->load(out.c_str()) <= 0) {
      std::fprintf(stderr, "%s: the file saved as %s does not load again\n", layer->label,
                   out.c_str());
      __builtin_trap();
    }
    atLevelOne(again.get());
    return saved(again.get(), out, "next");
  };
  fuzzRequireSettled(saved(layer.get(), out, "first"), 1, next, out, layer->label);
  return 0;
}
