// Drawing of the wireframe layer from what projection and culling left in its grids. A regular
// grid is drawn as the mesh joining its neighbouring cells: textured cells when its picture
// loads, else the lines of its rows and columns; cells all outside the view are skipped, and
// rows and columns are skipped where the cells are smaller on screen than the layer's line
// spacing (displaySetting3). A quadtree grid draws each visible leaf (a node not culled whose
// children are absent or all culled, or whose screen diagonal is below displaySetting1):
// textured with the picture of the nearest node above it, itself included, that names one
// (the root's or a lower node's), else its outline. Lines are displaySetting2 pixels wide.
// It has the calling
// form of a plug-in table entry (drawing context, subject, code); the subject is the
// WireFrameMap and the code is not used. Returns the number of grids drawn.
#pragma once

class OpenGlLib;

// The colour of the lines of a grid without a picture.
constexpr float kWireLineColour[3] = {1.0f, 1.0f, 1.0f};

int wireFrameDraw(OpenGlLib* context, void* subject, int code);
