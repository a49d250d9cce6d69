// The drawing companion of hmi_label: the label's own drawing.
#include "hmi/sprite.h"

extern "C" __attribute__((visibility("default"))) void draw(Sprite* sprite, OpenGlLib* gl, int) {
  if (sprite) sprite->draw(gl);
}
