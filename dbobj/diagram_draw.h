// Drawing of diagram objects (boxes with their entry and exit points, links and arrows, text
// notes) through a drawing context in its 2D view. Objects are placed in unscaled diagram
// pixels (x to the right, y down from the top of the window) times the object's `scale`; the
// window's height is the context's viewport height (the 2D view's y runs up). Colours: a
// box is filled with its colour (0xRRGGBB) and outlined in black, blue when selected and red
// (twice as wide) while highlighted at run time; links are black; notes are pale yellow with
// a black frame. The pen state of the context is left as it was.
#pragma once

class OpenGlLib;
class NodeObj;
class ArrowNodeObj;
class PointRep;
class LinkGeom;
class ArrowRep;
class Info;

// The box with its name and its entry and exit points.
void drawNode(OpenGlLib* gl, NodeObj* node);
// The box, its points and its arrow.
void drawArrowNode(OpenGlLib* gl, ArrowNodeObj* node);
// The line from the point's anchor to its target's spot and a circle at the anchor (an
// outline for an entry point, filled for an exit point).
void drawPoint(OpenGlLib* gl, PointRep* point);
// The link's line (straight, curve or elbow) with its head at the to end, in the current pen
// colour; zoom as an object's scale. An end attached to an element at a spot is drawn there.
void drawLink(OpenGlLib* gl, LinkGeom* link, float zoom);
// The arrow's link; a loose end gets a small circle.
void drawArrow(OpenGlLib* gl, ArrowRep* arrow);
// The note's rectangle and its lines of text (GLUT bitmap text of about the font size).
void drawNote(OpenGlLib* gl, Info* note);
// The points of the link's line as drawn (ends first and last): 2 for straight, 17 for a
// curve, 4 for an elbow. xs and ys hold at least 17 values.
int linkPolyline(LinkGeom* link, float xs[], float ys[]);
