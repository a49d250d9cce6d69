// FreeType bitmap fonts and tessellated outline fonts, drawn offscreen and read back.
#include "draw/fonts.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "draw/tests/support/offscreen_gl.h"
#include "platform/gl_surface.h"

namespace fs = std::filesystem;

namespace {

const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kCjk = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";

std::string readFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint32_t be32(const unsigned char* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// A copy of DejaVu whose glyph 0 claims 32767 contours: the face opens, the glyph does not load.
std::string brokenGlyphFont() {
  std::string b = readFile(kDejaVu);
  if (b.size() < 12) return std::string();
  auto* u = reinterpret_cast<unsigned char*>(&b[0]);
  const int tables = (u[4] << 8) | u[5];
  uint32_t head = 0, loca = 0, glyf = 0;
  for (int i = 0; i < tables; i++) {
    const unsigned char* e = u + 12 + 16 * i;
    if (!memcmp(e, "head", 4)) head = be32(e + 8);
    if (!memcmp(e, "loca", 4)) loca = be32(e + 8);
    if (!memcmp(e, "glyf", 4)) glyf = be32(e + 8);
  }
  const bool longOffsets = ((u[head + 50] << 8) | u[head + 51]) != 0;
  const uint32_t first = longOffsets ? be32(u + loca) : 2u * ((u[loca] << 8) | u[loca + 1]);
  u[glyf + first] = 0x7f;
  u[glyf + first + 1] = 0xff;
  std::string path = testTempDir() + "broken_glyph.ttf";
  std::ofstream(path, std::ios::binary) << b;
  return path;
}

std::string ftLogText() {
  ftDoneLibrary();  // flushes and closes the log
  return readFile("./free_type.err");
}

// The log "./free_type.err" lies in the working folder: each test runs in a folder of this
// program's own, so that no other program writing its log there at the same time is read.
class FontsFreeType : public testing::Test {
 protected:
  void SetUp() override {
    ftDoneLibrary();
    saved = fs::current_path();
    work = fs::path(testTempDir()) / "fonts_test_cwd";
    fs::create_directories(work);
    fs::current_path(work);
  }
  void TearDown() override {
    ftDoneLibrary();  // the next user opens the log in the folder it runs in
    fs::current_path(saved);
    fs::remove_all(work);
  }
  // A bitmap face of one glyph (the space) in the working folder: its "SIZE" line, its box
  // (standing on the baseline) and its bitmap lines; the path.
  std::string bdfFace(const char* name, const char* size, int w, int h, const char* bitmap) {
    const std::string path = (work / name).string();
    std::ofstream(path) << "STARTFONT 2.2\nFONT -test-medium-r-normal--8-80-75-75-c-80-iso8859-1\n"
                        << "SIZE " << size << "\nFONTBOUNDINGBOX " << w << " " << h << " 0 0\n"
                        << "STARTPROPERTIES 2\nFONT_ASCENT " << h << "\nFONT_DESCENT 0\n"
                        << "ENDPROPERTIES\nCHARS 1\nSTARTCHAR space\nENCODING 32\n"
                        << "SWIDTH 500 0\nDWIDTH " << w << " 0\nBBX " << w << " " << h
                        << " 0 0\n" << bitmap << "ENDCHAR\nENDFONT\n";
    return path;
  }
  fs::path saved, work;
};

}  // namespace

TEST_F(FontsFreeType, MissingFaceIsLoggedAndRefused) {
  FtFont font;
  EXPECT_EQ(font.init("/no/such/face.ttf", 12), 0);
  EXPECT_EQ(font.glyphWidth('A'), 0);
  EXPECT_EQ(ftLogText(), "FT_New_Face failed (probably a problem with: /no/such/face.ttf)");
}

// The log is made by its first message: a library set up and used without a failure leaves
// no file in the working folder.
TEST_F(FontsFreeType, LogIsMadeByItsFirstMessageOnly) {
  ASSERT_EQ(ftInitLibrary(), 1);
  FtFont font;
  EXPECT_EQ(font.init(kDejaVu, 12), 1);
  ftDoneLibrary();
  EXPECT_FALSE(fs::exists(fs::symlink_status(work / "free_type.err")));
  EXPECT_EQ(font.init("/no/such/face.ttf", 12), 0);
  EXPECT_EQ(ftLogText(), "FT_New_Face failed (probably a problem with: /no/such/face.ttf)");
}

// Whatever is planted under the log's name that is not a regular file of that one name (a
// link to a file of its owner's, a link to nowhere, a second name of that file, a folder, a
// FIFO, which would hold the program at its opening) is left as it is, written neither
// through nor over, and the refusal said on stderr.
TEST_F(FontsFreeType, LogIsNeverOpenedThroughALinkOrOntoAnotherFile) {
  const fs::path log = work / "free_type.err";
  const fs::path target = work / "precious.txt";
  struct Case {
    const char* what;
    void (*plant)(const fs::path& log, const fs::path& target);
    const char* said;
  };
  const Case cases[] = {
      {"a link to a file",
       [](const fs::path& l, const fs::path& t) { fs::create_symlink(t, l); },
       "it is a symbolic link"},
      {"a link to nowhere",
       [](const fs::path& l, const fs::path& t) { fs::create_symlink(t.string() + ".new", l); },
       "it is a symbolic link"},
      {"a second name of a file",
       [](const fs::path& l, const fs::path& t) { fs::create_hard_link(t, l); },
       "the file has other names (hard links)"},
      {"a folder", [](const fs::path& l, const fs::path&) { fs::create_directory(l); },
       "it is a folder"},
      {"a FIFO without a reader",
       [](const fs::path& l, const fs::path&) { ASSERT_EQ(mkfifo(l.c_str(), 0600), 0); },
       "it is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(target.string()) << "kept";
    c.plant(log, target);
    testing::internal::CaptureStderr();
    FtFont font;
    EXPECT_EQ(font.init("/no/such/face.ttf", 12), 0);
    EXPECT_EQ(font.init("/no/such/other.ttf", 12), 0);
    ftDoneLibrary();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, std::string("./free_type.err is not written: ") + c.said + "\n");
    EXPECT_EQ(readFile(target.c_str()), "kept");
    EXPECT_FALSE(fs::exists(target.string() + ".new"));
    fs::remove(log);
    fs::remove(target);
  }
}

// However much FreeType has to say, the log stops at 1 MiB, its last line saying so; what
// comes after is dropped.
TEST_F(FontsFreeType, LogStopsAtOneMebibyteWithALastLine) {
  const std::string face = "/no/such/" + std::string(3000, 'f') + ".ttf";
  FtFont font;
  for (int i = 0; i < 400; i++) ASSERT_EQ(font.init(face.c_str(), 12), 0);
  const std::string log = ftLogText();
  const std::string last = "\nfree_type.err: 1 MiB reached; later FreeType messages are not written\n";
  EXPECT_LE(log.size(), size_t(1) << 20);
  EXPECT_GT(log.size(), (size_t(1) << 20) - 3100);
  ASSERT_GE(log.size(), last.size());
  EXPECT_EQ(log.substr(log.size() - last.size()), last);
  EXPECT_EQ(log.find(last), log.size() - last.size());
}

TEST_F(FontsFreeType, GlyphFailureReturnsZeroWithoutAborting) {
  const std::string broken = brokenGlyphFont();
  ASSERT_FALSE(broken.empty());
  ftDoneLibrary();
  FtFont font;
  EXPECT_EQ(font.init(broken.c_str(), 12), 0);
  for (int c = 0; c < 128; c++) EXPECT_EQ(font.glyphs[c], nullptr);
  EXPECT_EQ(ftLogText().rfind("FT_Load_Glyph failed", 0), 0u);
  // The library still works after the failure.
  FtFont good;
  EXPECT_EQ(good.init(kDejaVu, 12), 1);
}

// A bitmap face whose glyph has a box but no bitmap lines: FreeType hands back a bitmap with a
// size and no pixels, which was read through a null pointer. The face is refused, logged.
TEST_F(FontsFreeType, GlyphBoxWithoutPixelsIsRefused) {
  const std::string path = bdfFace("no_bitmap.bdf", "8 75 75", 8, 8, "");
  FtFont font;
  EXPECT_EQ(font.init(path.c_str(), 12), 0);
  for (int c = 0; c < 128; c++) EXPECT_EQ(font.glyphs[c], nullptr);
  EXPECT_EQ(ftLogText().rfind("glyph bitmap of 8 x 8 pixels without its pixels", 0), 0u);
}

// A bitmap face of 2 bits a pixel: its rows are a quarter of its width in bytes, and were read
// as one byte a pixel (past the end of the glyph). Each pixel's level becomes its alpha.
TEST_F(FontsFreeType, TwoBitBitmapFacesGiveTheirLevels) {
  const std::string path = bdfFace("two_bits.bdf", "8 75 75 2", 4, 1, "BITMAP\nE4\n");
  FtFont font;
  ASSERT_EQ(font.init(path.c_str(), 12), 1) << ftLogText();
  const FtGlyph* g = font.glyphs[' '];
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->width, 4);
  ASSERT_EQ(g->rows, 1);
  const int alpha[4] = {255, 170, 85, 0};  // levels 3, 2, 1, 0
  for (int i = 0; i < 4; i++) EXPECT_EQ(g->pixels[2 * i + 1], alpha[i]) << i;
}

