// Drawing of the SVG and shapefile layers (see layer_draw.h).
#include "maps/layer_draw.h"

#include <GL/gl.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/strings.h"
#include "dbobj/small_types.h"
#include "draw/opengl_lib.h"
#include "maps/arcinfo_map.h"
#include "maps/shape_styles.h"
#include "maps/svg_map.h"
#include "maps/terrain_rep.h"

namespace {

// Pen state that the entries change, put back afterwards.
class PenScope {
 public:
  // Colour goes onto the context's own stack, so scopes must nest; width and transparency are kept
  // here as plain copies.
  explicit PenScope(OpenGlLib* c)
      : c_(c), width_(c->lineWidth), transparency_(c->transparency) {
    c_->pushColor();
  }
  // Because the scope is a local of each drawing entry, this runs on whichever return the entry
  // takes once the scope exists.
  ~PenScope() {
    c_->popColor();
    c_->lineWidth = width_;
    c_->transparency = transparency_;
  }

 private:
  OpenGlLib* c_;
  float width_, transparency_;
};

// Turns an opacity of 0 to 100 into its complement of 0 to 1: 75 gives 0.25 and 100 gives 0. Input
// outside the range is clamped, so 130 (-0.3) gives 0 and -20 (1.2) gives 1.
float opacityToTransparency(int hundredths) {
  float t = 1.0f - hundredths / 100.0f;
  return t < 0 ? 0 : t > 1 ? 1 : t;
}

// Paints the fill before the stroke, so that the outline lies over the edge of the filled area. A
// polyline is not filled even when its filled flag is set.
void drawSvgPoly(OpenGlLib* c, const SvgItem& e) {
  const int n = static_cast<int>(e.screenPoints.size());
  if (n < 2) return;
  if (e.kind == SVG_Polygon && e.filled && n > 2) {
    c->setColor(e.fillColour);
    c->transparency = opacityToTransparency(e.fillOpacity);
    c->setLineWidth(1);
    c->fillPolygon(n, e.screenPoints.data(), 0);
  }
  // Tested after the fill, so a polygon without a stroke still shows its area.
  if (e.strokeWidth <= 0) return;
  c->setColor(e.colour);
  c->transparency = opacityToTransparency(e.opacity);
  // Stroke widths are held in hundredths: 150 draws 1.5 wide.
  c->setLineWidth(e.strokeWidth / 100.0f);
  if (n == 2)
    c->drawLine(e.screenPoints[0].x, e.screenPoints[0].y, e.screenPoints[1].x,
                e.screenPoints[1].y);
  else
    c->drawPolyline(n, e.screenPoints.data(), 0, e.closed);
}

// The index of the picture record of a reference; -1 when none.
int pictureOf(const SvgMap* layer, const std::string& href) {
  // The first match wins and case is ignored; empty slots and records without a name are passed
  // over. The index also serves pictureTextures, which runs parallel to pictures.
  for (size_t i = 0; i < layer->pictures.size(); i++) {
    const SymbolDef* p = layer->pictures[i].get();
    if (p && p->name && strEqualNoCase(p->name, href.c_str())) return static_cast<int>(i);
  }
  return -1;
}

// Loads the picture the first time it is needed, then draws it as a textured box, or as a bare
// outline when no texture can be had.
void drawSvgImage(OpenGlLib* c, SvgMap* layer, const SvgItem& e) {
  const TerrainRep* t = layer->terrain;
  // Pixels per unit of the item's width and height. A layer with no terrain uses 1, so its sizes
  // are taken as pixels.
  const float k = t ? t->scale * t->pixelsPerMetre : 1.0f;
  // The item's position is its upper left corner and y grows upwards, so the box hangs below it:
  // screenY 300 with height 50 and k 2 spans y 200 to 300.
  const Coord2D lo{e.screenX, e.screenY - e.height * k};
  const Coord2D hi{e.screenX + e.width * k, e.screenY};
  const int at = e.missing ? -1 : pictureOf(layer, e.href);
  SymbolDef* p = at < 0 ? nullptr : layer->pictures[size_t(at)].get();
  // A texture id already present skips the load, and a slot marked failed stops the file from
  // being tried again at every redraw. The size test must come before the indexing, since
  // pictureTextures may still be shorter than pictures.
  if (p && p->textureId == 0 && p->path &&
      !(size_t(at) < layer->pictureTextures.size() && layer->pictureTextures[size_t(at)].failed())) {
    // Growing the list can move its elements, so this has to precede taking the reference to the
    // slot.
    if (layer->pictureTextures.size() < layer->pictures.size())
      layer->pictureTextures.resize(layer->pictures.size());
    int w = 0, h = 0;
    PictureTexture& texture = layer->pictureTextures[size_t(at)];
    // The slot takes the id first and the picture record then copies it from the slot; the
    // record's copy is what the next drawing tests.
    texture.take(c->getTexture(p->path, &w, &h));
    p->textureId = texture;
  }
  // Images ignore opacity; this clears what an earlier item left in the context.
  c->transparency = 0;
  c->setLineWidth(1);
  if (p && p->textureId) {
    // White is the neutral colour where a texture is multiplied by the current colour.
    c->setColor(1.0f, 1.0f, 1.0f);
    c->drawTexturedRect(&lo, &hi, p->textureId, 0, 0);
  } else {
    c->setColor(e.colour);
    c->drawRect(lo.x, lo.y, hi.x, hi.y);
  }
}

}  // namespace

