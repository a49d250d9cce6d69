// The whole road through the real program: an install tree staged from this build
// (scripts/run-stage), rundesk driven through its dialog on a virtual display of its own
// (scripts/run-drive: Load, START, Create, two screenshots a few seconds apart, the run until
// the sample's story has ended, STOP), then the story in the engine's console output, the
// engine's and the GUI's logs and the screenshots' pixels checked: the map in the dialog and
// the instrument panel in the engine's own HMI window beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/tests/support/engine_run.h"
#include "engine/tests/support/screen_capture.h"
#include "platform/process.h"
#include "rundesk/tests/support/desk_test_env.h"

TEST(EndToEnd, DrivenThroughTheDialogFromLoadToStop) {
  const char* scripts = std::getenv("CRV_SCRIPTS");
  const char* build = std::getenv("CRV_BUILD_DIR");
  ASSERT_TRUE(scripts && build);
  ASSERT_EQ(std::system("command -v xdotool >/dev/null && command -v xvfb-run >/dev/null"), 0)
      << "xdotool or xvfb-run is missing (scripts/install-deps installs them)";
  ScratchInstall scratch;
  const std::string install = scratch.file("install");
  const std::string out = scratch.file("out");
  ASSERT_TRUE(makeFolders(out));
  ASSERT_EQ(runProgram({std::string(scripts) + "/run-stage", build, install}, out + "/stage.txt"), 0)
      << readWholeFile(out + "/stage.txt");
  ASSERT_NE(readWholeFile(out + "/stage.txt").find("simengine_drone staged"), std::string::npos)
      << readWholeFile(out + "/stage.txt");
  const int driven = runProgram({"/usr/bin/xvfb-run", "-a", "-s", "-screen 0 1280x1024x24 -nolisten tcp",
                                 std::string(scripts) + "/run-drive", std::string(build) + "/bin",
                                 install, out},
                                out + "/drive.txt");
  const std::string console = readWholeFile(out + "/rundesk.out");
  ASSERT_EQ(driven, 0) << readWholeFile(out + "/drive.txt") << console;

  // The engine started, ran and stopped.
  const std::string engineLog = readWholeFile(install + "/sim_out.txt");
  for (const char* line : {"Simulation Engine is ready", "Simulation started!", "Simulation stopped!"})
    EXPECT_NE(console.find(line), std::string::npos) << line << "\n" << console;
  EXPECT_NE(engineLog.find("Simulation started!"), std::string::npos) << engineLog;
  EXPECT_NE(engineLog.find("Simulation stopped!"), std::string::npos) << engineLog;

  // The sample's story, as the engine's user code prints it on the console: both detections
  // (either first), then the hiding place, then the arrival there.
  const size_t drone = console.find("_FirstTargetDetected !!! ----------\n");
  const size_t target = console.find("_FirstDroneDetected !!! ----------\n");
  ASSERT_NE(drone, std::string::npos) << console.substr(0, 20000);
  ASSERT_NE(target, std::string::npos) << console.substr(0, 20000);
  const size_t hiding = console.find("hidingPos= (", std::max(drone, target));
  ASSERT_NE(hiding, std::string::npos) << "no hiding place after both detections";
  EXPECT_NE(console.find(") ----------\n", hiding), std::string::npos);
  EXPECT_NE(console.find("Reached Hiding Pos and Stop !!! ----------\n", hiding), std::string::npos)
      << "the target did not reach its hiding place";

  // The GUI attached, pumped the engine's events and detached.
  const std::string guiLog = readWholeFile(install + "/gui_out.txt");
  for (const char* line : {"processHeap(", "using CRV_RTC_SHMKEY 0x", "] SimEvents: ", "Quit\n"})
    EXPECT_NE(guiLog.find(line), std::string::npos) << line << "\n" << guiLog;

  // Neither log reports a missing settings file or database folder, an item written without
  // id, an entry point left without target, a model member missing its class's settings or a
  // layer file that does not open.
  const struct {
    const char* log;
    const std::string& text;
  } logs[] = {{"gui_out.txt", guiLog}, {"sim_out.txt", engineLog}};
  for (const auto& l : logs)
    for (const char* bad : {"Cannot Load the Option file!", "cannot open database file",
                            "has id == -1", "cannot find the element", "::setUserData(",
                            "does not open"})
      EXPECT_EQ(l.text.find(bad), std::string::npos) << l.log << ": " << bad << "\n" << l.text;

  // The screenshots: the map view at (168, 15)-(980, 720) of the dialog shows the elevation
  // grid in its land colours, the new entity (orange, the catalog drone's colour) at its
  // centre, the run's status text in magenta, and the drone (red) at two places.
  ScreenCapture shot, later;
  ASSERT_TRUE(shot.read(out + "/screenshot.bmp"));
  ASSERT_TRUE(later.read(out + "/screenshot-2.bmp"));
  int left = 0, top = 0;
  std::ifstream(out + "/window.txt") >> left >> top;
  const int vx0 = left + 168, vy0 = top + 15, vx1 = left + 980, vy1 = top + 720;
  auto land = [](const Rgb& c) {   // the grid's bands: greens and browns, green not the least
    return c.g >= 140 && c.g <= 225 && c.r >= 150 && c.r <= 210 && c.b >= 100 && c.b <= 165 &&
           c.g >= c.b + 30;
  };
  auto background = [](const Rgb& c) {
    return std::abs(c.r - 0xee) < 6 && std::abs(c.g - 0xee) < 6 && std::abs(c.b - 0xee) < 6;
  };
  auto orange = [](const Rgb& c) { return c.r > 220 && c.g > 110 && c.g < 170 && c.b < 40; };
  auto red = [](const Rgb& c) { return c.r > 220 && c.g < 40 && c.b < 40; };
  auto magenta = [](const Rgb& c) { return c.r > 180 && c.g < 90 && c.b > 180; };
  EXPECT_TRUE(background(shot.at(vx0 + 3, vy0 + 3)));
  EXPECT_GT(shot.count(vx0, vy0, vx1, vy1, land), 300000) << "no elevation grid on the map";
  const int cx = (vx0 + vx1) / 2, cy = (vy0 + vy1) / 2;
  EXPECT_GE(shot.count(cx - 3, cy - 3, cx + 4, cy + 4, orange), 40)
      << "no new entity at the centre of the map";
  EXPECT_GT(shot.count(vx0 + 280, vy1 - 70, vx0 + 480, vy1 - 40, magenta), 20)
      << "no status text";
  // The drone's symbol: the centre of the pixels whose 7 x 7 neighbourhood is nearly all red
  // (its plan's lines and its name are too thin for that).
  auto symbolAt = [&](const ScreenCapture& b, int* x, int* y) {
    long sx = 0, sy = 0, n = 0;
    for (int py = vy0 + 3; py < vy1 - 3; py++)
      for (int px = vx0 + 3; px < vx1 - 3; px++) {
        if (!red(b.at(px, py)) || b.count(px - 3, py - 3, px + 4, py + 4, red) < 40) continue;
        sx += px;
        sy += py;
        n++;
      }
    if (n == 0) return false;
    *x = static_cast<int>(sx / n);
    *y = static_cast<int>(sy / n);
    return true;
  };
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  ASSERT_TRUE(symbolAt(shot, &x1, &y1)) << "no drone on the first screenshot";
  ASSERT_TRUE(symbolAt(later, &x2, &y2)) << "no drone on the second screenshot";
  EXPECT_GT(std::abs(x2 - x1) + std::abs(y2 - y1), 10)
      << "the drone stayed at " << x1 << "," << y1 << " (then " << x2 << "," << y2 << ")";

  // The instrument panel: the engine's HMI window (260 x 400) right of the dialog, its horizon
  // (clip window 180 x 180 about (130, 250) of the window, y up) and its label (250 x 30
  // about (130, 60)) drawn by the sprites' code from the drone's state.
  int hx = 0, hy = 0, hw = 0, hh = 0;
  ASSERT_TRUE(static_cast<bool>(std::ifstream(out + "/hmi-window.txt") >> hx >> hy >> hw >> hh))
      << "the engine opened no HMI window\n" << readWholeFile(out + "/drive.txt");
  EXPECT_EQ(hw, 260);
  EXPECT_EQ(hh, 400);
  EXPECT_GE(hx, left + 1010) << "the HMI window is not beside the dialog";
  const int clipX0 = hx + 130 - 85, clipX1 = hx + 130 + 85;   // inside the clip window's edge
  const int clipY0 = hy + hh - 250 - 85, clipY1 = hy + hh - 250 + 85;
  const int labelX0 = hx + 10, labelX1 = hx + 250, labelY0 = hy + hh - 72, labelY1 = hy + hh - 48;
  auto sky = [](const Rgb& c) { return c.b > 180 && c.r < 90 && c.g > 90 && c.g < 160; };
  auto ground = [](const Rgb& c) { return c.r > 110 && c.r < 170 && c.g > 60 && c.g < 120 && c.b < 70; };
  auto text = [](const Rgb& c) { return c.r > 200 && c.g > 200 && c.b > 200; };
  for (const ScreenCapture* b : {&shot, &later}) {
    EXPECT_GT(b->count(clipX0, clipY0, clipX1, clipY1, sky), 3000) << "no sky in the horizon";
    EXPECT_GT(b->count(clipX0, clipY0, clipX1, clipY1, ground), 3000) << "no ground in the horizon";
    EXPECT_GT(b->count(labelX0, labelY0, labelX1, labelY1, text), 40) << "no text in the label";
  }
  auto differing = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; y++)
      for (int x = x0; x < x1; x++) {
        const Rgb a = shot.at(x, y), b = later.at(x, y);
        n += a.r != b.r || a.g != b.g || a.b != b.b;
      }
    return n;
  };
  EXPECT_GT(differing(labelX0, labelY0, labelX1, labelY1), 10) << "the label's text did not change";
  EXPECT_GT(differing(clipX0, clipY0, clipX1, clipY1), 200) << "the horizon did not roll";
  // Neither the engine's log nor the console holds an HMI error line.
  for (const auto& l : {std::make_pair("sim_out.txt", engineLog), std::make_pair("rundesk.out", console)})
    for (const char* bad : {"the HMI window is not opened", "The HMI window cannot be made",
                            "Build error: cannot find", "Cannot find texture", "cannot read texture"})
      EXPECT_EQ(l.second.find(bad), std::string::npos) << l.first << ": " << bad;
}