TEST_F(FontsFreeType, RasterisesAsciiGlyphs) {
  FtFont font;
  ASSERT_EQ(font.init(kDejaVu, 12), 1);
  EXPECT_EQ(font.size, 12);
  for (int c = 0; c < 128; c++) ASSERT_NE(font.glyphs[c], nullptr) << c;
  const FtGlyph* a = font.glyphs['A'];
  EXPECT_GT(a->width, 5);
  EXPECT_GT(a->rows, 8);
  EXPECT_GE(a->advance, a->width);
  EXPECT_EQ(a->drop, 0) << "A stands on the baseline";
  EXPECT_LT(font.glyphs['g']->drop, 0) << "g descends below it";
  EXPECT_EQ(font.glyphWidth('A'), a->width);
  EXPECT_EQ(font.glyphRows('A'), a->rows);
  EXPECT_EQ(font.glyphWidth(200), 0);
  // Bottom-up rows: the bottom row of 'A' holds its two feet, the top row its apex only.
  int bottom = 0, top = 0;
  for (int i = 0; i < a->width; i++) {
    bottom += a->pixels[2 * i + 1] > 128;
    top += a->pixels[2 * (i + a->width * (a->rows - 1)) + 1] > 128;
    EXPECT_EQ(a->pixels[2 * i], 255);
  }
  EXPECT_GT(bottom, top);
  // A copy owns its glyphs.
  FtFont copy(font);
  EXPECT_NE(copy.glyphs['A'], font.glyphs['A']);
  EXPECT_EQ(copy.glyphWidth('A'), font.glyphWidth('A'));
}

