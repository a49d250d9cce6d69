// The generator on the fixture database (codegen/tests/data/gen_fixture): the program, the
// four files, the atomic writing, the checks and the engine the build makes from them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "codegen/codegen.h"
#include "codegen/driver/gen_program.h"
#include "codegen/tests/support/gen_test_env.h"
#include "core/paths.h"
#include "database/database.h"
#include "database/features.h"
#include "database/preferences.h"
#include "database/scenario.h"
#include "engine/tests/support/engine_run.h"
#include "engine/tests/support/sim_reader.h"
#include "link/link_state.h"
#include "link/shared_word.h"
#include "platform/environment.h"
#include "platform/fs.h"
#include "platform/process.h"

namespace {

using gentest::dataDir;
using gentest::readAll;
using gentest::runGen;
using gentest::setUpProcess;
using gentest::writeFixtureExport;

std::string fixtureDir() { return dataDir() + "/gen_fixture"; }

struct Scratch {
  Scratch() {
    const char* tmp = std::getenv("TMPDIR");
    dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/codegen_test_" + std::to_string(getpid()) +
          "_" + std::to_string(counter++);
    fsRemoveTree(dir.c_str());
    fsMakeDirs(dir.c_str());
  }
  ~Scratch() { fsRemoveTree(dir.c_str()); }
  std::string dir;
  static int counter;
};
int Scratch::counter = 0;

// A copy of the fixture under scratch (so that a test may change it) loaded into db.
void loadCopy(Database& db, const std::string& scratch) {
  const std::string to = scratch + "/gen_fixture";
  ASSERT_TRUE(gentest::copyFiles(fixtureDir(), to));
  std::string why;
  ASSERT_EQ(genLoadDatabase(db, to.c_str(), &why), 1) << why;
}

class CodeGen : public testing::Test {
 protected:
  void SetUp() override { setUpProcess(); }
};

TEST_F(CodeGen, HelpAndUsage) {
  std::string out, err;
  EXPECT_EQ(runGen({"--help"}, &out, &err), 0);
  EXPECT_EQ(out.rfind("usage: corvane_gen [--standard-rti] <database folder> <out folder>\n", 0), 0u) << out;
  EXPECT_EQ(runGen({}, &out, &err), 2);
  EXPECT_NE(err.find("usage: corvane_gen"), std::string::npos);
  EXPECT_EQ(runGen({"a", "b", "c"}, &out, &err), 2);
  // The dialect switch only before the two folders, and once.
  EXPECT_EQ(runGen({"a", "b", "--standard-rti"}, &out, &err), 2);
  EXPECT_EQ(runGen({"--standard-rti", "--standard-rti", "a", "b"}, &out, &err), 2);
  EXPECT_EQ(runGen({"--standard-rti"}, &out, &err), 2);
}

TEST_F(CodeGen, FolderThatDoesNotLoadFails) {
  Scratch s;
  std::string out, err;
  EXPECT_EQ(runGen({s.dir + "/missing", s.dir + "/out"}, &out, &err), 1);
  EXPECT_NE(err.find("Cannot load the database"), std::string::npos) << err;
  FsInfo info;
  EXPECT_FALSE(fsStat((s.dir + "/out").c_str(), &info));
}

// The program itself (a process of its own, its console in a log): without an install folder
// it would compile empty runtime and snapshot folders into the engine, so it stops, saying
// what to set, with a non-zero status and nothing written.
TEST_F(CodeGen, ProgramWithoutAnInstallFolderIsRefused) {
  const char* bin = std::getenv("CRV_BIN_DIR");
  ASSERT_NE(bin, nullptr);
  const struct {
    const char* how;
    std::vector<std::string> env;
  } cases[] = {{"unset", {"-u", "CORVANE_DIR"}}, {"empty", {"CORVANE_DIR="}}};
  for (const auto& c : cases) {
    Scratch s;
    std::vector<std::string> args = {"/usr/bin/env"};
    args.insert(args.end(), c.env.begin(), c.env.end());
    args.insert(args.end(), {std::string(bin) + "/corvane_gen", fixtureDir(), s.dir + "/out"});
    const std::string log = s.dir + "/gen.txt";
    EXPECT_EQ(gentest::runToEnd(args, log, 120000), 1) << c.how << "\n" << readAll(log);
    EXPECT_NE(readAll(log).find("Cannot generate: CORVANE_DIR is not set; set it to the install tree the "
                                "engine is built against and runs from (build/install after make run, or "
                                "a tree staged by scripts/stage-include-lib)\n"),
              std::string::npos)
        << c.how << "\n" << readAll(log);
    FsInfo info;
    EXPECT_FALSE(fsStat((s.dir + "/out").c_str(), &info)) << c.how;
  }
}

// A database folder without its ID file: the generator gives it back as a load of the
// database does (the counter the main file carried), says so, and generates; no "Cannot access
// the ID file" on its console.
TEST_F(CodeGen, ProgramRecreatesAMissingIdFile) {
  const char* bin = std::getenv("CRV_BIN_DIR");
  ASSERT_NE(bin, nullptr);
  Scratch s;
  const std::string copy = s.dir + "/gen_fixture";
  ASSERT_TRUE(gentest::copyFiles(fixtureDir(), copy));
  const std::string ids = readAll(copy + "/last_id.txt");
  ASSERT_FALSE(ids.empty());
  ASSERT_EQ(std::remove((copy + "/last_id.txt").c_str()), 0);
  const std::string log = s.dir + "/gen.txt";
  ASSERT_EQ(gentest::runToEnd({std::string(bin) + "/corvane_gen", copy, s.dir + "/out"}, log, 120000), 0)
      << readAll(log);
  const std::string said = readAll(log);
  EXPECT_EQ(said.find("Cannot access the ID file"), std::string::npos) << said;
  EXPECT_NE(said.find("The ID file " + copy + "/last_id.txt was missing: recreated with the last id " +
                      std::to_string(std::atoi(ids.c_str())) + "\n"),
            std::string::npos)
      << said;
  EXPECT_EQ(readAll(copy + "/last_id.txt"), ids);
  EXPECT_NE(said.find("6 written, 0 unchanged in "), std::string::npos) << said;
  // The next run finds it and says nothing of it.
  ASSERT_EQ(gentest::runToEnd({std::string(bin) + "/corvane_gen", copy, s.dir + "/out"}, log, 120000), 0)
      << readAll(log);
  EXPECT_EQ(readAll(log).find("was missing"), std::string::npos) << readAll(log);
}

// A database whose options give no engine name (no .opt file) is refused, saying so.
TEST_F(CodeGen, ADatabaseWithoutItsEngineNameIsRefused) {
  Scratch s;
  const std::string copy = s.dir + "/gen_fixture";
  ASSERT_TRUE(gentest::copyFiles(fixtureDir(), copy));
  ASSERT_EQ(std::remove((copy + "/gen_fixture.opt").c_str()), 0);
  std::string out, err;
  EXPECT_EQ(runGen({copy, s.dir + "/out"}, &out, &err), 1);
  EXPECT_NE(err.find("Cannot generate: the database's options give no engine name (its .opt file "
                     "is missing or names none)\n"),
            std::string::npos)
      << err;
  FsInfo info;
  EXPECT_FALSE(fsStat((s.dir + "/out/gen_fixture_intf.cpp").c_str(), &info));
}

// "." and ".." stand for the folder they name: its name is the database's.
// A database that fails the whole-database check is refused with the check's text and a
// non-zero status, before anything is written: the classes fixture without its search path's
// reference file.
TEST_F(CodeGen, ADatabaseThatFailsItsCheckIsRefused) {
  Scratch s;
  const std::string copy = s.dir + "/gen_classes";
  ASSERT_TRUE(gentest::copyFiles(dataDir() + "/gen_classes", copy));
  std::string out, err;
  ASSERT_EQ(runGen({copy, s.dir + "/first"}, &out, &err), 0) << err;
  ASSERT_EQ(std::remove((copy + "/Sweep.ref").c_str()), 0);
  EXPECT_EQ(runGen({copy, s.dir + "/out"}, &out, &err), 1);
  EXPECT_NE(err.find("SearchPath Sweep::Wedge:\nCannot find reference: Sweep.ref\n"), std::string::npos) << err;
  EXPECT_EQ(out, "");
  FsInfo info;
  EXPECT_FALSE(fsStat((s.dir + "/out").c_str(), &info));
}

TEST_F(CodeGen, TheFolderMayBeNamedRelativeOrThroughDotAndDotDot) {
  Scratch s;
  const std::string copy = s.dir + "/gen_fixture";
  ASSERT_TRUE(gentest::copyFiles(fixtureDir(), copy));
  ASSERT_TRUE(fsMakeDirs((copy + "/inner").c_str()));
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  ASSERT_EQ(chdir(copy.c_str()), 0);
  const std::string folders[] = {".", "./", copy + "/.", copy + "/inner/..", "inner/..", "../gen_fixture",
                                 "inner/../../gen_fixture/"};
  char* real = realpath(copy.c_str(), nullptr);
  ASSERT_NE(real, nullptr);
  const std::string copyReal = real;
  std::free(real);
  int n = 0;
  for (const std::string& folder : folders) {
    const std::string out = s.dir + "/out" + std::to_string(n++);
    std::string said, err;
    EXPECT_EQ(runGen({folder, out}, &said, &err), 0) << folder << "\n" << err;
    EXPECT_NE(said.find("gen_fixture_code.cpp written\n"), std::string::npos) << folder;
    // The compiled-in database path holds wherever the engine runs: absolute, naming the copy.
    const std::string intf = gentest::readAll(out + "/gen_fixture_intf.cpp");
    const std::string head = "const char* getDatabasePath()\n{\n  return \"";
    const size_t at = intf.find(head);
    ASSERT_NE(at, std::string::npos) << folder;
    const size_t from = at + head.size();
    const std::string path = intf.substr(from, intf.find('"', from) - from);
    ASSERT_EQ(path.substr(0, 1), "/") << folder << ": " << path;
    const std::string databaseFolder = path.substr(0, path.rfind('/'));
    real = realpath(databaseFolder.c_str(), nullptr);
    EXPECT_EQ(real ? std::string(real) : "", copyReal) << folder << ": " << path;
    std::free(real);
  }
  ASSERT_EQ(chdir(here), 0);
}

TEST_F(CodeGen, WritesFourFilesThenRewritesNothing) {
  Scratch s;
  std::string out, err;
  const std::string idFile = fixtureDir() + "/last_id.txt";
  const std::string ids = readAll(idFile);
  ASSERT_EQ(runGen({fixtureDir(), s.dir + "/out"}, &out, &err), 0) << err;
  EXPECT_EQ(readAll(idFile), ids) << "the generator writes nothing into the database folder";
  EXPECT_NE(out.find("db_config.h written\n"), std::string::npos) << out;
  EXPECT_NE(out.find("gen_fixture_hdr.h written\n"), std::string::npos) << out;
  EXPECT_NE(out.find("gen_fixture_intf.cpp written\n"), std::string::npos) << out;
  EXPECT_NE(out.find("gen_fixture_code.cpp written\n"), std::string::npos) << out;
  // The count is that of the lines: the four sources and the two build files.
  EXPECT_NE(out.find("6 written, 0 unchanged in "), std::string::npos) << out;
  EXPECT_NE(out.find("gen_fixture.mak written\n"), std::string::npos) << out;
  EXPECT_NE(out.find("CMakeLists.txt written\n"), std::string::npos) << out;
  struct stat before;
  ASSERT_EQ(stat((s.dir + "/out/gen_fixture_code.cpp").c_str(), &before), 0);
  ASSERT_EQ(runGen({fixtureDir(), s.dir + "/out"}, &out, &err), 0) << err;
  EXPECT_NE(out.find("0 written, 6 unchanged in "), std::string::npos) << out;
  EXPECT_NE(out.find("gen_fixture.mak unchanged\n"), std::string::npos) << out;
  EXPECT_NE(out.find("CMakeLists.txt unchanged\n"), std::string::npos) << out;
  struct stat after;
  ASSERT_EQ(stat((s.dir + "/out/gen_fixture_code.cpp").c_str(), &after), 0);
  EXPECT_EQ(before.st_mtim.tv_sec, after.st_mtim.tv_sec);
  EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
  EXPECT_EQ(before.st_ino, after.st_ino);
  // Nothing is left beside the out folder.
  std::vector<FsEntry> entries;
  ASSERT_TRUE(fsListDir(s.dir.c_str(), entries));
  EXPECT_EQ(entries.size(), 1u);
}

TEST_F(CodeGen, InitCallbackChangesOnlyTheCodeFile) {
  Scratch s;
  Database db;
  loadCopy(db, s.dir);
  GenOptions options;
  options.name = "gen_fixture";
  GenReport first;
  ASSERT_EQ(generateDatabase(db, (s.dir + "/out").c_str(), options, first), 1);
  ScnRep* scn = db.scenarios.get(0);
  char code[] = "// changed\n";
  scn->initCode.setText(code, "");
  GenReport second;
  ASSERT_EQ(generateDatabase(db, (s.dir + "/out").c_str(), options, second), 1);
  ASSERT_EQ(second.files.size(), 4u);
  for (const GenFile& f : second.files)
    EXPECT_EQ(f.written, f.name == "gen_fixture_code.cpp") << f.name;
  EXPECT_NE(readAll(s.dir + "/out/gen_fixture_code.cpp").find("// changed\n"), std::string::npos);
}

// The files are committed together: when one cannot be written, none replaces its namesake and
// no temporary file is left.
TEST_F(CodeGen, AFileThatCannotBeWrittenReplacesNone) {
  Scratch s;
  Database db;
  loadCopy(db, s.dir);
  GenOptions options;
  options.name = "gen_fixture";
  const std::string out = s.dir + "/out";
  GenReport first;
  ASSERT_EQ(generateDatabase(db, out.c_str(), options, first), 1);
  const std::string header = readAll(out + "/gen_fixture_hdr.h");
  // Both files differ from what the generation writes; the code file cannot be written.
  std::ofstream(out + "/gen_fixture_hdr.h") << "stale header\n";
  std::ofstream(out + "/gen_fixture_code.cpp") << "stale code\n";
  ASSERT_TRUE(fsMakeDirs((out + "/gen_fixture_code.cpp.tmp~").c_str()));
  GenReport second;
  EXPECT_EQ(generateDatabase(db, out.c_str(), options, second), 0);
  ASSERT_FALSE(second.problems.empty());
  EXPECT_EQ(second.problems[0].rfind("Cannot create <" + out + "/gen_fixture_code.cpp>! error: ", 0), 0u)
      << second.problems[0];
  EXPECT_EQ(readAll(out + "/gen_fixture_hdr.h"), "stale header\n");
  EXPECT_EQ(readAll(out + "/gen_fixture_code.cpp"), "stale code\n");
  struct stat st;
  EXPECT_NE(stat((out + "/gen_fixture_hdr.h.tmp~").c_str(), &st), 0);
  EXPECT_NE(stat((out + "/save.commit~").c_str(), &st), 0);
  // Once the code file can be written, both are.
  fsRemoveTree((out + "/gen_fixture_code.cpp.tmp~").c_str());
  GenReport third;
  ASSERT_EQ(generateDatabase(db, out.c_str(), options, third), 1);
  EXPECT_EQ(readAll(out + "/gen_fixture_hdr.h"), header);
}

TEST_F(CodeGen, UnwritableOutFolderChangesNothing) {
  Scratch s;
  Database db;
  loadCopy(db, s.dir);
  // A plain file where the out folder's parent should be: nothing can be made below it (the
  // tests may run as root, for whom permissions do not stop a write).
  const std::string parent = s.dir + "/plain";
  std::ofstream(parent) << "kept\n";
  GenOptions options;
  options.name = "gen_fixture";
  GenReport report;
  EXPECT_EQ(generateDatabase(db, (parent + "/out").c_str(), options, report), 0);
  ASSERT_EQ(report.problems.size(), 1u);
  EXPECT_EQ(report.problems[0].rfind("Cannot create <" + parent + "/out/gen_fixture_hdr.h>! error: ", 0), 0u)
      << report.problems[0];
  EXPECT_EQ(readAll(parent), "kept\n");
  std::vector<FsEntry> entries;
  ASSERT_TRUE(fsListDir(s.dir.c_str(), entries));
  EXPECT_EQ(entries.size(), 2u);   // the copy of the fixture and the plain file
}

// An out folder on another file system than its parent (a link to a folder there, or a mount
// point): each file still lands in it, and no staging folder is left on either side.
TEST_F(CodeGen, OutFolderOnAnotherFileSystem) {
  Scratch s;
  struct stat here, shm;
  // The engines' shared blocks live in /dev/shm: a machine that runs them has it.
  ASSERT_TRUE(stat(s.dir.c_str(), &here) == 0 && stat("/dev/shm", &shm) == 0 &&
              here.st_dev != shm.st_dev && access("/dev/shm", W_OK) == 0)
      << "no second writable file system at /dev/shm";
  const std::string away = "/dev/shm/codegen_test_" + std::to_string(getpid());
  fsRemoveTree(away.c_str());
  ASSERT_TRUE(fsMakeDirs(away.c_str()));
  const std::string link = s.dir + "/link";
  ASSERT_EQ(symlink(away.c_str(), link.c_str()), 0);
  Database db;
  loadCopy(db, s.dir);
  GenOptions options;
  options.name = "gen_fixture";
  for (const std::string& out : {link, link + "/"}) {
    fsRemoveTree(away.c_str());
    ASSERT_TRUE(fsMakeDirs(away.c_str()));
    GenReport report;
    EXPECT_EQ(generateDatabase(db, out.c_str(), options, report), 1) << out << ": "
                                                                     << testing::PrintToString(report.problems);
    EXPECT_EQ(report.written, 4) << out;
    EXPECT_NE(readAll(away + "/gen_fixture_code.cpp").find("Scenario::init"), std::string::npos) << out;
    std::vector<FsEntry> there, beside;
    ASSERT_TRUE(fsListDir(away.c_str(), there));
    EXPECT_EQ(there.size(), 4u) << out;   // the four sources, no staging folder left
    ASSERT_TRUE(fsListDir(s.dir.c_str(), beside));
    EXPECT_EQ(beside.size(), 2u) << out;   // the copy of the fixture and the link
  }
  fsRemoveTree(away.c_str());
}

// The engine the build generated from the fixture and compiled with the real compiler.
TEST_F(CodeGen, GeneratedEngineStartsReady) {
  EngineRun run;
  const char* bin = std::getenv("CRV_BIN_DIR");
  ASSERT_NE(bin, nullptr);
  run.setProgram(std::string(bin) + "/gen_fixture_engine");
  ASSERT_EQ(writeFixtureExport(run.folder() + "/scratch", run.runtimeDir()), 1);
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.waitForOutput("Simulation Engine is ready")) << run.output();
  ASSERT_TRUE(run.waitForState(2)) << run.output();
  // A run: the rover's model ticks its component, which prints its first ticks.
  wordStore(&run.control()->sim_mode, 3);
  ASSERT_TRUE(run.waitForState(4)) << run.output();
  ASSERT_TRUE(run.waitForOutput("FxTick tic 3")) << run.output();
  const std::string out = run.output();
  EXPECT_LT(out.find("FxTick tic 1"), out.find("FxTick tic 2")) << out;
  EXPECT_EQ(out.find("FxTick tic 4"), std::string::npos) << out;
}

