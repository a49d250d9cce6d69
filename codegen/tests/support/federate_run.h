// A generated HLA federate built and run against the recording RTI double: the fixture database
// "hla_federate" (or another) copied, its RTI kind set and any edit of a test applied, generated
// and built by hand against the staged install (the double linked), then run as an engine on the
// database's runtime export with a script for the double; the double's log and the engine's
// output are read back, the run's machine paths turned into tokens.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/tests/support/engine_run.h"

class Database;

namespace hlarun {

// The generator's test data folder (<CRV_SOURCE_DIR>/codegen/tests/data).
std::string codegenData();

// An edit of the copied database before it is generated and exported (the design side's).
using Edit = std::function<void(Database&)>;

// One federate program and its runs.
class Federate {
 public:
  // The fixture `name` of codegenData(), of RTI kind `kind`, with `edit` applied.
  Federate(int kind, const std::string& name = "hla_federate", Edit edit = nullptr);

  // Copies, edits, generates and builds the program by hand (one build per call); false with
  // the reason in why(). genArgs go to the generator ("--standard-rti"), cmakeArgs to the
  // configuration (a real RTI's CORVANE_RTI_INCLUDE, _LIBRARIES, _LIBRARY_DIRS).
  bool build(const std::vector<std::string>& genArgs = {}, const std::vector<std::string>& cmakeArgs = {});
  const std::string& why() const { return why_; }

  // A fresh run of the program with this script for the double ("" for none) and the runtime
  // export written; false with the reason in why(). env: more "NAME=VALUE" for the engine.
  bool start(const std::string& script = "", const std::vector<std::string>& env = {});
  EngineRun& run() { return *run_; }

  // The usual course of a run: ready and idle (state 2), started (state 4), running until the
  // simulation time is above `seconds`, stopped (state 2) and ended (exit 0). A failed step
  // ends the course with the reason in why().
  bool waitIdle();
  bool startSimulation();
  bool runUntil(float seconds);
  bool stopSimulation();
  bool quit();
  bool wholeRun(float seconds) { return waitIdle() && startSimulation() && runUntil(seconds) && stopSimulation() && quit(); }

  // The double's log and the engine's output so far, machine paths as tokens ("<run>" for the
  // run's folder, "<build>" for the build's scratch) and the federate's name of the moment
  // ("<fixture>-<digits>") as "<fixture>-#".
  std::string log() const;
  std::string output() const;

  const std::string& program() const { return program_; }
  // The scratch folder's name (by default "hla_federate_k<kind>"), for two federates of one kind.
  void setScratchName(const std::string& name) { scratchName_ = name; }

 private:
  std::string tokens(std::string text) const;
  int kind_;
  std::string name_;
  Edit edit_;
  std::string scratch_, program_, why_, scratchName_;
  std::unique_ptr<EngineRun> run_;
};

// The log with every run of consecutive lines of the same shape (digits and hexadecimal bytes
// set apart) kept as its first line followed by "  ... repeated" once: the per-cycle lines of a
// run last as long as the machine lets them, their order and content do not.
std::string collapsed(const std::string& log);

// A run's log in three parts: the lines before the first per-cycle line (one starting with a
// name of `cycleStarts`) collapsed as above; under "---- each cycle", the distinct shapes of
// the lines from there to the first line starting with a name of `ends` (digits and bytes as
// '#', sorted); under "---- end", the lines from there on, collapsed, but for the callbacks of a
// shape seen in the cycles (the last cycle's grant delivered late). What happens in a cycle
// is fixed, how many cycles a run lasts and how callbacks fall between them is not.
std::string byCycle(const std::string& log,
                    const std::vector<std::string>& cycleStarts = {"timeAdvanceRequest(", "updateAttributeValues("},
                    const std::vector<std::string>& ends = {"disableTimeConstrained(", "disableTimeRegulation(",
                                                            "deleteObjectInstance(", "resignFederationExecution("});

// The lines of text that contain piece.
std::vector<std::string> linesOf(const std::string& text, const std::string& piece);


}  // namespace hlarun
