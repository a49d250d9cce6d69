/*
 * Builds one generated federate program and drives it as an engine process, then boils its log
 * down to text that compares equal between runs. build() comes first, since start() takes both the
 * program and the already edited database copy from the scratch folder it fills. After start(),
 * the step methods write a mode into the engine's shared control block and wait for the state that
 * answers it, leaving the reason for a failure in why_. log() and output() pass what the run wrote
 * through tokens(), and the free functions below reduce repeated cycles by comparing line shapes
 * instead of the lines themselves.
 */
#include "codegen/tests/support/federate_run.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "codegen/driver/gen_program.h"
#include "codegen/tests/support/gen_test_env.h"
#include "database/database.h"
#include "database/tests/support/design_side.h"
#include "link/shared_word.h"
#include "networks/networks.h"
#include "platform/fs.h"

namespace hlarun {

std::string codegenData() {
  const char* source = std::getenv("CRV_SOURCE_DIR");
  return std::string(source ? source : ".") + "/codegen/tests/data";
}

Federate::Federate(int kind, const std::string& name, Edit edit) : kind_(kind), name_(name), edit_(std::move(edit)) {}

namespace {

// The copy of the fixture under folder/name, its RTI kind set and the edit applied, saved; and
// with export non-empty, its runtime export written there.
int prepare(const std::string& folder, const std::string& name, int kind, const Edit& edit, const std::string& exportTo) {
  // Gives 1 on success and 0 for any failed step. The RTI kind is set before the edit, so an edit
  // can still change it, and the save comes before the export, so both hold the same edited state.
  return asDesignSide([&] {
    Database db;
    std::string why;
    if (!genLoadDatabase(db, (folder + "/" + name).c_str(), &why)) return 0;
    Networks* nets = databaseNetworks(&db);
    if (!nets) return 0;
    nets->hla.def.rtiKind = kind;
    if (edit) edit(db);
    if (db.save(folder.c_str(), name.c_str()) != 1) return 0;
    // build() passes an empty folder: it needs the saved copy alone, and start() asks for the
    // export later.
    if (exportTo.empty()) return 1;
    fsMakeDirs(exportTo.c_str());
    return db.writeRuntime(exportTo.c_str(), db.options.targetName) == 1 ? 1 : 0;
  });
}

}  // namespace

bool Federate::build(const std::vector<std::string>& genArgs, const std::vector<std::string>& cmakeArgs) {
  gentest::setUpProcess();
  // Kind 2 gives "hla_federate_k2". freshScratch() empties a folder of that name first, so a
  // second federate of the same kind would wipe the first one's build unless setScratchName() sets
  // them apart.
  scratch_ = gentest::freshScratch(scratchName_.empty() ? "hla_federate_k" + std::to_string(kind_) : scratchName_);
  const std::string copy = scratch_ + "/db/" + name_;
  if (!gentest::copyFiles(codegenData() + "/" + name_, copy)) {
    why_ = "cannot copy the fixture " + name_;
    return false;
  }
  if (prepare(scratch_ + "/db", name_, kind_, edit_, "") != 1) {
    why_ = "cannot load, edit or save the copy of " + name_;
    return false;
  }
  const std::string build = gentest::buildByHand(scratch_, copy, scratch_ + "/out", &why_, genArgs, cmakeArgs);
  if (build.empty()) return false;
  program_ = build + "/" + name_;
  FsInfo info;
  if (!fsStat(program_.c_str(), &info)) {
    why_ = "no program " + program_;
    return false;
  }
  return true;
}

bool Federate::start(const std::string& script, const std::vector<std::string>& env) {
  // The new run is made before the assignment destroys the former one, so a reference taken from
  // run() is dead after another start().
  run_ = std::make_unique<EngineRun>();
  const std::string bin = run_->folder() + "/bin";
  fsMakeDirs(bin.c_str());
  const std::string program = bin + "/" + name_;
  if (!copyProgram(program_, program)) {
    why_ = "cannot copy " + program_;
    return false;
  }
  run_->setProgram(program);
  // The export of the same edited copy.
  const std::string db = run_->folder() + "/db";
  // The folder copied here already holds the result of build(), and prepare() applies the edit to
  // it once more. An edit that sets a value lands on the same value again; one that appends an
  // element appends a second.
  if (!gentest::copyFiles(scratch_ + "/db/" + name_, db + "/" + name_) ||
      prepare(db, name_, kind_, edit_, run_->runtimeDir()) != 1) {
    why_ = "cannot write the runtime export";
    return false;
  }
  run_->setEnv("CRV_HLA_DOUBLE_LOG=" + run_->folder() + "/double.log");
  for (const std::string& e : env) run_->setEnv(e);
  if (!script.empty()) {
    const std::string path = run_->folder() + "/double.script";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the engine starts. With an empty script neither the file nor its variable is set
    // here.
    std::ofstream(path, std::ios::binary) << script;
    run_->setEnv("CRV_HLA_DOUBLE_SCRIPT=" + path);
  }
  if (!run_->start()) {
    why_ = "cannot start " + program;
    return false;
  }
  return true;
}

bool Federate::waitIdle() {
  // The state is looked at only once the ready line has appeared; if either wait fails, the output
  // so far goes into the reason.
  if (!run_->waitForOutput("Simulation Engine is ready") || !run_->waitForState(2)) {
    why_ = "the engine did not become idle\n" + output();
    return false;
  }
  return true;
}

bool Federate::startSimulation() {
  wordStore(&run_->control()->sim_mode, 3);
  if (!run_->waitForState(4)) {
    why_ = "the engine did not start\n" + output();
    return false;
  }
  return true;
}

bool Federate::runUntil(float seconds) {
  if (!run_->waitForTimeAbove(seconds)) {
    why_ = "the simulation time did not pass " + std::to_string(seconds) + "\n" + output();
    return false;
  }
  return true;
}

bool Federate::stopSimulation() {
  // Stopping leads back to state 2, the same one waitIdle() waits for, so the engine is still
  // running and quit() has to follow to end it.
  wordStore(&run_->control()->sim_mode, 8);
  if (!run_->waitForState(2)) {
    why_ = "the engine did not stop\n" + output();
    return false;
  }
  return true;
}

bool Federate::quit() {
  wordStore(&run_->control()->sim_mode, 9);
  const int rc = run_->waitExit();
  if (rc != 0) {
    why_ = "the engine ended with " + std::to_string(rc) + "\n" + output();
    return false;
  }
  return true;
}

std::string Federate::tokens(std::string text) const {
  // Before the first start() there is no run folder to replace, so only the scratch path and the
  // name are treated.
  if (run_) text = gentest::withToken(text, run_->folder(), "<run>");
  text = gentest::withToken(text, scratch_, "<build>");
  const std::string prefix = name_ + "-";
  for (size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at + 1)) {
    size_t end = at + prefix.size();
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) end++;
    // "hla_federate-4711" becomes "hla_federate-#", while a prefix with no digit after it stays as
    // it is.
    if (end > at + prefix.size()) text.replace(at + prefix.size(), end - at - prefix.size(), "#");
  }
  return text;
}

