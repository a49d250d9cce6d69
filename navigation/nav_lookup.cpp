// RNavDb lookups, creation, removal and the texts of imported data (see rnav_db.h).
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/time_texts.h"
#include "navigation/rnav_db.h"

namespace {

// Texts compare byte by byte, as unsigned bytes.
int compareText(const char* a, const char* b) {
  return strcmp(a ? a : "", b ? b : "");
}
bool same(const char* a, const char* b) { return compareText(a, b) == 0; }
bool given(const char* s) { return s && s[0]; }

WCoord mapCopy(const WCoord& c) {
  WCoord m;
  c.convertedCopy(m, WC_XYZ);
  return m;
}

// Binary search on the key of a sorted list. At a hit the search steps back to the first
// record of that key, and the records from there on are offered to test while their key
// equals: 1 returns the record, 0 goes on, -1 ends the forward scan; a hit that returns
// nothing goes on in the lower half.
template <class T, class Key, class Test>
T* binaryFind(const NavList<T>& list, const char* key, Key keyOf, Test test) {
  int n = (int)list.size();
  int low = 0, high = n;
  while (low < high) {
    int mid = low + (high - low) / 2;
    if (mid < 0 || mid >= n || !list[mid]) break;
    int c = compareText(keyOf(*list[mid]), key);
    if (c == 0) {
      while (mid > low && list[mid - 1] && same(keyOf(*list[mid - 1]), key)) mid--;
      for (int i = mid; i < n && list[i] && same(keyOf(*list[i]), key); i++) {
        int t = test(*list[i]);
        if (t > 0) return list[i].get();
        if (t < 0) break;
      }
      high = mid;
    } else if (c < 0) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  return nullptr;
}

// findNavaid and findWaypoint.
template <class T>
T* findFix(const NavList<T>& list, const char* ident, const char* region, const char* airport,
           const WCoord* position) {
  WCoord at;
  if (position) at = mapCopy(*position);
  auto keyOf = [](const T& r) { return r.ident; };
  auto search = [&](const char* apt) {
    return binaryFind(list, ident, keyOf, [&](const T& r) {
      if (apt) return same(r.region, region) && same(r.airport, apt) ? 1 : 0;
      if (!same(r.region, region)) return 0;
      if (!position) return 1;
      return r.nav.pos.groundDistanceTo(at) <= 1000.0 ? 1 : -1;
    });
  };
  T* found = search(airport);
  if (!found && airport) found = search(nullptr);
  if (found) return found;
  double best = 1.0e9;
  for (auto& r : list) {
    if (!same(r->ident, ident) || !same(r->region, region)) continue;
    if (!position) return r.get();
    double d = r->nav.pos.groundDistanceTo(at);
    if (d < best) {
      best = d;
      found = r.get();
    }
  }
  return found;
}

AirRefProcedure* findProc(const NavList<AirRefProcedure>& list, const char* name,
                          const char* airport, const char* region) {
  for (auto& p : list)
    if (same(p->name, name) && same(p->airport, airport) &&
        (!given(region) || same(p->airportRegion, region)))
      return p.get();
  return nullptr;
}

template <class T>
std::unique_ptr<T> takeOut(NavList<T>& list, const T* r) {
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == r) {
      std::unique_ptr<T> owned = std::move(*it);
      list.erase(it);
      return owned;
    }
  return nullptr;
}

template <class T>
T* appendNew(NavList<T>& list) {
  list.emplace_back(new T());
  list.back()->origin = 1;
  return list.back().get();
}

char lastUpper(const char* ident) {
  size_t n = strlen(ident);
  return n ? (char)toupper((unsigned char)ident[n - 1]) : 0;
}

}  // namespace

// ---- lookups ----------------------------------------------------------------------------------

GeoRefNavaid* RNavDb::findNavaid(const char* ident, const char* region, const char* airport,
                                 const WCoord* position) {
  return geo ? findFix(geo->navaids, ident, region, airport, position) : nullptr;
}

GeoRefWaypoint* RNavDb::findWaypoint(const char* ident, const char* region, const char* airport,
                                     const WCoord* position) {
  return geo ? findFix(geo->waypoints, ident, region, airport, position) : nullptr;
}

