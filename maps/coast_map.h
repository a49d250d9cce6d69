// The coastline layer of a map area (kind 57, layer folder "Coast", files ".cst"): a list of
// coast polygons, each an ordered list of points with a line width and a colour. The ".cst"
// file stores latitude and longitude; in memory the points are flat map coordinates (type 0)
// except between reading and the end of a load, and inside a save. The layer computes screen
// positions, thins its drawing by a decimation step that can follow the zoom, crops to a box
// and picks the polygon under a screen point. It draws itself with coastDraw (the plug-in
// table's "CoastDraw" entry) or draw().
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/wcoord.h"
#include "maps/map_layer.h"

class CoastMap;
class MapIn;
class OpenGlLib;

// The colour of polygons of version-0 files.
constexpr int32_t COAST_DEFAULT_COLOUR = 0x888888;
// The colour a new coast polygon takes: on the design side the loaded database's display
// colour (its options' display record, shared with new navigation symbols) when there is one,
// else the grey above; an engine always takes the grey.
int32_t coastDefaultColour();
constexpr int COAST_VERSION = 102;
// A pick hits when the point is closer than this to a segment (pixels).
constexpr double COAST_PICK_PIXELS = 5.0;

struct CoastPoint {
  double x = 0, y = 0;                 // latitude/longitude in type 2, flat metres in type 0
  float screenX = 0.0f, screenY = 0.0f;  // set by projection
};

class CoastPolygon {
 public:
  CoastPolygon();

  // Stores colour and rgb (components / 255).
  void setColour(int32_t value);
  // The polygon decimated by step (at least 1): n / step points, at least 3 when it has more
  // than 2, and every point of a polygon of 1 or 2; the last one written is always its last
  // point. Points as "%f\t%f" in the polygon's current coordinates.
  void write(FILE* f, int step, int version) const;
  // Style (from version 1), points and box (two WCoords from version 102, else one line of
  // four numbers of type 2). The point count must fit in the rest of the file.
  int read(MapIn& in, int version);
  // Screen positions of every point (bound polygons only).
  void project();
  // Points outside the box deleted, then jumps wider than half the map area's width removed;
  // the box is the extent of what is left.
  void crop(const WCoord& lo, const WCoord& hi);
  // 1 when the screen point lies closer than 5 pixels to a segment (see CoastMap::pick).
  int pick(float sx, float sy) const;
  // Points and box corners to latitude/longitude (2) or flat (0).
  void convertTo(int type);
  // 1 when the point (in the polygon's coordinates) lies outside its box.
  int isOutside(double x, double y) const;
  // A copy numbered one higher.
  CoastPolygon duplicate() const;
  // GL line segments at the screen positions, every step-th point and the last one; the
  // outline is not closed.
  void draw(int step) const;

  int32_t number = 1;
  int32_t hidden = 0;
  int32_t selected = 0;
  int32_t lineWidth = 1;
  int32_t style3 = 0;  // the third value of the style line, kept and saved
  float rgb[3] = {0, 0, 0};
  WCoord boundsMin, boundsMax;
  int32_t coordType = WC_LLA;
  CoastMap* layer = nullptr;
  std::vector<CoastPoint> points;
  int32_t colour = COAST_DEFAULT_COLOUR;
  TerrainRep* terrain = nullptr;
};

class CoastMap : public MapLayer {
 public:
  CoastMap();
  CoastMap(const CoastMap& other);
  CoastMap& operator=(const CoastMap& other);
  ~CoastMap() override { reset(); }

  // Every polygon deleted, path emptied.
  void reset();
  // Reads the file (the path, the data folder's Coast folder, the current folder); 1 when
  // loaded. A file that cannot be found or read leaves the layer unchanged (a log line).
  int load(const char* file) override;
  // Writes the layer in latitude/longitude decimated by step (".cst" appended when the path
  // holds none); afterwards the layer is flat again and path names the file written.
  int saveStep(const char* file, int step);
  int save(const char* file) override { return saveStep(file, 1); }
  void clear() override { reset(); }
  void copySettingsTo(MapLayer* other) const override;
  void writeSection(FILE* f) const override;
  int readSection(MapIn& in, int version) override;
  int holdsData() const override { return !polygons.empty(); }
  int contentBounds(WCoord* lo, WCoord* hi) const override;

  // terrain of the layer and of every polygon; with autoStep the step becomes 20; every
  // polygon projected.
  void bindTerrain(TerrainRep* area);
  // With autoStep the step from the zoom; then the screen positions of every bound polygon.
  void project(float zoom, int mode = 1116) override;
  // The automatic step at a zoom (1..100).
  static int stepForZoom(float zoom);
  void resetStep();
  // Flat coordinates, polygons numbered 1..n, the layer's box the union of theirs.
  void updateBounds();
  void toLLA();
  void toFlat();
  void crop(WCoord lo, WCoord hi);
  // 0 when picking is off or nothing is hit; else the first visible polygon hit is selected.
  int pick(float sx, float sy);
  void clearSelection();
  // Polygons reaching west of longitude 0 moved one full turn east.
  void unwrap();
  // Every visible polygon with the layer's step (needs a current GL context).
  void draw() const;
  CoastPolygon* addPolygon();

  std::vector<CoastPolygon> polygons;
  WCoord boundsMin{0, 0, 0, WC_LLA}, boundsMax{0, 0, 0, WC_LLA};
  int32_t coordType = WC_LLA;
  int32_t step = 1, autoStep = 0, picking = 0;

 private:
  void adopt();  // every polygon's layer pointer := this
};

// The plug-in table's form of the drawing entry "CoastDraw": (drawing context, the layer,
// code). Code 0 draws the layer when it is shown; 1 then, else 0.
int coastDraw(OpenGlLib* context, void* subject, int code);
