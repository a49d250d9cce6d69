// Plain behaviour of the drawable screen area (see gfx_area.h).
#include "draw/gfx_area.h"

#include "core/kernel_flavour.h"
#include "core/text_io.h"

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

void GfxArea::write(FILE* f) const {
  std::fprintf(f, "%d\t%d\n", width, height);
  std::fprintf(f, "%d\t%d\n", designWidth, designHeight);
  std::fprintf(f, "%d\t%d\n", posX, posY);
  std::fprintf(f, "%d\t%d\n", pos2X, pos2Y);
}

namespace {

// One line of two integers.
int readIntPair(FILE* f, int32_t* a, int32_t* b) {
  char line[256];
  int x = 0, y = 0;
  if (!fileReadFilledLine(f, line, sizeof line) || std::sscanf(line, "%d %d", &x, &y) != 2) return 0;
  *a = x;
  *b = y;
  return 1;
}

// One line of two reals, cut toward zero to integers.
int readRealPair(FILE* f, int32_t* a, int32_t* b) {
  char line[256];
  float x = 0, y = 0;
  if (!fileReadFilledLine(f, line, sizeof line) || std::sscanf(line, "%f %f", &x, &y) != 2) return 0;
  *a = static_cast<int32_t>(x);
  *b = static_cast<int32_t>(y);
  return 1;
}

}  // namespace

int GfxArea::read(FILE* f, int version) {
  if (!f || !readIntPair(f, &width, &height)) return 0;
  if (version > 198 && !readIntPair(f, &designWidth, &designHeight)) return 0;
  if (version > 240) {
    if (version > 282) {
      if (!readIntPair(f, &posX, &posY) || !readIntPair(f, &pos2X, &pos2Y)) return 0;
    } else {
      if (!readRealPair(f, &posX, &posY)) return 0;
      if (version > 280 && !readRealPair(f, &pos2X, &pos2Y)) return 0;
    }
  }
  return 1;
}
