// The install tree that scripts/run-stage stages from this build: the GUI finds there the
// application settings file and the working copy of the sample database it loads first, so
// that its start-up reads both without a failure line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/paths.h"
#include "database/database.h"
#include "database/preferences.h"
#include "hmi/sprite_mgr.h"
#include "install/install.h"
#include "platform/fs.h"
#include "rundesk/desk.h"
#include "database/tests/support/db_test_env.h"
#include "engine/tests/support/engine_run.h"
#include "rundesk/tests/support/desk_test_env.h"

TEST(Staging, TheInstallHoldsTheSettingsAndTheWorkingDatabase) {
  const char* scripts = std::getenv("CRV_SCRIPTS");
  const char* build = std::getenv("CRV_BUILD_DIR");
  ASSERT_TRUE(scripts && build);
  ScratchInstall scratch;   // CORVANE_DIR: a folder whose path holds a blank
  const std::string output = scratch.file("stage.txt");
  const std::vector<std::string> stage = {std::string(scripts) + "/run-stage", build,
                                          scratch.path()};
  ASSERT_EQ(runProgram(stage, output, 120000), 0) << readWholeFile(output);

  // The terrain tools are staged beside the engine, and run from there.
  for (const char* tool : {"terrain_snap", "terrain_sample", "dem_to_xyz", "terrain_snr",
                           "terrain_info", "shape_to_geo"}) {
    const std::string program = scratch.file(std::string("bin/") + tool);
    ASSERT_EQ(runProgram({program, "--help"}, scratch.file("help.txt"), 20000), 0) << program;
    EXPECT_NE(readWholeFile(scratch.file("help.txt")).find(std::string("usage: ") + tool),
              std::string::npos);
  }

  // The settings file of the install: read back, nothing missing.
  Preferences settings;
  EXPECT_EQ(settings.settingsMissing, 0) << settings.settingsPath();
  EXPECT_EQ(std::string(settings.settingsPath()), scratch.file("default.db"));

  // The folder the GUI loads first holds the sample, which loads with what the GUI installs.
  installDesignKernel();
  Database db;
  const std::string first = scratch.file("data/db/console");
  ASSERT_TRUE(db.load(first.c_str(), "viredored")) << (db.messages ? db.messages : "");
  EXPECT_GT(db.scenarios.nbElem(), 0);

  // The widget libraries load from the install's Sprite folder, one kind per catalogue line;
  // the labels' default face is there.
  EXPECT_TRUE(fileExists(scratch.file("Data/Resource/Fonts/Vanilla.ttf").c_str()));
  SpriteConfig::unloadAll();
  spriteCatalogue().entries.clear();
  spriteCatalogue().loaded = 0;
  EXPECT_EQ(SpriteConfig::loadCatalogue(), 7);
  EXPECT_NE(SpriteConfig::find("Horizon"), nullptr);
  SpriteConfig::unloadAll();
  spriteCatalogue().entries.clear();
  spriteCatalogue().loaded = 0;

  // Staging again keeps the settings the install already has.
  settings.rtEntPoolSize = 77;
  ASSERT_EQ(settings.save(), 1);
  ASSERT_EQ(runProgram(stage, output, 120000), 0) << readWholeFile(output);
  Preferences again;
  EXPECT_EQ(again.settingsMissing, 0);
  EXPECT_EQ(again.rtEntPoolSize, 77);
}
