// TexShape, Strip and Horizon of hmi_horizon, loaded through the sprite loader and drawn
// offscreen (pixel view: one design unit per pixel, origin lower left).
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "dbobj/code_item.h"
#include "dbobj/interface_services.h"
#include "platform/fs.h"
#include "plugins/hmi_horizon/hmi_horizon.h"
#include "plugins/widget_frame/tests/widget_test_env.h"

namespace {

constexpr int kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kYellow = 0x00FFFF;

// A vertical or horizontal line at a whole coordinate may light either pixel next to it.
bool lineNear(int x, int y, int packed, bool vertical) {
  return vertical ? pixelIs(x - 1, y, packed) || pixelIs(x, y, packed)
                  : pixelIs(x, y - 1, packed) || pixelIs(x, y, packed);
}

int countColour(int x0, int y0, int x1, int y1, int packed) {
  int n = 0;
  for (int y = y0; y < y1; y++)
    for (int x = x0; x < x1; x++) n += pixelIs(x, y, packed);
  return n;
}

class HorizonLibTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(w.error, "");
    ASSERT_EQ(w.loaded, 7);
    folder = w.install.dir.path() + "/";
  }
  // A widget of the manager, with its 100 x 100 frame around (100, 100), laid out.
  template <class T>
  T* make(const char* mgr, const char* name, int colour = kGreen) {
    EXPECT_EQ(w.mgr<WidgetMgr>(mgr)->createSprite(name, 0), nullptr);
    auto* s = static_cast<T*>(w.mgr<WidgetMgr>(mgr)->findSprite(name));
    s->moveBy(100, 100);
    s->setColor(colour);
    s->setVisible(1);
    s->layout();
    return s;
  }
  void draw() {
    resetPixelView();
    gl.setColor(1.0f, 1.0f, 1.0f);
    w.hmi->drawCurrent(&gl);
  }
  std::string folder;
  WidgetInstall w;
  OpenGlLib gl{"horizon"};
};

int leftBlueRightRed(int x, int) { return x < 2 ? kBlue : kRed; }
int topBlueBottomRed(int, int y) { return y < 2 ? kBlue : kRed; }
int white(int, int) { return 0xFFFFFF; }

TEST_F(HorizonLibTest, TexShapeRectangles) {
  REQUIRE_OFFSCREEN_GL();
  struct Case {
    int fillColor, fillEnabled, fillSwitch;
    int inside;  // the colour at the centre; the outline is always green
  };
  const Case cases[] = {
      {255, 0, 1, kRed},   // the fill colour, whatever the fill switch
      {255, 1, 0, kRed},
      {-1, 0, 1, 0},       // outline only
      {-1, 1, 1, kGreen},  // filled in the sprite colour
      {-1, 1, 0, 0},       // not while the context's fill switch is off
  };
  auto* shape = make<TexShape>("TexShape", "box");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fillColor * 10 + c.fillEnabled * 2 + c.fillSwitch);
    shape->fillColor = c.fillColor;
    shape->fillEnabled = c.fillEnabled;
    gl.fillSwitch = c.fillSwitch;
    draw();
    expectPixel(100, 100, c.inside);
    EXPECT_TRUE(lineNear(50, 100, kGreen, true));
    EXPECT_TRUE(lineNear(100, 150, kGreen, false));
    expectPixel(30, 100, 0);
    // The sprite colour stays current.
    EXPECT_FLOAT_EQ(gl.color[0], 0.0f);
    EXPECT_FLOAT_EQ(gl.color[1], 1.0f);
    EXPECT_FLOAT_EQ(gl.color[2], 0.0f);
  }
}

