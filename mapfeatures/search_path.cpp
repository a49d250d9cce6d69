// Search pattern areas: the legs, gates and path points of each pattern kind.
#include <cmath>

#include "mapfeatures/search_ptn.h"

namespace {

// Turns an area's size, spacing, heading and gate sides into gate positions, path points and their
// screen points. update() is the entry: it has allocPath() size the lists when the leg count is
// stale or a rebuild is flagged, then places the gates, then walks the path from the entry gate
// with step(). The lists must be sized before they are filled, because the fill loops take their
// bounds from them.
constexpr double kDeg = 0.017453292519943295;
constexpr double kQuarter = 1.5707963267948966;

int isSweep(int kind) { return kind == 0 || kind == 1; }
int isLoop(int kind) { return kind == 2 || kind == 3; }

}  // namespace

int SearchArea::legsFromSpacing() const {
  // The negated tests also send NaN to one leg.
  if (!(width > 0) || !(length > 0) || !(spacing > 0)) return 1;
  const double n = std::floor((double)width / spacing) + 1;
  // Capped while still a double, so a huge quotient never reaches the int cast. Width 150 at
  // spacing 30 gives 5 + 1 = 6 legs.
  return n > kSearchMaxLegs ? kSearchMaxLegs : (int)n;
}

WCoord SearchArea::step(const WCoord& from, double degrees, double d) const {
  const double n = entryGate->side == 0 ? 1.0 : -1.0;
  // Only the construction angle is mirrored, not the heading. With a far entry gate, 180 + 90
  // becomes -270, the same direction as +90, so sweeps advance to the same side from either edge.
  return from.offsetBy(degrees * kDeg * n + heading, 0, d);
}

void SearchArea::allocPath() {
  path.clean(MDELETE);
  screen.clear();
  if (!customLegs) {
    legs = (int16_t)legsFromSpacing();
    // Each leg crosses the area, so an even count ends on the entry edge. Custom legs keep the
    // exit side already set.
    exitGate->side = legs % 2 == 0 ? entryGate->side : 1 - entryGate->side;
  } else {
    if (legs < 2) legs = 2;
    if (legs > kSearchMaxLegs) legs = kSearchMaxLegs;
  }
  int points = 0, screens = 0;
  if (isLoop(kind)) {
    points = screens = 6;
  } else if (isSweep(kind)) {
    // Two ends per leg. The first and last are the gates, so the path holds two fewer: 6 legs give
    // 12 screen points and 10 path points.
    screens = 2 * legs;
    // Without a usable area there is one leg: gate to gate.
    points = customLegs || legsFromSpacing() > 1 ? 2 * legs - 2 : 0;
    if (!(width > 0) || !(length > 0)) points = 0, screens = 2;
  }
  for (int i = 0; i < points; i++) path.addElem(new WCoord(0, 0, 0, WC_XYZ));
  screen.assign((size_t)screens, SearchScreenPoint{});
  rebuild = 0;
  rebuilt = 1;
  changed = 1;
}

void SearchArea::update() {
  if ((!customLegs && legs != legsFromSpacing()) || rebuild) allocPath();
  // A tenth of the width stays free at each side: width 150 with 5 legs gives 120 / 4 = 30.
  if (customLegs && legs >= 2) spacing = (width - 2 * width / 10) / (legs - 1);
  if (!manager || !manager->scenario) return;
  float sx = 0, sy = 0;
  if (featureToScreen(mapArea(), centre, &sx, &sy)) centreScreen = SearchScreenPoint{sx, sy, 0};
  // The layout is computed at altitude 0; the area's own altitude is put back at the end, so a
  // return added in between would lose it.
  const double keptAlt = centre.z;
  centre.z = 0;
  const int far = entryGate->side != 0;
  const double m = far ? 180.0 : 0.0;

  // Entry gate: the left end of its edge (inset with custom legs).
  const WCoord entryEdge = centre.offsetBy((far ? 0.0 : M_PI) + heading, 0, length / 2);
  const double inset = customLegs ? width / 2 - width / 10 : width / 2;
  entryGate->position = entryEdge.offsetBy(heading - kQuarter, 0, inset);
  if (customLegs) {
    const WCoord exitEdge =
        centre.offsetBy((exitGate->side ? 0.0 : M_PI) + heading, 0, length / 2);
    exitGate->position = exitEdge.offsetBy(heading + kQuarter, 0, width / 2 - width / 10);
  } else {
    WCoord e = entryGate->position;
    if (exitGate->side != entryGate->side) e = e.offsetBy((far ? M_PI : 0.0) + heading, 0, length);
    // The last leg may stop short of the right side: width 140 at spacing 30 gives 5 legs and an
    // exit 120 across.
    exitGate->position = e.offsetBy(heading + kQuarter, 0, (legs - 1) * spacing);
  }
  entryGate->position.z = exitGate->position.z = 0;
  entryGate->toScreen();
  exitGate->toScreen();

  if (isSweep(kind) && !screen.empty()) {
    const double s = customLegs ? (width - 2 * width / 10) / (legs - 1) : spacing;
    // Half-circle turns take half a spacing at each turning end. With length 112.5 and spacing 30,
    // the first leg is 97.5, having one turn, and the inner legs are 82.5.
    double p = kind == 0 ? length - spacing / 2 : length;
    screen[0] = entryGate->screen;
    WCoord at = entryGate->position;
    const int n = (int)screen.size();
    for (int j = 0; j <= n - 3 && j < path.nbElem(); j++) {
      static const double turn[4] = {0, 90, 180, 90};
      at = step(at, m + turn[j % 4], j % 2 == 0 ? p : s);
      at.z = 0;
      *path.get(j) = at;
      if (featureToScreen(mapArea(), at, &sx, &sy)) screen[j + 1] = SearchScreenPoint{sx, sy, 0};
      if (kind == 0 && j == 0) p = length - spacing;
    }
    screen[n - 1] = exitGate->screen;
  } else if (isLoop(kind) && path.nbElem() == 6) {
    // Half-circles of radius r centred c either side of the middle span the full width: 150 by
    // 112.5 gives r = 45, c = 30, and 30 + 45 = 75.
    const double r = 0.4 * length, c = (width - 0.8 * length) / 2;
    const WCoord& C = centre;
    WCoord pts[6];
    pts[0] = step(step(C, m + 180, r), m - 90, c);
    pts[1] = step(C, m - 90, width / 2);
    pts[2] = step(step(C, m, r), m - 90, c);
    pts[4] = step(C, m + 90, width / 2);
    if (kind == 2) {
      pts[3] = step(step(C, m, r), m + 90, c);
      pts[5] = step(step(C, m + 180, r), m + 90, c);
    } else {
      // Swapping points 3 and 5 makes the two straight lines cross, which turns the oval into the
      // figure eight.
      pts[3] = step(step(C, m + 180, r), m + 90, c);
      pts[5] = step(step(C, m, r), m + 90, c);
    }
    for (int i = 0; i < 6; i++) {
      pts[i].z = 0;
      *path.get(i) = pts[i];
      if (featureToScreen(mapArea(), pts[i], &sx, &sy)) screen[i] = SearchScreenPoint{sx, sy, 0};
    }
  }
  centre.z = keptAlt;
}
