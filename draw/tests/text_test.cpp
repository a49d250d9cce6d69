// Text of the drawing context, drawn offscreen and read back: GLUT bitmap and stroke text with
// their widths and boxes, styled text, font-file text with the font cache, formatted values and
// double-byte text; bitmap text from glyph textures against GLUT's own characters, batched text.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "draw/opengl_lib.h"
#include "draw/tests/support/offscreen_gl.h"
#include "platform/environment.h"
#include "platform/gl_surface.h"

namespace fs = std::filesystem;

namespace {

const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class TextTest : public testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_OFFSCREEN_GL();
    resetPixelView();
    ogl.setColor(0.0f, 1.0f, 0.0f);  // green pen
    ogl.bkgcol[0] = 1;      // red boxes
    ogl.bkgcol[1] = ogl.bkgcol[2] = 0;
  }
  // Every pixel of the surface after drawing on a cleared surface.
  static std::vector<unsigned char> pixelsOf(const std::function<void()>& draw) {
    resetPixelView();
    draw();
    std::vector<unsigned char> px(size_t(kTestSurfaceSize) * kTestSurfaceSize * 4);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kTestSurfaceSize, kTestSurfaceSize, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
  }
  // Lit pixels of the surface that show a channel the colour (r, g, b) does not have (above
  // 60 where the colour has 0): another colour, whatever the anti-aliased intensity.
  static int otherColoured(int r, int g, int b) {
    std::vector<unsigned char> px(size_t(kTestSurfaceSize) * kTestSurfaceSize * 4);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kTestSurfaceSize, kTestSurfaceSize, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    int n = 0;
    for (size_t i = 0; i < px.size(); i += 4) {
      const bool lit = px[i] > 127 || px[i + 1] > 127 || px[i + 2] > 127;
      if (lit &&
          ((r == 0 && px[i] > 60) || (g == 0 && px[i + 1] > 60) || (b == 0 && px[i + 2] > 60)))
        n++;
    }
    return n;
  }
  static bool haveDejaVu() { return fs::exists(kDejaVu); }
  OpenGlLib ogl{"text"};
};

#define REQUIRE_DEJAVU() \
  if (!haveDejaVu()) GTEST_FAIL() << "DejaVu fonts not installed (fonts-dejavu-core)"

}  // namespace

TEST_F(TextTest, FontIndicesAreClampedIntoTheTables) {
  const unsigned char* hello = reinterpret_cast<const unsigned char*>("Hello");
  EXPECT_EQ(ogl.textWidth("Hello", 9), glutBitmapLength(GLUT_BITMAP_HELVETICA_18, hello));
  EXPECT_EQ(ogl.textWidth("Hello", -1), glutBitmapLength(GLUT_BITMAP_9_BY_15, hello));
  EXPECT_EQ(ogl.textWidth("Hello", 4), glutBitmapLength(GLUT_BITMAP_HELVETICA_10, hello));
  EXPECT_NE(ogl.textWidth("Hello", 9), ogl.textWidth("Hello", 4));
  EXPECT_FLOAT_EQ(ogl.strokeTextWidth("Hello", 5, 0.5f),
                  0.5f * float(glutStrokeLength(GLUT_STROKE_MONO_ROMAN, hello)));
  EXPECT_FLOAT_EQ(ogl.strokeTextWidth("Hello", 0, 1),
                  float(glutStrokeLength(GLUT_STROKE_ROMAN, hello)));
  EXPECT_EQ(ogl.charWidth(3, 'W'), glutBitmapWidth(GLUT_BITMAP_TIMES_ROMAN_24, 'W'));
  EXPECT_FLOAT_EQ(ogl.strokeCharWidth(1, 2, 'W'),
                  2.0f * float(glutStrokeWidth(GLUT_STROKE_MONO_ROMAN, 'W')));
  EXPECT_EQ(ogl.textWidth(nullptr, 4), 0);
  EXPECT_EQ(ogl.strokeTextWidth(nullptr, 0, 1), 0);
}