// The engine of the fixture with a logic (its logic class, tasks, states and transitions
// compiled by the real compiler) starts with the logic table in place.
TEST_F(CodeGen, GeneratedLogicEngineStartsReady) {
  EngineRun run;
  const char* bin = std::getenv("CRV_BIN_DIR");
  ASSERT_NE(bin, nullptr);
  run.setProgram(std::string(bin) + "/gen_logic_engine");
  ASSERT_EQ(writeFixtureExport(run.folder() + "/scratch", run.runtimeDir(), "gen_logic"), 1);
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.waitForOutput("Simulation Engine is ready")) << run.output();
  ASSERT_TRUE(run.waitForState(2)) << run.output();
}

// The program writes the build files beside the sources, and the COM server's makefile into
// the runtime folder's COM folder when there is one.
TEST_F(CodeGen, ProgramWritesTheBuildFiles) {
  Scratch s;
  Preferences* p = preferences();
  char savedRuntime[sizeof p->runtimeFolder];
  std::memcpy(savedRuntime, p->runtimeFolder, sizeof savedRuntime);
  std::snprintf(p->runtimeFolder, sizeof p->runtimeFolder, "%s/Runtime", s.dir.c_str());
  std::string out, err;
  EXPECT_EQ(runGen({fixtureDir(), s.dir + "/out"}, &out, &err), 0) << err;
  EXPECT_TRUE(fileExists((s.dir + "/out/gen_fixture.mak").c_str()));
  EXPECT_TRUE(fileExists((s.dir + "/out/CMakeLists.txt").c_str()));
  EXPECT_EQ(out.find("cvCOM.mak"), std::string::npos) << out;
  fsMakeDirs((s.dir + "/Runtime/COM").c_str());
  EXPECT_EQ(runGen({fixtureDir(), s.dir + "/out"}, &out, &err), 0) << err;
  std::memcpy(p->runtimeFolder, savedRuntime, sizeof savedRuntime);
  EXPECT_NE(out.find(s.dir + "/Runtime/COM/cvCOM.mak written\n"), std::string::npos) << out;
  // Its generated sources are those of the out folder.
  EXPECT_NE(readAll(s.dir + "/Runtime/COM/cvCOM.mak").find("SOURCE=" + s.dir + "/out\\gen_fixture_code.cpp\n"),
            std::string::npos);
}

