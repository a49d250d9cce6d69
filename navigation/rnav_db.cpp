// RNavDb and RNav: containers, the ".rnav" file and the database part (see rnav_db.h).
#include "navigation/rnav_db.h"

#include <cstring>
#include <string>

#include "core/folders.h"
#include "core/paths.h"
#include "core/text_io.h"
#include "database/record_io.h"
#include "dbobj/services.h"
#include "navigation/nav_record_io.h"
#include "core/whole_file.h"

namespace {

// Keeps navigation records in four sets (geo, ground, air, areas) and moves them between memory, a
// reference file and the database. The records carry an origin: loadFile reads the reference file
// as origin 0, and RNav::read then adds the database's own records as origin 1, an order that
// matters because origin 0 replaces the sets while other origins append. saveFile writes origin 0
// and RNav::write origin 1, both through writeData, whose layout has to mirror readData at this
// version number. A set pointer may be null, which the counting and writing code takes as no
// records.
constexpr int kFileVersion = 130;

// The records of one origin read by one call, kept apart until all of them were read.
struct ReadSet {
  // A pointer stays null when the input marks its section as absent. On a failed read the whole
  // set is destroyed with its partly filled lists, and the database keeps its records.
  std::unique_ptr<GeoRefSet> geo;
  std::unique_ptr<GndRefSet> ground;
  std::unique_ptr<AirRefSet> air;
  std::unique_ptr<AirAreaSet> areas;
};

// A count of records: every record takes at least one line of two bytes, so a count beyond
// half the bytes left cannot be met.
bool readCount(RecordIn& in, int* n, const char* list) {
  // The check runs before callers reserve memory, so a damaged count cannot ask for a huge list.
  // With 100 bytes left, 50 records are accepted and 51 refused. If the size cannot be found (-1),
  // only negative counts are refused.
  if (!in.num(n, list)) return false;
  long left = navBytesLeft(in.file());
  if (*n < 0 || (left >= 0 && *n > left / 2)) {
    kernelReport("navigation data: %d %s announced, more than the file holds\n", *n, list);
    in.fail(list);
    return false;
  }
  return true;
}

// Takes latitude, longitude and altitude and leaves nav.pos converted to XYZ.
void setLatLonPos(NavRef& nav, double lat, double lon, double alt) {
  nav.pos = WCoord(lat, lon, alt, WC_LLA);
  nav.pos.convertToXYZ();
}

// Appends n records, each stamped with the origin before its fields are read. It stops at the
// first bad record and leaves those already read in the list, so callers pass a list they can
// throw away.
template <class T>
bool readPlain(RecordIn& in, int v, int origin, int n, NavList<T>& list) {
  NavReader reader(in, v);
  list.reserve(list.size() + (size_t)n + 1);
  for (int i = 0; i < n; i++) {
    std::unique_ptr<T> r(new T());
    r->origin = (uint8_t)origin;
    navIo(reader, *r);
    if (!reader.ok()) return false;
    list.push_back(std::move(r));
  }
  return true;
}

// Navaids and runways are placed at altitude 0; waypoints and airports use their elevation.
void placeNavaid(GeoRefNavaid& r) { setLatLonPos(r.nav, r.latitude, r.longitude, 0); }
void placeWaypoint(GeoRefWaypoint& r) {
  setLatLonPos(r.nav, r.latitude, r.longitude, r.elevation);
}
void placeAirport(GndRefAirport& r) { setLatLonPos(r.nav, r.latitude, r.longitude, r.elevation); }
void placeRunway(GndRefRunway& r) { setLatLonPos(r.nav, r.latitude, r.longitude, 0); }
template <class A>
void placeArea(A& r) {
  // The second coordinate pair is used only when both values of the first are zero; a latitude of
  // 0 with a longitude of 10 still counts as a position.
  if (r.latitude != 0 || r.longitude != 0)
    setLatLonPos(r.nav, r.latitude, r.longitude, 0);
  else
    setLatLonPos(r.nav, r.latitude2, r.longitude2, 0);
}

bool readPoints(NavReader& reader, RecordIn& in, NavList<AirAreaPoint>& points) {
  int n = 0;
  if (!readCount(in, &n, "boundary points")) return false;
  points.reserve((size_t)n + 1);
  for (int i = 0; i < n; i++) {
    std::unique_ptr<AirAreaPoint> p(new AirAreaPoint());
    navIo(reader, *p);
    if (!reader.ok()) return false;
    // Values this large are stored as 0; writePoints applies the same limit, so they do not reach
    // a file either.
    if (p->arcDistance > 999999999.0f) p->arcDistance = 0;
    points.push_back(std::move(p));
  }
  return true;
}

void writePoints(NavWriter& w, FILE* f, NavList<AirAreaPoint>& points) {
  fprintf(f, "%d\n", (int)points.size());
  for (auto& p : points) {
    // Unit conversion and the distance limit work on a copy, so saving leaves the points in memory
    // as they are.
    AirAreaPoint copy = *p;
    if (copy.mapUnits) navPointFileUnits(copy);
    if (copy.arcDistance > 999999999.0f) copy.arcDistance = 0;
    navIo(w, copy);
  }
}

template <class T>
int countOf(const NavList<T>& list, int origin) {
  int n = 0;
  for (auto& r : list)
    if (r->origin == origin) n++;
  return n;
}

template <class T>
void writePlain(FILE* f, NavList<T>& list, int origin) {
  // The count uses the same origin test as the loop below. The two must agree, since the reader
  // takes exactly that many records.
  fprintf(f, "%d\n", countOf(list, origin));
  NavWriter w(f);
  for (auto& r : list)
    if (r->origin == origin) navIo(w, *r);
}

template <class T>
void appendAll(NavList<T>& to, NavList<T>& from) {
  // Moving leaves null pointers behind in the source list, hence the clear afterwards.
  for (auto& r : from) to.push_back(std::move(r));
  from.clear();
}

// Regions of other kinds live in memory only: writeData leaves them out of both the count and the
// records.
bool isStoredRegion(const AirRefRegion& r) {
  return r.regionKind == RK_Region1 || r.regionKind == RK_Region2;
}

}  // namespace

