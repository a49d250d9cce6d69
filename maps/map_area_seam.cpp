// The database's seam to the map area (see map_area_seam.h).
#include "maps/map_area_seam.h"

#include "database/db_parts.h"
#include "draw/opengl_lib.h"
#include "maps/earth_map.h"
#include "maps/map_text.h"
#include "maps/terrain_rep.h"

namespace {

// A stateless adapter: each call is passed the area or globe it works on, and a null one is
// accepted throughout, with a neutral answer or no action. Output pointers are not checked and
// must be valid.
class MapAreas : public MapAreaSeam {
 public:
  // The caller holds the new area and gives it back through destroy.
  TerrainRep* create(Database* db, ScnRep* scenario) override {
    TerrainRep* area = new TerrainRep;
    area->database = db;
    area->scenario = scenario;
    return area;
  }
  void destroy(TerrainRep* area) override { delete area; }
  int readBody(TerrainRep* area, FILE* f, int version) override {
    return area ? area->readBody(f, version) : 0;
  }
  int writeBody(TerrainRep* area, FILE* f) override {
    if (!area || !f) return 0;
    area->writeBody(f);
    // Success is read from the stream's error flag, which stays set until cleared: an earlier
    // failed write on the same stream also gives 0, and data still buffered can fail later.
    return !std::ferror(f);
  }
  // Every field and layer of from; to keeps its owners.
  void copy(TerrainRep* from, TerrainRep* to) override {
    if (!from || !to || from == to) return;
    // Both owners are saved before assignFrom, which takes over every field, and put back after
    // it; otherwise the target would point to the source's database and scenario.
    Database* db = to->database;
    ScnRep* scenario = to->scenario;
    to->assignFrom(*from);
    to->database = db;
    to->scenario = scenario;
  }
  void clearLayers(TerrainRep* area) override {
    if (area) area->clearLayers();
  }
  // No area means nothing to save, which counts as success, unlike the 0 of readBody and
  // writeBody.
  int saveLayerFiles(TerrainRep* area) override { return area ? area->saveLayerFiles() : 1; }
  void setOwners(TerrainRep* area, Database* db, ScnRep* scenario) override {
    if (!area) return;
    area->database = db;
    area->scenario = scenario;
  }
  // With no area the outputs are left untouched, so the caller must test the result before using
  // them.
  int toScreen(TerrainRep* area, double x, double y, double z, double* sx, double* sy) override {
    if (!area) return 0;
    const Coord3D s = area->toScreen(x, y, z);
    *sx = s.x;
    *sy = s.y;
    return 1;
  }
  // Only x and y come back; the height of the world point is dropped. The screen position is
  // narrowed to float on the way in.
  int screenToWorld(TerrainRep* area, double sx, double sy, double* x, double* y) override {
    if (!area) return 0;
    const WCoord w = area->screenToWorldF(static_cast<float>(sx), static_cast<float>(sy));
    *x = w.x;
    *y = w.y;
    return 1;
  }
  float getScale(TerrainRep* area) override { return area ? area->getScale() : 1.0f; }
  float getAltXY(TerrainRep* area, double x, double y) override {
    return area ? area->getAltXY(x, y) : 0.0f;
  }
  // Unlike toScreen, this has no result code, so a null area writes zeros; the viewport and the
  // extents do the same.
  void getOrigin(TerrainRep* area, double* x, double* y) override {
    *x = area ? area->origin.x : 0;
    *y = area ? area->origin.y : 0;
  }
  void getViewport(TerrainRep* area, int* width, int* height) override {
    *width = area ? area->width : 0;
    *height = area ? area->height : 0;
  }
  void getExtents(TerrainRep* area, double* dx, double* dy) override {
    *dx = area ? area->extentX : 0;
    *dy = area ? area->extentY : 0;
  }
  void reloadLayers(TerrainRep* area) override {
    if (area) area->reloadLayers();
  }
  void bindLayers(TerrainRep* area) override {
    // Layers are bound to the shared ogl_drw object, not to a context chosen by the caller.
    if (area) area->bindLayers(&ogl_drw);
  }
  void setDrawScale(TerrainRep* area, float scale) override {
    if (area) area->setScale(scale, nullptr);
  }
  int readThreeD(TerrainRep* area, FILE* f, int version) override {
    if (!area || !f) return 0;
    // Reading goes into a copy that replaces the area's record only on success, so a failed read
    // leaves the area as it was.
    Terrain3D record = area->threeD;
    MapIn in(f, "map-area 3D record");
    if (!record.read(in, version)) return 0;
    area->threeD = record;
    return 1;
  }
  int writeThreeD(TerrainRep* area, FILE* f) override {
    if (!area || !f) return 0;
    area->threeD.write(f);
    return !std::ferror(f);
  }
  void setViewSize(TerrainRep* area, int width, int height) override {
    if (area) area->setSize(width, height);
  }
  void updateView(TerrainRep* area, int mode) override {
    if (area) area->updateView(mode);
  }
  // The layer set has no label layer: there are no labels to place.
  void placeLabels(TerrainRep*) override {}
  // The globe picture: made even when its file cannot be read (it then holds no picture).
  EarthMap* createGlobe(TerrainRep* area, const char* picture) override {
    EarthMap* globe = new EarthMap();
    // The globe keeps pointers to the area and its drawing options, so the area must outlive it or
    // be replaced through setGlobeArea. Both are set before the picture is loaded.
    globe->terrain = area;
    globe->options = area ? area->drawing : nullptr;
    if (picture && *picture && !globe->load(picture))
      mapLog("globe picture %s not loaded", picture);
    return globe;
  }
  void destroyGlobe(EarthMap* globe) override { delete globe; }
  int layerRequest(TerrainRep* area, Database* db, int kind, int load,
                   const char* file) override {
    // The navigation data is the database's, not the map area's.
    if (kind == MAP_NAVIGATION_KIND) return requestNavigationLayer(db, load, file);
    return area ? area->layerRequest(kind, load, file) : 0;
  }
  void setGlobeSwitches(EarthMap* globe, int first, int second) override {
    if (!globe) return;
    // Narrowed to 16 bits: values beyond -32768 to 32767 do not survive.
    globe->globeOptionA = static_cast<int16_t>(first);
    globe->globeOptionB = static_cast<int16_t>(second);
  }
  void refreshGlobe(EarthMap* globe) override {
    if (globe) globe->refresh();
  }
  int toGlobeDisplay(TerrainRep* area, double x, double y, double z, double out[3]) override {
    // Earth-centred coordinates apply only in the free view; in other views the result is 0 and
    // out is not written.
    if (!area || !area->drawing || area->drawing->viewMode != VIEW_FREE) return 0;
    area->toEcefKm(WCoord(x, y, z), out);
    return 1;
  }
  void setGlobeArea(EarthMap* globe, TerrainRep* area) override {
    if (!globe) return;
    globe->terrain = area;
    // An area without drawing options leaves the globe with the options it had.
    if (area && area->drawing) globe->options = area->drawing;
  }
  void updateGlobePoles(EarthMap* globe, float scale) override {
    (void)scale;  // the poles are placed in earth-centred kilometres
    if (globe) globe->updatePoles(1);
  }
};

// The single instance has static lifetime: both functions below hand out its address, so nobody
// may delete it.
MapAreas mapAreas;

}  // namespace

MapAreaSeam* mapAreaImplementation() { return &mapAreas; }

void installMapAreaSeam() { setMapAreaSeam(&mapAreas); }
