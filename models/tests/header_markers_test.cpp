// Class header marker lines: keys, switches, sections, and where a header is found.
#include <gtest/gtest.h>

#include <string>

#include "database/database.h"
#include "models/component.h"
#include "models/header_markers.h"
#include "models/tests/support/model_test_env.h"

namespace {

// Checks how marker lines in class headers are found and read. The tests write small headers
// through ModelInstall and query them by header name with headerGetKey, headerGetBool and
// headerHasKey; the last one goes through CompRep, which takes the markers over into its fields.
// Because the headers are rewritten between lookups, a later lookup has to see the new file. This
// text serves the first and the last test: it holds a trailing comment, a tab before a comma, a
// section with a marker line inside it, and a second INHERIT that must lose to the first.
const char* const kVehicleHeader =
    "// Radar class\n"
    "// [!VL]  INHERIT     Vehicle // c\n"
    "// [!VL]  USES Nav,  Radio\t,Engine\n"
    "// [!VL]  FREQUENCY   10 hz\n"
    "// [!VL]  RANDOM_START yes\n"
    "// [!CV]  HELP \n"
    "Tracks targets.\n"
    "// [!CV]  not the end\n"
    "   Third line keeps its blanks\n"
    "// [!CV]  END \n"
    "// [!VL]  INHERIT     Other\n"
    "class Radar {};\n";

TEST(HeaderMarkers, KeysSectionsAndSwitches) {
  ModelInstall install;
  install.write("Model/include/Radar.h", kVehicleHeader);
  EXPECT_STREQ("Vehicle", headerGetKey("INHERIT", "Radar"));
  EXPECT_STREQ("Vehicle", headerGetKey("INHERIT", "Radar.h"));
  EXPECT_STREQ("Nav,  Radio,Engine", headerGetKey("USES", "Radar"));
  EXPECT_STREQ("10 hz", headerGetKey("FREQUENCY", "Radar"));
  // A section comes back verbatim, line feeds included; a "[!CV]" line without END is body.
  EXPECT_STREQ("Tracks targets.\n// [!CV]  not the end\n   Third line keeps its blanks\n",
               headerGetKey("HELP", "Radar"));
  // An empty string means that the header was found but lacks the key. A header that is not found
  // gives a null pointer instead, as the Missing lookup below shows, so callers must tell the two
  // apart.
  EXPECT_STREQ("", headerGetKey("MODEL_ONLY", "Radar"));
  EXPECT_EQ(1, headerHasKey("HELP", "Radar"));
  EXPECT_EQ(0, headerHasKey("MODEL_ONLY", "Radar"));
  // Missing header: nothing, defaults.
  EXPECT_EQ(nullptr, headerGetKey("INHERIT", "Missing"));
  // The last argument is the default. 7 cannot be mistaken for a parsed on or off value.
  EXPECT_EQ(7, headerGetBool("MODEL_ONLY", "Missing", 7));
  EXPECT_EQ(0, headerHasKey("INHERIT", "Missing"));
  EXPECT_EQ(nullptr, headerGetKey("INHERIT", ""));
}

TEST(HeaderMarkers, SwitchValues) {
  ModelInstall install;
  // Words are compared without regard to case, and a number comes back as itself, so 3 stays 3.
  // "yes" gives 0 here, although RANDOM_START yes switches a component's randomStart on in the
  // last test. The default 5 appears when the key is absent.
  struct Case {
    const char* line;
    int expected;
  } cases[] = {
      {"// [!VL]  MODEL_ONLY true\n", 1}, {"// [!VL]  MODEL_ONLY TRUE\n", 1},
      {"// [!VL]  MODEL_ONLY OFF\n", 0},  {"// [!VL]  MODEL_ONLY 3\n", 3},
      {"// [!VL]  MODEL_ONLY on\n", 1},   {"// [!VL]  MODEL_ONLY yes\n", 0},
      {"// nothing here\n", 5},
  };
  for (const Case& c : cases) {
    install.write("Model/include/Sw.h", c.line);
    EXPECT_EQ(c.expected, headerGetBool("MODEL_ONLY", "Sw", 5)) << c.line;
  }
}

TEST(HeaderMarkers, EmptyKeyLineStopsTheSearch) {
  ModelInstall install;
  install.write("Model/include/E.h",
                "// [!VL]  INHERIT Base // see USES below\n"
                "// [!VL]  USES\n"
                "// [!VL]  USES A, B\n");
  // USES is first named inside the comment of the INHERIT line: that line decides.
  EXPECT_STREQ("below", headerGetKey("USES", "E"));
  // Here the bare USES line comes first and decides with an empty value, so the list "A, B" after
  // it is not reached.
  install.write("Model/include/F.h", "// [!VL]  USES\n// [!VL]  USES A, B\n");
  EXPECT_STREQ("", headerGetKey("USES", "F"));
}

TEST(HeaderMarkers, DatabaseFolderFirstThenModelFolder) {
  ModelInstall install;
  install.write("Model/include/Where.h", "// [!VL]  INHERIT FromModelFolder\n");
  Database db;
  snprintf(db.folder, sizeof db.folder, "%s", install.path("db").c_str());
  // The database folder is set but holds no such header yet, so the lookup falls through to the
  // model folder.
  EXPECT_STREQ("FromModelFolder", headerGetKey("INHERIT", "Where"));
  install.write("db/include/Where.h", "// [!VL]  INHERIT FromDatabase\n");
  EXPECT_STREQ("FromDatabase", headerGetKey("INHERIT", "Where"));
  // Sub-folders of the include folder are allowed; leaving it is not.
  install.write("Model/include/Satellite/SGP4.h", "// [!VL]  INHERIT Orbit\n");
  EXPECT_STREQ("Orbit", headerGetKey("INHERIT", "Satellite/SGP4.h"));
  install.write("secret.h", "// [!VL]  INHERIT Leak\n");
  for (const char* bad : {"../secret", "../../secret.h", "/etc/passwd", "C:secret.h",
                          "Satellite/../../../secret"})
    EXPECT_EQ(nullptr, headerGetKey("INHERIT", bad)) << bad;
}

TEST(HeaderMarkers, ComponentTakesRateAndRandomStart) {
  ModelInstall install;
  install.write("Model/include/Radar.h", kVehicleHeader);
  CompRep c(0, 0, "x");
  // Cleared first, so that the 1 expected below has to come from the header.
  c.randomStart = 0;
  c.bindHeader("Radar", "Radar", "radar_lib");
  EXPECT_EQ(3.0f, c.rate.period);   // 10 hz at the base rate of 30
  EXPECT_EQ(1, c.randomStart);
  EXPECT_STREQ("Vehicle", c.inherit);
  ASSERT_EQ(3, c.uses.count());
  EXPECT_STREQ("Nav", c.uses.get(0));
  EXPECT_STREQ("Radio", c.uses.get(1));
  EXPECT_STREQ("Engine", c.uses.get(2));
  EXPECT_EQ(0, c.modelOnly);
  EXPECT_EQ(1, c.instanciate);
  EXPECT_STREQ("Tracks targets.\n// [!CV]  not the end\n   Third line keeps its blanks\n",
               c.getDescription());
  install.write("Model/include/Radar.h", "// [!VL]  RANDOM_START no\n");
  // The component was bound while the file said yes; binding again must read the replaced file and
  // turn 1 into 0.
  c.rebindHeader();
  EXPECT_EQ(0, c.randomStart);
}

}  // namespace