// The CMakeLists.txt of the out folder configured against the install and built into build by
// cmake and the compiler, outside the project's build (logs in logs).
void handBuild(const std::string& out, const std::string& build, const std::string& install,
               const std::string& logs) {
  std::string why;
  ASSERT_TRUE(gentest::configureAndBuild(out, build, install, logs, &why)) << why;
}

// The CMake file of the generated sources, configured against a folder that is not an install
// tree, stops the configuration naming the script that stages one.
TEST_F(CodeGen, HandBuildAgainstAFolderThatIsNoInstallNamesTheStagingScript) {
  Scratch s;
  const std::string cmake = gentest::onPath("cmake");
  ASSERT_FALSE(cmake.empty()) << "cmake is needed to configure a generated engine";
  std::string out, err;
  ASSERT_EQ(runGen({fixtureDir(), s.dir + "/src"}, &out, &err), 0) << err;
  fsMakeDirs((s.dir + "/plain").c_str());
  const std::string log = s.dir + "/configure.txt";
  EXPECT_NE(gentest::runToEnd({cmake, "-S", s.dir + "/src", "-B", s.dir + "/build",
                               "-DCORVANE_DIR=" + s.dir + "/plain"},
                              log, 300000),
            0);
  // CMake folds the message into lines of its own: compared as one line.
  std::string said;
  for (char c : readAll(log)) {
    const bool blank = c == ' ' || c == '\n';
    if (!blank || (!said.empty() && said.back() != ' ')) said += blank ? ' ' : c;
  }
  EXPECT_NE(said.find("') is not an install tree with include/ and lib/: stage one from the project's build "
                      "with scripts/stage-include-lib <build folder> <install folder> (make run stages "
                      "build/install) and give its path"),
            std::string::npos)
      << said;
}

