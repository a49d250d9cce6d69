/*
 * Drives the id counter and checks its results against last_id.txt in a scratch folder and against
 * the int32 word bound to it. In mode 0 a draw continues from the file and updates both file and
 * word; in mode 1 it uses the word alone. Mode, path and binding live outside the fixture, so
 * SetUp and TearDown reset them around each test.
 */
#include "core/id_counter.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "core/tests/support/scratch_dir.h"

namespace {

// Each test starts in file mode with its own counter word and no ID file.
class IdCounter : public testing::Test {
 protected:
  void SetUp() override {
    previous = setIdFileCounter(&counter);
    setIdMode(0);
    clearIdFile();
  }
  void TearDown() override {
    setIdMode(0);
    clearIdFile();
    // The fixture's word dies with the test, so the binding is undone here; later draws would
    // otherwise go through a dangling pointer.
    setIdFileCounter(previous);
  }
  std::string stdoutOf(int (*fn)(), int* result) {
    testing::internal::CaptureStdout();
    *result = fn();
    fflush(stdout);
    return testing::internal::GetCapturedStdout();
  }

  int32_t counter = 0;
  int32_t* previous = nullptr;
  ScratchDir dir;
};

}  // namespace

TEST_F(IdCounter, NextIdContinuesFromTheFile) {
  dir.write("last_id.txt", "41\n");
  setIdFile(dir.path().c_str());
  // The word differs from the file to show that the file wins: 41 gives 42, where the word would
  // give 8.
  counter = 7;
  EXPECT_EQ(nextId(), 42);
  EXPECT_EQ(dir.read("last_id.txt"), "42\n");
  EXPECT_EQ(counter, 42);
  dir.write("last_id.txt", "100\r\n");  // another program moved on (and wrote CR LF)
  // The file is read again on each draw, so the answer is 101 and not 43, and the rewrite ends in
  // a plain LF.
  EXPECT_EQ(nextId(), 101);
  EXPECT_EQ(dir.read("last_id.txt"), "101\n");
}

TEST_F(IdCounter, EmptyFileContinuesFromTheWord) {
  dir.write("last_id.txt", "");
  // A folder with a trailing slash leads to the same file. The file holds no number, so the draw
  // falls back to the word: 9 gives 10.
  setIdFile((dir.path() + "/").c_str());
  counter = 9;
  EXPECT_EQ(nextId(), 10);
  EXPECT_EQ(dir.read("last_id.txt"), "10\n");
}

