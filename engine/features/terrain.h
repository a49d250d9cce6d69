// `Cv_Terrain`: the runtime terrain of a scenario. It wraps the scenario's map area (the
// design `TerrainRep` loaded from the runtime export) and the seven of its layers that the
// engine names by kind (50, 66, 57, 45 the picture layer, 74, 94, 95), answers terrain heights
// and line-of-sight questions, and lets user code replace the altitude source of the line of
// sight with a function of its own (and put the map area back). Keeps (never owns) the map
// area it is bound to; a clone owns the copy it made. Heights and distances in metres.
#pragma once

#include "core/intersect.h"
#include "core/wcoord.h"

class MapLayer;
class OpenGlLib;
class RtEvents;
class TerrainRep;

class Cv_Terrain {
 public:
  // A height at a position, with an offset (the line of sight passes 0).
  typedef float (*AltitudeFn)(WCoord& position, float offset);

  Cv_Terrain();
  ~Cv_Terrain();
  Cv_Terrain(const Cv_Terrain&) = delete;
  Cv_Terrain& operator=(const Cv_Terrain&) = delete;

  // The map area and its layers of the seven kinds (null: unbound).
  void bind(TerrainRep* area);
  // A new runtime terrain bound to a copy of the map area (null without one).
  Cv_Terrain* clone() const;
  // Every layer bound to the context, or to the engine's drawing context when null.
  void setDrawContext(OpenGlLib* context = nullptr);
  // The plane through the origin and the points the extent away along x and along y, all at
  // the origin's height (all zero without a map area).
  PlaneEq groundPlane() const;
  // The map area's height at the position; 0 without a position or a map area.
  float getAlt(const WCoord* position) const;
  // The line of sight asks fn instead of the map area from now on; null puts the map area back.
  void changeGetAltWith(AltitudeFn fn) { userAltitude = fn; }
  // 1 when the line from a to b is clear (out cleared, type 99), 0 when the ground stands more
  // than a metre above a sample point of the line raised by a metre (out: that point). Samples
  // every step metres, a twentieth of the ground distance when step is 0 or less; lines
  // shorter than a metre are clear and leave out alone.
  int lineOfSight(const WCoord& a, const WCoord& b, WCoord* out, float step);

  // Run-time layer requests of the layer kinds 50, 57, 45 (the picture layer), 74, 66, 94, 95
  // and 115 (the navigation reference data): post "_CleanLayer" or "_LoadLayer" on the events
  // ring (second name "Raster" for the picture layer; kind, code 17 or 18 and the path), then
  // empty the layer or load the path into it. A terrain without that layer, another kind, or a
  // path that does not fit the event's 256 bytes (logged) does nothing: 0. Else 1.
  int cleanLayer(int kind);
  int loadLayer(int kind, const char* path);

  TerrainRep* db = nullptr;
  double refHeight = 0;  // the origin's altitude of the bound map area; heightAboveReference's zero
  MapLayer* layers[7] = {nullptr};
  AltitudeFn userAltitude = nullptr;
  RtEvents* events;  // the engine's "sim" ring unless set otherwise

  static constexpr int kLayerKinds[7] = {50, 66, 57, 45, 74, 94, 95};

 private:
  int layerRequest(int kind, int load, const char* path);
  TerrainRep* owned_ = nullptr;
};

// Posts a run-time layer request for the runtime GUI on the ring: "_LoadLayer" (load 1, with
// the path) or "_CleanLayer", second name "Raster" for the picture layer (45), payload kind,
// code 18 or 17 and path. 0, with a log line and nothing posted, when the path does not fit its
// 256 bytes (or is missing for a load); else 1 (also with no ring).
int postLayerEvent(RtEvents* ring, int kind, int load, const char* path);

// Tells the map area's engine flavour about the running engine: its run clock and its "sim"
// ring for "_Update". Called once when the engine installs its classes.
void installEngineMapHooks();
