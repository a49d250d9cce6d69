// Terminal procedures expanded into flight points: the legs of a SID, STAR, approach or final
// that pass the airport point's transition become points bound to the legs' fixes (see
// flight_plan.h).

#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "core/strings.h"
#include "core/units.h"
#include "navigation/flight_plan.h"

namespace {

// Turns a named procedure into plan points. expandProcedure looks it up in nav by the airport
// point's SidStar, name and icao, filters the legs by transition and hands the remaining ones to
// fillFromLeg, which resolves the fix and copies the leg's data. Accepted points are appended in
// leg order, the others deleted. fillFromLeg compares a leg with the plan's current last point, so
// an accepted point has to be appended before the next leg is handled.
constexpr double kFeet = 0.3048;
constexpr double kTwoPi = 6.283185307179586;

bool sameNoCase(const char* a, const char* b) { return strCompareNoCase(a ? a : "", b ? b : "") == 0; }

// The leg passes the airport point's transition filter; withRunway also lets the legs of the
// point's runway pass.
bool passes(const AirProcLeg& leg, const FlightPoint& ap, bool withRunway) {
  // An empty via or an empty leg transition matches everything. With via "ABC", legs marked "ABC"
  // or "ALL" pass too; one marked with the point's runway passes only if withRunway is set.
  return !ap.via[0] || !leg.transition[0] || sameNoCase(leg.transition, ap.via) ||
         sameNoCase(leg.transition, "ALL") || (withRunway && sameNoCase(leg.transition, ap.runway));
}

}  // namespace

// "RW09" and "RW27L" qualify, "RW9" and "RW27X" do not. Anything after the one optional suffix
// letter rejects the text.
bool FlightPlan::isRunwayTransition(const char* t) {
  if (!t || strlen(t) < 4) return false;
  if (toupper((unsigned char)t[0]) != 'R' || toupper((unsigned char)t[1]) != 'W') return false;
  if (!isdigit((unsigned char)t[2]) || !isdigit((unsigned char)t[3])) return false;
  const char* rest = t + 4;
  if (*rest && strchr("LRCBlrcb", *rest)) rest++;
  return *rest == 0;
}

int FlightPlan::expandProcedure(FlightPoint* ap, int kind) {
  if (!ap) return 0;
  const char* prefix = kind == PK_Sid        ? "SID "
                       : kind == PK_Star     ? "STAR "
                       : kind == PK_Approach ? "APPR "
                       : kind == PK_Final    ? "FINAL "
                                             : nullptr;
  if (!prefix) return 0;
  AirRefProcedure* proc = nullptr;
  if (nav) {
    if (kind == PK_Sid) proc = nav->findSid(ap->SidStar, ap->name, ap->icao);
    if (kind == PK_Star) proc = nav->findStar(ap->SidStar, ap->name, ap->icao);
    if (kind == PK_Approach) proc = nav->findApproach(ap->SidStar, ap->name, ap->icao);
    if (kind == PK_Final) proc = nav->findFinal(ap->SidStar, ap->name, ap->icao);
  }
  // A missing database or unknown procedure still updates the plan and returns 1; 0 is kept for a
  // null point or an unlisted kind.
  if (!proc) {
    update();
    return 1;
  }
  const std::string desc = prefix + std::string(proc->name);
  if (kind == PK_Sid) {
    navCopyText(ap->desc, sizeof ap->desc, ("Departure " + std::string(ap->runway)).c_str());
    if (!points.empty() && points.back()->refKind != NRK_Airport && indexOf(ap) < 0) {
      ap->plan = this;
      points.insert(points.begin(), ap);
    }
  }
  float ceiling = 0;  // the SID's running altitude (feet)
  for (const auto& legHolder : proc->legs) {
    const AirProcLeg& leg = *legHolder;
    bool pass = false;
    if (kind == PK_Sid) {
      // The altitude profile of the legs flown (those of other transitions are not).
      pass = passes(leg, *ap, true);
      // Altitudes of 3000 and then 5000 raise the value to 5000; a later value8 of 4000 lowers it
      // to 4000. Zero means no value.
      if (pass && leg.altitude != 0 && leg.altitude > ceiling) ceiling = leg.altitude;
      if (pass && leg.value8 != 0 && leg.value8 < ceiling) ceiling = leg.value8;
    } else if (kind == PK_Star) {
      // A leg for another runway is dropped first, because passes() alone would let it through
      // when the point has no via.
      pass = !(isRunwayTransition(leg.transition) && !sameNoCase(leg.transition, ap->runway)) &&
             passes(leg, *ap, true);
    } else {
      pass = passes(leg, *ap, false);
    }
    if (!pass) continue;
    auto* p = new FlightPoint(this);
    p->procedure = (int16_t)kind;
    navCopyText(p->desc, sizeof p->desc, desc.c_str());
    // Set before fillFromLeg, which fills in only a zero altitude, so this value wins over the
    // leg's own. 5000 feet gives 1524.
    if (kind == PK_Sid && ceiling > p->altitude) p->altitude = (float)(ceiling * kFeet);
    if (fillFromLeg(ap, p, &leg)) {
      points.push_back(p);
    } else {
      delete p;
    }
  }
  update();
  return 1;
}

