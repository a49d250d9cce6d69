// The durable write of one file: what a target is, temporary files that follow no link and keep
// the target's mode, the write hook before every write(2), the sync and close, a device written
// straight; and the file primitives the save protocol stands on.
#include "platform/durable_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/fs.h"
#include "platform/tests/fs_scratch.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> g_written;
void recordWrite(const char* path) { g_written.push_back(path); }

}  // namespace

TEST(DurableTarget, WhatStandsAtTheTarget) {
  FsScratch s;
  s.write("file", "x");
  s.write("locked", "x");
  chmod(s.at("locked").c_str(), 0444);
  fs::create_directory(s.at("folder"));
  fs::create_symlink(s.at("folder"), s.at("to_folder"));
  fs::create_symlink(s.at("locked"), s.at("to_locked"));
  ASSERT_EQ(mkfifo(s.at("pipe").c_str(), 0600), 0);
  struct Case {
    std::string target;
    DurableTarget kind;
  };
  const bool root = geteuid() == 0;  // root writes any file
  const Case cases[] = {
      {s.at("file"), DurableTarget::File},
      {s.at("new"), DurableTarget::File},
      {s.at("folder"), DurableTarget::Folder},
      {s.at("to_folder"), DurableTarget::Folder},
      {s.at("pipe"), DurableTarget::Device},
      {"/dev/null", DurableTarget::Device},
      {s.at("locked"), root ? DurableTarget::File : DurableTarget::ReadOnly},
      // A link is replaced by the rename, never written through: its target's mode is no bar.
      {s.at("to_locked"), DurableTarget::File},
  };
  for (const Case& c : cases) EXPECT_EQ(durableTargetKind(c.target.c_str()), c.kind) << c.target;
}

TEST(DurableOpenTemp, FollowsNoLinkAndKeepsTheTargetsMode) {
  FsScratch s;
  s.write("victim", "precious\n");
  s.write("a.db", "old\n");
  chmod(s.at("a.db").c_str(), 0640);
  fs::create_symlink(s.at("victim"), s.at("a.db.tmp~"));
  g_written.clear();
  DurableStream* stream = nullptr;
  FILE* f = durableOpenTemp(s.at("a.db").c_str(), s.at("a.db.tmp~").c_str(), recordWrite, &stream);
  ASSERT_NE(f, nullptr);
  fputs("new\n", f);
  std::string why;
  ASSERT_EQ(durableClose(f, stream, &why), 1) << why;
  EXPECT_EQ(s.read("victim"), "precious\n");
  EXPECT_EQ(s.read("a.db"), "old\n");  // the rename is the caller's
  EXPECT_EQ(s.read("a.db.tmp~"), "new\n");
  EXPECT_EQ(fsKindAt(s.at("a.db.tmp~").c_str()), FsKind::File);
  struct stat st;
  ASSERT_EQ(stat(s.at("a.db.tmp~").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(g_written, std::vector<std::string>{s.at("a.db.tmp~")});

  // Given up: the temporary file is gone, the target untouched.
  f = durableOpenTemp(s.at("a.db").c_str(), s.at("b.tmp~").c_str(), nullptr, &stream);
  ASSERT_NE(f, nullptr);
  fputs("half", f);
  durableDiscard(f, stream);
  EXPECT_EQ(fsKindAt(s.at("b.tmp~").c_str()), FsKind::None);
  EXPECT_EQ(s.read("a.db"), "old\n");

  // A folder at the temporary name, or a missing folder: refused with errno, nothing removed.
  fs::create_directory(s.at("c.db.tmp~"));
  errno = 0;
  EXPECT_EQ(durableOpenTemp(s.at("c.db").c_str(), s.at("c.db.tmp~").c_str(), nullptr, &stream),
            nullptr);
  EXPECT_EQ(errno, EISDIR);
  EXPECT_EQ(fsKindAt(s.at("c.db.tmp~").c_str()), FsKind::Folder);
  errno = 0;
  EXPECT_EQ(durableOpenTemp(s.at("no/d.db").c_str(), s.at("no/d.db.tmp~").c_str(), nullptr, &stream),
            nullptr);
  EXPECT_EQ(errno, ENOENT);
}

TEST(DurableOpenDirect, WritesAPipeStraight) {
  FsScratch s;
  ASSERT_EQ(mkfifo(s.at("pipe").c_str(), 0600), 0);
  // The reader end first, so that the writer's open does not wait.
  FILE* reader = fopen(s.at("pipe").c_str(), "r+");
  ASSERT_NE(reader, nullptr);
  g_written.clear();
  DurableStream* stream = nullptr;
  FILE* f = durableOpenDirect(s.at("pipe").c_str(), recordWrite, &stream);
  ASSERT_NE(f, nullptr);
  fputs("through\n", f);
  std::string why;
  EXPECT_EQ(durableClose(f, stream, &why), 1) << why;  // no sync asked of a pipe
  char line[16] = {0};
  ASSERT_NE(fgets(line, sizeof line, reader), nullptr);
  EXPECT_STREQ(line, "through\n");
  fclose(reader);
  EXPECT_EQ(g_written, std::vector<std::string>{s.at("pipe")});
  EXPECT_EQ(fsKindAt(s.at("pipe").c_str()), FsKind::Other);
}

TEST(FsPrimitives, KindsRealPathsRemovalAndSmallReads) {
  FsScratch s;
  s.write("file", "text\n");
  fs::create_directory(s.at("folder"));
  fs::create_symlink(s.at("file"), s.at("link"));
  EXPECT_EQ(fsKindAt(s.at("file").c_str()), FsKind::File);
  EXPECT_EQ(fsKindAt(s.at("folder").c_str()), FsKind::Folder);
  EXPECT_EQ(fsKindAt(s.at("link").c_str()), FsKind::Link);
  errno = 0;
  EXPECT_EQ(fsKindAt(s.at("none").c_str()), FsKind::None);
  EXPECT_EQ(errno, ENOENT);

  const std::string real = fsRealPath(s.dir.string().c_str());
  ASSERT_FALSE(real.empty());
  EXPECT_EQ(fsRealPath((s.dir.string() + "/folder/../link").c_str()), real + "/file");
  EXPECT_EQ(fsRealPath(s.at("none").c_str()), "");

  std::string text;
  EXPECT_TRUE(fsReadSmallFile(s.at("file").c_str(), 100, &text));
  EXPECT_EQ(text, "text\n");
  EXPECT_TRUE(fsReadSmallFile(s.at("file").c_str(), 5, &text));  // as large as the limit
  EXPECT_EQ(text, "");
  EXPECT_FALSE(fsReadSmallFile(s.at("link").c_str(), 100, &text));  // never through a link
  EXPECT_FALSE(fsReadSmallFile(s.at("none").c_str(), 100, &text));

  EXPECT_EQ(fsUnlink(s.at("link").c_str()), 0);
  EXPECT_EQ(s.read("file"), "text\n");  // the link went, not its target
  EXPECT_EQ(fsUnlink(s.at("link").c_str()), ENOENT);
  EXPECT_NE(fsUnlink(s.at("folder").c_str()), 0);
  EXPECT_EQ(fsKindAt(s.at("folder").c_str()), FsKind::Folder);
}
