// The program build_sample, run as a user runs it (a process of its own, with the install and
// the data folder in its environment): its command line, what a successful run prints and
// writes, and what a failed save says and leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/fs.h"
#include "tools/tool_common/tests/support/tool_test_files.h"

namespace {

// The drawing library's font log, which lies in the working folder: made by a first message
// only, so a run that writes nothing leaves none.
const char* const kFontLog = "free_type.err";

std::vector<std::string> entriesOf(const std::string& dir) {
  std::vector<FsEntry> entries;
  fsListDir(dir.c_str(), entries);
  std::vector<std::string> names;
  for (const FsEntry& e : entries) names.push_back(e.name);
  std::sort(names.begin(), names.end());
  return names;
}

bool exists(const std::string& path) {
  FsInfo info;
  return fsStat(path.c_str(), &info);
}

struct Outcome {
  int status = -1;
  std::string out, err;
};

class BuildSample : public testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("CRV_BIN_DIR");
    const char* samples = std::getenv("CRV_SAMPLES");
    ASSERT_NE(bin, nullptr);
    ASSERT_NE(samples, nullptr);
    program = std::string(bin) + "/build_sample";
    install = std::string(bin) + "/..";
    shipped = samples;
    work = scratch.file("work");
    ASSERT_TRUE(fsMakeDirs(work.c_str()));
  }

  // Runs the program in the folder work with the data folder data (relative to work).
  Outcome run(const std::vector<std::string>& args, const std::string& data = "data") {
    std::string cmd = "cd '" + work + "' && CORVANE_DIR='" + install + "' CORVANE_DATA='" +
                      work + "/" + data + "' '" + program + "'";
    for (const std::string& a : args) cmd += " '" + a + "'";
    cmd += " >'" + scratch.file("out.txt") + "' 2>'" + scratch.file("err.txt") + "'";
    Outcome r;
    commandOutput(cmd, &r.status);
    r.out = readFile(scratch.file("out.txt"));
    r.err = readFile(scratch.file("err.txt"));
    return r;
  }

  std::string at(const std::string& path) const { return work + "/" + path; }

  Scratch scratch;
  std::string program, install, shipped, work;
};

TEST_F(BuildSample, TheCommandLineIsCheckedBeforeAnythingIsWritten) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* said;   // the start of standard error for a wrong command line
  };
  const Case cases[] = {
      {{"--help"}, 0, nullptr},
      {{"out", "--force", "--help"}, 0, nullptr},   // "--help" anywhere
      {{"-x"}, 2, "build_sample: unknown option -x"},
      {{"--forced", "out"}, 2, "build_sample: unknown option --forced"},
      {{"out", "-"}, 2, "build_sample: unknown option -"},
      {{}, 2, "build_sample: no parent folder named"},
      {{"--force"}, 2, "build_sample: no parent folder named"},
      {{"out", "other"}, 2, "build_sample: more than one parent folder"},
      {{""}, 2, "build_sample: the parent folder is empty"},
  };
  for (const Case& c : cases) {
    const std::string line = c.args.empty() ? "(none)" : c.args[0];
    const Outcome r = run(c.args);
    EXPECT_EQ(r.status, c.status) << line;
    if (c.said == nullptr) {
      EXPECT_EQ(r.out.rfind("usage: build_sample <parent folder> [--force]\n", 0), 0u) << r.out;
      EXPECT_NE(r.out.find("--force"), std::string::npos) << r.out;
      EXPECT_EQ(r.err, "") << line;
    } else {
      EXPECT_EQ(r.out, "") << line;
      EXPECT_EQ(r.err.rfind(c.said, 0), 0u) << r.err;
      EXPECT_NE(r.err.find("\nusage: build_sample <parent folder> [--force]\n"), std::string::npos)
          << r.err;
    }
    // No folder, no database, no elevation file, no font log.
    EXPECT_EQ(entriesOf(work), std::vector<std::string>{}) << line;
  }
}

