// Drawing of the SVG and shapefile layers from what their projection left (window pixels, y
// up, in the drawing context's current projection), in the form of the plug-in table's
// drawing entries "SvgMapDraw" and "ArcInfoDraw": (drawing context, the layer, code). Code 0
// draws the layer; code 16 says that a drawing's elements are about to be freed (nothing is
// kept of them here); other codes do nothing. Each returns 0 (1 for code 0 when something was
// drawn). The default drawing plug-in exports them under those names.
#pragma once

class OpenGlLib;

constexpr int LAYER_DRAW = 0;
constexpr int LAYER_FORGET = 16;

// subject: an SvgMap. Polygons filled (fill colour and opacity) and outlined, polylines,
// lines, texts (GLUT bitmap font) and images (their pictures as textures; a missing picture
// draws its outline).
int svgMapDraw(OpenGlLib* context, void* subject, int code);
// subject: an ArcInfoMap. Shapes not hidden by the last projection: polygons filled in their
// colour and fill style (solid or a hatch) with their border in its style, arcs in their line
// colour, width and style (solid, dashed, dotted, ...), points as their symbol (square, dot,
// circle, ...), multipoints as squares, multipatch rings as outlines (style names:
// maps/shape_styles.h); vertices skipped by each file's thinning step. A shape's label is
// written beside its point or its screen centre.
int arcInfoDraw(OpenGlLib* context, void* subject, int code);

// Deletes a picture texture made by svgMapDraw (0 does nothing).
void releaseLayerTexture(int id);
