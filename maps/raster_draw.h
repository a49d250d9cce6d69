// Drawing of the picture layer: every picture that is neither hidden nor culled, as a texture
// over its screen corners (loaded on first need), tinted white with its factor as opacity. It
// has the calling form of a plug-in table entry (drawing context, subject, code); the subject
// is the RasterMap and the code is not used. A layer open to picking (being edited) then
// draws its pictures' outlines. Returns the number of pictures drawn.
#pragma once

class OpenGlLib;

int rasterDraw(OpenGlLib* context, void* subject, int code);