// The build by hand, as a user makes it: an install tree staged from this build, the fixture
// (with an additional source file and a definition in its options) generated into a folder of
// its own, and the CMakeLists.txt written there configured and built by cmake and the
// compiler, outside the project's build. The program starts ready.
TEST_F(CodeGen, HandBuildOfGeneratedEngineStartsReady) {
  Scratch s;
  std::string why;
  const std::string install = gentest::stageInstall(s.dir, &why);
  ASSERT_FALSE(install.empty()) << why;

  // The fixture with an additional source (in the build folder, which is the out folder) and
  // the definition that source tests.
  {
    Database design;
    loadCopy(design, s.dir);
    design.options.addSource("fx_extra.cpp");
    std::snprintf(design.options.defines, sizeof design.options.defines, "FX_HAND_BUILD");
    ASSERT_EQ(design.options.save(), 1);
  }
  const std::string out = s.dir + "/engine src";   // a blank in the folder name
  fsMakeDirs(out.c_str());
  std::ofstream(out + "/fx_extra.cpp")
      << "#include <cstdio>\nnamespace {\nstruct Greeting {\n  Greeting() {\n#ifdef FX_HAND_BUILD\n"
         "    std::puts(\"fx_extra linked\");\n    std::fflush(stdout);\n#endif\n  }\n} greeting;\n}\n";
  std::string genOut, genErr;
  ASSERT_EQ(runGen({s.dir + "/gen_fixture", out}, &genOut, &genErr), 0) << genErr;
  ASSERT_NE(genOut.find("CMakeLists.txt written"), std::string::npos) << genOut;

  const std::string build = s.dir + "/build";
  handBuild(out, build, install, s.dir);
  if (HasFatalFailure()) return;

  EngineRun run;
  run.setProgram(build + "/gen_fixture");
  ASSERT_EQ(writeFixtureExport(run.folder() + "/scratch", run.runtimeDir()), 1);
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.waitForOutput("Simulation Engine is ready")) << run.output();
  ASSERT_TRUE(run.waitForState(2)) << run.output();
  EXPECT_NE(run.output().find("fx_extra linked"), std::string::npos) << run.output();
}

