// Drawing of the wireframe layer (see wire_frame_draw.h).
#include "maps/wire_frame_draw.h"

#include <GL/gl.h>

#include "draw/opengl_lib.h"
#include "maps/wire_frame.h"

namespace {

void vertex(const WireCell& c) { glVertex3f(c.sx, c.sy, c.sz); }

void beginTexture(OpenGlLib* context, int texture) {
  glEnable(GL_TEXTURE_2D);
  context->bindTexture(texture, 1);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void drawRegular(OpenGlLib* context, WireGrid& g) {
  if (g.rows < 1 || g.cols < 1 || g.cells.empty()) return;
  // A cell of the mesh is drawn unless its four corners are all outside the view.
  auto shown = [&g](int i, int j) {
    return !(g.at(i, j).outside && g.at(i + 1, j).outside && g.at(i, j + 1).outside &&
             g.at(i + 1, j + 1).outside);
  };
  if (g.textureLoaded) {
    beginTexture(context, g.texture);
    glBegin(GL_QUADS);
    for (int i = 0; i + 1 < g.rows; i++)
      for (int j = 0; j + 1 < g.cols; j++) {
        if (!shown(i, j)) continue;
        for (const WireCell* c : {&g.at(i, j), &g.at(i + 1, j), &g.at(i + 1, j + 1), &g.at(i, j + 1)}) {
          glTexCoord2f(c->u, c->v);
          vertex(*c);
        }
      }
    glEnd();
    glDisable(GL_TEXTURE_2D);
    return;
  }
  glColor3fv(kWireLineColour);
  glBegin(GL_LINES);
  for (int i = 0; i < g.rows; i++)
    for (int j = 0; j < g.cols; j++) {
      const WireCell& c = g.at(i, j);
      if (j + 1 < g.cols && !(c.outside && g.at(i, j + 1).outside)) {
        vertex(c);
        vertex(g.at(i, j + 1));
      }
      if (i + 1 < g.rows && !(c.outside && g.at(i + 1, j).outside)) {
        vertex(c);
        vertex(g.at(i + 1, j));
      }
    }
  glEnd();
}

bool leafShown(const QuadNode* n) {
  if (!n || n->culled) return false;
  if (!n->hasChildren()) return true;
  for (const auto& c : n->child)
    if (!c->culled) return false;
  return true;
}

void drawNode(const QuadNode* n, bool textured) {
  if (!n || n->culled) return;
  if (leafShown(n)) {
    glBegin(textured ? GL_QUADS : GL_LINE_LOOP);
    for (int i = 0; i < 4; i++) {
      if (textured) glTexCoord2f(n->tex[2 * i], n->tex[2 * i + 1]);
      glVertex3f(n->screen[i].x, n->screen[i].y, n->screen[i].z);
    }
    glEnd();
    return;
  }
  for (const auto& c : n->child) drawNode(c.get(), textured);
}

void drawTree(OpenGlLib* context, WireGrid& g) {
  if (!g.root || g.root->culled) return;
  const bool textured = g.textureLoaded != 0;
  if (textured)
    beginTexture(context, g.texture);
  else
    glColor3fv(kWireLineColour);
  drawNode(g.root.get(), textured);
  if (textured) glDisable(GL_TEXTURE_2D);
}

}  // namespace

int wireFrameDraw(OpenGlLib* context, void* subject, int code) {
  (void)code;
  WireFrameMap* layer = static_cast<WireFrameMap*>(subject);
  if (!context || !layer || layer->hidden) return 0;
  if (!layer->options) layer->options = context;
  int drawn = 0;
  for (const auto& g : layer->grids) {
    if (g->disabled) continue;
    if (g->hasPicturePath() && !g->textureLoaded) g->loadTexture(context);
    if (g->kind == WG_REGULAR)
      drawRegular(context, *g);
    else
      drawTree(context, *g);
    drawn++;
  }
  return drawn;
}