TEST_F(TextTest, LineWidthZeroDrawsNoText) {
  const std::function<void()> draws[] = {
      [&] { ogl.drawText(20, 100, "Text", 4); },
      [&] { ogl.drawBoxedText(20, 100, "Text", 4); },
      [&] { ogl.drawStrokeText(20, 100, 0, "Text", 0.2f, 0); },
      [&] { ogl.drawBoxedStrokeText(20, 100, 0, "Text", 0.2f, 0); },
  };
  for (const auto& d : draws) {
    ogl.lineWidth = 1;
    resetPixelView();
    d();
    EXPECT_GT(litPixels(0, 0, 200, 200), 0);
    ogl.lineWidth = 0;
    resetPixelView();
    d();
    EXPECT_EQ(litPixels(0, 0, 200, 200), 0);
  }
}

TEST_F(TextTest, DefaultStyleLabelStaysInsideItsMeasuredBox) {
  TextStyle style;
  style.colour = 0x00FF00;  // a green label; in 2D the label layer draws with its colour as pen
  ogl.setColor(style.colour, 1.0f);
  const float x = 40, y = 100;
  const char* label = "LABEL 42";
  ogl.drawStyledText(x, y, label, &style);
  EXPECT_FLOAT_EQ(ogl.lineWidth, 1.2f) << "the style's text line width stays set";
  const int w = int(ogl.styleTextWidth(&style, label));
  ASSERT_GT(w, 20);
  // The box of boxed text: from the baseline up 12 pixels, as wide as the measured text.
  const int inside = litPixels(int(x), int(y), int(x) + w + 1, int(y) + 12);
  EXPECT_GT(inside, 20);
  EXPECT_EQ(litPixels(0, 0, 200, 200), inside) << "no pixel outside the measured box";
  EXPECT_EQ(otherColoured(0, 255, 0), 0) << "drawn in the label's colour";
  // Null and empty labels draw nothing.
  resetPixelView();
  ogl.drawStyledText(x, y, "", &style);
  ogl.drawStyledText(x, y, nullptr, &style);
  EXPECT_EQ(litPixels(0, 0, 200, 200), 0);
}

TEST_F(TextTest, BoxedTextBoxesOnlyIn2D) {
  ogl.drawBoxedText(50, 100, "Hi", 4);
  EXPECT_EQ(readPixel(47, 97).r, 255) << "the box reaches 4 pixels below and left";
  EXPECT_EQ(readPixel(50 + ogl.textWidth("Hi", 4) + 3, 111).r, 255);
  EXPECT_EQ(readPixel(45, 95).r, 0);
  EXPECT_GT(otherColoured(255, 0, 0), 0) << "the text in the pen colour over the box";
  resetPixelView();
  ogl.viewMode = VIEW_ORBIT;
  ogl.drawBoxedText(50, 100, "Hi", 4);
  EXPECT_EQ(otherColoured(0, 255, 0), 0) << "no box in a 3D view";
  EXPECT_GT(litPixels(0, 0, 200, 200), 0);
  ogl.viewMode = VIEW_2D;
  // Styled boxed text draws its box without the line-width test.
  resetPixelView();
  TextStyle style;
  ogl.lineWidth = 0;
  ogl.drawStyledBoxedText(50, 100, "Hi", &style);
  EXPECT_EQ(readPixel(47, 97).r, 255);
  EXPECT_FLOAT_EQ(ogl.lineWidth, 1.2f);
  EXPECT_GT(otherColoured(255, 0, 0), 0) << "then the text with the style's line width";
  glDisable(GL_DEPTH_TEST);
}

