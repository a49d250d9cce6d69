/*
 * Runs the path and file calls against real files and compares the outcome with what
 * std::filesystem sees. Tests that change the disk work inside their own FsScratch, so they share
 * no files and can run in any order. Failures are checked by their result, and for fsMakeDirs by
 * errno as well.
 */
#include "platform/fs.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/tests/fs_scratch.h"

namespace fs = std::filesystem;


// A path is root-like when nothing but separators, dots and a drive is left of it: "/.." cannot
// climb above the root, while "./" is the current folder and so is not one. Null and empty text
// count as root-like too.
TEST(FsRootLike, Table) {
  struct Case {
    const char* path;
    bool rootLike;
  };
  const Case cases[] = {
      {"", true},     {"/", true},      {"//", true},    {"\\", true},   {"/./", true},
      {"/..", true},  {"C:", true},     {"C:\\", true},  {"c:/", true},  {".", false},
      {"./", false},  {"/tmp", false},  {"a", false},    {"C:\\x", false},
  };
  for (const Case& c : cases) EXPECT_EQ(fsIsRootLike(c.path), c.rootLike) << c.path;
  EXPECT_TRUE(fsIsRootLike(nullptr));
}

TEST(FsResolve, BackslashesAndCaseFallback) {
  FsScratch s;
  fs::create_directories(s.at("Data/Shared"));
  s.write("Data/Shared/File.TXT", "x");
  std::string base = s.dir.string();
  // Only the part below the scratch folder is respelt. The answer has the spelling found on disk,
  // and "" means that nothing was found.
  EXPECT_EQ(fsResolveExisting((base + "/data/shared/file.txt").c_str()),
            s.at("Data/Shared/File.TXT"));
  EXPECT_EQ(fsResolveExisting((base + "\\Data\\Shared\\File.TXT").c_str()),
            s.at("Data/Shared/File.TXT"));
  EXPECT_EQ(fsResolveExisting((base + "/data/none.txt").c_str()), "");
  EXPECT_EQ(fsResolveExisting("C:\\Data"), "");

  // A new file in an existing folder spelt in another case lands in that folder.
  FILE* f = fsOpen((base + "/DATA/shared/new.txt").c_str(), "w");
  ASSERT_NE(f, nullptr);
  fclose(f);
  EXPECT_TRUE(fs::exists(s.at("Data/Shared/new.txt")));
  EXPECT_EQ(fsOpen("C:/x.txt", "w"), nullptr);  // a drive is never a place on disk
}

TEST(FsStatAndList, FilesFoldersAndLinks) {
  FsScratch s;
  s.write("f.txt", "12345");
  fs::create_directory(s.at("sub"));
  fs::create_directory_symlink(s.at("sub"), s.at("link"));
  FsInfo info;
  ASSERT_TRUE(fsStat(s.at("f.txt").c_str(), &info));
  EXPECT_FALSE(info.isDir);
  EXPECT_EQ(info.size, 5);
  ASSERT_TRUE(fsStat(s.at("link").c_str(), &info));
  // The folder flag describes what the link leads to and the link flag the name itself, so a link
  // to a folder sets both.
  EXPECT_TRUE(info.isDir);
  EXPECT_TRUE(info.isLink);
  EXPECT_FALSE(fsStat(s.at("none").c_str(), &info));

  std::vector<FsEntry> entries;
  ASSERT_TRUE(fsListDir(s.dir.c_str(), entries));
  // The file, the folder and the link; "." and ".." are not listed.
  EXPECT_EQ(entries.size(), 3u);
  EXPECT_FALSE(fsListDir(s.at("none").c_str(), entries));
}

TEST(FsMakeDirs, MakesEveryLevelAndSaysWhyItCannot) {
  FsScratch s;
  EXPECT_TRUE(fsMakeDirs(s.at("a/b/c").c_str()));
  EXPECT_TRUE(fs::is_directory(s.at("a/b/c")));
  EXPECT_TRUE(fsMakeDirs(s.at("a/b").c_str())) << "a folder that is there";
  s.write("file", "x");
  for (const char* rel : {"file", "file/below"}) {
    // Cleared first, so that ENOTDIR can only come from this call. The first name is itself a
    // file, the second has a file where a parent folder is needed.
    errno = 0;
    EXPECT_FALSE(fsMakeDirs(s.at(rel).c_str())) << rel;
    EXPECT_EQ(errno, ENOTDIR) << rel;
  }
}

