// What an engine takes of the runtime GUI's edits to the navigation data and flight plans
// (see RNav::onRuntimeRecord, FPlanList::onRuntimeRecord, FlightPlan::onRuntimeRecord).
#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/kernel_flavour.h"
#include "core/type_codes.h"
#include "link/link_state.h"
#include "link/ring_records.h"
#include "navigation/flight_plan.h"
#include "navigation/fplan_list.h"
#include "navigation/rnav_db.h"

namespace {

constexpr int kMoved = 25;

// The record goes to the position (latitude/longitude, then its coordinate recomputed).
template <class Record>
int moveRecord(Record* r, double lat, double lon) {
  if (!r) return 0;
  r->latitude = lat;
  r->longitude = lon;
  r->nav.pos = WCoord(lat, lon, 0, WC_LLA);
  r->nav.pos.convertLLAtoXYZ();
  return 1;
}

}  // namespace

int RNav::onRuntimeRecord(const EvtData& payload) {
  const EvtRNav& m = payload.rnav;
  if (m.kind != kMoved) {
    linkLog("__RNav: event kind %d ignored", m.kind);
    return 0;
  }
  if (!std::isfinite(m.latitude) || !std::isfinite(m.longitude)) {
    linkLog("__RNav: position not finite; ignored");
    return 0;
  }
  // A text may fill its field without an end: copied whole, with one.
  char ident[sizeof m.ident + 1] = {}, region[sizeof m.region + 1] = {};
  std::memcpy(ident, m.ident, strnlen(m.ident, sizeof m.ident));
  std::memcpy(region, m.region, strnlen(m.region, sizeof m.region));
  switch (m.refKind) {
    case NRK_Navaid: return moveRecord(findNavaid(ident, region), m.latitude, m.longitude);
    case NRK_Waypoint: return moveRecord(findWaypoint(ident, region), m.latitude, m.longitude);
    case NRK_Airport: return moveRecord(findAirport(ident, region), m.latitude, m.longitude);
    default: linkLog("__RNav: record kind %d ignored", m.refKind); return 0;
  }
}

int FPlanList::onRuntimeRecord(const EvtRecord* event) {
  if (!event) return 0;
  const EvtFlightPlan& r = event->evt_dt.flight_plan;
  if (r.kind != FRK_Plan && r.kind != FRK_Point) {
    linkLog("__FlightPlan: record kind %d ignored", r.kind);
    return 0;
  }
  if (r.id < 0) {
    linkLog("__FlightPlan: id %d out of range; ignored", r.id);
    return 0;
  }
  char planName[sizeof r.name];
  copyFieldText(planName, sizeof planName, r.name, sizeof r.name);
  if (r.kind == FRK_Plan) {
    FlightPlan* plan = create(0, 0, "");
    plan->setName(planName, 0);
    plan->id = r.id;
    sortByName();
    return 1;
  }
  FlightPlan* plan = findByName(planName);
  return plan ? plan->onRuntimeRecord(event) : 0;
}

int FlightPlan::onRuntimeRecord(const EvtRecord* event) {
  if (!event) return 0;
  const int id = event->evt_dt.flight_plan.id;
  FlightPoint* point = nullptr;
  for (FlightPoint* p : points)
    if (p && p->type == TT_FlightPoint && p->id == id) point = p;
  const bool made = point == nullptr;
  if (made) {
    // A plan numbers its points by position: the GUI's ids are positions too.
    point = new FlightPoint(this);
    addPoint(point);
  }
  if (!point->fromRuntime(event)) {
    if (made) {
      points.erase(std::find(points.begin(), points.end(), point));
      delete point;
      update();
    }
    return 0;
  }
  computeTurns();
  return 1;
}