TEST_F(HorizonLibTest, TexShapePictures) {
  REQUIRE_OFFSCREEN_GL();
  auto* shape = make<TexShape>("TexShape", "pic");
  writePng(folder + "halves.png", 4, 2, leftBlueRightRed);
  writePng(folder + "wide.png", 64, 32, white);
  EXPECT_EQ(shape->addPicture((folder + "halves.png").c_str()), 0);
  EXPECT_EQ(shape->addPicture((folder + "halves.png").c_str()), -1);  // the same path again
  EXPECT_EQ(shape->addPicture((folder + "notes.txt").c_str()), -1);   // not a picture
  EXPECT_EQ(shape->addPicture((folder + "wide.png").c_str()), 1);
  ASSERT_EQ(shape->pictures.size(), 2u);
  EXPECT_EQ(shape->pictures[0]->width, 4);
  EXPECT_EQ(shape->pictures[0]->displayName, "Halves.png");
  EXPECT_EQ(shape->maxPictureWidth(), 64);
  EXPECT_EQ(shape->maxPictureHeight(), 32);
  // A TGA picture gets its size from its header too (24 bits, 3 x 5 pixels).
  std::string tga(18, '\0');
  tga[2] = 2;
  tga[12] = 3;
  tga[14] = 5;
  tga[16] = 24;
  writeWholeFile(folder + "small.tga", tga + std::string(3 * 5 * 3, '\x7f'));
  ASSERT_EQ(shape->addPicture((folder + "small.tga").c_str()), 2);
  EXPECT_EQ(shape->pictures[2]->width, 3);
  EXPECT_EQ(shape->pictures[2]->height, 5);
  shape->removePicture(2);

  draw();
  expectPixel(75, 100, kBlue);
  expectPixel(125, 100, kRed);
  expectPixel(30, 100, 0);
  EXPECT_NE(shape->pictures[0]->textureId, 0);

  // The fixed-size flag sizes the frame after the current picture.
  shape->frame.locked = 1;
  shape->setCurrentPicture(1);
  shape->layout();
  EXPECT_EQ(shape->frame.w, 64);
  EXPECT_EQ(shape->frame.h, 32);
  shape->setCurrentPicture(5);  // no such picture: unchanged
  EXPECT_EQ(shape->currentPicture, 1);

  // A copy holds the same paths and loads its own textures.
  Sprite* copy = shape->clone(0, 0);
  auto* twin = static_cast<TexShape*>(copy);
  ASSERT_EQ(twin->pictures.size(), 2u);
  EXPECT_EQ(twin->pictures[1]->path, folder + "wide.png");
  EXPECT_EQ(twin->pictures[1]->textureId, 0);
  EXPECT_EQ(twin->currentPicture, 1);
  delete copy;

  shape->clearPictures();
  shape->layout();
  EXPECT_EQ(shape->frame.locked, 0);  // the flag goes with the pictures

  // A picture whose file is missing leaves the quad without texture.
  EXPECT_EQ(shape->addPicture((folder + "missing.png").c_str()), 0);
  draw();
  EXPECT_EQ(shape->pictures[0]->textureId, 0);
}