std::string Federate::log() const { return run_ ? tokens(readWholeFile(run_->folder() + "/double.log")) : ""; }

std::string Federate::output() const { return run_ ? tokens(run_->output()) : ""; }

namespace {

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// A line with every word made of hexadecimal digits, signs and points that holds a digit
// replaced by '#'.
std::string shape(const std::string& line) {
  // "grant(12.5, 0a ff)" becomes "grant(#, # ff)": "ff" has no decimal digit and stays, as a plain
  // word such as "add" does.
  std::string out, word;
  auto flush = [&] {
    bool digit = false, number = !word.empty();
    for (char c : word) {
      digit = digit || std::isdigit(static_cast<unsigned char>(c));
      number = number && (std::isxdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+');
    }
    out += number && digit ? "#" : word;
    word.clear();
  };
  for (char c : line) {
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+') {
      word += c;
    } else {
      flush();
      out += c;
    }
  }
  // The last word has no separator after it, so it is written out here.
  flush();
  return out;
}

}  // namespace

std::string collapsed(const std::string& log) {
  const std::vector<std::string> lines = splitLines(log);
  std::vector<std::string> shapes;
  for (const std::string& l : lines) shapes.push_back(shape(l));
  // Compares the k lines at a with the k lines at b by shape. A group that would pass the end of
  // the log is no match, which also ends the skipping loop below.
  auto sameGroup = [&](size_t a, size_t b, size_t k) {
    if (b + k > lines.size()) return false;
    for (size_t j = 0; j < k; j++)
      if (shapes[a + j] != shapes[b + j]) return false;
    return true;
  };
  std::string out;
  size_t i = 0;
  while (i < lines.size()) {
    size_t group = 0;
    // The shortest group wins, so a run of one shape is kept as one line and not as a pair. For
    // shapes A B A B C, k=1 fails and k=2 matches: A and B are written once, the second pair is
    // skipped and C follows.
    for (size_t k = 1; k <= 8 && !group; k++)
      if (sameGroup(i, i + k, k)) group = k;
    if (!group) {
      out += lines[i++] + "\n";
      continue;
    }
    for (size_t j = 0; j < group; j++) out += lines[i + j] + "\n";
    out += "  ... repeated\n";
    size_t next = i + group;
    while (sameGroup(i, next, group)) next += group;
    i = next;
  }
  return out;
}

std::string byCycle(const std::string& log, const std::vector<std::string>& cycleStarts,
                    const std::vector<std::string>& ends) {
  const std::vector<std::string> lines = splitLines(log);
  auto startsWithOne = [](const std::string& line, const std::vector<std::string>& names) {
    for (const std::string& n : names)
      if (line.compare(0, n.size(), n) == 0) return true;
    return false;
  };
  // If no line starts a cycle, start and end both reach the line count: the whole log lands in the
  // first part and the other two stay empty.
  size_t start = 0;
  while (start < lines.size() && !startsWithOne(lines[start], cycleStarts)) start++;
  size_t end = start;
  while (end < lines.size() && !startsWithOne(lines[end], ends)) end++;
  std::string before, after;
  for (size_t i = 0; i < start; i++) before += lines[i] + "\n";
  std::vector<std::string> shapes;
  for (size_t i = start; i < end; i++) shapes.push_back(shape(lines[i]));
  // Sorting serves both steps that follow: unique() drops only neighbouring duplicates, and
  // binary_search() needs sorted shapes.
  std::sort(shapes.begin(), shapes.end());
  shapes.erase(std::unique(shapes.begin(), shapes.end()), shapes.end());
  // A callback of the last cycle delivered during the end (a grant) is the cycle's.
  for (size_t i = end; i < lines.size(); i++)
    if (lines[i].compare(0, 5, "  -> ") != 0 || !std::binary_search(shapes.begin(), shapes.end(), shape(lines[i])))
      after += lines[i] + "\n";
  std::string out = collapsed(before) + "---- each cycle\n";
  for (const std::string& s : shapes) out += s + "\n";
  return out + "---- end\n" + collapsed(after);
}

std::vector<std::string> linesOf(const std::string& text, const std::string& piece) {
  std::vector<std::string> out;
  for (const std::string& l : splitLines(text))
    if (l.find(piece) != std::string::npos) out.push_back(l);
  return out;
}


}  // namespace hlarun
