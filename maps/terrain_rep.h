// TerrainRep: the map area of a scenario (or of a database that shares one among its
// scenarios): where the map lies (origin, bounds, extents in flat map metres: x east, y north,
// x = longitude x 40075016.6856 / 360), how it is zoomed and panned in its window (float
// pixels, y up), the ground-altitude query, a line-of-sight test, and its nine background
// layers (map_layers.h). Type code 44. The owner (scenario or database) creates and deletes
// it; the drawing context, the owners and the database options are borrowed. Transforms
// allocate nothing and convert no coordinate type on the way.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/wcoord.h"
#include "dbobj/base_item.h"
#include "draw/gfx_area.h"
#include "maps/map_layers.h"

class Database;
class DbOptions;
class OpenGlLib;
class ScnRep;
class MapIn;
struct EvtRecord;

constexpr int TT_TerrainRep = 44;
constexpr int TER_VERSION = 610;  // the version of the body written
constexpr int VIEW_CHANGED = 1116;  // updateView: zoom, pan or data changed
constexpr int VIEW_RESIZED = 1117;  // updateView: the window was resized

// The 3D settings record of a map area (stored with it): the 3D model file and its placement.
// Only altitudeFromPlugin is read here (getAlt asks the "Editor3D" plug-in first).
struct Terrain3D {
  int16_t flag1 = 1, flag2 = 1, altitudeFromPlugin = 1;
  WCoord coord1{1, 1, 1}, coord2, coord3;
  float value1 = 0.0f, value2 = 45.0f;
  WCoord coord4, coord5, coord6;
  std::string modelFile;  // empty: none

  void write(FILE* f) const;
  // version: of the enclosing file.
  int read(MapIn& in, int version);
};

class TerrainRep : public GfxArea, public ItemRoot {
 public:
  TerrainRep();
  ~TerrainRep() override;
  TerrainRep(const TerrainRep&) = delete;
  TerrainRep& operator=(const TerrainRep&) = delete;

  int getType() override { return TT_TerrainRep; }
  // GfxArea::setSize, then pixelsPerMetre := maxSide / refRange (refRange 0: unchanged).
  int setSize(int w, int h) override;
  void setPanY(float v) override { scrollY(v); }
  void setPanX(float v) override { scrollX(v); }

  // --- construction, binding, copies ----------------------------------------------------
  // Every layer's back-pointer := this; with a context: drawing := it, the options pointer
  // taken from it while the kernel has none, every layer bound to it.
  void bindLayers(OpenGlLib* context);
  void takeProjectionSettings();
  void setReferencePosition(const WCoord& c);
  // A new map area with the view, the fields that copies carry and copies of every layer
  // with its content (nothing is loaded again).
  TerrainRep* clone() const;
  // Every field and every layer of other into this one (owners included); layers rebound.
  void assignFrom(const TerrainRep& other);
  // The same, field for field, layers taken over as they are (no reload): what readBody uses
  // to commit a body read into a scratch map area.
  void takeFrom(const TerrainRep& other);

  // The layers are drawn by the database's drawing plug-ins from what projection left in
  // them; the map area itself draws nothing.
  void draw(OpenGlLib* context) { (void)context; }

  // --- transform (float pixels, y up) -------------------------------------------------------
  Coord3D toScreen(double x, double y, double alt) const;
  float toScreenX(double x) const;
  float toScreenY(double y) const;
  Coord2D toScreen2D(const Coord2D& p) const;
  // Integer pixels to a flat world point (z 0); the longitude wrap is not undone.
  WCoord screenToWorld(int px, int py) const;
  // The pair truncated toward zero first.
  WCoord screenToWorldF(float px, float py) const;
  int isOnScreen(float x, float y) const;
  void boundsToScreen(Coord2D* lo, Coord2D* hi) const;
  void boundsToScreen3D(Coord3D* lo, Coord3D* hi) const;
  Coord3D screenCentre() const;
  float pixelsPerMetreAt(const WCoord& position) const;
  float pixelsPerMetreAtScreen(float sx, float sy) const;
  // Earth-centred kilometres (and back). withOffset: the placement offset of the database's
  // globe picture, when it has one, moves the position first (taken back on the way back).
  void toEcefKm(const WCoord& position, double out[3], int withOffset = 0) const;
  WCoord fromEcefKm(const double v[3], int withOffset = 0) const;
  float getScale() const;
  void setScale(float v, OpenGlLib* context);
  void addScale(float dv, OpenGlLib* context);
  void refreshZoom();
  // Scroll bars: v from -100 to 100.
  void scrollY(float v);
  void scrollX(float v);
  float zoomFactorForRect(int x1, int y1, int x2, int y2) const;

  // --- geometry ----------------------------------------------------------------------------
  void setOrigin(const WCoord& c);
  void setExtent(float w, float h);
  void setBounds(WCoord lo, WCoord hi);
  // The union of the layers' content (and with entities, the scenario's entities); nothing
  // changes when there is none.
  void computeBounds(int withEntities);
  void boundsFromExtent();
  void updateRange();
  WCoord getOrigin(int type) const;
  WCoord getMinBound(int type) const;
  WCoord getMaxBound(int type) const;
  // Corners: minBound, maxBound, (min x, max y), (max x, min y), z of the origin.
  void getCorners(WCoord out[4]) const;
  int isInBounds(const WCoord& c) const;
  int overlapsBox(const WCoord& lo, const WCoord& hi) const;
  WCoord randomPosition() const;

