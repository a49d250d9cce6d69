/*
 * Checks the viewer frame from command-line words to pixels: corner and frame words are scanned
 * into an application object, the area is resolved into the terrain's frame, and the camera,
 * probes and window are checked in turn. The probe tests put the same points to heightAt and
 * TerrainProbe, so the single query and the prepared one must agree. The two window tests need a
 * display and fail without one; the others open no window.
 */
#include "tools/terrain_viewer/terrain_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <osg/Geode>
#include <osg/Geometry>
#include <osg/MatrixTransform>
#include <osg/ShapeDrawable>

#include "tools/terrain_viewer/tests/terrain_test_support.h"

namespace {

// Runs words through the real option scan and hands the result to app. The argv pointers reach
// into words, which dies with the constructor; that is enough because the scan copies each value
// into strings of its own.
struct AreaScan {
  TerrainApp app;
  explicit AreaScan(std::vector<std::string> words) {
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(&w[0]);
    const std::vector<ToolOption> table(std::begin(kAreaOptions), std::end(kAreaOptions));
    ToolArgs args;
    EXPECT_TRUE(args.scan(static_cast<int>(argv.size()), argv.data(), table)) << args.error();
    app.readAreaOptions(args);
  }
};

// One scale serves both axes: a longitude degree counts as many flat metres as a latitude degree,
// at whatever latitude.
constexpr double kMetresPerDegree = WC_MAP_CIRCUMFERENCE / 360.0;

TEST(AreaOptions, CornersFrameAndFullFlagAsTheWordsSay) {
  struct Case {
    std::vector<std::string> words;
    double llX, llY;
  };
  // Each word picks its own axis, by hemisphere letter or else by position, and the second is
  // applied after the first. "S12:30:00" then "7" writes y twice, so y ends at 7 and x keeps its
  // 0.
  const std::vector<Case> cases = {
      {{"t", "/ll", "1200", "3400"}, 1200, 3400},
      {{"t", "/ll", "N45:10:00", "E006:30:00"}, 6.5 * kMetresPerDegree, (45 + 10 / 60.0) * kMetresPerDegree},
      {{"t", "/ll", "S12:30:00", "7"}, 0, 7},                         // y set twice, x kept
      {{"t", "/ll", "1e3", "W001:00:00"}, -kMetresPerDegree, 0},      // x set twice, y kept
      {{"t", "/ll", "S12:30:00", "W000:00:00"}, 0, -12.5 * kMetresPerDegree},
      {{"t", "/ll", "1e3", "2"}, 1000, 2},
      {{"t", "/ll", "1", "2", "/ll", "3", "4"}, 3, 4},                // a repeat overrides
      {{"t", "/ll", "abc", "-5.5"}, 0, -5.5},
  };
  for (const Case& c : cases) {
    AreaScan s(c.words);
    EXPECT_TRUE(s.app.llGiven);
    // The corners are floats, so the tolerance grows with the value; the added 1e-6 keeps it above
    // zero where 0 is expected.
    EXPECT_NEAR(s.app.llX, c.llX, std::abs(c.llX) * 1e-6 + 1e-6) << c.words[2] << " " << c.words[3];
    EXPECT_NEAR(s.app.llY, c.llY, std::abs(c.llY) * 1e-6 + 1e-6) << c.words[2] << " " << c.words[3];
  }
  struct Frame {
    std::vector<std::string> words;
    int ctype, zone, letter, full;
    bool urGiven;
  };
  // Zone and letter are expected to change only for UTM; the other types keep 24 and 'N'. The scan
  // still consumes all three words, so "/full" or "/ur" after them is found. "/full 7" is kept as
  // 7, not reduced to 1.
  const std::vector<Frame> frames = {
      {{"t", "/coords", "3", "32", "U"}, WC_UTM, 32, 'U', 1, false},
      {{"t", "/coords", "0", "1", "X", "/full", "0"}, WC_XYZ, 24, 'N', 0, false},  // 3 words eaten
      {{"t", "/coords", "0", "32", "U", "/ur", "1", "2"}, WC_XYZ, 24, 'N', 1, true},
      {{"t", "/coords", "2", "0", "X", "/full", "7"}, WC_LLA, 24, 'N', 7, false},
  };
  for (const Frame& f : frames) {
    AreaScan s(f.words);
    EXPECT_EQ(s.app.dbFrame.ctype, f.ctype) << f.words[2];
    EXPECT_EQ(s.app.dbFrame.zone, f.zone) << f.words[2];
    EXPECT_EQ(s.app.dbFrame.letter, f.letter) << f.words[2];
    EXPECT_EQ(s.app.fullArea, f.full) << f.words[2];
    EXPECT_EQ(s.app.urGiven, f.urGiven);
  }
}

TEST(AreaOptions, UserAreaGoesIntoTheTerrainsFrameAndFullAreaTakesTheBox) {
  TerrainApp app;
  app.fullArea = 0;
  app.llX = 1000, app.llY = 2000, app.urX = 3000, app.urY = 5000;
  MeasuredBox box;
  FILE* null = std::fopen("/dev/null", "w");
  // The box is still empty here: with fullArea 0 the corners come from the options alone.
  app.resolveArea(box, null);
  EXPECT_DOUBLE_EQ(app.areaLow.x, 1000);
  EXPECT_DOUBLE_EQ(app.areaHigh.y, 5000);
  // The same metres must now come out as degrees: y 2000 becomes the latitude and x 1000 the
  // longitude, which toScene puts back on x.
  app.dbFrame.ctype = WC_LLA;
  app.resolveArea(box, null);
  EXPECT_EQ(app.areaLow.ctype, WC_LLA);
  EXPECT_NEAR(app.areaLow.lat, 2000 / kMetresPerDegree, 1e-9);
  EXPECT_NEAR(app.toScene(app.areaLow).x(), 1000 / kMetresPerDegree, 1e-9) << "scene x is east";
  app.fullArea = 1;
  // Centre (10, 20, 30) with radius 5 gives 5..15, 15..25 and 25..35, so the low longitude is 5,
  // the high latitude 25 and the high z 35.
  box.widen(osg::BoundingSphere(osg::Vec3(10, 20, 30), 5));
  app.resolveArea(box, null);
  EXPECT_DOUBLE_EQ(app.areaLow.lon, 5);
  EXPECT_DOUBLE_EQ(app.areaHigh.lat, 25);
  EXPECT_DOUBLE_EQ(app.areaHigh.z, 35);
  std::fclose(null);
}

TEST(TopDownCamera, IsTheTranslationToTheEye) {
  const osg::Matrixd m = topDownView(120.5, -40, 300);
  // An OpenGL eye already looks along -z with +x right and +y up, so looking straight down needs
  // no rotation, only the eye moved to the origin.
  const osg::Matrixd t = osg::Matrixd::translate(-120.5, 40, -300);
  for (int r = 0; r < 4; r++)
    for (int c = 0; c < 4; c++) EXPECT_NEAR(m(r, c), t(r, c), 1e-9) << r << c;
}

osg::ref_ptr<osg::Node> fixture() {
  osg::ref_ptr<osg::Node> node = readTerrainFile(terrainFixture("four_colours.osgt"));
  EXPECT_TRUE(node.valid());
  return node;
}

// A quad at height z over [x0, x1] x [y0, y1].
osg::ref_ptr<osg::Geode> quad(float x0, float y0, float x1, float y1, float z) {
  osg::ref_ptr<osg::Geometry> g = new osg::Geometry;
  osg::ref_ptr<osg::Vec3Array> v = new osg::Vec3Array;
  v->push_back({x0, y0, z});
  v->push_back({x1, y0, z});
  v->push_back({x1, y1, z});
  v->push_back({x0, y1, z});
  g->setVertexArray(v.get());
  g->addPrimitiveSet(new osg::DrawArrays(GL_QUADS, 0, 4));
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->addDrawable(g.get());
  return geode;
}

TEST(HeightProbe, HitsOutsideAndTwoSurfaces) {
  osg::ref_ptr<osg::Group> scene = new osg::Group;
  scene->addChild(fixture().get());
  scene->addChild(quad(1500, 1000, 1600, 1100, 100).get());   // a roof over the yellow ground
  // The quad is built at z 0 and the transform puts it at -50 in the scene, 80 below the blue
  // ground at 30.
  osg::ref_ptr<osg::MatrixTransform> moved = new osg::MatrixTransform(osg::Matrix::translate(0, 0, -50));
  moved->addChild(quad(-400, 1200, -300, 1300, 0).get());     // a floor under the blue ground
  scene->addChild(moved.get());
  struct Case {
    double x, y, z;
  };
  // The red quad slopes: x = 500 gives 10.5 + 500 / 100 = 15.5. The point (-600, 0) lies 100
  // beyond the fixture's west edge at -500.
  const Case cases[] = {
      {0, 0, 10.5},          {500, -400, 15.5},     {1500, 0, 20},  {200, 900, 30},
      {2000, 1200, 40},      {1550, 1050, 100},     // two surfaces: the higher
      {-350, 1250, 30},      // the lower one is under the ground
      {5000, 5000, 0},       {-600, 0, 0},          // outside: height 0
  };
  // Several drawables are not one height field, so this probe must take the k-d tree route.
  TerrainProbe probe(scene.get());
  EXPECT_FALSE(probe.answersFromGrid());
  for (const Case& c : cases) {
    const osg::Vec3d p = heightAt(scene.get(), c.x, c.y);
    EXPECT_NEAR(p.z(), c.z, 1e-4) << c.x << " " << c.y;
    EXPECT_DOUBLE_EQ(p.x(), c.x);
    EXPECT_NEAR(probe.height(c.x, c.y), c.z, 1e-4) << c.x << " " << c.y;
  }
  osg::ref_ptr<osg::Group> empty = new osg::Group;
  EXPECT_EQ(heightAt(empty.get(), 1, 2), osg::Vec3d(1, 2, 0));
}

TEST(HeightProbe, AGridTerrainIsAnsweredFromItsTrianglesAsTheIntersectionAnswers) {
  osg::ref_ptr<osg::HeightField> field = new osg::HeightField;
  field->allocate(9, 7);
  // Nine columns 12.5 apart and seven rows 20 apart cover x 100..200 and y -50..70. The origin's z
  // of 3 is added to every post.
  field->setOrigin(osg::Vec3(100, -50, 3));
  field->setXInterval(12.5f);
  field->setYInterval(20);
  // A fixed seed repeats the same heights on each run. Uneven posts matter: on a flat cell either
  // diagonal gives the same height, so a wrong triangle split would go unnoticed.
  std::mt19937 random(7);
  for (unsigned c = 0; c < 9; c++)
    for (unsigned r = 0; r < 7; r++) field->setHeight(c, r, float(random() % 400) - 100);
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->addDrawable(new osg::ShapeDrawable(field.get()));
  TerrainProbe probe(geode.get());
  ASSERT_TRUE(probe.answersFromGrid());
  // The ranges reach 10 past the grid on each side, so points without ground are compared as well.
  std::uniform_real_distribution<double> x(90, 210), y(-60, 80);
  for (int k = 0; k < 400; k++) {
    const double px = x(random), py = y(random);
    EXPECT_NEAR(probe.height(px, py), heightAt(geode.get(), px, py).z(), 2e-3) << px << " " << py;
  }
  // On posts the grid answers the post's height exactly.
  EXPECT_DOUBLE_EQ(probe.height(100 + 2 * 12.5, -50 + 3 * 20), field->getHeight(2, 3) + 3.0);
}

TEST(MeasuredBox, ANegativeRadiusLeavesItEmpty) {
  MeasuredBox box;
  box.widen(osg::BoundingSphere());  // radius -1
  EXPECT_TRUE(box.empty());
  // empty() alone would not notice a missing radius check: centre 0 with radius -1 would give lo 1
  // and hi -1, which still reads as empty but would spoil later widening. Hence the untouched
  // limits are compared.
  EXPECT_EQ(box.lo[2], FLT_MAX);
  EXPECT_EQ(box.hi[0], -FLT_MAX);
}

TEST(TerrainWindow, AnEmptySceneMeasuresNothing) {
  REQUIRE_DISPLAY();
  osg::ref_ptr<osgViewer::Viewer> viewer = createTerrainViewer(200);
  ASSERT_TRUE(viewer.valid());
  osg::ref_ptr<osg::Group> empty = new osg::Group;
  viewer->setSceneData(empty.get());
  viewer->realize();
  double simTime = 0;
  FILE* null = std::fopen("/dev/null", "w");
  // Both conditions hold at once, so the loop makes a single measuring pass, seen as one 0.1 step
  // of simTime.
  const MeasuredBox box = settleAndMeasure(*viewer, *empty, [](long) { return true; },
                                           [](long) { return true; }, simTime, null);
  std::fclose(null);
  EXPECT_TRUE(box.empty());
  EXPECT_DOUBLE_EQ(simTime, 0.1);
}

TEST(TerrainWindow, TopDownCameraShowsEachQuadrantWhereItLies) {
  REQUIRE_DISPLAY();
  osg::ref_ptr<osgViewer::Viewer> viewer = createTerrainViewer(200);
  ASSERT_TRUE(viewer.valid());
  const osg::GraphicsContext::Traits* traits = viewer->getCamera()->getGraphicsContext()->getTraits();
  EXPECT_EQ(traits->width, 200);
  EXPECT_EQ(traits->height, 200);
  EXPECT_TRUE(traits->doubleBuffer);
  EXPECT_TRUE(traits->windowDecoration);
  viewer->setSceneData(fixture().get());
  osg::ref_ptr<ReadBack> readBack = new ReadBack;
  viewer->getCamera()->setFinalDrawCallback(readBack.get());
  viewer->realize();
  // The eye is 1000 up over (1000, 500), where the four quads meet, and the box shows x 0..2000
  // and y -500..1500 on 200 x 200 pixels.
  placeTopDownOrtho(viewer->getCamera(), 1000, 500, 1000, 1000, 1000);
  for (int i = 0; i < 3; i++) viewer->frame(0.1 * i);
  // The callback may run on a drawing thread; stopping the threads first means nothing writes the
  // image while it is read.
  viewer->stopThreading();
  const osg::Image& image = *readBack->image;
  ASSERT_EQ(image.s(), 200);
  ASSERT_EQ(image.t(), 200);
  // Pixel (column, row from the bottom) and the ground point it shows: 10 m a pixel.
  for (int col = 5; col < 200; col += 10)
    for (int row = 5; row < 200; row += 10) {
      // The 0.5 takes the pixel's centre: column 5 shows x = 1000 + (5.5 - 100) * 10 = 55. Columns
      // 95 and 105 fall at 955 and 1055, so no sample sits on the seam between colours.
      const double gx = 1000 + (col + 0.5 - 100) * 10, gy = 500 + (row + 0.5 - 100) * 10;
      const unsigned char* p = image.data(col, row);
      const char want = gy < -500 || gy > 1500 ? '?' : fixtureColourAt(gx, gy);
      if (want == '?') continue;
      EXPECT_EQ(colourLetter(p[0], p[1], p[2]), want) << col << "," << row;
    }
}

}  // namespace
