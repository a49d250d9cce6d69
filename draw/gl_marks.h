// Flat shapes drawn at once with the current colour and line settings, at height 0: one
// primitive of a few points, and the marks built on it (the cross of a point, its diagonal
// cross, the outline of an axis-aligned rectangle).
#pragma once

#include <GL/gl.h>

#include <initializer_list>

#include "core/wcoord.h"

// The points, in order, as one primitive of that mode (GL_LINES, GL_LINE_LOOP, ...).
inline void glFlatPrimitive(GLenum mode, std::initializer_list<Coord2D> points) {
  glBegin(mode);
  for (const Coord2D& p : points) glVertex3f(p.x, p.y, 0);
  glEnd();
}

// A vertical and a horizontal line through x, y, each reaching half from the centre.
inline void glCrossLines(float x, float y, float half) {
  glFlatPrimitive(GL_LINES, {{x, y - half}, {x, y + half}, {x - half, y}, {x + half, y}});
}

// The two diagonals of the square of side 2 * half centred on x, y.
inline void glDiagonalCross(float x, float y, float half) {
  glFlatPrimitive(GL_LINES, {{x - half, y - half}, {x + half, y + half}, {x - half, y + half},
                             {x + half, y - half}});
}

// The outline of the rectangle of corners x1, y1 and x2, y2, from the first corner along x.
inline void glRectOutline(float x1, float y1, float x2, float y2) {
  glFlatPrimitive(GL_LINE_LOOP, {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}});
}
