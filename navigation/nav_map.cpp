// RNavDb and RNav on the map: selection, picking, projection, creation at a map position,
// the "RNavDraw" plug-in calls and the saved record copies (see rnav_db.h).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/headings.h"
#include "database/database.h"
#include "database/gui_state.h"
#include "database/scenario.h"
#include "link/link_state.h"
#include "maps/terrain_rep.h"
#include "navigation/rnav_db.h"

namespace {

constexpr int kPickMode = 11;  // the scenario's interaction mode that allows picking

// Display toggles (numbered from 1) of the lists.
enum Toggle {
  TG_Navaids = 1, TG_Waypoints = 2, TG_Holdings = 3, TG_Routes = 5, TG_SidsStars = 10,
  TG_Approaches = 11, TG_Restricted = 15, TG_Regions = 16, TG_Airports = 18, TG_Runways = 19
};

bool isZero(const WCoord& c) { return c.x == 0 && c.y == 0 && c.z == 0; }

int interactionMode() {
  ScnRep* s = guiState.currentScenario;
  return s ? s->editState : 0;
}

void toScreen(TerrainRep* area, const WCoord& c, float out[2]) {
  WCoord m;
  c.convertedCopy(m, WC_XYZ);
  Coord3D p = area->toScreen(m.x, m.y, m.z);
  out[0] = p.x, out[1] = p.y;
}

// Distances in double precision, compared as floats.
bool within(double d, float limit) { return (float)d < limit; }
double pointDistance(float x, float y, const float p[2]) {
  double dx = (double)x - p[0], dy = (double)y - p[1];
  return std::sqrt(dx * dx + dy * dy);
}
double segmentDistance(float x, float y, const float a[2], const float b[2]) {
  return distPointSegment(x, y, a[0], a[1], b[0], b[1]);
}

// A screen outline: the first pair holds the number of points.
bool outlineHit(const AreaOutline& o, float x, float y, float limit) {
  if (o.points.size() < 2) return false;
  size_t n = (size_t)o.points[0];
  if (o.points.size() < 2 * (n + 1)) return false;
  for (size_t i = 1; i < n; i++)
    if (within(segmentDistance(x, y, &o.points[2 * i], &o.points[2 * (i + 1)]), limit))
      return true;
  return false;
}

template <class Proc>
bool legsHit(const Proc& p, float x, float y, float limit) {
  if (p.legs.size() < 2) return false;
  for (size_t i = 1; i < p.legs.size(); i++)
    if (within(segmentDistance(x, y, p.legs[i - 1]->nav.screen, p.legs[i]->nav.screen), limit))
      return true;
  return false;
}

}  // namespace

// ---- selection --------------------------------------------------------------------------------

void RNavDb::select(void* record, int kind) {
  setHighlight(0);
  selected = record;
  selectedKind = record ? kind : NRK_None;
  setHighlight(1);
}

void RNavDb::setHighlight(int on) {
  if (!selected) return;
  int16_t h = (int16_t)on;
  switch (selectedKind) {
    case NRK_Navaid:
      if (geo) static_cast<GeoRefNavaid*>(selected)->nav.highlight = h;
      break;
    case NRK_Waypoint:
      if (geo) static_cast<GeoRefWaypoint*>(selected)->nav.highlight = h;
      break;
    case NRK_Holding:
      if (geo) static_cast<GeoRefHolding*>(selected)->nav.highlight = h;
      break;
    case NRK_Airport:
      if (ground) static_cast<GndRefAirport*>(selected)->nav.highlight = h;
      break;
    case NRK_Runway:
      if (ground) static_cast<GndRefRunway*>(selected)->nav.highlight = h;
      break;
    case NRK_Region:
      if (areas) static_cast<AirRefRegion*>(selected)->nav.highlight = h;
      break;
    case NRK_Restrict:
      if (areas) static_cast<AirRefRestrict*>(selected)->nav.highlight = h;
      break;
    case NRK_Route:
      if (air) static_cast<AirRefEnroute*>(selected)->highlight = h;
      break;
    case NRK_Sid:
    case NRK_Star:
    case NRK_Approach:
    case NRK_Final:
      if (air) static_cast<AirRefProcedure*>(selected)->highlight = h;
      break;
    default: break;
  }
}

// ---- picking ----------------------------------------------------------------------------------

