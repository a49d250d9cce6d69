// Flight points and flight plans (see flight_plan.h).
#include "navigation/flight_plan.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "core/kernel_flavour.h"
#include "core/strings.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "dbobj/services.h"
#include "link/link_attach.h"
#include "link/ring_records.h"

namespace {

const char* const kLegNames[] = {"IF", "TF", "RF", "CF", "FC", "FD", "CR", "VR",
                                 "PI", "HA", "HF", "FA", "DF", "FM", "CA", "CD",
                                 "CI", "AF", "VA", "VD", "VI", "VM", "HM"};
// The order in which names are compared (the last match wins).
const int kParseOrder[] = {LEG_IF, LEG_TF, LEG_RF, LEG_CF, LEG_FC, LEG_FD, LEG_CR, LEG_VR,
                           LEG_PI, LEG_HA, LEG_HF, LEG_HM, LEG_FA, LEG_DF, LEG_FM, LEG_CA,
                           LEG_CD, LEG_CI, LEG_AF, LEG_VA, LEG_VD, LEG_VI, LEG_VM};

constexpr int kWhite = 0xFFFFFF, kYellow = 0xFFFF00;
constexpr float kLastAirportSpeed = 50.00004f;

template <size_t N>
void setText(char (&field)[N], const char* text) {
  navCopyText(field, N, text);
}

char* heapCopy(const char* text) {
  if (!text) return nullptr;
  size_t n = strlen(text);
  char* out = new char[n + 1];
  memcpy(out, text, n + 1);
  return out;
}

// A counted text block of a field (the writer normalises its own copy).
void writeBlock(FILE* f, const char* text) {
  std::string copy = text ? text : "";
  fileWriteText(f, &copy[0]);
}

// A counted text block into a field (cut to its width less one).
template <size_t N>
void readBlock(FILE* f, char (&field)[N]) {
  char* text = fileReadText(f);
  setText(field, text ? text : "");
  free(text);
}

// The next non-blank line, for the number lines.
bool numberLine(FILE* f, char* buf, int size) { return fileReadFilledLine(f, buf, size) != 0; }

bool runIsLive() { return linkRunIsLive(); }

bool equalNoCaseText(const char* a, const char* b) {
  return strCompareNoCase(a ? a : "", b ? b : "") == 0;
}

}  // namespace

const char* legCodeName(int code) {
  if (code < 0 || code >= (int)(sizeof kLegNames / sizeof kLegNames[0])) return "??";
  return kLegNames[code];
}

int legCodeParse(const char* name, int code) {
  if (!name) return code;
  for (int c : kParseOrder)
    if (strCompareNoCase(name, kLegNames[c]) == 0) code = c;
  return code;
}

// ---- FlightPoint ------------------------------------------------------------------------------

FlightPoint::FlightPoint(FlightPlan* owner)
    : BaseObj(TT_FlightPoint, owner ? owner->name : nullptr), plan(owner) {}

FlightPoint::FlightPoint(const char* pointName) : BaseObj(TT_FlightPoint, pointName) {}

FlightPoint::FlightPoint(const FlightPoint& o) : BaseObj(TT_FlightPoint, o.name) {
  copyFrom(const_cast<FlightPoint*>(&o));
  type = TT_FlightPoint;
  memcpy(icao, o.icao, sizeof icao), memcpy(desc, o.desc, sizeof desc);
  memcpy(runway, o.runway, sizeof runway), memcpy(SidStar, o.SidStar, sizeof SidStar);
  memcpy(via, o.via, sizeof via);
  procedure = o.procedure, turn = o.turn, overfly = o.overfly;
  frequency = o.frequency, speed = o.speed, track = o.track;
  distance = o.distance, altitude = o.altitude, eta = o.eta;
  remark = heapCopy(o.remark);
  term = o.term;
  pos = o.pos;
  memcpy(screenPos, o.screenPos, sizeof screenPos);
  legError = o.legError;
  plan = o.plan;
  refKind = o.refKind;
  navRef = o.navRef;
}

