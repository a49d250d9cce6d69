// The half-circle turn between two screen points.
#include "draw/opengl_lib.h"

void OpenGlLib::drawHalfCircle(const Coord2D* p1, const Coord2D* p2, int direction) {
  drawSemicircle(p1, p2, direction < 0 ? -1 : 1);
}
