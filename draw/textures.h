// Sprites: a texture drawn as a square-cornered picture centred on a point, the free drawing
// function of the HMI sprites. The textured primitives of the drawing context and the texture
// loading (getTexture, loadTexture, bindTexture) are members of OpenGlLib (opengl_lib.h).
#pragma once

// Draws the texture centred at (x, y) at height z with half extents w * 0.5 * scale and
// h * 0.5 * scale, turned clockwise by angle radians, corners truncated to whole units, in
// white with blending (the picture's alpha). Texture id 0 draws nothing.
void drawSprite(int id, int x, int y, int z, int w, int h, float scale, float angle);
