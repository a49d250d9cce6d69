// The commit path of files written whole: temporary files that follow no link, commits that
// keep the old file or give the new one, all-or-nothing batches, the recovery of a folder whose
// save was killed, and kills of a writing child process at every write and rename.
#include "core/whole_file.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/fs.h"

namespace {

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeAll(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

bool exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// Writes text through the commit path; the result of the commit.
int commitText(const std::string& path, const std::string& text) {
  FILE* f = wholeFileCreate(path.c_str());
  if (!f) return -1;
  fwrite(text.data(), 1, text.size(), f);
  return wholeFileCommit(f);
}

class WholeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base = "/tmp/whole_file_test_" + std::to_string(getpid());
    fsRemoveTree(base.c_str());
    ASSERT_TRUE(fsMakeDirs((base + "/db/sub").c_str()));
    db = base + "/db";
  }
  void TearDown() override {
    setWholeFileHook(nullptr);
    fsRemoveTree(base.c_str());
  }
  // Every file under the database folder with its content.
  std::map<std::string, std::string> tree() const {
    std::map<std::string, std::string> out;
    for (const char* name : {"a.db", "b.opt", "sub/c.msh", "d.fea", "save.commit~", "a.db.tmp~",
                             "b.opt.tmp~", "sub/c.msh.tmp~", "save.commit~.tmp~"})
      if (exists(db + "/" + name)) out[name] = readAll(db + "/" + name);
    return out;
  }
  void writeOld() {
    writeAll(db + "/a.db", "old main\n");
    writeAll(db + "/b.opt", "old options\n");
    writeAll(db + "/sub/c.msh", "old mesh\n");
  }
  // The new save: three files of the folder in one batch, big enough for several writes each,
  // and the removal of a fourth.
  static int saveNew(const std::string& folder) {
    WholeFileBatch batch(folder.c_str());
    if (!wholeFileRemove((folder + "/d.fea").c_str())) return 0;
    for (const char* name : {"a.db", "b.opt", "sub/c.msh"}) {
      FILE* f = wholeFileCreate((folder + "/" + name).c_str());
      if (!f) return 0;
      for (int i = 0; i < 3000; i++) fprintf(f, "new %s line %d\n", name, i);
      if (!wholeFileCommit(f)) return 0;
    }
    return batch.commit();
  }
  std::string base, db;
};

int g_killAt = 0;
int g_steps = 0;
void killAtStep(WholeFileStep, const char*) {
  if (++g_steps == g_killAt) kill(getpid(), SIGKILL);
}

}  // namespace

