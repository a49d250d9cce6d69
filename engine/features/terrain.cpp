// The runtime terrain.
#include "engine/features/terrain.h"

#include <cmath>
#include <cstring>

#include "core/log_file.h"
#include "draw/opengl_lib.h"
#include "engine/kernel/engine_clock.h"
#include "link/link_attach.h"
#include "link/ring_records.h"
#include "link/rt_events.h"
#include "maps/map_engine.h"
#include "maps/map_layer.h"
#include "maps/terrain_rep.h"

namespace {
// At most this many samples along one line, however small the step asked.
constexpr double kMaxSamples = 1e6;
constexpr int kCleanCode = 17, kLoadCode = 18;
double engineRunClock() { return engineClock.currentTime; }
}  // namespace

// The clock goes over as a function, so each call reads engineClock's time at that moment.
void installEngineMapHooks() {
  mapRunClock = engineRunClock;
  mapEventRing = &simEvents;
}

Cv_Terrain::Cv_Terrain() : events(&simEvents) {}

// Before C++17 the array needs this definition, because the range-for in layerRequest binds a
// reference to it.
constexpr int Cv_Terrain::kLayerKinds[7];

Cv_Terrain::~Cv_Terrain() { delete owned_; }

// refHeight and layers are looked up here only, so assigning db directly leaves them stale; owned_
// is not touched.
void Cv_Terrain::bind(TerrainRep* area) {
  db = area;
  // Heights above the reference are measured from the altitude of the map area's origin, the
  // same height its ground plane lies at.
  refHeight = area ? area->getOrigin(WC_XYZ).z : 0.0;
  for (int i = 0; i < 7; i++) layers[i] = area ? area->layerOfKind(kLayerKinds[i]) : nullptr;
}

// The copy resolves its layers and refHeight from its own area, so none point into the original;
// without an area it stays unbound.
Cv_Terrain* Cv_Terrain::clone() const {
  Cv_Terrain* copy = new Cv_Terrain();
  if (db) {
    copy->owned_ = db->clone();
    copy->bind(copy->owned_);
  }
  copy->userAltitude = userAltitude;
  copy->events = events;
  return copy;
}

void Cv_Terrain::setDrawContext(OpenGlLib* context) {
  if (db) db->bindLayers(context ? context : &ogl_drw);
}

PlaneEq Cv_Terrain::groundPlane() const {
  if (!db) return PlaneEq{0, 0, 0, 0};
  const WCoord o = db->getOrigin(WC_XYZ);
  const float x = static_cast<float>(o.x), y = static_cast<float>(o.y), z = static_cast<float>(o.z);
  const Coord3D p1{x, y, z}, p2{x + db->extentX, y, z}, p3{x, y + db->extentY, z};
  return planeFromPoints(p1, p2, p3);
}

float Cv_Terrain::getAlt(const WCoord* position) const {
  if (!position || !db) return 0.0f;
  return db->getAlt(*position);
}

// Lifts the start by a metre and walks a parallel line, leaving out both ends. For a level flat
// line of 100 m at height 0 and step 0, s is 5, samples lie at 5 to 95 m and p.z is 1, so ground
// at 2 is clear and 2.5 blocks.
int Cv_Terrain::lineOfSight(const WCoord& a, const WCoord& b, WCoord* out, float step) {
  const bool flat = a.ctype == WC_XYZ;
  const double range = flat ? std::sqrt(a.distance2To(b.x, b.y, b.z)) : a.distanceTo(b);
  const double bearing = flat ? a.headingToXY(b.x, b.y) : a.headingTo(b);
  const double elevation = a.elevationTo(b);
  double s = step;
  if (s <= 0) {
    double ground;
    if (flat) {
      ground = std::hypot(b.x - a.x, b.y - a.y);
    } else {
      WCoord level(b.x, b.y, a.z, WC_LLA);
      level.setUtmZone(24, 'N');
      ground = a.distanceTo(level);
    }
    s = ground / 20;
  }
  if (range < 1.0) return 1;
  // A vertical line has no ground distance and leaves s at 0, which would never advance the loop;
  // the cap also turns a step of 1 over 2,000,000 m into 2.
  if (!(s > 0) || range / s > kMaxSamples) s = range / kMaxSamples;
  WCoord from(a);
  from.z += 1;
  for (double d = s; d < range; d += s) {
    WCoord p = from.offsetBy(bearing, elevation, d);
    const double ground = userAltitude ? userAltitude(p, 0.0f) : (db ? db->getAlt(p) : 0.0);
    if (ground > p.z + 1) {
      if (out) *out = p;
      return 0;
    }
  }
  if (out) {
    *out = WCoord(0, 0, 0, WC_XYZ);
    out->ctype = 99;
  }
  return 1;
}

int Cv_Terrain::cleanLayer(int kind) { return layerRequest(kind, 0, nullptr); }

int Cv_Terrain::loadLayer(int kind, const char* path) { return layerRequest(kind, 1, path); }

int postLayerEvent(RtEvents* ring, int kind, int load, const char* path) {
  EvtData payload;
  std::memset(&payload, 0, sizeof payload);
  EvtLayerFile& f = payload.layer_file;
  f.kind = kind;
  f.code = load ? kLoadCode : kCleanCode;
  if (load) {
    const size_t length = path ? std::strlen(path) : 0;
    // Strictly shorter than the field: the zeroed byte after the copied path is its terminator, so
    // 255 characters fit and 256 do not.
    if (!path || length >= sizeof f.path) {
      if (logFile)
        std::fprintf(logFile, "Layer %d: a path of %zu characters does not fit; not loaded\n", kind,
                     length);
      return 0;
    }
    std::memcpy(f.path, path, length);
  }
  const char* second = kind == MLK_Picture ? "Raster" : nullptr;
  if (ring) ring->push(load ? "_LoadLayer" : "_CleanLayer", second, &payload, 0, 0);
  return 1;
}

// Checks first, then posts, then changes the layer, so a refused path leaves both ring and layer
// untouched. A null ring still lets the layer change.
int Cv_Terrain::layerRequest(int kind, int load, const char* path) {
  if (!db) return 0;
  if (kind == MAP_NAVIGATION_KIND) {
    if (!db->database) return 0;
  } else {
    bool known = false;
    for (int k : kLayerKinds) known = known || k == kind;
    if (!known || !db->layerOfKind(kind)) return 0;
  }
  if (!postLayerEvent(events, kind, load, path)) return 0;
  db->layerRequest(kind, load, load ? path : nullptr);
  return 1;
}
