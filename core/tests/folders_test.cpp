/*
 * Checks how the folder getters turn environment variables into install and data folders: what
 * they trim, join, remember and report. The fixture clears the variables and the remembered
 * answers before each test and restores the environment afterwards. Tests therefore set a
 * variable, ask a getter, and call utilCleanup wherever an earlier answer would hide a new value.
 */
#include "core/folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/temp_strings.h"
#include "platform/environment.h"

namespace {

const char* const kVariables[] = {"CORVANE_DIR",  "CORVANE_DATA", "QUENNEL_DIR",
                                  "QUENNEL_DATA", "NIMBREL_DIR",  "NIMBREL_DATA"};

class FoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* v : kVariables) {
      const char* old = std::getenv(v);
      // The one-character text \x01 marks a variable that was unset, which TearDown must tell
      // apart from one set to an empty value.
      saved_.emplace_back(v, old ? std::string(old) : std::string("\x01"));
      envUnset(v);
    }
    utilCleanup();
  }
  void TearDown() override {
    for (const auto& s : saved_) {
      if (s.second == "\x01")
        envUnset(s.first.c_str());
      else
        envSet(s.first.c_str(), s.second.c_str());
    }
    utilCleanup();
  }
  std::vector<std::pair<std::string, std::string>> saved_;
};

// Building a std::string from null is undefined, so a null answer becomes a text that fails the
// comparison readably.
std::string str(const char* s) { return s ? s : "(null)"; }

TEST_F(FoldersTest, InstallFolderLosesTrailingSeparators) {
  struct Case {
    const char* value;
    const char* dir;
    const char* data;
  };
  // The results fit trimming trailing slashes first and backslashes second: "C:\sim\/" loses both,
  // while "C:\sim/\" loses only the backslash and keeps its slash, which then doubles in the data
  // path.
  const Case cases[] = {
      {"C:\\sim\\", "C:\\sim", "C:\\sim/Data"},
      {"C:/sim//", "C:/sim", "C:/sim/Data"},
      {"C:\\sim\\/", "C:\\sim", "C:\\sim/Data"},
      {"C:\\sim/\\", "C:\\sim/", "C:\\sim//Data"},
      {"/opt/corvane", "/opt/corvane", "/opt/corvane/Data"},
  };
  for (const auto& c : cases) {
    utilCleanup();
    envSet("CORVANE_DIR", c.value);
    EXPECT_EQ(str(getCorvaneDir()), c.dir) << c.value;
    EXPECT_EQ(str(getCorvaneData()), c.data) << c.value;
    // The environment's own value lost the separators too.
    EXPECT_EQ(str(std::getenv("CORVANE_DIR")), c.dir) << c.value;
  }
}

TEST_F(FoldersTest, CompanionFoldersKeepTheirValue) {
  envSet("QUENNEL_DIR", "D:\\tools\\");
  envSet("NIMBREL_DIR", "/opt/viewer/");
  EXPECT_EQ(str(getQuennelDir()), "D:\\tools\\");
  EXPECT_EQ(str(getQuennelData()), "D:\\tools\\/Data");
  EXPECT_EQ(str(getNimbrelDir()), "/opt/viewer/");
  EXPECT_EQ(str(getNimbrelData()), "/opt/viewer//Data");
  envSet("NIMBREL_DATA", "/srv/viewer-data/");
  // Forgets the answer built from NIMBREL_DIR; with both variables set, NIMBREL_DATA wins.
  utilCleanup();
  EXPECT_EQ(str(getNimbrelData()), "/srv/viewer-data/");
}

TEST_F(FoldersTest, DataVariableIsReturnedUnchanged) {
  envSet("CORVANE_DIR", "/opt/corvane");
  envSet("CORVANE_DATA", "/srv/data/");
  EXPECT_EQ(str(getCorvaneData()), "/srv/data/");
}

TEST_F(FoldersTest, UnsetFoldersNeverBecomeRootPaths) {
  EXPECT_EQ(getCorvaneDir(), nullptr);
  EXPECT_EQ(getCorvaneDir(), nullptr);
  // Capture starts after the install folder calls, so only the two data calls are measured. The
  // first newline being the last character proves that they printed one line between them.
  testing::internal::CaptureStdout();
  EXPECT_EQ(getCorvaneData(), nullptr);  // not "/Data"
  EXPECT_EQ(getCorvaneData(), nullptr);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("CORVANE_DATA and CORVANE_DIR are not set"), std::string::npos) << out;
  EXPECT_EQ(out.find('\n'), out.size() - 1) << "reported once: " << out;
  EXPECT_EQ(getQuennelData(), nullptr);
  EXPECT_EQ(getNimbrelData(), nullptr);

  // An install folder made only of separators would put the data folder at the root too.
  utilCleanup();
  envSet("CORVANE_DIR", "/");
  testing::internal::CaptureStdout();
  EXPECT_EQ(getCorvaneDir(), nullptr);
  EXPECT_EQ(getCorvaneData(), nullptr);
  out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("CORVANE_DIR is empty"), std::string::npos) << out;

  utilCleanup();
  envSet("QUENNEL_DIR", "");
  // This capture only keeps the message out of the test log; its text is not checked.
  testing::internal::CaptureStdout();
  EXPECT_EQ(getQuennelDir(), nullptr);
  EXPECT_EQ(getQuennelData(), nullptr);
  testing::internal::GetCapturedStdout();
}

TEST_F(FoldersTest, CachedUntilCleanup) {
  envSet("CORVANE_DIR", "/first");
  EXPECT_EQ(str(getCorvaneDir()), "/first");
  EXPECT_EQ(str(getCorvaneData()), "/first/Data");
  // Both answers have been given already, so the new value must stay unseen until utilCleanup.
  envSet("CORVANE_DIR", "/second");
  EXPECT_EQ(str(getCorvaneDir()), "/first");
  EXPECT_EQ(str(getCorvaneData()), "/first/Data");
  utilCleanup();
  EXPECT_EQ(str(getCorvaneDir()), "/second");
  EXPECT_EQ(str(getCorvaneData()), "/second/Data");

  // A null answer caches nothing: the variable is read again on the next call.
  envUnset("QUENNEL_DIR");
  EXPECT_EQ(getQuennelDir(), nullptr);
  envSet("QUENNEL_DIR", "/q");
  EXPECT_EQ(str(getQuennelDir()), "/q");
}

}  // namespace
