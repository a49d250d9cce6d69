// The viewer frame shared by terrain_snap and terrain_sample: the application object with
// its area of interest (lower-left and upper-right corners) and the terrain's coordinate frame,
// the area options of the command line, the small graphics window, the loading of a terrain
// through osgDB, the settle-and-measure loop that finds the terrain's extent, the top-down
// camera and the height probe.
//
// Units: the terrain's scene coordinates are in the frame's coordinate type (flat metres by
// default); a geographic frame (WC_LLA) has the scene's x east (longitude) and y north
// (latitude), in degrees. Heights are metres. Times are whole wall-clock seconds.
#pragma once

#include <cfloat>
#include <cstdio>
#include <functional>
#include <string>

#include <osg/Camera>
#include <osg/Matrixd>
#include <osg/Node>
#include <osg/Vec2d>
#include <osg/Vec3d>
#include <osgViewer/Viewer>

#include "core/wcoord.h"
#include "tools/tool_common/tool_options.h"

// The extent found while the terrain settles: smallest and largest x, y, z.
struct MeasuredBox {
  float lo[3] = {FLT_MAX, FLT_MAX, FLT_MAX};
  float hi[3] = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
  bool empty() const { return lo[0] > hi[0]; }
  // Widened by the sphere's centre +- radius on each axis; a negative radius changes nothing.
  void widen(const osg::BoundingSphere& sphere);
};

// The area options every terrain tool takes, for its option table.
extern const ToolOption kAreaOptions[4];

class TerrainApp {
 public:
  TerrainApp();
  virtual ~TerrainApp() = default;

  WCoord areaLow, areaHigh, dbFrame;
  int fullArea = 1;
  // "/ll" and "/ur" as read (flat metres), until the area is resolved.
  float llX = 0, llY = 0, urX = 0, urY = 0;
  bool llGiven = false, urGiven = false;

  // "/ll", "/ur", "/coords" and "/full" of a scanned command line.
  void readAreaOptions(const ToolArgs& args);
  // The two words of a corner: a first word with a hemisphere letter is a latitude (sets y),
  // else x; a second word with one is a longitude (sets x), else y.
  static void readCornerWords(const std::string& first, const std::string& second, float& x,
                              float& y);
  // The corners from the measured box (full area) or from the options; prints the choice and
  // the extent line.
  void resolveArea(const MeasuredBox& box, FILE* out);

  // A frame coordinate (in dbFrame's type) as the scene's x and y, and the way back.
  osg::Vec2d toScene(const WCoord& c) const;
  WCoord fromScene(double x, double y, double z) const;
};

// Registers the elevation tile formats osgDB reads through its GDAL plug-in (DTED ".dt0" to
// ".dt2", SRTM ".hgt", USGS ".dem") under their own extensions.
void registerTerrainFormats();
// The terrain of a file as osgDB reads it: a node, or a height field in a drawable of its own;
// null when osgDB gives neither.
osg::ref_ptr<osg::Node> readTerrainFile(const std::string& path);

// The size x size window at (0, 0), decorated and double-buffered, made the viewer's master
// camera's context; null (after "Error: unable to create graphics window." on the
// notification stream) when no graphics window can be made.
osg::ref_ptr<osgViewer::Viewer> createTerrainViewer(int size);

// Renders frames (simTime grows by 0.1 each) until stopAt(elapsed seconds); once
// measureFrom(elapsed) the terrain's bound widens the box. Prints "%d...\n" on every new second;
// the second of the pass that stops is printed only with countLastPass (terrain_info counts it,
// the snapshot and sampling tools leave before).
MeasuredBox settleAndMeasure(osgViewer::Viewer& viewer, osg::Node& terrain,
                             const std::function<bool(long)>& measureFrom,
                             const std::function<bool(long)>& stopAt, double& simTime, FILE* out,
                             bool countLastPass = false);

// The view matrix looking straight down on (x, y) from height h (+x right, +y up).
osg::Matrixd topDownView(double x, double y, double h);
// Places the camera above (x, y) at h with the orthographic box [-halfW, halfW] x [-halfH, halfH],
// near 1, far 10000.
void placeTopDownOrtho(osg::Camera* camera, double x, double y, double h, double halfW,
                       double halfH);

// The height probe: a vertical segment through the terrain's bounding sphere at (x, y); the
// higher of the first and last hits, or (x, y, 0) without a hit.
osg::Vec3d heightAt(osg::Node* terrain, double x, double y);

// The same answer for many points: a terrain that is one height field is answered from its
// triangles; any other from a k-d tree built once per drawable.
class TerrainProbe {
 public:
  explicit TerrainProbe(osg::Node* terrain);
  double height(double x, double y) const;
  bool answersFromGrid() const { return field_.valid(); }

 private:
  osg::ref_ptr<osg::Node> terrain_;
  osg::ref_ptr<const osg::HeightField> field_;
};
