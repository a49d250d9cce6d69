// The drawing context: pen state and class-wide stacks, window bounds, overlay areas, frames
// and callbacks, projections, and the window pixel format.
#include "draw/opengl_lib.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "core/kernel_flavour.h"

#include <cstdio>
#include <string>
#include <vector>

#include "core/log_file.h"
#include "draw/tests/support/offscreen_gl.h"
#include "platform/fs.h"
#include "platform/gl_surface.h"
#include "platform/process.h"

namespace {

// Every test starts with empty class-wide stacks.
class OpenGlLibTest : public testing::Test {
 protected:
  // The stacks are static members that outlive a context. The background stack gets a call of its
  // own, as it is handled apart from the other two: endFrame does not empty it either.
  void SetUp() override {
    OpenGlLib::clearHeaps();
    OpenGlLib::bkgColorStack.clean(MDELETE);
  }
  // Emptying them again here keeps records away from later tests that do not use this fixture.
  void TearDown() override {
    OpenGlLib::clearHeaps();
    OpenGlLib::bkgColorStack.clean(MDELETE);
  }
};

// Draw callbacks are plain functions without arguments, so they report through this global. The
// numbers record which ones ran and in what order.
std::vector<int> g_calls;
void callbackA() { g_calls.push_back(1); }
void callbackB() { g_calls.push_back(2); }
void callbackC() { g_calls.push_back(3); }

// OpenGL counts the current matrix too, so a stack with nothing pushed reads 1. The tests
// therefore compare depths before and after rather than with zero.
GLint stackDepth(GLenum which) {
  GLint d = 0;
  glGetIntegerv(which, &d);
  return d;
}

}  // namespace

// Constructing a context and reading its defaults needs no OpenGL surface, which is why this test
// does not ask for one.
TEST_F(OpenGlLibTest, StartsWithTheDocumentedState) {
  OpenGlLib ogl("hmi_draw");
  EXPECT_STREQ(ogl.name, "hmi_draw");
  EXPECT_EQ(ogl.window.width, 800);
  EXPECT_EQ(ogl.window.x1, 800);
  EXPECT_EQ(ogl.window.zoom, 1.0f);
  EXPECT_EQ(ogl.optionSwitch, 1);
  EXPECT_EQ(ogl.lineWidth, 1.0f);
  EXPECT_EQ(ogl.bkgcol[0], 1.0f);
  EXPECT_EQ(ogl.color[0], 0.0f);
  EXPECT_EQ(ogl.savedOrbitCamera.distance, 700.0);
  EXPECT_EQ(ogl.savedOrbitCamera.pitch, 50.0f);
  EXPECT_EQ(ogl.savedFreeCamera.distance, 2000.0);
  EXPECT_EQ(ogl.camera.mode, 0);
  EXPECT_EQ(ogl.stripArea1.vmax, 1000.0f);
  EXPECT_EQ(ogl.stripArea2.scale, 1.6f);
  EXPECT_NE(ogl.tga, nullptr);
  EXPECT_NE(ogl.bmp, nullptr);
  EXPECT_EQ(ogl.drawCallbacks.mode, MDELETE);
  EXPECT_EQ(ogl.fontCache.mode, MDELETE);
  // A null name is accepted and stays null; it does not become an empty string.
  OpenGlLib unnamed(nullptr);
  EXPECT_EQ(unnamed.name, nullptr);
  EXPECT_STREQ(ogl_drw.name, "ogl_drw");
}