// Needs the GL context that holds the texture to be current, as any GL delete does.
void releaseLayerTexture(int id) {
  if (id == 0) return;
  const GLuint name = static_cast<GLuint>(id);
  glDeleteTextures(1, &name);
}

// Within each drawing the order is polygons, polylines, lines, images, texts, so labels come after
// pictures. Items set their own pen and do not restore it; the scope does that once at the end.
int svgMapDraw(OpenGlLib* context, void* subject, int code) {
  if (code != LAYER_DRAW || !context || !subject) return 0;
  SvgMap* layer = static_cast<SvgMap*>(subject);
  if (layer->hidden) return 0;
  PenScope pen(context);
  int drawn = 0;
  // The switches belong to the layer and so apply to all its drawings; nonzero hides the kind.
  auto shown = [&](int k) { return layer->hiddenKinds[k] == 0; };
  for (auto& d : layer->drawings) {
    for (int k : {SVG_Polygon, SVG_Polyline})
      if (shown(k))
        for (auto& e : d->items[k]) {
          drawSvgPoly(context, *e);
          drawn = 1;
        }
    if (shown(SVG_Line))
      for (auto& e : d->items[SVG_Line]) {
        // Skipped before drawn is set, so a drawing of nothing but strokeless lines does not count
        // as drawn.
        if (e->strokeWidth <= 0) continue;
        context->setColor(e->colour);
        context->transparency = opacityToTransparency(e->opacity);
        context->setLineWidth(e->strokeWidth / 100.0f);
        context->drawLine(e->screenX1, e->screenY1, e->screenX2, e->screenY2);
        drawn = 1;
      }
    if (shown(SVG_Image))
      for (auto& e : d->items[SVG_Image]) {
        drawSvgImage(context, layer, *e);
        drawn = 1;
      }
    if (shown(SVG_Text))
      for (auto& e : d->items[SVG_Text]) {
        context->setColor(e->colour);
        context->transparency = opacityToTransparency(e->opacity);
        context->drawText(e->screenX, e->screenY, e->text.c_str(), 0);
        drawn = 1;
      }
  }
  return drawn;
}

namespace {

// The screen positions of a vertex list, by parts, with the vertices that thinning by step
// would delete skipped.
std::vector<std::vector<Coord2D>> thinnedParts(const std::vector<ArcInfoVertex>& l, float step) {
  std::vector<std::vector<Coord2D>> parts;
  // A new part begins at each kept vertex marked partStart. If vertices 0, 3, 5 and 8 are kept and
  // 0 and 5 are marked, the result is {0, 3} and {5, 8}. The empty test covers a first kept vertex
  // without the mark, where back() would have no element.
  for (size_t i : thinningKeeps(l, step)) {
    if (l[i].partStart || parts.empty()) parts.emplace_back();
    parts.back().push_back(Coord2D{l[i].screenX, l[i].screenY});
  }
  return parts;
}

// A part of one point draws nothing, and one of two points is a single segment whatever closed
// says.
void strokeParts(OpenGlLib* c, const std::vector<std::vector<Coord2D>>& parts, int closed) {
  for (const auto& p : parts) {
    const int n = static_cast<int>(p.size());
    if (n == 2) c->drawLine(p[0].x, p[0].y, p[1].x, p[1].y);
    else if (n > 2) c->drawPolyline(n, p.data(), 0, closed);
  }
}

}  // namespace