TEST_F(FontsFreeType, PrintsAndMeasuresText) {
  REQUIRE_OFFSCREEN_GL();
  FtFont font;
  ASSERT_EQ(font.init(kDejaVu, 12), 1);
  resetPixelView();
  glColor3f(1, 1, 1);
  font.print(20, 100, "%s", "AB");
  EXPECT_EQ(font.lastWidth, font.glyphWidth('A') + font.glyphWidth('B'));
  // Ink lies between the pen start and the end of both advances, on and above the baseline.
  const int end = 20 + font.glyphs['A']->advance + font.glyphs['B']->advance;
  EXPECT_GT(litPixels(20, 100, end, 100 + 20), 20);
  EXPECT_EQ(litPixels(0, 0, 20, kTestSurfaceSize), 0);
  EXPECT_EQ(litPixels(end + 1, 0, kTestSurfaceSize, kTestSurfaceSize), 0);
  EXPECT_EQ(litPixels(0, 0, kTestSurfaceSize, 99), 0);
  GLboolean blendAfter = glIsEnabled(GL_BLEND);
  EXPECT_FALSE(blendAfter) << "print restores the enable bits";

  font.print(20, 50, "A\xC3\xA9" "B");
  EXPECT_EQ(font.lastWidth, font.glyphWidth('A') + font.glyphWidth('B'))
      << "bytes above 127 are skipped";
  font.print(20, 50, nullptr);
  EXPECT_EQ(font.lastWidth, 0);
  // The pen colour tints the glyphs.
  resetPixelView();
  glColor3f(1, 0, 0);
  font.print(20, 100, "W");
  int red = 0, other = 0;
  for (int x = 20; x < 40; x++)
    for (int y = 100; y < 112; y++) {
      Rgba p = readPixel(x, y);
      red += p.r > 127;
      other += p.g > 60 || p.b > 60;
    }
  EXPECT_GT(red, 5);
  EXPECT_EQ(other, 0);
}

