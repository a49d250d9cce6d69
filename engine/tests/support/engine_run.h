// Test helper: one run of the test engine in a child process, with its own shared-memory
// keys (from this test process's id and a run number), its own scratch folder (install and
// runtime folders, console output file) and bounded waits. The keys are also set in this
// process's environment so that the probe functions reach the same blocks. The destructor
// kills a child that is still running, releases the blocks and removes the folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "link/link_blocks.h"

// A point of an entity's plan: its routine ("Wait" 86 and "Next" 88 at 1 Hz, "Goto" 89 at
// 10 Hz, "Once" 87 rated "Manual"), position and one parameter of its own ("" keeps the
// defaults).
struct ExportPlanPoint {
  std::string routine{};
  double x = 0, y = 0;
  bool hasPosition = true;
  std::string key{}, value{};
};

// What a test's runtime export holds: scenarios with design entities (name, flat position,
// enabled) and catalog entries.
struct ExportEntity {
  std::string name;
  double x = 0, y = 0;
  bool enabled = true;
  // Attach the members of the model "Dynamic" (linear dynamics, export, status) and start
  // at this speed (m/s) and heading (radians).
  bool dynamics = false;
  float speed = 0, heading = 0;
  // The entity's plan (none when empty); loopPlan starts it again after its last point.
  std::vector<ExportPlanPoint> plan{};
  bool loopPlan = false;
};
struct ExportScenario {
  std::string name;
  std::vector<ExportEntity> entities;
  std::vector<std::string> catalog;
  bool showEntities = true;   // the scenario's display switch 0
};

// A batch of the test database: id (the batch table's), name, number of iterations, started
// with the first run.
struct ExportBatch {
  int id = 0;
  std::string name{};
  int iterations = 0;
  bool startsFirst = true;
};

class EngineRun {
 public:
  EngineRun();
  ~EngineRun();
  EngineRun(const EngineRun&) = delete;
  EngineRun& operator=(const EngineRun&) = delete;

  const std::string& folder() const { return folder_; }
  std::string installDir() const { return folder_ + "/install"; }
  std::string runtimeDir() const { return folder_ + "/rt"; }
  std::string outputPath() const { return folder_ + "/console.txt"; }
  int32_t key(int which) const;  // 0 rtc, 1 upd, 2 ent, 3 ifc

  // Writes the runtime export of a database holding these scenarios into the runtime folder
  // ("test_world.rt"), as the design side writes it.
  void writeExport(const std::vector<std::string>& scenarios);
  void writeScenarios(const std::vector<ExportScenario>& scenarios);
  // The same database written as "test_world.rt" into folder.
  static void writeExportTo(const std::string& folder, const std::vector<ExportScenario>& scenarios);
  // With these batches in the database too.
  static void writeExportTo(const std::string& folder, const std::vector<ExportScenario>& scenarios,
                            const std::vector<ExportBatch>& batches);
  void writeScenarios(const std::vector<ExportScenario>& scenarios,
                      const std::vector<ExportBatch>& batches) {
    writeExportTo(runtimeDir(), scenarios, batches);
  }
  // Extra "NAME=VALUE" settings and removed names for the child.
  void setEnv(const std::string& entry) { extraEnv_.push_back(entry); }
  void unsetEnv(const std::string& name) { unset_.push_back(name); }
  // The run keeps this process's display (every run starts without one otherwise).
  void keepDisplay();

  // The program to start in place of <CRV_BIN_DIR>/test_engine (a copy elsewhere).
  void setProgram(const std::string& path) { program_ = path; }
  // The test engine of this build.
  static std::string builtProgram();
  // Starts the test engine with these options; false when it cannot be started.
  bool start(const std::vector<std::string>& options = {});
  // The waits are generous, for a loaded machine running sanitizer builds side by side, and
  // bounded, so that a lost engine fails the test instead of hanging it.
  // Attaches the control block (waiting for it to exist) and waits for the state word.
  bool waitForState(int state, int timeoutMs = 60000);
  // Waits for the console output to contain text.
  bool waitForOutput(const std::string& text, int timeoutMs = 60000);
  std::string output() const;
  // Waits for the child to end; its exit code, or -1 (timeout or signal).
  int waitExit(int timeoutMs = 60000);
  // Waits until the simulation time is above t; false on timeout.
  bool waitForTimeAbove(float t, int timeoutMs = 60000);
  int pid() const { return pid_; }
  // Runs the shm_probe tool of this build with these arguments (this run's keys); its exit
  // status (-1 when it cannot be run or hangs) and, in output, what it printed.
  int probe(const std::vector<std::string>& args, std::string* output = nullptr);

  RtcSharedMem* control();   // null until attached
  UpdSharedMem* update();
  int32_t mode();
  float simTime();
  // The next change of the simulation time, with the monotonic clock (seconds) at which it
  // was seen; false on timeout.
  bool alignedSample(double* simSeconds, double* realSeconds, int timeoutMs = 3000);

 private:
  std::string folder_;
  std::string program_;
  std::vector<std::string> extraEnv_;
  std::vector<std::string> unset_;
  int run_ = 0;
  int pid_ = 0;
  RtcSharedMem* rtc_ = nullptr;
  UpdSharedMem* upd_ = nullptr;
};

// One slot in use of the entity pool as `shm_probe pool` prints it.
struct PoolLine {
  int slot, id, enabled, frozen, runtime, copiedFrom;
  double x, y;
};
// The slots in use of the run's pool, read with shm_probe.
std::vector<PoolLine> poolOf(EngineRun& run);

// Makes a folder with mode 0700 (for the per-user temporary folder); true when it exists so.
bool makePrivateFolder(const std::string& path);
// Makes a symbolic link at linkPath pointing to target.
bool makeSymlink(const std::string& target, const std::string& linkPath);
// Runs a program (args[0], with its arguments) with its output in a file; its exit status, or
// -1 when it cannot start or is still running after timeoutMs (it is then killed).
int runProgram(const std::vector<std::string>& args, const std::string& output,
               int timeoutMs = 600000);
// Copies a program file to path (mode 0700).
bool copyProgram(const std::string& from, const std::string& to);

// Whole text of a file ("" when it cannot be read).
std::string readWholeFile(const std::string& path);
// The lines of text that contain what.
std::vector<std::string> linesWith(const std::string& text, const std::string& what);
