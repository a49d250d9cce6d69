// The whole road through the real program: an install tree staged from this build
// (scripts/run-stage), rundesk driven through its dialog on a virtual display of its own
// (scripts/run-drive: Load, START, Create, a few seconds of run, a screenshot, STOP), then the
// engine's and the GUI's logs and the screenshot's pixels checked.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/tests/support/engine_run.h"
#include "platform/process.h"
#include "rundesk/tests/support/desk_test_env.h"

namespace {

struct Rgb {
  int r, g, b;
};

// A BMP file of 24 or 32 bits per pixel, rows bottom-up or top-down.
struct Bitmap {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;   // top row first
  bool read(const std::string& path) {
    const std::string d = readWholeFile(path);
    if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') return false;
    auto u32 = [&d](size_t at) {
      uint32_t v;
      std::memcpy(&v, d.data() + at, 4);
      return v;
    };
    const uint32_t offset = u32(10);
    width = static_cast<int32_t>(u32(18));
    const int32_t h = static_cast<int32_t>(u32(22));
    uint16_t bpp;
    std::memcpy(&bpp, d.data() + 28, 2);
    if (width <= 0 || h == 0 || (bpp != 24 && bpp != 32)) return false;
    height = h < 0 ? -h : h;
    const int bytes = bpp / 8;
    const size_t stride = (static_cast<size_t>(width) * bytes + 3) & ~static_cast<size_t>(3);
    if (offset + stride * height > d.size()) return false;
    pixels.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; y++) {
      const int row = h > 0 ? height - 1 - y : y;
      const unsigned char* p =
          reinterpret_cast<const unsigned char*>(d.data()) + offset + stride * row;
      for (int x = 0; x < width; x++)
        pixels[static_cast<size_t>(y) * width + x] = Rgb{p[x * bytes + 2], p[x * bytes + 1], p[x * bytes]};
    }
    return true;
  }
  Rgb at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Rgb{-1, -1, -1};
    return pixels[static_cast<size_t>(y) * width + x];
  }
  // Pixels of the rectangle (screen coordinates, top left, exclusive end) that pass the test.
  template <class F>
  int count(int x0, int y0, int x1, int y1, F test) const {
    int n = 0;
    for (int y = y0; y < y1; y++)
      for (int x = x0; x < x1; x++) n += test(at(x, y)) ? 1 : 0;
    return n;
  }
};

}  // namespace

TEST(EndToEnd, DrivenThroughTheDialogFromLoadToStop) {
  const char* scripts = std::getenv("CRV_SCRIPTS");
  const char* build = std::getenv("CRV_BUILD_DIR");
  ASSERT_TRUE(scripts && build);
  if (std::system("command -v xdotool >/dev/null && command -v xvfb-run >/dev/null") != 0)
    GTEST_SKIP() << "xdotool or xvfb-run is missing (scripts/install-deps installs them)";
  ScratchInstall scratch;
  const std::string install = scratch.file("install");
  const std::string out = scratch.file("out");
  ASSERT_TRUE(makeFolders(out));
  ASSERT_EQ(runProgram({std::string(scripts) + "/run-stage", build, install}, out + "/stage.txt"), 0)
      << readWholeFile(out + "/stage.txt");
  const int driven = runProgram({"/usr/bin/xvfb-run", "-a", "-s", "-screen 0 1280x1024x24 -nolisten tcp",
                                 std::string(scripts) + "/run-drive", std::string(build) + "/bin",
                                 install, out},
                                out + "/drive.txt");
  const std::string console = readWholeFile(out + "/rundesk.out");
  ASSERT_EQ(driven, 0) << readWholeFile(out + "/drive.txt") << console;

  // The engine started, ran and stopped; one "_GuiReady", one creation request.
  const std::string engineLog = readWholeFile(install + "/sim_out.txt");
  for (const char* line : {"Simulation Engine is ready", "Simulation started!", "Simulation stopped!"})
    EXPECT_NE(console.find(line), std::string::npos) << line << "\n" << console;
  EXPECT_NE(engineLog.find("Simulation started!"), std::string::npos) << engineLog;
  EXPECT_NE(engineLog.find("Simulation stopped!"), std::string::npos) << engineLog;
  if (readWholeFile(out + "/stage.txt").find("simengine_drone staged") == std::string::npos) {
    // The test engine prints every event its scenario takes.
    EXPECT_EQ(occurrences(console, "event _GuiReady"), 1) << console;
    EXPECT_EQ(occurrences(console, "event _NewEnt"), 1) << console;
  } else {
    // The sample's engine ran its scenario: the drone's sensor measured.
    EXPECT_NE(console.find("distance= "), std::string::npos) << console;
  }

  // The GUI attached, pumped the engine's events and detached.
  const std::string guiLog = readWholeFile(install + "/gui_out.txt");
  for (const char* line : {"processHeap(", "using CRV_RTC_SHMKEY 0x", "] SimEvents: ", "Quit\n"})
    EXPECT_NE(guiLog.find(line), std::string::npos) << line << "\n" << guiLog;

  // Neither log reports a missing settings file or database folder, an item written without
  // id, an entry point left without target, or a model member missing its class's settings.
  const struct {
    const char* log;
    const std::string& text;
  } logs[] = {{"gui_out.txt", guiLog}, {"sim_out.txt", engineLog}};
  for (const auto& l : logs)
    for (const char* bad : {"Cannot Load the Option file!", "cannot open database file",
                            "has id == -1", "cannot find the element", "::setUserData("})
      EXPECT_EQ(l.text.find(bad), std::string::npos) << l.log << ": " << bad << "\n" << l.text;

  // The screenshot: the map view at (168, 15)-(980, 720) of the dialog, on the database's
  // background, with the new entity (white: the sample's colour 0) at its centre, the other
  // entities elsewhere and the run's status text in magenta.
  Bitmap shot;
  ASSERT_TRUE(shot.read(out + "/screenshot.bmp"));
  int left = 0, top = 0;
  std::ifstream(out + "/window.txt") >> left >> top;
  const int vx0 = left + 168, vy0 = top + 15, vx1 = left + 980, vy1 = top + 720;
  auto white = [](const Rgb& c) { return c.r > 245 && c.g > 245 && c.b > 245; };
  auto background = [](const Rgb& c) {
    return std::abs(c.r - 0xee) < 6 && std::abs(c.g - 0xee) < 6 && std::abs(c.b - 0xee) < 6;
  };
  auto magenta = [](const Rgb& c) { return c.r > 180 && c.g < 90 && c.b > 180; };
  EXPECT_TRUE(background(shot.at(vx0 + 3, vy0 + 3)));
  EXPECT_GT(shot.count(vx0, vy0, vx1, vy1, background), 300000);
  const int cx = (vx0 + vx1) / 2, cy = (vy0 + vy1) / 2;
  EXPECT_EQ(shot.count(cx - 3, cy - 3, cx + 4, cy + 4, white), 49)
      << "no entity at the centre of the map";
  const int whiteInView = shot.count(vx0, vy0, vx1, vy1, white);
  const int whiteAtCentre = shot.count(cx - 20, cy - 20, cx + 21, cy + 21, white);
  EXPECT_GT(whiteInView - whiteAtCentre, 3 * 150) << "the sample's entities are not drawn";
  EXPECT_GT(shot.count(vx0 + 280, vy1 - 70, vx0 + 480, vy1 - 40, magenta), 20)
      << "no status text";
}
