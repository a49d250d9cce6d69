// Label of hmi_label, loaded through the sprite loader and drawn offscreen: its text through
// FreeType with the install's Vanilla.ttf (DejaVu Sans in the test install), double-byte text
// with the face CHINESE_FONT names (WenQuanYi Zen Hei), its background modes and its records.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/folders.h"
#include "core/paths.h"
#include "plugins/hmi_label/hmi_label.h"
#include "plugins/widget_frame/tests/widget_test_env.h"

namespace {

constexpr const char* kCjkFace = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";
constexpr int kWhite = 0xFFFFFF;

int countWhite(int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; y++)
    for (int x = x0; x < x1; x++) {
      const Rgba p = readPixel(x, y);
      n += p.r > 200 && p.g > 200 && p.b > 200;
    }
  return n;
}

class LabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(w.error, "");
    ASSERT_EQ(w.loaded, 7);
    mgr = w.mgr<WidgetMgr>("Label");
  }
  Label* make(const char* name) {
    EXPECT_EQ(mgr->createSprite(name, 0), nullptr);
    auto* l = static_cast<Label*>(mgr->findSprite(name));
    l->moveBy(100, 100);  // the box 60..140 x 85..115
    l->layout();
    return l;
  }
  // Twice: a font file's text shows from the second draw on (the first loads the font).
  void draw() {
    for (int i = 0; i < 2; i++) {
      resetPixelView();
      w.hmi->drawCurrent(&gl);
    }
  }
  WidgetInstall w;
  WidgetMgr* mgr = nullptr;
  OpenGlLib gl{"label"};
};

TEST_F(LabelTest, NewLabel) {
  Label* l = make("tag");
  EXPECT_STREQ(l->text, "yours");
  EXPECT_EQ(l->frame.w, 80);
  EXPECT_EQ(l->frame.h, 30);
  EXPECT_EQ(l->visible, 1);
  EXPECT_EQ(l->style.kind, TEXT_FONT_FILE);
  ASSERT_NE(l->style.fontFile, nullptr);
  EXPECT_EQ(std::string(l->style.fontFile->path),
            std::string(getCorvaneDir()) + "/Data/Resource/Fonts/Vanilla.ttf");
  EXPECT_EQ(l->style.fontFile->size, 10);
  EXPECT_FLOAT_EQ(l->textX, 65);
  EXPECT_FLOAT_EQ(l->textY, 95);
  l->setText(std::string(100, 'x').c_str());
  EXPECT_EQ(std::strlen(l->text), 79u);
}

TEST_F(LabelTest, TextOnlyFromZoomPointEightAndBackgroundModes) {
  REQUIRE_OFFSCREEN_GL();
  Label* l = make("tag");
  l->setColor(0x000080);  // dark red box
  l->style.colour = kWhite;
  l->setText("HHHH");
  struct Case {
    float zoom;
    int mode, alpha;
    bool text;
    int red;  // the box's red where no text is
  };
  const Case cases[] = {
      {0.7f, 1, 50, false, 0x80}, {1.0f, 1, 50, true, 0x80}, {0.8f, 0, 50, true, 0},
      {0.7f, 2, 25, false, 96},  // alpha 0.25 of transparency: 0.75 of 0x80 over black
      {0.7f, 0, 25, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom * 100 + c.mode);
    w.hmi->zoom = c.zoom;
    l->backgroundMode = c.mode;
    l->alphaPercent = c.alpha;
    draw();
    EXPECT_EQ(countWhite(60, 85, 140, 115) > 20, c.text);
    EXPECT_NEAR(readPixel(130, 110).r, c.red, 3);
    EXPECT_EQ(readPixel(130, 110).g, 0);
    EXPECT_EQ(litPixels(0, 0, 200, 80), 0);
    EXPECT_FLOAT_EQ(gl.transparency, 0.0f);
  }
}

TEST_F(LabelTest, DoubleByteTextWithItsOwnFont) {
  REQUIRE_OFFSCREEN_GL();
  ASSERT_TRUE(fileExists(kCjkFace)) << "fonts-wqy-zenhei is not installed";
  setenv("CHINESE_FONT", kCjkFace, 1);
  gl.ghDC = offscreenSurface();
  Label* l = make("cjk");
  l->style.colour = kWhite;
  l->setText("\xe4\xb8\xad\xe6\x96\x87");  // two CJK characters in UTF-8
  draw();
  ASSERT_NE(l->dbcsFont, nullptr);
  EXPECT_EQ(l->dbcsFont->size, 18);  // a font-file style draws at 18
  EXPECT_GT(countWhite(60, 80, 140, 130), 20);
  Sprite* copy = l->clone(0, 0);
  EXPECT_EQ(static_cast<Label*>(copy)->dbcsFont, nullptr);
  EXPECT_STREQ(static_cast<Label*>(copy)->text, l->text);
  delete copy;
  gl.ghDC = nullptr;
}

TEST_F(LabelTest, RecordsByVersion) {
  struct Case {
    int v;
    std::string styleLine, modeLine;
    int kind, index, colour;
    float scale, width, angle;
  };
  const Case cases[] = {
      {40, "2\t1\t1.500000\t2.000000\t30.000000\n", "255\t2\t30\n", TEXT_GLUT_STROKE, 2, 255,
       1.5f, 2.0f, 30.0f},
      {45, "3\t0\t9\t0.800000\t1.000000\t0.000000\n", "255\t2\t30\n", TEXT_GLUT_BITMAP, 3, 255,
       0.8f, 1.0f, 0.0f},
  };
  const std::string longText(100, 'y');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    auto* l = static_cast<Label*>(mgr->newSprite());
    const std::string text = longText + "\n" + c.styleLine + c.modeLine +
                             "10.000000\t20.000000\t90.000000\t40.000000\n" +
                             spriteRecordText(c.v, 610, SP_Label, "old", 1);
    std::string rest = "?";
    ASSERT_EQ(readRecordText(l, text, c.v, 610, &rest), 1) << text;
    EXPECT_EQ(rest, "");
    EXPECT_EQ(std::strlen(l->text), 79u);
    EXPECT_EQ(l->backgroundMode, 2);
    EXPECT_EQ(l->alphaPercent, 30);
    EXPECT_EQ(l->frame.w, 90);
    EXPECT_EQ(l->style.kind, c.kind);
    EXPECT_EQ(l->style.fontIndex, c.index);
    EXPECT_EQ(l->style.colour, c.colour);
    EXPECT_FLOAT_EQ(l->style.scale, c.scale);
    EXPECT_FLOAT_EQ(l->style.textLineWidth, c.width);
    EXPECT_FLOAT_EQ(l->style.factor3, c.angle);
    EXPECT_EQ(l->style.fontFile, nullptr);
    delete l;
  }
  // Version 51 holds no old style line and the style itself; written and read back alike.
  Label* l = make("tag");
  l->backgroundMode = 1;
  l->setText("two words");
  const std::string text = recordOf(l);
  EXPECT_EQ(text.rfind("two@words\n1\t50\n", 0), 0u) << text.substr(0, 30);
  auto* back = static_cast<Label*>(mgr->newSprite());
  std::string rest = "?";
  ASSERT_EQ(readRecordText(back, text, 51, 610, &rest), 1);
  EXPECT_EQ(rest, "");
  EXPECT_STREQ(back->text, "two words");
  ASSERT_NE(back->style.fontFile, nullptr);
  EXPECT_EQ(recordOf(back), text);
  delete back;
}

}  // namespace
