// Textures: which file a picture name stands for and the messages when none exists, decoders by
// extension, failures reported as failures, textured primitives (texture coordinates captured
// in feedback mode, pictures read back as pixels) and sprites.
#include "draw/textures.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "draw/opengl_lib.h"
#include "draw/tests/support/feedback.h"
#include "draw/tests/support/offscreen_gl.h"

namespace fs = std::filesystem;

namespace {

// Vertices with their texture coordinates, captured in feedback mode.
struct TexVertex {
  float x, y, s, t;
};

std::vector<std::vector<TexVertex>> texturedPolygons(const std::function<void()>& draw) {
  static std::vector<GLfloat> buffer(1 << 16);
  glFeedbackBuffer(GLsizei(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  const GLint n = glRenderMode(GL_RENDER);
  std::vector<std::vector<TexVertex>> out;
  // A vertex: x, y, z, r, g, b, a, s, t, r, q.
  for (GLint i = 0; i < n;) {
    const GLint token = GLint(buffer[size_t(i++)]);
    if (token != GL_POLYGON_TOKEN) break;
    const GLint count = GLint(buffer[size_t(i++)]);
    std::vector<TexVertex> poly;
    for (GLint k = 0; k < count; k++, i += 11)
      poly.push_back(
          {buffer[size_t(i)], buffer[size_t(i + 1)], buffer[size_t(i + 7)], buffer[size_t(i + 8)]});
    out.push_back(poly);
  }
  return out;
}

// The window position of the first captured vertex with texture coordinates (s, t).
bool findTexel(const std::vector<std::vector<TexVertex>>& polys, float s, float t, float* x,
               float* y) {
  for (const auto& p : polys)
    for (const auto& v : p)
      if (std::fabs(v.s - s) < 1e-4 && std::fabs(v.t - t) < 1e-4) {
        *x = v.x;
        *y = v.y;
        return true;
      }
  return false;
}

// Runs the test body in a fresh working folder, put back afterwards.
class TexturesTest : public testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_OFFSCREEN_GL();
    resetPixelView();
    saved = fs::current_path();
    work = fs::path(testTempDir()) / "textures_test_cwd";
    fs::remove_all(work);
    fs::create_directories(work / "sym");
    fs::current_path(work);
  }
  void TearDown() override {
    if (!saved.empty()) fs::current_path(saved);
    if (!work.empty()) fs::remove_all(work);
  }
  static void copyFixture(const char* fixture, const fs::path& to) {
    fs::copy_file(testData(fixture), to, fs::copy_options::overwrite_existing);
  }
  fs::path saved, work;
  OpenGlLib ogl{"textures"};
};

}  // namespace

TEST_F(TexturesTest, MissingPicturesAreReportedByName) {
  struct Case {
    const char* name;
    const char* message;
  } cases[] = {
      {"", ""},                                                         // empty: silent
      {"nothing.png", "Cannot find texture: nothing.png\n"},            // bare name
      {"pics/nothing.png", "Cannot find texture: pics/nothing.png\n"},  // with a folder
      {"D:\\pics\\sym\\nothing.png", "Cannot find texture: D:\\pics\\sym\\nothing.png\n"},
  };
  for (const auto& c : cases) {
    int w = -7, h = -7;
    testing::internal::CaptureStdout();
    EXPECT_EQ(ogl.getTexture(c.name, &w, &h), 0) << c.name;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.message);
    EXPECT_EQ(w, -7) << "width and height stay unwritten on failure";
    EXPECT_EQ(h, -7);
  }
  int id = 5;
  EXPECT_FALSE(ogl.loadTexture(nullptr, &id, nullptr, nullptr));
  EXPECT_EQ(id, 0);
}

TEST_F(TexturesTest, PicturesAreFoundBesideTheWorkingFolder) {
  copyFixture("alpha_2x2.png", work / "sym" / "car.PNG");
  copyFixture("rgb_3x2.bmp", work / "plane.bmp");
  struct Case {
    const char* name;
    int w, h;
  } cases[] = {
      {"D:\\pics\\sym\\car.PNG", 2, 2},       // ./sym/car.PNG, PNG found ignoring case
      {"/nowhere/at/all/sym/car.PNG", 2, 2},  // same fallback with '/' separators
      {"C:\\old\\folder\\plane.bmp", 3, 2},   // ./plane.bmp
      {"sym/car.PNG", 2, 2},                  // the name itself
  };
  for (const auto& c : cases) {
    int w = 0, h = 0, id = 0;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(ogl.loadTexture(c.name, &id, &w, &h)) << c.name;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_NE(id, 0) << c.name;
    EXPECT_TRUE(glIsTexture(GLuint(id))) << c.name;
    EXPECT_EQ(w, c.w) << c.name;
    EXPECT_EQ(h, c.h) << c.name;
  }
}

