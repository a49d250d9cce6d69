// Plain behaviour of the drawable screen area (see gfx_area.h).
#include "draw/gfx_area.h"

#include "core/kernel_flavour.h"

int GfxArea::setSize(int w, int h) {
  width = w;
  height = h;
  maxSide = w > h ? w : h;
  return maxSide;
}

void GfxArea::setPlacement(int x, int y, int dw, int dh) {
  posX = x;
  posY = y;
  designWidth = dw;
  designHeight = dh;
}

void GfxArea::setDesignSize(int dw, int dh) {
  designWidth = dw;
  designHeight = dh;
}

void GfxArea::setPosition2(int x, int y) {
  pos2X = x;
  pos2Y = y;
}

void GfxArea::updateCentre() {
  if (kernelIsEngine()) {
    centreY = 0;
    centreX = 0;
  } else {
    centreY = float(height) * 0.5f;
    centreX = float(width) * 0.5f;
  }
}

void GfxArea::setZoomFromHeight(int /*ignored*/, int h) {
  if (designHeight != 0) zoom = float(h) / float(designHeight);
}

void GfxArea::setPanY(float v) { panY = v; }
void GfxArea::setPanX(float v) { panX = v; }
void GfxArea::setShiftY(float v) { shiftY = v; }
void GfxArea::setShiftX(float v) { shiftX = v; }

void GfxArea::resetView() {
  shiftY = 0;
  shiftX = 0;
  panY = 0;
  panX = 0;
  zoom = 1.0f;
  setSize(width, height);
  updateCentre();
}
