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
      Coord2D c[4];
      for (int i = 0; i < 4; i++) c[i] = Coord2D{tile->screen[i].x, tile->screen[i].y};
      // The picture's first row is its northern edge: south-west takes (0, 1).
      glColor4f(1.0f, 1.0f, 1.0f, tree->factor);
      context->drawTexturedQuad(&c[1], &c[2], &c[3], &c[0], tile->picture.texture,
                                tree->factor < 1.0f, 1);
      drawn++;
    }
  }
  for (auto& child : tile->child) drawn += drawTiles(context, tree, child.get());
  return drawn;
}

}  // namespace

void TileTree::dropTileTexture(TileNode* tile) {
  if (!tile || !tile->picture.texture) return;
  GLuint id = static_cast<GLuint>(tile->picture.texture);
  glDeleteTextures(1, &id);
  tile->picture.texture = 0;
}

int webMapDraw(OpenGlLib* context, void* subject, int code) {
  if (code == 16 || code == 21 || !context || !subject) return 0;
  WebMap* layer = static_cast<WebMap*>(subject);
  if (layer->hidden || !layer->shown || !layer->tree) return 0;
  if (!layer->options) layer->options = context;
  return drawTiles(context, layer->tree.get(), layer->tree->root.get());
}
