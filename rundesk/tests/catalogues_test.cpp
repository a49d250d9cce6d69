// Catalogue lists and build-error files.
#include "rundesk/catalogues.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "core/paths.h"

#include "database/db_options.h"
#include "database/features.h"
#include "engine/tests/support/engine_run.h"
#include "rundesk/build_errors.h"
#include "rundesk/tests/support/desk_test_env.h"

namespace {

// Captures what the code under test prints on standard output.
std::string printed(const std::function<void()>& f) {
  // Googletest allows one stdout capture at a time, so `f` must not capture or call `printed`
  // itself. What `f` prints goes into the returned string instead of the test's output.
  testing::internal::CaptureStdout();
  f();
  return testing::internal::GetCapturedStdout();
}

}  // namespace

// A run of tabs is one separator, so the first row's double tab gives five fields, not six with an
// empty one. Leading tabs and the line end add no field, a space does not split, and an empty line
// gives an empty list.
TEST(Catalogues, FieldsSplitAtTabRuns) {
  struct Case {
    const char* line;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"1\tPoints\t\tfeatures\tfeatures.lib\tmap.h\n", {"1", "Points", "features", "features.lib", "map.h"}},
      {"\t\ta\r\n", {"a"}},
      {"", {}},
      {"a b\tc", {"a b", "c"}},
  };
  for (const auto& c : cases) EXPECT_EQ(catalogueFields(c.line), c.fields) << c.line;
}

TEST(Catalogues, FeatureListBindsPlainLibrariesAndRefusesTheRest) {
  ScratchInstall install;
  const char* lib = std::getenv("CRV_LIB_DIR");
  ASSERT_NE(lib, nullptr);
  ASSERT_TRUE(makeFolders(install.file("Feature")));
  // Both files must be in place before the list is read. The list names them by the bare
  // "features", without the "lib" prefix or the ".so" ending.
  for (const char* name : {"libfeatures.so", "libfeaturesX.so"})
    ASSERT_TRUE(copyProgram(std::string(lib) + "/" + name, install.file("Feature/") + name));
  // 60 characters, 11 over the 49 that the message checked below allows.
  const std::string longName(60, 'n');
  // Only the "Paths" row is well formed. The other rows name the same library or a path to it, so
  // each is refused for its form: six fields, four fields, a folder part in the library name
  // (twice), an overlong name, a leading "//".
  writeTextFile(install.file("Feature/features.lst"),
                "//0/1\tName\tDLL\tLib\tInclude\n"
                "1\tPaths\tfeatures\tfeatures.lib\tmap_features.h\n"
                "1\tSixFields\tfeatures\tfeatures.lib\tmap_features.h\tspare\n"
                "1\tShort\tfeatures\tfeatures.lib\n"
                "1\tEscape\t../features\tfeatures.lib\tmap_features.h\n"
                "1\tFolder\tsub/features\tfeatures.lib\tmap_features.h\n"
                "1\t" + longName + "\tfeatures\tfeatures.lib\tmap_features.h\n"
                "//1\tCommented\tfeatures\tfeatures.lib\tmap_features.h\n");
  // The count comes back through the capture by reference, because `printed` takes a function
  // without a result.
  int added = 0;
  const std::string out = printed([&added] { added = loadFeatureList("features.lst"); });
  EXPECT_EQ(added, 1);
  ASSERT_NE(featureLibs(), nullptr);
  FeatureLib* paths = featureLibs()->find("Paths");
  ASSERT_NE(paths, nullptr);
  EXPECT_NE(paths->dataFactory, nullptr);
  EXPECT_NE(paths->draw, nullptr);
  for (const char* skipped : {"SixFields", "Short", "Escape", "Folder", "Commented"})
    EXPECT_EQ(featureLibs()->find(skipped), nullptr) << skipped;
  // The lookup uses the full 60 characters and would miss an entry stored under a shortened name;
  // the count of 1 above rules that out as well.
  EXPECT_EQ(featureLibs()->find(longName.c_str()), nullptr);
  EXPECT_NE(out.find("the library name \"../features\" holds a folder part"), std::string::npos) << out;
  EXPECT_NE(out.find("the library name \"sub/features\" holds a folder part"), std::string::npos) << out;
  EXPECT_NE(out.find("longer than 49 characters"), std::string::npos) << out;
  // A missing catalogue adds nothing.
  EXPECT_EQ(loadFeatureList("features_user.lst"), 0);
}

