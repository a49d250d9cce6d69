// Drawing of the elevation layer picture (see elev_draw.h).
#include "maps/elev_draw.h"

// Paints the terrain heights on the screen in one of two ways. While the layer's picture is
// locked, each enabled grid becomes a textured quad over its own screen box. Otherwise the cells
// of the layer picture are copied into an RGBA buffer and sent as one block of pixels, enlarged by
// the reduction. Both ways rely on positions worked out before the draw, so projection has to come
// first.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <vector>

#include "draw/opengl_lib.h"
#include "maps/elev_map.h"

namespace {

// Each enabled grid's exported bitmap over its screen box (corner 0 south-west, corner 1
// north-east); a texture's first row is the bitmap's bottom one, its southern edge.
int drawGridBitmaps(OpenGlLib* context, ElevMap* layer) {
  if (!context) return 0;
  int drawn = 0;
  for (const auto& grid : layer->grids) {
    ElevGrid* g = grid.get();
    if (!g || g->disabled) continue;
    g->loadTexture(context);
    // A grid that still has no texture after the load is passed over and does not count as drawn.
    if (!g->texture) continue;
    const float x0 = g->screen[0][0], y0 = g->screen[0][1];
    const float x1 = g->screen[1][0], y1 = g->screen[1][1];
    glEnable(GL_TEXTURE_2D);
    context->bindTexture(g->texture, 1);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(x0, y0);
    glTexCoord2f(0, 1);
    glVertex2f(x0, y1);
    glTexCoord2f(1, 1);
    glVertex2f(x1, y1);
    glTexCoord2f(1, 0);
    glVertex2f(x1, y0);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    drawn = 1;
  }
  return drawn;
}

}  // namespace

int elevDraw(OpenGlLib* context, void* subject, int code) {
  (void)code;
  ElevMap* layer = static_cast<ElevMap*>(subject);
  if (!layer || layer->hidden) return 0;
  if (layer->pictureLocked) return drawGridBitmaps(context, layer);
  if (layer->picture.empty()) return 0;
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
  // A picture of blank cells only reports that nothing was drawn and leaves the GL state
  // untouched.
  if (!any) return 0;
  const int r = layer->reduction > 0 ? layer->reduction : 1;
  int vx = 0, vy = 0;
  if (context) {
    vx = context->viewport[0];
    vy = context->viewport[1];
  }
  glPushAttrib(GL_COLOR_BUFFER_BIT | GL_PIXEL_MODE_BIT | GL_ENABLE_BIT);
  // Blank cells have alpha 0 and fail this test, so what was drawn before stays visible there.
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.5f);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelZoom(static_cast<float>(r), static_cast<float>(r));
  // Window positions ignore the matrices and the viewport, so the viewport's origin is added by
  // hand.
  glWindowPos2f(static_cast<float>(vx) + layer->pictureOrigin[0],
                static_cast<float>(vy) + layer->pictureOrigin[1]);
  glDrawPixels(pic.nx, pic.ny, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glPixelZoom(1.0f, 1.0f);
  glPopAttrib();
  return 1;
}
