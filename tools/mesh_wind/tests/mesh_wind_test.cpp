// mesh_wind on a database folder: each command adds its mesh or zone to the scenario's file,
// which a load gives back; bad arguments and unknown databases or scenarios change nothing.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/id_counter.h"
#include "core/paths.h"
#include "database/database.h"
#include "database/gui_state.h"
#include "database/scenario.h"
#include "database/tests/support/db_test_env.h"
#include "install/install.h"
#include "navigation/mesh_grid.h"
#include "navigation/mesh_mgr.h"
#include "navigation/mesh_wind_parts.h"
#include "navigation/wind_mgr.h"
#include "core/whole_file.h"
#include "tools/mesh_wind/mesh_wind.h"

namespace {

// Gives each test a saved database "db" holding one scenario "S" in a folder of its own install,
// and runs the program in-process through run().
class MeshWindTool : public testing::Test {
 protected:
  void SetUp() override {
    installDesignKernel();
    // The id mode is global to the process, so the old value is kept for TearDown to put back.
    previousMode = getIdMode();
    setIdMode(1);
    parent = install.dir.path();
    Database db;
    ScnRep* s = new ScnRep(&db);
    s->setName("S", 1);
    db.addScenario(s);
    ASSERT_EQ(db.save(parent.c_str(), "db"), 1);
  }
  // guiState outlives the test body, whose Database objects are destroyed by now, so its object
  // pointers are cleared here.
  void TearDown() override {
    guiState.editedMesh = nullptr;
    guiState.selectedObject = nullptr;
    setIdMode(previousMode);
  }
  // The program's exit code, with what it wrote to its two streams.
  int run(std::vector<std::string> args, std::string* out = nullptr, std::string* err = nullptr) {
    // The caller's list starts at the scenario: {"S", "tube", "45", "6"} becomes mesh_wind
    // <parent> db S tube 45 6. parent is read at each call, so a test can change it to aim at
    // another folder.
    args.insert(args.begin(), {"mesh_wind", parent, "db"});
    std::vector<const char*> argv;
    // The pointers lead into the strings of args, which must not change until meshWindMain
    // returns.
    for (const std::string& a : args) argv.push_back(a.c_str());
    FILE* o = tmpfile();
    FILE* e = tmpfile();
    const int code = meshWindMain((int)argv.size(), argv.data(), o, e);
    auto text = [](FILE* f) {
      std::string s;
      rewind(f);
      // c is an int so that EOF stays distinct from every byte value.
      for (int c; (c = fgetc(f)) != EOF;) s += (char)c;
      fclose(f);
      return s;
    };
    // Both streams are read even when the caller wants neither, because text() also closes them.
    const std::string said = text(o), complained = text(e);
    if (out) *out = said;
    if (err) *err = complained;
    return code;
  }
  // A snapshot of the scenario's mesh and wind files, compared before and after a run to show that
  // neither changed.
  std::string files() {
    return readWholeFile(parent + "/db/S.msh") + "|" + readWholeFile(parent + "/db/S.wnd");
  }

  TestInstall install;
  std::string parent;
  int previousMode = 0;
};

}  // namespace

TEST_F(MeshWindTool, AMeshIsMadeReadyForThePathSearchAndSaved) {
  std::string out;
  ASSERT_EQ(run({"S", "mesh", "45.01", "6.0", "45.0", "6.01", "100"}, &out), 0);
  EXPECT_NE(out.find("added to S"), std::string::npos) << out;
  Database back;
  ASSERT_EQ(back.load(parent.c_str(), "db"), 1);
  MeshMgr* meshes = scenarioMeshes(back.findScenario("S"));
  ASSERT_NE(meshes, nullptr);
  ASSERT_EQ(meshes->materialMeshes.nbElem(), 1);
  MeshRep* m = meshes->materialMeshes[0];
  EXPECT_EQ(m->weightsDone, 1);
  EXPECT_FLOAT_EQ(m->cellSize, 100);
  // Without this the loops below could pass on an empty grid.
  ASSERT_GT(m->cols * m->rows, 1);
  // Flat ground: every node free, every weight the lowest.
  for (int c = 0; c < m->cols; c++)
    for (int r = 0; r < m->rows; r++) {
      TagNode* n = static_cast<TagNode*>(m->getCell(c, r, 1));
      EXPECT_EQ(n->status, MS_FREE);
      EXPECT_EQ(n->weight, 10);
    }
}

