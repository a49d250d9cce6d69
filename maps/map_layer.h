// MapLayer: what every background layer of a map area shares and what the map area asks of
// it: the layer file path (at most 255 characters), the display name (79), the hide flag, the
// altitude flag, the bound drawing context, the kind code by which runtime requests name the
// layer, two replaceable hooks (altitude and query) and the map area it belongs to. Each of
// the nine layers derives from it and adds the fields of its section of the map-area body.
//
// The layers' own contents (grids, pictures, tiles, drawings, shapes, charts, models) and
// their file readers are not part of this build: a layer keeps its path and settings as read
// and writes them back unchanged, its own load writes one line to the process log and loads
// nothing, and it holds no data (items stays 0). The virtual operations below are where each
// layer's own code goes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/wcoord.h"

class MapIn;
class OpenGlLib;
class TerrainRep;

// Altitude at a position (metres); reserved is 0. -9999999 or less: no answer.
typedef float (*LayerAltitudeHook)(const WCoord* position, int reserved);
// Query of the map area's layers (codes and meaning belong to whoever installs it).
typedef void (*LayerQueryHook)(int code, double value, double* out1, double* out2);

// Kind codes of the layers (runtime requests name a layer by these).
enum MapLayerKind {
  MLK_Picture = 45, MLK_Elevation = 51, MLK_ElevationRequest = 50, MLK_Coast = 57,
  MLK_ArcInfo = 66, MLK_OpenFlt = 74, MLK_NavChart = 94, MLK_WireFrame = 95, MLK_WebMap = 142,
  MLK_Svg = 143
};

constexpr float NO_ALTITUDE = -9999999.0f;

class MapLayer {
 public:
  MapLayer(int kind, const char* tag, const char* folder, const char* label);
  virtual ~MapLayer() = default;
  MapLayer(const MapLayer&) = default;
  MapLayer& operator=(const MapLayer&) = default;

  // --- generic operations ---------------------------------------------------------------------
  // Empty text: displayName emptied, nothing else. Otherwise path := text, relocated into the
  // layer's folder of the data folder when it lies in an installation's data tree; then the
  // layer's own load, and on success displayName from the file name.
  void setPath(const char* text);
  // displayName := the file name with every blank turned into '_' (cut to 79).
  void setDisplayName(const char* fileName);
  // The layer's own save to path (a path of an installation's data tree: to this install's
  // layer folder, the path kept as it is); 0 when there is no path or nothing was written.
  int saveOwnFile();
  // The path as this install opens it: a path of an installation's data tree moves into the
  // layer's folder of the data folder; any other path stays.
  std::string localPath(const std::string& stored) const;
  // Copies displayName, hidden, kindCode, the drawing context and the hooks, then the layer's
  // settings; the target is cleared and loaded again from this path; its terrain is cleared.
  virtual void copyTo(MapLayer* other) const;
  // displayName, hidden, kindCode, the drawing context and the hooks (the generic fields).
  void copyGenericTo(MapLayer* other) const;
  // The path kept as read from a file: never opened here; one line in the process log.
  void keepPath(const std::string& text);

  // --- the layer's own operations -------------------------------------------------------------
  // Empties the layer's contents (its reset).
  virtual void clear() { items = 0; }
  // Loads the layer file; 1 on success. Here: one log line, nothing loaded, 0.
  virtual int load(const char* file);
  // Saves the layer file; 0 here (nothing is held).
  virtual int save(const char* file);
  // Copies the layer's own settings (before the reload of copyTo).
  virtual void copySettingsTo(MapLayer* other) const { (void)other; }
  virtual void writeSection(FILE* f) const = 0;
  virtual int readSection(MapIn& in, int version) = 0;
  // The display name and path lines most sections begin with. readNames sets the display name
  // (cut to 79 characters) and gives the path read; 0 when either line is missing.
  void writeNames(FILE* f) const;
  int readNames(MapIn& in, std::string* file);
  // Screen geometry after a view change (mode 1116, or 1117 after a resize).
  virtual void project(float scale, int mode) {
    (void)scale;
    (void)mode;
  }
  // 1 when the layer holds data (grids, tiles, charts, files, pictures).
  virtual int holdsData() const { return items > 0; }
  // The layer's own altitude query; sets missed when it finds nothing.
  virtual float ownAltitude(const WCoord& position) {
    (void)position;
    missed = 1;
    return NO_ALTITUDE;
  }
  // The layer's own query operation (it does nothing).
  virtual void ownQuery(int code, double value, double* out1, double* out2) {
    (void)code;
    (void)value;
    (void)out1;
    (void)out2;
  }
  // Bounds of what the layer holds (flat); 0 when it holds nothing.
  virtual int contentBounds(WCoord* lo, WCoord* hi) const {
    (void)lo;
    (void)hi;
    return 0;
  }
  // View hooks: culling to a world box, marking small items in 3D views, the run hooks.
  virtual void cullToBox(const WCoord& lo, const WCoord& hi) {
    (void)lo;
    (void)hi;
  }
  virtual void markSmall() {}
  virtual void prepareRun() {}
  virtual void dropRunData() {}

  // The altitude answer: the hook when installed, else the own query. missed is cleared
  // before asking.
  float altitude(const WCoord& position);
  void query(int code, double value, double* out1, double* out2);

  // --- fields -----------------------------------------------------------------------------
  std::string path;         // layer file, at most 255 characters; empty when none
  std::string displayName;  // at most 79 characters, blanks as '_'
  int32_t hidden = 0;
  int16_t useForAltitude = 1;
  int16_t missed = 0;       // the last own altitude query found nothing
  OpenGlLib* options = nullptr;
  int32_t kindCode;
  LayerAltitudeHook altitudeHook = nullptr;
  LayerQueryHook queryHook = nullptr;
  TerrainRep* terrain = nullptr;
  int32_t items = 0;        // grids, tiles, charts, files or pictures held (the layer's loader)

  const char* tag;     // path tag of the data tree ("elev", ...), or null
  const char* folder;  // the layer's folder of the data folder ("Elev", ...)
  const char* label;   // name in diagnostics
};

// The text cut to width - 1 bytes.
std::string mapCut(const std::string& text, size_t width);