TEST_F(OpenGlLibTest, PenColourAndWidthRules) {
  OpenGlLib ogl("t");
  struct WidthCase {
    // Widths below 1e-7, negative ones included, are stored as 0, which turns strokes off. 1e-7
    // itself is kept, so the bound belongs to the valid side.
    float in, stored;
  } widths[] = {{5e-8f, 0}, {-2, 0}, {1e-7f, 1e-7f}, {3.5f, 3.5f}};
  for (const auto& c : widths) {
    ogl.setLineWidth(c.in);
    EXPECT_EQ(ogl.lineWidth, c.stored) << c.in;
  }
  // Popping restores each earlier width, with the same rule.
  ogl.popLineWidth();
  EXPECT_EQ(ogl.lineWidth, 1e-7f);
  // The four setters pushed the widths they replaced: 1, 0, 0 and 1e-7. The pops return them in
  // reverse, 1e-7, 0, 0, 1, and the fifth finds the stack empty.
  ogl.popLineWidth();
  EXPECT_EQ(ogl.lineWidth, 0.0f);
  ogl.popLineWidth();
  ogl.popLineWidth();
  EXPECT_EQ(ogl.lineWidth, 1.0f);
  ogl.popLineWidth();
  EXPECT_EQ(ogl.lineWidth, 1.0f) << "an empty stack changes nothing";

  // A packed colour holds red in its low byte, and the second argument scales the components: 255
  // is (1, 0, 0), which 0.5 turns into (0.5, 0, 0).
  ogl.setColor(255, 0.5f);
  EXPECT_FLOAT_EQ(ogl.color[0], 0.5f);
  EXPECT_FLOAT_EQ(ogl.color[1], 0.0f);
  ogl.setColor(0xFFFFFF, 2.0f);
  EXPECT_FLOAT_EQ(ogl.color[2], 2.0f) << "no clamping";
  ogl.setColor(0.1f, 0.2f, 0.3f);
  // The three setters pushed black, (0.5, 0, 0) and (2, 2, 2), so this pop brings back the doubled
  // white and the next two lead to black. A fourth pop on the empty stack leaves black in place.
  ogl.popColor();
  EXPECT_FLOAT_EQ(ogl.color[1], 2.0f);
  ogl.popColor();
  ogl.popColor();
  EXPECT_FLOAT_EQ(ogl.color[0], 0.0f);
  ogl.popColor();
  EXPECT_FLOAT_EQ(ogl.color[0], 0.0f);

  // The same byte order holds for the background: 0x0000FF is red, not blue. The pop then returns
  // to the white it started with.
  ogl.setBkgColor(0x0000FF);
  EXPECT_FLOAT_EQ(ogl.bkgcol[0], 1.0f);
  EXPECT_FLOAT_EQ(ogl.bkgcol[2], 0.0f);
  ogl.popBkgColor();
  EXPECT_FLOAT_EQ(ogl.bkgcol[2], 1.0f);
}

TEST_F(OpenGlLibTest, StacksAreSharedByAllContexts) {
  OpenGlLib a("a"), b("b");
  a.setColor(0.25f, 0.5f, 0.75f);  // pushes a's black
  a.setColor(1, 1, 1);             // pushes (0.25, 0.5, 0.75)
  // A record does not remember which context pushed it, so b takes the colour that a set. Setters
  // and pops must therefore be paired across all contexts, not just within one.
  b.popColor();
  EXPECT_FLOAT_EQ(b.color[0], 0.25f);
  EXPECT_FLOAT_EQ(b.color[2], 0.75f);
  a.setLineWidth(4);
  b.popLineWidth();
  EXPECT_EQ(b.lineWidth, 1.0f);
  // Two pushes by a less one pop by b leave one record.
  EXPECT_EQ(OpenGlLib::colorStack.nbElem(), 1);
}

// Run in a child program by the next test: pushes on the three stacks and ends without a frame.
TEST(OpenGlLibStacksChild, DISABLED_EndsWithRecordsOnTheStacks) {
  // The test is not built on the fixture, whose TearDown would empty the stacks before the program
  // ends and so hide what the parent test is looking for.
  OpenGlLib ogl("child");
  ogl.setColor(1, 0, 0);
  ogl.setLineWidth(3);
  ogl.setBkgColor(0, 0, 1);
  EXPECT_EQ(OpenGlLib::colorStack.nbElem(), 1);
}

