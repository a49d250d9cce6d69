// The drawable screen area base: setters, view reset and the centre in both kernel flavours.
#include "draw/gfx_area.h"

#include <gtest/gtest.h>

#include "core/kernel_flavour.h"

namespace {
// A map-like area that overrides one offset setter, as the map area does.
class TestArea : public GfxArea {
 public:
  int getType() override { return 44; }
  void setPanX(float v) override { panX = 2 * v; }
};
}  // namespace

TEST(GfxArea, SettersResetAndCentre) {
  TestArea a;
  GfxArea& base = a;
  EXPECT_EQ(base.setSize(640, 480), 640);
  EXPECT_EQ(a.maxSide, 640);
  base.setPanY(3);
  base.setPanX(4);
  base.setShiftY(5);
  base.setShiftX(6);
  EXPECT_EQ(a.panY, 3);
  EXPECT_EQ(a.panX, 8) << "virtual: the override runs";
  EXPECT_EQ(a.shiftX, 6);
  base.setZoomFromHeight(0, 100);
  EXPECT_FLOAT_EQ(a.zoom, 0.5f);
  base.resetView();
  EXPECT_EQ(a.panY, 0);
  EXPECT_EQ(a.panX, 0);
  EXPECT_EQ(a.shiftY, 0);
  EXPECT_EQ(a.shiftX, 0);
  EXPECT_EQ(a.zoom, 1.0f);
  EXPECT_EQ(a.centreX, 320);
  EXPECT_EQ(a.centreY, 240);
  kernelSetEngine(1);
  base.updateCentre();
  kernelSetEngine(0);
  EXPECT_EQ(a.centreX, 0);
  base.setPlacement(1, 2, 30, 40);
  base.setPosition2(7, 8);
  EXPECT_EQ(a.designHeight, 40);
  EXPECT_EQ(a.pos2Y, 8);
}