GeoRefHolding* RNavDb::findHolding(const char* fixIdent, const char* fixRegion) {
  if (!geo) return nullptr;
  GeoRefHolding* h = binaryFind(
      geo->holdings, fixIdent, [](const GeoRefHolding& r) { return r.fixIdent; },
      [&](const GeoRefHolding& r) { return same(r.fixRegion, fixRegion) ? 1 : 0; });
  if (h) return h;
  for (auto& r : geo->holdings)
    if (same(r->fixIdent, fixIdent) && same(r->fixRegion, fixRegion)) return r.get();
  return nullptr;
}

GndRefAirport* RNavDb::findAirport(const char* ident, const char* region) {
  if (!ground) return nullptr;
  auto test = [&](const GndRefAirport& r) { return !given(region) || same(r.region, region); };
  GndRefAirport* a = binaryFind(
      ground->airports, ident, [](const GndRefAirport& r) { return r.ident; },
      [&](const GndRefAirport& r) { return test(r) ? 1 : 0; });
  if (a) return a;
  for (auto& r : ground->airports)
    if (same(r->ident, ident) && test(*r)) return r.get();
  return nullptr;
}

GndRefRunway* RNavDb::findRunway(const char* ident, const char* airport,
                                 const char* airportRegion) {
  if (!ground) return nullptr;
  for (auto& r : ground->runways)
    if (same(r->airport, airport) && (!given(airportRegion) || same(r->airportRegion, airportRegion)) &&
        same(r->ident, ident))
      return r.get();
  return nullptr;
}

GndRefRunway* RNavDb::findAirportRunway(const char* ident, GndRefAirport* airport) {
  if (!airport) return nullptr;
  for (GndRefRunway* r : airport->runways)
    if (same(r->ident, ident)) return r;
  return nullptr;
}

AirRefEnroute* RNavDb::findRoute(const char* name, bool high) {
  if (!air) return nullptr;
  for (auto& r : air->routes)
    if (same(r->name, name) && (r->level != 0) == high) return r.get();
  return nullptr;
}

AirRefRegion* RNavDb::findRegion(const char* name) {
  if (!areas) return nullptr;
  for (auto& r : areas->regions)
    if (same(r->name, name)) return r.get();
  return nullptr;
}

AirRefRestrict* RNavDb::findRestrict(const char* designation, const char* region) {
  if (!areas) return nullptr;
  for (auto& r : areas->restricts)
    if (same(r->designation, designation) && same(r->region, region)) return r.get();
  return nullptr;
}

AirRefProcedure* RNavDb::findSid(const char* name, const char* airport, const char* region) {
  return air ? findProc(air->sids, name, airport, region) : nullptr;
}
AirRefProcedure* RNavDb::findStar(const char* name, const char* airport, const char* region) {
  return air ? findProc(air->stars, name, airport, region) : nullptr;
}
AirRefProcedure* RNavDb::findApproach(const char* name, const char* airport,
                                      const char* region) {
  return air ? findProc(air->approaches, name, airport, region) : nullptr;
}
AirRefProcedure* RNavDb::findFinal(const char* name, const char* airport, const char* region) {
  return air ? findProc(air->finals, name, airport, region) : nullptr;
}

AirRefProcedure* RNavDb::findProcedure(const char* name, const char* airport,
                                       const char* region) {
  AirRefProcedure* p = findSid(name, airport, region);
  if (!p) p = findStar(name, airport, region);
  if (!p) p = findApproach(name, airport, region);
  return p;
}

bool RNavDb::procHasTransition(const char* transition, const AirRefProcedure* procedure) {
  if (!procedure) return false;
  for (auto& leg : procedure->legs)
    if (same(leg->transition, transition) || same(leg->transition, "ALL")) return true;
  return false;
}

