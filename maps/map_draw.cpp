// Drawing of the OpenFlight and chart layers (see map_draw.h).
#include "maps/map_draw.h"

#include <cstring>
#include <vector>

#include "draw/opengl_lib.h"
#include "maps/terrain_rep.h"

namespace {

// Sounding sizes below this count as zero and are not drawn.
constexpr float kThinnest = 1e-7f;

// Fill colour of an area class (out of 255); false for classes whose areas are not drawn.
bool areaColour(const std::string& acronym, float rgb[3]) {
  // Matched exactly, case included. When nothing matches, rgb is left as it was.
  static const struct {
    const char* acronym;
    int r, g, b;
  } kAreas[] = {{"SEAARE", 129, 195, 226},
                {"LAKARE", 129, 195, 226},
                {"BUAARE", 182, 157, 64},
                {"LNDARE", 204, 197, 123}};
  for (const auto& a : kAreas)
    if (acronym == a.acronym) {
      rgb[0] = a.r / 255.0f;
      rgb[1] = a.g / 255.0f;
      rgb[2] = a.b / 255.0f;
      return true;
    }
  return false;
}

}  // namespace

// Relies on the screen positions already projected into each part. The point size is saved by hand
// beside the pushed colour and line width.
void NavChartCell::draw(OpenGlLib* ctx) const {
  if (!ctx) return;
  ctx->pushColor();
  ctx->pushLineWidth();
  const float pointSize = ctx->pointSize;
  for (const NavFeature& ft : features) {
    // A negative class index means no class, and must be caught before it indexes the list.
    if (ft.geometry == NAV_NONE || ft.cls < 0) continue;
    const NavClass& c = classes[ft.cls];
    if (c.hidden) continue;
    float area[3] = {0.0f, 0.0f, 0.0f};
    // Areas take their colour from the fixed table, not from their class; one without an entry is
    // skipped whole.
    if (ft.geometry == NAV_AREA && !areaColour(c.acronym, area)) continue;
    for (const NavPart& p : ft.parts) {
      const int n = p.count();
      // The point case reads screen[0], so an empty part must not get there.
      if (n < 1) continue;
      switch (ft.geometry) {
        case NAV_POINT:
          ctx->setColor(c.red, c.green, c.blue);
          ctx->setLineWidth(1.0f);
          ctx->drawCross(p.screen[0].x, p.screen[0].y, c.size);
          break;
        case NAV_LINE:
          // Lines are red whatever their class; the class gives only the width. Size 3 draws 3
          // wide when dashed and 1.5 when solid.
          ctx->setColor(1.0f, 0.0f, 0.0f);
          if (dashed) {
            ctx->setLineWidth(c.size);
            if (ctx->lineWidth > 0) ctx->drawStippledLineStrip(n, p.screen.data(), 1);
          } else {
            ctx->setLineWidth(c.size / 2.0f);
            if (ctx->lineWidth > 0) ctx->drawLineStrip(n, p.screen.data());
          }
          break;
        case NAV_AREA:
          ctx->setColor(area[0], area[1], area[2]);
          if (outline) {
            ctx->setLineWidth(1.0f);
            ctx->drawPolyline(n, p.screen.data(), 0.0f, 1);
          } else if (n >= 3) {
            ctx->fillPolygon(n, p.screen.data(), 0.0f);
          }
          break;
        case NAV_SOUNDINGS:
          // This leaves the switch, not the loop over the parts.
          if (c.size < kThinnest) break;
          ctx->setColor(c.red, c.green, c.blue);
          ctx->pointSize = c.size;
          for (const Coord2D& s : p.screen) ctx->drawPoint(s.x, s.y);
          break;
        default:
          break;
      }
    }
  }
  ctx->pointSize = pointSize;
  ctx->popLineWidth();
  ctx->popColor();
}

int navChartDraw(OpenGlLib* context, void* mapArea, int code) {
  (void)code;
  TerrainRep* t = static_cast<TerrainRep*>(mapArea);
  // The result 1 says that the layer was shown, even if no feature in it could be drawn.
  if (!context || !t || t->navChart.hidden) return 0;
  t->navChart.draw(context);
  return 1;
}

int openFltDraw(OpenGlLib* context, void* mapArea, int code) {
  (void)code;
  TerrainRep* t = static_cast<TerrainRep*>(mapArea);
  if (!context || !t || t->openFlt.hidden) return 0;
  context->pushColor();
  std::vector<Coord2D> pts;
  for (const auto& tile : t->openFlt.tiles) {
    if (tile->hidden) continue;
    for (const FltVertexList& l : tile->lists) {
      if (l.vertices.size() < 3) continue;
      // Packed colours are alpha, blue, green, red.
      const uint8_t* c = l.vertices[0].colour;
      // The first vertex colours the whole polygon and alpha is ignored: bytes 255, 0, 128, 255
      // give red 1, green 0.5, blue 0. Black counts as no colour and falls back to the tile's.
      if (c[1] || c[2] || c[3])
        context->setColor(c[3] / 255.0f, c[2] / 255.0f, c[1] / 255.0f);
      else
        context->setColor(tile->colour[0], tile->colour[1], tile->colour[2]);
      // One buffer serves all lists; clearing it keeps its storage.
      pts.clear();
      for (const FltVertex& v : l.vertices)
        pts.push_back(Coord2D{static_cast<float>(v.sx), static_cast<float>(v.sy)});
      // The positions are a flat copy at height 0, narrowed to float for Coord2D.
      context->fillPolygon(static_cast<int>(pts.size()), pts.data(), 0.0f);
    }
  }
  context->popColor();
  return 1;
}
