// What the source files of the special zones share: the nearest crossing among those offered,
// a position in the flat frame, and the text and name of an event's payload. Internal to the
// map features folder.
#pragma once

#include <cstring>
#include <string>

#include "mapfeatures/feature_zone.h"

namespace zone_internal {

// The crossing nearest to a start point among those offered.
struct NearestHit {
  float x0, y0;
  Coord2D* out;
  int found = 0;
  double best = 0;
  void offer(const Coord2D& p) {
    const double d = (p.x - x0) * (double)(p.x - x0) + (p.y - y0) * (double)(p.y - y0);
    if (!found || d < best) {
      best = d;
      *out = p;
      found = 1;
    }
  }
};


inline WCoord flat(WCoord p) {
  if (p.ctype != WC_XYZ) p.convertTo(WC_XYZ);
  return p;
}


// The payload text as a terminated string.
inline std::string payloadText(const FeaturePayload& p) {
  char text[sizeof p.text + 1];
  std::memcpy(text, p.text, sizeof p.text);
  text[sizeof p.text] = 0;
  return text;
}

inline std::string payloadName(const FeaturePayload& p) {
  char text[sizeof p.name + 1];
  std::memcpy(text, p.name, sizeof p.name);
  text[sizeof p.name] = 0;
  return text;
}

}  // namespace zone_internal
