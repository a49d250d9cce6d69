// Drawing of the picture layer (see raster_draw.h).
#include "maps/raster_draw.h"

#include <GL/gl.h>

#include "draw/opengl_lib.h"
#include "maps/map_layers.h"

int rasterDraw(OpenGlLib* context, void* subject, int code) {
  (void)code;
  RasterMap* layer = static_cast<RasterMap*>(subject);
  if (!context || !layer || layer->hidden) return 0;
  if (!layer->options) layer->options = context;
  int drawn = 0;
  for (MapPictureRecord& p : layer->pictures) {
    if (p.hidden || p.culled) continue;
    layer->loadTexture(&p);
    if (!p.texture) continue;
    const bool blend = p.factor < 1.0f;
    glEnable(GL_TEXTURE_2D);
    if (blend) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    context->bindTexture(p.texture, 1);
    glColor4f(1.0f, 1.0f, 1.0f, p.factor);
    // A texture's first row is the picture's bottom one: t 0 along corners 0 and 3, t 1 along
    // the upper edge (corners 1 and 2).
    const float st[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; i++) {
      glTexCoord2f(st[i][0], st[i][1]);
      glVertex3f(p.screen[i].x, p.screen[i].y, p.screen[i].z);
    }
    glEnd();
    if (blend) glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    drawn++;
  }
  // A layer open to picking is being edited: its pictures show their outlines.
  if (layer->picking) layer->drawOutlines(context);
  return drawn;
}