FlightPoint::~FlightPoint() {
  watch(nullptr);
  delete[] remark;
}

Base* FlightPoint::duplicate() {
  auto* copy = new FlightPoint(*this);
  RNavDb* db = navData();
  copy->plan = nullptr;
  copy->watch(db);
  // Reference data gone already: the copy keeps no binding.
  if (!db) copy->navRef = nullptr;
  return copy;
}

void FlightPoint::watch(RNavDb* db) {
  if (watched == db) return;
  if (watched) watched->removeUser(this);
  watched = db;
  if (watched) watched->addUser(this);
}

void FlightPoint::forgetRecord(const void* record) {
  if (!record || navRef == record) navRef = nullptr;
}

void FlightPoint::navDestroyed(RNavDb* gone) {
  if (watched != gone) return;
  navRef = nullptr;
  watched = nullptr;
}

void FlightPoint::joinPlan(FlightPlan* owner) {
  watch(nullptr);
  plan = owner;
}

RNavDb* FlightPoint::navData() const { return plan ? plan->getNav() : watched; }

void FlightPoint::setRemark(const char* text) {
  delete[] remark;
  remark = heapCopy(text);
}

bool FlightPoint::isLeg(const char* legText) const {
  return equalNoCaseText(legName(), legText);
}

const char* FlightPoint::kindName() const {
  if ((refKind >= NRK_None && refKind <= NRK_Approach) || refKind == NRK_Final)
    return RNavDb::kindName(refKind);
  return "???";
}

int FlightPoint::write(FILE* f) {
  if (!f) return 0;
  int ok = BaseObj::write(f);
  fprintf(f, "%d\t%d\t%d\t%d\n", term.type, overfly, procedure, term.way);
  fprintf(f, "%f\t%f\t%f\t%f\t%f\t%f\n", term.fix.x, term.fix.y, (double)term.distance,
          (double)term.bearing, (double)term.radius, (double)term.altitude);
  writeBlock(f, icao), writeBlock(f, desc), writeBlock(f, runway), writeBlock(f, SidStar),
      writeBlock(f, via);
  pos.write(f);
  fprintf(f, "%f\t%f\t%f\n", (double)frequency, (double)speed, (double)track);
  fprintf(f, "%f\t%f\t%f\t%d\n", (double)distance, (double)altitude, (double)eta, refKind);
  writeBlock(f, remark ? remark : "NULL");
  return ok && !ferror(f);
}

int FlightPoint::read(FILE* f, int version) {
  if (!f) return 0;
  term.fix = WCoord(0, 0, 0, WC_XYZ);
  if (!BaseObj::read(f, version)) return 0;
  if (version < 295) {
    refKind = type;
    type = TT_FlightPoint;
  }
  char line[512];
  auto fail = [&](const char* what) {
    kernelReport("flight point %s: %s cut short or malformed\n", name, what);
    return 0;
  };
  int t = 0, way = 1;
  if (!numberLine(f, line, sizeof line) ||
      sscanf(line, "%d\t%hd\t%hd\t%d", &t, &overfly, &procedure, &way) != 4)
    return fail("terminator line");
  term.type = t, term.way = way;
  bool sixValues = (version >= 488 && version <= 499) || version >= 519;
  if (!numberLine(f, line, sizeof line)) return fail("fix line");
  if (sixValues) {
    if (sscanf(line, "%lf\t%lf\t%f\t%f\t%f\t%f", &term.fix.x, &term.fix.y, &term.distance,
               &term.bearing, &term.radius, &term.altitude) != 6)
      return fail("fix line");
  } else if (sscanf(line, "%lf\t%lf\t%f\t%f\t%f", &term.fix.x, &term.fix.y, &term.distance,
                    &term.bearing, &term.altitude) != 5) {
    return fail("fix line");
  }
  readBlock(f, icao), readBlock(f, desc), readBlock(f, runway), readBlock(f, SidStar);
  if ((version >= 481 && version <= 499) || version >= 507) readBlock(f, via);
  if (!pos.read(f)) return fail("position");
  if (!numberLine(f, line, sizeof line) ||
      sscanf(line, "%f\t%f\t%f", &frequency, &speed, &track) != 3)
    return fail("frequency line");
  if (!numberLine(f, line, sizeof line)) return fail("distance line");
  if (version >= 296) {
    if (sscanf(line, "%f\t%f\t%f\t%d", &distance, &altitude, &eta, &refKind) != 4)
      return fail("distance line");
  } else if (sscanf(line, "%f\t%f\t%f", &distance, &altitude, &eta) != 3) {
    return fail("distance line");
  }
  char* text = fileReadText(f);
  if (!text) return fail("remark");
  setRemark(strcmp(text, "NULL") == 0 ? nullptr : text);
  free(text);
  if (refKind == NRK_Runway && !runway[0]) {
    const char* n = name ? name : "";
    if (strStartWith("RW", n, 1))
      setText(runway, strstr(n, "RW") + 2);
    else
      setText(runway, n);
  }
  return 1;
}