// Under the leak checker a record left on a stack when the program ends is reported and the
// child fails; the stacks own their records, so nothing is left.
TEST(OpenGlLibStacks, RecordsLeftWhenTheProgramEndsAreFreed) {
  // The child is this same test program, started again with a filter that selects the one disabled
  // test. GoogleTest skips names beginning with DISABLED_ unless told otherwise, so a normal run
  // does not execute it.
  const std::string self = fsModulePath();
  ASSERT_FALSE(self.empty());
  const std::string out = testTempDir() + "stacks_child.txt";
  const char* const argv[] = {self.c_str(), "--gtest_also_run_disabled_tests",
                              "--gtest_filter=OpenGlLibStacksChild.*", nullptr};
  ProcSpawnOptions options;
  options.outputPath = out.c_str();
  int pid = 0;
  ASSERT_EQ(procSpawn(self.c_str(), argv, &options, &pid), 1);
  int status = -1;
  const int how = procWait(pid, 120000, &status);
  // A child that hangs is killed and reaped before its output is read, so the assertion below can
  // still show how far it got.
  if (how == PROC_TIMEOUT) procKillAndReap(pid);
  std::string text;
  if (FILE* f = fopen(out.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    fclose(f);
  }
  ASSERT_EQ(how, PROC_EXITED) << text;
  EXPECT_EQ(status, 0) << text;
  // GoogleTest also exits with 0 when a filter matches no test, so the status alone would not
  // notice a renamed child.
  EXPECT_NE(text.find("[  PASSED  ] 1 test"), std::string::npos) << text;
}

TEST_F(OpenGlLibTest, EndFrameRunsCallbacksInOrderAndEmptiesTwoStacks) {
  OpenGlLib ogl("t");
  ogl.viewMode = VIEW_NONE;  // no GL calls: callbacks still do not run in mode 3
  ogl.addDrawCallback("first", callbackA);
  ogl.addDrawCallback("second", callbackB);
  ogl.addDrawCallback("third", callbackC);
  // Adding a name that is already registered returns the existing record instead of making a
  // second one, so "first" still runs callbackA.
  EXPECT_EQ(ogl.addDrawCallback("first", callbackC)->function, callbackA)
      << "an existing name keeps its function";
  ogl.setLineWidth(3);
  ogl.setColor(1, 0, 0);
  ogl.setBkgColor(0, 0, 1);
  g_calls.clear();
  ogl.endFrame();
  EXPECT_TRUE(g_calls.empty()) << "view mode 3 draws nothing";
  EXPECT_EQ(OpenGlLib::lineWidthStack.nbElem(), 0);
  EXPECT_EQ(OpenGlLib::colorStack.nbElem(), 0);
  EXPECT_EQ(OpenGlLib::bkgColorStack.nbElem(), 1) << "the background stack is kept";
  // Emptying a stack does not pop it: the width stays 3 and does not fall back to the 1 it had
  // before the setter.
  EXPECT_EQ(ogl.lineWidth, 3.0f) << "the pen survives the frame";

  // Enabling or disabling returns the record found, or null for an unknown name. Removing an
  // unknown name does nothing, so three callbacks remain.
  EXPECT_EQ(ogl.disableDrawCallback("second")->enabled, 0);
  EXPECT_EQ(ogl.enableDrawCallback("nothing"), nullptr);
  ogl.removeDrawCallback("not there");
  EXPECT_EQ(ogl.drawCallbacks.nbElem(), 3);
  EXPECT_EQ(ogl.findDrawCallback("Third"), nullptr) << "names compare exactly";
  // Names may have at most 79 characters. One of 80 is refused with a message that states the
  // limit, not cut to fit, since a cut name could no longer be found by the text it was added
  // under.
  const std::string longName(80, 'x');
  testing::internal::CaptureStderr();
  EXPECT_EQ(ogl.addDrawCallback(longName.c_str(), callbackA), nullptr);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("79"), std::string::npos);
  EXPECT_NE(ogl.addDrawCallback(std::string(79, 'y').c_str(), callbackA), nullptr);
  // Left in place, this callback would add a third call to the sequence checked below.
  ogl.removeDrawCallback(std::string(79, 'y').c_str());

  REQUIRE_OFFSCREEN_GL();
  ogl.viewMode = VIEW_2D;
  ogl.setViewport(kTestSurfaceSize, kTestSurfaceSize);
  g_calls.clear();
  ogl.beginFrame();
  ogl.endFrame();
  // The disabled "second" is skipped but keeps its place, so once it is enabled again and "first"
  // is gone the order is 2, 3.
  EXPECT_EQ(g_calls, (std::vector<int>{1, 3}));
  ogl.enableDrawCallback("second");
  ogl.removeDrawCallback("first");
  g_calls.clear();
  ogl.endFrame();
  EXPECT_EQ(g_calls, (std::vector<int>{2, 3}));
}

