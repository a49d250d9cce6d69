// "ScenDraw": with code 0 the visible layers of the scenario's map area, each drawn by the
// entry of the database's plug-in table that draws its kind (an unbound entry is skipped);
// other codes do nothing.
#include <cstring>

#include "database/database.h"
#include "database/db_parts.h"
#include "database/scenario.h"
#include "maps/map_area_seam.h"
#include "maps/map_layer.h"
#include "maps/terrain_rep.h"
#include "plugins/default_draw/entry.h"

namespace {

// Which plug-in entry draws which layer kind. A layer kind gets drawn once its entry is in
// this table and bound in the plug-in table.
struct LayerEntry {
  int kind;
  PluginId slot;
};
const LayerEntry kLayerEntries[] = {
    {51, PLG_ElevDraw},     {50, PLG_ElevDraw},   {57, PLG_CoastDraw},
    {45, PLG_RasterDraw},   {143, PLG_SvgMapDraw}, {66, PLG_ArcInfoDraw},
    {74, PLG_OpenFltDraw},  {94, PLG_NavChartDraw}, {95, PLG_WireFrameDraw},
    {142, PLG_WebMapDraw},
};

const LayerEntry* entryFor(int kind) {
  for (const LayerEntry& e : kLayerEntries)
    if (e.kind == kind) return &e;
  return nullptr;
}

bool visible(const MapLayer* layer) {
  return layer && !layer->hidden && (layer->holdsData() || !layer->path.empty());
}

}  // namespace

DEFAULT_DRAW_ENTRY(ScenDraw) {
  ScnRep* s = static_cast<ScnRep*>(subject);
  if (code != 0 || !s || !s->mapArea) return 0;
  // The map area is a TerrainRep only while this build's map areas are installed.
  if (mapAreaSeam() != mapAreaImplementation()) return 0;
  Database* db = s->database ? s->database : currentDatabase();
  if (!db) return 0;
  TerrainRep* area = s->mapArea;
  int drawn = 0;
  for (int i = 0; i < TerrainRep::LAYER_COUNT; i++) {
    MapLayer* layer = area->layer(i);
    if (!visible(layer)) continue;
    const LayerEntry* e = entryFor(layer->kindCode);
    if (e && db->plugins.slot(e->slot).entry) {
      db->plugins.call(e->slot, context, layer, 0);
      drawn++;
    }
  }
  return drawn;
}
