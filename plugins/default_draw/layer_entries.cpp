// The map layers' drawing entries. "ScenDraw" hands each entry the layer it draws; the
// elevation, coastline, SVG, shapefile, picture, tile and wireframe drawings take that layer, the
// OpenFlight and chart drawings take the layer's map area.
#include "maps/coast_map.h"
#include "maps/elev_draw.h"
#include "maps/layer_draw.h"
#include "maps/map_draw.h"
#include "maps/map_layer.h"
#include "maps/raster_draw.h"
#include "maps/web_map_draw.h"
#include "maps/wire_frame_draw.h"
#include "plugins/default_draw/entry.h"

namespace {

void* mapAreaOf(void* layer) {
  return layer ? static_cast<MapLayer*>(layer)->terrain : nullptr;
}

}  // namespace

DEFAULT_DRAW_ENTRY(ElevDraw) { return elevDraw(context, subject, code); }
DEFAULT_DRAW_ENTRY(SvgMapDraw) { return svgMapDraw(context, subject, code); }
DEFAULT_DRAW_ENTRY(ArcInfoDraw) { return arcInfoDraw(context, subject, code); }
DEFAULT_DRAW_ENTRY(OpenFltDraw) { return openFltDraw(context, mapAreaOf(subject), code); }
DEFAULT_DRAW_ENTRY(NavChartDraw) { return navChartDraw(context, mapAreaOf(subject), code); }
DEFAULT_DRAW_ENTRY(RasterDraw) { return rasterDraw(context, subject, code); }
DEFAULT_DRAW_ENTRY(WebMapDraw) { return webMapDraw(context, subject, code); }
DEFAULT_DRAW_ENTRY(WireFrameDraw) { return wireFrameDraw(context, subject, code); }
DEFAULT_DRAW_ENTRY(CoastDraw) { return coastDraw(context, subject, code); }
