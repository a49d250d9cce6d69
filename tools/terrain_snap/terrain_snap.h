// terrain_snap: photographs an area of a terrain that osgDB reads (one file, or a folder of
// OpenFlight cells) from straight above: one overview picture, then a pyramid of square tiles
// shot from ever lower heights, each written as "image_<n>.jpg" into a picture folder and
// entered with its four ground corners into a picture layer (".map"), coarse levels first.
//
// Threads: the post-draw hook runs where the viewer draws (its drawing thread, or the main
// thread under OSG_THREADING=SingleThreaded). It only reads the window into the image when a
// picture is asked for and answers; the main thread publishes the request (release), renders
// frames until the answer comes (acquire), then writes the JPEG and the layer entry itself.
#pragma once

#include <atomic>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <osg/Camera>
#include <osg/Image>

#include "maps/map_layers.h"
#include "tools/terrain_viewer/terrain_frame.h"

extern const std::vector<ToolOption> kSnapOptions;

// The post-draw hook that reads the window back when asked.
class PhotoCallback : public osg::Camera::DrawCallback {
 public:
  explicit PhotoCallback(osg::Image* image);
  void operator()(osg::RenderInfo& info) const override;

  // Asks the next drawn frame for a picture (the caller has set everything the answer needs).
  void request() const;
  // True once the hook answered the last request; pixelsRead() then says whether it read.
  bool answered() const { return !takePicture.load(std::memory_order_acquire); }
  bool pixelsRead() const { return pixelsRead_.load(std::memory_order_acquire); }
  osg::Image* image() const { return image_.get(); }
  int width() const { return width_.load(std::memory_order_acquire); }
  int height() const { return height_.load(std::memory_order_acquire); }

  mutable std::atomic<bool> takePicture{false};

 private:
  osg::ref_ptr<osg::Image> image_;
  mutable std::atomic<bool> pixelsRead_{false};
  mutable std::atomic<int> width_{0}, height_{0};
};

class SnapApp : public TerrainApp {
 public:
  int pixels = 200;
  int frameFactor = 5;
  int levelCount = 0;
  int zoom = 0;
  int wait = 0;        // seconds
  float focal = 0;     // degrees
  double altitude = 300.0;
  int repos = 0;
  std::string dbPath, outPath;

  // Run state.
  RasterMap layer;
  float centreAltitude = 0;
  int currentLevel = 0;
  int pictureNumber = 0;
  double simTime = 0;
  std::string pictureFolder;
  WCoord shot[5];  // centre, lower-left, upper-left, upper-right, lower-right
  osg::ref_ptr<PhotoCallback> hook;
  FILE* out = stdout;
  FILE* err = stderr;
  std::string failure;  // why the run stopped, when it did

  // kToolGoOn to go on, else the status to end with (0 after "--help", 2 after a wrong command line).
  int readOptions(int argc, char** argv);

  // One tile of the pyramid: its centre, the height of its level above the centre altitude,
  // its side, its indices on the level and the level (0 the first, coarsest).
  struct Tile {
    double x, y;
    float h, half, s;
    int ix, iy, level;
  };
  // Bounds of the pyramid: a level's height must fit whole metres in an int, so that with
  // /alt at least 1 m it ends within 31 levels; the pictures are numbered and listed one by one.
  static constexpr int kMaxLevels = 31;
  static constexpr long kMaxPictures = 1000000;
  // Visits the tiles of the area's pyramid in shooting order, level by level until a level's
  // height is at most the altitude (the first level always). False when visit said stop, or
  // after kMaxLevels levels.
  bool walkTiles(const std::function<bool(const Tile&)>& visit) const;
  // The number of tile pictures the area's pyramid takes; -1 when its first height is not a
  // finite number below 2^31 m, or it is deeper than kMaxLevels or holds more than kMaxPictures.
  long pyramidPictures() const;
  // max(half width, half height) of the area / tan(focal): the height of the overview and of
  // the first level.
  float firstHeight() const;
  // The "Lod" counter of the first level: 2^(levels - 1), the levels counted as halvings of the
  // first height until it is at most the altitude (at least one, at most kMaxLevels).
  int firstLevelCount() const;
  // "<folder of /o><base name of /o>": the folder the pictures go to.
  static std::string pictureFolderOf(const std::string& outPath);

  virtual void takeOverview(osgViewer::Viewer& viewer, int factor);
  // False when a tile could not be taken (failure says which file).
  virtual bool takeTiles(osgViewer::Viewer& viewer);

  // Asks the hook for the current picture, renders until it answers (at most 1000 polls of
  // 1 ms), writes "image_<pictureNumber>.jpg" and enters it into the layer. True when written
  // at the window's size.
  bool takePicture(osgViewer::Viewer& viewer);
  // Screen corners of every picture on the 500-pixel frame of the layer's bounds; the last
  // diagonal (0 for an empty layer).
  int projectLayer(float scale);
  static int projectPicture(MapPictureRecord& p, const RasterMap& layer, float scale);
};

int terrainSnapMain(int argc, char** argv, FILE* out, FILE* err);