// The sample built by hand the same way, as a user builds it: its global code includes the
// project's own headers ("database/scenario.h") and its HMI's set-up calls OpenGL and GLUT
// itself, which the install and the CMake file must give it.
TEST_F(CodeGen, HandBuildOfTheSampleLinks) {
  Scratch s;
  const char* samples = std::getenv("CRV_SAMPLES");
  ASSERT_NE(samples, nullptr);
  const std::string copy = s.dir + "/viredored";
  ASSERT_TRUE(gentest::copyFiles(std::string(samples) + "/viredored", copy));
  std::string why;
  const std::string build = gentest::buildByHand(s.dir, copy, s.dir + "/out", &why);
  ASSERT_FALSE(build.empty()) << why;
  EXPECT_TRUE(procCanRun((build + "/target_and_drone").c_str()));
}

// The STANAG 4586 fixture built by hand the same way: its CMakeLists.txt finds Qt, runs moc on
// the header, puts the generated message-set headers first and links the install's library;
// the program's VSM takes the message the rover sends.
TEST_F(CodeGen, HandBuildOfStanagEngineRunsItsVsm) {
  Scratch s;
  std::string why;
  const std::string install = gentest::stageInstall(s.dir, &why);
  ASSERT_FALSE(install.empty()) << why;
  const std::string out = s.dir + "/src";
  std::string genOut, genErr;
  ASSERT_EQ(runGen({gentest::dataDir() + "/gen_stanag", out}, &genOut, &genErr), 0) << genErr;
  const std::string lists = readAll(out + "/CMakeLists.txt");
  EXPECT_NE(lists.find("qt5_wrap_cpp(gen_stanag_moc \"${CORVANE_GEN_DIR}/gen_stanag_hdr.h\" TARGET gen_stanag)"),
            std::string::npos)
      << lists;
  const std::string build = s.dir + "/build";
  handBuild(out, build, install, s.dir);
  if (HasFatalFailure()) return;

  EngineRun run;
  run.setProgram(build + "/gen_stanag");
  ASSERT_EQ(writeFixtureExport(run.folder() + "/scratch", run.runtimeDir(), "gen_stanag"), 1);
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.waitForState(2)) << run.output();
  wordStore(&run.control()->sim_mode, 3);
  ASSERT_TRUE(run.waitForState(4)) << run.output();
  ASSERT_TRUE(run.waitForOutput("cucs got message 20 vehicle 77")) << run.output();
  EXPECT_NE(run.output().find("t13=Ruritania"), std::string::npos) << run.output();
}

