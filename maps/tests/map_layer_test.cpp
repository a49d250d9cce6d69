// Generic layer handling: a path set on a layer moves into this installation's layer folder
// when it lies in an installation's data tree; its file is asked for once and nothing else
// changes when the load fails; an empty text only empties the display name.
#include "maps/map_layer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/log_file.h"
#include "core/temp_strings.h"
#include "maps/map_layers.h"
#include "maps/tests/support/maps_test_env.h"

namespace {

TEST(MapLayer, SetPathRelocatesDataTreePathsAndKeepsOthers) {
  ScratchFolder dir;
  setenv("CORVANE_DIR", dir.path().c_str(), 1);
  setenv("CORVANE_DATA", (dir.path() + "/Data").c_str(), 1);
  utilCleanup();
  FILE* previous = logFile;
  logFile = tmpfile();
  struct Case {
    const char* in;
    std::string expected;
  };
  const Case cases[] = {
      {"D:\\ardenfold\\corvane\\data\\elev\\alps.elev", dir.path() + "/Data/Elev/alps.elev"},
      {"/opt/ardenfold/corvane/data/elev/alps.elev", dir.path() + "/Data/Elev/alps.elev"},
      {"D:\\ardenfold\\corvane\\tools\\data\\elev\\alps.elev",
       "D:\\ardenfold\\corvane\\tools\\data\\elev\\alps.elev"},  // "tools" as a whole word
      {"D:\\corvane\\data\\elev\\alps.elev", "D:\\corvane\\data\\elev\\alps.elev"},  // a word missing
      {"D:\\ardenfold\\corvane\\data\\coast\\alps.dem",
       "D:\\ardenfold\\corvane\\data\\coast\\alps.dem"},  // not this layer's tag
  };
  for (const Case& c : cases) {
    ElevMap layer;
    layer.displayName = "before";
    layer.setPath(c.in);
    EXPECT_EQ(layer.path, c.expected) << c.in;
    EXPECT_EQ(layer.displayName, "before") << "a failed load keeps the display name";
  }
  ElevMap layer;
  layer.path = "kept.elev";
  layer.displayName = "kept";
  layer.setPath("");
  EXPECT_EQ(layer.path, "kept.elev");
  EXPECT_EQ(layer.displayName, "");
  layer.setDisplayName("my alps file.elev");
  EXPECT_EQ(layer.displayName, "my_alps_file.elev");
  fclose(logFile);
  logFile = previous;
  unsetenv("CORVANE_DIR");
  unsetenv("CORVANE_DATA");
  utilCleanup();
}

TEST(MapLayer, ALayerNamedByADataTreePathSavesIntoThisInstallAndKeepsTheName) {
  ScratchFolder dir;
  setenv("CORVANE_DIR", dir.path().c_str(), 1);
  setenv("CORVANE_DATA", (dir.path() + "/Data").c_str(), 1);
  utilCleanup();
  const std::string stored = "C:/ardenfold/Corvane/7/Data/Elev/hill.elev";
  ElevMap layer;
  addTestGrid(&layer, 0, 0, 1000, 1000, 4, 4, 42, "hill");
  layer.path = stored;
  EXPECT_GT(layer.saveOwnFile(), 0);
  EXPECT_EQ(layer.path, stored) << "the database goes on storing the data tree's name";
  ElevMap back;
  EXPECT_GT(back.load((dir.path() + "/Data/Elev/hill.elev").c_str()), 0);
  unsetenv("CORVANE_DIR");
  unsetenv("CORVANE_DATA");
  utilCleanup();
}

}  // namespace