// Works on GL directly, not through OpenGlLib, so a context must be current. The line width goes
// back to 1 but the current colour stays blue.
void ArcInfoFile::drawOutline(const ArcInfoShape& shape) const {
  if (!arcIsLineKind(shape.kind) && shape.kind != AIK_MultiPatch) return;
  if (shape.list.vertices.size() < 2) return;
  glColor3f(0, 0, 1);
  glLineWidth(2);
  glBegin(GL_LINES);
  // GL_LINES takes vertices in pairs, so inner ones are sent twice: 4 points give 3 segments. This
  // lets all parts share one glBegin without a line joining them. Rings close only if their last
  // vertex repeats the first.
  for (const auto& part : thinnedParts(shape.list.vertices, step))
    for (size_t i = 1; i < part.size(); i++) {
      glVertex2f(part[i - 1].x, part[i - 1].y);
      glVertex2f(part[i].x, part[i].y);
    }
  glEnd();
  glLineWidth(1);
}

namespace {

// Strokes the parts in a line style (its stipple; nothing for a style without a line).
void strokeStyled(OpenGlLib* c, const std::vector<std::vector<Coord2D>>& parts, int closed,
                  const std::string& style) {
  // Zero means a style without a line, and the solid pattern needs no stipple at all.
  const uint16_t pattern = shapeLinePattern(style);
  if (pattern == 0) return;
  if (pattern != SHAPE_LINE_SOLID) {
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(1, pattern);
  }
  strokeParts(c, parts, closed);
  // Stippling is global GL state; left on, it would break up later lines.
  if (pattern != SHAPE_LINE_SOLID) glDisable(GL_LINE_STIPPLE);
}

// Fills the parts in a fill style: solid, or a hatch through a polygon stipple.
void fillStyled(OpenGlLib* c, const std::vector<std::vector<Coord2D>>& parts,
                const std::string& style) {
  const int fill = shapeFill(style);
  if (fill == SF_None) return;
  // glPolygonStipple reads a 32 x 32 bit pattern, 4 bytes a row, hence 128 bytes. GL anchors it to
  // the window, so neighbouring shapes share one unbroken hatch.
  uint8_t mask[128];
  if (fill != SF_Solid) {
    shapeHatchMask(fill, mask);
    glEnable(GL_POLYGON_STIPPLE);
    glPolygonStipple(mask);
  }
  for (const auto& p : parts)
    if (p.size() > 2) c->fillPolygon(static_cast<int>(p.size()), p.data(), 0);
  if (fill != SF_Solid) glDisable(GL_POLYGON_STIPPLE);
}

// A point symbol around (x, y) in the current colour: the square and the dot of 4 and 2
// pixels, the other symbols of 9.
void drawSymbol(float x, float y, const std::string& name) {
  // Reach on either side of the centre: 4 + 1 + 4 gives the 9 pixels.
  const float r = 4.0f;
  switch (shapeSymbol(name)) {
    case SS_Dot:
      glPointSize(2.0f);
      glBegin(GL_POINTS);
      glVertex2f(x, y);
      glEnd();
      glPointSize(1.0f);
      return;
    case SS_Circle:
      glBegin(GL_LINE_LOOP);
      // Twelve steps of 30 degrees (0.5236 radians); the line loop joins the last point to the
      // first.
      for (int k = 0; k < 12; k++)
        glVertex2f(x + r * std::cos(k * 0.5235987756f), y + r * std::sin(k * 0.5235987756f));
      glEnd();
      return;
    case SS_Triangle:
      glBegin(GL_TRIANGLES);
      glVertex2f(x - r, y - r);
      glVertex2f(x + r, y - r);
      glVertex2f(x, y + r);
      glEnd();
      return;
    case SS_Cross:
      glBegin(GL_LINES);
      glVertex2f(x - r, y);
      glVertex2f(x + r, y);
      glVertex2f(x, y - r);
      glVertex2f(x, y + r);
      glEnd();
      return;
    case SS_X:
      glBegin(GL_LINES);
      glVertex2f(x - r, y - r);
      glVertex2f(x + r, y + r);
      glVertex2f(x - r, y + r);
      glVertex2f(x + r, y - r);
      glEnd();
      return;
    case SS_Diamond:
      // The corners run round the outline; another order would make the quad cross itself.
      glBegin(GL_QUADS);
      glVertex2f(x, y - r);
      glVertex2f(x + r, y);
      glVertex2f(x, y + r);
      glVertex2f(x - r, y);
      glEnd();
      return;
    default:
      // The square also serves any value without a case above. Truncation puts it on whole pixels:
      // x = 10.7 spans 8 to 12.
      glRecti(int(x - 2), int(y - 2), int(x + 2), int(y + 2));
      return;
  }
}

}  // namespace

