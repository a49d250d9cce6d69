// A map area for the scenario and entity tests: screen = (world - origin) * scale + centre,
// with y the same way (no latitude factor), a ground that rises along +x by `slope` metres a
// metre above `groundBase`, and a count of the map areas alive. Install with
// TestMapAreaScope (the previous seam comes back at the end of the scope).
#pragma once

#include <string>

#include "database/db_parts.h"

struct TestMapArea {
  double originX = 1000, originY = 2000;
  double scale = 2.0;                // pixels per world unit
  double centreX = 400, centreY = 300;
  int width = 800, height = 600;
  float drawScale = 1.0f;
  int reloads = 0, binds = 0;
  std::string threeD = "NULL";       // the 3D record: one token line
  int viewUpdates = 0, lastViewMode = 0, labelPlacings = 0;
  int copiedFrom = 0;                // 1 when made as a copy of another
};

class TestMapAreaSeam : public MapAreaSeam {
 public:
  TerrainRep* create(Database* db, ScnRep* scenario) override;
  void destroy(TerrainRep* area) override;
  void copy(TerrainRep* from, TerrainRep* to) override;
  // The body: "%f\t%f\t%f\n" origin x, origin y and scale.
  int readBody(TerrainRep* area, FILE* f, int version) override;
  int writeBody(TerrainRep* area, FILE* f) override;
  int toScreen(TerrainRep* area, double x, double y, double z, double* sx, double* sy) override;
  int screenToWorld(TerrainRep* area, double sx, double sy, double* x, double* y) override;
  float getScale(TerrainRep* area) override;
  float getAltXY(TerrainRep* area, double x, double y) override;
  void getOrigin(TerrainRep* area, double* x, double* y) override;
  void getViewport(TerrainRep* area, int* width, int* height) override;
  void getExtents(TerrainRep* area, double* dx, double* dy) override;
  void reloadLayers(TerrainRep* area) override;
  void bindLayers(TerrainRep* area) override;
  void setDrawScale(TerrainRep* area, float scale) override;
  int readThreeD(TerrainRep* area, FILE* f, int version) override;
  int writeThreeD(TerrainRep* area, FILE* f) override;
  void setViewSize(TerrainRep* area, int width, int height) override;
  void updateView(TerrainRep* area, int mode) override;
  void placeLabels(TerrainRep* area) override;
  // The globe: a counted token standing for the picture map; its switches and last scale.
  EarthMap* createGlobe(TerrainRep* area, const char* picture) override;
  void destroyGlobe(EarthMap* globe) override;
  void setGlobeSwitches(EarthMap* globe, int first, int second) override;
  void updateGlobePoles(EarthMap* globe, float scale) override;
  void refreshGlobe(EarthMap* globe) override;
  void setGlobeArea(EarthMap* globe, TerrainRep* area) override;
  // With globeView: kilometres of the world point, x moved east by globeTurn.
  int toGlobeDisplay(TerrainRep* area, double x, double y, double z, double out[3]) override;
  // The test areas have no layers and no owners to keep, and take no run-time layer request.
  void clearLayers(TerrainRep*) override {}
  int saveLayerFiles(TerrainRep*) override { return 1; }
  void setOwners(TerrainRep*, Database*, ScnRep*) override {}
  int layerRequest(TerrainRep*, Database*, int, int, const char*) override { return 0; }

  static TestMapArea* of(TerrainRep* area) { return reinterpret_cast<TestMapArea*>(area); }

  int alive = 0;
  bool globes = false;               // createGlobe makes one only when set
  int globesAlive = 0;
  std::string globePicture;
  TerrainRep* globeArea = nullptr;
  int globeSwitches[2] = {-1, -1};
  float globeScale = 0;
  int poleUpdates = 0;
  int globeRefreshes = 0;
  bool globeView = false;
  double globeTurn = 0;
  double slope = 0;
  double groundBase = 0;
};

class TestMapAreaScope {
 public:
  TestMapAreaScope();
  ~TestMapAreaScope();
  TestMapAreaSeam seam;

 private:
  MapAreaSeam* previous_;
};
