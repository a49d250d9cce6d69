// Drawing of the wireframe layer (see wire_frame_draw.h).
#include "maps/wire_frame_draw.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/paths.h"
#include "draw/opengl_lib.h"
#include "maps/wire_frame.h"

namespace {

void vertex(const WireCell& c) { glVertex3f(c.sx, c.sy, c.sz); }

void beginTexture(OpenGlLib* context, int texture) {
  glEnable(GL_TEXTURE_2D);
  context->bindTexture(texture, 1);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

// The rows (or columns) whose mesh lines are drawn: every stride-th one and the last.
std::vector<int> sampled(int count, int stride) {
  std::vector<int> out;
  for (int k = 0; k < count; k += stride) out.push_back(k);
  if (!out.empty() && out.back() != count - 1) out.push_back(count - 1);
  return out;
}

// The stride that keeps mesh lines at least minSpacing pixels apart on screen.
int meshStride(const WireGrid& g, int minSpacing) {
  double dx = 0, dy = 0;
  if (g.cols > 1) dx = std::hypot(g.at(0, 1).sx - g.at(0, 0).sx, g.at(0, 1).sy - g.at(0, 0).sy);
  if (g.rows > 1) dy = std::hypot(g.at(1, 0).sx - g.at(0, 0).sx, g.at(1, 0).sy - g.at(0, 0).sy);
  const double cell = dx > 0 && dy > 0 ? std::min(dx, dy) : std::max(dx, dy);
  if (minSpacing <= 1 || cell <= 0) return 1;
  const int limit = std::max(g.rows, g.cols);
  int stride = 1;
  while (stride < limit && stride * cell < minSpacing) stride++;
  return stride;
}

void drawRegular(OpenGlLib* context, WireGrid& g, int minSpacing) {
  if (g.rows < 1 || g.cols < 1 || g.cells.empty()) return;
  const int stride = meshStride(g, minSpacing);
  const std::vector<int> rows = sampled(g.rows, stride), cols = sampled(g.cols, stride);
  if (g.textureLoaded) {
    // A cell of the mesh is drawn unless its four corners are all outside the view.
    beginTexture(context, g.texture);
    glBegin(GL_QUADS);
    for (size_t a = 0; a + 1 < rows.size(); a++)
      for (size_t b = 0; b + 1 < cols.size(); b++) {
        const WireCell* q[4] = {&g.at(rows[a], cols[b]), &g.at(rows[a + 1], cols[b]),
                                &g.at(rows[a + 1], cols[b + 1]), &g.at(rows[a], cols[b + 1])};
        if (q[0]->outside && q[1]->outside && q[2]->outside && q[3]->outside) continue;
        for (const WireCell* c : q) {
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
  auto segment = [](const WireCell& a, const WireCell& b) {
    if (a.outside && b.outside) return;
    vertex(a);
    vertex(b);
  };
  for (int i : rows)
    for (size_t b = 0; b + 1 < cols.size(); b++) segment(g.at(i, cols[b]), g.at(i, cols[b + 1]));
  for (int j : cols)
    for (size_t a = 0; a + 1 < rows.size(); a++) segment(g.at(rows[a], j), g.at(rows[a + 1], j));
  glEnd();
}

// Drawn whole: a node in view whose children are absent, all culled, or whose screen
// diagonal is below the layer's detail threshold.
bool drawnWhole(const QuadNode* n, int minDiagonal) {
  if (!n || n->culled) return false;
  if (!n->hasChildren() || n->diagonal < minDiagonal) return true;
  for (const auto& c : n->child)
    if (!c->culled) return false;
  return true;
}

// A node's own picture, loaded once from the layer file's folder.
int nodeTexture(OpenGlLib* context, const WireFrameMap& layer, QuadNode* n) {
  if (n->texturePath.empty()) return 0;
  if (!n->textureTried) {
    n->textureTried = true;
    int w = 0, h = 0;
    n->texture.take(context->getTexture(
        (layer.fileFolder() + "/" + pathGetName(n->texturePath.c_str())).c_str(), &w, &h));
  }
  return n->texture;
}

// texture: the picture of the nearest node above (or this one) that names one, 0 for none;
// the nodes' texture coordinates are relative to that node.
void drawNode(OpenGlLib* context, const WireFrameMap& layer, QuadNode* n, int texture,
              bool isRoot) {
  if (!n || n->culled) return;
  if (!isRoot && !n->texturePath.empty()) texture = nodeTexture(context, layer, n);
  if (drawnWhole(n, layer.displaySetting1)) {
    const bool textured = texture != 0;
    if (textured)
      beginTexture(context, texture);
    else
      glColor3fv(kWireLineColour);
    glBegin(textured ? GL_QUADS : GL_LINE_LOOP);
    for (int i = 0; i < 4; i++) {
      if (textured) glTexCoord2f(n->tex[2 * i], n->tex[2 * i + 1]);
      glVertex3f(n->screen[i].x, n->screen[i].y, n->screen[i].z);
    }
    glEnd();
    if (textured) glDisable(GL_TEXTURE_2D);
    return;
  }
  for (const auto& c : n->child) drawNode(context, layer, c.get(), texture, false);
}

void drawTree(OpenGlLib* context, const WireFrameMap& layer, WireGrid& g) {
  if (!g.root || g.root->culled) return;
  drawNode(context, layer, g.root.get(), g.textureLoaded ? g.texture : 0, true);
}

}  // namespace

int wireFrameDraw(OpenGlLib* context, void* subject, int code) {
  (void)code;
  WireFrameMap* layer = static_cast<WireFrameMap*>(subject);
  if (!context || !layer || layer->hidden) return 0;
  if (!layer->options) layer->options = context;
  int drawn = 0;
  glLineWidth(static_cast<float>(std::max(1, layer->displaySetting2)));
  for (const auto& g : layer->grids) {
    if (g->disabled) continue;
    if (g->hasPicturePath() && !g->textureLoaded) g->loadTexture(context);
    if (g->kind == WG_REGULAR)
      drawRegular(context, *g, layer->displaySetting3);
    else
      drawTree(context, *layer, *g);
    drawn++;
  }
  glLineWidth(1.0f);
  return drawn;
}
