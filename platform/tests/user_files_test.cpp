// The per-user private folder and fresh file creation that never follows links.
#include "platform/user_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/environment.h"
#include "platform/fs.h"

namespace {

// Gives each test an empty folder of its own and puts the two variables that steer userTempDir
// back afterwards.
class UserFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base = "/tmp/user_files_test_" + std::to_string(getpid());
    // An earlier run with the same process id may have left its tree behind.
    fsRemoveTree(base.c_str());
    ASSERT_TRUE(fsMakeDirs(base.c_str()));
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    // The value is copied because the pointer from getenv may not survive the envSet calls in the
    // tests.
    savedXdg = old ? old : "";
    // A separate flag tells an unset variable from one set to an empty text, so TearDown can
    // restore either state.
    hadXdg = old != nullptr;
    const char* tmp = std::getenv("TMPDIR");
    savedTmp = tmp ? tmp : "";
    hadTmp = tmp != nullptr;
  }
  void TearDown() override {
    if (hadXdg) envSet("XDG_RUNTIME_DIR", savedXdg.c_str()); else envUnset("XDG_RUNTIME_DIR");
    if (hadTmp) envSet("TMPDIR", savedTmp.c_str()); else envUnset("TMPDIR");
    fsRemoveTree(base.c_str());
  }
  std::string base, savedXdg, savedTmp;
  bool hadXdg = false, hadTmp = false;
};

// A missing file also reads as an empty text.
std::string readAll(const std::string& path) {
  std::ifstream in(path);
  std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return s;
}

}  // namespace

TEST_F(UserFilesTest, PrivateFolderUnderTheRuntimeFolderOrTemp) {
  envSet("XDG_RUNTIME_DIR", base.c_str());
  const std::string dir = userTempDir();
  EXPECT_EQ(dir, base + "/corvane");
  struct stat st;
  ASSERT_EQ(lstat(dir.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // Without a runtime folder: TMPDIR with the user's number.
  envUnset("XDG_RUNTIME_DIR");
  // The added slash must be trimmed: the expected path has a single one before the name.
  envSet("TMPDIR", (base + "/").c_str());
  EXPECT_EQ(userTempDir(), base + "/corvane-" + std::to_string(geteuid()));
}

TEST_F(UserFilesTest, FoldersOpenToOthersOrLinksAreRefused) {
  envUnset("XDG_RUNTIME_DIR");
  envSet("TMPDIR", base.c_str());
  const std::string expected = base + "/corvane-" + std::to_string(geteuid());
  ASSERT_EQ(mkdir(expected.c_str(), 0777), 0);
  // The umask cuts down the mode given to mkdir, for example 0777 to 0755 under 022; chmod sets it
  // in full.
  ASSERT_EQ(chmod(expected.c_str(), 0777), 0);
  // TMPDIR is the last place tried, so a refusal here gives an empty text and not another folder.
  EXPECT_EQ(userTempDir(), "");
  ASSERT_EQ(rmdir(expected.c_str()), 0);
  const std::string elsewhere = base + "/elsewhere";
  // The target is ours and has mode 0700, so the link itself is the one reason left for the
  // refusal.
  ASSERT_EQ(mkdir(elsewhere.c_str(), 0700), 0);
  ASSERT_EQ(symlink(elsewhere.c_str(), expected.c_str()), 0);
  EXPECT_EQ(userTempDir(), "");
}

TEST_F(UserFilesTest, FreshFileReplacesALinkWithoutWritingThroughIt) {
  const std::string target = base + "/target.txt";
  {
    std::ofstream t(target);
    t << "keep";
  }
  const std::string path = base + "/log.txt";
  ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
  FILE* f = fileCreateFresh(path.c_str());
  ASSERT_NE(f, nullptr);
  std::fputs("new", f);
  std::fclose(f);
  EXPECT_EQ(readAll(target), "keep");
  EXPECT_EQ(readAll(path), "new");
  struct stat st;
  // lstat looks at the name itself; stat would report a regular file even if the link were still
  // there.
  ASSERT_EQ(lstat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  // An old file is replaced too; a folder is not.
  f = fileCreateFresh(path.c_str());
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  // Nothing was written this time, so the "new" of the earlier file must have gone with it.
  EXPECT_EQ(readAll(path), "");
  // unlink fails on a folder, which ends the call before anything is created.
  EXPECT_EQ(fileCreateFresh(base.c_str()), nullptr);
  EXPECT_EQ(fileCreateFresh(""), nullptr);
}
