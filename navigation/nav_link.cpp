// RNavDb linking, sorting, cropping and the updates from newer data (see rnav_db.h).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>

#include "navigation/rnav_db.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kFeet = 0.3048;
constexpr double kNauticalMile = 1852.0;
constexpr double kKnot = 0.514444;

// Bits of listState, kept per list. A set bit makes link() or sortLists() pass over that step for
// the list; writing 0, as cropTo does, has all of them done again.
constexpr int16_t kLinked = 1, kSorted = 2, kAttached = 4;

// An all-zero position stands for "not set" throughout the linking, whatever coordinate type it is
// in.
bool isZero(const WCoord& c) { return c.x == 0 && c.y == 0 && c.z == 0; }
bool same(const char* a, const char* b) { return strcmp(a ? a : "", b ? b : "") == 0; }

WCoord toMap(WCoord c) {
  c.convertToXYZ();
  return c;
}

WCoord lla(double lat, double lon, double alt = 0) { return WCoord(lat, lon, alt, WC_LLA); }

// The position of the record a fix refers to, latitude/longitude at altitude 0.
bool fixPosition(const NavRef& nav, WCoord* out) {
  bool found = false;
  WCoord c = RNavDb::refPosition(nav.refKind, nav.ref, &found);
  if (found) *out = c;
  return found;
}

// Takes over the fix's position when pos is zero; the sign of the longitude in lonSign.
void takeFixPosition(NavRef& nav) {
  // A position that is already set wins over the fix's. The longitude sign is read from a
  // converted copy, so nav.pos keeps its coordinate type and callers convert it themselves;
  // longitude 0 counts as 1.
  if (isZero(nav.pos)) fixPosition(nav, &nav.pos);
  WCoord geo;
  nav.pos.convertedCopy(geo, WC_LLA);
  nav.lonSign = geo.lon < 0 ? -1 : 1;
}

template <class T>
void appendOnce(std::vector<T*>& v, T* r) {
  // Linking can run again on airports that already hold their runways and procedures, so a second
  // append of the same record has to do nothing.
  if (std::find(v.begin(), v.end(), r) == v.end()) v.push_back(r);
}

// Brings an angle in radians into the range above -pi up to and including pi: 340 degrees comes
// out as -20, and -180 as 180.
double wrapPi(double a) {
  while (a > kPi) a -= 2 * kPi;
  while (a <= -kPi) a += 2 * kPi;
  return a;
}

}  // namespace

void navPointMapUnits(AirAreaPoint& p) {
  // The flag keeps a point from being scaled twice when its area is linked again: a distance of 2
  // becomes 3704 once, and stays so.
  if (p.mapUnits) return;
  // The file's values are kept aside before the conversion, because scaling floats there and back
  // would not always give the same numbers.
  p.filePos = p.pos, p.fileCentre = p.arcCentre;
  p.fileValues[0] = p.arcDistance, p.fileValues[1] = p.arcBearing;
  p.fileValues[2] = p.altitude1, p.fileValues[3] = p.altitude2;
  p.pos.convertToXYZ();
  p.arcCentre.convertToXYZ();
  p.arcDistance = (float)(p.arcDistance * kNauticalMile);
  p.arcBearing = (float)(p.arcBearing * kDegToRad);
  p.altitude1 = (float)(p.altitude1 * kFeet);
  p.altitude2 = (float)(p.altitude2 * kFeet);
  p.mapUnits = 1;
}

void navPointFileUnits(AirAreaPoint& p) {
  if (!p.mapUnits) return;
  // Restored from the saved copies, not computed back, so the file's values return exactly. A
  // change made to these fields while in map units is lost here.
  p.pos = p.filePos, p.arcCentre = p.fileCentre;
  p.arcDistance = p.fileValues[0], p.arcBearing = p.fileValues[1];
  p.altitude1 = p.fileValues[2], p.altitude2 = p.fileValues[3];
  p.mapUnits = 0;
}

