// terrain_sample: loads a terrain that osgDB reads in a 200 x 200 window, lets it settle, flies
// over the area so that its detailed parts load, samples the terrain height on a regular grid
// of "/spl" metres by vertical intersection and saves the grid, named "generated", as an
// elevation layer (".elev"). Heights are stored in whole metres (16 bits).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "maps/elev_map.h"
#include "tools/terrain_viewer/terrain_frame.h"

extern const std::vector<ToolOption> kSampleOptions;

class SampleApp : public TerrainApp {
 public:
  int wait = 5;      // seconds
  int spacing = 0;   // metres between samples
  int repos = 0;
  std::string dbPath, outName;
  ElevGrid* grid = nullptr;  // owned by the layer

  // Reads the command line; kToolGoOn to go on, else the status to end with (0 after "--help", 2
  // after a wrong command line, with the usage).
  int readOptions(int argc, char** argv, FILE* out, FILE* err);
  // Lines n and points m of the area of "/ll" and "/ur" at the spacing; false (with a message) for an empty
  // area or one beyond an elevation grid's limits.
  bool gridSize(int* n, int* m, FILE* err) const;
  // The same for an area of w x h metres.
  bool linesAndPoints(double w, double h, int* n, int* m, FILE* err) const;
  // Creates the grid over the area in the layer; false (with a message, nothing allocated)
  // when gridSize refuses it or its cells cannot be allocated.
  bool createGrid(ElevMap& layer, FILE* err);
  // Flies the camera over the area so that the pager loads the detail to be sampled.
  void prepareTerrain(osgViewer::Viewer& viewer, FILE* out);
  // Fills the grid's heights from the terrain and updates the layer's bounds.
  virtual void sampleGrid(ElevMap& layer, osg::Node* terrain, FILE* out);
};

// A height in whole metres as the grid stores it: truncated toward zero, except that a value
// within 1 cm of a whole metre is that metre (the turns between flat metres and the terrain's
// frame move a sample on a post by that much).
int16_t sampleHeight(double z);

// The whole program; the status it ends with.
int terrainSampleMain(int argc, char** argv, FILE* out, FILE* err);
