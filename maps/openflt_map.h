// OpenFltMap: the OpenFlight layer of a map area (kind code 74). It holds a set of tiles
// (openflt_tile.h): one ".flt" file with every file its external references name, or a tile
// set saved as an ".opf" file with every tile already decoded and placed. It fits the level
// of detail to the zoom, keeps bounds, answers the map area's altitude query (the highest
// height of the tiles under the point plus altitudeOffset) and can set aside the tiles
// outside a box while a mesh samples altitudes.
//
// External references are looked for in the referencing file's folder and then, by file
// name, in the data folder's OpenFlt folder; a path leaving the folder, a file already on the
// chain of references (a cycle) and a chain deeper than kMaxReferenceDepth are refused with
// a log line naming them. The ".opf" reader checks every count and length against what is
// left of the file before it allocates; a refused file leaves the layer as it was.
#pragma once

#include <memory>
#include <vector>

#include "maps/map_layer.h"
#include "maps/openflt_tile.h"

class OpenFltMap : public MapLayer {
 public:
  static constexpr int OPF_VERSION = 116;
  static constexpr int kMaxReferenceDepth = 16;

  OpenFltMap();
  OpenFltMap(const OpenFltMap& other);
  OpenFltMap& operator=(const OpenFltMap& other);
  ~OpenFltMap() override;

  // --- generic layer operations ----------------------------------------------------------------
  void clear() override { reset(); }
  int load(const char* file) override;
  int save(const char* file) override;
  void copySettingsTo(MapLayer* other) const override;
  void writeSection(FILE* f) const override;
  int readSection(MapIn& in, int version) override;
  void project(float scale, int mode) override;
  int holdsData() const override { return !tiles.empty() || MapLayer::holdsData(); }
  float ownAltitude(const WCoord& position) override { return altitudeAt(position); }
  int contentBounds(WCoord* lo, WCoord* hi) const override;
  void dropRunData() override { removeRunTiles(); }

  // --- tile set ------------------------------------------------------------------------------
  // Deletes every tile (set-aside ones too) and empties path.
  void reset();
  // Loads a tree of ".flt" files; null when the root cannot be read. depth counts the
  // references followed to get here; chain holds the files on the way (cycle check).
  OpenFltTile* loadTree(int depth, const char* file, int noRefs, OpenFltTile* parentTile,
                        const FltReference* ref);
  // The ".opf" file; the number of tiles read (0: failure, the layer unchanged).
  int loadSet(const char* file);
  void setMapArea(TerrainRep* area);
  void onZoom(float scale);
  void setLod(int level);
  void updateBounds();
  float altitudeAt(const WCoord& position);
  void restrictTo(const WCoord& lo, const WCoord& hi);
  void restoreAll();
  int pick(int x, int y);
  OpenFltTile* getPicked();
  int removeTile(int i);
  int removeByName(const char* tileName, int all);
  void removeRunTiles();
  void translateAll(double dx, double dy);

  float altitudeOffset = 0.0f;
  int32_t lod = 1, autoLod = 1, pickable = 0, movable = 0;
  WCoord minCorner, maxCorner;
  std::vector<std::unique_ptr<OpenFltTile>> tiles;
  std::vector<std::unique_ptr<OpenFltTile>> setAside;  // taken out by restrictTo

 private:
  void deleteTile(size_t i);
  std::vector<std::string> chain_;  // files on the current chain of references
};