bool RNavDb::pickAt(float x, float y, float scale) {
  select(nullptr, NRK_None);
  if (interactionMode() != kPickMode) return false;
  auto shown = [&](int toggle, int symbols) {
    if (!settings.toggles[toggle - 1]) return 0;
    const NavSymbol& s = settings.symbols[symbols];
    if (s.displayMode == 1) return scale >= s.minScale ? 1 : 0;
    return s.displayMode > 1 ? (int)s.displayMode : 0;
  };
  // The first record of a list that the test hits.
  auto tryList = [&](auto& list, int toggle, int symbols, int kind, auto hit) {
    int mode = shown(toggle, symbols);
    if (!mode) return false;
    for (auto& r : list) {
      if (mode == 2 && !r->nav.highlight) continue;
      if (hit(*r)) {
        select(r.get(), kind);
        return true;
      }
    }
    return false;
  };
  auto near8 = [&](const auto& r) { return within(pointDistance(x, y, r.nav.screen), 8.0f); };
  if (geo) {
    if (tryList(geo->navaids, TG_Navaids, NavSymNavaids, NRK_Navaid, near8)) return true;
    if (tryList(geo->waypoints, TG_Waypoints, NavSymWaypoints, NRK_Waypoint, near8)) return true;
    if (tryList(geo->holdings, TG_Holdings, NavSymHoldings, NRK_Holding,
                [&](const GeoRefHolding& h) {
                  const auto& c = h.screenCorners;  // fix, abeam, outbound end, inbound end
                  return near8(h) || within(segmentDistance(x, y, c[0], c[3]), 8.0f) ||
                         within(segmentDistance(x, y, c[1], c[2]), 8.0f);
                }))
      return true;
  }
  if (ground) {
    if (tryList(ground->airports, TG_Airports, NavSymAirports, NRK_Airport, near8)) return true;
    if (tryList(ground->runways, TG_Runways, NavSymRunways, NRK_Runway,
                [&](const GndRefRunway& r) {
                  return within(pointDistance(x, y, r.nav.screen), 5.0f) ||
                         within(segmentDistance(x, y, r.nav.screen, r.screenEnd), 5.0f);
                }))
      return true;
  }
  // Routes and procedures carry their highlight themselves.
  auto tryLegs = [&](auto& list, int toggle, int symbols, int kind) {
    int mode = shown(toggle, symbols);
    if (!mode) return false;
    for (auto& r : list) {
      if (mode == 2 && !r->highlight) continue;
      if (legsHit(*r, x, y, 10.0f)) {
        select(r.get(), kind);
        return true;
      }
    }
    return false;
  };
  if (air) {
    if (tryLegs(air->routes, TG_Routes, NavSymRoutes, NRK_Route)) return true;
    if (tryLegs(air->sids, TG_SidsStars, NavSymSids, NRK_Sid)) return true;
    if (tryLegs(air->stars, TG_SidsStars, NavSymStars, NRK_Star)) return true;
    if (tryLegs(air->approaches, TG_Approaches, NavSymApproaches, NRK_Approach)) return true;
    if (tryLegs(air->finals, TG_Approaches, NavSymFinals, NRK_Final)) return true;
  }
  auto outlineNear = [&](const auto& r) {
    for (auto& o : r.outlines)
      if (outlineHit(*o, x, y, 10.0f)) return true;
    return false;
  };
  if (areas) {
    if (tryList(areas->regions, TG_Regions, NavSymRegions, NRK_Region, outlineNear)) return true;
    if (tryList(areas->restricts, TG_Restricted, NavSymRestricted, NRK_Restrict, outlineNear))
      return true;
  }
  return false;
}

bool RNavDb::pickEvent(const MapMouseEvent& event) {
  ScnRep* s = guiState.currentScenario;
  float scale = s && s->mapArea ? s->mapArea->getScale() : 1.0f;
  return pickAt(event.x, event.y, scale);
}

// ---- projection -------------------------------------------------------------------------------

int RNavDb::symbolSizeAt(float scale) const {
  float lo = std::min<float>(sizeA, sizeB), hi = std::max<float>(sizeA, sizeB);
  if (scaleB == scaleA) return sizeA;
  double v = (scale * (sizeB - sizeA) - sizeB * scaleA + sizeA * scaleB) / (scaleB - scaleA);
  v = std::min<double>(std::max<double>(v, lo), hi);
  return (int)v;
}

void RNavDb::setSymbolScaling(float a, float b, int sa, int sb) {
  autoSize = 1;
  scaleA = a, scaleB = b;
  sizeA = (int16_t)std::max(sa, 1);
  sizeB = (int16_t)sb;
}

void RNavDb::getSymbolScaling(int16_t* autoOut, float* a, float* b, int16_t* sa,
                              int16_t* sb) const {
  if (autoOut) *autoOut = autoSize;
  if (a) *a = scaleA;
  if (b) *b = scaleB;
  if (sa) *sa = sizeA;
  if (sb) *sb = sizeB;
}