Base* FlightPoint::pick(int x, int y, int) {
  if (std::fabs(screenPos[0] - (float)x) <= 6.0f && std::fabs(screenPos[1] - (float)y) <= 6.0f) {
    select(1);
    return this;
  }
  return nullptr;
}

const char* FlightPoint::checkData() {
  static std::string message;
  if (!navRef) {
    message = std::string("FlightPoint ") + (name ? name : "") + " unknown!";
    return message.c_str();
  }
  if (!(refKind > NRK_None && refKind < NRK_Region)) {
    message = std::string("FlightPoint ") + (name ? name : "") + " has wrong type!";
    return message.c_str();
  }
  return nullptr;
}

void FlightPoint::unselect() { BaseObj::unselect(); }

void FlightPoint::bindNavRef(RNavDb* db, bool move) {
  navRef = nullptr;
  if (!db) return;
  const char* ident = name ? name : "";
  // The record moved to the point (airports, navaids, waypoints).
  auto moveTo = [&](double& lat, double& lon, NavRef& nav) {
    WCoord geo;
    pos.convertedCopy(geo, WC_LLA);
    lat = geo.lat, lon = geo.lon;
    nav.pos = WCoord(lat, lon, 0, WC_LLA);
    nav.pos.convertLLAtoXYZ();
  };
  auto repaired = [&]() {
    if (plan) plan->repairs++;
  };
  // An engine repairs nothing: a missing record stays missing.
  const bool repair = !kernelIsEngine();
  switch (refKind) {
    case NRK_Airport: {
      GndRefAirport* r = db->findAirport(ident, icao);
      if (!r && repair && (r = db->createAirport(ident, icao)) != nullptr) repaired(), move = true;
      if (r && move) moveTo(r->latitude, r->longitude, r->nav);
      navRef = r;
      break;
    }
    case NRK_Navaid: {
      GeoRefNavaid* r = db->findNavaid(ident, icao);
      if (!r && repair && (r = db->createNavaid(ident, icao)) != nullptr) repaired(), move = true;
      if (r && move) moveTo(r->latitude, r->longitude, r->nav);
      navRef = r;
      break;
    }
    case NRK_Waypoint: {
      GeoRefWaypoint* r = db->findWaypoint(ident, icao);
      if (!r && repair && (r = db->createWaypoint(ident, icao)) != nullptr) repaired(), move = true;
      if (r && move) moveTo(r->latitude, r->longitude, r->nav);
      navRef = r;
      break;
    }
    case NRK_Holding: {
      GeoRefHolding* r = db->findHolding(ident, icao);
      if (!r && repair && (r = db->createHolding(ident, icao)) != nullptr) {
        repaired();
        pos.convertedCopy(r->nav.pos, WC_XYZ);
        if (!db->findNavaid(ident, icao) && !db->findWaypoint(ident, icao)) {
          if (GeoRefNavaid* fix = db->createNavaid(ident, icao)) {
            repaired();
            moveTo(fix->latitude, fix->longitude, fix->nav);
          }
        }
      }
      navRef = r;
      break;
    }
    case NRK_Runway: {
      // A runway of a procedure names its airport in the description; it is only bound (a
      // runway is not made up without its airport's data).
      GndRefRunway* r = db->findRunway(runway, desc, icao);
      if (!r && icao[0]) r = db->findRunway(runway, desc);
      navRef = r;
      break;
    }
    default: break;
  }
  update();
}

