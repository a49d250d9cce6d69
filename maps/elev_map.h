// The elevation layer of a map area: elevation grids read from DTED tiles, USGS DEM files,
// SRTM height tiles, ESRI ASCII grids or the layer's own ".elev" file; two lists of colour
// bands that turn heights into colours; the bounds of all grids; the altitude query; and the
// pictures the drawing entry draws from (a screen-sized layer picture, optional per-grid
// pictures), hill shading and the export of every grid as a 24-bit bitmap.
//
// Grid axes: rows run along x (east, flat map metres), columns along y (north). Corner 0 is
// the south-west corner, corner 1 the opposite one, corner 2 = (x1, y0), corner 3 = (x0, y1).
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "maps/map_layer.h"
#include "maps/picture_texture.h"

class TerrainRep;

// One post of a grid.
struct ElevCell {
  int16_t height = 0;  // metres
  uint8_t shade = 255; // brightness written by hill shading
  uint8_t mark = 0;
};
static_assert(sizeof(ElevCell) == 4, "an elevation cell is 4 bytes");

// One colour band: heights up to `height` take this colour.
struct ElevBand {
  uint8_t r = 0, g = 0, b = 0;
  int16_t height = 0;
};

// One cell of a picture: a band colour, a blank flag (no grid, or the no-data height) and the
// height it shows.
struct PictureCell {
  uint8_t r = 0, g = 0, b = 0;
  uint8_t blank = 1;
  int16_t height = 0;
};

// A two-dimensional picture, first index along the screen's x.
struct ElevPicture {
  int nx = 0, ny = 0;
  std::vector<PictureCell> cells;
  bool empty() const { return cells.empty(); }
  // 0 when the size is 0 or memory runs out (the picture is then empty).
  int alloc(int x, int y);
  void clear() {
    cells.clear();
    cells.shrink_to_fit();
    nx = ny = 0;
  }
  PictureCell& at(int i, int j) { return cells[size_t(i) * size_t(ny) + size_t(j)]; }
  const PictureCell& at(int i, int j) const { return cells[size_t(i) * size_t(ny) + size_t(j)]; }
};

class ElevMap;

// Most posts a grid may hold (rows x cols), and most rows or columns.
constexpr long long kElevMaxCells = 64LL * 1024 * 1024;
constexpr int kElevMaxSide = 65535;
constexpr size_t kElevNameWidth = 84;  // names hold at most 83 characters

class ElevGrid {
 public:
  explicit ElevGrid(ElevMap* owner = nullptr);

  // --- cells -------------------------------------------------------------------------------
  // New array of zero heights with shade 255; 0 (and no cells) when a side is 0 or beyond
  // the limits, or memory runs out.
  int allocGrid(int rows, int cols);
  bool hasCells() const { return !cells.empty(); }
  ElevCell& at(int i, int j) { return cells[size_t(i) * size_t(cols) + size_t(j)]; }
  const ElevCell& at(int i, int j) const { return cells[size_t(i) * size_t(cols) + size_t(j)]; }
  void updateMinMax();
  void setName(const std::string& text) { name = mapCut(text, kElevNameWidth); }

  // --- files -------------------------------------------------------------------------------
  // A DTED tile (levels 0..5). 0 when it cannot be opened or read; path names the file in
  // diagnostics.
  int readDted(const char* path);
  // One grid record of an ".elev" file (file names the file in diagnostics).
  int read(FILE* f, int version, const char* file);
  void write(FILE* f) const;

  // --- queries -----------------------------------------------------------------------------
  int contains(const WCoord& p) const;
  ElevCell* findCell(const WCoord& p);
  // Corner 2 = (x1, y0), corner 3 = (x0, y1) from corners 0 and 1 (all flat).
  void deriveCorners();

  // --- editing -----------------------------------------------------------------------------
  void fill(int16_t value);
  void sculpt(int16_t height, float radius, const WCoord& centre);
  void smoothSpikes(int threshold);
  void copyInto(ElevGrid* other) const;
  void moveBy(double dx, double dy);
  void moveTo(const WCoord& position);
  void setSecondCorner(const WCoord& position);
  void randomPoint(WCoord* out) const;

  // --- pictures (see elev_picture.cpp) -----------------------------------------------------
  void project(float zoom);
  int buildPicture(int step);
  void shade(int on, const float light[3], float factor);
  std::string bitmapPath() const;
  int exportBitmap(int reduction, float factor);
  // The texture deleted and the exported bitmap with it.
  void removeBitmap();
  // The exported bitmap as the grid's texture, made in context's GL context when it has
  // none yet (no context, no bitmap: none).
  void loadTexture(OpenGlLib* context);
  void deleteTexture() { texture.release(); }

  int32_t runtimeFlag = 0;
  int32_t disabled = 0;
  int32_t rows = 0, cols = 0;
  int32_t latInterval = 0, lonInterval = 0;
  float reserved[2] = {0.0f, 0.0f};
  std::string name;  // at most 83 characters
  WCoord corner[4];
  float screen[4][2] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
  double diagonal = 0.0;
  ElevMap* owner;
  std::vector<ElevCell> cells;
  ElevPicture picture;
  PictureTexture texture;  // of the exported bitmap; a copied grid starts without one
  float minHeight = 1e9f, maxHeight = -1e9f;
  int32_t rectangular = 1;
};

