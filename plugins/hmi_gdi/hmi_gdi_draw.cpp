// The drawing companion of hmi_gdi.
#include "plugins/gdi/gdi.h"

extern "C" __attribute__((visibility("default"))) void draw(Sprite* sprite, OpenGlLib* gl, int) {
  drawGdiWidget(sprite, gl);
}
