// The drawing companion's work for the widgets of a Gdi library.
#include "draw/opengl_lib.h"
#include "plugins/gdi/gdi.h"

void drawGdiWidget(Sprite* sprite, OpenGlLib* gl) {
  if (!sprite || !sprite->visible) return;
  sprite->draw(gl);
  if (sprite->kind != SP_Gdi && sprite->kind != SP_GdiOsg) return;
  // The area's outline, in the colour the widget's own drawing left current.
  const SpriteFrame& frame = static_cast<Gdi*>(sprite)->frame;
  const Coord2D a = screenCorner(frame, kCornerA), b = screenCorner(frame, kCornerB);
  const Coord2D c = screenCorner(frame, kCornerC), d = screenCorner(frame, kCornerD);
  gl->drawQuad(&a, &b, &c, &d, 0);
}