// ---------------------------------------------------------------------------------------------
// Printed text against each glyph drawn with glDrawPixels under a pixel transfer scaled by the
// pen colour: the same pixels, colours and blending.

namespace {

// Each glyph's pixels at the raster position, moved along as glBitmap moves it.
void drawPixelsText(const FtFont& font, float x, float y, const char* text) {
  glPushAttrib(GL_ENABLE_BIT | GL_PIXEL_MODE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  GLfloat colour[4] = {1, 1, 1, 1};
  glGetFloatv(GL_CURRENT_COLOR, colour);
  glPixelTransferf(GL_RED_SCALE, colour[0]);
  glPixelTransferf(GL_GREEN_SCALE, colour[1]);
  glPixelTransferf(GL_BLUE_SCALE, colour[2]);
  glPixelTransferf(GL_ALPHA_SCALE, colour[3]);
  glRasterPos2f(x, y);
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; p++) {
    const FtGlyph* g = *p < 128 ? font.glyphs[*p] : nullptr;
    if (!g) continue;
    glBitmap(0, 0, 0, 0, GLfloat(g->left), GLfloat(g->drop), nullptr);
    if (g->pixels) glDrawPixels(g->width, g->rows, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, g->pixels);
    glBitmap(0, 0, 0, 0, GLfloat(g->advance - g->left), GLfloat(-g->drop), nullptr);
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPopAttrib();
}

std::vector<unsigned char> surfaceRgba() {
  std::vector<unsigned char> px(size_t(kTestSurfaceSize) * kTestSurfaceSize * 4);
  glFinish();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kTestSurfaceSize, kTestSurfaceSize, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  return px;
}

// The first pixel whose colour differs, as "(x, y) r g b against r g b"; empty when none.
std::string firstDifference(const std::vector<unsigned char>& got,
                            const std::vector<unsigned char>& want) {
  for (size_t i = 0; i + 3 < got.size() && i + 3 < want.size(); i += 4)
    if (memcmp(&got[i], &want[i], 3) != 0) {
      char line[96];
      snprintf(line, sizeof line, "(%d, %d) %d %d %d against %d %d %d",
               int(i / 4 % kTestSurfaceSize), int(i / 4 / kTestSurfaceSize), got[i], got[i + 1],
               got[i + 2], want[i], want[i + 1], want[i + 2]);
      return line;
    }
  return std::string();
}

struct PrintCase {
  const char* text;
  int size;
  float x, y;
  float rgba[4];
  float shift;  // model-view translation in x and y
};

const PrintCase kPrintCases[] = {
    {"Label 42", 12, 20, 100, {1, 1, 1, 1}, 0},
    {"AVAWAY Tg", 24, 5, 60, {1, 0, 0, 1}, 0},
    {"x = -3.25", 9, 30.5f, 40.5f, {0.5f, 0.25f, 0.75f, 1}, 0},
    {"half", 18, 21.5f, 80.25f, {0.2f, 0.9f, 0.4f, 0.5f}, 0},
    {"gjpqy|", 16, 3, 2, {1, 1, 0, 1}, 0},  // descenders below the window's edge
    {"far right edge", 20, 150, 150, {0, 1, 1, 1}, 0},
    {"moved", 14, 10, 10, {1, 0.5f, 0, 1}, 33.7f},
    {"\x01\tA\xC3\xA9z ~", 13, 40, 120, {0.6f, 0.6f, 0.6f, 0.8f}, 0},
    {"Big", 64, 4, 110, {0.1f, 0.3f, 1, 1}, 0},
    {"outside", 12, -5, 100, {1, 1, 1, 1}, 0},  // the raster position is invalid: nothing
};

// Each case printed and drawn with glDrawPixels over the same background; the pixels compared.
void expectSamePixels(FtFont* fonts[], const char* where) {
  int index = 0;
  for (const PrintCase& c : kPrintCases) {
    FtFont& font = *fonts[index++];
    std::vector<unsigned char> want, got;
    for (int pass = 0; pass < 2; pass++) {
      resetPixelView();
      glClearColor(0.2f, 0.4f, 0.6f, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      glTranslatef(c.shift, c.shift, 0);
      glColor4fv(c.rgba);
      if (pass == 0) drawPixelsText(font, c.x, c.y, c.text);
      else font.print(c.x, c.y, "%s", c.text);
      (pass == 0 ? want : got) = surfaceRgba();
    }
    EXPECT_EQ(firstDifference(got, want), "") << where << ": \"" << c.text << "\" at " << c.size;
    GLfloat colour[4] = {0, 0, 0, 0};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[1], c.rgba[1]) << "the pen colour is kept";
  }
  glClearColor(0, 0, 0, 1);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << where;
}

}  // namespace

TEST_F(FontsFreeType, PrintSetsThePixelsOfDrawnGlyphPixelsInEachContext) {
  REQUIRE_OFFSCREEN_GL();
  constexpr int n = int(sizeof kPrintCases / sizeof kPrintCases[0]);
  FtFont loaded[n];
  FtFont* fonts[n];
  for (int i = 0; i < n; i++) {
    ASSERT_EQ(loaded[i].init(kDejaVu, kPrintCases[i].size), 1);
    fonts[i] = &loaded[i];
  }
  // Some text makes no ink at all where the reference does: the comparison would pass empty.
  resetPixelView();
  glColor3f(1, 1, 1);
  loaded[0].print(20, 100, "Label");
  ASSERT_GT(litPixels(0, 0, kTestSurfaceSize, kTestSurfaceSize), 20);

  expectSamePixels(fonts, "first context");
  // A context of its own, destroyed; the next may come back with the same key and holds a
  // texture of its own under the first one's name.
  GlContext* first = surfaceCreateContext(offscreenSurface());
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(surfaceMakeCurrent(offscreenSurface(), first));
  expectSamePixels(fonts, "second context");
  surfaceDeleteContext(first);
  GlContext* second = surfaceCreateContext(offscreenSurface());
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(surfaceMakeCurrent(offscreenSurface(), second));
  GLuint other = 0;
  glGenTextures(1, &other);
  glBindTexture(GL_TEXTURE_2D, other);
  std::vector<unsigned char> white(64 * 64 * 4, 255);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  expectSamePixels(fonts, "third context");
  // A copy draws as its font does; then the first context again.
  FtFont copy(loaded[1]);
  fonts[1] = &copy;
  expectSamePixels(fonts, "a copy");
  surfaceDeleteContext(second);
  std::string why;
  ASSERT_TRUE(useOffscreenGl(&why)) << why;
  expectSamePixels(fonts, "the first context again");
}

TEST(FontsOutline, FaceLookupFallsBackToACjkFont) {
  EXPECT_EQ(outlineFaceFile(kDejaVu), kDejaVu);
  EXPECT_EQ(outlineFaceFile("DejaVu Sans"), kDejaVu);
  EXPECT_EQ(outlineFaceFile("SimHei"), kCjk);
  EXPECT_EQ(outlineFaceFile(""), "");
}

TEST(FontsOutline, CountsDoubleByteCharacters) {
  EXPECT_EQ(OutlineFont::countChars("ab"), 2);
  EXPECT_EQ(OutlineFont::countChars("\xB0\xA1"), 1);
  EXPECT_EQ(OutlineFont::countChars("a\xB0\xA1z"), 3);
  EXPECT_EQ(OutlineFont::countChars("a\xB0"), 2) << "a lead byte at the end stands alone";
  EXPECT_EQ(OutlineFont::countChars(nullptr), 0);
}

TEST(FontsOutline, EmptyWithoutDeviceContextOrFace) {
  OutlineFont noDc(nullptr, "SimHei");
  EXPECT_EQ(noDc.base, 0u);
  EXPECT_EQ(noDc.face, nullptr);
  noDc.draw(0, 0, 0, 10, "\xB0\xA1");  // draws nothing, no GL call
  EXPECT_TRUE(noDc.map->empty());
}

TEST(FontsOutline, OneListPerDistinctCode) {
  REQUIRE_OFFSCREEN_GL();
  OutlineFont font(offscreenSurface(), "SimHei");
  ASSERT_NE(font.face, nullptr);
  ASSERT_NE(font.base, 0u);
  resetPixelView();
  glColor3f(1, 1, 1);
  font.draw(20, 20, 0, 100, "\xB0\xA1");
  ASSERT_EQ(font.map->size(), 1u);
  EXPECT_EQ(font.map->begin()->first, 45217u);
  EXPECT_EQ(font.codes[0], 0);
  EXPECT_GT(outlineGlyphMetrics[0].gmfCellIncX, 0.5f);
  EXPECT_GT(litPixels(20, 10, 130, 130), 500) << "the hanzi is filled";

  font.draw(0, 0, 0, 10, "\xB0\xA1\xB0\xA1\xB0\xA1");
  EXPECT_EQ(font.map->size(), 1u);
  EXPECT_EQ(font.codes[0], 0);
  EXPECT_EQ(font.codes[1], 0);
  EXPECT_EQ(font.codes[2], 0);

  font.draw(0, 0, 0, 10, "a\xB0\xA1" "a");
  EXPECT_EQ(font.map->size(), 2u);
  EXPECT_EQ(font.codes[0], 0);
  EXPECT_EQ(font.codes[1], 1);
  EXPECT_EQ(font.codes[2], 0);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST(FontsOutline, FillsFollowTheOutlineWindingAndAdvance) {
  REQUIRE_OFFSCREEN_GL();
  OutlineFont font(offscreenSurface(), kDejaVu);
  ASSERT_NE(font.face, nullptr);
  resetPixelView();
  glColor3f(1, 1, 1);
  // "OO" at 120 pixels per em from x = 10: each O is a ring with an empty centre, and the
  // second one starts one advance to the right of the first.
  font.draw(10, 40, 0, 120, "OO");
  const GlyphMetricsFloat& m = outlineGlyphMetrics[0];
  ASSERT_GT(m.gmfCellIncX, 0.5f);
  const int ox = 10 + int(120 * (m.gmfptGlyphOriginX + m.gmfBlackBoxX / 2));
  const int oy = 40 + int(120 * (m.gmfptGlyphOriginY - m.gmfBlackBoxY / 2));
  EXPECT_EQ(litPixels(ox - 5, oy - 5, ox + 5, oy + 5), 0) << "the counter of O is empty";
  const int left = 10 + int(120 * m.gmfptGlyphOriginX);
  EXPECT_GT(litPixels(left, oy - 3, left + 6, oy + 3), 10) << "its left stroke is filled";
  const int second = ox + int(120 * m.gmfCellIncX);
  EXPECT_EQ(litPixels(second - 5, oy - 5, second + 5, oy + 5), 0);
  EXPECT_GT(litPixels(second - int(60 * m.gmfBlackBoxX), oy - 3,
                      second - int(60 * m.gmfBlackBoxX) + 8, oy + 3), 10);
}