int FlightPoint::update() {
  switch (refKind) {
    case NRK_Airport: {
      if (!navRef) return 0;
      auto* a = static_cast<GndRefAirport*>(navRef);
      GndRefRunway* r = nullptr;
      if (runway[0] && navData()) r = navData()->findAirportRunway(runway, a);
      pos = r ? r->nav.pos : a->nav.pos;
      break;
    }
    case NRK_Navaid:
      if (!navRef) return 0;
      pos = static_cast<GeoRefNavaid*>(navRef)->nav.pos;
      break;
    case NRK_Waypoint:
      if (!navRef) return 0;
      pos = static_cast<GeoRefWaypoint*>(navRef)->nav.pos;
      break;
    case NRK_Holding:
      if (!navRef) return 0;
      pos = static_cast<GeoRefHolding*>(navRef)->nav.pos;
      break;
    case NRK_Runway:
      if (!navRef) return 0;
      pos = static_cast<GndRefRunway*>(navRef)->nav.pos;
      break;
    default:
      if (!kernelIsEngine())
        kernelReport("Error: FlightPoint::update() type %d not processed!\n", refKind);
      return 0;
  }
  if (term.type != LEG_RF) term.fix = pos;
  return 1;
}

int FlightPoint::unbind(const void* record) {
  if (!record || navRef != record) return 0;
  navRef = nullptr;
  icao[0] = desc[0] = runway[0] = SidStar[0] = via[0] = 0;
  return 1;
}

std::string FlightPoint::runtimeText() const {
  char text[264];
  auto orUnknown = [](const char* s) { return s && s[0] ? s : "???"; };
  snprintf(text, sizeof text,
           "%s\t%s\t%s\t%d\t%d\t%f\t%f\t%f\t%f\t%f\t%f\t%d\t%d\t%f\t%f\t%f\t%f\t%f\t%f",
           orUnknown(name), orUnknown(icao), orUnknown(desc), refKind, overfly,
           (double)frequency, (double)speed, (double)track, (double)distance, (double)altitude,
           (double)eta, term.type, term.way, (double)term.distance, (double)term.bearing,
           (double)term.radius, (double)term.altitude, pos.x, pos.y);
  return text;
}

namespace {

void planHead(EvtData& payload, int id, int type, int kind, const char* planName) {
  memset(&payload, 0, sizeof payload);
  EvtFlightPlan& r = payload.flight_plan;
  r.id = id, r.type = type, r.kind = kind;
  putFieldText(r.name, sizeof r.name, planName);
}

}  // namespace

int FlightPoint::sendRuntime() {
  if (!runIsLive()) return 0;
  EvtData payload;
  planHead(payload, id, TT_FlightPoint, FRK_Point, plan ? plan->name : "");
  float xyz[3] = {(float)pos.x, (float)pos.y, (float)pos.z};
  payload.flight_plan.putPos(xyz);
  std::string text = runtimeText();
  // Written after the position: a long text covers it and carries it instead.
  memcpy(payload.flight_plan.text, text.c_str(), text.size() + 1);
  return guiEvents.push("__FlightPlan", "", &payload, EVT_FLIGHT_PLAN, 0);
}

