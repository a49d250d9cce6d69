// Wind zones of a scenario: WindArea (type 116, "Area_n"), a map rectangle cut into altitude
// layers of regular cell grids, and WindTube (type 117, "Tube_n"), a vertical column of given
// radius cut into layers. Each holds WindPoint samples generated from reference weather values
// at the bottom of its altitude band (standard atmosphere for the pressure, -6 degrees C per
// 1000 m). The zones keep their screen geometry for the "WindDraw" plug-in and answer which
// sample applies at a point. Owned by the scenario's WindMgr (navigation/wind_mgr.h).
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/wcoord.h"
#include "dbobj/base.h"
#include "dbobj/code_item.h"

class WindMgr;
class TerrainRep;

constexpr int WIND_AREA_TYPE = 116;
constexpr int WIND_TUBE_TYPE = 117;
constexpr int WIND_MAX_CELLS = 1000;  // layers, columns and rows each

// Standard-atmosphere pressure (Pa) at h metres.
double windIsa(double h);

struct WindPoint {
  WCoord pos;
  float size = 1000;         // metres the sample stands for
  float direction = 0;       // radians, clockwise from north
  float speed = 0;
  float temperature = 25;    // degrees C
  float pressure = 101325;   // Pa
  float screenPos[3] = {0, 0, 0};
  float arrowEnd[3] = {0, 0, 0};

  void setDefaults();
  void write(FILE* f) const;
  // Line 3 (temperature, pressure) only above version 253. 0 when cut short.
  int read(FILE* f, int version);
  // Screen position and arrow end; pixels per unit of speed.
  void placeOnScreen(const TerrainRep* area, float pixelsPerSpeed);
};

class WindZone : public Base {
 public:
  WindZone(int type, WindMgr* manager);

  void moveBy(int dx, int dy) override { (void)dx, (void)dy; }
  void getPos(int spot, int out[2]) override { (void)spot, (void)out; }
  const char* getCode() override { return nullptr; }
  int update() override;
  void clearName() { replaceName(""); }  // an empty name

  virtual void shift(double dx, double dy, double dz) = 0;
  virtual void refreshScreen() = 0;
  virtual void resetSamples() = 0;
  virtual int sampleCount() = 0;

  void assign(WindZone* source);
  // The map area of the manager's scenario while this build's map areas are installed.
  TerrainRep* mapArea() const;

  float top = 1000, bottom = 0;
  int32_t option1 = 0, option2 = 0, option3 = 1;
  float step = 1000;
  float refDirection = 0, refSpeed = 0, refTemperature = 25, refPressure = 101325;
  CodeItem code;
  float handles[8][2] = {};
  int32_t topPx = 0, bottomPx = 0;
  WindPoint* selectedCell = nullptr;
  WindMgr* manager = nullptr;

 protected:
  // The first steps of a build: the layer count (top adjusted) and the pressure shift.
  // 0 done; 1 more than 1000 layers; -1 refused (a step of 0 or below, a top below the
  // bottom, or values that are not numbers).
  int layerCount(int* n, double* shiftP);
  void makeUniqueName(const char* format);
};

class WindTube : public WindZone {
 public:
  WindTube(const WCoord& pos, WindMgr* manager);
  WindTube(WindTube& source);

  void clear() override;
  int write(FILE* f) override;
  int read(FILE* f, int version) override;
  void moveTo(int px, int py) override;
  int isInside(int x1, int y1, int x2, int y2) override;
  Base* pick(int px, int py, int mode) override;
  Base* duplicate() override { return new WindTube(*this); }
  void shift(double dx, double dy, double dz) override;
  void refreshScreen() override;
  void resetSamples() override;
  int sampleCount() override { return (int)points.size(); }

  void setPosition(const WCoord& p);
  // 0 built; 1 more than 1000 layers; -1 refused (nothing changed).
  int buildLayers();
  WindPoint* nearestSample(const WCoord& q);
  void makeUniqueName() { WindZone::makeUniqueName("Tube_%d"); }
  void copyTo(WindTube* target);
  void assign(WindTube* source);

  WCoord pos;
  float radius = 500;
  int32_t colour = 9276681;
  std::vector<std::unique_ptr<WindPoint>> points;
};

// One layer of an area: rows (south to north) of columns (west to east).
struct WindLayer {
  int rows = 0, cols = 0;
  std::vector<WindPoint> cells;
  WindLayer(int r, int c) : rows(r), cols(c), cells((size_t)r * (size_t)c) {}
  WindPoint* at(int row, int col) { return &cells[(size_t)row * (size_t)cols + (size_t)col]; }
};

class WindArea : public WindZone {
 public:
  WindArea(const WCoord& pos, int width, int height, WindMgr* manager);
  WindArea(WindArea& source);

  void clear() override;
  int write(FILE* f) override;
  // 0 when cut short or announcing more than 1000 layers, columns or rows.
  int read(FILE* f, int version) override;
  void moveTo(int px, int py) override;
  int isInside(int x1, int y1, int x2, int y2) override;
  Base* pick(int px, int py, int mode) override;
  Base* duplicate() override { return new WindArea(*this); }
  void shift(double dx, double dy, double dz) override;
  void refreshScreen() override;
  void resetSamples() override;
  int sampleCount() override;

  // 0 built; 1 too many layers, 2 too many columns, 3 too many rows; -1 refused (a step or
  // a cell size of 0 or below, a top below the bottom; nothing changed).
  int buildGrid();
  WindPoint* nearestSample(const WCoord& q);
  int isOutside(const WCoord& p) const;
  WindPoint* pickCell(int px, int py);
  void updateScreenBox();
  void moveToPos(const WCoord& target);
  void setSize(int w, int h) {
    width = w;
    height = h;
  }
  void refresh();
  int columnsOf(int layer) const;
  int rowsOf(int layer) const;
  void makeUniqueName() { WindZone::makeUniqueName("Area_%d"); }
  // The selected row, column and cell back to none; 0.
  int resetRuntime();
  void copyTo(WindArea* target);
  void assign(WindArea* source);

  WCoord pos;
  int32_t width = 0, height = 0;
  float cellSize = 100;
  int32_t selectedRow = 0, selectedColumn = 0;
  std::vector<std::unique_ptr<WindLayer>> layers;

 private:
  float boxLeft = 0, boxRight = 0, boxSouth = 0, boxNorth = 0;
};
