// NavChartMap: the navigation chart layer of a map area (kind code 94): vector sea charts
// whose features (points, lines, areas and soundings) carry an object class (acronyms such as
// "SEAARE", "LAKARE", "BUAARE", "LNDARE"), attributes and geographic parts. The layer keeps
// them in its ".nav" file, fits the level of detail to the zoom, projects them to the screen,
// picks features and answers the sea-floor altitude (minus the depth of the soundings near
// the point) for the map area. Drawing: navChartDraw (map_draw.h).
//
// The ".nav" reader checks every count against what is left of the file before it
// allocates, and reads into a scratch list: a refused file leaves the layer as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "maps/map_layer.h"

class MapIn;
class OpenGlLib;

struct NavClass {
  int32_t code = 0;
  float red = 0, green = 0, blue = 0;
  int16_t word16 = 0, size = 1, word20 = 0, hidden = 0;
  std::string acronym, label;
};

struct NavAttribute {
  std::string name;  // at most 11 characters
  int32_t type = 0;  // 1 integer, 2 float, 3 text
  int32_t intValue = 0;
  float floatValue = 0;
  std::string text;
};

struct NavPart {
  std::vector<float> coords;  // latitude, longitude, depth per point
  std::vector<Coord2D> screen;  // screen point per point
  int count() const { return static_cast<int>(coords.size() / 3); }
};

enum NavGeometry { NAV_NONE = 0, NAV_POINT = 1, NAV_LINE = 2, NAV_AREA = 3, NAV_SOUNDINGS = 4 };

struct NavFeature {
  int32_t id = 0, word1 = 0, word2 = 0, classCode = 0, word4 = 0, word5 = 0, word6 = 0,
          word7 = 0;
  int32_t selected = 0;
  std::vector<NavAttribute> attributes;
  int32_t geometry = NAV_NONE;
  std::vector<NavPart> parts;
  float minLat = 1e9f, minLon = 1e9f, maxLat = -1e9f, maxLon = -1e9f;
  int cls = -1;  // index of the resolved class in the chart's classes, -1 when none
};

// One sounding of a bin (a copy of the point).
struct NavSounding {
  float lat, lon, depth;
};

class NavChartCell {
 public:
  explicit NavChartCell(int index);

  // The record of a ".nav" file of that version (0: unversioned); 0 when it is cut short or
  // names more than the file holds (the chart is then left partly read).
  int read(MapIn& in, int version, long bytesLeft);
  void write(FILE* f) const;
  void clear();
  // Bounds, classes of the features, screen points and sounding bins.
  void afterLoad(const TerrainRep* terrain);
  void updateScreen(const TerrainRep* terrain);
  void draw(OpenGlLib* ctx) const;
  int pick(const TerrainRep* terrain, int x, int y);
  // Minus the weighted depth of the soundings near the point (latitude, longitude); 0 when
  // none lies within 0.4 squared degrees in its bin.
  float depthAt(double lat, double lon) const;
  void defaultStyles(const TerrainRep* terrain);
  NavClass* findClass(int code);
  NavFeature* findFeature(int id);
  void selectAll(int on);
  // The bin (0..9) of a coordinate on the chart's range lo..hi.
  static int binOf(double value, double lo, double hi);
  bool contains(double lat, double lon) const;

  int32_t hidden = 0, word2 = 0, word3 = 0, outline = 0, dashed = 1, word6 = 1, word7 = 0;
  WCoord minCorner, maxCorner;  // latitude as x, longitude as y
  std::vector<NavClass> classes;
  std::vector<NavFeature> features;
  std::vector<NavSounding> soundingBins[10][10];  // [row by longitude][column by latitude]
  int32_t index = 0;
  float spacing = 0;
  std::string name = "???";
};

class NavChartMap : public MapLayer {
 public:
  static constexpr int NAV_VERSION = 115;

  NavChartMap();

  // --- generic layer operations ----------------------------------------------------------------
  void clear() override { reset(); }
  int load(const char* file) override;
  int save(const char* file) override;
  void copySettingsTo(MapLayer* other) const override;
  void writeSection(FILE* f) const override;
  int readSection(MapIn& in, int version) override;
  void project(float scale, int mode) override;
  int holdsData() const override { return !charts.empty() || MapLayer::holdsData(); }
  float ownAltitude(const WCoord& position) override { return altitudeAt(position); }
  // The visible charts' bounds (latitude and longitude); 0 when none is visible.
  int contentBounds(WCoord* lo, WCoord* hi) const override;

  void reset();
  void setMapArea(TerrainRep* area);
  void onZoom(float scale);
  void setLod(int level);
  // outline := not fill (0 or 1), handed to every chart.
  void setOutline(int fill);
  void setDashed(int on);
  int removeChart(int i);
  // A new chart without content, named after the file name of file (cut to 79 characters),
  // with the layer's outline and dash flags, bound to the layer's map area and appended to
  // the charts; its bounds are empty (they widen nothing until content is added).
  NavChartCell* addEmptyChart(const char* file);
  void updateBounds();
  void selectAll(int on);
  void hideAll(int n);
  void draw(OpenGlLib* ctx) const;
  int pick(int x, int y);
  float altitudeAt(const WCoord& position);

  int32_t spareFlag = 1;
  int32_t lod = 1, autoLod = 1, pickable = 0, outline = 0, dashed = 1;
  WCoord minCorner, maxCorner;  // latitude as x, longitude as y
  std::vector<NavChartCell> charts;
};
