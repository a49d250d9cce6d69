// The sample on an install that cannot give its widgets: without the Sprite folder, or with a
// catalogue whose widget libraries are missing. The design side loads the sample and writes
// its runtime export; the export carries no sprites, and
// simengine_drone, on the display, runs the scenario without an HMI window.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>
#include <unistd.h>

#include "engine/tests/support/engine_run.h"
#include "generated/target_and_drone/tests/support/own_display.h"
#include "generated/target_and_drone/tests/support/sample_export.h"
#include "link/shared_word.h"
#include "platform/clock.h"
#include "platform/fs.h"

namespace {

std::string binDir() {
  const char* bin = std::getenv("CRV_BIN_DIR");
  return bin ? bin : ".";
}

// An install beside the build's: every entry of the build's install folder linked, the
// Sprite folder left out, or made of the build's Sprite entries less those whose names
// start with one of the left-out prefixes.
void makeInstall(const std::string& at, bool spriteFolder, const std::vector<std::string>& leftOut) {
  const std::string from = binDir() + "/..";
  fsMakeDirs(at.c_str());
  std::vector<FsEntry> entries;
  fsListDir(from.c_str(), entries);
  for (const FsEntry& e : entries) {
    if (e.name == "Sprite" || e.name == "." || e.name == "..") continue;
    ASSERT_EQ(symlink((from + "/" + e.name).c_str(), (at + "/" + e.name).c_str()), 0) << e.name;
  }
  if (!spriteFolder) return;
  const std::string sprites = at + "/Sprite";
  fsMakeDirs(sprites.c_str());
  entries.clear();
  fsListDir((from + "/Sprite").c_str(), entries);
  for (const FsEntry& e : entries) {
    bool skip = e.name == "." || e.name == "..";
    for (const std::string& prefix : leftOut) skip = skip || e.name.rfind(prefix, 0) == 0;
    if (skip) continue;
    ASSERT_EQ(symlink((from + "/Sprite/" + e.name).c_str(), (sprites + "/" + e.name).c_str()), 0) << e.name;
  }
}

TEST(InstallWithoutSprites, TheExportCarriesNoSpritesAndTheEngineRunsWithoutItsWindow) {
  ASSERT_EQ(std::system("command -v xdotool > /dev/null"), 0)
      << "xdotool is missing (scripts/install-deps installs it)";
  struct Case {
    const char* what;
    bool spriteFolder;
    std::vector<std::string> leftOut;
  } cases[] = {
      {"no Sprite folder", false, {}},
      {"the widget libraries missing", true, {"libhmi_horizon", "libhmi_label"}},
  };
  // The exports first, each by the design side in a process of its own whose install folder
  // is read first from there. That process runs this test again up to its own export: the
  // paths it is given through the environment tell it to make nothing on the way.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const bool inExportProcess = std::getenv("CRV_TEST_INSTALL") != nullptr;
  std::string base;   // one folder a case: the install, the scratch copy, the export
  if (!inExportProcess) {
    char name[] = "/tmp/no_sprites_XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    base = name;
  }
  for (size_t i = 0; i < std::size(cases); i++) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    if (!inExportProcess) {
      const std::string folder = base + "/" + std::to_string(i);
      ASSERT_NO_FATAL_FAILURE(makeInstall(folder + "/install", c.spriteFolder, c.leftOut));
      setenv("CRV_TEST_INSTALL", (folder + "/install").c_str(), 1);
      setenv("CRV_TEST_SCRATCH", (folder + "/scratch").c_str(), 1);
      setenv("CRV_TEST_EXPORT", (folder + "/rt").c_str(), 1);
    }
    EXPECT_EXIT(
        {
          const std::string in = std::getenv("CRV_TEST_INSTALL");
          unsetenv("CRV_BIN_DIR");   // the set-up would take the build's install
          setenv("CORVANE_DIR", in.c_str(), 1);
          std::string why;
          const int ok = writeSampleExport(std::getenv("CRV_TEST_SCRATCH"), std::getenv("CRV_TEST_EXPORT"), &why);
          std::fprintf(stderr, "export: %s\n", ok ? "written" : why.c_str());
          std::fflush(stderr);
          std::_Exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "export: written");
    if (!inExportProcess) {
      unsetenv("CRV_TEST_INSTALL");
      unsetenv("CRV_TEST_SCRATCH");
      unsetenv("CRV_TEST_EXPORT");
    }
  }
  if (inExportProcess) return;

  OwnDisplay display;   // no window of another program taken for the engine's
  ASSERT_TRUE(display.ready()) << display.error();
  for (size_t i = 0; i < std::size(cases); i++) {
    SCOPED_TRACE(cases[i].what);
    EngineRun run;
    fsMakeDirs(run.runtimeDir().c_str());
    ASSERT_EQ(std::system(("cp -r " + base + "/" + std::to_string(i) + "/rt/. " + run.runtimeDir()).c_str()), 0);
    run.setProgram(binDir() + "/simengine_drone");
    run.keepDisplay();
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.waitForState(2)) << run.output();
    wordStore(&run.control()->sim_mode, 3);
    ASSERT_TRUE(run.waitForState(4)) << run.output();
    ASSERT_TRUE(run.waitForTimeAbove(2.0f)) << run.output();
    // No HMI: no window, and nothing said about one.
    std::string found;
    if (FILE* p = popen("xdotool search --name '^target_and_drone$' 2>/dev/null", "r")) {
      char line[128];
      while (std::fgets(line, sizeof line, p)) found += line;
      pclose(p);
    }
    EXPECT_EQ(found, "") << "an HMI window is open";
    const std::string out = run.output() + readWholeFile(run.installDir() + "/sim_out.txt");
    for (const char* bad : {"HMI window", "Build error", "Cv_SpriteMgr"})
      EXPECT_EQ(out.find(bad), std::string::npos) << bad << "\n" << out;
    EXPECT_NE(out.find("The runtime database carries no sprites: the engine runs without HMI\n"), std::string::npos)
        << out;
    wordStore(&run.control()->sim_mode, 9);
    EXPECT_EQ(run.waitExit(), 0) << run.output();
  }
  std::system(("rm -rf " + base).c_str());
}

}  // namespace