// The engine of the fixture with a chart, compiled by the real compiler against the engine's
// runtime chart: its component feeds the chart of the rover each tick, and the chart's data
// file fills beside the database the program was generated from (a copy in the build tree).
TEST_F(CodeGen, GeneratedChartEngineWritesItsChartWhileItRuns) {
  EngineRun run;
  const char* bin = std::getenv("CRV_BIN_DIR");
  ASSERT_NE(bin, nullptr);
  run.setProgram(std::string(bin) + "/gen_chart_engine");
  ASSERT_EQ(writeFixtureExport(run.folder() + "/scratch", run.runtimeDir(), "gen_chart"), 1);
  const std::string folder = std::string(bin) + "/../fixtures/gen_chart";
  auto chartFiles = [&folder] {
    std::vector<std::string> found;
    std::vector<FsEntry> entries;
    fsListDir(folder.c_str(), entries);
    for (const FsEntry& e : entries)
      if (e.name.rfind("gen_chart_Basic_", 0) == 0 && e.name.size() > 12 &&
          e.name.compare(e.name.size() - 12, 12, "_FxSpeed.cht") == 0)
        found.push_back(folder + "/" + e.name);
    return found;
  };
  for (const std::string& old : chartFiles()) std::remove(old.c_str());
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.waitForState(2)) << run.output();
  wordStore(&run.control()->sim_mode, 3);
  ASSERT_TRUE(run.waitForState(4)) << run.output();
  ASSERT_TRUE(run.waitForOutput("FxTick tic 3")) << run.output();
  wordStore(&run.control()->sim_mode, 8);   // the stop closes the chart files of level 8
  ASSERT_TRUE(run.waitForState(2)) << run.output();
  wordStore(&run.control()->sim_mode, 9);
  EXPECT_EQ(run.waitExit(), 0) << run.output();
  const std::vector<std::string> files = chartFiles();
  ASSERT_EQ(files.size(), 1u) << "one chart, of the rover";
  const std::string text = readWholeFile(files[0]);
  EXPECT_EQ(text.rfind("1.000000\t1.000000\t2.000000\n2.000000\t2.000000\t4.000000\n"
                       "3.000000\t3.000000\t6.000000\n", 0), 0u) << text;
  // Nothing is left beside the fixture for the next build to take as a database file.
  std::remove(files[0].c_str());
}

