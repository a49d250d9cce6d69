// Special zones: drawing on the map (flat map and 3D views) and the zone textures.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "core/headings.h"
#include "core/text_io.h"
#include "core/paths.h"
#include "draw/opengl_lib.h"
#include "mapfeatures/feature_zone.h"

// Hands the GL names back and empties the list, so currentTexture has to return to 0 with it.
// glDeleteTextures acts on the current GL context, so the context that made the textures, or one
// sharing them, must be current here.
void ZoneRep::clearTextures() {
  for (ZoneTexture& t : textures)
    if (t.textureId > 0) {
      const GLuint tex = (GLuint)t.textureId;
      glDeleteTextures(1, &tex);
    }
  currentTexture = 0;
  textures.clear();
}

// Tries the stored path first, then the bare file name in the working directory: if
// /maps/a/zone.png is missing, ./zone.png is tried. t->path keeps its value either way, so saving
// the zone writes the path it came with.
void ZoneRep::loadTexture(OpenGlLib* ctx, ZoneTexture* t) {
  if (!t || !ctx) return;
  std::string path = t->path;
  if (!fileExists(path.c_str())) {
    const char* fileName = pathGetName(path.c_str());
    path = std::string("./") + (fileName ? fileName : "");
  }
  int tex = 0, w = 0, h = 0;
  if (ctx->loadTexture(path.c_str(), &tex, &w, &h) && tex) {
    t->textureId = tex;
    t->width = w;
    t->height = h;
    // The image size in pixels becomes the shape size: a 200 by 100 image gives a circle a radius
    // of 200 and a rectangle 200 by 100, replacing the sizes they had.
    if (fitToTexture)
      for (ShapeRep* s : shapes) {
        if (s->type == SR_Circle) s->radius = (float)std::max(w, h);
        if (s->type == SR_Rectangle) s->width = (float)w, s->height = (float)h;
      }
    textured = 1;
    glBindTexture(GL_TEXTURE_2D, (GLuint)tex);
  } else {
    // Clearing the flag turns texturing off for the whole zone, so draw does not try the same file
    // again on each redraw.
    textured = 0;
  }
}

void ZoneRep::draw(OpenGlLib* ctx) {
  if (!ctx) return;
  drawnWith(ctx);
  if (textured) {
    ZoneTexture* t = currentTextureRecord();
    // Loading waits for a draw because it needs a context; a textureId of 0 marks a record not yet
    // loaded. It comes before the visibility test, so a hidden zone loads its texture too.
    if (t && t->textureId == 0) loadTexture(ctx, t);
  }
  if (!visible() && ctx->displayMode != 2) return;
  if (fillMode == 2) ctx->transparency = transparency / 100.0f;
  for (ShapeRep* s : shapes) s->draw(ctx);
  // The context goes on to draw other things, so the zone's transparency must not outlive its
  // shapes.
  ctx->transparency = 0;
}

