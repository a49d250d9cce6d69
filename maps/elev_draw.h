// Drawing of the elevation layer: the layer picture that projection keeps up to date, one
// block of reduction x reduction pixels per picture cell, blank cells left out. It has the
// calling form of a plug-in table entry (drawing context, subject, code); the subject is the
// ElevMap and the code is not used. While the grids' bitmaps are exported (the layer picture
// is locked and not rendered) each enabled grid shows its bitmap instead, as a texture over
// the grid's box on screen. Returns 1 when something was drawn.
#pragma once

class OpenGlLib;

int elevDraw(OpenGlLib* context, void* subject, int code);
