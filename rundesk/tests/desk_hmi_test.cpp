// rundesk on an install whose "Sprite" folder holds the test sprite plug-in and its catalogue:
// the database it loads has an HMI with the plug-in's manager, and the sample's panel finds
// the sprite its reference names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/database.h"
#include "draw/tests/support/offscreen_gl.h"
#include "engine/tests/support/engine_run.h"
#include "hmi/hmi_member.h"
#include "hmi/hmi_rep.h"
#include "hmi/sprite_mgr.h"
#include "rundesk/desk.h"
#include "rundesk/tests/support/desk_lists.h"
#include "rundesk/tests/support/desk_test_env.h"

TEST(DeskHmi, TheLoadedDatabaseHasTheCataloguesManagersAndItsSprites) {
  REQUIRE_OFFSCREEN_GL();
  forgetLink();
  EngineRun keys;
  ScratchInstall install;
  ASSERT_TRUE(stageSampleInstall(install));
  const char* libs = std::getenv("CRV_LIB_DIR");
  ASSERT_NE(libs, nullptr);
  ASSERT_TRUE(makeFolders(install.file("Sprite")));
  for (const char* name : {"libtest_sprite.so", "libtest_spriteX.so"})
    ASSERT_TRUE(copyProgram(std::string(libs) + "/" + name, install.file("Sprite/") + name));
  writeTextFile(install.file("Sprite/sprites.lst"),
                "//0/1\tName\t\t\tDLL\t\tLib\t\tInclude\n"
                "1\tTestLamps\ttest_sprite\ttest_sprite\ttest_sprite.h\n");
  writeTextFile(install.file("Sprite/sprites_user.lst"), "");
  // The sample's first panel names, beside its horizon and label, a lamp that its manager's
  // file holds.
  const std::string folder = install.file("data/samples/console/viredored");
  std::string db = readWholeFile(folder + "/viredored.db");
  const std::string tail = "panel.code\n0\t2\n13\t1\tAttitude\n7\t1\tReadout\n0\t";
  ASSERT_EQ(db.compare(db.size() - tail.size(), tail.size(), tail), 0);
  db.replace(db.size() - tail.size(), tail.size(),
             "panel.code\n0\t3\n13\t1\tAttitude\n7\t1\tReadout\n3\t1\tLamp1\n0\t");
  writeTextFile(folder + "/viredored.db", db);
  writeTextFile(folder + "/TestLamps.spt",
                "56\t1\nLamp1\n1\t107\t0\n3\t0\t255\n1\t1\t1\n0\t1.000000\t0\t30\n"
                "0\n***\n0\t0\t0\n***\n0\n***\n1\t1003\t1\nvariable\n0\n***\n1\t1003\t2\ninit\n"
                "0\n***\n1\t1003\t3\nruntime\n10.000000\t20.000000\t30.000000\t40.000000\n");

  // The process's catalogue and plug-in records are read again from this install.
  SpriteConfig::unloadAll();
  spriteCatalogue().entries.clear();
  spriteCatalogue().loaded = 0;
  TestLists lists;
  Rundesk desk(&lists);
  ASSERT_EQ(desk.createView(kTestSurfaceSize, kTestSurfaceSize), 0) << desk.lastMessage();
  HmiSprites* hmi = hmiOf(desk.database());
  ASSERT_NE(hmi, nullptr);
  ASSERT_EQ(hmi->managers.count(), 1);
  EXPECT_STREQ(hmi->managers.get(0)->name, "TestLamps");
  ASSERT_EQ(hmi->panels.size(), 1u);
  ASSERT_EQ(hmi->panels[0]->sprites.count(), 1);
  EXPECT_STREQ(hmi->panels[0]->sprites.get(0)->name, "Lamp1");
  EXPECT_EQ(hmi->panels[0]->sprites.get(0)->color, 255);
  // The horizon and the label, whose kinds this install's catalogue lacks, stay as references.
  std::vector<std::string> kept;
  for (const SpriteRef& r : hmi->panels[0]->refs)
    if (!r.resolved) kept.push_back(r.name);
  EXPECT_EQ(kept, (std::vector<std::string>{"Attitude", "Readout"}));
  EXPECT_EQ(desk.database()->hmiDrawMode(), 1);
  desk.destroyView();
  SpriteConfig::unloadAll();
}