const WCoord* RNavDb::findNearestNamed(const WCoord& position, const char* name, int* kind,
                                       char* region) {
  WCoord at = mapCopy(position);
  double best = 1.0e9;
  const WCoord* answer = nullptr;
  auto offer = [&](const char* key, const NavRef& nav, int k, const char* reg) {
    if (!same(key, name)) return;
    double d = nav.pos.groundDistanceTo(at);
    if (d < best) {
      best = d;
      answer = &nav.pos;
      if (kind) *kind = k;
      if (region) strcpy(region, reg);  // region codes hold at most 3 characters
    }
  };
  if (ground)
    for (auto& r : ground->airports) offer(r->ident, r->nav, NRK_Airport, r->region);
  if (geo) {
    for (auto& r : geo->navaids) offer(r->ident, r->nav, NRK_Navaid, r->region);
    for (auto& r : geo->waypoints) offer(r->ident, r->nav, NRK_Waypoint, r->region);
    for (auto& r : geo->holdings) offer(r->fixIdent, r->nav, NRK_Holding, r->fixRegion);
  }
  return answer;
}

GndRefRunway* RNavDb::findOppositeRunway(const GndRefRunway* runway,
                                         const GndRefAirport* airport) {
  if (!runway) return nullptr;
  long n = std::lround(runway->bearing / 10.0);
  char side = lastUpper(runway->ident);
  side = side == 'R' ? 'L' : side == 'L' ? 'R' : 0;
  auto sideMatches = [&](const GndRefRunway* c) {
    return c != runway && (!side || lastUpper(c->ident) == side);
  };
  if (airport) {
    for (GndRefRunway* c : airport->runways) {
      if (!sideMatches(c)) continue;
      double b = c->bearing + 180.0;
      if (b > 360.0) b -= 360.0;
      if (std::lround(b / 10.0) == n) return c;
    }
    return nullptr;
  }
  if (!ground) return nullptr;
  for (auto& c : ground->runways) {
    if (!sideMatches(c.get()) || !same(c->airport, runway->airport) ||
        !same(c->airportRegion, runway->airportRegion))
      continue;
    double b = c->bearing + 180.0;
    if (b >= 360.0) b -= 360.0;
    if ((long)(b / 10.0) == n) return c.get();
  }
  return nullptr;
}

const char* RNavDb::kindName(int kind) {
  switch (kind) {
    case NRK_None: return "NoSelection";
    case NRK_Navaid: return "GeoRefNavaid";
    case NRK_Waypoint: return "GeoRefWaypoint";
    case NRK_Holding: return "GeoRefHolding";
    case NRK_Airport: return "GndRefAirport";
    case NRK_Runway: return "GndRefRunway";
    case NRK_Route: return "AirRefEnroute";
    case NRK_Sid: return "AirRefSid";
    case NRK_Star: return "AirRefStar";
    case NRK_Approach: return "AirRefApproach";
    case NRK_Region: return "AirRefRegion";
    case NRK_Restrict: return "AirRefRestrict";
    case NRK_Final: return "AirRefFinal";
    case NRK_ProcLeg: return "AirProcLeg";
    case NRK_RouteLeg: return "AirRouteLeg";
    default: return "undef";
  }
}

WCoord RNavDb::refPosition(int kind, const void* record, bool* found) {
  double lat = 0, lon = 0;
  bool ok = record != nullptr;
  if (ok) {
    switch (kind) {
      case NRK_Navaid: {
        auto r = static_cast<const GeoRefNavaid*>(record);
        lat = r->latitude, lon = r->longitude;
        break;
      }
      case NRK_Waypoint: {
        auto r = static_cast<const GeoRefWaypoint*>(record);
        lat = r->latitude, lon = r->longitude;
        break;
      }
      case NRK_Runway: {
        auto r = static_cast<const GndRefRunway*>(record);
        lat = r->latitude, lon = r->longitude;
        break;
      }
      case NRK_Airport: {
        auto r = static_cast<const GndRefAirport*>(record);
        lat = r->latitude, lon = r->longitude;
        break;
      }
      default: ok = false;
    }
  }
  if (found) *found = ok;
  return WCoord(lat, lon, 0, WC_LLA);
}

// ---- creation ---------------------------------------------------------------------------------

GeoRefNavaid* RNavDb::createNavaid(const char* ident, const char* region) {
  if (findNavaid(ident, region)) return nullptr;
  GeoRefNavaid* r = appendNew(geoSet().navaids);
  navSetText(r->ident, ident), navSetText(r->region, region);
  touch(NavSymNavaids);
  return r;
}

