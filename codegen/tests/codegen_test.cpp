// The generator on the fixture database (codegen/tests/data/gen_fixture): the program, the
// four files, the atomic writing, the checks and the engine the build makes from them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "codegen/codegen.h"
#include "codegen/gen_program.h"
#include "core/id_counter.h"
#include "core/kernel_flavour.h"
#include "database/database.h"
#include "database/preferences.h"
#include "database/scenario.h"
#include "engine/tests/support/engine_run.h"
#include "engine/tests/support/sim_reader.h"
#include "link/link_state.h"
#include "link/shared_word.h"
#include "platform/environment.h"
#include "platform/fs.h"

namespace {

std::string dataDir() {
  const char* d = std::getenv("CRV_TEST_DATA");
  return d ? d : ".";
}

std::string fixtureDir() { return dataDir() + "/gen_fixture"; }

void setUpProcess() {
  static bool done = false;
  if (done) return;
  done = true;
  const char* bin = std::getenv("CRV_BIN_DIR");
  if (bin) envSet("CORVANE_DIR", (std::string(bin) + "/..").c_str());
  genProcessSetUp();
}

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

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
  fsMakeDirs(to.c_str());
  std::vector<FsEntry> entries;
  ASSERT_TRUE(fsListDir(fixtureDir().c_str(), entries));
  for (const FsEntry& e : entries)
    if (!e.isDir) {
      std::ofstream(to + "/" + e.name, std::ios::binary) << readAll(fixtureDir() + "/" + e.name);
    }
  std::string why;
  ASSERT_EQ(genLoadDatabase(db, to.c_str(), &why), 1) << why;
}

int runGen(std::vector<std::string> args, std::string* out, std::string* err) {
  std::vector<char*> argv;
  static char program[] = "corvane_gen";
  argv.push_back(program);
  for (std::string& a : args) argv.push_back(&a[0]);
  FILE* o = std::tmpfile();
  FILE* e = std::tmpfile();
  const int rc = corvaneGenMain(static_cast<int>(argv.size()), argv.data(), o, e);
  auto slurp = [](FILE* f) {
    std::string s;
    std::rewind(f);
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) s.append(buffer, n);
    std::fclose(f);
    return s;
  };
  *out = slurp(o);
  *err = slurp(e);
  return rc;
}

class CodeGen : public testing::Test {
 protected:
  void SetUp() override { setUpProcess(); }
};

TEST_F(CodeGen, HelpAndUsage) {
  std::string out, err;
  EXPECT_EQ(runGen({"--help"}, &out, &err), 0);
  EXPECT_EQ(out.rfind("usage: corvane_gen <database folder> <out folder>\n", 0), 0u) << out;
  EXPECT_EQ(runGen({}, &out, &err), 2);
  EXPECT_NE(err.find("usage: corvane_gen"), std::string::npos);
  EXPECT_EQ(runGen({"a", "b", "c"}, &out, &err), 2);
}

TEST_F(CodeGen, FolderThatDoesNotLoadFails) {
  Scratch s;
  std::string out, err;
  EXPECT_EQ(runGen({s.dir + "/missing", s.dir + "/out"}, &out, &err), 1);
  EXPECT_NE(err.find("Cannot load the database"), std::string::npos) << err;
  FsInfo info;
  EXPECT_FALSE(fsStat((s.dir + "/out").c_str(), &info));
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
  EXPECT_NE(out.find("4 written, 0 unchanged in "), std::string::npos) << out;
  struct stat before;
  ASSERT_EQ(stat((s.dir + "/out/gen_fixture_code.cpp").c_str(), &before), 0);
  ASSERT_EQ(runGen({fixtureDir(), s.dir + "/out"}, &out, &err), 0) << err;
  EXPECT_NE(out.find("0 written, 4 unchanged in "), std::string::npos) << out;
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

// The runtime export of the fixture, as the GUI writes it before it starts the engine.
int writeFixtureExport(const std::string& scratch, const std::string& folder,
                       const std::string& name = "gen_fixture") {
  const int engine = kernelIsEngine();
  kernelSetEngine(0);
  const int mode = getIdMode();
  setIdMode(1);
  int32_t counter = 0;
  int32_t* previous = setIdFileCounter(&counter);
  RtcSharedMem* const heldControl = rtc_shm;
  UpdSharedMem* const heldUpdate = upd_shm;
  rtc_shm = nullptr;
  upd_shm = nullptr;
  int ok = 0;
  {
    Database db;
    std::string why;
    const std::string to = scratch + "/design";
    fsMakeDirs(to.c_str());
    std::vector<FsEntry> entries;
    const std::string from = dataDir() + "/" + name;
    fsListDir(from.c_str(), entries);
    fsMakeDirs((to + "/" + name).c_str());
    for (const FsEntry& e : entries)
      if (!e.isDir)
        std::ofstream(to + "/" + name + "/" + e.name, std::ios::binary) << readAll(from + "/" + e.name);
    if (genLoadDatabase(db, (to + "/" + name).c_str(), &why)) {
      fsMakeDirs(folder.c_str());
      ok = db.writeRuntime(folder.c_str(), db.options.targetName) == 1;
    }
  }
  rtc_shm = heldControl;
  upd_shm = heldUpdate;
  setIdFileCounter(previous);
  clearIdFile();
  setIdMode(mode);
  kernelSetEngine(engine);
  return ok;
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