int FlightPlan::fillFromLeg(FlightPoint* ap, FlightPoint* p, const AirProcLeg* leg) {
  if (!ap || !p || !leg) return 0;
  GndRefRunway* runwayRecord = nullptr;
  if (leg->fixIdent[0]) {
    if (GeoRefNavaid* n = nav ? nav->findNavaid(leg->fixIdent, leg->fixRegion) : nullptr) {
      p->navRef = n, p->pos = n->nav.pos, p->refKind = NRK_Navaid, p->frequency = n->value2;
    } else if (GeoRefWaypoint* w =
                   nav ? nav->findWaypoint(leg->fixIdent, leg->fixRegion) : nullptr) {
      p->navRef = w, p->pos = w->nav.pos, p->refKind = NRK_Waypoint, p->frequency = 0;
    } else {
      // Tried last, after navaids and waypoints: "RW27L" is looked up as "27L" among the runways
      // of the airport point.
      const char* ident = leg->fixIdent;
      if (strStartWith("RW", ident, 1)) ident = strstr(ident, "RW") + 2;
      runwayRecord = nav ? nav->findRunway(ident, ap->name, ap->icao) : nullptr;
      if (!runwayRecord) return 0;
      p->navRef = runwayRecord, p->pos = runwayRecord->nav.pos, p->refKind = NRK_Runway;
      navCopyText(p->runway, sizeof p->runway, ident);
      navCopyText(p->desc, sizeof p->desc, ap->name);
      p->setRemark("Runway");
      p->frequency = 0;
    }
  } else if (!sameNoCase(leg->text4, "HA") && !sameNoCase(leg->text4, "FA") &&
             !sameNoCase(leg->text4, "CA") && !sameNoCase(leg->text4, "VA")) {
    return 0;
  }
  p->takeName(leg->fixIdent[0] ? leg->fixIdent : "--");
  navCopyText(p->icao, sizeof p->icao, leg->fixRegion);
  navCopyText(p->SidStar, sizeof p->SidStar, ap->SidStar);
  navCopyText(p->via, sizeof p->via, ap->via);
  if (!points.empty()) {
    FlightPoint* last = points.back();
    // A fix repeated with the same leg type gives no second point; the caller deletes p on 0.
    if (strcmp(last->name, p->name) == 0 && last->isLeg(leg->text4)) return 0;
  }
  if (p->track == 0) p->track = leg->value4;
  if (p->speed == 0) p->speed = leg->value10;
  if (p->altitude == 0) p->altitude = leg->altitude;
  p->overfly = 0;
  if (!runwayRecord) p->setRemark(nullptr);
  p->setLeg(leg->text4);
  float radius = leg->value3;
  // An angle beyond a full turn in radians is taken as degrees: 90 becomes about 1.57, while 3
  // stays 3.
  p->term.radius = std::fabs(radius) > kTwoPi ? (float)(radius * (kTwoPi / 360.0)) : radius;
  p->term.altitude = leg->altitude;
  if (leg->altitude >= 100 && isRoundHundred(leg->altitude))
    p->term.altitude = (float)(leg->altitude * kFeet);
  // Nautical miles to metres: 5 becomes 9260.
  p->term.distance = leg->value5 * 1852.0f;
  bool holding = p->term.type == LEG_HA || p->term.type == LEG_HF || p->term.type == LEG_HM;
  p->term.way = holding ? (leg->code3 != 0 ? 1 : -1) : 1;
  p->term.fix = WCoord(p->pos.x, p->pos.y, 0, WC_XYZ);
  // A point without a fix has nothing to bind.
  if (leg->fixIdent[0]) p->bindNavRef(nav, false);
  return 1;
}