// Measures by seeking to the end and then puts the read position back, so it can be called in the
// middle of reading. Returns -1 when the position or the end cannot be reached.
long navBytesLeft(FILE* f) {
  long here = ftell(f);
  if (here < 0 || fseek(f, 0, SEEK_END) != 0) return -1;
  long end = ftell(f);
  fseek(f, here, SEEK_SET);
  return end < here ? 0 : end - here;
}

RNavDb::RNavDb() {}

RNavDb::~RNavDb() {
  clearData();
  std::vector<NavRefUser*> left;
  // The list is swapped out first, so a user that changes the registration list during
  // navDestroyed does not disturb this loop.
  left.swap(users);
  for (NavRefUser* u : left) u->navDestroyed(this);
}

// ---- containers -------------------------------------------------------------------------------

GeoRefSet& RNavDb::geoSet() {
  // The four set accessors create their set on first use. Code that only looks should test the
  // pointer instead, because an existing set, even an empty one, is written as a present section.
  if (!geo) geo.reset(new GeoRefSet());
  return *geo;
}
GndRefSet& RNavDb::groundSet() {
  if (!ground) ground.reset(new GndRefSet());
  return *ground;
}
AirRefSet& RNavDb::airSet() {
  if (!air) air.reset(new AirRefSet());
  return *air;
}
AirAreaSet& RNavDb::areaSet() {
  if (!areas) areas.reset(new AirAreaSet());
  return *areas;
}

// Returns null for an unknown kind and also while there is no air set; it does not create one.
NavList<AirRefProcedure>* RNavDb::procList(int procKind) {
  if (!air) return nullptr;
  switch (procKind) {
    case PK_Sid: return &air->sids;
    case PK_Star: return &air->stars;
    case PK_Approach: return &air->approaches;
    case PK_Final: return &air->finals;
    default: return nullptr;
  }
}

// Puts one symbol list's state back to 0; an index outside the table is ignored.
void RNavDb::touch(int symbolList) {
  if (symbolList >= 0 && symbolList < NavSymCount) listState[symbolList] = 0;
}

void RNavDb::clearData() {
  clearing_ = true;
  // Users are told while the records still exist; the sets are freed only afterwards, so that
  // pointers can be dropped before they dangle.
  for (NavRefUser* u : users) u->forgetRecord(nullptr);
  selected = nullptr;
  selectedKind = NRK_None;
  geo.reset();
  air.reset();
  ground.reset();
  areas.reset();
  settings.releaseTexts();
  fileNames.clear();
  for (int16_t& s : listState) s = 0;
  state = 0;
  clearing_ = false;
}