TEST_F(TextTest, StrokeTextScalesAndTurns) {
  const float scale = 0.2f;
  const float len = ogl.strokeTextWidth("ABC", 0, scale);
  ogl.drawStrokeText(20, 100, 0, "ABC", scale, 0);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH));
  const int all = litPixels(0, 0, 200, 200);
  EXPECT_GT(all, 0);
  EXPECT_EQ(litPixels(18, 98, int(20 + len) + 3, 100 + 30), all);
  // A quarter turn counter-clockwise: the text runs upwards, left of x = 20.
  resetPixelView();
  ogl.drawStrokeText(100, 40, 90, "ABC", scale, 0);
  const int turned = litPixels(0, 0, 200, 200);
  EXPECT_GT(turned, 0);
  EXPECT_EQ(litPixels(100 - 30, 38, 102, int(40 + len) + 3), turned);
  // The boxed form puts a box in the background colour behind it.
  resetPixelView();
  ogl.drawBoxedStrokeText(20, 100, 0, "ABC", scale, 0);
  EXPECT_EQ(readPixel(17, 97).r, 255);
  EXPECT_EQ(readPixel(int(20 + len) + 3, 111).r, 255);
}

TEST_F(TextTest, StyledText3DUsesTheStyleColour) {
  TextStyle style;
  style.colour = 0xFF0000;  // blue (0x00BBGGRR)
  ogl.setColor(0.0f, 0.0f, 0.0f);  // a black pen would draw nothing visible
  ogl.viewMode = VIEW_ORBIT;
  ogl.drawStyledText3D(50, 100, 0, "LABEL", &style);
  EXPECT_GT(litPixels(0, 0, 200, 200), 10);
  EXPECT_EQ(otherColoured(0, 0, 255), 0);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  // A stroke style names no bitmap font: nothing is drawn in 3D.
  resetPixelView();
  style.setGlutFont(TEXT_GLUT_STROKE, 0);
  ogl.drawStyledText3D(50, 100, 0, "LABEL", &style);
  EXPECT_EQ(litPixels(0, 0, 200, 200), 0);
  ogl.viewMode = VIEW_2D;
  glDisable(GL_DEPTH_TEST);
}

TEST_F(TextTest, FontFileTextLoadsFirstAndDrawsFromTheSecondCall) {
  REQUIRE_DEJAVU();
  TextStyle style;
  style.setFontFile(kDejaVu, 12);
  EXPECT_EQ(ogl.styleTextWidth(&style, "abc"), 0) << "not loaded yet";
  ogl.drawFontText(20, 100, "Label", &style);
  EXPECT_EQ(litPixels(0, 0, 200, 200), 0) << "the first call only loads";
  ASSERT_NE(style.fontFile->font, nullptr);
  ogl.drawFontText(20, 100, "Label", &style);
  EXPECT_GT(litPixels(0, 0, 200, 200), 0);
  EXPECT_EQ(otherColoured(0, 255, 0), 0);
  FtFont* f = style.fontFile->font;
  EXPECT_FLOAT_EQ(ogl.styleTextWidth(&style, "abc"), 3.0f * float(f->glyphWidth('a')));
  EXPECT_FLOAT_EQ(ogl.styleCharHeight(&style, 'b'), float(f->glyphRows('b')));
  // Text is drawn literally: "%d" shows as its two characters.
  ogl.drawFontText(20, 100, "100%d", &style);
  int sum = 0;
  for (const char* p = "100%d"; *p; p++) sum += f->glyphWidth(*p);
  EXPECT_EQ(f->lastWidth, sum);
  // The styled forms dispatch to the font file.
  resetPixelView();
  ogl.drawStyledText(20, 100, "Styled", &style);
  EXPECT_GT(litPixels(0, 0, 200, 200), 0);
  // The boxed form boxes the last width and the height of an 'a'.
  resetPixelView();
  ogl.drawFontBoxedText(20, 100, "Boxed", &style);
  EXPECT_EQ(readPixel(17, 97).r, 255);
}

