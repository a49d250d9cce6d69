// Filled boxes of the map's volume zones.
#include "draw/opengl_lib.h"

void OpenGlLib::fillBox(float x, float y, float z0, float w, float h, float height, float angle) {
  fillRotatedBoxSides(x, y, z0, w, h, height, angle);
  fillRotatedRect(x, y, z0, w, h, angle);
  fillRotatedRect(x, y, z0 + height, w, h, angle);
}