// One "sim" event as `shm_probe pop-words` prints it.
struct SimWords {
  std::string name, name2;
  int code = 0;
  int w[8] = {0};
};

bool parseSimWords(std::string line, SimWords* e) {
  std::istringstream in(line);
  std::getline(in, e->name, '\t');
  std::getline(in, e->name2, '\t');
  in >> e->code;
  for (int& v : e->w) in >> v;
  return !e->name.empty();
}

// The engine of the fixture with user classes: the rover is built on Rover2 (from Rover1,
// from Entity); every class's init runs its parent's first, then the rover's own case; the
// rover's tic runs; its plan point's routine Hop runs its two calls with the default of its
// data and reports "_RoutineDone".
TEST_F(CodeGen, GeneratedClassesEngineRunsParentsFirstAndTheRoutine) {
  EngineRun run;
  const char* bin = std::getenv("CRV_BIN_DIR");
  ASSERT_NE(bin, nullptr);
  run.setProgram(std::string(bin) + "/gen_classes_engine");
  ASSERT_EQ(writeFixtureExport(run.folder() + "/scratch", run.runtimeDir(), "gen_classes"), 1);
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.waitForOutput("Simulation Engine is ready")) << run.output();
  ASSERT_TRUE(run.waitForState(2)) << run.output();
  wordStore(&run.control()->sim_mode, 3);
  ASSERT_TRUE(run.waitForState(4)) << run.output();
  ASSERT_TRUE(run.waitForOutput("Hop call 2 of 2")) << run.output();
  ASSERT_TRUE(run.waitForOutput("rover tic 2")) << run.output();
  const std::string out = run.output();
  const size_t entity = out.find("Entity class init rover");
  const size_t rover1 = out.find("Rover1 class init rover");
  const size_t rover2 = out.find("Rover2 class init rover");
  const size_t own = out.find("rover init");
  ASSERT_NE(entity, std::string::npos) << out;
  EXPECT_LT(entity, rover1) << out;
  EXPECT_LT(rover1, rover2) << out;
  EXPECT_LT(rover2, own) << out;
  EXPECT_LT(out.find("Hop call 1 of 2"), out.find("Hop call 2 of 2")) << out;
  // The routine's end reaches the GUI.
  SimReader<SimWords> gui(run, "pop-words", parseSimWords);
  SimWords done;
  ASSERT_TRUE(gui.next("_RoutineDone", &done)) << run.output();
  EXPECT_EQ(done.name2, "rover");
  EXPECT_EQ(out.find("Hop call 3"), std::string::npos) << out;
  // The second scenario's scout is not built in this run.
  EXPECT_EQ(out.find("scout"), std::string::npos) << out;
  // The path over the material mesh "Ground" (cells of 100 over 500 x 500) from (50, 250) to
  // (450, 250) goes round the centre cell, which the generated cost function makes dear.
  ASSERT_TRUE(run.waitForOutput("path ")) << out;
  const std::string all = run.output();
  const size_t at = all.find("path ");
  const std::string line = all.substr(at, all.find('\n', at) - at);
  EXPECT_EQ(line.find("path -1"), std::string::npos) << line;
  EXPECT_EQ(line.find("path 0:"), std::string::npos) << line;
  EXPECT_EQ(line.find(" 250,250"), std::string::npos) << line;
  EXPECT_NE(line.find(" 450,250"), std::string::npos) << line;
}

