// The mouse event of the map editor, as the navigation objects' editing operations take it.
#pragma once

// Its kind (2 ends road editing) and its window position (pixels of the map area's
// transform, truncated to whole pixels where used).
struct MapMouseEvent {
  int kind = 0;
  float x = 0, y = 0;
};
