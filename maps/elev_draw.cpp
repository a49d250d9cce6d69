// Drawing of the elevation layer picture (see elev_draw.h).
#include "maps/elev_draw.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <vector>

#include "draw/opengl_lib.h"
#include "maps/elev_map.h"

int elevDraw(OpenGlLib* context, void* subject, int code) {
  (void)code;
  ElevMap* layer = static_cast<ElevMap*>(subject);
  if (!layer || layer->hidden || layer->pictureLocked || layer->picture.empty()) return 0;
  const ElevPicture& pic = layer->picture;
  // One RGBA row per picture row (screen y), blank cells transparent.
  std::vector<unsigned char> rgba(size_t(pic.nx) * size_t(pic.ny) * 4);
  bool any = false;
  for (int j = 0; j < pic.ny; j++) {
    for (int i = 0; i < pic.nx; i++) {
      const PictureCell& c = pic.at(i, j);
      unsigned char* px = &rgba[(size_t(j) * size_t(pic.nx) + size_t(i)) * 4];
      px[0] = c.r;
      px[1] = c.g;
      px[2] = c.b;
      px[3] = c.blank ? 0 : 255;
      any = any || !c.blank;
    }
  }
  if (!any) return 0;
  const int r = layer->reduction > 0 ? layer->reduction : 1;
  int vx = 0, vy = 0;
  if (context) {
    vx = context->viewport[0];
    vy = context->viewport[1];
  }
  glPushAttrib(GL_COLOR_BUFFER_BIT | GL_PIXEL_MODE_BIT | GL_ENABLE_BIT);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.5f);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelZoom(static_cast<float>(r), static_cast<float>(r));
  glWindowPos2f(static_cast<float>(vx) + layer->pictureOrigin[0],
                static_cast<float>(vy) + layer->pictureOrigin[1]);
  glDrawPixels(pic.nx, pic.ny, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glPixelZoom(1.0f, 1.0f);
  glPopAttrib();
  return 1;
}