// ---- resolving a fix --------------------------------------------------------------------------

bool RNavDb::resolveFix(NavRef& nav, char section, char subsection, const char* ident,
                        const char* region, const char* airport) {
  // Everything in nav but the position is reset, also when the search then fails. The position is
  // kept because it serves as a hint below.
  WCoord keep = nav.pos;
  nav = NavRef();
  nav.pos = keep;
  nav.refKind = NRK_None;
  if (!ident || !ident[0]) return false;
  // The hint is handed to the waypoint and navaid searches in map coordinates, which also leaves
  // nav.pos converted. A zero position gives no hint.
  const WCoord* near = nullptr;
  if (!isZero(nav.pos)) {
    nav.pos.convertToXYZ();
    near = &nav.pos;
  }
  void* found = nullptr;
  int kind = NRK_None;
  // The section codes choose the list: P/A is an airport, E/A or P/C a waypoint, D with any
  // subsection or P/N a navaid. Any other pair finds nothing.
  if (section == 'P' && subsection == 'A') {
    found = findAirport(ident, region), kind = NRK_Airport;
  } else if ((section == 'E' && subsection == 'A') || (section == 'P' && subsection == 'C')) {
    found = findWaypoint(ident, region, airport, near), kind = NRK_Waypoint;
  } else if (section == 'D' || (section == 'P' && subsection == 'N')) {
    found = findNavaid(ident, region, airport, near), kind = NRK_Navaid;
  }
  if (!found) return false;
  nav.ref = found;
  nav.refKind = kind;
  return true;
}

// ---- linking ----------------------------------------------------------------------------------

