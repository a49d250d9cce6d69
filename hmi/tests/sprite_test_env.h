// Helpers of the HMI and sprite tests: a scratch install whose "Sprite" folder holds the test
// sprite plug-ins (built beside the test program) and a catalogue naming them, with the
// process's catalogue and plug-in records emptied before and after each test.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "core/paths.h"
#include "database/tests/support/db_test_env.h"
#include "database/tests/support/object_test_env.h"
#include "hmi/hmi_member.h"
#include "hmi/sprite_mgr.h"
#include "hmi/tests/viewer_test_env.h"

// The catalogue of the test install: the full test pair enabled.
inline const char* kTestCatalogue =
    "//0/1\tName\t\t\tDLL\t\tLib\t\tInclude\n"
    "1\tTestLamps\ttest_sprite\ttest_sprite\ttest_sprite.h\n";

// Empties the process's catalogue and plug-in records.
inline void forgetSprites() {
  SpriteConfig::unloadAll();
  spriteCatalogue().entries.clear();
  spriteCatalogue().loaded = 0;
}

class SpriteInstall {
 public:
  explicit SpriteInstall(const std::string& catalogue = kTestCatalogue) {
    forgetSprites();
    sprite = install.dir.path() + "/Sprite";
    mkdir(sprite.c_str(), 0755);
    const char* libs = std::getenv("CRV_LIB_DIR");
    for (const char* name : {"test_sprite", "test_nocomp", "test_nodraw", "test_nofactory",
                             "test_nullfactory", "test_wrongkind"}) {
      for (const char* suffix : {"", "X"}) {
        const std::string file = std::string("lib") + name + suffix + ".so";
        const std::string from = std::string(libs ? libs : "") + "/" + file;
        if (fileExists(from.c_str())) link(from, sprite + "/" + file);
      }
    }
    writeWholeFile(sprite + "/sprites.lst", catalogue);
    writeWholeFile(sprite + "/sprites_user.lst", "//0/1\tName\t\t\tDLL\t\tLib\t\tInclude\n");
  }
  ~SpriteInstall() { forgetSprites(); }
  static void link(const std::string& from, const std::string& to) {
    EXPECT_EQ(symlink(from.c_str(), to.c_str()), 0) << to;
  }

  TestInstall install;
  std::string sprite;
};
