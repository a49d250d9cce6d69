// The drawable screen area base: setters, view reset and the centre in both kernel flavours.
#include "draw/gfx_area.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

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

namespace {
std::string dataPath(const char* name) {
  const char* dir = getenv("CRV_TEST_DATA");
  return std::string(dir ? dir : ".") + "/" + name;
}
}  // namespace

TEST(GfxArea, SizeLinesReadByVersionThresholds) {
  struct Case {
    const char* file;
    int version;
    int designW, posX, posY, pos2X;
  };
  // Defaults: design 300 x 200 (the files give 300 x 200 too, so a design line is told by the
  // positions that follow), positions 100.
  const Case cases[] = {
      {"gfx_area_v198.txt", 198, 300, 100, 100, 100},  // size only
      {"gfx_area_v240.txt", 240, 300, 100, 100, 100},  // and the design size
      {"gfx_area_v280.txt", 280, 300, 12, -3, 100},    // one real pair, cut toward zero
      {"gfx_area_v282.txt", 282, 300, 12, -3, 50},     // both real pairs
      {"gfx_area_v283.txt", 283, 300, 12, -3, 50},     // integer lines
  };
  for (const Case& c : cases) {
    FILE* f = fopen(dataPath(c.file).c_str(), "r");
    ASSERT_NE(f, nullptr) << c.file;
    TestArea a;
    a.designWidth = 1;  // shows whether the design line was read
    ASSERT_EQ(a.read(f, c.version), 1) << c.file;
    EXPECT_EQ(a.width, 640);
    EXPECT_EQ(a.height, 480);
    EXPECT_EQ(a.designWidth, c.version > 198 ? 300 : 1) << c.file;
    EXPECT_EQ(a.posX, c.posX) << c.file;
    EXPECT_EQ(a.posY, c.posY) << c.file;
    EXPECT_EQ(a.pos2X, c.pos2X) << c.file;
    char rest[16] = "";
    EXPECT_EQ(fscanf(f, "%15s", rest), 1);
    EXPECT_STREQ(rest, "END") << c.file << ": the reader stops after its lines";
    fclose(f);
  }
}

TEST(GfxArea, WrittenLinesReadBackAndACutFileFails) {
  TestArea a;
  a.setSize(800, 600);
  a.setPlacement(-5, 7, 320, 240);
  a.setPosition2(9, 11);
  FILE* f = tmpfile();
  a.write(f);
  rewind(f);
  char text[128] = "";
  size_t n = fread(text, 1, sizeof text - 1, f);
  text[n] = 0;
  EXPECT_STREQ(text, "800\t600\n320\t240\n-5\t7\n9\t11\n");
  rewind(f);
  TestArea b;
  ASSERT_EQ(b.read(f, 610), 1);
  EXPECT_EQ(b.posX, -5);
  EXPECT_EQ(b.pos2Y, 11);
  EXPECT_EQ(b.designHeight, 240);
  fclose(f);
  FILE* cut = tmpfile();
  fputs("800\t600\n320\n", cut);
  rewind(cut);
  TestArea c;
  EXPECT_EQ(c.read(cut, 610), 0);
  EXPECT_EQ(c.width, 800) << "what was read before stays";
  EXPECT_EQ(c.designWidth, 300);
  fclose(cut);
}
