// The nine background layers of a map area, each with the fields of its section of the
// map-area body: elevation, coastline, picture, SVG, shapefile, OpenFlight, navigation chart,
// wireframe and online tiles (kind codes 51, 57, 45, 143, 66, 74, 94, 95, 142). The layers'
// own data and files come with their own code; here each keeps its path and settings as read
// (see map_layer.h). Sections are written in the current form (version 610) and read in
// every form since the first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "maps/coast_map.h"
#include "maps/elev_map.h"
#include "maps/map_layer.h"
#include "maps/nav_chart.h"
#include "maps/openflt_map.h"
#include "maps/picture_texture.h"

// One picture of the picture layer as its record holds it.
struct MapPictureRecord {
  std::string name;   // picture name (blanks as '_')
  std::string file;   // picture file
  int16_t hidden = 0, level = 0;
  std::string label;
  WCoord corner[4];   // lower left, upper left, upper right, lower right
  // Runtime state (not stored): projection, marks, the picture's size and texture.
  Coord3D screen[4] = {};
  int16_t culled = 0, diagonal = 0, selected = 0;
  float factor = 1.0f;
  int32_t width = 0, height = 0;
  PictureTexture texture;
  WCoord centre() const;
  // The box from screen corner 0 to screen corner 2 holds (x, y), bounds included.
  bool hits(float x, float y) const;
};

// The picture layer with its wrapper's path and hide flag; its pictures are kept as the
// ".map" record (inline in the body) holds them.
class RasterMap : public MapLayer {
 public:
  RasterMap();
  void clear() override;
  void copySettingsTo(MapLayer* other) const override;
  void copyTo(MapLayer* other) const override;
  void writeSection(FILE* f) const override;
  int readSection(MapIn& in, int version) override;
  int holdsData() const override { return !pictures.empty(); }
  // The ".map" record (version 106) and its reader (versions up to 106).
  void writeRecord(FILE* f) const;
  int readRecord(MapIn& in);
  // minBound, maxBound := the w x h box centred on (x, y).
  void setBoundsFromCentre(double x, double y, float w, float h);
  // A path read from a map-area body: loaded through setPath, kept when it does not load.
  void loadSectionPath(const std::string& file);

  // A picture file placed with one world unit a pixel, its lower-left corner at corner;
  // null (nothing changed) for a name already held, a ".map" file or a file found nowhere.
  MapPictureRecord* addPicture(const char* file, const WCoord& corner);
  void updateBounds();
  void project(float scale, int mode) override;
  void cullToBox(const WCoord& lo, const WCoord& hi) override;
  void updateMaxLevel();
  // 3D views: the pictures whose screen diagonal is below 70 pixels are culled, the others not.
  void markSmall();
  // Deletes the hidden pictures and those out of the box (the culling rule); the number deleted.
  int keepInBox(const WCoord& lo, const WCoord& hi);
  // Every picture moved by the offset that brings minBound to position (the offset taken to
  // each picture's corner type).
  void moveTo(const WCoord& position);
  // Editors: the outline of every picture that is not hidden, or is selected, over its screen
  // corners in the context's outline colour (selected ones in its selection colour); the
  // layer's drawing context becomes the given one. The number of outlines drawn.
  int drawOutlines(OpenGlLib* context);
  static void drawOutline(OpenGlLib* context, const MapPictureRecord& p);
  // The pictures of one nesting level (the list is refilled on every call).
  const std::vector<MapPictureRecord*>& picturesOfLevel(int level);
  // Each picture's diagonal from its lower-left and upper-right screen corners, then the
  // pictures by decreasing diagonal (equal ones keep their order).
  void sortBySize();
  // Nesting levels by screen size; the number of levels below the largest picture.
  int assignLevels();
  int pickAt(float x, float y);
  // Clones, 360 degrees east, of the pictures west of longitude 0.
  void duplicateWest();
  void setPictureFactor(float value);
  // Each picture owns its texture (PictureTexture): loaded on first draw, deleted when the
  // picture leaves the layer (clear, a record or ".map" file read over it, keepInBox, the
  // layer's end); a copy of the layer or of a picture starts without one and loads its own.
  void loadTexture(MapPictureRecord* p);
  // ".map" files: loadFile reads (path, the data folder's Map folder, the current folder),
  // saveFile writes (".map" appended unless the path holds it).
  int loadFile(const char* file);
  int saveFile(const char* file) const;
  int load(const char* file) override;
  int save(const char* file) override { return saveFile(file); }

  int32_t texturesPending = 1;
  int16_t maxLevel = 0;
  Coord2D screenMin = {}, screenMax = {};

  std::string name;
  int32_t minDiagonal = 200, picking = 0, option2 = 0, displayOption = 1;
  float pictureFactor = 1.0f;
  WCoord minBound, maxBound;
  std::vector<MapPictureRecord> pictures;

 private:
  std::vector<MapPictureRecord*> levelList_;
};

// The SVG and shapefile layers have their own units.
#include "maps/svg_map.h"
#include "maps/arcinfo_map.h"

// The wireframe layer has its own unit.
#include "maps/wire_frame.h"

// The online-tile layer has its own unit.
#include "maps/web_map.h"
