// The online tile layer: square 256-pixel tiles of the Web Mercator tile system (levels 1 to
// 23, named by quadkeys) fetched over HTTP/1.0 from a tile server, kept as files in a cache
// folder of the installation, and held in a quadtree that grows upwards until it covers the
// map area and is refined where the window shows tiles larger than minTile pixels. After each
// view change the tiles to draw are marked; webMapDraw (web_map_draw.h) draws them.
//
// Settings of the user (environment): CORVANE_TILE_HOST, the tile server as "host" or
// "host:port" (port 80 when none); CORVANE_TILE_TOKEN, the access token. There is no built-in
// server or token: without a host no tile is asked for.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/wcoord.h"
#include "maps/map_layer.h"
#include "maps/picture_texture.h"

// --- the tile system (no state) --------------------------------------------------------------
constexpr int TILE_MAX_LEVEL = 23;
constexpr double TILE_MAX_LATITUDE = 85.05112878;
// Metres a pixel at that latitude and level.
double tileGroundResolution(double lat, int level);
// Pixel of a position at a level (latitude and longitude clipped first).
void latLongToPixelXY(double lat, double lon, int level, int* px, int* py);
void pixelXYToLatLong(int px, int py, int level, double* lat, double* lon);
// One digit per level, '0' + x bit + 2 * y bit, most significant first.
std::string tileXYToQuadKey(int tx, int ty, int level);
// false for a character other than '0' to '3', an empty key or one longer than 23 digits.
bool quadKeyToTileXY(const char* key, int* tx, int* ty, int* level);
// The deepest level whose tile is wider at the equator than metres; 1 when none is.
int levelForSize(double metres);

// --- the tree ----------------------------------------------------------------------------------
struct TilePicture {
  std::string name;  // "x" and the quadkey; "root" when the tile failed
  std::string path;  // the cached picture, or the floor picture when the tile failed
  int32_t width = 0, height = 0;
  PictureTexture texture;  // GL texture, 0 when none is loaded; owned by the tile
};

class WebMap;

// One tile; corners and screen corners in the order south-west, north-west, north-east,
// south-east; children north-west, north-east, south-west, south-east.
struct TileNode {
  WCoord corner[4];
  Coord3D screen[4];
  int32_t diagonal = 0;
  int16_t level = 0, draw = 0, failed = 0;
  TilePicture picture;
  std::unique_ptr<TileNode> child[4];
  bool hasChildren() const { return child[0] != nullptr; }
};

class TileTree {
 public:
  explicit TileTree(WebMap* layer);
  ~TileTree();
  TileTree(const TileTree&) = delete;
  TileTree& operator=(const TileTree&) = delete;

  // The tile of a position at a level: corners, picture (cache, else download, else the
  // floor picture with failed set).
  void setupTile(TileNode* tile, const WCoord& position, int level);
  // Four children; 0 when refused (failed tile, level above 22) or when all four failed.
  int split(TileNode* tile);
  // Tells the drawing entry (code 21), then deletes the four subtrees with their textures; 1.
  int dropChildren(TileNode* tile);
  void projectTiles(TileNode* tile, float scale);
  void setAltitudes(TileNode* tile, int on);
  void clearDraw(TileNode* tile);
  // The cached picture of the tile, fetched when missing; empty when there is none.
  std::string tilePath(const std::string& key, int level);
  std::string floorPicture() const;
  // The answer of one request for address stored in file; 1 when a picture was stored.
  int download(const std::string& address, const std::string& file);
  void loadTileTexture(TileNode* tile);
  void dropTileTexture(TileNode* tile);
  static WCoord tileCentre(const TileNode* tile);
  // The world root with its four level-1 children, each split once.
  void makeWorld();
  // Tiles of the subtree (all, and those marked for drawing).
  static int countTiles(const TileNode* tile);
  static int countDrawn(const TileNode* tile);

  std::unique_ptr<TileNode> root;
  WebMap* layer;
  float factor = 1.0f;
  int32_t texturesPending = 1;
  int32_t requests = 0;  // downloads asked for since the tree was made

 private:
  void deleteSubtree(std::unique_ptr<TileNode>& tile);
};

// The layer (settings record version 12 in the map-area body and in ".wmap" files). The
// access token is a setting of the user (webMapToken); a record keeps the token it read and
// writes back only that one, so that no token from elsewhere lands in a file.
class WebMap : public MapLayer {
 public:
  WebMap();
  ~WebMap() override;
  // Copies carry the settings, never the tree.
  WebMap(const WebMap& other);
  WebMap& operator=(const WebMap& other);

  void clear() override;  // the layer's reset: the tree freed, both bounds zero
  void copyTo(MapLayer* other) const override;
  void writeSection(FILE* f) const override { writeRecord(f); }
  int readSection(MapIn& in, int version) override { return readRecord(in, version); }
  int holdsData() const override { return tree && tree->root; }
  void project(float scale, int mode) override;
  int load(const char* file) override;
  int save(const char* file) override;
  void writeRecord(FILE* f) const;
  // version: of the enclosing map-area body. Frees the tree first.
  int readRecord(MapIn& in, int version);

  void show();
  void hide();
  void build();
  int refine();
  int select();
  void reloadSettings();
  int updateAltitudes();
  // New tiles made (four per split); 0 when level is already at least that deep.
  int expandTo(int level);
  void setCustomServer(int value);
  void setStyle(int value);
  void setAlpha(float value);
  void setOptions(OpenGlLib* context) { options = context; }
  // Removes this server's and style's cache folder and makes it again; 1.
  int clearCache();
  const char* serverName() const { return customServer ? "" : "Bing"; }
  const char* styleLetter() const;
  const char* shadingQuery() const { return style == 3 ? "&shading=hill" : ""; }
  // The level whose tiles appear larger than minTile pixels in the current view.
  int levelForView() const;
  // East-west and north-south width of a tile of that level around position (flat metres).
  void tileWidths(const WCoord& position, int lvl, double* eastWest, double* northSouth) const;
  void freeTree();

  std::unique_ptr<TileTree> tree;
  int32_t level = 1, minTile = 400, prune = 0, world = 0, option3 = 0, shown = 0;
  int32_t terrainAlt = 0;
  WCoord minBound, maxBound;
  Coord2D screenMin, screenMax;
  int32_t customServer = 0, style = 0;
  float alpha = 1.0f;
  std::string fileToken;  // the token read from a record; empty when none was read

 private:
  void copySettings(const WebMap& other);
  int refineTile(TileNode* tile);
  void selectTile(TileNode* tile);
  int expandTile(TileNode* tile, int lvl, int* made);
  void growOnce();
  // The tree freed, both bounds zero, and built again when shown.
  void rebuild();
};

// The access token of the tile server (the user's setting CORVANE_TILE_TOKEN, read on first
// use; empty when unset). Never written to the process log.
const char* webMapToken();
void setWebMapToken(const char* token);
// The tile server, "host" or "host:port" (CORVANE_TILE_HOST, read on first use).
const char* webMapHost();
void setWebMapHost(const char* host);