// updateBounds does its work only when the zoom passed differs from the one cached in w.zoom.
// Setting zoom to -1, which no call here passes, forces a new calculation; a change of origin or
// size alone does not.
TEST(OpenGlLibWindow, BoundsAndVisibility) {
  GlWindow w;
  w.setDimensions(100, 50);
  w.setOrigin(0);
  w.zoom = -1;
  w.updateBounds(2.0f);
  // Origin 0 centres the bounds on zero and extends them by the full size times the zoom each way:
  // 100 x 2 gives -200 to 200, and 50 x 2 gives -100 to 100.
  EXPECT_EQ(w.x0, -200);
  EXPECT_EQ(w.y1, 100);
  w.setOrigin(1);
  w.updateBounds(2.0f);
  EXPECT_EQ(w.x0, -200) << "the cached zoom keeps the bounds";
  w.zoom = -1;
  w.updateBounds(0.5f);
  // Origin 1 keeps the middle of the window fixed at (50, 25) and scales the size about it: half
  // of 100 x 0.5 is 25, giving 25 to 75, and half of 50 x 0.5 is 12.5, giving 12.5 to 37.5.
  EXPECT_EQ(w.x0, 25);
  EXPECT_EQ(w.y0, 12.5f);
  EXPECT_EQ(w.x1, 75);
  EXPECT_EQ(w.y1, 37.5f);

  struct PointCase {
    float x, y;
    bool visible;
  } points[] = {{50, 20, true}, {25, 20, false}, {75, 20, false}, {50, 12.5f, false}, {10, 20, false}};
  // The comparisons are strict, so a point lying exactly on a bound, such as x = 25 or y = 12.5,
  // is not visible.
  for (const auto& c : points) EXPECT_EQ(w.isPointVisible(c.x, c.y, 0.5f), c.visible) << c.x << "," << c.y;
  struct SegmentCase {
    float xa, ya, xb, yb;
    bool visible;
  } segments[] = {
      {0, 0, 50, 20, true},      // one end inside
      {0, 20, 100, 20, true},    // crosses the left bound at a visible height
      {50, 0, 50, 100, true},    // crosses the bottom bound within the x range
      {0, 0, 100, 100, true},    // spans the whole window diagonally
      {0, 0, 10, 100, false},    // passes left of it
      {100, 0, 0, 100, false},   // ends in reverse order are not handled
  };
  for (const auto& c : segments)
    EXPECT_EQ(w.isSegmentVisible(c.xa, c.ya, c.xb, c.yb, 0.5f), c.visible)
        << c.xa << "," << c.ya << " " << c.xb << "," << c.yb;
}

TEST(OpenGlLibWindow, DrawBoundsOutlinesTheBoundsAndTheCorner) {
  REQUIRE_OFFSCREEN_GL();
  resetPixelView();
  GlWindow w;
  w.setDimensions(100, 60);
  w.setOrigin(1);
  w.zoom = -1;
  w.drawBounds(1.0f);
  EXPECT_EQ(w.x1, 100);
  // At zoom 1 the bounds run from 0 to 100 and from 0 to 60, so row 59 lies just below the top
  // edge. The expected 204 is 0.8 of 255.
  const Rgba edge = readPixel(50, 59);
  EXPECT_NEAR(edge.r, 204, 1);
  EXPECT_EQ(edge.g, 0);
  EXPECT_NEAR(edge.b, 204, 1);
  int green = 0;
  // The exact pixels of the corner square are not fixed here; one green pixel in the 4 x 4 block
  // at the origin is enough.
  for (int x = 0; x < 4; x++)
    for (int y = 0; y < 4; y++) green += readPixel(x, y).g == 255;
  EXPECT_GT(green, 0) << "the green corner square";
  EXPECT_EQ(readPixel(50, 30).r, 0) << "only the outline";
}

TEST(OpenGlLibWindow, StripValuesMapOntoPixels) {
  OverlayArea s;
  s.y0 = 40;
  s.y1 = 200;
  s.vmin = 0;
  s.vmax = 1000;
  // Values map onto the strip less a margin of 5 pixels at each end, here 45 to 195. So 500 of
  // 1000 gives 45 + 0.5 x 150 = 120, and values outside the range are held at the ends.
  EXPECT_FLOAT_EQ(s.valueToPixel(0), 45);
  EXPECT_FLOAT_EQ(s.valueToPixel(1000), 195);
  EXPECT_FLOAT_EQ(s.valueToPixel(500), 120);
  EXPECT_FLOAT_EQ(s.valueToPixel(5000), 195);
  EXPECT_FLOAT_EQ(s.valueToPixel(-7), 45);
  EXPECT_FLOAT_EQ(s.pixelToValue(120), 500);
  EXPECT_FLOAT_EQ(s.pixelToValue(0), 0);
  EXPECT_FLOAT_EQ(s.pixelToValue(400), 1000);
  // With vmax equal to vmin there is no range to divide by; the lower end is returned.
  s.vmax = 0;
  EXPECT_FLOAT_EQ(s.valueToPixel(3), 45);
}