int RNavDb::link() {
  // Makes link() repeatable: a list is worked on only while its bit is clear, and the bit is set
  // after the work. A set that is still null leaves its bits clear, so its lists are linked by a
  // later call once it exists.
  auto due = [&](int list, int16_t bit) { return (listState[list] & bit) == 0; };
  auto done = [&](int list, int16_t bit) { listState[list] |= bit; };

  if (geo && due(NavSymNavaids, kLinked)) {
    for (auto& r : geo->navaids) r->nav.pos = toMap(lla(r->latitude, r->longitude));
    done(NavSymNavaids, kLinked);
  }
  if (geo && due(NavSymWaypoints, kLinked)) {
    for (auto& r : geo->waypoints)
      r->nav.pos = toMap(lla(r->latitude, r->longitude, r->elevation));
    done(NavSymWaypoints, kLinked);
  }
  if (ground && due(NavSymAirports, kLinked)) {
    for (auto& r : ground->airports)
      r->nav.pos = toMap(lla(r->latitude, r->longitude, r->elevation));
    done(NavSymAirports, kLinked);
  }

  // Runways: to their airports (those without one go), then their ends.
  if (ground && due(NavSymRunways, kLinked)) {
    // Runways without an airport are collected first and removed after the loop, since removing
    // one changes the list being walked.
    std::vector<GndRefRunway*> orphans;
    for (auto& r : ground->runways) {
      GndRefAirport* a = findAirport(r->airport, r->airportRegion);
      if (!a) {
        r->nav.refKind = NRK_None;
        orphans.push_back(r.get());
        continue;
      }
      r->nav.ref = a;
      r->nav.refKind = NRK_Airport;
      appendOnce(a->runways, r.get());
    }
    for (GndRefRunway* r : orphans) removeRunway(r);
    for (auto& r : ground->runways) {
      // Not null here: the removal above left only runways that found their airport. This is a
      // second loop so that every runway is already hooked to its airport when opposite ends are
      // looked for.
      auto* a = static_cast<GndRefAirport*>(r->nav.ref);
      WCoord pos = lla(r->latitude, r->longitude);
      GndRefRunway* opposite = findOppositeRunway(r.get(), a);
      WCoord end;
      // Without an opposite runway the far end is computed from bearing and length, so 10000 feet
      // gives a point 3048 m away. With one, its threshold is the far end and the stored bearing
      // is replaced by the heading to it, brought to 0 to 360: -90 becomes 270.
      if (!opposite) {
        end = pos.offsetBy(r->bearing * kDegToRad, 0, r->length * kFeet);
      } else {
        end = lla(opposite->latitude, opposite->longitude);
        double heading = pos.headingTo(end) / kDegToRad;
        if (heading < 0) heading += 360.0;
        r->bearing = (float)heading;
      }
      r->nav.pos = toMap(pos);
      r->endPos = toMap(end);
    }
    done(NavSymRunways, kLinked);
  }

  // Holdings: their fixes and the corners of the racetrack.
  if (geo && due(NavSymHoldings, kLinked)) {
    for (auto& h : geo->holdings) {
      NavRef& nav = h->nav;
      if (!nav.ref) {
        // A zero section code is taken as 'D' (navaids); the record keeps its own code, so
        // that linking changes nothing that is saved.
        char section = h->fixSection ? h->fixSection : 'D';
        resolveFix(nav, section, h->fixSubsection, h->fixIdent, h->fixRegion, nullptr);
      }
      // With neither a fix nor a position of its own there is nothing to build on, so the corners
      // are left as they are. A position alone is enough.
      if (!nav.ref && isZero(nav.pos)) continue;
      takeFixPosition(nav);
      nav.pos.convertToLLA();
      nav.pos.alt = h->altitudeLow * kFeet;
      double v = h->speed * kKnot;
      // A speed under 1 m/s counts as missing. The default depends on the lower altitude in feet:
      // about 275 knots from 14000 up, about 230 below.
      if (v < 1.0) v = h->altitudeLow >= 14000.0f ? 141.4721 : 118.32212;
      // The leg length comes from the distance, else from the time in minutes at speed v, else
      // from 90 seconds of flight at 14000 feet and above or 60 below. With no speed, distance or
      // time at 10000 feet it is 118.32212 * 60, about 7099 m.
      double length = h->legDistance * kNauticalMile;
      if (length < 1.0) length = h->legTime * 60.0 * v;
      if (length < 1.0) length = h->altitudeLow >= 14000.0f ? v * 90.0 : v * 60.0;
      // Twice the turn radius. Without a radius, the width is chosen so that the half circle of a
      // turn takes 60 seconds: at 118.32212 m/s, 2 * 7099 / pi gives about 4520 m.
      double width = 2.0 * h->turnRadius * kNauticalMile;
      if (width < 1.0) width = 2.0 * (v * 60.0) / kPi;
      // Any turn but 'L' is flown to the right. With an inbound course of 90 and right turns,
      // abeam lies south of the fix (180), and both far corners lie at 270 from the fix and from
      // abeam.
      double side = h->turn == 'L' ? -90.0 : 90.0;
      double course = h->inboundCourse;
      h->abeam = nav.pos.offsetBy((course + side) * kDegToRad, 0, width);
      h->outboundEnd = h->abeam.offsetBy((course + 180.0) * kDegToRad, 0, length);
      h->inboundEnd = nav.pos.offsetBy((course + 180.0) * kDegToRad, 0, length);
      // Converted only now, because the corners above are offset from one another while still in
      // latitude and longitude.
      nav.pos.convertToXYZ();
      h->abeam.convertToXYZ();
      h->outboundEnd.convertToXYZ();
      h->inboundEnd.convertToXYZ();
    }
    done(NavSymHoldings, kLinked);
  }

  // Route legs (and procedure legs that found their fix).
  auto linkRouteLeg = [&](NavRef& nav, char section, char subsection, const char* ident,
                          const char* region, float altitude) {
    // A reference found earlier is kept. A leg whose fix isn't found stays without one, and cropTo
    // relies on that to tell which legs to drop.
    if (!nav.ref && !resolveFix(nav, section, subsection, ident, region, nullptr)) return;
    takeFixPosition(nav);
    nav.pos.convertToXYZ();
    // Set after the conversion, so that the leg's own altitude replaces the height taken from the
    // fix.
    nav.pos.z = altitude * kFeet;
  };
  if (air && due(NavSymRoutes, kLinked)) {
    for (auto& r : air->routes)
      for (auto& leg : r->legs)
        linkRouteLeg(leg->nav, leg->fixSection, leg->fixSubsection, leg->fixIdent,
                     leg->fixRegion, leg->altitude);
    done(NavSymRoutes, kLinked);
  }

  // Procedures: segments, fixes, and the legs without a fix.
  struct ProcSection {
    NavList<AirRefProcedure>* list;
    int symbols;
  };
  // Stays empty without air data, so both procedure loops below then do nothing.
  std::vector<ProcSection> sections;
  if (air)
    sections = {{&air->sids, NavSymSids},
                {&air->stars, NavSymStars},
                {&air->approaches, NavSymApproaches},
                {&air->finals, NavSymFinals}};
  for (ProcSection& s : sections) {
    if (!due(s.symbols, kLinked)) continue;
    for (auto& p : *s.list) {
      p->segments = 1;
      int16_t previous = 0;
      for (size_t i = 0; i < p->legs.size(); i++) {
        AirProcLeg& leg = *p->legs[i];
        // A sequence number that doesn't rise starts a new segment: 10, 20, 30, 10, 20 counts as
        // 2.
        if (leg.sequence <= previous) p->segments++;  // the first compared with 0
        previous = leg.sequence;
        if (!leg.nav.ref) {
          resolveFix(leg.nav, leg.fixSection, leg.fixSubsection, leg.fixIdent, leg.fixRegion,
                     leg.airport);
          if (!leg.nav.ref) {
            // A first leg without a fix starts at its airport. A later one takes the position of
            // the leg before it, which is already settled because legs are handled in order, but
            // with its own altitude; its reference stays null.
            if (i == 0) {
              GndRefAirport* a = findAirport(leg.airport, leg.airportRegion);
              leg.nav.ref = a;
              leg.nav.refKind = a ? NRK_Airport : NRK_None;
            } else if (isZero(leg.nav.pos)) {
              leg.nav.pos = p->legs[i - 1]->nav.pos;
              leg.nav.pos.z = leg.altitude * kFeet;
            }
          }
        }
        if (!leg.nav.ref) {
          leg.nav.refKind = NRK_None;
        } else {
          takeFixPosition(leg.nav);
          leg.nav.pos.convertToXYZ();
          leg.nav.pos.z = leg.altitude * kFeet;
        }
      }
    }
    done(s.symbols, kLinked);
  }

  // Procedures to their airports.
  for (ProcSection& s : sections) {
    // A step with its own bit. A procedure whose airport isn't found is passed over, and as the
    // list is marked done all the same, it is tried again only after the bit is cleared.
    if (!due(s.symbols, kAttached)) continue;
    for (auto& p : *s.list) {
      GndRefAirport* a = findAirport(p->airport, p->airportRegion);
      if (!a) continue;
      switch (p->procKind) {
        case PK_Sid: appendOnce(a->sids, p.get()); break;
        case PK_Star: appendOnce(a->stars, p.get()); break;
        case PK_Approach: appendOnce(a->approaches, p.get()); break;
        case PK_Final: appendOnce(a->finals, p.get()); break;
        default: break;
      }
    }
    done(s.symbols, kAttached);
  }

  // Areas: positions and boundary units.
  auto linkArea = [&](auto& r) {
    // The second pair of coordinates stands in only when both values of the first are 0.
    if (r.latitude != 0 || r.longitude != 0)
      r.nav.pos = toMap(lla(r.latitude, r.longitude));
    else
      r.nav.pos = toMap(lla(r.latitude2, r.longitude2));
    for (auto& p : r.points) navPointMapUnits(*p);
  };
  if (areas && due(NavSymRegions, kLinked)) {
    for (auto& r : areas->regions) linkArea(*r);
    done(NavSymRegions, kLinked);
  }
  if (areas && due(NavSymRestricted, kLinked)) {
    for (auto& r : areas->restricts) linkArea(*r);
    done(NavSymRestricted, kLinked);
  }

  // Highlight and selection are dropped at each call, even when no list was due. State 2 tells
  // sortLists() that linking is done.
  setHighlight(0);
  selected = nullptr;
  selectedKind = NRK_None;
  state = 2;
  return 1;
}

