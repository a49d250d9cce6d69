// The drawing companion of the test sprite plug-in: fills the sprite's bounds (design units,
// drawn as pixels) in green. Built without draw when NO_DRAW is defined.
#include "draw/opengl_lib.h"
#include "hmi/sprite.h"

extern "C" {
#ifndef NO_DRAW
void draw(Sprite* sprite, OpenGlLib* gl, int) {
  int r[4] = {0, 0, 0, 0};
  sprite->getBounds(r);
  gl->setColor(0.0f, 1.0f, 0.0f);
  gl->fillRect((float)r[0], (float)r[1], (float)r[2], (float)r[3]);
}
#else
int noDrawHere() { return 0; }
#endif
}