TEST(Catalogues, AFeatureLibraryThatDoesNotLoadIsReportedWithItsErrorCode) {
  ScratchInstall install;
  ASSERT_TRUE(makeFolders(install.file("Feature")));
  // The file exists under the expected name but holds plain text, so it is the loading that fails
  // and not the search for the file.
  writeTextFile(install.file("Feature/libbroken.so"), "not a library");
  writeTextFile(install.file("Feature/features.lst"),
                "1\tBroken\tbroken\tbroken.lib\tbroken.h\n");
  const std::string out = printed([] { loadFeatureList("features.lst"); });
  EXPECT_NE(out.find("Error Code: "), std::string::npos) << out;
}

// What keeps the features from loading is said: a required catalogue that is missing or
// lists nothing, a library that is not in the folder.
TEST(Catalogues, AMissingCatalogueOrLibraryIsReported) {
  ScratchInstall install;
  ASSERT_TRUE(makeFolders(install.file("Feature")));
  const std::string list = install.file("Feature/features.lst");
  const struct {
    const char* text;   // null: no catalogue file
    bool required;
    const char* said;   // null: nothing said
  } cases[] = {
      {nullptr, true, ": no feature library is loaded"},
      {nullptr, false, nullptr},
      {"//0/1\tName\tDLL\tLib\tInclude\n", true, "lists no feature library"},
      {"1\tBogus\tnosuchlib\tx.lib\tx.h\n", true, "Cannot Find: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(no file)");
    // The rows with a null text depend on this removal, which keeps the table independent of its
    // order. The result is ignored because there may be no file to remove.
    std::remove(list.c_str());
    if (c.text) writeTextFile(list, c.text);
    const std::string out = printed([&c] { loadFeatureList("features.lst", c.required); });
    if (c.said) {
      EXPECT_NE(out.find(c.said), std::string::npos) << out;
    } else {
      // An optional catalogue that is missing must print nothing at all; the same missing file
      // with `required` true is reported.
      EXPECT_EQ(out, "");
    }
  }
}

TEST(Catalogues, SpriteListTakesFiveFieldLinesOnly) {
  ScratchInstall install;
  ASSERT_TRUE(makeFolders(install.file("Sprite")));
  // The Horizon row has a sixth field and the Gdi row is commented out, which leaves Label as the
  // one entry.
  writeTextFile(install.file("Sprite/sprites.lst"),
                "// header\n"
                "1\tHorizon\thmi_horizon\thmi_horizon.lib\thorizon.h\t0\n"
                "0\tLabel\thmi_label\thmi_label.lib\tlabel.h\n"
                "//1\tGdi\thmi_gdi\thmi_gdi.lib\tgdi.h\n");
  // The table outlives a single load and is shared by the whole process, so it is emptied here and
  // again at the end to keep other tests' entries out of the count.
  spriteTable().clear();
  // The result is 0 although an entry is added: unlike `loadFeatureList`, this does not return a
  // count.
  EXPECT_EQ(loadSpriteList("sprites.lst"), 0);
  ASSERT_EQ(spriteTable().size(), 1u);
  EXPECT_EQ(spriteTable()[0].Name, "Label");
  // The first field becomes `enabled`, and a row with 0 there is still listed.
  EXPECT_EQ(spriteTable()[0].enabled, 0);
  EXPECT_EQ(spriteTable()[0].DLL, "hmi_label");
  EXPECT_EQ(spriteTable()[0].Include, "label.h");
  // Read again: the entries of that file are replaced, not added twice.
  EXPECT_EQ(loadSpriteList("sprites.lst"), 0);
  // A missing file leaves the entries already read in place.
  EXPECT_EQ(loadSpriteList("missing.lst"), 0);
  EXPECT_EQ(spriteTable().size(), 1u);
  spriteTable().clear();
}