// ---- sorting ----------------------------------------------------------------------------------

void RNavDb::sortLists() {
  if (state < 2) link();
  auto byKey = [&](auto& list, int symbols, auto keyOf) {
    if ((listState[symbols] & kSorted) || list.size() <= 2) return;
    // The sort moves the owning pointers, not the records, so references held elsewhere stay
    // valid. It is stable: records with the same key keep their order, which matters to lastMatch,
    // as it takes the last one.
    std::stable_sort(list.begin(), list.end(), [&](const auto& a, const auto& b) {
      return strcmp(keyOf(*a), keyOf(*b)) < 0;
    });
    listState[symbols] |= kSorted;
  };
  if (geo) {
    byKey(geo->navaids, NavSymNavaids, [](const GeoRefNavaid& r) { return r.ident; });
    byKey(geo->waypoints, NavSymWaypoints, [](const GeoRefWaypoint& r) { return r.ident; });
    byKey(geo->holdings, NavSymHoldings, [](const GeoRefHolding& r) { return r.fixIdent; });
  }
  state = 3;
}

// ---- cropping ---------------------------------------------------------------------------------

int RNavDb::cropTo(const WCoord& corner1, const WCoord& corner2, bool purge) {
  // The corners are brought to map coordinates because the linked positions they are compared with
  // are in them.
  WCoord c1 = toMap(corner1), c2 = toMap(corner2);
  auto markOutside = [&](auto& list) {
    for (auto& r : list) r->nav.mark = r->nav.pos.isInRect(c1, c2) ? 0 : 1;
  };
  auto markArea = [&](auto& list) {
    for (auto& r : list) {
      bool inside = false;
      for (auto& p : r->points)
        if (toMap(p->pos).isInRect(c1, c2)) inside = true;
      if (!inside) r->nav.mark = 1;
    }
  };
  if (geo) markOutside(geo->navaids), markOutside(geo->waypoints), markOutside(geo->holdings);
  if (ground) markOutside(ground->airports), markOutside(ground->runways);
  if (areas) markArea(areas->regions), markArea(areas->restricts);

  if (purge) {
    // Every record that goes is collected first; one pass then drops every pointer to them.
    std::unordered_set<const void*> gone;
    // Holds records of different types, each with a deleter that knows its type. It keeps them
    // alive until no pointer to them is left.
    std::vector<std::unique_ptr<void, void (*)(void*)>> trash;
    auto keepUnmarked = [&](auto& list, int symbols) {
      using Rec = typename std::remove_reference<decltype(*list[0])>::type;
      auto& l = list;
      // The kept records stay in their order. Those at the tail are released into trash before the
      // erase, which then removes only empty pointers.
      auto it = std::stable_partition(l.begin(), l.end(), [](const auto& r) { return !r->nav.mark; });
      for (auto j = it; j != l.end(); ++j) {
        gone.insert(j->get());
        trash.emplace_back(j->release(), [](void* p) { delete static_cast<Rec*>(p); });
      }
      l.erase(it, l.end());
      // Clears every bit of the list, so that the next link() and sortLists() go through it again.
      listState[symbols] = 0;
    };
    if (geo) {
      keepUnmarked(geo->navaids, NavSymNavaids);
      keepUnmarked(geo->waypoints, NavSymWaypoints);
      keepUnmarked(geo->holdings, NavSymHoldings);
    }
    if (ground) {
      keepUnmarked(ground->airports, NavSymAirports);
      keepUnmarked(ground->runways, NavSymRunways);
    }
    if (areas) {
      keepUnmarked(areas->regions, NavSymRegions);
      keepUnmarked(areas->restricts, NavSymRestricted);
    }
    // Must come before the trash is emptied: the records are freed only once the pointers to them
    // have been dropped.
    forgetSet(gone);
    trash.clear();
  }

  // Done without purge as well: all leg references are dropped and looked up again by link(). The
  // legs keep their positions, which then serve as hints for the nearest match.
  if (air) {
    for (auto& r : air->routes)
      for (auto& leg : r->legs) leg->nav.ref = nullptr, leg->nav.refKind = NRK_None;
    for (auto* list : {&air->sids, &air->stars, &air->approaches, &air->finals})
      for (auto& p : *list)
        for (auto& leg : p->legs) leg->nav.ref = nullptr, leg->nav.refKind = NRK_None;
  }
  for (int s : {NavSymRoutes, NavSymSids, NavSymStars, NavSymApproaches, NavSymFinals})
    listState[s] = 0;
  // Needed before the pruning below, where a route leg that is still without a reference is one
  // whose fix is gone.
  link();

  if (purge && air) {
    std::vector<AirRefEnroute*> deadRoutes;
    for (auto& r : air->routes) {
      for (auto it = r->legs.begin(); it != r->legs.end();) {
        if (!(*it)->nav.ref) {
          // Comes before the erase, which frees the leg.
          forgetLeg(it->get());
          it = r->legs.erase(it);
        } else {
          ++it;
        }
      }
      // A route needs two legs: one of three that lost two fixes goes as a whole. Such routes are
      // collected and removed after the loop, as removal changes the list.
      if (r->legs.size() < 2) deadRoutes.push_back(r.get());
    }
    for (AirRefEnroute* r : deadRoutes) removeRoute(r);
    std::vector<AirRefProcedure*> deadProcs;
    // Procedures are judged by their airport alone; one with legs that have no fix stays as long
    // as the airport does.
    for (auto* list : {&air->sids, &air->stars, &air->approaches, &air->finals})
      for (auto& p : *list)
        if (!findAirport(p->airport, p->airportRegion)) deadProcs.push_back(p.get());
    for (AirRefProcedure* p : deadProcs) removeProcedure(p);
  }
  return link();
}