TEST_F(OpenGlLibTest, InterfaceAndAreaSizes) {
  OpenGlLib ogl("t");
  EXPECT_EQ(ogl.selectedAreaSize(), 0);
  GuiRect sel = {10, 50, 30, 20};  // left, top, right, bottom
  GuiRect zoom = {40, 0, 0, 10};
  int tool = 0, keys = 0, pick = 0;
  // The context keeps the pointers themselves, as the checks on active_tool and msgStream show, so
  // the variables must outlive its use of them.
  ogl.setInterface(&tool, &keys, nullptr, &pick, &sel, &zoom, nullptr, stderr);
  EXPECT_EQ(ogl.selectedAreaSize(), 600);
  // This rectangle has its right edge left of its left one, as when dragged backwards. The area is
  // still positive: 40 x 10 = 400.
  EXPECT_EQ(ogl.zoomAreaSize(), 400);
  EXPECT_EQ(ogl.active_tool, &tool);
  EXPECT_EQ(ogl.msgStream, stderr);
  ogl.setOptions(&tool, &keys);
  EXPECT_EQ(ogl.prefs, &tool);
  EXPECT_EQ(ogl.dbOptions, &keys);
  EXPECT_EQ(ogl.extraOptions, nullptr);
}

TEST_F(OpenGlLibTest, ViewportLaysOutTheOverlays) {
  OpenGlLib ogl("t");
  ogl.viewMode = VIEW_NONE;
  ogl.setViewport(640, 480);
  EXPECT_EQ(ogl.vpWidth, 640);
  EXPECT_EQ(ogl.window.height, 480);
  EXPECT_EQ(ogl.window.x1, 640);
  EXPECT_EQ(ogl.cornerArea.y1, 0) << "mode 3 lays nothing out";

  REQUIRE_OFFSCREEN_GL();
  // An odd viewport size serves as a marker: if it is still there afterwards, the call made no
  // change to it.
  glViewport(0, 0, 17, 19);
  ogl.setViewport(1000, 801);
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  EXPECT_EQ(vp[2], 17) << "mode 3 changes no OpenGL state";
  ogl.viewMode = VIEW_2D;
  ogl.window.setOrigin(0);
  ogl.setViewport(1000, 801);
  // setViewport also refreshes the window bounds. With origin 0 and zoom 1 they reach from minus
  // the size to plus the size.
  EXPECT_EQ(ogl.window.x0, -1000);
  EXPECT_EQ(ogl.window.y1, 801);
  EXPECT_EQ(ogl.stripArea1.y0, 40);
  EXPECT_EQ(ogl.stripArea1.y1, 200);
  EXPECT_EQ(ogl.stripArea2.x1, 995);
  // The overlays are placed from the viewport's edges: the corner area takes the top 200 rows, 801
  // - 200 = 601, and the second strip ends 5 pixels from the right, 1000 - 5 = 995.
  EXPECT_EQ(ogl.cornerArea.y0, 601);
  EXPECT_EQ(ogl.cornerArea.y1, 801);
  EXPECT_EQ(ogl.orthographic, 1);
  glGetIntegerv(GL_VIEWPORT, vp);
  EXPECT_EQ(vp[2], 1000);
  {
    // An engine sets the projection and the viewport but lays out no overlays.
    OpenGlLib engineGl("e");
    engineGl.viewMode = VIEW_2D;
    // The engine flavour is a global setting, not one of this context, so it is switched back
    // straight after the call; otherwise later layouts would leave out their overlays too.
    kernelSetEngine(1);
    engineGl.setViewport(300, 500);
    kernelSetEngine(0);
    EXPECT_EQ(engineGl.vpWidth, 300);
    EXPECT_EQ(engineGl.orthographic, 1);
    EXPECT_EQ(engineGl.cornerArea.y1, 0);
    EXPECT_EQ(engineGl.stripArea1.x1, 0);
    glGetIntegerv(GL_VIEWPORT, vp);
    EXPECT_EQ(vp[3], 500);
  }
  // The engine context changed the viewport of the shared OpenGL state, so it is set again before
  // the checks go on.
  ogl.setViewport(1000, 801);
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  ogl.viewMode = VIEW_ORBIT;
  // The centre may be null.
  ogl.resetCamera(nullptr);
  ogl.setViewport(200, 200);
  EXPECT_EQ(ogl.orthographic, 0);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  ogl.viewMode = VIEW_2D;
  ogl.set2D();
  EXPECT_EQ(ogl.orthographic, 1);
}

