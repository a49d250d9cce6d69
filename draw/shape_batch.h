// The shape batch of the drawing context (OpenGlLib::beginShapeBatch), as the primitives of
// draw/ reach it: a primitive that can be gathered offers itself first and is drawn at once
// only when refused; every other drawing of the context draws what was gathered first, so that
// it lands over the shapes drawn before it. One batch per process, like the text batch; it
// belongs to the context that began it and to the OpenGL context current then, which stays
// current until its end (shapes gathered are dropped when another is current at the end).
#pragma once

#include "core/wcoord.h"

class OpenGlLib;

namespace shape_batch {

// True when the shape was taken (gathered, or known to draw nothing); false when the caller
// draws it at once. Lines and outlines follow the stroke convention (withAlpha as beginStroke
// takes it), fills the fill convention, all at height 0.
bool gatherLine(OpenGlLib& ogl, float x1, float y1, float x2, float y2, bool withAlpha);
bool gatherOutline(OpenGlLib& ogl, int count, const Coord2D* points, bool closed, bool withAlpha);
bool gatherFill(OpenGlLib& ogl, int count, const Coord2D* points);

// The colour the context made current without drawing (a gathered text): the one a batch
// leaves current when it draws, if no shape came after it.
void noteColour(const float rgba[4]);

// The client arrays of a batch's draw (its vertices and colours, and texture coordinates when
// asked): every other array off, no buffer bound.
void useClientArrays(bool texCoords);

// Shapes gathered and not drawn yet.
extern bool g_pending;
void drawPending();
// Before any drawing that is not gathered.
inline void drawFirst() {
  if (g_pending) drawPending();
}

}  // namespace shape_batch