// ---- updates from newer data ------------------------------------------------------------------

namespace {

template <class T, class Match>
T* lastMatch(NavList<T>& list, Match match) {
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (match(**it)) return it->get();
  return nullptr;
}

template <class T>
bool mergeUpdates(NavList<T>* list, std::unique_ptr<T>& r) {
  if (!list || !r) return false;
  // The last record with the same ident gets only the two update fields; its other data stays. On
  // true the new record has been used up and r is null, on false the caller still owns it.
  T* old = lastMatch(*list, [&](const T& o) { return same(o.ident, r->ident); });
  if (!old) return false;
  memcpy(old->update1, r->update1, sizeof old->update1);
  memcpy(old->update2, r->update2, sizeof old->update2);
  r.reset();
  return true;
}

}  // namespace

bool RNavDb::mergeNavaid(std::unique_ptr<GeoRefNavaid>& r) {
  return mergeUpdates(geo ? &geo->navaids : nullptr, r);
}
bool RNavDb::mergeWaypoint(std::unique_ptr<GeoRefWaypoint>& r) {
  return mergeUpdates(geo ? &geo->waypoints : nullptr, r);
}
bool RNavDb::mergeAirport(std::unique_ptr<GndRefAirport>& r) {
  return mergeUpdates(ground ? &ground->airports : nullptr, r);
}

