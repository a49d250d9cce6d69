// The wireframe layer: editable height grids with heights of their own in double precision,
// either regular (rows x columns of cells, rows running north) or quadtrees of nodes
// subdivided down to a minimum size. They can carry a picture, take their heights from the
// elevation layer, be sculpted, and answer the map area's altitude query. The layer reads and
// writes its own text file (".wrf", version 100); the drawing entry draws what projection and
// culling leave in the grids.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/wcoord.h"
#include "maps/map_layer.h"
#include "maps/picture_texture.h"

class ElevMap;
class WireFrameMap;

struct WireCell {
  double x = 0, y = 0, z = 0;
  float sx = 0, sy = 0, sz = 0;  // screen position
  float u = 0, v = 0;            // texture coordinates
  uint8_t outside = 0;           // outside the last view rectangle
};

// Corners: 0 lower-left, 1 (x0, y2), 2 upper-right, 3 (x2, y0); children lower-left,
// upper-left, upper-right, lower-right (all present or all absent).
struct QuadNode {
  WCoord corner[4];
  Coord3D screen[4];
  float tex[8] = {};  // u, v of each corner
  int32_t diagonal = 0;
  int16_t culled = 0, textureMark = 0;
  std::string textureName, texturePath;
  // The node's own picture as a texture of the drawing (0 until loaded; the node owns it and
  // it goes with the node), and whether loading was tried since the picture was set.
  PictureTexture texture;
  bool textureTried = false;
  std::unique_ptr<QuadNode> child[4];
  bool hasChildren() const { return child[0] != nullptr; }
};

enum WireGridKind { WG_REGULAR = 1, WG_QUADTREE = 2 };

class WireGrid {
 public:
  explicit WireGrid(WireFrameMap* owner = nullptr) : owner(owner) {}
  // 0 (no cells) for a zero or too large size.
  int allocCells(int rows, int cols);
  WireCell& at(int i, int j) { return cells[size_t(i) * size_t(cols) + size_t(j)]; }
  const WireCell& at(int i, int j) const { return cells[size_t(i) * size_t(cols) + size_t(j)]; }
  // A quadtree over the box of two opposite corners; nodes down to a diagonal of minSize.
  void buildTree(const WCoord& a, const WCoord& b, int minSize);
  // The same over any quadrilateral (corners lower-left, upper-left, upper-right, lower-right):
  // children over the middles of its edges and its centre, down to a diagonal of minSize.
  void buildTree(const WCoord quad[4], int minSize);
  // Children under every leaf wider than size.
  void refine(double size);
  void followTerrain(ElevMap* elevation);
  void sculpt(double height, double radius, const WCoord& centre);
  float heightAt(const WCoord& p) const;
  double cellSize() const;
  void setTexture(const char* path);
  void loadTexture(class OpenGlLib* context);
  bool hasTexture() const;
  // The picture path of the grid: its own for a regular grid, the root's for a quadtree.
  const std::string& picturePath() const;
  // A picture named and not yet tried for loading.
  bool hasPicturePath() const { return !picturePath().empty() && !textureTried; }
  // Corners 0 and 2; 1 and 3 derived.
  void setCorners(const WCoord& c0, const WCoord& c2);
  // A copy with its cells and no quadtree.
  std::unique_ptr<WireGrid> clone(WireFrameMap* newOwner) const;
  void freeData();
  void updateMinMax();
  void updateTextureCoords();
  void project(const class TerrainRep* t);
  // One record of the file; 0 with a message when it is cut short or holds more than the
  // file can (the grid then holds nothing).
  int read(FILE* f, int version, int kind, long fileBytes);
  void write(FILE* f) const;
  int nodeCount = 0;
  // Every cell placed by its row and column (rows north, columns east), then f(cell).
  template <typename F>
  void eachPlacedCell(F&& f);

  int32_t disabled = 0;
  std::string name;
  std::string texturePath;
  int32_t rows = 0, cols = 0;
  int32_t textureLoaded = 0;
  PictureTexture texture;  // owned: deleted with the grid or when its picture changes
  bool textureTried = false;  // loading was tried since the picture was set
  int32_t kind = WG_REGULAR;
  WCoord corner[4];
  WireFrameMap* owner;
  std::vector<WireCell> cells;
  std::unique_ptr<QuadNode> root;
  float minHeight = 0, maxHeight = 0;
};

class WireFrameMap : public MapLayer {
 public:
  WireFrameMap();
  WireFrameMap(const WireFrameMap& other);
  WireFrameMap& operator=(const WireFrameMap& other);
  void clear() override;  // all grids deleted, the file name emptied
  void copySettingsTo(MapLayer* other) const override;
  void writeSection(FILE* f) const override;
  int readSection(MapIn& in, int version) override;
  // The grid count of the file; 0 when no file opens or the file cannot be read (the layer
  // then stays as it was).
  int load(const char* file) override;
  // The grids written; 0 when the file cannot be created. The extension becomes ".wrf".
  int save(const char* file) override;
  float ownAltitude(const WCoord& position) override { return getAlt(position); }
  int contentBounds(WCoord* lo, WCoord* hi) const override;
  void project(float scale, int mode) override;
  void cullToBox(const WCoord& lo, const WCoord& hi) override { cull(lo, hi); }

  float getAlt(const WCoord& position);
  void updateBounds();
  void cull(const WCoord& viewMin, const WCoord& viewMax);
  void uncull();
  WireGrid* addGrid(const char* name);
  WireGrid* findGrid(const char* name);
  int removeGrid(const char* name);
  int removeGrid(int index);
  void sculpt(double height, double radius, const WCoord& centre);
  int randomPoint(WCoord* out) const;
  void offsetDisabled(int value);
  // The folder of the layer file ("." when none).
  std::string fileFolder() const;

  std::vector<std::unique_ptr<WireGrid>> grids;
  WCoord boundsMin, boundsMax;
  // Display settings of the drawing: displaySetting1, the screen diagonal (pixels) below which
  // a quadtree node is drawn whole without its children; displaySetting2, the width of the
  // mesh lines (pixels); displaySetting3, the least spacing (pixels) of a regular grid's mesh
  // lines, rows and columns being skipped where its cells are smaller on screen.
  int32_t displaySetting1 = 200, displaySetting2 = 1, displaySetting3 = 5;
};