TEST_F(IdCounter, NoFileGivesMinusOneAndWarning) {
  counter = 5;
  int result = 0;
  EXPECT_EQ(stdoutOf(nextId, &result), "Warning: setIdFile(null)!\n");
  EXPECT_EQ(result, -1);
  EXPECT_EQ(counter, 5);
  EXPECT_EQ(stdoutOf(getIdCounter, &result), "Warning: setIdFile(null)!\n");
  EXPECT_EQ(result, -1);
  testing::internal::CaptureStdout();
  EXPECT_EQ(setIdCounter(3), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Warning: setIdFile(null)!\n");
  EXPECT_EQ(counter, 5);
  EXPECT_FALSE(idFileExists());
}

TEST_F(IdCounter, NullOrRootFolderNeverPutsTheFileAtTheRoot) {
  bool rootFileBefore = std::filesystem::exists("/last_id.txt");
  // The cast gives all entries one type; a bare nullptr would stop the deduction of the list's
  // element type.
  for (const char* folder : {(const char*)nullptr, "", "/", "\\"}) {
    testing::internal::CaptureStderr();
    setIdFile(folder);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no ID file"), std::string::npos);
    EXPECT_EQ(getIdFile(), nullptr);
    int result = 0;
    EXPECT_EQ(stdoutOf(nextId, &result), "Warning: setIdFile(null)!\n");
    EXPECT_EQ(result, -1);
  }
  EXPECT_EQ(std::filesystem::exists("/last_id.txt"), rootFileBefore);
}

TEST_F(IdCounter, MissingFileCannotBeAccessed) {
  setIdFile(dir.path().c_str());
  int result = 0;
  EXPECT_EQ(stdoutOf(nextId, &result),
            "Cannot access the ID file (" + dir.path() + "/last_id.txt)\n");
  EXPECT_EQ(result, -1);
  EXPECT_FALSE(idFileExists());
  // setIdCounter creates it.
  EXPECT_EQ(setIdCounter(30), 1);
  EXPECT_TRUE(idFileExists());
  EXPECT_EQ(dir.read("last_id.txt"), "30\n");
  EXPECT_EQ(counter, 30);
  EXPECT_EQ(getIdCounter(), 30);
}

TEST_F(IdCounter, MemoryOnlyNeverTouchesTheFile) {
  dir.write("last_id.txt", "500\n");
  setIdFile(dir.path().c_str());
  EXPECT_EQ(getIdMode(), 0);
  setIdMode(1);
  EXPECT_EQ(getIdMode(), 1);
  counter = 10;
  EXPECT_EQ(nextId(), 11);
  EXPECT_EQ(setIdCounter(20), 1);
  EXPECT_EQ(counter, 20);
  EXPECT_EQ(getIdCounter(), 20);
  EXPECT_EQ(dir.read("last_id.txt"), "500\n");

  // Renumbering ends by writing the counter back in file mode.
  setIdMode(0);
  EXPECT_EQ(setIdCounter(counter), 1);
  EXPECT_EQ(dir.read("last_id.txt"), "20\n");
}

// A file (or word) that already holds the largest 32-bit id gives no further id: the counter
// would wrap to negative ids (and the addition is undefined), so the draw is refused.
TEST_F(IdCounter, CounterAtTheLimitRefusesAndKeepsTheFile) {
  dir.write("last_id.txt", "2147483647\n");
  setIdFile(dir.path().c_str());
  testing::internal::CaptureStderr();
  EXPECT_EQ(nextId(), -1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("limit"), std::string::npos);
  EXPECT_EQ(dir.read("last_id.txt"), "2147483647\n");
  dir.write("last_id.txt", "2147483646\n");
  // 2147483646 + 1 still fits, so this last id is given out. It also lands in the word, which the
  // memory-only draw below relies on.
  EXPECT_EQ(nextId(), 2147483647);

  setIdMode(1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(nextId(), -1);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(counter, 2147483647);
}

TEST_F(IdCounter, Mode119LoadsTheFile) {
  dir.write("last_id.txt", "77\n");
  setIdFile(dir.path().c_str());
  setIdMode(1);
  counter = 3;
  // Copies the 77 from the file over the 3 in the word at once, before any draw.
  setIdMode(119);
  EXPECT_EQ(counter, 77);
  EXPECT_EQ(nextId(), 78);  // back in file mode
  EXPECT_EQ(dir.read("last_id.txt"), "78\n");
}

TEST_F(IdCounter, RaiseAndRebind) {
  counter = 10;
  // Raising only moves the word up: 5 is below 10 and changes nothing, 15 replaces it. This works
  // with no ID file set.
  raiseIdCounter(5);
  EXPECT_EQ(counter, 10);
  raiseIdCounter(15);
  EXPECT_EQ(counter, 15);

  int32_t other = 100;
  EXPECT_EQ(setIdFileCounter(&other), &counter);
  // With no ID file set, a draw in file mode would return -1, so the rebinding is tried in
  // memory-only mode.
  setIdMode(1);
  EXPECT_EQ(nextId(), 101);
  EXPECT_EQ(counter, 15);
  EXPECT_EQ(setIdFileCounter(&counter), &other);  // bound back
  EXPECT_EQ(nextId(), 16);
}

// Two processes drawing ids from one file at the same time never get the same id.
TEST_F(IdCounter, TwoProcessesGetDistinctIds) {
  const int perProcess = 500;
  dir.write("last_id.txt", "41\n");
  setIdFile(dir.path().c_str());
  // fork copies unflushed stdio text into the child, where it could be written a second time.
  fflush(stdout);
  fflush(stderr);
  pid_t children[2];
  for (int c = 0; c < 2; c++) {
    children[c] = fork();
    ASSERT_GE(children[c], 0);
    if (children[c] == 0) {
      std::string out = dir.file("ids_" + std::to_string(c) + ".txt");
      FILE* f = fopen(out.c_str(), "w");
      for (int i = 0; i < perProcess; i++) fprintf(f, "%d\n", nextId());
      fclose(f);
      // Ends the child without running the rest of the test program. _exit does not flush stdio,
      // hence the fclose before it.
      _exit(0);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::set<int> ids;
  int count = 0;
  for (int c = 0; c < 2; c++) {
    std::ifstream in(dir.file("ids_" + std::to_string(c) + ".txt"));
    int id;
    while (in >> id) {
      ids.insert(id);
      count++;
    }
  }
  // A duplicate id would shrink the set but not the count.
  EXPECT_EQ(count, 2 * perProcess);
  EXPECT_EQ(ids.size(), size_t(2 * perProcess));
  // 1000 distinct ids from 42 to 1041 leave no room for a gap, as 1041 - 42 + 1 = 1000.
  EXPECT_EQ(*ids.begin(), 42);
  EXPECT_EQ(*ids.rbegin(), 41 + 2 * perProcess);
  EXPECT_EQ(dir.read("last_id.txt"), std::to_string(41 + 2 * perProcess) + "\n");
}
