// Drawing of the wireframe layer from what projection and culling left in its grids. A regular
// grid is drawn as the mesh joining its neighbouring cells: textured cells when its picture
// loads, else the lines of its rows and columns; cells all outside the view are skipped. A
// quadtree grid draws each visible leaf (a node not culled whose children are absent or all
// culled): textured with the root's picture when it loads, else its outline. It has the calling
// form of a plug-in table entry (drawing context, subject, code); the subject is the
// WireFrameMap and the code is not used. Returns the number of grids drawn.
#pragma once

class OpenGlLib;

// The colour of the lines of a grid without a picture.
constexpr float kWireLineColour[3] = {1.0f, 1.0f, 1.0f};

int wireFrameDraw(OpenGlLib* context, void* subject, int code);
