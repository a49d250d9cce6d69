// Measures and moves of world coordinates: distances, bearings and elevation angles between
// WCoords, the point at a bearing, elevation angle and range, moves in place, interpolation,
// midpoints, random displacements and planar rotation. They are members of WCoord (declared in
// core/wcoord.h, defined in core/coord_moves.cpp); this header names the two spheres they use.
// Latitude/longitude coordinates are handled on a sphere (great-circle formulas), flat map
// coordinates (WC_XYZ) with plane geometry, the other types on latitude/longitude copies.
// Metres; bearings in radians clockwise from north; elevation angles up from the horizontal.
// A coordinate of the reserved or local type cannot be brought to latitude/longitude: those
// operations then use its components as they stand.
#pragma once

#include "core/wcoord.h"

// Radius of the sphere on which distances are measured (distanceTo and all built on it).
constexpr double WC_DISTANCE_RADIUS = 6371000.0;
// Radius of the sphere on which offsets move (offsetByLLA and all built on it).
constexpr double WC_OFFSET_RADIUS = 6378137.0;