TEST_F(TexturesTest, EveryLoadMakesANewTexture) {
  copyFixture("rle_2x2.tga", work / "a.tga");
  int w = 0, h = 0;
  const int first = ogl.getTexture("a.tga", &w, &h);
  const int second = ogl.getTexture("a.tga", &w, &h);
  EXPECT_NE(first, 0);
  EXPECT_NE(second, 0);
  EXPECT_NE(first, second);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(ogl.tga->loaded, 0) << "the TGA pixels live only in the texture";
}

TEST_F(TexturesTest, UndecodablePicturesFailInsteadOfGivingIdZero) {
  copyFixture("truncated.tga", work / "bad.tga");
  copyFixture("not_a_picture.png", work / "bad.png");
  copyFixture("rgb_3x2.bmp", work / "picture.dat");
  for (const char* name : {"bad.tga", "bad.png", "picture.dat"}) {
    int id = 9, w = -1, h = -1;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ogl.loadTexture(name, &id, &w, &h)) << name;
    testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(id, 0) << name;
    EXPECT_EQ(w, -1) << name;
    if (std::string(name) == "bad.tga") {
      EXPECT_NE(err.find("bad.tga"), std::string::npos) << err;
    }
  }
}

TEST_F(TexturesTest, TexturedRectShowsThePictureTheRightWayUp) {
  // 2 x 2 pictures on a 62 x 42 rectangle: the texel centres fall on pixel centres (15, 10),
  // (46, 10), (15, 31) and (46, 31).
  copyFixture("rle_2x2.tga", work / "rgb.tga");  // bottom row red red, top row green blue
  int w = 0, h = 0;
  const int id = ogl.getTexture("rgb.tga", &w, &h);
  ASSERT_NE(id, 0);
  const Coord2D p1{0, 0}, p2{62, 42};
  ogl.setColor(0.0f, 0.0f, 1.0f);
  ogl.drawTexturedRect(&p1, &p2, id, 0, 0);  // replace: the picture's own colours
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  struct Texel {
    int x, y, r, g, b;
  } texels[] = {{15, 10, 255, 0, 0}, {46, 10, 255, 0, 0}, {15, 31, 0, 255, 0}, {46, 31, 0, 0, 255}};
  for (const auto& t : texels) {
    const Rgba p = readPixel(t.x, t.y);
    EXPECT_EQ(p.r, t.r) << t.x << "," << t.y;
    EXPECT_EQ(p.g, t.g) << t.x << "," << t.y;
    EXPECT_EQ(p.b, t.b) << t.x << "," << t.y;
  }
  // Modulate: the blue pen tints the picture (red becomes black, blue stays).
  resetPixelView();
  ogl.drawTexturedRect(&p1, &p2, id, 0, 1);
  EXPECT_EQ(readPixel(15, 10).r, 0);
  EXPECT_EQ(readPixel(46, 31).b, 255);
  // Blending follows the picture's alpha (bottom row opaque blue, transparent white) and is
  // switched off again.
  copyFixture("alpha_2x2.png", work / "alpha.png");
  const int alpha = ogl.getTexture("alpha.png", &w, &h);
  ASSERT_NE(alpha, 0);
  resetPixelView();
  ogl.drawTexturedRect(&p1, &p2, alpha, 1, 0);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  const Rgba opaque = readPixel(15, 10), clear = readPixel(46, 10);
  EXPECT_EQ(opaque.b, 255);
  EXPECT_EQ(clear.r + clear.g + clear.b, 0) << "the background shows through";
}

TEST_F(TexturesTest, TexturedPrimitivesMapTheirCorners) {
  const Coord2D a{10, 10}, b{50, 10}, c{50, 30}, d{10, 30};
  auto quad = texturedPolygons([&] { ogl.drawTexturedQuad(&a, &b, &c, &d, 0, 0, 0); });
  float x = 0, y = 0;
  ASSERT_TRUE(findTexel(quad, 0, 0, &x, &y));
  EXPECT_NEAR(x, 10, 0.01);
  EXPECT_NEAR(y, 10, 0.01);
  ASSERT_TRUE(findTexel(quad, 1, 1, &x, &y));
  EXPECT_NEAR(x, 50, 0.01);
  EXPECT_NEAR(y, 30, 0.01);
  const Coord2D apex{100, 90}, left{80, 50}, right{120, 50};
  auto tri = texturedPolygons([&] { ogl.drawTexturedTriangle(&apex, &left, &right, 0, 0, 0); });
  ASSERT_TRUE(findTexel(tri, 0.5f, 1, &x, &y));
  EXPECT_NEAR(x, 100, 0.01);
  EXPECT_NEAR(y, 90, 0.01);
  const Coord3D a3{10, 10, 0}, b3{50, 10, 0}, c3{50, 30, 0}, d3{10, 30, 0};
  auto quad3 = texturedPolygons([&] { ogl.drawTexturedQuad3D(&a3, &b3, &c3, &d3, 0, 0, 0); });
  ASSERT_TRUE(findTexel(quad3, 1, 0, &x, &y));
  EXPECT_NEAR(x, 50, 0.01);
  EXPECT_NEAR(y, 10, 0.01);
}