bool FlightPoint::fromRuntime(const EvtRecord* event) {
  if (!event) return false;
  const EvtFlightPlan& r = event->evt_dt.flight_plan;
  if (!memchr(r.text, 0, sizeof r.text)) {
    kernelReport("flight point: runtime record of plan %.79s refused: text not terminated\n",
                 r.name);
    return false;
  }
  char pointName[80] = {}, region[5] = {}, description[20] = {};
  int kind = 0, legType = 0, legWay = 1;
  int16_t fly = 0;
  float v[6] = {}, t[4] = {};
  double px = 0, py = 0;
  int n = sscanf(r.text,
                 "%79s\t%4s\t%19s\t%d\t%hd\t%f\t%f\t%f\t%f\t%f\t%f\t%d\t%d\t%f\t%f\t%f\t%f\t%lf\t"
                 "%lf",
                 pointName, region, description, &kind, &fly, &v[0], &v[1], &v[2], &v[3], &v[4],
                 &v[5], &legType, &legWay, &t[0], &t[1], &t[2], &t[3], &px, &py);
  if (n != 19) {
    kernelReport("flight point: runtime record of plan %.79s refused: text does not scan\n",
                 r.name);
    return false;
  }
  float xyz[3];
  r.getPos(xyz);
  pos = WCoord(xyz[0], xyz[1], xyz[2], WC_XYZ);
  auto known = [](const char* s) { return strcmp(s, "???") == 0 ? "" : s; };
  setText(icao, known(region));
  setText(desc, known(description));
  refKind = kind, overfly = fly;
  frequency = v[0], speed = v[1], track = v[2], distance = v[3], altitude = v[4], eta = v[5];
  term.type = legType, term.way = legWay;
  term.distance = t[0], term.bearing = t[1], term.radius = t[2], term.altitude = t[3];
  pos.x = px, pos.y = py, pos.z = 0;
  runway[0] = SidStar[0] = via[0] = 0;
  setName(known(pointName), 0);
  setRemark(nullptr);
  return true;
}

// ---- FlightPlan -------------------------------------------------------------------------------

FlightPlan::FlightPlan(RNavDb* navData, int x, int y, const char* planName)
    : BaseObj(TT_FlightPlan, planName), X(x), Y(y) {
  setNav(navData);
}

FlightPlan::FlightPlan(RNavDb* navData, const char* planName)
    : FlightPlan(navData, 100, 100, planName) {}

FlightPlan::FlightPlan(const FlightPlan& o) : BaseObj(TT_FlightPlan, o.name) {
  copyFrom(const_cast<FlightPlan*>(&o));
  type = TT_FlightPlan;
  runCount = o.runCount, Show = o.Show, X = o.X, Y = o.Y, listMode = o.listMode;
  for (FlightPoint* p : o.points) {
    auto* copy = new FlightPoint(*p);
    copy->plan = this;
    points.push_back(copy);
  }
  setNav(o.nav);
}

FlightPlan::~FlightPlan() {
  setNav(nullptr);
  clearFollowers();
  for (FlightPoint* p : points) delete p;
  points.clear();
}

void FlightPlan::setNav(RNavDb* navData) {
  if (nav == navData) return;
  if (nav) nav->removeUser(this);
  nav = navData;
  if (nav) nav->addUser(this);
}

void FlightPlan::forgetRecord(const void* record) {
  for (FlightPoint* p : points)
    if (!record || p->navRef == record) p->navRef = nullptr;
}

void FlightPlan::navDestroyed(RNavDb* gone) {
  if (nav != gone) return;
  forgetRecord(nullptr);
  nav = nullptr;
}

void FlightPlan::bindAll(bool move) {
  for (FlightPoint* p : points) p->bindNavRef(nav, move);
  update();
}

int FlightPlan::newId() {
  int r = BaseObj::newId();
  for (size_t i = 0; i < points.size(); i++) points[i]->id = (int32_t)i;
  return r;
}

void FlightPlan::clear() {
  for (FlightPoint* p : points) delete p;
  points.clear();
  clearFollowers();
}

int FlightPlan::write(FILE* f) {
  if (!f) return 0;
  int ok = BaseObj::write(f);
  fprintf(f, "%d\t%d\t%d\n", Show, X, Y);
  fprintf(f, "%d\n", (int)points.size());
  for (FlightPoint* p : points) ok &= p->write(f);
  return ok && !ferror(f);
}