TEST(FsRemove, RefusesRootAndDotsAndKeepsLinkTargets) {
  // Only inputs that do no harm should the refusal fail.
  for (const char* p : {"", "C:", ".", "..", "a/.."}) EXPECT_FALSE(fsRemoveTree(p)) << p;
  // The link's target lies in a second scratch folder, outside the tree being removed. A removal
  // that followed the link would take keep.txt with it.
  FsScratch outside;
  outside.write("keep.txt", "k");
  FsScratch s;
  fs::create_directories(s.at("t/inner"));
  fs::create_directory_symlink(outside.dir, s.at("t/inner/out"));
  EXPECT_TRUE(fsRemoveTree(s.at("t").c_str()));
  EXPECT_FALSE(fs::exists(s.at("t")));
  EXPECT_TRUE(fs::exists(outside.at("keep.txt")));
}

TEST(FsLock, TruncateAfterRewrite) {
  FsScratch s;
  s.write("n.txt", "123456\n");
  FILE* f = fsOpen(s.at("n.txt").c_str(), "r+");
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(fsLockExclusive(f));
  // An "r+" stream starts at offset 0, so these two bytes replace "12" and the old tail "3456\n"
  // would remain after them. ftell counts bytes still in the stream's buffer, so it gives 2 and
  // the cut drops the tail.
  fputs("7\n", f);
  EXPECT_TRUE(fsTruncate(f, ftell(f)));
  fsUnlock(f);
  fclose(f);
  EXPECT_EQ(fs::file_size(s.at("n.txt")), 2u);
}

TEST(FsSmallCalls, OneFolderTheCurrentFolderAndAnOpenFilesSize) {
  FsScratch s;
  EXPECT_TRUE(fsMakeDir(s.at("one").c_str(), 0750));
  EXPECT_TRUE(fs::is_directory(s.at("one")));
  // The umask can only take permissions away, so a mode of 0750 gives others nothing under any
  // umask.
  EXPECT_EQ(fs::status(s.at("one")).permissions() & fs::perms::others_all, fs::perms::none);
  EXPECT_FALSE(fsMakeDir(s.at("one").c_str(), 0750));         // there already
  // Unlike fsMakeDirs, this call makes one level only and leaves no part of the path behind.
  EXPECT_FALSE(fsMakeDir(s.at("two/three").c_str(), 0750));   // its parent is missing
  EXPECT_FALSE(fs::exists(s.at("two")));
  EXPECT_FALSE(fsMakeDir("", 0750));

  EXPECT_EQ(fsCurrentDir(), fs::current_path().string());

  s.write("five", "12345");
  FILE* f = fopen(s.at("five").c_str(), "r");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(fsOpenFileSize(f), 5);
  fclose(f);
  f = fopen("/dev/null", "r");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(fsOpenFileSize(f), -1);  // no regular file
  fclose(f);
  EXPECT_EQ(fsOpenFileSize(nullptr), -1);
}

TEST(FsStreamPath, NamesTheOpenFileEvenAfterARename) {
  FsScratch s;
  s.write("a.txt", "x\n");
  FILE* f = fsOpen(s.at("a.txt").c_str(), "r");
  ASSERT_NE(f, nullptr);
  // The temporary folder may itself be reached through a link, so the expected path is made
  // canonical before the comparison.
  EXPECT_EQ(fsStreamPath(f), fs::canonical(s.at("a.txt")).string());
  fs::rename(s.at("a.txt"), s.at("b.txt"));
  EXPECT_EQ(fsStreamPath(f), fs::canonical(s.at("b.txt")).string())
      << "the file, not the name it was opened by";
  fclose(f);
  EXPECT_EQ(fsStreamPath(nullptr), "");
}
