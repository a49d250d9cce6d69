// The map area's ground altitude, line of sight, horizon and the "_Update" message (see
// terrain_rep.h).
#include <cmath>
#include <cstring>

#include "core/kernel_flavour.h"
#include "core/log_file.h"
#include "database/database.h"
#include "database/gui_state.h"
#include "database/plugin_table.h"
#include "draw/opengl_lib.h"
#include "link/ring_records.h"
#include "maps/terrain_rep.h"

namespace {

constexpr int kAltitudeRequest = 34;  // "Editor3D" request code: ground altitude
constexpr int kUpdateEvent = 1010;

// The map area's own database comes first and the current one stands in when none is bound. With
// neither the result is null, which the caller has to test.
PluginTable* pluginsOf(const TerrainRep& t) {
  Database* db = t.database ? t.database : currentDatabase();
  return db ? &db->plugins : nullptr;
}

}  // namespace

// Sources are asked in order: the "Editor3D" entry, then the elevation layer, then the highest of
// the other three layers, and last the height of the map origin, so a caller gets a number even
// over an empty map.
float TerrainRep::getAlt(const WCoord& position) {
  if (threeD.altitudeFromPlugin && !kernelIsEngine()) {  // an engine has no GUI to ask
    PluginTable* plugins = pluginsOf(*this);
    if (plugins && plugins->slot(PLG_Editor3D).entry) {
      WCoord asked(position);
      // The height comes back in guiState.pick, not as the return value. A pick.z of 0 counts as
      // no answer, so ground at exactly 0 goes on to the layers below.
      if (plugins->call(PLG_Editor3D, &ogl_drw, &asked, kAltitudeRequest) != 0 &&
          guiState.pick.z != 0)
        return static_cast<float>(guiState.pick.z);
    }
  }
  float result = NO_ALTITUDE;
  bool answered = false;
  if (elevation.useForAltitude && elevation.holdsData()) {
    const float h = elevation.altitude(position);
    if (!elevation.missed && h > NO_ALTITUDE) {
      result = h;
      answered = true;
    }
  }
  MapLayer* others[] = {&wireFrame, &openFlt, &navChart};
  for (MapLayer* l : others) {
    if (!l->useForAltitude || !l->holdsData()) continue;
    const float h = l->altitude(position);
    // The highest layer wins: with elevation 120, wireframe 135 and chart 90 the result is 135.
    // Starting from NO_ALTITUDE also turns down a layer that hands back that value itself.
    if (!l->missed && h > result) {
      result = h;
      answered = true;
    }
  }
  return answered ? result : static_cast<float>(origin.z);
}

float TerrainRep::getAltXY(double x, double y) { return getAlt(WCoord(x, y, 0.0, WC_XYZ)); }

namespace {

// The bound corners of the first terrain layer that holds data (elevation, wireframe,
// OpenFlight, chart); 0 when none does.
int terrainBounds(const TerrainRep& t, WCoord* lo, WCoord* hi) {
  const MapLayer* order[] = {&t.elevation, &t.wireFrame, &t.openFlt, &t.navChart};
  for (const MapLayer* l : order)
    if (l->holdsData() && l->contentBounds(lo, hi)) return 1;
  return 0;
}

}  // namespace

// Taken from one layer, the first in terrainBounds() order that has bounds, not from the extremes
// of all layers together.
float TerrainRep::getMinAlt() const {
  WCoord lo, hi;
  return static_cast<float>(terrainBounds(*this, &lo, &hi) ? lo.z : origin.z);
}

float TerrainRep::getMaxAlt() const {
  WCoord lo, hi;
  return static_cast<float>(terrainBounds(*this, &lo, &hi) ? hi.z : origin.z);
}

int TerrainRep::hasRelief() const {
  const MapLayer* order[] = {&elevation, &wireFrame, &openFlt, &navChart};
  for (const MapLayer* l : order) {
    WCoord lo, hi;
    // Compared as floats, so corners at 100.000001 and 100.000002 count as flat. One layer with
    // relief is enough.
    if (l->contentBounds(&lo, &hi) && static_cast<float>(lo.z) != static_cast<float>(hi.z))
      return 1;
  }
  return 0;
}

void TerrainRep::queryLayers(int code, double value, double* out1, double* out2) {
  *out1 = 0;
  *out2 = 0;
  // Elevation stays chosen when every layer is empty, so there is a layer to query in each case.
  // ArcInfo gets its turn only when elevation holds nothing.
  MapLayer* chosen = &elevation;
  if (wireFrame.holdsData())
    chosen = &wireFrame;
  else if (openFlt.holdsData())
    chosen = &openFlt;
  else if (!elevation.holdsData() && arcInfo.holdsData())
    chosen = &arcInfo;
  chosen->query(code, value, out1, out2);
}

