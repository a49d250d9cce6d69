// The sample's panel code as the compiler meets it: the generator takes any text, so a horizon
// whose runtime code does not compile is generated, and the engine's build then stops at the
// compiler, whose message points into the sprite's generated method (Attitude_Spt::tic).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "core/kernel_flavour.h"
#include "database/database.h"
#include "engine/tests/support/engine_run.h"
#include "generated/target_and_drone/tests/support/sample_export.h"
#include "hmi/hmi_member.h"
#include "hmi/sprite.h"
#include "hmi/sprite_mgr.h"
#include "hmi/viewers_part.h"
#include "platform/environment.h"
#include "platform/fs.h"

TEST(SamplePanel, RuntimeCodeThatDoesNotCompileStopsTheCompilerInTheSpritesMethod) {
  ASSERT_EQ(std::system("g++ --version > /dev/null 2>&1"), 0) << "g++ is needed";
  const char* bin = std::getenv("CRV_BIN_DIR");
  const char* source = std::getenv("CRV_SOURCE_DIR");
  ASSERT_TRUE(bin && source);
  const std::string build = std::string(bin) + "/..";
  const char* tmp = std::getenv("TMPDIR");
  const std::string scratch =
      std::string(tmp && *tmp ? tmp : "/tmp") + "/sample_panel_" + std::to_string(getpid());
  fsRemoveTree(scratch.c_str());
  // The design side with the build's sprite catalogue (other tests of this program change the
  // install folder, the flavour and the HMI member and viewer definitions).
  kernelSetEngine(0);
  installHmi();
  installViewers();
  sampleSetUp();
  envSet("CORVANE_DIR", build.c_str());
  SpriteConfig::unloadAll();
  spriteCatalogue().entries.clear();
  spriteCatalogue().loaded = 0;
  SpriteConfig::loadCatalogueUntilExit();
  std::string why;
  {
    Database db;
    ASSERT_EQ(loadSampleCopy(db, scratch, &why), 1) << why;
    HmiSprites* root = hmiOf(&db);
    SpriteMgr* horizons = root ? root->findMgrByName("Horizon") : nullptr;
    Sprite* attitude = horizons ? horizons->findSprite("Attitude") : nullptr;
    ASSERT_NE(attitude, nullptr);
    std::string text = "   h->rollValue = not_a_value;\n";
    attitude->runtime.setText(&text[0], "");
    ASSERT_EQ(db.save((scratch + "/design").c_str(), "viredored"), 1) << (db.messages ? db.messages : "");
  }
  const std::string out = scratch + "/gen";
  const std::string gen = "CORVANE_DIR='" + build + "' '" + bin + "/corvane_gen' '" + scratch +
                          "/design/viredored' '" + out + "' > '" + scratch + "/gen.txt' 2>&1";
  ASSERT_EQ(std::system(gen.c_str()), 0) << readWholeFile(scratch + "/gen.txt");
  std::string includes = " -I'" + std::string(source) + "/engine/gen_include' -I'" + source +
                         "' -I'" + out + "' -I'" + build + "/Sprite/include'";
  for (const char* widget : {"hmi_horizon", "hmi_label"})
    includes += " -I'" + build + "/Sprite/include/plugins/" + widget + "'";
  const std::string compile = "g++ -std=c++17 -fsyntax-only -Wno-unknown-pragmas" + includes + " '" +
                              out + "/target_and_drone_code.cpp' > '" + scratch + "/errors.txt' 2>&1";
  EXPECT_NE(std::system(compile.c_str()), 0);
  const std::string errors = readWholeFile(scratch + "/errors.txt");
  EXPECT_NE(errors.find("Attitude_Spt::tic"), std::string::npos) << errors.substr(0, 4000);
  EXPECT_NE(errors.find("not_a_value"), std::string::npos) << errors.substr(0, 4000);
  // The rest of the panel's code compiles: the only errors are the horizon's.
  EXPECT_EQ(errors.find("Readout_Spt"), std::string::npos) << errors.substr(0, 4000);
  fsRemoveTree(scratch.c_str());
}
