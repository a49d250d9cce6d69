// The shapefile layer of a map area (kind code 66, layer folder "ArcInfo"): shapefiles (".shp"
// with ".shx" and ".dbf") read through shapelib (never written) into files of shapes and
// vertices in flat map metres, styled from attribute columns, and kept in the layer's own text
// file, the ".geo" file, which holds everything that was read. A level of detail (1..100)
// gives each file a thinning step of up to a fiftieth of its diagonal (metres); shapes whose
// bounding circle misses the window are flagged hidden at every projection; shapes near a
// point or along a line can be selected. The pixels are drawn by the "ArcInfoDraw" entry
// (maps/layer_draw.h). Colours are three floats in 0..1. Attribute texts are kept whole.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/wcoord.h"
#include "maps/map_layer.h"

class ArcInfoMap;
class MapIn;

// Shape kinds (the shapelib shape types that the layer holds geometry for).
enum ArcInfoKind {
  AIK_Point = 1, AIK_Arc = 3, AIK_Polygon = 5, AIK_MultiPoint = 8, AIK_PointZ = 11,
  AIK_ArcZ = 13, AIK_PolygonZ = 15, AIK_MultiPointZ = 18, AIK_MultiPointM = 28,
  AIK_MultiPatch = 31
};
constexpr int GEO_VERSION = 120;

bool arcIsPoint(int kind);
bool arcIsArc(int kind);
bool arcIsPolygon(int kind);
bool arcIsMultiPoint(int kind);
// Arcs, polygons and multipoints.
bool arcIsLineKind(int kind);
// The kind a shape of a file of that shapelib type takes: measured points, arcs and polygons
// (21, 23, 25) their plain kind (their measures are not kept); any other type itself.
int plainKind(int type);

struct ArcInfoVertex {
  WCoord position;
  float segment = 0;       // metres from the previous vertex of the list (0 at a part start)
  int32_t partStart = 0;   // 1 when the vertex begins a part
  int32_t partType = 0;    // shapelib part type of the part beginning here
  float screenX = 0, screenY = 0;
};

struct ArcInfoVertexList {
  float screenX = 0, screenY = 0;  // mean of the vertices' screen positions
  std::vector<ArcInfoVertex> vertices;
};

struct ArcInfoShape {
  int32_t kind = 0;
  std::string label;        // at most 79 characters
  std::string attributes;   // the record's values joined by commas
  int32_t vertexCount = 0, partCount = 0;
  int32_t selected = 0;
  int32_t concave = 0;
  WCoord boundsMin, boundsMax;  // as stored in the shapefile
  std::string gmType;
  float colour[3] = {0, 0, 0};  // also the fill colour
  int32_t filled = 0;
  std::string fillStyle, borderStyle;
  float borderColour[3] = {0, 0, 0};
  int32_t borderWidth = 0;
  std::string lineStyle;
  float lineColour[3] = {0, 0, 0};
  int32_t lineWidth = 0;
  std::string pointSymbol;
  WCoord centre;
  float radius = 0;
  int32_t hidden = 0;       // the bounding circle missed the window at the last projection
  ArcInfoVertex point;      // points
  ArcInfoVertexList list;   // line kinds: the vertices; multipatches: the ring parts
  ArcInfoVertexList strips; // multipatches: the strip and fan parts
};

// Indices of the vertices that thinning by step keeps: every part start, the vertex after it,
// the vertex before a part start, the last two, and a vertex once the path length since the
// last kept one reaches step (all of them when step is 0).
std::vector<size_t> thinningKeeps(const std::vector<ArcInfoVertex>& list, float step);

// A selection: a point and the shapes selected there (not owned).
struct ShapeSelection {
  WCoord point;
  std::vector<ArcInfoShape*> shapes;
};

class ArcInfoFile {
 public:
  ArcInfoFile(ArcInfoMap* owner, int index);
  // A deep copy bound to another layer.
  std::unique_ptr<ArcInfoFile> copyFor(ArcInfoMap* owner) const;

