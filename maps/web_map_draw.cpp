// Drawing of the online tile layer (see web_map_draw.h) and the release of tile textures.
#include "maps/web_map_draw.h"

#include <GL/gl.h>

#include "draw/opengl_lib.h"
#include "maps/web_map.h"

namespace {

int drawTiles(OpenGlLib* context, TileTree* tree, TileNode* tile) {
  if (!tile) return 0;
  int drawn = 0;
  if (tile->draw) {
    tree->loadTileTexture(tile);
    if (tile->picture.texture) {
      // The picture tinted white with the tree's factor as its opacity. A texture's first row
      // is the picture's bottom one: t 0 along the tile's southern edge, t 1 along its northern.
      const bool blend = tree->factor < 1.0f;
      glEnable(GL_TEXTURE_2D);
      if (blend) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      }
      context->bindTexture(tile->picture.texture, 1);
      glColor4f(1.0f, 1.0f, 1.0f, tree->factor);
      const float st[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};  // south-west, north-west, ...
      glBegin(GL_QUADS);
      for (int i = 0; i < 4; i++) {
        glTexCoord2f(st[i][0], st[i][1]);
        glVertex3f(tile->screen[i].x, tile->screen[i].y, tile->screen[i].z);
      }
      glEnd();
      if (blend) glDisable(GL_BLEND);
      glDisable(GL_TEXTURE_2D);
      drawn++;
    }
  }
  for (auto& child : tile->child) drawn += drawTiles(context, tree, child.get());
  return drawn;
}

}  // namespace

void TileTree::dropTileTexture(TileNode* tile) {
  // Deleted only in the context that made it, while that one is current.
  if (tile) tile->picture.texture.release();
}

int webMapDraw(OpenGlLib* context, void* subject, int code) {
  if (code == 16 || code == 21 || !context || !subject) return 0;
  WebMap* layer = static_cast<WebMap*>(subject);
  if (layer->hidden || !layer->shown || !layer->tree) return 0;
  if (!layer->options) layer->options = context;
  return drawTiles(context, layer->tree.get(), layer->tree->root.get());
}