int arcInfoDraw(OpenGlLib* context, void* subject, int code) {
  if (code != LAYER_DRAW || !context || !subject) return 0;
  ArcInfoMap* layer = static_cast<ArcInfoMap*>(subject);
  if (layer->hidden) return 0;
  PenScope pen(context);
  context->transparency = 0;
  int drawn = 0;
  for (auto& f : layer->files) {
    for (auto& sp : f->shapes) {
      const ArcInfoShape& s = *sp;
      if (s.hidden) continue;
      float labelX = 0, labelY = 0;
      // Points into the shape; arcs and polygons redirect it to their line or border colour, so a
      // label matches the stroke.
      const float* labelColour = s.colour;
      if (arcIsPoint(s.kind)) {
        context->setColor(s.colour[0], s.colour[1], s.colour[2]);
        context->setLineWidth(1);
        // drawSymbol calls GL itself, so colour and width are given to GL as well as to the
        // context.
        glColor3f(s.colour[0], s.colour[1], s.colour[2]);
        glLineWidth(1.0f);
        drawSymbol(s.point.screenX, s.point.screenY, s.pointSymbol);
        labelX = s.point.screenX;
        labelY = s.point.screenY;
      } else if (arcIsMultiPoint(s.kind)) {
        context->setColor(s.colour[0], s.colour[1], s.colour[2]);
        context->setLineWidth(1);
        for (const ArcInfoVertex& v : s.list.vertices)
          context->fillRect(v.screenX - 2, v.screenY - 2, v.screenX + 2, v.screenY + 2);
      } else if (arcIsArc(s.kind)) {
        context->setColor(s.lineColour[0], s.lineColour[1], s.lineColour[2]);
        // A width of zero or less falls back to one pixel, so the line stays visible.
        context->setLineWidth(s.lineWidth > 0 ? static_cast<float>(s.lineWidth) : 1.0f);
        strokeStyled(context, thinnedParts(s.list.vertices, f->step), 0, s.lineStyle);
        labelColour = s.lineColour;
      } else if (arcIsPolygon(s.kind)) {
        // Thinned once and used for both fill and border, which therefore follow the same
        // vertices.
        const auto parts = thinnedParts(s.list.vertices, f->step);
        if (s.filled) {
          context->setColor(s.colour[0], s.colour[1], s.colour[2]);
          context->setLineWidth(1);
          fillStyled(context, parts, s.fillStyle);
        }
        // The border comes after the fill so that it is not covered by it.
        context->setColor(s.borderColour[0], s.borderColour[1], s.borderColour[2]);
        context->setLineWidth(s.borderWidth > 0 ? static_cast<float>(s.borderWidth) : 1.0f);
        strokeStyled(context, parts, 1, s.borderStyle);
        labelColour = s.borderColour;
      } else if (s.kind == AIK_MultiPatch) {
        context->setColor(s.colour[0], s.colour[1], s.colour[2]);
        context->setLineWidth(1);
        strokeParts(context, thinnedParts(s.list.vertices, f->step), 1);
      } else {
        // Other kinds get neither label nor a drawn mark.
        continue;
      }
      if (!arcIsPoint(s.kind)) {
        labelX = s.list.screenX;
        labelY = s.list.screenY;
      }
      // The label a little above and right of the point, or of the shape's screen centre.
      if (!s.label.empty()) {
        context->setColor(labelColour[0], labelColour[1], labelColour[2]);
        context->setLineWidth(1);
        context->drawText(labelX + 4, labelY + 4, s.label.c_str(), 0);
      }
      drawn = 1;
    }
  }
  return drawn;
}
