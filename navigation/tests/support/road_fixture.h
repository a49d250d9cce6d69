// Test helpers: a link appended to a road, and a road through points in flat metres.
#pragma once

#include <initializer_list>
#include <utility>

#include "navigation/road_mgr.h"

// A new road of m through the points; a point within 0.5 m of an existing node reuses that
// node. The manager is renumbered and its nodes classified.
Road* roadThrough(RoadMgr& m, const char* name,
                  std::initializer_list<std::pair<double, double>> pts);

// A new link of r from a to b (use counts raised), appended to r.
RoadLink* linkOf(Road* r, RoadNode* a, RoadNode* b);
