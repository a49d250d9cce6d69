// The engine of the HMI fixture, built with the catalogue's horizon and label plug-ins, run as
// a user runs it: on a display it opens its HMI window, titled with the database name, and
// draws its widgets there as the run goes; without a display it runs on with one line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "codegen/tests/support/gen_test_env.h"
#include "engine/tests/support/engine_run.h"
#include "engine/tests/support/screen_capture.h"
#include "link/link_state.h"
#include "link/shared_word.h"

namespace {

// A command's standard output (first line), or "" when it failed.
std::string firstLine(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char line[512];
    if (std::fgets(line, sizeof line, p)) out = line;
    if (pclose(p) != 0) out.clear();
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

class GenHmiEngine : public testing::Test {
 protected:
  void SetUp() override {
    gentest::setUpProcess();
    const char* bin = std::getenv("CRV_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    binDir = bin;
    run.setProgram(binDir + "/gen_hmi_engine");
    ASSERT_EQ(gentest::writeFixtureExport(run.folder() + "/scratch", run.runtimeDir(), "gen_hmi"), 1);
  }
  std::string binDir;
  EngineRun run;
};

// A rectangle of the window's client area in pixels, from its top left (exclusive end).
struct Box {
  int x0, y0, x1, y1;
};

// The window's client area, from its top left on the screen; the fixture's widgets in window
// pixels (design units less the root's position 50, 50, rows from the top of the 400 rows):
// the horizon's clip window of 140 x 140 about (200, 250) and the label of 120 x 30 about
// (450, 250), each less a margin for its outline.
constexpr Box kHorizonClip{80 + 3, 130 + 3, 220 - 3, 270 - 3};
constexpr Box kLabel{340 + 2, 185 + 2, 460 - 2, 215 - 2};

bool isBrown(Rgb c) { return c.r == 143 && c.g == 79 && c.b == 31; }
bool isWhite(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool isBlack(Rgb c) { return c.r < 40 && c.g < 40 && c.b < 40; }

template <class F>
int countIn(const ScreenCapture& shot, int left, int top, const Box& b, F test) {
  int n = 0;
  for (int y = top + b.y0; y < top + b.y1; y++)
    for (int x = left + b.x0; x < left + b.x1; x++) n += test(shot.at(x, y)) ? 1 : 0;
  return n;
}

TEST_F(GenHmiEngine, OpensItsWindowNamedAfterTheDatabaseAndDrawsItsWidgets) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
  ASSERT_EQ(std::system("command -v xdotool > /dev/null"), 0)
      << "xdotool is missing (scripts/install-deps installs it)";
  run.keepDisplay();
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.waitForState(2)) << run.output();
  wordStore(&run.control()->sim_mode, 3);
  ASSERT_TRUE(run.waitForState(4)) << run.output();
  std::string window;
  for (int i = 0; i < 100 && window.empty(); i++) {
    window = firstLine("xdotool search --name '^gen_hmi$' 2>/dev/null");
    if (window.empty()) usleep(100000);
  }
  ASSERT_FALSE(window.empty()) << "no window named gen_hmi\n" << run.output();
  // The root's design size and position (600 x 400 at 50, 50).
  const std::string geometry =
      firstLine("xdotool getwindowgeometry --shell " + window + " | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr '\\n' ' '");
  int left = -1, top = -1, width = 0, height = 0;
  ASSERT_EQ(std::sscanf(geometry.c_str(), "X=%d Y=%d WIDTH=%d HEIGHT=%d", &left, &top, &width, &height), 4)
      << geometry;
  EXPECT_EQ(width, 600);
  EXPECT_EQ(height, 400);

  // Two captures of the screen a few seconds apart: the roll follows the time, so the band
  // inside the horizon's clip window has turned between them; the label shows the time.
  ASSERT_TRUE(run.waitForTimeAbove(1.0f)) << run.output();
  const std::string shot = binDir + "/rundesk_shot ";
  const std::string firstPath = run.folder() + "/first.bmp", secondPath = run.folder() + "/second.bmp";
  const float firstTime = run.simTime();
  ASSERT_EQ(std::system((shot + firstPath).c_str()), 0);
  // A few seconds later, at a time whose roll (the sine of the time) is well apart from the
  // first's: within a turn of the sine there always is one.
  ASSERT_TRUE(run.waitForTimeAbove(firstTime + 2.5f)) << run.output();
  while (std::fabs(std::sin(run.simTime()) - std::sin(firstTime)) < 0.5)
    ASSERT_TRUE(run.waitForTimeAbove(run.simTime() + 0.05f) && run.simTime() < firstTime + 10) << run.output();
  const float secondTime = run.simTime();
  ASSERT_EQ(std::system((shot + secondPath).c_str()), 0);
  ScreenCapture first, second;
  ASSERT_TRUE(first.read(firstPath));
  ASSERT_TRUE(second.read(secondPath));
  SCOPED_TRACE("captures at " + std::to_string(firstTime) + " s and " + std::to_string(secondTime) + " s");

  const int clipArea = (kHorizonClip.x1 - kHorizonClip.x0) * (kHorizonClip.y1 - kHorizonClip.y0);
  for (const ScreenCapture* c : {&first, &second}) {
    const int brown = countIn(*c, left, top, kHorizonClip, isBrown);
    EXPECT_GT(brown, clipArea / 10) << "the horizon's band is not drawn";
    EXPECT_LT(brown, clipArea) << "the band is not clipped to the window";
    const int labelArea = (kLabel.x1 - kLabel.x0) * (kLabel.y1 - kLabel.y0);
    EXPECT_GT(countIn(*c, left, top, kLabel, isBlack), labelArea / 2) << "the label's background is not drawn";
    EXPECT_GT(countIn(*c, left, top, kLabel, isWhite), 20) << "the label shows no text";
  }
  int changed = 0;
  for (int y = top + kHorizonClip.y0; y < top + kHorizonClip.y1; y++)
    for (int x = left + kHorizonClip.x0; x < left + kHorizonClip.x1; x++)
      changed += isBrown(first.at(x, y)) != isBrown(second.at(x, y)) ? 1 : 0;
  EXPECT_GT(changed, 50) << "the horizon did not turn";

  EXPECT_EQ(run.output().find("No display"), std::string::npos) << run.output();
  wordStore(&run.control()->sim_mode, 9);
  EXPECT_EQ(run.waitExit(), 0) << run.output();
}

TEST_F(GenHmiEngine, WithoutADisplayRunsOnWithOneLine) {
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.waitForState(2)) << run.output();
  wordStore(&run.control()->sim_mode, 3);
  ASSERT_TRUE(run.waitForState(4)) << run.output();
  ASSERT_TRUE(run.waitForTimeAbove(0.5f)) << run.output();
  const std::string out = run.output();
  const std::string line = "No display: the HMI window is not opened\n";
  const size_t at = out.find(line);
  ASSERT_NE(at, std::string::npos) << out;
  EXPECT_EQ(out.find(line, at + 1), std::string::npos) << out;
  wordStore(&run.control()->sim_mode, 9);
  EXPECT_EQ(run.waitExit(), 0) << run.output();
}

// The build's generated engines take their sprite plug-ins from the catalogue records the
// database uses, as the generator lists them: the HMI fixture's horizon and label libraries
// (not the catalogue's other ones), nothing for a database without sprites.
TEST(GeneratedEngineBuild, LinksThePlugInsOfTheRecordsInUse) {
  const char* bin = std::getenv("CRV_BIN_DIR");
  ASSERT_NE(bin, nullptr);
  const std::string build = std::string(bin) + "/..";
  auto text = [](const std::string& path) {
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  };
  const std::string hmiOut = build + "/gen/gen_hmi_engine", plainOut = build + "/gen/gen_fixture_engine";
  const std::string libs = text(hmiOut + "/sprite_libs.rsp");
  EXPECT_NE(libs.find("/lib/libhmi_horizon.so\""), std::string::npos) << libs;
  EXPECT_NE(libs.find("/lib/libhmi_label.so\""), std::string::npos) << libs;
  EXPECT_EQ(libs.find("hmi_gdi"), std::string::npos) << libs;
  const std::string includes = text(hmiOut + "/sprite_includes.rsp");
  EXPECT_NE(includes.find("/Sprite/include/plugins/hmi_horizon\""), std::string::npos) << includes;
  EXPECT_NE(includes.find("/Sprite/include/plugins/hmi_label\""), std::string::npos) << includes;
  EXPECT_EQ(text(plainOut + "/sprite_libs.rsp"), "");
  EXPECT_EQ(text(plainOut + "/sprite_includes.rsp"), "");
}

}  // namespace