// Each run loads the database afresh, so the third one shows that numbering continues from the
// saved zones, and that the tube made in between does not use up an area number.
TEST_F(MeshWindTool, AreasAndTubesTakeTheManagersNames) {
  ASSERT_EQ(run({"S", "area", "45", "6", "2000", "1000"}), 0);
  ASSERT_EQ(run({"S", "tube", "45.5", "6.5"}), 0);
  ASSERT_EQ(run({"S", "area", "46", "7", "500", "500"}), 0);
  Database back;
  ASSERT_EQ(back.load(parent.c_str(), "db"), 1);
  WindMgr* winds = scenarioWinds(back.findScenario("S"));
  ASSERT_NE(winds, nullptr);
  ASSERT_EQ(winds->areas.nbElem(), 2);
  ASSERT_EQ(winds->tubes.nbElem(), 1);
  EXPECT_STREQ(winds->areas[0]->name, "Area_1");
  EXPECT_STREQ(winds->areas[1]->name, "Area_2");
  EXPECT_STREQ(winds->tubes[0]->name, "Tube_1");
}

TEST_F(MeshWindTool, HelpGoesToStandardOutput) {
  const std::string before = files();
  // Calls the program directly, since run() would put the folder and database name ahead of
  // --help.
  const char* argv[] = {"mesh_wind", "--help"};
  FILE* o = tmpfile();
  FILE* e = tmpfile();
  EXPECT_EQ(meshWindMain(2, argv, o, e), 0);
  EXPECT_EQ(std::ftell(e), 0L) << "nothing on standard error";
  // fgets keeps one byte for the terminator, so 16 bytes hold the first 15 characters of the usage
  // text.
  char said[16] = "";
  std::rewind(o);
  EXPECT_NE(std::fgets(said, sizeof said, o), nullptr);
  EXPECT_STREQ(said, "usage: mesh_win");
  std::fclose(o);
  std::fclose(e);
  EXPECT_EQ(files(), before);
}

TEST_F(MeshWindTool, BadCommandsChangeNothing) {
  const std::string before = files();
  // The status tells the stage of refusal: {"S"} makes only 4 arguments and gets the bare usage,
  // the other cases with 2 fail the argument checks, and scenario T passes those and fails at the
  // lookup after the load.
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* said;
  } cases[] = {
      {{"S", "mesh", "45", "6", "45.01", "6.01"}, 2, "out of range"},   // south above north
      {{"S", "mesh", "45.01", "6", "45", "6.01", "0"}, 2, "out of range"},
      {{"S", "mesh", "45.01", "6", "45", "6.01", "10", "wide"}, 2, "out of range"},
      {{"S", "tube", "north", "6"}, 2, "out of range"},
      {{"S", "tube", "95", "6"}, 2, "out of range"},
      {{"S", "area", "45", "6", "100"}, 2, "out of range"},
      {{"S", "cone", "45", "6"}, 2, "out of range"},
      {{"S"}, 2, "usage"},
      {{"T", "tube", "45", "6"}, 1, "no scenario T"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : c.args[0]);
    std::string err;
    EXPECT_EQ(run(c.args, nullptr, &err), c.code);
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
  }
  // Compared before parent changes below, because files() reads from parent too.
  EXPECT_EQ(files(), before);
  // A database that is not there.
  parent += "/nowhere";
  std::string err;
  EXPECT_EQ(run({"S", "tube", "45", "6"}, nullptr, &err), 1);
  EXPECT_NE(err.find("does not load"), std::string::npos) << err;
}

