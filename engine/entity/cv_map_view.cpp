// The running scenario's map in a rectangle of the HMI window, and its pointer.
#include "engine/entity/cv_map_view.h"

#include <algorithm>
#include <cmath>

#include "core/type_codes.h"
#include "draw/opengl_lib.h"
#include "engine/entity/cv_scenario.h"
#include "maps/terrain_rep.h"
#include "mapfeatures/feature_zone.h"

namespace {

// The margin the map area keeps around its extent, as its own range does.
constexpr float kFitMargin = 1.1f;
// The zoom of one wheel notch, and the most the wheel zooms in or out of the fit.
constexpr float kWheelStep = 1.1f;
constexpr float kMaxZoom = 1000.0f;

TerrainRep* mapAreaOf(Cv_Scenario* s) { return s ? static_cast<TerrainRep*>(s->terrain.db) : nullptr; }

ZoneMgr* zonesOf(Cv_Scenario* s) {
  return s ? dynamic_cast<ZoneMgr*>(s->features.manager(FT_SZone)) : nullptr;
}

// Pixels per metre that show the whole extent (and its margin) in w x h pixels; 0 when the
// map area has no extent.
float fittedScale(const TerrainRep& area, int w, int h) {
  const float fx = area.extentX > 0 ? static_cast<float>(w) / area.extentX : 0.0f;
  const float fy = area.extentY > 0 ? static_cast<float>(h) / area.extentY : 0.0f;
  float fit = fx > 0 && fy > 0 ? std::min(fx, fy) : std::max(fx, fy);
  return fit / kFitMargin;
}

// The map area's scale, and its drawing context's. Not TerrainRep::setScale, whose floor is
// the design side's zoom limit: a fitted scale of a wide map area lies far below it.
void setMapScale(TerrainRep* area, float scale) {
  area->scale = scale;
  if (area->drawing) area->drawing->scaleFactor = scale;
}

}  // namespace

Cv_Scenario* Cv_MapView::scenario() const { return cvCurrentScenario; }

int Cv_MapView::fit(Cv_Scenario* s, TerrainRep* area) {
  const int w = static_cast<int>(std::lround(right_ - left_));
  const int h = static_cast<int>(std::lround(top_ - bottom_));
  if (!s || !area || w <= 0 || h <= 0) return 0;
  // The map area takes the rectangle's size, and the scale that fits its extent in it times
  // the wheel's zoom; its pixels per metre stay 1, since the zones' sizes follow the scale
  // alone. Done again whenever something else (another area's view) changed them.
  const float fitted = fittedScale(*area, w, h);
  const float wanted = (fitted > 0 ? fitted : 1.0f) * zoom_;
  if (s != fittedFor_ || area->width != w || area->height != h || area->pixelsPerMetre != 1.0f ||
      area->scale != wanted) {
    area->setDesignSize(w, h);
    area->setSize(w, h);
    area->pixelsPerMetre = 1.0f;
    setMapScale(area, wanted);
    fittedFor_ = s;
    s->resize();
  }
  return 1;
}

int Cv_MapView::draw(OpenGlLib* context, float left, float bottom, float right, float top) {
  Cv_Scenario* s = scenario();
  TerrainRep* area = mapAreaOf(s);
  if (!context || !area) return 0;
  if (right < left) std::swap(left, right);
  if (top < bottom) std::swap(bottom, top);
  const int w = static_cast<int>(std::lround(right - left));
  const int h = static_cast<int>(std::lround(top - bottom));
  if (w <= 0 || h <= 0) return 0;
  left_ = left, bottom_ = bottom, right_ = right, top_ = top;
  drawnDisplayMode_ = context->displayMode;

  fit(s, area);

  // The features draw in the map area's screen, whose centre is (centreX, centreY) plus the
  // pan offsets: that centre goes to the rectangle's centre, and four clip planes set in the
  // caller's coordinates keep the drawing inside the rectangle.
  glPushAttrib(GL_TRANSFORM_BIT | GL_ENABLE_BIT);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  const GLdouble planes[4][4] = {{1, 0, 0, -left}, {-1, 0, 0, right}, {0, 1, 0, -bottom},
                                 {0, -1, 0, top}};
  for (int i = 0; i < 4; i++) {
    glClipPlane(GLenum(GL_CLIP_PLANE0 + i), planes[i]);
    glEnable(GLenum(GL_CLIP_PLANE0 + i));
  }
  glTranslatef((left + right) * 0.5f - area->centreX, (bottom + top) * 0.5f - area->centreY, 0.0f);
  s->drawMap(context);
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glPopAttrib();
  return 1;
}