TEST_F(TextTest, FontValueFormatsOnlyOneFloatingConversion) {
  REQUIRE_DEJAVU();
  TextStyle style;
  style.setFontFile(kDejaVu, 12);
  FtFont* f = ogl.getFont(style.fontFile);
  ASSERT_NE(f, nullptr);
  auto text = [&](const char* t) {
    return pixelsOf([&] { ogl.drawFontText(10, 100, t, &style); });
  };
  auto value = [&](const char* format, float v) {
    return pixelsOf([&] { ogl.drawFontValue(10, 100, format, *f, v); });
  };
  struct Case {
    const char* format;
    const char* shown;
  } cases[] = {
      {"%.1f", "2.5"},
      {"alt %6.2f m", "alt   2.50 m"},
      {"%g%%", "2.5%"},
      {"%lf", "2.500000"},
      {"%d", "%d"},
      {"%s", "%s"},
      {"%n", "%n"},
      {"%f %f", "%f %f"},
      {"%*f", "%*f"},
      {"%Lf", "%Lf"},
      {"%-999f", "2.500000"},        // a width of three digits is taken
      {"%9999999f", "%9999999f"},    // a width printf would spend seconds on
      {"%.999999999f", "%.999999999f"},
      {"no value", "no value"},
  };
  for (const auto& c : cases) EXPECT_EQ(value(c.format, 2.5f), text(c.shown)) << c.format;
  EXPECT_NE(value("%.1f", 2.5f), text("2.6")) << "the comparison sees the digits";
}

TEST_F(TextTest, FontCacheSharesByFileNameAndSize) {
  REQUIRE_DEJAVU();
  const fs::path dir = fs::path(testTempDir()) / "text_test_fonts";
  fs::create_directories(dir);
  fs::copy_file(kDejaVu, dir / "DejaVuSans.ttf", fs::copy_options::overwrite_existing);
  TextStyle a, b, c, missing;
  a.setFontFile((dir / "DejaVuSans.ttf").c_str(), 12);
  b.setFontFile("D:\\other\\DEJAVUSANS.TTF", 12);  // not on disk: found in the cache by name
  c.setFontFile(kDejaVu, 20);
  missing.setFontFile((dir / "none.ttf").c_str(), 12);
  FtFont* fa = ogl.getFont(a.fontFile);
  ASSERT_NE(fa, nullptr);
  EXPECT_EQ(ogl.getFont(b.fontFile), fa);
  EXPECT_EQ(ogl.fontCache.nbElem(), 1);
  EXPECT_NE(ogl.getFont(c.fontFile), fa) << "another size is another font";
  EXPECT_EQ(ogl.fontCache.nbElem(), 2);
  EXPECT_EQ(ogl.getFont(missing.fontFile), nullptr);
  EXPECT_EQ(ogl.fontCache.nbElem(), 2) << "a font that fails is not cached";
  // Releasing through one style empties the entry; the other style sharing it forgets it
  // instead of drawing with a deleted font.
  ogl.releaseFont(a.fontFile);
  EXPECT_EQ(a.fontFile->font, nullptr);
  EXPECT_EQ(ogl.fontCache.nbElem(), 2);
  EXPECT_EQ(ogl.fontCache.get(0)->name, nullptr);
  EXPECT_EQ(ogl.fontCache.get(0)->size, -1);
  EXPECT_EQ(ogl.styleCharWidth(&b, 'a'), 0);
  ogl.drawFontText(20, 100, "shared", &b);  // b's path does not exist: nothing to load
  EXPECT_EQ(b.fontFile->font, nullptr);
  FtFont* again = ogl.getFont(a.fontFile);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(ogl.fontCache.nbElem(), 3) << "loaded again into a new entry";
  EXPECT_EQ(ogl.getFont(b.fontFile), again);
  // Clearing the cache leaves no record with a font to draw.
  ogl.clearFontCache();
  EXPECT_EQ(ogl.fontCache.nbElem(), 0);
  EXPECT_EQ(ogl.styleCharWidth(&a, 'a'), 0);
  EXPECT_EQ(ogl.styleCharWidth(&c, 'a'), 0);
  fs::remove_all(dir);
}