// Copies display values, flags and state only. Records, file names, list states and registered
// users stay as they are in this object.
void RNavDb::copyShallow(const RNavDb& o) {
  general1 = o.general1;
  general2 = o.general2;
  general3 = o.general3;
  hidden = o.hidden;
  settings = o.settings;
  createCount = o.createCount;
  symbolSize = o.symbolSize;
  autoSize = o.autoSize;
  scaleA = o.scaleA;
  scaleB = o.scaleB;
  sizeA = o.sizeA;
  sizeB = o.sizeB;
  state = o.state;
}

// ---- counts -----------------------------------------------------------------------------------

int RNavDb::countNavaids() const { return geo ? (int)geo->navaids.size() : 0; }
int RNavDb::countWaypoints() const { return geo ? (int)geo->waypoints.size() : 0; }
int RNavDb::countHoldings() const { return geo ? (int)geo->holdings.size() : 0; }
int RNavDb::countRoutes() const { return air ? (int)air->routes.size() : 0; }
int RNavDb::countSids() const { return air ? (int)air->sids.size() : 0; }
int RNavDb::countStars() const { return air ? (int)air->stars.size() : 0; }
int RNavDb::countApproaches() const { return air ? (int)air->approaches.size() : 0; }
int RNavDb::countFinals() const { return air ? (int)air->finals.size() : 0; }
// Finals are not part of this sum; countFinals gives them.
int RNavDb::countProcedures() const { return countSids() + countStars() + countApproaches(); }
int RNavDb::countRegions() const { return areas ? (int)areas->regions.size() : 0; }
int RNavDb::countRestricts() const { return areas ? (int)areas->restricts.size() : 0; }
int RNavDb::countAirports() const { return ground ? (int)ground->airports.size() : 0; }
int RNavDb::countRunways() const { return ground ? (int)ground->runways.size() : 0; }

int RNavDb::countOrigin(int kind, int origin) const {
  switch (kind) {
    case NRK_Navaid: return geo ? countOf(geo->navaids, origin) : 0;
    case NRK_Waypoint: return geo ? countOf(geo->waypoints, origin) : 0;
    case NRK_Holding: return geo ? countOf(geo->holdings, origin) : 0;
    case NRK_Airport: return ground ? countOf(ground->airports, origin) : 0;
    case NRK_Runway: return ground ? countOf(ground->runways, origin) : 0;
    case NRK_Route: return air ? countOf(air->routes, origin) : 0;
    case NRK_Sid: return air ? countOf(air->sids, origin) : 0;
    case NRK_Star: return air ? countOf(air->stars, origin) : 0;
    case NRK_Approach: return air ? countOf(air->approaches, origin) : 0;
    case NRK_Final: return air ? countOf(air->finals, origin) : 0;
    case NRK_Region: return areas ? countOf(areas->regions, origin) : 0;
    case NRK_Restrict: return areas ? countOf(areas->restricts, origin) : 0;
    default: return 0;
  }
}

int RNavDb::countOrigin(int origin) const {
  int n = 0;
  // Relies on the kinds being numbered without gaps from NRK_Navaid to NRK_Final. A kind numbered
  // outside that span is not summed, and one without a case adds 0.
  for (int kind = NRK_Navaid; kind <= NRK_Final; kind++) n += countOrigin(kind, origin);
  return n;
}

// ---- settings and data ------------------------------------------------------------------------

int RNavDb::readSettings(RecordIn& in, int dv) { return settings.read(in, dv); }

void RNavDb::writeSettings(FILE* f) const { settings.write(f); }