// Pixels of [x0, x1) x [y0, y1) that are not black.
int coloredPixels(int x0, int y0, int x1, int y1) {
  std::vector<unsigned char> px(size_t(x1 - x0) * size_t(y1 - y0) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  int n = 0;
  for (size_t i = 0; i < px.size(); i += 4) n += px[i] + px[i + 1] + px[i + 2] > 0;
  return n;
}

TEST_F(TexturesTest, TexturedQuadCoversItsWholeQuadWithBlending) {
  // Replace mode with blending, as zones draw their pictures: every pixel of the quad, up to
  // the surface's far corner, shows the (opaque) picture, and none outside it.
  copyFixture("rle_2x2.tga", work / "rgb.tga");
  int w = 0, h = 0;
  const int id = ogl.getTexture("rgb.tga", &w, &h);
  ASSERT_NE(id, 0);
  struct Case {
    float x0, y0, x1, y1;
  };
  for (const Case& c : {Case{20, 20, 180, 180}, Case{100, 40, 200, 200}, Case{0, 0, 37, 151}}) {
    SCOPED_TRACE(std::to_string(c.x0) + "," + std::to_string(c.y0));
    resetPixelView();
    const Coord2D a{c.x0, c.y0}, b{c.x1, c.y0}, cc{c.x1, c.y1}, d{c.x0, c.y1};
    ogl.drawTexturedQuad(&a, &b, &cc, &d, id, 1, 0);
    glFinish();
    const int area = int(c.x1 - c.x0) * int(c.y1 - c.y0);
    EXPECT_EQ(coloredPixels(int(c.x0), int(c.y0), int(c.x1), int(c.y1)), area);
    EXPECT_EQ(coloredPixels(0, 0, kTestSurfaceSize, kTestSurfaceSize), area);
  }
}

TEST_F(TexturesTest, RotatedQuadAndRotatedRectTurnOppositeWays) {
  const float angle = 0.5f;
  const Coord2D centre{100, 100};
  auto quad =
      texturedPolygons([&] { ogl.drawTexturedRotatedQuad(100, 100, 40, 20, angle, 0, 0, 0); });
  auto rect =
      texturedPolygons([&] { ogl.drawTexturedRotatedRect(&centre, 40, 20, angle, 0, 0, 0); });
  // The picture's upward direction: from texel (0, 0) to texel (0, 1).
  float x0, y0, x1, y1;
  ASSERT_TRUE(findTexel(quad, 0, 0, &x0, &y0));
  ASSERT_TRUE(findTexel(quad, 0, 1, &x1, &y1));
  const float quadUpX = x1 - x0;
  ASSERT_TRUE(findTexel(rect, 0, 0, &x0, &y0));
  ASSERT_TRUE(findTexel(rect, 0, 1, &x1, &y1));
  const float rectUpX = x1 - x0;
  EXPECT_NEAR(quadUpX, 20 * std::sin(angle), 0.01) << "clockwise";
  EXPECT_NEAR(rectUpX, -20 * std::sin(angle), 0.01) << "counter-clockwise";
  // The rotated rect mirrors the picture: texel (0, 0) sits on the right.
  EXPECT_GT(x0, 100);
}

TEST_F(TexturesTest, SpriteCornersAreWholeUnits) {
  auto polys = texturedPolygons([] { drawSprite(1, 10, 20, 0, 3, 5, 1.0f, 0); });
  float x = 0, y = 0;
  ASSERT_TRUE(findTexel(polys, 0, 0, &x, &y));
  EXPECT_NEAR(x, 8, 1e-3);   // 10 - 1.5 truncated
  EXPECT_NEAR(y, 17, 1e-3);  // 20 - 2.5 truncated
  ASSERT_TRUE(findTexel(polys, 1, 1, &x, &y));
  EXPECT_NEAR(x, 11, 1e-3);  // 10 + 1.5 truncated
  EXPECT_NEAR(y, 22, 1e-3);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  // A quarter turn clockwise at scale 2: the lower-left texel goes to the upper left.
  polys = texturedPolygons([] { drawSprite(1, 100, 100, 0, 10, 4, 2.0f, float(M_PI / 2)); });
  ASSERT_TRUE(findTexel(polys, 0, 0, &x, &y));
  EXPECT_NEAR(x, 96, 1.0);
  EXPECT_NEAR(y, 110, 1.0);
  EXPECT_TRUE(texturedPolygons([] { drawSprite(0, 10, 20, 0, 3, 5, 1.0f, 0); }).empty());
}
