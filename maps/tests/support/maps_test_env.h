// Helpers of the map-area tests: database options made current for the life of the object
// (flat or geodetic), a scratch folder, fixture paths and whole-file reading, and a map area
// with flat bounds in a window of a given size.
#pragma once

#include <cstdio>
#include <string>

#include "database/db_options.h"

class TerrainRep;

class OptionsScope {
 public:
  // worldCoordType 0 (flat) unless geodetic.
  explicit OptionsScope(bool geodetic = false);
  ~OptionsScope();
  DbOptions options;

 private:
  DbOptions* previous_;
};

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

std::string fixturePath(const std::string& name);
std::string wholeFile(const std::string& path);
void putWholeFile(const std::string& path, const std::string& text);
// The bytes of an 8 x 8 24-bit BMP picture whose lower half is blue and upper half red.
std::string upperRedBmp();

// Flat bounds lo..hi (x and y), window w x h, scale 1, no pan; needs flat options current.
void placeFlat(TerrainRep* t, double x0, double y0, double x1, double y1, int w, int h);

class ElevMap;
class ElevGrid;
// Appends a grid of rows x cols posts, all of one height, over the flat box (x0, y0)-(x1, y1).
ElevGrid* addTestGrid(ElevMap* layer, double x0, double y0, double x1, double y1, int rows,
                      int cols, int height, const char* name = "test");
// Writes text to path with the first occurrence of from replaced by to; false (nothing
// written) when from does not occur.
bool putReplaced(const std::string& path, std::string text, const std::string& from,
                 const std::string& to);

// The process log into a scratch file while the object lives.
class QuietLog {
 public:
  QuietLog();
  ~QuietLog();
  std::string text();
  // How many times what has been logged so far holds said.
  int count(const std::string& said);

 private:
  FILE* previous_;
  FILE* file_;
};

// CORVANE_DIR := folder and CORVANE_DATA := folder/Data while the object lives.
class DataFolderScope {
 public:
  explicit DataFolderScope(const std::string& folder);
  ~DataFolderScope();
  std::string data() const { return data_; }

 private:
  std::string data_;
};