GeoRefWaypoint* RNavDb::createWaypoint(const char* ident, const char* region) {
  if (findWaypoint(ident, region)) return nullptr;
  GeoRefWaypoint* r = appendNew(geoSet().waypoints);
  navSetText(r->ident, ident), navSetText(r->region, region);
  touch(NavSymWaypoints);
  return r;
}

GeoRefHolding* RNavDb::createHolding(const char* fixIdent, const char* fixRegion) {
  if (findHolding(fixIdent, fixRegion)) return nullptr;
  GeoRefHolding* r = appendNew(geoSet().holdings);
  navSetText(r->fixIdent, fixIdent), navSetText(r->fixRegion, fixRegion);
  touch(NavSymHoldings);
  return r;
}

GndRefAirport* RNavDb::createAirport(const char* ident, const char* region) {
  if (findAirport(ident, region)) return nullptr;
  GndRefAirport* r = appendNew(groundSet().airports);
  navSetText(r->ident, ident), navSetText(r->region, region);
  touch(NavSymAirports);
  return r;
}

GndRefRunway* RNavDb::createRunway(const char* ident, const char* airport,
                                   const char* airportRegion) {
  if (findRunway(ident, airport, airportRegion)) return nullptr;
  GndRefRunway* r = appendNew(groundSet().runways);
  navSetText(r->ident, ident), navSetText(r->airport, airport),
      navSetText(r->airportRegion, airportRegion);
  touch(NavSymRunways);
  return r;
}

AirRefEnroute* RNavDb::createRoute(const char* name, int level) {
  if (findRoute(name, level != 0)) return nullptr;
  AirRefEnroute* r = appendNew(airSet().routes);
  navSetText(r->name, name);
  r->level = level;
  touch(NavSymRoutes);
  return r;
}

AirRefRegion* RNavDb::createRegion(const char* name, int regionKind) {
  if (findRegion(name)) return nullptr;
  AirRefRegion* r = appendNew(areaSet().regions);
  navSetText(r->name, name);
  r->regionKind = (int16_t)regionKind;
  touch(NavSymRegions);
  return r;
}

AirRefRestrict* RNavDb::createRestrict(const char* designation, const char* region) {
  if (findRestrict(designation, region)) return nullptr;
  AirRefRestrict* r = appendNew(areaSet().restricts);
  navSetText(r->designation, designation), navSetText(r->region, region);
  touch(NavSymRestricted);
  return r;
}

AirRefProcedure* RNavDb::createProcedure(const char* name, const char* airport,
                                         const char* airportRegion, int procKind) {
  airSet();
  AirRefProcedure* existing = procKind == PK_Sid        ? findSid(name, airport, airportRegion)
                              : procKind == PK_Star     ? findStar(name, airport, airportRegion)
                              : procKind == PK_Approach ? findApproach(name, airport, airportRegion)
                              : procKind == PK_Final    ? findFinal(name, airport, airportRegion)
                                                        : nullptr;
  if (existing) return nullptr;
  AirRefProcedure* p = new AirRefProcedure();
  p->origin = 1;
  p->procKind = (int16_t)procKind;
  navSetText(p->name, name), navSetText(p->airport, airport),
      navSetText(p->airportRegion, airportRegion);
  if (NavList<AirRefProcedure>* list = procList(procKind)) {
    list->emplace_back(p);
    touch(procKind == PK_Sid ? NavSymSids : procKind == PK_Star ? NavSymStars
                             : procKind == PK_Approach ? NavSymApproaches : NavSymFinals);
  }
  return p;
}

// ---- removal ----------------------------------------------------------------------------------

void RNavDb::forgetLeg(const void* leg) {
  if (selected == leg) {
    selected = nullptr;
    selectedKind = NRK_None;
  }
}

void RNavDb::addUser(NavRefUser* user) {
  if (user && std::find(users.begin(), users.end(), user) == users.end()) users.push_back(user);
}

void RNavDb::removeUser(NavRefUser* user) {
  users.erase(std::remove(users.begin(), users.end(), user), users.end());
}

void RNavDb::forget(const void* record) { forgetSet({record}); }

