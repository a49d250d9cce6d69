// Drawing of the online tile layer: every tile that selection marked, with its picture
// (loaded into a texture on first need) tinted by the tree's factor. It has the calling form
// of a plug-in table entry (drawing context, subject, code); the subject is the WebMap. Codes
// 16 (the tree goes) and 21 (a tile's children go) draw nothing: the tree releases the
// textures of the tiles it deletes. Returns the number of tiles drawn.
#pragma once

class OpenGlLib;

int webMapDraw(OpenGlLib* context, void* subject, int code);