int FlightPlan::read(FILE* f, int version) {
  if (!f) return 0;
  clear();
  if (!BaseObj::read(f, version)) return 0;
  char line[256];
  if (!numberLine(f, line, sizeof line)) return 0;
  if (version >= 291) {
    if (sscanf(line, "%hd\t%d\t%d", &Show, &X, &Y) != 3) return 0;
  } else if (sscanf(line, "%hd", &Show) != 1) {
    return 0;
  }
  int n = 0;
  long left = navBytesLeft(f);
  if (!numberLine(f, line, sizeof line) || sscanf(line, "%d", &n) != 1 || n < 0 ||
      (left >= 0 && n > left / 2)) {
    kernelReport("flight plan %s: point count missing or beyond the end of the file\n", name);
    return 0;
  }
  for (int i = 0; i < n; i++) {
    auto* p = new FlightPoint(this);
    if (!p->read(f, version)) {
      delete p;
      clear();
      return 0;
    }
    points.push_back(p);
  }
  if (version < 297) {
    for (size_t i = 0; i < points.size(); i++) {
      FlightPoint* p = points[i];
      if (p->refKind > NRK_None && p->refKind <= NRK_Approach) continue;
      if (i == 0 || i + 1 == points.size())
        p->refKind = NRK_Airport;
      else
        p->refKind = p->frequency == 0 ? NRK_Waypoint : NRK_Navaid;
    }
  }
  if (!kernelIsEngine() && (version < 490 || (version >= 500 && version <= 603)) &&
      colour == kWhite)
    colour = kYellow;
  return 1;
}

int FlightPlan::isInside(int x0, int y0, int x1, int y1) {
  int in = X > x0 && X < x1 && Y > y0 && Y < y1;
  select(in);
  return in;
}

Base* FlightPlan::pick(int x, int y, int mode) {
  if (listMode == 8) {
    listMode = 0;
    return nullptr;
  }
  for (FlightPoint* p : points)
    if (Base* hit = p->pick(x, y, mode)) return hit;
  auto spot = [](const FlightPoint* p) {
    bool atFix = p->term.type == LEG_FC || p->term.type == LEG_FD || p->term.type == LEG_CR ||
                 p->term.type == LEG_VR;
    return atFix ? p->term.screenFix : p->screenPos;
  };
  for (size_t i = 1; i < points.size(); i++) {
    const float* a = spot(points[i - 1]);
    const float* b = spot(points[i]);
    double dx = b[0] - a[0], dy = b[1] - a[1];
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((x - a[0]) * dx + (y - a[1]) * dy) / len2 : 0;
    t = std::min(1.0, std::max(0.0, t));
    double ex = a[0] + t * dx - x, ey = a[1] + t * dy - y;
    if (std::sqrt(ex * ex + ey * ey) < 6.0) {
      select(1);
      return this;
    }
  }
  return nullptr;
}

int FlightPlan::relink() {
  BaseObj::relink();
  update();
  return 0;
}

int FlightPlan::update() {
  for (size_t i = 0; i < points.size(); i++) points[i]->id = (int32_t)i;
  if (!points.empty()) {
    FlightPoint* first = points.front();
    if (first->term.type != LEG_IF && first->term.type != LEG_DF) first->term.type = LEG_IF;
    FlightPoint* last = points.back();
    if (last->refKind == NRK_Airport && last->speed == 0) last->speed = kLastAirportSpeed;
  }
  return 1;
}

const char* FlightPlan::check() {
  for (FlightPoint* p : points)
    if (const char* c = p->check()) return c;
  computeLegs();
  return nullptr;
}

const char* FlightPlan::checkData() {
  static std::string message;
  for (FlightPoint* p : points)
    if (const char* c = p->checkData()) return c;
  if (points.empty()) {
    message = std::string("FlightPlan ") + (name ? name : "") + " is empty!";
    return message.c_str();
  }
  return nullptr;
}

void FlightPlan::generate(FILE* f, int section) { codeGenServices()->generate(this, f, section); }

Base* FlightPlan::findById(int wanted) {
  if (id == wanted) return this;
  for (FlightPoint* p : points)
    if (Base* b = p->findById(wanted)) return b;
  return nullptr;
}