// Reads everything into a local ReadSet and touches the members only after the last field has been
// read, so a failure returns 0 with the database unchanged. The version v decides which parts are
// expected; a wrong one shifts every later field.
int RNavDb::readData(RecordIn& in, int v, int origin, const char* source) {
  ReadSet set;
  NavReader reader(in, v);
  int present = 0, n = 0;
  const char* list = "geo section";
  // Captures list by reference, so the message names whichever list was being read at the time.
  // That is why list is set before each step.
  auto fail = [&]() {
    kernelReport("navigation data: %s: the %s list is cut short or malformed\n",
                 source ? source : "database file", list);
    return 0;
  };
  // Geo: navaids, waypoints, holdings.
  if (!in.num(&present, list)) return fail();
  if (present) {
    set.geo.reset(new GeoRefSet());
    list = "navaids";
    if (!readCount(in, &n, list) || !readPlain(in, v, origin, n, set.geo->navaids)) return fail();
    list = "waypoints";
    if (!readCount(in, &n, list) || !readPlain(in, v, origin, n, set.geo->waypoints))
      return fail();
    list = "holdings";
    if (!readCount(in, &n, list) || !readPlain(in, v, origin, n, set.geo->holdings))
      return fail();
  }
  // Ground: airports, runways.
  list = "ground section";
  if (!in.num(&present, list)) return fail();
  if (present) {
    set.ground.reset(new GndRefSet());
    list = "airports";
    if (!readCount(in, &n, list) || !readPlain(in, v, origin, n, set.ground->airports))
      return fail();
    list = "runways";
    if (v > 100 &&
        (!readCount(in, &n, list) || !readPlain(in, v, origin, n, set.ground->runways)))
      return fail();
  }
  // Air: routes, then the procedures of each section.
  list = "air section";
  if (!in.num(&present, list)) return fail();
  if (present) {
    set.air.reset(new AirRefSet());
    AirRefSet& a = *set.air;
    list = "routes";
    if (!readCount(in, &n, list)) return fail();
    for (int i = 0; i < n; i++) {
      std::unique_ptr<AirRefEnroute> route(new AirRefEnroute());
      route->origin = (uint8_t)origin;
      int legs = 0;
      reader.text(route->name);
      if (!reader.ok() || !readCount(in, &legs, list)) return fail();
      for (int j = 0; j < legs; j++) {
        std::unique_ptr<AirRouteLeg> leg(new AirRouteLeg());
        navIo(reader, *leg);
        if (!reader.ok()) return fail();
        // The route takes its level from its legs, and the last leg marked H or L decides. Legs
        // with another mark leave it alone.
        if (leg->level == 'H') route->level = 1;
        if (leg->level == 'L') route->level = 0;
        route->legs.push_back(std::move(leg));
      }
      // A route without legs is read to keep the position in the input, but not kept.
      if (!route->legs.empty()) a.routes.push_back(std::move(route));
    }
    struct Section {
      const char* name;
      // Sections appear in this order, each from its own version on. Version 105, for example,
      // holds SIDs and approaches, but neither STARs nor finals.
      bool present;
    } sections[4] = {{"SIDs", v > 100}, {"STARs", v >= 108}, {"approaches", v > 102},
                     {"finals", v > 125}};
    for (const Section& s : sections) {
      if (!s.present) continue;
      list = s.name;
      if (!readCount(in, &n, list)) return fail();
      for (int i = 0; i < n; i++) {
        std::unique_ptr<AirRefProcedure> proc(new AirRefProcedure());
        proc->origin = (uint8_t)origin;
        reader.text(proc->name), reader.text(proc->airport), reader.text(proc->airportRegion);
        // Before version 103 no kind is stored, and the procedures count as SIDs.
        proc->procKind = PK_Sid;
        if (v >= 103) reader.i16(proc->procKind);
        int legs = 0;
        if (!reader.ok() || !readCount(in, &legs, list)) return fail();
        for (int j = 0; j < legs; j++) {
          std::unique_ptr<AirProcLeg> leg(new AirProcLeg());
          navIo(reader, *leg);
          if (!reader.ok()) return fail();
          proc->legs.push_back(std::move(leg));
        }
        // The stored kind chooses the list, not the section the procedure was read from. One with
        // an unknown kind or without legs is dropped.
        NavList<AirRefProcedure>* to = proc->procKind == PK_Sid        ? &a.sids
                                       : proc->procKind == PK_Star     ? &a.stars
                                       : proc->procKind == PK_Approach ? &a.approaches
                                       : proc->procKind == PK_Final    ? &a.finals
                                                                       : nullptr;
        if (to && !proc->legs.empty()) to->push_back(std::move(proc));
      }
    }
  }
  // Areas: regions (with their own origin byte) and restricted areas.
  list = "area section";
  if (!in.num(&present, list)) return fail();
  if (present) {
    set.areas.reset(new AirAreaSet());
    // Up to version 104 nothing follows the area flag, even when it is set.
    if (v > 104) {
      list = "regions";
      if (!readCount(in, &n, list)) return fail();
      for (int i = 0; i < n; i++) {
        std::unique_ptr<AirRefRegion> r(new AirRefRegion());
        navIo(reader, *r);
        if (v >= 108) reader.i16(r->regionKind);
        if (!reader.ok() || !readPoints(reader, in, r->points)) return fail();
        placeArea(*r);
        set.areas->regions.push_back(std::move(r));
      }
      list = "restricted areas";
      if (!readCount(in, &n, list)) return fail();
      for (int i = 0; i < n; i++) {
        std::unique_ptr<AirRefRestrict> r(new AirRefRestrict());
        r->origin = (uint8_t)origin;
        navIo(reader, *r);
        if (!reader.ok() || !readPoints(reader, in, r->points)) return fail();
        placeArea(*r);
        set.areas->restricts.push_back(std::move(r));
      }
    }
  }
  list = "general flags";
  // Versions up to 123 store only the first flag, so the other two start from their current values
  // and are written back unchanged below.
  int16_t g1 = 0, g2 = general2, g3 = general3;
  if (!in.num(&g1, list) || (v > 123 && (!in.num(&g2, list) || !in.num(&g3, list))))
    return fail();
  std::vector<std::string> names;
  if (v > 122) {
    list = "file names";
    if (!readCount(in, &n, list)) return fail();
    for (int i = 0; i < n; i++) {
      std::string s;
      if (!in.token(&s, list)) return fail();
      names.push_back(s);
    }
  }

  // All read: take it over.
  if (set.geo) {
    for (auto& r : set.geo->navaids) placeNavaid(*r);
    for (auto& r : set.geo->waypoints) placeWaypoint(*r);
    // Holdings and legs take their position straight from filePos, unlike the records placed from
    // latitude and longitude.
    for (auto& r : set.geo->holdings) r->nav.pos = r->filePos;
  }
  if (set.air) {
    for (auto& r : set.air->routes)
      for (auto& leg : r->legs) leg->nav.pos = leg->filePos;
    for (auto* list : {&set.air->sids, &set.air->stars, &set.air->approaches, &set.air->finals})
      for (auto& p : *list)
        for (auto& leg : p->legs) leg->nav.pos = leg->filePos;
  }
  if (set.ground) {
    for (auto& r : set.ground->airports) placeAirport(*r);
    for (auto& r : set.ground->runways) placeRunway(*r);
  }
  // Origin 0 replaces all four sets, so a section absent from the input ends up null and records
  // of other origins go too. Users are not told here; loadFile has already called clearData, which
  // does that.
  if (origin == 0) {
    geo = std::move(set.geo);
    ground = std::move(set.ground);
    air = std::move(set.air);
    areas = std::move(set.areas);
  } else {
    if (set.geo) {
      GeoRefSet& g = geoSet();
      appendAll(g.navaids, set.geo->navaids);
      appendAll(g.waypoints, set.geo->waypoints);
      appendAll(g.holdings, set.geo->holdings);
    }
    if (set.ground) {
      appendAll(groundSet().airports, set.ground->airports);
      appendAll(groundSet().runways, set.ground->runways);
    }
    if (set.air) {
      AirRefSet& a = airSet();
      appendAll(a.routes, set.air->routes);
      appendAll(a.sids, set.air->sids);
      appendAll(a.stars, set.air->stars);
      appendAll(a.approaches, set.air->approaches);
      appendAll(a.finals, set.air->finals);
    }
    if (set.areas) {
      appendAll(areaSet().regions, set.areas->regions);
      appendAll(areaSet().restricts, set.areas->restricts);
    }
  }
  // The records have changed, so the state of every symbol list goes back to 0.
  for (int16_t& s : listState) s = 0;
  general1 = g1;
  general2 = g2;
  general3 = g3;
  // File names are replaced, not merged, whatever the origin.
  if (v > 122) fileNames = names;
  return 1;
}

