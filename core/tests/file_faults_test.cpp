// Why a path is no file to read: one case for every answer, through links and name fallbacks.
#include "core/file_faults.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

// One folder holds an entry for each situation, so a single table can compare the returned text
// word for word, with the empty text meaning readable.
TEST(FileFaults, EveryReasonAPathIsNoFileToRead) {
  // mkdtemp replaces the X's in place, so it needs this writable string rather than a constant.
  std::string pattern = (fs::temp_directory_path() / "crv_faults_XXXXXX").string();
  const std::string dir = mkdtemp(&pattern[0]);
  std::ofstream(dir + "/Data.txt") << "x";
  std::ofstream(dir + "/locked.txt") << "x";
  chmod((dir + "/locked.txt").c_str(), 0);
  fs::create_directory(dir + "/folder");
  fs::create_symlink(dir + "/none", dir + "/dangling");
  // A link may be made before its target exists, so the second link closes the loop.
  fs::create_symlink(dir + "/loop_b", dir + "/loop_a");
  fs::create_symlink(dir + "/loop_a", dir + "/loop_b");
  fs::create_symlink(dir + "/Data.txt", dir + "/to_data");
  // A blocking open of a pipe with no writer would wait, so the answer must come before any such
  // open.
  ASSERT_EQ(mkfifo((dir + "/pipe").c_str(), 0600), 0);
  struct Case {
    std::string path;
    std::string fault;
  };
  const bool root = geteuid() == 0;  // root opens any file
  const Case cases[] = {
      {dir + "/Data.txt", ""},
      {dir + "/data.TXT", ""},  // found without regard to case
      {dir + "/to_data", ""},
      {dir + "/none.txt", kFsMissing},
      {dir + "/none/deeper.txt", kFsMissing},
      {"", kFsMissing},
      {dir + "/dangling", "it is a link to nothing"},
      {dir + "/loop_a", "it is a link that loops"},
      {dir + "/folder", "it is a folder"},
      {dir + "/pipe", "it is not a regular file"},
      {dir + "/locked.txt", root ? "" : "it cannot be opened (Permission denied)"},
  };
  for (const Case& c : cases) EXPECT_EQ(fsReadFault(c.path.c_str()), c.fault) << c.path;
  EXPECT_EQ(fsReadFault(nullptr), kFsMissing);
  // With an error code, remove_all reports a failed cleanup without throwing.
  std::error_code ec;
  fs::remove_all(dir, ec);
}