// Drops every pointer to the records of the set (about to be deleted).
void RNavDb::forgetSet(const std::unordered_set<const void*>& gone) {
  if (gone.empty()) return;
  for (NavRefUser* u : users)
    for (const void* r : gone) u->forgetRecord(r);
  if (gone.count(selected)) {
    selected = nullptr;
    selectedKind = NRK_None;
  }
  auto unref = [&](NavRef& nav, int symbolList) {
    if (!nav.ref || !gone.count(nav.ref)) return;
    nav.ref = nullptr;
    nav.refKind = NRK_None;
    touch(symbolList);
  };
  if (geo) {
    for (auto& r : geo->navaids) unref(r->nav, NavSymNavaids);
    for (auto& r : geo->waypoints) unref(r->nav, NavSymWaypoints);
    for (auto& r : geo->holdings) unref(r->nav, NavSymHoldings);
  }
  if (ground) {
    for (auto& r : ground->runways) unref(r->nav, NavSymRunways);
    for (auto& a : ground->airports) {
      unref(a->nav, NavSymAirports);
      auto drop = [&](auto& v) {
        v.erase(std::remove_if(v.begin(), v.end(), [&](const void* p) { return gone.count(p); }),
                v.end());
      };
      drop(a->runways), drop(a->sids), drop(a->stars), drop(a->approaches), drop(a->finals);
    }
  }
  if (air) {
    for (auto& r : air->routes)
      for (auto& leg : r->legs) unref(leg->nav, NavSymRoutes);
    int lists[4] = {NavSymSids, NavSymStars, NavSymApproaches, NavSymFinals};
    int i = 0;
    for (auto* list : {&air->sids, &air->stars, &air->approaches, &air->finals}) {
      for (auto& p : *list)
        for (auto& leg : p->legs) unref(leg->nav, lists[i]);
      i++;
    }
  }
  if (areas) {
    for (auto& r : areas->regions) unref(r->nav, NavSymRegions);
    for (auto& r : areas->restricts) unref(r->nav, NavSymRestricted);
  }
}

namespace {

// The legs of a record that has them (forgotten with it).
template <class T>
std::vector<const void*> legsOf(const T&) {
  return {};
}
template <class R>
std::vector<const void*> legPointers(const R& r) {
  std::vector<const void*> legs;
  for (auto& leg : r.legs) legs.push_back(leg.get());
  return legs;
}
std::vector<const void*> legsOf(const AirRefEnroute& r) { return legPointers(r); }
std::vector<const void*> legsOf(const AirRefProcedure& r) { return legPointers(r); }

}  // namespace

template <class T>
bool RNavDb::removeFrom(NavList<T>* list, T* r) {
  std::unique_ptr<T> owned = list ? takeOut(*list, r) : nullptr;
  if (!owned) return false;
  forget(r);
  for (const void* leg : legsOf(*owned)) forgetLeg(leg);
  return true;
}

bool RNavDb::removeNavaid(GeoRefNavaid* r) { return removeFrom(geo ? &geo->navaids : nullptr, r); }
bool RNavDb::removeWaypoint(GeoRefWaypoint* r) {
  return removeFrom(geo ? &geo->waypoints : nullptr, r);
}
bool RNavDb::removeHolding(GeoRefHolding* r) {
  return removeFrom(geo ? &geo->holdings : nullptr, r);
}
bool RNavDb::removeAirport(GndRefAirport* r) {
  return removeFrom(ground ? &ground->airports : nullptr, r);
}
bool RNavDb::removeRunway(GndRefRunway* r) {
  return removeFrom(ground ? &ground->runways : nullptr, r);
}
bool RNavDb::removeRoute(AirRefEnroute* r) { return removeFrom(air ? &air->routes : nullptr, r); }
bool RNavDb::removeRegion(AirRefRegion* r) {
  return removeFrom(areas ? &areas->regions : nullptr, r);
}
bool RNavDb::removeRestrict(AirRefRestrict* r) {
  return removeFrom(areas ? &areas->restricts : nullptr, r);
}

bool RNavDb::removeProcedure(AirRefProcedure* r) {
  if (!air || !r) return false;
  // Found by identity in the lists (the list of its kind holds it); the record is not read
  // before it is known to be held.
  for (auto* list : {&air->sids, &air->stars, &air->approaches, &air->finals})
    if (removeFrom(list, r)) return true;
  return false;
}