// The same engine's batches and behaviour tree. Batch B starts with the first run, ends each
// run at its third second, asks for a second run and then hands over to A (its arrow), whose
// one run ends the batch. The rover's tree "Drive" is built from the generated table and
// factory and ticked each step: its sequence waits while "Count" runs, the inverter "Flip"
// turns "Fail" into a success, the switched-off "Skip" is never made, and "Done" ends the
// tree.
TEST_F(CodeGen, GeneratedClassesEngineRunsItsBatchesAndTree) {
  EngineRun run;
  const char* bin = std::getenv("CRV_BIN_DIR");
  ASSERT_NE(bin, nullptr);
  run.setProgram(std::string(bin) + "/gen_classes_engine");
  ASSERT_EQ(writeFixtureExport(run.folder() + "/scratch", run.runtimeDir(), "gen_classes"), 1);
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.waitForOutput("Simulation Engine is ready")) << run.output();
  ASSERT_TRUE(run.waitForState(2)) << run.output();
  wordStore(&run.control()->sim_mode, 3);
  ASSERT_TRUE(run.waitForOutput("Drive done for rover")) << run.output();
  std::string out = run.output();
  const size_t done = out.find("Drive done for rover");
  const std::vector<std::string> ticks = {"Count tick 1", "Count tick 2", "Count tick 3", "Fail tick"};
  size_t last = 0;
  for (const std::string& tick : ticks) {
    const size_t at = out.find(tick);
    ASSERT_NE(at, std::string::npos) << tick << "\n" << out;
    EXPECT_LE(last, at) << tick << "\n" << out;
    EXPECT_LT(at, done) << tick << "\n" << out;
    last = at;
  }
  EXPECT_LT(out.find("Count tick 3"), out.find("Fail tick")) << "the sequence waits while Count runs";
  // The batches: B's two runs, then A's one; every run ends at its third second.
  ASSERT_TRUE(run.waitForOutput("A run 1")) << run.output();
  out = run.output();
  const std::vector<std::string> batch = {"B cond 1", "B cond 2", "B cond 3", "B run 1", "B cond 4",
                                          "B cond 6", "B run 2", "A cond 1", "A cond 3", "A run 1"};
  last = 0;
  for (const std::string& line : batch) {
    const size_t at = out.find(line + "\n");
    ASSERT_NE(at, std::string::npos) << line << "\n" << out;
    EXPECT_LT(last, at) << line << "\n" << out;
    last = at;
  }
  EXPECT_EQ(out.find("B run 3"), std::string::npos) << out;
  EXPECT_EQ(out.find("B cond 7"), std::string::npos) << out;
  EXPECT_EQ(out.find("A cond 4"), std::string::npos) << out;
  EXPECT_EQ(out.find("Skip tick"), std::string::npos) << "a switched-off node is not made\n" << out;
  // A finished tree stays in its cycle list and is ticked again at the next step.
  EXPECT_NE(out.find("Count tick 4"), std::string::npos) << out;
  // The batch is over: the engine stays idle.
  EXPECT_TRUE(run.waitForState(2)) << run.output();
}

// The feature questions the generator asks, on the sample whose scenario "Slide" holds a path:
// whether features are generated, whether a kind is in use, and the libraries' use counts
// (zeroed, then one per scenario whose manager of the library holds features).
TEST_F(CodeGen, FeatureUseOfTheSlideSample) {
  const char* samples = std::getenv("CRV_SAMPLES");
  ASSERT_NE(samples, nullptr);
  Database db;
  std::string why;
  ASSERT_EQ(genLoadDatabase(db, (std::string(samples) + "/test_path_slide").c_str(), &why), 1) << why;
  ScnRep* slide = db.findScenario("Slide");
  ASSERT_TRUE(slide && slide->features);
  FeatureMgr* paths = slide->features->findMgr("Paths");
  ASSERT_TRUE(paths && paths->count() > 0);
  FeatureLib* lib = featureLibs() ? featureLibs()->find("Paths") : nullptr;
  ASSERT_NE(lib, nullptr);

  lib->useCount = 7;
  db.countFeatureUse();
  EXPECT_EQ(lib->useCount, 1);
  EXPECT_EQ(db.usesFeatureKind(paths->kindId), 1);
  EXPECT_EQ(db.usesFeatureKind(paths->kindId + 1000), 0);
  const struct {
    int usedOnly;
    bool emptied;
    int uses;
  } cases[] = {{0, false, 1}, {1, false, 1}, {0, true, 1}, {1, true, 0}};
  for (const auto& c : cases) {
    if (c.emptied) paths->removeAll();
    db.options.usedFeaturesOnly = c.usedOnly;
    EXPECT_EQ(db.usesFeatures(), c.uses) << c.usedOnly << " " << c.emptied;
  }
  EXPECT_EQ(db.usesFeatureKind(paths->kindId), 0);
  db.countFeatureUse();
  EXPECT_EQ(lib->useCount, 0);
}

TEST_F(CodeGen, ExtractComments) {
  struct Case {
    const char* text;
    const char* marker;
    const char* expected;
  };
  const Case cases[] = {
      {nullptr, "///", ""},
      {"int a; /// first\nint b; /// second\n", "///", " first second"},
      {"x ///", "///", ""},
      {"/// one\r/// two\r\n///three", "///", " one twothree"},
      {"no marker here\n", "///", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(extractComments(c.text, c.marker), c.expected) << (c.text ? c.text : "null");
}

TEST_F(CodeGen, LiteralsAreEscaped) {
  EXPECT_EQ(cLiteral("a\"b\\c\nd\re\tf"), "a\\\"b\\\\c\\nd\\re\\tf");
  EXPECT_EQ(cLiteral(nullptr), "");
  EXPECT_EQ(cLiteral(std::string(1000, 'x').c_str()).size(), 1000u);
}

TEST_F(CodeGen, DescribesDatabaseAndScenarios) {
  Scratch s;
  Database db;
  loadCopy(db, s.dir);
  std::ostringstream report;
  db.describe(report);
  EXPECT_EQ(report.str(), std::string("Database <") + preferences()->defaultDbName +
                              ">: Scenario <Basic>: \n\n");
}

}  // namespace
