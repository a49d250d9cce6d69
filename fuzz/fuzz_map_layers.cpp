// The map layers' own files: the first byte picks a layer and the extension its load goes by,
// the rest is the file; MapLayer::load on it, as setPath does.
#include <cstddef>
#include <cstdint>
#include <memory>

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
};

template <class L>
MapLayer* make() { return new L; }

const LayerFile kFiles[] = {
    {"coast.cst", make<CoastMap>},     {"shapes.geo", make<ArcInfoMap>},
    {"grid.elev", make<ElevMap>},      {"n45_e6.dt0", make<ElevMap>},
    {"chart.nav", make<NavChartMap>},  {"model.flt", make<OpenFltMap>},
    {"tiles.opf", make<OpenFltMap>},   {"tiles.wmap", make<WebMap>},
    {"grid.wrf", make<WireFrameMap>},  {"drawing.vgm", make<SvgMap>},
    {"valley.map", make<RasterMap>},   {"globe.map", make<EarthMap>},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const LayerFile& file = kFiles[data[0] % (sizeof kFiles / sizeof kFiles[0])];
  const std::string path = fuzzInstall() + "/layers/" + file.name;
  if (!fuzzWriteFile(path, data + 1, size - 1)) return 0;
  std::unique_ptr<MapLayer> layer(file.make());
  layer->load(path.c_str());
  return 0;
}