void ShapeRep::draw(OpenGlLib* ctx) {
  TerrainRep* area = mapArea();
  if (!ctx || !zone || !area) return;
  // With rotMode 0 the angle is forced to 0 while drawing and put back at the end. A return added
  // in between would lose the stored angle and leave the colour and line width pushed.
  const float savedAngle = angle;
  if (rotMode == 0) angle = 0;
  if (rotMode == 2) {
    if (base.ctype == WC_XYZ) {
      rotDistance = (float)std::hypot(rotCentre.x - base.x, rotCentre.y - base.y);
    } else {
      WCoord c = rotCentre;
      c.convertTo(WC_LLA);
      c.z = base.z;
      rotDistance = (float)base.distanceTo(c);
    }
  }
  const bool threeD = ctx->viewMode != VIEW_2D;
  const int colourRgb = selected ? ctx->selectionColour : zone->colour();
  const float lineWidth = (float)(zone->style() + (selected ? 1 : 0));
  // Colours hold red in the low byte: 0x0080FF gives red 1.0, green about 0.5 and blue 0.
  ctx->setColor(((colourRgb) & 0xff) / 255.0f, ((colourRgb >> 8) & 0xff) / 255.0f,
                ((colourRgb >> 16) & 0xff) / 255.0f);
  ctx->setLineWidth(lineWidth < 1e-7f ? 0.0f : lineWidth);
  // Only the flat view moves a shape around rotCentre; in 3D the position stays as it is, and
  // rectangles hand their angle to the 3D calls instead.
  const bool turned = !threeD && rotMode != 0 && angle != 0;
  const bool filled = zone->fillMode != 0 && ctx->fillSwitch;
  const double k = pixelScale();
  auto fill = [&](auto&& primitive) {
    if (!filled) return;
    ctx->setColor(zone->fillColour, 1.0f);
    ctx->setLineWidth(1.0f);
    primitive();
    ctx->popLineWidth();
    ctx->popColor();
  };
  updateScreen();
  if (type == SR_Circle) {
    const float r = (float)(k * radius);
    float x = screen[0], y = screen[1], z = screen[2];
    if (turned) {
      const WCoord c = rotCentre.offsetBy(angle, 0, rotDistance);
      featureToScreen(area, c, &x, &y);
      z = (float)(k * c.z);
    }
    if (r != 0) {
      if (!threeD) {
        fill([&] { ctx->fillCircle(x, y, r); });
        ctx->drawCircle(x, y, r);
      } else if (volume == 0) {
        fill([&] { ctx->fillDisc3D(x, y, z, r + 1); });
        ctx->drawCircle3D(x, y, z, r + 1);
      } else if (volume == 1) {
        const float b = (float)(k * bottom), t = (float)(k * top);
        fill([&] { ctx->fillCylinder(x, y, b, t, r); });
        ctx->drawWireCylinder(x, y, b, t, r);
      } else if (volume == 2) {
        if (filled) {
          ctx->setLineWidth(1.0f);
          ctx->drawSphere(x, y, z, r);
          ctx->popLineWidth();
        }
        ctx->drawWireSphere(x, y, z, r);
      }
    }
  } else if (type == SR_Rectangle) {
    const float w = (float)(k * width), h = (float)(k * height);
    const int u = (int)screen[0], v = (int)screen[1];
    if (w != 0 && h != 0) {
      const float px = turned ? (float)(int)screenRot[0] : (float)u;
      const float py = turned ? (float)(int)screenRot[1] : (float)v;
      Coord2D c[4];
      const float xs[4] = {-w / 2, w / 2, w / 2, -w / 2}, ys[4] = {-h / 2, -h / 2, h / 2, h / 2};
      // With w 40, h 20 and a centre at 100, 50 the corners start as (80, 40), (120, 40), (120,
      // 60) and (80, 60). They are then turned around px, py, which is that same centre unless
      // turned is set.
      for (int i = 0; i < 4; i++) c[i] = rotatePoint(px, py, angle, u + xs[i], v + ys[i]);
      if (!threeD) {
        ZoneTexture* t = zone->textured ? zone->currentTextureRecord() : nullptr;
        if (t && t->textureId) {
          ctx->drawTexturedQuad(&c[0], &c[1], &c[2], &c[3], t->textureId, 1, 0);
        } else {
          // A textured zone without a usable texture draws its rectangles untextured.
          fill([&] { ctx->fillQuad(&c[0], &c[1], &c[2], &c[3]); });
          ctx->drawQuad(&c[0], &c[1], &c[2], &c[3], 0);
        }
      } else if (volume == 0) {
        fill([&] { ctx->fillRotatedRect((float)u, (float)v, 1.0f, w, h, angle); });
        ctx->drawRotatedRect((float)u, (float)v, w, h, angle);
      } else if (volume == 1) {
        const int b = (int)(k * bottom), d = (int)(k * (top - bottom));
        fill([&] { ctx->fillBox((float)u, (float)v, (float)b, w, h, (float)d, angle); });
        ctx->drawRotatedBox((float)u, (float)v, (float)b, w, h, (float)d, angle);
      }
    }
  } else if (type == SR_Polygon && count > 2) {
    std::vector<Coord2D> pts;
    if (turned) {
      for (int i = 0; i < count; i++) {
        float sx = 0, sy = 0;
        featureToScreen(area, rotCentre.swingAround(vertices[(size_t)i], angle), &sx, &sy);
        pts.push_back(Coord2D{sx, sy});
      }
    } else {
      // The cached points serve the unturned case. Their number must match count, because the
      // calls below take count points from the list and would read past the end of a shorter one.
      if (!screenValid || (int)screenPts.size() != count) updatePolygonScreen();
      pts = screenPts;
    }
    auto ring = [&](float z) {
      fill([&] {
        if (concave)
          ctx->fillPolygon(count, pts.data(), z);
        else
          ctx->fillConvexPolygon(count, pts.data(), z);
      });
      ctx->drawPolyline(count, pts.data(), z, 1);
    };
    if (!threeD) {
      ring(0);
    } else if (volume == 0) {
      ring(1.0f);
    } else if (volume == 1) {
      // A volume is shown as two rings, one near the bottom height and one at the top, with no
      // walls between them.
      ring((float)((int)(k * bottom) + 1));
      ring((float)(int)(k * top));
    }
  } else if (type == SR_Segment && hasEnds) {
    WCoord a = from, b = to;
    if (turned) {
      a = rotCentre.swingAround(from, angle);
      b = rotCentre.swingAround(to, angle);
    }
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    featureToScreen(area, a, &x1, &y1);
    featureToScreen(area, b, &x2, &y2);
    if (!threeD)
      ctx->drawLine((float)(int)x1, (float)(int)y1, (float)(int)x2, (float)(int)y2);
    else
      ctx->drawLine3D((float)(int)x1, (float)(int)y1, (float)(from.z + 1), (float)(int)x2,
                      (float)(int)y2, (float)(to.z + 1));
  }
  ctx->popLineWidth();
  ctx->popColor();
  angle = savedAngle;
}