// A run from a data folder without its log folder says only what it wrote, and writes the
// shipped samples and elevation grid.
TEST_F(BuildSample, ASuccessfulRunPrintsOnlyWhatItWroteAndWritesTheShippedFiles) {
  const Outcome r = run({"out"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "build_sample: out/viredored written\nbuild_sample: out/test_path_slide written\n");
  for (const char* name : {"viredored", "test_path_slide"}) {
    std::vector<std::string> written = entriesOf(at("out/") + name);
    std::vector<std::string> expected = entriesOf(shipped + "/" + name);
    expected.erase(std::remove(expected.begin(), expected.end(), kFontLog), expected.end());
    EXPECT_EQ(written, expected) << name;
  }
  for (const char* f : {"viredored/viredored.opt", "viredored/viredored.vld", "viredored/Basic.rds",
                        "viredored/last_id.txt", "viredored/viredored_horizon.tga",
                        "test_path_slide/test_path_slide.opt", "test_path_slide/Slide.rds",
                        "test_path_slide/last_id.txt"})
    EXPECT_TRUE(readFile(at("out/") + f) == readFile(shipped + "/" + f)) << f << " differs";
  EXPECT_TRUE(readFile(at("data/Elev/viredored_Basic.elev")) ==
              readFile(shipped + "/../../Elev/viredored_Basic.elev"));
}

// Each case makes viredored's save fail at one step; test_path_slide, which needs neither the
// data folder nor the broken files, is still written.
TEST_F(BuildSample, AFailedSaveSaysWhyAndRemovesOnlyTheFoldersItMade) {
  struct Case {
    const char* title;
    std::function<void(const std::string& work)> prepare;
    const char* parent;
    const char* data;
    bool force;
    std::string said;                 // the line on standard error
    std::vector<const char*> kept;    // relative to work
    std::vector<const char*> gone;
  };
  const std::string afile = work + "/afile";
  const Case cases[] = {
      {"a new parent, the data folder a plain file",
       [](const std::string& w) { writeFile(w + "/afile", "x"); },
       "bs5", "afile", false,
       "build_sample: cannot create the folder " + afile +
           "/Elev for the elevation file viredored_Basic.elev: " + std::strerror(ENOTDIR) +
           "; bs5/viredored not written\n",
       {"bs5/test_path_slide/test_path_slide.db"}, {"bs5/viredored"}},
      {"a parent that was there, the data folder a plain file",
       [](const std::string& w) {
         writeFile(w + "/afile", "x");
         fsMakeDirs((w + "/held").c_str());
         writeFile(w + "/held/keep.txt", "mine");
       },
       "held", "afile", false,
       "build_sample: cannot create the folder " + afile +
           "/Elev for the elevation file viredored_Basic.elev: " + std::strerror(ENOTDIR) +
           "; held/viredored not written\n",
       {"held/keep.txt", "held/test_path_slide/test_path_slide.db"}, {"held/viredored"}},
      {"a folder in the place of the horizon's picture, written over",
       [](const std::string& w) {
         fsMakeDirs((w + "/old/viredored/viredored_horizon.tga").c_str());
         writeFile(w + "/old/viredored/notes.txt", "mine");
       },
       "old", "new/data", true,
       std::string("build_sample: cannot write the horizon's picture "
                   "old/viredored/viredored_horizon.tga: ") + std::strerror(EISDIR) +
           "; old/viredored was there before and keeps what the save wrote into it\n",
       {"old/viredored/notes.txt", "old/test_path_slide/test_path_slide.db"}, {"new"}},
      {"a folder in the place of the options file: the database's message",
       [](const std::string& w) { fsMakeDirs((w + "/old/viredored/viredored.opt").c_str()); },
       "old", "new/data", true,
       "build_sample: the save of old/viredored failed: Options are read-only!; old/viredored "
       "was there before and keeps what the save wrote into it\n",
       {"old/viredored/viredored.opt", "old/test_path_slide/test_path_slide.db"}, {"new"}},
  };
  for (const Case& c : cases) {
    fsRemoveTree(work.c_str());
    fsMakeDirs(work.c_str());
    c.prepare(work);
    std::vector<std::string> args = {c.parent};
    if (c.force) args.push_back("--force");
    const Outcome r = run(args, c.data);
    EXPECT_EQ(r.status, 1) << c.title;
    EXPECT_EQ(r.err, c.said) << c.title;
    EXPECT_EQ(r.out.find("viredored written"), std::string::npos) << c.title;
    for (const char* path : c.kept) EXPECT_TRUE(exists(at(path))) << c.title << ": " << path;
    for (const char* path : c.gone) EXPECT_FALSE(exists(at(path))) << c.title << ": " << path;
  }
}

// The user's case: after a failed run, a run with a good data folder writes the database
// the failed one could not, instead of finding a half-made folder in its way.
TEST_F(BuildSample, ARunAfterAFailedOneWritesWhatItCouldNot) {
  writeFile(at("afile"), "x");
  ASSERT_EQ(run({"bs5"}, "afile").status, 1);
  const Outcome r = run({"bs5"});
  EXPECT_EQ(r.out, "build_sample: bs5/viredored written\n");
  EXPECT_EQ(r.err, "build_sample: bs5/test_path_slide exists (give --force to write over it)\n");
  EXPECT_TRUE(readFile(at("bs5/viredored/viredored.opt")) ==
              readFile(shipped + "/viredored/viredored.opt"));
}

}  // namespace