void RNavDb::removeDependents(const void* record) {
  if (!record) return;
  // Collected first: each removal changes the lists.
  auto collect = [&](auto& list) {
    std::vector<typename std::remove_reference<decltype(list)>::type::value_type::pointer> hits;
    for (auto& r : list)
      if (r.get() != record && r->nav.ref == record) hits.push_back(r.get());
    return hits;
  };
  if (geo) {
    for (auto* r : collect(geo->navaids)) removeNavaid(r);
    for (auto* r : collect(geo->waypoints)) removeWaypoint(r);
    for (auto* r : collect(geo->holdings)) removeHolding(r);
  }
  if (ground) {
    for (auto* r : collect(ground->airports)) removeAirport(r);
    for (auto* r : collect(ground->runways)) removeRunway(r);
  }
  if (areas) {
    for (auto* r : collect(areas->regions)) removeRegion(r);
    for (auto* r : collect(areas->restricts)) removeRestrict(r);
  }
  if (air) {
    auto dropLegs = [&](auto& legs, int symbolList) {
      for (auto it = legs.begin(); it != legs.end();) {
        if ((*it)->nav.ref == record) {
          forgetLeg(it->get());
          it = legs.erase(it);
          touch(symbolList);
        } else {
          ++it;
        }
      }
    };
    for (auto& r : air->routes) dropLegs(r->legs, NavSymRoutes);
    int lists[4] = {NavSymSids, NavSymStars, NavSymApproaches, NavSymFinals};
    int i = 0;
    for (auto* list : {&air->sids, &air->stars, &air->approaches, &air->finals}) {
      for (auto& p : *list) dropLegs(p->legs, lists[i]);
      i++;
    }
  }
}

void RNavDb::deleteSelected() {
  void* r = selected;
  switch (selectedKind) {
    case NRK_Navaid: removeNavaid(static_cast<GeoRefNavaid*>(r)); break;
    case NRK_Waypoint: removeWaypoint(static_cast<GeoRefWaypoint*>(r)); break;
    case NRK_Holding: removeHolding(static_cast<GeoRefHolding*>(r)); break;
    case NRK_Airport: removeAirport(static_cast<GndRefAirport*>(r)); break;
    case NRK_Runway: removeRunway(static_cast<GndRefRunway*>(r)); break;
    case NRK_Route: removeRoute(static_cast<AirRefEnroute*>(r)); break;
    case NRK_Sid:
    case NRK_Star:
    case NRK_Approach:
    case NRK_Final: removeProcedure(static_cast<AirRefProcedure*>(r)); break;
    case NRK_Region: removeRegion(static_cast<AirRefRegion*>(r)); break;
    case NRK_Restrict: removeRestrict(static_cast<AirRefRestrict*>(r)); break;
    default: break;
  }
}

// ---- imported texts ---------------------------------------------------------------------------

double RNavDb::parseCompactLatLon(const char* text) {
  if (!text) return 0;
  char letter = text[0];
  int degreeDigits = letter == 'N' || letter == 'S' ? 2 : letter == 'E' || letter == 'W' ? 3 : 0;
  if (!degreeDigits) return 0;
  size_t digits = (size_t)degreeDigits + 6;
  if (strlen(text + 1) < digits) return 0;
  for (size_t i = 1; i <= digits; i++)
    if (!isdigit((unsigned char)text[i])) return 0;
  const char* d = text + 1;
  std::string s(1, letter);
  s.append(d, (size_t)degreeDigits);
  d += degreeDigits;
  s += ':', s.append(d, 2), s += ':', s.append(d + 2, 2), s += '.', s.append(d + 4, 2);
  return parseLatLonText(s.c_str());
}

int RNavDb::parseMagVariation(const char* text) {
  if (!text) return 0;
  if ((text[0] == 'E' || text[0] == 'T') && isdigit((unsigned char)text[1]))
    return atoi(text + 1);
  if (text[0] == 'W' && isdigit((unsigned char)text[1])) return -atoi(text + 1);
  return atoi(text);
}