  // 1 read; 0 the file cannot be opened; -1 a shape cannot be read (a line in the process log).
  int readShp(const char* path, const WCoord& origin);
  int readDbf(const char* path);
  void finishLoad();
  // A line in the process log for each style name (column and value) of this file that the
  // drawing does not know.
  void checkStyles() const;
  void write(FILE* f) const;
  int read(MapIn& in, int version);
  void setColour(int colour);
  void project();
  // Draws a line-kind shape (a multipatch: its rings) in blue, 2 pixels wide, as GL line
  // segments between the screen positions of its vertices, skipping vertices as thinning by
  // step would and restarting at part starts; the line width is 1 afterwards. Nothing for
  // fewer than 2 vertices. (Defined with the drawing entries, maps/layer_draw.cpp.)
  void drawOutline(const ArcInfoShape& shape) const;
  int pick(const WCoord& point, float radius, ShapeSelection* record);
  void thin();
  void selectAll(int on);
  void moveBy(double dx, double dy);
  void scale(double sx, double sy);

  int32_t runFlag = 0;
  int32_t hidden = 0;
  int32_t labelColumn = 0;
  int32_t display1 = 0, display2 = 0, display3 = 1, display4 = 1;
  std::string header;
  WCoord boundsMin, boundsMax;
  std::vector<std::unique_ptr<ArcInfoShape>> shapes;
  int32_t index = 0;
  int32_t fileColour = 0;
  float step = 0;
  std::string name;
  int32_t coordType = 0;
  TerrainRep* terrain = nullptr;
  ArcInfoMap* layer = nullptr;
};

class ArcInfoMap : public MapLayer {
 public:
  ArcInfoMap();
  ~ArcInfoMap() override;
  ArcInfoMap(const ArcInfoMap& other);
  ArcInfoMap& operator=(const ArcInfoMap& other);

  // --- generic layer operations --------------------------------------------------------------
  void clear() override { reset(); }
  int load(const char* file) override;
  // An engine tells the runtime GUI that this layer loaded the file during a run ("_Update"
  // with the layer's kind and placement); 1 when pushed.
  int notifyGui(const char* file);
  int save(const char* file) override { return saveGeo(file); }
  void writeSection(FILE* f) const override;
  int readSection(MapIn& in, int version) override;
  void project(float scale, int mode) override {
    (void)mode;
    projectAt(scale);
  }
  int holdsData() const override { return !files.empty(); }
  int contentBounds(WCoord* lo, WCoord* hi) const override;
  void prepareRun() override { prepare(); }
  void dropRunData() override { dropRunFiles(); }

  // --- the layer -----------------------------------------------------------------------------
  void reset();
  int addShapefile(const char* file, const WCoord& at);
  int readGeo(const char* file);
  int saveGeo(const char* file);
  // origin := c; originSet := 1, or 0 for type 99.
  void setOrigin(const WCoord& c);
  void bindTerrain(TerrainRep* t);
  void updateBounds();
  void setLevelOfDetail(int n);
  void thin();
  // The layer's projection at a zoom (the map area's scale).
  void projectAt(float zoom);
  int selectAt(const WCoord& at, float radius);
  const std::vector<ShapeSelection>& selectAround(const WCoord& at, float radius);
  const std::vector<ShapeSelection>& selectAlong(const WCoord& from, const WCoord& to, float step,
                                                 int* count);
  void clearSelection();
  void selectAll();
  void crop(const WCoord& lo, const WCoord& hi);
  int removeFile(int i);
  void dropRunFiles();
  void markConcave();
  void prepare() {}

  std::vector<std::unique_ptr<ArcInfoFile>> files;
  WCoord boundsMin, boundsMax;
  WCoord viewMin, viewMax, viewCentre;
  ShapeSelection selection;
  int32_t levelOfDetail = 1;
  int16_t autoLevel = 1, picking = 0;
  std::vector<ShapeSelection> selections;
  int16_t originSet = -1;
  WCoord origin;

 private:
  void copyContentsFrom(const ArcInfoMap& other);
};