// Writes the records of one origin in the order readData expects for kFileVersion, so a change to
// either method needs the matching change in the other. A set that exists but has no records of
// this origin is written as present with counts of 0.
void RNavDb::writeData(FILE* f, int origin) {
  NavWriter w(f);
  fprintf(f, "%d\n", geo ? 1 : 0);
  if (geo) {
    writePlain(f, geo->navaids, origin);
    writePlain(f, geo->waypoints, origin);
    writePlain(f, geo->holdings, origin);
  }
  fprintf(f, "%d\n", ground ? 1 : 0);
  if (ground) {
    writePlain(f, ground->airports, origin);
    writePlain(f, ground->runways, origin);
  }
  fprintf(f, "%d\n", air ? 1 : 0);
  if (air) {
    fprintf(f, "%d\n", countOf(air->routes, origin));
    for (auto& r : air->routes) {
      if (r->origin != origin) continue;
      w.text(r->name);
      fprintf(f, "%d\n", (int)r->legs.size());
      for (auto& leg : r->legs) navIo(w, *leg);
    }
    for (NavList<AirRefProcedure>* list : {&air->sids, &air->stars, &air->approaches,
                                           &air->finals}) {
      fprintf(f, "%d\n", countOf(*list, origin));
      for (auto& p : *list) {
        if (p->origin != origin) continue;
        w.text(p->name), w.text(p->airport), w.text(p->airportRegion);
        fprintf(f, "%d\n%d\n", p->procKind, (int)p->legs.size());
        for (auto& leg : p->legs) navIo(w, *leg);
      }
    }
  }
  fprintf(f, "%d\n", areas ? 1 : 0);
  if (areas) {
    int n = 0;
    // The count needs the same two conditions as the loop below, or the reader would lose its
    // place.
    for (auto& r : areas->regions)
      if (r->origin == origin && isStoredRegion(*r)) n++;
    fprintf(f, "%d\n", n);
    for (auto& r : areas->regions) {
      if (r->origin != origin || !isStoredRegion(*r)) continue;
      navIo(w, *r);
      fprintf(f, "%d\n", r->regionKind);
      writePoints(w, f, r->points);
    }
    fprintf(f, "%d\n", countOf(areas->restricts, origin));
    for (auto& r : areas->restricts) {
      if (r->origin != origin) continue;
      navIo(w, *r);
      writePoints(w, f, r->points);
    }
  }
  fprintf(f, "%d\t%d\t%d\n", general1, general2, general3);
  fprintf(f, "%d\n", (int)fileNames.size());
  for (const std::string& s : fileNames) fileWriteString(f, s.c_str());
}