TEST_F(HorizonLibTest, TexShapeRecordsByVersion) {
  writePng(folder + "pic.png", 2, 2, white);
  const std::string picture =
      "3\t4\t1.000000\n64\t32\n" + folder + "pic.png\nPic.png\npic\n";
  struct Case {
    int v;
    std::string line1;
    int aux;
  };
  const Case cases[] = {
      {13, "1\t40\t0\n", 9},  // three values: auxValue keeps its value
      {14, "1\t40\t0\t5\n", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    auto* shape = static_cast<TexShape*>(w.mgr<WidgetMgr>("TexShape")->newSprite());
    shape->auxValue = 9;
    const std::string text = c.line1 + "10.000000\t20.000000\t50.000000\t30.000000\n1\n" +
                             picture + spriteRecordText(c.v, 610, SP_TexShape, "old", 1);
    std::string rest = "?";
    ASSERT_EQ(readRecordText(shape, text, c.v, 610, &rest), 1);
    EXPECT_EQ(rest, "");
    EXPECT_EQ(shape->fillEnabled, 1);
    EXPECT_EQ(shape->fillPercent, 40);
    EXPECT_EQ(shape->auxValue, c.aux);
    EXPECT_EQ(shape->frame.w, 50);
    EXPECT_STREQ(shape->name, "old");
    ASSERT_EQ(shape->pictures.size(), 1u);
    EXPECT_EQ(shape->pictures[0]->code, 3);
    EXPECT_EQ(shape->pictures[0]->height, 32);
    EXPECT_EQ(shape->pictures[0]->name, "pic");
    EXPECT_EQ(shape->pictures[0]->path, folder + "pic.png");
    // Written back, the first line holds four values.
    EXPECT_EQ(recordOf(shape).rfind("1\t40\t0\t" + std::to_string(c.aux) + "\n", 0), 0u);
    delete shape;
  }
}

// A database keeps its pictures beside its files under relative paths: a relative path that
// names no file here is found in the folder of the database in use and drawn from there; a
// save writes it back as given, the runtime export (written without code) the file found. A
// path that names no file is dropped with a line saying why.
TEST_F(HorizonLibTest, RelativePicturePathsAreFoundBesideTheDatabase) {
  struct DatabaseIn : InterfaceServices {
    std::string folder;
    const char* databaseFolder() override { return folder.c_str(); }
  } services;
  services.folder = w.install.dir.path() + "/db";
  ASSERT_TRUE(fsMakeDirs(services.folder.c_str()));
  writePng(services.folder + "/halves.png", 4, 2, leftBlueRightRed);
  InterfaceServices* kept = interfaceServices();
  setInterfaceServices(&services);
  struct Restore {
    InterfaceServices* kept;
    ~Restore() { setInterfaceServices(kept); }
  } restore{kept};

  ASSERT_TRUE(fsMakeDirs((services.folder + "/folder.tga").c_str()));
  writeWholeFile(services.folder + "/junk.tga", "not a picture");
  // A picture that is dropped, or cannot be read, is said with the widget and why.
  const struct {
    const char* path;
    std::string file;   // empty: the path is not kept
    std::string said;
  } cases[] = {{"halves.png", services.folder + "/halves.png", ""},
               {"elsewhere.png", "",
                "widget rel: the picture elsewhere.png is dropped: it is missing here and in " +
                    services.folder + "\n"},
               {"/no/such/folder/halves.png", "",
                "widget rel: the picture /no/such/folder/halves.png is dropped: it is missing\n"},
               {"folder.tga", "",
                "widget rel: the picture folder.tga is dropped: " + services.folder +
                    "/folder.tga: it is a folder\n"},
               {"junk.tga", services.folder + "/junk.tga",
                "widget rel: the picture " + services.folder +
                    "/junk.tga cannot be read as a picture; it is not drawn\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto* shape = static_cast<TexShape*>(w.mgr<WidgetMgr>("TexShape")->newSprite());
    const std::string text = std::string("0\t50\t0\t0\n10.000000\t20.000000\t50.000000\t30.000000\n1\n") +
                             "0\t0\t1.000000\n4\t2\n" + c.path + "\nHalves.png\nhalves\n" +
                             spriteRecordText(56, 610, SP_TexShape, "rel", 1);
    testing::internal::CaptureStdout();
    const int read = readRecordText(shape, text, 56, 610, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.said);
    ASSERT_EQ(read, 1);
    ASSERT_EQ(shape->pictures.size(), 1u);
    EXPECT_EQ(shape->pictures[0]->file, c.file);
    EXPECT_EQ(shape->pictures[0]->path, c.file.empty() ? "" : c.path);
    if (!c.file.empty()) {
      EXPECT_NE(recordOf(shape).find(std::string("\n") + c.path + "\n"), std::string::npos);
      omitCode = 1;
      const std::string exported = recordOf(shape);
      omitCode = 0;
      EXPECT_NE(exported.find("\n" + c.file + "\n"), std::string::npos) << exported;
    }
    delete shape;
  }
}

TEST_F(HorizonLibTest, StripScrollsItsPictureInsideTheWindow) {
  REQUIRE_OFFSCREEN_GL();
  auto* strip = make<Strip>("Strip", "tape");
  strip->fillColor = kRed;
  strip->clipCentreX = strip->clipCentreY = 100;
  strip->clipWidth = strip->clipHeight = 60;  // the window 70..130
  strip->layout();
  draw();
  expectPixel(100, 125, kRed);
  expectPixel(100, 100, kRed);
  expectPixel(60, 100, 0);  // frame, outside the window: cut
  expectPixel(100, 140, 0);
  EXPECT_EQ(litPixels(0, 0, 200, 68), 0);
  EXPECT_EQ(litPixels(0, 132, 200, 200), 0);
  EXPECT_TRUE(lineNear(70, 100, kGreen, true));

  strip->clipWidth = strip->clipHeight = 100;  // the window over the whole frame
  strip->scrollY = 20;
  strip->layout();
  EXPECT_FLOAT_EQ(strip->frame.corners[kCornerA][1], 130);
  draw();
  expectPixel(100, 140, 0);     // the picture moved down 20
  expectPixel(100, 125, kRed);
  EXPECT_TRUE(lineNear(100, 150, kGreen, false));  // the window stays
  EXPECT_FALSE(strip->pick(nullptr));
  EXPECT_EQ(strip->queryHook2(0, 0), 1);
}

// The window's corners follow the HMI's scale, and so does the cut.
TEST_F(HorizonLibTest, StripWindowAtHalfScale) {
  REQUIRE_OFFSCREEN_GL();
  auto* strip = make<Strip>("Strip", "tape");
  strip->fillColor = kRed;
  strip->clipCentreX = strip->clipCentreY = 100;
  strip->clipWidth = strip->clipHeight = 60;
  w.hmi->scale = 0.5f;  // the frame 25..75 on the screen, the window 35..65
  strip->layout();
  draw();
  expectPixel(50, 50, kRed);
  expectPixel(70, 50, 0);
  expectPixel(50, 70, 0);
  EXPECT_EQ(countColour(66, 0, 200, 200, kRed), 0);
  w.hmi->scale = 1.0f;
}

TEST_F(HorizonLibTest, StripPointersAndCentreLine) {
  REQUIRE_OFFSCREEN_GL();
  auto* strip = make<Strip>("Strip", "tape");
  strip->clipCentreX = strip->clipCentreY = 100;
  strip->clipWidth = strip->clipHeight = 60;  // P1 (70, 130), P2 (70, 70)
  struct Case {
    int orientation, style, centre;
    std::vector<std::pair<int, int>> yellow;  // points that are yellow
    std::vector<std::pair<int, int>> dark;    // points that are not
  };
  const Case cases[] = {
      {0, 3, 0, {{75, 100}, {124, 100}}, {{100, 100}}},
      {0, 1, 0, {{75, 100}}, {{124, 100}}},
      {0, 2, 0, {{124, 100}}, {{75, 100}}},
      {1, 3, 0, {{100, 125}, {100, 76}}, {{100, 100}}},
      {1, 1, 0, {{100, 127}}, {{100, 76}}},
      {0, 0, 1, {}, {{75, 100}, {124, 100}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orientation * 100 + c.style * 10 + c.centre);
    strip->orientation = (int16_t)c.orientation;
    strip->markerStyle = (int16_t)c.style;
    strip->centreLine = (int16_t)c.centre;
    strip->layout();
    draw();
    for (auto p : c.yellow) EXPECT_TRUE(pixelIs(p.first, p.second, kYellow)) << p.first << "," << p.second;
    for (auto p : c.dark) EXPECT_FALSE(pixelIs(p.first, p.second, kYellow)) << p.first << "," << p.second;
    const int line = countColour(80, 98, 120, 102, kYellow);
    if (c.centre) {
      EXPECT_GT(line, 8);
    } else if (c.style == 0) {
      EXPECT_EQ(line, 0);
    }
  }
}

TEST_F(HorizonLibTest, StripRecordsByVersion) {
  const std::string shape = "0\t50\t0\t0\n10.000000\t20.000000\t50.000000\t30.000000\n0\n";
  const std::string lines123 = "1\t-5.000000\t5.000000\n-2.000000\t2.000000\n40\t50\n";
  struct Case {
    int v;
    std::string tail;
    float cx, cy;
  };
  const Case cases[] = {
      {30, "3\t1\t0\n", 10, 20},                      // the window at the frame centre
      {31, "7.000000\t8.000000\n3\t1\t0\n", 7, 8},  // its own centre
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    auto* strip = static_cast<Strip*>(w.mgr<WidgetMgr>("Strip")->newSprite());
    const std::string text = shape + spriteRecordText(c.v, 610, SP_Strip, "tape", 1) + lines123 + c.tail;
    std::string rest = "?";
    ASSERT_EQ(readRecordText(strip, text, c.v, 610, &rest), 1);
    EXPECT_EQ(rest, "");
    EXPECT_EQ(strip->orientation, 1);
    EXPECT_FLOAT_EQ(strip->offsetMax, 5);
    EXPECT_FLOAT_EQ(strip->valueMin, -2);
    EXPECT_EQ(strip->clipHeight, 50);
    EXPECT_FLOAT_EQ(strip->clipCentreX, c.cx);
    EXPECT_FLOAT_EQ(strip->clipCentreY, c.cy);
    EXPECT_EQ(strip->markerStyle, 3);
    EXPECT_EQ(strip->centreLine, 1);
    delete strip;
  }
}

TEST_F(HorizonLibTest, HorizonLayoutTable) {
  auto* h = make<Horizon>("Horizon", "adi");
  struct Case {
    float roll, pitch;
    float angle, offset, storedPitch;
  };
  const Case cases[] = {
      {0.5f, 0.5f, 45, 5, 0.5f},  {-1, 0, -90, 0, 0},   {2, 3, 180, 10, 1},
      {0, -4, 0, -10, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roll);
    h->rollValue = c.roll;
    h->pitchValue = c.pitch;
    h->layout();
    EXPECT_NEAR(h->rollAngle, c.angle, 1e-3);
    EXPECT_NEAR(h->pitchOffset, c.offset, 1e-4);
    EXPECT_FLOAT_EQ(h->pitchValue, c.storedPitch);
  }
  // Empty ranges leave the offset and the angle at their minimum.
  h->valueMin = h->valueMax = 0.5f;
  h->rollValueMin = h->rollValueMax = 0.0f;
  h->rollValue = 0.3f;
  h->layout();
  EXPECT_FLOAT_EQ(h->pitchOffset, -10);
  EXPECT_NEAR(h->rollAngle, -90, 1e-3);
  EXPECT_FALSE(std::isnan(h->pitchOffset));
}

TEST_F(HorizonLibTest, HorizonTurnsThePictureOnly) {
  REQUIRE_OFFSCREEN_GL();
  writePng(folder + "sky.png", 2, 4, topBlueBottomRed);
  auto* h = make<Horizon>("Horizon", "adi");
  ASSERT_EQ(h->addPicture((folder + "sky.png").c_str()), 0);
  h->clipCentreX = h->clipCentreY = 100;
  h->clipWidth = h->clipHeight = 80;  // the window 60..140
  struct Case {
    float roll;
    int style;
    int topLeft, topRight, bottomLeft, bottomRight;
  };
  const Case cases[] = {
      {0, 1, kBlue, kBlue, kRed, kRed},
      {1, 1, kBlue, kRed, kBlue, kRed},  // 90 degrees: the boundary stands vertical
      {1, 2, kBlue, kRed, kBlue, kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roll * 10 + c.style);
    h->rollValue = c.roll;
    h->symbolStyle = (int16_t)c.style;
    h->layout();
    draw();
    expectPixel(75, 125, c.topLeft);
    expectPixel(125, 125, c.topRight);
    expectPixel(75, 75, c.bottomLeft);
    expectPixel(125, 75, c.bottomRight);
    expectPixel(55, 95, 0);  // outside the window
    EXPECT_TRUE(lineNear(60, 90, kGreen, true));  // the window's outline stays
    if (c.style == 1) {
      expectPixel(100, 110, kGreen);  // the cross's upright
      expectPixel(110, 100, kGreen);
    } else {
      expectPixel(65, 102, kGreen);   // the left bar
      expectPixel(117, 95, kGreen);   // the right upright
    }
  }
  // The caller's model-view matrix is the same after a draw.
  resetPixelView();
  glMatrixMode(GL_MODELVIEW);
  glTranslatef(3, 4, 0);
  GLfloat before[16], after[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, before);
  w.hmi->drawCurrent(&gl);
  glGetFloatv(GL_MODELVIEW_MATRIX, after);
  for (int i = 0; i < 16; i++) EXPECT_FLOAT_EQ(after[i], before[i]) << i;
}

TEST_F(HorizonLibTest, HorizonRecordAndCopy) {
  auto* h = make<Horizon>("Horizon", "adi");
  h->rollAngleMin = -1.0f;
  h->rollValueMax = 4.0f;
  h->symbolStyle = 2;
  h->clipWidth = 33;
  const std::string text = recordOf(h);
  EXPECT_NE(text.find("-1.000000\t1.570796\n-1.000000\t4.000000\n2\t\n"), std::string::npos);
  auto* back = static_cast<Horizon*>(w.mgr<WidgetMgr>("Horizon")->newSprite());
  std::string rest = "?";
  ASSERT_EQ(readRecordText(back, text, 56, 610, &rest), 1);
  EXPECT_EQ(rest, "");
  EXPECT_EQ(recordOf(back), text);
  Sprite* copy = back->clone(0, 0);
  auto* twin = static_cast<Horizon*>(copy);
  EXPECT_FLOAT_EQ(twin->rollValueMax, 4.0f);
  EXPECT_EQ(twin->clipWidth, 33);
  EXPECT_EQ(twin->symbolStyle, 2);
  EXPECT_EQ(twin->id, -1);
  delete copy;
  delete back;
}

}  // namespace