TEST_F(OpenGlLibTest, OverlayRestoresTheProjectionStack) {
  REQUIRE_OFFSCREEN_GL();
  OpenGlLib ogl("t");
  ogl.setViewport(kTestSurfaceSize, kTestSurfaceSize);
  const GLint projection = stackDepth(GL_PROJECTION_STACK_DEPTH);
  const GLint modelview = stackDepth(GL_MODELVIEW_STACK_DEPTH);
  // A push without its pop would raise the depth each round or overflow the stack. OpenGL keeps
  // such an error until glGetError is called, so one check after the loop is enough.
  for (int i = 0; i < 40; i++) {  // more than the projection stack holds (at least 2)
    ogl.beginOverlay();
    ogl.endOverlay();
  }
  EXPECT_EQ(stackDepth(GL_PROJECTION_STACK_DEPTH), projection);
  EXPECT_EQ(stackDepth(GL_MODELVIEW_STACK_DEPTH), modelview);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(mode, GL_MODELVIEW);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
}

TEST_F(OpenGlLibTest, ProjectAndUnprojectInverseEachOther) {
  REQUIRE_OFFSCREEN_GL();
  OpenGlLib ogl("t");
  ogl.setViewport(kTestSurfaceSize, kTestSurfaceSize);
  glLoadIdentity();
  // The 2D view turns depth writes off, and a clear obeys that: turn them on to clear to 1.
  glDepthMask(GL_TRUE);
  glClearDepth(1.0);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDepthMask(GL_FALSE);
  // project and unproject work from the matrices and viewport saved here, so the call must follow
  // setViewport and glLoadIdentity.
  ogl.grabMatrices();
  EXPECT_EQ(ogl.viewport[2], kTestSurfaceSize);
  const float* w = ogl.project(50, 60, 0);
  EXPECT_NEAR(w[0], 50, 1e-3);
  EXPECT_NEAR(w[1], 60, 1e-3);
  // Unprojecting takes the depth from the depth buffer at that pixel, which is why the buffer was
  // cleared to a known value first.
  const float* p = ogl.unproject(120.5f, 30.5f);
  EXPECT_NEAR(p[0], 120.5f, 1e-3);
  EXPECT_NEAR(p[1], 30.5f, 1e-3);
  EXPECT_NEAR(OpenGlLib::unprojectedZ, -1.0f, 1e-3) << "cleared depth lies on the far plane";
}

TEST_F(OpenGlLibTest, OrbitFrameLooksAtTheCentreAndPopsItsMatrix) {
  REQUIRE_OFFSCREEN_GL();
  OpenGlLib ogl("t");
  ogl.setOrbitCamera();
  Coord3D centre = {10, 20, 0};
  ogl.resetCamera(&centre);
  // The projection depends on the view mode, so the viewport is set after the orbit camera has
  // been chosen.
  ogl.setViewport(kTestSurfaceSize, kTestSurfaceSize);
  const GLint depth = stackDepth(GL_MODELVIEW_STACK_DEPTH);
  ogl.beginFrame();
  // beginFrame leaves the camera matrix pushed for the scene to draw under, and endFrame pops it.
  // Each call needs its partner, or the stack grows from frame to frame.
  EXPECT_EQ(stackDepth(GL_MODELVIEW_STACK_DEPTH), depth + 1);
  ogl.grabMatrices();
  const float* c = ogl.project(10, 20, 0);
  EXPECT_NEAR(c[0], kTestSurfaceSize / 2.0, 0.01);
  EXPECT_NEAR(c[1], kTestSurfaceSize / 2.0, 0.01);
  // With heading 0 and the eye on the -y side above, +x is to the right on the screen.
  EXPECT_GT(ogl.project(60, 20, 0)[0], 110);
  ogl.endFrame();
  EXPECT_EQ(stackDepth(GL_MODELVIEW_STACK_DEPTH), depth);

  // A heading of 90 turns the scene: +x now points down the screen or up, not right.
  ogl.camera.heading = 90;
  ogl.beginFrame();
  ogl.grabMatrices();
  // The point 50 units along +x from the centre now falls in the middle column, so its whole
  // offset has become vertical.
  EXPECT_NEAR(ogl.project(60, 20, 0)[0], kTestSurfaceSize / 2.0, 0.5);
  ogl.endFrame();
}