void Cv_MapView::toMapScreen(float x, float y, float* sx, float* sy) const {
  const TerrainRep* area = mapAreaOf(scenario());
  const float cx = area ? area->centreX : 0.0f, cy = area ? area->centreY : 0.0f;
  *sx = x - (left_ + right_) * 0.5f + cx;
  *sy = y - (bottom_ + top_) * 0.5f + cy;
}

ShapeRep* Cv_MapView::shapeAt(float x, float y) {
  if (!(x >= left_ && x <= right_ && y >= bottom_ && y <= top_) || right_ <= left_) return nullptr;
  Cv_Scenario* s = scenario();
  if (!fit(s, mapAreaOf(s))) return nullptr;
  ZoneMgr* zones = zonesOf(s);
  if (!zones || !zones->shown) return nullptr;
  Coord2D p{0, 0};
  toMapScreen(x, y, &p.x, &p.y);
  for (int i = zones->items.nbElem() - 1; i >= 0; i--) {
    ZoneRep* zone = dynamic_cast<ZoneRep*>(zones->items.get(i));
    if (!zone || (!zone->visible() && drawnDisplayMode_ != 2)) continue;
    if (ShapeRep* hit = dynamic_cast<ShapeRep*>(zone->pickAt(p))) return hit;
  }
  return nullptr;
}

bool Cv_MapView::holds(const ShapeRep* shape) const {
  ZoneMgr* zones = zonesOf(scenario());
  if (!zones || !shape) return false;
  for (int i = 0; i < zones->items.nbElem(); i++) {
    const ZoneRep* zone = dynamic_cast<const ZoneRep*>(zones->items.get(i));
    if (!zone) continue;
    for (const ShapeRep* s : zone->shapes)
      if (s == shape) return true;
  }
  return false;
}

int Cv_MapView::pointer(int event, float x, float y) {
  Cv_Scenario* s = scenario();
  fit(s, mapAreaOf(s));   // the shapes' screen forms as this view shows them
  Coord2D p{0, 0};
  toMapScreen(x, y, &p.x, &p.y);
  switch (event) {
    case MAP_PRESS: {
      ShapeRep* shape = shapeAt(x, y);
      pressed_ = shape, pressedIn_ = s;
      if (!shape) return 0;
      shape->onMouseDown(p);
      return 1;
    }
    case MAP_DRAG:
      if (!pressed_ || pressedIn_ != s || !holds(pressed_)) {
        pressed_ = nullptr, pressedIn_ = nullptr;
        return 0;
      }
      pressed_->onMouseMove(p);
      return 1;
    case MAP_RELEASE: {
      ShapeRep* shape = pressed_;
      const bool same = pressedIn_ == s;
      pressed_ = nullptr, pressedIn_ = nullptr;
      if (!shape || !same || !holds(shape)) return 0;
      shape->onMouseUp();
      return 1;
    }
    case MAP_MOTION:
      if (ShapeRep* shape = shapeAt(x, y)) {
        shape->onMouseMove(p);
        return 1;
      }
      return 0;
    default: return 0;
  }
}

int Cv_MapView::wheel(int delta, float x, float y) {
  Cv_Scenario* s = scenario();
  TerrainRep* area = mapAreaOf(s);
  if (delta == 0 || !fit(s, area)) return 0;
  const float zoom = std::min(kMaxZoom, std::max(1.0f / kMaxZoom, zoom_ * std::pow(kWheelStep, static_cast<float>(delta))));
  if (zoom == zoom_) return 0;
  const float ratio = zoom / zoom_;
  zoom_ = zoom;
  setMapScale(area, area->scale * ratio);
  // The map point under the pointer stays there: its offset from the view's centre grows by
  // the ratio, and the pan takes the difference back.
  float sx = 0, sy = 0;
  toMapScreen(x, y, &sx, &sy);
  const float cx = area->centreX + area->panX + area->shiftX;
  const float cy = area->centreY + area->panY + area->shiftY;
  area->panX += (sx - (sx - cx) * ratio) - cx;
  area->panY += (sy - (sy - cy) * ratio) - cy;
  s->refreshMapObjects();
  return 1;
}