namespace {

// Globals, because the hook is a plain function and can capture nothing.
int g_steps = 0;
int g_killAt = 0;
void countOrKill(WholeFileStep, const char*) {
  // The count is raised before the test, so it starts at 1 and a g_killAt of 0 never matches.
  // SIGKILL cannot be caught, so the process ends there with no cleanup.
  if (++g_steps == g_killAt) kill(getpid(), SIGKILL);
}

}  // namespace

// A run that adds a second mesh, killed at each write and rename of its save in turn, leaves
// the scenario's mesh file as it was (the first mesh) or with both meshes, never cut or empty;
// the next load of the database finds no temporary file left.
TEST_F(MeshWindTool, AKilledRunKeepsTheMeshAlreadySaved) {
  ASSERT_EQ(run({"S", "mesh", "45.01", "6.0", "45.0", "6.01", "100"}), 0);
  const std::string file = parent + "/db/S.msh";
  const std::string old = readWholeFile(file);
  ASSERT_FALSE(old.empty());
  const std::vector<std::string> second = {"S", "mesh", "45.03", "6.02", "45.02", "6.03", "100"};
  // The child counts in its own copy of memory, so the total returns to the parent through this
  // file.
  const std::string countFile = parent + "/steps.txt";
  // In a child process: the second run, killed at step killAt (0: never); the child's status.
  auto runKilledAt = [&](int killAt) {
    // Flushed before the fork, or output still buffered could be written by both processes.
    fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      g_steps = 0;
      g_killAt = killAt;
      // Set in the child only, so the parent's own writeWholeFile below is neither counted nor
      // killed.
      setWholeFileHook(countOrKill);
      const int code = run(second);
      if (FILE* f = std::fopen(countFile.c_str(), "w")) std::fprintf(f, "%d\n", g_steps), std::fclose(f);
      // _exit skips exit handlers and destructors, leaving the fixture and the test framework to
      // the parent.
      _exit(code);
    }
    int status = -1;
    waitpid(child, &status, 0);
    return status;
  };
  // The uninterrupted run gives the number of steps; with 2 counted, the loop below kills at step
  // 1 and then at step 2.
  const int done = runKilledAt(0);
  ASSERT_TRUE(WIFEXITED(done) && WEXITSTATUS(done) == 0) << done;
  int steps = 0;
  {
    const std::string counted = readWholeFile(countFile);
    steps = std::atoi(counted.c_str());
  }
  ASSERT_GE(steps, 1);
  int keptOld = 0, tookNew = 0;
  for (int n = 1; n <= steps; n++) {
    SCOPED_TRACE("killed at step " + std::to_string(n));
    // The counting run saved both meshes, so each round first puts back the file with one mesh.
    writeWholeFile(file, old);
    const int status = runKilledAt(n);
    // Proves the kill took place; a child that finished normally would make the checks below
    // meaningless.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    Database back;
    ASSERT_EQ(back.load(parent.c_str(), "db"), 1);
    EXPECT_FALSE(fileExists((file + ".tmp~").c_str()));
    MeshMgr* meshes = scenarioMeshes(back.findScenario("S"));
    ASSERT_NE(meshes, nullptr);
    if (readWholeFile(file) == old) {
      keptOld++;
      EXPECT_EQ(meshes->materialMeshes.nbElem(), 1);
    } else {
      tookNew++;
      EXPECT_EQ(meshes->materialMeshes.nbElem(), 2) << "a mesh file neither old nor new";
    }
    // back is destroyed at the end of this round, so the global pointers are cleared before the
    // next load.
    guiState.editedMesh = nullptr;
    guiState.selectedObject = nullptr;
  }
  EXPECT_EQ(keptOld, steps);  // a kill at the rename comes before it: the old file stays
  EXPECT_EQ(tookNew, 0);
}