TEST_F(TextTest, AFaceThatFailedIsNotTriedAgainUntilItsPathChanges) {
  REQUIRE_DEJAVU();
  const fs::path dir = fs::path(testTempDir()) / "text_test_failed_faces";
  fs::create_directories(dir);
  TextStyle style;
  style.setFontFile((dir / "later.ttf").c_str(), 12);
  ogl.drawFontText(20, 100, "Label", &style);
  EXPECT_EQ(style.fontFile->font, nullptr);
  // The file appears under the same path: the failure is remembered, nothing is drawn.
  fs::copy_file(kDejaVu, dir / "later.ttf", fs::copy_options::overwrite_existing);
  fs::copy_file(kDejaVu, dir / "other.ttf", fs::copy_options::overwrite_existing);
  ogl.drawFontText(20, 100, "Label", &style);
  ogl.drawFontText(20, 100, "Label", &style);
  EXPECT_EQ(style.fontFile->font, nullptr);
  EXPECT_EQ(litPixels(0, 0, 200, 200), 0);
  // Another path loads, and so does the first one once the font cache is cleared.
  TextStyle other;
  other.setFontFile((dir / "other.ttf").c_str(), 12);
  EXPECT_NE(ogl.getFont(other.fontFile), nullptr);
  ogl.clearFontCache();
  EXPECT_NE(ogl.getFont(style.fontFile), nullptr);
  ogl.clearFontCache();
  fs::remove_all(dir);
}

TEST_F(TextTest, DoubleByteTextUsesTheChineseFontReadOnce) {
  if (!fs::exists("/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"))
    GTEST_FAIL() << "no CJK font installed (fonts-wqy-zenhei)";
  const char* saved = getenv("CHINESE_FONT");
  const std::string keep = saved ? saved : "";
  envUnset("CHINESE_FONT");  // the default face, which falls back to the installed CJK font
  ogl.ghDC = offscreenSurface();
  DbcsFont* font = ogl.createDbcsFont(40);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->size, 40);
  ogl.drawDbcsText(50, 80, 0, "\xB0\xA1", font);
  EXPECT_GT(litPixels(50, 70, 110, 140), 50);
  EXPECT_EQ(otherColoured(0, 255, 0), 0);
  // The face was read once: a later change of the variable does not matter.
  envSet("CHINESE_FONT", "/nowhere/none.ttf");
  DbcsFont* second = ogl.createDbcsFont(20);
  resetPixelView();
  ogl.drawDbcsText(50, 80, 0, "\xB0\xA1", second);
  EXPECT_GT(litPixels(0, 0, 200, 200), 20);
  delete second;
  delete font;
  if (saved)
    envSet("CHINESE_FONT", keep.c_str());
  else
    envUnset("CHINESE_FONT");
  ogl.ghDC = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Bitmap text from glyph textures: the pixels GLUT's own characters set

namespace {

std::vector<unsigned char> surfacePixels() {
  std::vector<unsigned char> px(size_t(kTestSurfaceSize) * kTestSurfaceSize * 4);
  glFinish();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kTestSurfaceSize, kTestSurfaceSize, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  return px;
}

// GLUT's characters one by one at the raster position (x, y, z), in the colour (r, g, b).
void glutCharacters(float x, float y, float z, const char* text, int index, const float rgb[3]) {
  glColor3f(rgb[0], rgb[1], rgb[2]);
  glRasterPos3f(x, y, z);
  for (const char* p = text; *p; p++)
    glutBitmapCharacter(glutBitmapFontHandle(TextStyle::bitmapFont(index)),
                        static_cast<unsigned char>(*p));
}

// Pixels whose colour differs by more than 2 in a channel.
int differingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  int n = 0;
  for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
    for (int c = 0; c < 3; c++)
      if (std::abs(int(a[i + c]) - int(b[i + c])) > 2) {
        n++;
        break;
      }
  return n;
}