// Samples the ground along the straight line and returns 0 at the first point that rises above it,
// with that point in out. When nothing blocks, out keeps type 99. With d = 250 and step = 100 the
// samples lie at 100 and 200; the ends are not sampled.
int TerrainRep::lineOfSight(const WCoord& from, const WCoord& to, WCoord* out, float step) {
  const bool flat = from.ctype == WC_XYZ;
  WCoord target(to);
  if (flat) target.convertTo(WC_XYZ);
  const double d = from.rangeTo(target);
  const double heading = flat ? from.headingToXY(target.x, target.y) : from.headingTo(target);
  const double elevationAngle = from.elevationTo(target);
  if (step <= 0) step = losStep;
  *out = WCoord(0, 0, 0, 99);
  if (d < 1.0) return 1;
  if (step <= 0) step = static_cast<float>(d);  // no step: only the ends count
  WCoord start(from);
  start.z += 1.0;
  for (int n = 1;; n++) {
    const double s = n * static_cast<double>(step);
    if (s >= d) break;
    const WCoord p = start.offsetBy(heading, elevationAngle, s);
    // The start was already raised by 1, so on a level line at height 50 the ground blocks only
    // above 52.
    if (getAlt(p) > p.z + 1.0) {
      *out = p;
      return 0;
    }
  }
  if (!earthCurvature) return 1;
  return horizonBlocks(from, to, out) ? 0 : 1;
}

int TerrainRep::horizonBlocks(const WCoord& from, const WCoord& to, WCoord* out) const {
  const double R = 6371000.0;
  WCoord a(from), b(to);
  a.convertToLLA();
  b.convertToLLA();
  // Distance to the horizon, the tangent length sqrt((R + h)² - R²), where the constant is R². An
  // observer at 100 m gets about 35.7 km. A target nearer than that is not blocked.
  const double c = std::sqrt((a.alt + R) * (a.alt + R) - 4.0589641e13);
  const double d = a.distanceTo(b);
  if (c < 1.0 || c > d) return 0;
  // g - R is the lowest height still seen at distance d. For the observer at 100 m and a target 50
  // km away it is about 16 m: a target at 10 m is hidden, one at 20 m is not.
  const double g = std::sqrt((d - c) * (d - c) + R * R);
  if (b.alt > g - R) return 0;
  *out = a.interpolateGeo(b, c / d);
  return 1;
}

float TerrainRep::hiddenHeight(const WCoord& observer, const WCoord& target) const {
  const double R = 6378137.0;
  const double d = observer.distanceTo(target);
  return static_cast<float>((1.0 / std::cos(d / R - std::acos(R / (observer.z + R))) - 1.0) * R);
}

// The same tangent length with (R + z)² - R² multiplied out; z = 100 gives about 35.7 km.
float TerrainRep::horizonDistance(const WCoord& observer) const {
  const double R = 6378137.0;
  return static_cast<float>(std::sqrt(2.0 * observer.z * R + observer.z * observer.z));
}

void TerrainRep::onUpdateMessage(const EvtRecord* event) {
  if (!event || event->code != kUpdateEvent) return;
  if (strncmp(event->name, "_Update", sizeof event->name) != 0) return;
  const LayerUpdate& u = event->evt_dt.layer_update;
  // The path comes from another process: it must end inside its field.
  const size_t length = strnlen(u.path, sizeof u.path);
  const bool pathOk = length < sizeof u.path;
  if (!pathOk && logFile)
    std::fprintf(logFile, "_Update: layer path without its end; no layer loaded\n");
  if (u.valid == 1 && pathOk) {
    WCoord c(u.pos, u.pos, u.z, u.ctype);
    c.zone = 24;
    c.letter = 'N';
    if (u.kind == MLK_ElevationRequest || u.kind == MLK_Elevation) {
      elevation.setDemType(c);
      elevation.load(u.path);
    } else if (u.kind == MLK_ArcInfo) {
      if (u.ctype == WC_UTM) c.setUtmZone(u.zone, u.letter);
      arcInfo.setOrigin(c);
      arcInfo.load(u.path);
    }
  }
  // Runs for each "_Update" event, also when no layer was loaded.
  updateView(VIEW_CHANGED);
}