// ---- the ".rnav" file -------------------------------------------------------------------------

bool RNavDb::loadFile(const char* path) {
  if (!path || !path[0]) return false;
  clearData();
  FILE* f = fileOpen(path, "r");
  // For "maps/alps.rnav" the fallbacks are "RNav/alps.rnav" in the data folder, if there is one,
  // and then "./alps.rnav".
  if (!f) {
    std::string name = pathGetName(path);
    const char* dataFolder = getCorvaneData();
    if (dataFolder) f = fileOpen((std::string(dataFolder) + "/RNav/" + name).c_str(), "r");
    if (!f) f = fileOpen(("./" + name).c_str(), "r");
  }
  if (!f) return false;
  RecordIn in(f, "reference file");
  int version = 0;
  int v = 0;
  // The version passed on to readData is the one readSettings returns, with 0 meaning failure; the
  // first number is only read past.
  bool ok = in.num(&version, "file version") && (v = readSettings(in, -1)) != 0;
  if (!ok)
    kernelReport("navigation data: %s: the display settings cannot be read\n", path);
  ok = ok && readData(in, v, 0, path);
  fclose(f);
  if (!ok) {
    clearData();
    return false;
  }
  // Set last: clearData has put it to 0, so 1 means a file was read completely.
  state = 1;
  return true;
}

bool RNavDb::saveFile(const char* path, bool mergeUser) {
  if (!path || !path[0]) return false;
  std::string file = path;
  // "north" becomes "north.rnav"; a path that already contains the extension stays as it is.
  if (file.find(".rnav") == std::string::npos) file += ".rnav";
  FILE* f = wholeFileCreate(file.c_str());
  if (!f) return false;
  fprintf(f, "%d\n", kFileVersion);
  writeSettings(f);
  // Merging changes the records in memory: with origin 0 they go into this file, and a later
  // RNav::write, which writes origin 1, no longer includes them.
  if (mergeUser) {
    auto zero = [](auto& list) {
      for (auto& r : list) r->origin = 0;
    };
    if (geo) zero(geo->navaids), zero(geo->waypoints), zero(geo->holdings);
    if (ground) zero(ground->airports), zero(ground->runways);
    if (air) zero(air->routes), zero(air->sids), zero(air->stars), zero(air->approaches),
        zero(air->finals);
    if (areas) zero(areas->regions), zero(areas->restricts);
  }
  writeData(f, 0);
  // Write errors are gathered once at the end, and wholeFileFinish gets the outcome together with
  // the file.
  bool ok = !ferror(f);
  return wholeFileFinish(f, ok);
}