std::vector<float> rasterPosition() {
  std::vector<float> p(4, 0.0f);
  glGetFloatv(GL_CURRENT_RASTER_POSITION, p.data());
  return p;
}

}  // namespace

TEST_F(TextTest, BitmapTextSetsTheSamePixelsAsGlutCharacters) {
  const float green[3] = {0, 1, 0}, orange[3] = {1, 0.5f, 0.25f}, white[3] = {1, 1, 1};
  struct Case {
    const char* what;
    int index;
    float x, y;
    const char* text;
    const float* rgb;
    bool drawn;
  };
  const Case cases[] = {
      {"9 by 15", 0, 20, 100, "Alpha Bravo 42", green, true},
      {"8 by 13", 1, 20, 100, "Alpha Bravo 42", green, true},
      {"Times 10", 2, 20, 100, "Alpha Bravo 42", orange, true},
      {"Times 24", 3, 5, 100, "Wide gyp", white, true},
      {"Helvetica 10", 4, 20, 100, "Alpha Bravo 42", green, true},
      {"Helvetica 12", 5, 20, 100, "Alpha Bravo 42", orange, true},
      {"Helvetica 18", 6, 5, 100, "Quick jig", white, true},
      {"every printable byte", 0, 1, 150, " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMN", green,
       true},
      {"lower case and signs", 5, 1, 150, "OPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~",
       white, true},
      {"Latin-1 bytes", 6, 10, 60, "\xC9t\xE9 \xE0 \xD8rsted \xDF\xFF", orange, true},
      {"a position between pixels", 5, 20.6f, 99.4f, "Fraction", green, true},
      {"running out on the right", 6, 150, 100, "Long label running out", white, true},
      {"descenders below the bottom edge", 6, 20, 1.5f, "gjpqy", white, true},
      {"an anchor left of the surface draws nothing", 5, -3, 100, "Hidden", green, false},
      {"an anchor above the surface draws nothing", 5, 20, 201, "Hidden", green, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    resetPixelView();
    glutCharacters(c.x, c.y, 0, c.text, c.index, c.rgb);
    const std::vector<float> glutEnd = rasterPosition();
    const std::vector<unsigned char> expected = surfacePixels();
    const int lit = litPixels(0, 0, kTestSurfaceSize, kTestSurfaceSize);
    EXPECT_EQ(lit > 0, c.drawn);

    resetPixelView();
    ogl.setColor(c.rgb[0], c.rgb[1], c.rgb[2]);
    ogl.drawText(c.x, c.y, c.text, c.index);
    EXPECT_EQ(differingPixels(surfacePixels(), expected), 0);
    EXPECT_EQ(litPixels(0, 0, kTestSurfaceSize, kTestSurfaceSize), lit);
    EXPECT_EQ(rasterPosition(), glutEnd) << "the raster position moves on as GLUT moves it";

    // Gathered in a batch, where the place is found without the driver, under a moved and
    // scaled model-view (the anchor given in its units).
    resetPixelView();
    glTranslatef(7, -3, 0);
    glScalef(0.5f, 2.0f, 1.0f);
    ogl.beginTextBatch();
    ogl.drawText((c.x - 7) * 2.0f, (c.y + 3) / 2.0f, c.text, c.index);
    ogl.endTextBatch();
    EXPECT_EQ(differingPixels(surfacePixels(), expected), 0) << "in a batch";
  }
}

TEST_F(TextTest, BitmapTextIn3DSetsTheSamePixelsAsGlutCharacters) {
  const float yellow[3] = {1, 1, 0};
  auto view = [] {
    resetPixelView();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60, 1, 1, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0, 0, -10);
    glRotatef(30, 1, 0, 0);
  };
  const struct {
    float x, y, z;
  } anchors[] = {{-3.0f, 0.5f, 0.2f}, {0.37f, -2.21f, 1.5f}, {-5.5f, 4.0f, -3.0f}};
  ogl.viewMode = VIEW_ORBIT;
  for (const auto& at : anchors) {
    SCOPED_TRACE(at.x);
    view();
    glDisable(GL_DEPTH_TEST);
    glutCharacters(at.x, at.y, at.z, "Orbit label", 5, yellow);
    const std::vector<unsigned char> expected = surfacePixels();
    ASSERT_GT(litPixels(0, 0, kTestSurfaceSize, kTestSurfaceSize), 20);
    view();
    ogl.setColor(yellow[0], yellow[1], yellow[2]);
    ogl.drawText3D(at.x, at.y, at.z, "Orbit label", 5);
    EXPECT_EQ(differingPixels(surfacePixels(), expected), 0);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)) << "the depth test is on again after the text";
  }
  ogl.viewMode = VIEW_2D;
  glDisable(GL_DEPTH_TEST);
}