TEST(BuildErrors, VerdictsOfTheErrorFiles) {
  ScratchInstall install;
  const std::string build = install.file("build");
  ASSERT_TRUE(makeFolders(build));
  DbOptions options;
  options.setBuildPath(build.c_str());
  options.setTargetName("eng");
  struct Case {
    const char* what;
    const char* io1;   // null: no file
    const char* io2;
    bool built;
    int verdict;
  };
  // With an `io1` of only "ok", the verdict is -1 even though `io2` holds an error. A link line
  // after an error in `io1` lifts that error and leaves the decision to `io2`: 1 for an error, 0
  // for clean text, -1 when too short. An error with no link line after it gives 1, or 0 if the
  // program exists. A clean `io1` without `io2` stays at -1.
  const Case cases[] = {
      {"no files", nullptr, nullptr, false, -1},
      {"io1 nearly empty", "ok\n", "x.cpp(3) : error C2065\n", false, -1},
      {"io1 link after error", "a.cpp(1) : error C1\nlink.exe /out\n", "b.cpp(2) : error C2\n", false, 1},
      {"io1 link after error, io2 clean", "a.cpp(1) : error C1\nlink.exe /out\n", "all fine here\n", false, 0},
      {"io1 link after error, io2 too short", "a.cpp(1) : error C1\nlink.exe /out\n", "ok", false, -1},
      {"io1 error, program missing", "compiling\nfatal error C1083\n", nullptr, false, 1},
      {"io1 error, program built", "compiling\nfatal error C1083\n", nullptr, true, 0},
      {"io1 clean, io2 missing", "compiling fine\n", nullptr, false, -1},
      {"io1 clean, io2 Error:", "compiling fine\n", "LINK Error: unresolved\n", false, 1},
  };
  for (const auto& c : cases) {
    // Each case starts without the files of the one before. Otherwise the short `io2` of the fifth
    // case, for example, would still be there for the sixth, which expects none.
    clearErrors(build.c_str());
    std::remove((build + "/eng").c_str());
    if (c.io1) writeTextFile(build + "/io1.err", c.io1);
    if (c.io2) writeTextFile(build + "/io2.err", c.io2);
    // The name must match the target name set in the options; a plain text file is enough to count
    // as built.
    if (c.built) writeTextFile(build + "/eng", "program");
    EXPECT_EQ(checkBuild(&options), c.verdict) << c.what;
  }
  clearErrors(build.c_str());
  EXPECT_FALSE(fileExists((build + "/io1.err").c_str()) || fileExists((build + "/io2.err").c_str()));
  // The scan of one file: the last verdict counts.
  writeTextFile(build + "/io1.err", "a.cpp(1) : error C1\nlink.exe /out\n");
  // The error on the first line sets a verdict that the later link line replaces, hence 0.
  EXPECT_EQ(scanErrorFile((build + "/io1.err").c_str(), 1), 0);
}

TEST(BuildErrors, ListingPrintsTheSourceLinesOfBothFiles) {
  ScratchInstall install;
  writeTextFile(install.file("io1.err"), "compiling a.cpp\nx.cpp(12) : error C2065\nlink\n");
  // The second line is over 1500 characters and is not listed although it contains ".cpp(". In
  // `io1`, "compiling a.cpp" is left out too: it names a source but has no bracketed line number.
  writeTextFile(install.file("io2.err"), "y.cpp(3) : warning C4100\n" + std::string(1500, 'z') + ".cpp(\n");
  const std::string out = printed([&install] { listErrors(install.path().c_str()); });
  // Warnings are listed like errors, and the lines of `io1` come before those of `io2`.
  ASSERT_EQ(errorLines().size(), 2u);
  EXPECT_EQ(errorLines()[0], "x.cpp(12) : error C2065");
  EXPECT_EQ(errorLines()[1], "y.cpp(3) : warning C4100");
  EXPECT_EQ(out, "x.cpp(12) : error C2065\ny.cpp(3) : warning C4100\n");
  // Each call starts the list afresh, so a folder without error files leaves it empty instead of
  // keeping the two earlier lines.
  listErrors(install.file("nowhere").c_str());
  EXPECT_TRUE(errorLines().empty());
}
