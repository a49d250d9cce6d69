// Drawing of the elevation layer: the layer picture that projection keeps up to date, one
// block of reduction x reduction pixels per picture cell, blank cells left out. It has the
// calling form of a plug-in table entry (drawing context, subject, code); the subject is the
// ElevMap and the code is not used. Returns 1 when something was drawn.
#pragma once

class OpenGlLib;

int elevDraw(OpenGlLib* context, void* subject, int code);