TEST_F(TextTest, BatchedTextIsDrawnAtTheOutermostEndOverWhatCameMeanwhile) {
  const float green[3] = {0, 1, 0};
  // Expected: a red block, then the two labels over it, as GLUT draws them.
  resetPixelView();
  glColor3f(1, 0, 0);
  glRecti(10, 90, 150, 130);
  glutCharacters(20, 100, 0, "First", 6, green);
  glutCharacters(20, 115, 0, "Second", 5, green);
  const std::vector<unsigned char> expected = surfacePixels();

  resetPixelView();
  ogl.setColor(0.0f, 1.0f, 0.0f);
  ogl.beginTextBatch();
  ogl.drawText(20, 100, "First", 6);
  ogl.beginTextBatch();
  ogl.drawText(20, 115, "Second", 5);
  ogl.endTextBatch();
  EXPECT_EQ(litPixels(0, 0, kTestSurfaceSize, kTestSurfaceSize), 0) << "nothing before the end";
  glColor3f(1, 0, 0);
  glRecti(10, 90, 150, 130);
  ogl.endTextBatch();
  EXPECT_EQ(differingPixels(surfacePixels(), expected), 0);
  // Text placed at its own raster position (3D text, drawn with the depth test off) is drawn
  // at once even while a batch is open.
  resetPixelView();
  ogl.viewMode = VIEW_ORBIT;
  ogl.beginTextBatch();
  ogl.drawText3D(20, 100, 0, "Now", 5);
  EXPECT_GT(litPixels(0, 0, kTestSurfaceSize, kTestSurfaceSize), 10);
  ogl.endTextBatch();
  ogl.viewMode = VIEW_2D;
  glDisable(GL_DEPTH_TEST);
  // An end without a beginning changes nothing, and text is drawn at once again.
  ogl.endTextBatch();
  resetPixelView();
  ogl.drawText(20, 100, "First", 6);
  EXPECT_GT(litPixels(0, 0, kTestSurfaceSize, kTestSurfaceSize), 20);
}