void RNavDb::project(TerrainRep* area) {
  if (!area || clearing_ || state < 2) return;
  float scale = area->getScale();
  bool picking = interactionMode() == kPickMode;
  auto shown = [&](int toggle, int symbols) {
    if (!settings.toggles[toggle - 1]) return false;
    if (picking) return true;
    const NavSymbol& s = settings.symbols[symbols];
    return (s.displayMode == 1 && (float)(int)scale >= s.minScale) || s.displayMode > 1;
  };
  if (geo && shown(TG_Navaids, NavSymNavaids))
    for (auto& r : geo->navaids)
      toScreen(area, WCoord(r->latitude, r->longitude, 0, WC_LLA), r->nav.screen);
  if (geo && shown(TG_Waypoints, NavSymWaypoints))
    for (auto& r : geo->waypoints)
      toScreen(area, WCoord(r->latitude, r->longitude, r->elevation, WC_LLA), r->nav.screen);
  if (ground && shown(TG_Airports, NavSymAirports))
    for (auto& r : ground->airports)
      toScreen(area, WCoord(r->latitude, r->longitude, r->elevation, WC_LLA), r->nav.screen);
  if (geo && shown(TG_Holdings, NavSymHoldings))
    for (auto& h : geo->holdings) {
      toScreen(area, h->nav.pos, h->nav.screen);
      toScreen(area, h->nav.pos, h->screenCorners[0]);
      toScreen(area, h->abeam, h->screenCorners[1]);
      toScreen(area, h->outboundEnd, h->screenCorners[2]);
      toScreen(area, h->inboundEnd, h->screenCorners[3]);
    }
  if (ground && shown(TG_Runways, NavSymRunways))
    for (auto& r : ground->runways) {
      toScreen(area, r->endPos, r->screenEnd);
      toScreen(area, WCoord(r->latitude, r->longitude, 0, WC_LLA), r->nav.screen);
    }
  auto projectLegs = [&](auto& list) {
    for (auto& p : list) {
      for (size_t i = 0; i < p->legs.size(); i++) {
        NavRef& nav = p->legs[i]->nav;
        toScreen(area, nav.pos, nav.screen);
        if (i == 0) continue;
        NavRef& prev = p->legs[i - 1]->nav;
        prev.screenMid[0] = (prev.screen[0] + nav.screen[0]) / 2;
        prev.screenMid[1] = (prev.screen[1] + nav.screen[1]) / 2;
        double dx = (double)prev.screen[0] - nav.screen[0];
        double dy = (double)prev.screen[1] - nav.screen[1];
        prev.screenHeading = (float)(std::atan2(dx, dy) * 57.29577951308232);
      }
    }
  };
  if (air) {
    if (shown(TG_Routes, NavSymRoutes)) projectLegs(air->routes);
    if (shown(TG_SidsStars, NavSymSids)) projectLegs(air->sids);
    if (shown(TG_SidsStars, NavSymStars)) projectLegs(air->stars);
    if (shown(TG_Approaches, NavSymApproaches)) projectLegs(air->approaches);
    if (shown(TG_Approaches, NavSymFinals)) projectLegs(air->finals);
  }
  auto projectArea = [&](auto& r) {
    toScreen(area, r.nav.pos, r.nav.screen);
    std::vector<std::vector<float>> lines;
    int16_t previous = 0;
    for (size_t i = 0; i < r.points.size(); i++) {
      AirAreaPoint& p = *r.points[i];
      toScreen(area, isZero(p.pos) ? p.arcCentre : p.pos, p.screen);
      if (i == 0 || p.sequence < previous) lines.emplace_back(2, 0.0f);
      previous = p.sequence;
      lines.back().push_back(p.screen[0]);
      lines.back().push_back(p.screen[1]);
    }
    r.outlines.resize(lines.size());
    for (size_t i = 0; i < lines.size(); i++) {
      if (!r.outlines[i]) r.outlines[i].reset(new AreaOutline());
      lines[i][0] = (float)(lines[i].size() / 2 - 1);
      r.outlines[i]->points.swap(lines[i]);
    }
    if (!r.outlines.empty()) {
      const std::vector<float>& o = r.outlines[0]->points;
      size_t n = (size_t)o[0];
      if (n) {
        double sx = 0, sy = 0;
        for (size_t i = 1; i <= n; i++) sx += o[2 * i], sy += o[2 * i + 1];
        r.nav.screen[0] = (float)(sx / n), r.nav.screen[1] = (float)(sy / n);
      }
    }
  };
  if (areas && shown(TG_Regions, NavSymRegions))
    for (auto& r : areas->regions) projectArea(*r);
  if (areas && shown(TG_Restricted, NavSymRestricted))
    for (auto& r : areas->restricts) projectArea(*r);
  if (autoSize) symbolSize = (int16_t)symbolSizeAt(scale);
}

// ---- creation ---------------------------------------------------------------------------------

