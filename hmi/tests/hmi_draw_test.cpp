// Drawing of the HMI's sprites, of the edit frame with its handles and of the scroll strip,
// rendered offscreen and read back as pixels (the pixel view: origin lower left, y up, one
// design unit per pixel).
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "draw/opengl_lib.h"
#include "draw/tests/support/offscreen_gl.h"
#include "hmi/tests/sprite_test_env.h"

namespace {

// Packed 0xBBGGRR as the drawing context takes it, read back as red, green, blue.
void expectColor(int x, int y, int packed) {
  const Rgba p = readPixel(x, y);
  EXPECT_NEAR(p.r, packed & 0xFF, 2) << x << "," << y;
  EXPECT_NEAR(p.g, (packed >> 8) & 0xFF, 2) << x << "," << y;
  EXPECT_NEAR(p.b, (packed >> 16) & 0xFF, 2) << x << "," << y;
}

void expectGrey(int x, int y, int level) {
  const Rgba p = readPixel(x, y);
  EXPECT_NEAR(p.r, level, 2) << x << "," << y;
  EXPECT_NEAR(p.g, level, 2) << x << "," << y;
  EXPECT_NEAR(p.b, level, 2) << x << "," << y;
}

class HmiDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_OFFSCREEN_GL();
    resetPixelView();
    gl.setColor(1.0f, 1.0f, 1.0f);
  }
  OpenGlLib gl{"hmi"};
};

TEST_F(HmiDrawTest, CurrentSpritesThroughTheCompanionOrTheirOwnDraw) {
  MemoryIds ids{100};
  SpriteInstall install;
  ASSERT_EQ(SpriteConfig::loadCatalogue(), 1);
  HmiSprites hmi;
  hmi.plugins = &SpriteConfig::list();
  hmi.createManagers();
  ASSERT_EQ(hmi.managers.count(), 1);
  SpriteMgr* mgr = hmi.managers.get(0);
  ASSERT_EQ(mgr->createSprite("Lamp1", 0), nullptr);
  Sprite* lamp = mgr->findSprite("Lamp1");
  lamp->setColor(0x0000FF);  // red
  lamp->moveBy(100, 100);    // the 100 x 100 frame around (100, 100)
  ASSERT_EQ(hmi.current->count(), 1);

  hmi.drawCurrent(&gl);  // the companion fills the bounds in green
  expectColor(100, 100, 0x00FF00);
  expectColor(70, 130, 0x00FF00);
  expectColor(10, 10, 0x000000);
  expectColor(190, 190, 0x000000);

  resetPixelView();
  mgr->drawer = nullptr;  // without companion: the sprite's own draw, in its colour
  hmi.drawCurrent(&gl);
  expectColor(100, 100, 0x0000FF);
  expectColor(10, 10, 0x000000);

  resetPixelView();
  lamp->setVisible(0);
  hmi.drawCurrent(&gl);
  expectColor(100, 100, 0x000000);
}

TEST_F(HmiDrawTest, FrameHandlesByModeAndLock) {
  struct Case {
    int mode, locked;
    int centre, edge, corner;  // -1: not drawn (black inside the frame)
  };
  const Case cases[] = {
      {0, 0, -1, -1, -1},
      {9, 0, 0x807C, -1, -1},
      {1, 0, -1, 0x00FFFF, -1},
      {8, 0, -1, -1, 0x0A82DD},
      {1112, 0, 0x807C, 0x00FFFF, 0x0A82DD},
      {1112, 1, 0x807C, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + (c.locked ? " locked" : ""));
    resetPixelView();
    gl.setColor(1.0f, 1.0f, 1.0f);
    SpriteFrame frame;
    frame.x = frame.y = 100;
    frame.locked = c.locked;
    frame.update(1);
    frame.transform(nullptr, 1);
    frame.draw(&gl, c.mode);
    // The outline: white with mode 0, else the frame colour.
    const int lit = litPixels(48, 70, 53, 80);
    EXPECT_GT(lit, 0);
    // Away from the handles, the top edge is in the frame colour (white for mode 0).
    const Rgba top = readPixel(80, 150).b ? readPixel(80, 150) : readPixel(80, 149);
    EXPECT_EQ(top.b, 255);
    EXPECT_EQ(top.r, c.mode == 0 ? 255 : 0);
    expectColor(100, 100, c.centre < 0 ? 0x000000 : c.centre);
    // Handle 1 (left-edge middle) at (50, 100): filled 3 pixels in from its edges.
    if (c.edge >= 0) {
      expectColor(50, 101, c.edge);
    } else if (c.mode != 0) {
      EXPECT_EQ(litPixels(52, 98, 54, 102), 0);
    }
    if (c.corner >= 0) {
      expectColor(151, 49, c.corner);
    } else {
      EXPECT_EQ(litPixels(152, 46, 154, 48), 0);
    }
  }
}

TEST_F(HmiDrawTest, ScrollStripShowsTheClickedTriangle) {
  StripFrame strip;
  strip.x = strip.y = 100;
  strip.update(1);
  strip.transformStrip(nullptr);
  EXPECT_FLOAT_EQ(strip.stripWidth, 15);
  EXPECT_EQ(strip.scrollClick(120, 140, 5), 0);  // left of the strip
  struct Case {
    float clickY;
    int first, up, down;  // grey levels of the two triangles
  };
  strip.first = 2;
  const Case cases[] = {
      {-1, 2, 136, 136},   // no click: both grey
      {148, 1, 255, 136},  // the top third: up, the up triangle flashes
      {52, 2, 136, 255},   // the bottom third: down
      {100, 2, 136, 136},  // the middle third scrolls nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clickY);
    strip.direction = 0;
    if (c.clickY >= 0) {
      EXPECT_EQ(strip.scrollClick(142, c.clickY, 5), 1);
    }
    EXPECT_EQ(strip.first, c.first);
    resetPixelView();
    strip.drawStrip(&gl, 0);
    expectGrey(142, 140, c.up);
    expectGrey(142, 60, c.down);
    expectGrey(142, 100, 204);
    expectGrey(130, 100, 0);
  }
  // Mode 1117 outlines the strip in black (on a white background here).
  for (int mode : {0, 1117}) {
    resetPixelView();
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    strip.drawStrip(&gl, mode);
    int dark = 0;
    for (int x = 132; x < 139; x++)
      for (int y = 80; y < 120; y++)
        if (readPixel(x, y).r < 50) dark++;
    if (mode == 0) {
      EXPECT_EQ(dark, 0);
    } else {
      EXPECT_GT(dark, 0);
    }
  }
  glClearColor(0, 0, 0, 1);
}

}  // namespace