// ---- RNav -------------------------------------------------------------------------------------

bool RNav::setFile(const char* file) {
  clearData();
  path.clear();
  name.clear();
  if (!file || !file[0]) return true;
  std::string p = file;
  if (!fileExists(p.c_str())) {
    p = std::string("./") + pathGetName(file);
    if (!fileExists(p.c_str())) return false;
  }
  path = fieldCut(p, 256);
  std::string base = pathGetName(path.c_str());
  // "maps/alps.rnav" gives the name "alps".
  size_t dot = base.find(".rnav");
  if (dot != std::string::npos) base.erase(dot);
  setName(base.c_str());
  return true;
}

// Null counts as empty, and "North Sea" becomes "North_Sea". The limit of 80 is the one read()
// uses for the name.
void RNav::setName(const char* text) {
  name = fieldCut(text ? text : "", 80);
  for (char& c : name)
    if (c == ' ') c = '_';
}

// Drops the database's own records along with the file's, and reads back only the file. On failure
// the name shows the error while path stays for another try.
void RNav::reload() {
  clearData();
  if (!path.empty() && !loadFile(path.c_str())) name = "ErrorRNav";
}

// The path is kept, so reload can still read the file again.
void RNav::clear() {
  clearData();
  name.clear();
}

// Stores the path and the origin 1 records only; the reference file's records are read again from
// that file. The field order has to match read().
void RNav::write(FILE* f) {
  fileWriteString(f, name.c_str());
  fileWriteString(f, path.c_str());
  writeSettings(f);
  fprintf(f, "%d\n", hidden);
  fprintf(f, "%d\t%d\t%d\t%d\n", symbolSize, autoSize, general2, createCount);
  fprintf(f, "%f\t%f\t%d\t%d\n", (double)scaleA, (double)scaleB, sizeA, sizeB);
  fprintf(f, "%d\n", kFileVersion);
  writeData(f, 1);
}

int RNav::read(FILE* f, int dbVersion) {
  RecordIn in(f, "navigation");
  return read(in, dbVersion);
}

int RNav::read(RecordIn& in, int dv) {
  std::string text, file;
  if (!in.token(&text, "reference name", 80) || !in.token(&file, "reference file", 256))
    return 0;
  // A file missing here stays bound, so that the next save names it again.
  if (!setFile(file.c_str())) path = file;
  // A file that cannot be loaded is only reported. Reading goes on, because the database's own
  // records follow in the same input.
  if (!path.empty() && !loadFile(path.c_str()))
    kernelReport("navigation data: reference file %s not loaded\n", path.c_str());
  // Without a reference file the data has no name.
  if (path.empty())
    name.clear();
  else
    setName(text.c_str());
  // These settings replace the ones loadFile took from the reference file.
  int v = readSettings(in, dv);
  if (!v || !in.num(&hidden, "hidden")) return 0;
  if (dv > 245) {
    if (!in.num(&symbolSize, "symbol size") || !in.num(&autoSize, "auto size") ||
        !in.num(&general2, "general flag"))
      return 0;
    if (dv > 300 && !in.num(&createCount, "create count")) return 0;
  }
  if (dv > 560 && (!in.real(&scaleA, "scale") || !in.real(&scaleB, "scale") ||
                   !in.num(&sizeA, "size") || !in.num(&sizeB, "size")))
    return 0;
  // The fields depend on dv: at 300 there are the symbol sizes and the general flag, but no create
  // count and no scales. Below 248 no records follow.
  if (dv < 248) return 1;
  // From 328 on the data carries its own version; before that, the one returned by readSettings
  // applies.
  if (dv > 327 && !in.num(&v, "data version")) return 0;
  return readData(in, v, 1);
}

void RNav::copyFrom(const RNav& other) {
  // A copy is needed because setFile clears path before using its argument, which would empty the
  // text if other were this same object.
  std::string otherPath = other.path;
  if (!setFile(otherPath.c_str())) path = otherPath;
  // Name and settings are assigned after setFile, which clears the name and releases the settings'
  // texts. Records are not copied; reload brings in those of the file.
  name = other.name;
  hidden = other.hidden;
  settings = other.settings;
}