TEST_F(OpenGlLibTest, FreeFrameUsesTheStoredEye) {
  REQUIRE_OFFSCREEN_GL();
  OpenGlLib ogl("t");
  ogl.setFreeCamera();
  Coord3D centre = {100, 0, 0};
  ogl.resetCamera(&centre);
  ogl.setViewport(kTestSurfaceSize, kTestSurfaceSize);
  Coord3D moved = {100, 500, 0};
  // This moves the point looked at but not the eye. The next frame already aims at the new centre,
  // although the view comes from the old position.
  ogl.setCameraCentre(&moved);
  const float eyeX = ogl.camera.eyeX;
  ogl.beginFrame();
  ogl.grabMatrices();
  const float* c = ogl.project(100, 500, 0);
  EXPECT_NEAR(c[0], kTestSurfaceSize / 2.0, 0.01) << "looks at the new centre";
  EXPECT_NEAR(c[1], kTestSurfaceSize / 2.0, 0.01);
  EXPECT_EQ(ogl.camera.eyeX, eyeX) << "from the old eye until updateCamera";
  ogl.endFrame();
}

TEST_F(OpenGlLibTest, InitViewportClearsTheColourBuffer) {
  REQUIRE_OFFSCREEN_GL();
  OpenGlLib ogl("t");
  glClearColor(0, 1, 0, 1);
  ogl.initViewport(kTestSurfaceSize, kTestSurfaceSize);
  // The clear colour affects later clears only, so it can be reset to black before the green pixel
  // is read.
  glClearColor(0, 0, 0, 1);
  EXPECT_EQ(readPixel(10, 10).g, 255);
  GLfloat depth = 0;
  glGetFloatv(GL_DEPTH_CLEAR_VALUE, &depth);
  EXPECT_EQ(depth, 1.0f);
  EXPECT_EQ(ogl.vpWidth, kTestSurfaceSize);
}

TEST_F(OpenGlLibTest, BufferSwapAndClear) {
  REQUIRE_OFFSCREEN_GL();
  OpenGlLib ogl("t");
  EXPECT_EQ(ogl.clearAndSwap(), 0) << "no surface bound";
  // clearAndSwap works on the surface held in ghDC and returns 0 until one is assigned.
  ogl.ghDC = offscreenSurface();
  glClearColor(0, 0, 1, 1);
  EXPECT_EQ(ogl.clearAndSwap(), 1);
  ogl.setViewport(kTestSurfaceSize, kTestSurfaceSize);
  ogl.beginFrame();
  EXPECT_EQ(readPixel(5, 5).b, 255) << "beginFrame clears to the clear colour";
  ogl.endFrame();
  glClearColor(0, 0, 0, 1);
}

TEST(OpenGlLibPixelFormat, SetsTheFormatOrReportsWhy) {
  if (!surfaceDisplayAvailable()) GTEST_FAIL() << "no X display (run under xvfb-run)";
  FILE* log = tmpfile();
  ASSERT_NE(log, nullptr);
  // The error lines go to the stream in this global. It is set back to null before the file is
  // closed, so later messages do not reach a closed stream.
  logFile = log;
  GlSurface* s = surfaceOpen(GL_SURFACE_OFFSCREEN, 32, 32, "format test");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(bSetupPixelFormat(s), 1);
  EXPECT_GE(surfaceDepthBits(s), 24);
  // The two failing calls stop at different steps: a surface that already has a format fails when
  // setting it, a null one when choosing it. The log must hold their messages in that order.
  EXPECT_EQ(bSetupPixelFormat(s), 0) << "a surface takes one format";
  EXPECT_EQ(bSetupPixelFormat(nullptr), 0);
  surfaceClose(s);
  logFile = nullptr;
  rewind(log);
  char a[128] = {0}, b[128] = {0};
  ASSERT_NE(fgets(a, sizeof a, log), nullptr);
  ASSERT_NE(fgets(b, sizeof b, log), nullptr);
  EXPECT_STREQ(a, "bSetupPixelFormat error: SetPixelFormat failed\n");
  EXPECT_STREQ(b, "bSetupPixelFormat error: ChoosePixelFormat failed\n");
  fclose(log);
}