Base* FlightPlan::findByTypeId(int wantedType, int wanted) {
  if (type == wantedType && id == wanted) return this;
  for (FlightPoint* p : points)
    if (p->refKind == wantedType && p->findById(wanted)) return p;
  return nullptr;
}

Base* FlightPlan::getSelected2(int wanted) {
  if (wanted == ALL || wanted == TT_FlightPoint)
    for (FlightPoint* p : points)
      if (p->selCount > 0) return p;
  if (selCount > 0 && (wanted == ALL || wanted == TT_FlightPlan)) return this;
  return nullptr;
}

void FlightPlan::unselect() {
  select(0);
  for (FlightPoint* p : points) p->unselect();
}

// ---- editing ----------------------------------------------------------------------------------

int FlightPlan::indexOf(const FlightPoint* p) const {
  auto it = std::find(points.begin(), points.end(), p);
  return it == points.end() ? -1 : (int)(it - points.begin());
}

void FlightPlan::addPoint(FlightPoint* p) {
  if (p && indexOf(p) < 0) {
    p->joinPlan(this);
    points.push_back(p);
  }
  computeLegs();
  update();
}

void FlightPlan::insertAfter(FlightPoint* previous, FlightPoint* p) {
  int i = indexOf(previous);
  if (i < 0 || i + 1 >= (int)points.size()) {
    addPoint(p);
    return;
  }
  if (!p || indexOf(p) >= 0) return;
  p->joinPlan(this);
  points.insert(points.begin() + i + 1, p);
  update();
}

void FlightPlan::deletePoint(FlightPoint* p, bool procedurePoints) {
  if (indexOf(p) < 0) return;
  if (procedurePoints) removeProcedurePoints(p);
  int i = indexOf(p);
  if (i >= 0) {
    points.erase(points.begin() + i);
    delete p;
  }
  update();
}

void FlightPlan::deletePointAt(int index, bool procedurePoints) {
  if (index < 0 || index >= (int)points.size()) return;
  deletePoint(points[(size_t)index], procedurePoints);
}

int FlightPlan::moveUp(FlightPoint* p) {
  int i = indexOf(p);
  if (i <= 0) return 0;
  std::swap(points[(size_t)i], points[(size_t)i - 1]);
  return 1;
}

int FlightPlan::moveDown(FlightPoint* p) {
  int i = indexOf(p);
  if (i < 0 || i + 1 >= (int)points.size()) return 0;
  std::swap(points[(size_t)i], points[(size_t)i + 1]);
  return 1;
}

void FlightPlan::removeProcedurePoints(FlightPoint* a) {
  if (!a) return;
  auto sameNameWith = [&](int kind) {
    for (FlightPoint* p : points)
      if (strcmp(p->name, a->name) == 0 && p->procedure == kind) return true;
    return false;
  };
  int kind = 0;
  if (strStartWith("SID", a->desc, 1) || (!points.empty() && points.front() == a))
    kind = PK_Sid;
  else if (strStartWith("STAR", a->desc, 1) || (points.size() >= 2 && points.back() == a))
    kind = PK_Star;
  else if (strStartWith("APPR", a->desc, 1) || sameNameWith(PK_Approach))
    kind = PK_Approach;
  else if (strStartWith("FINAL", a->desc, 1) || sameNameWith(PK_Final))
    kind = PK_Final;
  if (!kind) return;
  for (auto it = points.begin(); it != points.end();) {
    if ((*it)->procedure == kind && *it != a) {
      delete *it;
      it = points.erase(it);
    } else {
      ++it;
    }
  }
  // The airport point itself goes too when it carries that kind: the caller deletes it.
}

void FlightPlan::propagateFrom(FlightPoint* p) {
  int i = indexOf(p);
  if (i < 0) return;
  for (size_t j = (size_t)i + 1; j < points.size(); j++) {
    FlightPoint* q = points[j];
    if (q->refKind == NRK_Airport) continue;
    if (q->speed == 0) q->speed = p->speed;
    if (q->altitude == 0) q->altitude = p->altitude;
  }
}