// A batch draws a text it has seen before as one quad of its own (its glyphs put together
// once): many labels on top of each other, in many colours, the same text in many places,
// texts sharing their beginnings, more texts than the first label rows hold (the rows grow),
// and more than they hold at their tallest (those drawn glyph by glyph), set the pixels GLUT's
// characters set when drawn in the same order. A later batch that uses few of the kept labels
// makes room again.
TEST_F(TextTest, BatchedLabelsSetTheSamePixelsAsGlutCharactersDrawnInOrder) {
  struct Label {
    float x, y;
    std::string text;
    float rgb[3];
  };
  auto labels = [](int count, int distinct, uint32_t seed) {
    std::vector<Label> out;
    uint32_t state = seed;
    auto next = [&state] {
      state = state * 1664525u + 1013904223u;
      return state >> 8;
    };
    for (int i = 0; i < count; i++) {
      Label l;
      l.x = float(next() % 220) - 20.0f + float(next() % 4) * 0.25f;
      l.y = float(next() % 220) - 10.0f;
      const int k = int(next() % uint32_t(distinct));
      l.text = "unit " + std::to_string(k) + (k % 3 == 0 ? " gyp" : " WW");
      for (float& c : l.rgb) c = float(next() % 256) / 255.0f;
      out.push_back(l);
    }
    return out;
  };
  auto glutPicture = [](const std::vector<Label>& ls, int index) {
    return pixelsOf([&] {
      for (const Label& l : ls) glutCharacters(l.x, l.y, 0, l.text.c_str(), index, l.rgb);
    });
  };
  auto batchPicture = [this](const std::vector<Label>& ls, int index) {
    return pixelsOf([&] {
      ogl.beginTextBatch();
      for (const Label& l : ls) {
        ogl.setColor(l.rgb[0], l.rgb[1], l.rgb[2]);
        ogl.drawText(l.x, l.y, l.text.c_str(), index);
        ogl.popColor();
      }
      ogl.endTextBatch();
    });
  };
  struct Case {
    const char* what;
    int index, count, distinct;
    int kept;   // labels kept when drawn again, against those kept after the first time
    int leastKept = 0;   // labels kept after the first time at least
  };
  const Case cases[] = {
      {"a crowd of few texts", 5, 600, 40, 0},   // the same labels
      {"a crowd in a tall font", 3, 300, 60, 0},
      // The rows grow while the batch is open: the quads gathered before keep their glyphs.
      {"more texts than the first label rows hold", 3, 3000, 1000000, 0, 2000},
      {"more texts than the label rows hold at their tallest", 6, 20000, 1000000, 0},
      {"then few texts again: the rows are emptied for them", 6, 200, 30, -1},   // fewer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Label> ls = labels(c.count, c.distinct, uint32_t(c.count));
    const auto expected = glutPicture(ls, c.index);
    EXPECT_EQ(differingPixels(batchPicture(ls, c.index), expected), 0);
    const int kept = textLabelsKept();
    EXPECT_GT(kept, 0);
    EXPECT_GE(kept, c.leastKept) << "labels that found no room in the label rows";
    // Drawn again: the kept labels alone (or with the glyphs of the ones that found no room).
    EXPECT_EQ(differingPixels(batchPicture(ls, c.index), expected), 0) << "again";
    if (c.kept == 0) {
      EXPECT_EQ(textLabelsKept(), kept) << "a label is put together once";
    } else {
      EXPECT_LT(textLabelsKept(), kept - 1000);
    }
  }
}

TEST_F(TextTest, GlyphTexturesAreMadeAgainInALaterContext) {
  const float green[3] = {0, 1, 0};
  // A context of its own draws text (its glyph texture is made there) and is destroyed; the
  // next context, which may come back with the same key, fills its first texture white.
  GlContext* first = surfaceCreateContext(offscreenSurface());
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(surfaceMakeCurrent(offscreenSurface(), first));
  resetPixelView();
  ogl.drawText(20, 100, "Before", 5);
  EXPECT_GT(litPixels(0, 0, kTestSurfaceSize, kTestSurfaceSize), 10);
  const void* firstKey = surfaceCurrentContextKey();
  surfaceDeleteContext(first);
  GlContext* second = surfaceCreateContext(offscreenSurface());
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(surfaceMakeCurrent(offscreenSurface(), second));
  if (surfaceCurrentContextKey() != firstKey)
    std::fprintf(stderr, "note: the later context came back with another key\n");
  GLuint other = 0;
  glGenTextures(1, &other);
  glBindTexture(GL_TEXTURE_2D, other);
  std::vector<unsigned char> white(64 * 64 * 4, 255);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  resetPixelView();
  glutCharacters(20, 100, 0, "After", 5, green);
  const std::vector<unsigned char> expected = surfacePixels();
  resetPixelView();
  ogl.setColor(0.0f, 1.0f, 0.0f);
  ogl.drawText(20, 100, "After", 5);
  EXPECT_EQ(differingPixels(surfacePixels(), expected), 0);
  surfaceDeleteContext(second);
  std::string why;
  ASSERT_TRUE(useOffscreenGl(&why)) << why;
}