bool RNavDb::createAt(WCoord& position, int kind, void* reference, int referenceKind) {
  if (linkRunIsLive()) return false;
  const char* prefix = kind == NRK_Navaid     ? "N"
                       : kind == NRK_Waypoint ? "W"
                       : kind == NRK_Holding  ? "H"
                       : kind == NRK_Airport  ? "A"
                                              : nullptr;
  if (!prefix) return false;
  position.convertToLLA();
  createCount++;
  char name[24];
  snprintf(name, sizeof name, "%s%d", prefix, (int)createCount);
  void* record = nullptr;
  switch (kind) {
    case NRK_Navaid:
      if (auto* r = createNavaid(name, "")) {
        r->latitude = position.lat, r->longitude = position.lon;
        record = r;
      }
      break;
    case NRK_Waypoint:
      if (auto* r = createWaypoint(name, "")) {
        r->latitude = position.lat, r->longitude = position.lon;
        record = r;
      }
      break;
    case NRK_Airport:
      if (auto* r = createAirport(name, "")) {
        r->latitude = position.lat, r->longitude = position.lon;
        record = r;
      }
      break;
    case NRK_Holding: {
      GeoRefHolding* h = createHolding(name, "");
      if (!h) return false;
      if (referenceKind == NRK_Navaid && reference) {
        auto* n = static_cast<GeoRefNavaid*>(reference);
        navSetText(h->fixIdent, n->ident), navSetText(h->fixRegion, n->region);
        h->fixSection = 'P', h->fixSubsection = 'N';
      } else if (referenceKind == NRK_Waypoint && reference) {
        auto* w = static_cast<GeoRefWaypoint*>(reference);
        navSetText(h->fixIdent, w->ident), navSetText(h->fixRegion, w->region);
        h->fixSection = 'P', h->fixSubsection = 'C';
      } else {
        return false;
      }
      h->nav.ref = reference;
      h->nav.refKind = referenceKind;
      h->turn = 'R';
      h->inboundCourse = 45.0f;
      h->legDistance = 5.0f;
      h->altitudeLow = 5000.0f;
      h->speed = 220.0f;
      navSetText(h->name, (std::string("Hold_") + name).c_str());
      record = h;
      break;
    }
    default: break;
  }
  if (!record) return false;
  select(record, kind);
  return true;
}

// ---- RNav: drawing entry and saved copies -----------------------------------------------------

namespace {

int callRNavDraw(const RNav& nav, OpenGlLib* context, int code) {
  if (nav.hidden || nav.state < 2) return 0;
  Database* db = currentDatabase();
  if (!db) return 0;
  const PluginSlot& slot = db->plugins.slot(PLG_RNavDraw);
  if (!slot.entry) return 0;
  return slot.call(context, guiState.currentScenario, code);
}

template <class T>
std::shared_ptr<void> copyOf(const void* record) {
  return std::shared_ptr<void>(new T(*static_cast<const T*>(record)),
                               [](void* p) { delete static_cast<T*>(p); });
}

}  // namespace

int RNav::pluginDraw(OpenGlLib* context) { return callRNavDraw(*this, context, 0); }
int RNav::pluginQuery(OpenGlLib* context) { return callRNavDraw(*this, context, 1); }

bool RNav::pushBackup(const void* record, int kind) {
  if (!record) return false;
  std::shared_ptr<void> copy;
  switch (kind) {
    case NRK_Navaid: copy = copyOf<GeoRefNavaid>(record); break;
    case NRK_Waypoint: copy = copyOf<GeoRefWaypoint>(record); break;
    case NRK_Airport: copy = copyOf<GndRefAirport>(record); break;
    default: return false;
  }
  backups.push_back({kind, copy});
  return true;
}

void RNav::restoreBackup() {
  for (auto it = backups.rbegin(); it != backups.rend(); ++it) {
    switch (it->kind) {
      case NRK_Navaid: {
        auto* saved = static_cast<GeoRefNavaid*>(it->copy.get());
        if (GeoRefNavaid* r = findNavaid(saved->ident, saved->region)) {
          *r = *saved;
          touch(NavSymNavaids);
        }
        break;
      }
      case NRK_Waypoint: {
        auto* saved = static_cast<GeoRefWaypoint*>(it->copy.get());
        if (GeoRefWaypoint* r = findWaypoint(saved->ident, saved->region)) {
          *r = *saved;
          touch(NavSymWaypoints);
        }
        break;
      }
      case NRK_Airport: {
        auto* saved = static_cast<GndRefAirport*>(it->copy.get());
        if (GndRefAirport* r = findAirport(saved->ident, saved->region)) {
          GndRefAirport keep = std::move(*r);
          *r = *saved;
          r->nav = keep.nav;
          r->runways = std::move(keep.runways);
          r->sids = std::move(keep.sids), r->stars = std::move(keep.stars);
          r->approaches = std::move(keep.approaches), r->finals = std::move(keep.finals);
          touch(NavSymAirports);
        }
        break;
      }
      default: break;
    }
  }
  backups.clear();
}