TEST_F(WholeFileTest, ACommitReplacesTheFileAndKeepsItsMode) {
  writeAll(db + "/a.db", "old\n");
  chmod((db + "/a.db").c_str(), 0640);
  FILE* f = wholeFileCreate((db + "/a.db").c_str());
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(wholeFileTarget(f), db + "/a.db");
  fputs("new\n", f);
  EXPECT_EQ(readAll(db + "/a.db"), "old\n");  // nothing seen before the commit
  EXPECT_TRUE(exists(db + "/a.db.tmp~"));
  ASSERT_EQ(wholeFileCommit(f), 1);
  EXPECT_EQ(readAll(db + "/a.db"), "new\n");
  EXPECT_FALSE(exists(db + "/a.db.tmp~"));
  struct stat st;
  ASSERT_EQ(stat((db + "/a.db").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  // Given up: the file keeps its content, the temporary file is gone.
  f = wholeFileCreate((db + "/a.db").c_str());
  ASSERT_NE(f, nullptr);
  fputs("half", f);
  wholeFileAbandon(f);
  EXPECT_EQ(readAll(db + "/a.db"), "new\n");
  EXPECT_FALSE(exists(db + "/a.db.tmp~"));
}

// A link put at the temporary name, or standing at the target, never carries the write to the
// file it points to.
TEST_F(WholeFileTest, NoLinkIsWrittenThrough) {
  const std::string victim = base + "/victim";
  writeAll(victim, "precious\n");
  ASSERT_EQ(symlink(victim.c_str(), (db + "/a.db.tmp~").c_str()), 0);
  ASSERT_EQ(commitText(db + "/a.db", "saved\n"), 1);
  EXPECT_EQ(readAll(victim), "precious\n");
  EXPECT_EQ(readAll(db + "/a.db"), "saved\n");

  ASSERT_EQ(symlink(victim.c_str(), (db + "/b.opt").c_str()), 0);
  ASSERT_EQ(commitText(db + "/b.opt", "options\n"), 1);
  EXPECT_EQ(readAll(victim), "precious\n");
  struct stat st;
  ASSERT_EQ(lstat((db + "/b.opt").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(readAll(db + "/b.opt"), "options\n");

  // A folder at the temporary name is no file to write: refused, nothing removed.
  ASSERT_TRUE(fsMakeDirs((db + "/c.db.tmp~").c_str()));
  EXPECT_EQ(wholeFileCreate((db + "/c.db").c_str()), nullptr);
  EXPECT_TRUE(exists(db + "/c.db.tmp~"));
}

TEST_F(WholeFileTest, ABatchRenamesAllItsFilesOrNone) {
  writeOld();
  {
    WholeFileBatch batch(db.c_str());
    ASSERT_EQ(commitText(db + "/a.db", "new main\n"), 1);
    ASSERT_EQ(commitText(db + "/sub/c.msh", "new mesh\n"), 1);
    ASSERT_EQ(commitText(base + "/outside.elev", "grid\n"), 1);  // outside: committed now
    EXPECT_EQ(readAll(db + "/a.db"), "old main\n");
    EXPECT_EQ(readAll(db + "/sub/c.msh"), "old mesh\n");
    EXPECT_EQ(readAll(base + "/outside.elev"), "grid\n");
    ASSERT_EQ(batch.commit(), 1);
  }
  EXPECT_EQ(readAll(db + "/a.db"), "new main\n");
  EXPECT_EQ(readAll(db + "/sub/c.msh"), "new mesh\n");
  EXPECT_EQ(readAll(db + "/b.opt"), "old options\n");
  EXPECT_FALSE(exists(db + "/save.commit~"));
  EXPECT_FALSE(exists(db + "/a.db.tmp~"));

  // A removal waits for the commit too.
  writeAll(db + "/d.fea", "features\n");
  {
    WholeFileBatch batch(db.c_str());
    ASSERT_EQ(wholeFileRemove((db + "/d.fea").c_str()), 1);
    EXPECT_TRUE(exists(db + "/d.fea"));
    ASSERT_EQ(batch.commit(), 1);
  }
  EXPECT_FALSE(exists(db + "/d.fea"));
  EXPECT_EQ(wholeFileRemove((db + "/d.fea").c_str()), 0);  // nothing left to remove

  // A file the save wrote and then removed is not made at all.
  {
    WholeFileBatch batch(db.c_str());
    ASSERT_EQ(commitText(db + "/e.new", "short-lived\n"), 1);
    EXPECT_EQ(wholeFileRemove((db + "/e.new").c_str()), 1);
    ASSERT_EQ(batch.commit(), 1);
  }
  EXPECT_FALSE(exists(db + "/e.new"));
  EXPECT_FALSE(exists(db + "/e.new.tmp~"));

  // One file given up fails the whole save, whose other files keep their content.
  {
    WholeFileBatch batch(db.c_str());
    ASSERT_EQ(commitText(db + "/a.db", "newer main\n"), 1);
    FILE* f = wholeFileCreate((db + "/b.opt").c_str());
    ASSERT_NE(f, nullptr);
    wholeFileAbandon(f);
    EXPECT_TRUE(batch.failed());
    std::string why;
    EXPECT_EQ(batch.commit(&why), 0);
    EXPECT_NE(why.find("b.opt"), std::string::npos) << why;
  }
  EXPECT_EQ(readAll(db + "/a.db"), "new main\n");
  EXPECT_FALSE(exists(db + "/a.db.tmp~"));

  // A batch not committed (the save returned early) changes nothing.
  {
    WholeFileBatch batch(db.c_str());
    ASSERT_EQ(commitText(db + "/a.db", "newer main\n"), 1);
  }
  EXPECT_EQ(readAll(db + "/a.db"), "new main\n");
  EXPECT_FALSE(exists(db + "/a.db.tmp~"));

  // An inner batch of the same folder joins the outer one, whose commit decides.
  {
    WholeFileBatch outer(db.c_str());
    {
      WholeFileBatch inner((db + "/sub").c_str());
      ASSERT_EQ(commitText(db + "/sub/c.msh", "inner mesh\n"), 1);
      EXPECT_EQ(inner.commit(), 1);
    }
    EXPECT_EQ(readAll(db + "/sub/c.msh"), "new mesh\n");
    ASSERT_EQ(outer.commit(), 1);
  }
  EXPECT_EQ(readAll(db + "/sub/c.msh"), "inner mesh\n");
}

TEST_F(WholeFileTest, RecoveryFinishesACommittedSaveAndCleansAnother) {
  struct Case {
    const char* what;
    const char* marker;  // null: none
    std::map<std::string, std::string> expected;
    int renamed, removed;
  };
  const Case cases[] = {
      {"a whole marker: its renames are finished",
       "corvane save commit 1\n2\nrename a.db\nrename sub/c.msh\nend\n",
       {{"a.db", "new main\n"}, {"b.opt", "old options\n"}, {"sub/c.msh", "new mesh\n"}}, 2, 1},
      {"no marker: the save never committed",
       nullptr,
       {{"a.db", "old main\n"}, {"b.opt", "old options\n"}, {"sub/c.msh", "old mesh\n"}}, 0, 3},
      {"a marker cut short is no marker",
       "corvane save commit 1\n2\nrename a.db\n",
       {{"a.db", "old main\n"}, {"b.opt", "old options\n"}, {"sub/c.msh", "old mesh\n"}}, 0, 3},
      {"a marker naming a file outside the folder is refused whole",
       "corvane save commit 1\n2\nrename a.db\nremove ../victim\nend\n",
       {{"a.db", "old main\n"}, {"b.opt", "old options\n"}, {"sub/c.msh", "old mesh\n"}}, 0, 3},
      {"a removal of a committed save is finished too",
       "corvane save commit 1\n3\nrename a.db\nremove b.opt\nrename sub/c.msh\nend\n",
       {{"a.db", "new main\n"}, {"sub/c.msh", "new mesh\n"}}, 2, 1},
      {"an operation the marker does not know makes no marker",
       "corvane save commit 1\n1\nmove a.db\nend\n",
       {{"a.db", "old main\n"}, {"b.opt", "old options\n"}, {"sub/c.msh", "old mesh\n"}}, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fsRemoveTree(db.c_str());
    ASSERT_TRUE(fsMakeDirs((db + "/sub").c_str()));
    writeOld();
    writeAll(base + "/victim", "precious\n");
    writeAll(base + "/victim.tmp~", "not ours\n");
    writeAll(db + "/a.db.tmp~", "new main\n");
    writeAll(db + "/sub/c.msh.tmp~", "new mesh\n");
    writeAll(db + "/b.opt.tmp~", "half of the opt");  // not in the marker: left over
    if (c.marker) writeAll(db + "/save.commit~", c.marker);
    const WholeFileRecovery done = wholeFileRecover(db.c_str());
    EXPECT_EQ(done.renamed, c.renamed);
    EXPECT_EQ(done.removed, c.removed);
    EXPECT_EQ(done.marker, c.marker != nullptr);
    EXPECT_EQ(tree(), c.expected);
    EXPECT_EQ(readAll(base + "/victim"), "precious\n");
    EXPECT_EQ(readAll(base + "/victim.tmp~"), "not ours\n");
  }
}

// A child process saves three files in one batch and is killed before its Nth write(2),
// rename(2) or marker removal, for every N the save goes through; after each kill the folder,
// once recovered, holds the old files or the new ones, every one of them.
TEST_F(WholeFileTest, AKilledSaveLeavesTheOldFilesOrTheNewOnes) {
  writeOld();
  writeAll(db + "/d.fea", "old features\n");
  const std::map<std::string, std::string> old = tree();
  // The count of steps and the new files, from a save that is not killed.
  const std::string fresh = base + "/fresh";
  ASSERT_TRUE(fsMakeDirs((fresh + "/sub").c_str()));
  writeAll(fresh + "/d.fea", "old features\n");
  g_steps = 0;
  g_killAt = 0;
  setWholeFileHook(killAtStep);
  ASSERT_EQ(saveNew(fresh), 1);
  setWholeFileHook(nullptr);
  const int steps = g_steps;
  ASSERT_GT(steps, 6);  // three files of several writes, a marker, four renames
  std::map<std::string, std::string> fresher;
  for (const char* name : {"a.db", "b.opt", "sub/c.msh"})
    fresher[name] = readAll(fresh + "/" + name);

  int sawOld = 0, sawNew = 0;
  for (int n = 1; n <= steps + 1; n++) {
    SCOPED_TRACE("killed at step " + std::to_string(n));
    fsRemoveTree(db.c_str());
    ASSERT_TRUE(fsMakeDirs((db + "/sub").c_str()));
    writeOld();
    writeAll(db + "/d.fea", "old features\n");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      g_steps = 0;
      g_killAt = n;
      setWholeFileHook(killAtStep);
      _exit(saveNew(db) ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (n <= steps)
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    else
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    wholeFileRecover(db.c_str());
    const std::map<std::string, std::string> now = tree();
    if (now == old) sawOld++;
    else if (now == fresher) sawNew++;
    else ADD_FAILURE() << "a mix of the old and the new files";
  }
  EXPECT_GT(sawOld, 0);
  EXPECT_GT(sawNew, 0);
  EXPECT_EQ(sawOld + sawNew, steps + 1);
}