bool RNavDb::mergeRunway(std::unique_ptr<GndRefRunway>& r) {
  if (!r || !findRunway(r->ident, r->airport, r->airportRegion)) return false;
  // Nothing is copied from the new runway: the one already held stays as it is, and the newcomer
  // is deleted.
  r.reset();
  return true;
}

int RNavDb::mergeHolding(std::unique_ptr<GeoRefHolding>& r) {
  if (!r) return 1;
  GeoRefSet& g = geoSet();
  auto close = [](float a, float b) {
    return std::fabs(wrapPi(a * kDegToRad - b * kDegToRad)) < 5.0;
  };
  GeoRefHolding* old = lastMatch(g.holdings, [&](const GeoRefHolding& o) {
    return same(o.fixIdent, r->fixIdent) && same(o.fixRegion, r->fixRegion) &&
           same(o.name, r->name) && close(o.inboundCourse, r->inboundCourse) &&
           close(o.turnRadius, r->turnRadius);
  });
  if (old) {
    // The altitude band grows to cover both records: 5000 to 8000 merged with 3000 to 6000 gives
    // 3000 to 8000.
    old->altitudeLow = std::min(old->altitudeLow, r->altitudeLow);
    old->altitudeHigh = std::max(old->altitudeHigh, r->altitudeHigh);
    r.reset();
  } else {
    g.holdings.push_back(std::move(r));
    touch(NavSymHoldings);
  }
  return 1;
}