  // --- altitude and visibility -------------------------------------------------------------
  float getAlt(const WCoord& position);
  float getAltXY(double x, double y);
  float getMinAlt() const;
  float getMaxAlt() const;
  int hasRelief() const;
  void queryLayers(int code, double value, double* out1, double* out2);
  // 1 clear, 0 blocked (out: the first point under the ground); out of type 99 when clear.
  int lineOfSight(const WCoord& from, const WCoord& to, WCoord* out, float step);
  int horizonBlocks(const WCoord& from, const WCoord& to, WCoord* out) const;
  float hiddenHeight(const WCoord& observer, const WCoord& target) const;
  float horizonDistance(const WCoord& observer) const;

  // --- view upkeep --------------------------------------------------------------------------
  void updateView(int mode);
  void updateLatFactor();
  void cullToView(OpenGlLib* context);
  void cullToBox(const WCoord& lo, const WCoord& hi);
  void prepareLayers();
  void dropRunData();
  // The OpenFlight tiles that do not touch the box are set aside while a mesh samples
  // altitudes inside it, and brought back afterwards.
  void restrictOpenFlt(const WCoord& lo, const WCoord& hi);
  void restoreOpenFlt();
  int hasLayerData() const;
  // An engine event of code 1010: "_Update" loads an elevation (50, 51) or shapefile (66)
  // file; other names are ignored.
  void onUpdateMessage(const EvtRecord* event);

  // --- layers and the body -----------------------------------------------------------------
  void clearLayers();
  // The map-area body in its current form (version 610).
  void writeBody(FILE* f) const;
  // The body of a file of that version. 0 when it is cut short or holds what this build
  // cannot read (a line in the process log); the map area is then unchanged.
  int readBody(FILE* f, int version);
  void reloadLayers();
  // The ".ter" file: a name with a folder gives <folder>/<base>.ter, a bare name
  // <data>/shared/<base>.ter. saveTer writes the header (44, 610) and the body; loadTer reads
  // the header (a type other than 44 gives 0 with nothing changed), clears the layers, reads
  // the body and reloads the layers. 1 on success.
  int saveTer(const char* name) const;
  int loadTer(const char* name);
  static std::string terFileName(const char* name);
  // Every layer with a path and content writes its own file (the coastline with step 1); 0
  // when one of them could not be written. Database saves call it for each map area.
  int saveLayerFiles();
  // A run-time request of the engine naming a layer by its kind: load (the layer's setPath,
  // the picture and online-tile layers' load) with a file, or clear; kind 115 goes to the
  // database's navigation data. 1 when the layer took it.
  int layerRequest(int kind, int load, const char* file);
  MapLayer* layerOfKind(int kind);
  // The nine layers in the order the map area embeds them.
  MapLayer* layer(int i);
  const MapLayer* layer(int i) const;
  static constexpr int LAYER_COUNT = 9;

  // --- fields ------------------------------------------------------------------------------
  float range = 900000.0f;
  WCoord origin;
  Terrain3D threeD;
  float scale = 1.0f, altScale = 1.0f;
  int32_t typeCode = TT_TerrainRep;
  int32_t option1 = 0;
  int32_t wrapLongitude = 0;
  int32_t earthCurvature = 0;
  float refRange = 0.0f;
  float latFactor = 1.0f;
  float pixelsPerMetre = 1.0f;
  float losStep = 0.0f;
  float extentX = 100.0f, extentY = 100.0f;
  WCoord originLla;
  WCoord minBound, maxBound;
  ScnRep* scenario = nullptr;
  Database* database = nullptr;
  OpenGlLib* drawing = nullptr;
  ElevMap elevation;
  CoastMap coast;
  RasterMap picture;
  SvgMap svg;
  ArcInfoMap arcInfo;
  OpenFltMap openFlt;
  NavChartMap navChart;
  WireFrameMap wireFrame;
  WebMap webMap;

 private:
  int readBodyInto(MapIn& in, int version);
  void copyFieldsFrom(const TerrainRep& other);
};

// The reader of the navigation section that map-area bodies of versions 245 to 288 carry:
// it reads the section (with the body version) into the database's navigation data and gives
// 0 when the section is cut short or malformed. Installed by the navigation library; without
// one such bodies are refused.
typedef int (*MapNavigationReader)(Database* db, FILE* f, int version);
void setMapNavigationReader(MapNavigationReader reader);

// The run-time layer requests of kind 115, which name the database's navigation data: load
// (1) with a file, or clear (0). Installed by the navigation library; without one such
// requests are not taken (0).
constexpr int MAP_NAVIGATION_KIND = 115;
typedef int (*MapNavigationLayers)(Database* db, int load, const char* file);
void setMapNavigationLayers(MapNavigationLayers handler);
int requestNavigationLayer(Database* db, int load, const char* file);

// The options of the loaded database as the map area reads them: geodetic mode (a world
// coordinate type other than flat), latitude scaling, keeping the geographic centre, and the
// longitude wrap (the options' map-area word). Null when no database is loaded.
DbOptions* mapOptions();
int optGeodetic(const DbOptions* o);