FlightPoint* FlightPlan::findPoint(const char* legText, const char* pointName,
                                   const char* procedureName) {
  for (FlightPoint* p : points)
    if (p->isLeg(legText) && equalNoCaseText(p->SidStar, procedureName) &&
        strcmp(p->name, pointName ? pointName : "") == 0)
      return p;
  return nullptr;
}

Base* FlightPlan::findByName(const char* text) {
  if (!text) return nullptr;
  if (strcmp(name, text) == 0) return this;
  for (FlightPoint* p : points)
    if (strcmp(p->name, text) == 0) return p;
  return nullptr;
}

int FlightPlan::unlinkObject(const void* record) {
  int removed = 0;
  for (auto it = points.begin(); it != points.end();) {
    if (record && (*it)->navRef == record) {
      (*it)->unbind(record);
      delete *it;
      it = points.erase(it);
      removed++;
    } else {
      ++it;
    }
  }
  update();
  return removed;
}

void FlightPlan::setDepartureDefaults() {
  if (points.empty()) return;
  FlightPoint* p = points.front();
  if (p->refKind != NRK_Navaid && p->refKind != NRK_Waypoint) return;
  if (p->altitude == 0) p->altitude = 3048.0f;
  if (p->speed == 0) p->speed = 128.611f;
}

// ---- runtime ----------------------------------------------------------------------------------

int FlightPlan::sendRuntime() {
  if (!runIsLive()) return 0;
  EvtData payload;
  planHead(payload, id, TT_FlightPlan, FRK_Plan, name);
  int sent = guiEvents.push("__FlightPlan", "", &payload, EVT_FLIGHT_PLAN, 0);
  for (FlightPoint* p : points) sent += p->sendRuntime();
  if (runCount != 0) runCount++;
  return sent;
}

void FlightPlan::onRuntimeMsg(const EvtRecord* event) {
  if (!nav || !event) return;
  char who[80];
  copyFieldText(who, sizeof who, event->name2, sizeof event->name2);
  const EvtFlightPlan& r = event->evt_dt.flight_plan;
  if (r.kind == FRK_Leave) {
    for (auto it = followers.begin(); it != followers.end(); ++it) {
      PlanFollower* f = *it;
      f->seen = 1;
      if (strcmp(f->name, who) != 0) continue;
      followers.erase(it);
      if (!f->kept) delete f;
      return;
    }
    return;
  }
  // Join and update carry the position and three numbers in the text.
  if (!memchr(r.text, 0, sizeof r.text)) {
    kernelReport("flight plan %s: follower record refused: text not terminated\n", name);
    return;
  }
  int v1 = 0;
  float v2 = 0, v3 = 0;
  sscanf(r.text, "%d%f%f", &v1, &v2, &v3);
  float xyz[3];
  r.getPos(xyz);
  PlanFollower* f = findFollower(who);
  if (r.kind == FRK_Join) {
    if (f) return;
    f = new PlanFollower();
    followers.push_back(f);
  } else if (!f) {
    return;
  }
  setText(f->name, who);
  f->pos = WCoord(xyz[0], xyz[1], xyz[2], WC_XYZ);
  f->value1 = v1, f->value2 = v2, f->value3 = v3;
}

bool FlightPlan::hasFollower(const Base* object) const {
  return object && findFollower(object->name) != nullptr;
}

PlanFollower* FlightPlan::findFollower(const char* who) const {
  if (!who) return nullptr;
  for (PlanFollower* f : followers)
    if (strcmp(f->name, who) == 0) return f;
  return nullptr;
}

void FlightPlan::removeFollower(const Base* object) {
  if (!object) return;
  for (auto it = followers.begin(); it != followers.end();) {
    if (strcmp((*it)->name, object->name) == 0) {
      if (!(*it)->kept) delete *it;
      it = followers.erase(it);
    } else {
      ++it;
    }
  }
}

void FlightPlan::clearFollowers() {
  for (PlanFollower* f : followers)
    if (!f->kept) delete f;
  followers.clear();
}