namespace {

// The boundary point an imported area record stands for.
template <class Area>
std::unique_ptr<AirAreaPoint> importedPoint(const Area& r, float altitude1, float altitude2) {
  // Each imported record carries one boundary point. Its values stay in file units here; link()
  // converts them through navPointMapUnits.
  std::unique_ptr<AirAreaPoint> p(new AirAreaPoint());
  p->sequence = r.firstSequence;
  p->pos = lla(r.latitude, r.longitude);
  p->arcCentre = lla(r.latitude2, r.longitude2);
  p->arcDistance = r.value2;
  p->arcBearing = r.value3;
  p->altitude1 = altitude1;
  p->altitude2 = altitude2;
  return p;
}

// Appends the point to the last area of the list that matches (2), or makes the record a new
// area of the list with the point alone (1).
template <class Area, class Match>
int importPoint(NavList<Area>& list, std::unique_ptr<Area>& r, std::unique_ptr<AirAreaPoint> p,
                Match match) {
  // Records of one area add their points in order of arrival: three matching ones return 1, 2, 2
  // and leave an area of three points. On 2 the record stays with the caller, on 1 the list owns
  // it and r is null.
  if (Area* old = lastMatch(list, match)) {
    old->points.push_back(std::move(p));
    return 2;
  }
  r->points.clear();
  r->outlines.clear();
  r->points.push_back(std::move(p));
  r->nav.pos = lla(r->latitude, r->longitude);
  list.push_back(std::move(r));
  return 1;
}

}  // namespace

int RNavDb::importRegionPoint(std::unique_ptr<AirRefRegion>& r) {
  if (!areas || !r) return 0;
  // The second altitude is the larger of two fields: 3000 in value4 and 5000 in value6 give 5000.
  auto p = importedPoint(*r, r->value5, std::max(r->value4, r->value6));
  // Taken before importPoint, which may move r away. The record itself stays where it is, so the
  // pointer is still good for setting the kind of a new area.
  AirRefRegion* record = r.get();
  int result = importPoint(areas->regions, r, std::move(p),
                           [&](const AirRefRegion& o) { return same(o.name, record->name); });
  if (result == 1) record->regionKind = RK_Region1;
  touch(NavSymRegions);
  return result;
}

int RNavDb::importRestrictPoint(std::unique_ptr<AirRefRestrict>& r) {
  if (!areas || !r) return 0;
  auto p = importedPoint(*r, r->altitudeA, r->altitudeB);
  AirRefRestrict* record = r.get();
  int result = importPoint(areas->restricts, r, std::move(p), [&](const AirRefRestrict& o) {
    // Both fields must agree, so the same designation in two regions makes two areas.
    return same(o.designation, record->designation) && same(o.region, record->region);
  });
  touch(NavSymRestricted);
  return result;
}