class ElevMap : public MapLayer {
 public:
  ElevMap();
  ~ElevMap() override;
  ElevMap(const ElevMap& o);
  ElevMap& operator=(const ElevMap& o);

  // --- generic layer operations -------------------------------------------------------------
  void clear() override { reset(); }
  int load(const char* file) override;
  // An engine tells the runtime GUI that this layer loaded the file during a run ("_Update"
  // with the layer's kind and placement); 1 when pushed.
  int notifyGui(const char* file);
  int save(const char* file) override;
  void copySettingsTo(MapLayer* other) const override;
  void writeSection(FILE* f) const override;
  int readSection(MapIn& in, int version) override;
  void project(float scale, int mode) override;
  float ownAltitude(const WCoord& position) override { return getAlt(position); }
  int contentBounds(WCoord* lo, WCoord* hi) const override;
  void dropRunData() override { removeRuntimeGrids(); }

  // --- the layer ---------------------------------------------------------------------------
  // Empties the layer: no grids, no file name, DEM type unset (bands and settings stay).
  // items follows the grid count (updateBounds).
  void reset();
  // demType := the coordinate's type; demTypeSet := 1, or 0 for type 99.
  void setDemType(const WCoord& c);
  void setDefaultBands(int which);
  int readElev(const char* file);
  int addDted(const char* file);
  // Readers of public formats (elev_readers.cpp): 1, the reader's negative code, or -10.
  int addDem(const char* file, int typeGiven, int type);
  int addHgt(const char* file);
  int addAscGrid(const char* file, const WCoord& zone);
  // Appends a grid (runtimeFlag from the link state); 0 when it could not be listed.
  int addGrid(std::unique_ptr<ElevGrid> grid);
  int removeGrid(const char* name);
  int removeGrid(const ElevGrid* grid);
  int removeGridAt(int index);
  void removeRuntimeGrids();
  ElevGrid* findGrid(const char* name);
  void updateBounds();
  float getAlt(const WCoord& position);
  ElevCell* findCell(const WCoord& position);
  // Colour of a height from a band list; 0 when the list is empty.
  int bandColour(uint8_t rgb[3], const std::vector<ElevBand>& bands, int16_t h,
                 float factor) const;

  // --- editing -----------------------------------------------------------------------------
  int addFlatGrid(const WCoord& a, const WCoord& b, double spacing);
  int addOptimizedGrid(const WCoord& lo, const WCoord& hi);
  void fillGrids(int16_t value, const char* name);
  void fillGrid(int16_t value, int index);
  void sculpt(int16_t height, float radius, const WCoord& centre);
  void smoothSpikes(int threshold);
  void moveTo(const WCoord& position);
  void spreadBands(int low, int high, int side);
  void saveBands();
  void restoreBands();
  void clearSavedBands();
  // Heights sampled every step metres from `from` towards `to`; count through the pointer.
  std::vector<int16_t> profile(const WCoord& from, const WCoord& to, float step, int* count);
  int randomPoint(WCoord* out) const;
  void offsetDisabled(int value);

  // --- pictures (elev_picture.cpp) ---------------------------------------------------------
  static constexpr int pictureWidth() { return 1920; }
  static constexpr int pictureHeight() { return 1080; }
  void projectPicture(float zoom);
  void makePicture(float factor);
  void resetPicture();
  void setNoData(int on, int16_t value);
  void setShading(int on);
  void setShadeFactor(float factor);
  void shadeGrids();
  void setPictureSize(int nx, int ny);
  // Export mode when exportMode is set (see elev_picture.cpp). With a grid, only that grid's
  // cells are shown (a grid's exported bitmap is its own picture, whatever lies over it).
  void renderPicture(ElevPicture& pic, const float origin[2], const WCoord& lower,
                     const WCoord& upper, int width, int height, float factor,
                     bool exportMode, ElevGrid* only = nullptr);
  int exportBitmaps(int reduction, float factor);
  int exportBitmapsToData(const char* name, int reduction, float factor);
  void removeBitmaps();
  // Number of layer-picture renders so far (exports not counted).
  long renders = 0;

  std::vector<std::unique_ptr<ElevGrid>> grids;
  std::vector<ElevBand> negBands, posBands, savedNegBands, savedPosBands;
  WCoord boundsMin, boundsMax;
  int16_t demTypeSet = -1, demType = 99;
  int16_t noDataOn = 0, noDataValue = 0;
  int16_t shading = 0;
  float shadeFactor = 1.0f, lightHeight = 2000.0f, lightPosition = 0.0f;
  int16_t drawOption = 0;
  int16_t reduction = 1, pictureLocked = 0, blendBands = 0;
  ElevPicture picture;
  float lastZoom = 0.0f;
  float pictureOrigin[2] = {0.0f, 0.0f};
  float lastCentre[2] = {0.0f, 0.0f};
  ElevGrid* lastGrid = nullptr;

 private:
  void copyFrom(const ElevMap& o);
};

// One diagnostic line to the process log (standard error while it is closed).
void elevLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Reads a field of a DTED height word pair (high byte first, sign-magnitude).
int16_t dtedHeight(uint8_t high, uint8_t low);
